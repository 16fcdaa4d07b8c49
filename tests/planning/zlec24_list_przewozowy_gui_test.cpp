// The transport list of the daily order editor ("Wydruk"), printed on a recording page of
// 4960 x 7016 pixels: the unloading point (the fulfilment point, the last point, the chosen
// sub-licence's end area), the editor's texts as they stand, the measures and every text at its
// fraction of the page, the background in 21 strips under the bar, and a missing form.
#include "core/RoboczeDaty.h"
#include "planning/Zlec24_ListPrzewozowy.h"
#include "planning/ui/Zlec24_EdZlec.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/output/Drukara.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"
#include "tables/TabeleWspolne.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

// Every test prints through this fixture. SetUp builds the surroundings the editor reads through
// globals (program folder, printer, area table), order() makes a daily order, print() opens the
// editor on it and clicks the print button, and rec holds what was drawn for text() and yOf() to
// look up.
class ListPrzewozowyWydruk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        // QFile::copy does not create folders, so gfx has to exist before the form is copied into
        // it.
        QDir().mkpath(dir.path() + QStringLiteral("gfx"));
        // the form the build ships beside the program
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMO_BUILD_DIR "/gfx/ListPrzewozowy.jpg"),
                                dir.file(QStringLiteral("gfx/ListPrzewozowy.jpg"))));
        ODrukara = &drukara;
        // The callback stands for "new page": it counts up rec.page, so a drawing after a page
        // break would carry a page number above 0.
        drukara.UstawUrzadzenie(&rec, [this] {
            ++rec.page;
            return true;
        });
        // Name and address of an area share the number i, so an address on the page shows which
        // area was looked up for a place: "Punkt 4" belongs to "ul. Portowa 4, Gdynia".
        auto obszary = std::make_shared<TOBXML_Obszary>(nullptr, dir.path());
        for (int i = 1; i <= 5; ++i) {
            auto *o = obszary->Dodaj(std::make_unique<TRekObszary>());
            o->ID = i;
            o->NZ = QStringLiteral("Punkt %1").arg(i);
            o->AD = QStringLiteral("ul. Portowa %1, Gdynia").arg(i);
        }
        obszary->Sortuj();
        glowny::TabelaObszarow = obszary;
    }
    void TearDown() override
    {
        // Both globals outlive the fixture. ODrukara points at a member of it, so it has to be
        // cleared before the members are destroyed.
        glowny::TabelaObszarow.reset();
        ODrukara = nullptr;
    }

    // Makes an order with the given number of points, "Punkt 1" upwards, none of them marked as
    // the fulfilment point; 0 gives an order without points. The table takes over the record and
    // the caller gets a reference to it.
    TRekBXML_Zlec24_Zlec &order(int points)
    {
        auto r = zlecenia.NowyRekord();
        r->DATA = velmo::today();
        r->SN = 1234;
        for (int i = 1; i <= points; ++i) {
            TRekPunktTrasyZlec24 p;
            p.S_PA = QStringLiteral("Punkt %1").arg(i);
            r->Punkty.push_back(p);
        }
        // The number has to be given before the record is moved into the table, because r is empty
        // afterwards.
        zlecenia.NadajNumer(*r);
        return *zlecenia.Dodaj(std::move(r));
    }

    // "Wydruk" of an editor on the order; the sub-licence choice answers `klient`.
    void print(TRekBXML_Zlec24_Zlec &z, std::optional<int> klient = std::nullopt,
               const std::function<void(TOZlec24_EdZlec &)> &edit = {})
    {
        // The editor lives only for this call; what the tests check afterwards is in rec, ui and
        // klienci.
        TOZlec24_EdZlec e(z, zlecenia, sublicencje);
        e.NazwaPojazdu = [](std::int32_t) {
            return QStringLiteral("GD 1234");
        };
        // Answers only for 1234, the SN that order() sets, so "Chłodnie" on the page proves that
        // the order's own vehicle was asked for.
        e.KategoriaPojazdu = [](std::int32_t sn) {
            return sn == 1234 ? QStringLiteral("Chłodnie") : QString();
        };
        // Keeps the lines offered and gives back the prepared answer: a line index from 0, or
        // nullopt for a cancelled choice.
        e.WybierzKlienta = [this, klient](const QStringList &linie) {
            klienci = linie;
            return klient;
        };
        // The edit step runs after the form is shown and before the click, so the texts it enters
        // are on the form when the print reads them.
        e.FormShow();
        if (edit)
            edit(e);
        // The answer is queued first, since the printer dialog is opened and answered inside
        // click().
        ui->queuePrinterChoice(true);
        // QPushButton ignores click() while disabled; without this check that would show up only
        // as texts missing from the page.
        EXPECT_TRUE(e.Button6->isEnabled());
        e.Button6->click();
    }

    // the y given to the printer's line: the baseline less the box's offset and height, plus the
    // font's descent
    int yOf(const DrawOp &op, int font) const
    {
        // The metrics are taken for the recording device, as the descent in pixels depends on its
        // 600 dpi. QFontMetrics wants a non-const device, hence the cast in this const method.
        const QFontMetrics m(op.font, const_cast<RecordingPaintDevice *>(&rec));
        // The height taken off is drukara.L for every font, while the offset follows the font: for
        // 88 it is 26.4, rounded to 26. A line given y = 1172 thus has its baseline at 1172 + 26 +
        // 88 less the descent.
        return int(std::lround(op.baseline.y())) - velmo::roundHalfEvenToInt(0.3 * font) - drukara.L
               + m.descent();
    }
    // A missing text fails the test but gives back an empty operation, so the checks that follow
    // can still run without a null pointer.
    const DrawOp &text(const QString &t) const
    {
        const DrawOp *op = rec.findText(t);
        static const DrawOp none;
        EXPECT_NE(op, nullptr) << t.toStdString();
        return op ? *op : none;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    velmo::test::ScopedScriptedUi ui;
    // A4 at 600 dpi. Declared before drukara, so it is destroyed after the printer that draws on
    // it.
    RecordingPaintDevice rec{QSize(4960, 7016), 600};
    TODrukara drukara;
    TOBXML_Zlec24_Zlec zlecenia;
    // Empty unless a test fills it before print(), which hands it to the editor.
    std::vector<TRekSublicencja> sublicencje;
    // Written only when the editor asks for a client, so an empty list after a print means that
    // nobody was asked.
    QStringList klienci;
};

