/*
 * Runs the map window: for a chosen vehicle and period the loaded positions appear as a track on
 * the map, as grid rows, as parameters and as eight chart series on three pages. A load goes
 * through m_dane, after which odswiezPoWczytaniu rebuilds rows, series, axes and map in that
 * order. The charts' x axis counts rows, not time, so the row list ties grid, charts and scroll
 * bar together. RysujMape draws into one shared bitmap shown by the map field, which passes its
 * mouse events to the interaction object.
 */
#include "reporting/ui/mainmap/MXGlowneMapa.h"

#include "core/Oglowny.h"
#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "maps/MC2_GetTiled.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/ui/mainmap/MXGlowneMapa_Opcje.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/ChartPanel.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborZListy.h"
#include "shell/ui/ZarzadzanieIkonami.h"
#include "tables/BXML_Korytarze.h"
#include "tables/TabeleWspolne.h"

#include <QAreaSeries>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QIcon>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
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
// Indexed by slot minus one, like the tables around it, so the stairs belong to slots 3 and 7.
constexpr bool kSchodkiSlotu[8] = {false, false, true, false, false, false, true, false};
// engine speed, speed, fuel and the tachograph's speed are areas, the others lines
constexpr bool kObszarSlotu[8] = {true, true, true, false, true, false, false, false};
const char *const kTytulySlotow[8] = {"Obroty silnika", "Prędkość auta", "Poziom paliwa",
                                      "Temperatura 1", "Tacho",         "Napięcie",
                                      "Ilość satelit",  "Temperatura 2"};
// the slot of each chart box of the options record (its order)
constexpr int kSlotPola[8] = {3, 4, 1, 8, 6, 2, 5, 7};

// Translates a slot into the options' own order through kSlotPola: slot 1 stands at index 2 there,
// so its flag is Wykresy[2]. A number outside 1 to 8 counts as hidden.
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
    // Qt does not clear the background for this widget, so paintEvent has to cover the full area:
    // with the plain fill when there is no picture, otherwise through the interaction object.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Lets move events arrive without a pressed button, which the address and area name under the
    // pointer depend on.
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
}

void TPoleMapy::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!obraz || obraz->isNull() || !interakcja) {
        p.fillRect(rect(), QColor(236, 240, 244));
        return;
    }
    interakcja->Im1Paint(p, width(), height());
    // Tested after Im1Paint has run; when the flag is set, neither the marker nor the source
    // caption is drawn.
    if (interakcja->BezMalowania)
        return;
    // The marker is left out during a drag. Code that wants it hidden puts it at (-1000, -1000),
    // which fails this test as well.
    if (!interakcja->Przeciaganie && rect().adjusted(1, 1, -1, -1).contains(znacznik)) {
        // the current position: a vehicle marker that stays readable on any map colour
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(QColor(230, 40, 40));
        p.drawEllipse(znacznik, 8, 8);
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(znacznik, 10, 10);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    // the sources of the map data, which their licences ask to be named, at the bottom left
    const QString napis = QStringLiteral("Dane: Natural Earth, GeoNames");
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    const QFontMetrics fm(f);
    const QRect r(4, height() - fm.height() - 4, fm.horizontalAdvance(napis) + 8, fm.height() + 2);
    p.fillRect(r, QColor(255, 255, 255, 190));
    p.setPen(QColor(70, 70, 70));
    p.drawText(r, Qt::AlignCenter, napis);
}

namespace {
int przyciskMyszy(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return TOMXGlowneMapaInterakcja::Lewy;
    case Qt::RightButton:
        return TOMXGlowneMapaInterakcja::Prawy;
    default:
        // Buttons other than left and right, the extra side buttons included, are treated as the
        // middle one.
        return TOMXGlowneMapaInterakcja::Srodkowy;
    }
}
} // namespace

void TPoleMapy::mousePressEvent(QMouseEvent *e)
{
    if (interakcja)
        interakcja->Im1MouseDown(e->position().toPoint().x(), e->position().toPoint().y(),
                                 przyciskMyszy(e->button()));
}

