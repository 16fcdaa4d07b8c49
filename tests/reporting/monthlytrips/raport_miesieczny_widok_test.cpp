// The monthly trip report's view: the default period, the two grids' layouts and cells, the
// stable sort with the all-vehicles row last, and the summary page's CSV.
#include "reporting/monthlytrips/EV_RaportMiesieczny_Widok.h"

#include "core/Cp1250.h"
#include "core/RoboczeTeksty.h"
#include "reporting/output/DrukPDF.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace EV_RaportMiesieczny;

// Gives midnight of the day as a TDateTime, so tests add a fraction for a time of day. The success
// result is dropped, which means callers pass real calendar dates.
TDateTime rmwData(int r, int m, int d)
{
    TDateTime t = 0;
    velmo::tryEncodeDate(r, m, d, t);
    return t;
}

// Three vehicles over two days, the three fixed categories; vehicle v's day d has its whole
// distance from `km`, private 1 km, and fuel on the summary from the counter or the level.
struct RmwDane
{
    // Dni is filled vehicle by vehicle with two entries each, then two all-vehicles entries with
    // id -1. Podsumowanie has one entry per vehicle and the same closing -1 entry.
    TObliczenie obl;
    std::vector<TVehicleRec> pojazdy;

    // km and nazwy run in parallel: vehicle v takes km[v] and nazwy[v], so nazwy needs at least as
    // many entries as km.
    explicit RmwDane(std::vector<std::array<int, 2>> km, std::vector<QString> nazwy)
    {
        obl.Rejestr.AddPeriod(QString::fromUtf8(kPrywatna), -1, -1);
        obl.Rejestr.AddPeriod(QString::fromUtf8(kSluzbowa), 0x000000, 0x00FF00);
        const int V = int(km.size());
        obl.LiczbaPojazdow = V;
        obl.LiczbaDniOkresu = 2;
        const TDateTime od = rmwData(2026, 3, 1);
        // Day totals grow while the vehicles are visited and are read in the extra pass v == V, so
        // that pass has to come last. With {{1, 2}, {3, 4}} it reads 4 and 6.
        std::array<int, 2> razem{};
        for (int v = 0; v <= V; ++v)
            for (int d = 0; d < 2; ++d) {
                TReportRecExt r;
                r.VehicleId = v < V ? 100 + v : -1;
                r.Day = od + d;
                const int m = v < V ? km[std::size_t(v)][std::size_t(d)] : razem[std::size_t(d)];
                if (v < V)
                    razem[std::size_t(d)] += m;
                // The extra 999 m tells cutting from rounding: 4 km is stored as 4999 m and must
                // still show as "4km". The order of the three sums is whole, private, business, as
                // the grid's columns expect.
                r.Sums = {{m * 1000 + 999, 0, 0}, {1000, 0, 0}, {0, 0, 0}};
                obl.Dni.push_back(r);
            }
        for (int v = 0; v <= V; ++v) {
            TReportRecExt r;
            r.VehicleId = v < V ? 100 + v : -1;
            // Each sum holds metres, fuel by level and fuel by counter. Only vehicle 0 has a zero
            // counter, so it falls back to the level's 2.5 L while the others show 7.5 L. The
            // closing entry is not added up from the vehicles: it gets (V + 1) * 10 km, which is
            // 30 km for two vehicles and 50 km for four.
            r.Sums = {{(v + 1) * 10000, 2.5f, v == 0 ? 0.f : 7.5f}, {0, 0, 0}, {0, 1.f, 0}};
            obl.Podsumowanie.push_back(r);
        }
        // The ids repeat the 100 + v used in the sums above, which ties a name to its figures.
        for (int v = 0; v < V; ++v)
            pojazdy.push_back({100 + v, 1000 + v, nazwy[std::size_t(v)], 11});
    }
};

