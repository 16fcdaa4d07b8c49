// The one-record picker without its window: the list lines, the case-blind prefix filter, the
// drivers' tachograph age, the marks of several mode with the drag, and the results.
#include "core/DateTime.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Zlec24_Trasy.h"
#include "tables/TablesTestSupport.h"
#include "tables/WyborZBazyXML.h"

#include <gtest/gtest.h>

using velmo::RecordPickerModel;

namespace {

// The model is driven directly, with the calls the window would make. Rows in these tests are
// visible rows, which change with the filter, while ids stay with their entries; shownIds and
// marked read the two sides.
class Picker : public velmo::test::TableFolderTest
{
protected:
    void fill(std::initializer_list<std::pair<const char16_t *, std::int32_t>> entries)
    {
        // An ASSERT in a helper leaves only the helper, so after a refused entry the test would go
        // on with a shorter list.
        for (const auto &[name, id] : entries)
            ASSERT_TRUE(m.dodaj(QString::fromUtf16(name), id));
    }
    std::vector<std::int32_t> shownIds() const
    {
        std::vector<std::int32_t> ids;
        for (int r = 0; r < m.liczbaWidocznych(); ++r)
            ids.push_back(m.idWidocznego(r));
        return ids;
    }
    std::vector<int> marked() const
    {
        std::vector<int> rows;
        for (int r = 0; r < m.liczbaWidocznych(); ++r)
            if (m.zaznaczonyWidoczny(r))
                rows.push_back(r);
        return rows;
    }

    RecordPickerModel m;
};

} // namespace

TEST_F(Picker, EntriesAreFixedWidthLinesAndLongOnesAreRefused)
{
    fill({{u"Kowalski Jan", 17}});
    // A line is 60 bytes: the name padded to 40, then the id and a further number, each
    // right-aligned in 10.
    EXPECT_EQ(m.liniaWidoczna(0), QByteArray("Kowalski Jan").leftJustified(40, ' ')
                                          + QByteArray("17").rightJustified(10, ' ')
                                          + QByteArray("0").rightJustified(10, ' '));
    EXPECT_EQ(m.nazwaWidocznego(0), QStringLiteral("Kowalski Jan"));
    EXPECT_FALSE(m.dodaj(QString(41, u'x'), 1));
    // The limit is in characters, so letters outside ASCII take one place each. The refused entry
    // of 41 leaves no trace in the count of 2.
    EXPECT_TRUE(m.dodaj(QString(40, u'ż'), 1)) << "40 characters fit";
    EXPECT_EQ(m.liczbaWszystkich(), 2);
}

TEST_F(Picker, TheFilterIsACaseBlindPrefixOfTheName)
{
    fill({{u"Kowalski", 1},
          {u"KOWAL", 2},
          {u"kozak", 3},
          {u"Nowak", 4},
          {u"Łukasz", 5},
          {u"łączny", 6},
          {u"Ako", 7}});
    struct Case
    {
        const char16_t *filter;
        std::vector<std::int32_t> ids;
    };
    // Each filter works on the full list and not on the previous result: "ł" finds 5 and 6 right
    // after "KOW" had hidden them. "Ako" holds "ko" but does not start with it, so it is left out.
    for (const Case &c : {Case{u"ko", {1, 2, 3}}, Case{u"KOW", {1, 2}}, Case{u"ł", {5, 6}},
                          Case{u"ŁĄ", {6}}, Case{u"", {1, 2, 3, 4, 5, 6, 7}}, Case{u"x", {}}}) {
        m.filtruj(QString::fromUtf16(c.filter));
        EXPECT_EQ(shownIds(), c.ids) << QString::fromUtf16(c.filter).toStdString();
        EXPECT_EQ(m.rowCount(), int(c.ids.size()));
    }
}

TEST_F(Picker, OneEntryModeGivesTheIdAndTheNameWithoutBlanks)
{
    fill({{u"Adam", 10}, {u"Beata", 20}});
    m.poczatekPokazu();
    EXPECT_EQ(m.wynikId(), 0);
    // Only rows 0 and 1 exist; a row out of range is refused and leaves the result as it was.
    EXPECT_FALSE(m.wybierz(5));
    EXPECT_EQ(m.wynikId(), 0) << "cancel leaves 0";
    ASSERT_TRUE(m.wybierz(1));
    EXPECT_EQ(m.wynikId(), 20);
    EXPECT_EQ(m.wynikNazwa(), QStringLiteral("Beata"));
    m.poczatekPokazu();
    EXPECT_EQ(m.wynikId(), 0) << "a new showing starts from 0";
    // Outside several mode the background is an empty QVariant, whereas in several mode an
    // unmarked row answers white.
    EXPECT_EQ(m.data(m.index(0, 0), Qt::BackgroundRole), QVariant()) << "no marks shown";
}

