#pragma once

#include "fleet/DniSpecSynchroLogika.h"

#include <QDialog>

#include <functional>

class QPushButton;
class TOBXML_DzienSpec;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Synchronizacja" of the special days over its logic, on the calendar's table: the
// days' grid with their marks, export, delete and import. Created for one use; the calendar shows
// it modally and refreshes its list afterwards.
class TODniSpec_Synchro : public QDialog
{
    Q_OBJECT
public:
    // `uslugi`: the server operations (the table's own by default; tests give their own).
    explicit TODniSpec_Synchro(TOBXML_DzienSpec &tabela, QWidget *parent = nullptr,
                               TDniSpecSynchroLogika::TUslugi uslugi = {});
    ~TODniSpec_Synchro() override;

    TDniSpecSynchroLogika Logika;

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
