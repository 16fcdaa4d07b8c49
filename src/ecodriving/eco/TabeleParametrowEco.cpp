/*
 * Draws the figures table of one eco-driving parameter into its section picture and fills the
 * section's pie where it has one. RysujTabeleParametru empties the pie, sets the font and lets
 * TTabelaParametruEco choose the table by parameter number. Most tables take a split per vehicle
 * from the Rozklad functions, add it up over the row's vehicles and over the group, and only then
 * form percentages, so long distances weigh more than short ones. Settings such as norms, limits
 * and input numbers come through the callbacks of TKontekstTabelEco, and a missing callback counts
 * as having no setting.
 */
#include "ecodriving/eco/TabeleParametrowEco.h"

#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/CacheDanychB.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace TabeleEco {
namespace {

using S = TRekEV_PodsumowanieOgolne;

const QColor kTabBialy(255, 255, 255), kTabCzarny(0, 0, 0);
const QColor kTabCzerwony(255, 0, 0), kTabZielony(0, 128, 0), kTabNiebieski(0, 0, 255),
        kTabZolty(255, 255, 0);
const QColor kTabPrzyspieszanie(255, 135, 111), kTabHamowanie(131, 160, 253);

// Row 0 starts 110 pixels down the picture and rows follow every 19 pixels, so row 3 starts at 110
// + 57 = 167.
constexpr int kTabX = 1, kTabY = 110, kTabWiersz = 19;

// Whole minutes of a span; a span below 0 (a field never computed) counts as none.
std::int64_t tabMinuty(double dni)
{
    return dni > 0 ? Robocze::RoznicaMinut(dni) : 0;
}

QString tabLiczba(double x)
{
    return QString::fromLatin1(Robocze::LiczbaTekstPrecyzja(0, x));
}

QString tabKm(double metry)
{
    return tabLiczba(metry / 1000);
}

// Kilometres with the fraction dropped, after rounding the metres.
QString tabKmCalkowite(double metry)
{
    // 12999.6 m rounds to 13000 and shows 13, while 12999.4 m rounds to 12999 and shows 12.
    return QString::number(velmo::roundHalfEvenToInt64(metry) / 1000);
}

// x * 100 / y; 0 when there is nothing to divide by.
double tabProcent(double x, double y)
{
    return y != 0 ? x * 100 / y : 0;
}

QString tabUdzial(double metry, double procent)
{
    return tabKm(metry) + QStringLiteral(" km  (") + tabLiczba(procent) + QStringLiteral("%)");
}

QString tabGodziny(double dni)
{
    return QString::fromLatin1(Robocze::GodzinyMinutyTekst(dni));
}

const QColor &tabWiekszyCzerwony(bool czerwony)
{
    // The caller passes the condition that is worse for the row, so the comparison is turned round
    // where more is better. The references stay valid because the colours live as long as the
    // program.
    return czerwony ? kTabCzerwony : kTabZielony;
}

double tabZuzycie(const S &s)
{
    // The counter's figure goes before the tank level's; one that is not above 0 counts as
    // missing, and 0 comes back when both are missing.
    if (s.SrednieZuzycieLicznik() > 0)
        return s.SrednieZuzycieLicznik();
    if (s.SrednieZuzyciePoziom() > 0)
        return s.SrednieZuzyciePoziom();
    return 0;
}

double tabPaliwo(const S &s)
{
    // The level figure is taken without a check of its own, so the line below turns a negative one
    // into 0.
    const double l = s.ZuzycieLicznik() > 0 ? s.ZuzycieLicznik() : s.ZuzyciePoziom();
    return std::max(l, 0.0);
}

double tabPaliwoJalowe(const S &s)
{
    double l = 0;
    // A source is used only when it has both a total and an idle figure; otherwise the other
    // source is tried, and without either the result is 0.
    if (s.ZuzycieLicznik() > 0 && s.PaliwoJalowyLicznik() > 0)
        l = s.PaliwoJalowyLicznik();
    else if (s.ZuzyciePoziom() > 0 && s.PaliwoJalowyPoziom() > 0)
        l = s.PaliwoJalowyPoziom();
    return std::max(l, 0.0);
}

bool tabMaWejscie(const TNumerWejsciaEco &numer, const char *nazwa, std::int32_t id, int &n)
{
    // An empty callback gives 0, which fails the range check below. The number is written to n in
    // either case, so callers may use it only when the result is true.
    n = numer ? numer(QString::fromUtf8(nazwa), id) : 0;
    return n >= 1 && n <= TRekEV_PodsumowanieOgolne::kWejscia;
}

// The vehicle rows whose figures make a row's: a driver's vehicles, or the vehicle itself.
std::vector<TRekWybPojazd *> tabPojazdyWiersza(TRekWybPojazd &r)
{
    // The pointers are borrowed from the row and are valid only while it and its vehicles exist. A
    // driver without vehicles gives an empty list, whose sums are 0.
    std::vector<TRekWybPojazd *> v;
    if (r.Kierowca) {
        for (const auto &p : r.PojazdyKierowcy)
            v.push_back(p.get());
    } else {
        v.push_back(&r);
    }
    return v;
}

// The vehicle rows behind the section's rows: the group.
std::vector<TRekWybPojazd *> tabPojazdyGrupy(const TSekcjaParametru &s)
{
    std::vector<TRekWybPojazd *> v;
    for (TRekWybPojazd *r : s.Pojazdy) {
        if (!r)
            continue;
        // A driver row is replaced by its vehicles, so the group counts vehicles, not drivers.
        // Nothing is removed as a duplicate: a vehicle listed under two drivers enters once for
        // each.
        const std::vector<TRekWybPojazd *> w = tabPojazdyWiersza(*r);
        v.insert(v.end(), w.begin(), w.end());
    }
    return v;
}

// The vehicle whose settings stand for a row: a driver's first vehicle.
std::int32_t tabPojazdUstawien(const TRekWybPojazd &r)
{
    if (!r.Kierowca)
        return r.IdPojazdu;
    // Without vehicles there is no id to ask settings for, and 0 is passed on.
    return r.PojazdyKierowcy.empty() ? 0 : r.PojazdyKierowcy.front()->IdPojazdu;
}

TLimityPredkosciEco tabLimity(const TKontekstTabelEco &k, const TRekWybPojazd &r)
{
    return k.Limity ? k.Limity(tabPojazdUstawien(r)) : TLimityPredkosciEco{};
}

double tabNorma(const TKontekstTabelEco &k, std::int32_t id)
{
    // The callback gives tenths of a litre: 285 stands for 28.5 L/100km. Without a callback the
    // norm is 0, which the driver table treats as no norm.
    return k.Norma ? k.Norma(id) / 10.0 : 0.0;
}

// These overloads add raw distances, times and counts and no percentages; a share is formed only
// once the sum is complete. A new field in a split has to be added here too, or it stays 0 in
// every total.
void dodajDoSumyTab(TRozkladHamowania &a, const TRozkladHamowania &b)
{
    a.Dystans += b.Dystans;
    a.Hamowanie += b.Hamowanie;
    a.HamulecGlowny += b.HamulecGlowny;
}
void dodajDoSumyTab(TRozkladPlynnosci &a, const TRozkladPlynnosci &b)
{
    a.Dystans += b.Dystans;
    a.Przyspieszanie += b.Przyspieszanie;
    a.Hamowanie += b.Hamowanie;
}
void dodajDoSumyTab(TRozkladGazu &a, const TRozkladGazu &b)
{
    a.Dystans += b.Dystans;
    a.Krotko += b.Krotko;
    a.Dlugo += b.Dlugo;
    a.LiczbaKrotko += b.LiczbaKrotko;
    a.LiczbaDlugo += b.LiczbaDlugo;
}
void dodajDoSumyTab(TDaneTempomatu &a, const TDaneTempomatu &b)
{
    a.Dystans += b.Dystans;
    a.Tempomat += b.Tempomat;
}
void dodajDoSumyTab(TRozkladPredkosci &a, const TRozkladPredkosci &b)
{
    a.Dystans += b.Dystans;
    for (int i = 0; i < 4; ++i)
        a.Pasma[i] += b.Pasma[i];
}
// Has to be declared before tabSuma: for a std::array the compiler looks for later overloads only
// in namespace std, so one declared further down would not be found.
void dodajDoSumyTab(std::array<double, 5> &a, const std::array<double, 5> &b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] += b[i];
}

