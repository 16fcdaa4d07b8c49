#pragma once

#include "planning/Zlec24_EdTrasa.h"
#include "planning/Zlec24_EdTrasaMapa.h"
#include "server/Sublicencje.h"
#include "tables/BXML_Zlec24_Trasy.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;
class TZlec24EdTrasaModelPunktow;

// "Edycja trasy": one route of the daily orders edited in place on the program's own map. The
// point grid and the buttons sit at the right edge, the map canvas `Im1` fills the rest. What the
// controls do is the logic's (`Logika`, `Mapa`); the window shows it. The window saves nothing:
// its caller saves the route table when `Zatwierdzono` is set, and otherwise lets go of the table
// object the route was edited in.
class TOZlec24_EdTrasa : public QDialog
{
    Q_OBJECT
public:
    // The route editor on one route of a table, modally. `tryb` 'E' edits, 'P' only shows. True
    // when it was closed with "OK": the route (`trasy` at `indeks`) holds the changes and the
    // caller saves the table; false also for an index outside the table.
    static bool Edytuj(QWidget *parent, TOBXML_Zlec24_Trasy &trasy, int indeks, QChar tryb,
                       const std::vector<TRekSublicencja> &sublicencje);
    // The same on a route record of the caller's own.
    static bool Edytuj(QWidget *parent, TRekBXML_Zlec24_Trasa &trasa, QChar tryb,
                       const std::vector<TRekSublicencja> &sublicencje);
    // How Edytuj shows the window: modally (none set), or the installed function, which tests use
    // to drive the window instead of a modal loop (pass nothing to go back).
    using Pokazanie = std::function<void(TOZlec24_EdTrasa &)>;
    static void ustawPokazanie(Pokazanie pokazanie);

    explicit TOZlec24_EdTrasa(TRekBXML_Zlec24_Trasa &trasa, QWidget *parent = nullptr);
    ~TOZlec24_EdTrasa() override;

    // Inputs before the showing, and the result.
    TRekBXML_Zlec24_Trasa &Trasa;
    std::vector<TRekSublicencja> Sublicencje;
    QChar Tryb = QLatin1Char('E');
    bool Zatwierdzono = false;

    TZlec24EdTrasaLogika Logika;
    TZlec24EdTrasaMapa Mapa;

    // The controls, under their names.
    QTableView *ePunkty = nullptr;
    TZlec24EdTrasaModelPunktow *ModelPunktow = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
                *Button9 = nullptr, *bSzukaj = nullptr;
    QLineEdit *eKorytarz = nullptr;
    QToolButton *BitBtn1 = nullptr, *SBSel = nullptr, *XPSpeedButton10 = nullptr,
                *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *sbOdl = nullptr,
                *sbSatelita = nullptr;
    QSlider *sbSkala = nullptr;
    QLabel *lOdl = nullptr, *LObszMysz = nullptr;
    QCheckBox *cbObszary = nullptr, *cbObszaryS = nullptr;
    QTabWidget *Zakladki = nullptr;
    QLineEdit *eSzer = nullptr, *eDl = nullptr; // the two coordinate boxes of "Szukaj"
    QPlainTextEdit *Komunikaty = nullptr;       // the message panel of the road distances
    QWidget *Im1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Tworzobszar1 = nullptr, *Dodajobszardotrasy1 = nullptr, *Punktposredni1 = nullptr;
    QTimer Timer1, TiSkala;

    // The handlers, as the controls call them (tests call them too).
    void FormShow();
    void Button1Click(); // "Dodaj punkt"
    void Button2Click(); // "Usuń punkt"
    void Button3Click(); // "Parametry punktu"
    void Button7Click(); // "Wylicz odległości"
    void Button8Click(); // "Czas rozpoczęcia"
    void Button9Click(); // "Ustal dostęp sublicencjom"
    void eKorytarzClick();
    void BitBtn1Click(); // "Zobacz trasę na mapie"
    void PunktKlikniety(int wiersz);
    void PrzygotujMenu(QPoint pozycja); // PopupMenu1's opening at a canvas position
    void DodajObszarDoTrasy();
    void PunktPosredniClick();
    void TworzObszarClick();
    // The drag of the point grid: button pressed, moved, released over a row (-1 outside rows).
    void PunktyMouseDown(QPoint pozycja, bool poDwukliku);
    bool PunktyMouseMove(QPoint pozycja);
    void PunktyDrop(int wiersz);
    void OdswiezPunkty();
    void OdswiezPrzyciski();

    // The dialogs the window opens, replaceable by tests: each gets the dialog prepared and
    // answers its result flag (none set: shown modally).
    std::function<int(QDialog &)> PokazDialog;
    // The area picker of "Dodaj punkt" (none: "Wybór obszarów" in single pick): the chosen id.
    std::function<std::int32_t()> WybierzObszar;
    // The server-area check (none: the area editor's ZapewnijObszarSerwerowy): 0 refused.
    std::function<int(std::int32_t id, TRekObszary &rekord)> ZapewnijSerwerowy;
    // "Zobacz trasę na mapie" (none: the corridor editor on the corridor, modally).
    std::function<void(std::int32_t idKorytarza)> PokazKorytarz;
    // The area table the points' centres come from (none set: the shared one, else the file's).
    void UstawTabeleObszarow(std::shared_ptr<TOBXML_Obszary> tabela);
    int WybranyPunkt() const;
    void WybierzPunkt(int wiersz);
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zbuduj();
    void uloz();
    void pokazKorytarz();
    int pokazDialog(QDialog &d);
    bool zapewnijSerwerowy(std::int32_t id, TRekObszary &rekord);
    std::shared_ptr<TOBXML_Obszary> tabelaObszarow();
    void ustawWarstweObszarow();

    std::shared_ptr<TOBXML_Obszary> m_tabelaObszarow, m_wlasnaTabela;
    QLabel *m_etykietaKorytarza = nullptr;
    int m_przeciagany = -1;
    bool m_wleczenieUzbrojone = false, m_wleczenieTrwa = false, m_poDwukliku = false;
    QPoint m_startWleczenia;
};
