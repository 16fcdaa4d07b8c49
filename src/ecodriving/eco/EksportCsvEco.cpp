#include "ecodriving/eco/EksportCsvEco.h"

#include "core/Cp1250.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"

#include <array>
#include <iterator>

void TLiniaCsvEco::DodajKomorke(QByteArrayView tekst)
{
    if (m_komorki > 0)
        m_linia.append(';');
    m_linia.append(tekst);
    ++m_komorki;
}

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
QByteArray csvDec(double x)
{
    return Robocze::LiczbaTekstPrecyzja(0, x);
}

QByteArray csvInt(std::int64_t x)
{
    return QByteArray::number(x);
}

// Metres as whole kilometres, the remainder dropped.
QByteArray csvKm(std::int64_t metry)
{
    return QByteArray::number(metry / 1000);
}

// A share of the distance S: empty when there is no distance.
QByteArray csvUdzialDrogi(double metry, double S)
{
    return S != 0 ? csvDec(metry * 100 / S) : QByteArray();
}

// An engine-speed class's share of the five: empty when they sum to less than 1.
QByteArray csvUdzialKlasy(double klasa, double suma)
{
    return suma >= 1 ? csvDec(klasa * 100 / suma) : QByteArray();
}

// The vehicle settings of a row come from its own vehicle: a driver row (id -1) has none.
double csvNorma(const TKontekstTabelEco &k, std::int32_t id)
{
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
    const S &s = w.Podsumowanie;
    const double dystans = s.Dystans();
    auto punkty = [&w](int p) {
        return csvInt(w.Parametr(p).Punkty);
    };

    l.DodajKomorke(Robocze::UsunZnak(velmo::toCp1250(w.Nazwa), ';'));
    l.DodajKomorke(csvDec(w.Ocena));
    l.DodajKomorke(csvKm(s.Dystans()));
    l.DodajKomorke(csvInt(s.ProcentDanych()));

    std::array<TKlasaJazd, S::kKlasyJazd> klasy{};
    std::int64_t trasy = 0;
    for (int i = 1; i <= S::kKlasyJazd; ++i) {
        klasy[std::size_t(i - 1)] = s.KlasaJazd(i);
        trasy += klasy[std::size_t(i - 1)].Liczba;
    }
    l.DodajKomorke(kCsvOdstep);
    for (const TKlasaJazd &c : klasy)
        l.DodajKomorke(csvKm(c.Dystans));
    l.DodajKomorke(kCsvOdstep);
    for (const TKlasaJazd &c : klasy)
        l.DodajKomorke(csvInt(c.Liczba));
    l.DodajKomorke(csvInt(trasy));
    l.DodajKomorke(kCsvOdstep);
    for (const TKlasaJazd &c : klasy)
        l.DodajKomorke(csvInt(trasy > 0 ? c.Liczba * 100 / trasy : 0));
    l.DodajKomorke(kCsvOdstep);
    for (const TKlasaJazd &c : klasy)
        l.DodajKomorke(c.Liczba > 0 ? csvDec(double(c.Dystans) / (double(c.Liczba) * 1000))
                                    : QByteArray());
    l.DodajKomorke(kCsvOdstep);
    for (const TKlasaJazd &c : klasy)
        l.DodajKomorke(c.Czas >= 1 ? csvDec(double(c.Dystans) / c.Czas * 3.6) : QByteArray());
    l.DodajKomorke({});

    l.DodajKomorke(csvDec(csvNorma(k, w.IdPojazdu)));
    const TParametrEco &zuzycie = w.Parametr(1);
    l.DodajKomorke(zuzycie.Wartosc != TParametrEco::kBrak ? csvDec(zuzycie.Wartosc)
                                                          : QByteArray("-"));
    l.DodajKomorke(punkty(1));
    l.DodajKomorke({});

    // 0 without the input or without drive seconds
    const TabeleEco::TRozkladHamowania h = TabeleEco::RozkladHamowania(w, k.NumerWejscia);
    l.DodajKomorke(csvDec(h.Hamowanie / 1000));
    l.DodajKomorke(csvDec(h.HamulecGlowny / 1000));
    l.DodajKomorke(csvDec((h.Hamowanie - h.HamulecGlowny) / 1000));
    if (h.Hamowanie != 0) {
        const double glowny = h.HamulecGlowny * 100 / h.Hamowanie;
        l.DodajKomorke(csvDec(glowny));
        l.DodajKomorke(csvDec(100 - glowny));
    } else {
        l.DodajKomorke({});
        l.DodajKomorke({});
    }
    l.DodajKomorke(punkty(2));
    l.DodajKomorke({});

    const TabeleEco::TRozkladPlynnosci p = TabeleEco::RozkladPlynnosci(w);
    const double plynna = p.Dystans - p.Przyspieszanie - p.Hamowanie;
    l.DodajKomorke(csvDec(plynna / 1000));
    l.DodajKomorke(csvUdzialDrogi(plynna, dystans));
    l.DodajKomorke(punkty(3));
    l.DodajKomorke({});

    const TabeleEco::TRozkladGazu g = TabeleEco::RozkladGazu(w);
    const double gaz = g.Krotko + g.Dlugo;
    l.DodajKomorke(csvDec(gaz / 1000));
    l.DodajKomorke(csvUdzialDrogi(gaz, dystans));
    l.DodajKomorke(punkty(4));
    l.DodajKomorke({});

    const double najszybciej = predkosci.Pasma[3];
    l.DodajKomorke(csvDec(najszybciej / 1000));
    l.DodajKomorke(csvUdzialDrogi(najszybciej, dystans));
    l.DodajKomorke(punkty(5));
    l.DodajKomorke({});

    l.DodajKomorke(csvInt(csvLimit(k, w.IdPojazdu)));
    l.DodajKomorke(csvInt(s.MaxPredkosc()));
    l.DodajKomorke(punkty(6));
    l.DodajKomorke({});

    double obroty = 0;
    for (int c = 1; c <= 5; ++c)
        obroty += s.CzasWKategorii(c);
    l.DodajKomorke(csvUdzialKlasy(s.CzasWKategorii(3), obroty));
    l.DodajKomorke(punkty(7));
    l.DodajKomorke({});
    l.DodajKomorke(csvUdzialKlasy(s.CzasWKategorii(5), obroty));
    l.DodajKomorke(punkty(8));
    l.DodajKomorke({});
    l.DodajKomorke(csvUdzialKlasy(s.CzasWKategorii(1), obroty));
    l.DodajKomorke(punkty(9));
}

} // namespace

QByteArray Naglowek()
{
    TLiniaCsvEco l;
    for (const char *n : kCsvNaglowki)
        l.DodajKomorke(velmo::toCp1250(QString::fromUtf8(n)));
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
    QByteArray out = Naglowek();
    out.append("\r\n");
    // about 400 bytes a line
    out.reserve(out.size() + qsizetype(wiersze.size()) * 400);
    TLiniaCsvEco l;
    for (const auto &w : wiersze) {
        l.Wyczysc();
        csvDodajWiersz(l, *w, k);
        out.append(l.Tekst());
        out.append("\r\n");
    }
    return out;
}

QString Zapisz(const QString &plik, const ListaWierszyEco &wiersze, const TKontekstTabelEco &k)
{
    QString blad;
    if (Robocze::ZapiszPlikCaly(plik, Tresc(wiersze, k), &blad))
        return {};
    return QStringLiteral("Nie udało się zapisać pliku %1: %2").arg(plik, blad);
}

} // namespace EksportCsvEco