void TPoleMapy::mouseMoveEvent(QMouseEvent *e)
{
    if (interakcja)
        interakcja->Im1MouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void TPoleMapy::mouseReleaseEvent(QMouseEvent *e)
{
    if (interakcja)
        interakcja->Im1MouseUp(e->position().toPoint().x(), e->position().toPoint().y(),
                               przyciskMyszy(e->button()));
}

void TPoleMapy::wheelEvent(QWheelEvent *e)
{
    if (interakcja && e->angleDelta().y() != 0)
        interakcja->Kolko(e->angleDelta().y(), e->position().toPoint().x(),
                          e->position().toPoint().y());
    // Accepted even when nothing was done, so the wheel does not scroll a parent widget.
    e->accept();
}

void TPoleMapy::resizeEvent(QResizeEvent *)
{
    Q_EMIT zmienionoRozmiar();
}

// The order of construction matters. The widgets come first, then the map engine and the
// interaction object, then the menu and callbacks that connect the two. The settings are read
// after the signal connections, and the hooks for other windows are registered last, when
// everything they reach exists.
TOMXGlowneMapa::TOMXGlowneMapa(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OMXGlowneMapa"));
    setWindowTitle(QString::fromUtf8(MXGlowneMapa::kTytulOkna));
    resize(1280, 860);

    TOMXGlowneMapaDane::Uslugi u;
    u.ustawieniaPojazdu = [](std::int32_t sn, QByteArray &t) {
        // Without the server object the service answers 212 and leaves t as it was.
        return ODostepXML ? ODostepXML->PobierzUstawieniaPojazdu(sn, t) : 212;
    };
    u.prawaRAW = [] {
        return oglowny && oglowny->VerBinXML.load() == 1 && oglowny->DaneRAW.load() == 1;
    };
    u.pasek = [this](const QString &t) {
        m_info->setText(t);
        // Paints the text at once, because a running load may not return to the event loop for
        // some time.
        m_info->repaint();
    };
    // Keeps the window painting during a load. Clicks and keys are held back until normal event
    // processing, so they cannot start another load from inside the running one.
    u.przetworzZdarzenia = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    m_dane.ustawUslugi(u);

    // the parameter panel's column chooser
    m_kolumnyParametrow = std::make_unique<velmo::ColumnChoice>();
    m_kolumnyParametrow->NazwaPliku = QString::fromUtf8(MXGlowneMapa::kPlikKolumnParametrow);
    m_kolumnyParametrow->Wyczysc();
    for (const QString &n : MXGlowneMapa::NazwyParametrow())
        m_kolumnyParametrow->DodajKolumne(n, false);
    m_kolumnyParametrow->Wczytaj();
    // Asks the chooser at each query, so a later change of its columns takes effect without
    // setting this hook again.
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
    BitBtn1 = new QPushButton(QStringLiteral("Opcje"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    gora->addWidget(bWyznacz);
    gora->addWidget(bWyznacz1);
    gora->addWidget(BitBtn1);
    gora->addSpacing(12);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lInfo"));
    m_info->setStyleSheet(QStringLiteral("color: #505050;"));
    gora->addWidget(m_info, 1);

    // --- the map with its button panel, the chart pages under it
    m_pole = new TPoleMapy(this);
    m_pole->obraz = &m_bitmapa;
    m_pole->setContextMenuPolicy(Qt::NoContextMenu); // the interaction opens the map's menu
    auto *mapaIPrzyciski = new QWidget(this);
    auto *mp = new QHBoxLayout(mapaIPrzyciski);
    mp->setContentsMargins(0, 0, 0, 0);
    mp->setSpacing(2);
    mp->addWidget(m_pole, 1);
    zbudujGuzikiMapy(mapaIPrzyciski);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (int i = 0; i < 3; ++i) {
        auto *strona = new QWidget(PageControl1);
        auto *sl = new QHBoxLayout(strona);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->setSpacing(2);
        m_wykresy[std::size_t(i)] = new TOChartPanel(strona);
        m_wykresy[std::size_t(i)]->UlozElementy();
        // the one scroll bar under the pages (sb1) moves all three charts
        m_wykresy[std::size_t(i)]->Suwak->hide();
        sl->addWidget(m_wykresy[std::size_t(i)], 1);
        sl->addWidget(zbudujSlotyStrony(i, strona));
        PageControl1->addTab(strona, QStringLiteral("Wykres %1").arg(i + 1));
    }
    PageControl1->addTab(zbudujLokalizacje(PageControl1), QStringLiteral("Lokalizacja adresu"));
    PageControl1->setMinimumHeight(200);
    // the address under the resting pointer, on the pages' tab strip
    lAdresMysz = new QLabel(PageControl1);
    lAdresMysz->setObjectName(QStringLiteral("lAdresMysz"));
    lAdresMysz->setStyleSheet(QStringLiteral("color: #303030; padding: 0 6px;"));
    PageControl1->setCornerWidget(lAdresMysz, Qt::TopRightCorner);
    sb1 = new QScrollBar(Qt::Horizontal, this);
    sb1->setObjectName(QStringLiteral("sb1"));
    auto *dolLewy = new QWidget(this);
    auto *dolL = new QVBoxLayout(dolLewy);
    dolL->setContentsMargins(0, 0, 0, 0);
    dolL->setSpacing(0);
    dolL->addWidget(PageControl1, 1);
    dolL->addWidget(sb1);
    auto *lewy = new QSplitter(Qt::Vertical, this);
    lewy->addWidget(mapaIPrzyciski);
    lewy->addWidget(dolLewy);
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
        // The button's id is the mode index that trybOkresu stores in Opcje.TrybOkresu: 0 for
        // single positions, 1 to 4 for the grouped modes in the order of the captions.
        grupa->addButton(b, i);
        tryby->addWidget(b);
        m_trybyOkresu[std::size_t(i)] = b;
    }
    tryby->addSpacing(8);
    cbFiltrEkran = new QCheckBox(prawy);
    cbFiltrEkran->setObjectName(QStringLiteral("cbFiltrEkran"));
    cbPokazPoz = new QCheckBox(prawy);
    cbPokazPoz->setObjectName(QStringLiteral("cbPokazPoz"));
    // Looks a caption up in the dictionary and falls back to the Polish text given here when the
    // entry is empty.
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
    // Without sorting, the grid keeps the order of ListaWierszy, whose row numbers are also the
    // charts' x values.
    m_siatka->table()->setSortingEnabled(false);
    pl->addWidget(m_siatka, 3);
    pl->addLayout(zbudujOdtwarzanie(prawy));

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

    zbudujWykresy();

    // --- the map engine over the map box's bitmap
    m_bitmapa = QImage(760, 520, QImage::Format_RGB32);
    m_bitmapa.fill(Qt::white);
    m_mapa = new TOMapaWektorowa(this);
    // The engine gets the address of the member. Later sizes are assigned into the same QImage
    // object, so the address stays valid until the destructor takes it back.
    m_mapa->UstawBitmape(&m_bitmapa);
    m_mapa->UstawLadowarke(OMC2_GetTiled);
    // Longitude comes before latitude here, as in the other calls of PunktNaPiksel.
    m_rys.naPiksel = [this](double dl, double sz) { return m_mapa->PunktNaPiksel(dl, sz); };
    m_rys.RejestrujOperacje = false;
    m_rys.xNaDlugosc = [this](int x) { return m_mapa->XNaDlugosc(x); };
    m_rys.yNaSzerokosc = [this](int y) { return m_mapa->YNaSzerokosc(y); };
    m_rys.Poziom = 11;
    const velmo::mapy::SrodekStartowy s = velmo::mapy::srodekStartowy();
    m_rys.SrodekSzer = s.szer;
    m_rys.SrodekDl = s.dl;
    // A negative level stands for "none given" and leaves the default of 11.
    if (s.poziom >= 0)
        m_rys.Poziom = s.poziom;
    m_obszary = new TOObsl_Obszary(this);
    // the options dialog lives with the window: it reads the highlight rules at its creation
    m_opcje = new TOMXGlowneMapa_Opcje(m_dane, this);
    m_opcje->WybierzKorytarze = [this] { WybierzKorytarze(); };
    connect(m_pole, &TPoleMapy::zmienionoRozmiar, this, [this] {
        // Ignores a field that already matches the bitmap and one too narrow to draw in. Before
        // the first show only the bitmap is replaced; the drawing is left to FormShow, which runs
        // before m_pokazany is set.
        if (m_pole->size() == m_bitmapa.size() || m_pole->width() < 10)
            return;
        m_bitmapa = QImage(m_pole->size(), QImage::Format_RGB32);
        m_bitmapa.fill(Qt::white);
        if (m_pokazany)
            RysujMape(true);
    });
    // the mouse over the map, the zoom steps, the commands and the window's timers
    m_interakcja = new TOMXGlowneMapaInterakcja(m_dane, m_rys, *m_mapa, this);
    m_pole->interakcja = m_interakcja;
    zbudujMenu();
    podlaczInterakcje();
    podlaczOdtwarzanie();
    zbudujPolecenia(gora);
    zbudujPlanowanie(gora);

    // --- handlers
    connect(bWyznacz, &QPushButton::clicked, this, &TOMXGlowneMapa::bWyznaczClick);
    connect(bWyznacz1, &QPushButton::clicked, this, &TOMXGlowneMapa::bWyznacz1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TOMXGlowneMapa::BitBtn1Click);
    // This signal comes from the user's choice alone, so filling the list or setting its index in
    // code does not load a vehicle. The placeholder entry carries -1 and is dropped by the test
    // below.
    connect(ePojazdNazwa, &QComboBox::activated, this, [this](int i) {
        const int id = ePojazdNazwa->itemData(i).toInt();
        if (id > 0)
            m_dane.UstawPojazd(id);
    });
    connect(grupa, &QButtonGroup::idClicked, this, [this](int tryb) { trybOkresu(tryb); });
    // Also fires when code changes the box, and it rebuilds everything shown; zastosujOpcje blocks
    // the signal for that reason.
    connect(cbFiltrEkran, &QCheckBox::toggled, this, [this](bool on) {
        m_dane.Opcje.FiltrEkran = on;
        odswiezPoWczytaniu();
    });
    connect(cbPokazPoz, &QCheckBox::toggled, this, [this](bool on) { m_dane.Opcje.PokazPoz = on; });
    // The selection model belongs to the model set on the grid, so this connection has to follow
    // setModel. The row passed on is a row of the grid's proxy.
    connect(m_siatka->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { poWyborzeWiersza(i.isValid() ? i.row() : -1); });

    m_dane.WczytajUstawienia();
    UstawOkres(m_dane.Od, m_dane.Do);

    // the show-on-map requests of other windows reach this window through the request module
    TORaportMapy::OknoMapy o;
    // Filling a request just copies route, vehicle and period into the window. Nothing is loaded
    // until wyznacz runs one of the two button handlers, which read the period back from the date
    // fields set here.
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
    // The registered hooks capture this window, so they are withdrawn before anything else is
    // taken apart.
    TORaportMapy::usunOkno();
    // Reads the check boxes, so it has to run before the children are deleted below.
    zapiszOpcje();
    m_dane.ZapiszOpcjeOkna();
    m_mapa->UstawBitmape(nullptr);
    // the views, models and charts read the lists, which are members: they go first, before
    // the members do (the base class would free them only afterwards)
    const QObjectList dzieci = children();
    // Walks a copy of the list, because each delete takes its object out of children().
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
        // The axis value is a row number, rounded to the nearest row; the label is the first five
        // characters of that row's time text, or empty outside the rows. The function reads
        // ListaWierszy when called, so a new load changes the labels without further work.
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
                // The area is filled under the line series given to it. m_pokazywane keeps the
                // object whose visibility and colour are set, m_serie the line that holds the
                // points; for a plain line both are the same object.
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

// Brings one slot, numbered 1 to 8, up to date with the options and the loaded rows: colour,
// visibility, check box, label and points. It does not touch the axes, so a change of factor or
// visibility keeps the scale until SkalujOsWykresu is called.
void TOMXGlowneMapa::WypelnijSerie(int slot)
{
    TSeriaWykresu *seria = m_serie[std::size_t(slot - 1)];
    const QColor kolor = qkolor(m_dane.KoloryTelemetrii.Kolory[std::size_t(slot - 1)]);
    if (auto *obszar = qobject_cast<QAreaSeries *>(m_pokazywane[std::size_t(slot - 1)])) {
        QColor wypelnienie = kolor;
        // Partly transparent, so that the areas sharing a page remain visible through one another.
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
    if (QCheckBox *pole = m_pola[std::size_t(slot - 1)]) {
        const QSignalBlocker b(pole);
        pole->setChecked(widoczny);
    }
    if (QLabel *e = m_etykiety[std::size_t(slot - 1)])
        e->setStyleSheet(QStringLiteral("color: %1;").arg(kolor.name()));
    // Besides being invisible, a hidden series loses its points, so SkalujOsWykresu finds no
    // values in it.
    if (!widoczny) {
        seria->WyczyscDane();
        return;
    }
    // The fuel values are fetched once for the whole list, one for each row, while the other slots
    // are asked row by row in the loop.
    const std::vector<double> paliwo = slot == 3 ? m_dane.PaliwoSerii() : std::vector<double>();
    const double czynnik = m_dane.CzynnikSerii(slot);
    QList<QPointF> punkty;
    punkty.reserve(qsizetype(m_dane.ListaWierszy.size() * (kSchodkiSlotu[slot - 1] ? 2 : 1)));
    for (std::size_t r = 0; r < m_dane.ListaWierszy.size(); ++r) {
        const double y = (slot == 3 ? paliwo[r] : m_dane.WartoscSerii(slot, r)) * czynnik;
        // A stair first carries the previous value to the new row and then jumps. Values 40 and 42
        // in rows 0 and 1 give the points (0, 40), (1, 40) and (1, 42), which is why twice the row
        // count was reserved.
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
    std::vector<double> wartosci;
    for (const QPointF &p : m_serie[std::size_t(slot - 1)]->Dane())
        wartosci.push_back(p.y());
    // the range setter orders the ends and widens a range narrower than 1e-10
    const auto [a, b] = MXGlowneMapa::ZakresAutoSkali(wartosci, slot == 3);
    const auto [od, do_] = MXGlowneMapa::ZakresOsi(a, b);
    TVelmoChart *w = m_wykresy[std::size_t(strona)]->Wykres;
    w->OsLewa()->setRange(od, do_);
    // every chart's bottom axis spans the rows
    const double n = double(std::max<std::size_t>(1, m_dane.ListaWierszy.size()));
    // Marks the range changes as made by code. The first chart's range handler then does nothing,
    // and the fuel lines and the scroll bar are brought up to date once, after all three charts
    // have the new range.
    m_pasekUstawiany = true;
    for (TOChartPanel *panel : m_wykresy)
        panel->Wykres->UstawZakres(0, n);
    m_pasekUstawiany = false;
    PokazPunktyPaliwa();
    SynchronizujPasek();
}

// Rebuilds everything shown after a load, a change of mode or a switch of vehicle. Rows and track
// points come first because the rest reads them, and the series are filled before the axes are
// scaled, since scaling works on the plotted points.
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
                // On page 1, which holds slots 1, 6 and 8, a hidden slot 1 lets slot 6 decide the
                // scale. A page with no shown slot keeps the left axis it had.
                SkalujOsWykresu(slot);
                break;
            }
    // Selecting a row also fills the parameter panel and may centre the map; -1 passes the empty
    // state on to the panel.
    if (!m_dane.ListaWierszy.empty())
        WybierzWiersz(0);
    else
        poWyborzeWiersza(-1);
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
    // The placeholder stands at index 0 with the value -1, which is not a vehicle.
    ePojazdNazwa->addItem(QStringLiteral("Wybierz pojazd"), -1);
    std::vector<velmo::TDanePojazdu> pojazdy = velmo::zrodloPojazdow()->Pojazdy();
    // Compares names by Polish alphabetical order; vehicles with equal names keep the order of the
    // source.
    std::stable_sort(pojazdy.begin(), pojazdy.end(), [](const auto &a, const auto &b) {
        return velmo::comparePolish(a.Nazwa, b.Nazwa) < 0;
    });
    for (const velmo::TDanePojazdu &p : pojazdy)
        ePojazdNazwa->addItem(p.Nazwa, p.Id);
    // findData gives -1 for a vehicle that is not in the list, which max turns into the
    // placeholder's index.
    ePojazdNazwa->setCurrentIndex(std::max(0, ePojazdNazwa->findData(m_dane.IdPojazdu)));
}

void TOMXGlowneMapa::zastosujOpcje()
{
    // The box's handler would rebuild rows, charts and map here. The next box needs no such block,
    // because its handler merely stores the same value again.
    cbFiltrEkran->blockSignals(true);
    cbFiltrEkran->setChecked(m_dane.Opcje.FiltrEkran);
    cbFiltrEkran->blockSignals(false);
    cbPokazPoz->setChecked(m_dane.Opcje.PokazPoz);
    // the stored mode pressed without its click action
    m_trybyOkresu[std::size_t(std::clamp(m_dane.Opcje.TrybOkresu, 0, 4))]->setChecked(true);
}

void TOMXGlowneMapa::zapiszOpcje()
{
    m_dane.Opcje.FiltrEkran = cbFiltrEkran->isChecked();
    m_dane.Opcje.PokazPoz = cbPokazPoz->isChecked();
}

// Runs when the program shows the window, so the settings, areas and vehicle list are read again
// at that time. The settings have to be read before the boxes and series that display them, and
// the map is drawn before the interaction's own FormShow.
void TOMXGlowneMapa::FormShow()
{
    // The same two conditions as in the prawaRAW service, here deciding whether the route alone
    // can be requested.
    bWyznacz1->setEnabled(oglowny && oglowny->VerBinXML.load() == 1 && oglowny->DaneRAW.load() == 1);
    m_rys.Poziom = std::clamp(m_rys.Poziom, 2, 15);
    m_dane.WczytajUstawienia();
    zastosujOpcje();
    for (int s = 1; s <= 8; ++s)
        WypelnijSerie(s);
    // under the main window, as wide as it, down to the bottom of the work area
    if (OOGlowneVL && OOGlowneVL->isVisible()) {
        velmo::placeUnderMainWindow(this);
        OOGlowneVL->DodajPrzyciskOkna(this, windowTitle(), false, 12);
    }
    if (m_obszary) {
        m_obszary->WczytajObszary(false);
    }
    wczytajPojazdy();
    for (int s = 1; s <= 8; ++s)
        m_etykiety[std::size_t(s - 1)]->setText(m_dane.EtykietaSlotu(s));
    RysujMape(true);
    m_interakcja->FormShow();
}

// Undoes what FormShow started: the interaction is told to stop and the window's button disappears
// from the main window.
void TOMXGlowneMapa::closeEvent(QCloseEvent *e)
{
    // a replay does not go on drawing into the hidden window
    if (m_odtwarzanie && m_odtwarzanie->AnimacjaTrwa())
        m_odtwarzanie->SpeedButton14Click();
    m_interakcja->FormClose();
    if (OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(this);
    QWidget::closeEvent(e);
}

void TOMXGlowneMapa::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A spontaneous show comes from the window system, for instance when a minimized window is
    // restored, and keeps the state as it is.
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
    // Moving sends another move event, so the window is moved only when the corrected place
    // differs; the chain ends once PoprawPolozenie leaves the position unchanged.
    if (lewa != x() || gora != y())
        move(lewa, gora);
}

void TOMXGlowneMapa::UstawPojazd(std::int32_t id)
{
    m_dane.UstawPojazd(id);
    // A vehicle missing from the combo box may have been added since the list was read, so the
    // list is read again. If it is still missing, the placeholder is shown.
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

void TOMXGlowneMapa::UstawOkresTekst(const QString &odD, const QString &odT, const QString &doD,
                                     const QString &doT)
{
    eOdT->UstawCzasTekst(odT);
    eDoT->UstawCzasTekst(doT);
    eOdD->UstawDateTekst(odD);
    eDoD->UstawDateTekst(doD);
}

// Takes the period from the four fields, loads the full data and rebuilds the views. When Wyznacz
// returns false the handler ends there, without rebuilding or raising the window.
void TOMXGlowneMapa::bWyznaczClick()
{
    m_dane.Od = Robocze::PolaczDateICzas(eOdD->PobierzDate(), eOdT->PobierzCzas());
    m_dane.Do = Robocze::PolaczDateICzas(eDoD->PobierzDate(), eDoT->PobierzCzas());
    zapiszOpcje();
    if (!m_dane.Wyznacz(false))
        return;
    odswiezPoWczytaniu();
    WidokNaTrase();
    show();
    activateWindow();
}

void TOMXGlowneMapa::bWyznacz1Click()
{
    m_dane.Od = Robocze::PolaczDateICzas(eOdD->PobierzDate(), eOdT->PobierzCzas());
    m_dane.Do = Robocze::PolaczDateICzas(eDoD->PobierzDate(), eDoT->PobierzCzas());
    zapiszOpcje();
    // the route alone feeds the third chart page (speed and satellites)
    const bool okresPoprawny = m_dane.Od < m_dane.Do;
    // The page is switched before the load, and just for a period whose start lies before its end.
    // Wyznacz is called in either case and decides for itself; index 2 is the page "Wykres 3".
    if (okresPoprawny)
        UstawZakladkeWykresow(2);
    if (!m_dane.Wyznacz(true))
        return;
    odswiezPoWczytaniu();
    WidokNaTrase();
    show();
    activateWindow();
}

void TOMXGlowneMapa::PrzelaczPojazd(std::size_t indeks)
{
    m_dane.PrzelaczPojazd(indeks);
    odswiezPoWczytaniu();
}

void TOMXGlowneMapa::PokazCzas(TDateTime czas)
{
    // Checking the button in code sends no idClicked, so the mode is applied by the direct call
    // that follows. In mode 0 the positions are not grouped, so the one nearest in time gets a row
    // of its own.
    m_trybyOkresu[0]->setChecked(true);
    trybOkresu(0);
    // Lets pending layout and paint events pass, without user input, before a row of the rebuilt
    // grid is selected.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const int p = m_dane.PozycjaNajblizszaCzasu(czas);
    if (p < 0)
        return;
    // Must come before the row is selected: the box's handler sets Opcje.PokazPoz, without which
    // poWyborzeWiersza would not bring the map to the position.
    cbPokazPoz->setChecked(true);
    WybierzWiersz(m_dane.ListaPozycji[std::size_t(p)].Wiersz);
}

void TOMXGlowneMapa::BitBtn1Click()
{
    // Kept for comparison after the dialog, because the areas are reloaded only when the zones
    // option has changed.
    const bool strefy = m_dane.Opcje.Strefy;
    m_opcje->Obszary = m_obszary;
    m_opcje->Wypelnij();
    m_opcje->exec();
    // Called however the dialog was closed, whereas the configuration below is taken over and
    // saved only after Wynik 1. The window's options are saved in both cases.
    m_opcje->PrzejmijPola();
    if (m_opcje->Wynik == 1) {
        m_opcje->PrzejmijKonfiguracje();
        RysujMape(false);
        m_dane.ZapiszKonfiguracje();
    }
    if (m_dane.Opcje.Strefy != strefy && m_obszary) {
        m_obszary->PokazStrefy = m_dane.Opcje.Strefy;
        // Announces the change before the areas are loaded again.
        velmo::mapy::obszaryZmienione();
        m_obszary->WczytajObszary(false);
    }
    zapiszOpcje();
    m_dane.ZapiszOpcjeOkna();
    RysujMape(false);
}

void TOMXGlowneMapa::WybierzKorytarze()
{
    // The corridor table is loaded at its first use, here or in RysujMape, and then kept for the
    // window's lifetime.
    if (!m_korytarze) {
        m_korytarze = std::make_unique<TOBXML_Korytarze>();
        m_korytarze->WczytajZProstokatami();
    }
    std::vector<std::int32_t> &wybrane = m_rys.WybraneKorytarze;
    TOWyborZListyMulti d(this);
    d.Wyczysc();
    for (const auto &r : m_korytarze->Rekordy)
        d.DodajPozycje(r->NAZWA, QString::number(r->XID),
                       std::find(wybrane.begin(), wybrane.end(), r->XID) != wybrane.end());
    d.PokazListe();
    // When this hook is set it takes the place of the modal dialog; the choice is then read from
    // the same object.
    if (PokazWyborKorytarzy)
        PokazWyborKorytarzy(d);
    else
        d.exec();
    // The confirmed choice replaces the old one completely. The keys are the record numbers as
    // text, so 17 goes in as "17" and comes back as 17; without confirmation the old choice stays.
    if (d.Wynik == 1) {
        wybrane.clear();
        for (int i = 0; i < d.Dane.Liczba(); ++i)
            if (d.Dane.Wybrana(i))
                wybrane.push_back(d.Dane.Klucze.at(i).toInt());
    }
    RysujMape(false);
}

void TOMXGlowneMapa::OdswiezPoZmianieOpcji()
{
    // A hidden window is skipped because FormShow draws the map anyway. With this window as its
    // context, the delayed call is dropped if the window is destroyed within the 200 milliseconds.
    if (isVisible())
        QTimer::singleShot(200, this, [this] { RysujMape(true); });
}

void TOMXGlowneMapa::RysujMape(bool nowaMapa)
{
    // a print draws into its own larger bitmap
    if (!m_rys.Drukowanie && m_bitmapa.size() != m_pole->size() && m_pole->width() > 10) {
        m_bitmapa = QImage(m_pole->size(), QImage::Format_RGB32);
        m_bitmapa.fill(Qt::white);
        // The fresh bitmap is blank, so the map itself has to be drawn again, whatever the caller
        // asked for.
        nowaMapa = true;
    }
    if (m_dane.Opcje.Korytarze && !m_korytarze) {
        m_korytarze = std::make_unique<TOBXML_Korytarze>();
        m_korytarze->WczytajZProstokatami();
    }
    // Passed before each drawing as borrowed pointers; the corridors are null until their table
    // has been loaded.
    m_rys.Korytarze = m_korytarze.get();
    m_rys.DrogiPlatne = glowny::TabelaDrogPlatnych.get();
    m_rys.RysujMape(*m_mapa, nowaMapa, m_obszary, m_rys.Poziom);
    // the track bar shows the level, unless the user is moving it
    if (m_interakcja && m_interakcja->OdliczanieSkali == 0
        && m_interakcja->PozycjaSkali != m_rys.Poziom) {
        // Storing the level first makes stanKontrolek move the slider to it. That method blocks
        // the slider's signal, so no second zoom starts from here.
        m_interakcja->PozycjaSkali = m_rys.Poziom;
        stanKontrolek();
    }
    // The marker is kept in pixels, which depend on the centre and level just drawn, so its place
    // is worked out again.
    PokazBiezacyPunkt();
}

void TOMXGlowneMapa::UstawWidok(double szer, double dl, int poziom)
{
    m_rys.SrodekSzer = szer;
    m_rys.SrodekDl = dl;
    // Keeps the level within the range of the slider sbSkala1.
    m_rys.Poziom = std::clamp(poziom, 2, 15);
    RysujMape(true);
}

void TOMXGlowneMapa::WidokNaTrase()
{
    if (m_dane.ListaPunktowTrasy.empty())
        return;
    // The limits start reversed, so the first usable point sets all four. If the smallest latitude
    // is still above the largest afterwards, no point was usable and the view stays.
    double s1 = 90, s2 = -90, d1 = 180, d2 = -180;
    for (const TRekPunktTrasy &p : m_dane.ListaPunktowTrasy) {
        const double s = m_dane.Szerokosc(p.PierwszeZdarzenie), d = m_dane.Dlugosc(p.PierwszeZdarzenie);
        // Latitude and longitude both 0 count as a missing position; included, they would stretch
        // the view down to the equator.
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
    // Tries levels from 15 downwards. A track of 0.2 degrees of longitude by 0.1 of latitude near
    // latitude 52, on a bitmap of 1000 by 600, may fill 920 by 520: level 11 needs about 1165
    // pixels across, level 10 about 583 by 473, so 10 is taken. Level 2 is the end even if the
    // track does not fit.
    int poziom = 15;
    for (; poziom > 2; --poziom) {
        // The world is 256 * 2^(level + 2) pixels wide, so at level 11 a pixel covers 360 /
        // 2097152, about 0.00017 degrees of longitude.
        const double stopniNaPiksel = 360.0 / (256.0 * std::pow(2.0, poziom + 2));
        // In the Mercator projection a degree of latitude is taller than a degree of longitude is
        // wide, by 1 / cos(latitude): about 1.62 times at latitude 52. The middle of the track
        // stands for all of it.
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
    const QModelIndex i = m_siatka->proxy()->mapFromSource(zrodlo);
    m_siatka->table()->setCurrentIndex(i);
    m_siatka->table()->scrollTo(i);
    // Setting the current index reports a row only when the current row changes. The direct call
    // makes sure that the panel and map follow even when the same row was already current.
    poWyborzeWiersza(wiersz);
}

void TOMXGlowneMapa::poWyborzeWiersza(int wiersz)
{
    if (wiersz >= 0) {
        // Turns a row of the grid's proxy into a row of ListaWierszy, which the rest of the method
        // indexes. A row that cannot be mapped keeps its number.
        const QModelIndex z = m_siatka->proxy()->mapToSource(m_siatka->proxy()->index(wiersz, 0));
        if (z.isValid())
            wiersz = z.row();
    }
    m_dane.WypelnijParametry(wiersz);
    m_modelParametrow->Odswiez();
    m_parametry->fitColumns(TModelParametrowMapy::Wartosc);
    if (wiersz < 0 || wiersz >= int(m_dane.ListaWierszy.size()))
        return;
    // the charts' bottom axis brought to the row, the scroll bar after it
    {
        TVelmoChart *w = m_wykresy[0]->Wykres;
        // The row is passed counted from 1, together with the present range, and the resulting
        // range is applied to the three charts alike.
        const auto [od, do_] = MXGlowneMapa::ZakresDoWiersza(wiersz + 1, w->OsDolna()->min(),
                                                            w->OsDolna()->max());
        if (od != w->OsDolna()->min() || do_ != w->OsDolna()->max()) {
            // With the flag set, the first chart's range handler stays quiet and the two calls
            // after this block do its work once.
            m_pasekUstawiany = true;
            for (TOChartPanel *panel : m_wykresy)
                panel->Wykres->OsDolna()->setRange(od, do_);
            m_pasekUstawiany = false;
        }
        PokazPunktyPaliwa();
        SynchronizujPasek();
    }
    const int pozycja = m_dane.ListaWierszy[std::size_t(wiersz)].PierwszeZdarzenie;
    // during a replay the map follows the replayed vehicle, not the row
    if (m_dane.Opcje.PokazPoz && !m_rys.AnimacjaTrwa)
        WycentrujNaPozycji(pozycja);
}

void TOMXGlowneMapa::WycentrujNaPozycji(int pozycja)
{
    if (pozycja < 0 || pozycja >= int(m_dane.ListaPozycji.size()))
        return;
    const TRekPozycjaMapy &p = m_dane.ListaPozycji[std::size_t(pozycja)];
    // A position that belongs to no track point leaves both the map and the marker alone.
    if (p.PunktTrasy < 0)
        return;
    // Set before drawing, because RysujMape ends in PokazBiezacyPunkt, which places the marker
    // from this index.
    m_dane.BiezacyPunkt = p.PunktTrasy;
    const QPoint q = m_mapa->PunktNaPiksel(m_dane.Dlugosc(p.Zdarzenie), m_dane.Szerokosc(p.Zdarzenie));
    // The map is redrawn around the position only when the test asks for it. Otherwise just the
    // marker moves, which is far cheaper when stepping through rows.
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
        // A place far outside the field hides the marker, since paintEvent draws it only inside.
        m_pole->znacznik = QPoint(-1000, -1000);
    }
    m_pole->update();
}

// --- the map's buttons, menu, search page and the interaction's hooks ---------------------------

namespace {

QToolButton *guzik(QWidget *rodzic, const char *nazwa, const QString &tekst, const QString &podpowiedz,
                   bool zatrzask = false)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setCheckable(zatrzask);
    b->setAutoRaise(false);
    b->setMinimumSize(28, 24);
    return b;
}

// Draws a chart page's reference lines over its plot after the chart has painted; the mouse goes
// through it to the chart.
class TNakladkaWykresu : public QWidget
{
public:
    TNakladkaWykresu(TOMXGlowneMapa &okno, int strona, QWidget *wykres)
        : QWidget(wykres)
        , m_okno(okno)
        , m_strona(strona)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(wykres->rect());
        // As a child the overlay does not follow the chart's size by itself, so it watches the
        // chart for resize events.
        wykres->installEventFilter(this);
        raise();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Resize) {
            setGeometry(static_cast<QWidget *>(o)->rect());
            raise();
        }
        // The events are only observed; false lets the chart handle them as usual.
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        // The cast holds because podlaczInterakcje creates the overlay with a TVelmoChart as its
        // parent.
        auto *w = static_cast<TVelmoChart *>(parentWidget());
        const QRectF pa = w->chart()->plotArea();
        // The plot area is given in the chart's coordinates and passes through the scene to widget
        // pixels, in which the lines are drawn.
        const QRect plot = w->mapFromScene(w->chart()->mapToScene(pa)).boundingRect();
        QPainter p(this);
        m_okno.RysujLinieOdniesienia(m_strona, p, plot);
        m_okno.RysujKursorWiersza(m_strona, p, plot);
    }

private:
    TOMXGlowneMapa &m_okno;
    int m_strona;
};

// The chart slot of each chart page, in the order their controls stand beside the chart.
const std::vector<int> &slotyStrony(int strona)
{
    // Has to agree with kStronaSlotu, which gives the page of each slot: a slot moved here alone
    // would have its controls beside one chart and its series in another.
    static const std::vector<int> s[3] = {{3, 4}, {1, 6, 8}, {2, 5, 7}};
    return s[strona];
}
const char *const kNazwyPol[8] = {"cbRMPSilnika", "cbPredkosc", "cbPaliwo",  "cbTemp",
                                  "cbSygnalKol",  "cbNap",      "cbIlSat",   "cbPomiarTempModulu"};
const char *const kNazwyEtykiet[8] = {"RMPSilnika", "lbPredkosc", "lPaliwo", "lbTemp",
                                      "lbSygnalKol", "lbNap",     "lbIlSat", "lbPomiarTempModulu"};
const char *const kNazwyUpDown[8] = {"UpDown6", "UpDown7",  "UpDown8",  "UpDown12",
                                     "UpDown9", "UpDown10", "UpDown11", "UpDown13"};
const char *const kNazwyAuto[8] = {"Button10", "Button12", "Button14", "Button22",
                                   "Button16", "Button18", "Button20", "Button24"};
const char *const kNazwyC[8] = {"button11", "Button13", "Button15", "Button23",
                                "Button17", "Button19", "Button21", "Button25"};

// The pictures of the map's buttons, drawn here so that they stay sharp at any screen scale:
// 0 the whole track, 1 the zoom rectangle, 2 the vector map, 3 the satellite view.
QIcon ikonaMapy(int rodzaj)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ciemny(40, 60, 90);
    switch (rodzaj) {
    case 0: {
        p.setPen(QPen(ciemny, 1.2));
        for (const QPoint &r : {QPoint(2, 2), QPoint(18, 2), QPoint(2, 18), QPoint(18, 18)}) {
            // Each bracket arm points inwards: the corner at (18, 2) goes 4 to the left and 4
            // down.
            const int dx = r.x() < 10 ? 4 : -4, dy = r.y() < 10 ? 4 : -4;
            p.drawLine(r, r + QPoint(dx, 0));
            p.drawLine(r, r + QPoint(0, dy));
        }
        p.setPen(QPen(QColor(230, 170, 0), 2.2));
        const QPointF trasa[] = {{5, 14}, {8, 8}, {12, 11}, {15, 6}};
        p.drawPolyline(trasa, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QPointF(15, 6), 2, 2);
        break;
    }
    case 1: {
        p.setPen(QPen(ciemny, 1.2, Qt::DashLine));
        p.drawRect(QRectF(2.5, 2.5, 11, 9));
        p.setPen(QPen(ciemny, 1.6));
        p.drawEllipse(QPointF(12, 12), 3.5, 3.5);
        p.drawLine(QPointF(14.5, 14.5), QPointF(18, 18));
        break;
    }
    case 2: {
        const QPointF mapa[] = {{2, 4}, {7, 2}, {13, 4}, {18, 2}, {18, 16}, {13, 18}, {7, 16}, {2, 18}};
        p.setPen(QPen(ciemny, 1));
        p.setBrush(QColor(236, 230, 205));
        p.drawPolygon(mapa, 8);
        p.drawLine(QPointF(7, 2), QPointF(7, 16));
        p.drawLine(QPointF(13, 4), QPointF(13, 18));
        p.setPen(QPen(QColor(210, 80, 60), 1.6));
        p.drawLine(QPointF(3, 12), QPointF(17, 7));
        break;
    }
    default: {
        p.setPen(QPen(ciemny, 1));
        p.setBrush(QColor(70, 110, 170));
        p.drawRect(QRectF(1.5, 7, 6, 4));
        p.drawRect(QRectF(12.5, 7, 6, 4));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(8, 6, 4, 6));
        p.drawLine(QPointF(10, 12), QPointF(10, 15));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so this arc starts at 30 degrees and
        // spans 120.
        p.drawArc(QRectF(6, 13, 8, 6), 30 * 16, 120 * 16);
        break;
    }
    }
    return QIcon(pm);
}

} // namespace

