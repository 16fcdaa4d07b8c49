#include "tracking/SledzenieMapaZewnetrzna.h"

#include "core/Cp1250.h"
#include "core/OglownyPomoce.h"
#include "core/PoleLE.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeUrzadzenia.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"
#include "maps/PlikPCX5.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "tracking/SledzenieMapaWew.h"
#include "tracking/SledzenieMapaWewPolecenia.h"

#include <algorithm>
#include <cmath>

namespace velmo::sledzenie {

namespace {

constexpr TColor kCzerwony = kolorRGB(255, 0, 0);
constexpr TColor kZolty = kolorRGB(255, 255, 0);
constexpr TColor kZielony = kolorRGB(0, 128, 0);
constexpr TColor kNiebieski = kolorRGB(0, 0, 255);
const QString kMala = QStringLiteral("Small Fonts");

TColor skaluj(TColor c, int procent)
{
    const int r = int(c & 0xFF) * procent / 100, g = int((c >> 8) & 0xFF) * procent / 100,
              b = int((c >> 16) & 0xFF) * procent / 100;
    return kolorRGB(r, g, b);
}

velmo::GeoPoint pozycja(const TRekZdarzenieStare &s)
{
    return {Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek()),
            Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek())};
}

bool maStan(const TRekPodgladuPojazdu &p)
{
    return p.Stan.IdZdarzenia() != 0 || p.Stan.Czas() != 0;
}

} // namespace

TSledzenieMapaZewnetrznaLogika::TSledzenieMapaZewnetrznaLogika(TUslugi uslugi)
    : m_uslugi(std::move(uslugi))
{
    TUslugi &u = m_uslugi;
    if (!u.baza)
        u.baza = [] { return static_cast<const TOWarstwaBaz *>(OWarstwaBaz); };
    if (!u.stanPojazdu)
        u.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
            return OTransmisjaDev ? OTransmisjaDev->StanPojazdu(id) : nullptr;
        };
    if (!u.wlaczOdpytywanie)
        u.wlaczOdpytywanie = [] {
            if (OTransmisjaDev)
                OTransmisjaDev->WlaczOdpytywanie();
        };
    if (!u.teraz)
        u.teraz = [] { return velmo::now(); };
    if (!u.tekst)
        u.tekst = [](const QString &) { return QString(); };
    if (!u.zrodloAdresow)
        u.zrodloAdresow = [] { return ZrodloAdresow::Lokalne; };
    if (!u.adresLokalny)
        u.adresLokalny = [](double dl, double sz) {
            return cacheGeoGlowny().AdresZWspolrzednych(dl, sz).PelnyAdres;
        };
    if (!u.adresySerwera)
        u.adresySerwera = [](std::vector<TRekZapytanieAdresu> &) { return 1; };
    if (!u.pokazLokalizacje)
        u.pokazLokalizacje = [] { return true; };
    if (!u.wyslijSMSZgloszenia)
        u.wyslijSMSZgloszenia = [](std::int32_t id) {
            if (OTransmisjaDev)
                OTransmisjaDev->WyslijSMSZgloszenia(id, true);
        };
    if (!u.pasek)
        u.pasek = [](const QString &) {};
}

// --- the group --------------------------------------------------------------------------------

TRekPodgladuPojazdu *TSledzenieMapaZewnetrznaLogika::Pojazd(std::int32_t id) const
{
    return Robocze::IndeksSzukaj(m_pojazdy.indeks(), id);
}

TRekPodgladuPojazdu *TSledzenieMapaZewnetrznaLogika::PojazdWiersza(int n) const
{
    if (n < 1 || n > int(m_kolejnosc.size()))
        return nullptr;
    return m_kolejnosc[std::size_t(n - 1)];
}

std::vector<std::int32_t> TSledzenieMapaZewnetrznaLogika::IdyGrupy() const
{
    std::vector<std::int32_t> ids;
    for (const auto &p : m_pojazdy.lista())
        ids.push_back(p->Id);
    return ids;
}

