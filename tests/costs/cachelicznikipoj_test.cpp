// The odometer and refuelling cache: the 40-byte file, the lookups by vehicle and time, the
// waiting entries and their filling from hand-made day files of events, and the crash-safe save.
#include "costs/CacheLicznikiPoj.h"

#include "core/PoleLE.h"
#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using velmo::test::TempProgramFolder;

constexpr std::int64_t kClpDzien = 45818; // 2025-06-10, a day long past
constexpr double kClpGodz = 1.0 / 24;
constexpr std::uint32_t kClpTank = TOCacheLicznikiPoj::kBitTankowanie;
constexpr std::uint32_t kClpSpust = TOCacheLicznikiPoj::kBitSpust;
constexpr std::uint32_t kClpRestart = TOCacheLicznikiPoj::kBitRestartLicznika;

struct ClpEv
{
    double czas;
    std::int32_t d2;
    std::int32_t lp = 0;
    std::uint32_t flagi = 0;
    double skp = 0;
};

// The vehicle's events written as its day files (vehicle id × 100 is its SN).
void clpZapiszZdarzenia(std::int32_t idPojazdu, const std::vector<ClpEv> &evs)
{
    std::vector<TRekZdarzenie> lista;
    for (const ClpEv &e : evs) {
        TRekZdarzenie r;
        r.UstawCzas(e.czas);
        r.UstawLicznik2(e.d2);
        r.UstawLicznikPaliwa(e.lp);
        r.UstawFlagi1(e.flagi);
        r.UstawZmianaPaliwa(e.skp);
        lista.push_back(r);
    }
    TOEV_Odczyt o;
    ASSERT_TRUE(o.ZapiszDoCache(idPojazdu * 100, lista, kClpDzien - 10, kClpDzien + 10));
}

struct ClpCache : TOCacheLicznikiPoj
{
    ClpCache()
    {
        SNPojazdu = [](std::int32_t id) {
            return id * 100;
        };
    }
};

TRekLicznikPoj *clpWpis(ClpCache &c, std::int32_t id, double czas)
{
    TRekLicznikPoj *r = c.ZnajdzLubDodaj(id, czas);
    EXPECT_NE(r, nullptr);
    return r;
}

} // namespace

TEST(CacheLicznikiPoj, TheFileHoldsFortyByteEntriesAndKeepsTheWaitingFlag)
{
    TempProgramFolder dir;
    {
        ClpCache c;
        EXPECT_EQ(c.Liczba(), 0); // no file: an empty cache
        TRekLicznikPoj *a = clpWpis(c, 12, kClpDzien + 0.5);
        a->Licznik = 123456789;
        a->LicznikCAN = -7;
        a->Zatankowano = 60;
        a->Spuszczono = 3;
        a->Oczekuje = 0;
        clpWpis(c, 7, kClpDzien + 0.25); // left waiting
        ASSERT_TRUE(c.Zapisz());
    }
    const QByteArray b = dir.read(QStringLiteral("cachelkm2.bin"));
    ASSERT_EQ(b.size(), 80);
    const auto *p = reinterpret_cast<const std::uint8_t *>(b.constData());
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(p + 0), 12);
    EXPECT_EQ(velmo::le::czytaj<double>(p + 8), kClpDzien + 0.5);
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(p + 16), 123456789);
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(p + 20), -7);
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(p + 24), 60);
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(p + 28), 3);
    EXPECT_EQ(p[32], 0);
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(p + 40), 7); // list order, not key order
    EXPECT_EQ(p[40 + 32], 1);
    for (int off : {4, 5, 6, 7, 33, 34, 35, 36, 37, 38, 39})
        EXPECT_EQ(p[off], 0) << off;

    // a restart: every value back, the waiting placeholder still waiting; a cut last entry is
    // ignored
    ASSERT_TRUE(dir.write(QStringLiteral("cachelkm2.bin"), b + QByteArray(39, '\x5a')));
    ClpCache c;
    ASSERT_EQ(c.Liczba(), 2);
    const TRekLicznikPoj *a = c.ZnajdzLubDodaj(12, kClpDzien + 0.5);
    EXPECT_EQ(a->Licznik, 123456789);
    EXPECT_EQ(a->LicznikCAN, -7);
    EXPECT_EQ(a->Zatankowano, 60);
    EXPECT_EQ(a->Spuszczono, 3);
    EXPECT_EQ(a->Oczekuje, 0);
    EXPECT_EQ(c.ZnajdzLubDodaj(7, kClpDzien + 0.25)->Oczekuje, 1);
    EXPECT_EQ(c.Liczba(), 2);
    EXPECT_TRUE(c.CzyOczekujace(QStringLiteral("7"), kClpDzien, kClpDzien + 1));
}

