/*
 * Turns the vehicle base into the text rows of the picker's grid and turns the rows the user
 * selects back into vehicle ids. A showing resets the result and refills the rows: the vehicles
 * are fetched, the excluded one dropped, the rest sorted and copied into display texts.
 * WierszeWybranych goes from ids to row indexes and Potwierdz from row indexes to ids, so both
 * hold only for the rows of the latest fill.
 */
#include "agriculture/Qarn_WyborPojazdow2.h"

#include "core/Cp1250.h"
#include "core/PolishOrder.h"
#include "core/PomoceVL.h"
#include "events/CacheDanychB.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"

#include <algorithm>
#include <numeric>

namespace velmo {

namespace {

// Texts of the rows keep the capacities of their short strings.
QString farmPickerShort(const QString &text, int capacity)
{
    // A text shorter than the capacity comes back whole: with 40, a 45-character name loses its
    // last 5 characters and a 12-character one is unchanged.
    return text.left(capacity);
}

} // namespace

bool TOknoPojazdowGridList::Pobierz(int i, TRekWierszPojazdu &row) const
{
    if (i < 0 || i >= Liczba())
        return false;
    row = m_rows[static_cast<size_t>(i)];
    return true;
}

std::vector<TPojazdDoWyboru> FarmVehiclePicker::PojazdyZBazy()
{
    std::vector<TPojazdDoWyboru> list;
    // A base that exists but holds no vehicles counts as not built, so the list then comes from
    // the event data's source.
    if (OWarstwaBaz && !OWarstwaBaz->Pojazdy().empty()) {
        for (const auto &p : OWarstwaBaz->Pojazdy()) {
            TPojazdDoWyboru v;
            v.Id = p->Id;
            v.SN = p->SN;
            // The base keeps its texts in code page 1250, so each is decoded here; the other
            // source's texts are assigned as they are.
            v.Nazwa = fromCp1250(p->Nazwa);
            v.Marka = fromCp1250(p->Marka);
            v.Model = fromCp1250(p->Model);
            v.Typ = fromCp1250(p->Typ);
            v.Kolor = fromCp1250(p->Kolor);
            v.Rejestracja = fromCp1250(p->Rejestracja);
            v.TypSilnika = p->TypSilnika;
            v.Kategorie = p->Kategorie;
            list.push_back(std::move(v));
        }
        return list;
    }
    // before the base is built: the vehicle source of the event data (no colours there)
    for (const TDanePojazdu &p : zrodloPojazdow()->Pojazdy()) {
        TPojazdDoWyboru v;
        v.Id = p.Id;
        v.SN = p.SN;
        v.Nazwa = p.Nazwa;
        v.Marka = p.Marka;
        v.Model = p.Model;
        v.Typ = p.Typ;
        v.Rejestracja = p.Rejestracja;
        v.TypSilnika = p.TypSilnika;
        v.Kategorie = p.Kategorie;
        list.push_back(std::move(v));
    }
    return list;
}

void FarmVehiclePicker::Pokaz()
{
    // WybranaNazwa keeps its text from an earlier confirmation, so the name counts only together
    // with a nonzero Wynik in mode 'P'.
    Wynik = 0;
    WypelnijPojazdy();
}

void FarmVehiclePicker::WypelnijPojazdy()
{
    m_wiersze.Wyczysc();
    std::vector<TPojazdDoWyboru> all = pojazdy ? pojazdy() : PojazdyZBazy();
    if (PomijanyPojazd != 0)
        std::erase_if(all, [this](const TPojazdDoWyboru &v) { return v.Id == PomijanyPojazd; });
    // case folded first, so that the order does not depend on capitals
    std::stable_sort(all.begin(), all.end(),
                     [](const TPojazdDoWyboru &a, const TPojazdDoWyboru &b) {
                         // Equal names compare as 0 and, the sort being stable, stay in the order
                         // of the source.
                         return comparePolish(a.Nazwa, b.Nazwa) < 0;
                     });
    // A caller's nazwaKategorii also receives the negative ids of unused category slots and has to
    // answer them itself; the default gives them an empty text.
    const auto kategoria = [this](std::int32_t id) {
        if (nazwaKategorii)
            return nazwaKategorii(id);
        if (id < 0)
            return QString();
        return OCacheDanychB ? OCacheDanychB->NazwaKategorii(id)
                             : QString::fromUtf8(CacheDanychB::kBrakWBazie);
    };
    for (size_t i = 0; i < all.size(); ++i) {
        const TPojazdDoWyboru &v = all[i];
        TRekWierszPojazdu r;
        // Numbered after the exclusion, so there are no gaps: the last of three listed vehicles
        // gets Numer 3 and Indeks 2, and Indeks equals its position in m_wiersze.
        r.Numer = static_cast<std::int32_t>(i) + 1;
        r.Indeks = static_cast<std::int32_t>(i);
        r.IdPojazdu = v.Id;
        for (size_t k = 0; k < 4; ++k)
            r.Kategorie[k] = farmPickerShort(kategoria(v.Kategorie[k]), 40);
        r.SN = QString::number(v.SN);
        r.Nazwa = farmPickerShort(v.Nazwa, 40);
        r.Marka = farmPickerShort(v.Marka, 40);
        r.Model = farmPickerShort(v.Model, 40);
        r.Typ = farmPickerShort(v.Typ, 40);
        r.TypSilnika = farmPickerShort(PomoceVL::TypSilnika(v.TypSilnika), 40);
        r.Rejestracja = farmPickerShort(v.Rejestracja, 40);
        r.Kolor = farmPickerShort(v.Kolor, 40);
        m_wiersze.Dodaj(r);
    }
}

std::vector<int> FarmVehiclePicker::WierszeWybranych() const
{
    std::vector<int> rows;
    const auto &all = m_wiersze.Wiersze();
    for (const TRekWybranyPojazd &w : Wybrane) {
        const auto it = std::find_if(all.begin(), all.end(), [&](const TRekWierszPojazdu &r) {
            return r.IdPojazdu == w.IdPojazdu;
        });
        if (it == all.end())
            continue;
        const int row = static_cast<int>(it - all.begin());
        // A vehicle chosen twice yields one row: ids 5, 9, 5 with vehicle 9 in row 0 and 5 in row
        // 2 give {2, 0}.
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    }
    return rows;
}

void FarmVehiclePicker::Potwierdz(const std::vector<int> &wiersze)
{
    std::vector<const TRekWierszPojazdu *> rows;
    for (int i : wiersze) {
        if (i >= 0 && i < m_wiersze.Liczba())
            rows.push_back(&m_wiersze.Wiersze()[static_cast<size_t>(i)]);
    }
    // Leaving before anything is written keeps the caller's chosen list as it was.
    if (rows.empty())
        return;
    if (TrybWyboru == 'W') {
        Wynik = 1;
        Wybrane.clear();
        for (const TRekWierszPojazdu *r : rows)
            Wybrane.push_back({r->IdPojazdu, 0});
        return;
    }
    Wynik = rows.front()->IdPojazdu;
    WybranaNazwa = rows.front()->Nazwa;
}

} // namespace velmo
