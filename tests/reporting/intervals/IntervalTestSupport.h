#pragma once
// Hand-made event lists and names for the tests of the interval report's engine.

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/Zdarzenie.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "reporting/intervals/EV_RPrzedz_Wykrywanie.h"

#include <QHash>

#include <map>
#include <vector>

namespace velmo::test {

// Names of a small fixed world; read-only once made, so workers may share it.
class FakeNames : public EV_RPrzedz::TNazwy
{
public:
    QHash<std::int32_t, QString> obszary, korytarze, kierowcy, zdarzenia;
    std::map<std::int32_t, std::array<QString, 3>> kategorie;

    QString NazwaObszaru(std::int32_t id) override { return obszary.value(id); }
    QString NazwaKorytarza(std::int32_t id) override { return korytarze.value(id); }
    bool KategorieObszaru(std::int32_t id, std::array<QString, 3> &out) override
    {
        const auto it = kategorie.find(id);
        if (it == kategorie.end())
            return false;
        out = it->second;
        return true;
    }
    QString NazwaKierowcyPojazdu(std::int32_t, std::int32_t id) override
    {
        return kierowcy.value(id);
    }
    QString NazwaZdarzenia(std::int32_t kod) override { return zdarzenia.value(kod); }
};

inline TDateTime at(const char *text)
{
    return Robocze::TekstNaDataCzas(text);
}

// A plain event at a time: flag bits 0 and 1 for a drive, bit 0 alone for a stop.
inline TRekZdarzenie event(TDateTime t, std::uint32_t flagi = 0)
{
    TRekZdarzenie r;
    r.UstawSN(1001);
    r.UstawCzas(t);
    r.UstawFlagi1(flagi);
    return r;
}
inline constexpr std::uint32_t kDrive = 3, kStop = 1;

// Items over a list (input names and information names set by the test).
inline EV_RPrzedz::ListaElementow items(const std::vector<TRekZdarzenie> &list)
{
    EV_RPrzedz::ListaElementow el;
    for (const TRekZdarzenie &r : list)
        el.push_back({&r, QString(), QString()});
    return el;
}

} // namespace velmo::test
