/*
 * Makes the rows of the parameter page in two steps: one pass turns presence flags, options and
 * vehicle settings into an ordered list of codes, a second turns a code into caption and value for
 * the chosen summary. Both steps read the same context, so a list fits only the context it was
 * made with. The list has to come first, because making it stores missing event names in the
 * whole-period summary, where the captions are read later. Norm, cost and rate figures are worked
 * out here from the summary's raw numbers, while plain times and counts are borrowed from the
 * operation report.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoPodsumowanie.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeUrzadzenia.h"
#include "core/Zdarzenie.h"
#include "events/CacheDanychB.h"
#include "reporting/operation/EV_ROgol_KomorkiPodsumowania.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace Qarn_ROgRol_Podsumowanie {

namespace {

using S = TRekEV_PodsumowanieOgolne;
using O = TRekOpcjeRolnictwo;

QString podsT(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

// The defaults are built once, on the first call without options, and shared afterwards. The
// result is a reference, so options given by the caller must outlive its use.
const O &podsOpcje(const TKontekst &k)
{
    static const O kDomyslne = [] {
        O o;
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
        return o;
    }();
    return k.Opcje ? *k.Opcje : kDomyslne;
}

// The value formats of the page, each unit with its leading blank through the unit switch.
struct PodsFormaty
{
    // Only references are held, so an instance must not outlive the context and summary it was
    // made from.
    const TKontekst &k;
    const S &s;

    QString u(const char *unit) const
    {
        // The blank belongs to the unit, so a number exported without units has no trailing blank.
        return k.BezJednostek ? QString() : QStringLiteral(" ") + QString::fromUtf8(unit);
    }
    QString d(double span) const { return podsT(Robocze::CzasTrwaniaTekst(span)); }
    QString l1(double x) const { return podsT(Robocze::LiczbaTekst1(x)); }
    QString L(double x) const { return l1(x) + u("L"); }
    QString n(std::int64_t v) const { return QString::number(v); }
    // hundredths of the currency, rounded half to even
    QString h2(double setne) const
    {
        // Half to even means 1234.5 becomes 1234 and 1235.5 becomes 1236 before the text is made.
        return podsT(Robocze::SetneNaTekst(velmo::roundHalfEvenToInt(setne)));
    }
    // In minutes: R and C divide it by 60 to get engine hours, so the tests against 1 ask whether
    // at least a minute was counted.
    double M() const { return s.PrzyrostMotogodzin(); }
    // Hundredths of the currency per litre, which is why its products with litres go to h2
    // unscaled.
    double cena() const { return podsOpcje(k).liczba(O::KosztPaliwa); }

    QString srednie(double avg) const
    {
        // Only the unit is chosen here, the average comes ready from the summary. A farm machine
        // whose engine-hour counter did not move is labelled per clock hour.
        if (k.T14())
            return l1(avg) + (M() < 1 ? u("L/h") : u("L/mth"));
        return l1(avg) + u("L/100km");
    }
    // litres of a consumer on an input: its on-time in minutes times its rate / 600
    double odbiornik(int line, std::int32_t rate) const
    {
        // No input (0) gives 0 litres, so the totals can add both consumers without asking whether
        // they exist.
        if (line < 1 || line > 32)
            return 0;
        // The 600 joins 60 minutes and tenths of a litre: 90 minutes at a rate of 25 give 90 * 25
        // / 600 = 3.75 litres.
        return double(Robocze::RoznicaMinut(s.StatystykaWejscia(line).CzasWlaczenia)) * rate
               / 600.0;
    }
    double webasto() const { return odbiornik(k.NumerWebasto, k.StawkaWebasto); }
    double agregat() const { return odbiornik(k.NumerAgregat, k.StawkaAgregatu); }
    double F() const
    {
        // The CAN counter wins over the tank level when both are present; with neither the fuel
        // counts as 0.
        if (k.Dane.PaliwoCAN)
            return s.ZuzycieLicznik();
        if (k.Dane.Paliwo)
            return s.ZuzyciePoziom();
        return 0;
    }
    double Q() const
    {
        // Expected fuel by the norm. With Norma 85 a farm machine driving 120 minutes may use 120
        // * 8.5 / 60 = 17 litres.
        if (k.T14())
            return double(Robocze::RoznicaMinut(s.CzasJazdy())) * (k.Norma / 10.0) / 60.0;
        // 85 tenths per 100 km over 200000 m give 17 litres as well. The product is widened first,
        // as 300 * 10000000 would already overflow 32 bits.
        return double(std::int64_t(k.Norma) * s.Dystans()) / 1000000.0;
    }
    QString R(double fuel, double span) const
    {
        const std::int64_t minuty = Robocze::RoznicaMinut(span);
        // Negative fuel stands for no figure and fails the test along with zero; a span below one
        // minute would divide by zero. The empty result ends up as a dash.
        if (!(fuel > 0) || minuty <= 0)
            return {};
        // Counted engine hours replace the span as divisor: 12 litres with a growth of 90 give 12
        // / 1.5 = 8 per engine hour.
        if (k.T14() && M() >= 1)
            return l1(fuel / (M() / 60.0)) + u("L/mth");
        return l1(fuel * 60.0 / double(minuty)) + u("L/h");
    }
    QString C(double fuel) const
    {
        const double p = cena();
        if (k.T14()) {
            // Without counted engine hours the driving time is the divisor: price 650, 10 litres
            // and 120 minutes give 3250 hundredths, that is 32.50 per hour.
            if (M() < 1) {
                const std::int64_t minuty = Robocze::RoznicaMinut(s.CzasJazdy());
                if (minuty <= 0)
                    return {};
                return h2(p * fuel / double(minuty) * 60.0) + u("PLN/h");
            }
            return h2(fuel * p / (M() / 60.0)) + u("PLN/mth");
        }
        // A distance of 1000 m or less has no cost per kilometre, which also keeps the divisor
        // from being zero.
        if (s.Dystans() <= 1000)
            return {};
        return h2(p * fuel / double(s.Dystans() / 1000)) + u("PLN/km");
    }
};

// The entry of the chosen summary with the given kind (stopping at the first empty entry).
int podsWpisRodzaju(const S &s, std::int32_t rodzaj)
{
    // Entries count from 1, which leaves 0 free to tell the caller that the kind did not occur in
    // this summary.
    for (int j = 1; j <= S::kKody; ++j) {
        const std::int32_t kod = s.KodZdarzenia(j);
        if (kod <= 0)
            return 0;
        if (kod == rodzaj)
            return j;
    }
    return 0;
}

// An empty result means that there is no value; TekstParametru turns it into a dash when the code
// has a caption.
QString podsWartosc(std::int32_t code, const TKontekst &k, const S &s)
{
    const PodsFormaty f{k, s};
    // the figures without units are the operation report's own texts
    const auto wspolne = [&] {
        EV_ROgol_KomorkiPodsumowania::TKontekstKomorek c;
        c.Podsumowanie = &s;
        c.Pojazd.TP1 = k.TP1;
        return EV_ROgol_KomorkiPodsumowania::WartoscRodzaju(code, c);
    };
    // the times, counts and the impact counters read the same as there
    static constexpr std::int32_t kWspolne[]
            = {1, 2, 3, 4, 12, 13, 16, 18, 20, 26, 27, 28, 37, 40, 41, 42, 57};
    // These codes and the cases below together cover 1 to 69 once each. A code moved out of the
    // table needs its own case, or its value becomes empty.
    if (std::find(std::begin(kWspolne), std::end(kWspolne), code) != std::end(kWspolne)
        || (code >= 58 && code <= 69))
        return wspolne();
    switch (code) {
    case 5:
        return podsT(Robocze::DystansTekst(s.Dystans())) + f.u("km");
    case 6:
        return f.L(s.PaliwoPoczatek());
    case 7:
        return f.L(s.PaliwoKoniec());
    case 8:
        return f.L(s.ZuzyciePoziom());
    case 9:
        return f.srednie(s.SrednieZuzyciePoziom());
    case 10:
        return f.L(s.Tankowania());
    case 11:
        return f.L(s.Ubytki());
    case 14:
        // A top speed of zero counts as no value, whereas an average of zero is still shown.
        return s.MaxPredkosc() > 0 ? f.n(s.MaxPredkosc()) + f.u("km/h") : QString();
    case 15:
        return f.n(s.SredniaPredkosc()) + f.u("km/h");
    case 17:
        return f.n(s.MaxObroty()) + f.u("rpm");
    case 19:
        return f.n(s.SredniGPS()) + f.u("%");
    case 21:
        return f.L(s.ZuzycieLicznik());
    case 22:
        return f.srednie(s.SrednieZuzycieLicznik());
    case 23:
        // Whole units only, the rest is cut off: 1900 reads 1 km here, and 57 tenths read 5 L in
        // the next case.
        return f.n(s.SumaSkokowLicznika() / 1000) + f.u("km");
    case 24:
        return f.n(s.SumaSkokowLicznikaPaliwa() / 10) + f.u("L");
    case 25:
        return f.n(s.ProcentDanych()) + f.u("%");
    case 29:
        // A negative amount marks a figure that could not be given, so it shows as a dash; a true
        // zero keeps its text.
        return s.PaliwoJalowyLicznik() < 0 ? QString() : f.L(s.PaliwoJalowyLicznik());
    case 30:
        return s.PaliwoBezJalowegoLicznik() < 0 ? QString() : f.L(s.PaliwoBezJalowegoLicznik());
    case 31:
        return f.R(s.PaliwoJalowyLicznik(), s.CzasJalowy());
    case 32:
        return f.R(s.PaliwoBezJalowegoLicznik(), s.CzasJazdyBezJalowego());
    case 33:
        return s.PaliwoJalowyPoziom() < 0 ? QString() : f.L(s.PaliwoJalowyPoziom());
    case 34:
        return s.PaliwoBezJalowegoPoziom() < 0 ? QString() : f.L(s.PaliwoBezJalowegoPoziom());
    case 35:
        return f.R(s.PaliwoJalowyPoziom(), s.CzasJalowy());
    case 36:
        return f.R(s.PaliwoBezJalowegoPoziom(), s.CzasJazdyBezJalowego());
    case 38:
        return f.L(s.Serwer96());
    case 39:
        // The same range test as in odbiornik, made again so that a vehicle without this input
        // shows a dash and not zero litres.
        return k.NumerWebasto >= 1 && k.NumerWebasto <= 32 ? f.L(f.webasto()) : QString();
    case 56:
        return k.NumerAgregat >= 1 && k.NumerAgregat <= 32 ? f.L(f.agregat()) : QString();
    case 43:
        return f.C(s.ZuzyciePoziom());
    case 44:
        return f.C(s.ZuzycieLicznik());
    case 45: {
        const double p = f.cena();
        // Inputs that are not set add nothing: at price 650, 40 litres and 2 litres of one
        // consumer give 27300 hundredths, 273.00.
        return f.h2(p * f.F() + p * f.webasto() + p * f.agregat()) + f.u("PLN");
    }
    case 46: {
        // The source follows ZmiennyLicznikPaliwa, the flag that also lets the counter-based idle
        // rows 29 to 32 into the list, and not PaliwoCAN as F does.
        const double l
                = k.Dane.ZmiennyLicznikPaliwa ? s.PaliwoJalowyLicznik() : s.PaliwoJalowyPoziom();
        return l < 0 ? QString() : f.h2(l * f.cena()) + f.u("PLN");
    }
    case 47:
        return f.L(f.F() + f.webasto() + f.agregat());
    case 48:
        return f.L(f.Q());
    case 49:
        // Saving and overrun exclude each other: with 40 litres used against a norm of 45 this row
        // shows 5 and code 50 a dash. Equal amounts count as an overrun of zero.
        return f.F() < f.Q() ? f.L(f.Q() - f.F()) : QString();
    case 50:
        return f.F() >= f.Q() ? f.L(f.F() - f.Q()) : QStringLiteral("-");
    case 51: {
        // Whole kilometres times grams: 120900 m at 150 g give 120 * 150 = 18000, which is above
        // 10000 and reads 18 Kg.
        const std::int64_t g = std::int64_t(s.Dystans() / 1000) * k.EmisjaCO2;
        return g <= 10000 ? f.n(g) + f.u("g") : f.n(g / 1000) + f.u("Kg");
    }
    case 52:
        return f.L(s.ZuzyciePostojPoziom());
    case 53:
        return f.L(s.ZuzyciePostojLicznik());
    case 54:
        return f.l1(k.Norma / 10.0) + (k.T14() ? f.u("L/h") : f.u("L/100km"));
    case 55:
        return f.n(k.LiczbaProgowJazdy);
    default:
        break;
    }
    if (code >= kPierwszyKodZdarzen && code <= kOstatniKodZdarzen) {
        const int i = code - 69;
        if (!k.Calosc)
            return QStringLiteral("!");
        // The row stands for an entry of the whole period, but the chosen period may hold the same
        // kind at another entry. The kind is therefore read from the whole and looked up anew:
        // code 72 means entry 3 there and perhaps entry 1 here.
        const std::int32_t rodzaj = k.Calosc->KodZdarzenia(i);
        const int j = rodzaj > 0 ? podsWpisRodzaju(s, rodzaj) : 0;
        // A kind that is missing in the chosen period keeps its row with a zero count, so the same
        // rows stay listed whichever period is chosen.
        if (j == 0)
            return QStringLiteral("0 ");
        const Robocze::TRekRQInfo_Interp interp = s.InterpKodu(j);
        const QString liczby
                = Robocze::InterpMaLiczby(interp) ? podsT(Robocze::InterpTekst(interp)) : QString();
        return f.n(s.LiczbaKodu(j)) + QLatin1Char(' ') + liczby;
    }
    return {};
}

// A code outside both ranges, or an event code without a whole-period summary, has an empty
// caption, and TekstParametru then adds no dash.
QString podsPodpis(std::int32_t code, const TKontekst &k)
{
    if (code >= 1 && code <= 69) {
        // the captions are the operation report's
        EV_ROgol_KomorkiPodsumowania::TKontekstKomorek c;
        c.Pojazd.TP1 = k.TP1;
        return EV_ROgol_KomorkiPodsumowania::NazwaRodzaju(code, c);
    }
    if (code >= kPierwszyKodZdarzen && code <= kOstatniKodZdarzen && k.Calosc)
        return podsT(k.Calosc->NazwaKodu(code - 69));
    return {};
}

} // namespace

// Periods count from 1 and the list from 0, so choice 3 reads element 2. The pointer is borrowed
// and may be null, also for choice 0 when no whole-period summary is set.
const TGRekEV_PodsumowanieOgolne *TKontekst::Wybrane() const
{
    if (WybranyOkres == 0)
        return Calosc;
    if (WybranyOkres > 0 && Okresy && std::size_t(WybranyOkres) <= Okresy->size())
        return (*Okresy)[std::size_t(WybranyOkres - 1)].get();
    return nullptr;
}

// The order of the add calls is the display order. Each call pairs a code with its number in the
// column chooser, and the two numberings are unrelated.
std::vector<std::int32_t> UstalListeParametrow(const TKontekst &k)
{
    const O &o = podsOpcje(k);
    const TDostepneDane &d = k.Dane;
    std::vector<std::int32_t> lista;
    const auto add = [&](std::int32_t code, int numer) {
        // The number -1 passes by the chooser. Several codes may share one number and are then
        // hidden together, as 5 and 58 to 69 are under number 4.
        if (numer == -1 || !k.Widoczny || k.Widoczny(numer))
            lista.push_back(code);
    };
    const auto sep = [&] {
        add(0, -1);
    };
    std::size_t noted = 0;
    // a separator when rows were added since the last note, then a new note
    const auto sepOdNotatki = [&] {
        // Keeps an empty block from leaving two separators in a row. With the note at 12 and two
        // rows added, the separator makes 15 entries and 15 becomes the note; a block that adds
        // nothing then adds no separator.
        if (lista.size() != noted)
            sep();
        noted = lista.size();
    };
    const bool postoj = (k.KSY2 >> 8) & 1;
    const bool paliwo = d.Paliwo || d.PaliwoCAN;

    add(1, 0), add(2, 2), add(3, 3), add(4, 1);
    if (postoj)
        add(42, 30);
    add(5, 4);
    if (paliwo)
        add(45, 31);
    if (d.Motogodziny)
        add(57, 42);
    if (d.Uderzenia) {
        sep();
        for (int c = 58; c <= 69; ++c)
            add(c, 4);
    }
    // With all the first rows hidden there is no leading separator.
    if (!lista.empty())
        sep();
    noted = lista.size();

    if (d.Paliwo) {
        add(6, 5), add(7, 6), add(8, 7);
        if (postoj)
            add(52, 33);
        add(9, 8), add(43, 32), add(10, 9);
        if (d.Faktury)
            add(38, 9);
        add(11, 10);
        if (o.przelacznik(O::Tankowania)) {
            add(12, 11);
            if (d.Faktury)
                add(37, 11);
        }
        if (o.przelacznik(O::Ubytki))
            add(13, 12);
    } else if (d.Faktury) {
        // Without a tank level the invoice rows stand alone, and 37 no longer depends on the
        // refuelling option as it does above.
        add(38, 9), add(37, 11);
    }
    if (k.NumerWebasto >= 1 && k.NumerWebasto <= 32)
        add(39, 7);
    if (k.NumerAgregat >= 1 && k.NumerAgregat <= 32)
        add(56, 7);
    if (d.PaliwoCAN) {
        add(21, 20);
        if (postoj)
            add(53, 33);
        add(22, 21), add(44, 32);
        if (o.przelacznik(O::SkokLPAL))
            add(24, 25);
    }
    if (paliwo) {
        add(47, 34);
        // Without a norm the expected fuel would be 0 and all fuel used would read as overrun, so
        // these rows need a positive one.
        if (k.Norma > 0)
            add(54, 35), add(48, 7), add(49, 36), add(50, 36);
    }
    if (k.EmisjaCO2 > 0)
        add(51, 37);
    if (o.przelacznik(O::SkokLKM))
        add(23, 24);

    sepOdNotatki();
    add(14, 13), add(15, 14);
    if (o.przelacznik(O::MaxV))
        add(16, 15);
    sepOdNotatki();

    if (d.Obroty) {
        add(17, 16);
        if (o.przelacznik(O::RPMMax))
            add(18, 17);
    }
    add(19, 19), add(25, 26), add(20, 18);
    if ((d.Temperatura[0] || d.Temperatura[1]) && o.przelacznik(O::Temp))
        add(26, 27);

    // Chooser number 43 governs this whole block, so it is asked once here and the rows below are
    // added with -1.
    if (d.BiegJalowy && o.przelacznik(O::ObrotyJalowe) && (!k.Widoczny || k.Widoczny(43))) {
        sepOdNotatki();
        add(27, -1), add(28, -1);
        if (d.ZmiennyLicznikPaliwa)
            add(29, -1), add(30, -1), add(31, -1), add(32, -1);
        for (int c : {33, 34, 35, 36, 46})
            add(c, -1);
    }

    sepOdNotatki();
    if (d.Tacho)
        add(40, -1);
    // This option works in reverse: switched on, it hides the row.
    if (d.AlarmLicznika && !o.przelacznik(O::BrakiLKMBrakWysw))
        add(41, -1);
    if (o.przelacznik(O::ProgiJazd))
        add(55, 38);

    if (k.Calosc) {
        bool pierwszy = true;
        for (int i = 1; i <= S::kKody; ++i) {
            const std::int32_t rodzaj = k.Calosc->KodZdarzenia(i);
            // Empty entries are passed over without ending the scan, and the separator waits for
            // the first used entry, so a run without events gets none.
            if (rodzaj <= 0)
                continue;
            if (pierwszy)
                sep();
            pierwszy = false;
            if (k.Calosc->NazwaKodu(i).isEmpty()) {
                const QString nazwa = k.NazwaZdarzenia ? k.NazwaZdarzenia(rodzaj)
                                      : OCacheDanychB  ? OCacheDanychB->NazwaZdarzenia(rodzaj)
                                                       : QString();
                // The name is converted before it is cut, so the limit counts the stored bytes.
                // Writing it into the summary lets podsPodpis find it and spares the lookup next
                // time.
                k.Calosc->UstawNazwaKodu(i, velmo::toCp1250(nazwa).left(S::kNazwaKodu));
            }
            add(69 + i, -1);
        }
    }
    return lista;
}

bool TekstParametru(std::int32_t code, const TKontekst &k, TPodsOgItem &item)
{
    // Cleared before the first test, so after a false result the caller holds an empty row with Id
    // -1 and not the previous one.
    item = {};
    const S *s = k.Wybrane();
    if (!s)
        return false;
    item.Id = code;
    // A separator is a valid row with empty caption and value, but it too needs an existing
    // summary.
    if (code == 0)
        return true;
    item.Podpis = podsPodpis(code, k);
    item.Wartosc = podsWartosc(code, k, *s);
    // a caption without a value shows a dash
    if (!item.Podpis.isEmpty() && item.Wartosc.isEmpty())
        item.Wartosc = QStringLiteral("-");
    return true;
}

bool WierszParametru(const std::vector<std::int32_t> &lista, int pos, const TKontekst &k,
                     TPodsOgItem &item)
{
    item = {};
    if (pos < 1 || std::size_t(pos) > lista.size())
        return false;
    return TekstParametru(lista[std::size_t(pos - 1)], k, item);
}

std::vector<TPodsOgItem> WierszeParametrow(const std::vector<std::int32_t> &lista,
                                           const TKontekst &k)
{
    std::vector<TPodsOgItem> wiersze;
    wiersze.reserve(lista.size());
    TPodsOgItem item;
    // When the chosen period does not exist each row fails, so the result is empty and not a list
    // of dashes.
    for (int p = 1; std::size_t(p) <= lista.size(); ++p)
        if (WierszParametru(lista, p, k, item))
            wiersze.push_back(item);
    return wiersze;
}

std::vector<TPodsOgOkresItem> WypelnijOkresy(const Qarn_EVObliczenia::ListaPodsumowan &okresy)
{
    std::vector<TPodsOgOkresItem> wiersze;
    // The row's place matches WybranyOkres: row 0 is the whole, row k the k-th period. The id does
    // not, since the first period carries 1 too.
    wiersze.push_back({1, Robocze::TekstUI(QStringLiteral("Całość"))});
    std::int32_t id = 1;
    for (const auto &p : okresy) {
        QString tekst = podsT(p->NazwaGrupy());
        // Only the first colon counts, and it is dropped: "A:  B:C" becomes "A", a line break and
        // "B:C".
        const qsizetype dwukropek = tekst.indexOf(QLatin1Char(':'));
        if (dwukropek >= 0) {
            qsizetype dalej = dwukropek + 1;
            while (dalej < tekst.size() && tekst[dalej] == QLatin1Char(' '))
                ++dalej;
            tekst = tekst.left(dwukropek) + QLatin1Char('\n') + tekst.mid(dalej);
        }
        wiersze.push_back({id++, tekst});
    }
    return wiersze;
}

int LiczbaProgow(const std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> &progi,
                 const std::vector<TRekZdarzenie> &zdarzenia, const QByteArray &nazwaOkresu)
{
    int n = 0;
    for (const EV_ROgol_ProgiJazdy::TRekProgJazdy &p : progi) {
        if (p.Poziom <= 0)
            continue;
        // The event index is checked before it is used, so an entry pointing beyond the events is
        // left out. Without a period name the index is not looked at.
        if (!nazwaOkresu.isEmpty()
            && (p.Zdarzenie >= zdarzenia.size()
                || zdarzenia[p.Zdarzenie].NazwaOkresu() != nazwaOkresu))
            continue;
        ++n;
    }
    return n;
}

} // namespace Qarn_ROgRol_Podsumowanie
