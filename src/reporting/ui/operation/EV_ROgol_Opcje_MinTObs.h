#pragma once

#include "reporting/operation/EV_ROgol_Opcje_MinTObs.h"

#include <QDialog>
#include <QHeaderView>

class QLineEdit;
class QPushButton;
class QTableView;

// The small borderless entry window of one value: Enter accepts (flag 1), Esc closes.
class TOWprowadzTekst2 : public QDialog
{
    Q_OBJECT
public:
    explicit TOWprowadzTekst2(QWidget *parent = nullptr);
    QLineEdit *Edit1 = nullptr;
    int Zaakceptowano = 0;
    // Centres the window on a point of the screen.
    void Wysrodkuj(const QPoint &globalPos);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The grid header of the minimum stay list: the red two-colour gradient with white text.
class TMinCzasHeader : public QHeaderView
{
    Q_OBJECT
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

// "Minimalny czas pobytu w obszarach": every area with its minimum stay, edited one value at a
// time (double click or Enter opens TOWprowadzTekst2) or for the selected rows ("Dla wybranych:").
class TOEV_ROgol_Opcje_MinTObs : public QDialog
{
    Q_OBJECT
public:
    explicit TOEV_ROgol_Opcje_MinTObs(QWidget *parent = nullptr);
    ~TOEV_ROgol_Opcje_MinTObs() override;

    velmo::MinStayList Lista;
    std::uint8_t Zaakceptowano = 0;

    QTableView *Ekran = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *bDlaWybranych = nullptr;
    QPushButton *bZaznacz = nullptr;
    QPushButton *bOdznacz = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

    // Edits the value of the current row (nothing when it holds no entry); the entry window is
    // centred on `at` (screen coordinates).
    void EdytujBiezacy(const QPoint &at);
    // The button beside "Dla wybranych:": the field's time into every row of the selection (the
    // current row counts when nothing else is selected).
    void UstawDlaWybranych();
    // The value window; tests replace it (the text typed, nothing when cancelled).
    std::function<std::optional<QString>(const QString &current, const QPoint &at)> zapytajOCzas;
    void odswiez();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Model;
    Model *m_model;
};

namespace velmo {
// "Ustal" of an options dialog: the areas listed with the options' minimum stays, shown modally,
// merged back on "OK". True when merged.
bool editMinimumStays(QWidget *owner, TRekListaIndeks<TRekMinCzasObszaru> &minimumStays);
// The same over the given areas in place of the stored ones.
bool editMinimumStays(QWidget *owner, TRekListaIndeks<TRekMinCzasObszaru> &minimumStays,
                      const std::vector<AreaName> &areas);
} // namespace velmo
