// The main map window's commands on its period and selection: the period from grid rows and the
// whole period, copy and paste of the period, "Tylko trasa", the short summary, printing the map
// or the window to a PDF printer, the GPX export checked against the standard's schema and read
// back by an independent reader, and the parameter panel's column chooser.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "reporting/mainmap/MXGlowneMapaGPX.h"
#include "reporting/output/Drukara.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "reporting/ui/mainmap/MXGlowneMapa_DodajWyrAktWe.h"
#include "reporting/ui/mainmap/MXGlowneMapa_Opcje.h"
#include "reporting/ui/mainmap/MXGlowneMapa_Wydruk.h"
#include "reporting/ui/mainmap/MXMapaWielePoj.h"
#include "reporting/ui/mainmap/MXMapa_KrotkiePodsumowanie.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "shell/WhenModal.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Times are counted in days, so a minute is one part in 1440 and 0.25 is six hours.
constexpr double kMinuta = 1.0 / 1440;
constexpr TDateTime kStart = 46083.25; // 2026-03-02 06:00

// Builds one event at the given minutes after kStart and metres north of 52 N 21 E. The expected
// values of the tests below are derived from these formulas, so a changed constant here changes
// periods, distances and fuel there.
TRekZdarzenieStare rek(double minuty, double metry, int predkosc, const QString &aktywnosc = {})
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + minuty * kMinuta);
    int dd = 0, fr = 0;
    // A degree of latitude is taken as 111195 m, so 800 m is about 0.0071946 degrees. The GPX test
    // uses the same divisor to work out the position it expects.
    Robocze::StopnieNaDDMM(52.0 + metry / 111195.0, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(21.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawStan2(1);
    r.UstawStanJazdy(1);
    // The lowest input is on from minute 2 to minute 30, both included, which is where the printed
    // work time 06:02 to 06:30 comes from.
    r.UstawWejscia(minuty >= 2 && minuty <= 30 ? 1 : 0);
    // A tenth of a unit is used each minute: 99.5 at minute 5 and 96.5 at minute 35, so the
    // summary of that half hour shows 3.0L.
    r.UstawPaliwoBDZ(100 - minuty / 10);
    r.zapisz(TRekZdarzenieStare::kOffsetDS2, std::int32_t(metry));
    if (!aktywnosc.isEmpty()) {
        TBlokStanow b{};
        // The block starts with a little-endian 32-bit number, byte 12 holds the name's length and
        // the name follows from byte 13. The length counts bytes after conversion to the one-byte
        // code page, 9 for "Załadunek", where UTF-8 would need 10. The copy checks no bounds, so
        // the name must fit into what the block has left after byte 13.
        velmo::le::zapisz(b.data(), std::int32_t(7));
        const QByteArray n = velmo::toCp1250(aktywnosc);
        b[12] = std::uint8_t(n.size());
        std::copy(n.begin(), n.end(), b.begin() + 13);
        r.BlokStanow = b;
    }
    return r;
}

// Runs an outside program and returns its output with the error output mixed in, so a failing
// check can print the reason. kod is written only once the program has ended.
QString uruchom(const QString &program, const QStringList &argumenty, int *kod = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, argumenty);
    // Waits for at most 30 seconds. The wait also fails when the program could not be started, so
    // a missing tool gives the same "<timeout>" text.
    if (!p.waitForFinished(30000))
        return QStringLiteral("<timeout>");
    if (kod)
        *kod = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

// Fixture with a real window over 40 events a minute apart, from 06:00 to 06:39. They lie 800 m
// apart, which makes 48 km/h by distance while the stored speed is 50, so a test can tell which of
// the two a figure was made from. Events 10 to 12 carry the same activity.
class MapaPolecenia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        okno = std::make_unique<TOMXGlowneMapa>();
        okno->resize(1280, 860);
        okno->show();
        QApplication::processEvents();
        TOMXGlowneMapaDane &d = okno->Dane();
        // The period is twelve hours long although the data end after 39 minutes, which keeps the
        // period's end and the last event's time apart in the checks.
        d.Od = kStart;
        d.Do = kStart + 0.5;
        for (int i = 0; i < 40; ++i)
            d.Czytnik.Zdarzenia.push_back(rek(
                    i, i * 800.0, 50, i >= 10 && i < 13 ? QStringLiteral("Załadunek") : QString()));
        // The lists are prepared from the events first and shown after that; events added later
        // would need both calls again.
        d.PrzygotujDane();
        okno->PokazDane();
    }
    void TearDown() override
    {
        // The window goes before the summary window, which is reached through a global pointer.
        // Deleting a null pointer does nothing, so tests that did not open the summary can end
        // here too.
        okno.reset();
        delete OMXMapa_KrotkiePodsumowanie;
    }
    template<class T>
    T *pole(const char *nazwa)
    {
        // findChild gives null when the name or the type does not match, and the callers use the
        // result at once, so both must agree with the form.
        return okno->findChild<T *>(QString::fromLatin1(nazwa));
    }
    // Joins the four boxes into one text such as "26-03-02 06:00 - 26-03-02 06:39", so one
    // comparison covers the whole period as the user sees it.
    QString okres()
    {
        return pole<TWprowadzDate>("eOdD")->Tekst() + QLatin1Char(' ')
               + pole<TWprowadzCzas>("eOdT")->Tekst() + QStringLiteral(" - ")
               + pole<TWprowadzDate>("eDoD")->Tekst() + QLatin1Char(' ')
               + pole<TWprowadzCzas>("eDoT")->Tekst();
    }

    // Members are destroyed in reverse order, so the window declared last would go before the
    // folder, the scripted services and the global object even without TearDown.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<TOMXGlowneMapa> okno;
};

