// The vector-map tracking window offscreen: opened by the registry as kind 3, the vehicle choice
// wired, a dropped state taken at the next tick, and the map's mouse through the paint box.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "maps/MapaWektorowa.h"
#include "reporting/output/Drukara.h"
#include "support/PanelRQNagrywajacy.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"
#include "tracking/TerminalPomoce.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/SledzenieMapaWew.h"

#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QSplitter>
#include <QPrinter>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace velmo::sledzenie;

namespace {

struct Okno
{
    velmo::test::TempProgramFolder dir;
    std::map<std::int32_t, TStanPojazdu> stany;
    std::unique_ptr<TOSledzenieMapaWew> okno;

    explicit Okno(const std::function<void()> &przedPokazaniem = {},
                  const std::function<void(velmo::test::TempProgramFolder &)> &przedUtworzeniem = {})
    {
        if (przedUtworzeniem)
            przedUtworzeniem(dir);
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        velmo::mapy::ustawZrodlo(z);
        TOSledzenieMapaWew::TUslugi u;
        u.zarejestrowane = false;
        u.dane.baza = []() -> const TOWarstwaBaz * { return nullptr; };
        u.dane.nazwy = []() -> TOCacheDanychB * { return nullptr; };
        u.dane.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            const auto it = stany.find(id);
            return it == stany.end() ? nullptr : &it->second;
        };
        u.dane.wlaczOdpytywanie = [] {};
        u.dane.dzwiek = [](const QString &) {};
        u.warstwa.stanPojazdu = u.dane.stanPojazdu;
        u.lista.trzyWartosci = [](std::int32_t, std::int32_t &, std::int32_t &, std::int32_t &) { return false; };
        u.wszystkie = [] { return std::vector<std::int32_t>{1, 2, 3}; };
        okno = std::make_unique<TOSledzenieMapaWew>(u, nullptr);
        okno->resize(1200, 700);
        if (przedPokazaniem)
            przedPokazaniem();
        okno->show();
        QCoreApplication::processEvents();
    }
    ~Okno()
    {
        okno.reset();
        velmo::mapy::ustawZrodlo(std::nullopt);
    }
    TStanPojazdu stan(std::int32_t id, std::int16_t szer, std::int16_t dl)
    {
        TStanPojazdu s;
        s.IdPojazdu = id;
        s.Stan.UstawIdZdarzenia(id);
        s.Stan.UstawSzerokoscDDMM(szer);
        s.Stan.UstawDlugoscDDMM(dl);
        return s;
    }
};

TEST(SledzenieMapaWewOkno, TheRegistryOpensItAsKindThree)
{
    velmo::test::TempProgramFolder dir;
    ZarejestrujOknoSledzeniaMapyWew();
    EXPECT_TRUE(TOZarzadzanieSledzeniem::MaFabryke(kPodgladPozycji));
    TOZarzadzanieSledzeniem::TUslugi u;
    u.funkcjaAktywna = [](int) { return true; };
    TOZarzadzanieSledzeniem z(u, nullptr);
    OknoSledzenia *o = z.NowyPodgladPozycji();
    ASSERT_NE(o, nullptr);
    auto *w = dynamic_cast<TOSledzenieMapaWew *>(o);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Podgląd pozycji pojazdów"));
    TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPozycji, {});
    delete w;
}

TEST(SledzenieMapaWewOkno, AStateDroppedDuringTheChoiceIsTakenAtTheNextTick)
{
    Okno t;
    t.okno->WybierzWszystkie();
    ASSERT_EQ(t.okno->Dane().Pojazdy().liczba(), 3);
    EXPECT_EQ(t.okno->Lista().LiczbaWierszy(), 4);
    t.okno->Dane().Zajety = true;
    t.stany[2] = t.stan(2, 5224, 1655);
    t.okno->NowyStanPojazdu(2, t.stany[2]);
    EXPECT_EQ(t.okno->Dane().Pojazd(2)->Stan.IdZdarzenia(), 0) << "dropped while busy";
    t.okno->Dane().Zajety = false;
    t.okno->Odswiezanie().TiRefreshTimer();
    EXPECT_EQ(t.okno->Dane().Pojazd(2)->Stan.IdZdarzenia(), 2);
    EXPECT_EQ(t.okno->Dane().Pojazd(2)->Stan.SzerokoscDDMM(), 5224);
}

