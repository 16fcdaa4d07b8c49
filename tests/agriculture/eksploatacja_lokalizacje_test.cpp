// The location completion of the machine-operation report's rows: the local store's line, the
// map server's texts at home and abroad, one request per distinct time, rows of kind 201 left
// alone, nothing without "Pozycję", the stop flag, and the worker: a new run stops the one
// before and its late texts never arrive.
#include "agriculture/Qarn_EV_RaportOgRolnictwoLokalizacje.h"

#include "support/TestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>

using namespace Qarn_ROgRol_Lokalizacje;

namespace {

// Fields other than these three keep their defaults, so the cases can vary country, address line
// and region alone.
TRekAdresPozycji ekLokAdres(const QString &kraj, const QString &linia, const QString &region)
{
    TRekAdresPozycji a;
    a.Kraj = kraj;
    a.PelnyAdres = linia;
    a.Wojewodztwo = region;
    return a;
}

// The map server stand-in: the address of a request by its longitude, each request logged.
struct EkLokSerwer
{
    // Filled by the lambda that zrodla() hands out, which holds a pointer to this object; the
    // object must therefore outlive each run that uses those sources.
    std::vector<TRekZapytanieAdresu> log;
    TZrodla zrodla()
    {
        TZrodla z;
        z.TrybAdresow = TZrodla::SerwerMap;
        // The answers are written into the passed list in place. Longitude 21.0 would also satisfy
        // the test for more than 0, so the test for more than 20 has to come first. At 0 or below
        // the address stays as it came. The house number is the whole part of the latitude: 50
        // gives "Długa 50".
        z.Dekoduj = [this](std::vector<TRekZapytanieAdresu> &l) {
            for (TRekZapytanieAdresu &r : l) {
                log.push_back(r);
                if (r.Dlugosc > 20)
                    r.Adres = ekLokAdres(QStringLiteral("Niemcy"), QStringLiteral("Berlin, Hauptstr."),
                                         QStringLiteral("Berlin"));
                else if (r.Dlugosc > 0)
                    r.Adres = ekLokAdres(QStringLiteral("Polska"),
                                         QStringLiteral("Kraków, Długa %1").arg(int(r.Szerokosc)),
                                         QStringLiteral("małopolskie"));
            }
            return 0;
        };
        return z;
    }
};

} // namespace

TEST(EksploatacjaLokalizacje, TextsOfTheLocalStoreAndTheMapServer)
{
    // Well over the limit of 180. For a home address the server text would run to 304 characters
    // with " (r)" added, so the expected 180 plain x's mean that the cut comes after the region is
    // appended and takes it away.
    const QString dluga(300, u'x');
    struct Case
    {
        const char *what;
        TRekAdresPozycji a;
        QString magazyn, serwer;
    };
    // The store text turns "#" into a comma and a space and drops country and region; the server
    // text keeps "#". At home it adds the region in brackets, abroad it puts the country in front.
    // An empty country counts as abroad, which is why an empty address yields ": ".
    for (const Case &c : {
                 Case{"home", ekLokAdres(QStringLiteral("Polska"), QStringLiteral("Kraków#Długa 5"),
                                         QStringLiteral("małopolskie")),
                      QStringLiteral("Kraków, Długa 5"),
                      QStringLiteral("Kraków#Długa 5 (małopolskie)")},
                 Case{"abroad", ekLokAdres(QStringLiteral("Niemcy"), QStringLiteral("Berlin"), {}),
                      QStringLiteral("Berlin"), QStringLiteral("Niemcy: Berlin")},
                 Case{"empty address", {}, QString(), QStringLiteral(": ")},
                 Case{"cut to 180", ekLokAdres(QStringLiteral("Polska"), dluga, QStringLiteral("r")),
                      dluga.left(180), dluga.left(180)},
         }) {
        EXPECT_EQ(TekstZMagazynu(c.a), c.magazyn) << c.what;
        EXPECT_EQ(TekstZSerwera(c.a), c.serwer) << c.what;
    }
}

TEST(EksploatacjaLokalizacje, OneRequestPerDistinctTimeAndKind201Untouched)
{
    // Each row is time, latitude, longitude and kind. Rows sharing a time also share the place, so
    // one answer can serve them both even though their kinds differ.
    const std::vector<TPozycja> w{{100, 50, 19.9, 1}, {100, 50, 19.9, 2}, {101, 51, 19.9, 201},
                                  {102, 52, 21.0, 1}, {102, 52, 21.0, 3}, {103, 53, 19.9, 1}};
    EkLokSerwer s;
    const std::atomic<bool> stop{false};
    const auto t = UzupelnijLokalizacje(w, s.zrodla(), true, stop);
    ASSERT_EQ(t.size(), w.size());
    // Six rows hold four times, but 101 occurs just on the row of kind 201 and so is not asked
    // about.
    EXPECT_EQ(s.log.size(), 3u) << "times 100, 102 and 103";
    EXPECT_EQ(t[0], QStringLiteral("Kraków, Długa 50 (małopolskie)"));
    EXPECT_EQ(t[1], t[0]);
    // No value means "leave the row's text alone", which is different from an empty text.
    EXPECT_FALSE(t[2].has_value());
    EXPECT_EQ(t[3], QStringLiteral("Niemcy: Berlin, Hauptstr."));
    EXPECT_EQ(t[4], t[3]);
    EXPECT_EQ(t[5], QStringLiteral("Kraków, Długa 53 (małopolskie)"));
}

