// Server address templates: the file with its protected credential lines, the start-up
// activation, the port draw and rotation, the table folder's name, the remote-help program.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/TextLines.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <deque>

using velmo::test::TempProgramFolder;
using namespace AdresySerwerow;

namespace {

// The chooser as a test answers it; records what it was shown.
class FakeWindows : public TOknaAdresowSerwerow
{
public:
    // Returned to the caller as the chooser's outcome; false plays a window closed without
    // accepting.
    bool accept = true;
    QString typed; // empty: keep the preset name
    bool skipNext = false;
    // Counts how often the chooser was asked for, which is how the tests tell that it was skipped.
    int shown = 0;
    QStringList names;
    QString preset;
    int dialogs = 0;

    bool WybierzSzablon(const QStringList &n, QString &nazwa, bool &nieWybierajWiecej) override
    {
        ++shown;
        names = n;
        // Noted before the name may be overwritten, so it is what the caller proposed and not the
        // answer.
        preset = nazwa;
        if (!typed.isEmpty())
            nazwa = typed;
        nieWybierajWiecej = skipNext;
        return accept;
    }
    void PokazDialog() override { ++dialogs; }
};

// The template's name is part of its password, so a test can see whose credentials became active,
// and a search for "tajne" finds any of them in clear. SMS shares the first address while the map
// has another. Without the last two arguments there is no port range and so no rotation.
TRekSzablonAS templ(const QByteArray &name, const QByteArray &address, int from = 0, int to = 0)
{
    TRekSzablonAS t;
    t.Nazwa = name;
    t.AdresDanych = address;
    t.KodDanych = "<LG>jan</LG><HS>tajne-" + name + "</HS>";
    t.PortOd = from;
    t.PortDo = to;
    t.AdresSMS = address;
    t.KodSMS = t.KodDanych;
    t.AdresMap = "http://mapy.example:9070";
    return t;
}

// A deterministic draw: answers from the queue, the low end of the range when it is empty.
struct Draws
{
    // Answers are used up from the front, one for each draw of any range, so the tests list them
    // in the order of the draws.
    std::deque<int> answers;
    QList<std::pair<int, int>> asked;
    TOAdresySerwerow::Losowanie fn()
    {
        return [this](int lo, int hi) {
            // Noted for every draw, also when the answer comes from the queue, so a test can count
            // the attempts.
            asked.append({lo, hi});
            // The low end is always inside the range asked for, so an empty queue still gives a
            // valid port.
            if (answers.empty())
                return lo;
            const int v = answers.front();
            answers.pop_front();
            return v;
        };
    }
};

// Activation with the chooser and the draw replaced, on files in a temporary program folder. Each
// test writes its files and then calls AktywujSzablon or one of the editing methods.
class Templates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        adresy.UstawOkna(&windows);
        adresy.UstawLosowanie(draws.fn());
    }
    // The second argument becomes the first line of the template file, the name selected there; it
    // is empty unless a test needs it.
    void writeTemplates(const QList<TRekSzablonAS> &list, const QByteArray &selected = {})
    {
        ASSERT_TRUE(ZapiszSzablony({selected, list}));
    }
    // The first line is the template's name and the second is 1 to skip the chooser.
    void writeAkt(const QByteArray &text) { ASSERT_TRUE(dir.write("AktSzablon.cfg", text)); }

    TempProgramFolder dir;
    // Neither g nor dx is handed to adresy here, yet activation fills them both, so they have to
    // exist while it runs.
    Toglowny g;
    TODostepXML dx;
    TOAdresySerwerow adresy;
    FakeWindows windows;
    Draws draws;
};

} // namespace

