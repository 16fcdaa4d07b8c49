/*
 * Turns a vehicle's event list into the rows of the report's details page. A build first empties
 * the old rows, then walks the events once in order; an event may give no row or several, and the
 * areas, identifiers, drive state and period in force carry over from one event to the next. Rows
 * that span a stretch refer to their end event by index, and a last pass uses those indexes to
 * fill in distance, speeds and fuel. The row list builds rows inside reusable memory blocks and
 * hands out plain pointers to them, so the visible rows must be chosen again after each build.
 */
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include "core/Cp1250.h"
#include "core/PamiecDuzychStron.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "reporting/operation/EV_ROgol_Odczyt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <unordered_map>
#include <utility>

namespace {

using R = TRekZdarzenie;
using W = TRekWierszSzczegolow;
namespace K = RodzajWiersza;

// Red is the lowest byte and green the next one: 255 is full red, and 65535 is full red with full
// green, which gives yellow.
constexpr velmo::TColor kCzerwony = 255;
constexpr velmo::TColor kZolty = 65535;
// how many places on the row list asks for the place of a row to come
constexpr std::size_t kWierszyPrzedNowym = 4;

// Forward searches of "the first event from k on with ..." that the pass asks at ever later k. A
// found answer m stays the answer for any later start up to m (the condition failed on the events
// before it), and "none to the end" stays none, so each stretch is scanned once.
class Wyszukiwanie
{
public:
    // The list is held by reference, so it must outlive the searcher and must not change while
    // answers are remembered.
    explicit Wyszukiwanie(const std::vector<R> &list)
        : m_list(list)
    {}

    // `key` stands for the predicate: calls with one key must pass the same condition, and their
    // `from` must not go back, or a remembered answer could hide an earlier match. If key 5 was
    // answered with event 7 from event 3, asking from 6 gives 7 without a scan, while asking from
    // 8 scans again from 8. Gives -1 when no event matches.
    int szukaj(std::int64_t key, int from, const std::function<bool(const R &)> &pred)
    {
        const auto it = m_memo.find(key);
        // A remembered -1 holds for any later start, so a condition that never comes true costs
        // one scan to the end however many rows ask for it.
        if (it != m_memo.end() && (it->second < 0 || it->second >= from))
            return it->second;
        int found = -1;
        const int n = static_cast<int>(m_list.size());
        for (int k = std::max(from, 0); k < n; ++k) {
            if (pred(m_list[static_cast<size_t>(k)])) {
                found = k;
                break;
            }
        }
        m_memo[key] = found;
        return found;
    }

private:
    const std::vector<R> &m_list;
    std::unordered_map<std::int64_t, int> m_memo;
};

// The component list ends at its first zero: with 5, 0, 9 in the first three places, 9 is not
// found.
bool komponentyMaja(const R &r, std::int32_t id)
{
    for (int k = 1; k <= 6; ++k) {
        const std::int32_t c = r.Komponent(k);
        if (c == 0)
            return false;
        if (c == id)
            return true;
    }
    return false;
}

// Unlike the components, an empty place does not end this list; the four places are looked at
// until one matches.
bool identyfikatoryMaja(const R &r, std::int32_t id)
{
    for (int k = 1; k <= 4; ++k)
        if (r.Id(k) == id)
            return true;
    return false;
}

// One coordinate as QString::number(v, 'g', 8) writes it, without its locale machinery: for a
// value in plain notation (1e-4 <= |v| < 1e8) the correctly rounded 8 significant digits with the
// trailing zeros dropped. Any other value, and a value whose 9th digit could be an exact tie
// (rounding rules may differ there), goes to QString::number itself. Gives the length in `out`.
int wrPolozenieZnaki(double v, char *out)
{
    const double a = std::fabs(v);
    // Outside this range the general format may switch to an exponent, and infinities and NaN have
    // no digits to count, so those values take the QString path below.
    if (std::isfinite(v) && a >= 1e-4 && a < 1e8) {
        // The shortest text that reads back as the same double shows whether a tie is possible: an
        // exact tie at the 9th digit has just nine significant digits, the last a 5. So 19.1234565
        // goes to QString, while 19.123456 (8 digits) and 19.12345651 (10 digits) are written
        // here.
        char krotki[32];
        const auto k = std::to_chars(krotki, krotki + sizeof krotki, v);
        int cyfry = 0;
        bool znaczace = false;
        char ostatnia = 0;
        for (const char *p = krotki; p < k.ptr && *p != 'e'; ++p) {
            if (*p < '0' || *p > '9')
                continue;
            // Leading zeros do not count: 0.00012345 has five significant digits.
            if (*p != '0')
                znaczace = true;
            if (znaczace) {
                ++cyfry;
                ostatnia = *p;
            }
        }
        const bool remis = cyfry == 9 && ostatnia == '5';
        if (!remis) {
            // The caller must give at least 30 characters of room. No terminating zero is written;
            // the returned length is the only end mark.
            const auto r = std::to_chars(out, out + 30, v, std::chars_format::general, 8);
            if (r.ec == std::errc())
                return static_cast<int>(r.ptr - out);
        }
    }
    const QByteArray q = QString::number(v, 'g', 8).toLatin1();
    const int n = static_cast<int>(std::min<qsizetype>(q.size(), 30));
    std::memcpy(out, q.constData(), static_cast<size_t>(n));
    return n;
}

// Free slots hold an id of zero or less, so the question makes sense for positive ids, and the
// callers filter out the others first.
bool wMocy(const W::StanWMocy &stan, std::int32_t id)
{
    for (const auto &s : stan)
        if (s.id == id)
            return true;
    return false;
}

} // namespace

// --- names -----------------------------------------------------------------------------------

QString NazwyWierszySzczegolow::NazwaObszaru(std::int32_t id)
{
    // Without the cache object the name lookups give a null text instead of failing, so rows can
    // be built before any names are loaded.
    return OCacheDanychB ? OCacheDanychB->NazwaObszaru(id) : QString();
}

QString NazwyWierszySzczegolow::NazwaKierowcyPojazdu(std::int32_t vehicleId, std::int32_t driverId)
{
    return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(vehicleId, driverId) : QString();
}

QString NazwyWierszySzczegolow::NazwaZdarzenia(std::int32_t code)
{
    return OCacheDanychB ? OCacheDanychB->NazwaZdarzenia(code) : QString();
}

bool NazwyWierszySzczegolow::KoloryWejsciaWirtualnego(std::int32_t sn, const QString &text,
                                                      velmo::TColor &tlo, velmo::TColor &napis)
{
    // False tells the caller to keep the colours it already has; without the cache the two outputs
    // are not touched.
    return OCacheDanychB && OCacheDanychB->KoloryWejsciaWirtualnego(sn, text, tlo, napis);
}

// One event field carries both kinds of id: below -99999 it is a toll road, 0 is nothing, anything
// else is a corridor. Without the cache, 12 gives "Korytarz:12" and -100000 gives a null text.
QString NazwyWierszySzczegolow::NazwaKorytarzaLubDrogi(std::int32_t id)
{
    if (id == 0)
        return {};
    if (!OCacheDanychB)
        return id < -99999 ? QString() : QStringLiteral("Korytarz:") + QString::number(id);
    return id < -99999 ? OCacheDanychB->NazwaDrogiPlatnej(id) : OCacheDanychB->NazwaKorytarza(id);
}

