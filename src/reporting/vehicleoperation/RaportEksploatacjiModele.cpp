/*
 * Adapts the report's row list and its two summary tables to the shared grid layer. Nothing is
 * copied: each model keeps a reference to the report, which must outlive it, and asks for texts
 * and colours cell by cell. Column ids are the report's own column numbers, so they pass straight
 * through to its cell methods. Since the models cannot see the report change, the matching Odswiez
 * has to be called after each change; the row model then rebuilds its columns, while the summary
 * model keeps those made at construction.
 */
#include "reporting/vehicleoperation/RaportEksploatacjiModele.h"

#include "reporting/vehicleoperation/RaportEksploatacji.h"

#include <algorithm>

using velmo::grid::ColumnSpec;
using velmo::grid::RowColours;

// The base class is built before m_raport is set, so kolumny is static and gets the report as an
// argument.
TModelWierszyEksploatacji::TModelWierszyEksploatacji(const TRaportEksploatacji &raport,
                                                     QObject *parent)
    : ReportTableModel(kolumny(raport), parent)
    , m_raport(raport)
{}

std::vector<ColumnSpec> TModelWierszyEksploatacji::kolumny(const TRaportEksploatacji &raport)
{
    std::vector<ColumnSpec> out;
    for (int k : raport.KolumnyWidoczne()) {
        ColumnSpec c;
        c.id = k;
        c.caption = TRaportEksploatacji::LinieNaglowka(raport.NazwaKolumny(k)).join(u'|');
        c.chooserName = raport.NazwaKolumny(k);
        // a stored width below 60 pixels is widened, so that no column disappears
        c.widthHint = std::max(60, raport.Parametry.Szerokosci[std::size_t(k - 1)]);
        c.fixed = true; // the parameters dialog chooses the columns, not the grid's chooser
        out.push_back(c);
    }
    return out;
}

int TModelWierszyEksploatacji::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_raport.Wiersze.size());
}

QVariant TModelWierszyEksploatacji::rawValue(int row, int columnId) const
{
    return displayText(row, columnId);
}

QString TModelWierszyEksploatacji::displayText(int row, int columnId) const
{
    // While the report is computing, the cells stay blank and its rows are not read for text.
    if (m_raport.Obliczanie || row < 0 || row >= rowCount())
        return {};
    return m_raport.TekstKomorki(*m_raport.Wiersze[std::size_t(row)], columnId);
}

RowColours TModelWierszyEksploatacji::cellColours(int row, int columnId) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const TRekWierszEksploatacji &w = *m_raport.Wiersze[std::size_t(row)];
    // The ends may come in either order: 7 and 3 mark rows 3 to 7. A -1 at either end marks
    // nothing.
    const bool zaznaczony
            = m_od >= 0 && m_do >= 0 && row >= std::min(m_od, m_do) && row <= std::max(m_od, m_do);
    return {m_raport.KolorTla(w, zaznaczony), m_raport.KolorTekstu(w, columnId)};
}

void TModelWierszyEksploatacji::UstawZaznaczenie(int pierwszy, int ostatni)
{
    m_od = pierwszy;
    m_do = ostatni;
    // All rows are announced, because the former selection must lose its shading and its bounds
    // are already overwritten. The test avoids the range 0 to -1 of an empty table.
    if (rowCount() > 0)
        notifyRowsChanged(0, rowCount() - 1);
}

void TModelWierszyEksploatacji::Odswiez()
{
    beginResetModel();
    setColumns(kolumny(m_raport));
    endResetModel();
}

TModelPodsumowaniaEksploatacji::TModelPodsumowaniaEksploatacji(const TRaportEksploatacji &raport,
                                                               Tabela tabela, QObject *parent)
    : ReportTableModel(kolumny(raport, tabela), parent)
    , m_raport(raport)
    , m_tabela(tabela)
{}

std::vector<ColumnSpec> TModelPodsumowaniaEksploatacji::kolumny(const TRaportEksploatacji &raport,
                                                                Tabela tabela)
{
    std::vector<ColumnSpec> out;
    const int n = tabela == Tabela::Ogolne ? 2 : 4;
    for (int k = 0; k < n; ++k) {
        ColumnSpec c;
        c.id = k;
        // Row 0 of the report's table supplies the captions, so it is not counted as a model row.
        c.caption = tabela == Tabela::Ogolne ? raport.KomorkaOgolne(0, k).Tekst
                                             : raport.KomorkaLicznikow(0, k).Tekst;
        c.widthHint = k == 0 ? 200 : tabela == Tabela::Ogolne ? 120 : 90;
        c.fixed = true;
        out.push_back(c);
    }
    return out;
}

int TModelPodsumowaniaEksploatacji::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_tabela == Tabela::Ogolne ? TRaportEksploatacji::kWierszeOgolne
                                      : TRaportEksploatacji::kWierszeLicznikow;
}

QVariant TModelPodsumowaniaEksploatacji::rawValue(int row, int columnId) const
{
    // Model row 0 is table row 1, as the header is left out; cellColours needs the same shift.
    return m_tabela == Tabela::Ogolne ? m_raport.KomorkaOgolne(row + 1, columnId).Tekst
                                      : m_raport.KomorkaLicznikow(row + 1, columnId).Tekst;
}

RowColours TModelPodsumowaniaEksploatacji::cellColours(int row, int columnId) const
{
    const TKomorkaEksploatacji c = m_tabela == Tabela::Ogolne
                                           ? m_raport.KomorkaOgolne(row + 1, columnId)
                                           : m_raport.KomorkaLicznikow(row + 1, columnId);
    return {c.Tlo, c.Kolor};
}

void TModelPodsumowaniaEksploatacji::Odswiez()
{
    if (rowCount() > 0)
        notifyRowsChanged(0, rowCount() - 1);
}
