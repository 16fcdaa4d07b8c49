// The operation report's outputs: the CSV of every page byte for byte against the page's own
// cells, the PDFs read back as text, direct printing into "wydruk.pdf", a target that cannot be
// written, and the unattended entries of the periodic reports.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "platform/ProgramFolder.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/operation/EV_ROgol_Eksport.h"
#include "reporting/operation/EV_ROgol_KomorkiPodsumowania.h"
#include "reporting/operation/OperationReportDaySupport.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/GridExport.h"
#include "reporting/ui/operation/EV_ROgol_StronaDlaKierowcy.h"
#include "reporting/ui/operation/EV_ROgol_StronaObszarow.h"
#include "reporting/ui/operation/EV_ROgol_StronaPodsumowania.h"
#include "reporting/ui/operation/EV_ROgol_StronaSum.h"
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using R = TRekZdarzenie;
using namespace EV_ROgol_Eksport;
using velmo::test::dzienZKorytarzem;

// Reads a PDF back through the external program pdftotext, which must be on the path; "-" sends
// the text to standard output. On failure a marker text is returned, so a check for expected text
// fails and prints the reason.
QString pdfTekst(const QString &plik)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), plik, QStringLiteral("-")});
    // waitForFinished also gives false when the program could not be started or took longer than
    // 30 seconds.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What the CSV file of a table must hold, built here from the cells: the title line with one ";"
// per column, one line per row with ";" after every cell, CR LF, cp1250, and in the data cells a
// point or comma between two digits turned into the chosen separator.
QByteArray oczekiwanyCsv(const QString &tytul, int kolumn, int n,
                         const std::function<QString(int, int)> &tekst, bool kropka)
{
    // The digits on both sides are only looked at and not consumed, so separators that share a
    // digit are both found: "3.4.5" becomes "3,4,5".
    static const QRegularExpression sep(QStringLiteral("(?<=\\d)[.,](?=\\d)"));
    QByteArray out = velmo::toCp1250(tytul) + QByteArray(kolumn, ';') + "\r\n";
    // Row 0 holds the headings and n counts the data rows, so the loop includes n. The headings go
    // through the separator rule as well; only the title line above is exempt.
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c < kolumn; ++c) {
            QString t = tekst(c, r);
            // The shortest text the rule can change has three characters, such as "1,5".
            if (t.size() >= 3)
                t.replace(sep, kropka ? QStringLiteral(".") : QStringLiteral(","));
            out += velmo::toCp1250(t) + ';';
        }
        out += "\r\n";
    }
    return out;
}

