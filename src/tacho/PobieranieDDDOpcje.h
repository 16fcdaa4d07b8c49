#pragma once
// The settings of remote tachograph download: the options record (the company card's reader, the
// card's release after authentication, the statutory periods and the console's highlights) and
// the switches file (the card protocol from the tachograph's frames, the data a new vehicle job
// asks for). The options dialog shows them; the console reads them while it runs.
#include "core/TColor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

class TODDD_SMC;

// The options record: 288 bytes, little-endian, the only record of its file.
struct TRekOpcjeDDD
{
    static constexpr std::size_t kRozmiar = 288;
    static constexpr std::size_t kOffsetCzytnik = 0; // length byte, then up to 255 characters
    static constexpr std::size_t kDlugoscCzytnika = 255;
    static constexpr std::size_t kOffsetRozlaczPoUwierz = 256;
    static constexpr std::size_t kOffsetOkresKierowca = 260;
    static constexpr std::size_t kOffsetOkresPojazd = 264;
    static constexpr std::size_t kOffsetWyrPrzedUst = 268;
    static constexpr std::size_t kOffsetWyrPoUst = 269;
    static constexpr std::size_t kOffsetWyrPoOkr = 270;
    static constexpr std::size_t kOffsetDniPrzedUst = 272;
    static constexpr std::size_t kOffsetKolPrzedUst = 276;
    static constexpr std::size_t kOffsetKolPoUst = 280;
    static constexpr std::size_t kOffsetKolPoOkr = 284;

    QString Czytnik;
    bool RozlaczPoUwierz = true;
    std::int32_t OkresUstawKierowca = 30; // days
    std::int32_t OkresUstawPojazd = 30;
    bool WyrKolPrzedUst = false;
    bool WyrKolPoUst = false;
    bool WyrKolPoOkr = false;
    std::int32_t DniPrzedUst = 5;
    velmo::TColor KolPrzedUst = velmo::kolorRGB(255, 255, 15);
    velmo::TColor KolPoUst = velmo::kolorRGB(255, 60, 15);
    velmo::TColor KolPoOkr = velmo::kolorRGB(202, 0, 14);

    // The record's bytes (spare bytes zero; the reader name cut to 255 characters).
    QByteArray Bajty() const;
    // The record of the first kRozmiar bytes; false (the record untouched) when fewer are given.
    bool UstawBajty(QByteArrayView bajty);

    bool operator==(const TRekOpcjeDDD &) const = default;
};

// The switches of dddtrans2.cfx.
struct TPrzelacznikiDDD
{
    static constexpr int kRodzajeDanych
            = 5; // Overwiew, Activities, Events, Detail speed, Tech data
    bool AutoProtokol = true;
    std::array<bool, kRodzajeDanych> DaneDDD{true, true, true, true, true};

    bool operator==(const TPrzelacznikiDDD &) const = default;
};

namespace OpcjeDDD {

// The file of the options record: the program folder, then the executable's own file name with
// "dddtrans.bic" appended to it ("velmodddtrans.bic" beside the program).
QString PlikOpcji();
inline constexpr const char *kPlikPrzelacznikow = "dddtrans2.cfx";

// The record of the file; the defaults when it is missing or cannot be read whole.
TRekOpcjeDDD CzytajOpcje();
// Rewrites the file with the record, through a temporary file; false (the old file kept) when
// that failed.
bool ZapiszOpcje(const TRekOpcjeDDD &opcje);
// The switches of the file, each its default when the file or its line is missing.
TPrzelacznikiDDD CzytajPrzelaczniki();
bool ZapiszPrzelaczniki(const TPrzelacznikiDDD &p);

// A day edit's value: the whole number it holds, 30 when it holds none.
std::int32_t DniZTekstu(const QString &tekst);

// "Sprawdź": connects the card in the reader (-1: the bridge's preferred one) with whichever
// protocol it offers and disconnects it at once (a connection that was there before stays).
// "OK  protokół: " and the protocol's number, or "Błąd".
QString SprawdzKarte(TODDD_SMC &smc, int indeksCzytnika);

} // namespace OpcjeDDD
