#pragma once

#include <QString>

class QAbstractItemView;
class QLabel;
class QTableView;
class QToolButton;
class QWidget;

// The utilities' helpers that lay out or paint standard controls.
namespace Robocze {

// The width left for the last column of a grid (its viewport width minus the other columns minus
// 35, not below 0).
int SzerokoscOstatniejKolumny(const QTableView *grid);

// Up to four controls in their order from left to right, laid out in one row from the right: the
// rightmost visible one at `left`, each further visible one 5 pixels left of the one before; an
// invisible control keeps its place. Fewer controls are passed with nullptr after the last one; a
// nullptr between two controls ends the row there.
void UlozKontrolkiOdPrawej(QWidget *c1, QWidget *c2, QWidget *c3, QWidget *c4, int left);

// Every gradient panel of the form (the form itself included when it is one) gets the program's
// colours: begin RGB(255,251,245), end RGB(209,228,248).
void UstawGradientyFormy(QWidget *form);

// Sizes a picture control and its picture; the picture starts white.
void UstawRozmiarObrazu(QLabel *obraz, int width, int height);

// A report's 25-pixel tool button with a hint: its picture from the report icons
// (":/icons/rp/<ikona>.svg"), or its text when it has none.
QToolButton *PrzyciskRaportu(QWidget *rodzic, const char *nazwa, const QString &tekst,
                             const QString &podpowiedz, const char *ikona = nullptr);

} // namespace Robocze
