// The vehicle editor against the emulator over loopback: a rename and the icon and norm copies to
// two other vehicles reach the server and come back in the vehicle list of a fresh login; the
// reset deletes both local vehicle tables, nothing writes them back at the ending and the next
// start finds them empty; the vector-map tracking window opens the editor for its row's vehicle
// and shows the name the editor gave it.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "fleet/EdycjaPojazduLogika.h"
#include "fleet/UstawieniaKodowanie.h"
#include "fleet/ui/EdycjaPojazdu.h"
#include "fleetsim/Backend.h"
#include "fleetsim/FleetServer.h"
#include "platform/ScriptedUiServices.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdowWB.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/TabeleWspolne.h"
#include "tracking/NW_OknaZewnetrzne.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/SledzenieMapaWew.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

#include <atomic>

using velmo::flota::TEdycjaPojazduLogika;
using velmo::test::TempProgramFolder;

namespace {

// Logs a client in to an emulated fleet server and drives the vehicle editor, then looks at the
// result from the server, the table files or a second login. SetUp starts the server first,
// because the client's address needs its port, then logs baza in through dx and installs the
// shared description table. Tests play another workstation by pointing g.KatalogBaz at an empty
// folder and building new tables or a new login. The clock, simNow, is set once per test and read
// by the server and by the tracking objects.
class EdycjaPojazduE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simNow = velmo::now();
        fleetsim::Options o;
        o.vehicles = 6;
        o.mapPort = 0;
        o.clock = [this] { return simNow.load(); };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        url = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
        adresy.Aktywny.AdresDanych = url.toLatin1();
        dx = std::make_unique<TODostepXML>();
        zaloguj(*dx, *baza);
        glowny::TabelaOpisowPojazdow = std::make_shared<TOBXML_OpisyPoj>();
    }
    // Lets go of the global table and vehicle source before the members die. The source installed
    // by the tracking test holds a bare pointer to baza and must not outlive it.
    void TearDown() override
    {
        glowny::TabelaOpisowPojazdow.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        server->stop();
    }
    // A failed ASSERT in here returns only from this helper; the calling test carries on with the
    // failure recorded.
    void zaloguj(TODostepXML &d, TOWarstwaBaz &b)
    {
        d.DataModuleCreate();
        d.UstawAdresXML(url);
        d.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        QString reason;
        ASSERT_TRUE(b.Zaloguj(reason, nullptr, &d)) << reason.toStdString();
    }
    // The index is not checked: the emulated fleet has six vehicles, so 0 to 5 are valid.
    const fleetsim::VehicleSpec &pojazd(int i) { return server->fleet().vehicles()[std::size_t(i)]; }

    // Declared first and so destroyed last, since the server's clock function reads it. By the
    // same rule baza, the last member, goes before the dx it logged in through.
    std::atomic<double> simNow{0};
    TempProgramFolder dir;
    Toglowny g;
    TOAdresySerwerow adresy;
    QString url;
    std::unique_ptr<fleetsim::FleetServer> server;
    std::unique_ptr<TODostepXML> dx;
    std::unique_ptr<TOWarstwaBaz> baza = std::make_unique<TOWarstwaBaz>();
};

