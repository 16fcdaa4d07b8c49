/*
 * Builds sample print-outs from fixed data and turns them into widgets to be pictured. The
 * document functions each write a PDF into a shared temporary folder and return its path, from
 * which stronaPDF renders one page into a label. The grid shots go through Kompozycja, which ties
 * a grid to its exporter and yields either a PDF for stronaPDF or a preview dialog.
 * komorkaPrzejazdu supplies the trip texts to the printed tables and to the grid columns other
 * than distance, so the same trips appear throughout.
 */
#include "reporting/ui/output/WydrukiShots.h"

#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukPDF_NW.h"
#include "reporting/output/Drukara.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace velmo {

namespace {

// The demonstration trips of one vehicle's week: where from, where to, distance and times.
struct Przejazd
{
    QString od, do_;
    int km10 = 0; // tenths of a kilometre
    // startMin counts minutes from midnight of the first day and runs past 1440 on later days;
    // minut is the length of the trip.
    int startMin = 0, minut = 0, vmax = 0;
};

// Built once, on first use, by arithmetic instead of random numbers, so each run gives the same 46
// trips. For i = 1 the trip goes from Łódź to Radom, covers 180 + 577 = 757 tenths (75.7 km),
// starts at minute 402 and lasts 49.
const std::vector<Przejazd> &przejazdy()
{
    static const std::vector<Przejazd> lista = [] {
        const char *miasta[] = {"Warszawa, ul. Grochowska 278",
                                "Łódź, ul. Piotrkowska 12",
                                "Kielce, ul. Zagnańska 84",
                                "Kraków, ul. Półłanki 18",
                                "Radom, ul. Żeromskiego 5",
                                "Częstochowa, al. NMP 40",
                                "Piotrków Tryb., ul. Wojska Polskiego 3",
                                "Skierniewice, ul. Sobieskiego 11"};
        std::vector<Przejazd> out;
        int minuta = 6 * 60 + 5;
        for (int i = 0; i < 46; ++i) {
            Przejazd p;
            p.od = QString::fromUtf8(miasta[i % 8]);
            // The two indexes, i and 3i + 1, differ by the odd number 2i + 1, so modulo 8 they
            // never meet and no trip ends where it began.
            p.do_ = QString::fromUtf8(miasta[(i * 3 + 1) % 8]);
            p.km10 = 180 + (i * 577) % 1900;
            p.minut = 12 + (i * 37) % 140;
            p.startMin = minuta;
            p.vmax = 62 + (i * 13) % 48;
            // The stop of at least 25 minutes keeps trips in order and apart: the first starts at
            // 365 and lasts 12, so the second starts at 365 + 12 + 25 = 402.
            minuta += p.minut + 25 + (i * 11) % 90;
            out.push_back(p);
        }
        return out;
    }();
    return lista;
}

// Splits a running minute count into day and clock time, the first day being 6. For 1500, 1500 /
// 1440 adds one day and the remaining 60 minutes give 01:00 on day 07. Nothing carries into the
// next month, so minuty must stay below 26 * 1440.
QString godzina(int minuty)
{
    const int dzien = 6 + minuty / 1440;
    minuty %= 1440;
    return QStringLiteral("2024-05-%1 %2:%3")
            .arg(dzien, 2, 10, QLatin1Char('0'))
            .arg(minuty / 60, 2, 10, QLatin1Char('0'))
            .arg(minuty % 60, 2, 10, QLatin1Char('0'));
}

// The order here is the column numbering used by the switch in komorkaPrzejazdu and by the grid,
// so all three must change together.
const QStringList kNaglowki = {QStringLiteral("Lp."),           QStringLiteral("Początek"),
                               QStringLiteral("Koniec"),        QStringLiteral("Miejsce startu"),
                               QStringLiteral("Miejsce końca"), QStringLiteral("Dystans [km]"),
                               QStringLiteral("Czas jazdy"),    QStringLiteral("V max")};

// Row 0 is the heading and row r shows trip r - 1. Past the last trip the data starts over: row 47
// shows the first trip again, but numbered 47.
QString komorkaPrzejazdu(int c, int r)
{
    if (r == 0)
        return kNaglowki.value(c);
    const Przejazd &p = przejazdy()[static_cast<size_t>(r - 1) % przejazdy().size()];
    switch (c) {
    case 0:
        return QString::number(r);
    case 1:
        return godzina(p.startMin);
    case 2:
        return godzina(p.startMin + p.minut);
    case 3:
        return p.od;
    case 4:
        return p.do_;
    case 5:
        // Whole-number arithmetic keeps exactly one decimal: 757 gives 75 and 7, so "75.7".
        return QStringLiteral("%1.%2").arg(p.km10 / 10).arg(p.km10 % 10);
    case 6:
        // Only the minutes are padded: 124 gives "2:04".
        return QStringLiteral("%1:%2").arg(p.minut / 60).arg(p.minut % 60, 2, 10, QLatin1Char('0'));
    default:
        return QString::number(p.vmax);
    }
}

// Odd rows leave Tlo as it came in, so a cell object reused from an even row would keep its tint.
void komorkaTabeli(int c, int r, TKomorkaDruku &k)
{
    k.Tekst = komorkaPrzejazdu(c, r);
    k.Rozmiar = 8;
    if (r == 0) {
        k.Tlo = kolorRGB(214, 226, 242);
    } else if (r % 2 == 0) {
        k.Tlo = kolorRGB(246, 248, 252);
    }
}

// The shots run in a program folder of their own: the shipped logos are copied into it.
void zapewnijLoga()
{
    const QString cel = programPath(QStringLiteral("gfx/logo/"));
    QDir().mkpath(cel);
    for (const char *n : {"Marven.jpg", "Velmo7.jpg"}) {
        const QString nazwa = QString::fromLatin1(n);
        // A logo already in place is kept, so this can be called before each document without
        // copying again.
        if (!QFile::exists(cel + nazwa))
            QFile::copy(executableFolder() + QStringLiteral("gfx/logo/") + nazwa, cel + nazwa);
    }
}

} // namespace

