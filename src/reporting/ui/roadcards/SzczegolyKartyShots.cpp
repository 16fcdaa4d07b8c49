// A van's working day as a road card: out of the base in the morning, a customer stop loaded and
// unloaded, a driver change at noon, a refuelling, back in the afternoon.
#include "reporting/ui/roadcards/SzczegolyKartyShots.h"

#include "core/Cp1250.h"
#include "core/Zdarzenie.h"
#include "events/CacheDanychB.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/roadcards/EV_KartyDrogowe_Szczegoly.h"
#include "server/ZrodloPojazdow.h"

#include <QCoreApplication>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace szczegoly_karty_shots {

namespace KD = EV_KartyDrogowe;

// Whole days since the TDateTime zero day; karta() adds the hour as a fraction, so 46083.5 would
// be noon of this day.
constexpr double kDzien = 46083; // Monday 2026-03-02
constexpr std::int32_t kStanKarty = 801, kStatusPojazdu = 802;

struct Punkt
{
    double godzina;
    double dl, sz;
    std::int32_t kierowca;
};

// Builds the card in two passes: the loop lays down 53 events, then the summary takes its period
// and counters from the first and last of them, so those totals agree with the events. The
// remaining summary figures are fixed and have to be kept plausible by hand when the loop changes.
KD::TRekEkran karta()
{
    KD::TRekEkran k;
    k.IdPojazdu = 17;
    k.SN = 51004;
    k.NazwaPojazdu = QStringLiteral("WX 5521K Iveco Daily");
    k.Etykieta = QStringLiteral("WX 5521K Iveco Daily_20260302_01");
    k.MiejsceStart = QStringLiteral("Warszawa, Grochowska 221");
    k.MiejsceKoniec = QStringLiteral("Warszawa, Grochowska 219");
    std::int32_t licznik = 214'312'400;
    double lon = 21.0950, lat = 52.2470;
    // Ten minutes lie between events: i = 0 is 6.6 h (06:36) and i = 52 is about 15.27 h (15:16).
    for (int i = 0; i <= 52; ++i) {
        TRekZdarzenie e;
        e.UstawSN(k.SN);
        e.UstawCzas(kDzien + (6.6 + i * 10.0 / 60) / 24);
        // Events 14 to 18 and 30 to 33 are the two stops, and the last event stands still as well.
        const bool jazda = !(i >= 14 && i <= 18) && !(i >= 30 && i <= 33) && i < 52;
        // The counter grows before it is stored, so an event carries the distance up to itself;
        // event 0 keeps the starting value.
        if (i > 0 && jazda)
            licznik += 3600 + 40 * (i % 7);
        // The van moves away up to event 25 and comes back from 26 on. That makes 21 driving steps
        // out and 22 back, so it ends close to the start.
        lon += jazda ? (i < 26 ? 0.011 : -0.011) : 0;
        lat += jazda ? (i < 26 ? -0.006 : 0.006) : 0;
        e.UstawLicznik1(licznik);
        e.UstawLicznik2(licznik);
        e.UstawLicznik3(licznik);
        e.UstawDlugosc(lon);
        e.UstawSzerokosc(lat);
        // The driver changes at event 33, 12:06, while the van still stands at the second stop.
        e.UstawId(1, i < 33 ? 301 : 302);
        // Works on this iteration's event through the reference. The text is stored as CP1250
        // because RozwinTresc in zrodla() decodes it from that code page.
        const auto komunikat = [&e](std::int32_t kod, const char *tresc) {
            e.UstawFlage1(TRekZdarzenie::F1_Kodowane, true);
            e.UstawKodZdarzenia(kod);
            e.UstawTekstZdarzenia(toCp1250(QString::fromUtf8(tresc)));
        };
        if (i == 0)
            komunikat(kStanKarty, "Start");
        else if (i == 15)
            komunikat(kStatusPojazdu, "Załadowany");
        else if (i == 31)
            komunikat(kStatusPojazdu, "Rozładowany");
        else if (i == 52)
            komunikat(kStanKarty, "Koniec");
        // Falls within the first stop; the amount has to match UstawTankowania in the summary
        // below.
        if (i == 17) {
            e.UstawFlage1(TRekZdarzenie::F1_Tankowanie, true);
            e.UstawZmianaPaliwa(62.4);
        }
        k.Zdarzenia.push_back(e);
    }
    TRekEV_PodsumowanieOgolne &s = k.Podsumowanie;
    s.UstawPoczatek(k.Zdarzenia.front().Czas());
    s.UstawKoniec(k.Zdarzenia.back().Czas());
    // The setters build on one another: the length needs both ends set, and the time in the
    // country is then read from the length.
    s.UstawCzasOkresu(s.Koniec() - s.Poczatek());
    s.UstawCzasWKraju(s.CzasOkresu());
    // Durations are fractions of a day, hence hours over 24 and minutes over 1440.
    s.UstawCzasJazdy(6.25 / 24);
    s.UstawCzasPostojuNaZaplonie(22.0 / 1440);
    s.UstawLicznikPoczatek(k.Zdarzenia.front().Licznik2());
    s.UstawLicznikKoniec(k.Zdarzenia.back().Licznik2());
    s.UstawDystans(s.LicznikKoniec() - s.LicznikPoczatek());
    k.Pustobiegi = 61'300;
    // The idle 1.4 and the non-idle 18.4 set further down add up to this 19.8.
    s.UstawZuzyciePoziom(19.8);
    s.UstawZuzyciePostojPoziom(0.9);
    s.UstawSrednieZuzyciePoziom(11.3);
    s.UstawTankowania(62.4);
    s.UstawLiczbaTankowan(1);
    s.UstawMaxPredkosc(112);
    s.UstawLiczbaAlarmowPredkosci(2);
    s.UstawMaxObroty(3150);
    s.UstawCzasJalowy(38.0 / 1440);
    s.UstawCzasJazdyBezJalowego(5.6 / 24);
    s.UstawPaliwoJalowyPoziom(1.4);
    s.UstawPaliwoBezJalowegoPoziom(18.4);
    s.UstawPaliwoJalowyLicznik(-1);
    s.UstawPaliwoBezJalowegoLicznik(-1);
    return k;
}

