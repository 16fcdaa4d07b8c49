// "Pola i maszyny - zestawienie" as the user works it: the run's ways out and messages, the panel
// held off while the run works, the coverage exchange through its seam, the costs by each price
// source, the skipped-vehicle alert, the pivot rows, and the outputs read back (XLSX through
// openpyxl, PDF through QtPdf); the window made through its registered factory.
#include "agriculture/ui/EV_RolnZestawienie.h"
#include "agriculture/ui/Qarn_EV_RolnZestawienie_Opcje.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotXlsxReadBack.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

using velmo::test::TempProgramFolder;
namespace Z = Qarn_EV_RolnZestawienie;

namespace {

// A whole number of days, so the tests move by days with whole numbers and within a day with
// fractions: + 0.9 stays on the same day, + 1 is the next one.
constexpr TDateTime kRzoDzien = 46000;

// The window with its services replaced: no queue, two fields, the stays each vehicle gets.
struct RzoOkno
{
    // Declared before the window, so the folder exists when the window is built and is removed
    // only after the window is gone.
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOQarn_EV_RolnZestawienie w;
    std::map<std::int32_t, int> pobytyWgPojazdu; // vehicle id: how many stays of 10 minutes
    std::vector<std::vector<std::int32_t>> zapytania; // the vehicle ids of each coverage call
    // Latched: once a stay query finds the panel held off, it stays true for the rest of the test.
    bool zablokowanyPodczasBiegu = false;
    // When set, each stay query tries to start another run from inside the running one.
    bool drugiBieg = false;
    QString alert;

    // The replaced services capture this, so the object must stay where it was built and must not
    // be copied. A test may replace a service again before it starts the run.
    RzoOkno()
    {
        // The follow-up is called at once instead of after a download, so the whole run is over
        // when bWyznaczClick returns and its results can be checked on the next line.
        w.ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
            po();
        };
        w.WczytajPola = [] {
            // Key 10 and both areas match the stays made below. By the figures checked later
            // 100000 is 10 ha, so the areas are in square metres.
            return std::map<std::int32_t, TPoleZestawienia>{
                    {10, {QStringLiteral("Pole A"), 100000, 80000}}};
        };
        w.PobytyPojazdu = [this](TPojazdRekZestawienia &p, TDateTime, TDateTime) {
            zablokowanyPodczasBiegu = zablokowanyPodczasBiegu || w.Zablokowany();
            if (drugiBieg) {
                // a second start while the run works (a cancel gave the panel back) is refused
                w.Zablokuj(false);
                w.bWyznaczClick();
            }
            std::vector<std::unique_ptr<TRekRolObszary>> v;
            // The [] look-up adds a vehicle missing from the map with 0 stays. Such a vehicle
            // gives no rows, which is how a test makes a skipped one.
            for (int i = 0; i < pobytyWgPojazdu[p.Id]; ++i) {
                auto s = std::make_unique<TRekRolObszary>();
                s->IdObszaru = 10;
                s->Obszar = QStringLiteral("Pole A");
                s->Przyrzad = QStringLiteral("Pług");
                s->Kierowca = QStringLiteral("Brak kierowcy");
                // Starts lie 0.1 day (2 h 24 min) apart, so the 10-minute stays of one vehicle
                // never overlap.
                s->Start = kRzoDzien + i * 0.1;
                s->Czas = 10.0 / 1440;
                s->PowBrutto = 100000;
                s->PowNetto = 80000;
                // Width in centimetres: 400 is the 4 m that, times 2.5 km, gives 1 ha.
                s->Szerokosc = 400;
                // The four fuel figures all differ, so a cost taken from the wrong one shows up as
                // a wrong number.
                s->Zuzycie = 10;
                s->ZuzycieCAN = 12;
                s->Calkowite = 50;
                s->Poza = 40;
                v.push_back(std::move(s));
            }
            return v;
        };
        // every row answered: 2.5 km
        w.LiczPokrycie = [this](const std::vector<TRekRolObszary *> &rows, TDateTime, TDateTime,
                                bool, QByteArray &answer) {
            std::vector<std::int32_t> ids;
            for (size_t i = 0; i < rows.size(); ++i) {
                // The stays above carry no vehicle id, so the ids recorded here are those the
                // window has put into the rows.
                ids.push_back(rows[i]->IdPojazdu);
                // NR counts from 1 in the order of the rows received; it ties each answer to its
                // row.
                answer += "<WYNIK>\r\n<NR>" + QByteArray::number(int(i) + 1)
                          + "</NR>\r\n<GrObsPokr>10000</GrObsPokr>\r\n<Dyst>2.5</Dyst>\r\n"
                            "</WYNIK>\r\n";
            }
            zapytania.push_back(ids);
            return 200;
        };
        w.PokazAlert = [this](const QString &podpis, const QString &tekst) {
            alert = podpis + u'|' + tekst;
        };
        w.UstawOkres(kRzoDzien, kRzoDzien + 2);
    }
    // Names are given by position right after the ids, so this relies on Pojazdy() keeping the
    // order in which the ids were passed.
    void pojazdy(std::vector<std::pair<std::int32_t, const char *>> l)
    {
        std::vector<std::int32_t> ids;
        for (auto &[id, n] : l)
            ids.push_back(id);
        w.UstawPojazdy(ids);
        for (size_t i = 0; i < l.size(); ++i)
            w.Pojazdy()[i]->Nazwa = QString::fromUtf8(l[i].second);
    }
    // Goes through the options window and saves, since the run needs a saved price choice. The
    // name must be a key of Radia, as an unknown one yields a null button. The average price is
    // stored whichever source is chosen. A failed ASSERT leaves only this helper, not the calling
    // test.
    void cena(const char *radio, const char *srednia = "5")
    {
        TOQarn_EV_RolnZestawienie_Opcje *o = w.Opcje();
        o->Radia.value(QString::fromLatin1(radio))->setChecked(true);
        o->Pola.value(QStringLiteral("eSredniaCenaPaliwa"))->setText(QString::fromLatin1(srednia));
        ASSERT_TRUE(o->Zapisz());
    }
};

} // namespace

