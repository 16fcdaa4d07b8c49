/*
 * Turns the events one vehicle recorded in a period into report rows: segments of driving,
 * standing or mixed use, and single-event rows for refuelling, fuel loss, ignition and line
 * changes. Wyznacz reads the events, runs the detectors and calls Oblicz, which cuts the list at
 * the detected events and then fills and trims the rows in several passes. Later passes use fields
 * set by earlier ones, so their order matters. Rows hold plain pointers to events and detector
 * results, which must not change while the rows live.
 */
#include "reporting/vehicleoperation/RaportEksploatacji.h"

#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "maps/CacheGeoThrd.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "platform/UiServices.h"
#include "reporting/episodes/Obsl_DetekcjaTankowan.h"
#include "reporting/episodes/Obsl_PrzekroczeniaPredkosci.h"
#include "reporting/episodes/Obsl_ZmianyKierowcow.h"
#include "reporting/episodes/Obsl_ZmianyLiniWejsciowych.h"
#include "reporting/episodes/Obsl_ZmianyObszarow.h"

#include <algorithm>
#include <map>

namespace {

using R = TRaportEksploatacji;
using W = TRekWierszEksploatacji;
using Z = TRekZdarzenieStare;

// Ignition is read from the lowest bit of the inputs.
bool zaplon(const Z &z)
{
    return (z.Wejscia() & 1) != 0;
}
bool czuwanie(const Z &z)
{
    return z.Stan2() == 2;
}
std::int64_t sekundy(TDateTime od, TDateTime do_)
{
    return Robocze::RoznicaSekund(false, do_ - od);
}
std::int64_t sekundyMax(TDateTime od, TDateTime do_)
{
    return Robocze::RoznicaSekund(true, do_ - od);
}
// Relies on the segment kinds standing together in the enumeration, from Mieszany to Postoj. These
// rows have both a start and an end event.
bool segment(std::int32_t rodzaj)
{
    return rodzaj >= R::Mieszany && rodzaj <= R::Postoj;
}
// Limits instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t i32(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// A mark: the detector results found at one event index.
struct Znacznik
{
    // A pointer stays null when its detector found nothing at the index; a second result of the
    // same kind at one index replaces the first.
    const TRekEpizodTankowania *Tankowanie = nullptr;
    const TRekZmianaLinii *Linia = nullptr;
    const TRekDetekcjaObszarow *Obszar = nullptr;
    const TRekZmianaKierowcy *Kierowca = nullptr;
    const TRekPrzekroczenie *Przekroczenie = nullptr;
};

} // namespace

TRaportEksploatacji::TRaportEksploatacji()
    : m_dostep(std::make_unique<TODostepBDZ>())
    , m_tankowania(std::make_unique<TOObsl_DetekcjaTankowan>())
    , m_linie(std::make_unique<TOObsl_ZmianyLiniWejsciowych>())
    , m_obszary(std::make_unique<TOObsl_ZmianyObszarow>())
    , m_kierowcy(std::make_unique<TOObsl_ZmianyKierowcow>())
    , m_predkosci(std::make_unique<TOObsl_PrzekroczeniaPredkosci>())
{
    Parametry.UstawDomyslne();
    // The map object is made at the first real request. When the address option or setting is
    // missing, the function returns 6 before that and leaves the list as it was.
    DekodujAdresy = [this](std::vector<TRekZapytanieAdresu> &lista) {
        if (!oglowny || !oglowny->OpcjeZaaw.AdrMC() || oglowny->ConfigCfg.VuzIvivor_Adres.isEmpty())
            return 6;
        if (!m_mapa)
            m_mapa = std::make_unique<TOMapaWektorowa>();
        return m_mapa->DekodujAdresy(lista);
    };
    PomoceVL::SlownikWczytaj(Slownik, QStringLiteral("RaportEksploatacja.txt"));
    PomoceEV::DomyslnaKonfiguracjaUrz(Konfiguracja);
    for (int n = 1; n <= 16; ++n) {
        NazwyWl[std::size_t(n - 1)] = QString::number(n) + QStringLiteral(" ON");
        NazwyWyl[std::size_t(n - 1)] = QString::number(n) + QStringLiteral(" OFF");
    }
}

// Defined here, where the owned detector types are complete, as unique_ptr needs for deleting
// them.
TRaportEksploatacji::~TRaportEksploatacji() = default;

// The list belongs to the reader and is refilled by the next reading; the rows point into it.
const std::vector<TRekZdarzenieStare> &TRaportEksploatacji::Zdarzenia() const
{
    return m_dostep->Zdarzenia;
}

QString TRaportEksploatacji::Tekst(const char *klucz, const char *domyslny) const
{
    return PomoceVL::SlownikTekstLub(Slownik, klucz, domyslny);
}

// Source 1 uses DS1 and 3 uses DS3; every other value falls back to DS2.
std::int32_t TRaportEksploatacji::licznik(const Z &z) const
{
    switch (Parametry.ZrodloDystansu) {
    case 1:
        return z.DS1();
    case 3:
        return z.DS3();
    default:
        return z.DS2();
    }
}

