// The area synchronisation window's logic: kinds, colours and the sort rules, the batches of the
// export, the server ids taken as the batch was sent, a short count, a failed transfer, and the
// deletion with its question and statuses.
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKompresja.h"
#include "maps/ObszarySynchronizacja.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"
#include "tables/TablesTestSupport.h"

#include <QDir>

#include <algorithm>
#include <numeric>
#include <random>

#include <gtest/gtest.h>

using namespace velmo;
using L = TObszarySynchronizacjaLogika;

namespace {

// Runs the synchronisation logic over a real table in a temporary folder, with scripted UI
// services answering the dialogs and lambdas playing the server. logika() fills in the upload and
// skip hooks a test leaves empty; the upload reads odpowiedz and wynik when called, so a test can
// change the reply between two exports. Pokaz comes before any choosing, because it clears the
// choice, and Eksportuj or Usun then act on the areas whose Wybrany is set. L1 tells the kinds
// apart: 0 local, 1 as on the server, 3 changed here.
class AreaSync : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
    }
    void TearDown() override { setUi(nullptr); }
    // The table owns the record, while tests keep the returned pointer through later sorting and
    // renumbering, so the record must not move in memory.
    TRekObszary *dodaj(std::int32_t id, const char *nazwa, std::int32_t l1 = 0, std::int32_t idsrv = 0)
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = QString::fromUtf8(nazwa);
        r->L1 = l1;
        r->IDSRV = idsrv;
        TRekObszary *a = tabela.Dodaj(std::move(r));
        tabela.Sortuj();
        return a;
    }
    L logika(L::TUslugi u = {})
    {
        if (!u.wyslij)
            u.wyslij = [this](QByteArrayView, QByteArray &odp) {
                ++wyslane;
                odp = odpowiedz;
                return wynik;
            };
        if (!u.pominImport)
            u.pominImport = [this] { ++pominiete; };
        return L(tabela, u);
    }

    ScriptedUiServices ui;
    // the table takes its folder when it is made: the test folder first
    bool m_folder = (g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/"),
                     QDir().mkpath(g.KatalogBaz));
    // Members initialise in declaration order, so this must stay below m_folder or the table is
    // built before g.KatalogBaz is set.
    TOBXML_Obszary tabela;
    QByteArray odpowiedz;
    int wynik = 0, wyslane = 0, pominiete = 0;
};

} // namespace

TEST_F(AreaSync, KindsColoursAndTheSortRules)
{
    dodaj(1, "Baza", 0);
    dodaj(2, "Apteka", 3, 20);
    dodaj(3, "Cegielnia", 1, 30);
    L l = logika();
    l.Pokaz();
    const auto nazwy = [&l] {
        QStringList n;
        for (int w = 1; w <= int(l.Lista().size()); ++w)
            n << l.TekstKomorki(L::KolNazwa, w);
        return n.join(u',');
    };
    EXPECT_EQ(nazwy(), QStringLiteral("Apteka,Baza,Cegielnia"));
    EXPECT_EQ(l.TekstKomorki(L::KolRodzaj, 1), QStringLiteral("Niezsynchronizowany"));
    EXPECT_EQ(l.TloWiersza(1), kolorRGB(187, 255, 192));
    EXPECT_EQ(l.TloWiersza(2), kolorRGB(224, 252, 252));
    EXPECT_EQ(l.TloWiersza(3), kolorRGB(255, 251, 240));
    l.Przelacz(3);
    EXPECT_EQ(l.TloWiersza(3), Robocze::SkalujKolor(kolorRGB(255, 251, 240), 85)) << "chosen: 85 %";

    l.KliknietoNaglowek(L::KolNazwa);
    EXPECT_EQ(nazwy(), QStringLiteral("Cegielnia,Baza,Apteka")) << "the first click on the name";
    l.KliknietoNaglowek(L::KolRodzaj);
    EXPECT_TRUE(l.Malejaco()) << "a new column keeps the direction";
    // Descending by kind gives L1 1, 0, 3, so the column does not order by the number itself.
    EXPECT_EQ(nazwy(), QStringLiteral("Cegielnia,Baza,Apteka")) << "server, local, changed";
    l.KliknietoNaglowek(L::KolRodzaj);
    EXPECT_EQ(nazwy(), QStringLiteral("Apteka,Baza,Cegielnia"));

    // Area 3 is still chosen from Przelacz above; a count of 1 shows the call drops it and skips
    // the local area.
    l.ZaznaczNiezsynchronizowane();
    EXPECT_EQ(l.LiczbaWybranych(), 1);
    EXPECT_TRUE(tabela.ObszarWgId(2)->Wybrany);
    l.Pokaz();
    EXPECT_EQ(l.LiczbaWybranych(), 0) << "every showing starts with nothing chosen";
}