// The report window after a run over the fixture day, with the global state and the logos.
struct OknoEksportu : ::testing::Test
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOCacheDanychB names;
    TOCacheUwag uwagi;
    // A pointer, because the window may be created only in SetUp, after the options, the vehicle
    // source and the cache are ready. As it is declared after the global state, it is also
    // destroyed before it.
    std::unique_ptr<TOEV_RaportOgolny> w;
    int day = 0;

    // Prepares the options, logos, vehicle and day cache first and creates the window last, then
    // runs it over the fixture day. An ASSERT that fails here keeps the test body from running.
    void SetUp() override
    {
        g.UstawOpcjeZaawDomyslne();
        velmo::test::installLogos(dir.path());
        velmo::TDanePojazdu v;
        v.Id = 4;
        v.SN = 5004;
        v.Nazwa = QStringLiteral("Ciężarowy 2");
        velmo::ustawZrodloPojazdow(
                std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));
        day = int(velmo::dayNumber(velmo::today())) - 3;
        {
            // The object that writes the cache lives only for this block; the window reads the day
            // back through a reader of its own.
            TOEV_Odczyt cache;
            ASSERT_TRUE(cache.ZapiszDoCache(v.SN, dzienZKorytarzem(v.SN, day), day - 2, day));
        }
        w = std::make_unique<TOEV_RaportOgolny>();
        w->UstawPojazd(v.Id);
        w->UstawOkres(day, day + 86399.0 / 86400);
        // Called directly, so the run is finished on return without pumping events.
        w->PoPobraniuZdarzen();
        ASSERT_TRUE(w->ZakonczonoObliczenia());
        // Forgets what was recorded during the preparation, so that the counts of dialogs,
        // openings and messages in the tests start from zero.
        ui->clear();
    }

    // The grid model of a page of kinds, by the page's index.
    const velmo::grid::TModelFunkcjiKomorek *model(int strona) const
    {
        switch (strona) {
        case StronaDzienne:
            return w->StronaDzienne()->Model();
        case StronaOkresowe:
            return w->StronaOkresowe()->Model();
        case StronaSumy:
            return w->StronaSumy()->ePodsSzczeg()->Model();
        case StronaObszary:
            return w->StronaObszary()->ePobytyObs()->Model();
        case StronaKomunikator:
            return w->StronaKomunikator()->Model();
        case StronaDlaKierowcy:
            return w->StronaDlaKierowcy()->Model();
        case StronaKorytarze:
            return w->StronaKorytarze()->Model();
        case StronaKomponenty:
            return w->StronaKomponenty()->Model();
        // The details and the summary have no model of this type, and oczekiwany() builds their
        // cells in branches of its own.
        default:
            return nullptr;
        }
    }

    // The CSV of page `strona` as the page's cells give it while units are left out.
    QByteArray oczekiwany(int strona, bool kropka)
    {
        // durations take their clock form in files
        velmo::grid::ExportTextScope tryb;
        // The flag is shared state of the report that its cell functions read: while it is up they
        // leave out units. It has to come down again below, or the grids would lose their units
        // too.
        w->raport().EksportCSV = true;
        // The driver's page holds texts filled in beforehand, so raising the flag is not enough.
        // The page is filled for the file here and filled again for the screen at the end.
        const bool kierowca = strona == StronaDlaKierowcy;
        if (kierowca)
            w->raport().WypelnijDlaKierowcy(w->ePojazd()->text(), w->Od(), w->Do(), true);
        QByteArray out;
        const QString tytul = w->ePojazd()->text() + TytulCsv(strona);
        if (strona == StronaSzczegoly) {
            // The visible columns in the order of the grid, so the expected file follows the page
            // and not the full list of columns.
            std::vector<int> ids = w->Ekran()->visibleColumnIds();
            const auto *m = static_cast<const EV_ROgol_Szczegoly::TModelSzczegolow *>(
                    w->Ekran()->model());
            const auto &rows = m->rows();
            out = oczekiwanyCsv(
                    tytul, int(ids.size()), int(rows.size()),
                    [&](int c, int r) {
                        // Row 0 asks for the headings and has no record, hence the null pointer.
                        // Data row r lies at index r - 1.
                        return EV_ROgol_Szczegoly::TekstSzczegolow(m->columnOf(ids[size_t(c)]),
                                                                   r == 0 ? nullptr
                                                                          : rows[size_t(r - 1)],
                                                                   r == 0, m->kontekst())
                                .Tekst;
                    },
                    kropka);
        } else if (strona == StronaPodsumowanie) {
            namespace K = EV_ROgol_KomorkiPodsumowania;
            const auto ctx = w->raport().KontekstKomorek(1);
            const auto rodzaje = w->raport().WierszePodsumowania.lista();
            out = oczekiwanyCsv(
                    tytul, 2, int(rodzaje.size()),
                    [&](int c, int r) {
                        if (r == 0)
                            return c == 0 ? QStringLiteral("Parametr") : QStringLiteral("Wartość");
                        const int k = rodzaje[size_t(r - 1)];
                        // Kind 0 is an empty line of the summary: both of its cells are blank and
                        // its line in the file is ";;".
                        return k == 0   ? QString()
                               : c == 0 ? K::NazwaRodzaju(k, ctx)
                                        : K::WartoscRodzaju(k, ctx);
                    },
                    kropka);
        } else {
            const auto *m = model(strona);
            out = oczekiwanyCsv(
                    tytul, m->LiczbaKolumn(), m->LiczbaWierszy(),
                    [&](int c, int r) { return m->Komorka(c, r).Tekst; }, kropka);
        }
        // Lowered before the driver's page is filled again, so that this second filling is made
        // for the screen.
        w->raport().EksportCSV = false;
        if (kierowca)
            w->raport().WypelnijDlaKierowcy(w->ePojazd()->text(), w->Od(), w->Do(), false);
        return out;
    }

    // Exports the page as a user would and returns the bytes written. The answer to the save
    // dialog is queued before the click, because the dialog is asked for during it. The marker
    // text tells a missing file from an empty one.
    QByteArray zapiszCsv(int strona, const QString &nazwa)
    {
        const QString plik = dir.file(nazwa);
        ui->queueSaveFile(plik);
        // The summary page can show an event list in place of its tables. List 0 selects the
        // tables, whatever an earlier export left active.
        w->StronaPodsumowania()->UstawListaAktywna(0);
        w->UstawAktywnaStrone(strona);
        w->BitBtn3Click();
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
};

