#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/trips/EV_PrzejazdyWiersze.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The "Podsumowanie" page of the trips report without its window: the period's figures as
// "Parametr" / "Wartość" lines and the stop places, both computed from a single vehicle's rows.
namespace EV_PrzejazdyPodsumowanie {

// The business drives of one activity text.
struct TRekPodsJSluzb
{
    QString Nazwa;
    std::int32_t Ilosc = 0;
    TDateTime Czas = 0;
    std::int64_t Dystans = 0; // metres
};

struct TUderzenia
{
    std::uint16_t Ilosc = 0;
    std::int32_t Suma = 0;
};

enum Kierunek { Przod = 0, Tyl = 1, Prawo = 2, Lewo = 3 };

struct TSumy
{
    std::int32_t Jazdy = 0, Postoje = 0, Zatrzymania = 0;
    TDateTime CzasJazd = 0, CzasPostojow = 0, CzasZatrzyman = 0;
    double Zatankowano = 0, Ubylo = 0;
    // [direction][strength 1..3 at 0..2]
    std::array<std::array<TUderzenia, 3>, 4> Uderzenia{};
    std::int32_t WierszyUderzen = 0;
    std::int32_t Prywatne = 0, Sluzbowe = 0;
    TDateTime CzasPrywatnych = 0, CzasSluzbowych = 0;
    std::int64_t DystansPrywatnych = 0, DystansSluzbowych = 0;
    std::vector<TRekPodsJSluzb> Grupy; // in ascending name order
};

// The totals in one pass over the rows; the distance is the counter of the given source.
TSumy LiczSumy(const ListaWierszy &rows, bool sluzbPryw, int zrodloLicznika);

inline constexpr int kSeparator = 0;
inline constexpr int kPierwszaGrupa = 27;

// The items of the lines after the title, in order: the six counts and times, "Zatankowano" and
// "Ubyło" when their options are on, the impacts after a separator when there are impact rows,
// the private and business figures after a separator when some drive is business, then one line
// per group (every group, however many).
std::vector<int> WierszePodsumowania(const TSumy &s, bool tankowanie, bool ubytki, bool sluzbPryw);

// The cell of the figures' grid: line 0 the titles, line n the item of slot n.
TKomorkaDruku TekstPodsumowania(const TSumy &s, const std::vector<int> &linie, int kolumna, int linia);

// The G text of an impact sum (the mean of the readings).
QString TekstUderzenia(const TUderzenia &u);

struct TRekPostojMiejsce
{
    double Szerokosc = 0;
    double Dlugosc = 0;
    QString Adres;
    std::int32_t Postoje = 0;
    TDateTime CzasPostojow = 0;
    std::int32_t Zatrzymania = 0;
    TDateTime CzasZatrzyman = 0;
    QString Obszary; // 100
};

struct TUslugiMiejsc
{
    // the full line of the position's address in the local store (latitude, longitude)
    std::function<QString(double, double)> Adres;
    // the names of the areas holding the position
    std::function<QString(double, double)> Obszary;
    // the program's address store and areas
    static TUslugiMiejsc Programu();
};

inline constexpr int kPromienDomyslny = 500;

class TMiejscaPostojow
{
public:
    std::vector<TRekPostojMiejsce> Miejsca;
    int Klucz = 2; // 1 address, 2 count, else time
    bool Malejaco = true;

    // The places of the stop and halt rows within the radius in metres; a stop whose position has
    // no address and no place near is left out.
    void Licz(const ListaWierszy &rows, int promienM, const TUslugiMiejsc &u);
    void Sortuj();
    // A press on the title of column c: the same key flips the direction, another one becomes
    // the key, descending.
    void KliknijTytul(int kolumna);
    // Grid rows: the title and at least one data row.
    int LiczbaWierszy() const { return std::max<int>(2, int(Miejsca.size()) + 1); }
    TKomorkaDruku Tekst(int kolumna, int wiersz) const;
    // The label of place i on the stop-place map.
    QString Etykieta(int i) const;

private:
    int miejsce(double szer, double dl, int promienM, const TUslugiMiejsc &u);
};

} // namespace EV_PrzejazdyPodsumowanie
