// The mobile-application activities of the per-diem settlement: the request a download sends, the
// reading of the answer's AKTK blocks, the extra events they give a driver's event list, a failed
// request, the diagnostic listing and the grid "Aplikacja mobilna" as a model.
#include "costs/DietyMobilne.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"

#include <QAbstractItemModelTester>
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using namespace velmo;

// The month is fixed at March 2026, so dmtAt(3, 10, 15) is the counterpart of the DATA text
// 260303101500 used in the blocks below.
TDateTime dmtAt(int day, int h, int m, int s = 0)
{
    TDateTime t = 0;
    tryEncodeDateTime({2026, 3, day, h, m, s, 0}, t);
    return t;
}

// One AKTK block as the server writes it: the fields indented by a tab, in cp1250.
QList<QByteArray> dmtBlock(const QList<QByteArray> &fields)
{
    QList<QByteArray> b{"<AKTK>"};
    for (const QByteArray &f : fields)
        b << '\t' + f;
    b << "</AKTK>";
    return b;
}

// Only the value is converted, so a Polish letter such as "ł" arrives as one cp1250 byte. The tags
// are plain ASCII and need no conversion.
QByteArray dmtField(const char *tag, const QString &value)
{
    return QByteArray("<") + tag + '>' + toCp1250(value) + "</" + tag + '>';
}

// A source over a drivers table of the test's own folder, with a scripted server and names.
class DietyMobilne : public ::testing::Test
{
protected:
    // The table has to be on disk before a test builds its source, because the source gets nothing
    // but the folder. Local ids (11, 12) and server ids (501, 502) share no number, so mixing up
    // the two shows at once.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        TOBXML_Kierowcy t(nullptr, folder());
        for (const auto &[id, xid] : std::map<std::int32_t, std::int32_t>{{11, 501}, {12, 502}}) {
            auto r = t.NowyRekord();
            r->I_ID = id;
            r->XID = xid;
            r->S_NZ = QStringLiteral("Jan%1").arg(id);
            r->S_NW = QStringLiteral("Nowak");
            t.Dodaj(std::move(r));
        }
        ASSERT_TRUE(t.Zapisz());
    }

    // The name is joined without a separator, so this relies on dir.path() ending in one.
    QString folder() const { return dir.path() + QStringLiteral("BazyXML/"); }

    // The lambdas capture the fixture and read answer and result when they are called. A test can
    // therefore change both between two downloads of the same source.
    TMobileAppServices services()
    {
        TMobileAppServices s;
        s.SendCommand = [this](const QList<QByteArray> &lines, QList<QByteArray> &out) {
            sent.push_back(lines);
            // A failing call leaves out untouched, so whatever stands in answer does not reach the
            // source unless result is 0.
            if (result == 0)
                out = answer;
            return result;
        };
        // Only 501 gets a name. Driver 502 is in the table as "Jan12 Nowak" yet stays nameless
        // here, which proves that the displayed name comes from this service and not from the
        // table.
        s.DriverNameOfXid = [](std::int32_t xid) {
            return xid == 501 ? QStringLiteral("Jan11 Nowak") : QString();
        };
        return s;
    }

    // The first block is complete. The second has an empty DATA and no KR, so the tests using it
    // also meet an activity without time and country.
    QList<QByteArray> twoActivities() const
    {
        return dmtBlock({"<XID>501</XID>", "<DATA>260303101500</DATA>",
                         dmtField("AKTYW", QStringLiteral("Załadunek")), "<KR>Niemcy</KR>"})
               + dmtBlock({"<XID>502</XID>", "<DATA></DATA>", "<AKTYW>Myjnia</AKTYW>"});
    }

    test::TempProgramFolder dir;
    std::vector<QList<QByteArray>> sent;
    QList<QByteArray> answer;
    int result = 0;
};

TEST_F(DietyMobilne, TheRequestNamesTheDriversByServerIdInItsLineOrder)
{
    TMobileAppDataSource src(services(), folder());
    EXPECT_EQ(src.DriverXid(12), 502);
    // The two lookups report a miss differently: an unknown local id gives XID 0, an unknown XID
    // gives local id -1.
    EXPECT_EQ(src.DriverXid(99), 0);
    EXPECT_EQ(src.DriverIdOfXid(501), 11);
    EXPECT_EQ(src.DriverIdOfXid(777), -1);
    EXPECT_EQ(src.XidList({}), QByteArray());

    // The ids are deliberately unsorted, with an unknown one in the middle. 12, 99, 11 must become
    // 502,0,501: the order is kept and the unknown driver still takes a place, as 0.
    ASSERT_EQ(src.Download({12, 99, 11}, dmtAt(1, 0, 0), dmtAt(5, 23, 59, 59)), 0);
    ASSERT_EQ(sent.size(), 1u);
    // The whole list is compared, so the order of the request lines counts as well as their text.
    // The times are written as two digits each of year, month, day, hour, minute and second.
    EXPECT_EQ(sent[0], (QList<QByteArray>{"<ROZKAZ>GetAktywnoscKierowcow</ROZKAZ>",
                                          "<XID>502,0,501</XID>", "<OKRESOD>260301000000</OKRESOD>",
                                          "<OKRESDO>260305235959</OKRESDO>", "<TYP>10</TYP>"}));
}

