/*
 * Registers a picture of the report window filled with fixed orders from December 2026. A table of
 * plain literals is turned into order records, whose numbers, times, counts and statuses are
 * derived on the way. The records then replace the logic's list directly, so the grid has to be
 * refreshed by an explicit call.
 */
#include "planning/ui/NW_RaportZlecenShots.h"

#include "core/DateTime.h"
#include "planning/NW_RaportZlecen.h"
#include "planning/ui/NW_RaportZlecen.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzDate.h"

namespace velmo {

namespace {

struct TEtapZdjeciaRaportu
{
    const char *nazwa, *adres;
    double plan, fakt; // hours after the order's day's midnight; 0 none
    int status;
};

struct TZlecenieZdjecia
{
    int nr, dzien;
    const char *pojazd, *kierowca;
    float paliwo;
    int dystans, plan;
    std::vector<TEtapZdjeciaRaportu> etapy;
};

// The four orders give one finished, one partly done, one not begun and one without any stages.
std::vector<TCommisionRec> zleceniaZdjecia()
{
    const std::vector<TZlecenieZdjecia> dane = {
            {12,
             2,
             "WE 4711K",
             "Kowalski Jan",
             38.4f,
             212,
             205,
             {{"Załadunek", "ul. Składowa 4, Łódź", 7.5, 7.6, 3},
              {"Rozładunek", "ul. Portowa 17, Gdańsk", 12.0, 12.4, 3},
              {"Powrót na bazę", "ul. Składowa 4, Łódź", 17.0, 17.2, 3}}},
            {13,
             3,
             "WE 4712K",
             "Nowak Anna",
             21.7f,
             118,
             130,
             {{"Załadunek", "al. Jerozolimskie 181, Warszawa", 8.0, 8.1, 3},
              {"Dostawa 1", "ul. Szeroka 2, Radom", 10.5, 10.9, 3},
              {"Dostawa 2", "ul. Rynek 9, Kielce", 13.0, 0, 2},
              {"Powrót na bazę", "al. Jerozolimskie 181, Warszawa", 17.5, 0, 1}}},
            {14,
             3,
             "KR 2093M",
             "Wiśniewski Piotr",
             0,
             0,
             96,
             {{"Odbiór palet", "ul. Przemysłowa 30, Kraków", 9.0, 0, 1},
              {"Dostawa", "ul. Mickiewicza 5, Tarnów", 11.5, 0, 1}}},
            {15, 4, "PO 7741A", "Zając Łucja", 0, 0, 0, {}},
    };
    std::vector<TCommisionRec> out;
    for (const TZlecenieZdjecia &d : dane) {
        const TDateTime dzien = TDateTime(velmo::daysFromCivil(2026, 12, d.dzien));
        TCommisionRec z;
        // Order 12 of day 2 gets the number 0012/261202 and the sort key 261202/0012; compared as
        // text, the key sorts by day first and by number within the day.
        const QString dzienTekst = QStringLiteral("2612%1").arg(d.dzien, 2, 10, QLatin1Char('0'));
        z.CommisionNo = QStringLiteral("%1/").arg(d.nr, 4, 10, QLatin1Char('0')) + dzienTekst;
        z.SortKey = dzienTekst + QStringLiteral("/%1").arg(d.nr, 4, 10, QLatin1Char('0'));
        z.VehicleName = QString::fromUtf8(d.pojazd);
        z.DriverName = QString::fromUtf8(d.kierowca);
        z.StageCount = int(d.etapy.size());
        z.FuelUsed = d.paliwo;
        z.Distance = d.dystans;
        z.PlannedDistance = d.plan;
        int nr = 0;
        for (const TEtapZdjeciaRaportu &e : d.etapy) {
            TCommisonStageRec s;
            s.Number = ++nr;
            s.Name = QString::fromUtf8(e.nazwa);
            s.Address = QString::fromUtf8(e.adres);
            // 7.5 becomes 07:30 of the order's day. A 0 stays 0, which means no time, and does not
            // turn into that day's midnight.
            s.PlannedArrival = e.plan > 0 ? dzien + e.plan / 24 : 0;
            s.ActualTime = e.fakt > 0 ? dzien + e.fakt / 24 : 0;
            s.Status = e.status;
            if (s.Status == 3)
                ++z.DoneCount;
            z.Stages.push_back(s);
        }
        // The test for no finished stage comes first, so an order without stages gets 1 and not 3,
        // although its two counts are equal.
        z.Status = z.DoneCount == 0 ? 1 : z.DoneCount == z.StageCount ? 3 : 2;
        if (!z.Stages.empty()) {
            z.Start = z.Stages.front().ActualTime;
            // Only a finished order has an end, a quarter of an hour after its last stage: 17.2 is
            // 17:12, so order 12 ends at 17:27.
            z.End = z.Status == 3 ? z.Stages.back().ActualTime + 0.25 / 24 : 0;
        }
        out.push_back(std::move(z));
    }
    return out;
}

QWidget *raportZlecen()
{
    // Made without a parent and not stored in ONW_RaportZlecen, so the command factory does not
    // know this instance.
    auto *w = new TONW_RaportZlecen();
    w->resize(1720, 520);
    w->eOd->UstawDate(TDateTime(velmo::daysFromCivil(2026, 12, 1)));
    w->eDo->UstawDate(TDateTime(velmo::daysFromCivil(2026, 12, 29)));
    w->Logika().Dane().Zlecenia() = zleceniaZdjecia();
    w->OdswiezSiatke();
    return w;
}

} // namespace

void registerOrdersReportShots()
{
    registerShot(QStringLiteral("TONW_RaportZlecen"), [] { return raportZlecen(); });
}

} // namespace velmo
