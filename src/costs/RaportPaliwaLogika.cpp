/*
 * Works out a vehicle's fuel use and distance twice: over the report period, and over a stretch
 * bounded by refuellings matched to fuel invoices. Wyznacz requests the days' events; PoPobraniu
 * reloads the invoices and runs Oblicz, which passes each vehicle's data to WyliczPojazd and the
 * finished rows to the table model. Ranges travel as pairs of event indexes, where -1 means none
 * and makes the measures return 0. The range searches need events and invoices in time order.
 * Column ids are positions in Kolumny, whose entries carry the number by which Wartosc picks a
 * field.
 */
#include "costs/RaportPaliwaLogika.h"

#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "reporting/operation/EV_ROgol_Podsumowanie.h"
#include "tables/BXML_FakturyTank.h"

#include <QObject>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace RaportPaliwa {

namespace {

constexpr std::uint32_t rplBit(int b)
{
    return 1u << b;
}

bool rplMa(const TRekZdarzenie &e, int bit)
{
    return (e.Flagi1() & rplBit(bit)) != 0;
}

// Guards the measures against the -1 that ZdarzenieFaktury and ZakresOkresu return when they find
// nothing. It does not check that a <= b; callers pass the bounds in order.
bool rplPoprawny(const std::vector<TRekZdarzenie> &zd, int a, int b)
{
    return a >= 0 && b >= 0 && a < int(zd.size()) && b < int(zd.size());
}

// The event before i for the counter differences: i itself for the first one.
int rplPoprzedni(int i)
{
    // A jump flagged on the very first event thus has a difference of 0, as there is no earlier
    // reading to measure it from.
    return i > 0 ? i - 1 : 0;
}

// The tank level before an event: a detected refuelling or drain taken back.
double rplPoziomPrzed(const TRekZdarzenie &e)
{
    // ZmianaPaliwa is used as a positive amount in both cases: 500 L after a 200 L refuelling
    // gives 300, and 250 L after a 50 L drain also gives 300. An event with both flags counts as a
    // refuelling.
    if (rplMa(e, TRekZdarzenie::F1_Tankowanie))
        return e.Paliwo() - e.ZmianaPaliwa();
    if (rplMa(e, TRekZdarzenie::F1_Ubytek))
        return e.Paliwo() + e.ZmianaPaliwa();
    return e.Paliwo();
}

// Litres per 100 km: 30 L over 400 km gives 7.5. A distance of 0 or below gives 0 instead of a
// division by zero.
double rplSrednia(double litry, std::int32_t km)
{
    return km > 0 ? litry / km * 100.0 : 0.0;
}

} // namespace

// --- ranges -------------------------------------------------------------------------------------

std::vector<TTankowanie> ListaTankowan(const std::vector<TRekZdarzenie> &zd)
{
    std::vector<TTankowanie> w;
    for (int i = 0; i < int(zd.size()); ++i)
        if (rplMa(zd[std::size_t(i)], TRekZdarzenie::F1_Tankowanie))
            w.push_back({zd[std::size_t(i)].Czas(), i});
    return w;
}

// Returns the opening and closing invoice as indexes into a list sorted by DATA. With three or
// more, the opening one is the last before S, or the first when none is earlier: dates 1, 5, 12,
// 20 and S = 10 give przed = 2 and {1, 3}. If all are before S, both indexes meet and WyliczPojazd
// computes no stretch.
std::pair<int, int> ZakresFaktur(const std::vector<const TRekBXML_FakTank *> &faktury, TDateTime S)
{
    const int n = int(faktury.size());
    if (n == 0)
        return {-1, -1};
    if (n == 1)
        return {0, 0};
    if (n == 2)
        return {0, 1};
    int przed = 0;
    for (const TRekBXML_FakTank *f : faktury)
        if (f->DATA < S)
            ++przed;
    return {std::max(0, przed - 1), n - 1};
}

