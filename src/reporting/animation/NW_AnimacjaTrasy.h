#pragma once

#include "core/DateTime.h"
#include "core/RoboczeGeometria.h"
#include "orders/GeometriaTrasy.h"
#include "reporting/animation/AutoLadowanieAnimacji.h"
#include "reporting/animation/RAWDataSource.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TExternalContainer;
class TNW_SkalaCzasu;
class TRAWDataSource;
struct TRekObszar;
struct TRekZdarzenieStare;

namespace velmo::animacja {

// A new corridor from a route drawn on the page, as the corridor editors store it (degrees).
struct TNowyKorytarz
{
    QString Tytul;
    velmo::GeoPoint Start, Koniec;
    std::vector<velmo::GeoPoint> Posrednie;
    std::vector<velmo::GeoPoint> Trasa;         // the magnetic points of the route
    std::vector<std::int32_t> PoczatkiOdcinkow; // where each stage begins among them
};

// The three header lines of the position grid's PDF for a period.
QStringList TytulyPDF(TDateTime od, TDateTime do_);

// The display options the route animation page and the window share: what the page draws and
// how, its toolbar buttons and the minimum stop times. The values are the page's; the window
// stores them, sends them and takes changes back without interpreting them. Kept in
// "raporty/animacja_trasy/opcje.ini" with the four panel sizes of the window.
struct TOptions
{
    std::int32_t Tryb = 1, Grubosc = 4, Przezroczystosc = 10;
    std::int32_t Postoje = 0, Zatrzymania = 0, Tankowania = 0;
    QString Kolor = QStringLiteral("0000ff");
    std::int32_t Poczatek = 0, Koniec = 0, Ubytki = 0;
    std::int32_t Obszary = 0;
    std::array<std::int32_t, 4> Predkosci{25, 50, 75, 95};
    std::array<QString, 5> Kolory{QStringLiteral("1DE26F"), QStringLiteral("2EE8C2"),
                                  QStringLiteral("0B74ED"), QStringLiteral("B80BED"),
                                  QStringLiteral("F70431")};
    // the toolbar buttons of [PASEK]
    std::int32_t PasekPostoje = 1, PasekTankowania = 1, PasekUbytki = 1, PasekPoczatek = 1,
                 PasekKoniec = 1, PasekObszary = 1, PasekZatrzymania = 1;
    std::int32_t MinCzasPostoj = 120, MinCzasZatrzymanie = 60;

    // The values of a first start (no file yet): a named colour, the halts, losses and areas
    // buttons off, no minimum stop times.
    static TOptions PierwszyStart();
};

// The window's panel sizes of [PANELE]: the left panel's width, the other three heights.
struct TPanele
{
    std::int32_t LeftPanel = 300, ChartPanel = 180, InfoPanel = 350, RoutePanel = 180;
};

// The options folder "<program folder>raporty/animacja_trasy".
QString FolderOpcji();

// Reads opcje.ini: every key with its default and the panels; nothing (the caller takes the
// first-start values and writes them) when the file does not exist.
std::optional<std::pair<TOptions, TPanele>> CzytajOpcje(const QString &folder);
// Writes every key and the panels, the folder made when missing; false when it could not be
// written.
bool ZapiszOpcje(const QString &folder, const TOptions &o, const TPanele &p);

// The script texts of the page's set-up, exactly as the page takes them.
QStringList TekstyPaska(const TOptions &o); // setToolbarOption, by the [PASEK] switches
QStringList TekstyOpcji(const TOptions &o); // the 22 setOptionValue calls in their order
// "setmapsWQAnimOption(\"key\",value)" of the lines of mapsWQAnimOption_.cfg: the map-type keys
// (roadmap, hybrid, osm) or the others, in file order; a line whose value is not a whole number
// is left out, since the value stands bare in the script.
QStringList TekstyOpcjiMapy(const QStringList &linie, bool typyMapy);
// "src=gfx/pojazdy/<name>.png&fcolor=<colour>&bcolor=<shade>" with both colours as 0xRRGGBB.
QString TekstIkony(std::int32_t slowo1, std::int32_t slowo2, const QString &nazwaIkony);
// The area texts of the window's area set (the shared rules of the route texts).
QStringList TekstyObszarow(const std::vector<std::unique_ptr<TRekObszar>> &obszary);

// The headless part of the route animation window: its state, the page start-up and protocol,
// "Wyznacz", following one position between the grid, the time bar and the page, the playback
// buttons, the route part, the auto-load requests and the options. The window holds the controls
// and gives it the services below; the tests drive it with a recording page host.
class TNW_AnimacjaTrasyLogika
{
public:
    // A route for the in-cab terminal of the vehicle of this serial number: the message panel
    // shown for the vehicle, the route block (start, end, route points, waypoints) written into
    // the message and the title put in the message's title field. Longitude in X, latitude in Y.
    using TTrasaDoTerminala = std::function<void(
            std::int32_t sn, const GeometriaTrasy::TPunktXY &start,
            const GeometriaTrasy::TPunktXY &koniec,
            const std::vector<GeometriaTrasy::TPunktXY> &trasa,
            const std::vector<GeometriaTrasy::TPunktXY> &posrednie, const QString &tytul)>;