TEST(TemplateFile, HeadLines)
{
    // A range counts only when its start is not above its end: 8095;8090 is dropped, 8090;8090 is
    // kept. A part that is no number reads as 0, so ab;8092 becomes 0 to 8092, while a single
    // number is no range at all. A line without tags is the name as a whole, and names end at 40
    // characters.
    const struct
    {
        QByteArray line;
        QByteArray name;
        int from, to;
    } cases[] = {
            {"<N>Podstawowy</N><S>8090;8095</S>", "Podstawowy", 8090, 8095},
            {"<N>Odwrotny</N><S>8095;8090</S>", "Odwrotny", 0, 0},
            {"<N>Jeden</N><S>8090;8090</S>", "Jeden", 8090, 8090},
            {"<N>Bez</N><S>8090</S>", "Bez", 0, 0},
            {"<N>Bez S</N>", "Bez S", 0, 0},
            {"<N>Litery</N><S>ab;8092</S>", "Litery", 0, 8092},
            {"Stara nazwa bez znacznika", "Stara nazwa bez znacznika", 0, 0},
            {QByteArray(50, 'x'), QByteArray(40, 'x'), 0, 0},
    };
    for (const auto &c : cases) {
        // A fresh record for each case, so no port is left over from the case before.
        TRekSzablonAS t;
        CzytajNaglowek(c.line, t);
        EXPECT_EQ(t.Nazwa, c.name) << c.line.toStdString();
        EXPECT_EQ(t.PortOd, c.from) << c.line.toStdString();
        EXPECT_EQ(t.PortDo, c.to) << c.line.toStdString();
    }
    TRekSzablonAS t;
    t.Nazwa = "Podstawowy";
    t.PortOd = 8090;
    t.PortDo = 8095;
    EXPECT_EQ(LiniaNaglowka(t), QByteArray("<N>Podstawowy</N><S>8090;8095</S>"));
}

TEST(TemplateFile, SevenLinesATemplateAndABlockCutShortIsDropped)
{
    TempProgramFolder dir;
    // 262 characters, so the cut to 200 shows.
    const QByteArray longAddress = "http://" + QByteArray(250, 'a') + ":8090";
    // The first line is the selected name, then each template takes seven: the heading, and
    // address and credentials for data, SMS and map. Empty lines count, so "Drugi" is complete
    // with its address and five empty ones. The last block has three lines and must not appear.
    const QByteArray text = "Drugi\r\n"
                            "<N>Pierwszy</N><S>8090;8091</S>\r\nhttp://a:8090\r\nKOD-A\r\n"
                            "http://s:1\r\n\r\nhttp://m:2\r\n"
                            + QByteArray(90, 'k')
                            + "\r\n"
                              "<N>Drugi</N>\r\n"
                            + longAddress
                            + "\r\n\r\n\r\n\r\n\r\n\r\n"
                              "<N>Niepe\xB3ny</N>\r\nhttp://c:1\r\nX\r\n";
    const TPlikSzablonow f = CzytajSzablony(text);
    EXPECT_EQ(f.wybrany, QByteArray("Drugi"));
    ASSERT_EQ(f.szablony.size(), 2);
    const TRekSzablonAS &a = f.szablony[0];
    EXPECT_EQ(a.AdresDanych, QByteArray("http://a:8090"));
    EXPECT_EQ(a.KodDanych, QByteArray("KOD-A")) << "a clear line is read as it stands";
    EXPECT_EQ(a.AdresSMS, QByteArray("http://s:1"));
    EXPECT_EQ(a.AdresMap, QByteArray("http://m:2"));
    // 90 characters were written; a credential line is cut at 80.
    EXPECT_EQ(a.KodMap, QByteArray(80, 'k'));
    EXPECT_EQ(f.szablony[1].AdresDanych.size(), 200);
    // The text above was passed in directly and the folder has no file, so this call meets the
    // missing one.
    EXPECT_TRUE(CzytajSzablony().szablony.isEmpty()) << "no file: no templates";
}

TEST(TemplateFile, CredentialLinesAreStoredProtectedAndReadBackInClear)
{
    TempProgramFolder dir;
    // The letter d is written as \x64 because a plain d after \xF3 would be read as one more
    // hexadecimal digit of that escape.
    TRekSzablonAS t = templ("Biuro \xA3\xF3\x64\xBC", "http://127.0.0.1:8090", 8090, 8092);
    t.KodMap.clear();
    ASSERT_TRUE(ZapiszSzablony({"Biuro", {t}}));
    const QByteArray raw = dir.read("SzablonyAS.cfg");
    EXPECT_FALSE(raw.contains("tajne")) << "no password in clear";
    EXPECT_FALSE(raw.contains("<LG>"));
    const QList<QByteArray> lines = velmo::splitLines(raw);
    // One line for the selected name and seven for the template; the line end after the last one
    // does not add another.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(raw.endsWith("\r\n"));
    // The heading stays readable in the file, as only the credential lines are protected.
    EXPECT_EQ(lines[1], QByteArray("<N>Biuro \xA3\xF3\x64\xBC</N><S>8090;8092</S>"));
    EXPECT_TRUE(lines[7].isEmpty()) << "an empty credential line stays empty";
    const TPlikSzablonow back = CzytajSzablony();
    ASSERT_EQ(back.szablony.size(), 1);
    // Compares the whole template, so a field lost on the way to the file or back would show here.
    EXPECT_EQ(back.szablony[0], t);
}

