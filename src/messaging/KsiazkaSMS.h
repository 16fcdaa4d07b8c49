#pragma once

#include "core/DateTime.h"
#include "messaging/WatekWysSMS.h"
#include "tables/BXML_SMSy.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class TOBXML_Pojazdy;
class TOBXML_Kierowcy;
namespace KomSMS {
struct TDrzewoSMS;
}

// One entry of the SMS panel's phone book.
struct TRekKontakt
{
    QString Numer;           // normalised, at most 20
    QString Nazwa;           // at most 40
    std::uint8_t Zrodlo = 0; // 1 a driver, 2 a vehicle
    // the hash of Nazwa as the SMS tree's index takes it (KomSMS::TIndeksWezlowSMS::Skrot), set
    // when the book is built
    std::uint64_t SkrotNazwy = 0;
    // Nazwa's key in the tree's order of names (byte-wise by its code-page text), set when the
    // book is built, so that every showing of the panel neither converts nor sorts the names
    // again: the text's first 16 bytes as two integers (zero bytes after a shorter text), the
    // first byte highest; the name's place among the book's names in that order (equal texts
    // of bytes share one); the text
    std::uint64_t KluczNazwyA = 0, KluczNazwyB = 0;
    std::uint32_t RangaNazwy = 0;
    QByteArray BajtyNazwy;
};

// The phone book of the SMS panel: vehicles and drivers with a telephone, found by the
// normalised number through an index of the numbers.
class TKsiazkaSMS
{
public:
    // Rebuilt from the two tables: vehicles first, then each driver either takes the entry of a
    // vehicle with his number (a driver wins) or adds one; entries added by drivers are not
    // looked up by later drivers, so two drivers of one number give two entries.
    void Zbuduj(const TOBXML_Pojazdy *pojazdy, const TOBXML_Kierowcy *kierowcy);
    // The same from "Pojazdy.xml" and "Kierowcy.xml" of the table folder; a table that cannot
    // be read gives what could be read.
    void ZbudujZPlikow(const QString &folder = QString());

    const TRekKontakt *ZnajdzKontakt(const QString &tekst) const;
    // The entries of many texts, each as ZnajdzKontakt finds it (null for none), into
    // `kontakty`; the lookups overlap. `klucze`, when given, holds each text's integer key as the
    // book takes a text of 1 to 17 digits (its value and its length; 0 for any other text), which
    // saves reading the texts of digits.
    void ZnajdzKontakty(const std::vector<const QString *> &teksty,
                        std::vector<const TRekKontakt *> &kontakty,
                        const std::vector<std::uint64_t> *klucze = nullptr) const;
    // The same for the `n` texts from `teksty` on, with the keys from `klucze` on when given.
    void ZnajdzKontakty(const QString *const *teksty, std::size_t n,
                        std::vector<const TRekKontakt *> &kontakty,
                        const std::uint64_t *klucze) const;
    // The entry's name, or the text itself.
    QString NazwaDlaNumeru(const QString &tekst) const;
    // The number of the first entry in list order with exactly that name, or the name itself.
    QString NumerDlaNazwy(const QString &nazwa) const;

    const std::vector<std::unique_ptr<TRekKontakt>> &Kontakty() const { return m_kontakty; }

    static QString Normalizuj(const QString &numer);

private:
    void zbudujIndeks();
    const TRekKontakt *szukaj(const QString &numer) const;

    std::vector<std::unique_ptr<TRekKontakt>> m_kontakty;
    QHash<QString, TRekKontakt *> m_indeks;
    // the entries of numbers of 1 to 17 digits by the numbers' integer keys (open addressing)
    std::vector<std::pair<std::uint64_t, TRekKontakt *>> m_cyfrowe;
};

// One message under a contact's node: what its text is made of, the text built when shown.
// The message is not copied: a line filled from the SMS tables refers to its record's text (the
// panel's tables only ever gain records while the panel holds its tree, and a record keeps its
// place in memory when its table grows or is sorted, so the record outlives the line); a line
// added on its own refers to a text its tree keeps.
struct TLiniaDrzewaSMS
{
    std::uint8_t Rodzaj = 0; // 1 sent, 2 received
    TDateTime Czas = 0;
    const QString *Tresc = nullptr; // null: no message
    // "<<<" (received) or ">>>" (sent), " [", the date and time, "] ", the message.
    QString Tekst() const;
};