// The ten pages whose tables are written both as CSV and as PDF. The eco page is not among them,
// since it gives no CSV and no direct printout.
const int kStronyTabel[] = {
        StronaSzczegoly, StronaPodsumowanie, StronaDzienne,     StronaOkresowe,  StronaSumy,
        StronaObszary,   StronaKomunikator,  StronaDlaKierowcy, StronaKorytarze, StronaKomponenty};

} // namespace

// Compares each page's file with one built independently from the same cells, then makes sure the
// grid still shows units, so that their absence from the file means something.
TEST_F(OknoEksportu, TheCsvOfEveryPageHoldsItsCellsWithoutUnitsInBothSeparators)
{
    for (bool kropka : {false, true}) {
        g.Config2Cfg.cbCSVKropka = kropka;
        for (int strona : kStronyTabel) {
            SCOPED_TRACE(strona);
            SCOPED_TRACE(kropka);
            // The file is written before the expected text is built, since oczekiwany() changes
            // the report's flags and refills the driver's page.
            const QByteArray bajty = zapiszCsv(strona, QStringLiteral("s%1.csv").arg(strona));
            const QByteArray wzor = oczekiwany(strona, kropka);
            // Compared as text in UTF-8 and not as raw bytes, so that a difference is readable in
            // the message.
            EXPECT_EQ(velmo::fromCp1250(bajty).toStdString(),
                      velmo::fromCp1250(wzor).toStdString());
            EXPECT_TRUE(bajty.startsWith(
                    velmo::toCp1250(QString(w->ePojazd()->text() + TytulCsv(strona)))));
        }
    }
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    // the units the grid shows are left out of the file, and the flag is down again
    const auto *dz = model(StronaDzienne);
    // Looks for a unit in the first data row on the screen. Without one the check of the file
    // further down would prove nothing.
    bool zJednostka = false;
    for (int c = 0; c < dz->LiczbaKolumn() && !zJednostka; ++c)
        zJednostka = dz->Komorka(c, 1).Tekst.contains(QStringLiteral("km"));
    EXPECT_TRUE(zJednostka);
    EXPECT_FALSE(w->raport().EksportCSV);
    const QByteArray dzienne = zapiszCsv(StronaDzienne, QStringLiteral("d.csv"));
    // Piece 0 is the title, 1 the headings and 2 the first data row. Each piece keeps its CR, and
    // the last one is the empty rest after the final line end.
    const QList<QByteArray> linie = dzienne.split('\n');
    ASSERT_GE(linie.size(), 3);
    EXPECT_FALSE(linie[2].contains("km")) << linie[2].toStdString();
    // every line ends with ";" before its CR LF, the title line has one ";" per column
    for (const QByteArray &l : linie.mid(0, linie.size() - 1))
        EXPECT_TRUE(l.endsWith(";\r")) << l.toStdString();
    EXPECT_EQ(linie[0].count(';'), dz->LiczbaKolumn());
}

TEST_F(OknoEksportu, EveryPdfOpensWithItsTitleLinesAndHeadings)
{
    const QString pojazd = w->ePojazd()->text();
    for (int strona : kStronyTabel) {
        SCOPED_TRACE(strona);
        const QString plik = dir.file(QStringLiteral("p%1.pdf").arg(strona));
        ui->queueSaveFile(plik);
        // Set for every page, so the summary's PDF is that of its tables and not of an event list.
        w->StronaPodsumowania()->UstawListaAktywna(0);
        w->UstawAktywnaStrone(strona);
        w->BitBtn2Click();
        ASSERT_TRUE(QFile::exists(plik));
        const QString t = pdfTekst(plik);
        // The details have title lines of their own wording, so they are checked here and skip the
        // common checks below.
        if (strona == StronaSzczegoly) {
            EXPECT_TRUE(t.contains(QStringLiteral("Raport eksploatacji dla pojazdu: ") + pojazd))
                    << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("W dniach: "))) << t.toStdString();
            continue;
        }
        EXPECT_TRUE(t.contains(TytulPdf(strona))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Pojazd: ") + pojazd)) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Okres: "))) << t.toStdString();
        QString naglowek;
        if (strona == StronaPodsumowanie)
            naglowek = QStringLiteral("Parametr");
        else if (const auto *m = model(strona))
            naglowek = m->Komorka(0, 0).Tekst.section(u'|', 0, 0);
        // The heading is cut at the first "|" above, as "A|B" stands for more than one part of a
        // heading. A page whose first heading is empty is not checked for it.
        if (!naglowek.isEmpty()) {
            EXPECT_TRUE(t.contains(naglowek)) << naglowek.toStdString() << "\n" << t.toStdString();
        }
    }
    // the summary PDF: its inputs table follows; "(Całość)" names the sub-period
    const QString pods = pdfTekst(dir.file(QStringLiteral("p1.pdf")));
    // The file's number is that of the page, and the summary is page 1.
    EXPECT_TRUE(pods.contains(QStringLiteral("(Całość)"))) << pods.toStdString();
    EXPECT_TRUE(pods.contains(QStringLiteral("Wejście"))) << pods.toStdString();
    // the dialog each time, one opening of each file, no message
    EXPECT_EQ(ui->callsOf(QStringLiteral("save")).size(), 10);
    // One for each of the ten pages in kStronyTabel.
    EXPECT_EQ(ui->callsOf(QStringLiteral("open")).size(), 10);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
}

