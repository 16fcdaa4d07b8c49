/*
 * Decides which drives are business and which private, by writing Prywatny and Aktywnosc into the
 * rows. Oznacz runs up to three steps in a fixed order, and a later one overwrites the marks of an
 * earlier one: driver activities, message times, then period texts. The first step also inserts
 * activity rows and collects time markers, and the period step reads both, so it cannot run before
 * it. While activities are placed, TCzasyWierszy mirrors the rows' times by index, and insertions
 * go through wstaw to keep the two in step.
 */
#include "reporting/trips/EV_PrzejazdySluzbowe.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeTeksty.h"
#include "events/CacheDanychB.h"
#include "server/XMLDataBin.h"
#include "tables/BXML_Kierowcy.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace EV_PrzejazdySluzbowe {

namespace W = EV_PrzejazdyWiersze;

namespace {

// Times are doubles counted in days, so a minute is 1/1440 of one.
constexpr double kMinuta = 1.0 / 1440;
constexpr double kMilisekunda = 1.0 / 86400000;

bool jazda(const TRekEkran &w)
{
    return w.Rodzaj == W::Jazda;
}

// A row without an end has lasted, as far as it is known, no time.
double koniec(const TRekEkran &w)
{
    return w.MaKoniec() ? w.Koniec.Czas() : w.CzasStartu();
}

// Prywatny 0 marks the drive as business; the activity text later names its group in the summary's
// totals.
void sluzbowa(TRekEkran &w, const QString &aktywnosc)
{
    w.Prywatny = 0;
    w.Aktywnosc = aktywnosc;
}

// Spreads an activity from drive k to its neighbours; the caller marks drive k itself. Backwards
// it ends at the nearest stop of whatever length, forwards it passes stops of up to the given
// minutes. With 15 minutes a stop of 900 seconds is passed and one of 901 ends the walk. Halts do
// not end it in either direction.
void rozciagnij(ListaWierszy &rows, int k, const QString &a, std::int32_t minuty)
{
    for (int i = k - 1; i >= 0; --i) {
        TRekEkran &w = *rows[std::size_t(i)];
        if (w.Rodzaj == W::Postoj)
            break;
        if (jazda(w))
            sluzbowa(w, a);
    }
    for (std::size_t i = std::size_t(k) + 1; i < rows.size(); ++i) {
        TRekEkran &w = *rows[i];
        if (w.Rodzaj == W::Postoj) {
            // a stop still going on when the data end is as long as can be
            if (!w.MaKoniec()
                || Robocze::RoznicaSekund(true, w.Koniec.Czas() - w.CzasStartu())
                           > std::int64_t(minuty) * 60)
                break;
            continue;
        }
        if (jazda(w))
            sluzbowa(w, a);
    }
}

// The rows' kinds and times side by side, kept in step with the rows while the activities are
// placed: the walks over the rows below run over these instead of over the rows' records (a month
// has thousands of rows and hundreds of activities).
struct TCzasyWierszy
{
    // Index i in the three lists belongs to row i. Only kinds and times are mirrored, so marking a
    // drive needs no update here, but inserting a row does.
    std::vector<double> Start, Koniec;
    std::vector<std::uint8_t> Jazda;

