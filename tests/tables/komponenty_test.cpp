// The components table: its record, the identifier index, the code texts, the attached
// components of a vehicle and its server-wins import.
#include "support/TestSupport.h"
#include "tables/BXML_Komponenty.h"
#include "tables/TablesTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

using namespace velmo;
using velmo::test::TempProgramFolder;

namespace {

// Checks components through their file form, their numeric codes, the data items of a vehicle and
// an import. Lookups go through an index that the tests build with ZbudujIndeks after adding
// records, or get from WczytajZIndeksem. Kind and identifier together name a component, so one
// identifier may occur under two kinds.
class Components : public velmo::test::TableFolderTest
{
protected:
    // The group is not a parameter: it comes from NowyRekord, and a test that needs another sets
    // it through the returned pointer. The table owns the record.
    TRekKomponenty *add(TOBXML_Komponenty &t, std::int32_t kind, std::int32_t id, const QString &name,
                        std::int32_t xid)
    {
        auto r = t.NowyRekord();
        r->I_RD = kind;
        r->I_ID = id;
        r->NAZWA = name;
        r->XID = xid;
        return t.Dodaj(std::move(r));
    }
};

} // namespace

TEST_F(Components, RoundTripAndDefaults)
{
    // This is program-wide state that NowyRekord copies into I_GR, so it has to be set before the
    // record is made.
    glowny::GrupaKomponentow = 7;
    {
        TOBXML_Komponenty t;
        TRekKomponenty *c = add(t, 1, 500, QStringLiteral("Pług obracalny"), 9);
        EXPECT_EQ(c->I_GR, 7); // the group of the vehicle-list answer
        EXPECT_EQ(c->SN, 10001);
        c->I_TP = 3;
        c->S_K[0] = QStringLiteral("Uprawa");
        // 26 characters, of which the first 20 are left after saving and loading.
        c->S_WN1 = QStringLiteral("numer seryjny bardzo długi");
        ASSERT_TRUE(t.Zapisz());
    }
    // Cleared before loading, so that the 7 found afterwards can come only from the file.
    glowny::GrupaKomponentow = 0;
    TOBXML_Komponenty t;
    ASSERT_TRUE(t.WczytajZIndeksem());
    const TRekKomponenty &c = *t.Rekord(0);
    EXPECT_EQ(c.NAZWA, QStringLiteral("Pług obracalny"));
    EXPECT_EQ(c.I_RD, 1);
    EXPECT_EQ(c.I_ID, 500);
    EXPECT_EQ(c.I_GR, 7);
    EXPECT_EQ(c.I_TP, 3);
    EXPECT_EQ(c.S_K[0], QStringLiteral("Uprawa"));
    EXPECT_EQ(c.S_WN1, QStringLiteral("numer seryjny bardzo"));
    EXPECT_EQ(BXML_Komponenty::NazwaRodzaju(0), QStringLiteral("Naczepa"));
    EXPECT_EQ(BXML_Komponenty::NazwaRodzaju(1), QStringLiteral("Komponent rolniczy"));
    EXPECT_EQ(BXML_Komponenty::NazwaRodzaju(2), QString());
}

TEST_F(Components, CodesFindTheKindAndIdentifier)
{
    TOBXML_Komponenty t;
    add(t, 0, 500, QStringLiteral("Naczepa 500"), 3);
    add(t, 1, 500, QStringLiteral("Siewnik 500"), 1);
    add(t, 0, 255, QStringLiteral("Naczepa 255"), 2)->I_GR = 3;
    // Kind 257 has 1 in its low 8 bits, so its code equals that of a kind 1 component with the
    // same identifier. The record itself keeps 257.
    add(t, 256 + 1, 77, QStringLiteral("kind with high bits"), 4);
    t.ZbudujIndeks();
    // A code is the low 8 bits of the kind times 16777216 (2 to the 24th) plus the identifier. 500
    // alone is therefore kind 0, and 16777216 + 500 is kind 1.
    EXPECT_EQ(t.KomponentWgKodu(16777216 + 500)->NAZWA, QStringLiteral("Siewnik 500"));
    EXPECT_EQ(t.KomponentWgKodu(500)->NAZWA, QStringLiteral("Naczepa 500"));
    EXPECT_EQ(t.KomponentWgKodu(16777216 + 77)->I_RD, 257); // the low 8 bits of the kind
    EXPECT_EQ(t.KomponentWgKodu(501), nullptr);
    const TRekKomponenty &trailer = *t.KomponentWgKodu(255);
    // Kind 0 gives the prefix DL and kind 1 gives IN, while kind 5 below has none. The number
    // follows in decimal or as six hex digits, 255 being 0000FF, then G and the group.
    EXPECT_EQ(TOBXML_Komponenty::KodKomponentu(trailer, false), QStringLiteral("DL255G3"));
    EXPECT_EQ(TOBXML_Komponenty::KodKomponentu(trailer, true), QStringLiteral("DL0000FFG3"));
    // A copy, so changing its kind and identifier leaves the table's record and the index alone.
    TRekKomponenty farm = trailer;
    farm.I_RD = 1;
    farm.I_ID = 0x1ABCDEF; // only the low 24 bits in hex
    EXPECT_EQ(TOBXML_Komponenty::KodKomponentu(farm, true), QStringLiteral("INABCDEFG3"));
    farm.I_RD = 5;
    EXPECT_EQ(TOBXML_Komponenty::KodKomponentu(farm, false), QStringLiteral("28036591G3"));
}

