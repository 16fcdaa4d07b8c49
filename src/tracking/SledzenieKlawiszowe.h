#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "maps/ImportMapyZew.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TParametryAnimacji;
struct TRekPodgladuPojazdu;

namespace velmo::sledzenie {

class TSledzenieMapaZewnetrznaLogika;

// A frame found on the screen: its two columns and two rows in pixels of the captured work area.
struct TRamkaEkranu
{
    int Lewa = -1, Gora = -1, Prawa = -1, Dol = -1;
    bool Znaleziona() const { return Lewa >= 0; }
    bool operator==(const TRamkaEkranu &) const = default;
};

// Looks for the frame the outside program drew in `kolor` on a capture (24 bits per pixel):
// scanning from row and column 10, a pixel of the colour that is not within 5 pixels of a line
// already found starts a horizontal line when the 29 pixels to its right have the colour too, and
// a vertical one when the 29 below it have. Two lines of each direction make the frame; a third
// line of either makes the search fail, and so does a missing one. A run that would pass the
// image's edge is no line.
std::optional<TRamkaEkranu> SzukajRamki(const QImage &zrzut, TColor kolor);

// The image of the eight direction arrows for a course in degrees (0 north, clockwise).
int StrzalkaKursu(int kurs);

// Following one vehicle of the parameter group view on an outside map program that has no
// interface but the keyboard: a frame of known geographic size around the followed vehicle is
// written as a PCX5 track, the outside program is made to import it by typing key macros, the
// frame it draws is found on the screen, and from it every vehicle of the group gets its screen
// point and is drawn over the outside program's window. It runs on the GUI thread from the group
// view's timers; the screen and the outside program's windows are reached through the
// desktop-control layer and the keys through the key synthesis.
class TSledzenieKlawiszowe
{
public:
    static constexpr int kCzekanieOdczytuMs = 1000;
    static constexpr int kLimitTikowImportu = 60; // half-seconds

    // The outside program's keys of config.cfg.
    using TKonfiguracja = TKonfiguracjaMapyZew;

    struct TUslugi
    {
        std::function<TParametryAnimacji *()> parametry;
        std::function<TKonfiguracja()> konfiguracja;
        // waits the time while events are handled (tests only count it)
        std::function<void(int ms)> czekaj;
        // where the outside program's main window stands beside the group view
        std::function<QRect()> miejsceOkna;
        std::function<void()> naWierzch;             // the program's own window to the foreground
        std::function<void(bool)> zegarImportu;      // the import driver's 500 ms timer on or off
        std::function<void(const QString &)> status; // the first status panel
        std::function<QSize()> ekran;
        std::function<QString(const QString &klucz)> tekst; // an1..an5, SkrAkt, SkrCzuw
        std::function<int()> przerwaSMS; // minutes of silence shown as SMS; below 1 off
        std::function<TDateTime()> teraz;
        // the input icons of a vehicle as its cells show them (none when not given)
        std::function<std::vector<QImage>(const TRekPodgladuPojazdu &)> ikony;
    };

    // One vehicle as it is drawn: built for each drawing from the group's records.
    struct TElement
    {
        std::int32_t Id = 0;
        double Szer = 0, Dl = 0;
        int Kurs = 0, Predkosc = 0, Stan = 0, Satelity = 0;
        bool WBazie = false, BezPozycji = false;
        TDateTime CzasStanu = 0;
        QString Nazwa;
        std::vector<QImage> Ikony;
        int X = 0, Y = 0;
    };

    TSledzenieKlawiszowe(TSledzenieMapaZewnetrznaLogika &grupa, TUslugi uslugi);

    // --- the following state ---
    std::int32_t Sledzony = -1;
    int Stan = 0; // 0 start, 1 import running, 2 settling, 3 following
    int Tik = 0;
    bool MapaUruchomiona = false;
    double PolSzerokosci = 0.05, PolWysokosci = 0.01; // degrees of longitude and latitude
    double SrodekSzer = 0, SrodekDl = 0;
    TRamkaEkranu Ramka, RamkaTla;
    bool TloZapisane = false;
    QImage Tlo, Zrzut;
    int KrokImportu_ = 0, TikImportu = 0;
    bool OpcjeOtwarte = false;
    bool KrokTrwa = false;
    bool Animacja = false;
    bool Migniecie = false; // the blinking of the first status panel
    int Eksporty = 0;       // frames written, for the status and the tests

    void ResetujSledzenie();
    void UstawPolowki();
    // The frame written and the import started; false when nothing was written.
    bool EksportujRamke();
    // The import of a file already written (a vehicle's trail): the program started when its
    // window is missing (without waiting for it), then the import driver.
    void UruchomImport();
    // "Mapa": the outside program started when its window is missing (the map-just-started flag
    // then set, else cleared).
    void UruchomProgram();
    void KrokSledzenia();
    void KrokImportu();
    // The capture of the work area searched; the found frame kept when found.
    bool SzukajRamki();
    void ZapiszTlo();
    void PrzywrocTlo();
    std::vector<TElement> PozycjePojazdow();
    bool WObszarzeBezpiecznym(int x, int y) const;
    void RysujPojazdyNaEkranie(const std::vector<TElement> &elementy);
    // The scale buttons 1..6 give 3, 25, 92, 349, 1599, 3006.
    static int SkalaPrzycisku(int przycisk);
    // A new scale set and saved; with the following running the frame is exported again.
    void ZmienSkale(int skala);
    // After the animation parameters dialog: a changed scale or margin exports again.
    void PoOpcjach(int staraSkala, const std::array<int, 4> &stareMarginesy);
    // The followed vehicle on pressing "Animacja": the one followed before, else the selected
    // row's vehicle with a state, else the first with a state in name order (its row in *wiersz).
    // -1 when none qualifies.
    std::int32_t WybierzSledzony(int zaznaczonyWiersz, int *wiersz = nullptr);
    // A double click while following: the row's vehicle followed from the start.
    void SledzWiersz(int wiersz);
    // The label drawn under a vehicle and its colour.
    QString Etykieta(const TElement &e, TColor *kolor = nullptr) const;

private:
    QString tekst(const char *klucz) const;
    void status(const char *klucz);
    void zatrzymajImport();
    void zadokuj(bool tylkoGdyGdzieIndziej);
    QRect obszar() const;
    QImage obrazElementu(const TElement &e) const;

    TSledzenieMapaZewnetrznaLogika &m_grupa;
    TUslugi m_uslugi;
};

} // namespace velmo::sledzenie
