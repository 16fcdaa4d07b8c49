/*
 * Keeps one row per vehicle for the table and fleet windows and derives the cell texts from the
 * row's last state. UtworzWiersze builds the rows and the id index, WypelnijZeStanow fills them
 * from the states already held, and NowyStanPojazdu updates one row at a time. WartosciOgonow and
 * Lokalizacje work over the rows and return the indices of those whose values changed, so the
 * caller can repaint only these. Outside data comes through the services in m_uslugi, most of
 * which get a default in the constructor.
 */
#include "tracking/RekPojazdStanu.h"

#include "core/Cp1250.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVDane.h"
#include "events/PomoceEVPomiary.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"
#include "maps/Obsl_Obszary.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Kierowcy.h"
#include "tracking/LPal_StanPal.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <algorithm>
#include <cmath>

namespace velmo::sledzenie {

namespace {

// Byte offsets into the state record, each read there as a 32-bit integer.
constexpr std::size_t kOffsetMinutySilnika = 166;
constexpr std::size_t kOffsetTemperatura1 = 148;
constexpr std::size_t kOffsetTemperatura2 = 172;
constexpr int kDlugoscNazwy = 60;
constexpr int kDlugoscLokalizacji = 120;

// The raw coordinate words, compared exactly to tell whether a vehicle has moved; converted
// degrees would bring rounding into that test.
std::array<std::int16_t, 4> pozycja(const TRekZdarzenieStare &s)
{
    return {s.SzerokoscDDMM(), s.SzerokoscUlamek(), s.DlugoscDDMM(), s.DlugoscUlamek()};
}

double szerokosc(const TRekZdarzenieStare &s)
{
    return Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek());
}
double dlugosc(const TRekZdarzenieStare &s)
{
    return Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek());
}

// The states in which Obroty and Predkosc give a value; in the others both return -1.
bool aktywny(std::uint8_t rodzaj)
{
    return rodzaj == 1 || rodzaj == 3;
}

} // namespace

// Separates a surname and first name written together by putting one blank before the first
// character that is not a lower-case letter: "KowalskiJan" becomes "Kowalski Jan".
QString OczyscNazweKierowcy(const QString &nazwa)
{
    QString n = nazwa.trimmed();
    // an unknown driver's name is the program's own and is shown as every window shows it
    // ("Kierowca:20005", not "Kierowca :20005")
    if (TOBXML_Kierowcy::NazwaZastepcza(n))
        return n;
    if (n.endsWith(u'T'))
        n.chop(2);
    const qsizetype spacja = n.indexOf(u' ');
    const qsizetype koniec = spacja < 0 ? n.size() : spacja;
    // Starts at 1 so that the leading capital is not split off, and stops at the first blank, so a
    // name already in two words such as "Kowalski Jan" stays as it is.
    for (qsizetype i = 1; i < koniec; ++i) {
        const QChar c = n[i];
        // ASCII upper-casing changes a-z only; the lower-case Polish letters (ś, ł, ó...) are
        // lower-case too: a blank before them would cut "Wiśniewska" into "Wi śniewska"
        if (!(c >= u'a' && c <= u'z') && !c.isLower()) {
            n.insert(i, u' ');
            break;
        }
    }
    return n;
}

