// The driving limits pages of the working-time report from device events without their grids:
// when a run analyses, what the lists hold after it, the debug exchange through the debug
// folder's files, the exchange records at their offsets, and the three grids' cells.
#include "RulesPlan.h"
#include "core/Cp1250.h"
#include "core/PoleLE.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "support/TestSupport.h"
#include "tacho/EV_CzasPracyRekordy.h"
#include "tacho/EV_LimityCzasuPracy.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using rulestest::at;
using rulestest::D;
using rulestest::R;
using S = TEV_LimityCzasuPracy::Siatka;
using W = TEV_LimityCzasuPracy::Wynik;
using Lista = TEV_LimityCzasuPracy::ListaZdarzen;

// Turns UTF-8 literals into QString, so that the Polish expected texts can stand in the tests with
// their diacritics and be compared with cell texts directly.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// The special id holds 1 in its top byte and the activity in the next one: activity 3 would give
// 0x01030000. The shifts are done on unsigned values and cast back at the end. Activities must fit
// in 8 bits, since a larger one would run into the top byte.
TRekZdarzenie event(std::int32_t sn, std::int32_t driver, TDateTime time, int activity)
{
    TRekZdarzenie r;
    r.UstawSN(sn);
    r.UstawCzas(time);
    r.UstawId(1, driver);
    r.UstawIdSpecjalny(std::int32_t((1u << 24) | (std::uint32_t(activity) << 16)));
    return r;
}

// A copy of the event fencing a run, as the collection makes them.
TRekZdarzenie separator(TRekZdarzenie e)
{
    // The event came in by value, so the caller's record keeps its own SN. The fence differs from
    // it in the SN alone: time, driver and activity stay those of the copied event.
    e.UstawSN(czas_pracy::kSeparator);
    return e;
}

// A header carries the driver's id and, as Cp1250 bytes in the period name field, the driver's
// name. It has no time or activity. Records made by event() carry no name, so the names on the
// group page have to come from these headers.
TRekZdarzenie header(std::int32_t driver, const char16_t *name)
{
    TRekZdarzenie r;
    r.UstawSN(czas_pracy::kNaglowekKierowcy);
    r.UstawId(1, driver);
    r.UstawNazwaOkresu(velmo::toCp1250(QStringView(name)));
    return r;
}

// Driver 42 on 1 January 2024 (a Monday) on one truck: 4 h 31 min of driving from 06:00 without a
// break, then rest; the run fenced by separators. Seven records.
Lista hurriedDay(std::int32_t driver = 42)
{
    Lista l;
    const TRekZdarzenie first = event(1234, driver, at(1, 1, 6), D);
    l.push_back(separator(first));
    l.push_back(first);
    l.push_back(event(1234, driver, at(1, 1, 8), D));
    l.push_back(event(1234, driver, at(1, 1, 10), D));
    // The rest starting at 10:31 is what ends the drive: 06:00 to 10:31 is 271 minutes, one more
    // than the 270 allowed without a break. Moving this time changes the "0h1m0s" expected by the
    // tests that use the real engine.
    const TRekZdarzenie last = event(1234, driver, at(1, 1, 10, 31), R);
    l.push_back(last);
    l.push_back(event(1234, driver, at(1, 1, 12), R));
    // The closing fence copies the 12:00 event, the newest in the list at this point, so the two
    // fences stand at 06:00 and 12:00. The copy is made before push_back can move the list's
    // storage.
    l.push_back(separator(l.back()));
    return l;
}

// The first switch decides whether WyznaczLimity runs at all; without it the run ends as
// Pominiety. A group run works with either setting. The second switch is only handed on to the
// engine.
TRekOpcjeRTar options(bool fullWeeks, bool perMinute = false)
{
    TRekOpcjeRTar o;
    o.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, fullWeeks);
    o.ustawPrzelacznik(TRekOpcjeRTar::NaliczanieMinutowe, perMinute);
    return o;
}

// Joins the raw bytes of the records in list order. Comparing two results therefore checks every
// byte of every record as well as their order, and the same string is what ev.bin and evg.bin must
// contain.
QByteArray bytesOf(const Lista &l)
{
    QByteArray b;
    for (const TRekZdarzenie &e : l)
        b.append(reinterpret_cast<const char *>(e.bajty.data()), qsizetype(e.bajty.size()));
    return b;
}

// The cell function takes the column before the row. Row 0 is the headings, so item i of a list is
// in row i + 1. The cell starts out fresh on every call, so no text from an earlier call can show
// up in a cell that should be blank.
TKomorkaDruku cell(const TEV_LimityCzasuPracy &l, S s, int c, int r)
{
    TKomorkaDruku k;
    l.FunkcjaKomorki(s)(c, r, k);
    return k;
}

// Only the texts and the time vary between tests; driver, kind and fine are fixed. The name is
// empty by default, as the single driver's page has no column for it.
TViolationRecord violation(const char *description, const char *difference, TDateTime time,
                           const char *name = "")
{
    TViolationRecord v;
    v.DriverId = 7;
    v.Time = time;
    v.Description = u8(description);
    v.Difference = u8(difference);
    v.DriverName = u8(name);
    v.Kind = 3;
    v.Fine = 100;
    v.FineText = QStringLiteral("Art. 7");
    return v;
}

