// The operation report's summary row and "Ogólne" texts: drives closed by an ignition-off row and
// longer than 5 km, stays, the fuel balance of short lists, the no-value mark of a first line
// switching, negative speeds, the GPS fix percentage; the two tables' cells and colours, the
// choice of the shown summary, the three grids' models, the ";" export with its quoted cells and
// the printed rows.
#include "reporting/vehicleoperation/RaportEksploatacji.h"

#include "RaportEksploatacjiFixture.h"
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "events/DostepBDZ.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/vehicleoperation/RaportEksploatacjiModele.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>

namespace {

using velmo::test::zdarzeniaEksploatacji;
using velmo::test::ZdarzenieEksploatacji;
using velmo::test::zdarzenieEksploatacji;
using R = TRaportEksploatacji;

// Works in whole minutes: s / 60 drops leftover seconds, so 540 s is formatted as 9 minutes. The
// expected text goes through the same Robocze formatter family as the report's other values, so
// the tests check which duration was chosen and not how it is spelled.
QString minuty(std::int64_t s)
{
    return QString::fromLatin1(Robocze::MinutyNaDHM(s / 60));
}

// Fixture for the summary tests: oblicz() pushes a list of events through the whole chain, then
// suma() gives the totals as numbers and t() the same results as the texts of the shown summary.
// One test may call oblicz() several times on the same report, so each call must also replace what
// the previous one left.
class OneVehicleOperationSummary : public ::testing::Test
{
protected:
    // The order is fixed: the detectors need the events in place, Oblicz() builds rows from the
    // detectors' marks, WypelnijPodsumowanie() turns the rows into texts, and
    // WybierzPodsumowanie() puts the chosen texts into Biezace, where t() reads them. Leaving out
    // the last two steps would leave t() on the texts of an earlier run.
    void oblicz(std::vector<TRekZdarzenieStare> z)
    {
        r.Dostep().Zdarzenia = std::move(z);
        r.WyznaczDetektory();
        r.Oblicz();
        r.WypelnijPodsumowanie();
        r.WybierzPodsumowanie({});
    }
    // The index is not checked; n must be a valid position in Teksty.
    const QString &t(int n) const { return r.Biezace.Teksty[std::size_t(n)]; }
    // The summary row is the last one. An empty event list gives no rows at all, so this must not
    // be called after oblicz({}).
    const TRekWierszEksploatacji &suma() const { return *r.Wiersze.back(); }

