#pragma once

#include "ecodriving/eco/EV_EcoDriv3_OpcjeLogika.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

// "Parametry": the eco-driving templates, their assignment to the six driving profiles and the
// scoring settings. The report window creates it once and keeps it (hidden) while it lives; the
// report reads the settings from its logic, which always holds what the controls show.
class TOEV_EcoDriv3_Opcje : public QDialog
{
    Q_OBJECT
public:
    // The templates table lives in the given folder (the table folder when empty).
    explicit TOEV_EcoDriv3_Opcje(QWidget *parent = nullptr, const QString &folder = QString());
    ~TOEV_EcoDriv3_Opcje() override;

    TOEV_EcoDriv3_OpcjeLogika &Logika() { return *m_logika; }

    // the controls, for the report window and the tests
    std::array<QGroupBox *, 10> gbParametry{};
    std::array<std::array<QLineEdit *, 3>, 10> eParametry{}; // weight, % [0], % [10]
    QListWidget *lbSzablony = nullptr;
    QPushButton *bDodaj = nullptr, *bUsun = nullptr;
    std::array<QComboBox *, TOEV_EcoDriv3_OpcjeLogika::kLiczbaProfili> cbProfile{};
    QLineEdit *eOsobMaxV = nullptr, *eOsobPrzedost = nullptr;
    QLineEdit *eCiezMaxV = nullptr, *eCiezPrzedost = nullptr;
    QCheckBox *cbPlynne = nullptr, *cbFaktury = nullptr, *cbBrakDanych = nullptr;
    QPushButton *bEksportuj = nullptr, *bImportuj = nullptr;
    QLineEdit *eMinOcenKlasyf = nullptr;
    QPushButton *bZastosuj = nullptr, *bZamknij = nullptr;
    QTimer *Timer1 = nullptr;

    void FormShow();
    void Timer1Timer();
    void bDodajClick();
    void bUsunClick();
    void bEksportujClick();
    void bImportujClick();
    void bZastosujClick();
    void bZamknijClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void utworzKontrolki();
    void pokaz(); // the logic's control state into the widgets
    QLineEdit *edycja(QWidget *parent, int x, int y, int w);

    TOEV_EcoDriv3_OpcjeLogika *m_logika = nullptr;
    bool m_pokazywanie = false; // the widgets are being set from the logic
};

namespace velmo {
void registerEcoParametersShots();
}
