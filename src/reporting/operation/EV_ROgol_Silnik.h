#pragma once

#include "events/ObliczPodsumowanie.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"

class TOCacheDanychB;
class TOEV_Odczyt;

// The operation report's summaries through the shared summary engine. One object serves one run:
// it binds the reader's list once (the vehicle's settings read, the drive-state prefix built), so
// the stretch summary and the per-period summaries of that run share the binding. The list must
// not change size or order while the object is used.
class TSilnikPodsumowanRaportu : public EV_ROgol_Przedzial::SilnikPodsumowan
{
public:
    TSilnikPodsumowanRaportu(TOEV_Odczyt &reader, const EVObliczenia::TUstawieniaPojazdu &settings);
    // The settings of the vehicle of the list's first event, through the names cache (the
    // global one for nullptr).
    TSilnikPodsumowanRaportu(TOEV_Odczyt &reader, TOCacheDanychB *names);

    // Both answer only for the bound reader; another reader gets a reset summary and an empty
    // list (nothing of a list that is not bound is computed).
    void PodsumowanieOkresu(const TOEV_Odczyt &reader, TDateTime od, TDateTime do_,
                            const EV_ROgol_Przedzial::TOpcjeSilnika &opcje,
                            TRekEV_PodsumowanieOgolne &wynik) override;
    void PodsumowaniaWgGrup(const TOEV_Odczyt &reader, EV_ROgol_Przedzial::ListaPodsumowan &lista,
                            const EV_ROgol_Przedzial::TOpcjeSilnika &opcje, TDateTime od,
                            TDateTime do_) override;

    // The summary of events first..last of the bound list into `wynik`, reset first (the daily
    // page's rows).
    void PodsumowanieZakresu(int first, int last, const EV_ROgol_Przedzial::TOpcjeSilnika &opcje,
                             TRekEV_PodsumowanieOgolne &wynik) const;

    const EVObliczenia::TObliczeniaZdarzen &obliczenia() const { return m_obliczenia; }

    // The report's options as the engine takes them: the four switches in their order (the two
    // "Nie uwzględniaj ... skoków" switches unchanged as the "keep jumps" flags), TP1 as the mode.
    static EVObliczenia::TOpcjeObliczen OpcjeObliczen(const EV_ROgol_Przedzial::TOpcjeSilnika &o);

private:
    const TOEV_Odczyt *m_reader;
    EVObliczenia::TObliczeniaZdarzen m_obliczenia;
};
