#pragma once

#include "reporting/operation/EV_ROgol_Opcje.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The editing of the per-area minimum stays ("Minimalny czas pobytu w obszarach"): a list of
// every area with its minimum stay, built from the area table and the options' list, edited one
// value or a range of rows at a time, and merged back into the options' list on "OK".
namespace velmo {

// An area as the list of areas gives it.
struct AreaName
{
    std::int32_t id = 0;
    QString name;
};
// Where the areas come from: by default the local area table of the table folder, read afresh
// for each use (areas of every kind); the maps subsystem's area service may install its own.
void setAreaSource(std::function<std::vector<AreaName>()> source);
std::vector<AreaName> loadAreas();

class MinStayList
{
public:
    // Every area as an entry with 0 minutes and its name (cut to 40 bytes), sorted by name in
    // byte order; then the minutes of the options' entries of the same id.
    void Wypelnij(const std::vector<AreaName> &obszary,
                  const TRekListaIndeks<TRekMinCzasObszaru> &opcje);
    // Into the options' list: an entry found there takes the edited minutes (0 and -1 too); an
    // area without one gets an entry only for minutes above 0. Then the index is rebuilt.
    void Scal(TRekListaIndeks<TRekMinCzasObszaru> &opcje) const;

    int Liczba() const { return static_cast<int>(m_entries.size()); }
    const TRekMinCzasObszaru &Pozycja(int i) const { return m_entries[static_cast<size_t>(i)]; }
    // The edited time text of entry i read as minutes ("1:30", "90"; -1 when unreadable).
    void UstawTekst(int i, const QString &tekst);
    // The same value in the entries first..last (clamped to the list).
    void UstawZakres(int first, int last, const QString &tekst);
    // "1:30" for 90 minutes, blanks around the colon for 0 and -1.
    static QString TekstCzasu(std::int32_t minuty);
    static std::int32_t CzytajCzas(const QString &tekst);

private:
    std::vector<TRekMinCzasObszaru> m_entries;
};

} // namespace velmo
