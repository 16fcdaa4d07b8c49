// The page "Szczegóły karty" offscreen: a card shown in both grids with fitted columns, the
// layout, rows that are not cards, the previous and next buttons, the parameter choice rebuilding
// the card, and the card's PDF and direct print read back with Qt Pdf.
#include "core/Zdarzenie.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "reporting/ui/roadcards/EV_KartyDrogowe_Szczegoly.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

namespace KD = EV_KartyDrogowe;

namespace {

// Counted in days, so an hour of the day is added to it as a fraction of 24.
constexpr double kKdgDzien = 46083; // 2026-03-02

// The glyph text read back from a PDF is compared without spaces, so an expected text that has
// spaces must lose them first.
QString kdgBezOdstepow(QString t)
{
    return t.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The fixture gives each test one card with a hand-made summary and a page already shown. Its
// figures are chosen so that the expected rows can be worked out from the loop in SetUp.
class KartaSzczegolyGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        karta.IdPojazdu = 4;
        karta.NazwaPojazdu = QStringLiteral("WGM 4512");
        karta.Etykieta = QStringLiteral("WGM 4512_20260302_01");
        karta.MiejsceStart = QStringLiteral("Warszawa");
        karta.MiejsceKoniec = QStringLiteral("Łódź");
        // Six events, hourly from 06:00 to 11:00, with the counter rising from 100 to 200 km in
        // steps of 20 km. Driver 21 stands in word 1 of the first four; the last two have 0 there,
        // which means nobody.
        for (int i = 0; i < 6; ++i) {
            TRekZdarzenie e;
            e.UstawCzas(kKdgDzien + (6 + i) / 24.0);
            e.UstawLicznik2(100'000 + 20'000 * i);
            e.UstawId(1, i < 4 ? 21 : 0);
            // Only events 1 and 4 become communicator entries, with codes 501 and 504 at 120 km
            // and 180 km.
            if (i == 1 || i == 4) {
                e.UstawFlage1(TRekZdarzenie::F1_Kodowane, true);
                e.UstawKodZdarzenia(500 + i);
                e.UstawTekstZdarzenia(i == 1 ? "Start" : "Koniec");
            }
            karta.Zdarzenia.push_back(e);
        }
        karta.Podsumowanie.UstawPoczatek(karta.Zdarzenia.front().Czas());
        karta.Podsumowanie.UstawKoniec(karta.Zdarzenia.back().Czas());
        // Nothing computes the summary here, so the distance is written to match the events: 200
        // km - 100 km.
        karta.Podsumowanie.UstawDystans(100'000);
        karta.Podsumowanie.UstawMaxPredkosc(88);
        z.NazwaKierowcy = [](std::int32_t, std::int32_t id) {
            return id == 21 ? QStringLiteral("Wiśniewski Adam") : QString();
        };
        // The grid rectangles expected in the first test hold for this size only.
        strona.resize(900, 500);
        strona.show();
    }

    QString tekst(QTableView *v, int wiersz, int kolumna) const
    {
        return v->model()->index(wiersz, kolumna).data().toString();
    }

    // Members are destroyed in reverse order, so the page goes first, while the card it points to,
    // the scripted dialogs and the temporary folder still exist.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    KD::TRekEkran karta;
    KD::TZrodla z;
    TStronaSzczegolowKarty strona;
};

} // namespace

