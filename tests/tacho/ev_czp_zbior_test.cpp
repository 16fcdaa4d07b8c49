// The driver's event collection of the working-time report from device events: the runs and
// their separators, the group headers, the driver's vehicles, the download text, the widened
// search, the reading with its bar and cancel, and "Wyznacz" with its download and callback.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "support/TestSupport.h"
#include "tacho/EV_ZbieranieCzasuPracy.h"
#include "tacho/EV_ZdarzeniaKierowcy.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <random>

namespace evczpzbior {

using namespace czas_pracy;

// The expected days are offsets from this number, while the vehicle entries spell the same day as
// "2026-03-09". Both have to change together, and the day must stay a Monday for the tests that
// round to full weeks.
constexpr int kPn = 46090;              // Monday 2026-03-09
constexpr std::int32_t kKierowca = 501; // the driver of the report
constexpr std::int32_t kObcy = 777;     // another driver
constexpr std::int32_t kObcy2 = 778;

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// A record of vehicle `v` (SN 100 + v) with a time that names it: day + v hours + i minutes.
TRekZdarzenie rek(int v, int i, int dzien = kPn, std::array<std::int32_t, 4> ids = {})
{
    TRekZdarzenie r;
    r.UstawSN(100 + v);
    // The time is the name of the record: vehicle 1, record 2 lies at 01:02, and opis turns that
    // back into "b2". This works for vehicles below 24 and for fewer than 60 records each.
    r.UstawCzas(dzien + v / 24.0 + i / 1440.0);
    // The identifier words are numbered from 1, the array from 0.
    for (int k = 0; k < 4; ++k)
        r.UstawId(k + 1, ids[std::size_t(k)]);
    return r;
}

// One vehicle's records from letters: 'k' the driver in word 1, '2' the driver in word 2 (as a
// co-driver), '4' in word 4, 'x' another driver, '.' nobody, 't' a tachograph state word in
// word 1 with the driver's id after it (the marking clears both).
ListaZdarzen pojazd(int v, const std::string &znaki, int dzien = kPn)
{
    ListaZdarzen l;
    for (std::size_t i = 0; i < znaki.size(); ++i) {
        // The words start at zero for each record, so '.' and any letter the switch does not know
        // give a record without a driver.
        std::array<std::int32_t, 4> ids{};
        switch (znaki[i]) {
        case 'k':
            ids = {kKierowca, 0, 0, 0};
            break;
        case '2':
            ids = {kObcy, kKierowca, 0, 0};
            break;
        case '4':
            ids = {kObcy, 0, 0, kKierowca};
            break;
        case 'x':
            ids = {kObcy, kObcy2, 0, 0};
            break;
        case 't':
            // The top bit is set, so the number does not fit a positive 32-bit integer. It is
            // built unsigned and then cast, and the word ends up negative.
            ids = {std::int32_t(0x80000000u | 0x12u), kKierowca, 0, 0};
            break;
        default:
            break;
        }
        l.push_back(rek(v, int(i), dzien, ids));
    }
    return l;
}

// The list as tokens: "a3" the record 3 of vehicle 0 ("b" vehicle 1...), "S:a3" a separator
// copied from it, "S:-" a separator of zeros, "H:501" a driver header.
std::string opis(const ListaZdarzen &lista)
{
    std::string out;
    for (const TRekZdarzenie &r : lista) {
        if (!out.empty())
            out += ' ';
        // Headers have to be handled first: their time is 0, so the code below would print them as
        // "-" and lose the driver's id.
        if (CzyNaglowek(r)) {
            out += "H:" + std::to_string(r.Id(1));
            continue;
        }
        // This name remains for a record with time 0, as in a separator made without any event to
        // copy.
        std::string nazwa = "-";
        if (r.Czas() != 0) {
            // Rounding is needed because a day fraction is not exact: 62 minutes may come back as
            // 61.9999 and would be cut to 61. The whole days are dropped, so records of one
            // vehicle on different days can print the same name.
            const long minuty = std::lround((r.Czas() - std::floor(r.Czas())) * 1440);
            nazwa = std::string(1, char('a' + minuty / 60)) + std::to_string(minuty % 60);
        }
        out += CzySeparator(r) ? "S:" + nazwa : nazwa;
    }
    return out;
}

// --- the runs and their separators -------------------------------------------------------------

struct PrzypadekWyboru
{
    const char *nazwa;
    // One string for each vehicle; its position is the vehicle number and so the letter in the
    // expected text. An empty string is a vehicle without any event.
    std::vector<std::string> pojazdy;
    const char *oczekiwane;
};

TEST(EvCzpZbiorWybor, RunsAndSeparatorsOfTheTable)
{
    const PrzypadekWyboru przypadki[] = {
            {"between two foreign drivers: closed by the first foreign event",
             {"xkx"},
             "S:a0 a1 S:a2"},
            {"a run at the start: the leading separator is the driver's own first event",
             {"kkx"},
             "S:a0 a0 a1 S:a2"},
            {"a run to the end: closed by the vehicle's last event", {"xkk"}, "S:a0 a1 a2 S:a2"},
            {"no event of the driver: the leading separator alone", {"x.x"}, "S:a0"},
            {"two runs of one vehicle", {"kxxkx"}, "S:a0 a0 S:a1 a3 S:a4"},
            {"the id in the co-driver's and in the fourth word", {".2.4"}, "S:a0 a1 S:a2 a3 S:a3"},
            {"a first vehicle without events: a separator of zeros", {"", "xk"}, "S:- b1 S:b1"},
            {"a later vehicle without events adds nothing",
             {"xk", "", "kx"},
             "S:a0 a1 S:a1 c0 S:c1"},
            {"every vehicle without events", {"", ""}, "S:-"},
            {"runs across vehicles keep the vehicles' order", {"kx", "xk"}, "S:a0 a0 S:a1 b1 S:b1"},
    };
    for (const PrzypadekWyboru &p : przypadki) {
        // One list collects all vehicles of a case, because what a vehicle adds depends on what is
        // already there.
        ListaZdarzen cel;
        // Only the first vehicle puts a leading separator. For "kx" and "xk" the first gives "S:a0
        // a0 S:a1"; the second finds the list closed by a separator and adds just "b1 S:b1".
        for (std::size_t v = 0; v < p.pojazdy.size(); ++v)
            WybierzZdarzeniaKierowcy(cel, pojazd(int(v), p.pojazdy[v]), kKierowca);
        EXPECT_EQ(opis(cel), p.oczekiwane) << p.nazwa;
    }
}

TEST(EvCzpZbiorWybor, SeparatorIsAWholeCopyWithSnMinusOne)
{
    ListaZdarzen rekordy = pojazd(0, "xkx");
    // Counter and inputs take no part in choosing events. They are set so that a separator copying
    // only the time would fail the byte comparison.
    rekordy[2].UstawLicznik2(123456);
    rekordy[2].UstawWejscia(0x9);
    ListaZdarzen cel;
    WybierzZdarzeniaKierowcy(cel, rekordy, kKierowca);
    ASSERT_EQ(cel.size(), 3u);
    TRekZdarzenie oczekiwany = rekordy[2];
    oczekiwany.UstawSN(-1);
    EXPECT_EQ(cel[2].bajty, oczekiwany.bajty);
    EXPECT_EQ(cel[1].bajty, rekordy[1].bajty) << "the driver's events are copied whole";
    TRekZdarzenie zera;
    zera.UstawSN(-1);
    // Without a source record the separator is an empty record with SN -1, which opis prints as
    // "S:-".
    EXPECT_EQ(Separator(nullptr).bajty, zera.bajty);
}

TEST(EvCzpZbiorWybor, NoIdIsNoDriver)
{
    // empty identifier words hold 0: an id of 0 or below must not take them for the driver
    ListaZdarzen cel;
    WybierzZdarzeniaKierowcy(cel, pojazd(0, "..."), 0);
    EXPECT_EQ(opis(cel), "S:a0");
    // A negative id is refused even when a word holds exactly that number. State words are
    // negative numbers too, so a plain comparison could take one for a driver.
    EXPECT_FALSE(NosiKierowce(rek(0, 0, kPn, {-5, 0, 0, 0}), -5));
}

// The contract over many random vehicles: a separator first and last, never two in a row, every
// other record the driver's, and every one of his events once, in order.
TEST(EvCzpZbiorKontrakt, SeparatorsFenceEveryRunNeverTwoInARow)
{
    // The fixed seed makes the same vehicles on every run, so a failure can be repeated.
    std::mt19937 los(81);
    // 'k' stands twice and '2' also carries the driver, so about three events in five are his.
    // Runs of several events and runs touching either end of a vehicle come up often.
    const char litery[] = {'k', 'k', 'x', '.', '2'};
    for (int proba = 0; proba < 300; ++proba) {
        ListaZdarzen cel, jego;
        const int pojazdow = int(los() % 4) + 1;
        for (int v = 0; v < pojazdow; ++v) {
            // The length is 0 to 8, so vehicles without events are part of the mix, also in first
            // place.
            std::string znaki(los() % 9, '.');
            for (char &c : znaki)
                c = litery[los() % 5];
            const ListaZdarzen r = pojazd(v, znaki);
            // The expected events are picked one by one with NosiKierowce, without any notion of
            // runs, and serve as the reference for content and order.
            for (const TRekZdarzenie &e : r)
                if (NosiKierowce(e, kKierowca))
                    jego.push_back(e);
            WybierzZdarzeniaKierowcy(cel, r, kKierowca);
        }
        // Even a driver without events gets a leading separator, so the list cannot be empty. The
        // check is fatal because front and back need at least one element.
        ASSERT_FALSE(cel.empty());
        EXPECT_TRUE(CzySeparator(cel.front())) << opis(cel);
        EXPECT_TRUE(CzySeparator(cel.back())) << opis(cel);
        ListaZdarzen zebrane;
        for (std::size_t i = 0; i < cel.size(); ++i) {
            if (i > 0) {
                // Two separators in a row would mean an empty run, for instance when a vehicle
                // opens with its own separator after the previous one was closed.
                EXPECT_FALSE(CzySeparator(cel[i]) && CzySeparator(cel[i - 1])) << opis(cel);
            }
            if (!CzySeparator(cel[i])) {
                EXPECT_TRUE(NosiKierowce(cel[i], kKierowca)) << opis(cel);
                zebrane.push_back(cel[i]);
            }
        }
        // The counts must agree before the elementwise comparison, which would otherwise read past
        // the end of the shorter list.
        ASSERT_EQ(zebrane.size(), jego.size()) << opis(cel);
        for (std::size_t i = 0; i < jego.size(); ++i)
            EXPECT_EQ(zebrane[i].bajty, jego[i].bajty);
        // a run of one vehicle never runs into the next vehicle's run without a separator
        for (std::size_t i = 1; i < cel.size(); ++i)
            if (!CzySeparator(cel[i]) && !CzySeparator(cel[i - 1])) {
                // Two neighbours that are both events must come from the same vehicle. If the
                // closing separator of a vehicle were missing, its last event would stand directly
                // before one with another SN.
                EXPECT_EQ(cel[i].SN(), cel[i - 1].SN()) << opis(cel);
            }
    }
}

TEST(EvCzpZbiorKontrakt, DriverHeaderHoldsIdTimeZeroAndNameAndNothingElse)
{
    const QString nazwa = u8("Łukasz Żółkiewski-Ściborski z Przemyśla");
    const QString dluga = nazwa + u8(" i dalej");
    ASSERT_GT(dluga.size(), 40);
    const TRekZdarzenie h = NaglowekKierowcy(kKierowca, dluga);
    // SN tells the special records apart: -1 is a separator, -2 a driver header. Real records here
    // have 100 and above.
    EXPECT_EQ(h.SN(), -2);
    EXPECT_EQ(h.Id(1), kKierowca);
    EXPECT_EQ(h.Czas(), 0.0);
    // The name is cut after conversion. Cp1250 uses one byte for a character, so 40 bytes are 40
    // characters; cutting UTF-8 could split a Polish letter.
    const QByteArray bajty = velmo::toCp1250(dluga).left(40);
    // The name field is a length byte at 96 followed by the text in bytes 97 to 136.
    EXPECT_EQ(h.bajty[96], 40) << "the name cut to the 40 characters of its field";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(h.bajty.data()) + 97, 40), bajty);
    EXPECT_EQ(NazwaZNaglowka(h), velmo::fromCp1250(bajty));
    // The bytes left out are the SN in 0 to 3, the first identifier word in 52 to 55 and the name
    // field in 96 to 136. The time is not left out, as it has to be zero anyway.
    for (std::size_t i = 0; i < h.bajty.size(); ++i)
        if (i >= 4 && !(i >= 52 && i < 56) && !(i >= 96 && i < 137)) {
            EXPECT_EQ(h.bajty[i], 0) << i;
        }
}

