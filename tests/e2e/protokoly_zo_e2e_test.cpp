// The handover protocols window against the emulator over loopback: a week of handovers on three
// vehicles listed from the document list and the packages, read from the cache on a second run,
// the sheets of a car and a trailer protocol, and the failing, damaged, hostile, 201 and stalled
// downloads. Expected figures come from the simulation's handovers.
#include "ServerE2eSupport.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "fleet/ProtokolyZOLogika.h"
#include "fleet/ui/RaportPrzekazania.h"
#include "fleetsim/Handovers.h"
#include "fleetsim/Text.h"
#include "maps/CacheGeo.h"
#include "server/AdresySerwerow.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/WarstwaBaz.h"
#include "shell/ui/WprowadzDate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Each test gets its own emulator, temporary program folder, logged-in data layer and protocols
// window. The expected handovers in prawda are computed from the same fleet and the same starting
// day as the window is given, so a test can compare the window's rows with them directly.
class ProtokolyZOE2e : public ::testing::Test
{
protected:
    static constexpr double kNow = 46091 + 15.5 / 24; // 2026-03-10 15:30, a Tuesday
    void SetUp() override
    {
        // Handover faults are set through free functions and not on the server object, so they are
        // cleared before and after a test to keep one test's damage out of the next.
        fleetsim::clearHandoverFaults();
        fleetsim::Options o = velmo::test::opcjeEmulatora(6, 7, kNow);
        o.handovers = true;
        server = std::make_unique<fleetsim::FleetServer>(o);
        // The server must be running before its port goes into the address below.
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
        adresy.Aktywny.AdresDanych = url.toLatin1();
        dx.DataModuleCreate();
        // Address and access code have to be in place before Zaloguj, which logs in through dx.
        dx.UstawAdresXML(url);
        dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        // the shipped templates, where the program finds them
        const QString szablony = dir.path() + QStringLiteral("szablony/Q_RaportPrzekazania/");
        QDir().mkpath(szablony);
        for (const char *n : {"protzdawczyauta_1.xml", "protzdawczynaczepy_1.xml"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VELMO_SOURCE_DIR "/szablony/Q_RaportPrzekazania/")
                                            + QLatin1String(n),
                                    szablony + QLatin1String(n)));
        TOQarn_RaportPrzekazania::Uslugi u;
        // The window's clock is fixed at the emulator's time, so the result does not depend on the
        // day the test is run.
        u.teraz = [] { return kNow; };
        u.snPojazdu = [this](std::int32_t id) {
            const fleetsim::VehicleSpec *v = server->fleet().byId(id);
            return v ? v->sn : 0;
        };
        okno = std::make_unique<TOQarn_RaportPrzekazania>(nullptr, u);
        std::vector<TPojazdRek> wybrane;
        // handoverVehicles gives positions in the fleet's vehicle list, while the window is given
        // vehicle ids; snPojazdu above turns such an id into a serial number, or 0 for an unknown
        // one.
        for (const int i : fleetsim::handoverVehicles(server->fleet())) {
            const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(i)];
            wybrane.push_back({v.id, QString::fromStdString(v.name)});
        }
        okno->UstawPojazdy(wybrane);
        // floor drops the time of day: 46091.65 becomes 46091, less 7 is 46084, midnight at the
        // start of 3 March. The expected list below starts at the same moment and runs to 15:30 on
        // the 10th.
        okno->eOdD->UstawDate(std::floor(kNow) - 7);
        prawda = fleetsim::handovers(server->fleet(), std::floor(kNow) - 7, kNow);
    }
    void TearDown() override
    {
        // The window goes first, while the server it talks to still runs. Google Test calls
        // TearDown even when an ASSERT in SetUp has failed, and reset on a window not yet made
        // does nothing.
        okno.reset();
        fleetsim::clearHandoverFaults();
        server->stop();
    }
    // The log grows over the whole test, so the tests compare running totals and not the count of
    // the last run.
    std::size_t pobrania() { return server->log().entriesFor("BinTransPlikTemp").size(); }
    // The rows sorted as the simulation's handovers are (time order).
    std::vector<TGRekEkran> wiersze() const
    {
        std::vector<TGRekEkran> w(okno->Wiersze().begin(), okno->Wiersze().end());
        std::stable_sort(w.begin(), w.end(), [](const TGRekEkran &a, const TGRekEkran &b) {
            return a.dataPrzekazania < b.dataPrzekazania;
        });
        return w;
    }
    // The position in the window's own list, or -1 when no row came from that package, which is
    // how the tests show that a package was left out.
    int wierszZPliku(const std::string &plik) const
    {
        for (int i = 0; i < okno->Wiersze().size(); ++i)
            if (okno->Wiersze()[i].plik == QByteArray::fromStdString(plik))
                return i;
        return -1;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the objects
    // that use paths in it.
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    Toglowny g;
    TOAdresySerwerow adresy;
    TODostepXML dx;
    TOWarstwaBaz baza;
    std::unique_ptr<fleetsim::FleetServer> server;
    std::unique_ptr<TOQarn_RaportPrzekazania> okno;
    std::vector<fleetsim::Handover> prawda;
};

} // namespace

