/*
 * Turns one vehicle's positions over a period into report rows: timed rows sorted by start, then a
 * separator and summaries. Wyznacz loads the positions and, if wanted, the streets; Oblicz then
 * derives stays and segments, splits drives by driver, builds the rows and adds notes and
 * addresses. Stays, segments and rows hold raw pointers to positions, to area changes and to one
 * another, so what they point to must outlive them. The remaining methods read the finished rows
 * for cell texts, colours, a mouse selection that yields a time span, export and print.
 */
#include "reporting/trips/RaportPrzejazdow.h"

#include "core/RoboczePliki.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeLiczby.h"
#include "events/DostepBDZ.h"
#include "events/PomoceEVZdarzenieStare.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"
#include "maps/Obsl_Obszary.h"
#include "platform/UiServices.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/episodes/ObslJazdaPostoj.h"
#include "reporting/episodes/Obsl_DetekcjaTankowan.h"
#include "reporting/episodes/Obsl_ZmianyObszarow.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/trips/RPPrzejazdowMinCzasObsz.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSekunda = 1.0 / 86400;
constexpr velmo::TColor kKolorSeparatora = velmo::kolorRGB(199, 0, 66);

using R = TRekZdarzenieStare;

bool zaplon(const R &r)
{
    return PomoceEV::StanZdarzeniaBit0(r);
}

std::int32_t minuty(TDateTime od, TDateTime do_)
{
    return std::int32_t(Robocze::RoznicaMinut(do_ - od));
}

QString dt(TDateTime v)
{
    return QString::fromLatin1(Robocze::DataCzasTekstKrotki(v));
}

QString dhm(std::int64_t m)
{
    return QString::fromLatin1(Robocze::MinutyNaDHM(m));
}

QString dhms(TDateTime od, TDateTime do_)
{
    return QString::fromLatin1(Robocze::SekundyNaDHMS(Robocze::RoznicaSekund(false, do_ - od)));
}

QString km(std::int64_t m)
{
    return QString::fromLatin1(Robocze::DystansTekstKm(m));
}

QString cut(const QString &s, int n)
{
    return velmo::cutToCp1250Bytes(s, n);
}

} // namespace

TRaportPrzejazdow::TRaportPrzejazdow()
    : m_dostep(std::make_unique<TODostepBDZ>())
    , m_obszary(std::make_unique<TOObsl_ZmianyObszarow>())
    , m_kierowcy(std::make_unique<TOObsl_ZmianyKierowcow>())
    , m_jazda(std::make_unique<TOObslJazdaPostoj>())
    , m_tankowania(std::make_unique<TOObsl_DetekcjaTankowan>())
{
    PomoceVL::SlownikWczytaj(Slownik, QStringLiteral("RaportPrzejazdow.txt"));
}

TRaportPrzejazdow::~TRaportPrzejazdow() = default;

// The list belongs to m_dostep. Stays and segments keep both indexes and addresses into it, so it
// must not change while they are in use.
const std::vector<TRekZdarzenieStare> &TRaportPrzejazdow::Pozycje() const
{
    return m_dostep->Zdarzenia;
}

QString TRaportPrzejazdow::t(const char *klucz, const char *domyslny) const
{
    return PomoceVL::SlownikTekstLub(Slownik, klucz, domyslny);
}

// Stays and segments are left alone here; Wyznacz clears them right after, once the rows that
// point to them are gone.
void TRaportPrzejazdow::Wyczysc()
{
    Wiersze.clear();
    Ulice.clear();
    m_kierowcy->WyczyscZmiany();
    WyczyscZaznaczenie();
}

TRaportPrzejazdow::Wynik TRaportPrzejazdow::Wyznacz(TDateTime od, TDateTime do_)
{
    Wyczysc();
    Pobyty.clear();
    Odcinki.clear();
    m_dostep->IdPojazdu = IdPojazdu;
    m_dostep->Od = od;
    m_dostep->Do = do_;
    if (m_dostep->PobierzZdarzenia(1, false) == 1)
        return Wynik::BrakPojazdu;
    // Decoded here and not in Oblicz, so running Oblicz again reuses the streets already found
    // instead of decoding the route a second time.
    if (Opcje.Ulice)
        WyznaczUlice();
    if (Pozycje().empty())
        return Wynik::BrakPozycji;
    Oblicz();
    return Wynik::OK;
}

// The order matters. Drives are split by driver before distances are measured, so each piece gets
// its own distance. Rows copy those distances and therefore come later. Notes are looked up by row
// start, and decoded addresses replace placeholders, so both need finished rows.
void TRaportPrzejazdow::Oblicz()
{
    // Rows go first because they point to the stays and segments that the next steps destroy and
    // rebuild.
    Wiersze.clear();
    m_kierowcy->WyczyscZmiany();
    if (Opcje.Identyfikacja) {
        m_kierowcy->Pozycje = &Pozycje();
        m_kierowcy->IdPojazdu = IdPojazdu;
        m_kierowcy->WyznaczZmiany(false);
    }
    WyznaczPobyty();
    WyznaczOdcinki();
    PrzypiszKierowcow();
    WyznaczDystanseIAdresy();
    ZbudujWiersze();
    PobierzUwagi();
    DekodujAdresyWierszy();
}

// Fills Ulice with the decoded route. The callbacks ZrodloAdresow and Dekoder take precedence;
// without them the vector map and its standard decoder are used. With no decoder, or when the user
// declines, Ulice stays empty and the report simply has no street rows.
void TRaportPrzejazdow::WyznaczUlice()
{
    Ulice.clear();
    const velmo::ZrodloAdresowTrasy zrodlo
            = ZrodloAdresow ? ZrodloAdresow() : velmo::ZrodloAdresowTrasy::MapaWektorowa;
    const std::shared_ptr<velmo::DekoderTrasy> dekoder
            = Dekoder ? Dekoder(zrodlo) : velmo::dekoderTrasy(zrodlo);
    if (!dekoder)
        return;
    if (zrodlo == velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej) {
        // the outside program is slow: a long route is decoded only when the user wants it
        static bool zajety = false;
        // The flag is static and so shared by all report objects: a call arriving while an outside
        // decoding runs gives up with no streets.
        if (zajety)
            return;
        if (Pozycje().size() > std::size_t(kPytanieOPozycje)) {
            const QString pytanie = t("dial4", "Liczba pozycji jest bardzo duża.") + u'\r'
                                    + t("dial4b", "Dekodowanie adresów może trwać długo.") + u'\r'
                                    + t("dial4c", "Czy kontynuować?");
            if (!velmo::ui().askYesNo(pytanie, QStringLiteral("Przejazdy")))
                return;
        }
        zajety = true;
        // The destructor clears the flag on leaving the block, also when the decoder throws;
        // otherwise later calls would be turned away.
        struct Zwolnij { ~Zwolnij() { zajety = false; } } zwolnij;
        Ulice = dekoder->DekodujTrase(IdPojazdu, Pozycje());
        return;
    }
    Ulice = dekoder->DekodujTrase(IdPojazdu, Pozycje());
}

