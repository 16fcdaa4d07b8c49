#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"
#include "core/ZdarzenieStare.h"
#include "events/CacheDanychB.h"
#include "server/TransmisjaDanychXML.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// One entry of an input-state block (16 entries of 36 bytes): kind (1 an input line, 0 unused),
// the input number, the state (1 active), the value of the state, its name and two further bytes
// (colour and flag bytes when the server sent the entry, 0 when the client built it).
struct TWpisStanuBDZ
{
    static constexpr std::size_t kRozmiar = 36;
    std::uint8_t Rodzaj = 0;
    std::uint8_t Numer = 0;
    std::int32_t Stan = 0;
    std::int32_t Wartosc = 0;
    QByteArray Nazwa; // cp1250, at most 20 bytes
    std::uint8_t Bajt1 = 0, Bajt2 = 0;
    friend bool operator==(const TWpisStanuBDZ &, const TWpisStanuBDZ &) = default;
};

namespace PomoceEV {
// Entry n = 1..16 of a state block.
TWpisStanuBDZ CzytajWpisStanu(const std::uint8_t *blok, int n);
void ZapiszWpisStanu(std::uint8_t *blok, int n, const TWpisStanuBDZ &wpis);
inline TWpisStanuBDZ CzytajWpisStanu(const TBlokStanow &blok, int n)
{
    return CzytajWpisStanu(blok.data(), n);
}
inline void ZapiszWpisStanu(TBlokStanow &blok, int n, const TWpisStanuBDZ &wpis)
{
    ZapiszWpisStanu(blok.data(), n, wpis);
}
// The entry a block built by the client gives input line `input` (1..32) of a record whose input
// bits are `wejscia`: its active state and name while the bit is set, its inactive name when the
// description has one (bit 1 of C and a value B), none otherwise.
std::optional<TWpisStanuBDZ> WpisWejscia(const TOCacheDanychB::TOpisWejscia &opis,
                                         std::uint32_t wejscia, int input);
} // namespace PomoceEV

// An event block of the event-block cache (960 bytes, the day files' record): the older event
// record at 0 (its two former pointers always 0), a name at 336 (string[20]), five values at
// 360..376, the 16 input-state entries at 380 and 4 reserved bytes.
struct TRekBlokZdarzeniaBDZ : velmo::le::Obraz<960>
{
    static constexpr std::size_t kOffsetNazwa = 336;
    static constexpr std::size_t kOffsetWartosci = 360;
    static constexpr std::size_t kOffsetStanow = 380;
    // the four cumulative counters that the cache keeps continuous: DS1, DS2, DS3, LL
    static constexpr std::array<std::size_t, 4> kLiczniki
            = {TRekZdarzenieStare::kOffsetDS1, TRekZdarzenieStare::kOffsetDS2,
               TRekZdarzenieStare::kOffsetDS3, TRekZdarzenieStare::kOffsetLL};

    double Czas() const { return czytaj<double>(TRekZdarzenieStare::kOffsetCzas); }
    // The record (without attached blocks) and back; the former pointers stay 0 in the image.
    TRekZdarzenieStare Zdarzenie() const;
    void UstawZdarzenie(const TRekZdarzenieStare &r);
    QByteArray Nazwa() const;
    void UstawNazwe(QByteArrayView name);
    // n = 1..5
    std::int32_t Wartosc(int n) const
    {
        return czytaj<std::int32_t>(kOffsetWartosci + 4 * std::size_t(n - 1));
    }
    void UstawWartosc(int n, std::int32_t v)
    {
        zapisz(kOffsetWartosci + 4 * std::size_t(n - 1), v);
    }
    const std::uint8_t *Stany() const { return bajty.data() + kOffsetStanow; }
    std::uint8_t *Stany() { return bajty.data() + kOffsetStanow; }
    TBlokStanow BlokStanow() const;
    void WyczyscStany();