// The start and end are on Wednesday, 3 January 2024, and the end has 5 seconds so that a format
// dropping seconds would be noticed. The duration text deliberately does not equal the span from
// Start to End, which is 10h45m5s: the grid has to show the stored text, not compute one.
TLimitSummaryRecord summaryRow(int kind, const char *name = "Jazda dzienna")
{
    TLimitSummaryRecord s;
    s.Kind = kind;
    s.Date = at(1, 3, 0);
    s.Start = at(1, 3, 6, 15);
    s.End = at(1, 3, 17, 0, 5);
    s.DurationText = QStringLiteral("9h5m0s");
    s.Name = u8(name);
    s.Status = QStringLiteral("OK");
    return s;
}

// What the engine was handed.
struct Recorded
{
    // Stays 0 when the run ends before the engine. The tests that reuse the fixture for several
    // runs reset the whole struct, so that the count belongs to one run.
    int calls = 0;
    QByteArray bytes;
    bool perMinute = false;
    std::int32_t driver = 0;
};

// Each test gets its own temporary program folder and its own limits object. The folder is
// declared before the object, so it exists when the object is built and is removed only after the
// object is gone.
class EvCzpLimity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // every breach costs 100 (the tests read no fines, the engine prices them)
        ASSERT_TRUE(m_folder.write(QStringLiteral("kary.cfg"), "3;s;0;0;100;Art. 3\n"));
        // An empty setting means no debug folder, so tests start with runs that go to the engine.
        // Those that need the exchange turn it on through debugFolder() or by setting a folder
        // themselves.
        m_limity.UstawKatalogDebugowania(QString());
    }

    // Replaces the engine by one that records its input and gives one breach, one summary row
    // and the total row.
    void recordEngine()
    {
        // The engine gets the list by non-const reference, so its bytes are recorded during the
        // call. The two rows pushed below give the list sizes of 1 that the tests expect. The
        // lambda writes into the fixture, so resetting m_recorded between runs is enough and the
        // engine need not be set again.
        m_limity.UstawAnalizeKierowcy([this](Lista &l, bool perMinute, std::int32_t id,
                                             TViolationList &v, TSummaryList &s) {
            ++m_recorded.calls;
            m_recorded.bytes = bytesOf(l);
            m_recorded.perMinute = perMinute;
            m_recorded.driver = id;
            v.push_back(violation("engine", "x", at(1, 1, 6)));
            s.push_back(summaryRow(0));
        });
    }

    // A group analysis whose engine gives one row.
    void groupRun(const TRekOpcjeRTar &o)
    {
        // The group engine has its own signature: it gets neither a driver id nor a summary list,
        // because its rows may belong to several drivers and the group page has no summary.
        m_limity.UstawAnalizeGrupy(
                [](Lista &, bool, TViolationList &v) { v.push_back(violation("g", "y", 1.0)); });
        // The empty list does not keep the group engine from being called. The tests rely on this
        // to fill the group page without preparing any events.
        m_limity.WyznaczLimityGrupowe(Lista{}, 42, o);
    }

    // Safe to call again in a loop, as mkpath also succeeds for an existing folder. The setting is
    // given as a relative name, while the returned path is full and ends in a slash, so a file
    // name can be appended directly. EXPECT is used because ASSERT needs a function returning
    // void.
    QString debugFolder()
    {
        EXPECT_TRUE(QDir().mkpath(m_folder.file(QStringLiteral("dbg"))));
        m_limity.UstawKatalogDebugowania(QStringLiteral("dbg"));
        return m_folder.file(QStringLiteral("dbg/"));
    }

    velmo::test::TempProgramFolder m_folder;
    TEV_LimityCzasuPracy m_limity;
    Recorded m_recorded;
};

// --- when a run analyses -------------------------------------------------------------------------