TEST_F(AreaSync, BatchesOf101AtLeastOneRequestAndTheSkipMarkAfterTheLoop)
{
    for (int i = 1; i <= 205; ++i)
        dodaj(i, QString::number(1000 + i).toUtf8().constData());
    struct C
    {
        int wybrane;
        std::vector<int> paczki;
    };
    // A batch takes up to 101 areas and the rest starts another: 102 goes as 101 + 1 and 205 as
    // 101 + 101 + 3. With nothing chosen one request still goes out, holding no area.
    for (const C &c : {C{0, {0}}, C{101, {101}}, C{102, {101, 1}}, C{205, {101, 101, 3}}}) {
        SCOPED_TRACE(c.wybrane);
        std::vector<int> paczki;
        L l = logika({.wyslij = [&](QByteArrayView paczka, QByteArray &odp) {
            QByteArray rozpakowany;
            EXPECT_TRUE(Robocze::DekompresujStrumien(paczka, rozpakowany));
            paczki.push_back(int(rozpakowany.count("<OBSZAR>")));
            odp = "<CNT>0</CNT>\r\n";
            return 0;
        }});
        // Clears what the previous case chose, so it has to come before the loop that sets
        // Wybrany.
        l.Pokaz();
        for (int i = 1; i <= c.wybrane; ++i)
            tabela.ObszarWgId(i)->Wybrany = 1;
        pominiete = 0;
        ui.clear();
        l.Eksportuj();
        EXPECT_EQ(paczki, c.paczki);
        EXPECT_EQ(pominiete, 1);
        const auto pasek = ui.callsOf(QStringLiteral("progressShow"));
        ASSERT_EQ(pasek.size(), 1);
        EXPECT_EQ(pasek[0].text, QStringLiteral("Trwa synchronizacja..."));
        // Whole division, so this is not the number of batches: 101 and 102 both give 1, and 205
        // gives 2 although three batches go out.
        EXPECT_EQ(pasek[0].caption, QString::number(c.wybrane / 100));
    }
}

TEST_F(AreaSync, ServerIdsGoToTheAreasAsTheBatchWasSent)
{
    // area 1 takes server id 2, which area 2 holds as its local id: applied one by one, the
    // second line would find area 1 under id 2 and area 2 would stay local
    TRekObszary *a = dodaj(1, "Pierwszy");
    TRekObszary *b = dodaj(2, "Drugi");
    TRekObszary *c = dodaj(3, "Trzeci", 3, 9);
    // An IDS line pairs the id as sent with the server id. Area 3 already has 9, 88 matches no
    // area and is passed over, and CNT equals the three chosen, so the batch counts as accepted
    // whole.
    odpowiedz = "<IDS>1;2</IDS>\r\n<IDS>2;7</IDS>\r\n<IDS>3;9</IDS>\r\n<IDS>88;5</IDS>\r\n<CNT>3</CNT>\r\n";
    L l = logika();
    l.Pokaz();
    l.ZaznaczWszystkie(true);
    EXPECT_EQ(l.Eksportuj(), 3);
    EXPECT_EQ(a->IDSRV, 2);
    EXPECT_EQ(a->ID, 2);
    EXPECT_EQ(b->IDSRV, 7);
    EXPECT_EQ(b->ID, 7);
    EXPECT_EQ(c->L1, 1) << "the whole batch accepted: changed cleared";
    EXPECT_EQ(a->L1, 1);
    EXPECT_TRUE(ui.messages().isEmpty());
    // Reads the saved table into a separate object, which shows that Eksportuj wrote the new ids
    // to disk.
    TOBXML_Obszary zapisana;
    ASSERT_TRUE(zapisana.Wczytaj());
    zapisana.Sortuj();
    ASSERT_NE(zapisana.ObszarWgId(7), nullptr);
    EXPECT_EQ(zapisana.ObszarWgId(7)->NZ, QStringLiteral("Drugi"));
}

