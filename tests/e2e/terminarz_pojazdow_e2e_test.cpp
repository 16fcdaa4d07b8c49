// "Terminarz pojazdów" against the emulator over loopback: single entries and a series made in the
// scheduler are exported, imported into a fresh second program folder equal to what was sent,
// the series data rebuilt there from the records.
#include "e2e/TablesE2eSupport.h"
#include "fleet/SerieSerwisowe.h"
#include "fleet/TerminarzPojazdowLogika.h"
#include "support/TestSupport.h"

#include <QDate>

#include <gtest/gtest.h>

#include <tuple>

using namespace velmo::kalendarz;

namespace {

// Each test works with separate program folders that share one server, so what one folder exports
// reaches another only through that server.
class SchedulerServer : public velmo::test::TwoWorkstationsTest
{
protected:
    // Holds the answers to the yes/no questions and the messages shown. An answer has to be queued
    // before the export or import that asks for it.
    velmo::test::ScopedScriptedUi ui;

    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        knowVehicles({100001, 100002});
        // Times are in days, so 1.0 / 24 is one hour: the server's clock stays an hour behind
        // velmo::now(), worked out anew at each call.
        server->setClock([] { return velmo::now() - 1.0 / 24; });
    }
    // A scheduler on the given folder, with the two vehicles that SetUp made known. Calling it
    // with another folder gives another workstation.
    std::unique_ptr<TTerminarzPojazdowLogika> okno(const QString &folder)
    {
        auto l = std::make_unique<TTerminarzPojazdowLogika>(folder);
        l->Utworz({{100001, QStringLiteral("Scania")}, {100002, QStringLiteral("MAN")}});
        return l;
    }
    // The fields that must survive the trip, as a tuple so that one comparison covers them. XID is
    // among them, so both folders must also hold the same server id for a record.
    static auto tresc(const TRekBXML_GrafikPoj &r)
    {
        return std::make_tuple(r.SN, r.DATA, r.S_AK, r.S_IF, r.I_LK, r.I_MTH, r.I_PT, r.I_PL,
                               r.I_PM, r.S_KU, r.S_KT, r.I_SW, r.S_ST, r.S_ML, r.I_DS, r.I_DM,
                               r.I_GC, r.I_PC, r.I_CT, r.S_ET, r.XID);
    }
};

// The hour is a fraction of the day, so 9.5 is 09:30.
TDateTime tpeDzien(int y, int m, int d, double godz)
{
    return velmo::fromQDate(QDate(y, m, d)) + godz / 24;
}

} // namespace

