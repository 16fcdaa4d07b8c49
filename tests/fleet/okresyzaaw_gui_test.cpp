// "Okresy zaawansowane" through its window: painting, items, periods, the assignments and the
// import, with the dialogs and the server commands scripted.
#include "fleet/ui/DefOkresZaawDB.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Delivers one left-button event at the centre of a grid cell; sendEvent is synchronous, so the
// window has handled it when the call returns. Column 1 is Monday and row 1 is hour 0, so a cell's
// slot in the week is (kolumna - 1) * 24 + wiersz - 1: cell (2, 13) is Tuesday 12 h, slot 36.
void okresyGui_mysz(QWidget *w, QEvent::Type typ, int kolumna, int wiersz)
{
    const QPointF p = TSiatkaOkresowDB::SrodekKomorkiDB(kolumna, wiersz);
    // Qt reports here the buttons still held after the event, so a release carries none while a
    // press or a drag carries the left one.
    const Qt::MouseButtons przyciski
            = typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(typ, p, w->mapToGlobal(p), Qt::LeftButton, przyciski, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The table file with one period "Zmiany" (id 3) of one item "Praca" on Monday 08..10 h,
// assigned to vehicle SN 1001.
const QByteArray kOkresyGui_Plik = "<OKRES>\r\n\t<ID>3</ID>\r\n\t<NZ>Zmiany</NZ>\r\n"
                                   "\t<SNP>1001</SNP>\r\n\t<POZ>\r\n\t\t<PNZ>Praca</PNZ>\r\n"
                                   "\t\t<PKN>0</PKN>\r\n\t\t<PKT>255</PKT>\r\n"
                                   "\t\t<POG>080AFF</POG>\r\n\t</POZ>\r\n</OKRES>\r\n";

// Members are destroyed in reverse order, so the window goes before the scripted dialogs and the
// temporary folder it works with. The command lambdas capture this, so an instance must stay where
// it was built and not be copied or moved.
struct OkresyGuiOkno
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    std::unique_ptr<TODefOkresZaawDB> okno;
    int wyslania = 0;

    OkresyGuiOkno()
    {
        // The table file has to be in the folder before the window that receives the folder's path
        // is built and opened.
        dir.write(QStringLiteral("OkresyZ.xml"), kOkresyGui_Plik);
        okno = std::make_unique<TODefOkresZaawDB>(nullptr, dir.path());
        TDefOkresZaawDBLogika &l = okno->Logika;
        // The comma expression counts the call and then yields 200, the accepting status. The
        // counter is shared by the four scripted commands, so a test that expects 0 rules them all
        // out at once.
        l.Polecenia.Synchronizuj = [this](const QList<QByteArray> &) {
            return ++wyslania, 200;
        };
        l.Polecenia.SynchronizujPojazdy = [this](const QList<QByteArray> &) {
            return ++wyslania, 200;
        };
        l.Polecenia.Usun = [this](std::int32_t) {
            return ++wyslania, 200;
        };
        // False means that no usable answer came, so an import fails unless the test puts its own
        // command here.
        l.Polecenia.Pobierz = [this](QByteArray &) {
            return ++wyslania, false;
        };
        // Each vehicle has an id, an SN and a name. The vehicle dialog exchanges ids while the
        // table file and the commands carry SNs, so the file's 1001 appears in the dialog as 1.
        l.PojazdyBazy = [] {
            return std::vector<TPojazdOkresuDB>{{1, 1001, QStringLiteral("WX 1001")},
                                                {2, 1002, QStringLiteral("WX 1002")},
                                                {3, 1003, QStringLiteral("Auto A")}};
        };
        // The answer is a period's id, not a list position. It must be set before the click below,
        // which asks for it and leaves period 3 open at the start of each test.
        okno->WybierzOkres = [](const auto &) {
            return 3;
        };
        okno->show();
        okno->SpeedButton1Click();
    }

    // The period as a fresh read of the table file holds it.
    TRekOkresyZ wPliku(std::int32_t id) const
    {
        // A separate table object reads from disk, so the result shows what was really saved and
        // not what the window holds in memory. An id that is absent gives a default record, whose
        // ID of 0 the tests use as proof of removal.
        TOBXML_OkresyZ t(nullptr, dir.path());
        t.Wczytaj();
        t.Sortuj();
        const TRekOkresyZ *r = t.OkresWgId(id);
        return r ? *r : TRekOkresyZ{};
    }
};

// Sorted, so that comparisons do not depend on the order in which the period keeps its vehicles.
std::vector<std::int32_t> okresyGui_sn(const TRekOkresyZ &r)
{
    std::vector<std::int32_t> v;
    for (const auto &p : r.Pojazdy.lista())
        v.push_back(p->SN);
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(AdvancedPeriodsDBWindow, OpensEmptyThenShowsAChosenPeriodAndPaintsIt)
{
    OkresyGuiOkno t;
    TODefOkresZaawDB &o = *t.okno;
    EXPECT_EQ(o.eNazwa->text(), QStringLiteral("Zmiany"));
    ASSERT_EQ(o.eOkresy->count(), 1);
    EXPECT_TRUE(o.dgT1->isEnabled());
    EXPECT_FALSE(o.bZast->isEnabled());
    // Tuesday 12 h to Wednesday 13 h painted with "Praca"
    o.eOkresy->setCurrentRow(0);
    // The drag marks a rectangle of cells, not a run of hours: columns 2 to 3 by rows 13 to 14
    // give slots 36..37 and 60..61, and the night between them stays free.
    okresyGui_mysz(o.dgT1, QEvent::MouseButtonPress, 2, 13);
    okresyGui_mysz(o.dgT1, QEvent::MouseMove, 2, 13);
    okresyGui_mysz(o.dgT1, QEvent::MouseMove, 3, 14);
    okresyGui_mysz(o.dgT1, QEvent::MouseButtonRelease, 3, 14);
    EXPECT_TRUE(o.bZast->isEnabled());
    const QImage obraz = o.dgT1->grab().toImage();
    // The item's colour 255 has red in its low byte, hence pure red on Wednesday 12 h. Thursday 12
    // h lies outside the rectangle and must stay white.
    EXPECT_EQ(obraz.pixelColor(TSiatkaOkresowDB::SrodekKomorkiDB(3, 13)), QColor(255, 0, 0));
    EXPECT_EQ(obraz.pixelColor(TSiatkaOkresowDB::SrodekKomorkiDB(4, 13)), QColor(Qt::white));
    o.bZast->click();
    EXPECT_EQ(t.wyslania, 1);
    EXPECT_FALSE(o.bZast->isEnabled());
    // Seven bytes in hex: the old 08..0A, then 24..25 (36..37) and 3C..3D (60..61), then the end
    // mark FF.
    EXPECT_EQ(t.wPliku(3).Pozycje.at(0).POG.left(14), QByteArray("080A24253C3DFF"));
}

TEST(AdvancedPeriodsDBWindow, ARemovedItemIsNotKeptWhenClosedWithoutApplying)
{
    OkresyGuiOkno t;
    TODefOkresZaawDB &o = *t.okno;
    o.eOkresy->setCurrentRow(0);
    // Answers are queued before the click because the question is asked and answered inside it.
    t.ui->queueYesNo(true);
    o.Button2->click();
    EXPECT_EQ(o.eOkresy->count(), 0);
    EXPECT_TRUE(o.bZast->isEnabled());
    o.Button3->click();
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(t.wyslania, 0);
    // The removal lived only in the window: the file still has the item because bZast was never
    // pressed.
    EXPECT_EQ(t.wPliku(3).Pozycje.size(), 1u);
}

TEST(AdvancedPeriodsDBWindow, ANewPeriodIsSavedLocallyAndNotSent)
{
    OkresyGuiOkno t;
    TODefOkresZaawDB &o = *t.okno;
    o.PodajTekst = [](const QString &caption, const QString &) {
        EXPECT_EQ(caption, QStringLiteral("Podaj nazwę"));
        return std::optional<QString>(QStringLiteral("Noce"));
    };
    o.Button6->click();
    // The new id follows the highest one in the table, here 3 + 1.
    EXPECT_EQ(o.Logika.BiezaceId, 4);
    EXPECT_EQ(o.eNazwa->text(), QStringLiteral("Noce"));
    o.Button3->click();
    EXPECT_EQ(t.wyslania, 0);
    // Unlike a removed item, a new period survives closing without bZast.
    EXPECT_EQ(t.wPliku(4).NZ, QStringLiteral("Noce"));
}

TEST(AdvancedPeriodsDBWindow, ARefusedAssignmentGivenUpKeepsTheTablesList)
{
    OkresyGuiOkno t;
    TODefOkresZaawDB &o = *t.okno;
    std::vector<std::int32_t> przedwybor;
    // Receives the ids already assigned and returns the new choice; an empty optional would mean a
    // cancelled dialog.
    o.WybierzPojazdy = [&](const std::vector<std::int32_t> &w) {
        przedwybor = w;
        return std::optional<std::vector<std::int32_t>>({2, 3});
    };
    QList<QByteArray> wyslane;
    o.Logika.Polecenia.SynchronizujPojazdy = [&](const QList<QByteArray> &l) {
        wyslane = l;
        return 211;
    };
    t.ui->queueYesNo(false);
    o.Button8->click();
    EXPECT_EQ(przedwybor, std::vector<std::int32_t>{1});
    // An assignment sends just the period's id and the complete new vehicle list, without its name
    // or items. Ids 2 and 3 have become SNs 1002 and 1003.
    EXPECT_EQ(wyslane, (QList<QByteArray>{"<OKRES>", "\t<ID>3</ID>", "\t<SNP>1002</SNP>",
                                          "\t<SNP>1003</SNP>", "</OKRES>"}));
    EXPECT_EQ(t.ui->callsOf(QStringLiteral("yesno")).size(), 1);
    // Memory and file are checked separately, since a refused list could linger in either one.
    EXPECT_EQ(okresyGui_sn(*o.Logika.Tabela.OkresWgId(3)), std::vector<std::int32_t>{1001});
    EXPECT_EQ(okresyGui_sn(t.wPliku(3)), std::vector<std::int32_t>{1001});

    // accepted: the new list is saved
    o.Logika.Polecenia.SynchronizujPojazdy = [](const QList<QByteArray> &) {
        return 200;
    };
    o.Button8->click();
    EXPECT_EQ(okresyGui_sn(t.wPliku(3)), (std::vector<std::int32_t>{1002, 1003}));

    // every vehicle unticked: nothing is sent and nothing changes
    o.WybierzPojazdy = [](const std::vector<std::int32_t> &) {
        // An optional that holds an empty list is an accepted dialog with nothing ticked, which
        // differs from a cancelled one.
        return std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{});
    };
    // Makes the test fail if the command is reached at all.
    o.Logika.Polecenia.SynchronizujPojazdy = [](const QList<QByteArray> &) {
        ADD_FAILURE() << "sent";
        return 200;
    };
    o.Button8->click();
    EXPECT_EQ(okresyGui_sn(t.wPliku(3)), (std::vector<std::int32_t>{1002, 1003}));
}

TEST(AdvancedPeriodsDBWindow, RenameAndDeleteGoThroughTheServerFirst)
{
    OkresyGuiOkno t;
    TODefOkresZaawDB &o = *t.okno;
    // The dialog is offered the current name as its starting text.
    o.PodajTekst = [](const QString &, const QString &text) {
        EXPECT_EQ(text, QStringLiteral("Zmiany"));
        return std::optional<QString>(QStringLiteral("Zmiany 2"));
    };
    o.Button4->click();
    EXPECT_EQ(t.wyslania, 1);
    EXPECT_EQ(o.eNazwa->text(), QStringLiteral("Zmiany 2"));
    EXPECT_EQ(t.wPliku(3).NZ, QStringLiteral("Zmiany 2"));
    // a refused deletion given up removes nothing
    o.Logika.Polecenia.Usun = [](std::int32_t) {
        return 212;
    };
    t.ui->queueYesNo(true);  // the confirmation
    t.ui->queueYesNo(false); // no retry
    // Uses up both queued answers in order: yes to deleting, then no to trying again after status
    // 212.
    o.Button7->click();
    EXPECT_EQ(o.Logika.BiezaceId, 3);
    EXPECT_EQ(t.wPliku(3).ID, 3);
    std::int32_t usuniety = 0;
    // Notes the id and then yields 200, again through the comma operator. An accepted deletion
    // needs only the confirmation, so one answer is queued.
    o.Logika.Polecenia.Usun = [&](std::int32_t id) {
        return usuniety = id, 200;
    };
    t.ui->queueYesNo(true);
    o.Button7->click();
    EXPECT_EQ(usuniety, 3);
    // -1 stands for no open period, and the delete button is disabled with it.
    EXPECT_EQ(o.Logika.BiezaceId, -1);
    EXPECT_FALSE(o.Button7->isEnabled());
    EXPECT_EQ(t.wPliku(3).ID, 0);
}

TEST(AdvancedPeriodsDBWindow, TheAssignmentListRebuildsEveryPeriodsVehicles)
{
    OkresyGuiOkno t;
    TODefOkresZaawDB &o = *t.okno;
    // a vehicle no longer in the base is listed by the period and loses it
    o.Logika.Tabela.OkresWgId(3)->Pojazdy.utworz(TRekPojazdOkresu{9999, 'X'});
    o.Logika.Tabela.OkresWgId(3)->Pojazdy.buduj();
    o.PokazListePrzypisan = [](TListaPrzypisanOkresow &l) {
        // sorted by name: "Auto A" first
        EXPECT_EQ(l.Wiersze.at(0).NazwaPojazdu, QStringLiteral("Auto A"));
        EXPECT_EQ(l.Wiersze.at(1).IdOkresu, 3);
        TODefOkresZaawListaPrzypisan d(l);
        // The answer is an index into the offered names, not a period id: 0 picks "Zmiany", which
        // has id 3.
        d.WybierzOkres = [](const QStringList &nazwy) {
            EXPECT_EQ(nazwy, QStringList{QStringLiteral("Zmiany")});
            return std::optional<int>(0);
        };
        d.EkranDblClick(0); // Auto A takes "Zmiany"
        d.WybierzOkres = [](const QStringList &) {
            return std::optional<int>();
        };
        d.EkranDblClick(1); // WX 1001: cancelled, and its period cleared after the question
        // The edited rows go back through the reference, and returning true tells the window to
        // take them over.
        l = d.Lista;
        return true;
    };
    t.ui->queueYesNo(true);
    QList<QByteArray> wyslane;
    o.Logika.Polecenia.SynchronizujPojazdy = [&](const QList<QByteArray> &l) {
        wyslane = l;
        return 200;
    };
    o.Button10->click();
    EXPECT_EQ(t.ui->callsOf(QStringLiteral("yesno")).at(0).text,
              QStringLiteral("Czy usunąć istniejący okres?"));
    // The list is built anew from the rows: 1003 was added, 1001 was cleared, and 9999 drops out
    // because no row stands for it.
    EXPECT_EQ(wyslane,
              (QList<QByteArray>{"<OKRES>", "\t<ID>3</ID>", "\t<SNP>1003</SNP>", "</OKRES>"}));
    EXPECT_EQ(okresyGui_sn(t.wPliku(3)), std::vector<std::int32_t>{1003});
}

TEST(AdvancedPeriodsDBWindow, AnImportAnsweredWithAnErrorKeepsTheLocalPeriods)
{
    OkresyGuiOkno t;
    TODefOkresZaawDB &o = *t.okno;
    t.ui->queueYesNo(true);
    o.Button11->click();
    // The download was tried once, so the unchanged table below is the result of its failure and
    // not of a skipped command.
    EXPECT_EQ(t.wyslania, 1);
    EXPECT_EQ(t.ui->callsOf(QStringLiteral("yesno")).at(0).text,
              TDefOkresZaawDBLogika::kPytanieImport);
    // back to the opening state, the table untouched
    EXPECT_EQ(o.Logika.BiezaceId, -1);
    EXPECT_FALSE(o.dgT1->isEnabled());
    EXPECT_EQ(o.Logika.Tabela.LiczbaRekordow(), 1);
    EXPECT_EQ(t.wPliku(3).NZ, QStringLiteral("Zmiany"));

    // answered: the server's periods replace every local one
    o.Logika.Polecenia.Pobierz = [](QByteArray &tekst) {
        // The answer uses the table file's own format; a period without vehicles or items is
        // accepted.
        tekst = "<OKRES>\r\n\t<ID>7</ID>\r\n\t<NZ>Serwer</NZ>\r\n</OKRES>\r\n";
        return true;
    };
    t.ui->queueYesNo(true);
    o.Button11->click();
    // The count stays 1 although the content changed, so the ids are checked too: 7 is present and
    // 3 is gone.
    EXPECT_EQ(o.Logika.Tabela.LiczbaRekordow(), 1);
    EXPECT_EQ(t.wPliku(7).NZ, QStringLiteral("Serwer"));
    EXPECT_EQ(t.wPliku(3).ID, 0);
}

TEST(AdvancedPeriodsDBWindow, TheWholeTableIsSentOnceAndTheOutcomeTold)
{
    OkresyGuiOkno t;
    TODefOkresZaawDB &o = *t.okno;
    QList<QByteArray> wyslane;
    o.Logika.Polecenia.Synchronizuj = [&](const QList<QByteArray> &l) {
        wyslane = l;
        return 211;
    };
    // One answer is enough, because a refusal here leads to a message with the status and not to
    // the retry question that the assignments ask.
    t.ui->queueYesNo(true);
    o.Button12->click();
    ASSERT_FALSE(wyslane.isEmpty());
    EXPECT_EQ(wyslane.first(), QByteArray());
    EXPECT_EQ(wyslane.at(1), QByteArray("<OKRES>"));
    // no retry: one question (the confirmation) and the problem told
    EXPECT_EQ(t.ui->callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_EQ(t.ui->messages(), QStringList{QStringLiteral("Wystąpił problem: 211")});
}
