#pragma once

#include "maps/EdycjaObszarowLogika.h"

#include <QDialog>
#include <QRect>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDefinicjaObszaruLogika;
class TKolorPola;
class TOEdObs_ListaAdr;
class TOEdycjaObszarow;
class TWprowadzDate;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// The window "Obszary" over the area editor's model. It holds the controls only; the list, the
// selection, the applying rules and the commands are TEdycjaObszarowLogika's. It lives above the
// maps because its list is the shared report grid (cell function, red header, sort by a press on
// a heading). Its object name is the form's, by which F1 finds its help page.
class TOEdycjaObszarowOkno : public QDialog
{
    Q_OBJECT
public:
    explicit TOEdycjaObszarowOkno(TOEdycjaObszarow &model, QWidget *parent = nullptr);
    ~TOEdycjaObszarowOkno() override;

    TEdycjaObszarowLogika Logika;

    QLineEdit *edNazwa = nullptr;
    QPushButton *bDodaj = nullptr, *bUsun = nullptr, *bEksport = nullptr, *bImport = nullptr,
                *bImportCSV = nullptr;
    QTabWidget *PageControl1 = nullptr;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QComboBox *cbK1 = nullptr, *cbK2 = nullptr, *cbK3 = nullptr;
    QRadioButton *rbObszar = nullptr, *rbStrefa = nullptr;
    TWprowadzDate *edDataWaznosci = nullptr;
    QLineEdit *edMinPobyt = nullptr, *edMaxPobyt = nullptr;
    // "Symbol, kolor i położenie": enabled while an area is selected
    QGroupBox *wyglad = nullptr;
    QCheckBox *cbWsp = nullptr, *cbAdr = nullptr;
    QLabel *lSrodek = nullptr, *lWielkosc = nullptr, *lMx = nullptr, *lMy = nullptr;
    QLineEdit *ex0 = nullptr, *ey0 = nullptr, *edx = nullptr, *edy = nullptr;
    QPushButton *Button1 = nullptr, *Button12 = nullptr; // the drawing window, the address list
    QLabel *ImSymbol = nullptr;
    TKolorPola *ImKolor = nullptr;
    QPushButton *Button11 = nullptr, *Button10 = nullptr, *bPrzypiszInnymKolor = nullptr;

    // The icon picker over the area symbols (the picked index, -1 for none) and the colour dialog
    // (nothing when cancelled); tests answer them.
    std::function<int()> WybierzIkone;
    std::function<std::optional<velmo::TColor>(velmo::TColor start)> WybierzKolor;

    // "Ustal przy użyciu mapy wektorowej": the drawing window seeded with the working shape;
    // tests answer it through `RysujObszar` instead of the modal showing.
    std::function<void(TDefinicjaObszaruLogika &)> RysujObszar;
    void Button1Click();
    // "Ustal adresy należące do obszaru": the address list over the working addresses; tests
    // answer it through `PokazListeAdresow` instead of the modal showing.
    std::function<void(TOEdObs_ListaAdr &)> PokazListeAdresow;
    void Button12Click();
    void UstawTrybLokalizacji();
    void ImSymbolDblClick(); // also "Zmień symbol"
    void Image1DblClick();
    QLineEdit *edKontakt = nullptr, *edAdres = nullptr, *edInformacja = nullptr;
    QPlainTextEdit *mOpis = nullptr;
    QLineEdit *edSzukaj = nullptr;
    QToolButton *bSzukajWstecz = nullptr, *bSzukajDalej = nullptr, *bWGore = nullptr,
                *bWDol = nullptr;
    QPushButton *bUsunWszystkie = nullptr, *bEksportujNaSerwer = nullptr, *bPobierz = nullptr,
                *bEksportCSV = nullptr, *bPanstwa = nullptr, *bZastosuj = nullptr,
                *bZamknij = nullptr;

    // The model's editor: shown modally by `TOEdycjaObszarow::Pokaz`.
    void PokazModalnie();

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pokazPola();
    void pokazWiersze();
    void czytajPola();
    void wlaczLokalizacje(bool adresy);

    TOEdycjaObszarow &m_model;
    bool m_pokazywanie = false;
    bool m_zamkniete = true;
    QRect m_polozenie; // where the editor was closed
    int m_wersjaKategorii = -1;
};

// Installs the new-area dialog and this window into the model (the start-up does it).
void zainstalujOknaEdycjiObszarow(TOEdycjaObszarow &model);

// The shots of "Obszary" on its three pages and of "Nowy obszar".
void registerAreaEditorShots();