void TSledzenieMapaZewnetrznaLogika::przebudujKolejnosc()
{
    m_pojazdy.buduj();
    m_kolejnosc.clear();
    for (const auto &p : m_pojazdy.lista())
        m_kolejnosc.push_back(p.get());
    // a plain comparison of the names, as the rows have always been ordered
    std::stable_sort(m_kolejnosc.begin(), m_kolejnosc.end(),
                     [](const TRekPodgladuPojazdu *a, const TRekPodgladuPojazdu *b) {
                         return a->Nazwa < b->Nazwa;
                     });
}

bool TSledzenieMapaZewnetrznaLogika::DodajPojazdy(const std::vector<std::int32_t> &ids)
{
    std::vector<TRekPodgladuPojazdu *> nowe;
    {
        WaitLockGuard lock(m_blokada, CzekanieMs);
        if (!lock)
            return false;
        m_uslugi.pasek(m_uslugi.tekst(QStringLiteral("kom1")));
        const TOWarstwaBaz *baza = m_uslugi.baza();
        const TDateTime teraz = m_uslugi.teraz();
        for (std::int32_t id : ids) {
            if (Pojazd(id))
                continue;
            auto p = std::make_unique<TRekPodgladuPojazdu>();
            p->Id = id;
            p->Stan.BlokStanow = TBlokStanow{};
            for (TRekZdarzenieStare &h : p->Historia)
                h.BlokStanow = TBlokStanow{};
            p->CzasStanu = p->CzasStanu2 = teraz;
            if (const TRekWBPojazd *v = baza ? baza->PojazdWgId(id) : nullptr) {
                p->SN = v->SN;
                p->WBazie = true;
                p->Nazwa = v->Nazwa.left(40);
                p->Rejestracja = v->Rejestracja.left(10);
                p->Marka = v->Marka.left(20);
            } else {
                p->Nazwa = "brak:" + QByteArray::number(id);
            }
            p->Nowy = true;
            nowe.push_back(m_pojazdy.dodaj(std::move(p)));
            // one record per vehicle even when the choice names it twice
            m_pojazdy.buduj();
        }
        przebudujKolejnosc();
        m_uslugi.pasek(QString());
    }
    // the new records take their current state at once
    for (TRekPodgladuPojazdu *p : nowe) {
        p->Nowy = false;
        const TStanPojazdu *wpis = m_uslugi.stanPojazdu(p->Id);
        if (!wpis || wpis->IdPojazdu == 0)
            continue;
        TSledzenieMapaWewLogika::WypelnijZWpisu(*p, *wpis);
        p->BezPozycji = !wpis->Stan.PozycjaPoprawna();
        m_pominiete.erase(p->Id);
    }
    m_uslugi.wlaczOdpytywanie();
    return true;
}

bool TSledzenieMapaZewnetrznaLogika::usunIdy(const std::set<std::int32_t> &ids)
{
    Zamrozone = true;
    bool ok = false;
    {
        WaitLockGuard lock(m_blokada, CzekanieUsuwaniaMs);
        if (lock) {
            for (int i = m_pojazdy.liczba() - 1; i >= 0; --i)
                if (ids.count(m_pojazdy[i]->Id))
                    m_pojazdy.usun(i);
            przebudujKolejnosc();
            if (ids.count(SledzonyId))
                SledzonyId = -1;
            ok = true;
        }
    }
    Zamrozone = false;
    return ok;
}

bool TSledzenieMapaZewnetrznaLogika::Usun(const std::vector<int> &wiersze)
{
    std::set<std::int32_t> ids;
    for (int n : wiersze)
        if (const TRekPodgladuPojazdu *p = PojazdWiersza(n))
            ids.insert(p->Id);
    return usunIdy(ids);
}

bool TSledzenieMapaZewnetrznaLogika::UsunWszystkie()
{
    const std::vector<std::int32_t> wszystkie = IdyGrupy();
    return usunIdy(std::set<std::int32_t>(wszystkie.begin(), wszystkie.end()));
}