    struct TUslugi
    {
        // the vehicle name for the vehicle field (empty: unknown)
        std::function<QString(std::int32_t id)> nazwaPojazdu;
        // the two icon words of a vehicle; nothing when the vehicle base does not hold it
        std::function<std::optional<std::pair<std::int32_t, std::int32_t>>(std::int32_t id)>
                ikonyPojazdu;
        std::function<QString(int numer)> nazwaIkony;
        // the day's map-display limit and the displays used, asked from the server
        std::function<std::pair<std::int32_t, std::int32_t>()> limitStron;
        std::function<void(const QString &adres)> otworzStrone;
        std::function<void()> stylStrony; // the body of a loaded page without scroll bars
        std::function<void(const QString &tekst, const QString &tytul)> komunikat;
        std::function<void(int target, int x, int y)> otworzMenu; // targets 1..3
        std::function<void(bool)> klepsydra;
        // the position grid: its data changed; focus a row (true when the focus changed, which
        // the window reports back through FokusZmieniony); the detail grid shows a position
        std::function<void()> daneZmienione;
        std::function<bool(int wiersz)> fokusWiersza;
        std::function<void(const TRekZdarzenieStare *pozycja)> pokazPozycje;
        // the time bar: move the current time (the window's control raises its change, which
        // reaches SuwakZmiana); repaint
        std::function<void(TDateTime czas)> przesunSuwak;
        std::function<void()> odswiezSuwak;
        // the period controls were given a new period (auto-load)
        std::function<void(TDateTime od, TDateTime do_)> okresZmieniony;
        // the vehicle field's text changed
        std::function<void(const QString &tekst)> pojazdZmieniony;
        // the window's areas (zones left out)
        std::function<const std::vector<std::unique_ptr<TRekObszar>> *()> obszary;
        // mapsWQAnimOption_.cfg's lines
        std::function<QStringList()> opcjeMapy;
        // the summary grid shows a computed summary
        std::function<void(const TRouteInfo &info)> pokazPodsumowanie;
        // the chart pages are built or refilled for the positions loaded
        std::function<void()> wykresy;
        // marker 1 .. 3 of every chart page on a position (-1: removed), in a colour
        std::function<void(int znacznik, int indeks, std::uint32_t kolor)> znacznik;

