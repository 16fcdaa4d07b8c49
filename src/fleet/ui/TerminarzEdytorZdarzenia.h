#pragma once

#include "fleet/TerminarzEdytorZdarzeniaLogika.h"
#include "fleet/ui/KalendarzEdytor.h"

class QSpinBox;
class QDateEdit;

// "Edycja zdarzenia": the scheduler's own event editor over the calendar's stock one. The stock
// subject, location, all-day box are hidden; it adds the subject drop-down, the reminders, the
// service data and the recurrence by time, kilometres and engine hours, and marks in
// ModificationFlag what an edit of a stored series changed.
class TOTerminarzEdytorZdarzenia : public velmo::kalendarz::TKalendarzEdytorZdarzenia
{
    Q_OBJECT
public:
    TOTerminarzEdytorZdarzenia(velmo::kalendarz::TKalendarzMagazyn &m,
                               velmo::kalendarz::TZdarzenie &z, bool nowe,
                               QWidget *parent = nullptr);

    void WczytajWartosci() override;
    void ZapiszWartosci() override;

    bool CzyNoweZdarzenie() const;
    void DodajFlageModyfikacji(std::int32_t bity) { Flaga |= bity; }
    void ZdejmijFlageModyfikacji(std::int32_t bity) { Flaga &= ~bity; }
    void UstawDostepnoscCyklu();
    // The validation of a whole-number edit and of the cost: false (with the message) when not
    // valid.
    bool ValidateIntValue(QLineEdit *e);
    bool CostTextEditPropertiesValidate();

    bool Wczytywanie = false;
    std::int32_t Flaga = 0; // ModificationFlag of this edit

    QComboBox *SubjectCbx = nullptr;
    QLineEdit *HoursTextEdit = nullptr, *DistTextEdit = nullptr, *PowMhTextEdit = nullptr;
    QCheckBox *ReminderSMSChx = nullptr, *ReceivedSMSChx = nullptr;
    QComboBox *PhoneCbx = nullptr;
    QCheckBox *ReminderEmailChx = nullptr, *ReceivedEmailChx = nullptr;
    QComboBox *EmailCbx = nullptr;
    QLineEdit *DistValueTextEdit = nullptr, *mhTextEdit = nullptr, *CostTextEdit = nullptr;
    QComboBox *CostTypeCbx = nullptr;
    QCheckBox *ServiceDoneChx = nullptr;
    QCheckBox *ReccurrenceChk = nullptr;
    QDateEdit *GroupStartDateEdit = nullptr, *GroupEndDateEdit = nullptr;
    QSpinBox *CountSpinEdit = nullptr;
    QComboBox *TimeIntervalCbx = nullptr;
    QLineEdit *LkmTextEdit = nullptr, *MhValueTextEdit = nullptr;
    QLineEdit *FinishLkmTextEdit = nullptr, *FinishMhTextEdit = nullptr;

    velmo::terminarz::TListaPodpowiedzi ListaTematow, ListaTelefonow, ListaEmaili;

private:
    bool pominZmiane() const { return CzyNoweZdarzenie() || Wczytywanie; }
    void zmianaWspolna();
    velmo::terminarz::TZaladowanaSeria m_zaladowana;
};

namespace velmo {
// Makes "Edycja zdarzenia" the editor of every calendar of the program.
void installSchedulerEventEditor();
} // namespace velmo
