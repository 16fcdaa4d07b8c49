// The machine-operation report's actions offscreen: the CSV of the summary page by the list
// pressed last and of "Obszary"; the print of an empty "Komunikator", the bottom margin after a
// page setup in landscape, the header lines on page 1 only; the PDFs of "Podsumowanie" and
// "Obszary" read back; the context menus on a right-button release; the date range through the
// program's clipboard; the map period of a detail.
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoAkcje.h"
#include "agriculture/ui/EV_RaportOgRolnictwoWydruk.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"
#include "../reporting/operation/OperationReportDaySupport.h"
#include "events/EV_Odczyt.h"
#include "core/RoboczeDaty.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

namespace {

// Drives the report window and its action object and checks what comes out: files on disk,
// recorded drawing, menu entries, list rows and run counts. Each test that needs the window builds
// this fixture, fills list models with made rows or runs the report on a cached day, then calls
// the handlers directly. Dialogs are answered from a scripted queue or a replaced callback, so an
// answer has to be in place before the handler that asks for it is called. The fixture sets
// process-wide state, namely the main object, the vehicle source and the program folder, and puts
// it back only after the window is gone.
struct EkAkcjeFixture
{
    // Declared first, so it is destroyed last: the folder outlives the window and the caches that
    // are declared after it.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheDanychB names;
    TOCacheUwag uwagi;
    Toglowny g;
    std::unique_ptr<TOQarn_EV_RaportOgRolnictwo> w;
    // Initialised after dir, so it holds the value in force once the temporary folder has been set
    // up. The destructor writes this value back.
    QString folderProgramu = Qarn_cxDM::FolderProgramu;

    EkAkcjeFixture()
    {
        // Set before the window is built and cleared only after it is destroyed, so the window
        // never lives while this global is null.
        oglowny = &g;
        velmo::TDanePojazdu v;
        v.Id = 7;
        v.SN = 5007;
        v.Nazwa = QStringLiteral("Ciągnik 1");
        // The second vehicle starts as a copy, so the two differ only in id, serial number and
        // name.
        velmo::TDanePojazdu v2 = v;
        v2.Id = 9;
        v2.SN = 5009;
        v2.Nazwa = QStringLiteral("Kombajn 2");
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(
                std::vector<velmo::TDanePojazdu>{v, v2}));
        w = std::make_unique<TOQarn_EV_RaportOgRolnictwo>();
        w->resize(1200, 700);
        w->UstawPojazd(7);
        // The period covers seven whole days: the fraction 86399/86400 of a day puts the end at
        // 23:59:59 of day 46012.
        w->UstawOkres(46006.0, 46012.0 + 86399.0 / 86400.0);
    }
    ~EkAkcjeFixture()
    {
        // The window goes first, while the vehicle source and the main object it was built with
        // are still in place.
        w.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        Qarn_cxDM::FolderProgramu = folderProgramu;
        oglowny = nullptr;
    }
    TOQarn_EV_RaportOgRolnictwoAkcje &a() { return *w->Akcje(); }
    // Picks the page by its exact tab caption. A caption that matches no tab changes nothing, and
    // the page shown before stays current.
    void strona(const QString &tytul)
    {
        QTabWidget *t = w->PageControl1();
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == tytul)
                t->setCurrentIndex(i);
    }
    // Replaces the rows of a list with n made ones. The first text counts from 1, the others are i
    // * 10 + k: the second row (i = 1) reads "Wiersz 2", "11 km", "12 km".
    void wiersze(TOQarn_EV_RaportOgRolnictwo::Lista l, int n, int kolumny)
    {
        std::vector<TRekWierszaListy> r;
        for (int i = 0; i < n; ++i) {
            TRekWierszaListy x;
            x.Numer = i;
            for (int k = 0; k < kolumny; ++k)
                x.Teksty << (k == 0 ? QStringLiteral("Wiersz %1").arg(i + 1)
                                    : QStringLiteral("%1 km").arg(i * 10 + k));
            r.push_back(x);
        }
        w->Model(l)->setRows(std::move(r));
    }
    // A mouse press or release on the first row of a list.
    void klik(TOQarn_EV_RaportOgRolnictwo::Lista l, QEvent::Type typ, Qt::MouseButton b,
              bool naWierszu = true)
    {
        QTableView *t = w->Siatka(l)->table();
        // visualRect gives viewport coordinates and needs a first row, so the clicking tests show
        // the window and fill the list beforehand. The other point lies 3 pixels above the lower
        // edge and misses the rows only while the list is too short to fill the viewport.
        const QPoint p = naWierszu ? t->visualRect(t->model()->index(0, 0)).center()
                                   : QPoint(5, t->viewport()->height() - 3);
        // The event goes to the viewport, as a table receives its mouse input there, and sendEvent
        // returns after the handlers have run, so results can be checked at once.
        QMouseEvent e(typ, QPointF(p), QPointF(t->viewport()->mapToGlobal(p)), b, b,
                      Qt::NoModifier);
        QApplication::sendEvent(t->viewport(), &e);
    }
};

