// "Kierowcy" offscreen through its handlers, with the user's answers, the server's statuses and
// the random draws scripted: a placeholder driver kept out of the file until named, a type-only
// change committed when another row is clicked, the CSV descriptions, the name conversion, the
// tachograph-list step of a delete, a failed import that leaves everything as it was, the export
// switch and the mobile-application login.
#include "core/DateTime.h"
#include "core/RoboczeUrzadzenia.h"
#include "fleet/EdycjaKierowcowLogika.h"
#include "fleet/ui/EdycjaKierowcow.h"
#include "fleet/ui/KierowcyDodaj.h"
#include "fleet/ui/KierowcyKonwersja.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/ExpImpXML.h"
#include "tables/OtwarteEdytory.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace {

// The table exchange answered from a queue of statuses, with what it was asked.
class KierowcyWymiana : public TWymianaTabel
{
public:
    // Registers itself as the exchange the tables use, so while the object lives their server
    // calls are answered here. The destructor sets null and not an earlier exchange, so two of
    // these must not overlap.
    KierowcyWymiana() { ustawWymianeTabel(this); }
    ~KierowcyWymiana() override { ustawWymianeTabel(nullptr); }

    // One queue serves the export, import and both delete calls, so statuses have to be listed in
    // the order in which the tested flow makes its calls.
    std::deque<int> statusy;
    // The identifier list of each UsunZSerwera call as it was sent. An empty list at the end of a
    // test means that no such delete reached the server.
    QList<QByteArray> usuniete;
    int pobrania = 0;

