#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "tracking/CzasyRuchu.h"
#include "tracking/PodgladPojazdu.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velmo::sledzenie {

class TSledzenieMapaWewLogika;

// One text of a list cell, placed relative to the cell's top-left corner. Boxes are 16 pixels
// high and clipped to their width; without a background the text is drawn transparent.
struct TTekstKomorki
{
    int x = 1, y = 1, szerokosc = 0, wysokosc = 16;
    QString tekst;
    QString czcionka = QStringLiteral("Ms Sans Serif");
    int punkty = 8;
    bool pogrubiona = false;
    TColor kolor = kKolorCzarny;
    std::optional<TColor> tlo;
};

// One 16 x 16 picture of a cell. `zrodlo` is the descriptor's kind byte for the input icons (10:
// the input-icon list, else the icon manager), -1 for the four driver-time pictures (`numer`
// 0..3); `pusty` draws the white square of a blinking icon in its dark phase.
struct TObrazekKomorki
{
    int x = 0, y = 0;
    int zrodlo = 0;
    std::int32_t numer = 0;
    bool pusty = false;
};

// What one cell of the vehicle list shows: drawn by the view, computed here so that the rules can
// be checked without a screen.
struct TKomorkaSMW
{
    bool rysuj = false; // false: the row has no vehicle, the cell keeps the grid's background
    TColor tlo = kKolorBialy;
    std::vector<TTekstKomorki> teksty;
    bool pasekIkon = false; // the white strip of the input icons (left + 1 .. right - 1, top + 19)
    std::vector<TObrazekKomorki> obrazki;
};

// The work times of a driver as the driver states give them, minutes; the start as a date-time.
struct TCzasyKierowcy
{
    std::int64_t Jazda = 0, Praca = 0, Czas3 = 0, Czas4 = 0;
    TDateTime Start = 0;
};

// The sort state of the vehicle list: one for every window of the class, back to the name
// ascending whenever a window is created.
struct TSortowanieSMW
{
    static int Kolumna;
    static bool Malejace;
    static void Resetuj()
    {
        Kolumna = 0;
        Malejace = false;
    }
};

// The note and the distance bases of a tracked vehicle as both tracking lists read them while a
// cell is drawn: the note again when more than a minute passed since its last read; the bases at
// most once in 65 minutes, and only when they can be read now without waiting.
using TTrzyWartosci = std::function<bool(std::int32_t pojazd, std::int32_t &m, std::int32_t &t,
                                         std::int32_t &d)>;
void OdswiezNotatke(TRekPodgladuPojazdu &p, TDateTime teraz,
                    const std::function<QString(std::int32_t sn)> &notatka);
void OdswiezBazyDystansu(TRekPodgladuPojazdu &p, TDateTime teraz,
                         const std::function<bool()> &gotowe, const TTrzyWartosci &trzyWartosci);
// Their program sources: the vehicle notes table and the name cache's three readings.
QString NotatkaZTabeli(std::int32_t sn);
bool TrzyWartosciZCache(std::int32_t pojazd, std::int32_t &m, std::int32_t &t, std::int32_t &d);

// The vehicle list of the vector-map tracking window: the display order, sorting, the label,
// following, the search, the removals and the contents of every cell. The records stay in the
// window's data logic; this keeps ids only, so nothing dangles when a removal or a choice pumps
// events in between.
// The distance bases of the vehicles (the vehicle base's extra data) come from the server at most
// once an hour. The list asks for them while a cell is painted, so the reading is never made
// there: the first question of an hour queues it and is answered "not yet"; `Wczytane` then tells
// the windows to paint again.
class TOdczytDystansow : public QObject
{
    Q_OBJECT
public:
    static TOdczytDystansow &instancja();
    // True when the extra data were read within the hour; else the reading is queued.
    bool Gotowe();
    // The reading itself (the vehicle source's refresh when not set).
    std::function<void()> Odczyt;
    std::function<TDateTime()> Teraz;
    bool Zlecony() const { return m_zlecony; }
    void Resetuj() { m_czas = 0; m_zlecony = false; }

Q_SIGNALS:
    void Wczytane();

private:
    bool m_zlecony = false;
    TDateTime m_czas = 0;
};

class TListaSMWLogika
{
public:
    static constexpr int kCzekanieWyboruMs = 1000;
    static constexpr int kCzekanieUsuwaniaMs = 2500;
    static constexpr TColor kTloParzyste = kolorRGB(255, 251, 240);
    static constexpr TColor kTloNieparzyste = kolorRGB(250, 249, 238);
    static constexpr TColor kTloAlarmu = kolorRGB(255, 188, 43);

