// "Stan floty" as a window: the export of the active page, the driver grid's bands, the menus
// between records and without the permission, and the layouts kept in their INI files.
#include "core/DateTime.h"
#include "platform/ScriptedUiServices.h"
#include "support/PanelRQNagrywajacy.h"
#include "support/TestSupport.h"
#include "tracking/ui/NW_StanFloty.h"

#include "reporting/ui/output/ReportGridView.h"

#include <QAction>
#include <cstring>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace velmo::sledzenie;

namespace {

// Builds the window's logic on stub services: one vehicle with id 1 and SN 10, no states of
// drivers, no state of the vehicle, no addresses. Each call makes a new object whose ownership
// passes to the window, so two windows in one test share nothing through it.
std::unique_ptr<TStanFlotyLogika> logika()
{
    TStanFlotyLogika::TUslugi u;
    u.stanyKierowcow = [] { return std::vector<TRekSumaTacho>(); };
    u.kierowcyWPojezdzie = [](std::int32_t) { return std::pair<std::int32_t, std::int32_t>{}; };
    u.ostatniePomiary = [] { return std::vector<TBlokDanych>(); };
    u.ogonyWczytane = [] { return true; };
    u.odswiezOgony = [] {};
    TWierszePojazdowStanu::TUslugi w;
    w.nazwaKategorii = [](std::int32_t) { return QStringLiteral("Kat"); };
    w.wlaczOdpytywanie = [] {};
    w.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * { return nullptr; };
    w.nazwyObszarow = [](double, double) { return QString(); };
    w.adres = [](double, double) { return QString(); };
    w.baza = [] { return nullptr; };
    auto l = std::make_unique<TStanFlotyLogika>(u, w);
    velmo::TDanePojazdu p;
    p.Id = 1;
    p.SN = 10;
    p.Nazwa = QStringLiteral("Ciężarówka");
    l->FormCreate({p});
    // The driver goes straight into Kierowcy, because stanyKierowcow returns an empty list and a
    // driver pass would have nothing to add. His Imie "Nowak" is the text that the export test
    // expects in column 0.
    auto d = std::make_unique<TDriverInfo>();
    d->IdKierowcy = 5;
    d->Imie = QStringLiteral("Nowak");
    d->Nazwisko = QStringLiteral("Jan");
    l->Kierowcy.push_back(std::move(d));
    return l;
}

} // namespace

TEST(NW_StanFlotyOkno, TheExportWritesTheGridOfTheActivePage)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TONW_StanFloty w(nullptr, logika());
    // The driver was put into the list without a driver pass, so the model is refreshed by hand
    // before its rows are read.
    w.ModelKierowcow().odswiez();
    EXPECT_EQ(w.Strony()->currentIndex(), 1) << "the drivers' page first";
    const velmo::GridSheet k = w.ArkuszAktywnejStrony();
    ASSERT_EQ(k.captions.size(), 20);
    EXPECT_EQ(k.captions[1], QStringLiteral("Nazwisko"));
    // Band columns are counted from 0 and lastColumn is inclusive: band 0 ends at column 3 and
    // band 1 starts at 4, so no column lies between them.
    ASSERT_EQ(k.bands.size(), 7u);
    EXPECT_EQ(k.bands[0].caption, QStringLiteral("Ogólne"));
    EXPECT_EQ(k.bands[0].lastColumn, 3);
    EXPECT_EQ(k.bands[1].firstColumn, 4);
    ASSERT_EQ(k.rows.size(), 1u);
    EXPECT_EQ(k.rows[0][0], QStringLiteral("Nowak"));
    ASSERT_TRUE(w.EksportujSiatke(dir.file(QStringLiteral("k.xlsx"))));
    // An xlsx workbook is a ZIP archive, and these four bytes are the signature of a ZIP local
    // file header.
    EXPECT_TRUE(dir.read(QStringLiteral("k.xlsx")).startsWith("PK\x03\x04")) << "a workbook";
    EXPECT_FALSE(dir.exists(QStringLiteral("k.xlsx.tmp")));

    // The same call now has to return the other grid: the sheet follows the current page. The
    // vehicles' sheet has 22 columns and no bands, which tells it apart from the drivers' sheet at
    // once.
    w.Strony()->setCurrentIndex(0);
    const velmo::GridSheet p = w.ArkuszAktywnejStrony();
    ASSERT_EQ(p.captions.size(), 22);
    EXPECT_EQ(p.captions[0], QStringLiteral("Pojazd"));
    EXPECT_TRUE(p.bands.empty());
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.rows[0][0], QStringLiteral("Ciężarówka"));

    // The folder "brak" does not exist, so the file cannot be created and the export returns
    // false. The count of exactly one message also proves that the successful export above
    // reported nothing.
    EXPECT_FALSE(w.EksportujSiatke(dir.file(QStringLiteral("brak/x.xlsx"))));
    ASSERT_EQ((*ui).messages().size(), 1);
    EXPECT_TRUE((*ui).messages()[0].startsWith(QStringLiteral("Błąd zapisu pliku: ")));
}