        // --- the map tools ---
        // a feature switch of the program (none set: the program's gate)
        std::function<bool(int numer)> funkcja;
        // the newer windows are permitted (none set: the global state's permission)
        std::function<bool()> noweOkna;
        // the new-area dialog and the store of an area drawn on the page (none set: the area
        // editor's): a polygon of the vertices, or without them the rectangle of two corners
        std::function<void(const std::vector<velmo::MicroPoint> *wierzcholki, double szer1,
                           double dl1, double szer2, double dl2)>
                nowyObszar;
        // the area set changed: stamped and read again for the page (none set: stamped only)
        std::function<void()> obszaryZmienione;
        // a new corridor from a route drawn on the page, stored (and shown) by a vector-map
        // corridor editor made for it; true when stored. The web-map editor takes the corridor
        // instead when the newer windows are permitted and the program has it.
        std::function<bool(const TNowyKorytarz &k)> korytarzNowy;
        // the whole route as a corridor, the same way
        std::function<bool(const std::vector<velmo::MicroPoint> &slad, const QString &nazwa)>
                korytarzZTrasy;
        // the text-entry dialog: the typed text after OK, nothing after cancel
        std::function<std::optional<QString>(const QString &tytul)> zapytajTekst;

        // --- the route to the in-cab terminal ---
        // the serial number of a vehicle (none set: the vehicle-name cache's)
        std::function<std::int32_t(std::int32_t id)> snPojazdu;
        // the route drawn on the page handed to the terminal message panel (none set: the
        // program's, TrasaDoTerminalaProgramu(); the route is traced as not sent when that is
        // empty too)
        TTrasaDoTerminala trasaDoTerminala;
    };
    // The program's hand-over of routes to the terminal message panel, installed by the start-up
    // where the panel exists.
    static TTrasaDoTerminala &TrasaDoTerminalaProgramu();

    TNW_AnimacjaTrasyLogika(TExternalContainer &kontener, TRAWDataSource &zrodlo,
                            TNW_SkalaCzasu &suwak, TUslugi uslugi = {});
    TNW_AnimacjaTrasyLogika(const TNW_AnimacjaTrasyLogika &) = delete;
    TNW_AnimacjaTrasyLogika &operator=(const TNW_AnimacjaTrasyLogika &) = delete;

    // --- state ---------------------------------------------------------------------------------
    std::int32_t IdPojazdu = -1;
    QString NazwaPojazdu = QStringLiteral("Wybierz pojazd");
    TDateTime OkresOd = 0, OkresDo = 0;
    bool MapaZainicjowana = false;
    bool DaneWczytane = false;
    bool WyznaczPoStarcieMapy = false;
    std::int32_t PoczatekZakresu = -1, KoniecZakresu = -1;
    std::int32_t DaneMenuMapy = 0;
    bool BlokadaSuwaka = false;
    bool PomiarOdleglosci = false;
    TOptions Opcje;
    TPanele Panele;
    TOAutoLadowanieAnimacji Auto;
    // the summary last computed (the whole route or the part chosen)
    TRouteInfo Podsumowanie;

    // --- lifecycle -------------------------------------------------------------------------------
    // Creation: the auto-load state, the default period (Monday of this week 00:00:00 .. today
    // 23:59:59), the flags, the options (first start: the file written at once with the panel
    // sizes given) and the page callbacks.
    void FormCreate(const TPanele &paneleFormy);
    // The page address: the debug switch file's, else the API v2 or the older page; traced.
    QString AdresStrony() const;
    // On every showing while the page is not initialized.
    void ZaladujStrone();
    // Showing: the page loaded when needed, measuring off; true when the auto-load timer runs.
    bool FormShow();
    // Closing: the animation stopped when data are shown.
    void FormClose();
    // Destruction: the options and panels written (false when they could not be).
    bool FormDestroy(const TPanele &panele);

    // --- the page ------------------------------------------------------------------------------
    void DocumentComplete();
    void MapaGotowa();
    void StronaWartoscInt(const QByteArray &nazwa, int wartosc);
    void StronaWartoscTekst(const QByteArray &nazwa, const QByteArray &wartosc);
    void StronaUstawieniaMapy(float lat, float lng, int zoom);
    void StronaMenu(int target, int x, int y, int data);
    void WyslijObszary();
    void WyslijIkonePojazdu();