TEST(SledzenieMapaWewOkno, TheMouseOnThePaintBoxDragsTheMapAndStopsTheFollowing)
{
    Okno t;
    t.okno->WybierzWszystkie();
    t.okno->Lista().SledzonyId = 1;
    TPoleMapySMW &pole = t.okno->Pole();
    const double dl = t.okno->Mapa().SrodekDl;
    QTest::mousePress(&pole, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(&pole, QPoint(260, 230));
    QTest::mouseRelease(&pole, Qt::LeftButton, {}, QPoint(260, 230));
    EXPECT_EQ(t.okno->Lista().SledzonyId, -1);
    EXPECT_LT(t.okno->Mapa().SrodekDl, dl);

    const int skala = t.okno->Mapa().Skala;
    QWheelEvent kolko(QPointF(300, 200), pole.mapToGlobal(QPointF(300, 200)), {}, QPoint(0, 120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&pole, &kolko);
    EXPECT_EQ(t.okno->Mapa().Skala, skala + 1);
}

// The window's place comes from entry 1 of the tracking windows' place file at showing and goes
// back into it at closing; entry 0 and the reserved bytes stay as read.
TEST(SledzenieMapaWewOkno, ItsPlaceIsRestoredAtShowingAndStoredAtClosing)
{
    std::unique_ptr<TOTerminalPomoce> pomoce;
    QByteArray plik(TRekKonfPoz::kRozmiar, '\x5a');
    const std::int32_t pola[8] = {11, 12, 13, 14, 40, 30, 300, 500};
    for (int i = 0; i < 8; ++i)
        qToLittleEndian<qint32>(pola[i], plik.data() + 4 * i);
    Okno t([&] {
        QFile f(TOTerminalPomoce::SciezkaPliku());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(plik);
        f.close();
        pomoce = std::make_unique<TOTerminalPomoce>();
        pomoce->DataModuleCreate();
    });
    const QSize ekran = t.okno->screen()->geometry().size();
    ASSERT_GE(ekran.width(), 640);
    ASSERT_GE(ekran.height(), 480);
    EXPECT_EQ(t.okno->frameGeometry().topLeft(), QPoint(30, 40));
    // the stored size (the layout keeps the window wider than the offscreen screen)
    EXPECT_EQ(t.okno->frameGeometry().height(), 300);
    EXPECT_GE(t.okno->frameGeometry().width(), 500);

    t.okno->move(60, 70);
    t.okno->resize(t.okno->size() + QSize(20, 10));
    const QRect ramka = t.okno->frameGeometry();
    ASSERT_TRUE(t.okno->close());
    QFile f(TOTerminalPomoce::SciezkaPliku());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray zapisany = f.readAll();
    ASSERT_EQ(zapisany.size(), TRekKonfPoz::kRozmiar);
    TRekKonfPoz r;
    r.bajty = zapisany;
    EXPECT_EQ(r.Gora(1), ramka.top());
    EXPECT_EQ(r.Lewo(1), ramka.left());
    EXPECT_EQ(r.Wysokosc(1), ramka.height());
    EXPECT_EQ(r.Szerokosc(1), ramka.width());
    EXPECT_EQ(zapisany.left(16), plik.left(16)) << "entry 0 is not this window's";
    EXPECT_EQ(zapisany.mid(32), plik.mid(32)) << "the reserved bytes stay as read";
    t.okno.reset();
    pomoce.reset();
}

// Without a stored place the window opens centred on the screen with its designed size (only the
// height is asserted: the offscreen screen is narrower than the window's layout allows).
TEST(SledzenieMapaWewOkno, WithoutAStoredPlaceItOpensCentred)
{
    std::unique_ptr<TOTerminalPomoce> pomoce;
    Okno t([&] {
        pomoce = std::make_unique<TOTerminalPomoce>();
        pomoce->DataModuleCreate();
    });
    const QSize ekran = t.okno->screen()->geometry().size();
    const QRect r = t.okno->frameGeometry();
    EXPECT_EQ(r.top(), (ekran.height() - (r.height() + 40)) / 2);
    t.okno.reset();
    pomoce.reset();
}

// The window's layer takes the parameter boxes from its list: the same texts, widths and
// warnings as the list's kind 1, laid into the information box.
TEST(SledzenieMapaWewOkno, TheInformationBoxShowsTheListsParameterBoxes)
{
    Okno t;
    t.okno->WybierzWszystkie();
    TRekPodgladuPojazdu *p = t.okno->Dane().Pojazd(2);
    ASSERT_NE(p, nullptr);
    const auto ddmm = [](double st, std::int16_t &slowo, std::int16_t &ulamek) {
        const int d = int(st);
        const double min = (st - d) * 60;
        slowo = std::int16_t(d * 100 + int(min));
        ulamek = std::int16_t(std::lround((min - int(min)) * 10000));
    };
    std::int16_t a = 0, b = 0;
    p->Stan.UstawIdZdarzenia(2);
    ddmm(t.okno->Mapa().SrodekSz, a, b);
    p->Stan.UstawSzerokoscDDMM(a);
    p->Stan.UstawSzerokoscUlamek(b);
    ddmm(t.okno->Mapa().SrodekDl, a, b);
    p->Stan.UstawDlugoscDDMM(a);
    p->Stan.UstawDlugoscUlamek(b);
    p->Stan.UstawStan2(1); // active without satellites: the GPS warning; no voltage: the low one
    p->PolaInfo = {2, 6, 7, 3};
    p->CzasStanu = velmo::now();

    QImage obraz(t.okno->Pole().size(), QImage::Format_RGB32);
    obraz.fill(Qt::white);
    TOpcjeWarstwySMW o;
    o.DanePojazdow = true;
    t.okno->Warstwa().Rysuj(obraz, nullptr, {p}, -1, -1, {}, {}, o);
    ASSERT_GE(p->ZnacznikX, 1);
    const std::vector<TTekstKomorki> pola = t.okno->Lista().PolaParametrow(*p, 0, 0, 14);
    ASSERT_EQ(pola.size(), 4u);
    std::vector<QRect> oczekiwane;
    int ostrzezenia = 0;
    for (const TTekstKomorki &k : pola) {
        oczekiwane.emplace_back(p->ZnacznikX - 35 + k.x, p->ZnacznikY + 29, k.szerokosc, 14);
        ostrzezenia += k.tlo ? 1 : 0;
    }
    EXPECT_EQ(t.okno->Warstwa().Licznik().polaParametrow, oczekiwane);
    EXPECT_EQ(ostrzezenia, 2);
    EXPECT_EQ(t.okno->Warstwa().Licznik().ostrzezeniaPol, 2);
    EXPECT_EQ(oczekiwane[1].left(), oczekiwane[0].right() + 1) << "side by side";
}

// The window's texts come from "lang/PojazdyMapa.txt": the installed file says what the built-in
// texts say, and a file of other texts changes the caption, the choice button and the popup.
TEST(SledzenieMapaWewOkno, ItsTextsComeFromItsLanguageFile)
{
    QByteArray zainstalowany;
    {
        QFile f(QStringLiteral(VELMO_BUILD_DIR "/lang/PojazdyMapa.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        zainstalowany = f.readAll();
    }
    const QStringList klucze{QStringLiteral("TytulOkna"), QStringLiteral("kol1"), QStringLiteral("kol2"),
                             QStringLiteral("kol3"), QStringLiteral("kom1"), QStringLiteral("kom2"),
                             QStringLiteral("cb1"), QStringLiteral("ppusun"), QStringLiteral("ppusunall"),
                             QStringLiteral("hWydruk")};
    QStringList wbudowane;
    {
        Okno bez; // no language file in its program folder
        for (const QString &k : klucze)
            wbudowane << bez.okno->Tekst(k);
    }
    {
        Okno z({}, [&](velmo::test::TempProgramFolder &d) {
            ASSERT_TRUE(d.write(QStringLiteral("lang/PojazdyMapa.txt"), zainstalowany));
        });
        for (int i = 0; i < klucze.size(); ++i)
            EXPECT_EQ(z.okno->Tekst(klucze[i]), wbudowane[i]) << klucze[i].toStdString();
        EXPECT_EQ(z.okno->windowTitle(), QStringLiteral("Podgląd pozycji pojazdów"));
    }

    Okno inny({}, [](velmo::test::TempProgramFolder &d) {
        ASSERT_TRUE(d.write(QStringLiteral("lang/PojazdyMapa.txt"),
                            velmo::toCp1250(QStringLiteral("TytulOkna=\"Mapa floty\"\r\ncb1=\"Wybór aut\"\r\n"
                                                           "ppusun=\"Skasuj\"\r\nkol1=\"Samochód\"\r\n"))));
    });
    EXPECT_EQ(inny.okno->windowTitle(), QStringLiteral("Mapa floty"));
    EXPECT_EQ(inny.okno->findChild<QPushButton *>(QStringLiteral("bWyb"))->text(), QStringLiteral("Wybór aut"));
    const QMenu *menu = inny.okno->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Skasuj"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Usuń wszystkie")) << "a key the file lacks";
    EXPECT_EQ(inny.okno->Tekst(QStringLiteral("kol1")), QStringLiteral("Samochód"));
}

} // namespace

// "Pokaż wszystkie pojazdy": the map centred on the box of the positions, the zoom step kept
// within 2 .. 15 (a tiny box would zoom far past 15, one over half the globe far below 2), a
// vehicle without a position left out of the box.
TEST(SledzenieMapaWewOkno, ShowingEveryVehicleCentresTheBoxAndKeepsTheZoomWithinTwoAndFifteen)
{
    const struct
    {
        int skala;
        std::int16_t sz1, dl1, ulamek1, sz2, dl2, ulamek2;
        int oczekiwana;
    } przypadki[] = {
            {14, 5224, 1655, 1, 5224, 1655, 3, 15},  // a box of a few centimetres
            {3, 1000, 100, 0, 7000, 17000, 0, 2},    // most of the globe
            {15, 5224, 1655, 1, 5224, 1655, 3, 15},  // already at the top
    };
    for (const auto &c : przypadki) {
        Okno t;
        t.okno->WybierzWszystkie();
        t.stany[1] = t.stan(1, c.sz1, c.dl1);
        t.stany[1].Stan.UstawSzerokoscUlamek(c.ulamek1);
        t.stany[2] = t.stan(2, c.sz2, c.dl2);
        t.stany[2].Stan.UstawSzerokoscUlamek(c.ulamek2);
        t.stany[3] = t.stan(3, 0, 0); // no position: not part of the box
        for (std::int32_t id : {1, 2, 3})
            t.okno->NowyStanPojazdu(id, t.stany[id]);
        t.okno->Odswiezanie().TiRefreshTimer();
        ASSERT_GT(t.okno->Mapa().Szerokosc(), 100) << "the paint box has its size";
        t.okno->Mapa().Skala = c.skala;
        t.okno->Lista().SledzonyId = 2;
        auto *b = t.okno->findChild<QToolButton *>(QStringLiteral("XPSpeedButton10"));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTip(), QStringLiteral("Pokaż wszystkie pojazdy"));
        b->click();
        EXPECT_EQ(t.okno->Mapa().Skala, c.oczekiwana) << c.skala;
        EXPECT_EQ(t.okno->findChild<QSlider *>(QStringLiteral("sbSkala"))->value(), c.oczekiwana);
        EXPECT_EQ(t.okno->Lista().SledzonyId, 0) << "no vehicle followed";
        EXPECT_EQ(t.okno->Mapa().OdliczanieSkali, 1);
        const double sz1 = c.sz1 / 100 + (c.sz1 % 100) / 60.0, sz2 = c.sz2 / 100 + (c.sz2 % 100) / 60.0;
        EXPECT_NEAR(t.okno->Mapa().SrodekSz, (sz1 + sz2) / 2, 0.01) << c.skala;
    }

    // nothing tracked: the view stays, the following ends all the same
    Okno t;
    t.okno->Mapa().Skala = 9;
    const double dl = t.okno->Mapa().SrodekDl;
    t.okno->Lista().SledzonyId = -1;
    t.okno->PokazWszystkiePojazdy();
    EXPECT_EQ(t.okno->Mapa().Skala, 9);
    EXPECT_EQ(t.okno->Mapa().SrodekDl, dl);
    EXPECT_EQ(t.okno->Lista().SledzonyId, 0);
}

