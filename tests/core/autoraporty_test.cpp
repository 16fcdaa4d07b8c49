/*
 * Checks how an unattended report run gets its parameters and what stops it. A test writes
 * AutoRP.cfg, config.cfg and the report folder into a temporary program folder and lets a Toglowny
 * read them in order: CzytajConfig for the folder setting, CzytajAutoRP for the run's parameters,
 * then CzytajKatalogAutoRaportu, which needs the name and setting read before it. The last two
 * return nullopt when the run may go on, otherwise the text of the reason that ends it. The final
 * test drives the same path through creationHandler and looks at the trace it leaves.
 */
#include "core/AutoRaporty.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "platform/SecretStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// The encoder's result is ignored, so callers must pass dates that exist. A TDateTime counts days,
// with the time as the fraction: kTeraz - 2 is 2024-03-13 12:00.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    TDateTime v = 0;
    velmo::tryEncodeDateTime({y, mo, d, h, mi, s, 0}, v);
    return v;
}

// The moment the tests start the run at.
const TDateTime kTeraz = at(2024, 3, 15, 12, 0, 0);

// Builds the file by position: report name, address, login line, password line, start and end of
// the period. The optional rest is appended as it stands, so it must bring its own line ends.
QByteArray autoRp(const QByteArray &line3, const QByteArray &line4,
                  const char *od = "2024-03-01 00:00:00", const char *do_ = "2024-03-14 23:59:59",
                  const QByteArray &rest = {})
{
    return "Dzienny\r\nhttp://127.0.0.1:8090\r\n" + line3 + "\r\n" + line4 + "\r\n" + od + "\r\n"
           + do_ + "\r\n" + rest;
}

// The report folder of the template "Dzienny" under <program>raporty/.
void writeReportFolder(const TempProgramFolder &dir,
                       const QByteArray &opis = "TypRaportu = \"Trasy\"\r\n"
                                                "Dokumenty = \"PDF;CSV\"\r\n"
                                                "NazwaWiadomosci = \"Raport\"\r\n",
                       const QByteArray *adresy = nullptr)
{
    dir.write("raporty/Dzienny/opis.txt", opis);
    // A null pointer means the default single address, while a pointer to an empty array writes an
    // empty file. That is how a case asks for a file that exists but names nobody.
    dir.write("raporty/Dzienny/adresy.txt", adresy ? *adresy : QByteArray("jan@example.pl\r\n"));
}

} // namespace

TEST(AutoRaporty, PlatformDateTimeTexts)
{
    struct Case
    {
        const char *text;
        std::optional<TDateTime> value;
    };
    // Single-digit months and hours, missing seconds and surrounding blanks are accepted. An hour
    // without minutes, a date that does not exist (30 February) and trailing text are refused as a
    // whole, not read up to the fault.
    const Case cases[] = {
            {"2024-03-05 14:07:09", at(2024, 3, 5, 14, 7, 9)},
            {"2024-03-05", at(2024, 3, 5)},
            {"2024-3-5 4:07", at(2024, 3, 5, 4, 7)},
            {" 2024-03-05 14:07:09\t", at(2024, 3, 5, 14, 7, 9)},
            {"", std::nullopt},
            {"2024/03/05", std::nullopt},
            {"2024-02-30", std::nullopt},
            {"2024-03-05 25:00", std::nullopt},
            {"2024-03-05 14", std::nullopt},
            {"2024-03-05x", std::nullopt},
            {"2024-03-05 14:07:09 x", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto v = velmo::czytajDateCzasPlatformy(c.text);
        // Has to be an ASSERT: once both sides agree on having a value, *c.value below can be read
        // whenever v is set.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
        }
    }
}

