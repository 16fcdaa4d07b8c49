// The machine-operation report's rows: kinds in their order of tests, exits before entries, the
// colour counters and their wrap, closing events, component pairs, the bit-21 rule and the
// day-range list.
#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"
#include "core/Cp1250.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qarn_ROgRol_Wiersze;
using R = TRekZdarzenie;
using O = TRekOpcjeRolnictwo;
namespace K = RodzajWiersza;

namespace {

constexpr double kEwDay = 46000;
constexpr double kEwMin = 1.0 / 1440;

R ewEv(double min, std::initializer_list<int> flags = {},
       std::initializer_list<std::int32_t> areas = {})
{
    R r;
    r.UstawSN(4711);
    r.UstawCzas(kEwDay + 8.0 / 24 + min * kEwMin);
    for (int b : flags)
        r.UstawFlage1(b, true);
    int k = 1;
    for (std::int32_t a : areas)
        r.UstawObszar(k++, a);
    return r;
}

R ewKomp(double min, std::initializer_list<std::int32_t> comps)
{
    R r = ewEv(min);
    r.UstawFlage3(R::F3_Komponenty, true);
    int k = 1;
    for (std::int32_t c : comps)
        r.UstawKomponent(k++, c);
    return r;
}

class EwNames : public NazwyWierszySzczegolow
{
public:
    QString NazwaObszaru(std::int32_t id) override { return QStringLiteral("Pole %1").arg(id); }
    QString NazwaKierowcyPojazdu(std::int32_t, std::int32_t id) override
    {
        return QStringLiteral("Kierowca %1").arg(id);
    }
    QString NazwaZdarzenia(std::int32_t) override { return {}; }
    QString NazwaKorytarzaLubDrogi(std::int32_t) override { return {}; }
};

struct EwBuild
{
    TRekOpcjeRolnictwo opcje;
    TRekKoloryROgol kolory;
    EwNames names;
    TWierszeSzczegolow rows;
    EwBuild()
    {
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(opcje);
        for (int off : {O::Jazda, O::Obszar, O::Ident, O::Okres, O::Tankowania, O::Ubytki})
            opcje.ustawPrzelacznik(off, true);
        EV_ROgol_OpcjeKol::KoloryDomyslne(kolory);
        // distinct backgrounds, so that a pair can be told by its colour
        for (int p = 0; p < TRekKoloryROgol::kLiczbaPar; ++p)
            kolory.pary[size_t(p)].tlo = 1000 + p;
    }
    void run(const std::vector<R> &list)
    {
        TKontekst ctx;
        ctx.Opcje = &opcje;
        ctx.Kolory = &kolory;
        ctx.Nazwy = &names;
        ctx.IdPojazdu = 12;
        ZbudujListeSzczegolow(rows, list, ctx);
    }
    std::vector<std::int32_t> kinds() const
    {
        std::vector<std::int32_t> k;
        for (const auto &w : rows.Wiersze)
            k.push_back(w->Rodzaj);
        return k;
    }
};

using Kinds = std::vector<std::int32_t>;

} // namespace

