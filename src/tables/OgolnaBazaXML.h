#pragma once

#include "core/DateTime.h"
#include "core/ListaIndeks.h"
#include "core/TColor.h"
#include "tables/TekstRekordu.h"

#include <string_view>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

// The fields with which the records of most synchronised tables begin. `XID` is the record's
// identifier on the server (0 or negative: the record exists only here), `XDATA` the server's
// modification stamp as last received, `XMODDATA` the local one.
struct TRekNaglowekXML
{
    std::int32_t SN = 0;
    TDateTime DATA = 0;
    QString NAZWA; // at most 40 bytes
    TDateTime XDATA = 0;
    std::int32_t XID = 0;
    TDateTime XMODDATA = 0;
};

namespace velmo {

inline constexpr int kNazwaNaglowka = 40;
inline constexpr TDateTime kSekunda = 1.0 / 86400.0;

// Where a record's text goes: the table file, or a request to the server (the drivers' passwords
// are protected in the file and clear on the wire).
enum class CelTekstu { Plik, Serwer };

// The header lines, in the one order every table writes them: SN, DATA, XDATA, XID, XMODDATA,
// NAZWA.
void zapiszNaglowek(TekstRekordu &out, const TRekNaglowekXML &h);
// Takes a header field of a line; false when the tag is none of the six.
bool czytajPoleNaglowka(TRekNaglowekXML &h, QByteArrayView tag, QByteArrayView value);
// The rule of the tables whose block makes a record only with all of its counted fields: each of
// them exactly once, with a value that counts (a positive key, a name that is not empty...). A
// field given twice never makes up for one that is missing, and a second key line, even of 0,
// refuses the block like a missing one.
class PolaWymagane
{
public:
    explicit PolaWymagane(int liczba)
        : m_razy(std::size_t(liczba), 0)
        , m_wazne(std::size_t(liczba), true)
    {}
    // One line of the field; `wazna` false when its value does not count.
    void pole(int i, bool wazna = true)
    {
        ++m_razy[std::size_t(i)];
        if (!wazna)
            m_wazne[std::size_t(i)] = false;
    }
    // True when every field came exactly once with a value that counts.
    bool komplet() const
    {
        for (std::size_t i = 0; i < m_razy.size(); ++i)
            if (m_razy[i] != 1 || !m_wazne[i])
                return false;
        return true;
    }

private:
    std::vector<int> m_razy;
    std::vector<bool> m_wazne;
};

// The same for the tables keyed by vehicle and date: a positive SN and a DATA line are the two
// counted fields of `klucze` (made with kPolaSnData).
inline constexpr int kPolaSnData = 2;
bool czytajPoleNaglowkaSnData(TRekNaglowekXML &h, QByteArrayView tag, QByteArrayView value,
                              PolaWymagane &klucze);

// The folder of the tables: the given one, else the global state's table folder (chosen with
// the server template), else "BazyXML/" in the program folder. With a trailing '/'.
QString katalogTabel(const QString &folder = QString());

// One lock per table file, shared by every table object of the process: the background import
// (on its own thread, with its own table objects) and a window never write one file at once.
// The program runs once per program folder, so a lock inside the process is enough.
std::unique_lock<std::mutex> blokadaPlikuTabeli(const QString &path);

} // namespace velmo

// The base of every local table: a list of records kept in memory, written as record text and
// stored zlib-compressed in "<Name>.bin" in the table folder. Files are replaced as a whole: the
// text is deflated in memory and written to a temporary file in the same folder, which is synced
// and renamed over the old one, so a crash at any moment leaves the last good table. A
// "<Name>.xml" (records appended by DopiszRekord, or a table of an older program) is read together
// with the .bin and removed only once its records are in a .bin that was written and checked.
class TOOgolnaBazaXML : public QObject
{
    Q_OBJECT
public:
    enum class StanWczytania {
        Niewczytana, // never loaded: a save writes what the object holds
        Wczytana,
        Blad, // the files could not be read: saving is refused, so the good file stays
    };
    // Points of a save at which tests make it fail, as if the program had died there.
    enum class KrokZapisu { Otwarcie, Zapis, Zatwierdzenie, PorzadkowanieXml };

    explicit TOOgolnaBazaXML(QObject *parent = nullptr);
    ~TOOgolnaBazaXML() override;

