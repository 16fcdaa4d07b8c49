// The drivers editor against the emulator over loopback: drivers exported from one program
// folder are imported equal into a fresh second one; a mobile-application login saved, read back
// and refused for another driver; a driver taken out of the tachograph list leaves the vehicle
// list's KTCH lines.
#include "e2e/TablesE2eSupport.h"
#include "fleet/EdycjaKierowcowLogika.h"
#include "server/NWPomocniczeSrv.h"
#include "tables/BXML_Kierowcy.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DriversServer : public velmo::test::TwoWorkstationsTest
{
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        TOBXML_Kierowcy::ustawZrodloKierowcowTacho(nullptr);
        // the server's stamps move on by a minute with every request
        server->setClock([this] {
            m_minuty += 1;
            return velmo::now() - 1.0 / 24 + m_minuty / 1440.0;
        });
    }
    void TearDown() override
    {
        TOBXML_Kierowcy::ustawZrodloKierowcowTacho(nullptr);
        TwoWorkstationsTest::TearDown();
    }
    std::unique_ptr<TEdycjaKierowcowLogika> editor(const QString &folder)
    {
        auto e = std::make_unique<TEdycjaKierowcowLogika>(folder);
        e->AutoAktualizacja = [] {
            return true;
        };
        e->PrzeladujWspolna = [] {
        };
        e->PlikListyPojazdow.clear();
        e->Pokaz();
        return e;
    }
    // A driver added through "Dodaj" and given his fields, as the window commits them.
    static TRekKierowcy *driver(TEdycjaKierowcowLogika &e, std::int32_t id, const char *first,
                                const char *last, const char *phone, int costs)
    {
        TRekKierowcy *r = e.Dodaj(QString::number(id));
        EXPECT_TRUE(r);
        if (!r)
            return nullptr;
        TPolaKierowcy p = TEdycjaKierowcowLogika::PolaZRekordu(r);
        p.Nazwa = QString::fromUtf8(first);
        p.Nazwisko = QString::fromUtf8(last);
        p.Telefon = QString::fromUtf8(phone);
        p.Opisy[0] = QStringLiteral("Oddział Łódź");
        p.TypKierowcy = 3;
        p.Koszty[0] = TEdycjaKierowcowLogika::SetneNaKoszt(costs);
        EXPECT_TRUE(TEdycjaKierowcowLogika::PrzejmijPola(*r, p));
        return r;
    }

    int m_minuty = 0;
    velmo::test::ScopedScriptedUi ui;
};

TEST_F(DriversServer, ExportedDriversImportedEqualIntoAFreshFolder)
{
    auto a = editor(workstationA);
    driver(*a, 41001, "Zenon", "Łęcki", "600100200", 1250);
    driver(*a, 41002, "Ewa", "Świątek", "", 0);
    driver(*a, 41003, "Kierowca:41003", "", "", 0); // still a placeholder: never sent
    ASSERT_TRUE(a->Zastosuj());
    ui->queueYesNo(true);
    ASSERT_EQ(a->Eksport(), 200);
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Eksport wykonany pomyślnie")));

    auto b = editor(workstationB);
    ui->queueYesNo(true);
    ASSERT_EQ(b->Import(true), 200);
    for (std::int32_t id : {41001, 41002}) {
        const TRekKierowcy *x = a->Tabela().KierowcaWgId(id);
        const TRekKierowcy *y = b->Tabela().KierowcaWgId(id);
        ASSERT_TRUE(x && y) << id;
        EXPECT_GT(x->XID, 0) << id;
        EXPECT_EQ(y->XID, x->XID) << id;
        EXPECT_EQ(y->XDATA, x->XDATA) << id;
        EXPECT_EQ(y->S_NZ, x->S_NZ) << id;
        EXPECT_EQ(y->S_NW, x->S_NW) << id;
        EXPECT_EQ(y->S_T1, x->S_T1) << id;
        EXPECT_EQ(y->S_OP, x->S_OP) << id;
        EXPECT_EQ(y->I_TK, 3) << id;
        EXPECT_EQ(y->I_KK1, x->I_KK1) << id;
        EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*y), 1) << id;
    }
    EXPECT_EQ(b->Tabela().KierowcaWgId(41001)->S_NW, QStringLiteral("Łęcki"));
    EXPECT_EQ(b->Tabela().KierowcaWgId(41001)->I_KK1, 1250);
    EXPECT_FALSE(b->Tabela().KierowcaWgId(41003));
    // and the second folder keeps them in its file
    TOBXML_Kierowcy saved(nullptr, workstationB);
    saved.Wczytaj();
    saved.Sortuj();
    EXPECT_TRUE(saved.KierowcaWgId(41002));
}

