// The main window's live-window commands go through the registry: disabled while a kind has no
// window, opened and registered once it has; and the reminder window the registry shows.
#include "server/StanyPojazdow.h"
#include "shell/MainWindowHooks.h"
#include "shell/ui/InfoPrzeglad2.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

// Q_INIT_RESOURCE declares a function of the resource file at global scope and does not work
// inside a namespace, which is why this helper stands outside the unnamed one below.
static void initResources() { Q_INIT_RESOURCE(velmo); }

using namespace velmo::sledzenie;

namespace {

// A real top-level widget, so that visibility and position can be checked on the window itself,
// while the OknoSledzenia side only records what the registry calls.
class OknoTestowe : public QWidget, public OknoSledzenia
{
public:
    explicit OknoTestowe(int rodzaj) : QWidget(nullptr, Qt::Window), rodzaj(rodzaj) {}
    QObject *Obiekt() override { return this; }
    void NowyStanPojazdu(std::int32_t id, const TStanPojazdu &) override { stany << id; }
    void Pokaz() override { show(); }
    void UstawPolozenie(int l, int g) override { move(l, g); }
    void WybierzWszystkie() override { ++wszystkie; }
    int rodzaj;
    QList<std::int32_t> stany;
    int wszystkie = 0;
};

// Starts a main window together with a live-window registry. The services capture this object's
// address, so it must stay where it was built for as long as z exists.
struct Okno
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TOZarzadzanieSledzeniem> z;
    std::unique_ptr<TOOGlowneVL> w;
    QList<OknoTestowe *> otwarte;

    Okno()
    {
        // Registered before the main window is built, so that the compiled-in resources can be
        // found by then.
        initResources();
        // the start-up's own windows of these kinds are replaced by the test's
        for (int r : {2, 3, 4, 5})
            TOZarzadzanieSledzeniem::UstawFabryke(r, {});
        TOZarzadzanieSledzeniem::TUslugi u;
        // Builds the real reminder window, with a fixed registration in place of a vehicle lookup.
        u.utworzPrzypomnienie = [](std::int32_t id, std::int32_t poz, bool mth) -> QObject * {
            auto *o = new TOInfoPrzeglad2();
            o->Logika = TInfoPrzeglad2Logika{id, poz, mth, QStringLiteral("WX 100")};
            return o;
        };
        u.zezwolenieOknaNW = [] { return true; };
        u.funkcjaAktywna = [](int) { return true; };
        // The registry is created before the main window, so w can still be null when this is
        // asked; an empty rectangle is the answer then.
        u.prostokatOknaGlownego = [this] { return w ? w->frameGeometry() : QRect(); };
        z = std::make_unique<TOZarzadzanieSledzeniem>(u, nullptr);
        ZainstalujHakiOknaGlownego();
        w = std::make_unique<TOOGlowneVL>();
        w->creationHandler();
        w->BezLogowania();
        w->PokazJakPoStarcie();
    }
    ~Okno()
    {
        // The factories are static and outlive this object, and those set by fabryki() capture it.
        // Left in place, they would write into a destroyed list when a later test opens a window.
        for (int r : {2, 3, 4, 5})
            TOZarzadzanieSledzeniem::UstawFabryke(r, {});
        // The main window goes first, while the registry its commands use still exists.
        w.reset();
        z.reset();
    }
    // Gives the kinds 2 to 5 a window after the main window has started, so a test can look at the
    // commands before and after.
    void fabryki()
    {
        for (int r : {2, 3, 4, 5})
            TOZarzadzanieSledzeniem::UstawFabryke(r, [this, r]() -> OknoSledzenia * {
                auto *o = new OknoTestowe(r);
                otwarte << o;
                return o;
            });
        // Lets the main window work out its functions again now that the kinds have factories.
        w->UstawWidocznoscFunkcji();
    }
};

} // namespace