    // Creates the empty table: no records, empty index, kind 0. Each table's constructor calls it
    // and then sets its tag, file and kind.
    void DataModuleCreate();
    void DataModuleDestroy();
    // Tag, file (in the given folder, else the table folder) and kind of a catalogue entry.
    void ustawZKatalogu(std::string_view klasa, const QString &folder = QString());
    // The table's file becomes another name in the folder of its present one (the tables kept
    // in several files, the SMS history of the sent and of the received messages).
    void ustawNazwePliku(const QString &nazwa);

    QByteArray Znacznik;       // the record tag, "POJAZD"
    QString PlikXML;           // "<table folder>Name.xml"
    std::int32_t TypTabeli = 0;
    QString PlikBin() const;   // the same path ending in "bin"

    // Loads the table from its files; false when they could not be read (the table is then marked
    // so, and Zapisz refuses to write over them).
    bool Wczytaj();
    // Stores all records in the .bin; false (logged, and the save notifier called) when the table
    // could not be written. The previous .bin stays whole whatever happens.
    bool Zapisz();

    virtual void UsunWszystkie() = 0;
    virtual void Sortuj() = 0;
    virtual int LiczbaRekordow() const = 0;
    // The unattended report start skips tables that answer true; no table does.
    virtual bool PominSynchronizacje() const { return false; }

    StanWczytania stanWczytania() const { return m_stan; }
    QString bladPlikow() const { return m_blad; }

    // Server operations that every table answers, also those without any (0 at once). The typed
    // ones (export, refresh, deletion of records) belong to the record layer.
    virtual int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_);
    virtual int UsunNaSerwerzeSN(const QString &klucz);

    // The current local time in whole seconds, the form the files keep: a stamp that survives the
    // file unchanged, so a record's state does not change at a reload.
    static TDateTime CzasZmiany();
    // The stamp an editor gives a record it changes: the current time, but never earlier than
    // the server's stamp plus a second, so that a slow clock cannot make a local change look
    // older than the server's copy.
    static TDateTime CzasZmianyRekordu(const TRekNaglowekXML &r);
    static int StanSynchronizacji(const TRekNaglowekXML &r);
    static velmo::TColor KolorStanu(const TRekNaglowekXML &r);
    static velmo::TColor KolorStanuNumer(int stan);

    // The text the table file holds (before its compression): every record in list order, as a
    // save writes it. False (with the reason) when a record could not be written.
    bool TekstPliku(QByteArray &text, QString &error) { return tekstTabeli(text, error); }

    // Tests: a function asked at each point of a save; true makes the save stop there.
    static void ustawAwarieZapisu(std::function<bool(KrokZapisu)> awaria);
    // The program's notice of a failed save (a short beep); none by default.
    static void ustawPowiadomienieOBledzieZapisu(std::function<void(const QString &path)> f);

protected:
    // The record layer: parses one block and appends its record when the table accepts it.
    virtual void dodajZBloku(velmo::LinieBloku block) = 0;
    // The text of all records in list order; false (with the reason) when a record could not be
    // written.
    virtual bool tekstTabeli(QByteArray &text, QString &error) = 0;
    // After the blocks were read: the table's own order.
    virtual void poWczytaniu() { Sortuj(); }

    // Saving for callers that hold the file's lock already.
    bool zapiszPodBlokada();
    void zglosBlad(const QString &what);

private:
    bool wczytajPodBlokada();
    bool porzadkujXml();

    StanWczytania m_stan = StanWczytania::Niewczytana;
    QString m_blad;
    // The .xml read into the records at the last load and not yet removed: its size and hash,
    // so that a later save removes exactly that part and keeps records appended since.
    qsizetype m_xmlRozmiar = -1;
    size_t m_xmlHash = 0;
};

namespace velmo {

// Takes a record out of an index that only points at records (its owner frees it).
template<class T>
void usunZIndeksu(TRekIndeksWsk<T> &idx, const T *r)
{
    auto &e = idx.elementy;
    for (int i = 1; i <= idx.liczba; ++i) {
        if (e[size_t(i)] != r)
            continue;
        for (int k = i; k < idx.liczba; ++k)
            e[size_t(k)] = e[size_t(k) + 1];
        e[size_t(idx.liczba--)] = nullptr;
        break;
    }
    if (idx.biezacy == r)
        idx.biezacy = nullptr;
}

// The record layer of a table of records of type T, each owned by the table.
template<class T>
class RecordTable : public TOOgolnaBazaXML
{
public:
    using TypRekordu = T;
    using Porownanie = bool (*)(const T &, const T &);

