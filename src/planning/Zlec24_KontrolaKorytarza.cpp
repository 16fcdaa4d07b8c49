/*
 * Turns the route of an order into an alarm for its vehicle leaving a corridor on the order's day.
 * Wykonaj drives the steps: it checks the points, has the editor secure a stored route, computes
 * the area centres, then finds, assigns or creates a corridor and passes it to
 * UtworzPowiadomienie. The centres are kept in the order's points, so they must be set before
 * UstawKorytarzZeZlecenia reads them. Calls to windows and the server go partly through the
 * replaceable functions in m_uslugi, and a refusal at any question ends the work without an error
 * message.
 */
#include "planning/Zlec24_KontrolaKorytarza.h"

#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "maps/CorridorCommon.h"
#include "planning/Zlec24_EdZlec.h"
#include "planning/Zlec24_Trasy.h"
#include "server/DostepXML.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_Strefy.h"
#include "tables/BXML_Zlec24_Trasy.h"

#include <cmath>
#include <vector>

namespace {

const QString &kontrolaUwaga()
{
    static const QString t = QStringLiteral("Uwaga");
    return t;
}

} // namespace

TZlec24KontrolaKorytarza::TZlec24KontrolaKorytarza(TZlec24EdZlec &edytor,
                                                   const TOBXML_Obszary *obszary, TUslugi uslugi)
    : m_edytor(edytor)
    , m_obszary(obszary)
    , m_uslugi(std::move(uslugi))
{}

TDateTime TZlec24KontrolaKorytarza::teraz() const
{
    // An empty function means the program clock; a supplied one fixes the time used for both the
    // corridor's stamp and the alarm.
    return m_uslugi.teraz ? m_uslugi.teraz() : velmo::now();
}

int TZlec24KontrolaKorytarza::ZnajdzKorytarz(const TOBXML_Korytarze &korytarze, std::int32_t idk,
                                             const QString &nazwaTrasy)
{
    // Ids below 1 are not searched for, and an id that matches no corridor falls through to the
    // name.
    if (idk >= 1)
        if (const int i = korytarze.IndeksWgId(idk); i >= 0)
            return i;
    // The name is cut to the same 35 characters as when a corridor is created, so a longer route
    // name still finds its corridor.
    return korytarze.IndeksNazwy(nazwaTrasy.left(kNazwaKorytarza));
}

void TZlec24KontrolaKorytarza::Wykonaj()
{
    const std::size_t n = m_edytor.Zlecenie.Punkty.size();
    if (n <= 1) {
        Robocze::Komunikat(QStringLiteral("Zbyt mała liczba punktów trasy"), kontrolaUwaga());
        return;
    }
    if (n > std::size_t(kMaksPunktow)) {
        Robocze::Komunikat(QStringLiteral("Nie można utworzyć dla trasy złożonej z większej "
                                          "liczby punktów niż 8"),
                           kontrolaUwaga());
        return;
    }
    // This may add a route or give the order a new route name, so it has to run before the route
    // is looked up below.
    if (!m_edytor.ZapewnijTrase())
        return;
    if (!UstalWspolrzednePunktow()) {
        Robocze::Komunikat(QStringLiteral("Nie można ustalić współrzędnych punktów.\rSprawdź czy "
                                          "istnieją wszystkie obszary ze zlecenia"),
                           kontrolaUwaga());
        return;
    }
    TOBXML_Zlec24_Trasy &trasy = m_edytor.Trasy();
    TRekBXML_Zlec24_Trasa *trasa = m_edytor.TrasaEdytora();
    if (!trasa) {
        Robocze::Komunikat(QStringLiteral("Nie można odnaleźć trasy w bazie"), kontrolaUwaga());
        return;
    }
    TOBXML_Korytarze korytarze;
    korytarze.WczytajZProstokatami();
    const int i = ZnajdzKorytarz(korytarze, trasa->I_IDK, m_edytor.eTrasa);
    if (i >= 0) {
        UtworzPowiadomienie(korytarze, *korytarze.Rekord(i));
        return;
    }
    QString nazwa;
    if (!PrzypiszLubUtworzKorytarz(korytarze, trasy, *trasa, nazwa))
        return;
    // The corridor is searched again by name because the table may have been reloaded after the
    // editor closed, which makes earlier positions and references unreliable.
    if (const int j = korytarze.IndeksNazwy(nazwa); j >= 0)
        UtworzPowiadomienie(korytarze, *korytarze.Rekord(j));
}