TEST(FarmSummaryWindow, WaysOutBeforeTheRun)
{
    RzoOkno o;
    // No vehicle has been chosen yet. Each way out below must also leave the panel usable, or the
    // user could not correct the choice and try again.
    o.w.bWyznaczClick();
    EXPECT_EQ(o.ui->messages(), QStringList{QStringLiteral("Proszę wybrać pojazd")});
    EXPECT_FALSE(o.w.Zablokowany());

    // the start day after the end day stops even when the times alone would fit
    o.ui->clear();
    o.pojazdy({{1, "Ursus"}});
    // Start is 46001.1 and end 46000.9: the days are in the wrong order although .1 comes before
    // .9.
    o.w.UstawOkres(kRzoDzien + 1 + 0.1, kRzoDzien + 0.9);
    o.w.bWyznaczClick();
    EXPECT_EQ(o.ui->messages(), QStringList{QStringLiteral("Niepoprawny zakres dat")});
    EXPECT_FALSE(o.w.Zablokowany());

    o.ui->clear();
    // The dates are put right again, otherwise the run would stop at the range check and not get
    // to the empty field list.
    o.w.UstawOkres(kRzoDzien, kRzoDzien + 1);
    o.w.WczytajPola = [] { return std::map<std::int32_t, TPoleZestawienia>{}; };
    o.w.bWyznaczClick();
    EXPECT_EQ(o.ui->messages(),
              QStringList{QStringLiteral("Brak obszarów w bazie. Proszę wykonać import obszarów")});
    EXPECT_FALSE(o.w.Zablokowany());
}

TEST(FarmSummaryWindow, RunFillsThePivotAndListsSkippedVehicles)
{
    RzoOkno o;
    o.pojazdy({{2, "Zetor"}, {1, "Ursus"}, {3, "Ciężarówka"}});
    EXPECT_EQ(o.w.ePojazd->text(), QStringLiteral("Ilość wybranych: 3"));
    // Vehicle 3 is left out on purpose: it gets no stays and has to appear in the alert.
    o.pobytyWgPojazdu = {{1, 2}, {2, 1}};
    o.cena("rbSredniaCenaPaliwa", "5");
    o.drugiBieg = true;
    o.w.bWyznaczClick();
    // The refused second start must not be counted, even though the panel had been given back
    // before the click.
    EXPECT_EQ(o.w.LiczbaUruchomien(), 1);
    EXPECT_TRUE(o.zablokowanyPodczasBiegu);
    EXPECT_FALSE(o.w.Zablokowany());
    EXPECT_TRUE(o.ui->messages().isEmpty()) << o.ui->messages().join(u'\n').toStdString();
    // one exchange over the rows sorted by vehicle id
    ASSERT_EQ(o.zapytania.size(), 1u);
    // The vehicles were chosen as 2, 1, 3; the rows come out as two for 1, then one for 2, and
    // none for 3.
    EXPECT_EQ(o.zapytania[0], (std::vector<std::int32_t>{1, 1, 2}));
    ASSERT_EQ(o.w.Zrodlo().Liczba(), 3);
    const TRekPokryciePol &r = o.w.Zrodlo().Wiersz(0);
    // 4 m x 2.5 km = 1 ha of 10 ha; costs = litres x the average price
    EXPECT_DOUBLE_EQ(r.PowPrzyrz, 1.0);
    EXPECT_DOUBLE_EQ(r.PrBezWykl, 10.0);
    // At 5 a litre, 10 L cost 50, 12 L cost 60 and 40 L cost 200.
    EXPECT_DOUBLE_EQ(r.KosztZuzycie, 50.0);
    EXPECT_DOUBLE_EQ(r.KosztZuzycieCAN, 60.0);
    EXPECT_DOUBLE_EQ(r.KosztPoza, 200.0);
    EXPECT_EQ(o.alert, QStringLiteral("Lista pominiętych pojazdów, które nie pracowały w obszarach:"
                                      "|  Ciężarówka"));
    EXPECT_FALSE(o.w.cbPrzelicz->isChecked());
}

