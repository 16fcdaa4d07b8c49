/*
 * Computes what the vehicle charts window shows, from a list of raw position records and without
 * touching widgets. The user's three rows are checked, turned into data codes and chart
 * descriptions, and the enabled codes become series whose values are read record by record through
 * one switch on the code. Axis ranges and bands then place those values in the plot. The same
 * record readers feed the route summary and the records table, where numeric tags link each row or
 * column to its value and its text format. The functions keep no state between calls apart from
 * constant tables; the chart table belongs to the caller.
 */
#include "costs/WykresyLogika.h"

#include "core/RoboczeDaty.h"
#include "events/PomoceEVDane.h"
#include "maps/CacheGeo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

namespace LMWykresy {

namespace {

// A view into the record's own bytes, not a copy, so it must not outlive the record.
std::span<const std::uint8_t> lmwObszar(const TRekPozycjiRAW &r)
{
    return std::span<const std::uint8_t>(r.bajty.data() + TRekPozycjiRAW::kOffsetDane,
                                         TRekPozycjiRAW::kRozmiarDanych);
}

} // namespace

std::int64_t DanaRekordu(const TRekPozycjiRAW &r, int id)
{
    return PomoceEV::DanaZBloku(lmwObszar(r), id);
}

bool MaDana(const TRekPozycjiRAW &r, int id)
{
    return PomoceEV::ZnajdzDanaWBloku(lmwObszar(r), id) > 0;
}

// The position in this table is the combo's item index, so reordering the entries changes what a
// stored index means. Item 0, for example, yields code 8. The codes are the ones PobierzY switches
// on.
const std::array<TPozycjaDanych, kLiczbaPozycji> &PozycjeDanych()
{
    static const std::array<TPozycjaDanych, kLiczbaPozycji> t = {{
            {"Paliwo [l]", 8},
            {"Prędkość [km]", 5},
            {"Napięcie Główne [V]", 6},
            {"Licznik KM [km]", 12},
            {"Temperatura 1 [C]", 20},
            {"Temperatura 2 [C]", 10},
            {"RPM [obr/min]", 11},
            {"Ilość Satelit", 4},
            {"Temperatura Silnika [C]", 13},
            {"Napięcie rezerwowe [V]", 21},
            {"Licznik Programowy [km]", 22},
            {"Paliwo 1 bak [l]", 23},
            {"Paliwo 2 bak [l]", 17},
            {"Zużyte Paliwo [l]", 18},
            {"Motogodziny [h]", 38},
            {"Nacisk Na Osie [kg]", 39},
            {"Obciażenie Silnika [%]", 40},
            {"Nacisk Na Pedał Gazu [%]", 41},
            {"Poziom ADBlue [%]", 42},
            {"Licznik Paliwa CAN [l]", 19},
            {"Termometr Cyfrowy 1 [C]", 9},
            {"Paliwo ANA1 ", 14},
            {"Paliwo ANA2 ", 15},
            {"Paliwo ANA3 ", 16},
    }};
    return t;
}

QString TekstPozycji(int indeks)
{
    if (indeks < 0 || indeks >= kLiczbaPozycji)
        return {};
    return QString::fromUtf8(PozycjeDanych()[std::size_t(indeks)].tekst);
}

std::optional<int> ComboChosenValue(int indeks)
{
    if (indeks < 0 || indeks >= kLiczbaPozycji)
        return std::nullopt;
    return PozycjeDanych()[std::size_t(indeks)].kod;
}

// Only entries of the chosen codes and entry 0 are touched; others keep what an earlier call left
// there. That does no harm to the series, because KodySerii looks up just the three codes returned
// here.
std::array<int, 3> InitChartInfo(TTablicaWykresow &tablica,
                                 const std::array<TWierszWyboru, 3> &wiersze)
{
    std::array<int, 3> kody{0, 0, 0};
    for (std::size_t w = 0; w < 3; ++w) {
        const auto kod = ComboChosenValue(wiersze[w].pozycja);
        if (!kod)
            continue;
        // The code is recorded even for an unchecked row; the entry's enabled flag is what keeps
        // it out of the series.
        kody[w] = *kod;
        TChartInfo &e = tablica[std::size_t(*kod)];
        // Unchecking clears the flag alone, so name, colour and style survive. With two rows on
        // one code, the first checked and the second not, the shared entry ends up disabled and
        // neither row draws.
        if (!wiersze[w].zaznaczony) {
            e.Wlaczony = 0;
            continue;
        }
        e.Nazwa = e.Podpis = TekstPozycji(wiersze[w].pozycja);
        e.Kolor = wiersze[w].kolor;
        e.Wlaczony = 1;
        e.Wartosc1 = 0;
        e.Wartosc2 = 0.1;
        e.Bajt = 0;
        // Any text other than "Liniowy", including an empty one, selects the filled area.
        e.StylLinii = wiersze[w].styl == QStringLiteral("Liniowy") ? 1 : 0;
    }
    TChartInfo &zero = tablica[0];
    zero.Nazwa = QStringLiteral("CID_DATA");
    zero.Podpis = QStringLiteral("Data");
    zero.Kolor = 0;
    zero.Wlaczony = 0;
    return kody;
}

std::vector<int> KodySerii(const TTablicaWykresow &tablica, const std::array<int, 3> &kody)
{
    std::vector<int> out;
    // Code 0 marks a row without an item, and 100 is the last index of the table. Two checked rows
    // on the same code give that code twice.
    for (int k : kody)
        if (k > 0 && k <= 100 && tablica[std::size_t(k)].Wlaczony)
            out.push_back(k);
    return out;
}

double MotogodzinyRekordu(const TRekPozycjiRAW &r)
{
    if (!MaDana(r, 38))
        return 0;
    return Robocze::SekundyNaMinutyDziesietne(DanaRekordu(r, 38)).toDouble();
}

// The index is not checked, so the caller must keep i below the list's size. The variant's type
// differs by code (time, integer or floating point), which matters to callers that turn it into
// text.
QVariant PobierzY(const TRekordy &lista, int kod, std::size_t i)
{
    const TRekPozycjiRAW &r = lista[i];
    using R = TRekPozycjiRAW;
    switch (kod) {
    case 0:
        return r.Czas();
    case 1:
        return Aktywnosc(r);
    case 2:
        return SlowoStatusu(r);
    case 3:
        return int(Kierowca(r));
    case 4:
        return int(r.u8(R::kOffsetSatelity));
    case 5:
        return Predkosc(r);
    case 6:
        return r.czytaj<double>(R::kOffsetNapiecieVM);
    case 8:
        return Paliwo(r);
    case 10:
        return r.czytaj<std::int32_t>(R::kOffsetTemperatura2);
    case 11:
        return r.czytaj<std::int32_t>(R::kOffsetObroty);
    case 12:
        return Licznik(r);
    case 17:
        return r.czytaj<double>(R::kOffsetWartosc96);
    case 18:
        return LicznikPaliwa(r);
    case 20:
        return r.czytaj<std::int32_t>(R::kOffsetTemperatura1);
    case 21:
        return r.czytaj<double>(R::kOffsetNapiecieVR);
    case 22:
        return r.czytaj<std::int32_t>(R::kOffsetLicznik48);
    case 23:
        return r.czytaj<double>(R::kOffsetWartosc88);
    case 38: {
        // Engine hours are charted relative to the first record of the list, so the curve starts
        // at 0. If either record lacks the item the point is 0 too.
        const TRekPozycjiRAW &f = lista.front();
        if (!MaDana(r, 38) || !MaDana(f, 38))
            return 0.0;
        return Robocze::SekundyNaMinutyDziesietne(DanaRekordu(r, 38) - DanaRekordu(f, 38))
                .toDouble();
    }
    case 39: {
        // the common reader gives 0 for this 5-byte item; its four bytes summed times 100
        const auto v = static_cast<std::uint64_t>(DanaRekordu(r, 39));
        // Each of the four low bytes counts as a plain number whatever its position: a value of
        // 0x0102 gives (2 + 1) * 100 = 300.
        std::uint64_t suma = 0;
        for (int b = 0; b < 4; ++b)
            suma += (v >> (8 * b)) & 0xFF;
        return double(suma * 100);
    }
    case 9:
    case 13:
    case 14:
    case 15:
    case 16:
    case 19:
    case 37:
    case 40:
    case 41:
    case 42:
        return qlonglong(DanaRekordu(r, kod));
    default:
        return 0;
    }
}

double PobierzYLiczba(const TRekordy &lista, int kod, std::size_t i)
{
    return PobierzY(lista, kod, i).toDouble();
}

std::uint32_t KolorPunktuPaliwa(const TRekPozycjiRAW &r, std::uint32_t kolorSerii)
{
    // The drive bit is tested before the speed, so a record with the bit clear gets the dark green
    // even if its speed is not 0.
    if (!BitJazdy(r))
        return 0x004000; // RGB(0,64,0)
    if (Predkosc(r) == 0)
        return 0x008000; // RGB(0,128,0)
    return kolorSerii;
}

// A largest value of 100 gives 0 to 110, and the smallest is then ignored. With 2500 and 3000 the
// axis runs from 2450 to 3050, which keeps the variation of big counters visible instead of
// flattening it against a zero base.
TZakresOsi ZakresOsi(double najmniejsza, double najwieksza)
{
    if (najwieksza < 2000)
        return {0, najwieksza + 0.1 * najwieksza};
    return {najmniejsza - 50, najwieksza + 50};
}

// Separate axes stack the series in bands with small gaps between them; a shared axis lets them
// overlap over the full height, with the second one on the right. Counts outside 1 to 3 give an
// empty list, so callers must not index it blindly.
std::vector<TPasmo> PasmaSerii(int liczbaSerii, bool wspolna, bool poOdznaczeniu)
{
    switch (liczbaSerii) {
    case 1:
        return {{2, 100, false}};
    case 2:
        if (wspolna)
            return {{2, 100, false}, {2, 100, true}};
        return {{2, 48, false}, {51, 100, false}};
    case 3:
        if (wspolna)
            return {{2, 100, false}, {2, 100, true}, {2, 100, false}};
        return {{2, poOdznaczeniu ? 30.0 : 32.0, false}, {34, 66, false}, {68, 100, false}};
    default:
        return {};
    }
}

double WPasmie(double wartosc, const TZakresOsi &zakres, const TPasmo &pasmo)
{
    const double rozpietosc = zakres.max - zakres.min;
    // A zero span, as when all values are 0, would divide by zero; such points go to the bottom of
    // the band. Values outside the range are not clamped and land outside the band.
    const double f = rozpietosc != 0 ? (wartosc - zakres.min) / rozpietosc : 0.0;
    // percent from the top: the band's top is pasmo.od, its bottom pasmo.do_
    const double odGory = pasmo.od + (1.0 - f) * (pasmo.do_ - pasmo.od);
    return 1.0 - odGory / 100.0;
}

// Expects x in ascending order and pierwszy and ostatni as valid indexes into x, since the scan
// does not check them. For x 0, 10, 20 and y 0, 100, 50, time 15 stops at index 2 and gives 100 +
// 5 * (-50) / 10 = 75.
double WartoscWCzasie(const std::vector<double> &x, const std::vector<double> &y, int pierwszy,
                      int ostatni, double t, int &poKursorze)
{
    int i = pierwszy;
    while (i <= ostatni && x[std::size_t(i)] <= t)
        ++i;
    // Stored before the clamp and the early returns, so the caller gets the true cursor position
    // even when the result is 0.
    poKursorze = i;
    const int n = int(std::min(x.size(), y.size()));
    if (n < 2)
        return 0;
    // Index i - 1 must exist, hence the lower limit of 1. A time before the first or after the
    // last point uses the nearest pair and extends its line rather than holding the end value.
    i = std::clamp(i, 1, n - 1);
    const double x0 = x[std::size_t(i - 1)], x1 = x[std::size_t(i)];
    if (x1 == x0)
        return 0;
    const double y0 = y[std::size_t(i - 1)], y1 = y[std::size_t(i)];
    return y0 + (t - x0) * (y1 - y0) / (x1 - x0);
}

TGeokoder GeokoderGlowny()
{
    // The store is fetched at each call of the returned function, not when the function is made.
    return [](double dlugosc, double szerokosc) {
        return cacheGeoGlowny().AdresZWspolrzednych(dlugosc, szerokosc).PelnyAdres;
    };
}

// Walks the records once for times, refuellings and losses, then takes distance, fuel and engine
// hours from the two end records alone. An empty geo function leaves both places blank.
TRouteInfo GetRouteInfo(const TRekordy &lista, int pierwszy, int ostatni, const TGeokoder &geo,
                        TDateTime teraz)
{
    TRouteInfo info;
    info.CzasPoczatku = info.CzasKonca = teraz;
    if (ostatni == -1)
        ostatni = int(lista.size()) - 1;
    // A refused range returns the defaults with both times set to teraz. The test on ostatni also
    // refuses a list of one record, since its last index is 0.
    if (ostatni <= 0 || pierwszy < 0 || ostatni >= int(lista.size()) || pierwszy > ostatni)
        return info;
    for (int c = pierwszy; c <= ostatni; ++c) {
        const TRekPozycjiRAW &r = lista[std::size_t(c)];
        // The first record is paired with itself, so its time and fuel differences are 0 and
        // nothing before the range is read.
        const TRekPozycjiRAW &p = lista[std::size_t(c == pierwszy ? c : c - 1)];
        const double dt = r.Czas() - p.Czas();
        // The time between two records is credited to the state of the earlier one: drive bit set
        // at 10:00 and clear at 10:05 counts five minutes of driving.
        if (BitJazdy(p))
            info.CzasJazdy += dt;
        else
            info.CzasPostojow += dt;
        const double d = Paliwo(r) - Paliwo(p);
        if (Tankowanie(r) && c > 0) {
            info.Zatankowano += d;
            ++info.LiczbaTankowan;
        }
        // A refuelling is measured against the previous record, a loss against the next one, so
        // the last record is left out to stay inside the range. Fuel 150 flagged here and 130 in
        // the next record adds 20.
        if (Ubytek(r) && c < ostatni) {
            info.Ubylo += Paliwo(r) - Paliwo(lista[std::size_t(c + 1)]);
            ++info.LiczbaUbytkow;
        }
    }
    const TRekPozycjiRAW &a = lista[std::size_t(pierwszy)];
    const TRekPozycjiRAW &b = lista[std::size_t(ostatni)];
    info.CzasPoczatku = a.Czas();
    info.CzasKonca = b.Czas();
    if (geo) {
        info.MiejscePoczatku = geo(a.Dlugosc(), a.Szerokosc());
        info.MiejsceKonca = geo(b.Dlugosc(), b.Szerokosc());
    }
    // Widening to 64 bits before subtracting avoids integer overflow. The floor drops the
    // unfinished thousand: a difference of 12999 gives 12.
    info.Dystans = static_cast<std::int32_t>(
            std::floor(double(std::int64_t(Licznik(b)) - Licznik(a)) / 1000.0));
    // Start minus end, so the span is negative for records in time order; CzasTrwania drops the
    // sign when it is shown.
    info.CzasCalkowity = a.Czas() - b.Czas();
    const double h = MotogodzinyRekordu(b) - MotogodzinyRekordu(a);
    const double calosc = std::trunc(h);
    // The small addition stops binary rounding from losing a minute: 2.3 hours leaves a fraction
    // slightly under 0.3, which times 60 would truncate to 17 instead of 18.
    const auto minuty = static_cast<long long>(std::trunc((h - calosc) * 60 + 1e-9));
    info.Motogodziny = QString::number(static_cast<long long>(calosc)) + QStringLiteral("h ")
                       + QString::number(minuty) + QStringLiteral(" min");
    const std::int64_t minutyJazdy = Robocze::RoznicaMinut(info.CzasJazdy);
    // The average is over driving time, not total time: 120 km in 90 driving minutes gives 80.
    // Under one whole driving minute it stays 0, which avoids a division by zero.
    info.SredniaPredkosc = minutyJazdy > 0 ? info.Dystans / (double(minutyJazdy) / 60.0) : 0.0;
    // Refuelled litres are added back and lost ones taken out: from 100 to 80 with 50 refuelled
    // and 10 lost is 60 consumed.
    info.Zuzycie = Paliwo(a) - Paliwo(b) + info.Zatankowano - info.Ubylo;
    info.ZuzycieCAN = LicznikPaliwa(b) - LicznikPaliwa(a);
    // Averages stay 0 below one unit of distance. At 500, a consumption of 60 gives 12 per
    // hundred.
    if (info.Dystans >= 1) {
        info.SrednieZuzycie = info.Zuzycie / info.Dystans * 100;
        info.SrednieZuzycieCAN = info.ZuzycieCAN / info.Dystans * 100;
    }
    return info;
}

QString CzasTrwania(TDateTime span)
{
    // Hours are not folded into days, so 1500 minutes reads "25h 0m".
    const std::int64_t m = std::llabs(Robocze::RoznicaMinut(span));
    return QString::asprintf("%dh %dm", int(m / 60), int(m % 60));
}

// The tags here, in Tekst and in WierszePodsumowania form one numbering and must change together.
// An unknown tag, such as the -1 of a category row, gives an invalid variant.
QVariant TRouteInfoDataSource::Wartosc(int tag) const
{
    const TRouteInfo &i = m_info;
    switch (tag) {
    case 0:
        return i.MiejscePoczatku;
    case 1:
        return i.MiejsceKonca;
    case 2:
        return i.Dystans;
    case 3:
        return i.Zuzycie;
    case 4:
        return i.SrednieZuzycie;
    case 5:
        return i.CzasCalkowity;
    case 6:
        return i.CzasJazdy;
    case 7:
        return i.CzasPostojow;
    case 8:
        return i.SredniaPredkosc;
    case 9:
        return i.Zatankowano;
    case 10:
        return i.LiczbaTankowan;
    case 11:
        return i.CzasPoczatku;
    case 12:
        return i.CzasKonca;
    case 13:
        return i.Ubylo;
    case 14:
        return i.LiczbaUbytkow;
    case 15:
        return i.ZuzycieCAN;
    case 16:
        return i.SrednieZuzycieCAN;
    case 17:
        return i.Motogodziny;
    default:
        return {};
    }
}

// Formats by tag, so a new tag in Wartosc shows as empty text until it gets a case here as well.
QString TRouteInfoDataSource::Tekst(int tag) const
{
    const QVariant v = Wartosc(tag);
    switch (tag) {
    case 0:
    case 1:
    case 17:
        return v.toString();
    case 2:
        return QString::asprintf("%d km", v.toInt());
    case 8:
        return QString::asprintf("%.1f km/h", v.toDouble());
    case 5:
    case 6:
    case 7:
        return CzasTrwania(v.toDouble());
    case 3:
    case 9:
    case 13:
    case 15:
        return QString::asprintf("%.1f L ", v.toDouble());
    case 4:
    case 16:
        return QString::asprintf("%.1f L/100km ", v.toDouble());
    case 10:
    case 14:
        return QString::number(v.toInt());
    case 11:
    case 12:
        return QString::fromLatin1(Robocze::DataCzasTekst(v.toDouble()));
    default:
        return {};
    }
}

const std::vector<TWierszPodsumowania> &WierszePodsumowania()
{
    // Rows follow their category in display order. Captions repeat ("Czas" occurs three times), so
    // a row can only be identified by its tag.
    static const std::vector<TWierszPodsumowania> w = {
            {"Początek trasy", -1},
            {"Czas", 11},
            {"Lokalizacja", 0},
            {"Koniec trasy", -1},
            {"Czas", 12},
            {"Lokalizacja", 1},
            {"Dane ogólne", -1},
            {"Dystans", 2},
            {"Prędkość średnia", 8},
            {"Czas", 5},
            {"Czas jazdy", 6},
            {"Czas postojów", 7},
            {"Ilość Motogodzin", 17},
            {"Paliwo", -1},
            {"Zużycie", 3},
            {"Średnie zużycie", 4},
            {"Zużycie CAN", 15},
            {"Średnie zużycie CAN", 16},
            {"Zatankowano", 9},
            {"Liczba tankowań", 10},
            {"Ubyło", 13},
            {"Liczba ubytków", 14},
    };
    return w;
}

const std::vector<TKolumnaTabeli> &KolumnyTabeli()
{
    // Apart from the first column, whose cells stay empty, a tag is the data code passed to
    // PobierzY or, for "Stan", one that TekstKomorki leaves blank. TekstKomorki finds columns by
    // position.
    static const std::vector<TKolumnaTabeli> k = {
            {"", "", 1, 21, 21, false},
            {"Czas", "CID_DATE", 0, 120, 60, false},
            {"Stan", "CID_STAN", 2, 80, 60, true},
            {"V (km/h)", "CID_SPEED", 5, 80, 60, false},
            {"Paliwo", "CID_FUEL", 8, 60, 40, false},
            {"RPM", "CID_RPM", 11, 60, 40, false},
            {"Temp 1", "CID_TEMP_1", 20, 60, 40, false},
            {"Temp 2", "CID_TEMP_2", 10, 60, 40, false},
            {"Kierowca", "CID_DRIVER_ID", 3, 80, 60, false},
            {"Il. satelit", "CID_GPS_COUNT", 4, 60, 40, false},
            {"Napięcie", "CID_V_MAIN", 6, 60, 40, false},
            {"Licznik", "CID_LKM", 12, 60, 40, false},
    };
    return k;
}

QString TekstKomorki(const TRekordy &lista, std::size_t wiersz, int kolumna)
{
    if (wiersz >= lista.size() || kolumna < 0 || kolumna >= int(KolumnyTabeli().size()))
        return {};
    const int tag = KolumnyTabeli()[std::size_t(kolumna)].tag;
    switch (tag) {
    case 0:
        return QString::fromLatin1(Robocze::DataCzasTekst(lista[wiersz].Czas()));
    case 1:
    case 2:
        return {};
    case 6:
    case 8:
        // Ten significant digits hide binary noise: a stored 0.30000000000000004 shows as 0.3.
        return QString::number(PobierzYLiczba(lista, tag, wiersz), 'g', 10);
    default:
        return PobierzY(lista, tag, wiersz).toString();
    }
}

std::uint32_t KolorStanu(const TRekPozycjiRAW &r)
{
    // Only the exact value 1 counts as active. Windows colours keep red in the lowest byte, so
    // 0xFF0000 is blue.
    return Aktywnosc(r) == 1 ? 0x008000u : 0xFF0000u; // Windows colours: green, blue
}

QString PodpowiedzStanu(const TRekPozycjiRAW &r)
{
    // Must use the same test as KolorStanu, or the hint would contradict the square's colour.
    return Aktywnosc(r) == 1 ? QStringLiteral("Aktywność") : QStringLiteral("Czuwanie");
}

std::optional<TDateTime> CzasZTekstow(const QString &data, const QString &czas)
{
    const QStringList d = data.trimmed().split(QLatin1Char('-'));
    const QStringList c = czas.trimmed().split(QLatin1Char(':'));
    // The date needs exactly three parts, the time at least two: "07:30:45" is accepted and its
    // seconds are ignored.
    if (d.size() != 3 || c.size() < 2)
        return std::nullopt;
    bool ok[5];
    // The year is an offset from 2000, so "24-03-15" means 15 March 2024.
    const int rok = 2000 + d[0].trimmed().toInt(&ok[0]);
    const int mies = d[1].trimmed().toInt(&ok[1]);
    const int dzien = d[2].trimmed().toInt(&ok[2]);
    const int godz = c[0].trimmed().toInt(&ok[3]);
    const int min = c[1].trimmed().toInt(&ok[4]);
    for (bool b : ok)
        if (!b)
            return std::nullopt;
    TDateTime dd = 0, tt = 0;
    // Numbers that parse but form no real date or time, such as month 13, are refused here.
    if (!velmo::tryEncodeDate(rok, mies, dzien, dd) || !velmo::tryEncodeTime(godz, min, 0, 0, tt))
        return std::nullopt;
    return dd + tt;
}

std::optional<QString> SprawdzWyznacz(std::int32_t idPojazdu, TDateTime od, TDateTime do_,
                                      const std::array<TWierszWyboru, 3> &wiersze)
{
    if (idPojazdu <= 0)
        return QStringLiteral("Nie wybrano pojazdu");
    // Equal start and end times pass.
    if (do_ < od)
        return QStringLiteral("Zły zakres dat");
    bool wybrany = false, zaznaczony = false;
    for (const TWierszWyboru &w : wiersze)
        if (ComboChosenValue(w.pozycja)) {
            wybrany = true;
            // A check mark counts only on a row that has an item; a checked row with an empty
            // combo does not satisfy the test.
            zaznaczony = zaznaczony || w.zaznaczony;
        }
    // every chosen row unchecked would draw no series: the same message, no tab
    if (!wybrany || !zaznaczony)
        return QStringLiteral("Nie wybrano Danych do wizualizacji");
    return std::nullopt;
}

} // namespace LMWykresy
