// The SMS panel's phone book, its conversation rebuild and its tree: who a number is, which
// messages go into the tree after a showing, and the marks of messages that came later.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeTeksty.h"
#include "messaging/KsiazkaSMS.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

using velmo::test::TempProgramFolder;

namespace {

constexpr TDateTime kNow = 46384 + 10.0 / 24;
constexpr TDateTime kMin = 1.0 / 1440;

class PhoneBook : public ::testing::Test
{
protected:
    void vehicle(std::int32_t sn, const QString &name, const QString &phone)
    {
        auto r = std::make_unique<TRekPojazdy>();
        r->SN = sn;
        r->NAZWA = name;
        r->TK1 = phone;
        pojazdy.Dodaj(std::move(r));
    }
    void driver(const QString &name, const QString &phone)
    {
        auto r = kierowcy.NowyRekord();
        r->S_NZ = name;
        r->S_T1 = phone;
        kierowcy.Dodaj(std::move(r));
    }
    TempProgramFolder dir;
    TOBXML_Pojazdy pojazdy{nullptr, dir.path()};
    TOBXML_Kierowcy kierowcy{nullptr, dir.path()};
    TKsiazkaSMS book;
};

KomSMS::TRekEkran line(std::uint8_t kind, const QString &name, TDateTime t,
                       const QString &text = {})
{
    KomSMS::TRekEkran l;
    l.Rodzaj = kind;
    l.Nazwa = name;
    l.Czas = t;
    l.Tresc = text;
    return l;
}

} // namespace

TEST_F(PhoneBook, DriversWinOverVehiclesAndTwoDriversOfOneNumberGiveTwoEntries)
{
    vehicle(1, QStringLiteral("WX 1234A"), QStringLiteral("601 234 567"));
    vehicle(2, QStringLiteral("WX 5678B"), QStringLiteral("602000000"));
    vehicle(3, QStringLiteral("Bez telefonu"), {});
    driver(QStringLiteral("Jan Kowalski"), QStringLiteral("+48 601-234-567"));
    driver(QStringLiteral("Anna Nowak"), QStringLiteral("700100200"));
    driver(QStringLiteral("Piotr Zięba"), QStringLiteral("700 100 200"));
    book.Zbuduj(&pojazdy, &kierowcy);
    ASSERT_EQ(book.Kontakty().size(), 4u);
    EXPECT_EQ(book.NazwaDlaNumeru(QStringLiteral("601234567")), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(book.ZnajdzKontakt(QStringLiteral("48601234567"))->Zrodlo, 1);
    EXPECT_EQ(book.NazwaDlaNumeru(QStringLiteral("602 000 000")), QStringLiteral("WX 5678B"));
    EXPECT_EQ(book.ZnajdzKontakt(QStringLiteral("602000000"))->Zrodlo, 2);
    EXPECT_EQ(book.NazwaDlaNumeru(QStringLiteral("48700100200")), QStringLiteral("Anna Nowak"))
            << "the first of the two";
    EXPECT_EQ(book.NumerDlaNazwy(QStringLiteral("Piotr Zięba")), QStringLiteral("48700100200"));
    // an unknown number and an unknown name stand for themselves
    EXPECT_EQ(book.NazwaDlaNumeru(QStringLiteral("+48 999")), QStringLiteral("+48 999"));
    EXPECT_EQ(book.NumerDlaNazwy(QStringLiteral("Nikt")), QStringLiteral("Nikt"));
    // rebuilt from nothing, the book is empty
    book.Zbuduj(nullptr, nullptr);
    EXPECT_TRUE(book.Kontakty().empty());
    EXPECT_EQ(book.NazwaDlaNumeru(QStringLiteral("601234567")), QStringLiteral("601234567"));
}

TEST_F(PhoneBook, TheConversationHoldsTheNumbersMessagesInTimeOrderAndSetsNewOnesAside)
{
    driver(QStringLiteral("Jan Kowalski"), QStringLiteral("601234567"));
    book.Zbuduj(&pojazdy, &kierowcy);
    TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
    odebrane.UstawPlik(QStringLiteral("SMSOdb.xml"));
    wyslane.UstawPlik(QStringLiteral("SMSWys.xml"));
    auto add = [](TOBXML_SMS &t, TDateTime dt, const QString &nr, const QString &tr) {
        t.Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{dt, nr, tr}));
    };
    add(odebrane, kNow - 10 * kMin, QStringLiteral("48601234567"), QStringLiteral("odp 1"));
    add(odebrane, kNow - 5 * kMin, QStringLiteral("48700000000"), QStringLiteral("inny"));
    add(wyslane, kNow - 20 * kMin, QStringLiteral("48601234567"), QStringLiteral("pyt 1"));
    add(wyslane, kNow - 10 * kMin, QStringLiteral("48601234567"), QStringLiteral("pyt 2"));
    TDateTime lastIn = 0, lastOut = 0;
    auto w = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("48601234567"), lastIn,
                                   lastOut, book);
    std::vector<QString> texts;
    for (const auto &l : w.rozmowa)
        texts.push_back(l.Tresc);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("pyt 1"), QStringLiteral("odp 1"),
                                           QStringLiteral("pyt 2")}))
            << "a sent line of the same time goes after the received one";
    ASSERT_EQ(w.doDrzewa.size(), 4u);
    EXPECT_EQ(w.nazwy[std::size_t(w.doDrzewa[0].Nazwa)], QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(w.nazwy[std::size_t(w.doDrzewa[1].Nazwa)], QStringLiteral("48700000000"))
            << "an unknown number";
    EXPECT_DOUBLE_EQ(lastIn, kNow - 5 * kMin);
    EXPECT_DOUBLE_EQ(lastOut, kNow - 10 * kMin);
    // the next rebuild sets aside only what is later than the marks
    add(odebrane, kNow - kMin, QStringLiteral("48601234567"), QStringLiteral("odp 2"));
    w = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("48601234567"), lastIn, lastOut,
                              book);
    EXPECT_EQ(w.rozmowa.size(), 4u);
    ASSERT_EQ(w.doDrzewa.size(), 1u);
    EXPECT_EQ(w.doDrzewa[0].Tresc, QStringLiteral("odp 2"));
}