TEST_F(Picker, SeveralModeMarksComeBackFromOk)
{
    fill({{u"Adam", 10}, {u"Anna", 11}, {u"Beata", 20}, {u"Cezary", 30}});
    m.ustawWieleZaznaczen(true);
    m.wyczyscZaznaczone();
    m.dodajZaznaczony(30);
    m.dodajZaznaczony(10);
    m.poczatekPokazu();
    EXPECT_EQ(marked(), (std::vector<int>{0, 3})) << "pre-marked entries are shown marked";
    EXPECT_EQ(m.data(m.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(220, 220, 220));
    EXPECT_EQ(m.data(m.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // untouched: OK gives the pre-marked set back
    m.zatwierdzZaznaczone();
    EXPECT_EQ(m.wynikId(), 1);
    // The ids do not come back in the order they were added, which was 30 and then 10.
    EXPECT_EQ(m.zaznaczone(), (std::vector<std::int32_t>{10, 30}));

    // marked entries hidden by the filter are not returned
    m.poczatekPokazu();
    m.przelacz(1); // Anna
    m.filtruj(QStringLiteral("a"));
    EXPECT_EQ(shownIds(), (std::vector<std::int32_t>{10, 11}));
    // Filtering builds the marks again from the confirmed set 10 and 30, so the earlier
    // unconfirmed mark on Anna is gone and this call sets it anew. Cezary is hidden, so "OK"
    // returns 10 and 11 without 30.
    m.przelacz(1);
    m.zatwierdzZaznaczone();
    EXPECT_EQ(m.zaznaczone(), (std::vector<std::int32_t>{10, 11}));

    m.zaznaczWszystkie(false);
    EXPECT_TRUE(marked().empty());
    m.zaznaczWszystkie(true);
    // The filter "a" is still in force, so two rows are visible and marked.
    EXPECT_EQ(marked().size(), 2u);
    m.zamkniecie();
    EXPECT_FALSE(m.wieleZaznaczen()) << "several mode ends with the window";
}

TEST_F(Picker, ADragFlipsEveryRowItCrosses)
{
    fill({{u"a", 1}, {u"b", 2}, {u"c", 3}, {u"d", 4}, {u"e", 5}});
    m.ustawWieleZaznaczen(true);
    // Id 3 is at row 2, so the drag meets one row that is already marked and has to turn it off.
    m.dodajZaznaczony(3);
    m.poczatekPokazu();
    m.poczatekPrzeciagania(1);
    m.przeciagnijDo(3); // jumps over row 2
    EXPECT_EQ(marked(), (std::vector<int>{1, 3})) << "drag marks: 1 on, 2 off, 3 on";
    // A row is flipped once in a drag, however often the pointer passes it. Otherwise going back
    // over row 2 would mark it again.
    m.przeciagnijDo(2); // back: rows stay flipped
    EXPECT_EQ(marked(), (std::vector<int>{1, 3}));
    m.koniecPrzeciagania();
    EXPECT_EQ(marked(), (std::vector<int>{1, 3}));
    m.zatwierdzZaznaczone();
    // Rows 1 and 3 hold ids 2 and 4; the pre-marked 3 was switched off by the drag and is not
    // returned.
    EXPECT_EQ(m.zaznaczone(), (std::vector<std::int32_t>{2, 4}));
}

TEST_F(Picker, DriversOfOldTachographActivityAreLeftOut)
{
    TOBXML_Kierowcy t;
    // The time is read once and also handed to the model, so the ages below are exact and do not
    // depend on how long the test runs.
    const TDateTime now = velmo::now();
    auto add = [&](std::int32_t id, const QString &first, const QString &last, int ti,
                   TDateTime activity) {
        auto r = t.NowyRekord();
        r->I_ID = id;
        r->S_NZ = first;
        r->S_NW = last;
        r->I_TI = ti;
        r->OstatniaAktywnosc = activity;
        t.Dodaj(std::move(r));
    };
    // With a limit of 90 days, an activity 80 days old stays and one 100 days old is left out. The
    // limit applies only where I_TI is 1, so driver 3 stays after 400 days, and an activity of 0
    // counts as unknown and stays too.
    add(1, QStringLiteral("Zenon"), QStringLiteral("Tacho"), 1, now - 80);
    add(2, QStringLiteral("Adam"), QStringLiteral("Stary"), 1, now - 100);
    add(3, QStringLiteral("Marek"), QStringLiteral("Id"), 0, now - 400);
    add(4, QStringLiteral("Ewa"), QStringLiteral("Nieznana"), 1, 0);
    // Without a first name the driver is not listed at all.
    add(5, QString(), QStringLiteral("Bez imienia"), 0, 0);
    add(6, QString(30, u'A'), QString(30, u'B'), 0, 0);
    m.wypelnijKierowcami(t, now, 90);
    // sorted by line; names cut to 40 characters
    EXPECT_EQ(shownIds(), (std::vector<std::int32_t>{6, 4, 3, 1}));
    // The full name has 30 + 1 + 30 = 61 characters. It is cut to 40, which leaves 9 of the last
    // name, whereas dodaj would refuse such a name.
    EXPECT_EQ(m.nazwaWidocznego(0), QString(30, u'A') + u' ' + QString(9, u'B'));
    EXPECT_EQ(m.nazwaWidocznego(3), QStringLiteral("Zenon Tacho"));
}

TEST_F(Picker, RoutesAndSavedRoutesKeepTheirOrder)
{
    TOBXML_Zlec24_Trasy routes;
    for (const char16_t *name : {u"Zachód", u"Centrum"}) {
        auto r = routes.NowyRekord();
        r->NAZWA = QString::fromUtf16(name);
        r->XID = routes.NowyIdLokalny();
        routes.Dodaj(std::move(r));
    }
    m.wypelnijTrasami(routes);
    // The ids are the routes' local XIDs. Zachód stays before Centrum, so unlike the drivers these
    // lists are not sorted by name.
    EXPECT_EQ(shownIds(), (std::vector<std::int32_t>{-1, -2}));
    m.wypelnijTrasamiZapisanymi({{7, QStringLiteral("Trasa B")}, {3, QStringLiteral("Trasa A")}});
    EXPECT_EQ(shownIds(), (std::vector<std::int32_t>{7, 3}));
    EXPECT_EQ(m.liczbaWszystkich(), 2) << "filling empties the entries first";
}