// The id plays no part: each corridor gets black on white.
void NazwyWierszySzczegolow::KolorKorytarza(std::int32_t, velmo::TColor &tlo, velmo::TColor &napis)
{
    tlo = velmo::kKolorBialy;
    napis = velmo::kKolorCzarny;
}

QString NazwyWierszySzczegolow::RozwinWartosciZEtykietami(std::int32_t, const QString &text)
{
    return text;
}

// --- rows ------------------------------------------------------------------------------------

namespace {

// The figures a row copies from its event (all but the text and the location).
[[gnu::always_inline]] inline void wrWypelnijLiczby(W &w, const R &r)
{
    w.Czas = r.Czas();
    w.Dlugosc = r.Dlugosc();
    w.Szerokosc = r.Szerokosc();
    w.SU = r.SU();
    w.Wejscia = r.Wejscia();
    w.Wyjscia = r.Wyjscia();
    w.Predkosc = r.Predkosc();
    w.Paliwo = r.Paliwo();
    w.ZmianaPaliwa = r.ZmianaPaliwa();
    w.SkokLicznika = r.SkokLicznika();
    w.SkokLicznikaPaliwa = r.SkokLicznikaPaliwa();
    w.LicznikPaliwa = r.LicznikPaliwa();
    w.NapiecieVM = r.NapiecieVM();
    w.NapiecieVR = r.NapiecieVR();
    w.Obroty = r.Obroty();
    w.Temperatura1 = r.Temperatura1();
    w.Temperatura2 = r.Temperatura2();
    w.Temperatura3 = r.Temperatura3();
    w.Temperatura4 = r.Temperatura4();
    w.Temperatura5 = r.Temperatura5();
    w.Temperatura6 = r.Temperatura6();
    w.Licznik1 = r.Licznik1();
    w.Licznik2 = r.Licznik2();
    w.Licznik3 = r.Licznik3();
    w.KodZdarzenia = r.KodZdarzenia();
    w.IdSpecjalny = r.IdSpecjalny();
    w.Kraj = r.Flaga1(R::F1_Kraj) ? 1 : 0;
    w.DystansNaMagnesie = r.DystansNaMagnesie();
    w.CzasNaMagnesie = r.CzasNaMagnesie();
    // The row's array counts from 0 and the event's accessor from 1, so element 0 takes increment
    // 1.
    for (int k = 0; k < 3; ++k)
        w.PrzyrostLicznika[static_cast<size_t>(k)] = r.PrzyrostLicznika(k + 1);
    w.PrzeciazenieA = r.PrzeciazenieA();
    w.PrzeciazenieB = r.PrzeciazenieB();
    w.KlasyPrzeciazen = r.KlasyPrzeciazen();
    w.Motogodziny = r.Motogodziny();
    w.CKR = r.CKR();
    w.PrzedzialPredkosci = r.PrzedzialPredkosci();
    w.TankowanieAdBlue = r.TankowanieAdBlue();
}

// The event's text, straight from its bytes (as TekstZdarzenia() gives them, without the copy);
// most events have none, and their rows share the one empty text the conversion gives.
QString wrTekstZdarzenia(const R &r)
{
    // The text is stored as a length byte followed by its characters, without a terminating zero.
    const std::uint8_t dlugosc = r.bajty[R::kOffsetTekstZdarzenia];
    if (dlugosc == 0) {
        static const QString kBezTekstu = velmo::cp1250::toUnicode("", 0);
        return kBezTekstu;
    }
    // The length byte can say up to 255, but no more than 160 characters are read: a length of 200
    // gives the first 160. This keeps the read inside the text field.
    return velmo::cp1250::toUnicode(
            reinterpret_cast<const char *>(r.bajty.data() + R::kOffsetTekstZdarzenia + 1),
            std::min<int>(dlugosc, 160));
}

} // namespace

// Works on a row that already holds data. The text is set even when the event has none, so an
// earlier text cannot stay behind, and the location goes back to the bare position. The figures
// must come first, because the last step reads the row's own Dlugosc and Szerokosc.
void TRekWierszSzczegolow::Wypelnij(const TRekZdarzenie &r)
{
    wrWypelnijLiczby(*this, r);
    UstawTekstZdarzenia(wrTekstZdarzenia(r));
    Lokalizacja.ustawPolozenie(Dlugosc, Szerokosc);
}

// Must give the same row as a default row followed by Wypelnij(); a field added to one way of
// filling has to be added to the other.
TRekWierszSzczegolow::TRekWierszSzczegolow(const TRekZdarzenie &r)
    : Lokalizacja(r.Dlugosc(), r.Szerokosc())
{
    // the fields Wypelnij fills, each written once
    wrWypelnijLiczby(*this, r);
    // Most events have no text: the fresh row then holds the empty text by its bit alone, as
    // UstawTekstZdarzenia of the empty text marks it, without a text made, handed over and freed.
    if (r.bajty[R::kOffsetTekstZdarzenia] == 0)
        m_pusteTeksty |= static_cast<std::uint8_t>(1u << Pole::TekstZdarzenia);
    else
        UstawTekstZdarzenia(wrTekstZdarzenia(r));
}

// Makes the separate record on demand and carries over what the row had noted by bits alone. Bit p
// stands for text p: with `puste` = 5, texts 0 and 2 get the shared empty text and the others stay
// as a new record has them.
void TDodatkiWiersza::utworz(std::uint8_t puste)
{
    m_dane = std::make_unique<Dane>();
    for (int p = 0; p < kLiczbaPol; ++p)
        if (((puste >> p) & 1u) != 0)
            m_dane->teksty[static_cast<size_t>(p)] = pustyTekst();
}

// One constant object stands in for figures that were not stored, so a reference can be returned
// without allocating. The same pattern serves the texts, states and icons below.
const TFiguryOdcinka &TDodatkiWiersza::figuryStartowe()
{
    static const TFiguryOdcinka kStart;
    return kStart;
}

const QString &TDodatkiWiersza::pustyTekst()
{
    static const QString kPusty = QStringLiteral("");
    return kPusty;
}

// A default QString is null, and isNull() tells such a missing text from one that was set.
const QString &TDodatkiWiersza::brakTekstu()
{
    static const QString kBrak;
    return kBrak;
}

QString TLokalizacjaWiersza::tekst() const
{
    // A row that still has just its position stores no text; it is written out on each call, and
    // TekstPolozenia() makes repeats of the same position cheap.
    if (m_stan == kZPolozenia)
        return EV_ROgol_Wiersze::TekstPolozenia(m_dlugosc, m_szerokosc);
    return maTekst() ? *dany() : QString();
}

const TStanyWMocy &TStanyWiersza::startowe()
{
    static const TStanyWMocy kStart;
    return kStart;
}

const TIkonyWiersza::Zestaw &TIkonyWiersza::pusty()
{
    static const Zestaw kPusty{};
    return kPusty;
}

// --- the row list ----------------------------------------------------------------------------