// Adds the century and the seconds to the typed texts, so 06:30 is read as 06:30:00. Od and Do
// change only when both moments parse; otherwise the former period stays.
bool TRaportEksploatacji::UstawOkres(QByteArrayView odData, QByteArrayView odCzas,
                                     QByteArrayView doData, QByteArrayView doCzas)
{
    const auto moment = [](QByteArrayView data, QByteArrayView czas) {
        const QByteArray d = QByteArray("20") + data.toByteArray();
        const QByteArray t = czas.toByteArray() + ":00";
        return Robocze::TekstyNaDataCzas(d, t);
    };
    const std::optional<TDateTime> poczatek = moment(odData, odCzas);
    const std::optional<TDateTime> koniec = moment(doData, doCzas);
    if (!poczatek || !koniec)
        return false;
    Od = *poczatek;
    Do = *koniec;
    return true;
}

// Replaces the "3 ON" and "3 OFF" style of the constructor with the bare number in both lists.
void TRaportEksploatacji::UstawNazwyStanowWybranych()
{
    for (int n = 1; n <= 16; ++n) {
        NazwyWl[std::size_t(n - 1)] = QString::number(n);
        NazwyWyl[std::size_t(n - 1)] = QString::number(n);
    }
}

// --- reading ---

void TRaportEksploatacji::Wyznacz(std::int32_t idPojazdu, const QString &okres)
{
    if (!OCacheDanychB || !OCacheDanychB->KonfiguracjaUrzadzenia(idPojazdu, Konfiguracja))
        PomoceEV::DomyslnaKonfiguracjaUrz(Konfiguracja);
    // The assignment sets the flag and yields the reference the guard keeps, so the flag is
    // cleared even when an exception leaves the method.
    struct Flaga
    {
        bool &f;
        ~Flaga() { f = false; }
    } flaga{Obliczanie = true};
    PobierzIOblicz(idPojazdu);
    // Cleared by hand so that the summary calls below already run with the calculation marked as
    // ended; the guard's later clearing changes nothing.
    Obliczanie = false;
    WypelnijPodsumowanie();
    WybierzPodsumowanie(Parametry.OkresyZaawansowane ? okres : QString());
}

// Passes the event list by address with the chosen masks. The result stays in the detector until
// Oblicz copies it for the rows.
void TRaportEksploatacji::WyznaczZmianyLinii()
{
    m_linie->IdPojazdu = IdPojazdu;
    m_linie->Zdarzenia = &Zdarzenia();
    m_linie->MaskaWejsc = Parametry.MaskaWejsc;
    m_linie->MaskaWyjsc = Parametry.MaskaWyjsc;
    m_linie->Wyznacz();
}

void TRaportEksploatacji::PobierzIOblicz(std::int32_t idPojazdu)
{
    IdPojazdu = idPojazdu;
    // The rows go first because they point at the events and detector results that are cleared or
    // read anew below.
    ZwolnijWiersze();
    m_tankowania->WyczyscEpizody();
    m_linie->Wyczysc();
    m_obszary->WyczyscZmiany();
    m_kierowcy->WyczyscZmiany();
    m_dostep->IdPojazdu = idPojazdu;
    m_dostep->Od = Od;
    m_dostep->Do = Do;

    velmo::UiServices &ui = velmo::ui();
    // the cursor, the wait window and (in the window) "Wyznacz" come back however this ends
    struct Przywroc
    {
        velmo::UiServices &ui;
        // Makes the restoring run once: after a direct call the destructor does nothing unless
        // this is set again.
        bool aktywne = true;
        void operator()()
        {
            if (!aktywne)
                return;
            aktywne = false;
            ui.setBusyCursor(false);
            ui.progressHide();
        }
        ~Przywroc() { (*this)(); }
    } przywroc{ui};
    ui.setBusyCursor(true);
    QString nazwa;
    if (OCacheDanychB)
        nazwa = OCacheDanychB->NazwaPojazdu(idPojazdu);
    ui.progressShow(Tekst("pojazd", "Pojazd: ") + nazwa + u' ' + Tekst("dial3", "Odczyt zdarzeń"),
                    0);
    if (m_dostep->PobierzZdarzenia(PominBledne ? 1 : 0, false) != 0) {
        // The wait window and busy cursor are taken down before the message appears. Afterwards
        // the work goes on with the events the reader holds.
        przywroc();
        ui.showMessage(PomoceVL::TekstGlobalnyLub("BladZdarz", "Nie udało się odczytać zdarzeń."),
                       QStringLiteral("Warning"));
        // The call above used up the guard, so it is armed again; without this the busy cursor set
        // next would stay on.
        przywroc.aktywne = true;
        ui.setBusyCursor(true);
    }
    ui.progressShow(QStringLiteral("..."), 0);

    // The detectors come before Oblicz, which cuts the event list at their results.
    WyznaczDetektory();
    Oblicz();

    // Filtering follows Oblicz, so the removed rows have still taken part in all of its passes.
    if (Parametry.TylkoAlarmy)
        ZostawTylkoAlarmy();
}

