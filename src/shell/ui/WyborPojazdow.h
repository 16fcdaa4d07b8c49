#pragma once

#include "core/PomoceVL.h"
#include "core/StartupSequence.h"
#include "shell/WyborPojazdow.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

// The rows of the older picker as the table shows them: the header in RGB(199,0,66), marked rows
// white on RGB(150,150,200), the others alternating RGB(200,200,255) and RGB(220,220,255).
class TWyborPojazdowStaryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TWyborPojazdowStaryModel(velmo::OlderVehiclePicker &p, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void odswiez();
    std::array<QString, 5> Naglowki;

private:
    velmo::OlderVehiclePicker &m_p;
};

// "Wybór pojazdów": the older picker, pre-created at start and opened by nothing.
class TOWyborPojazdow : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOWyborPojazdow(QWidget *parent = nullptr);

    velmo::OlderVehiclePicker Dane;
    std::array<QListWidget *, 4> lbKategoria{};
    std::array<QLabel *, 4> lKategoria{};
    std::array<QPushButton *, 4> sbWyb{}, sbCzysc{};
    QTableView *Ekran = nullptr;
    TWyborPojazdowStaryModel *Model = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *sbOdswiez = nullptr, *sbOpcje = nullptr, *sbOK = nullptr, *sbAnuluj = nullptr;

    void Odswiez();
    void OpcjeClick();
    void OKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void naglowki();
    void wypelnijListe(int k);
    PomoceVL::Slownik m_slownik;
};

// "Parametry wyboru pojazdów": which four kinds the picker's columns show.
class TOWyborPojazdowOpcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOWyborPojazdowOpcje(QWidget *parent = nullptr);
    velmo::TWyborPojazdowOpcjeLogika Logika;
    std::array<QCheckBox *, 7> Pola{};
    QPushButton *sbOK = nullptr, *sbAnuluj = nullptr;
    void Ustaw(const std::array<std::int32_t, 4> &kolumny);
};

// "TOWyborZBazyWielu_X": the multi-select pick list of table rows.
class TOWyborZBazyWielu_X : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOWyborZBazyWielu_X(QWidget *parent = nullptr);
    std::vector<velmo::TWierszListyWielu> Wiersze;
    std::vector<velmo::TRekWybranyPojazd> Wynikowe; // the ids chosen (second word 0)
    int Wynik = -1;
    QListWidget *ListBox1 = nullptr;
    QPushButton *sb1 = nullptr, *sb2 = nullptr, *sb3 = nullptr;
    void Zatwierdz();

protected:
    void showEvent(QShowEvent *event) override;
};

namespace velmo {
void registerOlderPickerShots();
}
