#pragma once

#include "core/RoboczeGeometria.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QTimer;
class TOEdycjaObszarow;
class TOMapaWektorowa;

namespace MXGlowneMapa {
// One coordinate typed in the GPS form DDMM.mmmm to degrees: the part before the first "." as
// DDMM, the part after it as ten-thousandths of a minute; an unreadable part counts as 0.
double GpsNaStopnie(const QString &tekst);
// A number in general format with 4 significant digits, '.' as the separator (the GPS result).
QString Liczba4(double v);
// The map attribution of the lower right corner ("EM" of the advanced options).
QString NapisMapy(bool em);
// The zoom level kept in 2..15.
inline int PoziomWZakresie(int p)
{
    return p <= 2 ? 2 : p >= 15 ? 15 : p;
}
} // namespace MXGlowneMapa

// What the user does with the main map window's map picture: dragging, the zoom steps, the zoom
// rectangle, the distance measurement, drawing new areas, the context-menu commands, the place
// search, the map source, the pointer-rest lookups and the window's three housekeeping timers.
// The window forwards its mouse events and button clicks here and mirrors the state of the
// buttons; tests drive this class with scripted events and step its timers by hand.
class TOMXGlowneMapaInterakcja : public QObject
{
    Q_OBJECT
public:
    enum Przycisk { Lewy = 1, Prawy = 2, Srodkowy = 4 };

    TOMXGlowneMapaInterakcja(TOMXGlowneMapaDane &dane, TOMXGlowneMapaRysowanie &rys,
                             TOMapaWektorowa &mapa, QObject *parent = nullptr);
    ~TOMXGlowneMapaInterakcja() override;

    // --- what the window does for this class ---
    struct Okno
    {
        std::function<void(bool nowaMapa)> rysujMape; // the render pass (RysujMape)
        std::function<void()> odswiezPole;            // paints the map box again (from the bitmap)
        std::function<void()> stanKontrolek;          // the buttons, track bar, label mirrored
        std::function<bool()> widoczne;               // the window is visible
        std::function<void()> menu;                   // opens the map's context menu at the cursor
        // the screen cursor lies in the map box at least 10 pixels from each edge
        std::function<bool()> kursorWPolu;
        std::function<void()> uklad;          // the window layout (after showing)
        std::function<void()> nowyRozmiar;    // the map bitmap takes the box's size
        std::function<int()> licznikIkon;     // pictures the icon store has received
        std::function<void()> odswiezSiatke;  // the grid painted again
        std::function<void()> dwuklikSiatki;  // the grid double-click action
        std::function<void()> autopozycja;    // the map follows the grid's row (draws the marker)
        std::function<void(bool faza)> migniecie; // the marker drawn (true) or erased
        std::function<void(int punkt)> wybierzPunkt; // a click on a rested track point
        std::function<void()> wyczyscPokazPoz; // "Pokaż automatycznie pozycję" cleared
        std::function<void()> odnowObszary;    // the areas drawer made anew and drawn in scale
        std::function<void(QPoint piksel)> adresPodMysza;
        std::function<void(const std::optional<QString> &nazwa, QPoint piksel)> nazwaObszaru;
        std::function<void()> ukryjNazweObszaru;
        std::function<void()> fokus;           // the hidden edit takes the keyboard focus
        std::function<bool()> dymekWidoczny;   // the position balloon is shown
        std::function<void()> zamknijDymek;
        std::function<void(int punkt)> pokazDymek;
        std::function<const TOObsl_Obszary *()> obszary;
    };
    Okno okno;
    // The area editor that creates areas (the program's when none is set).
    TOEdycjaObszarow *Edytor = nullptr;

    // --- the interaction state (all 0 at creation but the anchor and the area-label counter) ---
    QPoint OstatnieKlikniecie{0, 0};
    bool Przeciaganie = false;
    QPoint StartPrzeciagania{0, 0};
    QPoint PrzesuniecieMapy{0, 0}; // the bare copy's shift on screen while dragging
    bool ZaznaczenieTrwa = false;
    QPoint Zaznaczenie1{0, 0}, Zaznaczenie2{0, 0}; // ProstokatZaznaczenia
    int TrybObszaru = 0;                            // 0, 1 rectangle, 11 polygon
    QPoint RogObszaru{0, 0}, RogRuchomy{0, 0};      // RogiObszaru
    std::vector<velmo::MicroPoint> PunktyObszaru;   // longitude then latitude, millionths
    QPoint KoniecLinii{-1000, -1000};
    bool ObszarZamkniety = false;
    bool TrybWielokata = false;
    bool PomiarTrwa = false;
    int LiczbaPunktowPomiaru = 0;
    std::array<int, 101> PomiarX{}, PomiarY{}; // 1..100
    QPoint KursorPomiaru{-1000, -1000};
    QPoint PunktKotwicy{-100, 0};
    double KotwicaDl = 0, KotwicaSzer = 0; // WspKotwicy
    int OdliczanieSkali = 0;
    int OdliczanieMenu = 0;
    int LicznikOdswiezen = 0;
    QPoint PozycjaDymka{0, 0};
    int OdliczanieDymka = 0;
    int PunktPodKursorem = -1; // index in ListaPunktowTrasy
    int LicznikRuchowDymka = 0;
    QPoint PozycjaAdresu{0, 0};
    int LicznikBezruchu = 0;
    QPoint PozycjaObszaru{0, 0};
    int LicznikObszaru = 100;
    int OdliczanieRozmiaru = 0;
    int OdliczanieMapy = 0;
    int StempelKafelkow = 0;
    int LiczbaIkon = 0;
    // of the grid, chart and replay navigation, counted down here
    int NacisnietaSiatka = 0;
    int OdliczanieDwukliku = 0;
    int OdliczanieAutopozycji = 0;
    bool ZnacznikPokazany = false;
    bool FazaMigania = false;

