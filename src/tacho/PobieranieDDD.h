#pragma once

#include "server/SterowanieDDD.h"
#include "tacho/ZadaniaDDD.h"

#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <vector>

class TODostepXML;

namespace velmo {
class BinaryChannel;
}

// The download console's exchange of control records with the server (TOPobieranieDDD's own
// transfer module): one record sent, the next frame of one vehicle fetched, a download started or
// stopped. The console window owns one; everything runs on the window thread.
//
// The console that is installed (UstawKonsole) is the one the global state's pair
// (Toglowny::PrzekazRamkeDDD1 / 4) reaches; while none is, their records go nowhere.
class TPobieranieDDDLogika : public IKanalDDD
{
public:
    // `dostep`: whose address, session and login the records travel with (the program's
    // ODostepXML when none is given).
    explicit TPobieranieDDDLogika(TODostepXML *dostep = nullptr);
    ~TPobieranieDDDLogika() override;
    TPobieranieDDDLogika(const TPobieranieDDDLogika &) = delete;
    TPobieranieDDDLogika &operator=(const TPobieranieDDDLogika &) = delete;

    // Sends one record (DDDWriteCTRL); a result of WynikDDD, which callers need not look at: a
    // failed record is not repeated.
    int WyslijRamkeCTRL(const TRekSterowanieDDD &rekord) override;
    // The vehicle's next record (DDDReadCTRL with FKAS 101): true with the first record of the
    // answer; the others of the same answer are dropped. False when the call failed or no record
    // came.
    bool PobierzRamke(std::int32_t sn, TRekSterowanieDDD &ramka) override;
    // A kind-2 record: the mask (bit 29 added for SN 110001..199998) and the 8 period bytes.
    int WyslijStart(std::int32_t sn, std::int32_t maska, QByteArrayView okres) override;
    // A kind-3 record.
    int WyslijStop(std::int32_t sn) override;
    // Every waiting record of every vehicle (DDDReadCTRL with an empty SN and FKAS 0) appended to
    // the list; a result of WynikDDD.
    int CzytajWszystkie(std::vector<TRekSterowanieDDD> &lista) override;

    velmo::BinaryChannel &Kanal() { return *m_kanal; }

    // The console the global state's pair sends through (nullptr: none). A console that goes
    // away while installed uninstalls itself.
    static void UstawKonsole(TPobieranieDDDLogika *konsola);
    static TPobieranieDDDLogika *Konsola();

private:
    std::unique_ptr<velmo::BinaryChannel> m_kanal;
};

namespace PobieranieDDD {
// What a poll for one vehicle's frames gave: true with the first record when the call returned 0
// and at least one record came.
bool PierwszaRamka(int wynik, const std::vector<TRekSterowanieDDD> &lista,
                   TRekSterowanieDDD &ramka);
// The global state's entry GlobalStateServices::sendDddControlRecord: a record of the kind for
// the vehicle with the bytes, handed to the installed console's WyslijRamkeCTRL; nothing without
// a console.
void WyslijPrzezKonsole(std::int32_t typ, QByteArrayView dane, std::int32_t sn);
} // namespace PobieranieDDD
