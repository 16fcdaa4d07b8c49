// The background import against the emulator: another workstation's changes to drivers,
// corridors, zones and areas arrive, the shared instances are replaced while old holders keep
// theirs, open editors and this workstation's own exports are skipped, and a failed import is
// tried again by the next run.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "e2e/TablesE2eSupport.h"
#include "server/ObslAutoImport.h"
#include "server/PolecenieTabel.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/OtwarteEdytory.h"
#include "tables/TabeleWspolne.h"
#include "tables/ZnanePojazdy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class AutoImport : public velmo::test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        // the other workstation's tables; this one's are the global state's folder
        other = dir.path() + QStringLiteral("inna/BazyXML/demo/");
        QDir().mkpath(other);
        velmo::ustawCzyJestPojazdSN([](std::int32_t sn) { return sn == 100001; });
        server->backend().setPreparedFileNotReady(1);
        module = std::make_unique<TOObslAutoImport>();
        module->OpoznienieStartuMs = 0;
        module->OdstepSprawdzaniaMs = 5;
    }
    void TearDown() override
    {
        module.reset();
        velmo::ustawCzyJestPojazdSN({});
        TablesServerTest::TearDown();
    }

    // A run to its end.
    void run()
    {
        module->UruchomImport();
        ASSERT_TRUE(module->CzekajNaKoniec(30000));
    }
    // A change made elsewhere: exported from the other folder, without this workstation's marks.
    void otherDriver(std::int32_t id, const QString &name)
    {
        TOBXML_Kierowcy t(nullptr, other);
        t.Wczytaj();
        auto r = t.NowyRekord();
        r->I_ID = id;
        r->S_NZ = name;
        t.Dodaj(std::move(r));
        ASSERT_EQ(t.WyslijZmiany(nullptr, true), 200);
        clearMarks();
    }
    // An area synchronised by another workstation.
    void otherArea(const QString &name)
    {
        TOBXML_Obszary a(nullptr, other);
        TRekObszary area;
        area.ID = -1;
        area.NZ = name;
        area.WW = {{19455000, 51759000}, {19470000, 51770000}};
        QList<QByteArray> lines;
        for (const QByteArray &l : a.RekordNaTekst(area).split('\n'))
            if (!l.trimmed().isEmpty())
                lines.append(l.endsWith('\r') ? l.chopped(1) : l);
        QByteArray answer;
        ASSERT_EQ(PolecenieTabel::SynchronizujObszar(lines, answer), 200);
        clearMarks();
    }
    void clearMarks()
    {
        for (auto &m : g.ZnacznikiImportu)
            m = 0;
    }
    bool hasDriver(std::int32_t id)
    {
        TOBXML_Kierowcy t;
        t.Wczytaj();
        for (int i = 0; i < t.LiczbaRekordow(); ++i)
            if (t.Rekord(i)->I_ID == id)
                return true;
        return false;
    }
    TStanySynchronizacji localStamps()
    {
        return ObslAutoImport::WczytajStany(ObslAutoImport::PlikStanow(g.KatalogBaz));
    }
    std::size_t fetches(const std::string &kind)
    {
        std::size_t n = 0;
        for (const auto &e : server->log().entriesFor("PobierzZSerwera"))
            for (const auto &[tag, value] : e.tags)
                if (tag == "TYP" && value == kind)
                    ++n;
        return n;
    }
    double serverStamp(int kind)
    {
        return fleetsim::TableStore::stampOf(server->tables().snapshot("demo"), kind);
    }

    QString other;
    std::unique_ptr<TOObslAutoImport> module;
};

} // namespace

