/*
 * Turns the orders of a reading into a two-level grid: column tables, functions that make a cell's
 * text or sort value from a record, a tree model and a sorting proxy over it. The model keeps no
 * rows and asks its two callbacks for the count and the records when needed, so Odswiez has to
 * follow a change of the list. A cell request goes through Miejsce, which tells order, heading and
 * stage rows apart, and data then takes the text for that level. The proxy compares only orders by
 * value.
 */
#include "planning/NW_RaportZlecenOkno.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "reporting/output/GridModel.h"
#include "reporting/output/WydrukSiatek.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

namespace NW_RaportZlecenOkno {

namespace {

const QColor kTloNaglowkaEtapow(226, 230, 238);

} // namespace

// A column's position here has to equal its KolumnaZlecenia value, because headerData and the
// width functions index the table by model column; with a row missing they would read past its
// end. idWartosci is a separate numbering: "Start" stands at position 3 with id 1.
const std::vector<TKolumnaRaportu> &KolumnyZlecen()
{
    using R = RodzajWartosci;
    static const std::vector<TKolumnaRaportu> k = {
            {"CID_COMM_ID", QStringLiteral("Nr Zlecenia"), 0, R::Tekst, 80, 120},
            {"CID_COMM_VEHICLE", QStringLiteral("Pojazd"), 2, R::Tekst, 80, 120},
            {"CID_COMM_DRIVER", QStringLiteral("Kierowca"), 3, R::Tekst, 100, 150},
            {"CID_COMM_START_DATE", QStringLiteral("Start"), 1, R::DataCzas, 80, 120},
            {"CID_COMM_END_DATE", QStringLiteral("Koniec"), 6, R::DataCzas, 80, 120},
            {"CID_COMM_STATUS", QStringLiteral("Status"), 5, R::Tekst, 100, 100},
            {"CID_COMM_PROGRESS", QStringLiteral("Postep"), 7, R::Tekst, 80, 80},
            {"CID_COMM_FUEL_USAGE", QStringLiteral("Zużycie paliwa"), 8, R::Liczba, 50, 50},
            {"CID_COMM_ACT_DISTANCE", QStringLiteral("Dystans"), 9, R::Calkowita, 100, 100},
            {"CID_COMM_PLANNED_DISTANCE", QStringLiteral("Planowy dystans"), 10, R::Calkowita, 100,
             100},
    };
    return k;
}

// The rows follow KolumnaEtapu. data takes the heading row's captions by position, so a row moved
// without its enum value would put its caption over another field's texts.
const std::vector<TKolumnaRaportu> &KolumnyEtapow()
{
    using R = RodzajWartosci;
    static const std::vector<TKolumnaRaportu> k = {
            {"CID_COMM_STAGE_NAME", QStringLiteral("Etap"), 1, R::Tekst, 100, 180},
            {"CID_COMM_STAGE_ACT_DATE", QStringLiteral("Czas realizacji"), 3, R::DataCzas, 80, 150},
            {"CID_COMM_STAGE_DATE", QStringLiteral("Planowy czas realizacji"), 4, R::DataCzas, 80,
             150},
            {"CID_COMM_STAGE_ADDRESS", QStringLiteral("Adres"), 2, R::Tekst, 150, 300},
            {"CID_COMM_STAGE_STATUS", QStringLiteral("Status"), 5, R::Tekst, 100, 300},
    };
    return k;
}

// Where both levels have a column the larger width wins: column 0 is 120 for orders and 180 for
// stages, so 180. Columns 5 to 9 exist only for orders; a column outside both tables gives 0.
int SzerokoscKolumny(int kolumna)
{
    int w = 0;
    if (kolumna >= 0 && kolumna < kKolumnZlecenia)
        w = KolumnyZlecen()[std::size_t(kolumna)].szerokosc;
    if (kolumna >= 0 && kolumna < kKolumnEtapu)
        w = std::max(w, KolumnyEtapow()[std::size_t(kolumna)].szerokosc);
    return w;
}

int MinSzerokoscKolumny(int kolumna)
{
    int w = 0;
    if (kolumna >= 0 && kolumna < kKolumnZlecenia)
        w = KolumnyZlecen()[std::size_t(kolumna)].minSzerokosc;
    if (kolumna >= 0 && kolumna < kKolumnEtapu)
        w = std::max(w, KolumnyEtapow()[std::size_t(kolumna)].minSzerokosc);
    return w;
}

QString TekstCzasu(TDateTime t)
{
    if (t == 0)
        return {};
    return QString::fromLatin1(Robocze::DataCzasTekst(t));
}

QString TekstPaliwa(float litry)
{
    return QString::asprintf("%.1fL", double(litry));
}

QString TekstDystansu(int km)
{
    return QString::asprintf("%dkm", km);
}

QString TekstPostepu(int zrobione, int wszystkie)
{
    return QString::asprintf("%d/%d", zrobione, wszystkie);
}

QString TekstZlecenia(const TCommisionRec &z, int kolumna)
{
    switch (kolumna) {
    case CID_COMM_ID:
        return z.CommisionNo;
    case CID_COMM_VEHICLE:
        return z.VehicleName;
    case CID_COMM_DRIVER:
        return z.DriverName;
    case CID_COMM_START_DATE:
        return TekstCzasu(z.Start);
    case CID_COMM_END_DATE:
        return TekstCzasu(z.End);
    case CID_COMM_STATUS:
        return NW_RaportZlecenDane::NazwaStatusuZlecenia(z.Status);
    case CID_COMM_PROGRESS:
        return TekstPostepu(z.DoneCount, z.StageCount);
    case CID_COMM_FUEL_USAGE:
        return TekstPaliwa(z.FuelUsed);
    case CID_COMM_ACT_DISTANCE:
        return TekstDystansu(z.Distance);
    case CID_COMM_PLANNED_DISTANCE:
        return TekstDystansu(z.PlannedDistance);
    default:
        return {};
    }
}

// Values are typed where text would sort wrongly: as text "1000km" comes before "200km", as int it
// does not. Columns without a case, such as the vehicle or the status, use their cell text.
QVariant WartoscZlecenia(const TCommisionRec &z, int kolumna)
{
    switch (kolumna) {
    case CID_COMM_ID:
        return z.SortKey; // the number's day before its sequence: sorts by day
    case CID_COMM_START_DATE:
        // A missing time becomes an invalid variant, so that a reader gets no value rather than
        // the number 0.
        return z.Start == 0 ? QVariant() : QVariant(double(z.Start));
    case CID_COMM_END_DATE:
        return z.End == 0 ? QVariant() : QVariant(double(z.End));
    case CID_COMM_FUEL_USAGE:
        return double(z.FuelUsed);
    case CID_COMM_ACT_DISTANCE:
        return int(z.Distance);
    case CID_COMM_PLANNED_DISTANCE:
        return int(z.PlannedDistance);
    default:
        return TekstZlecenia(z, kolumna);
    }
}

QString TekstEtapu(const TCommisonStageRec &e, int kolumna)
{
    switch (kolumna) {
    case CID_COMM_STAGE_NAME:
        return e.Name;
    case CID_COMM_STAGE_ACT_DATE:
        return TekstCzasu(e.ActualTime);
    case CID_COMM_STAGE_DATE:
        return TekstCzasu(e.PlannedArrival);
    case CID_COMM_STAGE_ADDRESS:
        return e.Address;
    case CID_COMM_STAGE_STATUS:
        return NW_RaportZlecenDane::NazwaStatusuEtapu(e.Status);
    default:
        return {};
    }
}

// The clamp settles a StageCount that disagrees with the list: 5 with 3 stages held gives 3, a
// negative count gives 0. rowCount and data both use it, so the rows offered match the stages that
// can be read.
int LiczbaEtapow(const TCommisionRec &z)
{
    return std::clamp<int>(z.StageCount, 0, int(z.Stages.size()));
}

// No range check: i has to lie in 0..LiczbaEtapow(z)-1, which data tests before the call.
const TCommisonStageRec &Etap(const TCommisionRec &z, int i)
{
    return z.Stages[std::size_t(i)];
}

QStringList TytulyWydruku(TDateTime od, TDateTime do_)
{
    return {QStringLiteral("Wygenerowany przez: GPS VELMO"), QStringLiteral("Raport zleceń"),
            QStringLiteral("Okres: od ") + QString::fromLatin1(Robocze::DataTekst2(od))
                    + QStringLiteral(" do ") + QString::fromLatin1(Robocze::DataTekst2(do_))};
}

// --- the tree ------------------------------------------------------------------------------------

// The internal id of an index: 0 for an order row, the order's position + 1 for its children.
TModelRaportuZlecen::TModelRaportuZlecen(QObject *parent)
    : QAbstractItemModel(parent)
{}

// The reset makes the indexes given out before invalid. A child's index carries its order's
// position, which may belong to another order in the new list.
void TModelRaportuZlecen::Odswiez()
{
    beginResetModel();
    endResetModel();
}

int TModelRaportuZlecen::zlecen() const
{
    return LiczbaZlecen ? std::max(0, LiczbaZlecen()) : 0;
}

// The range is tested before the callback runs, so it is not asked for a position outside the
// count. The result can be null, and callers test it.
const TCommisionRec *TModelRaportuZlecen::zlecenie(int i) const
{
    return i >= 0 && i < zlecen() && Zlecenie ? Zlecenie(i) : nullptr;
}

// Decodes what index put in: internal id 0 is an order row; id 3 is a child of the order at
// position 2, where row 0 is the heading and row 1 is stage 0. An invalid index gives -1 in both
// fields, so etap -1 means an order only when zlecenie is not negative.
TModelRaportuZlecen::TMiejsce TModelRaportuZlecen::Miejsce(const QModelIndex &i) const
{
    // An index of the sorting proxy belongs to another model and has to be mapped to the source
    // before it comes here.
    if (!i.isValid() || i.model() != this)
        return {};
    if (i.internalId() == 0)
        return {i.row(), -1};
    const int z = int(i.internalId()) - 1;
    return {z, i.row() == 0 ? kWierszNaglowka : i.row() - 1};
}

QModelIndex TModelRaportuZlecen::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= kKolumnModelu)
        return {};
    if (!parent.isValid())
        return row < zlecen() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    if (parent.internalId() != 0 || parent.model() != this)
        return {};
    const TCommisionRec *z = zlecenie(parent.row());
    if (!z || row >= rowCount(parent))
        return {};
    // The + 1 keeps the children of the first order apart from the order rows, whose id is 0.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex TModelRaportuZlecen::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