TEST(NW_StanFlotyOkno, BandsOverTheDriverColumnsCanBeHidden)
{
    velmo::test::TempProgramFolder dir;
    TONW_StanFloty w(nullptr, logika());
    // The rectangles of the bands are measured on a shown window of a fixed size, so the result
    // does not rest on a default size.
    w.resize(1400, 400);
    w.show();
    TPasmaNaglowka *b = w.PasmaKierowcow();
    ASSERT_EQ(b->Pasma().size(), 7u);
    EXPECT_EQ(b->Pasma()[2].Nazwa, QStringLiteral("Dzień"));
    // Bands are addressed by their index from 0, here the first two neighbours.
    const QRect ogolne = b->ProstokatPasma(0), ciagla = b->ProstokatPasma(1);
    EXPECT_FALSE(ogolne.isEmpty());
    // QRect::right() is left + width - 1, so the neighbour starts one pixel further: a band at 0
    // with width 100 has right() 99, and the next one begins at 100.
    EXPECT_EQ(ogolne.right() + 1, ciagla.left()) << "the bands follow each other";
    // Hiding a band hides the columns under it. Band 2 covers CID_DRIDE, while CID_NAME belongs to
    // another band and must stay visible.
    b->UkryjPasmo(2, true);
    EXPECT_TRUE(b->PasmoUkryte(2));
    EXPECT_FALSE(w.SiatkaKierowcow()->isColumnShown(TModelKierowcowStanu::CID_DRIDE));
    EXPECT_TRUE(w.SiatkaKierowcow()->isColumnShown(TModelKierowcowStanu::CID_NAME));

    // the layout goes to its file at closing and comes back with the next window
    w.close();
    // Both layout files are expected, although the test changed the layout of the drivers' grid
    // alone.
    EXPECT_TRUE(QFile::exists(TONW_StanFloty::PlikKierowcow()));
    EXPECT_TRUE(QFile::exists(TONW_StanFloty::PlikPojazdow()));
    // The second window gets logic of its own, so the hidden column can reach it through the saved
    // layout and not through shared objects.
    TONW_StanFloty w2(nullptr, logika());
    EXPECT_FALSE(w2.SiatkaKierowcow()->isColumnShown(TModelKierowcowStanu::CID_DRIDE));
}

