/*
 * Works out a row's fuel figures and paints them into the report's fuel panel, with a table and a
 * step chart of the consumption between refuellings. PokazPaliwo is the way in: it creates the
 * picture and the chart once, then the drawing reads the run's settings and fills both from the
 * row. The table and the chart take their consumption from the same function, so they agree for
 * each refuelling. Distances and odometers are in metres until they are shown. A driver's row gets
 * a table of his vehicles instead, and its chart is emptied.
 */
#include "ecodriving/eco/PanelPaliwaEco.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "ecodriving/eco/AnalizaPojazduEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "ecodriving/eco/TabeleParametrowEco.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace PanelPaliwaEco {

using AnalizaPojazduEco::TekstOdGory;

namespace {

// The page's font; without Calibri its metric twin's base face comes before the wider one, so
// that the table's headers keep apart at their places.
QFont CzcionkaStrony(int punkty, bool pogrubiona = false)
{
    QFont f = AnalizaPojazduEco::CzcionkaStrony(punkty, pogrubiona);
    // Replaces the families only; the size and weight set above stay.
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito"), QStringLiteral("Lato"),
                   QStringLiteral("Liberation Sans")});
    return f;
}

constexpr int kSzerokoscPanelu = TPanelPaliwaEco::kSzerokoscObrazu;
constexpr int kWierszTankowania = 20, kWierszPojazdu = 19;

QString jednoMiejscePaliwa(double x)
{
    return QString::fromLatin1(Robocze::LiczbaTekst1(x));
}

// Whole kilometres of a distance in metres, the fraction dropped.
std::int64_t kmCalkowite(std::int64_t metry)
{
    return metry / 1000;
}

const std::vector<TWpisTankowania> &tankowaniaWiersza(const TRekWybPojazd &r)
{
    return r.Podsumowanie.TankowaniaDni;
}

} // namespace

double PaliwoPojazdu(const TRekEV_PodsumowanieOgolne &s)
{
    return s.ZuzycieLicznik() > 0 ? s.ZuzycieLicznik() : s.ZuzyciePoziom();
}

// Tests the average itself, not the litres used, so it chooses its source apart from
// PaliwoPojazdu. FiguryPaliwa makes one choice for both figures instead.
double ZuzyciePojazdu(const TRekEV_PodsumowanieOgolne &s)
{
    return s.SrednieZuzycieLicznik() > 0 ? s.SrednieZuzycieLicznik() : s.SrednieZuzyciePoziom();
}

TFiguryPaliwa FiguryPaliwa(const TRekWybPojazd &r)
{
    TFiguryPaliwa f;
    // A driver's row returns early, so its tank levels and refuelled litres stay 0.
    if (r.Kierowca) {
        double dystans = 0;
        for (const auto &v : r.PojazdyKierowcy) {
            f.Zuzyte += PaliwoPojazdu(v->Podsumowanie);
            dystans += v->Podsumowanie.Dystans();
        }
        // Litres times 100000 over metres is L/100km: 30 L over 400000 m gives 7.5. Dividing the
        // sums weighs each vehicle by its distance, which a mean of the vehicles' averages would
        // not do.
        f.Srednie = dystans != 0 ? f.Zuzyte * 100000 / dystans : 0;
        return f;
    }
    const TRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
    // the two figures from one source: a counter that counted nothing gives both from the probe
    if (s.ZuzycieLicznik() > 0) {
        f.Zuzyte = s.ZuzycieLicznik();
        f.Srednie = s.SrednieZuzycieLicznik();
    } else {
        f.Zuzyte = s.ZuzyciePoziom();
        f.Srednie = s.SrednieZuzyciePoziom();
    }
    f.PaliwoPoczatek = s.PaliwoPoczatek();
    f.PaliwoKoniec = s.PaliwoKoniec();
    for (const TWpisTankowania &t : tankowaniaWiersza(r))
        f.Zatankowano += LitryTankowania(t);
    return f;
}

double LitryTankowania(const TWpisTankowania &t)
{
    // The cast keeps the low 16 bits, so a value stored as -25536 reads as 40000, that is 4000.0
    // litres.
    return double(std::uint16_t(t.Litry10)) / 10;
}

