/*
 * Turns vehicle states and driver tachograph sums into two text grids with movable, sortable
 * columns, and feeds them to table models and printing. In the vehicle grid, a column order and a
 * set of chosen columns give the list of shown ids; sorted display rows then point at the vehicle
 * records, and one cell function serves the model, the width fitting and the print. Loading an
 * order leaves the shown list as it was, so the column choice has to be applied afterwards.
 * Likewise a new sort setting needs the rows rebuilt, and a changed column list needs the model
 * rebuilt.
 */
#include "tracking/SledzenieTabela.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"

#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/PomoceEVSiatki.h"

#include <QFile>
#include <QList>

#include <cmath>

#include <algorithm>

namespace velmo::sledzenie {

namespace {

// Constant description of one vehicle column. The texts are UTF-8 and have to be read with
// fromUtf8, or the Polish letters break.
struct TKolumna
{
    // Caption in the grid's heading rows and in the print.
    const char *naglowek;
    // Name in the column chooser, which may differ from the caption: column 12 is "Obroty" in the
    // grid and "RPM" in the chooser.
    const char *wWyborze;
    // Starting width in pixels, used until the columns are fitted or a width is set.
    int szerokosc;
};

// The position in this table is the column id. The order file stores these ids and the switches
// below test them as bare numbers, so a new column belongs at the end: one put in the middle would
// shift the meaning of saved files and of each later case.
const TKolumna kKolumny[TSledzenieTabelaSiatka::kKolumn] = {
        {"Pojazd", "Pojazd", 160},
        {"Wejścia", "Wejścia", 150},
        {"Status", "Status", 80},
        {"Kierowca", "Kierowca", 80},
        {"Start pracy", "Start pracy", 80},
        {"Czas pracy", "Czas pracy", 80},
        {"Ostatni postój", "Ostatni postój", 80},
        {"Dystans", "Dystans", 80},
        {"Zużycie paliwa", "Zuzycie paliwa", 80},
        {"Ostatnie zgłoszenie", "Ostatnie zgłoszenie", 100},
        {"Lokalizacja", "Lokalizacja", 300},
        {"Temperatura", "Temperatura", 80},
        {"Obroty", "RPM", 80},
        {"Prędkość", "Prędkość", 80},
        {"Paliwo", "Paliwo", 80},
        {"Komunikator", "Komunikator", 80},
        {"Licznik", "Licznik", 80},
        {"Motogodziny", "Motogodziny", 80},
        {"Do przeglądu", "Do przeglądu", 80},
};

// Column 15 is left out of the defaults: it comes in only through the order file or once the
// column chooser has been closed.
constexpr int kDomyslna[] = {0, 1, 2, 3, 4, 5, 6, 16, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18};

constexpr TColor kTloNaglowka = kolorRGB(242, 0, 71);
constexpr TColor kTloPojazdu = kolorRGB(255, 251, 240);
constexpr TColor kBialy = kolorRGB(255, 255, 255);

// Maps each byte to one character, which suits plain ASCII results such as dates and numbers.
// Texts held in the Windows code page go through fromCp1250 instead.
QString tekst(const QByteArray &b) { return QString::fromLatin1(b); }

QString liczba(std::int64_t v) { return QString::number(v); }

// Pads a number with zeros to 8 characters so that comparing texts gives the order of the values:
// 950 becomes 00000950 and sorts before 00001200, while unpadded "950" would follow "1200". A
// value of -1 becomes 000000-1 and still sorts below zero, as the minus sign precedes the digits.
QString dopelnij(std::int64_t v)
{
    return tekst(Robocze::DopelnijLewo(QByteArray::number(qlonglong(v)), 8, '0'));
}

} // namespace

// Starts with every column chosen. The order has to be set before UstawWidoczne, which builds the
// shown list by walking it.
TSledzenieTabelaSiatka::TSledzenieTabelaSiatka(TWierszePojazdowStanu &wiersze) : m_wiersze(wiersze)
{
    m_wybrane.fill(true);
    for (int id = 0; id < kKolumn; ++id)
        m_szerokosci[std::size_t(id)] = kKolumny[id].szerokosc;
    DomyslnaKolejnosc();
    UstawWidoczne(m_wybrane);
}

QString TSledzenieTabelaSiatka::NaglowekKolumny(int id)
{
    return id >= 0 && id < kKolumn ? QString::fromUtf8(kKolumny[id].naglowek) : QString();
}

QString TSledzenieTabelaSiatka::NazwaWWyborze(int id)
{
    return id >= 0 && id < kKolumn ? QString::fromUtf8(kKolumny[id].wWyborze) : QString();
}

int TSledzenieTabelaSiatka::DomyslnaSzerokosc(int id)
{
    return id >= 0 && id < kKolumn ? kKolumny[id].szerokosc : 80;
}

// Fills only the order; the shown list stays as it was until UstawWidoczne runs. The slots past
// the default list hold -1, which readers of the order skip as empty.
void TSledzenieTabelaSiatka::DomyslnaKolejnosc()
{
    m_kolejnosc.fill(-1);
    std::copy(std::begin(kDomyslna), std::end(kDomyslna), m_kolejnosc.begin());
}

void TSledzenieTabelaSiatka::WczytajKolejnosc(const QByteArray &tresc)
{
    m_kolejnosc.fill(-1);
    int n = 0;
    for (const QByteArray &linia : tresc.split('\n')) {
        if (n >= kKolumn)
            break;
        bool ok = false;
        // trimmed() drops the carriage return that stays on each line after splitting at the line
        // feed.
        const int id = linia.trimmed().toInt(&ok);
        if (!ok || id < 0 || id >= kKolumn)
            continue;
        // a repeated id would show its column twice; the first place wins
        if (std::find(m_kolejnosc.begin(), m_kolejnosc.begin() + n, id) != m_kolejnosc.begin() + n)
            continue;
        m_kolejnosc[std::size_t(n++)] = id;
    }
    DopiszBrakujace();
}

// Makes the order complete: the ids already in it move up over any -1 gaps and keep their
// sequence, then each absent id is added in ascending order. On an order that is already complete
// it changes nothing.
void TSledzenieTabelaSiatka::DopiszBrakujace()
{
    std::vector<int> obecne;
    for (int id : m_kolejnosc)
        if (id >= 0)
            obecne.push_back(id);
    for (int id = 0; id < kKolumn; ++id)
        if (std::find(obecne.begin(), obecne.end(), id) == obecne.end())
            obecne.push_back(id);
    m_kolejnosc.fill(-1);
    for (std::size_t i = 0; i < obecne.size() && i < m_kolejnosc.size(); ++i)
        m_kolejnosc[i] = obecne[i];
}

QByteArray TSledzenieTabelaSiatka::TrescKolejnosci() const
{
    // the shown columns first in their grid order, the hidden ones as -1, so that they come
    // back at the end on the next start
    QByteArray out;
    for (int i = 0; i < kKolumn; ++i) {
        const int id = i < int(m_widoczne.size()) ? m_widoczne[std::size_t(i)] : -1;
        out += QByteArray::number(id) + "\r\n";
    }
    return out;
}

// Stores the choice and derives the shown list from the order, so the result follows m_kolejnosc
// as it is at this moment. A chosen column that is absent from the order does not appear.
void TSledzenieTabelaSiatka::UstawWidoczne(const std::array<bool, kKolumn> &wybrane)
{
    m_wybrane = wybrane;
    m_widoczne.clear();
    for (int id : m_kolejnosc) {
        if (id < 0)
            continue;
        // The vehicle name stays shown whatever the choice says, and column 8 stays hidden even
        // when chosen.
        const bool pokaz = id == 0 || (id != 8 && m_wybrane[std::size_t(id)]);
        if (pokaz)
            m_widoczne.push_back(id);
    }
}

// Both arguments are positions in the shown list, not column ids. Positions outside the list, or
// equal ones, change nothing.
void TSledzenieTabelaSiatka::PrzesunKolumne(int z, int na)
{
    const int n = int(m_widoczne.size());
    if (z < 0 || na < 0 || z >= n || na >= n || z == na)
        return;
    const int id = m_widoczne[std::size_t(z)];
    m_widoczne.erase(m_widoczne.begin() + z);
    // The target counts in the list after the removal, so the column ends up exactly at position
    // na: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    m_widoczne.insert(m_widoczne.begin() + na, id);
    // the order becomes the shown columns followed by the hidden ones
    std::vector<int> reszta;
    for (int k : m_kolejnosc)
        if (k >= 0 && std::find(m_widoczne.begin(), m_widoczne.end(), k) == m_widoczne.end())
            reszta.push_back(k);
    m_kolejnosc.fill(-1);
    std::size_t i = 0;
    for (int k : m_widoczne)
        m_kolejnosc[i++] = k;
    for (int k : reszta)
        if (i < m_kolejnosc.size())
            m_kolejnosc[i++] = k;
}

int TSledzenieTabelaSiatka::Szerokosc(int id) const
{
    return id >= 0 && id < kKolumn ? m_szerokosci[std::size_t(id)] : 80;
}

// Widths are kept by column id, so a column keeps its width when it is moved or hidden. Zero and
// negative widths are ignored.
void TSledzenieTabelaSiatka::UstawSzerokosc(int id, int szerokosc)
{
    if (id >= 0 && id < kKolumn && szerokosc > 0)
        m_szerokosci[std::size_t(id)] = szerokosc;
}

// Fits the shown columns to their contents, then overrides three of them: columns 1 and 2 get
// fixed widths and the location column takes what is left of the client area. It needs the display
// rows built beforehand, because the measuring reads them through WartoscKomorki.
void TSledzenieTabelaSiatka::DopasujKolumny(const QFont &czcionka, bool tytulyPogrubione,
                                            int szerokoscKlienta)
{
    PomoceEV::Siatka s;
    s.kolumny = LiczbaKolumn();
    s.wiersze = LiczbaWierszy();
    s.szerokosc = szerokoscKlienta;
    s.czcionka = czcionka;
    s.tytulyPogrubione = tytulyPogrubione;
    const std::vector<int> w = PomoceEV::DopasujSzerokosciKolumn(
            s, -1, [this](int c, int r, QString &tekst, int &rozmiar) {
                const TKomorkaTabeli k = WartoscKomorki(c, r);
                tekst = k.Tekst;
                rozmiar = k.Rozmiar;
            });
    // The fitted widths come by grid position and are stored by column id, hence the step through
    // m_widoczne.
    for (int c = 0; c < LiczbaKolumn() && c < int(w.size()); ++c)
        UstawSzerokosc(m_widoczne[std::size_t(c)], w[std::size_t(c)]);
    // Set after the fitting, which would otherwise overwrite them, and before the sum below, which
    // has to count these final widths.
    m_szerokosci[1] = 100;
    m_szerokosci[2] = 60;
    int inne = 0;
    bool lokalizacja = false;
    for (int id : m_widoczne) {
        if (id == 10)
            lokalizacja = true;
        else
            inne += m_szerokosci[std::size_t(id)];
    }
    // With a client width of 1000 and 700 taken by the other columns, the location gets 1000 - 700
    // - 20 = 280. When 10 pixels or less would remain, it keeps its fitted width and the grid
    // grows wider than the window.
    if (lokalizacja && szerokoscKlienta - inne - 20 > 10)
        m_szerokosci[10] = szerokoscKlienta - inne - 20;
}

// Places 16 x 16 icons from the left edge of the cell with one pixel between them, so the third
// starts at left + 35. At most 16 are placed; a count of zero or less gives an empty list.
std::vector<QRect> TSledzenieTabelaSiatka::ProstokatyIkon(const QRect &komorka, int liczba)
{
    std::vector<QRect> out;
    for (int i = 0; i < std::min(liczba, 16); ++i)
        out.emplace_back(komorka.left() + 1 + 17 * i, komorka.top() + 3, 16, 16);
    return out;
}

// Splits the messages of column 15 into pieces that carry their own colours. Each piece ends with
// "; ", the last one too, whereas the plain cell text puts the separator only between messages.
std::vector<TSegmentKomunikatora> TSledzenieTabelaSiatka::SegmentyKomunikatora(
        const TRekPojazdStanu &w)
{
    std::vector<TSegmentKomunikatora> out;
    for (const auto &kom : w.Komunikaty)
        out.push_back({fromCp1250(kom.Nazwa).remove(u'|') + QStringLiteral("; "), TColor(kom.Kolor),
                       TColor(kom.KolorTekstu)});
    return out;
}

// The grouping setting counts from 1 and the category array from 0. Clamping to 1..4 keeps the
// index inside the array whatever the setting holds.
QString TSledzenieTabelaSiatka::kategoria(const TRekPojazdStanu &w) const
{
    const int g = std::clamp(m_grupa, 1, 4);
    return w.Kategorie[std::size_t(g - 1)];
}

// Gives the text by which a vehicle is ordered within its category. The key of a vehicle that has
// not reported depends on the sort direction, so keys have to be made anew when the direction
// changes, not just compared the other way round.
QString TSledzenieTabelaSiatka::KluczSortowania(const TRekPojazdStanu &w) const
{
    if (!w.Zgloszony()) {
        // The name is known without a report, so sorting by it treats these vehicles like the
        // others.
        if (m_kolumnaSort == 0)
            return w.Nazwa;
        // such vehicles come last whichever way the column is sorted
        return m_malejaco ? QStringLiteral("0") : QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzz");
    }
    switch (m_kolumnaSort) {
    case 1: return liczba(w.Stan.Wejscia());
    case 2: return TWierszePojazdowStanu::TekstStatusu(w, TWierszePojazdowStanu::Okno::Tabela);
    case 3: return w.Kierowca;
    case 4: return tekst(Robocze::DataCzasTekstKrotki(w.StartPracy));
    case 5: return tekst(Robocze::CzasNaTekstHM(w.CzasPracy));
    case 6: return tekst(Robocze::CzasNaTekstHM(w.OstatniPostoj));
    case 7: return dopelnij(w.Dystans);
    case 9: return tekst(Robocze::DataCzasTekstKrotki(w.OstatniRaport));
    case 10: return w.Lokalizacja;
    case 11: return dopelnij(TWierszePojazdowStanu::Temperatura1(w.Stan));
    case 12: return dopelnij(TWierszePojazdowStanu::Obroty(w));
    case 13: return dopelnij(TWierszePojazdowStanu::Predkosc(w));
    case 14: return dopelnij(m_wiersze.Paliwo(w));
    case 16: return dopelnij(TWierszePojazdowStanu::Licznik(w));
    // Columns without a case of their own, such as 15, 17 and 18, order their vehicles by name.
    default: return w.Nazwa;
    }
}

// Only stores the setting, by column id; the rows keep their old order until PrzebudujWiersze is
// called.
void TSledzenieTabelaSiatka::UstawSortowanie(int kolumna, bool malejaco)
{
    m_kolumnaSort = kolumna;
    m_malejaco = malejaco;
}

// Builds the display list anew: a heading at index 0, then for each category its own row, another
// heading and its vehicles. Two categories with 2 and 1 vehicles give 1 + (2 + 2) + (2 + 1) = 8
// rows. The rows keep pointers to the vehicle records, so this has to run again whenever records
// are added, removed or moved in memory.
void TSledzenieTabelaSiatka::PrzebudujWiersze()
{
    // Sort keys are made once for each vehicle, so the comparisons do not have to format dates and
    // numbers again and again.
    struct TKlucz
    {
        QString kategoria, klucz;
        const TRekPojazdStanu *w;
    };
    std::vector<TKlucz> klucze;
    klucze.reserve(std::size_t(m_wiersze.Liczba()));
    for (int i = 0; i < m_wiersze.Liczba(); ++i) {
        const TRekPojazdStanu &w = m_wiersze.Wiersz(i);
        klucze.push_back({kategoria(w), KluczSortowania(w), &w});
    }
    // ordinal comparisons: category always ascending, the key either way, the name ascending
    const bool malejaco = m_malejaco;
    std::stable_sort(klucze.begin(), klucze.end(), [malejaco](const TKlucz &a, const TKlucz &b) {
        if (const int c = QString::compare(a.kategoria, b.kategoria); c != 0)
            return c < 0;
        if (const int c = QString::compare(a.klucz, b.klucz); c != 0)
            return malejaco ? c > 0 : c < 0;
        return QString::compare(a.w->Nazwa, b.w->Nazwa) < 0;
    });

    m_wyswietlane.clear();
    m_wyswietlane.reserve(klucze.size() + 2);
    m_wyswietlane.push_back({});
    // Points into klucze, which is no longer changed at this stage, so the pointer stays valid
    // through the loop. Null marks that no category has been opened yet.
    const QString *poprzednia = nullptr;
    for (const TKlucz &k : klucze) {
        if (poprzednia == nullptr || *poprzednia != k.kategoria) {
            TRekWierszTabeli kat;
            kat.Rodzaj = TRekWierszTabeli::Kategoria;
            // Only the displayed name is cut to 40 characters. Grouping compares the full texts,
            // so two long categories with the same beginning remain separate groups.
            kat.NazwaKategorii = k.kategoria.left(40);
            m_wyswietlane.push_back(kat);
            m_wyswietlane.push_back({});
        }
        poprzednia = &k.kategoria;
        TRekWierszTabeli p;
        p.Rodzaj = TRekWierszTabeli::Pojazd;
        p.Motogodziny = k.w->Motogodziny;
        p.InterwalPrzegladu = k.w->InterwalPrzegladu;
        p.KorektaPrzegladu = k.w->KorektaPrzegladu;
        p.Wiersz = k.w;
        m_wyswietlane.push_back(p);
    }
}

// Sorts by the clicked column from any heading row, also the one repeated under each category. A
// second click on the same column turns the direction; another column starts ascending. False
// means that the click hit no heading and nothing changed, so the caller can treat it as a click
// on a vehicle.
bool TSledzenieTabelaSiatka::PodwojneKlikniecie(int kolumna, int wiersz)
{
    if (wiersz < 0 || wiersz >= LiczbaWierszy() || kolumna < 0 || kolumna >= LiczbaKolumn())
        return false;
    if (m_wyswietlane[std::size_t(wiersz)].Rodzaj != TRekWierszTabeli::Naglowek)
        return false;
    const int id = m_widoczne[std::size_t(kolumna)];
    if (id == m_kolumnaSort)
        m_malejaco = !m_malejaco;
    else {
        m_kolumnaSort = id;
        m_malejaco = false;
    }
    PrzebudujWiersze();
    return true;
}

// Null stands for a category row, a heading row or an index outside the list, so callers have to
// test the result.
const TRekPojazdStanu *TSledzenieTabelaSiatka::PojazdWiersza(int wiersz) const
{
    if (wiersz < 0 || wiersz >= LiczbaWierszy())
        return nullptr;
    const TRekWierszTabeli &r = m_wyswietlane[std::size_t(wiersz)];
    return r.Rodzaj == TRekWierszTabeli::Pojazd ? r.Wiersz : nullptr;
}

// Single source of a cell's text and colours for the screen, the width fitting and the print. It
// takes grid positions and finds the column id through the shown list. Positions outside the grid
// give a default cell.
TKomorkaTabeli TSledzenieTabelaSiatka::WartoscKomorki(int kolumna, int wiersz) const
{
    TKomorkaTabeli k;
    if (wiersz < 0 || wiersz >= LiczbaWierszy() || kolumna < 0 || kolumna >= LiczbaKolumn())
        return k;
    const TRekWierszTabeli &r = m_wyswietlane[std::size_t(wiersz)];
    const int id = m_widoczne[std::size_t(kolumna)];
    if (r.Rodzaj == TRekWierszTabeli::Kategoria) {
        // The category name goes into the first position, whichever column stands there; the rest
        // of the row stays empty.
        if (kolumna == 0)
            k.Tekst = QStringLiteral(" Kategoria: ") + r.NazwaKategorii;
        return k;
    }
    if (r.Rodzaj == TRekWierszTabeli::Naglowek) {
        k.Tekst = NaglowekKolumny(id);
        k.Tlo = kTloNaglowka;
        k.Kolor = kBialy;
        return k;
    }
    k.Tlo = kTloPojazdu;
    const TRekPojazdStanu &w = *r.Wiersz;
    const bool z = w.Zgloszony();
    // Ids 1 and 8 have no case, so such a cell keeps the vehicle background and an empty text.
    switch (id) {
    case 0: k.Tekst = w.Nazwa; break;
    case 2:
        if (z) {
            k.Tekst = TWierszePojazdowStanu::TekstStatusu(w, TWierszePojazdowStanu::Okno::Tabela);
            // The colours are looked up by the status text just produced, so a change of wording
            // in TekstStatusu has to be matched in KoloryStatusu. A status without colours keeps
            // the normal background.
            if (const auto kol = TWierszePojazdowStanu::KoloryStatusu(k.Tekst)) {
                k.Tlo = kol->Tlo;
                k.Kolor = kol->Tekst;
            }
        }
        break;
    case 3: k.Tekst = w.Kierowca; break;
    case 4:
        if (w.StartPracy > 0)
            k.Tekst = tekst(Robocze::DataCzasTekstKrotki(w.StartPracy));
        break;
    case 5:
        // Zero and a negative value are told apart: a work time of 0 prints "0", a negative one
        // leaves the cell empty. The last stop below does the same with "-" for zero.
        if (w.CzasPracy == 0)
            k.Tekst = QStringLiteral("0");
        else if (w.CzasPracy > 0)
            k.Tekst = tekst(Robocze::CzasNaTekstHM(w.CzasPracy));
        break;
    case 6:
        if (w.OstatniPostoj == 0)
            k.Tekst = QStringLiteral("-");
        else if (w.OstatniPostoj > 0)
            k.Tekst = tekst(Robocze::CzasNaTekstHM(w.OstatniPostoj));
        break;
    case 7:
        // Distance, like fuel further down, is left empty at zero. Engine speed, vehicle speed and
        // the counter print a zero and leave only negative values empty.
        if (w.Dystans > 0)
            k.Tekst = liczba(w.Dystans);
        break;
    case 9:
        if (w.OstatniRaport > 0)
            k.Tekst = tekst(Robocze::DataCzasTekstKrotki(w.OstatniRaport));
        break;
    case 10: k.Tekst = w.Lokalizacja; break;
    case 11: k.Tekst = m_wiersze.TekstTemperatury(w); break;
    case 12:
        if (const auto v = TWierszePojazdowStanu::Obroty(w); v >= 0)
            k.Tekst = liczba(v);
        break;
    case 13:
        if (const auto v = TWierszePojazdowStanu::Predkosc(w); v >= 0)
            k.Tekst = liczba(v);
        break;
    case 14:
        if (const auto v = m_wiersze.Paliwo(w); v > 0)
            k.Tekst = liczba(v);
        break;
    case 15: {
        QStringList nazwy;
        for (const auto &kom : w.Komunikaty)
            nazwy << fromCp1250(kom.Nazwa).remove(u'|');
        k.Tekst = nazwy.join(QStringLiteral("; "));
        break;
    }
    case 16:
        if (const auto v = TWierszePojazdowStanu::Licznik(w); v >= 0)
            k.Tekst = liczba(v);
        break;
    case 17: k.Tekst = TWierszePojazdowStanu::TekstMotogodzin(w); break;
    case 18: k.Tekst = TWierszePojazdowStanu::TekstPrzegladu(w); break;
    default: break;
    }
    return k;
}

// The returned function holds a plain pointer to this grid, so it must not be called after the
// grid is gone. It reads the rows at the time of each call, not at the time it was made.
TFunkcjaKomorki TSledzenieTabelaSiatka::FunkcjaKomorki() const
{
    return [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        const TKomorkaTabeli c = WartoscKomorki(kolumna, wiersz);
        k.Tekst = c.Tekst;
        k.Rozmiar = c.Rozmiar;
        k.Tlo = c.Tlo;
        k.Kolor = c.Kolor;
    };
}

// Replaces the content of the print with the shown columns in their grid order. The captions go in
// once at the top, so the heading rows repeated under the categories are skipped, while category
// rows are kept.
void TSledzenieTabelaSiatka::DoWydruku(TODrukowanieTekstowe &druk) const
{
    druk.Wyczysc();
    auto naglowek = std::make_unique<TRekWierszDruku>();
    for (int id : m_widoczne)
        naglowek->Komorki << NaglowekKolumny(id);
    druk.DodajWiersz(std::move(naglowek));
    for (int r = 0; r < LiczbaWierszy(); ++r) {
        if (m_wyswietlane[std::size_t(r)].Rodzaj == TRekWierszTabeli::Naglowek)
            continue;
        auto w = std::make_unique<TRekWierszDruku>();
        // A printed line has one pair of colours, taken from its first cell. Colours of single
        // cells further right, such as a status background, do not reach the print.
        const TKomorkaTabeli pierwsza = WartoscKomorki(0, r);
        w->Tlo = pierwsza.Tlo;
        w->Kolor = pierwsza.Kolor;
        for (int c = 0; c < LiczbaKolumn(); ++c)
            w->Komorki << WartoscKomorki(c, r).Tekst;
        druk.DodajWiersz(std::move(w));
    }
}

// Columns are added to the chooser in id order, so an entry's index equals the column id. Wybrane
// depends on this when it asks the chooser by id.
TSledzenieTabelaLogika::TSledzenieTabelaLogika(TWierszePojazdowStanu &wiersze) : Siatka(wiersze)
{
    Wybor.NazwaPliku = QStringLiteral("sledztabWyswKol.cfg");
    for (int id = 0; id < TSledzenieTabelaSiatka::kKolumn; ++id)
        Wybor.DodajKolumne(TSledzenieTabelaSiatka::NazwaWWyborze(id), id == 0);
}

// Call it after WczytajKolejnosc: applying the choice is what rebuilds the shown list from the
// loaded order.
void TSledzenieTabelaLogika::WczytajWybor()
{
    Wybor.Wczytaj();
    Siatka.UstawWidoczne(Wybrane());
}

std::array<bool, TSledzenieTabelaSiatka::kKolumn> TSledzenieTabelaLogika::Wybrane() const
{
    std::array<bool, TSledzenieTabelaSiatka::kKolumn> a{};
    for (int id = 0; id < TSledzenieTabelaSiatka::kKolumn; ++id)
        a[std::size_t(id)] = Wybor.CzyWidoczna(id);
    return a;
}

QString TSledzenieTabelaLogika::PlikKolejnosci()
{
    return velmo::programPath(QStringLiteral("sledztabkolejkol.cfg"));
}

QString TSledzenieTabelaLogika::PlikKolejnosciKier()
{
    return velmo::programPath(QStringLiteral("pdgkiertacho.cfg"));
}

QString TSledzenieTabelaLogika::PlikWyboru()
{
    return velmo::programPath(QStringLiteral("sledztabWyswKol.cfg"));
}

QString TSledzenieTabelaLogika::PlikAutoSladow()
{
    return velmo::programPath(QStringLiteral("opcjeekrsledztab.bic"));
}

// A file that is absent or cannot be opened gives the default order. In either case the shown list
// still follows the previous order until the choice is applied.
void TSledzenieTabelaLogika::WczytajKolejnosc()
{
    QFile f(PlikKolejnosci());
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        Siatka.DomyslnaKolejnosc();
        return;
    }
    Siatka.WczytajKolejnosc(f.readAll());
}

