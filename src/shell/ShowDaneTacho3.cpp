/*
 * Turns the server's raw tachograph answer into a two-column grid for one vehicle and driver.
 * FormShow drives the path: it takes the serial number and the caption from the name cache, sends
 * the request, picks one record with findRecord, has it turned into text lines and hands these to
 * setLines. The model keeps its own list and splits a line into cells only when a view asks for
 * them.
 */
#include "shell/ShowDaneTacho3.h"

#include "events/CacheDanychB.h"
#include "server/NWPomocniczeSrv.h"

#include <QBuffer>

namespace velmo {

namespace {

constexpr qsizetype kRozmiarRekordu = qsizetype(PomoceEV::TRekDaneTacho3::kRozmiar);

} // namespace

// --- the lines as a grid -----------------------------------------------------------------------

RawTachoLinesModel::RawTachoLinesModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void RawTachoLinesModel::setLines(const QStringList &lines)
{
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

QString RawTachoLinesModel::column(const QString &line, int column)
{
    // For "Jazda;2:30;" the separators sit at 5 and 10, so the cells are "Jazda" and "2:30". A
    // line with no ";" goes whole into the first column and leaves the second empty.
    const qsizetype first = line.indexOf(u';');
    if (column == Opis)
        return first < 0 ? line : line.left(first);
    if (column != Wartosc || first < 0)
        return {};
    const qsizetype second = line.indexOf(u';', first + 1);
    return second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
}

int RawTachoLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int RawTachoLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RawTachoLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size() || index.column() >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return column(m_lines[index.row()], index.column());
    return {};
}

// --- the viewer --------------------------------------------------------------------------------

RawTachoViewer::RawTachoViewer(TOCacheDanychB *names)
    : m_names(names)
    , m_sender(&NWPomocniczeSrv::WyslijRozkazDoStrumienia)
    , m_clock(&velmo::now)
{}

TOCacheDanychB *RawTachoViewer::names() const
{
    // Decided on each call, so a global cache set up after this object is still found.
    return m_names ? m_names : OCacheDanychB;
}

void RawTachoViewer::setLines(const QStringList &lines)
{
    m_lines = lines;
    m_model.setLines(m_lines);
}

std::optional<PomoceEV::TRekDaneTacho3>
RawTachoViewer::findRecord(QByteArrayView data, std::int32_t driver, std::int32_t sn)
{
    // With 104-byte records, 250 bytes of data are read at 0 and 104; the 42 bytes left from 208
    // on are too short for a record and are not touched.
    for (qsizetype at = 0; at + kRozmiarRekordu <= data.size(); at += kRozmiarRekordu) {
        const auto r = PomoceEV::TRekDaneTacho3::zBajtow(data.sliced(at, kRozmiarRekordu));
        if (r.IdKierowcy() == driver && r.SN() == sn)
            return r;
    }
    return std::nullopt;
}

void RawTachoViewer::FormShow()
{
    QStringList lines;
    TOCacheDanychB *n = names();
    const std::int32_t sn = n ? n->SNPojazdu(IdPojazdu) : 0;
    if (n)
        m_caption = n->NazwaKierowcyPojazdu(IdPojazdu, IdKierowcy);
    try {
        QBuffer answer;
        answer.open(QIODevice::WriteOnly);
        if (m_sender
            && m_sender({QByteArrayLiteral("<ROZKAZ>GetRAWDaneTacho3</ROZKAZ>")}, answer, true)
                       == 200) {
            if (const auto r = findRecord(answer.data(), IdKierowcy, sn))
                PomoceEV::PozostaleCzasyKierowcy(*r, lines, m_clock());
        }
    } catch (...) {
        lines.clear(); // a failure shows an empty grid, as a missing record does
    }
    // Reached whether the request succeeded, was refused or threw, so the lines of an earlier
    // showing do not stay on screen.
    setLines(lines);
}

} // namespace velmo
