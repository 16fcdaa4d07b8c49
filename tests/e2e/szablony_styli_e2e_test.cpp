// The driving-style templates window against the emulator over loopback: templates made,
// assigned and exported, which a second login imports with the same ids and stamps; the export
// with "Aktualizuj całość" replacing the server's whole copy; the failed steps of an export; a
// failed import keeping the templates of before.
#include "e2e/TablesE2eSupport.h"
#include "ecodriving/style/SzablonyStyliPojazdow.h"

#include <QDir>

#include <gtest/gtest.h>

#include <deque>

using Logika = TOStyleJazdySzablonyPojazdyLogika;

namespace {

struct SzpSerwerZapis
{
    std::int32_t xid, tp;
    QString nazwa;
    TDateTime xdata, xmoddata;
    TParametrySJ parametry;
    std::vector<TSlotSJ> sloty;
    friend bool operator==(const SzpSerwerZapis &, const SzpSerwerZapis &) = default;
};

// What a failure shows of a record.
void PrintTo(const SzpSerwerZapis &z, std::ostream *os)
{
    *os << "{xid " << z.xid << ", tp " << z.tp << ", " << z.nazwa.toStdString() << ", xdata "
        << std::fixed << z.xdata << ", xmod " << z.xmoddata << ", alarm "
        << z.parametry.PunktyAlarm << ", slots";
    for (const TSlotSJ &s : z.sloty)
        *os << " (" << s.Pojazd << " " << s.Miejski << " " << s.Drogowy << " " << s.Predkosc << ")";
    *os << "}";
}

// The records of a table. An assignment record's name is left out: the export renames it "pow" +
// the server's id only after the server has stored it under the name it was sent with. Without
// the stamps for a table read from its file, which keeps whole seconds of local times.
std::vector<SzpSerwerZapis> szpSerwerZapisy(const TOBXML_SzablonySJ &t, bool zCzasami = true)
{
    std::vector<SzpSerwerZapis> out;
    for (int i = 0; i < t.LiczbaRekordow(); ++i) {
        const TRekSzablonSJ &r = *t.Rekord(i);
        SzpSerwerZapis z{r.XID,
                         r.I_TP,
                         r.I_TP == TOBXML_SzablonySJ::kSzablon ? r.NAZWA : QString(),
                         zCzasami ? r.XDATA : 0,
                         zCzasami ? r.XMODDATA : 0,
                         r.Parametry,
                         {}};
        for (const TSlotSJ &s : r.Sloty)
            if (s.Pojazd != 0)
                z.sloty.push_back(s);
        out.push_back(std::move(z));
    }
    return out;
}

class SzablonyStyliSerwer : public velmo::test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        stacjaA = dir.path() + QStringLiteral("A/BazyXML/demo/");
        stacjaB = dir.path() + QStringLiteral("B/BazyXML/demo/");
        QDir().mkpath(stacjaA);
        QDir().mkpath(stacjaB);
    }
    std::unique_ptr<Logika> okno(const QString &folder)
    {
        auto l = std::make_unique<Logika>(nullptr, folder);
        l->pojazdy = [] {
            return std::vector<std::pair<std::int32_t, QString>>{{11, QStringLiteral("Bus 11")},
                                                                  {12, QStringLiteral("Bus 12")},
                                                                  {13, QStringLiteral("Bus 13")}};
        };
        l->wprowadzTekst = [this](const QString &, const QString &, int) {
            std::optional<QString> a = nazwy.empty() ? std::nullopt : nazwy.front();
            if (!nazwy.empty())
                nazwy.pop_front();
            return a;
        };
        l->Pokaz();
        return l;
    }
    std::size_t stored() { return server->tables().snapshot("demo").kinds[15].size(); }
    // city and road templates for vehicle 11 with a speed, the city one copied to vehicle 12
    void przygotuj(Logika &a)
    {
        nazwy = {QStringLiteral("Miasto"), QStringLiteral("Trasa")};
        ASSERT_TRUE(a.NowySzablon(a.WierszPojazdu(11), true));
        ASSERT_TRUE(a.NowySzablon(a.WierszPojazdu(11), false));
        nazwy = {QStringLiteral("55")};
        ASSERT_TRUE(a.EdytujPredkosc(a.WierszPojazdu(11)));
        a.edytujParametry = [](TParametrySJ &p) {
            p.PunktyAlarm = 120;
            p.Ekonomia[0].Prog = 450;
            return true;
        };
        ASSERT_TRUE(a.EdytujSzablon(a.WierszPojazdu(11), true));
        a.wybierzPojazdy = [](std::int32_t) {
            return std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{12});
        };
        ASSERT_TRUE(a.PrzypiszInnym(a.WierszPojazdu(11)));
    }

    QString stacjaA, stacjaB;
    std::deque<std::optional<QString>> nazwy;
    velmo::test::ScopedScriptedUi ui;
};

} // namespace

