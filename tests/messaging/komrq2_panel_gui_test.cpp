// "Panel komunikacji" over served poll answers: a poll through the timer reaching the grid with
// its row heights, the strip's clicks, the double clicks of both columns (the text back into the
// editor in the vehicle's form, a document fetched and opened or its failure shown), the
// operator remembered on closing.
#include "KomRQ2TestSupport.h"
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "messaging/ui/KomRQ2_Panel.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// A TDateTime counts days from 30 December 1899, so 46384 is 28 December 2026 and the fraction
// makes it 10:00. The 261228… stamps in the served records fall on that same morning, before this
// fixed clock.
constexpr TDateTime kNow = 46384 + 10.0 / 24;

// The services capture the fixture, so a test steers the panel by assigning served, documents or
// fetchStatus before it acts, then reads sounds, fetched and the picker fields for what the panel
// did.
class Rq2Panel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TKomRQ2_PanelDane::TUslugi u;
        u.folder = dir.path();
        u.teraz = [] {
            return kNow;
        };
        // The same bytes come back on each poll until a test assigns served again; the status here
        // is a constant 200.
        u.odbierz = [this](TDateTime, TDateTime, QByteArray &t) {
            t = served;
            return 200;
        };
        u.nazwaPojazdu = [](std::int32_t sn) {
            return QStringLiteral("Pojazd %1").arg(sn);
        };
        u.idPojazdu = [](std::int32_t sn) {
            return sn;
        };
        u.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * {
            return nullptr;
        };
        // Vehicle 10 is the formatted one and all others are plain; the double click test relies
        // on this to get two different text forms from 10 and 11.
        u.formatowany = [](std::int32_t sn) {
            return sn == 10;
        };
        u.listaDokumentow = [this](std::int32_t, TDateTime, QList<QByteArray> &l) {
            l = documents;
            return 200;
        };
        // The data is filled in even when fetchStatus is a failure, so a test of the failing fetch
        // shows that the status decides and not an empty answer.
        u.pobierzPlik = [this](const QByteArray &plik, int lok, QByteArray &dane) {
            fetched.append(plik + ' ' + QByteArray::number(lok));
            dane = "JPEG";
            return fetchStatus;
        };
        panel = std::make_unique<TOKomRQ2_Panel>(nullptr, u);
        panel->OdtworzDzwiek = [this](const QString &f) {
            sounds.append(f);
        };
        panel->UwagaPrzycisku = [](bool) {
        };
        // Returning 0 takes the first entry with no dialog to wait for; the caption and entries
        // are kept so a test can check what was offered.
        panel->WybierzZListy = [this](const QString &tytul, const QStringList &pozycje) {
            pickerCaption = tytul;
            pickerLines = pozycje;
            return 0;
        };
        panel->resize(1000, 680);
        panel->show();
    }
    // Ticks of the 500 ms timer until the countdown polls.
    void pollNow()
    {
        // With the countdown at 1, two direct calls stand in for one second of the timer, so no
        // test has to wait for real time.
        panel->Dane->Odliczanie = 1;
        panel->Timer1Timer();
        panel->Timer1Timer();
    }

    // Members are destroyed in reverse order, so the folder and the scripted ui declared above the
    // panel outlive it.
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    std::unique_ptr<TOKomRQ2_Panel> panel;
    QByteArray served;
    QList<QByteArray> documents;
    int fetchStatus = 200;
    QStringList sounds, pickerLines;
    QString pickerCaption;
    QList<QByteArray> fetched;
};

// Builds one record, using cz for both CZ and CM. The text goes in as raw bytes with no escaping,
// so the caller chooses the encoding.
QByteArray rqk(int sn, const char *cz, int id, const QByteArray &tr, int ws = 0)
{
    return "<RQK>\r\n\t<SN>" + QByteArray::number(sn) + "</SN>\r\n\t<CZ>" + cz + "</CZ>\r\n\t<CM>"
           + cz + "</CM>\r\n\t<ID>" + QByteArray::number(id) + "</ID>\r\n\t<TR>" + tr
           + "</TR>\r\n\t<WS>" + QByteArray::number(ws) + "</WS>\r\n</RQK>\r\n";
}

} // namespace

TEST_F(Rq2Panel, APollReachesTheGridWithRowsSizedToTheirLines)
{
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Panel komunikacji"));
    panel->WybierzPojazd(10);
    served = rqk(10, "261228090000", 0, "Dostawa#Jan|Rampa 4|Do 12:00", 1)
             + rqk(10, "261228091000", 3, "Jestem");
    pollNow();
    ASSERT_EQ(panel->Model->rowCount(), 2);
    // A row takes 16 per line plus 26: three pieces between bars give 74, the single word below
    // gives 42.
    EXPECT_EQ(panel->Ekran->rowHeight(0), 16 * 3 + 26);
    EXPECT_EQ(panel->Ekran->rowHeight(1), 16 * 1 + 26);
    EXPECT_EQ(panel->Ekran->currentIndex().row(), 1) << "the last row is current";
    EXPECT_EQ(panel->Ekran->columnWidth(1), panel->width() - 66);
    // Two records arrive in one poll, yet the list holds a single sound.
    EXPECT_EQ(sounds, QStringList{QStringLiteral("message.wav")});
    EXPECT_EQ(panel->bOdswiez->text(), QStringLiteral("Odśwież: 0"));
}

