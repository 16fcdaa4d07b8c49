#pragma once

#include "ecodriving/eco/PodsumowanieEco.h"
#include "ecodriving/eco/RekWybPojazd.h"
#include "ecodriving/eco/SekcjaParametru.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>

class QPaintDevice;
class TRaportEcoDriving3Dane;

// The summary panel of the "Podsumowanie" page: one row's points, parameter by parameter, against
// the group's, with its total against the group's average, and the row's markers in the page's
// score chart (its level, its place and the best total). Painted into a 700 x 411 picture.
namespace PanelPodsumowaniaEco {

inline constexpr int kSzerokosc = PodsumowanieEco::kImPodsPoj.width();
inline constexpr int kWysokosc = PodsumowanieEco::kImPodsPoj.height();

// The lines: the heading at 40, parameter n at 80 + 28 (n - 1), the total at 370.
inline constexpr int kGoraNaglowka = 40;
inline constexpr int kGoraParametrow = 80, kKrokParametrow = 28, kWysokoscPasa = 26;
inline constexpr int kGoraOceny = 370;
inline constexpr int kXWiersza = 450, kXGrupy = 600;

inline const QColor kPasNieparzysty{236, 250, 235};
inline const QColor kPasParzysty{240, 240, 240};
inline const QColor kPowyzej{0, 128, 0};    // the row above the group
inline const QColor kPonizej{255, 0, 0};    // the row at or below it
inline const QColor kGrupa{0, 0, 255};      // the group's figures, the markers' lines
inline const QColor kZnacznik{0, 204, 255}; // the point at the top of the row's bar

// The group's points of parameter k: the mean of the points of the rows that have a value for it,
// 0 when none has.
double PunktyGrupy(const ListaWierszyEco &wiersze, int k);
// Points and totals: "-" when negative, else two decimals up to 10 and one above.
QString TekstLiczby(double x);
// Green when the row's figure is above the group's, red otherwise.
QColor KolorWzgledemGrupy(double wiersza, double grupy);
// The trend mark after the title: none without a previous score above 0.
const QImage *ObrazTrendu(const TRekWybPojazd &r);

// What one line of the panel shows.
struct TLiniaPanelu
{
    QString Nazwa;
    double Wiersza = -1, Grupy = 0;
    QString TekstWiersza, TekstGrupy;
    QColor KolorWiersza;
};
struct TZawartoscPanelu
{
    std::array<TLiniaPanelu, TRekWybPojazd::kParametry> Parametry;
    TLiniaPanelu Ocena; // "Ocena": the total against the group's average total
};
TZawartoscPanelu Zawartosc(const TRekWybPojazd &r, const ListaWierszyEco &wiersze,
                           double sredniaGrupy);

// Paints the panel over the whole device (700 x 411).
void RysujPanel(QPaintDevice &obraz, const TRekWybPojazd &r, const TZawartoscPanelu &z);

// The row's place: its position in the ranking + 1, 0 when it is not ranked.
int MiejsceWRankingu(const PodsumowanieEco::TListaRankingu &lista, const TRekWybPojazd *r);
// Series 2 to 4 of the score chart for the row, the bottom axis fixed at 0 .. n ranked rows and
// the left one from 0 (or the row's level below it) to half a point above the best total;
// nothing changes when no row is ranked.
void UstawZnaczniki(TWykresEco &chPods, const PodsumowanieEco::TListaRankingu &lista,
                    const TRekWybPojazd &r);

// The first row of that name, or nullptr.
TRekWybPojazd *WierszONazwie(const ListaWierszyEco &wiersze, const QString &nazwa);

// The panel and the markers for the row: nothing while busy or without a row (false); otherwise
// the row becomes PojazdPodsumowania and ImPodsPoj is painted anew.
bool PokazNaPodsumowaniu(TRaportEcoDriving3Dane &dane, TRekWybPojazd *wiersz);

} // namespace PanelPodsumowaniaEco
