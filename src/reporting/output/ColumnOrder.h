#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace velmo {
class OptionTemplates;
}

// The column order of a report grid that the user may rearrange: an order list of column ids (the
// grid's display position n shows the id at place n; empty places, -1, stand last), a width per
// id, and the small text file beside the executable that keeps the order (one decimal integer per
// line, in display order). The list starts as a fixed default, is replaced by the file where one
// exists, completed with the ids the file lacks, and stripped of the columns that are not to be
// shown; the file is rewritten whenever the user moves a column.
namespace velmo {

struct ColumnOrderSpec
{
    QString file;                  // the file name in the program folder
    int idCount = 0;               // ids 0..idCount-1
    int places = 0;                // places of the order list (at least idCount)
    std::vector<int> defaultOrder; // the default order
    int acceptedFirst = 0;         // the ids accepted from the file: acceptedFirst..acceptedLast
    int acceptedLast = -1;         // (-1: idCount - 1)
    int lastFilePlace = -1;        // the last place file values may fill (-1: idCount - 1)
    int linesWritten = 0;          // lines written (0: idCount)
    std::vector<int> widths;       // default width by id
    QString templatePrefix;        // the prefix in option templates ("KKB"); empty: none
    int templateElements = 0;      // elements stored in templates (0: linesWritten)
    int extraWidth = 80;           // the width of every further id (setExtraIds)
};

class ColumnOrder
{
public:
    explicit ColumnOrder(ColumnOrderSpec spec);

    const ColumnOrderSpec &spec() const { return m_spec; }
    // The ids that the reader puts first when the file exists (before the file's values); the
    // detail sums put their checked grouping columns there, the communicator grid its id 0.
    void setLeadingIds(std::function<std::vector<int>()> ids) { m_leading = std::move(ids); }
    // Further ids beyond 0..idCount-1 that the grid has now, ascending (the working-time summary's
    // mode columns, 1000 + i, as many as the run found modes): the file may hold them, the
    // completion appends them after the range ids, and the list grows so that each has a place.
    // Ids of the list that are no longer among them are dropped.
    void setExtraIds(std::vector<int> ids);
    const std::vector<int> &extraIds() const { return m_extra; }
    // Where the file lies; the program folder by default (tests give their own).
    QString filePath() const;

    // The default order and -1 in the remaining places.
    void UstawDomyslnaKolejnosc();
    // Reads the file when it exists (nothing changes when it does not), then UzupelnijKolejnosc.
    // Each line read as an integer goes to the next place when it lies in the accepted range and
    // the list does not hold it yet; a line that is no integer counts as -1 and is skipped, like
    // every id out of range; reading stops at the end of the file or once the last place open to
    // the file is filled.
    void CzytajKolejnosc();
    void PrzygotujKolejnosc(); // UstawDomyslnaKolejnosc, then CzytajKolejnosc
    // Appends, in ascending order from the first empty place, every id that the list lacks.
    void UzupelnijKolejnosc();
    // Keeps, in their order, only the ids that pass the rule, moves them to the front and empties
    // the other places; the number kept is the grid's column count.
    int OdfiltrujKolumny(const std::function<bool(int id)> &pokazana);
    // The id at a display position; 0 outside the list or at an empty place.
    int KolumnaNaPozycji(int pozycja) const;
    // The first display position showing the id; -1 when none.
    int PozycjaKolumny(int id) const;
    // Writes exactly linesWritten lines: the places from the first, -1 for an empty one. False when
    // the file could not be written (the previous file stays).
    bool ZapiszKolejnosc() const;
    // The user moved the column at display position `z` to position `na`: the id moves, the ids
    // between shift by one place. False (nothing changes) for a position outside the shown ids.
    bool PrzesunKolumne(int z, int na);

    // Widths by id: the defaults, what the grid holds now, one width.
    void UstawDomyslneSzerokosci();
    int Szerokosc(int id) const;
    void UstawSzerokosc(int id, int width);
    // The widths of the display positions (as the grid holds them) stored at their ids, until an
    // empty place or the end of the given widths.
    void ZapiszSzerokosciKolumn(std::span<const int> positionWidths);

    // The number of ids before the first empty place.
    int LiczbaKolumn() const;
    const std::vector<int> &Lista() const { return m_list; }
    // The list as the template stores it (templateElements elements) and back: values the
    // template lacks keep theirs, a value that is no number gives its index (the templates' rule).
    // Reading back completes the list and applies the reading rules (range, repeats).
    void ZapiszDoSzablonu(OptionTemplates &szablony) const;
    void WczytajZSzablonu(OptionTemplates &szablony);

private:
    void takeValues(const std::vector<int> &wartosci);
    std::vector<std::int32_t> templateValues() const;
    bool isExtra(int id) const;
    bool isKnown(int id) const { return (id >= 0 && id < m_spec.idCount) || isExtra(id); }
    void ensurePlaces();

    ColumnOrderSpec m_spec;
    std::vector<int> m_list;
    std::vector<int> m_widths;
    std::function<std::vector<int>()> m_leading;
    std::vector<int> m_extra;
};

// The order lists of the operation report's grids (file names, defaults, accepted ranges, widths
// and template keys as the report keeps them).
namespace OperationReportColumnOrders {
ColumnOrderSpec PodsOkr();    // "Okresowe", evrpogolkolejkolpo.cfg, KKB
ColumnOrderSpec PodsD();      // "Dzienne", evrpogolkolejkolpd.cfg, KKI
ColumnOrderSpec PodsSzczeg(); // "Sumy", evrpogolkolejkolps.cfg, KKD
ColumnOrderSpec PodsRQ1();    // "Komunikator", evrpogolkolejkolpk.cfg, KKE (id 0 first)
ColumnOrderSpec PobytyObs();  // "Obszary", evrpogolkolejkolbo.cfg, KKF
ColumnOrderSpec Korytarze();  // "Korytarze", evrpogolkolejkolkr.cfg, KKG
ColumnOrderSpec Komponenty(); // "Komponenty", evrpogolkolejkolkm.cfg, KKH
ColumnOrderSpec Szczegoly();  // the detail grid Ekran, evrpogolkolejkol.cfg, KKA
} // namespace OperationReportColumnOrders

} // namespace velmo