// Stores the shown columns only; the place of a hidden column is not kept. A failed write is
// logged and reported through the result.
bool TSledzenieTabelaLogika::ZapiszKolejnosc() const
{
    QString blad;
    if (!Robocze::ZapiszPlikCaly(PlikKolejnosci(), Siatka.TrescKolejnosci(), &blad)) {
        TraceBledow(QStringLiteral("sledztabkolejkol.cfg: %1").arg(blad));
        return false;
    }
    return true;
}

// Accepts only a file of exactly two bytes whose first byte is 1. A missing file, another length
// or another value all mean that the option is off.
bool TSledzenieTabelaLogika::CzytajAutoSlady()
{
    QFile f(PlikAutoSladow());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.readAll();
    return b.size() == 2 && b[0] == 1;
}

bool TSledzenieTabelaLogika::ZapiszAutoSlady(bool wlaczone)
{
    QByteArray b(2, '\0');
    b[0] = wlaczone ? 1 : 0;
    QString blad;
    if (Robocze::ZapiszPlikCaly(PlikAutoSladow(), b, &blad))
        return true;
    // the box is stored as the window closes, where nobody would read a message: it beeps
    TraceBledow(QStringLiteral("opcjeekrsledztab.bic: %1").arg(blad));
    velmo::ui().beep();
    return false;
}