// Turns area changes into stays. A stay runs from one change to the next, and the last one to the
// final position. The minimum in Typ1 filters those closed by a following change; the last is
// judged by the number of positions after it.
void TRaportPrzejazdow::WyznaczPobyty()
{
    Pobyty.clear();
    const auto &p = Pozycje();
    m_obszary->Pozycje = &p;
    m_obszary->WyznaczZmiany();
    // Reread at each run, and before Typ1 is used below, so edited minimums take effect at the
    // next calculation.
    RPPrzejazdowMinCzasObsz::Wczytaj(m_obszary->Obszary().ObszaryDoZmiany());
    const auto &z = m_obszary->Zmiany;
    const auto pobyt = [&](const TRekDetekcjaObszarow &a, int koniec) {
        // A change with id 0 opens no stay, though it still ends the one before it.
        if (a.IdObszaru == 0)
            return;
        auto s = std::make_unique<TRekPobytObszaru>();
        s->PierwszaPozycja = a.Pozycja;
        s->PierwszyIndeks = a.Indeks;
        s->KoncowyIndeks = koniec;
        s->KoncowaPozycja = &p[std::size_t(koniec)];
        // Borrowed from m_obszary->Zmiany, which must not be altered while the stays are in use.
        s->Zmiana = &a;
        const std::int32_t m = minuty(s->PierwszaPozycja->Czas(), s->KoncowaPozycja->Czas());
        // A limit of 0 or less is no limit. With a maximum of 30, a stay of 45 minutes gives
        // PonadMax 15; with a minimum of 20, one of 12 minutes gives PonizejMin 8.
        if (a.MaxPobyt > 0)
            s->PonadMax = std::max(0, m - a.MaxPobyt);
        if (a.MinPobyt > 0)
            s->PonizejMin = std::max(0, a.MinPobyt - m);
        s->Teksty = cut(a.Tekst1 + u' ' + a.Tekst2, 80);
        Pobyty.push_back(std::move(s));
    };
    for (std::size_t i = 1; i < z.size(); ++i) {
        const TRekDetekcjaObszarow &poprz = z[i - 1];
        const std::int32_t min = poprz.Obszar ? poprz.Obszar->Typ1 : -1;
        // With a minimum of 5, a stay of 4 minutes is dropped and one of exactly 5 is kept. A
        // change without an area record has no minimum.
        if (min == -1 || minuty(poprz.Pozycja->Czas(), z[i].Pozycja->Czas()) >= min)
            pobyt(poprz, z[i].Indeks);
    }
    // the last area entered counts only with some positions after it: an entry right at the end
    // of the data says nothing of the stay
    if (!z.empty() && z.back().Indeks < int(p.size()) - kOstatniePozycje)
        pobyt(z.back(), int(p.size()) - 1);
}

