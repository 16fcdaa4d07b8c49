// The downloaded tachograph file manager's logic: names taken apart, the row record, the grid's
// cells, filling from the server's list and saving the chosen files.
#include "tacho/DDD_ManagerPlikow2.h"

#include "core/DateTime.h"
#include "events/PasekPostepuNowy.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fails the running test when the date and time cannot be encoded.
TDateTime dt(int y, int mo, int d, int h = 0, int mi = 0)
{
    velmo::DateTimeParts p;
    p.year = y;
    p.month = mo;
    p.day = d;
    p.hour = h;
    p.minute = mi;
    TDateTime v = 0;
    EXPECT_TRUE(velmo::tryEncodeDateTime(p, v));
    return v;
}

// Wraps each name the way the server's list delivers it, one DOK element per line.
QList<QByteArray> dok(const QList<QByteArray> &names)
{
    QList<QByteArray> lines;
    for (const QByteArray &n : names)
        lines.append("<DOK>" + n + "</DOK>");
    return lines;
}

// A manager over a scripted server: the list, the files by name (a missing name fails with 2),
// the vehicles by serial number, the folder answers.
struct Manager
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    TDDD_MenedzerPlikowLogika m;
    QList<QByteArray> names;
    // Any value but 200 makes the list request fail with that status.
    int listStatus = 200;
    std::map<QByteArray, QByteArray> files;
    std::map<std::int32_t, QString> registrations;
    QStringList folderAnswers; // an empty text answers as cancelled
    // The folder each dialog was asked to start in, one entry per call.
    QStringList folderStarts;
    QList<QByteArray> fetched;
    TOProgressBar progress;
    int shown = 0, hidden = 0;

    Manager()
    {
        // The lines are touched only on success, so a failed request leaves the caller's list as
        // it was.
        m.PobierzListe = [this](QList<QByteArray> &lines) {
            if (listStatus == 200)
                lines = dok(names);
            return listStatus;
        };
        m.PobierzPlik = [this](const QByteArray &name, int location, QByteArray &bytes) {
            // Checked on every fetch, whichever test causes it.
            EXPECT_EQ(location, 2);
            fetched.append(name);
            const auto it = files.find(name);
            if (it == files.end())
                return 2;
            bytes = it->second;
            return 200;
        };
        m.NazwaPojazdu = [](std::int32_t sn) {
            return QStringLiteral("Pojazd %1").arg(sn);
        };
        m.RejestracjaPojazdu = [this](std::int32_t sn) {
            // A vehicle without an entry has an empty registration, and its saved files then start
            // with a bare underscore.
            const auto it = registrations.find(sn);
            return it == registrations.end() ? QString() : it->second;
        };
        m.WybierzKatalog = [this](const QString &title, const QString &start) {
            EXPECT_EQ(title, QStringLiteral("Podaj katalog do zapisu plików"));
            folderStarts.append(start);
            // Each dialog uses up one answer. With none left it answers as cancelled too, so a
            // test that wants a save must put its folder in first.
            return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
        };
        progress.NaPokaz = [this](TOProgressBar *) {
            ++shown;
        };
        progress.NaUkryj = [this](TOProgressBar *) {
            ++hidden;
        };
        // Hands out the same object each time, so its texts and the two counters can still be
        // checked after the saving has ended.
        m.Postep = [this] {
            return &progress;
        };
    }
    QString target() const { return folder.file(QStringLiteral("cel/")); }
    QStringList targetFiles() const
    {
        // Hidden files are included so that a leftover temporary file would be seen. Sorting by
        // name makes the result independent of the order of saving.
        return QDir(target()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The raw bytes, line ends included, since the tests compare the exact form of the file.
    QByteArray savedList() const { return folder.read(QStringLiteral("BazyXML/DDDZapisane.txt")); }
    int rowOf(const QByteArray &name) const
    {
        for (int i = 0; i < m.Lista.Ilosc(); ++i)
            if (m.Lista.Wiersz(i)->Plik == name)
                return i;
        return -1;
    }
};

const QByteArray kM1 = "101_x_M_20240105_1230_a_b.DDD";
const QByteArray kM2 = "102_x_M_20240106_0815.DDD";
const QByteArray kM3 = "103_x_M_20240107_0900.DDD";
const QByteArray kC1 = "101_x_C_20240105_0700_KOWALSKI_JAN_x.DDD";

} // namespace

