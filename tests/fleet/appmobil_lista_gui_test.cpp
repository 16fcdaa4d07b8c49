// "Mobile - Lista aktywności" offscreen through its handlers, with the tables' exchange scripted:
// adding with the a-z case rule, renaming (onto another name, and when the selection moves), the
// one server question of a deletion, a refused server deletion, the empty export, "Usuń
// nieistniejące na serwerze" with a failing import, the filter row's leading "*", and the test
// page's request and memo.
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "fleet/ui/AppMobilLista.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <QTabWidget>
#include <QTest>

#include <deque>
#include <memory>

namespace {

using AmlStrona = TAppMobilListaLogika::TStrona;
constexpr AmlStrona kAmlAkt = TAppMobilListaLogika::Aktywnosci;
constexpr AmlStrona kAmlDz = TAppMobilListaLogika::Dzialania;

// Each test gets its own temporary folder, scripted answers for dialogs and a scripted server
// exchange. A test writes the file first, then opens the window, queues the answers and replies it
// needs, and calls the handlers directly.
class AppMobilListaWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        // otworz creates the window by its name, so the name has to be registered before a test
        // body runs.
        registerAppMobilListaAktywnosciWindow();
    }

    // The activities' file with these (name, XID) records.
    void zapiszAktywnosci(const std::vector<std::pair<QString, std::int32_t>> &rekordy)
    {
        TOQarn_BXML_Aktywnosc t;
        for (const auto &[nazwa, xid] : rekordy) {
            auto r = t.NowyRekord();
            r->S_NZ = nazwa;
            r->XID = xid;
            t.Dodaj(std::move(r));
        }
        // The file is kept in the order of XID, not of the names; the lists that wPliku returns
        // follow that order.
        t.Sortuj();
        // ASSERT_TRUE leaves only this helper: after a failed save the test is marked as failed
        // but still goes on.
        ASSERT_TRUE(t.Zapisz());
    }
    static std::vector<QString> wPliku()
    {
        // A fresh table is read each time, so the names come from the file and not from what the
        // window holds in memory.
        TOQarn_BXML_Aktywnosc t;
        t.Wczytaj();
        std::vector<QString> v;
        for (const auto &r : t.Rekordy)
            v.push_back(r->S_NZ);
        return v;
    }

    std::unique_ptr<TOQarn_AppMobil_ListaAktywnosci> otworz()
    {
        QWidget *w = velmo::createCommandWindow(QStringLiteral("TOQarn_AppMobil_ListaAktywnosci"),
                                                nullptr);
        auto *okno = qobject_cast<TOQarn_AppMobil_ListaAktywnosci *>(w);
        EXPECT_TRUE(okno);
        // The window is made without a parent, so this pointer is its only owner and resetting it
        // closes and deletes the window.
        std::unique_ptr<TOQarn_AppMobil_ListaAktywnosci> p(okno);
        // Stands in for the name dialog: it notes the caption and hands out the next queued name.
        // An exhausted queue answers like a cancelled dialog, so a test that queues too few names
        // does not hang.
        p->ZapytajONazwe = [this](const QString &caption) -> std::optional<QString> {
            pytania.push_back(caption);
            if (nazwy.empty())
                return std::nullopt;
            auto n = nazwy.front();
            nazwy.pop_front();
            return n;
        };
        p->show();
        // Lets the events posted by show() be handled before a test looks at the widgets.
        QApplication::processEvents();
        return p;
    }
    // the messages shown, as "caption: text"
    QStringList komunikaty()
    {
        QStringList v;
        for (const auto &c : ui->callsOf(QStringLiteral("message")))
            v << c.caption + QStringLiteral(": ") + c.text;
        return v;
    }
    QStringList pytaniaTakNie()
    {
        QStringList v;
        for (const auto &c : ui->callsOf(QStringLiteral("yesno")))
            v << c.text;
        return v;
    }

    // Members are destroyed in reverse order, so the folder outlives everything declared after it.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOQarn_cxDM dm;
    velmo::test::FakeExchange ex;
    // Three kinds of answer: a name, an empty string for OK with nothing typed, and nullopt for
    // cancel.
    std::deque<std::optional<QString>> nazwy;
    QStringList pytania;
};