// --- what the collection reads -----------------------------------------------------------------

// The name cache of a small fleet: vehicle v has id 10 + v, SN 100 + v, the name "P<v>".
class Nazwy : public TNazwyZbierania
{
public:
    // Device types that differ from the ordinary 1, by vehicle id. The tests use 15 for the type
    // that is neither downloaded nor searched.
    std::map<std::int32_t, std::int32_t> TP1;
    std::map<std::int32_t, std::int32_t> SN; // overrides of 100 + v
    std::map<std::int32_t, ListaPojazdowKierowcy> KTCH;
    std::int32_t SNPojazdu(std::int32_t id) override
    {
        const auto it = SN.find(id);
        // Id 12 gives SN 102. An entry in the map wins even if it is 0, which is how a test makes
        // a vehicle without a serial number.
        return it != SN.end() ? it->second : 100 + (id - 10);
    }
    QString NazwaPojazdu(std::int32_t id) override { return QStringLiteral("P%1").arg(id - 10); }
    std::int32_t PojazdTP1(std::int32_t id) override
    {
        const auto it = TP1.find(id);
        return it != TP1.end() ? it->second : 1;
    }
    QString NazwaKierowcy(std::int32_t id) override
    {
        return QStringLiteral("Kierowca %1").arg(id);
    }
    void PozycjeKTCH(std::int32_t id, ListaPojazdowKierowcy &lista) override
    {
        // Entries are appended and what the list already holds stays. A driver without an entry in
        // the map adds nothing.
        for (const TPojazdKierowcy &p : KTCH[id])
            lista.push_back(p);
    }
};

