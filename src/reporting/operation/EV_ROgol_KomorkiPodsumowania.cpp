/*
 * Turns a period's summary into the texts and colours of two grids: the parameter list and the
 * table of input lines. A row's kind number is the key throughout: one function gives its caption
 * and another its value, so both must give the same meaning to a number. The context carries the
 * summary, the vehicle's settings and the line numbers of the heater and generator; the settings
 * are read from the name cache and the generator's speed lines are looked up before cells are
 * asked for. Most values come straight from the summary, while costs, norms and device litres are
 * worked out here. Units pass through one helper, which leaves them out for CSV.
 */
#include "reporting/operation/EV_ROgol_KomorkiPodsumowania.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeUrzadzenia.h"

#include <cmath>

namespace EV_ROgol_KomorkiPodsumowania {

namespace {

using S = TRekEV_PodsumowanieOgolne;

QString t(const QByteArray &cp1250)
{
    return velmo::fromCp1250(cp1250);
}

QString liczba(std::int64_t v)
{
    return QString::number(v);
}

QString litry(double v)
{
    return t(Robocze::LiczbaTekst1(v));
}

QString czas(double span)
{
    return t(Robocze::CzasTrwaniaTekst(span));
}

// Money is reckoned in hundredths: the price is hundredths per litre, the amount rounded.
QString pieniadze(double hundredths)
{
    return t(Robocze::SetneNaTekst(velmo::roundHalfEvenToInt(hundredths)));
}

// Returns a reference, so the fallback descriptions are a static object built on first use; a
// local one would be gone when the caller reads it.
const TOCacheDanychB::OpisyWejsc &opisy(const TKontekstKomorek &ctx)
{
    static const TOCacheDanychB::OpisyWejsc kDomyslne = TOCacheDanychB::DomyslneOpisyWejsc();
    return ctx.Opisy ? *ctx.Opisy : kDomyslne;
}

// A line outside 1..32 gives a default record, so callers need not guard the lookup themselves.
TStatystykaWejscia statystyka(const S &s, int line)
{
    return line >= 1 && line <= 32 ? s.StatystykaWejscia(line) : TStatystykaWejscia{};
}

// Litres of a consumer on an input line: the minutes the line was on times its rate (tenths of a
// litre per hour).
double litryOdbiornika(const S &s, int line, std::int32_t rate)
{
    if (line < 1 || line > 32)
        return 0;
    // 600 is 60 minutes times the 10 tenths in a litre: 45 minutes at a rate of 16 give 1.2
    // litres.
    return double(Robocze::RoznicaMinut(statystyka(s, line).CzasWlaczenia)) * rate / 600.0;
}

// Litres of the generator at one speed: its rate (hundredths per hour) over the line's minutes.
double litryAgregatu(const S &s, int line, std::int32_t rate)
{
    if (line < 1 || line > 32)
        return 0;
    return rate * (statystyka(s, line).PrzyrostMotogodzin / 60.0) / 100.0;
}

// The CAN counter wins when both sources are present, and with neither the result is 0. The
// comparison with the norm uses this figure alone, without heater and generator.
double zuzyteWgZrodla(const S &s, const TKontekstKomorek &ctx)
{
    if (ctx.Dane.PaliwoCAN)
        return s.ZuzycieLicznik();
    if (ctx.Dane.Paliwo)
        return s.ZuzyciePoziom();
    return 0;
}

// Fuel of the whole period: by the vehicle's fuel source, plus the heater and the generator.
double zuzycieCalosciowe(const S &s, const TKontekstKomorek &ctx)
{
    // The total cost and the total consumption both start from this sum, so they stay consistent
    // with each other. A device whose line number is outside 1..32 adds nothing.
    double l = zuzyteWgZrodla(s, ctx);
    if (ctx.NumerWebasto >= 1 && ctx.NumerWebasto <= 32)
        l += litryOdbiornika(s, ctx.NumerWebasto, ctx.Pojazd.StawkaWebasto);
    if (ctx.NumerAgregat >= 1 && ctx.NumerAgregat <= 32)
        l += litryOdbiornika(s, ctx.NumerAgregat, ctx.Pojazd.StawkaAgregatu);
    return l;
}

// The norm has two meanings. For a working machine it is tenths of a litre per hour: 85 over 120
// minutes gives 17 litres. Otherwise it is tenths of a litre per 100 km: 320 over 250,000 m gives
// 80 litres.
double litryWgNormy(const S &s, const TKontekstKomorek &ctx)
{
    if (ctx.Pojazd.MaszynaRobocza())
        return double(Robocze::RoznicaMinut(s.CzasJazdy())) * (ctx.Pojazd.Norma / 10.0) / 60.0;
    return double(ctx.Pojazd.Norma) * s.Dystans() / 1000000.0;
}

// Litres per hour over a span, when there is fuel and at least one minute.
QString naGodzine(double fuel, double span, const TKontekstKomorek &ctx)
{
    const std::int64_t m = Robocze::RoznicaMinut(span);
    // Also catches negative fuel, which the summary values use for "no figure", and spans that
    // would divide by zero. With 12 litres over 90 minutes the result is 8.0.
    if (fuel <= 0 || m < 1)
        return {};
    return litry(fuel * 60.0 / double(m)) + JednostkaTekstu(QStringLiteral("L/h"), ctx);
}

// Litres times 100,000 over metres: 30 litres over 120,000 m give 25.0. Without fuel or distance
// the cell stays empty rather than showing 0.
QString na100km(double fuel, const S &s, const TKontekstKomorek &ctx)
{
    if (fuel <= 0 || s.Dystans() <= 0)
        return {};
    return litry(fuel * 100000.0 / s.Dystans()) + JednostkaTekstu(QStringLiteral("L/100km"), ctx);
}

// Follows the same machine test as the norm calculation, so that unit and figure change together.
QString jednostkaZuzycia(const TKontekstKomorek &ctx)
{
    return JednostkaTekstu(
            ctx.Pojazd.MaszynaRobocza() ? QStringLiteral("L/h") : QStringLiteral("L/100km"), ctx);
}

QString adBlue(std::int16_t v, const TKontekstKomorek &ctx)
{
    // With a known tank size the reading is taken as a percentage of it: 45 with a 60-litre tank
    // gives 27.0. Without one the reading itself is shown as litres, here 45.0.
    const std::int32_t tank = ctx.Pojazd.ZbiornikAdBlue;
    const double l = tank > 0 ? double(v) * tank / 100.0 : double(v);
    return litry(l) + JednostkaTekstu(QStringLiteral("L"), ctx);
}

// Expects 0..11 and does not check it: the quotient by 3 picks the side and the remainder the
// strength. Kind 65 arrives as 7, which is side 2 and strength 1, "Prawo średnie".
QString nazwaUderzenia(int k)
{
    static const char *const kStrony[] = {"Przód", "Tył", "Prawo", "Lewo"};
    static const char *const kSily[] = {"słabe", "średnie", "silne"};
    return QStringLiteral("Uderzenie: ") + QString::fromUtf8(kStrony[k / 3]) + QLatin1Char(' ')
           + QString::fromUtf8(kSily[k % 3]);
}

// Front and rear are the longitudinal readings by their sign, right and left the lateral ones.
std::int32_t licznikUderzen(const S &s, int k)
{
    // The strength classes of the summary start at 1, hence the shift. The order of the cases must
    // match the order of the sides in the caption, or counts appear under the wrong name.
    const int klasa = k % 3 + 1;
    switch (k / 3) {
    case 0:
        return s.PrzeciazeniaADodatnie(klasa);
    case 1:
        return s.PrzeciazeniaAUjemne(klasa);
    case 2:
        return s.PrzeciazeniaBDodatnie(klasa);
    default:
        return s.PrzeciazeniaBUjemne(klasa);
    }
}

// The captions that do not depend on the vehicle or the summary.
const char *nazwaStala(std::int32_t kind)
{
    struct Nazwa
    {
        std::int32_t kind;
        const char *text;
    };
    // Only fixed captions belong here. A kind whose caption holds speed thresholds, an impact
    // side, a code name or the machine wording is handled by the caller before this table is
    // searched.
    static const Nazwa kNazwy[] = {
            {1, "Łączny czas"},
            {2, "Czas w kraju"},
            {3, "Czas za granicą"},
            {5, "Przejechany dystans"},
            {6, "Paliwo początkowe"},
            {7, "Paliwo końcowe"},
            {8, "Zużycie paliwa"},
            {9, "Średnie zużycie"},
            {10, "Zatankowano"},
            {11, "Ubyło"},
            {12, "Ilość tankowań"},
            {13, "Ilość ubytków"},
            {14, "Prędkość maksymalna"},
            {15, "Prędkość średnia"},
            {16, "Ilość przekroczeń prędkości"},
            {17, "Obroty maksymalne"},
            {18, "Ilość przekroczeń obrotów"},
            {19, "Jakość GPS"},
            {20, "Ilość zaników zasilania"},
            {21, "Zużycie paliwa (can)"},
            {22, "Średnie zużycie (can)"},
            {23, "Skoki licznika km"},
            {24, "Skoki licznika paliwa"},
            {25, "Ilość danych"},
            {26, "Alarmy temperatury"},
            {27, "Czas biegu jałowego"},
            {28, "Czas biegu roboczego"},
            {29, "Zuż. na biegu jał. (can)"},
            {30, "Zuż. na biegu rob. (can)"},
            {31, "Średnie zuż. na jał. (can)"},
            {32, "Średnie zuż. na rob. (can)"},
            {33, "Zuż. na biegu jał."},
            {34, "Zuż. na biegu rob."},
            {35, "Średnie zuż. na jał."},
            {36, "Średnie zuż. na rob."},
            {37, "Ilość tankowań (f.vat)"},
            {38, "Zatankowano (f.vat)"},
            {39, "Zużycie paliwa (webasto)"},
            {40, "Tachograf: Kierowcy"},
            {41, "Brak działania licznika km"},
            {42, "Czas pracy na postoju"},
            {43, "Średni koszt"},
            {44, "Średni koszt (can)"},
            {45, "Łączny koszt paliwa"},
            {46, "Koszt na biegu jałowym"},
            {47, "Zużycie całościowe"},
            {48, "Zużycie wg normy"},
            {49, "Oszczędność"},
            {50, "Przepał"},
            {51, "Emisja CO2"},
            {52, "Zużycie na postoju"},
            {53, "Zużycie na postoju (can)"},
            {54, "Norma zużycia"},
            {55, "Progi jazdy"},
            {56, "Zużycie paliwa (agregat)"},
            {57, "Motogodziny"},
            {70, "Prędkość alarmowa"},
            {71, "Obroty alarmowe"},
            {72, "Agregat niskie obroty (mth)"},
            {73, "Agregat wysokie obroty (mth)"},
            {74, "Agregat niższe obroty (mth)"},
            {75, "Agregat niskie obroty (pal)"},
            {76, "Agregat wysokie obroty (pal)"},
            {77, "Agregat łączne spalanie"},
            {78, "Czas maksymalnych obrotów"},
            {83, "Średnie zużycie\\h"},
            {84, "Średnie zużycie\\h (can)"},
            {85, "Średnie zuż. na rob."},
            {86, "Średnie zuż. na rob. (can)"},
            {87, "AdBlue początek"},
            {88, "AdBlue koniec"},
            {89, "AdBlue zużycie"},
            {90, "AdBlue zatankowano"},
            {91, "AdBlue ilość tankowań"},
    };
    for (const Nazwa &n : kNazwy)
        if (n.kind == kind)
            return n.text;
    // Null tells the caller that the kind has no fixed caption, and its caption then stays empty.
    return nullptr;
}

} // namespace

std::int32_t TUstawieniaPojazduRaportu::KSY12() const
{
    // Packs the emission into the upper 16 bits and the norm into the lower 16. The masks stop a
    // negative or too large value from spilling into the other half, and the shift is done
    // unsigned to avoid signed overflow. An emission of 2 with a norm of 300 gives 0x0002012C.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(EmisjaCO2 & 0xFFFF) << 16)
                                     | static_cast<std::uint32_t>(Norma & 0xFFFF));
}