TEST_F(DietyMobilne, AnActivityBlockIsReadFieldByField)
{
    TMobileAppDataSource src(services(), folder());
    // Fields absent from a block keep their empty values: 0 for numbers and time, no text. Time
    // has two empty states: -1 for a DATA that is there but empty, 0 for one that is missing or
    // unreadable, such as month 13 and day 99 in 261399000000. The country number needs an exact
    // match of the name, while the text is kept even when the number is 0.
    const struct
    {
        const char *name;
        QList<QByteArray> fields;
        std::int32_t xid;
        TDateTime time;
        QString country;
        std::int32_t countryNo;
        QString activity;
    } cases[] = {
            {"all fields",
             {"<XID>501</XID>", "<DATA>260303101500</DATA>", "<KR>Niemcy</KR>",
              dmtField("AKTYW", QStringLiteral("Rozładunek"))},
             501,
             dmtAt(3, 10, 15),
             QStringLiteral("Niemcy"),
             13,
             QStringLiteral("Rozładunek")},
            {"Polska",
             {"<XID>502</XID>", "<KR>Polska</KR>"},
             502,
             0,
             QStringLiteral("Polska"),
             36,
             {}},
            {"Norwegia, the last name",
             {"<KR>Norwegia</KR>"},
             0,
             0,
             QStringLiteral("Norwegia"),
             71,
             {}},
            {"letter case counts", {"<KR>niemcy</KR>"}, 0, 0, QStringLiteral("niemcy"), 0, {}},
            {"a trailing blank counts",
             {"<KR>Niemcy </KR>"},
             0,
             0,
             QStringLiteral("Niemcy "),
             0,
             {}},
            {"a Polish name",
             {dmtField("KR", QStringLiteral("Węgry"))},
             0,
             0,
             QStringLiteral("Węgry"),
             34,
             {}},
            {"no country", {"<XID>501</XID>"}, 501, 0, {}, 0, {}},
            {"unreadable XID", {"<XID>12a</XID>"}, 0, 0, {}, 0, {}},
            {"empty DATA", {"<DATA></DATA>"}, 0, -1, {}, 0, {}},
            {"DATA that does not read", {"<DATA>261399000000</DATA>"}, 0, 0, {}, 0, {}},
            {"unknown tags and broken lines passed over",
             {"<IDOBS>7</IDOBS>", "<LATNS>52.1</LATNS>", "<XID>502", "garbage",
              "<AKTYW>Myjnia</AKTYW>"},
             0,
             0,
             {},
             0,
             QStringLiteral("Myjnia")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TMobileAppInfo a = src.ParseActivity(dmtBlock(c.fields));
        EXPECT_EQ(a.Xid, c.xid);
        EXPECT_DOUBLE_EQ(a.Time, c.time);
        EXPECT_EQ(a.CountryText, c.country);
        EXPECT_EQ(a.CountryNo, c.countryNo);
        EXPECT_EQ(a.ActivityText, c.activity);
        // The name depends on the XID alone. In the "Polska" case 502 is read correctly and still
        // has no name.
        EXPECT_EQ(a.DriverName, c.xid == 501 ? QStringLiteral("Jan11 Nowak") : QString());
        EXPECT_TRUE(a.ExtraText.isEmpty());
    }
}

TEST_F(DietyMobilne, AnswerBlocksAreAppendedInAnswerOrder)
{
    TMobileAppDataSource src(services(), folder());
    src.ParseAnswer({});
    EXPECT_EQ(src.Count(), 0);
    // The STATUS line stands outside any block and is passed over. The last block has no closing
    // tag and is dropped, so two activities are counted, not three.
    src.ParseAnswer(QList<QByteArray>{"<STATUS>200</STATUS>"} + twoActivities()
                    + QList<QByteArray>{"<AKTK>", "<XID>501</XID>"}); // an unfinished block
    ASSERT_EQ(src.Count(), 2);
    // A second ParseAnswer adds to the list and does not replace it: 2 + 1 = 3.
    src.ParseAnswer(dmtBlock({"<XID>503</XID>"}));
    ASSERT_EQ(src.Count(), 3);
    EXPECT_EQ(src.Activity(0).Xid, 501);
    EXPECT_EQ(src.Activity(1).Xid, 502);
    EXPECT_EQ(src.Activity(2).Xid, 503);
    std::vector<const TMobileAppInfo *> of502;
    src.ActivitiesOfXid(502, of502);
    ASSERT_EQ(of502.size(), 1u);
    EXPECT_EQ(of502[0]->ActivityText, QStringLiteral("Myjnia"));
}

TEST_F(DietyMobilne, AFailedRequestKeepsTheActivitiesAndAnEmptyAnswerEmptiesThem)
{
    TMobileAppDataSource src(services(), folder());
    answer = twoActivities();
    ASSERT_EQ(src.Download({11, 12}, dmtAt(1, 0, 0), dmtAt(5, 0, 0)), 0);
    // This is a copy, so it still holds the old state for comparison after the later requests.
    const std::vector<TMobileAppInfo> before = src.Activities();
    ASSERT_EQ(before.size(), 2u);
    // The scripted answer still holds two blocks during these failures. The failure code is handed
    // back unchanged and the list stays as it was.
    for (int failure : {1, 3, 5}) {
        result = failure;
        EXPECT_EQ(src.Download({11}, dmtAt(6, 0, 0), dmtAt(7, 0, 0)), failure);
        EXPECT_EQ(src.Activities(), before) << failure;
    }
    // A successful download replaces the old activities, here with nothing, whereas ParseAnswer
    // alone appends.
    result = 0;
    answer = {};
    EXPECT_EQ(src.Download({11}, dmtAt(6, 0, 0), dmtAt(7, 0, 0)), 0);
    EXPECT_EQ(src.Count(), 0);
    src.ParseAnswer(twoActivities());
    src.Clear();
    EXPECT_EQ(src.Count(), 0);
}

TEST_F(DietyMobilne, TheExtraEventGoesAfterEqualTimesAndCarriesDriverAndCountry)
{
    TMobileAppDataSource src(services(), folder());
    std::vector<TRekZdarzenie> events;
    // Two events share 11:00 to show on which side of equal times the new one lands. SN 1001 and
    // CKR 36 tell these events from the inserted one.
    for (const auto &[h, m] :
         std::vector<std::pair<int, int>>{{10, 0}, {11, 0}, {11, 0}, {12, 0}}) {
        TRekZdarzenie e;
        e.UstawSN(1001);
        e.UstawCzas(dmtAt(3, h, m));
        e.UstawCKR(36);
        events.push_back(e);
    }
    const struct
    {
        const char *name;
        std::int32_t xid;
        TDateTime time;
        // The index equals the number of events not later than the activity: at 11:00 these are
        // 10:00, 11:00 and 11:00, so 3. Times 0 and -1 lie before every event and give 0.
        int at; // index of the inserted event; -1 none inserted
    } cases[] = {
            {"before every event", 501, dmtAt(3, 9, 0), 0},
            {"after both events of an equal time", 501, dmtAt(3, 11, 0), 3},
            {"between two events", 501, dmtAt(3, 11, 30), 3},
            {"at the time of the last event", 501, dmtAt(3, 12, 0), 4},
            {"after every event", 501, dmtAt(3, 23, 0), 4},
            {"empty DATA first", 502, -1, 0},
            {"unreadable DATA first", 502, 0, 0},
            {"an XID no local driver has", 777, dmtAt(3, 11, 0), -1},
            {"an unreadable XID", 0, dmtAt(3, 11, 0), -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TMobileAppInfo a;
        a.Xid = c.xid;
        a.Time = c.time;
        a.CountryNo = 13;
        std::vector<TRekZdarzenie> list = events;
        src.InsertEvent(a, list);
        // Without a local driver no event can be made, and the list must stay exactly as it was.
        if (c.at < 0) {
            EXPECT_EQ(list, events);
            EXPECT_FALSE(src.MakeActivityEvent(a));
            continue;
        }
        ASSERT_EQ(list.size(), events.size() + 1);
        // Id slot 1 takes the local id and not the XID, so 501 is expected as 11. SN -2 sets the
        // event apart from the 1001 of the others.
        TRekZdarzenie expected; // every field 0 but these four
        expected.UstawSN(-2);
        expected.UstawCzas(c.time);
        expected.UstawId(1, src.DriverIdOfXid(c.xid));
        expected.UstawCKR(13);
        EXPECT_EQ(list[std::size_t(c.at)], expected);
        // With the inserted event taken out again, the rest must equal the original list, which
        // shows that no neighbour was changed or moved.
        list.erase(list.begin() + c.at);
        EXPECT_EQ(list, events);
    }
}

TEST_F(DietyMobilne, MergingInsertsOnlyTheDriversOwnActivitiesInTheirOrder)
{
    TMobileAppDataSource src(services(), folder());
    // The blocks are out of time order on purpose: 11:30 comes before 9:00 for driver 501. Merging
    // has to place each by its time, giving 9:00, 10:00, 11:30, 12:00.
    src.ParseAnswer(dmtBlock({"<XID>501</XID>", "<DATA>260303113000</DATA>", "<KR>Niemcy</KR>"})
                    + dmtBlock({"<XID>502</XID>", "<DATA>260303103000</DATA>"})
                    + dmtBlock({"<XID>501</XID>", "<DATA>260303090000</DATA>", "<KR>Czechy</KR>"})
                    + dmtBlock({"<XID>0</XID>", "<DATA>260303100000</DATA>"}));
    std::vector<TRekZdarzenie> events(2);
    events[0].UstawCzas(dmtAt(3, 10, 0));
    events[1].UstawCzas(dmtAt(3, 12, 0));

    std::vector<TRekZdarzenie> jan = events;
    src.MergeIntoEvents(11, jan);
    ASSERT_EQ(jan.size(), 4u);
    EXPECT_EQ(jan[0].SN(), -2);
    EXPECT_EQ(jan[0].CKR(), 24); // Czechy at 9:00
    EXPECT_EQ(jan[1].SN(), 0);
    EXPECT_EQ(jan[2].CKR(), 13); // Niemcy at 11:30
    EXPECT_EQ(jan[2].Id(1), 11);
    EXPECT_EQ(jan[3].SN(), 0);

    // Driver 99 is unknown, so his XID is 0, the same as in the last block. A match on XID alone
    // would take that activity for his; the missing local id prevents the insertion.
    std::vector<TRekZdarzenie> unknown = events;
    src.MergeIntoEvents(99, unknown); // XID 0: the activity of XID 0 has no local driver
    EXPECT_EQ(unknown, events);
}

TEST_F(DietyMobilne, TheListingHasOneLinePerActivity)
{
    TMobileAppDataSource src(services(), folder());
    EXPECT_EQ(src.ListingText(), QString());
    src.ParseAnswer(twoActivities());
    // Lines are joined by CR LF with none after the last. An empty country leaves two blanks in a
    // row before its number 0, and a missing time leaves the blank at the end.
    EXPECT_EQ(src.ListingText(),
              QStringLiteral("501 Załadunek Niemcy 13 2026-03-03 10:15:00\r\n502 Myjnia  0 "));
    TMobileAppInfo a;
    a.Xid = 7;
    // Text from the server may contain place markers. "%1" and "%2" must come out literally and
    // not be filled with the fields that follow.
    a.ActivityText = QStringLiteral("100%1 %2");
    EXPECT_EQ(TMobileAppDataSource::ActivityText(a), QStringLiteral("7 100%1 %2  0 "));
}

TEST_F(DietyMobilne, TheGridShowsDriverTimeActivityAndCountry)
{
    TMobileAppDataSource src(services(), folder());
    // The tester is attached before the first download, so it follows the model through the
    // download, the appended row and Clear. In Fatal mode a broken model rule aborts the run.
    QAbstractItemModelTester tester(&src, QAbstractItemModelTester::FailureReportingMode::Fatal);
    answer = twoActivities();
    ASSERT_EQ(src.Download({11, 12}, dmtAt(1, 0, 0), dmtAt(5, 0, 0)), 0);
    src.ParseAnswer(dmtBlock({"<XID>501</XID>"}));
    ASSERT_EQ(src.rowCount(), 3);
    ASSERT_EQ(src.columnCount(), 4);
    QStringList headers;
    for (int c = 0; c < 4; ++c)
        headers << src.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Kierowca"), QStringLiteral("Data"),
                                    QStringLiteral("Informacja"), QStringLiteral("Kraj")}));
    const auto text = [&](int r, int c) {
        return src.data(src.index(r, c)).toString();
    };
    EXPECT_EQ(text(0, 0), QStringLiteral("Jan11 Nowak"));
    EXPECT_EQ(text(0, 1), QStringLiteral("2026-03-03 10:15:00"));
    EXPECT_EQ(text(0, 2), QStringLiteral("Załadunek"));
    EXPECT_EQ(text(0, 3), QStringLiteral("Niemcy"));
    // A driver without a name gives an empty cell; his XID is not shown in its place.
    EXPECT_EQ(text(1, 0), QString());
    EXPECT_EQ(text(1, 1), QString()); // no time
    src.Clear();
    EXPECT_EQ(src.rowCount(), 0);
}

} // namespace
