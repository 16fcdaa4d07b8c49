// The one-vehicle window's server commands against the emulator: the wake-up, the odometer
// correction and the trailer switch reach it with their parameters, and their answers are shown.
#include "e2e/ServerE2eSupport.h"
#include "server/NWPomocniczeSrv.h"
#include "tracking/PojazdVL.h"

#include <gtest/gtest.h>

namespace {

class PojazdVLE2e : public velmo::test::LoggedInServerTest
{
protected:
    QStringList komunikaty;
    std::optional<QString> wpisany;
    std::unique_ptr<TPojazdVLLogika> okno(const fleetsim::VehicleSpec &v)
    {
        TPojazdVLLogika::TUslugi u;
        u.pojazdBazy = [&v](std::int32_t) {
            return std::optional<TPojazdVLLogika::TDaneBazy>(TPojazdVLLogika::TDaneBazy{v.sn, {}, {}, {}, {}});
        };
        u.komunikat = [this](const QString &t, const QString &c) { komunikaty << t + u'|' + c; };
        u.podajTekst = [this](const QString &, int, bool) { return wpisany; };
        u.wybudzenie = [this](std::int32_t sn) { return dx.WybudzUrzadzenie(sn); };
        u.korektaLKM = [this](std::int32_t sn, std::int64_t km) {
            return dx.KorektaLicznikaKm(sn, std::int32_t(km));
        };
        u.naczepa = [](std::int32_t sn, bool on) { return NWPomocniczeSrv::NaczepaWlaczObsluge(sn, on); };
        u.kodSerwisowy = [] { return QStringLiteral("4Kd9"); };
        auto l = std::make_unique<TPojazdVLLogika>(std::move(u));
        l->ZaladujPojazd(v.id);
        return l;
    }
};

} // namespace

TEST_F(PojazdVLE2e, WakeUpOdometerCorrectionAndTrailerSwitchReachTheServer)
{
    const fleetsim::VehicleSpec &v = vehicle(1);
    auto l = okno(v);
    l->Aktywuj();
    EXPECT_EQ(lastTag("Wybudzenie", "SNPOJAZD"), std::to_string(v.sn));
    EXPECT_TRUE(komunikaty.isEmpty()) << "the wake-up's answer is not shown";

    wpisany = QStringLiteral("250123");
    l->KorektaLicznikaKm();
    EXPECT_EQ(lastTag("KorektaLKM", "LKM"), "250123");
    EXPECT_EQ(komunikaty.value(0),
              QStringLiteral("Korekta została wykonana.\nKorekta zacznie obowiązywać za kilka minut|Operacja wykonana"));

    // a wrong code sends nothing; the right one sends the switch in the command's line order
    komunikaty.clear();
    wpisany = QStringLiteral("4Kd8");
    l->Naczepa(true);
    EXPECT_EQ(seen("NaczepaWlaczObsluge"), 0u);
    wpisany = QStringLiteral("4Kd9");
    l->Naczepa(true);
    l->Naczepa(false);
    ASSERT_EQ(seen("NaczepaWlaczObsluge"), 2u);
    std::vector<std::string> nazwy;
    for (const auto &[t, w] : lastTags("NaczepaWlaczObsluge"))
        nazwy.push_back(t);
    EXPECT_EQ(nazwy, (std::vector<std::string>{"SN", "ON"}));
    EXPECT_EQ(lastTag("NaczepaWlaczObsluge", "SN"), std::to_string(v.sn));
    EXPECT_EQ(lastTag("NaczepaWlaczObsluge", "ON"), "0");
    EXPECT_EQ(komunikaty, QStringList({QStringLiteral("Operacja wykonana|OK"), QStringLiteral("Operacja wykonana|OK")}));

    // a device the account does not see is refused
    EXPECT_NE(NWPomocniczeSrv::NaczepaWlaczObsluge(999999, true), 200);
}
