// A farm's tractor with two implements switched by inputs and the farm's RFID-tagged implements,
// most of them with their working widths set, the sprayer focused.
#include "agriculture/ui/KomponentyShots.h"

#include "agriculture/ui/Qarn_cxDM.h"
#include "agriculture/ui/Roln_BazaKomponentow.h"
#include "platform/ui/Shots.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <QTemporaryDir>

#include <memory>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace farm_implements_shots {

// The data behind the window. The window's callbacks and its virtual-input table point into this
// object, so it has to outlive the window.
struct Gospodarstwo
{
    QTemporaryDir dir;
    // Members are built in declaration order: folder needs dir, and both tables need folder.
    // Moving one of them up would hand it an unbuilt value.
    QString folder = dir.path() + QStringLiteral("/");
    TOWarstwaBaz baza;
    TOBXML_WejsciaWirtualne wejscia{nullptr, folder};
    std::shared_ptr<TOBXML_Komponenty> komponenty
            = std::make_shared<TOBXML_Komponenty>(nullptr, folder);
    std::unique_ptr<TOQarn_cxDM> style;

    Gospodarstwo()
    {
        std::vector<TRekPojazdSerwera> poj(2);
        poj[0].ID = 1;
        poj[0].SN = 62001;
        poj[0].Nazwa = "Ciągnik John Deere 6155R";
        poj[1].ID = 2;
        poj[1].SN = 62002;
        poj[1].Nazwa = "Ciągnik Ursus C-360";
        for (auto &p : poj)
            p.TP1 = 14;
        baza.ZbudujBaze(poj, {}, false);
        const struct
        {
            const char *nazwa;
            int li, ma;
        } we[] = {{"Opryskiwacz polowy", 1, 1}, {"Rozsiewacz nawozu", 2, 2}};
        // Both inputs carry serial number 62001, which ties them to the first tractor, the one
        // with ID 1.
        for (const auto &w : we) {
            auto r = wejscia.NowyRekord();
            r->SN = 62001;
            r->NAZWA = QString::fromUtf8(w.nazwa);
            r->I_LI = w.li;
            r->I_MA = w.ma;
            wejscia.Dodaj(std::move(r));
        }
        const char *const kom[]
                = {"Pług obracalny 5-skibowy", "Siewnik zbożowy 4 m", "Brona talerzowa",
                   "Kosiarka dyskowa",         "Agregat uprawowy",    "Prasa rolująca"};
        int id = 7100;
        for (const char *k : kom) {
            auto r = komponenty->NowyRekord();
            // Incremented before use, so the six components get identifiers 7101 to 7106.
            r->I_ID = ++id;
            r->I_RD = 2;
            r->I_TP = 1;
            r->NAZWA = QString::fromUtf8(k);
            komponenty->Dodaj(std::move(r));
        }
        // A style module that is already there is used as it is; otherwise this object owns one
        // for its own lifetime.
        if (!OQarn_cxDM)
            style = std::make_unique<TOQarn_cxDM>();
    }
};

QWidget *okno()
{
    // Static, so the lambdas below can use g without capturing it and it stays valid after the
    // function returns. Repeated calls share the same tables and temporary folder.
    static Gospodarstwo g;
    auto *w = new TOQarn_Roln_BazaKomponentow(nullptr, g.folder);
    TRoln_BazaKomponentowLogika &l = w->Logika();
    l.Komponenty = [] {
        return std::shared_ptr<const TOBXML_Komponenty>(g.komponenty);
    };
    l.Baza = [] {
        return static_cast<const TOWarstwaBaz *>(&g.baza);
    };
    l.SNPojazdu = [](std::int32_t id) {
        return g.baza.SNPojazdu(id);
    };
    l.NazwaPojazdu = [](std::int32_t id) {
        const TRekWBPojazd *p = g.baza.PojazdWgId(id);
        return p ? p->Nazwa : QString();
    };
    w->UstawWejsciaWirtualne(&g.wejscia);
    // Answers the vehicle choice with ID 1, the tractor with serial number 62001. The hook is a
    // static member shared by all windows of the class, so it is cleared again right after the
    // click below.
    TOQarn_Roln_BazaKomponentow::wybierzPojazd = [](int) {
        return 1;
    };
    w->resize(640, 460);
    w->show();
    // the widths the farmer set earlier, in the table's file
    const struct
    {
        const char *nazwa;
        int cm;
    } szerokosci[] = {{"Opryskiwacz polowy", 1800},      {"Rozsiewacz nawozu", 2400},
                      {"Pług obracalny 5-skibowy", 200}, {"Siewnik zbożowy 4 m", 400},
                      {"Brona talerzowa", 300},          {"Kosiarka dyskowa", 280}};
    // Widths are in centimetres, so 1800 is 18 m. A name the table does not know gives a negative
    // index and is skipped. The cultivator and the baler are left out of the list and get no width
    // here.
    for (const auto &s : szerokosci) {
        const int i = l.Tabela().IndeksPrzyrzadu(62001, QString::fromUtf8(s.nazwa));
        if (i >= 0)
            l.Tabela().Rekord(i)->szerokosc = s.cm;
    }
    // Saved before the vehicle is chosen, so the widths are already in place when the click
    // handler runs.
    l.Tabela().Zapisz();
    w->bWybierzPojazdClick();
    TOQarn_Roln_BazaKomponentow::wybierzPojazd = nullptr;
    // Eight rows cover the two input-switched implements and the six tagged ones. The row is
    // looked up by name, so the selection does not depend on the order of the rows.
    for (int r = 0; r < 8; ++r)
        if (w->NazwaWWierszu(r) == QStringLiteral("Opryskiwacz polowy"))
            w->ZaznaczWiersze({r});
    return w;
}

} // namespace farm_implements_shots

void registerFarmImplementsShots()
{
    registerShot(QStringLiteral("TOQarn_Roln_BazaKomponentow"),
                 [] { return farm_implements_shots::okno(); });
}

} // namespace velmo
