// The fleet state window's logic: the display rules, the timing of the driver pass, which drivers
// are added and kept, the vehicle of a state without one, the one tachograph request at a time
// and its analysis into the driver rows; the two grid models.
#include "core/DateTime.h"
#include "support/TestSupport.h"
#include "tracking/NW_StanFloty.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmo::sledzenie;
using velmo::sledzenie::stanfloty::CzasTrwania;

namespace {

// The fixed clock of these tests. A TDateTime counts days with the time as a fraction, so
// std::floor(kTeraz) is midnight of the same day.
const TDateTime kTeraz = velmo::fromQDate(QDate(2026, 3, 12)) + 0.5; // Thursday noon

// Builds a driver's state by writing values at their byte offsets in the record. Durations are
// fractions of a day: 125.0 / 1440 is 125 minutes, which the grid shows as "2h:5m".
TRekSumaTacho stan(std::int32_t id, std::int32_t sn, TDateTime startDnia, std::int32_t czynnosc = 3)
{
    TRekSumaTacho s;
    s.zapisz<std::int32_t>(0, id);
    s.zapisz<std::int32_t>(108, sn);
    s.zapisz<std::int32_t>(116, czynnosc);
    s.zapisz<double>(120, kTeraz - 0.01);
    s.zapisz<double>(128, startDnia);
    s.zapisz<double>(136, 30.0 / 1440);  // rest
    s.zapisz<double>(144, 5.0 / 1440);   // availability
    s.zapisz<double>(152, 65.0 / 1440);  // work
    s.zapisz<double>(160, 125.0 / 1440); // driving
    return s;
}

// Holds the data behind the stub services. The lambdas capture this, so the fixture has to be
// declared before the logic that uses them and must outlive it.
struct Fixture
{
    std::vector<TRekSumaTacho> stany;
    int zapytania = 0;
    QStringList etykiety;
    std::map<std::int32_t, std::vector<TOCacheDanychB::TPozycjaKTCH>> karty;

    TStanFlotyLogika::TUslugi uslugi()
    {
        TStanFlotyLogika::TUslugi u;
        // The list is read anew at each call, so a test changes what the next driver pass sees by
        // assigning to stany.
        u.stanyKierowcow = [this] { return stany; };
        u.kierowcyWPojezdzie = [](std::int32_t) { return std::pair<std::int32_t, std::int32_t>{}; };
        // A name of three words, such as "Nowak Jan7 T": the driver pass puts the first into Imie
        // and the second into Nazwisko.
        u.nazwaKierowcy = [](std::int32_t id) { return QStringLiteral("Nowak Jan%1 T").arg(id); };
        // The inverse of snPojazdu: SN 10 is vehicle 1. SN 990 gives vehicle 99, which is not
        // among pojazdy().
        u.idPojazduZSN = [](std::int32_t sn) { return sn / 10; };
        u.nazwaPojazdu = [](std::int32_t id) { return QStringLiteral("P%1").arg(id); };
        u.snPojazdu = [](std::int32_t id) { return id * 10; };
        // Appends to the caller's list and leaves it unchanged for a driver who has no entries in
        // karty.
        u.pozycjeKTCH = [this](std::int32_t k, std::vector<TOCacheDanychB::TPozycjaKTCH> &l) {
            const auto f = karty.find(k);
            if (f != karty.end())
                l.insert(l.end(), f->second.begin(), f->second.end());
        };
        u.ostatniePomiary = [] { return std::vector<TBlokDanych>(); };
        u.ogonyWczytane = [] { return false; };
        u.odswiezOgony = [] {};
        u.teraz = [] { return kTeraz; };
        u.etykieta = [this](const QString &t) { etykiety << t; };
        return u;
    }
    static TWierszePojazdowStanu::TUslugi uslugiWierszy()
    {
        TWierszePojazdowStanu::TUslugi u;
        u.nazwaKategorii = [](std::int32_t) { return QString(); };
        u.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) { return QString(); };
        u.wlaczOdpytywanie = [] {};
        u.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * { return nullptr; };
        u.ogonyWczytane = [] { return false; };
        u.nazwyObszarow = [](double, double) { return QString(); };
        u.adres = [](double, double) { return QString(); };
        u.stanPaliwa = [](std::int32_t, double, TDateTime) { return -1.0; };
        u.baza = [] { return nullptr; };
        u.teraz = [] { return kTeraz; };
        return u;
    }
    static std::vector<velmo::TDanePojazdu> pojazdy()
    {
        std::vector<velmo::TDanePojazdu> v;
        // The ids are out of order on purpose, so that the check of row 0 in DisplayRules can show
        // the sorting by vehicle id.
        for (int id : {3, 1, 2}) {
            velmo::TDanePojazdu p;
            p.Id = id;
            p.SN = id * 10;
            p.Nazwa = QStringLiteral("P%1").arg(id);
            v.push_back(p);
        }
        return v;
    }
};