// Matches an invoice to the first refuelling at or after its date, -1 when there is none. With
// refuellings at 12.40, 12.45 and 13.20, an invoice dated 12 gives the 12.40 event as an opening
// and the 12.45 one as a closing.
int ZdarzenieFaktury(const std::vector<TTankowanie> &tankowania, TDateTime data, bool zamykajaca)
{
    for (std::size_t k = 0; k < tankowania.size(); ++k) {
        if (tankowania[k].Czas < data)
            continue;
        if (!zamykajaca)
            return tankowania[k].Numer;
        // the refuellings of one stop may be detected as several: the last of that day counts
        const std::int64_t dzien = velmo::dayNumber(tankowania[k].Czas);
        std::size_t m = k;
        while (m + 1 < tankowania.size() && velmo::dayNumber(tankowania[m + 1].Czas) == dzien)
            ++m;
        return tankowania[m].Numer;
    }
    return -1;
}

// Starts from the last event before S, which holds the counters as the period begins, or from
// event 0 when none is earlier. Ends at the last event not after E, or -1 when there is none.
// Times 1, 3, 6, 9 with S = 5 and E = 8 give {1, 2}.
std::pair<int, int> ZakresOkresu(const std::vector<TRekZdarzenie> &zd, TDateTime S, TDateTime E)
{
    if (zd.empty())
        return {-1, -1};
    int pierwszy = 0;
    for (int i = 0; i < int(zd.size()); ++i)
        if (zd[std::size_t(i)].Czas() < S)
            pierwszy = i;
    int ostatni = -1;
    for (int i = 0; i < int(zd.size()); ++i)
        if (zd[std::size_t(i)].Czas() <= E)
            ostatni = i;
        else
            break;
    return {pierwszy, ostatni};
}

// --- measures -----------------------------------------------------------------------------------

std::int32_t Licznik(const TRekZdarzenie &e)
{
    // The first reading above 0 wins, in the order Licznik2, Licznik1, Licznik3; the last is
    // returned even when it is 0.
    if (e.Licznik2() > 0)
        return e.Licznik2();
    if (e.Licznik1() > 0)
        return e.Licznik1();
    return e.Licznik3();
}

// Takes the odometer difference between the bounds, removes flagged jumps (J) and adds Licznik3 of
// events flagged F1_Magnes (T). From 100000 to 180000 with a jump of 50000 in between, 30000
// remains and 30 is returned; the division drops any remainder.
std::int32_t Dystans(const std::vector<TRekZdarzenie> &zd, int a, int b)
{
    if (!rplPoprawny(zd, a, b))
        return 0;
    std::int64_t J = 0, T = 0;
    for (int i = a; i <= b; ++i) {
        const TRekZdarzenie &e = zd[std::size_t(i)];
        if (rplMa(e, TRekZdarzenie::F1_SkokLicznika))
            J += std::int64_t(Licznik(e)) - Licznik(zd[std::size_t(rplPoprzedni(i))]);
        if (rplMa(e, TRekZdarzenie::F1_Magnes))
            T += e.Licznik3();
    }
    const std::int64_t m
            = std::int64_t(Licznik(zd[std::size_t(b)])) + T - Licznik(zd[std::size_t(a)]) - J;
    return std::int32_t(m / 1000);
}

// Balances the tank: start level plus refuellings, minus drains and end level. The refuelled
// litres go out through zatankowano, which is cleared first so that the early returns leave it at
// 0.
double ZuzycieZeZbiornika(const std::vector<TRekZdarzenie> &zd, int a, int b, bool poTankowaniu,
                          double &zatankowano)
{
    zatankowano = 0;
    if (!rplPoprawny(zd, a, b))
        return 0;
    // An invoice stretch begins after its opening refuelling, whose fuel is already in the start
    // level; counting it in R as well would add it twice.
    const int s = poTankowaniu ? a + 1 : a;
    // an invoice stretch of one event has no event after its opening refuelling
    if (s > b)
        return 0;
    double R = 0, D = 0;
    for (int i = s; i <= b; ++i) {
        const TRekZdarzenie &e = zd[std::size_t(i)];
        if (rplMa(e, TRekZdarzenie::F1_Tankowanie))
            R += e.ZmianaPaliwa();
        if (rplMa(e, TRekZdarzenie::F1_Ubytek))
            D += e.ZmianaPaliwa();
    }
    // The level before event s is used because a refuelling at s is already in R: 500 L after a
    // 200 L refuelling enters as 300 + 200.
    const double poczatek = rplPoziomPrzed(zd[std::size_t(s)]);
    // An invoice stretch ends with the level after its closing refuelling, which R includes: 400 L
    // at the start, 300 L refuelled at b and 450 L after it mean 250 L used.
    const double koniec
            = poTankowaniu ? zd[std::size_t(b)].Paliwo() : rplPoziomPrzed(zd[std::size_t(b)]);
    zatankowano = R;
    const double u = R + poczatek - koniec - D;
    // A negative balance, as when the level rises without a flagged refuelling, is reported as 0.
    return u < 0 ? 0 : u;
}