    // Members are built in this order and destroyed in reverse, so the temporary folder and the
    // scripted UI exist before the report and outlive it.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    R r;
};

// off 0..4, on and driving 5..14 (`pierwsza` m a minute), off 15..19, on and driving 20..29
std::vector<TRekZdarzenieStare> dwieJazdy(std::int32_t pierwsza)
{
    std::vector<TRekZdarzenieStare> z;
    // The counter is cumulative over the whole list: the second drive continues from the value the
    // first one reached.
    std::int32_t m = 0;
    for (int i = 0; i < 30; ++i) {
        const bool on = (i >= 5 && i < 15) || i >= 20;
        // The first event of each drive adds no metres, so ten events make nine steps. With 1000
        // the first drive covers 9000 m, with 500 it covers 4500 m, which puts the two cases on
        // either side of the 5 km limit; the second drive covers 9000 m in both.
        if (on && i != 5 && i != 20)
            m += i < 15 ? pierwsza : 1000;
        z.push_back(zdarzenieEksploatacji(i, {.zaplon = on, .predkosc = on ? 60 : 0, .metry = m}));
    }
    return z;
}

TEST_F(OneVehicleOperationSummary, DrivesAreClosedByAnIgnitionOffRowAndLongerThan5Km)
{
    struct Przypadek
    {
        std::int32_t metrow; // a minute of the first drive (9 minutes driven)
        const char *jazd;
        std::int64_t czas;
    };
    // The drive lasts from the switch-on at 5 to the switch-off at 15, so 600 s, although the
    // counter moves in nine of those minutes. At 4500 m it is too short, and its time disappears
    // from the total together with its count.
    for (const Przypadek &p : {Przypadek{1000, "1", 600}, Przypadek{500, "0", 0}}) {
        oblicz(dwieJazdy(p.metrow));
        EXPECT_EQ(t(8), QString::fromLatin1(p.jazd))
                << "the drive cut by the period's end never counts";
        EXPECT_EQ(t(10), minuty(p.czas));
        // The distance is not limited to counted drives: both runs are in it, 18000 m in the first
        // case and 13500 m in the second.
        EXPECT_EQ(t(5), QString::fromLatin1(Robocze::DystansTekstKm(p.metrow * 9 + 9000)));
        // stays: 1..5 (240 s) and 15..20 (300 s)
        EXPECT_EQ(t(9), QStringLiteral("2"));
        // Both stays together last 240 + 300 = 540 s; text 13 holds the longer one and text 26 the
        // shorter. The first stay starts at event 1, not 0, hence four minutes and not five.
        EXPECT_EQ(t(12), minuty(540));
        EXPECT_EQ(t(13), minuty(300));
        EXPECT_EQ(t(26), minuty(240));
        EXPECT_EQ(t(36), QStringLiteral("2")) << "ignition-on rows left: at 5 and at 20";
        EXPECT_EQ(t(44), QStringLiteral("1")) << "ignition-off rows left: the one at 15";
        EXPECT_EQ(t(7), QStringLiteral("60km/h"));
        EXPECT_EQ(t(4), QStringLiteral("30"));
    }
}

// Checks how fuel used is worked out from the first and last level and the drains between them,
// and where a list becomes long enough for it.
TEST_F(OneVehicleOperationSummary, FuelBalanceOfShortAndLongerLists)
{
    struct Przypadek
    {
        int zdarzen;
        double zuzyte;
        const char *tekst21;
    };
    // a drain of 10 L at index 2; the list starts at 60 L and ends at 40 L
    for (const Przypadek &p : {Przypadek{4, -10, "0L"}, Przypadek{5, 10, "10L"}}) {
        std::vector<TRekZdarzenieStare> z;
        for (int i = 0; i < p.zdarzen; ++i)
            z.push_back(zdarzenieEksploatacji(i, {.paliwo = i < 2 ? 60.0 : i == 2 ? 50.0 : 40.0}));
        // The mark makes the drain, not the falling level: the equal fall from 50 to 40 L at index
        // 3 carries no mark, and LiczbaUbytkow stays 1.
        z[2].UstawSP2(1);
        oblicz(z);
        const TRekWierszEksploatacji &s = suma();
        EXPECT_EQ(s.LiczbaTankowan, 0) << p.zdarzen;
        EXPECT_DOUBLE_EQ(s.Zatankowano, 0);
        EXPECT_EQ(s.LiczbaUbytkow, 1);
        EXPECT_DOUBLE_EQ(s.Ubyto, 10);
        // The row keeps the raw value, negative included; the lower bound of zero is applied in
        // text 21 and not here.
        EXPECT_DOUBLE_EQ(s.ZuzytePaliwo, p.zuzyte);
        EXPECT_EQ(t(17), QStringLiteral("0"));
        EXPECT_EQ(t(20), QStringLiteral("10L"));
        EXPECT_EQ(t(21), QString::fromLatin1(p.tekst21));
        EXPECT_EQ(t(15), QStringLiteral("60L"));
        EXPECT_EQ(t(16), QStringLiteral("40L"));
    }
}

// Input 2 is bit value 2 in the events and index 1 in the We... arrays. A line already on at the
// start is not a switching on, so there is one switch-on (at 10) but two switch-offs (at 5 and
// 20).
TEST_F(OneVehicleOperationSummary, AFirstLineSwitchingAddsNoValueMarkToTheOnTime)
{
    // input 2 on at the start, off at 5, on at 10, off at 20: only the last switch-off has an
    // ON time (600 s) to add
    std::vector<TRekZdarzenieStare> z;
    for (int i = 0; i < 30; ++i)
        z.push_back(zdarzenieEksploatacji(i, {.wejscia = (i < 5 || (i >= 10 && i < 20)) ? 2 : 0}));
    oblicz(z);
    const TRekWierszEksploatacji &s = suma();
    EXPECT_EQ(s.WeCzasWl[1], 600) << "the first switch-off's -1 adds nothing";
    // The one OFF period with both ends known runs from 5 to 10, so 300 s. The stretch after 20 is
    // not closed by a switch-on and is not added.
    EXPECT_EQ(s.WeCzasWyl[1], 300);
    EXPECT_EQ(s.WeLiczbaWl[1], 1);
    EXPECT_EQ(s.WeLiczbaWyl[1], 2);
    // Texts for the lines sit side by side: 28, 36 and 44 belong to the ignition, and the next
    // number in each group, 29, 37 and 45, to input 2.
    EXPECT_EQ(t(29), QString::fromLatin1(Robocze::SekundyNaDHMS(600)));
    EXPECT_EQ(t(37), QStringLiteral("1"));
    EXPECT_EQ(t(45), QStringLiteral("2"));
    std::vector<std::int32_t> kinds;
    for (const auto &w : r.Wiersze)
        kinds.push_back(w->Rodzaj);
    // Every switching cuts the stay: kind 3 is a stay, 7 a line switching and 10 the summary. The
    // switchings at 5, 10 and 20 are therefore rows 1, 3 and 5, which the cell checks below rely
    // on.
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{3, 7, 3, 7, 3, 7, 3, 10}));
    // The input columns come in blocks of eight, so the start of a block plus 1 is input 2. In a
    // switching row the 49 block shows ON, the 57 block OFF, and the 25 block the ON time that a
    // switch-off ends.
    EXPECT_EQ(r.TekstKomorki(*r.Wiersze[1], 57 + 1), QStringLiteral("OFF"));
    EXPECT_EQ(r.TekstKomorki(*r.Wiersze[3], 49 + 1), QStringLiteral("ON"));
    EXPECT_EQ(r.TekstKomorki(*r.Wiersze[5], 25 + 1),
              QString::fromLatin1(Robocze::SekundyNaDHMS(600)));
}

