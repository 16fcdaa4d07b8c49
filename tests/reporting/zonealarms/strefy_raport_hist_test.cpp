// The zone alarm history report without its window: the 98-day check and the period asked for,
// the pairing of start and end events, a failed request told with its status, the notes that come
// back after the next run, the sorts, the cells and the map texts.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/zonealarms/Strefy_RaportHist.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

using Strefy_RaportHist::TStrefyRaportHist;

namespace {

// A whole day number, so an event's time is this value plus a fraction of a day, and taking it
// away again leaves just the minutes.
constexpr TDateTime kDzien = 46091; // 2026-03-10
// The division must be in floating point; 1 / 1440 in integers would be 0 and put every event at
// midnight.
constexpr TDateTime kMin = 1.0 / 1440;

TDateTime data(int y, int m, int d)
{
    return TDateTime(velmo::daysFromCivil(y, m, d));
}

// An event of vehicle `v` at minute `min` of kDzien: "+" starts, "-" ends.
TRekAlarmuStrefy ev(std::int32_t v, std::int32_t is, std::int32_t io, int min, char znak,
                    const char *opis = "Strefa", std::int32_t kod = 0)
{
    // The vehicle, IS and IO together are the key by which a start finds its end, so two events
    // pair only when all three are equal.
    TRekAlarmuStrefy e;
    e.IdPojazdu = v;
    e.IS = is;
    e.IO = io;
    e.Czas = kDzien + min * kMin;
    // Two things share B1: the code sits in the top byte and the value 2 marks a start. Code 1
    // with "+" gives 0x01000002, and "-" leaves that bit clear. The lowest bit stays free here;
    // CellsAndSorts sets it afterwards.
    e.B1 = (kod << 24) | (znak == '+' ? 2 : 0);
    e.OP1 = velmo::toCp1250(QString::fromUtf8(opis));
    e.K1 = velmo::kolorRGB(0, 0, 255);
    e.K2 = velmo::kolorRGB(255, 255, 0);
    // The longitude depends on the minute, so the map test can tell the symbols apart: minute 10
    // gives 19.01.
    e.LON = 19 + min / 1000.0;
    e.LAT = 51.5;
    return e;
}

// "start minute-end minute" per row in the order made; "start-" for a row without an end
QString pary(const std::vector<Strefy_RaportHist::TRekAlarmStrefy> &w)
{
    // The times are day fractions and the division does not give whole numbers exactly, so each
    // result is rounded back to its minute before it is compared as text.
    QStringList out;
    for (const auto &r : w)
        out.append(QString::number(std::lround((r.Poczatek->Czas - kDzien) / kMin)) + u'-'
                   + (r.Koniec ? QString::number(std::lround((r.Koniec->Czas - kDzien) / kMin))
                               : QString()));
    return out.join(u' ');
}

// What the report handed to one call of Pobierz: the vehicle list as text and both ends of the
// period.
struct Zapytanie
{
    QString ids;
    TDateTime od = 0, doCzasu = 0;
};

// Runs the report against services made of lambdas. They read the fixture's status and zdarzenia
// at the time of each call, so a test changes those two between runs and calls Wyznacz again on
// the same r.
class ZoneAlarmHistory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TStrefyRaportHist::TUslugi u;
        u.Pobierz = [this](const QString &ids, TDateTime od, TDateTime doCzasu,
                           std::vector<TRekAlarmuStrefy> &wynik, int &status) {
            // Recorded before the status is looked at, so a failed request is counted as well.
            zapytania.push_back({ids, od, doCzasu});
            // The parameter hides the member of the same name, hence this->status for the value
            // set by the test.
            status = this->status;
            if (status != 200)
                return false;
            // Reached only with status 200; on a failure the result vector is left as it came.
            wynik = zdarzenia;
            return true;
        };
        u.NazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Auto %1").arg(id);
        };
        u.NazwaObiektu = [](std::int32_t, std::int32_t io) -> QString {
            return QStringLiteral("Obszar:") + QString::number(io);
        };
        // The report gets a pointer to the fixture's own notes. These outlive a run, which is what
        // lets a note come back, and uwagi is declared before r so that it is destroyed after it.
        u.Uwagi = &uwagi;
        r = TStrefyRaportHist(std::move(u));
        // Three days, far below the limit, so the tests that set no dates of their own are not
        // refused.
        r.Od = kDzien - 2;
        r.Do = kDzien;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheUwag uwagi;
    std::vector<TRekAlarmuStrefy> zdarzenia;
    int status = 200;
    std::vector<Zapytanie> zapytania;
    TStrefyRaportHist r;
};

} // namespace

