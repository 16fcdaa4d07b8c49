// The older fleet state table's vehicle grid: column order and visibility, category grouping,
// the sort keys and the cell source.
#include "core/DateTime.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "support/TestSupport.h"
#include "tracking/SledzenieTabela.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

using velmo::sledzenie::TRekWierszTabeli;
using velmo::sledzenie::TSledzenieTabelaLogika;
using velmo::sledzenie::TSledzenieTabelaSiatka;
using velmo::sledzenie::TWierszePojazdowStanu;
using velmo::kolorRGB;

namespace {

// One vehicle of a test's input. The position in the list decides its id, starting from 1.
struct Pojazd
{
    const char *nazwa;
    int kategoria;
    int predkosc; // -1: never reported
};

// Owns the vehicle rows that the grids under test refer to, so it has to outlive them; the tests
// declare it first. Its helpers turn the display lines into plain lists that can be compared in
// one step.
struct Fixture
{
    TWierszePojazdowStanu wiersze{TWierszePojazdowStanu::Okno::Tabela, uslugi()};

    // Static because it supplies a constructor argument for the member above, before the rest of
    // the object is set up. Category 1 is named "Kat1", category 2 "Kat2".
    static TWierszePojazdowStanu::TUslugi uslugi()
    {
        TWierszePojazdowStanu::TUslugi u;
        u.nazwaKategorii = [](std::int32_t id) { return QStringLiteral("Kat%1").arg(id); };
        return u;
    }

    explicit Fixture(const std::vector<Pojazd> &pojazdy)
    {
        std::vector<velmo::TDanePojazdu> baza;
        int id = 1;
        for (const Pojazd &p : pojazdy) {
            velmo::TDanePojazdu d;
            d.Id = id;
            d.SN = 100 + id;
            d.Nazwa = QString::fromLatin1(p.nazwa);
            d.Kategorie = {p.kategoria, 0, 0, 0};
            baza.push_back(d);
            ++id;
        }
        wiersze.UtworzWiersze(baza);
        // Second pass over the same list, once the rows exist. A vehicle with a negative speed is
        // skipped before its report time, state and speed are set, and that untouched row is what
        // the grid treats as never reported.
        for (std::size_t i = 0; i < pojazdy.size(); ++i) {
            if (pojazdy[i].predkosc < 0)
                continue;
            TRekPojazdStanu &w = wiersze.Wiersz(int(i));
            w.OstatniRaport = 46000.5;
            w.Stan.UstawStan2(1);
            w.Stan.UstawPredkosc(std::uint8_t(pojazdy[i].predkosc));
        }
    }

    // vehicle names of the display lines, "#" for a column heading, "K:" + name for a category
    static std::vector<QString> linie(const TSledzenieTabelaSiatka &s)
    {
        std::vector<QString> out;
        for (const TRekWierszTabeli &r : s.Wiersze()) {
            // Lines of different kinds fill different fields: the vehicle row is read only in the
            // last branch, for lines that are neither a heading nor a category.
            switch (r.Rodzaj) {
            case TRekWierszTabeli::Naglowek: out.push_back(QStringLiteral("#")); break;
            case TRekWierszTabeli::Kategoria: out.push_back("K:" + r.NazwaKategorii); break;
            default: out.push_back(r.Wiersz->Nazwa); break;
            }
        }
        return out;
    }

    // The vehicle names alone, in display order. Sort tests use this so that they do not depend on
    // where headings and category lines fall.
    static std::vector<QString> pojazdy(const TSledzenieTabelaSiatka &s)
    {
        std::vector<QString> out;
        for (const TRekWierszTabeli &r : s.Wiersze())
            if (r.Rodzaj == TRekWierszTabeli::Pojazd)
                out.push_back(r.Wiersz->Nazwa);
        return out;
    }
};

// Turns a column id into its current position, or -1 when the column is not shown. WartoscKomorki
// and PodwojneKlikniecie take positions, and these shift when a column is hidden or moved, so
// tests should not pass an id there directly.
int pozycja(const TSledzenieTabelaSiatka &s, int id)
{
    const auto &w = s.Widoczne();
    const auto f = std::find(w.begin(), w.end(), id);
    return f == w.end() ? -1 : int(f - w.begin());
}

// Checks every column in the chooser's sense. This does not mean that all are shown: 8 is never
// shown, and 15 has to be in the column order first.
std::array<bool, TSledzenieTabelaSiatka::kKolumn> wszystkie()
{
    std::array<bool, TSledzenieTabelaSiatka::kKolumn> a{};
    a.fill(true);
    return a;
}

} // namespace

