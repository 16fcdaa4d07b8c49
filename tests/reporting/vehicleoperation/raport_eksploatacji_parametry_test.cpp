// The operation report's parameter file KonfR2.bic: the offsets of every field, the defaults, the
// rules after a read (fixed columns hidden, bits 0 and 15 watched), a short file, the unused bytes
// carried through, and a failed write leaving the earlier file.
#include "reporting/vehicleoperation/RaportEksploatacjiParametry.h"

#include "reporting/trips/RPPostojowOpcje.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

using velmo::test::TempProgramFolder;

// Builds a zero-filled file image of exactly kRozmiar bytes; a test then sets only the bytes it
// cares about, so whatever else shows up after a read was put there by the read.
QByteArray obraz()
{
    QByteArray b(TRekParametryAnalizy::kRozmiar, '\0');
    return b;
}
// Stores the value as four little-endian bytes regardless of the host's byte order. The offset is
// not checked, so offset + 4 must stay within the array.
void i32(QByteArray &b, int offset, std::int32_t v)
{
    qToLittleEndian(v, b.data() + offset);
}
// Reads back what the writing overload stores, used on the saved file to check raw bytes without
// going through the record.
std::int32_t i32(const QByteArray &b, int offset)
{
    return qFromLittleEndian<std::int32_t>(b.constData() + offset);
}

