#include "maps/CorridorCommon.h"

#include "core/RoboczeKomunikaty.h"
#include "server/DostepXML.h"
#include "tables/BXML_Korytarze.h"

using velmo::GeoPoint;
using velmo::MicroPoint;

namespace korytarze {

std::vector<MicroPoint> naMikro(const std::vector<GeoPoint> &l)
{
    std::vector<MicroPoint> w;
    w.reserve(l.size());
    for (const GeoPoint &p : l)
        w.push_back(Robocze::PunktNaMikrostopnie(p));
    return w;
}

void UstawPunkty(TRekBXML_Korytarz &r, const GeoPoint &start, const GeoPoint &koniec,
                 const std::vector<GeoPoint> &posrednie, const std::vector<GeoPoint> &trasa,
                 const std::vector<std::int32_t> *odcinki)
{
    r.I_PP = Robocze::PunktNaMikrostopnie(start);
    r.I_KKP = Robocze::PunktNaMikrostopnie(koniec);
    r.Trasa = naMikro(trasa);
    r.PunktyPosrednie = naMikro(posrednie);
    if (odcinki)
        r.Odcinki = *odcinki;
}

bool ZapiszTabele(TOBXML_Korytarze &tabela)
{
    if (tabela.UsunPowtorzonePunktyIZapisz())
        return true;
    QString powod = QStringLiteral("Nie można zapisać pliku korytarzy");
    for (const auto &r : tabela.Rekordy)
        if (const auto blad = TOBXML_Korytarze::BladDlugosci(*r)) {
            powod = *blad;
            break;
        }
    Robocze::Komunikat(powod, QStringLiteral("Nie zapisano korytarzy"));
    return false;
}

int WyznaczTrase(const GeoPoint &start, const std::vector<GeoPoint> &posrednie,
                 const GeoPoint &koniec, bool dokladnie,
                 const std::function<int(std::vector<TPunktTrasy> &, bool)> &wyznacz,
                 std::vector<GeoPoint> &trasa)
{
    std::vector<TPunktTrasy> lista;
    lista.reserve(posrednie.size() + 2);
    lista.push_back({start.lon, start.lat});
    for (const GeoPoint &p : posrednie)
        lista.push_back({p.lon, p.lat});
    lista.push_back({koniec.lon, koniec.lat});
    Robocze::KursorCzekaj();
    int status = 0;
    if (wyznacz)
        status = wyznacz(lista, dokladnie);
    else if (ODostepXML)
        status = ODostepXML->WyznaczTrase(lista, dokladnie);
    Robocze::KursorDomyslny();
    trasa.clear();
    trasa.reserve(lista.size());
    for (const TPunktTrasy &p : lista)
        trasa.push_back({p.Szerokosc, p.Dlugosc});
    return status;
}

void KomunikatTrasyCzesciowej(int status)
{
    Robocze::Komunikat(QStringLiteral("Nie udało się wyznaczyć całej trasy (błąd %1)").arg(status),
                       QStringLiteral("Uwaga"));
}

} // namespace korytarze