TEST(SmsTree, TheFilterTakesThreeOfEachKindAndYoungOnesUpToTheFifteenth)
{
    struct Case
    {
        const char *name;
        int count;            // received lines of one contact, one minute apart, newest first
        double newestMinutes; // age of the newest, plus half a minute
        int taken;
    };
    const std::vector<Case> cases{
            {"two old ones", 2, 2000, 2},
            {"ten old ones: three", 10, 2000, 3},
            {"ten young ones: all", 10, 0, 10},
            {"twenty young ones: fifteen", 20, 0, 15},
            {"young until 720 minutes: the rest old", 10, 715, 5},
            {"720 whole minutes is old", 5, 720, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<KomSMS::TRekEkran> lines;
        for (int i = 0; i < c.count; ++i)
            lines.push_back(
                    line(2, QStringLiteral("Jan"), kNow - (c.newestMinutes + i + 0.5) * kMin));
        EXPECT_EQ(int(KomSMS::WybierzDoDrzewa(lines, kNow).size()), c.taken);
    }
}

TEST(SmsTree, TheFilterCountsEachKindOfEachNameApartAndOrdersByNameNewestFirst)
{
    std::vector<KomSMS::TRekEkran> lines;
    for (int i = 0; i < 5; ++i) {
        lines.push_back(line(2, QStringLiteral("Zenon"), kNow - (2000 + i) * kMin));
        lines.push_back(line(1, QStringLiteral("Zenon"), kNow - (3000 + i) * kMin));
        lines.push_back(line(2, QStringLiteral("Adam"), kNow - (4000 + i) * kMin));
    }
    const auto taken = KomSMS::WybierzDoDrzewa(lines, kNow);
    ASSERT_EQ(taken.size(), 9u);
    EXPECT_EQ(taken[0].Nazwa, QStringLiteral("Adam"));
    EXPECT_EQ(taken[3].Nazwa, QStringLiteral("Zenon"));
    for (std::size_t i = 1; i < taken.size(); ++i) {
        if (taken[i].Nazwa == taken[i - 1].Nazwa) {
            EXPECT_LT(taken[i].Czas, taken[i - 1].Czas);
        }
    }
}

TEST(SmsTree, NewMessagesMarkACollapsedNodeOnlyAndTheMarksGrow)
{
    KomSMS::TDrzewoSMS drzewo;
    auto &tree = drzewo.wezly;
    KomSMS::DodajDoDrzewa(drzewo, line(2, QStringLiteral("Jan"), kNow, QStringLiteral("a")), false);
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].tekst, QStringLiteral("Jan")) << "the first fill marks nothing";
    KomSMS::DodajDoDrzewa(drzewo, line(2, QStringLiteral("Jan"), kNow, QStringLiteral("b")), true);
    EXPECT_EQ(tree[0].tekst, QStringLiteral("Jan[+]"));
    KomSMS::DodajDoDrzewa(drzewo, line(1, QStringLiteral("Jan"), kNow, QStringLiteral("c")), true);
    EXPECT_EQ(tree[0].tekst, QStringLiteral("Jan[++]"));
    EXPECT_EQ(KomSMS::NazwaWezla(tree[0].tekst), QStringLiteral("Jan"));
    ASSERT_EQ(tree[0].dzieci.size(), 3u);
    EXPECT_EQ(tree[0].dzieci[0].Tekst(), QStringLiteral(">>> [")
                                                 + QString::fromLatin1(Robocze::DataCzasTekst(kNow))
                                                 + QStringLiteral("] c"));
    EXPECT_TRUE(tree[0].dzieci[1].Tekst().startsWith(QStringLiteral("<<< [")));
    // an expanded node stays unmarked; another contact gets a node at the end
    tree[0].rozwiniety = true;
    KomSMS::DodajDoDrzewa(drzewo, line(2, QStringLiteral("Jan"), kNow, QStringLiteral("d")), true);
    EXPECT_EQ(tree[0].tekst, QStringLiteral("Jan[++]"));
    KomSMS::DodajDoDrzewa(drzewo, line(2, QStringLiteral("Adam"), kNow, QStringLiteral("e")), true);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[1].tekst, QStringLiteral("Adam[+]"));
}