// Before grouping, row n is the event of minute n, so rows 3 and 25 give 06:03 and 06:25.
TEST_F(MapaPolecenia, PeriodFromRowsAndTheWholePeriod)
{
    TOMXGlowneMapaDane &d = okno->Dane();
    d.IdZapisanejTrasy = 7;
    okno->WybierzWiersz(3);
    okno->Pocztekokresu1Click();
    okno->WybierzWiersz(25);
    okno->Koniecokresu1Click();
    EXPECT_EQ(okres(), QStringLiteral("26-03-02 06:03 - 26-03-02 06:25"));
    // a "Zd" row keeps the loaded saved route
    EXPECT_EQ(d.IdZapisanejTrasy, 7);

    // The whole period is taken from the data: it ends with the last event at 06:39, not at the
    // 18:00 set in the fixture.
    okno->Zaznaczwszystko1Click();
    EXPECT_EQ(okres(), QStringLiteral("26-03-02 06:00 - 26-03-02 06:39"));

    // grouped rows: the group's time, and the saved route is forgotten
    pole<QAbstractButton>("XPSpeedButton8")->click(); // "10"
    ASSERT_GE(d.ListaWierszy.size(), 3u);
    okno->WybierzWiersz(1);
    okno->Pocztekokresu1Click();
    EXPECT_EQ(pole<TWprowadzCzas>("eOdT")->Tekst(),
              QString::fromLatin1(Robocze::GodzMinTekst(d.ListaWierszy[1].Czas)));
    EXPECT_EQ(d.IdZapisanejTrasy, -1);
    // no row chosen: nothing changes
    okno->Siatka()->table()->setCurrentIndex({});
    // With no current row the end box must keep 06:39 from the whole period chosen above.
    okno->Koniecokresu1Click();
    EXPECT_EQ(pole<TWprowadzCzas>("eDoT")->Tekst(), QStringLiteral("06:39"));
    // the menu holds the commands
    QStringList teksty;
    for (QAction *a : okno->MenuSiatki()->actions())
        teksty << a->text();
    for (const char *t :
         {"Początek okresu", "Koniec okresu", "Zaznacz wszystko",
          "Krótkie podsumowanie zaznaczenia", "Raport eksploatacji", "Raport przejazdów"})
        EXPECT_TRUE(teksty.contains(QString::fromUtf8(t))) << t;
}

