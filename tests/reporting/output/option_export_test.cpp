// The report options copied into the exported option table for the periodic reports.
#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "reporting/areavisits/EV_RpOdwiedzinObs_Opcje.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"
#include "reporting/statistics/EV_RStat_Opcje.h"
#include "reporting/trips/EV_Przej_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpcjeExpImp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace K = OpcjeExpImp_Konwersja;
using velmo::test::TempProgramFolder;

namespace {

// A program folder with its table folder, and the login's client number.
class OptionExport : public ::testing::Test
{
protected:
    // The table folder has to exist before a table saves into it. The client number is a global
    // that the export functions take as the owner of the sets they write, which is why the tests
    // look them up under 4711.
    void SetUp() override
    {
        tables = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(tables);
        glowny::NumerKlienta = 4711;
    }
    // The number is global to the process, so it goes back to 0 for the tests that follow.
    void TearDown() override { glowny::NumerKlienta = 0; }

    // Gives the lengths of the non-empty texts in index order. Empty ones are skipped, so the
    // result does not say at which index a text stands; tests that need this check S directly.
    std::vector<int> lengths(const TRekBXML_OpcjeExpImp &z) const
    {
        std::vector<int> v;
        for (const QString &t : z.S)
            if (!t.isEmpty())
                v.push_back(static_cast<int>(t.size()));
        return v;
    }

    TempProgramFolder dir;
    QString tables;
};

} // namespace

// A text holds 32 bytes as 64 hex characters, and the last one holds the rest. The operation
// report's 108 bytes are 3 * 32 + 12, hence three texts of 64 and one of 24.
TEST_F(OptionExport, RecordsBecomeHexTextsOf64Characters)
{
    TOBXML_OpcjeExpImp t(nullptr, tables);
    TRekOpcjeROgol ogol;
    EV_ROgol_Opcje::OpcjeDomyslne(ogol);
    TRekOpcjePrzej przej;
    EV_Przej_Opcje::OpcjeDomyslne(przej);
    TRekOpcjeRTar tar;
    EV_RTar_Opcje::OpcjeDomyslne(tar);
    K::ZapiszOpcjeROgol(ogol, t);
    K::ZapiszOpcjePrzej(przej, t);
    K::ZapiszOpcjeCzasPracy(tar, t);
    const struct
    {
        const char *set;
        std::vector<int> lengths;
    } cases[] = {{"EVROgolOpcje", {64, 64, 64, 24}},
                 {"EVRPrzejOpcje", {64, 64, 24}},
                 {"EVRCzasPracyOpcje", {48}}};
    for (const auto &c : cases) {
        const TRekBXML_OpcjeExpImp *z = t.ZnajdzOpcje(QString::fromLatin1(c.set), 4711);
        ASSERT_NE(z, nullptr) << c.set;
        // Records start at S[1]; S[0] stays empty.
        EXPECT_TRUE(z->S[0].isEmpty());
        EXPECT_EQ(lengths(*z), c.lengths) << c.set;
    }
    // upper-case pairs in record order: the switch bytes, the odometer source 2
    const TRekBXML_OpcjeExpImp *z = t.ZnajdzOpcje(QStringLiteral("EVRCzasPracyOpcje"), 4711);
    // Eight characters are four bytes, so the fourth group is bytes 12 to 15: 0F000000, lowest
    // byte first, is 15.
    EXPECT_EQ(z->S[1], QStringLiteral("00010000"
                                      "00000000"
                                      "01010100"
                                      "0F000000"
                                      "00000001"
                                      "01000000"));
    const TRekBXML_OpcjeExpImp *p = t.ZnajdzOpcje(QStringLiteral("EVRPrzejOpcje"), 4711);
    // S[2] begins at byte 32, and two characters make a byte: character 8 is byte 36, and
    // character 48 is byte 56. F4 01 there is 0x01F4, which is 500.
    EXPECT_EQ(p->S[2].mid(8, 8), QStringLiteral("02000000"));  // bytes 36..39
    EXPECT_EQ(p->S[2].mid(48, 8), QStringLiteral("F4010000")); // 500 at 56
}

