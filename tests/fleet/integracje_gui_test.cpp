// The three integration windows through their controls: the main window's commands enabled by
// the factories, the border-crossing download on its worker (the bar, the file, the message of
// failed requests, the window closed), the Danish dialog kept open by a refused save, and the
// SENT panel's header, search countdown, row colours and its dialog's "Dodaj" and "OK".
#include "fleet/ui/DaniaSetSN.h"
#include "fleet/ui/PrzekroczeniaGranic.h"
#include "fleet/ui/SENT_PanelDef.h"
#include "reporting/ui/periodicsets/WProwadzTekstCB.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

// Qt requires this macro to be used outside a namespace, hence a plain function at file level. It
// loads resources built into a static library, which may otherwise not be registered.
static void intGuiZasoby()
{
    Q_INIT_RESOURCE(velmo);
}

TEST(IntegracjeGui, TheThreeCommandsAreEnabledOnceTheirFactoriesAreRegistered)
{
    intGuiZasoby();
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    // Registered before the main window exists, so the factories are known when it decides which
    // commands to enable.
    velmo::registerBorderCrossingWindow();
    velmo::registerDanishVehiclesWindow();
    velmo::registerSentPanelWindow();
    auto w = std::make_unique<TOOGlowneVL>();
    w->creationHandler();
    w->BezLogowania();
    w->PokazJakPoStarcie();
    // Called after the start without a login, so the checks below see the state of the commands
    // after this last update.
    w->UstawWidocznoscFunkcji();
    for (const char *id :
         {"Plik.PrzekroczeniaGranic", "Zaaw.DaniaIntegracja", "Zaaw.SENTIntegracja"}) {
        QAction *a = w->AkcjaPolecenia(QString::fromLatin1(id));
        // Asserted because the pointer is used on the next lines.
        ASSERT_NE(a, nullptr) << id;
        EXPECT_TRUE(a->isVisible()) << id;
        EXPECT_TRUE(a->isEnabled()) << id;
    }
    const std::pair<const char *, const char *> okna[]
            = {{"TOPobranieCSVPrzekrGranic", "Pobranie pliku z listą przekroczenia granic"},
               {"TODaniaSetSN", "Ustal pojazdy dla Danii"},
               {"TOSENT_PanelDef", "SENT integracja"}};
    for (const auto &[klasa, tytul] : okna) {
        // The window is made from its class name alone, with no parent, so the unique_ptr owns it.
        std::unique_ptr<QWidget> o(velmo::createCommandWindow(QString::fromLatin1(klasa), nullptr));
        ASSERT_TRUE(o) << klasa;
        EXPECT_EQ(o->windowTitle(), QString::fromUtf8(tytul));
    }
}

TEST(IntegracjeGui, BorderCrossingsDownloadOnTheWorkerAndCloseTheWindow)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    TOPobranieCSVPrzekrGranic w;
    EXPECT_TRUE(w.rbCSV->isChecked());
    // Replaces the vehicle chooser. It is handed the current choice, empty on the first call, and
    // returns seven vehicles.
    w.WybierzPojazdy = [](const std::vector<std::int32_t> &obecne) {
        EXPECT_TRUE(obecne.empty());
        return std::optional<std::vector<std::int32_t>>({1, 2, 3, 4, 5, 6, 7});
    };
    w.SNPojazdu = [](std::int32_t id) {
        // Serial 0 leaves vehicle 4 out of the requests, so seven chosen vehicles become six
        // serials: 101, 102, 103, 105, 106 and 107.
        return id == 4 ? 0 : 100 + id; // vehicle 4 has no serial
    };
    w.bWybierzClick();
    EXPECT_EQ(w.eWybrane->text(), "Ilość wybranych: 7");
    w.eOd->UstawDate(velmo::fromQDate(QDate(2026, 3, 2)));
    w.eDo->UstawDate(velmo::fromQDate(QDate(2026, 3, 9)));
    QList<QByteArray> okresy;
    int zapytanie = 0;
    // The second request fails with 1. A good answer is a header line, the request's own serial
    // line sent back as data, and the closing tag, so the file shows which serials were asked for.
    // The counter and the period are read again once the download has ended.
    w.Uslugi.wyslij = [&](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
        okresy = {linie[2], linie[3]};
        if (++zapytanie == 2)
            return 1;
        odp = {"SN;NrRej;X", linie[1], "</CSV>"};
        return 0;
    };
    // a cancelled save dialog starts nothing
    ui->queueSaveFile(QString());
    w.bPobierzClick();
    EXPECT_EQ(zapytanie, 0);
    EXPECT_TRUE(w.bPobierz->isEnabled());

    const QString plik = dir.path() + QStringLiteral("granice.csv");
    ui->queueSaveFile(plik);
    w.show();
    // The spy is set up before the click so that the signal cannot be missed.
    QSignalSpy koniec(&w, &TOPobranieCSVPrzekrGranic::Zakonczono);
    w.bPobierzClick();
    EXPECT_FALSE(w.bPobierz->isEnabled());
    EXPECT_EQ(w.pb->minimum(), 1);
    // The bar runs to the six vehicles with a serial, not to the seven chosen.
    EXPECT_EQ(w.pb->maximum(), 6);
    // Waiting runs the event loop, which the worker needs to report back to the window. Ten
    // seconds is the limit, not the usual time.
    ASSERT_TRUE(koniec.wait(10000));
    // Six serials go out as five and one.
    EXPECT_EQ(zapytanie, 2);
    // The period is written as yyMMddhhmmss, so 2 March 2026 at midnight is 260302000000. These
    // lines come from the second request, the last to be recorded.
    EXPECT_EQ(okresy, (QList<QByteArray>{"<OKRESOD>260302000000</OKRESOD>",
                                         "<OKRESDO>260309000000</OKRESDO>"}));
    EXPECT_TRUE(w.bPobierz->isEnabled());
    // The window closes even though one request failed. The message at the end tells the user.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.pb->value(), 5);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first request's data is kept. The closing tag is left out and lines end with CR LF.
    EXPECT_EQ(f.readAll(), "SN;NrRej;X\r\n<SN>101,102,103,105,106</SN>\r\n");
    const auto saves = ui->callsOf(QStringLiteral("save"));
    ASSERT_FALSE(saves.isEmpty());
    EXPECT_EQ(saves.last().text, "Podaj plik do zapisu");
    // The one vehicle is 107 from the failed request. Vehicle 4, which was never asked for, is not
    // counted.
    EXPECT_EQ(ui->messages().last(), "Błąd w komunikacji. Nie pobrano danych dla 1 pojazdów");
}