std::int64_t DystansMiedzyTankowaniami(const std::vector<TWpisTankowania> &lista, int i)
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (i <= 0 || std::size_t(i) >= lista.size())
        return 0;
    // Widening the first operand makes the subtraction 64-bit. The result is negative when the
    // odometer went back.
    return std::int64_t(lista[std::size_t(i)].Licznik2) - lista[std::size_t(i - 1)].Licznik2;
}

double ZuzycieMiedzyTankowaniami(const std::vector<TWpisTankowania> &lista, int i,
                                 double sredniaSondy)
{
    // Answered before the bounds test, so index 0 gives the probe's average even for an empty
    // list.
    if (i == 0)
        return sredniaSondy;
    if (i < 0 || std::size_t(i) >= lista.size())
        return 0;
    const std::int64_t d = DystansMiedzyTankowaniami(lista, i);
    // The litres of refuelling i are taken as burnt since the one before: 45 L after 600000 m
    // gives 7.5 L/100km. A zero or negative distance gives 0 instead of a division by zero or a
    // negative figure.
    return d > 0 ? LitryTankowania(lista[std::size_t(i)]) * 100000 / double(d) : 0;
}

void RysujOpisWartosci(QPainter &p, int x, int y, const QString &etykieta,
                       const QString &wartosc, const QString &jednostka, int xWartosci)
{
    p.setFont(CzcionkaStrony(14, true));
    p.setPen(kKolorEtykiety);
    TekstOdGory(p, x, y, etykieta);
    p.setFont(CzcionkaStrony(19));
    p.setPen(Qt::black);
    TekstOdGory(p, xWartosci, y - 4, wartosc);
    // Measured while the 19 point font is still set, and for the painter's own device; after the
    // switch to 14 points the width would be too small and the unit would run into the value.
    const int szerokosc = QFontMetrics(p.font(), p.device()).horizontalAdvance(wartosc);
    p.setFont(CzcionkaStrony(14));
    TekstOdGory(p, xWartosci + szerokosc + 10, y + 1, jednostka);
}

void RysujTabeleTankowan(QPainter &p, int y, const std::vector<TWpisTankowania> &lista,
                         double sredniaSondy)
{
    p.setFont(CzcionkaStrony(14, true));
    p.setPen(Qt::black);
    // The titles have their own x, apart from those of the rows and the sum line: "Przebieg"
    // stands at 290 and its figures at 320. Moving a column means changing all three places.
    const std::pair<int, const char *> naglowek[] = {{5, "Lp."},           {70, "Data"},
                                                     {175, "Stan licznika"}, {290, "Przebieg"},
                                                     {380, "Śr.Zuż."},      {470, "Ilość"}};
    for (const auto &[x, t] : naglowek)
        TekstOdGory(p, x, y, QString::fromUtf8(t));
    p.setPen(kKolorLinii);
    p.drawLine(0, y + 20, kSzerokoscPanelu - 1, y + 20);
    p.drawLine(0, y + 21, kSzerokoscPanelu - 1, y + 21);

    p.setFont(CzcionkaStrony(12));
    const int n = int(lista.size());
    std::int64_t sumaKm = 0;
    double sumaWazona = 0, sumaLitrow = 0;
    // Top of row i, below the header's rules: with y = 130, row 2 starts at 130 + 24 + 40 = 194.
    // Index n, one past the last row, is the sum line.
    const auto gora = [y](int i) { return y + 24 + kWierszTankowania * i; };
    for (int i = 0; i < n; ++i) {
        const TWpisTankowania &t = lista[std::size_t(i)];
        // Filled before the texts are drawn, or it would cover them.
        if (i % 2 == 1)
            p.fillRect(QRect(0, gora(i), kSzerokoscPanelu, kWierszTankowania), kKolorCieniowania);
        // Each distance is cut to whole kilometres before it is summed, so the sum matches the
        // rows shown: 1600 m and 1700 m show 1 and 1 and add up to 2, not 3.
        const std::int64_t km = kmCalkowite(DystansMiedzyTankowaniami(lista, i));
        const double zuzycie = ZuzycieMiedzyTankowaniami(lista, i, sredniaSondy);
        const double litry = LitryTankowania(t);
        // the first row's consumption is the probe's over the period, not one since a refuelling
        // before it: its distance of 0 keeps it out of the weighted sum
        sumaKm += km;
        sumaWazona += double(km) * zuzycie;
        // The first refuelling does count here, although it has no part in the average.
        sumaLitrow += litry;
        p.setPen(Qt::black);
        const int g = gora(i) + 1;
        TekstOdGory(p, 10, g, QString::number(i + 1) + QLatin1Char('.'));
        TekstOdGory(p, 35, g, QString::fromLatin1(Robocze::DataCzasTekstMin(t.Czas)));
        TekstOdGory(p, 200, g, QString::number(kmCalkowite(t.Licznik2)));
        TekstOdGory(p, 320, g, QString::number(km));
        TekstOdGory(p, 400, g, jednoMiejscePaliwa(zuzycie));
        TekstOdGory(p, 470, g, jednoMiejscePaliwa(litry));
    }
    // the sum line goes on with the rows' alternation, shaded under its own figures only
    if (n % 2 == 1)
        p.fillRect(QRect(175, gora(n), kSzerokoscPanelu - 175, kWierszTankowania),
                   kKolorCieniowania);
    // Rows of 600 km at 7.5 and 400 km at 10 give (4500 + 4000) / 1000 = 8.5. A single refuelling
    // has no distance, so its average shows as 0.
    const double srednia = sumaKm > 0 ? sumaWazona / double(sumaKm) : 0;
    p.setPen(Qt::black);
    const int g = gora(n) + 1;
    TekstOdGory(p, 200, g, QStringLiteral("SUMA:"));
    TekstOdGory(p, 320, g, QString::number(sumaKm));
    TekstOdGory(p, 400, g, jednoMiejscePaliwa(srednia));
    TekstOdGory(p, 470, g, jednoMiejscePaliwa(sumaLitrow));
}