// The cached days of the fleet: records per SN, each in the file of its day.
struct Pamiec
{
    std::map<std::int32_t, ListaZdarzen> rekordy;
    struct Odczyt
    {
        std::int32_t sn;
        std::int64_t od, do_;
        bool operator==(const Odczyt &) const = default;
    };
    // Every call of the reader in order, so tests can check which vehicles were read, over which
    // days and how often.
    std::vector<Odczyt> odczyty;
    TCzytnikDni czytnik()
    {
        // The reader keeps a pointer to this object, so the object must outlive it. In the
        // fixtures both belong to the same test.
        return [this](std::int32_t sn, std::int64_t od, std::int64_t do_) {
            // The call is noted before any record is looked up, so a reading that finds nothing
            // counts as well.
            odczyty.push_back({sn, od, do_});
            ListaZdarzen out;
            for (const TRekZdarzenie &r : rekordy[sn])
                if (velmo::dayNumber(r.Czas()) >= od && velmo::dayNumber(r.Czas()) <= do_)
                    out.push_back(r);
            return out;
        };
    }
    void dodaj(const ListaZdarzen &l)
    {
        for (const TRekZdarzenie &r : l)
            rekordy[r.SN()].push_back(r);
    }
};

class Postep : public TPostepZbierania
{
public:
    // One log for all calls, so a test can check their order and not only that they happened.
    QStringList zapis;
    int przerwijPo = -1; // the cancel flag is set after this many steps
    int kroki = 0;
    void Pokaz(const QString &t, int n) override
    {
        zapis << QStringLiteral("Pokaz %1 %2").arg(t).arg(n);
    }
    std::function<void()> przyEtykiecie; // what the window messages handled there do
    void Etykieta(const QString &t) override
    {
        zapis << t;
        // It runs inside the label call, in the middle of a reading. A test can start something
        // here, as a user's click would.
        if (przyEtykiecie)
            przyEtykiecie();
    }
    void Krok() override
    {
        ++kroki;
        zapis << QStringLiteral("Krok");
    }
    void Ukryj() override { zapis << QStringLiteral("Ukryj"); }
    void Zakoncz() override { zapis << QStringLiteral("Zakoncz"); }
    void WyczyscPrzerwanie() override { zapis << QStringLiteral("Wyczysc"); }
    // With the default of -1 the reading is never cancelled. The flag depends on the steps alone,
    // so WyczyscPrzerwanie, called at the start of a reading, does not undo it.
    bool Przerwano() override { return przerwijPo >= 0 && kroki >= przerwijPo; }
};

class EvCzpZbiorOdczyt : public ::testing::Test
{
protected:
    Nazwy nazwy;
    Pamiec pamiec;
    Postep postep;
    TUslugiZbierania uslugi() { return {pamiec.czytnik(), &nazwy, &postep}; }
    static TPojazdKierowcy wpis(int v, const char *data)
    {
        // The id follows the rule of Nazwy: entry v is id 10 + v and is read under SN 100 + v.
        return {10 + v, QString::fromLatin1(data)};
    }
};

TEST_F(EvCzpZbiorOdczyt, ReadsTheDaysWithTheMarginMarksTheWordsAndShowsTheBar)
{
    pamiec.dodaj(pojazd(0, "xk", kPn - 3)); // before the margin
    pamiec.dodaj(pojazd(0, "xkx", kPn - 2));
    // The first record has a state word before the driver's id. Reading clears both words, so only
    // the third record, an ordinary one, may count as his.
    pamiec.dodaj(pojazd(1, "t.k", kPn + 1));
    ListaZdarzen cel;
    // The times are cut to days before the margin of 2 is applied: Monday 06:00 gives kPn - 2, and
    // the end at kPn + 2.9 gives kPn + 4.
    EXPECT_TRUE(ZdarzeniaKierowcy(uslugi(), kKierowca,
                                  {wpis(0, "2026-03-09"), wpis(1, "2026-03-09")}, kPn + 0.25,
                                  kPn + 2 + 0.9, 2, cel));
    EXPECT_EQ(pamiec.odczyty,
              (std::vector<Pamiec::Odczyt>{{100, kPn - 2, kPn + 4}, {101, kPn - 2, kPn + 4}}));
    // the state word before the driver's id in word 2 clears it: only the third record is his
    EXPECT_EQ(opis(cel), "S:a0 a1 S:a2 b2 S:b2");
    // The bar is shown with the number of vehicles and an old cancel flag is cleared before the
    // first vehicle. Each vehicle then sets its label and makes one step, and the bar is hidden at
    // the end.
    EXPECT_EQ(postep.zapis, QStringList({u8("Pokaz Przetwarzanie pojazdu 2"), "Wyczysc", "P0",
                                         "Krok", "P1", "Krok", "Ukryj"}));
}

