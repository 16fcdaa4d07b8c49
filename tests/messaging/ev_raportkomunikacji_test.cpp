// The communication report's data: messages from the server with their texts, status changes
// from the events, the merge of both, the status periods with their figures, the summaries and
// the headings.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "messaging/EV_RaportKomunikacji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace RK = RaportKomunikacji;
using R = TRekZdarzenie;

namespace {

// the report's day: 2026-03-02, whole
TDateTime day0()
{
    TDateTime d = 0;
    velmo::tryEncodeDate(2026, 3, 2, d);
    return d;
}
// The offset is a fraction of a day: at(8, 0) adds 28800 / 86400, a third of a day, to day0().
// Hours and minutes are not range-checked. Times built by different arithmetic may differ in their
// last bits, which is why findRow compares rounded seconds.
TDateTime at(int h, int m, int s = 0)
{
    return day0() + (h * 3600 + m * 60 + s) / 86400.0;
}

// The fields are filled by position in the tests, so their order here is part of every event list
// below. A bare {at(7, 30)} is a plain event: no flags, code 0, empty text and zero counters.
// Inserting a field in the middle would silently shift the values of the longer lists.
struct Ev
{
    TDateTime t;
    std::uint32_t flags = 0;
    std::int32_t code = 0;
    const char *text = "";
    std::int32_t counter1 = 0, counter2 = 0;
    std::int32_t fuelCounter = 0;
    std::int32_t speed = 0, rpm = 0;
    double fuelChange = 0;
};
constexpr std::uint32_t bit(int b)
{
    return 1u << b;
}
// An event counts as a status in these tests when it carries this flag; its code and text then
// name the status.
constexpr std::uint32_t kStatus = bit(R::F1_Kodowane);
// Both driving flags are set together, so the tests do not tell what one of them alone would do.
constexpr std::uint32_t kDrive = bit(R::F1_Jazda) | bit(R::F1_StanJazdy);

// The text goes through CP1250 because the record takes it in that code page. The position is the
// same for each event, which is enough here since the fixture's address service ignores its
// coordinates.
R event(std::int32_t sn, const Ev &e)
{
    R r;
    r.UstawSN(sn);
    r.UstawCzas(e.t);
    r.UstawFlagi1(e.flags);
    r.UstawKodZdarzenia(e.code);
    r.UstawTekstZdarzenia(velmo::toCp1250(QString::fromUtf8(e.text)));
    r.UstawLicznik1(e.counter1);
    r.UstawLicznik2(e.counter2);
    r.UstawLicznikPaliwa(e.fuelCounter);
    r.UstawPredkosc(e.speed);
    r.UstawObroty(e.rpm);
    r.UstawZmianaPaliwa(e.fuelChange);
    r.UstawDlugosc(17.0);
    r.UstawSzerokosc(52.0);
    return r;
}

// A cz of 0 means a message without a time: answer() then leaves the whole CZ element out instead
// of writing a zero date.
struct Msg
{
    std::int32_t sn;
    TDateTime cz;
    std::int32_t id;
    const char *tr;
};
// Builds the reply in the form the report parses, one RQK block per message. Nothing is escaped,
// so a test text must not contain markup characters such as "<".
QByteArray answer(const std::vector<Msg> &msgs)
{
    QByteArray a;
    for (const Msg &m : msgs) {
        a += "<RQK>\r\n\t<SN>" + QByteArray::number(m.sn) + "</SN>\r\n";
        if (m.cz != 0)
            a += "\t<CZ>" + Robocze::DataCzasTekstXML(m.cz) + "</CZ>\r\n";
        a += "\t<ID>" + QByteArray::number(m.id) + "</ID>\r\n";
        a += "\t<TR>" + velmo::toCp1250(QString::fromUtf8(m.tr)) + "</TR>\r\n</RQK>\r\n";
    }
    return a;
}

// The report over fixed services: the vehicles' events, the server's messages and status.
struct Fixture
{
    // The key is the vehicle's number. The lists are handed over in the order add() appended them,
    // so a test must list its events in time order itself.
    std::map<std::int32_t, std::vector<R>> events;
    std::vector<Msg> msgs;
    // Returned as the result of the message request; a test sets another value to play a failed
    // one.
    int status = 200;
    // The two stamps of each message request, kept so that a test can check what was asked for.
    std::vector<std::pair<TDateTime, TDateTime>> asked;
    std::vector<std::pair<std::int64_t, std::int64_t>> days;

