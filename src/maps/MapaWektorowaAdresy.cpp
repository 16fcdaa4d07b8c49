// The map engine's addresses through the map server: forward geocoding of typed and saved
// addresses, the text search of towns and streets, the reverse geocoding of position lists (the
// geocoding cache first) and the address search windows.
#include "maps/MapaWektorowa.h"

#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "maps/CacheGeokodowania.h"
#include "maps/OknaSzukaniaAdresu.h"
#include "maps/ZapytaniaAdresow.h"
#include "tables/BXML_Adresy.h"

#include <algorithm>
#include <chrono>

namespace adresy = velmo::mapy::adresy;

namespace velmo::mapy {
// One shared set of window callbacks, handed out by reference, so whoever fills it in changes what
// szukajAdresu calls later. Being a local static it is built on the first call, whatever the
// initialization order of other static objects.
OknaSzukaniaAdresu &oknaSzukaniaAdresu()
{
    static OknaSzukaniaAdresu o;
    return o;
}
} // namespace velmo::mapy

namespace {

// The busy flag and the hourglass of one request, restored however it ends.
class Zajetosc
{
public:
    // The flag is set without a look at its earlier value, so the callers test it first and leave
    // before building the guard. A nested guard would clear the flag while the outer request still
    // runs.
    explicit Zajetosc(bool &flaga, bool kursor = true)
        : m_flaga(flaga)
        , m_kursor(kursor)
    {
        m_flaga = true;
        if (m_kursor)
            Robocze::KursorCzekaj();
    }
    ~Zajetosc()
    {
        m_flaga = false;
        if (m_kursor)
            Robocze::KursorDomyslny();
    }
    // A copy would clear the flag at the end of its own life, with the request still going on.
    Zajetosc(const Zajetosc &) = delete;
    Zajetosc &operator=(const Zajetosc &) = delete;

private:
    bool &m_flaga;
    bool m_kursor;
};

// "GOOGLE" typed coordinates: the region holds latitude "," longitude.
bool wspolrzedneWpisane(const TRekAdresPozycji &a, double &szer, double &dl)
{
    // Splits at the first comma: "52.2,21.0" gives szer from "52.2" and dl from "21.0". Without a
    // comma both outputs stay as they were.
    const qsizetype p = a.Wojewodztwo.indexOf(u',');
    if (p < 0)
        return false;
    szer = Robocze::TekstNaLiczbeDef(a.Wojewodztwo.left(p).toUtf8(), 0);
    dl = Robocze::TekstNaLiczbeDef(a.Wojewodztwo.mid(p + 1).toUtf8(), 0);
    return true;
}

// The two statuses treated as a failed exchange: the forward queries hand them back to the caller,
// the reverse decoders start their pause on them.
bool transportowy(int status)
{
    return status == TOMapaWektorowa::Nieosiagalny
           || status == TOMapaWektorowa::PrzerwanyPrzezStraznika;
}

} // namespace

// --- search windows ------------------------------------------------------------------------------

int TOMapaWektorowa::SzukajAdresu(double &szer, double &dl, WywolanieAdresu wywolanie,
                                  QObject *odbiorca)
{
    return szukajAdresu(false, szer, dl, std::move(wywolanie), odbiorca);
}

int TOMapaWektorowa::SzukajAdresu1(double &szer, double &dl, WywolanieAdresu wywolanie,
                                   QObject *odbiorca)
{
    return szukajAdresu(true, szer, dl, std::move(wywolanie), odbiorca);
}

