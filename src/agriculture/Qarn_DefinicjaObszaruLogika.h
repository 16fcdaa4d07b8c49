#pragma once

#include "core/RoboczeGeometria.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The outlines of a field: outline 0 the field, 1, 2, ... its cut-outs; vertices in millionths
// of a degree, longitude first.
using TLonLatList = std::vector<std::vector<velmo::MicroPoint>>;

// The colours and switches of the field drawing, kept in "Roln_DefObszaru_Kolory1" (section
// "Kolor"). Colours are Qt's 0xAARRGGBB.
struct TKoloryDefinicjiPola
{
    static constexpr QRgb kDomyslneWypelnienie = 0xa000ff50u;
    static constexpr QRgb kDomyslnyNeon = 0x90ff00ffu;
    static constexpr int kDomyslnaGrubosc = 10;

    QRgb Wypelnienie = kDomyslneWypelnienie;
    QRgb Neon = kDomyslnyNeon;
    int GruboscNeonu = kDomyslnaGrubosc;
    bool WypelnienieWl = true;
    bool NeonWl = true;

    // Missing keys keep the defaults; without the file fill is on and neon off. A read failure
    // goes to `folderLogu`'s "Excn.log" and the defaults stay.
    void Wczytaj(const QString &plik, const QString &folderLogu);
    // All five keys through a temporary file; a failure goes to the log. False when not written.
    bool Zapisz(const QString &plik, const QString &folderLogu) const;
    // The two switches exclude each other: ticking one unticks the other.
    void UstawWypelnienie(bool wl);
    void UstawNeon(bool wl);
};

// What the field drawing window does without its widgets: the outline list, the drawing tools
// and their states, the mouse rules, the zoom and centre of the view, and the overlay drawn
// anti-aliased over the map picture. Pixels and degrees convert through the map (`Rzutowanie`);
// a vertex is a pixel's degrees in millionths rounded to the nearest.
class TQarn_DefinicjaObszaruLogika
{
public:
    // The fixed colours (0xAARRGGBB).
    static constexpr QRgb kKolorWycinka = 0x50202020u;
    static constexpr QRgb kKolorEdycji = 0xc800ff00u;
    static constexpr QRgb kKolorZnacznika = 0xb0ff0000u;
    static constexpr QRgb kKolorZamkniecia = 0xc0ff0000u;
    static constexpr QRgb kKolorZamknieciaSatelita = 0xc0ffffffu;
    static constexpr int kOdlegloscZamkniecia = 50; // a squared distance in pixels
    static constexpr int kMinZoom = 1, kMaxZoom = 20, kDomyslnyZoom = 15;

    enum Ksztalt { BrakKsztaltu = -1, Wielokat = 1, Prostokat = 2 };
    enum Narzedzie { NarzProstokat, NarzWielokat, NarzGumkaProstokat, NarzGumkaWielokat, LiczbaNarzedzi };

    struct Rzutowanie
    {
        std::function<double(int x)> xNaDlugosc;
        std::function<double(int y)> yNaSzerokosc;
        std::function<QPoint(double dl, double szer)> naPiksel;
    };
    Rzutowanie rzut;

    TQarn_DefinicjaObszaruLogika();

    // What the fields editor gives: the outlines that have vertices (none: one empty outline).
    void UstawObrysy(const TLonLatList &obrysy);

    // State (read by the window and tests).
    TLonLatList Obrysy{1};
    int Indeks = 0;
    bool Rysowanie = false;
    int RodzajKsztaltu = BrakKsztaltu;
    bool Zamkniety = false;
    bool JestPole = false;
    bool WycinekRozpoczety = false;
    QPoint Rog1, Rog2;
    int Wybrany = -1, Uchwycony = -1;
    bool Narzedzia[LiczbaNarzedzi] = {};
    bool Edycja = false;
    bool ZoomZaznaczenie = false;
    bool Satelita = false;
    bool ZbudowanoEkran = false; // an outline of 3+ vertices was shown, or a polygon or edit tool used
    int Zoom = kDomyslnyZoom;
    double SrodekSzer = 52.244022, SrodekDlug = 21.046768;
    QRgb KolorPola = 0x80000000u;
    TKoloryDefinicjiPola Kolory;
    std::optional<std::pair<double, double>> Szukany; // latitude, longitude
    std::vector<std::pair<double, double>> Punkty;   // latitude, longitude; both 0 skipped

    // The screen copies, rebuilt whenever the view changes.
    std::vector<QPolygonF> Ekran;
    void OdbudujEkran();

    // The tools. A drawing tool pressed starts a new field (everything discarded); a cut-out
    // tool needs the field (false: the button pops up again); edit mode needs the field with
    // more than two vertices and no drawing tool down.
    bool UstawNarzedzie(Narzedzie n, bool wcisniete);
    bool UstawEdycje(bool wcisniete);
    bool NarzedzieRysowaniaWcisniete() const;
    bool MoznaWycinac() const { return JestPole; }
    bool MoznaEdytowac() const;
    void ZakonczWielokat();
    void CofnijPunkt();
    bool ZoomPlus();
    bool ZoomMinus();
    bool UstawZoom(int poziom);
    // Closing the window: an unfinished cut-out is dropped.
    void Zamknij();

    // The mouse over the paint area (left button). True when the view should be redrawn.
    bool MouseDown(int x, int y);
    bool MouseMove(int x, int y, bool lewyWcisniety);
    bool MouseUp(int x, int y);
    bool Przesuwanie = false;
    QPoint PoczatekPrzesuwania, Kursor;
    bool ZaznaczanieZoomu = false;
    QPoint Zaznaczenie1, Zaznaczenie2;
    // The zoom rectangle's end (pixels) for the map's ZoomDoProstokata; none while not dragged.
    std::function<void(QPoint, QPoint)> zoomDoProstokata;

    // Net area in m2 (the field less its cut-outs) and its label "Powierzchnia: %.2f ha".
    double Powierzchnia() const;
    QString TekstPowierzchni() const;

    // The overlay: the map copied in, then the outlines, the shape being drawn with the pointer,
    // the closing marker, the edit squares and the markers, anti-aliased. `antyaliasing` off
    // draws the same shapes without smoothing (the baseline of the benchmark).
    void Rysuj(QImage &nakladka, const QImage &mapa, bool antyaliasing = true) const;

    // The slider: its top inside the scale for the zoom, and the zoom for a drag offset.
    static int PozycjaSuwaka(int zoom, int wysokoscSkali, int wysokoscSuwaka);
    static int ZoomZPrzesuniecia(int przesuniecie, int wysokoscSkali);

private:
    velmo::MicroPoint mikro(int x, int y) const;
    static long long odleglosc2(QPointF a, QPointF b);
    int obrysPod(int x, int y) const;
    void resetuj();
    void zakonczWielokat(bool pole);
    void rysujKsztalt(class QPainter &p) const;
};
