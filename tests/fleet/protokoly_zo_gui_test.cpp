// The handover protocols window offscreen, its server side scripted: the vehicle edit, the run's
// refusals, the sheet's failures and moves, the notes and attachments windows, the signature
// double click, and the PDF read back.
#include "fleet/ui/RaportPrzekazania.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "fleetsim/Handovers.h"
#include "fleetsim/Text.h"
#include "maps/CacheGeo.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

constexpr double kPzgNow = 46091 + 15.5 / 24; // 2026-03-10 15:30

// A handover as the emulator makes it, turned into the package and the document line.
struct PzgProtokol
{
    fleetsim::Handover h;
    std::string zip;
};

// n sets the SN, the number, the file name, the receiver and the direction together, so a mix-up
// between protocols shows in the texts. pzgProtokol(2, "1", t) is a protocol of SN 1002 in
// protokolzd_8_2.zip with direction 0.
PzgProtokol pzgProtokol(int n, const std::string &kind, double time)
{
    PzgProtokol p;
    fleetsim::Handover &h = p.h;
    h.sn = 1000 + n;
    h.time = time;
    h.number = n;
    h.fileName = "protokolzd_8_" + std::to_string(n) + ".zip";
    h.kind = kind;
    h.templateId = "1";
    h.handing = "Jan Kowalski";
    h.receiving = "Anna Nowak " + std::to_string(n);
    h.lon = 21.0;
    h.lat = 52.2;
    h.direction = n % 2;
    h.notes = 1;
    h.note = "Rysa na zderzaku";
    // The same names appear as entries of the package below. The attachments window looks a file
    // up by its name, so a name changed here must be changed there too.
    h.attachmentNames = {"zdjecie_1.jpg", "opis_szkody.pdf"};
    h.attachments = 2;
    // One small white picture serves as both signatures and as the photograph; the tests check
    // just that JPEG data comes out.
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QByteArray jpeg;
    {
        // The buffer writes straight into jpeg and ends with this block, before the bytes are
        // copied out.
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG");
    }
    const std::string j = jpeg.toStdString();
    p.zip = fleetsim::writeZip({{"protokolzdawczy", fleetsim::handoverText(h), true},
                                {"podpis_zdajacego.jpg", j, false},
                                {"podpis_odbierajacego.jpg", j, false},
                                {"zdjecie_1.jpg", j, false},
                                {"opis_szkody.pdf", "%PDF-1.4 test", true}});
    return p;
}

