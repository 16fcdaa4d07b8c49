// The service reminders at a controlled clock with scripted current states: the time and
// odometer rules, one notification per entry and again a minute after "Zamknij", the
// postponements kept in their file at once (a kill loses none), and "Wykonano" after a change in
// the schedule window keeping both.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "fleet/PowiadomieniaTerminarzaLogika.h"
#include "fleet/TerminarzPojazduLogika.h"
#include "fleet/ui/PowiadomienieTerminarza.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace velmo::terminarz;

namespace {

// The result is a count of days, so the tests add an hour as 1/24 and a minute as 1/1440. A failed
// encoding is not reported here; pass valid dates.
TDateTime ptDzien(int y, int m, int d, int h = 0, int min = 0)
{
    TDateTime t = 0;
    velmo::tryEncodeDateTime({y, m, d, h, min, 0, 0}, t);
    return t;
}

// An aggregate whose trailing fields may be left out, so {1, 5, date, 24} sets pt to 24 and leaves
// the odometer fields and sw at 0.
struct PtWpis
{
    std::int32_t xid, sn;
    TDateTime data;
    // pt is the notice in hours before data. pl is the notice in kilometres before the odometer
    // value lk: 500 and 100000 make the entry due from 99500 km. sw 1 marks the entry as done.
    std::int32_t pt = 0, pl = 0, lk = 0, sw = 0;
    const char *opis = "Przegląd";
};

// The logic gets its clock and the vehicles' current states through uslugi. Both lambdas read the
// fixture's members at the call, so a test moves time by assigning teraz and moves a vehicle by
// changing stany.
class PowiadomieniaTerminarza : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        uslugi.teraz = [this] {
            return teraz;
        };
        uslugi.stany = [this](std::vector<TRekZdarzenieStare> &l) {
            for (const auto &[sn, km] : stany) {
                TRekZdarzenieStare s;
                s.UstawSN(sn);
                s.UstawLL(km);
                s.UstawCzas(km >= 0 ? teraz : 0.0);
                l.push_back(s);
            }
        };
    }
    // Adds to what the file already holds, then sorts and saves. The result of Wczytaj is not
    // checked, because no file exists at the first call.
    void zapisz(std::initializer_list<PtWpis> wpisy)
    {
        TOBXML_GrafikPoj t;
        t.Wczytaj();
        for (const PtWpis &w : wpisy) {
            auto r = t.NowyRekord();
            r->XID = w.xid;
            r->SN = w.sn;
            r->DATA = w.data;
            r->I_PT = w.pt;
            r->I_PL = w.pl;
            r->I_LK = w.lk;
            r->I_SW = w.sw;
            r->S_AK = QString::fromUtf8(w.opis);
            r->NAZWA = NazwaWpisu(w.data, r->S_AK);
            t.Dodaj(std::move(r));
        }
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    static std::vector<std::int32_t> xidy(const std::vector<TPowodPowiadomienia> &p)
    {
        std::vector<std::int32_t> x;
        for (const auto &e : p)
            x.push_back(e.XID);
        return x;
    }
    // A closed window can stay in Okna() until the next tick, hidden, so both the pointer and the
    // visibility are tested.
    static std::vector<std::int32_t> otwarte(const TOGrafikPojPowiad &m)
    {
        std::vector<std::int32_t> x;
        for (const auto &o : m.Okna())
            if (o.Okno && o.Okno->isVisible())
                x.push_back(o.XID);
        return x;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    // One minute before 08:00 on 10 May, the moment when an entry for 11 May 08:00 with 24 hours'
    // notice becomes due.
    TDateTime teraz = ptDzien(2024, 5, 10, 7, 59);
    // SN -> odometer; a negative odometer stands for a state without a time
    std::vector<std::pair<std::int32_t, std::int32_t>> stany;
    TPowiadomieniaTerminarzaLogika::TUslugi uslugi;
};

} // namespace