TEST_F(AppMobilListaWindow, OpensThroughTheFactoryWithBothListsAndTheTestPageHidden)
{
    // The XIDs run against the alphabet (4 before 2), so the row order checked below can only come
    // from the names.
    zapiszAktywnosci({{QStringLiteral("Myjnia"), 4}, {QStringLiteral("Załadunek"), 2}});
    auto w = otworz();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mobile - Lista aktywności"));
    EXPECT_EQ(w->Zakladki->tabText(0), QStringLiteral("Aktywności"));
    EXPECT_EQ(w->Zakladki->tabText(1), QStringLiteral("Działania"));
    EXPECT_FALSE(w->Zakladki->isTabVisible(2));
    EXPECT_TRUE(QDir(w->FolderCfg()).exists());
    // A fatal check, because the next lines read the rows by number.
    ASSERT_EQ(w->LiczbaWierszy(kAmlAkt), 2);
    // sorted by name, the first row selected and shown
    EXPECT_EQ(w->NazwaWWierszu(kAmlAkt, 0), QStringLiteral("Myjnia"));
    EXPECT_EQ(w->et[kAmlAkt]->text(), QStringLiteral("Myjnia"));
    EXPECT_EQ(w->LiczbaWierszy(kAmlDz), 0);
    EXPECT_TRUE(w->et[kAmlDz]->text().isEmpty());

    // Ctrl+Shift with keypad 4 shows the test page
    QTest::keyClick(w.get(), Qt::Key_4,
                    Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier);
    EXPECT_TRUE(w->Zakladki->isTabVisible(2));
    EXPECT_EQ(w->Edit1->text(), QStringLiteral("47003"));

    // the look-changed broadcast reaches the window
    const int przed = w->LiczbaOdswiezenWygladu();
    // The counter must rise by exactly one: none would mean that the window does not listen, two
    // that it is connected twice.
    Q_EMIT velmo::AppearanceNotifier::instance()->appearanceChanged();
    EXPECT_EQ(w->LiczbaOdswiezenWygladu(), przed + 1);

    // the caption double click docks, the next one puts the window back
    const QRect przedDokowaniem = w->geometry();
    w->PrzelaczDokowanie();
    EXPECT_TRUE(w->Zadokowane());
    w->PrzelaczDokowanie();
    EXPECT_FALSE(w->Zadokowane());
    EXPECT_EQ(w->geometry(), przedDokowaniem);
}

