/*
 * Runs the map window: vehicle and period at the top, the map above three chart pages on the left,
 * the position grid and parameter panel on the right. The loading buttons pass the period to
 * m_dane, and after a successful load odswiezPoWczytaniu() rebuilds the rows and track points and
 * from them the grid, charts and map. Selecting a row fills the parameter panel and can recentre
 * the map. The map engine draws into m_bitmapa, which the map widget paints through a pointer,
 * with the current position marked on top. Requests from other windows arrive through callbacks
 * registered with TORaportMapy.
 */
#include "reporting/ui/MXGlowneMapa.h"

#include "core/Oglowny.h"
#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "maps/MapaWektorowa.h"
#include "maps/MC2_GetTiled.h"
#include "maps/Obsl_Obszary.h"
#include "reporting/ColumnChoice.h"
#include "reporting/RaportMapy.h"
#include "reporting/ui/ReportGridView.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/ChartPanel.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "tables/BXML_Korytarze.h"
#include "tables/TabeleWspolne.h"

#include <QAreaSeries>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using velmo::kolorB;
using velmo::kolorG;
using velmo::kolorR;

namespace {

QColor qkolor(TColor c)
{
    return QColor(kolorR(c), kolorG(c), kolorB(c));
}

// The chart page of each slot (0 "Wykres 1", 1 "Wykres 2", 2 "Wykres 3"), its line width and
// whether it is drawn as stairs.
constexpr int kStronaSlotu[8] = {1, 2, 0, 0, 2, 1, 2, 1};
constexpr int kSzerokoscSlotu[8] = {2, 2, 2, 4, 2, 4, 2, 4};
constexpr bool kSchodkiSlotu[8] = {false, false, true, false, false, false, true, false};
// engine speed, speed, fuel and the tachograph's speed are areas, the others lines
constexpr bool kObszarSlotu[8] = {true, true, true, false, true, false, false, false};
// Indexed by slot number minus one, like the other slot tables. The texts are UTF-8 with Polish
// letters, so they have to be read with fromUtf8.
const char *const kTytulySlotow[8] = {"Obroty silnika", "Prędkość auta", "Poziom paliwa",
                                      "Temperatura 1", "Tacho",         "Napięcie",
                                      "Ilość satelit",  "Temperatura 2"};
// the slot of each chart box of the options record (its order)
constexpr int kSlotPola[8] = {3, 4, 1, 8, 6, 2, 5, 7};

// Searches kSlotPola backwards, from slot to option box: slot 3 stands at index 0, so Wykresy[0]
// decides whether it is shown. A number outside 1 to 8 matches nothing and counts as hidden.
bool slotWidoczny(const TOMXGlowneMapaDane &d, int slot)
{
    for (int i = 0; i < 8; ++i)
        if (kSlotPola[i] == slot)
            return d.Opcje.Wykresy[std::size_t(i)];
    return false;
}

} // namespace

TPoleMapy::TPoleMapy(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Im1"));
    setMinimumSize(320, 240);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // widget itself. Both of its branches begin with a full fill for that reason.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPoleMapy::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!obraz || obraz->isNull()) {
        p.fillRect(rect(), QColor(236, 240, 244));
        return;
    }
    // The image is drawn unscaled from the top left corner, so when the widget has grown past the
    // bitmap this fill covers the strip the image does not reach.
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, *obraz);
    // A marker outside the widget is skipped. PokazBiezacyPunkt uses this to hide it, by setting
    // the point to (-1000, -1000).
    if (rect().adjusted(1, 1, -1, -1).contains(znacznik)) {
        // the current position: a vehicle marker that stays readable on any map colour
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(QColor(230, 40, 40));
        p.drawEllipse(znacznik, 8, 8);
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(znacznik, 10, 10);
    }
    // the map's attribution at the bottom right
    const QString napis = QStringLiteral("Mapa: velmo, dane: Natural Earth, GeoNames");
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    const QFontMetrics fm(f);
    // The box is 8 pixels wider than the text and starts 10 pixels plus the text width from the
    // right edge, which leaves a gap of 2 pixels. The height works out to the same gap at the
    // bottom.
    const QRect r(width() - fm.horizontalAdvance(napis) - 10, height() - fm.height() - 4,
                  fm.horizontalAdvance(napis) + 8, fm.height() + 2);
    p.fillRect(r, QColor(255, 255, 255, 200));
    p.setPen(QColor(60, 60, 60));
    p.drawText(r, Qt::AlignCenter, napis);
}

void TPoleMapy::resizeEvent(QResizeEvent *)
{
    // The widget does not own the bitmap, so it just reports the new size; the window replaces the
    // image and redraws the map.
    Q_EMIT zmienionoRozmiar();
}

