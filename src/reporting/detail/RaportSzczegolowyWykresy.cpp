/*
 * Saves and restores the window's switches and the channel colours as fixed-size byte records,
 * turns positions into scaled and coloured chart points, and does the arithmetic for the bottom
 * range, cursor, thresholds and fuel readings. Serie takes its values from WartoscKanalu, or from
 * PaliwoWygladzone for smoothed fuel, and ZakresLewy derives a left range from such points. The
 * range helpers are static and hand back a new range, while the channel table and the thresholds
 * live in the object.
 */
#include "reporting/detail/RaportSzczegolowyWykresy.h"

#include "core/DateTime.h"
#include "core/PoleLE.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczePliki.h"
#include "events/PomoceEVZdarzenieStare.h"
#include "platform/UiServices.h"
#include "reporting/detail/RaportSzczegolowySiatki.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using velmo::kolorRGB;

// --- the switches file -------------------------------------------------------------------------

QByteArray TOpcjeRaportuSzczeg::Zapisz() const
{
    // Zero-filled first, so the reserved bytes 4 to 7 are written as 0.
    QByteArray b(kRozmiar, '\0');
    auto *p = reinterpret_cast<std::uint8_t *>(b.data());
    p[0] = PominBledne ? 1 : 0;
    p[1] = DaneZCzuwania ? 1 : 0;
    p[2] = KazdeZdarzenie ? 1 : 0;
    p[3] = Wygladzanie ? 1 : 0;
    velmo::le::zapisz<std::int32_t>(p + 8, Filtr);
    return b;
}

TOpcjeRaportuSzczeg TOpcjeRaportuSzczeg::Odczytaj(const QByteArray &b)
{
    // Starts with the defaults and is changed only after both the size and the filter have passed,
    // so a bad record never yields a mix of read and default switches.
    TOpcjeRaportuSzczeg o;
    if (b.size() != kRozmiar)
        return o;
    const auto *p = reinterpret_cast<const std::uint8_t *>(b.constData());
    const std::int32_t filtr = velmo::le::czytaj<std::int32_t>(p + 8);
    // a filter outside the four buttons would leave none down
    if (filtr < 0 || filtr > 3)
        return o;
    o.PominBledne = p[0] != 0;
    o.DaneZCzuwania = p[1] != 0;
    o.KazdeZdarzenie = p[2] != 0;
    o.Wygladzanie = p[3] != 0;
    o.Filtr = filtr;
    return o;
}

TOpcjeRaportuSzczeg TOpcjeRaportuSzczeg::Wczytaj(const QString &katalog)
{
    // The name is appended without a separator, so katalog must already end with one.
    QFile f(katalog + QLatin1String(kPlik));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Asks for one byte more than a record holds: a file that is too long then fails the size
    // check in Odczytaj instead of being read as a valid one.
    return Odczytaj(f.read(kRozmiar + 1));
}

bool TOpcjeRaportuSzczeg::ZapiszDo(const QString &katalog) const
{
    if (Robocze::ZapiszPlikCaly(katalog + QLatin1String(kPlik), Zapisz()))
        return true;
    velmo::ui().beep();
    return false;
}

// --- channels and their colours ----------------------------------------------------------------

TORaportSzczegolowyWykresy::TORaportSzczegolowyWykresy()
{
    KoloryDomyslne();
    Kanaly[7].Nazwa = QStringLiteral("Temperatura 2");
}

void TORaportSzczegolowyWykresy::KoloryDomyslne()
{
    static const TColor kolory[kKanalow] = {kolorRGB(255, 0, 0),   kolorRGB(0, 0, 255),
                                            kolorRGB(0, 128, 0),   kolorRGB(128, 0, 0),
                                            kolorRGB(0, 255, 255), kolorRGB(0, 128, 128),
                                            kolorRGB(255, 0, 255), kolorRGB(166, 202, 240)};
    static const bool widoczne[kKanalow] = {true, true, true, false, false, true, false, true};
    // Sets only colour and visibility; names and scales survive a reset or a reload of the
    // colours.
    for (int i = 0; i < kKanalow; ++i) {
        Kanaly[std::size_t(i)].Kolor = kolory[i];
        Kanaly[std::size_t(i)].Widoczny = widoczne[i];
    }
}

