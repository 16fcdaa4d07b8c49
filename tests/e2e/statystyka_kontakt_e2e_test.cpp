// The statistics report's last contact of every vehicle from the live polling of the emulator's
// current events: the contact time, the channel and the column's text.
#include "e2e/LiveE2eSupport.h"
#include "events/DostepBDZ.h"
#include "maps/ObslugaMapyWekt.h"
#include "reporting/statistics/EV_RStat_Raport.h"

#include <gtest/gtest.h>

namespace {

class RStatKontaktE2e : public velmo::test::LiveFleetTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override { o.mapPort = 0; }
};

} // namespace

TEST_F(RStatKontaktE2e, TheLastContactOfEveryVehicleComesFromTheLivePolling)
{
    odpytaj();
    TODostepBDZ dostep; // the states the relay keeps, as the program's event access reads them
    const auto &fleet = server->fleet();
    EV_RStat_Raport::TRaport r;
    // the address and area columns off: only the contact is asked for
    r.Wybor.Ustaw(45 - 1, false);
    r.Wybor.Ustaw(52 - 1, false);
    r.UlozKolumny();
    ASSERT_TRUE(r.KolumnyKontaktu());
    std::vector<std::int32_t> ids;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        ids.push_back(v.id);
    r.UstawPojazdy(ids);
    r.Teraz = [this] {
        return simNow.load();
    };
    TOOstatnieZgloszenia z;
    r.OdswiezOstatnieZgloszenia(z);

    int z_kontaktem = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        const EV_RStat_Obliczenia::TRekEkran *w = nullptr;
        for (const auto &x : r.Wiersze)
            if (x->IdPojazdu == v.id)
                w = x.get();
        ASSERT_NE(w, nullptr);
        const auto e = fleet.currentEvent(v.index, simNow.load());
        ASSERT_TRUE(e);
        EXPECT_NEAR(w->OstatniKontakt, e->Czas, 1.0 / 86400) << v.name;
        const QString tekst = EV_RStat_Obliczenia::TekstKomorki(44, *w, -1, r.Kontekst()).Tekst;
        EXPECT_TRUE(tekst.endsWith(QStringLiteral("[GPRS]"))
                    || tekst.endsWith(QStringLiteral("[SMS]")))
                << tekst.toStdString();
        EXPECT_NE(tekst, QStringLiteral("brak"));
        ++z_kontaktem;
    }
    EXPECT_EQ(z_kontaktem, int(fleet.vehicles().size()));
}
