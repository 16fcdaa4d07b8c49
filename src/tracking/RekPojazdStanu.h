#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/ZdarzenieStare.h"
#include "server/StanyPojazdow.h"
#include "server/ZrodloPojazdow.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class TOObsl_Obszary;
class TOWarstwaBaz;
struct TRekZapytanieAdresu;

// One vehicle of the fleet state windows: what the vehicle base names it, what its device last
// reported and the figures worked out from its tail.
struct TRekPojazdStanu
{
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    QString Nazwa;                    // up to 60 characters
    std::array<QString, 4> Kategorie; // names of the four category ids, 60 each
    TDateTime OstatniRaport = 0;      // 0: nothing reported yet
    std::int32_t OstatniPostoj = -1;  // minutes; -1 not computed
    std::int32_t CzasPracy = -1;      // minutes; -1 not computed
    TDateTime StartPracy = -1.0;      // -1: none
    std::int32_t Dystans = -1;        // km; -1 not computed
    QString Lokalizacja;              // up to 120 characters
    QString Kierowca;                 // up to 60 characters
    TRekZdarzenieStare Stan;          // a deep copy of the current state with its blocks
    TBlokDanych PomiarLogKier{};      // the newer window's driver-logger reading
    std::optional<TBlokStanow> IkonyWejsc;
    std::vector<TRekKomunikatDoWyswietlenia> Komunikaty;
    bool Motogodziny = false;         // bit 13 of K3EX
    std::int32_t InterwalPrzegladu = 0;
    std::int32_t KorektaPrzegladu = 0;
    bool Swiezy = false;

    // The position the location was last worked out for, so that only moved vehicles are
    // looked up again (at ten thousand vehicles a pass over all would cost seconds).
    std::array<std::int16_t, 4> PozycjaLokalizacji{};
    bool LokalizacjaUstalona = false;

    bool Zgloszony() const { return OstatniRaport > 0; }
};

namespace velmo::sledzenie {

// An entry of the input-icon block: kind 10 an icon of the program's own list, otherwise of the
// icon manager.
struct TIkonaWejscia
{
    std::uint8_t Rodzaj = 0;
    std::int32_t Numer = 0;
    QString Nazwa;
};

struct TKoloryStatusu
{
    TColor Tlo = 0;
    TColor Tekst = 0;
};

// The driver-name clean-up of the newer window: trimmed, a final "T" cut with the character
// before it (the card mark " T"), then a blank before the first character of the first word
// (from the second on) that is not a lower-case letter: "AbcdEfg" gives "Abcd Efg", while
// "Wiśniewska" keeps its "ś". An unknown driver's "Kierowca:<n>" stays as it is.
QString OczyscNazweKierowcy(const QString &nazwa);

// The rows of one fleet state window, their updates from the relay and every derived value.
// Everything runs on the GUI thread: the relay announces its changes there.
class TWierszePojazdowStanu
{
public:
    enum class Okno { Tabela, StanFloty }; // the older table, the newer window

    struct TUslugi
    {
        std::function<QString(std::int32_t)> nazwaKategorii;
        std::function<QString(std::int32_t pojazd, std::int32_t kierowca)> nazwaKierowcyPojazdu;
        std::function<void()> wlaczOdpytywanie;
        std::function<const TStanPojazdu *(std::int32_t)> stanPojazdu;
        std::function<bool()> ogonyWczytane;
        std::function<int()> dlugoscOgona; // hours (config.cfg DlugoscOgona)
        // the area names at a point joined by "; " (the window's own areas by default)
        std::function<QString(double dl, double szer)> nazwyObszarow;
        // the full address of the local store
        std::function<QString(double dl, double szer)> adres;
        // the older table: whether the map server may decode (ZEZW bit 6, the advanced option
        // and a vector map defined) and the map engine's decoding of a list of requests
        std::function<bool()> dekodowanieMapa;
        std::function<void(std::vector<TRekZapytanieAdresu> &)> dekodujAdresy;
        std::function<double(std::int32_t sn, double licznik, TDateTime czas)> stanPaliwa;
        std::function<void(std::int32_t sn, std::uint32_t wejscia,
                           std::vector<TRekKomunikatDoWyswietlenia> &)>
                alarmyWejscWirtualnych;
        std::function<const TOWarstwaBaz *()> baza;
        std::function<TDateTime()> teraz;
        std::function<int(int raw, std::int32_t sn)> wartoscZeZnakiem;
    };

    TWierszePojazdowStanu(Okno okno, TUslugi uslugi = {});
    ~TWierszePojazdowStanu();
    TWierszePojazdowStanu(const TWierszePojazdowStanu &) = delete;
    TWierszePojazdowStanu &operator=(const TWierszePojazdowStanu &) = delete;

    // One row per vehicle of the base (the newer window keeps them sorted by vehicle id).
    void UtworzWiersze(const std::vector<velmo::TDanePojazdu> &pojazdy);
    // The rows from the relay's current entries, the polling switched on first.
    void WypelnijZeStanow();
    // A new state of a vehicle; the index of its row, or -1 when it has none.
    int NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &wpis);
    // The tail values in the since-midnight or the last-hours mode; the rows whose values changed.
    std::vector<int> WartosciOgonow(bool ostatnieGodziny);
    // The locations of the rows that moved since their last one; the rows whose text changed.
    std::vector<int> Lokalizacje();
    // Makes the next pass look every row up again (the areas were reloaded).
    void UniewaznijLokalizacje();

    int Liczba() const { return int(m_wiersze.size()); }
    TRekPojazdStanu &Wiersz(int i) { return *m_wiersze[std::size_t(i)]; }
    const TRekPojazdStanu &Wiersz(int i) const { return *m_wiersze[std::size_t(i)]; }
    int Indeks(std::int32_t idPojazdu) const;
    TRekPojazdStanu *WgId(std::int32_t idPojazdu);

    // --- derived values ---
    static QString TekstStatusu(const TRekPojazdStanu &w, Okno okno);
    static std::optional<TKoloryStatusu> KoloryStatusu(const QString &status);
    QString TekstTemperatury(const TRekPojazdStanu &w) const;
    static std::int32_t Obroty(const TRekPojazdStanu &w);   // -1: none
    static std::int32_t Predkosc(const TRekPojazdStanu &w); // -1: none
    static std::int32_t Licznik(const TRekPojazdStanu &w);  // -1: not reported
    std::int32_t Paliwo(const TRekPojazdStanu &w) const;    // whole litres, 0: not shown
    static QString TekstMotogodzin(const TRekPojazdStanu &w);
    static QString TekstPrzegladu(const TRekPojazdStanu &w);
    // Appends the virtual-input alarms once per new state, then the item names joined by "; "
    // with every "|" removed.
    QString TekstKomunikacji(TRekPojazdStanu &w);
    static std::vector<TIkonaWejscia> Ikony(const TRekPojazdStanu &w);

    // The state-record fields read here.
    static std::int32_t MinutySilnika(const TRekZdarzenieStare &s);
    static std::int32_t Temperatura1(const TRekZdarzenieStare &s);
    static std::int32_t Temperatura2(const TRekZdarzenieStare &s);

private:
    void kopiujStan(TRekPojazdStanu &w, const TStanPojazdu &wpis, bool pierwszeWypelnienie);
    void przebudujIndeks();

    Okno m_okno;
    TUslugi m_uslugi;
    std::vector<std::unique_ptr<TRekPojazdStanu>> m_wiersze;
    std::unordered_map<std::int32_t, int> m_indeks;
    std::unique_ptr<TOObsl_Obszary> m_obszary;
};

} // namespace velmo::sledzenie
