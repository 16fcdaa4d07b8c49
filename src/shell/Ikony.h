#pragma once

#include "core/ListaIndeks.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Icons: the icon base of the vehicle icons that the fleet server provides (20 x 20 bitmaps
// cached as "CacheI/<id>.bmp" and fetched on first use) with the icons the user adds, and the
// numbered picture lists loaded from the program's icon folders. The window "Baza ikon"
// (TOZarzadzanieIkonami) holds the icon base; the picker "Wybór ikony" shows an icon list.

// One icon of the base: its id, its 24-bit picture and its cell of the managing grid (column
// 1..29, row 1..17; 0 when it has none).
struct TRekIkona
{
    std::int32_t Id = 0;
    QImage Obraz;
    int Kolumna = 0;
    int Wiersz = 0;
};
inline std::int32_t indexKey(const TRekIkona &r)
{
    return r.Id;
}

namespace velmo {

// Built-in pictures: the standard icon (imSTD) a placeholder is made from, the default area
// picture, the heavy vehicle and a white picture (the icon lists' defaults).
QImage standardIconPicture();
QImage defaultAreaPicture();
QImage heavyVehiclePicture();
QImage whitePicture();
// The shadow drawn under every vehicle symbol in the vehicle's shade colour.
QImage vehicleShadowPicture();

// A picture as a 24-bit bitmap set to the given size: cut at the right and bottom or padded
// with white, never scaled.
QImage toIconSize(const QImage &picture, int width, int height);

class IconBase
{
public:
    static constexpr int kKolumny = 29;
    static constexpr int kWiersze = 17;
    static constexpr int kPierwszeIdUzytkownika = 50000;
    static constexpr int kRozmiar = 20;

    IconBase();

    // The fetch of a server icon: asked with the icon's number, at most once per id in a run;
    // the answer comes back through PodmienIkone. Without one, placeholders stay.
    std::function<void(std::int32_t id)> pobierz;

    // Every cell emptied and entry freed, then one entry per readable "CacheI/<n>.bmp" (n > 0)
    // put into the grid row by row in name order; entries past the 493 cells get no cell.
    void Wczytaj();
    QString Plik(std::int32_t id) const; // "<program folder>CacheI/<id>.bmp"

    // The picture of an id: -10 gives the default area picture; an id not held gets a new entry
    // at once (no cell; the standard picture 19 pixels wide) and the server is asked for it.
    QImage Ikona(std::int32_t id);
    // The server's icon has arrived: the entry of the id (none: nothing) takes it 20 pixels wide,
    // it is saved as "CacheI/<id>.bmp", the change counter rises and an entry without a cell gets
    // the first free one. False when the picture could not be saved (it is still used).
    bool PodmienIkone(std::int32_t id, const QImage &obraz);
    std::int32_t NajwiekszeId() const; // 0 when empty
    int LicznikZmian() const { return m_licznikZmian; }

    // Rows 1..17, columns 1..29 in order: the first empty cell (x column, y row).
    std::optional<QPoint> PierwszaWolnaKomorka() const;
    const TRekIkona *WKomorce(int kolumna, int wiersz) const;
    const TRekIkona *Znajdz(std::int32_t id) const;
    int Liczba() const { return m_lista.liczba(); }

    // "&Dodaj": each file in order into the first free cell, as a user icon (id: the largest
    // plus 1 once it is at least 49999, else 50000), set to 20 x 20.
    struct WynikDodania
    {
        std::vector<std::int32_t> dodane;
        bool brakMiejsca = false; // a file found no free cell
        bool dopasowano = false;  // a picture was not 20 x 20
        QStringList bledy;        // files that could not be read or saved
    };
    WynikDodania DodajPliki(const QStringList &pliki);
    // "&Zmień": the entry's picture from a file (set to 20 x 20), saved over its cache file.
    // False when the file could not be read or saved.
    bool ZmienIkone(std::int32_t id, const QString &plik, bool &dopasowano);
    // "&Zapisz": the picture into a chosen file.
    bool ZapiszIkone(std::int32_t id, const QString &plik) const;

private:
    TRekIkona *znajdz(std::int32_t id);
    bool zapiszPlik(const QImage &obraz, const QString &plik) const;
    void umiesc(TRekIkona &e, QPoint cell);

    TRekListaIndeks<TRekIkona> m_lista;
    std::array<std::array<TRekIkona *, kKolumny>, kWiersze> m_siatka{};
    int m_licznikZmian = 0;
};

// The server's icon over the protocol (command "Bitmap" with "NUMER"); nothing when the request
// failed or the answer is no picture of a sensible size.
std::optional<QImage> fetchIconFromServer(std::int32_t id);

} // namespace velmo

// A numbered picture list of up to 10000 pictures loaded from a folder: vehicle pictures
// ("Ikony/Pojazdy/", bitmaps), input pictures ("Ikony/Wejscia/", bitmaps) and area symbols
// ("Ikony/Obszary/", JPEG files).
class TOListaIkon : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLiczba = 10000;

    explicit TOListaIkon(QObject *parent = nullptr);
    ~TOListaIkon() override;

    QImage ObrazDomyslny;

    // Frees every slot, then loads every "*.jpg" (flag on) or "*.bmp" file of the folder: the
    // first four characters of a name are its number (files outside 0..9999 or without one are
    // skipped, as are pictures that cannot be read), the name without its extension its name.
    void Wczytaj(const QString &katalog, bool jpeg);
    QImage Ikona(int numer) const;       // the default outside 0..9999 or for an empty slot
    QString NazwaIkony(int numer) const; // "0001truck" outside 0..9999 or for an empty name
    QSize NajwiekszyRozmiar() const;     // (0, 0) when empty
    bool MaIkone(int numer) const;

private:
    std::vector<QImage> m_obrazy;
    std::vector<QString> m_nazwy;
};

// The global state's three icon lists (nullptr until created).
extern TOListaIkon *ListaIkonPojazdow;
extern TOListaIkon *ListaIkonWejsc;
extern TOListaIkon *ListaIkonObszarow;

namespace velmo {
// Creates the three lists owned by `owner` and loads them from the program folder, each with its
// default picture. The global state calls it when it is created.
void createIconLists(QObject *owner);

// The picker's layout: the numbers that have a picture, in ascending order, in rows of as many
// columns as (grid width - 60) / largest width allows (at least 1, at most 120).
std::vector<std::vector<int>> layoutIconPicker(const TOListaIkon &lista, int szerokoscSiatki);
} // namespace velmo
