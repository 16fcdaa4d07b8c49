// The machine-operation report's page texts: empty work cells, the cost limit, the consumption
// unit of a farm machine, "Całość" alone, bare numbers with the unit switch, and the row counts
// and styles of the other pages.
#include "agriculture/Qarn_EV_RaportOgRolnictwoTeksty.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qarn_ROgRol_Teksty;
namespace D = EV_ROgol_Dzienne;

namespace {

// The weekday shows in the texts: the first cell of a day row must begin with "Pn".
constexpr double kEtDay = 46006; // a Monday

// Builds a day row directly, without events or a calculator, so the texts are tested on known
// numbers: 10 litres used and an average of 12.5.
std::unique_ptr<D::TRekPodsDzien> etDay(std::int32_t metres, double start, double stop)
{
    auto r = std::make_unique<D::TRekPodsDzien>();
    r->Rodzaj = D::Dzien;
    r->NumerDnia = int(kEtDay);
    r->PracaStart = start;
    r->PracaStop = stop;
    // Passing 0 for both times gives a day without work, with a span of 0.
    r->Dyspozycyjnosc = stop > start ? stop - start : 0;
    TGRekEV_PodsumowanieOgolne zero;
    Qarn_EVObliczenia::ZerujPodsumowanie(zero);
    // The zeroed record has to be assigned before the setters below, since it would wipe the
    // values they write.
    r->Podsumowanie = zero;
    r->Podsumowanie.UstawDystans(metres);
    r->Podsumowanie.UstawZuzyciePoziom(10);
    r->Podsumowanie.UstawSrednieZuzyciePoziom(12.5);
    return r;
}

} // namespace

TEST(EksploatacjaMaszynTeksty, DailyCells)
{
    struct Case
    {
        const char *what;
        std::int32_t metres;
        double start, stop;
        bool t14, bare;
        // expected texts at indexes: span 3, start 4, stop 5, distance 7, consumption 15, cost 16
        const char *span, *startT, *stopT, *distance, *consumption, *cost;
    };
    const double s8 = kEtDay + 8.0 / 24, s10 = kEtDay + 10.0 / 24;
    // T14 changes the unit from L/100km to L/mth and leaves the number 12.5 as it is. The cost is
    // 10 litres at a price of 500, taken as 5.00 PLN, over 5 km: 50 / 5 = 10.00 PLN/km. It appears
    // only above 1000 m, so exactly 1000 leaves the cell empty.
    for (const Case &c : {
                 Case{"no work start or stop", 5000, 0, 0, true, false, "", "", "", "5 km",
                      "12.5 L/mth", "10.00 PLN/km"},
                 Case{"exactly 1000 m: no cost", 1000, s8, s10, false, false, "2h:00m", "08:00:00",
                      "10:00:00", "1 km", "12.5 L/100km", ""},
                 Case{"bare numbers with the unit switch", 5000, s8, s10, true, true, "2h:00m",
                      "08:00:00", "10:00:00", "5", "12.5", "10.00"},
         }) {
        D::ListaDni dni;
        dni.push_back(etDay(c.metres, c.start, c.stop));
        TKontekst k;
        k.T14 = c.t14;
        k.Cena = 500;
        k.BezJednostek = c.bare;
        TWiersz w;
        ASSERT_TRUE(WierszDzienny(dni, 0, k, w)) << c.what;
        // The number of cells is fixed, also when some of them stay blank, and has to hold before
        // the cells are read by index.
        ASSERT_EQ(w.Teksty.size(), kTekstyDzienne) << c.what;
        EXPECT_TRUE(w.Teksty[0].startsWith(QStringLiteral("Pn \\ "))) << w.Teksty[0].toStdString();
        // For the span only empty or filled is compared; the start and stop cells are compared as
        // text.
        EXPECT_EQ(w.Teksty[3].isEmpty(), !*c.span) << c.what;
        EXPECT_EQ(w.Teksty[4], QString::fromUtf8(c.startT)) << c.what;
        EXPECT_EQ(w.Teksty[5], QString::fromUtf8(c.stopT)) << c.what;
        EXPECT_EQ(w.Teksty[7], QString::fromUtf8(c.distance)) << c.what;
        EXPECT_EQ(w.Teksty[15], QString::fromUtf8(c.consumption)) << c.what;
        EXPECT_EQ(w.Teksty[16], QString::fromUtf8(c.cost)) << c.what;
        if (c.bare) {
            for (const QString &t : w.Teksty)
                EXPECT_FALSE(t.endsWith(QStringLiteral(" km")) || t.endsWith(QStringLiteral(" L"))
                             || t.endsWith(QStringLiteral(" %")))
                        << t.toStdString();
        }
    }
    TWiersz w;
    D::ListaDni dni;
    // An index outside the list is refused with false, here row 0 of an empty list.
    EXPECT_FALSE(WierszDzienny(dni, 0, {}, w));
    // The heading follows the same T14 switch as the consumption unit.
    EXPECT_EQ(NaglowekCzasu(TKontekst{true, 0, false}), QStringLiteral("Czas pracy"));
    EXPECT_EQ(NaglowekCzasu(TKontekst{false, 0, false}), QStringLiteral("Czas jazdy"));
}

