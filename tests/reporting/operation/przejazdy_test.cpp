// The street passages of the operation report's rows: the location texts, the insertion place and
// copy source of each passage, passages before the first and after the last row, a second run
// that replaces rather than duplicates, and the decoder choice with nothing installed.
#include "core/Oglowny.h"
#include "maps/DekoderyTras.h"
#include "reporting/operation/EV_ROgol_Przejazdy.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using velmo::TPrzejazdUlica;
constexpr double kH = 1.0 / 24;
constexpr double kDay = 46091;

TPrzejazdUlica ulica(double hour, const char *address, const char *country = "Polska",
                     const char *part = "Mokotów")
{
    return {kDay + hour * kH, QString::fromUtf8(country), QString::fromUtf8(part),
            QString::fromUtf8(address)};
}

class StreetPassages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // a stop, a drive, a stop, a drive: each row marked by its Licznik1
        int i = 0;
        for (double hour : {10.0, 20.0, 30.0, 40.0}) {
            auto r = std::make_unique<TRekWierszSzczegolow>();
            r->Rodzaj = (i % 2) ? RodzajWiersza::Jazda : RodzajWiersza::Postoj;
            r->Czas = kDay + hour * kH;
            r->Licznik1 = 1000 + i++;
            rows.Wiersze.push_back(std::move(r));
        }
    }
    // kind, hour and the marker of the row each detail row was copied from
    std::vector<std::tuple<int, double, int>> shape() const
    {
        std::vector<std::tuple<int, double, int>> out;
        for (const auto &r : rows.Wiersze)
            out.emplace_back(r->Rodzaj, std::round((r->Czas - kDay) / kH * 10) / 10, r->Licznik1);
        return out;
    }

    TWierszeSzczegolow rows;
};

TEST(StreetPassageTexts, PolandAndAbroadCutTo180)
{
    EXPECT_EQ(EV_ROgol_Przejazdy::TekstLokalizacji(ulica(1, "ul. Puławska 1, Warszawa")),
              QStringLiteral("ul. Puławska 1, Warszawa (Mokotów)"));
    EXPECT_EQ(EV_ROgol_Przejazdy::TekstLokalizacji(ulica(1, "Unter den Linden, Berlin", "Niemcy")),
              QStringLiteral("Niemcy: Unter den Linden, Berlin"));
    const std::string longAddress(300, 'a');
    EXPECT_EQ(EV_ROgol_Przejazdy::TekstLokalizacji(ulica(1, longAddress.c_str())).size(), 180);
}

TEST_F(StreetPassages, EachPassageCopiesTheRowBeforeItAndGoesBeforeTheFirstLaterRow)
{
    const int P = RodzajWiersza::Postoj, J = RodzajWiersza::Jazda, U = RodzajWiersza::PrzejazdUlica;
    rows.Widoczne = {rows.Wiersze[0].get()};
    EV_ROgol_Przejazdy::WstawPrzejazdy(rows,
                                       {ulica(5, "a"), ulica(25, "b"), ulica(27, "c"),
                                        ulica(45, "d"), ulica(50, "e", "Niemcy")},
                                       kDay, kDay + 60 * kH);
    EXPECT_EQ(shape(), (std::vector<std::tuple<int, double, int>>{
                               {U, 5, 1000}, // before the first row: a copy of the first row
                               {P, 10, 1000},
                               {J, 20, 1001},
                               {U, 25, 1001}, // a copy of the row at 20
                               {U, 27, 1001}, // of the passage before it
                               {P, 30, 1002},
                               {J, 40, 1003},
                               {U, 45, 1003}, // after the last row: appended
                               {U, 50, 1003},
                       }));
    EXPECT_EQ(rows.Wiersze[0]->Lokalizacja, QStringLiteral("a (Mokotów)"));
    EXPECT_EQ(rows.Wiersze[8]->Lokalizacja, QStringLiteral("Niemcy: e"));
    EXPECT_TRUE(rows.Widoczne.empty()) << "chosen again by the caller";

    // a second run over the stretch replaces its passages; those outside it stay
    EV_ROgol_Przejazdy::WstawPrzejazdy(rows, {ulica(26, "b2")}, kDay + 15 * kH, kDay + 35 * kH);
    EXPECT_EQ(shape(), (std::vector<std::tuple<int, double, int>>{
                               {U, 5, 1000},
                               {P, 10, 1000},
                               {J, 20, 1001},
                               {U, 26, 1001},
                               {P, 30, 1002},
                               {J, 40, 1003},
                               {U, 45, 1003},
                               {U, 50, 1003},
                       }));
    EXPECT_EQ(rows.Wiersze[3]->Lokalizacja, QStringLiteral("b2 (Mokotów)"));
}

TEST_F(StreetPassages, NothingHappensWithoutADecoderOfTheChosenSource)
{
    class Fake : public velmo::DekoderTrasy
    {
    public:
        std::vector<TPrzejazdUlica> DekodujTrase(std::int32_t,
                                                 const std::vector<TRekZdarzenieStare> &) override
        {
            return {};
        }
    };
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    g.OpcjeZaaw.setAdrMC(true);
    EXPECT_EQ(EV_ROgol_Przejazdy::ZrodloAdresow(), velmo::ZrodloAdresowTrasy::MapaWektorowa);
    EXPECT_FALSE(EV_ROgol_Przejazdy::DekoderDostepny());
    EXPECT_FALSE(EV_ROgol_Przejazdy::WyznaczPrzejazdyUlicami(rows, 5, kDay + 40 * kH, kDay));
    EXPECT_EQ(rows.Wiersze.size(), 4u);

    velmo::ustawDekoderTrasy(velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej,
                             std::make_shared<Fake>());
    EXPECT_FALSE(EV_ROgol_Przejazdy::DekoderDostepny()) << "the other source's decoder";
    g.OpcjeZaaw.setAdrMC(false);
    EXPECT_EQ(EV_ROgol_Przejazdy::ZrodloAdresow(),
              velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej);
    EXPECT_TRUE(EV_ROgol_Przejazdy::DekoderDostepny());
    velmo::ustawDekoderTrasy(velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej, nullptr);
    EXPECT_FALSE(EV_ROgol_Przejazdy::DekoderDostepny());
}

} // namespace
