// The area editor's model without a server: ids and shapes of new areas, the export rule and its
// question, the state of an area, the download's merge and its refusals, the older-version check.
#include "core/RoboczeGeometria.h"
#include "maps/EdycjaObszarow.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace velmo;

namespace {

// Drives TOEdycjaObszarow through replaceable hooks: Dialog stands in for the new-area window,
// PobierzPlik for the transfer, Pokaz and Zamknij are watched for calls, and ui_ logs questions
// and messages and gives the queued answers. A typical test seeds the model's table with add, runs
// one operation and reads the table back; block and lines build a server answer. The model and its
// table carry over between the cases of a loop, so expected counts and ids build on earlier cases.
// The shared glowny::TabelaObszarow lives outside the fixture and is reset after each test.
class AreaModel : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        // The scripted ui is installed before the model is built, so whatever the model asks from
        // its first moment already reaches ui_.
        TableFolderTest::SetUp();
        setUi(&ui_);
        m = std::make_unique<TOEdycjaObszarow>();
    }
    void TearDown() override
    {
        // The model goes first, while the ui it may use is still installed; the shared table is
        // dropped last so that the next test does not start with these areas.
        m.reset();
        setUi(nullptr);
        glowny::TabelaObszarow.reset();
    }

    // Puts a record straight into the model's table, without dialog or export. The table takes
    // ownership and the result is a borrowed pointer. The defaults, idsrv 0 and l1 0, give a local
    // area.
    TRekObszary *add(std::int32_t id, const QString &name, std::int32_t idsrv = 0, int l1 = 0)
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = name;
        r->IDSRV = idsrv;
        r->L1 = l1;
        // Points are longitude, then latitude, in millionths of a degree: 19000000 is 19.0. The
        // merge test later counts these three points to see that a shape survived.
        r->WW = {{19000000, 52000000}, {19100000, 52100000}, {19200000, 52000000}};
        TRekObszary *a = m->TabelaObszarow->Dodaj(std::move(r));
        m->TabelaObszarow->Sortuj();
        return a;
    }
    void dialog(int result, const QString &name, int symbol = 0, bool server = false)
    {
        // Captured by value because the hook runs later, inside NowyObszar, when the arguments of
        // this call are gone. Results used here: 0 cancels, 1 saves, 2 saves and opens the editor.
        m->Dialog = [=] {
            TWynikNowegoObszaru d;
            d.Wynik = result;
            d.Nazwa = name;
            d.Symbol = symbol;
            d.Kolor = 0xFF0000;
            d.Serwerowy = server;
            return d;
        };
    }
    // One area as the server sends it. id may differ from idsrv: the tests pass 0 for an area
    // whose block does not carry its server id yet.
    static QByteArray block(std::int32_t id, std::int32_t idsrv, const char *name, int ik = 3)
    {
        return QByteArray("<OBSZAR>\r\n<ID>") + QByteArray::number(id) + "</ID>\r\n<IDSRV>"
               + QByteArray::number(idsrv) + "</IDSRV>\r\n<NZ>" + name + "</NZ>\r\n<IK>"
               + QByteArray::number(ik) + "</IK>\r\n<WW>21000000,50000000</WW>\r\n"
               + "<WW>21100000,50100000</WW>\r\n<WW>21200000,50000000</WW>\r\n</OBSZAR>";
    }
    // Turns blocks into the list of lines the merge takes; one block gives nine lines, from the
    // opening tag to the closing one.
    static QList<QByteArray> lines(const QList<QByteArray> &blocks)
    {
        QList<QByteArray> out;
        for (const QByteArray &b : blocks)
            out += b.split('\n');
        // By reference, so the chop changes out itself. The test for '\r' is needed because a
        // block's last line has none: an unconditional chop would cut the '>' off its closing tag.
        for (QByteArray &l : out)
            if (l.endsWith('\r'))
                l.chop(1);
        return out;
    }
    int asked(const QString &text) const
    {
        // Counts exact matches of the text, each comparison adding 0 or 1, over the calls logged
        // since the last ui_.clear().
        int n = 0;
        for (const auto &c : ui_.callsOf(QStringLiteral("yesno")))
            n += c.text == text;
        return n;
    }

    ScriptedUiServices ui_;
    std::unique_ptr<TOEdycjaObszarow> m;
    const QString kExportQuestion = QStringLiteral(
            "Obszar musi być obszarem serwerowym. Czy teraz wyekportować go na serwer?");
};

} // namespace