TEST_F(OknoEksportu, DirectPrintingOverwritesWydrukPdfAndOpensItEachTime)
{
    // Direct printing asks for no file name; its target is this fixed name in the program folder.
    const QString plik = velmo::programPath(QStringLiteral("wydruk.pdf"));
    w->UstawAktywnaStrone(StronaKorytarze);
    w->BitBtn4Click();
    ASSERT_TRUE(QFile::exists(plik));
    EXPECT_TRUE(pdfTekst(plik).contains(TytulPdf(StronaKorytarze)));
    w->UstawAktywnaStrone(StronaKomponenty);
    w->BitBtn4Click();
    EXPECT_TRUE(pdfTekst(plik).contains(TytulPdf(StronaKomponenty)));
    // The title of the first printout must be gone, which shows that the file was replaced and not
    // added to.
    EXPECT_FALSE(pdfTekst(plik).contains(TytulPdf(StronaKorytarze)));
    const auto otwarte = ui->callsOf(QStringLiteral("open"));
    ASSERT_EQ(otwarte.size(), 2);
    // Canonical paths are compared, so two spellings of the same file count as equal.
    EXPECT_EQ(QFileInfo(otwarte[1].text).canonicalFilePath(), QFileInfo(plik).canonicalFilePath());
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
    // the eco page has no printout
    w->UstawAktywnaStrone(StronaEco);
    w->BitBtn4Click();
    EXPECT_EQ(ui->callsOf(QStringLiteral("open")).size(), 2);
}

TEST_F(OknoEksportu, ATargetThatCannotBeWrittenIsToldAndLeavesNoFile)
{
    // "wydruk.pdf" held by something else: here a folder of that name stands in its place
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("wydruk.pdf")));
    // The folder's contents before the failures, taken after the blocking folder was made so that
    // it belongs to both lists.
    const QStringList przed
            = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    w->UstawAktywnaStrone(StronaDzienne);
    w->BitBtn4Click();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages()[0].startsWith(QStringLiteral("Błąd zapisu pliku")));
    EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).isEmpty());
    // a CSV into a folder that does not exist
    ui->queueSaveFile(dir.file(QStringLiteral("brak/plik.csv")));
    // The daily page is still the active one. Its message is the second, after the one from
    // printing.
    w->BitBtn3Click();
    EXPECT_EQ(ui->messages().size(), 2);
    // unattended, the failure goes to the trace instead of a box nobody would close
    EXPECT_EQ(w->PdfSumyDzienne(dir.file(QStringLiteral("brak/auto.pdf"))), WynikEksportu::Blad);
    EXPECT_EQ(w->CsvKorytarze(dir.file(QStringLiteral("brak/auto.csv"))), WynikEksportu::Blad);
    // Still two: the unattended entries reported through their result and the trace only.
    EXPECT_EQ(ui->messages().size(), 2);
    EXPECT_TRUE(dir.read(QStringLiteral("TraceAutoRP.txt")).contains("brak/auto.pdf"));
    QStringList po = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    // The trace is the one new file that is expected. With it taken out, the lists are equal only
    // if no partial file and no folder "brak" was left behind.
    po.removeAll(QStringLiteral("TraceAutoRP.txt"));
    EXPECT_EQ(po, przed);
}