TEST_F(AreaSync, AShortCountWarnsOnceAndAFailedTransferChangesNothing)
{
    TRekObszary *a = dodaj(1, "A", 3, 11);
    TRekObszary *b = dodaj(2, "B", 3, 12);
    odpowiedz = "<IDS>1;11</IDS>\r\n<CNT>1</CNT>\r\n";
    L l = logika();
    l.Pokaz();
    l.ZaznaczWszystkie(true);
    EXPECT_EQ(l.Eksportuj(), 1);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Nie uaktualniono wszystkich obszarów: 1/2")});
    EXPECT_EQ(a->L1, 1);
    EXPECT_EQ(b->L1, 3) << "not accepted whole: the others stay changed";

    ui.clear();
    // The reply text still accepts area 1 with CNT 1, so the 0/2 below shows that a nonzero result
    // makes the reply count for nothing.
    wynik = 5;
    l.ZaznaczWszystkie(true);
    // Back to changed, since the first export set it to 1 and an unwanted update would not show.
    a->L1 = 3;
    EXPECT_EQ(l.Eksportuj(), 0);
    EXPECT_EQ(a->L1, 3);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Nie uaktualniono wszystkich obszarów: 0/2")});
}

TEST_F(AreaSync, DeletingAsksThenRemovesByServerIdOnlyOn200)
{
    dodaj(1, "A", 1, 11);
    dodaj(2, "B", 0);
    dodaj(3, "C", 1, 13);
    // Hides the fixture's counter of the same name; it keeps the ids of the last deletion request
    // and stays empty until one is made.
    QList<std::int32_t> wyslane;
    int status = 200;
    L l = logika({.usun = [&](const QList<std::int32_t> &ids) {
        wyslane = ids;
        return status;
    }});
    l.Pokaz();
    l.ZaznaczWszystkie(true);
    tabela.ObszarWgId(3)->Wybrany = 0;
    ui.queueYesNo(false);
    l.Usun();
    EXPECT_TRUE(wyslane.isEmpty());
    EXPECT_EQ(tabela.Rekordy.size(), 3u);

    ui.queueYesNo(true);
    status = 500;
    l.Usun();
    EXPECT_EQ(wyslane, (QList<std::int32_t>{11})) << "the local area takes no part";
    EXPECT_EQ(tabela.Rekordy.size(), 3u);
    EXPECT_TRUE(ui.messages().contains(QStringLiteral("Błąd: 500")));

    ui.queueYesNo(true);
    status = 200;
    l.Usun();
    // B was chosen but is local, and C was not chosen, so both remain after a 200.
    EXPECT_EQ(tabela.Rekordy.size(), 2u);
    EXPECT_EQ(tabela.ObszarWgId(1), nullptr);
    EXPECT_EQ(l.Lista().size(), 2u);
}

TEST_F(AreaSync, TakingManyServerIdsInOnePassRenumbersAsOneAtATime)
{
    std::mt19937 los(11);
    // Server ids from 1 to 60 overlap the local ids 1 to 40 and may repeat, so a record can take
    // an id that another one holds.
    std::uniform_int_distribution<int> id(1, 60);
    for (int proba = 0; proba < 20; ++proba) {
        TOBXML_Obszary a, b;
        std::vector<int> ids(40);
        std::iota(ids.begin(), ids.end(), 1);
        std::shuffle(ids.begin(), ids.end(), los);
        std::vector<TRekObszary *> pa, pb;
        for (int i = 0; i < 40; ++i) {
            for (TOBXML_Obszary *t : {&a, &b}) {
                auto r = std::make_unique<TRekObszary>();
                r->ID = ids[std::size_t(i)];
                r->IDSRV = id(los);
                (t == &a ? pa : pb).push_back(t->Dodaj(std::move(r)));
            }
            // the same server id in both tables
            pb.back()->IDSRV = pa.back()->IDSRV;
        }
        // Each call gets the record itself, not an id to look up, so an earlier renumbering cannot
        // lead it to another area. The batch call below gets its records in the same order and has
        // to end with the same ids.
        for (TRekObszary *r : pa)
            a.PrzyjmijIdSerwera(*r);
        b.PrzyjmijIdySerwera(pb);
        for (std::size_t i = 0; i < pa.size(); ++i)
            ASSERT_EQ(pa[i]->ID, pb[i]->ID) << proba << " " << i;
    }
}
