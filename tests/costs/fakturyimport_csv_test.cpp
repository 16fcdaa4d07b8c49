// The fuel invoice CSV import without its dialog: the splitter, the date and time patterns, the
// number, cost, marker and currency readers, the vehicle look-up, the counts against the import
// (the litres' minimum), equal moments moved apart, re-importing, an unreadable file and the
// mapping through an option template.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "costs/FakturyTankowan_ImportCSVLogika.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Logika = TFakturyTankowan_ImportCSVLogika;

TDateTime fakImpTestData(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    TDateTime out = 0;
    velmo::tryEncodeDateTime({y, m, d, h, mi, s, 0}, out);
    return out;
}

TEST(FuelInvoiceCsvSplit, SeparatorTextWithoutQuoteProtection)
{
    // A separator closes a field, and the rest of the line is a field of its own only if it is not
    // empty: "a;b;" gives two fields and ";" gives one empty one. Quote characters are dropped,
    // and a separator between them still cuts. Splitting on "," cuts decimal commas as well:
    // "1,5;2" becomes "1" and "5;2".
    const struct
    {
        const char *line, *sep;
        QStringList fields;
    } cases[] = {
            {"", ";", {}},
            {"a;b;c", ";", {"a", "b", "c"}},
            {"a;b;", ";", {"a", "b"}}, // a trailing separator adds no field
            {"a;;c", ";", {"a", "", "c"}},
            {";", ";", {""}},
            {"\"a;b\";c", ";", {"a", "b", "c"}}, // quotes removed, no protection
            {"\"x\"\"y\"", ";", {"xy"}},
            // the separator's second character begins the next field
            {"a;|b;|c", ";|", {"a", "|b", "|c"}},
            {"abc", ";|", {"abc"}},
            {"1,5;2", ",", {"1", "5;2"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Logika::Podziel(QString::fromUtf8(c.line), QString::fromUtf8(c.sep)), c.fields)
                << c.line << " / " << c.sep;
}

TEST(FuelInvoiceCsvDecode, DatePatterns)
{
    // The pattern is laid over the cell from its start, and what is longer than the pattern is
    // ignored. A leading "*" lays it over the end instead, so "Faktura 20261230" yields its last
    // eight characters. A cell one digit short gets a zero in front: "51226" becomes 051226, the
    // 5th of December 2026. A pattern without a year, or a day that does not exist, gives 0.
    const struct
    {
        const char *cell, *pattern;
        TDateTime expected;
    } cases[] = {
            {"20261230", "rrrrmmdd", fakImpTestData(2026, 12, 30)},
            {"2026-12-30 14:05", "rrrr-mm-dd", fakImpTestData(2026, 12, 30)}, // longer stays
            {"Faktura 20261230", "*rrrrmmdd", fakImpTestData(2026, 12, 30)},
            {"X/20261230", "*rrrrmmdd", fakImpTestData(2026, 12, 30)},
            {"51226", "ddmmrr", fakImpTestData(2026, 12, 5)}, // padded to 051226
            {"30.12.26", "dd.mm.rr", fakImpTestData(2026, 12, 30)},
            {"20261231", "*rrrrmmdd", fakImpTestData(2026, 12, 31)},
            {"20260230", "rrrrmmdd", 0}, // no such day
            {"20261330", "rrrrmmdd", 0},
            {"abcdefgh", "rrrrmmdd", 0},
            {"", "rrrrmmdd", 0},
            {"20261230", "mmdd", 0}, // no year
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(
                Logika::CzytajDate(QString::fromUtf8(c.cell), QString::fromUtf8(c.pattern)),
                c.expected)
                << c.cell << " / " << c.pattern;
}

TEST(FuelInvoiceCsvDecode, TimePatternsAndMidnight)
{
    // A time is a fraction of a day, and 0 is also the answer for a cell that cannot be read, so
    // 00:00 cannot be told from no time at all. 14:05 is 50700 seconds, about 0.5868.
    const struct
    {
        const char *cell, *pattern;
        int h, m, s; // -1: does not decode
    } cases[] = {
            {"14:05", "hh:mm", 14, 5, 0},       {"7:30", "hh:mm", 7, 30, 0}, // padded
            {"14:05:09", "hh:mm:ss", 14, 5, 9}, {"2026-12-30 14:05", "*hh:mm", 14, 5, 0},
            {"00:00", "hh:mm", -1, 0, 0}, // midnight counts as no time
            {"00:00:00", "hh:mm:ss", -1, 0, 0}, {"24:10", "hh:mm", -1, 0, 0},
            {"12:61", "hh:mm", -1, 0, 0},
    };
    for (const auto &c : cases) {
        const TDateTime t
                = Logika::CzytajCzas(QString::fromUtf8(c.cell), QString::fromUtf8(c.pattern));
        const TDateTime expected = c.h < 0 ? 0 : (c.h * 3600 + c.m * 60 + c.s) / 86400.0;
        EXPECT_NEAR(t, expected, 1e-9) << c.cell << " / " << c.pattern;
    }
}

TEST(FuelInvoiceCsvDecode, NumbersCostsMarkersCurrencies)
{
    // The sign, spaces and letters are dropped, and comma and point both mark the decimals. Costs
    // are in hundredths: "12,5" is 1250 and "0,004" comes to 0. The last row gives 3000000000,
    // above the 2147483647 of a signed 32-bit number, so the result needs 64 bits.
    const struct
    {
        const char *cell;
        double number;
        std::int64_t cost;
    } numbers[] = {
            {"1 234,56 zł", 1234.56, 123456},
            {"-5", 5, 500},
            {"45.29 L", 45.29, 4529},
            {"abc", 0, 0},
            {"", 0, 0},
            {"12,5", 12.5, 1250},
            {"0,004", 0.004, 0},
            {"30000000,00", 30000000,
             3000000000}, // beyond the invoice's field: the import refuses it
    };
    for (const auto &c : numbers) {
        EXPECT_DOUBLE_EQ(Logika::CzytajLiczbe(QString::fromUtf8(c.cell)), c.number) << c.cell;
        EXPECT_EQ(Logika::CzytajKoszt(QString::fromUtf8(c.cell)), c.cost) << c.cell;
    }
    // The marker may stand anywhere in the cell, in either case. An empty marker has to match
    // nothing; a plain search would find the empty text in every cell and call each tank full.
    const struct
    {
        const char *cell, *marker;
        int full;
    } markers[] = {
            {"[TAK]", "tak", 1}, {"do pełna: Tak!", "tak", 1},
            {"nie", "tak", 0},   {"", "tak", 0},
            {"TAK", "", 0},      {"", "", 0},
    };
    for (const auto &c : markers)
        EXPECT_EQ(Logika::CzyDoPelna(QString::fromUtf8(c.cell), QString::fromUtf8(c.marker)),
                  c.full)
                << c.cell << " / " << c.marker;
    EXPECT_EQ(Logika::CzytajWalute(QStringLiteral("eur."), QStringLiteral("PLN")), "EUR");
    EXPECT_EQ(Logika::CzytajWalute(QString(), QStringLiteral("PLN")), "PLN");
    EXPECT_EQ(Logika::Kolumna(QStringLiteral("3")), 2);
    EXPECT_LT(Logika::Kolumna(QStringLiteral("x")), 0);
    EXPECT_LT(Logika::Kolumna(QString()), 0);
}

TEST(FuelInvoiceCsvDecode, VehicleByNameOrSnFirstInListOrder)
{
    Logika l;
    // The entries are tried in turn, each by name and by SN, before the next one is looked at. So
    // "1001" finds entry 0 by its SN and not entry 2 by its name, and "bus" finds 1002, the first
    // of two equal names. Case and trailing spaces do not matter; 0 means no vehicle.
    l.UstawPojazdy({{1001, QStringLiteral("Ciągnik 1  ")},
                    {1002, QStringLiteral("Bus")},
                    {1003, QStringLiteral("1001")}, // a name that is another vehicle's SN
                    {1004, QStringLiteral("bus")}});
    const struct
    {
        const char *cell;
        std::int32_t sn;
    } cases[] = {
            {"CIĄGNIK 1", 1001}, {"ciągnik 1   ", 1001}, {"bus", 1002}, {"1002", 1002},
            {"1001", 1001}, // SN of entry 0 before the name of entry 2
            {"1003", 1003},      {"1004", 1004},         {"Inny", 0},   {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(l.ZnajdzPojazd(QString::fromUtf8(c.cell)), c.sn) << c.cell;
    ASSERT_TRUE(l.NazwijPojazd(1004, QStringLiteral("Dostawczy 7")));
    EXPECT_EQ(l.ZnajdzPojazd(QStringLiteral("dostawczy 7")), 1004);
    EXPECT_FALSE(l.NazwijPojazd(9999, QStringLiteral("x")));
}

class FuelInvoiceCsvImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Columns 1 to 3 hold date, vehicle and litres, the three fields without which nothing is
        // imported. The date pattern and the separator stay at the mapping's own defaults, which
        // read 20261230 and cut at ";".
        l.UstawPojazdy({{1001, QStringLiteral("WGM 1001")}, {1002, QStringLiteral("WGM 1002")}});
        m.cbData = m.cbNazwa = m.cbLitry = true;
        m.eKData = QStringLiteral("1");
        m.eKNazwa = QStringLiteral("2");
        m.eKLitry = QStringLiteral("3");
    }
    void wiersze(const QStringList &linie)
    {
        std::vector<QStringList> w;
        for (const QString &s : linie)
            w.push_back(Logika::Podziel(s, m.eSeparator));
        l.UstawWiersze(std::move(w));
    }
    // Comes before the table, whose initialiser asks it for the path; members are initialised in
    // the order of declaration.
    velmo::test::TempProgramFolder dir;
    Logika l;
    TMapowanieFakturCSV m;
    TOBXML_FakTank tabela{nullptr, dir.path()};
};

TEST_F(FuelInvoiceCsvImport, LitresMinimumCountedRoundedImportedAsTheyStand)
{
    // The two passes treat the litres differently: the count rounds to whole litres before
    // comparing, the import compares the value as it stands. So 9.6 passes a minimum of 10 in the
    // count and fails it in the import. Zero litres fail both even with a minimum of 0, and a
    // minimum that is no number holds nothing back here.
    const struct
    {
        const char *litres, *minimum;
        int counted, imported;
    } cases[] = {
            {"0.4", "0", 0, 1},  // rounds to 0 in the count
            {"9.6", "10", 1, 0}, // rounds to 10 in the count, below 10 in the import
            {"10", "10", 1, 1},  {"0", "0", 0, 0}, {"50,5", "x", 1, 1},
    };
    for (const auto &c : cases) {
        m.eMinL = QString::fromUtf8(c.minimum);
        wiersze({QStringLiteral("20261230;WGM 1001;") + QString::fromUtf8(c.litres)});
        EXPECT_EQ(l.PoliczZdekodowane(m), std::make_pair(c.counted, 1 - c.counted)) << c.litres;
        TOBXML_FakTank t(nullptr, dir.path());
        EXPECT_EQ(l.Importuj(m, t), c.imported) << c.litres;
    }
}

TEST_F(FuelInvoiceCsvImport, CountsNeedTheThreeMarkedFields)
{
    wiersze({QStringLiteral("Data;Pojazd;Litry"), QStringLiteral("20261230;WGM 1001;40"),
             QStringLiteral("20261231;Nieznany;40"), QStringLiteral("20261231;WGM 1002;40")});
    m.eWierszPocz = QStringLiteral("2");
    EXPECT_EQ(l.PoliczZdekodowane(m), std::make_pair(2, 1));
    // Without a mark on the litres no row can decode, and the header now counts among the four
    // failures.
    m.cbLitry = false;
    EXPECT_EQ(l.PoliczZdekodowane(m), std::make_pair(0, 4)); // every row of the file
    EXPECT_EQ(l.Importuj(m, tabela), 0);
    EXPECT_EQ(tabela.LiczbaRekordow(), 0);
}

TEST_F(FuelInvoiceCsvImport, EqualMomentsMovedApartAndReimportAddsNothing)
{
    m.cbCzas = m.cbKoszt = m.cbWaluta = m.cbDoPelna = m.cbAdres = true;
    m.eKCzas = QStringLiteral("4");
    m.eKKoszt = QStringLiteral("5");
    m.eKWaluta = QStringLiteral("6");
    m.eKDoPelna = QStringLiteral("7");
    m.eKAdres = QStringLiteral("8");
    // Three invoices of vehicle 1001 fall on 14:05. Moments have to differ within one vehicle, so
    // the later ones move on by a minute each, to 14:06 and 14:07, while the one of vehicle 1002
    // keeps 14:05. The midnight row fails because a marked time of 0 counts as unreadable.
    wiersze({QStringLiteral("20261230;WGM 1001;40,5;14:05;1 234,56 zł;eur;TAK;Orlen Łódź"),
             QStringLiteral("20261230;WGM 1001;20;14:05;-5;;nie;BP"),
             QStringLiteral("20261230;WGM 1001;30;14:05;10;pln;;Shell"),
             QStringLiteral("20261230;WGM 1002;30;14:05;10;pln;;Shell"),
             QStringLiteral("20261230;WGM 1002;30;00:00;10;pln;;Shell")}); // midnight: rejected
    ASSERT_EQ(l.Importuj(m, tabela), 4);
    ASSERT_EQ(tabela.LiczbaRekordow(), 4);
    const struct
    {
        std::int32_t sn;
        int minute;
        double litres;
        std::int32_t cost;
        const char *currency;
        int full;
        const char *place;
    } expected[] = {
            {1001, 5, 40.5, 123456, "EUR", 1, "Orlen Łódź"},
            {1001, 6, 20, 500, "PLN", 0, "BP"},
            {1001, 7, 30, 1000, "PLN", 0, "Shell"},
            {1002, 5, 30, 1000, "PLN", 0, "Shell"},
    };
    for (int i = 0; i < 4; ++i) {
        const TRekBXML_FakTank &r = *tabela.Rekord(i);
        const auto &e = expected[i];
        const TDateTime kiedy = fakImpTestData(2026, 12, 30, 14, e.minute);
        EXPECT_EQ(r.SN, e.sn) << i;
        EXPECT_NEAR(r.DATA, kiedy, 1e-8) << i;
        EXPECT_EQ(r.NAZWA, TOBXML_FakTank::NazwaFaktury(e.sn, kiedy)) << i;
        EXPECT_DOUBLE_EQ(TOBXML_FakTank::Litry(r), e.litres) << i;
        EXPECT_EQ(r.I_KST, e.cost) << i;
        EXPECT_EQ(r.S_WAL, QString::fromLatin1(e.currency)) << i;
        EXPECT_EQ(r.I_TKP, e.full) << i;
        EXPECT_EQ(r.S_ADR, QString::fromUtf8(e.place)) << i;
        EXPECT_TRUE(r.S_PAL.isEmpty()) << i;
        EXPECT_EQ(r.I_LPL, 0) << i;
        EXPECT_EQ(r.I_PPL, 0) << i;
        EXPECT_LE(r.XID, 0) << i;
    }
    // The same rows again: the moved ones must be known as already stored, or each import of one
    // file would push copies further along the clock.
    EXPECT_EQ(l.Importuj(m, tabela), 0);
    EXPECT_EQ(tabela.LiczbaRekordow(), 4);
}

TEST_F(FuelInvoiceCsvImport, TwoCharacterSeparatorFileAndACostBeyondTheField)
{
    // ";|" cuts at ";" and leaves "|" in front of the next field: the numbers still read, since
    // their reader drops it, and the date with a "*" pattern
    m.cbKoszt = true;
    m.eKNazwa = QStringLiteral("1");
    m.eKData = QStringLiteral("2");
    m.eFData = QStringLiteral("*rrrrmmdd");
    m.eKKoszt = QStringLiteral("4");
    m.eSeparator = QStringLiteral(";|");
    // The third row has no ";|" after the name, so its first field is "WGM 1001;20261231", which
    // is no vehicle. The second has a cost of 3000000000, which does not fit the invoice's field.
    // One row is left of three.
    ASSERT_TRUE(dir.write(QStringLiteral("karta.csv"),
                          "WGM 1001;|20261230;|40;|100\r\n"
                          "WGM 1001;|20261231;|40;|30000000,00\r\n" // beyond the cost field
                          "WGM 1001;20261231;|40;|100"));           // no ";|" after the name
    QString blad;
    ASSERT_TRUE(l.WczytajPlik(dir.file(QStringLiteral("karta.csv")), m.eSeparator, blad));
    EXPECT_EQ(l.Wiersze()[0], (QStringList{"WGM 1001", "|20261230", "|40", "|100"}));
    EXPECT_EQ(l.PoliczZdekodowane(m), std::make_pair(1, 2));
    ASSERT_EQ(l.Importuj(m, tabela), 1);
    EXPECT_EQ(tabela.Rekord(0)->I_KST, 10000);
    EXPECT_DOUBLE_EQ(tabela.Rekord(0)->DATA, fakImpTestData(2026, 12, 30));
}

TEST_F(FuelInvoiceCsvImport, FileReadWithItsEncodingOrRefused)
{
    const QString tekst
            = QStringLiteral("20261230;WGM 1001;40;Stacja Żółw\r\n20261231;WGM 1002;35;Łódź");
    // The same text in two encodings; the second file opens with the UTF-8 byte order mark. The
    // last line has no line end and must still count as a row.
    ASSERT_TRUE(dir.write(QStringLiteral("cp.csv"), velmo::toCp1250(tekst)));
    ASSERT_TRUE(dir.write(QStringLiteral("utf.csv"), "\xEF\xBB\xBF" + tekst.toUtf8()));
    for (const char *plik : {"cp.csv", "utf.csv"}) {
        QString blad;
        ASSERT_TRUE(l.WczytajPlik(dir.file(QString::fromLatin1(plik)), QStringLiteral(";"), blad))
                << plik;
        ASSERT_EQ(l.LiczbaWierszy(), 2) << plik;
        EXPECT_EQ(l.Wiersze()[0][3], QStringLiteral("Stacja Żółw")) << plik;
        EXPECT_EQ(l.Wiersze()[1][0], QStringLiteral("20261231")) << plik;
        EXPECT_EQ(l.LiczbaKolumn(), 4);
    }
    QString blad;
    // The two rows of the file read before must be gone after the failure, so a later import
    // cannot take up old data.
    EXPECT_FALSE(l.WczytajPlik(dir.file(QStringLiteral("brak.csv")), QStringLiteral(";"), blad));
    EXPECT_EQ(l.LiczbaWierszy(), 0);
    EXPECT_FALSE(blad.isEmpty());
}

TEST_F(FuelInvoiceCsvImport, RegistrationLookupAndAnEmptyCell)
{
    m.cbRejestracja = true;
    // Counts the look-ups. The text is matched as part of the plate, so "GM 10" becomes GM10 and
    // finds WGM1001. An empty text is part of any plate and would match too, which is why a blank
    // cell must not reach this function.
    int pytania = 0;
    l.SNWgRejestracji = [&pytania](const QString &t) -> std::int32_t {
        ++pytania;
        return QStringLiteral("WGM1001").contains(t.toUpper().remove(u' ')) ? 1001 : 0;
    };
    wiersze({QStringLiteral("20261230;GM 10;40"), QStringLiteral("20261230;  ;40"),
             QStringLiteral("20261231;GM 10;40"), QStringLiteral("20261231;KR 1;40")});
    EXPECT_EQ(l.PoliczZdekodowane(m), std::make_pair(2, 2));
    EXPECT_EQ(pytania, 2); // each text asked once; the blank cell not at all
}

TEST_F(FuelInvoiceCsvImport, PreviewCells)
{
    // Column 1 serves both date and time: the date pattern takes its first ten characters, the "*"
    // pattern its last five, and the preview shows them joined, with seconds added.
    m.cbCzas = true;
    m.eKCzas = QStringLiteral("1");
    m.eFData = QStringLiteral("rrrr-mm-dd");
    m.eFCzas = QStringLiteral("*hh:mm");
    m.eWierszPocz = QStringLiteral("2");
    wiersze({QStringLiteral("Data;Pojazd;Litry"), QStringLiteral("2026-12-30 14:05;wgm 1002;40,50"),
             QStringLiteral("zła;Inny;0")});
    // A decoded cell shows what was understood: the vehicle's name from the list, 40.5 for
    // "40,50". The others show the text of the file, among them the row before the starting one
    // and litres of 0. A column past the end of the row is an empty cell.
    const struct
    {
        int row, col;
        const char *text;
        bool decoded;
    } cases[] = {
            {0, 0, "Data", false},    {1, 0, "2026-12-30 14:05:00", true},
            {1, 1, "WGM 1002", true}, {1, 2, "40.5", true},
            {1, 3, "", false},        {2, 0, "zła", false},
            {2, 1, "Inny", false},    {2, 2, "0", false},
    };
    for (const auto &c : cases) {
        const auto k = l.KomorkaPodgladu(c.row, c.col, m);
        EXPECT_EQ(k.Tekst, QString::fromUtf8(c.text)) << c.row << "," << c.col;
        EXPECT_EQ(k.Zdekodowana, c.decoded) << c.row << "," << c.col;
    }
}

TEST(FuelInvoiceCsvTemplate, MappingRoundTrip)
{
    velmo::test::TempProgramFolder dir;
    TMapowanieFakturCSV m;
    m.cbData = m.cbCzas = m.cbNazwa = m.cbLitry = m.cbKoszt = true;
    m.cbRejestracja = true;
    m.eKData = QStringLiteral("1");
    m.eKCzas = QStringLiteral("2");
    m.eKNazwa = QStringLiteral("3");
    m.eKLitry = QStringLiteral("4");
    m.eKKoszt = QStringLiteral("7");
    m.eKWaluta = QStringLiteral("8");
    m.eFData = QStringLiteral("*ddmmrrrr");
    m.eFCzas = QStringLiteral("hh:mm:ss");
    m.eFWaluta = QStringLiteral("EUR");
    m.eFDoPelna = QStringLiteral("pełny");
    m.eMinL = QStringLiteral("5");
    m.eSeparator = QStringLiteral(";|");
    m.eWierszPocz = QStringLiteral("3");
    {
        velmo::OptionTemplates s;
        // The template has to be selected before the mapping is written into it. The block then
        // drops the object, so the values below come back from what was saved.
        s.ZnajdzLubDodajSzablon(IdOpcji::ImportFakturCSV, QStringLiteral("Karta flotowa"));
        Logika::ZapiszSzablon(s, m);
        ASSERT_TRUE(s.ZapiszSzablon());
    }
    velmo::OptionTemplates s;
    s.ZnajdzLubDodajSzablon(IdOpcji::ImportFakturCSV, QStringLiteral("Karta flotowa"));
    const TMapowanieFakturCSV r = Logika::CzytajSzablon(s);
    EXPECT_TRUE(r.cbData && r.cbCzas && r.cbNazwa && r.cbLitry && r.cbKoszt && r.cbRejestracja);
    EXPECT_FALSE(r.cbWaluta || r.cbDoPelna || r.cbPrzebieg || r.cbAdres || r.cbInfo);
    EXPECT_EQ(r.eKKoszt, m.eKKoszt);
    // A column number is kept even where its field is not marked: the currency has column 8 here
    // and its mark is off.
    EXPECT_EQ(r.eKWaluta, m.eKWaluta);
    EXPECT_EQ(r.eFData, m.eFData);
    EXPECT_EQ(r.eFCzas, m.eFCzas);
    EXPECT_EQ(r.eFWaluta, m.eFWaluta);
    EXPECT_EQ(r.eFDoPelna, m.eFDoPelna);
    EXPECT_EQ(r.eMinL, m.eMinL);
    EXPECT_EQ(r.eSeparator, m.eSeparator);
    EXPECT_EQ(r.eWierszPocz, m.eWierszPocz);
    EXPECT_TRUE(r.eKAdres.isEmpty());
    // a template without the keys sets every control empty or unchecked
    velmo::OptionTemplates pusty;
    pusty.ZnajdzLubDodajSzablon(IdOpcji::ImportFakturCSV, QStringLiteral("Nowy"));
    // Missing keys do not fall back to a new mapping's defaults: the separator is empty here,
    // where a new mapping cuts at ";".
    const TMapowanieFakturCSV p = Logika::CzytajSzablon(pusty);
    EXPECT_FALSE(p.cbData);
    EXPECT_TRUE(p.eFData.isEmpty());
    EXPECT_TRUE(p.eSeparator.isEmpty());
}

} // namespace