// Works in two modes. Without a callback it waits for the modal pick, fills szer and dl and
// returns 0 on success. With one it returns 1 at once, outputs untouched, and a point arrives
// later through PunktZWyszukiwania.
int TOMapaWektorowa::szukajAdresu(bool starsze, double &szer, double &dl,
                                  WywolanieAdresu wywolanie, QObject *odbiorca)
{
    const velmo::mapy::OknaSzukaniaAdresu &okna = velmo::mapy::oknaSzukaniaAdresu();
    if (!wywolanie) {
        // Forgets the callback of an earlier non-modal search, so that a late pick from its window
        // finds nothing to call.
        m_wywolanie = {};
        m_odbiorca = nullptr;
        m_maOdbiorce = false;
        const std::optional<TRekAdresPozycji> wynik = okna.modalnie ? okna.modalnie(starsze, *this)
                                                                    : std::nullopt;
        if (!wynik)
            return 1;
        // This country value marks a pick that carries coordinates already, so no request goes to
        // the server.
        if (wynik->Kraj == QLatin1String("GOOGLE"))
            return wspolrzedneWpisane(*wynik, szer, dl) ? 0 : 1;
        return GeokodujAdres(*wynik, szer, dl);
    }
    // the pick may come after the calling window has gone: it is held through a guard, and a
    // pick for a caller that is gone is dropped
    m_wywolanie = std::move(wywolanie);
    m_odbiorca = odbiorca;
    // Kept apart from the pointer because a null m_odbiorca alone can't tell "no receiver was
    // given" from "the receiver is gone".
    m_maOdbiorce = odbiorca != nullptr;
    if (okna.niemodalnie) {
        QPointer<TOMapaWektorowa> silnik(this);
        okna.niemodalnie(starsze, *this, [silnik](const TRekAdresPozycji &a) {
            if (silnik)
                silnik->PunktZWyszukiwania(a);
        });
    }
    return 1;
}

// A delivered pick leaves the callback in place, so one window can send several points in turn.
// The callback takes longitude first, the reverse of the szer, dl order used by the geocoding
// methods.
void TOMapaWektorowa::PunktZWyszukiwania(const TRekAdresPozycji &adres)
{
    if (!m_wywolanie)
        return;
    if (m_maOdbiorce && !m_odbiorca) {
        m_wywolanie = {};
        m_maOdbiorce = false;
        return;
    }
    double szer = 0, dl = 0;
    if (adres.Kraj == QLatin1String("GOOGLE")) {
        if (wspolrzedneWpisane(adres, szer, dl))
            m_wywolanie(dl, szer);
        return;
    }
    // a copy: the callback may start a new search that replaces the held one
    const WywolanieAdresu w = m_wywolanie;
    // An address that can't be geocoded is dropped: the callback hears nothing of it.
    if (GeokodujAdres(adres, szer, dl) == 0)
        w(dl, szer);
}

int TOMapaWektorowa::GeokodujZapisanyAdres(double &szer, double &dl)
{
    TOBXML_Adresy tabela;
    tabela.Wczytaj();
    const int i = tabela.WybierzAdres();
    // A negative index means no address was chosen; szer and dl keep their values.
    if (i < 0)
        return 1;
    const TRekAdres &r = *tabela.Rekord(i);
    TRekAdresPozycji a;
    a.Kraj = r.S_KR;
    a.Miasto = r.S_MS;
    a.Ulica = r.S_UL;
    // A house number longer than the query record's limit loses its end here.
    a.NumerDomu = r.S_NR.left(TRekAdresPozycji::kNumerDomu);
    return GeokodujAdres(a, szer, dl);
}

// --- forward geocoding and text search -----------------------------------------------------------

int TOMapaWektorowa::zapytajOMiejsca(const QByteArray &zapytanie, QByteArray &odp)
{
    // On a transport failure odp is left untouched. Any other status is judged by the body alone,
    // where an empty one becomes PustaOdpowiedz.
    const Odpowiedz o = zapytaj(zapytanie, false);
    if (transportowy(o.status))
        return o.status;
    odp = o.body;
    return odp.isEmpty() ? PustaOdpowiedz : Ok;
}

int TOMapaWektorowa::GeokodujAdres(const TRekAdresPozycji &adres, double &szer, double &dl)
{
    // Must come before the guard below, which sets this very flag. Busy is also reported ahead of
    // the browser source's 11.
    if (zajety)
        return Zajety;
    if (velmo::mapy::zrodlo().przegladarka)
        return 11;
    Zajetosc z(zajety);
    QByteArray odp;
    const int w = zapytajOMiejsca(adresy::ZapytanieTextGeocode(adres), odp);
    if (w != Ok)
        return w;
    return adresy::CzytajTextGeocode(odp, szer, dl);
}