TOMXGlowneMapa::TOMXGlowneMapa(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OMXGlowneMapa"));
    setWindowTitle(QString::fromUtf8(MXGlowneMapa::kTytulOkna));
    resize(1280, 860);

    TOMXGlowneMapaDane::Uslugi u;
    u.ustawieniaPojazdu = [](std::int32_t sn, QByteArray &t) {
        // Without the access object the callback returns a fixed code and leaves t as it was.
        return ODostepXML ? ODostepXML->PobierzUstawieniaPojazdu(sn, t) : 212;
    };
    u.prawaRAW = [] {
        // The same condition enables the track-only button in FormShow, so the two have to change
        // together.
        return oglowny && oglowny->VerBinXML.load() == 1 && oglowny->DaneRAW.load() == 1;
    };
    u.pasek = [this](const QString &t) {
        m_info->setText(t);
        // repaint() draws at once, so the progress text appears even while a load keeps the event
        // loop from running.
        m_info->repaint();
    };
    // Lets the window repaint during long work but holds back mouse and keyboard input, so a click
    // cannot start a second load inside the first.
    u.przetworzZdarzenia = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    m_dane.ustawUslugi(u);

    // the parameter panel's column chooser
    m_kolumnyParametrow = std::make_unique<velmo::ColumnChoice>();
    m_kolumnyParametrow->NazwaPliku = QString::fromUtf8(MXGlowneMapa::kPlikKolumnParametrow);
    m_kolumnyParametrow->Wyczysc();
    for (const QString &n : MXGlowneMapa::NazwyParametrow())
        m_kolumnyParametrow->DodajKolumne(n, false);
    // The stored choice is read after the columns have been registered, so it has a column list to
    // apply to.
    m_kolumnyParametrow->Wczytaj();
    // Visibility is asked for through the callback at the time it is needed, so m_dane keeps no
    // copy of the chooser's state.
    m_dane.parametrWidoczny = [this](int k) { return m_kolumnyParametrow->CzyWidoczna(k); };

    // --- top bar: vehicle, period, the two loading buttons
    auto *gora = new QHBoxLayout;
    gora->setContentsMargins(6, 6, 6, 2);
    gora->setSpacing(6);
    ePojazdNazwa = new QComboBox(this);
    ePojazdNazwa->setObjectName(QStringLiteral("ePojazdNazwa"));
    ePojazdNazwa->setMinimumWidth(220);
    gora->addWidget(new QLabel(QStringLiteral("Pojazd:"), this));
    gora->addWidget(ePojazdNazwa);
    gora->addSpacing(12);
    eOdD = new TWprowadzDate(this);
    eOdT = new TWprowadzCzas(this);
    eDoD = new TWprowadzDate(this);
    eDoT = new TWprowadzCzas(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eOdT->setObjectName(QStringLiteral("eOdT"));
    eDoD->setObjectName(QStringLiteral("eDoD"));
    eDoT->setObjectName(QStringLiteral("eDoT"));
    TWprowadzDate::PowiazOkres(eOdD, eOdT, eDoD, eDoT);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    gora->addWidget(eOdD);
    gora->addWidget(eOdT);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    gora->addWidget(eDoD);
    gora->addWidget(eDoT);
    gora->addSpacing(12);
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz1 = new QPushButton(QStringLiteral("Tylko trasa"), this);
    bWyznacz1->setObjectName(QStringLiteral("bWyznacz1"));
    gora->addWidget(bWyznacz);
    gora->addWidget(bWyznacz1);
    gora->addSpacing(12);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lInfo"));
    m_info->setStyleSheet(QStringLiteral("color: #505050;"));
    gora->addWidget(m_info, 1);

    // --- the map and the chart pages under it
    m_pole = new TPoleMapy(this);
    // The widget keeps the address of the member. Later code assigns a new QImage to m_bitmapa in
    // place, so the pointer stays valid and need not be set again.
    m_pole->obraz = &m_bitmapa;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (int i = 0; i < 3; ++i) {
        // The index in m_wykresy is the tab number and also the page number used in kStronaSlotu.
        m_wykresy[std::size_t(i)] = new TOChartPanel(PageControl1);
        m_wykresy[std::size_t(i)]->UlozElementy();
        PageControl1->addTab(m_wykresy[std::size_t(i)], QStringLiteral("Wykres %1").arg(i + 1));
    }
    PageControl1->setMinimumHeight(200);
    auto *lewy = new QSplitter(Qt::Vertical, this);
    lewy->addWidget(m_pole);
    lewy->addWidget(PageControl1);
    lewy->setStretchFactor(0, 3);
    lewy->setStretchFactor(1, 1);
    lewy->setChildrenCollapsible(false);

    // --- right: the period buttons, the grid and the parameter panel
    auto *prawy = new QWidget(this);
    auto *pl = new QVBoxLayout(prawy);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(4);
    auto *tryby = new QHBoxLayout;
    tryby->setSpacing(2);
    auto *grupa = new QButtonGroup(this);
    const char *const nazwyTrybow[5] = {"Zd", "1", "5", "10", "20"};
    const char *const nazwyPrzyciskow[5] = {"XPSpeedButton5", "XPSpeedButton6", "XPSpeedButton7",
                                            "XPSpeedButton8", "XPSpeedButton3"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QToolButton(prawy);
        b->setText(QString::fromLatin1(nazwyTrybow[i]));
        b->setObjectName(QString::fromLatin1(nazwyPrzyciskow[i]));
        b->setCheckable(true);
        b->setMinimumWidth(34);
        b->setToolTip(i == 0 ? QStringLiteral("Każda pozycja osobno")
                             : QStringLiteral("Pozycje grupowane co %1 min").arg(nazwyTrybow[i]));
        // The button's id is the mode itself: 0 lists positions one by one, 1 to 4 group them by
        // 1, 5, 10 and 20 minutes. trybOkresu stores this number in the options, so reordering the
        // buttons would change the meaning of saved settings.
        grupa->addButton(b, i);
        tryby->addWidget(b);
        m_trybyOkresu[std::size_t(i)] = b;
    }
    tryby->addSpacing(8);
    cbFiltrEkran = new QCheckBox(prawy);
    cbFiltrEkran->setObjectName(QStringLiteral("cbFiltrEkran"));
    cbPokazPoz = new QCheckBox(prawy);
    cbPokazPoz->setObjectName(QStringLiteral("cbPokazPoz"));
    // Looks the caption up in the dictionary and falls back to the built-in Polish text when the
    // dictionary gives an empty one.
    const auto tekstJezyka = [this](const char *klucz, const char *domyslny) {
        const QString t = PomoceVL::SlownikTekst(m_dane.Slownik, QString::fromLatin1(klucz));
        return t.isEmpty() ? QString::fromUtf8(domyslny) : t;
    };
    cbFiltrEkran->setText(tekstJezyka("cbWygladz", "Wygładzanie"));
    cbPokazPoz->setText(tekstJezyka("cbPokazAutoPoz", "Pokaż automatycznie pozycję"));
    tryby->addWidget(cbFiltrEkran);
    tryby->addStretch(1);
    pl->addLayout(tryby);
    pl->addWidget(cbPokazPoz);

    m_modelPozycji = new TModelPozycjiMapy(m_dane, this);
    m_siatka = new velmo::ReportGridView(prawy);
    m_siatka->setObjectName(QStringLiteral("Ekran"));
    m_siatka->setModel(m_modelPozycji);
    m_siatka->setHeaderGradient(velmo::kolorRGB(242, 0, 71), velmo::kolorRGB(199, 0, 66));
    m_siatka->setFooterEnabled(false);
    m_siatka->applyLayout();
    m_siatka->table()->verticalHeader()->setDefaultSectionSize(16);
    m_siatka->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_siatka->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    m_siatka->table()->setSortingEnabled(false);
    pl->addWidget(m_siatka, 3);

    m_modelParametrow = new TModelParametrowMapy(m_dane, this);
    m_parametry = new velmo::ReportGridView(prawy);
    m_parametry->setObjectName(QStringLiteral("eParams"));
    m_parametry->setModel(m_modelParametrow);
    m_parametry->setHeaderGradient(velmo::kolorRGB(242, 0, 71), velmo::kolorRGB(199, 0, 66));
    m_parametry->setFooterEnabled(false);
    m_parametry->applyLayout();
    m_parametry->table()->verticalHeader()->setDefaultSectionSize(18);
    m_parametry->table()->setSortingEnabled(false);
    m_parametry->table()->horizontalHeader()->setStretchLastSection(true);
    pl->addWidget(m_parametry, 2);
    prawy->setMinimumWidth(330);

    auto *dol = new QSplitter(Qt::Horizontal, this);
    dol->addWidget(lewy);
    dol->addWidget(prawy);
    dol->setStretchFactor(0, 4);
    dol->setStretchFactor(1, 1);
    dol->setChildrenCollapsible(false);
    dol->setSizes({900, 370});
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 4);
    main->setSpacing(2);
    main->addLayout(gora);
    main->addWidget(dol, 1);

    // Needs the three chart panels created above. The series are made once here; later loads only
    // replace their points.
    zbudujWykresy();

    // --- the map engine over the map box's bitmap
    m_bitmapa = QImage(760, 520, QImage::Format_RGB32);
    m_bitmapa.fill(Qt::white);
    m_mapa = new TOMapaWektorowa(this);
    m_mapa->UstawBitmape(&m_bitmapa);
    m_mapa->UstawLadowarke(OMC2_GetTiled);
    // The drawing object knows nothing of the engine's projection and gets it through these
    // callbacks. They read m_mapa when called, so it has to exist before the first drawing.
    m_rys.naPiksel = [this](double dl, double sz) { return m_mapa->PunktNaPiksel(dl, sz); };
    m_rys.RejestrujOperacje = false;
    m_rys.xNaDlugosc = [this](int x) { return m_mapa->XNaDlugosc(x); };
    m_rys.yNaSzerokosc = [this](int y) { return m_mapa->YNaSzerokosc(y); };
    m_rys.Poziom = 11;
    const velmo::mapy::SrodekStartowy s = velmo::mapy::srodekStartowy();
    m_rys.SrodekSzer = s.szer;
    m_rys.SrodekDl = s.dl;
    // A negative level means that the start centre brings no level of its own, and the default of
    // 11 stays.
    if (s.poziom >= 0)
        m_rys.Poziom = s.poziom;
    m_obszary = new TOObsl_Obszary(this);
    connect(m_pole, &TPoleMapy::zmienionoRozmiar, this, [this] {
        if (m_pole->size() == m_bitmapa.size() || m_pole->width() < 10)
            return;
        // The old picture is lost here, so the map has to be drawn anew. Before the first show
        // that is left to FormShow, because options and areas are not loaded yet.
        m_bitmapa = QImage(m_pole->size(), QImage::Format_RGB32);
        m_bitmapa.fill(Qt::white);
        if (m_pokazany)
            RysujMape(true);
    });
    // tiles that arrive are drawn by the tile timer
    m_timer2 = new QTimer(this);
    m_timer2->setInterval(100);
    // Redraws when tiles are still awaited and the batch counter has moved since the last redraw.
    // Several batches that arrive within one 100 ms tick therefore cost one redraw, and an idle
    // map costs none.
    connect(m_timer2, &QTimer::timeout, this, [this] {
        const int licznik = velmo::mapy::stan().LicznikPaczekKafelkow;
        if (m_rys.OczekujaceKafelki > 0 && licznik != m_licznikPaczek) {
            m_licznikPaczek = licznik;
            RysujMape(false);
        }
    });

    // --- handlers
    connect(bWyznacz, &QPushButton::clicked, this, &TOMXGlowneMapa::bWyznaczClick);
    connect(bWyznacz1, &QPushButton::clicked, this, &TOMXGlowneMapa::bWyznacz1Click);
    // activated is emitted for a choice by the user and not for setCurrentIndex, so the code that
    // syncs the box with m_dane does not call back into it. The first entry carries -1 and leaves
    // the vehicle as it is.
    connect(ePojazdNazwa, &QComboBox::activated, this, [this](int i) {
        const int id = ePojazdNazwa->itemData(i).toInt();
        if (id > 0)
            m_dane.UstawPojazd(id);
    });
    connect(grupa, &QButtonGroup::idClicked, this, [this](int tryb) { trybOkresu(tryb); });
    // toggled also fires when code changes the box, and this handler rebuilds rows, charts and
    // map. zastosujOpcje blocks the signal for that reason.
    connect(cbFiltrEkran, &QCheckBox::toggled, this, [this](bool on) {
        m_dane.Opcje.FiltrEkran = on;
        odswiezPoWczytaniu();
    });
    connect(cbPokazPoz, &QCheckBox::toggled, this, [this](bool on) { m_dane.Opcje.PokazPoz = on; });
    // Has to follow setModel, because a view gets a new selection model along with its model and a
    // connection to the old one would be lost.
    connect(m_siatka->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { poWyborzeWiersza(i.isValid() ? i.row() : -1); });

    m_dane.WczytajUstawienia();
    // Shows the period that m_dane holds after its settings have been read, so this has to come
    // after WczytajUstawienia.
    UstawOkres(m_dane.Od, m_dane.Do);

    // the show-on-map requests of other windows reach this window through the request module
    TORaportMapy::OknoMapy o;
    // Fills in the request's vehicle, route and period without loading anything. The period goes
    // into the input fields, because the load handlers read it back from there.
    o.wypelnij = [this](const TORaportMapy &r) {
        m_dane.IdZapisanejTrasy = r.IdTrasy;
        m_dane.IdPojazdu = r.IdPojazdu;
        UstawOkresTekst(r.OdDataTekst, r.OdCzasTekst, r.DoDataTekst, r.DoCzasTekst);
        m_dane.Opcje.PominBadPoz = r.PominBledne;
    };
    o.przygotujPojazd = [this] { OdswiezDanePojazdu(); };
    o.wyznacz = [this](bool tylkoTrasa) {
        if (tylkoTrasa)
            bWyznacz1Click();
        else
            bWyznaczClick();
    };
    o.pokaz = [this] {
        show();
        raise();
    };
    o.pokazChwile = [this](TDateTime t) { PokazCzas(t); };
    TORaportMapy::ustawOkno(std::move(o));
}

