// The automatic-report definition writer on a temporary program folder, its services replaced:
// the lines of opis.txt for the window's choices, the subject files, the option copies and the
// box that keeps them, the failures that stop it, the owner-only working folder, the pack of a
// whole definition against a hand-written fixture, and "Zastosuj" with a recorded upload.
#include "core/Cp1250.h"
#include "core/RoboczePaczka.h"
#include "reporting/autoreports/RaportyOkresowe2KonfZapis.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "tables/TabeleWspolne.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>
#include <utility>

namespace {

using namespace RaportyOkresowe2Konf;

// The bytes a Polish text has in the written files: "ł" is the single byte B3 here, where UTF-8
// would give two.
QByteArray cpDefAR(QStringView s)
{
    return velmo::toCp1250(s);
}

// The state most tests start from. Of its two subjects only vehicle 5 has a serial number in
// uslugiDefAR, so one state covers the known and the unknown case. The period is left at the
// type's default, which the table of TekstOpisu cases shows to be monthly.
TStanDefinicjiAR stanPrzejazdowDefAR()
{
    TStanDefinicjiAR s;
    s.Typ = QStringLiteral("Przejazdy");
    s.Podmioty = {5, 9};
    s.Adresy = {QStringLiteral("jan@firma.pl")};
    s.TrescNaKoncu = {QStringLiteral("Miłego dnia")};
    s.Opoznienie = QStringLiteral("2");
    s.PDF = s.CSV = true;
    s.NazwaWiadomosci = QStringLiteral("Przejazdy tygodniowe");
    return s;
}

// Vehicle 5 has the SN 100005; every other vehicle is unknown.
TUslugiDefinicjiAR uslugiDefAR(std::map<QString, QString> *kopie = nullptr, bool opcjeOk = true)
{
    TUslugiDefinicjiAR u;
    u.SNPojazdu = [](std::int32_t id) {
        return id == 5 ? 100005 : 0;
    };
    // The login stands between the LG tags and the password between the HS tags; they come out as
    // the Login and Haslo lines of opis.txt.
    u.KodDanych = [] {
        return QByteArray("<LG>demo</LG><HS>tajne</HS>");
    };
    // The pointer is captured by value, so the map must outlive the services. The file name is
    // appended straight to the folder, which therefore has to end with a slash.
    u.ZapiszOpcje = [kopie, opcjeOk](const QString &typ, const QString &folder) {
        if (kopie)
            (*kopie)[typ] = folder;
        QFile f(folder + QStringLiteral("opcje_raportu.bic"));
        // With opcjeOk false the condition stops before the open, so a failing copy leaves no
        // opcje_raportu.bic behind. The 4 is the length of "nowe": a short write counts as a
        // failure too.
        return opcjeOk && f.open(QIODevice::WriteOnly) && f.write("nowe") == 4;
    };
    u.Wyslij = [](QByteArrayView, const QByteArray &) {
        return 200;
    };
    return u;
}

// Keeps a test's definition inside its own temporary program folder and isolates it from the
// global signals table, which is put aside on construction and given back on destruction.
struct DefinicjaAR : ::testing::Test
{
    velmo::test::TempProgramFolder dir;
    // the shared signals table goes into every definition: none unless a test sets one
    std::shared_ptr<TOBXML_SygnalyPoj> sygnaly = std::exchange(glowny::TabelaSygnalowPoj, nullptr);
    // The body runs before the members are destroyed, so the global lets go of a test's table
    // while the temporary folder still exists.
    ~DefinicjaAR() override { glowny::TabelaSygnalowPoj = sygnaly; }
    // The slash at the end is part of the contract: the services append file names directly.
    QString folder() const { return dir.file(QStringLiteral("def/")); }
};

} // namespace