// --- new states -------------------------------------------------------------------------------

void TSledzenieMapaZewnetrznaLogika::zapiszStan(TRekPodgladuPojazdu &p, const TStanPojazdu &wpis)
{
    const TRekZdarzenieStare &s = wpis.Stan;
    TSledzenieMapaWewLogika::ZapiszStanPozycji(p, s);
    if (!p.Stan.BlokStanow)
        p.Stan.BlokStanow = TBlokStanow{};
    p.CzasStanu = p.CzasStanu2 = s.CzasOdbioru();
    if (s.BlokStanow)
        p.Wejscia = *s.BlokStanow;
}

void TSledzenieMapaZewnetrznaLogika::NowyStanPojazdu(std::int32_t id, const TStanPojazdu &stan)
{
    if (Zamykanie)
        return;
    if (NiePokazane || Zamrozone || Wybieranie || !m_blokada.tryTake()) {
        m_pominiete.insert(id);
        return;
    }
    struct Zwolnij
    {
        WaitLock &l;
        ~Zwolnij() { l.set(); }
    } zwolnij{m_blokada};
    if (TRekPodgladuPojazdu *p = Pojazd(id))
        zapiszStan(*p, stan);
}

void TSledzenieMapaZewnetrznaLogika::ponowPominiete()
{
    if (m_pominiete.empty() || NiePokazane || Zamrozone || Wybieranie || Zamykanie)
        return;
    const std::set<std::int32_t> ids = std::move(m_pominiete);
    m_pominiete.clear();
    for (std::int32_t id : ids) {
        const TRekPodgladuPojazdu *p = Pojazd(id);
        const TStanPojazdu *wpis = m_uslugi.stanPojazdu(id);
        // a state the record already holds is not stored twice
        if (p && wpis && wpis->Stan.CzasOdbioru() != p->CzasStanu)
            NowyStanPojazdu(id, *wpis);
    }
}

// --- the refresh tick ---------------------------------------------------------------------------

bool TSledzenieMapaZewnetrznaLogika::TikOdswiezania()
{
    if (Zamrozone || OdswiezanieTrwa)
        return false;
    ponowPominiete();
    FazaMigania = !FazaMigania;
    if (++LicznikAdresow > kOkresAdresow - 1) {
        LicznikAdresow = 0;
        OdswiezAdresy();
    }
    return true;
}

void TSledzenieMapaZewnetrznaLogika::OdswiezAdresy()
{
    ++OdswiezenAdresow;
    switch (m_uslugi.zrodloAdresow()) {
    case ZrodloAdresow::Lokalne:
        for (const auto &p : m_pojazdy.lista()) {
            const velmo::GeoPoint g = pozycja(p->Stan);
            p->Adres = m_uslugi.adresLokalny(g.lon, g.lat).left(100);
        }
        break;
    case ZrodloAdresow::SerwerMap: {
        if (Zajety)
            return;
        Zajety = true;
        std::vector<TRekZapytanieAdresu> lista;
        std::vector<TRekPodgladuPojazdu *> kto;
        for (const auto &p : m_pojazdy.lista()) {
            if (p->Stan.SzerokoscDDMM() == 0 || p->Stan.DlugoscDDMM() == 0)
                continue;
            const velmo::GeoPoint g = pozycja(p->Stan);
            TRekZapytanieAdresu z;
            z.Szerokosc = g.lat;
            z.Dlugosc = g.lon;
            lista.push_back(z);
            kto.push_back(p.get());
        }
        if (!lista.empty() && m_uslugi.adresySerwera(lista) == 0)
            for (std::size_t i = 0; i < kto.size() && i < lista.size(); ++i) {
                const QString a = lista[i].Adres.PelnyAdres;
                kto[i]->Adres = a.isEmpty() ? QStringLiteral("?") : a.left(100);
            }
        Zajety = false;
        break;
    }
    case ZrodloAdresow::ProgramZewnetrzny:
        // the outside map program decodes nothing here: the rows keep what they have
        break;
    }
}

