// The two vehicle tables: the workstation's settings and the descriptions shared with the server.
#include "support/TestSupport.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/TablesTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::TempProgramFolder;

namespace {

// Adds a record builder to the folder fixture that the SMS table tests use as well, so the tests
// below can set up descriptions in one line.
class VehicleTables : public velmo::test::TableFolderTest
{
protected:
    // The table takes over the record through the unique_ptr, and the raw pointer that comes back
    // lets a test fill further fields in place. That pointer is good only while the table keeps
    // the record.
    TRekOpisyPoj *add(TOBXML_OpisyPoj &t, std::int32_t sn, TDateTime data, std::int32_t xid)
    {
        auto r = t.NowyRekord();
        r->SN = sn;
        r->DATA = data;
        r->XID = xid;
        r->NAZWA = QString::number(sn);
        return t.Dodaj(std::move(r));
    }
};

// Splits the text at '|' and puts a tab before each piece, between the opening and closing lines.
// Empty pieces are skipped, so an empty field has to be written with its tags: "<K1></K1>" gives a
// line, "||" gives none.
QList<QByteArray> settingsBlock(const char *fields)
{
    QList<QByteArray> l{"<POJAZD>"};
    for (const QByteArray &f : QByteArray(fields).split('|'))
        if (!f.isEmpty())
            l.append("\t" + f);
    l.append("</POJAZD>");
    return l;
}

} // namespace

TEST_F(VehicleTables, SettingsRoundTripAndRejectRule)
{
    {
        TOBXML_Pojazdy t;
        auto r = std::make_unique<TRekPojazdy>();
        r->SN = 5001;
        r->NAZWA = QStringLiteral("Scania R450 → chłodnia");
        r->K = {QStringLiteral("Transport"), QStringLiteral("Chłodnie i mroźnie na trasach"), {}, {}};
        r->IK = 0x10203;
        r->IKL = -2;
        r->ZP = {1, 2, 14, 0};
        r->TK1 = QStringLiteral("600100200");
        r->ALW = 0x801;
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
    }
    // A second table, so that the values checked below can only come from the files and not from
    // the record filled above.
    TOBXML_Pojazdy t;
    ASSERT_TRUE(t.Wczytaj());
    const TRekPojazdy *r = t.PojazdWgSN(5001);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->NAZWA, QStringLiteral("Scania R450 ? chłodnia")); // no dash in the code page
    EXPECT_EQ(r->K[1], QStringLiteral("Chłodnie i mroźnie n")); // 20 bytes
    EXPECT_EQ(r->IK, 0x10203);
    EXPECT_EQ(r->IKL, -2);
    EXPECT_EQ(r->ZP, (std::array<std::uint8_t, 4>{1, 2, 14, 0}));
    EXPECT_EQ(r->ALW, 0x801);
    EXPECT_EQ(t.PojazdWgSN(5002), nullptr);

    // The K fields may be empty but not absent or doubled: the third row lacks K3, the fourth has
    // K4 twice. The second fails on its key of 0 alone.
    const struct
    {
        const char *fields;
        bool accepted;
    } cases[] = {
            {"<SN>7</SN>|<NAZWA>a</NAZWA>|<K1></K1>|<K2></K2>|<K3></K3>|<K4></K4>", true},
            {"<SN>0</SN>|<NAZWA>a</NAZWA>|<K1></K1>|<K2></K2>|<K3></K3>|<K4></K4>", false},
            {"<SN>7</SN>|<NAZWA>a</NAZWA>|<K1></K1>|<K2></K2>|<K4></K4>", false},
            {"<SN>7</SN>|<NAZWA>a</NAZWA>|<K1></K1>|<K2></K2>|<K3></K3>|<K4></K4>|<K4>x</K4>", false},
            {"<SN>7</SN>|<NAZWA>a</NAZWA>|<K1></K1>|<K2></K2>|<K3></K3>|<K4></K4>|<ZP1>300</ZP1>", true},
    };
    for (const auto &c : cases) {
        const auto rec = t.TekstDoRekordu(settingsBlock(c.fields));
        EXPECT_EQ(rec != nullptr, c.accepted) << c.fields;
        if (rec) {
            // Neither accepted block has a TK1 or IK line, so both fields must come out with their
            // defaults.
            EXPECT_EQ(rec->TK1, QString());
            EXPECT_EQ(rec->IK, 0);
            if (QByteArray(c.fields).contains("ZP1")) {
                // A number too large for the field does not refuse the block: 300 - 256 = 44 is
                // kept. The tag ZP1 fills index 0 of the array.
                EXPECT_EQ(rec->ZP[0], 44); // 8 bits of 300
            }
        }
    }
}