// Reads one of two 12-bit numbers whose low bytes lie side by side in bits 0..15 and whose upper
// four bits follow in bits 16..23. For 0x00211234 the first is 0x134 (308) and the second 0x212
// (530). Any selector other than 1 gives the second.
std::int32_t PoleBitowe12(std::int32_t word, int which)
{
    const auto w = static_cast<std::uint32_t>(word);
    if (which == 1)
        return static_cast<std::int32_t>((w & 0xFF) | ((w >> 16) & 0xF) << 8);
    return static_cast<std::int32_t>(((w >> 8) & 0xFF) | ((w >> 20) & 0xF) << 8);
}

TUstawieniaPojazduRaportu TUstawieniaPojazduRaportu::Odczytaj(TOCacheDanychB *names,
                                                              std::int32_t id)
{
    TUstawieniaPojazduRaportu u;
    // Without a cache or with a negative id the settings keep their declared defaults, so a caller
    // always gets a usable object.
    if (!names || id < 0)
        return u;
    u.TP1 = names->PojazdTP1(id);
    u.KSY2 = names->PojazdKSY2(id);
    u.StawkaWebasto = names->PojazdKSY10Bajt3(id);
    u.StawkaAgregatu = names->PojazdKSY10Bajt1(id);
    u.Norma = names->PojazdKSY12Nisko(id);
    u.EmisjaCO2 = names->PojazdKSY12Wysoko(id);
    u.ZbiornikAdBlue = names->PojazdKSY31Bajt2(id);
    names->PojazdKSY7KSY32(id, u.ProgiPredkosci[0], u.ProgiPredkosci[1], u.ProgiPredkosci[2]);
    // One word holds both generator rates, so it is read once and split.
    const std::int32_t ksy30 = names->PojazdKSY30(id);
    u.StawkaAgregatuNiskie = PoleBitowe12(ksy30, 1);
    u.StawkaAgregatuWysokie = PoleBitowe12(ksy30, 2);
    return u;
}

