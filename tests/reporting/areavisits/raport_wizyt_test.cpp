// The "Wizyty" report's run and its window logic: the checks, the wait window and the cancel, the
// loading with its margin over the day cache, the ignition option's pass, the notes, folding, the
// settings files and the CSV file.
#include "core/Cp1250.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/areavisits/EV_RpOdwiedzinObs.h"
#include "reporting/common/CacheUwag.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <initializer_list>

using EV_RpOdwiedzinObs::TRaportWizyt;
using velmo::test::TempProgramFolder;

namespace {

constexpr TDateTime kDzien = 46090; // 2026-03-09, a Monday
// Times are in days; kSek doubles as the tolerance when computed times are compared.
constexpr TDateTime kMin = 1.0 / 1440, kSek = 1.0 / 86400;
// The events are cached under these numbers, while the reports select vehicles by ids 1 and 2;
// SNPojazdu in Raport links the two.
constexpr std::int32_t kSN1 = 5001, kSN2 = 5002;

// One event of a vehicle in short form, turned into a full record by lista().
struct Ev
{
    double minute; // from kDzien 00:00 (negative: the days before)
    // The areas the vehicle is in at this event; an empty list means it is outside them.
    std::initializer_list<int> areas;
    // Becomes flag 14. The tables set it on a vehicle's first event and wherever the area list
    // differs from the event before.
    bool mark = false;
    bool drive = false;
    int driver = 0;
};

std::vector<TRekZdarzenie> lista(std::initializer_list<Ev> evs)
{
    std::vector<TRekZdarzenie> out;
    // Numbers the events so that the first odometer tells them apart.
    int n = 0;
    for (const Ev &e : evs) {
        TRekZdarzenie r;
        r.UstawCzas(kDzien + e.minute * kMin);
        // Area slots are numbered from 1.
        int k = 1;
        for (int a : e.areas)
            r.UstawObszar(k++, a);
        r.UstawFlage1(14, e.mark);
        r.UstawFlage1(0, e.drive);
        r.UstawId(1, e.driver);
        // The first odometer is 1000 times the event's ordinal, so a visit showing 2000 took its
        // reading from the second event. The other two odometers are constants, different from
        // each other, which reveals the source that was used.
        r.UstawLicznik1(1000 * ++n);
        r.UstawLicznik2(123456);
        r.UstawLicznik3(7000);
        out.push_back(r);
    }
    return out;
}

// Stores the events for three days either side of the test day, which covers the report's 2-day
// loading margin. The function returns void because ASSERT_TRUE needs it; a failure leaves only
// this helper, and the calling test goes on.
void doCache(std::int32_t sn, const std::vector<TRekZdarzenie> &l)
{
    TOEV_Odczyt o;
    ASSERT_TRUE(o.ZapiszDoCache(sn, l, std::int64_t(kDzien) - 3, std::int64_t(kDzien) + 3));
}

// A report whose clock, names and odometer choice come from fixed functions, so a run depends only
// on the cached events and the files in the temporary folder.
struct Raport : TRaportWizyt
{
    Raport()
    {
        WejsciaWirtualne = false;
        ZrodloLicznika = [] { return 1; };
        // "Now" lies 300 days after the test day, which makes the tested period historical.
        Teraz = [] { return kDzien + 300; };
        SNPojazdu = [](std::int32_t id) { return id == 1 ? kSN1 : kSN2; };
        NazwaPojazdu = [](std::int32_t id) {
            return id == 1 ? QStringLiteral("WA 111") : QStringLiteral("KR 222");
        };
        NazwaObszaru = [](std::int32_t id) { return QStringLiteral("Klient %1").arg(id); };
        NazwaKierowcy = [](std::int32_t, std::int32_t k) { return QStringLiteral("K%1").arg(k); };
        // The period runs from 09:36 to 21:36, minutes 576 to 1296, so an event at minute 600 is
        // inside it and one at minute 1500 is reached only through the margin.
        Od = kDzien + 0.4;
        Do = kDzien + 0.9;
        // Without the details the grouping gives the area totals only, and the visit rows these
        // tests look at would be absent.
        Szczegoly = true;
    }
};

// Reduces the rows to their kinds: 1 is a visit, 2 an area total, 3 a vehicle total.
std::vector<int> rodzaje(const WierszeWizyt &w)
{
    std::vector<int> r;
    for (const auto &x : w)
        r.push_back(x->Rodzaj);
    return r;
}

} // namespace

