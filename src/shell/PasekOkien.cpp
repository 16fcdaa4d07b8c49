/*
 * Keeps the list of open windows behind the window bar and answers the questions its drawing and
 * mouse handling ask. Windows are registered with a kind number, and one constant table turns that
 * number into a caption and a picture. Entries hold guarded pointers, so a destroyed window leaves
 * an entry with a null pointer until UsunZamkniete drops it. The remaining functions are static
 * and use only their arguments: they sort kinds into groups, find help topics and work out
 * positions on the strip.
 */
#include "shell/PasekOkien.h"

#include <algorithm>

namespace {

struct Kind
{
    int rodzaj;
    const char16_t *opis; // nullptr: the passed caption stays
    int lista;
    int indeks;
};

enum { None = 0, ILMenu = 1, ILGuz1 = 2, IlMenuN1 = 3 };

// Kinds 10, 11 and 13 have no row; they keep the passed caption and get no picture. Some kinds
// share a caption, such as 5 and 12, but remain separate for numbering and grouping.
constexpr Kind kKinds[] = {
    {1, nullptr, ILMenu, 8},
    {2, u"Pojazdy", ILMenu, 9},
    {3, u"Śledzenie", ILMenu, 10},
    {4, u"Szczegóły", ILGuz1, 3},
    {5, u"Trasy pojazdów", ILGuz1, 4},
    {6, u"Eksploatacja", ILGuz1, 5},
    {7, u"Przejazdy", ILGuz1, 13},
    {8, u"Czas pracy", ILGuz1, 8},
    {9, u"Styl jazdy", ILGuz1, 10},
    {12, u"Trasy pojazdów", ILGuz1, 4},
    {14, u"Eksploatacja", ILGuz1, 12},
    {15, u"Statystyki", ILGuz1, 9},
    {16, u"Przejazdy", ILGuz1, 13},
    {17, u"Naruszenia stref", ILGuz1, 14},
    {18, u"Strefy", ILGuz1, 15},
    {19, u"Plany tras", ILGuz1, 16},
    {20, u"Terminarz", ILMenu, 43},
    {21, u"Odwiedziny", ILMenu, 45},
    {22, u"Kontakt SMS", ILMenu, 4},
    {23, u"Komunikator RQ1", ILMenu, 46},
    {24, u"Przedziały", ILGuz1, 17},
    {25, u"Stany", ILGuz1, 9},
    {26, u"Zlecenia", ILMenu, 49},
    {27, u"R.Zlecenia", ILMenu, 49},
    {28, u"Alarmy", None, -1},
    {29, u"Koszty", ILMenu, 51},
    {30, u"Stacja paliw", ILMenu, 55},
    {31, u"Style jazdy", ILMenu, 57},
    {32, u"Karty drogowe", ILMenu, 58},
    {33, u"Komunikacja", ILMenu, 58},
    {34, u"Odczyt DDD", IlMenuN1, 48},
    {35, u"Ewidencja kodów", IlMenuN1, 48},
    {36, u"Raport RFID", IlMenuN1, 48},
    {37, u"DDD - raport", IlMenuN1, 48},
    {38, u"J.Prywatne", IlMenuN1, 48},
    {39, u"Komunikacja", IlMenuN1, 54},
    {40, u"Tabele p.", ILGuz1, 9},
    {41, u"Ecodriving", ILGuz1, 9},
    {42, u"Diety", ILGuz1, 9},
    {43, u"Maszyny Rol.", ILGuz1, 9},
    {44, u"Pola maszyny", ILGuz1, 9},
    {45, u"Korytarze", ILGuz1, 9},
    {46, u"Terminarz", ILGuz1, 9},
    {47, u"Przekazanie", ILGuz1, 9},
    {48, u"Komponenty Ed.", ILGuz1, 9},
    {49, u"Komponenty", ILGuz1, 9},
    {50, nullptr, None, -1},
    {51, nullptr, None, -1},
    {52, nullptr, None, -1},
    {53, u"Klienci", ILGuz1, 9},
    {54, u"Wykresy", ILGuz1, 9},
    {55, u"Raport paliwa", ILGuz1, 9},
    {56, u"Czas pracy (id)", ILGuz1, 9},
};

const Kind *findKind(int rodzaj)
{
    for (const Kind &k : kKinds)
        if (k.rodzaj == rodzaj)
            return &k;
    return nullptr;
}

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

} // namespace

