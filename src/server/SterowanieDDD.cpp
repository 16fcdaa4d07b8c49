/*
 * Packs and unpacks the 544-byte control records and carries them over the binary channel. A write
 * turns the record into tag fields plus a hex block; a read gets raw records back and cuts the
 * body at fixed steps. Both commands end in `wynik`, which folds the exchange into one result
 * code, and both turn exceptions into a code as well. The file list goes another way, through the
 * XML access, and arrives as text lines.
 */
#include "server/SterowanieDDD.h"

#include "core/ObslXML.h"
#include "core/RoboczeKompresja.h"
#include "core/TextLines.h"
#include "server/BinaryChannel.h"
#include "server/DostepXML.h"
#include "server/RozkazXML.h"

#include <algorithm>
#include <cstring>

std::int32_t TRekSterowanieDDD::int32(std::size_t offset) const
{
    std::uint32_t v = 0;
    // Starts at the highest byte, because the low byte comes first in the record: 2C 01 00 00
    // gives 0x0000012C, which is 300.
    for (std::size_t i = 4; i-- > 0;)
        v = (v << 8) | bajty[offset + i];
    return static_cast<std::int32_t>(v);
}

void TRekSterowanieDDD::setInt32(std::size_t offset, std::int32_t value)
{
    // The shifts work on the unsigned value, so a negative number keeps its bit pattern: -1 is
    // stored as four FF bytes.
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bajty[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

int TRekSterowanieDDD::DlugoscDanych() const
{
    // An IL of 600 gives 512 and an IL of -5 gives 0; the stored field itself is not changed.
    return std::clamp<std::int32_t>(IL(), 0, static_cast<std::int32_t>(kRozmiarDanych));
}

QByteArray TRekSterowanieDDD::Dane() const
{
    return QByteArray(reinterpret_cast<const char *>(bajty.data() + kOffsetDane), DlugoscDanych());
}

void TRekSterowanieDDD::UstawDane(QByteArrayView tekst)
{
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(tekst.size()), kRozmiarDanych);
    // An empty view may carry a null pointer, which must not be passed to memcpy even for zero
    // bytes.
    if (n > 0)
        std::memcpy(bajty.data() + kOffsetDane, tekst.data(), n);
    UstawIL(static_cast<std::int32_t>(n));
}

QByteArray TRekSterowanieDDD::doBajtow() const
{
    return QByteArray(reinterpret_cast<const char *>(bajty.data()), kRozmiar);
}

TRekSterowanieDDD TRekSterowanieDDD::zBajtow(QByteArrayView bytes)
{
    TRekSterowanieDDD r;
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), kRozmiar);
    if (n > 0)
        std::memcpy(r.bajty.data(), bytes.data(), n);
    return r;
}

namespace SterowanieDDD {

namespace {

int wynik(const velmo::BinaryExchange &w)
{
    // The order matters: a dropped request reports 254 whatever `sent` says, and the status is
    // looked at only for a request that was sent and not dropped.
    if (w.dropped)
        return WynikDDD::Przerwane;
    if (!w.sent)
        return WynikDDD::Wyjatek;
    return w.status == StatusXML::OK ? WynikDDD::OK : WynikDDD::Status;
}

} // namespace

TRozkazXML RozkazOdczytu(QByteArrayView idSesji, QByteArrayView sn, std::int32_t fkas)
{
    TRozkazXML q("DDDReadCTRL", idSesji);
    q.dodaj("SN", sn);
    if (fkas > 0)
        q.dodaj("FKAS", fkas);
    return q;
}

QByteArray HexBloku(const TRekSterowanieDDD &rekord)
{
    return Robocze::BuforNaHex(QByteArrayView(
            reinterpret_cast<const char *>(rekord.bajty.data() + TRekSterowanieDDD::kOffsetDane),
            static_cast<qsizetype>(TRekSterowanieDDD::kRozmiarDanych)));
}

TRozkazXML RozkazZapisu(QByteArrayView idSesji, const TRekSterowanieDDD &r)
{
    TRozkazXML q("DDDWriteCTRL", idSesji);
    // the length the server is told never reaches past the block
    q.dodaj("SN", r.SN())
            .dodaj("TYP", r.TYP())
            .dodaj("TRANS", r.TRANS())
            .dodaj("KOD", r.KOD())
            .dodaj("IL", r.DlugoscDanych())
            .dodaj("HEX", QByteArrayView(HexBloku(r)));
    return q;
}

void CzytajRekordy(QByteArrayView body, std::vector<TRekSterowanieDDD> &lista)
{
    // Integer division leaves out a partial record: a body of 1100 bytes gives 2 records, and the
    // last 12 bytes are not read.
    const auto n = static_cast<std::size_t>(body.size()) / TRekSterowanieDDD::kRozmiar;
    lista.reserve(lista.size() + n);
    for (std::size_t i = 0; i < n; ++i)
        lista.push_back(TRekSterowanieDDD::zBajtow(
                body.sliced(static_cast<qsizetype>(i * TRekSterowanieDDD::kRozmiar),
                            static_cast<qsizetype>(TRekSterowanieDDD::kRozmiar))));
}

int CzytajSterowanieDDD(velmo::BinaryChannel &kanal, QByteArrayView sn, std::int32_t fkas,
                        std::vector<TRekSterowanieDDD> &lista)
{
    try {
        const velmo::BinaryExchange w = kanal.Wyslij(RozkazOdczytu(kanal.IdSesji(), sn, fkas));
        const int r = wynik(w);
        // The list is touched only on OK; after any other answer it keeps what the caller had in
        // it.
        if (r == WynikDDD::OK)
            CzytajRekordy(w.body, lista);
        return r;
    } catch (...) {
        return WynikDDD::Wyjatek;
    }
}

int ZapiszSterowanieDDD(velmo::BinaryChannel &kanal, TRekSterowanieDDD rekord)
{
    try {
        return wynik(kanal.Wyslij(RozkazZapisu(kanal.IdSesji(), rekord)));
    } catch (...) {
        return WynikDDD::Wyjatek;
    }
}

int ListaPlikowDDD(TODostepXML &dostep, const QByteArray *sn, QList<QByteArray> &linie)
{
    // a row of the command catalogue
    return dostep.ListaPlikowDDD(sn ? QByteArrayView(*sn) : QByteArrayView(), linie);
}

QList<QByteArray> PlikiZListy(const QList<QByteArray> &linie)
{
    // Lines without a DOK value are skipped, so the result may be shorter than the input; repeated
    // names stay.
    QList<QByteArray> names;
    QByteArray v;
    for (const QByteArray &line : linie)
        if (ObslXML::WartoscZnacznika(line, "DOK", v))
            names.append(v);
    return names;
}

} // namespace SterowanieDDD