TEST_F(OknoEksportu, TheUnattendedEntriesWriteTheirFilesWithoutDialogsOrOpening)
{
    using Wpis = WynikEksportu (TOEV_RaportOgolny::*)(const QString &);
    // One row for each entry. The entry is a pointer to a member function, so a single loop can
    // call them all on the same window.
    struct Przypadek
    {
        Wpis wpis;
        const char *plik;
        QString tekst; // what the PDF's text holds ("" for a CSV)
        // Whether a file is expected. Only the eco CSV, the last case, sets it to false.
        bool zapisuje = true;
    };
    const Przypadek przypadki[] = {
            {&TOEV_RaportOgolny::PdfPodsumowanie, "EksploatacjaSuma.pdf",
             TytulPdf(StronaPodsumowanie)},
            {&TOEV_RaportOgolny::PdfSumyDzienne, "EksploatacjaSumaDzienna.pdf",
             TytulPdf(StronaDzienne)},
            {&TOEV_RaportOgolny::PdfObszary, "EksploatacjaObszary.pdf", TytulPdf(StronaObszary)},
            {&TOEV_RaportOgolny::PdfKomunikator, "EksploatacjaKomunikator.pdf",
             TytulPdf(StronaKomunikator)},
            {&TOEV_RaportOgolny::PdfKorytarze, "EksploatacjaKorytarze.pdf",
             TytulPdf(StronaKorytarze)},
            {&TOEV_RaportOgolny::PdfTemperatury, "EksploatacjaTemperatury.pdf",
             QStringLiteral("Lista pomiarów temperatury")},
            {&TOEV_RaportOgolny::PdfEco, "EksploatacjaEco.pdf", QString()},
            {&TOEV_RaportOgolny::PdfDlaKierowcy, "Eksploatacja.pdf", TytulPdf(StronaDlaKierowcy)},
            {&TOEV_RaportOgolny::CsvPodsumowanie, "EksploatacjaSuma.csv", QString()},
            {&TOEV_RaportOgolny::CsvSumyDzienne, "EksploatacjaSumaDzienna.csv", QString()},
            {&TOEV_RaportOgolny::CsvObszary, "EksploatacjaObszary.csv", QString()},
            {&TOEV_RaportOgolny::CsvKomunikator, "EksploatacjaKomunikator.csv", QString()},
            {&TOEV_RaportOgolny::CsvKorytarze, "EksploatacjaKorytarze.csv", QString()},
            {&TOEV_RaportOgolny::CsvDlaKierowcy, "Eksploatacja.csv", QString()},
            {&TOEV_RaportOgolny::CsvTemperatury, "EksploatacjaTemperatury.csv", QString()},
            {&TOEV_RaportOgolny::CsvEco, "EksploatacjaEco.csv", QString(), false},
    };
    // The target folder has to be there beforehand; an entry whose folder is missing fails instead
    // of creating it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("temp")));
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.plik);
        const QString plik = dir.file(QStringLiteral("temp/") + QString::fromLatin1(p.plik));
        // a page with nothing to write tells so, unlike a failed write
        EXPECT_EQ((w.get()->*p.wpis)(plik),
                  p.zapisuje ? WynikEksportu::Zapisany : WynikEksportu::Anulowany);
        EXPECT_EQ(QFile::exists(plik), p.zapisuje);
        // The name of the unattended target is global state. Were it left set after an entry, a
        // later export by the user could go there without asking.
        EXPECT_TRUE(g.PlikEksportuAuto.isEmpty());
        // An empty text means that only the existence of the file is checked, as for the CSV files
        // and the eco PDF.
        if (!p.tekst.isEmpty()) {
            EXPECT_TRUE(pdfTekst(plik).contains(p.tekst)) << pdfTekst(plik).toStdString();
        }
    }
    // the temperature CSV: the vehicle, a blank and the list's title before the separators
    EXPECT_TRUE(dir.read(QStringLiteral("temp/EksploatacjaTemperatury.csv"))
                        .startsWith(velmo::toCp1250(
                                QString(w->ePojazd()->text()
                                        + QStringLiteral(" Lista pomiarów temperatury;")))));
    // no dialog, no opening, no message: the user-interface service saw nothing
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
    EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).isEmpty());
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();

    // after the temperature entry the summary entry writes the summary tables again
    w->PdfTemperatury(dir.file(QStringLiteral("temp/t.pdf")));
    // The temperature entry writes an event list of the summary page. The summary entry must go
    // back to list 0, or its file would hold the temperatures again.
    w->PdfPodsumowanie(dir.file(QStringLiteral("temp/s.pdf")));
    const QString s = pdfTekst(dir.file(QStringLiteral("temp/s.pdf")));
    EXPECT_TRUE(s.contains(TytulPdf(StronaPodsumowanie))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("Parametr"))) << s.toStdString();
    EXPECT_EQ(w->StronaPodsumowania()->ListaAktywna(), 0);

    // a later interactive export asks for its file again
    ui->queueSaveFile(QString());
    w->UstawAktywnaStrone(StronaDzienne);
    w->BitBtn2Click();
    // The queued empty name cancels the dialog. That it was asked for once shows that the
    // unattended mode has ended.
    EXPECT_EQ(ui->callsOf(QStringLiteral("save")).size(), 1);
}