int TPasekOkien::Indeks(const QObject *okno) const
{
    for (size_t i = 0; i < m_wpisy.size(); ++i)
        if (m_wpisy[i].Okno == okno)
            return int(i);
    return -1;
}

// The pointer goes into the vector, so use it before the next Dodaj, Usun or UsunZamkniete.
const TWpisPaskaOkien *TPasekOkien::Wpis(const QObject *okno) const
{
    const int i = Indeks(okno);
    return i < 0 ? nullptr : &m_wpisy[size_t(i)];
}

bool TPasekOkien::Dodaj(QObject *okno, const QString &opis, bool numerowany, int rodzaj)
{
    // Null is turned away before the search, because it would compare equal to an entry whose
    // window has been destroyed.
    if (!okno || Indeks(okno) >= 0)
        return false;
    TWpisPaskaOkien w;
    w.Okno = okno;
    w.Rodzaj = rodzaj;
    w.Opis = OpisRodzaju(rodzaj, opis);
    if (numerowany) {
        // Counts the entries of this kind now in the list, before the new one is added. With two
        // windows of kind 5 present the next is "Trasy pojazdów3"; kind 12 does not count, though
        // its caption is the same.
        const auto same = std::count_if(m_wpisy.begin(), m_wpisy.end(),
                                        [&](const TWpisPaskaOkien &e) { return e.Rodzaj == rodzaj; });
        w.Opis += QString::number(same + 1);
    }
    m_wpisy.push_back(std::move(w));
    return true;
}

bool TPasekOkien::Usun(QObject *okno)
{
    const int i = Indeks(okno);
    if (i < 0)
        return false;
    // Later entries move down by one, so an index obtained earlier no longer fits.
    m_wpisy.erase(m_wpisy.begin() + i);
    return true;
}

void TPasekOkien::UsunZamkniete()
{
    // The order of the remaining entries is kept. Until this runs, entries of destroyed windows
    // still count in the numbering of Dodaj.
    m_wpisy.erase(std::remove_if(m_wpisy.begin(), m_wpisy.end(),
                                 [](const TWpisPaskaOkien &e) { return e.Okno.isNull(); }),
                  m_wpisy.end());
}

void TPasekOkien::UstawUwage(QObject *okno, bool uwaga)
{
    const int i = Indeks(okno);
    if (i < 0)
        return;
    m_wpisy[size_t(i)].Uwaga = uwaga ? 1 : 0;
    // Restarts the blink from the same phase whether attention is switched on or off.
    m_wpisy[size_t(i)].Przelacznik = 0;
}

// Replaces the whole caption, including the table's text and any number Dodaj appended.
void TPasekOkien::UstawOpis(QObject *okno, const QString &opis)
{
    const int i = Indeks(okno);
    if (i >= 0)
        m_wpisy[size_t(i)].Opis = opis;
}

QString TPasekOkien::OpisRodzaju(int rodzaj, const QString &podany)
{
    const Kind *k = findKind(rodzaj);
    return k && k->opis ? QString::fromUtf16(k->opis) : podany;
}

TObrazRodzaju TPasekOkien::ObrazRodzaju(int rodzaj)
{
    const Kind *k = findKind(rodzaj);
    return k ? TObrazRodzaju{k->lista, k->indeks} : TObrazRodzaju{};
}

// Neither this group nor RodzajDokowany contains the other: 18 and 25 are only here, 29, 45 and 46
// only there. A new kind has to be considered for both.
bool TPasekOkien::RodzajRaportu(int r)
{
    return in(r, 4, 9) || r == 12 || in(r, 14, 27) || in(r, 30, 44) || in(r, 53, 56);
}