TEST_F(OneVehicleOperationSummary, NegativeSpeedsAreWrittenZeroAndNoEventsLeaveTheTextsEmpty)
{
    oblicz(zdarzeniaEksploatacji(10, {}));
    // -1 stands for no speed in the row and must not reach the text, which shows 0km/h.
    EXPECT_EQ(suma().VMax, -1);
    EXPECT_EQ(t(6), QStringLiteral("0km/h"));
    EXPECT_EQ(t(7), QStringLiteral("0km/h"));
    // The same report was filled a moment ago, so this also proves that an empty list clears the
    // old rows and texts.
    oblicz({});
    EXPECT_TRUE(r.Wiersze.empty());
    for (const QString &s : r.Biezace.Teksty)
        EXPECT_TRUE(s.isEmpty());
}

// The run starts at event 1, as rows do, so its first 120 s end at event 3 and seven events are
// left to count. Missing fixes at 5 and 6 give 5 / 7 = 71.4%, cut to 71%; missing fixes at 0, 1
// and 2 fall into the skipped start and change nothing.
TEST_F(OneVehicleOperationSummary, GpsFixPercentageFrom120SecondsIntoARun)
{
    struct Przypadek
    {
        std::vector<int> bezFixu;
        const char *tekst;
    };
    // a run of 10 events a minute apart: events 3..9 are counted
    for (const Przypadek &p :
         {Przypadek{{5, 6}, "71%"}, Przypadek{{0, 1, 2}, "100%"}, Przypadek{{}, "100%"}}) {
        auto z = zdarzeniaEksploatacji(10, {.zaplon = true});
        for (int i : p.bezFixu)
            z[std::size_t(i)].UstawStanJazdy(0);
        oblicz(z);
        EXPECT_EQ(t(14), QString::fromLatin1(p.tekst));
    }
    // Nothing is counted here, so the percentage would divide by zero; the expected answer is 0%,
    // unlike the 100% of a run with every fix present.
    oblicz(zdarzeniaEksploatacji(10, {}));
    EXPECT_EQ(t(14), QStringLiteral("0%")) << "nothing counted with the ignition off";
}

