// Business and private drives of the trips rows: which drive an activity belongs to (before, inside,
// after, ties, the 14-minute reach), spreading across short stops, the nearest event by binary
// search against a plain scan, the communicator word with Polish letters and its window, the period
// step, the request's driver list and period, and the activity rows the answer's blocks make.
#include "reporting/trips/EV_PrzejazdySluzbowe.h"

#include "core/Cp1250.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>
#include <tuple>

namespace {

namespace S = EV_PrzejazdySluzbowe;
namespace W = EV_PrzejazdyWiersze;
constexpr double kDzien = 46092; // Wednesday 2026-03-11
constexpr double kSekunda = 1.0 / 86400;

double godz(int h, int m, int s = 0)
{
    return kDzien + (h * 3600 + m * 60 + s) * kSekunda;
}

std::unique_ptr<TRekEkran> wiersz(std::int32_t rodzaj, double od, double do_ = 0)
{
    auto w = std::make_unique<TRekEkran>();
    w->Rodzaj = rodzaj;
    w->Start.UstawCzas(od);
    if (do_ != 0)
        w->Koniec.UstawCzas(do_);
    return w;
}

ListaWierszy wiersze(std::initializer_list<std::tuple<std::int32_t, double, double>> l)
{
    ListaWierszy r;
    for (const auto &[k, a, b] : l)
        r.push_back(wiersz(k, a, b));
    return r;
}

S::TUslugi uslugi(QList<QByteArray> odpowiedz = {}, QByteArray *wyslane = nullptr,
                  std::pair<double, double> *okres = nullptr)
{
    S::TUslugi u;
    u.PobierzAktywnosci = [=](const QByteArray &lista, TDateTime od, TDateTime do_,
                              QList<QByteArray> &linie) {
        if (wyslane)
            *wyslane = lista;
        if (okres)
            *okres = {od, do_};
        linie = odpowiedz;
        return 0;
    };
    u.XIDKierowcyWgNazwy = [](const QString &n) -> std::optional<std::int32_t> {
        if (n == QStringLiteral("Jan Kowalski"))
            return 17;
        if (n == QStringLiteral("Anna Wiśniewska"))
            return 18;
        return std::nullopt;
    };
    u.NazwaKierowcyWgXID = [](std::int32_t x) {
        return x == 17 ? QStringLiteral("Jan Kowalski")
                       : x == 18 ? QStringLiteral("Anna Wiśniewska") : QString();
    };
    u.CzynnoscWyrJazd = [](const QString &t) { return t.toUpper().contains("KLIENT"); };
    u.CzynnoscJazdaPrywatna = [](const QString &t) { return t.toUpper().contains("OBIAD"); };
    u.NazwaObszaruWgIdSrv = [](std::int32_t id) {
        return id == 5 ? QStringLiteral("Baza Poznań") : QStringLiteral("Obszar:%1").arg(id);
    };
    return u;
}

S::TParametry parametry()
{
    S::TParametry p;
    p.AktKier = true;
    p.OdDnia = kDzien;
    p.DoDnia = kDzien;
    EV_Przej_OpcjeKol::Domyslne(p.Kolory);
    return p;
}

S::TAktywnosc aktywnosc(double t, const QString &tekst, std::int32_t obszar = 0)
{
    S::TAktywnosc a;
    a.XID = 17;
    a.Czas = t;
    a.Tekst = tekst;
    a.IdObszaru = obszar;
    a.Szerokosc = 52.4064;
    a.Dlugosc = 16.9252;
    return a;
}

QByteArray blok(int xid, const char *data, const char *tekst, int obszar = 0)
{
    return QByteArray("<AKTK>\n<XID>") + QByteArray::number(xid) + "</XID>\n<DATA>" + data
           + "</DATA>\n<IDOBS>" + QByteArray::number(obszar) + "</IDOBS>\n<AKTYW>"
           + velmo::toCp1250(QString::fromUtf8(tekst))
           + "</AKTYW>\n<LATNS>52.4064</LATNS>\n<LONEW>16.9252</LONEW>\n</AKTK>";
}

QList<QByteArray> linie(std::initializer_list<QByteArray> bloki)
{
    QList<QByteArray> r;
    for (const QByteArray &b : bloki)
        r += b.split('\n');
    return r;
}

TEST(PrzejazdySluzbowe, DriveForATime)
{
    // drives 09:00-10:00 and 10:12-11:00, 11:20-12:00
    const ListaWierszy rows = wiersze({{W::Jazda, godz(9, 0), godz(10, 0)},
                                       {W::Postoj, godz(10, 0), godz(10, 12)},
                                       {W::Jazda, godz(10, 12), godz(11, 0)},
                                       {W::Jazda, godz(11, 20), godz(12, 0)}});
    struct Przypadek
    {
        double t;
        int wiersz; // -1: none
        S::Polozenie gdzie;
    };
    using P = S::Polozenie;
    const Przypadek przypadki[] = {
            {godz(10, 3), 0, P::Po},      // 3 minutes after against 9 before
            {godz(10, 6), 2, P::Przed},   // equal distances: the next drive
            {godz(10, 10), 2, P::Przed},
            {godz(9, 30), 0, P::Wewnatrz},
            {godz(10, 0), 0, P::Wewnatrz}, // the end belongs to the drive
            {godz(8, 46), 0, P::Przed},   // 14 minutes before the first drive
            {godz(8, 45), -1, P::Przed},  // 15 minutes is too far
            {godz(12, 14), 3, P::Po},     // after the last drive
            {godz(12, 15), -1, P::Po},
            {godz(11, 10), 3, P::Przed},  // 10 after against 10 before: the next drive
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.t);
        const auto j = S::JazdaDlaCzasu(rows, c.t);
        if (c.wiersz < 0) {
            EXPECT_FALSE(j);
            continue;
        }
        ASSERT_TRUE(j);
        EXPECT_EQ(j->Wiersz, c.wiersz);
        EXPECT_EQ(j->Gdzie, c.gdzie);
    }
    // a long gap on both sides: nothing
    const ListaWierszy daleko = wiersze({{W::Jazda, godz(9, 0), godz(10, 0)},
                                         {W::Jazda, godz(11, 0), godz(12, 0)}});
    EXPECT_FALSE(S::JazdaDlaCzasu(daleko, godz(10, 30)));
    EXPECT_FALSE(S::JazdaDlaCzasu(ListaWierszy{}, godz(10, 30)));
}

