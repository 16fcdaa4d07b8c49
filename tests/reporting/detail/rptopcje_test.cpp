// The telemetry window's map cooperation options in "RTM.bic": what each file gives, the record
// written, "Anuluj" rewriting the unchanged record, and the double-click option reported only
// when it changed.
#include "reporting/detail/RPTOpcje.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QByteArray plik(const velmo::test::TempProgramFolder &f)
{
    QFile p(f.path() + QStringLiteral("RTM.bic"));
    return p.open(QIODevice::ReadOnly) ? p.readAll() : QByteArray("missing");
}

void zapisz(const velmo::test::TempProgramFolder &f, const QByteArray &b)
{
    QFile p(f.path() + QStringLiteral("RTM.bic"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write(b);
}

} // namespace

TEST(OpcjeRTM, WhatEachFileGives)
{
    struct Przypadek
    {
        const char *opis;
        std::optional<QByteArray> zawartosc;
        QByteArray opcje; // the six options as 0 / 1
    };
    const Przypadek przypadki[] = {
            {"missing", std::nullopt, QByteArray("\1\1\1\1\1\1", 6)},
            {"empty", QByteArray(), QByteArray("\1\1\1\1\1\1", 6)},
            {"short", QByteArray("\0\0\0\0\0", 5), QByteArray("\1\1\1\1\1\1", 6)},
            {"a record", QByteArray("\1\0\1\0\0\1", 6), QByteArray("\1\0\1\0\0\1", 6)},
            {"all off", QByteArray(6, '\0'), QByteArray(6, '\0')},
            {"any other byte is on", QByteArray("\2\0\xff\0\0\0", 6),
             QByteArray("\1\0\1\0\0\0", 6)},
    };
    for (const Przypadek &p : przypadki) {
        velmo::test::TempProgramFolder f;
        if (p.zawartosc)
            zapisz(f, *p.zawartosc);
        TRekOpcjeRTM o;
        o.ustawPrzelacznik(TRekOpcjeRTM::Ikony, false); // what was in memory does not survive
        o.Wczytaj();
        QByteArray jest;
        for (int i = 0; i < 6; ++i)
            jest += char(o.przelacznik(i) ? 1 : 0);
        EXPECT_EQ(jest.toHex(), p.opcje.toHex()) << p.opis;
    }
    // a folder in place of the file reads as missing
    velmo::test::TempProgramFolder f;
    ASSERT_TRUE(QDir().mkpath(f.path() + QStringLiteral("RTM.bic")));
    TRekOpcjeRTM o;
    o.Wczytaj();
    EXPECT_TRUE(o.przelacznik(TRekOpcjeRTM::DwuklikIkona));
}

TEST(OpcjeRTM, ClosingTheDialogRewritesTheFileAndReportsADoubleClickChange)
{
    velmo::test::TempProgramFolder f;
    velmo::test::ScopedScriptedUi ui;
    TRekOpcjeRTM o;
    o.Wczytaj();
    // "Anuluj": the unchanged record written, nothing to tell the window
    EXPECT_EQ(ZamknijOpcjeRTM(o, std::nullopt), std::nullopt);
    EXPECT_EQ(plik(f), QByteArray("\1\1\1\1\1\1", 6));

    // "Ok" with the arrows off: written, the double click unchanged
    TRekOpcjeRTM d = o;
    d.ustawPrzelacznik(TRekOpcjeRTM::StrzalkiKierunku, false);
    EXPECT_EQ(ZamknijOpcjeRTM(o, d), std::nullopt);
    EXPECT_EQ(plik(f), QByteArray("\1\1\1\0\1\1", 6));

    // the double click to "maximise the map": the animation box goes off at once
    d.ustawPrzelacznik(TRekOpcjeRTM::DwuklikIkona, false);
    EXPECT_EQ(ZamknijOpcjeRTM(o, d), std::optional<bool>(false));
    EXPECT_EQ(plik(f), QByteArray("\1\1\1\0\1\0", 6));
    d.ustawPrzelacznik(TRekOpcjeRTM::DwuklikIkona, true);
    EXPECT_EQ(ZamknijOpcjeRTM(o, d), std::optional<bool>(true));
    EXPECT_EQ((*ui).callsOf(QStringLiteral("beep")).size(), 0);

    // a file that cannot be written: a beep, the options kept in memory
    QFile::remove(f.path() + QStringLiteral("RTM.bic"));
    ASSERT_TRUE(QDir().mkpath(f.path() + QStringLiteral("RTM.bic/x")));
    d.ustawPrzelacznik(TRekOpcjeRTM::Ikony, false);
    ZamknijOpcjeRTM(o, d);
    EXPECT_EQ((*ui).callsOf(QStringLiteral("beep")).size(), 1);
    EXPECT_FALSE(o.przelacznik(TRekOpcjeRTM::Ikony));
}
