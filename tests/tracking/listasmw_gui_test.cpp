// The vehicle list's grid: a header double click sorts through the shared state, Enter and a
// double click follow the current row's vehicle, the row height follows the odometer option and
// painting a full grid of every kind goes through without a fault.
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