TEST(SledzenieTabela, ThreeVehiclesInTwoCategoriesGetHeadingsAndCategoryLines)
{
    // The vehicles are given in reverse of the expected order, both by category and by name, so
    // the grouping and the sort are each needed to get the lines below.
    Fixture f({{"Gamma", 2, 10}, {"Beta", 1, 10}, {"Alfa", 1, 10}});
    TSledzenieTabelaSiatka s(f.wiersze);
    s.PrzebudujWiersze();
    const std::vector<QString> oczekiwane = {"#", "K:Kat1", "#", "Alfa", "Beta",
                                             "K:Kat2", "#", "Gamma"};
    EXPECT_EQ(Fixture::linie(s), oczekiwane);

    EXPECT_EQ(s.WartoscKomorki(0, 1).Tekst, QStringLiteral(" Kategoria: Kat1"));
    EXPECT_EQ(s.WartoscKomorki(1, 1).Tekst, QString()) << "the category text is in column 0 only";
    const auto naglowek = s.WartoscKomorki(pozycja(s, 13), 2);
    EXPECT_EQ(naglowek.Tekst, QStringLiteral("Prędkość"));
    EXPECT_EQ(naglowek.Tlo, kolorRGB(242, 0, 71));
    EXPECT_EQ(naglowek.Kolor, kolorRGB(255, 255, 255));
    const auto nazwa = s.WartoscKomorki(0, 3);
    EXPECT_EQ(nazwa.Tekst, QStringLiteral("Alfa"));
    EXPECT_EQ(nazwa.Tlo, kolorRGB(255, 251, 240));
    EXPECT_EQ(s.WartoscKomorki(pozycja(s, 13), 3).Tekst, QStringLiteral("10"));
}

TEST(SledzenieTabela, SpeedSortIsNumericAndNeverReportedComeLastBothWays)
{
    // 12 and 7 are chosen because plain text comparison would put "12" before "7".
    Fixture f({{"Cisza", 1, -1}, {"Szybki", 1, 12}, {"Wolny", 1, 7}, {"Agat", 1, -1}});
    TSledzenieTabelaSiatka s(f.wiersze);
    s.PrzebudujWiersze();
    const int kol = pozycja(s, 13);
    ASSERT_GE(kol, 0);

    ASSERT_TRUE(s.PodwojneKlikniecie(kol, 0)) << "the first heading line sorts";
    EXPECT_EQ(s.KolumnaSortowania(), 13);
    EXPECT_FALSE(s.Malejaco());
    EXPECT_EQ(Fixture::pojazdy(s), (std::vector<QString>{"Wolny", "Szybki", "Agat", "Cisza"}))
            << "7 before 12 with zero-padded keys; never-reported last, by name";

    ASSERT_TRUE(s.PodwojneKlikniecie(kol, 2)) << "the same column reverses";
    EXPECT_TRUE(s.Malejaco());
    // Only the reported vehicles change places. The silent ones are kept out of the reversal, so
    // "Agat" stays before "Cisza" in both directions.
    EXPECT_EQ(Fixture::pojazdy(s), (std::vector<QString>{"Szybki", "Wolny", "Agat", "Cisza"}))
            << "descending still puts the never-reported last, their names ascending";

    EXPECT_TRUE(s.PodwojneKlikniecie(0, 2));
    EXPECT_EQ(s.KolumnaSortowania(), 0);
    EXPECT_FALSE(s.Malejaco()) << "another column starts ascending";
}

TEST(SledzenieTabela, DoubleClickOutsideAHeadingLineDoesNothing)
{
    Fixture f({{"B", 1, 5}, {"A", 2, 9}});
    TSledzenieTabelaSiatka s(f.wiersze);
    s.PrzebudujWiersze();
    const auto przed = Fixture::linie(s);
    // The lines are heading, category, heading, "B", category, heading, "A". So 1 is a category
    // line, 3 a vehicle line, and 99 and -1 lie outside the grid; neither the sort column nor the
    // lines may change.
    for (int wiersz : {1, 3, 99, -1}) {
        EXPECT_FALSE(s.PodwojneKlikniecie(pozycja(s, 13), wiersz)) << wiersz;
        EXPECT_EQ(s.KolumnaSortowania(), 0);
        EXPECT_EQ(Fixture::linie(s), przed);
    }
}