    // The services capture this fixture, so it has to outlive the report made from it. The
    // messages, status and events are read when a service is called, not when the report is built,
    // and can still be changed in between.
    TRaportKomunikacji report()
    {
        TRaportKomunikacji::TUslugi u;
        u.odbierz = [this](TDateTime od, TDateTime do_, QByteArray &text) {
            asked.emplace_back(od, do_);
            // The text is filled in whatever the status is. A report that ignored a failing status
            // would therefore show messages, and the failure test would notice.
            text = answer(msgs);
            return status;
        };
        u.nazwaPojazdu = [](std::int32_t sn) {
            return QStringLiteral("Auto %1").arg(sn);
        };
        u.nazwaZdarzenia = [](std::int32_t code) {
            return QStringLiteral("Kod%1").arg(code);
        };
        u.adres = [](double, double) {
            return QStringLiteral("Polska, Poznań, Główna");
        };
        // The asked days are recorded but not used to filter, so cutting off events after the end
        // is left to the report. operator[] gives a vehicle without events an empty list.
        u.zdarzenia
                = [this](std::int32_t sn, std::int64_t f, std::int64_t l, std::vector<R> &list) {
                      days.emplace_back(f, l);
                      list = events[sn];
                  };
        return TRaportKomunikacji(u);
    }
    void add(std::int32_t sn, std::initializer_list<Ev> evs)
    {
        for (const Ev &e : evs)
            events[sn].push_back(event(sn, e));
    }
};

// Returns the first row of that kind at the same rounded second, or nullptr. The pointer leads
// into the given array and is good only while that array stays unchanged.
const TMsgRec *findRow(const TMsgArray &rows, int kind, TDateTime t)
{
    for (const TMsgRec &r : rows)
        if (r.Rodzaj == kind && std::llround(r.Czas * 86400) == std::llround(t * 86400))
            return &r;
    return nullptr;
}

} // namespace

TEST(RapKomData, MessageTextsByDirection)
{
    struct Case
    {
        std::int32_t id;
        const char *tr;
        const char *status, *title, *op, *body;
    };
    // An id of 0 or below gives the direction to the vehicle, a positive one from it. In
    // "Zlecenie#Anna|Jedź do|Poznania" the first "|" ends the header, "#" splits it into title and
    // operator, and the later "|" becomes a space. Without a "|" the whole text is the body, yet
    // "Temat#Anna" still yields its title. "#|x" keeps an empty title and operator: the defaults
    // stand in for missing parts, not for empty ones.
    const Case cases[] = {
            {0, "Zlecenie#Anna|Jedź do|Poznania", RK::kDoPojazdu, "Zlecenie", "Anna",
             "Jedź do Poznania"},
            {0, "Anna|tekst", RK::kDoPojazdu, "Brak tematu", "Anna", "tekst"},
            {-1, "sam tekst", RK::kDoPojazdu, "Brak tematu", "Operator", "sam tekst"},
            {0, "Temat#Anna", RK::kDoPojazdu, "Temat", "Operator", "Temat#Anna"},
            {0, "#|x", RK::kDoPojazdu, "", "", "x"},
            {1, "Rozładunek|Jestem|na miejscu", RK::kZPojazdu, "Rozładunek", "Kierowca",
             "Jestem na miejscu"},
            {5, "bez kreski", RK::kZPojazdu, "Brak tematu", "Kierowca", "bez kreski"},
    };
    for (const Case &k : cases) {
        const RK::TTekstyWiadomosci t = RK::TekstyWiadomosci(k.id, QString::fromUtf8(k.tr));
        EXPECT_EQ(t.Status, QString::fromUtf8(k.status)) << k.tr;
        EXPECT_EQ(t.Temat, QString::fromUtf8(k.title)) << k.tr;
        EXPECT_EQ(t.Operator, QString::fromUtf8(k.op)) << k.tr;
        EXPECT_EQ(t.Tresc, QString::fromUtf8(k.body)) << k.tr;
    }
}