// --- cells --------------------------------------------------------------------------------------

QString TSledzenieMapaZewnetrznaLogika::TekstWieku(TDateTime teraz, TDateTime czasStanu)
{
    const double dni = std::floor(teraz) - std::floor(czasStanu);
    if (dni < 0 || dni > 365)
        return {};
    // the whole span: a vehicle silent for a month reads "31dni", not one day
    const std::int64_t s = std::max<std::int64_t>(0, std::llround((teraz - czasStanu) * 86400.0));
    if (s > 5998) {
        const std::int64_t d = s / 86400;
        if (d > 30)
            return QString::number(d) + QStringLiteral("dni");
        return QString::number(d) + QStringLiteral("d. ") + QString::number((s % 86400) / 3600)
               + QStringLiteral("h");
    }
    return QString::number(s / 60) + u':' + QStringLiteral("%1").arg(s % 60, 2, 10, QLatin1Char('0'));
}

TKomorkaSMW TSledzenieMapaZewnetrznaLogika::Komorka(int n, int kolumna, int w, bool zaznaczony,
                                                    bool ikonyWidoczne) const
{
    TKomorkaSMW k;
    if (Zamrozone)
        return k;
    const TRekPodgladuPojazdu *p = PojazdWiersza(n);
    if (!p)
        return k;
    k.rysuj = true;
    k.tlo = zaznaczony ? skaluj(kTlo, 95) : kTlo;
    if (p->Id == SledzonyId)
        k.tlo = skaluj(k.tlo, 90);
    auto tekst = [&](int x, int y, int szer, const QString &t) -> TTekstKomorki & {
        k.teksty.push_back({x, y, szer, 16, t});
        return k.teksty.back();
    };
    const TRekZdarzenieStare &s = p->Stan;
    switch (kolumna) {
    case 0:
        tekst(1, 1, w - 2, fromCp1250(p->Nazwa).trimmed());
        if (ikonyWidoczne) {
            k.pasekIkon = true;
            for (int i = 0; i < StanUrzadzenia::kLiczbaWpisow; ++i) {
                const std::uint8_t *e = p->Wejscia.data() + StanUrzadzenia::kRozmiarWpisu * std::size_t(i);
                if (e[0] == 0)
                    break;
                const bool miga = e[33] != 0;
                k.obrazki.push_back({1 + 17 * i, 19, e[0], velmo::le::czytaj<std::int32_t>(e + 8),
                                     miga && !FazaMigania});
            }
        }
        break;
    case 1: {
        if (!maStan(*p))
            break;
        // four boxes in the width of one column: a point smaller than the grid's other texts
        tekst(1, 1, 38, QString::number(s.Predkosc()) + QStringLiteral("km/h")).punkty = 7;
        tekst(40, 1, 34, QString::number(std::llround(s.Paliwo1())) + QStringLiteral("L")).punkty = 7;
        // the main voltage the vector list and the gauges show (data item 56 where the state
        // carries it): an older device's byte ends at 18.1 V, short of a 24 V vehicle's
        const double v = glowny::NapiecieGlowneZegara(s);
        TTekstKomorki &nap = tekst(75, 1, 34, QString::number(v, 'g', 3) + QStringLiteral("V"));
        nap.punkty = 7;
        if (v < 11.5) {
            nap.kolor = kZolty;
            nap.tlo = kCzerwony;
        }
        const bool aktywny = s.Stan2() == 1;
        const int satelity = aktywny ? s.u8(TRekZdarzenieStare::kOffsetLST) : 0;
        TTekstKomorki &gps = tekst(110, 1, std::max(0, w - 111), QStringLiteral("GPS:") + QString::number(satelity));
        gps.punkty = 7;
        if (aktywny && (satelity < 3 || !s.PozycjaPoprawna() || p->BezPozycji)) {
            gps.kolor = kZolty;
            gps.tlo = kCzerwony;
        }
        if (m_uslugi.pokazLokalizacje())
            tekst(1, 19, std::max(0, w - 5), p->Adres);
        break;
    }
    case 2: {
        if (!maStan(*p))
            break;
        tekst(1, 1, w - 1, TekstWieku(m_uslugi.teraz(), p->CzasStanu));
        QString tryb;
        TColor kolor = kNiebieski;
        switch (s.Stan2()) {
        case 1: tryb = m_uslugi.tekst(QStringLiteral("StanAktywny")); kolor = kZielony; break;
        case 2: tryb = m_uslugi.tekst(QStringLiteral("StanCzuwania")); break;
        case 3: tryb = QStringLiteral("SMS"); break;
        case 4: tryb = m_uslugi.tekst(QStringLiteral("StanAktywny")); break;
        default: break;
        }
        if (!tryb.isEmpty()) {
            TTekstKomorki &t = tekst(1, 19, w - 1, tryb);
            t.czcionka = kMala;
            t.punkty = 6;
            t.kolor = kolor;
        }
        TTekstKomorki &op = tekst(1, 26, w - 1, QString::number(std::uint16_t(s.OP())));
        op.czcionka = kMala;
        op.punkty = 6;
        break;
    }
    default:
        break;
    }
    return k;
}