// The sum of a figure over vehicle rows.
template<class T, class F>
T tabSuma(const std::vector<TRekWybPojazd *> &pojazdy, F f)
{
    // The braces start every field at zero, so an empty list of vehicles gives an all-zero result.
    // The tables that check Dystans rely on that to draw nothing.
    T suma{};
    for (TRekWybPojazd *p : pojazdy) {
        const T x = f(*p);
        dodajDoSumyTab(suma, x);
    }
    return suma;
}

std::array<double, 5> tabKlasyObrotow(const TRekWybPojazd &r)
{
    // Engine speed categories are numbered 1 .. 5 in the summary and 0 .. 4 in the array.
    std::array<double, 5> k{};
    for (int i = 1; i <= 5; ++i)
        k[std::size_t(i - 1)] = r.Podsumowanie.CzasWKategorii(i);
    return k;
}

// The total serves as the 100 % of the engine speed table.
double tabSumaKlas(const std::array<double, 5> &k)
{
    double s = 0;
    for (const double x : k)
        s += x;
    return s;
}

// Paints the cells of one table, rows 19 pixels apart from the table's origin.
class TRysownikTabeliEco
{
public:
    // The painter is held by reference and has to outlive this object; the heading colour is
    // copied.
    TRysownikTabeliEco(QPainter &p, const QColor &naglowek)
        : m_p(p)
        , m_naglowek(naglowek)
    {}

    // Columns are placed so that neighbours share a border: a cell at 0 with width 120 covers the
    // offsets 0 .. 119, and the next one starts at 119.
    void etykieta(int x, int wiersz, int szer, const QString &t, const QColor &tlo = kTabBialy,
                  const QColor &tekst = kTabCzarny)
    {
        RysujKomorke(m_p, kTabX + x, y(wiersz), szer, t, kTabCzarny, tlo, tekst);
    }
    void wartosc(int x, int wiersz, int szer, const QString &t)
    {
        RysujKomorke(m_p, kTabX + x, y(wiersz), szer, t, kTabCzarny, kTabBialy, kTabCzarny);
    }
    // The text is white here, so the fill has to be dark; callers pass the red or green of
    // tabWiekszyCzerwony.
    void kolorowa(int x, int wiersz, int szer, const QString &t, const QColor &kolor)
    {
        RysujKomorke(m_p, kTabX + x, y(wiersz), szer, t, kTabCzarny, kolor, kTabBialy);
    }
    void naglowek(int x, int wiersz, int szer, const QString &t)
    {
        RysujKomorke(m_p, kTabX + x, y(wiersz), szer, t, kTabCzarny, m_naglowek, kTabCzarny);
    }

private:
    static int y(int wiersz) { return kTabY + kTabWiersz * wiersz; }
    QPainter &m_p;
    QColor m_naglowek;
};

// Calibri 10 where it is installed, else a face of about its narrowness: the cells are sized
// for it. Positions never depend on the face.
QFont tabCzcionka()
{
    QFont f(QStringLiteral("Calibri"));
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito"),
                   QStringLiteral("DejaVu Sans Condensed")});
    // A pixel size has to be positive, so the sign is dropped. Setting pixels instead of points
    // also matters to RysujKomorke, which shrinks wide texts only when the font has a pixel size.
    f.setPixelSize(std::abs(Robocze::WysokoscCzcionki(10)));
    return f;
}

QString tabNaglowekWiersza(const TRekWybPojazd &r)
{
    return r.Kierowca ? QStringLiteral("Dla kierowcy") : QStringLiteral("Dla pojazdu");
}