// The boxes are moved to other days between copy and paste, so the right text can only come from
// the stored period.
TEST_F(MapaPolecenia, CopyAndPasteThePeriod)
{
    okno->Dane().IdPojazdu = 0;
    okno->UstawOkres(kStart, kStart + 0.25);
    okno->Kopiujprzedziadat1Click();
    okno->UstawOkres(kStart + 2, kStart + 3);
    okno->Wstawprzedziadat1Click();
    EXPECT_EQ(okres(), QStringLiteral("26-03-02 06:00 - 26-03-02 12:00"));
    EXPECT_EQ(okno->Dane().IdPojazdu, 0) << "no stored vehicle: the window keeps its own";
    // another window's period with its vehicle
    g.KopiujOkres({kStart + 1, kStart + 1.5, 42, QStringLiteral("WX 1234")});
    okno->Wstawprzedziadat1Click();
    EXPECT_EQ(okres(), QStringLiteral("26-03-03 06:00 - 26-03-03 18:00"));
    EXPECT_EQ(okno->Dane().IdPojazdu, 42);
}

TEST_F(MapaPolecenia, RouteOnlyShowsTheThirdChartPageAndRefusesAnEmptyPeriod)
{
    okno->UstawZakladkeWykresow(0);
    // Start and end are equal, which counts as an empty period. The command must stop before it
    // changes the chart page, so the page is still 0 afterwards.
    okno->UstawOkres(kStart, kStart);
    okno->bWyznacz1Click();
    EXPECT_EQ(okno->ZakladkaWykresow(), 0);
    ASSERT_FALSE(ui->messages().isEmpty());
    EXPECT_EQ(ui->messages().back(), QStringLiteral("Ńiepoprawny zakres dat"));
}

// Minutes 5 to 35 cover 30 steps of 800 m, so 24 km in half an hour and 48 km/h. The rows are
// checked by their position in the list, so a row put in between shifts all the later ones.
TEST_F(MapaPolecenia, ShortSummaryOfTheBoxes)
{
    okno->UstawOkres(kStart + 5 * kMinuta, kStart + 35 * kMinuta);
    okno->Krtkiepodsumowaniezaznaczenia1Click(QPoint(400, 200));
    ASSERT_NE(OMXMapa_KrotkiePodsumowanie, nullptr);
    const auto &w = OMXMapa_KrotkiePodsumowanie->Wiersze();
    EXPECT_EQ(w[0].second, QStringLiteral("2026-03-02 06:05:00"));
    EXPECT_EQ(w[1].second, QStringLiteral("2026-03-02 06:35:00"));
    EXPECT_EQ(w[3].second, QStringLiteral("24km"));
    EXPECT_EQ(w[2].second, QString::fromLatin1(Robocze::CzasTrwaniaTekst(30 * kMinuta)));
    EXPECT_EQ(w[4].second, QStringLiteral("48km/h"));
    EXPECT_EQ(w[5].second, QStringLiteral("3.0L"));
    EXPECT_EQ(w[6].second, QStringLiteral("0.0L"));
    EXPECT_TRUE(OMXMapa_KrotkiePodsumowanie->isVisible());
    // an unreadable box: nothing is refilled
    pole<TWprowadzDate>("eOdD")->UstawDateTekst(QString());
    // The boxes are first moved to a start of 06:00, so a refill would be seen in row 0. With the
    // date then blanked the command leaves the old rows, and 06:05:00 must still stand there.
    okno->UstawOkres(kStart, kStart + 1);
    pole<TWprowadzDate>("eOdD")->UstawDateTekst(QStringLiteral("  -  -  "));
    okno->Krtkiepodsumowaniezaznaczenia1Click(QPoint(400, 200));
    EXPECT_EQ(OMXMapa_KrotkiePodsumowanie->Wiersze()[0].second,
              QStringLiteral("2026-03-02 06:05:00"));
}