    struct TUslugi
    {
        std::function<TDateTime()> teraz;
        std::function<QString(std::int32_t sn)> notatka;                // the vehicle's note
        std::function<double(std::int32_t sn, double licznik, TDateTime czas)> stanPaliwa;
        std::function<QString(std::int32_t kierowca)> nazwaKierowcy;
        std::function<QString(std::int32_t pojazd, std::int32_t kierowca)> nazwaKierowcyPojazdu;
        std::function<std::optional<TCzasyKierowcy>(std::int32_t kierowca)> stanKierowcy;
        // none when the relay keeps no recent positions of the vehicle
        std::function<std::optional<TCzasyRuchu>(std::int32_t pojazd)> czasyRuchu;
        // the time of the last valid fix from the recent positions; 0 when unknown
        std::function<TDateTime(std::int32_t pojazd)> czasPoprawnejPozycji;
        TTrzyWartosci trzyWartosci;
        // whether the distance bases can be read now without asking the server (else queued)
        std::function<bool()> dystanseGotowe;
        std::function<void(std::int32_t sn, std::uint32_t wejscia,
                           std::vector<TRekKomunikatDoWyswietlenia> &lista)>
                alarmyWejscWirtualnych;
        std::function<int()> przerwaSMS; // minutes; 0 = off
        std::function<QString(const QString &klucz)> tekst; // language texts; missing = empty
        // the width in pixels of a text in its font; empty: the font's own metrics
        std::function<int(const TTekstKomorki &tekst)> szerokoscTekstu;
    };

    // What the options and the chosen columns say about the cells.
    struct TUstawienia
    {
        bool Rejestracja = false;   // the label is the registration
        bool LicznikKm = true;      // the odometer line of kind 1
        bool CzasPoprPoz = false;   // the time since the last valid fix in kind 1
        bool CzasPracy24h = true;   // the work-time window: the last hours, else from midnight
        bool KolumnaNotatek = false; // kind 4 is among the chosen columns
    };

    TListaSMWLogika(TSledzenieMapaWewLogika &dane, TUslugi uslugi = {});

    TUstawienia Ustawienia;
    int CzekanieUsuwaniaMs = kCzekanieUsuwaniaMs;
    std::int32_t SledzonyId = -1;
    int OdliczanieRysowania = 0;
    int OpoznienieSzukania = 0;
    bool FazaMigania = false;

    // --- the display order ----------------------------------------------------------------------
    const std::vector<std::int32_t> &KolejnoscWierszy() const { return m_kolejnosc; }
    // The grid's row count: the header and one row per vehicle, at least 2.
    int LiczbaWierszy() const;
    // The vehicle of display row n (1 .. count); null when there is none.
    TRekPodgladuPojazdu *PojazdWiersza(int n) const;
    void PrzebudujKolejnosc();
    // A header double click: the kind becomes the sort kind, or the direction toggles.
    void NaglowekDwuklik(int rodzaj);
    static QString Naglowek(int rodzaj, const std::function<QString(const QString &)> &tekst);

    // --- following ------------------------------------------------------------------------------
    TRekPodgladuPojazdu *Sledzony() const;
    // A double click on a data row or Enter: the row's vehicle is followed. False when nothing
    // happened (no such row, or the lock not obtained).
    bool SledzWiersz(int n);
    void UstawSledzonyPojazd(std::int32_t id);

    // The status-bar hint of the input icon under x pixels from the left of grid position 0 in
    // display row n; empty past the icons or when the lock is busy.
    QString OpisIkony(int n, int x);

    // --- search ---------------------------------------------------------------------------------
    void ZmianaSzukania() { OpoznienieSzukania = 2; }
    // One tick of the countdown; at its end the display row of the first label containing the
    // text (upper-cased) becomes the followed one and is returned, else 0.
    int TikSzukania(const QString &tekst);

    // --- removals -------------------------------------------------------------------------------
    bool Usun(const std::vector<int> &wiersze);
    bool UsunWszystkie();
    // Keeps the vehicles whose pixel lies strictly inside a w x h map.
    bool PozostawWidoczne(const std::function<bool(const TRekPodgladuPojazdu &, int &x, int &y)> &piksel,
                          int szerokosc, int wysokosc);

    // --- cells ----------------------------------------------------------------------------------
    QString Etykieta(const TRekPodgladuPojazdu &p) const;
    // Display row n >= 1, the kind shown at grid position `pozycja`, a cell of w x h pixels.
    // `ikonyWidoczne`: grid position 0 is on screen.
    TKomorkaSMW Komorka(int n, int rodzaj, int pozycja, int szerokosc, int wysokosc, bool zaznaczony,
                        bool ikonyWidoczne);
    // The four parameter boxes of the vehicle's information choices side by side from (x, y), each
    // as wide as its gauge's description gives, the low voltage and the GPS warning yellow on red.
    // Kind 1 of the list and the map's information box show the same.
    std::vector<TTekstKomorki> PolaParametrow(const TRekPodgladuPojazdu &p, int x, int y, int wysokosc) const;
    static bool OstrzezenieGPS(const TRekZdarzenieStare &stan);
    static bool MaAlarm(const TRekPodgladuPojazdu &p);
    static bool MaStan(const TRekPodgladuPojazdu &p) { return p.Stan.IdZdarzenia() != 0; }
    // the four bytes of the state's axle-load word, low byte first
    static std::uint32_t SlowoNaciskow(const TRekZdarzenieStare &stan);

private:
    bool usunIdy(const std::vector<std::int32_t> &idy);
    void zawartosc(TRekPodgladuPojazdu &p, int rodzaj, int pozycja, int w, int h, bool ikony,
                   TKomorkaSMW &k);
    void kierowca(const TRekPodgladuPojazdu &p, std::int32_t id, TKomorkaSMW &k);

    TSledzenieMapaWewLogika &m_dane;
    TUslugi m_uslugi;
    std::vector<std::int32_t> m_kolejnosc;
};

} // namespace velmo::sledzenie