namespace {

class OknoPojazduTestowe : public QWidget, public OknoSledzenia
{
public:
    OknoPojazduTestowe() : QWidget(nullptr, Qt::Window) { setAttribute(Qt::WA_DeleteOnClose); }
    QObject *Obiekt() override { return this; }
    void NowyStanPojazdu(std::int32_t, const TStanPojazdu &) override {}
    void Pokaz() override { show(); }
    void UstawPojazd(std::int32_t id) override { pojazd = id; }
    std::int32_t pojazd = -1;
};

} // namespace

// "Szczegóły pojazdu" opens a one-vehicle window for the current row and follows its vehicle;
// pressed again while that window is open it closes it instead of opening a second one.
TEST(SledzenieMapaWewOkno, TheDetailsButtonOpensOneVehicleWindowAndClosesALinkedOne)
{
    int otwarte = 0;
    TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPojazdu, [&otwarte]() -> OknoSledzenia * {
        ++otwarte;
        return new OknoPojazduTestowe();
    });
    TOZarzadzanieSledzeniem::TUslugi zu;
    zu.funkcjaAktywna = [](int) { return true; };
    TOZarzadzanieSledzeniem z(zu, nullptr);
    {
        Okno t;
        t.okno->WybierzWszystkie();
        for (std::int32_t i : {1, 2, 3}) {
            t.stany[i] = t.stan(i, std::int16_t(5220 + i), 1655);
            t.okno->NowyStanPojazdu(i, t.stany[i]);
        }
        t.okno->Odswiezanie().TiRefreshTimer();
        auto *b = t.okno->findChild<QToolButton *>(QStringLiteral("sbSzczegoly"));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTip(), QStringLiteral("Szczegóły pojazdu"));
        t.okno->Ekran().setCurrentIndex(t.okno->Ekran().model()->index(1, 0));
        b->click();
        ASSERT_EQ(otwarte, 1);
        auto *w = dynamic_cast<OknoPojazduTestowe *>(t.okno->OknoPojazdu());
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        const std::int32_t id = w->pojazd;
        EXPECT_GT(id, 0);
        EXPECT_EQ(t.okno->Lista().SledzonyId, id);

        const QPointer<QWidget> linked(w);
        b->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(otwarte, 1) << "closed, not a second one";
        EXPECT_TRUE(!linked || !linked->isVisible());
        EXPECT_EQ(t.okno->OknoPojazdu(), nullptr);

        b->click();
        EXPECT_EQ(otwarte, 2) << "with none linked it opens again";

        t.okno->findChild<QToolButton *>(QStringLiteral("sbBrakCentr"))->click();
        EXPECT_EQ(t.okno->Lista().SledzonyId, -1);
        delete t.okno->OknoPojazdu();
    }
    TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPojazdu, {});
}

