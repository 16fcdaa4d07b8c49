#pragma once

#include "core/DateTime.h"
#include "costs/DietyKraje.h"
#include "costs/DietyReguly.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TOKursyWalut;

// "Opcje obliczania diet": every parameter of the per-diem rules in its control, kept in
// ustawienia.ini of the report folder; the country rates (diety.ini) and the paid activities
// (aktywnosci.ini) in two grids; the exchange rates of seven currencies, typed or fetched from the
// national bank's tables. The report window makes one, opens it on its folder and shows it
// modally; the per-diem computation reads the controls live through the readers below, so only
// "Ok" keeps a change and "Anuluj" brings the saved values back. The window owns the foreign
// minimum-wage manager, whose providers read their rates from these controls.
class TODietyOpcje : public QDialog, public velmo::TDietyOptions
{
    Q_OBJECT
public:
    // What the field checks ask of an edit.
    enum class Sprawdzenie { Brak, Dziesietna, CalkowitaLubPusta, Calkowita };

    explicit TODietyOpcje(QWidget *parent = nullptr);
    ~TODietyOpcje() override;

    // Remembers the folder (made when missing), loads the settings, diety.ini and aktywnosci.ini.
    void Open(const QString &folder);
    // The known activity names from czynnosci.txt (or the three built-in ones), the charges
    // imported mark cleared.
    void Prepare();
    // Defaults, then ustawienia.ini over them; a missing file is written from the defaults.
    void LoadSettings();
    // Every control into its section and key; false when the file could not be written.
    bool SaveSettings();
    void SetDefaults();

    // PLN per unit of a currency: the first of the seven rows with the code, its PLN amount over
    // its foreign amount; 1 when no row has the code or either text is empty or reads 0.
    double ExchangeRate(const QString &code) const override;
    // The first country of the table with exactly this name, nullptr when none.
    const velmo::TRate *FindCountry(const QString &name) const;
    const velmo::TRate *CountryRate(const QString &name) const override { return FindCountry(name); }
    // The amount of the activity of that name (case ignored), -1 when none.
    double FindActivityAmount(const QString &name) const;
    // Currency row i (1..7) for printed reports: "1 EUR = 4.3215 PLN".
    QString CurrencyText(int i) const;
    bool ChargesImported() const { return m_chargesImported; }
    // The day of the rates in the seven rows: the table's day after a fetch, else what the date
    // control holds (today at first); 0 when it holds none.
    TDateTime DataKursow() const;

    // The readers of the per-diem rules, by control name (the names of ustawienia.ini): the text
    // of an edit or the code of a currency list (empty for an unknown name), the state of a check
    // box (false for an unknown name), and an edit read as a decimal with "," or "." (0 when empty
    // or unreadable).
    QString Tekst(const QString &nazwa) const;
    bool Zaznaczone(const QString &nazwa) const;
    double Liczba(const QString &nazwa) const;
    // The same for the minimum-wage providers.
    QString OptionText(const QString &controlName) const override { return Tekst(controlName); }
    bool OptionChecked(const QString &controlName) const override
    {
        return Zaznaczone(controlName);
    }
    // The foreign minimum-wage costs, with the rates last loaded, confirmed or restored here.
    velmo::TMilogManager &Milog() { return *m_milog; }

    // The handlers of the buttons.
    void OkBtnClick();
    void CancelBtnClick();
    void UpdateCurrenciesBtnClick();
    void ChargeImportBtnClick();
    // The check of one edit as leaving it runs it: false (with its message shown and the edit
    // marked) when it fails.
    bool SprawdzPole(const QString &nazwa);
    static Sprawdzenie SprawdzeniePola(const QString &nazwa);
    // The check itself: an empty text when the text passes, else the message.
    static QString WynikSprawdzenia(Sprawdzenie s, const QString &tekst);

    velmo::TCountriesDataSource &Kraje() { return *m_kraje; }
    velmo::TActivitiesDataSource &Czynnosci() { return *m_czynnosci; }
    QStringList ZnaneCzynnosci() const { return m_znaneCzynnosci; }
    QString Folder() const { return m_folder; }
    QTabWidget *Strony() const { return m_strony; }
    QTabWidget *StronyKosztow() const { return m_stronyKosztow; }
    QTableView *SiatkaKrajow() const { return m_siatkaKrajow; }
    QTableView *SiatkaCzynnosci() const { return m_siatkaCzynnosci; }
    TOKursyWalut &KursyWalut() { return *m_kursyWalut; }

    QHash<QString, QCheckBox *> Przelaczniki;
    QHash<QString, QLineEdit *> Pola;
    QHash<QString, QComboBox *> ListyWalut;
    QDateEdit *CurrencyDateEdit = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *UpdateCurrenciesBtn = nullptr;
    QPushButton *ChargeImportBtn = nullptr;

    // "Import": opens the drivers' charges editor modally over the window (the window installs
    // the editor itself; tests put their own in); the button is disabled while nothing is
    // installed.
    void UstawEdycjeObciazen(std::function<void(QWidget *okno)> otworz);
    // Run after the minimum-wage rates are read again (the settings loaded, "Ok", "Anuluj").
    std::function<void()> PoZmianieUstawien;

    // The codes the currency lists offer, in order.
    static const QStringList &KodyWalut();

public Q_SLOTS:
    void reject() override;

private:
    struct Kontrolki;
    void zbuduj();
    void odswiezWaluty();
    void oznacz(QWidget *pole, bool niepoprawne);
    void poUstawieniach();
    QString plik(const QString &nazwa) const;

    std::unique_ptr<Kontrolki> k;
    velmo::TCountriesDataSource *m_kraje = nullptr;
    velmo::TActivitiesDataSource *m_czynnosci = nullptr;
    TOKursyWalut *m_kursyWalut = nullptr;
    std::unique_ptr<velmo::TMilogManager> m_milog;
    QTabWidget *m_strony = nullptr;
    QTabWidget *m_stronyKosztow = nullptr;
    QTableView *m_siatkaKrajow = nullptr;
    QTableView *m_siatkaCzynnosci = nullptr;
    QString m_folder;
    QStringList m_znaneCzynnosci;
    std::function<void(QWidget *)> m_edycjaObciazen;
    bool m_chargesImported = false;
    bool m_pobieranie = false;
    bool m_sprawdzanie = false;
};
