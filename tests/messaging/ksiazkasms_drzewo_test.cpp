// The SMS tree's index after a first fill from a rebuild: the nodes of an empty tree are made
// without looking their names up, and the index still finds every one of them afterwards.
#include "messaging/KsiazkaSMS.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr TDateTime kDrzewoTestTeraz = 46384 + 10.0 / 24;
constexpr TDateTime kDrzewoTestMinuta = 1.0 / 1440;

// A result with only the lines and the names of `w`: without the rebuild's hashes, counts,
// groups and entries, which the tree then finds itself.
KomSMS::TWynikRozmowy drzewoTestLinieINazwy(const KomSMS::TWynikRozmowy &w)
{
    KomSMS::TWynikRozmowy kopia;
    for (const KomSMS::TNowaLinia &l : w.doDrzewa)
        kopia.doDrzewa.push_back(l);
    kopia.nazwy = w.nazwy;
    return kopia;
}

std::vector<QString> drzewoTestTeksty(const KomSMS::TDrzewoSMS &d)
{
    std::vector<QString> out;
    for (const TWezelSMS &w : d.wezly) {
        out.push_back(w.tekst);
        for (const TLiniaDrzewaSMS &c : w.dzieci)
            out.push_back(QStringLiteral("  ") + c.Tekst());
    }
    return out;
}

// Filled from the rebuild's result, and from a copy of it that the rebuild did not make (every
// name looked up), then moved: a line added for each node's name, one for a new name, and a
// later fill all go where they go in the copy's tree.
TEST(SmsTreeFirstFill, TheIndexFindsEveryNodeMadeWithoutALookup)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_Pojazdy pojazdy(nullptr, dir.path());
    TOBXML_Kierowcy kierowcy(nullptr, dir.path());
    for (int i = 0; i < 40; ++i) {
        auto r = kierowcy.NowyRekord();
        r->S_NZ = i % 7 == 3 ? QString::fromUtf8("Łukasz %1").arg(i) : QStringLiteral("K%1").arg(i);
        r->S_T1 = QStringLiteral("60100%1").arg(1000 + i);
        kierowcy.Dodaj(std::move(r));
    }
    TKsiazkaSMS ksiazka;
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
    auto dodaj = [&](int i) {
        // the book's numbers and numbers of no entry
        const int kto = (i * 13) % 50;
        const QString nr = QStringLiteral("4860100%1").arg(1000 + kto);
        (i % 2 ? odebrane : wyslane)
                .Dodaj(std::make_unique<TRekBXML_SMS>(
                        TRekBXML_SMS{kDrzewoTestTeraz - (400 - i) * kDrzewoTestMinuta, nr,
                                     QStringLiteral("t%1").arg(i)}));
    };
    for (int i = 0; i < 300; ++i)
        dodaj(i);
    TDateTime lastIn = 0, lastOut = 0;
    KomSMS::TWynikRozmowy w = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("x"), lastIn,
                                                    lastOut, ksiazka);
    ASSERT_TRUE(w.RozneNazwy());
    KomSMS::TWynikRozmowy kopia = drzewoTestLinieINazwy(w);
    ASSERT_FALSE(kopia.RozneNazwy());
    KomSMS::TDrzewoSMS wypelnione, zKopii;
    KomSMS::DodajNoweDoDrzewa(wypelnione, w, kDrzewoTestTeraz, false);
    KomSMS::DodajNoweDoDrzewa(zKopii, kopia, kDrzewoTestTeraz, false);
    ASSERT_EQ(drzewoTestTeksty(wypelnione), drzewoTestTeksty(zKopii));
    ASSERT_EQ(wypelnione.wezly.size(), 50u);
    EXPECT_EQ(wypelnione.indeks.size(), wypelnione.wezly.size());

    KomSMS::TDrzewoSMS drzewo(std::move(wypelnione));
    const std::size_t wezlow = drzewo.wezly.size();
    for (std::size_t i = 0; i < wezlow; ++i) {
        const QString nazwa = drzewo.wezly[i].tekst;
        for (KomSMS::TDrzewoSMS *d : {&drzewo, &zKopii})
            KomSMS::DodajDoDrzewa(*d, {1, kDrzewoTestTeraz, QStringLiteral("po"), {}, nazwa}, true);
        EXPECT_EQ(drzewo.wezly.size(), wezlow) << nazwa.toStdString();
        ASSERT_FALSE(drzewo.wezly[i].dzieci.empty());
        ASSERT_NE(drzewo.wezly[i].dzieci[0].Tresc, nullptr);
        EXPECT_EQ(*drzewo.wezly[i].dzieci[0].Tresc, QStringLiteral("po"));
    }
    for (KomSMS::TDrzewoSMS *d : {&drzewo, &zKopii})
        KomSMS::DodajDoDrzewa(
                *d, {2, kDrzewoTestTeraz, QStringLiteral("nowy"), {}, QStringLiteral("Nowa")},
                true);
    EXPECT_EQ(drzewo.wezly.size(), wezlow + 1);
    for (int i = 300; i < 320; ++i)
        dodaj(i);
    KomSMS::TWynikRozmowy dalej = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("x"),
                                                        lastIn, lastOut, ksiazka);
    ASSERT_FALSE(dalej.doDrzewa.empty());
    KomSMS::TWynikRozmowy dalejKopia = drzewoTestLinieINazwy(dalej);
    KomSMS::DodajNoweDoDrzewa(drzewo, dalej, kDrzewoTestTeraz, true);
    KomSMS::DodajNoweDoDrzewa(zKopii, dalejKopia, kDrzewoTestTeraz, true);
    EXPECT_EQ(drzewo.wezly.size(), wezlow + 1);
    EXPECT_EQ(drzewoTestTeksty(drzewo), drzewoTestTeksty(zKopii));
}

