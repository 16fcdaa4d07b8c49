/*
 * Holds the order of a grid's columns as a list of ids by position, filled from the front, where
 * the first negative entry ends the order. The order starts from the spec's default, is replaced
 * by what the file or a template holds, and is then completed by UzupelnijKolejnosc, so a short or
 * old file loses no column. Widths are kept by id, apart from the order, so moving a column does
 * not disturb them. The functions at the end build the specs of the operation report's grids, each
 * with its own file and template prefix.
 */
#include "reporting/output/ColumnOrder.h"

#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/output/RecordFiles.h"
#include "shell/SzablonyOpcji.h"

#include <QFile>

#include <algorithm>
#include <numeric>

namespace velmo {

namespace {

int orDefault(int value, int fallback)
{
    // Any negative value counts as not given; 0 is a real value and stays.
    return value < 0 ? fallback : value;
}

} // namespace

ColumnOrder::ColumnOrder(ColumnOrderSpec spec)
    : m_spec(std::move(spec))
{
    // The order of these steps matters, as later defaults build on earlier ones. There must be a
    // place for every id before lastFilePlace is limited: with 20 ids, 21 places and a negative
    // lastFilePlace the result is min(19, 20) = 19.
    m_spec.places = std::max(m_spec.places, m_spec.idCount);
    m_spec.acceptedLast = orDefault(m_spec.acceptedLast, m_spec.idCount - 1);
    m_spec.lastFilePlace
            = std::min(orDefault(m_spec.lastFilePlace, m_spec.idCount - 1), m_spec.places - 1);
    if (m_spec.linesWritten <= 0)
        m_spec.linesWritten = m_spec.idCount;
    // Falls back on linesWritten, which therefore has to be settled first.
    if (m_spec.templateElements <= 0)
        m_spec.templateElements = m_spec.linesWritten;
    if (m_spec.defaultOrder.empty()) {
        m_spec.defaultOrder.resize(static_cast<size_t>(m_spec.idCount));
        std::iota(m_spec.defaultOrder.begin(), m_spec.defaultOrder.end(), 0);
    }
    // Ids without a width get 80, and widths beyond idCount are cut off.
    m_spec.widths.resize(static_cast<size_t>(m_spec.idCount), 80);
    UstawDomyslnaKolejnosc();
    UstawDomyslneSzerokosci();
}

QString ColumnOrder::filePath() const
{
    return programPath(m_spec.file);
}

void ColumnOrder::UstawDomyslnaKolejnosc()
{
    // Extra ids get room here but no entry; UzupelnijKolejnosc puts them in.
    m_list.assign(static_cast<size_t>(m_spec.places), -1);
    size_t place = 0;
    for (int id : m_spec.defaultOrder) {
        if (place >= m_list.size())
            break;
        m_list[place++] = id;
    }
    ensurePlaces();
}

bool ColumnOrder::isExtra(int id) const
{
    // The binary search relies on setExtraIds keeping m_extra sorted.
    return std::binary_search(m_extra.begin(), m_extra.end(), id);
}

void ColumnOrder::ensurePlaces()
{
    // every id keeps a place and the list still ends with an empty one
    const size_t needed = static_cast<size_t>(m_spec.idCount) + m_extra.size() + 1;
    // Grows the list and never shrinks it: 20 ids and 3 extra ones need 24 places.
    if (!m_extra.empty() && m_list.size() < needed)
        m_list.resize(needed, -1);
}

void ColumnOrder::setExtraIds(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // An id within the grid's own range is already an ordinary column; kept here as well, it would
    // be placed twice and take the extra width.
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [this](int id) { return id >= 0 && id < m_spec.idCount; }),
              ids.end());
    // The new set must be stored before the list is rebuilt, because ensurePlaces sizes the list
    // from it. Newly added ids are not in the order until UzupelnijKolejnosc runs.
    m_extra = std::move(ids);
    std::vector<int> kept;
    for (int id : m_list) {
        if (id < 0)
            break;
        if (isKnown(id))
            kept.push_back(id);
    }
    // The list is not made shorter here, so the kept ids, which came out of it, always fit.
    m_list.assign(std::max(m_list.size(), static_cast<size_t>(m_spec.places)), -1);
    std::copy(kept.begin(), kept.end(), m_list.begin());
    ensurePlaces();
}