TEST(RaportWizyt, TheChecksStopTheRunWithTheirMessagesAndChangeNothing)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    struct Case
    {
        const char *name;
        TDateTime od, doKonca;
        bool vehicles;
        const char *message;
    } cases[] = {
            {"to before from", kDzien + 1, kDzien + 0.5, true, "Niepoprawny zakres dat"},
            {"no vehicle", kDzien, kDzien + 0.5, false, "Proszę wybrać pojazdy"},
            {"future to, no vehicle", kDzien, kDzien + 9999, false, "Proszę wybrać pojazdy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Raport r;
        // A row left from an earlier result; a refused run must keep it.
        r.Wiersze.push_back(std::make_unique<TRekWizyta>());
        r.Od = c.od;
        r.Do = c.doKonca;
        if (c.vehicles)
            r.WybranePojazdy = {1};
        // Drops the messages of the previous case, so the list compared below holds only this
        // one's.
        ui->clear();
        EXPECT_FALSE(r.bWyznaczClick());
        EXPECT_EQ(ui->messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(r.Wiersze.size(), 1u);
        EXPECT_FALSE(r.Wyznaczono);
        EXPECT_LE(r.Do, kDzien + 300); // a "to" in the future became now
    }
}

TEST(RaportWizyt, TheRunWalksTheVehiclesWithTheWaitWindowAndStopsAfterACancel)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // vehicle 1 is inside area 3 since the evening before and leaves on the day after the period
    // (found within the 2-day margin); vehicle 2 visits area 3 once in the period
    doCache(kSN1, lista({{-120, {3}, true, false, 4},
                         {600, {3}, false, false, 5},
                         {1440 + 60, {}, true}}));
    doCache(kSN2, lista({{500, {3}, true, false, 6}, {530, {}, true}}));

    // Both passes use the same cache; only the answer of the cancel check differs.
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        Raport r;
        r.WybranePojazdy = {1, 2};
        QStringList log;
        r.Czekanie.Pokaz = [&](const QString &t, int n) { log << t + QString::number(n); };
        r.Czekanie.Tekst2 = [&](const QString &t) { log << t; };
        r.Czekanie.Krok = [&] { log << QStringLiteral("krok"); };
        r.Czekanie.Ukryj = [&] { log << QStringLiteral("ukryj"); };
        r.Czekanie.WyczyscPrzerwanie = [&] { log << QStringLiteral("wyczysc"); };
        // The answer is "cancelled" from the start, yet the first vehicle is still processed: the
        // check takes effect after a vehicle's step, and not before it.
        r.Czekanie.Przerwano = [&] { return cancel; };
        ASSERT_TRUE(r.bWyznaczClick());
        EXPECT_TRUE(r.Wyznaczono);
        // The first entry is the window's caption with the vehicle count 2 appended. The cancel
        // state is cleared once the window is shown, and the window is hidden after a cancel too.
        QStringList expected = {QStringLiteral("Przetwarzanie pojazdu2"), QStringLiteral("wyczysc"),
                                QStringLiteral("WA 111"), QStringLiteral("krok")};
        if (!cancel)
            expected << QStringLiteral("KR 222") << QStringLiteral("krok");
        expected << QStringLiteral("ukryj");
        EXPECT_EQ(log, expected);

        // area total, then per vehicle (by name: "KR 222" first) its total and its visit
        std::vector<int> kinds = {2, 3, 1};
        if (!cancel)
            kinds = {2, 3, 1, 3, 1};
        ASSERT_EQ(rodzaje(r.Wiersze), kinds);
        // The last row belongs to "WA 111" in both passes: it sorts after "KR 222", and after a
        // cancel it is the only vehicle.
        const TRekWizyta &v = *r.Wiersze.back();
        EXPECT_EQ(v.NazwaPojazdu, QStringLiteral("WA 111"));
        EXPECT_NEAR(v.Wjazd, kDzien + 600 * kMin, kSek); // the first event of the period
        EXPECT_NEAR(v.Wjazd + v.CzasPobytu, kDzien + (1440 + 60) * kMin, kSek);
        EXPECT_FALSE(v.BezWyjazdu);
        // Driver and odometer come from the event at minute 600, the second in the list, and not
        // from the actual entry the evening before with driver 4.
        EXPECT_EQ(v.Kierowcy, QStringLiteral("K5"));
        EXPECT_EQ(v.Licznik, 2000); // odometer source 1
        EXPECT_EQ(r.Wiersze[0]->Liczba, cancel ? 1 : 2);
    }
}

