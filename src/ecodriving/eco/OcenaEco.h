#pragma once

#include "ecodriving/eco/RekWybPojazd.h"
#include "tables/BXML_EcodrivOpcje.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// The scoring and ranking of the eco-driving report's rows: the points of one parameter, the
// weighted total, the three orders, the ranking and the lines of the two row lists.
namespace OcenaEco {

// A template triple of one parameter: the weight, "% [0]" and "% [10]".
using TTrojka = TTrojkaEco;
using TTrojki = std::array<TTrojkaEco, TRekWybPojazd::kParametry>;

// Parameters where a smaller value is the better one (1, 2, 4, 5, 6, 8, 9).
bool MniejszaLepsza(int k);

// Points 0..10 of a value against its triple, rounded half to even in extended precision.
std::int32_t OcenaParametru(const TTrojka &t, double x);

// " 7", "10", "-".
QString TekstPunktow(std::int32_t punkty);
// Two decimals up to 10, one above.
QString TekstOceny(double ocena);

// Green (best) to red (worst) for a value in [min, max]; every value green when min = max.
QColor KolorSkali(bool mniejszaLepsza, double wartosc, double min, double max);

// The text before the first ";" of a row-list line (the whole line without one).
QString NazwaZLinii(const QString &linia);

// What the scoring reads: the analysed parameters, the minimum, the mode and the triples of a
// road share and vehicle class (the parameters dialog's), the score memory's two steps.
struct TUstawieniaOceny
{
    std::array<bool, TRekWybPojazd::kParametry> WybraneParametry{true, true, true, true, true,
                                                                 true, true, true, true, true};
    int Minimum = 4;
    bool Kierowcy = false;
    std::function<TTrojki(int udzialDrogowy, bool ciezarowy)> Trojki;
    std::function<void(TRekWybPojazd &)> ZapiszPamiecOceny;
    std::function<void(TRekWybPojazd &)> WczytajPoprzedniaOcene;
    std::function<void()> Krok; // one step of the long loops (progress, window messages)
};

// Ranking order: the higher total first; equal totals by driver key in driver mode, else by
// PorownajDaneNazwa.
bool PorownajOcene(const TRekWybPojazd &a, const TRekWybPojazd &b, bool kierowcy);
// Row-list order: the higher data share first, then the name byte by byte (code page order).
bool PorownajDaneNazwa(const TRekWybPojazd &a, const TRekWybPojazd &b);
// One parameter's values, the best first; equal values by driver key or by name bytes.
bool PorownajParametr(const TRekWybPojazd &a, const TRekWybPojazd &b, int k, bool kierowcy);

// Scores every row (points, total; the memory steps) and gives the classified rows in ranking
// order (a stable sort: equal rows keep the order of `wiersze`).
std::vector<TRekWybPojazd *> OcenWiersze(const ListaWierszyEco &wiersze, const TUstawieniaOceny &u);

// The rows with a total of 0 or more in ranking order, their places set from 1.
std::vector<TRekWybPojazd *> WypelnijRanking(const ListaWierszyEco &wiersze, bool kierowcy);

// The lines of both row lists, in PorownajDaneNazwa order: "Bus 12;95%;7.45;003" or
// "Bus 7;40%;0;0".
QStringList LinieWierszy(const ListaWierszyEco &wiersze, const std::function<void()> &krok = {});

} // namespace OcenaEco
