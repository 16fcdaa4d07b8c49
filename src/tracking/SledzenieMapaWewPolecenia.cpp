#include "tracking/SledzenieMapaWewPolecenia.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "events/PomoceEV.h"
#include "reporting/common/RaportMapy.h"
#include "tracking/MapaSMW.h"
#include "tracking/SledzenieMapaWew.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace velmo::sledzenie {

bool WymagaZadaniaPozycji(const TRekPodgladuPojazdu &p, TDateTime teraz)
{
    return Robocze::RoznicaSekund(true, teraz - p.CzasStanu) > 300 || p.Stan.Stan2() == 3;
}

void PokazRaportMapyPojazdu(std::int32_t id, std::optional<TOkresRaportu> okres)
{
    if (!ORaportMapy)
        return;
    ORaportMapy->IdPojazdu = id;
    ORaportMapy->IdTrasy = -1;
    if (okres) {
        ORaportMapy->OdData = ORaportMapy->OdCzas = okres->Od;
        ORaportMapy->DoData = ORaportMapy->DoCzas = okres->Do;
    }
    ORaportMapy->PrzekazDoMapy();
    ORaportMapy->PokazMape();
    if (okres)
        ORaportMapy->WyznaczNaMapie();
}

TOkresRaportu OkresRaportuPojazdu(RaportPojazdu r, TDateTime teraz)
{
    TOkresRaportu o;
    o.Do = teraz;
    switch (r) {
    case RaportPojazdu::OdPoczatkuTygodnia:
        o.Od = PomoceEV::PoczatekTygodnia(teraz);
        break;
    case RaportPojazdu::Ostatnie24h: {
        const TDateTime przed = teraz - 1.0;
        o.Od = std::floor(przed) + std::floor((przed - std::floor(przed)) * 24.0 + 1e-9) / 24.0;
        break;
    }
    case RaportPojazdu::Dzis:
        o.Od = std::floor(teraz);
        break;
    }
    return o;
}

namespace {

bool ustawiony(const TPunktTrasy &p)
{
    return p.Dlugosc != 0;
}

} // namespace

TStanMenuMapy StanMenuMapy(bool pojazdPodMysza, const TMapaSMWLogika &mapa, QPoint mysz,
                           const std::function<QPoint(const TPunktTrasy &)> &piksel, bool panelRQ)
{
    TStanMenuMapy s;
    s.pojazd = pojazdPodMysza;
    s.trasaOdPojazdu = pojazdPodMysza && ustawiony(mapa.KoniecTrasy);
    // the last intermediate point under the mouse
    for (int i = 0; i < int(mapa.PunktyPosrednieTrasy.size()); ++i) {
        const QPoint p = piksel(mapa.PunktyPosrednieTrasy[std::size_t(i)]);
        if (std::abs(p.x() - mysz.x()) < 10 && std::abs(p.y() - mysz.y()) < 10)
            s.wskazanyPunkt = i;
    }
    s.punktPosredni = s.wskazanyPunkt < 0 ? QStringLiteral("Punkt pośredni trasy")
                                          : QStringLiteral("Usuń punkt pośredni");
    s.przelicz = s.wskazanyPunkt < 0 ? QStringLiteral("Przelicz trasę")
                                     : QStringLiteral("Zmień kolejność punktu");
    s.wyslijPunkt = panelRQ;
    s.wyslijTrase = panelRQ && ustawiony(mapa.PoczatekTrasy) && ustawiony(mapa.KoniecTrasy);
    return s;
}

void PokazPanelRQ(IPanelKomunikacjiRQ &panel, std::int32_t sn)
{
    panel.Pokaz();
    if (sn > 0)
        panel.WybierzPojazd(sn);
}

void WyslijTraseDoPanelu(IPanelKomunikacjiRQ &panel, std::int32_t sn, const TMapaSMWLogika &mapa)
{
    const auto xy = [](const TPunktTrasy &p) {
        return TPunktXY{p.Dlugosc, p.Szerokosc};
    };
    const auto lista = [&xy](const std::vector<TPunktTrasy> &punkty) {
        std::vector<TPunktXY> w;
        w.reserve(punkty.size());
        for (const TPunktTrasy &p : punkty)
            w.push_back(xy(p));
        return w;
    };
    PokazPanelRQ(panel, sn);
    panel.WstawTrase(xy(mapa.PoczatekTrasy), xy(mapa.KoniecTrasy), lista(mapa.Trasa),
                     lista(mapa.PunktyPosrednieTrasy));
}

