// The driving-style report window offscreen: statuses 1 and 2 with their messages and the
// templates window on the vehicle, the server job's wait on a fake timer (panel, window-bar
// progress, "Wyznacz" disabled), the wait given up after a minute of failed progress requests,
// a failed fetch shown as an error, and "Anuluj" of the options keeping "evrstyle.bic".
#include "ecodriving/ui/style/RaportStyliJazdy.h"
#include "ecodriving/ui/style/RaportStyliJazdyOpcje.h"
#include "core/Oglowny.h"
#include "server/JobPoller.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Server double that answers from its public fields and ignores the vehicles and period it is
// asked for. A single vehicle is served from rides through PobierzJazdy; several go through
// ZlecWTle, PostepZadania and PobierzWynikZadania.
class ScriptedStyleServer : public TSerwerStyliJazdy
{
public:
    int fetchStatus = 0;
    std::vector<TRekJazdaSJ> rides;
    std::vector<int> progressStatus; // per poll: 0 answers, else fails; past the end: 9999
    int polls = 0;
    QByteArray download;

    int PobierzJazdy(const QByteArray &, TDateTime, TDateTime, std::vector<TRekJazdaSJ> &j) override
    {
        j = rides;
        return fetchStatus;
    }
    int ZlecWTle(const QByteArray &, TDateTime, TDateTime, QByteArray &id) override
    {
        id = "STYL7";
        return 0;
    }
    int PostepZadania(const QByteArray &, int &postep) override
    {
        // The counter moves on every call, failed ones included, so each poll reads its own entry.
        // With {0, 0} the first two polls report 1 and 2, and the third falls past the end to
        // 9999, the value that ends the job.
        const std::size_t i = std::size_t(polls++);
        if (i < progressStatus.size()) {
            postep = int(i) + 1;
            return progressStatus[i];
        }
        postep = 9999;
        return 0;
    }
    int PobierzWynikZadania(const QByteArray &, QByteArray &dane) override
    {
        dane = download;
        // The download reports success as 200, while the other requests of this class use 0 for
        // it.
        return 200;
    }
    int PobierzZuzycie(const QByteArray &, TDateTime, TDateTime, std::vector<TZuzycie> &) override
    {
        return 0;
    }
};

class NamedVehicles : public TPojazdyStyliJazdy
{
public:
    QString Nazwa(std::int32_t id) override { return QStringLiteral("Auto %1").arg(id); }
    std::int32_t SN(std::int32_t id) override { return id; }
    std::int32_t IdZSN(std::int32_t sn) override { return sn; }
    std::int32_t Norma(std::int32_t) override { return 0; }
};

// Times are in days, so 0.02 is 28.8 minutes or 1728 seconds: the engine time fills the whole ride
// and all of it counts as optimal. Kind 200 turns the same record into the vehicle's parameters
// record.
TRekJazdaSJ styleRide(std::int32_t vehicle, int kind)
{
    TRekJazdaSJ j;
    j.Pojazd = vehicle;
    j.Rodzaj = kind;
    j.Start = 45370.0 + 0.3;
    j.Koniec = j.Start + 0.02;
    j.Dystans = 20;
    j.CzasObrotow = j.CzasOptymalne = 1728;
    return j;
}

// Builds the raw download: 160 bytes per record, the vehicle in bytes 0-3 and the kind in bytes
// 4-7, both with the low byte first, the rest zero. {5, 200} starts 05 00 00 00 C8 00 00 00.
QByteArray recordBytes(const std::vector<std::pair<std::int32_t, int>> &recs)
{
    QByteArray b;
    for (const auto &[v, kind] : recs) {
        QByteArray r(160, '\0');
        for (int i = 0; i < 4; ++i) {
            r[i] = char((std::uint32_t(v) >> (8 * i)) & 0xFF);
            r[4 + i] = char((std::uint32_t(kind) >> (8 * i)) & 0xFF);
        }
        b += r;
    }
    return b;
}