TEST(PrzejazdySluzbowe, BusinessActivityFollowsTheEarlierDrive)
{
    ListaWierszy rows = wiersze({{W::Jazda, godz(9, 0), godz(10, 0)},
                                 {W::Postoj, godz(10, 0), godz(10, 12)},
                                 {W::Jazda, godz(10, 12), godz(11, 0)}});
    S::UmiescAktywnosc(rows, {}, parametry(), uslugi(), aktywnosc(godz(10, 3), "Do klienta"),
                       QStringLiteral("Jan Kowalski"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->Prywatny, 0);
    EXPECT_EQ(rows[0]->Aktywnosc, QStringLiteral("Do klienta"));
    EXPECT_EQ(rows[1]->Rodzaj, W::AktywnoscKierowcy);
    EXPECT_DOUBLE_EQ(rows[1]->CzasStartu(), godz(10, 0));
    EXPECT_EQ(rows[1]->Kierowcy, QStringLiteral("Jan Kowalski"));
    // the stop between ends the spreading: the later drive stays private
    EXPECT_EQ(rows[3]->Prywatny, 1);

    // the same activity again right after: placed by time instead of a second row after the drive
    S::UmiescAktywnosc(rows, {}, parametry(), uslugi(), aktywnosc(godz(10, 4), "Do klienta"),
                       QStringLiteral("Jan Kowalski"));
    // (before the first row that starts later: after the stop that starts at 10:00 too)
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1]->Rodzaj, W::AktywnoscKierowcy);
    EXPECT_EQ(rows[2]->Rodzaj, W::Postoj);
    EXPECT_EQ(rows[3]->Rodzaj, W::AktywnoscKierowcy);
    EXPECT_DOUBLE_EQ(rows[3]->CzasStartu(), godz(10, 0));
}