// Reads consumption from the LicznikPaliwa counter, in tenths of a litre, with flagged jumps taken
// out: 52000 to 52350 with a jump of 100 in between leaves 250, so 25.0 L. A negative result
// becomes 0.
double ZuzycieCAN(const std::vector<TRekZdarzenie> &zd, int a, int b)
{
    if (!rplPoprawny(zd, a, b))
        return 0;
    std::int64_t K = 0;
    for (int i = a; i <= b; ++i) {
        const TRekZdarzenie &e = zd[std::size_t(i)];
        if (rplMa(e, TRekZdarzenie::F1_SkokLicznikaPaliwa))
            K += std::int64_t(e.LicznikPaliwa()) - zd[std::size_t(rplPoprzedni(i))].LicznikPaliwa();
    }
    const double u = double(std::int64_t(zd[std::size_t(b)].LicznikPaliwa())
                            - zd[std::size_t(a)].LicznikPaliwa() - K)
                     / 10.0;
    return u < 0 ? 0 : u;
}

// Estimates fuel from the time an input was on, at stawka tenths of a litre per hour. A rate of 25
// over 90 minutes gives 2.5 for the full hour and 2.5 * 30 / 60 = 1.25 for the rest, 3.75 L in
// all.
double ZuzycieWejscia(const std::vector<TRekZdarzenie> &zd, int a, int b, int linia,
                      std::int32_t stawka)
{
    if (!rplPoprawny(zd, a, b) || linia < 1 || linia > 32)
        return 0;
    const std::uint32_t maska = 1u << (linia - 1);
    TDateTime suma = 0, od = 0;
    bool wlaczone = false;
    for (int i = a; i <= b; ++i) {
        const TRekZdarzenie &e = zd[std::size_t(i)];
        const bool on = (e.Wejscia() & maska) != 0;
        if (on && !wlaczone) {
            od = e.Czas();
            wlaczone = true;
        } else if (!on && wlaczone) {
            suma += e.Czas() - od;
            wlaczone = false;
        }
    }
    // An input still on at the last event is counted up to that event, not beyond it.
    if (wlaczone)
        suma += zd[std::size_t(b)].Czas() - od;
    const std::int64_t minuty = Robocze::RoznicaMinut(suma);
    const double l = stawka / 10.0;
    return l * double(minuty / 60) + l * double(minuty % 60) / 60.0;
}

// Leaves out the opening invoice, whose fuel belongs to the start level of the stretch: of four
// invoices with opening index 1, those at 2 and 3 count. An index of -1 sums the whole list.
double ZuzycieZFaktur(const std::vector<const TRekBXML_FakTank *> &faktury, int otwierajaca)
{
    double l = 0;
    for (int i = std::max(0, otwierajaca + 1); i < int(faktury.size()); ++i)
        l += TOBXML_FakTank::Litry(*faktury[std::size_t(i)]);
    return l;
}