    explicit TCzasyWierszy(const ListaWierszy &rows)
    {
        Start.reserve(rows.size());
        Koniec.reserve(rows.size());
        Jazda.reserve(rows.size());
        for (const auto &w : rows)
            dopisz(Start.size(), *w);
    }
    void dopisz(std::size_t i, const TRekEkran &w)
    {
        Start.insert(Start.begin() + std::ptrdiff_t(i), w.CzasStartu());
        Koniec.insert(Koniec.begin() + std::ptrdiff_t(i), koniec(w));
        Jazda.insert(Jazda.begin() + std::ptrdiff_t(i), std::uint8_t(jazda(w)));
    }
};

void wstaw(ListaWierszy &rows, TCzasyWierszy &c, std::size_t i, std::unique_ptr<TRekEkran> w)
{
    // The mirror must be filled first, while w still owns the row; the next line moves it away.
    c.dopisz(i, *w);
    rows.insert(rows.begin() + std::ptrdiff_t(i), std::move(w));
}

// Before the first row that starts later, else at the end. A walk, not a search by halves: the
// day summaries stand after their day's rows, out of start order.
void wstawWgCzasu(ListaWierszy &rows, TCzasyWierszy &c, std::unique_ptr<TRekEkran> w)
{
    const double t = w->CzasStartu();
    // The comparison is strict, so a new row goes behind those that start at the same moment.
    const auto it = std::find_if(c.Start.begin(), c.Start.end(), [t](double s) { return s > t; });
    wstaw(rows, c, std::size_t(it - c.Start.begin()), std::move(w));
}

std::optional<TJazdaCzasu> jazdaDlaCzasu(const TCzasyWierszy &c, TDateTime t)
{
    // A walk in row order: the day summaries stand after their day's rows, so the rows are not
    // in start order and cannot be searched by halves.
    int zapamietana = -1;
    for (std::size_t i = 0; i < c.Start.size(); ++i) {
        if (!c.Jazda[i])
            continue;
        // Both ends belong to the drive, so a time exactly at its start or end counts as inside.
        if (c.Start[i] <= t && t <= c.Koniec[i])
            return TJazdaCzasu{int(i), Polozenie::Wewnatrz};
        // The first drive starting after t settles the search: the nearer of it and the drive
        // before wins, if within kMinutyJazdy. Three minutes after one drive and five before the
        // next picks the earlier one; an equal distance picks the next. With no earlier drive,
        // 9999 minutes is used for its distance.
        if (c.Start[i] > t) {
            const std::int64_t przed
                    = zapamietana < 0
                              ? 9999
                              : Robocze::RoznicaMinut(t - c.Koniec[std::size_t(zapamietana)]);
            const std::int64_t po = Robocze::RoznicaMinut(c.Start[i] - t);
            if (przed < po) {
                if (przed <= kMinutyJazdy)
                    return TJazdaCzasu{zapamietana, Polozenie::Po};
                return std::nullopt;
            }
            if (po <= kMinutyJazdy)
                return TJazdaCzasu{int(i), Polozenie::Przed};
            return std::nullopt;
        }
        zapamietana = int(i);
    }
    // No drive starts after t, so only the last one seen is left to try.
    if (zapamietana >= 0
        && Robocze::RoznicaMinut(t - c.Koniec[std::size_t(zapamietana)]) <= kMinutyJazdy)
        return TJazdaCzasu{zapamietana, Polozenie::Po};
    return std::nullopt;
}

void umiescAktywnosc(ListaWierszy &rows, TCzasyWierszy &c, const std::vector<TRekZdarzenie> &events,
                     const TParametry &p, const TUslugi &u, const TAktywnosc &a,
                     const QString &kierowca);

} // namespace

TUslugi TUslugi::Programu()
{
    TUslugi u;
    u.PobierzAktywnosci = [](const QByteArray &lista, TDateTime od, TDateTime do_,
                             QList<QByteArray> &linie) {
        TOXMLDataBin bin;
        return bin.PobierzAktywnoscKierowcow(lista, od, do_, linie);
    };
    u.XIDKierowcyWgNazwy = [](const QString &nazwa) -> std::optional<std::int32_t> {
        // The cache pointer is tested at each call and not when the callback is made, so it may be
        // set later. Without it the lookups answer "unknown", an empty text or false.
        if (!OCacheDanychB)
            return std::nullopt;
        if (const TRekKierowcy *k = OCacheDanychB->KierowcaWgNazwyWysw(nazwa))
            return k->XID;
        return std::nullopt;
    };
    u.NazwaKierowcyWgXID = [](std::int32_t xid) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcyWgXID(xid) : QString();
    };
    u.CzynnoscWyrJazd = [](const QString &t) {
        return OCacheDanychB && OCacheDanychB->CzynnoscWyrJazd(t);
    };
    u.CzynnoscJazdaPrywatna = [](const QString &t) {
        return OCacheDanychB && OCacheDanychB->CzynnoscJazdaPrywatna(t);
    };
    u.NazwaObszaruWgIdSrv = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaObszaruWgIdSrv(id) : QString();
    };
    return u;
}

