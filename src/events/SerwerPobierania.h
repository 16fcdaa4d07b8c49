#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/PodsumowanieOgolne.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <functional>
#include <memory>

struct TPostepTransmisji;

// What the download worker asks of the server: the events and the daily sums of a group of
// vehicles, streamed record by record to the caller as the answer is inflated (a group's answer
// is never held as records), and the server-side recalculation with its progress. An instance
// belongs to the thread that created it.
class TSerwerPobierania
{
public:
    // Takes one record; false stops the reading (the download then fails with WynikRAW::BladOdczytu).
    using OdbiorZdarzen = std::function<bool(const TRekZdarzenie &)>;
    using OdbiorSum = std::function<bool(const TRekSumaDzienna2 &)>;

    virtual ~TSerwerPobierania() = default;
    // PrzeslijEventy2 for the vehicles (a comma list, at most 20 per request) and whole days; the
    // result of WynikRAW (0 done). `postep` gets the bytes expected and received (-1 at the end).
    virtual int PobierzEventy(const QByteArray &sns, std::uint8_t mode, std::int64_t firstDay,
                              std::int64_t lastDay, TDateTime exactFrom, TDateTime exactTo,
                              TPostepTransmisji *postep, const OdbiorZdarzen &sink) = 0;
    // GetEVSumyDzienne3: daily sums with `dailyOnly` (<SUMYD>1</SUMYD>), else
    // the partial sums; 0 done, 1 exception, 3 status other than 200, 6 unreadable, 8 not zlib.
    virtual int PobierzSumy(const QByteArray &sns, bool dailyOnly, std::int64_t firstDay,
                            std::int64_t lastDay, const OdbiorSum &sink) = 0;
    // WyznaczEventyDlaWieluPojazdow: the job text (SUNIK), empty on any failure.
    virtual QByteArray ZlecWyznaczenieEventow(const QByteArray &sns, std::int64_t firstDay,
                                              std::int64_t lastDay, TDateTime trga,
                                              TDateTime trgb) = 0;
    // WEDWP_Progress: the job's progress (9999 = finished), 0 on any failure.
    virtual int PostepWyznaczania(const QByteArray &job) = 0;
};

// The server of the server access (ODostepXML's address and session), over an HTTP connection
// of the calling thread.
std::unique_ptr<TSerwerPobierania> NowySerwerPobierania();

namespace velmo {

// Reads the length-prefixed records of an inflated answer as they come out: [int32 LE length]
// [bytes]. Each record is handed over as `size` bytes: a shorter body zero-filled, a longer one
// cut; a negative length ends the reading; a record the data end cuts short is dropped.
class CzytnikRekordow
{
public:
    using Odbior = std::function<bool(const std::uint8_t *record)>;
    CzytnikRekordow(std::size_t size, Odbior sink);
    // False once the sink refused a record (the rest is ignored).
    bool dodaj(const std::uint8_t *data, std::size_t n);
    bool odrzucony() const { return m_odrzucony; }

private:
    std::size_t m_size;
    Odbior m_sink;
    QByteArray m_rekord;
    std::uint8_t m_dlugosc[4] = {};
    std::size_t m_maDlugosci = 0, m_trzeba = 0, m_ma = 0;
    std::uint64_t m_pomin = 0;
    bool m_koniec = false, m_odrzucony = false, m_wRekordzie = false;
};

// Inflates a zlib answer step by step into the reader (the utility core's stream inflation);
// false when the stream is damaged or cut before its end. `inflated` gets the inflated size.
bool RozpakujDoCzytnika(const QByteArray &compressed, CzytnikRekordow &reader,
                        qint64 *inflated = nullptr);

} // namespace velmo
