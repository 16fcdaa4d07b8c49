// The logic of the window "Obszary" without its window: the applying rules (list mode against
// details mode, the close box), the list's sort orders, colours and texts, the search and its
// countdown, adding, deleting and the country areas, the stay times, the open-editor flag.
#include "core/RoboczeBitmapy.h"
#include "maps/EdycjaObszarow.h"
#include "maps/EdycjaObszarowLogika.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

constexpr TColor kLokalny = kolorRGB(224, 252, 252);
constexpr TColor kSerwerowy = kolorRGB(255, 251, 240);
constexpr TColor kZmieniony = kolorRGB(187, 255, 192);

class AreaEditor : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui_);
        m = std::make_unique<TOEdycjaObszarow>();
    }
    void TearDown() override
    {
        l.reset();
        m.reset();
        setUi(nullptr);
        glowny::TabelaObszarow.reset();
    }

    struct Area
    {
        std::int32_t id;
        const char *name;
        const char *k1 = "";
        const char *k2 = "";
        const char *k3 = "";
        int l1 = 0;
    };
    // Writes the table file and shows the editor over it.
    void show(std::initializer_list<Area> areas)
    {
        for (const Area &a : areas) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = a.id;
            r->IDSRV = (a.l1 & 1) ? a.id : 0;
            r->NZ = QString::fromUtf8(a.name);
            r->K1 = QString::fromUtf8(a.k1);
            r->K2 = QString::fromUtf8(a.k2);
            r->K3 = QString::fromUtf8(a.k3);
            r->L1 = a.l1;
            r->T1 = 30;
            r->WW = {{19000000, 52000000}, {19100000, 52100000}, {19200000, 52000000}};
            m->TabelaObszarow->Dodaj(std::move(r));
        }
        ASSERT_TRUE(m->Zapisz());
        l = std::make_unique<TEdycjaObszarowLogika>(*m);
        l->ZapytajNazwe = [this](const QString &caption, int max) -> std::optional<QString> {
            prompts.append(caption + QLatin1Char('/') + QString::number(max));
            if (names.isEmpty())
                return std::nullopt;
            return names.takeFirst();
        };
        l->Pokaz();
    }
    // The names of the list in its order.
    QStringList rows() const
    {
        QStringList out;
        for (const auto &w : l->Wiersze())
            out << w.NZ;
        return out;
    }
    int rowOf(const QString &name) const
    {
        for (size_t i = 0; i < l->Wiersze().size(); ++i)
            if (l->Wiersze()[i].NZ == name)
                return int(i) + 1;
        return 0;
    }
    // The table as the file holds it.
    std::unique_ptr<TOBXML_Obszary> onDisk() const
    {
        auto t = std::make_unique<TOBXML_Obszary>();
        t->WczytajZProstokatami();
        return t;
    }
    QString nameOnDisk(std::int32_t id) const
    {
        auto t = onDisk();
        const TRekObszary *r = t->ObszarWgId(id);
        return r ? r->NZ : QStringLiteral("<none>");
    }

    ScriptedUiServices ui_;
    std::unique_ptr<TOEdycjaObszarow> m;
    std::unique_ptr<TEdycjaObszarowLogika> l;
    QStringList names;
    QStringList prompts;
};

} // namespace

TEST_F(AreaEditor, ANameTypedOverTheListIsKeptByApplyingAndDroppedByARowChange)
{
    show({{1, "Baza"}, {2, "Magazyn"}});
    ASSERT_EQ(l->BiezacyId(), 1);
    ASSERT_TRUE(l->TrybListy());

    l->Pola.Nazwa = QStringLiteral("Baza główna");
    l->Zastosuj();
    EXPECT_EQ(nameOnDisk(1), QStringLiteral("Baza główna"));
    EXPECT_EQ(l->Wiersz(1)->NZ, QStringLiteral("Baza główna"));
    EXPECT_TRUE(l->TabelaZmieniona());

    // the same typed over the list, then another row chosen: a row change does not apply in
    // list mode
    l->WybierzWiersz(rowOf(QStringLiteral("Magazyn")));
    l->Pola.Nazwa = QStringLiteral("Magazyn 2");
    l->WybierzWiersz(rowOf(QStringLiteral("Baza główna")));
    EXPECT_EQ(nameOnDisk(2), QStringLiteral("Magazyn"));
    EXPECT_EQ(l->Pola.Nazwa, QStringLiteral("Baza główna"));
}

