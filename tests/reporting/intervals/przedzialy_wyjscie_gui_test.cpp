// The interval report's outputs over a hand-made day cache: a summary of 12 lines whole in its
// PDF and in its printout to a PDF printer, the interval grid printed line by line, the CSV of
// both pages and the four exports to a given path; the outputs wait for "Wyznacz"; the vehicles
// of the unattended runner by "Wiele pojazdów"; the package of the report's settings.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/ZdarzeniaTestowe.h"
#include "platform/ProgramFolder.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "reporting/intervals/EV_RPrzedz_Wyjscie.h"
#include "reporting/output/Drukara.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"
#include "reporting/ui/intervals/SiatkaPrzedzialow.h"
#include "server/ZrodloPojazdow.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <map>

using namespace EV_RPrzedz;
namespace W = EV_RPrzedz_Wyjscie;

namespace {

// A day number in the date format of the events: whole days, with the time of day as the fraction.
// The period's last day is this plus kDni - 1, which is 2026-05-07.
constexpr double kPoniedzialek = 46146; // 2026-05-04
constexpr int kDni = 4;                 // Monday to Thursday: one ISO week

// Texts are compared with the glyphs of a PDF without white space, so that spacing in the layout
// plays no part: "Pojazd: WX 2" is looked up as "Pojazd:WX2".
QString bezOdstepow(QString t)
{
    return t.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Gives each test a program folder of its own with vehicles, one stored definition, four cached
// days and a report window set to those days. Tests choose vehicles, call wyznacz and then use the
// outputs; dialogs are answered from queued replies, which must be queued before the click that
// asks.
class PrzedzWyjscie : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folders are made before anything is stored in them by the steps below.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        for (const QString &sub : QStringList{g.KatalogBaz, dir.file(QStringLiteral("CacheE")),
                                              dir.file(QStringLiteral("Temp"))})
            QDir().mkpath(sub);
        std::vector<velmo::TDanePojazdu> v(3);
        for (int i = 0; i < 3; ++i) {
            v[std::size_t(i)].Id = i + 1;
            v[std::size_t(i)].SN = 7001 + i;
            v[std::size_t(i)].Nazwa = QStringLiteral("WX %1").arg(i + 1);
            v[std::size_t(i)].TP1 = 2;
        }
        // The vehicle source is global state, as is ODrukara below; TearDown resets both so that
        // nothing carries over to the next test.
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));
        nazwy = std::make_unique<TOCacheDanychB>();
        zapiszDefinicje(QStringLiteral("Jazda"));
        // each vehicle drives once a day, an hour from a start that moves with the vehicle
        TOEV_Odczyt czytnik;
        for (int i = 0; i < 3; ++i) {
            std::vector<TRekZdarzenie> lista;
            std::int32_t licznik = 1000;
            for (int d = 0; d < kDni; ++d)
                for (int k = 0; k < 12; ++k) {
                    TRekZdarzenie r;
                    r.UstawSN(7001 + i);
                    // Vehicle i starts at 8 + i o'clock, with events every 7 minutes. For the
                    // first one the drive runs from 08:07 to the stop at 09:10.
                    r.UstawCzas(kPoniedzialek + d + (8.0 + i) / 24 + k * 7.0 / 1440);
                    const bool jazda = k > 0 && k < 10;
                    r.UstawFlagi1(velmo::test::kStan | velmo::test::kKraj
                                  | (jazda ? velmo::test::kJazda : 0));
                    licznik += jazda ? 5000 : 0;
                    r.UstawLicznik2(licznik);
                    r.UstawPredkosc(jazda ? 50 : 0);
                    lista.push_back(r);
                }
            // The range written is wider than the four days with events, by two days before and
            // some after.
            ASSERT_TRUE(czytnik.ZapiszDoCache(7001 + i, lista, std::int64_t(kPoniedzialek) - 2,
                                              std::int64_t(kPoniedzialek) + kDni + 2));
        }
        // The global pointer refers to a member of this fixture, so it must be cleared before the
        // fixture goes away.
        ODrukara = &drukara;
        // Made last, once the vehicles, names, definitions and cached events it works on are in
        // place.
        w = std::make_unique<TOEV_RaportPrzedzialow>();
        w->UstawOkres(kPoniedzialek, kPoniedzialek + kDni - 1);
    }
    // Takes things down in the reverse order of SetUp: the window goes first, while the printer,
    // the names and the vehicle source it may refer to still exist.
    void TearDown() override
    {
        w.reset();
        ODrukara = nullptr;
        nazwy.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }

    // The stored definitions: one drive definition of that name.
    void zapiszDefinicje(const QString &nazwa)
    {
        TOBXML_EVPrzedz t;
        // Empties the table first, so that exactly one definition is stored whatever was there
        // before.
        t.UsunWszystkie();
        auto r = t.NowyRekord();
        r->NZ = nazwa;
        r->Poczatek(1).TP = kJazda;
        r->Poczatek(1).ID = 10;
        r->Koniec(1).TP = kPostoj;
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
    }
    // Writes the option file and makes a new window that starts with it. The new window knows
    // nothing of the old one's settings, so the period has to be set again.
    void opcjaWielePojazdow(bool wlaczona)
    {
        // The length 6 is given because the content may hold zero bytes, at which a plain C string
        // would end. The two variants differ in the last byte alone, the switch for several
        // vehicles.
        ASSERT_TRUE(dir.write(QStringLiteral("evrprzedz.bic"),
                              QByteArray(wlaczona ? "\1\1\1\1\0\1" : "\1\1\1\1\0\0", 6)));
        w = std::make_unique<TOEV_RaportPrzedzialow>();
        w->UstawOkres(kPoniedzialek, kPoniedzialek + kDni - 1);
    }
    // Runs the computation and waits for its end while events are processed, for up to 30 seconds.
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    void wyznacz()
    {
        // Cleared before the click; left over from an earlier run, it would end the wait at once.
        w->Zakonczono = false;
        w->bWyznaczClick();
        ASSERT_TRUE(velmo::test::waitPumping([this] { return w->Zakonczono; }, 30000));
    }
    // Builds the expected table from the window's present data, so it has to be called after
    // wyznacz and again after a new computation.
    W::TTabela tabela(W::Strona s) const
    {
        return s == W::Szczegoly ? W::TabelaSzczegolow(w->Linie, w->Ekran->JedenPojazd())
                                 : W::TabelaPodsumowania(w->Podsumowanie);
    }
    // Every text of the table's first `wiersze` rows among the glyphs, as often as the rows hold
    // it (a text cut from a row shows as one occurrence too few).
    void oczekujKomorek(const QString &glify, const W::TTabela &t, int wiersze)
    {
        // Counts how often each text occurs in the rows. The comparison is "at least", because a
        // short text is also found inside longer ones: a text in six cells needs six or more hits.
        std::map<QString, int> liczby;
        for (int r = 0; r < wiersze; ++r)
            for (int k = 0; k < t.Kolumny; ++k) {
                TKomorkaDruku c;
                t.Komorka(k, r, c);
                const QString s = bezOdstepow(c.Tekst);
                // Blank cells leave no glyphs to look for.
                if (!s.isEmpty())
                    ++liczby[s];
            }
        // With no texts collected the loop below would check nothing and the test would pass for
        // an empty table.
        ASSERT_FALSE(liczby.empty());
        for (const auto &[s, n] : liczby)
            EXPECT_GE(glify.count(s), n) << s.toStdString();
    }

    // Declared first so that the folder exists before the other members are built and is removed
    // after they are destroyed.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TODrukara drukara;
    std::unique_ptr<TOCacheDanychB> nazwy;
    std::unique_ptr<TOEV_RaportPrzedzialow> w;
};

} // namespace