TEST_F(Rq2Panel, DoubleClickingTheTextPutsItBackInTheVehiclesForm)
{
    struct Case
    {
        int sn;
        const char *tr;
        QString editor;
    };
    // For vehicle 10 each bar becomes a line break and the title with its # stays in the text. For
    // 11 the semicolon is the break, and the blank after it survives at the start of the second
    // line.
    const Case cases[] = {
            {10, "Tytuł#Jan|Linia 1|Linia 2", QStringLiteral("Tytuł#Jan\nLinia 1\nLinia 2")},
            {11, "Linia 1; Linia 2", QStringLiteral("Linia 1\n Linia 2")},
    };
    for (const Case &c : cases) {
        panel->WybierzPojazd(c.sn);
        served = rqk(c.sn, "261228093000", 0, velmo::toCp1250(QString::fromUtf8(c.tr)));
        pollNow();
        ASSERT_EQ(panel->Model->rowCount(), 1) << c.sn;
        // A leftover title is planted so that the empty box checked below can only come from the
        // double click.
        panel->eTytul->setEditText(QStringLiteral("stary tytuł"));
        panel->EkranDblClick(0, 1);
        EXPECT_EQ(panel->mTresc->toPlainText(), c.editor) << c.sn;
        EXPECT_TRUE(panel->eTytul->currentText().isEmpty());
    }
}

TEST_F(Rq2Panel, DoubleClickingTheIconsOfADriversPhotoFetchesAndOpensIt)
{
    panel->WybierzPojazd(10);
    served = rqk(10, "261228085900", 6, "Zdjęcie");
    // The middle field repeats the record's CZ stamp, and so does the file name. The picker is
    // then expected to show only "foto", without stamp and extension.
    documents = {"<DOK>10;261228085900;foto_261228085900.jpg</DOK>"};
    pollNow();
    ASSERT_EQ(panel->Model->rowCount(), 1);
    panel->EkranDblClick(0, 0);
    EXPECT_EQ(pickerCaption, QStringLiteral("Wybierz załącznik"));
    EXPECT_EQ(pickerLines, QStringList{QStringLiteral("foto")});
    ASSERT_EQ(fetched.size(), 1);
    // The requested path is the vehicle number, a backslash and the full file name from the
    // document entry, not the shortened name shown in the picker.
    EXPECT_EQ(fetched[0], QByteArray("10\\foto_261228085900.jpg 1"));
    const QString temp = velmo::programPath(QStringLiteral("temp.jpg"));
    EXPECT_EQ(dir.read(QStringLiteral("temp.jpg")), QByteArray("JPEG"));
    ASSERT_EQ(ui->callsOf(QStringLiteral("open")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("open"))[0].text, temp);

    // The second fetch fails, so the status must appear in the message and the count of opened
    // files must stay at the 1 left by the first fetch.
    fetchStatus = 254;
    panel->EkranDblClick(0, 0);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Błąd transmisji pliku: 254")});
    EXPECT_EQ(ui->callsOf(QStringLiteral("open")).size(), 1) << "nothing opened";
}

TEST_F(Rq2Panel, TheStripsClicksAndTheOperatorRememberedOnClosing)
{
    panel->WybierzPojazd(10);
    panel->WybierzPojazd(11);
    auto release = [&](int x) {
        QTest::mouseClick(panel->ImNav, Qt::LeftButton, {}, QPoint(x, 10));
    };
    // Tabs start at x = 67 and are 153 wide. So 77 hits the first tab, 67 + 153 + 140 = 360 the
    // close zone of the second, and 207 the close zone of the first.
    release(67 + 10); // the first tab
    EXPECT_EQ(panel->Dane->Wybrana->SN, 10);
    release(67 + 153 + 140); // the second tab's close zone
    ASSERT_EQ(panel->Dane->Zakladki.size(), 1u);
    release(67 + 140);
    EXPECT_EQ(panel->Dane->Zakladki.size(), 1u) << "the only tab stays";

    panel->cbOper->setEditText(QStringLiteral("Marta"));
    panel->close();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(dir.read(QStringLiteral("rq2plastoper.txt")), QByteArray("Marta\r\n"));
    // Emptying the box before showing the window again proves that the name is read back on show
    // and not merely left in the control.
    panel->cbOper->setEditText(QString());
    panel->show();
    EXPECT_EQ(panel->cbOper->currentText(), QStringLiteral("Marta"));
}

TEST_F(Rq2Panel, TheGridsFontBreaksLinesAsIfEveryLineWereMeasuredWhole)
{
    // the window's own measure: its pieces are rounded apart and meet at blanks
    const KomRQ2::TMiara m = [this](QStringView s) {
        return panel->SzerokoscTekstu(s);
    };
    // Pairs such as AV, Tę and ff may be kerned or joined, so a whole word can differ in width
    // from the sum of its letters. The lone bar mixes the separator into the running text.
    const QStringList slowa = {QStringLiteral("Proszę"), QStringLiteral("potwierdzić"),
                               QStringLiteral("WAVE"),   QStringLiteral("Tę"),
                               QStringLiteral("AVATAR"), QStringLiteral("rozładunku,"),
                               QStringLiteral("Łódź"),   QStringLiteral("ff"),
                               QStringLiteral("|"),      QStringLiteral("To.")};
    // A fixed seed lets a failing text and width come up again on the next run.
    std::mt19937 rng(7);
    for (int n = 0; n < 400; ++n) {
        QString t;
        const int len = int(rng() % 30);
        // From 0 to 29 words are joined, so empty text is covered too. About one word in four gets
        // no blank after it, which makes long runs with no place to break.
        for (int i = 0; i < len; ++i)
            t += slowa[int(rng() % slowa.size())] + (rng() % 4 ? QStringLiteral(" ") : QString());
        const int w = 40 + int(rng() % 400);
        // The reference breaker gets the same text, width and measure, so a difference can only
        // come from how the lines are split.
        ASSERT_EQ(KomRQ2::PodzielNaLinie(t, w, m), velmo::test::wzorzecLamania(t, w, m))
                << t.toStdString() << " w " << w;
    }
}