TEST(EksploatacjaMaszynWiersze, KindsInTheirOrder)
{
    struct Case
    {
        const char *what;
        std::vector<R> events;
        Kinds kinds;
    };
    R refuelOnDrive = ewEv(5, {0, 1, 3});
    R inputOn = ewEv(5);
    inputOn.UstawFlagi2(1u << 2);
    inputOn.UstawWejscia(1u << 2);
    R inputOff = ewEv(9);
    inputOff.UstawFlagi2(1u << 2);
    R driverIn = ewEv(2, {2});
    driverIn.UstawId(1, 31);
    R driverOut = ewEv(6, {2});
    const std::vector<Case> cases = {
            {"stop then drive at one event", {ewEv(0, {0}), ewEv(5, {0, 1})}, {K::Postoj, K::Jazda}},
            {"two entries and one exit",
             {ewEv(0, {14}, {5}), ewEv(5, {14}, {6, 8})},
             {K::WjazdDoObszaru, K::WyjazdZObszaru, K::WjazdDoObszaru, K::WjazdDoObszaru}},
            {"refuel after the drive row", {refuelOnDrive}, {K::Jazda, K::Tankowanie}},
            {"refuel without its option", {ewEv(1, {3})}, {K::Tankowanie}},
            {"input 3 on and off (its option ticked)", {inputOn, inputOff},
             {K::WejscieAktywne, K::WejscieNieaktywne}},
            {"identifier start and end", {driverIn, driverOut},
             {K::PoczatekIdentyfikacji, K::KoniecIdentyfikacji}},
            {"position lost and back", {ewEv(0, {5}), ewEv(9, {5, 6})}, {K::BrakDanych, K::SaDane}},
            {"boundaries and recalculation", {ewEv(0, {19, 21}), ewEv(9, {20})},
             {K::Przeliczenie, K::PoczatekRaportu, K::KoniecRaportu}},
    };
    for (const Case &c : cases) {
        EwBuild b;
        b.opcje.ustawPrzelacznik(O::LiniaIn1 + 2, true);
        if (std::string(c.what) == "refuel without its option")
            b.opcje.ustawPrzelacznik(O::Tankowania, false);
        b.run(c.events);
        Kinds expected = c.kinds;
        if (std::string(c.what) == "refuel without its option")
            expected.clear();
        EXPECT_EQ(b.kinds(), expected) << c.what;
    }
}

TEST(EksploatacjaMaszynWiersze, ClosingEventsAndSnapshots)
{
    EwBuild b;
    b.opcje.ustawPrzelacznik(O::LiniaIn1 + 2, true);
    R on = ewEv(3, {0, 1});
    on.UstawFlagi2(1u << 2);
    on.UstawWejscia(1u << 2);
    R still = ewEv(4); // input 3 still on
    still.UstawWejscia(1u << 2);
    std::vector<R> list = {ewEv(0, {0}), ewEv(1, {14}, {5}), on, still, ewEv(7, {14}, {5, 6}),
                           ewEv(9, {0}), ewEv(12, {14}, {6}), ewEv(20, {14})};
    b.run(list);
    const Kinds expected = {K::Postoj,        K::WjazdDoObszaru, K::Jazda,          K::WejscieAktywne,
                            K::WjazdDoObszaru, K::Postoj,         K::WyjazdZObszaru, K::WyjazdZObszaru};
    ASSERT_EQ(b.kinds(), expected);
    const auto &w = b.rows.Wiersze;
    EXPECT_EQ(w[0]->IndeksKonca, 2);            // stop closed by the drive
    EXPECT_EQ(w[1]->IndeksKonca, 6);            // field 5 left at 12 min
    EXPECT_DOUBLE_EQ(w[1]->CzasKonca, list[6].Czas());
    EXPECT_EQ(w[2]->IndeksKonca, 5);            // drive closed by the stop
    EXPECT_EQ(w[3]->IndeksKonca, 4);            // input 3 clear at the first event without it
    EXPECT_EQ(w[4]->IndeksKonca, 7);            // field 6 left at 20 min
    EXPECT_EQ(w[5]->IndeksKonca, -1);           // the last stop stays open
    // snapshots: the entry of 6 sees both fields, the exit of 5 only 6
    EXPECT_EQ(w[4]->Obszary()[0].id, 5);
    EXPECT_EQ(w[4]->Obszary()[1].id, 6);
    EXPECT_EQ(w[6]->Obszary()[0].id, -1);
    EXPECT_EQ(w[6]->Obszary()[1].id, 6);
    EXPECT_EQ(w[3]->WierszJazdy, w[2].get());
    EXPECT_EQ(w[2]->WierszJazdy, w[2].get());
    // exit colours come from the entry's slot, colour 2 = 0
    EXPECT_EQ(w[6]->KolorTla, w[1]->KolorTla);
    EXPECT_EQ(w[6]->KolorNapisu, 0);
    EXPECT_EQ(w[1]->NazwaObszaru(), QStringLiteral("Pole 5"));
}