TEST_F(AppMobilListaWindow, AddingFoldsOnlyTheCaseOfAToZ)
{
    auto w = otworz();
    // Five answers for five clicks: the first and third are added, the second is refused as a
    // duplicate, the fourth as empty, and the cancel ends without a message.
    nazwy = {QStringLiteral("Żuraw"), QStringLiteral("ŻURAW"), QStringLiteral("żuraw"),
             QString(), std::nullopt};
    for (int i = 0; i < 5; ++i)
        w->btn_DodajClick(kAmlAkt);
    EXPECT_EQ(pytania.front(), QStringLiteral("Podaj nazwę aktywności"));
    EXPECT_EQ(komunikaty(), (QStringList{QStringLiteral("Błąd: Podana aktywność już istnieje"),
                                         QStringLiteral("Błąd: Nazwa aktywności nie może być pusta")}));
    // "ŻURAW" differs from "Żuraw" in a-z letters only; "żuraw" in the case of Ż
    EXPECT_EQ(wPliku().size(), 2u);
    EXPECT_EQ(w->LiczbaWierszy(kAmlAkt), 2);
    // the new row is selected and shown
    EXPECT_EQ(w->et[kAmlAkt]->text(), QStringLiteral("żuraw"));
    // The XIDs are read back from the file, as they are not among the things the window shows
    // here.
    TOQarn_BXML_Aktywnosc t;
    t.Wczytaj();
    std::vector<std::int32_t> ids;
    for (const auto &r : t.Rekordy)
        ids.push_back(r->XID);
    // A record added here gets a negative XID until the server gives it a number. The first got -1
    // and the second -2, and the file's order by XID puts -2 ahead.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{-2, -1}));

    // the actions' page has its own wording
    ui->clear();
    // Here the two names differ only in the case of D, which the a-z rule folds, so the second one
    // is refused and one row stays.
    nazwy = {QStringLiteral("Dostawa"), QStringLiteral("dostawa")};
    w->btn_DodajClick(kAmlDz);
    w->btn_DodajClick(kAmlDz);
    EXPECT_EQ(pytania.back(), QStringLiteral("Podaj nazwę działania"));
    EXPECT_EQ(komunikaty(), QStringList{QStringLiteral("Błąd: Działanie już istnieje")});
    EXPECT_EQ(w->LiczbaWierszy(kAmlDz), 1);
}

