#pragma once

#include "fleet/TrasyEdycjaLogika.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Trasy": the saved routes, renamed, re-timed, described and deleted here, and opened in the
// operation, detail, map, trips and statistics reports. Created on first use and kept; each
// showing reads the store again.
class TOTrasyEdycja : public QWidget
{
    Q_OBJECT
public:
    explicit TOTrasyEdycja(QWidget *parent = nullptr);
    ~TOTrasyEdycja() override;

    TTrasyEdycjaLogika Logika;

    QLabel *lNazwa = nullptr;
    QLineEdit *eNazwa = nullptr;
    QToolButton *UpDown1Gora = nullptr, *UpDown1Dol = nullptr; // the up-down control's arrows
    QTabWidget *Strony = nullptr;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QDateEdit *eOdD = nullptr, *eDoD = nullptr;
    QTimeEdit *eOdT = nullptr, *eDoT = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr, *bZast = nullptr, *bZamknij = nullptr;
    QPushButton *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr;

    void FormShow();
    void EkranClick();               // the grid's current row chosen
    void EkranDblClick(int kolumna); // a heading
    void UpDown1Click(bool wGore);
    void Button1Click(); // "Usuń"
    void bZastClick();
    void bZamknijClick();
    void Button2Click(); // "Szczegóły"
    void Button3Click(); // "Trasa pojazdu"
    void Button4Click(); // "Eksploatacja"
    void Button5Click(); // "Przejazdy"
    void Button6Click(); // "Statystyki"

    int WybranyWiersz() const; // the grid's current data row, -1 none
    void WybierzWiersz(int wiersz);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pokazWiersze();
    void pokazPola();
    TTrasyEdycjaLogika::TPola pola() const;
    void zmiana();
    const TWpisTrasy *wpisWybrany() const;
    bool m_wypelnianie = false;
};

extern TOTrasyEdycja *OTrasyEdycja;

namespace velmo {
// The factory of "Edycja.Trasy" (one window, kept).
void registerSavedRoutesEditorWindow();
} // namespace velmo