TListaWierszySzczegolow::TListaWierszySzczegolow(TListaWierszySzczegolow &&other) noexcept
    : m_kolejnosc(std::move(other.m_kolejnosc))
    , m_bloki(std::move(other.m_bloki))
    , m_pamiec(std::move(other.m_pamiec))
    , m_wKawalku(std::exchange(other.m_wKawalku, nullptr))
    , m_wolneWKawalku(std::exchange(other.m_wolneWKawalku, 0))
    , m_zajete(std::exchange(other.m_zajete, 0))
    , m_zywe(std::exchange(other.m_zywe, 0))
    , m_przejete(std::move(other.m_przejete))
    , m_blokiStanow(std::move(other.m_blokiStanow))
    , m_stanyZajete(std::exchange(other.m_stanyZajete, 0))
{
    // The counters were already zeroed above. With m_zywe at 0 the other list's destructor looks
    // for no rows in blocks it no longer has, and the list can be filled again.
    other.m_kolejnosc.clear();
    other.m_bloki.clear();
    other.m_pamiec.clear();
    other.m_przejete.clear();
    other.m_blokiStanow.clear();
}

TListaWierszySzczegolow &
TListaWierszySzczegolow::operator=(TListaWierszySzczegolow &&other) noexcept
{
    // Moving a list onto itself would otherwise destroy its rows before taking them over.
    if (this != &other) {
        // The rows have to be destroyed while their blocks are still here: replacing m_pamiec
        // frees raw memory and runs no row destructors.
        zniszczWiersze();
        m_kolejnosc = std::move(other.m_kolejnosc);
        m_bloki = std::move(other.m_bloki);
        m_pamiec = std::move(other.m_pamiec);
        m_wKawalku = std::exchange(other.m_wKawalku, nullptr);
        m_wolneWKawalku = std::exchange(other.m_wolneWKawalku, 0);
        m_zajete = std::exchange(other.m_zajete, 0);
        m_zywe = std::exchange(other.m_zywe, 0);
        m_przejete = std::move(other.m_przejete);
        m_blokiStanow = std::move(other.m_blokiStanow);
        m_stanyZajete = std::exchange(other.m_stanyZajete, 0);
        other.m_kolejnosc.clear();
        other.m_bloki.clear();
        other.m_pamiec.clear();
        other.m_przejete.clear();
        other.m_blokiStanow.clear();
    }
    return *this;
}

TListaWierszySzczegolow::~TListaWierszySzczegolow()
{
    // The blocks are plain bytes to the members that own them, so the rows are destroyed by hand
    // before those members free the memory.
    zniszczWiersze();
}

// Places fall into three ranges: below m_zajete they hold rows of this build, from there up to
// m_zywe rows left by an earlier one, and beyond that raw memory. After a build of 100 rows, the
// 41st row of the next one first destroys the old row at index 40. The caller must construct a row
// in the returned place at once, because it is already counted as living.
void *TListaWierszySzczegolow::miejsceNowego()
{
    const std::size_t blok = m_zajete / kWierszyWBloku;
    if (blok == m_bloki.size())
        dodajBlok();
    // The place a few rows on, where an earlier build's row lies gone cold, asked for now (a
    // hint; nothing is read): a new row first destroys the row in its place, which reads it, and
    // then writes all of it, and without the hint every row would wait for its lines there.
    if (const std::size_t dalej = m_zajete + kWierszyPrzedNowym; dalej < m_zywe) {
        const std::byte *p = m_bloki[dalej / kWierszyWBloku][dalej % kWierszyWBloku].bajty;
        // One hint for each 64-byte cache line. The extra one at the last byte covers a place that
        // does not start on a line boundary and so reaches into one more line.
        for (std::size_t k = 0; k < sizeof(Miejsce); k += 64)
            __builtin_prefetch(p + k, 1);
        __builtin_prefetch(p + sizeof(Miejsce) - 1, 1);
    }
    Miejsce &m = m_bloki[blok][m_zajete % kWierszyWBloku];
    if (m_zajete < m_zywe)
        std::launder(reinterpret_cast<TRekWierszSzczegolow *>(m.bajty))->~TRekWierszSzczegolow();
    else
        ++m_zywe;
    ++m_zajete;
    return m.bajty;
}

// Blocks do not move when the list grows, so the returned reference stays good until the list is
// cleared. BudujWierszeSzczegolow relies on this when it keeps pointers to the open drive and
// period rows while adding more.
TRekWierszSzczegolow &TListaWierszySzczegolow::dodaj()
{
    void *m = miejsceNowego();
    // every field has its start value in the record, so no zeroing is needed first
    auto *w = ::new (m) TRekWierszSzczegolow;
    m_kolejnosc.emplace_back(w);
    return *w;
}

TRekWierszSzczegolow &TListaWierszySzczegolow::dodaj(const TRekZdarzenie &r)
{
    void *m = miejsceNowego();
    auto *w = ::new (m) TRekWierszSzczegolow(r);
    m_kolejnosc.emplace_back(w);
    return *w;
}

// A row made elsewhere is owned by m_przejete, while m_kolejnosc just holds its place in the
// order. The pointer is read before the move, which leaves `w` empty.
void TListaWierszySzczegolow::push_back(std::unique_ptr<TRekWierszSzczegolow> w)
{
    m_kolejnosc.emplace_back(w.get());
    m_przejete.push_back(std::move(w));
}

TListaWierszySzczegolow::const_iterator
TListaWierszySzczegolow::insert(const_iterator pozycja, std::unique_ptr<TRekWierszSzczegolow> w)
{
    TRekWierszSzczegolow *p = w.get();
    const auto it = m_kolejnosc.insert(pozycja, TWskWiersza(p));
    m_przejete.push_back(std::move(w));
    return it;
}

// Takes the row out of the order but does not destroy it: its object lives on in its block or in
// m_przejete, so links from other rows, such as WierszJazdy, still point to a row.
TListaWierszySzczegolow::const_iterator TListaWierszySzczegolow::erase(const_iterator pozycja)
{
    return m_kolejnosc.erase(pozycja);
}

// Both small blocks and 2 MB pieces are released here, so each source must hand out memory that
// free() accepts.
void TListaWierszySzczegolow::ZwolnijPamiec::operator()(void *p) const noexcept
{
    std::free(p);
}