// Runs the event loop until the tachograph request has ended. After 10 seconds it returns without
// an error, so the caller has to check the outcome itself. The short sleep keeps the loop from
// spinning when no events are waiting.
void czekaj(const TStanFlotyLogika &l)
{
    QElapsedTimer t;
    t.start();
    while (l.ZapytanieTacho && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

} // namespace

TEST(NW_StanFloty, DisplayRules)
{
    // Minutes are padded to two digits and hours do not wrap at a day: 125 = 2 * 60 + 5 gives
    // "2h05m", and 3000 / 60 gives 50 hours. A negative value gives four dashes, a missing one
    // five.
    EXPECT_EQ(CzasTrwania(125), QStringLiteral("2h05m"));
    EXPECT_EQ(CzasTrwania(0), QStringLiteral("0h00m"));
    EXPECT_EQ(CzasTrwania(-1), QStringLiteral("----"));
    EXPECT_EQ(CzasTrwania(std::nullopt), QStringLiteral("-----"));
    EXPECT_EQ(CzasTrwania(3000), QStringLiteral("50h00m"));
    // CzasDnia takes a fraction of a day instead of minutes, and writes a colon and unpadded
    // minutes.
    EXPECT_EQ(stanfloty::CzasDnia(125.0 / 1440), QStringLiteral("2h:5m"));
    EXPECT_TRUE(stanfloty::CzasDnia(std::nullopt).isEmpty());
    EXPECT_TRUE(stanfloty::DataCzas(0).isEmpty());

    TDriverInfo d;
    // The duration is shown for a logged-in driver only, and a length of 0 drops the brackets
    // altogether; a logged-out driver keeps the name of the activity without its length.
    d.Czynnosc = 3;
    d.DlugoscCzynnosci = 65;
    d.Zalogowany = 1;
    EXPECT_EQ(stanfloty::TekstCzynnosci(d), QStringLiteral("Jazda (1h05m)"));
    d.Zalogowany = 0;
    EXPECT_EQ(stanfloty::TekstCzynnosci(d), QStringLiteral("Wylogowany (Jazda)"));
    d.Zalogowany = 1;
    d.Czynnosc = 1;
    d.DlugoscCzynnosci = 0;
    EXPECT_EQ(stanfloty::TekstCzynnosci(d), QStringLiteral("Dyspozycyjność"));

    // the vehicle grid: distance 0 and -1, fuel 0 and 57, work time 125 and -1
    Fixture f;
    TStanFlotyLogika l(f.uslugi(), Fixture::uslugiWierszy());
    l.FormCreate(Fixture::pojazdy());
    TModelPojazdowStanu m(l);
    // Checks the model's consistency for as long as it lives, so the changes below are checked as
    // well.
    QAbstractItemModelTester tester(&m);
    using M = TModelPojazdowStanu;
    TRekPojazdStanu &w = l.Pojazdy.Wiersz(0);
    EXPECT_EQ(w.IdPojazdu, 1) << "sorted by vehicle id";
    // The row is changed directly and the model is not told, yet displayText shows the new values,
    // because it reads the row at each call. Here 0 is a real value, while -1 means none: blank
    // for the distance, dashes for the work time.
    w.Dystans = 0;
    w.CzasPracy = 125;
    EXPECT_EQ(m.displayText(0, M::CIV_DISTANCE), QStringLiteral("0"));
    EXPECT_EQ(m.displayText(0, M::CIV_WORK_TIME), QStringLiteral("2h05m"));
    w.Dystans = -1;
    w.CzasPracy = -1;
    EXPECT_TRUE(m.displayText(0, M::CIV_DISTANCE).isEmpty());
    EXPECT_EQ(m.displayText(0, M::CIV_WORK_TIME), QStringLiteral("----"));
    TStanPojazdu e;
    e.Stan.UstawIdZdarzenia(1);
    e.Stan.UstawCzasOdbioru(kTeraz);
    e.Stan.UstawStan2(1);
    e.Stan.UstawPredkosc(0);
    l.NowyStanPojazdu(1, e);
    // No fuel has been set in this state, so its cell is blank, whereas a speed of 0 is shown as a
    // value.
    EXPECT_TRUE(m.displayText(0, M::CIV_FUEL).isEmpty());
    EXPECT_EQ(m.displayText(0, M::CIV_SPEED), QStringLiteral("0km/h"));
    e.Stan.UstawPaliwoBDZ(57);
    l.NowyStanPojazdu(1, e);
    EXPECT_EQ(m.displayText(0, M::CIV_FUEL), QStringLiteral("57.0L"));
    EXPECT_EQ(m.displayText(0, M::CIV_STATUS), QStringLiteral("Aktywność"));
    EXPECT_EQ(m.cellColours(0, M::CIV_STATUS).background, velmo::kolorRGB(195, 228, 156));
    EXPECT_EQ(m.columnCount(), 22);
    EXPECT_EQ(QString::fromLatin1(M::NazwaKolumny(M::CIV_CAT_4)), QStringLiteral("CIV_CAT_4"));
}

TEST(NW_StanFloty, DriverPassTimingAndWhoIsAdded)
{
    velmo::test::TempProgramFolder dir;
    Fixture f;
    const TDateTime wczoraj = std::floor(kTeraz) - 1;
    // Yesterday's midnight is the limit and belongs to the accepted range: driver 6 starts exactly
    // on it and is added, driver 8 starts 0.01 of a day earlier, about 14 minutes, and is not.
    f.stany = {stan(7, 10, kTeraz - 0.2), stan(8, 20, wczoraj - 0.01), stan(9, 990, kTeraz - 0.1),
               stan(6, 30, wczoraj)};
    TStanFlotyLogika l(f.uslugi(), Fixture::uslugiWierszy());
    l.FormCreate(Fixture::pojazdy());
    TModelKierowcowStanu m(l);
    QAbstractItemModelTester tester(&m);
    l.FormShow();
    int przebiegi = 0;
    QObject::connect(&l, &TStanFlotyLogika::kierowcyDodani, [&] { ++przebiegi; });
    std::vector<int> sekundy;
    // Each turn stands for one second; the timer's handler is called directly, so no real time
    // passes.
    for (int s = 1; s <= 130; ++s) {
        const std::size_t przed = l.Kierowcy.size();
        l.RefreshTimerTimer({});
        // The first pass shows by the drivers it adds. Later passes add nobody, so they are
        // recognised by the counter being back at 0, which is trusted only after second 6.
        if (l.Kierowcy.size() != przed || (s > 6 && l.LicznikKierowcow == 0))
            sekundy.push_back(s);
    }
    // 6 + 61 = 67 and 67 + 61 = 128; the next pass would fall at 189, beyond the loop.
    EXPECT_EQ(sekundy, (std::vector<int>{6, 67, 128})) << "6 s after showing, then every 61 s";

    // 8: day start before yesterday 00:00; 9: a vehicle the window does not have
    ASSERT_EQ(l.Kierowcy.size(), 2u);
    // The drivers stand in ascending order of id although the state of 7 came first, so row 1 of
    // the model is driver 7.
    EXPECT_EQ(l.Kierowcy[0]->IdKierowcy, 6);
    EXPECT_EQ(l.Kierowcy[1]->IdKierowcy, 7);
    const TDriverInfo &d = *l.Kierowca(7);
    EXPECT_EQ(d.Imie, QStringLiteral("Nowak"));
    EXPECT_EQ(d.Nazwisko, QStringLiteral("Jan7"));
    EXPECT_EQ(d.IdPojazdu, 1);
    EXPECT_EQ(d.NazwaPojazdu, QStringLiteral("P1"));
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.displayText(1, TModelKierowcowStanu::CID_DRIDE), QStringLiteral("2h:5m"));
    EXPECT_EQ(m.displayText(1, TModelKierowcowStanu::CID_DWORK), QStringLiteral("1h:5m"));
    // Under an hour the hours are left out: 5 minutes give "5m", not "0h:5m".
    EXPECT_EQ(m.displayText(1, TModelKierowcowStanu::CID_DAVAIL), QStringLiteral("5m"));
    // The state says activity 3, but kierowcyWPojezdzie returns zeros for each vehicle, so nobody
    // counts as logged in.
    EXPECT_EQ(m.displayText(1, TModelKierowcowStanu::CID_ACTIVITY),
              QStringLiteral("Wylogowany (Jazda)"));
    EXPECT_EQ(m.displayText(1, TModelKierowcowStanu::CID_PREV_WRIDE), QStringLiteral("0h00m"))
            << "analysed from an empty cache";

    // a driver already added stays and keeps being updated, even with an old day start; a state
    // with last SN 0 keeps the earlier vehicle
    f.stany = {stan(7, 0, wczoraj - 3, 0)};
    l.OdswiezKierowcow();
    // Driver 6 has no state in this pass at all and stays in the list too.
    ASSERT_EQ(l.Kierowcy.size(), 2u);
    EXPECT_EQ(l.Kierowca(7)->IdPojazdu, 1);
    EXPECT_EQ(l.Kierowca(7)->NazwaPojazdu, QStringLiteral("P1"));
    EXPECT_EQ(l.Kierowca(7)->Czynnosc, 0);
    EXPECT_DOUBLE_EQ(l.Kierowca(7)->StartDnia, wczoraj - 3);
    // The signal came once over the three timed passes and the direct one: it is sent when a pass
    // adds drivers, not at each pass.
    EXPECT_EQ(przebiegi, 1);
}

