/*
 * Presents a cell function as a Qt table model: function row 0 supplies the headings, and model
 * row r reads function row r + 1. Ustaw installs the function with its size, after which views
 * read cells through data(), which goes by a cache of one cell. The cache has to be dropped
 * whenever the function may answer differently, so each method that changes the table resets it.
 * Sorting is left to a handler that reorders the rows behind the function; the model then reads
 * the headings and cells again.
 */
#include "reporting/output/FunkcjaKomorki.h"

#include "core/Oglowny.h"
#include "core/RoboczeLiczby.h"

#include <QFont>

namespace velmo::grid {

TModelFunkcjiKomorek::TModelFunkcjiKomorek(QObject *parent)
    : ReportTableModel({}, parent)
{}

Qt::Alignment TModelFunkcjiKomorek::WyrownanieSiatki()
{
    // Without the main object, and for values other than 2 and 3, the texts are aligned left.
    const int just = oglowny ? oglowny->OpcjeZaaw.Just() : 1;
    switch (just) {
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 3:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Copies the heading texts as they are now, so the function and m_kolumny must be set before the
// call, and the result grows stale when a heading changes.
std::vector<ColumnSpec> TModelFunkcjiKomorek::kolumnyFunkcji() const
{
    std::vector<ColumnSpec> specs;
    specs.reserve(static_cast<size_t>(m_kolumny));
    const Qt::Alignment wyr = WyrownanieSiatki();
    for (int c = 0; c < m_kolumny; ++c) {
        ColumnSpec s;
        // The id equals the function's column number; rawValue and displayText rely on this when
        // they pass a column id on as a function column.
        s.id = c;
        s.caption = Komorka(c, 0).Tekst;
        s.alignment = wyr;
        s.kind = ValueKind::Text;
        s.fixed = true;
        specs.push_back(std::move(s));
    }
    return specs;
}

void TModelFunkcjiKomorek::Ustaw(int kolumny, int wiersze, TFunkcjaKomorki funkcja)
{
    beginResetModel();
    // The new function and counts must be in place before kolumnyFunkcji reads them. Negative
    // counts become 0; the sort handler and the sort column stay as they were.
    m_funkcja = std::move(funkcja);
    m_kolumny = std::max(kolumny, 0);
    m_wiersze = std::max(wiersze, 0);
    m_ostatnia.reset();
    setColumns(kolumnyFunkcji());
    endResetModel();
}

void TModelFunkcjiKomorek::Odswiez()
{
    // Works by change signals and not by a model reset, so a view can keep its selection and
    // scroll position.
    m_ostatnia.reset();
    for (int c = 0; c < m_kolumny; ++c)
        setColumnCaption(c, Komorka(c, 0).Tekst);
    if (m_kolumny > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_kolumny - 1);
    notifyRowsChanged(0, m_wiersze - 1);
}

void TModelFunkcjiKomorek::UstawLiczbeWierszy(int wiersze)
{
    wiersze = std::max(wiersze, 0);
    m_ostatnia.reset();
    // Rows are added or removed at the end, whichever ones really changed: going from 5 to 3
    // removes rows 3 and 4. Qt wants the count changed between the begin and end calls. Odswiez
    // then has the remaining rows read again, since their contents may have shifted.
    if (wiersze > m_wiersze) {
        beginInsertRows(QModelIndex(), m_wiersze, wiersze - 1);
        m_wiersze = wiersze;
        endInsertRows();
    } else if (wiersze < m_wiersze) {
        beginRemoveRows(QModelIndex(), wiersze, m_wiersze - 1);
        m_wiersze = wiersze;
        endRemoveRows();
    }
    Odswiez();
}

TKomorkaDruku TModelFunkcjiKomorek::Komorka(int kolumna, int wiersz) const
{
    TKomorkaDruku k;
    if (m_funkcja)
        m_funkcja(kolumna, wiersz, k);
    return k;
}

// The reference points at the one kept cell and the next call for another cell overwrites it, so
// callers take what they need at once.
const TKomorkaDruku &TModelFunkcjiKomorek::komorka(int kolumna, int wiersz) const
{
    if (!m_ostatnia || m_ostatnia->first != kolumna || m_ostatnia->second != wiersz) {
        m_ostatniaKomorka = Komorka(kolumna, wiersz);
        m_ostatnia = std::make_pair(kolumna, wiersz);
    }
    return m_ostatniaKomorka;
}

int TModelFunkcjiKomorek::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_wiersze;
}

QVariant TModelFunkcjiKomorek::rawValue(int row, int columnId) const
{
    return komorka(columnId, row + 1).Tekst;
}

QString TModelFunkcjiKomorek::displayText(int row, int columnId) const
{
    return komorka(columnId, row + 1).Tekst;
}

QVariant TModelFunkcjiKomorek::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_wiersze || index.column() >= m_kolumny)
        return {};
    switch (role) {
    case Qt::BackgroundRole:
        return toQColor(komorka(index.column(), index.row() + 1).Tlo);
    case Qt::ForegroundRole:
        return toQColor(komorka(index.column(), index.row() + 1).Kolor);
    case FontSizeRole:
        return komorka(index.column(), index.row() + 1).Rozmiar;
    case Qt::FontRole: {
        // only the size: the view's font gives the rest
        QFont f;
        // setPixelSize needs a positive number, hence the minus: a height of -16 becomes 16.
        f.setPixelSize(
                -Robocze::WysokoscCzcionki(komorka(index.column(), index.row() + 1).Rozmiar));
        return f;
    }
    default:
        return ReportTableModel::data(index, role);
    }
}

QVariant TModelFunkcjiKomorek::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_kolumny) {
        switch (role) {
        case FontSizeRole:
            // Headings are read past the cache, so they do not push out the cell that the view is
            // working on.
            return Komorka(section, 0).Rozmiar;
        case Qt::BackgroundRole:
            return toQColor(Komorka(section, 0).Tlo);
        case Qt::ForegroundRole:
            return toQColor(Komorka(section, 0).Kolor);
        case Qt::FontRole:
            if (m_kursywaSortowania && section == m_kolumnaSortowania) {
                QFont f;
                f.setItalic(true);
                return f;
            }
            break;
        default:
            break;
        }
    }
    return ReportTableModel::headerData(section, orientation, role);
}

void TModelFunkcjiKomorek::sort(int column, Qt::SortOrder order)
{
    // A header can ask for column -1, meaning no sorting; like a missing handler, this leaves the
    // rows as they are.
    if (column < 0 || column >= m_kolumny || !m_sortowanie)
        return;
    beginResetModel();
    // The handler runs within the model reset, because row numbers held by views lose their
    // meaning here. While it runs, KolumnaSortowania() still gives the previous column.
    m_sortowanie(column, order);
    m_kolumnaSortowania = column;
    m_ostatnia.reset();
    setColumns(kolumnyFunkcji()); // a heading may tell the order
    endResetModel();
}

} // namespace velmo::grid