TEST_F(EvCzpZbiorOdczyt, CancelSkipsTheVehiclesAfterTheCurrentOne)
{
    for (int v = 0; v < 3; ++v)
        pamiec.dodaj(pojazd(v, "k"));
    // The flag rises with the step that ends the first vehicle, so this vehicle is still taken
    // completely.
    postep.przerwijPo = 1;
    ListaZdarzen cel;
    EXPECT_FALSE(
            ZdarzeniaKierowcy(uslugi(), kKierowca,
                              {wpis(0, "2026-03-09"), wpis(1, "2026-03-09"), wpis(2, "2026-03-09")},
                              kPn, kPn, 2, cel));
    EXPECT_EQ(pamiec.odczyty.size(), 1u);
    // What was gathered before the cancel stays in the list and is properly closed with a
    // separator; only the return value tells that it is incomplete.
    EXPECT_EQ(opis(cel), "S:a0 a0 S:a0");
    EXPECT_EQ(postep.zapis.last(), "Ukryj");
}

TEST_F(EvCzpZbiorOdczyt, AVehicleAssignedBeforeThePeriodIsNotRead)
{
    pamiec.dodaj(pojazd(0, "k"));
    pamiec.dodaj(pojazd(1, "k"));
    pamiec.dodaj(pojazd(2, "k"));
    TZakresZbierania z;
    z.IdKierowcy = kKierowca;
    // Only an entry dated before the first day is skipped. The one of March 20 lies after the
    // period and is read all the same.
    z.PojazdyKierowcy = {wpis(0, "2026-03-08"), wpis(1, "2026-03-09"), wpis(2, "2026-03-20")};
    // The period starts at noon, yet the entry of the same day counts, so the comparison is by day
    // and not by time.
    z.Od = kPn + 0.5;
    z.Do = kPn + 1;
    const ListaZdarzen l = WczytajZdarzenia(uslugi(), z, 2);
    ASSERT_EQ(pamiec.odczyty.size(), 2u);
    EXPECT_EQ(pamiec.odczyty[0].sn, 101) << "the assignment day itself is read";
    EXPECT_EQ(pamiec.odczyty[1].sn, 102);
    EXPECT_EQ(opis(l), "S:b0 b0 S:b0 c0 S:c0");
    EXPECT_EQ(postep.zapis.last(), "Zakoncz");
}

TEST_F(EvCzpZbiorOdczyt, GroupDriversShareTheVehiclesAndOneWithoutEventsGetsSeparatorsOnly)
{
    const std::int32_t drugi = 502, trzeci = 503;
    ListaZdarzen a = pojazd(0, "kx.");
    // The driver is placed by hand into word 2 of a record that was empty, and below into word 1
    // of another vehicle. Both drivers thus have events in both vehicles, but never in the same
    // record.
    a[2].UstawId(2, drugi);
    pamiec.dodaj(a);
    ListaZdarzen b = pojazd(1, ".k");
    b[0].UstawId(1, drugi);
    pamiec.dodaj(b);
    TZakresZbierania z;
    z.Grupowo = true;
    z.IdKierowcy = 999; // the single-mode driver is not read
    z.Grupa = {{kKierowca, 0}, {drugi, 0}, {trzeci, 0}};
    z.PojazdyKierowcy = {wpis(0, "2026-03-09"), wpis(1, "2026-03-09")};
    z.Od = kPn;
    z.Do = kPn;
    const ListaZdarzen l = WczytajZdarzenia(uslugi(), z, 2);
    // Each header starts a new list for its driver, with a leading separator again. For 502 the
    // events a2 and b0 are closed by a2 itself, the last of its vehicle, and by b1, the next
    // foreign one.
    EXPECT_EQ(opis(l), "H:501 S:a0 a0 S:a1 b1 S:b1 "
                       "H:502 S:a0 a2 S:a2 b0 S:b1 "
                       "H:503 S:a0");
    EXPECT_EQ(NazwaZNaglowka(l[0]), u8("Kierowca 501"));
    // Three drivers times two vehicles: the records are read again for each driver and not kept
    // between them.
    EXPECT_EQ(pamiec.odczyty.size(), 6u) << "every driver against the same two vehicles";
}

TEST_F(EvCzpZbiorOdczyt, GroupWithAFirstVehicleWithoutEventsStartsEachDriverWithZeros)
{
    pamiec.dodaj(pojazd(1, "k"));
    TZakresZbierania z;
    z.Grupowo = true;
    z.Grupa = {{kKierowca, 0}, {kObcy, 0}};
    z.PojazdyKierowcy = {wpis(0, "2026-03-09"), wpis(1, "2026-03-09")};
    z.Od = z.Do = kPn;
    // The first vehicle alone decides the leading separator. It has no events, so both drivers
    // start with zeros, and the second driver gets only that, although vehicle 1 does have
    // records.
    EXPECT_EQ(opis(WczytajZdarzenia(uslugi(), z, 2)), "H:501 S:- b0 S:b0 H:777 S:-");
}

TEST_F(EvCzpZbiorOdczyt, CancelInAGroupStopsTheWholeReading)
{
    for (int v = 0; v < 2; ++v)
        pamiec.dodaj(pojazd(v, "k"));
    postep.przerwijPo = 1;
    TZakresZbierania z;
    z.Grupowo = true;
    z.Grupa = {{kKierowca, 0}, {kObcy, 0}};
    z.PojazdyKierowcy = {wpis(0, "2026-03-09"), wpis(1, "2026-03-09")};
    z.Od = z.Do = kPn;
    // The second driver gets no header either, so a cancelled list does not suggest that he was
    // examined and had no events.
    EXPECT_EQ(opis(WczytajZdarzenia(uslugi(), z, 2)), "H:501 S:a0 a0 S:a0");
    EXPECT_EQ(pamiec.odczyty.size(), 1u);
}

// --- the vehicles ------------------------------------------------------------------------------