    int EksportujNaSerwer(std::int32_t, const QList<QByteArray> &, QByteArray &answer) override
    {
        answer.clear();
        return nastepny();
    }
    int PobierzZSerwera(const TPobranie &, QByteArray &answer) override
    {
        ++pobrania;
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
    // With the queue empty the answer is 212, a failure, so a server call the test did not plan
    // for cannot pass as a success.
    int nastepny()
    {
        if (statusy.empty())
            return 212;
        const int s = statusy.front();
        statusy.pop_front();
        return s;
    }
};

// SetUp writes four drivers to a file in a temporary folder, and open() builds the real window on
// that folder with its server and program hooks replaced by recorders. The tests press the buttons
// through their handlers, then compare the window, its logic and the file as saved() reads it
// again.
class DriversEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = dir.path() + QStringLiteral("BazyXML/");
        QDir().mkpath(folder);
        // no drivers from the vehicle list unless a test gives some
        TOBXML_Kierowcy::ustawZrodloKierowcowTacho(nullptr);
        TOBXML_Kierowcy k(nullptr, folder);
        // The tests lean on the differences between these four: 203 has a negative XID and so
        // exists only locally, the others have server identifiers, and 202 alone is of type
        // "Tacho".
        const struct
        {
            std::int32_t id, xid;
            const char *first, *last;
            int ti;
        } drivers[] = {{201, 901, "Jan", "Kowalski", 0},
                       {202, 902, "Anna", "Zielińska", 1},
                       {203, -1, "Piotr", "Wiśniewski", 0},
                       {204, 904, "Łukasz", "Żółw", 0}};
        // TDateTime counts days, so multiplying by 86400 gives seconds, floor drops the fraction
        // and the division returns to days. The same past value in both stamps makes a record
        // count as synchronised, and a later edit gets a greater one.
        const TDateTime stamp = std::floor((velmo::now() - 2) * 86400) / 86400;
        for (const auto &d : drivers) {
            auto r = k.NowyRekord();
            r->I_ID = d.id;
            r->XID = d.xid;
            r->S_NZ = QString::fromUtf8(d.first);
            r->S_NW = QString::fromUtf8(d.last);
            r->I_TI = d.ti;
            r->XDATA = stamp;
            r->XMODDATA = stamp;
            k.Dodaj(std::move(r));
        }
        k.Sortuj();
        ASSERT_TRUE(k.Zapisz());
        listaPojazdow = dir.path() + QStringLiteral("DozwPoj.bin");
    }
    // The source belongs to the class and not to one table, so a source set by one test would add
    // its driver to the next test's table if it stayed.
    void TearDown() override { TOBXML_Kierowcy::ustawZrodloKierowcowTacho(nullptr); }

    // The hooks are in place before show(), so showing the window already runs against them. They
    // capture the fixture, which therefore has to outlive the window; the tests keep the window in
    // a local variable.
    std::unique_ptr<TOEdycjaKierowcow> open()
    {
        auto w = std::make_unique<TOEdycjaKierowcow>(nullptr, folder);
        TEdycjaKierowcowLogika &l = w->Logika();
        l.PlikListyPojazdow = listaPojazdow;
        // Counts the requests to reload the shared table: applying changes makes one, a failed
        // import must make none.
        l.PrzeladujWspolna = [this] {
            ++przeladowania;
        };
        // Reads the member at call time, so a test can set the flag before or after opening the
        // window.
        l.AutoAktualizacja = [this] {
            return autoAktualizacja;
        };
        // Logins are removed by XID, while the tachograph list below goes by I_ID: for the same
        // driver that is 901 here and 201 there.
        l.Serwer.UsunLogin = [this](std::int32_t xid) {
            usunieteLoginy.push_back(xid);
            return 200;
        };
        l.Serwer.UsunZKierTacho = [this](std::int32_t id) {
            usunieciZTacho.push_back(id);
            return 200;
        };
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The drivers of the saved file by identifier.
    std::unique_ptr<TOBXML_Kierowcy> saved()
    {
        // A fresh table read from disk, so edits that exist only in the window do not appear in
        // it. The records belong to this table: a pointer from KierowcaWgId lasts only as long as
        // the returned object, so tests that look at fields keep it in a variable.
        auto t = std::make_unique<TOBXML_Kierowcy>(nullptr, folder);
        t->Wczytaj();
        t->Sortuj();
        return t;
    }
    // Row numbers follow the current sort order, so the tests find a row by identifier and not by
    // a fixed number. -1 means the driver is not in the list.
    static int rowOf(TOEdycjaKierowcow &w, std::int32_t id)
    {
        for (int i = 0; i < w.Logika().LiczbaKierowcow(); ++i)
            if (w.Logika().Kierowca(i)->I_ID == id)
                return i;
        return -1;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    KierowcyWymiana wymiana;
    QString folder, listaPojazdow;
    int przeladowania = 0;
    bool autoAktualizacja = true;
    std::vector<std::int32_t> usunieteLoginy, usunieciZTacho;
};

TEST_F(DriversEditor, ShownSortedByFirstNameWithTheFlagHeld)
{
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho([] {
        return std::vector<TKierowcaTacho>{{305, QStringLiteral("Bogdan Zając"), 0}};
    });
    auto w = open();
    EXPECT_TRUE(velmo::otwarteEdytory().OtwartaEdycjaKierowcow);
    TEdycjaKierowcowLogika &l = w->Logika();
    // Four drivers from the file and one from the card source. By first name the order begins
    // Anna, Bogdan, Jan, which puts the card driver in row 1.
    ASSERT_EQ(l.LiczbaKierowcow(), 5);
    // the merged card driver, local and of type "Tacho"
    const TRekKierowcy *b = l.Kierowca(1);
    EXPECT_EQ(b->I_ID, 305);
    EXPECT_LT(b->XID, 0);
    EXPECT_EQ(b->I_TI, 1);
    EXPECT_EQ(l.Kierowca(0)->S_NZ, QStringLiteral("Anna"));
    EXPECT_EQ(w->Ekran->model()->rowCount(), 5);
    EXPECT_EQ(w->Biezacy(), l.Kierowca(0));
    EXPECT_EQ(w->lStanSynchro->text(), QStringLiteral("Zsynchronizowany"));
    EXPECT_FALSE(w->bZastosuj->isEnabled());
    // the state colours of the grid
    QAbstractItemModel *m = w->Ekran->model();
    // Row 1 is the local card driver and row 0 a synchronised one, so the two colours also show
    // that the grid tells these states apart.
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(224, 252, 252));
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 251, 240));

    // Column 2 sorts by surname, which brings Kowalski to the top; column 0 sorts by identifier,
    // which brings 201 there.
    w->EkranHeaderDblClick(2);
    EXPECT_EQ(l.Kierowca(0)->S_NW, QStringLiteral("Kowalski"));
    w->EkranHeaderDblClick(0);
    EXPECT_EQ(l.Kierowca(0)->I_ID, 201);
    // clicking through the rows changes nothing
    for (int i = 0; i < l.LiczbaKierowcow(); ++i)
        w->EkranClick(i);
    // Leaving a row commits its fields to the record. With nothing edited, that commit must not
    // stamp the record, or merely looking through the list would mark drivers as changed (state
    // 2).
    EXPECT_FALSE(w->bZastosuj->isEnabled());
    for (int i = 0; i < l.LiczbaKierowcow(); ++i)
        EXPECT_NE(TOOgolnaBazaXML::StanSynchronizacji(*l.Kierowca(i)), 2) << i;

    // The flag in the shared register drops when the window is hidden, while the object itself
    // still exists.
    w->hide();
    EXPECT_FALSE(velmo::otwarteEdytory().OtwartaEdycjaKierowcow);
}

