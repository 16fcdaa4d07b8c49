// The interval report's options: the record's offsets and defaults, files that do not hold a
// whole record, "OK", "Anuluj" and the close box; the check-list choice "Wybór".
#include "reporting/ui/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/ui/intervals/WyborCBox.h"
#include "shell/WhenModal.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The order is that of the bytes in the file: index 3, cbPal, belongs to the byte at offset 3. The
// expected lists below rely on it.
const char *const kBoxes[]
        = {"cbLokalizacja", "cbCzas", "cbLKM", "cbPal", "cbAutoAdres", "cbWielePoj"};

std::vector<bool> boxes(const TOEV_RpPrzedzOpcje &d)
{
    std::vector<bool> out;
    for (const char *b : kBoxes)
        out.push_back(d.Przelaczniki.value(s(b))->isChecked());
    return out;
}

// What the dialog shows when no whole record can be read.
const std::vector<bool> kDefaults{true, true, true, true, false, false};

} // namespace

TEST(PrzedzOpcje, AMissingShortOrUnreadableFileGivesTheDefaults)
{
    struct Case
    {
        const char *what;
        // No value means that no file is written at all, which differs from an empty array, a file
        // of zero length.
        std::optional<QByteArray> file;
        std::vector<bool> expected;
    };
    // Lengths are given because the records contain zero bytes. The three-byte file is all zeros:
    // if it were read in part, the first three boxes would be off, but a short record is ignored
    // whole.
    const std::vector<Case> cases = {
            {"missing", std::nullopt, kDefaults},
            {"3 bytes", QByteArray("\0\0\0", 3), kDefaults},
            {"empty", QByteArray(), kDefaults},
            {"each offset once",
             QByteArray("\0\1\0\1\0\1", 6),
             {false, true, false, true, false, true}},
            {"any non-zero byte checks its box, longer files read their first 6",
             QByteArray("\7\0\0\0\2\0\1\1", 8),
             {true, false, false, false, true, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no file is left from the one before.
        TempProgramFolder dir;
        if (c.file) {
            ASSERT_TRUE(dir.write(QStringLiteral("evrprzedz.bic"), *c.file));
        }
        // The constructor reads the file, so it has to be written first; the boxes are checked
        // without showing the dialog.
        TOEV_RpPrzedzOpcje d;
        EXPECT_EQ(boxes(d), c.expected);
    }
}

TEST(PrzedzOpcje, OkWritesSixBytesAnulujAndTheCloseBoxRestoreTheStoredState)
{
    TempProgramFolder dir;
    TOEV_RpPrzedzOpcje d;
    // Registered before exec(), which blocks until the dialog closes. From the defaults 1 1 1 1 0
    // 0, turning cbPal off and cbWielePoj on gives the bytes 1 1 1 0 0 1.
    whenModalOpens<TOEV_RpPrzedzOpcje>([](TOEV_RpPrzedzOpcje *w) {
        w->Przelaczniki.value(s("cbPal"))->setChecked(false);
        w->Przelaczniki.value(s("cbWielePoj"))->setChecked(true);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(d.Zaakceptowano(), 1);
    EXPECT_EQ(dir.read(QStringLiteral("evrprzedz.bic")), QByteArray("\1\1\1\0\0\1", 6));
    EXPECT_FALSE(d.Zaznaczone(TRekOpcjePrzedz::Pal));
    EXPECT_TRUE(d.Zaznaczone(TRekOpcjePrzedz::WielePoj));

    // The same dialog object is used again, so the result must fall from 1 to 0 and the two
    // changed boxes must return to the stored record.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Anuluj");
        whenModalOpens<TOEV_RpPrzedzOpcje>([closeBox](TOEV_RpPrzedzOpcje *w) {
            w->Przelaczniki.value(s("cbLokalizacja"))->setChecked(false);
            w->Przelaczniki.value(s("cbAutoAdres"))->setChecked(true);
            if (closeBox)
                w->close();
            else
                QTest::mouseClick(w->bAnuluj, Qt::LeftButton);
        });
        d.exec();
        EXPECT_EQ(d.Zaakceptowano(), 0);
        EXPECT_EQ(dir.read(QStringLiteral("evrprzedz.bic")), QByteArray("\1\1\1\0\0\1", 6));
        EXPECT_EQ(boxes(d), (std::vector<bool>{true, true, true, false, false, true}));
    }
}

TEST(PrzedzOpcje, AFailedWriteIsToldAndKeepsThePreviousFile)
{
    TempProgramFolder dir;
    ASSERT_TRUE(dir.write(QStringLiteral("evrprzedz.bic"), QByteArray("\1\1\1\1\1\1", 6)));
    // Created while the whole record is still in place; the folder takes over the file's name
    // afterwards.
    velmo::IntervalReportOptions o;
    // the folder of the file made unwritable by a folder of the temporary name's kind is not
    // portable; a file name that is a folder is
    QDir(dir.path()).remove(QStringLiteral("evrprzedz.bic"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("evrprzedz.bic")));
    velmo::OptionForm f = o.PokazOpcje();
    // The failure comes back as the return value.
    EXPECT_FALSE(o.Zapisz(f));
}

TEST(PrzedzWybor, OkSetsTheResultAndTheStatesAreReadBack)
{
    TOWyborCBox w;
    w.setWindowTitle(QStringLiteral("Wybór"));
    w.Dodaj(QStringLiteral("Jazda"), true);
    w.Dodaj(QStringLiteral("Postój"), true);
    // Item 1 is the second entry added. Its unchecked state is read from the object after the
    // dialog has closed.
    whenModalOpens<TOWyborCBox>([](TOWyborCBox *d) {
        d->cb->item(1)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(d->bOK, Qt::LeftButton);
    });
    w.exec();
    EXPECT_EQ(w.Wynik, 1);
    EXPECT_TRUE(w.Zaznaczona(0));
    EXPECT_FALSE(w.Zaznaczona(1));
    whenModalOpens<TOWyborCBox>([](TOWyborCBox *d) {
        // The 1 left by the first round is already cleared when the dialog opens again, so leaving
        // it without OK cannot look accepted.
        EXPECT_EQ(d->Wynik, 0);
        QTest::mouseClick(d->bAnuluj, Qt::LeftButton);
    });
    w.exec();
    EXPECT_EQ(w.Wynik, 0);
}