// "Wydruk": the heading with the time, centred, then the map at 1280 x 960 stretched into the page
// less its margins with its proportions kept and centred across; the paint box gets its picture
// back. Cancelling the printer choice prints nothing.
TEST(SledzenieMapaWewOkno, PrintingPutsTheHeadingAndTheMapScaledToFitOnOnePage)
{
    Okno t;
    velmo::test::ScopedScriptedUi ui;
    TODrukara drukara;
    ODrukara = &drukara;
    t.okno->WybierzWszystkie();
    const QSize pole(t.okno->Mapa().Szerokosc(), t.okno->Mapa().Wysokosc());

    const struct
    {
        QSize strona;
        bool wysokoscOgranicza;
    } przypadki[] = {{QSize(4960, 7016), false}, {QSize(7016, 2000), true}};
    for (const auto &c : przypadki) {
        velmo::test::RecordingPaintDevice rec(c.strona, 600);
        drukara.UstawUrzadzenie(&rec, [] { return true; });
        ui->queuePrinterChoice(true);
        t.okno->Wydruk();
        const velmo::test::DrawOp *naglowek = nullptr, *obraz = nullptr;
        for (const auto &op : rec.ops) {
            if (op.kind == velmo::test::DrawOp::Text && op.text.startsWith(QStringLiteral("Aktualne pozycje pojazdów: ")))
                naglowek = &op;
            if (op.kind == velmo::test::DrawOp::Image)
                obraz = &op;
        }
        ASSERT_NE(naglowek, nullptr);
        ASSERT_NE(obraz, nullptr);
        EXPECT_GT(naglowek->text.size(), 30) << "the time follows";
        EXPECT_EQ(obraz->imageSize, QSize(1280, 960));
        EXPECT_NEAR(obraz->rect.width() / obraz->rect.height(), 1280.0 / 960, 0.01);
        EXPECT_NEAR(obraz->rect.center().x(), c.strona.width() / 2.0, 2);
        EXPECT_GT(obraz->rect.top(), naglowek->baseline.y()) << "below the heading";
        EXPECT_LE(obraz->rect.bottom(), c.strona.height() - 200 + 1);
        EXPECT_LE(obraz->rect.width(), c.strona.width() - 300 + 1);
        if (c.wysokoscOgranicza)
            EXPECT_NEAR(obraz->rect.bottom(), c.strona.height() - 200, 2);
        else
            EXPECT_NEAR(obraz->rect.width(), c.strona.width() - 300, 2);
        EXPECT_FALSE(drukara.Rozpoczety());
        EXPECT_EQ(QSize(t.okno->Mapa().Szerokosc(), t.okno->Mapa().Wysokosc()), pole);
    }

    // a PDF printer holds the heading
    const QString plik = t.dir.file(QStringLiteral("mapa.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(plik);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(300);
    drukara.UstawUrzadzenie(nullptr, {});
    ui->setPrinter(&printer);
    ui->queuePrinterChoice(true);
    t.okno->Wydruk();
    const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
    ASSERT_EQ(pdf.pageCount, 1);
    EXPECT_TRUE(pdf.pageHas(0, QStringLiteral("Aktualne pozycje pojazdów:")));

    velmo::test::RecordingPaintDevice rec(QSize(4960, 7016), 600);
    drukara.UstawUrzadzenie(&rec, [] { return true; });
    ui->queuePrinterChoice(false);
    t.okno->Wydruk();
    EXPECT_TRUE(rec.ops.empty()) << "cancelled";
    ODrukara = nullptr;
}

// The map check boxes: "Strefy" only with "Obszary", and it reloads the areas; "Ślady" and
// "Postoje" ask the relay for the tails only when switched on while it has none, and leave the
// zoom countdown alone, which the other boxes start.
namespace {

// a window without a server or vehicles, the tiled map source in force
TOSledzenieMapaWew::TUslugi uslugiBezSerwera()
{
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = true;
    velmo::mapy::ustawZrodlo(z);
    TOSledzenieMapaWew::TUslugi u;
    u.zarejestrowane = false;
    u.dane.baza = []() -> const TOWarstwaBaz * { return nullptr; };
    u.dane.nazwy = []() -> TOCacheDanychB * { return nullptr; };
    u.dane.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * { return nullptr; };
    u.dane.wlaczOdpytywanie = [] {};
    u.dane.dzwiek = [](const QString &) {};
    u.warstwa.stanPojazdu = u.dane.stanPojazdu;
    u.lista.trzyWartosci = [](std::int32_t, std::int32_t &, std::int32_t &, std::int32_t &) { return false; };
    u.wszystkie = [] { return std::vector<std::int32_t>{1, 2, 3}; };
    return u;
}

} // namespace

TEST(SledzenieMapaWewOkno, TheMapCheckBoxesEnableTheZonesReloadTheAreasAndFetchTheTails)
{
    int wczytania = 0, pobrania = 0;
    bool wczytane = false;
    velmo::test::TempProgramFolder dir;
    TOSledzenieMapaWew::TUslugi u = uslugiBezSerwera();
    u.mapa.wczytajObszary = [&wczytania] { ++wczytania; };
    u.ogonyWczytane = [&wczytane] { return wczytane; };
    u.odswiezOgony = [&pobrania] { ++pobrania; };
    {
        TOSledzenieMapaWew okno(u, nullptr);
        const auto pole = [&okno](const char *n) { return okno.findChild<QCheckBox *>(QString::fromLatin1(n)); };
        pole("cbObszary")->setChecked(false);
        EXPECT_FALSE(pole("cbStrefy")->isEnabled());
        pole("cbObszary")->setChecked(true);
        EXPECT_TRUE(pole("cbStrefy")->isEnabled());

        const int przed = wczytania;
        pole("cbStrefy")->setChecked(!pole("cbStrefy")->isChecked());
        EXPECT_EQ(wczytania, przed + 1);

        const struct
        {
            const char *nazwa;
            bool wczytane;
            int pobrania;
        } przypadki[] = {{"cbOgony", false, 1}, {"cbWyrPost", false, 1}, {"cbOgony", true, 0}};
        for (const auto &c : przypadki) {
            pole(c.nazwa)->setChecked(false);
            wczytane = c.wczytane;
            pobrania = 0;
            okno.Mapa().OdliczanieSkali = 0;
            pole(c.nazwa)->setChecked(true);
            EXPECT_EQ(pobrania, c.pobrania) << c.nazwa << c.wczytane;
            EXPECT_EQ(okno.Mapa().OdliczanieSkali, 0) << c.nazwa;
        }
        pobrania = 0;
        wczytane = false;
        pole("cbOgony")->setChecked(false);
        EXPECT_EQ(pobrania, 0) << "switched off";

        okno.Mapa().OdliczanieSkali = 0;
        pole("cbKorytarze")->setChecked(!pole("cbKorytarze")->isChecked());
        EXPECT_EQ(okno.Mapa().OdliczanieSkali, 1);
    }
    velmo::mapy::ustawZrodlo(std::nullopt);
}

// "Opcje": accepted choices reach the boxes (and which of them the bar shows), the grid's columns
// and the file; other columns widen the list panel to them; tails are fetched for "Ślady" when the
// relay has none. Cancelled, nothing changes.
TEST(SledzenieMapaWewOkno, TheOptionsDialogsChoicesReachTheBoxesTheColumnsAndTheFile)
{
    velmo::test::TempProgramFolder dir;
    std::optional<TRekOpcjeMapySMW> odpowiedz;
    int pytania = 0, pobrania = 0;
    bool wczytane = true;
    TOSledzenieMapaWew::TUslugi u = uslugiBezSerwera();
    u.opcje = [&](const TRekOpcjeMapySMW &) {
        ++pytania;
        return odpowiedz;
    };
    u.ogonyWczytane = [&wczytane] { return wczytane; };
    u.odswiezOgony = [&pobrania] { ++pobrania; };
    {
        TOSledzenieMapaWew okno(u, nullptr);
        okno.resize(1800, 700); // room for the map panel's tool bar beside the widened list
        okno.show();
        QCoreApplication::processEvents();
        okno.WybierzWszystkie();
        const auto pole = [&okno](const char *n) { return okno.findChild<QCheckBox *>(QString::fromLatin1(n)); };
        auto *bOpcje = okno.findChild<QPushButton *>(QStringLiteral("bOpcje"));
        ASSERT_NE(bOpcje, nullptr);
        pole("cbOgony")->setChecked(true); // the relay has its tails now: nothing fetched
        ASSERT_EQ(pobrania, 0);
        const int kolumny = okno.Ekran().model()->columnCount();
        const QString plik = dir.file(QStringLiteral("opcjeekrsledzmapawew.bic"));
        QFile::remove(plik);

        // cancelled
        bOpcje->click();
        EXPECT_EQ(pytania, 1);
        EXPECT_FALSE(QFile::exists(plik));
        EXPECT_EQ(okno.Ekran().model()->columnCount(), kolumny);

        TRekOpcjeMapySMW r;
        r.Obszary = true;
        r.Korytarze = true;
        r.OpcjeWOknie.fill(false);
        r.OpcjeWOknie[0] = r.OpcjeWOknie[9] = r.OpcjeWOknie[12] = true; // Obszary, Ślady, tacho
        const auto przed = TRekOpcjeMapySMW::Wczytaj().Kolumny; // the defaults: the file is gone
        r.Kolumny.fill(false);
        r.Kolumny[0] = true; // one chosen column beside the fixed ones: fits the window
        ASSERT_NE(r.Kolumny, przed);
        odpowiedz = r;
        wczytane = false;
        bOpcje->click();
        EXPECT_TRUE(QFile::exists(plik));
        EXPECT_TRUE(TRekOpcjeMapySMW::Wczytaj().Korytarze);
        EXPECT_TRUE(pole("cbObszary")->isChecked());
        EXPECT_TRUE(pole("cbStrefy")->isEnabled());
        EXPECT_TRUE(pole("cbKorytarze")->isChecked());
        EXPECT_TRUE(pole("cbObszary")->isVisible());
        EXPECT_TRUE(pole("cbOgony")->isVisible());
        EXPECT_TRUE(pole("cbDaneTacho")->isVisible());
        EXPECT_FALSE(pole("cbKorytarze")->isVisible()) << "not chosen for the bar";
        EXPECT_FALSE(pole("cbRejestracja")->isVisible());
        EXPECT_EQ(pobrania, 1) << "\"Ślady\" on and the relay without tails";
        EXPECT_EQ(okno.Mapa().OdliczanieSkali, 1);
        const int nowe = okno.Ekran().model()->columnCount();
        EXPECT_NE(nowe, kolumny);
        int szer = 25;
        for (int c = 0; c < nowe; ++c)
            szer += okno.Ekran().columnWidth(c) + 1;
        EXPECT_EQ(okno.findChild<QSplitter *>()->sizes().value(0), szer);
    }
    velmo::mapy::ustawZrodlo(std::nullopt);
}

// "Zapisz jako korytarz" hands the route's start, end, intermediate points and line, as
// latitude and longitude, to the corridor editor.
TEST(SledzenieMapaWewOkno, SavingTheRouteAsACorridorHandsItsPointsToTheEditor)
{
    velmo::test::TempProgramFolder dir;
    std::vector<velmo::GeoPoint> dane;
    TOSledzenieMapaWew::TUslugi u = uslugiBezSerwera();
    u.korytarz = [&dane](const velmo::GeoPoint &s, const velmo::GeoPoint &k, const std::vector<velmo::GeoPoint> &p,
                         const std::vector<velmo::GeoPoint> &t) {
        dane = {s, k};
        dane.insert(dane.end(), p.begin(), p.end());
        dane.insert(dane.end(), t.begin(), t.end());
        return true;
    };
    {
        TOSledzenieMapaWew okno(u, nullptr);
        TMapaSMWLogika &m = okno.Mapa();
        const auto punkt = [](double sz, double dl) {
            TPunktTrasy p;
            p.Szerokosc = sz;
            p.Dlugosc = dl;
            return p;
        };
        m.PoczatekTrasy = punkt(52.1, 21.1);
        m.KoniecTrasy = punkt(50.2, 19.9);
        m.PunktyPosrednieTrasy = {punkt(51.5, 20.5)};
        m.Trasa = {punkt(52.1, 21.1), punkt(51.5, 20.5), punkt(50.2, 19.9)};
        auto *a = okno.findChild<QAction *>(QStringLiteral("ZapiszJakoKorytarz"));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QStringLiteral("Zapisz jako korytarz"));
        a->trigger();
        ASSERT_EQ(dane.size(), 6u);
        const double oczekiwane[6][2] = {{52.1, 21.1}, {50.2, 19.9}, {51.5, 20.5},
                                         {52.1, 21.1}, {51.5, 20.5}, {50.2, 19.9}};
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_DOUBLE_EQ(dane[i].lat, oczekiwane[i][0]) << i;
            EXPECT_DOUBLE_EQ(dane[i].lon, oczekiwane[i][1]) << i;
        }
    }
    velmo::mapy::ustawZrodlo(std::nullopt);
}

