#pragma once

#include "core/DateTime.h"
#include "tacho/ZadaniaDDD.h"

#include <QDate>
#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Nowe zlecenie pobierania plików DDD": what to fetch from the chosen vehicles, when, how often,
// under which conditions and with which card protocol. The console sets the family (1 vehicle-unit
// data, 2 driver cards), shows the dialog modally and, when it was confirmed, hands Parametry() to
// its jobs.
class TOPobieranieDDD_Zlec : public QDialog
{
    Q_OBJECT
public:
    explicit TOPobieranieDDD_Zlec(QWidget *parent = nullptr);
    // The same with the clock the dates start from (tests).
    TOPobieranieDDD_Zlec(std::function<TDateTime()> teraz, QWidget *parent);

    int Rodzina = 1;
    bool Zatwierdzone = false;
    std::vector<std::int32_t> Pojazdy;
    std::vector<std::int32_t> Kierowcy;

    // What the console's jobs are made of.
    TParametryZleceniaDDD Parametry() const;
    static int RodzinaMaski(std::int32_t maska) { return TKonsolaDDD::RodzinaMaski(maska); }

    // --- handlers ---
    void FormShow();
    // Any period radio button: the days edit and its label only with "Co ".
    void OkresClick();
    void ePojazdClick();
    void eKierClick();
    void OkresDoExit();
    void Button2Click(); // "Zleć"
    void Button1Click(); // "Anuluj"

    // The program's pickers (the shared vehicle picker in its several-vehicles mode and the
    // driver picker with several marks); tests replace them. The vehicles: the picker's choice,
    // empty when it was cancelled or nothing was chosen. The drivers: nothing when cancelled.
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &obecne)>
            WybierzPojazdy;
    std::function<std::optional<std::vector<std::int32_t>>()> WybierzKierowcow;
    std::function<TDateTime()> Teraz;

    QLineEdit *ePojazd = nullptr;
    QLineEdit *eKier = nullptr;
    QLabel *lPojazd = nullptr;
    QLabel *lKier = nullptr;
    QGroupBox *gbOkres = nullptr;
    QRadioButton *cbOkresTest = nullptr;
    QRadioButton *cbOkresJedenRaz = nullptr;
    QRadioButton *cbOkresOkres = nullptr;
    QDateEdit *OkresOd = nullptr;
    QDateEdit *OkresDo = nullptr;
    QRadioButton *cbOkresJedenRazOdOstatniego = nullptr;
    QRadioButton *cbOkresPeriod = nullptr;
    QLineEdit *eIlDni = nullptr;
    QLabel *lIlDni = nullptr;
    QCheckBox *cbDzienAkt = nullptr;
    QLineEdit *eRetrans = nullptr;
    QCheckBox *cbACCon = nullptr;
    QCheckBox *cbAccOff = nullptr;
    QCheckBox *cbKierLog = nullptr;
    QGroupBox *gbProtokol = nullptr;
    QRadioButton *cbT1 = nullptr;
    QRadioButton *cbT0 = nullptr;
    QRadioButton *cbTLast = nullptr;
    QPushButton *Button2 = nullptr; // "Zleć"
    QPushButton *Button1 = nullptr; // "Anuluj"

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void zbuduj();
    void pokazPojazdy();
    QDate wczoraj() const;
};