// A tree line keeps no copy of its message: a line added on its own refers to a text its tree
// keeps, which must stay in place while the nodes are moved by the tree's growth.
TEST(SmsTree, LinesAddedOnTheirOwnKeepTheirMessagesWhileTheTreeGrows)
{
    KomSMS::TDrzewoSMS drzewo;
    for (int i = 0; i < 200; ++i)
        KomSMS::DodajDoDrzewa(
                drzewo,
                line(2, QStringLiteral("K%1").arg(i), kNow, QStringLiteral("tekst %1").arg(i)),
                false);
    KomSMS::DodajDoDrzewa(drzewo, line(1, QStringLiteral("K0"), kNow, QStringLiteral("drugi")),
                          false);
    ASSERT_EQ(drzewo.wezly.size(), 200u);
    ASSERT_EQ(drzewo.wezly[0].dzieci.size(), 2u);
    EXPECT_TRUE(drzewo.wezly[0].dzieci[0].Tekst().endsWith(QStringLiteral("] drugi")));
    EXPECT_TRUE(drzewo.wezly[0].dzieci[1].Tekst().endsWith(QStringLiteral("] tekst 0")));
    EXPECT_TRUE(drzewo.wezly[199].dzieci[0].Tekst().endsWith(QStringLiteral("] tekst 199")));
    // a line with no message shows an empty one
    const TLiniaDrzewaSMS pusta{2, kNow, nullptr};
    EXPECT_TRUE(pusta.Tekst().endsWith(QStringLiteral("] ")));
}

// The tree's index finds a node by its name's hash and then its text: names of one hash stay
// apart, and every name is found again after the table has grown many times.
TEST(SmsTree, TheNodeIndexTellsNamesOfOneHashApartAndFindsThemAfterGrowing)
{
    KomSMS::TIndeksWezlowSMS indeks;
    bool byl = true;
    EXPECT_EQ(indeks.Wezel(QStringLiteral("Jan"), 1ull << 63, 0, byl), 0u);
    EXPECT_FALSE(byl);
    EXPECT_EQ(indeks.Wezel(QStringLiteral("Adam"), 1ull << 63, 1, byl), 1u)
            << "another name of the same hash";
    EXPECT_FALSE(byl);
    EXPECT_EQ(indeks.Wezel(QString(), KomSMS::TIndeksWezlowSMS::Skrot(QString()), 2, byl), 2u);
    for (std::size_t i = 3; i < 1000; ++i)
        indeks.Wezel(QStringLiteral("K%1").arg(i),
                     KomSMS::TIndeksWezlowSMS::Skrot(QStringLiteral("K%1").arg(i)), i, byl);
    EXPECT_EQ(indeks.size(), 1000u);
    EXPECT_EQ(indeks.Wezel(QStringLiteral("Adam"), 1ull << 63, 5000, byl), 1u);
    EXPECT_TRUE(byl);
    EXPECT_EQ(indeks.Wezel(QStringLiteral("Jan"), 1ull << 63, 5000, byl), 0u);
    EXPECT_TRUE(byl);
    EXPECT_EQ(
            indeks.Wezel(QStringLiteral(""), KomSMS::TIndeksWezlowSMS::Skrot(QString()), 5000, byl),
            2u)
            << "an empty name is the null one";
    EXPECT_TRUE(byl);
    for (std::size_t i = 3; i < 1000; i += 97) {
        EXPECT_EQ(indeks.Wezel(QStringLiteral("K%1").arg(i),
                               KomSMS::TIndeksWezlowSMS::Skrot(QStringLiteral("K%1").arg(i)), 5000,
                               byl),
                  i);
        EXPECT_TRUE(byl);
    }
    EXPECT_EQ(indeks.Wezel(QStringLiteral("Zero"), 0, 1000, byl), 1000u);
    EXPECT_EQ(indeks.Wezel(QStringLiteral("Zero"), 0, 5000, byl), 1000u)
            << "a name of hash 0 is kept, not taken for an empty slot";
    EXPECT_TRUE(byl);
    indeks.clear();
    EXPECT_EQ(indeks.Wezel(QStringLiteral("Jan"), 1ull << 63, 7, byl), 7u)
            << "a cleared index knows no name";
    EXPECT_FALSE(byl);
}

