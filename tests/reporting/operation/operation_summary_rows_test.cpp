// The operation report's summary and input rows: which kinds appear, in which order, hidden by
// the column chooser's keys; the presence flags; the input texts and icons of the detail rows.
#include "reporting/operation/EV_ROgol_Podsumowanie.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace EV_ROgol_Podsumowanie;
using R = TRekZdarzenie;
using Kinds = std::vector<std::int32_t>;

namespace {

// Compares the row kinds built for the operation report with literal lists, then checks the flags
// and input rows that feed the detail side. This fixture owns the data flags, options, hidden keys
// and event codes, and hands the builder a context that points at them, so a test changes a member
// and calls build() again to see the effect. Because those pointers and the captured this refer to
// this very object, a copy would still read the original's members. In the resulting lists 0 is a
// separator.
struct Summary
{
    TDostepneDane dane;
    TRekOpcjeROgol opcje;
    std::set<int> hidden;
    std::vector<TKodZdarzenia> kody;
    TWierszePodsumowania rows;
    TKontekstPodsumowania ctx;

    Summary()
    {
        ctx.Dane = &dane;
        ctx.Opcje = &opcje;
        ctx.Widoczny = [this](int key) {
            return hidden.count(key) == 0;
        };
        ctx.Kody = &kody;
        // Name source for codes whose entry has no name; the number stays in the text, so a test
        // can tell which code was asked for.
        ctx.NazwaZdarzenia = [](std::int32_t code) {
            return QStringLiteral("Zdarzenie %1").arg(code);
        };
    }
    Kinds build()
    {
        rows.BudujWierszePodsumowania(ctx);
        return rows.lista();
    }
};

bool contains(const Kinds &k, std::int32_t kind)
{
    return std::find(k.begin(), k.end(), kind) != k.end();
}

} // namespace

TEST(OperationSummaryRows, PlainVehicleWithoutSensors)
{
    Summary s;
    const Kinds k = s.build();
    // time, distance; separator; speeds; separator; GPS, data count, power losses; separator
    const Kinds expected = {1, 2, 3, 4, 5, 0, 14, 15, 70, 0, 19, 25, 20, 0};
    EXPECT_EQ(k, expected) << "no fuel block and no separator after an empty one";
    // The grid count is one more than the list: 14 entries, separators included, give 15.
    EXPECT_EQ(s.rows.LiczbaWierszySiatki(), static_cast<int>(expected.size()) + 1);
}

TEST(OperationSummaryRows, KeysOfTheColumnChooserHideRows)
{
    Summary s;
    s.dane.Uderzenia = true;
    Kinds k = s.build();
    for (int kind = 58; kind <= 69; ++kind)
        EXPECT_TRUE(contains(k, kind)) << kind;
    // Keys are not row kinds: key 4 removes kind 5 and also the whole run 58 to 69.
    s.hidden = {4};
    k = s.build();
    EXPECT_FALSE(contains(k, 5)) << "the distance row";
    for (int kind = 58; kind <= 69; ++kind)
        EXPECT_FALSE(contains(k, kind)) << kind;
    EXPECT_TRUE(contains(k, 1));
    // The assignment replaces the set, so key 4 is no longer hidden here. Kind 15 must survive
    // although its neighbours 14 and 70 go.
    s.hidden = {0, 13};
    k = s.build();
    EXPECT_FALSE(contains(k, 1));
    EXPECT_FALSE(contains(k, 14));
    EXPECT_FALSE(contains(k, 70));
    EXPECT_TRUE(contains(k, 15));
}

