#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "costs/RpPalOpcje.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TRekBXML_FakTank;
struct TRekBXML_GrafikPoj;
class TOBXML_FakTank;
class TOBXML_GrafikPoj;
class TOCacheLicznikiPoj;
class TOCacheUwag;

// One row of the page "Zużycie paliwa z faktur": an invoice (kind 1), a refuelling the device
// detected (kind 2) or the page's summary (kind 3). Amounts in hundredths, counters in tenths of a
// litre, odometers and distances in metres; a colour of 0 is none.
struct TRekWierszZP
{
    std::int32_t Rodzaj = 0;
    TDateTime Czas = 0;
    const TRekBXML_FakTank *Faktura = nullptr;
    std::int32_t Licznik = 0;
    std::int32_t Dystans = 0;
    std::int32_t LicznikPaliwa = 0;
    double Litry = 0;
    std::int32_t Koszt = 0;
    std::int32_t ZuzycieCAN = 0;
    double Zuzycie = 0;         // L/100 km
    double KosztKm = 0;         // hundredths per km
    double ZuzycieCANNa100 = 0; // tenths of a litre per 100 km
    std::int32_t LitrySystem = 0;
    std::int32_t RoznicaLitrow = 0;
    velmo::TColor KolorPary = 0;
    velmo::TColor Rozbieznosc = 0;
    double LitryFaktur = 0;
    std::int32_t WartoscFaktur = 0;
    QString Waluta;
    QString Uwaga;
    velmo::TColor KolorUwagi = 0, TloUwagi = 0;
};

// One cost of the page "Szczegóły": a refuelling invoice (service 1) or a done service of the
// schedule (service 2).
struct TRekWierszKP
{
    std::int32_t Rodzaj = 1;
    std::int32_t Usluga = 0;
    TDateTime Czas = 0;
    QString NazwaPojazdu;
    const TRekBXML_FakTank *Faktura = nullptr;
    const TRekBXML_GrafikPoj *Wpis = nullptr;
    std::int32_t IdPojazdu = 0;
    std::int32_t Koszt = 0;
    QString Waluta;
    std::int32_t Licznik = 0;
    QString Uwaga;
    velmo::TColor KolorUwagi = 0, TloUwagi = 0;
};

// One row of the page "Podsumowanie": kind 2 per vehicle, currency and service, 3 per vehicle
// and currency, 4 all vehicles per currency and service, 5 all vehicles per currency, 6 one cost
// shown under an opened kind-2 row (`Szczegol` is its position in the detail list).
struct TRekPodsumKP
{
    std::int32_t Rodzaj = 0;
    std::int32_t Usluga = 0;
    QString NazwaPojazdu;
    std::int32_t IdPojazdu = 0;
    std::int32_t Koszt = 0;
    QString Waluta;
    double SredniKoszt = 0;    // hundredths per km
    double SrednieZuzycie = 0; // L/100 km
    std::int32_t PierwszyLicznik = 0, OstatniLicznik = 0;
    std::int32_t Dystans = 0;
    double Litry = 0;
    std::int32_t Szczegol = -1;
};

// The computation of the cost report "Raport kosztów" (the window TORaportPaliwowy calls it): the
// fuel use between full-tank invoices of one vehicle with the refuellings its device detected,
// and the vehicles' costs with their summaries, in the order Oblicz gives, and the cell texts and
// colours of the three grids. The tables, the odometer cache and the note cache belong to the
// window; the rows belong to this object and point into the tables, so they are emptied whenever
// a table is reloaded (Oblicz does it first).
class TRaportPaliwowyLogika
{
public:
    // The report state the window keeps: the period's first and last day (00:00), the chosen
    // vehicle (id, SN, consumption norm in tenths of a litre per 100 km, 0 none), the ids of the
    // chosen vehicles joined by "," and their SNs.
    TDateTime Pierwszy = 0, Ostatni = 0;
    std::int32_t IdPojazdu = 0, SNPojazdu = 0;
    std::int32_t Norma = 0;
    QString ListaPojazdow;
    std::vector<std::int32_t> ZbiorSN;
    TRekRpPalOpcje Opcje;
    // the summary page's sort: a column id and the direction
    int KolumnaSortowania = 0;
    bool Malejaco = false;

    // --- what the computation needs from outside, replaceable for tests ---
    // The names and ids of vehicles (TOCacheDanychB by default).
    std::function<QString(std::int32_t sn)> NazwaPojazduZSN;
    std::function<std::int32_t(std::int32_t sn)> IdPojazduZSN;
    std::function<QString(std::int32_t id)> NazwaPojazdu;
    // Fills the cache's waiting entries of the vehicles and days (the cache's Uzupelnij by
    // default); the computation asks again afterwards whether any still waits.
    std::function<void(const QString &pojazdy, std::int64_t od, std::int64_t do_)> Uzupelnij;
    // Both tables are read from their files first (off for tests that fill them in memory).
    bool WczytujTabele = true;