// The index keeps its names' characters itself: names that begin one another stay apart, names
// added without a lookup beyond the room reserved for them are found after their buffer has
// grown and after the caller's texts have changed, and a moved index keeps them while the one it
// was moved from, and an index taking the memory the first handed back, start empty.
TEST(SmsTree, TheNodeIndexKeepsItsNamesCharactersThroughGrowthMovesAndReuse)
{
    const auto skrot = [](const QString &n) { return KomSMS::TIndeksWezlowSMS::Skrot(n); };
    auto indeks = std::make_unique<KomSMS::TIndeksWezlowSMS>();
    indeks->RezerwujWpisy(2);
    const auto nazwa = [](std::size_t i) -> QString {
        return QString(QLatin1Char(char('a' + i % 26))).repeated(int(1 + i % 40))
               + QString::number(i / 26);
    };
    const std::size_t ile = 300;
    for (std::size_t i = 0; i < ile; ++i) {
        QString n = nazwa(i);
        indeks->Dopisz(n, skrot(n), i);
        n.fill(QLatin1Char('#')); // the caller's text changes in place, the index's does not
    }
    bool byl = false;
    const std::size_t nowy = 9999;
    for (std::size_t i = 0; i < ile; ++i) {
        const QString n = nazwa(i);
        ASSERT_EQ(indeks->Wezel(n, skrot(n), nowy, byl), i) << n.toStdString();
        EXPECT_TRUE(byl);
    }
    // "Ja", "Jan", "Jana" under one hash
    const QString krotsze[] = {QStringLiteral("Jan"), QStringLiteral("Ja"), QStringLiteral("Jana")};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(indeks->Wezel(krotsze[i], 1ull << 63, 500 + i, byl), 500 + i);
        EXPECT_FALSE(byl) << krotsze[i].toStdString();
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(indeks->Wezel(krotsze[i], 1ull << 63, nowy, byl), 500 + i);
        EXPECT_TRUE(byl);
    }
    KomSMS::TIndeksWezlowSMS przeniesiony(std::move(*indeks));
    EXPECT_EQ(przeniesiony.size(), ile + 3);
    EXPECT_EQ(przeniesiony.Wezel(QStringLiteral("Jana"), 1ull << 63, nowy, byl), 502u);
    EXPECT_TRUE(byl);
    EXPECT_EQ(indeks->size(), 0u);
    EXPECT_EQ(indeks->Wezel(QStringLiteral("Jana"), 1ull << 63, 7, byl), 7u)
            << "the index moved from knows no name";
    EXPECT_FALSE(byl);
    EXPECT_EQ(indeks->Wezel(QStringLiteral("Jana"), 1ull << 63, nowy, byl), 7u);
    EXPECT_TRUE(byl);
    przeniesiony.OddajPamiec();
    EXPECT_EQ(przeniesiony.size(), 0u);
    KomSMS::TIndeksWezlowSMS kolejny;
    kolejny.RezerwujWpisy(10);
    kolejny.Dopisz(QStringLiteral("Jan"), 1ull << 63, 3);
    EXPECT_EQ(kolejny.Wezel(QStringLiteral("Ja"), 1ull << 63, 4, byl), 4u)
            << "the memory handed back holds no names";
    EXPECT_FALSE(byl);
    EXPECT_EQ(kolejny.Wezel(QStringLiteral("Jan"), 1ull << 63, nowy, byl), 3u);
    EXPECT_TRUE(byl);
}

// The index copies a name's characters itself, a name of 8 to 16 as its first and its last
// eight (which overlap): names of every length from 0 to 20 and, of each, the names that differ
// from it in one place only, all of one hash so that only their texts tell them apart, are each
// found again, added without a lookup into little room and into the memory an index handed back.
TEST(SmsTree, TheNodeIndexCopiesNamesOfEveryLengthWholeCharacterForCharacter)
{
    std::vector<QString> nazwy;
    for (int n = 0; n <= 20; ++n) {
        QString nazwa;
        for (int j = 0; j < n; ++j)
            nazwa += QChar(char16_t(u'a' + j));
        nazwy.push_back(nazwa);
        for (int p = 0; p < n; ++p) {
            QString inna = nazwa;
            inna[p] = QChar(u'Ż');
            nazwy.push_back(inna);
        }
    }
    const std::uint64_t skrot = 1ull << 63;
    for (int raz = 0; raz < 2; ++raz) {
        KomSMS::TIndeksWezlowSMS indeks;
        indeks.RezerwujWpisy(2);
        for (std::size_t i = 0; i < nazwy.size(); ++i)
            indeks.Dopisz(nazwy[i], skrot, i);
        bool byl = false;
        for (std::size_t i = 0; i < nazwy.size(); ++i) {
            EXPECT_EQ(indeks.Wezel(nazwy[i], skrot, 9999, byl), i) << nazwy[i].toStdString();
            EXPECT_TRUE(byl);
        }
        EXPECT_EQ(indeks.Wezel(QStringLiteral("abcdefghŻjŻ"), skrot, 9999, byl), 9999u);
        EXPECT_FALSE(byl) << "a name of none of those texts";
        indeks.OddajPamiec(); // the second round takes this memory, its old names in it
    }
}