TEST_F(DriversEditor, AddedDriverIsAPlaceholderUntilNamed)
{
    auto w = open();
    std::optional<QString> typed;
    // Replaces the entry dialog. typed is captured by reference, so each click on the add button
    // gets the value set just before it.
    w->WprowadzKierowce = [&] {
        return typed;
    };
    const struct
    {
        const char *id, *message;
    } refused[] = {{"0", "Identyfikator musi być dodatnią liczbą"},
                   {"-4", "Identyfikator musi być dodatnią liczbą"},
                   {"abc", "Identyfikator musi być dodatnią liczbą"},
                   {"202", "Istnieje już kierowca o takim identyfikatorze"}};
    for (const auto &c : refused) {
        // Messages pile up until cleared, and the comparison below expects exactly one.
        ui->clear();
        typed = QString::fromUtf8(c.id);
        w->bDodajClick();
        EXPECT_EQ(ui->messages(), QStringList{QString::fromUtf8(c.message)}) << c.id;
        EXPECT_EQ(w->Logika().LiczbaKierowcow(), 4) << c.id;
    }

    typed = QStringLiteral("1234");
    w->bDodajClick();
    ASSERT_EQ(w->Logika().LiczbaKierowcow(), 5);
    ASSERT_TRUE(w->Biezacy());
    EXPECT_EQ(w->Biezacy()->I_ID, 1234);
    EXPECT_EQ(w->Biezacy()->S_NZ, QStringLiteral("Kierowca:1234"));
    EXPECT_EQ(w->Biezacy()->XID, -2); // below the table's smallest id
    EXPECT_EQ(w->eNazwa->text(), QStringLiteral("Kierowca:1234"));
    EXPECT_EQ(w->eID->text(), QStringLiteral("1234"));
    EXPECT_TRUE(w->bZastosuj->isEnabled());

    w->bZastosujClick();
    EXPECT_FALSE(saved()->KierowcaWgId(1234));
    // The apply ran to its end, reload included, although the new driver was left out of the file.
    EXPECT_EQ(przeladowania, 1);

    // Setting the text from code triggers the same change handling as typing, which is why the
    // button must be enabled again.
    w->eNazwa->setText(QStringLiteral("Adam"));
    EXPECT_TRUE(w->bZastosuj->isEnabled());
    w->bZastosujClick();
    auto t = saved();
    const TRekKierowcy *r = t->KierowcaWgId(1234);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->S_NZ, QStringLiteral("Adam"));
    EXPECT_FALSE(w->bZastosuj->isEnabled());
}

TEST_F(DriversEditor, TypeOnlyChangeCommittedByAnotherRowClick)
{
    auto w = open();
    const int kowalski = rowOf(*w, 201);
    w->EkranClick(kowalski);
    // The pointer is to the record and not to the row, so it still names this driver after another
    // row has been clicked.
    TRekKierowcy *r = w->Biezacy();
    ASSERT_EQ(r->I_ID, 201);
    // Kept to show that the commit of the whole form does not alter a date nobody touched.
    const TDateTime od = r->D_AO;
    w->cbTypID->setCurrentIndex(1);
    EXPECT_TRUE(w->bZastosuj->isEnabled());
    // The click takes the new type into the record being left; until then the change exists only
    // in the form.
    w->EkranClick(rowOf(*w, 204));
    EXPECT_EQ(r->I_TI, 1);
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*r), 2);
    EXPECT_EQ(w->Ekran->model()->index(kowalski, 1).data(Qt::BackgroundRole).value<QColor>(),
              QColor(187, 255, 192));
    EXPECT_EQ(TEdycjaKierowcowLogika::OpisStanu(*r), QStringLiteral("Lokalnie zmodyfikoany"));
    // the other fields kept what they held
    EXPECT_EQ(r->S_NZ, QStringLiteral("Jan"));
    EXPECT_EQ(r->D_AO, od);

    // costs typed with a comma shown with a point once the field is left, kept in hundredths
    w->EkranClick(kowalski);
    w->eKoszty[0]->setText(QStringLiteral("12,5"));
    // setText does not emit editingFinished, so the signal that leaving the field would send is
    // emitted by hand.
    Q_EMIT w->eKoszty[0]->editingFinished();
    EXPECT_EQ(w->eKoszty[0]->text(), QStringLiteral("12.50"));
    w->EkranClick(rowOf(*w, 204));
    // "12,5" became "12.50" in the field and 1250 hundredths in the record, again only once
    // another row was clicked.
    EXPECT_EQ(r->I_KK1, 1250);
}

