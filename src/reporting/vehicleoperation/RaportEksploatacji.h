#pragma once

#include "core/DateTime.h"
#include "core/PomoceVL.h"
#include "core/TColor.h"
#include "core/ZdarzenieStare.h"
#include "events/PomoceEV.h"
#include "maps/CacheGeo.h"
#include "reporting/episodes/Obsl_ZmianyLiniWejsciowych.h"
#include "reporting/vehicleoperation/RaportEksploatacjiParametry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TODostepBDZ;
class TODrukowanieTekstowe;
class TOCacheDanychB;
class TOMapaWektorowa;
class TOObsl_DetekcjaTankowan;
class TOObsl_PrzekroczeniaPredkosci;
class TOObsl_ZmianyKierowcow;
class TOObsl_ZmianyLiniWejsciowych;
class TOObsl_ZmianyObszarow;
struct TRekDetekcjaObszarow;
struct TRekEpizodTankowania;
struct TRekPrzekroczenie;
struct TRekZapytanieAdresu;
struct TRekZmianaKierowcy;

// One row of the one-vehicle operation report. Kinds: 1 a segment with the ignition on at some
// events and off at others, 2 on at every event, 3 off at every event (a stay), 5 a refuelling,
// 6 a fuel drain, 7 a switching of watched lines, 8 ignition on, 9 ignition off, 10 the summary
// of the period. Every figure starts at its no-value mark (-1, -1.0); the references point into
// the event list and the detectors' results of the computation that made the row.
struct TRekWierszEksploatacji
{
    using Linie = std::array<std::int32_t, 32>; // index 0 = line 1
    static Linie brak()
    {
        Linie l;
        l.fill(-1);
        return l;
    }

    std::int32_t Rodzaj = 0;
    std::int32_t IdPojazdu = 0;
    const TRekZdarzenieStare *ZdarzenieStart = nullptr;
    const TRekZdarzenieStare *ZdarzenieKoniec = nullptr;
    std::int32_t IndeksStart = -1, IndeksKoniec = -1;
    const TRekEpizodTankowania *Tankowanie = nullptr;
    const TRekZmianaLinii *ZmianaLinii = nullptr;
    const TRekDetekcjaObszarow *ZmianaObszaru = nullptr;
    const TRekPrzekroczenie *Przekroczenie = nullptr;
    const TRekZmianaKierowcy *ZmianaKierowcy = nullptr;
    TRekAdresPozycji Adres;
    std::int32_t CzasTrwania = -1; // s
    std::int32_t Dystans = -1;     // m
    std::int32_t VSrednia = -1, VMax = -1, VMin = -1;
    std::int32_t IdObszaru = -1;
    QString NazwaObszaru; // 40
    std::int32_t CzasZaplonuWl = -1, CzasZaplonuWyl = -1;
    std::int32_t LiczbaZaplonuWl = -1, LiczbaZaplonuWyl = -1;
    Linie WeCzasWl = brak(), WeCzasWyl = brak(), WyCzasWl = brak(), WyCzasWyl = brak();
    Linie WeLiczbaWl = brak(), WeLiczbaWyl = brak(), WyLiczbaWl = brak(), WyLiczbaWyl = brak();
    double PaliwoStart = -1, PaliwoKoniec = -1;
    std::int32_t LiczbaTankowan = -1, LiczbaUbytkow = -1;
    double Zatankowano = -1, Ubyto = -1, ZuzytePaliwo = -1, Zuzycie100 = -1;
    std::int32_t PrzekroczenieV = 0; // km/h above the limit
    std::int32_t BrakiZasilania = 0;
    std::array<std::int32_t, 3> Kierowcy{};
    QString NazwyKierowcow; // 130, "; "-separated
};

// The 63 summary texts of one period for the "Ogólne" page (index 1..63; 0 unused).
struct TRekPodsumowanie
{
    QString NazwaOkresu;
    std::array<QString, 64> Teksty;
};

// One cell of the two summary tables or of the row table, as drawn, exported and printed.
struct TKomorkaEksploatacji
{
    QString Tekst;
    velmo::TColor Tlo = velmo::kKolorBialy;
    velmo::TColor Kolor = velmo::kKolorCzarny;
    bool Pogrubiona = false;
};