TEST_F(ProtokolyZOE2e, AWeekOfHandoversIsListedThenReadFromTheCacheUntilItIsCleared)
{
    ASSERT_GE(prawda.size(), 6u);
    okno->bPobierzClick();
    const std::vector<TGRekEkran> w = wiersze();
    // The loop below pairs rows and handovers by position, which needs equal counts as well as the
    // time order of both lists.
    ASSERT_EQ(w.size(), prawda.size()) << ui->messages().join("|").toStdString();
    TOCacheGeo geo;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const fleetsim::Handover &h = prawda[i];
        SCOPED_TRACE(h.fileName);
        const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(h.vehicleIndex)];
        EXPECT_EQ(w[i].sn, h.sn);
        // The expected name takes the trip through code page 1250 too, so a character that page
        // lacks changes in the same way on both sides.
        EXPECT_EQ(w[i].nazwaPojazdu, velmo::fromCp1250(velmo::toCp1250(QString::fromStdString(v.name))));
        EXPECT_EQ(w[i].zdajacy, QString::fromStdString(h.handing));
        EXPECT_EQ(w[i].przyjmujacy, QString::fromStdString(h.receiving));
        // Half a second, in days.
        EXPECT_NEAR(w[i].dataPrzekazania, h.time, 0.5 / 86400);
        EXPECT_EQ(w[i].iloscUwag, h.notes);
        EXPECT_EQ(w[i].iloscZalacznikow, h.attachments);
        EXPECT_EQ(w[i].kierunek, h.direction);
        EXPECT_EQ(w[i].rodzajPojazdu, QString::fromStdString(h.kind));
        // Longitude comes before latitude. The expected address is made with the program's own
        // TekstMiejsca, so this checks that the right coordinates reached the row and not the
        // wording of the address.
        const QString miejsce = QString::fromStdString(fleetsim::realText(h.lon, 6) + "/"
                                                       + fleetsim::realText(h.lat, 6));
        EXPECT_EQ(w[i].miejsce, ProtokolyZO::TekstMiejsca(miejsce, [&](double a, double b) {
                      return geo.AdresZWspolrzednych(a, b);
                  }));
    }
    // the list shows the newest first
    const QModelIndex pierwszy = okno->tvListaRaportow->proxy()->index(0, 3);
    // The view sorts through a proxy, so its top row is mapped back to the source before it is
    // compared with a position in the window's list. prawda is in time order, so its last element
    // is the newest.
    EXPECT_EQ(okno->tvListaRaportow->proxy()->mapToSource(pierwszy).row(),
              wierszZPliku(prawda.back().fileName));
    const std::size_t poPierwszym = pobrania();
    // One download per handover.
    EXPECT_EQ(poPierwszym, prawda.size());

    okno->bPobierzClick();
    EXPECT_EQ(okno->Wiersze().size(), qsizetype(prawda.size()));
    EXPECT_EQ(pobrania(), poPierwszym) << "the second run reads the cache";

    // The answer is queued before the click, because the question is asked while the click runs.
    ui->queueYesNo(true);
    okno->cxButton1Click();
    EXPECT_TRUE(ui->messages().contains("Czyszczenie zakończone"));
    okno->bPobierzClick();
    EXPECT_EQ(okno->Wiersze().size(), qsizetype(prawda.size()));
    // The total covers all three runs: with 6 handovers it is 6 after the first, still 6 after the
    // cached one and 12 now.
    EXPECT_EQ(pobrania(), 2 * poPierwszym) << "after clearing, downloaded again";
}

