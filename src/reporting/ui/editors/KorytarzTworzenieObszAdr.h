#pragma once

#include "maps/KorytarzTworzenieObszAdr.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

// "Tworzenie korytarza": a corridor's waypoints from defined areas and saved addresses in a chosen
// order, with the road route through them. The lists and the buttons; what they do is the
// logic's. The caller makes it for each use, shows it modally, reads the results when its OK flag
// is 1 and frees it.
class TOKorytarzTworzenieObszAdr : public QDialog
{
    Q_OBJECT
public:
    explicit TOKorytarzTworzenieObszAdr(QWidget *parent = nullptr);

    TKorytarzTworzenieObszAdrLogika Logika;

    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QListWidget *LSrc = nullptr, *LDst = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;

    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void pokazListy(int zaznaczonyDostepny, int zaznaczonyWybrany);
};

namespace velmo {
// The main window's "Utwórz korytarz z obszarów i adresów": the window, and after its OK the
// corridor stored through the web-map editor when the newer windows are permitted, else through
// the vector-map editor, which is then shown.
void registerCorridorFromAreasWindow();
} // namespace velmo