TEST_F(AutoImport, AnotherWorkstationsDriversCorridorsZonesAndAreasArrive)
{
    otherDriver(501, QStringLiteral("Żaneta Kowalska"));
    {
        TOBXML_Korytarze c(nullptr, other);
        auto r = c.NowyRekord();
        r->XID = c.NowyIdLokalny();
        r->NAZWA = QStringLiteral("S8");
        r->Trasa = {{20000000, 52000000}, {20100000, 52000000}};
        c.Dodaj(std::move(r));
        ASSERT_EQ(c.WyslijNaSerwer(nullptr), 200);
        TOBXML_StrefyPobytu z(nullptr, other);
        auto zone = z.NowyRekord();
        zone->SN = 100001;
        zone->NAZWA = QStringLiteral("Baza");
        zone->I_IDO = 3;
        z.Dodaj(std::move(zone));
        ASSERT_EQ(z.WyslijNaSerwer(nullptr), 200);
        otherArea(QStringLiteral("Magazyn"));
        clearMarks();
    }
    // the shared tables of this workstation, and a window holding the old drivers
    TabeleWspolne::Wczytaj();
    const std::shared_ptr<TOBXML_Kierowcy> heldDrivers = glowny::TabelaKierowcow;
    const int corridorMark = g.ZnacznikKorytarzy.load();
    QSignalSpy texts(module.get(), &TOObslAutoImport::tekstImportuZmieniony);

    run();

    EXPECT_TRUE(hasDriver(501));
    TOBXML_Korytarze c;
    ASSERT_TRUE(c.Wczytaj());
    ASSERT_EQ(c.LiczbaRekordow(), 1);
    EXPECT_EQ(c.Rekord(0)->NAZWA, QStringLiteral("S8"));
    TOBXML_StrefyPobytu z;
    ASSERT_TRUE(z.Wczytaj());
    EXPECT_EQ(z.LiczbaRekordow(), 1);
    TOBXML_Obszary a;
    ASSERT_TRUE(a.Wczytaj());
    ASSERT_EQ(a.LiczbaRekordow(), 1);
    EXPECT_EQ(a.Rekord(0)->NZ, QStringLiteral("Magazyn"));
    EXPECT_GE(seen("TransPlikCzyJest"), 2u) << "the file was not ready at the first question";

    // the shared instances were replaced; the old holder's table is whole
    EXPECT_NE(glowny::TabelaKierowcow, heldDrivers);
    EXPECT_EQ(heldDrivers->LiczbaRekordow(), 0);
    EXPECT_EQ(glowny::TabelaObszarow->LiczbaRekordow(), 1);
    EXPECT_NE(g.ZnacznikKorytarzy.load(), corridorMark);

    // the local stamps are the server's now, and a second run fetches nothing
    const TStanySynchronizacji local = localStamps();
    for (int kind : {6, 12, 2, 3})
        EXPECT_EQ(local[std::size_t(kind - 1)], serverStamp(kind)) << kind;
    const std::size_t before = server->log().entriesFor("PobierzZSerwera").size();
    run();
    EXPECT_EQ(server->log().entriesFor("PobierzZSerwera").size(), before);

    // the status text: "Import baz...", the captions, empty at the end
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.first().at(0).toString(), QStringLiteral("Import baz..."));
    EXPECT_TRUE(texts.last().at(0).toString().isEmpty());
    EXPECT_TRUE(module->TekstImportu().isEmpty());
    TabeleWspolne::Zwolnij();
}

