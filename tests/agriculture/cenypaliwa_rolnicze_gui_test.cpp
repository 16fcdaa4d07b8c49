// The fuel price editor offscreen with scripted answers: the empty opening, the price box, adding,
// storing on "Zastosuj" and "OK" but not on "Anuluj", and the deletion with and without the
// server, including a server deletion that fails part-way.
#include "agriculture/BXML_CenaPaliwaRolnicze.h"
#include "agriculture/ui/CenyPaliwaRolnicze.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"
#include "tables/ExpImpXML.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <deque>
#include <memory>

namespace {

// The exchange of the tables answered from a queue, counting the deletions asked.
class CenyPaliwaWymiana : public TWymianaTabel
{
public:
    // Building the object makes it the exchange in use, and destroying it puts null back. A test
    // declares it before the window, so the window goes first and does not outlive the exchange it
    // may call.
    CenyPaliwaWymiana() { ustawWymianeTabel(this); }
    ~CenyPaliwaWymiana() override { ustawWymianeTabel(nullptr); }

    // Answers for the coming requests, front first; every kind of request draws from this one
    // queue.
    std::deque<int> statusy;
    // The id text of each UsunZSerwera call in call order, kept whatever status was answered, so a
    // refused deletion is listed too.
    QList<QByteArray> usuniete;

    int EksportujNaSerwer(std::int32_t, const QList<QByteArray> &, QByteArray &) override
    {
        return odpowiedz();
    }
    int PobierzZSerwera(const TPobranie &, QByteArray &answer) override
    {
        answer.clear();
        return odpowiedz();
    }
    int UsunZSerwera(std::int32_t, QByteArrayView ids) override
    {
        // The view does not own its bytes, so a copy is kept for comparing after the call has
        // returned.
        usuniete.push_back(ids.toByteArray());
        return odpowiedz();
    }
    // Uses up a queued status like the others but leaves no trace in usuniete.
    int UsunZSerweraSN(std::int32_t, QByteArrayView) override { return odpowiedz(); }

private:
    // Takes the next scripted status. With {200, 500} the first request gets 200, the second 500,
    // and any later one falls back to 212.
    int odpowiedz()
    {
        if (statusy.empty())
            return 212;
        const int s = statusy.front();
        statusy.pop_front();
        return s;
    }
};

// The success flag of tryEncodeDate is dropped, so callers must pass days that exist in the
// calendar.
TDateTime cenyGuiDzien(int y, int m, int d)
{
    TDateTime t = 0;
    velmo::tryEncodeDate(y, m, d, t);
    return t;
}

// Gives each test its own program folder, scripted answers and globals. Members are built in the
// order declared and destroyed in reverse, so the folder and the scripted dialogs are there before
// the globals and remain until these are gone.
class FarmFuelPriceEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No separator is added here, so dir.path() has to end with one for the folder to land
        // inside it.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/");
        QDir().mkpath(g.KatalogBaz);
    }

    // Entries in the file before the window opens: (server id, day, price).
    void wPlikuPrzed(std::initializer_list<std::tuple<std::int32_t, TDateTime, double>> wpisy)
    {
        TOQarn_BXML_CenaPaliwaRolnicze t;
        for (const auto &[xid, dzien, cena] : wpisy) {
            auto r = t.NowyRekord();
            r->SN = 1;
            // Half a day past midnight, so DATA is noon of the purchase day and NAZWA is the text
            // of that moment.
            r->DATA = dzien + 0.5;
            r->NAZWA = QString::fromLatin1(velmo::tekstDaty(r->DATA));
            r->XID = xid;
            // Equal stamps mark the entry as unchanged since the last exchange.
            r->XDATA = r->XMODDATA;
            r->dataZakupu = dzien;
            r->cena = cena;
            t.Dodaj(std::move(r));
        }
        ASSERT_TRUE(t.Zapisz());
    }
    // The events are processed before returning, so whatever the window does on being shown is
    // finished when the test starts to use it. The caller owns the window, and two may be open at
    // once.
    std::unique_ptr<TOQarn_Roln_BazaCenPaliwa> otworz()
    {
        auto w = std::make_unique<TOQarn_Roln_BazaCenPaliwa>();
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Reads through a fresh table, so it sees what was really stored and not what the window holds
    // in memory. The prices come in the order of the file, which lets the tests check the sorting
    // too.
    static std::vector<double> cenyWPliku()
    {
        TOQarn_BXML_CenaPaliwaRolnicze t;
        t.Wczytaj();
        std::vector<double> c;
        for (const auto &r : t.Rekordy)
            c.push_back(r->cena);
        return c;
    }
    // Selecting everything first makes the first key replace the old price. The text goes in as
    // key events, one character at a time, so the box can refuse or change each of them, which
    // setText would not exercise.
    static void wpisz(TOQarn_Roln_BazaCenPaliwa &w, const QString &tekst)
    {
        w.ebCena->setFocus();
        w.ebCena->selectAll();
        QTest::keyClicks(w.ebCena, tekst);
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOQarn_cxDM dm;
};

TEST_F(FarmFuelPriceEditor, EmptyListOpensWithZeroAndTodayAndRefusesTheExport)
{
    CenyPaliwaWymiana wymiana;
    auto w = otworz();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rolnicza baza cena paliwa"));
    EXPECT_EQ(w->Zakladki->tabText(0), QStringLiteral("Ceny paliwa"));
    EXPECT_TRUE(QDir(w->FolderCfg()).exists());
    EXPECT_EQ(w->LiczbaWierszy(), 0);
    EXPECT_EQ(w->ebCena->text(), QStringLiteral("0"));
    EXPECT_EQ(w->eData->PobierzDate(), velmo::today());
    EXPECT_TRUE(w->BrakWpisu());
    EXPECT_TRUE(w->NazwaBiezacego().isEmpty());
    // The export must stop at the message: no yes/no question may follow for an empty list.
    w->btn_Eksportuj->click();
    const auto m = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text, QStringLiteral("Lista jest pusta"));
    EXPECT_EQ(m[0].caption, QStringLiteral("Błąd"));
    EXPECT_TRUE(ui->callsOf(QStringLiteral("yesno")).isEmpty());
}