// Keeps the Suma rows and those with a positive PrzekroczenieV, a value that
// przypiszObszaryKierowcow assigns only when speed analysis is on.
void TRaportEksploatacji::ZostawTylkoAlarmy()
{
    std::erase_if(Wiersze, [](const std::unique_ptr<W> &w) {
        return w->Rodzaj != Suma && w->PrzekroczenieV <= 0;
    });
}

// The speed detector is not here: Oblicz runs it, so a new limit takes effect with each
// computation without reading the events again.
void TRaportEksploatacji::WyznaczDetektory()
{
    const auto &z = Zdarzenia();
    m_tankowania->WyczyscEpizody();
    m_tankowania->IdPojazdu = IdPojazdu;
    m_tankowania->Pozycje = &z;
    m_tankowania->ZbierzEpizody();
    WyznaczZmianyLinii();
    m_obszary->Pozycje = &z;
    m_obszary->WyznaczZmiany();
    m_kierowcy->IdPojazdu = IdPojazdu;
    m_kierowcy->Pozycje = &z;
    m_kierowcy->WyznaczZmiany(false);
}

// --- computing ---

void TRaportEksploatacji::Oblicz()
{
    const auto &z = Zdarzenia();
    m_predkosci->Pozycje = &z;
    m_predkosci->LimitPredkosci = Parametry.LimitPredkosci;
    m_predkosci->MinCzasSekund = Parametry.MinCzasPrzekroczenia;
    m_predkosci->WyznaczPrzekroczenia();
    Wiersze.clear();
    // the rows keep their own copy of the line changes: "Parametry" runs the detector again
    // without recomputing the rows when the dialog is cancelled, and the rows must not point into
    // the results it frees
    m_zmianyWierszy = m_linie->Zmiany;
    // The passes build on one another: paliwoOdcinkow sets the levels statystykiOdcinkow
    // subtracts, and ilosciTankowan sets those zuzycieMiedzyTankowaniami compares. That result
    // then feeds the consumption in dystansMiedzyTankowaniami.
    budujWiersze();
    przypiszObszaryKierowcow();
    paliwoOdcinkow();
    statystykiOdcinkow();
    ilosciTankowan();
    zuzycieMiedzyTankowaniami();
    czasyLinii();
    adresy();
    przytnij1();
    // Must run before przytnij23, which may remove the refuelling from which the next one's
    // distance is counted.
    dystansMiedzyTankowaniami();
    przytnij23();
    // Comes after the trimming, which erases up to the end of the list and would take a closing
    // row with it.
    if (!z.empty())
        DodajPodsumowanie();
    obszaryZdarzen();
}

// The map sorts the marks by event index and joins results found at the same event. With ten
// events, a refuelling at 4 and a line change at 7, the rows are segment 0 to 4, the refuelling,
// segment 4 to 7, the line change and segment 7 to 9.
void TRaportEksploatacji::budujWiersze()
{
    const auto &z = Zdarzenia();
    std::map<std::int32_t, Znacznik> znaczniki;
    // The marks point into the detectors' lists and m_zmianyWierszy, so none of these may change
    // while the rows exist. Refuellings and line changes cut the list in every case, the other
    // three only when their option is on.
    for (const TRekEpizodTankowania &e : m_tankowania->Epizody)
        znaczniki[e.Indeks].Tankowanie = &e;
    for (const TRekZmianaLinii &l : m_zmianyWierszy)
        znaczniki[l.Indeks].Linia = &l;
    if (Parametry.InfoObszar)
        for (const TRekDetekcjaObszarow &a : m_obszary->Zmiany)
            znaczniki[a.Indeks].Obszar = &a;
    if (Parametry.InfoKierowca)
        for (const TRekZmianaKierowcy &k : m_kierowcy->Zmiany)
            znaczniki[k.Indeks].Kierowca = &k;
    if (Parametry.AnalizaPredkosci)
        for (const TRekPrzekroczenie &p : m_predkosci->Przekroczenia)
            znaczniki[p.Indeks].Przekroczenie = &p;

    // No event with ignition gives Postoj, ignition in all of them gives Praca, and a mix gives
    // Mieszany.
    const auto rodzajOdcinka = [&](std::size_t od, std::size_t doWl) {
        bool wl = false, wyl = false;
        for (std::size_t i = od; i <= doWl; ++i)
            (zaplon(z[i]) ? wl : wyl) = true;
        return !wl ? Postoj : !wyl ? Praca : Mieszany;
    };
    const auto odcinek = [&](std::size_t p, std::size_t k, std::int32_t rodzaj) {
        auto w = std::make_unique<W>();
        w->Rodzaj = rodzaj;
        w->IndeksStart = std::int32_t(p);
        w->IndeksKoniec = std::int32_t(k);
        w->ZdarzenieStart = &z[p];
        w->ZdarzenieKoniec = &z[k];
        return w;
    };
    // Only the end event is set here, so passes must test the kind before they use a row's start.
    const auto zdarzenie = [&](std::int32_t rodzaj, std::size_t m) {
        auto w = std::make_unique<W>();
        w->Rodzaj = rodzaj;
        w->IndeksKoniec = std::int32_t(m);
        w->ZdarzenieKoniec = &z[m];
        return w;
    };

    // The index at which the current segment starts; neighbouring segments share their boundary
    // event.
    std::size_t p = 0;
    for (const auto &[indeks, zn] : znaczniki) {
        if (indeks < 0 || std::size_t(indeks) >= z.size())
            continue;
        const std::size_t m = std::size_t(indeks);
        // False only for a mark at event 0, which has nothing before it; the map's rising keys put
        // each later mark beyond p.
        if (m >= p + 1) {
            // The kind is judged without the event at m, as that one may already show the new
            // state: ignition switched on there would turn a standstill into Mieszany.
            auto w = odcinek(p, m, rodzajOdcinka(p, m - 1));
            w->Tankowanie = zn.Tankowanie;
            w->ZmianaLinii = zn.Linia;
            w->ZmianaObszaru = zn.Obszar;
            w->ZmianaKierowcy = zn.Kierowca;
            w->Przekroczenie = zn.Przekroczenie;
            Wiersze.push_back(std::move(w));
        }
        // Rows of one event follow a fixed order: the segment that ends there, fuel, ignition,
        // then the other lines.
        if (zn.Tankowanie) {
            auto w = zdarzenie(zn.Tankowanie->Rodzaj == 1 ? Tankowanie : Ubytek, m);
            w->Tankowanie = zn.Tankowanie;
            Wiersze.push_back(std::move(w));
        }
        if (zn.Linia && (zn.Linia->ZaplonWl || zn.Linia->ZaplonWyl))
            Wiersze.push_back(zdarzenie(zn.Linia->ZaplonWl ? ZaplonWl : ZaplonWyl, m));
        if (zn.Linia && zn.Linia->MaLinie()) {
            auto w = zdarzenie(ZmianaLinii, m);
            w->ZmianaLinii = zn.Linia;
            Wiersze.push_back(std::move(w));
        }
        p = m;
    }
    // The tail needs at least three events, its start included. With p = 7, ten events give a last
    // segment and nine give none. No mark ends this segment, so its last event counts towards the
    // kind.
    if (z.size() >= p + 3)
        Wiersze.push_back(odcinek(p, z.size() - 1, rodzajOdcinka(p, z.size() - 1)));
}