TEST(RapKomData, CellTextsOfDurationsDistancesAndLitres)
{
    // Zero has a form of its own, "0s", while 59 seconds still show their hours and minutes. Days
    // appear from 86400 on: 90061 = 86400 + 3600 + 60 + 1 gives "1d1h1m1s".
    const std::pair<int, const char *> durations[] = {
            {0, "0s"}, {59, "0h0m59s"}, {3661, "1h1m1s"}, {86400, "1d0h0m0s"}, {90061, "1d1h1m1s"}};
    for (const auto &[s, text] : durations)
        EXPECT_EQ(RK::TekstCzasu(s), QLatin1String(text)) << s;
    TStateRec r;
    r.Rodzaj = TStateRec::Podsumowanie;
    r.Dystans = 125;
    r.Zatankowano = 40.24;
    r.VMax = 88;
    r.LiczbaTankowan = 2;
    EXPECT_EQ(RK::TekstKomorkiStanu(r, 8), QStringLiteral("125km"));
    EXPECT_EQ(RK::TekstKomorkiStanu(r, 9), QStringLiteral("40.2L"));
    // Column 10 has no value in this record, and its cell comes out empty rather than as a zero
    // with a unit.
    EXPECT_EQ(RK::TekstKomorkiStanu(r, 10), QString());
    EXPECT_EQ(RK::TekstKomorkiStanu(r, 11), QStringLiteral("2"));
    EXPECT_EQ(RK::TekstKomorkiStanu(r, 15), QStringLiteral("88.0km/h"));
    // The tests address cells by column index, so adding or moving a column changes the indices
    // used here as well as these sizes.
    EXPECT_EQ(RK::NaglowkiWiadomosci().size(), 8u);
    EXPECT_EQ(RK::NaglowkiStanow().size(), 21u);
}

TEST(RapKomData, MessagesAreAskedWithBothStampsAtTheStartAndFiltered)
{
    Fixture f;
    // Two of the eight messages survive. The ones at exactly the start and exactly the end fall
    // out, so both bounds are exclusive; the others are dropped for a vehicle not asked for, an
    // empty text, a missing time and a negative number.
    f.msgs = {{7, at(8, 0), 0, "A#Op|w zakresie"},
              {7, day0(), 0, "na samym początku"},
              {7, at(23, 59, 59), 0, "na samym końcu"},
              {9, at(9, 0), 0, "inny pojazd"},
              {7, at(10, 0), 1, ""},
              {7, 0, 1, "bez czasu"},
              {-3, at(11, 0), 1, "bez numeru"},
              {7, at(12, 0), 1, "Koniec|z pojazdu"}};
    TRaportKomunikacji r = f.report();
    EXPECT_EQ(r.Wyznacz({7}, day0(), at(23, 59, 59)), 200);
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0].first, day0());
    // The second stamp is the start again and not the report's end, so the upper bound has to be
    // applied to the reply afterwards.
    EXPECT_EQ(f.asked[0].second, day0());
    ASSERT_EQ(r.Wiadomosci.size(), 2u);
    EXPECT_EQ(r.Wiadomosci[0].Tresc, QStringLiteral("w zakresie"));
    EXPECT_EQ(r.Wiadomosci[0].Pojazd, QStringLiteral("Auto 7"));
    EXPECT_EQ(r.Wiadomosci[1].Temat, QStringLiteral("Koniec"));
    EXPECT_EQ(r.Wiersze.size(), 2u);
    // the events are read for the whole days from the start's day to the end's
    ASSERT_EQ(f.days.size(), 1u);
    EXPECT_EQ(f.days[0].first, velmo::dayNumber(day0()));
    EXPECT_EQ(f.days[0].second, velmo::dayNumber(day0()));
}

TEST(RapKomData, AFailedRequestStillGivesTheStatusRows)
{
    Fixture f;
    f.msgs = {{7, at(8, 0), 0, "A#Op|tekst"}};
    f.status = 212;
    // The 7:30 event carries no status flag, so three events give two rows.
    f.add(7, {{at(7, 0), kStatus, 3, "Załadunek"}, {at(7, 30)}, {at(8, 0), kStatus, 3, "Przerwa"}});
    TRaportKomunikacji r = f.report();
    // The request's status is passed on to the caller as it came, while the event part of the
    // report is still worked out.
    EXPECT_EQ(r.Wyznacz({7}, day0(), at(23, 59, 59)), 212);
    EXPECT_TRUE(r.Wiadomosci.empty());
    ASSERT_EQ(r.Wiersze.size(), 2u);
    EXPECT_EQ(r.Wiersze[0].Rodzaj, 1);
    EXPECT_FALSE(r.Podsumowania.empty());
}

