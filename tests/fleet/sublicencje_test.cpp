// The sub-accounts editor's logic: the answer's blocks (one listing more than the 1000 places
// kept short and never sent), the vehicle places (the full 1000, removal from the middle), the
// controls taken into the record, the lines "Zastosuj" sends and the offered area categories.
#include "fleet/SublicencjeEdycjaLogika.h"

#include "core/RoboczeDaty.h"

#include <gtest/gtest.h>

namespace {

// Ids count up from pierwszy: 1005 vehicles give ids 1 to 1005, five more than there are places.
// There is no <MDW> line here, so these blocks also load without it.
QByteArray sublTestBlok(int id, const char *nazwa, int pojazdy, int pierwszy = 1)
{
    QByteArray t = "<SUBLICENCJA>\r\n <ID>" + QByteArray::number(id) + "</ID>\r\n <NAZWA>" + nazwa
                   + "</NAZWA>\r\n";
    for (int i = 0; i < pojazdy; ++i)
        t += " <IDP>" + QByteArray::number(pierwszy + i) + "</IDP>\r\n";
    return t + "</SUBLICENCJA>\r\n";
}

// Copies the used places only. The array goes on past LiczbaPojazdow(), and those places would
// spoil a comparison with a plain list of ids.
std::vector<std::int32_t> sublTestPojazdy(const TRekSublicencja &r)
{
    return {r.IdPojazdow.begin(), r.IdPojazdow.begin() + r.LiczbaPojazdow()};
}

// The numbers are padded to five digits because vehicles are sorted by character codes: P00002
// comes before P00010, while P10 would come before P2. Index i in Pojazdy is thus the vehicle with
// id i + 1.
TSublicencjeEdycjaLogika sublTestLogika(int pojazdow)
{
    TSublicencjeEdycjaLogika l;
    std::vector<TSublicencjeEdycjaLogika::TPojazd> v;
    for (int i = 1; i <= pojazdow; ++i)
        v.push_back({i, 100 + i, QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'))});
    l.WypelnijPojazdy(std::move(v));
    return l;
}

} // namespace

TEST(SublicencjeLogika, AnswerBlocksInOrderAndTooManyVehiclesKeptShortAndNeverSaved)
{
    TSublicencjeEdycjaLogika l;
    const QByteArray answer = sublTestBlok(7, "jeden", 3) + sublTestBlok(8, "duzo", 1005);
    l.Wczytaj(&answer);
    ASSERT_EQ(l.Lista.size(), 2u);
    EXPECT_EQ(l.IndeksBiezacej, 0);
    EXPECT_EQ(l.Lista[0].R.ID, 7);
    EXPECT_FALSE(l.Lista[0].ZaDuzoPojazdow);
    EXPECT_EQ(l.Lista[1].R.LiczbaPojazdow(), 1000);
    EXPECT_TRUE(l.Lista[1].ZaDuzoPojazdow);
    EXPECT_EQ(l.ZaDuzoPojazdow(), QStringList{QStringLiteral("duzo")});

    // an edit of the short one is kept in memory but never sent
    l.UstawBiezaca(1);
    // true means that the record took the new text. It does not mean that there is something to
    // save, as the next two checks show.
    EXPECT_TRUE(l.UstawOpis(QStringLiteral("zmiana")));
    EXPECT_FALSE(l.CosDoZapisu());
    EXPECT_TRUE(l.LinieDoZapisu().isEmpty());

    // exactly 1000 is no overflow; a failed request leaves no list
    const QByteArray full = sublTestBlok(9, "pelna", 1000);
    l.Wczytaj(&full);
    EXPECT_FALSE(l.Lista[0].ZaDuzoPojazdow);
    // A null pointer stands for a failed request. The list loaded just before is dropped, and with
    // it the current sub-account.
    l.Wczytaj(nullptr);
    EXPECT_TRUE(l.Lista.empty());
    EXPECT_EQ(l.Biezaca(), nullptr);
}

TEST(SublicencjeLogika, VehiclePlaces)
{
    TRekSublicencja r;
    // 6 is assigned twice on purpose: PrzydzielPojazd accepts an id that already has a place, so
    // the removal has to look for more than the first match.
    for (std::int32_t id : {5, 6, 7, 6, 8})
        ASSERT_TRUE(TSublicencjeEdycjaLogika::PrzydzielPojazd(&r, id));
    // every occurrence out, the rest moved up in order
    EXPECT_TRUE(TSublicencjeEdycjaLogika::OdbierzPojazd(&r, 6));
    EXPECT_EQ(sublTestPojazdy(r), (std::vector<std::int32_t>{5, 7, 8}));
    // Five ids less two leave three, and the place freed behind them is set back to 0 instead of
    // keeping the old id.
    EXPECT_EQ(r.IdPojazdow[3], 0);
    EXPECT_FALSE(TSublicencjeEdycjaLogika::OdbierzPojazd(&r, 6));
    EXPECT_FALSE(TSublicencjeEdycjaLogika::CzyPojazdPrzydzielony(nullptr, 5));
    EXPECT_FALSE(TSublicencjeEdycjaLogika::PrzydzielPojazd(nullptr, 5));

    TSublicencjeEdycjaLogika l = sublTestLogika(1200);
    const QByteArray answer = sublTestBlok(1, "a", 0);
    l.Wczytaj(&answer);
    EXPECT_TRUE(l.ZaznaczWszystko());
    const auto *s = l.Biezaca();
    ASSERT_EQ(s->R.LiczbaPojazdow(), 1000);
    EXPECT_EQ(s->R.IdPojazdow[999], l.Pojazdy[999].Id); // in grid order
    // full: neither a further "Zaznacz wszystko" nor a toggle of an unassigned vehicle adds one
    EXPECT_FALSE(l.ZaznaczWszystko());
    // Index 1100 is vehicle 1101, which has no place, so the toggle would have to add it. Index
    // 500 below is assigned, so there the toggle removes and works on a full list as well.
    EXPECT_FALSE(l.PrzelaczPojazd(1100));
    EXPECT_EQ(s->R.LiczbaPojazdow(), 1000);
    EXPECT_TRUE(l.PrzelaczPojazd(500)); // removal from the middle
    EXPECT_EQ(s->R.LiczbaPojazdow(), 999);
    // Place 500 held vehicle 501; after the removal vehicle 502 has moved into it.
    EXPECT_EQ(s->R.IdPojazdow[500], l.Pojazdy[501].Id);
    EXPECT_TRUE(l.OdznaczWszystko());
    EXPECT_EQ(s->R.LiczbaPojazdow(), 0);
}

TEST(SublicencjeLogika, VehiclesSortedByNameInCharacterCodesEqualNamesInBaseOrder)
{
    TSublicencjeEdycjaLogika l;
    l.WypelnijPojazdy({{1, 0, QStringLiteral("b")},
                       {2, 0, QStringLiteral("B")},
                       {3, 0, QStringLiteral("a")},
                       {4, 0, QStringLiteral("B")}});
    std::vector<std::int32_t> ids;
    for (const auto &p : l.Pojazdy)
        ids.push_back(p.Id);
    // "B" is 66, "a" is 97 and "b" is 98, so capitals come first. The two vehicles named "B" keep
    // the order they were given in, 2 before 4, which needs a stable sort.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 4, 3, 1}));
}

TEST(SublicencjeLogika, ControlsTakenOnlyWhenTheirShortTextDiffers)
{
    TSublicencjeEdycjaLogika l;
    const QByteArray answer = sublTestBlok(1, "a", 0);
    l.Wczytaj(&answer);
    const TDateTime day = 46085; // 2026-03-04
    struct Case
    {
        const char *what;
        TDateTime data, czas;
        QString mdw;
        bool changed;
        TDateTime tod;
        int mdwValue;
    };
    // The rows run in order on one record, and each is compared with what the row before left
    // there, so they cannot be reordered. -1 is a blank field. 1.0 / 86400.0 is one second past
    // midnight, which still reads 00:00 and so changes nothing. In the last row the time 0.5 is
    // dropped together with the date, because a time alone gives no moment.
    const Case cases[] = {
            {"nothing entered", -1, -1, QStringLiteral("0"), false, 0, 0},
            {"a date with a blank time is 00:00", day, -1, QStringLiteral("0"), true, day, 0},
            {"the same again", day, -1, QStringLiteral("0"), false, day, 0},
            {"seconds are no change", day, 1.0 / 86400.0, QStringLiteral("0"), false, day, 0},
            {"a time", day, 0.5, QStringLiteral("0"), true, day + 0.5, 0},
            {"days back", day, 0.5, QStringLiteral(" 30 "), true, day + 0.5, 30},
            {"unreadable days back is 0", day, 0.5, QStringLiteral("x"), true, day + 0.5, 0},
            {"a blank date clears", -1, 0.5, QStringLiteral("0"), true, 0, 0},
    };
    for (const Case &c : cases) {
        // Cleared for each row, or the mark set by an earlier change would still be there in the
        // rows that expect none.
        l.Lista[0].Zmieniona = false;
        // The second date and time stay blank throughout, so a change can only come from the first
        // pair or the days back.
        EXPECT_EQ(l.PrzejmijZmiany(c.data, c.czas, -1, -1, c.mdw), c.changed) << c.what;
        EXPECT_EQ(l.Lista[0].Zmieniona, c.changed) << c.what;
        EXPECT_DOUBLE_EQ(l.Lista[0].R.TOD, c.tod) << c.what;
        EXPECT_EQ(l.Lista[0].R.MDW, c.mdwValue) << c.what;
    }
}

TEST(SublicencjeLogika, SaveLinesHoldEveryChangedBlockWithNegativeDatesAsZero)
{
    TSublicencjeEdycjaLogika l;
    const QByteArray answer
            = sublTestBlok(1, "a", 2) + sublTestBlok(2, "b", 0) + sublTestBlok(3, "c", 0);
    l.Wczytaj(&answer);
    EXPECT_TRUE(l.LinieDoZapisu().isEmpty());
    l.UstawBiezaca(0);
    l.UstawOpis(QStringLiteral("x"));
    // Set directly in the record, since the controls cannot enter a negative date. Building the
    // lines corrects the record itself to 0, and a date of 0 then gets no <TOD> line.
    l.Lista[0].R.TOD = -5;
    l.UstawBiezaca(2);
    l.UstawKategorie({QStringLiteral("K")});
    const QList<QByteArray> lines = l.LinieDoZapisu();
    EXPECT_DOUBLE_EQ(l.Lista[0].R.TOD, 0);
    QByteArray all;
    for (const QByteArray &x : lines) {
        // The answer came with \r\n line ends; the lines to send must not carry the \r over.
        EXPECT_FALSE(x.contains('\r')) << x.constData();
        all += x + "\n";
    }
    EXPECT_EQ(all.count("<SUBLICENCJA>"), 2);
    EXPECT_TRUE(all.contains("<ID>1</ID>"));
    EXPECT_TRUE(all.contains("<ID>3</ID>"));
    EXPECT_FALSE(all.contains("<ID>2</ID>"));
    EXPECT_FALSE(all.contains("<TOD>"));
    EXPECT_TRUE(all.contains("<K3>K</K3>"));

    // a description holding a tag cannot be encoded: named, not sent
    l.UstawBiezaca(1);
    l.UstawOpis(QStringLiteral("a<OP>b"));
    QStringList refused;
    // Sub-account 2 is changed now, yet the result equals the earlier lines: one record that
    // cannot be encoded does not hold back the others. Its name comes back through the optional
    // argument.
    EXPECT_EQ(l.LinieDoZapisu(&refused), lines);
    EXPECT_EQ(refused, QStringList{QStringLiteral("b")});
}

TEST(SublicencjeLogika, OfferedCategories)
{
    // Holds an empty name, a repeated "b" and a "B". The empty one is dropped and the repeat
    // merged, but "B" and "b" stay two categories. When the login has categories of its own, this
    // list is not used at all.
    const QStringList areas{QStringLiteral("b"), QString(), QStringLiteral("B"),
                            QStringLiteral("b"), QStringLiteral("a")};
    EXPECT_EQ(TSublicencjeEdycjaLogika::KategorieDostepne({}, areas),
              (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(TSublicencjeEdycjaLogika::KategorieDostepne({QStringLiteral("Z")}, areas),
              QStringList{QStringLiteral("Z")});
}
