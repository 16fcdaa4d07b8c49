#pragma once

#include "maps/KorytarzeED.h"
#include "maps/Korytarze_Synchro.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TOMapaWektorowa_Mapa;

namespace velmo {
class ReportGridView;
class ZnacznikOtwartegoEdytora;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Korytarze": the corridor editor on the program's own map. The fields, the buttons, the map
// panel in the paint box `Im1` and the two popup menus; what they do is the logic's. Made on first
// use by the main window and kept; other windows make their own for a save and free it.
class TOKorytarzeED : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 45;
    static constexpr int kPasek = 200; // the column of fields right of the map

    explicit TOKorytarzeED(QWidget *parent = nullptr, std::unique_ptr<TOBXML_Korytarze> tabela = {});
    ~TOKorytarzeED() override;

    TKorytarzeEDLogika Logika;
    TOMapaWektorowa_Mapa *Mapa = nullptr;

    QLineEdit *eNazwa = nullptr, *eMaxD = nullptr;
    QToolButton *SpeedButton1 = nullptr, *BitBtn1 = nullptr, *BitBtn7 = nullptr, *sbWstawPocz = nullptr,
                *sbWstawKon = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label7 = nullptr, *lTrasaDystans = nullptr, *Image1 = nullptr;
    QPlainTextEdit *eOpis = nullptr;
    QPushButton *Button4 = nullptr, *Button3 = nullptr, *bZast = nullptr, *Button2 = nullptr,
                *Button6 = nullptr, *Button5 = nullptr, *Button7 = nullptr, *bSzukAdr = nullptr,
                *bPokAdr = nullptr, *bPokObs = nullptr;
    QGroupBox *gbWstaw = nullptr;
    QWidget *Im1 = nullptr;
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr;
    QAction *Punktporednitrasy1 = nullptr, *Dodajpunkt1 = nullptr;
    QTimer TiPokazAll;

    // The general menu prepared as its opening does (the shots, the tests).
    void PrzygotujMenuOgolne(QPoint kursor);
    void OdswiezPola();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zbudujMenu();
    void pomaluj();
    void ulozOkno();
    void image1Click();
    void pokazObszar();
    void synchronizacja();
    void nowyNaBazieAdresow();

    std::unique_ptr<velmo::ZnacznikOtwartegoEdytora> m_otwarty;
    bool m_ustawianie = false;
};

// "Wstaw przed": where a new intermediate point goes. A double click on an entry closes it with
// that entry's index; any other closing gives -1.
class TOKorytarzWstawPunkt : public QDialog
{
    Q_OBJECT
public:
    TOKorytarzWstawPunkt(int n, QWidget *parent = nullptr);
    QListWidget *ListBox1 = nullptr;
    int Wynik = -1;

protected:
    void showEvent(QShowEvent *event) override;
};

// "Synchronizacja": the corridors of an editor's table with their marks and the exchange with the
// server. Shown modally by the editors on their own table.
class TOKorytarze_Synchro : public QDialog
{
    Q_OBJECT
public:
    explicit TOKorytarze_Synchro(TOBXML_Korytarze &tabela, QWidget *parent = nullptr,
                                 TKorytarzeSynchroLogika::TUslugi uslugi = {});
    ~TOKorytarze_Synchro() override;

    TKorytarzeSynchroLogika Logika;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QPushButton *Button4 = nullptr, *bZaznaczALL = nullptr, *bOdznaczALL = nullptr, *Button1 = nullptr,
                *Button5 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pokazWiersze();
};

namespace velmo {
// The main window's "Korytarze" (the window registered for its command).
void registerCorridorEditorWindow();
// The background import imported corridors: the main window's editor, when made, reloads its table.
void przeladujEdytorKorytarzy();
} // namespace velmo