class TTabelaParametruEco
{
public:
    // Section, row and context are kept as references, so the object is meant for one drawing
    // while they exist. The row's vehicles are collected once here, because nearly every table
    // needs them.
    TTabelaParametruEco(QPainter &p, TSekcjaParametru &s, TRekWybPojazd &w,
                        const TKontekstTabelEco &k)
        : t(p, k.KolorNaglowka)
        , s(s)
        , w(w)
        , k(k)
        , pojazdy(tabPojazdyWiersza(w))
    {}

    void rysuj()
    {
        // Parameters 7 and 8 share one table. A number outside 1 .. 9 draws nothing and is no
        // error.
        switch (s.IdParametru) {
        case 1:
            zuzycie();
            break;
        case 2:
            hamulec();
            break;
        case 3:
            plynnosc();
            break;
        case 4:
            gaz();
            break;
        case 5:
            predkosci();
            break;
        case 6:
            predkoscMaksymalna();
            break;
        case 7:
        case 8:
            obroty();
            break;
        case 9:
            biegJalowy();
            break;
        case 10:
            tempomat();
            break;
        default:
            break;
        }
    }

private:
    // Appends to Serie[0], which must exist; RysujTabeleParametru sees to that for parameters with
    // a pie. The slice's X is its position, so slices are numbered 0, 1, 2 in the order of the
    // calls.
    void wycinek(double wartosc, const QString &etykieta, const QColor &kolor)
    {
        TPunktSeriiEco p;
        p.X = double(s.WykresKolowy.Serie[0].size());
        // a brake pedal held longer than the braking counted gives a negative rest: a pie has no
        // negative slices, the table shows the figure as it is
        p.Y = std::max(wartosc, 0.0);
        p.Etykieta = etykieta;
        p.Kolor = kolor;
        s.WykresKolowy.Serie[0].push_back(p);
        ++s.WykresKolowy.Wersja;
    }

    // Builds a new list on each call, so the tables call it once and keep the sum.
    std::vector<TRekWybPojazd *> grupa() const { return tabPojazdyGrupy(s); }

    void zuzycie();
    void hamulec();
    void plynnosc();
    void gaz();
    void predkosci();
    void predkoscMaksymalna();
    void obroty();
    void biegJalowy();
    void tempomat();

    TRysownikTabeliEco t;
    TSekcjaParametru &s;
    TRekWybPojazd &w;
    const TKontekstTabelEco &k;
    std::vector<TRekWybPojazd *> pojazdy;
};

void TTabelaParametruEco::zuzycie()
{
    // A driver's vehicles may have different norms, so each is set against its own and there is no
    // common average or place. At a norm of 25, a consumption of 30 shows 120 %.
    if (w.Kierowca) {
        t.naglowek(0, 0, 120, QStringLiteral("Pojazd"));
        t.naglowek(119, 0, 100, QStringLiteral("% normy"));
        int i = 1;
        for (const auto &v : w.PojazdyKierowcy) {
            const double norma = tabNorma(k, v->IdPojazdu);
            const double procent = norma > 0 ? tabZuzycie(v->Podsumowanie) * 100 / norma : 0;
            t.wartosc(0, i, 120, v->Nazwa);
            t.wartosc(119, i, 100, tabLiczba(procent) + QLatin1Char('%'));
            ++i;
        }
        return;
    }
    const double norma = tabNorma(k, w.IdPojazdu);
    const double zuzycie = tabZuzycie(w.Podsumowanie);
    std::vector<TRekWybPojazd *> silnik;
    // The engine group is taken from all rows of the report, not from the section's rows: same
    // make, model and engine type, more than 70 % of data and a value for parameter 1.
    if (k.Wiersze) {
        for (const auto &r : *k.Wiersze) {
            if (r->ProcentDanych > 70 && r->Parametr(1).Wartosc != TParametrEco::kBrak
                && r->Marka == w.Marka && r->Model == w.Model && r->TypSilnik == w.TypSilnik) {
                // Stored in the row because PorownajZuzycie compares this field; it must be filled
                // before the sort below.
                r->ZuzycieGrupowe = tabZuzycie(r->Podsumowanie);
                silnik.push_back(r.get());
            }
        }
    }
    // a stable order: equal consumptions keep the rows' order, so a place never flickers
    std::stable_sort(
            silnik.begin(), silnik.end(),
            [](const TRekWybPojazd *a, const TRekWybPojazd *b) { return PorownajZuzycie(*a, *b); });
    // A plain mean over the vehicles, without weighing by distance; it stays 0 when the group is
    // empty.
    double srednia = 0;
    for (const TRekWybPojazd *r : silnik)
        srednia += r->ZuzycieGrupowe;
    if (!silnik.empty())
        srednia /= double(silnik.size());
    // Places count from 1, with the lowest consumption first. A row that did not pass the
    // conditions above is not in the list and shows place 0.
    const auto it = std::find(silnik.begin(), silnik.end(), &w);
    const qsizetype miejsce = it == silnik.end() ? 0 : (it - silnik.begin()) + 1;

    // One comparison, own consumption against the norm, colours the group average and the place as
    // well.
    const QColor &kolor = tabWiekszyCzerwony(zuzycie > norma);
    const QString l100 = QStringLiteral(" L/100km");
    t.etykieta(0, 0, 120, QStringLiteral("Norma pojazdu"));
    t.wartosc(119, 0, 150, tabLiczba(norma) + l100);
    t.etykieta(0, 1, 120, QStringLiteral("Śr. zuż. pojazdu"));
    t.kolorowa(119, 1, 150, tabLiczba(zuzycie) + l100, kolor);
    t.etykieta(0, 2, 120, QStringLiteral("Śr. zuż. grupy silnika"));
    t.kolorowa(119, 2, 150, tabLiczba(srednia) + l100, kolor);
    t.etykieta(0, 3, 120, QStringLiteral("Pozycja w grupie"));
    t.kolorowa(119, 3, 150,
               QString::number(miejsce) + QLatin1Char('/') + QString::number(silnik.size()), kolor);
}

