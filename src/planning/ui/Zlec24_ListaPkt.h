#pragma once

#include "planning/Zlec24_ListaPkt.h"

#include <QDialog>

class QPushButton;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Lista punktów": the points of one daily order with arrivals, distances, share done and the
// planned and predicted times. The current-state view opens it modally for an analysed order;
// the user may drag the columns, and their order is kept for the next opening.
class TOZlec24_ListaPkt : public QDialog
{
    Q_OBJECT
public:
    explicit TOZlec24_ListaPkt(QWidget *parent = nullptr);
    ~TOZlec24_ListaPkt() override;

    // The order shown; set before showing. The window only reads it.
    void UstawStan(const TRekXMLZlec24StanAkt &stan);
    const Zlec24_ListaPkt::TKolejnosc &Kolumny() const { return m_kolumny; }
    // The widths fitted to the texts; the window as wide as the columns when the screen allows.
    void Dopasuj();
    // The user dragged the column at display position `z` to `na`.
    void KolumnaPrzesunieta(int z, int na);

    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ustawSiatke();

    TRekXMLZlec24StanAkt m_stan;
    Zlec24_ListaPkt::TKolejnosc m_kolumny;
    bool m_przesuwanie = false;
};
