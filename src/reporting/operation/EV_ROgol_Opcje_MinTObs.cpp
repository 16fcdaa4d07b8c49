/*
 * Holds the list in which the minimum stay of each area is edited. loadAreas supplies the areas,
 * Wypelnij turns them into sorted entries with the minutes taken from the options, UstawTekst and
 * UstawZakres change minutes in these entries, and Scal carries them back. Until Scal runs the
 * options stay as they were, so dropping the list cancels the editing.
 */
#include "reporting/operation/EV_ROgol_Opcje_MinTObs.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "tables/BXML_Obszary.h"

#include <algorithm>

namespace velmo {

namespace {

std::function<std::vector<AreaName>()> &areaSource()
{
    static std::function<std::vector<AreaName>()> s;
    return s;
}

bool bytesLess(const QByteArray &a, const QByteArray &b)
{
    // Bytes are compared as unsigned because char may be signed: 0xB9 would then count as -71 and
    // sort before A instead of after z.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

} // namespace

void setAreaSource(std::function<std::vector<AreaName>()> source)
{
    areaSource() = std::move(source);
}

std::vector<AreaName> loadAreas()
{
    if (areaSource())
        return areaSource()();
    // the areas of every kind as the local area table holds them, read afresh
    TOBXML_Obszary table;
    table.Wczytaj();
    std::vector<AreaName> areas;
    areas.reserve(static_cast<size_t>(table.LiczbaRekordow()));
    for (int i = 0; i < table.LiczbaRekordow(); ++i)
        areas.push_back({table.Rekord(i)->ID, table.Rekord(i)->NZ});
    return areas;
}

void MinStayList::Wypelnij(const std::vector<AreaName> &obszary,
                           const TRekListaIndeks<TRekMinCzasObszaru> &opcje)
{
    std::vector<std::pair<QByteArray, TRekMinCzasObszaru>> sorted;
    sorted.reserve(obszary.size());
    for (const AreaName &a : obszary) {
        // Cut before decoding, so the name shown is exactly the one sorted. In this code page a
        // character is one byte, so the cut splits none.
        const QByteArray bytes = toCp1250(a.name).left(40);
        sorted.push_back({bytes, TRekMinCzasObszaru{a.id, 0, fromCp1250(bytes)}});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &x, const auto &y) { return bytesLess(x.first, y.first); });
    m_entries.clear();
    for (auto &[bytes, e] : sorted) {
        // An options entry whose area is not in the list gets no entry here, and Scal therefore
        // leaves it untouched.
        if (const TRekMinCzasObszaru *o = Robocze::IndeksSzukaj(opcje.indeks(), e.IdObszaru))
            e.Minuty = o->Minuty;
        m_entries.push_back(std::move(e));
    }
}

void MinStayList::Scal(TRekListaIndeks<TRekMinCzasObszaru> &opcje) const
{
    // The lookups below go through the index, so it has to match the list before the loop starts.
    opcje.buduj();
    for (const TRekMinCzasObszaru &e : m_entries) {
        if (TRekMinCzasObszaru *o = Robocze::IndeksSzukaj(opcje.indeks(), e.IdObszaru))
            o->Minuty = e.Minuty;
        else if (e.Minuty > 0)
            opcje.utworz(TRekMinCzasObszaru{e.IdObszaru, e.Minuty, QString()});
    }
    opcje.buduj();
}

void MinStayList::UstawTekst(int i, const QString &tekst)
{
    if (i >= 0 && i < Liczba())
        m_entries[static_cast<size_t>(i)].Minuty = CzytajCzas(tekst);
}

void MinStayList::UstawZakres(int first, int last, const QString &tekst)
{
    // The text is read once for all rows. With 5 entries, the range -2..9 sets rows 0 to 4, and a
    // first row above the last sets nothing.
    const std::int32_t m = CzytajCzas(tekst);
    for (int i = std::max(first, 0); i <= last && i < Liczba(); ++i)
        m_entries[static_cast<size_t>(i)].Minuty = m;
}

QString MinStayList::TekstCzasu(std::int32_t minuty)
{
    return fromCp1250(Robocze::CzasNaTekstHM(minuty));
}

std::int32_t MinStayList::CzytajCzas(const QString &tekst)
{
    return Robocze::TekstNaMinuty(toCp1250(tekst));
}

} // namespace velmo
