// The current zone alarm view without its window: reading the AALS answer, merging the answers
// into the rows (new marks, kept names, removed rows), a failed refresh that keeps the rows, the
// timer's refreshes and alarm sounds, the sorts of both grids, the cells and the placement.
#include "core/Cp1250.h"
#include "reporting/zonealarms/Strefy_RaportAkt.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <deque>
#include <map>
#include <string>

using Strefy_RaportAkt::TStrefyRaportAkt;

namespace {

constexpr TDateTime kTeraz = 46091.625; // 2026-03-10 15:00

// An AALS block; empty fields are left out.
QByteArray blok(int sn, const char *is, const char *io, const char *czas, const char *opis,
                const char *b1 = "0", const char *k1 = nullptr, const char *k2 = nullptr)
{
    QByteArray b = "\r\n<AALS>";
    // Leaves a tag out for a null pointer only. An empty string still writes the element, so the
    // "" given as the time of serial 1002 below produces an empty CZ.
    const auto pole = [&b](const char *tag, const char *v) {
        if (v)
            b += QByteArray("\r\n\t<") + tag + ">" + v + "</" + tag + ">";
    };
    const QByteArray s = QByteArray::number(sn);
    pole("SN", s.constData());
    pole("IS", is);
    pole("IO", io);
    pole("CZ", czas);
    // the protocol's texts are cp1250
    const QByteArray op = opis ? velmo::toCp1250(QString::fromUtf8(opis)) : QByteArray();
    // Null is passed for a missing text because constData() of an empty QByteArray is a valid
    // pointer to "", which would write an empty OP1.
    pole("OP1", opis ? op.constData() : nullptr);
    pole("K1", k1);
    pole("K2", k2);
    pole("B1", b1);
    return b + "\r\n</AALS>";
}

// A server that answers from a queue and records the serials asked for.
struct Serwer
{
    std::deque<std::pair<int, QByteArray>> odpowiedzi;
    QList<QByteArray> zapytania;
};

// The request callback holds the server by reference, so the Serwer must outlive the view; the
// tests declare it first.
TStrefyRaportAkt widok(Serwer &s)
{
    TStrefyRaportAkt::TUslugi u;
    u.Zapytanie = [&s](const QByteArray &sn, QByteArray &t) {
        s.zapytania.append(sn);
        if (s.odpowiedzi.empty())
            return 212;
        // The pair is copied out before pop_front; binding it by reference would leave `status`
        // and `tekst` dangling.
        auto [status, tekst] = s.odpowiedzi.front();
        s.odpowiedzi.pop_front();
        t = tekst;
        return status;
    };
    // serials 1001.. are vehicles 1..; others are unknown
    u.IdZSN = [](std::int32_t sn) {
        return sn > 1000 && sn < 1010 ? sn - 1000 : 0;
    };
    u.SNPojazdu = [](std::int32_t id) {
        return id + 1000;
    };
    u.NazwaPojazdu = [](std::int32_t id) {
        return QStringLiteral("Auto %1").arg(id);
    };
    u.NazwaObiektu = [](std::int32_t b1, std::int32_t io) -> QString {
        // Bits 15 and 16 of the flag word equal to 1 mean a corridor. 16809984 is (1 << 24) + (1
        // << 15); shifted right by 15 it is 513, and masked with 3 it gives 1.
        const bool korytarz = ((b1 >> 15) & 3) == 1;
        if (!korytarz && io == 7)
            return QStringLiteral("Magazyn");
        return (korytarz ? QStringLiteral("Korytarz:") : QStringLiteral("Obszar:"))
               + QString::number(io);
    };
    u.Teraz = [] {
        return kTeraz;
    };
    return TStrefyRaportAkt(std::move(u));
}

// One string per row in the grid's order, without the time column. Text rows count from 1 and
// Posortowany from 0, hence r - 1; if the two drifted apart, the new mark would be read from
// another alarm.
QStringList wiersze(const TStrefyRaportAkt &w)
{
    QStringList out;
    for (int r = 1; r <= int(w.Alarmy().size()); ++r)
        out.append(w.TekstAlarmu(1, r) + QLatin1Char('|') + w.TekstAlarmu(2, r) + QLatin1Char('|')
                   + w.TekstAlarmu(3, r)
                   + (w.Posortowany(r - 1)->Nowy ? QStringLiteral("|nowy") : QString()));
    return out;
}

} // namespace