void RysujTabelePojazdowKierowcy(QPainter &p, const TRekWybPojazd &kierowca, int y,
                                 const QColor &kolorNaglowka)
{
    p.setFont(CzcionkaStrony(10));
    struct Kolumna
    {
        int x, szerokosc;
        const char *tytul;
    };
    // Each x is the previous x plus its width less 1 (40 + 120 - 1 = 159), so neighbouring cells
    // share one pixel column. A new width shifts the columns after it.
    static constexpr Kolumna kolumny[] = {{40, 120, "Pojazd"},
                                          {159, 100, "Czas jazdy"},
                                          {258, 80, "Dystans"},
                                          {337, 80, "Zużycie"},
                                          {416, 100, "Śr. zuż."}};
    for (const Kolumna &k : kolumny)
        TabeleEco::RysujKomorke(p, k.x, y, k.szerokosc, QString::fromUtf8(k.tytul), Qt::black,
                                kolorNaglowka, Qt::black);
    auto liczba = [](double x) {
        return QString::fromLatin1(Robocze::LiczbaTekstPrecyzja(0, x));
    };
    int w = y;
    for (const auto &v : kierowca.PojazdyKierowcy) {
        // Advanced before drawing, because the header takes the line at y: from y = 100 the first
        // vehicle stands at 119.
        w += kWierszPojazdu;
        const TRekEV_PodsumowanieOgolne &s = v->Podsumowanie;
        // The texts follow the order of kolumny. The loop below counts the columns and indexes
        // this array, so a new column needs a text here too, or the loop reads past the end.
        const QString komorki[] = {
                v->Nazwa,
                QString::fromLatin1(Robocze::CzasTrwaniaTekst(s.CzasJazdy())),
                liczba(s.Dystans() / 1000.0) + QStringLiteral(" km"),
                liczba(PaliwoPojazdu(s)) + QStringLiteral(" L"),
                liczba(ZuzyciePojazdu(s)) + QStringLiteral(" L/100km"),
        };
        for (std::size_t c = 0; c < std::size(kolumny); ++c)
            TabeleEco::RysujKomorke(p, kolumny[c].x, w, kolumny[c].szerokosc, komorki[c],
                                    Qt::black, Qt::white, Qt::black);
    }
}

