#include "core/WyborZBazyPojedynczy.h"

#include <mutex>

TOWyborZBazyPojedynczy *OWyborZBazyPojedynczy = nullptr;

namespace {
std::mutex g_mutex;
WyborZBazyPojedynczyUslugi g_uslugi;

WyborZBazyPojedynczyUslugi uslugi()
{
    std::lock_guard lock(g_mutex);
    return g_uslugi;
}
} // namespace

TOWyborZBazyPojedynczy::TOWyborZBazyPojedynczy(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TOWyborZBazyPojedynczy"));
    OWyborZBazyPojedynczy = this;
}

TOWyborZBazyPojedynczy::~TOWyborZBazyPojedynczy()
{
    if (OWyborZBazyPojedynczy == this)
        OWyborZBazyPojedynczy = nullptr;
}

void TOWyborZBazyPojedynczy::UstawUslugi(WyborZBazyPojedynczyUslugi u)
{
    std::lock_guard lock(g_mutex);
    g_uslugi = std::move(u);
}

void TOWyborZBazyPojedynczy::Wybierz()
{
    if (KolumnaNazwy != QLatin1String("TS_Nazwa"))
        return;
    const auto u = uslugi();
    if (!u.wybierzTrase)
        return;
    const auto [id, nazwa] = u.wybierzTrase();
    WybraneId = id;
    WybranaNazwa = nazwa;
}

bool TOWyborZBazyPojedynczy::CzytajTrase(std::int32_t id, QString &nazwa, std::int32_t &idPojazdu,
                                         TDateTime &od, TDateTime &do_)
{
    const auto u = uslugi();
    const std::optional<TrasaZapisana> t = u.czytajTrase ? u.czytajTrase(id) : std::nullopt;
    if (!t)
        return false;
    nazwa = t->nazwa;
    idPojazdu = t->idPojazdu;
    od = t->od;
    do_ = t->do_;
    return true;
}

void TOWyborZBazyPojedynczy::ZapiszTrase(std::int32_t id, std::int32_t idPojazdu, TDateTime od,
                                         TDateTime do_)
{
    const auto u = uslugi();
    if (u.czytajTrase && u.zapiszTrase && u.czytajTrase(id))
        u.zapiszTrase(id, idPojazdu, od, do_);
}

void TOWyborZBazyPojedynczy::UsunTrase(std::int32_t id)
{
    const auto u = uslugi();
    if (u.usunTrase)
        u.usunTrase(id);
}