TEST_F(SchedulerServer, EntriesAndASeriesExportedAndImportedEqualIntoAFreshFolder)
{
    auto a = okno(workstationA);
    auto single = a->Kalendarz.NoweZdarzenie();
    single->Start = tpeDzien(2026, 3, 2, 9.5);
    single->Czas = 45 / 1440.0;
    // The semicolon is part of the text and has to come back unchanged; the last check of the test
    // reads it again.
    single->Temat = QStringLiteral("Wymiana opon; zimowe");
    single->Wiadomosc = QStringLiteral("Serwis Radom");
    single->Zasob = 100002;
    single->Etykieta = QColor(0, 255, 255);
    single->UstawPole(QStringLiteral("KosztUslugi"), QStringLiteral("800,00"));
    single->UstawPole(QStringLiteral("KosztTyp"), QStringLiteral("PLN"));
    single->UstawPole(QStringLiteral("PowiadSMS"), true);
    single->UstawPole(QStringLiteral("NrTelefonu"), QStringLiteral("600100200"));
    single->UstawPole(QStringLiteral("CzasPowiad"), 24);
    a->Kalendarz.Wstaw(std::move(single));

    auto first = a->Kalendarz.NoweZdarzenie();
    first->Start = tpeDzien(2026, 4, 1, 7);
    first->Temat = QStringLiteral("Przegląd okresowy");
    first->Zasob = 100001;
    first->Etykieta = QColor(255, 0, 0);
    first->UstawPole(QStringLiteral("Cykliczny"), true);
    first->UstawPole(QStringLiteral("LicznikWykonania"), 110000);
    first->UstawPole(QStringLiteral("LicznikPowiad"), 500);
    first->UstawPole(QStringLiteral("IntervalType"), 3);
    first->UstawPole(QStringLiteral("Interval_time"), velmo::serie::PakujKrok(2, 2));
    first->UstawPole(QStringLiteral("Interval_lkm"), 10000);
    // The counter ends the series: from 110000 in steps of 10000 up to 130000 there are three
    // occurrences. GroupEndTime is set to the first day here, and the checks on B expect it moved
    // to the last occurrence.
    first->UstawPole(QStringLiteral("FinishLkm"), 130000);
    first->UstawPole(QStringLiteral("GroupStartTime"), tpeDzien(2026, 4, 1, 0));
    first->UstawPole(QStringLiteral("GroupEndTime"), tpeDzien(2026, 4, 1, 0));
    a->Kalendarz.Wstaw(std::move(first));
    // One record for the single entry and three for the series.
    ASSERT_EQ(a->Tabela.LiczbaRekordow(), 4);

    ui->queueYesNo(true);
    ASSERT_EQ(a->Eksportuj(), 200);
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Eksport wykonany pomyślnie")));
    // the calendar was filled again: every event carries its server id
    ASSERT_EQ(a->Kalendarz.Liczba(), 4);
    for (int i = 0; i < a->Kalendarz.Liczba(); ++i)
        EXPECT_GT(a->Kalendarz.Zdarzenie(i)->PoleInt(QStringLiteral("XID")), 0);

    auto b = okno(workstationB);
    EXPECT_EQ(b->Kalendarz.Liczba(), 0);
    ui->queueYesNo(true);
    ASSERT_EQ(b->Importuj(), 200);
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Import zakończony")));
    ASSERT_EQ(b->Tabela.LiczbaRekordow(), a->Tabela.LiczbaRekordow());
    // Records are compared by position, so both tables are put in the same order first.
    a->Tabela.Sortuj();
    b->Tabela.Sortuj();
    for (int i = 0; i < a->Tabela.LiczbaRekordow(); ++i)
        EXPECT_EQ(tresc(*b->Tabela.Rekord(i)), tresc(*a->Tabela.Rekord(i))) << i;

    // the series data rebuilt from the imported records
    const std::vector<TZdarzenie *> w = b->Kalendarz.Wg(QStringLiteral("GrupaCykliczna"), 1);
    // The series is group 1 on B, and the size is asserted before w[1] and w[2] are used.
    ASSERT_EQ(w.size(), 3u);
    for (const TZdarzenie *z : w) {
        EXPECT_TRUE(z->PoleBool(QStringLiteral("Cykliczny")));
        EXPECT_EQ(z->PoleInt(QStringLiteral("Interval_lkm")), 10000);
        EXPECT_EQ(z->PoleInt(QStringLiteral("FinishLkm")), 130000);
        EXPECT_EQ(z->PoleInt(QStringLiteral("IntervalType")), 3);
        EXPECT_EQ(z->PoleInt(QStringLiteral("Interval_time")), velmo::serie::PakujKrok(2, 2));
        EXPECT_DOUBLE_EQ(z->PoleData(QStringLiteral("GroupEndTime")), tpeDzien(2026, 8, 1, 0));
    }
    // Three occurrences two months apart: 1 April, 1 June and 1 August, each at 07:00.
    EXPECT_DOUBLE_EQ(w[2]->Start, tpeDzien(2026, 8, 1, 7));
    // Group 1 is taken by the imported series, so a series added on B next would not get mixed up
    // with it.
    EXPECT_EQ(b->NastepnaGrupa(), 2);

    // an exported occurrence deleted on B goes from the server at once: the whole series
    b->Kalendarz.Usun(w[1]);
    EXPECT_EQ(b->Tabela.LiczbaRekordow(), 1);
    // B has exported nothing since the deletion, so a third, empty folder that imports just the
    // single entry shows that the series had already left the server.
    auto c = okno(workstation("C"));
    ui->queueYesNo(true);
    ASSERT_EQ(c->Importuj(), 200);
    EXPECT_EQ(c->Tabela.LiczbaRekordow(), 1);
    EXPECT_EQ(c->Tabela.Rekord(0)->S_AK, QStringLiteral("Wymiana opon; zimowe"));
}