void TOMXGlowneMapa::zbudujGuzikiMapy(QWidget *rodzic)
{
    auto *panel = new QWidget(rodzic);
    panel->setObjectName(QStringLiteral("pGuzikiMapy"));
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(3);
    pLP = guzik(panel, "pLP", QStringLiteral("+"), QStringLiteral("Powiększ"));
    pLM = guzik(panel, "pLM", QStringLiteral("−"), QStringLiteral("Pomniejsz"));
    sbSkala1 = new QSlider(Qt::Vertical, panel);
    sbSkala1->setObjectName(QStringLiteral("sbSkala1"));
    // The same limits to which UstawWidok, FormShow and stanKontrolek clamp the level.
    sbSkala1->setRange(2, 15);
    sbSkala1->setValue(2);
    sbSkala1->setInvertedAppearance(false);
    sbSkala1->setTickPosition(QSlider::TicksRight);
    sbSkala1->setPageStep(1);
    sbSkala1->setMinimumHeight(120);
    sbSkala1->setToolTip(QStringLiteral("Skala mapy"));
    pPow1 = guzik(panel, "pPow1", QStringLiteral("[ ]"), QStringLiteral("Pokaż całą trasę"));
    pPow2 = guzik(panel, "pPow2", QStringLiteral("⬚"), QStringLiteral("Pokaż zaznaczenie"), true);
    pMC = guzik(panel, "pMC", QStringLiteral("M"), QStringLiteral("VuzIvivor"), true);
    pGS = guzik(panel, "pGS", QStringLiteral("S"), QStringLiteral("Widok satelity"), true);
    int rodzaj = 0;
    // The order of this list has to match the picture numbers of ikonaMapy, because the counter
    // runs along with it from 0 to 3.
    for (QToolButton *b : {pPow1, pPow2, pMC, pGS}) {
        b->setIcon(ikonaMapy(rodzaj++));
        b->setIconSize(QSize(20, 20));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    for (QToolButton *b : {pLP, pLM}) {
        QFont f = b->font();
        f.setPointSize(f.pointSize() + 3);
        f.setBold(true);
        b->setFont(f);
    }
    for (QWidget *w : {static_cast<QWidget *>(pLP), static_cast<QWidget *>(sbSkala1),
                       static_cast<QWidget *>(pLM)})
        l->addWidget(w, 0, Qt::AlignHCenter);
    l->addSpacing(8);
    for (QToolButton *b : {pPow1, pPow2})
        l->addWidget(b, 0, Qt::AlignHCenter);
    l->addSpacing(8);
    for (QToolButton *b : {pMC, pGS})
        l->addWidget(b, 0, Qt::AlignHCenter);
    l->addStretch(1);
    // Relies on the parent already having its layout with the map field in it; the panel goes to
    // the right of the map.
    rodzic->layout()->addWidget(panel);

    // A child of the map field, so its position is given in the field's pixels, and the field has
    // to exist before this method runs.
    lObszMysz2 = new QLabel(m_pole);
    lObszMysz2->setObjectName(QStringLiteral("lObszMysz2"));
    lObszMysz2->setStyleSheet(QStringLiteral(
            "background: #fffbe6; border: 1px solid #8a7a40; padding: 1px 4px; color: black;"));
    lObszMysz2->hide();
    // Gives the keyboard focus somewhere to rest: one pixel in size and placed outside the
    // window's visible area, it takes the focus through the fokus callback.
    eBrakFocusaEkran = new QLineEdit(this);
    eBrakFocusaEkran->setObjectName(QStringLiteral("eBrakFocusaEkran"));
    eBrakFocusaEkran->setFixedSize(1, 1);
    eBrakFocusaEkran->move(-10, -10);
}

// Builds the row of controls for each slot of a chart page and stores them at index slot - 1,
// where WypelnijSerie and the other slot methods look for them.
QWidget *TOMXGlowneMapa::zbudujSlotyStrony(int strona, QWidget *rodzic)
{
    auto *panel = new QWidget(rodzic);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(4);
    for (int slot : slotyStrony(strona)) {
        const std::size_t i = std::size_t(slot - 1);
        auto *wiersz = new QHBoxLayout;
        wiersz->setSpacing(2);
        m_pola[i] = new QCheckBox(panel);
        m_pola[i]->setObjectName(QString::fromLatin1(kNazwyPol[i]));
        m_etykiety[i] = new QLabel(panel);
        m_etykiety[i]->setObjectName(QString::fromLatin1(kNazwyEtykiet[i]));
        m_etykiety[i]->setMinimumWidth(130);
        m_etykiety[i]->setText(m_dane.EtykietaSlotu(slot));
        auto *gora = guzik(panel, "", QStringLiteral("▲"), QStringLiteral("Skala x10"));
        auto *dol = guzik(panel, "", QStringLiteral("▼"), QStringLiteral("Skala /10"));
        gora->setObjectName(QString::fromLatin1(kNazwyUpDown[i]) + QStringLiteral("_gora"));
        dol->setObjectName(QString::fromLatin1(kNazwyUpDown[i]) + QStringLiteral("_dol"));
        for (QToolButton *b : {gora, dol})
            b->setMinimumSize(16, 20);
        m_autoSkala[i] = guzik(panel, kNazwyAuto[i], QStringLiteral("<>"),
                               QStringLiteral("Automatyczna skala"));
        m_przyciskiC[i] = guzik(panel, kNazwyC[i], QStringLiteral("C"),
                                QStringLiteral("Linie odniesienia"), true);
        wiersz->addWidget(m_pola[i]);
        wiersz->addWidget(m_etykiety[i], 1);
        wiersz->addWidget(gora);
        wiersz->addWidget(dol);
        wiersz->addWidget(m_autoSkala[i]);
        wiersz->addWidget(m_przyciskiC[i]);
        l->addLayout(wiersz);
        // Responds to the user's click, not to WypelnijSerie setting the box. The choice is
        // written to the options in their own order and to the telemetry colours by slot; then the
        // series is filled or emptied.
        connect(m_pola[i], &QCheckBox::clicked, this, [this, slot](bool on) {
            for (int k = 0; k < 8; ++k)
                if (kSlotPola[k] == slot)
                    m_dane.Opcje.Wykresy[std::size_t(k)] = on;
            m_dane.KoloryTelemetrii.Widoczne[std::size_t(slot - 1)] = on;
            WypelnijSerie(slot);
        });
        connect(gora, &QToolButton::clicked, this, [this, slot] { UpDownClick(slot, 1); });
        connect(dol, &QToolButton::clicked, this, [this, slot] { UpDownClick(slot, -1); });
        // channel 7's button has no action
        if (slot != 7)
            connect(m_autoSkala[i], &QToolButton::clicked, this, [this, slot] { AutoSkalaClick(slot); });
        // Uses the toggled signal, so PrzyciskCClick blocks it when that method sets the button
        // itself.
        connect(m_przyciskiC[i], &QToolButton::toggled, this,
                [this, slot](bool on) { PrzyciskCClick(slot, on); });
    }
    l->addStretch(1);
    return panel;
}

QWidget *TOMXGlowneMapa::zbudujLokalizacje(QWidget *rodzic)
{
    auto *strona = new QWidget(rodzic);
    strona->setObjectName(QStringLiteral("TabSheetLokalizacja"));
    auto *g = new QGridLayout(strona);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    sbOdl = guzik(strona, "sbOdl", QStringLiteral("Wyznacz odległość"), QStringLiteral("Wyznacz odległość"), true);
    sbOdl->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The constructor builds this page before the interaction object exists, hence the test and
    // the fallback text. stanKontrolek puts the object's own text in later.
    lOdl = new QLabel(m_interakcja ? m_interakcja->TekstOdl : QStringLiteral("Odległość"), strona);
    lOdl->setObjectName(QStringLiteral("lOdl"));
    QFont f = lOdl->font();
    f.setBold(true);
    lOdl->setFont(f);
    lOdl->setMinimumWidth(120);
    eSzukLatNS1 = new QLineEdit(QStringLiteral("52.244"), strona);
    eSzukLatNS1->setObjectName(QStringLiteral("eSzukLatNS1"));
    eSzukLonEW1 = new QLineEdit(QStringLiteral("21.046"), strona);
    eSzukLonEW1->setObjectName(QStringLiteral("eSzukLonEW1"));
    sbWyszWsp1 = new QPushButton(QStringLiteral("Pokaż"), strona);
    sbWyszWsp1->setObjectName(QStringLiteral("sbWyszWsp1"));
    sbWyszWsp1->setToolTip(QStringLiteral("Pokaż miejsce o podanych współrzędnych"));
    Button7 = new QPushButton(QStringLiteral("Szukaj adresu"), strona);
    Button7->setObjectName(QStringLiteral("Button7"));
    gpsLat = new QLineEdit(QStringLiteral("5221.2318"), strona);
    gpsLat->setObjectName(QStringLiteral("gpsLat"));
    gpsLon = new QLineEdit(QStringLiteral("1704.2028"), strona);
    gpsLon->setObjectName(QStringLiteral("gpsLon"));
    Button8 = new QPushButton(QStringLiteral("GPS^"), strona);
    Button8->setObjectName(QStringLiteral("Button8"));
    Button8->setToolTip(QStringLiteral("Konwersja współrzędnych z GPS"));
    for (QLineEdit *e : {eSzukLatNS1, eSzukLonEW1, gpsLat, gpsLon})
        e->setMaximumWidth(120);
    g->addWidget(sbOdl, 0, 0);
    g->addWidget(lOdl, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Szerokość:"), strona), 1, 0);
    g->addWidget(eSzukLatNS1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Długość:"), strona), 1, 2);
    g->addWidget(eSzukLonEW1, 1, 3);
    g->addWidget(sbWyszWsp1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("GPS szer.:"), strona), 2, 0);
    g->addWidget(gpsLat, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("GPS dł.:"), strona), 2, 2);
    g->addWidget(gpsLon, 2, 3);
    g->addWidget(Button8, 2, 4);
    g->addWidget(Button7, 3, 0);
    g->setColumnStretch(5, 1);
    g->setRowStretch(4, 1);
    return strona;
}

// Called after the interaction object has been created, because the menu's actions are connected
// directly to it. The menu is opened by that object through the menu callback.
void TOMXGlowneMapa::zbudujMenu()
{
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction *a = PopupMenu2->addAction(QStringLiteral("Twórz obszar"));
    a->setObjectName(QStringLiteral("wrzobszar1"));
    connect(a, &QAction::triggered, m_interakcja, &TOMXGlowneMapaInterakcja::wrzobszar1Click);
    a = PopupMenu2->addAction(QStringLiteral("Twórz obszar wielokątny"));
    a->setObjectName(QStringLiteral("wrzobszarwieloktny1"));
    connect(a, &QAction::triggered, m_interakcja, &TOMXGlowneMapaInterakcja::wrzobszarwieloktny1Click);
    PopupMenu2->addSeparator();
    a = PopupMenu2->addAction(QStringLiteral("Kopiuj współrzędne"));
    a->setObjectName(QStringLiteral("Kopiujwsprzdne1"));
    connect(a, &QAction::triggered, m_interakcja, &TOMXGlowneMapaInterakcja::Kopiujwsprzdne1Click);
    a = PopupMenu2->addAction(QStringLiteral("Odśwież mapę"));
    a->setObjectName(QStringLiteral("Odwiemap1"));
    connect(a, &QAction::triggered, m_interakcja, &TOMXGlowneMapaInterakcja::Odwiemap1Click);
}

// Gives the interaction object its way back into the window as a set of callbacks and then
// connects the controls to it. It ends with stanKontrolek, so the controls show the object's state
// from the start.
void TOMXGlowneMapa::podlaczInterakcje()
{
    TOMXGlowneMapaInterakcja::Okno o;
    o.rysujMape = [this](bool nowa) { RysujMape(nowa); };
    // Paints immediately instead of queueing an update, so the field follows without waiting for
    // the event loop.
    o.odswiezPole = [this] { m_pole->repaint(); };
    o.stanKontrolek = [this] { stanKontrolek(); };
    o.widoczne = [this] { return isVisible(); };
    o.menu = [this] {
        ++m_otwarciaMenu;
        PopupMenu2->popup(QCursor::pos());
    };
    o.kursorWPolu = [this] {
        const QPoint c = m_pole->mapFromGlobal(QCursor::pos());
        // Leaves out a border of 10 pixels, so a pointer at the field's edge counts as outside.
        return m_pole->rect().adjusted(10, 10, -10, -10).contains(c);
    };
    o.nowyRozmiar = [this] {
        // Fits the bitmap to the field as the resize handler does, but leaves the drawing to the
        // caller.
        if (m_pole->width() > 10 && m_bitmapa.size() != m_pole->size()) {
            m_bitmapa = QImage(m_pole->size(), QImage::Format_RGB32);
            m_bitmapa.fill(Qt::white);
        }
    };
    o.licznikIkon = [] { return OZarzadzanieIkonami ? OZarzadzanieIkonami->Baza.LicznikZmian() : 0; };
    o.odswiezSiatke = [this] { m_siatka->table()->viewport()->update(); };
    o.autopozycja = [this] {
        const QModelIndex i = m_siatka->table()->currentIndex();
        if (i.isValid())
            poWyborzeWiersza(i.row());
    };
    o.migniecie = [this](bool faza) {
        const int i = m_dane.BiezacyPunkt;
        // In the dark phase, or without a current track point, the marker is put out of sight; in
        // the other phase its place is computed anew from the coordinates.
        if (!faza || i < 0 || i >= int(m_dane.ListaPunktowTrasy.size())) {
            m_pole->znacznik = QPoint(-1000, -1000);
        } else {
            const std::int32_t e = m_dane.ListaPunktowTrasy[std::size_t(i)].PierwszeZdarzenie;
            m_pole->znacznik = m_mapa->PunktNaPiksel(m_dane.Dlugosc(e), m_dane.Szerokosc(e));
        }
        // only the marker's surroundings are painted again
        const QPoint z = m_pole->znacznik.x() == -1000 ? QPoint() : m_pole->znacznik;
        m_pole->update(QRect(z - QPoint(20, 20), QSize(40, 40)));
    };
    o.wybierzPunkt = [this](int punkt) {
        // the first row whose time is not before the point's first event
        const TDateTime t = m_dane.ListaPunktowTrasy[std::size_t(punkt)].PierwszyCzas;
        // Searches from the first row, relying on rows in order of time. If all rows lie before
        // the point, the selection stays as it is.
        for (std::size_t r = 0; r < m_dane.ListaWierszy.size(); ++r)
            if (m_dane.ListaWierszy[r].Czas >= t) {
                WybierzWiersz(int(r));
                break;
            }
    };
    o.wyczyscPokazPoz = [this] { cbPokazPoz->setChecked(false); };
    o.odnowObszary = [this] { odnowObszary(); };
    o.adresPodMysza = [this](QPoint p) {
        lAdresMysz->setText(m_rys.AdresPodMysza(p));
    };
    o.nazwaObszaru = [this](const std::optional<QString> &n, QPoint p) {
        // An empty value leaves the label as it is; hiding it has a callback of its own.
        if (!n)
            return;
        lObszMysz2->setText(*n);
        // The label takes the size of its new text first, because its rectangle is computed from
        // that size.
        lObszMysz2->adjustSize();
        lObszMysz2->setGeometry(TOMXGlowneMapaRysowanie::ProstokatEtykiety(p, lObszMysz2->size()));
        lObszMysz2->show();
    };
    o.ukryjNazweObszaru = [this] { lObszMysz2->hide(); };
    o.fokus = [this] {
        // The focus is taken only while this window is active, so moving the mouse over the map
        // does not disturb another window.
        if (QApplication::focusWidget() != eBrakFocusaEkran && isActiveWindow())
            eBrakFocusaEkran->setFocus();
    };
    // Hands out the pointer afresh at each call, because odnowObszary replaces the object.
    o.obszary = [this]() -> const TOObsl_Obszary * { return m_obszary; };
    m_interakcja->okno = std::move(o);

    connect(pLM, &QToolButton::clicked, m_interakcja, &TOMXGlowneMapaInterakcja::pLMClick);
    connect(pLP, &QToolButton::clicked, m_interakcja, [this] {
        m_interakcja->PunktKotwicy = QPoint(-100, 0);
        m_interakcja->pLPClick();
    });
    connect(sbSkala1, &QSlider::valueChanged, m_interakcja, &TOMXGlowneMapaInterakcja::sbSkala1Change);
    connect(pPow1, &QToolButton::clicked, m_interakcja, &TOMXGlowneMapaInterakcja::pPow1Click);
    connect(pPow2, &QToolButton::clicked, m_interakcja, &TOMXGlowneMapaInterakcja::pPow2Click);
    connect(pMC, &QToolButton::clicked, m_interakcja, &TOMXGlowneMapaInterakcja::pMCClick);
    connect(pGS, &QToolButton::clicked, m_interakcja, &TOMXGlowneMapaInterakcja::pGSClick);
    connect(sbOdl, &QToolButton::clicked, m_interakcja, &TOMXGlowneMapaInterakcja::sbOdlClick);
    connect(sbWyszWsp1, &QPushButton::clicked, this, [this] {
        m_interakcja->sbWyszWsp1Click(eSzukLatNS1->text(), eSzukLonEW1->text());
    });
    connect(Button7, &QPushButton::clicked, m_interakcja, &TOMXGlowneMapaInterakcja::Button7Click);
    connect(Button8, &QPushButton::clicked, this, [this] {
        const auto w = TOMXGlowneMapaInterakcja::Button8Click(gpsLat->text(), gpsLon->text());
        eSzukLatNS1->setText(w.first);
        eSzukLonEW1->setText(w.second);
    });
    // The signal comes from actions on the bar, before the bar has taken over the new position as
    // its value. The zero timer lets it finish, and the charts are then moved to the slider's
    // position.
    connect(sb1, &QScrollBar::actionTriggered, this, [this](int akcja) {
        if (akcja != QAbstractSlider::SliderNoAction)
            QTimer::singleShot(0, this, [this] { sb1Scroll(sb1->sliderPosition()); });
    });
    // the fuel chart's zoom switches the area lines and moves the scroll bar
    connect(m_wykresy[0]->Wykres->OsDolna(), &QValueAxis::rangeChanged, this, [this] {
        // A clear flag means that the range was changed in the chart itself, as by zooming, so the
        // bar has to follow.
        if (!m_pasekUstawiany) {
            PokazPunktyPaliwa();
            SynchronizujPasek();
        }
    });
    for (int i = 0; i < 3; ++i) {
        TVelmoChart *w = m_wykresy[std::size_t(i)]->Wykres;
        QWidget *n = new TNakladkaWykresu(*this, i, w);
        m_nakladki[std::size_t(i)] = n;
        // The overlay is a separate widget and would keep its old lines when the plot area or an
        // axis changes, so each of the three signals repaints it.
        connect(w->chart(), &QChart::plotAreaChanged, n, [n] { n->update(); });
        connect(w->OsLewa(), &QValueAxis::rangeChanged, n, [n] { n->update(); });
        connect(w->OsDolna(), &QValueAxis::rangeChanged, n, [n] { n->update(); });
        // Mouse presses on a chart view arrive at its viewport, so the filter is installed there
        // and not on the chart.
        w->viewport()->installEventFilter(this);
    }
    stanKontrolek();
}

// Copies the interaction object's state into the buttons, slider, label and cursor. The checkable
// buttons flip by themselves when clicked, so the real state is set again here.
void TOMXGlowneMapa::stanKontrolek()
{
    const TOMXGlowneMapaInterakcja &i = *m_interakcja;
    pLM->setEnabled(i.ZoomWlaczony);
    pLP->setEnabled(i.ZoomWlaczony);
    sbSkala1->setEnabled(i.SkalaWlaczona);
    {
        const QSignalBlocker b(sbSkala1); // moved by code: no change event
        sbSkala1->setValue(std::clamp(i.PozycjaSkali, 2, 15));
    }
    pPow2->setChecked(i.Pow2);
    sbOdl->setChecked(i.Odl);
    lOdl->setText(i.TekstOdl);
    // Without the main object the mode counts as 2, which presses pMC; 3 presses pGS, and another
    // value releases both.
    const int zrodlo = oglowny ? oglowny->OpcjeZaaw.TrybMapyWektorowej() : 2;
    pMC->setChecked(zrodlo == 2);
    pGS->setChecked(zrodlo == 3);
    Button7->setEnabled(TOMXGlowneMapaInterakcja::SzukanieAdresuDostepne());
    m_pole->setCursor(i.KursorKrzyz ? Qt::CrossCursor : Qt::OpenHandCursor);
}

void TOMXGlowneMapa::odnowObszary()
{
    // Pointers to the old areas object end here. The interaction asks for the current one through
    // its callback, and BitBtn1Click hands it to the options dialog again before opening it.
    delete m_obszary;
    m_obszary = new TOObsl_Obszary(this);
    m_obszary->WczytajObszary(false);
    // Draws the areas onto the map already in the bitmap, without redrawing the map, provided that
    // one of the two area options is on and the level allows it.
    if ((m_dane.Opcje.Obszary || m_dane.Opcje.ObszaryS) && m_rys.CzyObszaryWSkali(m_rys.Poziom)) {
        m_obszary->RysujObszary(*m_mapa, -1, m_dane.Opcje.Obszary, m_dane.Opcje.ObszaryS,
                                m_dane.Opcje.NazwyObs, false);
        m_pole->update();
    }
}

bool TOMXGlowneMapa::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 3; ++i) {
            TVelmoChart *w = m_wykresy[std::size_t(i)]->Wykres;
            if (o == w->viewport()) {
                const QPoint p = w->viewport()->mapTo(w, static_cast<QMouseEvent *>(e)->position().toPoint());
                // Only the height is passed on, since a click sets a value on the left axis. The
                // event is not consumed, so the chart still gets the press for its own use.
                KlikniecieWykresu(i, p.y());
                break;
            }
        }
    return QWidget::eventFilter(o, e);
}