TEST(SledzenieTabela, CommunicatorColumnNeedsTheOrderFileOrTheChooser)
{
    // No vehicles are needed, since the order and visibility of columns do not depend on the rows.
    Fixture f({});
    TSledzenieTabelaSiatka s(f.wiersze);
    s.UstawWidoczne(wszystkie());
    EXPECT_EQ(pozycja(s, 15), -1) << "checked in the chooser, but not in the default order";
    EXPECT_EQ(pozycja(s, 8), -1) << "fuel use is never shown";
    EXPECT_EQ(pozycja(s, 0), 0);

    // Adds the columns missing from the order at its end. Visibility has to be set again
    // afterwards, because the list of shown columns is worked out from the order and the checked
    // flags together.
    s.DopiszBrakujace(); // the chooser closed once
    s.UstawWidoczne(wszystkie());
    EXPECT_EQ(pozycja(s, 15), int(s.Widoczne().size()) - 1) << "appended at the end";

    TSledzenieTabelaSiatka zPliku(f.wiersze);
    // 13 and 0 are taken, "abc" cannot be read, 44 and -1 are not column ids and the second 13 is
    // a repeat. The ids still missing follow from 1 upwards, so the order begins 13, 0, 1.
    zPliku.WczytajKolejnosc("13\r\n0\r\nabc\r\n44\r\n-1\r\n13\r\n");
    zPliku.UstawWidoczne(wszystkie());
    const auto &w = zPliku.Widoczne();
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(w[0], 13);
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(w[2], 1) << "unreadable, out-of-range and repeated lines skipped, the rest appended in order";
    EXPECT_EQ(std::count(w.begin(), w.end(), 13), 1);
    EXPECT_NE(pozycja(zPliku, 15), -1) << "an order file brings column 15 in";
}

TEST(SledzenieTabela, MovedColumnsAreStoredWithHiddenOnesAsMinusOne)
{
    Fixture f({});
    TSledzenieTabelaSiatka s(f.wiersze);
    auto wybrane = wszystkie();
    wybrane[3] = false; // "Kierowca" hidden
    s.UstawWidoczne(wybrane);
    s.PrzesunKolumne(pozycja(s, 13), 1);
    EXPECT_EQ(s.Widoczne()[1], 13);
    // Every column has a line, 19 in all, with hidden ones written as -1. A hidden column
    // therefore loses its place in the file, though not its line.
    const QByteArray tresc = s.TrescKolejnosci();
    EXPECT_EQ(tresc.count('\n'), 19);

    TSledzenieTabelaSiatka ponownie(f.wiersze);
    ponownie.WczytajKolejnosc(tresc);
    // The hidden columns in the stored text were 3, 8 and 15. Reading skips the -1 lines and
    // appends these ids in ascending order, so 3 lands behind 18, 8 is still not shown and 15
    // comes last.
    ponownie.UstawWidoczne(wszystkie());
    EXPECT_EQ(ponownie.Widoczne()[1], 13) << "the moved column keeps its place";
    EXPECT_EQ(ponownie.Widoczne().back(), 15)
            << "the hidden columns come back at the end, in id order";
    EXPECT_NE(pozycja(ponownie, 3), -1);
    EXPECT_GT(pozycja(ponownie, 3), pozycja(ponownie, 18));
}

TEST(SledzenieTabela, OrderFileAndAutoTrailsBox)
{
    velmo::test::TempProgramFolder dir;
    Fixture f({});
    TSledzenieTabelaLogika l(f.wiersze);
    // Must cope with a missing file: the default order stays, and with it column 15 stays out even
    // when it is checked.
    l.WczytajKolejnosc();
    l.Siatka.UstawWidoczne(wszystkie());
    EXPECT_EQ(pozycja(l.Siatka, 15), -1) << "no file: the defaults";
    l.Siatka.PrzesunKolumne(1, 3);
    ASSERT_TRUE(l.ZapiszKolejnosc());
    TSledzenieTabelaLogika ponownie(f.wiersze);
    ponownie.WczytajKolejnosc();
    ponownie.Siatka.UstawWidoczne(wszystkie());
    // Column 1 was moved to position 3 before saving. Column 15 appears as well, since reading an
    // order file adds the ids that the file does not name.
    EXPECT_EQ(ponownie.Siatka.Widoczne()[3], 1);
    EXPECT_NE(pozycja(ponownie.Siatka, 15), -1);

    // "opcjeekrsledztab.bic": two bytes, byte 0 the box
    EXPECT_FALSE(TSledzenieTabelaLogika::CzytajAutoSlady()) << "missing file";
    ASSERT_TRUE(TSledzenieTabelaLogika::ZapiszAutoSlady(true));
    EXPECT_EQ(dir.read(QStringLiteral("opcjeekrsledztab.bic")), QByteArray("\x01\x00", 2));
    EXPECT_TRUE(TSledzenieTabelaLogika::CzytajAutoSlady());
    // One byte instead of two. Byte 0 alone would say "checked", so the result shows that the
    // length is tested before the content is used.
    ASSERT_TRUE(dir.write(QStringLiteral("opcjeekrsledztab.bic"), QByteArray("\x01", 1)));
    EXPECT_FALSE(TSledzenieTabelaLogika::CzytajAutoSlady()) << "a short file reads as unchecked";

    // a box that could not be stored is not lost in silence
    velmo::test::ScopedScriptedUi ui;
    // A directory under the file's name makes opening it for writing fail. The real file has to go
    // first, or mkpath could not create the directory.
    ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("opcjeekrsledztab.bic")));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("opcjeekrsledztab.bic")));
    EXPECT_FALSE(TSledzenieTabelaLogika::ZapiszAutoSlady(true));
    // The failure is reported in two ways: the return value for the caller and a single beep for
    // the user.
    EXPECT_EQ(ui->callsOf(QStringLiteral("beep")).size(), 1);
}