TEST(OperationSummaryRows, FuelBlocksAndOptions)
{
    Summary s;
    s.dane.Paliwo = true;
    s.opcje.ustawPrzelacznik(TRekOpcjeROgol::Tankowania, true);
    // Against the plain vehicle, 45 joins the first block and a fuel block from 6 to 47 is
    // inserted; everything from 14 on is unchanged.
    EXPECT_EQ(s.build(), (Kinds{1,  2,  3,  4,  5, 45, 0,  6,  7, 8,  9,  83, 43,
                                10, 11, 12, 47, 0, 14, 15, 70, 0, 19, 25, 20, 0}));
    // invoices without a fuel probe
    Summary inv;
    inv.dane.Faktury = true;
    EXPECT_EQ(inv.build(), (Kinds{1, 2, 3, 4, 5, 0, 38, 37, 0, 14, 15, 70, 0, 19, 25, 20, 0}));
    // CAN fuel with a norm, idle running with a varying counter, speed bands from band 1
    Summary can;
    can.dane.PaliwoCAN = true;
    can.dane.BiegJalowy = true;
    can.dane.ZmiennyLicznikPaliwa = true;
    can.dane.Przedzial[1] = true;
    can.opcje.ustawPrzelacznik(TRekOpcjeROgol::ObrotyJalowe, true);
    can.ctx.KSY12 = 0x00020064;
    const Kinds k = can.build();
    // The half-open slice covers indexes 7 to 16, ten kinds. A row added or removed ahead of it
    // shifts the window, and the list must hold at least 17 entries for the iterators to be valid.
    EXPECT_EQ(Kinds(k.begin() + 7, k.begin() + 17),
              (Kinds{21, 48, 22, 84, 54, 44, 47, 49, 50, 51}));
    // Only band index 1 is set, yet 82 appears as well, while 79 stays out.
    EXPECT_TRUE(contains(k, 80) && contains(k, 82) && !contains(k, 79));
    for (int kind : {27, 28, 29, 30, 31, 32, 86, 33, 34, 35, 36, 85, 46})
        EXPECT_TRUE(contains(k, kind)) << kind;
}

TEST(OperationSummaryRows, DefinedEventsAndTheLimit)
{
    Summary s;
    // Code 0 produces no row, so these three entries end in just two kinds, 93 and 94.
    s.kody = {{0, {}}, {5, {}}, {7, QStringLiteral("Drzwi")}};
    Kinds k = s.build();
    // The first 0 closes the ordinary rows and the second belongs to the event block.
    EXPECT_EQ(Kinds(k.end() - 4, k.end()), (Kinds{0, 0, 93, 94})) << "one separator before them";
    // The build writes into the caller's list: an empty name is filled from the name function, and
    // a name already present is kept.
    EXPECT_EQ(s.kody[1].Nazwa, QStringLiteral("Zdarzenie 5"));
    EXPECT_EQ(s.kody[2].Nazwa, QStringLiteral("Drzwi"));
    s.kody = {{0, {}}};
    const Kinds none = s.build();
    EXPECT_EQ(none.back(), 0);
    EXPECT_NE(none[none.size() - 2], 0) << "no separator of their own without a code";

    // everything at once stays within the 126 places
    Summary all;
    all.dane.Paliwo = all.dane.PaliwoCAN = all.dane.Obroty = all.dane.BiegJalowy = true;
    all.dane.ZmiennyLicznikPaliwa = all.dane.Tacho = all.dane.AlarmLicznika = true;
    all.dane.Motogodziny = all.dane.Uderzenia = all.dane.AdBlue = all.dane.Faktury = true;
    all.dane.Agregat = true;
    all.dane.Przedzial = {true, true, true, true};
    all.dane.Temperatura[0] = true;
    for (int off = 0; off < TRekOpcjeROgol::kRozmiar; ++off)
        all.opcje.ustawPrzelacznik(off, true);
    // Has to follow the loop, which switches every option on and would undo it.
    all.opcje.ustawPrzelacznik(TRekOpcjeROgol::BrakiLKMBrakWysw, false);
    all.ctx.KSY12 = 0x00020064;
    all.ctx.KSY2 = 1 << 8;
    all.ctx.PracaNaPostoju = true;
    all.ctx.NumerWebasto = 3;
    all.ctx.NumerAgregat = 4;
    for (int i = 1; i <= 32; ++i)
        all.kody.push_back({1000 + i, {}});
    all.build();
    // Equality rather than an upper bound, so a combination that yields fewer rows fails too.
    EXPECT_EQ(all.rows.Liczba, TWierszePodsumowania::kMiejsca);
}