TOMXGlowneMapa::~TOMXGlowneMapa()
{
    // Unregisters first, since the registered callbacks hold this window's address and must not be
    // called once it is being torn down.
    TORaportMapy::usunOkno();
    // Reads the check boxes, so it must run before the loop below deletes the child widgets.
    zapiszOpcje();
    m_dane.ZapiszOpcjeOkna();
    // The engine holds the address of m_bitmapa and is itself a child object, so it is detached
    // before the deletions start.
    m_mapa->UstawBitmape(nullptr);
    // the views, models and charts read the lists, which are members: they go first, before
    // the members do (the base class would free them only afterwards)
    m_timer2->stop();
    // Iterates over a copy, because deleting a child removes it from children() while the loop
    // runs.
    const QObjectList dzieci = children();
    for (QObject *o : dzieci)
        delete o;
}

void TOMXGlowneMapa::zbudujWykresy()
{
    for (int i = 0; i < 3; ++i) {
        TVelmoChart *w = m_wykresy[std::size_t(i)]->Wykres;
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        const QColor od = i == 0 ? QColor(236, 244, 252) : i == 1 ? QColor(179, 237, 225)
                                                                   : QColor(255, 245, 162);
        g.setColorAt(0, od);
        g.setColorAt(1, Qt::white);
        w->chart()->setBackgroundBrush(g);
        w->chart()->legend()->setVisible(true);
        w->chart()->legend()->setAlignment(Qt::AlignTop);
        w->OsDolna()->UstawPrzyrost(1);
        // The x values are row numbers, and the label shows the first five characters of that
        // row's time. Positions before the first or after the last row get an empty label, which
        // also covers an empty list.
        w->OsDolna()->UstawEtykiety([this](double x, double) {
            const int r = int(std::lround(x));
            if (r < 0 || r >= int(m_dane.ListaWierszy.size()))
                return QString();
            QByteArray d, t;
            Robocze::DataICzasTekst(m_dane.ListaWierszy[std::size_t(r)].Czas, d, t);
            return QString::fromLatin1(t.left(5));
        });
        w->OsLewa()->setLabelFormat(QStringLiteral("%.0f"));
        QFont f = w->OsDolna()->labelsFont();
        f.setPixelSize(9);
        w->OsDolna()->setLabelsFont(f);
    }
    // the areas first, so that the lines of the page stay over them
    for (bool obszary : {true, false})
        for (int s = 1; s <= 8; ++s) {
            if (kObszarSlotu[s - 1] != obszary)
                continue;
            auto *seria = new TSeriaWykresu(this);
            const QString tytul = QString::fromUtf8(kTytulySlotow[s - 1]);
            seria->setName(tytul);
            seria->setPointLabelsVisible(false);
            TVelmoChart *w = m_wykresy[std::size_t(kStronaSlotu[s - 1])]->Wykres;
            if (obszary) {
                // For an area the line series serves as its upper edge and is not added to the
                // chart itself. m_pokazywane therefore holds the area, for colour and visibility,
                // while m_serie holds the line that carries the points. For a line slot both refer
                // to the same object.
                auto *obszar = new QAreaSeries(seria);
                obszar->setName(tytul);
                obszar->setPen(Qt::NoPen);
                w->DodajSerieObszaru(obszar);
                m_pokazywane[std::size_t(s - 1)] = obszar;
            } else {
                w->DodajSerie(seria);
                m_pokazywane[std::size_t(s - 1)] = seria;
            }
            m_serie[std::size_t(s - 1)] = seria;
        }
}

