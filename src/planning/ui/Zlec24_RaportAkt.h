#pragma once

#include "planning/Zlec24_RaportAkt.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class TOZlec24_ListaPkt;
class QPushButton;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Podgląd zleceń dobowych": the daily orders the server follows, one row per order with its
// target's planned and predicted arrival, the lateness, the distance left and the share done,
// refreshed 5 s after showing and then every five minutes. Made once by the main window and
// kept. A refresh that fails keeps the rows and says so under the grid.
class TOZlec24_RaportAkt : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 26;

    explicit TOZlec24_RaportAkt(QWidget *parent = nullptr);
    ~TOZlec24_RaportAkt() override;

    Zlec24_RaportAkt::TZlec24RaportAkt &Logika() { return m_logika; }

    void Timer1Timer();
    void bOdswClick();
    void Odswiez();
    // A double click on a data row (1 the first): the order's point list, modal, at the mouse.
    void EkranDblClick(int wiersz, const QPoint &mysz);
    // The grid again from the rows.
    void OdswiezSiatke();
    // The point list of an order, modal at the mouse; replaceable for tests.
    std::function<void(const TRekXMLZlec24StanAkt &stan, const QPoint &mysz)> PokazListePunktow;

    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QPushButton *bOdsw = nullptr, *Button1 = nullptr;
    QLabel *lBlad = nullptr;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void pokazBlad();
    void uloz();

    Zlec24_RaportAkt::TZlec24RaportAkt m_logika;
    bool m_odswiezanie = false;
    QPointer<TOZlec24_ListaPkt> m_listaPkt; // while it is open
};

namespace velmo {
// The factory of the command table ("Zlecenia dobowe" of "Podgląd", feature 5).
void registerDailyOrderStateWindow();
} // namespace velmo

extern TOZlec24_RaportAkt *OZlec24_RaportAkt;