TEST_F(SzablonyStyliSerwer, ExportedTemplatesAndAssignmentsReachASecondLoginAsTheyWere)
{
    auto a = okno(stacjaA);
    przygotuj(*a);
    ASSERT_TRUE(a->Niewyslane());
    ASSERT_EQ(a->Eksportuj(false), 200);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_FALSE(a->Niewyslane());
    EXPECT_EQ(stored(), 3u); // two templates, one assignment record
    const TOBXML_SzablonySJ &ta = a->Tabela();
    for (int i = 0; i < ta.LiczbaRekordow(); ++i) {
        const TRekSzablonSJ &r = *ta.Rekord(i);
        EXPECT_GT(r.XID, 0);
        if (r.I_TP == TOBXML_SzablonySJ::kPrzypisania) {
            EXPECT_EQ(r.NAZWA, QStringLiteral("pow") + QString::number(r.XID));
        }
    }
    // the slots carry the server's ids of the templates
    std::int32_t d = 0, v = 0;
    const std::int32_t m = ta.SzablonyPojazdu(12, d, v);
    ASSERT_NE(ta.SzablonWgXID(m), nullptr);
    EXPECT_EQ(ta.SzablonWgXID(m)->NAZWA, QStringLiteral("Miasto"));
    ASSERT_NE(ta.SzablonWgXID(d), nullptr);
    EXPECT_EQ(ta.SzablonWgXID(d)->NAZWA, QStringLiteral("Trasa"));
    EXPECT_EQ(v, 55);
    EXPECT_TRUE(a->ZapisanoZmiany());
    const auto wyslane = szpSerwerZapisy(ta);

    // another workstation logs in anew and imports the table
    ASSERT_EQ(dx.Zaloguj(), 200);
    auto b = okno(stacjaB);
    ASSERT_EQ(b->Tabela().LiczbaRekordow(), 0);
    ASSERT_EQ(b->Importuj(), 200);
    EXPECT_EQ(szpSerwerZapisy(b->Tabela()), wyslane);
    EXPECT_FALSE(b->Niewyslane());
    EXPECT_EQ(b->Tekst(b->WierszPojazdu(12), Logika::KolMiejski), QStringLiteral("Miasto"));
    EXPECT_EQ(b->Tekst(b->WierszPojazdu(12), Logika::KolPredkosc), QStringLiteral("55 km/h"));
    EXPECT_EQ(b->Tabela().SzablonWgXID(m)->Parametry.Ekonomia[0].Prog, 450);
    // saved by the import: the file reads the same
    TOBXML_SzablonySJ plik(nullptr, stacjaB);
    ASSERT_TRUE(plik.Wczytaj());
    plik.Sortuj();
    EXPECT_EQ(szpSerwerZapisy(plik), wyslane);
}

