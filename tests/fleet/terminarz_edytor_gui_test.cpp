// "Edycja zdarzenia" over the scheduler's storage: the modification bits (none for a new event,
// end moved out and back), the step shown from Interval_time, IntervalType on saving, the two
// validations and the subject list kept once whatever the case.
#include "fleet/SerieSerwisowe.h"
#include "fleet/TerminarzEdytorZdarzeniaLogika.h"
#include "fleet/TerminarzPojazdowLogika.h"
#include "fleet/ui/TerminarzEdytorZdarzenia.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace velmo::kalendarz;

namespace {

// SetUp registers the editor class before any test asks for an editor and creates the folder
// before the scheduler logic is given its path. l is declared last, so it is destroyed while the
// folder still exists. TearDown takes the registration back because it is not held by the fixture
// and would reach into later tests.
struct TerminarzEdytor : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TTerminarzPojazdowLogika> l;

    void SetUp() override
    {
        velmo::installSchedulerEventEditor();
        QDir().mkpath(folder.path() + QStringLiteral("BazyXML/"));
        l = std::make_unique<TTerminarzPojazdowLogika>(folder.path() + QStringLiteral("BazyXML/"));
        l->Utworz({{100001, QStringLiteral("Scania")}});
    }
    void TearDown() override { UstawKlaseEdytora(nullptr); }
    // The cast holds only because SetUp installed this editor class. No parent is passed, so the
    // returned pointer is the sole owner. The editor works on z by reference, and z has to outlive
    // it.
    std::unique_ptr<TOTerminarzEdytorZdarzenia> edytor(TZdarzenie &z, bool nowe)
    {
        auto *e = static_cast<TOTerminarzEdytorZdarzenia *>(
                UtworzEdytor(l->Kalendarz, z, nowe, nullptr));
        return std::unique_ptr<TOTerminarzEdytorZdarzenia>(e);
    }
    // Puts a recurring event into the calendar, which owns it from then on; the pointer is only
    // borrowed. The tests measure changes against these values: a km step of 15000, a final 60000
    // km and a group ending on 2024-06-01.
    TZdarzenie *stored(std::int32_t krok)
    {
        auto n = l->Kalendarz.NoweZdarzenie();
        n->Start = velmo::fromQDate(QDate(2024, 3, 1)) + 0.5;
        n->Zasob = 100001;
        TZdarzenie *z = l->Kalendarz.Wstaw(std::move(n));
        z->UstawPole(QStringLiteral("Cykliczny"), true);
        z->UstawPole(QStringLiteral("GrupaCykliczna"), 5);
        z->UstawPole(QStringLiteral("Interval_time"), krok);
        z->UstawPole(QStringLiteral("Interval_lkm"), 15000);
        z->UstawPole(QStringLiteral("FinishLkm"), 60000);
        z->UstawPole(QStringLiteral("GroupStartTime"), velmo::fromQDate(QDate(2024, 3, 1)));
        z->UstawPole(QStringLiteral("GroupEndTime"), velmo::fromQDate(QDate(2024, 6, 1)));
        return z;
    }
};

} // namespace

TEST_F(TerminarzEdytor, ANewEventKeepsItsFlagAtZeroAndAKmStepGivesType3)
{
    // This event is never inserted into the calendar, so z owns it. e is declared after z and is
    // therefore destroyed first.
    auto z = l->Kalendarz.NoweZdarzenie();
    z->Start = velmo::fromQDate(QDate(2024, 3, 1)) + 0.5;
    z->Zasob = 100001;
    auto e = edytor(*z, true);
    e->SubjectCbx->setEditText(QStringLiteral("Przegląd"));
    e->CostTextEdit->setText(QStringLiteral("100"));
    e->ReccurrenceChk->setChecked(true);
    // turned on for a new event: three years from its start
    EXPECT_EQ(e->GroupStartDateEdit->date(), QDate(2024, 3, 1));
    EXPECT_EQ(e->GroupEndDateEdit->date(), QDate(2027, 3, 1));
    e->LkmTextEdit->setText(QStringLiteral("15000"));
    e->FinishLkmTextEdit->setText(QStringLiteral("60000"));
    e->ZapiszWartosci();
    EXPECT_EQ(z->PoleInt(QStringLiteral("ModificationFlag")), 0);
    EXPECT_EQ(z->PoleInt(QStringLiteral("IntervalType")), 3);
    // The test enters no time step, so the one saved is the editor's default of 1 with unit index
    // 2.
    EXPECT_EQ(z->PoleInt(QStringLiteral("Interval_time")), velmo::serie::PakujKrok(1, 2));
    EXPECT_EQ(z->Temat, QStringLiteral("Przegląd"));
}

