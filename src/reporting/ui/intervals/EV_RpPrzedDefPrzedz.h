#pragma once

#include "core/TColor.h"
#include "reporting/intervals/EV_RpPrzedDefPrzedz.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TModelDefinicjiPrzedzialow;

// "Definicja przedziałów": the modal editor of the interval definitions. It works on a table of
// its own (`Logika.Tabela`), loaded when it is made; only "Zastosuj" (and "Odczytaj" of a
// template) writes the stored table. Typing is applied 400 to 800 ms after the last key and
// before every change of the current row.
class TOEV_RpPrzedDefPrzedz : public QDialog
{
    Q_OBJECT
public:
    explicit TOEV_RpPrzedDefPrzedz(QWidget *parent = nullptr, const QString &folder = QString());
    ~TOEV_RpPrzedDefPrzedz() override;

    TEV_RpPrzedDefPrzedzLogika Logika;

    // the moment dialog for a condition: the edited condition after "OK", nothing otherwise
    std::function<std::optional<TRekWarunekMomentu>(const TRekWarunekMomentu &)> EdytujWarunek;
    // the colour dialog starting at a colour
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;

    QTableView *Ekran = nullptr;
    QLineEdit *eNazwa = nullptr;
    QLabel *ImNap = nullptr, *ImTlo = nullptr;
    std::array<QLineEdit *, 6> eWarunki{};        // eStart1..3, eStop1..3
    std::array<QRadioButton *, 4> rbI{}, rbLUB{}; // start 2, start 3, stop 2, stop 3
    std::array<QLineEdit *, 5> eLiczby{};         // eMinTime, eMaxTime, eMinKM, eMaxKM, eMinOdstep
    QCheckBox *cbStartLast = nullptr, *cbKoniecBrakPocz = nullptr, *cbStartPoczJazd = nullptr,
              *cbStopKonJazd = nullptr;
    QPushButton *bDodaj = nullptr, *bUsun = nullptr, *bZast = nullptr, *bZamknij = nullptr;
    QToolButton *bOdczytaj = nullptr, *bZapisz = nullptr;
    QTimer Timer1;
    int Odliczanie = 0;

    // the handlers, also driven by the tests
    void FormShow();
    void EkranClick(); // after the grid's current row changed
    void PokazDefinicje();
    void ZapiszZmiany();
    void Timer1Timer();
    void EdytujWarunekNr(int i); // eStart1Click .. eStop3Click: 0..5
    void Button1Click();         // "Dodaj przedział"
    void Button6Click();         // "Usuń przedział"
    void KolorClick(bool tlo);   // ImTloClick, ImNapClick
    void bZastClick();
    void SpeedButton1Click(); // "Odczytaj"
    void SpeedButton2Click(); // "Zapisz"
    int WierszEkranu() const;
    void UstawWiersz(int wiersz);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RysujKolor(QLabel *obraz, velmo::TColor kolor);
    void odswiezEkran();
    TEV_RpPrzedDefPrzedzLogika::TPola pola() const;
    void wyswietlZastosuj();

    TModelDefinicjiPrzedzialow *m_model = nullptr;
};