bool TZlec24KontrolaKorytarza::UstalWspolrzednePunktow()
{
    bool wszystkie = true;
    // The loop goes on after a missing area, so no point keeps coordinates from an earlier run.
    // Without an area table every point counts as missing.
    for (TRekPunktTrasyZlec24 &p : m_edytor.Zlecenie.Punkty) {
        const TRekObszary *o = m_obszary ? m_obszary->ObszarWgNazwy(p.S_PA) : nullptr;
        if (!o) {
            p.SrodekDl = p.SrodekSz = 0;
            wszystkie = false;
            continue;
        }
        // The middle of the rectangle: edges 10 and 20 give 10 + 10 / 2 = 15. X carries the
        // longitude and Y the latitude.
        p.SrodekDl = o->X1 + (o->X2 - o->X1) / 2;
        p.SrodekSz = o->Y1 + (o->Y2 - o->Y1) / 2;
    }
    return wszystkie;
}

bool TZlec24KontrolaKorytarza::PrzypiszLubUtworzKorytarz(TOBXML_Korytarze &korytarze,
                                                         TOBXML_Zlec24_Trasy &trasy,
                                                         TRekBXML_Zlec24_Trasa &trasa,
                                                         QString &nazwa)
{
    if (Robocze::Potwierdz(QStringLiteral("Czy chcesz przyporządkować istniejący korytarz?"))) {
        const int i = korytarze.WybierzZListy(true);
        // An index outside the table means that nothing was picked, and the route is left
        // unchanged.
        if (i < 0 || i >= korytarze.LiczbaRekordow())
            return false;
        const TRekBXML_Korytarz &k = *korytarze.Rekord(i);
        // Saving the id with the route lets the next run find this corridor without asking.
        trasa.I_IDK = k.XID;
        TZlec24Trasy::ZapiszTrasy(trasy);
        nazwa = k.NAZWA;
        return true;
    }
    auto nowy = korytarze.NowyRekord();
    nowy->NAZWA = m_edytor.eTrasa.left(kNazwaKorytarza);
    nowy->XID = korytarze.NowyIdLokalny();
    nowy->I_ML = kSzerokosc;
    if (!UstawKorytarzZeZlecenia(*nowy))
        return false;
    // The id and the name are copied out now, because the record is moved into the table below and
    // nowy is empty afterwards.
    const std::int32_t id = nowy->XID;
    nazwa = nowy->NAZWA;
    korytarze.Dodaj(std::move(nowy));
    // The table is stored before the editor opens, as the editor is handed just the id. If the
    // editor is not accepted, the stored corridor remains.
    if (!korytarze::ZapiszTabele(korytarze))
        return false;
    if (m_uslugi.zamknijEdytorKorytarzy)
        m_uslugi.zamknijEdytorKorytarzy();
    if (!m_uslugi.edytorKorytarza || !m_uslugi.edytorKorytarza(id))
        return false;
    // Reading the table again brings in what was saved while the editor was open.
    korytarze.WczytajZProstokatami();
    return true;
}

bool TZlec24KontrolaKorytarza::UstawKorytarzZeZlecenia(TRekBXML_Korytarz &k)
{
    const auto &punkty = m_edytor.Zlecenie.Punkty;
    auto geo = [](const TRekPunktTrasyZlec24 &p) {
        return velmo::GeoPoint{p.SrodekSz, p.SrodekDl};
    };
    // front() and back() need a non-empty list; Wykonaj has already required at least two points.
    k.I_PP = Robocze::PunktNaMikrostopnie(geo(punkty.front()));
    k.I_KKP = Robocze::PunktNaMikrostopnie(geo(punkty.back()));
    k.Trasa.clear();
    k.PunktyPosrednie.clear();
    // The ends are left out: four points give the middle ones 1 and 2, two points give none.
    for (std::size_t i = 1; i + 1 < punkty.size(); ++i)
        k.PunktyPosrednie.push_back(Robocze::PunktNaMikrostopnie(geo(punkty[i])));
    if (WyznaczPunktyKorytarza(k)) {
        // A stamp later than XDATA is what makes WyeksportujKorytarz send the corridor.
        k.XMODDATA = teraz();
        return true;
    }
    Robocze::Komunikat(QStringLiteral("Nie można utworzyć trasy na podstawie punktów"),
                       kontrolaUwaga());
    return false;
}