TEST_F(ProtokolyZOE2e, TheSheetsOfACarAndATrailerProtocolWithSignaturesAndAnAttachment)
{
    okno->bPobierzClick();
    // Kind 0 is the car protocol and 1 the trailer protocol; they differ in the template, the
    // title and the field looked up below.
    for (const char *kind : {"0", "1"}) {
        SCOPED_TRACE(kind);
        const auto h = std::find_if(prawda.begin(), prawda.end(),
                                    [&](const fleetsim::Handover &x) { return x.kind == kind; });
        ASSERT_NE(h, prawda.end());
        const int i = wierszZPliku(h->fileName);
        ASSERT_GE(i, 0);
        ASSERT_TRUE(okno->PokazProtokol(i));
        const std::string tekst = fleetsim::fromCp1250(fleetsim::handoverText(*h));
        // The expected values are read from the simulated protocol's text with the program's own
        // key parser, so the test holds no figures of its own.
        const ProtokolyZO::TKlucze klucze(velmo::toCp1250(QString::fromStdString(tekst)));
        // The cells of all rows are flattened into one list: the test asks whether a value is on
        // the sheet, not where.
        QStringList komorki;
        for (const TGRekSzczegRap0 &r : okno->Arkusz())
            for (const TGRekKolumna &k : r.kolumny)
                komorki.append(k.wartosc);
        const QByteArray kluczWartosci = *kind == '0' ? "przebieg" : "nrnaczepy";
        EXPECT_TRUE(komorki.contains(klucze.tekst(kluczWartosci)));
        // The title depends on whether the vehicle was handed over or received, and the search
        // above does not choose, so either is accepted.
        EXPECT_TRUE(komorki.contains(QString(*kind == '0' ? "Zdanie samochodu" : "Zdanie naczepy"))
                    || komorki.contains(
                            QString(*kind == '0' ? "Przyjęcie samochodu" : "Przyjęcie naczepy")));
        EXPECT_TRUE(okno->MaPodpis(true));
        EXPECT_TRUE(okno->MaPodpis(false));
        EXPECT_EQ(okno->TekstPodpisu(true),
                  ProtokolyZO::kEtykietaPodpisu + QString::fromStdString(fleetsim::tableDate(h->time)));
        EXPECT_TRUE(okno->PanelPodpisowWidoczny());
        EXPECT_EQ(okno->tvRaportSzczegoly->rowCount(), okno->Arkusz().size());

        // the note's attachment, extracted and opened
        const TGRekKolumna *uwaga = nullptr;
        // There is no break, so with several cells of type 6 the last one is kept.
        for (const TGRekSzczegRap0 &r : okno->Arkusz())
            for (const TGRekKolumna &k : r.kolumny)
                if (k.typ == 6)
                    uwaga = &k;
        ASSERT_NE(uwaga, nullptr);
        EXPECT_EQ(uwaga->edycja, "PlikiButton");
        const QString pakiet = okno->Foldery().cache + QString::fromStdString(h->fileName);
        TOQarn_RaportPrzekazaniaOknoUwag u(okno.get(), uwaga->wartosc, uwaga->zalaczniki, pakiet,
                                           okno->Foldery().log);
        // isHidden and not isVisible: this window is not shown, so isVisible would be false
        // whatever the button's own state.
        EXPECT_FALSE(u.bPokazZalacznik->isHidden());
        // Drops the calls recorded so far, so that on the second kind the count below is again 1
        // and not 2.
        ui->clear();
        u.PokazZalacznik();
        const auto otwarte = ui->callsOf("open");
        ASSERT_EQ(otwarte.size(), 1);
        EXPECT_EQ(otwarte[0].text, dir.path() + "temp.jpg");
        QByteArray wpis;
        QString blad;
        ASSERT_TRUE(ProtokolyZO::WpisPakietu(pakiet, "zdjecie_1.jpg", 1 << 20, wpis, blad));
        // Both kinds are extracted to the same temp.jpg, so the bytes are compared with the entry
        // of the package at hand, not just the name.
        EXPECT_EQ(dir.read("temp.jpg"), wpis);
    }
}

TEST_F(ProtokolyZOE2e, TheSecondOfThreeDownloadsFailing)
{
    fleetsim::Fault f;
    f.kind = fleetsim::FaultKind::Status;
    f.command = "BinTransPlikTemp";
    f.status = 500;
    // One answer passes untouched, so the second download is the one that gets status 500.
    f.skip = 1;
    server->addFault(f);
    okno->bPobierzClick();
    // The row from before the failure stays, and nothing after it is listed.
    EXPECT_EQ(okno->Wiersze().size(), 1);
    EXPECT_TRUE(ui->messages().contains("Błąd w komunikacji. Nie pobrano danych dla 1 pojazdów"));
    // The panel must be usable again after an error, or the user could not start another run.
    EXPECT_TRUE(okno->PanelGorny->isEnabled());
}