TEST(FarmSummaryWindow, CostsByPriceSource)
{
    struct Case
    {
        const char *radio;
        // Makes the price list service return no look-up at all, as opposed to a look-up that
        // finds no price.
        bool listaPusta;
        std::vector<Z::TFakturaKosztu> faktury;
        QStringList messages;
        double koszt; // of 10 L on the row's day
    };
    // List price: 10 L x 6.25 = 62.5. Invoices: 60000 for 100 L counts as 6.00 a litre, so 10 L
    // cost 60; the invoice dated a day after the work, at 9.99, must not be used. With no list or
    // no invoices the user gets a message, yet the row is still made, at cost 0.
    const std::vector<Case> cases = {
            {"rbDokladnaCenaPaliwa", true, {}, {QStringLiteral("Lista cen paliwa jest pusta")}, 0},
            {"rbDokladnaCenaPaliwa", false, {}, {}, 62.5},
            {"rbFVATTankowan", false, {}, {QStringLiteral("Brak faktur tankowania")}, 0},
            {"rbFVATTankowan",
             false,
             {{kRzoDzien - 4, 60000, 100}, {kRzoDzien + 1, 99900, 100}},
             {},
             60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radio);
        // A new window and folder for each case, so that neither saved options nor messages carry
        // over.
        RzoOkno o;
        o.pojazdy({{1, "Ursus"}});
        o.pobytyWgPojazdu = {{1, 1}};
        // The average price of 5 is saved here too; a run that wrongly took it would give 50
        // instead of the expected cost.
        o.cena(c.radio);
        o.w.CennikPaliwa = [&c]() -> std::optional<std::function<double(TDateTime)>> {
            if (c.listaPusta)
                return std::nullopt;
            // Priced only from the day of the work on, so a look-up with an earlier date would
            // give cost 0.
            return [](TDateTime d) { return d >= kRzoDzien ? 6.25 : 0.0; };
        };
        TDateTime odFaktur = 0;
        o.w.PobierzFaktury = [&](TDateTime od, TDateTime, std::vector<Z::TFakturaKosztu> &f) {
            odFaktur = od;
            f = c.faktury;
            return 200;
        };
        o.w.bWyznaczClick();
        EXPECT_EQ(o.ui->messages(), c.messages);
        ASSERT_EQ(o.w.Zrodlo().Liczba(), 1);
        EXPECT_DOUBLE_EQ(o.w.Zrodlo().Wiersz(0).KosztZuzycie, c.koszt);
        if (std::string(c.radio) == "rbFVATTankowan") {
            // Invoices are asked for from ten days before the period, which brings in the one
            // dated four days before the work.
            EXPECT_EQ(odFaktur, kRzoDzien - 10);
        }
    }
    // no price byte ever saved: no price applies
    RzoOkno o;
    o.pojazdy({{1, "Ursus"}});
    o.pobytyWgPojazdu = {{1, 1}};
    o.w.bWyznaczClick();
    ASSERT_EQ(o.w.Zrodlo().Liczba(), 1);
    EXPECT_EQ(o.w.Zrodlo().Wiersz(0).KosztZuzycie, 0.0);
}