TEST_F(EdycjaPojazduE2e, ARenameAndTheIconAndNormCopiesAppearInTheVehicleListOfAFreshLogin)
{
    const fleetsim::VehicleSpec &wlasny = pojazd(0), &drugi = pojazd(1), &trzeci = pojazd(2),
                                &obcy = pojazd(3);
    TEdycjaPojazduLogika e(*baza, nullptr);
    // The serial number tells Wczytaj which vehicle to load, so it comes first.
    e.SN = wlasny.sn;
    ASSERT_TRUE(e.Wczytaj());
    // The expected name makes the trip through code page 1250 too, so characters it cannot hold do
    // not fail the comparison.
    EXPECT_EQ(e.Pola.nazwa, velmo::fromCp1250(velmo::toCp1250(QString::fromStdString(wlasny.name))));
    // Taken before any change, to show at the end that a vehicle left out of the lists kept its
    // values.
    const std::int32_t ksy12Obcego = baza->PojazdWgSN(obcy.sn)->KSY12;
    const std::int32_t ikonaObcego = baza->PojazdWgSN(obcy.sn)->IKLO;

    e.Pola.nazwa = QStringLiteral("Chłodnia zachód");
    // The rename reports success as 0, while the copies below return the server's status, 200.
    ASSERT_EQ(e.ZmienNazwe(), 0);
    e.IkHi = 0x0102;
    e.IkLo = 0x0304;
    EXPECT_EQ(e.PrzypiszIkoneInnym({wlasny.sn, drugi.sn, trzeci.sn}), 200);
    e.Pola.norma = QStringLiteral("9,5");
    e.Pola.co2 = QStringLiteral("150");
    EXPECT_EQ(e.PrzypiszNormeInnym({wlasny.sn, drugi.sn, trzeci.sn}), 200);
    // Both texts are packed into one number, the value expected in each vehicle that received the
    // copy.
    const std::int32_t ksy12 = UstawieniaKodowanie::KSY12Koduj("9,5", "150");

    // a fresh login of another workstation asks the server for the vehicle list
    TempProgramFolder inny;
    // An empty folder, so the names and icons read below cannot come from files of the first
    // login.
    g.KatalogBaz = inny.path() + QStringLiteral("BazyXML/demo/");
    QDir().mkpath(g.KatalogBaz);
    // The editor e still refers to this layer and must not be used from here on.
    baza.reset();
    auto swiezy = std::make_unique<TOWarstwaBaz>();
    TODostepXML dx2;
    zaloguj(dx2, *swiezy);
    EXPECT_EQ(swiezy->PojazdWgSN(wlasny.sn)->NazwaTekst(), QStringLiteral("Chłodnia zachód"));
    for (const fleetsim::VehicleSpec *v : {&drugi, &trzeci}) {
        const TRekWBPojazd *p = swiezy->PojazdWgSN(v->sn);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->IKHI, 0x0102) << v->sn;
        EXPECT_EQ(p->IKLO, 0x0304) << v->sn;
        EXPECT_EQ(p->KSY12, ksy12) << v->sn;
        EXPECT_EQ(p->NazwaTekst(), velmo::fromCp1250(velmo::toCp1250(QString::fromStdString(v->name))))
                << "only the renamed vehicle changes its name";
    }
    // the own vehicle is not in the server lists of the copies; an unchosen one keeps its words
    EXPECT_EQ(swiezy->PojazdWgSN(wlasny.sn)->KSY12 & 0xFFFF,
              std::lround(wlasny.litresPer100km * 10) & 0xFFFF);
    EXPECT_EQ(swiezy->PojazdWgSN(obcy.sn)->KSY12, ksy12Obcego);
    EXPECT_EQ(swiezy->PojazdWgSN(obcy.sn)->IKLO, ikonaObcego);
}

