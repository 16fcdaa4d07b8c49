// The virtual inputs of two vehicles exported from one workstation and imported on another over
// loopback: the delete by the SN list clears what the server held, and the second workstation
// ends with the same inputs, archive and kind names.
#include "e2e/TablesE2eSupport.h"
#include "fleet/WejsciaWirtualneLogika.h"

#include <tuple>

namespace {

using TRekWWE2e = TRekBXML_WejscieWirtualne;

class WejsciaWirtualneE2e : public velmo::test::TwoWorkstationsTest
{
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        knowVehicles({100001, 100002, 100003, 100004});
    }
    std::size_t stored() { return server->tables().snapshot("demo").kinds[17].size(); }

    std::unique_ptr<TWejsciaWirtualneLogika> okno(const QString &folder, std::vector<std::int32_t> wybor)
    {
        auto l = std::make_unique<TWejsciaWirtualneLogika>(folder);
        l->Komunikat = [this](const QString &t, const QString &) { komunikaty << t; };
        l->WybierzPojazdy = [wybor](const std::vector<std::int32_t> &) {
            return std::optional<std::vector<std::int32_t>>(wybor);
        };
        l->LiczbaPojazdowBazy = [] { return 4; };
        return l;
    }
    // What a workstation's table holds, in a comparable form.
    static std::multiset<QString> zawartosc(const TOBXML_WejsciaWirtualne &t)
    {
        std::multiset<QString> out;
        for (const auto &r : t.Rekordy) {
            QString s = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                                .arg(r->SN)
                                .arg(r->NAZWA)
                                .arg(r->I_LI)
                                .arg(r->I_MA)
                                .arg(r->I_KN)
                                .arg(r->I_KT)
                                .arg(r->I_RD)
                                .arg(r->I_IK);
            for (const TSlotNazwyWejscia &sl : r->Sloty)
                s += QStringLiteral("|%1:%2:%3:%4:%5").arg(sl.I_A).arg(sl.S_A).arg(sl.I_B).arg(sl.I_C).arg(sl.I_D);
            out.insert(s);
        }
        return out;
    }
    QStringList komunikaty;
};

} // namespace

TEST_F(WejsciaWirtualneE2e, ExportedOnOneWorkstationImportedOnAnotherAreEqual)
{
    auto a = okno(workstationA, {100001, 100002});
    a->Wczytaj(100001);
    TRekWWE2e *drzwi = a->Dodaj(QStringLiteral("Drzwi ładowni"), 65131);
    drzwi->I_MA = 0x4;
    drzwi->I_LI = 0x4;
    drzwi->I_KT = 0x0000FF;
    drzwi->I_IK = 3;
    drzwi->Sloty[0] = {46000, QStringLiteral("Wejście 3"), 0, 0xFFFFFF, 1};
    TRekWWE2e *zbedne = a->Dodaj(QStringLiteral("Do usunięcia"), 65133);
    a->Dodaj(QStringLiteral("Agregat"), 65132)->I_MA = 0x30;
    a->NazwyRodzajow = {QStringLiteral("Ładownia"), QStringLiteral("Chłodnia"), QStringLiteral("Silnik")};
    EXPECT_EQ(a->PrzypiszInnym({100002}), 1);
    ASSERT_TRUE(a->Eksportuj());
    EXPECT_EQ(stored(), 3u + 3u + 3u);

    // one input less: the delete by the vehicles' SNs leaves nothing of it on the server
    a->Wybrany = zbedne;
    a->Usun();
    a->PrzypiszInnym({100002});
    ASSERT_TRUE(a->Eksportuj());
    EXPECT_GE(seen("UsunZSerweraSN"), 2u);
    EXPECT_EQ(stored(), 2u + 2u + 3u);
    EXPECT_TRUE(komunikaty.filter(QStringLiteral("błąd")).isEmpty()) << komunikaty.join('\n').toStdString();

    // the other workstation had an input of its own for the second vehicle: replaced
    {
        TOBXML_WejsciaWirtualne b(nullptr, workstationB);
        auto r = b.NowyRekord();
        r->SN = 100002;
        r->DATA = velmo::now();
        r->XID = -1;
        r->NAZWA = QStringLiteral("Tylko lokalnie");
        r->I_LI = 1;
        b.Dodaj(std::move(r));
        ASSERT_TRUE(b.Zapisz());
    }
    g.NazwyWejscWirtualnych = {};
    auto b = okno(workstationB, {100001, 100002});
    b->Wczytaj(100002);
    EXPECT_EQ(b->Importuj(), 200);
    EXPECT_EQ(zawartosc(*b->Tabela), zawartosc(*a->Tabela));
    EXPECT_EQ(b->NazwyRodzajow[1], QStringLiteral("Chłodnia"));
    EXPECT_EQ(g.NazwaWejsciaWirtualnego(3), QStringLiteral("Silnik"));
    ASSERT_EQ(b->Lista.size(), 2u);
    EXPECT_EQ(b->Lista[0]->NAZWA, QStringLiteral("Agregat"));

    // and the file of the second workstation holds it too
    TOBXML_WejsciaWirtualne zPliku(nullptr, workstationB);
    ASSERT_TRUE(zPliku.Wczytaj());
    EXPECT_EQ(zawartosc(zPliku), zawartosc(*a->Tabela));
}