// Fills one row from data already gathered. The invoice part and the period part apply the same
// measures to different index ranges; the averages come last because they divide by the distances
// found there.
TReportRec WyliczPojazd(const TDanePojazdu &d)
{
    static const std::vector<TRekZdarzenie> brak;
    const std::vector<TRekZdarzenie> &zd = d.Zdarzenia ? *d.Zdarzenia : brak;
    TReportRec r;
    r.SN = d.SN;
    r.Nazwa = d.Nazwa;
    r.PoczatekFaktur = d.S;
    r.KoniecFaktur = d.E;

    const std::vector<TTankowanie> tankowania = ListaTankowan(zd);
    const auto [otw, zam] = ZakresFaktur(d.Faktury, d.S);
    if (d.Faktury.empty()) {
        r.StatusFaktur = 0;
    } else if (otw == zam || d.Faktury[std::size_t(zam)]->DATA <= d.S) {
        r.StatusFaktur = 1;
    } else {
        const int i = ZdarzenieFaktury(tankowania, d.Faktury[std::size_t(otw)]->DATA, false);
        const int j = ZdarzenieFaktury(tankowania, d.Faktury[std::size_t(zam)]->DATA, true);
        r.StatusFaktur = zam - otw;
        // A bound without a matching refuelling stays at S or E. The measures below then give 0
        // for an index of -1, while the invoiced litres are still summed.
        if (i >= 0)
            r.PoczatekFaktur = zd[std::size_t(i)].Czas();
        if (j >= 0)
            r.KoniecFaktur = zd[std::size_t(j)].Czas();
        r.DystansFaktur = Dystans(zd, i, j);
        r.ZbiornikFaktur = ZuzycieZeZbiornika(zd, i, j, true, r.ZatankowanoFaktur);
        r.CANFaktur = ZuzycieCAN(zd, i, j);
        r.WebastoFaktur = ZuzycieWejscia(zd, i, j, d.LiniaWebasto, d.StawkaWebasto);
        r.AgregatFaktur = ZuzycieWejscia(zd, i, j, d.LiniaAgregat, d.StawkaAgregat);
        r.RazemFaktur = r.WebastoFaktur + r.CANFaktur + r.AgregatFaktur;
        r.LitryFaktur = ZuzycieZFaktur(d.Faktury, otw);
        r.ZatankowanoLitryFaktur = r.LitryFaktur;
    }

    const auto [k, l] = ZakresOkresu(zd, d.S, d.E);
    r.DystansOkresu = Dystans(zd, k, l);
    r.ZbiornikOkresu = ZuzycieZeZbiornika(zd, k, l, false, r.ZatankowanoOkresu);
    r.CANOkresu = ZuzycieCAN(zd, k, l);
    r.WebastoOkresu = ZuzycieWejscia(zd, k, l, d.LiniaWebasto, d.StawkaWebasto);
    r.AgregatOkresu = ZuzycieWejscia(zd, k, l, d.LiniaAgregat, d.StawkaAgregat);
    r.RazemOkresu = r.WebastoOkresu + r.CANOkresu + r.AgregatOkresu;

    r.SrZbiornikFaktur = rplSrednia(r.ZbiornikFaktur, r.DystansFaktur);
    r.SrCANFaktur = rplSrednia(r.CANFaktur, r.DystansFaktur);
    r.SrLitryFaktur = rplSrednia(r.LitryFaktur, r.DystansFaktur);
    r.SrRazemFaktur = rplSrednia(r.RazemFaktur, r.DystansFaktur);
    r.SrZbiornikOkresu = rplSrednia(r.ZbiornikOkresu, r.DystansOkresu);
    r.SrCANOkresu = rplSrednia(r.CANOkresu, r.DystansOkresu);
    r.SrRazemOkresu = rplSrednia(r.RazemOkresu, r.DystansOkresu);
    return r;
}

// Needs Rekordy sorted by SN, then DATA, as the binary search compares both as a pair. Both ends
// of the date range are included. The returned pointers still belong to the table, which must
// outlive them.
std::vector<const TRekBXML_FakTank *> FakturyPojazdu(const TOBXML_FakTank &tabela, std::int32_t sn,
                                                     TDateTime od, TDateTime do_)
{
    const auto &rek = tabela.Rekordy;
    auto it = std::lower_bound(rek.begin(), rek.end(), std::make_pair(sn, od),
                               [](const std::unique_ptr<TRekBXML_FakTank> &r,
                                  const std::pair<std::int32_t, TDateTime> &k) {
                                   return std::tie(r->SN, r->DATA) < std::tie(k.first, k.second);
                               });
    std::vector<const TRekBXML_FakTank *> w;
    for (; it != rek.end() && (*it)->SN == sn && (*it)->DATA <= do_; ++it)
        w.push_back(it->get());
    return w;
}