// The window runs against lambdas in place of the server, with a fixed clock and three prepared
// protocols. The templates are copied into the temporary folder, so a test may overwrite one
// without touching the source tree.
class ProtokolyZOGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.path() + "szablony/Q_RaportPrzekazania");
        // Kind 0 uses the first template and kind 1 the second. The _1 in the names is the
        // template id that pzgProtokol sets.
        for (const char *n : {"protzdawczyauta_1.xml", "protzdawczynaczepy_1.xml"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VELMO_SOURCE_DIR "/szablony/Q_RaportPrzekazania/")
                                            + QLatin1String(n),
                                    dir.path() + "szablony/Q_RaportPrzekazania/" + n));
        // The protocols are 2 days, 1 day and half a day old, so all three fall into the period
        // that starts 7 days back. Two are of kind 0 and one of kind 1.
        protokoly = {pzgProtokol(1, "0", kPzgNow - 2), pzgProtokol(2, "1", kPzgNow - 1),
                     pzgProtokol(3, "0", kPzgNow - 0.5)};
        TOQarn_RaportPrzekazania::Uslugi u;
        u.teraz = [] { return kPzgNow; };
        // The vehicle ID is used as the SN, so the tests choose vehicles 1001 to 1003 directly.
        u.snPojazdu = [](std::int32_t id) { return id; };
        // Answers with all the protocols whatever vehicles and time are asked for. An element
        // looks like <DOK>1001;time;protokolzd_8_1.zip</DOK>, and 200 is the HTTP status for
        // success.
        u.przebieg.lista = [this](QByteArrayView, TDateTime, QList<QByteArray> &lista) {
            for (const PzgProtokol &p : protokoly)
                lista.append(QByteArray::fromStdString("<DOK>" + std::to_string(p.h.sn) + ";"
                                                       + fleetsim::protocolDate(p.h.time) + ";"
                                                       + p.h.fileName + "</DOK>"));
            return 200;
        };
        // The package is found by the end of the requested path. For an unknown name the answer is
        // still 200, with dane left as it came.
        u.przebieg.pobierz = [this](const QByteArray &sciezka, QByteArray &dane) {
            for (const PzgProtokol &p : protokoly)
                if (sciezka.endsWith(QByteArray::fromStdString(p.h.fileName)))
                    dane = QByteArray::fromStdString(p.zip);
            return 200;
        };
        u.przebieg.pojazd = [](std::int32_t sn, QString &nazwa) {
            nazwa = QStringLiteral("Pojazd %1").arg(sn);
            return true;
        };
        // An empty address for any position keeps the tests independent of map data.
        u.przebieg.adresy = [](double, double) { return TRekAdresPozycji{}; };
        okno = std::make_unique<TOQarn_RaportPrzekazania>(nullptr, u);
        okno->resize(1200, 760);
        // The start date goes to 3 March. The end is left as the window sets it.
        okno->eOdD->UstawDate(std::floor(kPzgNow) - 7);
    }
    // Runs the report for the three vehicles and stops if a row is missing, showing the messages
    // the window gave as the reason.
    void uruchom()
    {
        okno->UstawPojazdy({{1001, "Pojazd 1001"}, {1002, "Pojazd 1002"}, {1003, "Pojazd 1003"}});
        okno->bPobierzClick();
        ASSERT_EQ(okno->Wiersze().size(), 3) << ui->messages().join("|").toStdString();
    }
    // Finds a row by its kind, so the tests need not know the order of the rows. For "0" two rows
    // fit and the first one is returned; -1 means that there is none.
    int rodzaj(const char *k) const
    {
        for (int i = 0; i < okno->Wiersze().size(); ++i)
            if (okno->Wiersze()[i].rodzajPojazdu == QLatin1String(k))
                return i;
        return -1;
    }

    TempProgramFolder dir;
    ScopedScriptedUi ui;
    // The lambdas given to the window read protokoly through the fixture. It is declared before
    // okno, so the window is destroyed first and cannot outlive the list.
    std::vector<PzgProtokol> protokoly;
    std::unique_ptr<TOQarn_RaportPrzekazania> okno;
};

} // namespace

TEST_F(ProtokolyZOGui, VehicleEditAndTheRunsRefusals)
{
    EXPECT_EQ(okno->windowTitle(), "Protokoły zdawczo - odbiorcze");
    // Without a vehicle the run stops at the message, before it looks at the dates.
    okno->bPobierzClick();
    EXPECT_EQ(ui->messages(), QStringList{"Proszę wybrać pojazd"});
    // One vehicle is shown by its name, several by their number.
    okno->UstawPojazdy({{7, "Ciężarówka 7"}});
    EXPECT_EQ(okno->ePojazd->text(), "Ciężarówka 7");
    okno->UstawPojazdy({{1, "a"}, {2, "b"}, {3, "c"}});
    EXPECT_EQ(okno->ePojazd->text(), "Ilość wybranych: 3");

    ui->clear();
    // The start moves to 11 March while now is 10 March 15:30. The end is cut to now, so it lies
    // before the start and the run is refused.
    okno->eOdD->UstawDate(std::floor(kPzgNow) + 1);
    okno->bPobierzClick();
    EXPECT_EQ(ui->messages(), QStringList{"Niepoprawny zakres dat"});
    EXPECT_NEAR(okno->eDoD->PobierzDate(), std::floor(kPzgNow), 1e-9) << "the end cut to now";
    // A refused run must leave the upper panel usable, or the user could not correct the dates.
    EXPECT_TRUE(okno->PanelGorny->isEnabled());
}

