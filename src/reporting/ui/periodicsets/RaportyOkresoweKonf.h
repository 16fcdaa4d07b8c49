#pragma once

#include "reporting/periodicsets/RaportyOkresoweZestawy.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class TOWProwadzTekstCB;
class TORaportyOkresoweKonf_TrescDlaKierowcy;

namespace velmo {
// One option export of "Wyślij ustawienia na serwer": stores a report window's current options
// into the table (the window made on first use with `owner` as its owner); false on failure.
using EksportOpcjiOkresowych = std::function<bool(TOBXML_OpcjeExpImp &, QWidget *owner)>;
// The seven exports in their order (advanced options, operation report, statistics, area visits,
// route plans, trips, older working time); the start-up fills it, as some of the windows lie in
// areas above this one.
std::vector<EksportOpcjiOkresowych> &eksportyOpcjiOkresowych();
// Registers "TORaportyOkresoweKonf" for its commands (modal).
void registerPeriodicSetsWindow();
void registerPeriodicSetsShots();
} // namespace velmo

// "Konfiguracja raportów okresowych": the account's sets of periodic reports, edited here and run
// by the server.
class TORaportyOkresoweKonf : public QDialog
{
    Q_OBJECT
public:
    // `folder`: the table folder (empty: the program's).
    explicit TORaportyOkresoweKonf(QWidget *parent = nullptr, const QString &folder = QString());
    ~TORaportyOkresoweKonf() override;

    velmo::raportyokresowe::TZestawy &Zestawy() { return *m_zestawy; }

    QListWidget *Ekran = nullptr;
    QLineEdit *eNazwaRP = nullptr;
    QListWidget *ePojazdy = nullptr;
    QPushButton *Button1 = nullptr; // "Wybierz"
    std::array<QCheckBox *, velmo::raportyokresowe::kLiczbaRaportow> cbRaporty{};
    QGroupBox *gbOkres = nullptr;
    QRadioButton *rbMies = nullptr;
    QRadioButton *rbRazNaMiesiac = nullptr;
    QRadioButton *rbRazNaDwaTygodnie = nullptr;
    QRadioButton *rbRazNaTydzien = nullptr;
    QLineEdit *eOpozWys = nullptr;
    QRadioButton *rbDzien = nullptr;
    std::array<QCheckBox *, 7> cbDni{};
    QRadioButton *rbOstatniaDoba = nullptr;
    QRadioButton *rbOstatniTydzien = nullptr;
    QCheckBox *cbPDF = nullptr;
    QCheckBox *cbCSV = nullptr;
    QListWidget *eAdresy = nullptr;
    QPushButton *Button6 = nullptr; // "Dodaj"
    QPushButton *Button8 = nullptr; // "Usuń"
    QLineEdit *eNazwa = nullptr;
    QPushButton *Button2 = nullptr; // "Nowy zestaw"
    QPushButton *Button3 = nullptr; // "Usuń zestaw"
    QPushButton *Button4 = nullptr; // "Wyślij ustawienia na serwer"
    QPushButton *bZast = nullptr;   // "Zastosuj"
    QPushButton *Button7 = nullptr; // "Zamknij"
    QPushButton *Button5 = nullptr; // "Treść zawarta na końcu dokumentu"
    QToolButton *BitBtn5 = nullptr; // help

    // The modal steps, replaceable by tests: the vehicle picker with the given vehicle ids marked
    // (the chosen ids in the picker's order, nothing when cancelled), and the two dialogs.
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    std::function<void(TOWProwadzTekstCB &)> PokazDialogAdresu;
    std::function<void(TORaportyOkresoweKonf_TrescDlaKierowcy &)> PokazDialogStopki;
    // The exports of "Wyślij ustawienia na serwer" (by default those the start-up listed).
    std::vector<velmo::EksportOpcjiOkresowych> Eksporty;

    void FormShow();
    void EkranClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void bZastClick();
    void Button7Click();
    void Button6Click();
    void Button8Click();
    void Button5Click();
    void BitBtn5Click();
    void rbMiesClick() { UstawDostepnosc(); }
    void rbDzienClick() { UstawDostepnosc(); }

    void WczytajZestawy();
    void PokazZestaw();
    void ZapiszZestaw();
    void UstawDostepnosc();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void zbuduj();
    void pokazPojazdy(const std::vector<std::int32_t> &sn);
    void wybierzWiersz(int row);
    velmo::raportyokresowe::TEdycjaZestawu edycja() const;
    void ustawEdytory(const velmo::raportyokresowe::TEdycjaZestawu &e);
    void wlaczEdytory(bool on);

    std::unique_ptr<velmo::raportyokresowe::TZestawy> m_zestawy;
};