// A node's messages: a run of lines in memory its tree keeps (TDrzewoSMS::Wstaw places them),
// so that thousands of nodes take no allocation each. Valid while the tree lives.
class TLinieWezlaSMS
{
public:
    std::size_t size() const { return m_ile; }
    bool empty() const { return m_ile == 0; }
    const TLiniaDrzewaSMS &operator[](std::size_t i) const { return m_linie[i]; }
    const TLiniaDrzewaSMS *begin() const { return m_linie; }
    const TLiniaDrzewaSMS *end() const { return m_linie + m_ile; }

private:
    friend struct KomSMS::TDrzewoSMS;
    TLiniaDrzewaSMS *m_linie = nullptr;
    std::uint32_t m_ile = 0;
    std::uint32_t m_miejsce = 0; // lines that fit where m_linie points
};

// The tree of recent conversations as the panel shows it: top-level contact nodes, each with
// its messages, newest first.
struct TWezelSMS
{
    QString tekst; // the name, then marks like "[++]" for new messages not yet seen
    bool rozwiniety = false;
    TLinieWezlaSMS dzieci;
};

namespace KomSMS {

// The index of a tree's nodes by their names: each name with its node in `wpisy`, found through
// an open-addressing table of the names' hashes (a slot: the hash, with the top bit set, and the
// entry), kept at most three quarters full. The names' characters are copied one after another
// into the index's own buffer, so that adding a name neither allocates nor counts a shared copy.
class TIndeksWezlowSMS
{
public:
    TIndeksWezlowSMS() = default;
    // the index moved from is empty
    TIndeksWezlowSMS(TIndeksWezlowSMS &&o) noexcept
        : m_wpisy(std::move(o.m_wpisy))
        , m_znaki(std::move(o.m_znaki))
        , m_ileZnakow(std::exchange(o.m_ileZnakow, 0))
        , m_miejsca(std::move(o.m_miejsca))
        , m_bezMiejsc(std::move(o.m_bezMiejsc))
    {
        o.clear();
    }
    TIndeksWezlowSMS &operator=(TIndeksWezlowSMS &&o) noexcept
    {
        if (this != &o) {
            m_wpisy = std::move(o.m_wpisy);
            m_znaki = std::move(o.m_znaki);
            m_ileZnakow = std::exchange(o.m_ileZnakow, 0);
            m_miejsca = std::move(o.m_miejsca);
            m_bezMiejsc = std::move(o.m_bezMiejsc);
            o.clear();
        }
        return *this;
    }

    // The hash of a name as the index keeps it.
    static std::uint64_t Skrot(QStringView nazwa);
    // Starts fetching the slot of a hash that Wezel will be asked for soon.
    void Przygotuj(std::uint64_t skrot) const
    {
        if (!m_miejsca.empty())
            __builtin_prefetch(&m_miejsca[std::size_t(skrot) & (m_miejsca.size() - 1)]);
    }
    // The node of the name with the hash `skrot` (Skrot's, or any other the name is always given
    // with); a name not yet in the index gets `nowy`.
    // Whether the name was there in `byl`.
    std::size_t Wezel(const QString &nazwa, std::uint64_t skrot, std::size_t nowy, bool &byl);
    // Room for `ile` names in all without growing; an empty index takes the thread's store of
    // memory first.
    void Rezerwuj(std::size_t ile);
    // Adds a name that is not in the index (neither found nor added before) with its node,
    // without a lookup: the slots of names added so are placed when the index is next asked
    // (Wezel), so that a tree filled once and dropped never places them.
    void Dopisz(const QString &nazwa, std::uint64_t skrot, std::size_t wezel)
    {
        dopiszWpis(nazwa, wezel);
        m_bezMiejsc.push_back(skrot | (1ull << 63));
    }
    // Room for `ile` names added through Dopisz; an empty index takes the thread's store first.
    void RezerwujWpisy(std::size_t ile);
    // Empties the index, handing its memory to the thread's store for the next index.
    void OddajPamiec();
    std::size_t size() const { return m_wpisy.size(); }
    void clear()
    {
        m_wpisy.clear();
        m_ileZnakow = 0;
        m_miejsca.clear();
        m_bezMiejsc.clear();
    }

