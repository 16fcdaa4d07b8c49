#pragma once

#include "core/StartupSequence.h"
#include "tables/WyborZBazyXML.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

// The picker "Wybierz" with which reports, editors and order windows choose one entry, or mark
// several, from a local table: drivers, daily-order routes, advanced periods or saved routes.
// Created once at start and reused: the caller fills it, sets several mode when it wants it (each
// time: closing ends it), passes the entries to mark in advance, shows it modally and reads
// WybraneId / WybranaNazwa, or Zaznaczone() when WybraneId is 1 in several mode.
class TOWyborZBazyXMLPojedynczy : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOWyborZBazyXMLPojedynczy(QWidget *parent = nullptr);
    ~TOWyborZBazyXMLPojedynczy() override;

    // Filling: each empties the entries first.
    void WypelnijKierowcami();
    void WypelnijTrasami();
    void WypelnijOkresami();
    void WypelnijTrasamiZapisanymi();

    void UstawWieleZaznaczen(bool wiele) { m_model.ustawWieleZaznaczen(wiele); }
    void WyczyscZaznaczone() { m_model.wyczyscZaznaczone(); }
    void DodajZaznaczony(std::int32_t id) { m_model.dodajZaznaczony(id); }
    const std::vector<std::int32_t> &Zaznaczone() const { return m_model.zaznaczone(); }

    // Shows the window modally; the result identifier afterwards.
    std::int32_t ShowModal();
    std::int32_t WybraneId() const { return m_model.wynikId(); }
    QString WybranaNazwa() const { return m_model.wynikNazwa(); }

    velmo::RecordPickerModel &model() { return m_model; }

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QTableView *Ekran = nullptr;
    QPushButton *Button1 = nullptr; // "OK"
    QPushButton *Button2 = nullptr; // "Anuluj"
    QPushButton *Button3 = nullptr; // "Zaznacz wszystko"
    QPushButton *Button4 = nullptr; // "Odznacz wszystko"
    QMenu *PopupMenu1 = nullptr;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void EkranDblClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zastosujFiltr();
    int wierszPod(const QPoint &viewportPos) const;

    velmo::RecordPickerModel m_model;
};

extern TOWyborZBazyXMLPojedynczy *OWyborZBazyXMLPojedynczy;

// The two driver choices of the working-time reports through the program's picker: one driver
// (the id, 0 or less when none or without the picker, and the picker's text), and a group with
// `zaznaczeni` marked in advance (the marked ids, nothing when cancelled or without the picker).
std::pair<std::int32_t, QString> WybierzKierowceZPickera();
std::optional<std::vector<std::int32_t>>
WybierzKierowcowZPickera(const std::vector<std::int32_t> &zaznaczeni);