TEST(RaportMiesiecznyWidok, DefaultPeriod)
{
    struct Przypadek
    {
        // The switch lies between the 7th and the 8th. A time of day must not move it: the 7th at
        // 0.9 of the day still gives the previous month.
        TDateTime dzis, od, do_;
    } const przypadki[] = {
            // from the 8th: the 1st to yesterday
            {rmwData(2026, 3, 8) + 0.5, rmwData(2026, 3, 1), rmwData(2026, 3, 7)},
            {rmwData(2026, 3, 31), rmwData(2026, 3, 1), rmwData(2026, 3, 30)},
            // before it: the whole previous month, leap February, January going back a year
            {rmwData(2026, 3, 7) + 0.9, rmwData(2026, 2, 1), rmwData(2026, 2, 28)},
            {rmwData(2024, 3, 1), rmwData(2024, 2, 1), rmwData(2024, 2, 29)},
            {rmwData(2026, 1, 3), rmwData(2025, 12, 1), rmwData(2025, 12, 31)},
    };
    for (const Przypadek &p : przypadki) {
        const TOkresRaportu o = DomyslnyOkres(p.dzis);
        // Compared exactly, so both ends must be whole days: noon on the 8th still gives the 7th
        // at midnight as the end.
        EXPECT_EQ(o.Od, p.od) << p.dzis;
        EXPECT_EQ(o.Do, p.do_) << p.dzis;
    }
}

TEST(RaportMiesiecznyWidok, StableInsertionSortKeepsEqualOrder)
{
    std::vector<int> k{0, 1, 2, 3, 4};
    // Indices 0 and 2 share key 5, and 1 and 3 share key 1, so two pairs show whether ties keep
    // their order.
    const int klucz[] = {5, 1, 5, 1, 0};
    SortujStabilnie(k, [&](int a, int b) { return klucz[a] < klucz[b]; });
    EXPECT_EQ(k, (std::vector<int>{4, 1, 3, 0, 2}));
    // Starts from the previous result {4, 1, 3, 0, 2}. Ties keep the order found there, so 0 stays
    // before 2 and 1 before 3, where reversing the list would swap them. The comparison has to be
    // strict for this.
    SortujStabilnie(k, [&](int a, int b) { return klucz[a] > klucz[b]; });
    EXPECT_EQ(k, (std::vector<int>{0, 2, 1, 3, 4}));
}