int TOMapaWektorowa::SzukajMiejscowosci(const TRekAdresPozycji &adres,
                                        std::vector<TRekAdresPozycji> &lista)
{
    // Emptied ahead of the early returns, so a refused or failed search doesn't leave the previous
    // towns in the list.
    lista.clear();
    if (zajety)
        return Zajety;
    if (velmo::mapy::zrodlo().przegladarka)
        return 11;
    Zajetosc z(zajety);
    QByteArray odp;
    const int w = zapytajOMiejsca(adresy::ZapytanieSzukajMiejscowosci(adres), odp);
    if (w != Ok)
        return w;
    adresy::CzytajMiejscowosci(odp, adres.Kraj, lista);
    return Ok;
}

int TOMapaWektorowa::SzukajUlic(const TRekAdresPozycji &adres, QStringList &lista)
{
    lista.clear();
    if (zajety)
        return Zajety;
    if (velmo::mapy::zrodlo().przegladarka)
        return 11;
    Zajetosc z(zajety);
    QByteArray odp;
    const int w = zapytajOMiejsca(adresy::ZapytanieSzukajUlic(adres), odp);
    if (w != Ok)
        return w;
    // Ok means that an answer came and was read, not that the list has streets in it.
    adresy::CzytajUlice(odp, lista);
    return Ok;
}

// --- reverse geocoding ---------------------------------------------------------------------------

