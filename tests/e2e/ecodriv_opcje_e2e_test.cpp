// The eco-driving templates against the emulator over loopback: "Eksportuj na serwer" replaces
// the server's set, which another workstation imports as it was sent; a refused delete sends
// nothing; a failed import brings the templates of before back.
#include "e2e/TablesE2eSupport.h"
#include "ecodriving/eco/EV_EcoDriv3_OpcjeLogika.h"

#include <QDir>

#include <gtest/gtest.h>

using Logika = TOEV_EcoDriv3_OpcjeLogika;

namespace {

class EcoOpcjeSerwer : public velmo::test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        stacjaA = dir.path() + QStringLiteral("A/BazyXML/demo/");
        stacjaB = dir.path() + QStringLiteral("B/BazyXML/demo/");
        QDir().mkpath(stacjaA);
        QDir().mkpath(stacjaB);
    }
    std::size_t stored() { return server->tables().snapshot("demo").kinds[21].size(); }

    QString stacjaA, stacjaB;
    velmo::test::ScopedScriptedUi ui;
};

struct EcoZapis
{
    QString nazwa;
    std::int32_t xid, tp;
    TDateTime xdata;
    std::array<TTrojkaEco, 10> trojki;
    friend bool operator==(const EcoZapis &, const EcoZapis &) = default;
};

std::vector<EcoZapis> ecoZapisy(const TOBXML_EcodrivOpcje &t)
{
    std::vector<EcoZapis> out;
    for (int i = 0; i < t.LiczbaRekordow(); ++i) {
        const TRekEcodrivOpcje &r = *t.Rekord(i);
        out.push_back({r.NAZWA, r.XID, r.I_TP, r.XDATA, r.Parametry});
    }
    return out;
}

} // namespace

TEST_F(EcoOpcjeSerwer, TheExportReplacesTheServersSetWhichASecondWorkstationImports)
{
    Logika a(nullptr, stacjaA);
    a.Pokazanie();
    ASSERT_TRUE(a.Dodaj(QStringLiteral("Miasto")));
    a.K.Edycje[2][Logika::Punkt0] = QStringLiteral("75.5");
    a.Takt(); // nothing counts down: the template keeps its copy until taken over
    a.KlikListy(0);
    ASSERT_EQ(a.Tabela().Rekord(7)->Parametr(3).P, 75.5);
    ASSERT_EQ(a.EksportujNaSerwer(), 200);
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Wykonano"));
    EXPECT_EQ(stored(), 8u);
    for (int i = 0; i < a.Tabela().LiczbaRekordow(); ++i) {
        EXPECT_GT(a.Tabela().Rekord(i)->XID, 0);
        EXPECT_GT(a.Tabela().Rekord(i)->XDATA, 0);
        EXPECT_EQ(a.Tabela().Rekord(i)->XMODDATA, a.Tabela().Rekord(i)->XDATA);
    }
    // a second export after a removal: the server holds exactly what was sent
    a.KlikListy(1);
    ui->clear();
    a.Usun();
    ASSERT_EQ(a.EksportujNaSerwer(), 200);
    EXPECT_EQ(stored(), 7u);
    const std::vector<EcoZapis> sent = ecoZapisy(a.Tabela());

    // another workstation logs in anew
    ASSERT_EQ(dx.Zaloguj(), 200);
    Logika b(nullptr, stacjaB);
    ASSERT_EQ(b.Tabela().LiczbaRekordow(), 7); // its own default set
    ASSERT_EQ(b.ImportujZSerwera(), 200);
    EXPECT_EQ(ecoZapisy(b.Tabela()), sent);
    EXPECT_EQ(b.K.Szablony, QStringList{QStringLiteral("Domyślny")});
    EXPECT_EQ(b.K.TekstyProfili[Logika::OsobowyMiejski], QStringLiteral("Domyślny"));
    // saved by the import: a new object reads the same
    TOBXML_EcodrivOpcje file(nullptr, stacjaB);
    ASSERT_TRUE(file.Wczytaj());
    EXPECT_EQ(ecoZapisy(file), sent);
}

TEST_F(EcoOpcjeSerwer, ARefusedDeleteSendsNothing)
{
    Logika a(nullptr, stacjaA);
    ASSERT_EQ(a.EksportujNaSerwer(), 200);
    ASSERT_EQ(stored(), 7u);
    ui->clear();
    const std::size_t exports = seen("EksportujNaSerwer");
    server->addFault({fleetsim::FaultKind::Status, "UsunZSerweraSN", 253});
    EXPECT_EQ(a.EksportujNaSerwer(), 253);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Wystąpił błąd usuwania: 253")});
    EXPECT_EQ(ui->calls().last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(seen("EksportujNaSerwer"), exports);
    EXPECT_EQ(stored(), 7u);
}

TEST_F(EcoOpcjeSerwer, AFailedImportBringsTheTemplatesOfBeforeBack)
{
    Logika b(nullptr, stacjaB);
    b.Pokazanie();
    ASSERT_TRUE(b.Dodaj(QStringLiteral("Własny")));
    const std::vector<EcoZapis> before = ecoZapisy(b.Tabela());
    ui->clear();
    server->addFault({fleetsim::FaultKind::Status, "PobierzZSerwera", 253});
    EXPECT_EQ(b.ImportujZSerwera(), 253);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Wystąpił błąd: 253")});
    EXPECT_EQ(ecoZapisy(b.Tabela()), before);
    EXPECT_EQ(b.K.Szablony, (QStringList{QStringLiteral("Domyślny"), QStringLiteral("Własny")}));
    EXPECT_TRUE(b.WszystkieProfilePrzypisane);
    EXPECT_FALSE(b.K.Zastosuj);
}