TEST_F(OptionExport, ReadingBackFillsTheRecordAndTakesBadDigitsAsZero)
{
    TRekBXML_OpcjeExpImp z;
    TRekOpcjeROgol r;
    EV_ROgol_Opcje::OpcjeDomyslne(r);
    // A negative number fills all four bytes (C0 1D FE FF), so a lost sign or byte would show in
    // the comparison of the whole record.
    r.ustawLiczbe(TRekOpcjeROgol::KosztPaliwa, -123456);
    r.ustawPrzelacznik(TRekOpcjeROgol::BrakiLKMBrakWysw, true);
    K::ZapiszRekord(r.obraz().data(), TRekOpcjeROgol::kRozmiar, z);
    std::array<std::uint8_t, 108> back{};
    ASSERT_TRUE(K::OdczytajRekord(back.data(), 108, z));
    EXPECT_EQ(back, r.obraz());

    // lower case reads too; a pair that is no hex digits gives 0; a short text leaves the rest of
    // its 32 bytes 0; a missing text gives 32 zero bytes
    z.S[1] = QStringLiteral("ff0AzZ1");
    z.S[2].clear();
    z.S[3] = QStringLiteral("7F");
    // 70 bytes take three texts: bytes 0 to 31 from S[1], 32 to 63 from the empty S[2] and the
    // last six from S[3]. The fill with 0xAA proves that the zeros below were written and not just
    // left there.
    std::array<std::uint8_t, 70> out;
    out.fill(0xAA);
    ASSERT_TRUE(K::OdczytajRekord(out.data(), 70, z));
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0x0A);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 0); // "1" alone is no pair
    EXPECT_EQ(out[40], 0);
    EXPECT_EQ(out[64], 0x7F);
    EXPECT_EQ(out[69], 0);

    // all texts empty: an all-zero record, and true; more than the 100 texts hold: false
    TRekBXML_OpcjeExpImp empty;
    // The limit is 100 texts of 32 bytes, 3200 in all. Since empty texts give zeros and true, the
    // result does not tell a caller whether a record was ever stored.
    std::vector<std::uint8_t> big(3201, 0xAA);
    EXPECT_TRUE(K::OdczytajRekord(big.data(), 3200, empty));
    EXPECT_EQ(big[3199], 0);
    EXPECT_FALSE(K::OdczytajRekord(big.data(), 3201, empty));
}

TEST_F(OptionExport, ALongerEarlierRecordLeavesNoTextAndZerosAreWritten)
{
    TOBXML_OpcjeExpImp t(nullptr, tables);
    TRekOpcjeROgol ogol;
    EV_ROgol_Opcje::OpcjeDomyslne(ogol);
    // A reference to the set inside the table: the later export under the same name and owner
    // writes into this entry, so z shows its result.
    TRekBXML_OpcjeExpImp &z = *t.ZnajdzLubDodaj(QStringLiteral("EVRCzasPracyOpcje"), 4711);
    // Left-over texts at both ends of the array, outside the four that the record needs. They
    // would show up as lengths of 5 if the write did not clear the whole array first.
    z.S[0] = QStringLiteral("stary");
    z.S[100] = QStringLiteral("stary");
    K::ZapiszRekord(ogol.obraz().data(), 108, z);
    ASSERT_EQ(lengths(z), std::vector<int>({64, 64, 64, 24}));

    // This record needs one text of 48 characters where the set now holds four, so S[2] to S[4]
    // have to be emptied. Its zero bytes still give the text "000...", which differs from no text
    // at all.
    TRekOpcjeRTar zeros; // every byte 0
    K::ZapiszOpcjeCzasPracy(zeros, t);
    EXPECT_EQ(lengths(z), std::vector<int>({48}));
    EXPECT_EQ(z.S[1], QString(48, u'0'));

    // texts of zeros are not empty, so the table's file holds them
    ASSERT_TRUE(t.Zapisz());
    // A second table object reads the file, so the checks cannot be met by what t still has in
    // memory.
    TOBXML_OpcjeExpImp loaded(nullptr, tables);
    ASSERT_TRUE(loaded.Wczytaj());
    const TRekBXML_OpcjeExpImp *back
            = loaded.ZnajdzOpcje(QStringLiteral("EVRCzasPracyOpcje"), 4711);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->S[1], QString(48, u'0'));
    EXPECT_TRUE(back->S[2].isEmpty());
}

