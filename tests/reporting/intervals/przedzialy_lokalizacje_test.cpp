// The addresses of the interval ends by each source: the local store's full line, the map
// server's and the outside program's "full line (region)" at home and "country: full line"
// abroad, two requests a row in row order, and the locations that stay where an answer brings
// no address or the outside program is not there.
#include "core/Oglowny.h"
#include "reporting/intervals/EV_RPrzedz_Lokalizacje.h"
#include "reporting/intervals/IntervalTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace EV_RPrzedz;

namespace {

// Each row points straight into zdarzenia, so that vector must stay as it is for as long as the
// rows are used.
struct Wiersze
{
    std::vector<TRekZdarzenie> zdarzenia;
    ListaPrzedzialow rows;
    // two rows: 19.1 -> 19.2 and 19.3 -> 19.4 degrees east
    Wiersze()
    {
        // Event i gets longitude 19.1 + 0.1 * i and latitude 50 + i, so a longitude alone names
        // its position: 19.3 belongs to event 2 at latitude 52.
        for (int i = 0; i < 4; ++i) {
            TRekZdarzenie r = velmo::test::event(46000 + i * 0.1);
            r.UstawDlugosc(19.1 + 0.1 * i);
            r.UstawSzerokosc(50.0 + i);
            zdarzenia.push_back(r);
        }
        // A second loop, because push_back may move the events to new memory; an address taken
        // while the vector still grew could dangle.
        for (int i = 0; i < 2; ++i) {
            auto p = std::make_unique<TRekPrzedzial>();
            // Row 0 spans events 0 and 1, row 1 spans events 2 and 3.
            p->ZdarzeniePoczatku = &zdarzenia[std::size_t(2 * i)];
            p->ZdarzenieKonca = &zdarzenia[std::size_t(2 * i + 1)];
            // A different text for each row and end, so that a location left alone can be told
            // from one filled from an answer.
            p->PolozeniePoczatku = QStringLiteral("start %1").arg(i);
            p->PolozenieKonca = QStringLiteral("koniec %1").arg(i);
            rows.push_back(std::move(p));
        }
    }
    // Flattens the rows to start 0, end 0, start 1, end 1, the order the expected lists are
    // written in.
    QStringList polozenia() const
    {
        QStringList l;
        for (const auto &r : rows)
            l << r->PolozeniePoczatku << r->PolozenieKonca;
        return l;
    }
};

// An answer by the longitude: the first position at home, the second abroad, the third without
// an address, the fourth at home without a region.
TRekAdresPozycji adres(double dl)
{
    TRekAdresPozycji a;
    // Turns the longitude back into the event's index. 19.3 - 19.1 is not exactly 0.2 in binary,
    // so cutting the product off could give 1 where rounding gives 2.
    const int i = int(std::lround((dl - 19.1) * 10));
    if (i == 0) {
        a.Kraj = QStringLiteral("Polska");
        a.Wojewodztwo = QStringLiteral("śląskie");
        a.PelnyAdres = QStringLiteral("Katowice, Mariacka 1");
    } else if (i == 1) {
        a.Kraj = QStringLiteral("Czechy");
        a.PelnyAdres = QStringLiteral("Ostrava, Nádražní 2");
    } else if (i == 3) {
        // No region here, so the expected text is the bare address without brackets.
        a.Kraj = QStringLiteral("Polska");
        a.PelnyAdres = QStringLiteral("Kraków, Floriańska 3");
    }
    // Index 2 matches no branch and returns the record as constructed; its row must keep "start
    // 1".
    return a;
}

} // namespace

