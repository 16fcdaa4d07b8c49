// The charges editor and its CSV dialog offscreen, through their handlers with scripted answers:
// the append through the driver picker, an edit copied into its record with a new stamp, the
// deletions of local and server rows with the server's status, the export of unchanged rows,
// and a table of CSV files through "Wybierz", "Aktualizuj" and "Importuj".
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "costs/EdycjaObciazenKierowcowLogika.h"
#include "costs/ui/EdycjaObciazenKierowcow.h"
#include "costs/ui/ImportObciazenKierowcow.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_KierowcyKoszty.h"
#include "tables/ExpImpXML.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <set>

namespace {

// The table exchange answered from a queue of statuses, with the deletions it was asked for.
class ObciazeniaWymiana : public TWymianaTabel
{
public:
    // The constructor registers the object and the destructor registers null, not whatever was set
    // before, so two of these must not overlap in time.
    ObciazeniaWymiana() { ustawWymianeTabel(this); }
    ~ObciazeniaWymiana() override { ustawWymianeTabel(nullptr); }

    // One queue serves every kind of request in the order they arrive, so a test lists its
    // statuses in the order the code under test makes its calls.
    std::deque<int> statusy;
    // Holds the id text of each deletion made through UsunZSerwera; those made through
    // UsunZSerweraSN take a status but leave no trace here.
    QList<QByteArray> usuniete;
    int eksporty = 0;

    // Handed out with each export whatever the status, and kept until a test changes it, so a
    // failed export gets it as well.
    QByteArray odpowiedzEksportu;