// Six groups of two lines make the 12 lines, and the heading row makes 13. The PDF export and the
// printout go separate ways through the code, so the same content is checked in both.
TEST_F(PrzedzWyjscie, ASummaryOfTwelveLinesIsWholeInItsPdfAndItsPrintout)
{
    w->UstawPojazdy({1});
    wyznacz();
    // the whole period, the week and four days, each a heading and one definition's line
    ASSERT_EQ(w->Podsumowanie.Linie.size(), 12u);
    // The buttons act on the page that is showing, so the page is chosen before the click.
    w->pp1->setCurrentIndex(W::Podsumowanie);
    const W::TTabela t = tabela(W::Podsumowanie);
    ASSERT_EQ(t.Wiersze, 13);

    const QString plik = dir.file(QStringLiteral("podsumowanie.pdf"));
    ui->queueSaveFile(plik);
    ASSERT_EQ(w->BitBtn2Click(), WynikEksportu::Zapisany);
    const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
    ASSERT_TRUE(pdf.loaded);
    const QString glify = pdf.pageGlyphs.join(QString());
    for (const char *tytul :
         {"Raport przedziałów - podsumowanie", "Pojazd: WX 1", "Od: 2026-05-04  Do: 2026-05-07"})
        EXPECT_TRUE(glify.contains(bezOdstepow(QString::fromUtf8(tytul)))) << tytul;
    oczekujKomorek(glify, t, t.Wiersze);
    EXPECT_GE(glify.count(QStringLiteral("Jazda")), 6) << "the definition's line of each group";

    QPrinter drukarka{QPrinter::HighResolution};
    const QString wydruk = dir.file(QStringLiteral("druk.pdf"));
    // Printing to a PDF file lets the printout be read back and checked in the same way as the
    // export.
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setOutputFileName(wydruk);
    drukarka.setPageSize(QPageSize(QPageSize::A4));
    drukarka.setResolution(300);
    ui->setPrinter(&drukarka);
    // The queued reply accepts the printer dialog, which then yields the printer set above.
    ui->queuePrinterChoice(true);
    TODrukowanieTekstowe druk;
    // The window prints through this object, whose lines can be looked at afterwards.
    w->Drukarka = &druk;
    ASSERT_TRUE(w->BitBtn4Click());
    EXPECT_EQ(druk.Wiersze().size(), 13u) << "the heading row and the 12 lines";
    const velmo::test::PdfContents p = velmo::test::readPdf(wydruk);
    ASSERT_TRUE(p.loaded);
    EXPECT_TRUE(p.pageHas(0, QString::fromUtf8("WX 1: Raport przedziałów - podsumowanie")));
    const QString g2 = p.pageGlyphs.join(QString());
    // The first and the last day together show that the printout was not cut short.
    EXPECT_TRUE(g2.contains(QStringLiteral("2026-05-04")));
    EXPECT_TRUE(g2.contains(QStringLiteral("2026-05-07")));
    EXPECT_GE(g2.count(QStringLiteral("Jazda")), 6);
}