void TTabelaParametruEco::hamulec()
{
    // A vehicle without a number for the brake input or without driving time returns zeros, so its
    // distance does not thin out the shares of the others.
    auto f = [this](const TRekWybPojazd &r) {
        return RozkladHamowania(r, k.NumerWejscia);
    };
    const TRozkladHamowania h = tabSuma<TRozkladHamowania>(pojazdy, f);
    // No vehicle of the row could be measured: the table and the pie stay empty instead of showing
    // zeros.
    if (h.Dystans == 0)
        return;
    // Summed before dividing, which weighs each vehicle by its braking distance.
    const TRozkladHamowania g = tabSuma<TRozkladHamowania>(grupa(), f);
    // no braking at all: neither brake has a share
    const double glowny = tabProcent(h.HamulecGlowny, h.Hamowanie);
    const double alternatywny = h.Hamowanie != 0 ? 100 - glowny : 0;
    const double glownyGrupy = tabProcent(g.HamulecGlowny, g.Hamowanie);
    // A larger share of the main brake than the group's is worse, so red. The cells of the
    // alternative brake take the same colour, since their share is the rest to 100: 10 km of 40 km
    // braked is 25 %, leaving 75 %.
    const QColor &kolor = tabWiekszyCzerwony(glowny > glownyGrupy);
    const QString km = QStringLiteral(" km");
    t.etykieta(0, 0, 280, QStringLiteral("Całkowity przebieg"));
    t.wartosc(279, 0, 100, tabKmCalkowite(h.Dystans) + km);
    t.etykieta(0, 1, 280, QStringLiteral("Dystans hamowania całkowitego"));
    t.wartosc(279, 1, 100, tabKm(h.Hamowanie) + km);
    t.etykieta(0, 2, 280, QStringLiteral("Dystans hamowania hamulcem głównym"), kTabCzerwony,
               kTabBialy);
    t.kolorowa(279, 2, 100, tabKm(h.HamulecGlowny) + km, kolor);
    t.etykieta(0, 3, 280, QStringLiteral("Procent hamowania hamulcem głównym"));
    t.kolorowa(279, 3, 100, tabLiczba(glowny) + QLatin1Char('%'), kolor);
    t.etykieta(0, 4, 280, QStringLiteral("Dystans hamowania hamulcem alternatywnym"), kTabZielony,
               kTabBialy);
    t.kolorowa(279, 4, 100, tabKm(h.Hamowanie - h.HamulecGlowny) + km, kolor);
    t.etykieta(0, 5, 280, QStringLiteral("Procent hamowania hamulcem alternatywnym"));
    t.kolorowa(279, 5, 100, tabLiczba(alternatywny) + QLatin1Char('%'), kolor);
    wycinek(h.HamulecGlowny / 1000, QStringLiteral("Hamulec główny"), kTabCzerwony);
    wycinek((h.Hamowanie - h.HamulecGlowny) / 1000, QStringLiteral("Hamulec alternatywny"),
            kTabZielony);
}

void TTabelaParametruEco::plynnosc()
{
    auto f = [](const TRekWybPojazd &r) {
        return RozkladPlynnosci(r);
    };
    const TRozkladPlynnosci r = tabSuma<TRozkladPlynnosci>(pojazdy, f);
    if (r.Dystans == 0)
        return;
    const TRozkladPlynnosci g = tabSuma<TRozkladPlynnosci>(grupa(), f);
    const double pp = tabProcent(r.Przyspieszanie, r.Dystans);
    const double ph = tabProcent(r.Hamowanie, r.Dystans);
    // Smooth driving is not measured but is what remains: of 100 km with 12 km accelerating and 8
    // km braking, 80 km or 80 % are smooth.
    const double plynna = r.Dystans - r.Przyspieszanie - r.Hamowanie;
    const double pPlynna = 100 - pp - ph;
    const double pPlynnaGrupy
            = 100 - tabProcent(g.Hamowanie, g.Dystans) - tabProcent(g.Przyspieszanie, g.Dystans);
    t.etykieta(0, 0, 200, QStringLiteral("Całkowity przebieg"));
    t.wartosc(199, 0, 150, tabKm(r.Dystans) + QStringLiteral(" km"));
    t.etykieta(0, 1, 200, QStringLiteral("Droga przyspieszania"), kTabPrzyspieszanie);
    t.wartosc(199, 1, 150, tabUdzial(r.Przyspieszanie, pp));
    t.etykieta(0, 2, 200, QStringLiteral("Droga hamowania"), kTabHamowanie);
    t.wartosc(199, 2, 150, tabUdzial(r.Hamowanie, ph));
    t.etykieta(0, 3, 200, QStringLiteral("Droga jazdy płynnej"), kTabZielony, kTabBialy);
    // More smooth driving is better, so the group's share stands on the left and red means the row
    // is below it.
    t.kolorowa(199, 3, 150, tabUdzial(plynna, pPlynna), tabWiekszyCzerwony(pPlynnaGrupy > pPlynna));
    wycinek(r.Przyspieszanie / 1000, QStringLiteral("Przyspieszanie"), kTabPrzyspieszanie);
    wycinek(r.Hamowanie / 1000, QStringLiteral("Hamowanie"), kTabHamowanie);
    wycinek(plynna / 1000, QStringLiteral("Jazda płynna"), kTabZielony);
}