TEST(IntegracjeGui, DanishDialogStaysOpenWhenTheSaveIsRefused)
{
    ScopedScriptedUi ui;
    TODaniaSetSN d;
    int wynik = 0;
    // Both reading and saving pass through here and get the same answer lines. The status is wynik
    // for the save request and 0 for the rest. It is captured by reference, so the test can change
    // the outcome between clicks.
    d.Logika.Uslugi.wyslij = [&](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
        odp = {"<SN>100</SN>"};
        return linie[0].contains("DaniaSetSN") ? wynik : 0;
    };
    // Serial and vehicle number convert both ways by a factor of 100, so the server's serial 100
    // is vehicle 1.
    d.Logika.Uslugi.idPojazduZSN = [](std::int32_t sn) {
        return sn / 100;
    };
    d.Logika.Uslugi.snPojazdu = [](std::int32_t id) {
        return id * 100;
    };
    d.Logika.Uslugi.nazwaPojazdu = [](std::int32_t id) {
        return QStringLiteral("Auto %1").arg(id);
    };
    d.Logika.Uslugi.rejestracjaPojazdu = [](std::int32_t) {
        return QStringLiteral("WX");
    };
    // Showing the dialog loads the list from the server, so the service functions have to be set
    // before.
    d.show();
    ASSERT_EQ(d.lbPojazdy->count(), 1);
    EXPECT_EQ(d.lbPojazdy->item(0)->text(), "Auto 1 / WX");
    std::vector<std::int32_t> preselekcja;
    d.WybierzPojazdy = [&](const std::vector<std::int32_t> &obecne) {
        preselekcja = obecne;
        // The chooser returns an optional without a value. It records the vehicles it was given,
        // which must be the ones now listed.
        return std::optional<std::vector<std::int32_t>>();
    };
    d.bWybierzClick();
    EXPECT_EQ(preselekcja, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(d.lbPojazdy->count(), 0); // shown emptied before "Zapisz"
    // A status other than 0 refuses the save: the dialog reports it and stays open, so the user
    // can try again.
    wynik = 3;
    d.bZapiszClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ui->messages(), QStringList{"Wystąpił problem z zapisem na serwer"});
    wynik = 0;
    d.bZapiszClick();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(IntegracjeGui, SentPanelHeaderSearchColoursAndTheDialog)
{
    ScopedScriptedUi ui;
    TOSENT_PanelDef w;
    QList<QList<QByteArray>> wyslane;
    w.Logika.Uslugi.pojazdy = [] {
        std::vector<velmo::TDanePojazdu> v;
        for (int i = 1; i <= 3; ++i) {
            velmo::TDanePojazdu d;
            d.Id = i;
            d.SN = 700 + i;
            d.Nazwa = QStringLiteral("Auto %1").arg(i);
            // Registrations run against the names, from "WX 3AB" for vehicle 1 to "WX 1AB" for
            // vehicle 3, so sorting by one column or the other gives a different first row.
            d.Rejestracja = QStringLiteral("WX %1AB").arg(4 - i);
            v.push_back(d);
        }
        return v;
    };
    w.Logika.Uslugi.teraz = [] {
        // A fixed clock at noon on 10 March 2026 keeps the row colours independent of the day the
        // test runs.
        return velmo::fromQDate(QDate(2026, 3, 10)) + 0.5;
    };
    w.Logika.Uslugi.wyslij = [&](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
        wyslane.append(linie);
        // Just vehicle 2 is integrated, from 1 to 9 March, which the fixed clock puts in the past.
        odp = {"<P>",
               "<ID>2</ID>",
               "<IDBIZ>B2</IDBIZ>",
               "<MAIL>a@b.pl</MAIL>",
               "<POWIAD>x@y.pl;</POWIAD>",
               "<DOD>260301000000</DOD>",
               "<DDO>260309000000</DDO>",
               "</P>"};
        return 0;
    };
    w.show();
    ASSERT_EQ(w.Siatka->model()->rowCount(), 3);
    QAbstractItemModel *m = w.Siatka->model();
    EXPECT_EQ(w.Siatka->columnWidth(0), 281);
    EXPECT_GE(w.Siatka->columnWidth(4), 109);
    // Bold type marks the column sorted by, which is the first one at the start.
    EXPECT_TRUE(m->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // ended yesterday: grey; no dates: black
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(w.Timer1.interval(), 200);

    w.KliknietoNaglowek(1);
    EXPECT_TRUE(m->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // Vehicle 3 is now on top, while vehicle 2 sits in the middle in both orders. Row 1 therefore
    // means the same vehicle throughout the test.
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "WX 1AB");
    // the search runs on the second tick after the last key
    w.eWyszukaj->setText(QStringLiteral("2a"));
    // QLineEdit sends textEdited for typing but not for setText, so the signal is sent by hand.
    Q_EMIT w.eWyszukaj->textEdited(w.eWyszukaj->text());
    w.Timer1Timer();
    // -1 means no row is selected yet: the first tick just counts down.
    EXPECT_EQ(w.WybranyWiersz(), -1);
    w.Timer1Timer();
    // "2a" finds "WX 2AB", so the search ignores case and looks inside the text.
    EXPECT_EQ(w.WybranyWiersz(), 1);

    // the dialog: "Dodaj" through the combo text dialog, then "OK" sends the entry
    w.PokazDialog = [&](TOSENT_DanePoj &d) {
        EXPECT_EQ(d.windowTitle(), "Dane integrowanego pojazdu");
        EXPECT_EQ(d.eRejestracja->text(), "WX 2AB");
        EXPECT_EQ(d.cbMail->currentText(), "a@b.pl");
        EXPECT_EQ(d.lbPowiadomienia->count(), 1);
        // Replaces the text dialog behind "Dodaj". Setting Wynik to 1 stands for its "OK".
        d.PokazWprowadzanie = [](TOWProwadzTekstCB &t) {
            EXPECT_EQ(t.windowTitle(), "Wprowadz numer telefonu lub adres mail");
            EXPECT_EQ(t.Edit1->count(), 1);
            t.Edit1->setEditText(QStringLiteral("48600111222"));
            t.Wynik = 1;
        };
        d.bDodajClick();
        d.bDodajClick(); // the same address again is not added twice
        EXPECT_EQ(d.lbPowiadomienia->count(), 2);
        d.eDo->UstawDate(velmo::fromQDate(QDate(2026, 4, 2)));
        // From 1 March to 2 April is 32 days, so "OK" is refused and the dialog stays usable. The
        // 30 days to 31 March pass below.
        d.bOKClick(); // 32 days
        EXPECT_EQ(ui->messages().last(), "Zbyt długi okres integracji");
        d.eDo->UstawDate(velmo::fromQDate(QDate(2026, 3, 31)));
        d.bOKClick();
        return d.result() == QDialog::Accepted;
    };
    // Requests made while loading are dropped, so the single one counted below is the save.
    wyslane.clear();
    w.Edytuj(1);
    ASSERT_EQ(wyslane.size(), 1);
    // Both recipients go out in one line, with a semicolon after each, the last included.
    EXPECT_EQ(wyslane[0].last(), "<POWIAD>x@y.pl;48600111222;</POWIAD>");
    EXPECT_EQ(m->data(m->index(1, 5)).toString(), "2026-03-31 00:00:00");
    // The new end date puts the fixed clock inside the period, so the row turns from grey to green
    // without a reload by the test.
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
}