TEST_F(AppMobilListaWindow, RenamesAreSavedByApplyAndByMovingOnEvenOntoAnotherName)
{
    zapiszAktywnosci({{QStringLiteral("Alfa"), 1}, {QStringLiteral("Beta"), 2},
                      {QStringLiteral("Delta"), 3}});
    auto w = otworz();
    ASSERT_EQ(w->NazwaWWierszu(kAmlAkt, 1), QStringLiteral("Beta"));
    w->ZaznaczWiersze(kAmlAkt, {1});
    EXPECT_EQ(w->et[kAmlAkt]->text(), QStringLiteral("Beta"));
    w->et[kAmlAkt]->setText(QStringLiteral("Alfa"));
    // Unlike adding, renaming does not look for duplicates: the record with XID 2 takes the name
    // that XID 1 already has.
    w->btn_ZastosujClick();
    EXPECT_EQ(wPliku(), (std::vector<QString>{QStringLiteral("Alfa"), QStringLiteral("Alfa"),
                                              QStringLiteral("Delta")}));

    // a rename typed and left by moving to another row
    const int delta = w->NazwaWWierszu(kAmlAkt, 2) == QStringLiteral("Delta") ? 2 : -1;
    // Saving rebuilds the list by name, so the row of "Delta" is checked again before it is used.
    ASSERT_EQ(delta, 2);
    w->ZaznaczWiersze(kAmlAkt, {delta});
    w->et[kAmlAkt]->setText(QStringLiteral("Gamma"));
    // Moving the selection has to save the typed text under the row being left before the edit
    // field is filled from the new row; in the other order "Gamma" would be lost.
    w->ZaznaczWiersze(kAmlAkt, {0});
    EXPECT_EQ(wPliku()[2], QStringLiteral("Gamma"));
    EXPECT_EQ(w->et[kAmlAkt]->text(), QStringLiteral("Alfa"));
    // the second "Alfa" (XID 2) is renamed, not the first one of that name
    w->ZaznaczWiersze(kAmlAkt, {1});
    w->et[kAmlAkt]->setText(QStringLiteral("Beta"));
    // OK saves a pending rename just as Apply does, then closes the dialog as accepted.
    w->btn_OKClick();
    EXPECT_EQ(wPliku(), (std::vector<QString>{QStringLiteral("Alfa"), QStringLiteral("Beta"),
                                              QStringLiteral("Gamma")}));
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(AppMobilListaWindow, DeletingAsksTheServerQuestionOnceAndStopsAtARefusal)
{
    // "B" has a negative XID, which the server does not know, so a deletion from the server
    // concerns only 5 and 6.
    zapiszAktywnosci({{QStringLiteral("A"), 5}, {QStringLiteral("B"), -1}, {QStringLiteral("C"), 6}});
    auto w = otworz();
    w->ZaznaczWiersze(kAmlAkt, {0, 1, 2});
    ui->queueYesNo(true); // the general question
    ui->queueYesNo(true); // from the server too
    // Two replies are enough for three rows, since "B" is removed here without a request.
    ex.deletions = {{200, {}}, {200, {}}};
    w->btn_UsunClick(kAmlAkt);
    EXPECT_EQ(pytaniaTakNie().count(QStringLiteral("Czy usunąć również z serwera?")), 1);
    EXPECT_EQ(pytaniaTakNie().size(), 2);
    EXPECT_EQ(ex.deleted, (QList<QByteArray>{"XID:5", "XID:6"}));
    EXPECT_TRUE(wPliku().empty());
    EXPECT_EQ(w->LiczbaWierszy(kAmlAkt), 0);
    EXPECT_TRUE(w->et[kAmlAkt]->text().isEmpty());

    // a refused deletion ends it at that row; what went before is saved and the list rebuilt
    w.reset();
    // The XIDs are not in the order of the names, which makes the file's order differ from the
    // rows' order in the check below.
    zapiszAktywnosci({{QStringLiteral("A"), 5}, {QStringLiteral("B"), 7}, {QStringLiteral("C"), 6}});
    w = otworz();
    ui->clear();
    w->ZaznaczWiersze(kAmlAkt, {0, 1, 2});
    ui->queueYesNo(true);
    ui->queueYesNo(true);
    // The log of deletions grows from call to call, so it is emptied before the next round.
    ex.deleted.clear();
    // The rows are handled from the top: "A" is accepted, "B" is refused with 500, and "C" is
    // never sent.
    ex.deletions = {{200, {}}, {500, {}}};
    w->btn_UsunClick(kAmlAkt);
    EXPECT_EQ(komunikaty(), QStringList{QStringLiteral("Error: Błąd: 500")});
    // "A" is gone because its deletion had already succeeded. "C" comes first since its XID 6 is
    // below the 7 of "B".
    EXPECT_EQ(wPliku(), (std::vector<QString>{QStringLiteral("C"), QStringLiteral("B")}));
    EXPECT_EQ(w->LiczbaWierszy(kAmlAkt), 2);

    // "No" to the server question deletes here only
    ui->clear();
    w->ZaznaczWiersze(kAmlAkt, {0});
    ui->queueYesNo(true);
    ui->queueYesNo(false);
    ex.deleted.clear();
    w->btn_UsunClick(kAmlAkt);
    // The row had a server number, so only the answer "No" kept the request from being sent.
    EXPECT_TRUE(ex.deleted.isEmpty());
    EXPECT_EQ(wPliku().size(), 1u);
}

TEST_F(AppMobilListaWindow, ExportAndImportReportTheirStatuses)
{
    auto w = otworz();
    // No answer is queued here: an empty list ends the export with a message before anything
    // reaches the exchange.
    w->btn_EksportujClick(kAmlAkt);
    EXPECT_EQ(komunikaty(), QStringList{QStringLiteral("Błąd: Lista jest pusta")});
    EXPECT_TRUE(ex.exported.isEmpty());
    // The window must be usable again after the early return as well.
    EXPECT_TRUE(w->isEnabled());

    nazwy = {QStringLiteral("Myjnia")};
    w->btn_DodajClick(kAmlAkt);
    const struct
    {
        // 200 and 220 have wordings of their own, while another status such as 503 is shown with
        // its number.
        int status;
        const char *shown; // empty: none
    } cases[] = {{200, "Wykonano: Eksport wykonany pomyślnie"},
                 {220, "Usługa niedozwolona: Usługa niedozwolona - skontaktuj się z dostawcą usługi"},
                 {503, "Uwaga: Błąd eksportu: 503"}};
    for (const auto &c : cases) {
        ui->clear();
        ui->queueYesNo(true);
        // The reply pairs the name with the server's number and the local one: "Myjnia;77;-1"
        // makes the record with XID -1 take 77, which is read back from the file below.
        ex.exports.push_back({c.status, "<XDATA>2026-12-01 10:00:00</XDATA>\r\n<R>Myjnia;77;-1</R>\r\n"});
        w->btn_EksportujClick(kAmlAkt);
        EXPECT_EQ(komunikaty(), QStringList{QString::fromUtf8(c.shown)}) << c.status;
    }
    TOQarn_BXML_Aktywnosc t;
    t.Wczytaj();
    ASSERT_EQ(t.LiczbaRekordow(), 1);
    EXPECT_EQ(t.Rekord(0)->XID, 77);

    ui->clear();
    ui->queueYesNo(true);
    ex.fetches.push_back({200, velmo::test::rk(10001, "Przerwa", 80, "2026-12-02 10:00:00",
                                               "2026-12-02 10:00:00", "\r\n\t<S_NZ>Przerwa</S_NZ>")});
    // The import adds to what is there: "Przerwa" joins "Myjnia", which makes two rows.
    w->btn_ImportujClick(kAmlAkt);
    EXPECT_EQ(komunikaty(), QStringList{QStringLiteral("Wykonano: Import zakończony")});
    EXPECT_EQ(w->LiczbaWierszy(kAmlAkt), 2);
    ui->clear();
    ui->queueYesNo(true);
    ex.fetches.push_back({404, {}});
    w->btn_ImportujClick(kAmlAkt);
    EXPECT_EQ(komunikaty(), QStringList{QStringLiteral("Uwaga: Błąd importu: 404")});
}

TEST_F(AppMobilListaWindow, RemovingWhatTheServerLacksKeepsTheRecordsWhenTheImportFails)
{
    // Three kinds of record: one never sent to the server, one that the server no longer has, and
    // one that both sides have.
    zapiszAktywnosci({{QStringLiteral("Lokalna"), -1}, {QStringLiteral("Stara"), 9},
                      {QStringLiteral("Wspolna"), 10}});
    auto w = otworz();
    ui->queueYesNo(true);
    ex.fetches.push_back({500, {}});
    w->bbtn_UsunNieistniejaceClick();
    EXPECT_EQ(komunikaty(), QStringList{QStringLiteral("Uwaga: Błąd importu: 500")});
    // The file, the records in memory and the rows shown are checked separately, since a removal
    // made before the import could survive in one of them.
    EXPECT_EQ(wPliku().size(), 3u);
    EXPECT_EQ(w->Logika().LiczbaRekordow(kAmlAkt), 3);
    EXPECT_EQ(w->LiczbaWierszy(kAmlAkt), 3);

    // a successful one leaves exactly the server's records, saved
    ui->clear();
    ui->queueYesNo(true);
    ex.fetches.push_back({200, velmo::test::rk(10001, "Wspolna", 10, "2026-12-02 10:00:00",
                                               "2026-12-02 10:00:00", "\r\n\t<S_NZ>Wspolna</S_NZ>")});
    w->bbtn_UsunNieistniejaceClick();
    EXPECT_EQ(wPliku(), std::vector<QString>{QStringLiteral("Wspolna")});
    EXPECT_EQ(w->LiczbaWierszy(kAmlAkt), 1);
    // and an empty server list empties the file too
    ui->queueYesNo(true);
    // An empty body with status 200 is a valid answer saying that the server has nothing, so it
    // clears the list, whereas the 500 above left it alone.
    ex.fetches.push_back({200, QByteArray()});
    w->bbtn_UsunNieistniejaceClick();
    EXPECT_TRUE(wPliku().empty());
}

TEST_F(AppMobilListaWindow, TheFilterRowGivesEveryValueALeadingStar)
{
    zapiszAktywnosci({{QStringLiteral("Myjnia"), 1}, {QStringLiteral("Mycie"), 2},
                      {QStringLiteral("Tankowanie"), 3}, {QStringLiteral("Przerwa nocna"), 4}});
    auto w = otworz();
    // With the star in front, "nia" means "ends in nia" and finds "Myjnia", and "NIE" finds
    // "Tankowanie" whatever the case. "my*" becomes "*my*" and finds two names, but "my" alone
    // finds none, as no name ends in it. An empty text does not filter.
    const struct
    {
        const char *typed;
        int rows;
    } cases[] = {{"nia", 1}, {"NIE", 1}, {"my*", 2}, {"my", 0}, {"", 4}, {"?ycie", 1}};
    for (const auto &c : cases) {
        w->tv[kAmlAkt]->setColumnFilterText(1, QString::fromUtf8(c.typed));
        EXPECT_EQ(w->LiczbaWierszy(kAmlAkt), c.rows) << c.typed;
    }
    // Narrows the list to one row again, so that the return to four rows can be put down to the
    // button.
    w->tv[kAmlAkt]->setColumnFilterText(1, QStringLiteral("nia"));
    w->bbtn_CzyscFiltryClick();
    EXPECT_EQ(w->LiczbaWierszy(kAmlAkt), 4);
}

TEST_F(AppMobilListaWindow, TheWheelScrollsOneRowPerNotchAndLeavesTheFocus)
{
    std::vector<std::pair<QString, std::int32_t>> rekordy;
    // The two-digit padding makes the order by name equal the order of the numbers, and sixty rows
    // are meant to exceed the height of the table, so there is room to scroll.
    for (int i = 1; i <= 60; ++i)
        rekordy.emplace_back(QStringLiteral("Pozycja %1").arg(i, 2, 10, QLatin1Char('0')), i);
    zapiszAktywnosci(rekordy);
    auto w = otworz();
    QTableView *t = w->tv[kAmlAkt]->table();
    const QModelIndex biezacy = t->currentIndex();
    const auto krec = [&](int kroki) {
        // One notch is 120 units of angle, and a negative value turns the wheel towards the user,
        // which scrolls down.
        QWheelEvent e(QPointF(10, 10), t->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, 120 * kroki), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(t->viewport(), &e);
    };
    krec(-1);
    // A notch moves one row here instead of the three lines that Qt takes by default.
    EXPECT_EQ(t->verticalScrollBar()->value(), 1);
    krec(-2);
    EXPECT_EQ(t->verticalScrollBar()->value(), 3);
    krec(5);
    // Five notches up from row 3 stop at the top.
    EXPECT_EQ(t->verticalScrollBar()->value(), 0);
    EXPECT_EQ(t->currentIndex(), biezacy);
}

TEST_F(AppMobilListaWindow, TheTestPageAsksWithoutAnEmptyXidAndListsDatedBlocks)
{
    auto w = otworz();
    QList<QByteArray> wyslane;
    std::deque<velmo::HttpResult> odpowiedzi;
    int logowania = 0;
    QByteArray sesja = "S1";
    // The hooks set below capture local variables by reference, so they may be called only while
    // this test body runs.
    TAppMobilListaLogika &l = w->Logika();
    l.Adres = [] { return QStringLiteral("http://127.0.0.1:1/"); };
    l.IdSesji = [&] { return sesja; };
    // A new login changes the session, which lets the second request be told from the first by its
    // id.
    l.ZalogujPonownie = [&] {
        ++logowania;
        sesja = "S2";
        return 200;
    };
    // Keeps each body for the checks and returns the queued replies in order, so nothing goes over
    // the network; with an empty queue a default result is returned.
    l.Post = [&](const QString &, const QByteArray &body) {
        wyslane.append(body);
        velmo::HttpResult r;
        if (!odpowiedzi.empty()) {
            r = odpowiedzi.front();
            odpowiedzi.pop_front();
        }
        return r;
    };
    // Three blocks: a complete one, one without a date and one without an XID. The first also has
    // a decimal comma in one coordinate and a point in the other.
    const QByteArray odpowiedz
            = "<AKTK>\r\n\t<XID>12</XID>\r\n\t<DATA>261201083000</DATA>\r\n\t<IDOBS>3</IDOBS>\r\n"
              "\t<AKTYW>Wyjazd do klienta</AKTYW>\r\n\t<LATNS>52,25</LATNS>\r\n\t<LONEW>21.5</LONEW>\r\n"
              "</AKTK>\r\n<AKTK>\r\n\t<XID>13</XID>\r\n\t<AKTYW>Bez daty</AKTYW>\r\n</AKTK>\r\n"
              "<AKTK>\r\n\t<DATA>261201090000</DATA>\r\n\t<AKTYW>Bez XID</AKTYW>\r\n</AKTK>\r\n";
    // Status 201 leads to a new login and a second post of the same request, which then gets the
    // blocks.
    odpowiedzi.push_back({true, 201, {}});
    odpowiedzi.push_back({true, 200, odpowiedz});
    w->Edit1->clear();
    w->Button1Click();
    ASSERT_EQ(wyslane.size(), 2);
    EXPECT_EQ(logowania, 1);
    EXPECT_TRUE(wyslane[0].startsWith("\r\n<IDSESJI>S1</IDSESJI>\r\n<ROZKAZ>GetAktywnoscKierowcow"));
    // With the field cleared the whole tag is left out, rather than sent empty.
    EXPECT_FALSE(wyslane[0].contains("XID"));
    EXPECT_TRUE(wyslane[0].contains("<OKRESOD>140701000000</OKRESOD>"));
    EXPECT_TRUE(wyslane[1].contains("<IDSESJI>S2</IDSESJI>"));
    // Only the complete block is listed. Its date 261201083000 is read as year, month, day, hour,
    // minute and second, and the comma in 52,25 comes out as a point.
    EXPECT_EQ(w->Memo1->toPlainText(),
              QStringLiteral("ID: 12\nID Obszaru: 3\nData: 2026-12-01 08:30:00\n"
                             "Aktywnosc: Wyjazd do klienta\nPOzycja GPS: 52.25, 21.5\n\n"));
    // The text itself uses CR LF, which the memo gives back as plain line feeds. Five lines and a
    // blank one make six line ends, again a single block.
    EXPECT_EQ(TAppMobilListaLogika::TekstAktywnosci(TAppMobilListaLogika::RozbierzAktywnosci(odpowiedz))
                      .count(QStringLiteral("\r\n")),
              6);

    // with an XID typed it goes along; the results of failed posts leave the memo
    const struct
    {
        std::vector<velmo::HttpResult> replies;
        // A post that fails at once gives 212. If the repeat after a new login fails, the 201 of
        // the first post stands, and a 202 is returned as it is.
        int status;
    } cases[] = {{{{false, 0, {}}}, 212},
                 {{{true, 201, {}}, {false, 0, {}}}, 201},
                 {{{true, 202, {}}}, 202}};
    for (const auto &c : cases) {
        wyslane.clear();
        odpowiedzi.assign(c.replies.begin(), c.replies.end());
        QByteArray a;
        EXPECT_EQ(l.PobierzAktywnosci(QStringLiteral("47003"), a), c.status);
        // wyslane is emptied for each case, so index 0 is that case's first request; the XID
        // stands right before the start of the period.
        EXPECT_TRUE(wyslane[0].contains("\r\n<XID>47003</XID>\r\n<OKRESOD>"));
    }
    EXPECT_TRUE(w->Memo1->toPlainText().startsWith(QStringLiteral("ID: 12")));
}

} // namespace
