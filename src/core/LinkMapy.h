#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The login link of the provider's web map page: the page address followed by the sub-account's
// web user name and password, each xor-ed with the link key the page shares and written as
// lower-case hexadecimal digits, joined by "gh" (which hex digits never contain). The page decodes
// them and logs the holder in. The link carries the password, so it is shown to the user for
// copying and never written to a log.
//
// Texts are the cp1250 bytes of the user name and password. A text longer than the key is outside
// the form (the page could not decode it) and is refused rather than read past the key.
namespace velmo {

struct UstawieniaLinkuMapy
{
    QByteArray adresStrony; // the login script's address, up to and including "login.php?l="
    QByteArray klucz;
};

// From config.cfg (StronaMapy_Adres, StronaMapy_Klucz) of the global state; empty when there is
// no global state.
UstawieniaLinkuMapy ustawieniaLinkuMapy();
// The login script's address under a web server's base address ("login.php?l=", a "/" between
// when the base has none at its end).
QByteArray adresLoginuStronyMapy(QByteArrayView adresBazowy);

} // namespace velmo

namespace Robocze {

// With explicit settings (tests, and callers that hold them already).
std::optional<QByteArray> MapaLoginKoduj(QByteArrayView tekst, QByteArrayView klucz);
std::optional<QByteArray> MapaLoginDekoduj(QByteArrayView zakodowany, QByteArrayView klucz);
std::optional<QByteArray> MapaLoginAdres(QByteArrayView uzytkownik, QByteArrayView haslo,
                                         const velmo::UstawieniaLinkuMapy &ustawienia);
bool MapaLoginRozbierz(QByteArrayView link, QByteArray &uzytkownik, QByteArray &haslo,
                       const velmo::UstawieniaLinkuMapy &ustawienia);

// With the program's settings.
std::optional<QByteArray> MapaLoginKoduj(QByteArrayView tekst);
std::optional<QByteArray> MapaLoginDekoduj(QByteArrayView zakodowany);
std::optional<QByteArray> MapaLoginAdres(QByteArrayView uzytkownik, QByteArrayView haslo);
bool MapaLoginRozbierz(QByteArrayView link, QByteArray &uzytkownik, QByteArray &haslo);

} // namespace Robocze
