#pragma once

#include "core/StartupSequence.h"
#include "shell/WyborPojazdow2.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class TOWyborPojazdow2;

// The table of the picker: whole rows, marks by double click, by dragging with the button held,
// by the space key and by Shift with the arrows.
class TWyborPojazdowEkran : public QTableView
{
    Q_OBJECT
public:
    TWyborPojazdowEkran(velmo::VehiclePicker &picker, QWidget *parent = nullptr);
    int biezacyWiersz() const; // the current visible row, -1 none

Q_SIGNALS:
    void zatwierdz();       // Enter, or a double click in the one-vehicle mode
    void listaWidocznych(); // the key Z
    void zaznaczWszystko(); // Ctrl+A, which the table would take for itself

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    velmo::VehiclePicker &m_picker;
    int m_ostatni = -1;
};

// The header row: on RGB(199,0,66) in white, the sort column on navy in bold.
class TWyborPojazdowNaglowek : public QHeaderView
{
    Q_OBJECT
public:
    TWyborPojazdowNaglowek(velmo::VehiclePicker &picker, QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    velmo::VehiclePicker &m_picker;
};

class TWyborPojazdowModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TWyborPojazdowModel(velmo::VehiclePicker &picker, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void odswiez(); // after a filter, a sort or a new showing
    void odswiezZnaczniki();
    std::array<QString, velmo::VehiclePicker::kLiczbaKolumn> Naglowki;
    const QTableView *widok = nullptr;

private:
    velmo::VehiclePicker &m_picker;
};

// "Szczegółowy wybór pojazdów": the one window through which the program's windows choose
// vehicles. Created once at start (OWyborPojazdow2) and reused; the caller sets the settings of
// Dane, shows it modally and reads Dane's results.
class TOWyborPojazdow2 : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOWyborPojazdow2(QWidget *parent = nullptr);
    ~TOWyborPojazdow2() override;

    velmo::VehiclePicker Dane;

    TWyborPojazdowEkran *Ekran = nullptr;
    TWyborPojazdowModel *Model = nullptr;
    std::array<QComboBox *, velmo::VehiclePicker::LiczbaFiltrow> Filtry{};
    std::array<QLabel *, velmo::VehiclePicker::LiczbaFiltrow> Etykiety{};
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    QPushButton *bZaznaczWszystko = nullptr;
    QPushButton *bOdznaczWszystko = nullptr;
    QMenu *PopupMenu = nullptr;

    // The program's plain text window for the list of the key Z (replaceable for tests).
    std::function<void(const QString &caption, const QStringList &lines)> pokazTekst;

    void WyczyscWybor() { Dane.WyczyscWybor(); }
    // The several-vehicles choice with none left out, started empty, shown modally: true when it
    // was confirmed (the chosen vehicles are then in Dane).
    bool WybierzWiele();
    // The same, started with these vehicle ids chosen.
    bool WybierzWiele(const std::vector<std::int32_t> &obecne);
    void WybierzWszystkie() { Dane.WybierzWszystkie(); }
    void Filtruj();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wczytajTeksty();
    void wypelnijFiltry();
    void ok();
    void zaznaczWszystkie(bool on);
    bool m_wypelnianie = false;
};

extern TOWyborPojazdow2 *OWyborPojazdow2;

namespace velmo {
// Several vehicles through the shared picker, opened with `lista` marked: the chosen ids in the
// picker's order; nothing when the choice was cancelled or the picker does not exist.
std::optional<std::vector<std::int32_t>>
wybierzPojazdyWspolne(const std::vector<std::int32_t> &lista);
} // namespace velmo
