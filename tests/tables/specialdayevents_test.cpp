// The special-day marking of a vehicle's event list, and the operation report's reading marking
// its events through it.
#include "events/EV_Odczyt.h"
#include "reporting/operation/EV_ROgol_Odczyt.h"
#include "tables/SpecialDayRows.h"

#include "core/Cp1250.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using R = TRekZdarzenie;

namespace {

constexpr double kDay = 46090; // 2026-03-09

// Names are handed out from the front of the list. When they run out, the remaining events stay
// without a period name, and with no names at all the whole list does.
std::vector<R> events(std::initializer_list<const char *> names = {})
{
    // two events a day over four days, each with the device's period name when given
    std::vector<R> list;
    auto name = names.begin();
    for (int i = 0; i < 8; ++i) {
        R r;
        r.UstawSN(4711);
        // The integer division gives the day and the remainder the time, 06:00 or 18:00: event 5
        // falls on kDay + 2.75.
        r.UstawCzas(kDay + i / 2 + (i % 2 ? 0.75 : 0.25));
        if (name != names.end())
            r.UstawNazwaOkresu(*name++);
        list.push_back(r);
    }
    return list;
}

// The event holds its period name as code-page bytes, so it is converted before it is compared
// with a QString.
QString name(const R &r)
{
    return velmo::fromCp1250(r.NazwaOkresu());
}

} // namespace

// A definition with SN 1 applies to every vehicle, any other only to the vehicle with that SN.
// Once one applies, the days it does not cover become "Standard"; when none does, the names stay
// untouched.
TEST(StatDniSpecjalne, EventsOfAMarkedDayGetItsGroupAndTheOthersStandard)
{
    struct Case
    {
        const char *what;
        std::vector<glowny::TDzienSpecjalny> dni;
        std::int32_t sn;
        std::vector<const char *> expected; // per day
    };
    // The fraction of a definition's date is ignored: kDay + 1.4 is 09:36, yet the 06:00 event of
    // that day is marked too. A length of 2 from kDay + 2 covers the last two days.
    const std::vector<Case> cases = {
            {"one day for everyone",
             {{1, kDay + 1.4, 1, 255, 65280, "Święto", "Wolne"}},
             4711,
             {"Standard", "Święto: Wolne", "Standard", "Standard"}},
            {"the vehicle's own two days",
             {{4711, kDay + 2, 2, 255, 65280, "Serwis", "Przegląd"}},
             4711,
             {"Standard", "Standard", "Serwis: Przegląd", "Serwis: Przegląd"}},
            {"another vehicle's day marks nothing",
             {{12, kDay + 1, 1, 1, 2, "Serwis", "x"}},
             4711,
             {"", "", "", ""}},
            {"no special days", {}, 4711, {"", "", "", ""}},
    };
    for (const Case &c : cases) {
        // OznaczDni changes the events in place, so each case needs a fresh list.
        auto list = events();
        glowny::OznaczDni(c.dni, c.sn, list);
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(name(list[i]), QString::fromUtf8(c.expected[i / 2])) << c.what << " " << i;
    }
}

TEST(StatDniSpecjalne, ColoursDevicePeriodsAndTheChangeMark)
{
    // the device's own period names stay; "Niezdefiniowany" counts as none
    auto list = events({"Niezdefiniowany", "Niezdefiniowany", "Nocna", "Nocna"});
    glowny::OznaczDni({{1, kDay + 3, 1, 255, 65280, "Święto", "Wolne"}}, 4711, list);
    EXPECT_EQ(name(list[0]), "Standard");
    EXPECT_EQ(list[0].KolorNapisuOkresu(), 0);
    EXPECT_EQ(list[0].KolorOkresu(), 16777215);
    EXPECT_EQ(name(list[2]), "Nocna");
    EXPECT_EQ(name(list[4]), "Standard");
    EXPECT_EQ(name(list[6]), QStringLiteral("Święto: Wolne"));
    EXPECT_EQ(list[6].KolorNapisuOkresu(), 255);
    EXPECT_EQ(list[6].KolorOkresu(), 65280);
    // The mark is set where the name differs from the event before: Standard to Nocna at 2, back
    // to Standard at 4, and the holiday at 6. The first event has nothing before it and stays
    // unmarked.
    const std::vector<bool> change = {false, false, true, false, true, false, true, false};
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].Flaga1(R::F1_ZmianaOkresu), change[i]) << i;

    std::vector<R> none;
    glowny::OznaczDni({{1, kDay, 1, 1, 1, "a", "b"}}, 4711, none);
    EXPECT_TRUE(none.empty());
}

// The definition goes in as a file and must come out as names on the events that the report reads.
// The stored events have no names of their own.
TEST(StatDniSpecjalne, TheOperationReportsReadingMarksTheEventsFromTheTable)
{
    velmo::test::TempProgramFolder dir;
    const QByteArray block
            = "\r\n<DZIENSPC>\r\n\t<SN>1</SN>\r\n\t<DATA>2026-03-10 "
              "00:00:00</DATA>\r\n\t<XID>5</XID>"
              "\r\n\t<S_TYP>"
              + velmo::toCp1250(QStringLiteral("Święto"))
              + "</S_TYP>\r\n\t<S_RDJ>x</S_RDJ>\r\n\t<I_ILD>1</I_ILD>\r\n\t<I_KLN>9</I_KLN>\r\n\t"
                "<I_KLT>8</I_KLT>\r\n</DZIENSPC>";
    ASSERT_TRUE(dir.write("BazyXML/DniSpec.xml", block));

    TOEV_Odczyt reader;
    // Stores the events for a range wider than the one asked for below, so the whole reading lies
    // inside it.
    ASSERT_TRUE(
            reader.ZapiszDoCache(4711, events(), std::int64_t(kDay) - 3, std::int64_t(kDay) + 6));
    velmo::OperationReportOptions opcje;
    EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
    EV_ROgol_Odczyt::TStanyOdczytuPojazdow stany;
    EV_ROgol_Odczyt::TParametryOdczytu p;
    // The report knows the vehicle by identifier 12, while the events are stored under 4711.
    // SNPojazdu below makes the link, and the reading returns the SN it found.
    p.IdPojazdu = 12;
    p.Od = kDay;
    p.Do = kDay + 3.99;
    p.BezCacheMetadanych = true;
    p.SNPojazdu = [](std::int32_t) {
        return 4711;
    };
    // Does nothing, so the events reach the check without any change from virtual inputs.
    p.PrzetworzWejsciaWirtualne = [](std::int32_t, EV_ROgol_Odczyt::ListaZdarzen &) {
    };
    ASSERT_EQ(EV_ROgol_Odczyt::WczytajIFiltrujZdarzenia(reader, stany, opcje, p), 4711);
    int holiday = 0, standard = 0;
    for (const R &r : reader.Zdarzenia) {
        const int day = int(std::floor(r.Czas()));
        // the period's boundary events take the name of the event they are inserted before
        if (r.Flaga1(R::F1_PoczatekOkresu) || r.Flaga1(R::F1_KoniecOkresu))
            continue;
        if (name(r) == QStringLiteral("Święto: x")) {
            ++holiday;
            EXPECT_EQ(day, int(kDay) + 1);
        } else {
            ++standard;
            EXPECT_EQ(name(r), "Standard");
        }
    }
    // Lower limits only, as the reading may insert or leave out events; what matters is that both
    // kinds occur.
    EXPECT_GE(holiday, 1);
    EXPECT_GE(standard, 2);
}