// --- values and columns -------------------------------------------------------------------------

QVariant Wartosc(const TReportRec &r, int numer)
{
    // The numbers match those in the entries of Kolumny, not a column's position: the column at
    // position 1 asks for 22, DystansOkresu. An unknown number gives an invalid QVariant.
    switch (numer) {
    case 0:
        return r.Nazwa;
    case 1:
        return r.DystansFaktur;
    case 2:
        return r.ZbiornikFaktur;
    case 3:
        return r.CANFaktur;
    case 4:
        return r.LitryFaktur;
    case 5:
        return r.ZatankowanoFaktur;
    case 6:
        return r.ZatankowanoLitryFaktur;
    case 7:
        return r.SrZbiornikFaktur;
    case 8:
        return r.SrCANFaktur;
    case 9:
        return r.SrLitryFaktur;
    case 10:
        return r.PoczatekFaktur;
    case 11:
        return r.KoniecFaktur;
    case 12:
        return r.WebastoFaktur;
    case 13:
        return r.RazemFaktur;
    case 14:
        return r.SrRazemFaktur;
    case 15:
        return r.StatusFaktur;
    case 16:
        if (r.StatusFaktur == 0)
            return QString::fromUtf16(kBrakFaktur);
        if (r.StatusFaktur == 1)
            return QString::fromUtf16(kZaMaloFaktur);
        return QString();
    case 17:
        return r.CANOkresu;
    case 18:
        return r.WebastoOkresu;
    case 19:
        return r.RazemOkresu;
    case 20:
        return r.SrCANOkresu;
    case 21:
        return r.SrRazemOkresu;
    case 22:
        return r.DystansOkresu;
    case 23:
        return r.ZatankowanoOkresu;
    case 24:
        return r.ZbiornikOkresu;
    case 25:
        return r.SrZbiornikOkresu;
    case 26:
        return r.AgregatFaktur;
    case 27:
        return r.AgregatOkresu;
    default:
        return {};
    }
}

const QStringList &NazwyPasm()
{
    static const QStringList p{QStringLiteral("Ogólne"), QStringLiteral("Okres rozliczeniowy"),
                               QStringLiteral("Okres z faktur")};
    return p;
}