TEST_F(ListPrzewozowyWydruk, TheUnloadingPointIsTheFulfilmentPointTheLastOrTheChosenClientsEnd)
{
    struct Case
    {
        const char *name;
        // An index from 0: 2 marks "Punkt 3".
        int marked;                // -1: none
        bool subLicences;          // two entries ending at Punkt 2 and Punkt 4
        std::optional<int> chosen; // the line chosen in "Wybierz klienta"
        const char *unloading;
    };
    const Case cases[] = {
            {"third of five marked", 2, false, std::nullopt, "Punkt 3"},
            {"none marked", -1, false, std::nullopt, "Punkt 5"},
            {"second client chosen", 2, true, 1, "Punkt 4"},
            {"client list cancelled", 2, true, std::nullopt, "Punkt 3"},
    };
    TRekSublicencja s1, s2;
    s1.ID = 11;
    s1.NAZWA = QStringLiteral("klient1");
    s1.OP = QStringLiteral("Hurtownia Bałtyk");
    s2.ID = 12;
    s2.NAZWA = QStringLiteral("klient2");
    sublicencje = {s1, s2};
    for (const Case &c : cases) {
        // Without this, findText could find a place printed by an earlier case.
        rec.ops.clear();
        klienci.clear();
        TRekBXML_Zlec24_Zlec &z = order(5);
        if (c.marked >= 0)
            z.Punkty[std::size_t(c.marked)].I_PD = true;
        if (c.subLicences)
            z.Sublicencje = {{11, QStringLiteral("Punkt 2")}, {12, QStringLiteral("Punkt 4")}};
        print(z, c.chosen);
        const QString place = QString::fromUtf8(c.unloading);
        const DrawOp &op = text(place);
        // 0.167 x 7016 = 1171.67, so row 1172. The position matters as well as the text, because
        // places are also printed for the loading point.
        EXPECT_EQ(yOf(op, 88), velmo::roundHalfEvenToInt(0.167 * 7016)) << c.name;
        // The last character of the place is the area's number, which works as long as the numbers
        // have one digit.
        EXPECT_NE(rec.findText(place.right(1).prepend(QStringLiteral("ul. Portowa "))
                               + QStringLiteral(", Gdynia")),
                  nullptr)
                << c.name;
        if (c.subLicences) {
            // The first client has an OP and is offered by it; the second has none and is offered
            // by its NAZWA.
            EXPECT_EQ(klienci,
                      (QStringList{QStringLiteral("Hurtownia Bałtyk"), QStringLiteral("klient2")}))
                    << c.name;
        } else {
            EXPECT_TRUE(klienci.isEmpty()) << c.name;
        }
    }
}