TEST_F(EvCzpZbiorOdczyt, DownloadTextLeavesOutDeviceType15AndVehiclesWithoutSerial)
{
    // Id 11 is dropped for its type and id 13 for its serial number of 0. The commas stand only
    // between the remaining numbers, and with nothing left the text is empty.
    nazwy.TP1[11] = 15;
    nazwy.SN[13] = 0;
    EXPECT_EQ(ListaSN(nazwy, {10, 11, 12, 13, 14}), QByteArray("100,102,104"));
    EXPECT_EQ(ListaSN(nazwy, {11}), QByteArray());
    EXPECT_EQ(ListaSN(nazwy, {}), QByteArray());
}

TEST_F(EvCzpZbiorOdczyt, SearchFindsTheDriversVehiclesButNotType15)
{
    nazwy.TP1[11] = 15;
    pamiec.dodaj(pojazd(0, "xk", kPn + 1));
    pamiec.dodaj(pojazd(1, "k", kPn + 1));  // type 15
    pamiec.dodaj(pojazd(2, "xx", kPn + 1)); // someone else's
    pamiec.dodaj(pojazd(3, "k", kPn + 9));  // outside the days
    ListaPojazdowKierowcy lista;
    // The last day is passed before the first one. The search itself adds no margin, so the reader
    // gets exactly kPn to kPn + 2.
    SzukajPojazdowKierowcy(uslugi(), {kKierowca}, kPn + 2, kPn, {10, 11, 12, 13}, lista);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].IdPojazdu, 10);
    // The event lies on March 10, but the entry takes the last day searched, not the day of the
    // event.
    EXPECT_EQ(lista[0].Data, "2026-03-11") << "the last day's date";
    for (const Pamiec::Odczyt &o : pamiec.odczyty) {
        EXPECT_NE(o.sn, 101) << "type 15 is not searched";
        EXPECT_EQ(o.od, kPn);
        EXPECT_EQ(o.do_, kPn + 2);
    }
}

TEST_F(EvCzpZbiorOdczyt, DriversAndGroupsVehicleListsAndTheirLines)
{
    // Vehicle 0 appears twice with different dates. Only the first entry survives, so the order of
    // the driver's entries decides the date.
    nazwy.KTCH[kKierowca] = {wpis(0, "2026-03-01"), wpis(2, "2026-02-01"), wpis(0, "2026-03-05")};
    nazwy.KTCH[kObcy] = {wpis(2, "2026-03-07"), wpis(1, "2026-03-02")};
    const ListaPojazdowKierowcy jego = PojazdyKierowcy(nazwy, kKierowca);
    ASSERT_EQ(jego.size(), 2u) << "no vehicle twice";
    const ListaPojazdowKierowcy grupa = PojazdyGrupy(nazwy, {{kKierowca, 0}, {kObcy, 0}});
    ASSERT_EQ(grupa.size(), 3u);
    // The group list keeps the order of discovery: 10 and 12 from the first driver, then 11, the
    // only new vehicle of the second.
    EXPECT_EQ(grupa[1].IdPojazdu, 12);
    EXPECT_EQ(grupa[1].Data, "2026-02-01") << "the first entry's date stays";
    EXPECT_EQ(grupa[2].IdPojazdu, 11);
    EXPECT_EQ(LiniePojazdow(nazwy, grupa),
              QStringList({"P0  2026-03-01", "P2  2026-02-01", "P1  2026-03-02"}));
}

// --- "Wyznacz" and the callback ------------------------------------------------------------------

struct Zadanie
{
    QByteArray pojazdy;
    std::int32_t dzienOd, dzienDo;
    TDateTime poczatek, koniec;
    std::uint8_t tryb;
    bool przelicz;
    QString opis;
    int kolejka;
    std::function<void()> po;
};

class Kolejka : public TKolejkaZdarzen
{
public:
    std::vector<Zadanie> zadania;
    void DodajZadanie(const QByteArray &pojazdy, std::int32_t dzienOd, std::int32_t dzienDo,
                      TDateTime poczatek, TDateTime koniec, std::uint8_t tryb, bool przelicz,
                      std::function<void()> po, const QString &opis, int kolejka) override
    {
        // The callback is only stored. The run stays in its downloading state until a test calls
        // pobrano, so tests can change the period or the clock in between.
        zadania.push_back({pojazdy, dzienOd, dzienDo, poczatek, koniec, tryb, przelicz, opis,
                           kolejka, std::move(po)});
    }
};

class Okno : public TOknoZbierania
{
public:
    QStringList zapis;
    std::vector<TWynikZbierania> wyniki;
    // Messages are the only entries with ": " in them. The test of the start checks finds them by
    // that, so other entries must not contain it.
    void Komunikat(const QString &t, const QString &c) override { zapis << c + ": " + t; }
    void Zajety(bool z) override { zapis << (z ? "zajety" : "wolny"); }
    void PokazPodsumowanie() override { zapis << "Podsumowanie"; }
    void OkresZmieniony() override { zapis << "okres"; }
    void OdznaczPrzelicz(bool s) override { zapis << (s ? "odznacz+serwer" : "odznacz"); }
    void UkryjPrzelicz() override { zapis << "ukryj Przelicz"; }
    void PasekJednegoEtapu() override { zapis << "pasek"; }
    void Zebrano(TWynikZbierania w) override
    {
        wyniki.push_back(w);
        zapis << "zebrano";
    }
};

class EvCzpZbiorWyznacz : public EvCzpZbiorOdczyt
{
protected:
    // The start checks call this again for each case. It makes a new run and a new queue, but
    // keeps the window and its log.
    void SetUp() override
    {
        z = std::make_unique<TZbieranieCzasuPracy>();
        kolejka = std::make_shared<Kolejka>();
        // The names are a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. The usual one would delete an object that was not created with new.
        nazwyPtr = std::shared_ptr<TNazwyZbierania>(&nazwy, [](TNazwyZbierania *) {});
        z->UstawKolejke(kolejka);
        z->UstawNazwy(nazwyPtr);
        z->UstawCzytnik(pamiec.czytnik());
        z->UstawOkno(&okno);
        // The clock reads the member at each call, so a test can move the time between the start
        // and the callback.
        z->UstawZegar([this] { return zegar; });
        // Rounding to full weeks is switched off here; otherwise the Wednesday start would move to
        // Monday and shift the expected days.
        opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, false);
        z->UstawOpcje(&opcje.Rekord);
        // Wednesday 06:30 to Friday 18:15 of the week of kPn
        z->Okres = {kPn + 2, 6.5 / 24, kPn + 4, 18.25 / 24};
        z->IdKierowcy = kKierowca;
    }
    // the callback the queue got, as the queue makes it
    void pobrano()
    {
        // Exactly one task must be waiting, which also catches a second task queued by mistake.
        ASSERT_EQ(kolejka->zadania.size(), 1u);
        kolejka->zadania.back().po();
    }

    // It lies after the default period, so the end is not cut unless a test sets the clock back.
    TDateTime zegar = kPn + 7 + 0.5; // the next Monday noon
    velmo::test::TempProgramFolder dir;
    velmo::WorkingTimeReportOptions opcje;
    std::unique_ptr<TZbieranieCzasuPracy> z;
    std::shared_ptr<Kolejka> kolejka;
    std::shared_ptr<TNazwyZbierania> nazwyPtr;
    Okno okno;
};

