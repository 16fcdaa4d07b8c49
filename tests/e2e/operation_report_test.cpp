// The operation report's reading and detail rows over events the emulator simulated: the period
// fetched into the day cache, then read with its extra days, filtered and turned into rows.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/FleetServer.h"
#include "reporting/operation/EV_ROgol_Odczyt.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// Runs one simulated vehicle through the whole chain: the emulator serves its days, the reader
// caches and merges them, the filter narrows them to a period with boundary events, and the row
// builder turns the result into detail rows. Each stage works on what the one before left in the
// reader, so the order of calls matters. The checks compare the rows with the events they were
// built from, by index and time, not with fixed figures.
constexpr int kDay = 46091; // 2026-03-10
constexpr double kNow = kDay + 15.5 / 24;

// Answers each name lookup with the number itself, so building rows needs no tables of areas,
// drivers or events.
class NoNames : public NazwyWierszySzczegolow
{
public:
    QString NazwaObszaru(std::int32_t id) override { return QString::number(id); }
    QString NazwaKierowcyPojazdu(std::int32_t, std::int32_t id) override
    {
        return QString::number(id);
    }
    QString NazwaZdarzenia(std::int32_t code) override { return QString::number(code); }
    bool KoloryWejsciaWirtualnego(std::int32_t, const QString &, velmo::TColor &,
                                  velmo::TColor &) override
    {
        return false;
    }
    QString NazwaKorytarzaLubDrogi(std::int32_t id) override
    {
        // Id 0 gives an empty name, unlike the other lookups, which would return "0".
        return id ? QString::number(id) : QString();
    }
};

} // namespace

TEST(OperationReportE2e, SimulatedDaysGiveConsistentRows)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    fleetsim::FleetServer server(velmo::test::opcjeEmulatora(2, 11, kNow));
    ASSERT_TRUE(server.start());
    TODostepXML dx;
    velmo::test::wskazEmulator(dx, server);
    ASSERT_EQ(dx.Zaloguj(), 200);
    QDir().mkpath(EV_Odczyt::FolderCacheE());
    const std::int32_t sn = server.fleet().vehicles()[0].sn;

    TOEV_Odczyt reader;
    // The reader gets the emulator's moment as its clock, so the result does not depend on the day
    // the test is run.
    reader.ustawZegar([] { return kNow; });
    // Five days are loaded although the period lies within kDay - 3, which leaves two days before
    // it and one after it.
    reader.WczytajZCacheIScal(sn, kDay - 5, kDay - 1, false, false, false, false, 0, 0);
    ASSERT_GT(reader.Zdarzenia.size(), 100u);

    velmo::OperationReportOptions opcje;
    EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
    opcje.Rekord.ustawLiczbe(TRekOpcjeROgol::JazdaMinV, 3);
    opcje.Rekord.ustawLiczbe(TRekOpcjeROgol::MinCzasOpuszczenia, 5);
    EV_ROgol_Odczyt::TStanyOdczytuPojazdow stany;
    EV_ROgol_Odczyt::TParametryOdczytu p;
    // off the hour, where the simulation has no event of its own
    p.Od = kDay - 3 + (6 * 60 + 7) / 1440.0;
    p.Do = kDay - 3 + (19 * 60 + 53) / 1440.0;
    // Any vehicle id leads to the same serial number, so the parameters need no id; the call below
    // must return this number.
    p.SNPojazdu = [sn](std::int32_t) {
        return sn;
    };
    p.PrzetworzWejsciaWirtualne = [](std::int32_t, std::vector<TRekZdarzenie> &) {
    };
    ASSERT_EQ(EV_ROgol_Odczyt::WczytajIFiltrujZdarzenia(reader, stany, opcje, p), sn);
    const auto &events = reader.Zdarzenia;
    ASSERT_FALSE(events.empty());
    int boundaryStarts = 0, boundaryEnds = 0;
    for (const auto &r : events) {
        boundaryStarts += r.Flaga1(TRekZdarzenie::F1_PoczatekOkresu);
        boundaryEnds += r.Flaga1(TRekZdarzenie::F1_KoniecOkresu);
    }
    EXPECT_LE(boundaryStarts, 1);
    EXPECT_LE(boundaryEnds, 1);
    EXPECT_LT(events.front().Czas(), p.Od - 1) << "the days before the period are read too";

    TRekKoloryROgol kolory;
    EV_ROgol_OpcjeKol::KoloryDomyslne(kolory);
    NoNames names;
    TWierszeSzczegolow rows;
    TKontekstWierszy ctx;
    // The context holds plain pointers to locals, which must outlive the building of the rows.
    ctx.Opcje = &opcje.Rekord;
    ctx.Kolory = &kolory;
    ctx.SN = sn;
    ctx.Nazwy = &names;
    rows.BudujWierszeSzczegolow(events, ctx);
    ASSERT_GT(rows.liczba(), 10);

    int drives = 0, starts = 0, ends = 0, last = -1;
    // Row indexes point into this vector, so it must stay unchanged until the checks are done.
    const std::int32_t n = static_cast<std::int32_t>(events.size());
    for (const auto &w : rows.Wiersze) {
        // Equal indexes are allowed, since several rows may start at one event.
        EXPECT_GE(w->IndeksPoczatku, last) << "rows in event order";
        last = w->IndeksPoczatku;
        EXPECT_LT(w->IndeksPoczatku, n);
        // An end index of -1 means the row has no end event; otherwise the end may be the start
        // event itself.
        EXPECT_TRUE(w->IndeksKonca == -1
                    || (w->IndeksKonca >= w->IndeksPoczatku && w->IndeksKonca < n));
        EXPECT_DOUBLE_EQ(w->Czas, events[static_cast<size_t>(w->IndeksPoczatku)].Czas());
        if (w->jestWierszemStanuJazdy()) {
            ++drives;
            EXPECT_EQ(w->WierszJazdy, w.get());
        }
        starts += w->Rodzaj == RodzajWiersza::PoczatekRaportu;
        ends += w->Rodzaj == RodzajWiersza::KoniecRaportu;
        if (w->Rodzaj == RodzajWiersza::Jazda && w->IndeksKonca >= 0) {
            EXPECT_GE(w->Dystans2(), 0);
            EXPECT_GE(w->VSrednia(), 0);
        }
    }
    EXPECT_GT(drives, 2);
    EXPECT_EQ(starts, boundaryStarts) << "a row for each boundary event";
    EXPECT_EQ(ends, boundaryEnds);
    // With at most one of each checked above, a sum of 2 means exactly one start and one end.
    EXPECT_EQ(boundaryStarts + boundaryEnds, 2)
            << "the vehicle is parked at both ends of the period";
    const int gridRows = rows.WybierzWidoczneWiersze(p.Od, p.Do);
    // The grid count is one more than the visible rows but at least 2: no visible rows give 2,
    // five give 6.
    EXPECT_EQ(gridRows, std::max<int>(2, static_cast<int>(rows.Widoczne.size()) + 1));
    EXPECT_LT(rows.Widoczne.size(), rows.Wiersze.size()) << "the extra days are not shown";
    server.stop();
}