TEST(CacheLicznikiPoj, FindOrAddByVehicleAndTime)
{
    TempProgramFolder dir;
    ClpCache c;
    TRekLicznikPoj *srodek = clpWpis(c, 12, kClpDzien + 0.5);
    TRekLicznikPoj *inny = clpWpis(c, 112, kClpDzien + 0.5);
    EXPECT_NE(srodek, inny);
    EXPECT_EQ(srodek->Oczekuje, 1);
    EXPECT_EQ(srodek->Licznik, 0);
    const double sekunda = 1.0 / 86400;
    struct Przypadek
    {
        const char *nazwa;
        std::int32_t id;
        double czas;
        bool nowy;
    } przypadki[] = {
            {"the same key", 12, kClpDzien + 0.5, false},
            {"the other vehicle's same key", 112, kClpDzien + 0.5, false},
            {"one second later", 12, kClpDzien + 0.5 + sekunda, true},
            {"before the first", 12, kClpDzien - 3, true},
            {"between", 12, kClpDzien + 0.25, true},
            {"after the last", 112, kClpDzien + 9, true},
            {"a vehicle before every other", 1, kClpDzien + 0.5, true},
    };
    for (const Przypadek &p : przypadki) {
        const int przed = c.Liczba();
        TRekLicznikPoj *r = c.ZnajdzLubDodaj(p.id, p.czas);
        EXPECT_EQ(c.Liczba(), przed + (p.nowy ? 1 : 0)) << p.nazwa;
        EXPECT_EQ(r->IdPojazdu, p.id) << p.nazwa;
        EXPECT_EQ(r->Czas, p.czas) << p.nazwa;
        EXPECT_EQ(c.ZnajdzLubDodaj(p.id, p.czas), r) << p.nazwa; // found again, nothing added
    }
    EXPECT_EQ(c.ZnajdzLubDodaj(12, kClpDzien + 0.5), srodek);
    // the index: by vehicle, then by time
    std::vector<std::pair<std::int32_t, double>> kolejnosc;
    for (int i = 1; i <= c.Liczba(); ++i)
        kolejnosc.emplace_back(c.WpisIndeksu(i)->IdPojazdu, c.WpisIndeksu(i)->Czas);
    const std::vector<std::pair<std::int32_t, double>> oczekiwana
            = {{1, kClpDzien + 0.5},  {12, kClpDzien - 3.0},           {12, kClpDzien + 0.25},
               {12, kClpDzien + 0.5}, {12, kClpDzien + 0.5 + sekunda}, {112, kClpDzien + 0.5},
               {112, kClpDzien + 9.0}};
    EXPECT_EQ(kolejnosc, oczekiwana);
    EXPECT_EQ(c.WpisIndeksu(0), nullptr);
    EXPECT_EQ(c.WpisIndeksu(c.Liczba() + 1), nullptr);
}