TEST(AutoRaporty, ParametersOfTheRunAndThePeriodRules)
{
    TempProgramFolder dir;
    Toglowny g;
    // The lines behind the period are vehicle entries: a plain one goes to ListaAuto, one starting
    // with K goes to ListaKAuto without the K, and the blank one is dropped. A lone K still
    // counts, as an empty entry.
    dir.write("AutoRP.cfg", autoRp("jan", "tajne", "2024-03-01 06:00:00", "2024-03-14 18:00:00",
                                   "12345\r\n\r\nK77\r\n67890\r\nK\r\n"));
    ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt);
    EXPECT_EQ(g.NazwaSzablonuAuto, QStringLiteral("Dzienny"));
    EXPECT_EQ(g.AdresSerweraAuto, QStringLiteral("http://127.0.0.1:8090"));
    EXPECT_EQ(g.LoginAuto, QStringLiteral("jan"));
    EXPECT_EQ(g.HasloAuto, QStringLiteral("tajne"));
    EXPECT_TRUE(g.TekstLogowaniaAuto.isEmpty());
    EXPECT_DOUBLE_EQ(g.OdAuto, at(2024, 3, 1, 6));
    EXPECT_DOUBLE_EQ(g.DoAuto, at(2024, 3, 14, 18));
    EXPECT_EQ(g.ListaAuto, (QStringList{QStringLiteral("12345"), QStringLiteral("67890")}));
    EXPECT_EQ(g.ListaKAuto, (QStringList{QStringLiteral("77"), QString()}));

    struct Case
    {
        const char *od, *do_;
        TDateTime odAuto, doAuto;
    };
    // The start is settled first and the end is judged against the result. In the last case
    // 2024-03-12 lies after the written start of 2023-01-01 but before the moved one, 2024-03-13
    // 12:00, so the end becomes kTeraz. In the first, 2024-03-14 lies after the moved start and
    // stays.
    const Case cases[] = {
            // three months back: the period starts two days before the start of the run
            {"2023-12-15 00:00:00", "2024-03-14 00:00:00", kTeraz - 2, at(2024, 3, 14)},
            // exactly 70 days back is still taken
            {"2024-01-05 12:00:00", "2024-03-14 00:00:00", kTeraz - 70, at(2024, 3, 14)},
            // an end in the future, or before the start: the moment of the start
            {"2024-03-01 00:00:00", "2024-04-01 00:00:00", at(2024, 3, 1), kTeraz},
            {"2024-03-10 00:00:00", "2024-03-09 00:00:00", at(2024, 3, 10), kTeraz},
            // an end before the moved start
            {"2023-01-01 00:00:00", "2024-03-12 00:00:00", kTeraz - 2, kTeraz},
    };
    // One g reads the files in turn, so a period left over from the case before would show up as a
    // wrong value.
    for (const Case &c : cases) {
        dir.write("AutoRP.cfg", autoRp("jan", "tajne", c.od, c.do_));
        ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt) << c.od;
        EXPECT_DOUBLE_EQ(g.OdAuto, c.odAuto) << c.od << " " << c.do_;
        EXPECT_DOUBLE_EQ(g.DoAuto, c.doAuto) << c.od << " " << c.do_;
    }
}

TEST(AutoRaporty, CredentialLinesAreReadProtectedOrClearAndCut)
{
    TempProgramFolder dir;
    Toglowny g;

    // "L:" and a credential text: line 4 is skipped, lines 5 and 6 still give the period
    dir.write("AutoRP.cfg", autoRp("L:<LG>jan</LG><HS>x</HS>", "ignored"));
    ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt);
    // The text behind "L:" is not in protected form and comes back unchanged, without its prefix.
    EXPECT_EQ(g.TekstLogowaniaAuto, QStringLiteral("<LG>jan</LG><HS>x</HS>"));
    EXPECT_TRUE(g.LoginAuto.isEmpty());
    EXPECT_TRUE(g.HasloAuto.isEmpty());
    EXPECT_DOUBLE_EQ(g.OdAuto, at(2024, 3, 1));

    // The Polish letters make sure the text survives both the protection and the CP1250 conversion
    // on its way through the file.
    const auto kod = velmo::secretStore().protect(QStringLiteral("<LG>jan</LG><HS>ąę</HS>"));
    const auto haslo = velmo::secretStore().protect(QStringLiteral("hasło"));
    ASSERT_TRUE(kod && haslo);
    dir.write("AutoRP.cfg", autoRp("L:" + velmo::toCp1250(*kod), "x"));
    ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt);
    EXPECT_EQ(g.TekstLogowaniaAuto, QStringLiteral("<LG>jan</LG><HS>ąę</HS>"));

    // Login and password are judged separately: a clear login may stand beside a protected
    // password.
    dir.write("AutoRP.cfg", autoRp("jan", velmo::toCp1250(*haslo)));
    ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt);
    EXPECT_EQ(g.LoginAuto, QStringLiteral("jan"));
    EXPECT_EQ(g.HasloAuto, QStringLiteral("hasło"));

    // capacities: 40 for the name, address, login and password, 62 behind "L:"
    const QByteArray long80(80, 'z');
    // Overlong values are cut and the reading still succeeds. The period lines carry dates without
    // a time, which are accepted here too.
    dir.write("AutoRP.cfg", long80 + "\r\n" + long80 + "\r\n" + long80 + "\r\n" + long80
                                    + "\r\n2024-03-01\r\n2024-03-02\r\n");
    ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt);
    EXPECT_EQ(g.NazwaSzablonuAuto.size(), 40);
    EXPECT_EQ(g.AdresSerweraAuto.size(), 40);
    EXPECT_EQ(g.LoginAuto.size(), 40);
    EXPECT_EQ(g.HasloAuto.size(), 40);
    dir.write("AutoRP.cfg", autoRp("L:" + long80, "x"));
    ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt);
    EXPECT_EQ(g.TekstLogowaniaAuto.size(), 62);
}

