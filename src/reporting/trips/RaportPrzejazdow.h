#pragma once

#include "core/DateTime.h"
#include "core/PomoceVL.h"
#include "core/TColor.h"
#include "core/ZdarzenieStare.h"
#include "maps/DekoderyTras.h"
#include "reporting/episodes/Obsl_ZmianyKierowcow.h"
#include "reporting/trips/RPPostojowOpcje.h"
#include "reporting/trips/RPPrzejazdowDefKolors.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOCacheUwag;
class TODostepBDZ;
class TODrukowanieTekstowe;
class TOObslJazdaPostoj;
class TOObsl_DetekcjaTankowan;
class TOObsl_ZmianyObszarow;
struct TRekAdresPozycji;
struct TRekDetekcjaObszarow;
struct TRekZapytanieAdresu;

// One stay inside an area.
struct TRekPobytObszaru
{
    const TRekZdarzenieStare *PierwszaPozycja = nullptr;
    const TRekZdarzenieStare *KoncowaPozycja = nullptr; // first position of the next state
    std::int32_t PierwszyIndeks = 0, KoncowyIndeks = 0;
    const TRekDetekcjaObszarow *Zmiana = nullptr;
    std::int32_t PonadMax = 0;   // minutes above the area's maximum stay
    std::int32_t PonizejMin = 0; // minutes below the area's minimum stay
    QString Teksty;              // text 1, a blank, text 2 (80)
};

// One drive (1), stop (2) or halt (12).
struct TRekOdcinekRaportu
{
    std::uint8_t Rodzaj = 0;
    const TRekZdarzenieStare *PierwszaPozycja = nullptr, *KoncowaPozycja = nullptr;
    std::int32_t PierwszyIndeks = 0, KoncowyIndeks = 0;
    std::int32_t ProcentZaplonu = 0;
    // drives: metres of DS1, DS2, DS3; stops and halts: Dystans2 holds the DS2 reading at the start
    std::int32_t Dystans1 = 0, Dystans2 = 0, Dystans3 = 0;
    QString Adres; // stops and halts (80)
    TRekZmianaKierowcy::Trojka Kierowcy{};
    QString NazwyKierowcow; // drives (130)
};

// One display row; the kinds are those of the constants below.
struct TRekWierszPrzejazdow
{
    std::int32_t Rodzaj = 0;
    const TRekZdarzenieStare *Pozycja = nullptr; // refuelling and loss rows
    const TRekOdcinekRaportu *Odcinek = nullptr; // 1, 2, 12
    const TRekPobytObszaru *Pobyt = nullptr;     // 3, 152
    TDateTime Start = 0, Koniec = 0;
    std::int32_t Litry = 0;
    QString Etykieta;
    QString Adres; // street or address text (80)
    QString Uwaga; // (120)
    const TRekDetekcjaObszarow *Zmiana = nullptr; // 4
    std::int32_t Numer = 0, Minuty = 0, Dystans2 = 0, Dystans3 = 0;
    std::int32_t ZapytanieAdresu = -1; // index of the pending address request
};

// The older single-vehicle trips report: drives, stops, halts, area stays, street stretches,
// refuellings and losses of one vehicle and period in time order, with the summary rows, the
// per-area visit lists, the notes, the marking of a range of rows and its period, the cell texts,
// the tab-separated export and the printed rows. The window only shows what this computes.
class TRaportPrzejazdow
{
public:
    enum Rodzaj : std::int32_t {
        Jazda = 1, Postoj = 2, Zatrzymanie = 12, PobytObszar = 3, Ulica = 20, Tankowanie = 101,
        Ubytek = 102, Separator = 10, SumaJazd = 5, SumaPostojow = 6, SumaZatrzyman = 16,
        SumaObszaru = 4, Wizyta = 152
    };
    static constexpr int kKolumny = 8;
    static constexpr int kRodzajUwag = 1;
    // a stop's ignition share from which it is a halt
    static constexpr int kProcentZatrzymania = 51;
    // the last area entered needs this many positions after it to count
    static constexpr int kOstatniePozycje = 5;
    static constexpr int kPytanieOPozycje = 50000;

    TRaportPrzejazdow();
    ~TRaportPrzejazdow();
    TRaportPrzejazdow(const TRaportPrzejazdow &) = delete;
    TRaportPrzejazdow &operator=(const TRaportPrzejazdow &) = delete;

    // --- state ---
    std::int32_t IdPojazdu = -1;
    std::int32_t IdTrasy = -1;
    bool WybranyTutaj = false;
    QString NazwaPojazdu;
    TRekOpcjeRPPrzejazdow Opcje;
    TRekKoloryRPPrzejazdow Kolory;
    PomoceVL::Slownik Slownik;

    TODostepBDZ &Dostep() { return *m_dostep; }
    TOObsl_ZmianyObszarow &DetektorObszarow() { return *m_obszary; }
    TOObsl_ZmianyKierowcow &DetektorKierowcow() { return *m_kierowcy; }
    const std::vector<TRekZdarzenieStare> &Pozycje() const;