TEST(OperationReportParameters, FieldsAtTheirOffsets)
{
    TempProgramFolder dir;
    QByteArray b = obraz();
    // The 72 widths take four bytes each, 0 to 287, so the one-byte column flags start at 288 and
    // column k sits at 288 + k - 1. The distinct values 100 to 171 expose a shifted or swapped
    // width.
    for (int k = 0; k < 72; ++k)
        i32(b, 4 * k, 100 + k);
    b[288 + 1] = 1;  // column 2
    b[288 + 23] = 1; // column 24
    i32(b, 360, 0x6);
    i32(b, 364, 0x5);
    b[368] = 1;
    b[369] = 1;
    b[372] = 0;
    i32(b, 376, 110);
    i32(b, 380, 45);
    // A nonzero stay, so that the 0 expected after the read cannot simply come from the file.
    i32(b, 384, 30);
    b[392] = 1;
    // Differs on purpose from the 1 saved in the trips options below, which shows which of the two
    // sources wins.
    i32(b, 396, 3);
    b[400] = 1;
    b[401] = 1;
    b[500] = 'x'; // not used by the report
    ASSERT_TRUE(dir.write(QStringLiteral("KonfR2.bic"), b));
    // Must be saved before Wczytaj, which takes the distance source from these options.
    TRekOpcjeRPPrzejazdow trips;
    trips.ZrodloDystansu = 1;
    ASSERT_TRUE(trips.Zapisz());

    TRekParametryAnalizy p;
    ASSERT_TRUE(p.Wczytaj());
    EXPECT_EQ(p.Szerokosci[0], 100);
    EXPECT_EQ(p.Szerokosci[71], 171);
    EXPECT_TRUE(p.KolumnaWidoczna(2));
    EXPECT_TRUE(p.KolumnaWidoczna(24));
    EXPECT_FALSE(p.KolumnaWidoczna(1));
    EXPECT_EQ(p.MaskaWejsc, 0x6u | 1u | (1u << 15)) << "bits 0 and 15 set after a read";
    EXPECT_EQ(p.MaskaWyjsc, 0x5u);
    EXPECT_EQ(p.InfoObszar, 1);
    EXPECT_EQ(p.InfoKierowca, 1);
    EXPECT_EQ(p.AnalizaPredkosci, 0);
    EXPECT_EQ(p.LimitPredkosci, 110);
    EXPECT_EQ(p.MinCzasPrzekroczenia, 45);
    EXPECT_EQ(p.MinCzasPostoju, 0) << "the minimum stay is always 0 after a read";
    // Bytes 388 to 391 are zero in the image, so these ones are set by the read itself.
    EXPECT_EQ(p.Flagi388, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(p.InfoAdres, 1);
    EXPECT_EQ(p.ZrodloDystansu, 1) << "the distance source comes from the trips report";
    EXPECT_EQ(p.OkresyZaawansowane, 1);
    EXPECT_EQ(p.TylkoAlarmy, 1);

    ASSERT_TRUE(p.Zapisz());
    const QByteArray w = dir.read(QStringLiteral("KonfR2.bic"));
    ASSERT_EQ(w.size(), 636);
    EXPECT_EQ(w[500], 'x') << "unused bytes are carried through";
    // 0x6 from the file plus bit 0 and bit 15: 0x6 | 0x1 | 0x8000 = 0x8007. The corrected values
    // are saved, not the ones read.
    EXPECT_EQ(i32(w, 360), std::int32_t(0x8007));
    EXPECT_EQ(i32(w, 384), 0);
    EXPECT_EQ(w.mid(388, 4), QByteArray(4, '\1'));
    EXPECT_EQ(i32(w, 396), 1);
    EXPECT_EQ(i32(w, 4 * 71), 171);
}

TEST(OperationReportParameters, ColumnFlagsAfterARead)
{
    struct Przypadek
    {
        const char *nazwa;
        char flaga;
        std::vector<int> widoczne;
    };
    const std::vector<int> fixed = {4,  21, 23, 25, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 47,
                                    48, 49, 57, 58, 59, 60, 61, 62, 63, 64, 69, 70, 71, 72};
    // The complement of the fixed list: 72 - 29 leaves 43 columns that keep their flag from the
    // file.
    std::vector<int> all;
    for (int k = 1; k <= 72; ++k)
        if (std::find(fixed.begin(), fixed.end(), k) == fixed.end())
            all.push_back(k);
    // All flags set shows that the read clears just the fixed columns; none set shows that it
    // switches no column on.
    for (const Przypadek &c : {Przypadek{"every flag set", 1, all}, Przypadek{"none set", 0, {}}}) {
        TempProgramFolder dir;
        QByteArray b = obraz();
        for (int k = 0; k < 72; ++k)
            b[288 + k] = c.flaga;
        ASSERT_TRUE(dir.write(QStringLiteral("KonfR2.bic"), b));
        TRekParametryAnalizy p;
        ASSERT_TRUE(p.Wczytaj());
        std::vector<int> shown;
        for (int k = 1; k <= 72; ++k)
            if (p.KolumnaWidoczna(k))
                shown.push_back(k);
        EXPECT_EQ(shown, c.widoczne) << c.nazwa;
    }
}

TEST(OperationReportParameters, DefaultsForAMissingOrShortFileAndBeforeEveryRead)
{
    TempProgramFolder dir;
    // The null array stands for no file and has to come first, because both passes share one
    // folder. The second content is one byte short of the 636 needed, and its ones would show up
    // in the fields if a short file were partly used.
    for (const QByteArray &content : {QByteArray(), QByteArray(635, '\1')}) {
        if (!content.isNull()) {
            ASSERT_TRUE(dir.write(QStringLiteral("KonfR2.bic"), content));
        }
        TRekParametryAnalizy p;
        p.LimitPredkosci = 7;
        p.TylkoAlarmy = 1;
        EXPECT_FALSE(p.Wczytaj());
        std::vector<int> shown;
        for (int k = 1; k <= 72; ++k)
            if (p.KolumnaWidoczna(k))
                shown.push_back(k);
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                           19, 20, 22}));
        EXPECT_EQ(p.Szerokosci[5], 80);
        EXPECT_EQ(p.MaskaWejsc, 0xFFFFu);
        EXPECT_EQ(p.MaskaWyjsc, 0u);
        EXPECT_EQ(p.AnalizaPredkosci, 1);
        EXPECT_EQ(p.LimitPredkosci, 90);
        EXPECT_EQ(p.MinCzasPrzekroczenia, 90);
        EXPECT_EQ(p.TylkoAlarmy, 0) << "defaults replace what the record held before";
        EXPECT_EQ(p.InfoAdres, 0);
        EXPECT_EQ(p.InfoObszar, 0);
        EXPECT_EQ(p.ZrodloDystansu, 2);
    }
}

TEST(OperationReportParameters, AFailedWriteIsReportedAndLeavesNoFile)
{
    TempProgramFolder dir;
    ASSERT_TRUE(dir.write(QStringLiteral("plik"), "x"));
    // the program folder under a plain file: nothing can be created there, whatever the rights
    const QByteArray saved = qgetenv("VELMO_DIR");
    // The variable belongs to the whole process, so both results are taken while it points below
    // the plain file, and it is restored before the checks.
    qputenv("VELMO_DIR", (dir.path() + QStringLiteral("plik/")).toLocal8Bit());
    TRekParametryAnalizy p;
    p.UstawDomyslne();
    const bool ok = p.Zapisz();
    const bool exists = QFile::exists(TRekParametryAnalizy::Plik());
    qputenv("VELMO_DIR", saved);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(exists);
    EXPECT_EQ(dir.read(QStringLiteral("plik")), QByteArray("x"));
}

} // namespace
