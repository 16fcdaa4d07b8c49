// Feature switches: the gate, the rights bits, ParamsFunc.cfg, the dialog's lists, templates and
// the rights-set mode of a sub-account.
#include "core/TextLines.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using velmo::FeatureSwitches;
using velmo::test::TempProgramFolder;

namespace {

// A gate with its rights and folder under the test's control.
struct Gate
{
    // Creates the database folder and wires the three callbacks the switches ask. The lambdas hold
    // this and the folder by reference, so a Gate must not be copied or moved and must not outlive
    // its folder.
    explicit Gate(const TempProgramFolder &dir)
    {
        QDir().mkpath(dir.file(QStringLiteral("BazyXML/demo")));
        f.zestawLogowania = [this] {
            return rights;
        };
        f.katalogBaz = [&dir] {
            return dir.file(QStringLiteral("BazyXML/demo/"));
        };
        f.poLogowaniu = [this] {
            return loggedIn;
        };
    }
    FeatureSwitches f;
    // Four words of 32 bits, one bit per feature number; -1 has every bit set, so by default the
    // login grants everything.
    FeatureSwitches::Zestaw rights{-1, -1, -1, -1};
    // While this is false, a Wczytaj that finds no file leaves the disk untouched; the file test
    // sets it to true to get the file written.
    bool loggedIn = false;
};

// Probes from -5 to 139, past both ends of the 128 bits, so numbers outside the set are shown to
// answer no as well.
std::vector<int> gateOn(const FeatureSwitches &f)
{
    std::vector<int> on;
    for (int n = -5; n < 140; ++n) {
        if (f.CzyFunkcjaAktywna(n))
            on.push_back(n);
    }
    return on;
}

// Both ends of a pair are included: {30, 31} gives 30 and 31, and {36, 36} gives the single number
// 36.
std::vector<int> range(std::initializer_list<std::pair<int, int>> parts)
{
    std::vector<int> v;
    for (auto [a, b] : parts)
        for (int i = a; i <= b; ++i)
            v.push_back(i);
    return v;
}

} // namespace

TEST(FeatureSwitches, RightAfterStartTheBitsAloneDecide)
{
    TempProgramFolder dir;
    Gate g(dir);
    g.f.Wczytaj(); // no file and no login: nothing is written
    EXPECT_FALSE(QFile::exists(g.f.SciezkaPliku()));
    EXPECT_TRUE(g.f.CzyFunkcjaAktywna(12));
    for (int n : {29, 0, 7, 91})
        EXPECT_FALSE(g.f.CzyFunkcjaAktywna(n)) << n;
    // With every right granted, 29, 32 to 35, 67, 69 and 90 are still absent. The ranges hold 6 +
    // 18 + 2 + 1 + 16 + 1 + 9 = 53 numbers, the same count the dialog's lists must show.
    EXPECT_EQ(gateOn(g.f),
              range({{1, 6}, {11, 28}, {30, 31}, {36, 36}, {51, 66}, {68, 68}, {81, 89}}));
}

TEST(FeatureSwitches, RightsWordsTurnWholeRangesOff)
{
    TempProgramFolder dir;
    Gate g(dir);
    // Word 0 carries numbers 0 to 31, so clearing it drops 1-6, 11-28 and 30-31 and leaves the
    // rest alone.
    g.rights = {0, -1, -1, -1};
    EXPECT_EQ(gateOn(g.f), range({{36, 36}, {51, 66}, {68, 68}, {81, 89}}));
    // Word 2 carries 64 to 95. The range 51-66 is therefore cut at 63, and 68 and 81-89 vanish.
    g.rights = {-1, -1, 0, -1};
    EXPECT_EQ(gateOn(g.f), range({{1, 6}, {11, 28}, {30, 31}, {36, 36}, {51, 63}}));
    // bit n of the set: a set bit of a never-allowed number still answers no
    FeatureSwitches::Zestaw z{0, 0, 0, 0};
    for (int n : {29, 32, 33, 34, 35, 67, 69, 90}) {
        FeatureSwitches::UstawBitZestawu(z, n, true);
        EXPECT_FALSE(FeatureSwitches::PrawoWZestawie(z, n)) << n;
    }
    FeatureSwitches::UstawBitZestawu(z, 13, true);
    FeatureSwitches::UstawBitZestawu(z, 95, true);
    EXPECT_TRUE(FeatureSwitches::PrawoWZestawie(z, 13));
    // Bits are counted from 64 here: 67 gives bit 3, 69 bit 5, 90 bit 26, and 95 bit 31, which is
    // the sign bit. So the value is built unsigned and cast afterwards. The refused numbers are
    // stored in the word all the same; it is PrawoWZestawie that says no to them.
    EXPECT_EQ(z[2], static_cast<std::int32_t>(0x80000000u | (1u << 3) | (1u << 5) | (1u << 26)));
    FeatureSwitches::UstawBitZestawu(z, 13, false);
    EXPECT_FALSE(FeatureSwitches::PrawoWZestawie(z, 13));
}