TEST(RaportWizyt, TheOdometerSourceAndAHistoricalStayWithoutExit)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // The vehicle never leaves area 3, and the last event, at 02:00 on the next day, is beyond the
    // period but within the margin.
    doCache(kSN1, lista({{600, {3}, true}, {700, {3}}, {1440 + 120, {3}}}));
    for (int zrodlo : {1, 2, 3}) {
        SCOPED_TRACE(zrodlo);
        Raport r;
        r.ZrodloLicznika = [zrodlo] { return zrodlo; };
        r.WybranePojazdy = {1};
        ASSERT_TRUE(r.bWyznaczClick());
        ASSERT_EQ(r.Wiersze.size(), 3u);
        const TRekWizyta &v = *r.Wiersze[2];
        // The entry is the first event, so source 1 gives 1000; sources 2 and 3 give their
        // constants.
        EXPECT_EQ(v.Licznik, zrodlo == 1 ? 1000 : zrodlo == 2 ? 123456 : 7000);
        // months before now: the stay ends at the last loaded event, not now
        EXPECT_TRUE(v.BezWyjazdu);
        // From minute 600 to minute 1560 is a stay of 960 minutes, or 16 hours.
        EXPECT_NEAR(v.CzasPobytu, (1440 + 120 - 600) * kMin, kSek);
    }
}

TEST(RaportWizyt, TheIgnitionOptionDropsStaysDrivenThroughAndKeepsOthers)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // area 3 crossed while driving, area 4 with a stop inside, area 5 (overlapping 4) driven
    // through while the vehicle is in 4
    doCache(kSN1, lista({{600, {3}, true, true},
                         {605, {3}, false, true},
                         {610, {}, true, true},
                         {620, {4}, true, true},
                         {630, {4, 5}, true, true},
                         {635, {4}, true, false},
                         {660, {4}, false, false},
                         {670, {}, true, true}}));
    // The option is read from a file in the program folder, so the file must be written and closed
    // before the run.
    QFile f(velmo::programPath(QLatin1String(EV_RpOdwiedzinObs_Opcje::kPlik)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is passed explicitly because the literal starts with a zero byte; without it
    // QByteArray would stop there and the file would be empty.
    f.write(QByteArray("\x00\x00\x00\x00\x01\x00\x00\x00", 8));
    f.close();
    Raport r;
    r.WybranePojazdy = {1};
    ASSERT_TRUE(r.bWyznaczClick());
    // Only the stay in area 4 contains an event without the drive mark, at minute 660, so it
    // survives with 670 - 620 = 50 minutes. Area 5 is dropped although the event that ends its
    // stay, at minute 635, has no drive mark.
    ASSERT_EQ(rodzaje(r.Wiersze), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(r.Wiersze[2]->IdObszaru, 4);
    EXPECT_NEAR(r.Wiersze[2]->CzasPobytu, 50 * kMin, kSek);

    // With the file gone the option is off, and the same events give the three visits to areas 3,
    // 4 and 5.
    ASSERT_TRUE(QFile::remove(f.fileName()));
    Raport bez;
    bez.WybranePojazdy = {1};
    ASSERT_TRUE(bez.bWyznaczClick());
    int wizyty = 0;
    for (const auto &w : bez.Wiersze)
        wizyty += w->Rodzaj == TRekWizyta::Wizyta;
    EXPECT_EQ(wizyty, 3);
}

TEST(RaportWizyt, NotesAreReadAfterTheRunAndAWhiteBackgroundKeepsTheEarlierOne)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    doCache(kSN1, lista({{600, {3}, true}, {660, {}, true}}));
    TOCacheUwag uwagi;
    // The note is stored under the vehicle's number, the entry time and the area, so these must
    // match the visit the run will build. The text colour comes before the background colour.
    ASSERT_TRUE(uwagi.ZapiszUwage(5, kSN1, kDzien + 600 * kMin, 3, QStringLiteral("rozładunek"),
                                  velmo::kolorRGB(0, 0, 255), velmo::kolorRGB(0, 255, 0)));
    Raport r;
    // The report keeps a pointer to the note store; the store is declared first and so outlives
    // the report.
    r.Uwagi = &uwagi;
    r.WybranePojazdy = {1};
    ASSERT_TRUE(r.bWyznaczClick());
    ASSERT_EQ(r.Wiersze.size(), 3u);
    EXPECT_EQ(r.Wiersze[2]->Uwaga, QStringLiteral("rozładunek"));
    TKomorkaDruku k;
    // Grid row 0 is the header, so grid row 3 is Wiersze[2], the visit.
    r.TekstKomorki(EV_RpOdwiedzinObs::kUwagi, 3, k);
    EXPECT_EQ(k.Kolor, velmo::kolorRGB(0, 0, 255));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(0, 255, 0));

    EXPECT_FALSE(r.ZapiszUwage(1, QStringLiteral("x"), 0, 0)); // an area total takes no note
    // The text of 120 characters is cut to 100. With a white background both earlier colours stay,
    // so the text colour 0 passed here is not taken either.
    ASSERT_TRUE(r.ZapiszUwage(3, QString(120, QLatin1Char('a')), 0, velmo::kKolorBialy));
    EXPECT_EQ(r.Wiersze[2]->Uwaga.size(), 100);
    EXPECT_EQ(r.Wiersze[2]->KolorTlaUwagi, std::int32_t(velmo::kolorRGB(0, 255, 0)));
    EXPECT_EQ(r.Wiersze[2]->KolorTekstuUwagi, std::int32_t(velmo::kolorRGB(0, 0, 255)));
    // Reading the store again shows that the cut text and the kept background were saved, and not
    // merely changed in the row.
    const auto u = uwagi.PobierzUwage(5, kSN1, kDzien + 600 * kMin, 3);
    EXPECT_EQ(u.tekst.size(), 100);
    EXPECT_EQ(u.kolorTla, velmo::kolorRGB(0, 255, 0));
}