// Needs no fixture: TekstOpisu makes the text from the state and the credential text alone. The
// cases fix the exact bytes, with the order of the lines, the CRLF ends and the lines that are
// left out.
TEST(DefinicjaAROpis, LinesFollowTheWindowsChoices)
{
    const QByteArray kod = "<LG>demo</LG><HS>tajne</HS>";
    // Every case changes a fresh state through ustaw, so a flag not mentioned in a case has the
    // default of the type and nothing carries over from the case before.
    const struct
    {
        const char *nazwa;
        void (*ustaw)(TStanDefinicjiAR &);
        QByteArray kod;
        QByteArray linieSrodka; // between TypRaportu and NazwaWiadomosci
        QByteArray koniec;      // after NazwaWiadomosci
    } przypadki[] = {
            {"daily without checked days, delay 0",
             [](TStanDefinicjiAR &s) {
                 // Monthly is the default, so a daily case has to clear it as well as set Dzienny.
                 // No day is checked, yet the DziennyDni line is written, with an empty value.
                 s.Miesieczny = false;
                 s.Dzienny = true;
                 s.PDF = true;
             },
             kod,
             "Okres = \"Dzienny\"\r\nDziennyDni = \"\"\r\nDziennyZakres = \"Ostatnia doba\"\r\n"
             "Dokumenty = \"PDF\"\r\n",
             "Login = \"demo\"\r\nHaslo = \"tajne\"\r\n"},
            {"daily, three days, last week, delay -3",
             [](TStanDefinicjiAR &s) {
                 s.Miesieczny = false;
                 s.Dzienny = true;
                 // The flags run from Monday: indexes 0, 2 and 6 come out as Pn, Śr and Nd. The Ś
                 // is the one byte 8C in the expected text; the "r" after it is no hex digit, so
                 // it ends the escape.
                 s.Dni = {true, false, true, false, false, false, true};
                 s.OstatniaDoba = false;
                 // A negative delay writes no OpoznienieWysylania line at all, not a line with 0.
                 s.Opoznienie = QStringLiteral("-3");
                 s.CSV = true;
             },
             kod,
             "Okres = \"Dzienny\"\r\nDziennyDni = \"Pn,\x8Cr,Nd\"\r\n"
             "DziennyZakres = \"Ostatni tydzien\"\r\nDokumenty = \"CSV\"\r\n",
             "Login = \"demo\"\r\nHaslo = \"tajne\"\r\n"},
            {"monthly, letters in the delay",
             [](TStanDefinicjiAR &s) {
                 // No period flag is touched, which gives "Raz na miesiac". A delay that is no
                 // number leaves its line out, the same as a negative one. With both kinds of
                 // document chosen, PDF comes before CSV.
                 s.Opoznienie = QStringLiteral("dwa");
                 s.PDF = s.CSV = true;
             },
             kod, "Okres = \"Raz na miesiac\"\r\nDokumenty = \"PDF,CSV\"\r\n",
             "Login = \"demo\"\r\nHaslo = \"tajne\"\r\n"},
            {"every two weeks, delay 007",
             [](TStanDefinicjiAR &s) {
                 // RazNaMiesiac has to be cleared here, as it is set by default.
                 s.RazNaMiesiac = false;
                 s.RazNaDwaTygodnie = true;
                 // The delay is written as a number and not as typed: "007" becomes "7".
                 s.Opoznienie = QStringLiteral("007");
                 s.PDF = true;
             },
             kod,
             "Okres = \"Raz na dwa tygodnie\"\r\nOpoznienieWysylania = \"7\"\r\n"
             "Dokumenty = \"PDF\"\r\n",
             "Login = \"demo\"\r\nHaslo = \"tajne\"\r\n"},
            {"weekly, a credential text without HS",
             [](TStanDefinicjiAR &s) {
                 // Weekly is what remains when neither the monthly nor the two-week flag is set.
                 // The credential text has a login but no HS part, and then the Login line is left
                 // out too: the two lines come together or not at all.
                 s.RazNaMiesiac = false;
                 s.PDF = true;
             },
             "<LG>demo</LG>", "Okres = \"Raz na tydzien\"\r\nDokumenty = \"PDF\"\r\n", ""},
            {"no credential text at all", [](TStanDefinicjiAR &s) { s.PDF = true; }, "",
             "Okres = \"Raz na miesiac\"\r\nDokumenty = \"PDF\"\r\n", ""},
    };
    for (const auto &p : przypadki) {
        TStanDefinicjiAR s;
        s.Typ = QStringLiteral("Wizyty");
        s.NazwaWiadomosci = QStringLiteral("Wizyty w obszarach");
        p.ustaw(s);
        // NazwaWiadomosci is followed by a blank and the quoted text, with no equals sign, unlike
        // the other lines. Whatever reads the definition gets this form, so the difference has to
        // stay.
        EXPECT_EQ(TekstOpisu(s, p.kod), "TypRaportu = \"Wizyty\"\r\n" + p.linieSrodka
                                                + "NazwaWiadomosci \"Wizyty w obszarach\"\r\n"
                                                + p.koniec)
                << p.nazwa;
    }
}