// strona counts from 0, but the message shows it from 1. A file that can't be loaded or has too
// few pages gives a label with text instead of a picture, which is why the document functions can
// return their path even when opening failed. The label is created without a parent.
QWidget *stronaPDF(const QString &plik, int strona, const QString &tytul)
{
    QPdfDocument doc;
    auto *l = new QLabel();
    l->setWindowTitle(tytul);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #6d737b; padding: 14px;"));
    if (doc.load(plik) != QPdfDocument::Error::None || strona >= doc.pageCount()) {
        l->setText(QStringLiteral("Brak strony %1 w %2").arg(strona + 1).arg(plik));
        return l;
    }
    const QSizeF pt = doc.pagePointSize(strona);
    // Scales the longer side to 1000, or 1100 for a landscape page, before the next line enlarges
    // it by 1.3. A page of 595 by 842 points ends up at about 919 by 1300 pixels.
    const double skala
            = 1000.0 / std::max(pt.width(), pt.height()) * (pt.width() > pt.height() ? 1.1 : 1.0);
    const QSize rozmiar = (pt * skala * 1.3).toSize();
    QImage obraz(rozmiar, QImage::Format_ARGB32_Premultiplied);
    // The render can be transparent where the page paints nothing; without the white, the label's
    // grey would show through.
    obraz.fill(Qt::white);
    const QImage render = doc.render(strona, rozmiar);
    QPainter p(&obraz);
    p.drawImage(0, 0, render);
    p.end();
    l->setPixmap(QPixmap::fromImage(obraz));
    // The extra 28 is the style sheet's padding of 14 on both sides, so the page fits uncut.
    l->resize(rozmiar + QSize(28, 28));
    return l;
}