// What the PDF tools found in one printed file: the page text, and the list of embedded images
// with their pixel sizes.
struct Wydruk
{
    QString tekst;
    QString obrazy;
};

// Prints through the window's own command into a PDF file and reads the file back. The global
// printer object is set for the length of the call only, because it points to a local.
Wydruk drukuj(TOMXGlowneMapa &okno, velmo::test::ScopedScriptedUi &ui, const QString &plik,
              bool mapa, int jakosc)
{
    TODrukara drukara;
    ODrukara = &drukara;
    {
        // The inner block matters: the PDF is completed when the writer is destroyed, so the tools
        // may read the file only after the block. The pointer held by the scripted services is
        // cleared while the writer still exists.
        QPdfWriter pdf(plik);
        pdf.setResolution(300);
        ui->setPrinter(&pdf);
        ui->queuePrinterChoice(true);
        // Stands in for showing the dialog: it sets the quality and presses the button for the map
        // or the one for the window, so nothing waits for a user.
        okno.PokazDialog = [&](QDialog &d) {
            auto *w = dynamic_cast<TOMXGlowneMapa_Wydruk *>(&d);
            ASSERT_NE(w, nullptr);
            w->UstawJakosc(jakosc);
            if (mapa)
                w->Button2Click();
            else
                w->Button1Click();
        };
        okno.XPSpeedButton9Click();
        ui->setPrinter(nullptr);
    }
    ODrukara = nullptr;
    // The layout option keeps the columns apart by spaces, which is why the checks allow any white
    // space between two times. The dash sends the text to the standard output.
    return {uruchom(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), plik, QStringLiteral("-")}),
            uruchom(QStringLiteral("pdfimages"), {QStringLiteral("-list"), plik})};
}

TEST_F(MapaPolecenia, PrintingTheMapAtHighQualityAndTheWindow)
{
    okno->Rysowanie().NajwczesniejszyCzas = kStart;
    okno->Rysowanie().NajpozniejszyCzas = kStart + 39 * kMinuta;
    okno->UstawOkres(kStart, kStart + 0.5);
    // The picture's size on the screen is kept to prove that the larger drawing made for the print
    // is undone afterwards.
    const QSize ekran = okno->PoleMapy()->obraz->size();
    const Wydruk m = drukuj(*okno, ui, dir.path() + QStringLiteral("mapa.pdf"), true, 3);
    EXPECT_TRUE(m.tekst.contains(QStringLiteral("Przebieg trasy pojazdu:")))
            << m.tekst.toStdString();
    EXPECT_TRUE(m.tekst.contains(
            QRegularExpression(QStringLiteral("Praca: 26-03-02 06:02\\s+26-03-02 06:30"))));
    EXPECT_TRUE(m.tekst.contains(
            QRegularExpression(QStringLiteral("Okres: 26-03-02 06:00\\s+26-03-02 18:00"))));
    EXPECT_TRUE(m.tekst.contains(QStringLiteral("NumerRejestracyjny:")));
    EXPECT_TRUE(m.tekst.contains(QStringLiteral("Marka:")));
    // the map was drawn at 2560 x 1920 for the print, and the window has its own back
    EXPECT_TRUE(m.obrazy.contains(QRegularExpression(QStringLiteral("\\s2560\\s+1920\\s"))))
            << m.obrazy.toStdString();
    EXPECT_EQ(okno->PoleMapy()->obraz->size(), ekran);
    EXPECT_EQ(okno->Dane().Konfiguracja.JakoscWydruku, 3);
    // The quality chosen in the dialog is also written to the configuration file, at byte offset
    // 28.
    EXPECT_EQ(dir.read(QStringLiteral("KonfRMC.bic")).at(28), 3);

    // the window print: the window's picture at its own size, the heading's other order
    okno->ObrazOkna = [] {
        QImage i(1280, 860, QImage::Format_RGB888);
        i.fill(Qt::gray);
        return i;
    };
    const Wydruk o = drukuj(*okno, ui, dir.path() + QStringLiteral("okno.pdf"), false, 4);
    EXPECT_TRUE(o.tekst.contains(QStringLiteral("Przebieg trasy pojazdu:")));
    EXPECT_LT(o.tekst.indexOf(QStringLiteral("Okres:")), o.tekst.indexOf(QStringLiteral("Praca:")));
    EXPECT_TRUE(o.obrazy.contains(QRegularExpression(QStringLiteral("\\s1280\\s+860\\s"))))
            << o.obrazy.toStdString();
    EXPECT_EQ(okno->Dane().Konfiguracja.JakoscWydruku, 4);

    // a cancelled printer dialog prints nothing
    TODrukara drukara;
    // No printer choice is queued for this run. The quality dialog is still accepted, so it is the
    // printer dialog alone that stops the job before it begins. The global is cleared again before
    // the local printer object goes away.
    ODrukara = &drukara;
    okno->PokazDialog = [](QDialog &d) {
        dynamic_cast<TOMXGlowneMapa_Wydruk &>(d).Button2Click();
    };
    okno->XPSpeedButton9Click();
    EXPECT_FALSE(drukara.Rozpoczety());
    ODrukara = nullptr;
}