TEST(ZarzadzanieSledzeniemOkno, TheMainWindowOpensTheLiveWindowsOnlyThroughTheRegistry)
{
    Okno m;
    const QStringList polecenia{QStringLiteral("Edycja.Pojazdy"),
                                QStringLiteral("Podglad.ZarzadzaniePojazdem"),
                                QStringLiteral("Guzik.Pojazdy"), QStringLiteral("Podglad.Pojazdy")};
    // Running a command must fail too and not only look disabled, as Uruchom goes by the id and
    // not through a menu.
    for (const QString &id : polecenia) {
        EXPECT_FALSE(m.w->PolecenieDostepne(id)) << id.toStdString() << ": no window yet";
        EXPECT_FALSE(m.w->Uruchom(id)) << id.toStdString();
    }
    EXPECT_TRUE(m.z->Zarejestrowane().isEmpty());

    m.fabryki();
    for (const QString &id : polecenia)
        EXPECT_TRUE(m.w->PolecenieDostepne(id)) << id.toStdString();
    ASSERT_TRUE(m.w->Uruchom(QStringLiteral("Edycja.Pojazdy")));
    ASSERT_TRUE(m.w->Uruchom(QStringLiteral("Guzik.Pojazdy")));
    ASSERT_EQ(m.otwarte.size(), 2);
    // The list follows the order of creation: "Edycja.Pojazdy" opened kind 4 and "Guzik.Pojazdy"
    // kind 2.
    EXPECT_EQ(m.otwarte[0]->rodzaj, 4);
    EXPECT_EQ(m.otwarte[1]->rodzaj, 2);
    EXPECT_TRUE(m.otwarte[1]->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so the row below the main window in
    // the next check is bottom() + 1.
    EXPECT_EQ(m.z->Zarejestrowane(), (QList<QObject *>{m.otwarte[0], m.otwarte[1]}));
    // the first vehicle view lands under the main window's left corner
    EXPECT_EQ(m.otwarte[0]->pos(), QPoint(m.w->frameGeometry().left(),
                                          m.w->frameGeometry().bottom() + 1));

    // without the registry the commands go dark again
    m.z.reset();
    // The registry takes its open windows with it when destroyed, so the pointers in m.otwarte
    // must not be used from here on.
    EXPECT_FALSE(m.w->PolecenieDostepne(QStringLiteral("Edycja.Pojazdy")))
            << "no registry, no command";
}

TEST(ZarzadzanieSledzeniemOkno, ADueVehicleRaisesOneReminderWindow)
{
    Okno m;
    m.z->DataModuleCreate();
    // the registry's own vehicle source is the base; here one vehicle with interval 15000
    TOZarzadzanieSledzeniem::TUslugi u;
    // The word 1500 counts in tens, which gives the interval of 15000; the last word 0 makes it a
    // distance and not engine hours.
    u.pojazdyBazy = [] { return std::vector<TPojazdPrzegladu>{{12, 1500, 0}}; };
    QList<QWidget *> okna;
    u.utworzPrzypomnienie = [&okna](std::int32_t id, std::int32_t poz, bool mth) -> QObject * {
        auto *o = new TOInfoPrzeglad2();
        o->Logika = TInfoPrzeglad2Logika{id, poz, mth, QStringLiteral("WX 100")};
        okna << o;
        return o;
    };
    // A second registry with its own services. It is declared after okna, so it is destroyed
    // before the list its service writes to.
    TOZarzadzanieSledzeniem z(u, nullptr);
    z.WczytajPrzeglady();
    TStanPojazdu s;
    // The odometer starts at byte 104 with the low byte first: 29990 = 117 * 256 + 38, so 38 goes
    // to 104 and 117 to 105.
    s.Stan.setU8(104, std::uint8_t(29990 & 0xFF));
    s.Stan.setU8(105, std::uint8_t(29990 >> 8));
    // The vehicle is due in each of the three rounds, yet only the first may create a window.
    for (int i = 0; i < 3; ++i) {
        z.NowyStanPojazdu(12, s);
        z.TiFreeTimer();
    }
    ASSERT_EQ(okna.size(), 1);
    EXPECT_TRUE(okna[0]->isVisible());
    // 29990 is 14990 into the second interval of 15000, which leaves 10, shown in km.
    EXPECT_EQ(okna[0]->findChild<QLabel *>(QStringLiteral("lTermin"))->text(),
              QStringLiteral("10 km"));
}