// Writes into the same folder three times, so each step also shows what became of the files of the
// step before.
TEST_F(DefinicjaAR, SubjectsAreDriversOnlyForTheWorkingTimeReport)
{
    TStanDefinicjiAR s = stanPrzejazdowDefAR();
    ASSERT_TRUE(ZapiszDefinicje(s, folder(), uslugiDefAR()));
    // One line for each subject, in their order: 5 gives 100005 and 9 gives 0. An unknown vehicle
    // keeps its line and is not dropped.
    EXPECT_EQ(dir.read(QStringLiteral("def/pojazdy.txt")), "100005\r\n0\r\n") << "0 when unknown";
    EXPECT_FALSE(dir.exists(QStringLiteral("def/kierowcy.txt")));

    s.Typ = QStringLiteral("Raport czasu pracy");
    // Driver ids go into kierowcy.txt as they are, with no lookup of a serial number: 17 stays 17.
    s.Podmioty = {17, 4};
    ASSERT_TRUE(ZapiszDefinicje(s, folder(), uslugiDefAR()));
    EXPECT_EQ(dir.read(QStringLiteral("def/kierowcy.txt")), "17\r\n4\r\n");
    EXPECT_FALSE(dir.exists(QStringLiteral("def/pojazdy.txt"))) << "the folder was emptied first";

    EXPECT_EQ(dir.read(QStringLiteral("def/adresy.txt")), "jan@firma.pl\r\n");
    EXPECT_EQ(dir.read(QStringLiteral("def/TrescNaKoncu.txt")), cpDefAR(u"Miłego dnia\r\n"));
    // With no closing text the file is still created, with zero bytes, so its presence does not
    // depend on the text.
    s.TrescNaKoncu.clear();
    ASSERT_TRUE(ZapiszDefinicje(s, folder(), uslugiDefAR()));
    EXPECT_TRUE(dir.exists(QStringLiteral("def/TrescNaKoncu.txt")));
    EXPECT_EQ(dir.read(QStringLiteral("def/TrescNaKoncu.txt")), "") << "empty, yet there";
}