TEST(SledzenieTabela, DriverColumnOrder)
{
    // A null pointer stands for a missing file. The default is not in id order: 10 comes third and
    // 6 stands before 5.
    EXPECT_EQ(TSledzenieTabelaLogika::KolejnoscKierowcow(nullptr),
              (std::vector<int>{0, 1, 10, 2, 3, 4, 6, 5, 7, 8, 9}));
    // 7 and 0 are kept; "x" cannot be read, 11 is past the last id, 10, and the second 7 is a
    // repeat. The remaining ids are appended in ascending order and not in the default order, so
    // 10 ends up last.
    const QByteArray plik("7\r\nx\r\n11\r\n7\r\n0\r\n");
    EXPECT_EQ(TSledzenieTabelaLogika::KolejnoscKierowcow(&plik),
              (std::vector<int>{7, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10}));
}

TEST(SledzenieTabela, TimerSteps)
{
    Fixture f({});
    TSledzenieTabelaLogika l(f.wiersze);
    l.Pokazanie();
    std::vector<int> lokalizacje, kierowcy, ogony, pobrania;
    for (int s = 1; s <= 260; ++s) {
        // The tails are reported as not loaded in every call, so the loop also shows how often the
        // relay is asked while the answer is outstanding.
        const auto k = l.Tick(true, true, true, false);
        if (k.lokalizacje)
            lokalizacje.push_back(s);
        if (k.kierowcy)
            kierowcy.push_back(s);
        if (k.policzOgony)
            ogony.push_back(s);
        if (k.pobierzOgony)
            pobrania.push_back(s);
    }
    // The first location pass comes 10 s after showing and the next ones 90 s apart: 10, 100, 190.
    EXPECT_EQ(lokalizacje, (std::vector<int>{10, 100, 190}));
    EXPECT_EQ(kierowcy, (std::vector<int>{6, 127, 248})) << "6 s after showing, then every 121 s";
    ASSERT_GE(ogony.size(), 3u);
    EXPECT_EQ(ogony[0], 2);
    // Without the location pass the second tail tick would be 2 + 15 = 17. The pass at 10 restarts
    // the counter, so it comes at 10 + 2 = 12.
    EXPECT_EQ(ogony[1], 12) << "the location pass restarts the tail counter";
    EXPECT_EQ(pobrania.front(), 2) << "the first pass asks the relay for the tails";
    EXPECT_EQ(pobrania.size(), 1u) << "then it waits 100 passes while they load";

    TSledzenieTabelaLogika bezPola(f.wiersze);
    bool cokolwiek = false;
    for (int s = 1; s <= 40; ++s) {
        const auto k = bezPola.Tick(false, true, false, false);
        // The driver step is left out of the sum, because it does not depend on the location
        // column or on the box.
        cokolwiek |= k.lokalizacje || k.policzOgony || k.pobierzOgony;
    }
    EXPECT_FALSE(cokolwiek) << "no location column and the box unchecked";
}

TEST(SledzenieTabela, TheGridIsRefreshedInTheTailAndLocationTicksOnlyAndANewStateInTwoSeconds)
{
    Fixture f({});
    TSledzenieTabelaLogika l(f.wiersze);
    l.Pokazanie();
    // Runs the ticks from od to do_ and returns those that ask for a refresh, with a new state
    // reported just before tick nowyStanPrzed; -1 matches no tick. The counters live in l, so a
    // second call has to continue where the first one stopped.
    const auto odswiezenia = [&l](int od, int do_, int nowyStanPrzed) {
        std::vector<int> out;
        for (int s = od; s <= do_; ++s) {
            if (s == nowyStanPrzed)
                l.NowyStan();
            if (l.Tick(true, true, false, true).odswiez)
                out.push_back(s);
        }
        return out;
    };
    // the tail ticks (every 15 s, from 2 s after showing), the location tick (10 s after showing,
    // which restarts the tail counter) and nothing in between
    EXPECT_EQ(odswiezenia(1, 45, -1), (std::vector<int>{2, 10, 12, 27, 42}));
    // a state between two ticks: the tail tick comes 2 s later instead of 12 s later
    EXPECT_EQ(odswiezenia(46, 70, 48), (std::vector<int>{49, 64}));
}