    std::int32_t Licznik(int i) const { return czytaj<std::int32_t>(kLiczniki[std::size_t(i)]); }
    void UstawLicznik(int i, std::int32_t v) { zapisz(kLiczniki[std::size_t(i)], v); }
    bool JakikolwiekLicznik() const
    {
        return Licznik(0) != 0 || Licznik(1) != 0 || Licznik(2) != 0 || Licznik(3) != 0;
    }
};
static_assert(sizeof(TRekBlokZdarzeniaBDZ) == TRekBlokZdarzeniaBDZ::kRozmiar,
              "the blocks are their own file image, back to back");

// The day files of CacheZ/: one file per vehicle, variant and day of 960-byte blocks in time
// order, named "<SN>{T|N}_<yymmdd>[_<fetch day>[_<hhmm>]].ch7". Without a fetch stamp the day is
// final; with a fetch day it had gaps (or no events) when it was fetched that day; with a fetch day
// and time it was fetched while it was still running. An empty file means a day without events.
namespace CacheBDZ {

inline constexpr char kRozszerzenie[] = ".ch7";
inline constexpr int kBrakMinuty = -1;

struct TNazwaPliku
{
    std::int32_t SN = 0;
    int Wariant = 0;                  // 1 "T", 0 "N"
    std::int64_t Dzien = 0;           // day number
    std::int64_t DzienPobrania = 0;   // 0: no fetch stamp
    int MinutaPobrania = kBrakMinuty; // minute of the day of the fetch time; -1: none
    friend bool operator==(const TNazwaPliku &, const TNazwaPliku &) = default;
};

// The strict parse: the SN's digits, "T" or "N", "_", six digits of a real day, then ".ch7", or
// "_" and six digits of a real fetch day, then ".ch7" or "_" and four digits of a time of day and
// ".ch7". Anything else (temporary files of a write among them) is not a cache file.
std::optional<TNazwaPliku> CzytajNazwe(QStringView name);
QString Nazwa(const TNazwaPliku &n);
// "<program folder>CacheZ/"
QString Folder();

// The whole content of a day file, replaced in one step (temporary name, rename); false when it
// could not be written, the previous file then being untouched.
bool ZapiszPlik(const QString &path, const TRekBlokZdarzeniaBDZ *blocks, std::size_t count);
// Appends a day file's blocks; false (list unchanged) when the file cannot be read or its length
// is not a whole number of blocks.
bool CzytajPlik(const QString &path, std::vector<TRekBlokZdarzeniaBDZ> &out);
// Tests: asked before a day file is put in place; true stops the write there as a crash would.
void ustawAwarieZapisu(std::function<bool(const QString &path)> crash);

// The day files of the folder listed once for an operation, by SN, variant and day.
class TIndeks
{
public:
    struct Plik
    {
        QString nazwa;
        std::int64_t dzienPobrania = 0;
        int minutaPobrania = kBrakMinuty;
    };
    static TIndeks Wczytaj(const QString &folder, std::optional<std::int32_t> sn = {});
    // The folder with its trailing "/".
    static QString Normalny(const QString &folder)
    {
        return folder.endsWith(u'/') ? folder : folder + u'/';
    }
    const QString &folder() const { return m_folder; }
    const std::vector<Plik> &pliki(std::int32_t sn, int wariant, std::int64_t day) const;
    void dodaj(std::int32_t sn, int wariant, std::int64_t day, const Plik &file);
    void usun(std::int32_t sn, int wariant, std::int64_t day, const QString &name);
    static std::uint64_t liczbaListowan();

private:
    static std::uint64_t klucz(std::int32_t sn, int wariant, std::int64_t day)
    {
        return (std::uint64_t(std::uint32_t(sn)) << 32) | (std::uint64_t(wariant & 1) << 31)
               | (std::uint32_t(std::int32_t(day)) & 0x7FFFFFFFu);
    }
    QString m_folder;
    std::unordered_map<std::uint64_t, std::vector<Plik>> m_pliki;
    static std::atomic<std::uint64_t> s_listowania;
};

// What the choice of a day's file found.
struct TWybor
{
    QString sciezka;          // empty: the day counts as not cached
    bool jakikolwiek = false; // some file of the day exists (a day without a usable one is stale)
};
// The file of a day: a final one at once; else the acceptable stamped ones (day and time stamps
// before day stamps, the newest first), or with `akceptujNieaktualne` any stamped one. A day and
// time stamp is acceptable while today is less than `dni` days after its fetch day and the time of
// day is less than `minuty` after its fetch time; a day stamp while today is less than `dni` days
// after its fetch day.
TWybor WybierzPlik(const TIndeks &indeks, std::int32_t sn, int wariant, std::int64_t day,
                   TDateTime teraz, bool akceptujNieaktualne, int dni, int minuty);

// The days a gap in the data touches over [od, do_], on the blocks in time order: isolated
// records of newer devices left out, 15 minutes of silence allowed between two moving records and
// 35 otherwise, gaps less than 90 minutes apart joined.
struct TLuka
{
    TDateTime od = 0, do_ = 0;
};
// The gaps themselves, joined, in time order.
std::vector<TLuka> Luki(const std::vector<TRekBlokZdarzeniaBDZ> &bloki, TDateTime od,
                        TDateTime do_);
std::vector<std::int64_t> DniZLukami(const std::vector<TRekBlokZdarzeniaBDZ> &bloki, TDateTime od,
                                     TDateTime do_);

// The blocks of a fetch. In the RAW mode: the name is IDD as text, the five values 0, the entries
// from the vehicle's input descriptions (inputs 1..32 except 16, at most 16; an inactive input only
// when bit 1 of its value C is set and its value B is above 0); for SN below 20000 input 16 is
// first copied into input 1.
void BlokZRekorduRAW(const TRekZdarzenieStare &r, const TOCacheDanychB::OpisyWejsc &opisy,
                     TRekBlokZdarzeniaBDZ &blok);
// Through the transfer window: the record's identifier named by the window's names (the number as
// text without one), the two voltages in tenths of a volt as values 1 and 2 (the other three 0),
// and the record's own state entries with their names and two further bytes.
void BlokZTransmisji(const TRekZdarzenieZeStanami &e, const TRekListaIndeks<TRekNazwaXML> &nazwy,
                     TRekBlokZdarzeniaBDZ &blok);

} // namespace CacheBDZ