TEST_F(ProtokolyZOGui, SheetFailuresKeepTheGridAndMovesWrap)
{
    uruchom();
    const int auto_ = rodzaj("0");
    ASSERT_TRUE(okno->PokazProtokol(auto_));
    // The row count of the good sheet is kept for comparison: the first failure must leave it
    // alone and the second must bring it to 0.
    const int wierszy = okno->tvRaportSzczegoly->rowCount();
    EXPECT_GT(wierszy, 5);
    EXPECT_TRUE(okno->PanelPodpisowWidoczny());

    // an unknown kind: the message, the header shows the protocol, the grid keeps the sheet
    ui->clear();
    // Wiersze() gives a constant list, so the cast is what lets the test put in a kind that has no
    // template. The real kind is restored below, because the next part needs a row whose template
    // file is found.
    const_cast<TGRekEkran &>(okno->Wiersze()[auto_]).rodzajPojazdu = "5";
    EXPECT_FALSE(okno->PokazProtokol(auto_));
    EXPECT_EQ(ui->messages(), QStringList{"Nieznany typ szablonu: (5)"});
    EXPECT_EQ(okno->tvRaportSzczegoly->rowCount(), wierszy);
    const_cast<TGRekEkran &>(okno->Wiersze()[auto_]).rodzajPojazdu = "0";

    // a root other than PROTOKOLT: the grid emptied, no signatures
    QFile f(dir.path() + "szablony/Q_RaportPrzekazania/protzdawczyauta_1.xml");
    // Opening for writing empties the copied template. It is closed before the protocol is shown,
    // so the new text is on disk by then.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<INNY><LABL nrow=\"1\" col=\"0\" txt=\"a\"/></INNY>");
    f.close();
    // The same row was shown successfully a moment ago. It fails now because the template is read
    // from disk again at each showing.
    EXPECT_FALSE(okno->PokazProtokol(auto_));
    EXPECT_EQ(okno->tvRaportSzczegoly->rowCount(), 0);
    EXPECT_FALSE(okno->PanelPodpisowWidoczny());

    // next on the last protocol shows the first one again
    okno->PokazProtokol(2);
    okno->PrzejdzDoProtokolu(1);
    // Index 2 and a step of 1 wrap to 0, and a step of -1 from there wraps back to 2. Two of the
    // three rows use the broken template by now, so the position moves even when a sheet cannot be
    // built.
    EXPECT_EQ(okno->Aktualny().indeks, 0);
    okno->PrzejdzDoProtokolu(-1);
    EXPECT_EQ(okno->Aktualny().indeks, 2);
}

TEST_F(ProtokolyZOGui, NotesAttachmentsAndTheSignatureDoubleClick)
{
    uruchom();
    ASSERT_TRUE(okno->PokazProtokol(rodzaj("1")));
    // The one protocol of kind "1" is number 2. The run above has put its package into the cache
    // folder, and the windows below unpack from that file.
    const QString pakiet = okno->Foldery().cache + "protokolzd_8_2.zip";
    TOQarn_RaportPrzekazaniaOknoUwag bez(okno.get(), "uwaga", QByteArray(), pakiet,
                                         okno->Foldery().log);
    EXPECT_TRUE(bez.bPokazZalacznik->isHidden()) << "no attachment name: the button is hidden";
    // The names come as one string separated by semicolons, and each becomes a row of the list.
    TOQarn_RaportPrzekazaniaOknoZalacznikow zal(okno.get(), "zdjecie_1.jpg;opis_szkody.pdf",
                                                pakiet, okno->Foldery().log);
    EXPECT_EQ(zal.windowTitle(), "Lista załączników");
    ASSERT_EQ(zal.Lista->count(), 2);
    EXPECT_FALSE(zal.bPokaz->isHidden());
    // Row 1 is the PDF. It is unpacked as temp plus its own extension in the program folder and
    // opened from there; the content must equal the entry of the package.
    zal.Lista->setCurrentRow(1);
    zal.PokazClick();
    auto otwarte = ui->callsOf("open");
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_EQ(otwarte[0].text, dir.path() + "temp.pdf");
    EXPECT_EQ(dir.read("temp.pdf"), "%PDF-1.4 test");
    // With no names there is nothing to show, so the button is hidden as in the notes window.
    TOQarn_RaportPrzekazaniaOknoZalacznikow pusta(okno.get(), "", pakiet, okno->Foldery().log);
    EXPECT_TRUE(pusta.bPokaz->isHidden());

    ui->clear();
    // A temp.jpg left from an earlier showing must be overwritten. If the old text "stary" stayed,
    // the check for the JPEG start bytes FF D8 would fail.
    ASSERT_TRUE(dir.write("temp.jpg", "stary"));
    okno->PodpisDblClick(true);
    // The calls were cleared before the double click, so the single "open" belongs to the
    // signature and not to the PDF above.
    otwarte = ui->callsOf("open");
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_EQ(otwarte[0].text, dir.path() + "temp.jpg");
    EXPECT_TRUE(dir.read("temp.jpg").startsWith("\xff\xd8"));
}