// Fills each service the caller left empty with one backed by the program's global objects. The
// globals are looked up at call time, so rows may be created before those objects exist; where a
// pointer is tested, null gives an empty or neutral result. dekodujAdresy has no default and is
// tested before use.
TWierszePojazdowStanu::TWierszePojazdowStanu(Okno okno, TUslugi uslugi)
    : m_okno(okno), m_uslugi(std::move(uslugi))
{
    TUslugi &u = m_uslugi;
    if (!u.nazwaKategorii)
        u.nazwaKategorii = [](std::int32_t id) {
            return OCacheDanychB ? OCacheDanychB->NazwaKategorii(id) : QString();
        };
    if (!u.nazwaKierowcyPojazdu)
        u.nazwaKierowcyPojazdu = [](std::int32_t p, std::int32_t k) {
            return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(p, k) : QString();
        };
    if (!u.wlaczOdpytywanie)
        u.wlaczOdpytywanie = [] {
            if (OTransmisjaDev)
                OTransmisjaDev->WlaczOdpytywanie();
        };
    if (!u.stanPojazdu)
        u.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
            return OTransmisjaDev ? OTransmisjaDev->StanPojazdu(id) : nullptr;
        };
    if (!u.ogonyWczytane)
        u.ogonyWczytane = [] { return OTransmisjaDev && OTransmisjaDev->OgonyWczytane; };
    if (!u.dlugoscOgona)
        u.dlugoscOgona = [] { return PomoceEV::OknoPomiarow(true).DlugoscOgona; };
    // The area object is created on the first lookup and then reused. The lambda holds this, so
    // the object must keep its address for as long as the service can be called.
    if (!u.nazwyObszarow)
        u.nazwyObszarow = [this](double dl, double sz) {
            if (!m_obszary)
                m_obszary = std::make_unique<TOObsl_Obszary>();
            return m_obszary->NazwyObszarowPunktu(dl, sz);
        };
    if (!u.adres)
        u.adres = [](double dl, double sz) {
            return cacheGeoGlowny().AdresZWspolrzednych(dl, sz).PelnyAdres;
        };
    // With this default, Lokalizacje asks for addresses one at a time through adres.
    if (!u.dekodowanieMapa)
        u.dekodowanieMapa = [] { return false; };
    if (!u.stanPaliwa)
        u.stanPaliwa = [](std::int32_t sn, double licznik, TDateTime czas) {
            // A negative result means no reading and sends Paliwo to the value carried by the
            // state itself.
            return OLPal_StanPal ? OLPal_StanPal->StanPaliwa(sn, licznik, czas) : -1.0;
        };
    if (!u.alarmyWejscWirtualnych)
        u.alarmyWejscWirtualnych = [](std::int32_t sn, std::uint32_t wejscia,
                                      std::vector<TRekKomunikatDoWyswietlenia> &lista) {
            if (OCacheDanychB)
                OCacheDanychB->AlarmyWejscWirtualnych(sn, wejscia, lista);
        };
    if (!u.baza)
        u.baza = [] { return static_cast<const TOWarstwaBaz *>(OWarstwaBaz); };
    if (!u.teraz)
        u.teraz = [] { return velmo::now(); };
    if (!u.wartoscZeZnakiem)
        u.wartoscZeZnakiem = [](int raw, std::int32_t sn) {
            return PomoceEV::WartoscZeZnakiem(raw, sn);
        };
}

TWierszePojazdowStanu::~TWierszePojazdowStanu() = default;

// Replaces the whole set of rows, which ends the validity of pointers obtained from WgId and of
// row indices handed out earlier.
void TWierszePojazdowStanu::UtworzWiersze(const std::vector<velmo::TDanePojazdu> &pojazdy)
{
    m_wiersze.clear();
    m_wiersze.reserve(pojazdy.size());
    for (const velmo::TDanePojazdu &p : pojazdy) {
        auto w = std::make_unique<TRekPojazdStanu>();
        w->IdPojazdu = p.Id;
        w->SN = p.SN;
        w->Nazwa = p.Nazwa.left(kDlugoscNazwy);
        for (int i = 0; i < 4; ++i)
            w->Kategorie[std::size_t(i)] =
                    m_uslugi.nazwaKategorii(p.Kategorie[std::size_t(i)]).left(kDlugoscNazwy);
        // the same halves of KSY27 and bit of K3EX as the registry's service reminders
        w->Motogodziny = (p.K3EX >> 13) & 1;
        // Without an inspection entry for the vehicle, the interval and correction keep their
        // initial values.
        if (const auto wpis = WpisPrzegladu(TPojazdPrzegladu{p.Id, p.KSY27, p.K3EX})) {
            w->InterwalPrzegladu = wpis->Interwal;
            w->KorektaPrzegladu = wpis->Korekta;
        }
        m_wiersze.push_back(std::move(w));
    }
    // The fleet window is ordered by vehicle id; another window keeps the caller's order. The sort
    // has to come before the index is built, since the index stores row positions.
    if (m_okno == Okno::StanFloty)
        std::stable_sort(m_wiersze.begin(), m_wiersze.end(),
                         [](const auto &a, const auto &b) { return a->IdPojazdu < b->IdPojazdu; });
    przebudujIndeks();
}