TEST_F(SzablonyStyliSerwer, TheWholeTableExportReplacesTheServersCopy)
{
    auto a = okno(stacjaA);
    przygotuj(*a);
    ASSERT_EQ(a->Eksportuj(false), 200);
    // a template dropped here stays on the server after an ordinary export
    for (std::int32_t p : {11, 12}) {
        ui->queueYesNo(true);
        ASSERT_TRUE(a->UsunSzablon(a->WierszPojazdu(p), false));
    }
    ASSERT_EQ(a->Tabela().LiczbaRekordow(), 2);
    ASSERT_EQ(a->Eksportuj(false), 200);
    EXPECT_EQ(stored(), 3u);

    ASSERT_EQ(a->Eksportuj(true), 200);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(stored(), 2u);
    std::set<std::int32_t> naSerwerze;
    const fleetsim::AccountTables kopia = server->tables().snapshot("demo");
    for (const auto &[id, r] : kopia.kinds.at(15))
        naSerwerze.insert(id);
    std::set<std::int32_t> lokalnie;
    for (int i = 0; i < a->Tabela().LiczbaRekordow(); ++i)
        lokalnie.insert(a->Tabela().Rekord(i)->XID);
    EXPECT_EQ(lokalnie, naSerwerze);
    std::int32_t d = 0, v = 0;
    const std::int32_t m = a->Tabela().SzablonyPojazdu(11, d, v);
    EXPECT_TRUE(naSerwerze.contains(m));
    EXPECT_FALSE(a->Niewyslane());
}

TEST_F(SzablonyStyliSerwer, AFailedStepShowsItsLetterAndOnlyTheDeletionStopsTheExport)
{
    const struct
    {
        const char *polecenie;
        int pomin;
        bool calosc;
        const char *komunikat;
        std::size_t eksporty; // export requests that reach the server
    } przypadki[] = {
            {"UsunZSerwera", 0, true, "Wystąpił błąd A: 253", 0},
            {"EksportujNaSerwer", 0, false, "Wystąpił błąd B: 253", 2},
            {"EksportujNaSerwer", 1, false, "Wystąpił błąd C: 253", 2},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.komunikat);
        QDir(stacjaA).removeRecursively();
        QDir().mkpath(stacjaA);
        auto a = okno(stacjaA);
        przygotuj(*a);
        ui->clear();
        const std::size_t przed = seen("EksportujNaSerwer");
        fleetsim::Fault f{fleetsim::FaultKind::Status, p.polecenie, 253};
        f.skip = p.pomin;
        server->addFault(f);
        EXPECT_EQ(a->Eksportuj(p.calosc), 253);
        EXPECT_EQ(ui->messages(), QStringList{QString::fromUtf8(p.komunikat)});
        EXPECT_EQ(ui->calls().last().caption, QStringLiteral("Uwaga"));
        EXPECT_EQ(seen("EksportujNaSerwer") - przed, p.eksporty);
        EXPECT_TRUE(a->Niewyslane());
    }
}

TEST_F(SzablonyStyliSerwer, AFailedImportKeepsTheTemplatesOfBefore)
{
    auto a = okno(stacjaA);
    przygotuj(*a);
    ASSERT_EQ(a->Eksportuj(false), 200);
    auto b = okno(stacjaB);
    nazwy = {QStringLiteral("Własny")};
    ASSERT_TRUE(b->NowySzablon(b->WierszPojazdu(13), true));
    const auto przed = szpSerwerZapisy(b->Tabela());
    ui->clear();
    server->addFault({fleetsim::FaultKind::Status, "PobierzZSerwera", 253});
    EXPECT_EQ(b->Importuj(), 253);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Wystąpił błąd: 253")});
    EXPECT_EQ(szpSerwerZapisy(b->Tabela()), przed);
    EXPECT_EQ(b->Tekst(b->WierszPojazdu(13), Logika::KolMiejski), QStringLiteral("Własny"));
    // "Zamknij" after it writes the templates of before, not an empty table
    ASSERT_TRUE(b->Zapisz());
    TOBXML_SzablonySJ plik(nullptr, stacjaB);
    ASSERT_TRUE(plik.Wczytaj());
    plik.Sortuj();
    EXPECT_EQ(szpSerwerZapisy(plik, false), szpSerwerZapisy(b->Tabela(), false));
    EXPECT_EQ(plik.LiczbaRekordow(), 2);
}