TEST(NW_StanFloty, OneTachographRequestAtATimeAndItsAnalysis)
{
    velmo::test::TempProgramFolder dir;
    Fixture f;
    // Monday of the week before kTeraz, the earliest day that counts for the request.
    const TDateTime start = velmo::fromQDate(QDate(2026, 3, 2));
    // Vehicle 2 was last seen on 20 February, before the limit, and drops out. Vehicle 3, seen on
    // the limit itself, stays, so the request names the serial numbers 10 and 30.
    f.karty[7] = {{1, QStringLiteral("2026-03-05")}, {2, QStringLiteral("2026-02-20")},
                  {3, QStringLiteral("2026-03-02")}};
    f.stany = {stan(7, 10, kTeraz - 0.2)};
    TStanFlotyLogika l(f.uslugi(), Fixture::uslugiWierszy());
    l.FormCreate(Fixture::pojazdy());
    QList<QByteArray> wyslane;
    l.Tacho.Post = [&](const QString &, const QByteArray &body) {
        // The 4 skips the tag "<SN>" itself, so that the text between the tags is kept.
        const qsizetype a = body.indexOf("<SN>") + 4;
        wyslane << body.mid(a, body.indexOf("</SN>") - a);
        velmo::HttpResult r;
        return r; // the request fails: the analysis works on what the cache holds
    };
    // the cache of vehicle 10 holds his previous week's driving
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("CacheDT")));
    TTachoActivityRecord r;
    // Monday 9 March, 06:00. The day in the file name below is the same int(start) + 7, and the
    // serial number 10 matches too, so the analysis finds the record.
    r.UstawCzas(start + 7 + 0.25);
    r.UstawSN(10);
    r.UstawSlot(1, 3, 2400, 7);
    QFile plik(velmo::tacho::PlikDnia(dir.path(), 10, int(start) + 7));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write(reinterpret_cast<const char *>(r.bajty.data()), 48);
    // Closed before the analysis starts, as buffered bytes might not be in the file yet.
    plik.close();

    l.OdswiezKierowcow();
    // The flag is still set when the pass returns: the request goes on in the background and ends
    // through the event loop.
    EXPECT_TRUE(l.ZapytanieTacho);
    ASSERT_FALSE(f.etykiety.isEmpty());
    EXPECT_EQ(f.etykiety[0], QStringLiteral("Pobieram dodatkowe dane "));
    // a second pass while it runs starts nothing
    f.stany.push_back(stan(6, 20, kTeraz - 0.1));
    l.OdswiezKierowcow();
    // Driver 6 has joined the list by now, but the queue of the running job must not change under
    // it.
    EXPECT_EQ(l.Kolejka, std::vector<std::int32_t>{7});
    czekaj(l);
    ASSERT_FALSE(l.ZapytanieTacho);
    ASSERT_EQ(wyslane.size(), 1);
    EXPECT_EQ(wyslane[0], QByteArray("10,30")) << "the vehicles seen since Monday of last week";
    EXPECT_TRUE(f.etykiety.last().isEmpty()) << "the label hidden at the end";
    // The last label is the empty one, so the progress text with its first dot stands just before
    // it.
    EXPECT_EQ(f.etykiety[f.etykiety.size() - 2], QStringLiteral("Pobieram dodatkowe dane ."));
    const TDriverInfo &d = *l.Kierowca(7);
    EXPECT_EQ(d.Przeanalizowany, 1);
    // The value comes from the cache file, since the request itself failed. Driver 6 was not in
    // the queue and is not marked as analysed yet.
    EXPECT_EQ(d.JazdaPoprzedniegoTygodnia, 2400);
    EXPECT_EQ(l.Kierowca(6)->Przeanalizowany, 0);
    // The service's records are released once the analysis has used them.
    EXPECT_TRUE(l.Tacho.Rekordy().empty());

    // the next pass queues the driver added meanwhile
    l.OdswiezKierowcow();
    // Driver 7 is analysed already and is not queued again.
    EXPECT_EQ(l.Kolejka, std::vector<std::int32_t>{6});
    czekaj(l);
    // Driver 6 has no entries in karty and still ends as analysed, so he does not block the queue.
    EXPECT_EQ(l.Kierowca(6)->Przeanalizowany, 1);
}