TEST(ddd_manager_plikow, NamesTakenApart)
{
    // A kind of 0 stands for a name of no known kind and a date of 0 for no date.
    struct Case
    {
        const char *name;
        char kind;
        TDateTime date;
        const char *card;
        std::int32_t sn;
    } cases[] = {
            {"101_x_M_20240105_1230_a_b.DDD", 'M', dt(2024, 1, 5, 12, 30), "", 101},
            // hour and minute clamped to the day's last minute
            {"101_x_M_20240105_2575.DDD", 'M', dt(2024, 1, 5, 23, 59), "", 101},
            // day 00: the month's first day
            {"101_x_M_20240200_1000.DDD", 'M', dt(2024, 2, 1, 10, 0), "", 101},
            // a card: its text from fields 5 and 6
            {"7_x_C_20240105_0700_KOWALSKI_JAN_x.DDD", 'C', dt(2024, 1, 5, 7, 0), "KOWALSKI.JAN",
             7},
            {"7_x_C_20240105_0700", 'C', dt(2024, 1, 5, 7, 0), ".", 7},
            // fewer than five fields: no date
            {"101_x_M_20240105", 'M', 0, "", 101},
            {"101_x_C", 'C', 0, ".", 101},
            // dates that do not exist, year 0
            {"101_x_M_20241305_0800.DDD", 'M', 0, "", 101},
            {"101_x_M_20240431_0800.DDD", 'M', 0, "", 101},
            {"101_x_M_20230229_0800.DDD", 'M', 0, "", 101},
            {"101_x_M_00000105_0800.DDD", 'M', 0, "", 101},
            {"101_x_M_2024ab05_0800.DDD", 'M', 0, "", 101},
            // no number where one is expected counts as 0
            {"101_x_M_20240105_ab30.DDD", 'M', dt(2024, 1, 5, 0, 30), "", 101},
            {"abc_x_M_20240105_0800.DDD", 'M', dt(2024, 1, 5, 8, 0), "", 0},
            // another kind, or none: no date either
            {"101_x_X_20240105_0800.DDD", 0, 0, "", 101},
            {"101_x_m_20240105_0800.DDD", 0, 0, "", 101},
            {"101_x_CC_20240105_0800.DDD", 0, 0, "", 101},
            {"", 0, 0, "", 0},
    };
    // The function returns a record for every name, even an empty one, and fills what it can. In
    // "101_x_M_20240105" the date is there, but four fields are too few, so it stays 0. In "2575"
    // the hour 25 becomes 23 and the minute 75 becomes 59. A card name that ends early still gets
    // the dot that joins its two text fields, hence the card text ".".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TNazwaPlikuDDD n = TDDD_MenedzerPlikowLogika::RozbierzNazwe(c.name);
        EXPECT_EQ(n.Rodzaj, c.kind);
        EXPECT_EQ(n.Data, c.date);
        EXPECT_EQ(n.Karta, QString::fromUtf8(c.card));
        EXPECT_EQ(n.SN, c.sn);
    }
}