// Each line is a name, a semicolon and a description. The import writes the file by itself: no
// apply is clicked before saved() reads it.
TEST_F(DriversEditor, CsvDescriptionsIntoOpis3)
{
    auto w = open();
    const QString csv = dir.path() + QStringLiteral("opisy.csv");
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("Kowalski Jan;A;B\n"
                               "\"ZOLW\" lukasz;\"Magazyn 2\"\n"
                               "bez średnika\n"
                               "Nowak Ewa;C\n"
                               "Jan;D\n"
                               "  ;E\n"
                               "Anna Zielińska;\n")
                        .toUtf8());
    }
    w->WybierzPlikCSV = [&] {
        return csv;
    };
    QString caption;
    QStringList lines;
    // Takes the summary that would otherwise open in a window, so its caption and lines can be
    // compared.
    w->PokazTekst = [&](const QString &c, const QStringList &l) {
        caption = c;
        lines = l;
    };
    w->bCSVClick();
    auto t = saved();
    // Only the first semicolon separates, so the rest of the line, "A;B", is the value. S_OP
    // counts from zero, which makes index 2 the third description.
    EXPECT_EQ(t->KierowcaWgId(201)->S_OP[2], QStringLiteral("A;B"));
    // The quotes are dropped, and case and Polish letters do not matter when comparing: "ZOLW"
    // lukasz finds Łukasz Żółw.
    EXPECT_EQ(t->KierowcaWgId(204)->S_OP[2], QStringLiteral("Magazyn 2"));
    EXPECT_EQ(t->KierowcaWgId(202)->S_OP[2], QString()); // an empty value is skipped
    // Two of the seven lines are imported. The line with a blank name and the one with an empty
    // value are passed over and do not appear among the failures either.
    EXPECT_EQ(caption, QStringLiteral("Podsumowanie"));
    // "Jan" alone is in no surname; the line without ";" is neither imported nor listed
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Ilość wszystkich kierowców: 4"),
                                  QStringLiteral("Ilość zaimportowanych: 2"),
                                  QStringLiteral("Niezaimportowano:"),
                                  QStringLiteral("Nowak Ewa;C"), QStringLiteral("Jan;D")}));
}

TEST_F(DriversEditor, ConversionSurnameFirstWithTacho)
{
    {
        // The extra driver has to be in the file before the window opens, since the window loads
        // its own table from there. He has a single name field and no surname, which is what the
        // conversion looks for.
        TOBXML_Kierowcy k(nullptr, folder);
        k.Wczytaj();
        auto r = k.NowyRekord();
        r->I_ID = 210;
        r->XID = 910;
        r->S_NZ = QStringLiteral("Sowa Filip T");
        k.Dodaj(std::move(r));
        k.Sortuj();
        ASSERT_TRUE(k.Zapisz());
    }
    auto w = open();
    // Runs the real conversion dialog without showing it: the option is set and the button handler
    // called directly. Its Wykonano tells the editor whether the conversion was done.
    w->KonwersjaNazw = [&](TOBXML_Kierowcy &t) {
        TOKierowcy_Konwersja d(t, w.get());
        d.rbNazwiskoImie->setChecked(true);
        d.bKonwertujClick();
        return d.Wykonano;
    };
    w->bKonwersjaClick();
    auto t = saved();
    const TRekKierowcy *r = t->KierowcaWgId(210);
    ASSERT_TRUE(r);
    // "Sowa Filip T" is split surname first, and the "T" at the end becomes the type "Tacho"
    // instead of staying in a name.
    EXPECT_EQ(r->S_NZ, QStringLiteral("Filip"));
    EXPECT_EQ(r->S_NW, QStringLiteral("Sowa"));
    EXPECT_EQ(r->I_TI, 1);
    EXPECT_EQ(t->KierowcaWgId(201)->S_NZ, QStringLiteral("Jan")); // had a surname
}