// Several numbers of one name (two drivers named alike, a vehicle and a driver of one name) with
// lines of equal times: the tree filled from the rebuild's own groups of lines equals the trees
// filled from a copy with only the names and from one with the names' counts too, which the
// filter groups itself.
TEST(SmsTreeFirstFill, TheRebuildsGroupsOfLinesGiveTheTreeTheFilterGroupsItself)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_Pojazdy pojazdy(nullptr, dir.path());
    TOBXML_Kierowcy kierowcy(nullptr, dir.path());
    for (int i = 0; i < 12; ++i) {
        auto r = kierowcy.NowyRekord();
        r->S_NZ = QStringLiteral("Jan %1").arg(i % 4); // three numbers a name
        r->S_T1 = QStringLiteral("60100%1").arg(1000 + i);
        kierowcy.Dodaj(std::move(r));
    }
    auto v = std::make_unique<TRekPojazdy>();
    v->SN = 1;
    v->NAZWA = QStringLiteral("Jan 1");
    v->TK1 = QStringLiteral("601009999");
    pojazdy.Dodaj(std::move(v));
    TKsiazkaSMS ksiazka;
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
    const auto numer = [](int i) -> QString {
        const int kto = (i * 7) % 15;
        return kto == 13   ? QStringLiteral("48601009999")
               : kto == 14 ? QStringLiteral("Jan 2")
                           : QStringLiteral("4860100%1").arg(1000 + kto);
    };
    for (int i = 0; i < 200; ++i) {
        const QString nr = numer(i);
        // pairs of lines of one time, some of them younger than half a day
        const TDateTime t = kDrzewoTestTeraz - (i < 150 ? 2.0 : 0.2) + (i / 2) * kDrzewoTestMinuta;
        (i % 3 ? odebrane : wyslane)
                .Dodaj(std::make_unique<TRekBXML_SMS>(
                        TRekBXML_SMS{t, nr, QStringLiteral("t%1").arg(i)}));
    }
    TDateTime lastIn = 0, lastOut = 0;
    KomSMS::TWynikRozmowy w = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("x"), lastIn,
                                                    lastOut, ksiazka);
    ASSERT_EQ(w.linieNazw.size(), w.doDrzewa.size());
    ASSERT_LT(w.nazwy.size(), 10u) << "numbers of one name share it";
    for (const KomSMS::TNowaLinia &l : w.doDrzewa) {
        ASSERT_GE(l.Nazwa, 0);
        ASSERT_LT(std::size_t(l.Nazwa), w.nazwy.size());
        EXPECT_EQ(w.nazwy[std::size_t(l.Nazwa)],
                  ksiazka.NazwaDlaNumeru(numer(l.Tresc.mid(1).toInt())))
                << l.Tresc.toStdString();
    }
    // the groups: name after name, each name's lines from the last one, as many as counted
    std::vector<std::uint32_t> oczekiwane;
    std::vector<std::uint32_t> liczby(w.nazwy.size(), 0);
    for (std::size_t id = 0; id < w.nazwy.size(); ++id)
        for (std::size_t i = w.doDrzewa.size(); i-- > 0;)
            if (w.doDrzewa[i].Nazwa == int(id)) {
                oczekiwane.push_back(std::uint32_t(i));
                ++liczby[id];
            }
    EXPECT_EQ(w.linieNazw, oczekiwane);
    EXPECT_EQ(w.liczbyNazw, liczby);
    KomSMS::TWynikRozmowy zNazwami, zLiczbami;
    for (KomSMS::TWynikRozmowy *k : {&zNazwami, &zLiczbami})
        *k = drzewoTestLinieINazwy(w);
    zLiczbami.liczbyNazw = w.liczbyNazw;
    for (bool nowe : {false, true}) {
        KomSMS::TDrzewoSMS zGrup, bezLiczb, zLiczb;
        KomSMS::DodajNoweDoDrzewa(zGrup, w, kDrzewoTestTeraz, nowe);
        KomSMS::DodajNoweDoDrzewa(bezLiczb, zNazwami, kDrzewoTestTeraz, nowe);
        KomSMS::DodajNoweDoDrzewa(zLiczb, zLiczbami, kDrzewoTestTeraz, nowe);
        EXPECT_EQ(drzewoTestTeksty(zGrup), drzewoTestTeksty(bezLiczb));
        EXPECT_EQ(drzewoTestTeksty(zGrup), drzewoTestTeksty(zLiczb));
        EXPECT_EQ(zGrup.wezly.size(), w.nazwy.size());
    }
}

