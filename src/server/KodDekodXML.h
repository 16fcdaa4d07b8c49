#pragma once

#include "core/ListaIndeks.h"
#include "core/Zdarzenie.h"
#include "core/ZdarzenieStare.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

// The texts of a ZDARZENIE block that the record does not hold.
struct TTekstyZdarzenia
{
    QByteArray VMV;  // main voltage in tenths of a volt
    QByteArray VRV;  // reserve voltage in tenths of a volt
    QByteArray KIER; // driver number
};

// One STAN block of an event of the older transfer: the state of an input as the server names it.
struct TRekStanUrzadzenia
{
    std::int32_t I = -1;
    std::int32_t S = -1;
    std::int32_t B = -1;
    std::int32_t N = -1;
    bool M = false;
    std::uint8_t P = 255;
    bool operator==(const TRekStanUrzadzenia &) const = default;
};

// An event of the older transfer files with its device states.
struct TRekZdarzenieZeStanami
{
    TRekZdarzenieStare Zdarzenie;
    std::int32_t Kierowca = 0;     // from KIER
    double NapiecieGlowne = 0;     // volts
    double NapiecieRezerwowe = 0;  // volts
    std::vector<TRekStanUrzadzenia> Stany;
};

// One NAZWA block of a NAZWY block: a name of a driver or of a state, found by its number.
struct TRekNazwaXML
{
    std::int32_t Id = 0;
    QByteArray Nazwa; // cp1250, at most 20 bytes
};
inline std::int32_t indexKey(const TRekNazwaXML &r)
{
    return r.Id;
}

// The tag-text event blocks of the protocol turned into the two binary event records: ZDARZENIE
// blocks into the 336-byte older record, EV blocks into the 528-byte TRekZdarzenie; the P7 device
// block; and the readers of the older transfer's compressed files. No state; any thread may call
// the decoders (the file readers keep the window responsive when called on the GUI thread).
namespace KodDekodXML {

// A block's lines as the block walkers give them (QList<QByteArray> is contiguous).
using Linie = std::span<const QByteArray>;
inline Linie linie(const QList<QByteArray> &lines)
{
    return Linie(lines.constData(), static_cast<std::size_t>(lines.size()));
}

// Decodes one ZDARZENIE block into the record; the record's attached blocks are kept. The VMV,
// VRV and KIER texts go to `teksty` when given.
void DekodujZdarzenie(Linie lines, TRekZdarzenieStare &record, TTekstyZdarzenia *teksty = nullptr);
inline void DekodujZdarzenie(const QList<QByteArray> &lines, TRekZdarzenieStare &record,
                             TTekstyZdarzenia *teksty = nullptr)
{
    DekodujZdarzenie(linie(lines), record, teksty);
}
// The same from the text of the block (CR LF, LF or CR between the lines).
void DekodujZdarzenieTekst(QByteArrayView text, TRekZdarzenieStare &record,
                           TTekstyZdarzenia *teksty = nullptr);
// The integer of the first VZ line; 0 when there is none.
int WersjaZdarzenia(Linie lines);

// Fills a P7 block from P7CZ, P7CP and P7HEX lines (bytes 16..184 zeroed first); true only when
// exactly three such lines were read.
bool DekodujP7(Linie lines, TBlokDanych &block);

// Decodes one EV block into the record, which is zero-filled first.
void DekodujEV(Linie lines, TRekZdarzenie &record);
inline void DekodujEV(const QList<QByteArray> &lines, TRekZdarzenie &record)
{
    DekodujEV(linie(lines), record);
}

// The compressed files of the older transfer. Each empties its lists first, gives true when done
// and when the file does not exist, and false (lists empty) when the file cannot be inflated or
// read. The lists are filled only at the end, so nothing that runs while the window messages are
// handled sees them half done.
bool WczytajPlikZdarzen(const QString &fileName, std::vector<TRekZdarzenieZeStanami> &entries,
                        TRekListaIndeks<TRekNazwaXML> &names);
bool WczytajPlikEV(const QString &fileName, std::vector<TRekZdarzenie> &records);
bool WczytajPlikLinii(const QString &fileName, QList<QByteArray> &lines);

// Appends CR LF, `count` blanks and the line to the text.
void DopiszWciecie(int count, QByteArray &text, QByteArrayView line);

} // namespace KodDekodXML