// Four records are saved and three come back: vehicle 7 loses the one dated 45000 to the one dated
// 45010, while vehicle 8 keeps both of its equal dates.
TEST_F(VehicleTables, DescriptionsRoundTripAndKeepTheNewestPerVehicle)
{
    {
        TOBXML_OpisyPoj t;
        TRekOpisyPoj *a = add(t, 7, 45000, 3);
        a->S_NZ = QStringLiteral("Nazwa pojazdu o bardzo długiej nazwie, dłuższej niż sześćdziesiąt cztery znaki");
        a->S_RJ = QStringLiteral("WX 12345");
        a->S_K[3] = QStringLiteral("kat4");
        a->S_MR = QStringLiteral("Volvo");
        a->S_KL = QStringLiteral("biały");
        a->I_IT = 99;
        a->GRP = 5; // never written
        add(t, 7, 45010, 4); // later: the only one kept at loading
        add(t, 8, 45000, 5);
        add(t, 8, 45000, 6); // equal dates: both stay
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_OpisyPoj t;
    ASSERT_TRUE(t.WczytajNajnowsze());
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    EXPECT_EQ(t.OpisPojazdu(7)->XID, 4);
    {
        TOBXML_OpisyPoj all;
        ASSERT_TRUE(all.Wczytaj());
        // Both records of vehicle 7 are expected in the first two places, in either order, so the
        // wanted one is picked by its XID.
        const TRekOpisyPoj *a = all.Rekord(0)->XID == 3 ? all.Rekord(0) : all.Rekord(1);
        EXPECT_EQ(a->S_NZ.size(), 64);
        EXPECT_EQ(a->S_KL, QStringLiteral("biały"));
        EXPECT_EQ(a->I_IT, 99);
        EXPECT_EQ(a->GRP, 0);
    }
    // The loaded identifiers are 4, 5 and 6, so the first local one is -1. Once -4 is in the table
    // the next is -5, one below the lowest.
    EXPECT_EQ(t.NowyIdLokalny(), -1);
    add(t, 9, 45000, -4);
    EXPECT_EQ(t.NowyIdLokalny(), -5);
}

TEST_F(VehicleTables, DescriptionImportKeepsLocalChangesAndRenumbersWhatTheServerLost)
{
    velmo::test::FakeExchange fake;
    TOBXML_OpisyPoj t;
    TRekOpisyPoj *lost = add(t, 1, 45000, 57);        // not in the answer any more
    // Equal dates here, whereas bySn below has only XMODDATA set. That difference decides whether
    // the server's text replaces the local one.
    lost->XDATA = lost->XMODDATA = 45000;
    TRekOpisyPoj *changedThere = add(t, 2, 45000, 58); // the server's copy is newer
    changedThere->XDATA = changedThere->XMODDATA = 45000;
    TRekOpisyPoj *bySn = add(t, 3, 45000, -2);         // a local one, matched by its vehicle
    bySn->XMODDATA = 45001;
    bySn->S_RJ = QStringLiteral("lokalna");
    // Noon of 2023-03-15 is 45000.5 as a TDateTime: later than the 45000 of changedThere, earlier
    // than the 45001 of bySn.
    fake.fetches.push_back(
            {200, velmo::test::rk(2, "2", 58, "2023-03-15 12:00:00", "", "\r\n\t<S_RJ>serwer</S_RJ>")
                          + velmo::test::rk(3, "3", 70, "2023-03-15 12:00:00", "",
                                            "\r\n\t<S_RJ>z serwera</S_RJ>\r\n\t<GRP>4</GRP>")
                          + velmo::test::rk(4, "4", 71, "2023-03-15 12:00:00", "")});
    ASSERT_EQ(t.PobierzZmianyZSerwera({}, 0, 0), 200);
    // Three local records plus vehicle 4, which only the server had. The lost one is renumbered,
    // not removed, and the pointers taken before the import still reach their records.
    ASSERT_EQ(t.LiczbaRekordow(), 4);
    EXPECT_EQ(lost->XID, -1); // a new local identifier: exported again as new
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*lost), 0);
    EXPECT_EQ(changedThere->S_RJ, QStringLiteral("serwer"));
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*changedThere), 2); // stamped with the import
    EXPECT_EQ(bySn->S_RJ, QStringLiteral("lokalna"));
    // The local text wins, yet the record takes over the server's identifier in place of its own
    // -2.
    EXPECT_EQ(bySn->XID, 70);
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*bySn), 2);
    EXPECT_EQ(t.OpisPojazdu(4)->XID, 71);
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*t.OpisPojazdu(4)), 1);
}
