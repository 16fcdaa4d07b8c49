#pragma once
// What the orders report window shows, headless: the order and stage columns of its master-detail
// grid with their names, captions and widths, the cell texts, and the tree model over the orders
// of a reading: every order a top-level row, its children a heading row with the stage columns'
// captions followed by its stages. The window (planning/ui/NW_RaportZlecen.h) holds the controls.

#include "core/DateTime.h"
#include "orders/NW_RaportZlecenDane.h"

#include <QAbstractItemModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <vector>

namespace NW_RaportZlecenOkno {

// The order columns, in their order.
enum KolumnaZlecenia : int {
    CID_COMM_ID = 0,
    CID_COMM_VEHICLE,
    CID_COMM_DRIVER,
    CID_COMM_START_DATE,
    CID_COMM_END_DATE,
    CID_COMM_STATUS,
    CID_COMM_PROGRESS,
    CID_COMM_FUEL_USAGE,
    CID_COMM_ACT_DISTANCE,
    CID_COMM_PLANNED_DISTANCE,
    kKolumnZlecenia
};

// The stage columns, in their order; they stand in the first model columns of the stage rows.
enum KolumnaEtapu : int {
    CID_COMM_STAGE_NAME = 0,
    CID_COMM_STAGE_ACT_DATE,
    CID_COMM_STAGE_DATE,
    CID_COMM_STAGE_ADDRESS,
    CID_COMM_STAGE_STATUS,
    kKolumnEtapu
};

enum class RodzajWartosci { Tekst, DataCzas, Liczba, Calkowita };

struct TKolumnaRaportu
{
    const char *nazwa;
    QString naglowek;
    int idWartosci; // the id that selects the record's value
    RodzajWartosci rodzaj;
    int minSzerokosc;
    int szerokosc;
};

const std::vector<TKolumnaRaportu> &KolumnyZlecen();
const std::vector<TKolumnaRaportu> &KolumnyEtapow();

// The number of model columns: the wider of the two levels.
constexpr int kKolumnModelu
        = int(kKolumnZlecenia) > int(kKolumnEtapu) ? int(kKolumnZlecenia) : int(kKolumnEtapu);
// The screen width of a model column: wide enough for both levels' columns standing in it.
int SzerokoscKolumny(int kolumna);
int MinSzerokoscKolumny(int kolumna);

// "yyyy-mm-dd hh:mm:ss"; empty for 0 (no time).
QString TekstCzasu(TDateTime t);
QString TekstPaliwa(float litry);                  // "%.1fL"
QString TekstDystansu(int km);                     // "%dkm"
QString TekstPostepu(int zrobione, int wszystkie); // "%d/%d"

// The cell text of an order column and its value for sorting and export.
QString TekstZlecenia(const TCommisionRec &z, int kolumna);
QVariant WartoscZlecenia(const TCommisionRec &z, int kolumna);
QString TekstEtapu(const TCommisonStageRec &e, int kolumna);

// The stages of an order that the grid shows: its StageCount, never beyond the list it holds.
int LiczbaEtapow(const TCommisionRec &z);
const TCommisonStageRec &Etap(const TCommisionRec &z, int i);

// The report's print titles.
QStringList TytulyWydruku(TDateTime od, TDateTime do_);

// The master-detail tree: top-level rows the orders, under an order with stages one heading row
// (the stage captions, velmo::wydruk::kRolaWierszaPodpisow true) and then its stages. Read-only.
// The orders come through the accessors, so that the model follows the reading's list without
// copying it; the owner calls Odswiez() after the list changed.
class TModelRaportuZlecen : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TModelRaportuZlecen(QObject *parent = nullptr);

    std::function<int()> LiczbaZlecen;
    std::function<const TCommisionRec *(int)> Zlecenie;

    // The rows read again (a reset: every computation replaces all rows).
    void Odswiez();

    // What a row is: an order (etap -1), the heading of its stages (etap -2) or a stage.
    struct TMiejsce
    {
        int zlecenie = -1;
        int etap = -1;
    };
    TMiejsce Miejsce(const QModelIndex &i) const;
    static constexpr int kWierszNaglowka = -2;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const TCommisionRec *zlecenie(int i) const;
    int zlecen() const;
};

// The orders sorted by a column's value (the order number by its day first); the rows under an
// order keep their order, the captions first, whichever way the orders go. Without a sort
// column the orders stand as read.
class TSortowanieRaportuZlecen : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TSortowanieRaportuZlecen(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

} // namespace NW_RaportZlecenOkno