// --- chart slots -----------------------------------------------------------------------------------

QRect TOMXGlowneMapa::obszarWykresu(int strona) const
{
    TVelmoChart *w = m_wykresy[std::size_t(strona)]->Wykres;
    // Mapping from the scene gives a polygon, of which the enclosing rectangle is taken.
    return w->mapFromScene(w->chart()->mapToScene(w->chart()->plotArea())).boundingRect();
}

// Changes the slot's exponent by one step, shows the label text that comes back and fills the
// points again with the new factor. The left axis keeps its range until it is scaled again.
void TOMXGlowneMapa::UpDownClick(int slot, int krok)
{
    m_etykiety[std::size_t(slot - 1)]->setText(m_dane.ZmienWykladnik(slot, krok));
    WypelnijSerie(slot);
}

void TOMXGlowneMapa::AutoSkalaClick(int slot)
{
    SkalujOsWykresu(slot);
}

void TOMXGlowneMapa::PrzyciskCClick(int slot, bool wcisniety)
{
    m_dane.PrzyciskiC[std::size_t(slot - 1)] = wcisniety;
    // When code calls this method, the button is brought into line with its signal blocked, so the
    // toggled handler does not call back into here.
    if (m_przyciskiC[std::size_t(slot - 1)]->isChecked() != wcisniety) {
        const QSignalBlocker b(m_przyciskiC[std::size_t(slot - 1)]);
        m_przyciskiC[std::size_t(slot - 1)]->setChecked(wcisniety);
    }
    m_nakladki[std::size_t(kStronaSlotu[slot - 1])]->update();
}