TEST_F(EvCzpLimity, SixRecordsAreAnalysedAsCollectedFiveAreNot)
{
    recordEngine();
    struct Case
    {
        int records;
        bool perMinute;
        W::Rodzaj outcome;
        int calls;
    };
    // The counts include the separators. Six records are the day without its closing fence and are
    // still analysed; five also lack the 12:00 rest and are refused. The minimum does not depend
    // on the per-minute switch.
    const Case cases[] = {
            {7, false, W::Policzony, 1},     {6, true, W::Policzony, 1},
            {6, false, W::Policzony, 1},     {5, false, W::ZaMaloZdarzen, 0},
            {0, false, W::ZaMaloZdarzen, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records");
        m_recorded = {};
        // an earlier analysis fills the lists; the new run empties them first
        groupRun(options(true));
        const Lista full = hurriedDay();
        // Takes the first records of the seven-record day, so a count in the table must not exceed
        // 7.
        const Lista list(full.begin(), full.begin() + c.records);
        const W w = m_limity.WyznaczLimity(list, 42, options(true, c.perMinute));
        EXPECT_EQ(w.Przebieg, c.outcome);
        EXPECT_TRUE(w.Bledy.isEmpty());
        EXPECT_EQ(m_recorded.calls, c.calls);
        // Checked before the branch on purpose: the group page must be emptied by a refused run
        // too, not only by one that reaches the engine.
        EXPECT_TRUE(m_limity.WykroczeniaGrupowe().empty());
        // A refused run must leave the single driver's lists empty, and there is no engine input
        // to compare, so the rest of the loop body is skipped.
        if (c.calls == 0) {
            EXPECT_TRUE(m_limity.Wykroczenia().empty());
            EXPECT_TRUE(m_limity.Podsumowania().empty());
            continue;
        }
        // the list as collected, separators included, in its order
        EXPECT_EQ(m_recorded.bytes, bytesOf(list));
        EXPECT_EQ(m_recorded.perMinute, c.perMinute);
        EXPECT_EQ(m_recorded.driver, 42);
        EXPECT_EQ(m_limity.Wykroczenia().size(), 1u);
        EXPECT_EQ(m_limity.Podsumowania().size(), 1u);
    }
}

TEST_F(EvCzpLimity, WithoutFullWeeksTheLastAnalysisStays)
{
    recordEngine();
    ASSERT_EQ(m_limity.WyznaczLimity(hurriedDay(), 42, options(true)).Przebieg, W::Policzony);
    // Without this reset the count below would still hold the first run's call.
    m_recorded = {};
    // A skipped run differs from one with too few records: it returns before touching the lists,
    // so the rows of the first run stay on the pages.
    EXPECT_EQ(m_limity.WyznaczLimity(hurriedDay(), 42, options(false)).Przebieg, W::Pominiety);
    EXPECT_EQ(m_recorded.calls, 0);
    EXPECT_EQ(m_limity.Wykroczenia().size(), 1u);
    EXPECT_EQ(m_limity.Podsumowania().size(), 1u);
    // nor does it empty the group page
    groupRun(options(false));
    // The group analysis has just emptied the single driver's lists, so the one row left to
    // protect here is the group's.
    EXPECT_EQ(m_limity.WyznaczLimity(hurriedDay(), 42, options(false)).Przebieg, W::Pominiety);
    EXPECT_EQ(m_limity.WykroczeniaGrupowe().size(), 1u);
}

TEST_F(EvCzpLimity, EachAnalysisEmptiesTheOtherPagesListsAndClearingEmptiesAll)
{
    recordEngine();
    ASSERT_EQ(m_limity.WyznaczLimity(hurriedDay(), 42, options(true)).Przebieg, W::Policzony);
    groupRun(options(false));
    EXPECT_EQ(m_limity.WykroczeniaGrupowe().size(), 1u);
    EXPECT_TRUE(m_limity.Wykroczenia().empty());
    EXPECT_TRUE(m_limity.Podsumowania().empty());
    // The list is empty, yet the grid has 2 rows: the headings and one blank row. The count is the
    // list size plus 1, but at least 2.
    EXPECT_EQ(m_limity.LiczbaWierszySiatki(S::Wykroczenia), 2);
    ASSERT_EQ(m_limity.WyznaczLimity(hurriedDay(), 42, options(true)).Przebieg, W::Policzony);
    EXPECT_TRUE(m_limity.WykroczeniaGrupowe().empty());
    // Still 2, but now for a different reason: the headings and one real breach. The row count
    // alone cannot tell an empty list from a list of one, which is why the lists are checked too.
    EXPECT_EQ(m_limity.LiczbaWierszySiatki(S::Wykroczenia), 2);
    EXPECT_EQ(m_limity.LiczbaWierszySiatki(S::Podsumowanie), 2);
    m_limity.WyczyscLimity();
    EXPECT_TRUE(m_limity.Wykroczenia().empty());
    EXPECT_TRUE(m_limity.Podsumowania().empty());
}

// --- the rules engine's rows on the pages --------------------------------------------------------

TEST_F(EvCzpLimity, AHandMadeDayGivesItsBreachAndTheTotalRowRazem)
{
    const Lista list = hurriedDay();
    // No engine is replaced in this test, so the rows come from the real rules engine, priced by
    // the kary.cfg written in SetUp.
    ASSERT_EQ(m_limity.WyznaczLimity(list, 42, options(true)).Przebieg, W::Policzony);
    const TViolationList &v = m_limity.Wykroczenia();
    // One breach and the total row. The total is an ordinary item of the list, so it counts in the
    // size and in the grid's rows: 2 items and the headings make 3.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].Kind, 3);
    EXPECT_EQ(m_limity.LiczbaWierszySiatki(S::Wykroczenia), 3);
    // The excess is 4h31m less the allowed 4h30m. In the total row, time 0 is the first day of the
    // TDateTime scale, and being midnight it is shown as a date without a time.
    const std::vector<std::vector<QString>> rows = {
            {u8("2024-01-01 06:00:00"), u8("Zbyt długa jazda ciągła"), u8("Za długo o 0h1m0s")},
            // the total row: time 0, no description, its fine sum not shown
            {u8("1899-12-30"), QString(), u8("Razem")},
    };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r + 1 << " column " << c);
            const TKomorkaDruku k = cell(m_limity, S::Wykroczenia, c, r + 1);
            EXPECT_EQ(k.Tekst, rows[std::size_t(r)][std::size_t(c)]);
            EXPECT_EQ(k.Tlo, velmo::kolorRGB(255, 251, 240));
            EXPECT_EQ(k.Kolor, velmo::kKolorCzarny);
            EXPECT_EQ(k.Rozmiar, 10);
        }
    // no fourth column (the fine) and nothing below the list
    EXPECT_TRUE(cell(m_limity, S::Wykroczenia, 3, 1).Tekst.isEmpty());
    EXPECT_TRUE(cell(m_limity, S::Wykroczenia, 0, 3).Tekst.isEmpty());

    // the continuous drive in the limit summary, Monday
    ASSERT_FALSE(m_limity.Podsumowania().empty());
    EXPECT_EQ(m_limity.Podsumowania()[0].Kind, 0);
    // In the summary grid the short weekday name and a backslash stand before the time. The drive
    // ends at 10:31, where the rest event begins.
    EXPECT_EQ(cell(m_limity, S::Podsumowanie, 1, 1).Tekst, u8("Pn \\ 2024-01-01 06:00:00"));
    EXPECT_EQ(cell(m_limity, S::Podsumowanie, 2, 1).Tekst, u8("Pn \\ 2024-01-01 10:31:00"));
    EXPECT_EQ(cell(m_limity, S::Podsumowanie, 0, 1).Tekst, u8("Jazda ciagła"));
    EXPECT_EQ(cell(m_limity, S::Podsumowanie, 3, 1).Tekst, u8("4h31m0s"));
    EXPECT_EQ(cell(m_limity, S::Podsumowanie, 4, 1).Tekst, u8("Jazda zbyt długa"));
    // the grid's model: the list's rows under the headings, the same cells
    velmo::grid::TModelFunkcjiKomorek model;
    m_limity.UstawModel(S::Wykroczenia, model);
    // The model does not count the headings, so it has 2 rows where LiczbaWierszySiatki gives 3.
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    // The model takes the row before the column, the reverse of the cell function, and its rows
    // start at 0 under the headings. Row 1 is therefore the total row, and column 2 holds its
    // label.
    EXPECT_EQ(model.displayText(1, 2), u8("Razem"));
    // The same model is used again for another grid, so its row and column counts must be
    // replaced, not kept from the breaches.
    m_limity.UstawModel(S::Grupowe, model);
    EXPECT_EQ(model.rowCount(), 1) << "an empty list shows one blank row";
    EXPECT_EQ(model.columnCount(), 4);
    // the engine worked on its own copy: the collected list is as it was
    EXPECT_EQ(bytesOf(list), bytesOf(hurriedDay()));
}