TEST_F(ZoneAlarmHistory, APeriodOfAtMost98DaysIsAskedToTheEndOfItsLastDay)
{
    struct Przypadek
    {
        const char *co;
        TDateTime od, doDnia;
        bool przyjety;
    };
    // The difference of the two day numbers is what counts, not the number of days touched. From 1
    // January to 9 April 2026 it is 30 + 28 + 31 + 9 = 98 and passes; in 2024 the 29 days of
    // February bring the same sum to 8 April.
    const Przypadek p[] = {
            {"1 January to 9 April of a common year: 98 days", data(2026, 1, 1), data(2026, 4, 9),
             true},
            {"to 10 April: 99", data(2026, 1, 1), data(2026, 4, 10), false},
            {"a leap year's 8 April is its 98th day after 1 January", data(2024, 1, 1),
             data(2024, 4, 8), true},
            {"a leap year's 9 April", data(2024, 1, 1), data(2024, 4, 9), false},
            {"times of day do not count", data(2026, 1, 1) + 0.9, data(2026, 4, 9) + 0.1, true},
            {"one day", kDzien, kDzien, true},
    };
    for (const Przypadek &c : p) {
        SCOPED_TRACE(c.co);
        // Messages and requests pile up over the cases, so both are emptied before each one.
        ui->clear();
        zapytania.clear();
        r.Od = c.od;
        r.Do = c.doDnia;
        // The result tells whether the period was accepted. It does not tell whether the request
        // succeeded, as the test of the failed request shows.
        EXPECT_EQ(r.Wyznacz(), c.przyjety);
        if (!c.przyjety) {
            EXPECT_EQ(ui->messages(),
                      QStringList(QStringLiteral(
                              "Zbyt duży zakres dat. Maksymalny zakres analizy to 98 dni")));
            // The period is checked first: a refused one must not reach the server.
            EXPECT_TRUE(zapytania.empty());
            continue;
        }
        EXPECT_TRUE(ui->messages().isEmpty());
        // An assertion that ends the test, because the next two lines index the first request.
        ASSERT_EQ(zapytania.size(), 1u);
        EXPECT_EQ(zapytania[0].od, std::floor(c.od));
        // The last day is asked up to 23:59:59, one second before the next midnight. The tolerance
        // of 1e-9 day is about a tenth of a millisecond and only takes up floating point error.
        EXPECT_NEAR(zapytania[0].doCzasu, std::floor(c.doDnia) + 1 - 1.0 / 86400, 1e-9);
    }
    r.WybranePojazdy = {4, 9};
    r.Od = r.Do = kDzien;
    r.Wyznacz();
    EXPECT_EQ(zapytania.back().ids, QStringLiteral("4,9"));
    // A count of 0 means that no vehicle was picked, and that stands for all of them.
    EXPECT_EQ(Strefy_RaportHist::TekstPojazdow(0), QStringLiteral("Wszystkie pojazdy"));
    EXPECT_EQ(Strefy_RaportHist::TekstPojazdow(2), QStringLiteral("Ilość wybranych: 2"));
}