TEST(FeatureSwitches, NeverAllowedFeaturesAreNotListed)
{
    TempProgramFolder dir;
    Gate g(dir);
    g.f.OdswiezDozwolone();
    int total = 0;
    for (int grupa = 0; grupa < FeatureSwitches::kLiczbaGrup; ++grupa) {
        for (const auto &p : g.f.WypelnijListe(grupa)) {
            ++total;
            EXPECT_NE(p.podpis, QStringLiteral("Tabele przestawne"));
            EXPECT_NE(p.podpis, QStringLiteral("Mapy PTV"));
        }
    }
    // Of 61 known features the eight never-allowed ones are left out, which makes 53.
    EXPECT_EQ(total, 61 - 8);
    g.rights = {-1, -1, 0, -1};
    // The lists work from the permissions gathered by the last refresh, so a change of rights is
    // followed by another one before they are filled.
    g.f.OdswiezDozwolone();
    EXPECT_TRUE(g.f.WypelnijListe(FeatureSwitches::Zaawansowane).empty());
}

TEST(FeatureSwitches, TheFileIsWrittenAfterALoginWithTheGatesAnswers)
{
    TempProgramFolder dir;
    Gate g(dir);
    g.loggedIn = true;
    // Feature 52 sits in word 1 at bit 52 - 32 = 20; the complement clears that bit and keeps the
    // other 31.
    g.rights = {-1, static_cast<std::int32_t>(~(1u << (52 - 32))), -1, -1}; // 52 denied
    g.f.OdswiezDozwolone();
    g.f.Wczytaj(); // no file: written now
    const QList<QByteArray> lines
            = velmo::splitLines(dir.read(QStringLiteral("BazyXML/demo/ParamsFunc.cfg")));
    // The file has a line for every known feature, the never-allowed ones included, so it is 61
    // lines and not the 53 of the dialog.
    ASSERT_EQ(lines.size(), 61);
    EXPECT_EQ(lines.at(0), QByteArray("PojazdyPd = \"TAK\""));
    EXPECT_TRUE(lines.contains("KierowcyEd = \"NIE\""));
    EXPECT_TRUE(lines.contains("RpTabelePrzestawne = \"NIE\""));
    // Only the closing line end matters here, so either answer is accepted on the last line.
    EXPECT_TRUE(dir.read(QStringLiteral("BazyXML/demo/ParamsFunc.cfg")).endsWith("\"TAK\"\r\n")
                || dir.read(QStringLiteral("BazyXML/demo/ParamsFunc.cfg")).endsWith("\"NIE\"\r\n"));

    // a later grant leaves it hidden until the user checks it again
    g.rights = {-1, -1, -1, -1};
    // The file still says "NIE" for 52 from the earlier login. A feature needs both the right and
    // its shown flag, so the new right alone does not bring it back.
    g.f.Wczytaj();
    g.f.OdswiezDozwolone();
    EXPECT_FALSE(g.f.CzyFunkcjaAktywna(52));
    g.f.TrybZestawu = true;
    EXPECT_FALSE(g.f.Zapisz()); // the rights-set mode writes nothing
}

