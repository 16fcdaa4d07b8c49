// The unattended run's import of shared tables against the emulator: the trace lines in order,
// each table's file saved with the server's records, the drivers table emptied and filled again
// and the shared drivers table replaced, the areas pulled through the area editor quietly and the
// shared areas table holding them.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "e2e/TablesE2eSupport.h"
#include "maps/EdycjaObszarow.h"
#include "reporting/autoreports/ObslAutoRaporty.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Obszary.h"
#include "tables/TabeleWspolne.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class AutoRaportyImport : public velmo::test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        inny = dir.path() + QStringLiteral("inna/BazyXML/demo/");
        QDir().mkpath(inny);
        // the program's area editor, its table loaded as after every login
        obszary = std::make_unique<TOEdycjaObszarow>();
        obszary->CzasyTransmisji = {2, 2, 2, 10};
        obszary->UtworzTabeleObszarow(true);
    }
    void TearDown() override
    {
        obszary.reset();
        glowny::TabelaObszarow.reset();
        TablesServerTest::TearDown();
    }
    QStringList slady() const
    {
        QStringList out;
        for (const QString &line : velmo::fromCp1250(dir.read(QStringLiteral("TraceAutoRP.txt")))
                                           .split(QStringLiteral("\r\n")))
            if (!line.isEmpty())
                out << line.mid(line.indexOf(QStringLiteral(": ")) + 2);
        return out;
    }
    QList<std::int32_t> kierowcy(const TOBXML_Kierowcy &t) const
    {
        QList<std::int32_t> ids;
        for (int i = 0; i < t.LiczbaRekordow(); ++i)
            ids << t.Rekord(i)->I_ID;
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    QString inny;
    std::unique_ptr<TOEdycjaObszarow> obszary;
};

} // namespace

TEST_F(AutoRaportyImport, TablesArriveInTheirOrderAndTheDriversAreTheServersOnly)
{
    // another workstation's driver, corridor and area on the server
    std::int32_t idObszaru = 0;
    {
        TOBXML_Kierowcy t(nullptr, inny);
        t.Wczytaj();
        auto r = t.NowyRekord();
        r->I_ID = 501;
        r->S_NZ = QStringLiteral("Żaneta Kowalska");
        t.Dodaj(std::move(r));
        ASSERT_EQ(t.WyslijZmiany(nullptr, true), 200);
        TOBXML_Korytarze c(nullptr, inny);
        auto k = c.NowyRekord();
        k->XID = c.NowyIdLokalny();
        k->NAZWA = QStringLiteral("S8");
        k->Trasa = {{20000000, 52000000}, {20100000, 52000000}};
        c.Dodaj(std::move(k));
        ASSERT_EQ(c.WyslijNaSerwer(nullptr), 200);
        // and its server area
        idObszaru = velmo::test::obszarSerwerowy(
                QStringLiteral("Baza Łódź"),
                {{19455000, 51759000}, {19470000, 51770000}, {19460000, 51745000}}, inny);
        ASSERT_GT(idObszaru, 0);
    }
    // this workstation's own local area
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = 900;
        r->NZ = QStringLiteral("Plac lokalny");
        r->WW = {{19400000, 51700000}, {19410000, 51700000}, {19405000, 51710000}};
        obszary->TabelaObszarow->Dodaj(std::move(r));
        ASSERT_TRUE(obszary->Zapisz());
    }
    // this workstation's drivers: one never exported and one the server does not have
    {
        TOBXML_Kierowcy t;
        auto lokalny = t.NowyRekord();
        lokalny->I_ID = 701;
        lokalny->S_NZ = QStringLiteral("Lokalny");
        lokalny->XID = t.NowyIdLokalny();
        t.Dodaj(std::move(lokalny));
        auto stary = t.NowyRekord();
        stary->I_ID = 702;
        stary->S_NZ = QStringLiteral("Usunięty");
        stary->XID = 987654;
        t.Dodaj(std::move(stary));
        ASSERT_TRUE(t.Zapisz());
    }
    for (auto &m : g.ZnacznikiImportu)
        m = 0;
    TabeleWspolne::Wczytaj();
    const auto poprzedniKierowcy = glowny::TabelaKierowcow;

    TOObslAutoRaporty r;
    r.ImportujBazy();

    EXPECT_EQ(
            slady(),
            (QStringList{QStringLiteral("  Import OpisyPoj"), QStringLiteral("  Import Korytarze"),
                         QStringLiteral("  Import Faktury"), QStringLiteral("  Import DniSpec"),
                         QStringLiteral("  Import Kierowcy"), QStringLiteral("  Import Obszary"),
                         QStringLiteral("  Import WeWirt"), QStringLiteral("  Import STOP")}));
    // the drivers' file holds the server's drivers only: it was emptied before the pull
    TOBXML_Kierowcy zapisani;
    ASSERT_TRUE(zapisani.Wczytaj());
    EXPECT_EQ(kierowcy(zapisani), (QList<std::int32_t>{501}));
    ASSERT_TRUE(glowny::TabelaKierowcow);
    EXPECT_NE(glowny::TabelaKierowcow, poprzedniKierowcy);
    EXPECT_EQ(kierowcy(*glowny::TabelaKierowcow), (QList<std::int32_t>{501}));
    TOBXML_Korytarze korytarze;
    ASSERT_TRUE(korytarze.Wczytaj());
    ASSERT_EQ(korytarze.LiczbaRekordow(), 1);
    EXPECT_EQ(korytarze.Rekord(0)->NAZWA, QStringLiteral("S8"));
    EXPECT_GE(seen("PobierzZSerwera"), 1u);
    // the areas' file holds the server's area beside the local one, and so does the shared
    // table the run's reports read
    const auto pobrania = server->log().entriesFor("PrzeslijObszary2");
    EXPECT_EQ(std::count_if(pobrania.begin(), pobrania.end(),
                            [](const fleetsim::RequestLogEntry &e) { return e.status == 200; }),
              1);
    TOBXML_Obszary zapisane;
    ASSERT_TRUE(zapisane.WczytajZProstokatami());
    const TRekObszary *serwerowy = zapisane.ObszarWgIdSerwera(idObszaru);
    ASSERT_NE(serwerowy, nullptr);
    EXPECT_EQ(serwerowy->NZ, QStringLiteral("Baza Łódź"));
    EXPECT_EQ(serwerowy->L1 & 1, 1);
    EXPECT_EQ(serwerowy->WW.size(), 3u);
    EXPECT_NE(zapisane.ObszarWgNazwy(QStringLiteral("Plac lokalny")), nullptr);
    EXPECT_EQ(zapisane.LiczbaRekordow(), 2);
    ASSERT_TRUE(glowny::TabelaObszarow);
    EXPECT_NE(glowny::TabelaObszarow->ObszarWgIdSerwera(idObszaru), nullptr);
    TabeleWspolne::Zwolnij();
}
