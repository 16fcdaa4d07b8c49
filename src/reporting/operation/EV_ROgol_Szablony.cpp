#include "reporting/operation/EV_ROgol_Szablony.h"

#include "core/RoboczePliki.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/ColumnOrder.h"
#include "shell/SzablonyOpcji.h"

#include <optional>
#include <span>
#include <vector>

namespace EV_ROgol_Szablony {

namespace {

using velmo::ColumnOrder;
using velmo::ColumnOrderSpec;
namespace Orders = velmo::OperationReportColumnOrders;

QString prefiks(char litera)
{
    return QStringLiteral("KK") + QLatin1Char(litera);
}

// The summary's row list as array C: its kinds, -1 in the places after them.
constexpr int kElementyC = 125;

// The orders the report does not hold itself (D..H): from their files, as their pages read them.
struct OrderZPliku
{
    char litera;
    ColumnOrderSpec (*spec)();
};
constexpr OrderZPliku kZPlikow[] = {{'D', &Orders::PodsSzczeg},
                                    {'E', &Orders::PodsRQ1},
                                    {'F', &Orders::PobytyObs},
                                    {'G', &Orders::Korytarze},
                                    {'H', &Orders::Komponenty}};

ColumnOrder zPliku(ColumnOrderSpec (*spec)())
{
    ColumnOrder k(spec());
    k.PrzygotujKolejnosc();
    return k;
}

// Whether the template holds any element of the order's array: one without them leaves the
// order (and its file) as they were.
bool maKlucze(const velmo::OptionTemplates &s, const ColumnOrder &k)
{
    const ColumnOrderSpec &sp = k.spec();
    for (int i = 0; i < sp.templateElements; ++i)
        if (!s.PobierzTekst(sp.templatePrefix + QString::number(i)).isEmpty())
            return true;
    return false;
}

// The order read from the template and kept in its file, which the grids lay themselves out
// from (as after a column move).
bool wczytajKolejnosc(velmo::OptionTemplates &s, ColumnOrder &k)
{
    if (!maKlucze(s, k))
        return true;
    k.WczytajZSzablonu(s);
    return k.ZapiszKolejnosc();
}

} // namespace

const std::array<const char *, 11> &PlikiUstawien()
{
    static const std::array<const char *, 11> kPliki{
            "evrogol.bic",           "evrogol_obst.bic",        "evrogolkol.bic",
            "WyswKolEVRpOgol.cfg",   "evrpogolkolejkolpo.cfg",  "evrpogolkolejkolpd.cfg",
            "evrpogolkolejkolps.cfg", "evrpogolkolejkolpk.cfg", "evrpogolkolejkolbo.cfg",
            "evrpogolkolejkolkr.cfg", "evrpogolkolejkol.cfg"};
    return kPliki;
}

int ZapiszUstawieniaDoFolderu(const QString &folder)
{
    QString cel = folder;
    cel.replace(u'\\', u'/');
    if (!cel.isEmpty() && !cel.endsWith(u'/'))
        cel += u'/';
    const QString zrodlo = Robocze::KatalogProgramu();
    int skopiowane = 0;
    for (const char *plik : PlikiUstawien()) {
        const QString nazwa = QString::fromLatin1(plik);
        // each copy replaces the former one whole, or leaves it; the next file is copied anyway
        if (Robocze::KopiujPlik(zrodlo + nazwa, cel + nazwa))
            ++skopiowane;
    }
    return skopiowane;
}

void ZapiszDoSzablonu(velmo::OptionTemplates &szablony, const EV_RaportOgolny::TRaport &raport,
                      const ColumnOrder &szczegoly)
{
    szablony.WyczyscWartosci();
    raport.Opcje.ZapiszDoSzablonu(raport.Opcje.PokazOpcje(), szablony);
    raport.WyborKolumn.ZapiszDoSzablonu(szablony);
    // A..I in letter order
    szczegoly.ZapiszDoSzablonu(szablony);
    raport.KolejnoscOkresowe.ZapiszDoSzablonu(szablony);
    {
        std::vector<std::int32_t> c(kElementyC, -1);
        const auto &w = raport.WierszePodsumowania;
        for (int i = 0; i < w.Liczba && i < kElementyC; ++i)
            c[size_t(i)] = w.Rodzaje[size_t(i)];
        szablony.UstawTablice(c, prefiks('C'), kElementyC);
    }
    for (const OrderZPliku &o : kZPlikow)
        zPliku(o.spec).ZapiszDoSzablonu(szablony);
    raport.KolejnoscDzienne.ZapiszDoSzablonu(szablony);
}

bool WczytajZSzablonu(velmo::OptionTemplates &szablony, EV_RaportOgolny::TRaport &raport,
                      ColumnOrder &szczegoly)
{
    velmo::OptionTemplates &s = szablony;
    bool ok = raport.Opcje.WczytajZSzablonu(szablony);
    ok = raport.WyborKolumn.WczytajZSzablonu(s) && ok;
    ok = wczytajKolejnosc(s, szczegoly) && ok;
    ok = wczytajKolejnosc(s, raport.KolejnoscOkresowe) && ok;
    {
        std::vector<std::int32_t> c(kElementyC, -1);
        auto &w = raport.WierszePodsumowania;
        for (int i = 0; i < w.Liczba && i < kElementyC; ++i)
            c[size_t(i)] = w.Rodzaje[size_t(i)];
        szablony.PobierzTablice(c, prefiks('C'), kElementyC);
        int n = 0;
        while (n < kElementyC && c[size_t(n)] >= 0) {
            w.Rodzaje[size_t(n)] = c[size_t(n)];
            ++n;
        }
        w.Liczba = n;
    }
    for (const OrderZPliku &o : kZPlikow) {
        ColumnOrder k = zPliku(o.spec);
        ok = wczytajKolejnosc(s, k) && ok;
    }
    ok = wczytajKolejnosc(s, raport.KolejnoscDzienne) && ok;
    return ok;
}

} // namespace EV_ROgol_Szablony