TEST(PrzejazdySluzbowe, SpreadingAcrossShortStops)
{
    struct Przypadek
    {
        int postojMin;
        int limit;
        bool nastepnaSluzbowa;
    };
    const Przypadek przypadki[] = {{20, 30, true}, {40, 30, false}, {30, 30, true},
                                   {1, 0, false}};
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.postojMin);
        const double k1 = godz(10, 0), s2 = k1 + c.postojMin * 60 * kSekunda;
        ListaWierszy rows = wiersze({{W::Jazda, godz(8, 0), godz(8, 30)},
                                     {W::Zatrzymanie, godz(8, 30), godz(8, 31)},
                                     {W::Jazda, godz(8, 31), godz(9, 0)},
                                     {W::Jazda, godz(9, 0), k1},
                                     {W::Tankowanie, k1, 0},
                                     {W::Postoj, k1, s2},
                                     {W::Jazda, s2, s2 + 0.01},
                                     {W::Postoj, s2 + 0.01, s2 + 0.2},
                                     {W::Jazda, s2 + 0.2, s2 + 0.21}});
        S::TParametry p = parametry();
        p.JazdaSluzbNext = c.limit;
        S::UmiescAktywnosc(rows, {}, p, uslugi(), aktywnosc(godz(9, 30), "Klient"),
                           QStringLiteral("Jan Kowalski"));
        // row 3 is the business drive, the activity row follows it at its start
        ASSERT_EQ(rows[4]->Rodzaj, W::AktywnoscKierowcy);
        EXPECT_DOUBLE_EQ(rows[4]->CzasStartu(), godz(9, 0));
        // backwards across the halt (no stop row) to the first drive
        EXPECT_EQ(rows[0]->Prywatny, 0);
        EXPECT_EQ(rows[2]->Prywatny, 0);
        EXPECT_EQ(rows[3]->Prywatny, 0);
        EXPECT_EQ(rows[7]->Prywatny, c.nastepnaSluzbowa ? 0 : 1);
        EXPECT_EQ(rows[7]->Aktywnosc, c.nastepnaSluzbowa ? QStringLiteral("Klient") : QString());
        // the long stop after it ends the spreading in every case
        EXPECT_EQ(rows[9]->Prywatny, 1);
    }
}

TEST(PrzejazdySluzbowe, NearestEventAgainstAScan)
{
    auto scan = [](const std::vector<TRekZdarzenie> &e, double t) {
        int best = -1;
        long long odl = 0;
        for (std::size_t i = 0; i < e.size(); ++i) {
            const long long d = std::llround(std::fabs(e[i].Czas() - t) * 86400);
            if (best < 0 || d < odl) {
                best = int(i);
                odl = d;
            }
        }
        if (best < 0 || odl >= 15 * 60)
            return -1;
        return best;
    };
    QRandomGenerator g(51);
    for (int r = 0; r < 300; ++r) {
        std::vector<TRekZdarzenie> e;
        double t = godz(8, 0);
        const int n = int(g.bounded(6));
        for (int i = 0; i < n; ++i) {
            TRekZdarzenie z;
            z.UstawCzas(t);
            e.push_back(z);
            t += g.bounded(4) * 7 * 60 * kSekunda; // equal times and equal distances happen
        }
        const double q = godz(8, 0) + (int(g.bounded(60)) - 10) * 60 * kSekunda
                         + (g.bounded(2) ? 30 * kSekunda : 0);
        EXPECT_EQ(S::NajblizszeZdarzenie(e, q), scan(e, q)) << r;
    }
    // the fixed cases: equal distances take the earlier event; 14:59 is near, 15:00 is not
    std::vector<TRekZdarzenie> e(2);
    e[0].UstawCzas(godz(10, 0));
    e[1].UstawCzas(godz(10, 10));
    EXPECT_EQ(S::NajblizszeZdarzenie(e, godz(10, 5)), 0);
    EXPECT_EQ(S::NajblizszeZdarzenie(e, godz(10, 24, 59)), 1);
    EXPECT_EQ(S::NajblizszeZdarzenie(e, godz(10, 25)), -1);
}