TEST(PrzedzOknoAdresy, EachSourceGivesItsTextsAndAnEmptyAnswerLeavesTheLocation)
{
    velmo::test::ScopedScriptedUi ui;
    const QString slaskie = QString::fromUtf8("Katowice, Mariacka 1 (śląskie)");
    const QString ostrava = QString::fromUtf8("Czechy: Ostrava, Nádražní 2");
    const QString krakow = QString::fromUtf8("Kraków, Floriańska 3");
    struct Case
    {
        const char *what;
        ZrodloAdresow zrodlo;
        QStringList expected;
    };
    const std::vector<Case> cases = {
            // the store's full line as it is (it names a foreign country itself)
            {"local store",
             ZrodloAdresow::MagazynLokalny,
             {QString::fromUtf8("Katowice, Mariacka 1"), QString::fromUtf8("Ostrava, Nádražní 2"),
              QStringLiteral("start 1"), krakow}},
            {"map server",
             ZrodloAdresow::SerwerMapy,
             {slaskie, ostrava, QStringLiteral("start 1"), krakow}},
            {"outside program",
             ZrodloAdresow::ProgramZewnetrzny,
             {slaskie, ostrava, QStringLiteral("start 1"), krakow}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // New rows for each source, since a lookup overwrites the locations.
        Wiersze w;
        TUslugiAdresow u;
        // All three services write here, so asking a second source as well would push the count
        // above four.
        std::vector<double> pytane;
        // The local store is asked for one position at a time; the other two get the whole list
        // and fill their answers into it.
        u.Magazyn = [&](double dl, double) {
            pytane.push_back(dl);
            return adres(dl);
        };
        u.SerwerMapy = [&](std::vector<TRekZapytanieAdresu> &l) {
            for (TRekZapytanieAdresu &z : l) {
                pytane.push_back(z.Dlugosc);
                // Ties the latitude to its longitude: 19.3 must come with 50 + 2 = 52, so
                // coordinates mixed up between two events are noticed.
                EXPECT_NEAR(z.Szerokosc, 50.0 + (z.Dlugosc - 19.1) * 10, 1e-9);
                z.Adres = adres(z.Dlugosc);
            }
            return 0;
        };
        u.ProgramZewnetrzny = [&](std::vector<TRekZadanieAdresu> &l) {
            for (TRekZadanieAdresu &z : l) {
                pytane.push_back(z.Dlugosc);
                const TRekAdresPozycji a = adres(z.Dlugosc);
                // The outside program answers in numbered parts; the first is read as the country
                // and the second as the region, which the texts "(śląskie)" and "Czechy:" depend
                // on.
                z.Czesc1 = a.Kraj;
                z.Czesc2 = a.Wojewodztwo;
                z.PelnyAdres = a.PelnyAdres;
            }
            return true;
        };
        // One of the four positions gets no address, and the run still counts as carried out.
        EXPECT_EQ(WyznaczLokalizacje(w.rows, c.zrodlo, u), WynikLokalizacji::Wyznaczono);
        EXPECT_EQ(w.polozenia(), c.expected);
        // Stops the test on a wrong count, as the loop below indexes four entries.
        ASSERT_EQ(pytane.size(), 4u) << "two requests a row, start before end";
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(pytane[std::size_t(i)], 19.1 + 0.1 * i, 1e-9);
        // The progress window is expected once for the local store and the map server, and not at
        // all for the outside program. This is also what tells the last two cases apart, since
        // their texts are equal.
        EXPECT_EQ(ui->callsOf(QStringLiteral("progressShow")).size(),
                  c.zrodlo == ZrodloAdresow::ProgramZewnetrzny ? 0 : 1);
        // Drops the recorded calls, so the next source is counted from zero.
        ui->clear();
    }
}

TEST(PrzedzOknoAdresy, AFailedLookupOrAMissingProgramChangesNothing)
{
    velmo::test::ScopedScriptedUi ui;
    Wiersze w;
    const QStringList przed = w.polozenia();
    TUslugiAdresow u;
    u.SerwerMapy = [](std::vector<TRekZapytanieAdresu> &) {
        return 6; // a pause: nothing decoded
    };
    u.ProgramZewnetrzny = [](std::vector<TRekZadanieAdresu> &) {
        return false;
    };
    // A failed map answer has no result of its own; only the unchanged texts show that nothing
    // came. A missing outside program is reported by its own value.
    EXPECT_EQ(WyznaczLokalizacje(w.rows, ZrodloAdresow::SerwerMapy, u),
              WynikLokalizacji::Wyznaczono);
    EXPECT_EQ(w.polozenia(), przed);
    EXPECT_EQ(WyznaczLokalizacje(w.rows, ZrodloAdresow::ProgramZewnetrzny, u),
              WynikLokalizacji::BrakProgramuZewnetrznego);
    EXPECT_EQ(w.polozenia(), przed);
    // the waiting window came and went
    EXPECT_EQ(ui->callsOf(QStringLiteral("progressShow")).size(), 1);
    // Both counts cover the two lookups together: the map server opened the window once and closed
    // it despite the failure, and the outside program added none.
    EXPECT_EQ(ui->callsOf(QStringLiteral("progressHide")).size(), 1);
}

TEST(PrzedzOknoAdresy, TheSourceByTheAdvancedOptions)
{
    Toglowny g;
    // The function under test takes no arguments, so the options reach it through this global
    // pointer.
    oglowny = &g;
    struct Case
    {
        bool fast, mapServer;
        ZrodloAdresow expected;
    };
    // All four combinations: the fast setting wins whatever the map server setting says, and the
    // outside program is left for when both are off.
    for (const Case &c : {Case{true, false, ZrodloAdresow::MagazynLokalny},
                          Case{true, true, ZrodloAdresow::MagazynLokalny},
                          Case{false, true, ZrodloAdresow::SerwerMapy},
                          Case{false, false, ZrodloAdresow::ProgramZewnetrzny}}) {
        g.OpcjeZaaw.setFastAdr(c.fast);
        g.OpcjeZaaw.setAdrMC(c.mapServer);
        EXPECT_EQ(ZrodloAdresowLokalizacji(), c.expected) << c.fast << c.mapServer;
    }
    // g is destroyed at the end of the test, so the global must not go on pointing at it.
    oglowny = nullptr;
}