TEST(SledzenieTabela, RoutePeriodFollowsTheOption)
{
    // Day numbers hold the time in the fraction, so a day back is a subtraction of 1.0, to 14:30
    // the day before, and midnight of the same day is the whole part, 46000.0.
    const TDateTime teraz = 46000.0 + 14.5 / 24; // 14:30
    EXPECT_EQ(TSledzenieTabelaLogika::OkresTrasy(true, teraz),
              std::make_pair(teraz - 1.0, teraz));
    EXPECT_EQ(TSledzenieTabelaLogika::OkresTrasy(false, teraz),
              std::make_pair(TDateTime(46000.0), teraz));
}

TEST(SledzenieTabela, ExportCellsEqualTheGrid)
{
    // One vehicle with a report and one without, so the comparison also covers the cells of a
    // silent vehicle.
    Fixture f({{"Bravo", 2, 40}, {"Alfa", 1, -1}});
    TSledzenieTabelaSiatka s(f.wiersze);
    s.PrzebudujWiersze();
    TODrukPDF pdf;
    pdf.LiczbaKolumn = s.LiczbaKolumn();
    // An index and not a count, hence the minus one.
    pdf.OstatniWiersz = s.LiczbaWierszy() - 1;
    pdf.Komorka = s.FunkcjaKomorki();
    for (int r = 0; r < s.LiczbaWierszy(); ++r)
        for (int c = 0; c < s.LiczbaKolumn(); ++c) {
            TKomorkaDruku k;
            // The function writes its result into k and takes column and line in the same order as
            // WartoscKomorki. k is a fresh object for each cell, so nothing carries over from the
            // cell before.
            pdf.Komorka(c, r, k);
            const auto g = s.WartoscKomorki(c, r);
            EXPECT_EQ(k.Tekst, g.Tekst) << c << "," << r;
            EXPECT_EQ(k.Tlo, g.Tlo) << c << "," << r;
            EXPECT_EQ(k.Kolor, g.Kolor) << c << "," << r;
        }
}

TEST(SledzenieTabela, ModelShowsTheCellsOfTheShownColumns)
{
    Fixture f({{"Bravo", 2, 40}, {"Alfa", 1, 3}});
    TSledzenieTabelaSiatka s(f.wiersze);
    s.PrzebudujWiersze();
    velmo::sledzenie::TModelTabeliStanu m(s);
    // Heading, category, heading, "Alfa", category, heading, "Bravo" make seven lines. All of them
    // are rows of the model, the first heading included.
    EXPECT_EQ(m.rowCount(), 7);
    EXPECT_EQ(m.columnCount(), s.LiczbaKolumn());
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            EXPECT_EQ(m.data(m.index(r, c)).toString(), s.WartoscKomorki(c, r).Tekst) << c << r;

    auto wybrane = wszystkie();
    wybrane[13] = false;
    s.UstawWidoczne(wybrane);
    // The model has to be told to rebuild after the grid's columns change; the checks that follow
    // compare it with the grid's new set.
    m.Przebuduj();
    EXPECT_EQ(m.columnOf(13), -1) << "a hidden column leaves the model";
    EXPECT_EQ(m.columnCount(), s.LiczbaKolumn());
}

TEST(SledzenieTabela, DirectPrintHoldsTheGridLines)
{
    Fixture f({{"Bravo", 2, 40}, {"Alfa", 1, 3}});
    TSledzenieTabelaSiatka s(f.wiersze);
    s.PrzebudujWiersze();
    TODrukowanieTekstowe druk;
    s.DoWydruku(druk);
    const auto &w = druk.Wiersze();
    // headings once, then category, vehicle, category, vehicle
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[0]->Komorki.value(0), QStringLiteral("Pojazd"));
    EXPECT_EQ(w[0]->Komorki.size(), s.LiczbaKolumn());
    EXPECT_EQ(w[1]->Komorki.value(0), QStringLiteral(" Kategoria: Kat1"));
    EXPECT_EQ(w[2]->Komorki.value(0), QStringLiteral("Alfa"));
    EXPECT_EQ(w[2]->Komorki.value(pozycja(s, 13)), QStringLiteral("3"));
    EXPECT_EQ(w[4]->Komorki.value(0), QStringLiteral("Bravo"));
}