// Shows the real window over the two doubles, with its message, templates and progress callbacks
// replaced by recorders, so no step waits for a user. The window holds plain addresses of server
// and vehicles, which therefore have to outlive it.
class StyleReportWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w = std::make_unique<TOEV_RaportStyliJazdy>(nullptr, &server, &vehicles);
        w->Komunikat = [this](const QString &t, const QString &c) { messages << c + ": " + t; };
        w->PokazSzablony = [this](QWidget *, std::int32_t v) {
            templatesFor.push_back(v);
            return false;
        };
        w->PostepOkna = [this](int kind, int max, int pos) {
            // The callback passes the maximum before the position, but the text puts the position
            // first: (31, 2, 1) is recorded as "31 1/2".
            bar.push_back(QStringLiteral("%1 %2/%3").arg(kind).arg(pos).arg(max));
        };
        w->resize(1000, 600);
        w->show();
        w->TiSzybko().timer().stop();
    }
    // The window goes first because messages, bar and templatesFor are declared after it and would
    // otherwise be destroyed before it, leaving its callbacks with dead lists.
    void TearDown() override { w.reset(); }

    // the city and road templates of vehicle 5 with different event kinds (status 1), or none
    void templatesOfVehicle5(bool differentKinds)
    {
        // Template -1 becomes the city one and -2 the road one, chosen by the last argument of
        // PrzypiszSzablon. Only the first event of the road template gets another kind; that
        // single difference is enough for status 1.
        TOBXML_SzablonySJ &t = w->Dane().Szablony();
        for (std::int32_t id : {-1, -2}) {
            auto r = std::make_unique<TRekSzablonSJ>();
            t.NowyRekord(*r);
            r->XID = id;
            if (id == -2 && differentKinds)
                r->Parametry.Zdarzenia[0].Rodzaj = 6;
            t.Dodaj(std::move(r));
        }
        t.Sortuj();
        t.PrzypiszSzablon(5, -1, true);
        t.PrzypiszSzablon(5, -2, false);
        // the window reloads the table after the templates window: keep it on disk
        ASSERT_TRUE(t.Zapisz());
    }
    // a whole tick of the job's timer without waiting 2 s
    void tick() { w->TiSzybko().poll(); }

    velmo::test::TempProgramFolder dir;
    ScriptedStyleServer server;
    NamedVehicles vehicles;
    std::unique_ptr<TOEV_RaportStyliJazdy> w;
    QStringList messages, bar;
    std::vector<std::int32_t> templatesFor;
};

} // namespace

TEST_F(StyleReportWindow, StatusesOneAndTwoShowTheirMessageAndOpenTheTemplatesOnTheVehicle)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Style jazdy"));
    EXPECT_EQ(w->ePojazd->text(), QStringLiteral("Wybierz pojazd"));
    EXPECT_EQ(w->ePojazd->font().bold(), true);
    server.rides = {styleRide(5, 200), styleRide(5, 1)};
    w->UstawPojazdy({5});
    EXPECT_EQ(w->ePojazd->text(), QStringLiteral("Auto 5"));

    struct Case
    {
        bool templates, differentKinds;
        QString message;
    } cases[] = {
            {false, false,
             QStringLiteral("Uwaga: Pojazd nie ma przyporządkowanego szablonu stylu.\rProszę "
                            "wprowadzić szablon stylu dla pojazdu.")},
            {true, true,
             QStringLiteral("Uwaga: Pojazd ma style miejski i drogowy z różnymi typami "
                            "obsługiwanych parametrów.\rProszę ujednolicić typy w obu szablonach.")},
    };
    // The order of the cases matters: the first needs a table without templates, and the second
    // adds and saves the ones that the checks after the loop rely on.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        messages.clear();
        templatesFor.clear();
        if (c.templates)
            templatesOfVehicle5(c.differentKinds);
        w->bWyznaczClick();
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(templatesFor, std::vector<std::int32_t>{5});
        EXPECT_TRUE(w->Dane().Wiersze.empty());
    }
    // the table reloaded from disk after the templates window: the saved templates are there
    EXPECT_NE(w->Dane().Szablony().SzablonWgXID(-1), nullptr);

    // a failed fetch: the error with its status, no rows
    messages.clear();
    // Vehicle 5 still has its two differing templates, yet only the server error is expected: a
    // failed fetch ends the run before the templates are looked at.
    server.fetchStatus = 3;
    w->bWyznaczClick();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uwaga: Wystąpił błąd: 3")});
    EXPECT_TRUE(w->Dane().Wiersze.empty());
}

