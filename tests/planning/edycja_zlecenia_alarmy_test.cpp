// The door and temperature alarms of an order without the window: the thermometer answers, the
// door masks, the saved temperature alarms and the stay-zone rules an order sends through the
// table (stored and exported by it).
#include "core/DateTime.h"
#include "planning/NW_EdycjaZleceniaAlarmy.h"
#include "tables/BXML_Strefy.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

using namespace velmo::zlecenia;

// Tags are read in number order and reading stops at the first number without a complete pair, so
// T4 after a missing T3 is dropped. The text inside a pair is name;min;max. Info keeps all seven
// thermometers of the last case, while Liczba stops at six.
TEST(AlarmyZlecenia, ThermometerAnswers)
{
    struct Case
    {
        const char *what;
        QString answer;
        QStringList names;
        std::vector<std::pair<int, int>> limits;
        int shown;
    };
    const Case cases[] = {
            {"two thermometers",
             QStringLiteral("<T1>Chłodnia;2;8</T1>\r\n<T2>Kabina;-5;30</T2>"),
             {QStringLiteral("Chłodnia"), QStringLiteral("Kabina")},
             {{2, 8}, {-5, 30}},
             2},
            {"an unclosed T1", QStringLiteral("<T1>Chłodnia;2;8"), {}, {}, 0},
            {"a closing tag before its opening one", QStringLiteral("</T1>x<T1>"), {}, {}, 0},
            {"T3 missing: T4 is not read",
             QStringLiteral("<T1>A;1;2</T1><T2>B;3;4</T2><T4>D;7;8</T4>"),
             {QStringLiteral("A"), QStringLiteral("B")},
             {{1, 2}, {3, 4}},
             2},
            {"limits that are no integers are 0",
             QStringLiteral("<T1>C;x;</T1><T2>bez limitów</T2>"),
             {QStringLiteral("C"), QStringLiteral("bez limitów")},
             {{0, 0}, {0, 0}},
             2},
            {"seven: six shown",
             QStringLiteral("<T1>a;1;1</T1><T2>b;2;2</T2><T3>c;3;3</T3><T4>d;4;4</T4>"
                            "<T5>e;5;5</T5><T6>f;6;6</T6><T7>g;7;7</T7>"),
             {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
              QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")},
             {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}},
             6},
    };
    for (const Case &c : cases) {
        const TTermometryPojazdu t = TermometryZOdpowiedzi(c.answer);
        // The sizes must agree before the loop below indexes Info, so a mismatch ends the test
        // here instead of reading past the end.
        ASSERT_EQ(t.Info.size(), c.limits.size()) << c.what;
        EXPECT_EQ(t.Liczba, c.shown) << c.what;
        for (std::size_t k = 0; k < c.limits.size(); ++k) {
            EXPECT_EQ(t.Info[k].Name, c.names[qsizetype(k)]) << c.what;
            EXPECT_EQ(t.Info[k].Min, c.limits[k].first) << c.what;
            EXPECT_EQ(t.Info[k].Max, c.limits[k].second) << c.what;
        }
    }
    // the entries stay as the server gave them: they name the saved alarms
    EXPECT_EQ(ParsujTermometry(QStringLiteral("<T1>Chłodnia;2;8</T1>")),
              QStringList{QStringLiteral("Chłodnia;2;8")});
}

// The mask has one bit for each door input, 1 << input: left on 3 and right on 4 give 8 + 16 = 24.
// An input for the whole door takes precedence over the two halves, so with it on 0 the mask is 1
// and not 25.
TEST(AlarmyZlecenia, DoorMasks)
{
    struct Case
    {
        const char *what;
        std::map<QString, int> inputs;
        // Unsigned, because input 31 sets the top bit, 0x80000000, which a signed 32-bit int
        // cannot hold.
        std::uint32_t mask;
    };
    const QString a = QStringLiteral("Drzwi otwarte"), l = QStringLiteral("Lewe drzwi otwarte"),
                  p = QStringLiteral("Prawe drzwi otwarte");
    const Case cases[] = {
            {"left on 3, right on 4", {{l, 3}, {p, 4}}, 24},
            {"the door on 0 as well", {{a, 0}, {l, 3}, {p, 4}}, 1},
            {"only the right door", {{p, 4}}, 16},
            {"the door on input 31", {{a, 31}}, 0x80000000u},
            {"no door inputs", {{QStringLiteral("Zapłon"), 0}}, 0},
    };
    for (const Case &c : cases) {
        // A missing name has to answer kBrakWejscia and not 0, since 0 is a real input number and
        // would set bit 0 of the mask.
        const auto numer = [&](const QString &name) {
            const auto it = c.inputs.find(name);
            return it == c.inputs.end() ? kBrakWejscia : it->second;
        };
        EXPECT_EQ(MaskaDrzwi(numer), c.mask) << c.what;
    }
}