TEST(EksploatacjaMaszynWiersze, AreaColoursWrapAfterTen)
{
    EwBuild b;
    std::vector<R> list;
    for (int a = 1; a <= 12; ++a) {
        list.push_back(ewEv(2 * a, {14}, {100 + a}));
        list.push_back(ewEv(2 * a + 1, {14}));
    }
    b.run(list);
    std::vector<velmo::TColor> entries;
    for (const auto &w : b.rows.Wiersze)
        if (w->Rodzaj == K::WjazdDoObszaru)
            entries.push_back(w->KolorTla);
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_EQ(entries[0], 1003u); // the first entry takes pair 3
    EXPECT_EQ(entries[8], 1011u); // the ninth pair 11
    EXPECT_EQ(entries[9], 1002u); // the tenth wraps to pair 2
    EXPECT_EQ(entries[10], entries[0]); // the eleventh reuses the first's colour
    EXPECT_EQ(entries[11], entries[1]);
}

TEST(EksploatacjaMaszynWiersze, ComponentPairs)
{
    struct Case
    {
        const char *what;
        std::vector<R> events;
        // (kind, component, event index) of the component rows in order
        std::vector<std::array<std::int32_t, 3>> rows;
    };
    const std::vector<Case> cases = {
            {"repeated component makes one pair",
             {ewKomp(0, {77}), ewKomp(5, {77}), ewKomp(9, {77}), ewKomp(12, {})},
             {{K::WejscieAktywne, 77, 0}, {K::WejscieNieaktywne, 77, 3}}},
            {"0 and negative identifiers skipped",
             {ewKomp(0, {-3, 0, 77}), ewKomp(4, {})},
             {{K::WejscieAktywne, 77, 0}, {K::WejscieNieaktywne, 77, 1}}},
            {"never detached: no end row",
             {ewKomp(0, {77}), ewKomp(4, {77})},
             {{K::WejscieAktywne, 77, 0}}},
            {"a second implement attached later",
             {ewKomp(0, {77}), ewKomp(4, {88, 77}), ewKomp(8, {88}), ewKomp(10, {})},
             {{K::WejscieAktywne, 77, 0},
              {K::WejscieAktywne, 88, 1},
              {K::WejscieNieaktywne, 77, 2},
              {K::WejscieNieaktywne, 88, 3}}},
    };
    for (const Case &c : cases) {
        EwBuild b;
        b.run(c.events);
        std::vector<std::array<std::int32_t, 3>> got;
        for (const auto &w : b.rows.Wiersze)
            if (w->IdKomponentu != 0)
                got.push_back({w->Rodzaj, w->IdKomponentu, w->IndeksPoczatku});
        EXPECT_EQ(got, c.rows) << c.what;
        for (const auto &w : b.rows.Wiersze) {
            EXPECT_EQ(w->KolorTla, 1029u) << c.what;
            if (w->Rodzaj == K::WejscieAktywne && c.rows.size() > 1 && w->IdKomponentu == 77) {
                EXPECT_GT(w->IndeksKonca, w->IndeksPoczatku) << c.what;
            }
        }
    }
}

TEST(EksploatacjaMaszynWiersze, RecalculationEndsOpenRowsAndDayRange)
{
    EwBuild b;
    R period = ewEv(-7 * 60, {0, 1, 13}); // 01:00 of the day
    period.UstawNazwaOkresu(QByteArray("Siew"));
    std::vector<R> list = {period, ewEv(60, {21}), ewEv(90)};
    list.push_back(ewEv(24 * 60 + 10)); // the next day
    b.run(list);
    ASSERT_EQ(b.kinds(), (Kinds{K::Jazda, K::Okres, K::Przeliczenie}));
    EXPECT_EQ(b.rows[0].IndeksKonca, 1);
    EXPECT_EQ(b.rows[1].IndeksKonca, 1);
    EXPECT_EQ(b.rows[1].NazwaOkresu(), QStringLiteral("Siew"));
    // the day-range list takes whole days: a row at 01:00 is in it whatever the chosen times
    EXPECT_EQ(SzczegolyWOkresie(b.rows, kEwDay + 23.0 / 24, kEwDay + 8.0 / 24), 3);
    EXPECT_EQ(SzczegolyWOkresie(b.rows, kEwDay + 1, kEwDay + 1), 0);
}