// Finds the stops first and then fills the gaps with drives. Each episode from m_jazda becomes a
// stop or a halt by its share of ignition-on time, and is dropped if shorter than the minimum for
// its kind. Indexes decide where the neighbouring drives begin and end; the position pointers give
// the times shown.
void TRaportPrzejazdow::WyznaczOdcinki()
{
    Odcinki.clear();
    const auto &p = Pozycje();
    const int n = int(p.size());
    if (n == 0)
        return;
    m_jazda->Pozycje = &p;
    m_jazda->WyznaczPostoje(Opcje.ProgPredkosci, Opcje.MinCzasGrupy, Opcje.NieWykrywajZatrzyman);
    std::vector<std::unique_ptr<TRekOdcinekRaportu>> postoje;
    for (const TRekOdcinek &e : m_jazda->Epizody) {
        auto s = std::make_unique<TRekOdcinekRaportu>();
        s->Rodzaj = Postoj;
        s->PierwszyIndeks = e.PierwszyIndeks;
        s->PierwszaPozycja = &p[std::size_t(e.PierwszyIndeks)];
        // Without halt detection a stop lasts until the first ignition-on position at or after the
        // episode's end. If none follows, the episode's own end stands.
        if (Opcje.NieWykrywajZatrzyman) {
            int k = e.OstatniIndeks;
            while (k < n && !zaplon(p[std::size_t(k)]))
                ++k;
            s->KoncowyIndeks = k < n ? k : e.OstatniIndeks;
            s->KoncowaPozycja = &p[std::size_t(s->KoncowyIndeks)];
        } else {
            // Here only the index may move, by up to two positions, to where the ignition is on.
            // The end time stays at the episode's last position, while the next drive starts from
            // the moved index.
            s->KoncowyIndeks = e.OstatniIndeks;
            for (int k = e.OstatniIndeks; k <= e.OstatniIndeks + 2 && k < n; ++k)
                if (zaplon(p[std::size_t(k)])) {
                    s->KoncowyIndeks = k;
                    break;
                }
            s->KoncowaPozycja = &p[std::size_t(e.OstatniIndeks)];
        }
        std::int64_t wl = 0, wyl = 0;
        for (int k = s->PierwszyIndeks + 1; k <= s->KoncowyIndeks; ++k) {
            // Each interval counts towards the ignition state at its later position.
            const std::int64_t sek = Robocze::RoznicaSekund(
                    true, p[std::size_t(k)].Czas() - p[std::size_t(k - 1)].Czas());
            (zaplon(p[std::size_t(k)]) ? wl : wyl) += sek;
        }
        // With 30 seconds on and 90 off the share is 3000 / 120 = 25. An episode without any
        // duration gets 100, which also avoids dividing by zero.
        s->ProcentZaplonu = wl + wyl == 0 ? 100 : std::int32_t(wl * 100 / (wl + wyl));
        const std::int32_t m = minuty(s->PierwszaPozycja->Czas(), s->KoncowaPozycja->Czas());
        if (s->ProcentZaplonu < kProcentZatrzymania) {
            if (m < Opcje.MinCzasPostoju)
                continue;
        } else {
            s->Rodzaj = Zatrzymanie;
            if (m < Opcje.MinCzasZatrzymania)
                continue;
        }
        // For a stop or halt this is the counter reading at its start, not a distance;
        // TekstKomorki prints it as the odometer.
        s->Dystans2 = s->PierwszaPozycja->DS2();
        postoje.push_back(std::move(s));
    }
    // the drives are built after the filtering, so a dropped stop joins its two drives
    const auto jazda = [&](int od, int do_) {
        auto s = std::make_unique<TRekOdcinekRaportu>();
        s->Rodzaj = Jazda;
        s->PierwszyIndeks = od;
        s->KoncowyIndeks = do_;
        // Neighbouring segments share their boundary position, so a drive starts at the very
        // position where the stop before it ended.
        s->PierwszaPozycja = &p[std::size_t(od)];
        s->KoncowaPozycja = &p[std::size_t(do_)];
        Odcinki.push_back(std::move(s));
    };
    if (postoje.empty()) {
        // With no stops left, the whole list is one drive, provided there are at least three
        // positions.
        if (n >= 3)
            jazda(0, n - 1);
        return;
    }
    if (postoje.front()->PierwszyIndeks >= 1)
        jazda(0, postoje.front()->PierwszyIndeks);
    for (std::size_t i = 0; i < postoje.size(); ++i) {
        // Read before the move below, after which postoje[i] is null.
        const int koniec = postoje[i]->KoncowyIndeks;
        Odcinki.push_back(std::move(postoje[i]));
        if (i + 1 < postoje.size()) {
            // Stops that touch or overlap by index get no drive between them.
            if (koniec < postoje[i + 1]->PierwszyIndeks)
                jazda(koniec, postoje[i + 1]->PierwszyIndeks);
        } else if (koniec + 1 < n - 1) {
            // The closing drive needs a position between its ends: with 10 positions, a stop
            // ending at index 7 is followed by a drive from 7 to 9, one ending at 8 by none.
            jazda(koniec, n - 1);
        }
    }
}

// Gives drives their drivers and splits a drive wherever the driver changes on the way. The list
// is rebuilt in the same order, with other segments passed through untouched. It relies on both
// segments and changes running in time order.
void TRaportPrzejazdow::PrzypiszKierowcow()
{
    if (!Opcje.Identyfikacja)
        return;
    const auto &z = m_kierowcy->Zmiany;
    if (z.empty())
        return;
    const auto &p = Pozycje();
    std::size_t biezacy = 0;
    std::vector<std::unique_ptr<TRekOdcinekRaportu>> wynik;
    for (auto &s : Odcinki) {
        if (s->Rodzaj != Jazda) {
            wynik.push_back(std::move(s));
            continue;
        }
        const TDateTime start = s->PierwszaPozycja->Czas();
        const TDateTime koniec = s->KoncowaPozycja->Czas();
        // Ends up as the last change at or before the start of the drive; if there is none, the
        // drive keeps no driver.
        const TRekZmianaKierowcy *wSile = nullptr;
        for (std::size_t k = biezacy; k < z.size() && z[k].Pozycja->Czas() <= start; ++k)
            wSile = &z[k];
        std::size_t k = biezacy;
        while (k < z.size() && z[k].Pozycja->Czas() <= start)
            ++k;
        // the changes strictly inside the drive cut it into pieces
        while (k < z.size() && z[k].Pozycja->Czas() < koniec) {
            // The copy becomes the part before the change, and s shrinks to the rest. A drive from
            // 8:00 to 10:00 with a change at 9:00 gives 8:00 to 9:00 for the earlier driver and
            // 9:00 to 10:00 for the new one.
            auto kawalek = std::make_unique<TRekOdcinekRaportu>(*s);
            kawalek->KoncowyIndeks = z[k].Indeks;
            kawalek->KoncowaPozycja = &p[std::size_t(z[k].Indeks)];
            if (wSile) {
                kawalek->Kierowcy = wSile->Biezacy;
                kawalek->NazwyKierowcow = wSile->Nazwy;
            }
            s->PierwszyIndeks = z[k].Indeks;
            s->PierwszaPozycja = kawalek->KoncowaPozycja;
            wynik.push_back(std::move(kawalek));
            wSile = &z[k];
            // Points at the change now in force, not past it, so the next drive still finds its
            // driver when the search starts here.
            biezacy = k;
            ++k;
        }
        if (wSile) {
            s->Kierowcy = wSile->Biezacy;
            s->NazwyKierowcow = wSile->Nazwy;
        }
        wynik.push_back(std::move(s));
    }
    Odcinki = std::move(wynik);
}

QString TRaportPrzejazdow::TekstAdresu(const QString &kraj, const QString &region,
                                       const QString &pelny)
{
    return cut(CacheGeo::TekstZKrajem(kraj, region, pelny), 80);
}

// Drives get distances, the other segments an address. For the vector map the address is only a
// placeholder, which DekodujAdresyWierszy replaces later; for other sources the callback is asked
// at once for the segment's first position.
void TRaportPrzejazdow::WyznaczDystanseIAdresy()
{
    const bool adresy = Opcje.InformacjaOPozycji || Opcje.Ulice;
    const bool serwer = !ZrodloAdresow || ZrodloAdresow() == velmo::ZrodloAdresowTrasy::MapaWektorowa;
    for (auto &s : Odcinki) {
        if (s->Rodzaj == Jazda) {
            const R &a = *s->PierwszaPozycja, &b = *s->KoncowaPozycja;
            // Clamped because a counter may run back, for example after a reset: from 120000 down
            // to 300 gives 0, not a negative distance.
            s->Dystans1 = std::max(0, b.DS1() - a.DS1());
            s->Dystans2 = std::max(0, b.DS2() - a.DS2());
            s->Dystans3 = std::max(0, b.DS3() - a.DS3());
        } else if (adresy) {
            if (serwer) {
                const QString n = QStringLiteral("Nie wyznaczono");
                s->Adres = TekstAdresu(n, n, n);
            } else {
                const TRekAdresPozycji a = AdresZewnetrzny ? AdresZewnetrzny(*s->PierwszaPozycja)
                                                           : TRekAdresPozycji{};
                s->Adres = TekstAdresu(a.Kraj, a.Wojewodztwo, a.PelnyAdres);
            }
        }
    }
}

