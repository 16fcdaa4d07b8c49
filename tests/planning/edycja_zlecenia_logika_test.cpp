// The order editor's pure parts: the choice of the newest stage-type set, the reading of a set
// document with its limits, the vehicle's icon text and current-state info, and the time axis of
// the "Etapy" page.
#include "core/DateTime.h"
#include "core/PoleLE.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/PomoceEVDane.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "server/StanyPojazdow.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace velmo::zlecenia;

namespace {

// Turns bare file names into listing lines of the form "folder;file", so the cases can concentrate
// on the names.
QList<QByteArray> listing(std::initializer_list<const char *> files)
{
    QList<QByteArray> l;
    for (const char *f : files)
        l << QByteArray("ZleceniaZestawy;") + f;
    return l;
}

TDateTime day(int y, int m, int d)
{
    return velmo::fromQDate(QDate(y, m, d));
}

} // namespace

TEST(EdycjaZleceniaZestaw, TheNewestSetIsTheHighestVersionBeforeTheFirstDash)
{
    struct Case
    {
        const char *what;
        QList<QByteArray> lines;
        // Position in the listing, or -1 when nothing is listed. It can be valid while the version
        // is absent: with no version above 0 the first line is still chosen.
        int index;
        std::optional<int> version;
    };
    // A later line wins only with a strictly greater number: 3, 12, 12 picks index 1. As texts "9"
    // would beat "10", as numbers it does not. The text before the first dash is "x" in "x-1.xml"
    // and empty in "-5.xml", so both count as 0 and "2-b.xml" wins at index 3.
    const Case cases[] = {
            {"ties keep the earlier", listing({"3-a.xml", "12-b.xml", "12-c.xml"}), 1, 12},
            {"numbers, not texts", listing({"9-a.xml", "10-b.xml"}), 1, 10},
            {"every version 0: the first", listing({"0-a.xml", "0-b.xml"}), 0, std::nullopt},
            {"no number counts 0", listing({"a.xml", "x-1.xml", "-5.xml", "2-b.xml"}), 3, 2},
            {"only the part before the first dash", listing({"1-2-3.xml", "2-1.xml"}), 1, 2},
            {"a line without ';' is the file name", {"7-z.xml", "ZleceniaZestawy;3-a.xml"}, 0, 7},
            {"negative is not above 0", listing({"-3-a.xml", "b.xml"}), 0, std::nullopt},
            {"nothing listed", {}, -1, std::nullopt},
    };
    for (const Case &c : cases) {
        const TWybranyZestaw w = WybierzNajnowszyZestaw(c.lines);
        EXPECT_EQ(w.indeks, c.index) << c.what;
        EXPECT_EQ(w.wersja, c.version) << c.what;
    }
}

TEST(EdycjaZleceniaZestaw, ASetDocumentGivesItsTypesInOrderAndBadOnesNothing)
{
    // The nested X checks that only direct children of the root become types, giving three and not
    // four. The &amp; checks that entities are decoded in the display name.
    const QByteArray good = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZLECENIE_ZESTAW>"
                            "<ZALADUNEK _TAG=\"Załadunek\"/><POSTOJ _TAG=\"Postój &amp; pauza\">"
                            "<X/></POSTOJ><TANKOWANIE/></ZLECENIE_ZESTAW>";
    const auto t = CzytajZestaw(good);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->size(), 3u);
    EXPECT_EQ((*t)[0].Name, QStringLiteral("Załadunek"));
    EXPECT_EQ((*t)[0].InternalName, QStringLiteral("ZALADUNEK"));
    EXPECT_EQ((*t)[1].Name, QStringLiteral("Postój & pauza"));
    EXPECT_EQ((*t)[2].Name, QString()); // no _TAG: an empty display name
    EXPECT_EQ((*t)[2].InternalName, QStringLiteral("TANKOWANIE"));

    QByteArray many = "<ZLECENIE_ZESTAW>";
    // The <= is deliberate: it writes kMaksTypowEtapow + 1 types, exactly one over the limit, each
    // with its own element name.
    for (int i = 0; i <= kMaksTypowEtapow; ++i)
        many += "<T" + QByteArray::number(i) + " _TAG=\"t\"/>";
    many += "</ZLECENIE_ZESTAW>";
    // Each document breaks one rule. The oversized one is otherwise valid, with a proper root and
    // one type: the padding alone equals the size limit, and the tags push it over. "1A" fails
    // because an XML name cannot start with a digit.
    const struct
    {
        const char *what;
        QByteArray xml;
    } bad[] = {
            {"not XML", "<ZLECENIE_ZESTAW><A></ZLECENIE_ZESTAW>"},
            {"an invalid element name", "<ZLECENIE_ZESTAW><1A _TAG=\"x\"/></ZLECENIE_ZESTAW>"},
            {"another root", "<ZESTAW><A _TAG=\"a\"/></ZESTAW>"},
            {"no types", "<ZLECENIE_ZESTAW/>"},
            {"empty", ""},
            {"too many types", many},
            {"too large",
             "<ZLECENIE_ZESTAW>" + QByteArray(kMaksRozmiarZestawu, ' ') + "<A/></ZLECENIE_ZESTAW>"},
    };
    for (const auto &b : bad) {
        // Declared inside the loop so that a reason left by an earlier document cannot satisfy the
        // check for a later one.
        QString why;
        EXPECT_FALSE(CzytajZestaw(b.xml, &why)) << b.what;
        EXPECT_FALSE(why.isEmpty()) << b.what;
    }
}