TEST(ZoneAlarmPairing, StartsAndEndsByVehicleZoneAndObject)
{
    struct Przypadek
    {
        const char *co;
        std::vector<TRekAlarmuStrefy> zdarzenia;
        const char *oczekiwane;
    };
    // At most one row per key waits for its end. With starts at 10 and 20 and an end at 30, the
    // second start leaves the first row open for good and the end goes to the second: "10- 20-30".
    // Rows stay in the order of their starts, whichever of them ends first, as the case with four
    // keys shows.
    const Przypadek p[] = {
            {"a start and its end", {ev(1, 5, 7, 10, '+'), ev(1, 5, 7, 40, '-')}, "10-40"},
            {"no end by the period's end", {ev(1, 5, 7, 10, '+')}, "10-"},
            {"two starts: the first has no end",
             {ev(1, 5, 7, 10, '+'), ev(1, 5, 7, 20, '+'), ev(1, 5, 7, 30, '-')},
             "10- 20-30"},
            {"an end without a start makes no row",
             {ev(1, 5, 7, 5, '-'), ev(1, 5, 7, 10, '+')},
             "10-"},
            {"two ends: the first ends the row",
             {ev(1, 5, 7, 10, '+'), ev(1, 5, 7, 20, '-'), ev(1, 5, 7, 30, '-')},
             "10-20"},
            {"other vehicles, zones and objects pair apart",
             {ev(1, 5, 7, 10, '+'), ev(2, 5, 7, 11, '+'), ev(1, 6, 7, 12, '+'),
              ev(1, 5, 8, 13, '+'), ev(1, 5, 8, 14, '-'), ev(2, 5, 7, 15, '-'),
              ev(1, 5, 7, 16, '-'), ev(1, 6, 7, 17, '-')},
             "10-16 11-15 12-17 13-14"},
            {"a row ended, then a new one",
             {ev(1, 5, 7, 10, '+'), ev(1, 5, 7, 20, '-'), ev(1, 5, 7, 30, '+'),
              ev(1, 5, 7, 40, '-')},
             "10-20 30-40"},
            {"nothing", {}, ""},
    };
    for (const Przypadek &c : p) {
        SCOPED_TRACE(c.co);
        EXPECT_EQ(pary(Strefy_RaportHist::ParujZdarzenia(c.zdarzenia)),
                  QString::fromUtf8(c.oczekiwane));
    }
}

TEST_F(ZoneAlarmHistory, AFailedRequestIsToldWithItsStatusAndLeavesNoRows)
{
    zdarzenia = {ev(1, 5, 7, 10, '+'), ev(1, 5, 7, 40, '-')};
    // A good run comes first, so that there are rows for the failed one to remove.
    ASSERT_TRUE(r.Wyznacz());
    ASSERT_EQ(r.Wiersze().size(), 1u);
    EXPECT_TRUE(ui->messages().isEmpty());
    for (int s : {503, 212, 0}) {
        SCOPED_TRACE(s);
        ui->clear();
        status = s;
        // True although the request failed, since the period itself was accepted. A caller that
        // needs to know about the failure has to ask Blad().
        EXPECT_TRUE(r.Wyznacz());
        EXPECT_TRUE(r.Wiersze().empty()) << "the earlier run's rows are gone";
        ASSERT_EQ(ui->messages().size(), 1);
        EXPECT_TRUE(ui->messages()[0].startsWith(QStringLiteral("Błąd: ")));
        // With status 0 there is no number to look for, only the "Błąd: " at the start.
        if (s > 0) {
            EXPECT_TRUE(ui->messages()[0].contains(QString::number(s)));
        }
        EXPECT_EQ(r.Blad(), s);
        TKomorkaDruku k;
        // Row 1 does not exist now; reading its cell must leave the text empty rather than reach
        // into the removed rows.
        r.Komorka(0, 1, k);
        EXPECT_TRUE(k.Tekst.isEmpty());
    }
    status = 200;
    r.Wyznacz();
    // A successful run clears the error kept from the one before.
    EXPECT_FALSE(r.Blad());
    EXPECT_EQ(r.Wiersze().size(), 1u);
}

