#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class TRekOpcjeZaaw;

// Emptying the program's caches (the folders beside the executable) and the six validity values
// of the advanced options. Emptying a folder removes every file and subfolder inside it and keeps
// the folder; what cannot be removed is skipped. Folder names are case-sensitive here, so the
// configured tile folder (default "cacheT/") and "CacheT/" are two folders.
namespace CzyscCache {

// "Cache/"; with the tile folders also "CacheT/" and the configured tile folder.
void KasujMapy(bool zKafelkami);
// "CacheZ/", then the event-block cache forgets its loaded vehicle (ZapomnijPojazdCacheBDZ).
void KasujZdarzenia();
// "CacheI/".
void KasujIkony();
// "CacheE/" (with the sums also "CacheSD/" and "CacheSDC/"), then "SygnalyPoj.xml" of the table
// folder together with the signal table loaded from it.
void KasujMetadane(bool zSumami);
// "Uaktualnij opisy, oraz ikony": each "CacheI/*.bmp" whose name, reduced to its digits, reads
// below 50000 (no digits read 0), then "SygnalyPoj.xml" as above.
void UsunIkonyPojazdow();
// "Usuń adrepak": "CacheGeo/", and the local address database counts as not loaded.
void UsunAdrePak();
// "SygnalyPoj.xml" of the table folder and the loaded signal table, which would otherwise write
// its old records back at its next save.
void UsunSygnalyPoj();

// The one place where deleting the event cache reaches the event-block cache: the start-up
// installs what makes it forget its remembered vehicle (nothing until installed).
void UstawZapominanieCacheBDZ(std::function<void()> zapomnij);
void ZapomnijPojazdCacheBDZ();

} // namespace CzyscCache

// The six values of "Parametry ważności cache" as the window's edits hold them.
struct TWaznoscCache
{
    QString WaznoscZdarz, WaznoscEV, WaznoscAktDzienZdarz, KasujStarszeENiz, KasujStarszeZNiz;
    bool BrakCacheEV = true;

    static TWaznoscCache Z(const TRekOpcjeZaaw &r);
    // Into the record; an edit that does not read as a whole number gives 1, 1, 30, 360, 31.
    void Do(TRekOpcjeZaaw &r) const;
};
