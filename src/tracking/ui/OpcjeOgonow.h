#pragma once

#include "tracking/OpcjeOgonow.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

// "Parametry śladów": the trails behind the vehicles of the tracking windows. Made once at start
// and kept; opened modally from the tracking options. "OK" writes OpcjeOg.cfg; closing reads it
// again, so that what was not saved is dropped.
class TOOpcjeOgonow : public QDialog
{
    Q_OBJECT
public:
    explicit TOOpcjeOgonow(QWidget *parent = nullptr);
    ~TOOpcjeOgonow() override;

    TOpcjeOgonow Opcje;
    // The colour dialog (a test answers it): the chosen colour, nothing when cancelled.
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;

    void FormShow();
    void Button1Click(); // "OK"
    void FormClose();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void pokazPodglady();

    QSlider *tbD, *tP, *tbG;
    QLabel *lD, *lP, *lG;
    QPushButton *ImO, *ImW;
    QRadioButton *rbPokPost0, *rbPokPostWybr, *rbPokPostAll;
};

extern TOOpcjeOgonow *OOpcjeOgonow;
