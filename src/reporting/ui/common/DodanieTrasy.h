#pragma once

#include "core/DateTime.h"

#include <QDialog>

#include <cstdint>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class TOBazaTras;

// "Nowa trasa": names the vehicle and period a report shows (or has marked) and keeps them as a
// saved route. The caller sets the vehicle and the period, then shows it modally.
class TODodanieTrasy : public QDialog
{
    Q_OBJECT
public:
    explicit TODodanieTrasy(QWidget *parent = nullptr);

    void UstawTrase(std::int32_t idPojazdu, TDateTime od, TDateTime do_);
    // The base the route goes to (OBazaTras unless a test gives its own).
    void UstawBaze(TOBazaTras *baza) { m_baza = baza; }
    // "OK": the route is added and the base saved; false when the base could not be written.
    bool Button1Click();

    QLineEdit *ePojazd = nullptr;
    QLineEdit *eNazwa = nullptr;
    QDateEdit *dOd = nullptr, *dDo = nullptr;
    QTimeEdit *tOd = nullptr, *tDo = nullptr;
    QPlainTextEdit *mOpis = nullptr;

private:
    std::int32_t m_idPojazdu = 0;
    TOBazaTras *m_baza = nullptr;
};