TEST_F(AreaEditor, DetailsAreStoredByARowChangeButNotByTheCloseBox)
{
    show({{1, "Baza"}, {2, "Magazyn"}});
    l->ZmianaStrony(TEdycjaObszarowLogika::StronaInformacje);
    ASSERT_FALSE(l->TrybListy());
    EXPECT_EQ(l->Pola.MinPobyt, QStringLiteral("00:30"));

    // in details mode a row change applies
    l->Pola.Kontakt = QStringLiteral("Jan Nowak");
    l->WybierzWiersz(2);
    EXPECT_EQ(onDisk()->ObszarWgId(1)->KN, QStringLiteral("Jan Nowak"));

    // the close box stores nothing and leaves the shared table alone
    l->ZmianaStrony(TEdycjaObszarowLogika::StronaUstawienia);
    l->Pola.K1 = QStringLiteral("Klient");
    glowny::TabelaObszarow.reset();
    l->Zamknij(false);
    EXPECT_TRUE(onDisk()->ObszarWgId(2)->K1.isEmpty());
    EXPECT_FALSE(glowny::TabelaObszarow);
    EXPECT_FALSE(otwarteEdytory().OtwartaEdycjaObszarow);
}

TEST_F(AreaEditor, ZamknijAppliesAndReloadsTheSharedTableOnlyWhenTheTableChanged)
{
    show({{1, "Baza"}});
    glowny::TabelaObszarow.reset();
    l->Zamknij(true);
    EXPECT_FALSE(glowny::TabelaObszarow) << "nothing changed: no reload";

    l->Pokaz();
    l->ZmianaStrony(TEdycjaObszarowLogika::StronaUstawienia);
    l->Pola.K2 = QStringLiteral("Północ");
    l->Zamknij(true);
    ASSERT_TRUE(glowny::TabelaObszarow);
    EXPECT_EQ(glowny::TabelaObszarow->ObszarWgId(1)->K2, QStringLiteral("Północ"));
}

TEST_F(AreaEditor, AChangedServerAreaGetsBitOneTheGreenRowAndStillReadsSerwerowy)
{
    show({{5, "Baza", "", "", "", 1}, {7, "Magazyn"}});
    ASSERT_EQ(rowOf(QStringLiteral("Baza")), 1);
    EXPECT_EQ(l->TekstKomorki(TEdycjaObszarowLogika::KolRodzaj, 1), QStringLiteral("Serwerowy"));
    EXPECT_EQ(l->TekstKomorki(TEdycjaObszarowLogika::KolRodzaj, 2), QStringLiteral("Lokalny"));
    l->WybierzWiersz(2);
    EXPECT_EQ(l->TloWiersza(1), kSerwerowy);
    EXPECT_EQ(l->TloWiersza(2), Robocze::SkalujKolor(kLokalny, 90)) << "the selected row";
    EXPECT_EQ(l->KolorTekstuWiersza(2), kolorRGB(0, 128, 0));
    EXPECT_EQ(l->KolorTekstuWiersza(1), kKolorCzarny);

    l->WybierzWiersz(1);
    l->ZmianaStrony(TEdycjaObszarowLogika::StronaInformacje);
    l->Pola.Opis = QStringLiteral("brama od ulicy");
    l->Zastosuj();
    EXPECT_EQ(onDisk()->ObszarWgId(5)->L1, 3);
    l->WybierzWiersz(2);
    EXPECT_EQ(l->TloWiersza(1), kZmieniony);
    EXPECT_EQ(l->TekstKomorki(TEdycjaObszarowLogika::KolRodzaj, 1), QStringLiteral("Serwerowy"));

    // a server area renamed over the list differs from the server's copy as well
    show({});
    l->WybierzWiersz(rowOf(QStringLiteral("Magazyn")));
    l->Pola.Nazwa = QStringLiteral("Magazyn A");
    l->Zastosuj();
    EXPECT_EQ(onDisk()->ObszarWgId(7)->L1, 0) << "a local area stays local";
}

