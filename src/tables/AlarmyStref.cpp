#include "tables/AlarmyStref.h"

#include "tables/BXML_Strefy.h"

namespace AlarmyStref {

namespace {

struct Code
{
    int kod;
    const char *tekst; // UTF-8
    bool tylkoOpis;
};

// Codes 8, 10 and 13 are not in the list on purpose: they fall back on the zone's kind.
constexpr Code kCodes[] = {
        {1, "Przekroczono czas pobytu", false},
        {2, "Przekroczono czas bezruchu", false},
        {3, "Potencjalny ubytek", true},
        {4, "Zanik GPRS", true},
        {5, "Niedozwolona aktywacja", false},
        {6, "Alarm wilgotności", true},
        {7, "Alarm temperatury", true},
        {9, "Zbyt długi czas obrotów jałowych", false},
        {11, "Zanik pozycji GPS", true},
        {12, "Tankowanie", true},
        {14, "Zbyt niskie zasilanie", false},
        {15, "Niski poziom paliwa w dystrybutorze", false},
        {16, "Zanik GPRS", false},
};

const Code *find(std::int32_t b1)
{
    const int k = Kod(b1);
    for (const Code &c : kCodes)
        if (c.kod == k)
            return &c;
    return nullptr;
}

} // namespace

int Kod(std::int32_t b1)
{
    return int((std::uint32_t(b1) >> 24) & 0xFF);
}

bool CzyKorytarz(std::int32_t b1)
{
    return ((std::uint32_t(b1) >> 15) & 3) == 1;
}

bool CzyObowiazkowa(std::int32_t b1)
{
    return b1 & 1;
}

bool CzyPoczatek(std::int32_t b1)
{
    return b1 & 2;
}

QString TekstAlarmu(std::int32_t b1)
{
    if (const Code *c = find(b1))
        return QString::fromUtf8(c->tekst);
    return CzyObowiazkowa(b1) ? QStringLiteral("Brak pojazdu w strefie")
                              : QStringLiteral("Niedozwolony pobyt");
}

bool TylkoOpis(std::int32_t b1)
{
    const Code *c = find(b1);
    return c && c->tylkoOpis;
}

QString KomorkaOpisu(std::int32_t b1, std::int32_t idObiektu, const QString &nazwaObiektu,
                     const QString &opis)
{
    if (TylkoOpis(b1) || TOBXML_StrefyPobytu::CzyWyborSpecjalny(idObiektu))
        return opis;
    return nazwaObiektu.left(40) + QStringLiteral(": ") + opis;
}

} // namespace AlarmyStref
