// Cyclic copies and the clipboard of daily orders: the days a cycle of days, weeks or months
// gives to the end of the shown year, the fields a copy takes, a second cycle from a cycle's first
// order with its old copies kept or deleted, and pasted orders numbered in the day's year.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "planning/Zlec24_DefCykl.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// As a base class it is built before the fixture's own tabela and kal and destroyed after them, so
// the temporary folder and KatalogBaz are in place for as long as the table and the calendar
// exist.
struct DefCyklFolder
{
    DefCyklFolder()
    {
        // The parts are joined with no separator, so dir.path() has to end in a slash for the
        // folder to lie inside the temporary one.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    velmo::test::TempProgramFolder dir;
    Toglowny g;
};

class Zlec24DefCykl : public ::testing::Test, protected DefCyklFolder
{
protected:
    void SetUp() override { velmo::setUi(&ui); }
    // The pointer given in SetUp leads to a member of the fixture, so it is withdrawn before that
    // member is destroyed.
    void TearDown() override { velmo::setUi(nullptr); }

    // A whole day number, which is midnight; adding 0.25 to it means 06:00 of the same day.
    static TDateTime dzien(int y, int m, int d)
    {
        TDateTime t = 0;
        velmo::tryEncodeDate(y, m, d, t);
        return t;
    }
    static QString tekst(TDateTime t) { return QString::fromLatin1(Robocze::DataTekst(t)); }

    // an order of `data` with every field a copy may or may not take
    TRekBXML_Zlec24_Zlec *zlecenie(TDateTime data)
    {
        auto r = tabela.NowyRekord();
        // The date is in place before NadajNumer gives the number, since the tests below expect
        // numbers that end in the year of the order's day.
        r->DATA = data + 0.25;
        tabela.NadajNumer(*r);
        r->SN = 100001;
        r->S_NTR = QStringLiteral("Trasa A");
        r->S_NKR = QStringLiteral("Jan Kowalski");
        r->S_OPS = QStringLiteral("Opis");
        r->S_TEL = QStringLiteral("600100200");
        r->S_NCP = QStringLiteral("PO 1234");
        r->I_CLR = 0x123456;
        r->Ladunek = {QStringLiteral("Palety|10|500")};
        TRekPunktTrasyZlec24 p;
        p.S_PA = QStringLiteral("Magazyn");
        p.D_PB = 0.25;
        p.I_PD = true;
        r->Punkty = {p, p};
        r->Punkty[1].S_PA = QStringLiteral("Klient");
        r->Sublicencje = {{7, QStringLiteral("Przewoźnik")}};
        // The table takes over the record and the caller gets a borrowed pointer. Adding or
        // deleting other orders leaves it usable, but clearing Rekordy ends it.
        return tabela.Dodaj(std::move(r));
    }
    // The end of this year is where a cycle stops, so a test calls it before UtworzCykl.
    void rok(int y)
    {
        kal.Rok = y;
        kal.PrzygotujRok(tabela.Rekordy);
    }
    // The copies of one cycle in table order. The order the cycle started from has the same I_GCK
    // but I_GNC 0, so it is left out. The pointers are borrowed and must not be kept over a call
    // that deletes copies.
    std::vector<const TRekBXML_Zlec24_Zlec *> grupa(std::int32_t g) const
    {
        std::vector<const TRekBXML_Zlec24_Zlec *> w;
        for (const auto &r : tabela.Rekordy)
            if (r->I_GCK == g && r->I_GNC > 0)
                w.push_back(r.get());
        return w;
    }

    velmo::ScriptedUiServices ui;
    TOBXML_Zlec24_Zlec tabela;
    TZlec24KalTydz kal{nullptr};
};

} // namespace

