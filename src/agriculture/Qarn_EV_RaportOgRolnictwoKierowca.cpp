/*
 * Feeds the farm run's events, options and invoices to the shared report modules and hands their
 * results to the period, threshold and driver pages. PodsumujOkres fills the whole-period summary
 * and the period list, and the TWynikOkresu it returns is what SprawdzDopasowanieOkresu compares
 * with the chosen moments. LinieDlaKierowcy reads a summary and a period list of the same types
 * through the pointers of TDaneKierowcy. Nothing is remembered between calls: results go into the
 * caller's objects.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoKierowca.h"

#include "reporting/operation/EV_RaportOgolnyUslugi.h"

#include <memory>

namespace Qarn_ROgRol_Kierowca {

// `end` comes before `start` in the parameters; both have the same type, so swapped arguments
// would compile unnoticed.
TWynikOkresu PodsumujOkres(const Qarn_EVObliczenia::Zdarzenia &zdarzenia,
                           const Qarn_ROgRol_Strony::TUstawieniaPodsumowan &u,
                           const TParametryOkresu &p, TGRekEV_PodsumowanieOgolne &s,
                           Qarn_EVObliczenia::ListaPodsumowan &okresy, TDateTime end,
                           TDateTime start)
{
    // Replaces the passed range for everything below, the invoices and the per-period summaries
    // included.
    if (p.CalyOkres) {
        start = p.OkresOd;
        end = p.OkresDo;
    }
    // Only the whole-period summary and the invoice filter use this stretched end;
    // PodsumowaniaWgGrup further down gets the plain `end`.
    const TDateTime koniec = EV_ROgol_Przedzial::KoniecMinuty(end);
    Qarn_EVObliczenia::PodsumowanieOkresu(u.Wejscia, u.Przyrzady, zdarzenia, u.Nazwy,
                                          u.Przelaczniki, u.TP1, u.Zrodlo, s, start, koniec);
    double litry = 0;
    std::int32_t liczba = 0;
    if (p.Faktury) {
        for (const auto &f : *p.Faktury) {
            // Both bounds are inclusive. Invoices of 40 and 25.5 litres inside the range and one
            // of 30 before `start` give a count of 2 and 65.5 litres.
            if (f.Data >= start && f.Data <= koniec) {
                ++liczba;
                litry += f.Litry();
            }
        }
    }
    // Both figures are set even when they are 0, so a summary object used again keeps no invoice
    // figures from an earlier run.
    s.UstawSerwer96(litry);
    s.UstawSerwer148(liczba);
    TWynikOkresu w;
    w.Poczatek = s.Poczatek();
    w.Koniec = s.Koniec();
    Qarn_EVObliczenia::ZwolnijPodsumowania(okresy);
    Qarn_EVObliczenia::PodsumowaniaWgGrup(u.Wejscia, u.Przyrzady, zdarzenia, u.Nazwy,
                                          u.Przelaczniki, u.TP1, u.Zrodlo, okresy, start, end);
    w.LiczbaOkresow = static_cast<int>(okresy.size());
    w.WybranyOkres = 0;
    return w;
}

bool SprawdzDopasowanieOkresu(const TRekOpcjeRolnictwo &o, TDateTime od, TDateTime doKonca,
                              const TWynikOkresu &wynik,
                              const std::function<bool(const QString &pytanie)> &potwierdz)
{
    if (!EV_RaportOgolny::CzyNiedopasowanyOkres(
                od, doKonca, wynik.Poczatek, wynik.Koniec,
                o.liczba(TRekOpcjeRolnictwo::NiedopOkrMinOkr),
                o.liczba(TRekOpcjeRolnictwo::NiedopOkrMaxRozb)))
        return false;
    if (!o.przelacznik(TRekOpcjeRolnictwo::NiedopOkrAutoWykryw))
        return false;
    // Asked last, so nobody is questioned unless the period mismatches and the switch is on.
    // Without a callback the answer counts as No.
    return potwierdz && potwierdz(EV_RaportOgolny::kPytanieDopasowania);
}

void PodsumowanieKomunikatora(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime end,
                              TDateTime start,
                              const std::function<QString(std::int32_t)> &nazwaZdarzenia,
                              const EV_ROgol_Dzienne::TObliczZakres &oblicz,
                              EV_ROgol_Komunikaty::ListaStanow &lista)
{
    EV_ROgol_Komunikaty::WyznaczKomunikator(zdarzenia, end, start, nazwaZdarzenia, oblicz, lista);
}

// The names cross here: the options' JazdaProg1 and 2 go to T1 and T2, while JazdaProgT1 and T2 go
// to B1 and B2.
EV_ROgol_ProgiJazdy::TProgi ProgiZOpcji(const TRekOpcjeRolnictwo &o)
{
    EV_ROgol_ProgiJazdy::TProgi p;
    p.T1 = o.liczba(TRekOpcjeRolnictwo::JazdaProg1);
    p.T2 = o.liczba(TRekOpcjeRolnictwo::JazdaProg2);
    p.B1 = o.liczba(TRekOpcjeRolnictwo::JazdaProgT1);
    p.B2 = o.liczba(TRekOpcjeRolnictwo::JazdaProgT2);
    return p;
}

bool ProgiJazdy(const TRekOpcjeRolnictwo &o, const std::vector<TRekZdarzenie> &zdarzenia,
                const TWierszeSzczegolow &wiersze, TDateTime end, TDateTime start,
                std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> &znaczniki)
{
    if (!o.przelacznik(TRekOpcjeRolnictwo::ProgiJazd))
        return false;
    // Wyznacz takes `start` before `end`, the reverse of this function's own parameters.
    znaczniki = EV_ROgol_ProgiJazdy::Wyznacz(zdarzenia, start, end, ProgiZOpcji(o));
    EV_ROgol_ProgiJazdy::Lokalizuj(znaczniki, zdarzenia, wiersze);
    return true;
}

bool ProgiJazdyOkresu(const TRekOpcjeRolnictwo &o, const std::vector<TRekZdarzenie> &zdarzenia,
                      const TWierszeSzczegolow &wiersze, int first, int last,
                      std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> &znaczniki)
{
    const int n = static_cast<int>(wiersze.Widoczne.size());
    // Keeps both indices inside the list before they are used below. With 5 visible rows, 1 and 4
    // pass; 1 and 5, or 2 and 2, are refused and the marks stay as they were.
    if (first < 0 || first >= last || last >= n)
        return false;
    return ProgiJazdy(o, zdarzenia, wiersze, wiersze.Widoczne[size_t(last)]->Czas,
                      wiersze.Widoczne[size_t(first)]->Czas, znaczniki);
}

QString PoleLinii(const QString &linia, int n)
{
    if (n < 0)
        return {};
    // A closing ";" yields one more, empty cell: "a;b;" splits into "a", "b" and "", so cells 2
    // and 3 both read as empty.
    const QStringList pola = linia.split(QLatin1Char(';'));
    return n < pola.size() ? pola[n] : QString();
}

void LinieDlaKierowcy(const TDaneKierowcy &d, const TRekOpcjeRolnictwo &o, QStringList &linie)
{
    // the period summaries as the page reads them: their shared part
    EV_ROgol_Przedzial::ListaPodsumowan grupy;
    // The context wants a list of the base type, so the base part of each farm summary is copied
    // into an object owned by `grupy`. The entries must not be null. No period list leaves `grupy`
    // empty.
    if (d.Okresy)
        for (const auto &g : *d.Okresy)
            grupy.push_back(std::make_unique<TRekEV_PodsumowanieOgolne>(
                    static_cast<const TRekEV_PodsumowanieOgolne &>(*g)));
    // The context takes pointers, so a run without detail rows is given these empty lists instead
    // of null.
    static const TListaWierszySzczegolow kBrakWierszy;
    static const std::vector<TRekWierszSzczegolow *> kBrakWidocznych;

    EV_ROgol_Kierowca::TKontekstZestawienia ctx;
    ctx.NazwaPojazdu = d.NazwaPojazdu;
    ctx.Od = d.Od;
    ctx.Do = d.Do;
    ctx.Podsumowanie = d.Podsumowanie;
    ctx.Grupy = &grupy;
    ctx.Faktury = d.Faktury;
    ctx.WierszeSzczegolow = d.Wiersze ? &d.Wiersze->Widoczne : &kBrakWidocznych;
    ctx.WierszeZdarzen = d.Wiersze ? &d.Wiersze->Wiersze : &kBrakWierszy;
    ctx.DanePaliwa = d.DanePaliwa;
    ctx.DanePaliwaCAN = d.DanePaliwaCAN;
    // the webasto and generator lines come with the input lines; until then none
    ctx.NumerWebasto = 0;
    ctx.NumerAgregat = 0;
    ctx.StawkaWebasto = d.StawkaWebasto;
    ctx.StawkaAgregatu = d.StawkaAgregatu;
    // Only the low 16 bits are the norm: a KSY12 of 0x00020041 gives 65, that is 6.5 litres per
    // 100 km.
    ctx.Norma = d.KSY12 & 0xFFFF;
    ctx.Odplatnosc = o.liczba(TRekOpcjeRolnictwo::Odplatnosc);
    ctx.OdplatnoscPraca = o.przelacznik(TRekOpcjeRolnictwo::OdplatnoscPraca);
    ctx.PominTankowania = o.przelacznik(TRekOpcjeRolnictwo::DlaKierowcyBrakTank);
    // Taken through the accessor, not the raw field, so a stored value outside 1 to 3 becomes 2.
    // The daily distances below use the same call, which keeps both parts of the page on one
    // source.
    ctx.ZrodloLicznika = o.zrodloLicznika();
    // the rows' location text until the location completion replaces it
    ctx.Adres = d.Adres ? d.Adres : [](double dlugosc, double szerokosc) {
        return EV_ROgol_Wiersze::TekstPolozenia(dlugosc, szerokosc);
    };
    ctx.EksportCSV = d.EksportCSV;

    // Stays empty when the run has no events; the page is still put together.
    QStringList dzienne;
    if (d.Zdarzenia)
        EV_ROgol_Kierowca::DziennePrzebiegi(*d.Zdarzenia, d.Od, d.Do, o.zrodloLicznika(), dzienne);
    EV_ROgol_Kierowca::ZestawienieDlaKierowcy(ctx, dzienne, linie);
}

} // namespace Qarn_ROgRol_Kierowca