// Inserts by binary search, which needs Wiersze sorted by Start. It may therefore be used only
// until the summary rows are appended.
void TRaportPrzejazdow::wstaw(std::unique_ptr<TRekWierszPrzejazdow> w)
{
    // before the first row of a later start: rows of one time keep the order they came in
    const auto it = std::upper_bound(Wiersze.begin(), Wiersze.end(), w->Start,
                                     [](TDateTime s, const auto &r) { return s < r->Start; });
    Wiersze.insert(it, std::move(w));
}

// Builds the timed rows first, then the separator and the summaries. Stays, segments, streets and
// fuel events are inserted in that order, so among rows with the same start a stay stands above a
// stop, and a stop above a fuel event.
void TRaportPrzejazdow::ZbudujWiersze()
{
    Wiersze.clear();
    const auto &p = Pozycje();
    const bool adresy = Opcje.InformacjaOPozycji || Opcje.Ulice;
    for (const auto &s : Pobyty) {
        auto w = std::make_unique<TRekWierszPrzejazdow>();
        w->Rodzaj = PobytObszar;
        w->Pobyt = s.get();
        w->Start = s->PierwszaPozycja->Czas();
        w->Koniec = s->KoncowaPozycja->Czas();
        wstaw(std::move(w));
    }
    for (const auto &s : Odcinki) {
        auto w = std::make_unique<TRekWierszPrzejazdow>();
        w->Rodzaj = s->Rodzaj;
        w->Odcinek = s.get();
        w->Start = s->PierwszaPozycja->Czas();
        w->Koniec = s->KoncowaPozycja->Czas();
        w->Dystans2 = s->Dystans2;
        w->Dystans3 = s->Dystans3;
        wstaw(std::move(w));
    }
    if (Opcje.Ulice && !Ulice.empty()) {
        // Only stops interrupt a street; it runs on across a halt.
        std::vector<const TRekOdcinekRaportu *> postoje;
        for (const auto &s : Odcinki)
            if (s->Rodzaj == Postoj)
                postoje.push_back(s.get());
        std::size_t j = 0;
        const auto ulica = [&](TDateTime od, TDateTime do_, const QString &tekst) {
            // Drops empty and reversed stretches, so the loop below need not test for a stop that
            // begins right at the start of a street.
            if (do_ <= od)
                return;
            auto w = std::make_unique<TRekWierszPrzejazdow>();
            w->Rodzaj = Ulica;
            w->Start = od;
            w->Koniec = do_;
            w->Adres = tekst;
            wstaw(std::move(w));
        };
        // Each entry lasts until the next one, so the last entry serves only as an end.
        for (std::size_t i = 0; i + 1 < Ulice.size(); ++i) {
            const velmo::TPrzejazdUlica &a = Ulice[i], &b = Ulice[i + 1];
            const QString tekst = TekstAdresu(a.Kraj, a.CzescMiasta, a.PelnyAdres);
            // a stretch never covers a stop: it starts after a stop still going on at a and
            // ends where one that lasts beyond b begins
            while (j < postoje.size() && postoje[j]->KoncowaPozycja->Czas() < a.Czas)
                ++j;
            TDateTime od = a.Czas + kSekunda;
            std::size_t k = j;
            bool przerwane = false;
            // For a street from 10:00:00 to 10:30:00 with a stop from 10:10:00 to 10:15:00, the
            // rows are 10:00:01 to 10:10:00 and 10:15:01 to 10:30:00.
            for (; k < postoje.size() && postoje[k]->PierwszaPozycja->Czas() < b.Czas; ++k) {
                const TDateTime ps = postoje[k]->PierwszaPozycja->Czas();
                const TDateTime pk = postoje[k]->KoncowaPozycja->Czas();
                ulica(od, std::min(ps, b.Czas), tekst);
                // The stop outlasts this street, so nothing is left to show after it.
                if (pk > b.Czas) {
                    przerwane = true;
                    break;
                }
                od = std::max(od, pk + kSekunda);
            }
            if (!przerwane)
                ulica(od, b.Czas, tekst);
            // After a break k is the stop still going on, which the next street must see again;
            // otherwise it is the first stop starting at or after b.
            j = k;
        }
    }
    m_tankowania->WyczyscEpizody();
    m_tankowania->Pozycje = &p;
    m_tankowania->IdPojazdu = IdPojazdu;
    m_tankowania->ZbierzEpizody();
    const bool serwer = !ZrodloAdresow || ZrodloAdresow() == velmo::ZrodloAdresowTrasy::MapaWektorowa;
    for (const TRekEpizodTankowania &e : m_tankowania->Epizody) {
        auto w = std::make_unique<TRekWierszPrzejazdow>();
        w->Rodzaj = e.Rodzaj == 1 ? Tankowanie : Ubytek;
        w->Pozycja = e.Pozycja;
        w->Start = e.Pozycja->Czas();
        // The kind of row tells a gain from a loss, so the amount is unsigned: 40 before and 62.7
        // after gives 23 litres.
        w->Litry = std::int32_t(std::lround(std::fabs(e.PoziomPo - e.PoziomPrzed)));
        w->Dystans2 = e.Pozycja->DS2();
        if (adresy) {
            if (serwer) {
                const QString n = QStringLiteral("Nie wyznaczono");
                w->Adres = TekstAdresu(n, n, n);
            } else {
                const TRekAdresPozycji a
                        = AdresZewnetrzny ? AdresZewnetrzny(*e.Pozycja) : TRekAdresPozycji{};
                w->Adres = TekstAdresu(a.Kraj, a.Wojewodztwo, a.PelnyAdres);
            }
        }
        wstaw(std::move(w));
    }
    // the summary rows
    auto sep = std::make_unique<TRekWierszPrzejazdow>();
    // Marks the end of the timed rows; limitujZaznaczenie looks for it to keep the selection above
    // the summaries.
    sep->Rodzaj = Separator;
    Wiersze.push_back(std::move(sep));
    auto sj = std::make_unique<TRekWierszPrzejazdow>();
    auto sp = std::make_unique<TRekWierszPrzejazdow>();
    auto sz = std::make_unique<TRekWierszPrzejazdow>();
    sj->Rodzaj = SumaJazd;
    sp->Rodzaj = SumaPostojow;
    sz->Rodzaj = SumaZatrzyman;
    sp->Numer = sz->Numer = -1;
    std::int64_t d1 = 0, d2 = 0, d3 = 0;
    for (const auto &s : Odcinki) {
        // Whole minutes are added segment by segment, so the totals match the sum of the durations
        // shown in the rows.
        const std::int32_t m = minuty(s->PierwszaPozycja->Czas(), s->KoncowaPozycja->Czas());
        if (s->Rodzaj == Jazda) {
            d1 += s->Dystans1;
            d2 += s->Dystans2;
            d3 += s->Dystans3;
            sj->Minuty += m;
        } else if (s->Rodzaj == Postoj) {
            sp->Minuty += m;
        } else {
            sz->Minuty += m;
        }
    }
    // The first counter's total travels in Numer; TekstKomorki reads it back from there as the
    // first distance.
    sj->Numer = p.empty() ? 0 : std::int32_t(d1);
    sj->Dystans2 = std::int32_t(d2);
    sj->Dystans3 = std::int32_t(d3);
    Wiersze.push_back(std::move(sj));
    Wiersze.push_back(std::move(sp));
    Wiersze.push_back(std::move(sz));
    // the area summaries, each with its visits under it in display order
    const std::size_t poczatekSum = Wiersze.size();
    // Wiersze is sorted by now, so the visits collected here are in time order and the areas
    // appear in order of first visit.
    std::vector<const TRekPobytObszaru *> wKolejnosci;
    for (const auto &w : Wiersze)
        if (w->Rodzaj == PobytObszar)
            wKolejnosci.push_back(w->Pobyt);
    for (const TRekPobytObszaru *s : wKolejnosci) {
        TRekWierszPrzejazdow *suma = nullptr;
        // The search stays within the area summaries, which begin at poczatekSum, and matches them
        // by area id.
        for (std::size_t i = Wiersze.size(); i-- > poczatekSum;)
            if (Wiersze[i]->Zmiana && Wiersze[i]->Zmiana->IdObszaru == s->Zmiana->IdObszaru) {
                suma = Wiersze[i].get();
                break;
            }
        if (!suma) {
            auto w = std::make_unique<TRekWierszPrzejazdow>();
            w->Rodzaj = SumaObszaru;
            // The first visit's change supplies the name and texts of the summary.
            w->Zmiana = s->Zmiana;
            suma = w.get();
            Wiersze.push_back(std::move(w));
        }
        ++suma->Numer;
        suma->Minuty += minuty(s->PierwszaPozycja->Czas(), s->KoncowaPozycja->Czas());
    }
    std::vector<std::unique_ptr<TRekWierszPrzejazdow>> sumy;
    // The summaries are taken out so that each can go back with its visits right below it. Visits
    // to A, B and A give: A with count 2, its visits 1 and 2, B with count 1, its visit 1.
    for (std::size_t i = poczatekSum; i < Wiersze.size(); ++i)
        sumy.push_back(std::move(Wiersze[i]));
    Wiersze.resize(poczatekSum);
    for (auto &suma : sumy) {
        // Taken before the move, which leaves suma null.
        const std::int32_t id = suma->Zmiana->IdObszaru;
        Wiersze.push_back(std::move(suma));
        std::int32_t nr = 0;
        for (const TRekPobytObszaru *s : wKolejnosci) {
            if (s->Zmiana->IdObszaru != id)
                continue;
            auto w = std::make_unique<TRekWierszPrzejazdow>();
            w->Rodzaj = Wizyta;
            w->Pobyt = s;
            w->Start = s->PierwszaPozycja->Czas();
            w->Koniec = s->KoncowaPozycja->Czas();
            w->Numer = ++nr;
            Wiersze.push_back(std::move(w));
        }
    }
}

