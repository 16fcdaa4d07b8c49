#pragma once

#include "fleet/LMEdycjaKlientowLogika.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TOQarn_DefinicjaObszaruVuzIvivor;

namespace velmo {
class ReportGridView;
namespace grid {
template<class Row>
class RowTableModel;
}
} // namespace velmo

// One grid row of "Klienci": the client's name, phone, description and server id.
struct TWierszKlienta
{
    QString Nazwa, Telefon, Opis;
    std::int32_t XID = 0;
    bool operator==(const TWierszKlienta &) const = default;
};

// "Klienci": the customers with their addresses, edited one at a time, exchanged with the fleet
// server and shown on the embedded map after their addresses were geocoded.
class TLMEdycjaKlientowForm : public QWidget
{
    Q_OBJECT
public:
    explicit TLMEdycjaKlientowForm(QWidget *parent = nullptr, const QString &folder = QString());
    ~TLMEdycjaKlientowForm() override;

    static constexpr int kRodzajOkna = 53;

    TLMEdycjaKlientowLogika Logika;

    QGroupBox *GrupaEdycji = nullptr;
    QLineEdit *NazwaEdit = nullptr, *TelefonEdit = nullptr;
    QPlainTextEdit *OpisMemo = nullptr;
    QTabWidget *Strony = nullptr;
    velmo::ReportGridView *Siatka = nullptr;
    velmo::grid::RowTableModel<TWierszKlienta> *Model = nullptr;
    QWidget *PanelMapy = nullptr;
    TOQarn_DefinicjaObszaruVuzIvivor *Mapa = nullptr;
    QPushButton *bDodaj = nullptr, *bUsun = nullptr, *bZapisz = nullptr, *bUsunWszystkich = nullptr,
                *bEksport = nullptr, *bImport = nullptr, *bPokaz = nullptr, *bZastosuj = nullptr,
                *bZamknij = nullptr;

    // The edit of page k (1..10) by its name: prefix and page number ("KrajEdit3").
    QLineEdit *PoleStrony(const QString &prefiks, int strona) const;

    void GridRefresh();
    void WstawDaneWForme(std::int32_t xid);
    void ResetujPolaFormy();
    // The edits into the logic's fields.
    void PolaDoLogiki();

    void DodajClick();
    void UsunClick();
    void ZapiszClick();
    void UsunWszystkichClick();
    void EksportClick();
    void ImportClick();
    void PokazNaMapieClick();
    void WierszClick(int wiersz);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void utworzKontrolki();
    void rozmiesc();
    void polaZLogiki();
    // Runs a server or map-server action with the buttons held off (a second start refused).
    void zajety(const std::function<void()> &akcja);
    bool m_zajety = false;
    bool m_pokazane = false;
};

// The factory of "TLMEdycjaKlientowForm" for the main window's commands (the command stays
// hidden); tests and shots open the window through it.
void registerClientsWindow();