// The one-vehicle operation report: one vehicle's older events of a period cut into rows at its
// ignition switchings, refuellings, drains, watched line changes and, as asked, area, driver and
// speed-excess changes; the summary row; the summary texts of the "Ogólne" page and its two
// tables; the row table's titles, cells and colours; the ";"-separated export and the rows for
// the text printer. The window (TORaportEksploatacji) holds the controls and calls this.
class TRaportEksploatacji
{
public:
    enum Rodzaj : std::int32_t {
        Mieszany = 1,
        Praca = 2,
        Postoj = 3,
        Tankowanie = 5,
        Ubytek = 6,
        ZmianaLinii = 7,
        ZaplonWl = 8,
        ZaplonWyl = 9,
        Suma = 10
    };
    static constexpr int kWierszeOgolne = 30;
    static constexpr int kWierszeLicznikow = 13;
    // a first refuelling at or below this event index gets no consumption from the list's start
    static constexpr int kIndeksPierwszegoTankowania = 50;
    // above this many metres a segment gets its consumption per 100 km and a drive counts among
    // the summary's drives
    static constexpr int kMinDystansJazdy = 5000;

    TRaportEksploatacji();
    ~TRaportEksploatacji();
    TRaportEksploatacji(const TRaportEksploatacji &) = delete;
    TRaportEksploatacji &operator=(const TRaportEksploatacji &) = delete;

    // --- state ---
    std::int32_t IdPojazdu = -1;
    TDateTime Od = 0, Do = 0;
    bool PominBledne = true; // "Pomiń błędne pozycje"
    TRekParametryAnalizy Parametry;
    PomoceVL::Slownik Slownik; // lang/RaportEksploatacja.txt
    PomoceEV::TRekKonfiguracjaUrz Konfiguracja{};
    // ON and OFF names of lines 1..16: "n ON" / "n OFF" at creation, "n" after a vehicle choice
    std::array<QString, 16> NazwyWl, NazwyWyl;
    std::vector<std::unique_ptr<TRekWierszEksploatacji>> Wiersze;
    std::vector<TRekPodsumowanie> Podsumowania;
    TRekPodsumowanie Biezace;

    TODostepBDZ &Dostep() { return *m_dostep; }
    const std::vector<TRekZdarzenieStare> &Zdarzenia() const;
    TOObsl_DetekcjaTankowan &DetektorTankowan() { return *m_tankowania; }
    TOObsl_ZmianyLiniWejsciowych &DetektorLinii() { return *m_linie; }
    TOObsl_ZmianyObszarow &DetektorObszarow() { return *m_obszary; }
    TOObsl_ZmianyKierowcow &DetektorKierowcow() { return *m_kierowcy; }
    TOObsl_PrzekroczeniaPredkosci &DetektorPredkosci() { return *m_predkosci; }

    // --- what the report reaches outside, replaceable ---
    // Reverse geocoding of the rows' positions through the map server in one batch; its result as
    // TOMapaWektorowa.DekodujAdresy gives it. By default the report's own map-server client,
    // asked only while the map server is the address source and its address is configured (the
    // outside map program, the other source, does not exist here); null asks nobody.
    std::function<int(std::vector<TRekZapytanieAdresu> &)> DekodujAdresy;

    // The period from the window's "yy-mm-dd" and "hh:mm" texts ("20" + date, time + ":00");
    // false (period unchanged) when either moment is impossible.
    bool UstawOkres(QByteArrayView odData, QByteArrayView odCzas, QByteArrayView doData,
                    QByteArrayView doCzas);

    // While set the row table draws nothing (a computation is filling the rows).
    bool Obliczanie = false;

    // After a vehicle or a saved route was chosen: the line state names become "1".."16".
    void UstawNazwyStanowWybranych();

    // --- computing ---
    // "Wyznacz" after the window has cleared its advanced-periods box and refilled its period
    // list: the vehicle's device configuration, the rows (with the computing flag set, cleared
    // however the run ends), the summary texts and the shown summary (`okres` its period name).
    void Wyznacz(std::int32_t idPojazdu, const QString &okres = {});
    // Reads the vehicle's events of [Od, Do], runs the detectors and Oblicz; a failed reading is
    // told ("BladZdarz") and the computation goes on with what was read.
    void PobierzIOblicz(std::int32_t idPojazdu);
    // The refuel, line-change, area and driver detectors over the events already read.
    void WyznaczDetektory();
    // Every row again from the events already read (the speed detector runs here).
    void Oblicz();
    void ZwolnijWiersze() { Wiersze.clear(); }
    // The only-alarms filter: the summary row and the rows with a speed excess stay.
    void ZostawTylkoAlarmy();
    // The line-change detector again with the current masks (after "Parametry").
    void WyznaczZmianyLinii();
    // The summary row from the rows (appended) and the summary texts from it.
    void DodajPodsumowanie();
    void WypelnijPodsumowanie();
    // The current summary: the first one without advanced periods, else the named one.
    void WybierzPodsumowanie(const QString &nazwaOkresu);