QByteArray ListaKierowcow(const ListaWierszy &rows, const TUslugi &u)
{
    std::set<QString> byly;
    QByteArrayList czesci;
    for (const auto &w : rows) {
        // Rows without a driver and names already met are skipped, so the list keeps the order of
        // first appearance.
        if (w->Kierowcy.isEmpty() || !byly.insert(w->Kierowcy).second)
            continue;
        const std::optional<std::int32_t> xid
                = u.XIDKierowcyWgNazwy ? u.XIDKierowcyWgNazwy(w->Kierowcy) : std::nullopt;
        // A driver the lookup knows goes in by number, another by name in CP1250, the two mixed in
        // one comma-separated list.
        czesci << (xid ? QByteArray::number(*xid) : velmo::toCp1250(w->Kierowcy));
    }
    return czesci.join(',');
}

std::vector<TAktywnosc> CzytajAktywnosci(const QList<QByteArray> &linie)
{
    std::vector<TAktywnosc> r;
    int start = 0, pierwsza = -1, zamkniecie = -1;
    while (velmo::nextBlockRange(linie, "AKTK", start, pierwsza, zamkniecie)) {
        // A fresh record for each block, so a tag that is absent leaves its default and not the
        // value of the block before.
        TAktywnosc a;
        for (int i = pierwsza + 1; i < zamkniecie; ++i) {
            QByteArray tag, v;
            if (!ObslXML::RozbierzLinie(linie[i].trimmed(), tag, v))
                continue;
            if (tag == "XID") {
                bool ok = false;
                const int x = v.trimmed().toInt(&ok);
                // Text that is no number becomes 0, and the test after the loop then drops the
                // record. For the area id, 0 just means no area.
                a.XID = ok ? x : 0;
            } else if (tag == "DATA") {
                const TDateTime t = Robocze::TekstXMLNaDataCzas(v);
                a.Czas = t > 0 ? t : 0;
            } else if (tag == "IDOBS") {
                bool ok = false;
                const int x = v.trimmed().toInt(&ok);
                a.IdObszaru = ok ? x : 0;
            } else if (tag == "AKTYW") {
                a.Tekst = velmo::fromCp1250(v);
            } else if (tag == "LATNS") {
                a.Szerokosc = Robocze::TekstNaLiczbeDef(v, 0);
            } else if (tag == "LONEW") {
                a.Dlugosc = Robocze::TekstNaLiczbeDef(v, 0);
            }
        }
        if (a.XID > 0 && !a.Tekst.isEmpty())
            r.push_back(std::move(a));
        // Moving past the closing line is what brings the loop to the next block.
        start = zamkniecie + 1;
    }
    return r;
}

int NajblizszeZdarzenie(const std::vector<TRekZdarzenie> &events, TDateTime t)
{
    if (events.empty())
        return -1;
    // distances in whole milliseconds, so that two events equally far by the clock are a tie
    const auto ms = [](double dni) { return std::llround(std::fabs(dni) * 86400000.0); };
    const auto mniej = [](const TRekZdarzenie &e, double c) { return e.Czas() < c; };
    // The events must be in ascending time order for this search. It finds the first event at or
    // after t, so the nearest is either that one or the last before it.
    const auto it = std::lower_bound(events.begin(), events.end(), t, mniej);
    int best = -1;
    long long odl = 0;
    if (it != events.begin()) {
        // the earliest of the events sharing the last time before t, as a scan from the start
        // would keep it
        const double c = std::prev(it)->Czas();
        best = int(std::lower_bound(events.begin(), it, c, mniej) - events.begin());
        odl = ms(t - c);
    }
    // The later event has to be strictly nearer: 400 ms on both sides keeps the earlier one.
    if (it != events.end() && (best < 0 || ms(it->Czas() - t) < odl)) {
        best = int(it - events.begin());
        odl = ms(it->Czas() - t);
    }
    // A distance equal to the limit is already too far.
    if (best < 0 || odl >= kMinutyZdarzenia * 60000LL)
        return -1;
    return best;
}

std::optional<TJazdaCzasu> JazdaDlaCzasu(const ListaWierszy &rows, TDateTime t)
{
    return jazdaDlaCzasu(TCzasyWierszy(rows), t);
}

void UmiescAktywnosc(ListaWierszy &rows, const std::vector<TRekZdarzenie> &events,
                     const TParametry &p, const TUslugi &u, const TAktywnosc &a,
                     const QString &kierowca)
{
    // Builds the mirror for this one activity; CzynnosciKierowcow keeps a single one for its whole
    // list.
    TCzasyWierszy c(rows);
    umiescAktywnosc(rows, c, events, p, u, a, kierowca);
}