TEST_F(OneVehicleOperationSummary, TablesOfTheGeneralPage)
{
    oblicz(dwieJazdy(1000));
    struct Komorka
    {
        int wiersz, tekst;
    };
    // Row numbers of the table and numbers of the texts are two separate orders, so each pair is
    // spelled out. Column 0 holds the label and column 1 the value, each with its own background.
    for (const Komorka &k : {Komorka{1, 1}, Komorka{2, 5}, Komorka{12, 8}, Komorka{13, 9},
                             Komorka{27, 4}, Komorka{28, 2}, Komorka{29, 3}, Komorka{30, 14}}) {
        const TKomorkaEksploatacji c = r.KomorkaOgolne(k.wiersz, 1);
        EXPECT_EQ(c.Tekst, t(k.tekst)) << "row " << k.wiersz;
        EXPECT_EQ(c.Tlo, velmo::kolorRGB(255, 251, 240));
        EXPECT_EQ(r.KomorkaOgolne(k.wiersz, 0).Tlo, velmo::kolorRGB(231, 231, 255));
        EXPECT_FALSE(r.KomorkaOgolne(k.wiersz, 0).Tekst.isEmpty());
    }
    // Separator rows take white for both background and text, so they look like a gap in the
    // table.
    for (int sep : {3, 9, 16, 25}) {
        const TKomorkaEksploatacji c = r.KomorkaOgolne(sep, 0);
        EXPECT_TRUE(c.Tekst.isEmpty()) << sep;
        EXPECT_EQ(c.Tlo, velmo::kKolorBialy);
        EXPECT_EQ(c.Kolor, velmo::kKolorBialy);
    }
    const TKomorkaEksploatacji h = r.KomorkaOgolne(0, 1);
    EXPECT_EQ(h.Tlo, velmo::kolorRGB(199, 0, 66));
    EXPECT_EQ(h.Kolor, velmo::kKolorBialy);
    EXPECT_TRUE(h.Pogrubiona);

    // Bit n - 1 of a mask stands for line n: 0x4 is input 3, and 0x2 in the output mask is output
    // 2. The masks are changed after the computation and the cells follow at once, since their
    // colour is chosen when a cell is asked for.
    r.Parametry.MaskaWejsc = 0x1 | 0x4; // the ignition and input 3
    r.Parametry.MaskaWyjsc = 0x2;
    EXPECT_EQ(r.KomorkaLicznikow(0, 2).Tekst, QStringLiteral("ON"));
    EXPECT_EQ(r.KomorkaLicznikow(0, 3).Tekst, QStringLiteral("OFF"));
    EXPECT_EQ(r.KomorkaLicznikow(1, 0).Kolor, velmo::kKolorCzarny) << "the ignition always";
    // Rows 1 to 8 are the inputs, row 9 is an empty gap and the outputs start at row 10. Input 2
    // and output 1 are outside the masks and turn grey, while input 3 and output 2 stay black.
    EXPECT_EQ(r.KomorkaLicznikow(2, 0).Kolor, velmo::kolorRGB(161, 161, 185));
    EXPECT_EQ(r.KomorkaLicznikow(3, 1).Kolor, velmo::kKolorCzarny);
    EXPECT_EQ(r.KomorkaLicznikow(10, 0).Kolor, velmo::kolorRGB(161, 161, 185));
    EXPECT_EQ(r.KomorkaLicznikow(11, 0).Kolor, velmo::kKolorCzarny);
    EXPECT_TRUE(r.KomorkaLicznikow(11, 0).Tekst.endsWith(u'2'));
    EXPECT_EQ(r.KomorkaLicznikow(1, 1).Tekst, t(28));
    EXPECT_EQ(r.KomorkaLicznikow(1, 2).Tekst, t(36));
    EXPECT_EQ(r.KomorkaLicznikow(1, 3).Tekst, t(44));
    EXPECT_EQ(r.KomorkaLicznikow(1, 0).Tekst,
              velmo::fromCp1250(PomoceEV::NazwaWejsciaKonfiguracji(r.Konfiguracja, 1)));
    EXPECT_TRUE(r.KomorkaLicznikow(9, 0).Tekst.isEmpty());
}

