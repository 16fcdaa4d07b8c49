#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"
#include "core/Zdarzenie.h"
#include "events/IndeksCacheE.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TOProgressBar;
class TPasekTransmisji;

namespace EV_Odczyt {

// The cache states of StanCache and BrakiWCache.
enum StanCacheE : int {
    BrakPliku = 0,    // some day has no file at all
    TylkoNieaktualne = 1, // every day has a file, some only stale ones
    Kompletny = 2,    // every day has a usable file
};

inline constexpr char kTekstPytania[] = "Pamięć podręczna może zawierać niekompletne dane.";
inline constexpr char kTekstPobierania[] = "Trwa pobieranie metadanych...";

// The corrective passes over a list read from the caches and the server, in list order: of gap
// starts without a gap end between them only the last keeps its mark (an unmarked plain record is
// dropped); empty records take the last values that were there; counter increments, jumps and
// the magnet fields are filled.
void PrzebiegiOdczytu(std::vector<TRekZdarzenie> &list);
// After the write-back: a magnet event does not move distance counter 3.
void PrzebiegPoZapisie(std::vector<TRekZdarzenie> &list);

// The gaps in the server's recalculation coverage of a list over [from, to] (date-times): the
// parts the union of the records' CzasOd..CzasDo spans does not reach.
struct TPrzerwa
{
    TDateTime od = 0, do_ = 0;
};
std::vector<TPrzerwa> PrzerwyPrzeliczen(const std::vector<TRekZdarzenie> &list, TDateTime from,
                                        TDateTime to);

} // namespace EV_Odczyt