namespace {

void umiescAktywnosc(ListaWierszy &rows, TCzasyWierszy &c, const std::vector<TRekZdarzenie> &events,
                     const TParametry &p, const TUslugi &u, const TAktywnosc &a,
                     const QString &kierowca)
{
    const QString &akt = a.Tekst;
    // With the private and business split on, an activity that means a private drive leaves no row
    // and marks nothing.
    if (p.SluzbPryw && u.CzynnoscJazdaPrywatna && u.CzynnoscJazdaPrywatna(akt))
        return;

    auto w = std::make_unique<TRekEkran>();
    w->Rodzaj = W::AktywnoscKierowcy;
    const int para = W::ParaKolorow(W::AktywnoscKierowcy);
    if (para >= 0) {
        w->Tlo = p.Kolory.pary[std::size_t(para)].tlo;
        w->KolorTekstu = p.Kolory.pary[std::size_t(para)].napis;
    }
    w->Kierowcy = kierowca;
    // the raw text, which the period step compares with the two period texts
    w->Aktywnosc = akt;
    TRekZdarzenie &s = w->Start;
    const int n = NajblizszeZdarzenie(events, a.Czas);
    // The serial number is taken from the first event even if none is near enough. The counters
    // come only from a near event, while the position is the activity's own.
    if (!events.empty())
        s.UstawSN(events.front().SN());
    if (n >= 0) {
        const TRekZdarzenie &e = events[std::size_t(n)];
        s.UstawLicznik1(e.Licznik1());
        s.UstawLicznik2(e.Licznik2());
        s.UstawLicznik3(e.Licznik3());
    }
    s.UstawSzerokosc(a.Szerokosc);
    s.UstawDlugosc(a.Dlugosc);
    s.UstawObszar(1, a.IdObszaru);
    QString tekst = akt;
    // The area name is added in brackets, "Dostawa [Magazyn]", unless it begins with "Obszar:".
    // Only the shown text gets it; Aktywnosc stays as it came.
    if (a.IdObszaru > 0 && u.NazwaObszaruWgIdSrv) {
        const QString nazwa = u.NazwaObszaruWgIdSrv(a.IdObszaru);
        if (nazwa.left(7) != QLatin1String("Obszar:"))
            tekst = akt + QStringLiteral(" [") + nazwa + u']';
    }
    // Cut after the conversion, since the limit is in bytes; CP1250 has one byte per letter, so no
    // letter is split.
    s.UstawTekstZdarzenia(velmo::toCp1250(tekst).left(160));
    s.UstawCzas(a.Czas);
    w->Lokalizacja = W::TekstPolozenia(s);

    if (u.CzynnoscWyrJazd && u.CzynnoscWyrJazd(akt)) {
        if (const std::optional<TJazdaCzasu> j = jazdaDlaCzasu(c, a.Czas)) {
            TRekEkran &d = *rows[std::size_t(j->Wiersz)];
            sluzbowa(d, akt);
            rozciagnij(rows, j->Wiersz, akt, p.JazdaSluzbNext);
            // The row takes the time of the drive's end if the activity came after it, else of its
            // start. This must precede the insertion, which copies the start time into the mirror.
            s.UstawCzas(j->Gdzie == Polozenie::Po ? koniec(d) : d.CzasStartu());
            const std::size_t k1 = std::size_t(j->Wiersz) + 1;
            // If the same driver and activity already stand right behind the drive, the new row is
            // placed by its adjusted time instead.
            const bool juz = k1 < rows.size() && rows[k1]->Rodzaj == W::AktywnoscKierowcy
                             && rows[k1]->Kierowcy == kierowca && rows[k1]->Aktywnosc == akt;
            if (!juz) {
                wstaw(rows, c, k1, std::move(w));
                return;
            }
        }
    }
    wstawWgCzasu(rows, c, std::move(w));
}

} // namespace