// Sets a reference value from a click on a chart, for the slot whose C button is pressed. On page
// 1 slot 1 goes before slot 6 when both are pressed; on the first page, or with no matching
// button, the click has no effect.
void TOMXGlowneMapa::KlikniecieWykresu(int strona, int y)
{
    TVelmoChart *w = m_wykresy[std::size_t(strona)]->Wykres;
    const QRect plot = obszarWykresu(strona);
    const double v = MXGlowneMapa::WartoscWPikselu(y, w->OsLewa()->min(), w->OsLewa()->max(),
                                                  plot.top(), plot.bottom());
    TOMXGlowneMapaDane &d = m_dane;
    if (strona == 1 && d.PrzyciskiC[0]) {
        // the engine-speed values are not taken from the click: put in order, 100 apart
        d.OdniesienieObrotowUstawione = true;
        // Values 900, 850 and 1000 become 900, 1000 and 1100, since the second correction sees the
        // result of the first. Values already rising, such as 900, 950 and 1200, stay as they are.
        if (d.OdniesienieObrotow[1] <= d.OdniesienieObrotow[0])
            d.OdniesienieObrotow[1] = d.OdniesienieObrotow[0] + 100;
        if (d.OdniesienieObrotow[2] <= d.OdniesienieObrotow[1])
            d.OdniesienieObrotow[2] = d.OdniesienieObrotow[1] + 100;
    } else if (strona == 1 && d.PrzyciskiC[5]) {
        d.OdniesienieNapiecia = v;
    } else if (strona == 2 && d.PrzyciskiC[1]) {
        // The speed reference is a whole number, so the axis value is rounded to the nearest one.
        d.OdniesieniePredkosci = std::int32_t(std::lround(v));
    } else {
        return;
    }
    m_nakladki[std::size_t(strona)]->update();
}

