/*
 * Turns scored eco-driving rows into semicolon-separated text in code page 1250. Tresc puts one
 * TLiniaCsvEco over the output buffer, writes the header, then passes each row through
 * csvDodajWiersz, and Zapisz hands the finished text to the file writer. Columns are matched by
 * position alone, so a row must write its cells in the order of kCsvNaglowki, and a figure that
 * can't be computed still takes a cell. Points and totals are read from the rows as they stand, so
 * scoring has to come before the export.
 */
#include "ecodriving/eco/EksportCsvEco.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"

#include <array>
#include <iterator>

namespace EksportCsvEco {
namespace {

using S = TRekEV_PodsumowanieOgolne;

// The cell of the gap columns 5, 11, 18, 24 and 30, and the header of every gap column.
constexpr QByteArrayView kCsvOdstep("   ");

// one line per group of columns
// clang-format off
const char *const kCsvNaglowki[] = {
        "Nazwa", "Ocena", "Przebieg", "% danych", "   ",
        "przeb <2km", "przeb 2-10km", "przeb 10-50km", "przeb 50-100km", "przeb >100km", "   ",
        "il. <2km", "il. 2-10km", "il. 10-50km", "il. 50-100km", "il. >100km", "suma tras", "   ",
        "% <2km", "% 2-10km", "% 10-50km", "% 50-100km", "% >100km", "   ",
        "śr.d. <2km", "śr.d. 2-10km", "śr.d. 10-50km", "śr.d. 50-100km", "śr.d. >100km", "   ",
        "śr.V <2km", "śr.V 2-10km", "śr.V 10-50km", "śr.V 50-100km", "śr.V >100km", "   ",
        "norma zuż. pal.", "wynik % pojazdu", "Ocena", "   ",
        "dyst Ham. Cał.", "dyst Ham. Głów.", "dyst Ham. Alter.", "% ham. Ham. Głów.",
        "% ham ham. Alter.", "Ocena", "   ",
        "droga jazdy płynnej w km", "droga jazdy płynnej w %", "Ocena", "   ",
        "dyst 80% gazu", "suma drogi 80% gazu w %", "Ocena", "   ",
        "dyst. Z V>140 km/h w km", "dyst. Z V>140 km/h w %", "Ocena", "   ",
        "V graniczn.", "V max.", "Ocena", "   ",
        "% obr. optym.", "Ocena", "   ",
        "% obr. Alarm", "Ocena", "   ",
        "%obr. Jałow.", "Ocena spalania Jałow."};
// clang-format on
static_assert(std::size(kCsvNaglowki) == kKolumny);

// Two decimals up to 10, one above.
void csvDec(TLiniaCsvEco &l, double x)
{
    Robocze::DopiszLiczbaTekstPrecyzja(l.NowaKomorka(), 0, x);
}

void csvInt(TLiniaCsvEco &l, std::int64_t x)
{
    velmo::appendInt(l.NowaKomorka(), x);
}

// Metres as whole kilometres, the remainder dropped.
void csvKm(TLiniaCsvEco &l, std::int64_t metry)
{
    csvInt(l, metry / 1000);
}

void csvPusta(TLiniaCsvEco &l)
{
    // Opening a cell writes at most its separator, so the column is taken although no text
    // follows.
    l.NowaKomorka();
}

// A share of the distance S: empty when there is no distance.
void csvUdzialDrogi(TLiniaCsvEco &l, double metry, double S)
{
    if (S != 0)
        csvDec(l, metry * 100 / S);
    else
        csvPusta(l);
}

// An engine-speed class's share of the five: empty when they sum to less than 1.
void csvUdzialKlasy(TLiniaCsvEco &l, double klasa, double suma)
{
    if (suma >= 1)
        csvDec(l, klasa * 100 / suma);
    else
        csvPusta(l);
}

// The vehicle settings of a row come from its own vehicle: a driver row (id -1) has none.
double csvNorma(const TKontekstTabelEco &k, std::int32_t id)
{
    // A missing hook gives 0. The hook's number is in tenths: 285 is written as 28.5.
    return k.Norma ? k.Norma(id) / 10.0 : 0.0;
}

std::int32_t csvLimit(const TKontekstTabelEco &k, std::int32_t id)
{
    return k.Limity ? k.Limity(id).L3 : 0;
}

void csvDodajWiersz(TLiniaCsvEco &l, TRekWybPojazd &w, const TKontekstTabelEco &k)
{
    // first, so that every figure below reads the consistent bands
    const TabeleEco::TRozkladPredkosci predkosci = TabeleEco::RozkladPredkosci(w);
    // A reference, not a copy, so it shows the summary as RozkladPredkosci has just left it.
    const S &s = w.Podsumowanie;
    const double dystans = s.Dystans();
    // Writes the stored points as a plain number; a negative value is not turned into "-" as
    // OcenaEco::TekstPunktow does.
    auto punkty = [&](int p) {
        csvInt(l, w.Parametr(p).Punkty);
    };

    // Cells are not quoted, so a semicolon left in the name would shift every later cell of the
    // row by one column.
    l.DodajKomorke(Robocze::UsunZnak(velmo::toCp1250(w.Nazwa), ';'));
    csvDec(l, w.Ocena);
    csvKm(l, s.Dystans());
    csvInt(l, s.ProcentDanych());

    std::array<TKlasaJazd, S::kKlasyJazd> klasy{};
    std::int64_t trasy = 0;
    for (int i = 1; i <= S::kKlasyJazd; ++i) {
        klasy[std::size_t(i - 1)] = s.KlasaJazd(i);
        trasy += klasy[std::size_t(i - 1)].Liczba;
    }
    // Each class is cut to whole kilometres separately, so the classes may add up to less than the
    // total: two of 1999 m give 1 + 1, while their 3998 m together give 3.
    l.DodajKomorke(kCsvOdstep);
    for (const TKlasaJazd &c : klasy)
        csvKm(l, c.Dystans);
    l.DodajKomorke(kCsvOdstep);
    for (const TKlasaJazd &c : klasy)
        csvInt(l, c.Liczba);
    csvInt(l, trasy);
    l.DodajKomorke(kCsvOdstep);
    // Whole percents, cut and not rounded: three classes with one trip each give 33, 33 and 33.
    // Without trips the cells hold 0, unlike the averages below, which stay empty.
    for (const TKlasaJazd &c : klasy)
        csvInt(l, trasy > 0 ? c.Liczba * 100 / trasy : 0);
    l.DodajKomorke(kCsvOdstep);
    for (const TKlasaJazd &c : klasy) {
        // Mean trip length in km: 30000 m over 4 trips is 30000 / 4000 = 7.5.
        if (c.Liczba > 0)
            csvDec(l, double(c.Dystans) / (double(c.Liczba) * 1000));
        else
            csvPusta(l);
    }
    l.DodajKomorke(kCsvOdstep);
    for (const TKlasaJazd &c : klasy) {
        // Metres per second times 3.6 gives km/h: 10000 m in 600 s is 60. Less than one second
        // counts as no driving time, which also avoids dividing by zero.
        if (c.Czas >= 1)
            csvDec(l, double(c.Dystans) / c.Czas * 3.6);
        else
            csvPusta(l);
    }
    csvPusta(l);

    csvDec(l, csvNorma(k, w.IdPojazdu));
    const TParametrEco &zuzycie = w.Parametr(1);
    if (zuzycie.Wartosc != TParametrEco::kBrak)
        csvDec(l, zuzycie.Wartosc);
    else
        l.DodajKomorke("-");
    punkty(1);
    csvPusta(l);

    // 0 without the input or without drive seconds
    const TabeleEco::TRozkladHamowania h = TabeleEco::RozkladHamowania(w, k.NumerWejscia);
    csvDec(l, h.Hamowanie / 1000);
    csvDec(l, h.HamulecGlowny / 1000);
    csvDec(l, (h.Hamowanie - h.HamulecGlowny) / 1000);
    // With 800 m of braking, 200 m of it on the main brake, the shares are 25 and 75. The second
    // is the complement of the first, so they total 100. Without braking both cells are still
    // written, empty.
    if (h.Hamowanie != 0) {
        const double glowny = h.HamulecGlowny * 100 / h.Hamowanie;
        csvDec(l, glowny);
        csvDec(l, 100 - glowny);
    } else {
        csvPusta(l);
        csvPusta(l);
    }
    punkty(2);
    csvPusta(l);

    const TabeleEco::TRozkladPlynnosci p = TabeleEco::RozkladPlynnosci(w);
    // What remains after speeding up and braking: 10000 - 1500 - 500 = 8000 m, written as 8 km.
    // The share next to it is taken of the summary's distance, not of p.Dystans.
    const double plynna = p.Dystans - p.Przyspieszanie - p.Hamowanie;
    csvDec(l, plynna / 1000);
    csvUdzialDrogi(l, plynna, dystans);
    punkty(3);
    csvPusta(l);

    const TabeleEco::TRozkladGazu g = TabeleEco::RozkladGazu(w);
    const double gaz = g.Krotko + g.Dlugo;
    csvDec(l, gaz / 1000);
    csvUdzialDrogi(l, gaz, dystans);
    punkty(4);
    csvPusta(l);

    const double najszybciej = predkosci.Pasma[3];
    csvDec(l, najszybciej / 1000);
    csvUdzialDrogi(l, najszybciej, dystans);
    punkty(5);
    csvPusta(l);

    csvInt(l, csvLimit(k, w.IdPojazdu));
    csvInt(l, s.MaxPredkosc());
    punkty(6);
    csvPusta(l);

    // The common base of the three engine-speed shares below. Times of 10, 20, 50, 15 and 5 add up
    // to 100, so class 3 gives 50, class 5 gives 5 and class 1 gives 10.
    double obroty = 0;
    for (int c = 1; c <= 5; ++c)
        obroty += s.CzasWKategorii(c);
    csvUdzialKlasy(l, s.CzasWKategorii(3), obroty);
    punkty(7);
    csvPusta(l);
    csvUdzialKlasy(l, s.CzasWKategorii(5), obroty);
    punkty(8);
    csvPusta(l);
    csvUdzialKlasy(l, s.CzasWKategorii(1), obroty);
    punkty(9);
}

void csvDodajNaglowek(TLiniaCsvEco &l)
{
    // The literals are UTF-8, so each is decoded and then encoded again; appending their bytes
    // directly would garble letters such as "ś".
    for (const char *n : kCsvNaglowki)
        l.DodajKomorke(velmo::toCp1250(QString::fromUtf8(n)));
}

} // namespace

QByteArray Naglowek()
{
    TLiniaCsvEco l;
    csvDodajNaglowek(l);
    return l.Tekst();
}

QByteArray LiniaWiersza(TRekWybPojazd &wiersz, const TKontekstTabelEco &k)
{
    TLiniaCsvEco l;
    csvDodajWiersz(l, wiersz, k);
    return l.Tekst();
}

QByteArray Tresc(const ListaWierszyEco &wiersze, const TKontekstTabelEco &k)
{
    QByteArray out;
    // about 300 bytes a line
    out.reserve(1000 + qsizetype(wiersze.size()) * 320);
    // The line object keeps a pointer to `out`, so the buffer must outlive it. NowaLinia resets
    // the cell count, which lets one object serve the whole file.
    TLiniaCsvEco l(out);
    csvDodajNaglowek(l);
    l.NowaLinia();
    for (const auto &w : wiersze) {
        csvDodajWiersz(l, *w, k);
        l.NowaLinia();
    }
    return out;
}

QString Zapisz(const QString &plik, const ListaWierszyEco &wiersze, const TKontekstTabelEco &k)
{
    QString blad;
    if (Robocze::ZapiszPlikCaly(plik, Tresc(wiersze, k), &blad))
        return {};
    // The two-argument arg() fills both places in one pass, so a "%2" inside the path is not
    // replaced by the error text.
    return QStringLiteral("Nie udało się zapisać pliku %1: %2").arg(plik, blad);
}

} // namespace EksportCsvEco
