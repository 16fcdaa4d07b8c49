// The vehicle note against the emulator over loopback: a note written and sent on one
// workstation is read from the server on another, and a note emptied there reaches the first as
// an empty text, the record kept.
#include "e2e/TablesE2eSupport.h"
#include "fleet/ui/NotkaPojED.h"
#include "tables/BXML_NotkiPoj.h"
#include "tables/TabeleWspolne.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

class NoteServer : public velmo::test::TwoWorkstationsTest
{
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        knowVehicles({100001, 100002});
    }
    void TearDown() override
    {
        glowny::TabelaNotekPojazdow.reset();
        TwoWorkstationsTest::TearDown();
    }
    // the workstation's notes table as the program holds it
    void workstationOf(const QString &folder)
    {
        auto t = std::make_shared<TOBXML_NotkiPoj>(nullptr, folder);
        t->Wczytaj();
        glowny::TabelaNotekPojazdow = t;
    }
    std::size_t stored() { return server->tables().snapshot("demo").kinds[7].size(); }
};

TEST_F(NoteServer, ANoteTravelsBetweenWorkstationsAndAnEmptiedOneStaysARecord)
{
    const QString tekst = QStringLiteral("Klimatyzacja do serwisu\nzgłosił kierowca");
    workstationOf(workstationA);
    {
        TONotkaPojED d;
        d.UstawSN(100001);
        d.Memo->setPlainText(tekst);
        d.ZapiszNaSerwerClick();
    }
    EXPECT_EQ(stored(), 1u);
    ASSERT_NE(glowny::TabelaNotekPojazdow->NotkaPojazdu(100001), nullptr);
    EXPECT_GT(glowny::TabelaNotekPojazdow->NotkaPojazdu(100001)->XID, 0);

    workstationOf(workstationB);
    {
        TONotkaPojED d;
        d.UstawSN(100001);
        EXPECT_TRUE(d.Memo->toPlainText().isEmpty());
        d.OdczytZSerwera();
        EXPECT_EQ(d.Memo->toPlainText(), tekst);
        d.Memo->clear();
        d.ZapiszNaSerwerClick();
    }
    EXPECT_EQ(stored(), 1u);

    workstationOf(workstationA);
    {
        TONotkaPojED d;
        d.UstawSN(100001);
        EXPECT_EQ(d.Memo->toPlainText(), tekst);
        d.OdczytZSerwera();
        EXPECT_TRUE(d.Memo->toPlainText().isEmpty());
    }
    const TRekBXML_NotkaPoj *n = glowny::TabelaNotekPojazdow->NotkaPojazdu(100001);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->S_TR.isEmpty());
    EXPECT_EQ(n->NAZWA, QStringLiteral("100001;Notka_01"));
}

} // namespace
