#pragma once

#include "messaging/KomSMSPanel_Opcje.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// "Opcje" of the messaging panels. Each panel makes its own instance when it is made and shows it
// modally from its "Opcje" button; the panels read the controls directly. Both instances keep
// "KomSMSPanel.cfg": "OK" writes it, "Anuluj" (and any other closing) reads it again, so the
// controls always hold what the file says once the dialog is closed.
class TOKomSMSPanel_Opcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOKomSMSPanel_Opcje(QWidget *parent = nullptr);

    QCheckBox *cbNaWierzchu; // shown disabled; stored and restored
    QCheckBox *cbPowiadONowych;
    QLineEdit *eMaxPktKorytarz; // 0..1500
    QCheckBox *cbEnterWysyla;
    QCheckBox *cbAutoPoj;
    QCheckBox *cbTrasaBin;
    QCheckBox *cbTrasaPTV;
    QLineEdit *eHistoriaKonwersacji; // months

    // 1 after "OK", 0 from every showing on.
    int Wynik = 0;

    void FormCreate(); // the defaults and the file into the controls; also "Anuluj"
    void FormShow();
    void Button1Click(); // "OK"
    void Button2Click(); // "Anuluj"
    void eMaxPktKorytarzExit();

    // The settings as the controls hold them now, the numbers read as "OK" reads them.
    TKomSMSPanelOpcje Opcje() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void pokaz(const TKomSMSPanelOpcje &o);
};
