// The machine-operation report's CSV: the writer by page and by the summary list pressed last,
// the title and band lines, ";" after every field, bare numbers while the unit switch is set,
// the quoting of a field holding ";", cp1250 with CR LF, the file replaced, nothing for an
// empty source or "Obszary", and a failed save logged.
#include "agriculture/Qarn_EV_RaportOgRolnictwoEksport.h"

#include "core/Cp1250.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qarn_ROgRol_Eksport;

namespace {

// A list of fixed rows whose second text carries " km" unless the unit switch is set.
struct EksCsvLista
{
    std::vector<QStringList> wiersze;
    // Points to the switch of the fixture that owns the list. While it is null, the units are
    // added to each row.
    const bool *bez = nullptr;
    // The returned source keeps a pointer to this object and reads the rows when asked, so the
    // object has to outlive it and stay in place. In return, a test may change the rows after the
    // source was made.
    TListaCsv lista(const QStringList &pasma) const
    {
        TListaCsv l;
        l.Pasma = pasma;
        l.Kolumny = int(pasma.size());
        // Rows are asked for by index from 0, and false marks the end of the list.
        l.Wiersz = [this](int i, QStringList &t) {
            if (i < 0 || size_t(i) >= wiersze.size())
                return false;
            // The row is copied out, so adding the unit leaves the stored texts as they were and a
            // second reading does not add it twice.
            t = wiersze[size_t(i)];
            if (t.size() > 1 && !(bez && *bez))
                t[1] += QStringLiteral(" km");
            return true;
        };
        return l;
    }
};

struct EksCsvFixture
{
    bool bez = false;
    EksCsvLista parametry, szczegoly, dzienne, kierowca;
    TZrodloCsv z;
    EksCsvFixture()
    {
        // All four lists watch the same switch, so one call by the writer makes all their numbers
        // bare.
        parametry.bez = szczegoly.bez = dzienne.bez = kierowca.bez = &bez;
        parametry.wiersze = {{QStringLiteral("Dystans"), QStringLiteral("12")}};
        szczegoly.wiersze = {{QStringLiteral("2026-03-02 08:00:00"), QStringLiteral("40"),
                              QStringLiteral("Stacja")}};
        dzienne.wiersze = {{QStringLiteral("2026-03-02"), QStringLiteral("5"), QStringLiteral("x")}};
        kierowca.wiersze = {{QStringLiteral("Opis"), QStringLiteral("1"), QString(), QString(),
                             QString(), QString(), QString()}};
        z.Pojazd = QStringLiteral("Ciągnik 7");
        z.Parametry = parametry.lista({QStringLiteral("Parametr"), QStringLiteral("Wartość")});
        z.Szczegoly = szczegoly.lista(
                {QStringLiteral("Czas"), QStringLiteral("Wartość"), QStringLiteral("Opis")});
        z.RodzajSzczegolow = 14;
        z.Dzienne = dzienne.lista(
                {QStringLiteral("Dzień"), QStringLiteral("Dystans"), QStringLiteral("Uwagi")});
        // Seven bands, six of them without a caption, set the column count that the title line of
        // this page needs.
        z.DlaKierowcy = kierowca.lista({QStringLiteral("Opis"), QString(), QString(), QString(),
                                        QString(), QString(), QString()});
        // Lets the writer turn the units off and on. It changes this fixture through a pointer, so
        // the fixture must not be copied or moved. Sumy gets no list at all and serves as the
        // empty source.
        z.PrzelacznikJednostek = [this](bool b) { bez = b; };
    }
};

// Decodes the written lines, so the tests can compare readable texts instead of cp1250 bytes.
QStringList eksCsvTeksty(const QList<QByteArray> &linie)
{
    QStringList out;
    for (const QByteArray &l : linie)
        out << velmo::fromCp1250(l);
    return out;
}

} // namespace