// Notes are keyed by vehicle and row start, not by row kind, so a stay and a stop that begin at
// the same moment show the same note. The report's own cache is preferred to the global one; with
// neither, the notes stay empty.
void TRaportPrzejazdow::PobierzUwagi()
{
    TOCacheUwag *u = Uwagi ? Uwagi : OCacheUwag;
    if (!u)
        return;
    for (auto &w : Wiersze)
        w->Uwaga = u->PobierzUwage(kRodzajUwag, IdPojazdu, w->Start, 0).tekst;
}

// Looks up the addresses of stops, halts and fuel events in one batch. It runs for the same source
// that made the earlier steps write placeholders, and only if a decoding callback is set.
void TRaportPrzejazdow::DekodujAdresyWierszy()
{
    if (!(Opcje.InformacjaOPozycji || Opcje.Ulice) || !DekodujAdresy)
        return;
    if (ZrodloAdresow && ZrodloAdresow() != velmo::ZrodloAdresowTrasy::MapaWektorowa)
        return;
    std::vector<TRekZapytanieAdresu> zapytania;
    std::vector<TRekWierszPrzejazdow *> wiersze;
    for (auto &w : Wiersze) {
        const R *poz = nullptr;
        if ((w->Rodzaj == Postoj || w->Rodzaj == Zatrzymanie) && w->Odcinek)
            poz = w->Odcinek->PierwszaPozycja;
        else if (w->Rodzaj == Tankowanie || w->Rodzaj == Ubytek)
            poz = w->Pozycja;
        if (!poz)
            continue;
        TRekZapytanieAdresu z;
        z.Szerokosc = Robocze::DDMMNaStopnie(poz->SzerokoscDDMM(), poz->SzerokoscUlamek());
        z.Dlugosc = Robocze::DDMMNaStopnie(poz->DlugoscDDMM(), poz->DlugoscUlamek());
        // Queries and rows are added in step, so index i names the same pair in both lists. The
        // callback must fill the answers in place and keep the order.
        z.Klucz = zapytania.size();
        w->ZapytanieAdresu = std::int32_t(zapytania.size());
        zapytania.push_back(z);
        wiersze.push_back(w.get());
    }
    if (zapytania.empty())
        return;
    velmo::ui().progressShow(QStringLiteral("Decoding..."), 0);
    const int wynik = DekodujAdresy(zapytania);
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        TRekWierszPrzejazdow *w = wiersze[i];
        const TRekAdresPozycji &a = zapytania[i].Adres;
        const QString tekst = TekstAdresu(a.Kraj, a.Wojewodztwo, a.PelnyAdres);
        // Reset for failed lookups too, since the query list ends with this method.
        w->ZapytanieAdresu = -1;
        // an address not found keeps the placeholder, so a failed lookup is seen as one
        if (wynik != 0 || a.pusty())
            continue;
        // TekstKomorki reads a stop's address from its segment but a fuel event's from the row, so
        // the result goes where it is read. The segments in Odcinki are not const themselves,
        // which makes the cast valid.
        if (w->Odcinek)
            const_cast<TRekOdcinekRaportu *>(w->Odcinek)->Adres = tekst;
        else
            w->Adres = tekst;
    }
    velmo::ui().progressHide();
}