QByteArray TORaportSzczegolowyWykresy::ZapiszKolory() const
{
    QByteArray b(kRozmiarKolorow, '\0');
    auto *p = reinterpret_cast<std::uint8_t *>(b.data());
    // Each channel takes 8 bytes: the colour at offset 0, the visibility flag at 4, the rest zero.
    // Channel 8 starts at byte 56, so the table fills 64 of the 160 bytes and the remainder stays
    // zero.
    for (int i = 0; i < kKanalow; ++i) {
        velmo::le::zapisz<std::int32_t>(p + 8 * i, Kanaly[std::size_t(i)].Kolor);
        p[8 * i + 4] = Kanaly[std::size_t(i)].Widoczny ? 1 : 0;
    }
    return b;
}

void TORaportSzczegolowyWykresy::OdczytajKolory(const QByteArray &b)
{
    // The defaults go in first, so a record of the wrong size still leaves a complete table.
    KoloryDomyslne();
    if (b.size() != kRozmiarKolorow)
        return;
    const auto *p = reinterpret_cast<const std::uint8_t *>(b.constData());
    for (int i = 0; i < kKanalow; ++i) {
        // only the colour's RGB part: a system-colour value has no meaning on this platform
        Kanaly[std::size_t(i)].Kolor = velmo::le::czytaj<std::int32_t>(p + 8 * i) & 0xFFFFFF;
        Kanaly[std::size_t(i)].Widoczny = p[8 * i + 4] != 0;
    }
}

void TORaportSzczegolowyWykresy::WczytajKolory(const QString &katalog)
{
    QFile f(katalog + QLatin1String(kPlikKolorow));
    if (!f.open(QIODevice::ReadOnly)) {
        KoloryDomyslne();
        return;
    }
    OdczytajKolory(f.read(kRozmiarKolorow + 1));
}

bool TORaportSzczegolowyWykresy::ZapiszKoloryDo(const QString &katalog) const
{
    if (Robocze::ZapiszPlikCaly(katalog + QLatin1String(kPlikKolorow), ZapiszKolory()))
        return true;
    velmo::ui().beep();
    return false;
}

std::int32_t TORaportSzczegolowyWykresy::KrokSkali(std::int32_t skala, int krok)
{
    // The inner clamp reduces any jump to a single step: scale 2 with krok 7 gives 3, and scale 5
    // stays at 5.
    return std::clamp(skala + std::clamp(krok, -1, 1), -5, 5);
}

QString TORaportSzczegolowyWykresy::EtykietaKanalu(const QString &nazwa, std::int32_t skala)
{
    // The scale is the number of zeros after the 1: 2 ends the label with " x100", -3 with "
    // /1000".
    if (skala > 0)
        return nazwa + QStringLiteral(" x1") + QString(skala, QLatin1Char('0'));
    if (skala < 0)
        return nazwa + QStringLiteral(" /1") + QString(-skala, QLatin1Char('0'));
    return nazwa + QStringLiteral(" x1");
}

double TORaportSzczegolowyWykresy::WartoscKanalu(const TRekPozycjaSzcz &p, int kanal)
{
    switch (kanal) {
    case 1:
        return p.Obroty;
    case 2:
        return p.Predkosc;
    case 3:
        return p.Paliwo;
    case 4:
        return p.Temperatura;
    case 5:
        return p.SygnalKol;
    case 6:
        return p.Napiecie;
    case 7:
        return p.Satelity;
    case 8:
        return p.TemperaturaModulu;
    default:
        return 0;
    }
}