void TTabelaParametruEco::gaz()
{
    // Wrapped in a lambda, as in the other tables, so that tabSuma can call it for each vehicle.
    auto f = [](const TRekWybPojazd &r) {
        return RozkladGazu(r);
    };
    const TRozkladGazu r = tabSuma<TRozkladGazu>(pojazdy, f);
    if (r.Dystans == 0)
        return;
    const TRozkladGazu g = tabSuma<TRozkladGazu>(grupa(), f);
    t.naglowek(219, 0, 100, tabNaglowekWiersza(w));
    t.naglowek(318, 0, 100, QStringLiteral("Średnia grupowa"));
    t.etykieta(0, 1, 220, QStringLiteral("Całkowity przebieg"));
    t.wartosc(219, 1, 100, tabKmCalkowite(r.Dystans) + QStringLiteral(" km"));
    // An empty cell keeps the grid closed where the group has no figure.
    t.wartosc(318, 1, 100, QString());
    // Draws one row: distance and share of the row's own total, red when above the group's share,
    // then the group's share of its total.
    auto udzial = [&](int wiersz, const char *etykieta, double m, double mGrupy) {
        const double p = tabProcent(m, r.Dystans), pg = tabProcent(mGrupy, g.Dystans);
        t.etykieta(0, wiersz, 220, QString::fromUtf8(etykieta));
        t.kolorowa(219, wiersz, 100, tabUdzial(m, p), tabWiekszyCzerwony(p > pg));
        t.wartosc(318, wiersz, 100, tabLiczba(pg) + QLatin1Char('%'));
    };
    udzial(2, "Dystans z wciśniętym gazem", r.Krotko + r.Dlugo, g.Krotko + g.Dlugo);
    udzial(3, "Dystans z wciśniętym gazem <5sek", r.Krotko, g.Krotko);
    udzial(4, "Dystans z wciśniętym gazem >=5sek", r.Dlugo, g.Dlugo);
    // The factor 1000 and the 100 inside tabProcent turn presses per metre into presses per 100
    // km: 50 presses over 200000 m give 50 * 1000 * 100 / 200000 = 25.
    auto czestosc = [&](int wiersz, const char *etykieta, double n, double nGrupy) {
        // presses per 100 km: the distance is in metres
        const double c = tabProcent(n * 1000, r.Dystans), cg = tabProcent(nGrupy * 1000, g.Dystans);
        const QString na100 = QStringLiteral(" /100km");
        t.etykieta(0, wiersz, 220, QString::fromUtf8(etykieta));
        t.kolorowa(219, wiersz, 100, tabLiczba(c) + na100, tabWiekszyCzerwony(c > cg));
        t.wartosc(318, wiersz, 100, tabLiczba(cg) + na100);
    };
    czestosc(5, "Ilość wciśnięć <5sek", r.LiczbaKrotko, g.LiczbaKrotko);
    czestosc(6, "Ilość wciśnięć >=5sek", r.LiczbaDlugo, g.LiczbaDlugo);
}

void TTabelaParametruEco::predkosci()
{
    // Takes the row without const because RozkladPredkosci writes the time of the lowest band back
    // into the summary.
    auto f = [](TRekWybPojazd &r) {
        return RozkladPredkosci(r);
    };
    const TRozkladPredkosci r = tabSuma<TRozkladPredkosci>(pojazdy, f);
    if (r.Dystans == 0)
        return;
    const TRozkladPredkosci g = tabSuma<TRozkladPredkosci>(grupa(), f);
    // For a driver the limits of his first vehicle label the bands, while the distances come from
    // all his vehicles.
    const TLimityPredkosciEco l = tabLimity(k, w);
    t.naglowek(169, 0, 120, tabNaglowekWiersza(w));
    t.naglowek(288, 0, 120, QStringLiteral("Średnia grupowa"));
    t.etykieta(0, 1, 170, QStringLiteral("Całkowity przebieg"));
    t.wartosc(169, 1, 120, tabKmCalkowite(r.Dystans) + QStringLiteral(" km"));
    t.wartosc(288, 1, 120, QString());
    // The labels name only an upper limit, but the bands do not overlap: the second one is the
    // driving between L1 and L2, since the four times together make up the driving time.
    const std::array<QString, 4> pasma{
            QStringLiteral("V<") + QString::number(l.L1) + QStringLiteral("km/h"),
            QStringLiteral("V<") + QString::number(l.L2) + QStringLiteral("km/h"),
            QStringLiteral("V<") + QString::number(l.L3) + QStringLiteral("km/h"),
            QStringLiteral("V>") + QString::number(l.L3) + QStringLiteral("km/h")};
    // The pie below uses the same colours as the label cells, so this column serves as its legend.
    // Yellow is the one fill that gets black text.
    const std::array<QColor, 4> tla{kTabNiebieski, kTabZielony, kTabZolty, kTabCzerwony};
    const std::array<QColor, 4> teksty{kTabBialy, kTabBialy, kTabCzarny, kTabBialy};
    for (int i = 0; i < 4; ++i) {
        const std::size_t j = std::size_t(i);
        const double p = tabProcent(r.Pasma[i], r.Dystans);
        const double pg = tabProcent(g.Pasma[i], g.Dystans);
        t.etykieta(0, i + 2, 170, QStringLiteral("Dystans ") + pasma[j], tla[j], teksty[j]);
        t.kolorowa(169, i + 2, 120, tabUdzial(r.Pasma[i], p), tabWiekszyCzerwony(p > pg));
        t.wartosc(288, i + 2, 120, tabLiczba(pg) + QLatin1Char('%'));
    }
    for (int i = 0; i < 4; ++i)
        wycinek(r.Pasma[i] / 1000, pasma[std::size_t(i)], tla[std::size_t(i)]);
}

void TTabelaParametruEco::predkoscMaksymalna()
{
    // Counts are added over the row's vehicles and the top speed is their largest; no distance is
    // needed, so the table is drawn in any case.
    std::int64_t przekroczenia = 0, abs = 0;
    std::int32_t vmax = 0;
    for (const TRekWybPojazd *p : pojazdy) {
        przekroczenia += p->Podsumowanie.LiczbaAlarmowPredkosci();
        vmax = std::max(vmax, p->Podsumowanie.MaxPredkosc());
        int n = 0;
        // The input number can differ from vehicle to vehicle, so it is looked up for each one;
        // those without such an input add nothing.
        if (tabMaWejscie(k.NumerWejscia, "ABS", p->IdPojazdu, n))
            abs += p->Podsumowanie.StatystykaWejscia(n).Wlaczenia;
    }
    std::int32_t vmaxGrupy = 0;
    for (const TRekWybPojazd *p : grupa())
        vmaxGrupy = std::max(vmaxGrupy, p->Podsumowanie.MaxPredkosc());
    const QString kmh = QStringLiteral(" km/h");
    t.etykieta(0, 0, 200, QStringLiteral("Ilość przekroczeń prędkości"));
    t.wartosc(199, 0, 120, QString::number(przekroczenia));
    t.etykieta(0, 1, 200, QStringLiteral("Prędkość graniczna"));
    // The highest of the three limits is the one shown as the speed limit.
    t.wartosc(199, 1, 120, QString::number(tabLimity(k, w).L3) + kmh);
    t.etykieta(0, 2, 200, QStringLiteral("Prędkość maksymalna"));
    t.wartosc(199, 2, 120, QString::number(vmax) + kmh);
    t.etykieta(0, 3, 200, QStringLiteral("Prędkość maksymalna w grupie"));
    t.wartosc(199, 3, 120, QString::number(vmaxGrupy) + kmh);
    t.etykieta(0, 4, 200, QStringLiteral("Ilość użyć ABS"));
    t.wartosc(199, 4, 120, QString::number(abs));
}

