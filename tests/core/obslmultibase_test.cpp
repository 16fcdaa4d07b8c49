#include "core/ObslMultiBase.h"

#include "core/WyborZBazyPojedynczy.h"

#include <gtest/gtest.h>

TEST(MultiBaseQuery, AnswerBlocksBecomeRows)
{
    // clang-format off
    const QList<QByteArray> answer = {
            "<ODP>",
            "<R>", "\t<S>1</S>", "\t<C>Bus 1</C>", "\t<C>WX 1234</C>", "</R>",
            "<R>", "<S>2</S>", "</R>",                                 // no column: no row
            "<R>", "<C>bez bazy</C>", "</R>",                          // no S: no row
            "<R>", "<S>x</S>", "<C>a</C>", "</R>",                     // unreadable S is -1: no row
            "<R>", "<S>7</S>", "<R>", "<S>3</S>", "<C>wewnętrzny</C>", "</R>", // a new opening restarts
            "</R>",                                                    // a closing without opening: skipped
            "<R>", "<S>4</S>", "<C></C>", "<C>\xB9</C>", "</R>",
            "<R>", "<S>5</S>", "<C>niezamkniety</C>",                  // unfinished: dropped
    };
    // clang-format on
    const auto rows = TOObslMultiBase::RozbierzOdpowiedz(answer);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(ObslMultiBase::BazaWiersza(rows[0]), 1);
    EXPECT_EQ(ObslMultiBase::KolumnaWiersza(rows[0], 0), QStringLiteral("Bus 1"));
    EXPECT_EQ(ObslMultiBase::KolumnaWiersza(rows[0], 1), QStringLiteral("WX 1234"));
    EXPECT_EQ(ObslMultiBase::KolumnaWiersza(rows[0], 2), QString());
    EXPECT_EQ(ObslMultiBase::KolumnaWiersza(rows[0], -1), QString());
    EXPECT_EQ(rows[1].S, 3);
    EXPECT_EQ(rows[1].C, QList<QByteArray>{"wewnętrzny"});
    EXPECT_EQ(rows[2].S, 4);
    EXPECT_EQ(ObslMultiBase::KolumnaWiersza(rows[2], 0), QString());
    EXPECT_EQ(ObslMultiBase::KolumnaWiersza(rows[2], 1), QStringLiteral("ą")); // code page 1250
}

TEST(MultiBaseQuery, RunSendsTheQueryAndReplacesTheRows)
{
    QList<QByteArray> sent;
    TOObslMultiBase::UstawWysylacz([&sent](const QList<QByteArray> &q) {
        sent = q;
        return QList<QByteArray>{"<R>", "<S>9</S>", "<C>x</C>", "</R>"};
    });
    TOObslMultiBase m;
    m.Zapytanie = {"SELECT 1"};
    m.Wiersze.push_back({1, {"stary"}});
    EXPECT_TRUE(m.Wykonaj());
    EXPECT_EQ(sent, QList<QByteArray>{"SELECT 1"});
    ASSERT_EQ(m.Wiersze.size(), 1u);
    EXPECT_EQ(m.Wiersze[0].S, 9);
    TOObslMultiBase::UstawWysylacz({});
    EXPECT_TRUE(m.Wykonaj()); // no transfer module: no rows, still true
    EXPECT_TRUE(m.Wiersze.empty());
}

TEST(SingleItemPicker, OnlyRouteNamesAreSupported)
{
    int shown = 0;
    TOWyborZBazyPojedynczy::UstawUslugi({[&shown] {
                                             ++shown;
                                             return std::pair<std::int32_t, QString>(
                                                     12, QStringLiteral("Trasa A"));
                                         },
                                         {},
                                         {},
                                         {}});
    TOWyborZBazyPojedynczy p;
    p.WybraneId = 5;
    p.WybranaNazwa = QStringLiteral("bez zmian");
    p.KolumnaNazwy = QStringLiteral("KL_Nazwa");
    p.Wybierz();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(p.WybraneId, 5);
    EXPECT_EQ(p.WybranaNazwa, QStringLiteral("bez zmian"));
    p.KolumnaNazwy = QStringLiteral("TS_Nazwa");
    p.Wybierz();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(p.WybraneId, 12);
    EXPECT_EQ(p.WybranaNazwa, QStringLiteral("Trasa A"));
    EXPECT_TRUE(p.Otworz());
    QString name;
    std::int32_t vehicle = 0;
    TDateTime od = 0, do_ = 0;
    EXPECT_FALSE(p.CzytajTrase(12, name, vehicle, od, do_)); // no route base: no route
    TOWyborZBazyPojedynczy::UstawUslugi({});
}
