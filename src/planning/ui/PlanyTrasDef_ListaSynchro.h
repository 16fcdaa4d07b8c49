#pragma once

#include "planning/PlanyTrasDef_ListaSynchroLogika.h"

#include <QDialog>

#include <memory>

class QAction;
class QMenu;
class QTableView;
class TModelListySynchro;

// "Lista synchronizacji": every route plan of the editor's table with its synchronisation state,
// over its logic. The route plan editor sets its plan table, shows the window modally and frees
// it; the table stays the editor's.
class TOPlanyTrasDef_ListaSynchro : public QDialog
{
    Q_OBJECT
public:
    explicit TOPlanyTrasDef_ListaSynchro(TOBXML_PlanyTras &tabela, QWidget *parent = nullptr);
    ~TOPlanyTrasDef_ListaSynchro() override;

    TPlanyTrasDef_ListaSynchroLogika Logika;

    QTableView *Ekran;
    QMenu *PopupMenu1;
    QAction *N1, *N2, *N3;

    // FormShow without the modal loop (the shots, the tests).
    void Przygotuj();
    // The plan rows selected in the grid, from 0, top to bottom.
    std::vector<int> ZaznaczoneWiersze() const;
    // The popup's opening: `N3` from the selection.
    void PopupMenu1Popup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TModelListySynchro *m_model = nullptr;
};
