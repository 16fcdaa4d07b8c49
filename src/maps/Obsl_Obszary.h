#pragma once

#include "core/DateTime.h"
#include "core/RoboczeGeometria.h"
#include "core/TColor.h"
#include "maps/CacheGeo.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TOBXML_Obszary;
class TOMapaWektorowa;
class TOObsl_Obszary;

// One area of the area table or one fixed place, prepared for drawing and hit tests. An area with
// address filters is defined by addresses and never drawn; one with vertices is a polygon (its
// box then is the vertices' bounding box); one with neither is its box.
struct TRekObszar
{
    static constexpr std::int32_t kPierwszeIdStalego = 500001;
    static constexpr int kNazwa = 40, kKategoria = 40, kOpis = 255;

    std::int32_t Id = 0;
    std::int32_t IdSerwera = 0;
    std::int32_t Typ1 = 0, Typ2 = 0;
    QString Nazwa;
    QImage Obraz;                            // null: no picture
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;   // smallest and largest longitude and latitude
    std::vector<velmo::MicroPoint> Wielokat; // empty: no polygon
    std::vector<TRekFiltrAdresu> Adresy;     // empty: not defined by addresses
    QString Tekst1, Tekst2;
    std::uint8_t Strefa = 0;
    QString Kategoria1, Kategoria2, Kategoria3;
    std::uint8_t Widoczny = 1;
    velmo::TColor Kolor = 0;
    QPoint Znak{-1, -1};           // centre of the drawn rectangle on the last map
    QPoint Etykieta{-1000, -1000}; // top-left corner of the name label on the last map
    QString Opis;

    bool Staly() const { return Id > 500000; }
};

// What the hit tests hand back about the area they found.
struct TTrafienieObszaru
{
    std::int32_t Id = 0;
    QString Nazwa;
    const TRekObszar *Rekord = nullptr; // valid until the module's list changes
    QImage Obraz;
    std::int32_t Typ2 = 0, Typ1 = 0;
};

namespace velmo::mapy {
// The moment the area table last changed. The area editor moves it to one second after now on
// every change; windows do the same right after creating a module, whose last load time is 0.
TDateTime czasZmianyObszarow();
void ustawCzasZmianyObszarow(TDateTime t);
void obszaryZmienione(); // now + 1 s

// What the areas need from the areas above maps: the area icon list's picture of an icon number,
// the icon manager's standard picture, and the category dialog over a module's areas. The
// start-up installs them; without them areas have no icon and fixed places without a picture
// file none either, and the category choice does nothing.
struct UslugiObszarow
{
    std::function<QImage(std::int32_t ikona)> ikonaObszaru;
    std::function<QImage()> obrazStandardowy;
    std::function<void(TOObsl_Obszary &)> wybierzWyswietlane;
};
void ustawUslugiObszarow(UslugiObszarow u);
const UslugiObszarow &uslugiObszarow();

// The spatial index of the point tests: a grid over the areas' boxes whose cells list, in list
// order, every area whose box touches the cell, each with a copy of its box so that a cell is
// tested without touching the records. Areas the boxes cannot place (address-defined ones, boxes
// too large for the grid) are candidates everywhere. The candidates of a point, in list order,
// are exactly the areas whose box holds it strictly, with the address-defined ones among them.
class IndeksObszarow
{
public:
    struct Wpis
    {
        double x1, y1, x2, y2; // the box; address-defined: the whole plane
        int pozycja;           // in the module's list
        bool adresy;           // defined by addresses
        // the area's vertices (none: no polygon), read without touching its record
        const velmo::MicroPoint *wielokat;
        std::uint32_t wierzcholki;
        bool zawiera(double dl, double szer) const
        {
            return dl > x1 && dl < x2 && szer > y1 && szer < y2;
        }
    };

    void Zbuduj(const std::vector<std::unique_ptr<TRekObszar>> &obszary);
    // Calls f(entry) for the candidates of the point in ascending list order until f answers
    // true; true then. The entries are valid until the module's list changes.
    template<class F>
    bool Kandydaci(double dl, double szer, F &&f) const
    {
        static const std::vector<Wpis> brak;
        const std::vector<Wpis> *k = komorka(dl, szer);
        const std::vector<Wpis> &a = k ? *k : brak;
        size_t i = 0, j = 0;
        while (i < a.size() || j < m_wszedzie.size()) {
            const Wpis *w;
            if (j >= m_wszedzie.size() || (i < a.size() && a[i].pozycja < m_wszedzie[j].pozycja))
                w = &a[i++];
            else
                w = &m_wszedzie[j++];
            if (w->zawiera(dl, szer) && f(*w))
                return true;
        }
        return false;
    }
    // The first box the point's cell lists, nullptr for none: a lookup of one box.
    const Wpis *PierwszyWpis(double dl, double szer) const
    {
        const std::vector<Wpis> *k = komorka(dl, szer);
        return k && !k->empty() ? &k->front() : nullptr;
    }

private:
    const std::vector<Wpis> *komorka(double dl, double szer) const;
    std::vector<Wpis> m_wszedzie; // candidates at every point
    std::vector<std::vector<Wpis>> m_komorki;
    double m_x0 = 0, m_y0 = 0, m_krokX = 1, m_krokY = 1;
    int m_kol = 0, m_wier = 0;
};
} // namespace velmo::mapy