// --- the grid ---

int TRaportPrzejazdow::LiczbaWierszySiatki() const
{
    // One more than the rows, for the header. With fewer than three rows the grid has the header
    // and a single line.
    return Wiersze.size() < 3 ? 2 : int(Wiersze.size()) + 1;
}

const TRekWierszPrzejazdow *TRaportPrzejazdow::WierszSiatki(int wiersz) const
{
    // Grid row 0 is the header, so grid row 1 is Wiersze[0]; the header and rows past the end give
    // null.
    if (wiersz < 1 || wiersz > int(Wiersze.size()))
        return nullptr;
    return Wiersze[std::size_t(wiersz - 1)].get();
}

QString TRaportPrzejazdow::TekstNaglowka(int k) const
{
    static const char *const dom[kKolumny] = {"", "Rodzaj", "Od", "Do", "Czas", "Dystans",
                                                "Uwagi", "Opis"};
    // Column 5 asks for "skol5". The index k must be below kKolumny, as it also picks the default
    // text.
    const QByteArray klucz = "skol" + QByteArray::number(k);
    return t(klucz.constData(), dom[k]);
}

// Columns 1 to 7 are kind, from, to, duration, distance, notes and description. A combination not
// handled below falls through to an empty text. Export and print use the same texts as the grid.
QString TRaportPrzejazdow::TekstKomorki(const TRekWierszPrzejazdow &w, int k) const
{
    if (k == 0)
        return {};
    const int r = w.Rodzaj;
    const auto dystans = [&](std::int64_t d1, std::int64_t d2, std::int64_t d3, const char *sep) -> QString {
        // With Jednolity set one source is shown, and a setting other than 1 or 3 means the second
        // counter; otherwise the three distances are joined by the separator.
        if (Opcje.Jednolity)
            return km(Opcje.ZrodloDystansu == 1 ? d1 : Opcje.ZrodloDystansu == 3 ? d3 : d2);
        const QString s = QString::fromLatin1(sep);
        return QString(km(d1) + s + km(d2) + s + km(d3));
    };
    const auto licznik = [](std::int32_t ds2) -> QString {
        // Integer division cuts to full kilometres: 123987 becomes "123km".
        return QStringLiteral("Licznik: ") + QString::number(ds2 / 1000) + QStringLiteral("km");
    };
    switch (r) {
    case Jazda:
    case Postoj:
    case Zatrzymanie: {
        const TRekOdcinekRaportu &s = *w.Odcinek;
        switch (k) {
        case 1:
            return QString(11, u' ')
                   + (r == Jazda ? t("wier1", "Jazda")
                      : r == Postoj ? t("wier2", "Postój")
                                    : t("sZatrzymanie", "Zatrzymanie"));
        case 2: return dt(s.PierwszaPozycja->Czas());
        case 3: return dt(s.KoncowaPozycja->Czas());
        case 4: return dhm(minuty(s.PierwszaPozycja->Czas(), s.KoncowaPozycja->Czas()));
        case 5: return r == Jazda ? dystans(s.Dystans1, s.Dystans2, s.Dystans3, "/") : QString();
        // With WybranyTutaj set, the odometer replaces the note on stops and halts; on fuel events
        // it is appended to the note instead.
        case 6: return r != Jazda && WybranyTutaj ? licznik(s.Dystans2) : w.Uwaga;
        case 7: return r == Jazda ? s.NazwyKierowcow : s.Adres;
        }
        break;
    }
    case PobytObszar: {
        const TRekPobytObszaru &s = *w.Pobyt;
        switch (k) {
        case 1: return s.Zmiana->Nazwa;
        case 2: return dt(s.PierwszaPozycja->Czas());
        case 3: return dt(s.KoncowaPozycja->Czas());
        case 4: return dhm(minuty(s.PierwszaPozycja->Czas(), s.KoncowaPozycja->Czas()));
        case 6: {
            QString x;
            // An exceeded maximum takes precedence over an unmet minimum, and the user's note
            // follows whichever is shown.
            if (s.PonadMax > 0)
                x = QStringLiteral("MaxT: ") + QString::fromLatin1(Robocze::MinutyNaGGMM(s.PonadMax));
            else if (s.PonizejMin > 0)
                x = QStringLiteral("MinT: ") + QString::fromLatin1(Robocze::MinutyNaGGMM(s.PonizejMin));
            if (x.isEmpty())
                return w.Uwaga;
            return w.Uwaga.isEmpty() ? x : x + u' ' + w.Uwaga;
        }
        case 7: return s.Teksty;
        }
        break;
    }
    case Ulica:
        switch (k) {
        case 1: return QString(16, u' ') + t("wier20", "Ulica");
        case 2: return dt(w.Start);
        case 3: return dt(w.Koniec);
        case 4: return dhms(w.Start, w.Koniec);
        case 6: return w.Uwaga;
        case 7: return w.Adres;
        }
        break;
    case Tankowanie:
    case Ubytek:
        switch (k) {
        case 1: return r == Tankowanie ? t("sTankowanie", "Tankowanie") : t("sUbytek", "Ubytek");
        case 2: return dt(w.Start);
        case 5: return QString::number(w.Litry) + u'L';
        case 6: return WybranyTutaj ? w.Uwaga + licznik(w.Dystans2) : w.Uwaga;
        case 7: return w.Adres;
        }
        break;
    case SumaObszaru:
        switch (k) {
        case 1: return w.Zmiana->Nazwa;
        case 4: return dhm(w.Minuty);
        // For an area summary the distance column carries the number of visits.
        case 5: return QString::number(w.Numer);
        case 6: return w.Uwaga;
        case 7: return w.Zmiana->Tekst1 + u' ' + w.Zmiana->Tekst2;
        }
        break;
    case SumaJazd:
    case SumaPostojow:
    case SumaZatrzyman:
        switch (k) {
        case 1:
            return r == SumaJazd ? t("wier5", "Suma jazd")
                   : r == SumaPostojow ? t("wier6", "Suma postojów")
                                       : t("sZatrzymanie", "Zatrzymanie");
        case 4: return dhm(w.Minuty);
        case 5: return r == SumaJazd ? dystans(w.Numer, w.Dystans2, w.Dystans3, " / ") : QString();
        case 6: return w.Uwaga;
        }
        break;
    case Wizyta:
        switch (k) {
        case 2: return dt(w.Start);
        case 3: return dt(w.Koniec);
        case 4: return dhms(w.Start, w.Koniec);
        case 5: return QString::number(w.Numer);
        case 6: return w.Uwaga;
        }
        break;
    case Separator:
        switch (k) {
        case 1: return t("wier10", "Podsumowanie");
        case 2:
        case 3: return QStringLiteral("--------------");
        case 4:
        case 5: return QStringLiteral("------");
        case 6: return QStringLiteral("----------");
        case 7: return QString(32, u'-');
        }
        break;
    }
    return {};
}

