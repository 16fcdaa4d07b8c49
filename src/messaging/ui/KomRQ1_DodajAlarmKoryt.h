#pragma once

#include "core/DateTime.h"
#include "messaging/KomRQ_Trasy.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QComboBox;
class QGroupBox;
class QPushButton;
class TWprowadzCzas;
class TWprowadzDate;

// "Automatyczna kontrola korytarza": the period of the check of a vehicle keeping to its corridor
// and whom to notify. The terminal message panel shows it modally and, when Wynik is 1, reads the
// fields and builds the check itself.
class TOKomRQ1_DodajAlarmKoryt : public QDialog
{
    Q_OBJECT
public:
    // The lists come from the current stay zones of the table folder; `teraz` gives the present
    // moment (velmo::now when empty).
    explicit TOKomRQ1_DodajAlarmKoryt(QWidget *parent = nullptr,
                                      const QString &folderTabel = QString(),
                                      std::function<TDateTime()> teraz = {});
    ~TOKomRQ1_DodajAlarmKoryt() override;

    QGroupBox *GroupBox1;
    TWprowadzDate *eOdD;
    TWprowadzCzas *eOdT;
    TWprowadzDate *eDoD;
    TWprowadzCzas *eDoT;
    QComboBox *eSMS;
    QComboBox *eMail;
    QPushButton *bDodaj;
    QPushButton *bAnuluj;

    // 1 when "Dodaj kontrolę korytarza" closed the dialog, 0 otherwise.
    std::uint8_t Wynik = 0;

    // The range shown, from and to (dates with their times).
    void UstawZakres(TDateTime od, TDateTime do_);
    // The range and the targets as the fields stand; an end at 23:59 not edited since it was
    // preset means 23:59:59 (the time field shows hours and minutes only).
    KomRQ::TDaneKontroli DaneKontroli();

    void FormCreate();
    void FormShow();
    void bDodajClick();
    void bAnulujClick();
    void eSMSExit();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_folderTabel;
    std::function<TDateTime()> m_teraz;
};