// The areas of one map window or report: the ordinary areas of the area table, rebuilt when the
// table has changed, and the fixed places of "ObszaryStale/ObszaryStale.txt"; drawn onto a map
// engine's bitmap, asked which area holds a point or a label.
class TOObsl_Obszary : public QObject
{
    Q_OBJECT
public:
    explicit TOObsl_Obszary(QObject *parent = nullptr); // DataModuleCreate
    ~TOObsl_Obszary() override;

    bool PokazStrefy = true;      // zones are loaded
    std::int32_t TylkoObszar = 0; // only this area is loaded; 0 = all

    // The area table (nullptr: the shared one of the global state) and the address store of the
    // address-defined areas (nullptr: the GUI thread's).
    void UstawTabele(std::shared_ptr<TOBXML_Obszary> tabela) { m_tabela = std::move(tabela); }
    void UstawCacheGeo(const TOCacheGeo *cache) { m_cacheGeo = cache; }

    // Rebuilds the ordinary areas when the table changed after the last load; with the skip flag
    // areas marked by bit 0 of L1 are left out.
    void WczytajObszary(bool pomin);
    // The fixed places of the file whose names are in the list (all without one).
    void DodajObszaryStale(const std::optional<QStringList> &nazwy);
    // The distinct names of the fixed-places file in file order.
    void NazwyObszarowStalych(QStringList &lista) const;
    void UsunStale();

    bool ObszarPunktu(double dl, double szer, TTrafienieObszaru &wynik);
    bool ObszarPozycji(int dlDDMM, int dlUlamek, int szerDDMM, int szerUlamek,
                       TTrafienieObszaru &wynik);
    QString NazwyObszarowPunktu(double dl, double szer);
    bool ObszarPrzyEtykiecie(int x, int y, TTrafienieObszaru &wynik) const;
    // The areas onto the engine's current bitmap; callers pass -1 as the id to leave out.
    void RysujObszary(TOMapaWektorowa &mapa, std::int32_t pominId, bool obszary, bool stale,
                      bool etykiety, bool tylkoSerwerowe);
    // A copy of the area with that id; Id 0 and no lists when absent.
    void KopiaObszaru(std::int32_t id, TRekObszar &rekord) const;
    static void ZwolnijPunkty(TRekObszar &r) { r.Wielokat.clear(); }
    static void ZwolnijAdresy(TRekObszar &r) { r.Adresy.clear(); }
    void WybierzWyswietlane();

    const std::vector<std::unique_ptr<TRekObszar>> &Obszary() const { return m_obszary; }
    // The category choice sets the visible flags.
    std::vector<std::unique_ptr<TRekObszar>> &ObszaryDoZmiany() { return m_obszary; }
    TDateTime CzasWczytania() const { return m_czasWczytania; }

    // The plain scan of the point test over every prepared area in list order (what the index
    // answers faster); -1 when none holds the point.
    int PierwszyZawierajacySkan(double dl, double szer) const;
    int PierwszyZawierajacy(double dl, double szer);
    bool Zawiera(const TRekObszar &o, double dl, double szer) const;

    // The pictures of the fixed places: file name (at most 40 characters) and picture.
    struct ObrazStaly
    {
        QString Plik;
        QImage Obraz;
    };
    const std::vector<ObrazStaly> &ObrazyStale() const { return m_obrazy; }

private:
    void rysujProstokat(TRekObszar &o, QImage &mapa, const QRect &r,
                        const std::vector<velmo::MicroPoint> &wielokatPx, bool etykiety);
    const TOCacheGeo &cacheGeo() const;
    void wypelnij(TTrafienieObszaru &w, const TRekObszar &o) const;
    void zmienionaLista() { m_indeksAktualny = false; }

    std::vector<std::unique_ptr<TRekObszar>> m_obszary;
    std::vector<ObrazStaly> m_obrazy;
    TDateTime m_czasWczytania = 0;
    std::shared_ptr<TOBXML_Obszary> m_tabela;
    const TOCacheGeo *m_cacheGeo = nullptr;
    velmo::mapy::IndeksObszarow m_indeks;
    bool m_indeksAktualny = false;
};

namespace Obsl_Obszary {
// One line of the fixed-places file: the name and the place, with the optional texts; false when
// the line holds no place.
struct LiniaStalego
{
    QString Nazwa;
    double Dlugosc = 0, Szerokosc = 0;
    QString Tekst1, Tekst2;
};
bool CzytajLinieStalego(const QByteArray &linia, LiniaStalego &wynik);
// The name of a line whose first field is followed by ";"; empty otherwise.
QString NazwaLinii(const QByteArray &linia);
// 70 % of the pixel's colour and 30 % of the area colour per channel, rounded (halves to even).
QRgb Cieniuj(QRgb piksel, velmo::TColor kolor);
} // namespace Obsl_Obszary
