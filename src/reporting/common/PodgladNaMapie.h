#pragma once

#include "core/TColor.h"
#include "reporting/output/KomorkaDruku.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

// The "Podgląd" windows of the trips report without their widgets: a set of the owner's records
// as labelled points over the map beside a grid of the same records. The owner answers the
// position, the label and the cells of each record; the records stay the owner's.
namespace PodgladNaMapie {

struct TEtykieta
{
    QString Tekst;
    velmo::TColor Tlo = velmo::kKolorBialy;
    velmo::TColor Napis = velmo::kKolorCzarny;
};

struct TZrodlo
{
    int Liczba = 0;
    // record i: its longitude and latitude
    std::function<void(int i, double &dl, double &szer)> Pozycja;
    std::function<TEtykieta(int i)> Etykieta;
    // the grid's cells: row 0 the titles, row r the record r - 1
    TFunkcjaKomorki Komorka;
    int Kolumny = 3;
};

// The smallest and largest longitude and latitude of the records with a position (a record at
// 0, 0 has none: a row without a fix); none when no record has one.
struct TZasieg
{
    double dl1 = 0, szer1 = 0, dl2 = 0, szer2 = 0;
};
std::optional<TZasieg> Zasieg(const TZrodlo &z);
// The first record with a position, -1 when none has one.
int PierwszyZPozycja(const TZrodlo &z);

// The labels over the map: every record whose point lies within 500 pixels outside the bitmap,
// the selected one (`wybrany`, -1 none) last and with its background darkened to 85 %. Gives the
// records drawn, in drawing order.
std::vector<int> RysujEtykiety(QPainter &p, QSize bitmapa, const TZrodlo &z, int wybrany,
                               const std::function<QPoint(double dl, double szer)> &piksel,
                               const QImage &kula);

// A click on a grid row: whether its point lies well inside the bitmap (then only the labels are
// drawn again), else the map is centred on it.
bool WewnatrzMarginesow(QPoint p, QSize bitmapa);

} // namespace PodgladNaMapie