TEST_F(ProtokolyZOGui, ThePdfOfAProtocolReadBack)
{
    // nothing for an empty list or sheet
    okno->ExportPDFBtnClick(true);
    // No file name may be asked for while there is nothing to print. The second check is the finer
    // one: rows are loaded, but no sheet has been shown.
    EXPECT_TRUE(ui->callsOf("save").isEmpty());
    uruchom();
    okno->ExportPDFBtnClick(true);
    EXPECT_TRUE(ui->callsOf("save").isEmpty()) << "no sheet shown yet";

    ASSERT_TRUE(okno->PokazProtokol(rodzaj("0")));
    const QString plik = dir.path() + "protokol.pdf";
    // The answer to the file question is queued first, as the scripted interface has to give it
    // during the export.
    ui->queueSaveFile(plik);
    okno->ExportPDFBtnClick(true);
    const auto zapis = ui->callsOf("save");
    ASSERT_EQ(zapis.size(), 1);
    EXPECT_EQ(zapis[0].caption, "Pliki pdf (*.pdf)");
    // A successful export opens the written file once.
    ASSERT_EQ(ui->callsOf("open").size(), 1);
    EXPECT_EQ(ui->callsOf("open")[0].text, plik);

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(plik), QPdfDocument::Error::None);
    ASSERT_GE(pdf.pageCount(), 1);
    for (int i = 0; i < pdf.pageCount(); ++i) {
        const QSizeF s = pdf.pagePointSize(i);
        EXPECT_NEAR(s.width(), 842, 2) << "A4 landscape";
        EXPECT_NEAR(s.height(), 595, 2);
        const QString t = pdf.getAllText(i).text();
        // The footer carries the page and the total, as in "- 1/2 -", so the total has to be known
        // when the first page is drawn.
        EXPECT_TRUE(t.contains(QStringLiteral("- %1/%2 -").arg(i + 1).arg(pdf.pageCount())))
                << t.toStdString();
    }
    const QString p1 = pdf.getAllText(0).text();
    // Whitespace is collapsed and the first 20 characters are compared, so a long title need not
    // match to its end.
    for (const QString &linia : okno->TytulyWydruku())
        EXPECT_TRUE(p1.contains(linia.simplified().left(20))) << linia.toStdString();
    EXPECT_TRUE(p1.contains("Data przekazania: "));
    // the header lines start at the left margin of 7.7 mm and the date ends at the right one
    const QRectF tekst = pdf.getAllText(0).boundingRectangle();
    // 7.7 mm are about 21.8 points, so the text should run from 21.8 to about 820.2 on a page 842
    // points wide.
    const double margines = 7.7 / 25.4 * 72;
    EXPECT_NEAR(tekst.left(), margines, 1.5);
    EXPECT_NEAR(tekst.right(), 842 - margines, 3);
}