std::vector<TPunktSerii>
TORaportSzczegolowyWykresy::Serie(int kanal, const std::vector<TRekPozycjaSzcz> &pozycje,
                                  const std::vector<TRekZdarzenieStare> &zdarzenia,
                                  bool wygladzanie) const
{
    std::vector<TPunktSerii> punkty;
    if (kanal < 1 || kanal > kKanalow)
        return punkty;
    const TKanalTelemetrii &k = Kanaly[std::size_t(kanal - 1)];
    if (!k.Widoczny)
        return punkty;
    std::vector<double> paliwo;
    // Smoothed once for the whole list, giving one value per position, so paliwo[i] below matches
    // pozycje[i].
    if (kanal == kKanalPaliwa && wygladzanie)
        paliwo = PaliwoWygladzone(pozycje);
    // The scale is a power of ten: at scale 1 a voltage of 12.5 is drawn as 125.
    const double f = std::pow(10.0, k.Skala);
    punkty.reserve(pozycje.size());
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        const TRekPozycjaSzcz &p = pozycje[i];
        double v = kanal == kKanalPaliwa && !paliwo.empty() ? paliwo[i] : WartoscKanalu(p, kanal);
        if (kanal != 4 && kanal != 8 && v < 0)
            v = 0;
        TColor kolor = k.Kolor;
        if (kanal == kKanalPaliwa) {
            // A negative index turns into a huge unsigned value and fails the bounds test. Such a
            // sample counts as ignition off but still stays in the divisor below.
            int zaplon = 0;
            for (const TRekProbka &s : p.Probki)
                if (std::size_t(s.Zdarzenie) < zdarzenia.size()
                    && PomoceEV::StanZdarzeniaBit0(zdarzenia[std::size_t(s.Zdarzenie)]))
                    ++zaplon;
            // The division truncates: 1 sample of 7 gives 14 and takes the darker shade, 3 of 20
            // give 15 and do not. A position without samples counts as 0. The ignition test comes
            // first, so the speed matters only from 15 percent up.
            const int procent = p.Probki.empty() ? 0 : int(zaplon * 100 / int(p.Probki.size()));
            if (procent < 15)
                kolor = Robocze::SkalujKolor(k.Kolor, 50);
            else if (p.Predkosc < 2)
                kolor = Robocze::SkalujKolor(k.Kolor, 70);
        }
        punkty.push_back({v * f, RaportSzczegolowySiatki::DataCzas(p.Czas), kolor});
    }
    return punkty;
}