namespace {

// Two vehicles with 2 and 1 visits in area 3, one visit of vehicle 1 in area 9.
void wiersze(TRaportWizyt &r, const QString &obszar3 = QStringLiteral("Klient A"),
             const QString &pojazd1 = QStringLiteral("WA 111"))
{
    // Adds one visit; entry and stay are in minutes, the odometer in metres.
    auto w = [&](int area, const QString &an, int veh, const QString &vn, double minute,
                 double stay, int licznik) {
        auto x = std::make_unique<TRekWizyta>();
        x->IdObszaru = area;
        x->NazwaObszaru = an;
        x->IdPojazdu = veh;
        x->NazwaPojazdu = vn;
        x->Wjazd = kDzien + minute * kMin;
        x->CzasPobytu = stay * kMin;
        x->Licznik = licznik;
        r.Wiersze.push_back(std::move(x));
    };
    w(3, obszar3, 1, pojazd1, 600, 30, 123456);
    w(3, obszar3, 2, QStringLiteral("KR 222"), 615, 5, 2000);
    w(3, obszar3, 1, pojazd1, 700, 10, 130999);
    w(9, QStringLiteral("Klient B"), 1, pojazd1, 800, 65, 140000);
    r.Od = kDzien;
    r.Do = kDzien;
    // Sorts the visits and inserts the totals, so it has to follow the last added row. It depends
    // on Szczegoly, which the caller must set beforehand.
    r.Grupuj();
}

} // namespace

