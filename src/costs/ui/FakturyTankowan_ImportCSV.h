#pragma once

#include "costs/FakturyTankowan_ImportCSVLogika.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
class TOBXML_FakTank;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Import tankowań z pliku CSV": the rows of a fuel card's or a station's CSV file shown in a
// grid, with the cells of the mapped columns decoded on yellow, the counts of the rows that
// decode, and the import of those rows into the invoice table the invoices window hands over.
// The table is only appended to and sorted here; the window saves it when Wynik is 1.
class TOFakturyTankowan_ImportCSV : public QDialog
{
    Q_OBJECT
public:
    enum Pole {
        kData = 0,
        kCzas,
        kNazwa,
        kLitry,
        kPrzebieg,
        kAdres,
        kInfo,
        kKoszt,
        kWaluta,
        kDoPelna,
        kLiczbaPol
    };

    // `tabela` is the invoices window's (not owned); the vehicle list is the vehicle source's.
    TOFakturyTankowan_ImportCSV(QWidget *parent, const QString &plik, TOBXML_FakTank &tabela);
    ~TOFakturyTankowan_ImportCSV() override;

    TFakturyTankowan_ImportCSVLogika Logika;
    QString NazwaPliku;
    int Wynik = 0; // 1 when at least one invoice was added

    // The mapping as the controls hold it now.
    TMapowanieFakturCSV Mapowanie() const;
    void UstawMapowanie(const TMapowanieFakturCSV &m);
    // The mapping written into the template (its earlier values cleared) and saved; the controls
    // set from a template, then repainted and recounted.
    bool ZapiszSzablon(velmo::OptionTemplates &s) const;
    void CzytajSzablon(const velmo::OptionTemplates &s);

    // The one-vehicle choice of the shared picker: the chosen vehicle's id, 0 or less for none
    // (replaceable for tests).
    std::function<std::int32_t()> WybierzPojazd;

    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    std::array<QCheckBox *, kLiczbaPol> cbPole{};
    std::array<QLineEdit *, kLiczbaPol> eKolumna{};
    QCheckBox *cbRejestracja = nullptr;
    QLineEdit *eFData = nullptr, *eFCzas = nullptr, *eMinL = nullptr, *eFDoPelna = nullptr;
    QComboBox *eFWaluta = nullptr;
    QLineEdit *eSeparator = nullptr, *eWierszPocz = nullptr;
    QLabel *lZdekodowane = nullptr, *lNiezdekodowane = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr;
    QMenu *PopupMenu = nullptr;

    // The handlers.
    void FormShow();
    void WczytajPlik();
    void PoliczZdekodowane();
    void Odswiez(); // the preview repainted from the controls
    void cbDataClick();
    void Button1Click(); // "Wczytaj ponownie"
    void Button2Click(); // "Importuj"
    void Button3Click(); // "Anuluj"
    void Usurekord1Click();
    void EkranDblClick();
    void BitBtn5Click();
    void BitBtn8Click();
    void BitBtn9Click();
    // The current cell of the grid: the file row and the field position from 0, -1 for none.
    std::pair<int, int> BiezacaKomorka() const;
    void UstawBiezacaKomorke(int wiersz, int kolumna);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void utworzKontrolki();
    void ustawSiatke();
    void umiesc();

    TOBXML_FakTank &m_tabela;
    TMapowanieFakturCSV m_mapowanie; // what the preview decodes with, read at every change
    bool m_pokazany = false;
};
