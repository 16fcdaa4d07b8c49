#pragma once

// A scripted reading for the engine-speed style report: the events of each vehicle, failures and
// an Esc pressed at a given call of the status window, and a record of what was shown.
#include "ecodriving/rpmstyle/RaportStyluObr.h"

#include <QStringList>

#include <map>

namespace rso_test {

constexpr TDateTime kT0 = 46000.25; // a morning
constexpr double kSekunda = 1.0 / 86400.0;

inline TRekZdarzenieStare zdarzenie(std::int64_t sekunda, bool jazda, std::int32_t obr)
{
    TRekZdarzenieStare z;
    z.UstawCzas(kT0 + double(sekunda) * kSekunda);
    z.UstawWejscia(jazda ? 1 : 0);
    z.UstawOBR(obr);
    return z;
}

// A ride from `start`: one driving event every 10 s with the engine speeds given, then four
// standing events with the engine idling (the ride ends at its last driving event or before).
inline void dodajJazde(AnalizaStyluObr::ListaZdarzen &lista, std::int64_t start,
                       const std::vector<std::int32_t> &obroty)
{
    std::int64_t t = start;
    for (const std::int32_t o : obroty) {
        lista.push_back(zdarzenie(t, true, o));
        t += 10;
    }
    for (int k = 0; k < 4; ++k, t += 10)
        lista.push_back(zdarzenie(t, false, 800));
}

class OdczytSkrypt : public RaportStyluObr::TOdczytStyluObr
{
public:
    std::map<std::int32_t, AnalizaStyluObr::ListaZdarzen> Zdarzenia;
    std::map<std::int32_t, int> Bledy;   // the result of a vehicle's reading
    int EscPrzyOdczycie = 0;             // Esc pressed during the n-th reading (from 1)
    int Odczyty = 0;
    QStringList Statusy, Ostrzezenia;
    bool Widoczny = false;

    int Pobierz(std::int32_t id, TDateTime, TDateTime, AnalizaStyluObr::ListaZdarzen &l) override
    {
        ++Odczyty;
        if (Odczyty == EscPrzyOdczycie)
            m_esc = true;
        l = Zdarzenia[id];
        const auto b = Bledy.find(id);
        return b == Bledy.end() ? 0 : b->second;
    }
    AnalizaStyluObr::TProgiObrotow Progi(std::int32_t) override { return {}; }
    QString Nazwa(std::int32_t id) override { return QStringLiteral("P%1").arg(id); }
    void PokazStatus(const QString &nazwa, const QString &tekst) override
    {
        Statusy << nazwa + u'|' + tekst;
        Widoczny = true;
    }
    void UkryjStatus() override { Widoczny = false; }
    bool Przerwano() override { return m_esc; }
    void Ostrzezenie(const QString &tekst, const QString &tytul) override
    {
        Ostrzezenia << tytul + u'|' + tekst;
    }

private:
    bool m_esc = false;
};

} // namespace rso_test
