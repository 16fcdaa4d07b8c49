// The fuel dispenser report window "Raport dystrybutorów" through its handlers, its computation's
// sources replaced by fixtures: the column order file and a moved column across a restart, the
// main grid's cells, sorting, the dispenser picker cancelled and confirmed, the vehicle detail's
// consumption, the odometer hint's timing, chosen fuelings saved as a route, and the unattended
// family "Dystrybutor" writing its PDF and CSV where the run says (a failed write told apart from
// no data) and copying its option files.
#include "costs/ui/RaportDystrybutorow.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "costs/RaportDystrybutorowLogika.h"
#include "costs/RaportDystrybutorowOpcje.h"
#include "costs/ui/RodzinaDystrybutora.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/WprowadzCzas.h"

#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QPdfDocument>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

using namespace RaportDystrybutorow;

namespace {

constexpr double kRdgDzien = 46143; // 2026-05-01, a Friday
// One minute as a fraction of a day, because times here are day counts: noon plus 3 * kRdgMin is
// 12:03.
constexpr double kRdgMin = 1.0 / (24 * 60);
constexpr std::int32_t kRdgSN = 900;
constexpr std::int32_t kRdgId = 9;

// The fifth field marks row 9 as a dispenser and the last one holds its capacity in litres.
// Vehicle 1 has 0 as its key, so in these tests a fueling gets a vehicle name only where a test
// writes one into the row.
std::vector<TPojazdBazy> rdgBaza()
{
    return {{1, 101, QStringLiteral("WX 1234"), 0, 0, 0},
            {kRdgId, kRdgSN, QStringLiteral("Zbiornik baza"), 0, kTP1Dystrybutora, 10000}};
}

// Builds a finished fueling row without running the computation. Amounts are in tenths of a litre,
// so 1234 means 123.4 l, and an odometer of 0 stands for no reading.
TRekEkran rdgTank(double czas, std::int32_t ilosc, std::int32_t kierowca = 5,
                  const char *pojazd = "WX 1234", std::int32_t licznik = 0)
{
    TRekEkran r;
    r.Czas = czas;
    r.ZdPoczatek.UstawCzas(czas);
    // The end event lies three minutes after the start. The duration cell and the end of a saved
    // route are both checked against this distance.
    r.ZdKoniec.UstawCzas(czas + 3 * kRdgMin);
    r.Ilosc = ilosc;
    r.IdKierowcy = kierowca;
    r.Kierowca = QStringLiteral("Kierowca %1").arg(kierowca);
    r.Pojazd = QString::fromUtf8(pojazd);
    r.Licznik = licznik;
    r.SNDystrybutora = kRdgSN;
    r.IdDystrybutora = kRdgId;
    r.NazwaDystrybutora = QStringLiteral("Zbiornik baza");
    return r;
}

// A delivery gets no start or end event, driver, vehicle or odometer. The grid test relies on that
// for its empty cells, and the route test for an end taken from the row's own time.
TRekEkran rdgDostawa(double czas, std::int32_t ilosc)
{
    TRekEkran r;
    r.Rodzaj = kDostawa;
    r.Kolor = kKolorDostawy;
    r.Czas = czas;
    r.Ilosc = ilosc;
    r.SNDystrybutora = kRdgSN;
    r.NazwaDystrybutora = QStringLiteral("Zbiornik baza");
    return r;
}

// A dispenser's events: the driver's key 5 over three events with the pump counter, then one
// without it: one fueling of 26.0 l.
std::vector<TRekZdarzenie> rdgZdarzenia(double t)
{
    std::vector<TRekZdarzenie> w;
    // Each pair is the key word and the pump counter in tenths of a litre. The counter of the
    // closing event still counts, so the amount is 1260 - 1000 = 260.
    const std::pair<int, std::int32_t> ev[] = {{5, 1000}, {5, 1100}, {5, 1250}, {0, 1260}};
    for (int i = 0; i < 4; ++i) {
        TRekZdarzenie r;
        r.UstawSN(kRdgSN);
        r.UstawCzas(t + i * kRdgMin);
        // A zero key is left unset, which makes the fourth event one without a driver and so
        // closes the fueling.
        if (ev[i].first)
            r.UstawId(1, ev[i].first);
        r.UstawLicznikPaliwa(ev[i].second);
        w.push_back(r);
    }
    return w;
}

// The computation's sources as fixtures: the base, the events (`zdarzenia` empty: none), no
// server, no notes, a fixed now; the download completes at once.
void rdgZrodla(TRaportDystrybutorow &l, const QString &folder, const bool &zdarzenia)
{
    l.Baza = rdgBaza;
    // Calling the continuation inside the call makes a whole run synchronous: when bWyznaczClick
    // returns, the rows are ready and no event loop is needed.
    l.Pobierz = [](const TRaportDystrybutorow::TZlecenie &, std::function<void()> gotowe) {
        gotowe();
    };
    l.NiePrzeliczajOstatniejDoby = [] {
        return false;
    };
    // The flag is captured by reference, so a test can switch the events off after this setup and
    // the next run sees it. The bool must therefore outlive the computation that holds this
    // function.
    l.CzytajZdarzenia = [&zdarzenia](std::int32_t, std::int64_t, std::int64_t) {
        return zdarzenia ? rdgZdarzenia(kRdgDzien + 0.5) : std::vector<TRekZdarzenie>{};
    };
    l.WejsciaWirtualne = [](std::int32_t, std::vector<TRekZdarzenie> &) {
    };
    l.Nazwy.Kierowca = [](std::int32_t id) {
        return QStringLiteral("Kierowca %1").arg(id);
    };
    l.Nazwy.Zdarzenie = [](std::int32_t) {
        return QString();
    };
    // A status other than 200 means a failed command, so amounts and levels stay as worked out
    // from the events.
    l.Wyslij = [](const QList<QByteArray> &, QList<QByteArray> &) {
        return 1;
    };
    l.Uwaga = [](std::int32_t, TDateTime, std::int32_t) {
        return TRaportDystrybutorow::TUwaga{};
    };
    // Now lies 20 days after the tested day, so the end of a period used here is not cut back to
    // the present.
    l.Teraz = [] {
        return kRdgDzien + 20;
    };
    l.NazwaPojazdu = [](std::int32_t id) {
        return id == kRdgId ? QStringLiteral("Zbiornik baza") : QString::number(id);
    };
    l.FolderFaktur = folder;
}

// Members are destroyed in reverse order, so the window goes first, while the folder, the scripted
// interface, the global options, the note cache and the event flag it may still use are alive.
// Keep `w` as the last member.
struct RaportDystrybutorowOkno : ::testing::Test
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOCacheUwag uwagi;
    // Read by reference from the computation's event source; false makes a dispenser without
    // events.
    bool zdarzenia = true;
    std::unique_ptr<TOEV_RaportDystrybutorow> w;