velmo::TColor TRaportPrzejazdow::KolorTla(const TRekWierszPrzejazdow &w) const
{
    if (w.Rodzaj == Separator)
        return kKolorSeparatora;
    // Row kinds double as the keys of the colour slots; a kind without a slot gets white.
    const int slot = TRekKoloryRPPrzejazdow::Slot(w.Rodzaj);
    return slot < 0 ? velmo::kKolorBialy : Kolory.Kolory[std::size_t(slot)];
}

velmo::TColor TRaportPrzejazdow::KolorTekstu(const TRekWierszPrzejazdow &w) const
{
    return w.Rodzaj == Separator ? velmo::kKolorBialy : velmo::kKolorCzarny;
}

// --- marking ---

void TRaportPrzejazdow::WyczyscZaznaczenie()
{
    // 'U' is button up, 'D' pressed, 'X' dragging. An end of -1, like any value below 1, marks no
    // rows.
    StanMyszy = 'U';
    WierszNacisniecia = -1;
    Uzbrojone = false;
    ZaznaczOd = ZaznaczDo = -1;
}

void TRaportPrzejazdow::MyszWDol(int wiersz)
{
    // Pressing only notes the row; the marking itself changes in ZmianaKomorki.
    StanMyszy = 'D';
    WierszNacisniecia = wiersz;
}

void TRaportPrzejazdow::MyszWGore()
{
    StanMyszy = 'U';
}

void TRaportPrzejazdow::ZmianaKomorki(int wiersz)
{
    if (StanMyszy == 'U')
        return;
    // The first cell change after a press only arms the marking. Pressing on row 4 and then
    // passing changes to 4, 5 and 7 marks nothing at first, then 4 to 5, then 4 to 7.
    if (StanMyszy == 'D') {
        StanMyszy = 'X';
        Uzbrojone = true;
        return;
    }
    if (Uzbrojone)
        ZaznaczOd = WierszNacisniecia;
    ZaznaczDo = wiersz;
    limitujZaznaczenie();
}

void TRaportPrzejazdow::ZaznaczWszystko()
{
    ZaznaczOd = 1;
    // This is the last grid row; the limit then pulls it up above the separator.
    ZaznaczDo = LiczbaWierszySiatki() - 1;
    limitujZaznaczenie();
}

void TRaportPrzejazdow::OdznaczWszystko()
{
    ZaznaczOd = ZaznaczDo = 0;
    limitujZaznaczenie();
}

// Caps both ends at the last row above the separator. With six timed rows the separator is
// Wiersze[6], in grid row 7, so the cap is 6. The starting value allows for the header, the
// separator and the three totals and gives the same 6 when there are no area summaries.
void TRaportPrzejazdow::limitujZaznaczenie()
{
    // the summary part below the last separator is never marked
    int granica = LiczbaWierszySiatki() - 5;
    for (int i = int(Wiersze.size()); i-- > 0;)
        if (Wiersze[std::size_t(i)]->Rodzaj == Separator) {
            granica = std::min(granica, i); // grid row i + 1 is the separator
            break;
        }
    ZaznaczOd = std::min(ZaznaczOd, granica);
    ZaznaczDo = std::min(ZaznaczDo, granica);
}

bool TRaportPrzejazdow::Zaznaczony(int wiersz) const
{
    if (ZaznaczOd < 1 || ZaznaczDo < 1)
        return false;
    // The ends may be in either order, since dragging upwards leaves ZaznaczOd below ZaznaczDo in
    // the grid.
    return wiersz >= std::min(ZaznaczOd, ZaznaczDo) && wiersz <= std::max(ZaznaczOd, ZaznaczDo);
}