void TRaportEksploatacji::przypiszObszaryKierowcow()
{
    if (Parametry.InfoObszar) {
        std::int32_t id = -1;
        QString nazwa;
        const auto ustaw = [&](const TRekDetekcjaObszarow &a) {
            // the detector gives 0 outside every area; the rows keep -1 for that
            id = a.IdObszaru != 0 ? a.IdObszaru : -1;
            nazwa = a.IdObszaru != 0 ? a.Nazwa.left(40) : QString();
        };
        // Rows before the first change take the area of the first entry.
        if (!m_obszary->Zmiany.empty())
            ustaw(m_obszary->Zmiany.front());
        for (auto &w : Wiersze) {
            // The row gets the current area before its own change is applied, because the change
            // happens at the row's end event. The rows after it get the new area.
            w->IdObszaru = id;
            w->NazwaObszaru = nazwa;
            if (w->ZmianaObszaru)
                ustaw(*w->ZmianaObszaru);
        }
    }
    if (Parametry.InfoKierowca) {
        const TRekZmianaKierowcy *biezacy = nullptr;
        for (auto &w : Wiersze) {
            // Unlike areas, drivers are unknown until the first change, so the earlier rows get
            // zero ids and no names.
            if (biezacy) {
                w->Kierowcy = biezacy->Biezacy;
                w->NazwyKierowcow = biezacy->Nazwy.left(130);
            } else {
                w->Kierowcy = {0, 0, 0};
                w->NazwyKierowcow.clear();
            }
            if (w->ZmianaKierowcy)
                biezacy = w->ZmianaKierowcy;
        }
    }
    if (Parametry.AnalizaPredkosci) {
        std::int32_t biezace = 0;
        for (auto &w : Wiersze) {
            // The value is carried like the area: a mark at the end of a segment counts from the
            // next row on.
            w->PrzekroczenieV = biezace;
            if (w->Przekroczenie)
                biezace = w->Przekroczenie->Przekroczenie;
        }
    }
    const auto &z = Zdarzenia();
    for (auto &w : Wiersze) {
        if (!segment(w->Rodzaj))
            continue;
        std::int32_t n = 0;
        // Both ends are included, so a power failure at a boundary event is counted in both
        // neighbouring segments.
        for (std::int32_t i = w->IndeksStart; i <= w->IndeksKoniec; ++i)
            n += BrakZasilania(z[std::size_t(i)]) ? 1 : 0;
        w->BrakiZasilania = n;
    }
}

// Both bounds are inclusive; a reversed range or one past the list gives 0.
double TRaportEksploatacji::srednia(std::size_t od, std::size_t doWl) const
{
    const auto &z = Zdarzenia();
    if (od > doWl || doWl >= z.size())
        return 0;
    double s = 0;
    for (std::size_t i = od; i <= doWl; ++i)
        s += z[i].PaliwoBDZ();
    return s / double(doWl - od + 1);
}

