// The route commands of daily orders without the windows: a new route and a name taken in another
// letter case, the update of the orders of yesterday and later named exactly as the route, the
// delete without a question, the copy with its name loop, the import from the orders under its
// bar, and the table left as it was whenever the editor was cancelled.
#include "planning/Zlec24_Trasy.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>

using namespace velmo;

namespace {

// The route commands run with their three windows replaced by functions: the name prompt, the
// route picker and the editor take their answers from the fixture's members. A test stores routes
// on disk, sets those answers and then runs one command on a fresh object from trasy(). Routes
// pass between test and command only through their file, so results are checked by its bytes or by
// loading it into a new table. The orders are different: the commands work on the fixture's own
// zlecenia in memory. An unreadable file gives empty bytes here.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The whole part is the day and the fraction is the time, so kDzis + 0.4 is 09:36 on that day.
constexpr TDateTime kDzis = 46100; // 2026-03-19

// Minus one, the default, leaves a time unset. Given times are fractions of a day: 0.5 is 12:00.
TRekPunktTrasyZlec24 punkt(const QString &obszar, TDateTime przyjazd = -1, TDateTime wyjazd = -1)
{
    TRekPunktTrasyZlec24 p;
    p.S_PA = obszar;
    p.D_PB = przyjazd;
    p.D_PC = wyjazd;
    return p;
}

// the table folder is set before the tables of the fixture are made
struct Folder
{
    Folder()
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    test::TempProgramFolder dir;
    Toglowny g;
};

class Zlec24Trasy : public ::testing::Test, protected Folder
{
protected:
    void SetUp() override { setUi(&ui); }
    void TearDown() override { setUi(nullptr); }

    // Makes a new command object for each call, with the windows' functions bound to this fixture.
    // What a test sets in typed, picked, edit and editorOk is read when the command runs.
    TZlec24Trasy trasy()
    {
        TZlec24OknaTras o;
        o.PodajTekst = [this](const QString &caption, const QString &text, int maks) {
            prompts.push_back({caption, text, maks});
            std::optional<QString> a;
            // With no answers left the prompt counts as cancelled, so a command that asks more
            // often than the test expects comes to an end.
            if (!typed.empty()) {
                a = typed.front();
                typed.pop_front();
            }
            return a;
        };
        o.WybierzTrase = [this]() -> std::optional<QString> {
            return picked;
        };
        o.EdytujTrase = [this](TRekBXML_Zlec24_Trasa &t, const std::vector<TRekSublicencja> &s,
                               char tryb) {
            edited.push_back(t.NAZWA);
            modes.push_back(tryb);
            // Addresses are compared: the editor must be given the fixture's own list of
            // sub-licences, not a copy.
            EXPECT_EQ(&s, &subl);
            // The change is made before the OK or cancel is returned, as in a window where the
            // user edits first. A cancelled edit has therefore already altered the record in
            // memory.
            if (edit)
                edit(t);
            return editorOk;
        };
        TZlec24Trasy r(zlecenia, subl, std::move(o));
        // A fixed clock with a time of day in it, so the tests do not depend on the date they run
        // on and can show that whole days are compared.
        r.Dzis = [] {
            return kDzis + 0.4;
        };
        return r;
    }
    // The points are named after the route, "A P1", "A P2" and so on; the table t owns the
    // returned record.
    TRekBXML_Zlec24_Trasa *route(TOBXML_Zlec24_Trasy &t, const QString &name, int points)
    {
        auto r = t.NowyRekord();
        r->NAZWA = name;
        for (int i = 0; i < points; ++i)
            r->Punkty.push_back(punkt(QStringLiteral("%1 P%2").arg(name).arg(i + 1)));
        return t.Dodaj(std::move(r));
    }
    // The table is local and ends with this call, so the commands can find the routes only in the
    // file.
    void storeRoutes(std::initializer_list<std::pair<QString, int>> routes)
    {
        TOBXML_Zlec24_Trasy t;
        for (const auto &[n, p] : routes)
            route(t, n, p);
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    // The order exists only in memory until the test calls Zapisz. The point "stary" and the
    // change time 45000 are there to be recognised later: if both are unchanged, no update touched
    // the order.
    TRekBXML_Zlec24_Zlec *order(const QString &route, TDateTime date)
    {
        auto r = zlecenia.NowyRekord();
        r->DATA = date;
        r->S_NTR = route;
        r->XMODDATA = 45000;
        zlecenia.NadajNumer(*r);
        r->Punkty.push_back(punkt(QStringLiteral("stary")));
        return zlecenia.Dodaj(std::move(r));
    }
    QByteArray routeFile() const
    {
        // This table is never loaded; it only supplies the path of the file.
        TOBXML_Zlec24_Trasy t;
        return bytes(t.PlikBin());
    }
    std::vector<QString> routeNames() const
    {
        TOBXML_Zlec24_Trasy t;
        // Loading anew shows what was stored, whatever a command still held in memory.
        t.Wczytaj();
        std::vector<QString> v;
        for (const auto &r : t.Rekordy)
            v.push_back(r->NAZWA);
        return v;
    }

    struct Prompt
    {
        QString caption, text;
        int maks;
    };
    ScriptedUiServices ui;
    TOBXML_Zlec24_Zlec zlecenia;
    std::vector<TRekSublicencja> subl{TRekSublicencja{}};
    std::deque<std::optional<QString>> typed;
    std::vector<Prompt> prompts;
    std::optional<QString> picked;
    std::vector<QString> edited;
    std::vector<char> modes;
    std::function<void(TRekBXML_Zlec24_Trasa &)> edit;
    bool editorOk = true;
};

} // namespace

TEST_F(Zlec24Trasy, NewRouteAsksItsNameAndSavesOnlyAfterTheEditorsOk)
{
    // cancelled editor: the new route is not stored
    typed = {QStringLiteral("Nowa")};
    // The editor is opened for the route but answers with a cancel.
    editorOk = false;
    EXPECT_FALSE(trasy().NowaTrasa());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].caption, QStringLiteral("Podaj nazwę nowej trasy"));
    EXPECT_EQ(prompts[0].text, QString());
    // The prompt lets 60 characters through, more than the 40 that are stored, so a long name is
    // shortened without a message.
    EXPECT_EQ(prompts[0].maks, 60);
    EXPECT_EQ(edited, std::vector<QString>{QStringLiteral("Nowa")});
    EXPECT_EQ(modes, std::vector<char>{'E'});
    EXPECT_TRUE(routeNames().empty());

    // "OK": stored, the name cut to 40 characters
    const QString longName = QString(45, QLatin1Char('x'));
    typed = {longName};
    editorOk = true;
    // Gives the new route its only point.
    edit = [](TRekBXML_Zlec24_Trasa &t) {
        t.Punkty.push_back(punkt(QStringLiteral("A")));
    };
    EXPECT_TRUE(trasy().NowaTrasa());
    EXPECT_EQ(routeNames(), std::vector<QString>{longName.left(40)});

    // the prompt cancelled: nothing opened
    edited.clear();
    // The one typed name was used up by the call before, so this prompt returns nothing.
    EXPECT_FALSE(trasy().NowaTrasa());
    EXPECT_TRUE(edited.empty());
}