TEST_F(OneVehicleOperationSummary, TheShownSummaryFollowsTheAdvancedPeriodsBox)
{
    oblicz(dwieJazdy(1000));
    ASSERT_EQ(r.Podsumowania.size(), 1u);
    // With the box ticked the name decides, and a name that matches no period gives empty texts.
    // Without it the name is ignored and the one general summary is shown.
    r.Parametry.OkresyZaawansowane = 1;
    r.WybierzPodsumowanie(QStringLiteral("Rano"));
    EXPECT_TRUE(r.Biezace.Teksty[8].isEmpty()) << "no period of that name";
    r.Parametry.OkresyZaawansowane = 0;
    r.WybierzPodsumowanie(QStringLiteral("Rano"));
    EXPECT_EQ(r.Biezace.Teksty[8], QStringLiteral("1"));
    // a recomputation renews the rows but not the texts of the last "Wyznacz"
    r.Dostep().Zdarzenia = dwieJazdy(500);
    // WypelnijPodsumowanie() is left out on purpose: the new first drive is 4500 m and would give
    // "0", so the "1" shows that the texts still come from the previous filling.
    r.WyznaczDetektory();
    r.Oblicz();
    r.WybierzPodsumowanie({});
    EXPECT_EQ(r.Biezace.Teksty[8], QStringLiteral("1"));
}

TEST_F(OneVehicleOperationSummary, ExportQuotesOnlyTheCellsThatWouldShiftTheLine)
{
    r.Parametry.InfoKierowca = 1;
    oblicz(dwieJazdy(1000));
    // Column 15 holds the drivers' names. The name written into row 0 contains a semicolon and
    // quotation marks, the two characters that would break a line into wrong cells.
    r.Parametry.UstawWidocznosc(15, true);
    r.Wiersze[0]->NazwyKierowcow = QStringLiteral("Nowak Anna; Wiśniewski \"Piotr\"");
    const QByteArray tekst = r.TekstEksportuSzczegoly();
    const QList<QByteArray> linie = tekst.split('\n');
    // Splitting at LF leaves one empty piece after the final line end, so the list has the title,
    // the rows and that piece. The loop below stops before it.
    ASSERT_EQ(linie.size(), qsizetype(r.Wiersze.size()) + 2) << "title line, rows, final CR LF";
    EXPECT_TRUE(tekst.endsWith("\r\n"));
    const int kolumn = int(r.KolumnyWidoczne().size());
    for (qsizetype i = 0; i + 1 < linie.size(); ++i) {
        QByteArray l = linie[i];
        ASSERT_TRUE(l.endsWith('\r'));
        l.chop(1);
        if (i == 0) {
            EXPECT_FALSE(l.endsWith(';')) << "no separator after the last title";
        }
        // count the separators outside quotes
        int pola = 1;
        // Whether the current character lies inside quotes. A doubled quotation mark flips this
        // twice and so leaves it as it was, which is why no special case for it is needed.
        bool w = false;
        for (char c : l) {
            if (c == '"')
                w = !w;
            else if (c == ';' && !w)
                ++pola;
        }
        EXPECT_EQ(pola, kolumn) << "line " << i;
    }
    // The whole cell is quoted, each inner quotation mark is doubled, and the bytes are CP1250, so
    // the expected text has to be converted before the comparison.
    EXPECT_TRUE(linie[1].contains(
            velmo::toCp1250(QStringLiteral("\"Nowak Anna; Wiśniewski \"\"Piotr\"\"\""))));
    // a cell beginning with a blank stays as it is
    r.Wiersze[1]->BrakiZasilania = 1;
    EXPECT_TRUE(r.TekstEksportuSzczegoly().contains(";  Brak zasil:1;")
                || r.TekstEksportuSzczegoly().contains("; Brak zasil:1;"));
    EXPECT_FALSE(r.TekstEksportuSzczegoly().contains("\" Brak zasil:1\""));

    const QList<QByteArray> ogolne = r.TekstEksportuOgolne().split('\n');
    ASSERT_EQ(ogolne.size(), 31 + 2 + 14 + 1);
    EXPECT_EQ(ogolne[31], QByteArray("\r"));
    EXPECT_EQ(ogolne[32], QByteArray("\r"));
    EXPECT_EQ(ogolne[33].count(';'), 3);
    EXPECT_EQ(ogolne[13],
              velmo::toCp1250(QString(r.KomorkaOgolne(13, 0).Tekst + u';' + t(9))) + '\r');

    ASSERT_TRUE(r.Eksportuj(dir.file(QStringLiteral("szczegoly.txt")), true));
    EXPECT_EQ(dir.read(QStringLiteral("szczegoly.txt")), r.TekstEksportuSzczegoly());
    // An ordinary file named "plik" stands where the path needs a folder, so the export cannot
    // create its target. It must report the error and leave that file's content alone.
    ASSERT_TRUE(dir.write(QStringLiteral("plik"), "x"));
    QString blad;
    EXPECT_FALSE(r.Eksportuj(dir.file(QStringLiteral("plik/ogolne.txt")), false, &blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("plik")), QByteArray("x"));
}

