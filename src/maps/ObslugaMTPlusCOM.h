#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"
#include "platform/ProgramMapyZewnetrznej.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct TRekAdresPozycji;

// A stop that several positions form: its first and last time and the alarms raised inside it.
struct TSzczegolyPostojuMapy
{
    struct Alarm
    {
        bool Uzyty = false;
        TDateTime Czas = 0;
        QString Nazwa; // up to 40 characters
    };
    TDateTime Poczatek = 0;
    TDateTime Koniec = 0;
    std::array<Alarm, 10> Alarmy{};
};

// One entry of a position's input/output block: kind, sub-kind and its text.
struct TWpisWeWyMapy
{
    std::uint8_t Rodzaj = 0;
    std::uint8_t Podrodzaj = 0;
    QString Tekst;
};

// What the label of a vehicle (kind 3) or a single position (kind 5) shows, decoded by the caller
// from its state record where the position does not carry it.
struct TDanePojazduMapy
{
    const TRekZdarzenieStare *Stan = nullptr; // the state (kind 3) or the position (kind 5)
    TDateTime OstatnieDane = 0;               // kind 3: time of the vehicle's last data
    QString Nazwa;                            // kind 3: the vehicle's name
    std::int32_t Status = 0;                  // 1, 4 active; 2 standby; 3 SMS
    std::int32_t Satelity = 0;
    double Napiecie = 0;
    QString Kierowca;
    std::int32_t Obroty = 0;
    double Paliwo = 0;
};

// One object to place on the outside map. The members lie widest first, so that a month's route
// of them packs without padding.
struct TRekObiektMapyZew
{
    TDateTime Czas = 0;              // the key of the outside object
    std::array<double, 4> Odczyty{}; // two readings before, two after the episode
    std::shared_ptr<TSzczegolyPostojuMapy> SzczegolyPostoju; // the first position of a merged stop
    // Kinds 3 and 5: what the vehicle labels show (kept aside, so that the route objects stay small).
    std::shared_ptr<TDanePojazduMapy> Pojazd;
    std::vector<TWpisWeWyMapy> WeWy; // at most 16 entries
    std::int32_t Rodzaj = 0; // 1 telemetry position, 3 tracked vehicle, 5 single position, 6 route point
    std::int32_t Kurs = 0;
    std::int32_t Predkosc = 0;         // 0 inside a stop
    std::int32_t RodzajTankowania = 0; // 0 none, 1 refuel, 2 loss
    std::int32_t Wejscia = 0;          // bit 15: ignition
    std::int32_t Alarmy = 0;           // bits 1..7
    int Zrodlo = -1;                   // index of the source position or row
    std::int16_t SzerokoscDDMM = 0, SzerokoscUlamek = 0;
    std::int16_t DlugoscDDMM = 0, DlugoscUlamek = 0;
    bool Postoj = false;

    double Szerokosc() const;
    double Dlugosc() const;
    // Set for the vehicle layers: both latitude words non-zero and the longitude not 0 and 2.
    bool UstawionaPojazdu() const;
    // Set for the route and geocoding layers: any word non-zero.
    bool UstawionaTrasy() const;
};

// An address result of the outside program: the object's time, three name parts, the full text.
struct TRekAdresObiektu
{
    double Klucz = 0;
    QString Czesc1, Czesc2, Czesc3; // 64 each
    QString PelnyAdres;             // 250
};

// A request of an address list, in ascending key order.
struct TRekZadanieAdresu
{
    double Klucz = 0;
    double Szerokosc = 0, Dlugosc = 0;
    QString Czesc1, Czesc2, Czesc3;
    QString PelnyAdres;
};

// A row of a tracking window as the outside map shows it (decoded by that window).
struct TWierszSledzeniaMapy
{
    TRekZdarzenieStare Stan;
    TDateTime OstatnieDane = 0;
    QString Nazwa;
    std::int32_t Status = 0;
    std::int32_t Satelity = 0;
    double Napiecie = 0;
    QString Kierowca;
    std::vector<TWpisWeWyMapy> WeWy;
};

// A refuel or loss episode at a position index of the analysis list.
struct TEpizodTankowaniaMapy
{
    int Indeks = 0;
    std::int32_t Rodzaj = 1;
    std::array<double, 4> Odczyty{};
};

namespace velmo {
// The stop analysis the map layer uses (speed threshold 3, minimum 5 minutes, ignition-only off):
// for each position whether it lies inside a stop. The report layer installs it at start-up;
// without it no position is a stop.
using WyznaczaniePostojowMapy = std::function<std::vector<bool>(const std::vector<TRekZdarzenieStare> &)>;
void ustawWyznaczaniePostojowMapy(WyznaczaniePostojowMapy f);
std::vector<bool> wyznaczPostojeMapy(const std::vector<TRekZdarzenieStare> &pozycje);
// The refuel detection of a device over an analysis list; without it no refuels.
using WykrywanieTankowanMapy = std::function<std::vector<TEpizodTankowaniaMapy>(
        std::int32_t idPojazdu, const std::vector<TRekZdarzenieStare> &)>;
void ustawWykrywanieTankowanMapy(WykrywanieTankowanMapy f);
} // namespace velmo