// The book's names and the numbers of no entry, whose texts are their names, sorted apart and
// put together: numbers before every entry's name, after every one, among them, and no number
// without an entry give the tree that a copy without the book's entries gives (its names all
// sorted as one).
TEST(SmsTreeFirstFill, TheBooksNamesAndTheOtherNumbersTakeTheirPlacesAmongEachOther)
{
    struct Przypadek
    {
        const char *opis;
        std::vector<QString> wpisy; // the book's names, the entry i with the number 60100(1000+i)
        std::vector<QString> inne;  // numbers of no entry
    };
    const std::vector<Przypadek> przypadki = {
            {"numbers first", {"Kowal", "Nowak", "Łukasz", "Adam"}, {"48500", "601", "+48 7"}},
            {"numbers last", {"0 Ala", "1 Ola", "48 Ewa", "1 Ola"}, {"Zenon", "Żaneta", "X1"}},
            {"numbers among the names",
             {"0 Ala", "5 Ola", "48601003000", "Zofia", "48601002999"},
             {"48601002000", "48601004000", "1", "Z", "Zz"}},
            {"no number without an entry", {"Kowal", "Adam", "Kowal"}, {}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        velmo::test::TempProgramFolder dir;
        TOBXML_Pojazdy pojazdy(nullptr, dir.path());
        TOBXML_Kierowcy kierowcy(nullptr, dir.path());
        for (std::size_t i = 0; i < p.wpisy.size(); ++i) {
            auto r = kierowcy.NowyRekord();
            r->S_NZ = p.wpisy[i];
            r->S_T1 = QStringLiteral("60100%1").arg(1000 + i);
            kierowcy.Dodaj(std::move(r));
        }
        TKsiazkaSMS ksiazka;
        ksiazka.Zbuduj(&pojazdy, &kierowcy);
        std::vector<QString> numery;
        for (std::size_t i = 0; i < p.wpisy.size(); ++i)
            numery.push_back(QStringLiteral("4860100%1").arg(1000 + i));
        numery.insert(numery.end(), p.inne.begin(), p.inne.end());
        TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
        for (int i = 0; i < 60; ++i)
            (i % 2 ? odebrane : wyslane)
                    .Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{
                            kDrzewoTestTeraz - (100 - i) * kDrzewoTestMinuta,
                            numery[std::size_t(i * 7) % numery.size()],
                            QStringLiteral("t%1").arg(i)}));
        TDateTime lastIn = 0, lastOut = 0;
        KomSMS::TWynikRozmowy w = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("x"),
                                                        lastIn, lastOut, ksiazka);
        ASSERT_TRUE(w.RozneNazwy());
        ASSERT_EQ(w.kontaktyNazw.size(), w.nazwy.size());
        KomSMS::TWynikRozmowy kopia = drzewoTestLinieINazwy(w);
        KomSMS::TDrzewoSMS zWpisow, zKopii;
        KomSMS::DodajNoweDoDrzewa(zWpisow, w, kDrzewoTestTeraz, false);
        KomSMS::DodajNoweDoDrzewa(zKopii, kopia, kDrzewoTestTeraz, false);
        EXPECT_EQ(drzewoTestTeksty(zWpisow), drzewoTestTeksty(zKopii));
        EXPECT_EQ(zWpisow.wezly.size(), w.nazwy.size());
    }
}

} // namespace

