// The nearest-vehicles computation: distance, age, the 90-minute drop, the order and the drop of
// far stragglers from round(0.6 x count) on, and the two cell lines.
#include "core/RoboczeGeometria.h"
#include "tracking/PokazNajblizszePojazdy.h"

#include <gtest/gtest.h>

using velmo::sledzenie::TNajblizszePojazdy;
using velmo::sledzenie::TRekNajblizszyPojazd;

namespace {

// Builds vehicles at chosen distances and ages around the point (52, 21), runs Przelicz and
// compares which ids remain and in what order. Time is passed in as a day number, so the results
// do not depend on the clock. Przelicz works in place on Pozycje: it fills in the distance,
// replaces the time by the age, sorts and removes entries.
constexpr double kTeraz = 46000.5;
// Times count in days, so a minute is 1/1440.
constexpr double kMinuta = 1.0 / 1440.0;

// A vehicle `km` north of the point (52, 21), seen `minut` minutes ago.
TRekNajblizszyPojazd pojazd(std::int32_t id, double km, double minut = 1)
{
    TRekNajblizszyPojazd p;
    p.Id = id;
    p.Nazwa = "P" + QByteArray::number(id);
    // Moving along the meridian alone makes the distance equal to km, with the longitude left as
    // it is.
    p.Szerokosc = Robocze::PrzesunSzerokosc(velmo::GeoPoint{52, 21}, km);
    p.Dlugosc = 21;
    p.Czas = kTeraz - minut * kMinuta;
    return p;
}

std::vector<std::int32_t> policz(std::vector<TRekNajblizszyPojazd> pozycje)
{
    TNajblizszePojazdy l;
    l.PunktSzerokosc = 52;
    l.PunktDlugosc = 21;
    l.Pozycje = std::move(pozycje);
    l.Przelicz(kTeraz);
    std::vector<std::int32_t> ids;
    for (const auto &p : l.Pozycje)
        ids.push_back(p.Id);
    return ids;
}

} // namespace

TEST(NajblizszePojazdy, EdgeCasesOfTheDrops)
{
    std::vector<TRekNajblizszyPojazd> dziesiec;
    // Added from the farthest to the nearest, so the expected order also proves the sorting.
    for (int i = 10; i >= 1; --i)
        dziesiec.push_back(pojazd(i, i));
    EXPECT_EQ(policz(dziesiec), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
        << "10 x 1 km is not exceeded";

    EXPECT_EQ(policz({pojazd(50, 50), pojazd(1, 1), pojazd(2, 2), pojazd(3, 3), pojazd(4, 4)}),
              (std::vector<std::int32_t>{1, 2, 3, 4}))
        << "50 km at position 4 lies beyond 10 x 1 km";
    // count 4: the cut starts at round(2.4) = 2, so 15 km at position 1 stays
    EXPECT_EQ(policz({pojazd(1, 1), pojazd(15, 15), pojazd(16, 16), pojazd(17, 17)}),
              (std::vector<std::int32_t>{1, 15}));
    // count 5: round(3.0) = 3, so 15 km and 16 km in positions 1 and 2 stay
    EXPECT_EQ(policz({pojazd(1, 1), pojazd(15, 15), pojazd(16, 16), pojazd(17, 17), pojazd(18, 18)}),
              (std::vector<std::int32_t>{1, 15, 16}));
    // The cut alone would start at round(1.2) = 1 and drop the 99 km entry, so lists this short
    // are exempt from it.
    EXPECT_EQ(policz({pojazd(1, 1), pojazd(99, 99)}), (std::vector<std::int32_t>{1, 99}))
        << "two entries: nothing dropped by distance";

    EXPECT_EQ(policz({pojazd(1, 1, 90), pojazd(2, 2, 91)}), (std::vector<std::int32_t>{1}))
        << "90 minutes old is listed, 91 is not";
}

TEST(NajblizszePojazdy, HalfToEvenAndAVehicleWithoutPosition)
{
    using velmo::sledzenie::ZaokraglijDoParzystej;
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2. The values 2.4, 3.0 and 4.2 are
    // 0.6 times the counts 4, 5 and 7.
    EXPECT_EQ(ZaokraglijDoParzystej(1.5), 2);
    EXPECT_EQ(ZaokraglijDoParzystej(2.5), 2);
    EXPECT_EQ(ZaokraglijDoParzystej(3.0), 3);
    EXPECT_EQ(ZaokraglijDoParzystej(2.4), 2);
    EXPECT_EQ(ZaokraglijDoParzystej(4.2), 4);

    TRekNajblizszyPojazd bez = pojazd(7, 0);
    bez.Szerokosc = bez.Dlugosc = 0;
    TNajblizszePojazdy l;
    l.PunktSzerokosc = 52;
    l.PunktDlugosc = 21;
    // The vehicle without a position is put first so that the sort has to move it behind the other
    // one.
    l.Pozycje = {bez, pojazd(1, 0.999)};
    l.Przelicz(kTeraz);
    ASSERT_EQ(l.Pozycje.size(), 2u);
    EXPECT_EQ(l.Pozycje[0].Id, 1);
    EXPECT_EQ(l.Pozycje[1].Id, 7) << "counted from (0, 0): far away";
    // Dystans is in metres: more than 5000 km here, and between 950 and 1000 for the vehicle 0.999
    // km away.
    EXPECT_GT(l.Pozycje[1].Dystans, 5'000'000);
    EXPECT_FALSE(TNajblizszePojazdy::MaPozycje(l.Pozycje[1]));
    EXPECT_LT(l.Pozycje[0].Dystans, 1000);
    EXPECT_GT(l.Pozycje[0].Dystans, 950);
    // The kilometres are cut off, not rounded: 0.999 km reads 0km.
    EXPECT_EQ(TNajblizszePojazdy::GornaLinia(l.Pozycje[0], 1), QStringLiteral("0km"));
    EXPECT_EQ(TNajblizszePojazdy::GornaLinia(l.Pozycje[0], 0), QStringLiteral("P1"));
    // After Przelicz the field Czas holds an age in days instead of a point in time.
    EXPECT_NEAR(l.Pozycje[0].Czas, kMinuta, 1e-9) << "the age";
    EXPECT_FALSE(TNajblizszePojazdy::DolnaLinia(l.Pozycje[0], 1).isEmpty());
}