void ColumnOrder::CzytajKolejnosc()
{
    QFile f(filePath());
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = splitLines(f.readAll());
        std::vector<int> values;
        // The leading ids come before the file's, and the duplicate check below drops them from
        // the file's lines. Ids under acceptedFirst that are not supplied here end up behind the
        // file's ids, through UzupelnijKolejnosc.
        if (m_leading)
            values = m_leading();
        values.resize(std::min(values.size(), static_cast<size_t>(m_spec.lastFilePlace) + 1));
        for (const QByteArray &line : lines) {
            if (values.size() > static_cast<size_t>(m_spec.lastFilePlace))
                break;
            // A line that is no number becomes -1 and is dropped by the range check, as are the -1
            // lines ZapiszKolejnosc pads with, as long as acceptedFirst is not negative. With
            // acceptedFirst 4 and acceptedLast 19, "2" is skipped and "7" is taken.
            const int id = parseInt32(line).value_or(-1);
            if ((id < m_spec.acceptedFirst || id > m_spec.acceptedLast) && !isExtra(id))
                continue;
            // a hand-edited file may repeat an id; the list holds each id once
            if (std::find(values.begin(), values.end(), id) != values.end())
                continue;
            values.push_back(id);
        }
        takeValues(values);
    }
    // Runs without a file too: the order already in the list is kept and only completed.
    UzupelnijKolejnosc();
}

void ColumnOrder::takeValues(const std::vector<int> &values)
{
    m_list.assign(static_cast<size_t>(m_spec.places), -1);
    ensurePlaces();
    size_t place = 0;
    for (int id : values) {
        if (place >= m_list.size())
            break;
        if (!isKnown(id))
            continue;
        // The place advances only when an id is stored, so skipped values leave no gap that would
        // end the order early: 3, 3, 5 becomes 3, 5.
        if (std::find(m_list.begin(), m_list.begin() + static_cast<std::ptrdiff_t>(place), id)
            != m_list.begin() + static_cast<std::ptrdiff_t>(place))
            continue;
        m_list[place++] = id;
    }
}

void ColumnOrder::PrzygotujKolejnosc()
{
    // The default goes in first, so that a missing file gives the default order and not the one
    // left from before.
    UstawDomyslnaKolejnosc();
    CzytajKolejnosc();
}

void ColumnOrder::UzupelnijKolejnosc()
{
    // Appends the absent ids behind those present, ascending, then the absent extra ones. With 5
    // ids, the order 3, 1 becomes 3, 1, 0, 2, 4.
    ensurePlaces();
    std::vector<bool> held(static_cast<size_t>(m_spec.idCount), false);
    std::vector<bool> heldExtra(m_extra.size(), false);
    size_t place = 0;
    while (place < m_list.size() && m_list[place] >= 0) {
        const int id = m_list[place];
        // Ordinary ids index their flags directly; extra ids may be far apart, so their flag goes
        // by their position in m_extra.
        if (id < m_spec.idCount)
            held[static_cast<size_t>(id)] = true;
        else if (const auto it = std::lower_bound(m_extra.begin(), m_extra.end(), id);
                 it != m_extra.end() && *it == id)
            heldExtra[static_cast<size_t>(it - m_extra.begin())] = true;
        ++place;
    }
    for (int id = 0; id < m_spec.idCount && place < m_list.size(); ++id) {
        if (!held[static_cast<size_t>(id)])
            m_list[place++] = id;
    }
    for (size_t i = 0; i < m_extra.size() && place < m_list.size(); ++i) {
        if (!heldExtra[i])
            m_list[place++] = m_extra[i];
    }
}

int ColumnOrder::OdfiltrujKolumny(const std::function<bool(int)> &pokazana)
{
    // Hidden ids leave the list, the rest close up, and an empty function keeps all. Saving
    // afterwards writes -1 for the freed places, so the next read puts the hidden columns last: 2,
    // 0, 1 with 0 hidden is saved as 2, 1, -1 and comes back as 2, 1, 0.
    std::vector<int> kept;
    for (int id : m_list) {
        if (id < 0)
            break;
        if (!pokazana || pokazana(id))
            kept.push_back(id);
    }
    std::fill(m_list.begin(), m_list.end(), -1);
    std::copy(kept.begin(), kept.end(), m_list.begin());
    return static_cast<int>(kept.size());
}

int ColumnOrder::KolumnaNaPozycji(int pozycja) const
{
    // The answer 0 stands for column 0 as well as for no column, so callers that must tell them
    // apart compare the position with LiczbaKolumn.
    if (pozycja < 0 || pozycja >= static_cast<int>(m_list.size()))
        return 0;
    const int id = m_list[static_cast<size_t>(pozycja)];
    return id < 0 ? 0 : id;
}

int ColumnOrder::PozycjaKolumny(int id) const
{
    for (size_t i = 0; i < m_list.size() && m_list[i] >= 0; ++i) {
        if (m_list[i] == id)
            return static_cast<int>(i);
    }
    return -1;
}

