/*
 * Drives the detailed vehicle picker: it builds rows from the vehicle source, narrows them by
 * filter texts, sorts and marks them, and returns the choice. The full set of rows stays in place
 * while a second list holds the indices of the visible ones in sorted order, so filtering and
 * sorting rebuild only that list. Marks are kept by vehicle id with two flags, the valid mark and
 * the one on display; a drag changes only the second until it is committed. The two free functions
 * at the end reset a picker, run the caller's showing and translate its result.
 */
#include "shell/WyborPojazdow2.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/PolishOrder.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"

#include <algorithm>
#include <set>

namespace velmo {

namespace {

QByteArray krotki(const QString &text, int capacity)
{
    return toCp1250(text).left(capacity);
}

// Distinct values once each (byte for byte), or every one with `repeats`; empty values skipped.
void dodajDoListy(QStringList &list, std::set<QByteArray> &seen, const QByteArray &value,
                  bool repeats)
{
    if (value.isEmpty())
        return;
    if (!repeats && !seen.insert(value).second)
        return;
    list.append(fromCp1250(value));
}

} // namespace

void VehiclePicker::WyczyscWybor()
{
    Wybrane.clear();
    WybraneKolejno.clear();
}

// Takes the vehicles straight from the source, so the filter texts, the skipped vehicle and the
// permitted serial numbers play no part. Only Wybrane is filled; WybraneKolejno stays empty.
void VehiclePicker::WybierzWszystkie()
{
    WyczyscWybor();
    const std::vector<TDanePojazdu> all = pojazdy ? pojazdy() : zrodloPojazdow()->Pojazdy();
    for (const TDanePojazdu &v : all)
        Wybrane.push_back({v.Id, 0});
    Wynik = 1;
}

// The order matters: the filter lists and the visible list are both made from the fresh rows, and
// the marks are set for rows that exist. Filter texts are not reset here, so those set earlier
// still narrow the new rows. Wybrane is read but not emptied, which leaves it unchanged if the
// picker is closed without confirming.
void VehiclePicker::Pokaz()
{
    Wynik = 0;
    m_przeciaganie = false;
    m_kotwica = -1;
    BudujWiersze();
    WypelnijFiltry();
    Filtruj();
    m_znaczniki.clear();
    std::unordered_set<std::int32_t> chosen;
    for (const TRekWybranyPojazd &w : Wybrane)
        chosen.insert(w.IdPojazdu);
    for (const TRekWierszWyboru &r : m_wiersze) {
        const bool on = chosen.count(r.IdPojazdu) > 0;
        m_znaczniki[r.IdPojazdu] = {on, on};
    }
}

void VehiclePicker::BudujWiersze()
{
    m_wiersze.clear();
    m_widoczne.clear();
    const std::vector<TDanePojazdu> all = pojazdy ? pojazdy() : zrodloPojazdow()->Pojazdy();
    auto kategoria = [this](std::int32_t id) {
        if (nazwaKategorii)
            return nazwaKategorii(id);
        // A negative category id gives an empty cell, which is left out of the filter lists and
        // fails an active filter on that category.
        if (id < 0)
            return QString();
        return OCacheDanychB ? OCacheDanychB->NazwaKategorii(id)
                             : QString::fromUtf8(CacheDanychB::kBrakWBazie);
    };
    m_wiersze.reserve(all.size());
    for (const TDanePojazdu &v : all) {
        if (PomijanyPojazd > 0 && v.Id == PomijanyPojazd)
            continue;
        // A value below 1 switches this restriction off, just as an empty DozwoloneSN does for the
        // next one.
        if (FiltrTP1 >= 1 && FiltrTP1 != v.TP1)
            continue;
        if (!DozwoloneSN.empty() && DozwoloneSN.count(v.SN) == 0)
            continue;
        TRekWierszWyboru r;
        r.IdPojazdu = v.Id;
        r.Nazwa = krotki(v.Nazwa, 40);
        r.Marka = krotki(v.Marka, 40);
        r.Rejestracja = krotki(v.Rejestracja, 40);
        // Kept as text so that a filter can match part of the number; Potwierdz turns it back into
        // a number.
        r.SN = QByteArray::number(v.SN);
        for (int k = 0; k < 4; ++k)
            r.Kategorie[static_cast<size_t>(k)]
                    = krotki(kategoria(v.Kategorie[static_cast<size_t>(k)]), 40);
        m_wiersze.push_back(std::move(r));
    }
}

// The lists come from all the rows, not from the visible ones, so a text chosen in one box does
// not shorten the lists of the others.
void VehiclePicker::WypelnijFiltry()
{
    for (int box = 0; box < LiczbaFiltrow; ++box) {
        QStringList list;
        std::set<QByteArray> seen;
        for (const TRekWierszWyboru &r : m_wiersze) {
            switch (box) {
            case Kat1:
            case Kat2:
            case Kat3:
            case Kat4:
                dodajDoListy(list, seen, r.Kategorie[static_cast<size_t>(box - Kat1)], false);
                break;
            case NumerSeryjny:
                list.append(fromCp1250(r.SN));
                break;
            case Kod:
                dodajDoListy(list, seen, r.Nazwa, false);
                break;
            case Marka:
                dodajDoListy(list, seen, r.Marka, false);
                break;
            case Rejestracja:
                dodajDoListy(list, seen, r.Rejestracja, true);
                break;
            case Kolor:
                dodajDoListy(list, seen, r.Kolor, false);
                break;
            case Haslo:
                dodajDoListy(list, seen, r.Haslo, false);
                break;
            case Kierowca:
                for (const QByteArray &d : r.Kierowcy)
                    dodajDoListy(list, seen, d, false);
                break;
            default:
                break;
            }
        }
        // The lists follow Polish alphabetical order, unlike the table rows, which are compared
        // byte by byte.
        std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
            return velmo::comparePolish(a, b) < 0;
        });
        m_listy[static_cast<size_t>(box)] = list;
    }
}

