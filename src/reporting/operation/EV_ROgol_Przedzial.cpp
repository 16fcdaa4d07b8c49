/*
 * Sums up one stretch of time for the operation report by preparing bounds and options, handing
 * the real work to the summary engine and adding the fuel invoices itself. PodsumujPrzedzial turns
 * the options record into engine options, lets the engine fill the period summary, writes the
 * invoice totals into that same record, then asks for the group summaries and sizes the grids from
 * their number. KodyZdarzen and ZapiszNazwyKodow carry the event names out of the summary and
 * back, changing encoding each way.
 */
#include "reporting/operation/EV_ROgol_Przedzial.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <cmath>

namespace EV_ROgol_Przedzial {

TOpcjeSilnika OpcjeSilnika(const TRekOpcjeROgol &o, std::int32_t tp1)
{
    TOpcjeSilnika r;
    r.ZrodloLicznika = o.zrodloLicznika();
    r.UwzgledniajBrakiLKM = o.przelacznik(TRekOpcjeROgol::UwzgledniajBrakiLKM);
    r.NieUwzgledniajSkokowLKM = o.przelacznik(TRekOpcjeROgol::NieUwzgledniajSkokowLKM);
    r.NieUwzgledniajSkokowLPal = o.przelacznik(TRekOpcjeROgol::NieUwzgledniajSkokowLPal);
    r.NieUwzgledniajKorLKM = o.przelacznik(TRekOpcjeROgol::NieUwzgledniajKorLKM);
    r.TP1 = tp1;
    return r;
}

namespace {

// The time's minute plus some seconds, composed as the day plus the time of day, the way every
// other time value is made.
TDateTime MinutaPlus(TDateTime time, double seconds)
{
    const TDateTime minute = Robocze::ObetnijDoMinuty(time);
    const double day = std::floor(minute);
    return day + ((minute - day) * 86400.0 + seconds) / 86400.0;
}

} // namespace

TDateTime KoniecMinuty(TDateTime time)
{
    // 10:15:42 becomes 10:15:59.090. Applying it to its own result changes nothing, so an end
    // already extended by ZakresPrzedzialu may pass through here again.
    return MinutaPlus(time, 59.090);
}

TZakresPrzedzialu ZakresPrzedzialu(TDateTime pierwszyWiersz, TDateTime ostatniWiersz,
                                   const TParametryPrzedzialu &p)
{
    if (p.CalyOkres)
        return {p.OkresOd, KoniecMinuty(p.OkresDo)};
    return {pierwszyWiersz, ostatniWiersz};
}

TWynikPrzedzialu PodsumujPrzedzial(SilnikPodsumowan &silnik, const TOEV_Odczyt &reader,
                                   TRekEV_PodsumowanieOgolne &podsumowanie, ListaPodsumowan &lista,
                                   TDateTime koniec, TDateTime poczatek,
                                   const TParametryPrzedzialu &p)
{
    static const TRekOpcjeROgol kBrakOpcji;
    const TOpcjeSilnika opcje = OpcjeSilnika(p.Opcje ? *p.Opcje : kBrakOpcji, p.TP1);

    // Only the period summary takes the controls' period and the extended end; the invoices and
    // the group summaries below use the caller's bounds as given.
    TDateTime od = poczatek, do_ = koniec;
    if (p.CalyOkres) {
        od = p.OkresOd;
        do_ = p.OkresDo;
    }
    do_ = KoniecMinuty(do_);
    silnik.PodsumowanieOkresu(reader, od, do_, opcje, podsumowanie);

    double litry = 0;
    std::int32_t liczba = 0;
    if (p.Faktury) {
        for (const TFakturaPaliwa &f : *p.Faktury) {
            // Both bounds are inclusive. Invoices of 40 l 50 and 20 l 25 give a count of 2 and
            // 60.75 litres; without a list both totals are written as 0.
            if (f.Data >= poczatek && f.Data <= koniec) {
                ++liczba;
                litry += f.Litry();
            }
        }
    }
    podsumowanie.UstawSerwer96(litry);
    podsumowanie.UstawSerwer148(liczba);

    TWynikPrzedzialu w;
    w.Poczatek = podsumowanie.Poczatek();
    w.Koniec = podsumowanie.Koniec();
    silnik.PodsumowaniaWgGrup(reader, lista, opcje, poczatek, koniec);
    w.WierszeOkresow = static_cast<int>(lista.size()) + 2;
    w.WierszeOkresowe = static_cast<int>(lista.size()) + 2;
    return w;
}

std::vector<EV_ROgol_Podsumowanie::TKodZdarzenia> KodyZdarzen(const TRekEV_PodsumowanieOgolne &s)
{
    std::vector<EV_ROgol_Podsumowanie::TKodZdarzenia> v;
    // Codes count from 1 and the vector from 0, so code i lands at index i - 1, which
    // ZapiszNazwyKodow relies on.
    for (int i = 1; i <= TRekEV_PodsumowanieOgolne::kKody; ++i)
        v.push_back({s.KodZdarzenia(i), velmo::fromCp1250(s.NazwaKodu(i))});
    return v;
}

void ZapiszNazwyKodow(TRekEV_PodsumowanieOgolne &s,
                      const std::vector<EV_ROgol_Podsumowanie::TKodZdarzenia> &kody)
{
    // A shorter list leaves the remaining names untouched, and entries beyond the table are
    // ignored.
    const int n = std::min<int>(TRekEV_PodsumowanieOgolne::kKody, static_cast<int>(kody.size()));
    for (int i = 1; i <= n; ++i)
        s.UstawNazwaKodu(i, velmo::toCp1250(kody[static_cast<size_t>(i - 1)].Nazwa));
}

} // namespace EV_ROgol_Przedzial