TEST(RapKomData, MergeKeepsTimeOrderAndAMessageAtAStatusTimeStandsOnceAsTheStatus)
{
    Fixture f;
    f.add(7, {{at(5, 0), kStatus, 3, "Przed okresem", 1000000},
              {at(7, 0), kStatus, 3, "Załadunek", 1200000},
              {at(7, 30), 0, 0, "", 1210000},
              {at(9, 0), kStatus, 3, "Rozładunek", 1250500},
              {at(9, 5)}});
    // The message at 9:00:00 meets the "Rozładunek" status at that second and gives no row of its
    // own; the one a second later stays. Three statuses and three messages therefore make five
    // rows.
    f.msgs = {{7, at(6, 0), 0, "T#Op|przed załadunkiem"},
              {7, at(9, 0), 1, "Rozładunek|Jestem na miejscu u klienta"},
              {7, at(9, 0, 1), 1, "Sekundę później|tekst"}};
    TRaportKomunikacji r = f.report();
    r.Wyznacz({7}, at(4, 0), at(23, 59, 59));
    std::vector<std::pair<int, QString>> got;
    for (const TMsgRec &w : r.Wiersze)
        got.emplace_back(w.Rodzaj, w.Rodzaj == 1 ? w.Status : w.Temat);
    const std::vector<std::pair<int, QString>> want = {{1, QStringLiteral("Przed okresem")},
                                                       {0, QStringLiteral("T")},
                                                       {1, QStringLiteral("Załadunek")},
                                                       {1, QStringLiteral("Rozładunek")},
                                                       {0, QStringLiteral("Sekundę później")}};
    EXPECT_EQ(got, want);
    const TMsgRec *s = findRow(r.Wiersze, 1, at(9, 0));
    ASSERT_NE(s, nullptr);
    // The counter is divided by 1000 and cut to a whole number: 1250500 gives 1250, not 1251.
    EXPECT_EQ(s->Licznik, 1250);
    EXPECT_EQ(s->Miejsce, QStringLiteral("Polska, Poznań, Główna"));
    EXPECT_EQ(s->Pojazd, QStringLiteral("Auto 7"));
    EXPECT_EQ(RK::TekstKomorkiWiadomosci(*s, 3), QStringLiteral("1250"));
    const TMsgRec *m = findRow(r.Wiersze, 0, at(6, 0));
    ASSERT_NE(m, nullptr);
    // Column 3 is the counter. A message has none, so the cell is empty rather than "0".
    EXPECT_EQ(RK::TekstKomorkiWiadomosci(*m, 3), QString());
    EXPECT_EQ(RK::TekstKomorkiWiadomosci(*m, 1), QStringLiteral("2026-03-02 06:00:00"));
}

TEST(RapKomData, StatusEventsOfTheFirstDayBeforeTheStartCountButNotThoseFromTheEnd)
{
    Fixture f;
    // The events come by whole days and the start hour does not cut them: 1:00 stays in a report
    // starting at 6:00. A message outside the hours would be dropped, so the two kinds of row
    // follow different lower bounds. The 18:00 status falls away because it is past the end at
    // 12:00.
    f.add(7, {{at(1, 0), kStatus, 3, "Przerwa"},
              {at(10, 0), kStatus, 3, "Załadunek"},
              {at(18, 0), kStatus, 3, "Po końcu"}});
    TRaportKomunikacji r = f.report();
    r.Wyznacz({7}, at(6, 0), at(12, 0));
    ASSERT_EQ(r.Wiersze.size(), 2u);
    EXPECT_EQ(r.Wiersze[0].Status, QStringLiteral("Przerwa"));
    EXPECT_EQ(r.Wiersze[1].Status, QStringLiteral("Załadunek"));
}