// The event-block cache (TOCacheBDZ): a vehicle's events of a period day by day from CacheZ/, the
// counters made continuous, the missing or stale days fetched again from the server, merged, the
// result analysed for gaps and written back with names that tell how final each day is. GUI
// thread. One instance, OCacheBDZ, is created at start; the older event access reads through it.
class TOCacheBDZ : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    enum Pelnosc : int { BrakDnia = 0, Nieaktualne = 1, Kompletny = 2 };
    static constexpr int kWczesniejszyStartMin = 45;
    static constexpr int kPozniejszyKoniecMin = 10;

    explicit TOCacheBDZ(QObject *parent = nullptr);
    ~TOCacheBDZ() override;
    void creationHandler() override { DataModuleCreate(); }
    // Creates the folder.
    void DataModuleCreate();

    // 0 when some day of the period has no day file, 1 when every day has one but some only a
    // stale one, 2 when every day has an acceptable one.
    int PelnoscOkresu(std::int32_t sn, int wariant, TDateTime od, TDateTime do_);
    // The day-stamped files of the period get today as their fetch day (a rename; a name already
    // there is left as it is).
    void UznajAktualne(std::int32_t sn, int wariant, TDateTime od, TDateTime do_);
    // Fills Bloki with the period's days (see the class comment); true.
    bool Pobierz(std::int32_t sn, int wariant, bool akceptujNieaktualne, TDateTime od,
                 TDateTime do_);
    // Forgets the last reading of the vehicle (0: of whichever vehicle it was), so that the next
    // Pobierz reads the disk again: what the deletion of the vehicle's cache files calls.
    void Zapomnij(std::int32_t sn = 0);
    // Deletes every file of that vehicle, variant and day; false when one could not be deleted.
    bool UsunPlikiDnia(std::int32_t sn, int wariant, std::int64_t day);

    // The blocks of the last reading, in time order.
    std::vector<TRekBlokZdarzeniaBDZ> Bloki;
    // The last reading: -1 when the list is empty; the deletion of the event cache sets 0, so that
    // the next reading goes to the disk again.
    std::int32_t OstatnieSN = -1;
    int OstatniWariant = 0;
    TDateTime OstatniPoczatek = 0, OstatniKoniec = 0;

    // The validity of stamped days (days) and of the running day (minutes), from the advanced
    // options (1 and 30 without them).
    int waznoscDni() const;
    int waznoscMinut() const;

    // --- what the cache needs from outside, replaceable for tests ---
    using Zegar = std::function<TDateTime()>;
    void ustawZegar(Zegar zegar) { m_zegar = std::move(zegar); }
    TDateTime teraz() const { return m_zegar ? m_zegar() : velmo::now(); }
    // The server's blocks of [od, do_] into the list; false for a cancelled or failed fetch.
    using Pobieranie = std::function<bool(std::int32_t sn, int wariant, TDateTime od, TDateTime do_,
                                          std::vector<TRekBlokZdarzeniaBDZ> &bloki)>;
    void ustawPobieranie(Pobieranie p) { m_pobieranie = std::move(p); }
    void ustawFolder(const QString &folder) { m_folder = folder; }
    QString folder() const;
    // The waits of the transfer window (end-to-end tests shorten them).
    void ustawCzasyTransmisji(const TCzasyTransmisji &czasy) { m_czasy = czasy; }

    // How many fetches were made (tests).
    int liczbaPobran() const { return m_pobrania; }