TEST(CurrentZoneAlarms, TheAnswerIsReadWithItsDefaultsAndIncompleteBlocksLeftOut)
{
    const QByteArray t = blok(1001, "5", "7", "260310101500", "Wjazd", "x", "255", nullptr)
                         + blok(1002, "6", "8", "", "Bez koloru", "1", "abc", "12")
                         + blok(1003, "0", "8", "260310101500", "bez klucza")
                         + blok(1004, "6", "", "260310101500", "bez obiektu")
                         + blok(2000, "6", "8", "260310101500", "nieznany pojazd");
    // Five blocks leave two alarms: 1003 falls out for its IS of 0, 1004 for its empty IO, and
    // 2000 because the lookup gives 0, an unknown vehicle. A missing time does not drop a block:
    // 1002 stays with Czas 0.
    const auto a = Strefy_RaportAkt::CzytajAlarmy(
            t, [](std::int32_t sn) { return sn > 1000 && sn < 1010 ? sn - 1000 : 0; });
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].IdPojazdu, 1);
    EXPECT_EQ(a[0].IS, 5);
    EXPECT_EQ(a[0].IO, 7);
    EXPECT_NEAR(a[0].Czas, 46091 + (10 * 60 + 15) / 1440.0, 1e-6);
    EXPECT_EQ(a[0].B1, 0) << "a flag word that does not parse";
    EXPECT_EQ(a[0].K1, 255);
    EXPECT_EQ(a[0].K2, 16777215) << "white without K2";
    EXPECT_EQ(a[1].K1, 0) << "a colour that does not parse";
    EXPECT_EQ(a[1].K2, 12);
    EXPECT_EQ(a[1].Czas, 0);
    EXPECT_EQ(a[1].Opis, QStringLiteral("Bez koloru"));
}

TEST(CurrentZoneAlarms, RefreshesMergeTheRowsAndAFailureKeepsThem)
{
    // One view runs through all the steps, so each starts with the rows and marks the previous one
    // left. Adding or moving a step changes what the later ones must expect.
    struct Krok
    {
        const char *co;
        int status;
        QByteArray odpowiedz;
        // The result of OdswiezAlarmy: whether this answer brought a new alarm. The failed refresh
        // returns false although a row is still marked as new.
        bool nowe;
        QStringList oczekiwane; // vehicle|description cell|alarm text[|nowy], sorted by time
        bool blad;
    };
    const QByteArray a1 = blok(1001, "5", "7", "260310101500", "Wjazd zabroniony");
    // Same vehicle, IS and time as a1, so it updates that row instead of adding one. IO 9 would be
    // named "Obszar:9", but the row keeps "Magazyn". The text and B1 are taken over, and B1 going
    // from 0 to 1 turns "Niedozwolony pobyt" into "Brak pojazdu w strefie".
    const QByteArray a1zmiana = blok(1001, "5", "9", "260310101500", "Opis nowy", "1");
    const QByteArray a2 = blok(1002, "6", "-100100", "260310110000", "Cały teren", "1");
    const QByteArray a3 = blok(1003, "8", "77", "260310120000", "Dworzec");
    const QByteArray kod1
            = blok(1003, "9", "3", "260310130000", "Trasa", "16809984"); // 1<<24 | corridor
    const Krok kroki[] = {
            {"first answer: new",
             200,
             a1,
             true,
             {"Auto 1|Magazyn: Wjazd zabroniony|Niedozwolony pobyt|nowy"},
             false},
            {"the same again: no longer new",
             200,
             a1,
             false,
             {"Auto 1|Magazyn: Wjazd zabroniony|Niedozwolony pobyt"},
             false},
            {"values replaced, the names kept; a special choice shows its description alone",
             200,
             a1zmiana + a2,
             true,
             {"Auto 1|Magazyn: Opis nowy|Brak pojazdu w strefie",
              "Auto 2|Cały teren|Brak pojazdu w strefie|nowy"},
             false},
            {"a failed refresh keeps every row and says so",
             503,
             QByteArray(),
             false,
             {"Auto 1|Magazyn: Opis nowy|Brak pojazdu w strefie",
              "Auto 2|Cały teren|Brak pojazdu w strefie|nowy"},
             true},
            {"a request not sent: the same",
             212,
             QByteArray(),
             false,
             {"Auto 1|Magazyn: Opis nowy|Brak pojazdu w strefie",
              "Auto 2|Cały teren|Brak pojazdu w strefie|nowy"},
             true},
            {"unseen rows go; an unknown area by its id; a corridor",
             200,
             a3 + kod1,
             true,
             {"Auto 3|Obszar:77: Dworzec|Niedozwolony pobyt|nowy",
              "Auto 3|Korytarz:3: Trasa|Przekroczono czas pobytu|nowy"},
             false},
            {"a 200 answer without alarms empties the view",
             200,
             QByteArray("\r\n"),
             false,
             {},
             false},
    };
    Serwer s;
    TStrefyRaportAkt w = widok(s);
    for (const Krok &k : kroki) {
        SCOPED_TRACE(k.co);
        s.odpowiedzi.push_back({k.status, k.odpowiedz});
        EXPECT_EQ(w.OdswiezAlarmy(), k.nowe);
        EXPECT_EQ(wiersze(w), k.oczekiwane);
        EXPECT_EQ(w.BladOdswiezenia().has_value(), k.blad);
        if (k.blad) {
            EXPECT_EQ(*w.BladOdswiezenia(), k.status);
            EXPECT_TRUE(w.TekstBledu().contains(QString::number(k.status)));
        }
        // The header counts as a row and the grid keeps at least two: no alarm or one gives 2, two
        // alarms give 3.
        EXPECT_EQ(w.WierszeAlarmow(), std::max<int>(2, int(k.oczekiwane.size()) + 1));
    }
}

