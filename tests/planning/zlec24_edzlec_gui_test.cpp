// "Zlecenie" offscreen: the fill from the order, the route buttons while the route name is empty,
// "Dodaj ładunek" with its name list and "Usuń", "OK" through the controls, the map and "Edytuj"
// through the route editor, and in the week view a cancelled editor whose vehicle pick the reload
// throws away, and the route commands enabled.
#include "planning/ui/Zlec24_EdZlec.h"
#include "planning/ui/Zlec24_KalTydz.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;

namespace {

// Runs the order editor and the week view through their click handlers, without a user. A test
// writes orders and routes to a temporary table folder, opens a window object, replaces its
// pickers and dialogs with lambdas, clicks, and then compares the controls, the record in memory
// and a table read anew from disk. Those three can differ: some picks reach the record at once,
// other changes wait for "OK", and only saved ones are in the file. Yes/no answers must be queued
// before the click that asks. The services set with setUi and the static OknoTrasy are shared by
// the whole process, so each test puts them back.
TRekPunktTrasyZlec24 punkt(const QString &obszar)
{
    TRekPunktTrasyZlec24 p;
    p.S_PA = obszar;
    return p;
}

// A file that cannot be opened reads as empty, just like a file with no content.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// the table folder is set before the tables of the fixture are made
struct Folder
{
    // The folder has to exist before a table is loaded or saved. As a base class this is
    // constructed before the fixture's own members and before the test body, where the tables are
    // created.
    Folder()
    {
        // The name of the table folder ends with a slash, and mkpath creates the missing parent
        // folders too.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    // Declared first, so it is destroyed last, after the member below that holds a path inside it.
    test::TempProgramFolder dir;
    Toglowny g;
};

class Zlec24EdZlecOkno : public ::testing::Test, protected Folder
{
protected:
    void SetUp() override { setUi(&ui); }
    // OknoTrasy is static and may hold a lambda that refers to locals of the finished test, so it
    // must be emptied before another test can call it. The services are detached while `ui` still
    // exists.
    void TearDown() override
    {
        TOZlec24_EdZlec::OknoTrasy = nullptr;
        setUi(nullptr);
    }
    // Adds an order dated now to the given table, in memory only; the caller saves the table if a
    // window is to load it. The returned pointer belongs to the table and must not outlive it.
    TRekBXML_Zlec24_Zlec *order(TOBXML_Zlec24_Zlec &t, const QString &route = QString())
    {
        auto r = t.NowyRekord();
        r->DATA = velmo::now();
        r->S_NTR = route;
        // The number is given before the record is moved into the table, as `r` is empty
        // afterwards.
        t.NadajNumer(*r);
        return t.Dodaj(std::move(r));
    }
    // Reads the stored routes first, so that saving keeps those already there. Points are named
    // after the route and counted from 1: "Trasa B" with 2 points gets "Trasa B P1" and "Trasa B
    // P2".
    void storeRoute(const QString &name, int points)
    {
        TOBXML_Zlec24_Trasy t;
        t.Wczytaj();
        auto r = t.NowyRekord();
        r->NAZWA = name;
        for (int i = 0; i < points; ++i)
            r->Punkty.push_back(punkt(QStringLiteral("%1 P%2").arg(name).arg(i + 1)));
        t.Dodaj(std::move(r));
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }

    ScriptedUiServices ui;
    // Stays empty; the tests compare its address to see that the same list is passed on to the
    // route editor.
    std::vector<TRekSublicencja> subl;
};

} // namespace

// Dates are day numbers counted from 1899-12-30, with the time as the fraction. 46100.5 is noon on
// 2026-03-19 and 46090.2 falls on 2026-03-09; the form shows the day only.
TEST_F(Zlec24EdZlecOkno, TheFormShowsTheOrderAndTheRouteButtonsNeedARouteName)
{
    TOBXML_Zlec24_Zlec t;
    TRekBXML_Zlec24_Zlec *o = order(t);
    o->DATA = 46100.5;
    o->D_UTW = 46090.2;
    o->S_NKR = QStringLiteral("Jan Kowalski");
    o->S_NCP = QStringLiteral("WZ 9");
    o->Ladunek = {QStringLiteral("Cement|20|1500")};
    // A second order, so that the trailer list has a value from elsewhere. It was added later yet
    // is listed first, as "WZ 1" sorts before "WZ 9".
    order(t)->S_NCP = QStringLiteral("WZ 1");
    storeRoute(QStringLiteral("Trasa B"), 2);

    TOZlec24_EdZlec e(*o, t, subl);
    e.FormShow();
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Zlecenie"));
    EXPECT_EQ(e.eData->text(), QStringLiteral("2026-03-19"));
    EXPECT_EQ(e.eNrZlec->text(), o->NAZWA);
    EXPECT_EQ(e.lDataUtworzenia->text(), QStringLiteral("2026-03-09"));
    EXPECT_EQ(e.eNaczepa->currentText(), QStringLiteral("WZ 9"));
    ASSERT_EQ(e.eNaczepa->count(), 2);
    EXPECT_EQ(e.eNaczepa->itemText(0), QStringLiteral("WZ 1"));
    ASSERT_EQ(e.eLadunek->count(), 1);
    EXPECT_TRUE(e.ePojazd->text().isEmpty()) << "no vehicle chosen";
    EXPECT_FALSE(e.BitBtn1->isEnabled());
    EXPECT_FALSE(e.Button7->isEnabled());
    EXPECT_FALSE(e.Button8->isEnabled()) << "the corridor control needs a route name";
    EXPECT_TRUE(e.Button6->isEnabled());
    EXPECT_TRUE(e.Button5->isEnabled());

    // a route picked: the map, "Edytuj" and the corridor control on
    e.WybierzTrase = [] {
        // The picker answers in lower case on purpose: the route is found regardless of case, and
        // the field takes the spelling of the stored name.
        return std::optional<QString>(QStringLiteral("trasa b"));
    };
    e.eTrasaClick();
    EXPECT_EQ(e.eTrasa->text(), QStringLiteral("Trasa B"));
    EXPECT_TRUE(e.BitBtn1->isEnabled());
    EXPECT_TRUE(e.Button7->isEnabled());
    EXPECT_TRUE(e.Button8->isEnabled());
    // The route's points reach the order with the pick itself, before any "OK".
    EXPECT_EQ(o->Punkty.size(), 2u);
}

// The names come from the loads of the other orders in the table. "Cement" occurs in two of them
// and is offered once. A load is one text of the form name|capacity|weight.
TEST_F(Zlec24EdZlecOkno, AddLoadOffersEachNameOnceAndDeleteAsksForASelectedLine)
{
    TOBXML_Zlec24_Zlec t;
    TRekBXML_Zlec24_Zlec *o = order(t);
    order(t)->Ladunek = {QStringLiteral("Cement|1|1"), QStringLiteral("Piasek|2|2")};
    order(t)->Ladunek = {QStringLiteral("Cement|3|3")};
    TOZlec24_EdZlec e(*o, t, subl);
    e.FormShow();

    QStringList offered;
    // Stands in for showing the dialog: it fills the fields as a user would and returns the result
    // code. The cast holds because Button3Click opens this type of dialog.
    e.PokazDialog = [&](QDialog &d) {
        auto &a = static_cast<TOZlec24_AddLadZlec &>(d);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Dodaj ładunek"));
        offered.clear();
        for (int i = 0; i < a.eLadunek->count(); ++i)
            offered << a.eLadunek->itemText(i);
        a.eLadunek->setEditText(QStringLiteral("Cement"));
        a.ePojemnosc->setText(QStringLiteral("20"));
        a.eWaga->setText(QStringLiteral("1500"));
        return int(QDialog::Accepted);
    };
    e.Button3Click();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Cement"), QStringLiteral("Piasek")}));
    ASSERT_EQ(e.eLadunek->count(), 1);
    EXPECT_EQ(e.eLadunek->item(0)->text(), QStringLiteral("Cement|20|1500"));

    // an empty name or "Anuluj" adds nothing
    e.PokazDialog = [](QDialog &d) {
        // Accepted with no name: the result code alone does not add a line.
        static_cast<TOZlec24_AddLadZlec &>(d).eLadunek->setEditText(QString());
        return int(QDialog::Accepted);
    };
    e.Button3Click();
    e.PokazDialog = [](QDialog &) {
        return int(QDialog::Rejected);
    };
    e.Button3Click();
    EXPECT_EQ(e.eLadunek->count(), 1);

    // "Usuń" without a selected line: nothing asked
    e.eLadunek->clearSelection();
    e.eLadunek->setCurrentRow(-1);
    e.Button4Click();
    EXPECT_TRUE(ui.callsOf(QStringLiteral("yesno")).isEmpty());
    EXPECT_EQ(e.eLadunek->count(), 1);
    e.eLadunek->setCurrentRow(0);
    // The first answer is No and the line stays; the second is Yes and it goes.
    ui.queueYesNo(false);
    e.Button4Click();
    EXPECT_EQ(e.eLadunek->count(), 1);
    ui.queueYesNo(true);
    e.Button4Click();
    EXPECT_EQ(e.eLadunek->count(), 0);
    EXPECT_TRUE(o->Ladunek.isEmpty()) << "the order's lines change with OK only";
}

// Each text is longer than its field: 25 characters of the trailer are cut to 20, and 80 of the
// description to 63.
TEST_F(Zlec24EdZlecOkno, OkStoresTheControlsCutToTheirFields)
{
    TOBXML_Zlec24_Zlec t;
    TRekBXML_Zlec24_Zlec *o = order(t);
    TOZlec24_EdZlec e(*o, t, subl);
    e.FormShow();
    e.eNaczepa->setEditText(QStringLiteral("1234567890123456789012345"));
    // The phone is typed before the driver is picked. The pick decides the number, and with none
    // known for this driver the typed one does not reach the order.
    e.eTel->setText(QStringLiteral("+48 600 700 800"));
    e.eOpis->setText(QString(80, QLatin1Char('o')));
    e.WybierzKierowce = [] {
        return std::optional<QString>(QStringLiteral("Nowak"));
    };
    e.eKierowcaClick();
    EXPECT_EQ(e.eKierowca->text(), QStringLiteral("Nowak"));
    e.Button1Click();
    EXPECT_EQ(e.Wynik, 1);
    EXPECT_EQ(o->S_NCP, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(o->S_OPS, QString(63, QLatin1Char('o'))) << "the edit takes 63 characters";
    EXPECT_EQ(o->S_NKR, QStringLiteral("Nowak"));
    EXPECT_EQ(o->S_TEL, QString()) << "no phone known for the driver";
}

// The order names a route that is not in the route table yet. The map command first creates and
// saves it from the order's two points, then opens a copy in mode 'P'.
TEST_F(Zlec24EdZlecOkno, TheMapShowsTheEnsuredRouteInViewModeAndEditTakesTheEditorsPoints)
{
    TOBXML_Zlec24_Zlec t;
    TRekBXML_Zlec24_Zlec *o = order(t, QStringLiteral("Z zlecenia"));
    o->Punkty = {punkt(QStringLiteral("A")), punkt(QStringLiteral("B"))};
    TOZlec24_EdZlec e(*o, t, subl);
    e.FormShow();
    std::vector<char> modes;
    // Adds a point and reports success, as if the user had changed the route in the view. Neither
    // the file, the order nor the editor's own route may pick up "C".
    TOZlec24_EdZlec::OknoTrasy = [&](QWidget *, TRekBXML_Zlec24_Trasa &r, char tryb,
                                     const std::vector<TRekSublicencja> &s) {
        modes.push_back(tryb);
        EXPECT_EQ(&s, &subl);
        EXPECT_EQ(r.NAZWA, QStringLiteral("Z zlecenia"));
        r.Punkty.push_back(punkt(QStringLiteral("C")));
        return true;
    };
    e.BitBtn1Click();
    EXPECT_EQ(modes, std::vector<char>{'P'});
    {
        // created from the order before it was shown; the view's changes are not saved
        TOBXML_Zlec24_Trasy stored;
        stored.Wczytaj();
        ASSERT_EQ(stored.LiczbaRekordow(), 1);
        EXPECT_EQ(stored.Rekord(0)->Punkty.size(), 2u);
    }
    EXPECT_EQ(o->Punkty.size(), 2u);
    ASSERT_NE(e.Logika.TrasaEdytora(), nullptr);
    EXPECT_EQ(e.Logika.TrasaEdytora()->Punkty.size(), 2u) << "the view worked on a copy";

    // "Edytuj" on a stored route that differs from the order
    e.Logika.TrasaEdytora()->Punkty[1].I_PE = 40;
    int edits = 0;
    e.EdytujTrase = [&](TRekBXML_Zlec24_Trasa &r, TOBXML_Zlec24_Trasy &) {
        ++edits;
        r.Punkty.push_back(punkt(QStringLiteral("D")));
    };
    ui.queueYesNo(false);
    e.Button7Click();
    EXPECT_EQ(edits, 0) << "No ends the command";
    ui.queueYesNo(true);
    e.Button7Click();
    EXPECT_EQ(edits, 1);
    // After Yes the edited route carries a new name, the old one with 1 added. The order takes its
    // points A, B and D.
    EXPECT_EQ(e.eTrasa->text(), QStringLiteral("Z zlecenia1"));
    ASSERT_EQ(o->Punkty.size(), 3u);
    EXPECT_EQ(o->Punkty[2].S_PA, QStringLiteral("D"));
}

// Vehicle and colour are written into the order record as soon as they are picked, so "Anuluj"
// cannot simply leave the record alone. The week view has to load its table again to get the old
// values back.
TEST_F(Zlec24EdZlecOkno, AVehicleChangedAndCancelLeavesTheStoredOrderAfterTheReload)
{
    {
        TOBXML_Zlec24_Zlec t;
        TRekBXML_Zlec24_Zlec *o = order(t);
        o->SN = 100001;
        o->I_CLR = 0x123456;
        ASSERT_TRUE(t.Zapisz());
    }
    TOZlec24_KalTydz w;
    // Taken before the editor opens; the equal bytes at the end show that the cancelled edit wrote
    // nothing to the file.
    const QByteArray before = bytes(w.Tabela().PlikBin());
    int shown = 0;
    // EdytujZlecenie calls this in place of showing the window. Button2Click is "Anuluj" and makes
    // it return false.
    w.PokazEdytor = [&](TOZlec24_EdZlec &e) {
        ++shown;
        e.FormShow();
        e.WybierzPojazd = [] {
            return std::optional(std::make_pair(std::int32_t(200002), QStringLiteral("WE 2")));
        };
        e.ePojazdClick();
        e.WybierzKolor = [](velmo::TColor) {
            return std::optional<velmo::TColor>(0x00FF00);
        };
        e.ImTloClick();
        EXPECT_EQ(e.Logika.Zlecenie.SN, 200002) << "written at once";
        EXPECT_EQ(e.ePojazd->text(), QStringLiteral("WE 2"));
        e.Button2Click();
    };
    EXPECT_FALSE(w.EdytujZlecenie(*w.Tabela().Rekord(0)));
    EXPECT_EQ(shown, 1);
    // The record is fetched from the table again after the call, not kept in a pointer across the
    // reload.
    ASSERT_EQ(w.Tabela().LiczbaRekordow(), 1);
    EXPECT_EQ(w.Tabela().Rekord(0)->SN, 100001);
    EXPECT_EQ(w.Tabela().Rekord(0)->I_CLR, 0x123456);
    EXPECT_EQ(bytes(w.Tabela().PlikBin()), before);

    // "OK" keeps the pick
    w.PokazEdytor = [&](TOZlec24_EdZlec &e) {
        e.FormShow();
        e.WybierzPojazd = [] {
            return std::optional(std::make_pair(std::int32_t(200002), QStringLiteral("WE 2")));
        };
        e.ePojazdClick();
        e.Button1Click();
    };
    EXPECT_TRUE(w.EdytujZlecenie(*w.Tabela().Rekord(0)));
    // A separate table read from disk, which shows that "OK" saved the pick and did not only keep
    // it in memory.
    TOBXML_Zlec24_Zlec stored;
    stored.WczytajZlecenia();
    EXPECT_EQ(stored.Rekord(0)->SN, 200002);
}

// Both orders carry exactly the points of the stored route. "Edytuj" therefore does not ask about
// a difference, and the one queued Yes answers the question about updating the two orders.
TEST_F(Zlec24EdZlecOkno, TheWeekViewsRouteCommandsAndTheEditorsEditGoThroughOneRouteEditing)
{
    storeRoute(QStringLiteral("Trasa 1"), 1);
    {
        TOBXML_Zlec24_Zlec t;
        order(t, QStringLiteral("Trasa 1"))->Punkty = {punkt(QStringLiteral("Trasa 1 P1"))};
        order(t, QStringLiteral("Trasa 1"))->Punkty = {punkt(QStringLiteral("Trasa 1 P1"))};
        ASSERT_TRUE(t.Zapisz());
    }
    TOZlec24_KalTydz w;
    for (QPushButton *b : {w.Button1, w.Button2, w.Button3, w.Button10, w.Button14})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    std::vector<char> modes;
    // The week view's route commands and the order editor both end in this one hook, so a single
    // lambda sees the edits from either side. Mode 'E' is editing, as opposed to 'P' for viewing.
    w.OknaTras.EdytujTrase
            = [&](TRekBXML_Zlec24_Trasa &r, const std::vector<TRekSublicencja> &s, char tryb) {
                  modes.push_back(tryb);
                  EXPECT_EQ(&s, &w.Sublicencje());
                  r.Punkty.push_back(punkt(QStringLiteral("Nowy")));
                  return true;
              };
    // "Edytuj" of the order editor: the route saved, both orders offered the new points
    w.PokazEdytor = [&](TOZlec24_EdZlec &e) {
        e.FormShow();
        ui.queueYesNo(true);
        e.Button7Click();
        // The open order already has the new point before "OK" is clicked.
        EXPECT_EQ(e.Logika.Zlecenie.Punkty.size(), 2u);
        e.Button1Click();
    };
    EXPECT_TRUE(w.EdytujZlecenie(*w.Tabela().Rekord(0)));
    EXPECT_EQ(modes, std::vector<char>{'E'});
    const auto asked = ui.callsOf(QStringLiteral("yesno"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text.startsWith(QStringLiteral("Istnieje: 2 zleceń")));
    TOBXML_Zlec24_Trasy routes;
    routes.Wczytaj();
    ASSERT_EQ(routes.LiczbaRekordow(), 1);
    EXPECT_EQ(routes.Rekord(0)->Punkty.size(), 2u);
    // The other order of the same route, which was not open, is updated in the window's table as
    // well.
    for (const auto &z : w.Tabela().Rekordy)
        EXPECT_EQ(z->Punkty.size(), 2u);

    // "Edycja tras": the week shows the updated orders' new start
    w.OknaTras.WybierzTrase = [] {
        return std::optional<QString>(QStringLiteral("Trasa 1"));
    };
    w.OknaTras.EdytujTrase
            = [](TRekBXML_Zlec24_Trasa &r, const std::vector<TRekSublicencja> &, char) {
                  // 7/24 of a day is 07:00, the text the week's slot has to show below.
                  r.Punkty[0].D_PC = 7.0 / 24;
                  return true;
              };
    // the week of today in the window's numbering (week 1 holds 1 January)
    const int kolumna = QDate::currentDate().dayOfWeek();
    TZlec24KalTydz &l = w.Logika();
    // The year is set and prepared first, because the day index and the weekday of 1 January used
    // below must belong to the current year.
    l.Rok = QDate::currentDate().year();
    w.PrzygotujRok();
    // Index minus column is the same for all days of one week. With index 1 for 1 January its
    // column cancels against DzienTygodnia1Stycznia, giving (1 + 6) / 7 = 1, and every further
    // week adds 7 to the sum and 1 to the result.
    l.Tydzien = (l.IndeksDnia(velmo::now()) - kolumna + l.DzienTygodnia1Stycznia + 6) / 7;
    // Checks the formula against the window's own calendar, or the slot test below could look at
    // another day. The floor removes the time of day.
    ASSERT_EQ(l.DataDnia(l.DzienKolumny(kolumna)), std::floor(velmo::now()));
    ui.queueYesNo(true);
    w.Button2Click();
    // Weekdays run from 1 for Monday to 7, the array from 0. Both orders were dated now, so they
    // stand in today's column.
    const TZlec24Kolumna *dzis = w.Kolumny[std::size_t(kolumna - 1)];
    EXPECT_TRUE(dzis->Sloty[0]->Slot().Linia2.startsWith(QStringLiteral("07:00")))
            << dzis->Sloty[0]->Slot().Linia2.toStdString();

    // "Usuń trasę" through the week view's picker seam
    w.Button3Click();
    TOBXML_Zlec24_Trasy after;
    after.Wczytaj();
    EXPECT_EQ(after.LiczbaRekordow(), 0);
}

// Updating the orders of a route saves them while the editor is still open and its order already
// holds the unconfirmed vehicle 200002. That save has to carry the new points but not the pick.
TEST_F(Zlec24EdZlecOkno, TheUpdateFromTheEditorsEditLeavesCancelledPicksOutOfTheStoredOrder)
{
    storeRoute(QStringLiteral("Trasa 1"), 1);
    {
        TOBXML_Zlec24_Zlec t;
        TRekBXML_Zlec24_Zlec *o = order(t, QStringLiteral("Trasa 1"));
        o->SN = 100001;
        o->Punkty = {punkt(QStringLiteral("Trasa 1 P1"))};
        order(t, QStringLiteral("Trasa 1"))->Punkty = {punkt(QStringLiteral("Trasa 1 P1"))};
        ASSERT_TRUE(t.Zapisz());
    }
    TOZlec24_KalTydz w;
    TRekBXML_Zlec24_Zlec *edited = w.Tabela().Rekord(0);
    // Read before the edit, so that the order can be found by its XID afterwards, whatever the
    // reload does to pointers and positions.
    const std::int32_t xid = edited->XID;
    w.OknaTras.EdytujTrase
            = [](TRekBXML_Zlec24_Trasa &r, const std::vector<TRekSublicencja> &, char) {
                  r.Punkty.push_back(punkt(QStringLiteral("Nowy")));
                  return true;
              };
    // a vehicle picked, the route edited and both orders updated, then "Anuluj"
    w.PokazEdytor = [&](TOZlec24_EdZlec &e) {
        e.FormShow();
        e.WybierzPojazd = [] {
            return std::optional(std::make_pair(std::int32_t(200002), QStringLiteral("WE 2")));
        };
        // The pick must come before "Edytuj", so that it is pending at the moment the orders are
        // saved.
        e.ePojazdClick();
        ui.queueYesNo(true);
        e.Button7Click();
        // The editor itself keeps the pick after the update; a following "OK" would still have it
        // to store.
        EXPECT_EQ(e.Logika.Zlecenie.SN, 200002);
        EXPECT_EQ(e.Logika.Zlecenie.Punkty.size(), 2u);
        e.Button2Click();
    };
    EXPECT_FALSE(w.EdytujZlecenie(*edited));
    ASSERT_EQ(ui.callsOf(QStringLiteral("yesno")).size(), 1);
    TOBXML_Zlec24_Zlec stored;
    ASSERT_TRUE(stored.WczytajZlecenia());
    ASSERT_EQ(stored.LiczbaRekordow(), 2);
    // "Anuluj" drops the vehicle only. The route was updated on a Yes of its own, so both orders
    // keep their second point.
    for (const auto &z : stored.Rekordy)
        EXPECT_EQ(z->Punkty.size(), 2u) << "the route's update is kept";
    EXPECT_EQ(stored.Rekord(stored.IndeksWgXID(xid))->SN, 100001)
            << "the cancelled pick is not stored";
    // The week view's own table must agree with the file, or its next save would bring the
    // cancelled vehicle back.
    EXPECT_EQ(w.Tabela().Rekord(w.Tabela().IndeksWgXID(xid))->SN, 100001);
}