// The panel fills the tree from the records set aside in one pass per name; the tree must be the
// one the filter and DodajDoDrzewa give line by line, on the first fill and on a later one.
TEST_F(PhoneBook, TheTreeFilledFromSetAsideRecordsEqualsTheLineByLineFill)
{
    driver(QStringLiteral("Żaneta"), QStringLiteral("601000001"));
    driver(QStringLiteral("Adam"), QStringLiteral("601000002"));
    vehicle(1, QStringLiteral("Adam"), QStringLiteral("601000003")); // one name, two numbers
    vehicle(2, QStringLiteral("WX 1"), QStringLiteral("601000004"));
    book.Zbuduj(&pojazdy, &kierowcy);
    TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
    const QString numery[] = {QStringLiteral("48601000001"), QStringLiteral("48601000002"),
                              QStringLiteral("48601000003"), QStringLiteral("48601000004"),
                              QStringLiteral("48999")};
    auto add = [&](int i) {
        // old and young lines, equal times now and then, both kinds; from 120 on, later ones
        const TDateTime t = i >= 120 ? kNow + (i / 4 - 29) * kMin
                                     : kNow - (i % 3 == 0 ? 2000 + i : i / 2) * kMin;
        const QString &nr = numery[(i * 7) % 5];
        TOBXML_SMS &tabela = i % 2 ? odebrane : wyslane;
        tabela.Dodaj(
                std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{t, nr, QStringLiteral("t%1").arg(i)}));
    };
    for (int i = 0; i < 120; ++i)
        add(i);
    auto texts = [](const KomSMS::TDrzewoSMS &d) {
        std::vector<QString> out;
        for (const TWezelSMS &w : d.wezly) {
            out.push_back(w.tekst);
            for (const TLiniaDrzewaSMS &c : w.dzieci)
                out.push_back(QStringLiteral("  ") + c.Tekst());
        }
        return out;
    };
    KomSMS::TDrzewoSMS razem, poJednej;
    TDateTime lastIn = 0, lastOut = 0;
    for (bool nowe : {false, true}) {
        SCOPED_TRACE(nowe ? "a later fill" : "the first fill");
        auto w = KomSMS::ZbudujRozmowe(odebrane, wyslane, numery[0], lastIn, lastOut, book);
        ASSERT_FALSE(w.doDrzewa.empty());
        std::vector<KomSMS::TRekEkran> lines;
        for (const KomSMS::TNowaLinia &l : w.doDrzewa) {
            lines.push_back(line(l.Rodzaj, w.nazwy[std::size_t(l.Nazwa)], l.Czas, l.Tresc));
        }
        KomSMS::DodajNoweDoDrzewa(razem, w, kNow, nowe);
        for (const KomSMS::TRekEkran &l : KomSMS::WybierzDoDrzewa(lines, kNow))
            KomSMS::DodajDoDrzewa(poJednej, l, nowe);
        EXPECT_EQ(texts(razem), texts(poJednej));
        // the next fill: one node expanded, and later messages
        razem.wezly[1].rozwiniety = poJednej.wezly[1].rozwiniety = true;
        for (int i = 120; i < 140; ++i)
            add(i);
    }
    EXPECT_TRUE(razem.wezly[0].tekst.contains(QStringLiteral("[+")));
}

// Numbers are normalised without the code page for plain ASCII texts; every kind of text must
// come out as the code page's digits-and-prefix rule gives it.
TEST(SmsPhoneBookNumbers, NormalisingGivesTheDigitsWith48InFrontOfNine)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
            {"601234567", "48601234567"},
            {"48601234567", "48601234567"},
            {"481234567", "481234567"},
            {"+48 601-234-567", "48601234567"},
            {"601 234 567", "48601234567"},
            {"12345", "12345"},
            {"", ""},
            {"brak", ""},
            {"tel. żółć 601234567", "48601234567"},
            {"0601234567", "0601234567"},
    };
    for (const auto &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(TKsiazkaSMS::Normalizuj(in), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(TKsiazkaSMS::Normalizuj(in),
                  velmo::fromCp1250(Robocze::NumerTelefonu(velmo::toCp1250(in))))
                << c.in;
    }
}

// A text of digits is found through its integer key, its characters read eight and four at a
// time: texts of 1 to 20 digits, and each with one character at any place that is no digit (the
// codes next to the digits', a digit of another script, a code above 0x8000), find the entry a
// plain search of the normalised text finds.
TEST_F(PhoneBook, TextsOfDigitsFindWhatTheirNormalisedTextsFind)
{
    std::vector<QString> numbers;
    for (int n = 1; n <= 20; ++n) {
        QString t;
        for (int i = 0; i < n; ++i)
            t += QChar(u'0' + (n * 7 + i * 3) % 10);
        numbers.push_back(t);
    }
    numbers.push_back(QStringLiteral("48601234567"));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        driver(QStringLiteral("K%1").arg(i), numbers[i]);
    book.Zbuduj(&pojazdy, &kierowcy);
    auto reference = [&](const QString &t) -> const TRekKontakt * {
        const QString n = TKsiazkaSMS::Normalizuj(t);
        for (const auto &k : book.Kontakty())
            if (k->Numer == n)
                return k.get();
        return nullptr;
    };
    const char16_t others[] = {u'/', u':', u' ', u'\u0660', u'\uff10', u'\u8030', u'\u0130'};
    for (const QString &nr : numbers) {
        SCOPED_TRACE(nr.toStdString());
        EXPECT_EQ(book.ZnajdzKontakt(nr), reference(nr));
        for (qsizetype p = 0; p < nr.size(); ++p)
            for (const char16_t c : others) {
                QString t = nr;
                t[p] = QChar(c);
                EXPECT_EQ(book.ZnajdzKontakt(t), reference(t)) << p << " " << int(c);
            }
    }
    EXPECT_NE(book.ZnajdzKontakt(QStringLiteral("601234567")), nullptr);
}

