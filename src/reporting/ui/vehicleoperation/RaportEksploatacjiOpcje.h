#pragma once

#include "reporting/vehicleoperation/RaportEksploatacjiOpcje.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TRaportEksploatacji;

// "Parametry analizy": the analysis parameters of the one-vehicle operation report (the shown
// columns, the watched inputs and outputs, the speed-excess analysis, only alarms, the area and
// driver information). It edits a copy; the report takes the copy back only after "OK".
class TORaportEksploatacjiOpcje : public QDialog
{
    Q_OBJECT
public:
    TORaportEksploatacjiOpcje(const TRekParametryAnalizy &parametry,
                              const TRaportEksploatacji &raport, QWidget *parent = nullptr);

    // The report's "Parametry": a new dialog over a copy of `p`, with the report's column titles
    // and input names, shown modally; `p` takes the edited copy only on "OK" (true).
    static bool Edytuj(QWidget *parent, TRekParametryAnalizy &p, const TRaportEksploatacji &raport);
    // The same with the titles and names of the report `ZrodloRaportu` answers, or, without one,
    // of a report as it is before any vehicle is chosen.
    static bool Edytuj(QWidget *parent, TRekParametryAnalizy &p);
    static std::function<const TRaportEksploatacji *()> ZrodloRaportu;

    TRaportEksploatacjiOpcje Logika;

    // handlers
    void FormShow();
    void Button2Click(); // "OK"
    void Button3Click(); // "Anuluj"
    void cbPredkoscClick();
    void eAnom1Exit();
    void eMaxVProgExit();

    QListWidget *cbWyswKol1 = nullptr;
    QCheckBox *cbAnalSilnik = nullptr;
    std::array<QCheckBox *, TRaportEksploatacjiOpcje::kWejscia> cbAnalWe{}; // cbAnalWe2..8
    std::array<QCheckBox *, TRaportEksploatacjiOpcje::kWyjscia> cbAnalWy{}; // cbAnalWy1..4
    QCheckBox *cbPredkosc = nullptr, *cbEkranTylkoAlarmV = nullptr, *cbAnalizaObszarow = nullptr,
              *cbAnalizaKierowcow = nullptr, *cbDodajInformacjeLokalizacji = nullptr;
    QLineEdit *eAnom1 = nullptr, *eMaxVProg = nullptr;
    // the speed limit's label and unit, the minimum duration's label and unit
    std::array<QLabel *, 4> EtykietyPredkosci{};
    QPushButton *Button2 = nullptr, *Button3 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    TRaportEksploatacjiOpcje::TFormularz formularz() const;
    void pokaz(const TRaportEksploatacjiOpcje::TFormularz &f);

    bool m_pokazany = false;
};

namespace velmo {
void registerOperationReportParametersShots();
}
