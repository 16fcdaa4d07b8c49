/*
 * Backs an editable grid of driver charges by holding each charge twice, as a table record that is
 * stored and exchanged with the server, and as a display row carrying the driver's names. Row i
 * must stand for record i, so inserts and deletions change both lists at the same position. A grid
 * edit passes through setData and SetValue into the row, and copyToRecord then rewrites and stamps
 * the record. Reloads and imports go the other way, with Fill making the rows again from the
 * records. Edits and inserts stay in memory until the table is saved.
 */
#include "costs/EdycjaObciazenKierowcowLogika.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Numbers.h"
#include "platform/UiServices.h"
#include "tables/OgolnaBazaXML.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <optional>

using velmo::grid::ColumnSpec;
using velmo::grid::ValueKind;

namespace {

// The entries must stay in the order of the Kolumna enum, because the amount column is later
// picked by using its identifier as a vector index: kAmount is 4 and "Kwota" is the fifth entry.
std::vector<ColumnSpec> obciazeniaKolumny()
{
    const auto col = [](int id, const char *caption, int width, ValueKind kind, bool visible = true,
                        Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter) {
        ColumnSpec c;
        c.id = id;
        c.caption = QString::fromUtf8(caption);
        c.widthHint = width;
        c.kind = kind;
        c.visibleByDefault = visible;
        c.alignment = al;
        return c;
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<ColumnSpec> c{
            col(TCostDataSource::kXID, "Id", 20, ValueKind::Integer, false, right),
            col(TCostDataSource::kDriverId, "KierId", 50, ValueKind::Integer, false, right),
            col(TCostDataSource::kSurname, "Nazwisko", 160, ValueKind::Text),
            col(TCostDataSource::kName, "Imię", 160, ValueKind::Text),
            col(TCostDataSource::kAmount, "Kwota", 50, ValueKind::Real, true, right),
            col(TCostDataSource::kTopic, "Temat", 100, ValueKind::Text),
            col(TCostDataSource::kNotes, "Uwagi", 100, ValueKind::Text),
            col(TCostDataSource::kLoaner, "Obciążający", 50, ValueKind::Text),
            col(TCostDataSource::kMonth, "Miesiąc", 60, ValueKind::Integer),
            col(TCostDataSource::kYear, "Rok", 60, ValueKind::Integer, true, right),
            col(TCostDataSource::kType, "Typ", 60, ValueKind::Text),
    };
    c[TCostDataSource::kAmount].decimals = 2;
    return c;
}

// An amount typed with "," or "." as its decimal separator.
std::optional<double> obciazeniaKwota(const QVariant &v)
{
    // A value that is already numeric is taken as it is; the rest is read as text, so "12,50"
    // becomes "12.50" and then 12.5.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
        return v.toDouble();
    QByteArray t = velmo::toCp1250(v.toString());
    t.replace(',', '.');
    return velmo::parseDouble(t, '.');
}

// Text is trimmed first, so " 7 " reads as 7; text that is not a whole number gives no value,
// which SetValue turns into a refusal.
std::optional<std::int32_t> obciazeniaLiczba(const QVariant &v)
{
    if (v.typeId() == QMetaType::Int)
        return v.toInt();
    return velmo::parseInt32(v.toString().trimmed());
}

} // namespace

// The list is built once and shared by reference. Month m sits at index m - 1, so callers check
// the range 1 to 12 before indexing.
const QStringList &NazwyMiesiecyObciazen()
{
    static const QStringList nazwy{
            QStringLiteral("Styczeń"),     QStringLiteral("Luty"),     QStringLiteral("Marzec"),
            QStringLiteral("Kwiecień"),    QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),
            QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
            QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
    return nazwy;
}

TCostDataSource::TCostDataSource(const QString &folderTabel, QObject *parent)
    : ReportTableModel(obciazeniaKolumny(), parent)
    , m_kierowcy(std::make_unique<TOBXML_Kierowcy>(nullptr, folderTabel))
    , m_koszty(std::make_unique<TOBXML_KierowcyKoszty>(nullptr, folderTabel))
{
    // The server's drivers are merged only after the local table is loaded, and the sort comes
    // last so that its index covers them too. The rows are filled at the very end because namesOf
    // looks the drivers up through that index.
    m_kierowcy->WczytajINapraw();
    m_kierowcy->ScalZKierowcamiSerwera();
    // the look-up by id needs the index of the merged table
    m_kierowcy->Sortuj();
    m_koszty->Wczytaj();
    Fill(false);
}

TCostDataSource::~TCostDataSource() = default;

// An id without a driver clears both names, so a row whose driver was changed never keeps the
// previous driver's names.
void TCostDataSource::namesOf(TCostRecord &row) const
{
    const TRekKierowcy *k = m_kierowcy->KierowcaWgId(row.DriverId);
    row.Name = k ? k->S_NZ : QString();
    row.Surname = k ? k->S_NW : QString();
}

TCostRecord TCostDataSource::RowOf(const TRekKierowcyKoszty &r) const
{
    TCostRecord row;
    row.XID = r.XID;
    row.DriverId = r.I_KID;
    // The record keeps the amount as a whole number of hundredths: 1234 is shown as 12.34.
    row.Amount = r.I_KW / 100.0;
    row.Topic = r.S_TM;
    row.Notes = r.S_UW;
    row.Loaner = r.S_OB;
    row.Month = r.I_MI;
    row.Year = r.I_RK;
    row.Kind = r.XID <= 0 ? kLokalny : kSerwerowy;
    namesOf(row);
    return row;
}

// Rewrites all the edited fields of the record from its row, whichever column changed, so the row
// has to be complete and at the same position as the record.
void TCostDataSource::copyToRecord(int position)
{
    const TCostRecord &row = m_rows[std::size_t(position)];
    TRekKierowcyKoszty &r = *m_koszty->Rekord(position);
    r.XID = row.XID;
    r.I_KID = row.DriverId;
    // A tie goes to the even hundredth: 0.125 gives 12.5 and is stored as 12, while 0.375 gives
    // 37.5 and is stored as 38.
    r.I_KW = velmo::roundHalfEvenToInt(row.Amount * 100);
    // The texts are cut to the field sizes counted in CP1250 bytes, and only in the record; the
    // row keeps the full text until it is made again from the record.
    r.S_TM = velmo::cutToCp1250Bytes(row.Topic, TOBXML_KierowcyKoszty::kTemat);
    r.S_UW = velmo::cutToCp1250Bytes(row.Notes, TOBXML_KierowcyKoszty::kUwagi);
    r.S_OB = velmo::cutToCp1250Bytes(row.Loaner, TOBXML_KierowcyKoszty::kObciazajacy);
    r.I_MI = row.Month;
    r.I_RK = row.Year;
    // the editors' stamp: now, yet never at or before the server's own stamp
    r.XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(r);
}

QVariant TCostDataSource::GetValue(int row, int columnId) const
{
    if (row < 0 || row >= RecordCount())
        return {};
    const TCostRecord &c = m_rows[std::size_t(row)];
    switch (columnId) {
    case kXID:
        return c.XID;
    case kDriverId:
        return c.DriverId;
    case kSurname:
        return c.Surname;
    case kName:
        return c.Name;
    case kAmount:
        return c.Amount;
    case kTopic:
        return c.Topic;
    case kNotes:
        return c.Notes;
    case kLoaner:
        return c.Loaner;
    case kMonth:
        return c.Month;
    case kYear:
        return c.Year;
    case kType:
        return c.Kind;
    default:
        return {};
    }
}

// Each value is parsed before anything is assigned, so a refused edit leaves the row, the record
// and its change stamp as they were.
bool TCostDataSource::SetValue(int row, int columnId, const QVariant &value)
{
    if (row < 0 || row >= RecordCount())
        return false;
    TCostRecord &c = m_rows[std::size_t(row)];
    switch (columnId) {
    case kXID:
    case kDriverId:
    case kMonth:
    case kYear: {
        const std::optional<std::int32_t> v = obciazeniaLiczba(value);
        if (!v)
            return false;
        if (columnId == kXID)
            c.XID = *v;
        else if (columnId == kDriverId) {
            c.DriverId = *v;
            namesOf(c);
        } else if (columnId == kMonth)
            c.Month = *v;
        else
            c.Year = *v;
        break;
    }
    case kAmount: {
        const std::optional<double> v = obciazeniaKwota(value);
        // Infinity and NaN are refused because the amount must later become a whole number of
        // hundredths.
        if (!v || !std::isfinite(*v))
            return false;
        c.Amount = *v;
        break;
    }
    case kTopic:
        c.Topic = value.toString();
        break;
    case kNotes:
        c.Notes = value.toString();
        break;
    case kLoaner:
        c.Loaner = value.toString();
        break;
    default:
        return false;
    }
    copyToRecord(row);
    // The whole row is announced, not one cell: a new driver id also changes both names, and the
    // new stamp can change the row's colour.
    notifyRowsChanged(row, row);
    return true;
}

int TCostDataSource::InsertRecord(int position)
{
    // An out-of-range position is moved to the nearest end: with 3 rows, -1 inserts at 0 and 9
    // inserts at 3.
    position = std::clamp(position, 0, RecordCount());
    auto r = m_koszty->NowyRekord();
    r->XID = m_koszty->NowyIdLokalny();
    const QDate dzis = QDate::currentDate();
    r->I_MI = dzis.month();
    r->I_RK = dzis.year();
    // The row has to be made before the record is moved into the table, since the local pointer is
    // empty afterwards.
    TCostRecord row = RowOf(*r);
    row.Kind = kLokalny;
    beginInsertRows(QModelIndex(), position, position);
    // The new record arrives last and is rotated into place: with A, B, C and position 1, the list
    // A, B, C, N becomes A, N, B, C.
    m_koszty->Dodaj(std::move(r));
    // the record goes to the same place as its row
    std::rotate(m_koszty->Rekordy.begin() + position, m_koszty->Rekordy.end() - 1,
                m_koszty->Rekordy.end());
    m_rows.insert(m_rows.begin() + position, std::move(row));
    endInsertRows();
    return position;
}

int TCostDataSource::AppendRecord()
{
    return InsertRecord(RecordCount());
}

void TCostDataSource::DeleteRecord(int position)
{
    if (position < 0 || position >= RecordCount())
        return;
    TRekKierowcyKoszty &r = *m_koszty->Rekord(position);
    // A record without a positive id is not on the server, so no question is asked. Answering no
    // skips only the server call; the local removal below still happens.
    if (r.XID > 0
        && velmo::ui().askYesNo(QStringLiteral("Czy usunąć rekord z serwera?"),
                                QStringLiteral("Usuwanie rekordu"))) {
        const int status = m_koszty->UsunRekordNaSerwerze(r);
        // the local copy goes all the same: the server's one comes back at the next import
        if (status != 200)
            velmo::ui().showMessage(QStringLiteral("Błąd usunięcia z serwera ")
                                            + QString::number(status),
                                    QStringLiteral("Uwaga"));
    }
    // Qt requires the announcement before the data changes, and it comes after the dialogs so that
    // no removal is pending while they are open.
    beginRemoveRows(QModelIndex(), position, position);
    m_koszty->Usun(position);
    m_rows.erase(m_rows.begin() + position);
    endRemoveRows();
    // The whole table is written, so edits and inserts not yet saved are stored together with the
    // deletion.
    m_koszty->Zapisz();
}

// Without a reload the rows come from the records in memory, which keeps changes not yet saved.
// The model reset makes views drop their indexes, as any row may differ.
void TCostDataSource::Fill(bool reload)
{
    beginResetModel();
    m_rows.clear();
    if (reload)
        m_koszty->Wczytaj();
    m_rows.reserve(m_koszty->Rekordy.size());
    for (const auto &r : m_koszty->Rekordy)
        m_rows.push_back(RowOf(*r));
    endResetModel();
}

int TCostDataSource::ExportRows(const std::vector<int> &positions)
{
    // The two lists run in parallel: the records to send, and the positions whose rows are
    // refreshed afterwards. Positions outside the table are skipped.
    std::vector<TRekKierowcyKoszty *> lista;
    std::vector<int> rows;
    for (int p : positions)
        if (p >= 0 && p < RecordCount()) {
            lista.push_back(m_koszty->Rekord(p));
            rows.push_back(p);
        }
    const int status = m_koszty->WyslijNaSerwer(&lista, false);
    for (int p : rows) {
        TCostRecord &row = m_rows[std::size_t(p)];
        // the export gives the records their server ids: a later edit of the row copies the id
        // back into its record, so the row must hold the new one; a record the server did not
        // take (a failed export) is still known only here and stays "lokalny"
        row.XID = m_koszty->Rekord(p)->XID;
        row.Kind = row.XID > 0 ? kSerwerowy : kLokalny;
        notifyRowsChanged(p, p);
    }
    return status;
}

int TCostDataSource::ImportFromServer()
{
    const int status = m_koszty->PobierzZmianyZSerwera(QString(), 0, 0);
    // The rows are made again whatever the status, so they match the records even if the fetch
    // failed.
    Fill(false);
    return status;
}

bool TCostDataSource::Save()
{
    return m_koszty->Zapisz();
}

// The result also indexes the colour table in rowColours, so a new state needs a colour there.
int TCostDataSource::RowState(int position) const
{
    if (position < 0 || position >= RecordCount())
        return 0;
    const TRekKierowcyKoszty &r = *m_koszty->Rekord(position);
    // The local id is tested before the stamps, so a record known only here gives 1 even when it
    // was also edited.
    if (r.XID < 0)
        return 1;
    if (r.XMODDATA > r.XDATA)
        return 2;
    return 0;
}

int TCostDataSource::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : RecordCount();
}