TEST_F(Zlec24Trasy, ANewNameDifferingInCaseOffersToEditTheExistingRoute)
{
    storeRoutes({{QStringLiteral("Trasa Północ"), 2}});
    const QByteArray before = routeFile();

    // The stored name differs in "Ó" and "Ł" too, so the comparison must fold Polish letters and
    // not only ASCII ones.
    typed = {QStringLiteral("TRASA PÓŁNOC")};
    ui.queueYesNo(false);
    EXPECT_FALSE(trasy().NowaTrasa());
    const auto asked = ui.callsOf(QStringLiteral("yesno"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text,
              QStringLiteral("Taka trasa już istnieje. Czy chcesz edytować istniejącą?"));
    EXPECT_TRUE(edited.empty()) << "No ends the command";
    EXPECT_EQ(routeFile(), before);

    // Yes edits the existing route: no second one appears
    typed = {QStringLiteral("trasa północ")};
    ui.queueYesNo(true);
    edit = [](TRekBXML_Zlec24_Trasa &t) {
        t.Punkty.push_back(punkt(QStringLiteral("C")));
    };
    EXPECT_TRUE(trasy().NowaTrasa());
    // The editor receives the stored route under its stored spelling; the typed one is thrown
    // away.
    EXPECT_EQ(edited, std::vector<QString>{QStringLiteral("Trasa Północ")});
    EXPECT_EQ(routeNames(), std::vector<QString>{QStringLiteral("Trasa Północ")});
    TOBXML_Zlec24_Trasy t;
    t.Wczytaj();
    // Two stored points and the one added by the editor.
    EXPECT_EQ(t.Rekord(0)->Punkty.size(), 3u);
}

TEST_F(Zlec24Trasy, AnEditedRouteUpdatesTheOrdersOfYesterdayAndLaterOnly)
{
    storeRoutes({{QStringLiteral("Trasa 1"), 1}, {QStringLiteral("Inna"), 1}});
    // The order is from 02:24 yesterday and the clock says 09:36 today, more than 24 hours later.
    // It still counts, because the limit is the day and not the hour.
    TRekBXML_Zlec24_Zlec *wczoraj = order(QStringLiteral("Trasa 1"), kDzis - 1 + 0.1);
    TRekBXML_Zlec24_Zlec *dzis = order(QStringLiteral("Trasa 1"), kDzis + 0.9);
    // These two must stay as they are: one is a week old, the other is on another route.
    TRekBXML_Zlec24_Zlec *tydzien = order(QStringLiteral("Trasa 1"), kDzis - 7 + 0.5);
    TRekBXML_Zlec24_Zlec *inna = order(QStringLiteral("Inna"), kDzis);
    dzis->Sublicencje.push_back({7, QStringLiteral("Koniec")});
    ASSERT_TRUE(zlecenia.Zapisz());

    picked = QStringLiteral("trasa 1"); // the picker's name finds the route whatever its case
    // The route's points are replaced, not extended, so an updated order must end with exactly N1
    // and N2.
    edit = [](TRekBXML_Zlec24_Trasa &t) {
        t.Punkty = {punkt(QStringLiteral("N1"), -1, 0.3), punkt(QStringLiteral("N2"), 0.5, -1)};
    };
    ui.queueYesNo(true);
    EXPECT_TRUE(trasy().EdycjaTras());
    const auto asked = ui.callsOf(QStringLiteral("yesno"));
    ASSERT_EQ(asked.size(), 1);
    // Only the orders of yesterday and today are counted in the question.
    EXPECT_EQ(asked[0].text, QStringLiteral("Istnieje: 2 zleceń zawierających tę trasę. Czy "
                                            "uaktualnić teraz trasę w tych zleceniach?"));
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Aktualizacja tras wykonana pomyślnie. Należy przesłać "
                                         "zaktualizowane zlecenia na serwer")});
    EXPECT_EQ(ui.callsOf(QStringLiteral("message"))[0].caption, QStringLiteral("Uwaga"));

    TOBXML_Zlec24_Zlec stored;
    ASSERT_TRUE(stored.WczytajZlecenia());
    // Finds the stored counterpart of an order by its XID, since the records loaded from the file
    // are different objects.
    auto storedOf = [&](const TRekBXML_Zlec24_Zlec *z) {
        return stored.Rekord(stored.IndeksWgXID(z->XID));
    };
    for (const TRekBXML_Zlec24_Zlec *z : {wczoraj, dzis}) {
        const TRekBXML_Zlec24_Zlec *s = storedOf(z);
        ASSERT_EQ(s->Punkty.size(), 2u) << s->NAZWA.toStdString();
        EXPECT_EQ(s->Punkty[0].S_PA, QStringLiteral("N1"));
        EXPECT_EQ(s->Punkty[1].D_PB, 0.5);
        // The later change time is what makes the order differ from the server's state, so that
        // the next synchronisation sends it.
        EXPECT_GT(s->XMODDATA, 45000);
    }
    EXPECT_EQ(storedOf(dzis)->Sublicencje.size(), 1u) << "sub-licences are not touched";
    for (const TRekBXML_Zlec24_Zlec *z : {tydzien, inna}) {
        // Old points and an unchanged time together show that the order was not written to at all.
        const TRekBXML_Zlec24_Zlec *s = storedOf(z);
        ASSERT_EQ(s->Punkty.size(), 1u);
        EXPECT_EQ(s->Punkty[0].S_PA, QStringLiteral("stary"));
        EXPECT_EQ(s->XMODDATA, 45000);
    }
}