TEST(PrzejazdySluzbowe, CommunicatorWordAndWindow)
{
    EXPECT_TRUE(S::SlowoSluzbowe(velmo::toCp1250(u"wyjazd SŁUŻbowy")));
    EXPECT_TRUE(S::SlowoSluzbowe("sluzba"));
    EXPECT_FALSE(S::SlowoSluzbowe(velmo::toCp1250(u"słuchawka")));

    struct Przypadek
    {
        double t;
        bool sluzbowa;
    };
    const Przypadek przypadki[] = {{godz(10, 4), true},      {godz(10, 5), true},
                                   {godz(10, 6), false},     {godz(8, 59), true},
                                   {godz(8, 58, 59), false}, {godz(9, 30), true}};
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.t);
        ListaWierszy rows = wiersze({{W::Jazda, godz(9, 0), godz(10, 0)}});
        rows[0]->Aktywnosc = QStringLiteral("Klient");
        S::SluzboweZKomunikatora(rows, {godz(20, 0), c.t});
        EXPECT_EQ(rows[0]->Prywatny, c.sluzbowa ? 0 : 1);
        EXPECT_EQ(rows[0]->Aktywnosc.isEmpty(), c.sluzbowa);
    }
}

TEST(PrzejazdySluzbowe, PeriodStep)
{
    S::TParametry p = parametry();
    p.OkresySP = true;
    p.TekstSluzb = QStringLiteral("Start służbowy");
    p.TekstPryw = QStringLiteral("Start prywatny");
    auto akt = [](double t, const QString &a) {
        auto w = wiersz(W::AktywnoscKierowcy, t);
        w->Aktywnosc = a;
        return w;
    };
    {
        // no activity row before the first drive and no earlier marker: private, even when the
        // activity step made it business
        ListaWierszy rows = wiersze({{W::Jazda, godz(9, 0), godz(10, 0)}});
        rows[0]->Prywatny = 0;
        rows[0]->Aktywnosc = QStringLiteral("Klient");
        S::OkresySluzbowe(rows, {}, p);
        EXPECT_EQ(rows[0]->Prywatny, 1);
        EXPECT_TRUE(rows[0]->Aktywnosc.isEmpty());
    }
    {
        // the last marker not after the drive decides, in list order; later rows switch the state
        ListaWierszy rows = wiersze({{W::Jazda, godz(9, 0), godz(10, 0)},
                                     {W::Jazda, godz(11, 0), godz(12, 0)}});
        rows.insert(rows.begin() + 1, akt(godz(10, 30), p.TekstPryw));
        rows.push_back(akt(godz(12, 30), p.TekstSluzb));
        rows.push_back(wiersz(W::Jazda, godz(13, 0), godz(14, 0)));
        S::OkresySluzbowe(rows,
                          {{kDzien - 3, 0}, {kDzien - 2, 1}, {godz(9, 30), 0}}, p);
        EXPECT_EQ(rows[0]->Prywatny, 0);
        EXPECT_EQ(rows[2]->Prywatny, 1);
        EXPECT_EQ(rows[4]->Prywatny, 0);
    }
}

TEST(PrzejazdySluzbowe, RequestDriversAndPeriod)
{
    ListaWierszy rows = wiersze({{W::Jazda, godz(8, 0), godz(9, 0)},
                                 {W::Jazda, godz(10, 0), godz(11, 0)},
                                 {W::Jazda, godz(12, 0), godz(13, 0)},
                                 {W::Postoj, godz(13, 0), godz(14, 0)},
                                 {W::Jazda, godz(14, 0), godz(15, 0)}});
    rows[0]->Kierowcy = QStringLiteral("Nowak Łukasz");
    rows[1]->Kierowcy = QStringLiteral("Jan Kowalski");
    rows[2]->Kierowcy = QStringLiteral("Nowak Łukasz");
    rows[4]->Kierowcy = QStringLiteral("Anna Wiśniewska");
    QByteArray wyslane;
    std::pair<double, double> okres;
    std::vector<S::TZnacznik> z;
    S::TParametry p = parametry();
    p.DoDnia = kDzien + 6;
    S::CzynnosciKierowcow(rows, {}, p, uslugi({}, &wyslane, &okres), z);
    // the unknown name is sent as it is
    EXPECT_EQ(wyslane, velmo::toCp1250(u"Nowak Łukasz") + ",17,18");
    EXPECT_DOUBLE_EQ(okres.first, kDzien);
    EXPECT_DOUBLE_EQ(okres.second, kDzien + 7);
    p.OkresySP = true;
    S::CzynnosciKierowcow(rows, {}, p, uslugi({}, &wyslane, &okres), z);
    EXPECT_DOUBLE_EQ(okres.first, kDzien - 31);

    // no drivers: no request at all
    ListaWierszy bez = wiersze({{W::Jazda, godz(8, 0), godz(9, 0)}});
    wyslane = "nic";
    S::CzynnosciKierowcow(bez, {}, p, uslugi({}, &wyslane), z);
    EXPECT_EQ(wyslane, "nic");
}