// Each of the four days holds one drive of vehicle 2, hence four intervals. Unlike the summary,
// the printed details have no heading row, and the table's empty last row is left out.
TEST_F(PrzedzWyjscie, TheIntervalGridPrintsOneRowPerLineAndItsPdfHoldsTheLastLine)
{
    w->UstawPojazdy({2});
    wyznacz();
    ASSERT_EQ(w->Obliczenia.Przedzialy.size(), std::size_t(kDni));
    const W::TTabela t = tabela(W::Szczegoly);
    ASSERT_EQ(t.Wiersze, int(w->Linie.size()) + 1) << "one empty row after the last line";
    w->pp1->setCurrentIndex(W::Szczegoly);

    const QString plik = dir.file(QStringLiteral("szczegoly.pdf"));
    ui->queueSaveFile(plik);
    ASSERT_EQ(w->BitBtn2Click(), WynikEksportu::Zapisany);
    const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
    ASSERT_TRUE(pdf.loaded);
    const QString glify = pdf.pageGlyphs.join(QString());
    EXPECT_TRUE(glify.contains(bezOdstepow(QString::fromUtf8("Raport przedziałów"))));
    // The title of the details is the beginning of the summary's title, so the check above would
    // also pass for the wrong page; the missing word tells them apart.
    EXPECT_FALSE(glify.contains(QStringLiteral("podsumowanie")));
    EXPECT_TRUE(glify.contains(bezOdstepow(QStringLiteral("Pojazd: WX 2"))));
    EXPECT_EQ(glify.count(QStringLiteral("START>>>")), kDni);
    // With the spaces gone, the interval's number stands directly before the word, so this is the
    // heading of interval 4.
    EXPECT_TRUE(glify.contains(QStringLiteral("4START>>>"))) << "the last interval's heading";

    QPrinter drukarka{QPrinter::HighResolution};
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setOutputFileName(dir.file(QStringLiteral("druk.pdf")));
    ui->setPrinter(&drukarka);
    ui->queuePrinterChoice(true);
    TODrukowanieTekstowe druk;
    w->Drukarka = &druk;
    ASSERT_TRUE(w->BitBtn4Click());
    ASSERT_EQ(druk.Wiersze().size(), w->Linie.size()) << "the lines, no empty row";
    EXPECT_EQ(druk.Tytul, QString::fromUtf8("WX 2: Raport przedziałów"));
    EXPECT_EQ(druk.OkresOd, QStringLiteral("2026-05-04"));
    EXPECT_EQ(druk.OkresDo, QStringLiteral("2026-05-07"));
    TKomorkaDruku ostatnia;
    // The last line has the index Linie.size() - 1; the table's own last row is the empty one.
    t.Komorka(1, int(w->Linie.size()) - 1, ostatnia);
    EXPECT_EQ(druk.Wiersze().back()->Komorki.value(1), ostatnia.Tekst);
}

