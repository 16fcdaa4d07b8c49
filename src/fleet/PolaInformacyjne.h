#pragma once
// What only this workstation keeps about a vehicle: the four information positions the tracking
// windows show (ZP1..ZP4 of the local vehicle settings) and the vehicle's free-text note.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class TOBXML_NotkiPoj;
class TOCacheDanychB;
class TOWarstwaBaz;

namespace velmo::flota {

// The fifteen choices of an information position, by code (0 "Brak" .. 14 "Wilgotność").
inline constexpr int kLiczbaWyborowPola = 15;
QString NazwaWyboruPola(int kod);
// The hint of a choice, empty for most.
QString PodpowiedzWyboruPola(int kod);

using TPolaInformacyjne = std::array<std::uint8_t, 4>;

// "Ustal innym": the four choices written at once into the in-memory record of every chosen
// vehicle id and into its local settings record, made when the vehicle has none (its SN, its
// name, icon words and category names). The settings file is loaded fresh, saved once and
// nothing goes to the server. Ids without a vehicle in the base are skipped. The number of
// vehicles written.
int UstalPolaInnym(const std::vector<std::int32_t> &idPojazdow, const TPolaInformacyjne &pola,
                   TOWarstwaBaz &baza, TOCacheDanychB *nazwy, const QString &folder = QString());

// The note of a vehicle stored from the text the user left: an existing note is changed (and its
// stamp moved) only when the text differs, an emptied note stays a record with an empty text; a
// vehicle without a note gets one only for a text that is not empty (the next local id, NAZWA the
// SN and ";Notka_01", the table sorted). The table is saved when anything changed; true then.
bool ZapiszNotke(TOBXML_NotkiPoj &notki, std::int32_t sn, const QString &tekst);

} // namespace velmo::flota
