// "Style jazdy pojazdów" and "Parametry szablonu stylu jazdy" offscreen: the rows and the bold
// export button, the double-click actions on cells and headings, the parameters dialog's
// controls with the thresholds in litres, and the opening from the report on a vehicle.
#include "core/Oglowny.h"
#include "ecodriving/ui/style/StyleJazdyPojazdow.h"
#include "ecodriving/ui/style/StyleJazdySzablonyParams.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/WhenModal.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using velmo::test::whenModalOpens;
using StyleL = TOStyleJazdySzablonyPojazdyLogika;

namespace {

// Fixture for the window tests. Each test gets its own temporary program folder, three vehicles
// with ids 1 to 3, and a scripted ui that answers yes/no questions from a queue, so no real
// message box blocks the run.
class SzablonyStyliOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path is set before a table is made. The tests build their tables on it, and the
        // window opened by PokazSzablonyStyli has to find the file saved there.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(
                std::vector<velmo::TDanePojazdu>{pojazd(1, "Bus 1"), pojazd(2, "Bus 2"),
                                                 pojazd(3, "Bus 3")}));
    }
    // The vehicle source is global to the process, so it is taken away again; otherwise these
    // three vehicles would still be set for the next test.
    void TearDown() override { velmo::ustawZrodloPojazdow(nullptr); }
    static velmo::TDanePojazdu pojazd(std::int32_t id, const char *nazwa)
    {
        velmo::TDanePojazdu p;
        p.Id = id;
        p.Nazwa = QString::fromUtf8(nazwa);
        return p;
    }
    // Adds a template and returns the id that NowyRekord gave it. The id is read before the move,
    // because r is empty once Dodaj has taken the record.
    std::int32_t szablon(TOBXML_SzablonySJ &t, const QString &nazwa)
    {
        auto r = std::make_unique<TRekSzablonSJ>();
        t.NowyRekord(*r);
        r->NAZWA = nazwa;
        const std::int32_t id = r->XID;
        t.Dodaj(std::move(r));
        t.Sortuj();
        return id;
    }
    QString komorka(const TOStyleJazdySzablonyPojazdy &w, int wiersz, int kolumna) const
    {
        // Reads the text through the view's model, so the row number follows the current sort: the
        // same number can mean another vehicle after a heading is double-clicked.
        return w.Ekran->model()->index(wiersz, kolumna).data().toString();
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    velmo::test::ScopedScriptedUi ui;
};

} // namespace