TEST_F(AutoImport, StartingEmptyRemovesOnlyWhatTheServerHadAndNoLongerHas)
{
    ASSERT_TRUE(g.Config2Cfg.cbAutoImpKier_KasBrakSrv) << "the default";
    // this workstation: a driver and an area never exported (no server id yet), and a driver and
    // an area with server ids the server does not have
    {
        TOBXML_Kierowcy t;
        auto local = t.NowyRekord();
        local->I_ID = 701;
        local->S_NZ = QStringLiteral("Lokalny");
        local->XID = t.NowyIdLokalny();
        t.Dodaj(std::move(local));
        auto gone = t.NowyRekord();
        gone->I_ID = 702;
        gone->S_NZ = QStringLiteral("Usunięty");
        gone->XID = 987654;
        t.Dodaj(std::move(gone));
        ASSERT_TRUE(t.Zapisz());
        TOBXML_Obszary a;
        auto area = std::make_unique<TRekObszary>();
        area->ID = 5;
        area->NZ = QStringLiteral("Plac lokalny");
        area->WW = {{19455000, 51759000}, {19470000, 51770000}};
        a.Dodaj(std::move(area));
        auto stale = std::make_unique<TRekObszary>();
        stale->ID = 6;
        stale->IDSRV = 4242;
        stale->NZ = QStringLiteral("Plac usunięty");
        stale->WW = {{19455000, 51759000}, {19470000, 51770000}};
        a.Dodaj(std::move(stale));
        ASSERT_TRUE(a.Zapisz());
    }
    // another workstation's driver and area, so that both kinds are imported
    otherDriver(703, QStringLiteral("Nowy"));
    otherArea(QStringLiteral("Magazyn"));

    run();

    EXPECT_TRUE(hasDriver(703));
    EXPECT_TRUE(hasDriver(701)) << "never on the server: kept";
    EXPECT_FALSE(hasDriver(702)) << "the server no longer has it";
    TOBXML_Obszary a;
    ASSERT_TRUE(a.Wczytaj());
    QStringList names;
    for (int i = 0; i < a.LiczbaRekordow(); ++i)
        names << a.Rekord(i)->NZ;
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Magazyn"), QStringLiteral("Plac lokalny")}));
}

TEST_F(AutoImport, ClosingEndsATableFetchTheServerHolds)
{
    otherDriver(504, QStringLiteral("Olga"));
    server->stallAnswer("PobierzZSerwera");
    module->UruchomImport();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return server->stalledNow() == 1; }, 20000));
    velmo::test::ReleaseHeldAnswers safety(*server);
    QElapsedTimer closing;
    closing.start();
    module.reset();
    EXPECT_LT(closing.elapsed(), 10000);
    EXPECT_FALSE(hasDriver(504)) << "the fetch was ended, nothing was imported";
}

TEST_F(AutoImport, AnOpenEditorsTableWaitsUntilItCloses)
{
    otherDriver(502, QStringLiteral("Adam"));
    {
        velmo::ZnacznikOtwartegoEdytora open(velmo::otwarteEdytory().OtwartaEdycjaKierowcow);
        run();
        EXPECT_FALSE(hasDriver(502));
        EXPECT_EQ(localStamps()[5], 0) << "the server's stamp is not taken either";
    }
    run();
    EXPECT_TRUE(hasDriver(502));
}

TEST_F(AutoImport, AFailedImportIsTriedAgainByTheNextRun)
{
    otherDriver(503, QStringLiteral("Ewa"));
    server->tables().setKindAllowed("demo", 6, false);
    run();
    EXPECT_FALSE(hasDriver(503));
    EXPECT_EQ(localStamps()[5], 0);
    server->tables().setKindAllowed("demo", 6, true);
    run();
    EXPECT_TRUE(hasDriver(503));
    EXPECT_EQ(localStamps()[5], serverStamp(6));
}

TEST_F(AutoImport, OwnExportIsSkippedButALaterChangeElsewhereIsNot)
{
    // this workstation's export marks the kind with its stamp
    {
        TOBXML_Kierowcy t;
        auto r = t.NowyRekord();
        r->I_ID = 600;
        r->S_NZ = QStringLiteral("Własny");
        t.Dodaj(std::move(r));
        ASSERT_EQ(t.WyslijZmiany(nullptr, true), 200);
    }
    ASSERT_EQ(g.ZnacznikiImportu[6].load(), serverStamp(6));
    run();
    EXPECT_EQ(fetches("6"), 0u);
    EXPECT_EQ(g.ZnacznikiImportu[6].load(), 0);
    EXPECT_EQ(localStamps()[5], serverStamp(6));

    // own export, then another workstation's change before the run: imported
    {
        TOBXML_Kierowcy t;
        t.Wczytaj();
        t.Rekord(0)->S_NZ = QStringLiteral("Własny 2");
        t.Rekord(0)->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*t.Rekord(0));
        ASSERT_EQ(t.WyslijZmiany(nullptr, true), 200);
    }
    const TDateTime mark = g.ZnacznikiImportu[6].load();
    ASSERT_GT(mark, 0);
    otherDriver(601, QStringLiteral("Obcy"));
    g.ZnacznikiImportu[6] = mark; // the other workstation's export cleared nothing here
    run();
    EXPECT_EQ(fetches("6"), 1u);
    EXPECT_TRUE(hasDriver(601));
}