std::int64_t TOMapaWektorowa::terazMs() const
{
    // A clock set from outside takes precedence. Otherwise the steady clock is used, so changing
    // the system time neither stretches nor cuts a pause.
    if (m_zegarPauzy)
        return m_zegarPauzy();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

int TOMapaWektorowa::PauzaDegeokodowania() const
{
    // Zero stands for "no pause was ever started".
    if (m_koniecPauzyMs == 0)
        return 0;
    const std::int64_t reszta = m_koniecPauzyMs - terazMs();
    // Rounded up to whole seconds: 1 ms left gives 1, 1000 ms gives 1, 1001 ms gives 2. Rounding
    // down would report 0, and let requests through, up to a second early.
    return reszta > 0 ? int((reszta + 999) / 1000) : 0;
}

void TOMapaWektorowa::zacznijPauze()
{
    m_koniecPauzyMs = terazMs() + std::int64_t(kPauzaPoBledzieS) * 1000;
}

TOCacheGeokodowania *TOMapaWektorowa::cacheGeokod() const
{
    // May still be null when neither cache exists, so both users check it.
    return m_cacheGeokod ? m_cacheGeokod : OCacheGeokodowania;
}

// Cache hits are filled in place; pointers to the other records are returned, or to all of them
// when there is no cache. They hold only while the list isn't resized.
std::vector<TRekZapytanieAdresu *> TOMapaWektorowa::nieznane(std::vector<TRekZapytanieAdresu> &lista)
{
    // the caller's list itself is never rearranged: the work goes over pointers into it
    std::vector<TRekZapytanieAdresu *> reszta;
    reszta.reserve(lista.size());
    TOCacheGeokodowania *cache = cacheGeokod();
    for (TRekZapytanieAdresu &r : lista)
        if (!cache || !cache->Szukaj(r.Adres, r.Szerokosc, r.Dlugosc))
            reszta.push_back(&r);
    return reszta;
}

// Takes every record that was asked, also one whose address stayed empty, and commits once after
// the last.
void TOMapaWektorowa::zapamietaj(const std::vector<TRekZapytanieAdresu *> &rekordy)
{
    TOCacheGeokodowania *cache = cacheGeokod();
    if (!cache)
        return;
    for (const TRekZapytanieAdresu *r : rekordy)
        cache->Dodaj(r->Adres, r->Szerokosc, r->Dlugosc);
    cache->Zatwierdz(true);
}

int TOMapaWektorowa::DekodujAdresy(std::vector<TRekZapytanieAdresu> &lista)
{
    const velmo::mapy::ZrodloMap zr = velmo::mapy::zrodlo();
    // Here even addresses the cache knows are cleared, and the caller still gets Ok.
    if (velmo::mapy::stan().ZapytanieMapyTrwa || zr.przegladarka) {
        for (TRekZapytanieAdresu &r : lista)
            adresy::Wyczysc(r.Adres);
        return Ok;
    }
    if (PauzaDegeokodowania() > 0 || zr.adresSerweraMapy.isEmpty())
        return 6;
    if (zajety)
        return Zajety;
    // The guard leaves the cursor alone, so a list answered wholly from the cache shows no
    // hourglass; it is switched by hand around the request.
    Zajetosc z(zajety, false);
    std::vector<TRekZapytanieAdresu *> reszta = nieznane(lista);
    if (reszta.empty())
        return Ok;
    Robocze::KursorCzekaj();
    for (TRekZapytanieAdresu *r : reszta)
        adresy::Wyczysc(r->Adres);
    const Odpowiedz o = zapytaj(adresy::ZapytanieTextPointInfo(reszta), false);
    Robocze::KursorDomyslny();
    // a post error pauses the reverse decoders; what came is read as usual
    if (transportowy(o.status))
        zacznijPauze();
    // Leaves before zapamietaj, so a failed query puts no empty addresses into the cache.
    if (o.body.isEmpty())
        return PustaOdpowiedz;
    adresy::CzytajTextPointInfo(o.body, reszta);
    zapamietaj(reszta);
    return Ok;
}

int TOMapaWektorowa::DekodujAdresyPaczkami(std::vector<TRekZapytanieAdresu> &lista)
{
    const velmo::mapy::ZrodloMap zr = velmo::mapy::zrodlo();
    if (velmo::mapy::stan().ZapytanieMapyTrwa || zr.przegladarka) {
        for (TRekZapytanieAdresu &r : lista)
            adresy::Wyczysc(r.Adres);
        return Ok;
    }
    if (PauzaDegeokodowania() > 0)
        return 6;
    if (zr.adresSerweraMapy.isEmpty())
        return 7;
    if (zajety)
        return 8;
    Zajetosc z(zajety, false);
    std::vector<TRekZapytanieAdresu *> reszta = nieznane(lista);
    if (reszta.empty())
        return Ok;
    Robocze::KursorCzekaj();
    // A session is made only once something has to be asked, after the cache lookup.
    if (velmo::mapy::sesjaMC2().isEmpty())
        UtworzSesjeMC2();
    // every record to be asked starts empty, also those of packs that a failure leaves unsent
    for (TRekZapytanieAdresu *r : reszta)
        adresy::Wyczysc(r->Adres);
    bool nieudana = false;
    for (std::size_t od = 0; od < reszta.size() && !nieudana; od += kPaczkaDegeokodowania) {
        // The last pack takes what is left: with a pack size of 50, 120 records would go as 50, 50
        // and 20.
        const std::size_t ile = std::min<std::size_t>(kPaczkaDegeokodowania, reszta.size() - od);
        Odpowiedz o = zapytaj(adresy::ZapytanieDegeocode(reszta, od, ile, velmo::mapy::sesjaMC2()),
                              true, true);
        // a map session the server has forgotten would leave every address of the pack empty
        // (and cached so): a new session, and the pack asked once more
        if (!zr.przezSerwer && o.body.contains("<RESULT>-3</RESULT>")) {
            // The repeated query reads the session again, so it carries the new one.
            UtworzSesjeMC2();
            o = zapytaj(adresy::ZapytanieDegeocode(reszta, od, ile, velmo::mapy::sesjaMC2()), true,
                        true);
        }
        if (transportowy(o.status))
            zacznijPauze();
        // Ends the whole run. Addresses read from earlier packs stay in the caller's list, but
        // none is cached, since zapamietaj comes only after the last pack.
        if (o.body.isEmpty()) {
            nieudana = true;
            break;
        }
        adresy::CzytajDegeocode(o.body, reszta, od, ile);
    }
    Robocze::KursorDomyslny();
    if (nieudana)
        return 1;
    zapamietaj(reszta);
    return Ok;
}

void TOMapaWektorowa::ZwolnijListeAdresow(std::vector<TRekZapytanieAdresu> &lista)
{
    lista.clear();
    // clear() alone keeps the capacity; this asks for the memory back too.
    lista.shrink_to_fit();
}
