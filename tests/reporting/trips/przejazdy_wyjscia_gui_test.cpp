// The outputs of the trips report: the page "Podsumowanie" writes the stop places (PDF, CSV and
// printout), an automatic PDF of "Raport" goes to its path without a dialog and is not opened, a
// report without rows writes only its title row, and the option files are copied.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTabWidget>

namespace {

using velmo::test::TempProgramFolder;
namespace W = EV_PrzejazdyWiersze;
constexpr double kDzien = 46092;

// A file that cannot be opened reads as empty, so a missing output fails the checks on its
// contents.
QByteArray czytaj(const QString &plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The report's data are put in directly, without computing them from events. The two Pokaz calls
// at the end are what carries them into the window, from which the outputs are then made.
void miejsca(TOEV_Przejazdy &w)
{
    EV_PrzejazdyPodsumowanie::TRekPostojMiejsce m;
    m.Adres = QStringLiteral("Poznań, Głogowska 1");
    m.Postoje = 2;
    m.CzasPostojow = 1.0 / 24;
    w.Raport().MiejscaPostojow.Miejsca = {m};
    m.Adres = QStringLiteral("Luboń, Żabikowska 5");
    // The vector holds a copy of m, so changing the address afterwards gives a second place with
    // the same number of stops and the same time.
    w.Raport().MiejscaPostojow.Miejsca.push_back(m);
    auto r = std::make_unique<TRekEkran>();
    r->Rodzaj = W::Jazda;
    r->Start.UstawCzas(kDzien + 0.3);
    w.Raport().Wiersze.push_back(std::move(r));
    w.PokazWiersze();
    w.PokazPodsumowanie();
}

TEST(TripsReportOutputs, TheSummaryPageWritesTheStopPlaces)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    // The global points to a local object here. The last line of the test clears it again while g
    // still exists.
    oglowny = &g;
    TOEV_Przejazdy w;
    w.UstawOkres(kDzien, kDzien + 1 - 1.0 / 86400);
    miejsca(w);
    // The three buttons write the page that is current. Page 1 is the summary, so this must come
    // before the clicks.
    w.Strony()->setCurrentIndex(1);

    // The scripted answer has to be queued before the click, because the save dialog asks for it
    // during the call.
    ui->queueSaveFile(dir.file(QStringLiteral("postoje.csv")));
    EXPECT_EQ(w.BitBtn3Click(), WynikEksportu::Zapisany);
    // The CSV is written in code page 1250. Without the conversion the Polish letters in the
    // addresses would not match.
    const QString csv = velmo::fromCp1250(czytaj(dir.file(QStringLiteral("postoje.csv"))));
    EXPECT_TRUE(csv.contains(QStringLiteral("Lokalizacja"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Poznań, Głogowska 1")));
    EXPECT_TRUE(csv.contains(QStringLiteral("Luboń, Żabikowska 5")));
    EXPECT_TRUE(csv.contains(QStringLiteral("Podsumowanie postojów")));
    EXPECT_FALSE(csv.contains(QStringLiteral("Parametr")));

    ui->queueSaveFile(dir.file(QStringLiteral("postoje.pdf")));
    EXPECT_EQ(w.BitBtn2Click(), WynikEksportu::Zapisany);
    EXPECT_TRUE(czytaj(dir.file(QStringLiteral("postoje.pdf"))).startsWith("%PDF"));

    TODrukowanieTekstowe druk;
    w.Drukarka = &druk;
    // The rows are handed to druk before the printer setup is asked for, so they can be examined
    // although the call reports that nothing was printed.
    EXPECT_FALSE(w.BitBtn4Click()); // the printer setup cancelled: nothing printed
    // One title row and two places. The drive row added by miejsca is not among them, as it
    // belongs to the other page.
    ASSERT_EQ(druk.Wiersze().size(), 3u);
    EXPECT_EQ(druk.Wiersze()[0]->Komorki.front(), QStringLiteral("Lokalizacja"));
    EXPECT_EQ(druk.Wiersze()[2]->Komorki.front(), QStringLiteral("Luboń, Żabikowska 5"));
    EXPECT_EQ(druk.Wiersze()[1]->Tlo, velmo::kKolorBialy);
    oglowny = nullptr;
}

TEST(TripsReportOutputs, AutomaticOutputsWriteWithoutDialogsAndOpenNothing)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    oglowny = &g;
    TOEV_Przejazdy w;
    w.UstawOkres(kDzien, kDzien + 1 - 1.0 / 86400);
    miejsca(w);
    // The path comes with the call and no answer is queued for a save dialog.
    EXPECT_EQ(w.AutoPDFRaport(dir.file(QStringLiteral("auto.pdf"))), WynikEksportu::Zapisany);
    EXPECT_TRUE(czytaj(dir.file(QStringLiteral("auto.pdf"))).startsWith("%PDF"));
    EXPECT_EQ(w.AutoCSVPostoje(dir.file(QStringLiteral("auto.csv"))), WynikEksportu::Zapisany);
    EXPECT_TRUE(velmo::fromCp1250(czytaj(dir.file(QStringLiteral("auto.csv"))))
                        .contains(QStringLiteral("Poznań, Głogowska 1")));
    // The output of the stop places leaves the summary page current, though the test itself does
    // not select it.
    EXPECT_EQ(w.Strony()->currentIndex(), 1);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
    EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).isEmpty());
    EXPECT_TRUE(g.PlikEksportuAuto.isEmpty());
    EXPECT_TRUE(ui->messages().isEmpty());
    oglowny = nullptr;
}

TEST(TripsReportOutputs, AReportWithoutRowsWritesOnlyItsTitleRow)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    oglowny = &g;
    TOEV_Przejazdy w;
    w.UstawOkres(kDzien, kDzien + 1 - 1.0 / 86400);
    EXPECT_EQ(w.AutoCSVRaport(dir.file(QStringLiteral("pusty.csv"))), WynikEksportu::Zapisany);
    // The line break at the end is trimmed first. Otherwise split would give an empty last element
    // and the check below would look at that instead of the column titles.
    const QList<QByteArray> linie = czytaj(dir.file(QStringLiteral("pusty.csv"))).trimmed().split('\n');
    // the title text and the column titles, no data row
    ASSERT_FALSE(linie.isEmpty());
    // The column titles being the last line is what proves that no data row follows them.
    EXPECT_TRUE(velmo::fromCp1250(linie.last()).contains(QStringLiteral("Opis")))
            << linie.last().toStdString();
    TODrukowanieTekstowe druk;
    w.Drukarka = &druk;
    // The result does not matter here; the call is made to fill druk with the rows.
    w.BitBtn4Click();
    EXPECT_EQ(druk.Wiersze().size(), 1u);
    oglowny = nullptr;

    // the option files that exist are copied under the prefix
    QFile f(dir.file(QStringLiteral("evrprzej.bic")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(76, '\1'));
    // Closing writes the buffered bytes to the disk. The copy is made from the file, so it must
    // not start before that.
    f.close();
    // The argument is put directly in front of the file name, so a prefix ending in "auto_" gives
    // "auto_evrprzej.bic".
    EXPECT_TRUE(w.KopiujPlikiOpcji(dir.file(QStringLiteral("auto_"))));
    EXPECT_EQ(czytaj(dir.file(QStringLiteral("auto_evrprzej.bic"))), QByteArray(76, '\1'));
}

} // namespace