std::vector<double>
TORaportSzczegolowyWykresy::PaliwoWygladzone(const std::vector<TRekPozycjaSzcz> &pozycje)
{
    const std::size_t n = pozycje.size();
    // Results go to a separate vector, so each mean reads the raw levels and not values already
    // smoothed.
    std::vector<double> v(n), wynik(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = pozycje[i].Paliwo;
    std::size_t poczatek = 0;
    while (poczatek < n) {
        // A marked position opens a new segment, which keeps the jump of a refuel or loss from
        // being averaged into the levels before it. Starting one past poczatek guarantees progress
        // even when marked positions follow each other.
        std::size_t koniec = poczatek + 1; // past the segment
        while (koniec < n && pozycje[koniec].Znacznik == 0)
            ++koniec;
        for (std::size_t i = poczatek; i < koniec; ++i) {
            // The position itself and its nearest neighbour on either side weigh 10 each; after
            // that the weights are 5, 2.5 and so on backwards, about 9.1, 8.3 and so on forwards.
            // For the last of 40, 40, 46 this gives (460 + 400 + 200) / 25 = 42.4. The weight sum
            // is at least 10, so a lone position keeps its own level.
            double suma = 10 * v[i], wagi = 10;
            double w = 10;
            for (std::size_t j = 1; j <= 50 && i >= poczatek + j; ++j, w /= 2) {
                suma += w * v[i - j];
                wagi += w;
            }
            w = 10;
            for (std::size_t j = 1; j <= 50 && i + j < koniec; ++j, w /= 1.1) {
                suma += w * v[i + j];
                wagi += w;
            }
            wynik[i] = suma / wagi;
        }
        poczatek = koniec;
    }
    return wynik;
}

TZakres TORaportSzczegolowyWykresy::ZakresLewy(const std::vector<TPunktSerii> &punkty,
                                              bool odZera)
{
    // Starting hi at 0 keeps zero within the range when the values are all negative.
    double hi = 0, lo = 1000000;
    for (const TPunktSerii &p : punkty) {
        const double v = std::round(p.Wartosc);
        hi = std::max(hi, v);
        lo = std::min(lo, v);
    }
    const double r = hi - lo;
    // The margin is a tenth of the spread: points from 20 to 70 give 15 to 75, or 0 to 75 with
    // odZera.
    return {odZera ? 0 : lo - 0.1 * r, hi + 0.1 * r};
}

TZakres TORaportSzczegolowyWykresy::CentrujNaWierszu(TZakres dol, int wiersz)
{
    const auto mn = std::lround(dol.Min), mx = std::lround(dol.Max);
    // The comparison is strict, so a row on the very edge is centred too: 10 to 30 with row 30
    // becomes 20 to 40. The result is not held to the list, and its start may be negative for an
    // early row.
    if (mn < wiersz && wiersz < mx)
        return dol;
    const long w = mx - mn;
    const double min = double(wiersz - w / 2);
    return {min, min + double(w)};
}

TZakres TORaportSzczegolowyWykresy::PrzyblizOWiersz(TZakres dol, int wiersz)
{
    const double d = dol.Max - dol.Min;
    // Takes a tenth off each end, then lays the remaining width around the row: 0 to 100 with row
    // 40 narrows to 80 wide and becomes 0 to 80. Since the ends are rounded, a whole-number range
    // 4 wide stays 4 wide.
    dol.Min += d / 10;
    dol.Max -= d / 10;
    const long dd = std::lround(dol.Max) - std::lround(dol.Min);
    const double min = double(wiersz - dd / 2);
    return {min, min + double(dd)};
}

int TORaportSzczegolowyWykresy::WierszZPunktu(int x, int lewy, int prawy, TZakres dol,
                                             int pozycji)
{
    if (prawy - lewy == 0 || dol.Max - dol.Min == 0)
        return -1;
    // Linear from pixel to row: on a plot from 50 to 250 with range 0 to 100, x = 100 gives 25.
    const long w = std::lround(dol.Min + (dol.Max - dol.Min) / double(prawy - lewy) * (x - lewy));
    // The inner max keeps the upper bound from dropping below 0 for an empty list, as std::clamp
    // needs ordered bounds.
    return int(std::clamp<long>(w, 0, std::max(0, pozycji - 1)));
}

bool TORaportSzczegolowyWykresy::LiniePola(TZakres dol, int szerokosc)
{
    if (szerokosc <= 0)
        szerokosc = 1;
    // 100 rows on 500 pixels give 20 and show the lines; 150 rows give 30 and hide them.
    return std::lround((dol.Max - dol.Min) * 100 / szerokosc) < 23;
}

bool TORaportSzczegolowyWykresy::XKursora(int wiersz, int lewy, int prawy, TZakres dol, int &x)
{
    if (dol.Max == dol.Min)
        return false;
    // The inverse of WierszZPunktu: row 25 of 0 to 100 on a plot from 50 to 250 lands at 100. A
    // row outside the range gives an x outside the plot; for an empty range x is left untouched.
    x = lewy + int(std::lround((wiersz - dol.Min) * (prawy - lewy) / (dol.Max - dol.Min)));
    return true;
}

void TORaportSzczegolowyWykresy::UstawObroty(double v)
{
    const long r = std::max(0L, std::lround(v));
    // Rounds down to a full hundred, so 870 becomes 800.
    ObrotyJalowe = std::int32_t(r / 100 * 100);
    // Keeps idle below lower below upper by pushing the higher ones up, never down. The lower
    // threshold must go first, because the upper is tested against its new value: idle 800 with
    // lower 800 and upper 900 ends as 800, 900, 1000.
    if (ObrotyJalowe >= ObrotyDolne)
        ObrotyDolne = ObrotyJalowe + 100;
    if (ObrotyDolne >= ObrotyGorne)
        ObrotyGorne = ObrotyDolne + 100;
    ObrotyRysuj = true;
}

TORaportSzczegolowyWykresy::WynikOdczytu
TORaportSzczegolowyWykresy::Odczyt(TOdczytPaliwa &odczyt, const std::vector<TRekPozycjaSzcz> &pozycje,
                                   int wiersz, bool wygladzanie, int filtr)
{
    // Tested before the row, so a refusal wins over a missing row. Both early returns leave odczyt
    // as it was, and an earlier reading survives.
    if (wygladzanie && filtr != 0)
        return WynikOdczytu::Odmowa;
    const int i = wiersz - 1;
    if (i < 0 || std::size_t(i) >= pozycje.size())
        return WynikOdczytu::BrakWiersza;
    const TRekPozycjaSzcz &p = pozycje[std::size_t(i)];
    std::int64_t suma = 0;
    for (const TRekProbka &s : p.Probki)
        suma += s.Surowe1;
    odczyt.Czas = p.Czas;
    // The mean truncates. Without samples it is 0 and not -1, so MaRoznice still counts the
    // reading as taken.
    odczyt.Srednia = p.Probki.empty() ? 0 : std::int32_t(suma / std::int64_t(p.Probki.size()));
    odczyt.Paliwo = p.Paliwo;
    return WynikOdczytu::Pobrany;
}