// Follows one folder through a plain write, a write with the box checked, and a write that takes
// the copying function from the registry.
TEST_F(DefinicjaAR, OptionFilesAreCopiedUnlessTheBoxKeepsTheFoldersOwn)
{
    ASSERT_TRUE(dir.write(QStringLiteral("OpcjeZaaw.bic"), "zaaw"));
    // A file of an earlier definition. It has to disappear in the first write, which empties the
    // folder before filling it.
    ASSERT_TRUE(dir.write(QStringLiteral("def/stary.cfg"), "stary"));
    std::map<QString, QString> kopie;
    TStanDefinicjiAR s = stanPrzejazdowDefAR();
    ASSERT_TRUE(ZapiszDefinicje(s, folder(), uslugiDefAR(&kopie)));
    EXPECT_EQ(kopie[QStringLiteral("Przejazdy")], folder());
    EXPECT_EQ(dir.read(QStringLiteral("def/opcje_raportu.bic")), "nowe");
    EXPECT_EQ(dir.read(QStringLiteral("def/OpcjeZaaw.bic")), "zaaw");
    EXPECT_FALSE(dir.exists(QStringLiteral("def/config2.cfg"))) << "a missing source is skipped";
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("def/AR_BazyXML"))).isDir());
    EXPECT_FALSE(dir.exists(QStringLiteral("def/stary.cfg")));

    // the box: the folder keeps what it holds, nothing is copied, the texts are rewritten
    ASSERT_TRUE(dir.write(QStringLiteral("def/opcje_raportu.bic"), "wlasne"));
    // The source changes on purpose: if the box failed to stop the copying, OpcjeZaaw.bic in the
    // definition would read "inne" and not "zaaw".
    ASSERT_TRUE(dir.write(QStringLiteral("OpcjeZaaw.bic"), "inne"));
    kopie.clear();
    s.NieAktualizujKonfiguracji = true;
    // Two addresses in place of one show that the text files are written anew although the option
    // files stay.
    s.Adresy = {QStringLiteral("a@b.pl"), QStringLiteral("c@d.pl")};
    ASSERT_TRUE(ZapiszDefinicje(s, folder(), uslugiDefAR(&kopie)));
    EXPECT_TRUE(kopie.empty());
    EXPECT_EQ(dir.read(QStringLiteral("def/opcje_raportu.bic")), "wlasne");
    EXPECT_EQ(dir.read(QStringLiteral("def/OpcjeZaaw.bic")), "zaaw");
    EXPECT_EQ(dir.read(QStringLiteral("def/adresy.txt")), "a@b.pl\r\nc@d.pl\r\n");

    // without a service, the type's entry of the registry copies; a type without one copies none
    int wolan = 0;
    // The callback counts its calls and its result is true each time, since the counter is raised
    // before the comparison.
    RodzinyAutoRaportow::ZarejestrujKopieOpcji(QStringLiteral("Przejazdy"),
                                               [&wolan](const QString &) { return ++wolan > 0; });
    TUslugiDefinicjiAR u = uslugiDefAR();
    // A null ZapiszOpcje makes ZapiszDefinicje look up the copying function by the type's name.
    u.ZapiszOpcje = nullptr;
    s.NieAktualizujKonfiguracji = false;
    EXPECT_TRUE(ZapiszDefinicje(s, folder(), u));
    // Nothing is registered for this type, which counts as success and not as a failure; the
    // counter stays at 1.
    s.Typ = QStringLiteral("EcoDriving");
    EXPECT_TRUE(ZapiszDefinicje(s, folder(), u));
    // The registry outlives the test while the callback refers to a local counter, so the entry is
    // taken out before the function ends.
    RodzinyAutoRaportow::WyrejestrujKopieOpcji(QStringLiteral("Przejazdy"));
    EXPECT_EQ(wolan, 1);
}

// Covers the ways the signal names can reach AR_BazyXML: no file at all, a stored text copied byte
// for byte, and a loaded table written out as text.
TEST_F(DefinicjaAR, TheSignalNamesGoIntoTheDefinitionsTableFolder)
{
    const QString tabele = dir.file(QStringLiteral("tabele/"));
    ASSERT_TRUE(QDir().mkpath(tabele));
    auto t = std::make_shared<TOBXML_SygnalyPoj>(nullptr, tabele);
    // From here on ZapiszDefinicje sees this table; the fixture's destructor puts the former one
    // back.
    glowny::TabelaSygnalowPoj = t;

    // an unloaded table: its text file, when there is one, as it stands
    ASSERT_TRUE(ZapiszDefinicje(stanPrzejazdowDefAR(), folder(), uslugiDefAR()));
    // Neither records nor a text file: the definition is still written, just without signal names.
    EXPECT_FALSE(dir.exists(QStringLiteral("def/AR_BazyXML/SygnalyPoj.xml")));
    // The content is no table on purpose. It can only arrive unchanged if the file is copied
    // without being parsed.
    ASSERT_TRUE(dir.write(QStringLiteral("tabele/SygnalyPoj.xml"), "tekst tabeli\r\n"));
    ASSERT_TRUE(ZapiszDefinicje(stanPrzejazdowDefAR(), folder(), uslugiDefAR()));
    EXPECT_EQ(dir.read(QStringLiteral("def/AR_BazyXML/SygnalyPoj.xml")), "tekst tabeli\r\n");

    // a loaded table keeps its records packed: its text is written, and reads back whole
    ASSERT_TRUE(QFile::remove(t->PlikXML));
    ASSERT_TRUE(t->Wczytaj());
    auto r = std::make_unique<TRekSygnalyPoj>();
    r->SN = 100005;
    r->RJ = 1;
    r->IDN = 3;
    r->N0 = QStringLiteral("Drzwi zamknięte");
    r->N1 = QStringLiteral("Drzwi otwarte");
    t->Dodaj(std::move(r));
    ASSERT_TRUE(ZapiszDefinicje(stanPrzejazdowDefAR(), folder(), uslugiDefAR()));
    // The copy is read in a folder of its own that holds just the XML, so the record found there
    // must come from the text.
    const QString kopia = dir.file(QStringLiteral("kopia/"));
    ASSERT_TRUE(QDir().mkpath(kopia));
    ASSERT_TRUE(QFile::copy(dir.file(QStringLiteral("def/AR_BazyXML/SygnalyPoj.xml")),
                            kopia + QStringLiteral("SygnalyPoj.xml")));
    TOBXML_SygnalyPoj odczyt(nullptr, kopia);
    ASSERT_TRUE(odczyt.Wczytaj());
    ASSERT_EQ(odczyt.LiczbaRekordow(), 1);
    EXPECT_EQ(odczyt.Rekord(0)->SN, 100005);
    EXPECT_EQ(odczyt.Rekord(0)->N1, QStringLiteral("Drzwi otwarte"));
}

