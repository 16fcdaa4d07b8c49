#pragma once

// Event fixtures of the road-card tests: one vehicle's events by day and time of the period that
// starts on 4 March 2024, the communicator informations of the default pairs and settings that
// name their codes without a names cache.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/roadcards/EV_KartyDrogowe_Obliczenia.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kdtest {

inline constexpr std::int32_t kSN = 7001;
// name codes: the card's state, the vehicle's status, the card's state written otherwise, another
// information, a code without a definition
enum Kod : std::int32_t { kStanKarty = 1, kStatus = 2, kStanKartyInaczej = 3, kTankowanie = 4,
                          kNieznany = 99 };

// 4 March 2024, 00:00: the first day F of every fixture.
inline TDateTime dzienF()
{
    TDateTime t = 0;
    velmo::tryEncodeDate(2024, 3, 4, t);
    return t;
}

// The time of day `dzien` after F (negative before it) at hh:mm, as a day plus a fraction of 1440.
inline TDateTime czas(int dzien, int hh, int mm = 0)
{
    return dzienF() + dzien + (hh * 60 + mm) / 1440.0;
}

struct Ev
{
    TRekZdarzenie r;
    Ev(TDateTime t, std::int32_t licznik = 0, std::int32_t sn = kSN)
    {
        r.UstawSN(sn);
        r.UstawCzas(t);
        r.UstawFlagi1(1u << TRekZdarzenie::F1_Kraj);
        r.UstawLicznik1(licznik);
        r.UstawLicznik2(licznik);
        r.UstawLicznik3(licznik);
    }
    // a communicator information (bit 26, its name code and content)
    Ev &info(std::int32_t kod, const QString &tresc)
    {
        r.UstawFlage1(TRekZdarzenie::F1_Kodowane, true);
        return kod_(kod, tresc);
    }
    // a name code and content without the communicator flag
    Ev &kod_(std::int32_t kod, const QString &tresc)
    {
        r.UstawKodZdarzenia(kod);
        r.UstawTekstZdarzenia(velmo::toCp1250(tresc));
        return *this;
    }
    Ev &poz(double szerokosc, double dlugosc)
    {
        r.UstawSzerokosc(szerokosc);
        r.UstawDlugosc(dlugosc);
        return *this;
    }
    Ev &kier(int slot, std::int32_t id)
    {
        r.UstawId(slot, id);
        return *this;
    }
    Ev &start() { return info(kStanKarty, QStringLiteral("Start")); }
    Ev &koniec() { return info(kStanKarty, QStringLiteral("Koniec")); }
    Ev &zaladowany() { return info(kStatus, QStringLiteral("Załadowany")); }
    Ev &rozladowany() { return info(kStatus, QStringLiteral("Rozładowany")); }
};

inline std::vector<TRekZdarzenie> zdarzenia(std::initializer_list<Ev> evs)
{
    std::vector<TRekZdarzenie> out;
    for (const Ev &e : evs)
        out.push_back(e.r);
    return out;
}

// The period F .. F + dni - 1, the default pairs, the codes above named, no virtual inputs.
inline EV_KartyDrogowe::TUstawienia ustawienia(int dni = 1)
{
    EV_KartyDrogowe::TUstawienia u;
    u.Od = dzienF();
    u.Do = dzienF() + dni - 1;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.ParyStart = {{QStringLiteral("Stan karty"), QStringLiteral("Start")}};
    u.ParyKoniec = {{QStringLiteral("Stan karty"), QStringLiteral("Koniec")}};
    u.ParyZaladowany = {{QStringLiteral("Status pojazdu"), QStringLiteral("Załadowany")}};
    u.ParyRozladowany = {{QStringLiteral("Status pojazdu"), QStringLiteral("Rozładowany")}};
    u.ProgKm = 3;
    u.WejsciaWirtualne = [](std::int32_t, EV_KartyDrogowe::ListaZdarzen &) {};
    u.NazwaKodu = [](std::int32_t kod) {
        switch (kod) {
        case kStanKarty: return QStringLiteral("Stan karty");
        case kStatus: return QStringLiteral("Status pojazdu");
        case kStanKartyInaczej: return QStringLiteral("stań KARTY");
        case kTankowanie: return QStringLiteral("Tankowanie");
        default: return QStringLiteral("???");
        }
    };
    return u;
}

} // namespace kdtest
