// The one-vehicle operation report window over a fixture day read through the event-block cache:
// both pages after "Wyznacz", the advanced-periods box cleared by it, the row selection by mouse
// and popup, the hand-offs (detailed report, trips report, vector map, the outside map) with
// their periods, the export of each page through the window and its failure, saving a period
// into a route and its failure, "Parametry" with and without the dialog, and the window bar.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/WyborZBazyPojedynczy.h"
#include "events/CacheBDZ.h"
#include "events/DostepBDZ.h"
#include "reporting/common/BazaTras.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/RaportPrzejazdow.h"
#include "reporting/ui/vehicleoperation/RaportEksploatacji.h"
#include "reporting/vehicleoperation/DefOkresZaawLogika.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"
#include "reporting/vehicleoperation/RaportEksploatacjiFixture.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

namespace {

using R = TRaportEksploatacji;
using velmo::test::kDzienEksploatacji;
using velmo::test::ZdarzenieEksploatacji;
constexpr double kMinuta = 1.0 / 1440;

// A morning: parked, a drive of 20 minutes (1 km a minute), a stop with a refuel, a second
// drive, parked again; one event a minute from 06:00.
std::vector<TRekZdarzenieStare> dzien()
{
    std::vector<TRekZdarzenieStare> z;
    std::int32_t m = 100000;
    double paliwo = 40;
    int minuta = 360;
    const auto dodaj = [&](int n, bool zaplon, int v, int metrow) {
        for (int i = 0; i < n; ++i) {
            m += metrow;
            if (v > 0)
                paliwo -= 0.2;
            // the reader takes an older device's ignition from input 16
            z.push_back(velmo::test::zdarzenieEksploatacji(
                    minuta++, ZdarzenieEksploatacji{zaplon, v, paliwo, m, zaplon ? 0x8001 : 0}));
        }
    };
    dodaj(10, false, 0, 0);
    dodaj(20, true, 60, 1000);
    dodaj(10, false, 0, 0);
    paliwo += 30; // the refuel, marked by the device
    dodaj(10, false, 0, 0);
    z[z.size() - 10].UstawSP1(1);
    dodaj(15, true, 60, 1000);
    dodaj(10, false, 0, 0);
    return z;
}

// the program folder with the window's language file, before the window reads it
struct Folder
{
    velmo::test::TempProgramFolder folder;
    Folder()
    {
        QFile f(QStringLiteral(VELMO_BUILD_DIR "/lang/RaportEksploatacja.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QDir(folder.path()).mkpath(QStringLiteral("lang"));
        folder.write(QStringLiteral("lang/RaportEksploatacja.txt"), f.readAll());
    }
};

struct Okno : Folder
{
    velmo::test::ScopedScriptedUi ui;
    TOCacheBDZ cache;
    TORaportEksploatacji w;
    std::vector<TRekZdarzenieStare> zdarzenia = dzien();

    Okno()
    {
        cache.ustawFolder(folder.path() + QStringLiteral("CacheZ/"));
        cache.DataModuleCreate();
        cache.ustawZegar([] { return kDzienEksploatacji + 3; });
        cache.ustawPobieranie([this](std::int32_t, int, TDateTime od, TDateTime do_,
                                     std::vector<TRekBlokZdarzeniaBDZ> &out) {
            for (const TRekZdarzenieStare &z : zdarzenia)
                if (z.Czas() >= od && z.Czas() <= do_) {
                    TRekBlokZdarzeniaBDZ b;
                    b.UstawZdarzenie(z);
                    out.push_back(b);
                }
            return true;
        });
        R &r = w.Raport();
        r.Dostep().ustawCache(&cache);
        r.DekodujAdresy = nullptr;
        r.IdPojazdu = 7;
        w.ePojazdNazwa->setText(QStringLiteral("WX 1234"));
        w.UstawOkres(kDzienEksploatacji, kDzienEksploatacji + 1439 * kMinuta);
    }
    void wyznacz()
    {
        w.Raport().Parametry.AnalizaPredkosci = 0;
        w.bWyznaczClick();
    }
    velmo::grid::ReportTableModel &wiersze() { return *w.Ekran->model(); }
    QString komorka(velmo::ReportGridView *v, int wiersz, int kolumna)
    {
        auto *m = v->model();
        return m->data(m->index(wiersz, kolumna)).toString();
    }
    // the model column of a report column
    int kolumna(int numer)
    {
        const auto &k = wiersze().columns();
        for (std::size_t i = 0; i < k.size(); ++i)
            if (k[i].id == numer)
                return int(i);
        return -1;
    }
    int wierszRodzaju(int rodzaj, int ktory = 0)
    {
        const auto &ws = w.Raport().Wiersze;
        for (std::size_t i = 0; i < ws.size(); ++i)
            if (ws[i]->Rodzaj == rodzaj && ktory-- == 0)
                return int(i) + 1;
        return -1;
    }
    // mouse on the row table: press on one row, drag over rows, release
    void przeciagnij(int od, int do_)
    {
        QTableView *tv = w.Ekran->table();
        QApplication::processEvents();
        const auto punkt = [tv](int wiersz) {
            return QPoint(10, tv->rowViewportPosition(wiersz - 1) + 5);
        };
        const auto ruch = [tv](QPoint p) {
            QMouseEvent e(QEvent::MouseMove, QPointF(p), tv->viewport()->mapToGlobal(QPointF(p)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(tv->viewport(), &e);
        };
        QTest::mousePress(tv->viewport(), Qt::LeftButton, {}, punkt(od));
        // a hand never drags straight down: first into the next column of the pressed row
        ruch(punkt(od) + QPoint(tv->columnWidth(0), 0));
        const int krok = do_ >= od ? 1 : -1;
        for (int r = od + krok; r != do_ + krok; r += krok)
            ruch(punkt(r));
        QTest::mouseRelease(tv->viewport(), Qt::LeftButton, {}, punkt(do_));
    }
};

} // namespace

TEST(OneVehicleReportWindow, BothPagesAfterWyznacz)
{
    Okno o;
    o.w.show();
    o.w.cbOkresyZaaw->setChecked(true);
    o.wyznacz();
    EXPECT_TRUE(o.ui->messages().isEmpty()) << o.ui->messages().join("; ").toStdString();
    EXPECT_FALSE(o.w.cbOkresyZaaw->isChecked()) << "the advanced periods are always switched off";
    EXPECT_FALSE(o.w.lbOkrZaw->isVisible());
    const R &r = o.w.Raport();
    ASSERT_GE(r.Wiersze.size(), 4u);
    ASSERT_EQ(o.wiersze().rowCount(), int(r.Wiersze.size()));
    EXPECT_EQ(o.w.WierszyTabeli(), int(r.Wiersze.size()) + 1);
    // "Szczegóły": every cell as the report writes it, the titles on their three lines
    for (int i = 0; i < o.wiersze().rowCount(); ++i)
        for (int c = 0; c < o.wiersze().columnCount(); ++c)
            ASSERT_EQ(o.komorka(o.w.Ekran, i, c),
                      r.TekstKomorki(*r.Wiersze[std::size_t(i)],
                                     o.wiersze().columns()[std::size_t(c)].id))
                    << i << " " << c;
    EXPECT_EQ(o.wiersze().headerData(o.kolumna(22), Qt::Horizontal).toString(),
              QStringLiteral("Ilość\nwłączeń\nstacyjki"));
    EXPECT_EQ(o.w.Ekran->table()->horizontalHeader()->height(), 40);
    // the two drives, the refuel with its litres, the summary last
    const int jazda = o.wierszRodzaju(R::Praca);
    ASSERT_GT(jazda, 0);
    EXPECT_EQ(o.komorka(o.w.Ekran, jazda - 1, o.kolumna(6)),
              QString::fromLatin1(
                      Robocze::DystansTekstKm(r.Wiersze[std::size_t(jazda - 1)]->Dystans)));
    EXPECT_GT(o.wierszRodzaju(R::Praca, 1), jazda);
    const int tank = o.wierszRodzaju(R::Tankowanie);
    ASSERT_GT(tank, 0);
    EXPECT_TRUE(o.komorka(o.w.Ekran, tank - 1, o.kolumna(16)).endsWith(u'l'));
    EXPECT_EQ(r.Wiersze.back()->Rodzaj, R::Suma);
    // "Ogólne": the summary texts in the general table, the lines table beside it
    EXPECT_EQ(o.komorka(o.w.dgDane, 1, 1), r.Biezace.Teksty[5]) << "the distance";
    EXPECT_FALSE(o.komorka(o.w.dgDane, 1, 1).isEmpty());
    for (int i = 0; i < R::kWierszeOgolne; ++i) {
        EXPECT_EQ(o.komorka(o.w.dgDane, i, 0), r.KomorkaOgolne(i + 1, 0).Tekst);
        EXPECT_EQ(o.komorka(o.w.dgDane, i, 1), r.KomorkaOgolne(i + 1, 1).Tekst);
    }
    for (int i = 0; i < R::kWierszeLicznikow; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(o.komorka(o.w.dgCount, i, c), r.KomorkaLicznikow(i + 1, c).Tekst);
    EXPECT_TRUE(o.w.bWyznacz->isEnabled());
    EXPECT_FALSE(r.Obliczanie);
    // the buttons without an action are there, not offered
    EXPECT_FALSE(o.w.Button2->isEnabled());
    EXPECT_FALSE(o.w.SpeedButton6->isEnabled());
}

TEST(OneVehicleReportWindow, AnImpossiblePeriodIsTold)
{
    Okno o;
    o.w.eOdD->setText(QStringLiteral("26-13-40"));
    o.wyznacz();
    EXPECT_EQ(o.ui->messages().size(), 1);
    EXPECT_TRUE(o.w.Raport().Wiersze.empty());
}

TEST(OneVehicleReportWindow, SelectionByMouseAndPopup)
{
    Okno o;
    o.w.show();
    o.w.PokazStrone(true);
    o.wyznacz();
    const R &r = o.w.Raport();
    const int n = int(r.Wiersze.size());
    ASSERT_GE(n, 5);
    // a click marks nothing; a drag marks from the pressed row to the last one passed
    QTest::mouseClick(o.w.Ekran->table()->viewport(), Qt::LeftButton, {},
                      QPoint(10, o.w.Ekran->table()->rowViewportPosition(1) + 5));
    EXPECT_FALSE(o.w.Zaznaczenie().Istnieje());
    EXPECT_EQ(o.w.Zaznaczenie().Biezacy, 2);
    o.przeciagnij(2, 4);
    EXPECT_EQ(o.w.Zaznaczenie().Pierwszy, 2);
    EXPECT_EQ(o.w.Zaznaczenie().Ostatni, 4);
    // the marked rows are drawn at 70 %
    const auto tlo = [&](int wiersz) {
        return o.wiersze()
                .data(o.wiersze().index(wiersz - 1, 0), Qt::BackgroundRole)
                .value<QBrush>()
                .color();
    };
    const auto kolor = [](velmo::TColor c) {
        return velmo::toQColor(c);
    };
    EXPECT_EQ(tlo(3), kolor(r.KolorTla(*r.Wiersze[2], true)));
    EXPECT_EQ(tlo(5), kolor(r.KolorTla(*r.Wiersze[4], false)));
    // "Zaznacz wszystko" and "Odznacz wszystko"
    o.w.Zaznaczwszystko2Click();
    EXPECT_EQ(o.w.Zaznaczenie().Pierwszy, 1);
    EXPECT_EQ(o.w.Zaznaczenie().Ostatni, n);
    EXPECT_EQ(tlo(n), kolor(r.KolorTla(*r.Wiersze[std::size_t(n - 1)], true)));
    o.w.Odznaczwszystko1Click();
    EXPECT_EQ(o.w.Zaznaczenie().Pierwszy, 0);
    EXPECT_EQ(tlo(1), kolor(r.KolorTla(*r.Wiersze[0], false)));
    // a new computation resets the selection
    o.przeciagnij(1, 3);
    o.wyznacz();
    EXPECT_EQ(o.w.Zaznaczenie().Pierwszy, -1);
    EXPECT_EQ(o.w.Zaznaczenie().Ostatni, -1);
}

TEST(OneVehicleReportWindow, HandOffs)
{
    Okno o;
    Toglowny g;
    o.w.show();
    o.w.PokazStrone(true);
    o.wyznacz();
    const R &r = o.w.Raport();

    struct Przekazanie
    {
        std::int32_t id;
        TDateTime od, do_;
    };
    std::vector<Przekazanie> szczegolowe;
    EV_RaportOgolny::TRaportyPowiazane pow;
    pow.Szczegolowy = [&](std::int32_t id, TDateTime od, TDateTime do_) {
        szczegolowe.push_back({id, od, do_});
    };
    EV_RaportOgolny::UstawRaportyPowiazane(pow);

    // the drive rows 2..3 by mouse: the detailed report gets the first drive's start to the end
    // of the row after it
    const int jazda = o.wierszRodzaju(R::Praca);
    o.przeciagnij(jazda, jazda + 1);
    ASSERT_EQ(o.w.Zaznaczenie().Pierwszy, jazda);
    o.w.RaportSzczegolowyClick(true);
    ASSERT_EQ(szczegolowe.size(), 1u);
    EXPECT_EQ(szczegolowe[0].id, 7);
    EXPECT_DOUBLE_EQ(szczegolowe[0].od, r.Wiersze[std::size_t(jazda - 1)]->ZdarzenieStart->Czas());
    EXPECT_DOUBLE_EQ(szczegolowe[0].do_, r.Wiersze[std::size_t(jazda)]->ZdarzenieKoniec->Czas());
    // from the summary tables: the whole period of the controls
    o.w.RaportSzczegolowyClick(false);
    ASSERT_EQ(szczegolowe.size(), 2u);
    EXPECT_DOUBLE_EQ(szczegolowe[1].od, kDzienEksploatacji);
    EXPECT_NEAR(szczegolowe[1].do_, kDzienEksploatacji + 1439 * kMinuta, 1e-9);
    // the summary row as the current row: every row
    o.przeciagnij(int(r.Wiersze.size()), int(r.Wiersze.size()));
    o.w.RaportSzczegolowyClick(true);
    ASSERT_EQ(szczegolowe.size(), 3u);
    EXPECT_DOUBLE_EQ(szczegolowe[2].do_, r.Wiersze.back()->ZdarzenieKoniec->Czas());
    EV_RaportOgolny::UstawRaportyPowiazane({});

    // the trips report: the vehicle, its name and the period in its controls, shown
    TORaportPrzejazdow przejazdy;
    o.przeciagnij(jazda, jazda + 1);
    o.w.RaportPrzejazdowClick(true);
    EXPECT_TRUE(przejazdy.isVisible());
    EXPECT_EQ(przejazdy.Raport().IdPojazdu, 7);
    EXPECT_EQ(przejazdy.ePojazd->text(), QStringLiteral("WX 1234"));
    TDateTime od = 0, do_ = 0;
    ASSERT_TRUE(przejazdy.Okres(od, do_));
    EXPECT_NEAR(od, r.Wiersze[std::size_t(jazda - 1)]->ZdarzenieStart->Czas(), kMinuta);
    przejazdy.close();
    o.ui->clear();

    // the vector map: without a map-server address "dial5"; with one through the dispatcher
    oglowny = &g;
    std::vector<Przekazanie> mapy;
    TORaportMapy::OknoMapy okno;
    okno.wypelnij = [&](const TORaportMapy &m) {
        mapy.push_back({m.IdPojazdu, m.OdData + m.OdCzas, m.DoData + m.DoCzas});
    };
    TORaportMapy::ustawOkno(okno);
    o.w.MapaWektorowaClick(false);
    EXPECT_EQ(o.ui->messages(),
              QStringList{o.w.Raport().Tekst("dial5", "Brak adresu serwera map.")});
    EXPECT_TRUE(mapy.empty());
    g.ConfigCfg.VuzIvivor_Adres = QStringLiteral("http://127.0.0.1:1/");
    o.przeciagnij(jazda, jazda + 1);
    o.w.MapaWektorowaClick(true);
    ASSERT_FALSE(mapy.empty());
    EXPECT_EQ(mapy.back().id, 7);
    EXPECT_NEAR(mapy.back().od, r.Wiersze[std::size_t(jazda - 1)]->ZdarzenieStart->Czas(), 1e-9);
    // the button takes the whole period without asking for the address
    g.ConfigCfg.VuzIvivor_Adres.clear();
    mapy.clear();
    o.w.Button3Click();
    ASSERT_FALSE(mapy.empty());
    EXPECT_NEAR(mapy.back().od, kDzienEksploatacji, 1e-9);
    TORaportMapy::usunOkno();

    // the outside map program does not exist here: said so
    o.ui->clear();
    o.w.Button4Click();
    o.w.MapaZewnetrznaClick();
    EXPECT_EQ(o.ui->messages().size(), 2);
    oglowny = nullptr;
}

TEST(OneVehicleReportWindow, ExportOfEachPageAndItsFailure)
{
    Okno o;
    o.wyznacz();
    const R &r = o.w.Raport();
    for (bool szczegoly : {true, false}) {
        SCOPED_TRACE(szczegoly);
        o.w.PokazStrone(szczegoly);
        const QString plik
                = o.folder.file(szczegoly ? QStringLiteral("s.txt") : QStringLiteral("o.txt"));
        o.ui->queueSaveFile(plik);
        o.w.SpeedButton4Click();
        EXPECT_TRUE(o.ui->messages().isEmpty());
        EXPECT_EQ(o.folder.read(szczegoly ? QStringLiteral("s.txt") : QStringLiteral("o.txt")),
                  szczegoly ? r.TekstEksportuSzczegoly() : r.TekstEksportuOgolne());
    }
    // a file that cannot be written: "ERROR2", nothing left behind
    QDir(o.folder.path()).mkpath(QStringLiteral("zajete.txt"));
    o.ui->queueSaveFile(o.folder.file(QStringLiteral("zajete.txt")));
    o.w.SpeedButton4Click();
    EXPECT_EQ(o.ui->messages(), QStringList{r.Tekst("ERROR2", "Nie udało się zapisać pliku.")});
    // a cancelled dialog writes nothing and tells nothing
    o.ui->clear();
    o.w.SpeedButton4Click();
    EXPECT_TRUE(o.ui->messages().isEmpty());
}

TEST(OneVehicleReportWindow, SavingThePeriodIntoARoute)
{
    Okno o;
    TOBazaTras baza;
    OBazaTras = &baza;
    baza.UstawPlik(o.folder.file(QStringLiteral("danetras.xml")));
    TRekZapisanaTrasa t;
    t.Nazwa = QStringLiteral("Poranna");
    t.IdPojazdu = 7;
    t.Od = kDzienEksploatacji;
    t.Do = kDzienEksploatacji + 0.5;
    ASSERT_TRUE(baza.Dodaj(t));
    const std::int32_t id = baza.Trasy().back()->Id;
    TOWyborZBazyPojedynczy wybor;
    OWyborZBazyPojedynczy = &wybor;
    WyborZBazyPojedynczyUslugi u;
    u.wybierzTrase = [&] {
        return std::pair<std::int32_t, QString>{id, QStringLiteral("Poranna")};
    };
    u.czytajTrase = [&](std::int32_t i) -> std::optional<TrasaZapisana> {
        const TRekZapisanaTrasa *r = baza.Trasa(i);
        if (!r)
            return std::nullopt;
        return TrasaZapisana{r->Nazwa, r->IdPojazdu, r->Od, r->Do};
    };
    TOWyborZBazyPojedynczy::UstawUslugi(u);

    // choosing the route takes its vehicle and period and computes
    o.w.Raport().Parametry.AnalizaPredkosci = 0;
    o.w.SpeedButton11Click();
    EXPECT_EQ(o.w.eJazda->text(), QStringLiteral("Poranna"));
    EXPECT_EQ(o.w.eOdD->text(),
              velmo::toQDateTime(kDzienEksploatacji).toString(QStringLiteral("yy-MM-dd")));
    EXPECT_EQ(o.w.eDoT->text(), QStringLiteral("12:00"));
    ASSERT_FALSE(o.w.Raport().Wiersze.empty());
    EXPECT_EQ(o.w.Raport().NazwyWl[0], QStringLiteral("1"));

    // a selected drive saved into it after "Tak"
    o.w.show();
    o.w.PokazStrone(true);
    const int jazda = o.wierszRodzaju(R::Praca);
    o.przeciagnij(jazda, jazda + 1);
    ASSERT_EQ(o.w.Zaznaczenie().Ostatni, jazda + 1);
    o.ui->queueYesNo(true);
    o.w.SpeedButton2Click();
    EXPECT_TRUE(o.ui->messages().isEmpty());
    const TRekWierszEksploatacji &w = *o.w.Raport().Wiersze[std::size_t(jazda - 1)];
    // the controls keep minutes
    EXPECT_NEAR(baza.Trasa(id)->Od, w.ZdarzenieStart->Czas(), kMinuta);
    EXPECT_EQ(velmo::toQDateTime(baza.Trasa(id)->Od).toString(QStringLiteral("yy-MM-dd HH:mm")),
              o.w.eOdD->text() + u' ' + o.w.eOdT->text());
    // "Nie" saves nothing
    const TDateTime przed = baza.Trasa(id)->Do;
    o.w.UstawOkres(kDzienEksploatacji, kDzienEksploatacji + 0.9);
    o.w.Zaznaczenie().Resetuj();
    o.ui->queueYesNo(false);
    o.w.SpeedButton2Click();
    EXPECT_EQ(baza.Trasa(id)->Do, przed);
    // a base that cannot be written: "ERROR1", the route as it was
    baza.UstawPlik(o.folder.path() + QStringLiteral("brak/folder/danetras.xml"));
    QFile::remove(o.folder.path() + QStringLiteral("brak"));
    QFile(o.folder.path() + QStringLiteral("brak")).open(QIODevice::WriteOnly);
    o.ui->queueYesNo(true);
    o.w.SpeedButton2Click();
    EXPECT_EQ(o.ui->messages(),
              QStringList{o.w.Raport().Tekst("ERROR1", "Nie udało się zapisać trasy.")});
    EXPECT_EQ(baza.Trasa(id)->Do, przed);

    TOWyborZBazyPojedynczy::UstawUslugi({});
    OWyborZBazyPojedynczy = nullptr;
    OBazaTras = nullptr;
}

TEST(OneVehicleReportWindow, ParametersWithAndWithoutTheDialog)
{
    Okno o;
    o.wyznacz();
    const QString plik = TRekParametryAnalizy::Plik();
    QFile::remove(plik);
    // without the dialog in the program: the layout is stored, the rows stay
    const std::size_t n = o.w.Raport().Wiersze.size();
    o.w.Button1Click();
    EXPECT_TRUE(QFile::exists(plik));
    EXPECT_EQ(o.w.Raport().Wiersze.size(), n);
    // OK with the area column shown: the rows again, the column in the table
    int wywolan = 0;
    o.w.EdytujParametry = [&](QWidget *owner, TRekParametryAnalizy &p) {
        ++wywolan;
        EXPECT_EQ(owner, &o.w);
        p.UstawWidocznosc(9, true);
        p.MaskaWejsc = 0;
        return true;
    };
    const QString przed = o.w.Raport().Biezace.Teksty[5];
    o.w.Button1Click();
    EXPECT_EQ(wywolan, 1);
    EXPECT_TRUE(o.w.Raport().Parametry.KolumnaWidoczna(9));
    EXPECT_EQ(o.w.Raport().Parametry.MaskaWejsc & 1u, 1u) << "the ignition stays watched";
    EXPECT_GE(o.kolumna(9), 0);
    EXPECT_EQ(o.w.Raport().Biezace.Teksty[5], przed) << "the summary texts wait for Wyznacz";
    TRekParametryAnalizy zapisane;
    ASSERT_TRUE(zapisane.Wczytaj());
    EXPECT_TRUE(zapisane.KolumnaWidoczna(9));
    // cancelled: nothing of the dialog's copy taken
    o.w.EdytujParametry = [](QWidget *, TRekParametryAnalizy &p) {
        p.LimitPredkosci = 5;
        return false;
    };
    o.w.Button1Click();
    EXPECT_EQ(o.w.Raport().Parametry.LimitPredkosci, 90);
}

TEST(OneVehicleReportWindow, ShownOnTheWindowBarAndPlacedUnderTheMainWindow)
{
    Okno o;
    auto m = std::make_unique<TOOGlowneVL>();
    m->creationHandler();
    m->BezLogowania();
    m->PokazJakPoStarcie();
    m->show();
    o.w.show();
    const TWpisPaskaOkien *wpis = m->PasekOkien().Wpis(&o.w);
    ASSERT_NE(wpis, nullptr);
    EXPECT_EQ(wpis->Rodzaj, 6);
    EXPECT_GE(o.w.frameGeometry().top(), m->frameGeometry().bottom());
    o.w.close();
    EXPECT_EQ(m->PasekOkien().Wpis(&o.w), nullptr);
    EXPECT_TRUE(QFile::exists(TRekParametryAnalizy::Plik())) << "written at every closing";
}

TEST(OneVehicleReportWindow, TheAdvancedPeriodsBox)
{
    Okno o;
    TDefOkresZaawLogika okresy;
    okresy.Okresy.push_back({QStringLiteral("Dni robocze"), 0, 0, {7, 15}});
    okresy.Okresy.push_back({QStringLiteral("Weekend"), 0, 0, {128, 140}});
    ODefOkresZaawLogika = &okresy;
    o.w.show();
    o.wyznacz();
    ASSERT_FALSE(o.komorka(o.w.dgDane, 1, 1).isEmpty());
    // ticked after a computation: the period list shows the periods, the summary tables are
    // empty until the next "Wyznacz", which clears the box again
    o.w.cbOkresyZaaw->click();
    EXPECT_TRUE(o.w.lbOkrZaw->isVisible());
    ASSERT_EQ(o.w.lbOkrZaw->count(), 2);
    EXPECT_EQ(o.w.lbOkrZaw->item(1)->text(), QStringLiteral("Weekend"));
    EXPECT_EQ(o.w.lbOkrZaw->currentRow(), 0);
    EXPECT_TRUE(o.w.Raport().Parametry.OkresyZaawansowane);
    EXPECT_TRUE(o.komorka(o.w.dgDane, 1, 1).isEmpty());
    o.wyznacz();
    EXPECT_FALSE(o.w.cbOkresyZaaw->isChecked());
    EXPECT_FALSE(o.w.lbOkrZaw->isVisible());
    EXPECT_FALSE(o.komorka(o.w.dgDane, 1, 1).isEmpty());
    ODefOkresZaawLogika = nullptr;
}

TEST(OneVehicleReportWindow, NewRouteGetsTheVehicleAndThePeriod)
{
    Okno o;
    o.w.show();
    o.w.PokazStrone(true);
    o.wyznacz();
    const R &r = o.w.Raport();
    const auto sprawdz = [&](TDateTime od, TDateTime do_) {
        int pokazan = 0;
        o.w.PokazDialog = [&](QDialog &d) {
            auto *n = qobject_cast<TODodanieTrasy *>(&d);
            EXPECT_NE(n, nullptr);
            if (!n)
                return false;
            ++pokazan;
            const QDateTime a = velmo::toQDateTime(od), b = velmo::toQDateTime(do_);
            EXPECT_EQ(n->dOd->date(), a.date());
            EXPECT_EQ(n->tOd->time().toString(QStringLiteral("HH:mm")),
                      a.toString(QStringLiteral("HH:mm")));
            EXPECT_EQ(n->dDo->date(), b.date());
            EXPECT_EQ(n->tDo->time().toString(QStringLiteral("HH:mm")),
                      b.toString(QStringLiteral("HH:mm")));
            return false;
        };
        o.w.SpeedButton3Click();
        EXPECT_EQ(pokazan, 1);
    };
    // no selection: the whole list, from the first row's start to the summary's end
    {
        SCOPED_TRACE("no selection");
        sprawdz(*TZaznaczenieEksploatacji::PoczatekWiersza(*r.Wiersze.front()),
                r.Wiersze.back()->ZdarzenieKoniec->Czas());
    }
    // a selected drive: its period, put into the controls too
    const int jazda = o.wierszRodzaju(R::Praca);
    o.przeciagnij(jazda, jazda + 1);
    {
        SCOPED_TRACE("a drive");
        const TRekWierszEksploatacji &w = *r.Wiersze[std::size_t(jazda - 1)];
        sprawdz(w.ZdarzenieStart->Czas(), r.Wiersze[std::size_t(jazda)]->ZdarzenieKoniec->Czas());
        EXPECT_EQ(o.w.eOdT->text(),
                  velmo::toQDateTime(w.ZdarzenieStart->Czas()).toString(QStringLiteral("HH:mm")));
    }
}

TEST(OneVehicleReportWindow, PopupMenusCarryTheSideBar)
{
    Okno o;
    for (TMenuZPaskiem *m : {o.w.BcBarPopupMenu1, o.w.BcBarPopupMenu2}) {
        EXPECT_EQ(m->contentsMargins().left(), 20);
        m->ensurePolished();
        const QImage obraz = m->grab().toImage();
        ASSERT_FALSE(obraz.isNull());
        // the bar's red along the left edge
        const QColor c = obraz.pixelColor(3, obraz.height() / 2);
        EXPECT_GT(c.red(), 100);
        EXPECT_LT(c.green(), 40);
    }
    QStringList pozycje;
    for (QAction *a : o.w.BcBarPopupMenu1->actions())
        if (!a->isSeparator())
            pozycje << a->text();
    EXPECT_EQ(
            pozycje,
            (QStringList{QStringLiteral("Zaznacz wszystko"), QStringLiteral("Odznacz wszystko"),
                         QStringLiteral("Raport szczegółowy"), QStringLiteral("Raport przejazdów"),
                         QStringLiteral("Mapa wektorowa"), QStringLiteral("Mapa zewnętrzna")}));
}