TEST_F(MapaPolecenia, GpxExportValidatesAndReadsBack)
{
    // The configuration is written before the export that uses it. It names the activity with a
    // small letter while the events have a capital one, so the match must ignore case. The second
    // setting reduces the three events with that activity to one waypoint.
    ASSERT_TRUE(dir.write(QStringLiteral("EksportGPX.cfg"),
                          velmo::toCp1250(QStringLiteral("TypeLoad = \"załadunek\"\r\n"
                                                         "TylkoPierwszaAktywnosc = \"TAK\"\r\n"))));
    // the boxes' period holds 21 of the 40 positions
    okno->UstawOkres(kStart, kStart + 20 * kMinuta);
    const QString plik = dir.path() + QStringLiteral("trasa.gpx");
    ui->queueSaveFile(plik);
    okno->XPSpeedButton15Click();
    ASSERT_TRUE(QFile::exists(plik));
    int kod = -1;
    const QString xsd = QStringLiteral(VELMO_TEST_DATA_DIR "/gpx/gpx11_export.xsd");
    // Without the document's output only errors are printed, so the text is the reason to show
    // when the exit code is not 0.
    const QString wynik
            = uruchom(QStringLiteral("xmllint"),
                      {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, plik}, &kod);
    EXPECT_EQ(kod, 0) << wynik.toStdString();
    // The script prints three lines: the counts of waypoints, routes and route points, then the
    // first waypoint, then the route's point 20. Minutes 0 to 20 with both ends included make the
    // 21 points.
    const QString skrypt = QStringLiteral(
            "import gpxpy,sys\n"
            "g=gpxpy.parse(open(sys.argv[1],encoding='utf-8'))\n"
            "print(len(g.waypoints),len(g.routes),len(g.routes[0].points))\n"
            "print(g.waypoints[0].name,g.waypoints[0].type)\n"
            "print('%.6f "
            "%.6f'%(g.routes[0].points[20].latitude,g.routes[0].points[20].longitude))\n");
    const QString py = uruchom(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"), skrypt, plik}, &kod);
    ASSERT_EQ(kod, 0) << py.toStdString();
    const QStringList linie = py.split(u'\n');
    EXPECT_EQ(linie.value(0), QStringLiteral("1 1 21"));
    EXPECT_EQ(linie.value(1), QStringLiteral("Załadunek Load"));
    // the position as stored: a ten-thousandth of a minute is 0.0000017 degrees
    const QStringList p = linie.value(2).split(u' ');
    ASSERT_EQ(p.size(), 2);
    // Point 20 lies 16000 m to the north, at about 52.143891 degrees. The tolerance of 2e-6 leaves
    // room for the stored fraction of a minute.
    EXPECT_NEAR(p[0].toDouble(), 52.0 + 20 * 800.0 / 111195.0, 2e-6);
    EXPECT_NEAR(p[1].toDouble(), 21.0, 2e-6);

    // a cancelled save dialog writes nothing
    QFile::remove(plik);
    // The earlier file was removed and no file name is queued, so a file found here could only
    // come from a cancelled export.
    okno->XPSpeedButton15Click();
    EXPECT_FALSE(QFile::exists(plik));
}

TEST_F(MapaPolecenia, ColumnChooserOfTheParameterPanel)
{
    okno->WybierzWiersz(3);
    // The names are collected anew at each call, so the same helper serves before and after the
    // choice.
    const auto nazwy = [this] {
        QStringList n;
        for (const TRekEkranParam &p : okno->Dane().ListaParametrow)
            n << p.Nazwa;
        return n;
    };
    ASSERT_TRUE(nazwy().contains(QStringLiteral("Prędkość")));
    okno->PokazDialog = [](QDialog &d) {
        auto *w = dynamic_cast<TOWyborWyswKolumn *>(&d);
        ASSERT_NE(w, nullptr);
        w->show(); // the list is filled when the dialog shows
        for (int i = 0; i < w->Lista->count(); ++i)
            if (w->Lista->item(i)->text() == QStringLiteral("Prędkość"))
                w->Lista->item(i)->setCheckState(Qt::Unchecked);
        w->bOK->click();
    };
    okno->BitBtn2Click();
    EXPECT_FALSE(nazwy().contains(QStringLiteral("Prędkość")));
    // The choice is also kept in a file of the program folder, not just in the open window.
    EXPECT_FALSE(dir.read(QStringLiteral("WyswKolParamTrasy.cfg")).isEmpty());
}

// The surroundings are one number of minutes whose sign carries the check box: 1 day, 2 hours and
// 5 minutes are 1440 + 120 + 5 = 1565, and -1565 when it is off. The length therefore survives
// while the option is disabled.
TEST_F(MapaPolecenia, OptionsRoundTripOfTheSurroundingsAndTheTrackMode)
{
    TOMXGlowneMapaDane &d = okno->Dane();
    struct Przypadek
    {
        QString dni, godziny, minuty;
        bool wlaczone;
        std::int32_t wynik;
    };
    // Unreadable days and empty hours count as 0, which leaves 30 in the third case. Empty minutes
    // count as 15, so one hour with no minutes gives 60 + 15 = 75.
    for (const Przypadek &p :
         {Przypadek{"1", "2", "5", true, 1565}, Przypadek{"1", "2", "5", false, -1565},
          Przypadek{"x", "", "30", true, 30}, Przypadek{"0", "1", "", true, 75}}) {
        // The handler must be set before the click below, because that call does not return until
        // the dialog is closed.
        velmo::test::whenModalOpens<TOMXGlowneMapa_Opcje>([&](TOMXGlowneMapa_Opcje *o) {
            o->eOtoczD->setText(p.dni);
            o->eOtoczH->setText(p.godziny);
            o->eOtoczM->setText(p.minuty);
            o->cbOtoczenieAnim->setChecked(p.wlaczone);
            o->RadioButton2->setChecked(true); // direction arrows
            QTest::mouseClick(o->Button1, Qt::LeftButton);
        });
        okno->BitBtn1Click();
        EXPECT_EQ(d.Konfiguracja.Otoczenie, p.wynik)
                << p.dni.toStdString() << p.minuty.toStdString();
        EXPECT_EQ(d.Konfiguracja.TrybTrasy, 0);
    }
    // and the dialog is filled back from the record
    d.Konfiguracja.Otoczenie = -1565;
    // The dialog must split the negative number back into 1, 2 and 5 and show the sign only as the
    // cleared check box. Accepting it unchanged has to give the same number again.
    d.Konfiguracja.TrybTrasy = 1;
    velmo::test::whenModalOpens<TOMXGlowneMapa_Opcje>([](TOMXGlowneMapa_Opcje *o) {
        EXPECT_EQ(o->eOtoczD->text(), QStringLiteral("1"));
        EXPECT_EQ(o->eOtoczH->text(), QStringLiteral("2"));
        EXPECT_EQ(o->eOtoczM->text(), QStringLiteral("5"));
        EXPECT_FALSE(o->cbOtoczenieAnim->isChecked());
        EXPECT_TRUE(o->rbTrasaZOznaczeniemPredkosci->isChecked());
        QTest::mouseClick(o->Button1, Qt::LeftButton);
    });
    okno->BitBtn1Click();
    // A fresh record reads the file, so this checks what was saved and not the values still held
    // by the window.
    TRekKonfiguracjaTrasy k;
    ASSERT_TRUE(k.Wczytaj(dir.read(QStringLiteral("KonfRMC.bic"))));
    EXPECT_EQ(k.Otoczenie, -1565);
    EXPECT_EQ(k.TrybTrasy, 1);
}

TEST_F(MapaPolecenia, TheWindowOpensTheParallelVehiclesAndTheRuleDialog)
{
    // "Wybór pojazdów do równoległego podglądu trasy": the window's own list, below the name box
    TOMXGlowneMapaDane &d = okno->Dane();
    QPoint miejsce;
    okno->PokazDialog = [&](QDialog &dialog) {
        auto *w = dynamic_cast<TOMXMapaWielePoj *>(&dialog);
        ASSERT_NE(w, nullptr);
        // The position is noted while the dialog exists, since it can be compared only after the
        // command has returned.
        miejsce = w->pos();
        // The vehicle choice and the name lookup are replaced before the button is pressed, so the
        // dialog fills its list with vehicles 5 and 6 without a picker or a table.
        w->WybierzPojazdy = [](const std::vector<std::int32_t> &) {
            return std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{5, 6});
        };
        w->Logika.nazwaPojazdu = [](std::int32_t id) {
            return QString::number(id);
        };
        w->Button2Click();
    };
    okno->XPSpeedButton16Click();
    ASSERT_EQ(d.WielePojazdow.size(), 2u);
    EXPECT_EQ(d.WielePojazdow[1].IdPojazdu, 6);
    auto *nazwa = pole<QComboBox>("ePojazdNazwa");
    // The dialog opens one pixel under the name box, aligned with its left edge, in screen
    // coordinates.
    EXPECT_EQ(miejsce, nazwa->mapToGlobal(QPoint(0, nazwa->height() + 1)));

    // the options' "Dodaj" edits a rule in the highlight dialog
    okno->PokazDialog = [](QDialog &dialog) {
        auto *w = dynamic_cast<TOMXGlowneMapa_DodajWyrAktWe *>(&dialog);
        ASSERT_NE(w, nullptr);
        w->Edit1->setText(QStringLiteral("Drzwi + Agregat"));
        w->Button2Click();
    };
    // Rules may already be present, so the check counts one more than before and looks at the last
    // entry.
    const std::size_t przed = d.RegulyWyroznienia.size();
    okno->OknoOpcji().Button6Click();
    ASSERT_EQ(d.RegulyWyroznienia.size(), przed + 1);
    EXPECT_EQ(d.RegulyWyroznienia.back().Tekst, QStringLiteral("Drzwi + Agregat"));
    // The dialog was given only a text, so red is the colour a new rule gets when none is picked.
    EXPECT_EQ(d.RegulyWyroznienia.back().Kolor, velmo::kolorRGB(255, 0, 0));
}

} // namespace