TEST_F(DriversEditor, DeletingATachoDriverWithNoKeepsTheServerList)
{
    // The cached vehicle list has to exist at the start, or finding it in place at the end would
    // show nothing.
    ASSERT_TRUE(dir.write(QStringLiteral("DozwPoj.bin"), "lista"));
    auto w = open();
    w->EkranClick(rowOf(*w, 202)); // "Tacho", on the server
    // Answers are used up in the order the questions come, so these three lines must follow the
    // order of the questions in the delete flow.
    ui->queueYesNo(true);          // delete?
    ui->queueYesNo(false);         // also from the server?
    ui->queueYesNo(false);         // also from the choice in reports?
    w->bUsunClick();
    const auto asked = ui->callsOf(QStringLiteral("yesno"));
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[1].text, QStringLiteral("Czy usunąć również z serwera?"));
    EXPECT_EQ(asked[2].text,
              QStringLiteral("Czy na pewno usunąć kierowcę również z wyboru w raportach?"));
    EXPECT_TRUE(usunieciZTacho.empty());
    EXPECT_TRUE(usunieteLoginy.empty());
    EXPECT_TRUE(wymiana.usuniete.isEmpty());
    EXPECT_TRUE(dir.exists(QStringLiteral("DozwPoj.bin")));
    // Both refusals concern other places only: the driver still leaves the local list and its
    // file.
    EXPECT_FALSE(saved()->KierowcaWgId(202));
    EXPECT_EQ(w->Logika().LiczbaKierowcow(), 3);
    // The selection may be empty or on another driver after the delete, but it must not stay on
    // the removed record.
    EXPECT_FALSE(w->Biezacy() && w->Biezacy()->I_ID == 202);
}

TEST_F(DriversEditor, DeletingOnTheServerAfterTheConfirmation)
{
    ASSERT_TRUE(dir.write(QStringLiteral("DozwPoj.bin"), "lista"));
    auto w = open();
    std::deque<int> draws{3, 8}; // question 4, then a pass
    // The requested range is ignored and the next scripted number returned. The flow makes two
    // draws here, so a change that draws more often needs more values in the queue.
    w->Logika().Losuj = [&](int) {
        const int v = draws.front();
        draws.pop_front();
        return v;
    };
    w->EkranClick(rowOf(*w, 201)); // "Identyfikator", on the server
    // One status is enough, because only the delete of the table record goes through the exchange;
    // the login and the tachograph list have hooks of their own, which answer 200.
    wymiana.statusy = {200};
    // Three answers: delete, delete from the server too, and the drawn question that asks the user
    // to think again.
    for (int i = 0; i < 3; ++i)
        ui->queueYesNo(true);
    w->bUsunClick();
    const auto asked = ui->callsOf(QStringLiteral("yesno"));
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[2].text,
              QStringLiteral("Zastanów się! Skasowanie kierowcy z serwera uniemożliwi "
                             "działanie aplikacji KRO!"));
    // The login and the table record are both removed under the server identifier 901, not under
    // the driver's own 201.
    EXPECT_EQ(usunieteLoginy, std::vector<std::int32_t>{901});
    EXPECT_EQ(wymiana.usuniete, QList<QByteArray>{"901"});
    // not "Tacho": out of the tachograph list without a question, the cached list deleted
    EXPECT_EQ(usunieciZTacho, std::vector<std::int32_t>{201});
    EXPECT_FALSE(dir.exists(QStringLiteral("DozwPoj.bin")));
    EXPECT_FALSE(saved()->KierowcaWgId(201));
}

