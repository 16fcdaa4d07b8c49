#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"
#include "core/ZdarzenieStare.h"
#include "events/CacheDanychB.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOCacheBDZ;

// A zone alarm of the history (a HALS block of the server's answer).
struct TRekAlarmuStrefy
{
    static constexpr int kDlugoscOpisu = 250;
    std::int32_t IdPojazdu = 0;
    std::int32_t IS = 0;
    std::int32_t IO = 0;
    TDateTime Czas = 0; // CZ
    std::int32_t B1 = 0;
    std::int32_t K1 = 0;
    std::int32_t K2 = 16777215;
    QByteArray OP1; // cp1250, at most 250 bytes
    double LON = 0, LAT = 0;
};

namespace DostepBDZ {
inline constexpr char kTekstPytania[] = "Pamięć podręczna może zawierać niekompletne dane.";
inline constexpr char kTekstOdczytu[] = "Odczyt zdarzeń";
inline constexpr std::size_t kRozmiarRekorduBiz = 328;

// The outcome of a .biz file operation.
enum class WynikBiz { OK, Anulowano, InnaWersja, BladPliku };

// The name a list is saved under: in the file name (never in a folder of the path) everything
// from the first "." on is replaced by "_v01.biz" ("_v01.biz" is appended to a name without one).
QString NazwaZapisuBiz(const QString &path);
// The two characters before the extension of the file name; "" when there are not two.
QString WersjaPlikuBiz(const QString &path);

// The input-state block of the RAW path: inputs 1..12 in order, at most 16 entries (an inactive
// input only when bit 1 of its value C is set and its value B is above 0).
void BlokStanowRAW(TRekZdarzenieStare &r, const TOCacheDanychB::OpisyWejsc &opisy);
// The position hold of the RAW path: a record without a valid position fix sets a countdown of 3,
// which every record lowers by 1; a record with the ignition on while it is 0 gives the new
// accepted position, every other one takes the last accepted position (the first record's at the
// start). A standing vehicle does not wander with the noise of its receiver.
void ZatrzymajPozycje(std::vector<TRekZdarzenieStare> &lista);
// The HALS blocks of a zone alarm history answer in their order, appended to the list: serials
// turned into vehicle ids by `idZSN`, integers that do not parse 0 (K2 white), a block without a
// vehicle, a zone key or an object id left out.
void CzytajAlarmyStref(const QByteArray &odpowiedz,
                       const std::function<std::int32_t(std::int32_t sn)> &idZSN,
                       std::vector<TRekAlarmuStrefy> &wynik);
} // namespace DostepBDZ

// The older event access (TODostepBDZ): one vehicle's events of a period as older records with
// their input-state blocks, from the server's light records in the RAW mode, otherwise through the
// event-block cache; the nearest events to two moments, the zone alarm history, the current states
// of the vehicles and the .biz files of a list. GUI thread. One instance, ODostepBDZ, is created
// at start; windows that need their own create one.
class TODostepBDZ : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TODostepBDZ(QObject *parent = nullptr);
    ~TODostepBDZ() override;

    // The events of the last reading, in time order (records own their blocks).
    std::vector<TRekZdarzenieStare> Zdarzenia;
    std::int32_t IdPojazdu = 0;
    TDateTime Od = 0, Do = 0;

    // Reads the vehicle's events of [Od, Do]: 1 without a vehicle, 0 after reading through the
    // cache, or the transfer's result in the RAW mode (allowed by the caller, and VerBinXML and
    // DaneRAW both 1). `wariant` 1 ("T") leaves out invalid positions, 0 ("N") keeps them.
    int PobierzZdarzenia(int wariant, bool rawDozwolony);
    // The vehicle's events nearest to the two moments (PodajNajblizszeZdarzeniaDoZakresu); false
    // unless the server answered 200 with both blocks. A record whose moment is not -1 gets its
    // fuel from the analog channel of the vehicle's KSY21.
    static bool PobierzDwaZdarzenia(std::int32_t idPojazdu, TRekZdarzenieStare &pierwsze,
                                    TRekZdarzenieStare &drugie, TDateTime czas1, TDateTime czas2);
    // The zone alarms of [Od, Do] of the vehicles (comma-separated ids; unknown ids and ids of 0
    // or below are left out; an empty text asks for every vehicle). The list is emptied first;
    // false unless the server answered 200. `status` gets the request's status, 0 when nothing
    // was asked.
    bool PobierzAlarmyStref(const QString &idPojazdow, std::vector<TRekAlarmuStrefy> &wynik,
                            int *status = nullptr);
    // Copies of the vehicles' current states into an empty list, or over the entries of the same
    // IdZdarzenia (each entry keeping its own blocks). True.
    bool AktualizujStany(std::vector<TRekZdarzenieStare> &lista);
    // The list as a .biz file (328-byte records); an empty name asks for one first.
    DostepBDZ::WynikBiz ZapiszBiz(const QString &nazwa = QString());
    // A .biz file of version 01 into the list (each record zero-padded to 336 bytes, without
    // blocks); an empty name asks for one first. A read error stops at the failing record: the
    // records read before it stay and the result says so.
    DostepBDZ::WynikBiz WczytajBiz(const QString &nazwa = QString());
    void ZwolnijZdarzenia() { Zdarzenia.clear(); }
    static void ZwolnijListe(std::vector<TRekZdarzenieStare> &lista) { lista.clear(); }
    static void ZwolnijRekordy(std::vector<TRekZdarzenieStare> &lista) { lista.clear(); }
    static void WyczyscZdarzenie(TRekZdarzenieStare &r) { r.Resetuj(); }

    // --- what the access needs from outside, replaceable for tests ---
    // The cache it reads through (OCacheBDZ, or one of its own when there is none).
    void ustawCache(TOCacheBDZ *cache) { m_cache = cache; }
    TOCacheBDZ *cache();
    // The light records of the RAW path: (vehicle id, from, to, list) -> the transfer's result.
    using PobieranieLite = std::function<int(std::int32_t id, TDateTime od, TDateTime do_,
                                             std::vector<TRekZdarzenieStare> &lista)>;
    void ustawPobieranieLite(PobieranieLite p) { m_lite = std::move(p); }

private:
    TOCacheBDZ *m_cache = nullptr;
    std::unique_ptr<TOCacheBDZ> m_wlasnyCache;
    PobieranieLite m_lite;
};

extern TODostepBDZ *ODostepBDZ;
