// The unattended run's import of shared tables against the emulator: the trace lines in order,
// each table's file saved with the server's records, the drivers table emptied and filled again
// and the shared drivers table replaced.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "e2e/TablesE2eSupport.h"
#include "reporting/autoreports/ObslAutoRaporty.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Korytarze.h"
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
};

} // namespace

TEST_F(AutoRaportyImport, TablesArriveInTheirOrderAndTheDriversAreTheServersOnly)
{
    // another workstation's driver and corridor on the server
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
    TabeleWspolne::Zwolnij();
}