    void SetUp() override
    {
        // The options and logos are put in place before the window is created, so its constructor
        // already finds them.
        g.UstawOpcjeZaawDomyslne();
        velmo::test::installLogos(dir.path());
        otworz();
    }
    // Also serves as a program restart: a new window has to take its column order from the file,
    // not from memory.
    void otworz()
    {
        // Without this reset make_unique would build the new window while the old one still lived,
        // and the two would overlap.
        w.reset();
        w = std::make_unique<TOEV_RaportDystrybutorow>();
        // The sources are replaced before a dispenser is chosen, so that id 9 is looked up in the
        // fixture base and not in the real one.
        rdgZrodla(w->Logika(), dir.path(), zdarzenia);
        w->UstawDystrybutory({kRdgId});
    }
    // Takes the first ten entries, one for each column of the main grid, in display order.
    std::vector<int> kolejnosc() const
    {
        const auto &l = w->Kolejnosc().Lista();
        return {l.begin(), l.begin() + 10};
    }
    // Row 0 is the heading and data rows count from 1. The position is the place on screen, not
    // the column's own number.
    TKomorkaDruku komorka(TOEV_RaportDystrybutorow::Siatka s, int pozycja, int wiersz) const
    {
        TKomorkaDruku k;
        w->Komorka(s, pozycja, wiersz, k);
        return k;
    }
    // Turns a column's own number into its current place on screen, so tests can name a column
    // whatever the order is.
    int pozycja(int rodzaj) const { return w->Kolejnosc().PozycjaKolumny(rodzaj); }
    QString tekst(int rodzaj, int wiersz) const
    {
        return komorka(TOEV_RaportDystrybutorow::Ekran, pozycja(rodzaj), wiersz).Tekst;
    }
};

} // namespace