bool TPasekOkien::RodzajDokowany(int r)
{
    return in(r, 4, 9) || r == 12 || in(r, 14, 17) || r == 19 || r == 21 || r == 24
           || in(r, 29, 32) || in(r, 36, 46);
}

// Kinds may share a topic: 5 and 12 both give "Newtopic9.html". Kinds without a pair, such as 7,
// give an empty string.
QString TPasekOkien::TematPomocy(int rodzaj)
{
    static const std::pair<int, int> topics[] = {
        {1, 12},  {2, 3},   {3, 15},  {4, 56},  {5, 9},   {6, 17},  {8, 21},  {12, 9},
        {14, 7},  {15, 18}, {16, 48}, {17, 97}, {18, 38}, {19, 98}, {21, 24}, {22, 44},
        {23, 14}, {24, 19}, {25, 6},  {26, 16}, {27, 115}, {29, 93}, {30, 116}, {32, 26},
        {33, 14}, {34, 113}, {37, 104}, {38, 29}, {39, 30}, {40, 102}, {41, 32}, {42, 103},
        {43, 36}, {44, 37}, {46, 108}};
    for (const auto &[kind, topic] : topics)
        if (kind == rodzaj)
            return QStringLiteral("Newtopic%1.html").arg(topic);
    return QString();
}

int TPasekOkien::SlotPodMysza(int x, int y, int buttonX)
{
    if (y < 1 || y > 19 || x <= buttonX)
        return -1;
    // With buttonX 100, x from 101 to 189 is slot 0 and 190 begins slot 1. There is no upper
    // limit, so the caller must compare the result with the number of entries.
    return (x - buttonX) / kSzerokoscSlotu;
}

int TPasekOkien::StrzalkaPodMysza(int x, int y, int arrowX, int buttonX)
{
    if (y < 1 || y > 19 || x <= arrowX || x >= buttonX)
        return -1;
    // Each arrow is 18 pixels wide: with arrowX 10, x from 11 to 27 gives 0 and 28 gives 1.
    return (x - arrowX) / 18;
}

TPasekOkien::TUkladStatusu TPasekOkien::UkladStatusu(int W, int szerokoscStatusu,
                                                     int szerokoscPolaczenia)
{
    // two pixels of the box either side of a text
    const int wp = std::max(50, szerokoscPolaczenia + 4);
    const int ws = std::max(60, szerokoscStatusu + 4);
    TUkladStatusu u;
    // A QRect made from two points includes both corners, hence the odd-looking ends. For W 800
    // and texts of 100 and 30 pixels, the connection part spans 725..774 (50 wide) and the status
    // part 621..724 (104 wide), touching without overlap.
    u.Polaczenie = QRect(QPoint(W - 25 - wp, 2), QPoint(W - 26, 17));
    u.Status = QRect(QPoint(u.Polaczenie.left() - ws, 2), QPoint(u.Polaczenie.left() - 1, 17));
    return u;
}

bool TPasekOkien::SlotPrzedStatusem(int x0, const TUkladStatusu &u)
{
    // With the status part starting at 621, a slot at 531 covers up to 620 and is drawn; one at
    // 532 is not.
    return x0 + kSzerokoscSlotu <= u.Status.left();
}

QString TPasekOkien::TekstPolaczenia(int port, bool answered, std::int64_t seconds)
{
    QString t;
    if (port > 0)
        t = QStringLiteral("[%1] ").arg(port);
    // Negative ages show as 0 and anything from 100 up as 99, so the number never exceeds two
    // digits. Port 5001 answered 120 seconds ago gives "[5001] OK 99s"; no port and no answer give
    // an empty text.
    if (answered)
        t += QStringLiteral("OK %1s").arg(seconds >= 100 ? 99 : std::max<std::int64_t>(seconds, 0));
    return t;
}