TEST_F(AreaEditor, SortingByEachColumn)
{
    show({{1, "beta", "Klient", "", "S", 1},
          {2, "Alfa", "", "Zachód", "", 0},
          {3, "Gamma", "Baza", "Wschód", "A", 1},
          {4, "Delta", "klient", "", "S", 0}});
    struct Case
    {
        int column;
        QStringList order;
    } cases[] = {
            // codes, case-sensitive: capitals before small letters
            {TEdycjaObszarowLogika::KolNazwa, {"Alfa", "Delta", "Gamma", "beta"}},
            {TEdycjaObszarowLogika::KolK1, {"Gamma", "beta", "Delta", "Alfa"}},
            {TEdycjaObszarowLogika::KolK2, {"Gamma", "Alfa", "Delta", "beta"}},
            {TEdycjaObszarowLogika::KolK3, {"Gamma", "Delta", "beta", "Alfa"}}, // ties by name
            {TEdycjaObszarowLogika::KolRodzaj, {"Alfa", "Delta", "Gamma", "beta"}},
            {TEdycjaObszarowLogika::KolIkona, {"Alfa", "Delta", "Gamma", "beta"}},
    };
    for (const Case &c : cases) {
        l->KliknietoNaglowek(c.column);
        EXPECT_EQ(l->KolumnaSortowania(), c.column);
        EXPECT_EQ(rows(), c.order) << "column " << c.column;
    }
    // the kind column: local first
    l->KliknietoNaglowek(TEdycjaObszarowLogika::KolRodzaj);
    EXPECT_EQ(l->Wiersz(3)->L1 & 1, 1);
    EXPECT_EQ(l->TekstKomorki(TEdycjaObszarowLogika::KolNazwa, 0), QStringLiteral("Nazwa"));
    EXPECT_EQ(l->TekstKomorki(TEdycjaObszarowLogika::KolIkona, 0), QStringLiteral("Ikn"));
}

TEST_F(AreaEditor, SearchCountsDownThreeTicksAndGoesForwardAndBack)
{
    show({{1, "Baza Łódź"}, {2, "Magazyn Łódź"}, {3, "Parking"}, {4, "Łódź Kaliska"}});
    ASSERT_EQ(rows(), (QStringList{"Baza Łódź", "Magazyn Łódź", "Parking", "Łódź Kaliska"}));
    l->ZmianaTekstuSzukania(QStringLiteral("łódź"));
    EXPECT_EQ(l->OdliczanieSzukania(), 3);
    l->TykSzukania();
    l->TykSzukania();
    EXPECT_EQ(l->WybranyWiersz(), 1) << "nothing searched before the third tick";
    l->WybierzWiersz(3);
    l->TykSzukania();
    EXPECT_EQ(l->WybranyWiersz(), 1) << "the search starts over the whole list";
    EXPECT_EQ(l->BiezacyId(), 1);
    EXPECT_TRUE(l->SzukajWLiscie(true));
    EXPECT_EQ(l->WybranyWiersz(), 2);
    EXPECT_TRUE(l->SzukajWLiscie(true));
    EXPECT_EQ(l->WybranyWiersz(), 4);
    EXPECT_EQ(l->BiezacyId(), 4);
    EXPECT_FALSE(l->SzukajWLiscie(true)) << "no match further on: nothing changes";
    EXPECT_EQ(l->WybranyWiersz(), 4);
    EXPECT_TRUE(l->SzukajWLiscie(false));
    EXPECT_EQ(l->WybranyWiersz(), 2);
    l->ZmianaTekstuSzukania(QString());
    EXPECT_FALSE(l->SzukajWLiscie(true)) << "an empty text matches nothing";
    l->ZmianaTekstuSzukania(QStringLiteral("brak"));
    EXPECT_FALSE(l->SzukajWLiscie(true));
}