void TWierszePojazdowStanu::przebudujIndeks()
{
    m_indeks.clear();
    m_indeks.reserve(m_wiersze.size());
    // With a repeated vehicle id, emplace keeps the first row, so the later one is not reached
    // through the index and gets no updates from NowyStanPojazdu.
    for (int i = 0; i < int(m_wiersze.size()); ++i)
        m_indeks.emplace(m_wiersze[std::size_t(i)]->IdPojazdu, i);
}

int TWierszePojazdowStanu::Indeks(std::int32_t idPojazdu) const
{
    const auto f = m_indeks.find(idPojazdu);
    return f == m_indeks.end() ? -1 : f->second;
}

TRekPojazdStanu *TWierszePojazdowStanu::WgId(std::int32_t idPojazdu)
{
    const int i = Indeks(idPojazdu);
    return i < 0 ? nullptr : m_wiersze[std::size_t(i)].get();
}

// Copies a relay entry into the row, with differences by window and by whether this is the initial
// fill or a later update. The caller looks up the row first.
void TWierszePojazdowStanu::kopiujStan(TRekPojazdStanu &w, const TStanPojazdu &wpis,
                                       bool pierwszeWypelnienie)
{
    w.Stan = wpis.Stan; // a deep copy: the record owns its blocks
    // Later updates of the fleet window take the data block from the entry's separate copy, and
    // only when its first word is 7; otherwise the row's state has no data block. This comes
    // before the driver lookup below, which passes w.Stan on with the block already in place.
    if (m_okno == Okno::StanFloty && !pierwszeWypelnienie) {
        w.PomiarLogKier = wpis.BlokP7;
        if (velmo::le::czytaj<std::int32_t>(w.PomiarLogKier.data()) == 7)
            w.Stan.BlokDanych = w.PomiarLogKier;
        else
            w.Stan.BlokDanych.reset();
    }
    w.OstatniRaport = w.Stan.CzasOdbioru();

    std::int32_t kierowca = 0;
    // The driver id comes from the state's own field in the table window and on the initial fill;
    // later fleet updates take it from channel 1.
    if (m_okno == Okno::Tabela || pierwszeWypelnienie)
        kierowca = w.Stan.IDD();
    else
        kierowca = std::int32_t(PomoceEV::WartoscKanalu(w.Stan, 1));
    // The table window asks for a name even when the id is 0 and shows it as received. The fleet
    // window leaves the cell empty for an id of 0 or less and tidies the name otherwise.
    if (m_okno == Okno::Tabela) {
        w.Kierowca = m_uslugi.nazwaKierowcyPojazdu(w.IdPojazdu, kierowca).left(kDlugoscNazwy);
    } else {
        w.Kierowca = kierowca > 0
                             ? OczyscNazweKierowcy(m_uslugi.nazwaKierowcyPojazdu(w.IdPojazdu,
                                                                                  kierowca))
                                       .left(kDlugoscNazwy)
                             : QString();
    }
    w.IkonyWejsc = w.Stan.BlokStanow;
}

void TWierszePojazdowStanu::WypelnijZeStanow()
{
    m_uslugi.wlaczOdpytywanie();
    for (auto &w : m_wiersze) {
        const TStanPojazdu *wpis = m_uslugi.stanPojazdu(w->IdPojazdu);
        // A vehicle with no entry, or with an entry whose event id is 0, keeps its row as it was.
        if (!wpis || wpis->Stan.IdZdarzenia() == 0)
            continue;
        kopiujStan(*w, *wpis, true);
    }
}

// Returns the index of the updated row, or -1 when the vehicle has no row here, in which case
// nothing is changed.
int TWierszePojazdowStanu::NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &wpis)
{
    const int i = Indeks(idPojazdu);
    if (i < 0)
        return -1;
    TRekPojazdStanu &w = *m_wiersze[std::size_t(i)];
    kopiujStan(w, wpis, false);
    TransmisjaDev::KopiujPozycjeStanu(wpis.Komunikaty, w.Komunikaty, m_uslugi.baza());
    // Marks the state as not yet shown, so that the next TekstKomunikacji adds the virtual-input
    // alarms for it.
    w.Swiezy = true;
    return i;
}