TEST_F(Zlec24Trasy, TheUpdateComparesTheNameExactlyAndNoLeavesTheOrders)
{
    storeRoutes({{QStringLiteral("TRASA 1"), 1}});
    order(QStringLiteral("Trasa 1"), kDzis);
    ASSERT_TRUE(zlecenia.Zapisz());

    // the route table's search treats the two names as one; the orders' match does not
    picked = QStringLiteral("Trasa 1");
    // The command succeeds although no order is updated: its result is about the route.
    EXPECT_TRUE(trasy().EdycjaTras());
    EXPECT_EQ(edited, std::vector<QString>{QStringLiteral("TRASA 1")});
    EXPECT_TRUE(ui.callsOf(QStringLiteral("yesno")).isEmpty()) << "no order has TRASA 1";
    EXPECT_EQ(zlecenia.Rekord(0)->Punkty[0].S_PA, QStringLiteral("stary"));

    // an order of TRASA 1, the question refused: nothing changes
    order(QStringLiteral("TRASA 1"), kDzis);
    ASSERT_TRUE(zlecenia.Zapisz());
    // Taken after the second order is saved, so any later difference could only come from the
    // update.
    const QByteArray before = bytes(zlecenia.PlikBin());
    TOBXML_Zlec24_Trasy t;
    t.Wczytaj();
    ui.queueYesNo(false);
    // Called directly, without the editor, to look at the refusal alone; the result is the number
    // of orders updated.
    EXPECT_EQ(trasy().AktualizujTraseWZleceniach(*t.Rekord(0)), 0);
    EXPECT_EQ(ui.callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_EQ(bytes(zlecenia.PlikBin()), before);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(Zlec24Trasy, ACancelledEditorLeavesTheRouteFileAndTheOrdersAsTheyWere)
{
    storeRoutes({{QStringLiteral("A"), 2}});
    order(QStringLiteral("A"), kDzis);
    ASSERT_TRUE(zlecenia.Zapisz());
    const QByteArray routesBefore = routeFile(), ordersBefore = bytes(zlecenia.PlikBin());
    picked = QStringLiteral("A");
    editorOk = false;
    // Two points are added to the record before the cancel, so the test would fail if the command
    // saved what it holds.
    edit = [](TRekBXML_Zlec24_Trasa &t) {
        t.Punkty.push_back(punkt(QStringLiteral("X")));
        t.Punkty.push_back(punkt(QStringLiteral("Y")));
    };
    EXPECT_FALSE(trasy().EdycjaTras());
    EXPECT_EQ(routeFile(), routesBefore);
    EXPECT_EQ(bytes(zlecenia.PlikBin()), ordersBefore);
    // Neither a question nor a message follows a cancelled edit.
    EXPECT_TRUE(ui.calls().isEmpty());
}

TEST_F(Zlec24Trasy, ARouteTooLongForItsTagsIsRefusedWithItsReasonAndOrdersAreNotOffered)
{
    storeRoutes({{QStringLiteral("A"), 2}});
    order(QStringLiteral("A"), kDzis);
    const QByteArray before = routeFile();
    picked = QStringLiteral("A");
    // The loop fills the two stored points up to 101. The editor says OK, so the refusal comes
    // from saving.
    edit = [](TRekBXML_Zlec24_Trasa &t) {
        while (t.Punkty.size() < 101)
            t.Punkty.push_back(punkt(QStringLiteral("P")));
    };
    EXPECT_FALSE(trasy().EdycjaTras());
    EXPECT_EQ(routeFile(), before);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].contains(QStringLiteral("101"))) << ui.messages()[0].toStdString();
    // The update is offered only after the route is saved; otherwise orders would receive points
    // that the route itself does not have.
    EXPECT_TRUE(ui.callsOf(QStringLiteral("yesno")).isEmpty());
}