void TTabelaParametruEco::obroty()
{
    // Times per class are added first and divided by the sum of the five classes, not by the
    // driving time, so the shares make up 100 % whenever there is any time at all.
    const std::array<double, 5> r = tabSuma<std::array<double, 5>>(pojazdy, tabKlasyObrotow);
    const std::array<double, 5> g = tabSuma<std::array<double, 5>>(grupa(), tabKlasyObrotow);
    const double sr = tabSumaKlas(r), sg = tabSumaKlas(g);
    // a driver row's own summary holds no figures: the largest of his vehicles' then
    std::int32_t obroty = w.Podsumowanie.MaxObroty();
    if (w.Kierowca && obroty <= 0)
        for (const TRekWybPojazd *p : pojazdy)
            obroty = std::max(obroty, p->Podsumowanie.MaxObroty());
    t.naglowek(199, 0, 100, tabNaglowekWiersza(w));
    t.naglowek(298, 0, 100, QStringLiteral("Średnia grupowa"));
    static const char *const kNazwy[5] = {"Jałowe", "Niskie", "Optymalne", "Wysokie", "Alarmowe"};
    const std::array<QColor, 5> tla{kTabBialy, kTabNiebieski, kTabZielony, kTabZolty, kTabCzerwony};
    const std::array<QColor, 5> teksty{kTabCzarny, kTabBialy, kTabBialy, kTabCzarny, kTabBialy};
    // Kept for the pie, whose slices are percentages here, unlike the kilometres of the other
    // pies.
    std::array<double, 5> procenty{};
    for (std::size_t i = 0; i < 5; ++i) {
        const double p = tabProcent(r[i], sr), pg = tabProcent(g[i], sg);
        procenty[i] = p;
        // more optimal engine speed is better; more of any other class is worse
        const bool czerwony = i == 2 ? p < pg : p > pg;
        // Row 0 holds the headings, so class i goes to row i + 1.
        const int wiersz = int(i) + 1;
        t.etykieta(0, wiersz, 200, QString::fromUtf8(kNazwy[i]), tla[i], teksty[i]);
        t.kolorowa(199, wiersz, 100, tabLiczba(p) + QLatin1Char('%'), tabWiekszyCzerwony(czerwony));
        t.wartosc(298, wiersz, 100, tabLiczba(pg) + QLatin1Char('%'));
    }
    t.etykieta(0, 6, 200, QStringLiteral("Maksymalne obroty"));
    t.wartosc(199, 6, 100, QString::number(obroty) + QStringLiteral("rpm"));
    t.wartosc(298, 6, 100, QString());
    for (std::size_t i = 0; i < 5; ++i)
        wycinek(procenty[i], QString::fromUtf8(kNazwy[i]), tla[i]);
}

void TTabelaParametruEco::biegJalowy()
{
    struct Jalowy
    {
        // Litres for the two fuel figures; the two times are spans in days, as tabGodziny takes
        // them.
        double paliwo = 0, paliwoJalowe = 0, czasJalowy = 0, czasJazdy = 0;
    };
    auto suma = [](const std::vector<TRekWybPojazd *> &v) {
        Jalowy j;
        for (const TRekWybPojazd *p : v) {
            const S &s = p->Podsumowanie;
            j.paliwo += tabPaliwo(s);
            j.paliwoJalowe += tabPaliwoJalowe(s);
            // A negative idle time counts as none, so one vehicle cannot lower the sum of the
            // others.
            j.czasJalowy += std::max(s.CzasJalowy(), 0.0);
            j.czasJazdy += s.CzasJazdy();
        }
        return j;
    };
    const Jalowy r = suma(pojazdy);
    Jalowy g = suma(grupa());
    // The group is divided by the number of the section's rows, not of vehicles: 4 drivers with 10
    // vehicles are divided by 4. A driver's sum over his vehicles is thus compared with an average
    // driver. The check avoids dividing by zero.
    if (!s.Pojazdy.empty()) {
        const double n = double(s.Pojazdy.size());
        g.paliwo /= n;
        g.paliwoJalowe /= n;
        g.czasJalowy /= n;
        g.czasJazdy /= n;
    }
    const QString litry = QStringLiteral("L");
    t.naglowek(199, 0, 100, tabNaglowekWiersza(w));
    t.naglowek(298, 0, 100, QStringLiteral("Średnia grupowa"));
    t.etykieta(0, 1, 200, QStringLiteral("Spalanie"));
    t.wartosc(199, 1, 100, tabLiczba(r.paliwo) + litry);
    t.wartosc(298, 1, 100, tabLiczba(g.paliwo) + litry);
    t.etykieta(0, 2, 200, QStringLiteral("Praca na biegu jałowym"));
    t.kolorowa(199, 2, 100, tabLiczba(r.paliwoJalowe) + litry,
               tabWiekszyCzerwony(g.paliwoJalowe < r.paliwoJalowe));
    t.wartosc(298, 2, 100, tabLiczba(g.paliwoJalowe) + litry);
    // Red when the row idles longer than the group's average; the driving time two cells further
    // on takes this colour too and is not compared itself.
    const QColor &kolorCzasu = tabWiekszyCzerwony(g.czasJalowy < r.czasJalowy);
    t.etykieta(0, 3, 200, QStringLiteral("Praca na biegu jałowym"));
    t.kolorowa(199, 3, 100, tabGodziny(r.czasJalowy), kolorCzasu);
    t.wartosc(298, 3, 100, tabGodziny(g.czasJalowy));
    t.etykieta(0, 4, 200, QStringLiteral("Jazda całkowita"));
    t.kolorowa(199, 4, 100, tabGodziny(r.czasJazdy), kolorCzasu);
    t.wartosc(298, 4, 100, tabGodziny(g.czasJazdy));
}