TEST_F(DriversServer, MobileLoginSavedReadBackAndRefusedWhenTaken)
{
    auto a = editor(workstationA);
    driver(*a, 42001, "Jan", "Nowak", "", 0);
    driver(*a, 42002, "Adam", "Lis", "", 0);
    ASSERT_TRUE(a->Zastosuj());
    ui->queueYesNo(true);
    ASSERT_EQ(a->Eksport(), 200);
    TRekKierowcy *jan = a->Tabela().KierowcaWgId(42001);
    TRekKierowcy *adam = a->Tabela().KierowcaWgId(42002);
    ASSERT_GT(jan->XID, 0);

    QString login = QStringLiteral("jan.nowak"), haslo = QStringLiteral("abc1");
    a->PodajLogin = [&](const QString &, const QString &) {
        return std::optional(std::make_pair(login, haslo));
    };
    ASSERT_TRUE(a->LoginIHaslo(*jan));
    EXPECT_EQ(jan->S_LG, login);

    // read back by the server id, with the name as last written
    std::int32_t id = 0;
    QString lg, imie, nazwisko, hs;
    ASSERT_EQ(NWPomocniczeSrv::OdczytajLoginKierowcy(jan->XID, id, lg, imie, nazwisko, hs), 200);
    EXPECT_EQ(id, 42001);
    EXPECT_EQ(lg, login);
    EXPECT_EQ(hs, haslo);
    EXPECT_EQ(imie, QStringLiteral("Jan"));
    EXPECT_EQ(nazwisko, QStringLiteral("Nowak"));

    // the dialog of the next call is preset from what the server holds
    QStringList preset;
    a->PodajLogin = [&](const QString &l, const QString &h) {
        preset = {l, h};
        return std::optional(std::make_pair(login, haslo));
    };
    jan->S_LG.clear();
    ASSERT_TRUE(a->LoginIHaslo(*jan)); // his own login again
    EXPECT_EQ(preset, (QStringList{login, haslo}));

    // another driver may not take it
    ui->clear();
    EXPECT_FALSE(a->LoginIHaslo(*adam));
    EXPECT_EQ(ui->messages(),
              QStringList{QStringLiteral("Taki login już istnieje. Proszę stworzyć inny.")});
    EXPECT_TRUE(adam->S_LG.isEmpty());
    // once deleted, it is free
    EXPECT_EQ(NWPomocniczeSrv::UsunLoginKierowcy(jan->XID), 200);
    ASSERT_TRUE(a->LoginIHaslo(*adam));
    EXPECT_EQ(adam->S_LG, login);
}

TEST_F(DriversServer, DriverTakenOutOfTheTachographList)
{
    ASSERT_EQ(dx.PobierzPelnaListe(), 200);
    ASSERT_FALSE(dx.NazwyKTCH.empty());
    const std::int32_t gone = dx.NazwyKTCH.front().IdKierowcy;
    const auto holds = [&](std::int32_t driverId) {
        return std::any_of(dx.NazwyKTCH.begin(), dx.NazwyKTCH.end(),
                           [driverId](const TWpisKTCH &k) { return k.IdKierowcy == driverId; });
    };
    const std::size_t others
            = std::count_if(dx.NazwyKTCH.begin(), dx.NazwyKTCH.end(),
                            [gone](const TWpisKTCH &k) { return k.IdKierowcy != gone; });
    EXPECT_EQ(NWPomocniczeSrv::UsunKierowceZKierTacho(gone), 200);
    ASSERT_EQ(dx.PobierzPelnaListe(), 200);
    EXPECT_FALSE(holds(gone));
    EXPECT_EQ(dx.NazwyKTCH.size(), others);
}

} // namespace