QString TSledzenieMapaZewnetrznaLogika::OpisIkony(int n, int x) const
{
    if (x < 0)
        return {};
    const int i = x / 17; // icon number i + 1
    if (i >= StanUrzadzenia::kLiczbaWpisow)
        return {};
    const TRekPodgladuPojazdu *p = PojazdWiersza(n);
    if (!p)
        return {};
    for (int j = 0; j <= i; ++j)
        if (p->Wejscia[StanUrzadzenia::kRozmiarWpisu * std::size_t(j)] == 0)
            return {};
    return fromCp1250(StanUrzadzenia::Czytaj(p->Wejscia, i).Nazwa);
}

// --- commands -----------------------------------------------------------------------------------

void TSledzenieMapaZewnetrznaLogika::zadanieSMS(const TRekPodgladuPojazdu &p)
{
    if (WymagaZadaniaPozycji(p, m_uslugi.teraz()))
        m_uslugi.wyslijSMSZgloszenia(p.Id);
}

int TSledzenieMapaZewnetrznaLogika::ZadaniePozycjiSMS(const std::vector<int> &wiersze)
{
    int liczba = 0;
    for (int n : wiersze)
        if (const TRekPodgladuPojazdu *p = PojazdWiersza(n)) {
            zadanieSMS(*p);
            ++liczba;
        }
    return liczba;
}

int TSledzenieMapaZewnetrznaLogika::ZadaniePozycjiSMSWszystkich()
{
    for (const auto &p : m_pojazdy.lista())
        zadanieSMS(*p);
    return m_pojazdy.liczba();
}

bool TSledzenieMapaZewnetrznaLogika::EksportujSlad(std::int32_t id, const QString &plik) const
{
    const TRekPodgladuPojazdu *p = Pojazd(id);
    if (!p || !maStan(*p))
        return false;
    auto slowa = [](const TRekZdarzenieStare &s) {
        return PCX5::TSlowa{s.SzerokoscDDMM(), s.SzerokoscUlamek(), s.DlugoscDDMM(), s.DlugoscUlamek()};
    };
    // the stored positions oldest first, then the current state
    std::vector<PCX5::TSlowa> zapamietane;
    // a slot holds a state once one with a position was stored in it
    for (auto it = p->Historia.rbegin(); it != p->Historia.rend(); ++it)
        if (TSledzenieMapaWewLogika::MaPozycje(*it))
            zapamietane.push_back(slowa(*it));
    return PCX5::Slad(zapamietane, slowa(p->Stan)).Zapisz(plik);
}

} // namespace velmo::sledzenie