TEST(AutoRaporty, ReasonsThatEndTheRun)
{
    TempProgramFolder dir;
    Toglowny g;
    // Must come before the loop, while the fresh folder still has no AutoRP.cfg.
    EXPECT_EQ(g.CzytajAutoRP(kTeraz), QStringLiteral("Brak AutoRP.cfg - exit"));

    struct Case
    {
        QByteArray file;
        const char *reason;
    };
    // The reason quotes the offending line as it was read, so a missing line shows as a pair of
    // empty quotes.
    const Case cases[] = {
            {autoRp("jan", "x", "2024-13-01 00:00:00"),
             "Excpt AutoRP.cfg - exit '2024-13-01 00:00:00' is not a valid date and time"},
            {autoRp("jan", "x", "2024-03-01", "jutro"),
             "Excpt AutoRP.cfg - exit 'jutro' is not a valid date and time"},
            // a file that ends before the period: the missing line reads empty
            {"Dzienny\r\nhttp://a\r\njan\r\nx\r\n",
             "Excpt AutoRP.cfg - exit '' is not a valid date and time"},
    };
    for (const Case &c : cases) {
        dir.write("AutoRP.cfg", c.file);
        EXPECT_EQ(g.CzytajAutoRP(kTeraz), QString::fromUtf8(c.reason));
    }
}

