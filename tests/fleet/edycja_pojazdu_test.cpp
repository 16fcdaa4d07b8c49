// The vehicle editor's logic: the change test (a name alone saves nothing), the first save making
// a description with a local id, the KSY12 written and sent, the three copies, the export in
// slices of 51, the import of identifiers, the rename and the reset of the two tables.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "fleet/EdycjaPojazduLogika.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using velmo::flota::TEdycjaPojazduLogika;

// KSY12 packs two values: the high word is the CO2 figure and the low word the fuel norm in
// tenths, so (110 << 16) | 285 reads as 110 and 28.5. The name is stored as cp1250 bytes, which
// the editor has to turn into text.
TRekPojazdSerwera epTestPojazd(std::int32_t id, std::int32_t sn)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = velmo::toCp1250(u"Ciągnik ") + QByteArray::number(id);
    d.Rejestracja = "WX " + QByteArray::number(1000 + id);
    d.KSY12 = (110 << 16) | 285;
    return d;
}

// The logic runs without its window, on three vehicles with SNs 500, 600 and 700, and e edits the
// first. The functions in Serwer record what would be sent and answer with statuses that a test
// can change between calls. The shared descriptions start empty and no settings file exists, so a
// test that needs a settings record makes one.
struct EdycjaPojazduLogika : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TOWarstwaBaz baza;
    std::unique_ptr<TEdycjaPojazduLogika> e;
    // One recorded send: a and b are the high and low part of an icon, or the number and value of
    // a KSYS setting.
    struct Wywolanie
    {
        QByteArray sn;
        std::int32_t a = 0, b = 0;
    };
    std::vector<Wywolanie> ikony, ksys;
    int statusIkony = 200, statusKSYS = 200;

    void SetUp() override
    {
        g.KatalogBaz = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(g.KatalogBaz));
        oglowny = &g;
        glowny::TabelaOpisowPojazdow = std::make_shared<TOBXML_OpisyPoj>();
        baza.ZbudujBaze({epTestPojazd(1, 500), epTestPojazd(2, 600), epTestPojazd(3, 700)}, {},
                        false);
        e = std::make_unique<TEdycjaPojazduLogika>(baza, nullptr);
        e->Serwer.zapiszIkone = [this](QByteArrayView sn, std::int32_t hi, std::int32_t lo) {
            // The SN text arrives as a view, so it is copied to outlive the call.
            ikony.push_back({sn.toByteArray(), hi, lo});
            return statusIkony;
        };
        e->Serwer.ustawKSYS = [this](QByteArrayView sn, std::int32_t n, std::int32_t v) {
            ksys.push_back({sn.toByteArray(), n, v});
            return statusKSYS;
        };
        // Any answer but 0 is a failure for the rename, so it fails until a test replaces this
        // function.
        e->Serwer.wyslijRozkaz = [](const QList<QByteArray> &) { return 3; };
        e->Losowanie.seed(7);
        // Wczytaj looks the vehicle up by SN, so SN is set first.
        e->SN = 500;
        ASSERT_TRUE(e->Wczytaj());
    }
    void TearDown() override
    {
        e.reset();
        glowny::TabelaOpisowPojazdow.reset();
        oglowny = nullptr;
    }
    // The table comes from the caller because the returned pointer refers to a record inside it
    // and lasts no longer than the table, or than its next load. The result is null when the
    // vehicle has no settings.
    TRekPojazdy *ustawienia(TOBXML_Pojazdy &t, std::int32_t sn)
    {
        t.Wczytaj();
        return t.PojazdWgSN(sn);
    }
    void dodajUstawienia(std::int32_t sn)
    {
        TOBXML_Pojazdy t;
        // The file is read before the new record is added, so Zapisz writes back the earlier
        // records too.
        t.Wczytaj();
        auto r = std::make_unique<TRekPojazdy>();
        r->SN = sn;
        t.Dodaj(std::move(r));
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
};