TEST(SledzenieTabela, ChooserFileDecidesTheShownColumnsAndColumn15WaitsForTheOrder)
{
    velmo::test::TempProgramFolder dir;
    Fixture f({});
    TSledzenieTabelaLogika l(f.wiersze);
    ASSERT_EQ(l.Wybor.Liczba(), TSledzenieTabelaSiatka::kKolumn);
    EXPECT_EQ(l.Wybor.Pozycja(8).name, QStringLiteral("Zuzycie paliwa"));
    EXPECT_EQ(l.Wybor.Pozycja(12).name, QStringLiteral("RPM"));

    TSledzenieTabelaLogika bezPliku(f.wiersze);
    bezPliku.WczytajWybor();
    // 19 columns less two.
    EXPECT_EQ(bezPliku.Siatka.Widoczne().size(), 17u) << "no file: all but 8 and 15";

    // checked: 13 and 15 (and 8, which is never shown); "Pojazd" is shown unchecked too
    ASSERT_TRUE(dir.write(QStringLiteral("sledztabWyswKol.cfg"), "13\r\n8\r\n15\r\n"));
    l.WczytajKolejnosc();
    // Read after the column order, because the shown columns are the checked ones that the order
    // contains, plus column 0, which needs no check mark. Column 8 is named in the file and still
    // left out.
    l.WczytajWybor();
    EXPECT_EQ(l.Siatka.Widoczne(), (std::vector<int>{0, 13}))
            << "column 15 is checked but not in the default order";
    // What runs once the chooser has closed: it adds the missing ids to the order, and only then
    // does the check mark on column 15 take effect.
    l.PoWyborzeKolumn();
    EXPECT_EQ(l.Siatka.Widoczne(), (std::vector<int>{0, 13, 15}));
    EXPECT_EQ(l.LicznikLokalizacji, 5);
}

TEST(SledzenieTabela, InputIconPlacesAndCommunicatorItems)
{
    const QRect komorka(100, 40, 300, 22);
    struct Przypadek
    {
        int liczba;
        std::size_t miejsc;
        int ostatnieX;
    };
    // The first icon stands 1 pixel inside the cell, at 101, and the next ones are 17 apart: 16
    // for the icon and 1 for the gap. The sixteenth is at 101 + 17 * 15 = 356. A seventeenth would
    // end at 389, still inside a cell that ends at 400, so the limit is on the number and not on
    // the width.
    for (const Przypadek p : {Przypadek{0, 0, 0}, Przypadek{1, 1, 101}, Przypadek{2, 2, 118},
                              Przypadek{20, 16, 101 + 17 * 15}}) {
        SCOPED_TRACE(p.liczba);
        const auto m = TSledzenieTabelaSiatka::ProstokatyIkon(komorka, p.liczba);
        ASSERT_EQ(m.size(), p.miejsc);
        if (!m.empty()) {
            EXPECT_EQ(m.back().x(), p.ostatnieX);
            // Centred in the height of the cell: 40 + (22 - 16) / 2 = 43.
            EXPECT_EQ(m.back().y(), 43);
            EXPECT_EQ(m.back().size(), QSize(16, 16));
        }
    }

    TRekPojazdStanu w;
    TRekKomunikatDoWyswietlenia a, b;
    a.Nazwa = "Za|ladunek";
    a.Kolor = kolorRGB(255, 0, 0);
    a.KolorTekstu = kolorRGB(255, 255, 255);
    b.Nazwa = "Postoj";
    b.Kolor = kolorRGB(0, 255, 0);
    w.Komunikaty = {a, b};
    // One segment per message, in the order of the list. The "|" is taken out of the name and "; "
    // is added behind each text, the last one included.
    const auto seg = TSledzenieTabelaSiatka::SegmentyKomunikatora(w);
    ASSERT_EQ(seg.size(), 2u);
    EXPECT_EQ(seg[0].Tekst, QStringLiteral("Zaladunek; "));
    EXPECT_EQ(seg[0].Tlo, kolorRGB(255, 0, 0));
    EXPECT_EQ(seg[0].Kolor, kolorRGB(255, 255, 255));
    EXPECT_EQ(seg[1].Tekst, QStringLiteral("Postoj; "));
}