// Supplies the page's lookups from fixed data, so the picture needs no driver or address tables.
KD::TZrodla zrodla()
{
    KD::TZrodla z;
    z.NazwaKierowcy = [](std::int32_t, std::int32_t id) {
        return id == 301 ? QStringLiteral("Zieliński Marek") : QStringLiteral("Wójcik Tomasz");
    };
    z.RozwinTresc = [](std::int32_t, const QByteArray &tresc) {
        return fromCp1250(tresc);
    };
    // Picks a street from the longitude alone, so the same place gets the same address: 21.1005
    // gives 21100, remainder 4, "Chełmżyńska 180". The sample's longitudes are positive, which
    // keeps the index within 0 to 5.
    z.Adres = [](double dl, double) -> QString {
        static const char *const kUlice[] = {"Grochowska 221", "Płowiecka 30",    "Ostrobramska 75",
                                             "Marsa 56",       "Chełmżyńska 180", "Szaserów 128"};
        return QStringLiteral("Warszawa, ") + QString::fromUtf8(kUlice[int(dl * 1000) % 6]);
    };
    return z;
}

} // namespace szczegoly_karty_shots

void registerRoadCardDetailShots()
{
    registerShot(QStringLiteral("TStronaSzczegolowKarty"), [] {
        using namespace szczegoly_karty_shots;
        if (!OCacheDanychB)
            new TOCacheDanychB(QCoreApplication::instance());
        auto zrodlo = std::make_shared<ListaPojazdowZrodlo>();
        // The same codes as in karta(), so that the events' codes have names to be found under.
        zrodlo->m_definicje = {{kStanKarty, QStringLiteral("Stan karty")},
                               {kStatusPojazdu, QStringLiteral("Status pojazdu")}};
        ustawZrodloPojazdow(zrodlo);
        // the page points at its card: the card lives as long as the shots
        static const KD::TRekEkran k = karta();
        auto *w = new TStronaSzczegolowKarty();
        w->resize(1240, 600);
        w->show();
        w->PokazKarte(k, TRekOpcjeROgol{}, zrodla());
        return w;
    });
}

} // namespace velmo