TEST_F(EdycjaPojazduLogika, TheControlsComeFromTheVehicle)
{
    EXPECT_EQ(e->Pola.nazwa, QStringLiteral("Ciągnik 1"));
    EXPECT_EQ(e->Pola.rejestracja, QStringLiteral("WX 1001"));
    EXPECT_EQ(e->Pola.norma, QStringLiteral("28.5"));
    EXPECT_EQ(e->Pola.co2, QStringLiteral("110"));
    EXPECT_EQ(e->Pola.identyfikator, QStringLiteral("0"));
    // A failed load leaves Pola as it was, and with no vehicle found Zapisz refuses as well.
    e->SN = 999;
    e->Pola.nazwa = QStringLiteral("projekt");
    EXPECT_FALSE(e->Wczytaj());
    EXPECT_EQ(e->Pola.nazwa, QStringLiteral("projekt")) << "an unknown SN keeps the texts";
    EXPECT_FALSE(e->Zapisz());
}

TEST_F(EdycjaPojazduLogika, AChangedNameAloneWritesNothing)
{
    e->Pola.nazwa = QStringLiteral("Nowa nazwa");
    // Zmiany compares the controls with the vehicle but does not count the name, so nothing is
    // written to memory, to disk or to the server.
    EXPECT_FALSE(e->Zmiany().zapisac);
    EXPECT_FALSE(e->Zapisz());
    EXPECT_EQ(baza.PojazdWgSN(500)->NazwaTekst(), QStringLiteral("Ciągnik 1"));
    EXPECT_EQ(glowny::TabelaOpisowPojazdow->LiczbaRekordow(), 0);
    EXPECT_FALSE(QFile::exists(TOBXML_Pojazdy().PlikBin()));
    EXPECT_TRUE(ikony.empty());
    EXPECT_TRUE(ksys.empty());
}

// The phone number is the change that permits the save, and the name then goes along with it. One
// Zapisz creates both the description and the settings record; the description's NAZWA is the SN
// as text, while the real name goes to S_NZ.
TEST_F(EdycjaPojazduLogika, TheFirstSaveGivesTheVehicleADescriptionWithANegativeId)
{
    e->Pola.telefon = QStringLiteral("600100200");
    e->Pola.nazwa = QStringLiteral("Przemianowany");
    ASSERT_TRUE(e->Zapisz());
    const TRekOpisyPoj *opis = glowny::TabelaOpisowPojazdow->OpisPojazdu(500);
    ASSERT_NE(opis, nullptr);
    EXPECT_EQ(opis->XID, -1);
    EXPECT_EQ(opis->NAZWA, QStringLiteral("500"));
    EXPECT_EQ(opis->S_NZ, QStringLiteral("Przemianowany")) << "saved with the other changes";
    EXPECT_EQ(opis->S_RJ, QStringLiteral("WX 1001"));
    TOBXML_Pojazdy t;
    const TRekPojazdy *u = ustawienia(t, 500);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->TK1, QStringLiteral("600100200"));
    EXPECT_EQ(u->NAZWA, QStringLiteral("Przemianowany"));
    EXPECT_TRUE(ksys.empty()) << "the norm did not change";

    // the next vehicle gets the next local id; the descriptions file holds both
    TEdycjaPojazduLogika drugi(baza, nullptr);
    // The second editor works on the same database and the same shared descriptions, so it sees
    // the id -1 already taken and gives out -2.
    drugi.SN = 600;
    ASSERT_TRUE(drugi.Wczytaj());
    drugi.Pola.identyfikator = QStringLiteral("4660");
    ASSERT_TRUE(drugi.Zapisz());
    EXPECT_EQ(glowny::TabelaOpisowPojazdow->OpisPojazdu(600)->XID, -2);
    EXPECT_EQ(glowny::TabelaOpisowPojazdow->OpisPojazdu(600)->I_IT, 4660);
    EXPECT_EQ(baza.PojazdWgSN(600)->Identyfikator, 4660);
    TOBXML_OpisyPoj plik;
    ASSERT_TRUE(plik.Wczytaj());
    EXPECT_EQ(plik.LiczbaRekordow(), 2);
}