TEST(EdycjaZleceniaPojazd, TheIconTextHasTheIconNameAndBothColoursInWebOrder)
{
    EXPECT_EQ(KolorWeb(0x0000FFu), 0xFF0000u);
    // Red and blue trade places while green stays: 12 34 56 becomes 56 34 12.
    EXPECT_EQ(KolorWeb(0x123456u), 0x563412u);
    std::int32_t w1 = 0, w2 = 0;
    // shade COLORREF 0x0000FF (red), icon colour COLORREF 0xFF0000 (blue), icon 7
    Robocze::IkonaPojazduKoduj(0x0000FFu, 0xFF0000u, 7, w1, w2);
    // Starts at a value that is no icon number, so the 7 seen afterwards proves that the callback
    // was called with the number unpacked from w1 and w2.
    int asked = -1;
    const QString t = TekstIkonyPojazdu(w1, w2, [&](int n) {
        asked = n;
        return QStringLiteral("0007van");
    });
    EXPECT_EQ(asked, 7);
    // The colours are written as decimal numbers. The blue icon colour becomes 0x0000FF in web
    // order, so fcolor=255; the red shade becomes 0xFF0000, so bcolor=16711680.
    EXPECT_EQ(t, QStringLiteral("src=gfx/pojazdy/0007van.png&fcolor=%1&bcolor=%2")
                         .arg(0x0000FF)
                         .arg(0xFF0000));
}

