#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The browser map picture: the map engine's third picture source. A local page "map.html" is
// asked by script to show a view (centre, zoom, picture size, map type); once the page reports
// the view drawn, its corner coordinates are read back from fields of the page and the browser's
// picture becomes the engine's picture. This is the procedure; the window TOMapaGG gives it the
// page.

// What the procedure needs of the page and its window.
class StronaMapyGG
{
public:
    virtual ~StronaMapyGG() = default;
    // Runs a script text in the page; false when it raised or could not be run.
    virtual bool wykonajSkrypt(const QString &skrypt) = 0;
    // The value of the page's input field with that id (empty when there is none); nothing when
    // the page body is not an element.
    virtual std::optional<QString> wartoscPola(const QString &id) = 0;
    // The browser's present picture.
    virtual QImage obraz() = 0;
    // The browser's width or height, in pixels.
    virtual void ustawSzerokosc(int w) = 0;
    virtual void ustawWysokosc(int h) = 0;
    // Waits that long while the program goes on handling its events.
    virtual void czekaj(int ms) = 0;
};

// The text of the error of a page whose body is not an element.
inline constexpr char kBladBrakuBody[] = "Can't find <body> element";

class TMapaGGProcedura
{
public:
    // Result codes of PobierzObrazMapy.
    enum Wynik {
        Gotowe = 0,        // the picture holds the map, the corners are those of the page
        NieZaladowana = 1, // the page has not loaded yet, or a script or field failed
        NieGotowa = 2,     // the page did not report the view drawn within 5000 ms
        BrakPliku = 10,    // "map.html" is not in the program folder
    };
    static constexpr int kKrokCzekania = 50;
    static constexpr int kMaksCzekania = 5000;

    explicit TMapaGGProcedura(StronaMapyGG &strona) : m_strona(strona) {}

    // The page file's presence, found when the window is created.
    void UstawBrakPliku(bool brak) { m_brakPliku = brak; }
    // The page has loaded (its document is complete): no map drawn, no picture size known; the
    // present map type counts as the last one.
    void StronaZaladowana(int typMapy);

    // The map of a view into `obraz`, whose size asks the picture size, with the corners: lat1
    // and lon1 north-east, lat2 and lon2 south-west. `typMapy` is the web map type (1 satellite,
    // 0 standard), `pauza` the wait in tenths of a second between the drawn view and the taking
    // of its picture. A page whose body is not an element gives NieZaladowana with the error's
    // text in `blad`.
    int PobierzObrazMapy(QImage &obraz, int zoom, double szer, double dl, int typMapy, int pauza,
                         double &lat1, double &lon1, double &lat2, double &lon2,
                         QString *blad = nullptr);

    bool Zaladowana() const { return m_zaladowana; }

private:
    // "ready" equal to 1; an empty or non-number value is not ready
    std::optional<bool> mapaGotowa();
    bool czytajNarozniki(double &lat1, double &lon1, double &lat2, double &lon2);

    StronaMapyGG &m_strona;
    bool m_brakPliku = false;
    bool m_zaladowana = false;
    bool m_narysowana = false;
    bool m_bladBody = false;
    int m_ostSzer = 0, m_ostWys = 0;
    int m_ostZoom = 0;
    double m_ostSzerGeo = 0, m_ostDlGeo = 0;
    int m_ostTyp = 0;
};
