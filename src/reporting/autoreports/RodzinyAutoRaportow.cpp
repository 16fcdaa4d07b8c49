#include "reporting/autoreports/RodzinyAutoRaportow.h"

#include <QHash>

namespace {

QHash<QString, TFabrykaRodzinyAutoRaportu> &rodzinyAutoRaportowRejestr()
{
    static QHash<QString, TFabrykaRodzinyAutoRaportu> rejestr;
    return rejestr;
}

QHash<QString, TKopiaOpcjiAutoRaportu> &kopieOpcjiAutoRaportowRejestr()
{
    static QHash<QString, TKopiaOpcjiAutoRaportu> rejestr;
    return rejestr;
}

} // namespace

namespace RodzinyAutoRaportow {

void Zarejestruj(const QString &typ, TFabrykaRodzinyAutoRaportu fabryka)
{
    rodzinyAutoRaportowRejestr().insert(typ, std::move(fabryka));
}

const TFabrykaRodzinyAutoRaportu *Znajdz(const QString &typ)
{
    const auto &r = rodzinyAutoRaportowRejestr();
    const auto it = r.constFind(typ);
    return it == r.constEnd() || !*it ? nullptr : &*it;
}

void Wyrejestruj(const QString &typ)
{
    rodzinyAutoRaportowRejestr().remove(typ);
}

void ZarejestrujKopieOpcji(const QString &typ, TKopiaOpcjiAutoRaportu kopia)
{
    kopieOpcjiAutoRaportowRejestr().insert(typ, std::move(kopia));
}

const TKopiaOpcjiAutoRaportu *ZnajdzKopieOpcji(const QString &typ)
{
    const auto &r = kopieOpcjiAutoRaportowRejestr();
    const auto it = r.constFind(typ);
    return it == r.constEnd() || !*it ? nullptr : &*it;
}

void WyrejestrujKopieOpcji(const QString &typ)
{
    kopieOpcjiAutoRaportowRejestr().remove(typ);
}

} // namespace RodzinyAutoRaportow