// Recomputes standstill, ignition time, its start and distance from the position tails, and
// returns the rows where at least one of the four differs. Until the tails are loaded it returns
// nothing and leaves the rows alone.
std::vector<int> TWierszePojazdowStanu::WartosciOgonow(bool ostatnieGodziny)
{
    std::vector<int> zmienione;
    if (!m_uslugi.ogonyWczytane())
        return zmienione;
    PomoceEV::TOknoPomiarow okno;
    okno.CalyOgon = ostatnieGodziny;
    // The whole part of a TDateTime is the day, so this is today's midnight.
    okno.Dzis = std::floor(m_uslugi.teraz());
    okno.DlugoscOgona = m_uslugi.dlugoscOgona();
    for (int i = 0; i < int(m_wiersze.size()); ++i) {
        TRekPojazdStanu &w = *m_wiersze[std::size_t(i)];
        const TStanPojazdu *wpis = m_uslugi.stanPojazdu(w.IdPojazdu);
        if (!wpis)
            break;
        const std::span<const TRekZdarzenieLite> ogon(wpis->OgonPozycji);
        // CzasZaplonu takes this variable as its start time. It is set to -1 anew for each row, so
        // no start carries over from the previous vehicle.
        TDateTime start = -1;
        const auto postoj = std::int32_t(PomoceEV::CzasPostoju(ogon, okno));
        const auto praca = std::int32_t(PomoceEV::CzasZaplonu(ogon, okno, start));
        const auto dystans = std::int32_t(PomoceEV::DystansOkna(ogon, okno));
        if (postoj != w.OstatniPostoj || praca != w.CzasPracy || start != w.StartPracy
            || dystans != w.Dystans) {
            w.OstatniPostoj = postoj;
            w.CzasPracy = praca;
            w.StartPracy = start;
            w.Dystans = dystans;
            zmienione.push_back(i);
        }
    }
    return zmienione;
}

// Makes the next Lokalizacje look up every row again, including vehicles that have not moved.
void TWierszePojazdowStanu::UniewaznijLokalizacje()
{
    for (auto &w : m_wiersze)
        w->LokalizacjaUstalona = false;
}

// Works in two stages: the names of the areas around each moved vehicle first, then an address for
// the rows where no area was found. The returned indices are in increasing order without repeats.
std::vector<int> TWierszePojazdowStanu::Lokalizacje()
{
    std::vector<int> zmienione;
    std::vector<int> doUstalenia;
    for (int i = 0; i < int(m_wiersze.size()); ++i) {
        TRekPojazdStanu &w = *m_wiersze[std::size_t(i)];
        const auto poz = pozycja(w.Stan);
        // a vehicle that has not moved keeps what the last pass found for the same position
        if (w.LokalizacjaUstalona && poz == w.PozycjaLokalizacji)
            continue;
        // The position is recorded before the lookups, so a row whose address comes back empty is
        // not asked for again until the vehicle moves or UniewaznijLokalizacje is called.
        w.PozycjaLokalizacji = poz;
        w.LokalizacjaUstalona = true;
        const QString obszary = m_uslugi.nazwyObszarow(dlugosc(w.Stan), szerokosc(w.Stan));
        // An address left from the previous position is replaced here too, by an empty text when
        // the new position lies in no area; that empty text is what sends the row to the second
        // stage.
        if (obszary != w.Lokalizacja) {
            w.Lokalizacja = obszary;
            zmienione.push_back(i);
        }
        if (w.Lokalizacja.isEmpty())
            doUstalenia.push_back(i);
    }
    if (doUstalenia.empty())
        return zmienione;

    const auto ustaw = [&](int i, const QString &tekst) {
        TRekPojazdStanu &w = *m_wiersze[std::size_t(i)];
        const QString t = tekst.left(kDlugoscLokalizacji);
        if (t == w.Lokalizacja)
            return;
        w.Lokalizacja = t;
        // The first loop adds indices in increasing order, so a binary search works and the
        // insertion keeps the order: 3 added to {2, 5} gives {2, 3, 5}. A row already listed is
        // not added twice.
        if (!std::ranges::binary_search(zmienione, i)) {
            zmienione.insert(std::ranges::upper_bound(zmienione, i), i);
        }
    };
    // The table window can resolve all addresses in one request; this needs both the map setting
    // and the batch service.
    if (m_okno == Okno::Tabela && m_uslugi.dekodowanieMapa() && m_uslugi.dekodujAdresy) {
        std::vector<TRekZapytanieAdresu> lista;
        std::vector<int> wiersze;
        for (int i : doUstalenia) {
            const TRekZdarzenieStare &s = m_wiersze[std::size_t(i)]->Stan;
            // A row with a zero DDMM in either coordinate is left out of the request and keeps its
            // empty text.
            if (s.SzerokoscDDMM() == 0 || s.DlugoscDDMM() == 0)
                continue;
            TRekZapytanieAdresu z;
            z.Szerokosc = szerokosc(s);
            z.Dlugosc = dlugosc(s);
            z.Adres.PelnyAdres = QStringLiteral("?"); // what an unresolved request keeps
            lista.push_back(std::move(z));
            // wiersze runs parallel to lista, so the answers are matched by position; the batch
            // service must leave the order of the list unchanged.
            wiersze.push_back(i);
        }
        if (!lista.empty())
            m_uslugi.dekodujAdresy(lista);
        for (std::size_t k = 0; k < lista.size() && k < wiersze.size(); ++k)
            ustaw(wiersze[k], lista[k].Adres.PelnyAdres);
        return zmienione;
    }
    for (int i : doUstalenia) {
        const TRekZdarzenieStare &s = m_wiersze[std::size_t(i)]->Stan;
        ustaw(i, m_uslugi.adres(dlugosc(s), szerokosc(s)));
    }
    return zmienione;
}

