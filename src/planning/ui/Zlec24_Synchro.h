#pragma once

#include "planning/Zlec24_Synchro.h"

#include <QDialog>

#include <functional>

class QPushButton;
class TOBXML_Zlec24_Zlec;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Synchronizacja z serwerem" of the daily orders over its logic, on the week view's table: the
// orders' grid with their marks, export, delete and import. Created for one use; the caller shows
// it modally and afterwards rebuilds its week.
class TOZlec24_Synchro : public QDialog
{
    Q_OBJECT
public:
    explicit TOZlec24_Synchro(TOBXML_Zlec24_Zlec &tabela, QWidget *parent = nullptr);
    ~TOZlec24_Synchro() override;

    TZlec24SynchroLogika Logika;

    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QPushButton *Button4 = nullptr;     // "Zaznacz niezsynchronizowane"
    QPushButton *bZaznaczALL = nullptr; // "Zaznacz wszystkie"
    QPushButton *bOdznaczALL = nullptr; // "Odznacz wszystkie"
    QPushButton *Button1 = nullptr;     // "Eksportuj wybrane na serwer ->"
    QPushButton *Button2 = nullptr;     // "Kasuj wybrane i usuń z serwera"
    QPushButton *Button5 = nullptr;     // "Importuj z serwera <-"
    QPushButton *Button3 = nullptr;     // "Zamknij"

    // FormShow without the modal loop (shots, tests).
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

};
