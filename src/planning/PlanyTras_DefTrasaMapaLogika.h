#pragma once

#include "core/TColor.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TOBXML_Obszary;
class TOMapaWektorowa;
class TOObsl_Obszary;
class TPlanyTras_DefLogika;
struct TRekCheckpointEdycji;
struct TRekObszary;

// The logic of "Edycja planu na mapie": the route plan editor's working list of checkpoints on
// the program's own map. It keeps the view (centre, level 1..14), the map picture fetched as the
// base image and the working image with the overlay (the prepared areas, every checkpoint's area
// centre with its label of positions, the search point), the countdowns of the 500-ms and the
// scale bar's timers, the hover panel's state, the mouse tools (a new area, the zoom rectangle,
// the distance measure, panning) and the list's operations, which all go through the editor's
// own operations (and so through its checkpoint dialogs). The window forwards its timers, mouse
// and buttons here and paints `Obraz()`; tests drive this class directly.
class TPlanyTras_DefTrasaMapaLogika
{
public:
    static constexpr int kMinPoziom = 1, kMaxPoziom = 14, kPoczatkowyPoziom = 11;
    static constexpr int kMaksPomiarow = 100;
    static constexpr int kBrakGumki = -1000;
    static constexpr int kLicznikSpoczynkuMaks = 100;
    static constexpr int kSzerokoscBoku = 212, kWysokoscDolu = 83; // map = client - these
    static constexpr int kWysokoscListyPanelu = 73, kWysokoscPanelu = 91;
    static constexpr int kWysokoscPustegoPanelu = 18;
    static constexpr int kMaksLiniiOpisu = 68;
    static constexpr velmo::TColor kTloEtykietyWybranej = velmo::kolorRGB(255, 255, 128);
    static constexpr velmo::TColor kTloEtykiety = velmo::kolorRGB(249, 243, 217);
    static constexpr velmo::TColor kTloDniaNieparzystego = velmo::kolorRGB(235, 231, 220);
    static constexpr velmo::TColor kTloDniaParzystego = velmo::kolorRGB(255, 251, 240);
    static inline const QString kTytul = QStringLiteral("Edycja planu na mapie");
    static inline const QString kOdleglosc = QStringLiteral("Odległość");

    // What the window does for the logic.
    struct TOkno
    {
        std::function<void()> odswiezPole;          // repaint the map
        std::function<void(int poziom)> ustawPasek; // move the track bar (not a user change)
        std::function<void(bool)> wlaczSkale;       // the zoom buttons and the bar on or off
        // the hover panel: the area's name, its lines, the point it belongs to and the heights of
        // its list and of itself
        std::function<void(const QString &nazwa, const QStringList &linie, QPoint punkt,
                           int wysokoscListy, int wysokoscPanelu)>
                pokazPanel;
        std::function<void()> ukryjPanel;
        std::function<void(const QString &)> tekstOdleglosci; // lOdl
        std::function<void()> zwolnijZaznaczenie;             // release SBSel
        std::function<void()> zwolnijPomiar;                  // release sbOdl
        std::function<void()> listaZmieniona;                 // rebuild the checkpoint list
        // "Twórz obszar": the rectangle's corners (latitude and longitude of the top-left one,
        // then of the bottom-right one) to the new-area dialog; none: the area editor's
        // NowyObszar with the offer to export the new area
        std::function<void(double szer1, double dl1, double szer2, double dl2)> nowyObszar;
        // the dropped area made a server area (none: the area editor's ZapewnijObszarSerwerowy):
        // 0 refused, else the record as it is afterwards
        std::function<int(std::int32_t id, TRekObszary &rekord)> zapewnijSerwerowy;
        // "Szukaj adresu": 0 and the point when one was chosen; none: the engine's search
        std::function<int(double &szer, double &dl)> szukajAdresu;
        // "Klasy obszarów"; none: the area layer's own choice
        std::function<void(TOObsl_Obszary &)> wybierzKlasy;
        // "Satelita": the switch applied and the advanced options saved; false when not saved
        // (none: the maps' program-wide map source)
        std::function<bool(bool satelita)> zapiszSatelite;
    };

    explicit TPlanyTras_DefTrasaMapaLogika(TPlanyTras_DefLogika &edytor);
    ~TPlanyTras_DefTrasaMapaLogika();

    TOkno okno;
    TPlanyTras_DefLogika &Edytor;
    bool TylkoPodglad = false;
    bool Zatwierdzono = false;

    // ---- the view ----
    double SrodekSzer = 0, SrodekDl = 0;
    int PoziomSkali = kPoczatkowyPoziom;
    QImage Tlo;     // the base image: the last map picture
    QImage Rysunek; // the working image: the base with the overlay
    int OdliczanieMapy = 0, OdliczanieNakladki = 0, OdliczanieCalosci = 0, OczekiwanieKafli = 0;
    int OdliczaniePaska = 0;
    bool Zajety = false;
    bool PierwszyRysunek = true; // no map picture drawn yet
    bool ZoomTrwa = false;
    int Wybrany = -1; // the checkpoint selected in the list
    bool PokazObszary = false, PokazStale = false;
    bool Zaznaczanie = false, Pomiar = false; // SBSel and sbOdl as the window shows them
    double SzukanySzer = 0, SzukanyDl = 0;    // the search point, 0 and 0 none

    // ---- hover ----
    int LicznikSpoczynku = kLicznikSpoczynkuMaks;
    QPoint Spoczynek;    // the pointer's place for the next hit test
    QPoint PunktObszaru; // the point the hovered area was found at
    std::int32_t ObszarMyszId = -1;
    std::int32_t ObszarMyszIdSerwera = -1; // the hovered area's server id, -1 local-only
    QString ObszarMyszNazwa;
    bool PanelWidoczny = false;
    QStringList LiniePanelu;

