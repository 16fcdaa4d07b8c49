/*
 * Answers the operation report's summary requests from one event list, bound when the object is
 * built. A request has its options translated by OpcjeObliczen and then goes to the shared
 * calculations in m_obliczenia, which work on the bound reader's Zdarzenia. The two requests that
 * name a reader check it against the bound one first; PodsumowanieZakresu takes event indexes
 * instead.
 */
#include "reporting/operation/EV_ROgol_Silnik.h"

#include "events/EV_Odczyt.h"
#include "events/PodsumowaniaGrupowe.h"

using EV_ROgol_Przedzial::ListaPodsumowan;
using EV_ROgol_Przedzial::TOpcjeSilnika;

TSilnikPodsumowanRaportu::TSilnikPodsumowanRaportu(TOEV_Odczyt &reader,
                                                   const EVObliczenia::TUstawieniaPojazdu &settings)
    : m_reader(&reader)
    , m_obliczenia(reader.Zdarzenia, settings)
{}

TSilnikPodsumowanRaportu::TSilnikPodsumowanRaportu(TOEV_Odczyt &reader, TOCacheDanychB *names)
    : m_reader(&reader)
    , m_obliczenia(reader.Zdarzenia, names)
{}

EVObliczenia::TOpcjeObliczen TSilnikPodsumowanRaportu::OpcjeObliczen(const TOpcjeSilnika &o)
{
    EVObliczenia::TOpcjeObliczen r;
    r.DodajDystansNaMagnesie = o.UwzgledniajBrakiLKM;
    r.ZostawSkokiLicznika = o.NieUwzgledniajSkokowLKM;
    r.ZostawSkokiLicznikaPaliwa = o.NieUwzgledniajSkokowLPal;
    r.OdejmijPrzyrostyB18 = o.NieUwzgledniajKorLKM;
    r.Tryb = o.TP1;
    r.Zrodlo = o.ZrodloLicznika;
    return r;
}

void TSilnikPodsumowanRaportu::PodsumowanieOkresu(const TOEV_Odczyt &reader, TDateTime od,
                                                  TDateTime do_, const TOpcjeSilnika &opcje,
                                                  TRekEV_PodsumowanieOgolne &wynik)
{
    // Readers are compared by address, so a second reader with equal events counts as another. The
    // result is reset rather than left alone, or the caller would find the sums of an earlier call
    // in it.
    if (&reader != m_reader) {
        EVObliczenia::ZerujPodsumowanie(wynik);
        return;
    }
    m_obliczenia.PodsumowanieOkresu(od, do_, OpcjeObliczen(opcje), wynik);
}

void TSilnikPodsumowanRaportu::PodsumowaniaWgGrup(const TOEV_Odczyt &reader, ListaPodsumowan &lista,
                                                  const TOpcjeSilnika &opcje, TDateTime od,
                                                  TDateTime do_)
{
    if (&reader != m_reader) {
        EVObliczenia::ZwolnijPodsumowania(lista);
        return;
    }
    EVObliczenia::PodsumowaniaWgGrup(m_obliczenia, lista, OpcjeObliczen(opcje), od, do_);
}

void TSilnikPodsumowanRaportu::PodsumowanieZakresu(int first, int last, const TOpcjeSilnika &opcje,
                                                   TRekEV_PodsumowanieOgolne &wynik) const
{
    // first and last are indexes in the bound list, both included, and are passed on without a
    // range check here.
    EVObliczenia::ZerujPodsumowanie(wynik);
    m_obliczenia.ObliczPodsumowanie(first, last, 0, 0, OpcjeObliczen(opcje), wynik);
}