// Takes a slot from 1 to 8, sets its colour and visibility and rebuilds its points from the rows.
// Colours and options are read anew on every call, so calling it again is enough to apply a
// changed setting.
void TOMXGlowneMapa::WypelnijSerie(int slot)
{
    TSeriaWykresu *seria = m_serie[std::size_t(slot - 1)];
    const QColor kolor = qkolor(m_dane.KoloryTelemetrii.Kolory[std::size_t(slot - 1)]);
    if (auto *obszar = qobject_cast<QAreaSeries *>(m_pokazywane[std::size_t(slot - 1)])) {
        QColor wypelnienie = kolor;
        // About 59 percent opaque (150 of 255), so areas that overlap on one page stay visible
        // through each other.
        wypelnienie.setAlpha(150);
        obszar->setBrush(wypelnienie);
        obszar->setColor(wypelnienie);
    } else {
        QPen pen(kolor);
        pen.setWidth(kSzerokoscSlotu[slot - 1]);
        seria->setPen(pen);
    }
    const bool widoczny = slotWidoczny(m_dane, slot);
    m_pokazywane[std::size_t(slot - 1)]->setVisible(widoczny);
    if (!widoczny) {
        // A hidden slot is emptied too, so SkalujOsWykresu finds no old values in it.
        seria->WyczyscDane();
        return;
    }
    // Fuel comes as one list for the whole track, fetched once before the loop rather than row by
    // row. It is indexed by row number, so it must hold at least as many values as there are rows.
    const std::vector<double> paliwo = slot == 3 ? m_dane.PaliwoSerii() : std::vector<double>();
    QList<QPointF> punkty;
    punkty.reserve(qsizetype(m_dane.ListaWierszy.size() * (kSchodkiSlotu[slot - 1] ? 2 : 1)));
    for (std::size_t r = 0; r < m_dane.ListaWierszy.size(); ++r) {
        const double y = slot == 3 ? paliwo[r] : m_dane.WartoscSerii(slot, r);
        // Stairs repeat the previous value at the new x before the new value. Rows with 5 and 8
        // give (0,5), (1,5), (1,8), a flat step and then a vertical one, so n rows make 2n-1
        // points.
        if (kSchodkiSlotu[slot - 1] && !punkty.isEmpty())
            punkty.push_back(QPointF(double(r), punkty.back().y()));
        punkty.push_back(QPointF(double(r), y));
    }
    seria->UstawDane(std::move(punkty));
}

