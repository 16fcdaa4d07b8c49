// The two grids of the working-time report from device events without their widgets: the order
// files with their reading rules, the column choosers, a moved column, the duration text and the
// cells of both grids over a small fixture of intervals and summary rows.
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "support/TestSupport.h"
#include "tacho/EV_KolumnyCzasuPracy.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <numeric>

namespace {

using namespace czas_pracy;
using velmo::kolorRGB;
using velmo::TColor;
using S = TKolumnyCzasuPracy::Siatka;

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

// Both ends are included: range(4, 18) has 15 values. b may not lie below a - 1, since the size is
// cast to an unsigned type.
std::vector<int> range(int a, int b)
{
    std::vector<int> v(static_cast<size_t>(b - a + 1));
    std::iota(v.begin(), v.end(), a);
    return v;
}

std::vector<int> shown(const TKolumnySiatkiCzP &g)
{
    std::vector<int> v;
    for (int p = 0; p < g.LiczbaKolumn(); ++p)
        v.push_back(g.RodzajNaPozycji(p));
    return v;
}

// Each line ends in CR LF, the last one too. An empty list gives empty bytes, which OrderCase
// takes to mean no file.
QByteArray lines(std::initializer_list<const char *> l)
{
    QByteArray b;
    for (const char *s : l)
        b += QByteArray(s) + "\r\n";
    return b;
}

// toInt gives 0 for a line that is no integer, so such a line cannot be told from kind 0 here.
std::vector<int> fileValues(const QByteArray &bytes)
{
    std::vector<int> v;
    for (const QByteArray &l : velmo::splitLines(bytes))
        v.push_back(l.toInt());
    return v;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto &p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Kinds 0 to 18, once each: 12 + 2 + 5 = 19 columns. Kinds 17 and 18 stand ahead of 12, so this
// default is not the ascending order in which a file's missing kinds are added.
const std::vector<int> kDomyslneSzczegoly = concat({range(0, 11), {17, 18, 12, 13, 14, 15, 16}});
// Kinds 0 to 21, once each: 7 + 8 + 2 + 5 = 22 columns, with 6 ahead of 5, and 20 and 21 ahead of
// 15. Mode columns are not part of it.
const std::vector<int> kDomyslnePodsumowanie
        = concat({{0, 1, 2, 3, 4, 6, 5}, range(7, 14), {20, 21}, range(15, 19)});

// --- order files, choosers, moves -------------------------------------------------------------

struct OrderCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char *name;
    S siatka;
    QByteArray file; // empty: no file
    // Working modes of the run; the one at index i is shown as kind 1000 + i.
    QStringList tryby;
    std::vector<int> expected;
};

class EvCzpKolumnyKolejnosc : public ::testing::TestWithParam<OrderCase>
{
};

// The modes are set before the file is read, because a mode kind in the file is accepted only
// while the run has that mode. The folder holds no chooser file, and without one no column is
// hidden, so the expected list names every kind of the grid.
TEST_P(EvCzpKolumnyKolejnosc, ReadsTheFileWithItsSkipRulesAndCompletesIt)
{
    const OrderCase &c = GetParam();
    velmo::test::TempProgramFolder folder;
    const char *file = c.siatka == S::Szczegoly ? kPlikKolejnosci : kPlikKolejnosciP;
    if (!c.file.isEmpty()) {
        ASSERT_TRUE(folder.write(QString::fromLatin1(file), c.file));
    }
    TKolumnySiatkiCzP g(c.siatka);
    g.UstawTryby(c.tryby);
    g.WypelnijWybor();
    g.WczytajKolejnosc();
    EXPECT_EQ(g.FiltrujKolumny(), static_cast<int>(c.expected.size()));
    EXPECT_EQ(shown(g), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
        Tabela, EvCzpKolumnyKolejnosc,
        ::testing::Values(
                OrderCase{"NoFileGivesTheDefault", S::Szczegoly, {}, {}, kDomyslneSzczegoly},
                // a repeat, a line that is no integer and a kind out of range are skipped
                OrderCase{"RepeatWordAndOutOfRange",
                          S::Szczegoly,
                          lines({"3", "3", "x", "25"}),
                          {},
                          concat({{3, 0, 1, 2}, range(4, 18)})},
                OrderCase{"MinusOneLinesAreSkipped",
                          S::Szczegoly,
                          lines({"-1", "18", "-1", "0"}),
                          {},
                          concat({{18, 0}, range(1, 17)})},
                OrderCase{"SummaryDefaultThenTheModes",
                          S::Podsumowanie,
                          {},
                          {"A", "B"},
                          concat({kDomyslnePodsumowanie, {1000, 1001}})},
                // mode kinds of the file are taken while the run has them; 1002 is no mode now
                OrderCase{"SummaryModesFromTheFile",
                          S::Podsumowanie,
                          lines({"1001", "22", "5", "1002", "0"}),
                          {"A", "B"},
                          concat({{1001, 5, 0}, range(1, 4), range(6, 21), {1000}})},
                OrderCase{"SummaryWithoutModesDropsModeKinds",
                          S::Podsumowanie,
                          lines({"1000", "7"}),
                          {},
                          concat({{7}, range(0, 6), range(8, 21)})}),
        [](const auto &p) { return std::string(p.param.name); });

TEST(EvCzpKolumny, SummaryFileTakesAtMost42Kinds)
{
    velmo::test::TempProgramFolder folder;
    QByteArray file;
    // 22 kinds, then 30 modes: only the first 20 modes of the file are read
    for (int k = 21; k >= 0; --k)
        file += QByteArray::number(k) + "\r\n";
    for (int i = 29; i >= 0; --i)
        file += QByteArray::number(1000 + i) + "\r\n";
    ASSERT_TRUE(folder.write(QString::fromLatin1(kPlikKolejnosciP), file));
    QStringList tryby;
    for (int i = 0; i < 30; ++i)
        tryby << QStringLiteral("T%1").arg(i);
    TKolumnySiatkiCzP g(S::Podsumowanie);
    g.UstawTryby(tryby);
    g.WypelnijWybor();
    g.WczytajKolejnosc();
    // every mode keeps a column: the ones past the file's 42 follow in ascending order
    EXPECT_EQ(g.FiltrujKolumny(), 52);
    std::vector<int> expected;
    for (int k = 21; k >= 0; --k)
        expected.push_back(k);
    for (int i = 29; i >= 10; --i)
        expected.push_back(1000 + i);
    for (int i = 0; i < 10; ++i)
        expected.push_back(1000 + i);
    EXPECT_EQ(shown(g), expected);
    // the file keeps the first 42 positions
    ASSERT_TRUE(g.PrzesunKolumne(0, 0));
    // Moving position 0 onto itself changes no order but succeeds and writes the file, which is
    // how the saved form is obtained. The ten positions left out are 1000 to 1009 in ascending
    // order, just what the next read would add there.
    const std::vector<int> written = fileValues(folder.read(QString::fromLatin1(kPlikKolejnosciP)));
    EXPECT_EQ(written, std::vector<int>(expected.begin(), expected.begin() + 42));
}

TEST(EvCzpKolumny, HidingPojazdThenMovingRewritesTheFileAndShowingBringsItBackLast)
{
    velmo::test::TempProgramFolder folder;
    TKolumnyCzasuPracy k;
    k.Inicjuj();
    TKolumnySiatkiCzP &g = k.Szczegoly;
    // 19 kinds but 18 entries: "Typ" cannot be hidden and has no entry, so entry 0 stands for kind
    // 1.
    ASSERT_EQ(g.Wybor().Liczba(), 18);
    EXPECT_EQ(g.Wybor().Pozycja(0).name, u8("Pojazd"));
    // Ustaw changes the choice in memory, Zapisz stores it for the second instance below, and
    // PoWyborze applies it to the columns and returns how many are shown, 19 - 1 = 18.
    g.Wybor().Ustaw(0, false);
    ASSERT_TRUE(g.Wybor().Zapisz());
    EXPECT_EQ(g.PoWyborze(), 18);
    std::vector<int> bez = kDomyslneSzczegoly;
    bez.erase(std::find(bez.begin(), bez.end(), 1));
    EXPECT_EQ(shown(g), bez);

    // "Czas" (position 5 now) moved to the front
    ASSERT_TRUE(g.PrzesunKolumne(5, 0));
    // With kind 1 gone the order starts 0, 2, 3, 4, 5, 6, so position 5 holds kind 6, KSCzas.
    // After the move it starts 6, 0, 2, 3, 4, 5, 7.
    std::vector<int> moved = bez;
    moved.erase(moved.begin() + 5);
    moved.insert(moved.begin(), KSCzas);
    EXPECT_EQ(shown(g), moved);
    std::vector<int> file = moved;
    // The file keeps 19 lines, as many as there are kinds: the 18 shown ones and -1 for the hidden
    // one, which is skipped on reading.
    file.push_back(-1);
    EXPECT_EQ(fileValues(folder.read(QString::fromLatin1(kPlikKolejnosci))), file);

    // a new window reads the choice and the order
    TKolumnyCzasuPracy again;
    again.Inicjuj();
    EXPECT_EQ(shown(again.Szczegoly), moved);
    // The order file does not name "Pojazd", so once shown again it is appended behind the last
    // column and does not return to its old place. PoWyborze is enough for this; the choice need
    // not be saved first.
    again.Szczegoly.Wybor().Ustaw(0, true);
    again.Szczegoly.PoWyborze();
    std::vector<int> back = moved;
    back.push_back(KSPojazd);
    EXPECT_EQ(shown(again.Szczegoly), back);
    // 19 columns have positions 0 to 18, so a target of 19 is refused.
    EXPECT_FALSE(again.Szczegoly.PrzesunKolumne(0, 19));
}

TEST(EvCzpKolumny, TypIsAlwaysShownAndOneEntryRulesEveryModeColumn)
{
    velmo::test::TempProgramFolder folder;
    // an empty chooser file: every entry unchecked
    ASSERT_TRUE(folder.write(QString::fromLatin1(kPlikWyboru), QByteArray()));
    // the summary shows "Jazda" and the mode entry (index 21)
    ASSERT_TRUE(folder.write(QString::fromLatin1(kPlikWyboruP), lines({"0", "21"})));
    // A chooser file lists the indexes of the checked entries, one to a line. An empty file
    // therefore differs from a missing one, with which every column shows.
    TKolumnyCzasuPracy k;
    k.Inicjuj();
    EXPECT_EQ(shown(k.Szczegoly), std::vector<int>{KSTyp});
    // Kinds 1 to 21 have an entry each, and one more, at index 21, stands for the mode columns
    // together, however many there are.
    ASSERT_EQ(k.Podsumowanie.Wybor().Liczba(), 22);
    EXPECT_EQ(k.Podsumowanie.Wybor().Pozycja(21).name, u8("Tryby pracy"));
    EXPECT_EQ(shown(k.Podsumowanie), (std::vector<int>{KPTyp, KPJazda}));

    TListaOdcinkow odcinki;
    TListaPodsumowan pods;
    // The mode entry was checked from the start, but there are no mode columns until UstawDane
    // brings the names and PoWyznaczeniu rebuilds the columns. Both lists stay empty, so the
    // columns come from the names and not from the rows.
    k.UstawDane(&odcinki, &pods, {"Wejście 1", "Wejście 2"});
    k.PoWyznaczeniu();
    EXPECT_EQ(shown(k.Podsumowanie), (std::vector<int>{KPTyp, KPJazda, 1000, 1001}));
    k.Podsumowanie.Wybor().Ustaw(21, false);
    k.Podsumowanie.PoWyborze();
    EXPECT_EQ(shown(k.Podsumowanie), (std::vector<int>{KPTyp, KPJazda}));
    // a later run with one mode fewer drops its column
    k.Podsumowanie.Wybor().Ustaw(21, true);
    // The entry was checked again without PoWyborze, since PoWyznaczeniu works out the shown
    // columns anew. With one name left, kind 1001 no longer exists and goes.
    k.UstawDane(&odcinki, &pods, {"Wejście 1"});
    k.PoWyznaczeniu();
    EXPECT_EQ(shown(k.Podsumowanie), (std::vector<int>{KPTyp, KPJazda, 1000}));
    EXPECT_EQ(k.Podsumowanie.Szerokosc(1000), 110);
}

// --- texts -----------------------------------------------------------------------------------

TEST(EvCzpKolumny, TekstCzasuAsHoursOrAsTheDurationText)
{
    struct Case
    {
        TDateTime span;
        bool godziny;
        QString expected;
    };
    const TDateTime minuta = 1.0 / 1440;
    // One day, 3 hours and 5 minutes is 24 + 3 = 27 hours, so "27:05"; the other form splits off
    // the day. The two differ on zero as well: hours print "0:00", while the duration text is
    // empty.
    const Case cases[] = {
            {1 + 3.0 / 24 + 5 * minuta, true, QStringLiteral("27:05")},
            {5 * minuta, true, QStringLiteral("0:05")},
            {0, true, QStringLiteral("0:00")},
            {1 + 3.0 / 24 + 5 * minuta, false, QStringLiteral("1d:3h:5m")},
            {0, false, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TekstCzasu(c.span, c.godziny), c.expected) << c.span << " " << c.godziny;
}

// The fixture: a morning of one truck and a van with consumption per hour.
class EvCzpKolumnyKomorki : public ::testing::Test
{
protected:
    // The tests address cells by row number: row 0 is the heading, and entries count from 1 in the
    // order they are pushed here, six in each list. Inserting one in the middle shifts the rows
    // named in the case tables. Several entries are copies of an earlier one with a few fields
    // replaced, so changing the original changes them too.
    void SetUp() override
    {
        // 2026-03-13 is a Friday
        TRekEkranSzczeg jazda;
        jazda.Rodzaj = OdcinekJazda;
        jazda.Poczatek = at(2026, 3, 13, 6, 30);
        jazda.Koniec = at(2026, 3, 13, 8, 15);
        jazda.TrybPracy = u8("Wejście 4");
        jazda.Kraj = 1;
        jazda.SN = 7;
        jazda.TP1 = 3;
        jazda.NazwaPojazdu = u8("WX 1234");
        jazda.VMax = 88;
        jazda.VSrednia = 64;
        jazda.IlPrzekrV = 2;
        // Figures with two decimals check the rounding to one: 310.34 becomes 310.3 and 20.26
        // becomes 20.3.
        jazda.PaliwoPocz = 310.34;
        jazda.PaliwoKon = 290;
        jazda.Zuzycie = 20.26;
        jazda.SrednieZuzycie = 18.3;
        jazda.ZuzycieCan = 21.5;
        jazda.SrednieZuzycieCan = 19.4;
        jazda.ObrotyMax = 1900;
        jazda.IlPrzekrObr = 0;
        // Metres by source: GPS, odometer, tachograph. Three different values tell which source a
        // cell was read from.
        jazda.Dystans = {112300, 111800, 0};
        odcinki.push_back(jazda);

        // Fields not overwritten keep the driving values, which is why the rest interval, copied
        // in turn from this one, still shows 1900 in KSObrotyMax.
        TRekEkranSzczeg praca = jazda;
        praca.Rodzaj = OdcinekPraca;
        praca.Poczatek = jazda.Koniec;
        praca.Koniec = at(2026, 3, 13, 8, 40);
        praca.Kraj = 0;
        // below 3 km: no fuel used, no averages
        praca.Zuzycie = praca.SrednieZuzycie = praca.ZuzycieCan = praca.SrednieZuzycieCan = -1;
        // -1 stands for a figure that was not computed and leaves its cell empty.
        praca.VSrednia = -1;
        praca.IlPrzekrV = 0;
        praca.Dystans = {0, 200, 0};
        odcinki.push_back(praca);

        odcinki.push_back(TRekEkranSzczeg::Przerwa(praca.Koniec, at(2026, 3, 14, 10, 45), 3));

        TRekEkranSzczeg dysp = praca;
        dysp.Rodzaj = OdcinekDyspozycyjnosc;
        odcinki.push_back(dysp);
        TRekEkranSzczeg odp = praca;
        odp.Rodzaj = OdcinekOdpoczynek;
        odcinki.push_back(odp);
        TRekEkranSzczeg prywatna = jazda;
        prywatna.Rodzaj = OdcinekJazdaPrywatna;
        prywatna.TP1 = 14;
        odcinki.push_back(prywatna);

        // summary rows: a Sunday, a Monday, a Tuesday, the week, the period, a vehicle
        TRekEkranPods niedziela;
        niedziela.Rodzaj = TRekEkranPods::Dzien;
        niedziela.Data = at(2026, 3, 15);
        niedziela.TP1 = 3;
        // Driving 4.5, work 1, availability 0.25 and rest 18.25 hours add up to 24. The KPRazem
        // cell leaves out rest and the half hour of JazdaPoDobie: 4.5 + 1 + 0.25 = 5.75, shown as
        // 5h:45m.
        niedziela.Jazda = 4.5 / 24;
        niedziela.JazdaPoDobie = 0.5 / 24;
        niedziela.Przerwa = 1 - 4.5 / 24;
        niedziela.Praca = 1.0 / 24;
        niedziela.Dyspozycyjnosc = 0.25 / 24;
        niedziela.Odpoczynek = 18.25 / 24;
        niedziela.StosunekJP = 82;
        niedziela.JazdaDobowa = 5.0 / 24;
        niedziela.IloscPojazdow = 2;
        // Kraj and Zagranica split this total: 250500 + 100500 = 351000 metres by odometer, and 3
        // + 1.5 = 4.5 hours of driving.
        niedziela.Dystans = {350400, 351000, 0};
        niedziela.Kraj = {3.0 / 24, {250000, 250500, 0}};
        niedziela.Zagranica = {1.5 / 24, {100400, 100500, 0}};
        niedziela.VMax = 90;
        // In a summary row 0 leaves this cell empty, and the two Can figures below likewise, where
        // the intervals use -1.
        niedziela.VSrednia = 0;
        niedziela.IlPrzekrV = 3;
        niedziela.Zuzycie = 105.5;
        niedziela.SrednieZuzycie = 30.1;
        niedziela.ZuzycieCan = 0;
        niedziela.SrednieZuzycieCan = 0;
        niedziela.ObrotyMax = 2100;
        niedziela.IlPrzekrObr = 1;
        // Accumulators by index: the first belongs to kind 1000, the second to 1001.
        niedziela.Tryby = {{2.0 / 24, {0, 120000, 0}}, {0.5 / 24, {0, 9000, 0}}};
        pods.push_back(niedziela);
        TRekEkranPods poniedzialek = niedziela;
        poniedzialek.Data = at(2026, 3, 16);
        poniedzialek.JazdaPoDobie = 0;
        poniedzialek.TP1 = 14;
        poniedzialek.Tryby.resize(1); // a row without the second accumulator
        pods.push_back(poniedzialek);
        TRekEkranPods wtorek = poniedzialek;
        wtorek.Data = at(2026, 3, 17);
        pods.push_back(wtorek);
        TRekEkranPods tydzien = niedziela;
        tydzien.Rodzaj = TRekEkranPods::Tydzien;
        tydzien.NumerTygodnia = 11;
        pods.push_back(tydzien);
        TRekEkranPods okres = niedziela;
        okres.Rodzaj = TRekEkranPods::Okres;
        pods.push_back(okres);
        TRekEkranPods pojazd = niedziela;
        pojazd.Rodzaj = TRekEkranPods::Pojazd;
        pojazd.NazwaPojazdu = u8("WX 1234");
        pods.push_back(pojazd);

        // Inicjuj sets up the choice and the order, UstawDane hands over the rows and mode names,
        // and PoWyznaczeniu then brings in the mode columns. The cell helpers below rely on the
        // three having run in this order.
        k.Inicjuj();
        k.UstawDane(&odcinki, &pods, {u8("Wejście 4"), u8("Wejście 5")});
        k.PoWyznaczeniu();
    }

    // Cells are addressed by position in the grid, the cases by kind. The current order translates
    // between them, so the case tables do not depend on where a column stands.
    TKomorkaDruku szczeg(int rodzaj, int wiersz) const
    {
        TKomorkaDruku c;
        k.TekstKomorki(k.Szczegoly.Kolejnosc().PozycjaKolumny(rodzaj), wiersz, c);
        return c;
    }
    TKomorkaDruku pods_(int rodzaj, int wiersz) const
    {
        TKomorkaDruku c;
        k.TekstKomorkiP(k.Podsumowanie.Kolejnosc().PozycjaKolumny(rodzaj), wiersz, c);
        return c;
    }

    velmo::test::TempProgramFolder folder;
    // k is handed the addresses of both lists, so they are declared ahead of it and outlive it.
    TListaOdcinkow odcinki;
    TListaPodsumowan pods;
    TKolumnyCzasuPracy k;
};

struct CellCase
{
    int rodzaj;
    int wiersz;
    // UTF-8. An empty literal matches a null text as well as an empty one, since QString compares
    // them as equal.
    const char *tekst;
    TColor tlo;
};

// Same value as kPaliwo but kept apart: "Typ" cells are not darkened by interval, fuel cells are.
constexpr TColor kTyp = kolorRGB(255, 251, 240);
constexpr TColor kOpis = kolorRGB(251, 255, 240);
constexpr TColor kRuch = kolorRGB(240, 251, 255);
constexpr TColor kPaliwo = kolorRGB(255, 251, 240);

bool untouched(const TKomorkaDruku &c)
{
    // isNull is stricter than isEmpty and also catches a cell that was given an empty but non-null
    // text. The other fields are compared with a newly built cell.
    const TKomorkaDruku preset;
    return c.Tekst.isNull() && c.Rozmiar == preset.Rozmiar && c.Tlo == preset.Tlo
           && c.Kolor == preset.Kolor;
}

// procent is the share that remains, so 90 is darker than 97.
TColor ciemniej(TColor c, int procent)
{
    return Robocze::SkalujKolor(c, procent);
}

TEST_F(EvCzpKolumnyKomorki, DetailsTextsAndBackgroundsByKindWithTheDarkeningByInterval)
{
    // Text and background follow separate rules: an empty cell still takes its column group's
    // colour, darkened for the interval.
    const CellCase cases[] = {
            // the driving interval: every kind once, nothing darkened
            {KSTyp, 1, "Jazda", kTyp},
            {KSPojazd, 1, "WX 1234", kOpis},
            {KSTrybPracy, 1, "Wejście 4", kOpis},
            {KSKraj, 1, "Kraj", kOpis},
            {KSPoczatek, 1, "Pt \\ 2026-03-13 06:30", kOpis},
            {KSKoniec, 1, "Pt \\ 2026-03-13 08:15", kOpis},
            {KSCzas, 1, "1h:45m", kOpis},
            {KSDystans, 1, "111.8km   ", kRuch},
            {KSPaliwoPocz, 1, "310.3L", kPaliwo},
            {KSPaliwoKon, 1, "290.0L", kPaliwo},
            {KSZuzycie, 1, "20.3L", kPaliwo},
            {KSSrednieZuzycie, 1, "18.3L/100km", kPaliwo},
            {KSVMax, 1, "88km/h", kRuch},
            {KSVSrednia, 1, "64km/h", kRuch},
            {KSIlPrzekrV, 1, "2", kRuch},
            {KSObrotyMax, 1, "1900", kRuch},
            {KSIlPrzekrObr, 1, "0", kRuch},
            {KSZuzycieCan, 1, "21.5L", kPaliwo},
            {KSSrednieZuzycieCan, 1, "19.4L/100km", kPaliwo},
            // work, darkened to 97 %; the figures that were not computed stay empty
            {KSTyp, 2, "Praca", kTyp},
            {KSKraj, 2, "Zagranica", ciemniej(kOpis, 97)},
            {KSZuzycie, 2, "", ciemniej(kPaliwo, 97)},
            {KSSrednieZuzycie, 2, "", ciemniej(kPaliwo, 97)},
            {KSVSrednia, 2, "", ciemniej(kRuch, 97)},
            {KSIlPrzekrV, 2, "", ciemniej(kRuch, 97)},
            {KSZuzycieCan, 2, "", ciemniej(kPaliwo, 97)},
            {KSSrednieZuzycieCan, 2, "", ciemniej(kPaliwo, 97)},
            {KSDystans, 2, "0.2km   ", ciemniej(kRuch, 97)},
            // the gap: its kind, times and duration; nothing of a vehicle; darkened to 90 %
            {KSTyp, 3, "Przerwa", kTyp},
            {KSPojazd, 3, "", ciemniej(kOpis, 90)},
            {KSTrybPracy, 3, "", ciemniej(kOpis, 90)},
            {KSKraj, 3, "", ciemniej(kOpis, 90)},
            {KSPoczatek, 3, "Pt \\ 2026-03-13 08:40", ciemniej(kOpis, 90)},
            {KSKoniec, 3, "So \\ 2026-03-14 10:45", ciemniej(kOpis, 90)},
            {KSCzas, 3, "1d:2h:5m", ciemniej(kOpis, 90)},
            {KSDystans, 3, "", ciemniej(kRuch, 90)},
            {KSPaliwoPocz, 3, "", ciemniej(kPaliwo, 90)},
            {KSVMax, 3, "", ciemniej(kRuch, 90)},
            {KSObrotyMax, 3, "", ciemniej(kRuch, 90)},
            // availability 95 %, rest 93 %
            {KSTyp, 4, "Dyspozycja", kTyp},
            {KSCzas, 4, "25m:00s", ciemniej(kOpis, 95)},
            {KSTyp, 5, "Odpoczynek", kTyp},
            {KSObrotyMax, 5, "1900", ciemniej(kRuch, 93)},
            // private driving without the distinction is driving; per hour on device type 14
            {KSTyp, 6, "Jazda", kTyp},
            {KSSrednieZuzycie, 6, "18.3L/h", kPaliwo},
            {KSSrednieZuzycieCan, 6, "19.4L/h", kPaliwo},
    };
    for (const CellCase &c : cases) {
        const TKomorkaDruku cell = szczeg(c.rodzaj, c.wiersz);
        EXPECT_EQ(cell.Tekst, u8(c.tekst)) << "kind " << c.rodzaj << " row " << c.wiersz;
        EXPECT_EQ(cell.Tlo, c.tlo) << "kind " << c.rodzaj << " row " << c.wiersz;
        EXPECT_EQ(cell.Kolor, velmo::kKolorCzarny);
        EXPECT_EQ(cell.Rozmiar, 10);
    }
}

TEST_F(EvCzpKolumnyKomorki, DistinctionNamesTheDrivesAndOptionsChangeTheTexts)
{
    // o is a copy, so the changes take effect only through UstawOpcje. Cells read afterwards
    // follow the new options without PoWyznaczeniu being run again.
    TRekOpcjeRTar o = k.Opcje();
    o.ustawPrzelacznik(TRekOpcjeRTar::We4SluzbPryw, true);
    o.ustawPrzelacznik(TRekOpcjeRTar::CzasGodz, true);
    k.UstawOpcje(o);
    EXPECT_EQ(szczeg(KSTyp, 1).Tekst, u8("Jazda służbowa"));
    EXPECT_EQ(szczeg(KSTyp, 6).Tekst, u8("Jazda prywatna"));
    EXPECT_EQ(szczeg(KSCzas, 3).Tekst, u8("26:05"));
    // the distance source: 1 GPS, 3 tachograph, anything else the odometer
    const std::pair<int, const char *> zrodla[]
            = {{1, "112.3km   "}, {2, "111.8km   "}, {3, "0.0km   "}, {7, "111.8km   "}};
    for (const auto &[zrodlo, tekst] : zrodla) {
        // Source 3 selects the third distance, which is 0 in the fixture; a zero distance is
        // printed and not left empty.
        k.UstawZrodloDystansu(zrodlo);
        EXPECT_EQ(szczeg(KSDystans, 1).Tekst, u8(tekst)) << zrodlo;
    }
}

TEST_F(EvCzpKolumnyKomorki, HeadingsAndCellsOutsideTheLists)
{
    TKomorkaDruku h;
    k.TekstKomorki(0, 0, h);
    EXPECT_EQ(h.Tekst, u8("Typ"));
    EXPECT_EQ(h.Tlo, kolorRGB(242, 0, 71));
    EXPECT_EQ(h.Kolor, velmo::kKolorBialy);
    EXPECT_EQ(szczeg(KSSrednieZuzycieCan, 0).Tekst, u8("Śr. zuż. (Can)"));
    EXPECT_EQ(pods_(KPDyspozycyjnosc, 0).Tekst, u8("Dyspozycyjność"));
    EXPECT_EQ(pods_(1001, 0).Tekst, u8("Wejście 5"));
    EXPECT_EQ(pods_(1001, 0).Tlo, kolorRGB(242, 0, 71));
    // a row past the list and a position past the shown columns leave the cell as given
    for (const auto &[c, r] : {std::pair{0, 7}, std::pair{19, 1}}) {
        // A new cell for each pair, so that no pair is judged by what another call wrote. Six
        // entries make row 7 the first one past the end, and 19 columns end at position 18.
        TKomorkaDruku d;
        k.TekstKomorki(c, r, d);
        EXPECT_TRUE(untouched(d)) << c << " " << r;
    }
    TKomorkaDruku d;
    k.TekstKomorkiP(0, 7, d);
    EXPECT_TRUE(untouched(d));
}

TEST_F(EvCzpKolumnyKomorki, SummaryTextsAndBackgroundsByRowKind)
{
    constexpr TColor dzien = kolorRGB(255, 251, 240);
    // Distances are the odometer's, in kilometres, with the decimal dropped when it is zero:
    // 351000 metres is 351km and 250500 is 250.5km, unlike the 0.0km of the interval grid. Country
    // and mode cells join distance and time, so 120000 metres in 2 hours is 120km/2h.
    const CellCase cases[] = {
            // the Sunday: its own "Typ" colour, the day colour elsewhere
            {KPTyp, 1, "Nd \\ 2026-03-15", kolorRGB(255, 239, 238)},
            {KPJazda, 1, "4h:30m+30m:00s", dzien},
            {KPPrzerwa, 1, "19h:30m", dzien},
            {KPPraca, 1, "1h", dzien},
            {KPDyspozycyjnosc, 1, "15m:00s", dzien},
            {KPOdpoczynek, 1, "18h:15m", dzien},
            {KPRazem, 1, "5h:45m", dzien},
            {KPStosunekJP, 1, "82%", dzien},
            {KPKraj, 1, "250.5km/3h", dzien},
            {KPZagranica, 1, "100.5km/1h:30m", dzien},
            {KPJazdaDobowa, 1, "5h", dzien},
            {KPIloscPojazdow, 1, "2", dzien},
            {KPDystans, 1, "351km   ", dzien},
            {KPZuzycie, 1, "105.5L", dzien},
            {KPSrednieZuzycie, 1, "30.1L/100km", dzien},
            {KPVMax, 1, "90km/h", dzien},
            {KPVSrednia, 1, "", dzien},
            {KPIlPrzekrV, 1, "3", dzien},
            {KPObrotyMax, 1, "2100", dzien},
            {KPIlPrzekrObr, 1, "1", dzien},
            {KPZuzycieCan, 1, "", dzien},
            {KPSrednieZuzycieCan, 1, "", dzien},
            {1000, 1, "120km/2h", dzien},
            {1001, 1, "9km/30m:00s", dzien},
            // Monday and Tuesday: the weekday colours; per hour on device type 14; a row
            // without the second mode's accumulator cannot make that cell
            {KPTyp, 2, "Pn \\ 2026-03-16", kolorRGB(255, 254, 253)},
            {KPJazda, 2, "4h:30m", dzien},
            {KPSrednieZuzycie, 2, "30.1L/h", dzien},
            {1001, 2, "??", dzien},
            {KPTyp, 3, "Wt \\ 2026-03-17", kolorRGB(255, 251, 240)},
            // week, period and vehicle rows
            {KPTyp, 4, "Tydzień: 11", kolorRGB(245, 254, 253)},
            {KPPraca, 4, "1h", kolorRGB(245, 251, 240)},
            {KPTyp, 5, "Podsumowanie", kolorRGB(255, 254, 233)},
            {KPPraca, 5, "1h", kolorRGB(255, 221, 210)},
            {KPTyp, 6, "WX 1234", kolorRGB(235, 234, 223)},
            {KPPraca, 6, "1h", kolorRGB(245, 211, 200)},
    };
    for (const CellCase &c : cases) {
        const TKomorkaDruku cell = pods_(c.rodzaj, c.wiersz);
        EXPECT_EQ(cell.Tekst, u8(c.tekst)) << "kind " << c.rodzaj << " row " << c.wiersz;
        EXPECT_EQ(cell.Tlo, c.tlo) << "kind " << c.rodzaj << " row " << c.wiersz;
        EXPECT_EQ(cell.Kolor, velmo::kKolorCzarny);
    }
    // hours instead of durations in every duration cell
    TRekOpcjeRTar o = k.Opcje();
    // The switch reaches composed cells too: both halves of the driving cell and the time behind a
    // distance.
    o.ustawPrzelacznik(TRekOpcjeRTar::CzasGodz, true);
    k.UstawOpcje(o);
    EXPECT_EQ(pods_(KPJazda, 1).Tekst, u8("4:30+0:30"));
    EXPECT_EQ(pods_(KPKraj, 1).Tekst, u8("250.5km/3:00"));
}

TEST_F(EvCzpKolumnyKomorki, DrawingGradientsByKindRowKindAndWeekday)
{
    struct Case
    {
        S siatka;
        int rodzaj;
        int wiersz;
        // In order: gradient on, colour at the top, colour at the bottom, and the pixel offsets of
        // the two halves of the text, with -1 where the text has no separator to split at.
        TRysowanieKomorki expected;
    };
    const TColor opis = kolorRGB(251, 255, 240);
    const TRysowanieKomorki plain;
    // For the times the top is the background scaled to 90 percent, so in the gap, whose
    // background is already at 90, the scaling is applied twice. In the period and vehicle rows
    // the bottom colour is that of the row's other cells, (255, 221, 210) and (245, 211, 200), and
    // not the background expected of their "Typ" cells.
    const Case cases[] = {
            {S::Szczegoly, KSPoczatek, 1, {true, ciemniej(opis, 90), opis, 1, 20}},
            {S::Szczegoly,
             KSKoniec,
             3,
             {true, ciemniej(ciemniej(opis, 90), 90), ciemniej(opis, 90), 1, 20}},
            {S::Szczegoly, KSCzas, 1, plain},
            {S::Szczegoly, KSTyp, 1, plain},
            {S::Podsumowanie,
             KPTyp,
             1,
             {true, kolorRGB(255, 234, 232), kolorRGB(255, 239, 238), 1, 45}},
            {S::Podsumowanie,
             KPTyp,
             2,
             {true, kolorRGB(250, 246, 235), kolorRGB(255, 254, 253), 1, 45}},
            {S::Podsumowanie,
             KPTyp,
             3,
             {true, kolorRGB(240, 236, 225), kolorRGB(255, 251, 240), 1, 45}},
            {S::Podsumowanie,
             KPTyp,
             4,
             {true, kolorRGB(240, 246, 235), kolorRGB(245, 254, 253), 1, -1}},
            {S::Podsumowanie,
             KPTyp,
             5,
             {true, kolorRGB(250, 246, 215), kolorRGB(255, 221, 210), 1, -1}},
            {S::Podsumowanie,
             KPTyp,
             6,
             {true, kolorRGB(240, 236, 205), kolorRGB(245, 211, 200), 1, -1}},
            {S::Podsumowanie, KPJazda, 1, plain},
            {S::Podsumowanie, KPTyp, 0, plain},
    };
    for (const Case &c : cases) {
        const int pozycja = k.Kolumny(c.siatka).Kolejnosc().PozycjaKolumny(c.rodzaj);
        EXPECT_EQ(k.Rysowanie(c.siatka, pozycja, c.wiersz), c.expected)
                << "kind " << c.rodzaj << " row " << c.wiersz;
    }
}

TEST_F(EvCzpKolumnyKomorki, TheCellFunctionFollowsTheShownOrder)
{
    // "Typ" moved behind "Pojazd": position 0 now shows the vehicle
    ASSERT_TRUE(k.Szczegoly.PrzesunKolumne(0, 1));
    // f takes the shown position, then the row. Position 0 held "Typ" before the move and has to
    // answer with the vehicle now; a function bound to kinds would still say "Jazda".
    const TFunkcjaKomorki f = k.FunkcjaKomorki(S::Szczegoly);
    TKomorkaDruku a, b;
    f(0, 1, a);
    f(1, 1, b);
    EXPECT_EQ(a.Tekst, u8("WX 1234"));
    EXPECT_EQ(b.Tekst, u8("Jazda"));
    // The heading is not counted: six intervals and six summary rows.
    EXPECT_EQ(k.LiczbaWierszy(S::Szczegoly), 6);
    EXPECT_EQ(k.LiczbaWierszy(S::Podsumowanie), 6);
    EXPECT_EQ(k.Szczegoly.SzerokosciKolumn().front(), 150);
}

} // namespace