void TListaWierszySzczegolow::dodajBlok()
{
    // The size is a multiple of the alignment, as sizeof always is, which aligned_alloc asks for.
    constexpr std::size_t kBlok = sizeof(Miejsce) * kWierszyWBloku;
    // A long list (a machine's season: tens of thousands of rows, megabytes) takes its further
    // blocks from pieces of 2 MB, which the system is asked to back with huge pages: its first
    // build then does not stop at a page fault for every 4 KB of rows it writes. A short list
    // keeps blocks of their own size.
    constexpr std::size_t kKawalek = std::size_t(2) << 20;
    // Whole blocks only; the rest of a piece stays unused. Blocks of 300,000 bytes, for example,
    // would go 6 to a piece of 2,097,152 bytes, with 297,152 left over.
    constexpr std::size_t kBlokowWKawalku = kKawalek / kBlok;
    constexpr std::size_t kMalychBlokow = 8;
    // The first 8 blocks are allocated one by one. If fewer than two blocks fit into a piece,
    // large pieces bring nothing and each block stays on its own.
    if (m_wolneWKawalku == 0 && (m_bloki.size() < kMalychBlokow || kBlokowWKawalku < 2)) {
        std::unique_ptr<void, ZwolnijPamiec> p(std::aligned_alloc(alignof(Miejsce), kBlok));
        if (!p)
            throw std::bad_alloc();
        // Room for the pointer is made before the memory is handed over, so the last push_back has
        // nothing to allocate and cannot fail halfway.
        m_bloki.reserve(m_bloki.size() + 1);
        m_pamiec.push_back(std::move(p));
        m_bloki.push_back(static_cast<Miejsce *>(m_pamiec.back().get()));
        return;
    }
    if (m_wolneWKawalku == 0) {
        std::unique_ptr<void, ZwolnijPamiec> p(velmo::ZajmijBlokDuzychStron(kKawalek));
        m_pamiec.push_back(std::move(p));
        m_wKawalku = static_cast<Miejsce *>(m_pamiec.back().get());
        m_wolneWKawalku = kBlokowWKawalku;
    }
    // m_wKawalku points to the next unused block of the current piece. m_pamiec owns the piece as
    // a whole, so the pointers in m_bloki must not be freed one by one.
    m_bloki.push_back(m_wKawalku);
    m_wKawalku += kWierszyWBloku;
    --m_wolneWKawalku;
}

// Gives no block memory back: the list keeps the blocks of its longest build until it is destroyed
// or assigned over.
void TListaWierszySzczegolow::clear()
{
    zwolnijWiersze();
}

// Stores a copy and returns its address, which stays put because each block is an array of fixed
// size. After clear() the places are written again from the first one, so rows of an earlier build
// must not read their states any more.
const TStanyWMocy *TListaWierszySzczegolow::stanyWspolne(const TStanyWMocy &s)
{
    const std::size_t blok = m_stanyZajete / kStanowWBloku;
    if (blok == m_blokiStanow.size())
        m_blokiStanow.push_back(std::make_unique<TStanyWMocy[]>(kStanowWBloku));
    TStanyWMocy &miejsce = m_blokiStanow[blok][m_stanyZajete % kStanowWBloku];
    miejsce = s;
    ++m_stanyZajete;
    return &miejsce;
}

void TListaWierszySzczegolow::zwolnijWiersze() noexcept
{
    // m_zywe keeps its value here, because it is what tells miejsceNowego() which places still
    // hold a row to destroy.
    m_kolejnosc.clear();
    m_przejete.clear();
    // the blocks stay for the next build, which destroys the rows still in them as it makes its
    // own in their places (the rows of this build borrow states from the blocks of states, but
    // their destructors do not read them)
    m_zajete = 0;
    m_stanyZajete = 0;
}

void TListaWierszySzczegolow::zniszczWiersze() noexcept
{
    m_kolejnosc.clear();
    m_przejete.clear();
    // The loop runs to m_zywe and not to m_zajete: after a build of 100 rows and then one of 40,
    // rows 40 to 99 of the first build still live in the blocks.
    for (std::size_t i = 0; i < m_zywe; ++i) {
        Miejsce &m = m_bloki[i / kWierszyWBloku][i % kWierszyWBloku];
        std::launder(reinterpret_cast<TRekWierszSzczegolow *>(m.bajty))->~TRekWierszSzczegolow();
    }
    m_zajete = 0;
    m_zywe = 0;
    m_stanyZajete = 0;
}

namespace EV_ROgol_Wiersze {

// Sources 1 and 3 pick their own counter and any other value means counter 2. The distance, the
// event counter and the average speed use the same rule, so a row's figures come from one counter.
std::int32_t LicznikWiersza(const TRekWierszSzczegolow &w, int zrodlo)
{
    return zrodlo == 1 ? w.Licznik1 : zrodlo == 3 ? w.Licznik3 : w.Licznik2;
}

std::int32_t DystansWiersza(const TRekWierszSzczegolow &w, int zrodlo)
{
    return zrodlo == 1 ? w.Dystans1() : zrodlo == 3 ? w.Dystans3() : w.Dystans2();
}

std::int32_t LicznikZdarzenia(const TRekZdarzenie &r, int zrodlo)
{
    return zrodlo == 1 ? r.Licznik1() : zrodlo == 3 ? r.Licznik3() : r.Licznik2();
}

QString TekstPolozenia(double dlugosc, double szerokosc)
{
    // Rows of one event, and the events of a stop, repeat one position: the last text is kept
    // per thread and shared (the same bits give the same text).
    struct Ostatni
    {
        double d = 0, s = 0;
        // Without this flag the first request for the position 0, 0 would match the start values
        // and get a text that was never written.
        bool jest = false;
        QString tekst;
    };
    thread_local Ostatni ostatni;
    // Comparing bits rather than values lets a NaN match itself and keeps -0.0 apart from 0.0,
    // whose texts differ.
    if (ostatni.jest && std::memcmp(&ostatni.d, &dlugosc, sizeof(double)) == 0
        && std::memcmp(&ostatni.s, &szerokosc, sizeof(double)) == 0)
        return ostatni.tekst;
    // Each number takes at most 30 characters and the gap takes 2, so 62 of the 64 are the most
    // that can be used. Longitude 19.5 and latitude 52.25 give "19.5  52.25".
    char buf[64];
    const int a = wrPolozenieZnaki(dlugosc, buf);
    buf[a] = ' ';
    buf[a + 1] = ' ';
    const int b = wrPolozenieZnaki(szerokosc, buf + a + 2);
    ostatni.tekst = QString::fromLatin1(buf, a + 2 + b);
    ostatni.d = dlugosc;
    ostatni.s = szerokosc;
    ostatni.jest = true;
    return ostatni.tekst;
}

} // namespace EV_ROgol_Wiersze

// Widoczne holds plain pointers into Wiersze, so both are emptied together and the pointers go
// first.
void TWierszeSzczegolow::WyczyscWiersze()
{
    // The geocoding worker is told to stop by the window before the rows go (its requests point
    // into them).
    Widoczne.clear();
    Wiersze.clear();
}