// An entry's position is its column id in rplSpecyfikacje and the model, so moving an entry
// changes ids; LiczbaKolumn and CID_VEHICLE_NAME have to agree with the list. The first number
// indexes NazwyPasm.
const std::vector<TKolumna> &Kolumny()
{
    using K = TKolumna;
    static const QString razem = QStringLiteral("Zużycie CAN + Webasto + Agregat");
    static const QString srRazem = QStringLiteral("Średnie zużycie CAN + Webasto + Agregat");
    static const std::vector<TKolumna> k{
            {0, 0, QStringLiteral("Pojazd"), {}, 120, 180, K::Tekst},
            {1, 22, QStringLiteral("Dystans"), {}, 80, 120, K::Km},
            {1, 24, QStringLiteral("Zużycie paliwa"), {}, 80, 120, K::Litry},
            {1, 17, QStringLiteral("Zużycie paliwa CAN"), {}, 80, 120, K::Litry},
            {1, 18, QStringLiteral("Zużycie Webasto"), {}, 80, 120, K::Litry},
            {1, 27, QStringLiteral("Zużycie Agregat"), {}, 80, 120, K::Litry},
            {1, 19, QStringLiteral("Zużycie całkowite"), razem, 80, 120, K::Litry},
            {1, 25, QStringLiteral("Średnie zużycie"), {}, 80, 120, K::Srednia},
            {1, 20, QStringLiteral("Średnie zużycie CAN"), {}, 80, 120, K::Srednia},
            {1, 21, QStringLiteral("Średnie zużycie całkowite"), srRazem, 80, 120, K::Srednia},
            {2, 16, QStringLiteral("Uwagi"), {}, 120, 180, K::Tekst},
            {2, 15, QStringLiteral("L. faktur"), {}, 80, 120, K::Liczba},
            {2, 10, QStringLiteral("Początek okresu"), {}, 80, 120, K::Data},
            {2, 11, QStringLiteral("Koniec okresu"), {}, 80, 120, K::Data},
            {2, 1, QStringLiteral("Dystans"), {}, 80, 120, K::Km},
            {2, 2, QStringLiteral("Zużycie paliwa"), {}, 80, 120, K::Litry},
            {2, 3, QStringLiteral("Zużycie paliwa CAN"), {}, 80, 120, K::Litry},
            {2, 12, QStringLiteral("Zużycie Webasto"), {}, 80, 120, K::Litry},
            {2, 26, QStringLiteral("Zużycie Agregat"), {}, 80, 120, K::Litry},
            {2, 13, QStringLiteral("Zużycie całkowite"), razem, 80, 120, K::Litry},
            {2, 4, QStringLiteral("Zużycie paliwa (fvat)"), {}, 80, 120, K::Litry},
            {2, 5, QStringLiteral("Zatankowano"), {}, 80, 120, K::Litry},
            {2, 6, QStringLiteral("Zatankowano (fvat)"), {}, 80, 120, K::Litry},
            {2, 7, QStringLiteral("Średnie zużycie"), {}, 80, 120, K::Srednia},
            {2, 8, QStringLiteral("Średnie zużycie CAN"), {}, 80, 120, K::Srednia},
            {2, 9, QStringLiteral("Średnie zużycie (fvat)"), {}, 80, 120, K::Srednia},
            {2, 14, QStringLiteral("Średnie zużycie całkowite"), srRazem, 80, 120, K::Srednia},
    };
    return k;
}

QString TekstWartosci(const TKolumna &k, const QVariant &v)
{
    switch (k.Typ) {
    case TKolumna::Tekst:
        return v.toString();
    case TKolumna::Liczba:
        return QString::number(v.toInt());
    case TKolumna::Km:
        return QString::asprintf("%d km", v.toInt());
    case TKolumna::Litry:
        return QString::asprintf("%.1f L", v.toDouble());
    case TKolumna::Srednia:
        return QString::asprintf("%.1f L/100km", v.toDouble());
    case TKolumna::Data:
        return QString::fromLatin1(Robocze::DataCzasTekst(v.toDouble()));
    }
    return v.toString();
}

namespace {

std::vector<velmo::grid::ColumnSpec> rplSpecyfikacje()
{
    std::vector<velmo::grid::ColumnSpec> s;
    const auto &k = Kolumny();
    for (int id = 0; id < int(k.size()); ++id) {
        velmo::grid::ColumnSpec c;
        c.id = id;
        c.caption = k[std::size_t(id)].Podpis;
        c.widthHint = k[std::size_t(id)].Szerokosc;
        const auto t = k[std::size_t(id)].Typ;
        c.alignment = (t == TKolumna::Tekst || t == TKolumna::Data)
                              ? Qt::AlignLeft | Qt::AlignVCenter
                              : Qt::AlignRight | Qt::AlignVCenter;
        c.kind = t == TKolumna::Tekst                           ? velmo::grid::ValueKind::Text
                 : t == TKolumna::Data                          ? velmo::grid::ValueKind::DateTime
                 : (t == TKolumna::Liczba || t == TKolumna::Km) ? velmo::grid::ValueKind::Integer
                                                                : velmo::grid::ValueKind::Real;
        c.decimals = 1;
        c.fixed = id == CID_VEHICLE_NAME;
        // two columns of each caption stand in different bands: the chooser names the band too
        c.chooserName = c.caption + QStringLiteral(" (") + NazwyPasm()[k[std::size_t(id)].Pasmo]
                        + QLatin1Char(')');
        s.push_back(std::move(c));
    }
    return s;
}

} // namespace

