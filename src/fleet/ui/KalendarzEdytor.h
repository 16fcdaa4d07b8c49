#pragma once

#include "fleet/Kalendarz.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateTimeEdit;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace velmo::kalendarz {

// The calendar's stock event editor: subject, location, start and end, all day, label, resource
// and message. A program's editor derives from it and overrides the two steps, loading the event
// into the controls and saving them into the event; OK saves and, when something was marked
// modified, posts the event (inserted when new, modified when stored).
class TKalendarzEdytorZdarzenia : public QDialog
{
    Q_OBJECT
public:
    TKalendarzEdytorZdarzenia(TKalendarzMagazyn &m, TZdarzenie &z, bool nowe,
                              QWidget *parent = nullptr);

    TKalendarzMagazyn &Magazyn() const { return m_m; }
    TZdarzenie &Zdarzenie() const { return m_z; }
    bool Nowe() const { return m_nowe; }

    // The two steps; the stock ones move the standard fields.
    virtual void WczytajWartosci();
    virtual void ZapiszWartosci();
    // "mark modified": OK posts the event only then.
    void OznaczZmiane() { m_zmieniony = true; }
    bool Zmodyfikowany() const { return m_zmieniony; }
    // Called by the calendar after construction (virtual steps run from here, not the constructor).
    void Przygotuj();
    // OK: save, then post.
    void Zatwierdz();

    QLineEdit *eTemat = nullptr;
    QLineEdit *eMiejsce = nullptr;
    QDateTimeEdit *ePoczatek = nullptr;
    QDateTimeEdit *eKoniec = nullptr;
    QCheckBox *cbCalyDzien = nullptr;
    QComboBox *cbEtykieta = nullptr;
    QComboBox *cbZasob = nullptr;
    QPlainTextEdit *eWiadomosc = nullptr;
    QDialogButtonBox *Przyciski = nullptr;
    QLabel *lTemat = nullptr;
    QLabel *lMiejsce = nullptr;
    QWidget *WierszTematu = nullptr;  // the caption line
    QVBoxLayout *Uklad = nullptr;     // the derived editor inserts its groups here
    int MiejsceGrup = 0;              // the index in Uklad before the message

private:
    TKalendarzMagazyn &m_m;
    TZdarzenie &m_z;
    bool m_nowe;
    bool m_zmieniony = false;
};

// The editor class of every calendar of the program: the start-up installs the program's own.
using FabrykaEdytora = std::function<TKalendarzEdytorZdarzenia *(
        TKalendarzMagazyn &, TZdarzenie &, bool nowe, QWidget *parent)>;
void UstawKlaseEdytora(FabrykaEdytora f);
TKalendarzEdytorZdarzenia *UtworzEdytor(TKalendarzMagazyn &m, TZdarzenie &z, bool nowe,
                                        QWidget *parent);
// Whether the editors are shown modally (tests and shots drive them without exec).
void UstawPokazywanieEdytora(std::function<void(TKalendarzEdytorZdarzenia &)> pokaz);
void PokazEdytor(TKalendarzEdytorZdarzenia &e);

} // namespace velmo::kalendarz