    // ---- mouse tools ----
    bool TrybObszaru = false;
    QPoint ObszarStart, ObszarKoniec;
    bool ProstokatZoomu = false;
    QPoint ZoomStart, ZoomKoniec;
    bool Wleczenie = false;
    QPoint WleczenieStart, WleczenieTeraz;
    std::array<QPoint, kMaksPomiarow> Pomiary{};
    int LiczbaPomiarow = 0;
    QPoint Gumka{kBrakGumki, kBrakGumki};
    bool PomiarTrwa = false;
    QPoint OstatnieWcisniecie;
    int LiczbaPobran = 0; // map pictures that reached the overlay (tests count them)

    TOMapaWektorowa &Silnik() { return *m_mapa; }
    TOObsl_Obszary &Obszary() { return *m_obszary; }
    // The area table the prepared areas are made of (none: the shared one); kept for every layer
    // made anew.
    void UstawTabeleObszarow(std::shared_ptr<TOBXML_Obszary> tabela);

    // The map's size: the images follow it and the map is refreshed after 2 ticks.
    void UstawRozmiar(int szer, int wys);
    // The map's size of a client area.
    static QSize RozmiarMapy(QSize klient);
    // FormShow and the close.
    void Pokaz();
    void Zamknij();
    // "Zamknij": the change reported outside the read-only mode.
    void ZamknijPrzyciskiem();

    void OdswiezMape();
    void RysujNakladke();
    // The overlay's checkpoints into a painter over an image of that size: every area's centre
    // with its label; the index of the selected checkpoint's area when it lies outside (-1 none).
    int RysujCheckpointy(QPainter &p, QSize rozmiar, bool etykiety) const;
    // What the map shows now: the working image, or during a pan the base image shifted on white,
    // with the rectangles and the rubber line inverted over it.
    QImage Obraz() const;

    void Timer1Tick();
    void ZmianaPaska();            // the user moved the track bar
    void TiSkalaTick(int wartosc); // the scale-bar timer with the bar's position
    void SkalaMinus();
    void SkalaPlus();
    void UstawZaznaczanie(bool wcisniety); // SBSel
    void UstawPomiar(bool wcisniety);      // sbOdl

    void MouseDown(Qt::MouseButton przycisk, QPoint p);
    void MouseMove(QPoint p);
    void MouseUp(Qt::MouseButton przycisk, QPoint p);
    // The pointer's coordinates as `lwsp` and `lwsp2` show them.
    QString TekstWspolrzednych(QPoint p) const;
    QString TekstWspolrzednychDDMM(QPoint p) const;

    // The measured polyline plus the rubber line, in km, and its text.
    double DlugoscPomiaruKm() const;
    static QString TekstPomiaru(double km);
    // The new area's rectangle: centred on the first corner, reaching the current one.
    QRect ProstokatObszaru() const;

    // ---- the map popup ----
    bool TworzObszarWlaczony() const;
    bool EdytujObszarWlaczony() const { return false; } // it has no action
    void TworzObszar();
    void ZakonczTworzenie();

    // ---- the buttons ----
    void PokazCalaTrase();
    void PokazPunkt(const QString &szer, const QString &dl); // the "Szukaj" page's button
    void SzukajAdresu();
    void KlasyObszarow();
    void ZmianaObszarow();        // "Wyświetl obszary"
    void ZmianaObszarowStalych(); // "Wyświetl obszary stałe"
    // "Satelita" shown (and enabled) only with map source 3, pressed with the satellite switch on.
    static bool SatelitaWidoczny();
    static bool SatelitaWcisniety();
    bool Satelita(bool wcisniety);

    // ---- the checkpoint list ----
    struct TPozycjaListy
    {
        QString Nazwa, Km, Czasy; // drawn at 1, 60 and 110 pixels
        velmo::TColor Tlo = kTloDniaParzystego;
    };
    int LiczbaCheckpointow() const;
    TPozycjaListy PozycjaListy(int i) const;
    // The times of a checkpoint as the list and the hover panel show them.
    static QString TekstCzasow(std::int32_t przyjazd, std::int32_t wyjazd);
    void Klik(int i);
    // Moves the checkpoint one place up (-1) or down (+1): the new place, or `i` when it stays.
    int Przesun(int i, int kierunek);
    void Edytuj(int i); // double click
    void WskazNaMapie(int i);
    void UsunPunkt(int i);
    // ListaObszaruPodKursorem: the hover panel's lines for the hovered area.
    QStringList ListaObszaruPodKursorem() const;
    // A double click on a line of the panel's list.
    void EdytujZPanelu(const QString &linia);
    // The hovered area can be dragged onto the list.
    bool MoznaPrzeciagac() const { return !TylkoPodglad && ObszarMyszId != -1; }
    // The hovered area dropped on the list's entry `wiersz` (-1 on no entry). False when it was
    // refused (read-only, nothing hovered, or the area could not be made a server area).
    bool Upusc(int wiersz);

private:
    void nowaWarstwaObszarow();
    void ustawPoziom(int poziom);
    void nowyWidok();
    void zmianaListy();
    const TRekCheckpointEdycji *checkpoint(int i) const;
    // A label's box with its text, drawn once and kept for the redraws (panning, zooming and the
    // ticks draw the same labels again and again); [1] the selected area's colour.
    const QImage &etykieta(const QString &tekst, bool wybrana) const;
    mutable std::array<QHash<QString, QImage>, 2> m_etykiety;

    std::unique_ptr<TOMapaWektorowa> m_mapa;
    std::unique_ptr<TOObsl_Obszary> m_obszary;
    std::shared_ptr<TOBXML_Obszary> m_tabelaObszarow;
};