// The rebuild's names of the phone book's entries only refer to the entries' texts; a tree keeps
// texts of its own, so its nodes and its index keep their names when the book is rebuilt and
// gone, also for a tree filled from a copy of the result without the entries.
TEST_F(PhoneBook, TheTreeKeepsItsNamesWhenTheBookIsGone)
{
    vehicle(1, QStringLiteral("WX 1234A"), QStringLiteral("601234567"));
    driver(QStringLiteral("Jan Kowalski"), QStringLiteral("602000000"));
    driver(QString::fromUtf8("Anna Żak"), QStringLiteral("603000000"));
    auto ksiazka = std::make_unique<TKsiazkaSMS>();
    ksiazka->Zbuduj(&pojazdy, &kierowcy);
    TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
    const char *numbers[] = {"601234567", "48602000000", "603000000", "700700700"};
    for (int i = 0; i < 8; ++i)
        (i % 2 ? odebrane : wyslane)
                .Dodaj(std::make_unique<TRekBXML_SMS>(
                        TRekBXML_SMS{kNow - (8 - i) * kMin, QString::fromLatin1(numbers[i % 4]),
                                     QStringLiteral("t%1").arg(i)}));
    KomSMS::TDrzewoSMS z, zKopii;
    {
        TDateTime lastIn = 0, lastOut = 0;
        KomSMS::TWynikRozmowy w = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("x"),
                                                        lastIn, lastOut, *ksiazka);
        KomSMS::TWynikRozmowy kopia;
        for (const KomSMS::TNowaLinia &l : w.doDrzewa)
            kopia.doDrzewa.push_back(l);
        kopia.nazwy = w.nazwy;
        KomSMS::DodajNoweDoDrzewa(z, w, kNow, false);
        KomSMS::DodajNoweDoDrzewa(zKopii, kopia, kNow, false);
    }
    // a number of no entry names its node as the record holds it
    ksiazka->Zbuduj(nullptr, nullptr);
    ksiazka.reset();
    const std::vector<QString> expected{QStringLiteral("700700700"), QString::fromUtf8("Anna Żak"),
                                        QStringLiteral("Jan Kowalski"), QStringLiteral("WX 1234A")};
    for (KomSMS::TDrzewoSMS *d : {&z, &zKopii}) {
        std::vector<QString> names;
        for (const TWezelSMS &n : d->wezly) {
            names.push_back(n.tekst);
            EXPECT_EQ(n.dzieci.size(), 2u) << n.tekst.toStdString();
        }
        EXPECT_EQ(names, expected);
        // the index still finds the node by its name
        KomSMS::DodajDoDrzewa(*d, line(2, QStringLiteral("Jan Kowalski"), kNow, QStringLiteral("n")),
                              true);
        ASSERT_EQ(d->wezly.size(), 4u);
        EXPECT_EQ(d->wezly[2].tekst, QStringLiteral("Jan Kowalski[+]"));
        EXPECT_EQ(d->wezly[2].dzieci.size(), 3u);
    }
}

// The tree filter orders the names by their code-page bytes through their first 16 bytes and
// then the whole texts: names that agree in the first 16 bytes or further, names that begin
// others, letters outside ASCII and letters the code page has no byte for (equal bytes keep the
// order the names came in) must come out as a plain byte comparison orders them.
TEST(SmsBenchNameOrder, TheFilterOrdersNamesAsTheirCodePageBytesCompare)
{
    std::vector<QString> names{
            QString(),
            QStringLiteral("A"),
            QStringLiteral("Ab"),
            QStringLiteral("Kierowca numer 1"),
            QStringLiteral("Kierowca numer 10"),
            QStringLiteral("Kierowca numer 1 zmiana"),
            QStringLiteral("Kierowca numer 2"),
            QStringLiteral("Kierowca numer 1a"),
            QStringLiteral("Kierowca numer 1aaaaaaaaaaaaaaaaaaaaaab"),
            QStringLiteral("Kierowca numer 1aaaaaaaaaaaaaaaaaaaaaaa"),
            QString::fromUtf8("Łukasz"),
            QString::fromUtf8("Lukasz"),
            QString::fromUtf8("Żaneta"),
            QString::fromUtf8("Zaneta"),
            QString::fromUtf8("ąę"),
            QString::fromUtf8("Jan \u4e00"), // no byte in the code page: as another such letter
            QString::fromUtf8("Jan \u4e8c"),
            QStringLiteral("48600000000"),
            QStringLiteral("4860000000"),
    };
    for (int i = 0; i < 300; ++i)
        names.push_back(QStringLiteral("WX %1").arg((i * 7919) % 1000));
    names.push_back(QStringLiteral("WX 7")); // a name once more: one node
    std::vector<KomSMS::TRekEkran> lines;
    for (std::size_t i = 0; i < names.size(); ++i)
        lines.push_back(line(2, names[(i * 37) % names.size()], kNow - double(i) * kMin));
    // the reference: the distinct names in the order first seen, stably sorted by their bytes
    std::vector<QString> expected;
    for (const KomSMS::TRekEkran &l : lines)
        if (std::find(expected.begin(), expected.end(), l.Nazwa) == expected.end())
            expected.push_back(l.Nazwa);
    std::stable_sort(expected.begin(), expected.end(), [](const QString &x, const QString &y) {
        const QByteArray a = velmo::toCp1250(x), b = velmo::toCp1250(y);
        return std::lexicographical_compare(
                a.begin(), a.end(), b.begin(), b.end(), [](char p, char q) {
                    return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
                });
    });
    std::vector<QString> order;
    for (const KomSMS::TRekEkran &l : KomSMS::WybierzDoDrzewa(lines, kNow))
        if (order.empty() || order.back() != l.Nazwa)
            order.push_back(l.Nazwa);
    EXPECT_EQ(order, expected);
}