// The norm is multiplied by 10 and a half goes to the even neighbour: 8.25 is 82.5 and becomes 82,
// 8.75 is 87.5 and becomes 88. The CO2 figure goes to the high word, so "12" and "130" give (130
// << 16) | 120. A text that is no number counts as 0.
TEST_F(EdycjaPojazduLogika, TheNormIsWrittenAsKSY12AndSent)
{
    struct
    {
        const char *norma, *co2;
        std::int32_t ksy12;
    } przypadki[] = {
            {"8,5", "", 85},         {"8.5", "", 85},          {"8.25", "", 82},
            {"8.75", "", 88},        {"12", "130", (130 << 16) | 120},
            {"abc", "xyz", 0},
    };
    for (const auto &p : przypadki) {
        ksys.clear();
        // Loading again makes the last saved state the new base of comparison for this row.
        ASSERT_TRUE(e->Wczytaj());
        e->Pola.norma = QString::fromLatin1(p.norma);
        e->Pola.co2 = QString::fromLatin1(p.co2);
        ASSERT_TRUE(e->Zapisz()) << p.norma;
        EXPECT_EQ(baza.PojazdWgSN(500)->KSY12, p.ksy12) << p.norma << " / " << p.co2;
        // One send is expected for every row, also for the second, where KSY12 is 85 before and
        // after the save.
        ASSERT_EQ(ksys.size(), 1u) << p.norma;
        EXPECT_EQ(ksys[0].sn, "500");
        EXPECT_EQ(ksys[0].a, 12);
        EXPECT_EQ(ksys[0].b, p.ksy12);
    }
}

// With a status of 500 the icon is still written to the vehicle, the change mark is cleared and
// Zapisz reports success; only ZnacznikIkon keeps its old value.
TEST_F(EdycjaPojazduLogika, AChangedIconIsSavedAndStampedOnlyOn200)
{
    for (const int status : {500, 200}) {
        ikony.clear();
        // The stamp is never negative when set, so -1 shows whether the save touched it.
        g.ZnacznikIkon = -1;
        statusIkony = status;
        e->IkHi = 0x123;
        // The status makes the number differ in each pass, so the second pass cannot succeed on
        // what the first one left behind.
        e->IkLo = 0x456 + status;
        e->IkonaZmieniona = true;
        ASSERT_TRUE(e->Zapisz());
        ASSERT_EQ(ikony.size(), 1u);
        EXPECT_EQ(ikony[0].sn, "500");
        EXPECT_EQ(baza.PojazdWgSN(500)->IKLO, 0x456 + status);
        EXPECT_FALSE(e->IkonaZmieniona);
        if (status == 200) {
            EXPECT_GE(g.ZnacznikIkon.load(), 0);
            EXPECT_LT(g.ZnacznikIkon.load(), velmo::flota::kGornaGranicaZnacznikaIkon);
        } else {
            EXPECT_EQ(g.ZnacznikIkon.load(), -1);
        }
    }
    TOBXML_Pojazdy t;
    ASSERT_NE(ustawienia(t, 500), nullptr);
    EXPECT_EQ(ustawienia(t, 500)->IKL, 0x456 + 200);
}

