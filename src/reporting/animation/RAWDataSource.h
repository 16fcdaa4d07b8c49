#pragma once

#include "core/DateTime.h"
#include "core/PozycjaRAW.h"
#include "core/ZdarzenieStare.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOEV_Odczyt;

// The summary of a route or of a part of it, shown under the route animation's detail grid.
struct TRouteInfo
{
    TDateTime Od = 0, Do = 0;
    QString LokalizacjaOd, LokalizacjaDo;
    std::int32_t Dystans = 0;       // metres
    std::int32_t ZanikLicznika = 0; // metres driven with the odometer signal lost
    double ZuzyciePaliwa = 0, ZuzyciePaliwaCAN = 0;
    double SrednieZuzycie = 0, SrednieZuzycieCAN = 0; // L/100 km
    TDateTime CzasTrwania = 0, CzasJazdy = 0, CzasPostojow = 0;
    double SredniaPredkosc = 0; // km/h
    double Zatankowano = 0, Ubylo = 0;
    std::int32_t LiczbaTankowan = 0, LiczbaUbytkow = 0;
    std::int32_t AdBlueOd = 0, AdBlueDo = 0, LiczbaTankowanAdBlue = 0, ZuzycieAdBlue = 0,
                 TankowanieAdBlue = 0;
};

// The AdBlue figures of a part, in the order of their fields of TRouteInfo.
struct TWynikAdBlue
{
    std::int32_t PoziomOd = 0, PoziomDo = 0, LiczbaTankowan = 0, Zuzycie = 0, Zatankowano = 0;
};

// The positions of one vehicle over the period of the route animation, in time order, as older
// event records; every view of the window (the map page, the grid, the time bar) reads them from
// here by index. It also has the period's full events downloaded into the day cache and read back
// for the route summary, and tells its window when they are there.
class TRAWDataSource : public QObject
{
    Q_OBJECT
public:
    // The value ids of the grid columns, the single position and the charts.
    enum Dana : int {
        Czas = 0,
        KodStanu = 1,
        Wejscia = 2,
        Kierowca1 = 3,
        Satelity = 4,
        Predkosc = 5,
        Napiecie = 6,
        Bajt7 = 7,
        Paliwo = 8,
        Temperatura1 = 9,
        Temperatura2 = 10,
        Obroty = 11,
        Licznik = 12,
        Adres = 13,
        AdBlue = 14,
        Temperatura3 = 15,
        Temperatura4 = 16,
        TemperaturaSilnika = 17,
        Temperatura5 = 18,
        Temperatura6 = 19,
        Kierowca2 = 20,
        Os1 = 21,
        Os5 = 25,
        AkcelerometrX = 26,
        AkcelerometrY = 27,
        AkcelerometrZ = 28,
        AkcelerometrXYZ = 29
    };

    explicit TRAWDataSource(QObject *parent = nullptr);
    ~TRAWDataSource() override;

    std::int32_t SNPojazdu = 0;
    TDateTime Od = 0, Do = 0;
    // the period's full events after the queued download
    std::unique_ptr<TOEV_Odczyt> CzytnikZdarzen;
    // the position reader's own fields: the vehicle id and the period asked for
    std::int32_t IdPojazdu = 0;
    TDateTime PozycjeOd = 0, PozycjeDo = 0;
    // raised after the full events have been read back
    std::function<void()> OnWczytane;

    // --- what the source asks of the rest of the program, replaceable for tests ---
    // the route positions of a vehicle (GetZdarzeniaBin7); a result other than 0 keeps what came
    std::function<int(std::int32_t id, TDateTime od, TDateTime do_,
                      std::vector<TRekPozycjiRAW> &lista)>
            PobierzPozycje;
    // queues the download of the full events of the vehicles' days (queue, caption), calling
    // `gotowe` on the GUI thread when done
    std::function<void(const QByteArray &pojazdy, std::int32_t dzienOd, std::int32_t dzienDo,
                       std::function<void()> gotowe, const QString &opis, int kolejka)>
            KolejkujPobranie;

    // The thinning gap in seconds by the period's length rounded to whole days: 0 up to 3 days,
    // 15 up to 7, 60 beyond.
    static int OdstepPrzerzedzenia(TDateTime od, TDateTime do_);
    // Keeps of the raw positions those more than `odstep` whole seconds after the last kept one
    // (the first always; with 0 a repeated time is dropped) and converts them.
    void DodajPozycje(const std::vector<TRekPozycjiRAW> &surowe, int odstep);

    // Loads the positions (the previous ones and the full events dropped at once) and queues the
    // download of the full events of days Int(od) - 2 .. Int(do_).
    void Wczytaj(std::int32_t idPojazdu, TDateTime od, TDateTime do_);
    // The download's callback: reads the cached days into CzytnikZdarzen, then OnWczytane.
    void ZdarzeniaPobrane();

    const std::vector<TRekZdarzenieStare> &Pozycje() const { return m_pozycje; }
    const TRekZdarzenieStare &Pozycja(int i) const { return m_pozycje[std::size_t(i)]; }
    int Liczba() const { return int(m_pozycje.size()); }

    // The index of the position at a time; without an exact match the index the binary search
    // probed last, always inside the list (0 for an empty one).
    int IndeksCzasu(TDateTime t) const;
    // The first position whose time is not before t; -1 when none is that late.
    int PierwszaNieWczesniej(TDateTime t) const;

    // The grid's value of a position and a value id; the integer 0 past the list.
    QVariant Wartosc(int rekord, int dana) const;
    // The same rules for one position (the detail grid), which gives texts for the state and the
    // inputs and the address; the integer 0 for every id without a position.
    QVariant WartoscPojedyncza(const TRekZdarzenieStare *pozycja, int dana) const;
    // The speed and engine-speed values (Predkosc, Obroty) of a position without the variant:
    // the route's texts read them for every position.
    static int PredkoscPozycji(const TRekZdarzenieStare &p) { return int(p.Predkosc()); }
    static int ObrotyPozycji(const TRekZdarzenieStare &p)
    {
        const int state = p.Stan2();
        return (state == 1 || state == 3) && p.OBR() > 0 ? p.OBR() : 0;
    }

    // --- the route summary ----------------------------------------------------------------------
    // The summary of positions start .. end (start -1: 0, end -1: the last). Fewer than two
    // positions give zeros with both times now.
    void PodsumujTrase(int start, int end, TRouteInfo &wynik) const;
    // From the full events of the part's span (none held: zeros): the AdBlue figures and the
    // metres driven with the odometer signal lost.
    TWynikAdBlue PoliczAdBlue(int start, int end) const;
    std::int32_t PoliczZanikLicznika(int start, int end) const;
    // The full events si .. ei of a part: si the first not before the start position's time, ei
    // the first after the end position's time (the last event when none is); false without any.
    bool ZakresZdarzen(int start, int end, int &si, int &ei) const;
    // The fuel value (id Paliwo) of a position, the number the summary counts with.
    double PaliwoPozycji(int indeks) const;

    // One line per position: "date time,latitude,longitude,names of the active inputs". False
    // (and `blad` says why) when the file could not be written.
    bool EksportujCSV(const QString &plik, QString *blad = nullptr) const;

    // The names of the filled entries of a position's input block (cp1250 bytes).
    static std::vector<QByteArray> NazwyWejsc(const TRekZdarzenieStare &pozycja);

private:
    QVariant wartosc(const TRekZdarzenieStare &p, int dana) const;

    std::vector<TRekZdarzenieStare> m_pozycje;
    // a download finished for an earlier load is not this one's
    std::uint64_t m_numerWczytania = 0;
};