// The rebuild hands the tree each name's hash and count of lines; a result without them (or with
// lists of another size) is filled into the same tree.
TEST(SmsBenchNameOrder, AResultWithoutTheNamesHashesAndCountsFillsTheSameTree)
{
    TempProgramFolder dir;
    TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
    for (int i = 0; i < 400; ++i) {
        const QString nr = QStringLiteral("4860100%1").arg(i % 37, 4, 10, QLatin1Char('0'));
        (i % 3 ? odebrane : wyslane)
                .Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{
                        kNow - (400 - i) * kMin, i % 11 ? nr : QStringLiteral("+48 ") + nr,
                        QStringLiteral("t%1").arg(i)}));
    }
    TKsiazkaSMS book;
    book.Zbuduj(nullptr, nullptr);
    TDateTime lastIn = 0, lastOut = 0;
    KomSMS::TWynikRozmowy w
            = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("x"), lastIn, lastOut, book);
    ASSERT_EQ(w.skrotyNazw.size(), w.nazwy.size());
    ASSERT_EQ(w.liczbyNazw.size(), w.nazwy.size());
    auto texts = [](const KomSMS::TDrzewoSMS &d) {
        std::vector<QString> out;
        for (const TWezelSMS &n : d.wezly) {
            out.push_back(n.tekst);
            for (const TLiniaDrzewaSMS &c : n.dzieci)
                out.push_back(QStringLiteral("  ") + c.Tekst());
        }
        return out;
    };
    for (int bez = 0; bez < 4; ++bez) {
        SCOPED_TRACE(bez);
        KomSMS::TWynikRozmowy kopia;
        for (const KomSMS::TNowaLinia &l : w.doDrzewa)
            kopia.doDrzewa.push_back(l);
        kopia.nazwy = w.nazwy;
        // without the counts, without the hashes, both of another size, wrong counts
        if (bez == 0)
            kopia.skrotyNazw = w.skrotyNazw;
        if (bez == 1)
            kopia.liczbyNazw = w.liczbyNazw;
        if (bez == 2) {
            kopia.skrotyNazw.assign(1, 5);
            kopia.liczbyNazw.assign(2, 7);
        }
        if (bez == 3) {
            // counts of the right size and sum that do not fit the lines
            kopia.liczbyNazw = w.liczbyNazw;
            std::rotate(kopia.liczbyNazw.begin(), kopia.liczbyNazw.begin() + 1,
                        kopia.liczbyNazw.end());
            ASSERT_NE(kopia.liczbyNazw, w.liczbyNazw);
        }
        KomSMS::TDrzewoSMS z, bezNich;
        KomSMS::DodajNoweDoDrzewa(z, w, kNow, false);
        KomSMS::DodajNoweDoDrzewa(bezNich, kopia, kNow, false);
        EXPECT_EQ(texts(bezNich), texts(z));
        EXPECT_FALSE(z.wezly.empty());
    }
}

// The phone book keeps each entry's name in the tree's order (its code-page text, first bytes
// and place among the book's names); the tree of a rebuild orders the entries' names by them and
// merges in the names of numbers without an entry: the nodes come out in the byte order of the
// names, as they do when every name's key is made again from its text.
class SmsBenchPhoneBook : public PhoneBook
{
};