// Vehicles 500 and 700 have settings and 600 has none, so the copies can be seen updating existing
// records without making new ones. The result is the server's status, or -1 when no vehicle but
// the own one was chosen and nothing was sent.
TEST_F(EdycjaPojazduLogika, CopiesGoToTheChosenVehiclesAndTheOthersToTheServer)
{
    dodajUstawienia(500);
    dodajUstawienia(700);
    e->IkHi = 11;
    e->IkLo = 22;

    // only the own vehicle: nothing to the server, the local records still rewritten
    EXPECT_EQ(e->PrzypiszIkoneInnym({500}), -1);
    EXPECT_TRUE(ikony.empty());
    EXPECT_EQ(baza.PojazdWgSN(500)->IKLO, 22);
    TOBXML_Pojazdy t;
    EXPECT_EQ(ustawienia(t, 500)->IKL, 22);

    // SNyWybranych turns the IDs 1, 2, 3 into 500, 600, 700. The own SN is taken out and the rest
    // goes in one call, joined with a comma.
    EXPECT_EQ(e->PrzypiszIkoneInnym(e->SNyWybranych({1, 2, 3})), 200);
    ASSERT_EQ(ikony.size(), 1u);
    EXPECT_EQ(ikony[0].sn, "600,700");
    EXPECT_EQ(baza.PojazdWgSN(600)->IKHI, 11);
    TOBXML_Pojazdy t2;
    EXPECT_EQ(ustawienia(t2, 700)->IK, 11);
    EXPECT_EQ(t2.PojazdWgSN(600), nullptr) << "no settings record is made by the copy";

    e->Pola.norma = QStringLiteral("9.5");
    e->Pola.co2 = QStringLiteral("140");
    EXPECT_EQ(e->PrzypiszNormeInnym({500}), -1);
    EXPECT_TRUE(ksys.empty());
    // The status is handed back as it came, and the vehicles get the new norm even though it is
    // not 200.
    statusKSYS = 205;
    EXPECT_EQ(e->PrzypiszNormeInnym({600, 700}), 205);
    ASSERT_EQ(ksys.size(), 1u);
    EXPECT_EQ(ksys[0].sn, "600,700");
    EXPECT_EQ(ksys[0].b, (140 << 16) | 95);
    EXPECT_EQ(baza.PojazdWgSN(700)->KSY12, (140 << 16) | 95);

    e->Pola.alarmy = 0b101;
    e->PrzypiszAlarmyInnym({500, 600, 700});
    EXPECT_EQ(baza.PojazdWgSN(600)->BityAlarmowWejsc, 0b101);
    TOBXML_Pojazdy t3;
    EXPECT_EQ(ustawienia(t3, 700)->ALW, 0b101);
    EXPECT_EQ(ksys.size(), 1u) << "the alarms never go to the server";
}

// 120 records make slices of 51, 51 and 18. The second is refused, so 51 + 18 = 69 were sent, and
// the slice that failed is still listed in plastry and still moves the progress on.
TEST_F(EdycjaPojazduLogika, TheDescriptionsAreExportedInSlicesOf51)
{
    for (int i = 0; i < 120; ++i) {
        auto r = glowny::TabelaOpisowPojazdow->NowyRekord();
        r->SN = 1000 + i;
        r->XID = -(i + 1);
        glowny::TabelaOpisowPojazdow->Dodaj(std::move(r));
    }
    int wywolanie = 0;
    e->Serwer.wyslijOpisy = [&wywolanie](TOBXML_OpisyPoj &, const std::vector<TRekOpisyPoj *> &) {
        return ++wywolanie == 2 ? 500 : 200; // the second slice fails, the third still goes
    };
    int kroki = 0;
    const auto w = e->EksportujOpisy([&kroki] { ++kroki; });
    EXPECT_EQ(w.plastry, (std::vector<int>{51, 51, 18}));
    EXPECT_EQ(kroki, 3);
    EXPECT_EQ(w.wyslane, 69);
    EXPECT_EQ(w.wszystkie, 120);
    EXPECT_EQ(TEdycjaPojazduLogika::TekstNiedoboru(w),
              QStringLiteral("Nie wyeksportowano wszystkich opisów: 69/120"));
    // When the sent and the total numbers agree there is no text, so there is nothing to report.
    EXPECT_TRUE(TEdycjaPojazduLogika::TekstNiedoboru({120, 120, {}}).isEmpty());
}

// The downloaded records replace the local ones, and each I_IT is carried over to the vehicle with
// the same SN. The result is the identifier of the vehicle being edited, here 321 for SN 500.
TEST_F(EdycjaPojazduLogika, TheImportGivesTheVehiclesTheirIdentifiers)
{
    auto stary = glowny::TabelaOpisowPojazdow->NowyRekord();
    stary->SN = 900;
    glowny::TabelaOpisowPojazdow->Dodaj(std::move(stary));
    e->Serwer.pobierzOpisy = [](TOBXML_OpisyPoj &t) {
        for (const auto &[sn, id] : {std::pair{500, 321}, std::pair{700, 0}, std::pair{600, 77}}) {
            auto r = t.NowyRekord();
            r->SN = sn;
            r->I_IT = id;
            t.Dodaj(std::move(r));
        }
        return 200;
    };
    EXPECT_EQ(e->ImportujOpisy(true), 321);
    EXPECT_EQ(glowny::TabelaOpisowPojazdow->OpisPojazdu(900), nullptr) << "local changes removed";
    EXPECT_EQ(baza.PojazdWgSN(500)->Identyfikator, 321);
    EXPECT_EQ(baza.PojazdWgSN(600)->Identyfikator, 77);
}