void TRaportEksploatacji::paliwoOdcinkow()
{
    const auto &z = Zdarzenia();
    const auto n = std::int64_t(z.size());
    // the average over an event and its neighbours lying within the given capped seconds
    const auto okno
            = [&](std::int64_t b, int przed, std::int64_t sPrzed, int po, std::int64_t sPo) {
                  // The event itself is counted first, so the divisor is at least 1. The window is
                  // bounded by the list and not by the segment, so it can reach into a
                  // neighbouring one.
                  double suma = z[std::size_t(b)].PaliwoBDZ();
                  int ile = 1;
                  const TDateTime t = z[std::size_t(b)].Czas();
                  for (std::int64_t i = b + 1; i < n && i <= b + po; ++i) {
                      // The walk ends at the first event too far away in time; later ones are not
                      // tried.
                      if (sekundyMax(t, z[std::size_t(i)].Czas()) > sPo)
                          break;
                      suma += z[std::size_t(i)].PaliwoBDZ();
                      ++ile;
                  }
                  for (std::int64_t i = b - 1; i >= 0 && i >= b - przed; --i) {
                      if (sekundyMax(z[std::size_t(i)].Czas(), t) > sPrzed)
                          break;
                      suma += z[std::size_t(i)].PaliwoBDZ();
                      ++ile;
                  }
                  return suma / ile;
              };
    for (auto &w : Wiersze) {
        const std::int64_t s = w->IndeksStart, e = w->IndeksKoniec;
        if (w->Rodzaj == Mieszany || w->Rodzaj == Praca) {
            // the start after any refuelling still rising at it: the first event not lower than
            // any of the five after it
            std::int64_t b = s;
            // The upper limit keeps all five compared events before the closing one; in a shorter
            // segment the loop does not run and b stays at the start. For levels 40, 45, 50, 50,
            // 49, 49, 48, 48 the third event is chosen, as none of the next five is higher.
            for (std::int64_t i = s; i <= (e - 1) - 5; ++i) {
                bool szczyt = true;
                for (std::int64_t j = i + 1; j <= i + 5 && szczyt; ++j)
                    szczyt = z[std::size_t(i)].PaliwoBDZ() >= z[std::size_t(j)].PaliwoBDZ();
                if (szczyt) {
                    b = i;
                    break;
                }
            }
            // Up to three events within 60 seconds after b and one within 15 seconds before it
            // smooth the level.
            w->PaliwoStart = okno(b, 1, 15, 3, 60);
            // Uses the event before the closing one, where a refuelling may already show, and
            // looks mostly backwards: four events within 90 seconds, and one ahead within 15.
            w->PaliwoKoniec = okno(std::max<std::int64_t>(e - 1, 0), 4, 90, 1, 15);
        } else if (w->Rodzaj == Postoj) {
            double suma = 0;
            int ile = 0;
            // At a standstill the start level is the average of the events within 90 seconds from
            // the second one on. The end level mirrors it, going back from the last event but one.
            if (s + 1 < n) {
                const TDateTime t = z[std::size_t(s + 1)].Czas();
                for (std::int64_t i = s + 1; i <= e && i < n; ++i) {
                    if (sekundyMax(t, z[std::size_t(i)].Czas()) > 90)
                        break;
                    suma += z[std::size_t(i)].PaliwoBDZ();
                    ++ile;
                }
            }
            w->PaliwoStart = ile ? suma / ile : 0;
            suma = 0;
            ile = 0;
            if (e - 1 >= 0) {
                const TDateTime t = z[std::size_t(e - 1)].Czas();
                for (std::int64_t i = e - 1; i >= s && i >= 0; --i) {
                    if (sekundyMax(z[std::size_t(i)].Czas(), t) > 90)
                        break;
                    suma += z[std::size_t(i)].PaliwoBDZ();
                    ++ile;
                }
            }
            w->PaliwoKoniec = ile ? suma / ile : 0;
        }
    }
}

// Needs CzasTrwania, so statystykiOdcinkow calls it after setting the duration.
void TRaportEksploatacji::statystykiLinii(W &w)
{
    const auto &z = Zdarzenia();
    const std::size_t s = std::size_t(w.IndeksStart), e = std::size_t(w.IndeksKoniec);
    const auto linie = [&](int ile, std::uint32_t maska, auto bity, W::Linie &liczbaWl,
                           W::Linie &liczbaWyl, W::Linie &czasWl, W::Linie &czasWyl) {
        for (int n = 0; n < ile; ++n) {
            const std::uint32_t bit = 1u << n;
            if (maska & bit) {
                // Lines in the mask are reported in rows of their own, whose times czasyLinii
                // works out; -1 marks them as not counted here.
                liczbaWl[std::size_t(n)] = -1;
                liczbaWyl[std::size_t(n)] = -1;
                continue;
            }
            std::int32_t wl = 0, wyl = 0;
            for (std::size_t i = s; i < e; ++i) {
                // Switches are found by comparing neighbouring events: the states 0, 1, 1, 0 give
                // one switch on and one off.
                const bool a = bity(z[i]) & bit, b = bity(z[i + 1]) & bit;
                wl += !a && b;
                wyl += a && !b;
            }
            liczbaWl[std::size_t(n)] = wl;
            liczbaWyl[std::size_t(n)] = wyl;
            if (wl == 0 || wyl == 0) {
                const bool naStarcie = bity(z[s]) & bit;
                czasWl[std::size_t(n)] = naStarcie ? w.CzasTrwania : 0;
                czasWyl[std::size_t(n)] = naStarcie ? 0 : w.CzasTrwania;
            }
        }
    };
    linie(
            32, Parametry.MaskaWejsc, [](const Z &r) { return std::uint32_t(r.Wejscia()); },
            w.WeLiczbaWl, w.WeLiczbaWyl, w.WeCzasWl, w.WeCzasWyl);
    linie(
            8, Parametry.MaskaWyjsc, [](const Z &r) { return std::uint32_t(r.Wyjscia()); },
            w.WyLiczbaWl, w.WyLiczbaWyl, w.WyCzasWl, w.WyCzasWyl);
}

