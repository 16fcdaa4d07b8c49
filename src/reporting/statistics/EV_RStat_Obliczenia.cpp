/*
 * Turns the stored events of vehicles into the rows, cells, sort keys and totals of a statistics
 * report. DodajPojazd makes the rows and PrzygotujZadanie a task for a row; ObliczFlote runs the
 * tasks on workers, where the events are loaded, marked and summed for the whole period and for
 * its groups. The cell, sorting and totals functions then work from the row alone and never go
 * back to the events. Rows and tasks are matched by position, so both lists must have the same
 * order. A column is known by its Id everywhere, not by its place in the table.
 */
#include "reporting/statistics/EV_RStat_Obliczenia.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "events/EVObliczeniaLista.h"
#include "events/IndeksCacheE.h"
#include "events/PodsumowaniaGrupowe.h"
#include "events/UruchamiaczFloty.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "reporting/operation/EV_ROgol_Silnik.h"

#include <algorithm>
#include <cmath>

namespace EV_RStat_Obliczenia {

using velmo::kolorRGB;
using velmo::TColor;

namespace {

QString q(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

QString liczba(std::int64_t v)
{
    return QString::number(v);
}

constexpr TColor kTloPojazdu = kolorRGB(240, 245, 252);
constexpr TColor kTloCzasu = kolorRGB(251, 255, 240);
constexpr TColor kTloDystansu = kolorRGB(240, 251, 255);
constexpr TColor kTloPaliwa = kolorRGB(255, 251, 240);
constexpr TColor kTloWejsc = kolorRGB(251, 240, 255);
constexpr TColor kTloKontaktu = kolorRGB(255, 255, 202);
constexpr TColor kTloSilnika = kolorRGB(244, 255, 211);
constexpr TColor kBialy = kolorRGB(255, 255, 255);

// The order of these entries is the default order of the columns, while the Id is what the cell
// and sort switches test. An entry may therefore be moved freely, but a changed Id must be changed
// in both switches, in the 66-69 heading rule and in the 46-51 exclusion as well.
const std::vector<TKolumna> kKolumny = {
        {0, "Pojazd", "Pojazd", kTloPojazdu},
        {1, "Początek okresu", "Początek |okresu", kTloCzasu},
        {2, "Koniec okresu", "Koniec |okresu", kTloCzasu},
        {3, "Czas", "Czas", kTloCzasu},
        {4, "Czas |w kraju", "Czas |w kraju", kTloCzasu},
        {5, "Czas |za granicą", "Czas |za granicą", kTloCzasu},
        {6, "Czas jazdy", "Czas |jazdy", kTloCzasu},
        {54, "Praca na postoju", "Praca |na postoju", kTloCzasu},
        {7, "Licznik pocz.", "Licznik |początkowy", kTloDystansu},
        {8, "Licznik kon.", "Licznik |końcowy", kTloDystansu},
        {9, "Dystans", "Dystans", kTloDystansu},
        {61, "Łączny koszt paliwa", "Łaczny koszt |paliwa", kTloPaliwa},
        {58, "Emisja CO2", "Emisja |CO2", kTloDystansu},
        {10, "Paliwo pocz.", "Paliwo |pocz.", kTloPaliwa},
        {11, "Paliwo kon.", "Paliwo |kon.", kTloPaliwa},
        {16, "Zatankowano", "Zatankowano", kTloPaliwa},
        {17, "Zatank. (f.vat)", "Zatank. |(f.vat)", kTloPaliwa},
        {57, "Średnie (f.vat)", "Średnie |(f.vat)", kTloPaliwa},
        {18, "Ubyło", "Ubyło", kTloPaliwa},
        {12, "Zużycie", "Zużycie", kTloPaliwa},
        {56, "Zużycie (Webasto)", "Zużycie |(Webasto)", kTloPaliwa},
        {59, "Zużycie (Agregat)", "Zużycie |(Agregat)", kTloPaliwa},
        {13, "Średnie zużycie", "Średnie |zużycie", kTloPaliwa},
        {60, "Norma zużycia", "Norma |zużycia", kTloPaliwa},
        {14, "Zużycie (can)", "Zużycie |(can)", kTloPaliwa},
        {15, "Średnie zuż. (can)", "Średnie zuż. |(can)", kTloPaliwa},
        {19, "Tankowania", "Tankowania", kTloPaliwa},
        {20, "Tank. (f.vat)", "Tank. |(f.vat)", kTloPaliwa},
        {21, "Ubytki", "Ubytki", kTloPaliwa},
        {22, "V max", "V max", kTloDystansu},
        {23, "V śred.", "V śred.", kTloDystansu},
        {24, "Il.przekr.V", "Il.przekr.V", kTloDystansu},
        {25, "Obr. max", "Obr. |max", kTloDystansu},
        {26, "Il.przekr.obr.", "Il.przekr. |obrotów", kTloDystansu},
        {27, "Brak zasil.", "Brak |zasilania", kTloDystansu},
        {28, "Jakość GPS", "Jakość |GPS", kTloDystansu},
        {29, "Prc. danych", "Procent |danych", kTloDystansu},
        {30, "Skoki licznika km", "Skoki L. |kilometrów", kTloPaliwa},
        {55, "Zanik licznika km", "Zanik L. |kilometrów", kTloPaliwa},
        {31, "Skoki licznika pal.", "Skoki L. |paliwa", kTloPaliwa},
        {62, "Różnica paliwa |pocz. kon.", "Różnica paliwa |pocz. kon.", kTloPaliwa},
        {63, "Graniczne zuż. (can) ", "Graniczne zuż. (can) ", kTloPaliwa},
        {64, "Przepał", "Przepał", kTloPaliwa},
        {65, "Graniczny przepał", "Graniczny przepał", kTloPaliwa},
        {66, "Przedział V1", "Przedział V1", kTloDystansu},
        {67, "Przedział V2", "Przedział V2", kTloDystansu},
        {68, "Przedział V3", "Przedział V3", kTloDystansu},
        {69, "Przedział V4", "Przedział V4", kTloDystansu},
        {32, "Wejście 1", "Wejście 1", kTloWejsc},
        {33, "Wejście 2", "Wejście 2", kTloWejsc},
        {34, "Wejście 3", "Wejście 3", kTloWejsc},
        {35, "Wejście 4", "Wejście 4", kTloWejsc},
        {36, "Wejście 5", "Wejście 5", kTloWejsc},
        {37, "Wejście 6", "Wejście 6", kTloWejsc},
        {38, "Wejście 7", "Wejście 7", kTloWejsc},
        {39, "Wejście 8", "Wejście 8", kTloWejsc},
        {40, "Wejście 9", "Wejście 9", kTloWejsc},
        {41, "Wejście 10", "Wejście 10", kTloWejsc},
        {42, "Wejście 11", "Wejście 11", kTloWejsc},
        {43, "Wejście 12", "Wejście 12", kTloWejsc},
        {44, "Ostatni kontakt", "Ostatni |kontakt", kTloKontaktu},
        {45, "Ostatnia pozycja", "Ostatnia |pozycja", kTloKontaktu},
        {52, "Obszar", "Obszar", kTloKontaktu},
        {53, "Uwagi", "Uwagi", kBialy},
        {46, "Jałowe: |Czas", "Jałowe: |Czas", kTloSilnika},
        {47, "Robocze: |Czas", "Robocze: |Czas", kTloSilnika},
        {48, "Jałowe: |Zużycie", "Jałowe: |Zużycie", kTloSilnika},
        {49, "Robocze: |Zużycie", "Robocze: |Zużycie", kTloSilnika},
        {50, "Jałowe: |Średnie", "Jałowe: |Średnie", kTloSilnika},
        {51, "Robocze: |Średnie", "Robocze: |Średnie", kTloSilnika},
};

// Type 14 has its average consumption and its norm shown per hour instead of per 100 km.
bool maszyna(const TRekEkran &w)
{
    return w.TP1 == 14;
}

} // namespace

// Brings a row to the state of a vehicle not yet known: the type is 11, the input descriptions are
// the default ones and nothing has been calculated. Grupy2 is released here and not in
// ZerujWyniki, so a new calculation leaves it alone.
void ZerujWiersz(TRekEkran &w)
{
    w.IdPojazdu = 0;
    w.NazwaPojazdu.clear();
    w.TP1 = 11;
    w.StawkaWebasto = w.StawkaAgregatu = w.Norma = 0;
    w.NumerWebasto = w.NumerAgregat = 0;
    w.OpisyWejsc = TOCacheDanychB::DomyslneOpisyWejsc();
    w.Uwaga.clear();
    w.KolorCzcionkiUwagi = w.KolorTlaUwagi = 0;
    w.OstatniKontakt = 0;
    w.OstatniaX = w.OstatniaY = 0;
    w.OstatniAdres.clear();
    w.OstatniObszar.clear();
    w.KanalGPRS = w.PozycjaAktualna = 0;
    w.DoUsuniecia = 0;
    EVObliczenia::ZwolnijPodsumowania(w.Grupy2);
    ZerujWyniki(w);
}

// Clears just what a calculation produces. The vehicle's name, type, rates and input numbers stay,
// because ObliczFlote calls this on rows that are about to be calculated again.
void ZerujWyniki(TRekEkran &w)
{
    EVObliczenia::ZerujPodsumowanie(w.Podsumowanie);
    EVObliczenia::ZwolnijPodsumowania(w.Grupy);
    w.CO2 = 0;
    w.CO2Grup.clear();
    w.OstatniGPS = 0;
}

// Collects what a row needs to know of a vehicle. A null cache means the global one, and when that
// is missing too the result keeps its initial values.
TDanePojazdu DanePojazduZCache(TOCacheDanychB *names, std::int32_t id)
{
    TDanePojazdu d;
    if (!names)
        names = OCacheDanychB;
    if (!names)
        return d;
    // The limit is 40 bytes of CP1250 text, not 40 bytes of UTF-8, so a Polish letter counts as
    // one.
    d.Nazwa = velmo::cutToCp1250Bytes(names->NazwaPojazdu(id), 40);
    d.TP1 = names->PojazdTP1(id);
    d.StawkaWebasto = names->PojazdKSY10Bajt3(id);
    d.StawkaAgregatu = names->PojazdKSY10Bajt1(id);
    d.Norma = names->PojazdKSY12Nisko(id);
    d.WspolczynnikCO2 = names->PojazdKSY12Wysoko(id);
    names->PojazdKSY7KSY32(id, d.V1, d.V2, d.V3);
    d.OpisyWejsc = names->OpisyWejscPojazdu(id);
    return d;
}

// Finds an input by its exact name and gives its number counted from 1: a match at index 2 gives
// 3. Without a match the answer is 0, or -1 when the descriptions are the default ones. The
// difference matters to KosztPaliwa and to the cost cell, which give no cost at all for -1 but
// just leave the device out for 0.
std::int32_t NumerWejsciaWgNazwy(const TOCacheDanychB::OpisyWejsc &opisy, const QString &name)
{
    for (std::size_t i = 0; i < opisy.size(); ++i)
        if (opisy[i].Nazwa == name)
            return std::int32_t(i) + 1;
    return TOCacheDanychB::WejsciaDomyslne(opisy) ? -1 : 0;
}

namespace {

// The two numbers are derived from the descriptions, so they are always set together with them;
// descriptions replaced alone would leave the litres of a device counted from the wrong input.
void ustawWejscia(TRekEkran &w, const TOCacheDanychB::OpisyWejsc &opisy)
{
    w.OpisyWejsc = opisy;
    w.NumerWebasto = NumerWejsciaWgNazwy(opisy, QStringLiteral("WEBASTO on"));
    w.NumerAgregat = NumerWejsciaWgNazwy(opisy, QStringLiteral("AGREGAT on"));
}

} // namespace

// Gives the row of a vehicle, making it at the end of the list when there is none, so an Id
// appears once however often it is added. The rows are held by pointer, so the returned reference
// survives later growth of the list, though not the removal of the row.
TRekEkran &DodajPojazd(ListaWierszy &lista, std::int32_t id, const ZrodloDanychPojazdu &dane)
{
    for (auto &w : lista)
        if (w->IdPojazdu == id) {
            // A row already marked for removal is kept when its vehicle is chosen again, with its
            // results untouched.
            w->DoUsuniecia = 0;
            return *w;
        }
    auto w = std::make_unique<TRekEkran>();
    ZerujWiersz(*w);
    // The supplied source replaces the cache completely; the two are not merged.
    const TDanePojazdu d = dane ? dane(id) : DanePojazduZCache(nullptr, id);
    w->IdPojazdu = id;
    w->NazwaPojazdu = d.Nazwa;
    w->Norma = d.Norma;
    w->TP1 = d.TP1;
    w->StawkaWebasto = d.StawkaWebasto;
    w->StawkaAgregatu = d.StawkaAgregatu;
    ustawWejscia(*w, d.OpisyWejsc);
    lista.push_back(std::move(w));
    return *lista.back();
}

// Reads the input descriptions again for rows that already exist and finds the two device numbers
// anew. Sums, names and rates are not touched, so the cost and litre cells follow a renamed input
// without a new calculation.
void OdswiezWejscia(ListaWierszy &lista, const ZrodloDanychPojazdu &dane)
{
    for (auto &w : lista)
        ustawWejscia(
                *w,
                (dane ? dane(w->IdPojazdu) : DanePojazduZCache(nullptr, w->IdPojazdu)).OpisyWejsc);
}

// Gathers beforehand what the calculation of one vehicle needs besides its events, so that the
// worker receives it ready in the task. Without any cache the serial number and the CO2 factor
// keep their initial values.
TZadaniePojazdu PrzygotujZadanie(const TRekEkran &w, const TUstawieniaObliczen &u,
                                 TOCacheDanychB *names, const std::vector<TFaktura> &faktury)
{
    if (!names)
        names = OCacheDanychB;
    TZadaniePojazdu z;
    if (names) {
        z.SN = names->SNPojazdu(w.IdPojazdu);
        z.WspolczynnikCO2 = names->PojazdKSY12Wysoko(w.IdPojazdu);
    }
    z.Ustawienia = EVObliczenia::TUstawieniaPojazdu::Odczytaj(names, z.SN);
    // Both ends of the period belong to it: an invoice dated exactly Od or Do is taken.
    for (const TFaktura &f : faktury)
        if (f.Data >= u.Od && f.Data <= u.Do)
            z.Faktury.push_back(f);
    return z;
}

// Fills the list with the events of one vehicle, ready for summing. The previous content is
// dropped, so one list can serve several vehicles in turn.
void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &indeks, const TZadaniePojazdu &z,
                      const TUstawieniaObliczen &u, ListaZdarzen &lista)
{
    lista.clear();
    // Two more days are read on either side of the period: for a period from day 100 to day 107
    // the days 98 to 109 are read. The sums are still limited to Od and Do later, in ObliczPojazd.
    const std::int64_t first = velmo::dayNumber(u.Od) - 2, last = velmo::dayNumber(u.Do) + 2;
    EV_Odczyt::CzytajDniKoncowe(indeks, z.SN, first, last, lista);
    EVObliczenia::OznaczZmianyIdentyfikatorow(lista);
    glowny::OznaczDni(u.DniSpecjalne, z.SN, lista);
    // A handler given in the settings takes the place of the standard processing; they never both
    // run on one list.
    if (u.WejsciaWirtualne)
        u.WejsciaWirtualne(z.SN, lista);
    else
        EVObliczenia::PrzetworzWejsciaWirtualne(z.SN, lista);
    // The boundaries go in last, after the marking and the virtual inputs, so those steps work on
    // the events as read. A period whose start is 0 gets no boundaries.
    if (u.Od > 0)
        EVObliczenia::WstawGraniceOkresu(lista, u.Od, u.Do);
}

// Calculates one row from a prepared list: first the engine's sums for the period and its groups,
// then the invoices, the emission and the last good position. The order counts, because the
// emission uses the distances of the summaries and the invoices need the groups to exist.
void ObliczPojazd(TRekEkran &w, ListaZdarzen &lista, const TZadaniePojazdu &z,
                  const TUstawieniaObliczen &u)
{
    ZerujWyniki(w);
    // The options depend on the vehicle's type, so TP1 must be set in the row before this call;
    // ZerujWyniki leaves it in place.
    const EVObliczenia::TOpcjeObliczen opcje = TSilnikPodsumowanRaportu::OpcjeObliczen(
            EV_ROgol_Przedzial::OpcjeSilnika(u.OpcjeROgol, w.TP1));
    {
        const EVObliczenia::TObliczeniaZdarzen silnik(lista, z.Ustawienia);
        silnik.PodsumowanieOkresu(u.Od, u.Do, opcje, w.Podsumowanie);
        EVObliczenia::PodsumowaniaWgGrup(silnik, w.Grupy, opcje, u.Od, u.Do);
    }

    // invoices: into the whole summary and into the group in force at the invoice's time
    TRekEV_PodsumowanieOgolne &s = w.Podsumowanie;
    // Serwer96 collects the invoiced litres and Serwer148 the number of invoices. Both are set to
    // zero first because the loop below adds to them.
    s.UstawSerwer96(0);
    s.UstawSerwer148(0);
    for (auto &g : w.Grupy) {
        g->UstawSerwer96(0);
        g->UstawSerwer148(0);
    }
    for (const TFaktura &f : z.Faktury) {
        // Checked here again although PrzygotujZadanie has filtered already, so a task filled in
        // another way, or prepared for a longer period, cannot bring in invoices from outside.
        if (!(f.Data >= u.Od && f.Data <= u.Do))
            continue;
        s.UstawSerwer148(s.Serwer148() + 1);
        s.UstawSerwer96(s.Serwer96() + f.Litry);
        // the last event at or before the invoice (the next one being later)
        const auto it = std::upper_bound(
                lista.begin(), lista.end(), f.Data,
                [](TDateTime t, const TRekZdarzenie &r) { return t < r.Czas(); });
        // An invoice older than the first event has no group in force. It stays in the whole
        // summary only, so the groups may add up to less than the vehicle's total.
        if (it == lista.begin())
            continue;
        // The search needs the list ordered by time. With events at 8:00, 9:00 and 10:00 an
        // invoice of 9:30 finds 10:00 and steps back to 9:00; one of exactly 9:00 also ends at the
        // 9:00 event.
        const QByteArray grupa = std::prev(it)->NazwaOkresu();
        // The loop does not stop at the first match: every group summary bearing that name gets
        // the invoice.
        for (auto &g : w.Grupy)
            if (g->NazwaGrupy() == grupa) {
                g->UstawSerwer148(g->Serwer148() + 1);
                g->UstawSerwer96(g->Serwer96() + f.Litry);
            }
    }

    const std::int64_t gkm = z.WspolczynnikCO2;
    // Whole kilometres times grams per kilometre: 12999 m at 750 g/km count as 12 km and give 9000
    // g. The 64-bit product leaves room for long distances.
    w.CO2 = gkm * (std::int64_t(s.Dystans()) / 1000);
    // One entry for each group, at the same index as in Grupy. Each distance is cut to whole
    // kilometres by itself, so two groups of 1500 m count 1 km each while the vehicle's 3000 m
    // count 3 km.
    for (const auto &g : w.Grupy)
        w.CO2Grup.push_back(gkm * (std::int64_t(g->Dystans()) / 1000));

    w.OstatniGPS = 0;
    // Searched from the end, so the latest event with a GPS value above 30 wins; exactly 30 is not
    // enough. The time stays 0 when there is none, and the position cell then shows question
    // marks.
    for (auto it = lista.rbegin(); it != lista.rend(); ++it)
        if (it->GPS() > 30) {
            w.OstatniGPS = it->Czas();
            break;
        }
}

// The whole path for one vehicle. The events live only as long as this call, so a fleet run holds
// in memory the lists of the vehicles being worked on and not those of the whole fleet.
void WyznaczPojazd(TRekEkran &w, const EV_Odczyt::TIndeksCacheE &indeks, const TZadaniePojazdu &z,
                   const TUstawieniaObliczen &u)
{
    ListaZdarzen lista;
    WczytajZdarzenia(indeks, z, u, lista);
    ObliczPojazd(w, lista, z, u);
}

// Calculates the rows in parallel and returns the runner's result. The callbacks refer to the
// list, the tasks and the settings without copying them, so the caller must not add, remove or
// reorder rows until the call ends.
int ObliczFlote(ListaWierszy &lista, const std::vector<TZadaniePojazdu> &zadania,
                const EV_Odczyt::TIndeksCacheE &indeks, const TUstawieniaObliczen &u,
                const TParametryFloty &p)
{
    // All rows are emptied before the start, so a row that is not reached after an interruption
    // shows no results of an earlier period.
    for (auto &w : lista)
        ZerujWyniki(*w);
    // The shorter list decides: with 10 rows and 8 tasks the last two rows stay cleared.
    const int n = int(std::min(lista.size(), zadania.size()));
    // each worker fills its vehicle's own slot; the row takes it on the calling thread, so a grid
    // painting the rows never sees a row half written
    std::vector<std::unique_ptr<TRekEkran>> wyniki(static_cast<std::size_t>(n));
    UruchamiaczFloty::TParametry r;
    r.Liczba = n;
    r.Watki = p.Watki;
    r.Przerwij = p.Przerwij;
    r.Postep = p.Postep;
    r.Praca = [&](int i) {
        const TRekEkran &w = *lista[std::size_t(i)];
        auto wynik = std::make_unique<TRekEkran>();
        // The slot is a new record without the vehicle's data, and ObliczPojazd chooses its
        // options by the type it finds there.
        wynik->TP1 = w.TP1;
        wynik->NumerWebasto = w.NumerWebasto;
        wynik->NumerAgregat = w.NumerAgregat;
        WyznaczPojazd(*wynik, indeks, zadania[std::size_t(i)], u);
        wyniki[std::size_t(i)] = std::move(wynik);
    };
    r.Wstaw = [&](int i) {
        TRekEkran &w = *lista[std::size_t(i)];
        TRekEkran &wynik = *wyniki[std::size_t(i)];
        // Only the results are taken over. The name, note, contact and rates of the row are not in
        // the slot, so moving the whole record would wipe them.
        w.Podsumowanie = wynik.Podsumowanie;
        w.Grupy = std::move(wynik.Grupy);
        w.CO2 = wynik.CO2;
        w.CO2Grup = std::move(wynik.CO2Grup);
        w.OstatniGPS = wynik.OstatniGPS;
        // The slot is released as soon as its row has the results, not at the end of the fleet.
        wyniki[std::size_t(i)].reset();
    };
    return UruchamiaczFloty::Uruchom(r);
}

// --- columns
// --------------------------------------------------------------------------------------

const std::vector<TKolumna> &Kolumny()
{
    return kKolumny;
}

// Null for an unknown Id; callers must check it, as the heading and the cell do.
const TKolumna *Kolumna(int id)
{
    for (const TKolumna &k : kKolumny)
        if (k.Id == id)
            return &k;
    return nullptr;
}

// Built once from the table, on first use. The six columns 46 to 51, the idle and working pairs,
// are left out, so they appear only when something else asks for them.
const std::vector<int> &DomyslnaKolejnosc()
{
    static const std::vector<int> order = [] {
        std::vector<int> v;
        for (const TKolumna &k : kKolumny)
            if (k.Id < 46 || k.Id > 51)
                v.push_back(k.Id);
        return v;
    }();
    return order;
}

// Names the four speed ranges from the thresholds of the vehicles. An empty list leaves the names
// as the caller passed them.
void OpisyPrzedzialowV(TNazwyPrzedzialow &nazwy, const std::vector<std::array<std::int32_t, 3>> &v)
{
    if (v.empty())
        return;
    // One vehicle with other thresholds is enough for the general names, since a single heading
    // could not give true speeds for all rows.
    for (const auto &x : v)
        if (x != v.front()) {
            nazwy.Nazwy[0] = QStringLiteral("<V1");
            nazwy.Nazwy[1] = QStringLiteral("V1-V2");
            nazwy.Nazwy[2] = QStringLiteral("V2-V3");
            nazwy.Nazwy[3] = QStringLiteral(">V3");
            return;
        }
    // Reached only when all entries are equal, so the first one decides. Thresholds 50, 90 and 120
    // give "V < 50km/h", "V: 50km/h - 90km/h", "V: 90km/h - 120km/h" and "V > 120km/h". If V1 or
    // V2 is not positive, the names stay unchanged.
    for (const auto &x : v)
        if (x[0] > 0 && x[1] > 0) {
            const QString v1 = liczba(x[0]), v2 = liczba(x[1]), v3 = liczba(x[2]);
            nazwy.Nazwy[0] = "V < " + v1 + "km/h";
            nazwy.Nazwy[1] = "V: " + v1 + "km/h - " + v2 + "km/h";
            nazwy.Nazwy[2] = "V: " + v2 + "km/h - " + v3 + "km/h";
            nazwy.Nazwy[3] = "V > " + v3 + "km/h";
            return;
        }
}

// Estimates the fuel of a device from the time its input was on. The rate is in tenths of a litre
// per hour, hence the division by 600: 90 minutes at rate 25 give 2250 / 600 = 3.75 L. The numbers
// 0 and -1 from NumerWejsciaWgNazwy fall outside 1 to 32 and give no litres.
double LitryWejscia(const TRekEV_PodsumowanieOgolne &s, int numer, std::int32_t stawka)
{
    if (numer < 1 || numer > 32)
        return 0;
    const std::int64_t minuty = Robocze::RoznicaMinut(s.StatystykaWejscia(numer).CzasWlaczenia);
    return double(minuty * std::int64_t(stawka)) / 600.0;
}

// The fuel cost in hundredths of the currency, for the summary passed in, which may be the row's
// own or that of one of its groups. The device numbers and rates come from the row in both cases.
std::int64_t KosztPaliwa(const TRekEkran &w, const TRekEV_PodsumowanieOgolne &s, std::int32_t cena)
{
    if (w.NumerWebasto < 0 || w.NumerAgregat < 0)
        return 0;
    // The fuel counter has priority, the tank level is used when the counter shows nothing, and
    // with neither the base is zero, though the devices below may still add a cost.
    const double base = s.ZuzycieLicznik() > 0  ? s.ZuzycieLicznik()
                        : s.ZuzyciePoziom() > 0 ? s.ZuzyciePoziom()
                                                : 0.0;
    double koszt = cena * base;
    if (w.NumerWebasto > 0)
        koszt += cena * LitryWejscia(s, w.NumerWebasto, w.StawkaWebasto);
    if (w.NumerAgregat > 0)
        koszt += cena * LitryWejscia(s, w.NumerAgregat, w.StawkaAgregatu);
    // Rounded once, after all parts are added. At price 650, 100 L from the counter and 3.75 L of
    // a device make 65000 + 2437.5, which rounds to 67438.
    return std::llround(koszt);
}

QString WiekTekst(TDateTime teraz, TDateTime t)
{
    return q(Robocze::CzasTrwaniaKrotki(teraz - t));
}

// The range columns take the names made by OpisyPrzedzialowV when they are given, otherwise the
// table's heading. The bars in a heading are passed on as they are, and an unknown column has an
// empty heading.
QString NaglowekKolumny(int kolumna, const TNazwyPrzedzialow *przedzialy)
{
    if (kolumna >= 66 && kolumna <= 69 && przedzialy)
        return przedzialy->Nazwy[kolumna - 66];
    const TKolumna *k = Kolumna(kolumna);
    return k ? QString::fromUtf8(k->Naglowek) : QString();
}

namespace {

// Time of the last contact, its age and the channel. Channel 1 is shown as GPRS and any other
// value as SMS.
QString kontaktTekst(const TRekEkran &w, const TKontekstKomorek &k)
{
    if (!(w.OstatniKontakt > 0))
        return QStringLiteral("brak");
    return q(Robocze::DataCzasTekstKrotki(w.OstatniKontakt)) + " / "
           + WiekTekst(k.Teraz, w.OstatniKontakt)
           + (w.KanalGPRS == 1 ? QStringLiteral(" [GPRS]") : QStringLiteral(" [SMS]"));
}

// Time, age and address of the last position. The time comes from OstatniGPS, so it depends on the
// events of the calculated period and not only on the last contact.
QString pozycjaTekst(const TRekEkran &w, const TKontekstKomorek &k)
{
    if (!(w.OstatniKontakt > 0))
        return QStringLiteral("brak");
    TDateTime p = w.OstatniGPS;
    if (!(p > 0))
        return "??? [" + w.OstatniAdres + "]";
    // A position marked as current is as fresh as the contact that brought it. With GPS at 10:00
    // and contact at 10:20 the cell shows 10:20 if marked and 10:00 if not.
    if (w.PozycjaAktualna && w.OstatniKontakt > p)
        p = w.OstatniKontakt;
    // The position is never shown as newer than the contact: GPS at 10:30 with contact at 10:20
    // gives 10:20.
    if (p > w.OstatniKontakt)
        p = w.OstatniKontakt;
    return q(Robocze::DataCzasTekstKrotki(p)) + " / " + WiekTekst(k.Teraz, p) + "    ["
           + w.OstatniAdres + "]";
}

} // namespace

// Makes the text, colours and font size of one cell. With a valid group index the figures come
// from that group, while the name, note, norm, contact and position exist only once per vehicle
// and come from the row. Any other index, such as -1, gives the row's own summary.
TKomorka TekstKomorki(int kolumna, const TRekEkran &w, int grupa, const TKontekstKomorek &k)
{
    TKomorka c;
    const TKolumna *def = Kolumna(kolumna);
    const bool naGrupie = grupa >= 0 && std::size_t(grupa) < w.Grupy.size();
    const TRekEV_PodsumowanieOgolne &s = naGrupie ? *w.Grupy[std::size_t(grupa)] : w.Podsumowanie;
    // The group's emission is checked against its own list, as CO2Grup is filled separately from
    // Grupy; without an entry the vehicle's figure is shown.
    const std::int64_t co2 = naGrupie && std::size_t(grupa) < w.CO2Grup.size()
                                     ? w.CO2Grup[std::size_t(grupa)]
                                     : w.CO2;
    const auto u = [&k](const char *unit) -> QString {
        return k.BezJednostek ? QString() : QString::fromUtf8(unit);
    };
    const auto L = [&](double v) -> QString {
        return q(Robocze::LiczbaTekst1(v)) + u("L");
    };
    const auto Lz = [&](double v) -> QString {
        return q(Robocze::LiczbaTekst1ZeZnakiem(v)) + u("L");
    };
    const auto czas = [](double v) -> QString {
        return q(Robocze::CzasTrwaniaTekst(v));
    };
    const auto km = [&](std::int64_t m) -> QString {
        return q(Robocze::DystansTekst(m)) + u("km   ");
    };
    const char *jednostka = maszyna(w) ? "L/h" : "L/100km";
    // The tolerance is a percentage: 5 gives the factor 1.05.
    const double tol = k.Tolerancja / 100.0 + 1;
    bool blad = false;
    // Passes the value through but remembers when it is infinite or not a number, so that one
    // check after the switch can blank the cell.
    const auto sprawdz = [&blad](double v) {
        if (!std::isfinite(v))
            blad = true;
        return v;
    };

    c.Tlo = def ? def->Tlo : kTloDystansu;
    switch (kolumna) {
    case 0:
        // The name cell of a group keeps the group's own colours. It returns at once, because the
        // end of the function would set the font to black and darken the background.
        if (naGrupie) {
            c.Tekst = q(s.NazwaGrupy());
            c.Tlo = s.KolorGrupy();
            c.Czcionka = s.KolorNapisuGrupy();
            return c;
        }
        c.Tekst = w.NazwaPojazdu;
        break;
    case 1:
        c.Tekst = q(Robocze::DataCzasTekstMin2(s.Poczatek()));
        break;
    case 2:
        c.Tekst = q(Robocze::DataCzasTekstMin2(s.Koniec()));
        break;
    case 3:
        c.Tekst = czas(s.CzasOkresu());
        break;
    case 4:
        c.Tekst = czas(s.CzasWKraju());
        break;
    case 5:
        c.Tekst = czas(s.CzasZaGranica());
        break;
    case 6:
        c.Tekst = czas(s.CzasJazdy());
        break;
    case 54:
        c.Tekst = czas(s.CzasPostojuNaZaplonie());
        break;
    case 7:
        c.Tekst = km(s.LicznikPoczatek());
        break;
    case 8:
        c.Tekst = km(s.LicznikKoniec());
        break;
    case 9:
        c.Tekst = km(s.Dystans());
        break;
    case 61:
        if (w.NumerWebasto < 0 || w.NumerAgregat < 0)
            c.Tekst = QStringLiteral(" ");
        else
            c.Tekst = q(Robocze::SetneNaTekst(std::int32_t(KosztPaliwa(w, s, k.CenaPaliwa))))
                      + u(" PLN");
        break;
    case 58:
        // Up to and including 10000 g the emission is in grams, above that in kilograms with the
        // rest cut off: 12999 is shown as 12Kg.
        c.Tekst = co2 <= 10000 ? liczba(co2) + u("g") : liczba(co2 / 1000) + u("Kg");
        break;
    case 10:
        c.Tekst = L(sprawdz(s.PaliwoPoczatek()));
        break;
    case 11:
        c.Tekst = L(sprawdz(s.PaliwoKoniec()));
        break;
    case 16:
        c.Tekst = L(sprawdz(s.Tankowania()));
        break;
    case 17:
        c.Tekst = L(sprawdz(s.Serwer96()));
        break;
    case 57:
        // Metres divided by 100000 are hundreds of kilometres: 60 L over 250000 m are 60 / 2.5 =
        // 24 L/100km. Without any distance the cell stays empty instead of becoming a failed one.
        if (s.Dystans() != 0)
            c.Tekst = q(Robocze::LiczbaTekst1(sprawdz(s.Serwer96() / (s.Dystans() / 100000.0))))
                      + u("L/100km");
        break;
    case 18:
        c.Tekst = L(sprawdz(s.Ubytki()));
        break;
    case 12:
        c.Tekst = L(sprawdz(s.ZuzyciePoziom()));
        break;
    case 56:
        if (w.NumerWebasto >= 1 && w.NumerWebasto <= 32)
            c.Tekst = L(LitryWejscia(s, w.NumerWebasto, w.StawkaWebasto));
        break;
    case 59:
        if (w.NumerAgregat >= 1 && w.NumerAgregat <= 32)
            c.Tekst = L(LitryWejscia(s, w.NumerAgregat, w.StawkaAgregatu));
        break;
    case 13:
        c.Tekst = q(Robocze::LiczbaTekst1(sprawdz(s.SrednieZuzyciePoziom()))) + u(jednostka);
        break;
    case 60:
        // The norm is kept in tenths, so 285 is shown as 28.5; a zero norm leaves the cell empty.
        if (w.Norma >= 1)
            c.Tekst = q(Robocze::LiczbaTekst1(w.Norma / 10.0)) + u(jednostka);
        break;
    case 14:
        c.Tekst = L(sprawdz(s.ZuzycieLicznik()));
        break;
    case 15:
        c.Tekst = q(Robocze::LiczbaTekst1(sprawdz(s.SrednieZuzycieLicznik()))) + u(jednostka);
        break;
    case 19:
        c.Tekst = liczba(s.LiczbaTankowan());
        break;
    case 20:
        c.Tekst = liczba(s.Serwer148());
        break;
    case 21:
        c.Tekst = liczba(s.LiczbaUbytkow());
        break;
    case 22:
        c.Tekst = liczba(s.MaxPredkosc()) + u("km/h");
        break;
    case 23:
        c.Tekst = liczba(s.SredniaPredkosc()) + u("km/h");
        break;
    case 24:
        c.Tekst = liczba(s.LiczbaAlarmowPredkosci());
        break;
    case 25:
        c.Tekst = liczba(s.MaxObroty()) + u("rpm");
        break;
    case 26:
        c.Tekst = liczba(s.LiczbaAlarmowObrotow());
        break;
    case 27:
        c.Tekst = liczba(s.LiczbaB12());
        break;
    case 28:
        c.Tekst = liczba(s.SredniGPS()) + u("%");
        break;
    case 29:
        c.Tekst = liczba(s.ProcentDanych()) + u("%");
        break;
    case 30:
        c.Tekst = liczba(s.SumaSkokowLicznika() / 1000) + u("km");
        break;
    case 55:
        c.Tekst = liczba(s.LiczbaJazdNaMagnesie()) + " / "
                  + liczba(s.SumaDystansuNaMagnesie() / 1000) + u("km");
        break;
    case 31:
        c.Tekst = liczba(s.SumaSkokowLicznikaPaliwa() / 10) + u("L");
        break;
    case 62:
        c.Tekst = Lz(sprawdz(s.PaliwoPoczatek() - s.PaliwoKoniec()));
        break;
    case 63:
        c.Tekst = L(sprawdz(tol * s.ZuzycieLicznik()));
        break;
    case 64:
        // Invoiced litres minus the counter's consumption plus the drop of the tank level. With
        // 300 L invoiced, 280 L used and the tank going from 50 to 40 L, the result is 300 - 280 +
        // 10 = 30 L.
        c.Tekst = Lz(sprawdz(s.Serwer96() - s.ZuzycieLicznik()
                             + (s.PaliwoPoczatek() - s.PaliwoKoniec())));
        break;
    case 65:
        // As in column 64, but with the consumption raised by the tolerance. The same figures at 5
        // percent give 300 - 294 + 10 = 16 L.
        c.Tekst = Lz(sprawdz(s.Serwer96() - tol * s.ZuzycieLicznik()
                             + (s.PaliwoPoczatek() - s.PaliwoKoniec())));
        break;
    case 66:
    case 67:
    case 68:
    case 69:
        c.Tekst = q(Robocze::SekundyTekst(s.CzasWPrzedziale(kolumna - 66)));
        break;
    case 44:
        c.Tekst = kontaktTekst(w, k);
        break;
    case 45:
        c.Tekst = pozycjaTekst(w, k);
        break;
    case 52:
        c.Tekst = w.OstatniKontakt > 0 ? w.OstatniObszar : QStringLiteral("brak");
        break;
    case 53:
        c.Tekst = w.Uwaga;
        // A stored background of 0 means that none was chosen, so the note gets white.
        c.Tlo = w.KolorTlaUwagi == 0 ? kBialy : w.KolorTlaUwagi;
        c.Czcionka = w.KolorCzcionkiUwagi;
        break;
    case 46:
        // A negative time has no text; the cells of this block stay empty then, without being
        // treated as failed.
        if (s.CzasJalowy() >= 0)
            c.Tekst = czas(s.CzasJalowy());
        break;
    case 47:
        if (s.CzasJazdyBezJalowego() >= 0)
            c.Tekst = czas(s.CzasJazdyBezJalowego());
        break;
    case 48:
        if (s.CzasJalowy() >= 0 && s.PaliwoJalowyLicznik() >= 0)
            c.Tekst = L(sprawdz(s.PaliwoJalowyLicznik()));
        break;
    case 49:
        if (s.CzasJalowy() >= 0 && s.PaliwoBezJalowegoLicznik() >= 0)
            c.Tekst = L(sprawdz(s.PaliwoBezJalowegoLicznik()));
        break;
    case 50: {
        // The average per hour is litres times 60 over whole minutes: 3 L in 90 minutes are 2 L/h.
        // At least one minute is required, which also keeps the division away from zero.
        const std::int64_t m = Robocze::RoznicaMinut(s.CzasJalowy());
        if (s.PaliwoJalowyLicznik() > 0 && s.CzasJalowy() >= 0 && m >= 1)
            c.Tekst = q(Robocze::LiczbaTekst1(sprawdz(s.PaliwoJalowyLicznik() * 60 / double(m))))
                      + u("L/h");
        break;
    }
    case 51: {
        const std::int64_t m = Robocze::RoznicaMinut(s.CzasJazdyBezJalowego());
        if (s.CzasJalowy() >= 0 && s.PaliwoBezJalowegoLicznik() > 0 && m >= 1)
            c.Tekst = q(Robocze::LiczbaTekst1(
                              sprawdz(s.PaliwoBezJalowegoLicznik() * 60 / double(m))))
                      + u("L/h");
        break;
    }
    default:
        if (kolumna >= 32 && kolumna <= 43) {
            // Columns 32 to 43 are inputs 1 to 12, while the descriptions are indexed from 0:
            // column 34 shows input 3, described at index 2.
            const int n = kolumna - 31;
            const TStatystykaWejscia st = s.StatystykaWejscia(n);
            c.Tekst = w.OpisyWejsc[std::size_t(n - 1)].Nazwa + ": " + czas(st.CzasWlaczenia) + " / "
                      + q(Robocze::DystansTekst(st.DystansWlaczenia)) + u("km") + " / "
                      + liczba(st.Wlaczenia) + " / " + liczba(st.Wylaczenia);
            c.Rozmiar = 8;
        } else {
            blad = true;
        }
        break;
    }
    // Reached by a value that was not finite and by an unknown column. Everything set so far is
    // replaced, so no half-made text is left in the cell.
    if (blad) {
        // a cell that cannot be produced
        c.Tekst.clear();
        c.Tlo = kTloDystansu;
        c.Czcionka = kBialy;
        c.Rozmiar = 8;
        return c;
    }
    // Only the note keeps its own font colour.
    if (kolumna != 53)
        c.Czcionka = 0;
    // Group cells are a shade darker than the vehicle's row. This comes last so that it works on
    // the final background, the note's own colour included.
    if (naGrupie)
        c.Tlo = Robocze::SkalujKolor(c.Tlo, 95);
    return c;
}

// The number a row is sorted by, always from the whole summary, so groups do not affect the order.
// It uses the raw value and not the cell's text: distances compare in metres and times in days,
// whatever the units shown.
double KluczSortowania(int kolumna, const TRekEkran &w)
{
    const TRekEV_PodsumowanieOgolne &s = w.Podsumowanie;
    switch (kolumna) {
    case 1:
        return s.Poczatek();
    case 2:
        return s.Koniec();
    case 3:
        return s.Koniec() - s.Poczatek();
    case 4:
        return s.CzasWKraju();
    case 5:
        return s.CzasZaGranica();
    case 6:
        return s.CzasJazdy();
    case 54:
        return s.CzasPostojuNaZaplonie();
    case 7:
        return s.LicznikPoczatek();
    case 8:
        return s.LicznikKoniec();
    case 9:
        return s.Dystans();
    case 55:
        return s.SumaDystansuNaMagnesie();
    case 30:
        return s.SumaSkokowLicznika();
    case 31:
        return s.SumaSkokowLicznikaPaliwa();
    case 10:
        return s.PaliwoPoczatek();
    case 11:
        return s.PaliwoKoniec();
    case 12:
        return s.ZuzyciePoziom();
    case 13:
        return s.SrednieZuzyciePoziom();
    case 14:
        return s.ZuzycieLicznik();
    case 15:
        return s.SrednieZuzycieLicznik();
    case 16:
        return s.Tankowania();
    case 17:
        return s.Serwer96();
    case 18:
        return s.Ubytki();
    case 19:
        return s.LiczbaTankowan();
    case 20:
        return s.Serwer148();
    case 21:
        return s.LiczbaUbytkow();
    // the maximum the cell shows
    case 22:
        return s.MaxPredkosc();
    case 23:
        return s.SredniaPredkosc();
    case 24:
        return s.LiczbaAlarmowPredkosci();
    case 25:
        return s.MaxObroty();
    case 26:
        return s.LiczbaAlarmowObrotow();
    case 27:
        return s.LiczbaB12();
    case 28:
        return s.SredniGPS();
    case 29:
        return s.ProcentDanych();
    // The area and the note have no number of their own and are ordered by the time of the last
    // contact.
    case 44:
    case 52:
    case 53:
        return w.OstatniKontakt;
    case 45:
        return w.OstatniGPS;
    case 56:
        // Without a known input the key is 0, so such vehicles stand together with those whose
        // device used nothing.
        return w.NumerWebasto >= 1 ? LitryWejscia(s, w.NumerWebasto, w.StawkaWebasto) : 0;
    case 59:
        return w.NumerAgregat >= 1 ? LitryWejscia(s, w.NumerAgregat, w.StawkaAgregatu) : 0;
    case 57:
        return s.Dystans() != 0 ? s.Serwer96() / (s.Dystans() / 100000.0) : 0;
    case 58:
        return double(w.CO2);
    case 60:
        return w.Norma > 0 ? w.Norma / 10.0 : 0;
    case 61:
        return 1;
    default:
        // The input columns are ordered by the time the input was on, the first of the four
        // figures in their cell.
        if (kolumna >= 32 && kolumna <= 43)
            return s.StatystykaWejscia(kolumna - 31).CzasWlaczenia;
        return 0;
    }
}

// The order of two rows for a sort. Descending order swaps the operands instead of negating the
// result, so equal rows are "not less" both ways, as std::sort requires.
bool Mniejszy(const TRekEkran &a, const TRekEkran &b, int kolumna, bool malejaco)
{
    if (kolumna != 0) {
        const double ka = KluczSortowania(kolumna, a), kb = KluczSortowania(kolumna, b);
        // Equal keys fall through to the name, which gives rows with the same figure a steady
        // order; column 0 goes there directly.
        if (ka != kb)
            return malejaco ? kb < ka : ka < kb;
    }
    // The names are compared as CP1250 bytes, without language rules: "Ł" has a byte above the
    // ASCII letters and so comes after "Z".
    const QByteArray na = velmo::toCp1250(a.NazwaPojazdu), nb = velmo::toCp1250(b.NazwaPojazdu);
    return malejaco ? nb < na : na < nb;
}

// --- totals
// ---------------------------------------------------------------------------------------

TPodsumowanie ObliczPodsumowanie(const ListaWierszy &lista, std::int32_t prog, std::int32_t cena)
{
    TPodsumowanie p;
    for (const auto &w : lista) {
        const TRekEV_PodsumowanieOgolne &s = w->Podsumowanie;
        // The share of data must exceed the threshold: at 80 a vehicle with exactly 80 percent is
        // left out of every sum, and of the count too.
        if (!(s.ProcentDanych() > prog))
            continue;
        ++p.Liczba;
        p.CzasJazdy += s.CzasJazdy();
        p.CzasWKraju += s.CzasWKraju();
        p.CzasZaGranica += s.CzasZaGranica();
        p.Dystans += s.Dystans();
        p.Zuzycie += s.ZuzyciePoziom();
        p.ZuzycieCAN += s.ZuzycieLicznik();
        p.Tankowania += s.Tankowania();
        p.Ubytki += s.Ubytki();
        p.Koszt += KosztPaliwa(*w, s, cena);
        // The distance for each average grows only with vehicles that have consumption of that
        // kind. For 30 L over 100 km and a second vehicle with 100 km and no fuel data, the
        // average stays 30 L/100km and does not fall to 15.
        if (s.ZuzyciePoziom() > 0)
            p.DystansZuzycia += s.Dystans();
        if (s.ZuzycieLicznik() > 0)
            p.DystansCAN += s.Dystans();
    }
    // over the vehicles counted: the excluded ones would lower the others' average
    p.SredniDystans = p.Liczba > 0 ? p.Dystans / p.Liczba : 0;
    // Distances are in metres, hence the factor 100000 for 100 km. With no such distance the
    // average keeps its initial value and nothing is divided by zero.
    if (p.DystansZuzycia > 0)
        p.SrednieZuzycie = p.Zuzycie / double(p.DystansZuzycia) * 100000;
    if (p.DystansCAN > 0)
        p.SrednieZuzycieCAN = p.ZuzycieCAN / double(p.DystansCAN) * 100000;
    return p;
}

// One cell of the totals table: row 0 holds the headings, column 0 the labels and column 1 the
// values. The checks below run in that order, so the switch sees only value cells of rows 1 and
// up.
TKomorka TekstKomorkiPodsumowania(int kolumna, int wiersz, const TPodsumowanie &p,
                                  bool bezJednostek)
{
    static const char *const kNazwy[kWierszePodsumowania] = {
            "Parametr",
            "Liczba uwzględnionych pojazdów:",
            "Łączny czas w kraju",
            "Łączny czas w za granicą",
            "Łączny czas jazdy",
            "Łączny dystans",
            "Średni dystans na pojazd",
            "Łączne zużycie paliwa",
            "Łączne zużycie paliwa (CAN)",
            "Sumaryczne tankowania",
            "Sumaryczne ubytki",
            "Średnie zużycie na pojazd",
            "Średnie zużycie na pojazd (CAN)",
            "Łączny koszt paliwa",
    };
    TKomorka c;
    // This must come before the labels are indexed; a position outside the table gives an empty
    // cell.
    if (wiersz < 0 || wiersz >= kWierszePodsumowania || kolumna < 0 || kolumna > 1) {
        c.Tlo = kTloDystansu;
        c.Czcionka = kBialy;
        c.Rozmiar = 8;
        return c;
    }
    if (wiersz == 0) {
        c.Tekst = kolumna == 0 ? QStringLiteral("Parametr") : QStringLiteral("Wartość");
        c.Tlo = kolorRGB(242, 0, 71);
        c.Czcionka = kBialy;
        return c;
    }
    if (kolumna == 0) {
        c.Tekst = QString::fromUtf8(kNazwy[wiersz]);
        c.Tlo = kTloPojazdu;
        return c;
    }
    c.Tlo = kTloPaliwa;
    const auto u = [bezJednostek](const char *unit) -> QString {
        return bezJednostek ? QString() : QString::fromUtf8(unit);
    };
    const auto czas = [](double v) -> QString {
        return q(Robocze::CzasTrwaniaTekst(v));
    };
    const auto L = [&](double v) -> QString {
        return q(Robocze::LiczbaTekst1(v)) + u("L");
    };
    switch (wiersz) {
    case 1:
        c.Tekst = liczba(p.Liczba);
        break;
    case 2:
        c.Tekst = czas(p.CzasWKraju);
        break;
    case 3:
        c.Tekst = czas(p.CzasZaGranica);
        break;
    case 4:
        c.Tekst = czas(p.CzasJazdy);
        break;
    case 5:
        c.Tekst = q(Robocze::DystansTekst(p.Dystans)) + u("km");
        break;
    case 6:
        c.Tekst = q(Robocze::DystansTekst(p.SredniDystans)) + u("km");
        break;
    case 7:
        c.Tekst = L(p.Zuzycie);
        break;
    case 8:
        c.Tekst = L(p.ZuzycieCAN);
        break;
    case 9:
        c.Tekst = L(p.Tankowania);
        break;
    case 10:
        c.Tekst = L(p.Ubytki);
        break;
    case 11:
        c.Tekst = q(Robocze::LiczbaTekst1(p.SrednieZuzycie)) + u("L/100km");
        break;
    case 12:
        c.Tekst = q(Robocze::LiczbaTekst1(p.SrednieZuzycieCAN)) + u("L/100km");
        break;
    case 13:
        // The sum is in hundredths like the single costs, each already rounded, so it agrees with
        // the cost cells of the vehicles counted.
        c.Tekst = q(Robocze::SetneNaTekst(std::int32_t(p.Koszt))) + u(" PLN");
        break;
    default:
        break;
    }
    return c;
}

} // namespace EV_RStat_Obliczenia