TEST(AutoRaporty, ReportFolderChecks)
{
    TempProgramFolder dir;
    // The path is joined without a slash, so dir.path() has to end in one for the expected reasons
    // to match.
    const QString folder = dir.path() + QStringLiteral("raporty/Dzienny/");
    const QByteArray empty;
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QString reason; // empty: the run goes on
    };
    // The order matters: a case starts from the files the earlier ones left. The first needs
    // config.cfg to be absent, the second writes it for the rest, and the later ones change the
    // report folder. The type "pdf" counts as no document type at all, because the match is
    // case-sensitive.
    const Case cases[] = {
            {"no folder setting", [] {}, QStringLiteral("Brak KatalogAutoRaportow - exit")},
            {"no opis.txt",
             [&] {
                 // The setting is written with a closing backslash, while the expected reason has
                 // a slash there, so the separator must be converted on reading.
                 dir.write("config.cfg",
                           "KatalogAutoRaportow = \"" + dir.path().toUtf8() + "raporty\\\"\r\n");
             },
             QStringLiteral("Brak: ") + folder + QStringLiteral("opis.txt - exit")},
            {"lower-case pdf", [&] { writeReportFolder(dir, "Dokumenty = \"pdf\"\r\n"); },
             QStringLiteral("Brak typow dokumentow- exit")},
            {"no adresy.txt",
             [&] {
                 writeReportFolder(dir);
                 QFile::remove(folder + QStringLiteral("adresy.txt"));
             },
             QStringLiteral("Brak: ") + folder + QStringLiteral("adresy.txt - exit")},
            {"empty adresy.txt", [&] { writeReportFolder(dir, "Dokumenty = \"CSV\"", &empty); },
             QStringLiteral("Brak adresow - exit")},
            {"unreadable adresy.txt",
             [&] {
                 writeReportFolder(dir);
                 QFile::remove(folder + QStringLiteral("adresy.txt"));
                 // A directory with the file's name exists but cannot be opened as a file, which
                 // gives "Problem" where a missing one gives "Brak".
                 QDir().mkpath(folder + QStringLiteral("adresy.txt"));
             },
             QStringLiteral("Problem: ") + folder + QStringLiteral("adresy.txt - exit")},
            {"complete, no TrescNaKoncu.txt",
             [&] {
                 // The directory from the case before has to go first, or adresy.txt could not be
                 // written as a file.
                 QDir(folder + QStringLiteral("adresy.txt")).removeRecursively();
                 writeReportFolder(dir);
             },
             QString()},
    };
    for (const Case &c : cases) {
        c.prepare();
        // A new object for each case, so no setting or address read earlier can hide a missing
        // one. It is made after prepare, since CzytajConfig reads what prepare wrote.
        Toglowny g;
        g.CzytajConfig();
        dir.write("AutoRP.cfg", autoRp("jan", "x"));
        ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt);
        EXPECT_EQ(g.CzytajKatalogAutoRaportu().value_or(QString()), c.reason) << c.name;
    }

    Toglowny g;
    g.CzytajConfig();
    dir.write("AutoRP.cfg", autoRp("jan", "x"));
    ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt);
    // Keys match in any letter case, with or without blanks around the equals sign. The message
    // name must come from the third line, not from the "x" that follows another setting on the
    // second.
    dir.write("raporty/Dzienny/opis.txt", "  typraportu=\"Trasy i postoje\" \r\n"
                                          "Dokumenty = \"PDF\" NazwaWiadomosci = \"x\"\r\n"
                                          "NAZWAWIADOMOSCI = \"Raport dzienny\"\r\n");
    dir.write("raporty/Dzienny/adresy.txt", "jan@example.pl\r\nanna@example.pl\r\n");
    dir.write("raporty/Dzienny/TrescNaKoncu.txt", velmo::toCp1250(u"Pozdrawiamy\r\nZespół\r\n"));
    ASSERT_EQ(g.CzytajKatalogAutoRaportu(), std::nullopt);
    EXPECT_EQ(g.TypRaportu, QStringLiteral("Trasy i postoje"));
    EXPECT_EQ(g.Dokumenty, QStringLiteral("PDF"));
    EXPECT_EQ(g.NazwaWiadomosci, QStringLiteral("Raport dzienny"));
    EXPECT_EQ(g.Adresy,
              (QStringList{QStringLiteral("jan@example.pl"), QStringLiteral("anna@example.pl")}));
    // Two entries, not three: the line end closing the file adds no empty one.
    EXPECT_EQ(g.TrescNaKoncu,
              (QStringList{QStringLiteral("Pozdrawiamy"), QStringLiteral("Zespół")}));
}