// A file that cannot be opened reads as empty. Splitting that gives a single element, so the
// caller's check for at least two lines reports it.
QByteArray ekAkcjeCzytaj(const QString &plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(EksploatacjaAkcje, CsvOfTheSummaryFollowsTheListPressedLastAndFieldsPageWritesNothing)
{
    EkAkcjeFixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    f.w->show();
    f.wiersze(L::PodsOg, 2, 2);
    f.wiersze(L::PodsOgWe, 1, 2);
    f.wiersze(L::SzczegPods, 3, 2);
    f.wiersze(L::ObszaryLista, 4, 5);
    // Kind 14 gives the detail list its title "Lista tankowań", expected in the second case below.
    f.a().RodzajSzczegolow = 14;
    f.strona(QStringLiteral("Podsumowanie"));
    QTemporaryDir out;

    struct Case
    {
        const char *what;
        L::Lista pressed;
        QString pierwsza;
        int linie;
    };
    // The pressed list decides what is written: the parameters give their own two rows, while an
    // input line gives the three rows of the detail list instead of its own single row.
    for (const Case &c : {Case{"after a press on the parameters", L::PodsOg,
                               QStringLiteral("Ciągnik 1 Szybki raport eksploatacji - tabela;;"), 4},
                          Case{"after a press on an input line", L::PodsOgWe,
                               QStringLiteral("Ciągnik 1 Lista tankowań;;;"), 5}}) {
        // The press has to come before the export, because the handler goes by the list pressed
        // last.
        f.klik(c.pressed, QEvent::MouseButtonPress, Qt::LeftButton);
        const QString plik = out.filePath(QString::fromLatin1(c.what) + QStringLiteral(".csv"));
        // Queued before the click, since the handler asks for the file name during the call.
        f.ui->queueSaveFile(plik);
        ASSERT_EQ(f.a().EksportExcelBtnClick(), Qarn_ROgRol_Eksport::WynikCsv::Zapisany) << c.what;
        const QStringList linie
                = velmo::fromCp1250(ekAkcjeCzytaj(plik)).split(QStringLiteral("\r\n"));
        ASSERT_GE(linie.size(), 2) << c.what;
        EXPECT_EQ(linie[0], c.pierwsza) << c.what;
        // The text ends with CR LF, so the split yields one empty element more than there are
        // lines: two parameter rows make 1 + 1 + 2 = 4 lines and 5 elements.
        EXPECT_EQ(linie.size(), c.linie + 1) << c.what << ": title, bands, rows and the last end";
    }
    // "Obszary" writes nothing and asks for no file
    f.ui->clear();
    f.strona(QStringLiteral("Obszary"));
    EXPECT_EQ(f.a().EksportExcelBtnClick(), Qarn_ROgRol_Eksport::WynikCsv::Nic);
    // The calls recorded by the exports above were cleared, so a save call found here could only
    // come from "Obszary".
    EXPECT_TRUE(f.ui->callsOf(QStringLiteral("save")).isEmpty());
    // The unit switch is off again after the exports.
    EXPECT_FALSE(f.a().BezJednostek());
}

TEST(EksploatacjaAkcje, PrintOfAnEmptyListPageOpensNothingAndTheSummaryIsPreparedEmpty)
{
    EkAkcjeFixture f;
    using Qarn_ROgRol_Wydruk::Przygotuj;
    using Qarn_ROgRol_Wydruk::ZrodloOkna;
    // No list was given rows, so each of these pages has nothing to print and Przygotuj answers
    // with null instead of an empty document.
    for (const char *s : {"Komunikator", "Dzienne", "Obszary", "Szczegóły", "Korytarze"}) {
        f.strona(QString::fromUtf8(s));
        EXPECT_EQ(Przygotuj(ZrodloOkna(*f.w)), nullptr) << s;
    }
    // The page chosen last in the loop is still current, so the button is tried on a page that has
    // just given null.
    EXPECT_FALSE(f.a().ExportPDFBtnClick(false)) << "no preview of an empty page";
    f.strona(QStringLiteral("Podsumowanie"));
    auto d = Przygotuj(ZrodloOkna(*f.w));
    ASSERT_NE(d, nullptr);
    // The summary differs from the list pages: without a single row it still gives a document with
    // one entry in its composition.
    EXPECT_EQ(d->W.Kompozycja.size(), 1);
}

TEST(EksploatacjaAkcje, SummaryRowsWithoutFirstTextAreLeftOutOfThePrint)
{
    EkAkcjeFixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    f.w->show();
    f.wiersze(L::PodsOg, 3, 2);
    std::vector<TRekWierszaListy> r = f.w->Model(L::PodsOg)->rows();
    // Only the first text is emptied and the second one stays, which shows that the first text
    // alone decides whether a row is printed.
    r[1].Teksty[0].clear();
    f.w->Model(L::PodsOg)->setRows(r);
    f.strona(QStringLiteral("Podsumowanie"));
    auto d = Qarn_ROgRol_Wydruk::Przygotuj(Qarn_ROgRol_Wydruk::ZrodloOkna(*f.w));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->W.Kompozycja.size(), 1) << "only the lists with rows";
    // The composition holds a grid of its own with two rows, while the window's model still has
    // all three.
    auto *kopia = qobject_cast<velmo::ReportGridView *>(d->W.Kompozycja.front().data());
    ASSERT_NE(kopia, nullptr);
    EXPECT_EQ(kopia->model()->rowCount(), 2);
    // The header lines have a fixed order: producer, report title, vehicle, period. value() gives
    // an empty string for a missing index, so a header that is too short fails the comparison and
    // does not crash.
    EXPECT_EQ(d->W.Tytuly.value(0), QStringLiteral("Wygenerowany przez: GPS VELMO"));
    EXPECT_EQ(d->W.Tytuly.value(1),
              QStringLiteral("Raport eksploatacji - podsumowanie ogólne - tabela"));
    EXPECT_EQ(d->W.Tytuly.value(2), QStringLiteral("Pojazd: Ciągnik 1"));
    EXPECT_TRUE(d->W.Tytuly.value(3).startsWith(QStringLiteral("Okres: ")));
    EXPECT_TRUE(d->W.Tytuly.value(3).contains(QStringLiteral(" , ")));
}