void TOMXGlowneMapa::SkalujOsWykresu(int slot)
{
    // the slot's own plotted values, rounded: its page's left axis from the minimum less a tenth
    // of the range to the maximum plus a tenth, the fuel from 0
    const int strona = kStronaSlotu[slot - 1];
    // The maximum starts at 0, so values that are all negative keep zero in view: -10 to -2 gives
    // a margin of 1 and an axis from -11 to 1.
    double maks = 0, min = 1000000;
    for (const QPointF &p : m_serie[std::size_t(slot - 1)]->Dane()) {
        const double v = std::round(p.y());
        maks = std::max(maks, v);
        min = std::min(min, v);
    }
    // Without points the minimum would still be its large start value. With 0 the axis becomes 0
    // to 1.
    if (m_serie[std::size_t(slot - 1)]->Dane().isEmpty())
        min = 0;
    const double margines = 0.1 * (maks - min);
    TVelmoChart *w = m_wykresy[std::size_t(strona)]->Wykres;
    const double od = slot == 3 ? 0 : min - margines;
    // The axis spans at least 1, because a constant value has no range: 50 throughout gives a
    // margin of 0 and an axis from 50 to 51.
    w->OsLewa()->setRange(od, std::max(od + 1, maks + margines));
    // every chart's bottom axis spans the rows
    const double n = double(std::max<std::size_t>(1, m_dane.ListaWierszy.size()));
    // The span is at least 1 even with no rows, which avoids an axis of zero width.
    for (TOChartPanel *panel : m_wykresy)
        panel->Wykres->UstawZakres(0, n);
}

// Rebuilds everything shown from the data already loaded; nothing is fetched here. The rows and
// track points come first, because the grid model, the series, the selection and the map read
// them.
void TOMXGlowneMapa::odswiezPoWczytaniu()
{
    m_dane.BudujWiersze();
    m_dane.BudujPunktyTrasy();
    m_modelPozycji->UstawOkres(m_dane.Od, m_dane.Do);
    m_modelPozycji->Odswiez();
    for (int s = 1; s <= 8; ++s)
        WypelnijSerie(s);
    // the fuel chart by its fuel, the other two by their first shown slot
    SkalujOsWykresu(3);
    for (int strona : {1, 2})
        for (int slot = 1; slot <= 8; ++slot)
            if (kStronaSlotu[slot - 1] == strona && slotWidoczny(m_dane, slot)) {
                // The lowest visible slot number wins. Page 1 holds slots 1, 6 and 8, so with slot
                // 1 switched off slot 6 sets the axis. If a page shows no slot, its left axis
                // keeps the previous range.
                SkalujOsWykresu(slot);
                break;
            }
    if (!m_dane.ListaWierszy.empty())
        WybierzWiersz(0);
    else
        poWyborzeWiersza(-1);
    // Needed even if selecting the row did not move the map, because the track points have just
    // been rebuilt. The view is unchanged, hence false.
    RysujMape(false);
}