// Two chosen vehicles take the job path. The progress maximum is the number of vehicles sent, here
// 2, and the position is whatever the poll reported.
TEST_F(StyleReportWindow, TheJobIsPolledWithThePanelAndTheWindowBarUntil9999)
{
    EXPECT_EQ(JobPoller::kPeriodMs, 2000);
    EXPECT_EQ(w->TiSzybko().interval(), 2000);
    server.progressStatus = {0, 0};
    server.download = recordBytes({{5, 200}, {5, 1}, {5, 1}, {6, 200}});
    w->UstawPojazdy({5, 6});
    EXPECT_EQ(w->ePojazd->text(), QStringLiteral("Wybrano: 2"));
    w->bWyznaczClick();
    EXPECT_EQ(w->pgStyle->currentIndex(), 1) << "the details page";
    EXPECT_FALSE(w->bWyznacz->isEnabled());
    EXPECT_TRUE(w->pSzybko->isVisible());
    EXPECT_EQ(w->lSzybko->text(), QStringLiteral("Trwa przeliczanie danych na serwerze..."));
    EXPECT_EQ(w->pgSzybkoX->maximum(), 2);
    EXPECT_EQ(bar, QStringList{"31 0/2"});
    tick();
    EXPECT_EQ(w->pgSzybkoX->value(), 1);
    tick();
    // The third poll gets 9999. Within this same tick the result is downloaded, the rows are
    // built, the bar is cleared with 0/0 and the button is enabled again.
    tick();
    EXPECT_EQ(bar, (QStringList{"31 0/2", "31 1/2", "31 2/2", "31 0/0"}));
    EXPECT_TRUE(w->bWyznacz->isEnabled());
    EXPECT_FALSE(w->pSzybko->isVisible());
    EXPECT_FALSE(w->TiSzybko().running());
    // vehicle 5 has no template (a "Brak" row), vehicle 6 only its parameters record
    ASSERT_EQ(w->Dane().Wiersze.size(), 2u);
    EXPECT_EQ(w->Dane().Wiersze[0]->Styl, QStringLiteral("Brak"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StyleReportWindow, AMinuteOfFailedProgressRequestsEndsTheWait)
{
    // 29 failures (58 s), one answer of 0 that starts the count again, then failures only
    server.progressStatus.assign(29, 500);
    server.progressStatus.push_back(0);
    // Only 30 of these 40 failures are needed. The spare ones keep the script from running out,
    // since a poll past its end answers 9999 and would finish the job normally.
    server.progressStatus.insert(server.progressStatus.end(), 40, 500);
    w->UstawPojazdy({5, 6});
    w->bWyznaczClick();
    // These 30 ticks use up the 29 failures and the single answer. If that answer did not reset
    // the count, the very next failure would be the 30th and stop the wait too early.
    for (int i = 0; i < 30; ++i)
        tick();
    EXPECT_TRUE(w->TiSzybko().running()) << "an answer is not a failure";
    for (int i = 0; i < 29; ++i)
        tick();
    EXPECT_TRUE(w->TiSzybko().running());
    EXPECT_TRUE(messages.isEmpty());
    // At 2 s per poll, 30 failures in a row make 60 s. The status of the failed requests, 500, is
    // what the message shows.
    tick(); // the 30th failure in a row: a minute
    EXPECT_FALSE(w->TiSzybko().running());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Uwaga: Wystąpił błąd: 500")});
    EXPECT_TRUE(w->bWyznacz->isEnabled());
    EXPECT_FALSE(w->pSzybko->isVisible());
    EXPECT_EQ(bar.back(), QStringLiteral("31 0/0"));
    EXPECT_TRUE(w->Dane().Wiersze.empty());
}

TEST_F(StyleReportWindow, CancelledOptionsKeepTheStoredFile)
{
    TOpcjeStyliJazdy stored;
    // Unlike the default of 5, so a file that was kept can be told from one replaced by defaults.
    stored.MinCzasJazdy = 9;
    stored.SzczegWielePoj = true;
    ASSERT_TRUE(stored.Zapisz());
    TOEV_StyleJazdyOpcje &o = w->Opcje();
    o.Wczytaj();
    // Pokaz returns only once the dialog is closed, so the edits and the click are queued
    // beforehand and run inside its event loop. Queued after the call, they would never be
    // reached.
    QTimer::singleShot(0, &o, [&] {
        o.eMinTJazdy->setText(QStringLiteral("30"));
        o.cbSzczegWielePoj->setChecked(false);
        o.bAnuluj->click();
    });
    EXPECT_FALSE(o.Pokaz());
    EXPECT_EQ(TOpcjeStyliJazdy::Wczytaj(), stored);
    EXPECT_EQ(o.eMinTJazdy->text(), QStringLiteral("9")) << "the stored values back in the controls";
    EXPECT_TRUE(o.cbSzczegWielePoj->isChecked());

    // The second round starts from the controls restored by the cancel, which is why the untouched
    // 9 is saved again while the unreadable distance becomes 5.
    QTimer::singleShot(0, &o, [&] {
        o.eMinDyst->setText(QStringLiteral("x"));
        o.bOK->click();
    });
    EXPECT_TRUE(o.Pokaz());
    const TOpcjeStyliJazdy now = TOpcjeStyliJazdy::Wczytaj();
    EXPECT_EQ(now.MinCzasJazdy, 9);
    EXPECT_EQ(now.MinDystans, 5) << "an unreadable number is stored as 5";
}

TEST_F(StyleReportWindow, ThePeriodClipboardCarriesThePeriodAndAVehicleAboveZero)
{
    Toglowny g;
    // The window reaches the clipboard through this global pointer, and g lives only in this test.
    // It must be null again before g is destroyed, as the window itself lives on until TearDown.
    oglowny = &g;
    w->UstawPojazdy({5});
    w->UstawOkres(45370.25, 45372.75);
    w->KopiujOkres();
    const Toglowny::TOkresSchowka s = g.SchowekOkresu();
    EXPECT_DOUBLE_EQ(s.Od, 45370.25);
    EXPECT_DOUBLE_EQ(s.Do, 45372.75);
    EXPECT_EQ(s.IdPojazdu, 5);
    EXPECT_EQ(s.NazwaPojazdu, QStringLiteral("Auto 5"));

    // An id of -1 pastes the period alone: the field keeps "Wybrano: 2" and the single vehicle
    // stays 0, although the clipboard also carries a name. Id 9 replaces both the field and the
    // single vehicle.
    struct Case
    {
        std::int32_t id;
        QString field;
        std::int32_t single;
    } cases[] = {{-1, QStringLiteral("Wybrano: 2"), 0}, {9, QStringLiteral("Auto 9"), 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // Selection and period are set anew for each case, with a period unlike the pasted one, so
        // that nothing left by the previous case can satisfy the checks.
        w->UstawPojazdy({6, 7});
        w->UstawOkres(45300.0, 45301.0);
        g.KopiujOkres({45380.0, 45381.5, c.id, QStringLiteral("Auto 9")});
        w->WstawOkres();
        EXPECT_DOUBLE_EQ(w->Od(), 45380.0);
        EXPECT_DOUBLE_EQ(w->Do(), 45381.5);
        EXPECT_EQ(w->ePojazd->text(), c.field);
        EXPECT_EQ(w->Dane().Pojazd, c.single);
        EXPECT_EQ(w->Dane().Wybrane, (std::vector<std::int32_t>{6, 7})) << "the chosen list stays";
    }
    oglowny = nullptr;
}