TEST_F(Zlec24DefCykl, TheCycleGivesItsDaysToTheEndOfTheShownYear)
{
    struct Case
    {
        const char *what;
        TDateTime od;
        int n, jednostka;
        std::vector<QString> daty; // the copies 1, 2, ... in order
    };
    // Weekly from the 18th gives the 25th, and the next step, 1 January, is outside the year.
    // Monthly from the 31st gives 28 February and then 31 March again, so each date is reckoned
    // from the first order's day and not from the shortened one before it.
    const std::vector<Case> cases{
            {"weekly from Wednesday 18 December",
             dzien(2013, 12, 18),
             1,
             Zlec24_DefCykl::kTygodnie,
             {"2013-12-25"}},
            {"every 2 days from 27 December",
             dzien(2013, 12, 27),
             2,
             Zlec24_DefCykl::kDni,
             {"2013-12-29", "2013-12-31"}},
            {"daily from 30 December of a leap year",
             dzien(2012, 12, 30),
             1,
             Zlec24_DefCykl::kDni,
             {}},
            {"a count of 0", dzien(2013, 6, 1), 0, Zlec24_DefCykl::kDni, {}},
            {"monthly from 31 January, the count unused",
             dzien(2013, 1, 31),
             5,
             Zlec24_DefCykl::kMiesiace,
             {"2013-02-28", "2013-03-31", "2013-04-30", "2013-05-31", "2013-06-30", "2013-07-31",
              "2013-08-31", "2013-09-30", "2013-10-31", "2013-11-30", "2013-12-31"}},
            {"monthly from 15 December", dzien(2013, 12, 15), 1, Zlec24_DefCykl::kMiesiace, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Destroys the previous case's orders, so z is taken anew in each pass and no group from
        // an earlier case can be counted.
        tabela.Rekordy.clear();
        rok(Robocze::RokDaty(c.od));
        TRekBXML_Zlec24_Zlec *z = zlecenie(c.od);
        const int made = Zlec24_DefCykl::UtworzCykl(tabela, kal, *z, c.n, c.jednostka);
        EXPECT_EQ(made, int(c.daty.size()));
        // Holds for the cases without copies too: the order gets a group number even when the
        // count is 0, and its own I_GNC stays 0.
        EXPECT_GT(z->I_GCK, 0);
        EXPECT_EQ(z->I_GNC, 0);
        const auto kopie = grupa(z->I_GCK);
        // Has to stop the test on a mismatch, because the loop below indexes daty by the position
        // of the copy.
        ASSERT_EQ(kopie.size(), c.daty.size());
        for (std::size_t i = 0; i < kopie.size(); ++i) {
            EXPECT_EQ(tekst(kopie[i]->DATA), c.daty[i]);
            EXPECT_EQ(kopie[i]->I_GNC, int(i) + 1);
        }
    }
}

TEST_F(Zlec24DefCykl, ACopyTakesTheOrdersFieldsButNotPhoneTrailerOrSubLicences)
{
    rok(2013);
    TRekBXML_Zlec24_Zlec *z = zlecenie(dzien(2013, 12, 27));
    // From the 27th every 2 days means the 29th and the 31st, hence two copies.
    ASSERT_EQ(Zlec24_DefCykl::UtworzCykl(tabela, kal, *z, 2, Zlec24_DefCykl::kDni), 2);
    std::set<QString> numery{z->NAZWA};
    std::set<std::int32_t> ids{z->XID};
    for (const TRekBXML_Zlec24_Zlec *k : grupa(z->I_GCK)) {
        EXPECT_EQ(k->SN, z->SN);
        EXPECT_EQ(k->S_NTR, z->S_NTR);
        EXPECT_EQ(k->S_NKR, z->S_NKR);
        EXPECT_EQ(k->S_OPS, z->S_OPS);
        EXPECT_EQ(k->I_CLR, z->I_CLR);
        EXPECT_EQ(k->Ladunek, z->Ladunek);
        ASSERT_EQ(k->Punkty.size(), 2u);
        EXPECT_EQ(k->Punkty[1].S_PA, QStringLiteral("Klient"));
        EXPECT_TRUE(k->Punkty[0].I_PD);
        EXPECT_TRUE(k->S_TEL.isEmpty());
        EXPECT_TRUE(k->S_NCP.isEmpty());
        EXPECT_TRUE(k->Sublicencje.empty());
        EXPECT_TRUE(k->NAZWA.endsWith(QStringLiteral("/2013")));
        EXPECT_LT(k->XID, 0) << "a local order, exported later";
        numery.insert(k->NAZWA);
        ids.insert(k->XID);
    }
    // The order and its two copies must have three different numbers and three different ids; a
    // repeated one would shrink the set.
    EXPECT_EQ(numery.size(), 3u);
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(Zlec24DefCykl, ANewCycleFromACyclesFirstOrderKeepsOrDeletesTheOldCopies)
{
    rok(2013);
    TRekBXML_Zlec24_Zlec *z = zlecenie(dzien(2013, 12, 18));
    ASSERT_EQ(Zlec24_DefCykl::UtworzCykl(tabela, kal, *z, 1, Zlec24_DefCykl::kTygodnie), 1);
    // Remembered now because the next UtworzCykl gives the order another group number, and the old
    // copies can then be found only by this one.
    const std::int32_t pierwsza = z->I_GCK;
    EXPECT_TRUE(ui.callsOf(QStringLiteral("yesno")).isEmpty()) << "no copies yet: nothing asked";

    // No: the old copy stays in its group, the order starts a new one (20th .. 30th)
    ui.queueYesNo(false);
    // Every 2 days from the 18th: 20, 22, 24, 26, 28 and 30 December, six copies. The answer has
    // to be queued before the call, which asks while it runs.
    ASSERT_EQ(Zlec24_DefCykl::UtworzCykl(tabela, kal, *z, 2, Zlec24_DefCykl::kDni), 6);
    ASSERT_EQ(ui.callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_EQ(ui.callsOf(QStringLiteral("yesno"))[0].text, Zlec24_DefCykl::kPytanieOKopie);
    EXPECT_NE(z->I_GCK, pierwsza);
    ASSERT_EQ(grupa(pierwsza).size(), 1u);
    EXPECT_EQ(tekst(grupa(pierwsza)[0]->DATA), QStringLiteral("2013-12-25"));
    ASSERT_EQ(grupa(z->I_GCK).size(), 6u);
    EXPECT_EQ(tekst(grupa(z->I_GCK).back()->DATA), QStringLiteral("2013-12-30"));
    // The order, the one weekly copy that was kept and the six new ones.
    EXPECT_EQ(tabela.LiczbaRekordow(), 8);

    // Yes: the current group's copies go, the others stay
    const std::int32_t druga = z->I_GCK;
    ui.queueYesNo(true);
    ASSERT_EQ(Zlec24_DefCykl::UtworzCykl(tabela, kal, *z, 1, Zlec24_DefCykl::kTygodnie), 1);
    // An empty old group also shows that the new cycle took a fresh number, as its copy on the
    // 25th would otherwise be found here. Left in the table are the order, the first weekly copy
    // and this new one, three in all.
    EXPECT_TRUE(grupa(druga).empty());
    EXPECT_EQ(grupa(pierwsza).size(), 1u);
    EXPECT_EQ(tabela.LiczbaRekordow(), 3);
    // What decides is I_GNC and not the group: the copy has 1 and is refused, while the order has
    // a group as well but I_GNC 0 and may start another cycle.
    EXPECT_FALSE(Zlec24_DefCykl::MoznaUtworzycCykl(*grupa(pierwsza)[0]));
    EXPECT_TRUE(Zlec24_DefCykl::MoznaUtworzycCykl(*z));
}

TEST_F(Zlec24DefCykl, PastedOrdersAreNewOrdersOfTheDaysYearInNoCycle)
{
    rok(2013);
    TRekBXML_Zlec24_Zlec *a = zlecenie(dzien(2013, 12, 18));
    ASSERT_EQ(Zlec24_DefCykl::UtworzCykl(tabela, kal, *a, 1, Zlec24_DefCykl::kTygodnie), 1);
    // Puts an order into 2014 beforehand, so the pasted orders have to get numbers that differ
    // from one already given in that year.
    zlecenie(dzien(2014, 1, 5));

    Zlec24_DefCykl::TSchowek s;
    s.Dodaj(*tabela.Rekord(0));
    s.Dodaj(*tabela.Rekord(1));
    ASSERT_EQ(s.Kopie().size(), 2u);
    EXPECT_TRUE(s.Kopie()[0]->Sublicencje.empty()) << "a deep copy without sub-licences";
    EXPECT_FALSE(tabela.Rekord(0)->Sublicencje.empty()) << "the order keeps its own";

    // a day in the past of another year: two new numbers of that year
    const auto nowe = s.Wstaw(tabela, dzien(2014, 1, 2) + 0.5);
    ASSERT_EQ(nowe.size(), 2u);
    EXPECT_NE(nowe[0]->NAZWA, nowe[1]->NAZWA);
    for (const TRekBXML_Zlec24_Zlec *n : nowe) {
        EXPECT_EQ(tekst(n->DATA), QStringLiteral("2014-01-02"));
        EXPECT_DOUBLE_EQ(n->DATA, dzien(2014, 1, 2));
        EXPECT_TRUE(n->NAZWA.endsWith(QStringLiteral("/2014")));
        EXPECT_EQ(n->I_GCK, 0);
        EXPECT_EQ(n->I_GNC, 0);
        EXPECT_TRUE(n->S_TEL.isEmpty());
        EXPECT_TRUE(n->S_NCP.isEmpty());
        EXPECT_TRUE(n->Sublicencje.empty());
        EXPECT_EQ(n->S_NTR, QStringLiteral("Trasa A"));
        EXPECT_EQ(n->Punkty.size(), 2u);
    }
    EXPECT_EQ(s.Kopie().size(), 2u) << "pasting keeps the copies";
    EXPECT_EQ(s.Wstaw(tabela, dzien(2014, 1, 3)).size(), 2u);
    std::set<QString> numery;
    for (const auto &r : tabela.Rekordy)
        numery.insert(r->NAZWA);
    // Three orders before pasting and two from each of the two pastes make seven, and all seven
    // numbers must differ.
    EXPECT_EQ(int(numery.size()), tabela.LiczbaRekordow());
}

TEST_F(Zlec24DefCykl, TheTypedCountReadsAsZeroWhenItIsNoNumber)
{
    // Spaces around the number are ignored and a minus sign is kept, so -2 reaches the caller as
    // it is. Text such as "dwa" gives 0, a count for which UtworzCykl makes no copies.
    const std::vector<std::pair<QString, int>> cases{{QStringLiteral("3"), 3},
                                                     {QStringLiteral(" 12 "), 12},
                                                     {QStringLiteral(""), 0},
                                                     {QStringLiteral("dwa"), 0},
                                                     {QStringLiteral("-2"), -2}};
    for (const auto &[t, n] : cases)
        EXPECT_EQ(Zlec24_DefCykl::LiczbaZTekstu(t), n) << t.toStdString();
}
