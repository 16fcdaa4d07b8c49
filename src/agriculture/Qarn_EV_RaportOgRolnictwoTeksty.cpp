/*
 * Turns the records behind the report pages into rows of finished cell texts. A row maker clears
 * the caller's row, checks the index, binds the record by reference and appends its cells in
 * column order, so a refused index leaves an empty row and the result false. The numeric pages
 * format through one small helper that adds or drops the unit suffix according to the context; the
 * driver's page instead splits ready-made lines and picks a style for them. Nothing is kept
 * between calls, so rows can be asked for in any order.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoTeksty.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"

#include <cmath>

namespace Qarn_ROgRol_Teksty {

namespace {

using S = TRekEV_PodsumowanieOgolne;

QString txT(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

// The formats of the pages, each with its unit through the unit switch.
struct TxFormaty
{
    // Held by reference: a formatter must not outlive the context it was built from. The row
    // makers create it as a local, which satisfies that.
    const TKontekst &k;
    // The blank before the unit belongs to the suffix, so a cell without units is the bare number
    // with no trailing space.
    QString u(const char *unit) const
    {
        return k.BezJednostek ? QString() : QStringLiteral(" ") + QString::fromUtf8(unit);
    }
    QString d(double span) const { return txT(Robocze::CzasTrwaniaTekst(span)); }
    QString l1(double x) const { return txT(Robocze::LiczbaTekst1(x)); }
    QString km(std::int64_t m) const { return txT(Robocze::DystansTekst(m)) + u("km"); }
    QString litry(double x) const { return l1(x) + u("L"); }
    // T14 changes the label alone; the caller must pass an average already computed per engine
    // hour or per 100 km.
    QString zuzycie(double x) const { return l1(x) + (k.T14 ? u("L/mth") : u("L/100km")); }
    QString n(std::int64_t v) const { return QString::number(v); }
    QString kmh(std::int64_t v) const { return n(v) + u("km/h"); }
    QString rpm(std::int64_t v) const { return n(v) + u("rpm"); }
    // P x litres / (metres div 1000) in hundredths, only above 1000 m
    QString koszt(double litry, std::int32_t metry) const
    {
        // Up to and including 1000 m the cell is blank, without a unit. The test also keeps the
        // whole-kilometre divisor below at 1 or more.
        if (metry <= 1000)
            return {};
        // The metres are cut to whole kilometres by integer division before the price is spread
        // over them. With Cena 650, 30 litres and 100900 m the divisor is 100, giving 650 * 30 /
        // 100 = 195 hundredths of PLN per km.
        const double setne = double(k.Cena) * litry / double(metry / 1000);
        return txT(Robocze::SetneNaTekst(static_cast<std::int32_t>(std::llround(setne))))
               + u("PLN/km");
    }
    // Average litres per hour over a span: 5 litres in 90 minutes give 5 * 60 / 90, about 3.3.
    QString naGodzine(double litry, double span) const
    {
        const std::int64_t minuty = Robocze::RoznicaMinut(span);
        // Written as a negated comparison so that NaN is refused together with zero and negative
        // litres. A span below one counted minute also gives a blank cell, which avoids dividing
        // by zero.
        if (!(litry > 0) || minuty <= 0)
            return {};
        return l1(litry * 60.0 / double(minuty)) + u("L/h");
    }
};

} // namespace

QString NaglowekCzasu(const TKontekst &k)
{
    return k.T14 ? QStringLiteral("Czas pracy") : QStringLiteral("Czas jazdy");
}

// Reads a day, week or total record from the same list; the record kind changes the first cell,
// while the remaining 43 cells are built alike. List entries are dereferenced directly, so they
// must not be null.
bool WierszDzienny(const EV_ROgol_Dzienne::ListaDni &dni, int i, const TKontekst &k, TWiersz &w)
{
    w = {};
    if (i < 0 || i >= static_cast<int>(dni.size()))
        return false;
    const EV_ROgol_Dzienne::TRekPodsDzien &r = *dni[size_t(i)];
    const S &s = r.Podsumowanie;
    const TxFormaty f{k};
    QStringList &t = w.Teksty;
    w.Numer = i;
    // Week rows derive the week number from the day number stored in the record; any kind other
    // than week or total is treated as a single day.
    if (r.Rodzaj == EV_ROgol_Dzienne::Tydzien)
        t << QStringLiteral("Tydzień: ") + f.n(Robocze::TydzienRoku(r.NumerDnia));
    else if (r.Rodzaj == EV_ROgol_Dzienne::Suma)
        t << QStringLiteral("Podsumowanie");
    else
        t << txT(Robocze::NazwaDniaKrotka(Robocze::DzienTygodnia(r.NumerDnia)))
                     + QStringLiteral(" \\ ") + txT(Robocze::DataTekst(r.NumerDnia));
    // Cells are positional: together with the first one they make kTekstyDzienne (44), so adding,
    // dropping or moving one shifts the columns after it. Unavailable values still append an empty
    // string to hold their place. Clock times and odometer readings are blank at zero, whereas the
    // idle figures are blank when negative, so a real zero there is shown. Daily driving is given
    // in decimal hours: 450 minutes become 7.5. The GPS percentage needs more than 59 seconds of
    // driving.
    t << f.d(s.CzasJazdy()) << f.d(s.CzasPostojuNaZaplonie())
      << (r.Dyspozycyjnosc > 0 ? f.d(r.Dyspozycyjnosc) : QString())
      << (r.PracaStart > 0 ? txT(Robocze::CzasTekst(r.PracaStart)) : QString())
      << (r.PracaStop > 0 ? txT(Robocze::CzasTekst(r.PracaStop)) : QString())
      << f.l1(double(Robocze::RoznicaMinut(r.JazdaDobowa)) / 60.0) + f.u("h")
      << f.km(s.Dystans()) << f.n(r.UdzialJazdy) + f.u("%")
      << txT(Robocze::SekundyNaMinutyDziesietne(s.PrzyrostMotogodzin()))
      << (s.LicznikPoczatek() > 0 ? f.km(s.LicznikPoczatek()) : QString())
      << (s.LicznikKoniec() > 0 ? f.km(s.LicznikKoniec()) : QString())
      << f.litry(s.PaliwoPoczatek()) << f.litry(s.PaliwoKoniec()) << f.litry(s.ZuzyciePoziom())
      << f.zuzycie(s.SrednieZuzyciePoziom()) << f.koszt(s.ZuzyciePoziom(), s.Dystans())
      << f.litry(s.ZuzycieLicznik()) << f.zuzycie(s.SrednieZuzycieLicznik())
      << f.koszt(s.ZuzycieLicznik(), s.Dystans()) << f.litry(s.Tankowania())
      << f.litry(s.Ubytki()) << f.n(s.LiczbaTankowan()) << f.n(s.LiczbaUbytkow())
      << f.kmh(s.MaxPredkosc()) << f.kmh(s.SredniaPredkosc()) << f.n(s.LiczbaAlarmowPredkosci())
      << f.rpm(s.MaxObroty()) << f.n(s.LiczbaAlarmowObrotow())
      << (Robocze::RoznicaSekund(true, s.CzasJazdy()) > 59 ? f.n(s.SredniGPS()) + f.u("%")
                                                           : QString())
      << f.n(s.LiczbaB12()) << (s.CzasJazdy() > 0 ? f.n(s.ProcentDanych()) + f.u("%") : QString())
      << (s.CzasJalowy() >= 0 ? f.d(s.CzasJalowy()) : QString())
      << (s.CzasJazdyBezJalowego() >= 0 ? f.d(s.CzasJazdyBezJalowego()) : QString())
      << (s.PaliwoJalowyLicznik() >= 0 ? f.litry(s.PaliwoJalowyLicznik()) : QString())
      << (s.PaliwoBezJalowegoLicznik() >= 0 ? f.litry(s.PaliwoBezJalowegoLicznik()) : QString())
      << f.naGodzine(s.PaliwoJalowyLicznik(), s.CzasJalowy())
      << f.naGodzine(s.PaliwoBezJalowegoLicznik(), s.CzasJazdyBezJalowego())
      << (s.PaliwoJalowyPoziom() >= 0 ? f.litry(s.PaliwoJalowyPoziom()) : QString())
      << (s.PaliwoBezJalowegoPoziom() >= 0 ? f.litry(s.PaliwoBezJalowegoPoziom()) : QString())
      << f.naGodzine(s.PaliwoJalowyPoziom(), s.CzasJalowy())
      << f.naGodzine(s.PaliwoBezJalowegoPoziom(), s.CzasJazdyBezJalowego())
      << f.litry(s.ZuzyciePostojPoziom()) << f.litry(s.ZuzyciePostojLicznik());
    return true;
}

// The extra row is the whole-period one, so the count is 1 even when the list of periods is empty.
int LiczbaWierszyOkresowych(const Qarn_EVObliczenia::ListaPodsumowan &okresy)
{
    return static_cast<int>(okresy.size()) + 1;
}

bool WierszOkresowy(const Qarn_EVObliczenia::ListaPodsumowan &okresy,
                    const TRekEV_PodsumowanieOgolne &calosc, int i, const TKontekst &k,
                    TWiersz &w)
{
    w = {};
    const int n = static_cast<int>(okresy.size());
    // Index n, one past the last period, is valid here and selects the total, hence the test i > n
    // instead of i >= n. With three periods the rows run from 0 to 3.
    if (i < 0 || i > n)
        return false;
    // The cast gives both arms the same type, so s refers to the existing record and no summary is
    // copied.
    const S &s = i < n ? static_cast<const S &>(*okresy[size_t(i)]) : calosc;
    const TxFormaty f{k};
    w.Numer = i;
    // The total has its own caption instead of a group name; the other cells read the same getters
    // for both row kinds. The 23 cells must stay in step with kTekstyOkresowe.
    w.Teksty << (i < n ? txT(s.NazwaGrupy()) : Robocze::TekstUI(QStringLiteral("Całość")))
             << f.d(s.CzasOkresu()) << f.d(s.CzasWKraju()) << f.d(s.CzasZaGranica())
             << f.d(s.CzasJazdy()) << f.km(s.Dystans()) << f.litry(s.PaliwoPoczatek())
             << f.litry(s.PaliwoKoniec()) << f.litry(s.ZuzyciePoziom())
             << f.zuzycie(s.SrednieZuzyciePoziom()) << f.litry(s.Tankowania())
             << f.litry(s.Ubytki()) << f.n(s.LiczbaTankowan()) << f.n(s.LiczbaUbytkow())
             << f.kmh(s.MaxPredkosc()) << f.kmh(s.SredniaPredkosc())
             << f.n(s.LiczbaAlarmowPredkosci()) << f.rpm(s.MaxObroty())
             << f.n(s.LiczbaAlarmowObrotow()) << f.n(s.SredniGPS()) + f.u("%")
             << f.n(s.LiczbaB12()) << f.litry(s.ZuzycieLicznik())
             << f.zuzycie(s.SrednieZuzycieLicznik());
    return true;
}

bool WierszSumy(const EV_ROgol_Sumy::ListaGrup &grupy, int i, const TKontekst &k, TWiersz &w)
{
    w = {};
    if (i < 0 || i >= static_cast<int>(grupy.size()))
        return false;
    // The group carries its texts and totals as plain fields; two names are used as they are,
    // while the period name is still Cp1250 bytes and needs converting.
    const EV_ROgol_Sumy::TRekGrupaSum &g = *grupy[size_t(i)];
    const TxFormaty f{k};
    w.Numer = i;
    // the home/abroad column is left empty here
    w.Teksty << g.NazwaObszaru << g.NazwaIdentyfikatora << velmo::fromCp1250(g.NazwaOkresu)
             << QString() << f.n(g.Ilosc) << f.d(g.Czas) << f.d(g.CzasJazdy) << f.km(g.Dystans)
             << f.litry(g.Zatankowano) << f.litry(g.Ubylo) << f.n(g.Tankowania) << f.n(g.Ubytki)
             << f.kmh(g.VMax) << f.kmh(g.VSrednia) << f.n(g.PrzekroczeniaPredkosci)
             << f.rpm(g.ObrotyMax) << f.n(g.PrzekroczeniaObrotow) << f.n(g.ZanikiZasilania)
             << f.litry(g.ZuzycieCAN) << f.l1(g.SrednieZuzycieCAN) + f.u("L/100km");
    return true;
}

bool WierszKomunikatora(const EV_ROgol_Komunikaty::ListaStanow &lista, int i, const TKontekst &k,
                        TWiersz &w)
{
    w = {};
    if (i < 0 || i >= static_cast<int>(lista.size()))
        return false;
    const EV_ROgol_Komunikaty::TRekPodsumowanieRQ1 &g = *lista[size_t(i)];
    const TxFormaty f{k};
    w.Numer = i;
    // Text of the state first, then its totals, 17 cells in all to match kTekstyKomunikatora. The
    // average at the end follows the T14 unit choice.
    w.Teksty << g.Tekst << f.n(g.Ilosc) << f.d(g.Czas) << f.d(g.CzasJazdy) << f.km(g.Dystans)
             << f.litry(g.Zatankowano) << f.litry(g.Ubylo) << f.n(g.Tankowania) << f.n(g.Ubytki)
             << f.kmh(g.MaxPredkosc) << f.kmh(g.SredniaPredkosc)
             << f.n(g.PrzekroczeniaPredkosci) << f.rpm(g.MaxObroty)
             << f.n(g.PrzekroczeniaObrotow) << f.n(g.ZanikiZasilania) << f.litry(g.ZuzycieCAN)
             << f.zuzycie(g.SrednieCAN);
    return true;
}

bool WierszDlaKierowcy(const QStringList &linie, int i, TWiersz &w, QString &styl)
{
    w = {};
    // The style is cleared before the index check, so a refused line does not leave the style of
    // the previous one behind.
    styl.clear();
    if (i < 0 || i >= linie.size())
        return false;
    const QStringList pola = linie[i].split(QLatin1Char(';'));
    // Short lines are padded and long ones cut to seven cells: "Suma;12;3" yields three texts and
    // four empty cells. Readers may therefore index the row without checking its length.
    for (int c = 0; c < kTekstyDlaKierowcy; ++c)
        w.Teksty << (c < pola.size() ? pola[c] : QString());
    // A reference into the row's own list; it exists because the loop above appends seven cells
    // even for an empty line, and it stays valid as long as the list is not changed below.
    const QString &pierwsze = w.Teksty.front();
    if (i == 0 || pierwsze.contains(QStringLiteral("Lista tankowań"))
        || pierwsze.contains(QStringLiteral("Dzienne przebiegi"))
        || pierwsze.contains(QStringLiteral("Alarmy przekroczeń")))
        styl = QString::fromLatin1(kStylBelka);
    else if (pierwsze.contains(QStringLiteral("Suma")))
        styl = QString::fromLatin1(kStylSuma);
    else
        styl = QString::fromLatin1(kStylWartosc);
    return true;
}

} // namespace Qarn_ROgRol_Teksty