TEST(CacheLicznikiPoj, WaitingEntriesOfTheListedVehiclesAndDays)
{
    TempProgramFolder dir;
    ClpCache c;
    clpWpis(c, 12, kClpDzien + 1); // the last day's midnight
    clpWpis(c, 12, kClpDzien + 1.5)->Oczekuje = 0;
    clpWpis(c, 5, kClpDzien + 2.5); // after the last day's midnight
    struct Przypadek
    {
        const char *pojazdy;
        std::int64_t od, do_;
        bool oczekuje;
    } przypadki[] = {
            {"112", kClpDzien, kClpDzien + 3, false}, // "112" is not 12
            {"1,2", kClpDzien, kClpDzien + 3, false},
            {"112,12", kClpDzien, kClpDzien + 3, true},
            {" 12 ", kClpDzien, kClpDzien + 3, true},
            {"12", kClpDzien, kClpDzien + 1, true},      // time = last midnight is included
            {"12", kClpDzien + 1, kClpDzien + 1, true},  // and = first midnight too
            {"12", kClpDzien + 2, kClpDzien + 5, false}, // the filled one does not count
            {"5", kClpDzien, kClpDzien + 2, false},      // 12:00 of the last day is after it
            {"5", kClpDzien, kClpDzien + 3, true},
            {"", kClpDzien, kClpDzien + 3, false},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(c.CzyOczekujace(QString::fromLatin1(p.pojazdy), p.od, p.do_), p.oczekuje)
                << p.pojazdy << " " << p.od - kClpDzien << ".." << p.do_ - kClpDzien;
}

TEST(CacheLicznikiPoj, FillTakesTheNearestEventWithTheOdometerContinuedOverARestart)
{
    TempProgramFolder dir;
    // vehicle 12: 9:00 and 11:00, a counter restart at 14:00 (raw 100), 16:00 raw 400
    clpZapiszZdarzenia(12, {{kClpDzien + 9 * kClpGodz, 5000, 10},
                            {kClpDzien + 11 * kClpGodz, 6000, 20},
                            {kClpDzien + 14 * kClpGodz, 100, 30, kClpRestart},
                            {kClpDzien + 16 * kClpGodz, 400, 40}});
    // vehicle 112: a restart on its first event read changes nothing
    clpZapiszZdarzenia(112, {{kClpDzien + 9 * kClpGodz, 700, 1, kClpRestart},
                             {kClpDzien + 10 * kClpGodz, 900, 2}});
    ClpCache c;
    struct Przypadek
    {
        const char *nazwa;
        std::int32_t id;
        double godzina;
        std::int32_t licznik, can;
    } przypadki[] = {
            {"before every event", 12, 1, 5000, 10},
            {"10:00 between 9:00 and 11:00 takes 9:00", 12, 10, 5000, 10},
            {"a minute later takes 11:00", 12, 10 + 1.0 / 60, 6000, 20},
            {"the restart continues from the previous value", 12, 14, 6000, 30},
            {"after the restart", 12, 16, 6300, 40},
            {"after every event", 12, 23, 6300, 40},
            {"the first event read", 112, 9, 700, 1},
            {"the other vehicle's", 112, 10, 900, 2},
    };
    for (const Przypadek &p : przypadki)
        clpWpis(c, p.id, kClpDzien + p.godzina * kClpGodz);
    TRekLicznikPoj *obcy = clpWpis(c, 13, kClpDzien + 0.5); // not in the list
    TRekLicznikPoj *poza = clpWpis(c, 12, kClpDzien + 1.5); // after the days
    ASSERT_TRUE(c.Uzupelnij(QStringLiteral("12,112"), kClpDzien, kClpDzien + 1));
    for (const Przypadek &p : przypadki) {
        const TRekLicznikPoj *r = c.ZnajdzLubDodaj(p.id, kClpDzien + p.godzina * kClpGodz);
        EXPECT_EQ(r->Licznik, p.licznik) << p.nazwa;
        EXPECT_EQ(r->LicznikCAN, p.can) << p.nazwa;
        EXPECT_EQ(r->Oczekuje, 0) << p.nazwa;
    }
    EXPECT_EQ(obcy->Oczekuje, 1);
    EXPECT_EQ(poza->Oczekuje, 1);
    EXPECT_EQ(c.Liczba(), 10); // no refuelling, nothing added
    EXPECT_FALSE(c.CzyOczekujace(QStringLiteral("12,112"), kClpDzien, kClpDzien + 1));
    // the file was written with the filled values
    ClpCache wczytany;
    EXPECT_EQ(wczytany.ZnajdzLubDodaj(12, kClpDzien + 16 * kClpGodz)->Licznik, 6300);
    EXPECT_EQ(wczytany.Liczba(), 10);
}

// Events at every even hour, entries at every odd one: each entry is as far from the hour before
// as from the hour after, and takes the one before, whatever the day fractions' last bits say.
TEST(CacheLicznikiPoj, AnEqualDistanceKeepsTheEarlierEventAtEveryHour)
{
    TempProgramFolder dir;
    std::vector<ClpEv> evs;
    for (int h = 0; h < 24; h += 2)
        evs.push_back({kClpDzien + h * kClpGodz, 1000 * h});
    clpZapiszZdarzenia(12, evs);
    ClpCache c;
    for (int h = 1; h < 23; h += 2)
        clpWpis(c, 12, kClpDzien + h * kClpGodz);
    ASSERT_TRUE(c.Uzupelnij(QStringLiteral("12"), kClpDzien, kClpDzien + 1));
    for (int h = 1; h < 23; h += 2)
        EXPECT_EQ(c.ZnajdzLubDodaj(12, kClpDzien + h * kClpGodz)->Licznik, 1000 * (h - 1)) << h;
}

TEST(CacheLicznikiPoj, RefuellingsAndDrainsBecomeEntriesOnce)
{
    TempProgramFolder dir;
    const double tank = kClpDzien + 8 * kClpGodz;     // taken by the 8:00 entry
    const double wczesniej = kClpDzien - 1 + 0.5;     // the day before the days: a new entry
    const double spust = kClpDzien + 20 * kClpGodz;   // a drain no entry takes
    const double obaBity = kClpDzien + 22 * kClpGodz; // bits 3 and 4: a refuelling
    clpZapiszZdarzenia(12, {{wczesniej, 1000, 5, kClpTank, 40.5},
                            {tank, 2000, 6, kClpTank, 59.5},
                            {kClpDzien + 12 * kClpGodz, 3000, 7},
                            {spust, 4000, 8, kClpSpust, 12.4},
                            {obaBity, 5000, 9, kClpTank | kClpSpust, 30}});
    ClpCache c;
    clpWpis(c, 12, tank);
    clpWpis(c, 12, kClpDzien + 12 * kClpGodz);
    ASSERT_TRUE(c.Uzupelnij(QStringLiteral("12"), kClpDzien, kClpDzien + 1));
    ASSERT_EQ(c.Liczba(), 5);
    std::vector<TRekLicznikPoj *> tankowania;
    c.TankowaniaPojazdu(12, tankowania);
    struct Oczekiwane
    {
        double czas;
        std::int32_t licznik, zatankowano, spuszczono;
    };
    const std::vector<Oczekiwane> oczekiwane = {
            {wczesniej, 1000, 40, 0}, // 40.5 rounds to the even 40
            {tank, 2000, 60, 0},      // 59.5 to 60
            {spust, 4000, 0, 12},
            {obaBity, 5000, 30, 0},
    };
    ASSERT_EQ(tankowania.size(), oczekiwane.size());
    for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
        EXPECT_EQ(tankowania[i]->Czas, oczekiwane[i].czas) << i;
        EXPECT_EQ(tankowania[i]->Licznik, oczekiwane[i].licznik) << i;
        EXPECT_EQ(tankowania[i]->Zatankowano, oczekiwane[i].zatankowano) << i;
        EXPECT_EQ(tankowania[i]->Spuszczono, oczekiwane[i].spuszczono) << i;
        EXPECT_EQ(tankowania[i]->Oczekuje, 0) << i;
    }

    // a second fill meets the same refuellings again (the day before once more from outside the
    // days, the others from entries already known): no one of them shows twice
    clpWpis(c, 12, kClpDzien + 12.5 * kClpGodz);
    ASSERT_TRUE(c.Uzupelnij(QStringLiteral("12"), kClpDzien, kClpDzien + 1));
    EXPECT_EQ(c.Liczba(), 6);
    c.TankowaniaPojazdu(12, tankowania);
    EXPECT_EQ(tankowania.size(), 4u);
    std::vector<TRekLicznikPoj *> inne{nullptr};
    c.TankowaniaPojazdu(13, inne);
    EXPECT_TRUE(inne.empty());
}