    // --- the controls this class decides on (the window shows them) ---
    bool Pow2 = false;            // "Pokaż zaznaczenie" down
    bool Odl = false;             // "Wyznacz odległość" down
    bool ZoomWlaczony = true;     // pLM and pLP enabled
    bool SkalaWlaczona = true;    // the track bar enabled
    int PozycjaSkali = 2;         // the track bar sbSkala1 (2..15)
    bool MenuPrzypiete = true;    // the context menu opens on a right click
    bool KursorKrzyz = false;     // the map box's cursor
    QString TekstOdl = QStringLiteral("Odległość"); // lOdl
    bool BezMalowania = false;    // the no-paint flag: the preview stays on screen
    bool AnimacjaTrwa() const;    // the replay timer runs

    // --- mouse over the map box ---
    void Im1MouseDown(int x, int y, int przycisk);
    void Im1MouseMove(int x, int y);
    void Im1MouseUp(int x, int y, int przycisk);
    // A turn of the wheel: backwards zooms out, forwards zooms in keeping the place under the
    // pointer.
    void Kolko(int delta, int x, int y);
    // The map box's picture: the bitmap (or the shifted bare copy while dragging, or the zoom
    // preview while a step is fetched), the shapes being drawn and the attribution.
    void Im1Paint(QPainter &p, int szerokosc, int wysokosc) const;

    // --- buttons and menu commands ---
    void pLMClick();
    void pLPClick();
    void sbSkala1Change(int pozycja);
    void pPow1Click();
    void pPow2Click(bool wcisniety);
    void sbOdlClick(bool wcisniety);
    void wrzobszar1Click();
    void wrzobszarwieloktny1Click();
    void Kopiujwsprzdne1Click();
    void Odwiemap1Click();
    void pMCClick();
    void pGSClick();
    // The typed coordinates ("," or "." accepted, unreadable 0) become the searched place.
    void sbWyszWsp1Click(const QString &szer, const QString &dl);
    // The address search: the place comes back through the callback.
    void Button7Click();
    void PunktZWyszukiwania(double szer, double dl);
    // "GPS^": the two GPS texts in degrees with 4 significant digits.
    static std::pair<QString, QString> Button8Click(const QString &gpsLat, const QString &gpsLon);
    // "Szukaj adresu" is usable with the map sources 1 and 2 only.
    static bool SzukanieAdresuDostepne();

    // --- showing and closing ---
    void FormShow();
    void FormClose();

    // --- the timers ---
    void Timer1Timer();
    void Timer2Timer();
    void TiSkalaTimer();
    // Tests step the timers by hand: the window's timers stop and Uplyw runs every tick that
    // falls within the given milliseconds, in time order.
    void UstawZegarReczny();
    void Uplyw(int ms);
    std::int64_t Teraz() const { return m_teraz; }
    bool Timer2Wlaczony() const { return m_timery[1].wlaczony; }

    // The length of the measurement so far (with the segment to the pointer), km.
    double DlugoscPomiaru() const;
    // The rectangle area's box on screen: centred on its fixed point.
    QRect ProstokatObszaru() const;
    // The pixel of a polygon vertex.
    QPoint PikselWierzcholka(const velmo::MicroPoint &p) const;

private:
    bool zajete() const;
    void ustawPoziom(int poziom);
    void zastosujSkale();
    void zastosujZaznaczenie(QPoint koniec);
    void utworzProstokat();
    void zamknijWielokat();
    void poObszarze();
    void koniecPomiaru();
    void ustawZrodloMapy(int zrodlo);
    void krokDymka();
    void stan() const;

    TOMXGlowneMapaDane &m_dane;
    TOMXGlowneMapaRysowanie &m_rys;
    TOMapaWektorowa &m_mapa;
    QImage m_podglad; // what the preview showed, painted while the no-paint flag is set

    struct Timer
    {
        int interwal = 0;
        bool wlaczony = false;
        std::int64_t nastepny = 0;
        QTimer *q = nullptr;
    };
    void wlacz(int i, int interwal);
    void wylacz(int i);
    void krok(int i);
    std::array<Timer, 3> m_timery{}; // Timer1, Timer2, TiSkala
    bool m_reczny = false;
    std::int64_t m_teraz = 0;
    bool m_pominMenu = false;
};