    TRaportPaliwowyLogika(TOBXML_FakTank &faktury, TOBXML_GrafikPoj &grafik,
                          TOCacheLicznikiPoj &cache, TOCacheUwag *uwagi = nullptr);
    ~TRaportPaliwowyLogika();

    // The whole computation: the rows of the three pages, the cache filled when entries wait,
    // distances and consumption once nothing waits, the summaries, the summary row, the notes and
    // the summary page sorted.
    void Oblicz();
    // Empties the three row lists (a vehicle chosen anew).
    void Wyczysc();

    // Before a computation (after the table refreshes): the cache entries of every invoice row
    // and every cost detail row the previous computation showed are set waiting, and when the
    // cache then has waiting entries of the chosen vehicles in the period widened by a day, they
    // are filled (Uzupelnij).
    void OznaczIUzupelnij();

    const std::vector<std::unique_ptr<TRekWierszZP>> &WierszeZP() const { return m_zp; }
    const std::vector<std::unique_ptr<TRekWierszKP>> &WierszeKP() const { return m_kp; }
    const std::vector<std::unique_ptr<TRekPodsumKP>> &Podsumowania() const { return m_pods; }
    TRekWierszZP *WierszZP(int i) { return m_zp[std::size_t(i)].get(); }
    TRekWierszKP *WierszKP(int i) { return m_kp[std::size_t(i)].get(); }

    // The summary page sorted by a column (kind-6 rows removed first). Pressing the same column
    // again reverses the direction (KliknijNaglowek); Sortuj keeps the kept column and direction.
    void SortujPodsumowanie();
    void KliknijNaglowek(int kolumna);
    // Opens a kind-2 row of service 1 or 2 (its costs as kind-6 rows below it) or closes it;
    // false when the row is none of those.
    bool OtworzWiersz(int pozycja);

    // The cells of the three grids by column id and row (0 the header, 1.. the rows).
    void TekstKomorkiZP(int kolumna, int wiersz, TKomorkaDruku &k) const;
    void TekstKomorkiKP(int kolumna, int wiersz, TKomorkaDruku &k) const;
    void TekstKomorkiKPPods(int kolumna, int wiersz, TKomorkaDruku &k) const;
    // The service text of a detail row ("Tankowanie: 50.0L ON", a service's description).
    static QString TekstUslugi(const TRekWierszKP &w);

    static constexpr int kKolumnyZP = 13, kKolumnyKP = 7, kKolumnyKPPods = 7;
    static const velmo::TColor kKoloryPar[4];
    static constexpr velmo::TColor kTloNaglowka = velmo::kolorRGB(242, 0, 71);
    static constexpr velmo::TColor kTloZP = velmo::kolorRGB(255, 251, 240);
    static constexpr velmo::TColor kTloPodsumowaniaZP = velmo::kolorRGB(229, 248, 204);
    static constexpr velmo::TColor kTloKPTankowanie = velmo::kolorRGB(235, 251, 245);
    static constexpr velmo::TColor kTloKPUsluga = velmo::kolorRGB(255, 251, 240);
    static constexpr velmo::TColor kTloPods6Usluga = velmo::kolorRGB(250, 246, 235);
    static constexpr velmo::TColor kTloPods = velmo::kolorRGB(246, 242, 231);
    static constexpr velmo::TColor kCzerwony = velmo::kolorRGB(255, 0, 0);
    static constexpr velmo::TColor kZolty = velmo::kolorRGB(255, 255, 0);

    // The steps of the first page, public for the tests of each step.
    void WierszeFaktur();        // A
    void WierszeTankowan();      // B
    int ZnajdzPare(int i) const; // C: the pair's position, -1 for none
    void ParujTankowania();      // D
    void SumujMiedzyPelnymi();   // E
    void LicznikiFaktur();       // F
    void LiczZuzycie();          // G
    void WierszPodsumowania();   // H
    void WierszeKosztow();
    void LicznikiKosztow();
    void PodsumowaniaKosztow();

private:
    bool czyOczekujace() const;
    void stronaZP();
    void uwagi();
    bool czyWyrozniony(TDateTime czas) const;
    static void naglowek(TKomorkaDruku &k, const char *tekst);

    TOBXML_FakTank &m_faktury;
    TOBXML_GrafikPoj &m_grafik;
    TOCacheLicznikiPoj &m_cache;
    TOCacheUwag *m_uwagi;
    std::vector<std::unique_ptr<TRekWierszZP>> m_zp;
    std::vector<std::unique_ptr<TRekWierszKP>> m_kp;
    std::vector<std::unique_ptr<TRekPodsumKP>> m_pods;
};