// These exports get their path from the caller, so no save dialog may open. They also choose their
// page themselves, whichever one is showing.
TEST_F(PrzedzWyjscie, TheFourExportsWriteTheirPageToTheGivenPathWithoutAsking)
{
    w->UstawPojazdy({1});
    wyznacz();
    // Starts on the summary, so the first case, an export of the details, has to switch the page.
    w->pp1->setCurrentIndex(W::Podsumowanie);
    using Eksport = WynikEksportu (TOEV_RaportPrzedzialow::*)(const QString &);
    const struct
    {
        Eksport eksport;
        const char *plik;
        W::Strona strona;
    } przypadki[] = {
            {&TOEV_RaportPrzedzialow::EksportPDFSzczegoly, "Temp/Przedzialy1.pdf", W::Szczegoly},
            {&TOEV_RaportPrzedzialow::EksportPDFPodsumowanie, "Temp/Przedzialy2.pdf",
             W::Podsumowanie},
            {&TOEV_RaportPrzedzialow::EksportCSVSzczegoly, "Temp/Przedzialy1.csv", W::Szczegoly},
            {&TOEV_RaportPrzedzialow::EksportCSVPodsumowanie, "Temp/Przedzialy2.csv",
             W::Podsumowanie},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.plik);
        // The path lies in the Temp folder that SetUp made inside the test's program folder.
        const QString sciezka = velmo::programPath(QString::fromLatin1(c.plik));
        ASSERT_EQ((w.get()->*c.eksport)(sciezka), WynikEksportu::Zapisany);
        EXPECT_EQ(w->pp1->currentIndex(), int(c.strona));
        EXPECT_EQ(g.PlikEksportuAuto, sciezka) << "left set for the caller";
        const W::TTabela t = tabela(c.strona);
        if (sciezka.endsWith(QStringLiteral(".pdf"))) {
            const velmo::test::PdfContents pdf = velmo::test::readPdf(sciezka);
            ASSERT_TRUE(pdf.loaded);
            const QString glify = pdf.pageGlyphs.join(QString());
            EXPECT_TRUE(glify.contains(bezOdstepow(W::Tytul(c.strona))));
            // The word must be in the summary and absent from the details, which catches an export
            // of the wrong page under the right name.
            EXPECT_EQ(glify.contains(QStringLiteral("podsumowanie")), c.strona == W::Podsumowanie);
            continue;
        }
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString tekst = velmo::fromCp1250(f.readAll());
        // One line end per table row, the empty last row of the details included.
        EXPECT_EQ(tekst.count(u'\n'), t.Wiersze) << tekst.toStdString();
        EXPECT_FALSE(tekst.contains(QString::fromUtf8("Raport przedziałów"))) << "no title";
        const QStringList linie = tekst.split(QStringLiteral("\r\n"));
        // The details' last row is empty and has no text to compare, so it is left out.
        for (int r = 0; r < t.Wiersze - (c.strona == W::Szczegoly ? 1 : 0); ++r) {
            TKomorkaDruku k;
            t.Komorka(0, r, k);
            EXPECT_TRUE(linie.value(r).contains(k.Tekst.trimmed()))
                    << r << ": " << linie.value(r).toStdString() << " / " << k.Tekst.toStdString();
        }
    }
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty()) << "no file was asked for";
    EXPECT_TRUE(ui->messages().isEmpty());
}

