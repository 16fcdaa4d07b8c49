#pragma once

#include "planning/PlanyTras_DefTrasaMapaLogika.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;
class TPlanyTras_DefLogika;

// "Edycja planu na mapie": the route plan editor's working list of checkpoints on the program's
// own map. The map `Im1` fills the window but for the checkpoint list at the right edge and the
// tool pages under it. What the controls do is the logic's (`Logika`); the window shows it. The
// editor creates it on its logic, sets `TylkoPodglad`, shows it modally, reads `Zatwierdzono`.
class TOPlanyTras_DefTrasaMapa : public QDialog
{
    Q_OBJECT
public:
    // "Mapa" of the editor: the area centres computed, the window shown modally on the working
    // list in the editor's read-only mode; true when it reported a change (closed with "Zamknij"
    // outside the read-only mode).
    static bool Otworz(TPlanyTras_DefLogika &edytor, QWidget *parent);
    // How Otworz shows the window: modally (none set), or the installed function, which tests use
    // to drive the window instead of a modal loop (pass nothing to go back).
    using Pokazanie = std::function<void(TOPlanyTras_DefTrasaMapa &)>;
    static void ustawPokazanie(Pokazanie pokazanie);

    explicit TOPlanyTras_DefTrasaMapa(TPlanyTras_DefLogika &edytor, QWidget *parent = nullptr);
    ~TOPlanyTras_DefTrasaMapa() override;

    TPlanyTras_DefTrasaMapaLogika Logika;
    bool &TylkoPodglad;
    bool &Zatwierdzono;

    // The controls, under their names.
    QWidget *Im1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton4 = nullptr;
    QPushButton *Button1 = nullptr, *Button5 = nullptr, *bSzukaj = nullptr;
    QTabWidget *Zakladki = nullptr;
    QToolButton *SBSel = nullptr, *XPSpeedButton10 = nullptr, *SpeedButton2 = nullptr,
                *SpeedButton3 = nullptr, *sbOdl = nullptr, *sbSat = nullptr,
                *XPSpeedButton1 = nullptr;
    QSlider *sbSkala = nullptr;
    QLabel *lOdl = nullptr, *lwsp = nullptr, *lwsp2 = nullptr;
    QCheckBox *cbObszary = nullptr, *cbObszaryS = nullptr;
    QLineEdit *eSzukLatNS2 = nullptr, *eSzukLonEW2 = nullptr;
    QFrame *pObszMysz = nullptr;
    QLabel *ImObszMysz = nullptr, *lObszMysz = nullptr;
    QListWidget *lbObszMysz = nullptr;
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr;
    QAction *Tworzobszar1 = nullptr, *Edytujobszar1 = nullptr, *Wskaznamapie1 = nullptr,
            *Usunpunkt1 = nullptr;
    QTimer Timer1, TiSkala;

    // The handlers, as the controls call them (tests call them too).
    void FormShow();
    void OdswiezListe();
    int WybranyCheckpoint() const;
    void PrzesunClick(int kierunek); // SpeedButton1 -1, SpeedButton4 +1
    void PrzygotujMenu();            // PopupMenu1 as it opens
    void PrzygotujMenuListy();       // PopupMenu2 as it opens
    // The hovered area dropped on the list at a position of its viewport.
    bool UpuscNaLiscie(QPoint pozycja);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zbuduj();
    void uloz();
    void trybPodgladu();
    void zoom(QToolButton *przycisk, bool plus);
    void zacznijPrzeciaganie();

    QPoint m_startPrzeciagania;
    bool m_przeciaganieUzbrojone = false;
};