void CzynnosciKierowcow(ListaWierszy &rows, const std::vector<TRekZdarzenie> &events,
                        const TParametry &p, const TUslugi &u, std::vector<TZnacznik> &znaczniki)
{
    const QByteArray lista = ListaKierowcow(rows, u);
    if (lista.isEmpty() || !u.PobierzAktywnosci)
        return;
    // Periods need the state in force when the report begins, so the request reaches 31 days
    // further back. One day is added at the other end.
    const TDateTime od = p.OkresySP ? p.OdDnia - 31 : p.OdDnia;
    QList<QByteArray> linie;
    // A result other than 0 is a failure and leaves the rows as they were.
    if (u.PobierzAktywnosci(lista, od, p.DoDnia + 1, linie) != 0)
        return;
    TCzasyWierszy czasy(rows);
    for (const TAktywnosc &a : CzytajAktywnosci(linie)) {
        const QString kierowca = u.NazwaKierowcyWgXID ? u.NazwaKierowcyWgXID(a.XID) : QString();
        if (kierowca.isEmpty())
            continue;
        // Markers are taken before the date test below, so activities from the extra 31 days count
        // here even though they get no row.
        if (p.SluzbPryw && p.OkresySP) {
            if (a.Tekst == p.TekstSluzb)
                znaczniki.push_back({a.Czas, 1});
            else if (a.Tekst == p.TekstPryw)
                znaczniki.push_back({a.Czas, 0});
        }
        if (a.Czas >= p.OdDnia)
            umiescAktywnosc(rows, czasy, events, p, u, a, kierowca);
    }
}

bool SlowoSluzbowe(const QByteArray &tekstCp1250)
{
    // Polish letters are replaced first, then case is levelled, so "wyjazd służbowy" becomes
    // "WYJAZD SLUZBOWY" and matches.
    return Robocze::BezPolskichLiter(tekstCp1250).toUpper().contains("SLUZB");
}

void SluzboweZKomunikatora(ListaWierszy &rows, const std::vector<TDateTime> &czasy)
{
    // A sorted copy leaves the caller's list alone and allows the binary search below.
    std::vector<TDateTime> c = czasy;
    std::sort(c.begin(), c.end());
    for (auto &w : rows) {
        if (!jazda(*w))
            continue;
        // both ends belong to the window; the millisecond covers the rounding of the day counts
        const double a = w->CzasStartu() - kMinuta - kMilisekunda,
                     b = koniec(*w) + 5 * kMinuta + kMilisekunda;
        const auto it = std::lower_bound(c.begin(), c.end(), a);
        // Testing the first time in reach is enough, because the following ones are later still. A
        // drive without a message keeps its mark, and one with a message loses its activity text.
        if (it != c.end() && *it <= b) {
            w->Prywatny = 0;
            w->Aktywnosc.clear();
        }
    }
}

void OkresySluzbowe(ListaWierszy &rows, const std::vector<TZnacznik> &znaczniki,
                    const TParametry &p)
{
    // Empty until a period row or the first drive settles it; from then on the state is carried
    // down the rows and changes only at one of the two period texts.
    std::optional<bool> sluzbowy;
    for (auto &w : rows) {
        if (w->Rodzaj == W::AktywnoscKierowcy) {
            if (w->Aktywnosc == p.TekstPryw)
                sluzbowy = false;
            else if (w->Aktywnosc == p.TekstSluzb)
                sluzbowy = true;
            continue;
        }
        if (!jazda(*w))
            continue;
        if (!sluzbowy) {
            // For a drive with no period row before it, the last marker in the list not later than
            // its start decides, so the markers are expected in time order. With none the drive is
            // private. A business marker four days before the first drive makes it business.
            bool s = false;
            for (const TZnacznik &z : znaczniki)
                if (z.Czas <= w->CzasStartu())
                    s = z.Stan == 1;
            sluzbowy = s;
        }
        // Overwrites what the earlier steps wrote, both the mark and the activity text.
        w->Prywatny = *sluzbowy ? 0 : 1;
        w->Aktywnosc.clear();
    }
}

void Oznacz(ListaWierszy &rows, const std::vector<TRekZdarzenie> &events,
            const std::vector<TDateTime> &czasySluzbowe, const TParametry &p, const TUslugi &u)
{
    // Stays empty when AktKier is off; the period step then takes a drive with no activity row
    // before it as private.
    std::vector<TZnacznik> znaczniki;
    if (p.AktKier)
        CzynnosciKierowcow(rows, events, p, u, znaczniki);
    if (p.Komunikator)
        SluzboweZKomunikatora(rows, czasySluzbowe);
    if (p.OkresySP)
        OkresySluzbowe(rows, znaczniki, p);
}

} // namespace EV_PrzejazdySluzbowe
