/*
 * Turns one road card into two lists of text rows and serves their cells to the screen tables and
 * to a printed table. SzczegolyKarty fills the left list with the card, its driver sums, the
 * chosen parameters and the refuellings, and the right list with the communicator events, first
 * counted by name and then one by one. The parameter number ties three things together: the
 * position in NazwyParametrow, the index in TWybraneParametry and the number in each row of
 * kdszWierszeParametrow. For printing, ParySzczegolow sets the two lists side by side and
 * TekstSzczegoluPDF maps its columns onto them. The pairs point into the lists, so the lists must
 * outlive them unchanged.
 */
#include "reporting/roadcards/EV_KartyDrogowe_Szczegoly.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/Zdarzenie.h"
#include "reporting/output/ColumnChoice.h"

#include <algorithm>

namespace EV_KartyDrogowe {

namespace {

using S = TRekEV_PodsumowanieOgolne;

// The texts made by the Robocze functions are code page 1250 bytes and pass through here; the
// literals of this file are UTF-8 and must not.
QString kdszT(const QByteArray &cp1250)
{
    return velmo::fromCp1250(cp1250);
}
QString kdszCzas(TDateTime t)
{
    return kdszT(Robocze::DataCzasTekstMin2(t));
}
// Takes metres and adds no unit; the callers append "km" themselves.
QString kdszD(std::int64_t metry)
{
    return kdszT(Robocze::DystansTekst(metry));
}
QString kdszN(double v)
{
    return kdszT(Robocze::LiczbaTekst1(v));
}
QString kdszC(TDateTime span)
{
    return kdszT(Robocze::CzasTrwaniaTekst(span));
}

// Cells not given stay empty, so a row can be shorter than the table it is shown in.
TRekEkranSzczegK kdszWiersz(std::int32_t rodzaj, const QString &a, const QString &b = {},
                            const QString &c = {}, const QString &d = {})
{
    TRekEkranSzczegK w;
    w.Rodzaj = rodzaj;
    w.Tekst = {a, b, c, d};
    return w;
}
TRekEkranSzczegK kdszH(const char *a, const char *b = "", const char *c = "", const char *d = "")
{
    return kdszWiersz(TRekEkranSzczegK::Naglowek, QString::fromUtf8(a), QString::fromUtf8(b),
                      QString::fromUtf8(c), QString::fromUtf8(d));
}

bool kdszKomunikator(const TRekZdarzenie &e)
{
    // The count table and the event list in SzczegolyKarty both use this test, so the counts add
    // up to the number of events listed.
    return e.Flaga1(TRekZdarzenie::F1_Kodowane);
}

// The full address line of an event's position; nothing without a position or address database.
QString kdszAdres(const TRekZdarzenie &e, const TZrodla &z)
{
    // A coordinate of exactly 0 counts as no position.
    if (!z.Adres || e.Dlugosc() == 0 || e.Szerokosc() == 0)
        return {};
    return z.Adres(e.Dlugosc(), e.Szerokosc());
}

// One row of the parameter part: its parameter, caption, condition and value.
struct TWierszParametru
{
    // Index into TWybraneParametry. Several rows may share it, and then one choice switches them
    // all.
    int parametr;
    // UTF-8, decoded when the row is made.
    const char *podpis;
    // Decides whether the row appears at all, and must hold before wartosc is called: the litres
    // per hour rows divide by a time that this test has checked.
    bool (*warunek)(const S &);
    // Gets the whole card and not just the summary, because Pustobiegi lies outside the summary.
    QString (*wartosc)(const TRekEkran &);
};

bool kdszZawsze(const S &)
{
    return true;
}
bool kdszPaliwo(const S &s)
{
    // One test for all the gauge rows 8 to 14. With consumption above zero a count of 0
    // refuellings is still shown; with none, the refuelled litres are hidden too.
    return s.ZuzyciePoziom() > 0;
}
bool kdszPaliwoCAN(const S &s)
{
    // The counter's consumption is tested apart from the gauge's, so a card can show either set of
    // rows, both or neither.
    return s.ZuzycieLicznik() > 0;
}
// Litres per hour over a span: only with fuel and at least one minute of it.
bool kdszNaGodzine(double paliwo, TDateTime czas)
{
    // The check on minutes also keeps the divisor in kdszLNaGodzine above zero.
    return paliwo > 0 && Robocze::RoznicaMinut(czas) > 0;
}
// Call only where kdszNaGodzine holds for the same arguments. 6 litres over 90 minutes give 6 * 60
// / 90 = 4 L/h.
QString kdszLNaGodzine(double paliwo, TDateTime czas)
{
    return kdszN(paliwo * 60.0 / double(Robocze::RoznicaMinut(czas))) + QStringLiteral("L/h");
}

const S &kdszP(const TRekEkran &k)
{
    return k.Podsumowanie;
}
QString kdszLiczba(std::int64_t v)
{
    return QString::number(v);
}
QString kdszL(double v)
{
    return kdszN(v) + QStringLiteral("L");
}

// The rows in their order; a parameter may give two rows (the gauge's and the CAN's).
const std::vector<TWierszParametru> &kdszWierszeParametrow()
{
    // Built on the first call and shared afterwards. The functions are plain pointers, so a lambda
    // here cannot capture anything and has to take all it needs from its argument. The order of
    // the entries is the order on screen, which is not the order of the numbers: the CAN rows 8 to
    // 10 follow row 14.
    static const std::vector<TWierszParametru> kWiersze = {
            {0, "Łączny czas", kdszZawsze,
             [](const TRekEkran &k) -> QString {
                 return kdszC(kdszP(k).CzasOkresu());
             }},
            {1, "Czas w kraju", kdszZawsze,
             [](const TRekEkran &k) -> QString {
                 return kdszC(kdszP(k).CzasWKraju());
             }},
            {2, "Czas za granicą", kdszZawsze,
             [](const TRekEkran &k) -> QString {
                 return kdszC(kdszP(k).CzasZaGranica());
             }},
            {3, "Łączny czas jazdy", kdszZawsze,
             [](const TRekEkran &k) -> QString {
                 return kdszC(kdszP(k).CzasJazdy());
             }},
            {4, "Czas pracy na postoju", [](const S &s) { return s.CzasPostojuNaZaplonie() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszC(kdszP(k).CzasPostojuNaZaplonie());
             }},
            {5, "Przejechany dystans", kdszZawsze,
             [](const TRekEkran &k) -> QString {
                 return kdszD(kdszP(k).Dystans()) + QStringLiteral("km   ");
             }},
            {6, "Pustobiegi", kdszZawsze,
             [](const TRekEkran &k) -> QString {
                 return kdszD(k.Pustobiegi) + QStringLiteral("km   ");
             }},
            {7, "Km załadowane", kdszZawsze,
             [](const TRekEkran &k) -> QString {
                 // The loaded distance is what remains of the whole after the empty runs: 250000 m
                 // less 40000 m gives 210000 m. The distance is widened to 64 bits before the
                 // subtraction.
                 return kdszD(std::int64_t(kdszP(k).Dystans()) - k.Pustobiegi)
                        + QStringLiteral("km   ");
             }},
            {8, "Zużycie paliwa", kdszPaliwo,
             [](const TRekEkran &k) -> QString {
                 return kdszL(kdszP(k).ZuzyciePoziom());
             }},
            {9, "Zużycie na postoju", kdszPaliwo,
             [](const TRekEkran &k) -> QString {
                 return kdszL(kdszP(k).ZuzyciePostojPoziom());
             }},
            {10, "Średnie zużycie", kdszPaliwo,
             [](const TRekEkran &k) -> QString {
                 return kdszN(kdszP(k).SrednieZuzyciePoziom()) + QStringLiteral("L/100km");
             }},
            {11, "Zatankowano", kdszPaliwo,
             [](const TRekEkran &k) -> QString {
                 return kdszL(kdszP(k).Tankowania());
             }},
            {12, "Ubyło", kdszPaliwo,
             [](const TRekEkran &k) -> QString {
                 return kdszL(kdszP(k).Ubytki());
             }},
            {13, "Ilość tankowań", kdszPaliwo,
             [](const TRekEkran &k) -> QString {
                 return kdszLiczba(kdszP(k).LiczbaTankowan());
             }},
            {14, "Ilość ubytków", kdszPaliwo,
             [](const TRekEkran &k) -> QString {
                 return kdszLiczba(kdszP(k).LiczbaUbytkow());
             }},
            {8, "Zużycie paliwa (can)", kdszPaliwoCAN,
             [](const TRekEkran &k) -> QString {
                 // Shares number 8 with the gauge row above, so choosing "Zużycie paliwa" brings
                 // both when both sources have data.
                 return kdszL(kdszP(k).ZuzycieLicznik());
             }},
            {9, "Zużycie na postoju (can)", kdszPaliwoCAN,
             [](const TRekEkran &k) -> QString {
                 return kdszL(kdszP(k).ZuzyciePostojLicznik());
             }},
            {10, "Średnie zużycie (can)", kdszPaliwoCAN,
             [](const TRekEkran &k) -> QString {
                 return kdszN(kdszP(k).SrednieZuzycieLicznik()) + QStringLiteral("L/100km");
             }},
            {15, "Skoki licznika km", [](const S &s) { return s.SumaSkokowLicznika() > 0; },
             [](const TRekEkran &k) -> QString {
                 // Whole kilometres, the rest cut off: a sum of 1999 shows as 1km, and one below
                 // 1000 as 0km although the row appears.
                 return kdszLiczba(kdszP(k).SumaSkokowLicznika() / 1000) + QStringLiteral("km");
             }},
            {16, "Skoki licznika paliwa",
             [](const S &s) { return s.SumaSkokowLicznikaPaliwa() > 0; },
             [](const TRekEkran &k) -> QString {
                 // Divided by 10 with the fraction dropped, so a stored 95 shows as 9L.
                 return kdszLiczba(kdszP(k).SumaSkokowLicznikaPaliwa() / 10) + QStringLiteral("L");
             }},
            {17, "Brak działania licznika km",
             [](const S &s) { return s.LiczbaJazdNaMagnesie() > 0; },
             [](const TRekEkran &k) -> QString {
                 // Two values in one cell, the number of such drives and then their summed
                 // distance.
                 return kdszLiczba(kdszP(k).LiczbaJazdNaMagnesie()) + QStringLiteral("  /  ")
                        + kdszT(Robocze::DystansTekstKm(kdszP(k).SumaDystansuNaMagnesie()));
             }},
            {18, "Prędkość maksymalna", kdszZawsze,
             [](const TRekEkran &k) -> QString {
                 return kdszLiczba(kdszP(k).MaxPredkosc()) + QStringLiteral("km/h");
             }},
            {19, "Ilość przekroczeń prędkości",
             [](const S &s) { return s.LiczbaAlarmowPredkosci() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszLiczba(kdszP(k).LiczbaAlarmowPredkosci());
             }},
            {20, "Obroty maksymalne", [](const S &s) { return s.MaxObroty() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszLiczba(kdszP(k).MaxObroty()) + QStringLiteral("rpm");
             }},
            {21, "Ilość przekroczeń obrotów",
             [](const S &s) { return s.LiczbaAlarmowObrotow() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszLiczba(kdszP(k).LiczbaAlarmowObrotow());
             }},
            {22, "Ilość zaników zasilania", [](const S &s) { return s.LiczbaB12() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszLiczba(kdszP(k).LiczbaB12());
             }},
            {23, "Alarmy temperatury", [](const S &s) { return s.LiczbaAlarmowTemperatury() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszLiczba(kdszP(k).LiczbaAlarmowTemperatury());
             }},
            {24, "Czas biegu jałowego", [](const S &s) { return s.CzasJalowy() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszC(kdszP(k).CzasJalowy());
             }},
            {25, "Czas biegu roboczego", [](const S &s) { return s.CzasJazdyBezJalowego() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszC(kdszP(k).CzasJazdyBezJalowego());
             }},
            {26, "Zuż. na biegu jał. (can)", [](const S &s) { return s.PaliwoJalowyLicznik() > 0; },
             [](const TRekEkran &k) -> QString {
                 // For parameters 26 to 29 the CAN rows come first and the gauge rows follow with
                 // the same numbers, each with a test on its own source.
                 return kdszL(kdszP(k).PaliwoJalowyLicznik());
             }},
            {27, "Zuż. na biegu rob. (can)",
             [](const S &s) { return s.PaliwoBezJalowegoLicznik() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszL(kdszP(k).PaliwoBezJalowegoLicznik());
             }},
            {28, "Średnie zuż. na jał. (can)",
             [](const S &s) { return kdszNaGodzine(s.PaliwoJalowyLicznik(), s.CzasJalowy()); },
             [](const TRekEkran &k) -> QString {
                 // The test above uses the same fuel and the same time; changing one without the
                 // other could let a zero time reach the division.
                 return kdszLNaGodzine(kdszP(k).PaliwoJalowyLicznik(), kdszP(k).CzasJalowy());
             }},
            {29, "Średnie zuż. na rob. (can)",
             [](const S &s) {
                 return kdszNaGodzine(s.PaliwoBezJalowegoLicznik(), s.CzasJazdyBezJalowego());
             },
             [](const TRekEkran &k) -> QString {
                 return kdszLNaGodzine(kdszP(k).PaliwoBezJalowegoLicznik(),
                                       kdszP(k).CzasJazdyBezJalowego());
             }},
            {26, "Zuż. na biegu jał.", [](const S &s) { return s.PaliwoJalowyPoziom() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszL(kdszP(k).PaliwoJalowyPoziom());
             }},
            {27, "Zuż. na biegu rob.", [](const S &s) { return s.PaliwoBezJalowegoPoziom() > 0; },
             [](const TRekEkran &k) -> QString {
                 return kdszL(kdszP(k).PaliwoBezJalowegoPoziom());
             }},
            {28, "Średnie zuż. na jał.",
             [](const S &s) { return kdszNaGodzine(s.PaliwoJalowyPoziom(), s.CzasJalowy()); },
             [](const TRekEkran &k) -> QString {
                 // The gauge fuel is divided by the same idling time as the CAN fuel, so the two
                 // rows differ only in the source of the litres.
                 return kdszLNaGodzine(kdszP(k).PaliwoJalowyPoziom(), kdszP(k).CzasJalowy());
             }},
            {29, "Średnie zuż. na rob.",
             [](const S &s) {
                 return kdszNaGodzine(s.PaliwoBezJalowegoPoziom(), s.CzasJazdyBezJalowego());
             },
             [](const TRekEkran &k) -> QString {
                 return kdszLNaGodzine(kdszP(k).PaliwoBezJalowegoPoziom(),
                                       kdszP(k).CzasJazdyBezJalowego());
             }},
    };
    // Returning a reference is sound because the vector is static and lives until the program
    // ends.
    return kWiersze;
}

// A cell of a detail row (nullptr: outside the table) among its first `kolumn` columns.
void kdszKomorka(const TRekEkranSzczegK *w, int kolumn, int kolumna, TKomorkaDruku &k)
{
    // The cell is reset before the row is looked at, so a cell object used again keeps no text or
    // colour of the previous one.
    k.Tekst.clear();
    k.Rozmiar = 10;
    k.Tlo = kTloDanych;
    k.Kolor = velmo::kKolorCzarny;
    if (!w)
        return;
    if (w->Rodzaj == TRekEkranSzczegK::Naglowek) {
        // The heading colours apply to the whole row, also to columns whose text is empty.
        k.Tlo = kTloNaglowka;
        k.Kolor = velmo::kKolorBialy;
    }
    // The limit is the column count of the table shown, not the number of texts in the row; a
    // column beyond it stays empty.
    if (kolumna >= 0 && kolumna < kolumn)
        k.Tekst = w->Tekst[std::size_t(kolumna)];
}

// The pointer leads into the list and holds only until the list is changed.
const TRekEkranSzczegK *kdszWierszListy(const ListaSzczegolow &lista, int wiersz)
{
    return wiersz >= 0 && wiersz < int(lista.size()) ? &lista[std::size_t(wiersz)] : nullptr;
}

} // namespace

const QStringList &NazwyParametrow()
{
    // A name's position here is its parameter number, so a new name inserted in the middle would
    // shift the numbers used by kdszWierszeParametrow. "Lista tankowań" has no row in that table;
    // SzczegolyKarty makes its rows separately.
    static const QStringList kNazwy = [] {
        QStringList l;
        for (const char *n : {"Łączny czas",
                              "Czas w kraju",
                              "Czas za granicą",
                              "Łączny czas jazdy",
                              "Czas pracy na postoju",
                              "Przejechany dystans",
                              "Pustobiegi",
                              "Km załadowane",
                              "Zużycie paliwa",
                              "Zużycie na postoju",
                              "Średnie zużycie",
                              "Zatankowano",
                              "Ubyło",
                              "Ilość tankowań",
                              "Ilość ubytków",
                              "Skoki licznika km",
                              "Skoki licznika paliwa",
                              "Brak działania licznika km",
                              "Prędkość maksymalna",
                              "Ilość przekroczeń prędkości",
                              "Obroty maksymalne",
                              "Ilość przekroczeń obrotów",
                              "Ilość zaników zasilania",
                              "Alarmy temperatury",
                              "Czas biegu jałowego",
                              "Czas biegu roboczego",
                              "Zuż. na biegu jał.",
                              "Zuż. na biegu rob.",
                              "Średnie zuż. na jał.",
                              "Średnie zuż. na rob.",
                              "Lista tankowań"})
            l << QString::fromUtf8(n);
        return l;
    }();
    return kNazwy;
}

// The columns are added in the order of NazwyParametrow, which lets WybraneParametry ask for them
// by parameter number.
void PrzygotujWyborParametrow(velmo::ColumnChoice &wybor)
{
    wybor.Wyczysc();
    wybor.NazwaPliku = QString::fromLatin1(kPlikParametrow);
    for (const QString &n : NazwyParametrow())
        wybor.DodajKolumne(n, false);
    // Read last, once the file name is set and the columns exist.
    wybor.Wczytaj();
}

TWybraneParametry WybraneParametry(const velmo::ColumnChoice &wybor)
{
    TWybraneParametry p{};
    // Column i of the choice is parameter i, as PrzygotujWyborParametrow added them.
    for (int i = 0; i < kParametrow; ++i)
        p[std::size_t(i)] = wybor.CzyWidoczna(i);
    return p;
}

TWybraneParametry WszystkieParametry()
{
    TWybraneParametry p;
    // The array starts without values, so the fill has to cover each element.
    p.fill(true);
    return p;
}

// Credits the stretch between two neighbouring events to the drivers named by the earlier one.
// With counters 100000 (A), 130000 (A and B) and 150000 (nobody), A gets 30000 + 20000 = 50000 and
// B gets 20000, while "Brak" appears with 0 because no event follows. Sums stand in the order in
// which their names first occur.
std::vector<TRekSumaKier> SumyKierowcow(const TRekEkran &karta, const TRekOpcjeROgol &opcje,
                                        const TZrodla &z)
{
    std::vector<TRekSumaKier> sumy;
    // Finds the sum with this name or appends an empty one. Sums go by name and not by number, so
    // two numbers that resolve to one name share a row.
    const auto suma = [&sumy](const QString &nazwa) -> std::size_t {
        for (std::size_t i = 0; i < sumy.size(); ++i)
            if (sumy[i].Nazwa == nazwa)
                return i;
        sumy.push_back({nazwa, 0, 0});
        return sumy.size() - 1;
    };
    // indices, not pointers: a sum made later may move the others
    std::vector<std::size_t> biezacy;
    const TRekZdarzenie *poprzednie = nullptr;
    for (const TRekZdarzenie &e : karta.Zdarzenia) {
        // The first event has no stretch before it and only sets the current drivers.
        if (poprzednie) {
            const std::int32_t dystans = Licznik(e, opcje) - Licznik(*poprzednie, opcje);
            const TDateTime czas = e.Czas() - poprzednie->Czas();
            for (std::size_t i : biezacy) {
                sumy[i].Dystans += dystans;
                sumy[i].Czas += czas;
            }
        }
        // Cleared only after the stretch up to this event has been added, since that stretch
        // belongs to the drivers of the event before.
        biezacy.clear();
        for (int w = 1; w <= 4; ++w) {
            const std::int32_t id = e.Id(w);
            // A number of 0 or below means that this place names no driver.
            if (id <= 0)
                continue;
            // Without a name source each driver gets the empty name, and they all fall into one
            // row.
            const QString nazwa
                    = z.NazwaKierowcy ? z.NazwaKierowcy(karta.IdPojazdu, id) : QString();
            const std::size_t i = suma(nazwa);
            // two words naming one driver count the interval once
            if (std::find(biezacy.begin(), biezacy.end(), i) == biezacy.end())
                biezacy.push_back(i);
        }
        // Time and distance without a named driver are kept in a row of their own, so they do not
        // vanish from the table.
        if (biezacy.empty())
            biezacy.push_back(suma(QStringLiteral("Brak")));
        // The pointer stays valid because the card is constant and its events do not move during
        // the loop.
        poprzednie = &e;
    }
    // The total comes from the card's summary and not from adding the rows: two drivers on one
    // stretch both receive it in full, and a sum would count it twice. The reference is taken
    // after the row is appended, and nothing is appended later that could move it. A card without
    // events yields just this row.
    TRekSumaKier &razem = sumy[suma(QStringLiteral("Razem"))];
    razem.Dystans = karta.Podsumowanie.Dystans();
    razem.Czas = karta.Podsumowanie.CzasOkresu();
    return sumy;
}

void SzczegolyKarty(const TRekEkran &karta, const TWybraneParametry &parametry,
                    const TRekOpcjeROgol &opcje, const TZrodla &z,
                    const TNazwaZdarzenia &nazwaZdarzenia, TSzczegolyKarty &wynik)
{
    wynik.Lewa.clear();
    wynik.Prawa.clear();
    using W = TRekEkranSzczegK;
    ListaSzczegolow &l = wynik.Lewa;
    const S &s = karta.Podsumowanie;

    l.push_back(kdszH("Karta", "Start karty", "Koniec karty"));
    l.push_back(
            kdszWiersz(W::Dane, karta.Etykieta, kdszCzas(karta.Start()), kdszCzas(karta.Koniec())));
    wynik.Tytul = karta.Etykieta + QStringLiteral("   Pojazd:") + karta.NazwaPojazdu
                  + QStringLiteral("  ") + kdszCzas(karta.Start()) + QStringLiteral(" - ")
                  + kdszCzas(karta.Koniec());
    // This row and the next leave the first cell empty, so that place and counter stand under the
    // start and end of the card named above.
    l.push_back(kdszWiersz(W::Dane, QString(), karta.MiejsceStart, karta.MiejsceKoniec));
    l.push_back(kdszWiersz(W::Dane, QString(), kdszD(s.LicznikPoczatek()) + QStringLiteral("km"),
                           kdszD(s.LicznikKoniec()) + QStringLiteral("km")));

    l.push_back(kdszH("Kierowca", "Dystans", "Czas"));
    for (const TRekSumaKier &k : SumyKierowcow(karta, opcje, z))
        l.push_back(kdszWiersz(W::Dane, k.Nazwa, kdszD(k.Dystans) + QStringLiteral("km"),
                               kdszC(k.Czas)));

    // The heading is written even when no parameter is chosen or none passes its test.
    l.push_back(kdszH("Parametr", "Wartość"));
    // The test runs before the value is asked for, which the divisions in the table rely on.
    for (const TWierszParametru &p : kdszWierszeParametrow())
        if (parametry[std::size_t(p.parametr)] && p.warunek(s))
            l.push_back(kdszWiersz(W::Dane, QString::fromUtf8(p.podpis), p.wartosc(karta)));

    if (parametry[kParametrListaTankowan]) {
        // The heading waits for the first refuelling, so a card without one gets no empty section.
        bool naglowek = false;
        for (const TRekZdarzenie &e : karta.Zdarzenia) {
            if (!e.Flaga1(TRekZdarzenie::F1_Tankowanie))
                continue;
            if (!naglowek) {
                l.push_back(kdszH("Tankowanie", "Ilość", "Miejsce"));
                naglowek = true;
            }
            l.push_back(kdszWiersz(W::Dane, QString(), kdszL(e.ZmianaPaliwa()), kdszAdres(e, z)));
        }
    }

    ListaSzczegolow &r = wynik.Prawa;
    const auto nazwa = [&nazwaZdarzenia](std::int32_t kod) {
        return nazwaZdarzenia ? nazwaZdarzenia(kod) : QStringLiteral("???");
    };
    // A vector with a linear search keeps the names in the order they first occur, which a sorted
    // map would lose. Different codes with the same name are counted together: names X, Y, X give
    // X 2 and Y 1.
    std::vector<std::pair<QString, int>> liczby;
    for (const TRekZdarzenie &e : karta.Zdarzenia) {
        if (!kdszKomunikator(e))
            continue;
        const QString n = nazwa(e.KodZdarzenia());
        const auto it = std::find_if(liczby.begin(), liczby.end(),
                                     [&n](const auto &p) { return p.first == n; });
        if (it == liczby.end())
            liczby.emplace_back(n, 1);
        else
            ++it->second;
    }
    // The count table is left out when there is nothing to count, but the heading of the event
    // list below is written in either case, so the right list is never empty.
    if (!liczby.empty()) {
        r.push_back(kdszH("Status i czynność", "Ilość"));
        for (const auto &[n, ile] : liczby)
            r.push_back(kdszWiersz(W::Dane, n, QString::number(ile)));
    }
    r.push_back(kdszH("Data", "Stan", "Licznik", "Miejsce"));
    for (const TRekZdarzenie &e : karta.Zdarzenia) {
        if (!kdszKomunikator(e))
            continue;
        // The raw text is code page 1250, so it is decoded here when no source is given to expand
        // it.
        const QString tresc = z.RozwinTresc ? z.RozwinTresc(e.KodZdarzenia(), e.TekstZdarzenia())
                                            : kdszT(e.TekstZdarzenia());
        // The counter is read with the same options as in SumyKierowcow, so the differences
        // between listed counters agree with the drivers' distances.
        r.push_back(kdszWiersz(W::Dane, kdszT(Robocze::DataCzasTekst(e.Czas())),
                               nazwa(e.KodZdarzenia()) + QStringLiteral(": ") + tresc,
                               kdszD(Licznik(e, opcje)) + QStringLiteral("km"), kdszAdres(e, z)));
    }
}

// A row outside the list gives an empty data cell and no error, so a table may ask for more rows
// than there are.
void TekstSzczegolu(const ListaSzczegolow &lewa, int kolumna, int wiersz, TKomorkaDruku &k)
{
    kdszKomorka(kdszWierszListy(lewa, wiersz), kKolumnLewej, kolumna, k);
}

void TekstSzczegoluRQ(const ListaSzczegolow &prawa, int kolumna, int wiersz, TKomorkaDruku &k)
{
    kdszKomorka(kdszWierszListy(prawa, wiersz), kKolumnPrawej, kolumna, k);
}

std::vector<TParaSzczegolow> ParySzczegolow(const ListaSzczegolow &lewa,
                                            const ListaSzczegolow &prawa)
{
    // As long as the longer list: 12 left rows and 20 right rows give 20 pairs, and from index 12
    // on the left side is null.
    std::vector<TParaSzczegolow> pary(std::max(lewa.size(), prawa.size()));
    for (std::size_t i = 0; i < pary.size(); ++i) {
        // Points into the caller's list without copying the row, so adding to or clearing that
        // list ends the pair's use.
        pary[i].Lewy = i < lewa.size() ? &lewa[i] : nullptr;
        pary[i].Prawy = i < prawa.size() ? &prawa[i] : nullptr;
    }
    return pary;
}

void TekstSzczegoluPDF(const std::vector<TParaSzczegolow> &pary, int kolumna, int wiersz,
                       TKomorkaDruku &k)
{
    k.Tekst.clear();
    k.Rozmiar = 8;
    k.Tlo = kTloDanych;
    k.Kolor = velmo::kKolorCzarny;
    if (kolumna < 0 || kolumna >= kKolumnWydruku)
        return;
    // The gap between the two halves is decided before the row is checked, so it keeps its own
    // background on rows beyond the pairs as well. Its text is 15 spaces.
    if (kolumna == 3) {
        k.Tekst = QString(15, QLatin1Char(' '));
        k.Tlo = kTloOdstepu;
        return;
    }
    if (wiersz < 0 || wiersz >= int(pary.size()))
        return;
    const TParaSzczegolow &p = pary[std::size_t(wiersz)];
    // Columns 0 to 2 belong to the left row and those from 4 on to the right one, where column 5
    // becomes column 1 of the right row.
    const TRekEkranSzczegK *w = kolumna < 3 ? p.Lewy : p.Prawy;
    const int c = kolumna < 3 ? kolumna : kolumna - 4;
    // When the shorter list has run out, its half keeps the empty data cell set at the start.
    if (w)
        kdszKomorka(w, kolumna < 3 ? kKolumnLewej : kKolumnPrawej, c, k);
}

} // namespace EV_KartyDrogowe