TEST_F(Components, AttachedComponentsComeFromTheVehiclesDataItems)
{
    TOBXML_Komponenty t;
    add(t, 1, 11, QStringLiteral("Brona"), 1);
    add(t, 1, 12, QStringLiteral("Wał"), 2);
    add(t, 0, 12, QStringLiteral("Naczepa"), 3);
    add(t, 1, 13, QStringLiteral("Opryskiwacz"), 4);
    t.ZbudujIndeks();
    // Item number to identifier: 60 holds 0, meaning nothing attached, and 99 belongs to no
    // component, so neither adds a name. Identifier 12 exists in both kinds, and the kind asked
    // for decides between Wał and Naczepa.
    const std::map<int, std::int64_t> items{{59, 11}, {60, 0}, {61, 12}, {62, 99}};
    // A missing item reads as 0, the same as an empty one.
    auto item = [&items](int n) {
        auto f = items.find(n);
        return f == items.end() ? 0 : f->second;
    };
    EXPECT_EQ(t.NazwyPodlaczonych(item, 1), QStringLiteral("Brona, Wał"));
    EXPECT_EQ(t.NazwyPodlaczonych(item, 0), QStringLiteral("Naczepa")); // item 59 is kind 1 only
    // a record removed leaves the identifier index too
    t.Usun(t.PozycjaRekordu(t.KomponentWgKodu(16777216 + 11)));
    EXPECT_EQ(t.NazwyPodlaczonych(item, 1), QStringLiteral("Wał"));
}

TEST_F(Components, TheServersVersionAlwaysWins)
{
    velmo::test::FakeExchange fake;
    TOBXML_Komponenty t;
    TRekKomponenty *c = add(t, 0, 5, QStringLiteral("lokalna zmiana"), 40);
    c->XDATA = 45000.5;
    // The local change is later than the server time 45000.5, which is also the time in the answer
    // (2023-03-15 12:00). Comparing times would keep the local name, yet the server's must replace
    // it.
    c->XMODDATA = 45001; // changed here after the server's copy
    // The id -1 matches nothing in the answer, so this record can be found only by kind 1,
    // identifier 6 and group 2.
    TRekKomponenty *local = add(t, 1, 6, QStringLiteral("tylko lokalny"), -1);
    local->I_GR = 2;
    fake.fetches.push_back({200, velmo::test::rk(10001, "z serwera", 40, "2023-03-15 12:00:00", "",
                                                 "\r\n\t<I_RD>0</I_RD>\r\n\t<I_ID>5</I_ID>")
                                         + velmo::test::rk(10001, "drugi klucz", 41, "2023-03-15 12:00:00", "",
                                                           "\r\n\t<I_RD>1</I_RD>\r\n\t<I_ID>6</I_ID>\r\n\t<I_GR>2</I_GR>")});
    ASSERT_EQ(t.PobierzZmianyZSerwera({}, 0, 0), 200);
    // Still two records: both answers updated existing ones in place, which is why the pointers
    // taken earlier are read below.
    ASSERT_EQ(t.LiczbaRekordow(), 2);
    EXPECT_EQ(c->NAZWA, QStringLiteral("z serwera"));
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*c), 1);
    EXPECT_EQ(local->XID, 41); // matched on kind, identifier and group
    // saved with the index rebuilt
    EXPECT_EQ(t.KomponentWgKodu(16777216 + 6)->NAZWA, QStringLiteral("drugi klucz"));
}
