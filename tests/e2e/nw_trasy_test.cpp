// A point of the web map sent to the in-cab terminal over loopback: the window asks the emulator
// for each vehicle's navigation kind once and writes the file that kind takes (a PTV request, a
// Sygic route, a point block for a terminal without navigation, nothing without a terminal).
#include "e2e/ServerE2eSupport.h"
#include "maps/KontenerNagrywajacy.h"
#include "tracking/NW_OknoSledzenia.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <set>

using namespace velmo::sledzenie;

namespace {

// Stands in for the message panel: it records attachments, title and points, and ignores the
// remaining calls. Its state is plain values, so assigning a fresh Panel resets it while the
// pointer given to the window stays valid.
struct Panel : IPanelKomunikacjiRQ
{
    QStringList zalaczniki, punkty;
    QString tytul;
    void Pokaz() override {}
    void WybierzPojazd(std::int32_t) override {}
    int LiczbaZalacznikow() const override { return int(zalaczniki.size()); }
    void WyczyscZalaczniki() override { zalaczniki.clear(); }
    void DodajZalacznik(const QString &p) override { zalaczniki << p; }
    void UstawTytul(const QString &t) override { tytul = t; }
    void UstawTekst(const QString &) override {}
    void WstawPunkt(double szer, double dl) override { punkty << QStringLiteral("%1,%2").arg(szer).arg(dl); }
    void WstawTrase(const TPunktXY &, const TPunktXY &, const std::vector<TPunktXY> &,
                    const std::vector<TPunktXY> &) override
    {
    }
};

// SetUp replaces the inherited one without calling it, so starting the server, setting the address
// and logging in are all repeated here.
class NWTrasyE2e : public velmo::test::LoggedInServerTest
{
protected:
    // a fleet large enough to hold every kind of terminal
    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(velmo::test::opcjeEmulatora(12, 7, kNow));
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
    }
};

} // namespace

// Sends the same point twice for every vehicle of the fleet, so each navigation kind shows both
// its output and what a repeated call changes.
TEST_F(NWTrasyE2e, APointFromThePageWritesTheFileForTheNavigationKindTheServerReports)
{
    Panel panel;
    QStringList komunikaty;
    TKontenerNagrywajacy strona;
    TNW_OknoSledzeniaLogika::TUslugi u;
    u.teraz = [] { return kNow; };
    u.funkcja = [](int) { return true; };
    u.komunikat = [&](const QString &t, const QString &) { komunikaty << t; };
    u.zapytaj = [](const QString &) { return true; };
    // The services refer to the local panel and message list, which are declared before the window
    // logic and so outlive it.
    u.okna.panelKomunikacjiRQ = [&]() -> IPanelKomunikacjiRQ * { return &panel; };
    u.otworzStrone = [](const QString &) {};
    TNW_OknoSledzeniaLogika l(strona, std::move(u));
    l.FormCreate(true, false);
    for (const auto &v : server->fleet().vehicles()) {
        auto r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = v.id;
        r->SN = v.sn;
        l.FVehicles.Dodaj(std::move(r));
    }
    l.FVehicles.Sortuj();

    std::set<std::int32_t> rodzaje;
    const QString temp = TNW_OknoSledzeniaLogika::FolderTemp();
    for (const auto &v : server->fleet().vehicles()) {
        SCOPED_TRACE(v.id);
        // The expected kind, worked out from the fleet itself: index 7 gives 7 / 3 = 2 and 2 % 3 =
        // 2, a .sgc file; without a terminal it is -1.
        const std::int32_t rodzaj = v.terminal ? (v.index / 3) % 3 : -1;
        rodzaje.insert(rodzaj);
        const QString adres = QStringLiteral("Pojazd %1").arg(v.id);
        panel = Panel();
        komunikaty.clear();
        // Files of the previous vehicle would spoil the listing below. The folder itself goes too,
        // so the window has to create it again before writing.
        QDir(temp).removeRecursively();
        l.FLastClickedVehicle = v.id;
        // The counter runs on across vehicles, so only its growth is compared.
        const std::size_t zapytan = seen("KomunikatorParametry");
        // Both coordinates are exact in binary floating point, so the float arguments come out as
        // exactly 52.25 and 21.5 in the recorded text.
        strona.MapaGoogle().OnGetCoordsAndAddress(52.25f, 21.5f, adres.toLatin1());
        strona.MapaGoogle().OnGetCoordsAndAddress(52.25f, 21.5f, adres.toLatin1());
        EXPECT_EQ(seen("KomunikatorParametry"), zapytan + 1) << "the kind is kept in the row";
        EXPECT_EQ(lastTag("KomunikatorParametry", "IDPOJ"), std::to_string(v.id));
        const QStringList pliki = QDir(temp).entryList(QDir::Files);
        switch (rodzaj) {
        case 1:
        case 2: {
            const QString nazwa = QStringLiteral("punkt_") + adres + (rodzaj == 1 ? QStringLiteral(".bcr") : QStringLiteral(".sgc"));
            // The second call reuses the file name, so one file and one attachment remain after
            // two calls.
            EXPECT_EQ(pliki, QStringList{nazwa});
            EXPECT_EQ(panel.zalaczniki, QStringList{temp + nazwa});
            QFile f(temp + nazwa);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().startsWith(rodzaj == 1 ? "[CLIENT]" : "{\"polygon\""));
            EXPECT_EQ(panel.tytul, QStringLiteral("Punkt: ") + adres);
            break;
        }
        case 0:
            EXPECT_TRUE(pliki.isEmpty());
            // Points, unlike attachments, add up: one for each call.
            EXPECT_EQ(panel.punkty, QStringList({QStringLiteral("52.25,21.5"), QStringLiteral("52.25,21.5")}));
            break;
        default:
            EXPECT_TRUE(pliki.isEmpty());
            // The message comes with each call although the server was asked once, so the answer
            // -1 is kept in the row as well.
            EXPECT_EQ(komunikaty, QStringList({QStringLiteral("Pojazd nie ma przypisanego komunikatora"),
                                               QStringLiteral("Pojazd nie ma przypisanego komunikatora")}));
        }
    }
    // Proves that every branch of the switch was reached; a fleet without some kind would
    // otherwise pass unnoticed.
    EXPECT_EQ(rodzaje, (std::set<std::int32_t>{-1, 0, 1, 2})) << "the fleet holds every kind of terminal";
}
