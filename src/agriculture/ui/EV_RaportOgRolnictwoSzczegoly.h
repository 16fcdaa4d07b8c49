#pragma once

#include "agriculture/Qarn_EV_RaportOgRolnictwoSzczegoly.h"
#include "core/TColor.h"
#include "reporting/output/GridModel.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
namespace velmo {
class ReportGridView;
}

// One line of the details panel: the three texts and the colours of its detail.
struct TPodsOgSzczegItem
{
    int Id = -1; // the item number, from 1
    QString Czas, Opis, Lokalizacja;
    velmo::TColor Napis = 0, Tlo = 0; // 0: the list's default
    std::int32_t Znacznik = 0;        // the detail's marker
};

// The details panel of "Podsumowanie" (`cxSzczegPods`) with its click rules: a click on a data
// row of the parameters (`cxPodsOg`), of the input lines (`cxPodsOgWe`) or of the periods
// (`cxOkrZ`) lists the details behind it; a call from code (no sender) always counts. What it
// reads of the window comes through the functions below, which the window sets when it binds
// the panel.
class TOQarn_SzczegolyPods : public QObject
{
    Q_OBJECT
public:
    // `cxSzczegPods`: the grid the details are shown in (its model is replaced by the panel's).
    explicit TOQarn_SzczegolyPods(velmo::ReportGridView *cxSzczegPods, QObject *parent = nullptr);

    Qarn_ROgRol_Szczegoly::TSzczegolyPods Lista;

    // The run's rows, period, invoices and options; the advanced period is filled in here.
    std::function<Qarn_ROgRol_Szczegoly::TKontekstSzczegolow()> Kontekst;
    // The id of a row of the parameters list and of the input lines (-1 when none).
    std::function<int(int row)> IdParametru;
    std::function<int(int row)> IdLinii;
    // The input lines' codes and virtual line descriptors.
    std::function<Qarn_ROgRol_Szczegoly::TSzczegolyPods::TLinieWejsc()> LinieWejsc;
    // The code of entry i (from 0) of the whole report's code table.
    std::function<std::int32_t(int)> KodLicznika;
    // The name of advanced period k (from 1).
    std::function<QString(int k)> NazwaOkresu;
    // The parameters and input lines refilled for the chosen period.
    std::function<void(int okres)> WypelnijDlaOkresu;

    // The three lists whose clicks open details.
    void Podlacz(velmo::ReportGridView *cxPodsOg, velmo::ReportGridView *cxPodsOgWe,
                 velmo::ReportGridView *cxOkrZ);

    // The click handlers; `hit` is the index the click hit (of the sender's table).
    void cxPodsOgClick(QObject *sender = nullptr, const QModelIndex *hit = nullptr);
    void cxPodsOgWeClick(QObject *sender = nullptr, const QModelIndex *hit = nullptr);
    void cxOkrZClick(QObject *sender = nullptr, const QModelIndex *hit = nullptr);
    // "Podgląd temperatury".
    void PodgladTemperatury();

    // The panel shows the list again (its lines from WierszSzczegolu); the focused detail is
    // kept when it still exists.
    void WypelnijSzczegoly();
    // A new run: the list and the kind forgotten, the panel emptied.
    void Zresetuj();

    int IdParametruFokus() const { return m_idParametru; }
    int IdLiniiFokus() const { return m_idLinii; }
    int WybranyOkres() const { return m_okres; }
    void UstawFokus(int idParametru, int idLinii, int okres);
    // The focused detail (from 1), 0 when none.
    int FokusSzczegolu() const;

    velmo::ReportGridView *Siatka() const { return m_siatka; }
    velmo::grid::RowTableModel<TPodsOgSzczegItem> *Model() const { return m_model; }
    // The temperature box "Raportowanie temperatury:" (hidden and disabled by every run).
    QGroupBox *TemperaturaBox() const { return m_temperatura; }
    QLineEdit *eNieCzesciej() const { return m_nieCzesciej; }
    QCheckBox *cbPodgladTempAlarm() const { return m_alarmy; }
    // Called whenever the panel has shown its list again (the action bar follows its kind).
    std::function<void()> PoWypelnieniu;
    // `cbWejStandardowe`: the kind text in front of a description.
    std::function<bool()> WejStandardowe;

private:
    Qarn_ROgRol_Szczegoly::TKontekstSzczegolow kontekst() const;
    static bool liczy(QObject *sender, const QModelIndex *hit);
    void zapomnijFokusSzczegolu();

    velmo::ReportGridView *m_siatka = nullptr;
    velmo::grid::RowTableModel<TPodsOgSzczegItem> *m_model = nullptr;
    QGroupBox *m_temperatura = nullptr;
    QLineEdit *m_nieCzesciej = nullptr;
    QCheckBox *m_alarmy = nullptr;
    QPushButton *m_podglad = nullptr;
    int m_idParametru = -1, m_idLinii = -1, m_okres = 0;
};