// First a failing copy of the options, then an opis.txt that cannot be written. Each has to give
// false and a message that names what failed.
TEST_F(DefinicjaAR, FailuresAreToldAndLeaveNoPartOfAFile)
{
    TStanDefinicjiAR s = stanPrzejazdowDefAR();
    QString blad;
    // The second argument makes the copying service fail; the message names the report type.
    EXPECT_FALSE(ZapiszDefinicje(s, folder(), uslugiDefAR(nullptr, false), &blad));
    EXPECT_TRUE(blad.contains(QStringLiteral("Przejazdy"))) << qPrintable(blad);

    // opis.txt cannot take the place of a folder of that name: the earlier files stay whole
    s.NieAktualizujKonfiguracji = true;
    // The box is checked now, so the folder is not emptied and the obstacle made here survives
    // into the call. The remove succeeds because the first call wrote opis.txt before its option
    // copy failed.
    ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("def/opis.txt"))));
    // The inner folder x keeps the folder opis.txt from being empty, so no file can be moved over
    // it.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("def/opis.txt/x"))));
    blad.clear();
    EXPECT_FALSE(ZapiszDefinicje(s, folder(), uslugiDefAR(), &blad));
    EXPECT_TRUE(blad.contains(QStringLiteral("opis.txt"))) << qPrintable(blad);
    EXPECT_EQ(dir.read(QStringLiteral("def/pojazdy.txt")), "100005\r\n0\r\n");
    // Lists plain files only, so the folder opis.txt is not among them while a leftover temporary
    // file would be. The sort compares case, which puts TrescNaKoncu.txt before the names in small
    // letters.
    QStringList zostalo = QDir(folder()).entryList(QDir::Files);
    zostalo.sort();
    EXPECT_EQ(zostalo, QStringList({QStringLiteral("TrescNaKoncu.txt"),
                                    QStringLiteral("adresy.txt"), QStringLiteral("pojazdy.txt")}));
}

// Compares the pack with a stored file byte by byte, so a change in the texts, the set of files or
// the pack's layout shows up here.
TEST_F(DefinicjaAR, OneDefinitionPacksAsTheHandWrittenFixture)
{
    QFile fx(QStringLiteral(VELMO_TEST_DATA_DIR "/autoreports/definicja_przejazdy.xtr"));
    ASSERT_TRUE(fx.open(QIODevice::ReadOnly));
    const QByteArray oczekiwana = fx.readAll();

    const QString f = dir.file(QStringLiteral("TempAutoRP/Raport1/"));
    TUslugiDefinicjiAR u = uslugiDefAR();
    // Writes nothing, so the pack holds just what ZapiszDefinicje itself creates.
    u.ZapiszOpcje = [](const QString &, const QString &) {
        return true;
    };
    ASSERT_TRUE(ZapiszDefinicje(stanPrzejazdowDefAR(), f, u));
    QByteArray paczka;
    ASSERT_TRUE(Robocze::SpakujKatalogDoStrumienia(f, paczka));
    // The size is compared first because it tells a missing part at once; the hex form makes a
    // difference in binary data readable.
    EXPECT_EQ(paczka.size(), oczekiwana.size());
    EXPECT_EQ(paczka.toHex(), oczekiwana.toHex());
}