void TOMXGlowneMapa::trybOkresu(int tryb)
{
    m_dane.Opcje.TrybOkresu = tryb;
    odswiezPoWczytaniu();
}

void TOMXGlowneMapa::wczytajPojazdy()
{
    ePojazdNazwa->clear();
    ePojazdNazwa->addItem(QStringLiteral("Wybierz pojazd"), -1);
    std::vector<velmo::TDanePojazdu> pojazdy = velmo::zrodloPojazdow()->Pojazdy();
    // Names are compared in Polish order, and the stable sort keeps vehicles with equal names in
    // the order the source gave them.
    std::stable_sort(pojazdy.begin(), pojazdy.end(), [](const auto &a, const auto &b) {
        return velmo::comparePolish(a.Nazwa, b.Nazwa) < 0;
    });
    for (const velmo::TDanePojazdu &p : pojazdy)
        ePojazdNazwa->addItem(p.Nazwa, p.Id);
    // findData returns -1 for a vehicle that is not in the list, and max turns that into entry 0,
    // the "choose a vehicle" line.
    ePojazdNazwa->setCurrentIndex(std::max(0, ePojazdNazwa->findData(m_dane.IdPojazdu)));
}

void TOMXGlowneMapa::zastosujOpcje()
{
    // Without the block, setting the box would run its handler and rebuild rows, charts and map in
    // the middle of showing the window. The other box needs no block, since its handler just
    // stores the value it was given.
    cbFiltrEkran->blockSignals(true);
    cbFiltrEkran->setChecked(m_dane.Opcje.FiltrEkran);
    cbFiltrEkran->blockSignals(false);
    cbPokazPoz->setChecked(m_dane.Opcje.PokazPoz);
    // the stored mode pressed without its click action
    m_trybyOkresu[std::size_t(std::clamp(m_dane.Opcje.TrybOkresu, 0, 4))]->setChecked(true);
}

// Copies the boxes into the option record and writes no file; the destructor follows it with
// ZapiszOpcjeOkna. The period mode is missing here because trybOkresu stores it at once.
void TOMXGlowneMapa::zapiszOpcje()
{
    m_dane.Opcje.FiltrEkran = cbFiltrEkran->isChecked();
    m_dane.Opcje.PokazPoz = cbPokazPoz->isChecked();
}

void TOMXGlowneMapa::FormShow()
{
    m_timer2->start();
    bWyznacz1->setEnabled(oglowny && oglowny->VerBinXML.load() == 1 && oglowny->DaneRAW.load() == 1);
    m_rys.Poziom = std::clamp(m_rys.Poziom, 2, 15);
    m_dane.WczytajUstawienia();
    // Comes after the settings have been read again, since it copies them from the record into the
    // controls.
    zastosujOpcje();
    for (int s = 1; s <= 8; ++s)
        WypelnijSerie(s);
    // under the main window, as wide as it, down to the bottom of the work area
    if (OOGlowneVL && OOGlowneVL->isVisible()) {
        const QRect g = OOGlowneVL->frameGeometry();
        const QScreen *ekran = OOGlowneVL->screen();
        const int dolEkranu = ekran ? ekran->availableGeometry().bottom() : g.bottom() + 800;
        // Example: with the main window ending at y 99 and the work area at 1079, the window
        // starts at 100 and gets a height of 980. It is at least 400 high, even if it then runs
        // off the screen.
        setGeometry(g.left(), g.bottom() + 1, g.width(), std::max(400, dolEkranu - g.bottom()));
        OOGlowneVL->DodajPrzyciskOkna(this, windowTitle(), false, 12);
    }
    if (m_obszary) {
        m_obszary->WczytajObszary(false);
    }
    wczytajPojazdy();
    // Last, so that the first picture already includes the areas and uses the final size and
    // level.
    RysujMape(true);
}

void TOMXGlowneMapa::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not reload the settings over the current state. m_pokazany then lets
    // later resizes redraw the map.
    if (!e->spontaneous()) {
        FormShow();
        m_pokazany = true;
    }
}

void TOMXGlowneMapa::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    // a left or top edge just off the screen is put back on it, and never above the main window
    int lewa = x(), gora = y();
    MXGlowneMapa::PoprawPolozenie(lewa, gora,
                                  OOGlowneVL && OOGlowneVL->isVisible()
                                          ? OOGlowneVL->frameGeometry().bottom()
                                          : -1);
    // move() leads to another moveEvent. The comparison ends that chain as soon as the corrected
    // position equals the actual one.
    if (lewa != x() || gora != y())
        move(lewa, gora);
}

void TOMXGlowneMapa::UstawPojazd(std::int32_t id)
{
    m_dane.UstawPojazd(id);
    // The list is reloaded if it lacks the vehicle, which is also the case before the first show,
    // when it is still empty.
    if (ePojazdNazwa->findData(id) < 0)
        wczytajPojazdy();
    ePojazdNazwa->setCurrentIndex(std::max(0, ePojazdNazwa->findData(id)));
    show();
    raise();
}