TEST_F(EvCzpZbiorWyznacz, QueuesTheChosenVehiclesWithTheArgumentsOfTheDownload)
{
    nazwy.TP1[12] = 15;
    z->WybranePojazdy = {10, 12, 11};
    z->Przelicz = true;
    EXPECT_EQ(z->Wyznacz(), TZbieranieCzasuPracy::TStart::Pobieranie);
    ASSERT_EQ(kolejka->zadania.size(), 1u);
    const Zadanie &q = kolejka->zadania[0];
    // Id 12 has type 15 and drops out. The others keep the order of choice: 10 and 11 give 100 and
    // 101.
    EXPECT_EQ(q.pojazdy, QByteArray("100,101"));
    // The download reaches two days back before the start but not past the end, while the later
    // reading has the margin on both sides.
    EXPECT_EQ(q.dzienOd, kPn + 2 - 2);
    EXPECT_EQ(q.dzienDo, kPn + 4);
    EXPECT_EQ(q.poczatek, 0.0);
    EXPECT_EQ(q.koniec, 0.0);
    EXPECT_EQ(q.tryb, 0);
    EXPECT_TRUE(q.przelicz) << "the recompute flag of \"Przelicz\"";
    EXPECT_EQ(q.opis, "Czas pracy");
    EXPECT_EQ(q.kolejka, 1);
    EXPECT_FALSE(z->Przelicz) << "unticked after queuing";
    EXPECT_EQ(okno.zapis, QStringList({"Podsumowanie", "zajety", "odznacz"}));

    // busy until the callback: a second run cannot be queued
    EXPECT_TRUE(z->Zajety());
    // The busy check comes first: the second call returns without a new task, although vehicles
    // and period are still valid.
    EXPECT_EQ(z->Wyznacz(), TZbieranieCzasuPracy::TStart::Zajety);
    EXPECT_EQ(kolejka->zadania.size(), 1u);
    pobrano();
    EXPECT_FALSE(z->Zajety());
    EXPECT_EQ(okno.wyniki, std::vector<TWynikZbierania>{TWynikZbierania::Zebrano});
    EXPECT_EQ(z->Wyznacz(), TZbieranieCzasuPracy::TStart::Pobieranie);
}

struct PrzypadekStartu
{
    const char *nazwa;
    TOkresCzasuPracy okres;
    bool grupowo;
    std::int32_t kierowca;
    bool pojazdy;
    TZbieranieCzasuPracy::TStart wynik;
    const char *komunikat; // empty: none
};

TEST_F(EvCzpZbiorWyznacz, ChecksOfTheStartWithTheirMessages)
{
    using S = TZbieranieCzasuPracy::TStart;
    // A valid period for the cases that are about the driver or the vehicles, so the date check
    // cannot answer first.
    const TOkresCzasuPracy dobry{kPn, 0, kPn + 1, 0.5};
    const PrzypadekStartu przypadki[] = {
            {"to before from",
             {kPn + 1, 0, kPn, 0.9},
             false,
             kKierowca,
             true,
             S::NiepoprawnyZakres,
             "Uwaga: Niepoprawny zakres dat"},
            {"the same day with the end time before the start time passes",
             {kPn, 0.9, kPn, 0.1},
             false,
             kKierowca,
             true,
             S::Pobieranie,
             ""},
            {"no driver", dobry, false, 0, true, S::BrakKierowcy, "Uwaga: Proszę wybrać kierowcę"},
            {"no driver on the group page", dobry, true, 0, true, S::Pobieranie, ""},
            {"no vehicles", dobry, false, kKierowca, false, S::BrakPojazdow,
             "Uwaga: Proszę wybrać zbiór analizowanych pojazdów"},
            {"no vehicles on the group page", dobry, true, 0, false, S::BrakPojazdow,
             "Uwaga: Proszę wybrać zbiór analizowanych pojazdów"},
    };
    for (const PrzypadekStartu &p : przypadki) {
        // A run that was started stays busy, so each case needs a new one. The window is not made
        // anew, which is why its log is cleared next.
        SetUp();
        okno.zapis.clear();
        z->Okres = p.okres;
        z->Grupowo = p.grupowo;
        z->IdKierowcy = p.kierowca;
        if (p.pojazdy)
            z->WybranePojazdy = {10};
        EXPECT_EQ(z->Wyznacz(), p.wynik) << p.nazwa;
        const QString komunikat = QString::fromUtf8(p.komunikat);
        // With no message the filtered list is empty and value(0) gives an empty string, which
        // equals the empty text in the table.
        EXPECT_EQ(okno.zapis.filter(": ").value(0), komunikat) << p.nazwa;
        EXPECT_EQ(kolejka->zadania.size(), p.wynik == S::Pobieranie ? 1u : 0u) << p.nazwa;
        EXPECT_EQ(z->Zajety(), p.wynik == S::Pobieranie) << p.nazwa;
        // the date check comes before the page is switched
        EXPECT_EQ(okno.zapis.contains("Podsumowanie"),
                  !p.grupowo && p.wynik != S::NiepoprawnyZakres)
                << p.nazwa;
    }
}