// The outside map program's module: prepares objects from the callers' data, places them on the
// layers "Jazda" and "Pojazdy", docks the outside window beside the caller, and runs reverse
// geocoding through a second, hidden instance. It talks to the program only through the platform
// interface, so on this system every display operation ends quietly and geocoding gives nothing.
class TOObslugaMTPlusCOM : public QObject
{
    Q_OBJECT
public:
    explicit TOObslugaMTPlusCOM(QObject *parent = nullptr);
    ~TOObslugaMTPlusCOM() override;

    // Screen geometry the docking uses (the program sets it from its screens; tests fix it).
    struct Ekran
    {
        int DolOknaGlownego = 0; // bottom edge of the main window
        int GoraPaskaZadan = 0;  // top edge of the taskbar
        int Szerokosc = 0;       // screen width
    };
    Ekran Geometria;
    // The setting InterpretowacPrzerweJakoSMS (minutes; below 1 off).
    int PrzerwaJakoSMS = 0;
    QString SkrAkt = QStringLiteral("AKT");
    QString SkrCzuw = QStringLiteral("CZU");
    // The clock of the ages of last data; tests fix it.
    static void ustawZegar(std::function<TDateTime()> zegar);

    void DataModuleCreate();

    // --- preparations ---
    void PrzygotujPozycje(std::int32_t idPojazdu, const std::vector<TRekZdarzenieStare> &pozycje,
                          int ostatni, int pierwszy, const std::vector<TRekZdarzenieStare> &analiza);
    const std::vector<TRekObiektMapyZew> &PrzygotujPozycjeTrasy(std::int32_t idPojazdu,
                                                               const std::vector<TRekZdarzenieStare> &pozycje,
                                                               int ostatni, int pierwszy);
    void PrzygotujJednaPozycje(std::int32_t idPojazdu, const std::vector<TRekZdarzenieStare> &pozycje,
                               int indeks, const std::vector<TRekZdarzenieStare> &analiza);
    void PrzygotujPojazdySledzenia(const std::vector<TWierszSledzeniaMapy> &wiersze);
    std::vector<TRekObiektMapyZew> &Obiekty() { return m_obiekty; }

    // --- display ---
    void PokazPojazdySledzenia(const QRect &okno);
    void PokazPojazdy(const QRect &okno, bool wRaporcie);
    void PokazTrase(const QRect &okno, bool wRaporcie, bool etykiety, bool etykietyAlarmow,
                    bool ikonyKierunku, bool ikonyPostojow, int minZmianaKursu);
    void UstawWidok(int zoom, double dlugosc, double szerokosc);
    void DokujWRaporcie(QObject *raport, int gora, int wysokosc);
    void Rozlacz();
    bool Polaczony() const { return m_polaczony; }
    // Connects when not connected yet; false when the program is not there.
    bool SprobujPolaczyc();
    int LicznikBledow() const { return m_bledy; }

    // --- geocoding ---
    void DekodujAdresyObiektow(std::vector<TRekAdresObiektu> &wyniki, bool usunPowtorzenia,
                               int minZmianaKursu);
    void AdresPozycji(std::int16_t szerDDMM, std::int16_t szerUlamek, std::int16_t dlDDMM,
                      std::int16_t dlUlamek, TRekAdresPozycji &wynik);
    void UzupelnijAdresy(std::vector<TRekZadanieAdresu> &zadania);
    static void ZwolnijListe(std::vector<TRekAdresObiektu> &lista) { lista.clear(); }
    static void ZwolnijListeZadan(std::vector<TRekZadanieAdresu> &lista) { lista.clear(); }

    // Whether address decoding in tracking windows is on for this run (switched off when the
    // geocoding instance cannot be created at start).
    static bool DekodowanieWSledzeniu();
    static void UstawDekodowanieWSledzeniu(bool on);

    static int IkonaKierunku(int kurs);
    // The age of the last data as the vehicle labels show it.
    static QString WiekDanych(TDateTime ostatnie, TDateTime teraz);
    static QString TekstCzasu(TDateTime t); // "yy-mm-dd hh:mm"

private:
    void Polacz();
    void DokujPodOknemGlownym();
    void DokujObok(const QRect &okno, bool wRaporcie);
    void Zeruj();
    void ZwolnijObiekty() { m_obiekty.clear(); }
    void ScalPostoje(bool zAlarmami, std::size_t pierwszyPostoj = 0);
    void bladWyswietlania();
    int warstwaPojazdy();
    int warstwaJazda();
    bool utworzGeokodowanie();
    void zwolnijGeokodowanie();
    int warstwaGeokodowania(const QString &nazwa, int rodzaj);
    static QString tekstyWeWy(const std::vector<TWpisWeWyMapy> &w);

    std::vector<TRekObiektMapyZew> m_obiekty;
    bool m_polaczony = false;
    int m_kolekcja = 0; // layer collections: the connection itself stands for them here
    int m_warstwaJazda = 0;
    int m_warstwaPojazdy = 0;
    bool m_geokodowanie = false;
    bool m_zajety = false;
    int m_bledy = 0;
    QObject *m_raport = nullptr;
    int m_raportGora = 0, m_raportWysokosc = 0;
};

// The instance created at start-up (the operation report makes one more of its own).
inline TOObslugaMTPlusCOM *OObslugaMTPlusCOM = nullptr;