void TOMXGlowneMapa::OdswiezDanePojazdu()
{
    m_dane.OdswiezDanePojazdu();
    ePojazdNazwa->setCurrentIndex(std::max(0, ePojazdNazwa->findData(m_dane.IdPojazdu)));
}

void TOMXGlowneMapa::UstawOkres(TDateTime od, TDateTime do_)
{
    eOdD->UstawDate(od);
    eOdT->UstawCzas(od);
    eDoD->UstawDate(do_);
    eDoT->UstawCzas(do_);
}

// Does for period texts what UstawOkres does for date values. It changes the input fields alone;
// m_dane takes the period over when a load starts.
void TOMXGlowneMapa::UstawOkresTekst(const QString &odD, const QString &odT, const QString &doD,
                                     const QString &doT)
{
    eOdT->UstawCzasTekst(odT);
    eDoT->UstawCzasTekst(doT);
    eOdD->UstawDateTekst(odD);
    eDoD->UstawDateTekst(doD);
}

void TOMXGlowneMapa::bWyznaczClick()
{
    m_dane.Od = Robocze::PolaczDateICzas(eOdD->PobierzDate(), eOdT->PobierzCzas());
    m_dane.Do = Robocze::PolaczDateICzas(eDoD->PobierzDate(), eDoT->PobierzCzas());
    zapiszOpcje();
    // On failure the grid, charts and map keep showing what they had.
    if (!m_dane.Wyznacz(false))
        return;
    odswiezPoWczytaniu();
    // Must follow the refresh, because it measures the track points rebuilt there.
    WidokNaTrase();
    show();
    activateWindow();
}

void TOMXGlowneMapa::bWyznacz1Click()
{
    m_dane.Od = Robocze::PolaczDateICzas(eOdD->PobierzDate(), eOdT->PobierzCzas());
    m_dane.Do = Robocze::PolaczDateICzas(eDoD->PobierzDate(), eDoT->PobierzCzas());
    zapiszOpcje();
    // The argument true asks for the track alone. The rest matches bWyznaczClick, except that the
    // window is shown without being activated.
    if (!m_dane.Wyznacz(true))
        return;
    odswiezPoWczytaniu();
    WidokNaTrase();
    show();
}

void TOMXGlowneMapa::PrzelaczPojazd(std::size_t indeks)
{
    m_dane.PrzelaczPojazd(indeks);
    // Works on data already loaded and leaves the map's centre and level alone, apart from the
    // recentring that a selected row may cause.
    odswiezPoWczytaniu();
}

void TOMXGlowneMapa::PokazCzas(TDateTime czas)
{
    m_trybyOkresu[0]->setChecked(true);
    // Called explicitly because checking the button in code does not emit idClicked. In mode 0
    // positions are not grouped, so the row selected below belongs to the one nearest in time.
    trybOkresu(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const int p = m_dane.PozycjaNajblizszaCzasu(czas);
    if (p < 0)
        return;
    // Switched on before the row is selected, since poWyborzeWiersza moves the map and marker only
    // with this option set.
    cbPokazPoz->setChecked(true);
    WybierzWiersz(m_dane.ListaPozycji[std::size_t(p)].Wiersz);
}

void TOMXGlowneMapa::OdswiezPoZmianieOpcji()
{
    // A hidden window needs nothing, as its next show redraws the map. Passing this as context
    // drops the delayed call if the window is destroyed within the 200 ms.
    if (isVisible())
        QTimer::singleShot(200, this, [this] { RysujMape(true); });
}

void TOMXGlowneMapa::RysujMape(bool nowaMapa)
{
    if (m_bitmapa.size() != m_pole->size() && m_pole->width() > 10) {
        m_bitmapa = QImage(m_pole->size(), QImage::Format_RGB32);
        m_bitmapa.fill(Qt::white);
        // A new bitmap is blank, so a caller's request for a mere refresh is raised to a full
        // redraw.
        nowaMapa = true;
    }
    // The corridor table is loaded the first time the option is found on and kept from then on.
    // Until that moment the drawing object gets a null pointer.
    if (m_dane.Opcje.Korytarze && !m_korytarze) {
        m_korytarze = std::make_unique<TOBXML_Korytarze>();
        m_korytarze->WczytajZProstokatami();
    }
    m_rys.Korytarze = m_korytarze.get();
    m_rys.DrogiPlatne = glowny::TabelaDrogPlatnych.get();
    m_rys.RysujMape(*m_mapa, nowaMapa, m_obszary, m_rys.Poziom);
    // The marker is kept in pixels, so it has to be worked out again whenever centre, level or
    // size may have changed.
    PokazBiezacyPunkt();
}

void TOMXGlowneMapa::UstawWidok(double szer, double dl, int poziom)
{
    m_rys.SrodekSzer = szer;
    m_rys.SrodekDl = dl;
    // The same limits of 2 to 15 as in FormShow; WidokNaTrase searches within them too.
    m_rys.Poziom = std::clamp(poziom, 2, 15);
    RysujMape(true);
}

void TOMXGlowneMapa::WidokNaTrase()
{
    if (m_dane.ListaPunktowTrasy.empty())
        return;
    // The bounds start inverted, so the first real point sets all four. Points at exactly (0, 0)
    // are left out as having no position, and if nothing remains the bounds are still inverted and
    // the view is not touched.
    double s1 = 90, s2 = -90, d1 = 180, d2 = -180;
    for (const TRekPunktTrasy &p : m_dane.ListaPunktowTrasy) {
        const double s = m_dane.Szerokosc(p.PierwszeZdarzenie), d = m_dane.Dlugosc(p.PierwszeZdarzenie);
        if (s == 0 && d == 0)
            continue;
        s1 = std::min(s1, s);
        s2 = std::max(s2, s);
        d1 = std::min(d1, d);
        d2 = std::max(d2, d);
    }
    if (s1 > s2)
        return;
    // the largest level whose view holds the track with a margin
    const double w = std::max(200, m_bitmapa.width() - 80), h = std::max(150, m_bitmapa.height() - 80);
    int poziom = 15;
    for (; poziom > 2; --poziom) {
        // At a given level the world is 256 * 2^(level+2) pixels wide. A track 1 degree wide takes
        // about 728 pixels at level 8 and 364 at level 7, so with a 760 pixel bitmap, which leaves
        // 680, level 7 is chosen. A single point fits at once at level 15.
        const double stopniNaPiksel = 360.0 / (256.0 * std::pow(2.0, poziom + 2));
        // The map stretches latitude by 1/cos, so a degree of latitude takes more pixels than one
        // of longitude: at 52 degrees about 1.6 times as many. The middle of the track stands for
        // its whole height.
        const double kos = std::cos((s1 + s2) / 2 * M_PI / 180);
        if ((d2 - d1) / stopniNaPiksel <= w && (s2 - s1) / (stopniNaPiksel * kos) <= h)
            break;
    }
    UstawWidok((s1 + s2) / 2, (d1 + d2) / 2, poziom);
}

int TOMXGlowneMapa::ZakladkaWykresow() const
{
    return PageControl1->currentIndex();
}

void TOMXGlowneMapa::UstawZakladkeWykresow(int i)
{
    PageControl1->setCurrentIndex(i);
}

void TOMXGlowneMapa::WybierzWiersz(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_modelPozycji->rowCount())
        return;
    const QModelIndex zrodlo = m_modelPozycji->index(wiersz, 0);
    // The table shows a proxy over the position model, so the row has to be translated before the
    // view can select it.
    const QModelIndex i = m_siatka->proxy()->mapFromSource(zrodlo);
    m_siatka->table()->setCurrentIndex(i);
    m_siatka->table()->scrollTo(i);
    // Called directly because the view sends no signal if the row is already current, as can
    // happen with row 0 after a reload. The panel would then keep the old values.
    poWyborzeWiersza(wiersz);
}