// An order with 3 stages has 4 rows, the heading included; one without stages has none, so no
// heading stands alone. Only column 0 has children, the usual convention of Qt trees.
int TModelRaportuZlecen::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return zlecen();
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    const TCommisionRec *z = zlecenie(parent.row());
    const int n = z ? LiczbaEtapow(*z) : 0;
    return n > 0 ? n + 1 : 0;
}

int TModelRaportuZlecen::columnCount(const QModelIndex &) const
{
    return kKolumnModelu;
}

QVariant TModelRaportuZlecen::data(const QModelIndex &index, int role) const
{
    const TMiejsce m = Miejsce(index);
    const TCommisionRec *z = zlecenie(m.zlecenie);
    // This test also stops an invalid index, which Miejsce reports with etap -1 just like an order
    // row.
    if (!z)
        return {};
    const int c = index.column();
    if (m.etap == -1) {
        switch (role) {
        case Qt::DisplayRole:
        case velmo::grid::ExportTextRole:
            return TekstZlecenia(*z, c);
        case velmo::grid::RawValueRole:
            return WartoscZlecenia(*z, c);
        case velmo::grid::ColumnIdRole:
            return c;
        case Qt::TextAlignmentRole:
            // Relies on the enum's order: the fuel and the two distances are its last columns, 7
            // to 9. headerData aligns their captions by the same test.
            return c >= CID_COMM_FUEL_USAGE ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                            : QVariant();
        default:
            return {};
        }
    }
    if (m.etap == kWierszNaglowka) {
        // The row spans all ten model columns but has five captions; the others stay empty and
        // without background.
        const QString naglowek
                = c < kKolumnEtapu ? KolumnyEtapow()[std::size_t(c)].naglowek : QString();
        switch (role) {
        case Qt::DisplayRole:
        case velmo::grid::ExportTextRole:
            return naglowek;
        case velmo::wydruk::kRolaWierszaPodpisow:
            return true;
        case Qt::BackgroundRole:
            return c < kKolumnEtapu ? QVariant(QBrush(kTloNaglowkaEtapow)) : QVariant();
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        default:
            return {};
        }
    }
    if (m.etap < 0 || m.etap >= LiczbaEtapow(*z))
        return {};
    const TCommisonStageRec &e = Etap(*z, m.etap);
    switch (role) {
    case Qt::DisplayRole:
    case velmo::grid::ExportTextRole:
    // A stage's raw value is simply its text, as lessThan orders stages by row and does not
    // compare their values.
    case velmo::grid::RawValueRole:
        return TekstEtapu(e, c);
    case velmo::grid::ColumnIdRole:
        return c < kKolumnEtapu ? QVariant(c) : QVariant();
    default:
        return {};
    }
}