// Rows keep indexes into `zdarzenia`, so they belong to exactly this list in exactly this order.
// The order of the numbered steps is the order of rows within one event, and it also decides which
// drive and period row each new row is linked to.
void TWierszeSzczegolow::BudujWierszeSzczegolow(const std::vector<TRekZdarzenie> &zdarzenia,
                                                const TKontekstWierszy &kontekst)
{
    WyczyscWiersze();
    // The pass can only raise this flag, so it has to be lowered before each build.
    WejsciaWirtualne = false;

    static const TRekOpcjeROgol kBrakOpcji = [] {
        TRekOpcjeROgol o;
        EV_ROgol_Opcje::OpcjeDomyslne(o);
        return o;
    }();
    static const TRekKoloryROgol kBrakKolorow = [] {
        TRekKoloryROgol k;
        EV_ROgol_OpcjeKol::KoloryDomyslne(k);
        return k;
    }();
    // The fallback names live just for this call; the rows take over the finished texts and do not
    // keep this object.
    NazwyWierszySzczegolow domyslneNazwy;
    const TRekOpcjeROgol &o = kontekst.Opcje ? *kontekst.Opcje : kBrakOpcji;
    const TRekKoloryROgol &kol = kontekst.Kolory ? *kontekst.Kolory : kBrakKolorow;
    NazwyWierszySzczegolow &nazwy = kontekst.Nazwy ? *kontekst.Nazwy : domyslneNazwy;
    auto opcja = [&o](int offset) {
        return o.przelacznik(offset);
    };

    // The drive and period rows still open. Each is closed by the event that starts the next one,
    // and rows made meanwhile link to them; both are null until the first such row.
    W *wierszJazdy = nullptr;
    W *wierszOkresu = nullptr;
    // The states in force, and the copy of them that the row list keeps for the rows to borrow:
    // taken when a row is made after a change, so one for every change instead of 64 bytes a row.
    TStanyWMocy stany;
    W::StanWMocy &obszary = stany.Obszary;
    W::StanWMocy &identyfikatory = stany.Identyfikatory;
    const TStanyWMocy *stanyWiersza = nullptr; // null after a change
    int licznikObszarow = 1, licznikIdentyfikatorow = 1;
    int indeksPrzeliczenia = -1;
    const R *poprzednieKomponenty = nullptr;

    // One searcher for each kind of condition, because the keys overlap: area 3, identifier 3 and
    // input 3 would otherwise share one remembered answer.
    Wyszukiwanie koniecObszaru(zdarzenia), koniecIdent(zdarzenia), koniecWejscia(zdarzenia),
            koniecKomponentu(zdarzenia), koniecGranicy(zdarzenia), koniecBraku(zdarzenia),
            koniecJalowego(zdarzenia);

    // An entry takes the next rotating pair (the counter is advanced before use, so a run starts
    // with pair 2) and the first free slot of the state in force; with all four taken nothing is
    // stored.
    auto wejscie = [&kol, &stanyWiersza](W::StanWMocy &stan, int &licznik,
                                         std::int32_t id) -> const TRekKoloryROgol::Para & {
        // The borrowed copy no longer matches the states once a slot changes, so the next row has
        // to take a new one.
        stanyWiersza = nullptr;
        // The pairs 1 to 10 go round: the first entry moves the counter from 1 to 2, and an entry
        // at 10 goes to 11 and back to 1, which is the pair at Kolor1 itself.
        if (++licznik > 10)
            licznik = 1;
        const auto &c = kol.pary[static_cast<size_t>(TRekKoloryROgol::Kolor1 + licznik - 1)];
        for (auto &slot : stan) {
            // Both a slot never used and one released with -1 count as free: with ids 5, -1, 9, 0
            // the entry takes the second slot.
            if (slot.id <= 0) {
                slot = {id, c.tlo};
                break;
            }
        }
        return c;
    };

    const int n = static_cast<int>(zdarzenia.size());
    for (int i = 0; i < n; ++i) {
        const R &e = zdarzenia[static_cast<size_t>(i)];
        const std::uint32_t f1 = e.Flagi1();
        auto b1 = [f1](int bit) {
            return ((f1 >> bit) & 1u) != 0;
        };
        auto b3 = [&e](int bit) {
            return e.Flaga3(bit);
        };

        // Makes one row from the current event, with the links and states as they stand at this
        // moment. A "data present" row of step 2 therefore still links to the previous drive row,
        // while rows from step 4 on link to the one started in step 3.
        auto nowy = [&](std::int32_t rodzaj, velmo::TColor tlo, velmo::TColor napis) -> W & {
            W &w = Wiersze.dodaj();
            w.Wypelnij(e);
            // Has to follow Wypelnij(), since it expands the text that Wypelnij() has just put
            // into the row.
            w.UstawTekstZdarzenia(
                    nazwy.RozwinWartosciZEtykietami(e.KodZdarzenia(), w.TekstZdarzenia()));
            w.UstawNazwaKorytarza(nazwy.NazwaKorytarzaLubDrogi(e.IdKorytarza()));
            w.Rodzaj = rodzaj;
            w.KolorTla = tlo;
            w.KolorNapisu = napis;
            w.IndeksPoczatku = i;
            w.WierszJazdy = wierszJazdy;
            w.WierszOkresu = wierszOkresu;
            // The copy is taken at the first row after a change, and the following rows borrow it
            // until the states change again.
            if (!stanyWiersza)
                stanyWiersza = Wiersze.stanyWspolne(stany);
            w.UstawStanyWspolne(stanyWiersza);
            return w;
        };
        auto zPary = [&](std::int32_t rodzaj, int p) -> W & {
            const auto &c = kol.pary[static_cast<size_t>(p)];
            return nowy(rodzaj, c.tlo, c.napis);
        };
        // Closes a row at event k. With k = -1 the stretch is still open: the index says so, and
        // the end time keeps its start value.
        auto koniec = [&](W &w, int k) {
            w.IndeksKonca = k;
            if (k >= 0)
                w.CzasKonca = zdarzenia[static_cast<size_t>(k)].Czas();
        };

        // 1. the last recalculation marker
        if (b1(R::F1_Przeliczenie))
            indeksPrzeliczenia = i;
        // 2. data present again
        if (b1(R::F1_BrakDanych) && b1(R::F1_KoniecBraku))
            zPary(K::SaDane, TRekKoloryROgol::SaDane);
        // 3. drive state
        if (b1(R::F1_StanJazdy) && opcja(TRekOpcjeROgol::Jazda)) {
            // The previous drive row ends at the very event that starts the new one, so the drive
            // rows follow each other without gaps.
            if (wierszJazdy)
                koniec(*wierszJazdy, i);
            // Without F1_Jazda the row is Postoj whatever the stop flag says; with it, the stop
            // flag makes the row Zatrzymanie, which still gets the driving colours.
            const bool jazda = b1(R::F1_Jazda);
            const std::int32_t rodzaj = !jazda                  ? K::Postoj
                                        : b3(R::F3_Zatrzymanie) ? K::Zatrzymanie
                                                                : K::Jazda;
            W &w = zPary(rodzaj, jazda ? TRekKoloryROgol::Jazda : TRekKoloryROgol::Postoj);
            // nowy() linked the row to the drive row before it; a drive row has to belong to
            // itself.
            w.WierszJazdy = &w;
            wierszJazdy = &w;
        }
        // 4. areas: the exits first, then the entries
        if (b1(R::F1_ZmianaObszaru) && opcja(TRekOpcjeROgol::Obszar)) {
            // The exits free slots that the entries of the same event can then take.
            for (auto &slot : obszary) {
                if (slot.id <= 0 || EV_ROgol_Odczyt::ListaMaObszar(e, slot.id))
                    continue;
                const std::int32_t id = slot.id;
                const velmo::TColor tlo = slot.tlo;
                // The slot is released before the row is made, so the exit row's states already
                // lack the area. Its id and colour were copied first, which gives the exit the
                // same background as its entry.
                slot.id = -1;
                stanyWiersza = nullptr;
                W &w = nowy(K::WyjazdZObszaru, tlo, 0);
                w.Obszar = id;
                w.UstawNazwaObszaru(nazwy.NazwaObszaru(id));
            }
            for (int k = 1; k <= 4; ++k) {
                const std::int32_t id = e.Obszar(k);
                // The first id of zero or less ends the area list, unlike the identifiers below,
                // where a gap is just skipped.
                if (id <= 0)
                    break;
                // An area that was already in force gets no second entry row when a change
                // concerns some other area.
                if (wMocy(obszary, id))
                    continue;
                // The area goes into force before its row is made, so the entry row's own states
                // include it.
                const auto &c = wejscie(obszary, licznikObszarow, id);
                W &w = nowy(K::WjazdDoObszaru, c.tlo, c.napis);
                w.Obszar = id;
                w.UstawNazwaObszaru(nazwy.NazwaObszaru(id));
                // The search can start at this event, because the area is on its list and the
                // condition fails here; it stops at the first later change event without the area.
                koniec(w, koniecObszaru.szukaj(id, i, [id](const R &r) {
                    return r.Flaga1(R::F1_ZmianaObszaru) && !EV_ROgol_Odczyt::ListaMaObszar(r, id);
                }));
            }
        }
        // 5. identifiers: the ends first, then the starts
        if (b1(R::F1_ZmianaId) && opcja(TRekOpcjeROgol::Ident)) {
            for (auto &slot : identyfikatory) {
                if (slot.id <= 0 || identyfikatoryMaja(e, slot.id))
                    continue;
                // The same order as for areas: remember the id and colour, release the slot, then
                // make the row.
                const std::int32_t id = slot.id;
                const velmo::TColor tlo = slot.tlo;
                slot.id = -1;
                stanyWiersza = nullptr;
                W &w = nowy(K::KoniecIdentyfikacji, tlo, 0);
                w.Identyfikator = id;
                w.UstawNazwaIdentyfikatora(nazwy.NazwaKierowcyPojazdu(kontekst.IdPojazdu, id));
            }
            for (int k = 1; k <= 4; ++k) {
                const std::int32_t id = e.Id(k);
                if (id <= 0 || wMocy(identyfikatory, id))
                    continue;
                const auto &c = wejscie(identyfikatory, licznikIdentyfikatorow, id);
                W &w = nowy(K::PoczatekIdentyfikacji, c.tlo, c.napis);
                w.Identyfikator = id;
                w.UstawNazwaIdentyfikatora(nazwy.NazwaKierowcyPojazdu(kontekst.IdPojazdu, id));
                koniec(w, koniecIdent.szukaj(id, i, [id](const R &r) {
                    return r.Flaga1(R::F1_ZmianaId) && !identyfikatoryMaja(r, id);
                }));
            }
        }
        // 6. advanced period
        if (b1(R::F1_ZmianaOkresu) && opcja(TRekOpcjeROgol::Okres)) {
            // Periods chain like the drive rows: the start of one is the end of the previous one.
            if (wierszOkresu)
                koniec(*wierszOkresu, i);
            W &w = nowy(K::Okres, e.KolorOkresu(), e.KolorNapisuOkresu());
            w.UstawNazwaOkresu(velmo::fromCp1250(e.NazwaOkresu()));
            w.WierszOkresu = &w;
            wierszOkresu = &w;
        }
        // 7. corridor
        if (b1(R::F1_Korytarz)) {
            // These colours are the fallback in case the name object leaves them as they are.
            velmo::TColor tlo = velmo::kKolorBialy, napis = velmo::kKolorCzarny;
            nazwy.KolorKorytarza(e.IdKorytarza(), tlo, napis);
            W &w = nowy(K::Korytarz, tlo, napis);
            w.UstawNazwaOkresu(velmo::fromCp1250(e.NazwaOkresu()));
        }
        // 8. inputs (13 to 16 have no option of their own in the record and are not shown)
        if (e.Flagi2() != 0) {
            for (int in = 0; in < 16; ++in) {
                // Flagi2 picks the inputs to show, and Wejscia gives their level. Bits count from
                // 0, options and row numbers from 1: with bit 2 set in both, the row is for input
                // 3, active.
                if (!o.liniaWejscia(in + 1) || !((e.Flagi2() >> in) & 1u))
                    continue;
                const bool aktywne = (e.Wejscia() >> in) & 1u;
                W &w = zPary(aktywne ? K::WejscieAktywne : K::WejscieNieaktywne,
                             aktywne ? TRekKoloryROgol::AktywWe : TRekKoloryROgol::DeaktywWe);
                w.NumerWejscia = static_cast<std::uint8_t>(in + 1);
                if (aktywne)
                    koniec(w, koniecWejscia.szukaj(in, i, [in](const R &r) {
                        // The end is the first event where the line is low, whether or not that
                        // event is marked in Flagi2. Rows of inactive inputs get no end.
                        return ((r.Wejscia() >> in) & 1u) == 0;
                    }));
            }
        }
        // 9. components
        if (b3(R::F3_Komponenty)) {
            for (int k = 1; k <= 6; ++k) {
                const std::int32_t id = e.Komponent(k);
                if (id <= 0)
                    continue;
                if (poprzednieKomponenty && komponentyMaja(*poprzednieKomponenty, id))
                    break;
                W &w = zPary(K::Komponent, TRekKoloryROgol::Komponent);
                w.IdKomponentu = id;
                koniec(w, koniecKomponentu.szukaj(id, i, [id](const R &r) {
                    return r.Flaga3(R::F3_Komponenty) && !komponentyMaja(r, id);
                }));
            }
            // Points into the event list, which does not change during the pass, and is what the
            // next component event is compared with.
            poprzednieKomponenty = &e;
        }
        // 10. the single rows
        if (b1(R::F1_Przeliczenie))
            nowy(K::Przeliczenie, velmo::kKolorBialy, 0);
        if (b1(R::F1_PoczatekOkresu))
            nowy(K::PoczatekRaportu, velmo::kKolorBialy, 0);
        if (b1(R::F1_KoniecOkresu))
            nowy(K::KoniecRaportu, velmo::kKolorBialy, 0);
        if (b1(R::F1_Obroty) && opcja(TRekOpcjeROgol::RPMMax))
            zPary(K::Obroty, TRekKoloryROgol::MaxRPM);
        if (b3(R::F3_ObrotyWNormie) && opcja(TRekOpcjeROgol::RPMMax))
            zPary(K::ObrotyWNormie, TRekKoloryROgol::MaxRPM);
        if (b3(R::F3_PrzedzialPredkosci))
            zPary(K::PrzedzialPredkosci, TRekKoloryROgol::MaxRPM);
        if (b1(R::F1_Kodowane)) {
            // Set by any coded event, even one whose code is not a virtual input.
            WejsciaWirtualne = true;
            velmo::TColor tlo = kol.pary[TRekKoloryROgol::RQ1Info].tlo;
            velmo::TColor napis = kol.pary[TRekKoloryROgol::RQ1Info].napis;
            const QString tekst = velmo::fromCp1250(e.TekstZdarzenia());
            // Both pairs are needed because the lookup may fail: its colours are used only when
            // the code is a virtual input and the lookup says yes, otherwise the standard pair
            // stays.
            velmo::TColor vt = 0, vn = 0;
            if (PomoceEV::CzyKodWejsciaWirtualnego(e.KodZdarzenia())
                && nazwy.KoloryWejsciaWirtualnego(kontekst.SN, tekst, vt, vn)) {
                tlo = vt;
                napis = vn;
            }
            W &w = nowy(K::Kodowane, tlo, napis);
            w.UstawNazwaZdarzenia(nazwy.NazwaZdarzenia(e.KodZdarzenia()));
        }
        if (b1(R::F1_ZmianaTacho))
            zPary(K::KierowcaTacho, TRekKoloryROgol::KierTacho);
        if (b1(R::F1_Magnes))
            nowy(K::AlarmLicznika, kCzerwony, kZolty);
        if (b1(R::F1_PrzekroczeniePredkosci) && opcja(TRekOpcjeROgol::MaxV))
            zPary(K::Predkosc, TRekKoloryROgol::MaxV);
        if (b1(R::F1_Uderzenie))
            zPary(K::Uderzenie, TRekKoloryROgol::MaxV);
        if (b3(R::F3_ZmianaKraju))
            zPary(K::ZmianaKraju, TRekKoloryROgol::MaxV);
        if (b1(R::F1_KorektaLicznika))
            nowy(K::KorektaLicznika, kZolty, 0);
        if (b1(R::F1_Granica) && opcja(TRekOpcjeROgol::KrajZagr)) {
            W &w = zPary(K::Granica, TRekKoloryROgol::KrajInOut);
            const bool kraj = b1(R::F1_Kraj);
            // The flag's value is the key, so the two directions are remembered apart. A row ends
            // at the next border event with the opposite flag, and never at its own event.
            koniec(w, koniecGranicy.szukaj(kraj ? 1 : 0, i, [kraj](const R &r) {
                return r.Flaga1(R::F1_Granica) && r.Flaga1(R::F1_Kraj) != kraj;
            }));
        }
        if (b1(R::F1_Tankowanie) && opcja(TRekOpcjeROgol::Tankowania))
            zPary(K::Tankowanie, TRekKoloryROgol::Tankowanie);
        if (b3(R::F3_TankowanieAdBlue))
            zPary(K::TankowanieAdBlue, TRekKoloryROgol::Tankowanie);
        if (b3(R::F3_SzybkieZmianyWejscia))
            zPary(K::SzybkieZmianyWejscia, TRekKoloryROgol::Tankowanie);
        if (b1(R::F1_Ubytek) && opcja(TRekOpcjeROgol::Ubytki))
            zPary(K::Ubytek, TRekKoloryROgol::Ubytek);
        if (b1(R::F1_SkokLicznika) && opcja(TRekOpcjeROgol::SkokLKM))
            zPary(K::SkokLicznika, TRekKoloryROgol::SkokLKM);
        if (b1(R::F1_SkokLicznikaPaliwa) && opcja(TRekOpcjeROgol::SkokLPAL))
            zPary(K::SkokLicznikaPaliwa, TRekKoloryROgol::SkokLPal);
        if (b1(R::F1_Pomiar) && opcja(TRekOpcjeROgol::PomiarOkresowy))
            zPary(K::Pomiar, TRekKoloryROgol::PomiarOkresowy);
        if (b1(R::F1_KlasaObrotow)) {
            W &w = zPary(K::BiegJalowy, TRekKoloryROgol::MaxRPM);
            // The start is i + 1 because this event fulfils the condition itself and would
            // otherwise be its own end.
            const int k = koniecJalowego.szukaj(
                    0, i + 1, [](const R &r) { return r.Flaga1(R::F1_KlasaObrotow); });
            koniec(w, k);
            if (k >= 0) {
                const R &end = zdarzenia[static_cast<size_t>(k)];
                // The fuel counter counts tenths of a litre: a difference of 37 is written as
                // "3.7L". A counter that went back gives 0, which also keeps the remainder below
                // from being negative.
                const std::int64_t paliwo = std::max<std::int64_t>(
                        0, std::int64_t(end.LicznikPaliwa()) - std::int64_t(e.LicznikPaliwa()));
                // An idling row has no area of its own from this step, so its duration and fuel go
                // into the area name field.
                w.UstawNazwaObszaru(
                        velmo::fromCp1250(Robocze::CzasTrwaniaTekst(end.Czas() - e.Czas()))
                        + QStringLiteral(" (") + QString::number(paliwo / 10) + QLatin1Char('.')
                        + QString::number(paliwo % 10) + QStringLiteral("L)"));
            }
        }
        const bool temp = opcja(TRekOpcjeROgol::Temp);
        // Both sensors share the row kinds for maximum and minimum; NumerCzujnika is what tells
        // them apart.
        if (b1(R::F1_Temp1Max) && temp)
            zPary(K::TemperaturaMax, TRekKoloryROgol::MaxTemp).NumerCzujnika = 1;
        if (b1(R::F1_Temp1Min) && temp)
            zPary(K::TemperaturaMin, TRekKoloryROgol::MinTemp).NumerCzujnika = 1;
        if (b1(R::F1_Temp2Max) && temp)
            zPary(K::TemperaturaMax, TRekKoloryROgol::MaxTemp).NumerCzujnika = 2;
        if (b1(R::F1_Temp2Min) && temp)
            zPary(K::TemperaturaMin, TRekKoloryROgol::MinTemp).NumerCzujnika = 2;
        if (b1(R::F1_ZanikZasilania))
            zPary(K::ZanikZasilania, TRekKoloryROgol::ZanikZasil);
        // 11. data missing
        if (b1(R::F1_BrakDanych) && !b1(R::F1_KoniecBraku)) {
            W &w = zPary(K::BrakDanych, TRekKoloryROgol::BrakDanych);
            // This event lacks the end flag, so the search cannot stop at it.
            koniec(w, koniecBraku.szukaj(0, i, [](const R &r) {
                return r.Flaga1(R::F1_BrakDanych) && r.Flaga1(R::F1_KoniecBraku);
            }));
        }
    }

    // A recalculation marker ends the drive state and the period still open before it.
    if (indeksPrzeliczenia >= 0) {
        // Just the index is set, for rows that started before the last marker and have no end yet.
        // Their end time stays unset, and UzupelnijOdcinki() takes the time of the end event
        // instead.
        for (W *w : {wierszJazdy, wierszOkresu})
            if (w && w->IndeksKonca < 0 && w->IndeksPoczatku < indeksPrzeliczenia)
                w->IndeksKonca = indeksPrzeliczenia;
    }
    // Comes last because it needs the end index of each row, including those set just above.
    UzupelnijOdcinki(zdarzenia, o.zrodloLicznika());
}

