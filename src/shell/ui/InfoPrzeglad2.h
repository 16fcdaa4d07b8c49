#pragma once

#include "shell/InfoPrzeglad2.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Informacja o zbliżającym się przeglądzie": the tracking manager's reminder that a vehicle's
// service inspection is near. A tool window on top of the others, centred on the screen, shown
// without waiting; "Zamknij" records the user's choice in przeglady2.txt and hides it.
class TOInfoPrzeglad2 : public QWidget
{
    Q_OBJECT
public:
    explicit TOInfoPrzeglad2(QWidget *owner = nullptr);

    // The opener's three fields.
    TInfoPrzeglad2Logika Logika;

    QLabel *lPojazd = nullptr;
    QLabel *lTermin = nullptr;
    QLabel *lmth = nullptr;
    QRadioButton *rbOdloz = nullptr;
    QRadioButton *rbNiePrzypominaj = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *bZamknij = nullptr;

    void ZamknijClick();

protected:
    void showEvent(QShowEvent *event) override;
};
