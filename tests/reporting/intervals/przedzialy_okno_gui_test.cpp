// The interval report window: the request's checks send nothing and stop with their message;
// a request goes out with the window's vehicles and period; the completion pulls an end date in
// the future back to today, sets the done flag and shows the sample heading no more.
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"
#include "reporting/ui/intervals/WyborCBox.h"
#include "support/TestSupport.h"

#include "core/Oglowny.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Gives each test its own program folder and settings object, so definitions and options saved by
// one test do not reach another. The folder is declared first and is therefore removed last, after
// the settings object that holds its path.
class PrzedzOknoRaport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        // mkpath also creates the missing folders above the last one.
        QDir().mkpath(g.KatalogBaz);
    }
    TempProgramFolder dir;
    Toglowny g;
};

} // namespace

TEST_F(PrzedzOknoRaport, TheChecksSendNothing)
{
    ScopedScriptedUi ui;
    TOEV_RaportPrzedzialow w;
    int sent = 0;
    // Replaces the sending and only counts; returning true would report a request as accepted.
    w.WyslijZadanie = [&](const EV_RaportOgolny::TZadanie &, const std::function<void()> &) {
        ++sent;
        return true;
    };
    const QDate monday(2025, 3, 3);
    struct Case
    {
        const char *what;
        std::int32_t vehicle;
        QDate from, to;
        const char *message;
    };
    // Each row breaks one rule and keeps the other, so the message can come from that check alone.
    // One day is the smallest wrong period.
    const std::vector<Case> cases = {
            {"no vehicle", -1, monday, monday.addDays(6), "Proszę wybrać pojazd"},
            {"end one day before the start", 5, monday, monday.addDays(-1),
             "Niepoprawny zakres dat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui->clear();
        w.IdPojazdu = c.vehicle;
        w.eOdD->setDate(c.from);
        w.eDoD->setDate(c.to);
        w.bWyznaczClick();
        // The whole list is compared, so a second message would fail as well.
        EXPECT_EQ(ui->messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(sent, 0);
        // A refused request must leave the button usable, or the user could not try again after
        // correcting the entry.
        EXPECT_TRUE(w.bWyznacz->isEnabled());
    }
}

TEST_F(PrzedzOknoRaport, ARequestGoesOutAndItsCompletionEndsTheRun)
{
    ScopedScriptedUi ui;
    TOEV_RaportPrzedzialow w;
    std::vector<EV_RaportOgolny::TZadanie> sent;
    // Kept and run later by the test, which leaves time to look at the window while the request is
    // pending.
    std::function<void()> completion;
    w.WyslijZadanie = [&](const EV_RaportOgolny::TZadanie &z, const std::function<void()> &f) {
        sent.push_back(z);
        completion = f;
        return true;
    };
    const QDate today = QDate::currentDate();
    w.IdPojazdu = 5;
    w.eOdD->setDate(today.addDays(-3));
    // The period runs from three days ago to four days ahead, so only its end lies in the future
    // and only the end may be moved.
    w.eDoD->setDate(today.addDays(4));
    w.cbPrzelicz->setChecked(true);
    w.bWyznaczClick();
    // Stops here if nothing was sent, as the lines below read the first request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Kolejka, 2);
    EXPECT_TRUE(sent[0].Przelicz);
    EXPECT_FALSE(w.cbPrzelicz->isChecked()) << "cleared once sent";
    EXPECT_FALSE(w.bWyznacz->isEnabled()) << "no second request while one is pending";
    EXPECT_FALSE(w.Zakonczono);

    // Plays the arrival of the answer.
    completion();
    EXPECT_TRUE(w.Zakonczono);
    EXPECT_TRUE(w.bWyznacz->isEnabled());
    EXPECT_EQ(w.eDoD->date(), today) << "an end in the future becomes today";
    EXPECT_EQ(w.eOdD->date(), today.addDays(-3));
    EXPECT_TRUE(w.Linie.empty()) << "no events, no intervals: the sample heading is gone";
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(PrzedzOknoRaport, ChoosingVehiclesByTheMode)
{
    struct Case
    {
        const char *what;
        bool many;
        std::vector<std::int32_t> picked; // a single pick: its one id, or -1
        std::int32_t current;
        std::vector<std::int32_t> chosen;
        // Null where the test leaves the field's text unchecked, which is when a single vehicle
        // was chosen.
        const char *text;
    };
    // In the mode for several, one picked vehicle fills both results: 9 becomes the current one
    // and the list is {9}. With three picked there is no current one, so it is -1.
    const std::vector<Case> cases = {
            {"one vehicle", false, {7}, 7, {}, nullptr},
            {"one vehicle, cancelled", false, {-1}, -1, {}, "Wybierz pojazd"},
            {"several", true, {3, 4, 5}, -1, {3, 4, 5}, "Ilość wybranych: 3"},
            {"several, cancelled", true, {}, -1, {}, "Wybierz pojazd"},
            {"several, one of them", true, {9}, 9, {9}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The sixth byte selects the mode. The length is given because the text contains a zero
        // byte, at which a plain C string would end. The file is written before the window is
        // built so that it is there when the window starts.
        ASSERT_TRUE(dir.write(QStringLiteral("evrprzedz.bic"),
                              QByteArray(c.many ? "\1\1\1\1\0\1" : "\1\1\1\1\0\0", 6)));
        TOEV_RaportPrzedzialow w;
        int asked = 0;
        // Both pickers raise the same counter, so a count of 1 also means that the picker of the
        // other mode stayed closed.
        w.WybierzPojazd = [&] {
            ++asked;
            return c.picked.front();
        };
        w.WybierzPojazdy = [&](const std::vector<std::int32_t> &) {
            ++asked;
            return c.picked;
        };
        w.ePojazdClick();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(w.IdPojazdu, c.current);
        EXPECT_EQ(w.Pojazdy, c.chosen);
        if (c.text) {
            EXPECT_EQ(w.ePojazd->text(), QString::fromUtf8(c.text));
        }
        // Several vehicles give -1 as the current one, so the list has to be looked at too: {3, 4,
        // 5} is a change, while a cancelled pick is not and keeps the sample line.
        const bool changed = c.current >= 0 || !c.chosen.empty();
        EXPECT_EQ(w.Linie.empty(), changed) << "a choice drops the sample line with the results";

        // not while a request is pending
        w.bWyznacz->setEnabled(false);
        w.ePojazdClick();
        // The count is still 1, so the second click opened no picker.
        EXPECT_EQ(asked, 1);
    }
}

TEST_F(PrzedzOknoRaport, TheChoiceOfDefinitionsStartsWithAllOfThemAndKeepsTheUsersMarks)
{
    {
        // The definitions are saved and this object is gone before the window is built, so the
        // window can only get them from the stored file.
        TOBXML_EVPrzedz t;
        t.UsunWszystkie();
        for (const char *n : {"Jazda", "Postój", "Tankowanie"}) {
            auto r = t.NowyRekord();
            r->NZ = QString::fromUtf8(n);
            // The record is handed over here; r is empty afterwards.
            t.Dodaj(std::move(r));
        }
        ASSERT_TRUE(t.Zapisz());
    }
    TOEV_RaportPrzedzialow w;
    std::vector<QStringList> shown;
    // Captured by reference below, so changing it between clicks switches the scripted user from
    // "OK" to cancel.
    bool confirm = true;
    w.PokazDialog = [&](QDialog &d) {
        // The cast is not checked at run time; it relies on this button passing no other dialog to
        // the function.
        auto &c = static_cast<TOWyborCBox &>(d);
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Wybór"));
        QStringList l;
        for (int i = 0; i < c.Liczba(); ++i)
            l.append(c.Tekst(i) + (c.Zaznaczona(i) ? QStringLiteral(" +") : QStringLiteral(" -")));
        // Taken before any mark is changed, so each entry shows how the dialog opened.
        shown.push_back(l);
        if (confirm) {
            // Item 1 is "Postój"; with the result set to 1 its cleared mark has to be remembered.
            c.cb->item(1)->setCheckState(Qt::Unchecked);
            c.Wynik = 1;
        } else {
            // Clears "Jazda" and then cancels, so a mark carried over by mistake would show in the
            // third opening.
            c.cb->item(0)->setCheckState(Qt::Unchecked);
            c.Wynik = 0;
        }
    };
    w.BitBtn8Click();
    confirm = false;
    w.BitBtn8Click(); // cancelled: the marks stay as they were
    w.BitBtn8Click();
    ASSERT_EQ(shown.size(), 3u);
    const QString p = QString::fromUtf8("Postój");
    EXPECT_EQ(shown[0],
              (QStringList{QStringLiteral("Jazda +"), p + " +", QStringLiteral("Tankowanie +")}));
    EXPECT_EQ(shown[1],
              (QStringList{QStringLiteral("Jazda +"), p + " -", QStringLiteral("Tankowanie +")}));
    // The third opening equals the second: "Postój" stays off from the confirmed run and "Jazda"
    // is still on.
    EXPECT_EQ(shown[2], shown[1]);
}

TEST_F(PrzedzOknoRaport, ATemplateReadReplacesTheStoredDefinitionsAndOneIsWrittenBack)
{
    const QString erp = dir.path() + QStringLiteral("wzor.erp");
    {
        TOBXML_EVPrzedz source;
        source.UsunWszystkie();
        for (const char *n : {"Z szablonu A", "Z szablonu B"}) {
            auto r = source.NowyRekord();
            r->NZ = QString::fromUtf8(n);
            source.Dodaj(std::move(r));
        }
        // This object is never saved to the store itself, so its two definitions can arrive there
        // only through the template file.
        ASSERT_EQ(SzablonyPrzedzialow::Zapisz(source, erp),
                  SzablonyPrzedzialow::WynikZapisu::Zapisano);
    }
    ScopedScriptedUi ui;
    TOEV_RaportPrzedzialow w;
    // "Jazda" is not in the template, so a choice rebuilt from the new definitions would no longer
    // be this one entry.
    w.Wybor = {{QStringLiteral("Jazda"), false}};
    // The file name is queued before the click, because the handler asks for it while it runs.
    ui->queueOpenFile(erp);
    w.BitBtn7Click();
    // A separate object reads the definitions back, which shows that they were saved and not only
    // held by the window.
    TOBXML_EVPrzedz stored;
    stored.WczytajDefinicje();
    ASSERT_EQ(stored.LiczbaRekordow(), 2);
    EXPECT_EQ(stored.Rekord(0)->NZ, QStringLiteral("Z szablonu A"));
    EXPECT_EQ(w.Wybor.size(), 1u) << "the choice stays";

    // written back under another name: the question names the file really replaced
    const QString erp2 = dir.path() + QStringLiteral("kopia.erp");
    ui->queueSaveFile(erp2);
    w.BitBtn10Click();
    // The name chosen ends in .erp, but the file written is the one PlikSzablonu derives from it,
    // here kopia.bin.
    EXPECT_TRUE(QFile::exists(SzablonyPrzedzialow::PlikSzablonu(erp2)));
    ui->queueSaveFile(erp2);
    // The second save meets the existing file, and the answer to its question is no.
    ui->queueYesNo(false);
    w.BitBtn10Click();
    const auto q = ui->callsOf(QStringLiteral("yesno"));
    // One question for two saves: the first found no file to replace and did not ask.
    ASSERT_EQ(q.size(), 1);
    EXPECT_TRUE(q[0].text.contains(QStringLiteral("kopia.bin")));
    EXPECT_TRUE(ui->messages().isEmpty());
}
