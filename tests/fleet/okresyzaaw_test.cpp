// The advanced periods' hour ranges: the week grid into the items' stored bytes and back, and the
// periods' table through the editor's logic with the server commands scripted.
#include "fleet/DefOkresZaawDBLogika.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

using TParyOkresuTest = std::vector<std::pair<int, int>>;

// A run of painted slots with both ends included. Slots count the hours of the week from Monday 0
// h, so they go from 0 to 167.
struct TPomalowanieOkresuTest
{
    QString nazwa;
    int od, do_;
};

// Paints the runs in order, a later one overwriting an earlier one. Slots left out keep an empty
// name, which means unpainted. Indexing is unchecked, so runs must stay within 0..167.
std::array<TRekGodzinaOkresu, 168> okresyTest_siatka(const std::vector<TPomalowanieOkresuTest> &m)
{
    std::array<TRekGodzinaOkresu, 168> g{};
    for (const auto &p : m)
        for (int s = p.od; s <= p.do_; ++s)
            g[std::size_t(s)].Nazwa = p.nazwa;
    return g;
}

// The pairs of the stored bytes up to the end mark, and whether an end mark was stored at all.
TParyOkresuTest okresyTest_pary(const QByteArray &pog, bool &zakonczone)
{
    const auto z = TDefOkresZaawDBLogika::ZakresyZPOG(pog);
    TParyOkresuTest out;
    zakonczone = false;
    // A stored text holds 39 bytes: up to 19 pairs and a place for the end mark 255.
    for (int i = 0; i < 39; ++i) {
        if (z[std::size_t(i)] == 255) {
            zakonczone = true;
            break;
        }
        // A pair is taken only once its second byte is read, so a lone first byte before the end
        // mark is dropped.
        if (i % 2 == 1)
            out.emplace_back(z[std::size_t(i - 1)], z[std::size_t(i)]);
    }
    return out;
}

// Hours 8 to 16 from Monday to Friday, as 8..16, 32..40, 56..64, 80..88 and 104..112.
TParyOkresuTest okresyTest_dzienPracy()
{
    TParyOkresuTest p;
    for (int d = 0; d < 5; ++d)
        p.emplace_back(d * 24 + 8, d * 24 + 16);
    return p;
}

} // namespace

TEST(AdvancedPeriodsDB, GridIntoStoredRanges)
{
    struct Case
    {
        const char *opis;
        QStringList pozycje;
        std::vector<TPomalowanieOkresuTest> malowanie;
        std::vector<TParyOkresuTest> oczekiwane; // per item
    };
    std::vector<TPomalowanieOkresuTest> dwadziescia;
    TParyOkresuTest dziewietnascie;
    for (int i = 0; i < 20; ++i) {
        // Runs 0..1, 4..5 and so on to 76..77. The two free slots between neighbours keep them
        // from joining into one range.
        dwadziescia.push_back({QStringLiteral("Praca"), i * 4, i * 4 + 1});
        // Twenty pairs would need 40 bytes, so the last run, 76..77, is expected to be lost.
        if (i < 19)
            dziewietnascie.emplace_back(i * 4, i * 4 + 1);
    }
    std::vector<TPomalowanieOkresuTest> tydzien;
    for (int d = 0; d < 5; ++d)
        tydzien.push_back({QStringLiteral("Praca"), d * 24 + 8, d * 24 + 16});
    // In the case about letter case, "NOC" 0..5 and "noc" 6..7 merge into 0..7, and everything
    // goes to the first matching item, leaving the second empty. In the next one "B" has no item
    // but still splits "A", whose single slot 7 is stored as the pair 7, 7.
    const std::vector<Case> cases = {
            {"Monday 08 h to Friday 16 h",
             {QStringLiteral("Praca")},
             tydzien,
             {okresyTest_dzienPracy()}},
            {"Sunday 23 h closes at the week's end",
             {QStringLiteral("Noc")},
             {{QStringLiteral("Noc"), 160, 167}},
             {{{160, 167}}}},
            {"names join without case",
             {QStringLiteral("Noc"), QStringLiteral("NOC")},
             {{QStringLiteral("NOC"), 0, 5},
              {QStringLiteral("noc"), 6, 7},
              {QStringLiteral("Noc"), 30, 31}},
             {{{0, 7}, {30, 31}}, {}}},
            {"a name without an item closes the open one",
             {QStringLiteral("A")},
             {{QStringLiteral("A"), 0, 3},
              {QStringLiteral("B"), 4, 6},
              {QStringLiteral("A"), 7, 7}},
             {{{0, 3}, {7, 7}}}},
            {"20 ranges keep 19", {QStringLiteral("Praca")}, dwadziescia, {dziewietnascie}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opis);
        std::vector<TPozycjaOkresuDB> pozycje(std::size_t(c.pozycje.size()));
        for (qsizetype i = 0; i < c.pozycje.size(); ++i) {
            pozycje[std::size_t(i)].Nazwa = c.pozycje[i];
            // ranges of an earlier conversion are replaced, not added to
            pozycje[std::size_t(i)].Zakresy[0] = 100;
            pozycje[std::size_t(i)].Zakresy[1] = 101;
            pozycje[std::size_t(i)].Zakresy[2] = 255;
        }
        TDefOkresZaawDBLogika::SiatkaNaPozycje(okresyTest_siatka(c.malowanie), pozycje);
        for (std::size_t i = 0; i < pozycje.size(); ++i) {
            const QByteArray pog = TDefOkresZaawDBLogika::POGZZakresow(pozycje[i].Zakresy);
            // Always 39 bytes of two hex digits, however few ranges are used.
            EXPECT_EQ(pog.size(), 78);
            EXPECT_EQ(pog, pog.toUpper());
            bool zakonczone = false;
            EXPECT_EQ(okresyTest_pary(pog, zakonczone), c.oczekiwane[i]) << "item " << i;
            // The end mark must be there even when all 19 pairs are taken.
            EXPECT_TRUE(zakonczone);
        }
    }
}