    // A name's characters in the index's buffer (from `od`, `dlugosc` of them) and its node.
    struct TWpis
    {
        std::uint32_t od = 0, dlugosc = 0;
        std::size_t wezel = 0;
    };
private:
    void ustawMiejsca(std::size_t rozmiar);
    void umiescDopisane();
    // the name's characters behind those of the names before, written straight into the
    // buffer's room, and its entry
    void dopiszWpis(const QString &nazwa, std::size_t wezel)
    {
        const std::size_t od = m_ileZnakow, n = std::size_t(nazwa.size());
        if (n > m_znaki.size() - od)
            miejsceNaZnaki(n);
        char16_t *const d = m_znaki.data() + od;
        const char16_t *const z = QStringView(nazwa).utf16();
        if (n >= 8 && n <= 16) {
            // the first and the last eight characters, which overlap for fewer than sixteen
            std::memcpy(d, z, 16);
            std::memcpy(d + n - 8, z + n - 8, 16);
        } else if (n) {
            std::memcpy(d, z, 2 * n);
        }
        m_ileZnakow = od + n;
        m_wpisy.push_back({std::uint32_t(od), std::uint32_t(n), wezel});
    }
    // Room for `n` more characters behind the m_ileZnakow taken: at least that (rezerwujZnaki),
    // or the buffer grown at least twice (miejsceNaZnaki); the store's buffer when it is larger
    // than an empty index's (wezZnaki).
    void rezerwujZnaki(std::size_t n);
    void miejsceNaZnaki(std::size_t n);
    void wezZnaki(std::vector<char16_t> &zapas);
    QStringView nazwaWpisu(const TWpis &w) const
    {
        return QStringView(m_znaki.data() + w.od, qsizetype(w.dlugosc));
    }
    std::vector<TWpis> m_wpisy;
    // the names' characters one after another: the first m_ileZnakow of the buffer, whose size
    // is its room (grown, never shrunk, so that no name's copy checks a vector's capacity)
    std::vector<char16_t> m_znaki;
    std::size_t m_ileZnakow = 0;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_miejsca;
    // the hashes (top bit set) of the last entries of m_wpisy, added through Dopisz, which have
    // no slot yet
    std::vector<std::uint64_t> m_bezMiejsc;
};

// The tree's nodes in their order, with the index of each contact's node by its name.
struct TDrzewoSMS
{
    TDrzewoSMS() = default;
    TDrzewoSMS(TDrzewoSMS &&o) noexcept;
    TDrzewoSMS &operator=(TDrzewoSMS &&o) noexcept;
    ~TDrzewoSMS();

    std::vector<TWezelSMS> wezly;
    TIndeksWezlowSMS indeks;
    // the messages of lines added on their own, which no record holds: each stays in place while
    // the tree lives, and the tree is not copied
    std::vector<std::unique_ptr<const QString>> tresci;
    void Wyczysc();
    // Room for `ile` more lines at the top of the node's messages, the lines it had after them;
    // the first `ile` lines are for the caller to set.
    TLiniaDrzewaSMS *Wstaw(TWezelSMS &wezel, std::size_t ile);
    // Room for up to `ile` lines of a node that has none yet, ending where the result points: the
    // caller writes the lines downward from there, then hands the node as many as it wrote
    // (Zajmij) before the tree places any other lines.
    TLiniaDrzewaSMS *Wolne(std::size_t ile)
    {
        if (m_bloki.empty() || ile > m_wolne)
            nowyBlok(ile);
        return m_poczatek + m_wolne;
    }
    // The node, without lines so far, takes the `ile` lines written last below what Wolne gave.
    void Zajmij(TWezelSMS &wezel, std::size_t ile)
    {
        TLinieWezlaSMS &l = wezel.dzieci;
        m_wolne -= ile;
        l.m_linie = m_poczatek + m_wolne;
        l.m_ile = std::uint32_t(ile);
        l.m_miejsce = std::uint32_t(ile);
    }

