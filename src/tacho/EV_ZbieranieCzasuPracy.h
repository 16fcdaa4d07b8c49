#pragma once
// "Wyznacz" of the working-time report from device events up to the collected event list,
// without widgets: the checks and the period cut, the download of the chosen vehicles on queue 1,
// and after it the reading that ends with the driver's (or the group's) events in the report's
// event reader. The window (TOEV_RaportCzasuPracy) owns one TZbieranieCzasuPracy, keeps its
// inputs in step with its controls, carries out what the window side (TOknoZbierania) is asked,
// and continues from Zebrano with the intervals, summaries, charts and limits.
#include "core/DateTime.h"
#include "events/EV_Odczyt.h"
#include "tacho/EV_ZdarzeniaKierowcy.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TRekOpcjeRTar;

namespace velmo {
class OperationReportOptions;
}

namespace czas_pracy {

inline constexpr char kUwaga[] = "Uwaga";
inline constexpr char kNiepoprawnyZakres[] = "Niepoprawny zakres dat";
inline constexpr char kWybierzKierowce[] = "Proszę wybrać kierowcę";
inline constexpr char kWybierzPojazdy[] = "Proszę wybrać zbiór analizowanych pojazdów";
inline constexpr char kOpisPobierania[] = "Czas pracy";
inline constexpr int kKolejkaPobierania = 1;
inline constexpr int kDniPrzedOkresem = 2; // downloaded before the from day
inline constexpr int kMarginesOdczytu = 2; // days read on each side of the period

// The period as the four controls hold it: from date and time, to date and time (the date parts
// whole days, the time parts fractions of a day).
struct TOkresCzasuPracy
{
    TDateTime OdD = 0, OdT = 0, DoD = 0, DoT = 0;
    TDateTime Od() const { return OdD + OdT; }
    TDateTime Do() const { return DoD + DoT; }
    friend bool operator==(const TOkresCzasuPracy &, const TOkresCzasuPracy &) = default;
};

// The event download queue (TOEventyToLocalCache::DodajZadanie by default, see KolejkaGlobalna).
class TKolejkaZdarzen
{
public:
    virtual ~TKolejkaZdarzen() = default;
    virtual void DodajZadanie(const QByteArray &pojazdy, std::int32_t dzienOd, std::int32_t dzienDo,
                              TDateTime poczatek, TDateTime koniec, std::uint8_t tryb,
                              bool przelicz, std::function<void()> poZakonczeniu,
                              const QString &opis, int kolejka)
            = 0;
};
// OEventyToLocalCache; while it does not exist the callback runs at once.
std::shared_ptr<TKolejkaZdarzen> KolejkaGlobalna();

// How the step after a run's download ended.
enum class TWynikZbierania {
    Zebrano,           // the event list is ready (empty when no vehicle of the driver was found)
    BrakPojazdowGrupy, // group page, no vehicle of the group: the run ends without a message
    NiepoprawnyZakres, // "Niepoprawny zakres dat" after the second cut
    BrakKierowcy,      // "Proszę wybrać kierowcę"
};

// What a run asks of its window. Every method does nothing by default.
class TOknoZbierania
{
public:
    virtual ~TOknoZbierania() = default;
    // A message box with the caption (always "Uwaga").
    virtual void Komunikat(const QString &tekst, const QString &tytul) { (void)tekst, (void)tytul; }
    // "Lista pojazdów", "Wyznacz" and "Przelicz" disabled while a run is busy, enabled after.
    virtual void Zajety(bool zajety) { (void)zajety; }
    // The page "Podsumowanie" made active.
    virtual void PokazPodsumowanie() {}
    // The period changed (the end cut to now, the start rounded): the controls take Okres.
    virtual void OkresZmieniony() {}
    // "Przelicz" unticked (Przelicz is false now); with `zSerwera` "Z serwera" too.
    virtual void OdznaczPrzelicz(bool zSerwera) { (void)zSerwera; }
    // No vehicle of the driver: "Przelicz" hidden and unticked, the controls laid out again.
    virtual void UkryjPrzelicz() {}
    // The shared bar window set to one stage unless it is showing (hidden at the run's end).
    virtual void PasekJednegoEtapu() {}
    // The hourglass cursor on, and off at the end of the reading.
    virtual void Kursor(bool zajety) { (void)zajety; }
    // The step after the download is over: with Zebrano the window continues with the event list
    // (Zdarzenia) for the page the run was made for (Grupowo); otherwise it only ends the run
    // (cursor, bar).
    virtual void Zebrano(TWynikZbierania wynik) { (void)wynik; }
};

class TZbieranieCzasuPracy
{
public:
    // What "Wyznacz" came to.
    enum class TStart {
        Pobieranie,        // queued; the step after the download follows in the queue's callback
        BezPobierania,     // nothing to download: the step after the download has already run
        Zajety,            // a run is busy (its controls are disabled): nothing done
        NiepoprawnyZakres, // "Niepoprawny zakres dat"
        BrakKierowcy,      // "Proszę wybrać kierowcę"
        BrakPojazdow,      // "Proszę wybrać zbiór analizowanych pojazdów"
    };