std::vector<int> TSledzenieTabelaLogika::KolejnoscKierowcow(const QByteArray *tresc)
{
    std::vector<int> k = {0, 1, 10, 2, 3, 4, 6, 5, 7, 8, 9};
    if (tresc == nullptr)
        return k;
    k.clear();
    for (const QByteArray &linia : tresc->split('\n')) {
        if (k.size() >= 11)
            break;
        bool ok = false;
        const int id = linia.trimmed().toInt(&ok);
        if (ok && id >= 0 && id <= 10 && std::find(k.begin(), k.end(), id) == k.end())
            k.push_back(id);
    }
    for (int id = 0; id <= 10; ++id)
        if (std::find(k.begin(), k.end(), id) == k.end())
            k.push_back(id);
    return k;
}

// Sets the counters so that work comes soon after showing: the location step on the 10th tick and
// the drivers on the 6th, when 115 has grown to 121. The trail counter and the wait between trail
// requests are left alone, so showing the window again does not bring a new request forward.
void TSledzenieTabelaLogika::Pokazanie()
{
    LicznikLokalizacji = 0;
    LicznikKierowcow = 115;
}

// Only decides what is due on this tick and moves the counters; the caller carries out the flagged
// work. The location step falls on counts 10, 100, 190 and so on, the trail step on counts 2, 17,
// 32. After the first time, drivers come every 121 ticks.
TSledzenieTabelaLogika::TKrok TSledzenieTabelaLogika::Tick(bool lokalizacjaWidoczna,
                                                           bool kolumnyOgonowWidoczne,
                                                           bool autoSlady, bool ogonyWczytane)
{
    TKrok k;
    ++LicznikOgonow;
    ++LicznikLokalizacji;
    if (LicznikLokalizacji % 90 == 10) {
        k.odswiez = true;
        if (lokalizacjaWidoczna) {
            k.lokalizacje = true;
            // Puts the trail step two ticks after the location step, so the two do not fall on the
            // same tick while locations are shown.
            LicznikOgonow = 0;
        }
        k.dopasujKolumny = true;
    }
    if (LicznikOgonow % 15 == 2) {
        k.odswiez = true;
        if (autoSlady && kolumnyOgonowWidoczne) {
            // While trails are not loaded, a request is followed by 100 trail steps of waiting and
            // repeated on the 101st. With steps 15 ticks apart that is 1515 ticks. Steps on which
            // the option is off or the trail columns are hidden do not shorten the wait.
            if (!ogonyWczytane) {
                if (OczekiwanieSladow > 0)
                    --OczekiwanieSladow;
                else {
                    OczekiwanieSladow = 100;
                    k.pobierzOgony = true;
                }
            }
            k.policzOgony = true;
        }
    }
    if (++LicznikKierowcow > 120) {
        LicznikKierowcow = 0;
        k.kierowcy = true;
    }
    return k;
}