void TFiguryZdarzen::przygotuj(std::size_t n)
{
    // The arrays only grow and their old values stay, so an element means something only after
    // ustaw() was called for its index in this build.
    for (auto *v : {&m_waga, &m_gps, &m_sumaZZ, &m_vMin, &m_vMax, &m_obrotyMax})
        if (v->size() < n)
            v->resize(n);
    m_paliwo.clear();
    m_odcinki.clear();
}

void TWierszeSzczegolow::UzupelnijOdcinki(const std::vector<TRekZdarzenie> &zdarzenia,
                                          int zrodloLicznika)
{
    // the stretch rows and the figures of the events they take (after the start event, up to
    // the end event)
    const int n = static_cast<int>(zdarzenia.size());
    TFiguryZdarzen &f = FiguryZdarzen;
    f.przygotuj(zdarzenia.size());
    // With no usable stretch, the range runs from n to -1 and the loop below does nothing.
    int od = n, do_ = -1;
    for (const auto &wp : Wiersze) {
        W &w = *wp;
        if (!w.jestOdcinkiem())
            continue;
        // The row is listed before its indexes are checked; the second pass checks them again and
        // leaves open stretches as they are.
        f.dodajOdcinek(&w);
        const int s = w.IndeksPoczatku, e = w.IndeksKonca;
        if (s < 0 || e < 0 || s >= n || e >= n || e <= s)
            continue;
        // The start event itself is not part of a stretch. Stretches 3 to 10 and 8 to 20 together
        // need the figures of events 4 to 20.
        od = std::min(od, s + 1);
        do_ = std::max(do_, e);
    }
    // k is at least 1 here, since a start index is never negative, so the previous event always
    // exists.
    for (int k = od; k <= do_; ++k)
        f.ustaw(static_cast<size_t>(k), zdarzenia[static_cast<size_t>(k)],
                zdarzenia[static_cast<size_t>(k) - 1].Czas());
    UzupelnijOdcinki(zdarzenia, zrodloLicznika, f);
}