TEST_F(EdycjaPojazduE2e, AnIdentifierSavedAndExportedReachesAnotherWorkstationsImport)
{
    TEdycjaPojazduLogika e(*baza, nullptr);
    e.SN = pojazd(1).sn;
    ASSERT_TRUE(e.Wczytaj());
    e.Pola.identyfikator = QStringLiteral("4660");
    ASSERT_TRUE(e.Zapisz());
    // A description saved only locally has a negative XID; the export replaces it with the
    // positive one the server gives.
    ASSERT_LT(glowny::TabelaOpisowPojazdow->OpisPojazdu(pojazd(1).sn)->XID, 0);
    const auto w = e.EksportujOpisy();
    // All descriptions went out, and in that case the shortfall text is empty.
    EXPECT_EQ(w.wyslane, w.wszystkie);
    EXPECT_EQ(TEdycjaPojazduLogika::TekstNiedoboru(w), QString());
    EXPECT_GT(glowny::TabelaOpisowPojazdow->OpisPojazdu(pojazd(1).sn)->XID, 0) << "a server id";
    bool naSerwerze = false;
    const auto zapisane = server->tables().snapshot("demo");
    // Records are keyed by server id, so the vehicle is searched for by its serial number.
    for (const auto &[xid, r] : zapisane.kinds.at(14))
        naSerwerze |= r.sn == pojazd(1).sn;
    EXPECT_TRUE(naSerwerze);

    // another workstation: its own descriptions dropped, the server's pulled in
    TempProgramFolder inny;
    g.KatalogBaz = inny.path() + QStringLiteral("BazyXML/demo/");
    QDir().mkpath(g.KatalogBaz);
    // A new table in place of the shared one, otherwise the identifier saved above would still be
    // in memory and the import would prove nothing.
    glowny::TabelaOpisowPojazdow = std::make_shared<TOBXML_OpisyPoj>();
    TEdycjaPojazduLogika b(*baza, nullptr);
    b.SN = pojazd(1).sn;
    // The import returns the identifier of the vehicle in b.SN: the text "4660" typed on the first
    // workstation, now as a number.
    EXPECT_EQ(b.ImportujOpisy(true), 4660);
    ASSERT_NE(glowny::TabelaOpisowPojazdow->OpisPojazdu(pojazd(1).sn), nullptr);
    EXPECT_EQ(glowny::TabelaOpisowPojazdow->OpisPojazdu(pojazd(1).sn)->I_IT, 4660);
}

TEST_F(EdycjaPojazduE2e, TheResetEndsTheProgramCleanlyAndTheNextStartFindsBothTablesEmpty)
{
    velmo::test::ScopedScriptedUi ui;
    // the descriptions as the server has them, and a local settings record
    ASSERT_GE(glowny::TabelaOpisowPojazdow->PobierzZmianyZSerwera(QString(), 0, 0), 0);
    TEdycjaPojazduLogika e(*baza, nullptr);
    e.SN = pojazd(0).sn;
    ASSERT_TRUE(e.Wczytaj());
    e.Pola.telefon = QStringLiteral("601 200 300");
    ASSERT_TRUE(e.Zapisz());
    // These two objects serve only to tell the paths of the files.
    const TOBXML_Pojazdy pojazdy;
    const TOBXML_OpisyPoj opisy;
    // The files must exist before the reset, or finding them gone afterwards would show nothing.
    ASSERT_TRUE(QFile::exists(pojazdy.PlikBin()));
    ASSERT_TRUE(QFile::exists(opisy.PlikBin()));

    bool zakonczono = false;
    {
        // The window lives in its own block, so its destructor too has run before the files are
        // checked.
        TOEdycjaPojazdu w;
        w.prawoEdycji = [] { return true; };
        w.Przygotuj(pojazd(0).sn);
        // the orderly ending as far as it runs in a test: the shared tables let go as the
        // global state's destruction does
        w.zakonczProgram = [&zakonczono] {
            zakonczono = true;
            // Releasing the shared tables is the moment when a table still holding records could
            // write its file again, so it belongs inside the tested ending.
            TabeleWspolne::Zwolnij();
        };
        // Queued before the click, because ResetClick asks for confirmation.
        ui->queueYesNo(true);
        w.ResetClick();
    }
    EXPECT_TRUE(zakonczono);
    for (const QString &plik : {pojazdy.PlikBin(), pojazdy.PlikXML, opisy.PlikBin(), opisy.PlikXML})
        EXPECT_FALSE(QFile::exists(plik)) << plik.toStdString();

    // the next start
    TabeleWspolne::Wczytaj();
    ASSERT_NE(glowny::TabelaOpisowPojazdow, nullptr);
    EXPECT_EQ(glowny::TabelaOpisowPojazdow->LiczbaRekordow(), 0);
    TOBXML_Pojazdy nowe;
    // Loading succeeds with no file present and gives an empty table.
    EXPECT_TRUE(nowe.Wczytaj());
    EXPECT_EQ(nowe.LiczbaRekordow(), 0);
    TabeleWspolne::Zwolnij();
}