TEST(EksploatacjaAkcje, PreviewModesAndLandscapePageSetupGivesFifteenAndAHalfMillimetres)
{
    EkAkcjeFixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    f.w->show();
    // 120 rows are more than one landscape page can take, which the margin check needs: only a
    // full page reaches down to the margin.
    f.wiersze(L::DzienneLista, 120, 6);
    f.strona(QStringLiteral("Dzienne"));
    auto d = Qarn_ROgRol_Wydruk::Przygotuj(Qarn_ROgRol_Wydruk::ZrodloOkna(*f.w));
    ASSERT_NE(d, nullptr);
    // Collects the captions of the visible tool bar actions. Separators are left out, and hidden
    // actions count as absent, because a mode may hide a button and still keep it.
    auto widoczne = [](QPrintPreviewDialog *dlg) {
        QStringList out;
        for (QAction *a : dlg->findChild<QToolBar *>()->actions())
            if (a->isVisible() && !a->isSeparator())
                out << a->text();
        return out;
    };
    {
        // The caller owns the dialog that is returned. The flag picks the mode: true offers the
        // PDF export, false offers printing.
        std::unique_ptr<QPrintPreviewDialog> pdf(Qarn_ROgRol_Wydruk::UtworzPodglad(*d, true));
        ASSERT_TRUE(pdf);
        const QStringList m = widoczne(pdf.get());
        EXPECT_TRUE(m.contains(QStringLiteral("Eksport do PDF")));
        EXPECT_FALSE(m.contains(QStringLiteral("Drukuj")));
        EXPECT_TRUE(m.contains(QStringLiteral("Ustawienia strony")));
    }
    {
        std::unique_ptr<QPrintPreviewDialog> druk(Qarn_ROgRol_Wydruk::UtworzPodglad(*d, false));
        const QStringList m = widoczne(druk.get());
        EXPECT_FALSE(m.contains(QStringLiteral("Eksport do PDF")));
        EXPECT_TRUE(m.contains(QStringLiteral("Drukuj")));
        // the page setup turned to landscape: the preview draws with the landscape margin
        QPrinter p(QPrinter::HighResolution);
        // With PDF as its output format the printer object needs no installed printer.
        p.setOutputFormat(QPrinter::PdfFormat);
        QTemporaryDir out;
        p.setOutputFileName(out.filePath(QStringLiteral("podglad.pdf")));
        p.setPageOrientation(QPageLayout::Landscape);
        // The signal is emitted by hand in place of the preview's own drawing. The connected code
        // takes the orientation from the printer and stores it in d->W, which outlives the dialog,
        // so the flag is still set for the drawing below.
        Q_EMIT druk->paintRequested(&p);
        EXPECT_TRUE(d->W.Poziomo);
    }
    // the lowest row of a full landscape page ends above the 15.5 mm bottom margin, within a row
    const double dpi = 300;
    // A4 lying down at 300 dpi: 297 / 25.4 * 300 is about 3508 and 210 / 25.4 * 300 about 2480.
    const QSize a4poz(3508, 2480);
    RecordingPaintDevice rec(a4poz, int(dpi));
    QPainter painter(&rec);
    int strona = 0;
    // The callback moves the recorder on at a page break. Its first call sets rec.page to 1, so
    // the first printed page is looked up below as page 0 and the second as page 1.
    const int stron = d->W.Rysuj(
            painter, [&] { rec.page = ++strona; return true; }, true, a4poz, dpi);
    painter.end();
    ASSERT_GE(stron, 2);
    double dol = 0;
    // Finds the lowest bottom edge on the first page, counting only rectangles with a valid pen.
    for (const DrawOp &op : rec.of(DrawOp::Rect, 0))
        if (op.pen.isValid())
            dol = std::max(dol, op.rect.bottom());
    // 15.5 mm is about 183 device pixels here, so the limit lies near 2480 - 183 = 2297.
    const double granica = a4poz.height() - 15.5 / 25.4 * dpi;
    EXPECT_LE(dol, granica + 1);
    // The gap left above the margin has to be smaller than 30 pixels at 96 dpi, which is 93.75 at
    // 300 dpi, so the lowest edge lies between about 2203 and 2298.
    EXPECT_GT(dol, granica - 30 * dpi / 96) << "a full page reaches the margin";
    // the header text on page 1 only
    EXPECT_TRUE(rec.findText(QStringLiteral("Wygenerowany przez: GPS VELMO"), 0));
    EXPECT_FALSE(rec.findText(QStringLiteral("Wygenerowany przez: GPS VELMO"), 1));
}

