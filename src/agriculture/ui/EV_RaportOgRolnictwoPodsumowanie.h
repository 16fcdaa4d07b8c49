#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoPodsumowanie.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWejscia.h"
#include "core/Zdarzenie.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TOQarn_EV_RaportOgRolnictwo;
class TWierszeSzczegolow;

// The "Podsumowanie" page of the machine-operation report window: the period list, the summary
// parameters of the chosen period, its input lines with their implement rows and the details
// list. The grid layer has no tree list yet, so each input line is followed by its implement rows
// (indented) in the same flat list. Choosing a period refills the parameters and the lines.
class TStronaPodsumowaniaRolnictwa : public QObject
{
    Q_OBJECT
public:
    explicit TStronaPodsumowaniaRolnictwa(TOQarn_EV_RaportOgRolnictwo *okno);

    // What the page reads of a run.
    struct TDaneRunu
    {
        TGRekEV_PodsumowanieOgolne *Calosc = nullptr;
        const Qarn_EVObliczenia::ListaPodsumowan *Okresy = nullptr;
        const std::vector<TRekZdarzenie> *Zdarzenia = nullptr;
        TWierszeSzczegolow *Wiersze = nullptr;
        const Qarn_EVObliczenia::ListaWejsc *Wejscia = nullptr;
        const Qarn_EVObliczenia::ListaPrzyrzadow *Przyrzady = nullptr;
        const TRekOpcjeRolnictwo *Opcje = nullptr;
        bool FakturyZnalezione = false;
        std::int32_t IdPojazdu = -1, SN = 0, TP1 = 0;
        std::int32_t StawkaWebasto = 0, StawkaAgregatu = 0; // tenths of a litre per hour
        std::int32_t Norma = 0, EmisjaCO2 = 0;
        // the run's driving-threshold entries and the events they point into
        const std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> *Progi = nullptr;
        // what the run's events hold with the vehicle's fuel settings (made from the events when
        // not given)
        const EV_ROgol_Podsumowanie::TDostepneDane *Dane = nullptr;
    };

    // After a run, in the run's order: Przygotuj (the period list with the whole period chosen,
    // the input lines from the device inputs or the virtual inputs and implements, their
    // implement rows), WypelnijListy (the parameter list and the parameters), then -
    // after the fields page has added the implement values - WypelnijWejscia. Wypelnij does all.
    void Wypelnij(const TDaneRunu &dane);
    void Przygotuj(const TDaneRunu &dane);
    void WypelnijListy();
    // A row of the period list chosen: the parameters and input lines of that period.
    void WybierzOkres(int indeks);
    int WybranyOkres() const { return m_kontekst.WybranyOkres; }

    const std::vector<std::int32_t> &ListaParametrow() const { return m_lista; }
    const Qarn_ROgRol_Podsumowanie::TKontekst &Kontekst() const { return m_kontekst; }
    // The input lines of the run; the fields page adds the implement values to their rows.
    Qarn_ROgRol_Wejscia::TLinieWejsc &Linie() { return m_linie; }
    // The position (from 1) of the input line shown in grid row `wiersz`; -1 for an implement
    // row under a line and outside the list.
    int PozycjaLinii(int wiersz) const;
    // The column chooser's answer for a number; the chooser's file when not replaced.
    std::function<bool(int)> Widoczny;

    void WypelnijParametry();
    void WypelnijWejscia();

private:
    void wypelnijOkresy();
    void policzProgi();
    Qarn_ROgRol_Wejscia::TKontekstWejsc kontekstWejsc() const;

    TOQarn_EV_RaportOgRolnictwo *m_okno;
    TDaneRunu m_dane;
    Qarn_ROgRol_Podsumowanie::TKontekst m_kontekst;
    std::vector<std::int32_t> m_lista;
    Qarn_ROgRol_Wejscia::TLinieWejsc m_linie;
    bool m_wypelnianie = false;
};