void TRaportEksploatacji::statystykiOdcinkow()
{
    const auto &z = Zdarzenia();
    for (auto &wp : Wiersze) {
        W &w = *wp;
        if (!segment(w.Rodzaj))
            continue;
        const Z &a = *w.ZdarzenieStart, &b = *w.ZdarzenieKoniec;
        w.CzasTrwania = i32(sekundy(a.Czas(), b.Czas()));
        if (w.Rodzaj != Postoj) {
            // 64 bits: speed times seconds over a long drive passes the int32 range
            std::int64_t wazona = 0, czas = 0;
            std::int32_t vmax = 0, vmin = 0;
            bool jest = false;
            for (std::int32_t i = w.IndeksStart; i < w.IndeksKoniec; ++i) {
                const Z &p = z[std::size_t(i)], &q = z[std::size_t(i) + 1];
                // A pair counts only when both events have a speed and a correct position and
                // neither has Stan2 equal to 2.
                if (czuwanie(p) || czuwanie(q) || p.Predkosc() == 0 || q.Predkosc() == 0
                    || !p.PozycjaPoprawna() || !q.PozycjaPoprawna())
                    continue;
                const std::int64_t dt = sekundyMax(p.Czas(), q.Czas());
                // Each speed is weighted by the time until the next event: 50 for 10 seconds and
                // 80 for 20 give (500 + 1600) / 30 = 70.
                wazona += std::int64_t(p.Predkosc()) * dt;
                czas += dt;
                const std::int32_t v = q.Predkosc();
                vmax = jest ? std::max(vmax, v) : v;
                vmin = jest ? std::min(vmin, v) : v;
                jest = true;
            }
            w.VSrednia = czas > 0 ? i32(wazona / czas) : 0;
            w.VMax = vmax;
            w.VMin = vmin;
            // The difference is taken in 64 bits and limited, and a counter that went backwards
            // gives 0.
            w.Dystans = std::max<std::int32_t>(0, i32(std::int64_t(licznik(b)) - licznik(a)));
            // Without distance the speeds count as nothing, and clearing PrzekroczenieV also makes
            // ZostawTylkoAlarmy drop the row.
            if (w.Dystans == 0) {
                w.VSrednia = w.VMax = w.VMin = 0;
                w.PrzekroczenieV = 0;
            }
            if (w.Dystans > 0 && w.VMax == 0) {
                // a device that reports no speed: the speed from the counter, capped at 5 km/h
                w.VMin = 0;
                const std::int64_t s = sekundyMax(a.Czas(), b.Czas());
                // No time passed, so there is nothing to divide by and the speeds stay 0.
                if (s == 0) {
                    velmo::ui().beep();
                } else {
                    // Metres and seconds become whole km/h: 500 m in 600 s gives 3, stored with a
                    // VMax of 5. A result above 5 is stored as 5 with a VMax of 6.
                    const std::int64_t v = std::int64_t(w.Dystans) * 3600 / s / 1000;
                    if (v > 5) {
                        w.VSrednia = 5;
                        w.VMax = 6;
                    } else {
                        w.VSrednia = std::int32_t(v);
                        w.VMax = 5;
                    }
                }
            }
            // From 40.0 down to 36.5 over 50000 m is 3.5 used and 7.0 per 100 km. Distances up to
            // kMinDystansJazdy get no such figure.
            w.ZuzytePaliwo = w.PaliwoStart - w.PaliwoKoniec;
            if (w.Dystans > kMinDystansJazdy)
                w.Zuzycie100 = 100 * w.ZuzytePaliwo / (w.Dystans / 1000.0);
        }
        statystykiLinii(w);
    }
}

// Takes both levels from the detected episode and stores the change as a positive amount: 20
// before and 60 after give 40 refuelled, the reverse 40 lost.
void TRaportEksploatacji::ilosciTankowan()
{
    for (auto &w : Wiersze) {
        if ((w->Rodzaj != Tankowanie && w->Rodzaj != Ubytek) || !w->Tankowanie)
            continue;
        w->PaliwoStart = w->Tankowanie->PoziomPrzed;
        w->PaliwoKoniec = w->Tankowanie->PoziomPo;
        if (w->Rodzaj == Tankowanie)
            w->Zatankowano = w->PaliwoKoniec - w->PaliwoStart;
        else
            w->Ubyto = w->PaliwoStart - w->PaliwoKoniec;
    }
}