void TRaportPrzejazdow::CzasyWiersza(const TRekWierszPrzejazdow &w, TDateTime &od,
                                     TDateTime &do_) const
{
    switch (w.Rodzaj) {
    case Jazda:
    case Postoj:
    case Zatrzymanie:
        od = w.Odcinek->PierwszaPozycja->Czas();
        do_ = w.Odcinek->KoncowaPozycja->Czas();
        return;
    case PobytObszar:
        od = w.Pobyt->PierwszaPozycja->Czas();
        do_ = w.Pobyt->KoncowaPozycja->Czas();
        return;
    case Ulica:
        od = w.Start;
        do_ = w.Koniec;
        return;
    case Tankowanie:
    case Ubytek:
        // A fuel event is a moment, so both ends are equal; OkresZaznaczenia widens such a span.
        od = do_ = w.Start;
        return;
    default:
        // Rows without a span of their own here, such as separator and summaries, stand for the
        // whole loaded period.
        od = m_dostep->Od;
        do_ = m_dostep->Do;
    }
}

// Gives the start of the upper marked row and the end of the lower one. Without a usable selection
// it falls back to the loaded period, unlike ZakresDoZapisu, which then refuses.
bool TRaportPrzejazdow::OkresZaznaczenia(TDateTime &od, TDateTime &do_) const
{
    const TRekWierszPrzejazdow *a = WierszSiatki(std::min(ZaznaczOd, ZaznaczDo));
    const TRekWierszPrzejazdow *b = WierszSiatki(std::max(ZaznaczOd, ZaznaczDo));
    if (ZaznaczOd < 1 || ZaznaczDo < 1 || Wiersze.size() <= 1 || !a || !b) {
        od = m_dostep->Od;
        do_ = m_dostep->Do;
    } else {
        // Takes the half of each row's span that is not wanted.
        TDateTime x = 0;
        CzasyWiersza(*a, od, x);
        CzasyWiersza(*b, x, do_);
    }
    if (od == 0 || do_ == 0)
        return false;
    // Compares whole minutes, so 10:15:05 and 10:15:40 count as equal and get widened. The small
    // addend keeps a time lying exactly on a minute from being floored into the one before by
    // rounding error.
    if (std::floor(od * 1440 + 1e-7) == std::floor(do_ * 1440 + 1e-7))
        Robocze::PoszerzZakresCzasu(od, do_);
    return true;
}

bool TRaportPrzejazdow::ZakresDoZapisu(TDateTime &od, TDateTime &do_) const
{
    if (ZaznaczOd < 0 || ZaznaczDo < 0 || (ZaznaczOd == 0 && ZaznaczDo == 0) || Wiersze.empty())
        return false;
    // A single 0 is an open end: the first row for the start, the last row for the end. The last
    // row normally belongs to the summaries, so the span then reaches the end of the loaded
    // period.
    const int a = ZaznaczOd == 0 ? 1 : ZaznaczOd;
    const int b = ZaznaczDo == 0 ? int(Wiersze.size()) : ZaznaczDo;
    const TRekWierszPrzejazdow *wa = WierszSiatki(std::min(a, b));
    const TRekWierszPrzejazdow *wb = WierszSiatki(std::max(a, b));
    if (!wa || !wb)
        return false;
    TDateTime x = 0;
    CzasyWiersza(*wa, od, x);
    CzasyWiersza(*wb, x, do_);
    return od != 0 && do_ != 0;
}

bool TRaportPrzejazdow::ZakresDoZapisuJako(TDateTime &od, TDateTime &do_) const
{
    const int n = int(Wiersze.size());
    // Stricter than ZakresDoZapisu: both ends must be actual rows, so open ends are refused, and
    // so is the last row.
    if (ZaznaczOd < 1 || ZaznaczDo < 1 || ZaznaczOd > n - 1 || ZaznaczDo > n - 1)
        return false;
    return ZakresDoZapisu(od, do_);
}

// --- notes, export, print ---

bool TRaportPrzejazdow::UstawUwage(TRekWierszPrzejazdow &w, const QString &tekst)
{
    // Cut before saving, so the row shows the text as it is handed to the cache.
    w.Uwaga = tekst.left(TRekUwaga::kDlugoscTekstu);
    TOCacheUwag *u = Uwagi ? Uwagi : OCacheUwag;
    // The key must match the one in PobierzUwagi, or the note would not be found at the next run.
    // Without a cache the result is false, though the row keeps the new text.
    return u && u->ZapiszUwage(kRodzajUwag, IdPojazdu, w.Start, 0, w.Uwaga, 0, 0);
}

// Header first, then the rows in display order, summaries included. Column 0 is empty in the rows,
// so their lines in the tab-separated file begin with a tab.
QList<QStringList> TRaportPrzejazdow::WierszeEksportu() const
{
    QList<QStringList> wynik;
    QStringList n;
    for (int k = 0; k < kKolumny; ++k)
        n << TekstNaglowka(k);
    wynik << n;
    for (const auto &w : Wiersze) {
        QStringList l;
        for (int k = 0; k < kKolumny; ++k)
            l << TekstKomorki(*w, k);
        wynik << l;
    }
    return wynik;
}

bool TRaportPrzejazdow::EksportTAB(const QString &plik, QString &blad) const
{
    QByteArray tresc;
    for (const QStringList &l : WierszeEksportu())
        tresc += velmo::toCp1250(l.join(u'\t')) + "\r\n";
    // replaced whole: a failed or interrupted write leaves the earlier file, never half of one
    QString powod;
    if (!Robocze::ZapiszPlikCaly(plik, tresc, &powod)) {
        // Set only on failure; after success the caller's text is untouched.
        blad = QStringLiteral("Błąd zapisu pliku: ") + powod;
        return false;
    }
    return true;
}

void TRaportPrzejazdow::DoWydruku(TODrukowanieTekstowe &druk) const
{
    // Cleared first, so printing again does not append a second copy.
    druk.Wyczysc();
    auto n = std::make_unique<TRekWierszDruku>();
    for (int k = 0; k < kKolumny; ++k)
        n->Komorki << TekstNaglowka(k);
    druk.DodajWiersz(std::move(n));
    for (const auto &w : Wiersze) {
        auto r = std::make_unique<TRekWierszDruku>();
        // Data rows take the grid's colours, while the header row above keeps the defaults of its
        // type.
        r->Tlo = KolorTla(*w);
        r->Kolor = KolorTekstu(*w);
        for (int k = 0; k < kKolumny; ++k)
            r->Komorki << TekstKomorki(*w, k);
        druk.DodajWiersz(std::move(r));
    }
}