TEST_F(TerminarzEdytor, TheStoredStepIsShownAndChangesSetTheirBits)
{
    struct
    {
        std::int32_t krok;
        // The count sits above the low 16 bits and the unit in them: 3 * 65536 + 2 is shown as 3
        // with unit 2. A stored 0 has no count and is shown as 1 with unit 2.
        int ilosc, jednostka;
    } const kroki[] = {{3 * 65536 + 2, 3, 2}, {0, 1, 2}, {2 * 65536 + 1, 2, 1}};
    for (const auto &k : kroki) {
        SCOPED_TRACE(k.krok);
        TZdarzenie *z = stored(k.krok);
        z->UstawPole(QStringLiteral("XID"), 77);
        auto e = edytor(*z, false);
        EXPECT_EQ(e->CountSpinEdit->value(), k.ilosc);
        EXPECT_EQ(e->TimeIntervalCbx->currentIndex(), k.jednostka);
        // Filling the controls from the event must not count as editing, or opening an event would
        // already mark it as modified.
        EXPECT_EQ(e->Flaga, 0);
    }

    TZdarzenie *z = stored(65536 + 2);
    z->UstawPole(QStringLiteral("XID"), 78);
    auto e = edytor(*z, false);
    // the end moved out and back: bits 1 and 2 clear
    e->GroupEndDateEdit->setDate(QDate(2024, 9, 1));
    // 2024-09-01 is later than the stored end of 2024-06-01, which gives bit 2. The flag is worked
    // out against the stored date, so going back to it clears the bit again.
    EXPECT_EQ(e->Flaga, 2);
    e->GroupEndDateEdit->setDate(QDate(2024, 6, 1));
    EXPECT_EQ(e->Flaga, 0);
    // a step equal to the stored one changes nothing; another sets 4
    e->LkmTextEdit->setText(QStringLiteral("15000"));
    EXPECT_EQ(e->Flaga, 0);
    e->FinishLkmTextEdit->setText(QStringLiteral("90000"));
    EXPECT_EQ(e->Flaga, 128);
    e->FinishLkmTextEdit->setText(QStringLiteral("40000"));
    // 90000 is above the stored 60000 and sets 128 alone; 40000 is below it and adds 32 to the
    // 128.
    EXPECT_EQ(e->Flaga, 128 | 32);
    e->CostTextEdit->setText(QStringLiteral("12"));
    // From here on a single bit is tested with a mask, because those of the earlier edits are
    // still set.
    EXPECT_EQ(e->Flaga & 8, 8);
    e->LkmTextEdit->setText(QStringLiteral("20000"));
    EXPECT_EQ(e->Flaga & 4, 4);
    e->ZapiszWartosci();
    EXPECT_EQ(z->PoleInt(QStringLiteral("ModificationFlag")), e->Flaga);
}

TEST_F(TerminarzEdytor, ValidationsAndTheSubjectListKeptOnceWhateverTheCase)
{
    struct
    {
        const char *tekst;
        // An empty cost is allowed, and both the comma and the point work as decimal sign, but
        // only one of them once. An exponent as in 1.5e3 passes too.
        bool ok;
    } const koszty[] = {{"", true},     {"12,50", true},  {"1,2,3", false},
                        {"1.5e3", true}, {"abc", false}, {"12.5", true}};
    for (const auto &k : koszty)
        EXPECT_EQ(velmo::terminarz::CzyKoszt(QString::fromLatin1(k.tekst)), k.ok) << k.tekst;

    auto z = l->Kalendarz.NoweZdarzenie();
    auto e = edytor(*z, true);
    e->HoursTextEdit->setText(QStringLiteral("2x"));
    // The check reports the text as it was typed and leaves it in the field, so the test has to
    // replace it before trying again.
    EXPECT_FALSE(e->ValidateIntValue(e->HoursTextEdit));
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages()[0], QStringLiteral("2x nie jest liczbą całkowitą"));
    e->HoursTextEdit->setText(QStringLiteral("24"));
    EXPECT_TRUE(e->ValidateIntValue(e->HoursTextEdit));
    e->CostTextEdit->setText(QStringLiteral("1,2,3"));
    EXPECT_FALSE(e->CostTextEditPropertiesValidate());
    EXPECT_EQ(ui->messages().back(), QStringLiteral("1,2,3 nie jest liczbą"));

    e->SubjectCbx->setEditText(QStringLiteral("Wymiana oleju"));
    e->ZapiszWartosci();
    auto z2 = l->Kalendarz.NoweZdarzenie();
    // A second editor, made after the first one saved, meets the same subject in capitals. It must
    // find the stored entry and not add another.
    auto e2 = edytor(*z2, true);
    e2->SubjectCbx->setEditText(QStringLiteral("WYMIANA OLEJU"));
    e2->ZapiszWartosci();
    // Read back from the program folder and not from an editor, so this checks what was really
    // written. The spelling entered first is the one kept.
    velmo::terminarz::TListaPodpowiedzi lista(folder.file(velmo::terminarz::PlikTematow()));
    ASSERT_TRUE(lista.Wczytaj());
    EXPECT_EQ(lista.Pozycje(), QStringList{QStringLiteral("Wymiana oleju")});
}