    explicit RecordTable(QObject *parent = nullptr)
        : TOOgolnaBazaXML(parent)
    {}
    ~RecordTable() override { usunBezHakow(); }

    // True when the first record sorts before the second; nil for a table never sorted.
    Porownanie FunkcjaPorownania = nullptr;
    std::vector<std::unique_ptr<T>> Rekordy;
    // Sorted index of the same records; valid for lookups by key after Sortuj until the list
    // changes (every change through the operations below marks it unsorted).
    TRekIndeksWsk<T> Indeks;

    int LiczbaRekordow() const override { return int(Rekordy.size()); }
    T *Rekord(int i) const { return Rekordy[size_t(i)].get(); }
    // The smallest identifier of the table (at most 0) minus 1: the first local one is -1.
    std::int32_t NowyIdLokalny() const requires std::is_base_of_v<TRekNaglowekXML, T>
    {
        std::int32_t least = 0;
        for (const auto &r : Rekordy)
            least = std::min(least, r->XID);
        return least - 1;
    }
    int PozycjaRekordu(const T *r) const
    {
        for (size_t i = 0; i < Rekordy.size(); ++i)
            if (Rekordy[i].get() == r)
                return int(i);
        return -1;
    }

    T *Dodaj(std::unique_ptr<T> r)
    {
        Indeks.posortowany = false;
        Rekordy.push_back(std::move(r));
        return Rekordy.back().get();
    }
    std::unique_ptr<T> Wyjmij(int i)
    {
        std::unique_ptr<T> r = std::move(Rekordy[size_t(i)]);
        Rekordy.erase(Rekordy.begin() + i);
        odlacz(r.get());
        Indeks.posortowany = false;
        return r;
    }
    void Usun(int i) { Wyjmij(i); }
    // Frees every record for which the predicate holds; the number removed.
    template<class Pred>
    int UsunJesli(Pred pred)
    {
        int removed = 0;
        std::vector<std::unique_ptr<T>> kept;
        kept.reserve(Rekordy.size());
        for (auto &r : Rekordy) {
            if (pred(static_cast<const T &>(*r))) {
                przedUsunieciem(r.get());
                ++removed;
            } else {
                kept.push_back(std::move(r));
            }
        }
        Rekordy = std::move(kept);
        if (removed) {
            Indeks.posortowany = false;
            // the index no longer holds every record: rebuilt by the next sort
            Robocze::IndeksResetuj(Indeks);
        }
        return removed;
    }

    void UsunWszystkie() override
    {
        Robocze::IndeksResetuj(Indeks);
        Indeks.posortowany = false;
        usunBezHakow();
        poOproznieniu();
    }

    void Sortuj() override
    {
        if (FunkcjaPorownania)
            SortujRekordy(FunkcjaPorownania);
    }
    // Index rebuilt from the list and sorted with the comparison; the list rewritten in the order
    // of the index. Records that compare equal may change places.
    virtual void SortujRekordy(Porownanie f)
    {
        zbudujIndeks(Indeks);
        Robocze::IndeksSortujFunkcja(Indeks, f);
        przepiszWgIndeksu(Indeks);
    }
    virtual bool PorownajRekordy(const T &a, const T &b) const
    {
        return FunkcjaPorownania && FunkcjaPorownania(a, b);
    }

    // The record's lines, without line ends.
    void RekordDoTekstu(const T &r, QList<QByteArray> &lines, CelTekstu cel = CelTekstu::Plik) const
    {
        TekstRekordu out;
        zapiszRekord(r, out, cel);
        lines = out.linie();
    }
    // A record of one block, or nil when the table refuses the block.
    std::unique_ptr<T> TekstDoRekordu(const QList<QByteArray> &block) const
    {
        const std::vector<QByteArrayView> v = widokiLinii(block);
        return czytajRekord(LinieBloku(v));
    }
    std::unique_ptr<T> TekstDoRekordu(LinieBloku block) const { return czytajRekord(block); }