TEST(RaportWizyt, FoldingAVehicleOrAnAreaTwiceRestoresTheRows)
{
    TRaportWizyt r;
    r.Szczegoly = true;
    wiersze(r);
    // Kind and entry time of each row in order, enough to notice a row lost, doubled or moved by
    // folding.
    auto ksztalt = [&r] {
        std::vector<std::pair<int, double>> s;
        for (const auto &w : r.Wiersze)
            s.emplace_back(w->Rodzaj, w->Wjazd);
        return s;
    };
    const auto przed = ksztalt();
    ASSERT_EQ(rodzaje(r.Wiersze), (std::vector<int>{2, 3, 1, 3, 1, 1, 2, 3, 1}));
    // row 4 of the grid is the first vehicle total of area 3 ("KR 222" sorts first)
    for (int row : {2, 4, 1, 7}) {
        SCOPED_TRACE(row);
        // Rows 1 and 7 are area totals, rows 2 and 4 vehicle totals; the kind decides which toggle
        // applies. It is read before folding, while the row numbers still match.
        const bool obszar = r.Wiersze[std::size_t(row - 1)]->Rodzaj == TRekWizyta::SumaObszaru;
        ASSERT_TRUE(obszar ? r.PrzelaczObszar(row) : r.PrzelaczPojazd(row));
        EXPECT_LT(r.Wiersze.size(), przed.size());
        // Folded rows are kept aside here and not deleted, which is what lets the second toggle
        // bring them back.
        EXPECT_FALSE(r.UkryteWiersze.empty());
        // The total itself stays at its row number while folded, so the same number unfolds it.
        ASSERT_TRUE(obszar ? r.PrzelaczObszar(row) : r.PrzelaczPojazd(row));
        EXPECT_EQ(ksztalt(), przed);
        EXPECT_TRUE(r.UkryteWiersze.empty());
    }
    EXPECT_FALSE(r.PrzelaczPojazd(3)); // a visit folds nothing
    EXPECT_FALSE(r.PrzelaczObszar(2)); // nor does a vehicle total as an area
    // Row 0 is the header and 99 is past the end; both are refused without touching the rows.
    EXPECT_FALSE(r.PrzelaczPojazd(0));
    EXPECT_FALSE(r.PrzelaczPojazd(99));
}

TEST(RaportWizyt, TheCsvOfTwoVehiclesLineByLine)
{
    TRaportWizyt r;
    r.Szczegoly = true;
    wiersze(r);
    // Lines end with CR LF, so splitting at LF leaves a CR on each line and an empty last element.
    // The vehicle totals get no line of their own: their count stands on the vehicle's first
    // visit, as the 2 of "WA 111". The area's 45 minutes are 5 + 30 + 10, and the odometer is cut
    // to whole kilometres, 130999 m giving 130.
    const QList<QByteArray> lines = r.TekstCSV().split('\n');
    const QStringList expected = {
            QStringLiteral(";Raport odwiedzin obszarów;Od 2026-03-09;Do 2026-03-09;;;;;;;"),
            QStringLiteral("lp;Miejsce;Ilość wszystkich odwiedzin;Odwiedziny pojazdu;Pojazd;"
                           "Data wjazdu;Czas wjazdu;Czas pobytu;Czas wizyty;Stan licznika;Uwagi"),
            QStringLiteral(";Klient A;3;;;;;45m:00s;;;"),
            QStringLiteral("1;Klient A;;1;KR 222;2026-03-09;10:15:00;;5m:00s;2;"),
            QStringLiteral("1;Klient A;;2;WA 111;2026-03-09;10:00:00;;30m:00s;123;"),
            QStringLiteral("2;Klient A;;;WA 111;2026-03-09;11:40:00;;10m:00s;130;"),
            QStringLiteral(";Klient B;1;;;;;1h:5m;;;"),
            QStringLiteral("1;Klient B;;1;WA 111;2026-03-09;13:20:00;;1h:5m;140;"),
            QString()};
    ASSERT_EQ(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        if (i + 1 < lines.size()) {
            EXPECT_TRUE(lines[i].endsWith('\r'));
        }
        // The CR is removed before comparing; the empty last element has none, so nothing is
        // chopped from it.
        EXPECT_EQ(velmo::fromCp1250(lines[i].chopped(i + 1 < lines.size() ? 1 : 0)), expected[i]);
        EXPECT_EQ(lines[i].count(';'), i + 1 < lines.size() ? 10 : 0);
    }

    // without the details only the area lines follow the two header lines
    r.Szczegoly = false;
    // Changing Szczegoly takes effect only when the rows are grouped again.
    r.Grupuj();
    EXPECT_EQ(r.TekstCSV().count('\n'), 2 + 2);
}