    std::vector<velmo::TPrzejazdUlica> Ulice;
    std::vector<std::unique_ptr<TRekPobytObszaru>> Pobyty;
    std::vector<std::unique_ptr<TRekOdcinekRaportu>> Odcinki;
    std::vector<std::unique_ptr<TRekWierszPrzejazdow>> Wiersze;

    // --- what the report reaches outside, replaceable for tests ---
    // the notes (OCacheUwag when none)
    TOCacheUwag *Uwagi = nullptr;
    // the street decoder of a source (the installed one when not set)
    std::function<std::shared_ptr<velmo::DekoderTrasy>(velmo::ZrodloAdresowTrasy)> Dekoder;
    // the address source: the map server or the outside map program (the advanced options)
    std::function<velmo::ZrodloAdresowTrasy()> ZrodloAdresow;
    // reverse geocoding of a request list through the map server (null: none configured);
    // the result as the map server's DekodujAdresy gives it
    std::function<int(std::vector<TRekZapytanieAdresu> &)> DekodujAdresy;
    // the address of one position through the outside map program (null here: empty address)
    std::function<TRekAdresPozycji(const TRekZdarzenieStare &)> AdresZewnetrzny;

    // --- computing ---
    enum class Wynik { OK, BrakPojazdu, BrakPozycji };
    // "Wyznacz": reads the vehicle's positions of [od, do_] and computes every list.
    Wynik Wyznacz(TDateTime od, TDateTime do_);
    // The computation over the positions already read (Dostep().Zdarzenia).
    void Oblicz();
    void Wyczysc();

    // The steps, in the order Oblicz runs them.
    void WyznaczUlice();
    void WyznaczPobyty();
    void WyznaczOdcinki();
    void PrzypiszKierowcow();
    void WyznaczDystanseIAdresy();
    void ZbudujWiersze();
    void PobierzUwagi();
    void DekodujAdresyWierszy();

    // The address text of a decoded address: the country, ": " and the line abroad, else the
    // line and the region in brackets.
    static QString TekstAdresu(const QString &kraj, const QString &region, const QString &pelny);

    // --- the grid ---
    // rows of the grid: display rows + 1, at least 2
    int LiczbaWierszySiatki() const;
    QString TekstNaglowka(int kolumna) const;
    // the cell text of a display row (column 0, the picture, is empty)
    QString TekstKomorki(const TRekWierszPrzejazdow &w, int kolumna) const;
    velmo::TColor KolorTla(const TRekWierszPrzejazdow &w) const;
    velmo::TColor KolorTekstu(const TRekWierszPrzejazdow &w) const;
    // a grid row (1 ..) -> its display row; null for the header and beyond the rows
    const TRekWierszPrzejazdow *WierszSiatki(int wiersz) const;

    // --- marking ---
    char StanMyszy = 'U';
    int WierszNacisniecia = -1;
    bool Uzbrojone = false;
    int ZaznaczOd = -1, ZaznaczDo = -1;
    void WyczyscZaznaczenie();
    void MyszWDol(int wiersz);
    void MyszWGore();
    void ZmianaKomorki(int wiersz);
    void ZaznaczWszystko();
    void OdznaczWszystko();
    bool Zaznaczony(int wiersz) const;
    // The period of the marking: the reader's period when nothing is marked or the report has one
    // row; false when a limit is 0.
    bool OkresZaznaczenia(TDateTime &od, TDateTime &do_) const;
    // start and end of a row for the marking's period
    void CzasyWiersza(const TRekWierszPrzejazdow &w, TDateTime &od, TDateTime &do_) const;
    // the marked range for "Zapisz" (a start of 0 taken as row 1, an end of 0 as the last row);
    // false when nothing is marked
    bool ZakresDoZapisu(TDateTime &od, TDateTime &do_) const;
    bool ZakresDoZapisuJako(TDateTime &od, TDateTime &do_) const;

    // --- notes, export, print ---
    // stores the row's note (at most 120 characters); false when the notes file was not written
    bool UstawUwage(TRekWierszPrzejazdow &w, const QString &tekst);
    // the header and one line per display row joined by TAB, CR LF, cp1250; false with the reason
    bool EksportTAB(const QString &plik, QString &blad) const;
    QList<QStringList> WierszeEksportu() const;
    // the header (white, black text) and every row with its colours into the text printer
    void DoWydruku(TODrukowanieTekstowe &druk) const;

private:
    void limitujZaznaczenie();
    QString t(const char *klucz, const char *domyslny) const;
    void wstaw(std::unique_ptr<TRekWierszPrzejazdow> w);

    std::unique_ptr<TODostepBDZ> m_dostep;
    std::unique_ptr<TOObsl_ZmianyObszarow> m_obszary;
    std::unique_ptr<TOObsl_ZmianyKierowcow> m_kierowcy;
    std::unique_ptr<TOObslJazdaPostoj> m_jazda;
    std::unique_ptr<TOObsl_DetekcjaTankowan> m_tankowania;
};