    // lines in a block of the nodes' lines (a node with more gets a block of its own)
    static constexpr std::size_t kBlok = 2048;

private:
    void oddajBloki() noexcept;
    // A new last block with room for at least `miejsce` lines.
    void nowyBlok(std::size_t miejsce);
    // The nodes' lines, in blocks that stay in place while the tree lives; a node that outgrows
    // its run moves to a larger one. A block's runs are placed from its end down. Blocks of
    // kBlok lines come from and go back to the thread's store of them, so that a tree built and
    // dropped again and again neither frees nor maps memory again.
    std::vector<std::pair<std::unique_ptr<TLiniaDrzewaSMS[]>, std::size_t>> m_bloki;
    TLiniaDrzewaSMS *m_poczatek = nullptr; // the start of the last block
    std::size_t m_wolne = 0;               // lines free from m_poczatek on
};

// The tree filter: the lines ordered by name (byte-wise) and, within a name, newest first; of
// each name and kind the first three always, later ones up to the fifteenth when less than 720
// minutes old; the taken lines in that order.
std::vector<KomSMS::TRekEkran> WybierzDoDrzewa(std::vector<KomSMS::TRekEkran> linie,
                                               TDateTime teraz);
// Adds one line at the top of its contact's node (created at the end when missing); with
// `nowe` a collapsed node gets one more "+" in its marks.
void DodajDoDrzewa(TDrzewoSMS &drzewo, const KomSMS::TRekEkran &linia, bool nowe);
// The node's text without its marks: cut before the first "[".
QString NazwaWezla(const QString &tekst);

// A record set aside for the tree: its kind, time and text, and its name as an index into
// TWynikRozmowy::nazwy. The text is the record's own: a result of ZbudujRozmowe is used before
// its tables change.
struct TNowaLinia
{
    std::uint8_t Rodzaj = 0;
    int Nazwa = 0;
    TDateTime Czas = 0;
    const QString &Tresc;
};

// The lines a rebuild sets aside, in a growing array of their own: what a vector of them gives
// (a line's text being a reference, no line is made without one), with the rebuild's scan
// writing into room reserved beforehand through an end pointer it keeps itself (Koniec,
// UstawKoniec), so that a line written costs no check of the room and no store of the end.
class TLinieDoDrzewa
{
public:
    TLinieDoDrzewa() = default;
    TLinieDoDrzewa(TLinieDoDrzewa &&o) noexcept { swap(o); }
    TLinieDoDrzewa &operator=(TLinieDoDrzewa &&o) noexcept
    {
        TLinieDoDrzewa(std::move(o)).swap(*this);
        return *this;
    }
    ~TLinieDoDrzewa() { ::operator delete(m_poczatek); }