TEST_F(ProtokolyZOE2e, DamagedAndHostilePackagesArePassedOverAndTheOthersListed)
{
    ASSERT_GE(prawda.size(), 4u);
    // The label is printed when an expectation fails, since the fault's enum value alone would say
    // little.
    struct Przypadek
    {
        fleetsim::HandoverFault fault;
        const char *what;
    };
    const Przypadek przypadki[] = {
            {fleetsim::HandoverFault::Damaged, "damaged"},
            {fleetsim::HandoverFault::HugeDeclaredSize, "declared size"},
            {fleetsim::HandoverFault::ShortProtocol, "5 bytes"},
            {fleetsim::HandoverFault::HostileFileName, "hostile name"},
    };
    // The first four handovers in time order take one fault each, in the order of the table; the
    // checks below rely on the same pairing.
    for (std::size_t k = 0; k < std::size(przypadki); ++k)
        fleetsim::setHandoverFault(prawda[k].number, przypadki[k].fault);
    // an entry named "../x" on a fifth, listed as usual
    fleetsim::setHandoverFault(prawda[4].number, fleetsim::HandoverFault::DotDotEntry);
    okno->bPobierzClick();
    EXPECT_EQ(okno->Wiersze().size(), qsizetype(prawda.size() - std::size(przypadki)))
            << ui->messages().join("|").toStdString();
    for (std::size_t k = 0; k < std::size(przypadki); ++k)
        EXPECT_EQ(wierszZPliku(prawda[k].fileName), -1) << przypadki[k].what;
    EXPECT_GE(wierszZPliku(prawda[4].fileName), 0);
    const QByteArray log = dir.read("raporty/Q_RaportPrzekazania/log/Excn.log");
    EXPECT_TRUE(log.contains("niedozwolonej nazwie")) << log.toStdString();
    // The log must name the damaged package too, so that a user can tell which protocol is absent
    // from the list.
    EXPECT_TRUE(log.contains(QByteArray::fromStdString(prawda[0].fileName)));
    // nothing written outside the cache: no file of the hostile package's number anywhere else
    const QString numer = QString::number(prawda[3].number);
    // Hidden files and subfolders are included, so a file dropped anywhere under the program
    // folder is found. A path with the number in it is accepted if it starts with the cache
    // folder.
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_FALSE(f.contains(numer) && !f.startsWith(okno->Foldery().cache)) << f.toStdString();
    }
    // Two places where the entry "../x" could land: the program folder itself and the parent of
    // the cache.
    EXPECT_FALSE(QFile::exists(dir.path() + "x"));
    EXPECT_FALSE(QFile::exists(okno->Foldery().cache + "../x"));
}

TEST_F(ProtokolyZOE2e, A201GivesANewLoginAndTheRepeat)
{
    // SetUp has already logged in, so the count is taken first and the difference is checked.
    const std::size_t loginy = server->log().entriesFor("Logowanie").size();
    server->answer201Once("BinTransPlikTemp");
    okno->bPobierzClick();
    EXPECT_EQ(okno->Wiersze().size(), qsizetype(prawda.size()));
    EXPECT_EQ(server->log().entriesFor("Logowanie").size(), loginy + 1);
    // The refused request is in the log as well as its repeat: 6 handovers make 7 requests.
    EXPECT_EQ(pobrania(), prawda.size() + 1);
}

TEST_F(ProtokolyZOE2e, AStalledDownloadIsAbortedAfterSixtyTicks)
{
    // Declared before the stall, so the held answer is let go when the test ends, also when an
    // expectation fails, and before TearDown stops the server.
    velmo::test::ReleaseHeldAnswers zwolnij(*server);
    server->stallAnswer("BinTransPlikTemp");
    // The short tick has to be set before the click, because the whole run, with its sixty ticks,
    // takes place inside bPobierzClick.
    okno->Pobieranie().UstawOkresTiku(5);
    okno->bPobierzClick();
    EXPECT_EQ(okno->Pobieranie().Licznik(), -1) << "the ticks dropped the request";
    // The first download is the one that stalls, so there is no earlier row to keep.
    EXPECT_TRUE(okno->Wiersze().isEmpty());
    EXPECT_TRUE(ui->messages().contains("Błąd w komunikacji. Nie pobrano danych dla 1 pojazdów"));
}