// More distinct numbers than the rebuild's table of numbers first holds (a book without entries
// gives it its smallest size): the table grows while the records are read, and every line keeps
// its own number's name and count, the names in the order first seen.
TEST(SmsTreeFirstFill, NumbersOutgrowingTheRebuildsTableKeepTheirNamesAndCounts)
{
    velmo::test::TempProgramFolder dir;
    TKsiazkaSMS ksiazka;
    ksiazka.Zbuduj(nullptr, nullptr);
    TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
    // texts of 1 to 17 digits, longer ones and ones with other characters, some twice
    const auto numer = [](int i) -> QString {
        const int kto = i % 700;
        if (kto % 50 == 7)
            return QStringLiteral("+48 %1").arg(kto);
        const QString cyfry = QString::number(100000000000000000ull + std::uint64_t(kto) * 7919);
        return cyfry.right(1 + kto % 18);
    };
    std::vector<QString> kolejnosc;
    std::vector<std::uint32_t> liczby;
    std::vector<QString> nazwyLinii;
    const auto zapisz = [&](const QString &nr) {
        std::size_t id = 0;
        while (id < kolejnosc.size() && kolejnosc[id] != nr)
            ++id;
        if (id == kolejnosc.size()) {
            kolejnosc.push_back(nr);
            liczby.push_back(0);
        }
        ++liczby[id];
        nazwyLinii.push_back(nr);
    };
    for (int i = 0; i < 900; ++i)
        odebrane.Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{
                kDrzewoTestTeraz - 2.0 + i * kDrzewoTestMinuta, numer(i), QStringLiteral("o")}));
    for (int i = 0; i < 900; ++i)
        wyslane.Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{
                kDrzewoTestTeraz - 2.0 + i * kDrzewoTestMinuta, numer(899 - i), QStringLiteral("w")}));
    for (int i = 0; i < 900; ++i)
        zapisz(numer(i));
    for (int i = 0; i < 900; ++i)
        zapisz(numer(899 - i));
    ASSERT_GT(kolejnosc.size(), 600u);
    TDateTime lastIn = 0, lastOut = 0;
    KomSMS::TWynikRozmowy w = KomSMS::ZbudujRozmowe(odebrane, wyslane, numer(3), lastIn,
                                                    lastOut, ksiazka);
    EXPECT_EQ(w.nazwy, kolejnosc);
    EXPECT_EQ(w.liczbyNazw, liczby);
    ASSERT_EQ(w.doDrzewa.size(), nazwyLinii.size());
    for (std::size_t i = 0; i < nazwyLinii.size(); ++i) {
        ASSERT_LT(std::size_t(w.doDrzewa[i].Nazwa), w.nazwy.size());
        EXPECT_EQ(w.nazwy[std::size_t(w.doDrzewa[i].Nazwa)], nazwyLinii[i]) << i;
    }
    EXPECT_EQ(w.rozmowa.size(), 4u);
    KomSMS::TDrzewoSMS drzewo;
    KomSMS::DodajNoweDoDrzewa(drzewo, w, kDrzewoTestTeraz, false);
    EXPECT_EQ(drzewo.wezly.size(), kolejnosc.size());
}