TEST(RapKomData, PeriodFiguresFromTheEventsOfOneStatus)
{
    Fixture f;
    // a "Załadunek" from 8:00 to the "Rozładunek" at 10:00; counter 1 is empty, counter 2 counts
    f.add(7, {{at(8, 0), kStatus, 3, "Załadunek", 0, 100400, 5000, 0, 900},
              {at(8, 10), kDrive, 0, "", 0, 101000, 5010, 50, 1500},
              {at(8, 40), kDrive | bit(R::F1_PrzekroczeniePredkosci), 0, "", 0, 130000, 5080, 95,
               2100},
              {at(9, 0), bit(R::F1_Tankowanie), 0, "", 0, 140000, 5100, 0, 800, 120.5},
              {at(9, 20), bit(R::F1_Ubytek) | bit(R::F1_Obroty), 0, "", 0, 140000, 5100, 0, 3200,
               10.0},
              {at(9, 30), kDrive | bit(R::F1_ZanikZasilania), 0, "", 0, 141000, 5105, 30, 1400},
              // the run of driving events still open at the period's last event ends there
              {at(9, 50), kDrive, 0, "", 0, 150000, 5120, 60, 1700},
              {at(10, 0), kStatus, 3, "Rozładunek", 0, 150000, 5130, 0, 900}});
    TRaportKomunikacji r = f.report();
    r.Wyznacz({7}, day0(), at(23, 59, 59));
    ASSERT_FALSE(r.Okresy.empty());
    // The reference points into the report's own array, so the emptiness check above must come
    // first, and another Wyznacz call could leave it dangling.
    const TStateRec &p = r.Okresy[0];
    EXPECT_EQ(p.Rodzaj, TStateRec::Okres);
    EXPECT_EQ(p.Etykieta, QStringLiteral("Kod3: Załadunek"));
    EXPECT_EQ(p.Klucz, QStringLiteral("Kod3:Załadunek:7"));
    EXPECT_EQ(p.Poczatek, at(8, 0));
    // The period stops at the last event before the next status, 9:50, and not at the "Rozładunek"
    // itself at 10:00. That gives 110 minutes, not 120.
    EXPECT_DOUBLE_EQ(p.Koniec, at(9, 50));
    EXPECT_EQ(p.Czas, 110 * 60);
    // 8:10-9:00 and 9:30-9:50
    EXPECT_EQ(p.CzasJazdy, 70 * 60);
    EXPECT_EQ(p.LicznikPoczatku, 100);
    // The subtraction comes before the cut to whole kilometres: 49.6 gives 49. Subtracting the
    // already shortened readings, 150 - 100, would give 50.
    EXPECT_EQ(p.Dystans, 49); // (150000 - 100400) / 1000, whole km
    // The fuel counter runs from 5000 to 5120 in tenths of a litre, hence 12.0. The 5130 of the
    // closing status belongs to the next period.
    EXPECT_DOUBLE_EQ(p.Zuzycie, 12.0);
    EXPECT_DOUBLE_EQ(p.Zatankowano, 120.5);
    EXPECT_DOUBLE_EQ(p.Ubylo, 10.0);
    EXPECT_EQ(p.LiczbaTankowan, 1);
    // The 9:20 event carries two flags and is counted under both.
    EXPECT_EQ(p.LiczbaUbytkow, 1);
    EXPECT_EQ(p.LiczbaPrzekroczenV, 1);
    EXPECT_EQ(p.LiczbaPrzekroczenObrotow, 1);
    EXPECT_EQ(p.LiczbaZanikowZasilania, 1);
    EXPECT_DOUBLE_EQ(p.VMax, 95);
    // The highest revolutions come from the 9:20 event, which is not a driving one, so the maximum
    // is taken over all events of the period.
    EXPECT_EQ(p.ObrotyMax, 3200);
    // The average divides by the 4200 seconds of driving, not by the 6600 of the period: 49 km in
    // 70 minutes is 42 km/h.
    EXPECT_NEAR(p.VSrednia, 49.0 / 4200 * 3600, 1e-9);
    EXPECT_NEAR(p.SrednieZuzycie, 12.0 * 100 / 49, 1e-9);
    EXPECT_EQ(p.Miejsce, QStringLiteral("Polska, Poznań, Główna"));
    EXPECT_EQ(RK::TekstKomorkiStanu(p, 1), QString());
    EXPECT_EQ(RK::TekstKomorkiStanu(p, 2), QStringLiteral("2026-03-02 08:00:00"));
    EXPECT_EQ(RK::TekstKomorkiStanu(p, 6), QStringLiteral("1h50m0s"));
}

