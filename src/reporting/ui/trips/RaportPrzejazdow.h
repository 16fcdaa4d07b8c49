#pragma once

#include "core/StartupSequence.h"
#include "reporting/trips/RaportPrzejazdow.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
namespace velmo {
class ReportGridView;
}
class TModelRaportuPrzejazdow;

// The older trips report window "Przejazdy" (created at start, shown by the command "Raport
// przejazdów (stary)" and by the older operation report). It holds the controls only: the vehicle
// and route fields, the four period fields, the buttons, the grid and its popup; everything it
// shows is computed by TRaportPrzejazdow.
class TORaportPrzejazdow : public QWidget, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 7;

    explicit TORaportPrzejazdow(QWidget *parent = nullptr);
    ~TORaportPrzejazdow() override;

    TRaportPrzejazdow &Raport() { return m_raport; }

    // The entry of the older operation report: its vehicle and period, shown and computed.
    void OtworzDla(std::int32_t idPojazdu, const QString &nazwa, TDateTime od, TDateTime do_);
    void UstawOkres(TDateTime od, TDateTime do_);
    bool Okres(TDateTime &od, TDateTime &do_) const;

    void bWyznaczClick();
    void SpeedButton1Click();  // choose the vehicle
    void SpeedButton11Click(); // choose a saved route
    void Button1Click();       // options
    void Button2Click();       // "Obszary"
    void Button3Click();       // "Czas pobytu"
    void Button4Click();       // "Kolory"
    // the export into a chosen file (the save dialog when `plik` is empty)
    void SpeedButton4Click(const QString &plik = QString());
    void SpeedButton5Click();  // print
    void SpeedButton3Click();  // "Zapisz"
    void SpeedButton2Click();  // "Zapisz jako"
    void SpeedButton6Click();  // "Usuń"
    void eOdDClick();
    void Zaznaczwszystko1Click();
    void Odznaczwszystko1Click();
    void Raportszczegolowy1Click();
    void Raporteksploatacji1Click();
    void Mapazewnetrzna1Click();
    void Mapawektorowa1Click();
    void EkranDblClick(int wiersz, int kolumna);
    // the grid repainted after the rows or the marking changed
    void Odswiez();

    // what the window asks through dialogs; tests replace them
    std::function<bool(QDialog &)> PokazDialog;
    std::function<std::optional<QString>(const QString &caption, const QString &text)> PodajTekst;

    QLineEdit *ePojazd = nullptr, *eTrasa = nullptr;
    QLineEdit *eOdD = nullptr, *eOdC = nullptr, *eDoD = nullptr, *eDoC = nullptr;
    QPushButton *bWyznacz = nullptr, *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr,
                *Button4 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton11 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton3 = nullptr, *SpeedButton2 = nullptr,
                *SpeedButton6 = nullptr;
    velmo::ReportGridView *Ekran = nullptr;
    QMenu *BcBarPopupMenu1 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ustawFiltrMyszy();
    void ustawTeksty();
    void ustawKolorTrasy(bool zapisana);
    QString t(const char *klucz, const char *domyslny) const;
    void odswiezSzerokosci();

    TRaportPrzejazdow m_raport;
    TModelRaportuPrzejazdow *m_model = nullptr;
    std::unique_ptr<QObject> m_mapa; // the map request of "Mapa wektorowa" (TORaportMapy)
};

extern TORaportPrzejazdow *ORaportPrzejazdow;