TEST_F(OptionExport, ColumnChoicesAndIntegerListsKeepTheirCountInI000)
{
    TOBXML_OpcjeExpImp t(nullptr, tables);
    velmo::ColumnChoice c;
    for (int i = 0; i < 7; ++i)
        c.DodajKolumne(QStringLiteral("k%1").arg(i));
    // Columns 0, 2 and 5 are chosen, so I[0] gets the count 3 and I[1] to I[3] the column numbers
    // in ascending order.
    for (int i = 0; i < 7; ++i)
        c.Ustaw(i, i == 0 || i == 2 || i == 5);
    TRekBXML_OpcjeExpImp &z = *t.ZnajdzLubDodaj(QStringLiteral("OpcjeEVStat_Kolumny"), 4711);
    // A value far behind the list, to show that the whole array is cleared and not only the slots
    // in use.
    z.I[50] = 99; // zeroed first
    K::ZapiszKolumnyWyboru(c, t, QStringLiteral("OpcjeEVStat_Kolumny"));
    EXPECT_EQ(z.I[0], 3);
    EXPECT_EQ(z.I[1], 0);
    EXPECT_EQ(z.I[2], 2);
    EXPECT_EQ(z.I[3], 5);
    EXPECT_EQ(z.I[50], 0);

    const std::int32_t values[] = {4, 0, -1, 7};
    // The four values follow their count unchanged, 0 and -1 included. A reader needs the count,
    // because an unused slot is 0 as well.
    K::ZapiszTabliceLiczb(values, 4, QStringLiteral("OpcjeEVStat_KolejKol"), t);
    const TRekBXML_OpcjeExpImp *l = t.ZnajdzOpcje(QStringLiteral("OpcjeEVStat_KolejKol"), 4711);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>(l->I.begin(), l->I.begin() + 6),
              std::vector<std::int32_t>({4, 4, 0, -1, 7, 0}));

    // index 0 is not written to the file and reads back as 0, the same value
    ASSERT_TRUE(t.Zapisz());
    TOBXML_OpcjeExpImp loaded(nullptr, tables);
    ASSERT_TRUE(loaded.Wczytaj());
    // Column 0 stands in I[1] as the value 0, the one that the file leaves out; the count of 3
    // still makes it part of the list.
    const TRekBXML_OpcjeExpImp *back
            = loaded.ZnajdzOpcje(QStringLiteral("OpcjeEVStat_Kolumny"), 4711);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>(back->I.begin(), back->I.begin() + 4),
              std::vector<std::int32_t>({3, 0, 2, 5}));
}

// Unlike the records and lists, the statistics export sets its own slot and must not clear the
// set, which may hold values of others.
TEST_F(OptionExport, SingleSlotsLeaveTheOthersAlone)
{
    TOBXML_OpcjeExpImp t(nullptr, tables);
    TRekBXML_OpcjeExpImp &stat = *t.ZnajdzLubDodaj(QStringLiteral("EVStatOpcje"), 4711);
    // Marks in a number and a text that the export does not own; both have to survive it.
    stat.I[2] = 33;
    stat.S[5] = QStringLiteral("zostaje");
    velmo::StatisticsReportOptions so;
    velmo::OptionForm f = so.PokazOpcje();
    f.teksty[QStringLiteral("ePRC")] = QStringLiteral("64");
    // The form's 64 first has to be saved into the options object, because the export reads that
    // object and not the form.
    ASSERT_TRUE(so.Zapisz(f));
    K::ZapiszOpcjeStat(so, t);
    EXPECT_EQ(stat.I[1], 64);
    EXPECT_EQ(stat.I[2], 33);
    EXPECT_EQ(stat.S[5], QStringLiteral("zostaje"));

    // Two four-byte numbers, lowest byte first: 0x2D is 45 and goes to I[1], and the 1 goes to
    // I[2]. The file is written before the options object is made.
    dir.write(QStringLiteral("evrpodwobs.bic"), QByteArray("\x2D\x00\x00\x00\x01\x00\x00\x00", 8));
    velmo::AreaVisitReportOptions ao;
    K::ZapiszOpcjeOdwObs(ao, t);
    const TRekBXML_OpcjeExpImp *odw = t.ZnajdzOpcje(QStringLiteral("EVOdwObsOpcje"), 4711);
    EXPECT_EQ(odw->I[1], 45);
    EXPECT_EQ(odw->I[2], 1);

    velmo::OptionForm plany;
    // The order switch is off, and the checked rbBrakKolej puts no 1 of its own into I[1] or I[2];
    // cbTylkoNiewykonane is the 1 in I[3].
    plany.przelaczniki[QStringLiteral("rbKolejnosc")] = false;
    plany.przelaczniki[QStringLiteral("rbBrakKolej")] = true;
    plany.przelaczniki[QStringLiteral("cbTylkoNiewykonane")] = true;
    K::ZapiszOpcjePlanyTras(plany, t);
    const TRekBXML_OpcjeExpImp *pt = t.ZnajdzOpcje(QStringLiteral("EVRpPlanyTras"), 4711);
    EXPECT_EQ(std::vector<std::int32_t>(pt->I.begin(), pt->I.begin() + 4),
              std::vector<std::int32_t>({0, 0, 0, 1}));

    TRekOpcjeZaaw zaaw;
    zaaw.UstawDomyslne();
    zaaw.setEkspPDF1Poz(true);
    zaaw.setEkspPDF1IloscInfo(175);
    zaaw.setMarginesPion(12);
    K::ZapiszOpcjePDF(zaaw, t);
    // The fields set above are compared with fixed numbers, the others with what the record itself
    // returns, so a changed default does not break the test. I[0] and I[7] stay 0.
    const TRekBXML_OpcjeExpImp *pdf = t.ZnajdzOpcje(QStringLiteral("OpcjePDF1"), 4711);
    EXPECT_EQ(std::vector<std::int32_t>(pdf->I.begin(), pdf->I.begin() + 8),
              std::vector<std::int32_t>({0, 1, 175, zaaw.EkspPDF1DrukTyt() ? 1 : 0,
                                         zaaw.EkspPDF1Monochrom() ? 1 : 0, zaaw.MarginesPoz(), 12,
                                         0}));
}

