#pragma once

#include "planning/Ovrum_Zlec1.h"

#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TWprowadzDate;

// "Ovrum - zlecenia": the partner's visit plans of a chosen vehicle in a period, and for the
// selected plan the areas the vehicle visited (how often, since when, how long it stood there)
// and those it did not. Made once by the main window's command and kept (OOvrum_Zlec1).
class TOOvrum_Zlec1 : public QWidget
{
    Q_OBJECT
public:
    explicit TOOvrum_Zlec1(QWidget *parent = nullptr, const QString &folder = QString(),
                           TOvrum_Zlec1Logika::THaki haki = {});
    ~TOOvrum_Zlec1() override;

    TOvrum_Zlec1Logika Logika;

    // The vehicle choice (default: the vehicle picker in its one-vehicle mode): the chosen
    // vehicle's id, 0 or less when none was chosen; its SN and name from the name caches.
    std::function<std::int32_t()> WybierzPojazd;
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    std::function<QString(std::int32_t id)> NazwaPojazdu;

    QLineEdit *ePojazd = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    QPushButton *bWyznacz = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QListWidget *Ekran = nullptr, *eOdw = nullptr, *eNieodw = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr;
    QLabel *Label4 = nullptr, *lIlOdwiedzin = nullptr, *Label5 = nullptr,
           *lDataPrzeslania = nullptr;
    QLabel *Label6 = nullptr, *lIlOdw = nullptr, *Label7 = nullptr, *lTPost = nullptr;
    QLabel *Label8 = nullptr, *lTPostSred = nullptr, *Label12 = nullptr, *LIlNieodw = nullptr;

    void ePojazdClick();
    void bWyznaczClick();
    void EkranClick(int linia);
    // The lists and labels from the logic's listed plans and shown plan.
    void Odswiez();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void pokazPlan();
};

extern TOOvrum_Zlec1 *OOvrum_Zlec1;

namespace velmo {
// "Raporty.ZleceniaOvrum" opens the window (made once, kept).
void registerPartnerPlansWindow();
} // namespace velmo