TEST(FarmSummaryWindow, CoverageStatusesAndUnansweredRows)
{
    struct Case
    {
        int status;
        QStringList messages;
    };
    // 201, 212 and 500 each have their own message, while 213 and 0 end the run without one.
    const Case cases[] = {
            {201, {QStringLiteral("Błąd autoryzacji")}},
            {212, {QStringLiteral("Błąd podczas zapytania do serwera")}},
            {500, {QStringLiteral("Nieznany")}},
            {213, {}},
            {0, {}},
    };
    for (const Case &c : cases) {
        RzoOkno o;
        o.pojazdy({{1, "Ursus"}});
        o.pobytyWgPojazdu = {{1, 2}};
        // The answer is left empty for every status, so both stays of the vehicle remain without
        // figures.
        o.w.LiczPokrycie = [&c](const std::vector<TRekRolObszary *> &, TDateTime, TDateTime, bool,
                                QByteArray &) { return c.status; };
        o.w.bWyznaczClick();
        EXPECT_EQ(o.ui->messages(), c.messages) << c.status;
        EXPECT_EQ(o.w.Zrodlo().Liczba(), 0); // no figures: no rows
        EXPECT_FALSE(o.w.Zablokowany());
    }
}

TEST(FarmSummaryWindow, OutputsReadBack)
{
    RzoOkno o;
    o.pojazdy({{1, "Ursus"}, {2, "Zetor"}});
    o.pobytyWgPojazdu = {{1, 2}, {2, 1}};
    o.cena("rbSredniaCenaPaliwa", "5");
    o.w.bWyznaczClick();
    ASSERT_EQ(o.w.Zrodlo().Liczba(), 3);

    const QString xlsx = o.dir.file(QStringLiteral("pola.xlsx"));
    // The path has to be queued before the export, which takes it as the user's reply to the save
    // prompt.
    o.ui->queueSaveFile(xlsx);
    ASSERT_TRUE(o.w.EksportExcelBtnClick());
    const velmo::test::XlsxWorkbook wb = velmo::test::readXlsxBack(xlsx);
    ASSERT_TRUE(wb.error.isEmpty()) << wb.error.toStdString();
    QStringList texts;
    // A cell is read back as an array: its value comes first, and the text searched for the unit
    // below comes second.
    for (auto it = wb.cells.begin(); it != wb.cells.end(); ++it)
        texts << it.value().toArray().at(0).toVariant().toString();
    for (const char *t : {"Pojazd", "Ursus", "Zetor", "Pole A", "Pług", "Suma"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    bool unit = false;
    for (auto it = wb.cells.begin(); it != wb.cells.end(); ++it)
        unit = unit || it.value().toArray().at(1).toString().contains(QStringLiteral(" ha"));
    EXPECT_TRUE(unit);

    const QString pdf = o.dir.file(QStringLiteral("pola.pdf"));
    o.ui->queueSaveFile(pdf);
    ASSERT_TRUE(o.w.ExportPDFBtnClick());
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    ASSERT_GE(doc.pageCount(), 1);
    const QString text = doc.getAllText(0).text();
    // Only the first 20 characters are compared, so a long title that breaks later on in the page
    // text still matches.
    for (const QString &t : o.w.TytulyWydruku())
        EXPECT_TRUE(text.contains(t.left(20))) << t.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Raport - Maszyny rolnicze")));
}

TEST(FarmSummaryWindow, LayoutKeptAndFactoryRegistered)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // Registration has to come first, because the window is then created by its class name alone.
    // Its services are not replaced here, so this test starts no run.
    velmo::registerFieldsAndMachinesSummaryWindow();
    QWidget *w = velmo::createCommandWindow(QStringLiteral("TOQarn_EV_RolnZestawienie"), nullptr);
    ASSERT_NE(w, nullptr);
    auto *okno = qobject_cast<TOQarn_EV_RolnZestawienie *>(w);
    ASSERT_NE(okno, nullptr);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Pola i maszyny - zestawienie"));
    okno->show();
    // Puts the driver first among the row fields, a change that can be recognised after reopening.
    okno->Silnik().moveField(Qarn_EV_RolnZestawieniePivot::KierowcaField,
                             velmo::pivot::Area::Row, 0);
    okno->close();
    EXPECT_TRUE(QFileInfo::exists(okno->PlikUkladu()));
    // The first window is gone before the second is made, so the layout has to pass through the
    // file written on closing.
    delete okno;
    TOQarn_EV_RolnZestawienie drugie;
    drugie.show();
    const std::vector<int> rows = drugie.Silnik().areaFields(velmo::pivot::Area::Row);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), int(Qarn_EV_RolnZestawieniePivot::KierowcaField));
    drugie.close();
}