// --- the outputs on tables of the tests' own -----------------------------------------------------

namespace {

// Feeds the export functions with tables given by the test, without a report window. The test
// fills wiersze, and the source reads it when an export asks for the table.
struct Tabele
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::vector<QStringList> wiersze; // row 0 the headings
    Tabele()
    {
        g.UstawOpcjeZaawDomyslne();
        velmo::test::installLogos(dir.path());
    }
    // The callbacks keep a pointer to this object, so it must outlive the source, and rows changed
    // later are seen by the next export.
    TZrodlo zrodlo()
    {
        TZrodlo z;
        z.Pojazd = QStringLiteral("WX 1234A");
        z.Od = 46000;
        z.Do = 46001;
        z.NazwaOkresu = QStringLiteral("Całość");
        // The page, the kind and the CSV flag are ignored: every table asked for is the same one.
        z.Tabela = [this](int, Rodzaj, bool) {
            TTabela t;
            t.Kolumny = int(wiersze.front().size());
            // The heading row is not counted, so a single row of headings gives a table with N =
            // 0. At least that row must be present, as front() on an empty vector is undefined.
            t.N = int(wiersze.size()) - 1;
            t.Komorka = [this](int c, int r, TKomorkaDruku &k) {
                // value() gives an empty text past the end of the list, so a row shorter than the
                // headings is filled with blank cells.
                k.Tekst = wiersze[size_t(r)].value(c);
            };
            return t;
        };
        return z;
    }
};

} // namespace

TEST(OperationReportOutputs, TheSeparatorRuleTouchesDataCellsBetweenDigitsOnly)
{
    Tabele t;
    // The cells stand on both sides of the rule. "2026.01.02" and "3.4.5" change at both places;
    // "a.b", "ab,cd", ".5" with no digit before the point and "x1.y" with none after it stay as
    // they are.
    t.wiersze = {{"Dystans 1.5", "Czas", "A", "B", "C"},
                 {"12.5 km", "2026.01.02", "a.b", "1,5", ".5"},
                 {"7,25", "x1.y", "12", "3.4.5", "ab,cd"}};
    struct Przypadek
    {
        bool kropka;
        QByteArray wiersz1, wiersz2;
    };
    const Przypadek przypadki[] = {
            {false, "12,5 km;2026,01,02;a.b;1,5;.5;\r\n", "7,25;x1.y;12;3,4,5;ab,cd;\r\n"},
            {true, "12.5 km;2026.01.02;a.b;1.5;.5;\r\n", "7.25;x1.y;12;3.4.5;ab,cd;\r\n"},
    };
    for (const Przypadek &p : przypadki) {
        t.g.Config2Cfg.cbCSVKropka = p.kropka;
        // Both cases write to the same name, so the second export also has to replace the first
        // file completely.
        const QString plik = t.dir.file(QStringLiteral("t.csv"));
        t.ui->queueSaveFile(plik);
        ASSERT_EQ(Csv(StronaDzienne, 0, t.zrodlo()), WynikEksportu::Zapisany);
        // the title is left as it is; five columns give five ";" after it
        const QByteArray naglowek
                = p.kropka ? "Dystans 1.5;Czas;A;B;C;\r\n" : "Dystans 1,5;Czas;A;B;C;\r\n";
        EXPECT_EQ(t.dir.read(QStringLiteral("t.csv")),
                  "WX 1234A Raport eksploatacji - podsumowanie dzienne;;;;;\r\n" + naglowek
                          + p.wiersz1 + p.wiersz2);
    }
}

TEST(OperationReportOutputs, APageWithoutRowsStillWritesItsTitleAndHeadings)
{
    Tabele t;
    // Headings only, which makes N zero: the outputs have columns but no data rows.
    t.wiersze = {{"Korytarz", "Wjazd", "Dystans"}};
    const QString csv = t.dir.file(QStringLiteral("k.csv"));
    t.ui->queueSaveFile(csv);
    ASSERT_EQ(Csv(StronaKorytarze, 0, t.zrodlo()), WynikEksportu::Zapisany);
    // Three columns give three ";" after the title, and the file ends after the line of headings.
    EXPECT_EQ(t.dir.read(QStringLiteral("k.csv")), "WX 1234A Raport eksploatacji - przejazdy "
                                                   "korytarzami;;;\r\nKorytarz;Wjazd;Dystans;\r\n");
    const QString pdf = t.dir.file(QStringLiteral("k.pdf"));
    t.ui->queueSaveFile(pdf);
    ASSERT_EQ(Pdf(StronaKorytarze, 0, t.zrodlo()), WynikEksportu::Zapisany);
    const QString tekst = pdfTekst(pdf);
    for (const QString &s : {TytulPdf(StronaKorytarze), QStringLiteral("Pojazd: WX 1234A"),
                             QStringLiteral("Korytarz"), QStringLiteral("Dystans")})
        EXPECT_TRUE(tekst.contains(s)) << s.toStdString() << "\n" << tekst.toStdString();
}