namespace {

// Every node's text and every child's fields (a time by its bits, so that a time comparing with
// nothing still compares), in the tree's order.
std::vector<QString> drzewoTestPola(const KomSMS::TDrzewoSMS &d)
{
    std::vector<QString> out;
    for (const TWezelSMS &w : d.wezly) {
        out.push_back(w.tekst);
        for (const TLiniaDrzewaSMS &c : w.dzieci) {
            std::uint64_t bity = 0;
            std::memcpy(&bity, &c.Czas, sizeof bity);
            out.push_back(QStringLiteral("  %1 %2 %3")
                                  .arg(c.Rodzaj)
                                  .arg(bity, 16, 16, QLatin1Char('0'))
                                  .arg(c.Tresc ? *c.Tresc : QStringLiteral("-")));
        }
    }
    return out;
}

} // namespace

// A first fill takes each name's lines as the rebuild groups them (each table's lines of the name
// newest first) and merges the two tables' runs. Lines of one time in both tables, more than
// fifteen of a kind, young and old ones, and groups whose runs are out of order after the rebuild
// (the times changed: two lines of a table swapped, two of one time in a table, a time that
// compares with nothing at either run's start, end or middle), and a name with more lines than a
// block of the tree's lines holds give the tree the filter gives when it groups and sorts every
// name's lines itself.
TEST(SmsTreeFirstFill, ANamesTwoRunsMergedGiveTheTreeOfItsSortedLines)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_Pojazdy pojazdy(nullptr, dir.path());
    TOBXML_Kierowcy kierowcy(nullptr, dir.path());
    for (int i = 0; i < 4; ++i) {
        auto r = kierowcy.NowyRekord();
        r->S_NZ = QStringLiteral("Kierowca %1").arg(i);
        r->S_T1 = QStringLiteral("60100100%1").arg(i);
        kierowcy.Dodaj(std::move(r));
    }
    TKsiazkaSMS ksiazka;
    ksiazka.Zbuduj(&pojazdy, &kierowcy);
    TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
    // the third driver: a few old received lines; the first two: 40 lines of each table, the
    // last 30 younger than half a day, each sent line at the time of a received one (each
    // table's records in time order)
    for (int i = 80; i < 86; ++i)
        odebrane.Dodaj(std::make_unique<TRekBXML_SMS>(
                TRekBXML_SMS{kDrzewoTestTeraz - 3.0 + i * kDrzewoTestMinuta,
                             QStringLiteral("48601001002"), QStringLiteral("o%1").arg(i)}));
    for (int i = 0; i < 80; ++i) {
        const TDateTime t = kDrzewoTestTeraz - (i < 20 ? 2.0 : 0.3) + i * kDrzewoTestMinuta;
        const QString nr = QStringLiteral("4860100100%1").arg(i % 2);
        odebrane.Dodaj(std::make_unique<TRekBXML_SMS>(
                TRekBXML_SMS{t, nr, QStringLiteral("o%1").arg(i)}));
        wyslane.Dodaj(std::make_unique<TRekBXML_SMS>(
                TRekBXML_SMS{t, nr, QStringLiteral("w%1").arg(i)}));
    }
    // the fourth: more lines of a table than a block of the tree's lines holds, and one sent
    // line between the fifth and the sixth newest of them
    const int ileCzwartego = int(KomSMS::TDrzewoSMS::kBlok) + 100;
    const auto czasCzwartego = [](double i) {
        return kDrzewoTestTeraz - 0.1 + i * kDrzewoTestMinuta / 100;
    };
    for (int i = 0; i < ileCzwartego; ++i)
        odebrane.Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{
                czasCzwartego(i), QStringLiteral("48601001003"), QStringLiteral("c%1").arg(i)}));
    wyslane.Dodaj(std::make_unique<TRekBXML_SMS>(
            TRekBXML_SMS{czasCzwartego(ileCzwartego - 5.5), QStringLiteral("48601001003"),
                         QStringLiteral("c")}));
    const TDateTime nan = std::numeric_limits<double>::quiet_NaN();
    // of a driver's lines of a kind (1 sent, 2 received), the k-th in time order: the line of the
    // record made for it
    using Linie = KomSMS::TLinieDoDrzewa;
    const auto linia = [](Linie &l, int kto, std::uint8_t rodzaj, int k) -> KomSMS::TNowaLinia & {
        const QString tresc = QLatin1String(rodzaj == 2 ? "o" : "w")
                              + QString::number(kto < 2 ? 2 * k + kto : 80 + k);
        for (KomSMS::TNowaLinia &x : l)
            if (x.Tresc == tresc)
                return x;
        ADD_FAILURE() << "no line " << tresc.toStdString();
        return l.front();
    };
    const struct
    {
        const char *opis;
        std::function<void(Linie &)> zmien;
    } przypadki[] = {
            {"as set aside", [](Linie &) {}},
            {"two received lines swapped",
             [&](Linie &l) { std::swap(linia(l, 0, 2, 3).Czas, linia(l, 0, 2, 35).Czas); }},
            {"two sent lines swapped",
             [&](Linie &l) { std::swap(linia(l, 1, 1, 38).Czas, linia(l, 1, 1, 39).Czas); }},
            {"two received lines of one time",
             [&](Linie &l) { linia(l, 0, 2, 30).Czas = linia(l, 0, 2, 31).Czas; }},
            {"two sent lines of one time",
             [&](Linie &l) { linia(l, 1, 1, 36).Czas = linia(l, 1, 1, 37).Czas; }},
            {"two received lines of one time behind the only sent line",
             [&](Linie &l) {
                 const auto c = [&](int k) -> KomSMS::TNowaLinia & {
                     for (KomSMS::TNowaLinia &x : l)
                         if (x.Tresc == QStringLiteral("c%1").arg(ileCzwartego - 1 - k))
                             return x;
                     ADD_FAILURE() << k;
                     return l.front();
                 };
                 c(7).Czas = c(8).Czas;
             }},
            {"a single run's lines of one time",
             [&](Linie &l) { linia(l, 2, 2, 4).Czas = linia(l, 2, 2, 5).Czas; }},
            {"no time: the newest sent line", [&](Linie &l) { linia(l, 0, 1, 39).Czas = nan; }},
            {"no time: the oldest received line", [&](Linie &l) { linia(l, 1, 2, 0).Czas = nan; }},
            {"no time: a middle received line", [&](Linie &l) { linia(l, 0, 2, 30).Czas = nan; }},
            {"no time: a middle sent line", [&](Linie &l) { linia(l, 0, 1, 30).Czas = nan; }},
            {"no time: a single run's line", [&](Linie &l) { linia(l, 2, 2, 2).Czas = nan; }},
            {"no time: every sent line but one",
             [&](Linie &l) {
                 for (int k = 1; k < 40; ++k)
                     linia(l, 1, 1, k).Czas = nan;
             }},
    };
    for (const auto &p : przypadki) {
        for (bool nowe : {false, true}) {
            SCOPED_TRACE(std::string(p.opis) + (nowe ? ", new" : ""));
            TDateTime lastIn = 0, lastOut = 0;
            KomSMS::TWynikRozmowy w = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("x"),
                                                            lastIn, lastOut, ksiazka);
            ASSERT_TRUE(w.RozneNazwy());
            ASSERT_EQ(w.nazwy.size(), 4u);
            ASSERT_EQ(w.doDrzewa.size(), 167u + std::size_t(ileCzwartego));
            p.zmien(w.doDrzewa);
            KomSMS::TWynikRozmowy kopia = drzewoTestLinieINazwy(w);
            KomSMS::TDrzewoSMS zGrup, posortowane;
            KomSMS::DodajNoweDoDrzewa(zGrup, w, kDrzewoTestTeraz, nowe);
            KomSMS::DodajNoweDoDrzewa(posortowane, kopia, kDrzewoTestTeraz, nowe);
            EXPECT_EQ(drzewoTestPola(zGrup), drzewoTestPola(posortowane));
        }
    }
}

