#pragma once

#include "core/DateTime.h"
#include "tables/BXML_Zlec24_Trasy.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TOMapaWektorowa;
class TOBXML_Obszary;
class TOObsl_Obszary;
class TZlec24EdTrasaLogika;

// The map canvas of the route editor: the view (centre, level 1..14), the map picture fetched into
// the drawing bitmap and kept as the background, the overlays (road route, intermediate points,
// areas, numbered points, the selected point's label, the searched address), the countdowns of
// the 500-ms and 300-ms timers, the hover labels, panning, the zoom rectangle, the distance
// measure and the drawing of a new area. The window forwards its timers, mouse and buttons here
// and paints `Obraz()`.
class TZlec24EdTrasaMapa
{
public:
    static constexpr int kMinPoziom = 1, kMaxPoziom = 14, kPoczatkowyPoziom = 11;
    static constexpr int kMaksPomiarow = 100;
    static constexpr int kBrakGumki = -1000;
    static constexpr int kLicznikSpoczynkuMaks = 100;
    static constexpr int kSzerokoscBoku = 247, kWysokoscDolu = 85; // canvas = client - these
    static inline const QString kTekstPosredniego = QStringLiteral("PPosr");

    // What the window does for the map.
    struct TOkno
    {
        std::function<void()> odswiezPole;          // repaint the canvas
        std::function<void(int poziom)> ustawPasek; // move the slider (not a user change)
        std::function<void(bool)> wlaczPasek;       // enable or disable the slider
        std::function<void(const QString &, QPoint)> pokazEtykiete; // the hover label at a centre
        std::function<void()> ukryjEtykiete;
        std::function<void(const QString &)> tekstOdleglosci; // lOdl
        std::function<void()> zwolnijZaznaczenie;             // release SBSel
        std::function<void()> zwolnijPomiar;                  // release sbOdl
        // "Twórz obszar": the ordered corners (the smaller latitude and longitude, then the
        // larger) to the new-area dialog; none: the area editor's NowyObszar with the export offer
        std::function<void(double szer1, double dl1, double szer2, double dl2)> nowyObszar;
        // "Szukaj adresu": 0 and the point when one was chosen; none: the engine's search
        std::function<int(double &szer, double &dl)> szukajAdresu;
        // "Klasy obszarów"; none: the area layer's own choice
        std::function<void(TOObsl_Obszary &)> wybierzKlasy;
    };

    explicit TZlec24EdTrasaMapa(TZlec24EdTrasaLogika &logika);
    ~TZlec24EdTrasaMapa();

    TOkno okno;
    TZlec24EdTrasaLogika &Logika;

    // ---- the view ----
    double SrodekSzer = 0, SrodekDl = 0;
    int Poziom = kPoczatkowyPoziom;
    QImage Tlo;     // the map picture as fetched
    QImage Rysunek; // the background with the overlays
    int OdliczanieMapy = 0, OdliczanieWarstw = 0, OczekiwanieKafli = 0, OdliczaniePaska = 0;
    bool Zajety = false;
    int Wybrany = -1; // the point selected in the grid
    bool PokazObszary = true, PokazStale = false;
    // SBSel and sbOdl as the window shows them
    bool Zaznaczanie = false, Pomiar = false;
    double SzukanySzer = 0, SzukanyDl = 0;

    // ---- hover ----
    int LicznikSpoczynku = kLicznikSpoczynkuMaks;
    QPoint Spoczynek;
    std::int32_t ObszarEtykietyId = -1;
    QString ObszarEtykietyNazwa;
    bool EtykietaWidoczna = false;
    QString TekstEtykiety;
    int PosredniPunkt = -1, PosredniNumer = -1;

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
    QPoint PozycjaMenu;
    int LiczbaPobran = 0; // map fetches that reached the engine (tests count them)
    // The route points the last overlays drew (their indices), for tests.
    mutable std::vector<int> Narysowane;

    TOMapaWektorowa &Silnik() { return *m_mapa; }
    TOObsl_Obszary &Obszary() { return *m_obszary; }
    // The area table the layer draws (none: the shared one); kept for every layer made anew.
    void UstawTabeleObszarow(std::shared_ptr<TOBXML_Obszary> tabela);

    // The canvas size: the bitmaps follow it and the map reloads after 2 ticks.
    void UstawRozmiar(int szer, int wys);
    // The window shown / closed.
    void Pokaz();
    void Zamknij();

    void PobierzMapeWidoku();
    void RysujWarstwy();
    // What the canvas shows now: the drawing, or during a pan the shifted background on white,
    // with the rectangles and the rubber band inverted over it.
    QImage Obraz() const;

    void Timer1Tick();
    void ZmianaPaska();            // the user moved the slider
    void TiSkalaTick(int wartosc); // the 300-ms timer with the slider's value
    void SkalaMinus();
    void SkalaPlus();
    void UstawZaznaczanie(bool wcisniety); // SBSel
    void UstawPomiar(bool wcisniety);      // sbOdl

    void MouseDown(Qt::MouseButton przycisk, QPoint p);
    void MouseMove(QPoint p);
    void MouseUp(Qt::MouseButton przycisk, QPoint p);

    // The measured polyline plus the rubber band, in km, and its text.
    double DlugoscPomiaruKm() const;
    static QString TekstPomiaru(double km);

    void PokazCalaTrase();
    void SzukajAdresu();
    void KlasyObszarow();
    void ZmianaWyswietlania(); // a display tick changed
    // Centres the map on the point unless its centre lies 50 px inside the picture already (then
    // only the overlays are redrawn); points without a centre are ignored.
    void CentrujNaPunkcie(int wiersz);

    // PopupMenu1 as it opens at `p`.
    struct TMenu
    {
        bool Tworz = true, DodajObszar = false, TrzeciAktywny = true;
        bool UsunPosredni = false; // the third item's caption
        std::int32_t ObszarDoDodania = -1;
        QString NazwaObszaruDoDodania;
    };
    TMenu Menu;
    void PrzygotujMenu(QPoint p);
    static inline const QString kDodajPosredni
            = QStringLiteral("Dodaj punkt pośredni dla wyznaczania odległości");
    static inline const QString kUsunPosredni = QStringLiteral("Usuń punkt pośredni");
    void TworzObszar();
    void ZakonczTworzenie();

    // The selected point's label: the name (with the distance), the description, the times and
    // "STOP usługi", as far as the point has them.
    static QStringList LinieEtykiety(const TRekPunktTrasyZlec24 &pt);

    // Where a map pixel lies and where a place is drawn.
    QPoint NaPiksel(double dl, double szer) const;
    void ZPiksela(QPoint p, double &dl, double &szer) const;
    bool WewnatrzRysunku(QPoint p, int margines = 0) const;

private:
    void rysujTraseDrogowa(QImage &cel) const;
    void rysujPosrednie(QPainter &p) const;
    void rysujPunkty(QPainter &p) const;
    void rysujEtykietePunktu(QPainter &p) const;
    void nowaWarstwaObszarow();
    void ustawPoziom(int poziom);
    void nowyWidok();

    std::unique_ptr<TOMapaWektorowa> m_mapa;
    std::unique_ptr<TOObsl_Obszary> m_obszary;
    std::shared_ptr<TOBXML_Obszary> m_tabelaObszarow;
    mutable QImage m_warstwa; // the road route's layer
};