TEST(CacheLicznikiPoj, DaysWithoutEventsLeaveTheEntriesWaitingAndTheFileIsStillWritten)
{
    TempProgramFolder dir;
    ClpCache c;
    clpWpis(c, 12, kClpDzien + 0.5);
    ASSERT_TRUE(c.Uzupelnij(QStringLiteral("12"), kClpDzien, kClpDzien + 1));
    EXPECT_TRUE(c.CzyOczekujace(QStringLiteral("12"), kClpDzien, kClpDzien + 1));
    EXPECT_EQ(c.ZnajdzLubDodaj(12, kClpDzien + 0.5)->Licznik, 0);
    // no group at all (another vehicle): saved all the same
    ASSERT_TRUE(c.Uzupelnij(QStringLiteral("99"), kClpDzien, kClpDzien + 1));
    EXPECT_EQ(dir.read(QStringLiteral("cachelkm2.bin")).size(), 40);
}

// The save interrupted at any point of the new file (a full disk after so many bytes) leaves the
// previous file whole and no temporary file beside it.
TEST(CacheLicznikiPoj, AnInterruptedSaveKeepsThePreviousFile)
{
    TempProgramFolder dir;
    ClpCache c;
    clpWpis(c, 12, kClpDzien + 0.25)->Licznik = 111;
    clpWpis(c, 12, kClpDzien + 0.5)->Licznik = 222;
    ASSERT_TRUE(c.Zapisz());
    const QByteArray stary = dir.read(QStringLiteral("cachelkm2.bin"));
    ASSERT_EQ(stary.size(), 80);
    clpWpis(c, 12, kClpDzien + 0.75)->Licznik = 333;
    for (rlim_t limit :
         {rlim_t(0), rlim_t(1), rlim_t(39), rlim_t(40), rlim_t(41), rlim_t(80), rlim_t(119)}) {
        bool zapisany = true;
        {
            velmo::test::ScopedFileSizeLimit ograniczenie(limit);
            ASSERT_TRUE(ograniczenie.active());
            zapisany = c.Zapisz();
        }
        EXPECT_FALSE(zapisany) << limit;
        EXPECT_EQ(dir.read(QStringLiteral("cachelkm2.bin")), stary) << limit;
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("cachelkm2*")}, QDir::Files),
                  QStringList{QStringLiteral("cachelkm2.bin")})
                << limit;
    }
    ClpCache poprzedni;
    EXPECT_EQ(poprzedni.Liczba(), 2);
    ASSERT_TRUE(c.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("cachelkm2.bin")).size(), 120);
}