// A failed import has to leave the table, the selection, the form and the shared table untouched.
// Two statuses are tried on the same window, so the second also shows that the first left it
// usable.
TEST_F(DriversEditor, FailedImportRestoresTheTableAndTheCurrentRecord)
{
    auto w = open();
    w->EkranClick(rowOf(*w, 203));
    // The address itself is compared later, so a restore that replaced the records with equal
    // copies would fail; the editor holds such pointers.
    TRekKierowcy *current = w->Biezacy();
    std::vector<std::int32_t> before;
    for (int i = 0; i < w->Logika().LiczbaKierowcow(); ++i)
        before.push_back(w->Logika().Kierowca(i)->I_ID);

    const struct
    {
        int status;
        const char *message, *caption;
    } cases[] = {
            {212, "Błąd importu: 212", "Uwaga"},
            {220, "Usługa niedozwolona - skontaktuj się z dostawcą usługi", "Usługa niedozwolona"}};
    for (const auto &c : cases) {
        ui->clear();
        ui->queueYesNo(true);
        wymiana.statusy = {c.status};
        // The test relies on this box being on without having set it, so the precondition is
        // checked first.
        ASSERT_TRUE(w->cbUsunNieobecne->isChecked());
        w->bImportClick();
        EXPECT_EQ(ui->messages(), QStringList{QString::fromUtf8(c.message)}) << c.status;
        EXPECT_EQ(ui->callsOf(QStringLiteral("message")).front().caption,
                  QString::fromUtf8(c.caption));
        std::vector<std::int32_t> after;
        for (int i = 0; i < w->Logika().LiczbaKierowcow(); ++i)
            after.push_back(w->Logika().Kierowca(i)->I_ID);
        EXPECT_EQ(after, before) << c.status;
        EXPECT_EQ(w->Biezacy(), current) << c.status;
        // The form must still show the selected driver too, not only the table behind it.
        EXPECT_EQ(w->eNazwa->text(), QStringLiteral("Piotr")) << c.status;
        EXPECT_EQ(w->Logika().Tabela().KierowcaWgId(203), current) << c.status;
    }
    EXPECT_EQ(przeladowania, 0);
}

TEST_F(DriversEditor, ExportNeedsTheAutomaticUpdate)
{
    autoAktualizacja = false;
    auto w = open();
    w->bEksportClick();
    EXPECT_EQ(ui->messages(),
              QStringList{
                      QStringLiteral("Nie można eksportować kierowców, ponieważ funkcja "
                                     "automatycznej aktualizacji bazy kierowców jest wyłączona.")});
    // The refusal comes before any question, so the user is not asked to confirm an export that
    // cannot run.
    EXPECT_TRUE(ui->callsOf(QStringLiteral("yesno")).isEmpty());
}

TEST_F(DriversEditor, MobileLoginThroughTheDriverFlow)
{
    auto w = open();
    TEdycjaKierowcowLogika &l = w->Logika();
    std::vector<QStringList> saves;
    int status = 200;
    // The output is filled in either case; the status alone says whether the read worked, and it
    // does so only for driver 201 with XID 901.
    l.Serwer.OdczytajLogin = [](std::int32_t xid, TLoginKierowcy &out) {
        out.Login = QStringLiteral("jan.k");
        out.Haslo = QStringLiteral("stare");
        return xid == 901 ? 200 : 212;
    };
    // Records the arguments in the order of the call. status is captured by reference, so a test
    // changes the next answer by assigning to it.
    l.Serwer.ZapiszLogin = [&](std::int32_t id, std::int32_t xid, const QString &login,
                               const QString &haslo, const QString &imie, const QString &nazwisko) {
        saves.push_back({QString::number(id), QString::number(xid), login, haslo, imie, nazwisko});
        return status;
    };
    QStringList preset;
    std::optional<std::pair<QString, QString>> answer
            = std::make_pair(QStringLiteral("jan.kow"), QStringLiteral("nowe"));
    // Replaces the login dialog: keeps what it was preset with and returns the scripted answer,
    // where an empty optional means the dialog was cancelled.
    l.PodajLogin = [&](const QString &login, const QString &haslo) {
        preset = {login, haslo};
        return answer;
    };

    // a local driver first needs an export
    w->EkranClick(rowOf(*w, 203));
    w->bLoginClick();
    EXPECT_EQ(ui->messages(),
              QStringList{QStringLiteral("Proszę najpierw wyeksportować kierowcę")});
    EXPECT_TRUE(saves.empty());

    // a first name typed since the last save is not yet the one sent
    w->EkranClick(rowOf(*w, 201));
    TRekKierowcy *r = w->Biezacy();
    w->eNazwa->setText(QStringLiteral("Janusz"));
    w->bLoginClick();
    // The dialog opens with what the server has just returned and not with the record's own
    // fields.
    EXPECT_EQ(preset, (QStringList{QStringLiteral("jan.k"), QStringLiteral("stare")}));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0], (QStringList{QStringLiteral("201"), QStringLiteral("901"),
                                     QStringLiteral("jan.kow"), QStringLiteral("nowe"),
                                     QStringLiteral("Jan"), QStringLiteral("Kowalski")}));
    EXPECT_EQ(r->S_LG, QStringLiteral("jan.kow"));
    EXPECT_EQ(r->S_HS, QStringLiteral("nowe"));
    // The accepted login is now in the record but not yet in the file, so the driver shows as
    // changed and the apply button is enabled.
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*r), 2);
    EXPECT_TRUE(w->bZastosuj->isEnabled());

    const struct
    {
        int status;
        const char *message;
    } refused[]
            = {{205, "Taki login już istnieje. Proszę stworzyć inny."}, {255, "Kod błędu: 255"}};
    // 205 has a message of its own, while another status such as 255 is shown by its number.
    for (const auto &c : refused) {
        ui->clear();
        status = c.status;
        answer = std::make_pair(QStringLiteral("zajety"), QStringLiteral("abc"));
        w->bLoginClick();
        EXPECT_EQ(ui->messages(), QStringList{QString::fromUtf8(c.message)}) << c.status;
        // what the server read back, not the refused login
        EXPECT_EQ(r->S_LG, QStringLiteral("jan.k")) << c.status;
    }
    // a cancelled dialog sends nothing
    const size_t sent = saves.size();
    answer.reset();
    w->bLoginClick();
    EXPECT_EQ(saves.size(), sent);
}

