// The special days' synchronisation against the emulator over loopback: days entered and
// imported from a CSV file in one program folder, exported from its synchronisation window, are
// imported equal into a fresh second folder; a deletion there reaches the server, and the first
// folder's next import keeps the deleted day as a local one.
#include "e2e/TablesE2eSupport.h"
#include "fleet/DniSpecImportCSVLogika.h"
#include "fleet/DniSpecLogika.h"
#include "fleet/DniSpecSynchroLogika.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

class DniSpecSerwer : public velmo::test::TwoWorkstationsTest
{
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        // the server's stamps lie an hour back, as a copy fetched later finds them
        server->setClock([] { return velmo::now() - 1.0 / 24; });
    }
    std::size_t naSerwerze() { return server->tables().snapshot("demo").kinds[11].size(); }
    double stempel()
    {
        return fleetsim::TableStore::stampOf(server->tables().snapshot("demo"), 11);
    }
    static TDateTime dzien(int m, int d) { return velmo::fromQDate(QDate(2026, m, d)); }
    static QString nazwa(std::int32_t sn) { return QStringLiteral("SN %1").arg(sn); }
    velmo::test::ScopedScriptedUi ui;
};

TEST_F(DniSpecSerwer, ExportedDaysImportedEqualIntoAFreshFolderAndADeletionReachesTheServer)
{
    TOBXML_DzienSpec a(nullptr, workstationA);
    TDaneDniaSpec d;
    d.Data = dzien(11, 11);
    d.Typ = QStringLiteral("Święto");
    d.Rodzaj = QStringLiteral("Niepodległości");
    d.Tlo = velmo::kolorRGB(200, 30, 40);
    d.Napis = velmo::kKolorBialy;
    ASSERT_TRUE(TDniSpecDodajLogika::Zatwierdz(a, 1, nullptr, d));
    d.Data = dzien(7, 6);
    d.IloscDni = QStringLiteral("14");
    d.Typ = QStringLiteral("Urlop");
    d.Rodzaj = QStringLiteral("Kierowca Łęcki");
    ASSERT_TRUE(TDniSpecDodajLogika::Zatwierdz(a, 100001, nullptr, d));
    {
        velmo::test::TempProgramFolder csv;
        ASSERT_TRUE(csv.write(QStringLiteral("dni.csv"),
                              "2026-12-24;1;Wigilia\r\n2026-12-25;2;Boże Narodzenie\r\n"));
        TUstawieniaImportuDni u;
        u.KolPojazd = QStringLiteral("0");
        u.KolData = QStringLiteral("1");
        u.KolDni = QStringLiteral("2");
        u.KolRodzaj = QStringLiteral("3");
        u.Typ = QStringLiteral("Święto");
        TDniSpecImportCSVLogika imp;
        ASSERT_EQ(imp.Importuj(csv.file(QStringLiteral("dni.csv")), u, a, QString()),
                  TDniSpecImportCSVLogika::TWynik::Zakonczono);
    }
    ASSERT_EQ(a.LiczbaRekordow(), 4);

    TDniSpecSynchroLogika sa(a, {});
    sa.UstawNazwyPojazdow(&DniSpecSerwer::nazwa);
    sa.Pokaz();
    sa.ZaznaczNiezsynchronizowane();
    ASSERT_EQ(sa.LiczbaZaznaczonych(), 4);
    EXPECT_EQ(sa.Eksportuj(), 4);
    EXPECT_EQ(naSerwerze(), 4u);
    sa.Pokaz();
    for (int i = 0; i < sa.LiczbaWierszy(); ++i) {
        EXPECT_GT(sa.Wiersz(i)->XID, 0);
        EXPECT_FALSE(TDniSpecSynchroLogika::Niezsynchronizowany(*sa.Wiersz(i)));
    }

    TOBXML_DzienSpec b(nullptr, workstationB);
    TDniSpecSynchroLogika sb(b, {});
    sb.UstawNazwyPojazdow(&DniSpecSerwer::nazwa);
    EXPECT_EQ(sb.Importuj(), 200);
    ASSERT_EQ(b.LiczbaRekordow(), 4);
    for (int i = 0; i < a.LiczbaRekordow(); ++i) {
        const TRekBXML_DzienSpec *x = a.Rekord(i);
        const TRekBXML_DzienSpec *y = nullptr;
        for (int j = 0; j < b.LiczbaRekordow(); ++j)
            if (b.Rekord(j)->XID == x->XID)
                y = b.Rekord(j);
        ASSERT_TRUE(y) << x->NAZWA.toStdString();
        EXPECT_EQ(y->SN, x->SN);
        EXPECT_EQ(y->DATA, x->DATA);
        EXPECT_EQ(y->NAZWA, x->NAZWA);
        EXPECT_EQ(y->S_TYP, x->S_TYP);
        EXPECT_EQ(y->S_RDJ, x->S_RDJ);
        EXPECT_EQ(y->I_ILD, x->I_ILD);
        EXPECT_EQ(y->I_KLN, x->I_KLN);
        EXPECT_EQ(y->I_KLT, x->I_KLT);
        EXPECT_EQ(y->XDATA, x->XDATA);
    }

    // the leave deleted in the second folder, marked in its synchronisation list
    for (int i = 0; i < sb.LiczbaWierszy(); ++i)
        if (sb.Wiersz(i)->S_TYP == QStringLiteral("Urlop"))
            sb.Przelacz(i);
    ASSERT_EQ(sb.LiczbaZaznaczonych(), 1);
    const double stempelPrzed = stempel();
    EXPECT_GT(stempelPrzed, 0);
    ui->queueYesNo(true);
    ASSERT_TRUE(sb.Usun());
    EXPECT_TRUE(ui->messages().filter(QStringLiteral("Nie usunięto")).isEmpty());
    EXPECT_EQ(b.LiczbaRekordow(), 3);
    EXPECT_EQ(naSerwerze(), 3u);
    // the kind's change stamp moves on, so the other workstations' background import sees it
    EXPECT_GT(stempel(), stempelPrzed);
    {
        TOBXML_DzienSpec zapisana(nullptr, workstationB);
        ASSERT_TRUE(zapisana.Wczytaj());
        EXPECT_EQ(zapisana.LiczbaRekordow(), 3);
    }
    // the first folder keeps its copy, now local, so nothing the user entered is lost
    EXPECT_EQ(sa.Importuj(), 200);
    ASSERT_EQ(a.LiczbaRekordow(), 4);
    int lokalne = 0;
    for (int i = 0; i < a.LiczbaRekordow(); ++i)
        if (a.Rekord(i)->XID < 0) {
            ++lokalne;
            EXPECT_EQ(a.Rekord(i)->S_TYP, QStringLiteral("Urlop"));
        }
    EXPECT_EQ(lokalne, 1);
}

} // namespace