TEST(FeatureSwitches, FileLinesAreReadByExactKey)
{
    TempProgramFolder dir;
    Gate g(dir);
    // Spaces around a key are ignored but its letter case is not, so the lower-case line does not
    // show TrasyRp again. An unknown key and a line with no equals sign are passed over without
    // stopping the reading.
    dir.write(QStringLiteral("BazyXML/demo/ParamsFunc.cfg"),
              "RpRolnictwoZest = \"NIE\"\r\n"
              "  TrasyRp   = \"NIE\"\r\n"
              "trasyrp = \"TAK\"\r\n" // keys are case-sensitive
              "EksploatacjaRp = \"TAK\"\r\n"
              "EksploatacjaRp = NIE\r\n" // the last line of a key wins; not "TAK" hides
              "ZaawOpcje = \"NIE\"\r\n"
              "Nieznany = \"NIE\"\r\n"
              "bez znaku rownosci\r\n");
    g.f.Wczytaj();
    EXPECT_FALSE(g.f.CzyFunkcjaAktywna(12));
    EXPECT_FALSE(g.f.CzyFunkcjaAktywna(13));
    EXPECT_FALSE(g.f.CzyFunkcjaAktywna(81)); // the file may hide the advanced options
    EXPECT_TRUE(g.f.CzyFunkcjaAktywna(14));
    // Numbers 34 and 35 are never allowed, so the gate says no whatever the file holds. The shown
    // flag in the list is read instead, to see which of them the file changed.
    const TRekUprawnienie *f34 = nullptr, *f35 = nullptr;
    for (const auto &r : g.f.Listy[FeatureSwitches::Raporty]) {
        if (r.Numer == 34)
            f34 = &r;
        if (r.Numer == 35)
            f35 = &r;
    }
    // Guards the dereferences below: a number absent from the list would leave its pointer null.
    ASSERT_TRUE(f34 && f35);
    EXPECT_TRUE(f34->Pokazana);
    EXPECT_FALSE(f35->Pokazana);
}

TEST(FeatureSwitches, TheDialogCannotHideTheAdvancedOptions)
{
    TempProgramFolder dir;
    Gate g(dir);
    g.f.OdswiezDozwolone();
    auto items = g.f.WypelnijListe(FeatureSwitches::Zaawansowane);
    for (auto &i : items)
        i.zaznaczona = false;
    // Every item comes back unchecked, yet 81 stays on while 82 goes off: reading the dialog
    // forces 81 to be shown. The file and a template have no such exception.
    g.f.OdczytajListe(FeatureSwitches::Zaawansowane, items);
    EXPECT_TRUE(g.f.CzyFunkcjaAktywna(81));
    EXPECT_FALSE(g.f.CzyFunkcjaAktywna(82));
    g.f.UstawWszystkie(FeatureSwitches::Raporty, false);
    EXPECT_FALSE(g.f.CzyFunkcjaAktywna(13));
    g.f.Wczytaj(); // "Anuluj": the closing reads the file back (here: none, all shown)
    EXPECT_TRUE(g.f.CzyFunkcjaAktywna(13));
    EXPECT_TRUE(g.f.CzyFunkcjaAktywna(82));
}

TEST(FeatureSwitches, TemplatesAreKeyedByCaptions)
{
    TempProgramFolder dir;
    Gate g(dir);
    velmo::OptionTemplates t;
    t.ZnajdzLubDodajSzablon(IdOpcji::Funkcjonalnosc, QStringLiteral("Dyspozytor"));
    for (auto &r : g.f.Listy[FeatureSwitches::Edycja]) {
        // Features 1 and 51 share the caption "Pojazdy", and a template keeps one value per
        // caption. Hiding only 51 makes the two disagree, so the stored value tells which list was
        // written last.
        if (r.Numer == 51)
            r.Pokazana = false; // "Pojazdy" of the editing list: the later list's value is kept
    }
    g.f.ZapiszSzablon(t);
    EXPECT_EQ(t.PobierzTekst(QStringLiteral("Pojazdy")), QStringLiteral("bNIE"));
    // A template takes the user's shown flag and not the gate's answer, so a never-allowed feature
    // is stored as "bTAK" here although ParamsFunc.cfg gets "NIE" for it.
    EXPECT_EQ(t.PobierzTekst(QStringLiteral("Tabele przestawne")), QStringLiteral("bTAK"));

    // The values are cleared first so that only the two captions set next are present; old ones
    // would hide the effect of a missing caption.
    t.WyczyscWartosci();
    t.UstawLogiczna(QStringLiteral("Pojazdy"), true);
    t.UstawLogiczna(QStringLiteral("Eksploatacja"), true);
    g.f.ZastosujSzablon(t);
    EXPECT_TRUE(g.f.CzyFunkcjaAktywna(1));
    // The single value under "Pojazdy" is applied to both features that bear the caption, 1 and
    // 51.
    EXPECT_TRUE(g.f.CzyFunkcjaAktywna(51));
    EXPECT_TRUE(g.f.CzyFunkcjaAktywna(13));
    EXPECT_FALSE(g.f.CzyFunkcjaAktywna(12)); // a caption the template lacks hides its feature
    EXPECT_FALSE(g.f.CzyFunkcjaAktywna(81));
}