// A first fill merges each name's two runs and chooses every line as the merge gives it: of each
// kind the first three, later ones up to the fifteenth while younger than 720 minutes as whole
// minutes of the age rounded to milliseconds count them (lines at the half-day limit, lines in
// the future, more young lines than are taken). The counts are fixed, not those of another path.
TEST(SmsTreeFirstFill, TheMergedRunsTakeLinesByTheirAgeAtTheHalfDayLimit)
{
    constexpr double kMs = kDrzewoTestMinuta / 60000;
    struct Przypadek
    {
        const char *opis;
        std::vector<double> odebrane, wyslane; // ages in minutes, newest first
        int ileOdebranych, ileWyslanych;       // taken of each kind
    };
    const auto co = [](double od, int ile, double krok) {
        std::vector<double> v;
        for (int i = 0; i < ile; ++i)
            v.push_back(od + i * krok);
        return v;
    };
    const std::vector<Przypadek> przypadki{
            {"young until 720 minutes", co(715.5, 10, 1), co(716, 10, 1), 5, 4},
            {"a millisecond under the limit, and just under it rounded up to it",
             {1, 2, 3, 720 - 0.6 * kMs / kDrzewoTestMinuta, 720 - 0.4 * kMs / kDrzewoTestMinuta},
             {700, 710, 719.9, 720, 721},
             4,
             3},
            {"twenty young ones and three old ones", co(1, 20, 1), co(2000, 3, 1), 15, 3},
            {"lines in the future: an old one past the third, young ones behind it",
             {-900, -800, -721, -720.5, -5, 5},
             {-721, -720.5, -719, -600, 100, 900},
             5,
             5},
            {"old ones behind young ones of the other kind", co(1, 6, 30), co(700, 6, 5), 6, 4},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        velmo::test::TempProgramFolder dir;
        TOBXML_Pojazdy pojazdy(nullptr, dir.path());
        TOBXML_Kierowcy kierowcy(nullptr, dir.path());
        auto r = kierowcy.NowyRekord();
        r->S_NZ = QStringLiteral("Kierowca");
        r->S_T1 = QStringLiteral("601001000");
        kierowcy.Dodaj(std::move(r));
        TKsiazkaSMS ksiazka;
        ksiazka.Zbuduj(&pojazdy, &kierowcy);
        TOBXML_SMS odebrane(nullptr, dir.path()), wyslane(nullptr, dir.path());
        // each table's records in time order: the oldest first
        for (auto [tabela, wieki] : {std::pair{&odebrane, &p.odebrane}, {&wyslane, &p.wyslane}})
            for (auto it = wieki->rbegin(); it != wieki->rend(); ++it)
                tabela->Dodaj(std::make_unique<TRekBXML_SMS>(
                        TRekBXML_SMS{kDrzewoTestTeraz - *it * kDrzewoTestMinuta,
                                     QStringLiteral("48601001000"), QStringLiteral("t")}));
        TDateTime lastIn = 0, lastOut = 0;
        KomSMS::TWynikRozmowy w = KomSMS::ZbudujRozmowe(odebrane, wyslane, QStringLiteral("x"),
                                                        lastIn, lastOut, ksiazka);
        ASSERT_TRUE(w.RozneNazwy());
        KomSMS::TDrzewoSMS drzewo;
        KomSMS::DodajNoweDoDrzewa(drzewo, w, kDrzewoTestTeraz, false);
        ASSERT_EQ(drzewo.wezly.size(), 1u);
        int ile[3] = {};
        for (const TLiniaDrzewaSMS &l : drzewo.wezly[0].dzieci)
            ++ile[l.Rodzaj == 2 ? 2 : 1];
        EXPECT_EQ(ile[2], p.ileOdebranych);
        EXPECT_EQ(ile[1], p.ileWyslanych);
        // each line taken went to the top of the node: the oldest first
        const TLinieWezlaSMS &linie = drzewo.wezly[0].dzieci;
        for (std::size_t i = 1; i < linie.size(); ++i)
            EXPECT_LE(linie[i - 1].Czas, linie[i].Czas) << i;
    }
}

