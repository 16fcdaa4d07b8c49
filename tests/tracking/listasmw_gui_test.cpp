// The vehicle list's grid: a header double click sorts through the shared state, Enter and a
// double click follow the current row's vehicle, the row height follows the odometer option and
// painting a full grid of every kind goes through without a fault.
#include "core/Cp1250.h"
#include "support/TestSupport.h"
#include "tracking/SledzenieMapaWew.h"
#include "tracking/ui/ListaSMW.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace velmo::sledzenie;

namespace {

struct Ekran : ::testing::Test
{
    std::unique_ptr<TSledzenieMapaWewLogika> dane;
    std::unique_ptr<TListaSMWLogika> lista;

    void SetUp() override
    {
        TSledzenieMapaWewLogika::TUslugi u;
        u.baza = []() -> const TOWarstwaBaz * { return nullptr; };
        u.nazwy = []() -> TOCacheDanychB * { return nullptr; };
        u.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * { return nullptr; };
        u.wlaczOdpytywanie = [] {};
        u.dzwiek = [](const QString &) {};
        u.teraz = [] { return 46000.5; };
        dane = std::make_unique<TSledzenieMapaWewLogika>(u);
        dane->Tworzenie = false;
        ASSERT_TRUE(dane->UstawPojazdy({1, 2, 3}));
        const char *nazwy[] = {"Bravo", "alfa", "Charlie"};
        for (int i = 0; i < 3; ++i) {
            TRekPodgladuPojazdu *p = dane->Pojazd(i + 1);
            p->Nazwa = nazwy[i];
            p->Stan.UstawIdZdarzenia(i + 1);
            p->Stan.UstawStan2(1);
            p->PolaInfo = {2, 3, 6, 7};
            p->Wejscia[0] = 10;
        }
        TListaSMWLogika::TUslugi l;
        l.teraz = [] { return 46000.5; };
        // no server behind this grid
        l.stanPaliwa = [](std::int32_t, double, TDateTime) { return -1.0; };
        l.trzyWartosci = [](std::int32_t, std::int32_t &, std::int32_t &, std::int32_t &) { return false; };
        lista = std::make_unique<TListaSMWLogika>(*dane, l);
        lista->PrzebudujKolejnosc();
    }
};

} // namespace

TEST_F(Ekran, HeaderSortsRowsFollowAndEveryKindPaints)
{
    TEkranSMW e(*lista);
    e.UstawKolumny(ukladsmw::DomyslnaKolejnosc(true), ukladsmw::DomyslneSzerokosci());
    e.resize(900, 300);
    e.show();
    ASSERT_EQ(e.Model().columnCount(), 19);
    ASSERT_EQ(e.Model().rowCount(), 3);
    EXPECT_EQ(e.verticalHeader()->defaultSectionSize(), 50) << "the odometer line needs 50 pixels";
    lista->Ustawienia.LicznikKm = false;
    e.Odswiez();
    EXPECT_EQ(e.verticalHeader()->defaultSectionSize(), 34);

    // every kind painted into an image: nothing asserted of pixels, only that it goes through
    QImage img(e.size(), QImage::Format_ARGB32);
    e.render(&img);

    // a double click on the header of the name column sorts descending (name is the sort kind)
    Q_EMIT e.horizontalHeader()->sectionDoubleClicked(0);
    EXPECT_TRUE(TSortowanieSMW::Malejace);
    EXPECT_EQ(lista->KolejnoscWierszy(), (std::vector<std::int32_t>{3, 1, 2}));

    QSignalSpy sledzenie(&e, &TEkranSMW::Sledzenie);
    e.setCurrentIndex(e.Model().index(1, 0));
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&e, &enter);
    EXPECT_EQ(lista->SledzonyId, 1);
    ASSERT_EQ(sledzenie.count(), 1);
    Q_EMIT e.doubleClicked(e.Model().index(2, 3));
    EXPECT_EQ(lista->SledzonyId, 2);
}

// The default widths hold the texts of a real fleet's cells: the name of make and registration,
// a street address with its town, a driver's four times; the list used to cut the name after
// about 10 characters and the address after 20.
TEST_F(Ekran, TheDefaultWidthsHoldTheNameTheAddressAndTheDriversTimes)
{
    TListaSMWLogika::TUslugi l;
    l.teraz = [] {
        return 46000.5;
    };
    l.stanPaliwa = [](std::int32_t, double, TDateTime) {
        return -1.0;
    };
    l.trzyWartosci = [](std::int32_t, std::int32_t &, std::int32_t &, std::int32_t &) {
        return false;
    };
    l.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) {
        return QStringLiteral("Katarzyna Wiśniewska");
    };
    l.stanKierowcy = [](std::int32_t) {
        return std::optional<TCzasyKierowcy>(TCzasyKierowcy{634, 185, 75, 40, 46000.25});
    };
    TListaSMWLogika szeroka(*dane, l);
    szeroka.PrzebudujKolejnosc();
    TRekPodgladuPojazdu *p = dane->Pojazd(1);
    p->Nazwa = velmo::toCp1250(QStringLiteral("Mercedes-Benz WX 12345"));
    p->Adres = QStringLiteral("Warszawa, Aleje Jerozolimskie 123");
    p->Stan.UstawSzerokoscDDMM(5213);
    p->Stan.UstawDlugoscDDMM(2100);
    const ukladsmw::Szerokosci w = ukladsmw::DomyslneSzerokosci();
    int n = 0;
    for (int i = 1; i <= szeroka.LiczbaWierszy(); ++i)
        if (szeroka.PojazdWiersza(i) == p)
            n = i;
    ASSERT_GT(n, 0);
    const QFontMetrics fm(QApplication::font());
    for (int rodzaj : {0, 1, 3}) {
        SCOPED_TRACE(rodzaj);
        const int szer = w[std::size_t(rodzaj)];
        const TKomorkaSMW k = szeroka.Komorka(n, rodzaj, rodzaj, szer, 50, false, true);
        ASSERT_TRUE(k.rysuj);
        int teksty = 0;
        for (const TTekstKomorki &t : k.teksty) {
            if (t.tekst.trimmed().isEmpty())
                continue;
            ++teksty;
            QFont f(t.czcionka);
            f.setPointSize(t.punkty);
            f.setBold(t.pogrubiona);
            EXPECT_LE(t.x + QFontMetrics(f).horizontalAdvance(t.tekst.trimmed()), szer - 2)
                    << t.tekst.toStdString();
        }
        EXPECT_GT(teksty, 0);
        for (const TObrazekKomorki &o : k.obrazki)
            EXPECT_LE(o.x + 16, szer) << "a driver-time picture";
    }
}