TEST_F(AreaEditor, EuropeanCountriesAreAddedOnceAndTheMessageComesBothTimes)
{
    show({{3, "Niemcy"}});
    l->DodajPanstwaEuropy();
    auto t = onDisk();
    EXPECT_EQ(t->Rekordy.size(), 20u);
    const TRekObszary *lotwa = t->ObszarWgNazwy(QStringLiteral("Łotwa"));
    ASSERT_TRUE(lotwa);
    EXPECT_EQ(lotwa->K1, QStringLiteral("Kraj"));
    ASSERT_EQ(lotwa->WA.size(), 1u);
    EXPECT_EQ(lotwa->WA[0].texts[0], QByteArray("Lotwa"));
    EXPECT_TRUE(lotwa->WA[0].texts[1].isEmpty());
    EXPECT_EQ(t->ObszarWgNazwy(QStringLiteral("Luksemburg"))->WA[0].texts[0],
              QByteArray("luksemburg"));
    EXPECT_EQ(t->ObszarWgNazwy(QStringLiteral("Lichtensztajn"))->WA[0].texts[0],
              QByteArray("Liechtenstein"));
    EXPECT_GE(lotwa->ID, 4);
    EXPECT_EQ(l->Wiersze().size(), 20u);

    l->DodajPanstwaEuropy();
    EXPECT_EQ(onDisk()->Rekordy.size(), 20u);
    EXPECT_EQ(ui_.messages(), (QStringList{"Dodano obszary", "Dodano obszary"}));
    EXPECT_EQ(ui_.callsOf(QStringLiteral("message")).last().caption, QStringLiteral("Komunikat"));
}

TEST_F(AreaEditor, TheEmptyTableHasOneEmptyRowAndNothingToDelete)
{
    show({});
    EXPECT_EQ(l->LiczbaWierszySiatki(), 1);
    EXPECT_EQ(l->Wiersz(1), nullptr);
    EXPECT_EQ(l->BiezacyId(), -1);
    EXPECT_TRUE(l->TekstKomorki(TEdycjaObszarowLogika::KolNazwa, 1).isEmpty());
    l->Usun();
    EXPECT_TRUE(ui_.calls().isEmpty()) << "no question without an area";
    l->ZmianaStrony(TEdycjaObszarowLogika::StronaUstawienia);
    EXPECT_TRUE(l->Pola.Nazwa.isEmpty());
}

TEST_F(AreaEditor, DeletingTheLastRowSelectsTheOneBeforeAndAskesAboutTheServer)
{
    show({{1, "A"}, {2, "B"}, {3, "C", "", "", "", 1}});
    l->WybierzWiersz(3);
    // confirmed, but not on the server
    ui_.queueYesNo(true);
    ui_.queueYesNo(false);
    l->Usun();
    EXPECT_EQ(rows(), (QStringList{"A", "B"}));
    EXPECT_EQ(l->WybranyWiersz(), 2);
    EXPECT_EQ(l->BiezacyId(), 2);
    EXPECT_EQ(ui_.callsOf(QStringLiteral("yesno")).size(), 2);
    EXPECT_EQ(ui_.callsOf(QStringLiteral("yesno"))[1].text,
              QStringLiteral("Usunąć również z serwera?"));
    EXPECT_EQ(onDisk()->Rekordy.size(), 2u);

    // a local area is not asked about; a refused confirmation keeps it
    ui_.clear();
    l->WybierzWiersz(1);
    l->Usun();
    EXPECT_EQ(rows().size(), 2);
    ui_.queueYesNo(true);
    l->Usun();
    EXPECT_EQ(rows(), (QStringList{"B"}));
    EXPECT_EQ(l->WybranyWiersz(), 1) << "the same row number while it exists";
    EXPECT_EQ(ui_.callsOf(QStringLiteral("yesno")).size(), 2);
}

