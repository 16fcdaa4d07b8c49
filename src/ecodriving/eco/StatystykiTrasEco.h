#pragma once

#include "ecodriving/eco/SekcjaParametru.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QImage;
class QPainter;
class TRaportEcoDriving3Dane;
struct TKlasyTrasEco;

// The route statistics block of the "Szczegóły" page: how the shown row's routes split into the
// five length classes (under 2 km, 2-10, 10-50, 50-100, over 100 km). Three pies (the number of
// routes, the average length, the average speed per class), under each a picture that places the
// row among all analysed rows class by class, and two boxes of the route totals and of the road
// share with the driving profile's weights. Everything is data and pictures; the window shows them.
namespace StatystykiTrasEco {

inline constexpr int kKlasy = 5;
// The top of the information row of each class in the pictures under the pies.
inline constexpr std::array<int, kKlasy> kGoraWiersza{5, 27, 49, 71, 93};
inline const QColor kKremowy{255, 251, 240};

// "<2km", "2 - 10km", "10 - 50km", "50 - 100km", ">100km" for the classes 1..5.
QString EtykietaKlasy(int klasa);
// The label of a slice of the speeds' pie: the class in brackets after two blanks, "  (<2km)".
QString EtykietaKlasyPredkosci(int klasa);
// The colour of a class's bar in the information rows.
QColor KolorKlasy(int klasa);

// The number with at most `cyfry` significant digits and at most `miejsca` decimals: as many
// decimals as the significant digits leave after the whole part ("12.35", "123.5", "1235" for
// four digits); a whole part longer than the digits is written whole.
QString LiczbaZnaczaca(double x, int cyfry, int miejsca);

// The arrow's offset from the bar's left end: m = (i + 1) x 100 / count for the index i of the
// first entry of the ascending list that is not below the value (the last index when every entry
// is below it); 0 for an empty list.
int PrzesuniecieStrzalki(const std::vector<std::int32_t> &lista, std::int32_t wartosc);

// One class of one pie: its information row's text and the value placed against the group.
struct TKlasaWykresuEco
{
    QString Tekst;
    std::int32_t Wartosc = 0;
};
// What the three pies show for a route summary: the slices (label and value, in the class order,
// empty classes left out of the pies of lengths and speeds), the title of the first pie and each
// class's row.
struct TStatystykaTrasEco
{
    QString TytulIlosci;
    std::array<TSeriaEco, 3> Wycinki;
    std::array<std::array<TKlasaWykresuEco, kKlasy>, 3> Wiersze;
};
TStatystykaTrasEco StatystykaTras(const TRekEV_PodsumowanieOgolne &s);

// Makes the block at the page's lowest free top when it does not exist yet: three pies 300 x 200
// with their titles, the pictures under them in cream, the two boxes white; the page grows by 400.
void UtworzBlokTras(TBlokTrasEco &blok, int &nastepnaPozycja);

// One class row of an information picture at row top y: the picture framed in black, the class
// label at (5, y + 2) and the value text at (85, y + 2) in Calibri 12, the bar over the pixels
// 170 .. 269 and y + 3 .. y + 16 shaded from 70 % to 110 % of the class colour and edged in black,
// and the downward arrow centred at (170 + m, y) at the row's place among the group's values.
void RysujWierszKlasy(QPainter &p, int y, const std::vector<std::int32_t> &lista,
                      const QColor &kolor, std::int32_t wartosc, const QString &tekst,
                      const QString &etykieta);
void RysujWierszKlasy(QImage &obraz, int y, const std::vector<std::int32_t> &lista,
                      const QColor &kolor, std::int32_t wartosc, const QString &tekst,
                      const QString &etykieta);

// The two boxes: the route totals and the profile of the road share (first), the road share and
// the profiles' blend weights as they are, not normalised (second).
void RysujInformacjeTras(QPainter &pierwsza, QPainter &druga, const TRekEV_PodsumowanieOgolne &s,
                         std::int32_t udzialDrogowy);
void RysujInformacjeTras(TBlokTrasEco &blok, const TRekEV_PodsumowanieOgolne &s,
                         std::int32_t udzialDrogowy);

// Fills the block for a route summary against the group's class lists: every pie emptied and
// filled again, every picture white and then its five rows, the two boxes.
void WypelnijBlokTras(TBlokTrasEco &blok, const TRekEV_PodsumowanieOgolne &s,
                      const TKlasyTrasEco &klasy, std::int32_t udzialDrogowy);

// The block of the page for the shown row (its own summary, a driver's summed over his vehicles):
// made on first use at the page's lowest free top, then filled.
void RysujStatystykiTras(TRaportEcoDriving3Dane &dane, const TRekWybPojazd &wiersz);

// For a row with too little data: the pies emptied and the boxes white; the pictures stay.
void WyczyscBlokTras(TBlokTrasEco &blok);

} // namespace StatystykiTrasEco