TEST(EdycjaZleceniaPojazd, TheVehicleInfoTakesPositionDriverAndTrailersFromTheState)
{
    // A null state is accepted, even with both callbacks empty, and gives driver 0.
    EXPECT_EQ(InformacjeZeStanu(nullptr, {}, {}).DriverId, 0);

    // a block of kind 7 holding the given items, each with its value in its size (big-endian)
    const auto stateWith = [](std::initializer_list<std::pair<int, std::uint32_t>> items) {
        TStanPojazdu s;
        // Degrees and minutes in one number: 5224 is 52° 24', or 52 + 24/60 = 52.4, and 1656 is 16
        // + 56/60 = 16.9333. The checks below expect these decimal degrees.
        s.Stan.UstawSzerokoscDDMM(5224);
        s.Stan.UstawSzerokoscUlamek(0);
        s.Stan.UstawDlugoscDDMM(1656);
        s.Stan.UstawDlugoscUlamek(0);
        velmo::le::zapisz<std::int32_t>(s.BlokP7.data(), 7);
        std::uint8_t *o = s.BlokP7.data() + PomoceEV::kOffsetObszaruDanych;
        // Items start at byte 16 of the data area, each as one id byte followed by its value.
        std::size_t p = 16;
        for (const auto &[id, value] : items) {
            // The value's size comes from the id's table entry, not from the caller, so a value
            // too large for its item would lose its high bytes.
            const int n = PomoceEV::WartoscZTablicyPozycji(id);
            o[p] = std::uint8_t(id);
            // Highest byte first: in a two-byte item the value 9 is written as 00 09.
            for (int i = 0; i < n; ++i)
                o[p + 1 + std::size_t(i)] = std::uint8_t(value >> (8 * (n - 1 - i)));
            p += 1 + std::size_t(n);
        }
        // Byte 0 holds the end of the used area, counting the 16 leading bytes: one item with an
        // n-byte value gives 17 + n. As it is a single byte, the items must end by 255.
        o[0] = std::uint8_t(p);
        return s;
    };
    // In the first case item 33 is stored ahead of 35 and 35 still wins, so the choice goes by id
    // and not by position in the block.
    const struct
    {
        const char *what;
        TStanPojazdu state;
        std::int32_t driver;
    } cases[] = {
            {"item 35 before 33", stateWith({{33, 5}, {35, 9}}), 9},
            {"item 33 without 35", stateWith({{33, 5}}), 5},
            {"neither", stateWith({{1, 3}}), 0},
    };
    for (const auto &c : cases) {
        int trailerCalls = 0;
        const TVehicleInfo v = InformacjeZeStanu(
                &c.state, [] { return QStringLiteral("icon"); },
                [&](const std::function<std::int64_t(int)> &) {
                    ++trailerCalls;
                    return QStringLiteral("Naczepa 1");
                });
        EXPECT_EQ(v.DriverId, c.driver) << c.what;
        EXPECT_EQ(v.Trailer, QStringLiteral("Naczepa 1")) << c.what;
        // The trailer text is asked for exactly once, even for the state that names no driver.
        EXPECT_EQ(trailerCalls, 1) << c.what;
        EXPECT_NEAR(v.Lat, 52.4, 1e-9) << c.what;
        // The expected longitude is itself rounded to seven decimals, hence the wider tolerance
        // than for the latitude.
        EXPECT_NEAR(v.Lon, 16.9333333, 1e-6) << c.what;
        EXPECT_EQ(v.IconParams, QStringLiteral("icon")) << c.what;
    }

    // no position and no block read: nothing but zeros
    TStanPojazdu empty;
    const TVehicleInfo v = InformacjeZeStanu(
            &empty, [] { return QStringLiteral("icon"); },
            [](const auto &) { return QStringLiteral("x"); });
    // Both callbacks would return text, so the empty strings show that their results are not taken
    // for such a state.
    EXPECT_EQ(v.IconParams, QString());
    EXPECT_EQ(v.Trailer, QString());
    EXPECT_EQ(v.Lat, 0);
}

TEST(EdycjaZleceniaOsCzasu, StagesSpanTheirToleranceAndTheRangeWholeDays)
{
    TNW_Commision z;
    // An order without stages has no time axis at all, not an empty one.
    EXPECT_FALSE(OsCzasu(z));

    const TDateTime d = day(2026, 3, 10);
    auto *a = z.AddStage(QStringLiteral("Załadunek"));
    a->Address = QStringLiteral("Poznań");
    a->Arrival = d + 1 + 8.0 / 24;
    a->Tolerance = 0; // drawn as 10 minutes either side
    // The pointer a is read again near the end, after this second AddStage(), so the test relies
    // on earlier stages staying where they are as the order grows.
    auto *b = z.AddStage(QStringLiteral("Rozładunek"));
    b->Address = QStringLiteral("Łódź");
    b->Arrival = d + 14.0 / 24; // before the first stage: the range still holds both
    b->Tolerance = 30.0 / 1440;

    const auto o = OsCzasu(z);
    ASSERT_TRUE(o);
    // The range runs from midnight of the earliest arrival's day, 10 March, to the last second of
    // the latest one's, 11 March 23:59:59, which is d + 2 less one second.
    EXPECT_DOUBLE_EQ(o->Od, d);
    EXPECT_DOUBLE_EQ(o->Do, d + 2 - 1.0 / 86400);
    ASSERT_EQ(o->Elementy.size(), 2u);
    // Items keep the order in which stages were added: the one on 11 March stays first although
    // the other comes earlier.
    EXPECT_EQ(o->Elementy[0].Tekst, QStringLiteral("Załadunek: Poznań"));
    EXPECT_NEAR((o->Elementy[0].Do - o->Elementy[0].Od) * 1440, 20, 1e-6);
    // Together with the 20 minute length this fixes both ends: 7:50 to 8:10 around an arrival at
    // 8:00.
    EXPECT_NEAR((a->Arrival - o->Elementy[0].Od) * 1440, 10, 1e-6);
    EXPECT_EQ(o->Elementy[1].Tekst, QStringLiteral("Rozładunek: Łódź"));
    // 13:30 to 14:30 around the arrival at 14:00.
    EXPECT_NEAR((o->Elementy[1].Do - o->Elementy[1].Od) * 1440, 60, 1e-6);
}
