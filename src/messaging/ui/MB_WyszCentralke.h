#pragma once

#include "messaging/MB_WyszCentralke.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;

// "Znajdź centralkę": a vehicle's control unit in every customer database of the fleet server,
// by serial number or by part of the vehicle's name. The SMS panel shows it modally and takes the
// chosen unit's code and telephone.
class TOMB_WyszCentralke : public QDialog
{
    Q_OBJECT
public:
    explicit TOMB_WyszCentralke(QWidget *owner = nullptr);

    QLineEdit *eSN = nullptr;
    QLineEdit *eNazwa = nullptr;
    QListWidget *LEkran = nullptr;

    // The results, one per list line, in the list's order.
    std::vector<TRekCentralka> Wyniki;
    // The chosen row: its line as the list shows it, and its own columns, which the panel takes
    // (never cut back out of the line, where a name holding ";" would shift them).
    QString WybranyWiersz;
    std::optional<TRekCentralka> Wybrana;

    void eSNKeyPress();
    void eNazwaKeyPress();
    void LEkranDblClick();
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void pokaz(const QByteArray &zapytanie);
};