    TZbieranieCzasuPracy();
    ~TZbieranieCzasuPracy();
    TZbieranieCzasuPracy(const TZbieranieCzasuPracy &) = delete;
    TZbieranieCzasuPracy &operator=(const TZbieranieCzasuPracy &) = delete;

    // --- the inputs, kept by the window in step with its controls ---
    std::int32_t IdKierowcy = 0;   // > 0 when a driver is chosen
    std::vector<TWpisGrupy> Grupa; // "Limity grupowe"
    ListaPojazdowKierowcy PojazdyKierowcy;
    std::vector<std::int32_t> WybranePojazdy; // "Wybierz pojazdy"
    TOkresCzasuPracy Okres;
    bool Przelicz = false;
    // The page "Limity grupowe" is active. A run keeps the value it was started with, so that
    // the callback collects for the page whose checks it passed.
    bool Grupowo = false;

    // --- what the run needs from outside, replaceable for tests ---
    void UstawOkno(TOknoZbierania *okno) { m_okno = okno; }
    void UstawKolejke(std::shared_ptr<TKolejkaZdarzen> kolejka) { m_kolejka = std::move(kolejka); }
    void UstawNazwy(std::shared_ptr<TNazwyZbierania> nazwy) { m_nazwy = std::move(nazwy); }
    // The cached days (by default TOEV_Odczyt::WczytajZCache of a reader of the run's own).
    void UstawCzytnik(TCzytnikDni czytnik) { m_czytnik = std::move(czytnik); }
    void UstawPostep(TPostepZbierania *postep) { m_postep = postep; }
    using TZegar = std::function<TDateTime()>;
    void UstawZegar(TZegar zegar) { m_zegar = std::move(zegar); }
    // The working-time options the window's dialog holds ("Zaokrąglaj zakres do pełnych
    // tygodni"); without them the option is off.
    void UstawOpcje(const TRekOpcjeRTar *opcje) { m_opcje = opcje; }
    TNazwyZbierania &Nazwy() { return *m_nazwy; }

    // --- the driver's vehicles ---
    // The driver's vehicle list rebuilt from his vehicle entries (a picked driver, FormShow).
    void OdswiezPojazdyKierowcy();
    // The group's union (the group picker).
    void OdswiezPojazdyGrupy();
    // "Lista pojazdów".
    QStringList LiniePojazdow();
    // The download vehicle text of the chosen vehicles.
    QByteArray ListaSN();

    // --- the run ---
    // "Wyznacz": the end cut to now; the checks, each with its message; the controls disabled;
    // the chosen vehicles downloaded from (from day - 2) to the to day on queue 1 with the caption
    // "Czas pracy" and the recompute flag; "Przelicz" unticked. Without a vehicle text the step
    // after the download runs at once.
    TStart Wyznacz();
    // From "Wyznacz" until the callback, and again while the step after the download and the
    // window's continuation run (a second "Wyznacz" is refused in both).
    bool Zajety() const { return m_zajety || m_zbiera; }
    // The queue's callback: the step after the download (the controls enabled, the widened search,
    // the rounding to full weeks, the paths without vehicles, the second cut, the operation
    // options, the driver check, the reading with a margin of 2 days), then Zebrano.
    void PoPobraniu();
    // The run's page (Grupowo as "Wyznacz" found it).
    bool RunGrupowy() const { return m_grupowoRunu; }

    // --- the results ---
    // The report's event reader; its list holds the collected records.
    TOEV_Odczyt &Odczyt() { return m_odczyt; }
    ListaZdarzen &Zdarzenia() { return m_odczyt.Zdarzenia; }
    // The distance source of the operation report's options read at the last run (1 GPS,
    // 2 odometer, 3 tachograph), for the intervals and summaries.
    int ZrodloDystansu() const;
    const velmo::OperationReportOptions *OpcjeOperacyjne() const { return m_opcjeOper.get(); }

private:
    TOknoZbierania &okno();
    TUslugiZbierania uslugi();
    TDateTime teraz() const;
    bool zaokraglaj() const;
    // The end at now when it lies in the future; true when it was cut.
    bool przytnijKoniec();
    void zakoncz(TWynikZbierania wynik);

    TOknoZbierania *m_okno = nullptr;
    std::shared_ptr<TKolejkaZdarzen> m_kolejka;
    std::shared_ptr<TNazwyZbierania> m_nazwy;
    TCzytnikDni m_czytnik;
    TPostepZbierania *m_postep = nullptr;
    TZegar m_zegar;
    const TRekOpcjeRTar *m_opcje = nullptr;

    TOEV_Odczyt m_odczyt;
    // the reader of the vehicles' days, apart from the report's reader so that a run that ends
    // early leaves the last collected list as it was
    TOEV_Odczyt m_odczytDni;
    std::unique_ptr<velmo::OperationReportOptions> m_opcjeOper;
    bool m_zajety = false;
    bool m_zbiera = false; // the step after the download (and the window's continuation from
                           // Zebrano) runs
    bool m_grupowoRunu = false;
    // the queue's callback may come after the window is gone: it holds only a weak reference
    std::shared_ptr<TZbieranieCzasuPracy *> m_zywy;
};

} // namespace czas_pracy