TEST_F(SzablonyStyliOkno, TheRowsTheBoldExportAndTheDoubleClickActions)
{
    TOBXML_SzablonySJ tab(nullptr, g.KatalogBaz);
    const std::int32_t miasto = szablon(tab, QStringLiteral("Miasto"));
    const std::int32_t trasa = szablon(tab, QStringLiteral("Trasa"));
    // The three vehicles cover the cases needed below: vehicle 2 has both templates and a speed,
    // vehicle 3 has just a road template, and vehicle 1 has none.
    tab.PrzypiszSzablon(2, miasto, true);
    tab.PrzypiszSzablon(2, trasa, false);
    tab.UstawPredkoscGraniczna(2, 60);
    tab.PrzypiszSzablon(3, trasa, false);
    // in step with the server: the export button starts in its normal weight
    std::int32_t serwerowe = 100;
    // Puts ids from 100 upwards in place of the temporary ones. The references to a template are
    // moved to the new id while the record still carries the old one; changing XID first would
    // lose the old value that ZamienIdSzablonu needs.
    for (auto &r : tab.Rekordy) {
        tab.ZamienIdSzablonu(r->XID, serwerowe);
        r->XID = serwerowe++;
    }
    // Equal XDATA and XMODDATA make a record count as sent. Without this the export button would
    // be bold from the start and the later check for bold would prove nothing.
    for (auto &r : tab.Rekordy)
        r->XDATA = r->XMODDATA = 45000;
    tab.Sortuj();

    TOStyleJazdySzablonyPojazdy w(tab);
    // Choosing vehicle 2 before the window is shown has to select its row. The rows start sorted
    // by name, so Bus 2 is row 1.
    w.UstawPojazd(2);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Style jazdy pojazdów"));
    ASSERT_EQ(w.Ekran->model()->rowCount(), 3);
    const QStringList naglowki{QStringLiteral("Pojazd"), QStringLiteral("Miejski"),
                               QStringLiteral("Drogowy"), QStringLiteral("V.Graniczna")};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(w.Ekran->model()->headerData(k, Qt::Horizontal).toString(), naglowki[k]);
    EXPECT_EQ(w.WybranyWiersz(), 1);
    EXPECT_EQ(komorka(w, 1, 0), QStringLiteral("Bus 2"));
    EXPECT_EQ(komorka(w, 1, 1), QStringLiteral("Miasto"));
    EXPECT_EQ(komorka(w, 1, 2), QStringLiteral("Trasa"));
    EXPECT_EQ(komorka(w, 1, 3), QStringLiteral("60 km/h"));
    EXPECT_FALSE(w.bEksportuj->font().bold());
    auto *naglowek = static_cast<velmo::ReportHeaderView *>(w.Ekran->horizontalHeader());
    // The bold heading marks the column the rows are sorted by, at first the vehicle name.
    EXPECT_TRUE(naglowek->isBold(0));

    // "Miejski" of a vehicle without one: a new template, named first
    QStringList pytania;
    w.Logika().wprowadzTekst = [&](const QString &caption, const QString &, int) {
        pytania << caption;
        return std::optional<QString>(QStringLiteral("Nowy"));
    };
    // Row 0 is Bus 1, which has no city template, so there is no replacement to confirm and no
    // yes/no answer is queued. The new template is unsent, which turns the export button bold.
    w.EkranDblClick(0, StyleL::KolMiejski);
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Podaj nazwę")});
    EXPECT_EQ(komorka(w, 0, 1), QStringLiteral("Nowy"));
    EXPECT_TRUE(w.bEksportuj->font().bold());

    // the heading of "Drogowy": the rows by their road template, the heading bold
    w.EkranDblClick(-1, StyleL::KolDrogowy);
    EXPECT_TRUE(naglowek->isBold(StyleL::KolDrogowy));
    EXPECT_FALSE(naglowek->isBold(0));
    EXPECT_EQ(komorka(w, 0, 0), QStringLiteral("Bus 1")); // no road template
    // the selection follows its vehicle
    EXPECT_EQ(w.Logika().Wiersze()[std::size_t(w.WybranyWiersz())].IdPojazdu, 2);

    // "V.Graniczna" asks the value; "Edytuj miejski" goes through the parameters dialog
    w.Logika().wprowadzTekst = [](const QString &caption, const QString &text, int) {
        EXPECT_EQ(caption, QStringLiteral("Podaj wartość"));
        EXPECT_EQ(text, QStringLiteral("60"));
        return std::optional<QString>(QStringLiteral("75"));
    };
    // The row is looked up by vehicle because the sort may have moved it. It stays valid for the
    // next steps, since the rows are now sorted by road template and only the speed and parameters
    // change.
    const int bus2 = w.Logika().WierszPojazdu(2);
    w.EkranDblClick(bus2, StyleL::KolPredkosc);
    EXPECT_EQ(komorka(w, bus2, 3), QStringLiteral("75 km/h"));
    w.UstawWybranyWiersz(bus2);
    // The handler must be set before the click: the click does not return until the modal dialog
    // closes, and it is this handler that closes it.
    whenModalOpens<TOStyleJazdySzablonyParams>([](TOStyleJazdySzablonyParams *d) {
        d->eAgrRpmAl->setText(QStringLiteral("150"));
        d->bOKClick();
    });
    w.bEdytujMiejskiClick();
    // Read from the test's own table, this shows that accepting the dialog reaches the table given
    // to the window and not just its rows.
    EXPECT_EQ(tab.SzablonWgXID(w.Logika().Wiersze()[std::size_t(bus2)].Miejski)->Parametry.PunktyAlarm,
              150);
}