TEST_F(EdycjaPojazduE2e, TheVectorMapWindowOpensTheEditorForItsRowAndShowsTheNewName)
{
    using namespace velmo::sledzenie;
    // The source gets a bare pointer to baza and is filled before it becomes the program's vehicle
    // source.
    auto zrodlo = std::make_shared<velmo::ZrodloPojazdowWB>(baza.get());
    zrodlo->Odswiez();
    velmo::ustawZrodloPojazdow(zrodlo);
    TOCacheDanychB nazwy;
    nazwy.OdswiezPojazdy();
    TOTransmisjaDev dev;
    dev.Teraz = [this] { return simNow.load(); };
    dev.PlikLogu = dir.path() + QStringLiteral("logwyss.log");
    TOKontaktXML kontakt{*dx};
    kontakt.Teraz = [this] { return simNow.load(); };
    kontakt.PlikKierowcow = dir.path() + QStringLiteral("dbg12_kier.txt");
    // No waiting after a failed request, which would only slow the test.
    kontakt.PauzaPoBledzieMs = 0;
    kontakt.PobierzSumyTacho = [](std::vector<TRekSumaTacho> &) { return 0; };
    // Registered before the manager creates a window, so that NowyPodgladPozycji can give the
    // vector-map kind; the cast below fails on any other.
    ZarejestrujOknoSledzeniaMapyWew();
    TOZarzadzanieSledzeniem::TUslugi u;
    u.funkcjaAktywna = [](int) { return true; };
    u.utworzPrzypomnienie = [](std::int32_t, std::int32_t, bool) -> QObject * { return new QObject; };
    auto z = std::make_unique<TOZarzadzanieSledzeniem>(u, nullptr);
    dev.ZbudujStany();
    z->DataModuleCreate();
    OknoSledzenia *o = z->NowyPodgladPozycji();
    auto *okno = o ? dynamic_cast<TOSledzenieMapaWew *>(o) : nullptr;
    ASSERT_NE(okno, nullptr);
    okno->WybierzWszystkie();

    // the editor: the rename through the server, as "Zmień" sends it
    std::vector<std::int32_t> otwarte;
    auto &hak = hakiOkienNW().edycjaPojazdu;
    const auto bylo = hak;
    // Stands in for the editor window: records the serial number it was opened with and renames
    // that vehicle. It refers to locals of this test, so the former hook is put back right after
    // the trigger.
    hak = [&](std::int32_t sn) {
        otwarte.push_back(sn);
        TEdycjaPojazduLogika e(*baza, &nazwy);
        e.SN = sn;
        ASSERT_TRUE(e.Wczytaj());
        e.Pola.nazwa = QStringLiteral("Po edycji");
        EXPECT_EQ(e.ZmienNazwe(), 0);
    };
    QAction *edycja = nullptr;
    for (QAction *a : okno->findChildren<QAction *>())
        if (a->objectName() == QLatin1String("EdycjaPojazdu"))
            edycja = a;
    ASSERT_NE(edycja, nullptr);
    // the entry is enabled as its menu opens, once the program has the editor
    for (QObject *m : edycja->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(m))
            Q_EMIT menu->aboutToShow();
    ASSERT_TRUE(edycja->isEnabled());
    // Model row 1 and PojazdWiersza(2) mean the same vehicle, the second number being one higher;
    // the check on otwarte confirms it.
    okno->Ekran().setCurrentIndex(okno->Ekran().model()->index(1, 0));
    const TRekPodgladuPojazdu *wiersz = okno->Lista().PojazdWiersza(2);
    ASSERT_NE(wiersz, nullptr);
    // Copied before the trigger, so that the checks do not depend on the row's record after the
    // rename.
    const std::int32_t id = wiersz->Id, sn = wiersz->SN;
    edycja->trigger();
    hak = bylo;
    ASSERT_EQ(otwarte, (std::vector<std::int32_t>{sn}));
    EXPECT_EQ(server->fleet().byId(id)->sn, sn) << "the row's own vehicle";
    // The window keeps names as code page 1250 bytes, hence the conversion before comparing.
    EXPECT_EQ(velmo::fromCp1250(okno->Dane().Pojazd(id)->Nazwa), QStringLiteral("Po edycji"));
    okno->close();
    z.reset();
}

} // namespace
