// The live window registry: which kinds open, the order in which a new state reaches the windows,
// the deferred free of closed windows (also against a delivery running in a nested loop), one
// failing window among others, the placement of vehicle views and the service reminders with
// their hold-back file.
#include "server/StanyPojazdow.h"
#include "shell/InfoPrzeglad2.h"
#include "support/TestSupport.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <QCoreApplication>
#include <QPointer>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

using namespace velmo::sledzenie;

namespace {

// Noon of day 46000. The hold-back file stores whole days, so the tests count back from 46000.
constexpr TDateTime kDzis = 46000.5;

// A live window that records what reaches it, in one log shared by all windows and hooks.
class OknoTestowe : public QObject, public OknoSledzenia
{
    Q_OBJECT
public:
    // The log is kept by reference and written to even by the destructor, so it must outlive the
    // window.
    OknoTestowe(int rodzaj, QStringList &log) : m_rodzaj(rodzaj), m_log(log) {}
    ~OknoTestowe() override { m_log << QStringLiteral("free %1").arg(nazwa()); }
    QObject *Obiekt() override { return this; }
    void NowyStanPojazdu(std::int32_t id, const TStanPojazdu &) override
    {
        // The hook runs before anything is logged, so a test can act in the middle of a delivery,
        // for instance start a tick or close this window.
        if (przyStanie)
            przyStanie();
        // Throws before the log line, so a failing window leaves no trace in the log.
        if (zawodzi)
            throw std::runtime_error("okno padlo");
        m_log << QStringLiteral("%1 <- %2").arg(nazwa()).arg(id);
    }
    void Pokaz() override { pokazane = true; }
    void UstawPolozenie(int l, int g) override { polozenie = {l, g}; }
    void WybierzWszystkie() override { m_log << QStringLiteral("%1 all").arg(nazwa()); }
    void OpcjeMapyZmienione() override { m_log << QStringLiteral("%1 options").arg(nazwa()); }
    QString nazwa() const { return objectName(); }

    int m_rodzaj;
    QStringList &m_log;
    bool zawodzi = false;
    bool pokazane = false;
    QPoint polozenie{-1, -1};
    std::function<void()> przyStanie;
};

// A reminder window: visible until the user closes it.
class OknoPrzypomnieniaTestowe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible)
public:
    // The registry gets this window as a plain QObject, so visible, show and raise are offered
    // through the meta-object and can be reached by name.
    bool isVisible() const { return m_widoczne; }
    Q_INVOKABLE void show() { m_widoczne = true; ++pokazania; }
    Q_INVOKABLE void raise() { ++podniesienia; }
    // Stands for the user closing the window; the object itself stays alive.
    void hide() { m_widoczne = false; }
    std::int32_t id = 0, pozostalo = 0;
    bool mth = false;
    int pokazania = 0, podniesienia = 0;

private:
    bool m_widoczne = false;
};

// A registry with test windows for the kinds 2 to 5 and services that read the members below at
// each call, so a test can change features, threshold or vehicles after construction.
struct Fixture
{
    velmo::test::TempProgramFolder dir;
    QStringList log;
    std::set<int> funkcje{1, 2, 3};
    bool nw = true;
    // Reminder threshold: in these tests a remainder of 10 is due and one of 15000 is not.
    std::int32_t prog = 20;
    std::vector<TPojazdPrzegladu> pojazdy;
    std::map<std::int32_t, TStanPojazdu> stany;
    QList<OknoPrzypomnieniaTestowe *> przypomnienia;
    std::unique_ptr<TOZarzadzanieSledzeniem> z;
    // One counter for all kinds, so a name such as "k2#2" tells both the kind and the place in the
    // order of opening.
    int numer = 0;