TEST(OperationReportOutputs, EventListsByKind)
{
    Tabele t;
    t.wiersze = {{"Czas", "Opis", "Ilość"}, {"08:00", "Tankowanie", "50.5"}};
    TZrodlo z = t.zrodlo();
    // kind 0: no PDF and no dialog
    z.RodzajListy = 0;
    // The second argument selects the event list of the summary page, and RodzajListy says which
    // kind of list it is. For kind 0 the export ends as cancelled before any file is asked for.
    EXPECT_EQ(Pdf(StronaPodsumowanie, 1, z), WynikEksportu::Anulowany);
    EXPECT_TRUE(t.ui->callsOf(QStringLiteral("save")).isEmpty());
    // kind 14: the CSV title is the vehicle, a blank and the list's title; the PDF's title lines
    z.RodzajListy = 14;
    t.ui->queueSaveFile(t.dir.file(QStringLiteral("l.csv")));
    ASSERT_EQ(Csv(StronaPodsumowanie, 1, z), WynikEksportu::Zapisany);
    EXPECT_TRUE(t.dir.read(QStringLiteral("l.csv"))
                        .startsWith(velmo::toCp1250(QStringLiteral(
                                "WX 1234A Lista "
                                "tankowań;;;\r\nCzas;Opis;Ilość;\r\n08:00;Tankowanie;50,5;\r\n"))));
    t.ui->queueSaveFile(t.dir.file(QStringLiteral("l.pdf")));
    ASSERT_EQ(Pdf(StronaPodsumowanie, 1, z), WynikEksportu::Zapisany);
    const QString tekst = pdfTekst(t.dir.file(QStringLiteral("l.pdf")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Lista tankowań"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Okres: Całość"))) << tekst.toStdString();
    // a kind without a title writes the vehicle alone
    z.RodzajListy = 22;
    t.ui->queueSaveFile(t.dir.file(QStringLiteral("m.csv")));
    ASSERT_EQ(Csv(StronaPodsumowanie, 1, z), WynikEksportu::Zapisany);
    EXPECT_TRUE(t.dir.read(QStringLiteral("m.csv")).startsWith("WX 1234A;;;\r\n"));

    // Samples of kinds and their titles. The input number is the kind less 1 for kinds 3 and 13
    // (13 gives 12) and the kind less 15 for 29 and 47 (47 gives 32). Kind 25 takes its name from
    // the second argument; 0, 22 and 48 have no title.
    const std::pair<int, const char *> tytuly[]
            = {{1, "Lista włączeń stacyjki"},
               {3, "Lista aktywacji wejścia 2"},
               {13, "Lista aktywacji wejścia 12"},
               {29, "Lista aktywacji wejścia 14"},
               {47, "Lista aktywacji wejścia 32"},
               {21, "Lista skoków licznika paliwa"},
               {25, "RQ1: Kod"},
               {27, "Lista zaników działania licznika kilometrów"},
               {0, ""},
               {22, ""},
               {48, ""}};
    for (const auto &[rodzaj, tytul] : tytuly)
        EXPECT_EQ(TytulListy(rodzaj, QStringLiteral("Kod")), QString::fromUtf8(tytul)) << rodzaj;
}