// The lines are found by their description text, so the captions set for the vehicle's inputs
// decide them. Kinds 72 to 77 read these fields, which makes this call necessary before those
// values are asked for.
void UstawLinieAgregatu(TKontekstKomorek &ctx, const TOCacheDanychB::OpisyWejsc &o)
{
    ctx.LiniaAgregatNiskie
            = EV_ROgol_Podsumowanie::NumerWejscia(o, QStringLiteral("Agregat Niskie rpm"));
    ctx.LiniaAgregatWysokie
            = EV_ROgol_Podsumowanie::NumerWejscia(o, QStringLiteral("Agregat Wysokie rpm"));
    ctx.LiniaAgregatNizsze
            = EV_ROgol_Podsumowanie::NumerWejscia(o, QStringLiteral("Agregat Niższe rpm"));
}

// Every unit that should vanish from a CSV cell has to go through here; a unit joined directly to
// the text stays in the export.
QString JednostkaTekstu(const QString &unit, const TKontekstKomorek &ctx)
{
    return ctx.EksportCSV ? QString() : unit;
}

QString NazwaRodzaju(std::int32_t kind, const TKontekstKomorek &ctx)
{
    QString n;
    const auto &progi = ctx.Pojazd.ProgiPredkosci;
    if (kind == 4) {
        n = ctx.Pojazd.MaszynaRobocza() ? QStringLiteral("Czas pracy")
                                        : QStringLiteral("Łączny czas jazdy");
    } else if (kind >= 58 && kind <= 69) {
        n = nazwaUderzenia(kind - 58);
    } else if (kind == 79) {
        // The three thresholds form four bands. With 30, 60 and 90 the captions are "V < 30km/h",
        // "V: 30km/h - 60km/h", "V: 60km/h - 90km/h" and "V > 90km/h".
        n = QStringLiteral("V < %1km/h").arg(progi[0]);
    } else if (kind == 80 || kind == 81) {
        const int a = kind - 80;
        n = QStringLiteral("V: %1km/h - %2km/h").arg(progi[size_t(a)]).arg(progi[size_t(a + 1)]);
    } else if (kind == 82) {
        n = QStringLiteral("V > %1km/h").arg(progi[2]);
    } else if (kind >= 92 && kind <= 123) {
        // The whole range's summary is preferred, so the name of a code slot does not depend on
        // the sub-period being shown. Kinds 92..123 are slots 1..32, and their names are returned
        // as data, without the interface text lookup.
        const S *s = ctx.PodsumowanieCalosci ? ctx.PodsumowanieCalosci : ctx.Podsumowanie;
        return s ? t(s->NazwaKodu(kind - 91)) : QString();
    } else if (const char *c = nazwaStala(kind)) {
        n = QString::fromUtf8(c);
    }
    return n.isEmpty() ? n : Robocze::TekstUI(n);
}