TEST(EksploatacjaMaszynTeksty, PeriodicSumsMessengerAndDriverRows)
{
    TGRekEV_PodsumowanieOgolne whole;
    Qarn_EVObliczenia::ZerujPodsumowanie(whole);
    Qarn_EVObliczenia::ListaPodsumowan none;
    // There is one row more than there are periods, because the whole-period row comes last.
    // Without periods it is row 0, and with one period it moves to row 1.
    EXPECT_EQ(LiczbaWierszyOkresowych(none), 1);
    // The same row object serves all the calls below, so each of them has to replace the texts and
    // their number, which is set per page.
    TWiersz w;
    ASSERT_TRUE(WierszOkresowy(none, whole, 0, {}, w));
    EXPECT_EQ(w.Teksty.size(), kTekstyOkresowe);
    EXPECT_EQ(w.Teksty[0], QStringLiteral("Całość"));
    EXPECT_FALSE(WierszOkresowy(none, whole, 1, {}, w));
    Qarn_EVObliczenia::ListaPodsumowan periods;
    periods.push_back(std::make_unique<TGRekEV_PodsumowanieOgolne>());
    periods.back()->UstawNazwaGrupy(QByteArray("Siew"));
    EXPECT_EQ(LiczbaWierszyOkresowych(periods), 2);
    ASSERT_TRUE(WierszOkresowy(periods, whole, 0, {}, w));
    EXPECT_EQ(w.Teksty[0], QStringLiteral("Siew"));
    ASSERT_TRUE(WierszOkresowy(periods, whole, 1, {}, w));
    EXPECT_EQ(w.Teksty[0], QStringLiteral("Całość"));

    EV_ROgol_Sumy::ListaGrup groups;
    groups.push_back(std::make_unique<EV_ROgol_Sumy::TRekGrupaSum>());
    groups.back()->NazwaObszaru = QStringLiteral("Pole 7");
    groups.back()->Dystans = 3000;
    // A default context leaves T14 off, so the consumption is per 100 km; the messenger row below
    // switches it on and gets L/mth.
    ASSERT_TRUE(WierszSumy(groups, 0, {}, w));
    EXPECT_EQ(w.Teksty.size(), kTekstySumy);
    EXPECT_EQ(w.Teksty[0], QStringLiteral("Pole 7"));
    EXPECT_EQ(w.Teksty[3], QString());
    EXPECT_EQ(w.Teksty[7], QStringLiteral("3 km"));
    EXPECT_TRUE(w.Teksty[19].endsWith(QStringLiteral(" L/100km")));

    EV_ROgol_Komunikaty::ListaStanow states;
    states.push_back(std::make_unique<EV_ROgol_Komunikaty::TRekPodsumowanieRQ1>());
    states.back()->Tekst = QStringLiteral("Status: Praca");
    ASSERT_TRUE(WierszKomunikatora(states, 0, TKontekst{true, 0, false}, w));
    EXPECT_EQ(w.Teksty.size(), kTekstyKomunikatora);
    EXPECT_TRUE(w.Teksty[16].endsWith(QStringLiteral(" L/mth")));
    EXPECT_FALSE(WierszKomunikatora(states, 1, {}, w));

    // Cells are split at semicolons and the style follows the kind of line: the opening line and
    // the heading of the refuelling list are bars, "Suma" is a sum, and the mileage line is a
    // plain value.
    const QStringList lines = {QStringLiteral("Ciągnik;2026-01-01;2026-01-07"),
                               QStringLiteral("Łączny przebieg;120"),
                               QStringLiteral("Lista tankowań;Litry;Paliwo;Koszt;Waluta;Miejsce;Informacja;x"),
                               QStringLiteral("Suma;12;")};
    struct Case
    {
        int line;
        const char *style;
        const char *cell1;
    };
    for (const Case c : {Case{0, kStylBelka, "2026-01-01"}, Case{1, kStylWartosc, "120"},
                         Case{2, kStylBelka, "Litry"}, Case{3, kStylSuma, "12"}}) {
        QString style;
        ASSERT_TRUE(WierszDlaKierowcy(lines, c.line, w, style));
        // The lines have between two and eight fields, yet the row has the same number of cells
        // each time.
        EXPECT_EQ(w.Teksty.size(), kTekstyDlaKierowcy);
        EXPECT_EQ(style, QString::fromLatin1(c.style)) << c.line;
        EXPECT_EQ(w.Teksty[1], QString::fromUtf8(c.cell1)) << c.line;
    }
    QString style;
    // Index 4 is one past the last of the four lines.
    EXPECT_FALSE(WierszDlaKierowcy(lines, 4, w, style));
}