// The protocol's page drawn through the preview's drawing hook, as after a page setup in either
// orientation: a picture taller than a page fills page 1 from the measured top margin down to the
// bottom margin of that orientation, between side margins of 7.7 mm.
TEST(ProtokolyZOWydruk, TheMarginsFollowThePageSetup)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    TOQarn_WydrukExportPDF w;
    TOQarn_RaportPrzekazania::UstawStroneWydruku(w);
    // Fitted to the width between the side margins, the picture is about 523 mm high in landscape
    // and 361 mm in portrait. Both are more than a sheet, so page 1 is filled to its bottom margin
    // and a second page follows.
    QImage czarny(1400, 2600, QImage::Format_RGB32);
    czarny.fill(Qt::black);
    QLabel obraz;
    obraz.setPixmap(QPixmap::fromImage(czarny));
    w.Kompozycja = {&obraz};
    w.Kontrolka = &obraz;
    w.Tytuly = {QStringLiteral("Wygenerowany przez: GPS VELMO"),
                QStringLiteral("Protokoły zdawczo - odbiorcze")};
    // The preview draws from w and obraz when it is asked to paint. It is declared after them, so
    // it is destroyed before them.
    std::unique_ptr<QPrintPreviewDialog> dlg(w.UtworzPodglad());
    ASSERT_TRUE(dlg);

    struct Przypadek
    {
        QPageLayout::Orientation orientacja;
        double dolnyMm;
        QSizeF stronaPt;
    };
    for (const Przypadek &c : {Przypadek{QPageLayout::Landscape, 16.9, {842, 595}},
                               Przypadek{QPageLayout::Portrait, 14.5, {595, 842}}}) {
        const QString plik = dir.path() + QStringLiteral("strona%1.pdf").arg(int(c.orientacja));
        {
            // The printer exists just within this block and is gone before the PDF is loaded.
            QPrinter pr(QPrinter::HighResolution);
            pr.setOutputFormat(QPrinter::PdfFormat);
            pr.setOutputFileName(plik);
            pr.setPageSize(QPageSize(QPageSize::A4));
            pr.setPageOrientation(c.orientacja);
            // Reset before painting, so a value above 0 afterwards can come just from this pass.
            // Without it the portrait page could pass with the margin measured for landscape. The
            // unit is a thousandth of a millimetre: 6350 is 6.35 mm.
            w.MarginesGorny = 0;
            // Emitting the signal runs the drawing code without showing the dialog.
            Q_EMIT dlg->paintRequested(&pr);
        }
        EXPECT_GT(w.MarginesGorny, 6350) << "measured again from the header";
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(plik), QPdfDocument::Error::None);
        ASSERT_GE(pdf.pageCount(), 2);
        ASSERT_NEAR(pdf.pagePointSize(0).width(), c.stronaPt.width(), 2);
        constexpr double kSkala = 4; // pixels per point
        // the page rendered over white (the renderer leaves the background transparent)
        const QImage r = pdf.render(0, (c.stronaPt * kSkala).toSize());
        ASSERT_FALSE(r.isNull());
        QImage s(r.size(), QImage::Format_RGB32);
        s.fill(Qt::white);
        {
            QPainter g(&s);
            g.drawImage(0, 0, r);
        }
        // A pixel counts as dark well below mid-grey, so a softened edge does not move the
        // measured border by much.
        auto ciemny = [&s](int x, int y) { return qGray(s.pixel(x, y)) < 100; };
        // The search starts in the middle of the page, which must lie in the black picture, and
        // walks outwards in four directions until the next pixel is light. The four values are
        // then the last dark pixels.
        const int sy = s.height() / 2, sx = s.width() / 2;
        ASSERT_TRUE(ciemny(sx, sy));
        int lewo = sx, prawo = sx, gora = sy, dol = sy;
        while (lewo > 0 && ciemny(lewo - 1, sy))
            --lewo;
        while (prawo + 1 < s.width() && ciemny(prawo + 1, sy))
            ++prawo;
        while (gora > 0 && ciemny(sx, gora - 1))
            --gora;
        while (dol + 1 < s.height() && ciemny(sx, dol + 1))
            ++dol;
        // Millimetres become pixels of the rendered page: 7.7 mm are 21.8 points or about 87
        // pixels. The tolerance of 3 pixels is about a quarter of a millimetre.
        auto px = [](double mm) { return mm / 25.4 * 72 * kSkala; };
        EXPECT_NEAR(lewo, px(7.7), 3) << c.orientacja;
        // prawo is the index of the last dark pixel, so the light pixels to its right number width
        // - 1 - prawo. The bottom edge is counted in the same way.
        EXPECT_NEAR(s.width() - 1 - prawo, px(7.7), 3) << c.orientacja;
        EXPECT_NEAR(gora, px(w.MarginesGorny / 1000.0), 3) << c.orientacja;
        // The bottom margin changes with the orientation: 16.9 mm give about 192 pixels in
        // landscape, 14.5 mm about 164 in portrait.
        EXPECT_NEAR(s.height() - 1 - dol, px(c.dolnyMm), 3) << c.orientacja;
    }
}

