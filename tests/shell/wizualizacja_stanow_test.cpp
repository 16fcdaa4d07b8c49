// The input-state texts over the signal table: the texts in their order and with their display
// bits, the built-in ignition entry, analog ranges, and a vehicle the table lacks: one request,
// nothing more within 15 minutes, at once after the table changed, and none after ten attempts.
#include "core/Oglowny.h"
#include "shell/WizualizacjaStanowWeWy.h"
#include "support/TestSupport.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kSN = 100045;
// One minute as a fraction of a day, because the clock counts in days: 15 minutes are about
// 0.0104.
constexpr double kMin = 1.0 / 1440;

// One table row in short form: n0 and a0 are the name and display word of state 0, n1 and a1 those
// of state 1. In the analog rows a0 packs the two limits of the range instead.
struct Sig
{
    int rj, idn;
    const char *n0, *n1;
    int a0, a1;
};

class InputStateTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table = std::make_shared<TOBXML_SygnalyPoj>();
        // The global and the fixture share one table object, so rows added later by define are in
        // it too. TearDown clears the global so that the table does not outlive its test.
        glowny::TabelaSygnalowPoj = table;
        // Both lambdas work on the fixture's own members: a test moves time on by adding to now,
        // and reads from requests which serial numbers were asked for, in order.
        vis.ustawZegar([this] { return now; });
        vis.ustawZlecenie([this](std::int32_t sn) { requests.push_back(sn); });
    }
    void TearDown() override { glowny::TabelaSygnalowPoj.reset(); }
    // Adds rows but does not call ZglosZmiane. A test that has already asked for the vehicle's
    // texts must report the change itself.
    void define(std::int32_t sn, const std::vector<Sig> &sigs)
    {
        for (const Sig &s : sigs) {
            auto r = std::make_unique<TRekSygnalyPoj>();
            r->SN = sn;
            r->RJ = s.rj;
            r->IDN = s.idn;
            r->O0 = r->O1 = 1;
            r->N0 = QString::fromUtf8(s.n0);
            r->N1 = QString::fromUtf8(s.n1);
            r->A0 = s.a0;
            r->A1 = s.a1;
            r->I1 = 40 + s.idn;
            table->Dodaj(std::move(r));
        }
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::shared_ptr<TOBXML_SygnalyPoj> table;
    TOWizualizacjaStanowWeWy vis;
    double now = 46091.5;
    std::vector<std::int32_t> requests;
};