void TOMXGlowneMapa::RysujLinieOdniesienia(int strona, QPainter &p, const QRect &plot)
{
    // A chart that has not been laid out yet has an empty plot area and nothing to draw on.
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    TVelmoChart *w = m_wykresy[std::size_t(strona)]->Wykres;
    const double min = w->OsLewa()->min(), max = w->OsLewa()->max();
    // the fuel series' area lines in the colours of its points, when zoomed in
    if (strona == 0 && m_liniePaliwa && slotWidoczny(m_dane, 3)) {
        const double xmin = w->OsDolna()->min(), xmax = w->OsDolna()->max();
        const std::vector<double> paliwo = m_dane.PaliwoSerii();
        const double czynnik = m_dane.CzynnikSerii(3);
        // Protects the division by the axis range below.
        if (xmax > xmin) {
            // Limits the work to the visible rows, widened to whole ones and cut to the list: a
            // range from 10.4 to 20.2 gives rows 10 to 21.
            const int od = std::max(0, int(std::floor(xmin))), doW = std::min(int(paliwo.size()) - 1, int(std::ceil(xmax)));
            for (int r = od; r <= doW; ++r) {
                // With rows 10 to 20 across 500 pixels, row 12 stands 100 pixels from the left
                // edge.
                const int x = plot.left() + int(std::lround((r - xmin) * plot.width() / (xmax - xmin)));
                const int y = MXGlowneMapa::YLiniiOdniesienia(paliwo[std::size_t(r)] * czynnik, min,
                                                              max, plot.top(), plot.bottom());
                p.setPen(QPen(qkolor(m_dane.KolorPunktuPaliwa(std::size_t(r))), 2));
                // The line runs from the value down to the bottom of the plot; clamping keeps a
                // value beyond the axis range inside the plot.
                p.drawLine(x, std::clamp(y, plot.top(), plot.bottom()), x, plot.bottom());
            }
        }
    }
    QFont f = p.font();
    f.setPointSize(8);
    p.setFont(f);
    for (const auto &[v, kolor] : m_dane.LinieOdniesienia(strona)) {
        const int y = MXGlowneMapa::YLiniiOdniesienia(v, min, max, plot.top(), plot.bottom());
        p.setPen(QPen(qkolor(kolor), 1));
        p.setBrush(Qt::NoBrush);
        p.drawLine(plot.left(), y, plot.right(), y);
        // drawText wants the baseline, so adding the ascent puts the top of the text 12 pixels
        // above the line. Four significant digits are shown: 13.826 becomes 13.83.
        p.drawText(plot.left() + 10, y - 12 + p.fontMetrics().ascent(), QString::number(v, 'g', 4));
    }
}