TEST_F(ListPrzewozowyWydruk, AnA4PageAt600DpiHasItsMeasuresStripsAndEveryTextAtItsFraction)
{
    TRekBXML_Zlec24_Zlec &z = order(3);
    // The second of three points, so that the unloading point differs from both the first and the
    // last.
    z.Punkty[1].I_PD = true;
    print(z, std::nullopt, [](TOZlec24_EdZlec &e) {
        // not yet confirmed with "OK": printed as they stand
        e.eKierowca->setText(QStringLiteral("Jan Nowak"));
        e.eOpis->setText(QStringLiteral("Towar kruchy"));
        e.eNaczepa->setEditText(QStringLiteral("GD 77N"));
        // The bar separates the three columns of a load line: "Ładunek 2|20 m3|200 kg" is printed
        // as three texts.
        for (int i = 1; i <= 4; ++i)
            e.eLadunek->addItem(
                    QStringLiteral("Ładunek %1|%2 m3|%3 kg").arg(i).arg(10 * i).arg(100 * i));
    });
    const int W = 4960;
    EXPECT_EQ(drukara.L, 88);
    const Zlec24ListPrzewozowy::TMiary m = Zlec24ListPrzewozowy::Miary(W, 7016);
    EXPECT_EQ(m.F1, 88);
    EXPECT_EQ(m.F2, 70);
    EXPECT_EQ(m.F3, 106);

    // the background: 21 strips of 350 rows, the last reaching past the page
    const std::vector<DrawOp> strips = rec.of(DrawOp::Image);
    // 20 strips would end at row 7000 and leave 16 rows of the page bare. The 21st starts there
    // and keeps its full 350 rows. The count is asserted because the loop indexes the strips.
    ASSERT_EQ(strips.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(strips[std::size_t(i)].rect.topLeft(), QPointF(0, i * 350)) << i;
        EXPECT_EQ(strips[std::size_t(i)].imageSize, QSize(W, 350)) << i;
    }
    const auto progress = ui->callsOf(QStringLiteral("progressShow"));
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress[0].text, QStringLiteral("Trwa wydruk..."));
    // One step for each strip, and the bar is closed once.
    EXPECT_EQ(ui->callsOf(QStringLiteral("progressStep")).size(), 21);
    EXPECT_EQ(ui->callsOf(QStringLiteral("progressHide")).size(), 1);

    struct Where
    {
        QString text;
        int font, x, y;
    };
    // The driver's row lies one F1 below the category's row at 947; vehicle and trailer follow 114
    // lower, at 1149.
    const int y7 = 947 + 88;
    // Positions are fractions of the page, rounded: x 248 is 0.05 x 4960, and y 561 comes from
    // 0.08 x 7016 = 561.28.
    const std::vector<Where> where = {
            {QStringLiteral("Punkt 1"), 88, 248, 561},
            {QStringLiteral("Punkt 2"), 88, 248, 1172},
            {QStringLiteral("ul. Portowa 2, Gdynia"), 70, 248, 1172 + 88},
            {z.NAZWA, 106, 3968, 281},
            {QStringLiteral("Chłodnie"), 88, 2728, 947},
            {QStringLiteral("Jan Nowak"), 88, 2728, y7},
            {QStringLiteral("GD 1234"), 88, 3125, y7 + 114},
            {QStringLiteral("GD 77N"), 88, 4117, y7 + 114},
            {QStringLiteral("Towar kruchy"), 88, 263, 4595},
            {QString::fromLatin1(Robocze::DataTekst(velmo::now())), 88, 1389, 5788},
    };
    for (const Where &w : where) {
        const DrawOp &op = text(w.text);
        EXPECT_EQ(std::lround(op.baseline.x()), w.x) << w.text.toStdString();
        EXPECT_EQ(yOf(op, w.font), w.y) << w.text.toStdString();
    }
    // the loading address three times: under the place, at 0.28 H and under the date
    std::vector<int> adresy;
    // findText gives a single operation, so the repeated address is collected from all texts.
    // Comparing whole vectors also checks the order in which they are drawn.
    for (const DrawOp &op : rec.of(DrawOp::Text))
        if (op.text == QStringLiteral("ul. Portowa 1, Gdynia"))
            adresy.push_back(yOf(op, 70));
    EXPECT_EQ(adresy, (std::vector<int>{561 + 88, 1964, 5788 + 88}));
    // four load lines from 0.39 H, each 1.2 x F1 (106) lower, in three columns
    for (int i = 0; i < 4; ++i) {
        // 0.39 x 7016 = 2736.24, so the lines start at 2736 and the fourth stands at 2736 + 3 x
        // 106 = 3054.
        const int y = 2736 + i * 106;
        const DrawOp &name = text(QStringLiteral("Ładunek %1").arg(i + 1));
        const DrawOp &cap = text(QStringLiteral("%1 m3").arg(10 * (i + 1)));
        const DrawOp &wt = text(QStringLiteral("%1 kg").arg(100 * (i + 1)));
        EXPECT_EQ(yOf(name, 88), y) << i;
        EXPECT_EQ(yOf(wt, 88), y) << i;
        EXPECT_EQ(std::lround(name.baseline.x()), 248);
        EXPECT_EQ(std::lround(cap.baseline.x()), 2133);
        EXPECT_EQ(std::lround(wt.baseline.x()), 3720);
    }
    // one page
    for (const DrawOp &op : rec.ops)
        EXPECT_EQ(op.page, 0);
}