// The order is completed first because UstawWidoczne can show only columns found in it; a newly
// chosen column 15 would otherwise stay out. The counters then bring the trail step on the 2nd
// tick and the location step on the 5th, so new columns fill soon.
void TSledzenieTabelaLogika::PoWyborzeKolumn()
{
    Siatka.DopiszBrakujace();
    Siatka.UstawWidoczne(Wybrane());
    LicznikLokalizacji = 5;
    LicznikOgonow = 0;
}

// Times count in days, so subtracting 1.0 goes back 24 hours and floor gives midnight. For
// 45000.75 the start is 44999.75 with the option on and 45000.0 with it off; the end is the
// current time in both cases.
std::pair<TDateTime, TDateTime> TSledzenieTabelaLogika::OkresTrasy(bool ostatnie24h,
                                                                   TDateTime teraz)
{
    return {ostatnie24h ? teraz - 1.0 : std::floor(teraz), teraz};
}

namespace {

// Describes the shown columns in grid order. The model addresses cells by column id and the grid
// by position, so both have to hold the same list; the vehicle name is the fixed column.
std::vector<velmo::grid::ColumnSpec> kolumnyModelu(const TSledzenieTabelaSiatka &s)
{
    std::vector<velmo::grid::ColumnSpec> out;
    for (int id : s.Widoczne()) {
        velmo::grid::ColumnSpec c;
        c.id = id;
        c.caption = TSledzenieTabelaSiatka::NaglowekKolumny(id);
        c.widthHint = s.Szerokosc(id);
        c.fixed = id == 0;
        out.push_back(c);
    }
    return out;
}

} // namespace