// Of the five lines, 3 and 0 are taken; "x" is no number, 12 is outside 0 to 9 and the second 3
// repeats. The columns not named follow in ascending order, so the grid still has all ten.
TEST_F(RaportDystrybutorowOkno, OrderFileSkipsForeignRepeatedAndOutOfRangeLines)
{
    ASSERT_TRUE(dir.write(QStringLiteral("evrdystrybkolejkol.cfg"), "3\nx\n12\n3\n0\n"));
    // The window from SetUp was opened before the file existed, so a new one is needed to read it.
    otworz();
    EXPECT_EQ(kolejnosc(), (std::vector<int>{3, 0, 1, 2, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(w->LiczbaKolumn(TOEV_RaportDystrybutorow::Ekran), 10);
    EXPECT_EQ(komorka(TOEV_RaportDystrybutorow::Ekran, 0, 0).Tekst, QStringLiteral("Paliwo"));
}

TEST_F(RaportDystrybutorowOkno, NotesMovedFirstSurviveARestart)
{
    // Column 9, the notes, goes from the last place to the first and the others shift right by
    // one.
    w->EkranColumnMoved(9, 0);
    EXPECT_EQ(kolejnosc(), (std::vector<int>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    QFile f(dir.path() + QStringLiteral("evrdystrybkolejkol.cfg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is checked while the window is still open, so the order must be written at the move
    // itself and not on closing. trimmed() makes the check independent of the line ending.
    EXPECT_EQ(f.readAll().split('\n').first().trimmed(), QByteArray("9"));
    f.close();
    otworz();
    EXPECT_EQ(kolejnosc(), (std::vector<int>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(komorka(TOEV_RaportDystrybutorow::Ekran, 0, 0).Tekst, QStringLiteral("Uwagi"));
}

// Row 1 is a Friday fueling with an odometer from the system, row 2 a Saturday fueling with a
// lower odometer, row 3 a delivery. Together they cover the day colours, both odometer markings
// and the cells a delivery leaves blank.
TEST_F(RaportDystrybutorowOkno, MainGridCellsFollowTheColumnTable)
{
    TRekEVRpDystOpcje o;
    o.WyrDni[4] = true; // Friday
    o.KoloryDni[4] = velmo::kolorRGB(200, 220, 255);
    w->Logika().UstawOpcje(o);
    TRekEkran zSystemu = rdgTank(kRdgDzien + 0.3, 1234, 5, "WX 1234", 5000);
    zSystemu.LicznikZSystemu = true;
    TRekEkran nizszy = rdgTank(kRdgDzien + 1.3, -15, 6, "WX 1234", 4000);
    nizszy.LicznikNizszy = true;
    w->Logika().UstawWiersze({zSystemu, nizszy, rdgDostawa(kRdgDzien + 1.5, 50000)});
    w->OdswiezSiatki();

    EXPECT_EQ(tekst(3, 1), QStringLiteral("123.4l"));
    // A negative amount keeps its sign and its one decimal place: -15 tenths.
    EXPECT_EQ(tekst(3, 2), QStringLiteral("-1.5l"));
    EXPECT_EQ(tekst(4, 1), QStringLiteral("724.35")); // 1234 × 587 div 10 hundredths
    EXPECT_EQ(tekst(1, 1), QString::fromLatin1(Robocze::CzasTrwaniaTekst(3 * kRdgMin)));
    EXPECT_EQ(tekst(2, 3), QStringLiteral("Dostawa paliwa"));
    EXPECT_EQ(tekst(6, 3), QStringLiteral("Dostawa paliwa"));
    EXPECT_TRUE(tekst(1, 3).isEmpty());
    EXPECT_TRUE(tekst(4, 3).isEmpty());
    EXPECT_TRUE(tekst(7, 3).isEmpty());

    const auto e = TOEV_RaportDystrybutorow::Ekran;
    EXPECT_EQ(komorka(e, pozycja(0), 1).Tlo, velmo::kolorRGB(200, 220, 255)); // Friday
    EXPECT_EQ(komorka(e, pozycja(0), 2).Tlo, kKolorTankowania);               // Saturday
    // The odometer's marking goes before the weekday's colour: this row is on a highlighted
    // Friday, yet the cell is a shade of the ordinary fueling colour.
    EXPECT_EQ(komorka(e, pozycja(7), 1).Tlo, Robocze::SkalujKolor(kKolorTankowania, 90));
    // A lower odometer turns the cell red, and the white text of the next check keeps it readable.
    EXPECT_EQ(komorka(e, pozycja(7), 2).Tlo, velmo::kolorRGB(255, 0, 0));
    EXPECT_EQ(komorka(e, pozycja(7), 2).Kolor, velmo::kKolorBialy);
    EXPECT_EQ(komorka(e, pozycja(3), 1).Rozmiar, 10);
    // With no driver chosen the detail grid still reports one row, which is blank.
    EXPECT_EQ(w->LiczbaWierszy(TOEV_RaportDystrybutorow::EkranKierTank), 1); // an empty row
}

TEST_F(RaportDystrybutorowOkno, APeriodSetInCodeKeepsItsSecondsUntilTheTimeIsTyped)
{
    // the unattended runner sets 23:59:59: a fueling in the day's last minute stays inside
    const double koniec = kRdgDzien + 86399.0 / 86400.0;
    w->UstawOkres(kRdgDzien, koniec);
    // The tolerance of 1e-9 day is under a tenth of a millisecond, so losing the 59 seconds would
    // fail here.
    EXPECT_NEAR(w->Do(), koniec, 1e-9);
    EXPECT_NEAR(w->Od(), kRdgDzien, 1e-9);
    // The field is found by its object name, so renaming "eDoT" breaks this test.
    auto *doT = w->findChild<TWprowadzCzas *>(QStringLiteral("eDoT"));
    ASSERT_NE(doT, nullptr);
    // Typing replaces the whole time of day and keeps the date: 12:30 is 12.5 / 24 of a day.
    doT->UstawCzasTekst(QStringLiteral("12:30"));
    EXPECT_NEAR(w->Do(), kRdgDzien + 12.5 / 24, 1e-9);
}

TEST_F(RaportDystrybutorowOkno, SortingAscendingWithTiesByTime)
{
    const double t = kRdgDzien + 0.5;
    // Drivers 1 and 3 both have 300, and driver 1 comes first in the list but later in time. A
    // sort that merely kept the list order for equal amounts would give 4, 1, 3, 2.
    w->Logika().UstawWiersze({rdgTank(t + 3 * kRdgMin, 300, 1), rdgTank(t, 500, 2),
                              rdgTank(t + 2 * kRdgMin, 300, 3), rdgTank(t + kRdgMin, 100, 4)});
    const auto kierowcy = [this] {
        std::vector<std::int32_t> v;
        for (const TRekEkran &r : w->Logika().Wiersze())
            v.push_back(r.IdKierowcy);
        return v;
    };
    // the heading of the sort column is italic, the others are not
    auto *ekran = w->findChild<velmo::ReportGridView *>(QStringLiteral("Ekran"));
    ASSERT_NE(ekran, nullptr);
    // Asks the grid's model for the heading font. Without a font of its own a heading gives a
    // default QFont, which is not italic.
    const auto kursywa = [ekran](int kolumna) {
        return ekran->table()->model()->headerData(kolumna, Qt::Horizontal, Qt::FontRole)
                .value<QFont>()
                .italic();
    };
    // Row 0 is the heading, and a double click there sorts. The same handler called with a data
    // row in the notes column edits the note instead.
    w->EkranDblClick(0, pozycja(3)); // "Paliwo"
    EXPECT_EQ(kierowcy(), (std::vector<std::int32_t>{4, 3, 1, 2}));
    EXPECT_EQ(w->KolumnaSortowania(), 3);
    EXPECT_TRUE(kursywa(pozycja(3)));
    EXPECT_FALSE(kursywa(pozycja(1)));
    w->EkranDblClick(0, pozycja(1)); // "Czas tankowania"
    EXPECT_EQ(kierowcy(), (std::vector<std::int32_t>{2, 4, 3, 1}));
    EXPECT_EQ(w->KolumnaSortowania(), 1);
    EXPECT_TRUE(kursywa(pozycja(1)));
    EXPECT_FALSE(kursywa(pozycja(3)));
}

// The same stubbed picker is asked twice: first with an empty optional, which means cancelled,
// then with two ids.
TEST_F(RaportDystrybutorowOkno, PickerCancelledKeepsTheDispensersAndRows)
{
    w->Logika().UstawWiersze({rdgTank(kRdgDzien + 0.5, 300)});
    int pytania = 0;
    std::optional<std::vector<std::int32_t>> odpowiedz;
    std::vector<std::int32_t> obecne;
    // The answer is captured by reference, so setting `odpowiedz` later changes what the next
    // click gets.
    w->WybierzDystrybutory = [&](const std::vector<std::int32_t> &o) {
        ++pytania;
        obecne = o;
        return odpowiedz;
    };
    // Put in beforehand so that the count shown afterwards proves the click rewrote the field,
    // which it does after a cancelled choice too.
    w->ePojazd->setText(QStringLiteral("Zbiornik baza"));
    w->ePojazdClick();
    EXPECT_EQ(pytania, 1);
    EXPECT_EQ(obecne, (std::vector<std::int32_t>{kRdgId}));
    ASSERT_EQ(w->Logika().Dystrybutory.size(), 1u);
    EXPECT_EQ(w->Logika().Wiersze().size(), 1u);
    EXPECT_EQ(w->ePojazd->text(), QStringLiteral("Ilość wybranych: 1"));

    odpowiedz = std::vector<std::int32_t>{kRdgId, 1};
    w->ePojazdClick();
    EXPECT_EQ(w->Logika().Dystrybutory.size(), 2u);
    // A confirmed choice clears the rows, since they belong to the previous set of dispensers.
    EXPECT_TRUE(w->Logika().Wiersze().empty());
    EXPECT_EQ(w->ePojazd->text(), QStringLiteral("Ilość wybranych: 2"));
}

// The odometers read 1000, 900 and 1300. The 900 is flagged and passed over, so the third distance
// is 1300 - 1000 = 300 km. The fuel of both fuelings since 1000 counts: 30 + 50 = 80 l over 300 km
// gives 26.7 per 100 km.
TEST_F(RaportDystrybutorowOkno, VehicleDetailSkipsALowerOdometer)
{
    const double t = kRdgDzien + 0.5;
    w->Logika().UstawWiersze(
            {rdgTank(t, 400, 5, "WX 1234", 1000), rdgTank(t + 1, 300, 5, "WX 1234", 900),
             rdgTank(t + 2, 500, 5, "WX 1234", 1300), rdgTank(t + 3, 200, 6, "WPI 5555", 10)});
    w->OdswiezSiatki();
    const auto &p = w->Logika().Pojazdy();
    // Stays 0 when the vehicle is not found, which the assertion below catches; otherwise it is
    // the grid row, one more than the list index because of the heading.
    int wiersz = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].Pojazd == QStringLiteral("WX 1234"))
            wiersz = int(i) + 1;
    ASSERT_GT(wiersz, 0);
    w->EkranPojClick(wiersz);
    const auto &d = w->SzczegolyPojazdu();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_TRUE(d[1].LicznikNizszy);
    EXPECT_EQ(d[1].Dystans, 0);
    EXPECT_EQ(d[2].Dystans, 300);
    const auto s = TOEV_RaportDystrybutorow::EkranPojTank;
    EXPECT_EQ(komorka(s, 6, 3).Tekst, QStringLiteral("300"));
    EXPECT_EQ(komorka(s, 7, 3).Tekst, QStringLiteral("26.7"));
    // The zero distance of the flagged row is shown as a blank cell, not as "0".
    EXPECT_TRUE(komorka(s, 6, 2).Tekst.isEmpty());
    EXPECT_EQ(komorka(s, 1, 2).Tlo, velmo::kolorRGB(255, 0, 0));
    EXPECT_EQ(komorka(s, 0, 1).Tlo, velmo::kolorRGB(255, 251, 240));
}

// The timer is driven by hand, so the delay is counted in ticks and the test needs no waiting. A
// move inside the cell restarts the count, and leaving the cell closes an open hint at once.
TEST_F(RaportDystrybutorowOkno, OdometerHintOpensAtTheSecondTick)
{
    TRekEkran zSystemu = rdgTank(kRdgDzien + 0.3, 100, 5, "WX 1234", 5000);
    zSystemu.LicznikZSystemu = true;
    TRekEkran nizszy = rdgTank(kRdgDzien + 0.4, 100, 5, "WX 1234", 4000);
    nizszy.LicznikNizszy = true;
    // The third row carries neither flag, which gives the plain hint text checked at the end.
    w->Logika().UstawWiersze({zSystemu, nizszy, rdgTank(kRdgDzien + 0.5, 100)});
    const int licznik = pozycja(7);

    w->EkranMouseMove(1, licznik, QPoint(10, 10));
    w->Timer1Timer();
    EXPECT_TRUE(w->Podpowiedz().isEmpty()) << "half a second after the move";
    w->EkranMouseMove(1, licznik, QPoint(11, 10)); // a move starts the count again
    w->Timer1Timer();
    EXPECT_TRUE(w->Podpowiedz().isEmpty());
    w->Timer1Timer();
    EXPECT_EQ(w->Podpowiedz(), QStringLiteral("Licznik kilometrów pobrany z systemu"));
    // A further tick leaves an open hint as it is.
    w->Timer1Timer();
    EXPECT_EQ(w->Podpowiedz(), QStringLiteral("Licznik kilometrów pobrany z systemu"));

    w->EkranMouseMove(2, licznik, QPoint(10, 30)); // another row hides it
    EXPECT_TRUE(w->Podpowiedz().isEmpty());
    w->Timer1Timer();
    w->Timer1Timer();
    EXPECT_EQ(w->Podpowiedz(), QStringLiteral("Licznik kilometrów pobrany z komunikatora\r"
                                              "wartość niższa niż poprzednia"));
    // Outside the odometer column two ticks open nothing, since no other column has this hint.
    w->EkranMouseMove(3, pozycja(3), QPoint(10, 50)); // out of the column
    EXPECT_TRUE(w->Podpowiedz().isEmpty());
    w->Timer1Timer();
    w->Timer1Timer();
    EXPECT_TRUE(w->Podpowiedz().isEmpty());
    w->EkranMouseMove(3, licznik, QPoint(10, 50));
    w->Timer1Timer();
    w->Timer1Timer();
    EXPECT_EQ(w->Podpowiedz(), QStringLiteral("Licznik kilometrów pobrany z komunikatora"));
}

// The route runs from the first chosen row to the end of the last one. Rows are numbered from 0
// here, unlike the grid cells, so {0, 2} picks the first fueling and the delivery.
TEST_F(RaportDystrybutorowOkno, ChosenFuelingsSavedAsARoute)
{
    const double t = kRdgDzien + 0.5;
    w->Logika().UstawWiersze({rdgTank(t, 300), rdgTank(t + 0.1, 200), rdgDostawa(t + 0.2, 9000)});
    w->OdswiezSiatki();
    std::vector<std::tuple<std::int32_t, TDateTime, TDateTime>> trasy;
    w->DodajTrase = [&](std::int32_t id, TDateTime od, TDateTime do_) {
        trasy.emplace_back(id, od, do_);
    };
    // Serves just the last case; with rows chosen the period plays no part.
    w->UstawOkres(kRdgDzien, kRdgDzien + 0.75);
    const struct
    {
        const char *opis;
        std::vector<int> zaznaczone;
        TDateTime od, do_;
    } przypadki[] = {
            {"a delivery last: its own time", {0, 2}, t, t + 0.2},
            {"a fueling last: its end event", {1}, t + 0.1, t + 0.1 + 3 * kRdgMin},
            {"nothing chosen: the period", {}, kRdgDzien, kRdgDzien + 0.75},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.opis);
        trasy.clear();
        w->ZaznaczWiersze(c.zaznaczone);
        w->BitBtn6Click();
        ASSERT_EQ(trasy.size(), 1u);
        EXPECT_NEAR(std::get<1>(trasy[0]), c.od, 1e-6);
        // The end is allowed to differ by one second, as it may come from an event's stored time
        // and not from the row.
        EXPECT_NEAR(std::get<2>(trasy[0]), c.do_, 1.0 / 86400);
    }
}

// Runs the window's own calculation over the fixture events, then edits the note of the resulting
// row and follows it into the note cache.
TEST_F(RaportDystrybutorowOkno, ComputedRowsAndNotesOfSeveralRows)
{
    w->UstawOkres(kRdgDzien, kRdgDzien + 1 - 1.0 / 86400);
    w->bWyznaczClick();
    ASSERT_TRUE(w->Wyliczono());
    ASSERT_EQ(w->Logika().Wiersze().size(), 1u);
    EXPECT_EQ(tekst(3, 1), QStringLiteral("26.0l"));
    EXPECT_EQ(tekst(2, 1), QStringLiteral("Kierowca 5"));
    EXPECT_EQ(w->BiezacyDystrybutor(), kRdgId);
    // The button must be usable again once the run has ended.
    EXPECT_TRUE(w->bWyznacz->isEnabled());
    ASSERT_FALSE(w->Logika().Kierowcy().empty());
    EXPECT_EQ(komorka(TOEV_RaportDystrybutorow::EkranKier, 2, 1).Tekst, QStringLiteral("26.0"));

    int pytania = 0;
    w->EdytujUwage = [&](const TUwagaWiersza &) {
        ++pytania;
        // The editor returns 120 characters, and 100 of them are kept in the row.
        return std::optional<TUwagaWiersza>(TUwagaWiersza{
                QString(120, QLatin1Char('u')), velmo::kolorRGB(0, 0, 200), velmo::kKolorBialy});
    };
    w->EkranDblClick(1, pozycja(9));
    EXPECT_EQ(pytania, 1);
    const TRekEkran &r = w->Logika().Wiersze()[0];
    EXPECT_EQ(r.Uwaga.size(), 100);
    EXPECT_EQ(r.KolorNapisuUwagi, velmo::kolorRGB(0, 0, 200));
    EXPECT_EQ(r.KolorTlaUwagi, 0) << "a white background is no colour of its own";
    // The cache holds the shortened text under the dispenser, the time and the kind of row, so row
    // and cache agree.
    EXPECT_EQ(uwagi.PobierzUwage(kRodzajUwag, kRdgSN, r.Czas, kTankowanie).tekst, r.Uwaga);
}

// --- the unattended family -------------------------------------------------------------------

struct RodzinaDystrybutoraTest : RaportDystrybutorowOkno
{
    // Owns a window of its own, apart from the fixture's `w`; both read the same event flag.
    std::unique_ptr<TRodzinaAutoRaportu> r;
    void SetUp() override
    {
        RaportDystrybutorowOkno::SetUp();
        // The output folder has to exist, since writing into a missing one is reported as a
        // failure.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Temp")));
        velmo::registerFuelDispenserReportFamily();
        const TFabrykaRodzinyAutoRaportu *f
                = RodzinyAutoRaportow::Znajdz(QStringLiteral("Dystrybutor"));
        ASSERT_NE(f, nullptr);
        r = (*f)();
        // The cast reaches the family's own window, whose sources must be replaced before the run;
        // the general interface offers no way to do that here.
        auto *d = dynamic_cast<TRodzinaDystrybutora *>(r.get());
        ASSERT_NE(d, nullptr);
        rdgZrodla(d->Okno().Logika(), dir.path(), zdarzenia);
    }
    // The registry is shared by the whole process, so both entries are taken out again, and the
    // family made from the factory is destroyed before that.
    void TearDown() override
    {
        r.reset();
        RodzinyAutoRaportow::Wyrejestruj(QStringLiteral("Dystrybutor"));
        RodzinyAutoRaportow::WyrejestrujKopieOpcji(QStringLiteral("Dystrybutor"));
    }
    // Follows the order of an unattended run: show, choose, set the period, calculate. A failed
    // ASSERT here leaves this helper and not the calling test.
    void uruchom()
    {
        r->Pokaz();
        r->UstawPojazdy({kRdgId});
        r->UstawOkres(velmo::toQDateTime(kRdgDzien), velmo::toQDateTime(kRdgDzien + 0.99));
        r->UstawPrzelicz(false);
        // Clears the finished mark first, so that finding it set afterwards proves this run ended.
        r->KasujZakonczono();
        ASSERT_FALSE(r->Zakonczono());
        r->Wyznacz();
        ASSERT_TRUE(r->Zakonczono());
    }
    QString temp(const char *nazwa) const { return dir.path() + QStringLiteral("Temp/") + nazwa; }
};

TEST_F(RodzinaDystrybutoraTest, WritesThePdfAndCsvToTheGivenPaths)
{
    uruchom();
    ASSERT_EQ(r->ZapiszPDF(0, temp("Dystrybutor.pdf")), WynikEksportu::Zapisany);
    QPdfDocument pdf;
    // The file is opened again as a PDF and its text read back, so an empty or broken document
    // would not pass.
    ASSERT_EQ(pdf.load(temp("Dystrybutor.pdf")), QPdfDocument::Error::None);
    ASSERT_GE(pdf.pageCount(), 1);
    QString tekst;
    for (int i = 0; i < pdf.pageCount(); ++i)
        tekst += pdf.getAllText(i).text();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Raport dystrybutora"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Kierowca 5")));

    ASSERT_EQ(r->ZapiszCSV(0, temp("Dystrybutor.csv")), WynikEksportu::Zapisany);
    QFile f(temp("Dystrybutor.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The CSV is written in code page 1250 and has to be decoded before the Polish letters can be
    // compared.
    const QString csv = velmo::fromCp1250(f.readAll());
    EXPECT_TRUE(csv.startsWith(QStringLiteral("Ilość wybranych: 1 Raport dystrybutora ")))
            << csv.toStdString();
    // the CSV writer's decimal comma
    EXPECT_TRUE(csv.contains(QStringLiteral("Kierowca 5;26,0l;"))) << csv.toStdString();
    EXPECT_TRUE(g.PlikEksportuAuto.isEmpty()) << "the path is the output's only";

    // The folder "brak" does not exist: a failed write gives Blad, while a report without rows
    // gives Anulowany.
    EXPECT_EQ(r->ZapiszPDF(0, temp("brak/Dystrybutor.pdf")), WynikEksportu::Blad);
    EXPECT_EQ(r->ZapiszCSV(0, temp("brak/Dystrybutor.csv")), WynikEksportu::Blad);
    // This family has one report, number 0; another number is an error.
    EXPECT_EQ(r->ZapiszPDF(1, temp("Inny.pdf")), WynikEksportu::Blad);
}

TEST_F(RodzinaDystrybutoraTest, NoFuelingsWriteNothing)
{
    // Must be set before the run, as the events are read during Wyznacz.
    zdarzenia = false;
    uruchom();
    EXPECT_EQ(r->ZapiszPDF(0, temp("Dystrybutor.pdf")), WynikEksportu::Anulowany);
    EXPECT_EQ(r->ZapiszCSV(0, temp("Dystrybutor.csv")), WynikEksportu::Anulowany);
    // Having no data must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(temp("Dystrybutor.pdf")));
    EXPECT_FALSE(QFile::exists(temp("Dystrybutor.csv")));
}

TEST_F(RodzinaDystrybutoraTest, CopiesItsTwoOptionFiles)
{
    // Registering the family also registers its option copier, which is found by name and works
    // without a family object.
    const TKopiaOpcjiAutoRaportu *k
            = RodzinyAutoRaportow::ZnajdzKopieOpcji(QStringLiteral("Dystrybutor"));
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(dir.write(QStringLiteral("evrdystrybkolejkol.cfg"), "9\n0\n"));
    // Saving the defaults creates the second file; both have to be in the program folder before
    // the copy starts.
    ASSERT_TRUE(TRekEVRpDystOpcje().Zapisz());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("konf")));
    const QString folder = dir.path() + QStringLiteral("konf/");
    EXPECT_TRUE((*k)(folder));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("evrdystrybkolejkol.cfg")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("evrpdystopcje.bin")));
}