// The report's name picks its folder and its done and last-run files: a name that is a path ends
// the start, whatever lies where it leads.
TEST(AutoRaporty, AReportNameThatLeavesTheReportFolderEndsTheStart)
{
    TempProgramFolder dir;
    dir.write("config.cfg", "KatalogAutoRaportow = \"" + dir.path().toUtf8() + "raporty\\\"\r\n");
    writeReportFolder(dir);
    // The name itself is judged, not where it leads: "../raporty/Dzienny" ends in the folder that
    // exists and is still refused. Separators of both kinds, a colon and a control character are
    // refused as well.
    const struct
    {
        QByteArray name;
        bool accepted;
    } cases[] = {
            {"Dzienny", true}, {"Raport_2-a", true}, {"..", false},
            {".", false},      {"../", false},       {"../raporty/Dzienny", false},
            {"a/b", false},    {"a\\b", false},      {"C:x", false},
            {"x\ty", false},
    };
    for (const auto &c : cases) {
        Toglowny g;
        g.CzytajConfig();
        dir.write("AutoRP.cfg",
                  autoRp("jan", "x").replace("Dzienny\r\n", QByteArray(c.name + "\r\n")));
        // Reading the parameters accepts even a bad name; the refusal belongs to the folder step
        // that follows.
        ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt) << c.name.constData();
        const auto reason = g.CzytajKatalogAutoRaportu();
        if (c.accepted) {
            // An accepted name may still fail for another reason, as "Raport_2-a" has no folder
            // here. So only the first 29 characters, the length of the refusal's opening words,
            // are compared.
            EXPECT_NE(reason.value_or(QString()).left(29),
                      QStringLiteral("Niepoprawna nazwa autoraportu"))
                    << c.name.constData();
        } else {
            EXPECT_EQ(reason.value_or(QString()), QStringLiteral("Niepoprawna nazwa autoraportu: ")
                                                          + QString::fromLatin1(c.name)
                                                          + QStringLiteral(" - exit"))
                    << c.name.constData();
        }
    }
}

TEST(AutoRaporty, ARecomputeRunNeedsNoReportFolder)
{
    TempProgramFolder dir;
    dir.write("config.cfg", "KatalogAutoRaportow = \"/nie/ma/takiego/\"\r\n");
    dir.write("AutoRP.cfg", "Przeliczenie\r\nhttp://a\r\njan\r\nx\r\n2024-03-01\r\n2024-03-02\r\n");
    Toglowny g;
    g.CzytajConfig();
    ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt);
    // The configured folder does not exist, so success shows that this name skips the folder
    // checks. The name itself then serves as the report type.
    EXPECT_EQ(g.CzytajKatalogAutoRaportu(), std::nullopt);
    EXPECT_EQ(g.TypRaportu, QStringLiteral("Przeliczenie"));

    // the name must match exactly
    dir.write("AutoRP.cfg", "przeliczenie\r\nhttp://a\r\njan\r\nx\r\n2024-03-01\r\n2024-03-02\r\n");
    ASSERT_EQ(g.CzytajAutoRP(kTeraz), std::nullopt);
    // In lower case it is an ordinary report name, so its opis.txt is looked for and missed.
    EXPECT_EQ(g.CzytajKatalogAutoRaportu(),
              QStringLiteral("Brak: /nie/ma/takiego/przeliczenie/opis.txt - exit"));
}

TEST(AutoRaporty, AFailedStartLogsItsReasonBetweenCreateAndDestroyAndEndsWithCode1)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    // Starts at -1, which tells an ending that was never requested from one with code 0 or 1.
    int endedWith = -1;
    // The handler takes the place of really ending the process. It holds a reference to endedWith,
    // so it is removed again below before that variable goes.
    setGlobalStateEnding([&endedWith](int code) { endedWith = code; });
    // Set before the global state is created, because creationHandler picks the unattended start
    // from these parameters.
    setStartParameters({QStringLiteral("AutoRaporty")});
    {
        // The inner block destroys g before the trace is read; without it the DESTROY line would
        // not be there yet.
        Toglowny g;
        g.creationHandler();
        EXPECT_EQ(endedWith, 1);
        EXPECT_TRUE(glowny::ZatrzymanieTrwa);
    }
    setStartParameters({});
    setGlobalStateEnding(nullptr);
    const QList<QByteArray> lines = dir.read("TraceAutoRP.txt").split('\n');
    // Three lines, each closed by CR LF, split at LF into four parts, the last one empty. The CR
    // stays at the end of the others.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(": CREATE\r"));
    EXPECT_TRUE(lines[1].endsWith(": Brak AutoRP.cfg - exit\r"));
    EXPECT_TRUE(lines[2].endsWith(": DESTROY\r"));
    EXPECT_EQ(dir.read("AutoRP_OFF.txt"), QByteArray("mozna wylaczyc\r\n"));
    // An unattended run has nobody to answer a message, so the reason goes to the trace and the
    // scripted UI must record no call.
    EXPECT_TRUE(ui->calls().isEmpty());
    // the settings were read before the run's parameters
    EXPECT_TRUE(dir.exists("OpcjeZaaw.bic"));
}