// The order names the vehicle, the attribute and the new value on lines of their own. Until the
// server answers 0, neither the saved list nor the vehicle's name may change, so the test runs the
// failure first and the success after it on the same state.
TEST_F(EdycjaPojazduLogika, TheRenameSendsItsLinesAndOnSuccessForgetsTheSavedList)
{
    EXPECT_EQ(TEdycjaPojazduLogika::LinieZmianyNazwy(500, QStringLiteral("Ala")),
              (QList<QByteArray>{"<ROZKAZ>ZmienAtrPojazd</ROZKAZ>", "<SN>500</SN>",
                                 "<ATR>Nazwa</ATR>", "<WAR>Ala</WAR>"}));
    const QString lista = TODostepXML::SciezkaZapisanejListy();
    // Any content will do, since only the presence of the file is checked.
    ASSERT_TRUE(folder.write(QStringLiteral("BazyXML/T/DozwPoj.bin"), "x"));
    e->Pola.nazwa = QStringLiteral("Ala");
    EXPECT_EQ(e->ZmienNazwe(), 3);
    EXPECT_TRUE(QFile::exists(lista)) << "a failed rename changes nothing";
    EXPECT_EQ(baza.PojazdWgSN(500)->NazwaTekst(), QStringLiteral("Ciągnik 1"));
    QList<QByteArray> wyslane;
    e->Serwer.wyslijRozkaz = [&wyslane](const QList<QByteArray> &l) {
        wyslane = l;
        return 0;
    };
    EXPECT_EQ(e->ZmienNazwe(), 0);
    EXPECT_EQ(wyslane.size(), 4);
    EXPECT_FALSE(QFile::exists(lista));
    EXPECT_EQ(baza.PojazdWgSN(500)->NazwaTekst(), QStringLiteral("Ala"));
}

// The save leaves a binary file for each of the two tables, and the descriptions get an XML file
// as well, so the reset has to remove both kinds. Releasing the shared table belongs to the reset,
// so code that runs afterwards must expect a null pointer there.
TEST_F(EdycjaPojazduLogika, TheResetDropsTheSharedDescriptionsAndDeletesBothTables)
{
    e->Pola.telefon = QStringLiteral("1");
    ASSERT_TRUE(e->Zapisz());
    // These two tables are never loaded; they only supply the file paths.
    const TOBXML_Pojazdy p;
    const TOBXML_OpisyPoj o;
    ASSERT_TRUE(QFile::exists(p.PlikBin()));
    ASSERT_TRUE(QFile::exists(o.PlikBin()));
    ASSERT_TRUE(folder.write(QStringLiteral("BazyXML/T/OpisyPoj.xml"), "<POJAZD>"));
    EXPECT_TRUE(TEdycjaPojazduLogika::UsunTabeleLokalne());
    EXPECT_EQ(glowny::TabelaOpisowPojazdow, nullptr);
    for (const QString &plik : {p.PlikBin(), p.PlikXML, o.PlikBin(), o.PlikXML})
        EXPECT_FALSE(QFile::exists(plik)) << plik.toStdString();
    TOBXML_Pojazdy p2;
    TOBXML_OpisyPoj o2;
    // A table without its files loads successfully and is simply empty, so the next start needs no
    // special case.
    EXPECT_TRUE(p2.Wczytaj());
    EXPECT_TRUE(o2.Wczytaj());
    EXPECT_EQ(p2.LiczbaRekordow() + o2.LiczbaRekordow(), 0);
}

} // namespace
