#pragma once

#include "core/Zdarzenie.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// The event day caches of CacheE/: one file per vehicle and day of 528-byte event records, plain
// ("<SN>_<yymmdd>.c02", final) or stamped ("<SN>_<yymmdd>_<yymmdd>.c02", provisional, the stamp
// being the day it was written). Day files are always replaced whole: written under a temporary
// name that never parses as a day file and renamed over the old one, so a reader (or the download
// worker) sees either the old file or the new one, never half a file.
namespace EV_Odczyt {

inline constexpr char kRozszerzenie[] = ".c02";

struct TNazwaPlikuDnia
{
    std::int32_t SN = 0;
    std::int64_t Dzien = 0;   // day number
    std::int64_t Stempel = 0; // day number of the stamp; 0 for a plain file
};

// EV_Odczyt.CzytajNazwePlikuDnia: a non-zero integer SN before the first "_", six digits of a
// yymmdd day, then ".c02" (plain) or "_" + six digits of the stamp day + ".c02". Anything else
// (temporary files of a write in progress among them) does not parse.
std::optional<TNazwaPlikuDnia> CzytajNazwePlikuDnia(QStringView name);
// The file name of a day; stamp 0 gives the plain name.
QString NazwaPlikuDnia(std::int32_t sn, std::int64_t day, std::int64_t stamp = 0);
// "<program folder>CacheE/"
QString FolderCacheE();

// Writes the records as the whole content of the file (replacing it atomically); false when the
// file could not be written, the previous content then being untouched.
bool ZapiszPlikDnia(const QString &path, const TRekZdarzenie *records, std::size_t count);
// Appends the records of a day file to the list; false (list unchanged) when the file cannot be
// read or is not a whole number of records long (a torn or foreign file counts as missing).
bool CzytajPlikDnia(const QString &path, std::vector<TRekZdarzenie> &out);

// Tests: asked before each day file is put in place; true makes the write stop there as if the
// program had died (the temporary file stays behind, the day's files as they were).
void ustawAwarieZapisu(std::function<bool(const QString &path)> crash);

// The day files of CacheE/ listed once for an operation and indexed by vehicle and day, so that
// an operation over many vehicle-days never lists the folder again. Operations that change the
// folder keep the index in step.
class TIndeksCacheE
{
public:
    struct Plik
    {
        QString nazwa;
        std::int64_t stempel = 0; // 0 = plain
    };

    TIndeksCacheE() = default;
    // Lists the folder (only the files of one vehicle when sn is given).
    static TIndeksCacheE Wczytaj(const QString &folder, std::optional<std::int32_t> sn = {});

    const QString &folder() const { return m_folder; }
    // The files of a vehicle-day in listing order; empty when none.
    const std::vector<Plik> &pliki(std::int32_t sn, std::int64_t day) const;
    void dodaj(std::int32_t sn, std::int64_t day, const Plik &file);
    void usun(std::int32_t sn, std::int64_t day, const QString &name);
    std::size_t liczbaPlikow() const { return m_liczba; }
    // The days of a vehicle that have files, ascending.
    std::vector<std::int64_t> dniPojazdu(std::int32_t sn) const;

    // How many times any index listed a folder in this process (tests and benchmarks).
    static std::uint64_t liczbaListowan();

private:
    static std::uint64_t klucz(std::int32_t sn, std::int64_t day)
    {
        return (std::uint64_t(std::uint32_t(sn)) << 32) | std::uint32_t(std::int32_t(day));
    }

    QString m_folder;
    std::unordered_map<std::uint64_t, std::vector<Plik>> m_pliki;
    std::size_t m_liczba = 0;
    static std::atomic<std::uint64_t> s_listowania;
};

// The usable file of a vehicle-day (EV_Odczyt.ZnajdzPlikDnia): the plain file when there is one,
// else the stamped file with the latest stamp that is fresh (today - stamp below the validity in
// days) or, when stale files are accepted, the latest at all. `anyFile` tells whether the day has
// a file of any kind.
struct TWynikSzukania
{
    QString sciezka; // empty when no usable file
    bool jakikolwiek = false;
    bool swiezy = false; // the file found is plain or fresh
};
TWynikSzukania ZnajdzPlikDnia(const TIndeksCacheE &index, std::int32_t sn, bool acceptStale,
                              std::int64_t day, std::int64_t today, int validityDays);

// Appends the plain (final) day files of a vehicle's days first..last to the list, day by day; a
// day without a plain file adds nothing.
void CzytajDniKoncowe(const TIndeksCacheE &index, std::int32_t sn, std::int64_t firstDay,
                      std::int64_t lastDay, std::vector<TRekZdarzenie> &out);

} // namespace EV_Odczyt