TReportDataSource::TReportDataSource(QObject *parent)
    : ReportTableModel(rplSpecyfikacje(), parent)
{}

void TReportDataSource::UstawWiersze(std::vector<TReportRec> wiersze)
{
    // The reset calls bracket the swap so that attached views drop their indexes into the old rows
    // before they ask for the new ones.
    beginResetModel();
    m_wiersze = std::move(wiersze);
    endResetModel();
}

int TReportDataSource::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell of this flat table and has no child rows.
    return parent.isValid() ? 0 : int(m_wiersze.size());
}

QVariant TReportDataSource::rawValue(int row, int columnId) const
{
    if (row < 0 || row >= int(m_wiersze.size()) || columnId < 0 || columnId >= LiczbaKolumn)
        return {};
    return Wartosc(m_wiersze[std::size_t(row)], Kolumny()[std::size_t(columnId)].Numer);
}

QString TReportDataSource::displayText(int row, int columnId) const
{
    if (columnId < 0 || columnId >= LiczbaKolumn)
        return {};
    return TekstWartosci(Kolumny()[std::size_t(columnId)], rawValue(row, columnId));
}

QVariant TReportDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
        // Kolumny is indexed by column id, so the section is translated first. Columns without a
        // hint get the base model's answer.
        const int id = columnId(section);
        if (id >= 0 && id < LiczbaKolumn && !Kolumny()[std::size_t(id)].Podpowiedz.isEmpty())
            return Kolumny()[std::size_t(id)].Podpowiedz;
    }
    return ReportTableModel::headerData(section, orientation, role);
}

// --- the computation ----------------------------------------------------------------------------

TDniRaportu DniRaportu(TDateTime S, TDateTime E, TDateTime dzis)
{
    // Both ranges end after E when today is later, by at most 5 days: E on day 100 ends at 103
    // when today is 103, at 105 when it is 120, and at 100 when it is 90. The extra days let an
    // invoice dated after E find its refuelling.
    const std::int64_t dzienE = velmo::dayNumber(E);
    const std::int64_t d = std::clamp<std::int64_t>(velmo::dayNumber(dzis) - dzienE, 0, 5);
    TDniRaportu w;
    // The 29 days back match the invoice window that Oblicz opens at S - 29; reading starts one
    // day earlier still.
    w.PobranieOd = velmo::dayNumber(S) - 29;
    w.PobranieDo = dzienE + d;
    w.OdczytOd = velmo::dayNumber(S) - 30;
    w.OdczytDo = dzienE + d;
    return w;
}

// Installs default sources for the download, the vehicle data and today's date, each a replaceable
// function. Without the global cache a vehicle gets SN 0, and Oblicz then skips it.
TFuelReport::TFuelReport(TReportDataSource *zrodlo)
    : m_zrodlo(zrodlo)
{
    Pobierz = [](const TZlecenie &z, std::function<void()> poPobraniu) {
        // Without a queue or vehicles there is nothing to wait for, so the completion runs at
        // once, before Pobierz returns.
        if (!OEventyToLocalCache || z.Pojazdy.isEmpty()) {
            poPobraniu();
            return;
        }
        OEventyToLocalCache->DodajZadanie(
                z.Pojazdy, std::int32_t(z.DzienOd), std::int32_t(z.DzienDo), 0, 0, 1, z.Przelicz,
                std::move(poPobraniu), QStringLiteral("Raport paliwa"), 1);
    };
    SNPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    NazwaPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString();
    };
    Odbiorniki = [](std::int32_t id) {
        TOdbiorniki o;
        if (!OCacheDanychB || id < 0)
            return o;
        const TOCacheDanychB::OpisyWejsc opisy = OCacheDanychB->OpisyWejscPojazdu(id);
        o.LiniaWebasto = EV_ROgol_Podsumowanie::NumerWejsciaWebasto(opisy);
        o.LiniaAgregat = EV_ROgol_Podsumowanie::NumerWejsciaAgregat(opisy);
        o.StawkaWebasto = OCacheDanychB->PojazdKSY10Bajt3(id);
        o.StawkaAgregat = OCacheDanychB->PojazdKSY10Bajt1(id);
        return o;
    };
    Dzis = [] {
        return velmo::today();
    };
}