TEST(NW_StanFlotyOkno, MenusBetweenRecordsDoNothingAndRefusalsSayWhy)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // Polecenia() returns a reference to commands that outlive a single window. This is a copy,
    // put back at the end, because the lambdas below capture locals of this test.
    TONW_StanFloty::TPolecenia zapis = TONW_StanFloty::Polecenia();
    QStringList wywolane;
    TONW_StanFloty::TPolecenia &p = TONW_StanFloty::Polecenia();
    // Starting from an empty set leaves raportCzasuPracy unconnected, which the check of the
    // disabled item further down relies on.
    p = {};
    p.pokazNaMapie = [&](std::int32_t id) { wywolane << QStringLiteral("mapa %1").arg(id); };
    p.raportEksploatacji = [&](std::int32_t id) { wywolane << QStringLiteral("eksp %1").arg(id); };
    p.raportPrzejazdow = [&](std::int32_t id) { wywolane << QStringLiteral("prz %1").arg(id); };
    p.raportTrasy = [&](std::int32_t, bool) { wywolane << QStringLiteral("trasa"); };
    p.sms = [&](std::int32_t) { wywolane << QStringLiteral("sms"); };
    p.komunikacjaRQ = [&](std::int32_t) { wywolane << QStringLiteral("rq"); };
    p.szczegoly = [&](std::int32_t, QPoint) { wywolane << QStringLiteral("szcz"); };
    // Feature 13 alone is refused. Of the commands connected here, raportEksploatacji is the one
    // that then does not run, and a message takes its place.
    p.funkcjaAktywna = [](int n) { return n != 13; };
    TONW_StanFloty w(nullptr, logika());

    // The id -1 stands for a click between records. Each action is triggered all the same, and
    // neither a command nor a refusal message may come of it.
    for (QAction *a : w.MenuPojazdu(-1)->actions())
        a->trigger();
    for (QAction *a : w.MenuKierowcy(-1, -1)->actions())
        a->trigger();
    EXPECT_TRUE(wywolane.isEmpty()) << wywolane.join(u',').toStdString();
    EXPECT_TRUE((*ui).messages().isEmpty());

    QMenu *m = w.MenuPojazdu(1);
    for (QAction *a : m->actions())
        a->trigger();
    // The order is that of the menu. "trasa" comes twice because two items lead to raportTrasy,
    // whose bool argument this stub ignores; "eksp 1" is missing because its feature is refused.
    EXPECT_EQ(wywolane, (QStringList{"mapa 1", "prz 1", "trasa", "trasa", "sms", "rq", "szcz"}));
    EXPECT_EQ((*ui).messages(),
              QStringList{QStringLiteral("Nie można otworzyć raportu eksploataji. Brak uprawnień.")});
    // the working-time report is not connected here: its item is disabled
    const QList<QAction *> k = w.MenuKierowcy(5, 1)->actions();
    ASSERT_EQ(k.size(), 3);
    EXPECT_FALSE(k[0]->isEnabled());
    EXPECT_EQ(k[0]->text(), QStringLiteral("Raport czasu pracy dla kierowcy "));
    // connected (as the start-up does), it opens the report for the menu's driver
    p.raportCzasuPracy = [&](std::int32_t id) { wywolane << QStringLiteral("czp %1").arg(id); };
    // The window is the same as before the command was connected, and the item is enabled now. The
    // menu therefore looks at the commands when it is built, not when the window is created.
    const QList<QAction *> k2 = w.MenuKierowcy(5, 1)->actions();
    ASSERT_TRUE(k2[0]->isEnabled());
    k2[0]->trigger();
    EXPECT_EQ(wywolane.last(), QStringLiteral("czp 5"));
    p = zapis;
}

TEST(NW_StanFlotyOkno, TheInputIconHintNamesTheIconUnderThePoint)
{
    velmo::test::TempProgramFolder dir;
    TONW_StanFloty w(nullptr, logika());
    // The block starts zeroed, so the entries after the two filled ones stay empty.
    TBlokStanow b{};
    for (int i = 0; i < 2; ++i) {
        // Entries lie 36 bytes apart. Byte 12 holds the length of the text, 4, and the letters
        // follow from byte 13; memcpy copies no terminator, so the length decides where the text
        // ends.
        std::uint8_t *p = b.data() + 36 * i;
        p[0] = 10;
        p[8] = std::uint8_t(3 + i);
        p[12] = 4;
        std::memcpy(p + 13, i == 0 ? "Zapl" : "Drzw", 4);
    }
    w.Logika().Pojazdy.Wiersz(0).IkonyWejsc = b;
    // The icon is the x coordinate divided by 21: 5 and 20 give entry 0, 21 gives entry 1, and 43
    // gives entry 2, which is empty. Row 3 does not exist and has to yield an empty text as well.
    EXPECT_EQ(w.PodpowiedzWejsc(0, 5), QStringLiteral("Zapl"));
    EXPECT_EQ(w.PodpowiedzWejsc(0, 20), QStringLiteral("Zapl"));
    EXPECT_EQ(w.PodpowiedzWejsc(0, 21), QStringLiteral("Drzw")) << "21-pixel squares";
    EXPECT_TRUE(w.PodpowiedzWejsc(0, 43).isEmpty());
    EXPECT_TRUE(w.PodpowiedzWejsc(3, 5).isEmpty());
}

