#include "ecodriving/ui/style/RaportStyliJazdyShots.h"

#include "ecodriving/ui/style/RaportStyliJazdy.h"
#include "ecodriving/ui/style/RaportStyliJazdyOpcje.h"
#include "platform/ui/Shots.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace {

// No server: the shots show the window as it is before and during a run.
class ShotStyleServer final : public TSerwerStyliJazdy
{
public:
    int PobierzJazdy(const QByteArray &, TDateTime, TDateTime, std::vector<TRekJazdaSJ> &) override
    {
        return 0;
    }
    int ZlecWTle(const QByteArray &, TDateTime, TDateTime, QByteArray &id) override
    {
        id = "STYL1";
        return 0;
    }
    int PostepZadania(const QByteArray &, int &postep) override
    {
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
        return QString::fromUtf8(names[std::size_t(std::max(0, id - 1)) % 6]);
    }
    std::int32_t SN(std::int32_t id) override { return 1000 + id; }
    std::int32_t IdZSN(std::int32_t sn) override { return sn - 1000; }
    std::int32_t Norma(std::int32_t) override { return 300; }
};

ShotStyleServer &shotServer()
{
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
    w->resize(1200, 640);
    return w;
}

} // namespace

namespace velmo {

void registerDrivingStyleReportShots()
{
    registerShot(QStringLiteral("TOEV_StyleJazdyOpcje"), [] {
        auto *d = new TOEV_StyleJazdyOpcje;
        return static_cast<QWidget *>(d);
    });
    registerShot(QStringLiteral("TOEV_RaportStyliJazdy_Czekanie"), [] {
        TOEV_RaportStyliJazdy *w = raportStyliShot();
        w->UstawPojazdy({1, 2, 3, 4, 5, 6});
        w->bWyznaczClick();
        w->TiSzybkoTimer(2);
        w->TiSzybko().stop();
        return static_cast<QWidget *>(w);
    });
}

} // namespace velmo
