#pragma once

#include "ecodriving/style/RaportStyliJazdyDane.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The options dialog of the driving-style report "Opcje" (TOEV_StyleJazdyOpcje): it shows the
// values stored in "evrstyle.bic" whenever it opens and closes; "OK" stores the controls' values,
// "Anuluj" keeps the file.
class TOEV_StyleJazdyOpcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOEV_StyleJazdyOpcje(QWidget *parent = nullptr);

    QLineEdit *eMinTJazdy = nullptr, *eMinDyst = nullptr;
    QCheckBox *cbSzczegWielePoj = nullptr, *cbSredZuz = nullptr;
    QPushButton *bOK = nullptr, *bAnuluj = nullptr;

    // The stored record (read at creation and after every close).
    const TOpcjeStyliJazdy &Zapisane() const { return m_zapisane; }
    bool Zaakceptowane() const { return m_zaakceptowane; }
    // Shows the dialog modally; true after "OK".
    bool Pokaz();
    void OKClick();
    void Wczytaj();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    TOpcjeStyliJazdy m_zapisane;
    bool m_zaakceptowane = false;
};