    // --- the computation ----------------------------------------------------------------------
    void UstawPojazd(std::int32_t id);
    // "Wyznacz": nothing before the page is initialized or while one runs.
    void CalcBtnClick();
    bool Liczy() const { return m_liczy; }

    // --- following one position ---------------------------------------------------------------
    void FokusZmieniony(int wiersz);
    void KlikKomorki(int wiersz);
    void SuwakZmiana();
    void UstawOknoSuwaka();

    // --- playback --------------------------------------------------------------------------------
    void Odtwarzaj();
    void Pauza();
    // Stop only when pressed by the user; called without a sender it does nothing.
    void Zatrzymaj(bool odUzytkownika);
    void DoPrzodu();
    void DoTylu();
    void TrybAnimacji(int tryb); // 0 vehicle, 1 route, 2 time

    // The full events arrived: the summary of the current part again, now with the AdBlue and
    // odometer-loss figures.
    void ZdarzeniaWczytane();
    // Marker colours of the chart pages (Windows colours): the route part's ends blue, the
    // current position red.
    static constexpr std::uint32_t kKolorZakresu = 0xFF0000, kKolorPozycji = 0x0000FF;

    // --- the route part ------------------------------------------------------------------------
    void PoczatekTrasy(int indeks);
    void KoniecTrasy(int indeks);
    void UsunZaznaczenie();
    void UstawZakresTrasy(int s, int e);
    // "Pokaż na mapie" of the chart menu: the page shows the vehicle there, the grid focuses it.
    void PokazNaMapie(int indeks);
    // the page's route menu, with the position the page gave
    void RouteStartBarBtnClick() { PoczatekTrasy(DaneMenuMapy); }
    void RouteEndBarBtnClick() { KoniecTrasy(DaneMenuMapy); }
    void RouteClearBarBtnClick() { UsunZaznaczenie(); }

    // --- auto-load -----------------------------------------------------------------------------
    void TiAutoLadujAnimacjeTimer();

    // --- the map tools -------------------------------------------------------------------------
    // the map menu's items and the area menu's, as page calls
    void MapCopyCoordsBarBtnClick();
    void dxMapAddPointToRouteBarBtnClick();
    void dxmapDistMeasureBarBtnClick();
    // the measuring item's caption as the measuring state says
    QString NapisPomiaru() const;
    void MapCreateRectBarBtnClick();
    void MapCreatePolyBarBtnClick();
    void MapCreateCircleBarBtnClick();
    void AreaSaveBarBtnClick();
    void AreaCancelBarBtnClick();
    // the page's callbacks
    void StronaWspolrzedne(float lat, float lng);
    void StronaObszarProstokat(int id, float szerGora, float dlLewa, float szerDol, float dlPrawa);
    void StronaObszarWielokat(int id, const QByteArray &punkty);
    void StronaObszarOkrag();
    void StronaTrasa(const QByteArray &trasa, const QByteArray &punkty, int target,
                     const QByteArray &tytul);
    // "Zapisz trasę jako korytarz": the whole route, thinned, under a name the user gives
    void ZapiszTraseJakoKorytarz();
    // The positions to a CSV file and the message; false (told) when it could not be written.
    bool EksportujCSV(const QString &plik);
    // The map picture as a bitmap file; false (told) when it could not be written.
    bool ZapiszObrazek(const QString &plik, const QImage &obraz);
    // "Kopiuj przedział dat" and "Wstaw przedział dat" of the period clipboard.
    void CopyDatePeriodMitClick();
    void PasteDatePeriodBtnClick();

    void ExecScript(const QString &tekst);

private:
    void odswiezObszary();
    void przesunSuwak(TDateTime t);
    void podsumuj(int s, int e);
    void ustawZakresSuwaka(TDateTime od, TDateTime do_);

    TExternalContainer &m_kontener;
    TRAWDataSource &m_zrodlo;
    TNW_SkalaCzasu &m_suwak;
    TUslugi m_uslugi;
    bool m_liczy = false;
};

} // namespace velmo::animacja