void RysujWykresZuzycia(TPanelPaliwaEco &panel, const TRekWybPojazd &r,
                        const TUstawieniaPaliwa &u)
{
    if (!u.Parametr1)
        return;
    if (u.Faktury && !u.Kierowcy) {
        // the invoices' odometers are typed in by hand: no chart of them
        panel.WykresWidoczny = false;
        return;
    }
    TWykresEco &w = panel.Wykres;
    // An empty Norma counts as no norm. The value is not drawn; it only decides how the bottom
    // axis is set.
    const std::uint16_t norma = u.Norma ? u.Norma(r.IdPojazdu) : 0;
    // The chart may come without series or kinds, and the first series is used below.
    if (w.Serie.empty())
        w.Serie.resize(1);
    if (w.Rodzaje.empty())
        w.Rodzaje = {TRodzajSeriiEco::Powierzchnia};
    TSeriaEco &seria = w.Serie[0];
    // The points are appended below, so those of the row shown before have to go first.
    seria.clear();

    const std::vector<TWpisTankowania> &lista = tankowaniaWiersza(r);
    // The same probe average as the table gets, so the first step equals the first row's
    // consumption.
    const double sonda = r.Podsumowanie.SrednieZuzyciePoziom();
    const int n = int(lista.size());
    const QColor niebieski(0, 0, 255);
    double min = 0, max = 0;
    std::int32_t licznikMin = 0, licznikMax = 0;
    for (int i = 0; i < n; ++i) {
        const double c = ZuzycieMiedzyTankowaniami(lista, i, sonda);
        // each interval's consumption runs from its refuelling to the next one
        if (i > 0)
            seria.push_back({double(i + 1), ZuzycieMiedzyTankowaniami(lista, i - 1, sonda),
                             QString(), niebieski, nullptr});
        // Together with the point above it this makes the vertical edge of a step. Consumptions 8
        // and 6 give (1, 8), (2, 8), (2, 6) and, after the loop, (3, 6). Only this point carries a
        // label, so each consumption is written once.
        seria.push_back({double(i + 1), c,
                         jednoMiejscePaliwa(c) + QStringLiteral(" L/100km"), niebieski, nullptr});
        // a minimum or maximum of 0 is not one yet
        if (min == 0 || c < min)
            min = c;
        if (max == 0 || c > max)
            max = c;
        const std::int32_t l = lista[std::size_t(i)].Licznik2;
        licznikMin = i == 0 ? l : std::min(licznikMin, l);
        licznikMax = i == 0 ? l : std::max(licznikMax, l);
    }
    // Closes the last step at n + 1; without it the last refuelling would have no width.
    if (n > 0)
        seria.push_back({double(n + 1), ZuzycieMiedzyTankowaniami(lista, n - 1, sonda), QString(),
                         niebieski, nullptr});

    // The axis is automatic without a norm. With one it is fixed to 1..n + 1 only if the lowest
    // odometer reaches 1000 m; otherwise its settings stay as they were.
    if (norma < 1) {
        w.StalaOsX = false;
    } else if (n > 0 && licznikMin >= 1000 && licznikMax >= 1000) {
        w.StalaOsX = true;
        w.OsXOd = 1;
        w.OsXDo = n + 1;
    }
    w.StalyZakres = true;
    // Consumptions between 6 and 8 give an axis from -4 to 18, so equal values still leave a range
    // of 20.
    w.OsOd = min - 10;
    w.OsDo = max + 10;
    // Raised last, when the points and both axes are complete.
    ++w.Wersja;
}

void RysujPanelPaliwa(QPainter &p, TPanelPaliwaEco &panel, const TRekWybPojazd &r,
                      const TUstawieniaPaliwa &u)
{
    // Wipes the previous row's picture, as the texts and tables below cover only parts of it.
    p.fillRect(QRect(0, 0, TPanelPaliwaEco::kSzerokoscObrazu, TPanelPaliwaEco::kWysokoscObrazu),
               Qt::white);
    // shown for what the run computed: with the invoices' fuel in vehicle mode the chart is not
    panel.WykresWidoczny = !(u.Faktury && !u.Kierowcy);
    const TFiguryPaliwa f = FiguryPaliwa(r);
    const QString l = QStringLiteral("l");
    RysujOpisWartosci(p, 5, 5, QStringLiteral("Zużyte paliwo:"), jednoMiejscePaliwa(f.Zuzyte), l,
                      140);
    // The tank levels at the start and end of the period, shown only for vehicles with the
    // invoices' fuel.
    if (u.Faktury && !u.Kierowcy) {
        RysujOpisWartosci(p, 255, 5, QStringLiteral("PalP:"), jednoMiejscePaliwa(f.PaliwoPoczatek),
                          l, 300);
        RysujOpisWartosci(p, 415, 5, QStringLiteral("PalK:"), jednoMiejscePaliwa(f.PaliwoKoniec),
                          l, 460);
    }
    RysujOpisWartosci(p, 5, 45, QStringLiteral("Śr. zużycie:"), jednoMiejscePaliwa(f.Srednie),
                      QStringLiteral("l/100km"), 140);
    if (r.Kierowca) {
        RysujTabelePojazdowKierowcy(p, r, 100, u.KolorNaglowka);
        // Otherwise the chart would go on showing the vehicle selected before.
        if (panel.MaWykres)
            panel.Wykres.Wyczysc();
        return;
    }
    RysujOpisWartosci(p, 5, 85, QStringLiteral("Zatankowano:"), jednoMiejscePaliwa(f.Zatankowano),
                      l, 140);
    // The texts above are drawn even without parameter 1; only the table and the chart depend on
    // it.
    if (!u.Parametr1)
        return;
    const std::vector<TWpisTankowania> &lista = tankowaniaWiersza(r);
    if (lista.empty()) {
        if (panel.MaWykres)
            panel.Wykres.Wyczysc();
        return;
    }
    RysujTabeleTankowan(p, 130, lista, r.Podsumowanie.SrednieZuzyciePoziom());
    // The table needs no chart, so the picture is complete even before one has been made.
    if (panel.MaWykres)
        RysujWykresZuzycia(panel, r, u);
}