TEST_F(KartaSzczegolyGui, ACardFillsBothGridsSideBySide)
{
    EXPECT_EQ(strona.Karta(), nullptr);
    strona.PokazKarte(karta, TRekOpcjeROgol{}, z);
    // The page keeps the address of the caller's card, so that card must outlive its display.
    EXPECT_EQ(strona.Karta(), &karta);
    EXPECT_TRUE(
            strona.Tytul().startsWith(QStringLiteral("WGM 4512_20260302_01   Pojazd:WGM 4512")));

    QTableView *l = strona.EkranSzczeg, *r = strona.EkranSzczegRQ;
    ASSERT_EQ(l->model()->rowCount(), int(strona.Tabele().Lewa.size()));
    ASSERT_EQ(l->model()->columnCount(), 3);
    ASSERT_EQ(r->model()->columnCount(), 4);
    EXPECT_EQ(tekst(l, 0, 1), QStringLiteral("Start karty"));
    // Rows 0 to 3 are the card's heading and data, row 4 is the drivers' heading, so the first
    // driver is in row 5.
    EXPECT_EQ(tekst(l, 5, 0), QString::fromUtf8("Wiśniewski Adam"));
    EXPECT_EQ(tekst(l, 5, 1), QStringLiteral("80km")) << "logged in at four intervals' starts";
    EXPECT_EQ(tekst(l, 6, 0), QStringLiteral("Brak"));
    // the names come from the program's caches, which this test has not loaded
    EXPECT_EQ(tekst(r, 0, 0), QString::fromUtf8("Status i czynność"));
    // Two headings, one count row and two entries. Codes 501 and 504 share the single count row
    // here.
    EXPECT_EQ(r->model()->rowCount(), 2 + 1 + 2);
    // Row 3 is the first entry, after the counts and the second heading; it is event 1 with its
    // counter at 120,000 m.
    EXPECT_EQ(tekst(r, 3, 2), QStringLiteral("120km"));

    // every column as wide as its widest text; rows of 18 pixels
    EXPECT_GT(l->columnWidth(0), QFontMetrics(l->font()).horizontalAdvance(karta.Etykieta));
    EXPECT_EQ(l->rowHeight(0), 18);
    EXPECT_EQ(r->rowHeight(3), 18);

    // headings white on red, data black on cream, as the cell function gives them
    const QImage obraz = l->viewport()->grab().toImage();
    // Row 4 is the drivers' heading, so the colour is checked on a heading in the middle of the
    // table as well as at its top.
    for (auto [wiersz, tlo] : {std::pair{0, KD::kTloNaglowka}, std::pair{1, KD::kTloDanych},
                               std::pair{4, KD::kTloNaglowka}}) {
        const QRect komorka = l->visualRect(l->model()->index(wiersz, 1));
        // The pixel lies two in from the cell's corner, to read the background and not the edge.
        EXPECT_EQ(obraz.pixelColor(komorka.topLeft() + QPoint(2, 2)), velmo::toQColor(tlo))
                << wiersz;
    }

    // the buttons at the top left, the left grid below them, the right grid from the top
    EXPECT_EQ(strona.SpeedButton1->geometry(), QRect(0, 0, 26, 22));
    EXPECT_EQ(strona.SpeedButton2->geometry(), QRect(30, 0, 26, 22));
    // The two grids share the width as 447 + 5 + 447 = 899 of 900 pixels and end at the same
    // height: 25 + 472 = 497.
    EXPECT_EQ(l->geometry(), QRect(0, 25, 447, 472));
    EXPECT_EQ(r->geometry(), QRect(452, 0, 447, 497));
}

TEST_F(KartaSzczegolyGui, RowsThatAreNotCardsLeaveThePageAndTheButtonsAskForTheNeighbours)
{
    strona.PokazKarte(karta, TRekOpcjeROgol{}, z);
    const int wiersze = strona.EkranSzczeg->model()->rowCount();
    // Both kinds of row point to the shown card through KartaNad, yet the page must not take them
    // for a card. Each such row dies at the end of its pass, so a page that kept its address would
    // be left with a dangling pointer.
    for (std::int32_t rodzaj : {KD::WpisRQ, KD::NaglowekRQ}) {
        KD::TRekEkran inny;
        inny.Rodzaj = rodzaj;
        inny.KartaNad = &karta;
        strona.PokazKarte(inny, TRekOpcjeROgol{}, z);
        EXPECT_EQ(strona.Karta(), &karta);
        EXPECT_EQ(strona.EkranSzczeg->model()->rowCount(), wiersze);
    }
    // The page only signals which neighbour is wanted; unequal click counts, one and two, would
    // reveal swapped buttons.
    QSignalSpy poprzednia(&strona, &TStronaSzczegolowKarty::poprzednia);
    QSignalSpy nastepna(&strona, &TStronaSzczegolowKarty::nastepna);
    strona.SpeedButton2->click();
    strona.SpeedButton2->click();
    strona.SpeedButton1->click();
    EXPECT_EQ(poprzednia.count(), 1);
    EXPECT_EQ(nastepna.count(), 2);

    strona.Wyczysc();
    EXPECT_EQ(strona.Karta(), nullptr);
    EXPECT_EQ(strona.EkranSzczeg->model()->rowCount(), 0);
}