TEST_F(OptionExport, TheOperationReportExportAndImport)
{
    TOBXML_OpcjeExpImp t(nullptr, tables);
    TRekOpcjeROgol r;
    EV_ROgol_Opcje::OpcjeDomyslne(r);
    r.ustawLiczbe(TRekOpcjeROgol::JazdaProg1, 95);
    velmo::ColumnChoice c;
    c.DodajKolumne(QStringLiteral("a"));
    c.DodajKolumne(QStringLiteral("b"));
    // Column "a" is switched off and "b" left as added, so the exported choice is a count of 1 and
    // the column number 1.
    c.Ustaw(0, false);
    velmo::ColumnOrder details(velmo::OperationReportColumnOrders::Szczegoly());
    // The order has to be prepared before a column is moved. Moving column 0 to place 3 makes the
    // start 1, 2, 3, 0, which is checked below from I[1] on.
    details.PrzygotujKolejnosc();
    details.PrzesunKolumne(0, 3);
    // Only the first of the five orders is given. For a null the export writes the default order
    // of that grid, so all five sets exist afterwards.
    K::EksportujRaportOgolny(r, c, {&details, nullptr, nullptr, nullptr, nullptr}, t);

    const struct
    {
        const char *set;
        int n;
    } orders[] = {{"OpcjeEVOgol_KolejKolXX", 21},
                  {"OpcjeEVOgol_KolejKolPO", 23},
                  {"OpcjeEVOgol_KolejKolPS", 20},
                  {"OpcjeEVOgol_KolejKolPK", 17},
                  {"OpcjeEVOgol_KolejKolPD", 44}};
    // A set holds the count n in I[0] and the columns in I[1] to I[n], so I[n + 1] is the first
    // slot that must be 0.
    for (const auto &o : orders) {
        const TRekBXML_OpcjeExpImp *z = t.ZnajdzOpcje(QString::fromLatin1(o.set), 4711);
        ASSERT_NE(z, nullptr) << o.set;
        EXPECT_EQ(z->I[0], o.n) << o.set;
        EXPECT_EQ(z->I[static_cast<size_t>(o.n) + 1], 0) << o.set;
    }
    const TRekBXML_OpcjeExpImp *xx = t.ZnajdzOpcje(QStringLiteral("OpcjeEVOgol_KolejKolXX"), 4711);
    EXPECT_EQ(std::vector<std::int32_t>(xx->I.begin() + 1, xx->I.begin() + 5),
              std::vector<std::int32_t>({1, 2, 3, 0}));
    const TRekBXML_OpcjeExpImp *po = t.ZnajdzOpcje(QStringLiteral("OpcjeEVOgol_KolejKolPO"), 4711);
    EXPECT_EQ(po->I[11], 21); // the default order read for the grid the window did not give
    const TRekBXML_OpcjeExpImp *kol = t.ZnajdzOpcje(QStringLiteral("OpcjeEVOgol_Kolumny"), 4711);
    EXPECT_EQ(kol->I[0], 1);
    EXPECT_EQ(kol->I[1], 1);

    // through the table's file and back into a record of the owner
    ASSERT_TRUE(t.Zapisz());
    TOBXML_OpcjeExpImp loaded(nullptr, tables);
    ASSERT_TRUE(loaded.Wczytaj());
    TRekOpcjeROgol back;
    // The import names the owner itself and does not depend on the global client number.
    ASSERT_TRUE(K::ImportujOpcjeROgol(back, loaded, 4711));
    EXPECT_EQ(back, r);
    // no set of that owner: the record stays as it was
    TRekOpcjeROgol untouched;
    // The 7 shows that a failed import neither clears the record nor fills in defaults; the caller
    // keeps what it had and learns of the failure by the false.
    untouched.ustawLiczbe(TRekOpcjeROgol::JazdaProg1, 7);
    EXPECT_FALSE(K::ImportujOpcjeROgol(untouched, loaded, 4712));
    EXPECT_EQ(untouched.liczba(TRekOpcjeROgol::JazdaProg1), 7);
    EXPECT_EQ(untouched.liczba(TRekOpcjeROgol::KosztPaliwa), 0);
}