// A click on the map over a vehicle makes its row current and sets the linked one-vehicle window
// to it, opening one only when none is linked; a click beside the vehicles or a drag does nothing.
TEST(SledzenieMapaWewOkno, AClickOnAVehicleOnTheMapSetsTheOneVehicleWindow)
{
    int otwarte = 0;
    TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPojazdu, [&otwarte]() -> OknoSledzenia * {
        ++otwarte;
        return new OknoPojazduTestowe();
    });
    TOZarzadzanieSledzeniem::TUslugi zu;
    zu.funkcjaAktywna = [](int) { return true; };
    TOZarzadzanieSledzeniem z(zu, nullptr);
    {
        Okno t;
        t.okno->WybierzWszystkie();
        for (std::int32_t i : {1, 2, 3}) {
            t.stany[i] = t.stan(i, std::int16_t(5220 + i), 1655);
            t.okno->NowyStanPojazdu(i, t.stany[i]);
        }
        t.okno->Odswiezanie().TiRefreshTimer();
        TPoleMapySMW &pole = t.okno->Pole();
        const auto klik = [&](std::int32_t podMysza) {
            t.okno->Odswiezanie().WierszPodMysza = podMysza;
            QTest::mouseClick(&pole, Qt::LeftButton, {}, QPoint(150, 150));
        };
        const auto biezacy = [&] {
            const QModelIndex i = t.okno->Ekran().currentIndex();
            const TRekPodgladuPojazdu *p = t.okno->Lista().PojazdWiersza(i.row() + 1);
            return p ? p->Id : -1;
        };
        klik(0);
        EXPECT_EQ(otwarte, 0) << "beside the vehicles";

        klik(3);
        ASSERT_EQ(otwarte, 1);
        auto *w = dynamic_cast<OknoPojazduTestowe *>(t.okno->OknoPojazdu());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->pojazd, 3);
        EXPECT_EQ(biezacy(), 3);
        EXPECT_EQ(t.okno->Lista().SledzonyId, 3);

        klik(1);
        EXPECT_EQ(otwarte, 1) << "the linked window is reused";
        EXPECT_EQ(w->pojazd, 1);
        EXPECT_EQ(biezacy(), 1);

        t.okno->Odswiezanie().WierszPodMysza = 2;
        QTest::mousePress(&pole, Qt::LeftButton, {}, QPoint(150, 150));
        QTest::mouseMove(&pole, QPoint(220, 190));
        QTest::mouseRelease(&pole, Qt::LeftButton, {}, QPoint(220, 190));
        EXPECT_EQ(w->pojazd, 1) << "a drag is no click";
        delete t.okno->OknoPojazdu();
    }
    TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPojazdu, {});
}