TEST_F(EvCzpZbiorWyznacz, TheFutureEndIsCutToNowBeforeQueuingAndAfterTheDownload)
{
    zegar = kPn + 3 + 10.0 / 24; // Thursday 10:00, before the chosen Friday 18:15
    z->WybranePojazdy = {10};
    z->Wyznacz();
    // The end moves from Friday 18:15 to the current Thursday 10:00, both day and time, and the
    // window is told before anything is queued, so it shows the period really used.
    EXPECT_EQ(z->Okres.DoD, kPn + 3);
    EXPECT_NEAR(z->Okres.DoT, 10.0 / 24, 1e-9);
    ASSERT_EQ(kolejka->zadania.size(), 1u);
    EXPECT_EQ(kolejka->zadania[0].dzienDo, kPn + 3);
    EXPECT_EQ(okno.zapis.first(), "okres");

    // meanwhile the end is moved into the future again (the date controls stay enabled)
    z->Okres.DoD = kPn + 6;
    // The clock has moved on by an hour, so the second cut must use the time of the callback and
    // not the one found at the start.
    zegar = kPn + 3 + 11.0 / 24;
    pamiec.dodaj(pojazd(0, "xkx", kPn + 3));
    pobrano();
    EXPECT_EQ(z->Okres.Do(), zegar);
    EXPECT_EQ(okno.wyniki.back(), TWynikZbierania::Zebrano);
}

TEST_F(EvCzpZbiorWyznacz, AnEndMovedBeforeTheStartDuringTheDownloadEndsTheRun)
{
    z->PojazdyKierowcy = {wpis(0, "2026-03-11")};
    z->WybranePojazdy = {10};
    z->Wyznacz();
    // The start is Wednesday, so an end on Monday makes the period invalid only after it had
    // passed the check at the start.
    z->Okres.DoD = kPn;
    okno.zapis.clear();
    pobrano();
    // The busy state ends before the check. A failed run therefore still frees the window and
    // reports a result, but reads nothing.
    EXPECT_EQ(okno.zapis,
              QStringList({"wolny", "pasek", "Uwaga: Niepoprawny zakres dat", "zebrano"}));
    EXPECT_EQ(okno.wyniki.back(), TWynikZbierania::NiepoprawnyZakres);
    EXPECT_TRUE(pamiec.odczyty.empty());
}

TEST_F(EvCzpZbiorWyznacz, OnlyTheDriversVehicleListDownloadsNothingAndReadsTheCache)
{
    pamiec.dodaj(pojazd(0, "xk", kPn + 3));
    z->PojazdyKierowcy = {wpis(0, "2026-03-11")};
    // Without a download the whole run happens inside this call: on return the result is reported
    // and the run is free again.
    EXPECT_EQ(z->Wyznacz(), TZbieranieCzasuPracy::TStart::BezPobierania);
    EXPECT_TRUE(kolejka->zadania.empty());
    EXPECT_FALSE(z->Zajety());
    EXPECT_EQ(okno.wyniki, std::vector<TWynikZbierania>{TWynikZbierania::Zebrano});
    // The margin of 2 days lies on both sides: Wednesday to Friday becomes kPn to kPn + 6.
    EXPECT_EQ(pamiec.odczyty, (std::vector<Pamiec::Odczyt>{{100, kPn + 2 - 2, kPn + 4 + 2}}));
    EXPECT_EQ(opis(z->Zdarzenia()), "S:a0 a1 S:a1");
}

TEST_F(EvCzpZbiorWyznacz, OnlyDeviceType15ChosenIsNeitherDownloadedNorSearched)
{
    nazwy.TP1[10] = 15;
    pamiec.dodaj(pojazd(0, "k", kPn + 3));
    z->WybranePojazdy = {10};
    // The chosen vehicle leaves the download text empty, so nothing is queued. The search skips it
    // as well, so the run ends with an empty vehicle list and not a single reading.
    EXPECT_EQ(z->Wyznacz(), TZbieranieCzasuPracy::TStart::BezPobierania);
    EXPECT_TRUE(kolejka->zadania.empty());
    EXPECT_TRUE(pamiec.odczyty.empty());
    EXPECT_TRUE(z->PojazdyKierowcy.empty());
    EXPECT_TRUE(okno.zapis.contains("ukryj Przelicz"));
    EXPECT_TRUE(z->Zdarzenia().empty());
}

TEST_F(EvCzpZbiorWyznacz, WidenedSearchFindsTheVehicleAndItsDatePassesTheFilter)
{
    // his only events lie on the day after the period: the search reaches them, the reading too
    pamiec.dodaj(pojazd(0, "k", kPn + 5));
    pamiec.dodaj(pojazd(1, "x", kPn + 3));
    z->WybranePojazdy = {10, 11};
    z->Wyznacz();
    pobrano();
    ASSERT_EQ(z->PojazdyKierowcy.size(), 1u);
    EXPECT_EQ(z->PojazdyKierowcy[0].IdPojazdu, 10);
    // The search ends one day after the period, and the entry gets that day as its date. It is
    // later than the start, so the entry is not dropped by the date filter of the reading.
    EXPECT_EQ(z->PojazdyKierowcy[0].Data, QString::fromLatin1(Robocze::DataTekst(kPn + 5)));
    // the search over (from - 1 .. to + 1), then the reading of the found vehicle with margin 2
    EXPECT_EQ(pamiec.odczyty,
              (std::vector<Pamiec::Odczyt>{
                      {100, kPn + 1, kPn + 5}, {101, kPn + 1, kPn + 5}, {100, kPn, kPn + 6}}));
    EXPECT_EQ(opis(z->Zdarzenia()), "S:a0 a0 S:a0");
}

TEST_F(EvCzpZbiorWyznacz, GroupSearchLooksForTheGroupsDrivers)
{
    pamiec.dodaj(pojazd(0, "x", kPn + 3)); // kObcy in word 1
    pamiec.dodaj(pojazd(1, "k", kPn + 3)); // the single-mode driver's
    z->Grupowo = true;
    z->Grupa = {{kObcy, 0}};
    z->WybranePojazdy = {10, 11};
    z->Wyznacz();
    pobrano();
    // Only vehicle 0 may be found. IdKierowcy still names the driver of vehicle 1, so a search by
    // him would bring the wrong vehicle.
    ASSERT_EQ(z->PojazdyKierowcy.size(), 1u);
    EXPECT_EQ(z->PojazdyKierowcy[0].IdPojazdu, 10);
    EXPECT_TRUE(z->RunGrupowy());
    EXPECT_EQ(opis(z->Zdarzenia()), "H:777 S:a0 a0 S:a0");
}