TModelTabeliStanu::TModelTabeliStanu(TSledzenieTabelaSiatka &siatka, QObject *parent)
    : ReportTableModel(kolumnyModelu(siatka), parent), m_s(siatka)
{
}

int TModelTabeliStanu::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_s.LiczbaWierszy();
}

QVariant TModelTabeliStanu::rawValue(int row, int columnId) const
{
    return displayText(row, columnId);
}

// columnOf gives the column's position in the model, and the grid reads it as a position in its
// shown list. If the grid's columns change without Przebuduj, values appear under the wrong
// captions.
QString TModelTabeliStanu::displayText(int row, int columnId) const
{
    return m_s.WartoscKomorki(columnOf(columnId), row).Tekst;
}

velmo::grid::RowColours TModelTabeliStanu::cellColours(int row, int columnId) const
{
    const TKomorkaTabeli k = m_s.WartoscKomorki(columnOf(columnId), row);
    return {k.Tlo, k.Kolor};
}

// Needed after columns are shown, hidden or moved, and after the number of rows changes. The reset
// makes attached views drop the indexes they hold.
void TModelTabeliStanu::Przebuduj()
{
    beginResetModel();
    setColumns(kolumnyModelu(m_s));
    endResetModel();
}

// Announces new values in the existing rows, which is enough while the row and column counts stay
// the same. With no rows the last index would be -1, hence the test.
void TModelTabeliStanu::Odswiez()
{
    if (m_s.LiczbaWierszy() > 0)
        notifyRowsChanged(0, m_s.LiczbaWierszy() - 1);
}

} // namespace velmo::sledzenie