TEST(RaportMiesiecznyWidok, LayoutBeforeAndAfterComputation)
{
    TWidokRaportu w;
    w.UstawOkres(rmwData(2026, 3, 1), rmwData(2026, 3, 31));
    // Before a computation each day has one column: the name column plus 31 days of March.
    EXPECT_EQ(w.KolumnyRaportu(), 32);
    EXPECT_EQ(w.WierszeRaportu(), 3);
    EXPECT_EQ(w.WierszeSumy(), 2);
    TKomorkaDruku k;
    w.RaportCell(1, 0, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("2026-03-01"));
    w.RaportCell(31, 1, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Całość"));
    // nothing to sort before a computation
    EXPECT_FALSE(w.RaportDblClick(1, 1));

    RmwDane d({{1, 2}, {3, 4}}, {QStringLiteral("A"), QStringLiteral("B")});
    w.UstawWynik(&d.obl, d.pojazdy, rmwData(2026, 3, 1));
    // The day count now comes from the result (2 days) and no longer from the 31-day period set
    // above. Each day takes one column per category.
    EXPECT_EQ(w.KolumnyRaportu(), 1 + 2 * 3);
    // Two header rows, two vehicles and the all-vehicles row. The summary grid has a single header
    // row, hence 4 there, and its 7 columns are the name plus kilometres and fuel for three
    // categories.
    EXPECT_EQ(w.WierszeRaportu(), 5);
    EXPECT_EQ(w.KolumnySumy(), 7);
    EXPECT_EQ(w.WierszeSumy(), 4);
}

TEST(RaportMiesiecznyWidok, DayGridCells)
{
    RmwDane d({{1, 2}, {3, 4}}, {QStringLiteral("A"), QStringLiteral("B")});
    TWidokRaportu w;
    w.UstawWynik(&d.obl, d.pojazdy, rmwData(2026, 3, 1));
    struct Przypadek
    {
        int c, r;
        const char *tekst;
        velmo::TColor tlo, kolor;
    } const przypadki[] = {
            {0, 0, "Pojazdy", TPeriodData::kTloCalosci, TPeriodData::kBialy},
            {4, 0, "2026-03-02", TPeriodData::kTloCalosci, TPeriodData::kBialy},
            {5, 0, "", TPeriodData::kTloCalosci, TPeriodData::kBialy},
            {0, 1, "", TPeriodData::kTloCalosci, TPeriodData::kBialy},
            {6, 1, "J. Służbowa", 0x00FF00, 0x000000},
            {0, 2, "A", velmo::kKolorBialy, velmo::kKolorCzarny},
            {4, 3, "4km", velmo::kKolorBialy, velmo::kKolorCzarny}, // 4999 m: whole kilometres
            {5, 3, "1km", velmo::kKolorBialy, velmo::kKolorCzarny},
            {0, 4, "Podsumowanie", velmo::kKolorBialy, velmo::kKolorCzarny},
            {1, 4, "4km", velmo::kKolorBialy, velmo::kKolorCzarny},
    };
    for (const Przypadek &p : przypadki) {
        TKomorkaDruku k;
        w.RaportCell(p.c, p.r, k);
        EXPECT_EQ(k.Tekst, QString::fromUtf8(p.tekst)) << p.c << "," << p.r;
        EXPECT_EQ(k.Tlo, p.tlo) << p.c << "," << p.r;
        EXPECT_EQ(k.Kolor, p.kolor) << p.c << "," << p.r;
        EXPECT_EQ(k.Rozmiar, 12);
    }
}

// Reads one column from top to bottom without the headers, two rows in the day grid and one in the
// summary. The all-vehicles row is included, so callers also see where it ends up.
QStringList rmwKolumna(const TWidokRaportu &w, int c, bool dni)
{
    QStringList s;
    for (int r = dni ? 2 : 1; r < (dni ? w.WierszeRaportu() : w.WierszeSumy()); ++r) {
        TKomorkaDruku k;
        if (dni)
            w.RaportCell(c, r, k);
        else
            w.SummaryCell(c, r, k);
        s << k.Tekst;
    }
    return s;
}

TEST(RaportMiesiecznyWidok, SortingEqualValuesDirectionAndAllVehiclesLast)
{
    // vehicles B and C share 3 km on day 1
    RmwDane d({{5, 0}, {3, 0}, {3, 0}, {1, 0}},
              {QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")});
    TWidokRaportu w;
    w.UstawWynik(&d.obl, d.pojazdy, rmwData(2026, 3, 1));
    // Either header row of the day grid starts a sort. Day 1 holds D 5, B 3, C 3 and A 1 km, so
    // ascending gives A, B, C, D.
    ASSERT_TRUE(w.RaportDblClick(1, 1));
    EXPECT_EQ(w.KolumnaRaportu(), 1);
    EXPECT_TRUE(w.RosnacoRaportu());
    EXPECT_EQ(rmwKolumna(w, 0, true), (QStringList{"A", "B", "C", "D", "Podsumowanie"}));
    ASSERT_TRUE(w.RaportDblClick(1, 0)); // the same column, its date cell: descending
    EXPECT_FALSE(w.RosnacoRaportu());
    // B stays before C in the descending order too, so the direction changes the comparison and
    // does not reverse the list.
    EXPECT_EQ(rmwKolumna(w, 0, true), (QStringList{"D", "B", "C", "A", "Podsumowanie"}));
    // another column starts ascending; names by exact comparison
    ASSERT_TRUE(w.RaportDblClick(0, 0));
    EXPECT_TRUE(w.RosnacoRaportu());
    EXPECT_EQ(rmwKolumna(w, 0, true), (QStringList{"A", "B", "C", "D", "Podsumowanie"}));
    // data rows are no headers; the summary grid sorts on its own
    EXPECT_FALSE(w.RaportDblClick(1, 2));
    // Row 1 is already data in the summary grid, though it is a header in the day grid.
    EXPECT_FALSE(w.SummaryDblClick(1, 1));
    EXPECT_EQ(w.KolumnaSumy(), -1);
    ASSERT_TRUE(w.SummaryDblClick(2, 0));
    // The second double click turns the fuel column to descending. B, C and A all show 7.5 L and
    // keep their computed order; D, with 2.5 L, follows.
    ASSERT_TRUE(w.SummaryDblClick(2, 0));
    EXPECT_EQ(rmwKolumna(w, 0, false), (QStringList{"B", "C", "A", "D", "Podsumowanie"}));
    // a new computation clears both orders and sorted columns
    w.UstawWynik(&d.obl, d.pojazdy, rmwData(2026, 3, 1));
    // -1 stands for no sorted column. The rows return to the order in which the vehicles were
    // passed.
    EXPECT_EQ(w.KolumnaRaportu(), -1);
    EXPECT_EQ(w.KolumnaSumy(), -1);
    EXPECT_EQ(rmwKolumna(w, 0, true), (QStringList{"D", "B", "C", "A", "Podsumowanie"}));
}

TEST(RaportMiesiecznyWidok, SummaryCsvHasKmAndLitres)
{
    RmwDane d({{1, 2}, {3, 4}}, {QStringLiteral("A"), QStringLiteral("B")});
    TWidokRaportu w;
    w.UstawWynik(&d.obl, d.pojazdy, rmwData(2026, 3, 1));
    TODrukPDF druk;
    druk.LiczbaKolumn = w.KolumnySumy();
    // The last row is an inclusive index, hence the minus one.
    druk.OstatniWiersz = w.WierszeSumy() - 1;
    druk.Komorka = [&w](int c, int r, TKomorkaDruku &k) {
        w.SummaryCell(c, r, k);
    };
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("p.csv"));
    ASSERT_TRUE(druk.ZapiszCSV(plik)) << druk.OstatniBlad().toStdString();
    QFile f(plik);
    // Opened without text mode so that the "\r\n" line ends reach the comparison unchanged.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tekst = f.readAll();
    // the file holds every cell of the grid, row by row, with the program's decimal separator
    QByteArray oczekiwany;
    for (int r = 0; r < w.WierszeSumy(); ++r) {
        for (int c = 0; c < w.KolumnySumy(); ++c) {
            TKomorkaDruku k;
            w.SummaryCell(c, r, k);
            // The cell has a dot and the file a comma, so the separator is changed on the encoded
            // bytes before the field is formed. Every field ends with a semicolon, the last in the
            // row included.
            QByteArray b = velmo::toCp1250(k.Tekst);
            Robocze::ZamienSeparatorDziesietny(b, false);
            oczekiwany += TODrukPDF::PoleCSV(b) + ';';
        }
        oczekiwany += "\r\n";
    }
    EXPECT_EQ(tekst, oczekiwany);
    // The expected bytes above are built from the grid's own cells, so these literals pin the
    // actual figures and the decimal comma separately.
    EXPECT_TRUE(tekst.contains("30km;")) << tekst.constData();
    EXPECT_TRUE(tekst.contains("7,5L;")) << tekst.constData();
    // vehicle A: fuel by level (no counter), B: by counter; the all-vehicles row last
    TKomorkaDruku k;
    w.SummaryCell(2, 1, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("2.5L"));
    w.SummaryCell(1, 2, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("20km"));
    w.SummaryCell(2, 2, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("7.5L"));
    // After the name column the pairs run kilometres, then fuel, for whole, private and business.
    // Column 4 is therefore the private fuel.
    w.SummaryCell(4, 0, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("J. Prywatna (pal)"));
    w.SummaryCell(0, 3, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Podsumowanie"));
}

} // namespace