TEST(EksploatacjaAkcje, PdfOfSummaryAndFieldsReadBack)
{
    EkAkcjeFixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    f.w->show();
    // The row counts are chosen large so that both the summary, with its two lists, and "Obszary"
    // run over a page break, as the page count check demands.
    f.wiersze(L::PodsOg, 40, 2);
    f.wiersze(L::PodsOgWe, 30, 2);
    f.wiersze(L::ObszaryLista, 150, 5);
    QTemporaryDir out;
    for (const char *s : {"Podsumowanie", "Obszary"}) {
        f.strona(QString::fromUtf8(s));
        // The document is prepared anew in each pass, because it is made from the page that is
        // current at that moment.
        auto d = Qarn_ROgRol_Wydruk::Przygotuj(Qarn_ROgRol_Wydruk::ZrodloOkna(*f.w));
        ASSERT_NE(d, nullptr) << s;
        const QString plik = out.filePath(QString::fromUtf8(s) + QStringLiteral(".pdf"));
        ASSERT_TRUE(d->W.EksportujPDF(plik)) << s;
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(plik), QPdfDocument::Error::None) << s;
        ASSERT_GE(pdf.pageCount(), 2) << s;
        const QString p1 = pdf.getAllText(0).text();
        EXPECT_TRUE(p1.contains(QStringLiteral("Wygenerowany przez: GPS VELMO"))) << s;
        EXPECT_TRUE(p1.contains(QStringLiteral("Pojazd: Ciągnik 1"))) << s;
        EXPECT_TRUE(p1.contains(QStringLiteral("Okres: "))) << s;
        // The expected title is looked up from the tab caption by the program's own functions, so
        // this checks that the page carries the title that belongs to it, not the wording.
        EXPECT_TRUE(p1.contains(Qarn_ROgRol_Wydruk::TytulStrony(
                Qarn_ROgRol_Eksport::StronaWgNazwy(QString::fromUtf8(s)))))
                << s;
        for (int i = 0; i < pdf.pageCount(); ++i) {
            const QString t = pdf.getAllText(i).text();
            // The page index counts from 0 and the footer from 1: in a file of three pages, i = 1
            // has to show "- 2/3 -". The total therefore has to be known before the first page is
            // drawn.
            EXPECT_TRUE(t.contains(QStringLiteral("- %1/%2 -").arg(i + 1).arg(pdf.pageCount())))
                    << s << " page " << i;
            if (i > 0) {
                EXPECT_FALSE(t.contains(QStringLiteral("Wygenerowany przez"))) << s << i;
            }
        }
    }
}

