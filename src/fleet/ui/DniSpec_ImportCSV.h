#pragma once

#include "fleet/DniSpecImportCSVLogika.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TKolorSwatch;

// "Import z pliku CSV": special days read from a semicolon-separated text file into the
// calendar's table, vehicles matched by name or registration. The settings come from
// "DniSpecImpCSV.cfg" when shown and go back into it at every import.
class TODniSpec_ImportCSV : public QDialog
{
    Q_OBJECT
public:
    // `plikUstawien`: the settings file (empty: "DniSpecImpCSV.cfg" in the program folder).
    explicit TODniSpec_ImportCSV(TOBXML_DzienSpec &tabela, QWidget *parent = nullptr,
                                 const QString &plikUstawien = QString());

    TDniSpecImportCSVLogika Logika;
    // The file dialog and the colour dialog (tests answer them).
    std::function<QString()> WybierzPlik;
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;

    QLineEdit *eNazwaPliku = nullptr, *eWiersz = nullptr, *ePrzyklad = nullptr;
    QToolButton *bPlik = nullptr;
    QPushButton *bUaktualnij = nullptr;
    QLineEdit *eSeparator = nullptr, *eZnacznik = nullptr;
    QLineEdit *eKolPojazd = nullptr, *eKolData = nullptr, *eKolDni = nullptr, *eKolRodzaj = nullptr;
    QPushButton *bTestPojazd = nullptr, *bTestData = nullptr, *bTestDni = nullptr,
                *bTestRodzaj = nullptr;
    QLineEdit *wPojazd = nullptr, *wData = nullptr, *wDni = nullptr, *wRodzaj = nullptr;
    QCheckBox *cbRejestracja = nullptr, *cbUsunPokrywajace = nullptr;
    QComboBox *cbTyp = nullptr;
    TKolorSwatch *sNapis = nullptr, *sTlo = nullptr;
    QPushButton *bImportuj = nullptr, *bZamknij = nullptr;

    // The controls as the settings file keeps them, and set from it.
    TUstawieniaImportuDni Ustawienia() const;
    void UstawUstawienia(const TUstawieniaImportuDni &u);

    void FormShow();
    void PlikClick();
    void UaktualnijClick();
    void TestClick(int pole); // 0 vehicle, 1 date, 2 days, 3 kind
    void KolorClick(bool napis);
    // "Importuj": the result; the dialog closes after "Zakończono".
    TDniSpecImportCSVLogika::TWynik ImportujClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TOBXML_DzienSpec &m_tabela;
    QString m_plikUstawien;
    velmo::TColor m_napis = velmo::kKolorCzarny, m_tlo = velmo::kKolorBialy;
    bool m_pokazany = false;
};
