#pragma once
// "Parametry": the vehicle's service interval with its correction (KSY27) and the impact sensor's
// three thresholds and axes (KSY26). Saved KSY27 first; after it the service reminders of the
// tracking windows are rebuilt, then KSY26 is sent. A failure keeps the dialog open.

#include "fleet/UstawieniaPojazduLogika.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TOEdycjaPojazdu_DefParams2 : public QDialog
{
    Q_OBJECT
public:
    explicit TOEdycjaPojazdu_DefParams2(QWidget *parent = nullptr);

    std::int32_t SN = 0;

    QLineEdit *ePrzeglad = nullptr;
    QLineEdit *eKorekta = nullptr;
    QGroupBox *gCzujnik = nullptr;
    QLineEdit *eSlaby = nullptr;
    QLineEdit *eSredni = nullptr;
    QLineEdit *eSilny = nullptr;
    QCheckBox *cbOsANA2 = nullptr;
    QCheckBox *cbOsANA3 = nullptr;
    QPushButton *bZapisz = nullptr;

    // The vehicle-editing right (PojazdyEd by default).
    std::function<bool()> prawoEdycji;
    // Sends a configuration word (the server access by default).
    velmo::flota::TUstawKSYS ustawKSYS;

    // The fields from the name cache's KSY27 and the in-memory vehicle's KSY26.
    void UstawSN(std::int32_t sn);
    void ZapiszClick();

    // The words the typed texts give.
    std::int32_t KSY27() const;
    std::int32_t KSY26() const;
};