TEST_F(FarmFuelPriceEditor, PriceBoxTakesDigitsAndOneDot)
{
    auto w = otworz();
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {{"3,5", "3.5"}, {"4.5.6", "4.56"}, {"1,2,3", "1.23"}, {"7a-b8", "78"},
                 {",5", ".5"}};
    // A comma turns into a dot, and a second separator is dropped while the digits after it stay:
    // "4.5.6" gives "4.56" and "1,2,3" gives "1.23". Letters and the minus sign vanish, and a
    // leading separator is kept without a zero before it.
    for (const auto &c : cases) {
        wpisz(*w, QString::fromLatin1(c.typed));
        EXPECT_EQ(w->ebCena->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // backspace works; blanks left behind read "0" once the box is left
    wpisz(*w, QStringLiteral("12"));
    QTest::keyClick(w->ebCena, Qt::Key_Backspace);
    EXPECT_EQ(w->ebCena->text(), QStringLiteral("1"));
    // The blanks are put in directly rather than typed. The focus then has to be in the box before
    // it moves to the button, because leaving the box is what turns the blanks into "0".
    w->ebCena->setText(QStringLiteral("   "));
    w->ebCena->setFocus();
    w->btn_OK->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->ebCena->text(), QStringLiteral("0"));
}

TEST_F(FarmFuelPriceEditor, AddStoresAndSortsApplyStoresCancelDiscards)
{
    auto w = otworz();
    // a blank date is refused
    w->eData->UstawDateTekst(QStringLiteral("  -  -  "));
    w->btn_dodaj->click();
    // The refusal is both the message and the absence of a new row.
    ASSERT_EQ(ui->messages(), QStringList{QStringLiteral("Niepoprawna data")});
    EXPECT_EQ(w->LiczbaWierszy(), 0);

    w->eData->UstawDate(cenyGuiDzien(2026, 5, 10));
    wpisz(*w, QStringLiteral("6,2"));
    w->btn_dodaj->click();
    ASSERT_EQ(w->LiczbaWierszy(), 1);
    // Local entries get negative ids counting down: -1 for the first, -2 for the next.
    EXPECT_EQ(w->WierszWidoku(0).XID, -1);
    EXPECT_FALSE(w->BrakWpisu());
    // The comparison of the prices is exact, so the stored price must read back as the very same
    // double.
    EXPECT_EQ(cenyWPliku(), std::vector<double>{6.2});

    w->eData->UstawDate(cenyGuiDzien(2026, 5, 1));
    wpisz(*w, QStringLiteral("5.8"));
    w->btn_dodaj->click();
    ASSERT_EQ(w->LiczbaWierszy(), 2);
    // the file is sorted by the purchase day; the view too
    EXPECT_EQ(cenyWPliku(), (std::vector<double>{5.8, 6.2}));
    // The entry added second has the earlier day, so its id -2 stands in row 0 and the first entry
    // moves to row 1.
    EXPECT_EQ(w->WierszWidoku(0).XID, -2);
    EXPECT_EQ(w->WierszWidoku(0).DataZakupu, cenyGuiDzien(2026, 5, 1));

    // "Zastosuj" stores the shown row's new price
    w->ZaznaczWiersze({1});
    EXPECT_EQ(w->ebCena->text(), QStringLiteral("6.2"));
    wpisz(*w, QStringLiteral("6.35"));
    w->btn_Zastosuj->click();
    EXPECT_EQ(cenyWPliku(), (std::vector<double>{5.8, 6.35}));
    EXPECT_DOUBLE_EQ(w->WierszWidoku(1).Cena, 6.35);

    // an edit dropped by showing another row, then "Anuluj" stores nothing
    wpisz(*w, QStringLiteral("9"));
    // Showing row 0 reloads the box with 5.8, so the typed 9 reaches neither row 1 nor the file.
    w->ZaznaczWiersze({0});
    EXPECT_EQ(w->ebCena->text(), QStringLiteral("5.8"));
    wpisz(*w, QStringLiteral("1"));
    w->btnAnuluj->click();
    // Wynik() tells the two ways of closing apart: 0 after "Anuluj", 1 after "OK".
    EXPECT_EQ(w->Wynik(), 0);
    EXPECT_EQ(cenyWPliku(), (std::vector<double>{5.8, 6.35}));

    // "OK" stores the pending edit
    auto w2 = otworz();
    ASSERT_EQ(w2->LiczbaWierszy(), 2);
    // The window opens with the first row shown, so 5.9 replaces 5.8 without any selection.
    wpisz(*w2, QStringLiteral("5.9"));
    w2->btn_OK->click();
    EXPECT_EQ(w2->Wynik(), 1);
    EXPECT_EQ(cenyWPliku(), (std::vector<double>{5.9, 6.35}));
}

TEST_F(FarmFuelPriceEditor, DeletionAsksTheServerOnlyForServerEntries)
{
    CenyPaliwaWymiana wymiana;
    // Negative ids mark entries the server does not know, so deleting them needs no request to it.
    wPlikuPrzed({{-1, cenyGuiDzien(2026, 1, 1), 5.0}, {-2, cenyGuiDzien(2026, 1, 2), 5.1}});
    auto w = otworz();
    ASSERT_EQ(w->LiczbaWierszy(), 2);
    w->ZaznaczWiersze({0});
    // The answer is queued before the click, because the question is asked and answered while the
    // click is handled.
    ui->queueYesNo(true);
    w->cxButton1->click();
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 1); // the confirmation only
    EXPECT_TRUE(wymiana.usuniete.isEmpty());
    EXPECT_EQ(cenyWPliku(), std::vector<double>{5.1});
    ASSERT_EQ(w->LiczbaWierszy(), 1);
    // The box must follow the deletion; otherwise it would still show 5.0, the price of the entry
    // that is gone.
    EXPECT_EQ(w->ebCena->text(), QStringLiteral("5.1")); // the first row shown

    // declined: nothing removed
    w->ZaznaczWiersze({0});
    ui->queueYesNo(false);
    w->cxButton1->click();
    EXPECT_EQ(w->LiczbaWierszy(), 1);
}