TEST_F(SmsBenchPhoneBook, TheEntriesNamesKeptInTheBookOrderTheTreeAsTheirBytesDo)
{
    const std::vector<QString> names{
            QStringLiteral("A"),
            QStringLiteral("Kierowca numer 1"),
            QStringLiteral("Kierowca numer 10"),
            QStringLiteral("Kierowca numer 1 zmiana"),
            QStringLiteral("Kierowca numer 1aaaaaaaaaaaaaaaaaaaab"),
            QStringLiteral("Kierowca numer 1aaaaaaaaaaaaaaaaaaaaa"),
            QString::fromUtf8("Łukasz"),
            QString::fromUtf8("Lukasz"),
            QString::fromUtf8("Żaneta"),
            QString::fromUtf8("Jan \u4e00"), // no byte in the code page: both as one letter
            QString::fromUtf8("Jan \u4e8c"),
            QStringLiteral("48600000"),         // a name that sorts among the numbers' own texts
            QStringLiteral("Kierowca numer 1"), // a second entry of one name: one node
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString phone = QStringLiteral("48601%1").arg(100000 + int(i));
        if (i % 2)
            vehicle(std::int32_t(100 + i), names[i], phone);
        else
            driver(names[i], phone);
    }
    book.Zbuduj(&pojazdy, &kierowcy);
    TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
    for (int i = 0; i < 120; ++i) {
        // the entries' numbers and numbers of no entry, whose texts are their names
        const int who = (i * 7) % int(names.size() + 5);
        const QString nr = who < int(names.size()) ? QStringLiteral("48601%1").arg(100000 + who)
                                                   : QStringLiteral("486000000%1").arg(who);
        (i % 2 ? odebrane : wyslane)
                .Dodaj(std::make_unique<TRekBXML_SMS>(
                        TRekBXML_SMS{kNow - (120 - i) * kMin, nr, QStringLiteral("t%1").arg(i)}));
    }
    TDateTime lastIn = 0, lastOut = 0;
    KomSMS::TWynikRozmowy w
            = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("x"), lastIn, lastOut, book);
    ASSERT_EQ(w.kontaktyNazw.size(), w.nazwy.size());
    ASSERT_TRUE(std::count(w.kontaktyNazw.begin(), w.kontaktyNazw.end(), nullptr) > 0);
    ASSERT_TRUE(std::count(w.kontaktyNazw.begin(), w.kontaktyNazw.end(), nullptr)
                < std::ptrdiff_t(w.nazwy.size()));
    // the reference: the distinct names in the order first seen, stably sorted by their bytes
    std::vector<QString> expected = w.nazwy;
    std::stable_sort(expected.begin(), expected.end(), [](const QString &x, const QString &y) {
        const QByteArray a = velmo::toCp1250(x), b = velmo::toCp1250(y);
        return std::lexicographical_compare(
                a.begin(), a.end(), b.begin(), b.end(), [](char p, char q) {
                    return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
                });
    });
    KomSMS::TWynikRozmowy bezKsiazki;
    for (const KomSMS::TNowaLinia &l : w.doDrzewa)
        bezKsiazki.doDrzewa.push_back(l);
    bezKsiazki.nazwy = w.nazwy;
    KomSMS::TDrzewoSMS z, bez;
    KomSMS::DodajNoweDoDrzewa(z, w, kNow, false);
    KomSMS::DodajNoweDoDrzewa(bez, bezKsiazki, kNow, false);
    std::vector<QString> order, orderBez;
    for (const TWezelSMS &n : z.wezly)
        order.push_back(n.tekst);
    for (const TWezelSMS &n : bez.wezly)
        orderBez.push_back(n.tekst);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(orderBez, expected);
}

// A node's lines live in blocks its tree keeps and hands on to the next tree of the thread: lines
// added across many nodes in turn (runs moved as they grow), a node of more lines than a block
// holds, a tree moved, emptied and refilled, and a tree built on a dropped tree's blocks all hold
// exactly the lines a plain list per node would.
TEST(SmsBenchTreeLines, NodesKeepTheirLinesThroughGrowthMovesAndReusedBlocks)
{
    using Linia = std::tuple<int, TDateTime, QString>;
    using Model = std::vector<std::pair<QString, std::vector<Linia>>>;
    auto fill = [](KomSMS::TDrzewoSMS &drzewo, Model &model, int seed) {
        std::uint32_t x = std::uint32_t(seed);
        auto add = [&](int who, int i) {
            const QString name = QStringLiteral("N%1").arg(who);
            const QString text = QStringLiteral("t%1-%2").arg(seed).arg(i);
            const std::uint8_t kind = std::uint8_t(1 + i % 2);
            KomSMS::DodajDoDrzewa(drzewo, line(kind, name, kNow - i * kMin, text), false);
            auto it = std::find_if(model.begin(), model.end(),
                                   [&](const auto &n) { return n.first == name; });
            if (it == model.end())
                it = model.insert(model.end(), {name, {}});
            it->second.insert(it->second.begin(), Linia{kind, kNow - i * kMin, text});
        };
        for (int i = 0; i < 6000; ++i) {
            x = x * 1664525u + 1013904223u;
            add(int((x >> 16) % 300), i);
        }
        // one node with more lines than a block holds
        for (int i = 0; i < int(KomSMS::TDrzewoSMS::kBlok) + 100; ++i)
            add(7, 6000 + i);
    };
    auto texts = [](const KomSMS::TDrzewoSMS &d) {
        Model out;
        for (const TWezelSMS &n : d.wezly) {
            out.push_back({n.tekst, {}});
            for (const TLiniaDrzewaSMS &c : n.dzieci) {
                EXPECT_NE(c.Tresc, nullptr);
                out.back().second.emplace_back(c.Rodzaj, c.Czas, c.Tresc ? *c.Tresc : QString());
            }
        }
        return out;
    };
    {
        KomSMS::TDrzewoSMS drzewo;
        Model model;
        fill(drzewo, model, 1);
        EXPECT_EQ(texts(drzewo), model);
        KomSMS::TDrzewoSMS moved(std::move(drzewo));
        EXPECT_TRUE(drzewo.wezly.empty());
        EXPECT_EQ(texts(moved), model);
        // the emptied source takes lines of its own without touching the moved tree's
        Model other;
        fill(drzewo, other, 2);
        EXPECT_EQ(texts(drzewo), other);
        EXPECT_EQ(texts(moved), model);
        moved.Wyczysc();
        EXPECT_TRUE(moved.wezly.empty());
        Model again;
        fill(moved, again, 3);
        EXPECT_EQ(texts(moved), again);
        EXPECT_EQ(texts(drzewo), other);
        drzewo = std::move(moved);
        EXPECT_EQ(texts(drzewo), again);
    }
    // the trees above gave their blocks back; a new tree on them holds only its own lines
    KomSMS::TDrzewoSMS drzewo;
    Model model;
    fill(drzewo, model, 4);
    EXPECT_EQ(texts(drzewo), model);
}
