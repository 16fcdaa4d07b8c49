// The definitions editor "Definicja przedziałów": names and their case, typing applied by the
// countdown or by a row change, what reaches the stored table (adding, removing, "Zastosuj",
// templates), the condition edits through the moment dialog and the removal question.
#include "reporting/ui/intervals/EV_RpPrzedDefPrzedz.h"
#include "shell/WhenModal.h"
#include "shell/ui/WprowadzTekst.h"
#include "support/TestSupport.h"

#include "core/Oglowny.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Every test works on a program folder of its own. dir is declared before g, so it exists before
// SetUp builds the base path from it and outlives g.
class PrzedzOknoEdytor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }

    // stores definitions of these names, in this order
    void zapisz(std::initializer_list<const char *> nazwy)
    {
        // The table is emptied first, so that the stored definitions are exactly the given names.
        // The second start condition also gets an ID and a text, which let the removal test see
        // that clearing a condition leaves them in place.
        TOBXML_EVPrzedz t;
        t.UsunWszystkie();
        for (const char *n : nazwy) {
            auto r = t.NowyRekord();
            r->NZ = s(n);
            r->Poczatek(1).TP = 7;
            r->Poczatek(2).TP = 8;
            r->Poczatek(2).ID = 3;
            r->Poczatek(2).SS = s("zostaje");
            t.Dodaj(std::move(r));
        }
        // A failed ASSERT in a helper leaves only the helper: the test that called it is marked as
        // failed but runs on.
        ASSERT_TRUE(t.Zapisz());
    }
    // Reads through a fresh table, so it shows what has reached the storage and not what an open
    // editor holds in memory. Compare nazwy, which reads the editor's own table.
    static QStringList zapisane()
    {
        TOBXML_EVPrzedz t;
        t.WczytajDefinicje();
        QStringList l;
        for (int i = 0; i < t.LiczbaRekordow(); ++i)
            l.append(t.Rekord(i)->NZ);
        return l;
    }
    static QStringList nazwy(const TOEV_RpPrzedDefPrzedz &e)
    {
        QStringList l;
        for (int i = 0; i < e.Logika.Tabela.LiczbaRekordow(); ++i)
            l.append(e.Logika.Tabela.Rekord(i)->NZ);
        return l;
    }
    static void dodaj(TOEV_RpPrzedDefPrzedz &e, const QString &nazwa)
    {
        // The handler has to be set before the click, because the name dialog is modal and
        // Button1Click cannot go on until somebody closes it. The name is captured by value.
        whenModalOpens<TOWprowadzTekst>([nazwa](TOWprowadzTekst *w) {
            EXPECT_EQ(w->windowTitle(), s("Podaj nazwę przedziału"));
            w->Edit1->setText(nazwa);
            QTest::mouseClick(w->bOk, Qt::LeftButton);
        });
        e.Button1Click();
    }

    TempProgramFolder dir;
    Toglowny g;
};

} // namespace

TEST_F(PrzedzOknoEdytor, ANewNameDifferingOnlyInCaseIsRefusedARenameToOneIsNot)
{
    zapisz({"Jazda", "Postój"});
    ScopedScriptedUi ui;
    TOEV_RpPrzedDefPrzedz e;
    e.FormShow();
    // The second name differs from the stored one in "Ó" as well, so a comparison that folds only
    // the ASCII letters would let it through.
    for (const char *name : {"JAZDA", "postÓj"}) {
        SCOPED_TRACE(name);
        // Drops the message of the previous pass; otherwise the list compared below would hold
        // two.
        ui->clear();
        dodaj(e, s(name));
        EXPECT_EQ(ui->messages(), QStringList{s("Podana nazwa już istnieje!")});
        EXPECT_EQ(nazwy(e), (QStringList{s("Jazda"), s("Postój")}));
    }
    ui->clear();
    dodaj(e, s("Tankowanie"));
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(nazwy(e), (QStringList{s("Jazda"), s("Postój"), s("Tankowanie")}));
    EXPECT_EQ(e.WierszEkranu(), 2);
    EXPECT_EQ(e.eNazwa->text(), s("Tankowanie"));
    EXPECT_FALSE(e.bZast->isEnabled()) << "adding alone does not enable Zastosuj";

    // the name edit is not checked against the other names
    e.UstawWiersz(1);
    // Setting the text does not put it into the definition by itself here; ZapiszZmiany applies it
    // at once, without the countdown.
    e.eNazwa->setText(s("JAZDA"));
    e.ZapiszZmiany();
    EXPECT_EQ(nazwy(e), (QStringList{s("Jazda"), s("JAZDA"), s("Tankowanie")}));
    EXPECT_TRUE(e.bZast->isEnabled());
}