TEST_F(EvCzpLimity, GroupRowsKeepEveryDriversNameAndHaveNoTotal)
{
    struct Case
    {
        const char *name;
        Lista list;
        std::vector<QString> drivers; // the "Kierowca" cell of each row
    };
    // Drivers 11 and 13 each have the hurried day; driver 12 between them only rests and must give
    // no row. This shows that one driver's driving is not carried over to the next and that each
    // breach gets the name from its own header.
    Lista three;
    three.push_back(header(11, u"Kowalski Jan"));
    for (const TRekZdarzenie &e : hurriedDay(11))
        three.push_back(e);
    three.push_back(header(12, u"Wiśniewski Piotr"));
    three.push_back(event(1234, 12, at(1, 2, 6), R));
    three.push_back(event(1234, 12, at(1, 2, 9), R));
    three.push_back(header(13, u"Nowak Anna"));
    for (const TRekZdarzenie &e : hurriedDay(13))
        three.push_back(e);
    // Two records, a header and one event, are too few to give a row. Unlike the single driver's
    // run, the outcome is still Policzony.
    Lista two{header(11, u"Kowalski Jan"), event(1234, 11, at(1, 1, 6), D)};
    const Case cases[] = {
            {"three drivers", three, {u8("Kowalski Jan"), u8("Nowak Anna")}},
            {"fewer than 3 records", two, {}},
            {"nothing", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The id 42 belongs to none of the drivers in the lists, so the rows must follow the ids
        // and headers in the records. The full weeks switch is off and the analysis runs all the
        // same.
        EXPECT_EQ(m_limity.WyznaczLimityGrupowe(c.list, 42, options(false)).Przebieg, W::Policzony);
        const TViolationList &g = m_limity.WykroczeniaGrupowe();
        ASSERT_EQ(g.size(), c.drivers.size());
        // Two breaches give 3 rows; no breach gives 2, the second being blank.
        EXPECT_EQ(m_limity.LiczbaWierszySiatki(S::Grupowe), std::max(int(g.size()) + 1, 2));
        for (std::size_t i = 0; i < g.size(); ++i) {
            EXPECT_FALSE(g[i].isTotalRow());
            EXPECT_EQ(cell(m_limity, S::Grupowe, 0, int(i) + 1).Tekst, c.drivers[i]);
            EXPECT_EQ(cell(m_limity, S::Grupowe, 1, int(i) + 1).Tekst, u8("2024-01-01 06:00:00"));
            EXPECT_EQ(cell(m_limity, S::Grupowe, 2, int(i) + 1).Tekst,
                      u8("Zbyt długa jazda ciągła"));
            EXPECT_EQ(cell(m_limity, S::Grupowe, 3, int(i) + 1).Tekst, u8("Za długo o 0h1m0s"));
        }
        // an empty page: its one row is blank
        if (g.empty()) {
            for (int col = 0; col < 4; ++col)
                EXPECT_TRUE(cell(m_limity, S::Grupowe, col, 1).Tekst.isEmpty());
        }
    }
}

// --- the grids -----------------------------------------------------------------------------------

TEST_F(EvCzpLimity, HeadingsOfTheThreeGrids)
{
    // No run comes before this, so the headings must be there while all the lists are still empty.
    // The order of the texts is the order of the columns.
    const std::pair<S, QStringList> grids[] = {
            {S::Wykroczenia, {u8("Data"), u8("Opis"), u8("Szczegóły")}},
            {S::Podsumowanie, {u8("Nazwa"), u8("Początek"), u8("Koniec"), u8("Czas"), u8("Opis")}},
            {S::Grupowe, {u8("Kierowca"), u8("Data"), u8("Opis"), u8("Szczegóły")}},
    };
    for (const auto &[grid, headings] : grids) {
        EXPECT_EQ(TEV_LimityCzasuPracy::LiczbaKolumn(grid), headings.size());
        for (int c = 0; c < headings.size(); ++c) {
            const TKomorkaDruku k = cell(m_limity, grid, c, 0);
            EXPECT_EQ(k.Tekst, headings[c]);
            EXPECT_EQ(k.Tlo, velmo::kolorRGB(242, 0, 71));
            EXPECT_EQ(k.Kolor, velmo::kKolorBialy);
            EXPECT_EQ(k.Rozmiar, 10);
        }
        // The column just past the last heading gives a blank cell.
        EXPECT_TRUE(cell(m_limity, grid, int(headings.size()), 0).Tekst.isEmpty());
    }
}

TEST_F(EvCzpLimity, LimitSummaryRowsAreColouredByKindTheDailyRestBlue)
{
    // Kinds 1 to 4 have colours of their own. Kind 0 and the values outside the range, 5 and -1,
    // share the background of the breaches grid. All the rows carry the same name, so the colour
    // can only come from the kind.
    const std::pair<int, velmo::TColor> cases[] = {
            {0, velmo::kolorRGB(255, 251, 240)},  {1, velmo::kolorRGB(208, 147, 243)},
            {2, velmo::kolorRGB(249, 235, 179)},  {3, velmo::kolorRGB(137, 160, 237)},
            {4, velmo::kolorRGB(215, 243, 147)},  {5, velmo::kolorRGB(255, 251, 240)},
            {-1, velmo::kolorRGB(255, 251, 240)},
    };
    TSummaryList rows;
    for (const auto &c : cases)
        rows.push_back(summaryRow(c.first, "Odpoczynek dzienny"));
    // through the debug exchange, the one way rows come in without an analysis
    const QString folder = debugFolder();
    // The file is the records one after another with no header: 7 records of 120 bytes.
    QByteArray bytes;
    for (const TLimitSummaryRecord &r : rows)
        bytes += RekordyLimitow::Bajty(r);
    ASSERT_TRUE(m_folder.write(QStringLiteral("dbg/LimPods.bin"), bytes));
    // The breaches file has to exist even with nothing in it. An empty file means no rows, while a
    // missing one would end the run as BrakPlikow and show no summary either.
    ASSERT_TRUE(m_folder.write(QStringLiteral("dbg/LimWykr.bin"), QByteArray()));
    // The list is empty, yet the run is not refused: with a debug folder set, the minimum of six
    // records does not apply.
    ASSERT_EQ(m_limity.WyznaczLimity(Lista{}, 42, options(true)).Przebieg, W::ZPlikow);
    ASSERT_EQ(m_limity.Podsumowania().size(), std::size(cases));
    EXPECT_EQ(m_limity.LiczbaWierszySiatki(S::Podsumowanie), int(std::size(cases)) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "kind " << cases[i].first);
        for (int c = 0; c < 5; ++c) {
            const TKomorkaDruku k = cell(m_limity, S::Podsumowanie, c, int(i) + 1);
            EXPECT_EQ(k.Tlo, cases[i].second);
            EXPECT_EQ(k.Kolor, velmo::kKolorCzarny);
        }
    }
    // the row's texts; Wednesday 3 January
    const QString texts[] = {u8("Odpoczynek dzienny"), u8("Śr \\ 2024-01-03 06:15:00"),
                             u8("Śr \\ 2024-01-03 17:00:05"), u8("9h5m0s"), u8("OK")};
    // Row 4 is the fourth record, the one of kind 3.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(cell(m_limity, S::Podsumowanie, c, 4).Tekst, texts[c]);
}