bool ColumnOrder::ZapiszKolejnosc() const
{
    QByteArray text;
    // The number of lines is fixed by the spec: a shorter list is padded with -1, a longer one is
    // cut.
    for (int i = 0; i < m_spec.linesWritten; ++i) {
        const int id = i < static_cast<int>(m_list.size()) ? m_list[static_cast<size_t>(i)] : -1;
        appendInt(text, id);
        text.append("\r\n");
    }
    // every grid that keeps an order saves it after a move: the failure is logged here, once
    QString error;
    if (writeRecordFile(filePath(), text, &error))
        return true;
    TraceBledow(QStringLiteral("Nie udało się zapisać kolejności kolumn (%1): %2")
                        .arg(filePath(), error));
    return false;
}

bool ColumnOrder::PrzesunKolumne(int z, int na)
{
    // Only filled places count, so a move cannot open a gap among the empty ones at the end.
    const int n = LiczbaKolumn();
    if (z < 0 || z >= n || na < 0 || na >= n)
        return false;
    if (z == na)
        return true;
    const int id = m_list[static_cast<size_t>(z)];
    // Taking out before putting in makes `na` the column's final position in both directions: in
    // 5, 6, 7, 8 a move from 0 to 2 gives 6, 7, 5, 8.
    m_list.erase(m_list.begin() + z);
    m_list.insert(m_list.begin() + na, id);
    return true;
}

void ColumnOrder::UstawDomyslneSzerokosci()
{
    m_widths = m_spec.widths;
}

int ColumnOrder::Szerokosc(int id) const
{
    // Extra columns share one fixed width, and UstawSzerokosc ignores them.
    if (isExtra(id))
        return m_spec.extraWidth;
    if (id < 0 || id >= static_cast<int>(m_widths.size()))
        return 0;
    return m_widths[static_cast<size_t>(id)];
}

void ColumnOrder::UstawSzerokosc(int id, int width)
{
    if (id >= 0 && id < static_cast<int>(m_widths.size()))
        m_widths[static_cast<size_t>(id)] = width;
}

void ColumnOrder::ZapiszSzerokosciKolumn(std::span<const int> positionWidths)
{
    // The widths arrive by grid position while m_widths goes by id, so the order is passed along
    // to match them.
    PomoceEV::ZapiszSzerokosciKolumn(m_list, positionWidths, static_cast<int>(m_list.size()),
                                     m_widths);
}

int ColumnOrder::LiczbaKolumn() const
{
    int n = 0;
    while (n < static_cast<int>(m_list.size()) && m_list[static_cast<size_t>(n)] >= 0)
        ++n;
    return n;
}

std::vector<std::int32_t> ColumnOrder::templateValues() const
{
    // A fixed length, so a shorter order overwrites a longer one in the template with -1 at the
    // end.
    std::vector<std::int32_t> values(static_cast<size_t>(m_spec.templateElements), -1);
    for (size_t i = 0; i < values.size() && i < m_list.size(); ++i)
        values[i] = m_list[i];
    return values;
}

void ColumnOrder::ZapiszDoSzablonu(OptionTemplates &szablony) const
{
    // Without a prefix the grid's order takes no part in templates.
    if (m_spec.templatePrefix.isEmpty())
        return;
    const std::vector<std::int32_t> values = templateValues();
    szablony.UstawTablice(values, m_spec.templatePrefix, static_cast<int>(values.size()));
}

void ColumnOrder::WczytajZSzablonu(OptionTemplates &szablony)
{
    if (m_spec.templatePrefix.isEmpty())
        return;
    std::vector<std::int32_t> values = templateValues();
    szablony.PobierzTablice(values, m_spec.templatePrefix, static_cast<int>(values.size()));
    // Template values pass the same unknown-id and duplicate checks as the file's, but not its
    // accepted range or leading ids.
    takeValues(std::vector<int>(values.begin(), values.end()));
    UzupelnijKolejnosc();
}

// --- the operation report's grids --------------------------------------------------------------

