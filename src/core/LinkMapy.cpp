#include "core/LinkMapy.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeKompresja.h"

namespace velmo {

UstawieniaLinkuMapy ustawieniaLinkuMapy()
{
    UstawieniaLinkuMapy u;
    if (oglowny) {
        u.adresStrony = adresLoginuStronyMapy(toCp1250(oglowny->ConfigCfg.StronaMapy_Adres));
        u.klucz = toCp1250(oglowny->ConfigCfg.StronaMapy_Klucz);
    }
    return u;
}

QByteArray adresLoginuStronyMapy(QByteArrayView adresBazowy)
{
    QByteArray a = adresBazowy.trimmed().toByteArray();
    if (a.isEmpty())
        return a;
    if (!a.endsWith('/'))
        a += '/';
    return a + "login.php?l=";
}

} // namespace velmo

namespace Robocze {

namespace {

QByteArray xorWithKey(QByteArrayView text, QByteArrayView key)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(text[i] ^ key[i]);
    return out;
}

} // namespace

std::optional<QByteArray> MapaLoginKoduj(QByteArrayView tekst, QByteArrayView klucz)
{
    if (tekst.size() > klucz.size())
        return std::nullopt;
    return BuforNaHex(xorWithKey(tekst, klucz)).toLower();
}

std::optional<QByteArray> MapaLoginDekoduj(QByteArrayView zakodowany, QByteArrayView klucz)
{
    QByteArray bytes;
    HexTekstNaBufor(zakodowany, bytes); // either case; an invalid pair reads as 0
    if (bytes.size() > klucz.size())
        return std::nullopt;
    return xorWithKey(bytes, klucz);
}

std::optional<QByteArray> MapaLoginAdres(QByteArrayView uzytkownik, QByteArrayView haslo,
                                         const velmo::UstawieniaLinkuMapy &ustawienia)
{
    if (ustawienia.adresStrony.isEmpty())
        return std::nullopt;
    const auto u = MapaLoginKoduj(uzytkownik, ustawienia.klucz);
    const auto h = MapaLoginKoduj(haslo, ustawienia.klucz);
    if (!u || !h)
        return std::nullopt;
    return ustawienia.adresStrony + *u + "gh" + *h;
}

bool MapaLoginRozbierz(QByteArrayView link, QByteArray &uzytkownik, QByteArray &haslo,
                       const velmo::UstawieniaLinkuMapy &ustawienia)
{
    if (link.size() < ustawienia.adresStrony.size())
        return false;
    const QByteArrayView rest = link.sliced(ustawienia.adresStrony.size());
    const qsizetype gh = rest.indexOf("gh");
    if (gh < 0)
        return false;
    const auto u = MapaLoginDekoduj(rest.first(gh), ustawienia.klucz);
    const auto h = MapaLoginDekoduj(rest.sliced(gh + 2), ustawienia.klucz);
    if (!u || !h)
        return false;
    uzytkownik = *u;
    haslo = *h;
    return true;
}

std::optional<QByteArray> MapaLoginKoduj(QByteArrayView tekst)
{
    return MapaLoginKoduj(tekst, velmo::ustawieniaLinkuMapy().klucz);
}

std::optional<QByteArray> MapaLoginDekoduj(QByteArrayView zakodowany)
{
    return MapaLoginDekoduj(zakodowany, velmo::ustawieniaLinkuMapy().klucz);
}

std::optional<QByteArray> MapaLoginAdres(QByteArrayView uzytkownik, QByteArrayView haslo)
{
    return MapaLoginAdres(uzytkownik, haslo, velmo::ustawieniaLinkuMapy());
}

bool MapaLoginRozbierz(QByteArrayView link, QByteArray &uzytkownik, QByteArray &haslo)
{
    return MapaLoginRozbierz(link, uzytkownik, haslo, velmo::ustawieniaLinkuMapy());
}

} // namespace Robocze