TEST(RaportWizyt, ANameWithASemicolonIsQuotedAndTheLineKeepsElevenFields)
{
    TRaportWizyt r;
    r.Szczegoly = true;
    wiersze(r, QStringLiteral("Hurt; magazyn \"B\""), QStringLiteral("WA;111"));
    const QList<QByteArray> lines = r.TekstCSV().split('\n');
    // The name contains both a semicolon and quotes, so the whole field is quoted and each inner
    // quote is doubled.
    EXPECT_EQ(lines[2], QByteArray(";\"Hurt; magazyn \"\"B\"\"\";3;;;;;45m:00s;;;\r"));
    // fields of a line, the quoted ones taken whole
    auto pola = [](const QByteArray &line) {
        // Counting starts at 1 because a line has one field more than separators. A doubled quote
        // flips q twice, so the state inside a quoted field is unaffected.
        int n = 1;
        bool q = false;
        for (char c : line) {
            if (c == '"')
                q = !q;
            else if (c == ';' && !q)
                ++n;
        }
        return n;
    };
    // Stops before the last element, the empty remainder after the final line end.
    for (int i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(pola(lines[i]), 11) << lines[i].constData();
    EXPECT_TRUE(lines[4].contains(";\"WA;111\";"));
}

TEST(RaportWizyt, TheOdometerInKilometresInTheGridAndTheVisitWithoutExit)
{
    TRaportWizyt r;
    r.Szczegoly = true;
    wiersze(r);
    r.Wiersze[4]->BezWyjazdu = true; // WA 111's first visit in area 3 (grid row 5)
    // One cell is reused for the calls below, so each call must replace the previous text: the
    // missing exit has to turn "123km" into an empty string.
    TKomorkaDruku k;
    r.TekstKomorki(EV_RpOdwiedzinObs::kLicznik, 5, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("123km"));
    r.TekstKomorki(EV_RpOdwiedzinObs::kWyjazd, 5, k);
    EXPECT_EQ(k.Tekst, QString());
    r.TekstKomorki(EV_RpOdwiedzinObs::kWyjazd, 6, k);
    // The second visit enters at minute 700, 11:40, and stays 10 minutes.
    EXPECT_EQ(k.Tekst, QStringLiteral("2026-03-09 11:50:00"));
    r.TekstKomorki(EV_RpOdwiedzinObs::kPojazd, 4, k);
    // A vehicle total is indented by four spaces under its area.
    EXPECT_EQ(k.Tekst, QStringLiteral("    WA 111"));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(246, 242, 231));
    r.TekstKomorki(EV_RpOdwiedzinObs::kPojazd, 1, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Klient A"));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(252, 251, 176));
    r.TekstKomorki(EV_RpOdwiedzinObs::kIlosc, 1, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("3"));
    r.TekstKomorki(EV_RpOdwiedzinObs::kUwagi, 0, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Uwagi"));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(199, 0, 66));
    // Nine rows and the header.
    EXPECT_EQ(r.LiczbaWierszySiatki(), 10);
}

TEST(RaportWizyt, AnUnwritableCsvTargetFailsAndLeavesNoFile)
{
    TempProgramFolder dir;
    TRaportWizyt r;
    wiersze(r);
    // The parent folders do not exist, so the file cannot be opened for writing.
    const QString zly = dir.file(QStringLiteral("brak/katalog/raport.csv"));
    QString blad;
    EXPECT_FALSE(r.ZapiszPlikCSV(zly, &blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(zly));
    const QString dobry = dir.file(QStringLiteral("raport.csv"));
    ASSERT_TRUE(r.ZapiszPlikCSV(dobry));
    QFile f(dobry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds exactly the bytes of TekstCSV, so the checks on that text apply to the saved
    // file too.
    EXPECT_EQ(f.readAll(), r.TekstCSV());
}

TEST(RaportWizyt, TheSettingsFiles)
{
    TempProgramFolder dir;
    // Entries that are not a column number from 0 to 7, or that repeat one, are skipped, and the
    // columns not named follow in ascending order. So 7, 0, 9, 3 gives 7, 0, 3 and then 1, 2, 4,
    // 5, 6.
    struct Order
    {
        const char *file;
        std::vector<int> shown;
    } orders[] = {
            {nullptr, {0, 1, 2, 3, 4, 5, 6, 7}},
            {"7\r\n0\r\n9\r\n3\r\n", {7, 0, 3, 1, 2, 4, 5, 6}},
            {"1\n1\n1\nx\n-1\n2\n", {1, 2, 0, 3, 4, 5, 6, 7}},
    };
    for (const Order &o : orders) {
        SCOPED_TRACE(o.file ? o.file : "none");
        // Removes the previous case's file, so the case without one really meets the default
        // order.
        QFile::remove(dir.file(QLatin1String(EV_RpOdwiedzinObs::kPlikKolejnosci)));
        if (o.file) {
            ASSERT_TRUE(dir.write(QLatin1String(EV_RpOdwiedzinObs::kPlikKolejnosci), o.file));
        }
        TRaportWizyt r;
        r.CzytajKolejnoscKolumn();
        std::vector<int> shown;
        for (int i = 0; i < r.LiczbaKolumnSiatki(); ++i)
            shown.push_back(r.Kolumny.KolumnaNaPozycji(i));
        EXPECT_EQ(shown, o.shown);
    }
    {
        TRaportWizyt r;
        r.CzytajKolejnoscKolumn();
        // Moving a column writes the order file at once; no separate save is called before the
        // file is read.
        ASSERT_TRUE(r.PrzesunKolumne(7, 0)); // "Uwagi" dragged to the front
        EXPECT_TRUE(dir.read(QLatin1String(EV_RpOdwiedzinObs::kPlikKolejnosci)).startsWith("7\r\n"));
        TRaportWizyt again;
        again.CzytajKolejnoscKolumn();
        EXPECT_EQ(again.Kolumny.KolumnaNaPozycji(0), 7);
    }

    struct Areas
    {
        const char *file;
        std::vector<std::int32_t> chosen;
    } areas[] = {{"12\r\n0\r\n15\r\n", {15}}, {"4\n5\n", {4, 5}}, {"4\nabc\n", {}}};
    // A 0 discards the areas read before it, so 12, 0, 15 leaves only 15, and the text "abc" after
    // 4 leaves none. Both kinds of line ending are accepted.
    for (const Areas &a : areas) {
        SCOPED_TRACE(a.file);
        ASSERT_TRUE(dir.write(QLatin1String(EV_RpOdwiedzinObs::kPlikObszarow), a.file));
        TRaportWizyt r;
        // A value already present, which reading must replace and not extend.
        r.WybraneObszary = {99};
        r.CzytajWybraneObszary();
        EXPECT_EQ(r.WybraneObszary, a.chosen);
    }
    {
        TRaportWizyt r;
        r.WybraneObszary = {8, 21};
        ASSERT_TRUE(r.ZapiszWybraneObszary());
        TRaportWizyt back;
        back.CzytajWybraneObszary();
        EXPECT_EQ(back.WybraneObszary, (std::vector<std::int32_t>{8, 21}));
    }

    {
        TRaportWizyt r; // design states: details off, corridors and toll roads on
        // No settings file has been written yet, so the initial states must come through
        // unchanged.
        r.CzytajUstawienia();
        EXPECT_FALSE(r.Szczegoly);
        EXPECT_TRUE(r.Korytarze && r.DrogiPlatne);
        r.Szczegoly = true;
        r.DrogiPlatne = false;
        ASSERT_TRUE(r.ZapiszUstawienia());
        EXPECT_EQ(dir.read(QLatin1String(EV_RpOdwiedzinObs::kPlikUstawien)),
                  QByteArray("cbSzczeg = \"TAK\"\r\ncbKor = \"TAK\"\r\ncbDPlatne = \"NIE\"\r\n"));
        TRaportWizyt back;
        back.CzytajUstawienia();
        EXPECT_TRUE(back.Szczegoly && back.Korytarze);
        EXPECT_FALSE(back.DrogiPlatne);
    }

    // the copy for an automatic report: present files copied, the missing one not
    QFile::remove(dir.file(QLatin1String(EV_RpOdwiedzinObs_Opcje::kPlik)));
    TRaportWizyt r;
    // The argument is a path prefix put before each file name. The three files expected below were
    // written by the blocks above, so this step has to come last.
    r.KopiujUstawienia(dir.file(QStringLiteral("AR1_")));
    EXPECT_TRUE(dir.exists(QStringLiteral("AR1_EvRpOdwObs2.cfg")));
    EXPECT_TRUE(dir.exists(QStringLiteral("AR1_evrodwobskolejkol.cfg")));
    EXPECT_TRUE(dir.exists(QStringLiteral("AR1_EvRpOdwObs_WybObs.cfg")));
    EXPECT_FALSE(dir.exists(QStringLiteral("AR1_evrpodwobs.bic")));
}