// Ids continue from the largest in the table: with 7 seeded, the three cases get 8, 9 and 10.
// Symbols 0 and -3 both become -10, while 4 is kept.
TEST_F(AreaModel, NewAreasTakeTheNextIdTheirShapeAndTheDefaultSymbol)
{
    add(7, QStringLiteral("Baza"));
    const std::vector<MicroPoint> poly
            = {{19000000, 52000000}, {19500000, 52500000}, {19900000, 52000000}};
    struct Case
    {
        const char *why;
        bool polygon;
        int symbol;
        std::int32_t id, ik;
    } cases[] = {
            {"polygon, symbol 0", true, 0, 8, -10},
            {"rectangle, symbol -3", false, -3, 9, -10},
            {"rectangle, symbol 4", false, 4, 10, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        dialog(1, QStringLiteral("Nowy ") + QString::number(c.id), c.symbol);
        // The corners go in as latitude, longitude, latitude, longitude, whereas the record keeps
        // longitude in X and latitude in Y. The polygon case passes them too, but its shape is
        // checked against poly.
        m->NowyObszar(c.polygon ? &poly : nullptr, 52.1, 19.2, 52.3, 19.6);
        const TRekObszary *a = m->TabelaObszarow->ObszarWgId(c.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->IK, c.ik);
        EXPECT_EQ(a->KL, 0xFF0000);
        EXPECT_EQ(a->L1, 0);
        if (c.polygon) {
            EXPECT_EQ(a->WW, poly);
        } else {
            // corners as given: X longitude, Y latitude, not reordered
            EXPECT_DOUBLE_EQ(a->X1, 19.2);
            EXPECT_DOUBLE_EQ(a->Y1, 52.1);
            EXPECT_DOUBLE_EQ(a->X2, 19.6);
            EXPECT_DOUBLE_EQ(a->Y2, 52.3);
        }
    }
    // what was saved is what the shared table now holds
    ASSERT_TRUE(glowny::TabelaObszarow);
    // The seeded area and the three new ones.
    EXPECT_EQ(glowny::TabelaObszarow->Rekordy.size(), 4u);
    EXPECT_EQ(m->TrybEksportuNowego, 0);
}

// Cancelling wins over both the rule and the tick. Rule 2 asks, and the tick sends without a
// question even under rule 0.
TEST_F(AreaModel, TheExportRuleAsksSendsOrLeavesTheAreaAndAlwaysResets)
{
    struct Case
    {
        const char *why;
        int rule;
        int result;
        bool ticked;
        bool answer;
        int questions;
        bool sent; // without a server a send fails as "not sent"
        // A running total, as the table is not emptied between cases: the cancelled one adds
        // nothing and the other four add one each, although they share a name.
        std::size_t areas;
    } cases[] = {
            {"cancelled", 1, 0, true, false, 0, false, 0},
            {"no rule", 0, 1, false, false, 0, false, 1},
            {"ask, No", 2, 1, false, false, 1, false, 2},
            {"ask, Yes", 2, 1, false, true, 1, true, 3},
            {"ticked", 0, 1, true, false, 0, true, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ui_.clear();
        // The "ask, No" case queues nothing: a yes/no question without a queued answer counts as
        // No.
        if (c.answer)
            ui_.queueYesNo(true);
        // Set again for each case because NowyObszar puts it back to 0, even when the dialog is
        // cancelled.
        m->TrybEksportuNowego = c.rule;
        dialog(c.result, QStringLiteral("Obszar"), 0, c.ticked);
        m->NowyObszar(nullptr, 52, 19, 52.1, 19.1);
        EXPECT_EQ(asked(kExportQuestion), c.questions);
        EXPECT_EQ(ui_.messages().contains(QStringLiteral("Wystąpił problem: 212")), c.sent);
        EXPECT_EQ(m->TrybEksportuNowego, 0);
        EXPECT_EQ(m->TabelaObszarow->Rekordy.size(), c.areas);
        // L1 stays 0 in the sent cases too: an area whose export failed is kept and remains local.
        for (const auto &r : m->TabelaObszarow->Rekordy)
            EXPECT_EQ(r->L1, 0);
    }
}

TEST_F(AreaModel, EdytujShowsTheEditorOnTheNewArea)
{
    add(3, QStringLiteral("A"));
    std::int32_t shown = -1;
    // The id is read while the hook runs, which shows that ObszarDoPokazania is already set when
    // the editor opens. The initial -1 would remain if the hook were not called.
    m->Pokaz = [&](TOEdycjaObszarow &e) {
        shown = e.ObszarDoPokazania;
    };
    dialog(2, QStringLiteral("B"));
    m->NowyObszar(nullptr, 1, 2, 3, 4);
    EXPECT_EQ(shown, 4);
}

// The point is the middle of the square and the table is empty, so the new id is 1. The 50-letter
// name is cut to 40.
TEST_F(AreaModel, AnAreaAroundAPointIsASquareOfPointFourKilometres)
{
    m->NowyObszarWokolPunktu(QString(50, QChar('n')), 52.0, 19.0);
    const TRekObszary *a = m->TabelaObszarow->ObszarWgId(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->NZ.size(), 40);
    EXPECT_EQ(a->IK, -10);
    EXPECT_EQ(a->L1, 0);
    // Distances are measured instead of comparing degrees: at 52 N, 0.4 km is about 0.0058 degrees
    // of longitude but 0.0036 of latitude, so equal spans in degrees would not make a square.
    const GeoPoint west{52.0, a->X1}, east{52.0, a->X2}, south{a->Y1, 19.0}, north{a->Y2, 19.0};
    EXPECT_NEAR(Robocze::OdlegloscKm(west, east), 0.4, 0.002);
    EXPECT_NEAR(Robocze::OdlegloscKm(south, north), 0.4, 0.002);
    // Distance has no sign, so these two checks settle that X1 is the western side and Y1 the
    // southern.
    EXPECT_LT(a->X1, 19.0);
    EXPECT_LT(a->Y1, 52.0);
    EXPECT_EQ(m->CzasZmianyObszarow, 0);
    EXPECT_TRUE(ui_.calls().isEmpty());
}

TEST_F(AreaModel, EnsuringAServerAreaAsksOnlyForALocalOne)
{
    add(1, QStringLiteral("Lokalny"));
    add(5, QStringLiteral("Serwerowy"), 5, 1);
    TRekObszary out;
    // An unknown id gives 0 without a question, the same result as a refused export; a server area
    // gives 1 and fills out.
    EXPECT_EQ(m->ZapewnijObszarSerwerowy(99, out), 0);
    EXPECT_EQ(m->ZapewnijObszarSerwerowy(5, out), 1);
    EXPECT_EQ(out.NZ, QStringLiteral("Serwerowy"));
    // Must stand before the call for the local area, which logs the first question.
    EXPECT_TRUE(ui_.calls().isEmpty());
    EXPECT_EQ(m->ZapewnijObszarSerwerowy(1, out), 0); // No
    EXPECT_EQ(asked(kExportQuestion), 1);
    EXPECT_EQ(m->CzasZmianyObszarow, 0);
}

// Bit 1 counts only together with bit 0: L1 2 is still local, while 3 gives state 2. States 1 and
// 2 share one text.
TEST_F(AreaModel, StateFollowsTheL1Bits)
{
    struct Case
    {
        int l1, state;
        const char *text;
    } cases[] = {{0, 0, "Lokalny"}, {2, 0, "Lokalny"}, {1, 1, "Serwerowy"}, {3, 2, "Serwerowy"}};
    for (const Case &c : cases) {
        TRekObszary r;
        r.L1 = c.l1;
        EXPECT_EQ(TOEdycjaObszarow::StanObszaru(r), c.state) << c.l1;
        EXPECT_EQ(TOEdycjaObszarow::TekstStanu(r), QString::fromLatin1(c.text)) << c.l1;
    }
}

// Matching goes by server id, not by the local one: the area with ID 2 and IDSRV 40 is the one
// replaced by block 40, and it takes 40 as its ID.
TEST_F(AreaModel, TheDownloadReplacesAddsRenumbersAndDemotes)
{
    add(1, QStringLiteral("Lokalny jeden"));
    add(2, QStringLiteral("Stary serwerowy"), 40, 3);
    add(3, QStringLiteral("Usunięty na serwerze"), 3, 1);
    add(4, QStringLiteral("Trzyma id 50"));
    const QList<QByteArray> answer
            = lines({block(0, 40, "Nowa nazwa", 0), block(0, 50, "Nowy z serwera")});
    // With true and an answer handed in, no confirmation is asked and PobierzPlik is not needed.
    ASSERT_TRUE(m->PobierzObszaryZSerwera(true, &answer));
    const TOBXML_Obszary &t = *m->TabelaObszarow;
    // replaced, with the server's id and the default symbol
    const TRekObszary *a40 = t.ObszarWgId(40);
    ASSERT_NE(a40, nullptr);
    EXPECT_EQ(a40->NZ, QStringLiteral("Nowa nazwa"));
    EXPECT_EQ(a40->IK, -10);
    EXPECT_EQ(a40->L1 & 1, 1);
    EXPECT_EQ(a40->WW.size(), 3u);
    // added under its server id
    ASSERT_NE(t.ObszarWgId(50), nullptr);
    EXPECT_EQ(t.ObszarWgId(50)->NZ, QStringLiteral("Nowy z serwera"));
    // the server lost it: local, same id and shape
    const TRekObszary *lost = t.ObszarWgId(3);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->IDSRV, 0);
    EXPECT_EQ(lost->L1 & 1, 0);
    EXPECT_EQ(lost->WW.size(), 3u);
    // a local area that held the server's id moved aside
    EXPECT_NE(t.ObszarWgNazwy(QStringLiteral("Trzyma id 50"))->ID, 50);
    // Four seeded areas, one of them replaced in place and none removed, plus the new area 50.
    EXPECT_EQ(t.Rekordy.size(), 5u);
    EXPECT_TRUE(ui_.calls().isEmpty()); // silent
}

TEST_F(AreaModel, TheDownloadMovesEveryLocalHolderOfAServerIdAsideAndNeverSharesAnId)
{
    add(50, QStringLiteral("Lokalny 50"));
    add(60, QStringLiteral("Lokalny 60"));
    add(61, QStringLiteral("Lokalny 61"));
    // a new server area under 50, and one whose block already carries its server id 60
    const QList<QByteArray> answer
            = lines({block(0, 50, "Serwerowy 50"), block(60, 60, "Serwerowy 60")});
    ASSERT_TRUE(m->PobierzObszaryZSerwera(true, &answer));
    const TOBXML_Obszary &t = *m->TabelaObszarow;
    ASSERT_EQ(t.Rekordy.size(), 5u);
    // A set drops duplicates, so five ids for five records prove that no two areas share one.
    std::set<std::int32_t> ids;
    for (const auto &r : t.Rekordy)
        ids.insert(r->ID);
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(t.ObszarWgId(50)->NZ, QStringLiteral("Serwerowy 50"));
    EXPECT_EQ(t.ObszarWgId(60)->NZ, QStringLiteral("Serwerowy 60"));
    // The largest id is 61 at the first move, giving 62; that raises the maximum, so the holder of
    // 60 gets 63. Area 61 is in nobody's way and keeps its id.
    EXPECT_EQ(t.ObszarWgNazwy(QStringLiteral("Lokalny 50"))->ID, 62) << "the largest + 1";
    EXPECT_EQ(t.ObszarWgNazwy(QStringLiteral("Lokalny 60"))->ID, 63);
    EXPECT_EQ(t.ObszarWgNazwy(QStringLiteral("Lokalny 61"))->ID, 61);
}

TEST_F(AreaModel, ADownloadThatDidNotArriveIsNeverMergedAndAnEmptyOneAsksFirst)
{
    add(9, QStringLiteral("Serwerowy"), 9, 1);
    struct Case
    {
        const char *why;
        bool arrived;
        // The number of Yes answers queued; a question beyond them gets No.
        int yes; // confirmation, then the empty-answer question
        // The merging case has to come last: it demotes area 9, which the earlier cases expect to
        // find still a server area.
        bool merged;
    } cases[] = {
            {"confirmation refused", true, 0, false},
            {"cancelled transfer", false, 1, false},
            {"empty, not continued", true, 1, false},
            {"empty, continued", true, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ui_.clear();
        for (int i = 0; i < c.yes; ++i)
            ui_.queueYesNo(true);
        // nullopt means that the transfer did not arrive, an empty list that it arrived without
        // areas. Only the second may reach the question about continuing.
        m->PobierzPlik = [&]() -> std::optional<QList<QByteArray>> {
            if (!c.arrived)
                return std::nullopt;
            return QList<QByteArray>{};
        };
        EXPECT_EQ(m->PobierzObszaryZSerwera(false), c.merged);
        EXPECT_EQ(m->TabelaObszarow->ObszarWgId(9)->L1 & 1, c.merged ? 0 : 1);
        const bool emptyAsked
                = asked(QStringLiteral("Nie uzyskano z serwera żadnych obszarow. Czy kontynuować?"))
                  == 1;
        EXPECT_EQ(emptyAsked, c.arrived && c.yes >= 1);
    }
}

TEST_F(AreaModel, OlderVersionAreasGoOnlyAfterTheDownloadWasMerged)
{
    // The server bit is set but there is no server id: this marks an area of the older version.
    // Area 2 has neither and must survive both checks.
    add(1, QStringLiteral("Stary"), 0, 1);
    add(2, QStringLiteral("Lokalny"));
    int closed = 0;
    m->Zamknij = [&] {
        ++closed;
    };
    // the download is cancelled: the older area stays
    ui_.queueYesNo(true); // replace them?
    ui_.queueYesNo(true); // default confirmation
    m->PobierzPlik = []() -> std::optional<QList<QByteArray>> {
        return std::nullopt;
    };
    EXPECT_FALSE(m->SprawdzStareObszary());
    EXPECT_NE(m->TabelaObszarow->ObszarWgId(1), nullptr);
    EXPECT_TRUE(m->SaStareObszary());
    // it arrives: the older area is replaced by the server's
    ui_.queueYesNo(true);
    ui_.queueYesNo(true);
    m->PobierzPlik = [] {
        return std::optional(lines({block(0, 70, "Z serwera")}));
    };
    EXPECT_TRUE(m->SprawdzStareObszary());
    EXPECT_EQ(m->TabelaObszarow->ObszarWgId(1), nullptr);
    EXPECT_NE(m->TabelaObszarow->ObszarWgId(70), nullptr);
    EXPECT_NE(m->TabelaObszarow->ObszarWgId(2), nullptr);
    EXPECT_FALSE(m->SaStareObszary());
    // Read after both checks, the cancelled one and the merged one.
    EXPECT_EQ(closed, 2);
    // nothing older left: no question
    ui_.clear();
    // False also means that there was nothing to replace, so the result alone does not tell this
    // from a cancelled download.
    EXPECT_FALSE(m->SprawdzStareObszary());
    EXPECT_TRUE(ui_.calls().isEmpty());
}