void TRaportEksploatacji::zuzycieMiedzyTankowaniami()
{
    const auto &z = Zdarzenia();
    const W *poprzedni = nullptr;
    for (auto &w : Wiersze) {
        if (w->Rodzaj != Tankowanie && w->Rodzaj != Ubytek)
            continue;
        if (poprzedni) {
            // Fuel used is the level after the previous stop minus the level before this one, so
            // 60 and then 15 give 45. Losses count as stops too, which keeps the lost amount out
            // of the consumption; a rise is cut to 0.
            w->ZuzytePaliwo = std::max(0.0, poprzedni->PaliwoKoniec - w->PaliwoStart);
        } else if (w->IndeksKoniec > kIndeksPierwszegoTankowania && !z.empty()) {
            // The first refuelling or loss has no earlier one to compare with, so the starting
            // level is the average of the events within 90 seconds of the first.
            std::size_t k = 0;
            while (k + 1 < z.size() && sekundyMax(z[0].Czas(), z[k + 1].Czas()) <= 90)
                ++k;
            w->ZuzytePaliwo = std::max(0.0, srednia(0, k) - w->PaliwoStart);
        }
        poprzedni = w.get();
    }
}

void TRaportEksploatacji::czasyLinii()
{
    for (auto &w : Wiersze) {
        if (!segment(w->Rodzaj))
            continue;
        // line 16 carries the ignition of the devices that copy it there
        w->CzasZaplonuWl = w->WeCzasWl[15];
        w->CzasZaplonuWyl = w->WeCzasWyl[15];
        w->LiczbaZaplonuWl = w->WeLiczbaWl[15];
        w->LiczbaZaplonuWyl = w->WeLiczbaWyl[15];
        w->WeCzasWl[15] = w->WeCzasWyl[15] = w->WeLiczbaWl[15] = w->WeLiczbaWyl[15] = -1;
    }
    if (Parametry.MaskaWejsc == 0 && Parametry.MaskaWyjsc == 0)
        return;
    // The latest rows in which each line went on or off. Place 15 of the input arrays belongs to
    // the ignition rows, which is why the lambda below skips input 16.
    std::array<const W *, 32> weWl{}, weWyl{}, wyWl{}, wyWyl{};
    const auto od = [](const W *poprz, const W &w) {
        return i32(sekundy(poprz->ZdarzenieKoniec->Czas(), w.ZdarzenieKoniec->Czas()));
    };
    for (auto &wp : Wiersze) {
        W &w = *wp;
        if (!w.ZdarzenieKoniec)
            continue;
        if (w.Rodzaj == ZaplonWl) {
            // Switching on ends an off time: off at 10:00 and on at 10:20 gives 1200 seconds in
            // CzasZaplonuWyl. The first switch has nothing before it and gets no time.
            if (weWyl[15])
                w.CzasZaplonuWyl = od(weWyl[15], w);
            weWl[15] = &w;
        } else if (w.Rodzaj == ZaplonWyl) {
            if (weWl[15])
                w.CzasZaplonuWl = od(weWl[15], w);
            weWyl[15] = &w;
        } else if (w.Rodzaj == ZmianaLinii && w.ZmianaLinii) {
            const TRekZmianaLinii &l = *w.ZmianaLinii;
            const auto linie
                    = [&](int ile, std::uint32_t maska, std::uint32_t wl, std::uint32_t wyl,
                          std::array<const W *, 32> &ostWl, std::array<const W *, 32> &ostWyl,
                          W::Linie &czasWl, W::Linie &czasWyl, bool wejscia) {
                          // The same rule for each chosen line: going on closes its off time,
                          // going off closes its on time, and this row becomes the new reference.
                          for (int n = 0; n < ile; ++n) {
                              const std::uint32_t bit = 1u << n;
                              if (!(maska & bit) || (wejscia && n == 15))
                                  continue;
                              if (wl & bit) {
                                  if (ostWyl[std::size_t(n)])
                                      czasWyl[std::size_t(n)] = od(ostWyl[std::size_t(n)], w);
                                  ostWl[std::size_t(n)] = &w;
                              }
                              if (wyl & bit) {
                                  if (ostWl[std::size_t(n)])
                                      czasWl[std::size_t(n)] = od(ostWl[std::size_t(n)], w);
                                  ostWyl[std::size_t(n)] = &w;
                              }
                          }
                      };
            linie(32, Parametry.MaskaWejsc, l.WejsciaWl, l.WejsciaWyl, weWl, weWyl, w.WeCzasWl,
                  w.WeCzasWyl, true);
            linie(8, Parametry.MaskaWyjsc, l.WyjsciaWl, l.WyjsciaWyl, wyWl, wyWyl, w.WyCzasWl,
                  w.WyCzasWyl, false);
        }
    }
}