// "sbL" collapses the list panel to a strip and gives it its width back.
TEST(SledzenieMapaWewOkno, TheListButtonCollapsesThePanelAndGivesItsWidthBack)
{
    Okno t;
    auto *split = t.okno->findChild<QSplitter *>();
    auto *b = t.okno->findChild<QToolButton *>(QStringLiteral("sbL"));
    ASSERT_NE(b, nullptr);
    split->setSizes({430, 770});
    const int szer = split->sizes().value(0);
    ASSERT_GE(szer, 10);
    b->click();
    EXPECT_LT(split->sizes().value(0), 10);
    EXPECT_EQ(b->arrowType(), Qt::RightArrow);
    b->click();
    EXPECT_EQ(split->sizes().value(0), szer);
    EXPECT_EQ(b->arrowType(), Qt::LeftArrow);
}

// "VuzIvivor" and "Widok satelity" switch the program's map source and save it; the satellite
// button pressed again goes back to the standard web map; the map is fetched two ticks later.
// "Szukaj adresu" only for the map server's sources; its pick centres the map.
TEST(SledzenieMapaWewOkno, TheMapSourceButtonsSwitchAndSaveTheAdvancedOptions)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    g.UstawOpcjeZaawDomyslne();
    {
        TOSledzenieMapaWew okno(uslugiBezSerwera(), nullptr);
        auto *mc = okno.findChild<QToolButton *>(QStringLiteral("sbMC"));
        auto *sat = okno.findChild<QToolButton *>(QStringLiteral("sbSaat"));
        ASSERT_NE(mc, nullptr);
        ASSERT_NE(sat, nullptr);
        okno.Mapa().OdliczanieSkali = 0;
        mc->click();
        EXPECT_EQ(g.OpcjeZaaw.TrybMapyWektorowej(), 2);
        EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("OpcjeZaaw.bic"))));
        EXPECT_EQ(okno.Mapa().OdliczanieSkali, 2);
        EXPECT_TRUE(mc->isChecked());
        sat->click();
        EXPECT_EQ(g.OpcjeZaaw.TrybMapyWektorowej(), 3);
        EXPECT_EQ(g.OpcjeZaaw.MGSat(), 1);
        EXPECT_TRUE(sat->isChecked());
        EXPECT_FALSE(mc->isChecked());
        auto *szukaj = okno.findChild<QPushButton *>(QStringLiteral("bSzukaj"));
        EXPECT_FALSE(szukaj->isEnabled()) << "no address search on the web map";
        sat->click();
        EXPECT_EQ(g.OpcjeZaaw.MGSat(), 0);
        EXPECT_TRUE(sat->isChecked());
        mc->click();
        EXPECT_TRUE(szukaj->isEnabled());

        // the search's pick: marked, centred, the following ended
        okno.Lista().SledzonyId = 2;
        okno.PunktZWyszukiwania(51.1, 17.03);
        EXPECT_DOUBLE_EQ(okno.Mapa().SrodekSz, 51.1);
        EXPECT_DOUBLE_EQ(okno.Mapa().SrodekDl, 17.03);
        EXPECT_DOUBLE_EQ(okno.Mapa().PunktSz, 51.1);
        EXPECT_EQ(okno.Lista().SledzonyId, 0);
    }
    velmo::mapy::ustawZrodlo(std::nullopt);
}