TEST_F(EvCzpZbiorWyznacz, NoVehicleOfTheGroupEndsWithoutAMessage)
{
    z->Grupowo = true;
    z->Grupa = {{kObcy, 0}};
    z->WybranePojazdy = {10};
    z->Wyznacz();
    okno.zapis.clear();
    pobrano();
    // In group mode a search without result ends the run with a result of its own and no message.
    // The single driver in the next test goes on to the summary.
    EXPECT_EQ(okno.zapis, QStringList({"wolny", "pasek", "zebrano"}));
    EXPECT_EQ(okno.wyniki.back(), TWynikZbierania::BrakPojazdowGrupy);
}

TEST_F(EvCzpZbiorWyznacz, NoVehicleOfTheDriverGoesOnWithAnEmptyList)
{
    // A record is left in the list on purpose: a run that finds no vehicle must empty it, or the
    // events of the last run would appear as the result.
    z->Zdarzenia().push_back(rek(0, 0)); // the last run's list
    z->WybranePojazdy = {10};
    z->Przelicz = true;
    z->Wyznacz();
    okno.zapis.clear();
    pobrano();
    EXPECT_EQ(okno.zapis,
              QStringList({"wolny", "pasek", "ukryj Przelicz", "Podsumowanie", "zebrano"}));
    EXPECT_EQ(okno.wyniki.back(), TWynikZbierania::Zebrano);
    EXPECT_TRUE(z->Zdarzenia().empty());
}

TEST_F(EvCzpZbiorWyznacz, RoundingToFullWeeksMovesTheStartToMonday)
{
    pamiec.dodaj(pojazd(0, "k", kPn));     // Monday: outside the chosen period, inside the week
    pamiec.dodaj(pojazd(0, "k", kPn - 2)); // Saturday before: inside the margin of the week
    // The entry is dated after both possible starts, so the date filter lets it pass with and
    // without rounding.
    z->PojazdyKierowcy = {wpis(0, "2026-03-20")};
    for (bool naTydzien : {false, true}) {
        opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, naTydzien);
        // A run changes the period it is given, so it has to be set again on each pass.
        z->Okres = {kPn + 2, 6.5 / 24, kPn + 4, 18.25 / 24};
        pamiec.odczyty.clear();
        z->Wyznacz();
        EXPECT_EQ(z->Okres.OdD, naTydzien ? kPn : kPn + 2);
        EXPECT_EQ(z->Okres.OdT, naTydzien ? 0 : 6.5 / 24);
        ASSERT_EQ(pamiec.odczyty.size(), 1u);
        EXPECT_EQ(pamiec.odczyty[0].od, (naTydzien ? kPn : kPn + 2) - 2);
        // Without rounding the reading starts on Monday and finds one event. With it the reading
        // starts on Saturday and finds both, which print alike because opis leaves out the day.
        EXPECT_EQ(opis(z->Zdarzenia()), naTydzien ? "S:a0 a0 a0 S:a0" : "S:a0 a0 S:a0");
    }
    // a Sunday start goes back six days
    opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, true);
    // Sunday is the last day of its week, so it belongs to the Monday six days before and not to
    // the following one. The clock is past this period, so the end is not cut.
    z->Okres = {kPn + 6, 0.75, kPn + 6, 0.8};
    z->Wyznacz();
    EXPECT_EQ(z->Okres.OdD, kPn);
    // the date filter takes the rounded start: an entry of the Sunday before it stays out
    z->PojazdyKierowcy = {wpis(0, "2026-03-08")};
    // The Tuesday start is rounded to Monday, March 9. The entry of March 8 is still a day too
    // early, so its vehicle is not read.
    z->Okres = {kPn + 1, 0.5, kPn + 2, 0.5};
    pamiec.odczyty.clear();
    z->Wyznacz();
    EXPECT_TRUE(pamiec.odczyty.empty());
}

TEST_F(EvCzpZbiorWyznacz, AClickHandledDuringTheReadingStartsNoSecondRun)
{
    pamiec.dodaj(pojazd(0, "k", kPn + 3));
    z->PojazdyKierowcy = {wpis(0, "2026-03-11")};
    z->WybranePojazdy = {10};
    z->UstawPostep(&postep);
    std::vector<TZbieranieCzasuPracy::TStart> wTrakcie;
    // The label is set while the events are being read, after the window was already told it is
    // free. Such a click does reach Wyznacz, so the run itself has to answer busy until the
    // reading ends.
    postep.przyEtykiecie = [&] {
        wTrakcie.push_back(z->Wyznacz());
    };
    z->Wyznacz();
    pobrano();
    // One vehicle sets one label, so there is exactly one attempt, and it is refused without a
    // second task or result.
    EXPECT_EQ(wTrakcie,
              std::vector<TZbieranieCzasuPracy::TStart>{TZbieranieCzasuPracy::TStart::Zajety});
    EXPECT_EQ(kolejka->zadania.size(), 1u);
    EXPECT_EQ(okno.wyniki.size(), 1u);
    EXPECT_FALSE(z->Zajety());
}

TEST_F(EvCzpZbiorWyznacz, ACallbackAfterTheRunIsGoneDoesNothing)
{
    z->WybranePojazdy = {10};
    z->Wyznacz();
    ASSERT_EQ(kolejka->zadania.size(), 1u);
    // The callback is copied out because it must work without the run that made it, as when the
    // page is closed during a download.
    std::function<void()> po = kolejka->zadania[0].po;
    z.reset();
    // Calling it now must not reach the deleted run, and the window gets no result.
    po();
    EXPECT_TRUE(okno.wyniki.empty());
}

TEST_F(EvCzpZbiorWyznacz, ReadsTheOperationOptionsAfresh)
{
    z->PojazdyKierowcy = {wpis(0, "2026-03-11")};
    z->Wyznacz();
    ASSERT_NE(z->OpcjeOperacyjne(), nullptr);
    const auto *pierwsze = z->OpcjeOperacyjne();
    EXPECT_EQ(z->ZrodloDystansu(), pierwsze->ZrodloLicznika());
    z->Wyznacz();
    // The second run may replace the options object, so the pointer from the first run is not used
    // after it. Only the presence of options is checked.
    EXPECT_NE(z->OpcjeOperacyjne(), nullptr);
}

} // namespace evczpzbior