TEST(OperationReportOutputs, TheSummaryPdfPutsTheEventListOnAPageOfItsOwnOnlyWhenItHasRows)
{
    Tabele t;
    t.wiersze = {{"Parametr", "Wartość"}, {"Dystans", "12"}};
    TZrodlo z = t.zrodlo();
    // A copy of the original function, since z.Tabela is replaced below. Calling z.Tabela itself
    // from the new function would call it without end.
    auto tabela = z.Tabela;
    z.Tabela = [tabela](int s, Rodzaj r, bool csv) {
        TTabela x = tabela(s, r, csv);
        // Each kind of table gets headings of its own, so the text of the PDF shows which tables
        // were printed.
        const QString naglowek = r == Rodzaj::Strony    ? QStringLiteral("Pierwsza")
                                 : r == Rodzaj::Wejscia ? QStringLiteral("Druga")
                                                        : QStringLiteral("Trzecia");
        x.Komorka = [naglowek](int c, int w, TKomorkaDruku &k) {
            // The column number is added to the heading, so "Druga0" is the first column of the
            // inputs table.
            k.Tekst = w == 0 ? naglowek + QString::number(c) : QStringLiteral("x");
        };
        return x;
    };
    for (bool pusta : {true, false}) {
        z.ListaPusta = pusta;
        const QString plik = t.dir.file(QStringLiteral("s%1.pdf").arg(pusta));
        t.ui->queueSaveFile(plik);
        ASSERT_EQ(Pdf(StronaPodsumowanie, 0, z), WynikEksportu::Zapisany);
        const QString tekst = pdfTekst(plik);
        EXPECT_TRUE(tekst.contains(QStringLiteral("Pierwsza0"))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("Druga0"))) << tekst.toStdString();
        // The inputs table is printed in both cases, the event list only when ListaPusta is false.
        EXPECT_EQ(tekst.contains(QStringLiteral("Trzecia0")), !pusta) << tekst.toStdString();
        // the list begins a page of its own: the form feed stands before it
        if (!pusta) {
            EXPECT_GT(tekst.indexOf(u'\f', tekst.indexOf(QStringLiteral("Druga0"))), 0);
        }
    }
}

TEST_F(OknoEksportu, AValueSwitchedOffInTheColumnChooserIsNoColumnOfThePeriodOutputs)
{
    const auto naglowki = [this] {
        const QByteArray csv = zapiszCsv(StronaOkresowe, QStringLiteral("o.csv"));
        return velmo::fromCp1250(csv.split('\n').value(1));
    };
    const QString przed = naglowki();
    ASSERT_TRUE(przed.contains(QStringLiteral("V śred."))) << przed.toStdString();
    // A reference, so the change below reaches the report's own choice of columns and not a copy.
    velmo::ColumnChoice &wybor = w->raport().WyborKolumn;
    // The value is looked up by its name, so the test does not depend on its place in the list. If
    // it is not found, -1 stops the test below.
    int indeks = -1;
    for (int i = 0; i < wybor.Liczba(); ++i)
        if (wybor.Pozycja(i).name == QStringLiteral("Prędkość średnia"))
            indeks = i;
    ASSERT_GE(indeks, 0);
    wybor.Ustaw(indeks, false);
    // Lays the page out again, so that the changed choice reaches the columns the exports read.
    w->StronaOkresowe()->Pokaz();
    const QString po = naglowki();
    EXPECT_FALSE(po.contains(QStringLiteral("V śred."))) << po.toStdString();
    // Every heading is followed by one ";", so one less means that the column itself is gone and
    // not just its text.
    EXPECT_EQ(po.count(u';'), przed.count(u';') - 1);
    const QString plik = dir.file(QStringLiteral("o.pdf"));
    ui->queueSaveFile(plik);
    // The period page is still active from the CSV export, and the PDF must leave out the same
    // column.
    w->BitBtn2Click();
    const QString tekst = pdfTekst(plik);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Dystans"))) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("V śred."))) << tekst.toStdString();
}

TEST_F(OknoEksportu, NothingIsWrittenWhileARunIsOnItsWay)
{
    w->BlokujPrzyciski(true);
    w->UstawAktywnaStrone(StronaDzienne);
    w->BitBtn2Click();
    w->BitBtn3Click();
    w->BitBtn4Click();
    // The list of all calls is empty, so there was no dialog, no opening and no message.
    EXPECT_TRUE(ui->calls().isEmpty());
    EXPECT_FALSE(QFile::exists(velmo::programPath(QStringLiteral("wydruk.pdf"))));
    // an entry tells its trace why its file is missing
    const QString plik = dir.file(QStringLiteral("auto.csv"));
    // a file missing because the run is still on its way is a failure, not a page without data
    EXPECT_EQ(w->CsvSumyDzienne(plik), WynikEksportu::Blad);
    // The result is Blad and not Anulowany, so a caller can tell a run still on its way from a
    // page with nothing to write.
    EXPECT_EQ(w->PdfPodsumowanie(dir.file(QStringLiteral("auto.pdf"))), WynikEksportu::Blad);
    EXPECT_FALSE(QFile::exists(plik));
    EXPECT_TRUE(dir.read(QStringLiteral("TraceAutoRP.txt")).contains("auto.csv"));
    EXPECT_TRUE(g.PlikEksportuAuto.isEmpty());
    w->BlokujPrzyciski(false);
    // The same entry with the same name succeeds once the window is free, so the refused attempt
    // left nothing behind that blocks it.
    EXPECT_EQ(w->CsvSumyDzienne(plik), WynikEksportu::Zapisany);
    EXPECT_TRUE(QFile::exists(plik));
}