// The list is refreshed on a click, then each vehicle is shown as its date and name.
TEST_F(DriversEditor, VehicleListOfTheDriversCard)
{
    auto w = open();
    TEdycjaKierowcowLogika &l = w->Logika();
    int refreshed = 0;
    l.OdswiezKierTacho = [&] {
        ++refreshed;
    };
    // The entries come with the later date first, so the expected output, which starts with
    // 2026-11-02, shows that the window sorts them by date.
    l.PozycjeKTCH = [](std::int32_t id) {
        std::vector<std::pair<std::int32_t, QString>> v;
        if (id == 201)
            v = {{12, QStringLiteral("2026-12-20")}, {7, QStringLiteral("2026-11-02")}};
        return v;
    };
    l.NazwaPojazdu = [](std::int32_t id) {
        return QStringLiteral("WGM %1").arg(id);
    };
    QString caption;
    QStringList lines;
    int shown = 0;
    w->PokazTekst = [&](const QString &c, const QStringList &t) {
        ++shown;
        caption = c;
        lines = t;
    };
    w->EkranClick(rowOf(*w, 201));
    w->bListaPojazdowClick();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(caption, QStringLiteral("Lista pojazdów"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("2026-11-02 WGM 7"),
                                  QStringLiteral("2026-12-20 WGM 12")}));
    // a driver seen in no vehicle: no window
    w->EkranClick(rowOf(*w, 202));
    // Driver 202 gets an empty list from the hook, so shown has to stay at 1 from the first click.
    w->bListaPojazdowClick();
    EXPECT_EQ(shown, 1);
}