    // Appends the record's lines to the .xml (created when missing); the .bin is not touched,
    // the next load reads the record and stores it in the .bin. False when it was not written.
    bool DopiszRekord(const T &r)
    {
        TekstRekordu out;
        zapiszRekord(r, out, CelTekstu::Plik);
        if (!out.ok()) {
            zglosBlad(out.blad());
            return false;
        }
        return dopiszTekst(out.tekst());
    }

    // Reorders the list by another comparison through an index of its own; `Indeks` keeps its
    // order (and its records).
    template<class Less>
    void UporzadkujWg(Less less)
    {
        TRekIndeksWsk<T> tmp;
        zbudujIndeks(tmp);
        Robocze::IndeksSortujFunkcja(tmp, less);
        przepiszWgIndeksu(tmp);
    }

    // The same by a key computed once per record (texts compared as cp1250 bytes, for example);
    // records of equal keys keep their order.
    template<class KeyFn>
    void UporzadkujWgKlucza(KeyFn key)
    {
        using K = std::decay_t<decltype(key(std::declval<const T &>()))>;
        std::vector<std::pair<K, size_t>> keys;
        keys.reserve(Rekordy.size());
        for (size_t i = 0; i < Rekordy.size(); ++i)
            keys.emplace_back(key(static_cast<const T &>(*Rekordy[i])), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<std::unique_ptr<T>> old = std::move(Rekordy);
        Rekordy.clear();
        Rekordy.reserve(old.size());
        for (auto &k : keys)
            Rekordy.push_back(std::move(old[k.second]));
    }

protected:
    virtual void zapiszRekord(const T &r, TekstRekordu &out, CelTekstu cel) const = 0;
    virtual std::unique_ptr<T> czytajRekord(LinieBloku block) const = 0;
    // Called before a record leaves the table (removed or freed), so that other indexes over the
    // records drop it.
    virtual void przedUsunieciem(const T *) {}
    virtual void poOproznieniu() {}
    // Called for every record before the table is written (the drivers copy the first name).
    virtual void przedZapisem(T &) {}
    // A record that the file does not get (the drivers' placeholders while they are left out).
    virtual bool pominWPliku(const T &) const { return false; }

    // The largest key of the table, 0 for an empty table.
    template<class Key>
    std::int32_t najwiekszy(Key key) const
    {
        if (Rekordy.empty())
            return 0;
        std::int32_t m = key(*Rekordy.front());
        for (const auto &r : Rekordy)
            m = std::max(m, key(*r));
        return m;
    }

    void dodajZBloku(LinieBloku block) override
    {
        if (std::unique_ptr<T> r = czytajRekord(block))
            Rekordy.push_back(std::move(r));
    }

    bool tekstTabeli(QByteArray &text, QString &error) override
    {
        TekstRekordu out;
        out.tekst().reserve(qsizetype(Rekordy.size()) * 256);
        for (auto &r : Rekordy) {
            if (pominWPliku(*r))
                continue;
            przedZapisem(*r);
            zapiszRekord(*r, out, CelTekstu::Plik);
        }
        if (!out.ok()) {
            error = out.blad();
            return false;
        }
        text = std::move(out.tekst());
        return true;
    }

    void zbudujIndeks(TRekIndeksWsk<T> &idx) const
    {
        Robocze::IndeksPrzydziel(idx, std::int32_t(Rekordy.size()) + 2);
        for (const auto &r : Rekordy)
            Robocze::IndeksDodaj(idx, r.get());
    }
    // The list rewritten in the order of an index built from it (a permutation of its records).
    void przepiszWgIndeksu(const TRekIndeksWsk<T> &idx)
    {
        if (idx.liczba != std::int32_t(Rekordy.size()))
            return;
        for (auto &r : Rekordy)
            (void)r.release();
        for (int i = 1; i <= idx.liczba; ++i)
            Rekordy[size_t(i - 1)].reset(idx.elementy[size_t(i)]);
    }

private:
    void odlacz(const T *r)
    {
        przedUsunieciem(r);
        usunZIndeksu(Indeks, r);
    }
    void usunBezHakow() { Rekordy.clear(); }
    bool dopiszTekst(const QByteArray &text);
};

bool dopiszDoPlikuTabeli(TOOgolnaBazaXML &table, const QString &path, const QByteArray &text);

template<class T>
bool RecordTable<T>::dopiszTekst(const QByteArray &text)
{
    return dopiszDoPlikuTabeli(*this, PlikXML, text);
}

} // namespace velmo