TEST_F(OneVehicleOperationSummary, PrintedRowsWithTheirColours)
{
    oblicz(dwieJazdy(1000));
    TODrukowanieTekstowe druk;
    r.DoWydruku(druk, true);
    // One printed row more than the report has, for the column titles; report row n is therefore
    // printed row n + 1.
    ASSERT_EQ(druk.Wiersze().size(), r.Wiersze.size() + 1);
    EXPECT_EQ(druk.Wiersze()[0]->Komorki.size(), qsizetype(r.KolumnyWidoczne().size()));
    EXPECT_EQ(druk.Wiersze()[0]->Komorki[0], r.NazwaKolumny(1));
    EXPECT_EQ(druk.Wiersze()[1]->Tlo, r.KolorTla(*r.Wiersze[0]));
    EXPECT_EQ(druk.Wiersze().back()->Tlo, velmo::kolorRGB(235, 235, 245));
    // The same print object is used again: 31 rows, not a longer list, show that a new call
    // replaces the earlier rows.
    r.DoWydruku(druk, false);
    ASSERT_EQ(druk.Wiersze().size(), 31u);
    EXPECT_EQ(druk.Wiersze()[2]->Komorki.value(1), t(5));
}

TEST_F(OneVehicleOperationSummary, ExportThroughTheSaveDialog)
{
    oblicz(dwieJazdy(1000));
    struct Przypadek
    {
        const char *nazwa;
        QString plik; // the dialog's answer; empty: cancelled
        bool wynik;
        int komunikatow;
    };
    ASSERT_TRUE(dir.write(QStringLiteral("plik"), "x"));
    const std::vector<Przypadek> przypadki = {
            {"cancelled", QString(), false, 0},
            {"written", dir.file(QStringLiteral("ogolne.txt")), true, 0},
            {"a target under a file", dir.file(QStringLiteral("plik/ogolne.txt")), false, 1},
    };
    // The scripted UI is shared by the cases, so it is cleared before each one; otherwise an
    // earlier message would be counted again. Cancelling gives false without a message, a failed
    // write gives false with exactly one.
    for (const Przypadek &p : przypadki) {
        ui->clear();
        ui->queueSaveFile(p.plik);
        EXPECT_EQ(r.EksportujDoPliku(false), p.wynik) << p.nazwa;
        const QStringList m = ui->messages();
        // Must stop the test on a wrong count, because front() below needs at least one message.
        ASSERT_EQ(m.size(), p.komunikatow) << p.nazwa;
        if (p.komunikatow) {
            EXPECT_EQ(m.front(), r.Tekst("ERROR2", "Nie udało się zapisać pliku."));
            EXPECT_EQ(ui->callsOf(QStringLiteral("message")).front().caption,
                      QStringLiteral("Warning"));
            EXPECT_FALSE(QFile::exists(p.plik)) << "no partial file";
        }
        if (p.wynik) {
            EXPECT_EQ(dir.read(QStringLiteral("ogolne.txt")), r.TekstEksportuOgolne());
        }
    }
}