void TOMXGlowneMapa::PokazPunktyPaliwa()
{
    TVelmoChart *w = m_wykresy[0]->Wykres;
    const bool l = MXGlowneMapa::LiniePaliwaWidoczne(w->OsDolna()->min(), w->OsDolna()->max(),
                                                     obszarWykresu(0).width());
    // Runs on every range change, so the overlay is repainted from here only when the lines appear
    // or disappear.
    if (l != m_liniePaliwa) {
        m_liniePaliwa = l;
        m_nakladki[0]->update();
    }
}

void TOMXGlowneMapa::SynchronizujPasek()
{
    TVelmoChart *w = m_wykresy[0]->Wykres;
    const MXGlowneMapa::TPasekWykresow p = MXGlowneMapa::SynchronizujPasek(
            int(m_dane.ListaWierszy.size()), w->OsDolna()->min(), w->OsDolna()->max());
    // Without the block, moving the bar from code would report a new value. The range is set
    // before the value, because the bar cuts a value to its present range.
    const QSignalBlocker b(sb1);
    sb1->setRange(0, p.maks);
    // Keeps a page step of at least one row, so paging still moves the bar when the charts show
    // less than that.
    sb1->setPageStep(std::max(1, p.strona));
    sb1->setValue(p.pozycja);
}

// Works in the opposite direction to SynchronizujPasek: the bar's position sets the bottom axis of
// the three charts. The bar already stands where the user put it, so it is not synchronized again;
// only the fuel lines are checked for the new range.
void TOMXGlowneMapa::sb1Scroll(int pozycja)
{
    TVelmoChart *w = m_wykresy[0]->Wykres;
    const auto [od, do_] = MXGlowneMapa::ZakresPaska(pozycja, w->OsDolna()->min(), w->OsDolna()->max());
    m_pasekUstawiany = true;
    for (TOChartPanel *panel : m_wykresy)
        panel->Wykres->OsDolna()->setRange(od, do_);
    m_pasekUstawiany = false;
    PokazPunktyPaliwa();
}