namespace {

using velmo::sledzenie::TRekKierowcaTabeli;
using velmo::sledzenie::TSledzenieTabelaKierowcy;

constexpr TDateTime kTerazK = 46090.5; // 2026-03-11 12:00

// Builds a driver record by byte offset. Durations are stored as fractions of a day, so hours are
// divided by 24, while the time last heard and the day start are full day numbers. What is not
// written here keeps the record's initial value.
TRekSumaTacho stanKierowcy(std::int32_t id, const char *nazwa, std::int32_t sn, std::int32_t stan,
                           TDateTime ostatnia, double jazdaGodz, std::vector<std::int32_t> dodatkowe = {})
{
    TRekSumaTacho s;
    s.zapisz<std::int32_t>(0, id);
    s.UstawNazwe(nazwa);
    s.zapisz<std::int32_t>(108, sn);
    s.zapisz<std::int32_t>(116, stan);
    s.zapisz<double>(120, ostatnia);
    s.zapisz<double>(128, kTerazK - 4.0 / 24);     // day start 08:00
    s.zapisz<double>(136, 0.5 / 24);               // rest
    s.zapisz<double>(144, 0.25 / 24);              // availability
    s.zapisz<double>(152, 1.0 / 24);               // work
    s.zapisz<double>(160, jazdaGodz / 24);         // driving
    // Further vehicle serial numbers, 4 bytes each: the first at 176, the second at 180 and so on.
    for (std::size_t i = 0; i < dodatkowe.size(); ++i)
        s.zapisz<std::int32_t>(176 + 4 * i, dodatkowe[i]);
    return s;
}

TSledzenieTabelaKierowcy::TUslugi uslugiKierowcow()
{
    TSledzenieTabelaKierowcy::TUslugi u;
    // Serial number 1001 belongs to vehicle 1, 1002 to vehicle 2. The names follow from the id,
    // "Poj1", "Poj2".
    u.idPojazduZSN = [](std::int32_t sn) { return sn - 1000; };
    u.nazwaPojazdu = [](std::int32_t id) { return QStringLiteral("Poj%1").arg(id); };
    // vehicle 2 is driven by driver 7 now, vehicle 3 has no state
    u.kierowcaPojazdu = [](std::int32_t id) -> std::optional<std::int64_t> {
        if (id == 1)
            return 11;
        if (id == 2)
            return 7;
        return std::nullopt;
    };
    // A fixed clock, so that the month limit gives the same result on whatever day the tests run.
    u.teraz = [] { return kTerazK; };
    return u;
}

std::vector<QString> nazwy(const TSledzenieTabelaKierowcy &k)
{
    std::vector<QString> out;
    for (const auto &w : k.Wiersze())
        out.push_back(w->Nazwa);
    return out;
}

} // namespace

TEST(SledzenieTabelaKierowcy, ThisEditionLeavesTheGridEmpty)
{
    TSledzenieTabelaKierowcy k(uslugiKierowcow());
    EXPECT_FALSE(k.Wlaczona);
    // A record that would be accepted with the flag set: current month, known vehicle. The empty
    // result is therefore due to the flag alone.
    k.OdswiezKierowcow({stanKierowcy(11, "Nowak Jan", 1001, 3, kTerazK, 2)});
    EXPECT_TRUE(k.Wiersze().empty());
    EXPECT_EQ(k.LiczbaWierszy(), 2) << "the heading row and one empty row";
    EXPECT_EQ(k.WartoscKomorkiKierowcy(2, 0).Tekst, QStringLiteral("Start"));
    EXPECT_EQ(k.WartoscKomorkiKierowcy(0, 0).Tlo, kolorRGB(242, 0, 71));
}

TEST(SledzenieTabelaKierowcy, PassFindsByDriverIdDropsEarlierMonthsAndMarksTheNotLoggedIn)
{
    TSledzenieTabelaKierowcy k(uslugiKierowcow());
    k.Wlaczona = true;
    // The third driver was last heard of on day 46070, 20 days before 11 March and so in February.
    // The first two are passed in the order 11, 12, which is not the order of their names.
    k.OdswiezKierowcow({stanKierowcy(11, "Nowak Jan", 1001, 3, kTerazK, 2, {1001, 1002, 0, 1005}),
                        stanKierowcy(12, "Adamski Piotr", 1002, 2, kTerazK, 1),
                        stanKierowcy(13, "Stary Marek", 0, 0, 46070.0, 1)}); // February
    ASSERT_EQ(nazwy(k), (std::vector<QString>{"Adamski Piotr", "Nowak Jan"}))
            << "sorted by name; the driver last heard of last month is dropped";
    // the same driver again: updated, not added
    k.OdswiezKierowcow({stanKierowcy(11, "Nowak Jan", 1003, 1, kTerazK, 3)});
    // The second pass brought one driver, and still two rows remain: drivers missing from a later
    // pass are kept.
    ASSERT_EQ(k.Wiersze().size(), 2u);
    const TRekKierowcaTabeli &nowak = *k.Wiersze()[1];
    // Serial number 1003 less 1000 gives vehicle 3. The new record names no further vehicles, so
    // the count drops to 1, the current vehicle itself.
    EXPECT_EQ(nowak.IdPojazdu, 3);
    EXPECT_EQ(nowak.NazwaPojazdu, QStringLiteral("Poj3"));
    EXPECT_EQ(nowak.LiczbaPojazdow, 1);
    EXPECT_FALSE(nowak.Niezalogowany) << "vehicle 3 has no current state";
    const TRekKierowcaTabeli &adamski = *k.Wiersze()[0];
    EXPECT_TRUE(adamski.Niezalogowany) << "vehicle 2's state names driver 7";

    TSledzenieTabelaKierowcy liczba(uslugiKierowcow());
    liczba.Wlaczona = true;
    // The current vehicle 1001 is also in the list of further ones and counts once, and the 0 is
    // ignored. That leaves 1001, 1002 and 1005.
    liczba.OdswiezKierowcow({stanKierowcy(11, "Nowak Jan", 1001, 3, kTerazK, 2, {1001, 1002, 0, 1005})});
    EXPECT_EQ(liczba.Wiersze()[0]->LiczbaPojazdow, 3) << "distinct positive SNs";
    EXPECT_FALSE(liczba.Wiersze()[0]->Niezalogowany) << "vehicle 1 is driven by him";
}