namespace velmo::sledzenie {

namespace {

// The position is the driver column id, used by the order file and by the switches below, as with
// the vehicle columns.
const char *const kNaglowkiKierowcow[TSledzenieTabelaKierowcy::kKolumn] = {
        "Kierowca", "Tryb pracy", "Jazda", "Praca", "Dyspozycyjność", "Odpoczynek",
        "Łącznie", "Pojazd", "Ostatnie info", "W ilu pojazdach", "Start"};

// The codes match the period numbers read in OdswiezKierowcow: 0 rest, 1 availability, 2 work, 3
// driving. An unknown code gives an empty text.
QString nazwaAktywnosci(std::int32_t a)
{
    switch (a) {
    case 0: return QStringLiteral("Odpoczynek");
    case 1: return QStringLiteral("Dyspozycja");
    case 2: return QStringLiteral("Praca");
    case 3: return QStringLiteral("Jazda");
    default: return QString();
    }
}

// Rest is not counted: 4 h of driving, 2 h of work and 1 h of availability give 7 h.
TDateTime lacznie(const TRekKierowcaTabeli &k) { return k.Jazda + k.Praca + k.Dyspozycja; }

} // namespace

// The clock gets a default because the refresh calls it without a test. The other services may
// stay empty and are tested before each use.
TSledzenieTabelaKierowcy::TSledzenieTabelaKierowcy(TUslugi uslugi) : m_uslugi(std::move(uslugi))
{
    if (!m_uslugi.teraz)
        m_uslugi.teraz = [] { return velmo::now(); };
    m_szerokosci.fill(100);
    m_kolejnosc = TSledzenieTabelaLogika::KolejnoscKierowcow(nullptr);
}

bool TSledzenieTabelaKierowcy::WEdycji()
{
    // the driver list belongs to editions this build is not
    return false;
}

QString TSledzenieTabelaKierowcy::NaglowekKolumny(int id)
{
    return id >= 0 && id < kKolumn ? QString::fromUtf8(kNaglowkiKierowcow[id]) : QString();
}

void TSledzenieTabelaKierowcy::WczytajKolejnosc()
{
    QFile f(TSledzenieTabelaLogika::PlikKolejnosciKier());
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        m_kolejnosc = TSledzenieTabelaLogika::KolejnoscKierowcow(nullptr);
        return;
    }
    const QByteArray tresc = f.readAll();
    m_kolejnosc = TSledzenieTabelaLogika::KolejnoscKierowcow(&tresc);
}