// Gives the value cell of a kind. An empty text means there is nothing to show: no summary, an
// unknown kind, or a figure that cannot be worked out.
QString WartoscRodzaju(std::int32_t kind, const TKontekstKomorek &ctx)
{
    if (!ctx.Podsumowanie)
        return {};
    const S &s = *ctx.Podsumowanie;
    const auto u = [&ctx](const char *unit) {
        return JednostkaTekstu(QString::fromUtf8(unit), ctx);
    };
    const auto L = [&](double v) -> QString {
        return litry(v) + u("L");
    };
    // Whole kilometres, cut down: 1,999 m counts as 1. The costs per kilometre and the emission
    // are reckoned with this figure, not with metres.
    const std::int64_t km = s.Dystans() / 1000;
    const double cena = ctx.CenaPaliwa;
    const bool webasto = ctx.NumerWebasto >= 1 && ctx.NumerWebasto <= 32;
    const bool agregat = ctx.NumerAgregat >= 1 && ctx.NumerAgregat <= 32;
    // A negative figure marks a value that is not available and leaves the cell empty, while a
    // true 0 is still shown.
    const auto jezeli = [](double v, const QString &text) {
        return v < 0 ? QString() : text;
    };

    switch (kind) {
    case 1:
        return czas(s.CzasOkresu());
    case 2:
        return czas(s.CzasWKraju());
    case 3:
        return czas(s.CzasZaGranica());
    case 4:
        return czas(s.CzasJazdy());
    case 42:
        return czas(s.CzasPostojuNaZaplonie());
    case 5:
        return t(Robocze::DystansTekst(s.Dystans())) + u("km   ");
    case 6:
        return L(s.PaliwoPoczatek());
    case 7:
        return L(s.PaliwoKoniec());
    case 8:
        return L(s.ZuzyciePoziom());
    case 9:
        return litry(s.SrednieZuzyciePoziom()) + jednostkaZuzycia(ctx);
    case 10:
        return L(s.Tankowania());
    case 11:
        return L(s.Ubytki());
    case 12:
        return liczba(s.LiczbaTankowan());
    case 13:
        return liczba(s.LiczbaUbytkow());
    case 14:
        return s.MaxPredkosc() >= 1 ? liczba(s.MaxPredkosc()) + u("km/h") : QString();
    case 15:
        return liczba(s.SredniaPredkosc()) + u("km/h");
    case 16:
        return liczba(s.LiczbaAlarmowPredkosci());
    case 17:
        return liczba(s.MaxObroty()) + u("rpm");
    case 18:
        return liczba(s.LiczbaAlarmowObrotow());
    case 19:
        return liczba(s.SredniGPS()) + u("%");
    case 20:
        return liczba(s.LiczbaB12());
    case 21:
        return L(s.ZuzycieLicznik());
    case 22:
        return litry(s.SrednieZuzycieLicznik()) + jednostkaZuzycia(ctx);
    case 23:
        return liczba(s.SumaSkokowLicznika() / 1000) + u("km");
    // tenths of a litre, their sign kept (a counter may jump back)
    case 24:
        return t(Robocze::DziesiateNaTekst(s.SumaSkokowLicznikaPaliwa())) + u("L");
    case 25:
        return liczba(s.ProcentDanych()) + u("%");
    case 26:
        return liczba(s.LiczbaAlarmowTemperatury());
    case 27:
        return jezeli(s.CzasJalowy(), czas(s.CzasJalowy()));
    case 28:
        return jezeli(s.CzasJazdyBezJalowego(), czas(s.CzasJazdyBezJalowego()));
    case 29:
        return jezeli(s.PaliwoJalowyLicznik(), L(s.PaliwoJalowyLicznik()));
    case 30:
        return jezeli(s.PaliwoBezJalowegoLicznik(), L(s.PaliwoBezJalowegoLicznik()));
    case 31:
        return naGodzine(s.PaliwoJalowyLicznik(), s.CzasJalowy(), ctx);
    case 32:
        return naGodzine(s.PaliwoBezJalowegoLicznik(), s.CzasJazdyBezJalowego(), ctx);
    case 33:
        return jezeli(s.PaliwoJalowyPoziom(), L(s.PaliwoJalowyPoziom()));
    case 34:
        return jezeli(s.PaliwoBezJalowegoPoziom(), L(s.PaliwoBezJalowegoPoziom()));
    case 35:
        return naGodzine(s.PaliwoJalowyPoziom(), s.CzasJalowy(), ctx);
    case 36:
        return naGodzine(s.PaliwoBezJalowegoPoziom(), s.CzasJazdyBezJalowego(), ctx);
    case 37:
        return liczba(s.Serwer148());
    case 38:
        return L(s.Serwer96());
    case 39:
        // Without a heater line the cell shows 0 litres and is not left empty; the generator's
        // kind 56 does the same.
        return L(webasto ? litryOdbiornika(s, ctx.NumerWebasto, ctx.Pojazd.StawkaWebasto) : 0);
    case 40:
        return liczba(s.LiczbaB27());
    case 41:
        return liczba(s.LiczbaJazdNaMagnesie()) + QStringLiteral("  /  ")
               + t(Robocze::DystansTekstKm(s.SumaDystansuNaMagnesie()));
    case 43:
        // The price is in hundredths per litre. For a machine, 600 x 20 litres over 120 minutes x
        // 60 gives 6000, that is 60.00 per hour.
        if (ctx.Pojazd.MaszynaRobocza()) {
            const std::int64_t m = Robocze::RoznicaMinut(s.CzasJazdy());
            if (m < 1)
                return {};
            return pieniadze(cena * s.ZuzyciePoziom() / double(m) * 60.0) + u(" PLN/h");
        }
        // Distances up to and including 1,000 m give no cost, which also keeps the divisor from
        // being 0. A price of 600 with 30 litres over 100 km gives 180, that is 1.80 per
        // kilometre.
        if (s.Dystans() <= 1000)
            return {};
        return pieniadze(cena * s.ZuzyciePoziom() / double(km)) + u(" PLN/km");
    case 44:
        if (s.Dystans() <= 1000)
            return {};
        return pieniadze(cena * s.ZuzycieLicznik() / double(km)) + u(" PLN/km");
    case 45:
        return pieniadze(cena * zuzycieCalosciowe(s, ctx)) + u(" PLN");
    case 46: {
        // The fuel source is chosen here by the fuel counter flag, not by the CAN flag that the
        // total consumption follows.
        const double l
                = ctx.Dane.ZmiennyLicznikPaliwa ? s.PaliwoJalowyLicznik() : s.PaliwoJalowyPoziom();
        return l < 0 ? QString() : pieniadze(cena * l) + u(" PLN");
    }
    case 47:
        return L(zuzycieCalosciowe(s, ctx));
    case 48:
        return L(litryWgNormy(s, ctx));
    case 49:
    case 50: {
        const double used = zuzyteWgZrodla(s, ctx), norm = litryWgNormy(s, ctx);
        // Exactly one of the two rows shows litres and the other "-". With 110 used against a norm
        // of 100, kind 49 shows "-" and kind 50 shows 10; with 90 used it is the reverse. Equal
        // figures count as overuse of 0.
        const bool przepal = used >= norm;
        if ((kind == 49) == przepal)
            return QStringLiteral("-");
        return L(przepal ? used - norm : norm - used);
    }
    case 51: {
        // Grams per kilometre times whole kilometres. Up to 10,000 the result stays in grams;
        // above that it is cut to whole kilograms: 60 km at 180 give 10,800 g, shown as 10.
        const std::int64_t g = km * ctx.Pojazd.EmisjaCO2;
        return g <= 10000 ? liczba(g) + u("g") : liczba(g / 1000) + u("Kg");
    }
    case 52:
        return L(s.ZuzyciePostojPoziom());
    case 53:
        return L(s.ZuzyciePostojLicznik());
    case 54:
        return litry(ctx.Pojazd.Norma / 10.0) + jednostkaZuzycia(ctx);
    case 55:
        return liczba(ctx.LiczbaProgowJazdy);
    case 56:
        return L(agregat ? litryOdbiornika(s, ctx.NumerAgregat, ctx.Pojazd.StawkaAgregatu) : 0);
    case 57:
        return t(Robocze::SekundyNaMinutyDziesietne(s.PrzyrostMotogodzin()));
    case 70:
        return ctx.MaxV >= 1 ? liczba(ctx.MaxV) + u("km/h") : QString();
    case 71:
        return ctx.MaxRPM >= 1 ? liczba(ctx.MaxRPM) + u("rpm") : QString();
    case 72:
    case 73:
    case 74: {
        const int line = kind == 72   ? ctx.LiniaAgregatNiskie
                         : kind == 73 ? ctx.LiniaAgregatWysokie
                                      : ctx.LiniaAgregatNizsze;
        // Without a matching input line the cell is empty, so it differs from a generator that
        // exists but did not run.
        if (line < 1 || line > 32)
            return {};
        return t(Robocze::SekundyNaMinutyDziesietne(statystyka(s, line).PrzyrostMotogodzin));
    }
    case 75:
    case 76: {
        const int line = kind == 75 ? ctx.LiniaAgregatNiskie : ctx.LiniaAgregatWysokie;
        if (line < 1 || line > 32)
            return {};
        const std::int32_t rate
                = kind == 75 ? ctx.Pojazd.StawkaAgregatuNiskie : ctx.Pojazd.StawkaAgregatuWysokie;
        return L(litryAgregatu(s, line, rate));
    }
    case 77:
        // A speed without an input line adds 0, so this total is shown even when both separate
        // rows are empty. The "Niższe" line has no rate here and is not part of it.
        return L(litryAgregatu(s, ctx.LiniaAgregatNiskie, ctx.Pojazd.StawkaAgregatuNiskie)
                 + litryAgregatu(s, ctx.LiniaAgregatWysokie, ctx.Pojazd.StawkaAgregatuWysokie));
    case 78:
        return liczba(s.CzasAlarmowObrotow()) + u("sek");
    case 79:
    case 80:
    case 81:
    case 82:
        // The band index 0..3 follows the order of the threshold captions for the same kinds.
        return t(Robocze::SekundyTekst(s.CzasWPrzedziale(kind - 79)));
    case 85:
        return na100km(s.PaliwoBezJalowegoPoziom(), s, ctx);
    case 86:
        return na100km(s.PaliwoBezJalowegoLicznik(), s, ctx);
    case 87:
        return adBlue(s.AdBluePoczatek(), ctx);
    case 88:
        return adBlue(s.AdBlueKoniec(), ctx);
    case 89:
        return adBlue(s.ZuzycieAdBlue(), ctx);
    case 90:
        return adBlue(s.TankowaniaAdBlue(), ctx);
    case 91:
        return liczba(s.LiczbaTankowanAdBlue());
    default:
        break;
    }
    if (kind >= 58 && kind <= 69)
        return liczba(licznikUderzen(s, kind - 58));
    if (kind >= 92 && kind <= 123) {
        // The slot must be derived as in the caption, kind 92 being slot 1. The count is always
        // shown, while the sum follows only if the code's readings can be taken as a number.
        const int i = kind - 91;
        const Robocze::TRekRQInfo_Interp interp = s.InterpKodu(i);
        const QString suma
                = Robocze::InterpMaLiczby(interp) ? t(Robocze::InterpTekst(interp)) : QString();
        return liczba(s.LiczbaKodu(i)) + QLatin1Char(' ') + suma;
    }
    return {};
}

