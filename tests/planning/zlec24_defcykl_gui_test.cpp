// The week view's cycle and copy commands offscreen: the refusal for a copy of a cycle, the
// dialog's count and unit, the table saved after "OK" with a count of 0 and after "Anuluj", and
// "Kopiuj zlecenie" / "Kopiuj wszystkie zlecenia z dnia" / "Wstaw skopiowane" on the columns.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "planning/ui/Zlec24_DefCykl.h"
#include "planning/ui/Zlec24_KalTydz.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

struct DefCyklOknoFolder
{
    DefCyklOknoFolder()
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    velmo::test::TempProgramFolder dir;
    Toglowny g;
};

class Zlec24DefCyklOkno : public ::testing::Test, protected DefCyklOknoFolder
{
protected:
    // Monday 2013-12-16 .. Sunday 2013-12-22 is the shown week; today is Friday 20th
    static constexpr int kPoniedzialek = 41624;

    void SetUp() override
    {
        velmo::setUi(&ui);
        TOBXML_Zlec24_Zlec t;
        for (int dzien : {2, 2, 4}) {
            auto r = t.NowyRekord();
            r->SN = 100000 + dzien;
            r->DATA = kPoniedzialek + dzien + 0.25;
            t.NadajNumer(*r);
            t.Dodaj(std::move(r));
        }
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    void TearDown() override { velmo::setUi(nullptr); }

    void pokaz(TOZlec24_KalTydz &w)
    {
        w.Dzis = [] {
            return kPoniedzialek + 4.5;
        };
        w.Logika().Rok = 2013;
        w.Logika().Tydzien = 51;
        w.PrzygotujRok();
        w.OdswiezTydzien();
        ASSERT_EQ(QString::fromLatin1(Robocze::DataTekst(w.Logika().PoniedzialekTygodnia())),
                  QStringLiteral("2013-12-16"));
    }
    static QByteArray plik(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int wDniu(const TOBXML_Zlec24_Zlec &t, TDateTime dzien)
    {
        int n = 0;
        for (const auto &r : t.Rekordy)
            n += std::floor(r->DATA) == dzien ? 1 : 0;
        return n;
    }

    velmo::ScriptedUiServices ui;
};

} // namespace

TEST_F(Zlec24DefCyklOkno, TheDialogsCountAndUnitAndItsFlag)
{
    TOZlec24_DefCykl d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Generacja cyklicznych zleceń"));
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("1"));
    EXPECT_TRUE(d.RadioButton1->isChecked());
    EXPECT_EQ(d.Jednostka(), Zlec24_DefCykl::kDni);
    d.RadioButton2->setChecked(true);
    EXPECT_EQ(d.Jednostka(), Zlec24_DefCykl::kTygodnie);
    d.RadioButton3->setChecked(true);
    EXPECT_EQ(d.Jednostka(), Zlec24_DefCykl::kMiesiace);
    d.Edit1->setText(QStringLiteral("x"));
    EXPECT_EQ(d.Liczba(), 0);
    d.show();
    d.Button1->click();
    EXPECT_TRUE(d.Wynik);
    d.show();
    EXPECT_FALSE(d.Wynik) << "cleared at showing";
    d.Button2->click();
    EXPECT_FALSE(d.Wynik);
}

TEST_F(Zlec24DefCyklOkno, TheCycleCommandRefusesACopyAndSavesAfterEitherButton)
{
    TOZlec24_KalTydz w;
    pokaz(w);
    w.WybierzSlot(3, 1); // Wednesday's first order
    ASSERT_NE(w.ZlecenieSlotu(), nullptr);
    const QString numer = w.ZlecenieSlotu()->NAZWA;

    // "Anuluj": nothing made, the table still sorted and saved
    QFile::remove(w.Tabela().PlikBin());
    int shown = 0;
    w.PokazDefCykl = [&](TOZlec24_DefCykl &d) {
        ++shown;
        d.Button2->click();
    };
    w.mCykliczneClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w.Tabela().LiczbaRekordow(), 3);
    EXPECT_FALSE(plik(w.Tabela().PlikBin()).isEmpty());

    // "OK" with a count of 0: no copy, still saved
    QFile::remove(w.Tabela().PlikBin());
    w.PokazDefCykl = [](TOZlec24_DefCykl &d) {
        d.Edit1->setText(QStringLiteral("0"));
        d.Button1->click();
    };
    w.mCykliczneClick();
    EXPECT_EQ(w.Tabela().LiczbaRekordow(), 3);
    EXPECT_FALSE(plik(w.Tabela().PlikBin()).isEmpty());

    // weekly: 25th, the rest of the year; saved with the copies
    w.WybierzSlot(3, 1);
    w.PokazDefCykl = [](TOZlec24_DefCykl &d) {
        d.RadioButton2->setChecked(true);
        d.Button1->click();
    };
    w.mCykliczneClick();
    EXPECT_EQ(w.Tabela().LiczbaRekordow(), 4);
    TOBXML_Zlec24_Zlec stored;
    stored.WczytajZlecenia();
    ASSERT_EQ(stored.LiczbaRekordow(), 4);
    EXPECT_EQ(wDniu(stored, kPoniedzialek + 9), 1);

    // the copy (next week, Wednesday) is refused with its message, no dialog shown
    w.Button6Click();
    w.WybierzSlot(3, 1);
    ASSERT_NE(w.ZlecenieSlotu(), nullptr);
    EXPECT_EQ(w.ZlecenieSlotu()->I_GNC, 1);
    EXPECT_NE(w.ZlecenieSlotu()->NAZWA, numer);
    shown = 0;
    w.PokazDefCykl = [&](TOZlec24_DefCykl &) {
        ++shown;
    };
    w.mCykliczneClick();
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(ui.messages().contains(Zlec24_DefCykl::kOdmowaKopii));
    EXPECT_EQ(w.Tabela().LiczbaRekordow(), 4);
}

TEST_F(Zlec24DefCyklOkno, CopyingReplacesTheCopiesAndPastingAddsThemToTheSelectedDay)
{
    TOZlec24_KalTydz w;
    pokaz(w);
    // the whole of Wednesday, then one order of Friday: the list is replaced each time
    w.WybierzSlot(3, 7);
    w.mKopiujDzienClick();
    EXPECT_EQ(w.Schowek().Kopie().size(), 2u);
    w.WybierzSlot(5, 1);
    w.mKopiujClick();
    ASSERT_EQ(w.Schowek().Kopie().size(), 1u);
    EXPECT_EQ(w.Schowek().Kopie()[0]->SN, 100004);
    // an empty slot copies nothing
    w.WybierzSlot(5, 3);
    w.mKopiujClick();
    EXPECT_TRUE(w.Schowek().Pusty());

    // Wednesday again, pasted on Monday (before today) twice; saved and shown
    w.WybierzSlot(3, 7);
    w.mKopiujDzienClick();
    w.WybierzSlot(1, 7);
    w.mWstawClick();
    w.mWstawClick();
    EXPECT_EQ(wDniu(w.Tabela(), kPoniedzialek), 4);
    TOBXML_Zlec24_Zlec stored;
    stored.WczytajZlecenia();
    EXPECT_EQ(wDniu(stored, kPoniedzialek), 4);
    EXPECT_EQ(w.Logika().LinieListy(1).size(), 4);
}
