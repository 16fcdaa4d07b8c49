/*
 * Adds the account number to a sub-account login, so "jan" with 12 becomes "jan@12", and checks
 * both texts for length, the login first, so two short texts give only the login's message.
 */
#include "fleet/EdycjaSubl_DefLoginLogika.h"

namespace DefLogin {

QString LoginPrzyPokazaniu(const QString &login, std::int32_t numerKonta)
{
    if (numerKonta <= 0 || login.contains(u'@'))
        return login;
    return login + u'@' + QString::number(numerKonta);
}

QString LoginPoWyjsciu(const QString &login, std::int32_t numerKonta)
{
    if (numerKonta <= 0)
        return login;
    const qsizetype at = login.indexOf(u'@');
    return (at < 0 ? login : login.left(at)) + u'@' + QString::number(numerKonta);
}

QString BladDanych(const QString &login, const QString &haslo)
{
    if (login.size() < kMinLogin)
        return QStringLiteral("Zbyt krótki login");
    if (haslo.size() < kMinHaslo)
        return QStringLiteral("Zbyt krótkie hasło");
    return {};
}

} // namespace DefLogin
