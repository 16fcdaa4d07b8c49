#pragma once

// What the order editor's tests share: a remote store in memory and the editor's services with
// every look-up answered.

#include "core/DateTime.h"
#include "orders/NW_Zlecenia.h"
#include "planning/NW_EdycjaZleceniaLogika.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>

namespace velmo::test::edycja {

// The remote store in memory: every file kept under "folder\name", orders numbered from 1 by "*".
class MagazynWPamieci : public TMagazynZlecen
{
public:
    int Wyslij(const QByteArray &folder, const QByteArray &name, const QByteArray &data,
               QByteArray &stored) override
    {
        stored = name;
        if (name.contains('*'))
            stored.replace('*', QByteArray::number(++last));
        files[folder + '\\' + stored] = data;
        return 0;
    }
    int Pobierz(const QByteArray &folder, const QByteArray &name, QByteArray &data) override
    {
        const auto it = files.find(folder + '\\' + name);
        if (it == files.end())
            return 1;
        data = it->second;
        return 0;
    }
    std::map<QByteArray, QByteArray> files;
    int last = 0;
};

// The editor's services: no file listed, every function active, the vehicles and drivers named
// "Pojazd <id>" and "Kierowca <id>", no driver of a vehicle, no vehicle information, the time
// from `teraz` (none when empty). A test replaces what it needs otherwise.
inline TNW_EdycjaZleceniaLogika::Uslugi uslugiEdytora(std::function<TDateTime()> teraz = {})
{
    TNW_EdycjaZleceniaLogika::Uslugi u;
    u.listaPlikow = [](const QByteArray &, const QByteArray &, QList<QByteArray> &) {
        return 0;
    };
    u.funkcjaAktywna = [](int) {
        return true;
    };
    u.nazwaPojazdu = [](std::int32_t id) {
        return QStringLiteral("Pojazd %1").arg(id);
    };
    u.nazwaKierowcy = [](std::int32_t id) {
        return QStringLiteral("Kierowca %1").arg(id);
    };
    u.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) {
        return QString();
    };
    u.informacjeOPojezdzie = [](std::int32_t) {
        return TVehicleInfo{};
    };
    u.teraz = std::move(teraz);
    return u;
}

} // namespace velmo::test::edycja