TEST(CurrentZoneAlarms, TheTimerRefreshesAfterShowingAndRequestsAndSoundsUntilAClick)
{
    Serwer s;
    TStrefyRaportAkt w = widok(s);
    const QByteArray a1 = blok(1001, "5", "7", "260310101500", "Wjazd");
    // The same alarm in every answer, so only the first refresh can start the sound.
    for (int i = 0; i < 4; ++i)
        s.odpowiedzi.push_back({200, a1});
    // ticks of 500 ms, the ones that refreshed and the ones that sounded
    std::vector<int> odswiezenia, dzwieki;
    int tick = 0;
    const auto tykaj = [&](int n) {
        for (int i = 0; i < n; ++i, ++tick) {
            const auto t = w.Tyknij();
            if (t.Odswiezono)
                odswiezenia.push_back(tick);
            if (t.Alarm)
                dzwieki.push_back(tick);
        }
    };
    w.Pokazano();
    tykaj(6);
    EXPECT_EQ(odswiezenia, std::vector<int>({5})) << "about 3 s after showing";
    EXPECT_TRUE(w.FlagaAlarmu());
    // Ticks 6 to 23. The first sound comes five ticks after the refresh at 5, then one every six
    // ticks.
    tykaj(18);
    EXPECT_EQ(dzwieki, std::vector<int>({10, 16, 22})) << "every 3 s";
    w.KlikniecieAlarmow(1);
    EXPECT_FALSE(w.FlagaAlarmu());
    EXPECT_FALSE(w.Alarmy()[0].Nowy) << "the click clears the row's mark";
    // Forty ticks would hold six more sounds, yet end before the next regular refresh, due 121
    // ticks after the first.
    tykaj(40);
    EXPECT_EQ(dzwieki.size(), 3u) << "quiet after the click";
    w.Ponow();
    const int od = tick;
    tykaj(4);
    ASSERT_EQ(odswiezenia.size(), 2u);
    EXPECT_EQ(odswiezenia[1], od + 3) << "about 2 s after \"Odśwież\"";
    // `od` is 64 (6 + 18 + 40), so the refresh after "Odśwież" was tick 67. These are ticks 68 to
    // 188, and the last is the one that refreshes; with one fewer the third refresh would be
    // missed.
    tykaj(121);
    ASSERT_EQ(odswiezenia.size(), 3u);
    EXPECT_EQ(odswiezenia[2] - odswiezenia[1], 121) << "then every 60.5 s";
    EXPECT_EQ(s.zapytania.size(), 3);
    EXPECT_EQ(dzwieki.size(), 3u) << "a known alarm does not sound again";
}

TEST(CurrentZoneAlarms, NoRefreshStartsWhileOneWaitsForItsAnswer)
{
    Serwer s;
    TStrefyRaportAkt w = widok(s);
    int zapytania = 0;
    bool wewnatrz = false;
    // Calls back into the view while its request is still open. If the view did not refuse the
    // nested OdswiezAlarmy, that call would enter this function again without end.
    w.Uslugi.Zapytanie = [&](const QByteArray &, QByteArray &t) {
        ++zapytania;
        // the local event loop of the request lets the timer and the button through
        wewnatrz = true;
        w.Ponow();
        // 200 ticks exceed both the 4 after Ponow and the regular 121, so a countdown that could
        // still start a refresh would show up here.
        for (int i = 0; i < 200; ++i)
            EXPECT_FALSE(w.Tyknij().Odswiezono);
        EXPECT_FALSE(w.OdswiezAlarmy());
        wewnatrz = false;
        t = blok(1001, "5", "7", "260310101500", "Wjazd");
        return 200;
    };
    EXPECT_TRUE(w.OdswiezAlarmy());
    EXPECT_EQ(zapytania, 1);
    EXPECT_FALSE(wewnatrz);
    EXPECT_EQ(w.Alarmy().size(), 1u);
}