// "sbD" hides the bar below the map (the map takes its room) and shows it again; the button
// sits at the map's right edge, just below the map with the bar, else 41 pixels above its
// bottom; the state is kept in smwpanels.cfg.
TEST(SledzenieMapaWewOkno, TheBarButtonHidesTheBarBelowTheMapAndItsFileKeepsIt)
{
    Okno t;
    t.okno->resize(1100, 650);
    t.okno->show();
    QCoreApplication::processEvents();
    auto *sbD = t.okno->findChild<QToolButton *>(QStringLiteral("sbD"));
    auto *pasek = t.okno->findChild<QWidget *>(QStringLiteral("PasekDolny"));
    ASSERT_NE(sbD, nullptr);
    ASSERT_NE(pasek, nullptr);
    TPoleMapySMW &pole = t.okno->Pole();
    const auto miejsce = [&] {
        const QRect m = pole.geometry();
        EXPECT_EQ(sbD->geometry().right(), m.right()) << "at the map's right edge";
        return sbD->geometry().top() - (m.bottom() + 1);
    };
    EXPECT_TRUE(pasek->isVisible()) << "shown without a panels file";
    for (const char *n : {"XPSpeedButton1", "sbZazWK", "bSzukaj", "sbOdl", "lTrasaDystans", "lOdl",
                          "cbObszary"})
        EXPECT_TRUE(pasek->isAncestorOf(t.okno->findChild<QWidget *>(QString::fromLatin1(n)))) << n;
    EXPECT_EQ(miejsce(), 0) << "just below the map";
    const int wysokosc = pole.height();
    // the zoom panel 25 pixels left of the map's right edge, the list button 1 pixel right of its
    // left edge, both over the map
    auto *panel = t.okno->findChild<QWidget *>(QStringLiteral("PanelSkali"));
    auto *sbL = t.okno->findChild<QToolButton *>(QStringLiteral("sbL"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x(), pole.geometry().left() + pole.width() - 25);
    EXPECT_TRUE(pole.geometry().contains(panel->geometry()));
    EXPECT_TRUE(panel->isAncestorOf(t.okno->findChild<QSlider *>(QStringLiteral("sbSkala"))));
    EXPECT_EQ(sbL->x(), pole.geometry().left() + 1);
    EXPECT_TRUE(pole.geometry().contains(sbL->geometry()));

    sbD->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(pasek->isVisible());
    EXPECT_GT(pole.height(), wysokosc) << "the map takes the bar's room";
    EXPECT_EQ(sbD->arrowType(), Qt::UpArrow);
    EXPECT_EQ(miejsce(), -41);
    EXPECT_TRUE(sbD->isVisible());
    t.okno->close();
    EXPECT_EQ(t.dir.read(QStringLiteral("smwpanels.cfg")).split('\n').value(1).trimmed(), "0");

    Okno zPlikiem({}, [](velmo::test::TempProgramFolder &d) {
        ASSERT_TRUE(d.write(QStringLiteral("smwpanels.cfg"), "560\r\n0\r\n"));
    });
    EXPECT_FALSE(zPlikiem.okno->UkladPaneli());
    EXPECT_GE(zPlikiem.okno->minimumWidth(), 400);
    EXPECT_GE(zPlikiem.okno->minimumHeight(), 200);
}

// The terminal panel folds the side list to make room and opens it again; each call only moves
// the list the way it names, and the list's width comes back.
TEST(SledzenieMapaWewOkno, TheSideListFoldsAndOpensOnlyTheWayItIsAsked)
{
    Okno t;
    auto *split = t.okno->findChild<QSplitter *>();
    split->setSizes({430, 770});
    const int szer = split->sizes().value(0);
    ASSERT_GE(szer, 10);
    const struct
    {
        bool rozwin;
        bool zwiniety;
    } kroki[] = {{true, false}, {false, true}, {false, true}, {true, false}, {true, false}};
    for (const auto &k : kroki) {
        t.okno->ZwinPanelBoczny(k.rozwin);
        EXPECT_EQ(t.okno->PanelBocznyZwiniety(), k.zwiniety) << k.rozwin;
        if (!k.zwiniety) {
            EXPECT_EQ(split->sizes().value(0), szer);
        }
    }
}

// Whoever attached the window hears once that it closed, also when it went without closing; a
// refused close says nothing.
TEST(SledzenieMapaWewOkno, ClosingTellsTheOpenerOnceAndARefusedCloseDoesNot)
{
    for (const bool zamknij : {true, false}) {
        SCOPED_TRACE(zamknij);
        int zamkniecia = 0;
        {
            Okno t;
            QObject::connect(t.okno.get(), &TOSledzenieMapaWew::OknoZamkniete,
                             [&zamkniecia] { ++zamkniecia; });
            if (zamknij) {
                t.okno->Dane().WyborWToku = true;
                EXPECT_FALSE(t.okno->close());
                EXPECT_EQ(zamkniecia, 0) << "the close was refused";
                t.okno->Dane().WyborWToku = false;
                ASSERT_TRUE(t.okno->close());
                EXPECT_EQ(zamkniecia, 1);
            }
        }
        EXPECT_EQ(zamkniecia, 1) << "once, closed or freed";
    }
}

// A vehicle chosen from outside joins the tracked ones; one already tracked changes nothing.
TEST(SledzenieMapaWewOkno, ChoosingAVehicleAddsItToTheTrackedOnes)
{
    Okno t;
    t.okno->WybierzPojazd(2);
    t.okno->WybierzPojazd(3);
    t.okno->WybierzPojazd(3);
    t.okno->WybierzPojazd(0);
    std::vector<std::int32_t> ids;
    for (const auto &p : t.okno->Dane().Pojazdy().lista())
        ids.push_back(p->Id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 3}));
}