TEST(EksploatacjaEksport, WritersByPageAndList)
{
    struct Case
    {
        const char *what;
        Strona strona;
        int aktywna;
        QStringList linie;
    };
    // The common start of the titles. One ";" per column follows each title, so the table with two
    // columns ends in ";;" and the driver's page in seven.
    const QString v = QStringLiteral("Ciągnik 7 Szybki raport eksploatacji");
    const std::vector<Case> cases{
            {"parameter table after a press on the parameters", Strona::Podsumowanie,
             ListaParametrow,
             {v + QStringLiteral(" - tabela;;"), QStringLiteral("Parametr;Wartość;"),
              QStringLiteral("Dystans;12;")}},
            {"details after a press on an input line", Strona::Podsumowanie, ListaSzczegolow,
             {QStringLiteral("Ciągnik 7 Lista tankowań;;;"), QStringLiteral("Czas;Wartość;Opis;"),
              QStringLiteral("2026-03-02 08:00:00;40;Stacja;")}},
            {"daily page: bare numbers, one ';' per column on the title", Strona::Dzienne, 0,
             {v + QStringLiteral(" - podsumowanie dzienne;;;"),
              QStringLiteral("Dzień;Dystans;Uwagi;"), QStringLiteral("2026-03-02;5;x;")}},
            {"driver's page: no band line, seven texts", Strona::DlaKierowcy, 0,
             {v + QStringLiteral(" - przebiegi dzienne;;;;;;;"), QStringLiteral("Opis;1;;;;;;")}},
            {"fields page writes nothing", Strona::Obszary, 0, {}},
            {"an empty source writes nothing", Strona::Sumy, 0, {}},
            {"another page writes nothing", Strona::Korytarze, 0, {}},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh fixture, so a switch left on by one writer cannot pass unnoticed
        // into the next.
        EksCsvFixture f;
        f.z.Aktywna = c.aktywna;
        // The expected numbers carry no " km", which shows that the switch was on while the rows
        // were read.
        EXPECT_EQ(eksCsvTeksty(LinieCsv(c.strona, f.z)), c.linie) << c.what;
        EXPECT_FALSE(f.bez) << c.what << ": the unit switch is cleared after the writer";
    }
}

TEST(EksploatacjaEksport, DetailTitlesByKind)
{
    // Kinds 1 and 2 share a title, and kinds 3 to 13 name the input one lower: 3 gives "wejścia 2"
    // and 13 gives "wejścia 12". Kind 25 takes its text from the second argument. Kinds without a
    // title give an empty string.
    const std::vector<std::pair<int, QString>> cases{
            {1, QStringLiteral("Lista włączeń stacyjki")},
            {2, QStringLiteral("Lista włączeń stacyjki")},
            {3, QStringLiteral("Lista aktywacji wejścia 2")},
            {13, QStringLiteral("Lista aktywacji wejścia 12")},
            {14, QStringLiteral("Lista tankowań")},
            {22, QString()},
            {25, QStringLiteral("RQ1: Start pracy")},
            {26, QStringLiteral("Tachograf: Kierowcy")},
            {27, QStringLiteral("Lista zaników działania licznika kilometrów")},
            {28, QString()},
            {30, QString()},
            {0, QString()},
    };
    for (const auto &[rodzaj, tytul] : cases)
        EXPECT_EQ(TytulSzczegolow(rodzaj, QStringLiteral("Start pracy")), tytul) << rodzaj;
}