// One stage goes through both halves of the test: the door box adds a single alarm or empties the
// list, and the temperature part then replaces its alarms once for each setting of Rozdzielaj.
TEST(AlarmyZlecenia, TheDoorBoxAndTheSavedTemperatureAlarms)
{
    TNW_CommisionStage s;
    ZmienAlarmDrzwi(s, true, 24);
    ASSERT_EQ(s.LineInAlarms.size(), 1u);
    EXPECT_EQ(s.LineInAlarms[0].Lines, 24);
    EXPECT_EQ(s.LineInAlarms[0].Id, 0);
    EXPECT_FALSE(s.LineInAlarms[0].Trailer);
    EXPECT_EQ(s.LineInAlarms[0].Name, QStringLiteral("Nieautoryzowane otwarcie drzwi"));
    // Switching the box off empties the list even though a mask is still passed.
    ZmienAlarmDrzwi(s, false, 24);
    EXPECT_TRUE(s.LineInAlarms.empty());

    const QStringList names{QStringLiteral("Chłodnia;2;8"), QStringLiteral("Kabina;-5;30"),
                            QStringLiteral("Trzeci;0;1")};
    // With Rozdzielaj set, each thermometer takes its own row of Wiersze, including its enabled
    // flag. Without it, both take Min and Max and are enabled, so the second goes from disabled
    // with -4..25 to enabled with -1..9.
    TKontrolkiTemperatur k;
    k.Min = -1;
    k.Max = 9;
    k.Wiersze[0] = {true, 3, 7};
    k.Wiersze[1] = {false, -4, 25};
    struct Case
    {
        bool separate;
        // (id, enabled, min, max) of each saved alarm
        std::vector<std::tuple<int, bool, int, int>> saved;
    };
    const Case cases[] = {
            {true, {{1, true, 3, 7}, {2, false, -4, 25}}},
            {false, {{1, true, -1, 9}, {2, true, -1, 9}}},
    };
    for (const Case &c : cases) {
        k.Rozdzielaj = c.separate;
        // An alarm with id 9 is put in first so that the size check proves replacement: in the
        // second round the list holds the two alarms of the first round and this one, and still
        // has to end with two.
        s.AddTempAlarm(9, 0, false, true, QStringLiteral("stary"), 0);
        // two thermometers shown: the third entry is not the vehicle's
        ZapiszAlarmyTemperatur(s, names, 2, k);
        ASSERT_EQ(s.TempAlarms.size(), c.saved.size()) << c.separate;
        for (std::size_t i = 0; i < c.saved.size(); ++i) {
            const TTempAlarm &t = s.TempAlarms[i];
            const auto [id, enabled, min, max] = c.saved[i];
            EXPECT_EQ(t.Id, id);
            EXPECT_EQ(t.Enabled, enabled);
            EXPECT_EQ(t.MinTemp, min);
            EXPECT_EQ(t.MaxTemp, max);
            EXPECT_FALSE(t.Trailer);
            // The name is the server's whole entry, such as "Chłodnia;2;8", and keeps the server's
            // limits even when the limits saved beside it are 3 and 7.
            EXPECT_EQ(t.Name, names[qsizetype(i)]);
        }
    }

    // Two stages carry both kinds of alarm, so a removal that stopped at the first stage or at one
    // kind would be noticed.
    TNW_Commision z;
    for (int i = 0; i < 2; ++i) {
        TNW_CommisionStage *e = z.AddStage(QStringLiteral("Etap"));
        e->AddLineInAlarm(0, 2, false, QStringLiteral("d"));
        e->AddTempAlarm(1, 0, false, true, QStringLiteral("t"), 5);
    }
    UsunAlarmyEtapow(z);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(z.Stage(i)->LineInAlarms.empty());
        EXPECT_TRUE(z.Stage(i)->TempAlarms.empty());
    }
}