TEST(TemplateFile, DefaultFilesAreWrittenOnlyWhenMissing)
{
    TempProgramFolder dir;
    ASSERT_TRUE(ZapiszPlikiDomyslne());
    const TPlikSzablonow f = CzytajSzablony();
    EXPECT_EQ(f.wybrany, QByteArray("Podstawowy"));
    ASSERT_EQ(f.szablony.size(), 1);
    const TRekSzablonAS &t = f.szablony[0];
    EXPECT_EQ(t.Nazwa, QByteArray("Podstawowy"));
    EXPECT_EQ(t.PortOd, 8090);
    EXPECT_EQ(t.PortDo, 8095);
    EXPECT_TRUE(t.AdresDanych.endsWith(":8090"));
    EXPECT_EQ(t.AdresSMS, t.AdresDanych);
    EXPECT_TRUE(t.AdresMap.endsWith(":9070"));
    EXPECT_TRUE(t.KodDanych.isEmpty() && t.KodSMS.isEmpty() && t.KodMap.isEmpty());
    EXPECT_EQ(dir.read("AktSzablon.cfg"), QByteArray("Podstawowy\r\n0\r\n"));

    // Contents that the defaults would never have, to show that a second call leaves existing
    // files alone.
    ASSERT_TRUE(dir.write("AktSzablon.cfg", "Inny\r\n1\r\n"));
    ASSERT_TRUE(dir.write("SzablonyAS.cfg", "x\r\n"));
    ASSERT_TRUE(ZapiszPlikiDomyslne());
    EXPECT_EQ(dir.read("AktSzablon.cfg"), QByteArray("Inny\r\n1\r\n"));
    EXPECT_EQ(dir.read("SzablonyAS.cfg"), QByteArray("x\r\n"));
}

TEST(TemplateFile, ChosenTemplateAndLastPort)
{
    TempProgramFolder dir;
    EXPECT_FALSE(CzytajAktSzablon().nieWybieraj) << "no file: the chooser is shown";
    const struct
    {
        QByteArray text;
        // Only a second line of exactly 1 skips the chooser. A blank before it or no second line
        // at all means that the chooser is shown.
        bool skip;
    } cases[] = {
            {"A\r\n1\r\n", true}, {"A\r\n0\r\n", false}, {"A\r\n 1\r\n", false}, {"A\r\n", false}};
    for (const auto &c : cases) {
        ASSERT_TRUE(dir.write("AktSzablon.cfg", c.text));
        EXPECT_EQ(CzytajAktSzablon().nieWybieraj, c.skip) << c.text.toStdString();
        EXPECT_EQ(CzytajAktSzablon().nazwa, QByteArray("A"));
    }
    // 0 stands for no last port, both when the file is missing and when its text is no number.
    EXPECT_EQ(CzytajOstatniPort(), 0);
    ASSERT_TRUE(ZapiszOstatniPort(8093));
    EXPECT_EQ(CzytajOstatniPort(), 8093);
    ASSERT_TRUE(dir.write("lastport.cfg", "abc\r\n"));
    EXPECT_EQ(CzytajOstatniPort(), 0);
}