TEST_F(AreaEditor, AddAsksForTheNameAndMakesAZoneInZoneMode)
{
    show({{4, "Baza"}});
    l->Dodaj();
    EXPECT_EQ(rows().size(), 1) << "cancelled";
    names << QStringLiteral("Myjnia");
    m->TrybStref = true;
    l->Dodaj();
    EXPECT_EQ(prompts.first(), QStringLiteral("Podaj nazwę obszaru/40"));
    auto t = onDisk();
    const TRekObszary *r = t->ObszarWgNazwy(QStringLiteral("Myjnia"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ID, 5);
    EXPECT_EQ(r->B1 & 1, 1);
    EXPECT_EQ(r->L1, 0);
    EXPECT_EQ(r->IK, -10);
    EXPECT_EQ(l->BiezacyId(), 5);
    EXPECT_EQ(l->Wiersz(l->WybranyWiersz())->NZ, QStringLiteral("Myjnia"));
}

TEST_F(AreaEditor, StayTimesAreHoursAndMinutesAndAnUnreadableOneIsMinusOne)
{
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[]
            = {{"90", "01:30"}, {"1:05", "01:05"}, {"0", "00:00"}, {"", "  :  "}, {"abc", "  :  "}};
    for (const auto &c : cases)
        EXPECT_EQ(TEdycjaObszarowLogika::NormalizujPobyt(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.shown))
                << c.typed;

    show({{1, "Baza"}});
    l->ZmianaStrony(TEdycjaObszarowLogika::StronaUstawienia);
    l->Pola.MaxPobyt = QStringLiteral("x");
    l->OpuszczonoPobyt(true);
    EXPECT_EQ(l->Pola.MaxPobyt, QStringLiteral("  :  "));
    l->Zastosuj();
    EXPECT_EQ(onDisk()->ObszarWgId(1)->T2, -1);
    EXPECT_EQ(onDisk()->ObszarWgId(1)->T1, 30);
}

TEST_F(AreaEditor, ShowingHoldsTheFlagSelectsTheAreaToShowAndFillsTheCategories)
{
    g.ListaK3 = QStringList{QStringLiteral("Rejon 1"), QStringLiteral("Rejon 2")};
    m->ObszarDoPokazania = 3;
    show({{1, "A", "klient", "", "Rejon 9"}, {2, "B", "Klient", "Baza"}, {3, "C", "Dostawca"}});
    EXPECT_TRUE(otwarteEdytory().OtwartaEdycjaObszarow);
    // the older-version check follows each showing once, half a second later
    EXPECT_TRUE(l->TimerSprawdzenia().isActive());
    EXPECT_TRUE(l->TimerSprawdzenia().isSingleShot());
    EXPECT_EQ(l->TimerSprawdzenia().interval(), 500);
    EXPECT_EQ(l->TimerSzukania().interval(), 500);
    EXPECT_EQ(l->BiezacyId(), 3);
    EXPECT_EQ(m->ObszarDoPokazania, 0);
    EXPECT_EQ(l->ListaK1, (QStringList{"Dostawca", "klient"})) << "one of each in upper case";
    EXPECT_EQ(l->ListaK2, (QStringList{"Baza"}));
    EXPECT_TRUE(l->K3Stala);
    EXPECT_EQ(l->ListaK3, g.ListaK3);

    // a third category outside the login's list is kept when the details are only looked at
    l->WybierzWiersz(1);
    l->ZmianaStrony(TEdycjaObszarowLogika::StronaUstawienia);
    EXPECT_FALSE(l->CzyZmieniony());
    l->Zamknij(true);
    EXPECT_EQ(onDisk()->ObszarWgId(1)->K3, QStringLiteral("Rejon 9"));
    EXPECT_FALSE(otwarteEdytory().OtwartaEdycjaObszarow);
    EXPECT_FALSE(l->TimerSprawdzenia().isActive());
    EXPECT_FALSE(l->TimerSzukania().isActive());
}

TEST_F(AreaEditor, RemoveAllKeepsAgricultureAreasAndClosesWithoutTheServer)
{
    show({{1, "A"}, {2, "B", "", "", "", 1}});
    m->TabelaObszarow->ObszarWgId(1)->R1 = QStringLiteral("pole-7");
    bool closed = false;
    l->ZamknijOkno = [&] {
        closed = true;
    };
    ui_.queueYesNo(true);
    l->UsunWszystkie();
    EXPECT_TRUE(closed);
    auto t = onDisk();
    ASSERT_EQ(t->Rekordy.size(), 1u);
    EXPECT_EQ(t->Rekordy[0]->ID, 1);
    ASSERT_TRUE(glowny::TabelaObszarow);
    EXPECT_EQ(glowny::TabelaObszarow->Rekordy.size(), 1u);
    EXPECT_EQ(ui_.callsOf(QStringLiteral("yesno")).size(), 1) << "nothing asked of the server";
}