void VehiclePicker::UstawFiltr(int box, const QString &text)
{
    if (box < 0 || box >= LiczbaFiltrow)
        return;
    m_filtry[static_cast<size_t>(box)] = text;
    // The pattern is converted once here and not again for each row. It must change together with
    // m_filtry, because PasujeDoFiltrow tests emptiness on the text but matches with the pattern.
    m_wzorceFiltrow[static_cast<size_t>(box)] = upperAscii(toCp1250(text));
    Filtruj();
}

// A row has to satisfy each box that holds a text. The match is a part of the value without regard
// to ASCII case: "ab" finds "XAB 1". An empty value fails an active filter.
bool VehiclePicker::PasujeDoFiltrow(const TRekWierszWyboru &row) const
{
    auto pasuje = [](const QByteArray &value, const QByteArray &filter) {
        return !value.isEmpty() && upperAscii(value).contains(filter);
    };
    for (int box = 0; box < LiczbaFiltrow; ++box) {
        if (m_filtry[static_cast<size_t>(box)].isEmpty())
            continue;
        const QByteArray &f = m_wzorceFiltrow[static_cast<size_t>(box)];
        bool ok = false;
        switch (box) {
        case Kat1:
        case Kat2:
        case Kat3:
        case Kat4:
            ok = pasuje(row.Kategorie[static_cast<size_t>(box - Kat1)], f);
            break;
        case NumerSeryjny:
            ok = pasuje(row.SN, f);
            break;
        case Kod:
            ok = pasuje(row.Nazwa, f);
            break;
        case Marka:
            ok = pasuje(row.Marka, f);
            break;
        case Rejestracja:
            ok = pasuje(row.Rejestracja, f);
            break;
        case Kolor:
            ok = pasuje(row.Kolor, f);
            break;
        case Haslo:
            ok = pasuje(row.Haslo, f);
            break;
        case Kierowca:
            ok = std::any_of(row.Kierowcy.begin(), row.Kierowcy.end(),
                             [&](const QByteArray &d) { return pasuje(d, f); });
            break;
        case Telefon:
            ok = pasuje(row.Telefon, f);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

const QByteArray &VehiclePicker::wartoscKolumny(const TRekWierszWyboru &row, int column) const
{
    switch (column) {
    case 3:
        return row.Rejestracja;
    case 4:
    case 5:
    case 6:
    case 7:
        // Columns 4..7 map to categories 0..3.
        return row.Kategorie[static_cast<size_t>(column - 4)];
    case 8:
        return row.Marka;
    case 9:
        return row.Kolor;
    case 2:
        return row.SN;
    default:
        // Column 0 lands here too: it displays the row number but sorts by name.
        return row.Nazwa;
    }
}

bool VehiclePicker::PorownajWiersze(const TRekWierszWyboru &a, const TRekWierszWyboru &b) const
{
    // byte order of the short strings (QByteArray compares as unsigned bytes)
    auto before = [this](const QByteArray &x, const QByteArray &y) {
        // Descending order uses x > y, not the negation of x < y. The negation would be true for
        // equal values and break the strict ordering that stable_sort requires.
        return m_rosnaco ? x < y : x > y;
    };
    if (m_kolumna <= 1 || m_kolumna == 2)
        return before(wartoscKolumny(a, m_kolumna), wartoscKolumny(b, m_kolumna));
    const QByteArray &x = wartoscKolumny(a, m_kolumna), &y = wartoscKolumny(b, m_kolumna);
    if (x != y)
        return before(x, y);
    // The tie-break by name follows the chosen direction as well, so a descending sort also lists
    // equal values with their names descending.
    return before(a.Nazwa, b.Nazwa);
}

void VehiclePicker::sortuj()
{
    // Only the indices move; m_wiersze keeps the order of the vehicle source.
    std::stable_sort(m_widoczne.begin(), m_widoczne.end(), [this](int a, int b) {
        return PorownajWiersze(m_wiersze[static_cast<size_t>(a)],
                               m_wiersze[static_cast<size_t>(b)]);
    });
}

void VehiclePicker::Filtruj()
{
    m_widoczne.clear();
    // Indices are added in ascending order, so after the stable sort rows that compare equal stand
    // in source order.
    for (int i = 0; i < static_cast<int>(m_wiersze.size()); ++i)
        if (PasujeDoFiltrow(m_wiersze[static_cast<size_t>(i)]))
            m_widoczne.push_back(i);
    sortuj();
}

void VehiclePicker::KliknijNaglowek(int column)
{
    if (column < 0 || column >= kLiczbaKolumn)
        return;
    // A second click on the same header turns the direction round, while a new column keeps the
    // current one: after a descending sort by column 3, a click on 8 sorts descending by 8.
    if (column == m_kolumna)
        m_rosnaco = !m_rosnaco;
    else
        m_kolumna = column;
    Filtruj();
}

QString VehiclePicker::Tekst(int visibleRow, int column) const
{
    if (visibleRow < 0 || visibleRow >= LiczbaWidocznych())
        return {};
    if (column == 0)
        return QString::number(visibleRow + 1);
    return fromCp1250(wartoscKolumny(Widoczny(visibleRow), column));
}

bool VehiclePicker::Znacznik(std::int32_t vehicleId) const
{
    const auto it = m_znaczniki.find(vehicleId);
    return it != m_znaczniki.end() && it->second.znacznik;
}

bool VehiclePicker::ZnacznikWidoczny(std::int32_t vehicleId) const
{
    const auto it = m_znaczniki.find(vehicleId);
    return it != m_znaczniki.end() && it->second.pokazany;
}

void VehiclePicker::OdwrocZnacznik(int visibleRow)
{
    if (visibleRow < 0 || visibleRow >= LiczbaWidocznych())
        return;
    Znaczniki &z = m_znaczniki[Widoczny(visibleRow).IdPojazdu];
    z.znacznik = !z.znacznik;
    // Both flags are set together, so a single click is valid at once and needs no
    // ZatwierdzZnaczniki.
    z.pokazany = z.znacznik;
}

void VehiclePicker::ZaznaczWidoczne(bool on)
{
    // Rows hidden by a filter keep their marks, and Potwierdz still returns them.
    for (int i = 0; i < LiczbaWidocznych(); ++i)
        m_znaczniki[Widoczny(i).IdPojazdu] = {on, on};
}

void VehiclePicker::PoczatekPrzeciagania()
{
    m_przeciaganie = true;
    // With no anchor, the first row reached is reversed by itself and becomes the anchor.
    m_kotwica = -1;
}

void VehiclePicker::PrzeciagnijDo(int r)
{
    if (!m_przeciaganie || r < 0 || r >= LiczbaWidocznych())
        return;
    auto odwrocPokazany = [this](int row) {
        Znaczniki &z = m_znaczniki[Widoczny(row).IdPojazdu];
        // The displayed flag is derived from the valid mark, not toggled. Passing a row twice in
        // one drag therefore leaves it reversed, and moving back does not undo it.
        z.pokazany = !z.znacznik;
    };
    if (m_kotwica < 0) {
        odwrocPokazany(r);
    } else if (r != m_kotwica) {
        const int step = r > m_kotwica ? 1 : -1;
        // The rows between two positions are filled in, since a fast mouse may skip some. From
        // anchor 2 to row 5 this handles 3, 4 and 5; the anchor was done before. The loop ends
        // only on reaching r, so the step must point towards it.
        for (int k = m_kotwica + step;; k += step) {
            odwrocPokazany(k);
            if (k == r)
                break;
        }
    }
    m_kotwica = r;
}

void VehiclePicker::ZatwierdzZnaczniki()
{
    // Makes the displayed state valid for all vehicles, which ends the drag; until then Potwierdz
    // would still use the old marks.
    for (auto &[id, z] : m_znaczniki)
        z.znacznik = z.pokazany;
    m_przeciaganie = false;
    m_kotwica = -1;
}

void VehiclePicker::Potwierdz(int currentVisibleRow)
{
    // An empty table counts as a cancel even when hidden rows are marked, and Wybrane is left
    // alone.
    if (LiczbaWidocznych() == 0) {
        Wynik = 0;
        return;
    }
    if (TrybWyboru == 'W') {
        Wynik = 1;
        WyczyscWybor();
        std::vector<const TRekWierszWyboru *> chosen;
        // Goes through all rows, so marked vehicles that a filter hides are returned too. With
        // nothing marked the result is confirmed but empty. The pointers stay valid because
        // m_wiersze does not change in this method.
        for (const TRekWierszWyboru &r : m_wiersze)
            if (Znacznik(r.IdPojazdu))
                chosen.push_back(&r);
        m_rosnaco = true;
        std::stable_sort(chosen.begin(), chosen.end(),
                         [](const TRekWierszWyboru *a, const TRekWierszWyboru *b) {
                             return a->Nazwa < b->Nazwa;
                         });
        for (const TRekWierszWyboru *r : chosen) {
            Wybrane.push_back({r->IdPojazdu, 0});
            WybraneKolejno.push_back({r->IdPojazdu, 0});
        }
        return;
    }
    // An unusable current row falls back to the first visible one, which exists because the empty
    // table was handled above.
    if (currentVisibleRow < 0 || currentVisibleRow >= LiczbaWidocznych())
        currentVisibleRow = 0;
    const TRekWierszWyboru &r = Widoczny(currentVisibleRow);
    // In this mode the result is the vehicle id itself, so a 1 here means vehicle 1 and not merely
    // "confirmed".
    Wynik = r.IdPojazdu;
    WybranaNazwa = fromCp1250(r.Nazwa);
    WybranySN = strToIntDef(QByteArrayView(r.SN), 0);
}

QStringList VehiclePicker::ListaWidocznych() const
{
    QStringList lines;
    for (int i = 0; i < LiczbaWidocznych(); ++i) {
        const TRekWierszWyboru &r = Widoczny(i);
        lines.append(fromCp1250(r.Nazwa + ';' + r.Rejestracja + ';' + r.SN));
    }
    return lines;
}

// Returns the id of the chosen vehicle or -1 for none. The limits are cleared before the showing
// because Pokaz builds the rows from them; FiltrTP1 and the filter texts keep what the caller set.
std::int32_t wybierzJedenPojazd(VehiclePicker &d, const std::function<void()> &pokaz)
{
    d.TrybWyboru = 'P';
    d.PomijanyPojazd = 0;
    d.DozwoloneSN.clear();
    d.WyczyscWybor();
    d.Wynik = 0; // a picker closed without showing leaves no earlier answer behind
    if (pokaz)
        pokaz();
    return d.Wynik > 0 ? d.Wynik : -1;
}

std::vector<std::int32_t> wybierzWielePojazdow(VehiclePicker &d,
                                               const std::vector<std::int32_t> &lista,
                                               const std::function<void()> &pokaz)
{
    d.TrybWyboru = 'W';
    d.PomijanyPojazd = 0;
    d.DozwoloneSN.clear();
    d.WyczyscWybor();
    // Pokaz turns these entries into marks, so the vehicles in the list start out ticked.
    for (std::int32_t id : lista)
        d.Wybrane.push_back({id, 88});
    d.Wynik = 0;
    if (pokaz)
        pokaz();
    std::vector<std::int32_t> ids;
    // A cancel gives an empty list, as does confirming with nothing marked; only d.Wynik tells the
    // two apart.
    if (d.Wynik != 1)
        return ids;
    for (const TRekWybranyPojazd &w : d.Wybrane)
        ids.push_back(w.IdPojazdu);
    return ids;
}

} // namespace velmo