TEST(PrzejazdySluzbowe, ActivityRowsFromTheAnswer)
{
    ListaWierszy rows = wiersze({{W::Jazda, godz(8, 0), godz(9, 0)},
                                 {W::Postoj, godz(9, 0), godz(12, 0)},
                                 {W::Jazda, godz(12, 0), godz(13, 0)}});
    rows[0]->Kierowcy = QStringLiteral("Jan Kowalski");
    std::vector<TRekZdarzenie> ev(2);
    ev[0].UstawCzas(godz(10, 25));
    ev[0].UstawLicznik1(1000);
    ev[0].UstawLicznik2(2000);
    ev[0].UstawLicznik3(3000);
    ev[0].UstawSN(321);
    ev[1].UstawCzas(godz(11, 0));
    const QList<QByteArray> odp = linie({
            blok(17, "260311103000", "Tankowanie", 5),      // area suffix, counters of 10:25
            blok(17, "260311104000", "Przerwa", 9),         // area named "Obszar:9": no suffix
            blok(0, "260311104500", "Bez XID"),            // no XID: ignored
            blok(17, "260311105000", ""),                  // no text: ignored
            blok(99, "260311105500", "Nieznany kierowca"), // no name for the XID: skipped
            blok(17, "260311110000", "Obiad"),             // on the ignore list: no row
            blok(17, "260310120000", "Start prywatny"),    // before the from date: marker only
            blok(17, "260311121000", "Start prywatny"),
            blok(17, "261399120000", "Przerwa 2"),          // impossible date: 0, no row
    });
    S::TParametry p = parametry();
    p.OkresySP = true;
    p.TekstPryw = QStringLiteral("Start prywatny");
    std::vector<S::TZnacznik> z;
    S::CzynnosciKierowcow(rows, ev, p, uslugi(odp), z);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].Stan, 0);
    EXPECT_DOUBLE_EQ(z[0].Czas, kDzien - 1 + 0.5);

    std::vector<const TRekEkran *> akt;
    for (const auto &w : rows)
        if (w->Rodzaj == W::AktywnoscKierowcy)
            akt.push_back(w.get());
    ASSERT_EQ(akt.size(), 3u);
    const TRekZdarzenie &s = akt[0]->Start;
    EXPECT_EQ(velmo::fromCp1250(s.TekstZdarzenia()), QStringLiteral("Tankowanie [Baza Poznań]"));
    // the position by meaning: latitude 52 N, longitude 16 E
    EXPECT_DOUBLE_EQ(s.Szerokosc(), 52.4064);
    EXPECT_DOUBLE_EQ(s.Dlugosc(), 16.9252);
    EXPECT_EQ(s.Obszar(1), 5);
    EXPECT_EQ(s.Licznik1(), 1000);
    EXPECT_EQ(s.Licznik2(), 2000);
    EXPECT_EQ(s.Licznik3(), 3000);
    EXPECT_EQ(akt[0]->Kierowcy, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(velmo::fromCp1250(akt[1]->Start.TekstZdarzenia()), QStringLiteral("Przerwa"));
    // 10:40 lies 15 minutes from 10:25 and 20 from 11:00: no counters
    EXPECT_EQ(akt[1]->Start.Licznik1(), 0);
    // placed by time between the stop and the later drive
    EXPECT_LT(akt[0]->CzasStartu(), akt[1]->CzasStartu());
    EXPECT_EQ(rows[2]->Rodzaj, W::AktywnoscKierowcy);
    EXPECT_DOUBLE_EQ(akt[2]->CzasStartu(), godz(12, 10));
    // no business activity among them: the drives stay private
    EXPECT_EQ(rows[0]->Prywatny, 1);
}