namespace {

class AlarmyZleceniaReguly : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        // The queue serves a whole test: the temperature cases run on one fixture and send 2 + 0 +
        // 1 + 1 = 4 rules, so eight good answers are enough.
        for (int i = 0; i < 8; ++i)
            exchange.exports.push_back({200, QByteArray()});
    }
    // An order of `clients.size()` stages a day apart from kDay, stage i's client clients[i].
    void order(const std::vector<std::int32_t> &clients)
    {
        // The 0.25 is a quarter of a day, so the stages arrive at 06:00 on successive days: stage
        // 2 at 46143 + 2 + 0.25 = 46145.25. Different arrivals let a test tell which stage a
        // window's end came from.
        for (std::size_t i = 0; i < clients.size(); ++i) {
            TNW_CommisionStage *s = z.AddStage(QStringLiteral("Etap"));
            s->ClientId = clients[i];
            s->Arrival = kDay + double(i) + 0.25;
        }
    }
    // The pointers lead into the table's own records, so the result is usable only while t lives
    // and is left unchanged.
    std::vector<const TRekBXML_StrefaPobytu *> rules(const TOBXML_StrefyPobytu &t) const
    {
        std::vector<const TRekBXML_StrefaPobytu *> r;
        for (int i = 0; i < t.LiczbaRekordow(); ++i)
            r.push_back(t.Rekord(i));
        return r;
    }
    // Static, so that its address can be passed as a plain function. Id 404 plays an area that has
    // since been removed and gets an empty name.
    static QString areaName(std::int32_t id)
    {
        return id == 404 ? QString() : QStringLiteral("Klient %1").arg(id);
    }

    static constexpr TDateTime kDay = 46143; // 2026-05-01
    static constexpr std::int32_t kSn = 100001;
    velmo::test::FakeExchange exchange;
    TNW_Commision z;
};

} // namespace

// The alarm sits on the middle stage, yet its window spans the whole order, from 46143.25 to
// 46145.25. The area is that of the stage with the alarm.
TEST_F(AlarmyZleceniaReguly,
       TheDoorRuleOfAThreeStageOrderCoversItsClientFromTheFirstToTheLastArrival)
{
    order({301, 302, 303});
    z.Stage(1)->AddLineInAlarm(0, 2, false, kAlarmOtwarciaDrzwi);
    // A second door alarm with other lines and another name: were the two merged, the lines would
    // be 2 | 8 = 10, and were each sent, there would be two rules.
    z.Stage(1)->AddLineInAlarm(0, 8, false, QStringLiteral("drugi"));
    TOBXML_StrefyPobytu t;
    const TWynikAlarmow w = WyslijAlarmy(z, kSn, t, &areaName);
    EXPECT_EQ(w.Reguly, 1);
    EXPECT_EQ(w.Status, 200);
    ASSERT_EQ(t.LiczbaRekordow(), 1);
    // Dereferenced only after the assertion above has made sure that the record exists.
    const TRekBXML_StrefaPobytu &r = *t.Rekord(0);
    EXPECT_EQ(r.SN, kSn);
    EXPECT_EQ(r.NAZWA, QStringLiteral("100001;Klient 302"));
    EXPECT_EQ(r.I_IDO, 302);
    EXPECT_EQ(r.I_O, (std::array<std::int32_t, 10>{}));
    EXPECT_EQ(r.I_B1, 1) << "mode 1";
    // Bit 30 marks the rule active and the low bits hold the door lines, here 1073741824 + 2.
    EXPECT_EQ(r.I_AE, (1 << 30) | 2) << "the first alarm's lines, active";
    EXPECT_EQ(r.S_OP, kAlarmOtwarciaDrzwi);
    EXPECT_DOUBLE_EQ(r.Okna[0].D_DOD, z.Stage(0)->Arrival);
    EXPECT_DOUBLE_EQ(r.Okna[0].D_DDO, z.Stage(2)->Arrival);
    EXPECT_EQ(exchange.exported.size(), 1);
}

