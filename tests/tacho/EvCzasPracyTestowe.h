#pragma once
// Small collected event lists for the working-time intervals and summaries: event records by
// date and time, the driver's tachograph activity, inputs, counters and fuel; a fake of the
// vehicle lookups.
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/PomoceEVTacho.h"
#include "tacho/EV_OdcinkiCzasuPracy.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

namespace czptest {

// 2025-03-10 is a Monday; day d of the tests is 2025-03-(9 + d).
inline TDateTime at(int day, int h, int m, int s = 0, int ms = 0)
{
    TDateTime t = 0;
    velmo::tryEncodeDateTime({2025, 3, 9 + day, h, m, s, ms}, t);
    return t;
}

// "2025-03-10 08:00:00.000", for readable comparisons.
inline QString tekst(TDateTime t)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(t);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day, p.hour,
                             p.minute, p.second, p.msec);
}

inline std::uint32_t slowoTacho(int czynnosc1, int czynnosc2 = 0)
{
    return PomoceEV::SpakujStanTachografu({1, std::uint8_t(czynnosc2), 0},
                                          {1, std::uint8_t(czynnosc1), 0});
}

inline constexpr std::int32_t kKierowca = 501;

// One event of vehicle `sn` in the home country, the driver in the first identifier word, his
// slot-1 activity driving.
struct Ev
{
    TRekZdarzenie r;
    Ev(std::int32_t sn, TDateTime t)
    {
        r.UstawSN(sn);
        r.UstawCzas(t);
        r.UstawFlage1(TRekZdarzenie::F1_Kraj, true);
        r.UstawId(1, kKierowca);
        r.UstawIdSpecjalny(static_cast<std::int32_t>(slowoTacho(3)));
    }
    Ev &czyn(int slot1, int slot2 = 0)
    {
        r.UstawIdSpecjalny(static_cast<std::int32_t>(slowoTacho(slot1, slot2)));
        return *this;
    }
    Ev &slowo(std::uint32_t s)
    {
        r.UstawIdSpecjalny(static_cast<std::int32_t>(s));
        return *this;
    }
    Ev &ids(std::int32_t id1, std::int32_t id2)
    {
        r.UstawId(1, id1);
        r.UstawId(2, id2);
        return *this;
    }
    Ev &we(std::uint32_t w)
    {
        r.UstawWejscia(w);
        return *this;
    }
    Ev &zagranica()
    {
        r.UstawFlage1(TRekZdarzenie::F1_Kraj, false);
        return *this;
    }
    Ev &km(double k) // all three counters, in km
    {
        const auto m = static_cast<std::int32_t>(k * 1000);
        r.UstawLicznik1(m);
        r.UstawLicznik2(m);
        r.UstawLicznik3(m);
        return *this;
    }
    Ev &liczniki(std::int32_t l1, std::int32_t l2, std::int32_t l3)
    {
        r.UstawLicznik1(l1);
        r.UstawLicznik2(l2);
        r.UstawLicznik3(l3);
        return *this;
    }
    Ev &paliwo(double litry, std::int32_t canDziesiate = 0)
    {
        r.UstawPaliwo(litry);
        r.UstawLicznikPaliwa(canDziesiate);
        return *this;
    }
    Ev &flaga(int bit, double zmianaPaliwa = 0)
    {
        r.UstawFlage1(bit, true);
        r.UstawZmianaPaliwa(zmianaPaliwa);
        return *this;
    }
    Ev &v(std::int32_t vmax, std::int32_t obrMax = 0)
    {
        r.UstawVMax(vmax);
        r.UstawObrotyMax(obrMax);
        return *this;
    }
    Ev &sep()
    {
        r.UstawSN(czas_pracy::kSeparator);
        return *this;
    }
};

inline std::vector<TRekZdarzenie> lista(std::initializer_list<Ev> e)
{
    std::vector<TRekZdarzenie> out;
    for (const Ev &x : e)
        out.push_back(x.r);
    return out;
}

// Vehicles by SN: id = SN + 1000, the device type per vehicle (12 unless set), the name "P<SN>";
// the input texts: input n active gives "We<n>", joined by "/ ", but input 4 (the business /
// private switch of the tests) has no name.
class FakeZrodlo : public czas_pracy::TZrodloOpisowPojazdow
{
public:
    std::map<std::int32_t, std::int32_t> tp1; // by vehicle id
    std::map<std::int32_t, QString> nazwy;    // by SN
    int pytaniaOWejscia = 0;

    std::int32_t IdPojazduZSN(std::int32_t sn) override { return sn + 1000; }
    std::int32_t PojazdTP1(std::int32_t id) override
    {
        const auto it = tp1.find(id);
        return it == tp1.end() ? 12 : it->second;
    }
    QString NazwaPojazduZSN(std::int32_t sn) override
    {
        const auto it = nazwy.find(sn);
        return it == nazwy.end() ? QStringLiteral("P%1").arg(sn) : it->second;
    }
    QString OpisStanuWejsc(std::int32_t, std::uint16_t slowo) override
    {
        ++pytaniaOWejscia;
        QStringList n;
        for (int i = 0; i < 16; ++i)
            if (i != 3 && (slowo & (1u << i)))
                n << QStringLiteral("We%1").arg(i + 1);
        return n.join(QStringLiteral("/ "));
    }
};

// "2 1/08:00:00 1/09:30:00": kind, start and end as day of the tests / time.
inline QString opis(const TRekEkranSzczeg &o)
{
    auto t = [](TDateTime x) {
        const velmo::DateTimeParts p = velmo::decodeDateTime(x);
        return QString::asprintf("%d/%02d:%02d:%02d", p.day - 9, p.hour, p.minute, p.second);
    };
    return QStringLiteral("%1 %2 %3").arg(o.Rodzaj).arg(t(o.Poczatek), t(o.Koniec));
}

inline QStringList opisy(const TListaOdcinkow &l)
{
    QStringList out;
    for (const TRekEkranSzczeg &o : l)
        out << opis(o);
    return out;
}

} // namespace czptest