// The rebuild's array of lines set aside: lines pushed from empty through several growths, then
// room reserved, moved into a new array and onto one holding lines, emptied and pushed again,
// each time every line as it was given (kind, name, time and the record's very text); a line
// of the array pushed onto it when it is full.
TEST(SmsRebuildLines, LinesKeepTheirValuesThroughGrowthReserveMoveAndClear)
{
    std::vector<QString> teksty;
    for (int i = 0; i < 100; ++i)
        teksty.push_back(QStringLiteral("t%1").arg(i));
    auto linia = [&](int i) {
        return KomSMS::TNowaLinia{std::uint8_t(1 + i % 2), 3 * i, 46384 + i / 1440.0,
                                  teksty[std::size_t(i)]};
    };
    auto sprawdz = [&](const KomSMS::TLinieDoDrzewa &l, int ile) {
        ASSERT_EQ(l.size(), std::size_t(ile));
        ASSERT_EQ(l.empty(), ile == 0);
        ASSERT_GE(l.capacity(), l.size());
        int i = 0;
        for (const KomSMS::TNowaLinia &x : l) {
            EXPECT_EQ(x.Rodzaj, linia(i).Rodzaj) << i;
            EXPECT_EQ(x.Nazwa, linia(i).Nazwa) << i;
            EXPECT_EQ(x.Czas, linia(i).Czas) << i;
            EXPECT_EQ(&x.Tresc, &teksty[std::size_t(i)]) << i;
            ++i;
        }
    };
    KomSMS::TLinieDoDrzewa l;
    sprawdz(l, 0);
    for (int i = 0; i < 100; ++i) {
        l.push_back(linia(i));
        sprawdz(l, i + 1);
    }
    l.reserve(500);
    EXPECT_GE(l.capacity(), 500u);
    sprawdz(l, 100);
    KomSMS::TLinieDoDrzewa m(std::move(l));
    sprawdz(m, 100);
    sprawdz(l, 0);
    KomSMS::TLinieDoDrzewa n;
    for (int i = 0; i < 7; ++i)
        n.push_back(linia(i));
    n = std::move(m);
    sprawdz(n, 100);
    const std::size_t pojemnosc = n.capacity();
    n.clear();
    sprawdz(n, 0);
    EXPECT_EQ(n.capacity(), pojemnosc);
    for (int i = 0; i < 40; ++i)
        n.push_back(linia(i));
    sprawdz(n, 40);
    // a line of the array itself pushed when the array is full: the growth frees its room
    KomSMS::TLinieDoDrzewa p;
    p.push_back(linia(0));
    while (p.size() < p.capacity())
        p.push_back(linia(int(p.size())));
    const std::size_t pelna = p.size();
    p.push_back(p[0]);
    ASSERT_EQ(p.size(), pelna + 1);
    EXPECT_EQ(p[pelna].Nazwa, linia(0).Nazwa);
    EXPECT_EQ(p[pelna].Czas, linia(0).Czas);
    EXPECT_EQ(&p[pelna].Tresc, &teksty[0]);
}