    Fixture()
    {
        for (int r : {2, 3, 4, 5})
            TOZarzadzanieSledzeniem::UstawFabryke(r, [this, r]() -> OknoSledzenia * {
                auto *o = new OknoTestowe(r, log);
                // The name is set before the window is handed over, since the log lines are built
                // from it.
                o->setObjectName(QStringLiteral("k%1#%2").arg(r).arg(++numer));
                return o;
            });
        TOZarzadzanieSledzeniem::TUslugi u;
        u.funkcjaAktywna = [this](int n) { return funkcje.count(n) > 0; };
        u.zezwolenieOknaNW = [this] { return nw; };
        u.prostokatOknaGlownego = [] { return QRect(100, 50, 800, 120); };
        u.pojazdyBazy = [this] { return pojazdy; };
        // Hands out a pointer into the map, or null for an unknown vehicle. Nodes of a std::map do
        // not move, so the pointer stays valid when other vehicles are added.
        u.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            const auto it = stany.find(id);
            return it == stany.end() ? nullptr : &it->second;
        };
        u.progPrzegladu = [this] { return prog; };
        u.utworzPrzypomnienie = [this](std::int32_t id, std::int32_t poz, bool mth) -> QObject * {
            auto *o = new OknoPrzypomnieniaTestowe;
            o->id = id;
            o->pozostalo = poz;
            o->mth = mth;
            przypomnienia << o;
            return o;
        };
        u.dzis = [] { return kDzis; };
        z = std::make_unique<TOZarzadzanieSledzeniem>(u, nullptr);
        z->DataModuleCreate();
    }
    ~Fixture()
    {
        // The registry goes first, while the log its windows write to on destruction still exists.
        z.reset();
        // The factories are static and hold this fixture's address, so they are emptied before it
        // disappears.
        for (int r : {2, 3, 4, 5})
            TOZarzadzanieSledzeniem::UstawFabryke(r, {});
        // No event loop runs here, so deletions put off with deleteLater have to be delivered by
        // hand; otherwise they would reach the log after its end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The cast holds because the factories build nothing but OknoTestowe. A refused kind gives
    // null, and the cast keeps it null.
    OknoTestowe *otworz(int rodzaj) { return static_cast<OknoTestowe *>(z->Otworz(rodzaj)); }
    // Builds a state with the odometer in bytes 104 to 107 and the engine minutes in 166 to 169,
    // low byte first. The values are made unsigned before shifting, so a negative one would be
    // split by its bit pattern.
    static TStanPojazdu stan(std::int32_t id, std::int32_t km = 0, std::int32_t minuty = 0)
    {
        TStanPojazdu s;
        s.IdPojazdu = id;
        for (int i = 0; i < 4; ++i) {
            s.Stan.setU8(104 + std::size_t(i), std::uint8_t(std::uint32_t(km) >> (8 * i)));
            s.Stan.setU8(166 + std::size_t(i), std::uint8_t(std::uint32_t(minuty) >> (8 * i)));
        }
        return s;
    }
    void usunieteOdlozone() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace

TEST(ZarzadzanieSledzeniem, AKindOpensOnlyWhenItsFeatureAndWindowAllowIt)
{
    // The rows show the conditions: kind 2 needs feature 1, kind 3 feature 2, kind 4 feature 3,
    // and kind 5 both feature 2 and the nw permission. The permission makes no difference to 2, 3
    // and 4.
    struct Przypadek
    {
        int rodzaj;
        std::set<int> funkcje;
        bool nw;
        bool otwarte;
    } const przypadki[] = {
            {2, {1}, false, true},     {2, {2, 3}, true, false}, {3, {2}, false, true},
            {3, {1, 3}, true, false},  {4, {3}, false, true},    {4, {1, 2}, true, false},
            {5, {2}, true, true},      {5, {2}, false, false},   {5, {1, 3}, true, false},
            {6, {1, 2, 3}, true, false}, // no such kind
    };
    for (const Przypadek &p : przypadki) {
        Fixture f;
        f.funkcje = p.funkcje;
        f.nw = p.nw;
        OknoSledzenia *o = f.z->Otworz(p.rodzaj);
        EXPECT_EQ(o != nullptr, p.otwarte) << p.rodzaj;
        EXPECT_EQ(f.z->Zarejestrowane().size(), p.otwarte ? 1 : 0) << p.rodzaj;
        // Dozwolony has to agree with what Otworz just did, as both answer the same question.
        EXPECT_EQ(f.z->Dozwolony(p.rodzaj), p.otwarte) << p.rodzaj;
        if (o) {
            EXPECT_TRUE(static_cast<OknoTestowe *>(o)->pokazane);
        }
    }
    Fixture f;
    // Replaces the factory set by the fixture, so kind 4 has its feature but no window to build.
    TOZarzadzanieSledzeniem::UstawFabryke(4, {});
    EXPECT_FALSE(f.z->Dozwolony(4)) << "a kind without its window stays closed";
    EXPECT_EQ(f.z->NowyPodgladPojazdu(), nullptr);
    EXPECT_TRUE(f.z->Zarejestrowane().isEmpty());
}

TEST(ZarzadzanieSledzeniem, AStateReachesTheWindowsInListOrderThenTheSingleWindows)
{
    // Opened out of numeric order on purpose: the log then tells list order from an order by kind.
    Fixture f;
    f.otworz(3);
    f.otworz(2);
    f.otworz(5);
    f.otworz(4);
    // Makes a hook that logs under the given name. It keeps only the pointer kto, which is fine
    // for the string literals passed here.
    auto zapis = [&f](const char *kto) {
        return [&f, kto](std::int32_t id, const TStanPojazdu &) {
            f.log << QStringLiteral("%1 <- %2").arg(QLatin1String(kto)).arg(id);
        };
    };
    f.z->TabelaFloty = zapis("tabela");
    f.z->OknoStanuFloty = zapis("stan floty");
    f.z->ListaAlarmow = zapis("alarmy");
    f.z->PobieranieTacho = zapis("tacho");
    // Word 1500 is an interval of 15000, so the odometer 29990 used below leaves 10, under the
    // threshold of 20.
    f.pojazdy = {{7, 1500, 0}};
    f.z->WczytajPrzeglady();
    f.log.clear();
    f.z->NowyStanPojazdu(7, Fixture::stan(7, 29990));
    EXPECT_EQ(f.log, (QStringList{"k3#1 <- 7", "k2#2 <- 7", "k5#3 <- 7", "k4#4 <- 7", "tabela <- 7",
                                  "stan floty <- 7", "alarmy <- 7", "tacho <- 7"}));
    ASSERT_NE(f.z->Przypomnienie(7), nullptr);
    EXPECT_TRUE(f.z->Przypomnienie(7)->Termin) << "the reminder check comes last";

    // the single windows that do not exist yet are skipped; the rest still run
    f.z->TabelaFloty = {};
    f.z->PobieranieTacho = {};
    f.log.clear();
    // Vehicle 8 has no service entry, which does not keep its state from the windows.
    f.z->NowyStanPojazdu(8, Fixture::stan(8));
    EXPECT_EQ(f.log, (QStringList{"k3#1 <- 8", "k2#2 <- 8", "k5#3 <- 8", "k4#4 <- 8",
                                  "stan floty <- 8", "alarmy <- 8"}));

    f.log.clear();
    f.z->WybierzWszystkieWPodgladachParametrow();
    f.z->WybierzWszystkieWPodgladachPozycji();
    f.z->OpcjeZmienione();
    // Each call picks its windows by kind: the first reached only kind 2, the second only kind 3,
    // and the changed options only kind 3, although all four kinds are open.
    EXPECT_EQ(f.log, (QStringList{"k2#2 all", "k3#1 all", "k3#1 options"}));
}

TEST(ZarzadzanieSledzeniem, AClosedWindowIsFreedOnTheSecondTickAndNeverInsideADelivery)
{
    Fixture f;
    // A QPointer turns null when its object is destroyed, so the checks below can ask whether the
    // window still exists without touching freed memory.
    QPointer<OknoTestowe> stare = f.otworz(3);
    f.z->ZamknietoPodgladPozycji(stare);
    QPointer<OknoTestowe> nowe = f.otworz(3); // within the same second
    f.log.clear();
    f.z->NowyStanPojazdu(1, Fixture::stan(1));
    EXPECT_EQ(f.log, QStringList{"k3#2 <- 1"}) << "a closed window gets no more states";

    // A tick may only schedule the deletion, so each one is followed by usunieteOdlozone();
    // without it a window freed too early would go unnoticed.
    f.z->TiFreeTimer();
    f.usunieteOdlozone();
    EXPECT_TRUE(stare) << "still there after the first tick";
    // The closed window is still queued. The second tick is what frees it, and the steps below
    // show that a tick inside a delivery does not count.
    EXPECT_EQ(f.z->DoZwolnienia(), 1);

    // the second tick comes inside a delivery (a nested loop of the new window): nothing freed
    nowe->przyStanie = [&f, &stare] {
        // Runs while NowyStanPojazdu is walking the list. Freeing a window at this point could
        // pull it away under code further up the stack.
        f.z->TiFreeTimer();
        f.usunieteOdlozone();
        EXPECT_TRUE(stare);
    };
    f.z->NowyStanPojazdu(1, Fixture::stan(1));
    // Taken out again, or later deliveries would run the nested tick once more.
    nowe->przyStanie = {};
    EXPECT_TRUE(stare);
    f.z->TiFreeTimer();
    f.usunieteOdlozone();
    EXPECT_FALSE(stare) << "freed on the next tick outside the delivery";
    EXPECT_EQ(f.z->DoZwolnienia(), 0);
    EXPECT_EQ(f.z->Zarejestrowane(), QList<QObject *>{nowe.data()});

    // a window that closes itself while the list is walked leaves it at the next tick
    nowe->przyStanie = [&f, &nowe] { f.z->ZamknietoPodgladPozycji(nowe); };
    // The window closes itself while it is being served, and the walk must still finish. It also
    // logs this state after closing, which is why the log is cleared before the next delivery.
    f.z->NowyStanPojazdu(2, Fixture::stan(2));
    nowe->przyStanie = {};
    f.log.clear();
    f.z->NowyStanPojazdu(3, Fixture::stan(3));
    // The closed window may still be in the list here, since no tick has passed, but it is already
    // skipped.
    EXPECT_TRUE(f.log.isEmpty()) << f.log.join(u',').toStdString();
    for (int tick : {1, 2}) {
        // Checked before each tick, so the second round proves that the window outlived the first
        // one.
        EXPECT_TRUE(nowe) << tick;
        f.z->TiFreeTimer();
        f.usunieteOdlozone();
    }
    EXPECT_FALSE(nowe) << "out of the list at the first tick, freed at the second";
    EXPECT_TRUE(f.z->Zarejestrowane().isEmpty());
}

TEST(ZarzadzanieSledzeniem, AFailingWindowIsLoggedAndTheOthersAreServed)
{
    Fixture f;
    f.otworz(2);
    // The failing window is the second of three, so the test covers both a window served before
    // the failure and one still waiting.
    f.otworz(3)->zawodzi = true;
    f.otworz(4);
    bool alarmy = false;
    f.z->ListaAlarmow = [&alarmy](std::int32_t, const TStanPojazdu &) { alarmy = true; };
    f.log.clear();
    f.z->NowyStanPojazdu(5, Fixture::stan(5));
    EXPECT_EQ(f.log, (QStringList{"k2#1 <- 5", "k4#3 <- 5"}));
    EXPECT_TRUE(alarmy);
    // A lock left taken by the exception would block the list for the states that follow.
    EXPECT_TRUE(f.z->Blokada().isFree()) << "the lock is given back after the failure";
    const QByteArray bledy = f.dir.read(QStringLiteral("sledzenie_errors.txt"));
    // The exception's own text has to reach the log file, as nothing else tells which window
    // failed.
    EXPECT_TRUE(bledy.contains(": a103: okno padlo")) << bledy.toStdString();
}

TEST(ZarzadzanieSledzeniem, AStateABusyRegistryDroppedIsDeliveredAgainAtTheNextTick)
{
    Fixture f;
    f.otworz(2);
    bool alarmy = false;
    f.z->ListaAlarmow = [&alarmy](std::int32_t, const TStanPojazdu &) { alarmy = true; };
    // The queue for another try reports vehicle ids only, so the state is also put where the
    // stanPojazdu service finds it.
    f.stany[9] = Fixture::stan(9);
    // On this lock reset() means taken and set() means free. Taking it by hand imitates a delivery
    // still running further up the stack.
    f.z->Blokada().reset(); // held further up the stack
    f.log.clear();
    // The open window gets nothing now and the id is noted; the alarm list is called at once,
    // outside the lock.
    f.z->NowyStanPojazdu(9, f.stany[9]);
    EXPECT_TRUE(f.log.isEmpty());
    EXPECT_TRUE(alarmy) << "the single windows do not wait for the registry";
    EXPECT_EQ(f.z->DoPonowienia(), QList<std::int32_t>{9});
    f.z->Blokada().set();
    f.z->TiFreeTimer();
    // The tick delivers the noted state exactly once and empties the queue.
    EXPECT_EQ(f.log, QStringList{"k2#1 <- 9"});
    EXPECT_TRUE(f.z->DoPonowienia().isEmpty());
}

TEST(ZarzadzanieSledzeniem, VehicleViewsArePlacedUnderTheMainWindow)
{
    // The rows fit one count: entries of kind 4 from the second place on. The first entry is left
    // out whatever its kind, so {4, 4} gives 1 and {2, 4, 3, 4} gives 2.
    struct Przypadek
    {
        QList<int> rodzaje; // the registry after the new view was appended
        int n;
    } const przypadki[] = {
            {{4}, 0},          // the only entry is not counted
            {{4, 4}, 1},       {{4, 4, 4}, 2},
            {{3, 4}, 1},       // a position map first: the first view is shifted
            {{3, 2, 5, 4}, 1}, {{4, 3, 4}, 1}, {{2, 4, 3, 4}, 2},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(TOZarzadzanieSledzeniem::LiczbaDoPrzesuniecia(p.rodzaje), p.n);

    Fixture f; // the main window at (100, 50), 800 x 120: its bottom edge is 170
    // With a count of n the view lands at (100 + 10n, 170 + 10n), where 170 is the main window's
    // top 50 plus its height 120.
    EXPECT_EQ(f.otworz(4)->polozenie, QPoint(100, 170));
    EXPECT_EQ(f.otworz(4)->polozenie, QPoint(110, 180));
    f.otworz(3);
    // The list is now 4, 4, 3, 4. The position map in between is not counted, so n is 2 and the
    // step stays 10.
    EXPECT_EQ(f.otworz(4)->polozenie, QPoint(120, 190));
}

TEST(ZarzadzanieSledzeniem, DestroyingTheRegistryFreesWhatIsStillOpenOrQueued)
{
    auto f = std::make_unique<Fixture>();
    // One window stays open and the other is closed but still queued, so both ways of holding a
    // window are covered.
    QPointer<OknoTestowe> a = f->otworz(2), b = f->otworz(5);
    f->z->ZamknietoOknoSledzenia(b);
    f->z.reset();
    // No deferred deletions are delivered before this check, so the registry has to delete its
    // windows directly. The fixture still lives, as their destructors write to its log.
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

// --- service reminders -----------------------------------------------------------------------

TEST(PrzegladyPojazdow, RemainingValueFromTheServiceWords)
{
    // The low 16 bits of ksy27 times 10 are the interval and the high 16 bits times 10 a
    // correction added to the remainder. Bit 13 of k3ex switches to engine hours. With 1500 and
    // 29990: 15000 - 29990 % 15000 = 10, and the correction word 30 makes it 310.
    struct Przypadek
    {
        std::int32_t ksy27, k3ex, km, minuty;
        std::optional<std::int32_t> pozostalo;
    } const przypadki[] = {
            {1500, 0, 29990, 0, 10},                 // interval 15000
            {1500, 0, 30000, 0, 15000},
            {1500, 0, 0, 0, 15000},
            {(30 << 16) | 1500, 0, 29990, 0, 310},   // correction 300
            {50, 1 << 13, 0, 119, 499},              // engine hours: 119 minutes are hour 1
            {50, 1 << 13, 99999, 120, 498},          // the odometer does not count then
            {50, 0, 1, 119 * 60, 499},               // an odometer vehicle ignores the engine time
            {0xFFFF, 0, 655349, 0, 1},               // the whole 16-bit interval word
            {0, 0, 29990, 0, std::nullopt},          // interval word 0: no reminder
            {(5 << 16), 1 << 13, 0, 0, std::nullopt},
    };
    // At an exact multiple, such as 30000, the remainder is the whole interval and not 0. Hours
    // are cut to whole ones: 119 minutes count as 1, so 500 - 1 = 499. The word 0xFFFF must be
    // read unsigned: 655350 - 655349 = 1.
    for (const Przypadek &p : przypadki) {
        const auto wpis = WpisPrzegladu({1, p.ksy27, p.k3ex});
        // Without an interval there is no entry at all, so nothing is ever divided by 0. A
        // correction or the engine-hours bit alone does not make an entry.
        ASSERT_EQ(wpis.has_value(), p.pozostalo.has_value()) << p.ksy27;
        if (wpis) {
            EXPECT_EQ(PozostaloDoPrzegladu(*wpis, p.km, p.minuty), p.pozostalo)
                    << p.ksy27 << " " << p.km << " " << p.minuty;
        }
    }
}

TEST(PrzegladyPojazdow, ADueVehicleShowsItsReminderOnceAndARaisedWindowIsNotRepeated)
{
    Fixture f;
    // Vehicle 7 goes by distance, vehicle 8 has no interval, and vehicle 9 has an interval of 50 *
    // 10 = 500 engine hours.
    f.pojazdy = {{7, 1500, 0}, {8, 0, 0}, {9, 50, 1 << 13}};
    f.z->WczytajPrzeglady();
    EXPECT_EQ(f.z->Przypomnienie(8), nullptr) << "interval word 0";
    f.z->NowyStanPojazdu(7, Fixture::stan(7, 30000));
    f.z->NowyStanPojazdu(8, Fixture::stan(8, 29990));
    f.z->TiFreeTimer();
    EXPECT_TRUE(f.przypomnienia.isEmpty()) << "remaining 15000 is not due";

    f.z->NowyStanPojazdu(7, Fixture::stan(7, 29990));
    // 499 hours and 59 minutes count as 499 full hours, so one hour remains.
    f.z->NowyStanPojazdu(9, Fixture::stan(9, 0, 499 * 60 + 59));
    f.z->TiFreeTimer();
    ASSERT_EQ(f.przypomnienia.size(), 2);
    EXPECT_EQ(f.przypomnienia[0]->id, 7);
    EXPECT_EQ(f.przypomnienia[0]->pozostalo, 10);
    EXPECT_FALSE(f.przypomnienia[0]->mth);
    EXPECT_EQ(f.przypomnienia[1]->id, 9);
    EXPECT_EQ(f.przypomnienia[1]->pozostalo, 1);
    EXPECT_TRUE(f.przypomnienia[1]->mth);
    EXPECT_EQ(f.przypomnienia[0]->pokazania, 1);

    // the vehicle stays due tick after tick: its open window is raised, never a second one
    for (int i = 0; i < 3; ++i) {
        // One km further on 9 remain, so the vehicle is still due. Each round raises the open
        // window once, which gives the 3 counted below.
        f.z->NowyStanPojazdu(7, Fixture::stan(7, 29991));
        f.z->TiFreeTimer();
    }
    EXPECT_EQ(f.przypomnienia.size(), 2);
    EXPECT_EQ(f.przypomnienia[0]->podniesienia, 3);
    // A tick uses up what the last state brought. Without a new state the vehicle is not reminded
    // of again, so the count stays at 3.
    f.z->TiFreeTimer();
    EXPECT_EQ(f.przypomnienia[0]->podniesienia, 3) << "no state, no reminder";

    // once the user closed it, the next due state opens a fresh one
    f.przypomnienia[0]->hide();
    f.z->NowyStanPojazdu(7, Fixture::stan(7, 29995));
    f.z->TiFreeTimer();
    // The list holds plain pointers and the closed window may be gone after this, so only the new
    // entry is used below.
    f.usunieteOdlozone();
    ASSERT_EQ(f.przypomnienia.size(), 3);
    EXPECT_EQ(f.przypomnienia[2]->pozostalo, 5);
    EXPECT_EQ(f.z->OknoPrzypomnienia(7), f.przypomnienia[2]);
}

TEST(PrzegladyPojazdow, HeldBackAndPrunedLines)
{
    // Day number of a date that many days before the test's today; a negative argument gives a day
    // in the future.
    const auto dzien = [](int przed) { return QByteArray::number(46000 - przed); };
    struct Przypadek
    {
        const char *opis;
        // Vehicle, threshold and day, separated by semicolons. A reminder is held back while the
        // remainder is at least the threshold, which is why 0 holds back all the remainders tried
        // here.
        QByteArray linia;
        std::int32_t pozostalo;
        bool pokazane;
        bool zostaje; // after the pruning at the registry's creation
    } const przypadki[] = {
            {"threshold 0 holds back whatever remains", "12;0;" + dzien(0), 5, false, true},
            {"threshold 0, big remainder", "12;0;" + dzien(3), 900, false, true},
            {"500: held while remaining >= 500", "12;500;" + dzien(0), 600, false, true},
            {"500: held at exactly 500", "12;500;" + dzien(0), 500, false, true},
            {"500: shown below it", "12;500;" + dzien(0), 499, true, true},
            {"another vehicle", "13;0;" + dzien(0), 5, true, true},
            {"31 days old stays", "12;0;" + dzien(31), 5, false, true},
            {"32 days old is pruned", "12;0;" + dzien(32), 5, true, false},
            {"dated in the future is pruned", "12;0;" + dzien(-1), 5, true, false},
            {"one semicolon only", "12;0", 5, true, false},
            {"unreadable day", "12;0;x", 5, true, false},
            {"a negative threshold holds nothing", "12;-5;" + dzien(0), 5, true, true},
    };
    for (const Przypadek &p : przypadki) {
        Fixture f;
        const QByteArray tresc = p.linia + "\r\n";
        ASSERT_TRUE(f.dir.write(QStringLiteral("przeglady2.txt"), tresc));
        // The fixture already made this call before the file existed, so it is repeated to prune
        // the line just written.
        f.z->DataModuleCreate(); // the pruning of the registry's creation
        // A kept line must come back byte for byte. Dropping the only line leaves nothing, which
        // reads as an empty array.
        EXPECT_EQ(f.dir.read(QStringLiteral("przeglady2.txt")), p.zostaje ? tresc : QByteArray())
                << p.opis;
        // then the reminders of this run ask what the pruning left
        f.prog = 1000;
        // The threshold of 1000 makes even a remainder of 900 due, so whether a reminder appears
        // depends on the file alone.
        f.pojazdy = {{12, 1000, 0}}; // interval 10000: odometer 10000 - r leaves r
        f.z->WczytajPrzeglady();
        // For a remainder of 499 the odometer is 9501, and 10000 - 9501 gives 499 again.
        f.z->NowyStanPojazdu(12, Fixture::stan(12, 10000 - p.pozostalo));
        f.z->TiFreeTimer();
        EXPECT_EQ(!f.przypomnienia.isEmpty(), p.pokazane) << p.opis;
    }
}

TEST(PrzegladyPojazdow, AnUnreadableFileShowsTheReminderLogsAndIsLeftAsItWas)
{
    Fixture f;
    // A directory in the file's place makes both reading and writing fail, and it can be seen
    // afterwards whether something replaced it.
    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("przeglady2.txt")));
    f.z->DataModuleCreate(); // the pruning cannot read it
    EXPECT_TRUE(QFileInfo(f.dir.file(QStringLiteral("przeglady2.txt"))).isDir());
    f.pojazdy = {{12, 1500, 0}};
    f.z->WczytajPrzeglady();
    f.z->NowyStanPojazdu(12, Fixture::stan(12, 29990));
    f.z->TiFreeTimer();
    // An unreadable file counts as holding nothing back: one reminder too many is better than a
    // service missed in silence.
    EXPECT_EQ(f.przypomnienia.size(), 1);
    const QByteArray bledy = f.dir.read(QStringLiteral("errors.txt"));
    EXPECT_TRUE(bledy.contains("przeglady2.txt")) << bledy.toStdString();
    // Storing a line means reading the old ones first. When that fails the call must report it, as
    // writing anyway would lose the lines of the other vehicles.
    EXPECT_FALSE(przeglady2::ZapiszOdlozenie(12, 0, kDzis))
            << "a file that cannot be read is not replaced by the new line alone";
}

#include "zarzadzaniesledzeniem_test.moc"
