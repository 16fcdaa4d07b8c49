#pragma once

#include "planning/PlanyTras_DefLogika.h"

#include <QDialog>

class QCheckBox;
class QColorDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
class TModelCheckpointowPlanu;

// "Edycja planu trasy": one route plan at a time with its checkpoint grid, over its logic. The
// calendar and the realisation report create it, set the plan (and the read-only mode), show it
// modally and free it.
class TOPlanyTras_Def : public QDialog
{
    Q_OBJECT
public:
    // `folder`: the table folder (the global state's by default).
    explicit TOPlanyTras_Def(QWidget *parent = nullptr, const QString &folder = QString());
    ~TOPlanyTras_Def() override;

    TPlanyTras_DefLogika Logika;
    std::int32_t &IdPlanu;
    bool &TylkoPodglad;

    std::int32_t NowyPlan() { return Logika.NowyPlan(); }
    std::int32_t PierwszyPlan() const { return Logika.PierwszyPlan(); }

    QLabel *Label1, *Label2, *ImTlo, *ImNap;
    QLineEdit *Edit1, *Edit2, *eIlDni;
    QToolButton *SpeedButton1;
    QCheckBox *cbWTK;
    QTableView *Ekran;
    QMenu *PopupMenu1;
    QAction *Wstawpunkt1;
    QPushButton *Button1, *Button2, *Button3, *Button12, *Button5, *Button8, *Button4, *bZast,
            *Button7, *Button6, *Button9, *Button10, *Button11;

    // FormShow without the modal loop (the shots, the tests).
    void Przygotuj();
    // The controls from the logic after any of its operations.
    void Odswiez();
    int BiezacyWiersz() const; // grid row from 1

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ustawHaki();
    void trybPodgladu();
    void malujProbke(QLabel *swatch, velmo::TColor colour);
    void po(void (TPlanyTras_DefLogika::*operacja)());

    TModelCheckpointowPlanu *m_model = nullptr;
    bool m_odswiezanie = false;
};

// The area picker in its many-areas mode over the local areas, ids given and returned as the
// areas' server ids (the checkpoints' and the report filter's); areas never sent to the server
// cannot be chosen back. False when the picker was cancelled.
bool WybierzObszarySerwerowe(std::vector<std::int32_t> &ids);
