#pragma once

#include "ecodriving/rpmstyle/KonfiguracjaAnalizyObr.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace PomoceVL {
struct Slownik;
}

// "Opcje raportu stylu jazdy" (TOKonfiguracjaAnalizyObr): the three thresholds on a scale from
// 100 % of high engine speeds down to low ones, and under it the four class names, each between
// the thresholds that bound its class. Showing reads the file into the edits; "OK" takes the
// edits, shows them as they were taken and saves (a failed save beeps and keeps the previous
// file); "Anuluj" closes without saving.
class TOKonfiguracjaAnalizyObr : public QDialog
{
    Q_OBJECT

public:
    explicit TOKonfiguracjaAnalizyObr(QWidget *parent = nullptr);

    KonfiguracjaStyluObr Konfiguracja;

    QLineEdit *e100 = nullptr, *eWar1 = nullptr, *eWar2 = nullptr, *eWar3 = nullptr;
    QLineEdit *eWar1S = nullptr, *eWar2S = nullptr, *eWar3S = nullptr, *eWar4S = nullptr;
    QLabel *lWysokie1 = nullptr, *lWysokie2 = nullptr, *lKropki = nullptr, *lNiskie = nullptr;
    QPushButton *bOK = nullptr, *bAnuluj = nullptr;

    // The default names from the report's language texts (before the file is read).
    void UstawNazwyDomyslne(const PomoceVL::Slownik &slownik);
    // The caption, the labels and the buttons from the report's language texts (the report's
    // options button does it before showing).
    void UstawTeksty(const PomoceVL::Slownik &slownik);

    void Pokaz();   // the record into the edits
    void Pobierz(); // the edits into the record
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *edycja(const char *nazwa) const;
};