TEST(CurrentZoneAlarms, TheRestrictionSendsTheChosenVehiclesSerials)
{
    Serwer s;
    TStrefyRaportAkt w = widok(s);
    w.OdswiezAlarmy();
    w.UstawFiltr({2, 5});
    EXPECT_EQ(w.Licznik(), Strefy_RaportAkt::kPoZadaniu);
    w.OdswiezAlarmy();
    w.UstawFiltr({});
    w.OdswiezAlarmy();
    // Ids are turned into serials by SNPojazdu and joined with commas; without a restriction the
    // text is empty. The queue holds no answers, so all three refreshes fail, which does not
    // matter for what was sent.
    EXPECT_EQ(s.zapytania, QList<QByteArray>({"", "1002,1005", ""}));
}

TEST(CurrentZoneAlarms, SortsOfBothGrids)
{
    Serwer s;
    TStrefyRaportAkt w = widok(s);
    // The three times differ, so the hour alone identifies a row in the expectations. B1 1 makes
    // the 09:00 alarm the mandatory one that column 3 puts first.
    s.odpowiedzi.push_back({200, blok(1002, "1", "7", "260310090000", "b opis", "1")
                                         + blok(1001, "2", "7", "260310100000", "c opis")
                                         + blok(1002, "3", "7", "260310080000", "a opis")});
    w.OdswiezAlarmy();
    const auto czasy = [&] {
        QStringList out;
        for (int r = 1; r <= 3; ++r)
            out.append(w.TekstAlarmu(0, r).mid(11, 5));
        return out;
    };
    struct Przypadek
    {
        int kolumna;
        bool zmiana;
        QStringList oczekiwane;
    };
    // Each click acts on the order left by the one before. A second click on the same column
    // returns false and keeps the order, unlike the stays grid, where it reverses.
    const Przypadek alarmy[] = {
            {0, false, {"08:00", "09:00", "10:00"}}, // the current column: nothing changes
            {1, true, {"10:00", "08:00", "09:00"}},  // vehicle, then time
            {1, false, {"10:00", "08:00", "09:00"}},
            {2, true, {"08:00", "09:00", "10:00"}}, // description
            {3, true, {"09:00", "10:00", "08:00"}}, // mandatory first, then vehicle and time
    };
    for (const Przypadek &p : alarmy) {
        SCOPED_TRACE(p.kolumna);
        EXPECT_EQ(w.NaglowekAlarmow(p.kolumna), p.zmiana);
        EXPECT_EQ(czasy(), p.oczekiwane);
    }

    w.Uslugi.Pojazdy = [] {
        return std::vector<TStrefyRaportAkt::TPojazd>{{1, 1001, QStringLiteral("Bravo")},
                                                      {2, 1002, QStringLiteral("Alfa")},
                                                      {3, 1003, QStringLiteral("Charlie")}};
    };
    // Vehicle 1 reported at 14:00 from longitude 20, vehicle 2 at 13:00 from longitude 21. Vehicle
    // 3 is missing from the result but must stay in the grid.
    w.Uslugi.Pozycje = [](const std::vector<std::int32_t> &ids) {
        std::vector<TStrefyRaportAkt::TPozycja> out;
        for (std::int32_t id : ids)
            if (id != 3) // no report of the third
                out.push_back({id, kTeraz - id / 24.0, 19.0 + id, 52.0});
        return out;
    };
    // The limit of 20.5 puts vehicle 1 in "Zachód" and vehicle 2 in "Baza". The filler makes the
    // first text 68 characters long, enough to be cut.
    w.Uslugi.NazwyObszarow = [](double dl, double) {
        return dl < 20.5 ? QStringLiteral("Zachód; ") + QString(60, u'x') : QStringLiteral("Baza");
    };
    // No restriction, so all three vehicles get a row. This comes before OdswiezPobyty, which
    // fills in the reports; UstawPobyty alone leaves the times at 0.
    w.UstawPobyty(std::nullopt);
    w.OdswiezPobyty();
    const auto pobyty = [&] {
        QStringList out;
        for (int r = 1; r <= int(w.Pobyty().size()); ++r)
            out.append(w.TekstPobytu(0, r));
        return out;
    };
    EXPECT_EQ(pobyty(), QStringList({"Alfa", "Bravo", "Charlie"}));
    EXPECT_EQ(w.Pobyty()[1].Obszary.size(), 40) << "the names cut to 40";
    struct PrzypadekPobytu
    {
        int kolumna;
        QStringList oczekiwane;
    };
    // The clicks add up: the grid starts sorted by name, so the first one reverses it, and a
    // change of column starts ascending again.
    const PrzypadekPobytu klucze[] = {
            {0, {"Charlie", "Bravo", "Alfa"}}, // the current key reverses
            {0, {"Alfa", "Bravo", "Charlie"}},
            {1, {"Charlie", "Alfa", "Bravo"}}, // time: none first, then the older report
            {1, {"Bravo", "Alfa", "Charlie"}},
            {2, {"Charlie", "Alfa", "Bravo"}}, // area names: none, "Baza", "Zachód..."
    };
    for (const PrzypadekPobytu &p : klucze) {
        SCOPED_TRACE(p.kolumna);
        w.NaglowekPobytow(p.kolumna);
        EXPECT_EQ(pobyty(), p.oczekiwane);
    }
    // a restriction keeps only the chosen vehicles, in the base's order
    w.UstawPobyty(std::vector<std::int32_t>{3, 1});
    EXPECT_EQ(w.Pobyty().size(), 2u);
    EXPECT_EQ(w.Pobyty()[0].Czas, 0) << "no report until the next refresh";
}