    // The power-loss flag of an older record: the byte after its two fuel marks. No current
    // source sets it, so such events count 0 until one does.
    static constexpr std::size_t kOffsetBrakZasilania = 234;
    static bool BrakZasilania(const TRekZdarzenieStare &z)
    {
        return z.u8(kOffsetBrakZasilania) != 0;
    }

    // --- texts and colours ---
    QString Tekst(const char *klucz, const char *domyslny) const;
    QString NazwaKolumny(int kolumna) const; // 1..72
    // A column title as the 40-pixel header draws it: the text before the first blank, the next
    // word, and the rest (at 1, 13 and 25 pixels from the top).
    static QStringList LinieNaglowka(const QString &tytul);
    std::vector<int> KolumnyWidoczne() const; // column numbers shown, at least column 1
    QString TekstKomorki(const TRekWierszEksploatacji &w, int kolumna) const;
    velmo::TColor KolorTla(const TRekWierszEksploatacji &w, bool zaznaczony = false) const;
    velmo::TColor KolorTekstu(const TRekWierszEksploatacji &w, int kolumna) const;
    // Cells of the "Ogólne" tables: row 0 the header; 30 and 13 rows below it.
    TKomorkaEksploatacji KomorkaOgolne(int wiersz, int kolumna) const;
    TKomorkaEksploatacji KomorkaLicznikow(int wiersz, int kolumna) const;

    // --- export and print ---
    // The "Szczegóły" page: the titles of the shown columns and one line per row; the "Ogólne"
    // page: the general table, two empty lines, the lines table. Fields joined by ";", a field
    // holding ";", a quote or a line end quoted; cp1250, CR LF. Written whole or not at all.
    QByteArray TekstEksportuSzczegoly() const;
    QByteArray TekstEksportuOgolne() const;
    bool Eksportuj(const QString &plik, bool szczegoly, QString *blad = nullptr) const;
    // "Eksport danych do Ecell": the save dialog, then the page written whole with the wait
    // window shown; a file that cannot be written shows "ERROR2" and leaves no partial file.
    // False when cancelled or failed.
    bool EksportujDoPliku(bool szczegoly) const;
    // The rows of a page into the text printer (row 0 the headings).
    void DoWydruku(TODrukowanieTekstowe &druk, bool szczegoly) const;
    // The whole printout of a page after the print options were confirmed and the printer
    // started: the rows, the title ("dial8" or "tytdruk2" with the vehicle field's text), the two
    // dates ("20" + the window's date texts) and the colour choice.
    void UstawWydruk(TODrukowanieTekstowe &druk, bool szczegoly, const QString &pojazd,
                     const QString &odData, const QString &doData, bool wKolorze) const;

private:
    void budujWiersze();
    void przypiszObszaryKierowcow();
    void paliwoOdcinkow();
    void statystykiOdcinkow();
    void statystykiLinii(TRekWierszEksploatacji &w);
    void ilosciTankowan();
    void zuzycieMiedzyTankowaniami();
    void czasyLinii();
    void adresy();
    void przytnij1();
    void dystansMiedzyTankowaniami();
    void przytnij23();
    void obszaryZdarzen();
    std::int32_t licznik(const TRekZdarzenieStare &z) const;
    double srednia(std::size_t od, std::size_t doWl) const;

    std::unique_ptr<TODostepBDZ> m_dostep;
    std::unique_ptr<TOObsl_DetekcjaTankowan> m_tankowania;
    std::unique_ptr<TOObsl_ZmianyLiniWejsciowych> m_linie;
    std::unique_ptr<TOObsl_ZmianyObszarow> m_obszary;
    std::unique_ptr<TOObsl_ZmianyKierowcow> m_kierowcy;
    std::unique_ptr<TOObsl_PrzekroczeniaPredkosci> m_predkosci;
    std::unique_ptr<TOMapaWektorowa> m_mapa;      // created at the first lookup
    std::vector<TRekZmianaLinii> m_zmianyWierszy; // the line changes the rows were built from
};