// "Komunikacja RQ" as the start-up wires it: the menu's permission check, then the panel of the
// program's hook shown for the vehicle's serial number; nothing without a serial number or panel.
TEST(NW_StanFlotyOkno, TheTerminalEntryShowsTheProgramsPanelForTheVehiclesSerialNumber)
{
    // One case: whether the feature is granted, whether the program has a panel hook, the serial
    // number of vehicle 1, then the expected panel events and number of messages.
    struct Przypadek
    {
        const char *opis;
        bool funkcja, hak;
        std::int32_t sn;
        QStringList panel;
        int komunikatow;
    };
    // Only the refused feature gives a message. A serial number of 0 and a missing hook both end
    // quietly, with no event on the panel.
    const Przypadek przypadki[] = {
            {"allowed", true, true, 10, {"pokaz", "sn 10"}, 0},
            {"without the feature", false, true, 10, {}, 1},
            {"a vehicle without a serial number", true, true, 0, {}, 0},
            {"no panel in the program", true, false, 10, {}, 0},
    };
    velmo::test::TempProgramFolder dir;
    TONW_StanFloty::TPolecenia zapis = TONW_StanFloty::Polecenia();
    const auto hakZapis = hakiOkienNW().panelKomunikacjiRQ;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        // The messages and the panel are new for each case, so events of an earlier case cannot
        // satisfy a later one.
        velmo::test::ScopedScriptedUi ui;
        velmo::test::PanelRQNagrywajacy panel;
        // Cleared first in each turn: the hook left by the previous case returns the address of a
        // panel that no longer exists, and the case without a panel needs an empty hook.
        hakiOkienNW().panelKomunikacjiRQ = nullptr;
        if (c.hak)
            hakiOkienNW().panelKomunikacjiRQ = [&panel]() -> IPanelKomunikacjiRQ * {
                return &panel;
            };
        TONW_StanFloty::TPolecenia &p = TONW_StanFloty::Polecenia();
        p = {};
        p.funkcjaAktywna = [&c](int n) {
            return n != 85 || c.funkcja;
        };
        p.komunikacjaRQ = [&c](std::int32_t id) {
            // The lookup knows vehicle 1 alone and answers 0 for other ids, so a wrong id passed
            // on by the menu would show up as a missing panel.
            KomunikacjaRQPojazdu(id, [&c](std::int32_t v) { return v == 1 ? c.sn : 0; });
        };
        TONW_StanFloty w(nullptr, logika());
        QAction *rq = nullptr;
        for (QAction *a : w.MenuPojazdu(1)->actions())
            if (a->text() == QStringLiteral("Komunikacja RQ"))
                rq = a;
        ASSERT_NE(rq, nullptr);
        // The item is enabled even in the refused case, as the permission is checked when it is
        // triggered.
        ASSERT_TRUE(rq->isEnabled());
        rq->trigger();
        EXPECT_EQ(panel.zdarzenia, c.panel);
        EXPECT_EQ((*ui).messages().size(), c.komunikatow);
    }
    // The hook and the commands hold references to locals of the loop, so they must not stay in
    // place after the test.
    hakiOkienNW().panelKomunikacjiRQ = hakZapis;
    TONW_StanFloty::Polecenia() = zapis;
}