TEST(SledzenieTabelaKierowcy, CellsOfADriverLine)
{
    TSledzenieTabelaKierowcy k(uslugiKierowcow());
    k.Wlaczona = true;
    k.OdswiezKierowcow({stanKierowcy(12, "Adamski Piotr", 1002, 3, kTerazK, 25)});
    // Gives the position of a column id, since the cells are read by position and the drivers'
    // default order differs from the id order.
    const auto kolumna = [&k](int id) {
        const auto &o = k.Kolejnosc();
        return int(std::find(o.begin(), o.end(), id) - o.begin());
    };
    struct Przypadek
    {
        int id;
        const char *tekst;
    };
    // Driving is 25 h, shown as "1d:1h". Column 6 adds work and availability, 25 h + 1 h + 15 min
    // = 26 h 15 min, without the 30 min of rest. Column 1 names the state but marks the driver as
    // not logged in, since vehicle 2 reports driver 7.
    for (const Przypadek p : {Przypadek{0, "Adamski Piotr"}, Przypadek{1, "Niezalogowany (Jazda)"},
                              Przypadek{2, "1d:1h"}, Przypadek{3, "1h"}, Przypadek{4, "15m"},
                              Przypadek{5, "30m"}, Przypadek{6, "1d:2h:15m"},
                              Przypadek{7, "Poj2"}, Przypadek{9, "1"}}) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(k.WartoscKomorkiKierowcy(kolumna(p.id), 1).Tekst, QString::fromUtf8(p.tekst));
    }
    const auto dane = k.WartoscKomorkiKierowcy(0, 1);
    EXPECT_EQ(dane.Tlo, kolorRGB(255, 251, 240));
    EXPECT_EQ(dane.Rozmiar, 10);
    EXPECT_FALSE(k.WartoscKomorkiKierowcy(kolumna(8), 1).Tekst.isEmpty());
    EXPECT_FALSE(k.WartoscKomorkiKierowcy(kolumna(10), 1).Tekst.isEmpty());
}

TEST(SledzenieTabelaKierowcy, SortByValueTiesByNameInTheSameDirection)
{
    TSledzenieTabelaKierowcy k(uslugiKierowcow());
    k.Wlaczona = true;
    k.OdswiezKierowcow({stanKierowcy(1, "Cezary", 1003, 3, kTerazK, 2),
                        stanKierowcy(2, "Adam", 1003, 3, kTerazK, 10),
                        stanKierowcy(3, "Bartek", 1003, 3, kTerazK, 2)});
    // Called on the spot, so jazda is the position of the driving column and not a function.
    const auto jazda = [&k] {
        const auto &o = k.Kolejnosc();
        return int(std::find(o.begin(), o.end(), 2) - o.begin());
    }();
    EXPECT_FALSE(k.PodwojneKlikniecie(jazda, 1)) << "only the heading row sorts";
    ASSERT_TRUE(k.PodwojneKlikniecie(jazda, 0));
    // "Bartek" and "Cezary" both have 2 h and are ordered by name. As text, "10h" would come
    // before "2h", so the order also shows that the values are compared.
    EXPECT_EQ(nazwy(k), (std::vector<QString>{"Bartek", "Cezary", "Adam"})) << "2 h before 10 h";
    ASSERT_TRUE(k.PodwojneKlikniecie(jazda, 0));
    EXPECT_TRUE(k.Malejaco());
    // The exact reverse of the list above, ties included: "Cezary" now stands before "Bartek".
    EXPECT_EQ(nazwy(k), (std::vector<QString>{"Adam", "Cezary", "Bartek"}));
}