    int EksportujNaSerwer(std::int32_t, const QList<QByteArray> &, QByteArray &answer) override
    {
        ++eksporty;
        answer = odpowiedzEksportu;
        return nastepny();
    }
    int PobierzZSerwera(const TPobranie &, QByteArray &answer) override
    {
        answer.clear();
        return nastepny();
    }
    int UsunZSerwera(std::int32_t, QByteArrayView ids) override
    {
        usuniete.append(ids.toByteArray());
        return nastepny();
    }
    int UsunZSerweraSN(std::int32_t, QByteArrayView) override { return nastepny(); }

private:
    // Takes the front status off the queue. With {200} queued the first request gets 200 and the
    // next one 212, the status the tests use for a failure.
    int nastepny()
    {
        // Calling front() on an empty deque is undefined, and a request no test prepared for
        // should fail rather than look successful.
        if (statusy.empty())
            return 212;
        const int s = statusy.front();
        statusy.pop_front();
        return s;
    }
};

// Gives each test its own folder, scripted answers and table exchange. The windows are locals of
// the test bodies, so they are gone before these members are destroyed.
class ChargesEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The two parts are joined without a separator, so path() has to end in one for the folder
        // to lie inside the temporary one.
        folder = dir.path() + QStringLiteral("BazyXML/");
        QDir().mkpath(folder);
        TOBXML_Kierowcy k(nullptr, folder);
        const struct
        {
            std::int32_t id;
            const char *first, *last;
        } drivers[] = {{201, "Jan", "Kowalski"},
                       {202, "Anna", "Zielinska"},
                       {203, "Piotr", "Wiśniewski"},
                       {204, "Łukasz", "Żółw"}};
        for (const auto &d : drivers) {
            auto r = k.NowyRekord();
            r->I_ID = d.id;
            // The server id differs from the own id (1201 against 201 for Jan), so a lookup by the
            // wrong one of the two finds nobody. Charges name their driver by I_ID.
            r->XID = d.id + 1000;
            r->S_NZ = QString::fromUtf8(d.first);
            r->S_NW = QString::fromUtf8(d.last);
            k.Dodaj(std::move(r));
        }
        k.Sortuj();
        // A fatal failure in SetUp keeps the test body from running against a missing driver
        // table.
        ASSERT_TRUE(k.Zapisz());
    }

    // A charge in the table's file: a server one in sync (xid > 0) or a local one.
    void charge(std::int32_t xid, std::int32_t driver, std::int32_t grosze, const char *topic)
    {
        // Loads what earlier calls saved, adds one record at the end and saves again, so the
        // charges stand in the file in call order. The first call starts from an empty table.
        TOBXML_KierowcyKoszty t(nullptr, folder);
        t.Wczytaj();
        auto r = t.NowyRekord();
        r->XID = xid;
        r->I_KID = driver;
        // Amounts are whole grosze: 1250 is 12.50 zł.
        r->I_KW = grosze;
        r->S_TM = QString::fromUtf8(topic);
        r->I_MI = 3;
        r->I_RK = 2024;
        if (xid > 0) {
            // Two days back, so that any edit made now gets a later stamp, and cut to whole
            // seconds: 43200.5 seconds into a day becomes 43200 / 86400 = 0.5.
            r->XDATA = std::floor((velmo::now() - 2) * 86400) / 86400;
            // Equal stamps are what makes a server row count as unchanged, state 0. An edit moves
            // XMODDATA past XDATA and the row becomes state 2.
            r->XMODDATA = r->XDATA;
        }
        t.Dodaj(std::move(r));
        // ASSERT_TRUE leaves only this helper; the calling test runs on with the failure recorded.
        ASSERT_TRUE(t.Zapisz());
    }
    std::vector<std::int32_t> savedXids()
    {
        // A fresh table read from the file, not the window's own, so the result shows what was
        // really saved and in which order.
        TOBXML_KierowcyKoszty t(nullptr, folder);
        t.Wczytaj();
        std::vector<std::int32_t> v;
        for (const auto &r : t.Rekordy)
            v.push_back(r->XID);
        return v;
    }
    std::unique_ptr<TOEdycjaObciazenKierowcow> open()
    {
        // The window works on the table in this folder, so a test writes its charges before
        // calling open().
        auto w = std::make_unique<TOEdycjaObciazenKierowcow>(nullptr, folder);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Row i is record i, field for field.
    static void expectRowsAreRecords(TCostDataSource &s)
    {
        // Fatal, because the loop uses one index for both lists and would run past the end of the
        // shorter one if the counts differed.
        ASSERT_EQ(s.RecordCount(), s.Tabela().LiczbaRekordow());
        for (int i = 0; i < s.RecordCount(); ++i) {
            // The displayed rows and the table's records are two separate lists that have to move
            // together. Id, driver and topic are compared, enough to notice a row that slipped
            // against its record.
            const TCostRecord &row = s.Rows()[std::size_t(i)];
            const TRekKierowcyKoszty &r = *s.Tabela().Rekord(i);
            EXPECT_EQ(row.XID, r.XID) << i;
            EXPECT_EQ(row.DriverId, r.I_KID) << i;
            EXPECT_EQ(row.Topic, r.S_TM) << i;
        }
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    ObciazeniaWymiana wymiana;
    QString folder;
};

// Follows the ids and the positions through an append at the end, an insertion in the middle and
// the save.
TEST_F(ChargesEditor, AppendThroughTheDriverPicker)
{
    charge(7001, 201, 1250, "Mandat");
    charge(-4, 202, 500, "Parking");
    auto w = open();
    TCostDataSource &s = w->Zrodlo();
    // Watches the model's signals and indexes during every change below. In Warning mode a breach
    // is logged and does not fail the test.
    QAbstractItemModelTester tester(&s, QAbstractItemModelTester::FailureReportingMode::Warning);
    int asked = 0;
    std::int32_t chosen = 0;
    // Stands in for the picker window. Both variables are captured by reference, so setting chosen
    // later changes the next answer; 0 means that nobody was picked.
    w->WybierzKierowce = [&] {
        ++asked;
        return chosen;
    };
    // nothing chosen: no row, and the grid's own append never adds one
    w->NavigatorAppendClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(s.RecordCount(), 2);

    chosen = 203;
    w->NavigatorAppendClick();
    ASSERT_EQ(s.RecordCount(), 3);
    // Read only up to the insertion below, since inserting a row may move the stored ones and
    // leave the reference dangling.
    const TCostRecord &row = s.Rows()[2];
    EXPECT_EQ(row.DriverId, 203);
    EXPECT_EQ(row.Name, QStringLiteral("Piotr"));
    EXPECT_EQ(row.Surname, QStringLiteral("Wiśniewski"));
    EXPECT_EQ(row.Kind, QStringLiteral("lokalny"));
    EXPECT_EQ(row.XID, -5); // below the table's smallest id
    EXPECT_EQ(row.Amount, 0);
    // A new charge starts with amount 0 in the current month and year, unlike the fixture's
    // charges, which are all set to March 2024.
    EXPECT_EQ(row.Month, QDate::currentDate().month());
    EXPECT_EQ(row.Year, QDate::currentDate().year());
    // State 1 is a row that exists only locally.
    EXPECT_EQ(s.RowState(2), 1);
    // The new row becomes the whole selection, so the next action on selected rows applies to it
    // alone.
    EXPECT_EQ(w->ZaznaczoneWiersze(), std::vector<int>{2});
    expectRowsAreRecords(s);

    // an insertion in the middle keeps row i for record i
    s.InsertRecord(1);
    // Writing through row 1 and reading record 1 shows that the insertion went to the same place
    // in both lists.
    s.SetValue(1, TCostDataSource::kTopic, QStringLiteral("Wstawiony"));
    EXPECT_EQ(s.Tabela().Rekord(1)->S_TM, QStringLiteral("Wstawiony"));
    expectRowsAreRecords(s);

    // "Ok" saves the table
    w->bOkClick();
    // In file order: the first charge, the row inserted at 1, the old second charge, the appended
    // one. The append took -5, one below -4, and the later insertion -6, one below that.
    EXPECT_EQ(savedXids(), (std::vector<std::int32_t>{7001, -6, -4, -5}));
}

// Goes through the three row states: 0 for a server row in sync, 1 for a local row, 2 for a server
// row edited since its last exchange.
TEST_F(ChargesEditor, AnEditGoesIntoItsRecordWithANewStamp)
{
    charge(7001, 201, 1250, "Mandat");
    charge(-1, 202, 500, "Parking");
    auto w = open();
    TCostDataSource &s = w->Zrodlo();
    EXPECT_EQ(s.RowState(0), 0);
    EXPECT_EQ(s.RowState(1), 1);
    // A reference to the live record, so the checks below see each edit at once. The test adds and
    // removes no rows, which keeps it valid. The old stamp is copied because the first edit
    // overwrites it.
    const TRekKierowcyKoszty &r = *s.Tabela().Rekord(0);
    const TDateTime before = r.XMODDATA;
    // The grid shows złoty while the record keeps grosze: 1250 is shown as 12.5.
    EXPECT_EQ(s.GetValue(0, TCostDataSource::kAmount).toDouble(), 12.5);
    EXPECT_EQ(s.GetValue(0, TCostDataSource::kSurname).toString(), QStringLiteral("Kowalski"));
    EXPECT_EQ(s.GetValue(0, TCostDataSource::kType).toString(), QStringLiteral("serwerowy"));

    // through the grid's own model, as a cell editor writes
    QAbstractItemModel *m = w->cxGrid->table()->model();
    // Finds the column by its field id for each use, so the test does not depend on the order of
    // the columns.
    const auto cell = [&](int id) {
        return m->index(0, s.columnOf(id));
    };
    // The text is read with a decimal comma and a sign: -87,45 zł becomes -8745 grosze.
    EXPECT_TRUE(m->setData(cell(TCostDataSource::kAmount), QStringLiteral("-87,45")));
    EXPECT_EQ(r.I_KW, -8745);
    EXPECT_GT(r.XMODDATA, before);
    // XMODDATA later than XDATA is the condition behind state 2.
    EXPECT_GT(r.XMODDATA, r.XDATA);
    EXPECT_EQ(s.RowState(0), 2);
    // The background follows the state: row 0 has the colour of an edited server row, row 1 that
    // of a local row.
    EXPECT_EQ(s.rowColours(0).background, velmo::kolorRGB(166, 202, 240));
    EXPECT_EQ(s.rowColours(1).background, velmo::kolorRGB(0, 255, 255));

    // Text that is too long is cut to 64 characters and still accepted, not refused. The letter
    // takes two bytes in UTF-8, so the check also shows that the limit counts characters and not
    // bytes.
    const QString longTopic(80, u'ź');
    EXPECT_TRUE(m->setData(cell(TCostDataSource::kTopic), longTopic));
    EXPECT_EQ(r.S_TM, longTopic.left(64));
    // The cell takes the month's number and displays its name, so 11 reads back as Listopad.
    EXPECT_TRUE(m->setData(cell(TCostDataSource::kMonth), 11));
    EXPECT_EQ(r.I_MI, 11);
    EXPECT_EQ(m->index(0, s.columnOf(TCostDataSource::kMonth)).data().toString(),
              QStringLiteral("Listopad"));
    EXPECT_TRUE(m->setData(cell(TCostDataSource::kYear), QStringLiteral("2025")));
    EXPECT_EQ(r.I_RK, 2025);
    // what does not read changes nothing; the names and the kind are not edited
    EXPECT_FALSE(m->setData(cell(TCostDataSource::kAmount), QStringLiteral("12 zł")));
    EXPECT_FALSE(m->setData(cell(TCostDataSource::kYear), QStringLiteral("dwa")));
    EXPECT_FALSE(m->setData(cell(TCostDataSource::kSurname), QStringLiteral("Nowak")));
    // The refused edits leave the last accepted values, -8745 and 2025, not those the charge
    // started with.
    EXPECT_EQ(r.I_KW, -8745);
    EXPECT_EQ(r.I_RK, 2025);
    EXPECT_EQ(s.GetValue(0, TCostDataSource::kSurname).toString(), QStringLiteral("Kowalski"));

    // a new driver brings his names
    EXPECT_TRUE(s.SetValue(0, TCostDataSource::kDriverId, 204));
    EXPECT_EQ(s.GetValue(0, TCostDataSource::kName).toString(), QStringLiteral("Łukasz"));
    EXPECT_EQ(r.I_KID, 204);
    // "Anuluj" does not save the edits
    w->bAnulujClick();
    // The window's record was changed in memory, so only a table loaded again from the file can
    // show that 1250 is still stored there.
    TOBXML_KierowcyKoszty t(nullptr, folder);
    t.Wczytaj();
    EXPECT_EQ(t.Rekord(0)->I_KW, 1250);
}

TEST_F(ChargesEditor, TheMonthListAndTheNavigatorsEditAndCancel)
{
    charge(7001, 201, 1250, "Mandat");
    auto w = open();
    // focusWidget() below reports a widget of the active window only; without this the open amount
    // editor would not be found.
    QApplication::setActiveWindow(w.get());
    QTableView *t = w->cxGrid->table();
    TCostDataSource &s = w->Zrodlo();
    const auto cell = [&](int id) {
        return t->model()->index(0, s.columnOf(id));
    };
    t->setCurrentIndex(cell(TCostDataSource::kMonth));
    w->NavigatorEditClick();
    // An item view makes its cell editors children of the viewport, so the list is looked up there
    // by its object name and exists only while the cell is being edited.
    auto *months = t->viewport()->findChild<QComboBox *>(QStringLiteral("cbMiesiac"));
    ASSERT_TRUE(months);
    EXPECT_EQ(months->count(), 12);
    EXPECT_EQ(months->currentText(), QStringLiteral("Marzec"));
    // List positions count from 0 and months from 1, so position 10 is month 11 in the record.
    months->setCurrentIndex(10);
    // moving on commits the editor
    t->setCurrentIndex(cell(TCostDataSource::kTopic));
    QApplication::processEvents();
    EXPECT_EQ(s.Tabela().Rekord(0)->I_MI, 11);

    // the edit button on a read-only cell edits the amount; the cancel button reverts it
    t->setCurrentIndex(cell(TCostDataSource::kSurname));
    w->NavigatorEditClick();
    // The amount editor takes the focus when it opens. The cast gives null if something else has
    // it, and the assertion then stops before the pointer is used.
    auto *amount = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(amount);
    // The editor starts with a decimal point and two places, although a typed comma is read as
    // well.
    EXPECT_EQ(amount->text(), QStringLiteral("12.50"));
    amount->setText(QStringLiteral("99"));
    w->NavigatorCancelClick();
    // Lets the view finish closing the editor. From here the pointer is only compared and never
    // followed, since the widget may already be deleted.
    QApplication::processEvents();
    // closed without its value: moving on writes nothing
    EXPECT_NE(QApplication::focusWidget(), amount);
    t->setCurrentIndex(cell(TCostDataSource::kTopic));
    QApplication::processEvents();
    // The text 99 was dropped: a commit would have left 9900 here.
    EXPECT_EQ(s.Tabela().Rekord(0)->I_KW, 1250);
    EXPECT_EQ(s.RowState(0), 2); // the month's edit
}

// Puts the row to be deleted between two others, so that removing a neighbour or losing the order
// would show in the ids saved at the end.
TEST_F(ChargesEditor, DeletingLocalAndServerRows)
{
    const struct
    {
        const char *name;
        std::int32_t xid;
        std::optional<bool> answer; // none: nothing may be asked
        // Queued in each case, but taken only when the server is really asked. For the local row
        // and for "No" it stays unused and the next case replaces it.
        int status;                 // of the server's deletion
        QStringList messages;
    } cases[] = {
            {"local row", -1, std::nullopt, 0, {}},
            {"server row, No", 7001, false, 0, {}},
            {"server row, Yes", 7001, true, 200, {}},
            {"server row, Yes, failing",
             7001,
             true,
             212,
             {QStringLiteral("Błąd usunięcia z serwera 212")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one fixture, so the file, the scripted answers and the recorded
        // deletions are reset each time; otherwise the charges of one case would add to the next.
        QFile::remove(folder + QStringLiteral("KierowcyKoszty.bin"));
        charge(7100, 201, 100, "Pierwszy");
        charge(c.xid, 202, 200, "Usuwany");
        charge(7200, 203, 300, "Ostatni");
        ui->clear();
        wymiana.usuniete.clear();
        wymiana.statusy = {c.status};
        // An answer is queued only where a question is expected. For the local row the check below
        // demands that no question was put at all.
        if (c.answer)
            ui->queueYesNo(*c.answer);
        auto w = open();
        w->ZaznaczWiersze({1});
        w->NavigatorDeleteClick();
        const auto questions = ui->callsOf(QStringLiteral("yesno"));
        if (c.answer) {
            // Fatal, because the next lines read the first question.
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions[0].text, QStringLiteral("Czy usunąć rekord z serwera?"));
            EXPECT_EQ(questions[0].caption, QStringLiteral("Usuwanie rekordu"));
        } else {
            EXPECT_TRUE(questions.isEmpty());
        }
        // The id travels as decimal text, and only after "Yes". value_or(false) treats "not asked"
        // and "No" alike: both mean that nothing reaches the server.
        EXPECT_EQ(wymiana.usuniete,
                  c.answer.value_or(false) ? QList<QByteArray>{"7001"} : QList<QByteArray>{});
        // A failed deletion on the server is reported with its status, but the local row goes all
        // the same, as the count below shows.
        EXPECT_EQ(ui->messages(), c.messages);
        for (const auto &m : ui->callsOf(QStringLiteral("message")))
            EXPECT_EQ(m.caption, QStringLiteral("Uwaga"));
        // removed here in every case, and saved at once
        EXPECT_EQ(w->Zrodlo().RecordCount(), 2);
        expectRowsAreRecords(w->Zrodlo());
        // Read from the file while the window is still open and without "Ok", so the deletion
        // itself must have saved the table.
        EXPECT_EQ(savedXids(), (std::vector<std::int32_t>{7100, 7200}));
    }
}

TEST_F(ChargesEditor, ExportAsksAndMarksTheRowsEvenWhenNothingChanged)
{
    charge(7001, 201, 1250, "Mandat");
    charge(7002, 202, 500, "Parking");
    auto w = open();
    // With no row selected the export stops at a message and never gets to its question.
    w->bEksportClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Nie wybrano rekordów do eksportu")});

    ui->clear();
    w->ZaznaczWiersze({0, 1});
    // No answer is queued, and the scripted question then counts as declined.
    w->bEksportClick(); // No
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno"))[0].text,
              QStringLiteral("Eksportu danych nie można cofnąć. Czy kontynuować?"));
    EXPECT_TRUE(ui->messages().isEmpty());

    ui->clear();
    ui->queueYesNo(true);
    w->bEksportClick();
    // Both rows are in sync, with equal stamps, so the confirmed export finds nothing to send and
    // still shows its closing message.
    EXPECT_EQ(wymiana.eksporty, 0); // nothing changed, nothing sent
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Eksport zakończony")});
    EXPECT_EQ(w->Zrodlo().Rows()[0].Kind, QStringLiteral("serwerowy"));
}

// Exports the same local row twice, first with a failing status and then with a successful one,
// and checks what each outcome leaves in the row.
TEST_F(ChargesEditor, AnExportedRowTakesItsServerIdAndAFailedOneStaysLocal)
{
    charge(-1, 201, 1250, "Mandat");
    auto w = open();
    TCostDataSource &s = w->Zrodlo();
    w->ZaznaczWiersze({0});
    // the server refuses: the end message all the same, the row still local
    wymiana.statusy = {212};
    ui->queueYesNo(true);
    w->bEksportClick();
    // One request for the one selected row. The selection is not set again, so the second export
    // relies on it surviving the first.
    EXPECT_EQ(wymiana.eksporty, 1);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Eksport zakończony")});
    EXPECT_EQ(s.Rows()[0].Kind, QStringLiteral("lokalny"));
    EXPECT_EQ(s.RowState(0), 1);

    wymiana.statusy = {200};
    // The reply pairs the new server id 9001 with the local id -1 that was sent. The row holding
    // -1 therefore becomes 9001, turns into a server row and counts as in sync.
    wymiana.odpowiedzEksportu = "<XDATA>2024-03-15 12:00:00</XDATA>\r\n<R>;9001;-1</R>\r\n";
    ui->queueYesNo(true);
    w->bEksportClick();
    EXPECT_EQ(s.Rows()[0].Kind, QStringLiteral("serwerowy"));
    EXPECT_EQ(s.Rows()[0].XID, 9001);
    EXPECT_EQ(s.RowState(0), 0);
    // a later edit keeps the server's id in the record
    EXPECT_TRUE(s.SetValue(0, TCostDataSource::kAmount, QStringLiteral("1")));
    // The edit marks the row as changed, state 2, but must not bring back the old local id -1; the
    // next export has to find the server's record by 9001.
    EXPECT_EQ(s.Tabela().Rekord(0)->XID, 9001);
    EXPECT_EQ(s.RowState(0), 2);
}

// The CSV dialog over the editor's table, through its handlers.
class ChargesCsvDialog : public ChargesEditor
{
protected:
    struct Wynik
    {
        QString preview;
        QStringList messages;
        bool accepted = false;
        // Taken out of the table, so they can still be checked after run() has destroyed the table
        // and the dialog.
        std::vector<std::unique_ptr<TRekKierowcyKoszty>> records;
    };
    // Chooses the file through "Wybierz" with the start row given before and after it,
    // then imports with the month chosen and the given column boxes.
    Wynik run(const QByteArray &file, int startBefore, int startAfter, int month = 3,
              const QString &amountColumn = QStringLiteral("4"))
    {
        dir.write(QStringLiteral("k.csv"), file);
        // Not loaded from the file, so it starts empty and afterwards holds just the imported
        // charges. The folder also supplies the drivers for the name lookup.
        TOBXML_KierowcyKoszty table(nullptr, folder);
        TOImportKosztowKierowcy d(nullptr, table, folder);
        ui->clear();
        // Queued before the click, because the handler asks for the file name at once.
        ui->queueOpenFile(dir.file(QStringLiteral("k.csv")));
        // Set before the file is chosen, since choosing it fills the preview from this row. A
        // later change takes effect through "Aktualizuj", as in the branch below.
        d.seWierszPoczatkowy->setValue(startBefore);
        d.bWybierzClick();
        if (startAfter != startBefore) {
            d.seWierszPoczatkowy->setValue(startAfter);
            d.bAktualizujClick();
        }
        // Months count from 1 here and from 0 in the list: 3 selects position 2.
        d.cbMiesiac->setCurrentIndex(month - 1);
        d.seRok->setValue(2024);
        // Only the amount column is filled in. The name, surname and topic columns keep the
        // dialog's defaults, which the cases match with fields 1, 2 and 3.
        d.eKolumna[TOImportKosztowKierowcy::kKwota]->setText(amountColumn);
        d.bImportujClick();
        Wynik w;
        w.preview = d.ePodglad->text();
        w.messages = ui->messages();
        // The dialog is never run modally; its handler sets the result, which can be read without
        // an event loop.
        w.accepted = d.result() == QDialog::Accepted;
        for (auto &r : table.Rekordy)
            w.records.push_back(std::move(r));
        return w;
    }
    static QByteArray cp(const char *utf8) { return velmo::toCp1250(QString::fromUtf8(utf8)); }
};

TEST_F(ChargesCsvDialog, FilesOfCharges)
{
    const QByteArray header = cp("Imię;Nazwisko;Temat;Kwota;Obciążający;Uwagi\r\n");
    // The second part quotes the cell that failed. In the first case that cell is the header word
    // Kwota itself, read as an amount.
    const QString rowError = QStringLiteral("Wiersz %1: %2");
    const struct
    {
        const char *name;
        QByteArray file;
        // Rows count from 1. Row 3 of a file with two lines leaves nothing to import and no line
        // to preview, so the earlier preview stays and no error is reported.
        int startBefore, startAfter;
        const char *preview;
        // One bad line stops the whole import: in the case with a blank between the thousands the
        // first line is good, yet no record is kept. Line numbers count from the top of the file.
        QStringList messages;
        // In grosze: 1234,50 gives 123450, and -0,125 is -12.5 grosze and ends as -12. Its length
        // is also the number of records expected.
        std::vector<std::int32_t> grosze; // of the records imported
        // -1 stands for a driver who was not found; the charge is imported all the same. Zielińska
        // in the file finds the stored Zielinska, while Wisniewski does not find Wiśniewski.
        std::vector<std::int32_t> drivers;
        const char *firstTopic = "";
    } cases[] = {
            {"start row 1 reads the header as data",
             header + cp("Jan;Kowalski;Mandat;100\r\n"),
             1,
             1,
             "Imię;Nazwisko;Temat;Kwota;Obciążający;Uwagi",
             {rowError.arg(1).arg(QStringLiteral("Kwota nie jest liczbą."))},
             {},
             {}},
            {"start row 2 of two lines",
             header + cp("Jan;Kowalski;Mandat;100;Dział;A2"),
             2,
             2,
             "Jan;Kowalski;Mandat;100;Dział;A2",
             {},
             {10000},
             {201},
             "Mandat"},
            {"start row 3 of two lines leaves the preview",
             header + cp("Jan;Kowalski;Mandat;100\r\n"),
             1,
             3,
             "Imię;Nazwisko;Temat;Kwota;Obciążający;Uwagi",
             {},
             {},
             {}},
            {"a blank between the thousands",
             cp("Jan;Kowalski;Mandat;12,00\r\nJan;Kowalski;Kara;1 234,50\r\n"),
             1,
             1,
             "Jan;Kowalski;Mandat;12,00",
             {rowError.arg(2).arg(QStringLiteral("1 234,50 nie jest liczbą."))},
             {},
             {}},
            {"a decimal comma and empty lines skipped",
             cp("Jan;Kowalski;Mandat;1234,50\r\n\r\nAnna;Zielinska;Kara;-0,125\r\n"),
             1,
             1,
             "Jan;Kowalski;Mandat;1234,50",
             {},
             {123450, -12},
             {201, 202},
             "Mandat"},
            {"a doubled text mark",
             cp("Jan;Kowalski;\"Mandat \"\"A2\"\"; km 214\";50.5\r\n"),
             1,
             1,
             "Jan;Kowalski;\"Mandat \"\"A2\"\"; km 214\";50.5",
             {},
             {5050},
             {201},
             "Mandat \"A2\"; km 214"},
            {"a UTF-8 file behind its byte-order mark",
             "\xEF\xBB\xBF" + QStringLiteral("Łukasz;Żółw;Opłata;5,5\r\n").toUtf8(),
             1,
             1,
             "Łukasz;Żółw;Opłata;5,5",
             {},
             {550},
             {204},
             "Opłata"},
            {"Polish letters in the file find a plain surname",
             cp("Anna;Zielińska;Kara;10\r\n"),
             1,
             1,
             "Anna;Zielińska;Kara;10",
             {},
             {1000},
             {202},
             "Kara"},
            {"a plain surname in the file does not find Polish letters",
             cp("Piotr;Wisniewski;Kara;10\r\n"),
             1,
             1,
             "Piotr;Wisniewski;Kara;10",
             {},
             {1000},
             {-1},
             "Kara"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Wynik w = run(c.file, c.startBefore, c.startAfter);
        EXPECT_EQ(w.preview, QString::fromUtf8(c.preview));
        EXPECT_EQ(w.messages, c.messages);
        for (const auto &m : ui->callsOf(QStringLiteral("message")))
            EXPECT_EQ(m.caption, QStringLiteral("Błąd importu obciążeń"));
        // The dialog ends as accepted even where a line was in error, so acceptance alone does not
        // mean that charges were added.
        EXPECT_TRUE(w.accepted);
        // Fatal, because the loop reads the expected lists with the index of the records.
        ASSERT_EQ(w.records.size(), c.grosze.size());
        std::set<std::int32_t> ids;
        for (std::size_t i = 0; i < w.records.size(); ++i) {
            EXPECT_EQ(w.records[i]->I_KW, c.grosze[i]) << i;
            EXPECT_EQ(w.records[i]->I_KID, c.drivers[i]) << i;
            EXPECT_EQ(w.records[i]->I_MI, 3);
            EXPECT_EQ(w.records[i]->I_RK, 2024);
            ids.insert(w.records[i]->XID);
        }
        // each imported charge under its own local id
        EXPECT_EQ(ids.size(), w.records.size());
        if (!w.records.empty()) {
            EXPECT_EQ(w.records[0]->S_TM, QString::fromUtf8(c.firstTopic));
        }
    }
}

// Checks the refusals in the order the import makes them: first the file, then the month, then the
// column of each line.
TEST_F(ChargesCsvDialog, MissingFileMonthOrColumnAndAnUnreadableFile)
{
    TOBXML_KierowcyKoszty table(nullptr, folder);
    {
        TOImportKosztowKierowcy d(nullptr, table, folder);
        d.cbMiesiac->setCurrentIndex(2);
        d.bImportujClick();
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Nie wybrano pliku z danymi")});
        // After a missing file or month the dialog is not accepted, unlike after an error inside a
        // line.
        EXPECT_NE(d.result(), QDialog::Accepted);

        ui->clear();
        dir.write(QStringLiteral("k.csv"), "Jan;Kowalski;Mandat;100\r\n");
        d.WczytajPlik(dir.file(QStringLiteral("k.csv")));
        // Position -1 clears the list's choice, which is how no month looks to the handler.
        d.cbMiesiac->setCurrentIndex(-1);
        d.bImportujClick();
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Nie wybrano misiąca")});
        EXPECT_NE(d.result(), QDialog::Accepted);

        // the test buttons on the preview line; a column that is not a whole number is missing
        d.eKolumna[TOImportKosztowKierowcy::kTemat]->setText(QStringLiteral("3"));
        d.bTestClick(TOImportKosztowKierowcy::kTemat);
        EXPECT_EQ(d.eWynik[TOImportKosztowKierowcy::kTemat]->text(), QStringLiteral("Mandat"));
        // The line has four fields, so column 6 does not exist and the result box shows the error
        // text instead of a value.
        d.eKolumna[TOImportKosztowKierowcy::kUwagi]->setText(QStringLiteral("6"));
        d.bTestClick(TOImportKosztowKierowcy::kUwagi);
        EXPECT_EQ(d.eWynik[TOImportKosztowKierowcy::kUwagi]->text(),
                  QStringLiteral("Błąd dekodowania"));
    }
    // "4a" is not read as 4: it counts as column 0, which holds no amount, and the line is refused
    // with that number.
    Wynik w = run("Jan;Kowalski;Mandat;100\r\n", 1, 1, 3, QStringLiteral("4a"));
    EXPECT_EQ(w.messages, QStringList{QStringLiteral("Wiersz 1: Kolumna 0 nie zawiera kwoty")});
    EXPECT_TRUE(w.records.empty());

    ui->clear();
    TOImportKosztowKierowcy d(nullptr, table, folder);
    d.WczytajPlik(dir.file(QStringLiteral("brak.csv")));
    const auto calls = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].caption, QStringLiteral("Błąd otwarcia pliku"));
    EXPECT_TRUE(calls[0].text.contains(QStringLiteral("brak.csv")));
    // The path stays in its box after the failure, but no lines are held, so there is nothing to
    // import.
    EXPECT_EQ(d.ePlik->text(), dir.file(QStringLiteral("brak.csv")));
    EXPECT_TRUE(d.Logika().Linie().isEmpty());
}