namespace {

// The folder is created on the first call, shared by the shots and removed with its files at
// program end. The same name gives the same path, so both DrukPDF shots write the same file anew.
QString plikShota(const QString &nazwa)
{
    static QTemporaryDir dir;
    return dir.path() + u'/' + nazwa;
}

QString dokumentDrukPDF()
{
    zapewnijLoga();
    // This is global state: a name set here stays in force for whatever runs later.
    if (glowny::NazwaWPDF.isEmpty())
        glowny::NazwaWPDF = QStringLiteral("XML"); // as the global state's creation sets it
    const QString plik = plikShota(QStringLiteral("druk_pdf.pdf"));
    TODrukPDF pdf;
    if (!pdf.OtworzPlik(plik))
        return plik;
    pdf.LiczbaKolumn = 8;
    // With the heading in row 0, row 46 is the last of the 46 trips; a higher number would repeat
    // trips from the start.
    pdf.OstatniWiersz = 46;
    pdf.Komorka = komorkaTabeli;
    pdf.UstawStronePionowa(100);
    pdf.StronaTytulowa({QStringLiteral("Raport przejazdów"),
                        QStringLiteral("Pojazd: WX 1234A – Scania R450"),
                        QStringLiteral("Okres: 2024-05-06 00:00 - 2024-05-12 23:59")});
    int y = -1;
    pdf.DrukujTabele(y, false);
    pdf.ZapiszIZamknij();
    return plik;
}

// One printing object serves two different tables, so the column count, last row and cell source
// are all set again before the second DrukujTabele.
QString dokumentDrukPDF_NW()
{
    zapewnijLoga();
    const QString plik = plikShota(QStringLiteral("druk_pdf_nw.pdf"));
    TODrukPDF_NW pdf;
    if (!pdf.OtworzPlik(plik))
        return plik;
    // the summary and the daily table of the operation report, one below the other
    static const QStringList podsumowanie[] = {
            {QStringLiteral("Pozycja"), QStringLiteral("Wartość")},
            {QStringLiteral("Dystans całkowity [km]"), QStringLiteral("2 418.6")},
            {QStringLiteral("Czas jazdy"), QStringLiteral("41h 12m")},
            {QStringLiteral("Czas postoju z włączonym silnikiem"), QStringLiteral("3h 05m")},
            {QStringLiteral("Zużycie paliwa [l]"), QStringLiteral("712.4")},
            {QStringLiteral("Średnie spalanie [l/100 km]"), QStringLiteral("29.5")},
            {QStringLiteral("Prędkość maksymalna [km/h]"), QStringLiteral("89")},
    };
    pdf.LiczbaKolumn = 2;
    // The lambda below indexes podsumowanie directly by r, so this must remain the array's last
    // index.
    pdf.OstatniWiersz = 6;
    pdf.Komorka = [](int c, int r, TKomorkaDruku &k) {
        k.Tekst = podsumowanie[r].value(c);
        if (r == 0)
            k.Tlo = kolorRGB(214, 226, 242);
    };
    pdf.UstawStronePionowa(100);
    int y = pdf.NaglowekStrony({QStringLiteral("Raport eksploatacji"),
                                QStringLiteral("Pojazd: WX 1234A – Scania R450"),
                                QStringLiteral("Okres: 2024-05-06 - 2024-05-12")});
    pdf.DrukujTabele(y, true);
    // The same y is passed from the page heading through the first table and this gap to the
    // second table, which places them one below the other.
    TODrukPDF_NW::DodajOdstep(y, 40);
    pdf.LiczbaKolumn = 8;
    pdf.OstatniWiersz = 30;
    pdf.Komorka = komorkaTabeli;
    pdf.DrukujTabele(y, false);
    pdf.ZapiszIZamknij();
    return plik;
}

// The order of the locals matters: the new-page function refers to printer, and druk is given a
// pointer to drukara. Destruction runs in reverse, so each object outlives the one that uses it.
QString dokumentTekstowy()
{
    const QString plik = plikShota(QStringLiteral("druk_tekstowy.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(plik);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TODrukara drukara;
    drukara.UstawUrzadzenie(&printer, [&printer] { return printer.newPage(); });
    TODrukowanieTekstowe druk;
    druk.UstawDrukarke(&drukara);
    // Row 0 is the heading, followed by the first 40 trips. Each row is moved into druk, so w must
    // not be used after DodajWiersz.
    for (int r = 0; r <= 40; ++r) {
        auto w = std::make_unique<TRekWierszDruku>();
        for (int c = 0; c < 8; ++c)
            w->Komorki << komorkaPrzejazdu(c, r);
        if (r > 0 && r % 2 == 0)
            w->Tlo = kolorRGB(236, 242, 250);
        druk.DodajWiersz(std::move(w));
    }
    if (!druk.Rozpocznij(true))
        return plik;
    druk.Tytul = QStringLiteral("WX 1234A: Raport przejazdów");
    druk.OkresOd = QStringLiteral("2024-05-06 00:00");
    druk.OkresDo = QStringLiteral("2024-05-12 23:59");
    druk.WKolorze = true;
    druk.Drukuj();
    return plik;
}

// A report window's grid of the week's trips.
ReportGridView *siatkaPrzejazdow(QWidget *parent)
{
    using grid::ColumnSpec;
    using Model = grid::RowTableModel<int>;
    const Qt::Alignment prawo = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<Model::Column> kolumny;
    // Starting at 1 leaves out "Lp.", so the grid's first column, 0, shows "Początek".
    for (int c = 1; c < 8; ++c) {
        ColumnSpec s{c, kNaglowki[c], c >= 5 ? prawo : Qt::AlignLeft | Qt::AlignVCenter, 90};
        if (c == 6)
            s.caption = QStringLiteral("Czas|jazdy");
        if (c == 7)
            s.caption = QStringLiteral("V max|[km/h]");
        if (c == 5) {
            s.caption = QStringLiteral("Dystans|[km]");
            s.kind = grid::ValueKind::Real;
            s.decimals = 1;
            s.footer = grid::Aggregate::Sum;
            // Distance is returned as a number, unlike the text of the other columns, because the
            // footer has to sum it.
            kolumny.push_back({s, [](const int &r) {
                                   return przejazdy()[static_cast<size_t>(r)].km10 / 10.0;
                               }});
            continue;
        }
        // c is captured by value because the function is called after the loop has ended. The
        // grid's r is a trip index from 0, while komorkaPrzejazdu keeps row 0 for the heading,
        // hence r + 1.
        kolumny.push_back({s, [c](const int &r) {
                               return komorkaPrzejazdu(c, r + 1);
                           }});
    }
    auto *model = new Model(std::move(kolumny));
    std::vector<int> wiersze;
    for (int i = 0; i < static_cast<int>(przejazdy().size()); ++i)
        wiersze.push_back(i);
    model->setRows(std::move(wiersze));
    auto *view = new ReportGridView(parent);
    // The view becomes the owner of the model and frees it.
    model->setParent(view);
    view->setModel(model);
    view->applyLayout();
    // Widths in view column order, 714 in total, set after applyLayout so that the layout doesn't
    // replace them.
    const int szerokosci[] = {104, 104, 176, 176, 56, 56, 42};
    for (int c = 0; c < 7; ++c)
        view->table()->setColumnWidth(c, szerokosci[c]);
    return view;
}

// Keeps the grid and its exporter alive together, since wydruk is given pointers to the grid.
// Members are destroyed in reverse order: wydruk goes first, then okno, which deletes the grid as
// its child.
struct Kompozycja
{
    QWidget okno;
    ReportGridView *siatka;
    TOQarn_WydrukExportPDF wydruk;
    Kompozycja()
    {
        zapewnijLoga();
        auto *lay = new QVBoxLayout(&okno);
        siatka = siatkaPrzejazdow(&okno);
        lay->addWidget(siatka);
        // narrower on screen than the printable width: printed at its own widths
        okno.resize(720, 420);
        // The window isn't shown here, so the grid gets its size by hand and doesn't wait for the
        // layout.
        siatka->resize(700, 400);
        wydruk.Kompozycja = {siatka};
        wydruk.Kontrolka = siatka;
        wydruk.Tytuly
                = {QStringLiteral("Wygenerowany przez: XML"), QStringLiteral("Raport przejazdów"),
                   QStringLiteral("Pojazd: WX 1234A – Scania R450"),
                   QStringLiteral("Okres: 2024-05-06 - 2024-05-12")};
    }
};

} // namespace

// Each shot builds its own document or composition inside its function, so none needs another to
// have run first.
void registerReportOutputShots()
{
    registerShot(QStringLiteral("DrukPDF_strona1"), [] {
        return stronaPDF(dokumentDrukPDF(), 0, QStringLiteral("TODrukPDF – strona 1"));
    });
    registerShot(QStringLiteral("DrukPDF_strona2"), [] {
        return stronaPDF(dokumentDrukPDF(), 1, QStringLiteral("TODrukPDF – strona 2"));
    });
    registerShot(QStringLiteral("DrukPDF_NW_strona1"), [] {
        return stronaPDF(dokumentDrukPDF_NW(), 0, QStringLiteral("TODrukPDF_NW – strona 1"));
    });
    registerShot(QStringLiteral("DrukowanieTekstowe_strona1"), [] {
        return stronaPDF(dokumentTekstowy(), 0, QStringLiteral("TODrukowanieTekstowe – strona 1"));
    });
    registerShot(QStringLiteral("Qarn_WydrukExportPDF_strona1"), [] {
        // A local composition is enough here: once the PDF is written, stronaPDF needs only the
        // file.
        Kompozycja k;
        const QString plik = plikShota(QStringLiteral("eksport_siatki.pdf"));
        k.wydruk.EksportujPDF(plik);
        return stronaPDF(plik, 0, QStringLiteral("TOQarn_WydrukExportPDF – strona 1"));
    });
    registerShot(QStringLiteral("Qarn_WydrukExportPDF_podglad"), []() -> QWidget * {
        auto *k = new Kompozycja;
        QPrintPreviewDialog *dlg = k->wydruk.UtworzPodglad();
        if (!dlg)
            return nullptr;
        dlg->resize(1000, 760);
        // the composition lives as long as the preview
        QObject::connect(dlg, &QObject::destroyed, [k] { delete k; });
        return dlg;
    });
}

} // namespace velmo