TEST_F(OneVehicleOperationSummary, PeriodTextsHeaderLinesAndThePrintout)
{
    // A moment is a day number plus a fraction of a day: 08:15 is 495 minutes, so 495 / 1440 is
    // added to day 46091.
    ASSERT_TRUE(r.UstawOkres("26-03-10", "08:15", "26-03-11", "23:59"));
    EXPECT_DOUBLE_EQ(r.Od, 46091 + (8 * 60 + 15) / 1440.0);
    EXPECT_DOUBLE_EQ(r.Do, 46092 + (23 * 60 + 59) / 1440.0);
    // February 30 is refused, and the check after it shows that the start set before survives, so
    // a caller can go on with the old period.
    EXPECT_FALSE(r.UstawOkres("26-02-30", "08:15", "26-03-11", "23:59"));
    EXPECT_DOUBLE_EQ(r.Od, 46091 + (8 * 60 + 15) / 1440.0) << "an impossible date changes nothing";

    struct Naglowek
    {
        QString tytul;
        QStringList linie;
    };
    // A title is broken at its first two spaces at most: four words give three lines, with the
    // last two words together on the third.
    for (const Naglowek &n : {Naglowek{QStringLiteral("Rodzaj"), {QStringLiteral("Rodzaj")}},
                              Naglowek{QStringLiteral("Czas trwania"),
                                       {QStringLiteral("Czas"), QStringLiteral("trwania")}},
                              Naglowek{QStringLiteral("Ilość włączeń stacyjki teraz"),
                                       {QStringLiteral("Ilość"), QStringLiteral("włączeń"),
                                        QStringLiteral("stacyjki teraz")}}})
        EXPECT_EQ(R::LinieNaglowka(n.tytul), n.linie);

    oblicz(dwieJazdy(1000));
    TODrukowanieTekstowe druk;
    r.UstawWydruk(druk, true, QStringLiteral("PO 12345"), QStringLiteral("26-03-10"),
                  QStringLiteral("26-03-11"), true);
    EXPECT_EQ(druk.Tytul, r.Tekst("dial8", "Raport eksploatacji: ") + QStringLiteral("PO 12345"));
    EXPECT_EQ(druk.OkresOd, QStringLiteral("2026-03-10"));
    EXPECT_EQ(druk.OkresDo, QStringLiteral("2026-03-11"));
    EXPECT_TRUE(druk.WKolorze);
    EXPECT_EQ(druk.Wiersze().size(), r.Wiersze.size() + 1);
    // The second call on the same print object must overwrite the title and the colour switch;
    // empty dates are accepted.
    r.UstawWydruk(druk, false, QStringLiteral("PO 12345"), {}, {}, false);
    EXPECT_TRUE(druk.Tytul.startsWith(r.Tekst("tytdruk2", "Raport eksploatacji - podsumowanie: ")));
    EXPECT_FALSE(druk.WKolorze);
}

TEST_F(OneVehicleOperationSummary, ColumnTitlesOfTheLineColumns)
{
    // Cutting the four characters of "1 ON" off a real title leaves the part common to the line
    // columns, so the test does not depend on the language text.
    const QString kol30 = r.NazwaKolumny(25).chopped(4); // the "kol30" text before "1 ON"
    struct Tytul
    {
        int kolumna;
        QString tytul;
    };
    // Columns 25 and 40 are the first ON and the last OFF title of the input times. Numbers 0 and
    // 73 have no title and give the number after question marks.
    for (const Tytul &c :
         {Tytul{25, kol30 + QStringLiteral("1 ON")}, Tytul{40, kol30 + QStringLiteral("8 OFF")},
          Tytul{73, QStringLiteral("???73")}, Tytul{0, QStringLiteral("???0")}})
        EXPECT_EQ(r.NazwaKolumny(c.kolumna), c.tytul) << c.kolumna;
    EXPECT_NE(r.NazwaKolumny(25), r.NazwaKolumny(33));
    EXPECT_NE(r.NazwaKolumny(41), r.NazwaKolumny(45));
    // after a vehicle is chosen the ON and OFF names are the plain numbers: the titles repeat
    r.UstawNazwyStanowWybranych();
    EXPECT_EQ(r.NazwaKolumny(25), kol30 + u'1');
    EXPECT_EQ(r.NazwaKolumny(25), r.NazwaKolumny(33));
    EXPECT_EQ(r.NazwaKolumny(49), r.NazwaKolumny(57));
    EXPECT_NE(r.NazwaKolumny(65), r.NazwaKolumny(69));
    // no column shown: the table keeps column 1
    r.Parametry.Widoczne.fill(0);
    EXPECT_EQ(r.KolumnyWidoczne(), std::vector<int>{1});
}

} // namespace

