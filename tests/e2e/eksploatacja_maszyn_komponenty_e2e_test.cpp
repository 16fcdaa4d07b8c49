// The machine-operation report's component rows over loopback: a farm machine's week with RFID
// implements, downloaded through the report's queue and read with the farm passes. Every work
// session done with an RFID implement shows as an attachment row (109) of the implement's
// component code, and every attachment row is closed by a detachment row (110) of the same code
// at its closing event, one pair per attachment. The sessions come from the simulation's truth.
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"
#include "e2e/ReportE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

namespace K = RodzajWiersza;
constexpr double kEmKompMin = 1.0 / 1440;

class EksploatacjaMaszynKomponentyE2e : public velmo::test::FarmEmulatorTest
{
};

} // namespace

TEST_F(EksploatacjaMaszynKomponentyE2e, OnePairOfComponentRowsPerRfidAttachment)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::FarmModel *farm = fleet.farm();
    ASSERT_NE(farm, nullptr);
    const auto &implements = farm->implements();

    // a farm machine's week with sessions of an RFID implement
    const fleetsim::VehicleSpec *machine = nullptr;
    int first = 0;
    std::vector<fleetsim::WorkSessionTruth> rfid;
    for (int start = kOkolo; start < kOkolo + 70 && !machine; start += kDni) {
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            if (v.kind != fleetsim::VehicleKind::Farm)
                continue;
            rfid.clear();
            for (int d = start; d < start + kDni; ++d)
                for (const fleetsim::WorkSessionTruth &w : truth(v.index, d).workSessions)
                    if (w.implement >= 0 && implements[size_t(w.implement)].rfid)
                        rfid.push_back(w);
            if (!rfid.empty()) {
                machine = &v;
                first = start;
                break;
            }
        }
    }
    ASSERT_NE(machine, nullptr) << "a week in season with an RFID implement at work";
    const int last = first + kDni - 1;
    const double od = first, doKonca = last + 1 - 1.0 / 86400;
    SCOPED_TRACE(testing::Message() << "machine " << machine->sn << " from day " << first);

    ASSERT_TRUE(pobierzDniMaszyny(machine->sn, od, doKonca));

    velmo::FarmReportOptions opcje;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
    using O = TRekOpcjeRolnictwo;
    for (int off : {O::PominObsZACC, O::MinTObs1})
        opcje.Rekord.ustawPrzelacznik(off, false);
    opcje.Rekord.ustawLiczbe(O::JazdaMinV, 0);
    opcje.Rekord.ustawLiczbe(O::MinCzasOpuszczenia, 0);
    TOEV_Odczyt reader;
    ASSERT_EQ(wczytajDniMaszyny(reader, opcje, machine->id, machine->sn, od, doKonca),
              machine->sn);

    TWierszeSzczegolow rows;
    Qarn_ROgRol_Wiersze::TKontekst ctx;
    ctx.Opcje = &opcje.Rekord;
    ctx.IdPojazdu = machine->id;
    ctx.SN = machine->sn;
    NazwyWierszySzczegolow names;
    ctx.Nazwy = &names;
    Qarn_ROgRol_Wiersze::ZbudujListeSzczegolow(rows, reader.Zdarzenia, ctx);

    // every RFID session begins with an attachment row of its implement's code
    for (const fleetsim::WorkSessionTruth &s : rfid) {
        const std::int32_t code = implements[size_t(s.implement)].componentCode();
        SCOPED_TRACE(testing::Message() << "session on " << s.fieldId << " from " << s.start);
        EXPECT_TRUE(std::any_of(rows.Wiersze.begin(), rows.Wiersze.end(), [&](const auto &w) {
            return w->Rodzaj == K::WejscieAktywne && w->IdKomponentu == code
                   && w->Czas >= s.start - kEmKompMin && w->Czas <= s.end;
        }));
    }
    // attachments and detachments alternate per code; each attachment's detachment lies at its
    // closing event
    std::map<std::int32_t, int> open; // code -> index of the attachment row's closing event
    int pairs = 0;
    for (const auto &w : rows.Wiersze) {
        if (w->IdKomponentu == 0)
            continue;
        if (w->Rodzaj == K::WejscieAktywne) {
            EXPECT_FALSE(open.count(w->IdKomponentu)) << "attached twice at " << w->Czas;
            open[w->IdKomponentu] = w->IndeksKonca;
        } else if (w->Rodzaj == K::WejscieNieaktywne) {
            ASSERT_TRUE(open.count(w->IdKomponentu)) << "detached unattached at " << w->Czas;
            EXPECT_EQ(w->IndeksPoczatku, open[w->IdKomponentu]);
            open.erase(w->IdKomponentu);
            ++pairs;
        }
    }
    EXPECT_GE(pairs, 1);
    // an implement still attached at the end of the read days has no closing event
    for (const auto &[code, end] : open)
        EXPECT_LT(end, 0) << code;
}