// Expects `f` to hold the figures of the events after each stretch's start up to its end, and the
// stretch rows themselves. Writes only to those rows.
void TWierszeSzczegolow::UzupelnijOdcinki(const std::vector<TRekZdarzenie> &zdarzenia,
                                          int zrodloLicznika, const TFiguryZdarzen &f)
{
    const int n = static_cast<int>(zdarzenia.size());
    const std::int32_t *waga = f.m_waga.data(), *gps = f.m_gps.data(), *sumaZZ = f.m_sumaZZ.data();
    const std::int32_t *vMin = f.m_vMin.data(), *vMax = f.m_vMax.data(),
                       *obrotyMax = f.m_obrotyMax.data();
    for (W *wp : f.m_odcinki) {
        W &w = *wp;
        // A stretch that ends at its own start event is let through: its distances are 0 and the
        // summing below is skipped.
        const int s = w.IndeksPoczatku, e = w.IndeksKonca;
        if (s < 0 || e < 0 || s >= n || e >= n || e < s)
            continue;
        const R &rs = zdarzenia[static_cast<size_t>(s)];
        const R &re = zdarzenia[static_cast<size_t>(e)];
        // the figures held apart, written once (those a short stretch does not sum keep theirs)
        TFiguryOdcinka fo = w.FiguryOdcinka();
        // The subtraction runs in 64 bits, because two distant 32-bit counters could overflow
        // before the result is narrowed.
        fo.Dystans1 = static_cast<std::int32_t>(std::int64_t(re.Licznik1()) - rs.Licznik1());
        fo.Dystans2 = static_cast<std::int32_t>(std::int64_t(re.Licznik2()) - rs.Licznik2());
        fo.Dystans3 = static_cast<std::int32_t>(std::int64_t(re.Licznik3()) - rs.Licznik3());
        // A stretch ended by a recalculation marker has no end time of its own: its end event's
        // time gives the duration.
        const TDateTime koniecCzas = w.CzasKonca != 0 ? w.CzasKonca : re.Czas();
        const std::int64_t minuty = Robocze::RoznicaMinut(koniecCzas - w.Czas);
        const std::int64_t dystans = zrodloLicznika == 1   ? fo.Dystans1
                                     : zrodloLicznika == 3 ? fo.Dystans3
                                                           : fo.Dystans2;
        // Under one minute the speed is 0, which also avoids dividing by zero. A distance of 45000
        // in 30 minutes gives 45000 * 60 / 30 / 1000 = 90. Fractions are cut off.
        fo.VSrednia = minuty < 1 ? 0 : static_cast<std::int32_t>(dystans * 60 / minuty / 1000);

        double zmiana = 0;
        if (s + 1 <= e) {
            // The extremes start from the first event of the stretch and not from 0, as a minimum
            // starting at 0 would never rise above it.
            std::int32_t vmin = vMin[s + 1], vmax = vMax[s + 1], omax = obrotyMax[s + 1];
            std::int64_t suma = 0, wazona = 0, wagi = 0;
            for (int k = s + 1; k <= e; ++k) {
                vmin = std::min(vmin, vMin[k]);
                vmax = std::max(vmax, vMax[k]);
                omax = std::max(omax, obrotyMax[k]);
                suma += sumaZZ[k];
                // An average by weight: a value of 100 with weight 10 and one of 80 with weight 30
                // give (1000 + 2400) / 40 = 85. The product is made in 64 bits.
                wazona += std::int64_t(waga[k]) * gps[k];
                wagi += waga[k];
            }
            fo.VMin = vmin;
            fo.VMax = vmax;
            fo.ObrotyMax = omax;
            fo.SumaZZ = static_cast<std::int32_t>(suma);
            // Without any weight there is nothing to divide by, and the average is set to 100.
            fo.GPSSrednia = wagi > 0 ? static_cast<std::int32_t>(wazona / wagi) : 100;
            // the refuels and drains of the stretch, added in event order
            auto p = std::lower_bound(f.m_paliwo.begin(), f.m_paliwo.end(), s + 1,
                                      [](const auto &z, int k) { return z.indeks < k; });
            // The binary search above needs m_paliwo sorted by event index. It skips entries up to
            // and including the start event, and this loop stops after the end event.
            for (; p != f.m_paliwo.end() && p->indeks <= e; ++p) {
                if (p->tankowanie)
                    zmiana += p->litry;
                if (p->ubytek)
                    zmiana -= p->litry;
            }
        }
        // What was used is the drop in the tank plus what was refuelled, less what was drained:
        // from 80 down to 60 with 30 added and 5 drained gives 80 - 60 + 25 = 45.
        fo.ZuzyciePaliwa = rs.Paliwo() - re.Paliwo() + zmiana;
        w.UstawFiguryOdcinka(fo);
    }
}

int TWierszeSzczegolow::WybierzWidoczneWiersze(TDateTime dzienOd, TDateTime dzienDo)
{
    Widoczne.clear();
    const double od = static_cast<double>(velmo::dayNumber(dzienOd));
    // A TDateTime counts days, so 86399/86400 of a day is 23:59:59: the last day is included up to
    // its last full second.
    const double do_ = static_cast<double>(velmo::dayNumber(dzienDo)) + 86399.0 / 86400.0;
    // The rows keep their build order. Widoczne gets pointers into Wiersze, which hold until the
    // rows are cleared.
    for (const auto &w : Wiersze)
        if (w->Czas >= od && w->Czas <= do_)
            Widoczne.push_back(w.get());
    // One more than the number of visible rows, but at least 2: no rows and one row both give 2,
    // five rows give 6.
    return std::max(static_cast<int>(Widoczne.size()) + 1, 2);
}