TEST(EksploatacjaAkcje, ContextMenusOnARightButtonReleaseOverARow)
{
    EkAkcjeFixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    f.w->show();
    f.wiersze(L::PodsOg, 2, 2);
    f.wiersze(L::SzczegPods, 2, 2);
    f.wiersze(L::ObszaryLista, 2, 5);
    // Separators are listed as "-", so their place is compared too: the parameters menu has to end
    // with one.
    auto podpisy = [&f] {
        QStringList out;
        for (QAction *a : f.a().Menu()->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    struct Case
    {
        L::Lista lista;
        QStringList menu;
    };
    f.strona(QStringLiteral("Podsumowanie"));
    for (const Case &c :
         {Case{L::PodsOg,
               {QStringLiteral("Raport trasy"),
                QStringLiteral("Pokaż raport trasy (z analizą paliwa, obrotów, itp)"),
                QStringLiteral("Pokaż raport szczegółowy zdarzeń"),
                QStringLiteral("Zapisz raport jako trasę"), QStringLiteral("-")}},
          Case{L::SzczegPods, {QStringLiteral("Pokaż na mapie")}},
          Case{L::ObszaryLista,
               {QStringLiteral("Zwiń wszystko"), QStringLiteral("Rozwniń wszystko")}}}) {
        // This list lies on another page, which has to be current before its rows can be clicked.
        if (c.lista == L::ObszaryLista)
            f.strona(QStringLiteral("Obszary"));
        // The same menu object serves all the lists, so it is emptied first: whatever is found
        // afterwards was put there by this click.
        f.a().Menu()->clear();
        f.klik(c.lista, QEvent::MouseButtonRelease, Qt::RightButton);
        EXPECT_EQ(podpisy(), c.menu);
        for (QAction *a : f.a().Menu()->actions())
            if (!a->isSeparator()) {
                // The tool tip has to repeat the caption of each command.
                EXPECT_EQ(a->toolTip(), a->text());
            }
        // An open popup is closed so that it does not stand in the way of the next click.
        f.a().Menu()->hide();
    }
    // no menu off the rows, nor for the left button
    f.strona(QStringLiteral("Podsumowanie"));
    f.a().Menu()->clear();
    f.klik(L::PodsOg, QEvent::MouseButtonRelease, Qt::RightButton, false);
    f.klik(L::PodsOg, QEvent::MouseButtonRelease, Qt::LeftButton);
    // The menu was emptied before both clicks, so a single entry would show that one of them had
    // filled it.
    EXPECT_TRUE(f.a().Menu()->actions().isEmpty());
    // a command the program does not allow is disabled
    f.a().Warunki = [] {
        EV_ROgol_Polecenia::TWarunki w;
        w.Funkcja12 = false;
        w.Funkcja11 = false;
        return w;
    };
    // Called after the conditions were replaced, so the enabled states follow the new ones. No
    // click is needed for this.
    f.a().UstawMenuKategorii(QStringLiteral("Podsumowanie"));
    EXPECT_FALSE(f.a().Polecenie(QStringLiteral("Raport trasy"))->isEnabled());
    EXPECT_FALSE(f.a().Polecenie(QStringLiteral("Pokaż raport szczegółowy zdarzeń"))->isEnabled());
    EXPECT_TRUE(f.a().Polecenie(QStringLiteral("Zapisz raport jako trasę"))->isEnabled());
}

TEST(EksploatacjaAkcje, DateRangeThroughTheClipboard)
{
    EkAkcjeFixture f;
    f.a().dxKopiujPrzedzialDatClick();
    // The copied period lives in the main object, together with the vehicle's id and name, and not
    // in the system clipboard.
    const Toglowny::TOkresSchowka s = f.g.SchowekOkresu();
    EXPECT_EQ(s.IdPojazdu, 7);
    EXPECT_EQ(s.NazwaPojazdu, QStringLiteral("Ciągnik 1"));
    EXPECT_DOUBLE_EQ(s.Od, f.w->Od());

    struct Case
    {
        const char *what;
        std::int32_t id;
        std::int32_t oczekiwany;
        QString tekst;
    };
    // With id -1 both the vehicle and its name stay, and the clipboard's "Auto 9" is ignored. With
    // id 9 the clipboard's name is shown, although the vehicle list calls that vehicle "Kombajn
    // 2".
    for (const Case &c : {Case{"no clipboard vehicle keeps the current one", -1, 7,
                               QStringLiteral("Ciągnik 1")},
                          Case{"a clipboard vehicle is taken", 9, 9, QStringLiteral("Auto 9")}}) {
        // Both cases use the same window, so the vehicle is set back to 7 before each one.
        f.w->UstawPojazd(7);
        f.g.KopiujOkres({46100.25, 46101.5, c.id, QStringLiteral("Auto 9")});
        f.a().dxWstawPrzedzialDatClick();
        EXPECT_EQ(f.w->IdPojazdu(), c.oczekiwany) << c.what;
        EXPECT_EQ(f.w->ePojazd()->text(), c.tekst) << c.what;
        EXPECT_NEAR(f.w->Od(), 46100.25, 1e-6) << c.what;
        // The end is compared only to within a minute, while the start has to agree to about a
        // tenth of a second.
        EXPECT_NEAR(f.w->Do(), 46101.5, 1.0 / 1440) << c.what;
        EXPECT_EQ(f.w->LiczbaObliczen(), 0) << c.what << ": the report is not run";
    }
}

TEST(EksploatacjaAkcje, MapPeriodOfADetail)
{
    // Times are fractions of a day, so a second, an hour and a minute are written as parts of one.
    const double s = 1.0 / 86400, h = 1.0 / 24, m = 1.0 / 1440;
    const TDateTime dzien = 46006;
    struct Case
    {
        const char *what;
        TDateTime czas;
        int klasa, minuty;
        TDateTime od, doKonca;
    };
    // For kind 14 the period is the day from 00:00:01 to 23:59:59, and a moment close to midnight
    // stretches it by 3 hours past that midnight. Whole minutes decide: 5 minutes after midnight
    // moves the start, 15 no longer does. Kind 27 ignores the day and runs from the moment itself
    // for the given minutes, here 10:00 to 10:45.
    for (const Case &c : {
                 Case{"00:05 starts at 21:00:01 the day before", dzien + 5 * m, 14, 0,
                      dzien + s - 3 * h, dzien + 86399 * s},
                 Case{"noon: the whole day", dzien + 12 * h, 14, 0, dzien + s, dzien + 86399 * s},
                 Case{"23:50 ends 3 hours into the next day", dzien + 23 * h + 50 * m, 14, 0,
                      dzien + s, dzien + 86399 * s + 3 * h},
                 Case{"00:15:01 is 15 whole minutes: no move", dzien + 15 * m + 2 * s, 14, 0,
                      dzien + s, dzien + 86399 * s},
                 Case{"an odometer failure spans its own minutes", dzien + 10 * h, 27, 45,
                      dzien + 10 * h, dzien + 10 * h + 45 * m},
         }) {
        const auto [od, doKonca] = Qarn_ROgRol_Akcje::OkresMapySzczegolu(c.czas, c.klasa, c.minuty);
        EXPECT_NEAR(od, c.od, 1e-9) << c.what;
        EXPECT_NEAR(doKonca, c.doKonca, 1e-9) << c.what;
    }
}

TEST(EksploatacjaAkcje, DetailOnTheMapHandsItsPeriodAndMoment)
{
    EkAkcjeFixture f;
    std::vector<std::pair<TDateTime, TDateTime>> mapy;
    std::vector<TDateTime> chwile;
    // Takes the place of the map and records the period, so the test can count how often a map was
    // asked for.
    f.a().Cele.Mapa = [&](std::int32_t id, TDateTime od, TDateTime doKonca, bool) {
        EXPECT_EQ(id, 7);
        mapy.push_back({od, doKonca});
    };
    f.a().PokazChwile = [&](TDateTime t) { chwile.push_back(t); };
    f.a().Warunki = [] { return EV_ROgol_Polecenia::TWarunki{}; };
    // Five minutes after midnight falls under the stretch rule, so the period recorded has to
    // start at 21:00:01 of the day before.
    f.a().PokazSzczegolNaMapie(46006 + 5.0 / 1440, 14, 0);
    ASSERT_EQ(mapy.size(), 1u);
    EXPECT_NEAR(mapy[0].first, 46006 + 1.0 / 86400 - 3.0 / 24, 1e-9);
    ASSERT_EQ(chwile.size(), 1u);
    // with the outside map program as the map nothing is shown
    f.a().Warunki = [] {
        EV_ROgol_Polecenia::TWarunki w;
        w.MapaZewnetrzna = true;
        return w;
    };
    f.a().PokazSzczegolNaMapie(46006.5, 14, 0);
    // The count is still 1 from the first call, so the second one never reached the map callback.
    EXPECT_EQ(mapy.size(), 1u);
}

TEST(EksploatacjaAkcje, BandVisibilityByTheColumnChooserAndTheSplitBoxes)
{
    using namespace Qarn_ROgRol_Akcje;
    // The three sets of conditions are: no key chosen, each key chosen with the listed flags on,
    // and the key "Dystans" alone.
    TWarunkiPasm nic;
    nic.Klucz = [](const QString &) { return false; };
    TWarunkiPasm wszystko;
    wszystko.Klucz = [](const QString &) { return true; };
    wszystko.Identyfikatory = wszystko.Okresy = wszystko.KrajZagranica = true;
    wszystko.DaneJalowe = wszystko.ObrotyJalowe = wszystko.JaloweCan = true;
    wszystko.PoziomPaliwa = wszystko.KSY2Bit8 = true;
    TWarunkiPasm dystans;
    dystans.Klucz = [](const QString &k) { return k == QStringLiteral("Dystans"); };
    struct Case
    {
        const char *what;
        StronaPasm strona;
        int pasmo;
        const TWarunkiPasm *w;
        bool widoczne;
    };
    // A band number means something only together with its page: "Dystans" is band 7 of "Sumy" and
    // "Dzienne", 4 of "Komunikator" and 5 of "Okresowe". Bands 42 and 43 are asked under the same
    // conditions and differ: the first shows, the second stays hidden.
    for (const Case &c : {
                 Case{"'Obszar' of 'Sumy' with nothing chosen", StronaPasm::Sumy, 0, &nic, true},
                 Case{"'Ilość' of 'Sumy'", StronaPasm::Sumy, 4, &nic, true},
                 Case{"'Identyfikator' without its split box", StronaPasm::Sumy, 1, &nic, false},
                 Case{"'Identyfikator' with its split box", StronaPasm::Sumy, 1, &wszystko, true},
                 Case{"'Sumy' band 7 is 'Dystans'", StronaPasm::Sumy, 7, &dystans, true},
                 Case{"'Sumy' band 6 is not", StronaPasm::Sumy, 6, &dystans, false},
                 Case{"'Komunikator' band 1 always", StronaPasm::Komunikator, 1, &nic, true},
                 Case{"'Komunikator' band 4 is 'Dystans'", StronaPasm::Komunikator, 4, &dystans, true},
                 Case{"'Okresowe' band 5 is 'Dystans'", StronaPasm::Okresowe, 5, &dystans, true},
                 Case{"'Dzienne' band 7 is 'Dystans'", StronaPasm::Dzienne, 7, &dystans, true},
                 Case{"'Dzienne' idle bands need the run's data", StronaPasm::Dzienne, 33, &dystans, false},
                 Case{"'Dzienne' idle bands with all", StronaPasm::Dzienne, 36, &wszystko, true},
                 Case{"'Dzienne' band 43 needs CAN fuel", StronaPasm::Dzienne, 43, &wszystko, false},
                 Case{"'Dzienne' band 42 with fuel level and KSY2 bit 8", StronaPasm::Dzienne, 42, &wszystko, true},
         })
        EXPECT_EQ(PasmoWidoczne(c.strona, c.pasmo, *c.w), c.widoczne) << c.what;
}

TEST(EksploatacjaAkcje, ColumnVisibilityAppliedToTheLists)
{
    EkAkcjeFixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    Qarn_ROgRol_Akcje::TWarunkiPasm w;
    w.Klucz = [](const QString &k) { return k == QStringLiteral("Dystans"); };
    f.a().WidocznoscKolumn(w);
    // The ids are the band numbers used above: 0 and 4 show without any key chosen, and 7 comes
    // from "Dystans".
    const std::vector<int> sumy = f.w->Siatka(L::Sumy)->visibleColumnIds();
    EXPECT_EQ(sumy, (std::vector<int>{0, 4, 7})) << "Obszar, Ilość and Dystans";
    const std::vector<int> dzienne = f.w->Siatka(L::DzienneLista)->visibleColumnIds();
    EXPECT_EQ(dzienne, (std::vector<int>{0, 7}));
}

TEST(EksploatacjaAkcje, ArchiveSavedAndReadBackGivesTheSamePages)
{
    EkAkcjeFixture f;
    using L = TOQarn_EV_RaportOgRolnictwo;
    // Reports the fetch as done at once, so the run finishes inside bWyznaczClick and works on
    // what the cache holds.
    f.w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
        po();
    };
    const int day = int(velmo::dayNumber(velmo::today())) - 5;
    {
        TOEV_Odczyt cache;
        // The cache is filled under the serial number 5007, not the id 7, and for a day more on
        // each side than the period of the report.
        ASSERT_TRUE(cache.ZapiszDoCache(5007, velmo::test::dzienZKorytarzem(5007, day), day - 2,
                                        day + 2));
    }
    f.w->UstawOkres(day - 1, day + 1 + 86399.0 / 86400.0);
    f.w->bWyznaczClick();
    ASSERT_EQ(f.w->LiczbaObliczen(), 1);
    // Takes a snapshot of the row texts of five lists in a fixed order, so two runs can be
    // compared as a whole.
    auto strony = [&f] {
        std::vector<QStringList> out;
        for (L::Lista l : {L::DzienneLista, L::Okresowe, L::Sumy, L::Komunikator, L::DlaKierowcy})
            for (const TRekWierszaListy &r : f.w->Model(l)->rows())
                out.push_back(r.Teksty);
        return out;
    };
    const std::vector<QStringList> przed = strony();
    // Without this check two empty reports would count as equal further down.
    ASSERT_FALSE(przed.empty());

    QTemporaryDir out;
    const QString plik = out.filePath(QStringLiteral("tydzien.bie"));
    // the reader names the file it writes by its record version
    const QString zapisany = out.filePath(QStringLiteral("tydzien_v01.bie"));
    // The chooser is asked with true for the file to write and with false for the one to read. It
    // is kept outside the window, so it holds copies of the names and is removed again at the end
    // of the test.
    TOEV_Odczyt::ustawWyborPliku([plik, zapisany](bool zapis) { return zapis ? plik : zapisany; });
    ASSERT_TRUE(f.a().ArchDaneBtnClick());
    ASSERT_TRUE(QFile::exists(zapisany));
    // the cache emptied: only the archive still holds the events
    {
        TOEV_Odczyt cache;
        // Writes an empty set of events over the same days, so equal rows after this point cannot
        // come from the cache.
        ASSERT_TRUE(cache.ZapiszDoCache(5007, {}, day - 2, day + 2));
    }
    f.a().CzytajDaneZArchBtnClick();
    // Reading the archive runs the report by itself, without a press on the button.
    EXPECT_EQ(f.w->LiczbaObliczen(), 2);
    EXPECT_EQ(strony(), przed);
    // the flag lasts one run: the next reads the (empty) cache
    f.w->bWyznaczClick();
    // The third run differs from the first, which shows that the equal rows above really came from
    // the archive.
    EXPECT_NE(strony(), przed);
    TOEV_Odczyt::ustawWyborPliku({});
}

TEST(EksploatacjaAkcje, ANewRunStopsTheLocationsAndTheirLateTextsAreNeverApplied)
{
    EkAkcjeFixture f;
    f.w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
        po();
    };
    const int day = int(velmo::dayNumber(velmo::today())) - 5;
    {
        TOEV_Odczyt cache;
        ASSERT_TRUE(cache.ZapiszDoCache(5007, velmo::test::dzienZKorytarzem(5007, day), day - 2,
                                        day + 2));
    }
    // the options with "Pozycję" (byte 22) on
    {
        QFile o(f.w->FolderRaportu() + QStringLiteral("/cfg/RapRolnictwo_Opcje.cfg"));
        // The file is closed at the end of this block, so its bytes are written out before the
        // report is run.
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        QByteArray b(112, '\0');
        b[22] = 1;
        o.write(b);
    }
    // These two are shared between this thread and the one that looks up the locations, hence
    // atomic.
    std::atomic<bool> zwolnij{false};
    std::atomic<int> wywolania{0};
    f.a().ZrodlaAdresow = [&] {
        Qarn_ROgRol_Lokalizacje::TZrodla z;
        // Counts the call and then holds it until the test lets go, so the completion is surely
        // still at work when the new run starts.
        z.Lokalny = [&](double, double) {
            ++wywolania;
            while (!zwolnij)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            TRekAdresPozycji a;
            a.PelnyAdres = QStringLiteral("Długa#5");
            return a;
        };
        return z;
    };
    int odswiezenia = 0;
    // Counts how often a finished completion has been applied to the rows.
    f.a().PoLokalizacjach = [&odswiezenia] { ++odswiezenia; };
    f.w->UstawOkres(day - 1, day + 1 + 86399.0 / 86400.0);
    f.w->bWyznaczClick();
    ASSERT_EQ(f.w->LiczbaObliczen(), 1);
    f.a().WyznaczLokPozycjiBtnClick();
    EXPECT_TRUE(f.a().LokalizacjeGotowe());
    // Waits until the worker is inside the address source. Starting the new run earlier might stop
    // a completion that had not yet begun.
    ASSERT_TRUE(velmo::test::waitFor([&] { return wywolania.load() > 0; }, 5000));
    // a new run while the completion works: it is stopped
    f.w->bWyznaczClick();
    ASSERT_EQ(f.w->LiczbaObliczen(), 2);
    EXPECT_FALSE(f.a().LokalizacjeGotowe());
    // Let go only after the new run, so the address comes back too late for the rows it was meant
    // for.
    zwolnij = true;
    // The worker has to be finished before events are processed, or a late text might still be on
    // its way when the count is checked.
    ASSERT_TRUE(velmo::test::waitFor([&] { return !f.a().LokalizacjePracuja(); }, 5000));
    // Delivers what the worker may have queued, twice in case one event posts another. A count of
    // 0 then means the texts were dropped, not just delayed.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(odswiezenia, 0) << "the stopped completion's texts never reach the rows";
    // a completion of the current run is applied
    wywolania = 0;
    f.a().WyznaczLokPozycjiBtnClick();
    // This wait processes events, as the result is applied through this thread's event loop. The
    // source no longer holds its calls, because zwolnij stays true.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return odswiezenia == 1; }, 5000));
    EXPECT_GT(wywolania.load(), 0);
}