TEST(PrzejazdySluzbowe, StepsInTheirOrder)
{
    // the activity makes the drive business, the communicator word the second one, and the
    // period step then decides both from the markers
    auto zbuduj = [] {
        ListaWierszy rows = wiersze({{W::Jazda, godz(8, 0), godz(9, 0)},
                                     {W::Postoj, godz(9, 0), godz(12, 0)},
                                     {W::Jazda, godz(12, 0), godz(13, 0)}});
        rows[0]->Kierowcy = QStringLiteral("Jan Kowalski");
        return rows;
    };
    const QList<QByteArray> odp = linie({blok(17, "260311083000", "Klient")});
    S::TParametry p = parametry();
    p.Komunikator = true;
    ListaWierszy rows = zbuduj();
    S::Oznacz(rows, {}, {godz(13, 3)}, p, uslugi(odp));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->Prywatny, 0);
    EXPECT_EQ(rows[0]->Aktywnosc, QStringLiteral("Klient"));
    EXPECT_EQ(rows[1]->Rodzaj, W::AktywnoscKierowcy);
    EXPECT_EQ(rows[3]->Prywatny, 0);
    EXPECT_TRUE(rows[3]->Aktywnosc.isEmpty());

    p.OkresySP = true;
    rows = zbuduj();
    S::Oznacz(rows, {}, {godz(13, 3)}, p, uslugi(odp));
    EXPECT_EQ(rows[0]->Prywatny, 1);
    EXPECT_EQ(rows[3]->Prywatny, 1);

    // without the activity option nothing is downloaded and no row is made
    p = parametry();
    p.AktKier = false;
    rows = zbuduj();
    S::Oznacz(rows, {}, {}, p, uslugi(odp));
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Prywatny, 1);
}

TEST(PrzejazdySluzbowe, BusinessWordTimesCollectedWhateverTheMessageOption)
{
    std::vector<TRekZdarzenie> e(3);
    const char16_t *teksty[] = {u"Jazda SŁUŻBOWA", u"prywatnie", u"służbowo"};
    for (int i = 0; i < 3; ++i) {
        e[std::size_t(i)].UstawSN(100);
        e[std::size_t(i)].UstawCzas(godz(10, i));
        e[std::size_t(i)].UstawFlage1(TRekZdarzenie::F1_Kodowane, true);
        e[std::size_t(i)].UstawTekstZdarzenia(velmo::toCp1250(teksty[i]));
    }
    W::TParametry p;
    EV_Przej_Opcje::OpcjeDomyslne(p.Opcje);
    p.Opcje.ustawPrzelacznik(TRekOpcjePrzej::RQ1, false);
    EV_Przej_OpcjeKol::Domyslne(p.Kolory);
    p.Start = kDzien;
    p.Koniec = kDzien + 1 - kSekunda;
    const W::TWynik w = W::WyznaczWiersze(e, p, W::TUslugi{});
    ASSERT_EQ(w.CzasySluzbowe.size(), 2u);
    EXPECT_DOUBLE_EQ(w.CzasySluzbowe[0], godz(10, 0));
    EXPECT_DOUBLE_EQ(w.CzasySluzbowe[1], godz(10, 2));
}

TEST(PrzejazdySluzbowe, DayRowsOutOfStartOrderDoNotMisplaceActivities)
{
    // a day's summary stands after its day's rows with the day's 00:00 as its start
    ListaWierszy rows = wiersze({{W::NowyDzien, kDzien, 0},
                                 {W::Jazda, godz(9, 0), godz(10, 0)},
                                 {W::Postoj, godz(10, 0), godz(20, 0)},
                                 {W::SumaDnia, kDzien, 0},
                                 {W::NowyDzien, kDzien + 1, 0},
                                 {W::Jazda, kDzien + 1 + 8.0 / 24, kDzien + 1 + 9.0 / 24},
                                 {W::SumaDnia, kDzien + 1, 0}});
    S::UmiescAktywnosc(rows, {}, parametry(), uslugi(), aktywnosc(godz(9, 30), "Klient"),
                       QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(rows[1]->Prywatny, 0);
    ASSERT_EQ(rows[2]->Rodzaj, W::AktywnoscKierowcy);
    EXPECT_EQ(rows[6]->Prywatny, 1);
    // by time: before the next day's first row, after the day's summary
    S::UmiescAktywnosc(rows, {}, parametry(), uslugi(), aktywnosc(godz(21, 0), "Przerwa"),
                       QStringLiteral("Jan Kowalski"));
    ASSERT_EQ(rows[5]->Rodzaj, W::AktywnoscKierowcy);
    EXPECT_EQ(rows[4]->Rodzaj, W::SumaDnia);
    EXPECT_EQ(rows[6]->Rodzaj, W::NowyDzien);
}

} // namespace