// Writes all driver columns, as none of them can be hidden, so reading the file back restores the
// order in full.
bool TSledzenieTabelaKierowcy::ZapiszKolejnosc() const
{
    QByteArray out;
    for (int i = 0; i < kKolumn; ++i)
        out += QByteArray::number(i < int(m_kolejnosc.size()) ? m_kolejnosc[std::size_t(i)] : -1)
               + "\r\n";
    QString blad;
    if (!Robocze::ZapiszPlikCaly(TSledzenieTabelaLogika::PlikKolejnosciKier(), out, &blad)) {
        TraceBledow(QStringLiteral("pdgkiertacho.cfg: %1").arg(blad));
        return false;
    }
    return true;
}

void TSledzenieTabelaKierowcy::PrzesunKolumne(int z, int na)
{
    const int n = int(m_kolejnosc.size());
    if (z < 0 || na < 0 || z >= n || na >= n || z == na)
        return;
    const int id = m_kolejnosc[std::size_t(z)];
    m_kolejnosc.erase(m_kolejnosc.begin() + z);
    m_kolejnosc.insert(m_kolejnosc.begin() + na, id);
}

int TSledzenieTabelaKierowcy::Szerokosc(int id) const
{
    return id >= 0 && id < kKolumn ? m_szerokosci[std::size_t(id)] : 100;
}

void TSledzenieTabelaKierowcy::UstawSzerokosc(int id, int szerokosc)
{
    if (id >= 0 && id < kKolumn && szerokosc > 0)
        m_szerokosci[std::size_t(id)] = szerokosc;
}

// Merges new states into the list by driver id: known drivers are updated in place, new ones
// added. Drivers absent from the input stay until their last information is older than the current
// month. The list is sorted at the end, so a row number obtained before the call may afterwards
// mean another driver.
void TSledzenieTabelaKierowcy::OdswiezKierowcow(const std::vector<TRekSumaTacho> &stany)
{
    if (!Wlaczona)
        return;
    for (const TRekSumaTacho &s : stany) {
        TRekKierowcaTabeli *k = nullptr;
        for (const auto &w : m_wiersze)
            if (w->IdKierowcy == s.Identyfikator()) {
                k = w.get();
                break;
            }
        if (!k) {
            m_wiersze.push_back(std::make_unique<TRekKierowcaTabeli>());
            k = m_wiersze.back().get();
            k->IdKierowcy = s.Identyfikator();
        }
        k->Nazwa = fromCp1250(s.Nazwa()).left(64);
        // Serial numbers below 1 mean no vehicle, so the previous vehicle is cleared instead of
        // staying on the row.
        if (s.SN() >= 1) {
            k->IdPojazdu = m_uslugi.idPojazduZSN ? m_uslugi.idPojazduZSN(s.SN()) : -1;
            k->NazwaPojazdu = m_uslugi.nazwaPojazdu ? m_uslugi.nazwaPojazdu(k->IdPojazdu).left(64)
                                                    : QString();
        } else {
            k->IdPojazdu = -1;
            k->NazwaPojazdu.clear();
        }
        k->OstatniaInformacja = s.CzasStanu();
        k->Aktywnosc = s.Stan();
        k->StartDnia = s.StartDnia();
        k->Odpoczynek = s.Okres(0);
        k->Dyspozycja = s.Okres(1);
        k->Praca = s.Okres(2);
        k->Jazda = s.Okres(3);
        // Counts distinct positive serial numbers among the current vehicle and the 16 additional
        // ones: 120, 0, 120, 305 count as 2 vehicles.
        std::vector<std::int32_t> sn;
        const auto dodaj = [&sn](std::int32_t v) {
            if (v > 0 && std::find(sn.begin(), sn.end(), v) == sn.end())
                sn.push_back(v);
        };
        dodaj(s.SN());
        for (int i = 0; i < 16; ++i)
            dodaj(s.SNDodatkowy(i));
        k->LiczbaPojazdow = int(sn.size());
    }
    const TDateTime poczatek = Robocze::PoczatekMiesiaca(m_uslugi.teraz());
    // Runs after the merge, so a state from last month that has just been added is removed again
    // in the same call.
    std::erase_if(m_wiersze, [poczatek](const auto &k) { return k->OstatniaInformacja < poczatek; });
    for (const auto &k : m_wiersze) {
        const auto kierowca = m_uslugi.kierowcaPojazdu ? m_uslugi.kierowcaPojazdu(k->IdPojazdu)
                                                       : std::nullopt;
        // True only when the vehicle is known to have a different driver. Without the service or
        // without an answer from it, the driver counts as logged in.
        k->Niezalogowany = kierowca && *kierowca != k->IdKierowcy;
    }
    Sortuj();
}

void TSledzenieTabelaKierowcy::Sortuj()
{
    const int kol = m_kolumnaSort;
    const bool mal = m_malejaco;
    // numbers and times compare as values, texts ordinally; ties by name in the same direction
    const auto wartosc = [kol](const TRekKierowcaTabeli &k) -> std::optional<double> {
        switch (kol) {
        case 2: return k.Jazda;
        case 3: return k.Praca;
        case 4: return k.Dyspozycja;
        case 5: return k.Odpoczynek;
        case 6: return lacznie(k);
        case 8: return k.OstatniaInformacja;
        case 9: return k.LiczbaPojazdow;
        case 10: return k.StartDnia;
        default: return std::nullopt;
        }
    };
    std::stable_sort(m_wiersze.begin(), m_wiersze.end(), [&](const auto &a, const auto &b) {
        int c = 0;
        if (const auto va = wartosc(*a)) {
            const double vb = *wartosc(*b);
            c = *va < vb ? -1 : (*va > vb ? 1 : 0);
        } else
            c = QString::compare(klucz(*a), klucz(*b));
        if (c == 0)
            c = QString::compare(a->Nazwa, b->Nazwa);
        // Equal rows give false in both directions, as the sort requires. Negating the ascending
        // result instead would break that rule for ties.
        return mal ? c > 0 : c < 0;
    });
}

