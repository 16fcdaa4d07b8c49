/*
 * Builds sample windows of the driving-style report and registers them as named shots. Stub server
 * and vehicle sources replace the real ones, and the rides come from fixed arithmetic, so the same
 * figures appear on each run. The one-vehicle shot goes through the report's own run, fed by the
 * stub server. The several-vehicle shot puts its records straight into the report's data and
 * recalculates, while the waiting shot starts a run and halts its timer.
 */
#include "ecodriving/ui/style/RaportStyliJazdyShots.h"

#include "ecodriving/ui/style/RaportStyliJazdy.h"
#include "ecodriving/ui/style/RaportStyliJazdyOpcje.h"
#include "platform/ui/Shots.h"
#include "server/JobPoller.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace {

// No server: the shots show the window as it is before and during a run.
class ShotStyleServer final : public TSerwerStyliJazdy
{
public:
    // What PobierzJazdy hands out. The server object is shared by the shots, so a shot that
    // depends on the rides has to set them before it starts a run.
    std::vector<TRekJazdaSJ> rides;
    int PobierzJazdy(const QByteArray &, TDateTime, TDateTime, std::vector<TRekJazdaSJ> &j) override
    {
        j = rides;
        return 0;
    }
    int ZlecWTle(const QByteArray &, TDateTime, TDateTime, QByteArray &id) override
    {
        id = "STYL1";
        return 0;
    }
    int PostepZadania(const QByteArray &, int &postep) override
    {
        // Progress stays at 0 with a success code, so a job started against this server is not
        // reported as advancing.
        postep = 0;
        return 0;
    }
    int PobierzWynikZadania(const QByteArray &, QByteArray &) override { return 0; }
    int PobierzZuzycie(const QByteArray &, TDateTime, TDateTime, std::vector<TZuzycie> &) override
    {
        return 0;
    }
};

class ShotStyleVehicles final : public TPojazdyStyliJazdy
{
public:
    QString Nazwa(std::int32_t id) override
    {
        static const char *const names[] = {"MAN TGX 04", "Scania R450", "Volvo FH 2", "DAF XF 9",
                                            "Iveco S-Way", "Renault T 3"};
        // Ids start at 1: id 1 gives the first name, id 6 the last and id 7 the first again. Zero
        // and negative ids are clamped to the first name.
        return QString::fromUtf8(names[std::size_t(std::max(0, id - 1)) % 6]);
    }
    std::int32_t SN(std::int32_t id) override { return 1000 + id; }
    // The inverse of SN: vehicle 3 has the number 1003, and 1003 leads back to 3. Change both
    // together.
    std::int32_t IdZSN(std::int32_t sn) override { return sn - 1000; }
    std::int32_t Norma(std::int32_t) override { return 300; }
};

ShotStyleServer &shotServer()
{
    // A function-local static outlives the shot function, so the pointer given to a report window
    // stays valid after that window is returned.
    static ShotStyleServer s;
    return s;
}
ShotStyleVehicles &shotVehicles()
{
    static ShotStyleVehicles v;
    return v;
}

TOEV_RaportStyliJazdy *raportStyliShot()
{
    auto *w = new TOEV_RaportStyliJazdy(nullptr, &shotServer(), &shotVehicles());
    w->PostepOkna = nullptr;
    w->resize(1400, 640);
    return w;
}

// A working week of one vehicle: four rides a day of varied length, engine speeds and events.
std::vector<TRekJazdaSJ> shotRides(std::int32_t vehicle)
{
    std::vector<TRekJazdaSJ> out;
    TRekJazdaSJ p;
    p.Pojazd = vehicle;
    // The first record is the vehicle's parameters, not a ride, although it uses the same fields.
    // Code below relies on it standing at the front.
    p.Rodzaj = TRekJazdaSJ::kParametryPojazdu;
    p.Przekroczenia = 90;
    p.UzyciaHamulca = 2400;
    p.HamowaniaAgresywne = 700;
    p.HamowaniaNormalne = 1100;
    p.PrzyspieszeniaAgresywne = 1700;
    out.push_back(p);
    const TDateTime monday = 46083.0; // 2026-03-02, a Monday
    for (int d = 0; d < 5; ++d)
        for (int k = 0; k < 4; ++k) {
            // A running number that differs between the rides of a vehicle and shifts by 3 per
            // vehicle. The remainders below turn it into varied but repeatable values.
            const int n = d * 4 + k + vehicle * 3;
            TRekJazdaSJ j;
            j.Pojazd = vehicle;
            j.Rodzaj = 1;
            const double minutes = 25 + (n * 37) % 140;
            // Times are fractions of a day. For vehicle 1 the first ride has n = 3, so it starts
            // at 06:30 and lasts 25 + 111 = 136 minutes, until 08:46.
            j.Start = monday + d + (6.5 + 2.6 * k) / 24.0;
            j.Koniec = j.Start + minutes / 1440.0;
            // Between 0.45 and 0.85 of distance per minute; n = 3 gives 0.60, and 136 minutes are
            // cut down to 81.
            j.Dystans = int(minutes * (0.45 + 0.05 * ((n * 7) % 9)));
            j.PredkoscMax = 70 + (n * 13) % 30;
            j.ObrotyMax = 1900 + (n * 53) % 700;
            const double s = minutes * 60;
            j.CzasObrotow = s;
            j.CzasAlarm = s * 0.01 * ((n * 3 + vehicle) % 5);
            j.CzasWysokie = s * 0.02 * ((n * 5) % 7);
            j.CzasJalowe = s * 0.04;
            j.CzasNiskie = s * 0.12;
            // The remainder, so that the five times add up to CzasObrotow. The other shares reach
            // at most 4 + 12 + 4 + 12 = 32 %, which keeps this one positive.
            j.CzasOptymalne = s - j.CzasAlarm - j.CzasWysokie - j.CzasJalowe - j.CzasNiskie;
            j.Przekroczenia = (n * 7 + vehicle) % 4;
            j.UzyciaHamulca = 4 + n % 9;
            j.HamowaniaAgresywne = (n + vehicle) % 3;
            j.HamowaniaNormalne = 3 + n % 5;
            j.PrzyspieszeniaAgresywne = (n * 3) % 4;
            j.PrzyspieszeniaNormalne = 2 + n % 4;
            j.AktywacjeABS = n % 6 == 0 ? 1 : 0;
            out.push_back(j);
        }
    return out;
}