TEST_F(KartaSzczegolyGui, TheParameterChoiceIsSavedAndTheCardBuiltAgain)
{
    strona.PokazKarte(karta, TRekOpcjeROgol{}, z);
    int pokazano = 0;
    // Replaces the modal run of the dialog. The cast holds because WybierzParametry opens this
    // dialog type, and the returned 1 is QDialog::Accepted.
    strona.PokazDialog = [&pokazano](QDialog &d) {
        auto &dialog = static_cast<TOWyborWyswKolumn &>(d);
        ++pokazano;
        EXPECT_EQ(dialog.Dane().Liczba(), KD::kParametrow);
        // Everything is cleared first, so parameter 18 is the only one left chosen.
        dialog.Dane().Nic();
        dialog.Dane().Ustaw(18, true);
        EXPECT_TRUE(dialog.Zapisz());
        return 1;
    };
    strona.WybierzParametry();
    EXPECT_EQ(pokazano, 1);
    EXPECT_EQ(dir.read(QString::fromLatin1(KD::kPlikParametrow)).trimmed(), QByteArray("18"));
    // Taken after the choice, so it refers to the rebuilt table.
    const KD::ListaSzczegolow &lewa = strona.Tabele().Lewa;
    ASSERT_FALSE(lewa.empty());
    EXPECT_EQ(lewa.back().Tekst[0], QString::fromUtf8("Prędkość maksymalna"));
    EXPECT_EQ(lewa.back().Tekst[1], QStringLiteral("88km/h"));
    // The heading directly before the last row shows that no other parameter row was built.
    EXPECT_EQ(lewa[lewa.size() - 2].Tekst[0], QStringLiteral("Parametr"));
    EXPECT_EQ(strona.EkranSzczeg->model()->rowCount(), int(lewa.size()));
}

TEST_F(KartaSzczegolyGui, TheCardsPdfAndDirectPrintHoldTheirTitlesHeadingsAndLabel)
{
    strona.PokazKarte(karta, TRekOpcjeROgol{}, z);
    const QString plik = dir.file(QStringLiteral("karta.pdf"));
    // Answers the save dialog that EksportPDF is about to ask.
    ui->queueSaveFile(plik);
    ASSERT_TRUE(strona.EksportPDF());
    const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
    ASSERT_TRUE(pdf.loaded);
    EXPECT_EQ(pdf.pageCount, 1);
    const QString glify = pdf.pageGlyphs.join(QString());
    for (const char *t :
         {"Kartadrogowa", "Startkarty", "Kierowca", "Parametr", "Data", "Stan", "Licznik",
          "Miejsce", "Statusiczynność", "WGM4512_20260302_01", "Prędkośćmaksymalna"})
        EXPECT_TRUE(glify.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(glify.contains(QStringLiteral("Pojazd:"))) << "the export's title is one line";
    // A written export is opened once; the direct print below raises the count to two.
    EXPECT_EQ(ui->callsOf(QStringLiteral("open")).size(), 1);

    // the direct print: wydruk.pdf in the program folder, titled with the caption
    ASSERT_TRUE(strona.WydrukBezposredni());
    const velmo::test::PdfContents druk
            = velmo::test::readPdf(dir.file(QStringLiteral("wydruk.pdf")));
    ASSERT_TRUE(druk.loaded);
    EXPECT_TRUE(druk.pageGlyphs.join(QString()).contains(
            kdgBezOdstepow(QStringLiteral("Karta drogowa  ") + strona.Tytul())));
    const auto otwarte = ui->callsOf(QStringLiteral("open"));
    ASSERT_EQ(otwarte.size(), 2);
    EXPECT_EQ(otwarte.back().text, dir.file(QStringLiteral("wydruk.pdf")));

    // a cancelled dialog writes nothing and says nothing
    ui->queueSaveFile(QString());
    EXPECT_FALSE(strona.EksportPDF());
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(KartaSzczegolyGui, APdfThatCannotBeWrittenIsToldAndNotReportedWritten)
{
    strona.PokazKarte(karta, TRekOpcjeROgol{}, z);
    // The folder does not exist, so the file cannot be created.
    ui->queueSaveFile(dir.file(QStringLiteral("brak/folderu/karta.pdf")));
    EXPECT_FALSE(strona.EksportPDF());
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).isEmpty());
    QString blad;
    // Called directly, ZapiszPDF hands its reason back through the pointer.
    EXPECT_FALSE(strona.ZapiszPDF(dir.file(QStringLiteral("brak/karta.pdf")), false, &blad));
    EXPECT_FALSE(blad.isEmpty());
}