TEST_F(InputStateTexts, TheActiveNamesInTheirOrderWithTheirDisplayBits)
{
    define(kSN, {
                        {1, 1, "", "Silnik", 32, 32}, // the ignition is built in
                        {1, 3, "", "Pompa", 0, 32},
                        {1, 5, "", "Chłodnia", 0, 32},
                        {1, 6, "Drzwi zamknięte", "Drzwi", 0, 0}, // state 0 without bit 5
                        {1, 7, "Klapa zamknięta", "Klapa", 32, 32},
                        {1, 8, "", "Pompa", 0, 32},
                        {1, 16, "", "Stacyjka", 0, 32}, // skipped
                        {10, 2, "", "Niski poziom", 0x0A05, 2},
                        {10, 9, "", "Poza zakresem", 0x0A05, 2},
                });
    struct Case
    {
        std::uint16_t word;
        const char *text;
    };
    // Bit n - 1 of the word is input n. With bits 2 and 4 set, inputs 3 and 5 give Pompa and
    // Chłodnia, input 7 in state 0 gives Klapa zamknięta, and the parts come out sorted by name,
    // not by input number. A state with an empty name or without bit 5 (32) adds nothing.
    const Case cases[] = {
            {0, "Klapa zamknięta"},
            {1u << 2, "Klapa zamknięta/ Pompa"},
            {(1u << 2) | (1u << 4), "Chłodnia/ Klapa zamknięta/ Pompa"},
            {(1u << 4) | (1u << 6), "Chłodnia/ Klapa"},
            {(1u << 2) | (1u << 7) | (1u << 6), "Klapa/ Pompa/ Pompa"}, // the same name twice
            {1u | (1u << 5) | (1u << 15), "Klapa zamknięta"},           // inputs 1, 6 and 16
    };
    for (const Case &c : cases)
        EXPECT_EQ(vis.OpisStanuWejsc(kSN, c.word), QString::fromUtf8(c.text)) << c.word;
    EXPECT_TRUE(requests.empty());

    const TDefinicjeSygnalow *d = vis.DefinicjeSygnalow(kSN);
    EXPECT_EQ(d->OczekujeOd, 0);
    EXPECT_EQ(d->Wpisy[0].Numer, 1);
    EXPECT_EQ(d->Wpisy[0].Stan1.Nazwa, QStringLiteral("Stacyjka"));
    EXPECT_EQ(d->Wpisy[0].Stan1.Slowo, 2);
    EXPECT_EQ(d->Wpisy[0].Stan1.Ikona, 36);
    EXPECT_EQ(d->Wpisy[1].Numer, 1) << "the table's own input 1 comes after the built-in one";
    for (const TWpisDefinicji &w : d->Wpisy)
        EXPECT_FALSE(w.Numer == 16 && w.Stan1.Nazwa == QStringLiteral("Stacyjka"));
    // Input 2 sits at index 1. In 0x0A05 the low byte is 5 and the high byte 10, and the limits
    // are kept times 4, so 20 and 40. A lower limit of -1 marks a slot without a range.
    const TZakresAnalogowy &z = d->Analogi[1].Zakresy[0];
    EXPECT_EQ(z.Dolna, 5 * 4);
    EXPECT_EQ(z.Gorna, 10 * 4);
    EXPECT_EQ(z.Bit1, 1);
    EXPECT_EQ(z.Nazwa, QStringLiteral("Niski poziom"));
    EXPECT_EQ(d->Analogi[1].Zakresy[1].Dolna, -1);
    EXPECT_EQ(d->Analogi[0].Zakresy[0].Dolna, -1);
    EXPECT_EQ(vis.OpisStanuPojazdu(1, 2), TBlokStanow{});
}

TEST_F(InputStateTexts, AVehicleTheTableLacksIsAskedForAtMostNineTimes)
{
    EXPECT_EQ(vis.OpisStanuWejsc(kSN, 0xFFFF), QString());
    EXPECT_EQ(requests, std::vector<std::int32_t>{kSN});
    // within 15 minutes nothing is asked
    now += 10 * kMin;
    EXPECT_EQ(vis.OpisStanuWejsc(kSN, 0xFFFF), QString());
    // Now about 15 minutes have passed since the request, the edge of the wait, and still nothing
    // new is asked.
    now += 5 * kMin;
    vis.DefinicjeSygnalow(kSN);
    EXPECT_EQ(requests.size(), 1u);
    // a change of the table looks again at once (still nothing: asked again)
    TOBXML_SygnalyPoj::ZglosZmiane();
    vis.DefinicjeSygnalow(kSN);
    EXPECT_EQ(requests.size(), 2u);
    // Each step of 17 minutes outlasts the wait, so each pass is a new attempt until the limit.
    // Two requests came before the loop and seven passes bring them to nine; the eighth pass is
    // the tenth attempt, which gives up, and the other twelve change nothing.
    for (int i = 0; i < 20; ++i) {
        now += 17 * kMin;
        vis.DefinicjeSygnalow(kSN);
    }
    EXPECT_EQ(requests.size(), 9u) << "the tenth fruitless attempt asks nothing";
    EXPECT_EQ(vis.DefinicjeSygnalow(kSN)->Proby, 10);
    EXPECT_EQ(vis.DefinicjeSygnalow(kSN)->OczekujeOd, 0) << "given up for good";
    // Word 4 is bit 2, input 3, so a fresh look at the table would give Pompa. The empty text
    // shows that giving up also outlasts a reported change.
    define(kSN, {{1, 3, "", "Pompa", 0, 32}});
    TOBXML_SygnalyPoj::ZglosZmiane();
    EXPECT_EQ(vis.OpisStanuWejsc(kSN, 4), QString()) << "not read again";
}

} // namespace