TEST_F(PrzedzOknoEdytor, TypingIsAppliedByTheCountdownOrBeforeTheRowChanges)
{
    zapisz({"Jazda", "Postój"});
    TOEV_RpPrzedDefPrzedz e;
    e.FormShow();
    EXPECT_EQ(e.Timer1.interval(), 400);
    // The text goes in after "Jazda", as the cursor stands at the end once the edit is filled. Six
    // keys still leave the countdown at 2: each key sets it anew and does not add to it.
    QTest::keyClicks(e.eNazwa, s(" nocna"));
    EXPECT_EQ(e.Odliczanie, 2);
    // The ticks are called by hand, so the test does not depend on real time.
    e.Timer1Timer();
    EXPECT_EQ(nazwy(e).at(0), s("Jazda")) << "400 ms after the last key: not yet";
    e.Timer1Timer();
    EXPECT_EQ(nazwy(e).at(0), s("Jazda nocna")) << "the second tick applies it";
    EXPECT_TRUE(e.bZast->isEnabled());

    QTest::keyClicks(e.eLiczby[0], s("5"));
    QTest::keyClicks(e.eNazwa, s("!"));
    // The pending edits must go to the row being left before the new row is loaded. In the other
    // order "Jazda nocna!" would land on "Postój" or be lost.
    e.UstawWiersz(1); // another row clicked before the countdown ran out
    EXPECT_EQ(nazwy(e).at(0), s("Jazda nocna!"));
    EXPECT_EQ(e.Logika.Tabela.Rekord(0)->MT, 5);
    EXPECT_EQ(e.eNazwa->text(), s("Postój"));
    // Two more ticks would be enough to apply a countdown still running; the names stay as they
    // are, so the row change left nothing to be written to the new row.
    e.Timer1Timer();
    e.Timer1Timer();
    EXPECT_EQ(nazwy(e), (QStringList{s("Jazda nocna!"), s("Postój")}));

    // unreadable numbers become 0; an "LUB" button sets IL of its condition
    e.eLiczby[1]->setText(s("dużo"));
    e.eLiczby[4]->setText(s("12"));
    e.rbLUB[3]->setChecked(true);
    // Leaving row 1 applies its edits, which is why the results are read from record 1 afterwards.
    // Of the two end conditions checked, only the third gets its IL from rbLUB[3].
    e.UstawWiersz(0);
    const TRekDefPrzedzialu &d = *e.Logika.Tabela.Rekord(1);
    EXPECT_EQ(d.XT, 0);
    EXPECT_EQ(d.MO, 12);
    EXPECT_EQ(d.Koniec(3).IL, 1);
    EXPECT_EQ(d.Koniec(2).IL, 0);
}

TEST_F(PrzedzOknoEdytor, OnlyZastosujStoresAddingAndClosingStoresNothing)
{
    zapisz({"Jazda"});
    {
        TOEV_RpPrzedDefPrzedz e;
        // Set before exec, which returns only when the window closes. Inside it dodaj opens a
        // second modal window over the first and waits for it in the same way.
        whenModalOpens<TOEV_RpPrzedDefPrzedz>([](TOEV_RpPrzedDefPrzedz *w) {
            dodaj(*w, s("Nowy"));
            w->eNazwa->setText(s("Nowy 2"));
            w->ZapiszZmiany();
            QTest::mouseClick(w->bZamknij, Qt::LeftButton);
        });
        e.exec();
        EXPECT_FALSE(e.Timer1.isActive()) << "closing stops the timer";
    }
    EXPECT_EQ(zapisane(), QStringList{s("Jazda")});

    TOEV_RpPrzedDefPrzedz e;
    e.FormShow();
    dodaj(e, s("Nowy"));
    // The handler is called directly: adding alone leaves the button disabled, and a simulated
    // mouse click on a disabled button has no effect.
    e.bZastClick();
    EXPECT_FALSE(e.bZast->isEnabled());
    EXPECT_EQ(zapisane(), (QStringList{s("Jazda"), s("Nowy")}));
}

