#pragma once

#include "maps/ObszarySynchronizacja.h"

#include <QDialog>

#include <memory>

class QPushButton;
class TOBXML_Obszary;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Synchronizacja obszarów", behind the area editor's "Eksportuj obszary na serwer": the areas of
// the editor's table with their kinds, the choice, the export in batches and the deletion on the
// server. The list, the choice and the transfers are the logic's.
class TOObszarySynchronizacja : public QDialog
{
    Q_OBJECT
public:
    TOObszarySynchronizacja(TOBXML_Obszary &tabela, QWidget *parent = nullptr,
                            TObszarySynchronizacjaLogika::TUslugi uslugi = {});
    ~TOObszarySynchronizacja() override;

    TObszarySynchronizacjaLogika Logika;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QPushButton *bZaznaczALL = nullptr, *bOdznaczALL = nullptr, *Button4 = nullptr,
                *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pokazWiersze();
    bool m_pokazywanie = false;
};

// Installs the window into the area editor's logic.
class TEdycjaObszarowLogika;
void zainstalujSynchronizacjeObszarow(TEdycjaObszarowLogika &logika, QWidget *rodzic);