void TTabelaParametruEco::tempomat()
{
    // A vehicle without a cruise control input returns zeros and so does not lower the share; when
    // that holds for the whole row, nothing is drawn.
    auto f = [this](const TRekWybPojazd &r) {
        return DaneTempomatu(r, k.NumerWejscia);
    };
    const TDaneTempomatu r = tabSuma<TDaneTempomatu>(pojazdy, f);
    if (r.Dystans == 0)
        return;
    const TDaneTempomatu g = tabSuma<TDaneTempomatu>(grupa(), f);
    const double p = tabProcent(r.Tempomat, r.Dystans), pg = tabProcent(g.Tempomat, g.Dystans);
    const QString km = QStringLiteral(" km");
    t.etykieta(0, 0, 280, QStringLiteral("Całkowity przebieg"));
    t.wartosc(279, 0, 100, tabKmCalkowite(r.Dystans) + km);
    t.etykieta(0, 1, 280, QStringLiteral("Dystans na tempomacie"));
    t.wartosc(279, 1, 100, tabKm(r.Tempomat) + km);
    t.etykieta(0, 2, 280, QStringLiteral("Procent jazdy na tempomacie"));
    // More cruise control is better, so the comparison is turned round and red means less than the
    // group.
    t.kolorowa(279, 2, 100, tabLiczba(p) + QLatin1Char('%'), tabWiekszyCzerwony(p < pg));
    t.etykieta(0, 3, 280, QStringLiteral("Procent jazdy na tempomacie dla całej grupy"));
    t.wartosc(279, 3, 100, tabLiczba(pg) + QLatin1Char('%'));
}

} // namespace

TKontekstTabelEco KontekstTabelEco(TRaportEcoDriving3Dane &dane)
{
    // The callbacks capture the report by reference and Wiersze points into it, so the context
    // must not outlive the report.
    TKontekstTabelEco k;
    k.Wiersze = &dane.Wiersze;
    // The cache is asked for at each call, not kept, and without one the norm is 0.
    k.Norma = [&dane](std::int32_t id) -> std::uint16_t {
        TOCacheDanychB *c = dane.cache();
        return c ? c->PojazdKSY12Nisko(id) : 0;
    };
    // Without a cache the default limits of TLimityPredkosciEco come back unchanged.
    k.Limity = [&dane](std::int32_t id) {
        TLimityPredkosciEco l;
        if (TOCacheDanychB *c = dane.cache())
            c->PojazdKSY7KSY32(id, l.L1, l.L2, l.L3);
        return l;
    };
    k.NumerWejscia = [&dane](const QString &nazwa, std::int32_t id) {
        return dane.NumerWejscia(nazwa, id);
    };
    return k;
}

void RysujTabeleParametru(TSekcjaParametru &s, TRekWybPojazd &wiersz, const TKontekstTabelEco &k)
{
    // Only a new picture is made white. An existing one keeps its content, and the table is
    // painted over it.
    if (s.Obraz.isNull()) {
        s.Obraz = QImage(TSekcjaParametru::kSzerokoscObrazu, TSekcjaParametru::kWysokoscObrazu,
                         QImage::Format_RGB32);
        s.Obraz.fill(Qt::white);
    }
    QPainter p(&s.Obraz);
    RysujTabeleParametru(p, s, wiersz, k);
}

void RysujTabeleParametru(QPainter &p, TSekcjaParametru &s, TRekWybPojazd &wiersz,
                          const TKontekstTabelEco &k)
{
    // Prepared before drawing, because the tables append slices to Serie[0]: the series has to
    // exist, and slices left from the row shown before would otherwise stay in the pie.
    if (TSekcjaParametru::MaKolowy(s.IdParametru)) {
        TWykresEco &kolowy = s.WykresKolowy;
        if (kolowy.Rodzaje.empty())
            kolowy.Rodzaje = {TRodzajSeriiEco::Kolowy};
        if (kolowy.Serie.empty())
            kolowy.Serie.resize(1);
        kolowy.Wyczysc();
    }
    // The cells change font, pen and brush; saving and restoring gives the caller's painter back
    // as it was.
    p.save();
    p.setFont(tabCzcionka());
    TTabelaParametruEco(p, s, wiersz, k).rysuj();
    p.restore();
}

void RysujKomorke(QPainter &p, int x, int y, int szerokosc, const QString &tekst,
                  const QColor &kolorPiora, const QColor &kolorWypelnienia,
                  const QColor &kolorTekstu, int wysokosc)
{
    p.setPen(QPen(kolorPiora, 1));
    p.setBrush(kolorWypelnienia);
    // The outline adds one pixel to the given size, so with the -1 the cell covers exactly
    // szerokosc by wysokosc pixels. Frame and fill are drawn for an empty text as well.
    p.drawRect(QRect(x, y, szerokosc - 1, wysokosc - 1));
    if (tekst.isEmpty())
        return;
    // a text wider than its cell is drawn smaller rather than over the neighbours
    const QFont czcionka = p.font();
    // Leaves two pixels on each side for the border and a gap.
    const int miejsce = szerokosc - 4;
    int szer = p.fontMetrics().horizontalAdvance(tekst);
    if (szer > miejsce && czcionka.pixelSize() > 0) {
        QFont mniejsza = czcionka;
        // With a font of 13, a text 150 wide and a cell of 120, the size becomes 13 * 116 / 150 =
        // 10, and it does not go below 7.
        mniejsza.setPixelSize(std::max(7, czcionka.pixelSize() * miejsce / szer));
        p.setFont(mniejsza);
        // Measured again because the centring below needs the width in the smaller font.
        szer = p.fontMetrics().horizontalAdvance(tekst);
    }
    const QFontMetrics fm = p.fontMetrics();
    const int tx = x + (szerokosc - szer) / 2;
    const int ty = y + (wysokosc - fm.height()) / 2;
    p.setPen(kolorTekstu);
    // drawText takes the baseline, not the top, hence the ascent added to the top of the centred
    // line.
    p.drawText(QPoint(tx, ty + fm.ascent()), tekst);
    // Cells drawn next start from the full size again; pen and brush are left changed, since each
    // cell sets its own.
    p.setFont(czcionka);
}

