/*
 * Builds the records that start a download and takes apart those that come back. RodzajOdebranego
 * sorts a received record and asks RodzajRamki for the form of its frame; that form decides which
 * RozkazRamki function fits, because card frames and plain frames keep their command at different
 * places. Both read through bajt and wycinek, which stop at the frame's end. No state is kept from
 * one frame to the next.
 */
#include "tacho/RamkiDDD.h"

#include "core/RoboczeUrzadzenia.h"
#include "events/PomoceEVTacho.h"

#include <algorithm>

namespace RamkiDDD {

namespace {

// Counts from 1. A byte the frame lacks reads as 0, so a flag taken from it is clear and a length
// taken from it yields no command.
std::uint8_t bajt(QByteArrayView ramka, qsizetype numer)
{
    return numer >= 1 && numer <= ramka.size() ? std::uint8_t(ramka[numer - 1]) : 0;
}

// `ile` bytes from byte `od` on, as far as the frame holds them.
QByteArray wycinek(QByteArrayView ramka, qsizetype od, qsizetype ile)
{
    const qsizetype start = od - 1;
    if (ile <= 0 || start >= ramka.size())
        return {};
    return ramka.sliced(start, std::min(ile, ramka.size() - start)).toByteArray();
}

} // namespace

std::int32_t MaskaZadania(std::int32_t bityDanych)
{
    // Data bits 0xFF become 0x4000007F: bit 7 is dropped and bit 30 added.
    return (bityDanych & MaskaDanych) | BitZawsze;
}

std::int32_t MaskaWysylana(std::int32_t maska, std::int32_t sn)
{
    // Added on sending, so a job's own mask stays free of the device's number range. Mask
    // 0x40000001 goes out as 0x60000001 for a device in the range.
    return Robocze::CzySN110001_199998(sn) ? (maska | BitZakresuSN) : maska;
}

QByteArray Okres(std::int32_t sn, TDateTime od, TDateTime doCzasu)
{
    return PomoceEV::OkresUnixNaBajty(Robocze::CzySN110001_199998(sn), od, doCzasu);
}

QByteArray OkresWszystko()
{
    return PomoceEV::OsiemBajtowZnacznika();
}

Ramka RodzajRamki(QByteArrayView ramka)
{
    // Tested first, so a frame starting with C5 is a card frame whatever its second byte says.
    if (bajt(ramka, 1) == 0xC5)
        return Ramka::Karty;
    // the shared test of the two bytes reads a record's whole block: only the frame's own bytes
    // count here, so a record holding something behind its length reads as it was sent
    TRekSterowanieDDD r;
    r.UstawDane(ramka);
    bool bit = false;
    // Only the return value counts here; the protocol in `bit` is read again by ProtokolZmiany.
    if (ramka.size() >= 4 && PomoceEV::BitOdpowiedziF1(r, bit))
        return Ramka::ZmianaProtokolu;
    return Ramka::Zwykla;
}

Odebrany RodzajOdebranego(const TRekSterowanieDDD &rekord)
{
    switch (rekord.TYP()) {
    case TRekSterowanieDDD::TypRamkaKarty:
        switch (RodzajRamki(rekord.Dane())) {
        case Ramka::Karty:
            return Odebrany::RamkaKarty;
        case Ramka::ZmianaProtokolu:
            return Odebrany::ZmianaProtokolu;
        case Ramka::Zwykla:
            return Odebrany::RamkaZwykla;
        }
        break;
    case TRekSterowanieDDD::TypStan:
        return Odebrany::Stan;
    default:
        break;
    }
    return Odebrany::Pomin;
}

bool FlagaT1(QByteArrayView ramka)
{
    return (bajt(ramka, 4) & 0x10) != 0;
}

int ProtokolRamki(QByteArrayView ramka)
{
    return PomoceEV::BitOdpowiedziFC(ramka);
}

QByteArray RozkazRamkiKarty(QByteArrayView ramka)
{
    if (ramka.size() < 3)
        return {};
    // With byte 3 equal to 6 the command is the 5 bytes from 5 to 9. A value of 0 or 1 leaves no
    // length, and wycinek returns an empty array.
    return wycinek(ramka, 5, qsizetype(bajt(ramka, 3)) - 1);
}

QByteArray RozkazRamkiZwyklej(QByteArrayView ramka)
{
    if (ramka.size() < 4)
        return {};
    // With byte 4 equal to 7 the command is the 5 bytes from 7 to 11.
    return wycinek(ramka, 7, qsizetype(bajt(ramka, 4)) - 2);
}

bool ProtokolZmiany(QByteArrayView ramka, int &protokol)
{
    // On false `protokol` keeps the caller's value.
    if (RodzajRamki(ramka) != Ramka::ZmianaProtokolu)
        return false;
    TRekSterowanieDDD r;
    r.UstawDane(ramka);
    bool bit = false;
    PomoceEV::BitOdpowiedziF1(r, bit);
    protokol = bit ? 1 : 0;
    return true;
}

QByteArray Potwierdzenie(QByteArrayView zadanieZmiany)
{
    QByteArray p = zadanieZmiany.first(std::min<qsizetype>(6, zadanieZmiany.size())).toByteArray();
    if (p.size() >= 4)
        p[3] = char(0x02);
    return p;
}

TRekSterowanieDDD Rekord(std::int32_t typ, std::int32_t sn, QByteArrayView dane)
{
    TRekSterowanieDDD r;
    r.UstawSN(sn);
    r.UstawTYP(typ);
    r.UstawDane(dane);
    return r;
}

TRekSterowanieDDD RekordStartu(std::int32_t sn, std::int32_t maska, QByteArrayView okres)
{
    TRekSterowanieDDD r = Rekord(TRekSterowanieDDD::TypStart, sn, okres);
    // Set afterwards because Rekord fills in only the number, the kind and the data.
    r.UstawTRANS(MaskaWysylana(maska, sn));
    return r;
}

bool CzyUdany(const TRekSterowanieDDD &stan)
{
    // Both are needed: with TRANS above 0 the transfer still runs and KOD 0 proves nothing, and
    // with TRANS below 0 it has ended without success.
    return stan.KOD() == 0 && stan.TRANS() == 0;
}

bool CzyZakonczony(const TRekSterowanieDDD &stan)
{
    return stan.TRANS() <= 0;
}

QString TekstKodu(int kod, bool test)
{
    // Outside a test the same two numbers are looked up as download errors.
    if (test && kod == KodTestOK)
        return QStringLiteral("TEST OK");
    if (test && kod == KodTachoBAD)
        return QStringLiteral("Tacho BAD");
    return PomoceEV::TekstBleduPobraniaKarty(kod);
}

} // namespace RamkiDDD