TEST_F(PrzedzOknoEdytor, ACancelledMomentDialogAsksWhetherToRemoveTheCondition)
{
    zapisz({"Jazda"});
    ScopedScriptedUi ui;
    TOEV_RpPrzedDefPrzedz e;
    std::vector<std::int32_t> opened; // the kind each opening of the dialog was given
    std::optional<TRekWarunekMomentu> answer;
    // Stands in for the moment dialog. An empty answer means cancelled, a filled one "OK" with
    // that condition. The answer is captured by reference, so setting it later changes what the
    // next opening returns.
    e.EdytujWarunek = [&](const TRekWarunekMomentu &w) {
        opened.push_back(w.TP);
        return answer;
    };
    e.FormShow();
    // A copy, not a reference: it has to keep the old values while the editor changes the
    // definition.
    const TRekWarunekMomentu before = e.Logika.Biezaca->Poczatek(2);

    ui->queueYesNo(false);
    // The number counts from 0 while Poczatek counts from 1, so 1 means the second start condition
    // and the edit eWarunki[1].
    e.EdytujWarunekNr(1);
    EXPECT_EQ(e.Logika.Biezaca->Poczatek(2), before);
    EXPECT_FALSE(e.bZast->isEnabled());

    ui->queueYesNo(true);
    e.EdytujWarunekNr(1);
    TRekWarunekMomentu cleared = before;
    cleared.TP = 0; // only the kind: the other fields stay
    EXPECT_EQ(e.Logika.Biezaca->Poczatek(2), cleared);
    EXPECT_EQ(e.eWarunki[1]->text(), QString());
    EXPECT_TRUE(e.bZast->isEnabled());
    const auto questions = ui->callsOf(s("yesno"));
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0].text, s("Czy usunąć istniejący warunek?"));

    // "OK" puts the condition back without a question
    answer = before;
    answer->TP = 7;
    e.EdytujWarunekNr(1);
    EXPECT_EQ(e.Logika.Biezaca->Poczatek(2).TP, 7);
    EXPECT_FALSE(e.eWarunki[1]->text().isEmpty());
    EXPECT_EQ(ui->callsOf(s("yesno")).size(), 2);
    // The third opening was given 0, the kind left by the removal, so the dialog starts from the
    // cleared condition and not from the earlier 8.
    EXPECT_EQ(opened, (std::vector<std::int32_t>{8, 8, 0}));
}

TEST_F(PrzedzOknoEdytor, RemovingTheLastDefinitionLeavesAnEmptyGridAndZastosujStoresIt)
{
    zapisz({"Jazda", "Postój"});
    ScopedScriptedUi ui;
    TOEV_RpPrzedDefPrzedz e;
    e.FormShow();
    ui->queueYesNo(false);
    e.Button6Click();
    EXPECT_EQ(nazwy(e).size(), 2) << "answered no";

    ui->queueYesNo(true);
    e.Button6Click();
    // The row is removed and the next definition moves up into row 0, where it becomes the current
    // one and fills the edits.
    EXPECT_EQ(nazwy(e), QStringList{s("Postój")});
    EXPECT_EQ(e.WierszEkranu(), 0);
    EXPECT_EQ(e.eNazwa->text(), s("Postój"));

    ui->queueYesNo(true);
    e.Button6Click();
    EXPECT_EQ(e.Ekran->model()->rowCount(), 0);
    EXPECT_EQ(e.Logika.Biezaca, nullptr);
    EXPECT_EQ(e.eNazwa->text(), s("Postój")) << "the edits keep the removed definition's values";
    e.eNazwa->setText(s("nic"));
    e.Timer1Timer();
    // With no current definition there is no record to write to, so both the tick and the direct
    // call have to cope with Biezaca being null.
    e.ZapiszZmiany(); // applied to nothing
    EXPECT_TRUE(e.bZast->isEnabled());
    e.bZastClick();
    // An empty table is a valid state to store: it reads back empty and the removed names do not
    // return.
    EXPECT_TRUE(zapisane().isEmpty());
}

TEST_F(PrzedzOknoEdytor, OdczytajReplacesTheDefinitionsWithoutSavingPendingChanges)
{
    zapisz({"Jazda", "Postój"});
    const QString template_ = dir.path() + QStringLiteral("szablon.erp");
    {
        TOBXML_EVPrzedz source;
        source.UsunWszystkie();
        for (const char *n : {"Z szablonu 1", "Z szablonu 2", "Z szablonu 3"}) {
            auto r = source.NowyRekord();
            r->NZ = s(n);
            source.Dodaj(std::move(r));
        }
        // The template is written from a separate table, so the stored definitions are still the
        // two from zapisz when the editor opens.
        ASSERT_EQ(SzablonyPrzedzialow::Zapisz(source, template_),
                  SzablonyPrzedzialow::WynikZapisu::Zapisano);
    }
    ScopedScriptedUi ui;
    TOEV_RpPrzedDefPrzedz e;
    e.FormShow();
    e.eNazwa->setText(s("Jazda zmieniona"));
    e.ZapiszZmiany();
    // Makes sure there really is an unsaved change for the template to discard; without it the
    // check below would prove less.
    ASSERT_TRUE(e.bZast->isEnabled());
    ui->queueOpenFile(template_);
    e.SpeedButton1Click();
    const QStringList expected{s("Z szablonu 1"), s("Z szablonu 2"), s("Z szablonu 3")};
    EXPECT_EQ(nazwy(e), expected);
    // Loading a template stores it at once, with no click on Zastosuj, and that is why the button
    // is disabled again afterwards.
    EXPECT_EQ(zapisane(), expected);
    EXPECT_FALSE(e.bZast->isEnabled());
    EXPECT_EQ(e.WierszEkranu(), 0);
    EXPECT_EQ(e.eNazwa->text(), s("Z szablonu 1"));

    // a cancelled open dialog changes nothing
    e.SpeedButton1Click();
    EXPECT_EQ(zapisane(), expected);
}