TEST_F(FarmFuelPriceEditor, ServerDeletionFailingPartWayLeavesFileAndRowsInStep)
{
    CenyPaliwaWymiana wymiana;
    // Positive ids are entries known to the server, so the second question is asked, once for the
    // whole selection.
    wPlikuPrzed({{10, cenyGuiDzien(2026, 1, 1), 5.0},
                 {11, cenyGuiDzien(2026, 1, 2), 5.1},
                 {12, cenyGuiDzien(2026, 1, 3), 5.2}});
    auto w = otworz();
    w->ZaznaczWiersze({0, 1, 2});
    ui->queueYesNo(true); // delete
    ui->queueYesNo(true); // on the server too (asked once)
    // Entry 10 is deleted with 200, entry 11 fails with 500, and the loop ends there: entry 12 is
    // not requested, which the list of ids below proves.
    wymiana.statusy = {200, 500};
    w->cxButton1->click();
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 2);
    EXPECT_EQ(wymiana.usuniete, (QList<QByteArray>{"10", "11"}));
    const auto m = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text, QStringLiteral("Błąd: 500"));
    EXPECT_EQ(m[0].caption, QStringLiteral("Error"));
    // the entry deleted before the failure is gone from the file and the rows alike
    EXPECT_EQ(cenyWPliku(), (std::vector<double>{5.1, 5.2}));
    ASSERT_EQ(w->LiczbaWierszy(), 2);
    // The failed entry 11 and the untried entry 12 both stay, in their old order.
    EXPECT_EQ(w->WierszWidoku(0).XID, 11);
    EXPECT_EQ(w->WierszWidoku(1).XID, 12);
}

} // namespace