QVariant TModelRaportuZlecen::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kKolumnZlecenia)
        return {};
    if (role == Qt::DisplayRole)
        return KolumnyZlecen()[std::size_t(section)].naglowek;
    if (role == velmo::grid::ColumnIdRole)
        return section;
    if (role == Qt::TextAlignmentRole && section >= CID_COMM_FUEL_USAGE)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TModelRaportuZlecen::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // read-only: selectable, never editable
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// --- sorting ----------------------------------------------------------------------------------

TSortowanieRaportuZlecen::TSortowanieRaportuZlecen(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(velmo::grid::RawValueRole);
}

// The proxy sorts the rows under each parent separately, so both sides share a parent and testing
// the left one is enough.
bool TSortowanieRaportuZlecen::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (left.parent().isValid()) {
        // the proxy reverses the comparison of a descending sort: the stages stay as they are
        const bool przed = left.row() < right.row();
        // In a descending sort the proxy exchanges the sides: for rows 1 and 2 it asks lessThan(2,
        // 1), where przed is false and its negation true, so row 1 stays first.
        return sortOrder() == Qt::AscendingOrder ? przed : !przed;
    }
    const int w = velmo::grid::compareRaw(left.data(velmo::grid::RawValueRole),
                                          right.data(velmo::grid::RawValueRole));
    // equal values keep the order of the reading
    return w != 0 ? w < 0 : left.row() < right.row();
}

} // namespace NW_RaportZlecenOkno