TEST_F(DriversEditor, AnotherDriversDataAssigned)
{
    {
        // Driver 203 is filled in through a separate table and saved before the window opens, so
        // that the window loads these values.
        TOBXML_Kierowcy k(nullptr, folder);
        k.Wczytaj();
        k.Sortuj();
        TRekKierowcy *p = k.KierowcaWgId(203);
        p->S_T1 = QStringLiteral("600100200");
        p->S_LG = QStringLiteral("piotr");
        p->S_HS = QStringLiteral("haslo");
        p->I_KK2 = 4500;
        ASSERT_TRUE(k.Zapisz());
    }
    auto w = open();
    w->EkranClick(rowOf(*w, 201));
    TRekKierowcy *r = w->Biezacy();
    // Replaces the driver choice dialog and returns an identifier, not a row number.
    w->WybierzKierowce = [] {
        return 203;
    };
    ui->queueYesNo(true); // remove the one assigned: local only, so removed at once
    w->bPrzypiszClick();
    EXPECT_EQ(r->S_T1, QStringLiteral("600100200"));
    EXPECT_EQ(r->S_LG, QStringLiteral("piotr"));
    EXPECT_EQ(r->I_KK2, 4500);
    EXPECT_EQ(w->eNrTel->text(), QStringLiteral("600100200"));
    // The file already has both changes although no apply was clicked: assigning saves by itself.
    auto t = saved();
    EXPECT_FALSE(t->KierowcaWgId(203));
    EXPECT_EQ(t->KierowcaWgId(201)->S_HS, QStringLiteral("haslo"));
    // Driver 203 has XID -1, so there is nothing to delete on the server and no request may go
    // out.
    EXPECT_TRUE(wymiana.usuniete.isEmpty());

    // the same driver or an unknown one: nothing
    w->WybierzKierowce = [r] {
        return r->I_ID;
    };
    // The yes/no question of the first assignment is still recorded, so it is cleared before
    // checking that no new one was asked.
    ui->clear();
    w->bPrzypiszClick();
    EXPECT_TRUE(ui->callsOf(QStringLiteral("yesno")).isEmpty());
}

} // namespace

namespace {

// "Wprowadź kierowcę": the iButton code through its prompt, and the card reader typing into the
// identifier field like a keyboard.
TEST(DriversEditorAddDialog, IButtonCodeAndCardReaderKeys)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TODodajKierowce d;
    std::optional<QString> kod = QStringLiteral("1");
    // Replaces the code prompt. kod is captured by reference, so the second click gets the changed
    // code.
    d.PodajKodPastylki = [&] {
        return kod;
    };
    d.show();
    QApplication::processEvents();
    EXPECT_FALSE(d.bCzytnik->isEnabled()); // no card reader dialog given

    d.bDekodujClick();
    EXPECT_EQ(d.eID->text(), QStringLiteral("56545"));
    kod = QStringLiteral("12G");
    d.bDekodujClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Niepoprawny kod")});
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).front().caption, QStringLiteral("Warning"));
    // A refused code leaves the identifier from the earlier decoding in the field.
    EXPECT_EQ(d.eID->text(), QStringLiteral("56545"));

    // the reader's burst: the first digit of the visit empties the field, Enter converts
    d.eID->setFocus();
    // The focus event has to be handled before the keys arrive, since the rule about the first
    // digit starts with the visit to the field.
    QApplication::processEvents();
    // The field still holds 56545 here. The first 0 replaces it and the other nine digits append,
    // so the number arrives whole with its leading zeros.
    QTest::keyClicks(d.eID, QStringLiteral("0001234567"));
    EXPECT_EQ(d.eID->text(), QStringLiteral("0001234567"));
    QTest::keyClick(d.eID, Qt::Key_Return);
    // The expected value comes from Robocze::NumerKartyNaId itself, so the test checks that the
    // field is converted and does not fix the number.
    const QString id = QString::number(Robocze::NumerKartyNaId("0001234567", 3));
    EXPECT_EQ(d.eID->text(), id);
    EXPECT_TRUE(d.isVisible()); // Enter in the field does not close the dialog
    EXPECT_EQ(d.eID->selectedText(), id); // the identifier selected, as every identifier field
    // further digits of this visit append; keypad digits never empty the field
    QTest::keyClick(d.eID, Qt::Key_End);
    QTest::keyClick(d.eID, Qt::Key_7);
    EXPECT_EQ(d.eID->text(), id + u'7');
    d.eID->setText(QStringLiteral("1234567890"));
    QTest::keyClick(d.eID, Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(d.eID->text(), QStringLiteral("12345678903"));
    // The field ends up as "4" and not "123456789034": this digit from the main row empties the
    // field, although the keypad 3 before it was appended.
    QTest::keyClick(d.eID, Qt::Key_4);
    EXPECT_EQ(d.eID->text(), QStringLiteral("4"));

    // The button was disabled at the start for want of this hook. The handler is called directly
    // here, so the test does not depend on the button's state.
    d.CzytajKarte = [] {
        return std::uint16_t(777);
    };
    d.bCzytnikClick();
    EXPECT_EQ(d.eID->text(), QStringLiteral("777"));
    d.bOkClick();
    EXPECT_EQ(d.Wynik, 1);
}

} // namespace