TEST_F(AutoImport, NothingIsAskedWithEveryOptionOffAndNoRunOverlaps)
{
    TConfig2Cfg &c = g.Config2Cfg;
    c.cbAutoImp_Kierowcy = c.cbAutoImp_Komponenty = c.cbAutoImp_WejsciaWirt = c.cbAutoImp_Obszary
            = c.cbAutoImp_FakTank = c.cbAutoImp_Strefy = c.cbAutoImp_Korytarze
            = c.cbAutoImp_OpisyPojazdow = false;
    QSignalSpy texts(module.get(), &TOObslAutoImport::tekstImportuZmieniony);
    module->UruchomImport();
    EXPECT_FALSE(module->Trwa());
    EXPECT_EQ(seen("GetExpImpXMLLastSynchro"), 0u);
    EXPECT_EQ(texts.size(), 0);

    // one option on: the notes come along; a second start while the first runs is skipped
    c.cbAutoImp_Strefy = true;
    module->OpoznienieStartuMs = 300;
    module->UruchomImport();
    EXPECT_TRUE(module->Trwa());
    module->UruchomImport();
    ASSERT_TRUE(module->CzekajNaKoniec(30000));
    EXPECT_EQ(seen("GetExpImpXMLLastSynchro"), 1u);

    // the timer: not again within 7 minutes, then again
    const TDateTime t0 = velmo::now();
    EXPECT_FALSE(module->UruchomJesliPora(t0 + 6.0 / 1440));
    EXPECT_TRUE(module->UruchomJesliPora(t0 + 8.5 / 1440));
    ASSERT_TRUE(module->CzekajNaKoniec(30000));
    g.TrybAutoRaporty = true;
    EXPECT_FALSE(module->UruchomJesliPora(t0 + 100));
}

TEST_F(AutoImport, TheStampsCannotBeReadAndNoThreadStarts)
{
    server->forgetAllSessions();
    module->UruchomImport();
    EXPECT_FALSE(module->Trwa());
    EXPECT_TRUE(module->TekstImportu().isEmpty());
    EXPECT_EQ(seen("PobierzZSerwera"), 0u);
}

TEST_F(AutoImport, SignalDefinitionsAreFetchedOnceADay)
{
    velmo::test::awayFromMidnight();
    run();
    EXPECT_EQ(seen("PodajDefinicjeSygnalow2"), 1u);
    TOBXML_SygnalyPoj s;
    ASSERT_TRUE(s.Wczytaj());
    EXPECT_GT(s.LiczbaRekordow(), 0);
    QFile day(ObslAutoImport::PlikImportuOpisow(g.KatalogBaz));
    ASSERT_TRUE(day.open(QIODevice::ReadOnly));
    EXPECT_EQ(day.readLine().trimmed(), Robocze::DataTekstRRMMDD(velmo::now()));
    day.close();
    run();
    EXPECT_EQ(seen("PodajDefinicjeSygnalow2"), 1u);
}

TEST(AutoImportStamps, TheStampFileIsThirtyTwoLittleEndianDoubles)
{
    velmo::test::TempProgramFolder dir;
    const QString path = dir.path() + QStringLiteral("LastSynchroXML.bin");
    EXPECT_EQ(ObslAutoImport::WczytajStany(path), TStanySynchronizacji{}) << "missing: zeros";
    TStanySynchronizacji s{};
    s[0] = 1.0;
    s[31] = 45000.5;
    ASSERT_TRUE(ObslAutoImport::ZapiszStany(path, s));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 256);
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("000000000000f03f"));
    f.close();
    EXPECT_EQ(ObslAutoImport::WczytajStany(path), s);
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(100));
    cut.close();
    EXPECT_EQ(ObslAutoImport::WczytajStany(path), TStanySynchronizacji{}) << "short: zeros";
}
