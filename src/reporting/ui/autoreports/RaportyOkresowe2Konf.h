#pragma once

// "Konfiguracja raportów okresowych" of one automatic report, and its name dialog "Wprowadź dane
// autoraportu". A report window hands over its kind and subjects (NowyZRaportu); "Zastosuj" writes
// the definition folder, packs it and uploads it (RaportyOkresowe2KonfZapis). No command of this
// edition opens it.
#include "reporting/autoreports/RaportyOkresowe2KonfZapis.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TOWprowadzTekst;
class TORaportyOkresoweKonf_TrescDlaKierowcy;

// "Wprowadź dane autoraportu": the definition's name and type. The result flag is 1 only after
// "OK" with a name.
class TORaportyOkresowe_Nowy : public QDialog
{
    Q_OBJECT
public:
    explicit TORaportyOkresowe_Nowy(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QComboBox *cbTyp = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnul = nullptr;
    int Wynik = 0;
    QString Rodzaj; // the kind text given by the caller

    // The types for the kind, the kind selected; false when the kind is not offered.
    bool UstawTypy();
    void bOkClick();
    void bAnulClick();
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
};

// One subject: a vehicle id with the marker 88, or a driver id with the picker's second word.
struct TPodmiotAR
{
    std::int32_t Id = 0;
    std::int32_t Drugi = 88;
};

class TORaportyOkresowe2Konf : public QDialog
{
    Q_OBJECT
public:
    explicit TORaportyOkresowe2Konf(QWidget *parent = nullptr);
    ~TORaportyOkresowe2Konf() override;

    QComboBox *cbRaport = nullptr;
    QLineEdit *eNazwaRP = nullptr;
    QListWidget *ePojazdy = nullptr;
    QPushButton *Button1 = nullptr; // "Wybierz"
    QRadioButton *rbMies = nullptr;
    QRadioButton *rbMiesMies = nullptr;
    QRadioButton *rbMies2Tyg = nullptr;
    QRadioButton *rbMiesTyg = nullptr;
    QLineEdit *eOpozWys = nullptr;
    QRadioButton *rbDzien = nullptr;
    std::array<QCheckBox *, 7> cbDni{}; // cbPn..cbNd
    QRadioButton *rbZakrDoba = nullptr;
    QRadioButton *rbZakrTydz = nullptr;
    QCheckBox *cbPDF = nullptr;
    QCheckBox *cbCSV = nullptr;
    QListWidget *eAdresy = nullptr;
    QPushButton *Button6 = nullptr; // "Dodaj"
    QPushButton *Button8 = nullptr; // "Usuń"
    QLineEdit *eNazwa = nullptr;
    QPushButton *Button5 = nullptr; // "Treść zawarta na końcu dokumentu"
    QCheckBox *cbNieAktualizujKonfRap = nullptr;
    QPushButton *Button2 = nullptr; // "Zastosuj"
    QPushButton *Button3 = nullptr; // "Zamknij"

    std::vector<TPodmiotAR> Podmioty;
    QStringList TrescNaKoncu;

    // What the writing takes from the world (defaults: the vehicle base, the server template's
    // credentials, the report types' copies of their settings, the upload).
    TUslugiDefinicjiAR Uslugi;
    // The modal shows, replaceable in tests: the name dialog, this window, the address prompt
    // (the typed text, nothing when cancelled), the footer dialog, the two pickers (the chosen
    // ids, nothing when cancelled).
    std::function<void(TORaportyOkresowe_Nowy &)> PokazDialogNowy;
    std::function<void(TORaportyOkresowe2Konf &)> PokazOkno;
    std::function<std::optional<QString>(QWidget *owner)> PodajAdres;
    std::function<void(TORaportyOkresoweKonf_TrescDlaKierowcy &)> PokazDialogStopki;
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WyborPojazdow;
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WyborKierowcow;

    // Asks for the name and type, fills the window from the report's texts (serial numbers, or
    // driver ids for "Raport czasu pracy") and shows it. False when the window was not shown.
    bool NowyZRaportu(const QString &rodzaj, const QStringList &teksty);

    void FormShow();
    void eNazwaRPExit();
    void Button1Click();
    void WybierzPojazdy();
    void WybierzKierowcow();
    void Button6Click();
    void Button8Click();
    void Button5Click();
    void Button2Click();
    void Button3Click();

    // The controls as the writer reads them.
    TStanDefinicjiAR Stan() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zbuduj();
    bool czyKierowcy() const;
    void dodajPodmiot(std::int32_t id, std::int32_t drugi, const QString &nazwa);
};

namespace velmo {
void registerAutoReportConfigShots();
} // namespace velmo
