// A week of six vehicles from hand-made day files: trucks with and without a parking heater, a
// van, a refrigerated trailer's tractor with a generator, and invoices from none to four each.
#include "costs/ui/RaportPaliwaShots.h"

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/ui/RaportPaliwa.h"
#include "events/EV_Odczyt.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"
#include "tables/BXML_FakturyTank.h"

#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include <memory>
#include <vector>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace fuel_report_shots {

constexpr TDateTime kDzien = 46328; // 2026-11-02, a Monday
// Times are in days, so 7.5 * kGodz is half past seven and p.sn % 7 / 1440.0 is a number of
// minutes.
constexpr double kGodz = 1.0 / 24;

struct Pojazd
{
    std::int32_t sn;
    QString nazwa;
    double kmNaGodz;                // km driven per hour of driving
    double lNa100;                  // litres per 100 km
    int webasto;                    // input line of the heater, 0 none
    int agregat;                    // input line of the generator, 0 none
    std::vector<double> tankowania; // days after kDzien - 10, at 7:30
};

// Built once and returned by reference, so the lambdas handed to the report can call it at any
// later time without capturing anything.
const std::vector<Pojazd> &pojazdy()
{
    static const std::vector<Pojazd> p{
            {24011, QStringLiteral("Scania R450 EL 4K217"), 72, 29.5, 3, 0, {1, 5, 9, 13, 16}},
            {24012, QStringLiteral("MAN TGX 18.470 EPI 77C1"), 70, 31.2, 0, 0, {2, 7, 12}},
            {24013, QStringLiteral("Volvo FH 500 ETM 20511"), 75, 27.8, 3, 0, {3, 8, 14, 17}},
            {24014, QStringLiteral("DAF XF 480 (chłodnia)"), 68, 33.4, 0, 4, {4, 10, 15}},
            {24015, QStringLiteral("Iveco Daily EL 6N903"), 55, 11.6, 0, 0, {6}},
            {24016, QStringLiteral("Renault Master ESI 4410"), 50, 10.9, 0, 0, {}},
    };
    return p;
}

// Writes the event cache and the invoice table into a temporary folder. The two paths are built
// from dir, so dir has to stay declared before them; its destructor removes the folder with the
// files.
struct Dane
{
    QTemporaryDir dir;
    QString zdarzenia = dir.path() + QStringLiteral("/CacheE/");
    QString faktury = dir.path() + QStringLiteral("/");

    Dane()
    {
        TOEV_Odczyt o;
        o.ustawFolder(zdarzenia);
        TOBXML_FakTank tabela(nullptr, faktury);
        for (const Pojazd &p : pojazdy()) {
            std::vector<TRekZdarzenie> zd;
            // km counts metres, lp tenths of a litre and paliwo litres in the tank. SN 24011
            // starts at 212,000,000 + 11 * 7,000,000 = 289,000,000 m; the highest, 24016, starts
            // at 324,000,000, well inside the 32-bit counter it is stored in.
            double km = 212'000'000.0 + p.sn % 100 * 7'000'000.0, lp = 1'200'000, paliwo = 420;
            for (int d = 0; d < 20; ++d) {
                const TDateTime dzien = kDzien - 10 + d;
                const bool weekend = velmo::dayOfWeek(dzien) == 1 || velmo::dayOfWeek(dzien) == 7;
                for (int h = 5; h <= 21; ++h) {
                    TRekZdarzenie e;
                    e.UstawCzas(dzien + h * kGodz + (p.sn % 7) / 1440.0);
                    // Eleven driving hours on a working day: 6 to 17 without the break at 12.
                    const bool jazda = !weekend && h >= 6 && h < 18 && h != 12;
                    std::uint32_t wej = 0;
                    if (p.webasto && (h >= 19 || h <= 5) && d % 3 != 1)
                        wej |= 1u << (p.webasto - 1);
                    if (p.agregat && h >= 7 && h <= 16 && !weekend)
                        wej |= 1u << (p.agregat - 1);
                    e.UstawWejscia(wej);
                    std::uint32_t flagi = 0;
                    // The refuelling shows in the event of the hour 8, while its invoice below is
                    // dated 7:30 that day. It fills up to 560 litres but adds at most 520: a tank
                    // at 420 takes 140.
                    for (double t : p.tankowania)
                        if (int(t) == d && h == 8) {
                            flagi |= 1u << TRekZdarzenie::F1_Tankowanie;
                            const double ile = std::min(520.0, 560.0 - paliwo);
                            paliwo += ile;
                            e.UstawZmianaPaliwa(ile);
                        }
                    e.UstawFlagi1(flagi);
                    e.UstawLicznik2(std::int32_t(km));
                    e.UstawLicznikPaliwa(std::int32_t(lp));
                    e.UstawPaliwo(paliwo);
                    zd.push_back(e);
                    // Driving is added after the event is stored, so the next event carries this
                    // hour's distance and fuel. At 72 km/h on day 0 that is 61.2 km and about
                    // 18.05 l. The tank falls 2% faster than the counter rises, and not below 8
                    // litres.
                    if (jazda) {
                        const double odc = p.kmNaGodz * (0.85 + 0.03 * (d % 5));
                        km += odc * 1000;
                        const double l = odc * p.lNa100 / 100;
                        lp += l * 10;
                        paliwo = std::max(8.0, paliwo - l * 1.02);
                    }
                }
            }
            // The saved range is wider than the twenty days generated, which run from kDzien - 10
            // to kDzien + 9.
            o.ZapiszDoCache(p.sn, zd, std::int64_t(kDzien) - 45, std::int64_t(kDzien) + 12);
            for (double t : p.tankowania) {
                auto r = tabela.NowyRekord();
                r->SN = p.sn;
                // The date is set first because the invoice's name is made from it. A t of 5 gives
                // kDzien - 5 at 7:30.
                r->DATA = kDzien - 10 + t + 7.5 * kGodz;
                r->NAZWA = TOBXML_FakTank::NazwaFaktury(p.sn, r->DATA);
                // Spreads the litres between 380 and 470: for t = 5, 186.5 modulo 90 is 6.5, which
                // gives 386.5.
                TOBXML_FakTank::UstawLitry(*r, 380 + std::fmod(t * 37.3, 90));
                tabela.Rekordy.push_back(std::move(r));
            }
        }
        // The records were appended vehicle by vehicle, so the table is put in its own order
        // before it is written.
        tabela.Sortuj();
        tabela.Zapisz();
    }
};