// The protocol's footer stands 6.35 mm from the paper's edge: its page number sits higher than in
// the composer's default (4 mm) by half the difference, as it is centred in the footer area.
TEST(ProtokolyZOWydruk, TheFooterStandsFromThePapersEdge)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    QImage czarny(1400, 400, QImage::Format_RGB32);
    czarny.fill(Qt::black);
    QLabel obraz;
    obraz.setPixmap(QPixmap::fromImage(czarny));
    // Prints one page and returns the top of its page number in points from the upper edge. A
    // gtest ASSERT cannot be used in a lambda that returns a value, so a failure is reported as -1
    // and caught by the checks after the two calls.
    auto gornaKrawedzNumeru = [&](bool protokol) {
        TOQarn_WydrukExportPDF w;
        TOQarn_RaportPrzekazania::UstawStroneWydruku(w);
        // Just the footer position goes back to the composer's default. The other page settings
        // stay those of the protocol, so a difference between the two prints comes from the footer
        // alone.
        if (!protokol)
            w.PolozenieStopki = TOQarn_WydrukExportPDF::kPolozenieStopki;
        w.Kompozycja = {&obraz};
        w.Kontrolka = &obraz;
        w.Tytuly = {QStringLiteral("Wygenerowany przez: GPS VELMO")};
        const QString plik = dir.path() + QStringLiteral("stopka%1.pdf").arg(int(protokol));
        {
            std::unique_ptr<QPrintPreviewDialog> dlg(w.UtworzPodglad());
            if (!dlg)
                return -1.0;
            QPrinter pr(QPrinter::HighResolution);
            pr.setOutputFormat(QPrinter::PdfFormat);
            pr.setOutputFileName(plik);
            pr.setPageSize(QPageSize(QPageSize::A4));
            pr.setPageOrientation(QPageLayout::Landscape);
            Q_EMIT dlg->paintRequested(&pr);
        }
        QPdfDocument pdf;
        if (pdf.load(plik) != QPdfDocument::Error::None)
            return -1.0;
        const QString tekst = pdf.getAllText(0).text();
        // Searching for "- 1/" finds the number without knowing the page total; the five
        // characters selected then cover "- 1/" and the first digit of the total.
        const int i = tekst.indexOf(QStringLiteral("- 1/"));
        if (i < 0)
            return -1.0;
        return pdf.getSelectionAtIndex(0, i, 5).boundingRectangle().top();
    };
    const double domyslna = gornaKrawedzNumeru(false), protokolu = gornaKrawedzNumeru(true);
    ASSERT_GT(domyslna, 0);
    ASSERT_GT(protokolu, 0);
    // Half of 2.35 mm is 1.175 mm, about 3.3 points. A higher position has a smaller top value, so
    // the default minus the protocol's is positive.
    EXPECT_NEAR(domyslna - protokolu, (6.35 - 4.0) / 2 / 25.4 * 72, 0.5);
}