TEST(EksploatacjaEksport, FieldWithSemicolonQuotedAndNothingElseChanged)
{
    EksCsvFixture f;
    f.z.Pojazd = QStringLiteral("Ursus; C-360");
    // The rows cover a separator, a quote mark without a separator, an empty text and a plain one.
    f.dzienne.wiersze = {{QStringLiteral("a;b"), QStringLiteral("7"), QStringLiteral("x\"y")},
                         {QStringLiteral(""), QStringLiteral("8"), QStringLiteral("zwykły")}};
    const QStringList l = eksCsvTeksty(LinieCsv(Strona::Dzienne, f.z));
    ASSERT_EQ(l.size(), 4);
    // The title is quoted as one field, and its three column separators stay outside the quotes.
    EXPECT_EQ(l[0], QStringLiteral(
                            "\"Ursus; C-360 Szybki raport eksploatacji - podsumowanie dzienne\";;;"));
    // A quote mark is enough to have the field quoted, and it is doubled inside: x"y becomes
    // "x""y".
    EXPECT_EQ(l[2], QStringLiteral("\"a;b\";7;\"x\"\"y\";"));
    EXPECT_EQ(l[3], QStringLiteral(";8;zwykły;"));
}

TEST(EksploatacjaEksport, FailingWriterGivesNothing)
{
    EksCsvFixture f;
    // An exception from a row source must not reach the caller: the result is empty, and the unit
    // switch has to be off afterwards as well.
    f.z.Sumy.Wiersz = [](int, QStringList &) -> bool { throw std::runtime_error("x"); };
    EXPECT_TRUE(LinieCsv(Strona::Sumy, f.z).isEmpty());
    EXPECT_FALSE(f.bez);
}

TEST(EksploatacjaEksport, FileReplacedInCp1250WithCrLf)
{
    velmo::test::ScopedScriptedUi ui;
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("raport.csv"));
    {
        QFile stary(plik);
        ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
        // The old file is longer than the new text, so leftover bytes would show if it were
        // overwritten without being cut.
        stary.write(QByteArray(5000, 'x'));
    }
    EksCsvFixture f;
    ui->queueSaveFile(plik);
    // The file name is queued beforehand, because the export asks for it during this call.
    ASSERT_EQ(EksportujCsv(Strona::Dzienne, f.z, dir.filePath(QStringLiteral("log"))),
              WynikCsv::Zapisany);
    const auto zapisy = ui->callsOf(QStringLiteral("save"));
    ASSERT_EQ(zapisy.size(), 1);
    EXPECT_EQ(zapisy[0].text, QStringLiteral("Podaj nazwę pliku"));
    QFile wynik(plik);
    ASSERT_TRUE(wynik.open(QIODevice::ReadOnly));
    const QByteArray bajty = wynik.readAll();
    // The whole file is compared byte for byte, so the CR LF after the last row and the absence of
    // anything behind it are checked too.
    EXPECT_EQ(bajty, velmo::toCp1250(QStringLiteral(
                             "Ciągnik 7 Szybki raport eksploatacji - podsumowanie dzienne;;;\r\n"
                             "Dzień;Dystans;Uwagi;\r\n2026-03-02;5;x;\r\n")));
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST(EksploatacjaEksport, EmptySourceShowsNoDialogAndFailedSaveIsLogged)
{
    velmo::test::ScopedScriptedUi ui;
    QTemporaryDir dir;
    EksCsvFixture f;
    // The source made by the fixture sees this change, as it reads the rows only when asked. The
    // bands remain, so the missing rows alone make the export return Nic.
    f.dzienne.wiersze.clear();
    EXPECT_EQ(EksportujCsv(Strona::Dzienne, f.z, dir.path()), WynikCsv::Nic);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());

    EksCsvFixture g;
    // The folders in this path do not exist, so the file cannot be created.
    ui->queueSaveFile(dir.filePath(QStringLiteral("brak/katalogu/raport.csv")));
    const QString log = dir.filePath(QStringLiteral("log"));
    EXPECT_EQ(EksportujCsv(Strona::Dzienne, g.z, log), WynikCsv::Blad);
    // The log folder was not created by the test, so the export has to make it before it can write
    // Excn.log there.
    EXPECT_TRUE(QFile::exists(log + QStringLiteral("/Excn.log")));
    // The failure shows only in the return value and in the log. No message is put before the
    // user.
    EXPECT_TRUE(ui->messages().isEmpty());
}