TEST_F(ZoneAlarmHistory, ANoteComesBackAfterTheNextRunCutAndWithoutSemicolons)
{
    // Both alarms start in the same minute, so a note stored by time alone would turn up on both
    // rows.
    zdarzenia = {ev(1, 5, 7, 10, '+'), ev(1, 5, 7, 40, '-'), ev(2, 5, 7, 10, '+')};
    ASSERT_TRUE(r.Wyznacz());
    ASSERT_EQ(r.Wiersze().size(), 2u);
    // 204 characters: above the 120 that survive a new run, below the 250 that the row holds, and
    // with a semicolon near the front.
    const QString dluga = QStringLiteral("a;b ") + QString(200, u'x');
    // row 2 by start time and vehicle: vehicle 2's alarm
    ASSERT_EQ(r.WierszSiatki(2)->NazwaPojazdu, QStringLiteral("Auto 2"));
    EXPECT_TRUE(r.ZapiszUwage(2, dluga, velmo::kolorRGB(200, 0, 0), velmo::kKolorBialy));
    TKomorkaDruku k;
    r.Komorka(Strefy_RaportHist::kUwagi, 2, k);
    EXPECT_EQ(k.Tekst, dluga) << "the row keeps up to 250 until the next run";
    EXPECT_EQ(k.Kolor, velmo::kolorRGB(200, 0, 0));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(255, 251, 240)) << "a white background is no colour";

    // This run builds the rows anew, so the text read below comes from the stored notes and not
    // from the old row.
    ASSERT_TRUE(r.Wyznacz());
    r.Komorka(Strefy_RaportHist::kUwagi, 2, k);
    // The semicolon became a blank and the cut is at 120, which leaves "a b " and 116 times x.
    EXPECT_EQ(k.Tekst, QString(QStringLiteral("a b ") + QString(200, u'x')).left(120));
    EXPECT_EQ(k.Kolor, velmo::kolorRGB(200, 0, 0));
    r.Komorka(Strefy_RaportHist::kUwagi, 1, k);
    EXPECT_TRUE(k.Tekst.isEmpty()) << "the other vehicle's row at the same time has none";
    EXPECT_FALSE(r.ZapiszUwage(3, QStringLiteral("x"), 0, 0)) << "no such row";
}

TEST_F(ZoneAlarmHistory, CellsAndSorts)
{
    zdarzenia = {ev(2, 5, 7, 10, '+', "Brama", 1), ev(2, 5, 7, 70, '-', "Brama", 1),
                 ev(1, 6, -100100, 20, '+', "Cały teren"), ev(1, 7, 8, 30, '+', "Alfa"),
                 ev(1, 7, 8, 35, '-', "Alfa")};
    // Index 2 is the start at minute 20. Its lowest bit turns the alarm into one for a vehicle
    // that is missing from the zone.
    zdarzenia[2].B1 |= 1; // mandatory
    ASSERT_TRUE(r.Wyznacz());
    const auto kolumna = [&](int c) {
        QStringList out;
        // Grid rows count from 1; row 0 is the header, read further down.
        for (int w = 1; w <= 3; ++w) {
            TKomorkaDruku k;
            r.Komorka(c, w, k);
            out.append(k.Tekst);
        }
        return out;
    };
    // The durations are 60 minutes, none for the row without an end, and 5 minutes. A full hour is
    // written without its minutes.
    EXPECT_EQ(kolumna(Strefy_RaportHist::kCzas).join(u'|').toStdString(), "1h||5m:00s");
    // The object -100100 gets no name in front, unlike 7 and 8.
    EXPECT_EQ(kolumna(Strefy_RaportHist::kOpis),
              QStringList({"Obszar:7: Brama", "Cały teren", "Obszar:8: Alfa"}));
    // In row order: code 1 in the top byte, the lowest bit set, and neither of the two.
    EXPECT_EQ(kolumna(Strefy_RaportHist::kAlarm),
              QStringList({"Przekroczono czas pobytu", "Brak pojazdu w strefie",
                           "Niedozwolony pobyt"}));
    TKomorkaDruku k;
    r.Komorka(Strefy_RaportHist::kOpis, 1, k);
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(0, 0, 255)) << "the zone's description colours";
    EXPECT_EQ(k.Kolor, velmo::kolorRGB(255, 255, 0));
    r.Komorka(Strefy_RaportHist::kPojazd, 0, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Pojazd"));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(242, 0, 71));
    EXPECT_EQ(k.Rozmiar, 10);

    struct Przypadek
    {
        int kolumna;
        bool zmiana;
        QStringList pojazdy; // "vehicle minute" in grid order
    };
    // The cases run on one report and build on each other. The result of Naglowek tells whether
    // the sort changed: column 0 does not sort, and column 4 chosen a second time changes nothing.
    // Columns 1 and 2 end in the same order, so there only the result shows that the second click
    // counted.
    const Przypadek p[] = {
            {0, false, {"2 10", "1 20", "1 30"}},
            {1, true, {"1 20", "1 30", "2 10"}}, // no end counts as 0
            {2, true, {"1 20", "1 30", "2 10"}},
            {3, true, {"1 30", "2 10", "1 20"}}, // "Alfa", "Brama", "Cały teren"
            {4, true, {"1 20", "1 30", "2 10"}}, // the mandatory one first, then by vehicle
            {4, false, {"1 20", "1 30", "2 10"}},
    };
    for (const Przypadek &c : p) {
        SCOPED_TRACE(c.kolumna);
        EXPECT_EQ(r.Naglowek(c.kolumna), c.zmiana);
        QStringList out;
        for (int w = 1; w <= 3; ++w) {
            const auto *x = r.WierszSiatki(w);
            out.append(QStringLiteral("%1 %2")
                               .arg(x->Poczatek->IdPojazdu)
                               .arg(std::lround((x->Poczatek->Czas - kDzien) / kMin)));
        }
        EXPECT_EQ(out, c.pojazdy);
    }
}