TEST_F(SzablonyStyliOkno, TheParametersDialogShowsAndReadsTheBlock)
{
    TOStyleJazdySzablonyParams d;
    // Thresholds are stored in hundredths of a litre, so 550 has to appear as "5.5". The block is
    // changed after construction, so the controls must show the values present when the dialog
    // opens.
    d.Parametry.Ekonomia[0].Prog = 550;
    // Kinds count from 1 and combo box entries from 0. Kind 0 therefore gives index -1, and entry
    // 5 is read back as kind 6.
    d.Parametry.Zdarzenia[2].Rodzaj = 0; // no choice
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Parametry szablonu stylu jazdy"));
    EXPECT_FALSE(d.Zaakceptowano);
    EXPECT_EQ(d.eAgrRpmAl->text(), QStringLiteral("100"));
    EXPECT_EQ(d.eAgrRpmOpt->text(), QStringLiteral("-1"));
    EXPECT_EQ(d.eAgrHamowCzas->text(), QStringLiteral("15"));
    EXPECT_EQ(d.ComboBox[0]->currentText(), QStringLiteral("Użycia hamulca"));
    EXPECT_EQ(d.ComboBox[1]->currentText(), QStringLiteral("Hamowań agresywnych"));
    EXPECT_EQ(d.ComboBox[2]->currentIndex(), -1);
    ASSERT_EQ(d.ComboBox[3]->count(), 6);
    EXPECT_EQ(d.ComboBox[3]->itemText(5), QStringLiteral("Aktywacji ABS"));
    EXPECT_EQ(d.eSum[0]->text(), QStringLiteral("150"));
    EXPECT_EQ(d.eEkonL[0]->text(), QStringLiteral("5.5"));
    EXPECT_EQ(d.eEkonL[2]->text(), QStringLiteral("1"));
    EXPECT_EQ(d.eEkonN[3]->text(), QStringLiteral("Oszczędny"));
    // each sample painted with its colour inside a black frame
    const QImage probka = d.iKolor[0]->pixmap().toImage();
    // The centre pixel tests the fill and the corner pixel the frame.
    EXPECT_EQ(probka.pixel(probka.width() / 2, probka.height() / 2), qRgb(248, 218, 152));
    EXPECT_EQ(probka.pixel(0, 0), qRgb(0, 0, 0));

    // a colour chosen, one cancelled
    d.wybierzKolor = [](const QColor &) { return QColor(10, 20, 30); };
    d.KolorDblClick(5);
    // An invalid QColor stands for a cancelled choice, so sample 0 must keep its colour. Sample 5,
    // set just above, belongs to Ekonomia[1], and sample 0 to Style[0].
    d.wybierzKolor = [](const QColor &) { return QColor(); };
    d.KolorDblClick(0);

    // Text that is not a number is read as 0, both here and in the threshold "x" below.
    d.eAgrRpmWys->setText(QStringLiteral("abc"));
    d.ePunktyZdarzen[3]->setText(QStringLiteral("12"));
    d.ComboBox[0]->setCurrentIndex(5);
    // A comma and a dot both work as the decimal separator: "2,75" becomes 275.
    d.eEkonL[0]->setText(QStringLiteral("2,75"));
    d.eEkonL[1]->setText(QStringLiteral("0.125"));
    d.eEkonL[2]->setText(QStringLiteral("x"));
    // The name is longer than the limit and is cut to 20 characters. The cut falls right after a
    // space, which stays, so the name is not trimmed.
    d.eNazwa[1]->setText(QStringLiteral("Bardzo bardzo długa nazwa klasy"));
    d.bOKClick();
    EXPECT_TRUE(d.Zaakceptowano);
    const TParametrySJ &p = d.Parametry;
    EXPECT_EQ(p.PunktyWysokie, 0);
    EXPECT_EQ(p.Zdarzenia[3].Punkty, 12);
    EXPECT_EQ(p.Zdarzenia[0].Rodzaj, 6);
    EXPECT_EQ(p.Zdarzenia[2].Rodzaj, 0);
    EXPECT_EQ(p.Ekonomia[0].Prog, 275);
    EXPECT_EQ(p.Ekonomia[1].Prog, 12); // 12.5 to the even neighbour
    EXPECT_EQ(p.Ekonomia[2].Prog, 0);
    EXPECT_EQ(p.Ekonomia[3].Prog, 0); // class 4 keeps its stored threshold
    EXPECT_EQ(p.Style[1].Nazwa, QStringLiteral("Bardzo bardzo długa "));
    EXPECT_EQ(p.Ekonomia[1].Kolor, velmo::kolorRGB(10, 20, 30));
    EXPECT_EQ(p.Style[0].Kolor, velmo::kolorRGB(248, 218, 152));
}

TEST_F(SzablonyStyliOkno, TheReportOpensTheWindowOnAVehicleAndLearnsWhetherTheFileChanged)
{
    {
        // The inner block destroys this table before the window opens, so the window can learn of
        // the assignment only from the saved file.
        TOBXML_SzablonySJ tab(nullptr, g.KatalogBaz);
        tab.PrzypiszSzablon(3, szablon(tab, QStringLiteral("Miasto")), true);
        ASSERT_TRUE(tab.Zapisz());
    }
    // closed without a change: nothing to load again
    int wybrany = -1;
    // Capturing wybrany by reference works because the handler runs while PokazSzablonyStyli is
    // still waiting for the window to close.
    whenModalOpens<TOStyleJazdySzablonyPojazdy>([&](TOStyleJazdySzablonyPojazdy *w) {
        wybrany = w->Logika().Wiersze()[std::size_t(w->WybranyWiersz())].IdPojazdu;
        w->bZamknijClick();
    });
    EXPECT_FALSE(PokazSzablonyStyli(nullptr, 3));
    EXPECT_EQ(wybrany, 3);
    // a template deleted and the window closed: the file holds the change
    ui->queueYesNo(true);
    whenModalOpens<TOStyleJazdySzablonyPojazdy>([](TOStyleJazdySzablonyPojazdy *w) {
        w->bUsunMiejskiClick();
        w->bZamknijClick();
    });
    EXPECT_TRUE(PokazSzablonyStyli(nullptr, 3));
    // A new table is read from disk, so the check covers what was saved on closing. Of the two
    // records, template and assignment, the template goes because vehicle 3 was its last user.
    TOBXML_SzablonySJ plik(nullptr, g.KatalogBaz);
    ASSERT_TRUE(plik.Wczytaj());
    EXPECT_EQ(plik.LiczbaRekordow(), 1); // the emptied assignment record only
    // tests of the report replace the opening
    UstawOtwarcieSzablonowStyli([](QWidget *, std::int32_t id) { return id == 7; });
    EXPECT_TRUE(PokazSzablonyStyli(nullptr, 7));
    UstawOtwarcieSzablonowStyli(nullptr);
}