// The permissions and the password file can be seen only while the upload runs, so the replaced
// upload service inspects the disk and the test compares its notes afterwards.
TEST_F(DefinicjaAR, ApplyKeepsThePasswordToItsOwnerAndRemovesItAfterTheUpload)
{
    // Another definition left in the working folder, to show that it is gone before the upload
    // begins.
    ASSERT_TRUE(dir.write(QStringLiteral("TempAutoRP/Inny/opis.txt"), "stary"));
    QByteArray wyslana, nazwa;
    QStringList widziane; // what the upload saw on disk
    TUslugiDefinicjiAR u = uslugiDefAR();
    // Whatever status the upload gives, Zastosuj returns it unchanged and cleans up in the same
    // way.
    for (const int status : {200, 255, 207}) {
        u.Wyslij = [&](QByteArrayView p, const QByteArray &n) {
            wyslana = p.toByteArray();
            nazwa = n;
            const auto prawa = QFileInfo(dir.file(QStringLiteral("TempAutoRP"))).permissions();
            const auto obcy = QFileDevice::ReadGroup | QFileDevice::ReadOther
                              | QFileDevice::ExeGroup | QFileDevice::ExeOther;
            // Four digits for each upload: 1 when the group and others have no read or execute
            // right on the folder, 1 when opis.txt exists, 0 when the pack is unreadable to them,
            // 0 when the other definition is gone.
            widziane << QStringLiteral("%1 %2 %3 %4")
                                .arg(int((prawa & obcy) == 0))
                                .arg(int(dir.exists(QStringLiteral("TempAutoRP/Raport1/opis.txt"))))
                                .arg(int(QFileInfo(dir.file(QStringLiteral("defautorp.xtr")))
                                                 .permissions()
                                         & (QFileDevice::ReadGroup | QFileDevice::ReadOther)))
                                .arg(int(dir.exists(QStringLiteral("TempAutoRP/Inny"))));
            return status;
        };
        EXPECT_EQ(Zastosuj(stanPrzejazdowDefAR(), QStringLiteral("Raport1"), u), status);
        EXPECT_FALSE(dir.exists(QStringLiteral("TempAutoRP/Raport1/opis.txt")));
        EXPECT_FALSE(dir.exists(QStringLiteral("defautorp.xtr")));
        // The clean-up takes opis.txt and the pack; the rest of the definition stays in the
        // working folder.
        EXPECT_TRUE(dir.exists(QStringLiteral("TempAutoRP/Raport1/pojazdy.txt")));
    }
    // closed to others, opis.txt there during the upload, the pack unreadable to others, the
    // other definition gone with the emptied working folder
    EXPECT_EQ(widziane, QStringList(3, QStringLiteral("1 1 0 0")));
    EXPECT_EQ(nazwa, "Raport1");
    ASSERT_GT(wyslana.size(), 72);
    // The pack begins with the length of the name as one byte and then the name: 7 and "Raport1",
    // eight bytes together.
    EXPECT_EQ(wyslana.mid(0, 8), QByteArray("\x07Raport1"));
    EXPECT_TRUE(wyslana.contains("Haslo = \"tajne\""));

    // a name that is not one folder name and a folder that cannot be written send nothing
    bool wyslano = false;
    u.Wyslij = [&](QByteArrayView, const QByteArray &) {
        wyslano = true;
        return 200;
    };
    QString blad;
    // A step upwards, a path of two parts and an empty name are refused before the upload service
    // is called.
    for (const QString &zla : {QStringLiteral("../x"), QStringLiteral("a/b"), QString()})
        EXPECT_EQ(Zastosuj(stanPrzejazdowDefAR(), zla, u, &blad), kNieWyslano) << qPrintable(zla);
    // Here the name is good and the option copy fails. By then opis.txt has been written, so this
    // path has to remove it as well.
    TUslugiDefinicjiAR zle = uslugiDefAR(nullptr, false);
    zle.Wyslij = u.Wyslij;
    EXPECT_EQ(Zastosuj(stanPrzejazdowDefAR(), QStringLiteral("Raport1"), zle, &blad), kNieWyslano);
    EXPECT_FALSE(blad.isEmpty());
    // One flag serves the bad names and the failed write together: a single upload in these calls
    // would have set it.
    EXPECT_FALSE(wyslano);
    EXPECT_FALSE(dir.exists(QStringLiteral("TempAutoRP/Raport1/opis.txt")))
            << "the password does not stay behind a failure";
}