TUstawieniaPaliwa UstawieniaPaliwa(TRaportEcoDriving3Dane &d)
{
    TUstawieniaPaliwa u;
    // Index 0 stands for parameter 1.
    u.Parametr1 = d.WybraneParametry[0];
    u.Faktury = d.PaliwoFakTank;
    u.Kierowcy = d.TrybKierowcow;
    // A context function set in the report's data goes before the tables' own default; only the
    // norm and the header colour are taken from it.
    const TKontekstTabelEco k = d.KontekstTabel ? d.KontekstTabel() : TabeleEco::KontekstTabelEco(d);
    u.Norma = k.Norma;
    u.KolorNaglowka = k.KolorNaglowka;
    return u;
}

void RysujPanelPaliwa(TRaportEcoDriving3Dane &d, const TRekWybPojazd &r)
{
    TPanelPaliwaEco &panel = d.PanelPaliwa;
    // The picture is null until PokazPaliwo has made it, and a painter cannot work on a null
    // image.
    if (panel.Obraz.isNull())
        return;
    QPainter p(&panel.Obraz);
    RysujPanelPaliwa(p, panel, r, UstawieniaPaliwa(d));
}

void PokazPaliwo(TRaportEcoDriving3Dane &d, const TRekWybPojazd &r)
{
    if (!d.WybraneParametry[0])
        return;
    // the panel lies in parameter 1's section: without the section there is no place for it
    const bool jestSekcja = std::any_of(d.Sekcje.begin(), d.Sekcje.end(),
                                        [](const auto &s) { return s->IdParametru == 1; });
    if (!jestSekcja)
        return;
    TPanelPaliwaEco &panel = d.PanelPaliwa;
    // Done once per panel: Gora is taken from PozycjaPaliwa here and is not updated by later
    // calls.
    if (!panel.Utworzony) {
        panel.Utworzony = true;
        panel.Gora = d.PozycjaPaliwa;
        panel.Obraz = QImage(TPanelPaliwaEco::kSzerokoscObrazu, TPanelPaliwaEco::kWysokoscObrazu,
                             QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled; the drawing at the end then paints
        // it white.
        panel.Obraz.fill(kKremowy);
    }
    // Has to come before the drawing, which leaves the chart out while MaWykres is false.
    if (!panel.MaWykres) {
        panel.MaWykres = true;
        panel.WykresWidoczny = true;
        panel.Wykres.Rodzaje = {TRodzajSeriiEco::Powierzchnia};
        panel.Wykres.Serie.assign(1, {});
        ++panel.Wykres.Wersja;
    }
    RysujPanelPaliwa(d, r);
}

void WyczyscPanelPaliwa(TPanelPaliwaEco &panel)
{
    // The picture and the chart are tested separately, so this may be called before the panel was
    // ever shown. It creates nothing and keeps the panel ready for the next row.
    if (!panel.Obraz.isNull())
        panel.Obraz.fill(Qt::white);
    if (panel.MaWykres)
        panel.Wykres.Wyczysc();
}

} // namespace PanelPaliwaEco