QVariant TCostDataSource::rawValue(int row, int columnId) const
{
    return GetValue(row, columnId);
}

// Month 3 shows "Marzec", while a number outside 1 to 12, such as 13, is shown as it is.
QString TCostDataSource::displayText(int row, int columnId) const
{
    if (columnId == kMonth && row >= 0 && row < RecordCount()) {
        const int m = m_rows[std::size_t(row)].Month;
        return m >= 1 && m <= 12 ? NazwyMiesiecyObciazen()[m - 1] : QString::number(m);
    }
    return ReportTableModel::displayText(row, columnId);
}

velmo::grid::RowColours TCostDataSource::rowColours(int row) const
{
    // silver in sync, aqua known only here, sky blue changed here
    static constexpr velmo::TColor kolory[]
            = {velmo::kolorRGB(192, 192, 192), velmo::kolorRGB(0, 255, 255),
               velmo::kolorRGB(166, 202, 240)};
    return {kolory[RowState(row)], velmo::kKolorCzarny};
}

QVariant TCostDataSource::data(const QModelIndex &index, int role) const
{
    if (role == Qt::EditRole && index.isValid()) {
        const int id = columnId(index.column());
        // the text editors edit the text shown; the month list edits the number
        if (id == kMonth)
            return GetValue(index.row(), id);
        return displayText(index.row(), id);
    }
    return ReportTableModel::data(index, role);
}

bool TCostDataSource::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int id = columnId(index.column());
    // The flags limit editing from the grid to six columns; SetValue itself also accepts the
    // record id and the driver id, for callers in code.
    if (!(flags(index) & Qt::ItemIsEditable))
        return false;
    return SetValue(index.row(), id, value);
}

Qt::ItemFlags TCostDataSource::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = ReportTableModel::flags(index);
    if (!index.isValid())
        return f;
    switch (columnId(index.column())) {
    case kAmount:
    case kTopic:
    case kNotes:
    case kLoaner:
    case kMonth:
    case kYear:
        return f | Qt::ItemIsEditable;
    default:
        // The editable flag is removed explicitly, so ids, names and the kind stay read-only
        // whatever the base class returns.
        return f & ~Qt::ItemIsEditable;
    }
}
