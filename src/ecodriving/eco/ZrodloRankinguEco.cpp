/*
 * Serves the eco ranking rows to a grid as sixteen typed columns. The column list is built once
 * for the base model, and after that UstawWiersze swaps the rows and UstawTrybKierowcow changes
 * captions without touching data. Each cell is read straight through the stored row pointers, so
 * the rows must stay alive until another list replaces them. rawValue gives the typed value, while
 * displayText formats the score and the points and leaves the other columns to the base class.
 */
#include "ecodriving/eco/ZrodloRankinguEco.h"

#include "ecodriving/eco/OcenaEco.h"

using velmo::grid::ColumnSpec;
using velmo::grid::ValueKind;

namespace {

std::vector<ColumnSpec> kolumnyRankingu()
{
    std::vector<ColumnSpec> c;
    const Qt::Alignment prawo = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment srodek = Qt::AlignHCenter | Qt::AlignVCenter;
    c.push_back({TDXGridDataSource_RekWybPojazd::ColRanking_Miejsce, QStringLiteral("Miejsce"),
                 prawo, 40, true, ValueKind::Integer});
    c.push_back({TDXGridDataSource_RekWybPojazd::ColRanking_Nazwa, QStringLiteral("Nazwa"),
                 Qt::AlignLeft | Qt::AlignVCenter, 200});
    c.push_back({TDXGridDataSource_RekWybPojazd::ColRanking_Marka, QStringLiteral("Marka"),
                 Qt::AlignLeft | Qt::AlignVCenter, 100});
    c.push_back({TDXGridDataSource_RekWybPojazd::ColRanking_Ocena, QStringLiteral("Ocena"), prawo,
                 60, true, ValueKind::Real, 2});
    // The id is the first parameter column plus k - 1, so the enum must keep its ten parameter
    // columns together and in parameter order. For k = 3 the id is 4 + 2 = 6,
    // ColRanking_OCPlynnoscJazdy, captioned "Płynność".
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        c.push_back({TDXGridDataSource_RekWybPojazd::ColRanking_OCZuzWzgNormy + k - 1,
                     TDXGridDataSource_RekWybPojazd::KrotkaNazwaParametru(k), srodek, 80, true,
                     ValueKind::Integer});
    c.push_back({TDXGridDataSource_RekWybPojazd::ColRanking_Model, QStringLiteral("Model"),
                 Qt::AlignLeft | Qt::AlignVCenter, 100});
    c.push_back({TDXGridDataSource_RekWybPojazd::ColRanking_Silnik, QStringLiteral("Silnik"),
                 Qt::AlignLeft | Qt::AlignVCenter, 120});
    return c;
}

} // namespace

TDXGridDataSource_RekWybPojazd::TDXGridDataSource_RekWybPojazd(QObject *parent)
    : ReportTableModel(kolumnyRankingu(), parent)
{}

QString TDXGridDataSource_RekWybPojazd::KrotkaNazwaParametru(int k)
{
    static const char *const kNazwy[TRekWybPojazd::kParametry] = {
            "Zużycie",       "Hamulec",       "Płynność",         "Gaz >80%", "Przekroczenia",
            "VMax",          "Obr. optymalne", "Obr. alarmowe", "Praca na jałowym", "Tempomat"};
    // Parameters count from 1 and the table from 0; a k outside the range gives a null string
    // instead of reading past the table.
    return k >= 1 && k <= TRekWybPojazd::kParametry ? QString::fromUtf8(kNazwy[k - 1]) : QString();
}

void TDXGridDataSource_RekWybPojazd::UstawWiersze(const std::vector<TRekWybPojazd *> &wiersze)
{
    // The assignment has to stand between the two reset calls, so that attached views drop their
    // indexes to the old rows. Only the pointers are copied.
    beginResetModel();
    m_wiersze = wiersze;
    endResetModel();
}

// The row fields behind the columns stay the same: in driver mode Marka, Model and TypSilnik
// appear under "Opis1", "Opis2" and "Opis3".
void TDXGridDataSource_RekWybPojazd::UstawTrybKierowcow(bool kierowcy)
{
    setColumnCaption(ColRanking_Nazwa, kierowcy ? QStringLiteral("Kierowca") : QStringLiteral("Nazwa"));
    setColumnCaption(ColRanking_Marka, kierowcy ? QStringLiteral("Opis1") : QStringLiteral("Marka"));
    setColumnCaption(ColRanking_Model, kierowcy ? QStringLiteral("Opis2") : QStringLiteral("Model"));
    setColumnCaption(ColRanking_Silnik, kierowcy ? QStringLiteral("Opis3") : QStringLiteral("Silnik"));
    // The changed captions sit in columns 1, 2, 14 and 15, so one signal over 0..15 covers them.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kLiczbaKolumn - 1);
}

int TDXGridDataSource_RekWybPojazd::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_wiersze.size());
}

QVariant TDXGridDataSource_RekWybPojazd::rawValue(int row, int columnId) const
{
    if (row < 0 || row >= int(m_wiersze.size()))
        return {};
    // The index is checked but the pointer is not, so the list must hold no null entries.
    const TRekWybPojazd &r = *m_wiersze[std::size_t(row)];
    switch (columnId) {
    case ColRanking_Miejsce:
        return r.Miejsce;
    case ColRanking_Nazwa:
        return r.Nazwa;
    case ColRanking_Marka:
        return r.Marka;
    case ColRanking_Ocena:
        return r.Ocena;
    case ColRanking_Model:
        return r.Model;
    case ColRanking_Silnik:
        return r.TypSilnik;
    default:
        // Reverses the id arithmetic of kolumnyRankingu: column 6 gives 6 - 4 + 1 = parameter 3.
        // An id outside the enum ends in the empty value below.
        if (columnId >= ColRanking_OCZuzWzgNormy && columnId <= ColRanking_OCTempomat)
            return r.Parametr(columnId - ColRanking_OCZuzWzgNormy + 1).Punkty;
        return {};
    }
}

QString TDXGridDataSource_RekWybPojazd::displayText(int row, int columnId) const
{
    if (row < 0 || row >= int(m_wiersze.size()))
        return {};
    const TRekWybPojazd &r = *m_wiersze[std::size_t(row)];
    if (columnId == ColRanking_Ocena)
        return OcenaEco::TekstOceny(r.Ocena);
    if (columnId >= ColRanking_OCZuzWzgNormy && columnId <= ColRanking_OCTempomat)
        return OcenaEco::TekstPunktow(r.Parametr(columnId - ColRanking_OCZuzWzgNormy + 1).Punkty);
    return ReportTableModel::displayText(row, columnId);
}