TEST(FeatureSwitches, ASubAccountsSetRoundTripsThroughTheGate)
{
    TempProgramFolder dir;
    Gate g(dir);
    // Loading from a set also switches the object to rights-set mode, in which Zapisz refuses to
    // write the file.
    g.f.WczytajZZestawu({0, 0, 0, 0});
    EXPECT_TRUE(g.f.TrybZestawu);
    g.f.OdswiezDozwolone();
    for (int grupa = 0; grupa < FeatureSwitches::kLiczbaGrup; ++grupa)
        for (const auto &p : g.f.WypelnijListe(grupa))
            EXPECT_FALSE(p.zaznaczona) << p.podpis.toStdString();
    // "OK" unchanged: the dialog's reading checks "Opcje zaawansowane"
    for (int grupa = 0; grupa < FeatureSwitches::kLiczbaGrup; ++grupa)
        g.f.OdczytajListe(grupa, g.f.WypelnijListe(grupa));
    FeatureSwitches::Zestaw out{};
    g.f.ZapiszDoZestawu(out);
    for (int n = 0; n < 128; ++n) {
        // The word is n / 32 and the bit n % 32: feature 81 is bit 17 of word 2.
        const bool bit
                = (static_cast<std::uint32_t>(out[static_cast<size_t>(n / 32)]) >> (n % 32)) & 1u;
        // Numbers that name no feature are written as granted even though the source set was all
        // zeros. Of the known ones only 81 is set, because reading the dialog forces it on.
        if (!FeatureSwitches::FunkcjaZnana(n))
            EXPECT_TRUE(bit) << n;
        else
            EXPECT_EQ(bit, n == 81) << n;
    }
    g.rights = {-1, -1, 0, -1}; // the login itself lacks feature 81
    g.f.OdswiezDozwolone();
    // The set still has bit 81 from the first saving, so saving must clear it and not merely leave
    // it unset: an account cannot pass on a right its login lacks.
    g.f.ZapiszDoZestawu(out);
    EXPECT_FALSE((static_cast<std::uint32_t>(out[2]) >> (81 - 64)) & 1u);
}

TEST(FeatureSwitches, TheProgramsGateIsThePreCreatedInstancesOnceRegistered)
{
    TempProgramFolder dir;
    EXPECT_TRUE(velmo::CzyFunkcjaAktywna(13)); // nothing registered: the bits alone
    EXPECT_FALSE(velmo::CzyFunkcjaAktywna(29));
    Gate g(dir);
    g.f.UstawWszystkie(FeatureSwitches::Raporty, false);
    // The gate is registered by address and g is local to this test, so it must be taken out again
    // before the end. The checks between are EXPECT and not ASSERT, so a failure there cannot
    // return early and skip that.
    velmo::setProgramFeatures(&g.f);
    EXPECT_FALSE(velmo::CzyFunkcjaAktywna(13));
    EXPECT_TRUE(velmo::CzyFunkcjaAktywna(1));
    velmo::setProgramFeatures(nullptr);
    EXPECT_TRUE(velmo::CzyFunkcjaAktywna(13));
}
