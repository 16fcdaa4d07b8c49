#pragma once

#include "maps/DefinicjaObszaru.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <vector>

class QCheckBox;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

// "Ustalanie obszaru na mapie": the modal window in which an area is given its rectangle or
// polygon on the program's map picture, or in which an existing shape is looked at (`Podglad`).
// Made by its caller, shown modally, read (`Logika.Zatwierdzono`, the shapes) and freed by it.
class TODefinicjaObszaruVuzIvivor : public QDialog
{
    Q_OBJECT
public:
    explicit TODefinicjaObszaruVuzIvivor(QWidget *parent = nullptr);
    ~TODefinicjaObszaruVuzIvivor() override;

    TDefinicjaObszaruLogika Logika;

    QWidget *Im1 = nullptr; // the paint box
    QToolButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SBSel = nullptr, *sbZaz = nullptr,
                *sbZazWK = nullptr, *sbMC = nullptr, *sbGG = nullptr, *sbGS = nullptr;
    QPushButton *Button3 = nullptr, *Button2 = nullptr, *Button5 = nullptr, *bSzukaj = nullptr;
    QCheckBox *cbObszaryS = nullptr, *cbObszary = nullptr, *cbStrefy = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QTimer Timer1, TiScroll;

    // A preview of an existing shape, with its own caption.
    void UstawPodglad(const QString &podpis);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void odswiezPrzyciski();
    void malujPole();
    bool m_zamkniete = true;
};

// Seeds the window with a shape: a polygon (centred on its middle), else a rectangle of two
// corners when both longitudes are non-zero (centred on its middle); nothing otherwise.
void UstawKsztalt(TODefinicjaObszaruVuzIvivor &okno, const std::vector<velmo::MicroPoint> &wierzcholki,
                  double x1, double y1, double x2, double y2);

// The preview of an area of the shared area table in the drawing window in preview mode, with
// the caption "Podgląd obszaru: " and its name; with `adresy` an address area is shown instead
// as the message "Obszar adresowy" with one line per address entry. Nothing when the area is not
// in the table.
void PodgladObszaru(QWidget *rodzic, std::int32_t id, bool adresy);