    std::size_t size() const { return std::size_t(m_koniec - m_poczatek); }
    std::size_t capacity() const { return std::size_t(m_pojemnosc - m_poczatek); }
    bool empty() const { return m_koniec == m_poczatek; }
    TNowaLinia *data() { return m_poczatek; }
    const TNowaLinia *data() const { return m_poczatek; }
    TNowaLinia *begin() { return m_poczatek; }
    TNowaLinia *end() { return m_koniec; }
    const TNowaLinia *begin() const { return m_poczatek; }
    const TNowaLinia *end() const { return m_koniec; }
    TNowaLinia &operator[](std::size_t i) { return m_poczatek[i]; }
    const TNowaLinia &operator[](std::size_t i) const { return m_poczatek[i]; }
    TNowaLinia &front() { return *m_poczatek; }
    const TNowaLinia &front() const { return *m_poczatek; }
    void clear() { m_koniec = m_poczatek; }
    void reserve(std::size_t n)
    {
        if (n > capacity())
            przenies(n);
    }
    void push_back(const TNowaLinia &l)
    {
        if (m_koniec == m_pojemnosc) {
            // `l` may be one of the lines, whose room the growth frees
            const TNowaLinia kopia = l;
            przenies(capacity() ? 2 * capacity() : 16);
            new (m_koniec++) TNowaLinia(kopia);
            return;
        }
        new (m_koniec++) TNowaLinia(l);
    }
    void swap(TLinieDoDrzewa &o) noexcept
    {
        std::swap(m_poczatek, o.m_poczatek);
        std::swap(m_koniec, o.m_koniec);
        std::swap(m_pojemnosc, o.m_pojemnosc);
    }
    // The end of the lines, and the end set after lines were made in the room behind it (at
    // most up to the capacity).
    TNowaLinia *Koniec() { return m_koniec; }
    void UstawKoniec(TNowaLinia *koniec) { m_koniec = koniec; }

private:
    // the lines into room for n of them
    void przenies(std::size_t n);
    TNowaLinia *m_poczatek = nullptr;
    TNowaLinia *m_koniec = nullptr;
    TNowaLinia *m_pojemnosc = nullptr;
};

// The conversation with a number and the lines new for the tree: every record of both tables
// whose number as stored equals `klucz` goes into `rozmowa` in time order (after lines of the
// same time); every record later than its mark moves the mark and is set aside with the name
// of its number (each distinct name once in `nazwy`).
// A name of a phone book's entry in `nazwy` only refers to the entry's characters (no count of
// shared copies to move): the result is used while its book is unchanged, as it is before its
// tables change; a tree filled from it keeps texts of its own.
struct TWynikRozmowy
{
    TWynikRozmowy() = default;
    TWynikRozmowy(TWynikRozmowy &&) noexcept = default;
    TWynikRozmowy &operator=(TWynikRozmowy &&o) noexcept;
    // The memory of doDrzewa, nazwy, skrotyNazw, liczbyNazw, kontaktyNazw and linieNazw,
    // emptied, is kept by the thread for its next ZbudujRozmowe: a rebuild over a long history
    // then neither frees nor maps again buffers of a size the allocator hands back to the system.
    ~TWynikRozmowy();

    std::vector<KomSMS::TRekEkran> rozmowa;
    TLinieDoDrzewa doDrzewa;
    std::vector<QString> nazwy;
    // of each name in `nazwy`: its hash (TIndeksWezlowSMS::Skrot) and how many lines of
    // `doDrzewa` have it, as ZbudujRozmowe gives them; DodajNoweDoDrzewa takes them instead of
    // finding them again, and finds them itself when their sizes are not those of `nazwy`
    std::vector<std::uint64_t> skrotyNazw;
    std::vector<std::uint32_t> liczbyNazw;
    // of each name in `nazwy`: the phone book's entry whose name it is (its key in the tree's
    // order kept by the book), null for a number's own text; DodajNoweDoDrzewa takes the keys
    // when the size is that of `nazwy`, otherwise it makes every name's key itself
    std::vector<const TRekKontakt *> kontaktyNazw;
    // the lines of `doDrzewa` grouped by name as ZbudujRozmowe gives them: the lines of each
    // name one after another, the names in the order of `nazwy` with the counts of
    // `liczbyNazw`, a name's last line first; DodajNoweDoDrzewa takes them instead of grouping
    // the lines itself when their size is that of `doDrzewa` and the counts are taken
    std::vector<std::uint32_t> linieNazw;
    // Whether the names are those ZbudujRozmowe gave, each text once: DodajNoweDoDrzewa then
    // makes a node of each in an empty tree without looking it up.
    bool RozneNazwy() const { return m_rozneNazwy; }

private:
    friend TWynikRozmowy ZbudujRozmowe(const TOBXML_SMS &, const TOBXML_SMS &, const QString &,
                                       TDateTime &, TDateTime &, const TKsiazkaSMS &);
    void oddajPamiec() noexcept;
    bool m_rozneNazwy = false;
};
// The lines set aside through the tree filter into the tree, in the filter's order, each as
// DodajDoDrzewa adds it; the taken lines refer to their records' texts.
void DodajNoweDoDrzewa(TDrzewoSMS &drzewo, TWynikRozmowy &wynik, TDateTime teraz, bool nowe);
TWynikRozmowy ZbudujRozmowe(const TOBXML_SMS &odebrane, const TOBXML_SMS &wyslane,
                            const QString &klucz, TDateTime &ostatnioOdebrany,
                            TDateTime &ostatnioWyslany, const TKsiazkaSMS &ksiazka);

} // namespace KomSMS