void WyslijPunktDoPanelu(IPanelKomunikacjiRQ &panel, std::int32_t sn, const TPunktTrasy &punkt)
{
    PokazPanelRQ(panel, sn);
    panel.WstawPunkt(punkt.Szerokosc, punkt.Dlugosc);
}

void PunktPosredni(TMapaSMWLogika &mapa, int wskazany, const TPunktTrasy &punkt)
{
    auto &p = mapa.PunktyPosrednieTrasy;
    if (wskazany < 0)
        p.push_back(punkt);
    else if (wskazany < int(p.size()))
        p.erase(p.begin() + wskazany);
}

bool ZamienPunktPosredni(TMapaSMWLogika &mapa, int wskazany, int miejsce)
{
    auto &p = mapa.PunktyPosrednieTrasy;
    const int n = int(p.size());
    if (n < 2 || wskazany < 0 || wskazany >= n || miejsce < 1 || miejsce > n)
        return false;
    std::swap(p[std::size_t(wskazany)], p[std::size_t(miejsce - 1)]);
    return true;
}

void UsunTrase(TMapaSMWLogika &mapa)
{
    mapa.PoczatekTrasy = {};
    mapa.KoniecTrasy = {};
    mapa.PunktyPosrednieTrasy.clear();
    mapa.Trasa.clear();
}

QString AdresMapyPublicznej(const QString &host, double szer, double dl)
{
    QString h = host;
    while (h.endsWith(u'/'))
        h.chop(1);
    return h + QStringLiteral("/maps?q=") + QString::number(szer, 'g', 10) + u','
           + QString::number(dl, 'g', 10);
}

std::optional<TObszarPojazdow> ObszarPojazdow(const std::vector<const TRekPodgladuPojazdu *> &rekordy)
{
    std::optional<TObszarPojazdow> o;
    for (const TRekPodgladuPojazdu *p : rekordy) {
        if (!p || !TSledzenieMapaWewLogika::MaPozycje(p->Stan))
            continue;
        const double sz = Robocze::DDMMNaStopnie(p->Stan.SzerokoscDDMM(), p->Stan.SzerokoscUlamek());
        const double dl = Robocze::DDMMNaStopnie(p->Stan.DlugoscDDMM(), p->Stan.DlugoscUlamek());
        if (!o) {
            o = TObszarPojazdow{dl, sz, dl, sz};
            continue;
        }
        o->dl1 = std::min(o->dl1, dl);
        o->dl2 = std::max(o->dl2, dl);
        o->sz1 = std::min(o->sz1, sz);
        o->sz2 = std::max(o->sz2, sz);
    }
    return o;
}

int SkalaPoKroku(int skala, int krok)
{
    return std::clamp(skala + krok, 2, 15);
}

int KrokDopasowania(double widokDl, double widokSz, const TObszarPojazdow &o, double margines)
{
    if (!(widokDl > 0) || !(widokSz > 0))
        return 0;
    const double rozszerzenie = 1 + 2 * std::max(0.0, margines);
    const double dl = std::abs(o.dl2 - o.dl1) * rozszerzenie;
    const double sz = std::abs(o.sz2 - o.sz1) * rozszerzenie;
    // each span against its own: degrees of latitude and of longitude differ in length on the
    // map, so the smaller of the view's spans against the larger of the box's overshoots
    double zapas = std::numeric_limits<double>::infinity();
    if (dl > 0)
        zapas = std::min(zapas, widokDl / dl);
    if (sz > 0)
        zapas = std::min(zapas, widokSz / sz);
    if (!std::isfinite(zapas))
        return 0;
    return std::clamp(static_cast<int>(std::floor(std::log2(zapas))), -20, 20);
}

TUkladNaMapie UkladNaMapie(const QRect &mapa, bool ukladPaneli, QSize sbD)
{
    const int prawa = mapa.left() + mapa.width();
    const int dol = mapa.top() + mapa.height();
    TUkladNaMapie u;
    u.sbD = {prawa - sbD.width(), ukladPaneli ? dol : dol - 41};
    u.panelSkali = {prawa - 25, mapa.top() + 1};
    u.sbL = {mapa.left() + 1, mapa.top() + 1};
    return u;
}

} // namespace velmo::sledzenie