TEST_F(ZoneAlarmHistory, TheMapTextShortensTheDescriptionAndShowsMarkupAsText)
{
    struct Przypadek
    {
        const char *opis;
        const char *pokazany;
    };
    // The text is cut at the last blank before the first colon. "a b: c d: e" has "a b" before its
    // first colon and so becomes "a"; without such a blank, or without a colon, the whole
    // description stays.
    const Przypadek p[] = {
            {"Magazyn Łódź Bałuty: wjazd", "Magazyn Łódź"},
            {"Baza: wjazd", "Baza: wjazd"}, // no blank before the colon
            {"Bez dwukropka w opisie", "Bez dwukropka w opisie"},
            {"Strefa <b>A</b> & B: x", "Strefa &lt;b&gt;A&lt;/b&gt; &amp;"},
            {"a b: c d: e", "a"},
    };
    zdarzenia.clear();
    // Each event gets a zone of its own and a later minute, so none pairs with another and the
    // symbols come in the order of the cases.
    for (int i = 0; i < int(std::size(p)); ++i)
        zdarzenia.push_back(ev(3, 5 + i, 7, 10 + i, '+', p[i].opis));
    // Replaced before the run. Markup in a vehicle's name must reach the map as text just like
    // markup in a description.
    r.Uslugi.NazwaPojazdu = [](std::int32_t) {
        return QStringLiteral("<i>WE 1</i>");
    };
    ASSERT_TRUE(r.Wyznacz());
    const auto symbole = r.SymboleMapy();
    ASSERT_EQ(symbole.size(), std::size(p));
    for (int i = 0; i < int(std::size(p)); ++i) {
        SCOPED_TRACE(p[i].opis);
        // Symbols are numbered from 0, while the rows of the grid start at 1.
        EXPECT_EQ(symbole[std::size_t(i)].Id, i);
        // The minutes run from 10 to 14, so they need no leading zero. The tags around the two
        // texts are the report's own and stay unescaped.
        EXPECT_EQ(symbole[std::size_t(i)].Tekst,
                  QStringLiteral("<div>2026-03-10 00:%1:00<li>&lt;i&gt;WE 1&lt;/i&gt;<li><b>")
                                  .arg(10 + i)
                          + QString::fromUtf8(p[i].pokazany) + QStringLiteral("</b></div>"));
        EXPECT_NEAR(symbole[std::size_t(i)].Dlugosc, 19 + (10 + i) / 1000.0, 1e-9);
        EXPECT_NEAR(symbole[std::size_t(i)].Szerokosc, 51.5, 1e-9);
    }
}