// --- the debug exchange --------------------------------------------------------------------------

TEST_F(EvCzpLimity, TheDebugExchange)
{
    // Day 45000 of the TDateTime scale is 15 March 2023, and the fraction .25 is 06:00, which
    // gives the text expected at the end of the loop.
    const QByteArray oneViolation
            = RekordyLimitow::Bajty(violation("Opis 1", "Za długo", 45000.25));
    const QByteArray oneSummary = RekordyLimitow::Bajty(summaryRow(3));
    // The optional tells a file that is missing from one that is empty; the two lead to different
    // outcomes.
    struct Case
    {
        const char *name;
        std::optional<QByteArray> wykr, pods; // nothing: no file
        W::Rodzaj outcome;
        std::size_t violations, summaries; // rows shown
        int engineCalls;
    };
    // A breach record takes 240 bytes and a summary record 120. In the partial cases 240 + 239
    // bytes give 1 breach and 120 + 1 bytes give 1 summary row, while 100 and 119 bytes give none.
    // A cut record is dropped without an error, and the outcome is still ZPlikow.
    const Case cases[] = {
            {"both files", oneViolation + oneViolation, oneSummary, W::ZPlikow, 2, 1, 0},
            {"both files, both empty", QByteArray(), QByteArray(), W::ZPlikow, 0, 0, 0},
            // the debug folder replaces the analysis: half an exchange shows nothing
            {"LimPods.bin missing", oneViolation, std::nullopt, W::BrakPlikow, 0, 0, 0},
            {"LimWykr.bin missing", std::nullopt, oneSummary, W::BrakPlikow, 0, 0, 0},
            {"a partial last record", oneViolation + oneViolation.left(239),
             oneSummary + oneSummary.left(1), W::ZPlikow, 1, 1, 0},
            {"only a partial record", oneViolation.left(100), oneSummary.left(119), W::ZPlikow, 0,
             0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recording engine is installed to prove that it is not called: with a debug folder
        // set, every case expects 0 calls, even when a file is missing.
        recordEngine();
        m_recorded = {};
        const QString folder = debugFolder();
        // The cases share one folder, so files left by the previous case must go first, or the
        // cases with a missing file would find one.
        QFile::remove(folder + "LimWykr.bin");
        QFile::remove(folder + "LimPods.bin");
        if (c.wykr) {
            ASSERT_TRUE(m_folder.write(QStringLiteral("dbg/LimWykr.bin"), *c.wykr));
        }
        if (c.pods) {
            ASSERT_TRUE(m_folder.write(QStringLiteral("dbg/LimPods.bin"), *c.pods));
        }
        const Lista list = hurriedDay(4711);
        const W w = m_limity.WyznaczLimity(list, 4711, options(true));
        EXPECT_EQ(w.Przebieg, c.outcome);
        EXPECT_TRUE(w.Bledy.isEmpty()) << w.Bledy.join(u'\n').toStdString();
        EXPECT_EQ(m_recorded.calls, c.engineCalls);
        EXPECT_EQ(m_limity.Wykroczenia().size(), c.violations);
        EXPECT_EQ(m_limity.Podsumowania().size(), c.summaries);
        // the collected list in its order and the driver's id, whatever the rows' source
        EXPECT_EQ(m_folder.read(QStringLiteral("dbg/ev.bin")), bytesOf(list));
        // The id is written as decimal text with a Windows line end.
        EXPECT_EQ(m_folder.read(QStringLiteral("dbg/evkier.txt")), QByteArray("4711\r\n"));
        // Only these cases have a first row to look at; with no breaches row 1 is blank.
        if (c.outcome == W::ZPlikow && c.violations > 0) {
            EXPECT_EQ(cell(m_limity, S::Wykroczenia, 0, 1).Tekst, u8("2023-03-15 06:00:00"));
            EXPECT_EQ(cell(m_limity, S::Wykroczenia, 1, 1).Tekst, u8("Opis 1"));
            EXPECT_EQ(cell(m_limity, S::Wykroczenia, 2, 1).Tekst, u8("Za długo"));
        }
    }
}

TEST_F(EvCzpLimity, TheGroupRunWritesItsListAndStillAnalyses)
{
    const QString folder = debugFolder();
    // exchange files of the single driver's page play no part in a group run
    ASSERT_TRUE(m_folder.write(QStringLiteral("dbg/LimWykr.bin"), QByteArray(240, '\0')));
    ASSERT_TRUE(m_folder.write(QStringLiteral("dbg/LimPods.bin"), QByteArray(120, '\0')));
    Lista list{header(11, u"Kowalski Jan")};
    for (const TRekZdarzenie &e : hurriedDay(11))
        list.push_back(e);
    const W w = m_limity.WyznaczLimityGrupowe(list, 42, options(false));
    EXPECT_EQ(w.Przebieg, W::Policzony);
    EXPECT_EQ(m_limity.WykroczeniaGrupowe().size(), 1u);
    EXPECT_TRUE(m_limity.Wykroczenia().empty());
    EXPECT_EQ(m_folder.read(QStringLiteral("dbg/evg.bin")), bytesOf(list));
    // The id written is the one passed to the run, 42, not the 11 from the header in the list.
    EXPECT_EQ(m_folder.read(QStringLiteral("dbg/evkier.txt")), QByteArray("42\r\n"));
    // A group run writes its list to evg.bin, so it cannot overwrite or create the ev.bin of the
    // single driver's page.
    EXPECT_FALSE(m_folder.exists(QStringLiteral("dbg/ev.bin")));
}

TEST_F(EvCzpLimity, FileErrorsAreResults)
{
    recordEngine();
    // a debug folder that is not there: nothing can be written, and without its exchange files
    // the lists stay empty
    m_limity.UstawKatalogDebugowania(QStringLiteral("brak"));
    W w = m_limity.WyznaczLimity(hurriedDay(), 42, options(true));
    EXPECT_EQ(w.Przebieg, W::BrakPlikow);
    // One message for each file that could not be written, in the order of writing: the list, then
    // the driver's id. The missing exchange files add no message; they are reported by the outcome
    // alone. ASSERT guards the indexing below.
    ASSERT_EQ(w.Bledy.size(), 2);
    EXPECT_EQ(w.Bledy[0], u8("Błąd zapisu pliku ") + m_folder.file(QStringLiteral("brak/ev.bin")));
    EXPECT_EQ(w.Bledy[1],
              u8("Błąd zapisu pliku ") + m_folder.file(QStringLiteral("brak/evkier.txt")));
    EXPECT_TRUE(m_limity.Wykroczenia().empty());

    // an exchange file that exists but cannot be read (a folder of that name): no rows, no
    // analysis, the file named
    const QString folder = debugFolder();
    // A folder with the file's name passes for an existing file but cannot be read as one, which
    // separates BladPlikow from BrakPlikow.
    ASSERT_TRUE(QDir().mkpath(folder + "LimWykr.bin"));
    // This file is valid, so the empty summary list below shows that one unreadable file discards
    // both.
    ASSERT_TRUE(m_folder.write(QStringLiteral("dbg/LimPods.bin"),
                               RekordyLimitow::Bajty(summaryRow(1))));
    m_recorded = {};
    w = m_limity.WyznaczLimity(hurriedDay(), 42, options(true));
    EXPECT_EQ(w.Przebieg, W::BladPlikow);
    // The debug folder exists this time, so writing the list and the id adds no messages, and this
    // one is alone in the result.
    EXPECT_EQ(w.Bledy, QStringList{u8("Nie mogę wczytać pliku ") + folder
                                   + u8("LimWykr.bin. Plik może być uszkodzony.")});
    EXPECT_EQ(m_recorded.calls, 0);
    EXPECT_TRUE(m_limity.Wykroczenia().empty());
    EXPECT_TRUE(m_limity.Podsumowania().empty());
}

TEST_F(EvCzpLimity, TheDebugFolderLiesInTheProgramFolderUnlessAbsolute)
{
    // A setting of blanks counts as empty. A relative one is joined to the program folder, an
    // absolute one is kept, and the result ends in exactly one slash whether or not the setting
    // had one.
    const std::pair<QString, QString> cases[] = {
            {QString(), QString()},
            {QStringLiteral("  "), QString()},
            {QStringLiteral("dbg/trolm/"), m_folder.path() + "dbg/trolm/"},
            {QStringLiteral("dbg"), m_folder.path() + "dbg/"},
            {QStringLiteral("/var/tmp/trolm"), QStringLiteral("/var/tmp/trolm/")},
    };
    for (const auto &[setting, folder] : cases) {
        m_limity.UstawKatalogDebugowania(setting);
        EXPECT_EQ(m_limity.KatalogDebugowania(), folder) << setting.toStdString();
    }
}

// --- the exchange records at their offsets -------------------------------------------------------

// A record of the file, written here byte by byte from the layout: a 4-byte integer, a double or
// a short string at an offset.
void putInt(QByteArray &b, std::size_t off, std::int32_t v)
{
    velmo::le::zapisz(reinterpret_cast<std::uint8_t *>(b.data()) + off, v);
}
void putDouble(QByteArray &b, std::size_t off, double v)
{
    velmo::le::zapisz(reinterpret_cast<std::uint8_t *>(b.data()) + off, v);
}
// The length byte is given apart from the text, so a case can claim more characters than the field
// holds, as a damaged file might. Bytes after the text are left as they were.
void putText(QByteArray &b, std::size_t off, std::uint8_t length, const QByteArray &text)
{
    b[qsizetype(off)] = char(length);
    std::memcpy(b.data() + off + 1, text.constData(), std::size_t(text.size()));
}

TEST(EvCzpLimityRekordy, ViolationFieldsAtTheirOffsets)
{
    // The put function writes the field into a zeroed record and the check reads it from the
    // parsed one. The offset repeats the position used in put, for the comparison of the written
    // bytes at the end.
    struct Case
    {
        const char *field;
        std::size_t offset;
        std::function<void(QByteArray &)> put;
        std::function<bool(const TViolationRecord &)> check;
    };
    // In Cp1250 the name takes 16 bytes, one for each character, so its size can serve as the
    // length byte. In UTF-8 it would take 17.
    const QByteArray name = velmo::toCp1250(u"Wiśniewski Piotr");
    const QByteArray long64(64, 'a'); // the field full; the next byte is another field's
    // A text field is a length byte and its characters: the description starts at 16 and takes 1 +
    // 64 bytes, so the difference starts at 81 and the driver name at 146. That one ends at 210,
    // and the kind follows at 212, a multiple of 4. The time likewise stands at 8, not right
    // behind the 4-byte id.
    const Case cases[] = {
            {"driver id", 0, [](QByteArray &b) { putInt(b, 0, -123456); },
             [](const TViolationRecord &r) {
                 return r.DriverId == -123456;
             }},
            {"time", 8, [](QByteArray &b) { putDouble(b, 8, 45000.75); },
             [](const TViolationRecord &r) {
                 return r.Time == 45000.75;
             }},
            {"description", 16, [&](QByteArray &b) { putText(b, 16, 6, "Opis X"); },
             [](const TViolationRecord &r) {
                 return r.Description == QStringLiteral("Opis X");
             }},
            {"description cut to 64", 16,
             [&](QByteArray &b) {
                 putText(b, 16, 200, long64);
                 // Byte 81 is the first one past the description's 64 characters. If the reader
                 // believed the length of 200, this letter would turn up in the text.
                 b[81] = 'z';
             },
             [&](const TViolationRecord &r) {
                 return r.Description == QString(long64);
             }},
            {"difference", 81, [](QByteArray &b) { putText(b, 81, 5, "Za 5m"); },
             [](const TViolationRecord &r) {
                 return r.Difference == QStringLiteral("Za 5m");
             }},
            {"driver name", 146,
             [&](QByteArray &b) { putText(b, 146, std::uint8_t(name.size()), name); },
             [](const TViolationRecord &r) {
                 return r.DriverName == u8("Wiśniewski Piotr");
             }},
            {"kind", 212, [](QByteArray &b) { putInt(b, 212, 9); },
             [](const TViolationRecord &r) {
                 return r.Kind == 9;
             }},
            {"fine", 216, [](QByteArray &b) { putInt(b, 216, 2500); },
             [](const TViolationRecord &r) {
                 return r.Fine == 2500;
             }},
            {"fine text", 220, [](QByteArray &b) { putText(b, 220, 6, "Art. 9"); },
             [](const TViolationRecord &r) {
                 return r.FineText == QStringLiteral("Art. 9");
             }},
            {"fine text cut to 16", 220,
             [](QByteArray &b) { putText(b, 220, 19, "12345678901234567890"); },
             [](const TViolationRecord &r) {
                 return r.FineText == QStringLiteral("1234567890123456");
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        QByteArray b(240, '\0');
        c.put(b);
        const TViolationRecord r = RekordyLimitow::Wykroczenie(b.constData());
        EXPECT_TRUE(c.check(r));
        // written back, the field stands at its offset (a cut length byte is written cut)
        const QByteArray again = RekordyLimitow::Bajty(r);
        ASSERT_EQ(again.size(), 240);
        EXPECT_TRUE(c.check(RekordyLimitow::Wykroczenie(again.constData())));
        // Only whether the first byte is zero is compared, not its value, because a length of 200
        // is read as 64 and written back as 64.
        EXPECT_EQ(again.at(qsizetype(c.offset)) != 0, b.at(qsizetype(c.offset)) != 0);
    }
}

TEST(EvCzpLimityRekordy, SummaryFieldsAtTheirOffsets)
{
    struct Case
    {
        const char *field;
        std::size_t offset;
        std::function<void(QByteArray &)> put;
        std::function<bool(const TLimitSummaryRecord &)> check;
    };
    // The status starts at 82, so its length byte and 37 characters end exactly at byte 119, the
    // last of the record. The claimed length of 255 has to be cut, or the reader would go past the
    // record.
    const QByteArray status37(37, 's');
    // The three times are 8 bytes each from offset 8, the duration text takes 1 + 16 bytes from
    // 32, and the name runs from 49 up to the status at 82.
    const Case cases[] = {
            {"kind", 0, [](QByteArray &b) { putInt(b, 0, 3); },
             [](const TLimitSummaryRecord &r) {
                 return r.Kind == 3;
             }},
            {"date", 8, [](QByteArray &b) { putDouble(b, 8, 45000.0); },
             [](const TLimitSummaryRecord &r) {
                 return r.Date == 45000.0;
             }},
            {"start", 16, [](QByteArray &b) { putDouble(b, 16, 45000.25); },
             [](const TLimitSummaryRecord &r) {
                 return r.Start == 45000.25;
             }},
            {"end", 24, [](QByteArray &b) { putDouble(b, 24, 45000.5); },
             [](const TLimitSummaryRecord &r) {
                 return r.End == 45000.5;
             }},
            {"duration text", 32, [](QByteArray &b) { putText(b, 32, 7, "4h31m0s"); },
             [](const TLimitSummaryRecord &r) {
                 return r.DurationText == QStringLiteral("4h31m0s");
             }},
            {"duration text cut to 16", 32,
             [](QByteArray &b) { putText(b, 32, 17, "1234567890123456x"); },
             [](const TLimitSummaryRecord &r) {
                 return r.DurationText == QStringLiteral("1234567890123456");
             }},
            {"name", 49, [](QByteArray &b) { putText(b, 49, 12, "Jazda ciagla"); },
             [](const TLimitSummaryRecord &r) {
                 return r.Name == QStringLiteral("Jazda ciagla");
             }},
            {"status", 82, [](QByteArray &b) { putText(b, 82, 4, "Brak"); },
             [](const TLimitSummaryRecord &r) {
                 return r.Status == QStringLiteral("Brak");
             }},
            {"status cut to 37, the record's end", 82,
             [&](QByteArray &b) { putText(b, 82, 255, status37); },
             [&](const TLimitSummaryRecord &r) {
                 return r.Status == QString(status37);
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // A summary record is 120 bytes, half of a breach record.
        QByteArray b(120, '\0');
        c.put(b);
        const TLimitSummaryRecord r = RekordyLimitow::Podsumowanie(b.constData());
        EXPECT_TRUE(c.check(r));
        const QByteArray again = RekordyLimitow::Bajty(r);
        ASSERT_EQ(again.size(), 120);
        EXPECT_TRUE(c.check(RekordyLimitow::Podsumowanie(again.constData())));
        EXPECT_EQ(again.at(qsizetype(c.offset)) != 0, b.at(qsizetype(c.offset)) != 0);
    }
}

TEST(EvCzpLimityRekordy, FilesGiveTheirWholeRecordsOnly)
{
    const QByteArray v = RekordyLimitow::Bajty(violation("a", "b", 1.5));
    const QByteArray s = RekordyLimitow::Bajty(summaryRow(2));
    // Pairs of a file size and the whole records in it, on both sides of each 240-byte boundary:
    // 479 bytes hold 1 record, 480 hold 2.
    const std::pair<qsizetype, std::size_t> sizes[]
            = {{0, 0}, {239, 0}, {240, 1}, {479, 1}, {480, 2}, {481, 2}};
    for (const auto &[bytes, records] : sizes) {
        EXPECT_EQ(RekordyLimitow::Wykroczenia(v.repeated(3).left(bytes)).size(), records) << bytes;
        // Half the bytes with records half as long give the same count, so one table serves both
        // files. The halving rounds down: 479 becomes 239, still 1 record of 120, and 481 becomes
        // 240, which is 2.
        EXPECT_EQ(RekordyLimitow::Podsumowania(s.repeated(5).left(bytes / 2)).size(), records)
                << bytes / 2;
    }
}

} // namespace