QString NaglowekWejsc(int column, const TKontekstKomorek &ctx)
{
    switch (column) {
    case 0:
        return Robocze::TekstUI(QStringLiteral("Wejście"));
    case 1:
        return Robocze::TekstUI(QStringLiteral("Czas"));
    case 2:
        // This heading must change on the same flag as the cells below it, which add litres after
        // a "/" when CAN fuel data is present.
        return Robocze::TekstUI(ctx.Dane.PaliwoCAN ? QStringLiteral("Ilość/Litry")
                                                   : QStringLiteral("Ilość"));
    case 3:
        return Robocze::TekstUI(QStringLiteral("Dystans"));
    default:
        return {};
    }
}

QString NazwaLinii(std::int32_t kind, const TKontekstKomorek &ctx)
{
    const bool wyl = kind > 100;
    const int line = wyl ? kind - 100 : kind;
    if (line < 1 || line > 32)
        return {};
    const auto &o = opisy(ctx)[static_cast<size_t>(line - 1)];
    return wyl ? o.Nazwa2 : o.Nazwa;
}

QString KomorkaWejsc(int column, std::int32_t kind, const TKontekstKomorek &ctx)
{
    if (!ctx.Podsumowanie)
        return {};
    const S &s = *ctx.Podsumowanie;
    const bool wyl = kind > 100;
    const int line = wyl ? kind - 100 : kind;
    if (line < 1 || line > 32)
        return {};
    const TStatystykaWejscia st = s.StatystykaWejscia(line);
    const QString name = NazwaLinii(kind, ctx);
    switch (column) {
    case 0:
        return name;
    case 1: {
        // These four events are shown by number only, so their time cell stays empty. They are
        // recognised by their exact description, and a reworded input would get a time again.
        static const QStringList kBezCzasu
                = {QStringLiteral("Agres hamowanie"), QStringLiteral("Norm hamowanie"),
                   QStringLiteral("Agres przyspieszanie"), QStringLiteral("Norm przyspieszanie")};
        if (kBezCzasu.contains(name))
            return {};
        // Only the time switched on is recorded; the time switched off is the rest of the period.
        return czas(wyl ? s.CzasOkresu() - st.CzasWlaczenia : st.CzasWlaczenia);
    }
    case 2: {
        if (wyl)
            return liczba(st.Wylaczenia);
        QString r = liczba(st.Wlaczenia);
        if (ctx.Dane.PaliwoCAN) {
            const auto consumer = [&](std::int32_t rate) {
                if (rate <= 0)
                    return QStringLiteral("0");
                return litry(litryOdbiornika(s, line, rate));
            };
            r += QLatin1Char('/');
            // Heater and generator litres come from running time and rate, because these devices
            // are recognised by their exact names. Any other line shows the fuel used while it was
            // on, counted in tenths and cut to whole litres: 57 gives 5.
            if (name == QStringLiteral("WEBASTO on"))
                r += consumer(ctx.Pojazd.StawkaWebasto);
            else if (name == QStringLiteral("AGREGAT on"))
                r += consumer(ctx.Pojazd.StawkaAgregatu);
            else
                r += liczba(st.PaliwoWlaczenia / 10);
        }
        return r;
    }
    case 3: {
        std::int64_t m = st.DystansWlaczenia;
        if (wyl)
            m = std::int64_t(s.Dystans()) - st.DystansWlaczenia;
        else if (line == 1)
            m = s.Dystans();
        return liczba(m / 1000) + JednostkaTekstu(QStringLiteral("km"), ctx);
    }
    default:
        return {};
    }
}