TEST(RapKomData, SummariesHeadingsAndOneEventStatuses)
{
    Fixture f;
    // vehicle 7: two "Przerwa" periods around a "Załadunek" of one event; "Koniec pracy" only at
    // the last event (driving, so no boundary event follows it)
    f.add(7, {{at(6, 0), kStatus, 3, "Przerwa", 1000},
              {at(6, 30), 0, 0, "", 11000},
              {at(7, 0), kStatus, 3, "Załadunek", 11000},
              {at(8, 0), kStatus, 3, "Przerwa", 41000},
              {at(8, 20), 0, 0, "", 41000},
              {at(9, 0), kStatus | kDrive, 3, "Koniec pracy", 41000}});
    // vehicle 9: the same "Przerwa" under the same code, and one under another code; no counter
    // at the first event
    f.add(9, {{at(6, 0), kStatus, 3, "Przerwa", 0},
              {at(7, 0), kStatus, 4, "Przerwa", 2000},
              {at(7, 15), kDrive, 0, "", 2000}});
    TRaportKomunikacji r = f.report();
    r.Wyznacz({7, 9}, day0(), at(10, 0));

    std::vector<std::pair<int, QString>> list;
    for (const TStateRec &s : r.Podsumowania)
        list.emplace_back(s.Rodzaj, s.Rodzaj == 1 ? s.Etykieta : s.Pojazd);
    // Each heading is followed directly by the vehicles that had that status. The code is part of
    // the grouping, so "Przerwa" under codes 3 and 4 makes two headings. In this data the headings
    // stand in the order in which the statuses first turn up, vehicle 7 being read before vehicle
    // 9.
    const std::vector<std::pair<int, QString>> want
            = {{1, QStringLiteral("Kod3: Przerwa")}, {2, QStringLiteral("Auto 7")},
               {2, QStringLiteral("Auto 9")},        {1, QStringLiteral("Kod3: Załadunek")},
               {2, QStringLiteral("Auto 7")},        {1, QStringLiteral("Kod3: Koniec pracy")},
               {2, QStringLiteral("Auto 7")},        {1, QStringLiteral("Kod4: Przerwa")},
               {2, QStringLiteral("Auto 9")}};
    EXPECT_EQ(list, want);

    // a period runs from its status event to the last event before the next status of its code
    const TStateRec &p7 = r.Podsumowania[1];
    EXPECT_EQ(p7.Klucz, QStringLiteral("Kod3:Przerwa:7"));
    EXPECT_EQ(p7.Liczba, 2);
    // 6:00 to 6:30 and 8:00 to 8:20. The gaps up to the next statuses at 7:00 and 9:00 are not
    // counted.
    EXPECT_EQ(p7.Czas, 1800 + 1200);
    EXPECT_EQ(p7.Dystans, 10);
    // A summary joins several periods, so it has no single start or place and leaves both blank.
    EXPECT_EQ(p7.Poczatek, 0);
    EXPECT_TRUE(p7.Miejsce.isEmpty());
    EXPECT_EQ(p7.CzasJazdy, 0);
    // With zero driving time the average speed would divide by zero, even though 10 km were
    // covered; it is left at 0 instead.
    EXPECT_DOUBLE_EQ(p7.VSrednia, 0); // no driving: not computed
    EXPECT_DOUBLE_EQ(p7.SrednieZuzycie, 0);
    // a code-4 status does not end a code-3 period
    const TStateRec &p9 = r.Podsumowania[2];
    EXPECT_EQ(p9.Liczba, 1);
    // Vehicle 9's code-3 period runs on from 6:00 to 7:15, past the code-4 status at 7:00, so the
    // two periods overlap by 15 minutes.
    EXPECT_EQ(p9.Czas, 75 * 60);
    EXPECT_EQ(p9.Dystans, 2);
    const TStateRec &h = r.Podsumowania[0];
    // A heading's key is its label plus -1 in place of a vehicle, with the space after the colon
    // kept. A vehicle's key, "Kod3:Przerwa:7", has no such space, so the two cannot be built by
    // the same concatenation.
    EXPECT_EQ(h.Klucz, QStringLiteral("Kod3: Przerwa:-1"));
    EXPECT_EQ(h.Kod, -1);
    EXPECT_EQ(h.SN, -1);
    // A heading adds up its vehicles: 2 + 1 periods, 3000 + 4500 seconds and 10 + 2 km.
    EXPECT_EQ(h.Liczba, 3);
    EXPECT_EQ(h.Czas, 3000 + 4500);
    EXPECT_EQ(h.Dystans, 12);
    EXPECT_EQ(RK::TekstKomorkiStanu(h, 0), QStringLiteral("Kod3: Przerwa"));
    EXPECT_EQ(RK::TekstKomorkiStanu(p7, 0), QStringLiteral("Auto 7"));

    // statuses of one event: their summaries exist with count 1, with no period row
    for (int i : {4, 6}) {
        const TStateRec &one = r.Podsumowania[size_t(i)];
        EXPECT_EQ(one.Liczba, 1) << i;
        EXPECT_EQ(one.Czas, 0) << i;
        for (const TStateRec &o : r.Okresy)
            EXPECT_NE(o.Klucz, one.Klucz) << i;
    }
    // Two "Przerwa" periods of vehicle 7, and one under each code for vehicle 9.
    EXPECT_EQ(r.Okresy.size(), 4u);
    EXPECT_EQ(r.Podsumowania[8].Czas, 15 * 60);
}