namespace {

TEST_F(OneVehicleOperationSummary, ModelsOfTheThreeGrids)
{
    oblicz(dwieJazdy(1000));
    TModelWierszyEksploatacji wiersze(r);
    // The tester aborts on a broken model rule and stays attached, so it also watches the
    // selection change and the refresh further down.
    QAbstractItemModelTester t1(&wiersze, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(wiersze.rowCount(), int(r.Wiersze.size()));
    ASSERT_EQ(wiersze.columnCount(), int(r.KolumnyWidoczne().size()));
    const QModelIndex c = wiersze.index(0, 1);
    EXPECT_EQ(c.data().toString(), r.TekstKomorki(*r.Wiersze[0], r.KolumnyWidoczne()[1]));
    EXPECT_EQ(c.data(Qt::BackgroundRole).value<QColor>(),
              velmo::toQColor(r.KolorTla(*r.Wiersze[0])));
    // The ends are given backwards: 2 to 0 selects rows 0, 1 and 2. Row 1 gets the selected
    // colour, and row 3, just outside, keeps its plain one.
    wiersze.UstawZaznaczenie(2, 0);
    EXPECT_EQ(wiersze.index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
              velmo::toQColor(r.KolorTla(*r.Wiersze[1], true)))
            << "rows between the two, either order";
    EXPECT_EQ(wiersze.index(3, 0).data(Qt::BackgroundRole).value<QColor>(),
              velmo::toQColor(r.KolorTla(*r.Wiersze[3])));
    r.Parametry.Szerokosci[0] = 10;
    r.Parametry.UstawWidocznosc(9, true);
    // The refresh is called after the settings change and before the columns are read again; the
    // stored width of 10 comes out as 60.
    wiersze.Odswiez();
    EXPECT_EQ(wiersze.columnCount(), int(r.KolumnyWidoczne().size()));
    EXPECT_EQ(wiersze.columns().front().widthHint, 60) << "at least 60 pixels";

    TModelPodsumowaniaEksploatacji ogolne(r, TModelPodsumowaniaEksploatacji::Tabela::Ogolne);
    TModelPodsumowaniaEksploatacji liczniki(r, TModelPodsumowaniaEksploatacji::Tabela::Liczniki);
    QAbstractItemModelTester t2(&ogolne, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester t3(&liczniki, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The title row of each table becomes the model's header, so 31 and 14 rows leave 30 and 13,
    // and model row n is table row n + 1: index 2 is separator row 3.
    EXPECT_EQ(ogolne.rowCount(), 30);
    EXPECT_EQ(ogolne.columnCount(), 2);
    EXPECT_EQ(liczniki.rowCount(), 13);
    EXPECT_EQ(liczniki.columnCount(), 4);
    EXPECT_EQ(ogolne.index(11, 1).data().toString(), t(8)) << "row 12 of the table: drives";
    EXPECT_EQ(ogolne.headerData(1, Qt::Horizontal).toString(), r.KomorkaOgolne(0, 1).Tekst);
    EXPECT_EQ(liczniki.headerData(2, Qt::Horizontal).toString(), QStringLiteral("ON"));
    EXPECT_EQ(ogolne.index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white))
            << "a separator row";
}

} // namespace