// --- derived values -----------------------------------------------------------------------------

std::int32_t TWierszePojazdowStanu::MinutySilnika(const TRekZdarzenieStare &s)
{
    return s.czytaj<std::int32_t>(kOffsetMinutySilnika);
}
std::int32_t TWierszePojazdowStanu::Temperatura1(const TRekZdarzenieStare &s)
{
    return s.czytaj<std::int32_t>(kOffsetTemperatura1);
}
std::int32_t TWierszePojazdowStanu::Temperatura2(const TRekZdarzenieStare &s)
{
    return s.czytaj<std::int32_t>(kOffsetTemperatura2);
}

// The table window shows no status before the vehicle has reported. States 1 and 4 share one text,
// and an unlisted state gives an empty one.
QString TWierszePojazdowStanu::TekstStatusu(const TRekPojazdStanu &w, Okno okno)
{
    if (okno == Okno::Tabela && !w.Zgloszony())
        return {};
    switch (w.Stan.Stan2()) {
    case 1:
    case 4: return QStringLiteral("Aktywność");
    case 2: return QStringLiteral("Czuwanie");
    case 3: return QStringLiteral("SMS");
    default: return {};
    }
}

// Chooses background and text colours by comparing the status text, so the three words must stay
// identical to those of TekstStatusu; a word changed in one place only would lose its colours.
std::optional<TKoloryStatusu> TWierszePojazdowStanu::KoloryStatusu(const QString &status)
{
    if (status == QStringLiteral("Aktywność"))
        return TKoloryStatusu{kolorRGB(195, 228, 156), kolorRGB(0, 0, 0)};
    if (status == QStringLiteral("Czuwanie"))
        return TKoloryStatusu{kolorRGB(149, 216, 241), kolorRGB(0, 0, 0)};
    if (status == QStringLiteral("SMS"))
        return TKoloryStatusu{kolorRGB(0, 31, 95), kolorRGB(255, 255, 255)};
    return std::nullopt;
}

QString TWierszePojazdowStanu::TekstTemperatury(const TRekPojazdStanu &w) const
{
    if (!w.Zgloszony())
        return {};
    QString t;
    const std::int32_t t1 = Temperatura1(w.Stan), t2 = Temperatura2(w.Stan);
    // A raw value of 255 leaves that reading out. Converted readings of 4 and 7 give "4stC /
    // 7stC".
    if (t1 != 255)
        t += QString::number(m_uslugi.wartoscZeZnakiem(t1, w.SN)) + QStringLiteral("stC / ");
    if (t2 != 255)
        t += QString::number(m_uslugi.wartoscZeZnakiem(t2, w.SN)) + QStringLiteral("stC");
    return t;
}

std::int32_t TWierszePojazdowStanu::Obroty(const TRekPojazdStanu &w)
{
    // -1 stands for no value. Zero revolutions count as no value too, whereas Predkosc passes a
    // speed of 0 on.
    return w.Zgloszony() && aktywny(w.Stan.Stan2()) && w.Stan.OBR() > 0 ? w.Stan.OBR() : -1;
}

std::int32_t TWierszePojazdowStanu::Predkosc(const TRekPojazdStanu &w)
{
    return w.Zgloszony() && aktywny(w.Stan.Stan2()) ? w.Stan.Predkosc() : -1;
}

