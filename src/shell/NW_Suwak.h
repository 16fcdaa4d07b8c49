#pragma once

#include "core/DateTime.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

// The headless half of the time scroll bar (shell/ui/NW_Suwak.h): the period, the view window of
// a few hours around the current time, the mapping between times and pixels, the tick step and
// what the painting puts where. The control derives from it and adds the mouse, the painting and
// the change notification; the tests drive this class directly.
class TNW_SkalaCzasu
{
public:
    static constexpr int kMargines = 25;       // the scale starts 25 px from either edge
    static constexpr int kSzerokoscSlotu = 50; // one tick label per 50 px
    static constexpr int kKrokPoczatkowy = 60; // minutes, until the first ObliczKrok

    TNW_SkalaCzasu();

    // MinCzas today 00:00, MaksCzas today 23:59, the current time now.
    void UstawDomyslne();
    // The window length in whole hours, at least 2; then the view and the tick step.
    void UstawOkno(int godziny);
    // Recomputes the view window around the current time (the whole period when it is shorter).
    void ObliczWidok();
    // Recomputes the minutes between ticks and the number of day changes in the view.
    void ObliczKrok();
    // The control's client size changed: the scale's width, the tick step, the marker's place.
    void ZmienRozmiar(int szerokosc, int wysokosc);
    // Moves the current time (limited to the period); the view follows when the time leaves it.
    // True when the view moved.
    bool UstawPozycjeCzasu(TDateTime czas);

    int CzasNaX(TDateTime czas) const;
    TDateTime XNaCzas(int x) const;
    // "hh:mm" of a time.
    static QString TekstCzasu(TDateTime czas);

    // What the painting puts on the scale, left to right.
    struct TZnacznik
    {
        int x = 0;
        QString tekst; // "hh:mm"
    };
    std::vector<TZnacznik> Znaczniki() const;
    // A midnight inside the view: its x.
    std::vector<int> ZmianyDni() const;
    // The date texts of the days in the view ("yyyy-mm-dd"), each centred between two x.
    struct TEtykietaDnia
    {
        int odX = 0;
        int doX = 0;
        QString tekst;
    };
    std::vector<TEtykietaDnia> EtykietyDni() const;

    int Szerokosc() const { return m_szerokosc; }
    int Wysokosc() const { return m_wysokosc; }

    TDateTime MinCzas = 0;
    TDateTime MaksCzas = 0;
    std::int32_t OknoGodzin = 2;
    TDateTime WidokOd = 0;
    TDateTime WidokDo = 0;
    TDateTime PozycjaCzasu = 0;
    std::int32_t PozycjaX = kMargines;
    QRect Uchwyt = QRect(0, 16, 50, 24); // the marker: x PozycjaX - 25 .. + 25, y 16 .. 40
    std::int32_t KrokMinut = kKrokPoczatkowy;
    std::int32_t SzerokoscSkali = 0;
    std::int32_t LiczbaDni = 0;
    bool Przeciaganie = false;

    // Whole seconds (or minutes) from one time to another after rounding to the millisecond: the
    // difference of a later time is positive.
    static std::int64_t Sekundy(TDateTime od, TDateTime do_);
    static std::int64_t Minuty(TDateTime od, TDateTime do_);

private:
    void ustawUchwyt();
    void policzDni();

    int m_szerokosc = 0;
    int m_wysokosc = 0;
};