// In the activity column the leading digit puts the drivers who are logged in ahead of the others
// when ascending, and the activity name orders each of the two groups.
QString TSledzenieTabelaKierowcy::klucz(const TRekKierowcaTabeli &k) const
{
    switch (m_kolumnaSort) {
    case 1: return (k.Niezalogowany ? QStringLiteral("1") : QStringLiteral("0"))
                   + nazwaAktywnosci(k.Aktywnosc);
    case 7: return k.NazwaPojazdu;
    default: return k.Nazwa;
    }
}

// Only row 0 is a heading here, unlike in the vehicle grid, where headings repeat.
bool TSledzenieTabelaKierowcy::PodwojneKlikniecie(int kolumna, int wiersz)
{
    if (wiersz != 0 || kolumna < 0 || kolumna >= LiczbaKolumn())
        return false;
    const int id = m_kolejnosc[std::size_t(kolumna)];
    if (id == m_kolumnaSort)
        m_malejaco = !m_malejaco;
    else {
        m_kolumnaSort = id;
        m_malejaco = false;
    }
    Sortuj();
    return true;
}

// Rows count from 1 because row 0 is the heading; row 0 and rows past the list give null.
const TRekKierowcaTabeli *TSledzenieTabelaKierowcy::Kierowca(int wiersz) const
{
    return wiersz >= 1 && wiersz <= int(m_wiersze.size()) ? m_wiersze[std::size_t(wiersz - 1)].get()
                                                          : nullptr;
}

// Row 0 gives the captions. A row without a driver gives an empty cell that still has the vehicle
// background and text size, so spare rows of a grid look like the rest.
TKomorkaTabeli TSledzenieTabelaKierowcy::WartoscKomorkiKierowcy(int kolumna, int wiersz) const
{
    TKomorkaTabeli c;
    if (kolumna < 0 || kolumna >= LiczbaKolumn())
        return c;
    const int id = m_kolejnosc[std::size_t(kolumna)];
    if (wiersz == 0) {
        c.Tekst = NaglowekKolumny(id);
        c.Tlo = kTloNaglowka;
        c.Kolor = kBialy;
        return c;
    }
    c.Tlo = kTloPojazdu;
    c.Rozmiar = 10;
    const TRekKierowcaTabeli *k = Kierowca(wiersz);
    if (!k)
        return c;
    const auto minuty = [](TDateTime span) {
        return tekst(Robocze::MinutyNaDHM(Robocze::RoznicaMinut(span)));
    };
    switch (id) {
    case 0: c.Tekst = k->Nazwa; break;
    case 1: {
        const QString a = nazwaAktywnosci(k->Aktywnosc);
        // An unknown activity leaves the cell empty even for a driver who is not logged in, which
        // avoids empty brackets.
        c.Tekst = k->Niezalogowany && !a.isEmpty() ? QStringLiteral("Niezalogowany (") + a + u')' : a;
        break;
    }
    case 2: c.Tekst = minuty(k->Jazda); break;
    case 3: c.Tekst = minuty(k->Praca); break;
    case 4: c.Tekst = minuty(k->Dyspozycja); break;
    case 5: c.Tekst = minuty(k->Odpoczynek); break;
    case 6: c.Tekst = minuty(lacznie(*k)); break;
    case 7: c.Tekst = k->NazwaPojazdu; break;
    case 8:
        // A day part of zero means that no date is set, so the cell stays empty instead of showing
        // the start of the calendar.
        if (std::floor(k->OstatniaInformacja) != 0)
            c.Tekst = tekst(Robocze::DataCzasTekst(k->OstatniaInformacja));
        break;
    case 9: c.Tekst = liczba(k->LiczbaPojazdow); break;
    case 10:
        if (k->StartDnia > 0)
            c.Tekst = tekst(Robocze::CzasTekst(k->StartDnia));
        break;
    default: break;
    }
    return c;
}

namespace {

std::vector<velmo::grid::ColumnSpec> kolumnyKierowcow(const TSledzenieTabelaKierowcy &k)
{
    std::vector<velmo::grid::ColumnSpec> out;
    for (int id : k.Kolejnosc()) {
        velmo::grid::ColumnSpec c;
        c.id = id;
        c.caption = TSledzenieTabelaKierowcy::NaglowekKolumny(id);
        c.widthHint = k.Szerokosc(id);
        out.push_back(c);
    }
    return out;
}

} // namespace

TModelKierowcowTabeli::TModelKierowcowTabeli(TSledzenieTabelaKierowcy &k, QObject *parent)
    : ReportTableModel(kolumnyKierowcow(k), parent), m_k(k)
{
}

int TModelKierowcowTabeli::rowCount(const QModelIndex &parent) const
{
    // the heading row is the view's header
    return parent.isValid() ? 0 : int(m_k.Wiersze().size());
}

QVariant TModelKierowcowTabeli::rawValue(int row, int columnId) const
{
    return displayText(row, columnId);
}

// Model rows leave out the heading, so model row 0 is row 1 of the driver grid. The colours below
// need the same shift.
QString TModelKierowcowTabeli::displayText(int row, int columnId) const
{
    return m_k.WartoscKomorkiKierowcy(columnOf(columnId), row + 1).Tekst;
}

velmo::grid::RowColours TModelKierowcowTabeli::cellColours(int row, int columnId) const
{
    const TKomorkaTabeli c = m_k.WartoscKomorkiKierowcy(columnOf(columnId), row + 1);
    return {c.Tlo, c.Kolor};
}

// Required after a column is moved and after a refresh that adds or removes drivers, since both
// the column list and the row count are read anew.
void TModelKierowcowTabeli::Przebuduj()
{
    beginResetModel();
    setColumns(kolumnyKierowcow(m_k));
    endResetModel();
}

} // namespace velmo::sledzenie