TFuelReport::~TFuelReport() = default;

// Starts a run that PoPobraniu finishes when the download is done. Until then m_zajety turns
// further calls away, so Pobierz must call its callback or the report stays busy. The callback
// holds this, so the object must outlive a pending request.
void TFuelReport::Wyznacz(bool przelicz)
{
    if (m_zajety)
        return;
    m_zajety = true;
    TZlecenie z;
    for (std::int32_t id : m_pojazdy) {
        const std::int32_t sn = SNPojazdu ? SNPojazdu(id) : 0;
        z.Pojazdy += (z.Pojazdy.isEmpty() ? "" : ",") + QByteArray::number(sn);
    }
    const TDniRaportu dni = DniRaportu(S, E, Dzis());
    z.DzienOd = dni.PobranieOd;
    z.DzienDo = dni.PobranieDo;
    z.Przelicz = przelicz;
    Pobierz(z, [this] { PoPobraniu(); });
}

void TFuelReport::PoPobraniu()
{
    // the table is read again at every run: invoices entered or pulled since the window was made
    // take part at once
    m_faktury = std::make_unique<TOBXML_FakTank>(nullptr, FolderFaktur);
    m_faktury->Wczytaj();
    Oblicz();
    // Cleared before the notification, so that PoWyznaczeniu may start a new run.
    m_zajety = false;
    if (PoWyznaczeniu)
        PoWyznaczeniu();
}

void TFuelReport::Oblicz()
{
    // A direct call without an earlier run loads the invoices itself; otherwise the table already
    // held is used again.
    if (!m_faktury) {
        m_faktury = std::make_unique<TOBXML_FakTank>(nullptr, FolderFaktur);
        m_faktury->Wczytaj();
    }
    const TDniRaportu dni = DniRaportu(S, E, Dzis());
    TOEV_Odczyt czytnik;
    if (!FolderZdarzen.isEmpty())
        czytnik.ustawFolder(FolderZdarzen);
    std::vector<TReportRec> wiersze;
    wiersze.reserve(m_pojazdy.size());
    const int n = int(m_pojazdy.size());
    for (int i = 0; i < n; ++i) {
        const std::int32_t id = m_pojazdy[std::size_t(i)];
        const std::int32_t sn = SNPojazdu ? SNPojazdu(id) : 0;
        // A vehicle without an SN gets no row, so row numbers may differ from positions in
        // m_pojazdy; progress still counts it.
        if (sn > 0) {
            czytnik.WczytajZCache(sn, dni.OdczytOd, dni.OdczytDo);
            TDanePojazdu d;
            d.SN = sn;
            d.Nazwa = NazwaPojazduZSN ? NazwaPojazduZSN(sn) : QString();
            d.S = S;
            d.E = E;
            // Points into the reader, whose events are replaced for the next vehicle; WyliczPojazd
            // has to finish with them before that read.
            d.Zdarzenia = &czytnik.Zdarzenia;
            // The window reaches 29 days before S to find an opening invoice and 2 days after E
            // for a late closing one.
            d.Faktury = FakturyPojazdu(*m_faktury, sn, S - 29, E + 2);
            const TOdbiorniki o = Odbiorniki ? Odbiorniki(id) : TOdbiorniki{};
            d.LiniaWebasto = o.LiniaWebasto;
            d.LiniaAgregat = o.LiniaAgregat;
            d.StawkaWebasto = o.StawkaWebasto;
            d.StawkaAgregat = o.StawkaAgregat;
            wiersze.push_back(WyliczPojazd(d));
        }
        if (Postep)
            Postep(i + 1, n);
    }
    if (m_zrodlo)
        m_zrodlo->UstawWiersze(std::move(wiersze));
}

} // namespace RaportPaliwa