TEST(EksploatacjaAkcje, OptionsOkRunsAgainAndCancelDoesNot)
{
    EkAkcjeFixture f;
    f.w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
        po();
    };
    f.w->UstawOkres(46006.0, 46008.0 + 86399.0 / 86400.0);
    int zapomniane = 0;
    f.a().PoZmianieOpcji = [&zapomniane] { ++zapomniane; };
    // "LinieIn" shows the parameters window
    QString pokazane;
    // Takes the place of showing the dialog: it notes the class of the window and answers as if it
    // had been cancelled.
    f.a().PokazDialog = [&pokazane](QDialog &d) {
        pokazane = d.metaObject()->className();
        return false;
    };
    f.a().cxButton1Click();
    EXPECT_EQ(pokazane, QStringLiteral("TOQarn_RaportOgParametry"));
    // Cancel comes first because zapomniane is never reset: it has to be 0 after the cancel and 1
    // after OK.
    for (const bool ok : {false, true}) {
        f.a().PokazDialog = [ok](QDialog &) { return ok; };
        // The run count is read in each pass, so only the runs caused by this click are compared.
        const int przed = f.w->LiczbaObliczen();
        f.a().OpcjeBtnClick();
        EXPECT_EQ(f.w->LiczbaObliczen(), przed + (ok ? 1 : 0)) << ok;
        EXPECT_EQ(zapomniane, ok ? 1 : 0) << ok;
    }
}