// Made on the first call and kept until the program ends, so the files outlive the windows that
// read them.
Dane &dane()
{
    static Dane d;
    return d;
}

// Returns a shown and computed window without a parent; the caller owns it. The hooks, vehicles
// and period must all be set before CalcBtnClick, because the computation reads them.
QWidget *raport()
{
    Dane &d = dane();
    auto *w = new TONW_RaportPaliwa();
    w->Dzis = [] {
        return kDzien + 10;
    };
    RaportPaliwa::TFuelReport &r = w->Raport();
    r.FolderZdarzen = d.zdarzenia;
    r.FolderFaktur = d.faktury;
    // Here a vehicle's id is its SN, which is why the id list below is filled from p.sn.
    r.SNPojazdu = [](std::int32_t id) {
        return id;
    };
    r.NazwaPojazduZSN = [](std::int32_t sn) {
        for (const Pojazd &p : pojazdy())
            if (p.sn == sn)
                return p.nazwa;
        return QString();
    };
    // An unknown SN gets the structure as default-constructed, and a line of 0 means the vehicle
    // has no such consumer.
    r.Odbiorniki = [](std::int32_t sn) {
        RaportPaliwa::TFuelReport::TOdbiorniki o;
        for (const Pojazd &p : pojazdy())
            if (p.sn == sn) {
                o.LiniaWebasto = p.webasto;
                o.StawkaWebasto = 22;
                o.LiniaAgregat = p.agregat;
                o.StawkaAgregat = 31;
            }
        return o;
    };
    // Calls back at once instead of downloading, as the day files already exist; the rows are then
    // ready when CalcBtnClick returns.
    r.Pobierz = [](const RaportPaliwa::TFuelReport::TZlecenie &, std::function<void()> po) {
        po();
    };
    std::vector<std::int32_t> ids;
    for (const Pojazd &p : pojazdy())
        ids.push_back(p.sn);
    w->UstawPojazdy(ids);
    w->UstawOkres(kDzien, kDzien + 4);
    w->resize(1880, 400);
    w->show();
    w->CalcBtnClick();
    // a layout a user keeps on a laptop's screen: a few columns of the two periods hidden and the
    // dates and notes widened, so that all three bands show at once
    using namespace RaportPaliwa;
    velmo::ReportGridView *g = w->ReportGrid();
    for (int id :
         {CID_FUEL_USAGE_AGREGAT_FULL, CID_FUEL_USAGE_TOTAL_FULL, CID_AVG_FUEL_USAGE_CAN_FULL,
          CID_AVG_FUEL_USAGE_TOTAL_FULL, CID_FUEL_USAGE_CAN, CID_FUEL_USAGE_WEBASTO,
          CID_FUEL_USAGE_AGREGAT, CID_FUEL_USAGE_TOTAL, CID_TANKINGS, CID_TANKINGS_INV,
          CID_AVG_FUEL_USAGE_CAN, CID_AVG_FUEL_USGE_INV, CID_AVG_FUEL_USAGE_TOTAL})
        g->setColumnHidden(id, true);
    QHeaderView *h = g->table()->horizontalHeader();
    // The header knows sections, not column ids, so each id is translated by the data source
    // first.
    const auto szer = [&](int id, int px) {
        h->resizeSection(w->Zrodlo().columnOf(id), px);
    };
    szer(CID_NOTES, 240);
    szer(CID_START_DATE, 140);
    szer(CID_END_DATE, 140);
    szer(CID_FUEL_USAGE_CAN_FULL, 140);
    szer(CID_FUEL_USAGE_INV, 140);
    szer(CID_INVOICE_COUNT, 80);
    return w;
}

} // namespace fuel_report_shots

void registerFuelReportShots()
{
    // The data files and the window are made when the shot is taken, not at registration.
    registerShot(QStringLiteral("TONW_RaportPaliwa"), [] { return fuel_report_shots::raport(); });
}

} // namespace velmo