void KomorkaDrukuPodsumowania(int kolumna, int wiersz, std::int32_t rodzaj,
                              const TKontekstKomorek &ctx, bool brakDanych, bool zagranica,
                              TKomorkaDruku &k)
{
    // The cell is not reset here. When there is no data the text is left as it came, so the caller
    // has to hand over a cell with an empty text.
    k.Rozmiar = 10;
    if (wiersz == 0) {
        k.Tlo = velmo::kolorRGB(242, 0, 71);
        k.Kolor = velmo::kKolorBialy;
        k.Tekst = kolumna == 0 ? QStringLiteral("Parametr") : QStringLiteral("Wartość");
        return;
    }
    k.Kolor = velmo::kKolorCzarny;
    if (kolumna == 0) {
        // Rows of event codes get their own background in the caption column to set them apart
        // from the fixed parameters.
        k.Tlo = rodzaj >= 92 && rodzaj <= 123 ? velmo::kolorRGB(136, 207, 211)
                                              : velmo::kolorRGB(240, 245, 252);
        k.Tekst = rodzaj == 0 ? QString() : NazwaRodzaju(rodzaj, ctx);
        return;
    }
    k.Tlo = velmo::kolorRGB(255, 251, 240);
    if (brakDanych)
        return;
    // The highlight goes by row position and not by kind, so it depends on the order of the rows
    // in the grid and must be adjusted if that order changes.
    if (zagranica && (wiersz == 3 || wiersz == 5 || wiersz == 15 || wiersz == 16)) {
        k.Kolor = velmo::kolorRGB(128, 0, 0);
        k.Tlo = velmo::kolorRGB(245, 241, 230);
    }
    k.Tekst = rodzaj == 0 ? QString() : WartoscRodzaju(rodzaj, ctx);
}

void KomorkaDrukuWejsc(int kolumna, int wiersz, std::int32_t rodzaj, const TKontekstKomorek &ctx,
                       bool brakDanych, TKomorkaDruku &k)
{
    k.Rozmiar = 10;
    if (wiersz == 0) {
        k.Tlo = velmo::kolorRGB(242, 0, 71);
        k.Kolor = velmo::kKolorBialy;
        k.Tekst = NaglowekWejsc(kolumna, ctx);
        return;
    }
    k.Tlo = velmo::kolorRGB(255, 251, 240);
    k.Kolor = velmo::kKolorCzarny;
    // Colours are set even without data, so the grid keeps its look; only the text is skipped and
    // remains as the caller passed it.
    if (!brakDanych && ctx.Podsumowanie)
        k.Tekst = KomorkaWejsc(kolumna, rodzaj, ctx);
}

} // namespace EV_ROgol_KomorkiPodsumowania