TEST_F(Zlec24Trasy, DeleteAsksNothingAndLeavesTheOrders)
{
    storeRoutes({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}});
    order(QStringLiteral("A"), kDzis);
    // The picked name is in lower case and still finds "A".
    picked = QStringLiteral("a");
    EXPECT_TRUE(trasy().UsunTrase());
    EXPECT_EQ(routeNames(), std::vector<QString>{QStringLiteral("B")});
    EXPECT_TRUE(ui.calls().isEmpty());
    // The order keeps the name of a route that no longer exists.
    EXPECT_EQ(zlecenia.Rekord(0)->S_NTR, QStringLiteral("A"));

    // a route missing from the table, or nothing picked: silently nothing
    const QByteArray before = routeFile();
    // The picker returns a name that the table does not hold, and after that nothing at all; both
    // end with false and an unchanged file.
    picked = QStringLiteral("Z");
    EXPECT_FALSE(trasy().UsunTrase());
    picked.reset();
    EXPECT_FALSE(trasy().UsunTrase());
    EXPECT_EQ(routeFile(), before);
    EXPECT_TRUE(ui.calls().isEmpty());
}

TEST_F(Zlec24Trasy, ACopyAsksWhileTheNameIsTakenAndAddsNothingAfterCancel)
{
    {
        // The braces end this table before the command runs, which leaves the file as the only
        // source.
        TOBXML_Zlec24_Trasy t;
        TRekBXML_Zlec24_Trasa *a = route(t, QStringLiteral("A"), 3);
        // The sub-licence names the route's third point, so a full copy must carry both lists.
        a->Sublicencje.push_back({5, QStringLiteral("A P3")});
        route(t, QStringLiteral("B"), 1);
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    const QByteArray before = routeFile();
    picked = QStringLiteral("A");
    // two taken names (one in another case), then "Anuluj"
    typed = {QStringLiteral("A"), QStringLiteral("b"), std::nullopt};
    // "A" is taken, "b" is taken by "B", and the empty answer ends the loop: three prompts but
    // only two messages.
    EXPECT_FALSE(trasy().NowaTrasaNaPodstawie());
    ASSERT_EQ(prompts.size(), 3u);
    for (const Prompt &p : prompts) {
        EXPECT_EQ(p.caption, QStringLiteral("Podaj nazwę nowej trasy"));
        EXPECT_EQ(p.text, QStringLiteral("A")) << "the chosen route's name is proposed";
        EXPECT_EQ(p.maks, 60);
    }
    EXPECT_EQ(ui.messages(), QStringList(2, QStringLiteral("Taka trasa już istnieje. Podaj inną "
                                                           "nazwę")));
    EXPECT_EQ(ui.callsOf(QStringLiteral("message"))[0].caption, QStringLiteral("Uwaga"));
    // The editor opens only once a free name has been given.
    EXPECT_TRUE(edited.empty());
    EXPECT_EQ(routeFile(), before);

    // a free name: the copy with the points and sub-licences, saved although the editor was
    // cancelled
    prompts.clear();
    typed = {QStringLiteral("A2")};
    editorOk = false;
    // True despite the cancelled editor. A copy is kept from the moment it has a name, whereas a
    // new empty route is stored only after OK.
    EXPECT_TRUE(trasy().NowaTrasaNaPodstawie());
    EXPECT_EQ(edited, std::vector<QString>{QStringLiteral("A2")});
    TOBXML_Zlec24_Trasy t;
    t.Wczytaj();
    const int i = t.IndeksNazwy(QStringLiteral("A2"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(t.Rekord(i)->Punkty.size(), 3u);
    ASSERT_EQ(t.Rekord(i)->Sublicencje.size(), 1u);
    EXPECT_EQ(t.Rekord(i)->Sublicencje[0].I_SA, 5);
    // "A", "B" and the copy; the refused attempts left nothing behind.
    EXPECT_EQ(t.LiczbaRekordow(), 3);
}

TEST_F(Zlec24Trasy, ImportAddsEachMissingRouteOnceFromTheFirstOrderUnderItsBar)
{
    storeRoutes({{QStringLiteral("B"), 1}});
    // The points are changed through the pointers that the table returned. Zapisz is not called,
    // because the import reads the orders in memory.
    TRekBXML_Zlec24_Zlec *a1 = order(QStringLiteral("A"), kDzis);
    a1->Punkty = {punkt(QStringLiteral("A1")), punkt(QStringLiteral("A2"))};
    a1->Sublicencje.push_back({3, QStringLiteral("A2")});
    // A second order of the same route with other points; the first one wins.
    order(QStringLiteral("A"), kDzis)->Punkty = {punkt(QStringLiteral("inne"))};
    // An order with no route name counts as a route whose name is empty, with the order's single
    // point "stary".
    order(QString(), kDzis);
    order(QStringLiteral("b"), kDzis); // B exists, case ignored
    EXPECT_TRUE(trasy().ImportTras());

    TOBXML_Zlec24_Trasy t;
    t.Wczytaj();
    // Four orders add two routes: the empty name and "A". The second "A" and "b" find theirs
    // already present.
    EXPECT_EQ(routeNames(),
              (std::vector<QString>{QString(), QStringLiteral("A"), QStringLiteral("B")}));
    const TRekBXML_Zlec24_Trasa *a = t.Rekord(t.IndeksNazwy(QStringLiteral("A")));
    ASSERT_EQ(a->Punkty.size(), 2u);
    EXPECT_EQ(a->Punkty[1].S_PA, QStringLiteral("A2"));
    EXPECT_TRUE(a->Sublicencje.empty()) << "the order's sub-licences are not copied";
    EXPECT_EQ(t.Rekord(t.IndeksNazwy(QString()))->Punkty.size(), 1u);

    const auto shown = ui.callsOf(QStringLiteral("progressShow"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("Trwa import tras ze zleceń..."));
    // The bar is set to the number of orders, not of new routes, and it steps for the skipped
    // orders too.
    EXPECT_EQ(shown[0].caption, QStringLiteral("4"));
    EXPECT_EQ(ui.callsOf(QStringLiteral("progressStep")).size(), 4);
    EXPECT_EQ(ui.callsOf(QStringLiteral("progressHide")).size(), 1);
}