void TOMXGlowneMapa::poWyborzeWiersza(int wiersz)
{
    if (wiersz >= 0) {
        // The selection signal delivers a row of the view, while the lists below are indexed by
        // rows of the source model.
        const QModelIndex z = m_siatka->proxy()->mapToSource(m_siatka->proxy()->index(wiersz, 0));
        if (z.isValid())
            wiersz = z.row();
    }
    m_dane.WypelnijParametry(wiersz);
    m_modelParametrow->Odswiez();
    m_parametry->fitColumns(TModelParametrowMapy::Wartosc);
    // Checked after the panel has been refreshed, so that a call with -1, as made for an empty
    // list, still updates the panel and then stops here.
    if (wiersz < 0 || wiersz >= int(m_dane.ListaWierszy.size()))
        return;
    // A grouped row is represented by its first position. In the row record this field is an index
    // into ListaPozycji; the field of the same name in a track point is passed straight to
    // Szerokosc and Dlugosc.
    const int pozycja = m_dane.ListaWierszy[std::size_t(wiersz)].PierwszeZdarzenie;
    if (m_dane.Opcje.PokazPoz)
        WycentrujNaPozycji(pozycja);
}

void TOMXGlowneMapa::WycentrujNaPozycji(int pozycja)
{
    if (pozycja < 0 || pozycja >= int(m_dane.ListaPozycji.size()))
        return;
    const TRekPozycjaMapy &p = m_dane.ListaPozycji[std::size_t(pozycja)];
    // A position without a track point cannot be marked, so the marker and the map stay where they
    // were.
    if (p.PunktTrasy < 0)
        return;
    // Set before the drawing below, because RysujMape ends in PokazBiezacyPunkt, which reads it.
    m_dane.BiezacyPunkt = p.PunktTrasy;
    const QPoint q = m_mapa->PunktNaPiksel(m_dane.Dlugosc(p.Zdarzenie), m_dane.Szerokosc(p.Zdarzenie));
    // The map moves just when the point's pixel calls for it. Stepping through nearby rows then
    // shifts the marker without a full redraw.
    if (TOMXGlowneMapaRysowanie::WymagaWycentrowania(q, m_bitmapa.width(), m_bitmapa.height())) {
        m_rys.SrodekSzer = m_dane.Szerokosc(p.Zdarzenie);
        m_rys.SrodekDl = m_dane.Dlugosc(p.Zdarzenie);
        RysujMape(true);
        return;
    }
    PokazBiezacyPunkt();
}

void TOMXGlowneMapa::PokazBiezacyPunkt()
{
    const int i = m_dane.BiezacyPunkt;
    if (i >= 0 && i < int(m_dane.ListaPunktowTrasy.size())) {
        const std::int32_t e = m_dane.ListaPunktowTrasy[std::size_t(i)].PierwszeZdarzenie;
        m_pole->znacznik = m_mapa->PunktNaPiksel(m_dane.Dlugosc(e), m_dane.Szerokosc(e));
    } else {
        m_pole->znacznik = QPoint(-1000, -1000);
    }
    // Also brings a redrawn bitmap to the screen: RysujMape changes the image alone and relies on
    // this call for the repaint.
    m_pole->update();
}