TEST_F(ChargesCsvDialog, TheEditorShowsTheImportedRows)
{
    charge(7001, 201, 1250, "Mandat");
    auto w = open();
    // Replaces the modal dialog. It gets the editor's own table, so the import adds its records
    // straight to it and the editor then has to bring its rows back in step.
    w->ImportujCSV = [this](TOBXML_KierowcyKoszty &t) {
        dir.write(QStringLiteral("k.csv"), "Anna;Zielinska;Kara;10\r\nJan;Kowalski;Kara;20\r\n");
        TOImportKosztowKierowcy d(nullptr, t, folder);
        d.WczytajPlik(dir.file(QStringLiteral("k.csv")));
        d.cbMiesiac->setCurrentIndex(0);
        d.bImportujClick();
        return d.result() == QDialog::Accepted;
    };
    w->bImportCSVClick();
    TCostDataSource &s = w->Zrodlo();
    ASSERT_EQ(s.RecordCount(), 3);
    expectRowsAreRecords(s);
    EXPECT_EQ(s.Rows()[1].Surname, QStringLiteral("Zielinska"));
    EXPECT_EQ(s.Rows()[1].Kind, QStringLiteral("lokalny"));
    EXPECT_EQ(s.Rows()[1].Month, 1);
    // The smallest id in the table is the positive 7001, so local ids start at -1 and the second
    // imported row gets -2.
    EXPECT_EQ(s.Rows()[1].XID, -1);
    EXPECT_EQ(s.Rows()[2].XID, -2);
    EXPECT_EQ(s.RowState(1), 1);
}

} // namespace