TEST(AdvancedPeriodsDB, StoredRangesOntoTheGrid)
{
    struct Case
    {
        const char *opis;
        QByteArray pog;
        std::vector<std::pair<int, int>> malowane; // painted slot runs
    };
    // Worked through: in 080C20281EFF the bytes 1E and FF form no pair, so 30 paints nothing. A0C8
    // is 160..200 and is cut at 167. AA is 170, past the week, so its pair is skipped and reading
    // goes on with 0..1. After 0305 the missing bytes read as pairs 0, 0, which paint slot 0.
    const std::vector<Case> cases = {
            {"pairs up to the end mark", "080C20281EFF", {{8, 12}, {32, 40}}},
            {"a last byte above 167 is cut to 167", "A0C8FF", {{160, 167}}},
            {"a first byte above 167 skips its pair", "AAAF0001FF", {{0, 1}}},
            {"a reversed pair paints nothing", "0A05FF", {}},
            {"a short text reads its missing bytes as 0", "0305", {{3, 5}, {0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opis);
        std::vector<TPozycjaOkresuDB> pozycje(1);
        pozycje[0].Nazwa = QStringLiteral("Praca");
        pozycje[0].KolorTla = 255;
        pozycje[0].Zakresy = TDefOkresZaawDBLogika::ZakresyZPOG(c.pog);
        std::array<TRekGodzinaOkresu, 168> g{};
        TDefOkresZaawDBLogika::PozycjeNaSiatke(pozycje, g);
        std::array<bool, 168> oczekiwane{};
        for (const auto &[od, do_] : c.malowane)
            for (int s = od; s <= do_; ++s)
                oczekiwane[std::size_t(s)] = true;
        for (int s = 0; s < 168; ++s) {
            // Name and colour must agree: a painted slot has the item's background, and an
            // unpainted one has no name and is white.
            EXPECT_EQ(!g[std::size_t(s)].Nazwa.isEmpty(), oczekiwane[std::size_t(s)]) << s;
            EXPECT_EQ(g[std::size_t(s)].Kolor,
                      oczekiwane[std::size_t(s)] ? 255 : velmo::kKolorBialy);
        }
    }
}

TEST(AdvancedPeriodsDB, ALaterItemWinsASharedSlotAndTheRangesRoundTrip)
{
    std::vector<TPozycjaOkresuDB> pozycje(2);
    pozycje[0].Nazwa = QStringLiteral("Praca");
    // Hex 00 and 10 are slots 0..16, and the second item's 0A and 0B are 10..11, inside them.
    pozycje[0].Zakresy = TDefOkresZaawDBLogika::ZakresyZPOG("0010FF");
    pozycje[1].Nazwa = QStringLiteral("Noc");
    pozycje[1].Zakresy = TDefOkresZaawDBLogika::ZakresyZPOG("0A0BFF");
    std::array<TRekGodzinaOkresu, 168> g{};
    TDefOkresZaawDBLogika::PozycjeNaSiatke(pozycje, g);
    EXPECT_EQ(g[9].Nazwa, QStringLiteral("Praca"));
    EXPECT_EQ(g[10].Nazwa, QStringLiteral("Noc"));
    // Going back, the first item's single range returns as two, because slots 10 and 11 now belong
    // to "Noc". The painting is kept, though not the original bytes.
    TDefOkresZaawDBLogika::SiatkaNaPozycje(g, pozycje);
    bool z = false;
    EXPECT_EQ(okresyTest_pary(TDefOkresZaawDBLogika::POGZZakresow(pozycje[0].Zakresy), z),
              (TParyOkresuTest{{0, 9}, {12, 16}}));
    EXPECT_EQ(okresyTest_pary(TDefOkresZaawDBLogika::POGZZakresow(pozycje[1].Zakresy), z),
              (TParyOkresuTest{{10, 11}}));
}

// "Zastosuj" sends the definition; a refusal asks again, and giving up reloads the table.
TEST(AdvancedPeriodsDB, ApplySendsWithTheRetryRule)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    TDefOkresZaawDBLogika l(dir.path());
    l.Otworz();
    l.Nowy(QStringLiteral("Zmiany"));
    // The folder starts without a table, so the first period gets id 1.
    ASSERT_EQ(l.BiezaceId, 1);
    l.Dodaj(QStringLiteral("Praca"), 255, 0);
    for (int d = 0; d < 5; ++d)
        for (int h = 8; h <= 16; ++h)
            l.Siatka.Godziny[std::size_t(d * 24 + h)].Nazwa = QStringLiteral("Praca");
    // The first send is refused with 500 and the second accepted. Each call removes its status, so
    // an empty list afterwards proves that exactly two sends were made.
    std::vector<int> odpowiedzi = {500, 200};
    QList<QByteArray> wyslane;
    l.Polecenia.Synchronizuj = [&](const QList<QByteArray> &linie) {
        wyslane = linie;
        const int s = odpowiedzi.front();
        odpowiedzi.erase(odpowiedzi.begin());
        return s;
    };
    ui->queueYesNo(true); // try again
    l.ZapiszOkres();
    EXPECT_TRUE(odpowiedzi.empty());
    EXPECT_FALSE(l.ZastosujAktywny);
    ASSERT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno"))[0].text, TDefOkresZaawDBLogika::kPytaniePonow);
    // The five working days in hex, from 08 10 (8..16) to 68 70 (104..112), then FF. The closing
    // tag is left out of the search because the stored text goes on to its full 78 digits after
    // the end mark.
    EXPECT_TRUE(std::any_of(wyslane.begin(), wyslane.end(), [](const QByteArray &x) {
        return x.contains("<POG>08102028384050586870FF");
    })) << wyslane.join('\n').toStdString();
    // the saved table holds the items
    TDefOkresZaawDBLogika zPliku(dir.path());
    // A second editor on the same folder sees only what reached the file. It also keeps the
    // accepted state for the comparison at the end.
    zPliku.Otworz();
    zPliku.WybierzOkres(1);
    ASSERT_EQ(zPliku.Pozycje.size(), 1u);
    bool z = false;
    EXPECT_EQ(okresyTest_pary(TDefOkresZaawDBLogika::POGZZakresow(zPliku.Pozycje[0].Zakresy), z),
              okresyTest_dzienPracy());

    // refused and given up: the table comes back from its file, the grid keeps the painting
    l.Siatka.Godziny[100].Nazwa = QStringLiteral("Praca");
    // The slot above was written straight into the grid, so the logic has to be told that painting
    // took place. Slot 100 is Friday 4 h.
    l.PoMalowaniu();
    l.Polecenia.Synchronizuj = [](const QList<QByteArray> &) {
        return 211;
    };
    ui->queueYesNo(false);
    l.ZapiszOkres();
    // The change has not been accepted, so it can still be applied from the grid.
    EXPECT_TRUE(l.ZastosujAktywny);
    EXPECT_EQ(l.Siatka.Godziny[100].Nazwa, QStringLiteral("Praca"));
    ASSERT_NE(l.Tabela.OkresWgId(1), nullptr);
    // The items' bytes must equal those read after the accepted save, without slot 100.
    EXPECT_EQ(l.Tabela.OkresWgId(1)->Pozycje[0].POG, zPliku.Tabela.OkresWgId(1)->Pozycje[0].POG);
}
