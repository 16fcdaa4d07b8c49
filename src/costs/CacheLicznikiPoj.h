#pragma once

#include "core/DateTime.h"
#include "core/ListaIndeks.h"
#include "core/StartupSequence.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One entry of the odometer cache: a vehicle at a moment, with the vehicle's corrected odometer
// and CAN fuel counter there, and the litres when the device reported a refuelling or a drain at
// that moment. In the file an entry is 40 bytes, little-endian:
//   0 int32 vehicle id, 4 unused, 8 double time, 16 int32 odometer (m), 20 int32 CAN counter
//   (0.1 l), 24 int32 refuelled litres, 28 int32 drained litres, 32 byte waiting flag, 33 unused.
struct TRekLicznikPoj
{
    static constexpr int kRozmiar = 40;

    std::int32_t IdPojazdu = 0;
    TDateTime Czas = 0;
    std::int32_t Licznik = 0;     // the corrected odometer (D2), metres
    std::int32_t LicznikCAN = 0;  // the CAN total fuel counter (LP), tenths of a litre
    std::int32_t Zatankowano = 0; // litres of a refuelling (event bit 3), rounded
    std::int32_t Spuszczono = 0;  // litres of a drain (event bit 4), rounded
    std::uint8_t Oczekuje = 1;    // 1: a placeholder waiting to be filled, 0: filled

    // The entry's 40 bytes as the file holds them, and back (`p` points at 40 bytes).
    void zapiszDo(std::uint8_t *p) const;
    static TRekLicznikPoj odczytajZ(const std::uint8_t *p);
};

// The odometer and refuelling cache of the cost report (data module): for a vehicle and a moment
// the vehicle's odometer and CAN fuel counter, filled from the day caches of the device events,
// plus the refuellings and drains the device reported. Entries are made on demand as waiting
// placeholders (ZnajdzLubDodaj), filled by Uzupelnij from the events of the days around them, and
// kept in "cachelkm2.bin" of the program folder, 40 bytes an entry, nothing else.
//
// The cost report makes its own instance with its window: that one fills and writes the file. The
// start-up's instance (OCacheLicznikiPoj) only loads it.
//
// The file is replaced through a temporary file and a rename, so a crash during a save keeps the
// previous cache whole. The waiting flag is kept in the file as written: a placeholder saved while
// waiting is still waiting after a restart, so it is filled again instead of counting as an
// odometer of 0. GUI thread.
class TOEV_Odczyt;

class TOCacheLicznikiPoj : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr const char *kNazwaPliku = "cachelkm2.bin";
    // TG1 bits of the events that the cache reads
    static constexpr std::uint32_t kBitTankowanie = 1u << 3;
    static constexpr std::uint32_t kBitSpust = 1u << 4;
    static constexpr std::uint32_t kBitRestartLicznika = 1u << 22;

    // Loads the file at once (Wczytaj).
    explicit TOCacheLicznikiPoj(QObject *parent = nullptr);
    ~TOCacheLicznikiPoj() override;

    static QString SciezkaPliku();

    // Empties the cache, then reads the file entry by entry while a whole 40-byte entry remains
    // (a cut last entry is ignored) and rebuilds the index. A missing or unreadable file gives an
    // empty cache.
    void Wczytaj();
    // Replaces the file with every entry in list order, through a temporary file; false (and a
    // line in the error log) when it was not written, the previous file then stays as it was.
    bool Zapisz();

    // The entry of exactly that vehicle and time; when there is none, a new waiting one with all
    // values 0 (the file is not written). The entry stays owned by the cache.
    TRekLicznikPoj *ZnajdzLubDodaj(std::int32_t idPojazdu, TDateTime czas);
    // True when an entry of one of the vehicles (ids separated by ",", matched exactly) lies
    // between the two days' midnights (both included) and is waiting.
    bool CzyOczekujace(const QString &pojazdy, std::int64_t pierwszyDzien,
                       std::int64_t ostatniDzien) const;
    // Every entry of the vehicle with refuelled or drained litres above 0, in time order (the
    // list is emptied first; the entries stay owned by the cache).
    void TankowaniaPojazdu(std::int32_t idPojazdu, std::vector<TRekLicznikPoj *> &lista) const;
    // Fills the entries of the vehicles between the two days' midnights from their cached events,
    // adds the refuellings and drains no entry took (one that has an entry of its key already
    // updates that entry), rebuilds the index and saves the file (also when nothing was to fill).
    // Returns what the save returned.
    bool Uzupelnij(const QString &pojazdy, std::int64_t pierwszyDzien, std::int64_t ostatniDzien);

    int Liczba() const { return m_lista.liczba(); }
    // 0-based position in the list (load and creation order)
    TRekLicznikPoj *Wpis(int i) const { return m_lista[i]; }
    // 1-based position in the index (vehicle, then time)
    TRekLicznikPoj *WpisIndeksu(int pozycja) const;

    // --- what the cache needs from outside, replaceable for tests ---
    // The vehicle's SN (TOCacheDanychB.SNPojazdu by default).
    std::function<std::int32_t(std::int32_t)> SNPojazdu;
    // The folder of the event day caches (the reader's default when empty).
    QString FolderZdarzen;

private:
    void budujIndeks();
    int pozycjaKlucza(std::int32_t idPojazdu, TDateTime czas) const;

    TRekListaIndeks<TRekLicznikPoj> m_lista;
    std::unique_ptr<TOEV_Odczyt> m_czytnik; // made at the first fill, kept for the next ones
};

extern TOCacheLicznikiPoj *OCacheLicznikiPoj;