private:
    bool pobierzZSerwera(std::int32_t sn, int wariant, TDateTime od, TDateTime do_,
                         std::vector<TRekBlokZdarzeniaBDZ> &bloki);
    bool pobierzRAW(std::int32_t sn, int wariant, TDateTime od, TDateTime do_,
                    std::vector<TRekBlokZdarzeniaBDZ> &bloki);
    bool pobierzOknem(std::int32_t sn, int wariant, TDateTime od, TDateTime do_,
                      std::vector<TRekBlokZdarzeniaBDZ> &bloki);
    int pelnosc(const CacheBDZ::TIndeks &idx, std::int32_t sn, int wariant, std::int64_t d0,
                std::int64_t d1) const;
    void czytajDni(const CacheBDZ::TIndeks &idx, std::int32_t sn, int wariant,
                   bool akceptujNieaktualne, std::int64_t d0, std::int64_t d1,
                   std::vector<TRekBlokZdarzeniaBDZ> &out, std::int64_t &pierwszyBrak,
                   std::int64_t &ostatniBrak) const;
    bool zapiszDni(CacheBDZ::TIndeks &idx, std::int32_t sn, int wariant, std::int64_t d0,
                   std::int64_t d1, const std::vector<std::int64_t> &oznaczone);

    // The index of the vehicle's files, listed once for the question and the reading after it.
    CacheBDZ::TIndeks indeks(std::int32_t sn);
    void zachowajIndeks(std::int32_t sn, CacheBDZ::TIndeks idx);

    std::optional<CacheBDZ::TIndeks> m_indeks;
    std::int32_t m_indeksSN = 0;
    Zegar m_zegar;
    Pobieranie m_pobieranie;
    QString m_folder;
    TCzasyTransmisji m_czasy;
    int m_pobrania = 0;
    bool m_zajety = false;
};

extern TOCacheBDZ *OCacheBDZ;

namespace CacheBDZ {
// The four counters of the blocks from `od` on shifted so that block `od` continues `poprzedni`
// (when that one has any counter at all).
void DopasujLiczniki(std::vector<TRekBlokZdarzeniaBDZ> &bloki, std::size_t od,
                     const TRekBlokZdarzeniaBDZ *poprzedni);
} // namespace CacheBDZ