TEST(CurrentZoneAlarms, TheReportColumnShowsTheTimeWithinADayElseOver24h)
{
    struct Przypadek
    {
        const char *co;
        TDateTime czas;
        QString oczekiwane;
    };
    // A time of 0 means no report and has to be told apart from an old one, or it would show
    // ">24h". 23 hours before 15:00 is 16:00 of the previous day, shown without a date. A full day
    // still counts as within the limit, and kTeraz - 1 is exact in binary, so that case does not
    // hang on rounding.
    const Przypadek p[] = {
            {"none", 0, QString()},
            {"23 hours old", kTeraz - 23.0 / 24, QStringLiteral("16:00")},
            {"exactly a day", kTeraz - 1, QStringLiteral("15:00")},
            {"25 hours old", kTeraz - 25.0 / 24, QStringLiteral(">24h")},
    };
    for (const Przypadek &c : p) {
        SCOPED_TRACE(c.co);
        EXPECT_EQ(TStrefyRaportAkt::TekstZgloszenia(c.czas, kTeraz), c.oczekiwane);
    }
}

TEST(CurrentZoneAlarms, ThePlacementKeepsTheWindowOnTheScreenBelowTheMainWindow)
{
    const QRect ekran(0, 0, 1920, 1040);
    struct Przypadek
    {
        const char *co;
        QRect okno;
        bool zachowaj;
        QRect oczekiwane;
        int maks;
    };
    // 1400 + 600 passes the right edge of 1920 by 80, so the left side becomes 1320; 1800 + 600
    // passes it by 480 and stays. The main window ends at 120, so a top of 50 becomes 121. The
    // greatest height is 1040 less the resulting top: 840, 919 and 340.
    const Przypadek p[] = {
            {"passing the right edge a little: flush", QRect(1400, 200, 600, 400), false,
             QRect(1320, 200, 600, 400), 840},
            {"passing it far: left so", QRect(1800, 200, 600, 400), false,
             QRect(1800, 200, 600, 400), 840},
            {"above the main window: moved below it", QRect(100, 50, 600, 400), false,
             QRect(100, 121, 600, 400), 919},
            {"too high for the work area: cut", QRect(100, 700, 600, 500), false,
             QRect(100, 700, 600, 340), 340},
            {"heights kept", QRect(100, 700, 600, 500), true, QRect(100, 700, 600, 500), -1},
    };
    for (const Przypadek &c : p) {
        SCOPED_TRACE(c.co);
        // With `zachowaj` set, the height of 500 stays although 700 + 500 passes 1040, and
        // MaksWysokosc is -1 instead of a limit.
        const auto r = Strefy_RaportAkt::PolozenieOkna(c.okno, ekran, 120, c.zachowaj);
        EXPECT_EQ(r.Okno, c.oczekiwane);
        EXPECT_EQ(r.MaksWysokosc, c.maks);
    }
}
