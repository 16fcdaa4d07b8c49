#pragma once

#include "costs/FakturyTankowanLogika.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TOBXML_FakTank;
class TWprowadzCzas;
class TWprowadzDate;

namespace velmo {
class ReportGridView;
class ZnacznikOtwartegoEdytora;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Dodaj tankowanie": one refuelling of one vehicle, entered or edited. "OK" keeps the dialog open
// with the failing captions red until a vehicle, a date and litres are given.
class TOFakTankDodaj : public QDialog
{
    Q_OBJECT
public:
    explicit TOFakTankDodaj(QWidget *parent = nullptr);

    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    int Wynik = 0; // 1 after a valid "OK"

    // The dialog's fields as the invoice window reads them, and filled from an invoice.
    TDaneTankowania Dane();
    void UstawDane(const TDaneTankowania &d);
    // A preselected vehicle (the one remembered from the last "Dodaj").
    void UstawPojazd(std::int32_t id, std::int32_t sn, const QString &nazwa);

    // The one-vehicle choice of the shared picker: the chosen id, 0 or less for none; and the
    // vehicle's name and SN by id and the name by SN (the name cache by default).
    std::function<std::int32_t()> WybierzPojazd;
    std::function<QString(std::int32_t id)> NazwaPojazdu;
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    std::function<QString(std::int32_t sn)> NazwaPojazduZSN;

    QLabel *lPojazd = nullptr, *lData = nullptr, *lLitry = nullptr;
    QLineEdit *ePojazd = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    TWprowadzDate *eData = nullptr;
    TWprowadzCzas *eCzas = nullptr;
    QLineEdit *eLitry = nullptr, *ePrzebieg = nullptr, *eMiejsce = nullptr, *eInfo = nullptr;
    QLineEdit *eKoszt = nullptr;
    QComboBox *cbWaluta = nullptr, *cbPaliwo = nullptr;
    QCheckBox *cbDoPelna = nullptr, *cbOdZera = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

    // The captions of the failed fields red, the others black; and whether one shows red.
    void PokazBledy(const TBledyTankowania &b);
    static bool CzyCzerwony(const QLabel *l);

    void FormShow();
    void SpeedButton1Click();
    void Button1Click(); // "OK"
    void Button2Click(); // "Anuluj"
    void eKosztExit();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pokazPojazd(const QString &nazwa);

    QString m_licznik, m_poziom; // an edited invoice's counter and level, unchanged
};

// "Faktury tankowań": the refuelling invoices of the fleet, filtered by vehicle and dates, added
// and edited through "Dodaj tankowanie", deleted, marked and exchanged with the server, imported
// from a CSV file and written to one. Shown modally for one showing; it works on its own copy of
// the invoice table, loaded when shown, and keeps the background import off that table meanwhile.
class TOFakturyTankowan : public QDialog
{
    Q_OBJECT
public:
    // `folderTabel`: the folder of the invoice table (empty: the program's).
    explicit TOFakturyTankowan(QWidget *parent = nullptr, const QString &folderTabel = QString());
    ~TOFakturyTankowan() override;

    TFakturyTankowanLogika Logika;

    // "Dodaj tankowanie" shown modally: true when it ended with a valid "OK" (tests answer it).
    std::function<bool(TOFakTankDodaj &)> PokazDodaj;
    // The CSV dialog over the window's table: true when it added invoices. By default "Import
    // tankowań z pliku CSV".
    std::function<bool(const QString &plik, TOBXML_FakTank &)> ImportujCSV;

    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QComboBox *cbPojazd = nullptr;
    TWprowadzDate *eOd = nullptr, *eDo = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QPushButton *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *rozkaz11 = nullptr, *Zaznaczwszystko1 = nullptr, *Odznaczwszystko1 = nullptr;
    QAction *Eksportujwybrane1 = nullptr, *Usuwybrane1 = nullptr;

    // The grid's current data row (0 for the first invoice), -1 for none; and set.
    int BiezacyWiersz() const;
    void UstawBiezacyWiersz(int wiersz);

    // The handlers.
    void FormShow();
    void FormClose();
    void WypelnijcbPojazd();
    void Filtruj(); // the controls read, the list rebuilt, the grid repainted
    void cbPojazdChange();
    void Button1Click(); // "Dodaj"
    void Button2Click(); // "Usuń"
    void Button3Click(); // "Importuj z CSV"
    void Button4Click(); // "Zamknij"
    void Button5Click(); // "Eksportuj wybrane na serwer"
    void Button6Click(); // "Importuj z serwera"
    void Button7Click(); // "Opcje"
    void Button8Click(); // "Eksportuj do CSV"
    void BitBtn5Click(); // "Pomoc"
    void EkranDblClick(int wiersz);
    void EkranKeyPress(QChar key);
    void PopupMenu1Popup();
    void rozkaz11Click();
    void Zaznaczwszystko1Click();
    void Odznaczwszystko1Click();
    void Usuwybrane1Click();
    // The drag marking, by data row (-1 off the rows).
    void EkranMouseDown(int wiersz, bool prawy);
    void EkranMouseMove(int wiersz);
    void EkranMouseUp();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void utworzKontrolki();
    void odswiez();
    void czytajFiltr();
    int wierszPod(const QPoint &p) const;

    std::unique_ptr<velmo::ZnacznikOtwartegoEdytora> m_otwarty;
};

namespace velmo {
// The factory of the command "Edycja.FakturyTankowan".
void registerFuelInvoicesWindow();
} // namespace velmo