// Two ways of getting no output: a click while the computing button is disabled is refused before
// a dialog opens, and a cancelled dialog ends the action. In both cases no file and no message may
// appear.
TEST_F(PrzedzWyjscie, OutputsWaitForWyznaczAndACancelledDialogEndsThemQuietly)
{
    w->UstawPojazdy({1});
    wyznacz();
    TODrukowanieTekstowe druk;
    w->Drukarka = &druk;
    // The disabled button is what the outputs go by to tell that a computation is running.
    w->bWyznacz->setEnabled(false);
    EXPECT_EQ(w->BitBtn2Click(), WynikEksportu::Anulowany);
    EXPECT_EQ(w->BitBtn3Click(), WynikEksportu::Anulowany);
    EXPECT_FALSE(w->BitBtn4Click());
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty()) << "nothing asked while busy";
    EXPECT_TRUE(druk.Wiersze().empty());
    w->bWyznacz->setEnabled(true);
    for (int strona : {0, 1}) {
        w->pp1->setCurrentIndex(strona);
        // An empty file name is the reply of a cancelled save dialog.
        ui->queueSaveFile(QString());
        EXPECT_EQ(w->BitBtn2Click(), WynikEksportu::Anulowany);
        ui->queueSaveFile(QString());
        EXPECT_EQ(w->BitBtn3Click(), WynikEksportu::Anulowany);
        ui->queuePrinterChoice(false);
        EXPECT_FALSE(w->BitBtn4Click());
    }
    // Two pages with a PDF and a CSV request each; the printer choices are not among the save
    // calls.
    EXPECT_EQ(ui->callsOf(QStringLiteral("save")).size(), 4);
    EXPECT_TRUE(QDir(dir.path())
                        .entryList({QStringLiteral("*.pdf"), QStringLiteral("*.csv")})
                        .isEmpty());
    EXPECT_TRUE(ui->messages().isEmpty());
}