void TRaportEksploatacji::adresy()
{
    if (!Parametry.InfoAdres)
        return;
    velmo::ui().progressShow(Tekst("dial1", "Wyznaczanie adresów"), int(Wiersze.size()));
    // The two lists grow together, so the query at index i belongs to the row at index i; the
    // decoder must keep the order and the length.
    std::vector<TRekZapytanieAdresu> zapytania;
    std::vector<W *> wiersze;
    int krok = 0;
    for (auto &w : Wiersze) {
        velmo::ui().progressStep(++krok);
        w->Adres = TRekAdresPozycji{};
        // Only standstills, fuel events, line changes and rows with an exceeded speed ask for an
        // address; the others keep the empty one set above.
        const bool potrzebny = w->Rodzaj == Postoj || w->Rodzaj == Tankowanie || w->Rodzaj == Ubytek
                               || w->Rodzaj == ZmianaLinii || w->PrzekroczenieV > 0;
        if (!potrzebny || !w->ZdarzenieKoniec)
            continue;
        const Z &p = *w->ZdarzenieKoniec;
        TRekZapytanieAdresu q;
        q.Klucz = zapytania.size();
        q.Szerokosc = Robocze::DDMMNaStopnie(p.SzerokoscDDMM(), p.SzerokoscUlamek());
        q.Dlugosc = Robocze::DDMMNaStopnie(p.DlugoscDDMM(), p.DlugoscUlamek());
        zapytania.push_back(q);
        wiersze.push_back(w.get());
    }
    // the outside map program does not exist here: the map server's batch is the only source
    if (DekodujAdresy && !zapytania.empty()) {
        DekodujAdresy(zapytania);
        for (std::size_t i = 0; i < wiersze.size(); ++i)
            wiersze[i]->Adres = zapytania[i].Adres;
    }
    velmo::ui().progressHide();
}

// Removes at most one driving segment at each edge; standstills and event rows there stay.
// Emptiness is tested again because the first removal may take the only row.
void TRaportEksploatacji::przytnij1()
{
    const auto jazda = [](const std::unique_ptr<W> &w) {
        return w->Rodzaj == Mieszany || w->Rodzaj == Praca;
    };
    if (!Wiersze.empty() && jazda(Wiersze.front()))
        Wiersze.erase(Wiersze.begin());
    if (!Wiersze.empty() && jazda(Wiersze.back()))
        Wiersze.pop_back();
}

void TRaportEksploatacji::dystansMiedzyTankowaniami()
{
    const W *poprzedni = nullptr;
    for (auto &w : Wiersze) {
        if (w->Rodzaj != Tankowanie)
            continue;
        if (!poprzedni) {
            // The first refuelling has no earlier one to measure from, and -1 marks the distance
            // and consumption as unknown.
            w->Dystans = -1;
            w->Zuzycie100 = -1;
        } else {
            w->Dystans = std::max<std::int32_t>(0, i32(std::int64_t(licznik(*w->ZdarzenieKoniec))
                                                       - licznik(*poprzedni->ZdarzenieKoniec)));
            // The distance is in metres, so 45 used over 600000 gives 7.5 per 100 km. A zero
            // distance gives -1 instead of a division by zero.
            w->Zuzycie100 = w->Dystans > 0 ? w->ZuzytePaliwo * 100000 / w->Dystans : -1;
        }
        poprzedni = w.get();
    }
}

// Keeps only what lies between the first and the last ignition row, both removed: A, ZaplonWl, B,
// ZaplonWyl, C leaves B. With a single ignition row only the part up to it goes, as the second
// search then finds none.
void TRaportEksploatacji::przytnij23()
{
    const auto zaplonowy = [](const std::unique_ptr<W> &w) {
        return w->Rodzaj == ZaplonWl || w->Rodzaj == ZaplonWyl;
    };
    auto pierwszy = std::find_if(Wiersze.begin(), Wiersze.end(), zaplonowy);
    if (pierwszy != Wiersze.end())
        Wiersze.erase(Wiersze.begin(), pierwszy + 1);
    auto ostatni = std::find_if(Wiersze.rbegin(), Wiersze.rend(), zaplonowy);
    // The base of a reverse iterator points one past its element, so stepping back lands on the
    // ignition row itself.
    if (ostatni != Wiersze.rend())
        Wiersze.erase(std::prev(ostatni.base()), Wiersze.end());
}

void TRaportEksploatacji::obszaryZdarzen()
{
    for (auto &w : Wiersze) {
        // Relies on the event kinds standing together in the enumeration, from Tankowanie to
        // ZaplonWyl.
        if (w->Rodzaj < Tankowanie || w->Rodzaj > ZaplonWyl || !w->ZdarzenieKoniec)
            continue;
        const Z &p = *w->ZdarzenieKoniec;
        TTrafienieObszaru t;
        // Event rows get the area found at their own position, which replaces the one carried
        // along by przypiszObszaryKierowcow. An id of 0 counts as outside, stored as -1 like
        // there.
        if (m_obszary->Obszary().ObszarPozycji(p.DlugoscDDMM(), p.DlugoscUlamek(),
                                               p.SzerokoscDDMM(), p.SzerokoscUlamek(), t)
            && t.Id != 0) {
            w->IdObszaru = t.Id;
            w->NazwaObszaru = t.Nazwa.left(40);
        } else {
            w->IdObszaru = -1;
            w->NazwaObszaru.clear();
        }
    }
}