TEST(ddd_manager_plikow, RecordAtItsOffsets)
{
    TRekPlikDDD r;
    r.SN = 0x01020304;
    r.Pojazd = QStringLiteral("Ciężarówka");
    r.Data = dt(2024, 1, 5, 12, 30);
    r.Karta = QStringLiteral("ŁUKASZ.K");
    r.Pobrany = true;
    r.Plik = "1_x_M_20240105_1230.DDD";
    const QByteArray b = r.Bajty();
    // The fixed layout, byte by byte: number 0 to 3, vehicle 4 to 68, date 72 to 79, card 80 to
    // 144, saved flag 145, file name 146 to 401. Each text is a length byte followed by its full
    // capacity of 64, 64 or 255 bytes, so a short text never moves the field after it.
    ASSERT_EQ(b.size(), 408);
    // The low byte comes first: 0x01020304 is stored as 04 03 02 01.
    EXPECT_EQ(b.mid(0, 4), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(int(b[4]), 10);
    // One byte per letter in the Windows-1250 code page, so ten letters give the length 10. The
    // literal is split because the "a" after \xBF would otherwise be read as another hexadecimal
    // digit.
    EXPECT_EQ(b.mid(5, 10), QByteArray("Ci\xEA\xBF"
                                       "ar\xF3wka"));
    // Copied out instead of read through a pointer, as the bytes need not be aligned for a double.
    double date = 0;
    std::memcpy(&date, b.constData() + 72, 8);
    EXPECT_EQ(date, r.Data);
    EXPECT_EQ(int(b[80]), 8);
    EXPECT_EQ(b.mid(81, 8), QByteArray("\xA3UKASZ.K"));
    EXPECT_EQ(int(b[145]), 1);
    EXPECT_EQ(int(b[146]), r.Plik.size());
    EXPECT_EQ(b.mid(147, r.Plik.size()), r.Plik);
    // the gaps stay zero
    EXPECT_EQ(b.mid(69, 3), QByteArray(3, '\0'));
    EXPECT_EQ(b.mid(402), QByteArray(6, '\0'));
    EXPECT_EQ(TRekPlikDDD::ZBajtow(b), r);

    // texts cut to their capacity; a length byte above it reads as the capacity
    TRekPlikDDD dlugi;
    dlugi.Pojazd = QString(70, u'a');
    dlugi.Plik = QByteArray(300, 'p');
    QByteArray d = dlugi.Bajty();
    // Without the cast a signed char would give -1 for the length byte 255 below.
    EXPECT_EQ(int(std::uint8_t(d[4])), 64);
    EXPECT_EQ(int(std::uint8_t(d[146])), 255);
    // A length of 200 is more than the 64 bytes the field has. Reading must stop at 64, or it
    // would run on into the date and the card text.
    d[4] = char(200);
    const TRekPlikDDD back = TRekPlikDDD::ZBajtow(d);
    EXPECT_EQ(back.Pojazd, QString(64, u'a'));
    EXPECT_EQ(back.Plik, QByteArray(255, 'p'));
    // Input shorter than the record is accepted, and the missing bytes count as zero: 05 alone
    // gives the number 5.
    EXPECT_EQ(TRekPlikDDD::ZBajtow(QByteArray("\x05", 1)).SN, 5);
}

TEST(ddd_manager_plikow, GridCellsByColumn)
{
    TDXGridList_Ekran lista;
    TRekPlikDDD r;
    r.Pojazd = QStringLiteral("WA 123");
    r.Data = dt(2024, 1, 5, 12, 30);
    r.Karta = QStringLiteral("KOWALSKI.JAN");
    r.Plik = "1_x_C.DDD";
    // The list keeps its own copy: r is changed and added again below, while row 0 still shows the
    // first values.
    lista.Dodaj(r);
    TDXGridDataSource_Ekran zrodlo(lista);
    // Watches the model from here on and aborts if its signals and its row count disagree, so the
    // refresh below is checked as well.
    QAbstractItemModelTester tester(&zrodlo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    r.Pobrany = true;
    r.Data = 0;
    lista.Dodaj(r);
    // Rows are added to the list behind the model's back, so the model learns of the second one
    // only through this call.
    zrodlo.Odswiez();
    EXPECT_EQ(zrodlo.rowCount(), 2);
    EXPECT_EQ(zrodlo.Wartosc(0, 0), QStringLiteral("WA 123"));
    EXPECT_EQ(zrodlo.Wartosc(0, 1), QStringLiteral("2024-01-05"));
    EXPECT_EQ(zrodlo.Wartosc(0, 2), QStringLiteral("KOWALSKI.JAN"));
    EXPECT_EQ(zrodlo.Wartosc(0, 3), QStringLiteral("Nie"));
    EXPECT_EQ(zrodlo.Wartosc(0, 4), QStringLiteral("1_x_C.DDD"));
    // A column or row outside the grid gives an empty text. A date of 0 does the same in its cell,
    // rather than showing the calendar's first day.
    EXPECT_EQ(zrodlo.Wartosc(0, 5), QString());
    EXPECT_EQ(zrodlo.Wartosc(1, 1), QString());
    EXPECT_EQ(zrodlo.Wartosc(1, 3), QStringLiteral("Tak"));
    EXPECT_EQ(zrodlo.Wartosc(2, 0), QString());
    EXPECT_EQ(zrodlo.index(1, 3).data().toString(), QStringLiteral("Tak"));
    EXPECT_EQ(zrodlo.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Zapisano"));
    // An index outside the list gives a null pointer, so callers can test the result.
    EXPECT_EQ(lista.Wiersz(2), nullptr);
    EXPECT_EQ(lista.Wiersz(-1), nullptr);
}

TEST(ddd_manager_plikow, FillsEachModeWithItsKindAndTheSavedFlags)
{
    Manager t;
    // One name has an unlisted kind and one has no kind at all. Neither may appear in either mode.
    t.names = {kM1, kC1, "101_x_X_20240105_0800.DDD", "101_x", kM2};
    ASSERT_TRUE(t.folder.write(QStringLiteral("BazyXML/DDDZapisane.txt"),
                               kM2 + "\r\n" + kC1 + "\r\n" + kM2 + "\r\n"));
    // Has to come before the filling, which takes each row's flag from this list. The file holds
    // kM2 twice and out of order; the list read from it is sorted and free of doubles.
    t.m.CzytajZapisane();
    EXPECT_EQ(t.m.Zapisane(), (QList<QByteArray>{kC1, kM2}));

    t.m.Tryb = 'P';
    EXPECT_EQ(t.m.Wypelnij(), 200);
    ASSERT_EQ(t.m.Lista.Ilosc(), 2);
    // Refers to a row inside the list, so it is used only until the next filling replaces the
    // rows.
    const TRekPlikDDD &a = *t.m.Lista.Wiersz(0);
    EXPECT_EQ(a.Plik, kM1);
    EXPECT_EQ(a.SN, 101);
    EXPECT_EQ(a.Pojazd, QStringLiteral("Pojazd 101"));
    EXPECT_EQ(a.Data, dt(2024, 1, 5, 12, 30));
    EXPECT_FALSE(a.Pobrany);
    EXPECT_EQ(t.m.Lista.Wiersz(1)->Plik, kM2);
    EXPECT_TRUE(t.m.Lista.Wiersz(1)->Pobrany);

    t.m.Tryb = 'K';
    EXPECT_EQ(t.m.Wypelnij(), 200);
    // One row, not three: a new filling replaces the rows of the mode before it.
    ASSERT_EQ(t.m.Lista.Ilosc(), 1);
    EXPECT_EQ(t.m.Lista.Wiersz(0)->Plik, kC1);
    EXPECT_EQ(t.m.Lista.Wiersz(0)->Karta, QStringLiteral("KOWALSKI.JAN"));
    EXPECT_TRUE(t.m.Lista.Wiersz(0)->Pobrany);
    EXPECT_TRUE(t.ui->messages().isEmpty());
}

TEST(ddd_manager_plikow, AFailedListShowsItsStatusAndListsNothing)
{
    for (int status : {500, 211, 212}) {
        // A new manager for each status, so that exactly one message can be expected.
        Manager t;
        t.names = {kM1};
        // Filled successfully first, so the count of 0 below proves that a failed request also
        // removes the rows shown before.
        ASSERT_EQ(t.m.Wypelnij(), 200);
        t.listStatus = status;
        EXPECT_EQ(t.m.Wypelnij(), status);
        EXPECT_EQ(t.m.Lista.Ilosc(), 0);
        const auto msgs = t.ui->callsOf(QStringLiteral("message"));
        ASSERT_EQ(msgs.size(), 1);
        EXPECT_EQ(msgs[0].text, QStringLiteral("Wystąpił błąd: ") + QString::number(status));
        EXPECT_EQ(msgs[0].caption, QStringLiteral("Uwaga"));
    }
    // no saved-files list: every file "Nie"
    Manager t;
    t.names = {kM1};
    t.m.CzytajZapisane();
    t.m.Wypelnij();
    EXPECT_FALSE(t.m.Lista.Wiersz(0)->Pobrany);
}

TEST(ddd_manager_plikow, SavesTheSelectionInItsOrderAndSkipsAFailedFetch)
{
    Manager t;
    t.names = {kM1, kM2, kM3};
    // kM2 has no content and its fetch fails. kM3 contains a zero byte, so its length 11 is given
    // explicitly; otherwise the literal would be cut after "three".
    t.files = {{kM1, "one"}, {kM3, QByteArray("three\0bytes", 11)}};
    t.registrations = {{101, QStringLiteral("WA 1234")}, {103, QStringLiteral("PO/5")}};
    // Tryb keeps its starting value, with which the vehicle-unit files are listed.
    t.m.Wypelnij();
    t.folderAnswers = {t.target()};
    ASSERT_TRUE(QDir().mkpath(t.target()));

    // Takes row numbers and returns how many files were saved: three chosen, one failed, so 2.
    EXPECT_EQ(t.m.Zapisz({2, 1, 0}), 2);
    EXPECT_EQ(t.fetched, (QList<QByteArray>{kM3, kM2, kM1}));
    // the registration's separator does not make a folder of it
    EXPECT_EQ(t.targetFiles(),
              (QStringList{QStringLiteral("PO-5_") + QString::fromLatin1(kM3),
                           QStringLiteral("WA 1234_") + QString::fromLatin1(kM1)}));
    EXPECT_EQ(t.folder.read(QStringLiteral("cel/PO-5_") + QString::fromLatin1(kM3)),
              QByteArray("three\0bytes", 11));
    // The flags of the rows change during the saving itself, without another filling, and the
    // failed row keeps its old one.
    EXPECT_TRUE(t.m.Lista.Wiersz(0)->Pobrany);
    EXPECT_FALSE(t.m.Lista.Wiersz(1)->Pobrany);
    EXPECT_TRUE(t.m.Lista.Wiersz(2)->Pobrany);
    // The list on disk is sorted by name, although kM3 was saved before kM1.
    EXPECT_EQ(t.savedList(), kM1 + "\r\n" + kM3 + "\r\n");
    EXPECT_EQ(t.folder.read(QStringLiteral("dddlastpath.txt")), t.target().toUtf8() + "\r\n");
    // the waiting window: one step per row, shown once and hidden
    EXPECT_EQ(t.shown, 1);
    EXPECT_EQ(t.hidden, 1);
    EXPECT_EQ(t.progress.Opis(), QStringLiteral("Trwa pobieranie plików..."));
    EXPECT_FALSE(t.progress.AnulujWidoczny());
    EXPECT_TRUE(t.ui->messages().isEmpty());

    // the same file again: overwritten, one entry; the dialog starts in the last folder
    t.files[kM1] = "one, again";
    t.folderAnswers = {t.target()};
    EXPECT_EQ(t.m.Zapisz({0}), 1);
    EXPECT_EQ(t.folderStarts.last(), t.target());
    EXPECT_EQ(t.folder.read(QStringLiteral("cel/WA 1234_") + QString::fromLatin1(kM1)),
              QByteArray("one, again"));
    EXPECT_EQ(t.savedList(), kM1 + "\r\n" + kM3 + "\r\n");
    EXPECT_EQ(t.targetFiles().size(), 2); // no temporary file left behind

    // a new window reads the list back
    TDDD_MenedzerPlikowLogika again;
    // This object has none of the callbacks set. Reading the saved names needs only the program
    // folder.
    again.CzytajZapisane();
    EXPECT_EQ(again.Zapisane(), (QList<QByteArray>{kM1, kM3}));
}

TEST(ddd_manager_plikow, CancelledFolderChangesNothing)
{
    Manager t;
    t.names = {kM1};
    t.files = {{kM1, "one"}};
    t.m.Wypelnij();
    // Stored with a line end, which must not be part of the folder the dialog starts in.
    ASSERT_TRUE(t.folder.write(QStringLiteral("dddlastpath.txt"), "/earlier/\r\n"));
    // A cancelled dialog returns -1, which keeps it apart from 0, a saving in which no file
    // succeeded.
    EXPECT_EQ(t.m.Zapisz({0}), -1);
    EXPECT_EQ(t.folderStarts, QStringList{QStringLiteral("/earlier/")});
    EXPECT_EQ(t.folder.read(QStringLiteral("dddlastpath.txt")), QByteArray("/earlier/\r\n"));
    EXPECT_TRUE(t.fetched.isEmpty());
    EXPECT_FALSE(t.folder.exists(QStringLiteral("BazyXML/DDDZapisane.txt")));
    // The folder is asked for before the progress window opens, so cancelling never shows it.
    EXPECT_EQ(t.shown, 0);
}

TEST(ddd_manager_plikow, AHostileNameIsSkippedAndNothingLeavesTheFolder)
{
    Manager t;
    // Names with a path separator, a parent folder or a drive colon. Their third field is still M,
    // so they are listed like others, and it is the saving that has to refuse them.
    const QList<QByteArray> hostile
            = {"../101_x_M_20240105_0800.DDD", "101_x_M_20240105_0800/a.DDD",
               "101_x_M_20240105_0800\\a.DDD", "101_x_M_C:x.DDD"};
    t.names = hostile;
    t.names.append(kM2);
    // Every name has content to deliver, so a refused one cannot be mistaken for a failed fetch.
    for (const QByteArray &n : t.names)
        t.files[n] = "bytes";
    t.m.Wypelnij();
    ASSERT_EQ(t.m.Lista.Ilosc(), 5);
    // Two levels deep, so that a name starting with "../" would land in a/, which is looked at
    // below.
    const QString target = t.folder.file(QStringLiteral("a/b/"));
    ASSERT_TRUE(QDir().mkpath(target));
    t.folderAnswers = {target};
    EXPECT_EQ(t.m.Zapisz({0, 1, 2, 3, 4}), 1);
    // only the plain name was fetched
    EXPECT_EQ(t.fetched, QList<QByteArray>{kM2});
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("_") + QString::fromLatin1(kM2)});
    EXPECT_EQ(QDir(t.folder.file(QStringLiteral("a/")))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("b")});
    EXPECT_EQ(t.savedList(), kM2 + "\r\n");
    // A refused name is not dropped silently: each one is written to the trace.
    const QByteArray trace = t.folder.read(QStringLiteral("TraceDDD.txt"));
    for (const QByteArray &n : hostile)
        EXPECT_TRUE(trace.contains(n)) << n.constData();

    // Dots are refused only when they are the whole name, "." or "..". Inside a longer name they
    // are ordinary characters.
    for (const char *ok : {"a.DDD", "..a", "a..b"})
        EXPECT_TRUE(TDDD_MenedzerPlikowLogika::CzyZwyklaNazwa(ok)) << ok;
    // A line break is refused as well; the list of saved files holds one name per line and could
    // not store it.
    for (const char *bad : {"", ".", "..", "a/b", "a\\b", "C:a", "a\nb"})
        EXPECT_FALSE(TDDD_MenedzerPlikowLogika::CzyZwyklaNazwa(bad)) << bad;
    // A registration is not refused but changed: each slash or backslash becomes a hyphen, so the
    // file can still be saved.
    EXPECT_EQ(TDDD_MenedzerPlikowLogika::RejestracjaDoNazwy(QStringLiteral("A/B\\C")),
              QStringLiteral("A-B-C"));
}