TEST(EksploatacjaLokalizacje, LocalStoreOptionAndOutsideMap)
{
    const std::vector<TPozycja> w{{100, 50, 19.9, 1}, {101, 51, 19.9, 201}};
    const std::atomic<bool> stop{false};
    TZrodla lokalny;
    int pytania = 0;
    // The counter is captured by reference and keeps its value between runs, so the later check
    // for 1 means that the second run added no question.
    lokalny.Lokalny = [&pytania](double, double) {
        ++pytania;
        return ekLokAdres(QStringLiteral("Polska"), QStringLiteral("A#B"), QString());
    };
    auto t = UzupelnijLokalizacje(w, lokalny, true, stop);
    EXPECT_EQ(t[0], QStringLiteral("A, B"));
    EXPECT_FALSE(t[1].has_value());
    EXPECT_EQ(pytania, 1);
    // without "Pozycję" nothing is asked
    t = UzupelnijLokalizacje(w, lokalny, false, stop);
    EXPECT_FALSE(t[0].has_value());
    EXPECT_EQ(pytania, 1);
    // the outside map program leaves the texts as they are
    TZrodla zew;
    // No lookup function is set here, so this mode has to return before it would need one.
    zew.TrybAdresow = TZrodla::MapaZewnetrzna;
    t = UzupelnijLokalizacje(w, zew, true, stop);
    EXPECT_FALSE(t[0].has_value());
    // a stop before the run leaves every row
    const std::atomic<bool> zatrzymany{true};
    // Row 0 got "A, B" from the same source above, so its missing value here comes from the flag
    // alone.
    t = UzupelnijLokalizacje(w, lokalny, true, zatrzymany);
    EXPECT_FALSE(t[0].has_value());
}

TEST(EksploatacjaLokalizacje, ANewRunStopsTheOneBeforeAndItsTextsNeverArrive)
{
    TUzupelnianieLokalizacji r;
    std::vector<std::int64_t> dostarczone;
    // Written on the worker's thread and read on the test's, hence atomic.
    std::atomic<bool> pierwszyTrwa{false}, pierwszyZatrzymany{false};
    r.Uruchom(
            1,
            [&](const std::atomic<bool> &stop) {
                pierwszyTrwa = true;
                // This work ends only when the stop flag is raised, so the first run cannot finish
                // by itself and deliver in the ordinary way.
                while (!stop)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                pierwszyZatrzymany = true;
                return TUzupelnianieLokalizacji::TTeksty{QStringLiteral("spóźniony")};
            },
            [&](std::int64_t n, const TUzupelnianieLokalizacji::TTeksty &) {
                dostarczone.push_back(n);
            });
    // The first work must really be running before the second start; otherwise it could be stopped
    // before its function sets either flag.
    ASSERT_TRUE(velmo::test::waitFor([&] { return pierwszyTrwa.load(); }, 5000));
    r.Uruchom(
            2, [](const std::atomic<bool> &) { return TUzupelnianieLokalizacji::TTeksty{QStringLiteral("nowy")}; },
            [&](std::int64_t n, const TUzupelnianieLokalizacji::TTeksty &t) {
                dostarczone.push_back(n);
                EXPECT_EQ(t.front(), QStringLiteral("nowy"));
            });
    // Checked straight after the second start, without waiting: Uruchom has to let the old work
    // end before it returns, not just raise its flag.
    EXPECT_TRUE(pierwszyZatrzymany);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return !dostarczone.empty(); }, 5000));
    // One more round of events gives a late delivery of run 1 the chance to show up beside the 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(dostarczone, (std::vector<std::int64_t>{2}));

    // stopped after it finished but before its texts were handed over: nothing arrives
    dostarczone.clear();
    r.Uruchom(
            3, [](const std::atomic<bool> &) { return TUzupelnianieLokalizacji::TTeksty{}; },
            [&](std::int64_t n, const TUzupelnianieLokalizacji::TTeksty &) { dostarczone.push_back(n); });
    // Waits for the end of the work without handing over its texts, so that Zatrzymaj meets a
    // finished run with a delivery still pending.
    ASSERT_TRUE(velmo::test::waitFor([&] { return !r.Pracuje(); }, 5000));
    r.Zatrzymaj();
    // Without this round the list would be empty even if the pending delivery had not been
    // cancelled.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dostarczone.empty());
}