namespace {

// Names that tell a text's expansion by its code and count the expansions asked; an empty text
// expands to the null text or the empty one, as chosen.
class EwTextNames : public EwNames
{
public:
    bool emptyToNull = false;
    int expansions = 0;
    QString RozwinWartosciZEtykietami(std::int32_t code, const QString &t) override
    {
        ++expansions;
        if (t.isEmpty())
            return emptyToNull ? QString() : QString("");
        return t + QLatin1Char('#') + QString::number(code);
    }
    QString NazwaKorytarzaLubDrogi(std::int32_t id) override
    {
        return id ? QStringLiteral("Kor %1").arg(id) : QString();
    }
};

} // namespace

// Every row takes its event's expanded text and its corridor's name, while the builder reuses
// the last expansion and name for the events that repeat them: the same text in another event,
// texts of one length differing in their last byte, a text back after none, a new code with the
// same text, and the null or empty expansion of no text.
TEST(EksploatacjaMaszynWiersze, EventTextsAndCorridorNamesOfEachRow)
{
    struct Ev
    {
        QByteArray text;
        std::int32_t code;
        std::int32_t corridor;
    };
    const std::vector<Ev> evs = {
            {"", 1, 0},         {"", 1, 7},         {"Brama", 1, 7}, {"Brama", 1, 0},
            {"Bramb", 1, 0},    {"Brama", 2, 3},    {"", 2, 3},      {"Brama", 2, 0},
            {"\xb9\x9c", 2, 0}, {"\xb9\x9d", 2, 0}, {"", 3, 0},      {QByteArray(160, 'x'), 3, 9},
    };
    // the expansions asked: one per change of code or text from the event before
    int changes = 0;
    for (std::size_t i = 0; i < evs.size(); ++i)
        changes += i == 0 || evs[i].code != evs[i - 1].code || evs[i].text != evs[i - 1].text;
    for (const bool emptyToNull : {false, true}) {
        EwBuild b;
        EwTextNames names;
        names.emptyToNull = emptyToNull;
        std::vector<R> list;
        for (std::size_t i = 0; i < evs.size(); ++i) {
            // a stop and a refuel row at each event
            R r = ewEv(double(i), {0, 3});
            r.UstawTekstZdarzenia(evs[i].text);
            r.UstawKodZdarzenia(evs[i].code);
            r.UstawIdKorytarza(evs[i].corridor);
            list.push_back(r);
        }
        TKontekst ctx;
        ctx.Opcje = &b.opcje;
        ctx.Nazwy = &names;
        ZbudujListeSzczegolow(b.rows, list, ctx);
        ASSERT_EQ(b.rows.Wiersze.size(), 2 * evs.size());
        EXPECT_EQ(names.expansions, changes) << emptyToNull;
        for (std::size_t k = 0; k < b.rows.Wiersze.size(); ++k) {
            const TRekWierszSzczegolow &w = *b.rows.Wiersze[k];
            const Ev &e = evs[k / 2];
            const QString text = velmo::fromCp1250(e.text);
            const QString expected = text.isEmpty()
                                             ? (emptyToNull ? QString() : QString(""))
                                             : text + QLatin1Char('#') + QString::number(e.code);
            EXPECT_EQ(w.TekstZdarzenia(), expected) << "row " << k << " null " << emptyToNull;
            EXPECT_EQ(w.TekstZdarzenia().isNull(), expected.isNull()) << "row " << k;
            if (e.corridor == 0)
                EXPECT_TRUE(w.NazwaKorytarza().isNull()) << "row " << k;
            else
                EXPECT_EQ(w.NazwaKorytarza(), QStringLiteral("Kor %1").arg(e.corridor))
                        << "row " << k;
        }
    }
}