bool PorownajZuzycie(const TRekWybPojazd &a, const TRekWybPojazd &b)
{
    // Must stay a strict less-than, as sorting requires; with <= equal rows would each come before
    // the other. Both rows need ZuzycieGrupowe filled in first.
    return a.ZuzycieGrupowe < b.ZuzycieGrupowe;
}

double SekundyJazdyEco(const TRekEV_PodsumowanieOgolne &s)
{
    const double jazda = s.CzasJazdy(), postoj = s.CzasPostojuNaZaplonie();
    // Standing with the ignition on is taken off the driving time, unless that would leave
    // nothing; then the whole driving time counts. 10 h less 2 h is 480 minutes, so 28800 s.
    // Seconds below a full minute are lost, and a result of 0 means no driving time.
    return 60.0 * double(jazda > postoj ? tabMinuty(jazda - postoj) : tabMinuty(jazda));
}

TRozkladHamowania RozkladHamowania(const TRekWybPojazd &r, const TNumerWejsciaEco &numerWejscia)
{
    TRozkladHamowania w;
    const S &s = r.Podsumowanie;
    const double D = SekundyJazdyEco(s);
    int n = 0;
    // Both conditions leave the split at zero. Dystans of 0 tells the table that the vehicle has
    // no data, and the check on D also protects the divisions below.
    if (!tabMaWejscie(numerWejscia, "Hamulec nożny", r.IdPojazdu, n) || D <= 0)
        return w;
    const double d = s.Dystans();
    w.Dystans = d;
    // Distances are estimated from shares of time, as if the speed were even: 1440 s of braking in
    // 28800 s of driving is 5 %, so 20 km of 400 km.
    w.Hamowanie = d * (s.SumaLicznik494() / D);
    // The pedal's time is a span, so it is turned into whole minutes and then seconds to match D.
    // It comes from another source than the braking time above and can therefore exceed it.
    w.HamulecGlowny = d * (60.0 * double(tabMinuty(s.StatystykaWejscia(n).CzasWlaczenia)) / D);
    return w;
}

TRozkladPlynnosci RozkladPlynnosci(const TRekWybPojazd &r)
{
    TRozkladPlynnosci w;
    const S &s = r.Podsumowanie;
    const double D = SekundyJazdyEco(s);
    if (D <= 0)
        return w;
    const double d = s.Dystans();
    w.Dystans = d;
    // The same braking time as in RozkladHamowania, so the two tables agree on the braking
    // distance of a vehicle measured in both.
    w.Hamowanie = d * (s.SumaLicznik494() / D);
    w.Przyspieszanie = d * (s.SumaLicznik492() / D);
    return w;
}

TRozkladGazu RozkladGazu(const TRekWybPojazd &r)
{
    TRozkladGazu w;
    const S &s = r.Podsumowanie;
    // The counts need no driving time and are set before the check on it; the distances below do.
    w.LiczbaKrotko = s.PedalKrotkoLiczba();
    w.LiczbaDlugo = s.PedalDlugoLiczba();
    const double D = SekundyJazdyEco(s);
    if (D <= 0)
        return w;
    const double d = s.Dystans();
    w.Dystans = d;
    w.Krotko = d * (s.PedalKrotkoCzas() / D);
    w.Dlugo = d * (s.PedalDlugoCzas() / D);
    return w;
}

TDaneTempomatu DaneTempomatu(const TRekWybPojazd &r, const TNumerWejsciaEco &numerWejscia)
{
    TDaneTempomatu w;
    int n = 0;
    if (!tabMaWejscie(numerWejscia, "Tempomat", r.IdPojazdu, n))
        return w;
    // The summary holds the cruise control distance itself, so nothing is estimated from time and
    // driving time is not asked for.
    w.Dystans = r.Podsumowanie.Dystans();
    w.Tempomat = r.Podsumowanie.DystansTempomat();
    return w;
}

TRozkladPredkosci RozkladPredkosci(TRekWybPojazd &r)
{
    TRozkladPredkosci w;
    S &s = r.Podsumowanie;
    const double d = s.Dystans();
    // Set before the check on driving time, unlike in the other splits: a vehicle with distance
    // but no driving time still counts towards the total, with empty bands.
    w.Dystans = d;
    const double D = SekundyJazdyEco(s);
    if (D <= 0)
        return w;
    // The first value is converted before adding, so the sum is made in double and cannot overflow
    // an integer.
    const double inne = double(s.CzasWPrzedziale(1)) + s.CzasWPrzedziale(2) + s.CzasWPrzedziale(3);
    // The lowest band receives what the other three leave: of 3600 s with 600, 900 and 300 in the
    // others, 1800 s. When the others exceed the driving time it gets 0. The value is written into
    // the row's own summary and replaces what stood there; repeating the call gives the same
    // result.
    s.UstawCzasWPrzedziale(0, std::int32_t(std::max(D - inne, 0.0)));
    // Reads band 0 back from the summary, so the line above has to come first; in that example it
    // gets half of the distance.
    for (int i = 0; i < 4; ++i)
        w.Pasma[i] = d * (s.CzasWPrzedziale(i) / D);
    return w;
}

} // namespace TabeleEco