TEST(OperationSummaryRows, PresenceFlags)
{
    std::vector<R> list(3);
    EXPECT_FALSE(OkreslDostepneDane(list).Paliwo);
    list[1].UstawPaliwo(-0.6); // rounds to -1: no data
    // -1 means no reading for a temperature, whereas -20 further down counts as a real one.
    list[1].UstawTemperatura2(-1);
    list[2].UstawLicznikPaliwa(50);
    list[2].UstawFlage1(R::F1_KlasaObrotow, true);
    // Only record 0 gets a band; the other two keep their default, which is why band 0 is expected
    // beside band 2 and band 1 is not.
    list[0].UstawPrzedzialPredkosci(2);
    TDostepneDane d = OkreslDostepneDane(list);
    EXPECT_FALSE(d.Paliwo);
    EXPECT_FALSE(d.jakasTemperatura());
    EXPECT_TRUE(d.PaliwoCAN);
    EXPECT_TRUE(d.BiegJalowy);
    EXPECT_FALSE(d.ZmiennyLicznikPaliwa) << "the counter changed once";
    EXPECT_TRUE(d.Przedzial[0] && d.Przedzial[2] && !d.Przedzial[1]);
    // Repeating the first record puts its untouched counter after the 50, which makes a second
    // change and so a varying counter.
    list.push_back(list[0]);
    list.back().UstawTemperatura3(-20);
    d = OkreslDostepneDane(list);
    EXPECT_TRUE(d.ZmiennyLicznikPaliwa);
    EXPECT_TRUE(d.Temperatura[2]);
}

TEST(OperationInputRows, NamesAndIcons)
{
    // The array is indexed from 0 and inputs are numbered from 1, so op[12] is input 13 and op[1]
    // is input 2.
    TOCacheDanychB::OpisyWejsc op = TOCacheDanychB::DomyslneOpisyWejsc();
    op[12].Nazwa = QStringLiteral("Trzynaste");
    op[13].Nazwa = QStringLiteral("Pompa");
    op[13].Nazwa2 = QStringLiteral("Wejście 14 wył.");
    op[16].Nazwa = QStringLiteral("Drzwi");
    op[16].Nazwa2 = QStringLiteral("Zamknięte");
    op[1].Nazwa = QStringLiteral("Silnik");
    op[1].Nazwa2 = QStringLiteral("Silnik wył.");
    op[3].Nazwa = QStringLiteral("WEBASTO on");
    TWierszeWejsc rows;
    rows.BudujWierszeWejsc(op, [](int j) { return j <= 2; });
    // An input's off state is listed as its number plus 100. The predicate admits 1 and 2 and
    // keeps out 4 despite its name, while 14 and 17 appear although it rejects them.
    EXPECT_EQ(rows.lista(), (Kinds{1, 2, 102, 14, 17, 117})) << "input 13 never, 14 without 114";
    EXPECT_EQ(NumerWejsciaWebasto(op), 4);
    // 0 stands for no matching input, which is unambiguous because numbering starts at 1.
    EXPECT_EQ(NumerWejsciaAgregat(op), 0);

    TWierszeSzczegolow detail;
    // Two rows for the same input 2: one active with all twelve low bits set, one inactive with
    // none.
    for (std::uint32_t inputs : {0xFFFu, 0u}) {
        auto w = std::make_unique<TRekWierszSzczegolow>();
        w->Rodzaj = inputs ? RodzajWiersza::WejscieAktywne : RodzajWiersza::WejscieNieaktywne;
        w->NumerWejscia = 2;
        w->Wejscia = inputs;
        detail.Wiersze.push_back(std::move(w));
    }
    for (int i = 0; i < 12; ++i)
        op[static_cast<size_t>(i)].A = 100 + i;
    op[2].C = 2; // input 3 shows its off icon
    op[2].B = 55;
    // Records the requested icon ids in order, so the last one shows which icon the second row
    // used.
    std::vector<std::int32_t> asked;
    PrzygotujWejscia(detail, op, [&asked](std::int32_t id) {
        asked.push_back(id);
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(id);
        return img;
    });
    EXPECT_EQ(detail[0].TekstWejscia(), QStringLiteral("Silnik"));
    EXPECT_EQ(detail[1].TekstWejscia(), QStringLiteral("Silnik wył."));
    // Counts filled places only; an unused one holds a null image.
    const auto count = [](const TRekWierszSzczegolow &w) {
        return std::count_if(w.Ikony.begin(), w.Ikony.end(),
                             [](const QImage &i) { return !i.isNull(); });
    };
    EXPECT_EQ(count(detail[0]), 10) << "only the first ten of twelve";
    EXPECT_EQ(count(detail[1]), 1);
    // With no input active, the single icon is input 3's B, 55, and not its A, 102.
    EXPECT_EQ(asked.back(), 55);
}