TEST(RapKomData, PeriodsEndAtTheReportsEndAndAVehicleWithoutEventsGivesNothing)
{
    Fixture f;
    // The report ends at 12:00, between the events at 9:00 and 13:00. The period is not cut back
    // to 9:00 but runs to the end of the report, four hours.
    f.add(7, {{at(8, 0), kStatus, 3, "Przerwa"}, {at(9, 0)}, {at(13, 0)}, {at(14, 0)}});
    TRaportKomunikacji r = f.report();
    r.Wyznacz({7, 8}, day0(), at(12, 0));
    ASSERT_EQ(r.Okresy.size(), 1u);
    // the boundary event at the end closes the period there
    EXPECT_EQ(r.Okresy[0].Czas, 4 * 3600);
    for (const TStateRec &s : r.Podsumowania)
        EXPECT_NE(s.SN, 8);
    EXPECT_EQ(r.Wiersze.size(), 1u);
}

namespace {

TStateRec stan(int kind, const char *label, const char *vehicle, int count)
{
    TStateRec r;
    r.Rodzaj = kind;
    r.Etykieta = QString::fromUtf8(label);
    r.Pojazd = QString::fromUtf8(vehicle);
    r.Liczba = count;
    // A period and a vehicle summary made with the same label and vehicle get equal keys, which is
    // how the list below finds the periods of a vehicle. The report's own keys look different, but
    // here they only have to agree with each other.
    r.Klucz = r.Etykieta + QLatin1Char(':') + r.Pojazd;
    return r;
}

std::vector<QString> names(const TStateArray &a)
{
    std::vector<QString> out;
    for (const TStateRec &r : a)
        out.push_back(r.Rodzaj == 1 ? r.Etykieta : r.Pojazd);
    return out;
}

} // namespace