std::int32_t TWierszePojazdowStanu::Licznik(const TRekPojazdStanu &w)
{
    return w.Zgloszony() ? w.Stan.LL() : -1;
}

// Fuel in whole litres, never below 0; 0 is also the answer for a vehicle that has not reported.
std::int32_t TWierszePojazdowStanu::Paliwo(const TRekPojazdStanu &w) const
{
    if (!w.Zgloszony())
        return 0;
    double l = m_uslugi.stanPaliwa(w.SN, w.Stan.LPL(), m_uslugi.teraz());
    // A negative level from the service means it has none, so the state's own fuel value is used.
    if (l < 0)
        l = w.Stan.PaliwoBDZ();
    // NaN passes the comparison above as not negative, so it has to be caught before rounding.
    if (!std::isfinite(l))
        return 0;
    // The clamp keeps the rounded number inside 32 bits: 1e9 is below the limit of about 2.147e9.
    // A level of 45.5 gives 46.
    const auto litry = std::int32_t(std::lround(std::clamp(l, -1e9, 1e9)));
    return litry > 0 ? litry : 0;
}

QString TWierszePojazdowStanu::TekstMotogodzin(const TRekPojazdStanu &w)
{
    if (!w.Motogodziny)
        return {};
    // minutes read as the "seconds" of the routine give hours and hundredths: 90 -> "1.50"
    return QString::fromLatin1(Robocze::SekundyNaMinutyDziesietne(MinutySilnika(w.Stan)));
}

// What is left until the next inspection, counted in engine hours or by the counter depending on
// the row; empty when PozostaloDoPrzegladu gives no result.
QString TWierszePojazdowStanu::TekstPrzegladu(const TRekPojazdStanu &w)
{
    TRekPrzypomnienie p;
    p.LiczyMotogodziny = w.Motogodziny;
    p.Interwal = w.InterwalPrzegladu;
    p.Korekta = w.KorektaPrzegladu;
    const auto pozostalo = PozostaloDoPrzegladu(p, w.Stan.LL(), MinutySilnika(w.Stan));
    if (!pozostalo)
        return {};
    // The remainder is multiplied by 60 because the routine divides by 60 again: 12 becomes 720
    // and shows as "12.00". The 64-bit product cannot overflow.
    if (w.Motogodziny)
        return QString::fromLatin1(
                Robocze::SekundyNaMinutyDziesietne(std::int64_t(*pozostalo) * 60));
    return QString::number(*pozostalo);
}

// Joins the names of the row's messages with "; ". It changes the row, because the first call
// after a new state also adds the virtual-input alarms to the list.
QString TWierszePojazdowStanu::TekstKomunikacji(TRekPojazdStanu &w)
{
    if (w.Swiezy) {
        // Cleared before the alarms are added, so that repeated painting of the same state does
        // not add them again.
        w.Swiezy = false;
        m_uslugi.alarmyWejscWirtualnych(w.SN, std::uint32_t(w.Stan.Wejscia()), w.Komunikaty);
    }
    QString t;
    for (const TRekKomunikatDoWyswietlenia &k : w.Komunikaty) {
        if (!t.isEmpty())
            t += QStringLiteral("; ");
        t += fromCp1250(k.Nazwa);
    }
    // Bars are removed from the joined text, so a name containing one shows without it.
    t.remove(u'|');
    return t;
}

// The input icons in descriptor order. A row without a descriptor block gives an empty list.
std::vector<TIkonaWejscia> TWierszePojazdowStanu::Ikony(const TRekPojazdStanu &w)
{
    std::vector<TIkonaWejscia> ikony;
    if (!w.IkonyWejsc)
        return ikony;
    for (int i = 0; i < StanUrzadzenia::kLiczbaWpisow; ++i) {
        const std::uint8_t *p = w.IkonyWejsc->data() + std::size_t(i) * StanUrzadzenia::kRozmiarWpisu;
        // A first byte of 0 ends the list, so descriptors after an empty one are not shown.
        if (p[0] == 0)
            break;
        const StanUrzadzenia::TWpis wpis = StanUrzadzenia::Czytaj(*w.IkonyWejsc, i);
        ikony.push_back({p[0], wpis.B, fromCp1250(wpis.Nazwa)});
    }
    return ikony;
}

} // namespace velmo::sledzenie
