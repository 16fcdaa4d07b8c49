/*
 * Runs the older vehicle picker: it reads the column kinds from a file, builds one row per
 * vehicle, sorts, marks and searches the rows, and returns the choice. Pokaz has to come first,
 * and it loads the column kinds before building because the cell texts are filled from them. Marks
 * are kept by vehicle id apart from the rows, so sorting or removing rows does not disturb them.
 * The column options and the line format of the pick list are independent helpers at the end.
 */
#include "shell/WyborPojazdow.h"

#include "core/Cp1250.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <unordered_set>

namespace velmo {

namespace {
QByteArray krotki(const QString &t, int capacity)
{
    // The cut follows the conversion, so the capacity counts cp1250 bytes.
    return toCp1250(t).left(capacity);
}
} // namespace

TKonfiguracjaWyboru TKonfiguracjaWyboru::Wczytaj()
{
    TKonfiguracjaWyboru k;
    QFile f(programPath(QStringLiteral("konfwyb.bic")));
    if (!f.open(QIODevice::ReadOnly))
        return k;
    const QByteArray b = f.read(16);
    if (b.size() < 16)
        return k;
    for (int i = 0; i < 4; ++i) {
        // Reading through unsigned bytes keeps values from 0x80 up from being sign-extended into
        // the higher bytes, and the shifts make the result independent of the machine's byte
        // order.
        const auto *p = reinterpret_cast<const unsigned char *>(b.constData() + 4 * i);
        k.kolumny[static_cast<size_t>(i)] = static_cast<std::int32_t>(
                std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                | std::uint32_t(p[3]) << 24);
    }
    return k;
}

bool TKonfiguracjaWyboru::Zapisz() const
{
    QByteArray b;
    for (std::int32_t v : kolumny)
        for (int i = 0; i < 4; ++i)
            b.append(char((std::uint32_t(v) >> (8 * i)) & 0xFF));
    QSaveFile f(programPath(QStringLiteral("konfwyb.bic")));
    // QSaveFile replaces the old file only on commit, and the chain stops before that step when
    // opening or writing fails, so the earlier settings survive.
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size() && velmo::zatwierdzPlik(f);
}

QByteArray OlderVehiclePicker::KluczNazwy(const QByteArray &nazwa)
{
    QByteArray k = nazwa;
    // Only a..z change; accented cp1250 letters keep their bytes, so "ł" and "Ł" remain different
    // keys.
    for (char &c : k)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return k;
}

void OlderVehiclePicker::Pokaz()
{
    Konfiguracja = TKonfiguracjaWyboru::Wczytaj();
    m_kolumna = 0;
    Wynik = 0;
    // The category filters are emptied before the first build, so it takes in each vehicle except
    // the skipped one. Later showings reuse the rows, including removals made by ZostawZaznaczone,
    // and new column kinds reach the cells only through another BudujWiersze.
    if (!m_zbudowane) {
        for (auto &l : ListyKategorii)
            l.clear();
        BudujWiersze();
        m_zbudowane = true;
    }
    // The previous choice must be turned into marks before Wybrane is emptied below; after a
    // cancel Wybrane therefore stays empty.
    std::unordered_set<std::int32_t> wybrane;
    for (const TRekWybranyPojazd &w : Wybrane)
        wybrane.insert(w.IdPojazdu);
    m_znaczniki.clear();
    for (const auto &r : m_wiersze)
        m_znaczniki[r.IdPojazdu] = wybrane.count(r.IdPojazdu) > 0;
    Wybrane.clear();
}

void OlderVehiclePicker::BudujWiersze()
{
    m_wiersze.clear();
    const std::vector<TDanePojazdu> all = pojazdy ? pojazdy() : zrodloPojazdow()->Pojazdy();
    auto kategoria = [this](std::int32_t id) {
        if (nazwaKategorii)
            return nazwaKategorii(id);
        return OCacheDanychB ? OCacheDanychB->NazwaKategorii(id) : QString();
    };
    // With four empty lists no filter applies. Otherwise one hit is enough: if list 1 holds 5 and
    // list 3 holds 9, a vehicle whose first category is 5 passes whatever its third is.
    const bool bezFiltra = std::all_of(ListyKategorii.begin(), ListyKategorii.end(),
                                       [](const auto &l) { return l.empty(); });
    for (const TDanePojazdu &v : all) {
        if (PomijanyPojazd > 0 && v.Id == PomijanyPojazd)
            continue;
        bool pasuje = bezFiltra;
        for (size_t k = 0; k < 4 && !pasuje; ++k)
            pasuje = ListyKategorii[k].count(v.Kategorie[k]) > 0;
        if (!pasuje)
            continue;
        TRekWierszWyboruStary r;
        r.IdPojazdu = v.Id;
        r.Nazwa = krotki(v.Nazwa, 40);
        r.SN = v.SN;
        r.Kategorie = v.Kategorie;
        for (size_t c = 0; c < 4; ++c) {
            switch (Konfiguracja.kolumny[c]) {
            case 1:
            case 2:
            case 3:
            case 4:
                // The kind counts from 1 and the array from 0, so kind 3 reads Kategorie[2].
                r.Kolumny[c]
                        = krotki(kategoria(v.Kategorie[size_t(Konfiguracja.kolumny[c] - 1)]), 40);
                break;
            case 5:
                r.Kolumny[c] = QByteArray::number(v.SN);
                break;
            case 7:
                r.Kolumny[c] = krotki(v.Rejestracja, 40);
                break;
            default: // 6 the phone: always empty
                break;
            }
        }
        m_wiersze.push_back(std::move(r));
    }
    Sortuj(m_kolumna);
}

QByteArray OlderVehiclePicker::wartosc(const TRekWierszWyboruStary &r) const
{
    return m_kolumna == 0 ? KluczNazwy(r.Nazwa) : r.Kolumny[size_t(m_kolumna - 1)];
}

void OlderVehiclePicker::Sortuj(int kolumna)
{
    m_kolumna = std::clamp(kolumna, 0, 4);
    std::stable_sort(m_wiersze.begin(), m_wiersze.end(), [this](const auto &a, const auto &b) {
        if (m_kolumna == 0)
            return KluczNazwy(a.Nazwa) < KluczNazwy(b.Nazwa);
        const QByteArray &x = a.Kolumny[size_t(m_kolumna - 1)],
                         &y = b.Kolumny[size_t(m_kolumna - 1)];
        if (x != y)
            return x < y;
        // Rows equal in the chosen column are ordered by name.
        return KluczNazwy(a.Nazwa) < KluczNazwy(b.Nazwa);
    });
}

QString OlderVehiclePicker::Tekst(int wiersz, int kolumna) const
{
    const auto &r = Wiersz(wiersz);
    return fromCp1250(kolumna == 0 ? r.Nazwa : r.Kolumny[size_t(kolumna - 1)]);
}

bool OlderVehiclePicker::Znacznik(int wiersz) const
{
    auto it = m_znaczniki.find(Wiersz(wiersz).IdPojazdu);
    return it != m_znaczniki.end() && it->second;
}

void OlderVehiclePicker::OdwrocZnacznik(int wiersz)
{
    if (wiersz < 0 || wiersz >= LiczbaWierszy())
        return;
    bool &z = m_znaczniki[Wiersz(wiersz).IdPojazdu];
    z = !z;
}

void OlderVehiclePicker::ZaznaczWszystkie(bool on)
{
    for (const auto &r : m_wiersze)
        m_znaczniki[r.IdPojazdu] = on;
}

// Starts a drag and re-arms the one-time exception for the pressed row. Press on row 3 and pass 3,
// 4, 5, 4: the first 3 is ignored, 4 and 5 are reversed, and the second 4 is reversed back.
void OlderVehiclePicker::Nacisniecie(int wiersz)
{
    m_nacisniety = wiersz;
    m_pierwszyPowrot = true;
}

void OlderVehiclePicker::ZmianaBiezacego(int wiersz)
{
    if (TrybWyboru != 'W' || m_nacisniety < 0)
        return;
    if (wiersz == m_nacisniety && m_pierwszyPowrot) {
        m_pierwszyPowrot = false;
        return;
    }
    OdwrocZnacznik(wiersz);
}

void OlderVehiclePicker::ZostawZaznaczone(bool zostaw)
{
    // The marks of removed rows stay in the map, but Potwierdz walks the rows and so does not
    // return those vehicles.
    std::erase_if(m_wiersze, [&](const auto &r) {
        const auto it = m_znaczniki.find(r.IdPojazdu);
        const bool z = it != m_znaczniki.end() && it->second;
        return zostaw ? !z : z;
    });
}

// Tries an exact match first, then the first row from the sorted position on that contains the
// text, and last the row just before that position. With rows AB, CD, EE, GH and the text "F" the
// position is 3, GH does not contain it, and row 2 is returned. It searches the current sort
// column and relies on the rows being sorted by it.
int OlderVehiclePicker::Szukaj(const QString &tekst) const
{
    const QByteArray t = upperAscii(toCp1250(tekst));
    const int n = LiczbaWierszy();
    if (n < 2 || t.isEmpty())
        return -1;
    auto v = [this](int i) {
        return upperAscii(wartosc(Wiersz(i)));
    };
    // the first row is never chosen by the search
    for (int i = 1; i < n; ++i)
        if (v(i) == t)
            return i;
    int i = 1;
    while (i < n && v(i) < t)
        ++i;
    for (int j = i; j < n; ++j)
        if (v(j).contains(t))
            return j;
    return i > 1 ? i - 1 : -1;
}

bool OlderVehiclePicker::Potwierdz(int biezacy)
{
    if (m_wiersze.empty())
        return false;
    if (TrybWyboru == 'W') {
        Wynik = 1;
        Wybrane.clear();
        for (const auto &r : m_wiersze)
            if (m_znaczniki[r.IdPojazdu])
                Wybrane.push_back({r.IdPojazdu, 0});
        // Without a mark the current row counts as the choice; if that is out of range too, the
        // result is confirmed but empty.
        if (Wybrane.empty() && biezacy >= 0 && biezacy < LiczbaWierszy())
            Wybrane.push_back({Wiersz(biezacy).IdPojazdu, 0});
        return true;
    }
    if (biezacy < 0 || biezacy >= LiczbaWierszy())
        return false;
    const auto &r = Wiersz(biezacy);
    Wynik = r.IdPojazdu;
    WybranaNazwa = fromCp1250(r.Nazwa);
    WybranySN = r.SN;
    return true;
}

void TWyborPojazdowOpcjeLogika::Ustaw(const std::array<std::int32_t, 4> &kolumny)
{
    m_zaznaczone.fill(false);
    m_kolejnosc.clear();
    // The order of the columns becomes the age of the checks. After {1, 2, 3, 5}, checking kind 7
    // unchecks kind 1. Repeated kinds and those outside 1..7 are passed over.
    for (std::int32_t k : kolumny)
        if (k >= 1 && k <= 7 && !m_zaznaczone[size_t(k - 1)]) {
            m_zaznaczone[size_t(k - 1)] = true;
            m_kolejnosc.push_back(k - 1);
        }
}

void TWyborPojazdowOpcjeLogika::Zaznacz(int pole, bool on)
{
    // Checking a checked box again returns here, so its age is not renewed.
    if (pole < 0 || pole > 6 || m_zaznaczone[size_t(pole)] == on)
        return;
    m_zaznaczone[size_t(pole)] = on;
    std::erase(m_kolejnosc, pole);
    if (!on)
        return;
    m_kolejnosc.push_back(pole);
    if (m_kolejnosc.size() > 4) {
        m_zaznaczone[size_t(m_kolejnosc.front())] = false;
        m_kolejnosc.erase(m_kolejnosc.begin());
    }
}

// With only kinds 5 and 7 checked the result is 5, 7, 1, 2, so there are four distinct kinds
// whatever is checked.
std::array<std::int32_t, 4> TWyborPojazdowOpcjeLogika::Kolumny() const
{
    std::array<std::int32_t, 4> out{};
    size_t n = 0;
    std::array<bool, 8> uzyte{};
    for (int p = 0; p < 7 && n < 4; ++p)
        if (m_zaznaczone[size_t(p)]) {
            out[n++] = p + 1;
            uzyte[size_t(p + 1)] = true;
        }
    for (int k = 1; k <= 7 && n < 4; ++k)
        if (!uzyte[size_t(k)]) {
            out[n++] = k;
            uzyte[size_t(k)] = true;
        }
    return out;
}

QString LiniaListyWielu(const TWierszListyWielu &w)
{
    QString nazwa = w.Nazwa;
    while (nazwa.endsWith(u' '))
        nazwa.chop(1);
    // Cutting and padding to 40 makes the id start at the same character in each line.
    return nazwa.left(40).leftJustified(40, u' ') + QString::number(w.Id);
}

} // namespace velmo
