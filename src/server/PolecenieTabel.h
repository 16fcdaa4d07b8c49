#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>

class TWymianaTabel;

// The server commands of the local tables, sent through the server access (`ODostepXML`):
// the generic table exchange, the areas, the advanced periods and the signal definitions. Each
// gives the status numbers of its row in the command catalogue; none shows anything.
namespace PolecenieTabel {

// The generic exchange over the synchronisation connection (EksportujNaSerwer, UsunZSerwera,
// UsunZSerweraSN: 212 not sent, 211 exception, 201 logs in again and repeats once) and
// PobierzZSerwera on an HTTP client of its own to the global state's server address, without a
// new login on 201 (any thread may call it).
TWymianaTabel &wymianaSerwera();

// Answers larger than this are refused rather than inflated.
inline constexpr qsizetype kNajwiekszaOdpowiedz = qsizetype(256) << 20;

// Areas: one area's record lines (SynchronizacjaObszaru2; the answer text, emptied first, holds
// its IDSRV; 203 when the account's area limit is reached), one area (UsunObszar2) or a list of
// them (UsunObszary3: 0 not sent, 255 exception).
int SynchronizujObszar(const QList<QByteArray> &lines, QByteArray &text);
int UsunObszarZSerwera(std::int32_t idSerwera);
int UsunObszaryZSerwera(const QList<std::int32_t> &idsSerwera);

// Advanced periods; none of these logs in again on 201, which comes back like any status.
bool PobierzOkresyZ(QByteArray &text); // PrzeslijOkresyZ; text emptied first
int SynchronizujOkresyZ(const QList<QByteArray> &lines);
int SynchronizujPojazdyOkresowZ(const QList<QByteArray> &lines);
int UsunOkresZ(std::int32_t id);

// The signal definitions of one vehicle (PodajDefinicjeSygnalow): SYGNAL blocks without SN.
bool PobierzDefinicjeSygnalow(std::int32_t sn, QByteArray &text);
// The same, giving an empty text on any failure.
void DefinicjeSygnalowPojazdu(std::int32_t sn, QByteArray &text);

} // namespace PolecenieTabel