TEST(ddd_manager_plikow, AFileThatCannotBeWrittenIsSkipped)
{
    Manager t;
    t.names = {kM1, kM2};
    t.files = {{kM1, "one"}, {kM2, "two"}};
    // Only vehicle 101 gets a registration, which fixes the first target name as "WA1_" and kM1,
    // the name the blocking folder below must have.
    t.registrations = {{101, QStringLiteral("WA1")}};
    t.m.Wypelnij();
    ASSERT_TRUE(QDir().mkpath(t.target()));
    // a folder stands where the first file would go
    ASSERT_TRUE(QDir().mkpath(t.target() + QStringLiteral("WA1_") + QString::fromLatin1(kM1)));
    t.folderAnswers = {t.target()};
    // The fetch of the first file succeeds and its writing fails. The saving goes on with the
    // second and counts only that one.
    EXPECT_EQ(t.m.Zapisz({0, 1}), 1);
    EXPECT_FALSE(t.m.Lista.Wiersz(0)->Pobrany);
    EXPECT_TRUE(t.m.Lista.Wiersz(1)->Pobrany);
    // A file enters the list only after it was written, so the failed one is offered as "Nie"
    // again next time.
    EXPECT_EQ(t.savedList(), kM2 + "\r\n");
    EXPECT_TRUE(t.folder.read(QStringLiteral("TraceDDD.txt")).contains("nie zapisano"));
}