TEST_F(ListPrzewozowyWydruk, AMissingOrUnreadableFormPrintsNothingAndSaysSo)
{
    // Empty content stands for a missing file: the form is removed and not written again. The
    // second content is a file that exists but cannot be decoded as a picture.
    for (const QByteArray &content : {QByteArray(), QByteArray("not a picture")}) {
        rec.ops.clear();
        ui->clear();
        QFile::remove(dir.file(QStringLiteral("gfx/ListPrzewozowy.jpg")));
        if (!content.isEmpty()) {
            ASSERT_TRUE(dir.write(QStringLiteral("gfx/ListPrzewozowy.jpg"), content));
        }
        print(order(2));
        ASSERT_EQ(ui->messages().size(), 1);
        EXPECT_TRUE(ui->messages()[0].contains(QStringLiteral("ListPrzewozowy.jpg")));
        // The form is checked before the printer is asked for, so a failure costs the user no
        // dialog and leaves no print job started.
        EXPECT_TRUE(ui->callsOf(QStringLiteral("printer")).isEmpty());
        EXPECT_TRUE(rec.ops.empty());
        EXPECT_FALSE(drukara.Rozpoczety());
    }
}

TEST_F(ListPrzewozowyWydruk, NoPointsOrACancelledPrinterPrintNothing)
{
    {
        // The editor is built here directly, since print() expects an enabled button and queues an
        // accepted printer.
        TOZlec24_EdZlec e(order(0), zlecenia, sublicencje);
        e.FormShow();
        e.Button6->click();
        EXPECT_TRUE(ui->callsOf(QStringLiteral("printer")).isEmpty());
    }
    TOZlec24_EdZlec e(order(2), zlecenia, sublicencje);
    e.FormShow();
    ui->queuePrinterChoice(false);
    e.Button6->click();
    // The one call also shows that the editor without points, logged in the same ui, asked for no
    // printer. The progress bar comes only after a printer has been accepted.
    EXPECT_EQ(ui->callsOf(QStringLiteral("printer")).size(), 1);
    EXPECT_TRUE(rec.ops.empty());
    EXPECT_TRUE(ui->callsOf(QStringLiteral("progressShow")).isEmpty());
}

} // namespace