bool TZlec24KontrolaKorytarza::WyznaczPunktyKorytarza(TRekBXML_Korytarz &k)
{
    std::vector<velmo::GeoPoint> posrednie;
    posrednie.reserve(k.PunktyPosrednie.size());
    for (const velmo::MicroPoint &m : k.PunktyPosrednie)
        posrednie.push_back(Robocze::PunktZMikrostopni(m));
    std::vector<velmo::GeoPoint> droga;
    const int status = korytarze::WyznaczTrase(Robocze::PunktZMikrostopni(k.I_PP), posrednie,
                                               Robocze::PunktZMikrostopni(k.I_KKP), true,
                                               m_uslugi.serwer.wyznaczTrase, droga);
    // a corridor along a part of the road would raise alarms on the rest of the way
    if (status != StatusXML::OK)
        return false;
    // Duplicates are removed before conversion. The points are then appended to k.Trasa, so the
    // caller must have cleared it, as UstawKorytarzZeZlecenia does.
    Robocze::UsunPowtorzonePunkty(droga);
    for (const velmo::GeoPoint &p : droga)
        k.Trasa.push_back(Robocze::PunktNaMikrostopnie(p));
    // A successful status with no points still counts as a failure.
    return !k.Trasa.empty();
}

bool TZlec24KontrolaKorytarza::WyeksportujKorytarz(TOBXML_Korytarze &korytarze,
                                                   TRekBXML_Korytarz &k)
{
    // The export is skipped when the corridor has not changed since XDATA and its id is not
    // negative; a negative id is sent whatever the dates say.
    if (k.XMODDATA <= k.XDATA && k.XID >= 0)
        return true;
    // The one-element list limits the table's own export to this corridor instead of the whole
    // table.
    const std::vector<TRekBXML_Korytarz *> sam{&k};
    const int status = m_uslugi.serwer.eksportujKorytarz
                               ? m_uslugi.serwer.eksportujKorytarz(korytarze, k)
                               : korytarze.WyslijNaSerwer(&sam);
    // a zone of a corridor the server gave no id would watch nothing
    if (status != StatusXML::OK || k.XID <= 0)
        return false;
    if (m_uslugi.zamknijEdytorKorytarzy)
        m_uslugi.zamknijEdytorKorytarzy();
    return true;
}

void TZlec24KontrolaKorytarza::UtworzPowiadomienie(TOBXML_Korytarze &korytarze,
                                                   TRekBXML_Korytarz &k)
{
    // Days are whole numbers and the time is the fraction: 45000.75 becomes 45000, and the range
    // runs from 00:00:01 to 23:59:59 of that day.
    const double dzien = std::floor(m_edytor.Zlecenie.DATA);
    KomRQ::TDaneKontroli dane;
    const TDateTime od = dzien + 1.0 / 86400, do_ = dzien + 86399.0 / 86400;
    // The settings are asked for before the export, so a refusal here sends nothing to the server.
    if (!m_uslugi.kontrola || !m_uslugi.kontrola(dane, od, do_))
        return;
    if (!WyeksportujKorytarz(korytarze, k)) {
        Robocze::Komunikat(QStringLiteral("Nie można wyeksportować korytarza na serwer"),
                           QStringLiteral("Błąd"));
        return;
    }
    // the corridor is on the server now: the shared routine stores and exports the zone
    TOBXML_StrefyPobytu strefy;
    const KomRQ::TWynikKontroli w = KomRQ::DodajKontroleKorytarza(
            korytarze, k, strefy, m_edytor.Zlecenie.SN, dane, teraz(), m_uslugi.serwer);
    if (!w.tekst.isEmpty())
        Robocze::Komunikat(w.tekst, w.tytul);
}
