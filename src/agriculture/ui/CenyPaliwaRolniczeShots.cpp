// The fuel price editor with a season's purchases, the second one shown in the fields.
#include "agriculture/ui/CenyPaliwaRolniczeShots.h"

#include "agriculture/ui/CenyPaliwaRolnicze.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/DateTime.h"
#include "platform/ui/Shots.h"
#include "tables/TekstRekordu.h"

#include <QTemporaryDir>

#include <memory>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace farm_fuel_price_shots {

// Writes seven purchases into a table in a temporary folder, from which the window then loads
// them. The folder is removed with this object, so it has to outlive the window; dir is declared
// before folder because folder's initialiser reads it.
struct Zakupy
{
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/");
    std::unique_ptr<TOQarn_cxDM> style;

    Zakupy()
    {
        if (!OQarn_cxDM)
            style = std::make_unique<TOQarn_cxDM>();
        TOQarn_BXML_CenaPaliwaRolnicze t(nullptr, folder);
        const struct
        {
            int m, d;
            double cena;
        } zakupy[] = {{3, 4, 6.12}, {4, 1, 6.05}, {4, 22, 6.19}, {5, 14, 6.34}, {6, 30, 6.27},
                      {8, 5, 6.41}, {9, 18, 6.38}};
        std::int32_t xid = 4100;
        for (const auto &z : zakupy) {
            auto r = t.NowyRekord();
            r->SN = 1;
            tryEncodeDate(2026, z.m, z.d, r->dataZakupu);
            // The record's name is made from this moment. The 0.4 of a day (09:36) is the same for
            // each entry, so the differing days keep the names apart.
            r->DATA = r->dataZakupu + 0.4;
            r->NAZWA = QString::fromLatin1(tekstDaty(r->DATA));
            r->XID = ++xid;
            r->XDATA = r->XMODDATA = r->DATA;
            r->cena = z.cena;
            t.Dodaj(std::move(r));
        }
        t.Zapisz();
    }
};

QWidget *okno()
{
    static Zakupy z;
    auto *w = new TOQarn_Roln_BazaCenPaliwa(nullptr, z.folder);
    w->resize(560, 420);
    w->show();
    // Showing reloads the table and picks row 0, so the selection has to follow show(). In date
    // order view row 1 is 1 April at 6.05; becoming current, it fills the fields.
    w->ZaznaczWiersze({1});
    return w;
}

} // namespace farm_fuel_price_shots

void registerFarmFuelPriceShots()
{
    registerShot(QStringLiteral("TOQarn_Roln_BazaCenPaliwa"),
                 [] { return farm_fuel_price_shots::okno(); });
}

} // namespace velmo