// A rule needs the following stage for both its next area and the end of its window, so the last
// stage gives none: three stages with alarms make two rules. A client id of 0 means that the stage
// has no area to watch.
TEST_F(AlarmyZleceniaReguly, TemperatureRulesGoFromEachStageButTheLastToTheNext)
{
    struct Case
    {
        const char *what;
        std::vector<std::int32_t> clients;
        std::vector<int> withAlarms; // stages with temperature alarms
        // (area of the rule, next area, name) of each rule in the table's order
        std::vector<std::tuple<std::int32_t, std::int32_t, QString>> rules;
    };
    const Case cases[] = {
            {"every stage: the last one's never sent",
             {301, 302, 303},
             {0, 1, 2},
             {{301, 302, QStringLiteral("100001;Klient 301")},
              {302, 303, QStringLiteral("100001;Klient 302")}}},
            {"only the last stage: nothing", {301, 302}, {1}, {}},
            {"a stage without a client: none for it",
             {0, 302, 303},
             {0, 1},
             {{302, 303, QStringLiteral("100001;Klient 302")}}},
            {"an area no longer known: no name after the serial",
             {404, 302},
             {0},
             {{404, 302, QStringLiteral("100001;")}}},
    };
    for (const Case &c : cases) {
        // All cases share the fixture's order, so stages left from the case before would shift the
        // indexes in withAlarms.
        z.ClearStages();
        order(c.clients);
        for (int i : c.withAlarms) {
            z.Stage(i)->AddTempAlarm(1, 2, false, true, QStringLiteral("Chłodnia;2;8"), 8);
            z.Stage(i)->AddTempAlarm(2, -5, false, false, QStringLiteral("Kabina;-5;30"), 30);
        }
        // A new table for each case keeps the record count to the rules of that case alone.
        TOBXML_StrefyPobytu t;
        const TWynikAlarmow w = WyslijAlarmy(z, kSn, t, &areaName);
        EXPECT_EQ(w.Reguly, int(c.rules.size())) << c.what;
        const auto all = rules(t);
        ASSERT_EQ(all.size(), c.rules.size()) << c.what;
        for (const auto &[area, next, name] : c.rules) {
            // The record is looked up by its area, which is unique within a case, so the check
            // does not depend on the order of the records. The assertion below guards the
            // dereference of the iterator.
            const auto it = std::find_if(all.begin(), all.end(),
                                         [&](auto *r) { return r->I_IDO == area; });
            ASSERT_NE(it, all.end()) << c.what;
            const TRekBXML_StrefaPobytu &r = **it;
            EXPECT_EQ(r.NAZWA, name) << c.what;
            EXPECT_EQ(r.I_O[0], next) << c.what;
            EXPECT_EQ(r.S_OP, QStringLiteral("Alarm temperatury")) << c.what;
            EXPECT_EQ(r.I_B1, 1) << c.what;
            // No door lines and no active bit: a temperature rule leaves the door part empty.
            EXPECT_EQ(r.I_AE, 0) << c.what;
            // the disabled thermometer: 0 and 0; the others not set
            EXPECT_EQ(r.TempMin, (std::array<std::int32_t, 6>{2, 0, 255, 255, 255, 255})) << c.what;
            EXPECT_EQ(r.TempMax, (std::array<std::int32_t, 6>{8, 0, 255, 255, 255, 255})) << c.what;
            EXPECT_EQ(r.I_AIT, 1) << c.what;
            // from this stage's arrival to the next one's
            const int i
                    = int(std::find(c.clients.begin(), c.clients.end(), area) - c.clients.begin());
            // The stage is found through its client id. Stage i + 1 exists here because the last
            // stage never has a rule.
            EXPECT_DOUBLE_EQ(r.Okna[0].D_DOD, z.Stage(i)->Arrival) << c.what;
            EXPECT_DOUBLE_EQ(r.Okna[0].D_DDO, z.Stage(i + 1)->Arrival) << c.what;
        }
    }
}

// Stage 0 has a door alarm and a temperature alarm, which make two rules. Reguly counts the rules
// made and not the successful exports, and a refused export does not take its record out of the
// table.
TEST_F(AlarmyZleceniaReguly, AFailedExportIsReported)
{
    // The good answers queued by SetUp must go first, otherwise the exports would take those and
    // never meet the 220.
    exchange.exports.clear();
    exchange.exports.push_back({220, QByteArray()});
    order({301, 302});
    z.Stage(0)->AddLineInAlarm(0, 2, false, kAlarmOtwarciaDrzwi);
    z.Stage(0)->AddTempAlarm(1, 2, false, true, QStringLiteral("Chłodnia;2;8"), 8);
    TOBXML_StrefyPobytu t;
    const TWynikAlarmow w = WyslijAlarmy(z, kSn, t, &areaName);
    EXPECT_EQ(w.Reguly, 2);
    EXPECT_EQ(w.Status, 220) << "the first failure's status";
    EXPECT_EQ(t.LiczbaRekordow(), 2) << "both kept in the local table";
}