namespace {

QAction *akcja(QMenu *m, const QString &tekst)
{
    for (QAction *a : m->actions())
        if (a->text() == tekst)
            return a;
    return nullptr;
}

} // namespace

// "Komunikacja RQ1" of both menus and the map menu's route and point reach the terminal panel
// through its hook: only with the hook and feature 85; the vehicle under the mouse, else the
// followed one, becomes the target; the route goes with its start, end, points and waypoints.
TEST(SledzenieMapaWewOkno, TheTerminalPanelEntriesHandTheVehicleRouteAndPoint)
{
    struct Przypadek
    {
        const char *opis;
        bool hak, funkcja;
        std::int32_t podMysza, sledzony;
        QStringList rq1Listy, rq1Mapy, trasa, punkt; // what the panel records; empty: disabled
    };
    const QString tr = QStringLiteral("trasa 52.1,21.1 50.2,19.9");
    const Przypadek przypadki[] = {
            {"no panel", false, true, 2, -1, {}, {}, {}, {}},
            {"without the feature", true, false, 2, -1, {}, {}, {}, {}},
            {"a vehicle under the mouse",
             true,
             true,
             2,
             3,
             {"pokaz", "sn 501"},
             {"pokaz", "sn 502"},
             {"pokaz", "sn 502", tr},
             {"pokaz", "sn 502", "punkt"}},
            {"none under it, one followed",
             true,
             true,
             0,
             3,
             {"pokaz", "sn 501"},
             {},
             {"pokaz", "sn 503", tr},
             {"pokaz", "sn 503", "punkt"}},
            {"none under it, none followed",
             true,
             true,
             0,
             -1,
             {"pokaz", "sn 501"},
             {},
             {"pokaz", tr},
             {"pokaz", "punkt"}},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        velmo::test::TempProgramFolder dir;
        velmo::test::PanelRQNagrywajacy panel;
        TOSledzenieMapaWew::TUslugi u = uslugiBezSerwera();
        u.wszystkie = [] {
            return std::vector<std::int32_t>{1, 2, 3};
        };
        if (c.hak)
            u.panelKomunikacjiRQ = [&panel]() -> IPanelKomunikacjiRQ * {
                return &panel;
            };
        u.funkcja = [&c](int n) {
            return n != 85 || c.funkcja;
        };
        TOSledzenieMapaWew okno(u, nullptr);
        okno.resize(1200, 700);
        okno.show();
        okno.WybierzWszystkie();
        for (std::int32_t id : {1, 2, 3})
            okno.Dane().Pojazd(id)->SN = 500 + id;
        okno.Lista().SledzonyId = c.sledzony;
        TMapaSMWLogika &m = okno.Mapa();
        m.PoczatekTrasy = {21.1, 52.1};
        m.KoniecTrasy = {19.9, 50.2};
        m.PunktyPosrednieTrasy = {{20.5, 51.5}};
        m.Trasa = {{21.1, 52.1}, {20.5, 51.5}, {19.9, 50.2}};
        okno.Ekran().setCurrentIndex(okno.Ekran().model()->index(0, 0));

        const auto uruchom = [&panel](QMenu *menu, const QString &tekst) {
            panel.zdarzenia.clear();
            QMetaObject::invokeMethod(menu, "aboutToShow");
            QAction *a = akcja(menu, tekst);
            EXPECT_NE(a, nullptr) << tekst.toStdString();
            if (!a || !a->isEnabled())
                return QStringList();
            a->trigger();
            QStringList z = panel.zdarzenia;
            // the point's coordinates are the clicked pixel's: only the kind is compared
            for (QString &s : z)
                if (s.startsWith(QStringLiteral("punkt ")))
                    s = QStringLiteral("punkt");
            return z;
        };
        auto *listy = okno.findChild<QMenu *>(QStringLiteral("PopupMenu1"));
        auto *mapy = okno.findChild<QMenu *>(QStringLiteral("PopupMenu2a"));
        ASSERT_TRUE(listy && mapy);
        EXPECT_EQ(uruchom(listy, QStringLiteral("Komunikacja RQ1")), c.rq1Listy);
        okno.Odswiezanie().WierszPodMysza = c.podMysza;
        EXPECT_EQ(uruchom(mapy, QStringLiteral("Komunikacja RQ1")), c.rq1Mapy);
        EXPECT_EQ(uruchom(mapy, QStringLiteral("Wyślij trasę do kierowcy")), c.trasa);
        if (!c.trasa.isEmpty()) {
            ASSERT_EQ(panel.trasa.size(), 3u);
            EXPECT_DOUBLE_EQ(panel.trasa[1].Y, 51.5);
            EXPECT_DOUBLE_EQ(panel.trasa[1].X, 20.5);
            ASSERT_EQ(panel.posrednie.size(), 1u);
            EXPECT_DOUBLE_EQ(panel.posrednie[0].Y, 51.5);
        }
        EXPECT_EQ(uruchom(mapy, QStringLiteral("Wyślij punkt docelowy do kierowcy")), c.punkt);
        velmo::mapy::ustawZrodlo(std::nullopt);
    }
}

// The route item waits for both ends of the route.
TEST(SledzenieMapaWewOkno, SendingTheRouteNeedsItsStartAndEnd)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::PanelRQNagrywajacy panel;
    TOSledzenieMapaWew::TUslugi u = uslugiBezSerwera();
    u.panelKomunikacjiRQ = [&panel]() -> IPanelKomunikacjiRQ * {
        return &panel;
    };
    u.funkcja = [](int) {
        return true;
    };
    TOSledzenieMapaWew okno(u, nullptr);
    okno.Mapa().KoniecTrasy = {19.9, 50.2};
    auto *mapy = okno.findChild<QMenu *>(QStringLiteral("PopupMenu2a"));
    QMetaObject::invokeMethod(mapy, "aboutToShow");
    EXPECT_FALSE(akcja(mapy, QStringLiteral("Wyślij trasę do kierowcy"))->isEnabled());
    EXPECT_TRUE(akcja(mapy, QStringLiteral("Wyślij punkt docelowy do kierowcy"))->isEnabled());
    okno.Mapa().PoczatekTrasy = {21.1, 52.1};
    QMetaObject::invokeMethod(mapy, "aboutToShow");
    EXPECT_TRUE(akcja(mapy, QStringLiteral("Wyślij trasę do kierowcy"))->isEnabled());
    velmo::mapy::ustawZrodlo(std::nullopt);
}