// Each vehicle's city and road templates with the boundary speed of 50 km/h.
void shotTemplates(TOEV_RaportStyliJazdy &w, const std::vector<std::int32_t> &vehicles)
{
    TOBXML_SzablonySJ &t = w.Dane().Szablony();
    for (std::int32_t id : {-1, -2}) {
        auto r = std::make_unique<TRekSzablonSJ>();
        t.NowyRekord(*r);
        r->XID = id;
        r->NAZWA = id == -1 ? QStringLiteral("Miasto") : QStringLiteral("Trasa");
        t.Dodaj(std::move(r));
    }
    // Both templates are in the table and sorted before the vehicles below refer to them by id.
    t.Sortuj();
    for (std::int32_t v : vehicles) {
        t.PrzypiszSzablon(v, -1, true);
        t.PrzypiszSzablon(v, -2, false);
        t.UstawPredkoscGraniczna(v, 50);
    }
}

// The page index is 0 for the summary and 1 for the details.
TOEV_RaportStyliJazdy *jedenPojazdShot(int strona)
{
    TOEV_RaportStyliJazdy *w = raportStyliShot();
    // Filled before the click, because the stub server copies out whatever it holds when the run
    // asks.
    shotServer().rides = shotRides(1);
    shotTemplates(*w, {1});
    w->UstawPojazdy({1});
    // Monday 00:00 to Friday 23:59, which covers the five days made by shotRides.
    w->UstawOkres(46083.0, 46087.0 + 1439.0 / 1440.0);
    w->bWyznaczClick();
    w->pgStyle->setCurrentIndex(strona);
    return w;
}

TOEV_RaportStyliJazdy *wielePojazdowShot(int strona)
{
    TOEV_RaportStyliJazdy *w = raportStyliShot();
    const std::vector<std::int32_t> ids{1, 2, 3, 4, 5, 6};
    // vehicle 6 has no template: its "Brak" row
    shotTemplates(*w, {1, 2, 3, 4, 5});
    w->UstawPojazdy(ids);
    w->UstawOkres(46083.0, 46087.0 + 1439.0 / 1440.0);
    TRaportStyliJazdyDane &d = w->Dane();
    d.Opcje.SzczegWielePoj = true;
    // The records are placed directly in the server data instead of starting a run, since the
    // stub's job would stay at progress 0. PrzeliczWielePojazdow then makes the rows, and the
    // grids are refreshed after it.
    d.DaneSerwera().Jazdy.clear();
    for (std::int32_t v : ids) {
        std::vector<TRekJazdaSJ> r = shotRides(v);
        // Five records are the parameters and Monday's four rides; for vehicle 6 the parameters
        // alone remain.
        r.resize(v == 6 ? 1 : 5); // a short week each, so that every vehicle shows
        d.DaneSerwera().Jazdy.insert(d.DaneSerwera().Jazdy.end(), r.begin(), r.end());
    }
    d.PrzeliczWielePojazdow();
    w->OdswiezSiatki();
    w->pgStyle->setCurrentIndex(strona);
    return w;
}

} // namespace

namespace velmo {

void registerDrivingStyleReportShots()
{
    registerShot(QStringLiteral("TOEV_StyleJazdyOpcje"), [] {
        // The dialog loads the stored options in its constructor, so the picture shows what the
        // options file holds at that moment.
        auto *d = new TOEV_StyleJazdyOpcje;
        return static_cast<QWidget *>(d);
    });
    registerShot(QStringLiteral("TOEV_RaportStyliJazdy_JedenPojazd"),
                 [] { return static_cast<QWidget *>(jedenPojazdShot(1)); });
    registerShot(QStringLiteral("TOEV_RaportStyliJazdy_JedenPojazdPodsumowanie"),
                 [] { return static_cast<QWidget *>(jedenPojazdShot(0)); });
    registerShot(QStringLiteral("TOEV_RaportStyliJazdy_WielePojazdow"),
                 [] { return static_cast<QWidget *>(wielePojazdowShot(1)); });
    registerShot(QStringLiteral("TOEV_RaportStyliJazdy_WielePojazdowPodsumowanie"),
                 [] { return static_cast<QWidget *>(wielePojazdowShot(0)); });
    registerShot(QStringLiteral("TOEV_RaportStyliJazdy_Czekanie"), [] {
        TOEV_RaportStyliJazdy *w = raportStyliShot();
        w->UstawPojazdy({1, 2, 3, 4, 5, 6});
        w->UstawOkres(46083.0, 46087.0 + 1439.0 / 1440.0);
        w->bWyznaczClick();
        w->TiSzybkoTimer(2);
        // Stopped after one tick made by hand, so that further ticks do not change the waiting
        // state before it is drawn.
        w->TiSzybko().stop();
        return static_cast<QWidget *>(w);
    });
}

} // namespace velmo