TEST(TemplateFile, ATemplateNameBecomesASafeFolderName)
{
    // Replaced characters give one underscore each, so "../../etc" turns into six of them and
    // "etc". Both kinds of slash, control characters and a dot at the front are replaced, while
    // the dot inside "wersja 1.2" stays. An empty name gives "_", so the folder never falls
    // together with its parent.
    const struct
    {
        QString name;
        QString folder;
    } cases[] = {
            {QStringLiteral("Podstawowy"), QStringLiteral("Podstawowy")},
            {QStringLiteral("Oddział Łódź"), QStringLiteral("Oddział Łódź")},
            {QStringLiteral("../../etc"), QStringLiteral("______etc")},
            {QStringLiteral(".."), QStringLiteral("__")},
            {QStringLiteral(".ukryty"), QStringLiteral("_ukryty")},
            {QStringLiteral("a/b\\c"), QStringLiteral("a_b_c")},
            {QStringLiteral("x\ty\x7f"), QStringLiteral("x_y_")},
            {QStringLiteral("wersja 1.2"), QStringLiteral("wersja 1.2")},
            {QString(), QStringLiteral("_")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NazwaKatalogu(velmo::toCp1250(c.name)), c.folder) << c.name.toStdString();
}

TEST_F(Templates, ActivationAsksTheChooserAndSetsTheSessionAndTheTableFolder)
{
    writeTemplates(
            {templ("Zapas", "http://zapas:8090"), templ("Podstawowy", "http://glowny:8090")});
    // Written in small letters on purpose: the template has to be found whatever the case, and its
    // stored spelling used from there on.
    writeAkt("podstawowy\r\n0\r\n");
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(windows.shown, 1);
    EXPECT_EQ(windows.names, (QStringList{"Podstawowy", "Zapas"})) << "sorted";
    // The chooser is offered the file's text as it stands; the stored spelling comes in only after
    // it was accepted.
    EXPECT_EQ(windows.preset, QStringLiteral("podstawowy"));
    EXPECT_EQ(adresy.NazwaAktywna, QByteArray("Podstawowy"));
    EXPECT_EQ(adresy.Aktywny.AdresDanych, QByteArray("http://glowny:8090"));
    EXPECT_EQ(adresy.Aktywowany.AdresDanych, QByteArray("http://glowny:8090"));
    // the map server is the installation's, on a port of its own range
    EXPECT_TRUE(adresy.Aktywny.AdresMap.startsWith(QByteArray(QByteArray(kAdresSerweraMap) + ":")));
    // Asked whether the range was drawn at all, not in which order, because the list also holds
    // other draws when a template has a port range.
    EXPECT_TRUE(draws.asked.contains(std::pair(kPortMapOd, kPortMapDo)));
    EXPECT_EQ(adresy.Aktywny.KodMap, QByteArray(kKodDostepuMap));
    // From here on the session uses the new address and credentials, so they have to match the
    // active set.
    EXPECT_EQ(dx.AdresXML(), QStringLiteral("http://glowny:8090"));
    EXPECT_EQ(dx.KodDostepu(), QByteArray("<LG>jan</LG><HS>tajne-Podstawowy</HS>"));
    EXPECT_EQ(g.AdresSerwera, QStringLiteral("http://glowny:8090"));
    // the stored name, not the typed one, names the folder
    EXPECT_EQ(g.KatalogBaz, dir.path() + QStringLiteral("BazyXML/Podstawowy/"));
    EXPECT_TRUE(QFileInfo(g.KatalogBaz).isDir());
    // The template has no port range, so there is nothing to rotate.
    EXPECT_FALSE(adresy.RotacjaUstawiona());
    // Rewritten although the same template was chosen, because the spelling in the file differed
    // from the stored one.
    EXPECT_EQ(dir.read("AktSzablon.cfg"), QByteArray("Podstawowy\r\n0\r\n"));
}

TEST_F(Templates, AktSzablonIsRewrittenOnlyForAnotherNameOrTheSkipBox)
{
    writeTemplates(
            {templ("Podstawowy", "http://glowny:8090"), templ("Zapas", "http://zapas:8090")});
    writeAkt("Podstawowy\r\n0"); // no line end: a rewrite would show
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(dir.read("AktSzablon.cfg"), QByteArray("Podstawowy\r\n0")) << "left unchanged";

    windows.typed = QStringLiteral("Zapas");
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(dir.read("AktSzablon.cfg"), QByteArray("Zapas\r\n0\r\n"));

    // The name stays "Zapas", so the changed box alone must be enough for a rewrite.
    windows.skipNext = true;
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(dir.read("AktSzablon.cfg"), QByteArray("Zapas\r\n1\r\n"));
    // from now on the chooser is not shown
    windows.shown = 0;
    // Now both the name and the decision to skip come from the file that the last call wrote.
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(windows.shown, 0);
    EXPECT_EQ(adresy.NazwaAktywna, QByteArray("Zapas"));
}

TEST_F(Templates, NothingIsActivatedWithoutTemplatesAChosenNameOrAnAcceptedChooser)
{
    EXPECT_FALSE(adresy.AktywujSzablon()) << "no file";
    // Without templates there is nothing to choose from, so the window is not opened.
    EXPECT_EQ(windows.shown, 0);
    writeTemplates({templ("Podstawowy", "http://glowny:8090")});
    windows.typed = QStringLiteral("Nieznany");
    EXPECT_FALSE(adresy.AktywujSzablon());
    // A name that no template has must leave the session as it was, without an address.
    EXPECT_TRUE(dx.AdresXML().isEmpty());
    windows.typed.clear();
    windows.accept = false;
    EXPECT_FALSE(adresy.AktywujSzablon()) << "the chooser was closed without accepting";
    EXPECT_TRUE(g.KatalogBaz.isEmpty());
    // nor in the tachograph mode, where it is never shown: the file's name counts
    g.TrybDDD = true;
    writeAkt("Podstawowy\r\n0\r\n");
    windows.shown = 0;
    EXPECT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(windows.shown, 0);
}

TEST_F(Templates, TheUnattendedModeUsesItsOwnTemplate)
{
    writeTemplates({templ("Podstawowy", "http://glowny:8090")});
    g.TrybAutoRaporty = true;
    // A name that is not in the template file: in this mode the set is made from these values and
    // the stored templates do not matter.
    adresy.DaneAuto = TDaneSzablonuAuto{"Raporty", "http://auto:8090", {}, "rap", "haslo"};
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(windows.shown, 0);
    EXPECT_EQ(adresy.NazwaAktywna, QByteArray("Raporty"));
    EXPECT_EQ(adresy.Aktywny.AdresDanych, QByteArray("http://auto:8090"));
    // Put together from login and password in the same tagged form that the dialog writes.
    EXPECT_EQ(adresy.Aktywny.KodDanych, QByteArray("<LG>rap</LG><HS>haslo</HS>"));
    EXPECT_EQ(adresy.Aktywny.AdresSMS, QByteArray("http://auto:8090"));
    EXPECT_EQ(adresy.Aktywny.KodSMS, adresy.Aktywny.KodDanych);
    EXPECT_FALSE(adresy.RotacjaUstawiona());
    // A ready login text goes before the separate login and password, which are still filled in
    // here.
    adresy.DaneAuto->TekstLogowaniaAuto = "<LG>x</LG><HS>y</HS>";
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(adresy.Aktywny.KodDanych, QByteArray("<LG>x</LG><HS>y</HS>"));

    // the start gives nothing: the run's own AutoRP.cfg values, as the global state read them
    adresy.DaneAuto.reset();
    g.NazwaSzablonuAuto = QStringLiteral("Przejazdy");
    g.AdresSerweraAuto = QStringLiteral("http://flota:8091");
    g.LoginAuto = QStringLiteral("kierownik");
    g.HasloAuto = QStringLiteral("tajne");
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(adresy.NazwaAktywna, QByteArray("Przejazdy"));
    EXPECT_EQ(adresy.Aktywny.AdresDanych, QByteArray("http://flota:8091"));
    EXPECT_EQ(adresy.Aktywny.KodDanych, QByteArray("<LG>kierownik</LG><HS>tajne</HS>"));
    EXPECT_EQ(dx.AdresXML(), QStringLiteral("http://flota:8091"));
    g.TekstLogowaniaAuto = QStringLiteral("<LG>k</LG><HS>t</HS>");
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(adresy.Aktywny.KodDanych, QByteArray("<LG>k</LG><HS>t</HS>"));
}

TEST_F(Templates, ThePortDrawAvoidsTheLastPortAndMovesOnlyTheAddressesEqualToTheFirst)
{
    TRekSzablonAS t = templ("R", "http://h:8090", 8090, 8095);
    // The draw moves an address only when the whole of it equals the first, so the same port on
    // another host is not enough.
    t.AdresSMS = "http://sms:8090"; // another server: keeps its port
    t.AdresMap = t.AdresDanych;
    writeTemplates({t});
    writeAkt("R\r\n1\r\n");
    ASSERT_TRUE(ZapiszOstatniPort(8093));
    // The last port was 8093, so the first two answers are refused and 8094 is taken.
    draws.answers = {8093, 8093, 8094};
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(adresy.PortBiezacy, 8094);
    EXPECT_EQ(adresy.Aktywny.AdresDanych, QByteArray("http://h:8094"));
    EXPECT_EQ(adresy.Aktywny.AdresSMS, QByteArray("http://sms:8090"));
    // Aktywowany keeps the addresses as they stand in the file. The dialog finds its template by
    // comparing with it, which a drawn port would spoil.
    EXPECT_EQ(adresy.Aktywowany.AdresDanych, QByteArray("http://h:8090")) << "as activated";
    // Stored for the next start, which then avoids this port in its turn.
    EXPECT_EQ(CzytajOstatniPort(), 8094);
    EXPECT_EQ(dx.AdresXML(), QStringLiteral("http://h:8094"));
    EXPECT_TRUE(adresy.RotacjaUstawiona());

    // a one-port range keeps its port after eleven draws
    writeTemplates({templ("R", "http://h:8090", 8090, 8090)});
    // The only port of the range is also the last one used, so each draw repeats it. After the
    // first draw and ten more the port is taken anyway, otherwise the start would never end.
    ASSERT_TRUE(ZapiszOstatniPort(8090));
    draws.asked.clear();
    ASSERT_TRUE(adresy.AktywujSzablon());
    EXPECT_EQ(adresy.PortBiezacy, 8090);
    // Counts only draws from this very range, because the map port may have been drawn in the same
    // run.
    EXPECT_EQ(std::count(draws.asked.begin(), draws.asked.end(), std::pair(8090, 8090)), 11);
}

TEST_F(Templates, TheNextPortWrapsAroundAndMovesAllThreeAddresses)
{
    TRekSzablonAS t = templ("R", "http://h:8090", 8090, 8095);
    t.AdresSMS = "http://sms:7000";
    t.AdresMap = "http://mapa/";
    writeTemplates({t});
    writeAkt("R\r\n1\r\n");
    // The top of the range, so that the next step has to go back to its start. No last port is
    // stored, and the first answer is taken.
    draws.answers = {8095};
    ASSERT_TRUE(adresy.AktywujSzablon());
    // Set by hand, since activation puts the installation's map server in place of the template's.
    adresy.Aktywny.AdresMap = "http://mapa:9071";
    // 8095 is the end of the range, so the port after it is 8090 again.
    EXPECT_EQ(adresy.NastepnyPort(), QByteArray("http://h:8090"));
    EXPECT_EQ(adresy.PortBiezacy, 8090);
    // Unlike the draw, the rotation puts the new port into all three addresses, whatever host and
    // port they had.
    EXPECT_EQ(adresy.Aktywny.AdresSMS, QByteArray("http://sms:8090"));
    EXPECT_EQ(adresy.Aktywny.AdresMap, QByteArray("http://mapa:8090"));
    EXPECT_EQ(adresy.NastepnyPort(), QByteArray("http://h:8091"));
}

TEST_F(Templates, EditingActsOnTheFirstTemplateOfANameWhateverItsCase)
{
    writeTemplates({templ("Biuro", "http://a:1"), templ("BIURO", "http://b:1"),
                    templ("Inny", "http://c:1")});
    adresy.WczytajSzablony();
    EXPECT_EQ(adresy.ZnajdzSzablon("biuro"), 0);
    // Only the set of the second template, without its name, so ZnajdzRowny finds it by its values
    // at index 1.
    TZestawSerwerow v = adresy.Szablony[1];
    EXPECT_EQ(adresy.ZnajdzRowny(v), 1);
    v.AdresDanych = "http://nowy:2";
    // The values of "BIURO" go into "Biuro", the first name that matches when case is ignored.
    ASSERT_TRUE(adresy.ZapiszSzablon("bIUro", v));
    adresy.WczytajSzablony();
    EXPECT_EQ(adresy.Szablony[0].AdresDanych, QByteArray("http://nowy:2"));
    EXPECT_EQ(adresy.Szablony[0].Nazwa, QByteArray("Biuro")) << "the stored name stays";
    EXPECT_EQ(adresy.Szablony[1].AdresDanych, QByteArray("http://b:1"));
    // The file's first line takes the name as it was passed, while the template keeps its own
    // spelling.
    EXPECT_EQ(adresy.WybranyWPliku, QByteArray("bIUro"));
    // Removes "Biuro" and not the template spelled exactly so, because again the first match
    // counts.
    ASSERT_TRUE(adresy.UsunSzablon("BIURO"));
    adresy.WczytajSzablony();
    ASSERT_EQ(adresy.Szablony.size(), 2);
    EXPECT_EQ(adresy.Szablony[0].Nazwa, QByteArray("BIURO"));
    EXPECT_TRUE(adresy.WybranyWPliku.isEmpty());
    // No template has this name, so saving adds it as the third; DodajSzablon then makes a second
    // one of the same name and the count 4.
    ASSERT_TRUE(adresy.ZapiszSzablon("Nowy", v));
    ASSERT_TRUE(adresy.DodajSzablon("Nowy", v)) << "appended without looking for the name";
    adresy.WczytajSzablony();
    EXPECT_EQ(adresy.Szablony.size(), 4);
}

TEST_F(Templates, ConfirmingTheDialogSetsTheActiveSetAndShowsTheChooserNextTime)
{
    writeTemplates({templ("Biuro", "http://a:1")});
    writeAkt("Biuro\r\n1\r\n");
    adresy.WczytajSzablony();
    TZestawSerwerow v = adresy.Szablony[0];
    v.AdresDanych = "http://zmieniony:8090";
    // The last argument tells whether the stored template is to be changed too; the active set
    // changes either way.
    ASSERT_TRUE(adresy.Zatwierdz("Biuro", v, false));
    EXPECT_EQ(adresy.Aktywny, v);
    // The 1 written above has become 0: after a confirmed change the next start asks again which
    // template to use.
    EXPECT_EQ(dir.read("AktSzablon.cfg"), QByteArray("Biuro\r\n0\r\n"));
    adresy.WczytajSzablony();
    EXPECT_EQ(adresy.Szablony[0].AdresDanych, QByteArray("http://a:1")) << "not asked to update";
    ASSERT_TRUE(adresy.Zatwierdz("Biuro", v, true));
    adresy.WczytajSzablony();
    EXPECT_EQ(adresy.Szablony[0].AdresDanych, QByteArray("http://zmieniony:8090"));
}

TEST_F(Templates, TheRemoteHelpProgramStartsOnlyWhenItExistsAndWithoutAShell)
{
    // a folder name a shell would read as two commands
    const QString folder = dir.file(QStringLiteral("pomoc dir;touch zle"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/pomoc");
    // Set before the program exists; each check below looks at the disk anew, so the path need not
    // be given again.
    adresy.UstawSciezkePomocy(program);
    EXPECT_FALSE(adresy.PomocIstnieje());
    EXPECT_FALSE(adresy.UruchomPomoc());
    const QString marker = dir.file(QStringLiteral("uruchomiono.txt"));
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script writes the number of its arguments into the marker file, which proves both that
    // it ran and that nothing was passed to it.
    f.write(QByteArray("#!/bin/sh\necho \"$#\" > '") + marker.toUtf8() + "'\n");
    f.close();
    EXPECT_FALSE(adresy.PomocIstnieje()) << "not executable";
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(adresy.PomocIstnieje());
    ASSERT_TRUE(adresy.UruchomPomoc());
    // The program runs on its own, so the test waits for its trace, up to 5 seconds. The shell
    // creates the file before echo writes to it, hence the check for a size and not just for the
    // file.
    ASSERT_TRUE(velmo::test::waitFor([&] { return QFileInfo(marker).size() > 0; }, 5000));
    EXPECT_EQ(dir.read(QStringLiteral("uruchomiono.txt")), QByteArray("0\n")) << "no arguments";
}
