#pragma once

#include "fleet/PrzekroczeniaGranicLogika.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QThread;
class TWprowadzDate;

// "Pobranie pliku z listą przekroczenia granic": the border crossings of the chosen vehicles as
// a CSV file, or their drivers' stays abroad as the 4Trans import file. The download runs on a
// worker that touches the window only through queued calls; the window closes when the file is
// written.
class TOPobranieCSVPrzekrGranic : public QWidget
{
    Q_OBJECT
public:
    explicit TOPobranieCSVPrzekrGranic(QWidget *parent = nullptr);
    ~TOPobranieCSVPrzekrGranic() override;

    // replaceable in tests: the shared picker, the serial of a vehicle, the download's services
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    velmo::przekroczenia::TUslugiPobierania Uslugi;

    std::vector<std::int32_t> Pojazdy; // the chosen vehicle ids
    QPushButton *bWybierz = nullptr, *bPobierz = nullptr;
    QLineEdit *eWybrane = nullptr;
    TWprowadzDate *eOd = nullptr, *eDo = nullptr;
    QRadioButton *rbCSV = nullptr, *rbXML = nullptr;
    QProgressBar *pb = nullptr;

    void bWybierzClick();
    void bPobierzClick();
    // true while a worker runs
    bool Pobiera() const;
    // waits for a running worker (tests, and the destructor)
    void CzekajNaKoniec();

Q_SIGNALS:
    void Zakonczono(); // after the worker's last queued call

private:
    void zakoncz(const velmo::przekroczenia::TWynikPobrania &w);
    QThread *m_watek = nullptr;
};

namespace velmo {
// The factory of "Pobierz plik z przekroczeniami granic" (one window, owned by the main window).
void registerBorderCrossingWindow();
} // namespace velmo