TEST_F(PowiadomieniaTerminarza, TheTimeAndOdometerRules)
{
    zapisz({
            {1, 5, ptDzien(2024, 5, 11, 8, 0), 24},      // tomorrow 08:00, 24 h before
            {2, 5, ptDzien(2024, 5, 9, 12, 0), 1},       // due yesterday
            {3, 6, ptDzien(2030, 1, 1), 0, 500, 100000}, // by odometer
            {4, 7, ptDzien(2030, 1, 1), 0, 10, 0},       // I_LK 0: any state
            {5, 8, ptDzien(2030, 1, 1), 0, 10, 0},       // no state at all
            {6, 9, ptDzien(2030, 1, 1), 0, 10, 0},       // a state without a time
            {7, 5, ptDzien(2024, 5, 1), 24, 0, 0, 1},    // done
            {8, 6, ptDzien(2030, 1, 1), 0, 0, 0},        // engine hours only: never
    });
    // 99499 km is one short of 100000 - 500 for SN 6. SN 7 stands at 0 with a limit of 0 - 10, so
    // it is past it already. SN 8 has no state, and SN 9 gets one whose time is 0.
    stany = {{6, 99499}, {7, 0}, {9, -1}};
    TPowiadomieniaTerminarzaLogika l(uslugi);
    EXPECT_TRUE(l.SprawdzTerminy(teraz).empty()); // nothing before the first reload
    l.PrzeladujGdyTrzeba();
    EXPECT_FALSE(l.DoPrzeladowania);
    auto p = l.SprawdzTerminy(teraz);
    // Entry 2 has been due since 9 May 11:00, one hour before its date. Entry 1 is still a minute
    // away.
    EXPECT_EQ(xidy(p), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(p[0].Powod, QStringLiteral("Dnia: 2024-05-09"));
    EXPECT_EQ(p[1].Powod, QStringLiteral("Przebieg: 0km"));

    teraz = ptDzien(2024, 5, 10, 8, 0) + 30.0 / 86400; // the first tick after 08:00
    // 99500 is exactly the limit, which counts as reached. The states are asked for at the check,
    // so no reload is needed to see the change.
    stany[0].second = 99500;
    p = l.SprawdzTerminy(teraz);
    // Entry 2 of 9 May stands before entry 1 of 11 May although it was given later: the order
    // follows the sorted schedule, not the XIDs.
    EXPECT_EQ(xidy(p), (std::vector<std::int32_t>{2, 1, 3, 4}));
    // The reason names the entry's own date, not the day its notice begins. The odometer reason
    // likewise gives the current state, 99500, not the target 100000.
    EXPECT_EQ(p[1].Powod, QStringLiteral("Dnia: 2024-05-11"));
    EXPECT_EQ(p[2].Powod, QStringLiteral("Przebieg: 99500km"));
}

TEST_F(PowiadomieniaTerminarza, OneWindowPerEntryAndAgainAMinuteAfterZamknij)
{
    zapisz({{1, 5, ptDzien(2024, 5, 11, 8, 0), 24, 0, 0, 0, "Wymiana opon"},
            {2, 5, ptDzien(2024, 5, 11, 8, 0), 24, 0, 0, 0, "Hamulce"}});
    TOGrafikPojPowiad m(uslugi);
    m.Timer1Timer();
    EXPECT_TRUE(otwarte(m).empty());
    // 08:01 is past the start of the 24 hours' notice of both entries, so one tick has to open two
    // windows.
    teraz = ptDzien(2024, 5, 10, 8, 1);
    m.Timer1Timer();
    ASSERT_EQ(otwarte(m), (std::vector<std::int32_t>{1, 2})); // two at one time, two windows
    EXPECT_EQ(g.LicznikMigania, 2);
    const TOGrafikPojOknoPowiad &w = *m.Okna()[0].Okno;
    // The fixture gives no vehicle names, so the label falls back to the SN.
    EXPECT_EQ(w.lPojazd->text(), QStringLiteral("Brak:5"));
    EXPECT_EQ(w.lPowod->text(), QStringLiteral("Dnia: 2024-05-11"));
    EXPECT_EQ(w.lAkcja->text(), QStringLiteral("Wymiana opon"));
    EXPECT_EQ(m.Okna()[0].Okno->pos(), m.Okna()[1].Okno->pos());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    m.Timer1Timer(); // still open: no second window
    EXPECT_EQ(m.Okna().size(), 2u);
    m.Okna()[0].Okno->bZamknij->click();
    EXPECT_EQ(otwarte(m), std::vector<std::int32_t>{2});
    m.Timer1Timer(); // the closed one is freed and opened again
    // The reopened window is appended at the end, hence 2 before 1. The clock has not moved in
    // between: the call of Timer1Timer stands for the minute's tick.
    EXPECT_EQ(otwarte(m), (std::vector<std::int32_t>{2, 1}));
}

TEST_F(PowiadomieniaTerminarza, PostponementsSurviveAKillAndBadHoursDoNothing)
{
    // Midnight of 9 May less one hour is long past at 07:59 on 10 May, so both windows open at the
    // first tick.
    zapisz({{1, 5, ptDzien(2024, 5, 9), 1}, {2, 5, ptDzien(2024, 5, 9), 1}});
    auto m = std::make_unique<TOGrafikPojPowiad>(uslugi);
    m->Timer1Timer();
    ASSERT_EQ(m->Okna().size(), 2u);
    // Neither 0 nor text is a usable number of hours: the window stays open and nothing is stored.
    // The file check below confirms this, as it holds no line for entry 2.
    for (const char *tekst : {"0", "x"}) {
        m->Okna()[1].Okno->eGodziny->setText(QString::fromLatin1(tekst));
        m->Okna()[1].Okno->bOdrzuc->click();
        EXPECT_TRUE(m->Okna()[1].Okno->isVisible());
    }
    // The preset 24 hours are counted from the clock, not from the entry's date: 10 May 07:59
    // becomes 11 May 07:59:00.
    m->Okna()[0].Okno->bOdrzuc->click(); // "24"
    EXPECT_FALSE(m->Okna()[0].Okno->isVisible());
    // written at once: a program killed now keeps it
    EXPECT_EQ(dir.read(QString::fromLatin1(kPlikWstrzyman)),
              QByteArray("1;2024-05-11 07:59:00;\r\n"));
    // The constructor reads the file while m is still alive, so a postponement written out just
    // when the manager is destroyed would be missed here.
    TPowiadomieniaTerminarzaLogika poRestarcie(uslugi);
    ASSERT_EQ(poRestarcie.Wstrzymania.size(), 1u);
    poRestarcie.PrzeladujGdyTrzeba();
    EXPECT_EQ(xidy(poRestarcie.SprawdzTerminy(teraz)), std::vector<std::int32_t>{2});
    // One day and one minute later it is 11 May 08:00, a minute past the end of the postponement,
    // so entry 1 is due again.
    teraz += 1.0 + 1.0 / 1440;
    EXPECT_EQ(xidy(poRestarcie.SprawdzTerminy(teraz)), (std::vector<std::int32_t>{1, 2}));
    m.reset();
}

TEST_F(PowiadomieniaTerminarza, ReadingTheFileDropsExpiredAndBrokenLines)
{
    dir.write(QString::fromLatin1(kPlikWstrzyman),
              "1;2024-05-11 00:00:00;\r\n" // kept
              "2;2024-05-10 07:00:00;\r\n" // expired
              "3;2024-05-12 00:00:00\r\n"  // no second ";"
              "x;2024-05-12 00:00:00;\r\n" // no number
              "0;2024-05-12 00:00:00;\r\n" // XID 0
              "4;;\r\n"                    // empty date-time
              "5;2024-13-12 00:00:00;\r\n" // unreadable
              "6\r\n");
    TPowiadomieniaTerminarzaLogika l(uslugi);
    ASSERT_EQ(l.Wstrzymania.size(), 1u);
    EXPECT_EQ(l.Wstrzymania[0].XID, 1);
}

TEST_F(PowiadomieniaTerminarza, WykonanoAfterAChangeInTheScheduleWindowKeepsBoth)
{
    zapisz({{1, 5, ptDzien(2024, 5, 9), 1, 0, 0, 0, "Przegląd"}});
    TOGrafikPojPowiad m(uslugi);
    m.Timer1Timer();
    ASSERT_EQ(m.Okna().size(), 1u);
    // the schedule window adds an entry and changes this one within the minute
    TTerminarzPojazduLogika okno;
    // The range from January to December takes in 9 May, so the entry is at index 0 of the list.
    okno.SN = 5;
    okno.Od = ptDzien(2024, 1, 1);
    okno.Do = ptDzien(2024, 12, 1);
    okno.WypelnijListe();
    // Starting from the record's own values keeps the fields that are not edited; Zmien is then
    // given the full set.
    TDaneTerminu d = DaneZRekordu(*okno.Lista()[0]);
    d.Informacja = QStringLiteral("warsztat Opole");
    ASSERT_TRUE(okno.Zmien(0, d));
    TDaneTerminu nowy;
    nowy.Opis = QStringLiteral("Opony");
    nowy.Data = ptDzien(2024, 6, 1);
    ASSERT_TRUE(okno.Dodaj(nowy));

    // The reminder was opened before the schedule changed. Marking the entry done has to work on
    // the file as it is now: writing back the older copy would lose both the new information text
    // and the added entry "Opony".
    m.Okna()[0].Okno->bWykonano->click();
    EXPECT_FALSE(m.Okna()[0].Okno->isVisible());
    TOBXML_GrafikPoj t;
    ASSERT_TRUE(t.Wczytaj());
    // Sorted by date, the entry of 9 May is row 0 and the new one of 1 June is row 1.
    ASSERT_EQ(t.LiczbaRekordow(), 2);
    EXPECT_EQ(t.Rekord(0)->S_AK, QStringLiteral("Przegląd"));
    EXPECT_EQ(t.Rekord(0)->I_SW, 1);
    EXPECT_EQ(t.Rekord(0)->S_IF, QStringLiteral("warsztat Opole"));
    EXPECT_EQ(t.Rekord(1)->S_AK, QStringLiteral("Opony"));
    // The next tick drops the closed window and opens none, because an entry marked done is no
    // longer a reason for a reminder.
    m.Timer1Timer();
    EXPECT_TRUE(m.Okna().empty());
}