namespace OperationReportColumnOrders {

namespace {

std::vector<int> range(int first, int last)
{
    // Both ends are included; a first above last gives an empty list.
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto &p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Widths: `fallback` for every id, then the listed groups of ids.
std::vector<int> widths(int count, int fallback,
                        std::initializer_list<std::pair<int, std::vector<int>>> groups)
{
    std::vector<int> w(static_cast<size_t>(count), fallback);
    for (const auto &[width, ids] : groups) {
        // Ids are not checked and must lie below count; where groups overlap, the later one wins.
        for (int id : ids)
            w[static_cast<size_t>(id)] = width;
    }
    return w;
}

// What every grid of the report shares: one place more than ids, the ids ascending by default,
// the whole id range accepted from the file; the grids set their widths.
ColumnOrderSpec base(const char *file, int ids, const char *prefix)
{
    ColumnOrderSpec s;
    s.file = QString::fromLatin1(file);
    s.idCount = ids;
    // The extra place keeps an empty entry at the end even when all ids are in the order.
    s.places = ids + 1;
    s.defaultOrder = range(0, ids - 1);
    s.templatePrefix = QString::fromLatin1(prefix);
    return s;
}

ColumnOrderSpec plain(const char *file, int ids, const char *prefix)
{
    ColumnOrderSpec s = base(file, ids, prefix);
    s.widths = widths(ids, 100, {{50, {0}}});
    return s;
}

} // namespace

ColumnOrderSpec PodsOkr()
{
    // The file and the template store these ids, so renumbering a column would change what saved
    // orders mean.
    ColumnOrderSpec s = base("evrpogolkolejkolpo.cfg", 23, "KKB");
    // Ids 21 and 22 stand between 9 and 10 by default.
    s.defaultOrder = concat({{0}, range(1, 9), {21, 22}, range(10, 20)});
    s.widths = widths(
            23, 85, {{250, {0}}, {130, {1, 2, 3}}, {110, {4}}, {80, {5, 14}}, {70, {11, 13, 15}}});
    return s;
}

ColumnOrderSpec PodsD()
{
    ColumnOrderSpec s = base("evrpogolkolejkolpd.cfg", 44, "KKI");
    // All 44 ids stand here exactly once. An id left out would only move to the end, but a
    // repeated one would stay twice, since the default order gets no duplicate check.
    s.defaultOrder
            = concat({{0, 1, 26, 23, 24, 25, 2, 3, 4, 43, 29, 30, 5, 6, 7, 8, 27, 20, 21, 28},
                      range(9, 19),
                      {22},
                      range(31, 42)});
    s.widths = widths(44, 85,
                      {{130, {0}},
                       {95, {1, 2, 3}},
                       {80, concat({{4, 13, 23, 24}, range(29, 43)})},
                       {70, {10, 12, 14}},
                       {105, {25, 26}},
                       {100, {27}},
                       {110, {28}}});
    return s;
}

ColumnOrderSpec PodsSzczeg()
{
    // the four grouping columns come from the checked boxes, never from the file
    ColumnOrderSpec s = base("evrpogolkolejkolps.cfg", 20, "KKD");
    s.acceptedFirst = 4;
    s.widths = widths(20, 85,
                      {{170, {0}},
                       {110, {1, 5, 6}},
                       {200, {2}},
                       {100, {3}},
                       {45, {4}},
                       {80, {7, 12}},
                       {70, {9, 11, 13}}});
    return s;
}

ColumnOrderSpec PodsRQ1()
{
    // id 0 always leads, the file orders the others
    ColumnOrderSpec s = base("evrpogolkolejkolpk.cfg", 17, "KKE");
    s.acceptedFirst = 1;
    s.widths = widths(17, 85,
                      {{350, {0}}, {45, {1}}, {110, {2, 3}}, {80, {4, 9}}, {70, {6, 8, 10}}});
    return s;
}

ColumnOrderSpec PobytyObs()
{
    return plain("evrpogolkolejkolbo.cfg", 8, "KKF");
}

ColumnOrderSpec Korytarze()
{
    return plain("evrpogolkolejkolkr.cfg", 7, "KKG");
}

ColumnOrderSpec Komponenty()
{
    return plain("evrpogolkolejkolkm.cfg", 6, "KKH");
}

ColumnOrderSpec Szczegoly()
{
    ColumnOrderSpec s = base("evrpogolkolejkol.cfg", 21, "KKA");
    // the always shown speed, rpm and engine hours stand beside the fuel counter by default
    s.defaultOrder = {0, 1, 2, 3, 4, 5, 6, 7, 13, 15, 16, 14, 8, 9, 10, 17, 18, 19, 20, 11, 12};
    // Ids not listed, here 7, 9, 10 and 17 to 20, keep the width 60.
    s.widths = widths(21, 60,
                      {{130, {0}},
                       {170, {1}},
                       {210, {2, 3}},
                       {150, {4, 6}},
                       {250, {5}},
                       {80, {8, 13, 14}},
                       {70, {11, 15, 16}},
                       {350, {12}}});
    return s;
}

} // namespace OperationReportColumnOrders

} // namespace velmo