TEST(RapKomView, FilterDisplayListAndExpansion)
{
    // The filter gives back indices into the unchanged rows: 0 keeps all, 1 the messages, 2 the
    // statuses.
    TMsgArray rows(4);
    rows[1].Rodzaj = 1;
    rows[3].Rodzaj = 1;
    EXPECT_EQ(RK::WierszeWiadomosci(rows, 0), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(RK::WierszeWiadomosci(rows, 1), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(RK::WierszeWiadomosci(rows, 2), (std::vector<std::size_t>{1, 3}));
    EXPECT_TRUE(RK::WierszeWiadomosci(TMsgArray(), 2).empty());

    TStateArray pods = {stan(1, "S: Przerwa", "", 3), stan(2, "S: Przerwa", "A", 2),
                        stan(2, "S: Przerwa", "B", 1), stan(1, "S: Koniec", "", 1),
                        stan(2, "S: Koniec", "A", 1)};
    TStateArray okresy = {stan(0, "S: Przerwa", "A", 1), stan(0, "S: Przerwa", "B", 1),
                          stan(0, "S: Przerwa", "A", 1)};
    EXPECT_EQ(RK::ListaStanow(pods, okresy, 0).size(), 5u);
    // Mode 1 puts each vehicle's periods right under it: heading, A, periods 0 and 2, B, period 1,
    // heading, A. For an entry with Okres set, Indeks counts in okresy and not in the summaries.
    const auto all = RK::ListaStanow(pods, okresy, 1);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_TRUE(all[2].Okres && all[2].Indeks == 0);
    EXPECT_TRUE(all[3].Okres && all[3].Indeks == 2);
    EXPECT_TRUE(all[5].Okres && all[5].Indeks == 1);

    RK::ListaStanow(pods, okresy, 0);
    // a heading's double click expands all of its vehicles, the next collapses them
    pods[2].Rozwiniety = 1;
    EXPECT_TRUE(RK::PrzelaczRozwiniecie(pods, 0));
    EXPECT_EQ(RK::ListaStanow(pods, okresy, 2).size(), 8u);
    EXPECT_FALSE(RK::PrzelaczRozwiniecie(pods, 0));
    EXPECT_EQ(RK::ListaStanow(pods, okresy, 2).size(), 5u);
    EXPECT_TRUE(RK::PrzelaczRozwiniecie(pods, 2));
    EXPECT_EQ(RK::ListaStanow(pods, okresy, 2).size(), 6u);
    EXPECT_EQ(pods[4].Rozwiniety, 0);
}

TEST(RapKomView, SortingOfBothTables)
{
    TMsgArray rows(4);
    const char *vehicles[] = {"B", "A", "B", "A"};
    const int hours[] = {9, 10, 7, 8};
    for (int i = 0; i < 4; ++i) {
        rows[size_t(i)].Pojazd = QLatin1String(vehicles[i]);
        rows[size_t(i)].Czas = at(hours[i], 0);
        // Remembers the row's original place, so the order after sorting can be read back.
        rows[size_t(i)].Licznik = i;
    }
    ASSERT_TRUE(RK::SortujWiadomosci(rows, 1, true));
    EXPECT_EQ(rows[0].Czas, at(10, 0));
    EXPECT_EQ(rows[3].Czas, at(7, 0));
    // The sort before left the times descending, so the ascending times within each vehicle come
    // from this sort itself and not from a kept order.
    ASSERT_TRUE(RK::SortujWiadomosci(rows, 0, true));
    std::vector<int> order;
    for (const TMsgRec &r : rows)
        order.push_back(r.Licznik);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 3, 1})); // B then A, each by time ascending
    // A column that cannot be sorted by is reported with false.
    EXPECT_FALSE(RK::SortujWiadomosci(rows, 7, true));

    TStateArray pods = {stan(1, "S: Przerwa", "", 3), stan(2, "S: Przerwa", "B", 2),
                        stan(2, "S: Przerwa", "A", 1), stan(1, "S: Koniec", "", 1),
                        stan(2, "S: Koniec", "C", 1)};
    // The last argument runs the other way than for the messages: true gives ascending order here,
    // but descending times above. The vehicles are ordered within their own heading and never
    // leave it.
    ASSERT_TRUE(RK::SortujStany(pods, 0, true));
    EXPECT_EQ(names(pods), (std::vector<QString>{"S: Koniec", "C", "S: Przerwa", "A", "B"}));
    // Column 1 orders by count, here from the largest: 3 before 1 among the headings, 2 before 1
    // among the vehicles.
    ASSERT_TRUE(RK::SortujStany(pods, 1, false));
    EXPECT_EQ(names(pods), (std::vector<QString>{"S: Przerwa", "B", "A", "S: Koniec", "C"}));
    EXPECT_FALSE(RK::SortujStany(pods, 6, true));
}

TEST(RapKomView, OptionsFileIsOneInt32WrittenWhenMissing)
{
    // The options take no path, so the temporary folder has to exist before they are read or
    // written.
    velmo::test::TempProgramFolder dir;
    TOpcjeRaportuKomunikacji o;
    // Set beforehand to show that loading without a file resets the value to 0 instead of leaving
    // it alone.
    o.Wyswietlaj = 2;
    o.Wczytaj();
    EXPECT_EQ(o.Wyswietlaj, 0);
    EXPECT_EQ(dir.read(QStringLiteral("ev_rap_kom.bic")), QByteArray(4, '\0'));
    o.Wyswietlaj = 2;
    ASSERT_TRUE(o.Zapisz());
    // The number is stored lowest byte first. The length 4 must be given, as the zero bytes would
    // otherwise end the text after the first one.
    EXPECT_EQ(dir.read(QStringLiteral("ev_rap_kom.bic")), QByteArray("\x02\x00\x00\x00", 4));
    TOpcjeRaportuKomunikacji again;
    again.Wczytaj();
    EXPECT_EQ(again.Wyswietlaj, 2);
}
