#pragma once

#include <QString>

#include <cstdint>

// How the alarm views read the flag word B1 that the server gives each zone alarm: the alarm
// code in the highest byte, bits 15 and 16 the object's kind (1 = a corridor), bit 0 a mandatory
// zone, bit 1 (history) the start of an alarm rather than its end.
namespace AlarmyStref {

int Kod(std::int32_t b1);
bool CzyKorytarz(std::int32_t b1);
bool CzyObowiazkowa(std::int32_t b1);
bool CzyPoczatek(std::int32_t b1);

// The alarm's text; codes without one fall back on the zone's kind.
QString TekstAlarmu(std::int32_t b1);
// Whether the description cell holds the description alone rather than the object's name too.
bool TylkoOpis(std::int32_t b1);
// The description cell: the object's name cut to 40, ": " and the description, or the
// description alone (codes that say so and the special area choices -100100..-100103).
QString KomorkaOpisu(std::int32_t b1, std::int32_t idObiektu, const QString &nazwaObiektu,
                     const QString &opis);

} // namespace AlarmyStref