// With the option off, the first id becomes the current vehicle and the list of chosen ones stays
// empty. With it on, the whole list is kept in its order, and a current vehicle is set just when
// exactly one is chosen. -1 means no current vehicle.
TEST_F(PrzedzWyjscie, UstawPojazdyTakesTheFirstVehicleUnlessWielePojazdowIsOn)
{
    const struct
    {
        const char *co;
        bool wiele;
        std::vector<std::int32_t> ids;
        std::int32_t biezacy;
        std::vector<std::int32_t> wybrane;
        const char *tekst;
    } przypadki[] = {
            {"off: the first of three", false, {2, 1, 3}, 2, {}, "WX 2"},
            {"off: nothing for none", false, {}, -1, {}, "Wybierz pojazd"},
            {"on: three chosen", true, {2, 1, 3}, -1, {2, 1, 3}, "Ilość wybranych: 3"},
            {"on: one chosen is the current one", true, {3}, 3, {3}, "WX 3"},
            {"on: nothing for none", true, {}, -1, {}, "Wybierz pojazd"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.co);
        // Makes a new window for the case, so the vehicles of the case before cannot influence it.
        opcjaWielePojazdow(c.wiele);
        w->UstawPojazdy(c.ids);
        EXPECT_EQ(w->IdPojazdu, c.biezacy);
        EXPECT_EQ(w->Pojazdy, c.wybrane);
        EXPECT_EQ(w->ePojazd->text(), QString::fromUtf8(c.tekst));
    }

    // with the option off the computation is the first vehicle's alone
    opcjaWielePojazdow(false);
    w->UstawPojazdy({2, 1, 3});
    wyznacz();
    // Four intervals, one a day; with all three vehicles there would be twelve.
    ASSERT_EQ(w->Obliczenia.Przedzialy.size(), std::size_t(kDni));
    for (const auto &p : w->Obliczenia.Przedzialy)
        EXPECT_EQ(p->IdPojazdu, 2);
}

// A copy that fails must not stop the rest: the result is false, yet the other option files and
// the definitions are in the package.
TEST_F(PrzedzWyjscie, APackageHoldsTheOptionFilesAndTheStoredDefinitions)
{
    // The contents are mere marker texts that differ by file name, enough to show that each file
    // was copied under its own name.
    for (const char *plik : {"evrogol.bic", "evrprzedz.bic"})
        ASSERT_TRUE(dir.write(QString::fromLatin1(plik), QByteArray("opcje ") + plik));
    // "evrogol_obst.bic" is missing: that copy fails, is logged, and the others are made
    const QString paczka = dir.path() + QStringLiteral("Paczka/");
    EXPECT_FALSE(w->PrzygotujAutoraport(paczka));
    for (const char *plik : {"evrogol.bic", "evrprzedz.bic"}) {
        QFile f(paczka + QString::fromLatin1(plik));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << plik;
        EXPECT_EQ(f.readAll(), QByteArray("opcje ") + plik);
    }
    EXPECT_FALSE(QFile::exists(paczka + QStringLiteral("evrogol_obst.bic")));
    QFile log(dir.file(QStringLiteral("TraceAutoRP.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log has to name the file that could not be copied.
    EXPECT_TRUE(log.readAll().contains("evrogol_obst.bic"));

    // the stored table, read back as a table of its own
    const QString bin = paczka + QStringLiteral("AR_BazyXML/EVPrzedz.bin");
    ASSERT_TRUE(QFile::exists(bin));
    TOBXML_EVPrzedz zPaczki;
    // The table is given the path ending in .xml, while the file checked above is the .bin beside
    // it.
    zPaczki.UstawSciezke(paczka + QStringLiteral("AR_BazyXML/EVPrzedz.xml"));
    ASSERT_TRUE(zPaczki.WczytajDefinicje());
    // Exactly the one definition that SetUp stored, with its start condition intact.
    ASSERT_EQ(zPaczki.LiczbaRekordow(), 1);
    EXPECT_EQ(zPaczki.Rekord(0)->NZ, QStringLiteral("Jazda"));
    EXPECT_EQ(zPaczki.Rekord(0)->Poczatek(1).TP, kJazda);

    // no package in the program folder: nothing changes
    EXPECT_FALSE(w->WczytajDefinicjeAutoraportu());
}