// The event reader: one vehicle's events of a period as a list of 528-byte records, read from the
// day caches of CacheE/ with the missing days fetched from the server and written back. Each report
// window creates its own; one, OEV_Odczyt, is created at start. GUI thread; a call made while
// another one of the same reader is running (from a window message handled during a download) is
// refused.
class TOEV_Odczyt : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOEV_Odczyt(QObject *parent = nullptr);
    ~TOEV_Odczyt() override;

    // The events of the last read, in time order; owned by the reader.
    std::vector<TRekZdarzenie> Zdarzenia;
    // The cancel flag of the chunked fetch (the progress window's cancel hook sets it).
    std::atomic<bool> Przerwano{false};
    // The remembered answer to the incomplete-cache question: 0 ask when needed, 1 fetch again
    // (stale files unused), 2 use the cache (stale files accepted).
    std::uint8_t OdpowiedzCache = 0;

    using Opcje = std::array<std::int32_t, 5>;

    // Plain day files only, no server, no passes.
    void WczytajZCache(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay);
    // The main read: the cached days, the missing span fetched, merged, the passes, the write-back,
    // the completeness check.
    void WczytajZCacheIScal(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay,
                            bool przelicz, bool bezCache, bool calyOkres, bool tryb4,
                            TDateTime dokladnyOd, TDateTime dokladnyDo,
                            const Opcje *opcje = nullptr);
    // Writes the records into the vehicle's day files: days before today plain, today stamped with
    // today, every day of the range without records an empty stamped file. False when a file could
    // not be written (the files of the days not yet reached stay as they were).
    bool ZapiszDoCache(std::int32_t sn, const std::vector<TRekZdarzenie> &list,
                       std::int64_t firstDay, std::int64_t lastDay);
    void UsunDniZCache(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay);
    int StanCache(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay);
    int BrakiWCache(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay,
                    std::int64_t &firstMissing, std::int64_t &lastMissing);
    // Every stamped file of the days gets today's stamp.
    void OdnowCache(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay);
    void CzytajDniZCache(std::int32_t sn, bool acceptStale, std::int64_t &firstMissing,
                         std::int64_t &lastMissing, std::vector<TRekZdarzenie> &target,
                         std::int64_t firstDay, std::int64_t lastDay);
    // The events of the vehicles (a comma list) from the server; 0 when done.
    int PobierzZSerwera(const QByteArray &sns, std::uint8_t mode, std::int64_t firstDay,
                        std::int64_t lastDay, TDateTime dokladnyOd, TDateTime dokladnyDo,
                        const Opcje *opcje, std::vector<TRekZdarzenie> &target,
                        TPasekTransmisji *pasek);
    // Brings the day caches of the vehicles up to date for the period, 20 vehicles per request;
    // false when cancelled or stopped after failures.
    bool PobierzPorcjami(const std::vector<std::int32_t> &sns, bool force, std::int64_t firstDay,
                         std::int64_t lastDay, const Opcje *opcje, TOProgressBar *progress);
    // Warns when the server's recalculation does not cover the days (from `first` to `last`).
    void SprawdzPrzeliczenia(TDateTime first, TDateTime last);
    // Route metadata files (*.bie, 480-byte records); an empty name asks for one. False on an I/O
    // error (nothing happens when the choice was cancelled: true).
    bool ZapiszMetadane(const QString &fileName);
    bool WczytajMetadane(const QString &fileName);
    // The server's recalculation of the vehicles' events (WyznaczEventyDlaWieluPojazdow) over
    // [od, do_] with the recalculation window [trga, trgb], through a transfer module of its own.
    // The mode's bits add the request's optional lines: bit 0 "<IBZ></IBZ>", bit 1
    // "<TRYB>5</TRYB>", bit 2 "<BLOK>TAK</BLOK>" (0: none, as the download worker sends it).
    // The job text, empty when the server did not take the job.
    QByteArray ZlecPrzeliczenie(const QList<std::int32_t> &sns, std::uint8_t tryb, TDateTime od,
                                TDateTime do_, TDateTime trga, TDateTime trgb);
    // The job's progress (WEDWP_Progress): vehicles done, 9999 finished, 0 when unreadable.
    int PostepPrzeliczenia(const QByteArray &zadanie);
    void Przerwij() { Przerwano = true; }
    void KorektaLicznika(std::int32_t, std::int32_t, TDateTime) {}

    // --- what the reader needs from outside, replaceable for tests ---
    using Zegar = std::function<TDateTime()>;
    void ustawZegar(Zegar zegar) { m_zegar = std::move(zegar); }
    TDateTime teraz() const { return m_zegar ? m_zegar() : velmo::now(); }
    using Pobieranie = std::function<int(const QByteArray &sns, std::uint8_t mode, TDateTime from,
                                         TDateTime to, TDateTime exactFrom, TDateTime exactTo,
                                         const Opcje &opcje, std::vector<TRekZdarzenie> &target,
                                         TPasekTransmisji *pasek)>;
    // Replaces the server download (TOXMLDataRAW.PobierzEventyGrupami).
    void ustawPobieranie(Pobieranie p) { m_pobieranie = std::move(p); }
    // The file choice of the route metadata files: (save?) -> the chosen name, empty when
    // cancelled. Without one nothing is chosen.
    using WyborPliku = std::function<QString(bool save)>;
    static void ustawWyborPliku(WyborPliku choose);
    // The folder of the day caches (CacheE/ in the program folder by default).
    void ustawFolder(const QString &folder) { m_folder = folder; }
    QString folder() const;

    // The validity of stamped files in days (the advanced options' value, 1 without them).
    int waznoscDni() const;

private:
    std::int64_t dzis() const { return velmo::dayNumber(teraz()); }
    EV_Odczyt::TIndeksCacheE indeks(std::optional<std::int32_t> sn) const;
    int stanCache(const EV_Odczyt::TIndeksCacheE &idx, std::int32_t sn, std::int64_t firstDay,
                  std::int64_t lastDay, bool allDays, std::int64_t *firstMissing,
                  std::int64_t *lastMissing) const;
    void odnowCache(EV_Odczyt::TIndeksCacheE &idx, std::int32_t sn, std::int64_t firstDay,
                    std::int64_t lastDay);
    void czytajDni(const EV_Odczyt::TIndeksCacheE &idx, std::int32_t sn, bool acceptStale,
                   std::int64_t &firstMissing, std::int64_t &lastMissing,
                   std::vector<TRekZdarzenie> &target, std::int64_t firstDay,
                   std::int64_t lastDay) const;
    bool zapiszDoCache(EV_Odczyt::TIndeksCacheE &idx, std::int32_t sn,
                       const std::vector<TRekZdarzenie> &list, std::int64_t firstDay,
                       std::int64_t lastDay);
    bool zapiszDzien(EV_Odczyt::TIndeksCacheE &idx, std::int32_t sn, std::int64_t day,
                     const TRekZdarzenie *records, std::size_t count, bool inRange);

    bool m_zajety = false;
    Zegar m_zegar;
    Pobieranie m_pobieranie;
    QString m_folder;
};

extern TOEV_Odczyt *OEV_Odczyt;
