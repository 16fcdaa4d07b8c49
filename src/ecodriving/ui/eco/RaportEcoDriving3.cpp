/*
 * Runs the "Ecodriving" report window, with its summary, details and ranking pages, over the
 * report data in m_dane. "Wyznacz" checks the options, rebuilds the rows and queues a request for
 * sums; when it is done, PoPobraniuSum computes the results and fills the pages. The widgets show
 * what m_dane holds, and some of them keep pointers into it, so they are detached or rebuilt when
 * results are cleared. m_dane.Zajety and the disabled "Wyznacz" button keep a second run, or a
 * click on a row, from cutting into one in progress.
 */
#include "ecodriving/ui/eco/RaportEcoDriving3.h"

#include "core/DateTime.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/RoboczeKontrolki.h"
#include "ecodriving/eco/PodsumowanieEco.h"
#include "ecodriving/eco/ZrodloRankinguEco.h"
#include "ecodriving/ui/eco/EV_EcoDriv3_Opcje.h"
#include "ecodriving/ui/eco/WykresEco.h"
#include "events/EventyToLocalCache.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/PamiecZmiennych.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/MainWindowHooks.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

// The single report window, or null. The factory at the end of this file creates it at the first
// request, and the destructor sets it back to null, so that a later request makes a new one.
TOEV_RaportEcoDriving3 *OEV_RaportEcoDriving3 = nullptr;

namespace {

QToolButton *przyciskEco(QWidget *parent, int x, const QString &hint, const QString &tekst)
{
    auto *b = new QToolButton(parent);
    b->setGeometry(x, 2, 25, 25);
    b->setToolTip(hint);
    b->setText(tekst);
    b->setAutoRaise(false);
    return b;
}

// Both row lists share this layout. The three number columns have fixed widths, 46 + 46 + 36 = 128
// pixels, and the name column takes the rest; stretching of the last section is turned off, or
// "M." would take part of that space.
QTreeWidget *listaWierszyEco(QWidget *parent)
{
    auto *l = new QTreeWidget(parent);
    l->setColumnCount(4);
    l->setHeaderLabels({QStringLiteral("Pojazd"), QStringLiteral("Dane"), QStringLiteral("Oc."),
                        QStringLiteral("M.")});
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAlternatingRowColors(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->header()->setStretchLastSection(false);
    l->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) {
        l->header()->setSectionResizeMode(c, QHeaderView::Fixed);
        l->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    l->header()->resizeSection(1, 46);
    l->header()->resizeSection(2, 46);
    l->header()->resizeSection(3, 36);
    return l;
}

} // namespace

// The controls come first, because FormCreate fills the dates, the ranking and the options using
// them. The picker, the queue and the message are stored as function members, so callers can
// replace them without touching the run itself.
TOEV_RaportEcoDriving3::TOEV_RaportEcoDriving3(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Ecodriving"));
    setObjectName(QStringLiteral("TOEV_RaportEcoDriving3"));
    resize(1738, 925);
    utworzKontrolki();
    WybierzPojazdy = velmo::wybierzPojazdyWspolne;
    KolejkujSumy = [](const TZadanieSumEco &z, std::function<void()> gotowe) {
        // With a queue, the callback is handed over and runs when the queue calls it. Without one
        // it runs at once, inside bSzybkoClick, so the code there must be ready for the results
        // before it calls KolejkujSumy.
        if (OEventyToLocalCache)
            OEventyToLocalCache->DodajZadanieSum(z.Calkowite, z.Grupowe, z.Pojazdy, z.DzienOd,
                                                 z.DzienDo, 0, 0, 0, z.Przelicz, std::move(gotowe),
                                                 z.Opis, z.Kolejka);
        else
            gotowe(); // no download queue: the cache as it is
    };
    Komunikat = [](const QString &tekst, const QString &tytul) { Robocze::Komunikat(tekst, tytul); };
    FormCreate();
    polaczAnalize();
    polaczNawigacje();
    velmo::mainWindowHooks().ecoDrivingBecameActive = [this] { OdswiezZaChwile(); };
}

TOEV_RaportEcoDriving3::~TOEV_RaportEcoDriving3()
{
    // The hook holds a plain pointer to this window, so it has to be emptied before the window
    // goes.
    velmo::mainWindowHooks().ecoDrivingBecameActive = nullptr;
    // the grid's model goes before the rows it points into
    ZrodloRankingu->UstawWiersze({});
    WyczyscWyniki(false);
    if (OEV_RaportEcoDriving3 == this)
        OEV_RaportEcoDriving3 = nullptr;
}

void TOEV_RaportEcoDriving3::utworzKontrolki()
{
    // This field acts as a button: it is read-only, and the event filter turns a mouse release on
    // it into ePojazdClick.
    ePojazd = new QLineEdit(this);
    ePojazd->setReadOnly(true);
    QFont f = ePojazd->font();
    f.setBold(true);
    ePojazd->setFont(f);
    ePojazd->setText(QStringLiteral("Wybierz pojazdy"));
    ePojazd->setGeometry(0, 3, 256, 24);
    ePojazd->setCursor(Qt::PointingHandCursor);
    ePojazd->installEventFilter(this);

    eOdD = new TWprowadzDate(this);
    eOdD->setGeometry(260, 2, 86, 25);
    eDoD = new TWprowadzDate(this);
    eDoD->setGeometry(350, 2, 86, 25);

    Button1 = przyciskEco(this, 445, QStringLiteral("Opcje"), QStringLiteral("⚙"));
    BitBtn1 = przyciskEco(this, 470, QStringLiteral("Wybierz analizowane parametry"),
                          QStringLiteral("#"));
    BitBtn2 = przyciskEco(this, 500, QStringLiteral("Eksport do PDF"), QStringLiteral("P"));
    BitBtn3 = przyciskEco(this, 525, QStringLiteral("Eksport do Excel (CSV)"), QStringLiteral("X"));
    BitBtn4 = przyciskEco(this, 550, QStringLiteral("Wydruk bezpośredni"), QStringLiteral("W"));
    // the choice of parameters and the outputs come with their own commands
    for (QToolButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setEnabled(false);
    connect(Button1, &QToolButton::clicked, this, [this] { Button1Click(); });
    // --- the PDF outputs
    BitBtn2->setEnabled(true);
    connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
    BitBtn4->setEnabled(true);
    connect(BitBtn4, &QToolButton::clicked, this, [this] { BitBtn4Click(); });
    // --- end of the PDF outputs

    cbKierowcy = new QCheckBox(QStringLiteral("Analizuj kierowców"), this);
    cbKierowcy->move(635, 5);
    cbKierowcy->adjustSize();
    cbPrzelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    cbPrzelicz->setToolTip(QStringLiteral("Wymusza przeliczenie metadanych na serwerze"));
    cbPrzelicz->adjustSize();
    bSzybko = new QPushButton(QStringLiteral("Wyznacz"), this);
    bSzybko->setToolTip(QStringLiteral("Tryb szybkiego pobrania danych z serwera"));
    bSzybko->resize(70, 25);
    connect(bSzybko, &QPushButton::clicked, this, [this] { bSzybkoClick(); });
    BitBtn3->setEnabled(true); // the CSV export has its command
    connect(BitBtn3, &QToolButton::clicked, this, [this] { BitBtn3Click(); });

    pg1 = new QTabWidget(this);
    pg1->move(0, 30);
    auto strona = [&](const QString &tytul) {
        auto *w = new QWidget;
        pg1->addTab(w, tytul);
        return w;
    };
    QWidget *pPods = strona(QStringLiteral("Podsumowanie"));
    QWidget *pSzcz = strona(QStringLiteral("Szczegóły"));
    QWidget *pRank = strona(QStringLiteral("Ranking"));

    // The scroll area does not resize its page, so 1500 x 800 is only a starting size.
    // UlozPodsumowanie and PokazSekcje later set the size from the content.
    auto obszar = [](QWidget *parent) {
        auto *s = new QScrollArea(parent);
        s->setFrameShape(QFrame::StyledPanel);
        s->setBackgroundRole(QPalette::Base);
        s->move(0, 0);
        auto *w = new QWidget;
        w->resize(1500, 800);
        s->setWidget(w);
        return s;
    };
    sbPods = obszar(pPods);
    sb1 = obszar(pSzcz);
    utworzPodsumowanie();
    // the wheel over the details page moves it by 70 pixels before the default handling
    sb1->viewport()->installEventFilter(this);

    // Creates the search field and its two arrow buttons without a position; FormResize places
    // them above the row list.
    auto szukaj = [](QWidget *parent, QLineEdit *&e, QToolButton *&g, QToolButton *&d) {
        e = new QLineEdit(parent);
        e->setPlaceholderText(QStringLiteral("Szukaj"));
        e->resize(215, 22);
        g = new QToolButton(parent);
        g->setArrowType(Qt::UpArrow);
        g->resize(22, 22);
        d = new QToolButton(parent);
        d->setArrowType(Qt::DownArrow);
        d->resize(22, 22);
    };
    szukaj(pPods, eWyszPods, bWyszGPods, bWyszDPods);
    szukaj(pSzcz, eWysz, bWyszG, bWyszD);
    lbPojPods = listaWierszyEco(pPods);
    lbPoj = listaWierszyEco(pSzcz);
    // The signal also fires when code changes the selection, not just on a click. PoPobraniuSum
    // uses this to show the first row, and ZaznaczNaLiscie blocks it.
    connect(lbPoj, &QTreeWidget::itemSelectionChanged, this, [this] { lbPojClick(); });

    eRanking = new velmo::ReportGridView(pRank);
    ZrodloRankingu = new TDXGridDataSource_RekWybPojazd(this);
    eRanking->setModel(ZrodloRankingu);
    eRanking->setFooterEnabled(false);
    eRanking->applyLayout();
    auto *lay = new QVBoxLayout(pRank);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(eRanking);

    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    polaczPolecenia();
}

// --- the "Podsumowanie" page
void TOEV_RaportEcoDriving3::utworzPodsumowanie()
{
    QWidget *strona = sbPods->widget();
    auto obraz = [&](const char *nazwa) {
        auto *l = new QLabel(strona);
        l->setObjectName(QString::fromLatin1(nazwa));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    ImPods1 = obraz("ImPods1");
    ImPodsWykr = obraz("ImPodsWykr");
    ImPods2 = obraz("ImPods2");
    ImPodsPoj = obraz("ImPodsPoj");
    // a click on a name of the best or worst three goes to that row
    for (QLabel *l : {ImPods1, ImPods2}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    chPods = new WykresEco(strona);
    chPods->setObjectName(QStringLiteral("chPods"));
    chIlPkt = new WykresEco(strona);
    chIlPkt->setObjectName(QStringLiteral("chIlPkt"));
    chPods->Pokaz(m_dane.chPods);
    chIlPkt->Pokaz(m_dane.chIlPkt);
}

// Places the pictures and charts from the fixed rectangles of PodsumowanieEco. Since the placing
// resets the pictures, it ends with PokazPodsumowanie, which puts the drawn images back.
void TOEV_RaportEcoDriving3::UlozPodsumowanie()
{
    using namespace PodsumowanieEco;
    const struct
    {
        QLabel *obraz;
        QRect miejsce;
    } obrazy[] = {{ImPods1, kImPods1},
                  {ImPodsWykr, kImPodsWykr},
                  {ImPods2, kImPods2},
                  {ImPodsPoj, kImPodsPoj}};
    for (const auto &o : obrazy) {
        Robocze::UstawRozmiarObrazu(o.obraz, o.miejsce.width(), o.miejsce.height());
        o.obraz->move(o.miejsce.topLeft());
    }
    chPods->setGeometry(kChPods);
    chIlPkt->setGeometry(kChIlPkt);
    // the page scrolls as far as the right and bottom edges of what it holds
    const QRect wszystko = kImPodsPoj.united(kChPods).united(kChIlPkt);
    // QRect::right() and bottom() give the last pixel inside, so 1 is added to get a size: a right
    // edge of 999 needs a page 1000 wide.
    sbPods->widget()->resize(wszystko.right() + 1, wszystko.bottom() + 1);
    PokazPodsumowanie();
}

void TOEV_RaportEcoDriving3::PokazPodsumowanie()
{
    // The table holds references to the images in m_dane, so nothing is copied before the
    // conversion to pixmaps.
    const struct
    {
        QLabel *obraz;
        const QImage &rysunek;
    } obrazy[] = {
            {ImPods1, m_dane.ImPods1}, {ImPodsWykr, m_dane.ImPodsWykr}, {ImPods2, m_dane.ImPods2}};
    for (const auto &o : obrazy)
        o.obraz->setPixmap(QPixmap::fromImage(o.rysunek));
    // the summary panel once a row was shown in it (laying the page out whitens the label)
    if (!m_dane.ImPodsPoj.isNull())
        ImPodsPoj->setPixmap(QPixmap::fromImage(m_dane.ImPodsPoj));
    chPods->Pokaz(m_dane.chPods);
    chIlPkt->Pokaz(m_dane.chIlPkt);
}

// Only the height of the click matters, as the names stand one under another. The second picture
// needs two steps: ImPods2MouseUp gets the position, and ImPods2Click, which takes no argument,
// follows it.
void TOEV_RaportEcoDriving3::klikniecieCzolowki(QLabel *obraz, int y)
{
    if (obraz == ImPods1) {
        ImPods1MouseUp(y);
    } else {
        ImPods2MouseUp(y);
        ImPods2Click();
    }
}
// --- end of the "Podsumowanie" page

void TOEV_RaportEcoDriving3::FormCreate()
{
    WczytajWybraneParametry();
    QDir(velmo::programPath(QString())).mkpath(QStringLiteral("PamiecOcenEco"));
    m_dane.NazwaGrupy = QStringLiteral("pojazdów");
    m_dane.WyborPojazdow.clear();
    ZrodloRankingu->UstawWiersze({});
    LicznikOdswiezania = 0;
    // The options dialog is created once and kept as a child of this window. Its logic supplies
    // the settings of each run, even if the user has not opened the dialog.
    m_opcje = new TOEV_EcoDriv3_Opcje(this);
    TWprowadzDate::PowiazOkres(eOdD, nullptr, eDoD, nullptr);
    eOdD->RodzajDaty = 'p';
    eOdD->UstawDate(std::floor(PomoceEV::PoczatekPoprzedniegoMiesiaca()));
    eDoD->UstawDate(std::floor(PomoceEV::KoniecPoprzedniegoMiesiaca()));
    m_dane.Wiersze.clear();
    m_dane.ListaRankingu.clear();
    m_dane.Klasy.Wyczysc();
    eRanking->table()->setColumnWidth(TDXGridDataSource_RekWybPojazd::ColRanking_Miejsce, 40);
    eRanking->table()->setColumnWidth(TDXGridDataSource_RekWybPojazd::ColRanking_Nazwa, 200);
    // a heading wider than its column is not cut ("Miejsce", the parameters' names)
    eRanking->widenToHeadings();
    m_dane.Postep = OProgressBar;
}

void TOEV_RaportEcoDriving3::FormShow()
{
    m_dane.Zajety = false;
    Timer1->setInterval(1000);
    Timer1->start();
    UlozPodsumowanie();
    velmo::placeUnderMainWindow(this);
}

// FormShow lays out the summary and places the window; FormResize comes after it, and as the
// window now counts as visible it also registers it on the window bar.
void TOEV_RaportEcoDriving3::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
    FormResize();
}

void TOEV_RaportEcoDriving3::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// Places everything that depends on the window's size. At 1738 x 925 the tabs are 1738 x 895, the
// details page is 1467 x 865 and the list starts at x = 1466. The summary page copies the geometry
// of the details page, so the latter has to be placed first.
void TOEV_RaportEcoDriving3::FormResize()
{
    const int cw = width(), ch = height();
    pg1->resize(cw, ch - 30);
    const int pw = pg1->width(), ph = pg1->height();
    sb1->resize(pw - 271, ph - 30);
    sbPods->resize(sb1->size());
    lbPoj->setGeometry(pw - 272, 24, 265, ph - 55);
    lbPojPods->setGeometry(lbPoj->geometry());
    eWysz->move(lbPoj->x(), 0);
    bWyszG->move(lbPoj->x() + 219, 0);
    bWyszD->move(lbPoj->x() + 242, 0);
    eWyszPods->move(eWysz->pos());
    bWyszGPods->move(bWyszG->pos());
    bWyszDPods->move(bWyszD->pos());
    bSzybko->move(cw - bSzybko->width() - 5, 2);
    cbPrzelicz->move(bSzybko->x() - cbPrzelicz->width() - 5, 5);
    // A resize may come before the window is shown; it then only lays out the controls.
    if (isVisible())
        velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
}

void TOEV_RaportEcoDriving3::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

// Releases over the vehicle field and the two summary pictures are consumed here. The wheel event
// is passed on after the extra move, so the page also scrolls by its usual step.
bool TOEV_RaportEcoDriving3::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    if ((watched == ImPods1 || watched == ImPods2) && event->type() == QEvent::MouseButtonRelease) {
        klikniecieCzolowki(static_cast<QLabel *>(watched),
                           static_cast<QMouseEvent *>(event)->position().toPoint().y());
        return true;
    }
    if (event->type() == QEvent::Wheel && pg1->currentIndex() == 1) {
        auto *w = static_cast<QWheelEvent *>(event);
        QScrollBar *s = sb1->verticalScrollBar();
        s->setValue(s->value() + (w->angleDelta().y() < 0 ? 70 : -70));
    }
    return QWidget::eventFilter(watched, event);
}

// The disabled state of bSzybko is also the mark of a pending request: bSzybkoClick tests it, as
// Zajety is set only when the sums have arrived.
void TOEV_RaportEcoDriving3::BlokujPrzyciski(bool blokuj)
{
    bSzybko->setEnabled(!blokuj);
    cbPrzelicz->setEnabled(!blokuj);
}

// The ranking model is emptied before m_dane drops its results, because it points into the rows.
// The sections and the summary are refreshed afterwards, so that they follow the cleared data. The
// argument is passed on to m_dane and tells it whether to keep the rows.
void TOEV_RaportEcoDriving3::WyczyscWyniki(bool zachowajWiersze)
{
    lbPoj->clear();
    ZrodloRankingu->UstawWiersze({});
    m_dane.WyczyscWyniki(zachowajWiersze);
    PokazSekcje();
    PokazPodsumowanie();
}

void TOEV_RaportEcoDriving3::ePojazdClick()
{
    if (m_dane.Zajety)
        return;
    // The vehicles already in the report are offered as preselected; rows with a negative
    // IdPojazdu are left out.
    std::vector<std::int32_t> zaznaczone;
    for (const auto &w : m_dane.Wiersze)
        if (w->IdPojazdu >= 0)
            zaznaczone.push_back(w->IdPojazdu);
    // A cancelled choice gives no value and leaves rows and results as they were. A confirmed one
    // clears the results before the rows are rebuilt, while the widgets can still let go of the
    // old ones.
    if (const auto wybor = WybierzPojazdy ? WybierzPojazdy(zaznaczone) : std::nullopt) {
        WyczyscWyniki(false);
        m_dane.WyborPojazdow = *wybor;
        m_dane.OdbudujWiersze();
    }
    ePojazd->setText(QStringLiteral("Ilość wybranych: ")
                     + QString::number(m_dane.Wiersze.size()));
}

void TOEV_RaportEcoDriving3::lbPojClick()
{
    if (m_dane.Zajety || lbPoj->selectedItems().isEmpty())
        return;
    // the line's first column is its text before the first ";": the row's name
    const QString nazwa = lbPoj->selectedItems().constFirst()->text(0);
    // The list lines carry no pointer to their row, so the row is found by name; the first one
    // that matches is shown.
    for (const auto &w : m_dane.Wiersze)
        if (w->Nazwa == nazwa) {
            PokazPojazd(w.get());
            return;
        }
}

void TOEV_RaportEcoDriving3::Button1Click()
{
    m_opcje->exec();
}

void TOEV_RaportEcoDriving3::ustawPodpisy(bool kierowcy)
{
    ZrodloRankingu->UstawTrybKierowcow(kierowcy);
    const QString pierwsza = kierowcy ? QStringLiteral("Kierowca") : QStringLiteral("Pojazd");
    lbPoj->headerItem()->setText(0, pierwsza);
    lbPojPods->headerItem()->setText(0, pierwsza);
    m_dane.NazwaGrupy = kierowcy ? QStringLiteral("kierowców") : QStringLiteral("pojazdów");
}

// Checks the settings, prepares empty results and sends the request. The run ends in
// PoPobraniuSum, which unlocks the buttons, so each early return has to come before
// BlokujPrzyciski(true).
void TOEV_RaportEcoDriving3::bSzybkoClick()
{
    // blocked from the request to the end of the callback, as the button is
    if (m_dane.Zajety || !bSzybko->isEnabled())
        return;
    TOEV_EcoDriv3_OpcjeLogika &o = m_opcje->Logika();
    if (!o.WszystkieProfilePrzypisane) {
        Komunikat(QStringLiteral("Nie przypisano szablonów opcji profilom jazdy. Przed wyznaczeniem "
                                 "raportu należy przypisać opcje do każdego z profili jazdy."),
                  QStringLiteral("Uwaga"));
        Button1Click();
        return;
    }
    // Fewer chosen parameters than the classification minimum stop the run: 3 chosen with a
    // minimum of 4 is refused, 4 with 4 passes.
    const int wybrane = int(std::count(m_dane.WybraneParametry.begin(),
                                       m_dane.WybraneParametry.end(), true));
    if (wybrane < o.MinimalnaLiczba()) {
        Komunikat(QStringLiteral("Wybrano mniej parametrów niż minimalny próg klasyfikacji. Proszę "
                                 "poprawić."),
                  QStringLiteral("Uwaga"));
        return;
    }
    // Parameters count from 1, and their ranking columns follow each other from
    // ColRanking_OCZuzWzgNormy: k = 1 is that column itself and element 0 of WybraneParametry.
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        eRanking->setColumnHidden(TDXGridDataSource_RekWybPojazd::ColRanking_OCZuzWzgNormy + k - 1,
                                  !m_dane.WybraneParametry[std::size_t(k - 1)]);
    const bool kierowcy = cbKierowcy->isChecked();
    ustawPodpisy(kierowcy);
    WyczyscWyniki(false);
    m_dane.OdbudujWiersze();
    if (m_dane.Wiersze.empty())
        return;
    // The rows now exist, so this second clearing asks m_dane to keep them and resets only the
    // results.
    WyczyscWyniki(true);
    BlokujPrzyciski(true);
    // floor drops the fraction of both dates, so 45300.75 is sent as 45300.
    const TZadanieSumEco z = m_dane.ZadanieSum(std::floor(eOdD->PobierzDate()),
                                               std::floor(eDoD->PobierzDate()), kierowcy,
                                               cbPrzelicz->isChecked());
    // Unticked after its value went into the request, so a forced recalculation holds for one run
    // and has to be asked for again.
    cbPrzelicz->setChecked(false);
    // The window may be destroyed while the request waits in the queue. The QPointer is then null
    // and the callback does nothing.
    QPointer<TOEV_RaportEcoDriving3> ja(this);
    KolejkujSumy(z, [ja] {
        if (ja)
            ja->PoPobraniuSum();
    });
}

TUstawieniaPrzebieguEco TOEV_RaportEcoDriving3::ustawieniaPrzebiegu()
{
    const TOEV_EcoDriv3_OpcjeLogika &o = m_opcje->Logika();
    TUstawieniaPrzebieguEco u;
    // weight 1 of a pair is the highest band's ("MaxV"), weight 2 the band below it
    u.WagaOsob1 = o.WagaOsobMaxV();
    u.WagaOsob2 = o.WagaOsobPrzedost();
    u.WagaCiez1 = o.WagaCiezMaxV();
    u.WagaCiez2 = o.WagaCiezPrzedost();
    u.BrakWykorzystaniaJakoBrakDanych = o.BrakJakoBrakDanych();
    u.PaliwoZFaktur = o.ZuzycieWgFaktur();
    return u;
}

OcenaEco::TUstawieniaOceny TOEV_RaportEcoDriving3::ustawieniaOceny()
{
    const TOEV_EcoDriv3_OpcjeLogika *o = &m_opcje->Logika();
    OcenaEco::TUstawieniaOceny u;
    u.Minimum = o->MinimalnaLiczba();
    // The function keeps a pointer to the options logic, which lives as long as the dialog owned
    // by this window; the settings object must not outlive them.
    u.Trojki = [o](int udzial, bool ciezarowy) { return o->ParametryPojazdu(udzial, ciezarowy); };
    m_dane.UstawPamiecOcen(u);
    return u;
}

// Turns the fetched sums into results and shows them. Whatever happens in the try block, the
// cursor, Zajety and the buttons are restored after it, so a failed run does not leave the window
// locked.
void TOEV_RaportEcoDriving3::PoPobraniuSum()
{
    m_dane.Zajety = true;
    setCursor(Qt::WaitCursor);
    try {
        // the captions follow the mode the sums were requested for
        ustawPodpisy(m_dane.TrybKierowcow);
        m_dane.PoPobraniuSum(ustawieniaPrzebiegu(), ustawieniaOceny());
        PokazSekcje();
        WypelnijRanking();
        WypelnijListyWierszy();
        PokazPodsumowanie();
    } catch (...) {
        // an error ends the run; the window stays usable
    }
    unsetCursor();
    m_dane.Zajety = false;
    BlokujPrzyciski(false);
    // This has to wait until Zajety is false: selecting the line leads through lbPojClick to
    // PokazPojazd, and both return at once during a run.
    if (lbPoj->topLevelItemCount() > 0)
        lbPoj->setCurrentItem(lbPoj->topLevelItem(0));
    if (!m_dane.ListaRankingu.empty())
        PokazNaPodsumowaniu(m_dane.ListaRankingu.front());
}

void TOEV_RaportEcoDriving3::WypelnijRanking()
{
    ZrodloRankingu->UstawWiersze(m_dane.WierszeRankingu);
}

// Each line holds its cells separated by ";": "A;12;8;1" becomes the name A and three
// right-aligned values. clear() deletes the old items, and addTopLevelItems hands the new ones to
// the tree, which owns them from then on.
void TOEV_RaportEcoDriving3::wypelnijListe(QTreeWidget *lista)
{
    lista->clear();
    QList<QTreeWidgetItem *> pozycje;
    pozycje.reserve(m_dane.LinieListy.size());
    for (const QString &linia : m_dane.LinieListy) {
        auto *it = new QTreeWidgetItem(linia.split(QLatin1Char(';')));
        for (int c = 1; c < 4; ++c)
            it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        pozycje.append(it);
    }
    lista->addTopLevelItems(pozycje);
}

void TOEV_RaportEcoDriving3::WypelnijListyWierszy()
{
    wypelnijListe(lbPoj);
    wypelnijListe(lbPojPods);
}

// --- the parameter sections of "Szczegóły"

namespace {

// The mouse entering and leaving a section's "?" button.
class FiltrPomocySekcji : public QObject
{
public:
    FiltrPomocySekcji(QObject *parent, std::function<void(bool)> zmiana)
        : QObject(parent)
        , m_zmiana(std::move(zmiana))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Enter)
            m_zmiana(true);
        else if (event->type() == QEvent::Leave)
            m_zmiana(false);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> m_zmiana;
};

QLabel *obrazSekcji(QWidget *parent, const QRect &r)
{
    auto *l = new QLabel(parent);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A widget added to a parent that is already visible stays hidden until it is shown
    // explicitly.
    l->show();
    return l;
}

} // namespace

// Builds the widgets of one section on the details page. The bar handler keeps a pointer to the
// section, so these controls may not be used after it is gone; PokazSekcje removes them when the
// section has changed. The pie chart is made only for sections that have one and is otherwise left
// unset.
TOEV_RaportEcoDriving3::TKontrolkiSekcji
TOEV_RaportEcoDriving3::utworzKontrolkiSekcji(TSekcjaParametru &s)
{
    QWidget *strona = sb1->widget();
    TKontrolkiSekcji k;
    k.Sekcja = &s;
    k.IdParametru = s.IdParametru;
    k.Histogram = new WykresEco(strona);
    k.Histogram->setGeometry(s.PolozenieHistogramu());
    k.Histogram->UstawRozmiarTytulu(16);
    TSekcjaParametru *sekcja = &s;
    k.Histogram->NaKlikniecieSlupka = [this, sekcja](int indeks, TRekWybPojazd *) {
        if (NaKlikniecieSlupka)
            NaKlikniecieSlupka(*sekcja, indeks);
    };
    k.Histogram->show();

    k.PrzyciskPomocy = new QToolButton(strona);
    k.PrzyciskPomocy->setText(QStringLiteral("?"));
    k.PrzyciskPomocy->setGeometry(s.PolozeniePrzyciskuPomocy());
    k.PrzyciskPomocy->setStyleSheet(QStringLiteral(
            "QToolButton { font-weight: bold; font-size: 14pt; color: black; background: white;"
            " border: 1px solid rgb(160, 160, 160); border-radius: 3px; }"
            "QToolButton:hover { background: rgb(0, 255, 0); }"));
    const int id = s.IdParametru;
    k.PrzyciskPomocy->installEventFilter(new FiltrPomocySekcji(k.PrzyciskPomocy, [this, id](bool nad) {
        if (nad)
            PokazPomocParametru(id);
        else
            UkryjPomocParametru();
    }));
    k.PrzyciskPomocy->show();

    k.Obraz = obrazSekcji(strona, s.PolozenieObrazu());
    if (s.MaWykresKolowy) {
        k.WykresKolowy = new WykresEco(strona);
        k.WykresKolowy->setGeometry(s.PolozenieKolowego());
        k.WykresKolowy->UstawWysuniecieKolowego(5);
        k.WykresKolowy->show();
    }
    k.Separator = obrazSekcji(strona, s.PolozenieSeparatora());
    return k;
}

// Deletes the controls from index od to the end: with five entries and od = 2, those at 2, 3 and 4
// go and two remain. A section without a pie chart has a null pointer there, which delete ignores.
// The min keeps an od beyond the end from enlarging the list.
void TOEV_RaportEcoDriving3::usunKontrolkiSekcji(std::size_t od)
{
    for (std::size_t i = od; i < KontrolkiSekcji.size(); ++i) {
        TKontrolkiSekcji &k = KontrolkiSekcji[i];
        delete k.Histogram;
        delete k.PrzyciskPomocy;
        delete k.Obraz;
        delete k.WykresKolowy;
        delete k.Separator;
    }
    KontrolkiSekcji.resize(std::min(od, KontrolkiSekcji.size()));
}

void TOEV_RaportEcoDriving3::PokazSekcje()
{
    const auto &sekcje = m_dane.Sekcje;
    // controls whose section went (the page rebuilt) go from that section on
    std::size_t zgodne = 0;
    // Counts the leading entries that still match. Old section pointers are compared but not
    // followed, since their sections may be gone, and the stored parameter id catches a new
    // section placed at the same address. For controls of A, B, C and sections A, D, one entry is
    // kept, two are deleted and one is built.
    while (zgodne < KontrolkiSekcji.size() && zgodne < sekcje.size()
           && KontrolkiSekcji[zgodne].Sekcja == sekcje[zgodne].get()
           && KontrolkiSekcji[zgodne].IdParametru == sekcje[zgodne]->IdParametru)
        ++zgodne;
    usunKontrolkiSekcji(zgodne);
    for (std::size_t i = KontrolkiSekcji.size(); i < sekcje.size(); ++i)
        KontrolkiSekcji.push_back(utworzKontrolkiSekcji(*sekcje[i]));

    // Kept controls are refreshed as well, because a section can have new contents or a new place
    // while the object stays the same.
    for (TKontrolkiSekcji &k : KontrolkiSekcji) {
        TSekcjaParametru &s = *k.Sekcja;
        k.Histogram->setGeometry(s.PolozenieHistogramu());
        k.Histogram->Pokaz(s.Histogram);
        k.PrzyciskPomocy->setGeometry(s.PolozeniePrzyciskuPomocy());
        k.Obraz->setGeometry(s.PolozenieObrazu());
        k.Obraz->setPixmap(QPixmap::fromImage(s.Obraz));
        if (k.WykresKolowy) {
            k.WykresKolowy->setGeometry(s.PolozenieKolowego());
            k.WykresKolowy->Pokaz(s.WykresKolowy);
        }
        k.Separator->setGeometry(s.PolozenieSeparatora());
        k.Separator->setPixmap(QPixmap::fromImage(s.Separator));
    }

    QWidget *strona = sb1->widget();
    if (!m_dane.ObrazNaglowka.isNull()) {
        if (!ImNaglowek)
            ImNaglowek = obrazSekcji(strona, {});
        ImNaglowek->setGeometry(m_dane.LewaNaglowka, m_dane.GoraNaglowka,
                                m_dane.ObrazNaglowka.width(), m_dane.ObrazNaglowka.height());
        ImNaglowek->setPixmap(QPixmap::fromImage(m_dane.ObrazNaglowka));
    }
    PokazBloki();
    // the page is as high as its next free top; the separators' 1800 pixels are a rule, not
    // content worth a horizontal scroll bar
    strona->resize(std::max(strona->width(), 1500), std::max(800, m_dane.NastepnaPozycja));
}

// Returns null when the parameter has no section on the page. The pointer leads into
// KontrolkiSekcji, so it should not be kept across a call of PokazSekcje, which may remove or add
// entries.
TOEV_RaportEcoDriving3::TKontrolkiSekcji *TOEV_RaportEcoDriving3::KontrolkiSekcjiParametru(int k)
{
    for (TKontrolkiSekcji &s : KontrolkiSekcji)
        if (s.IdParametru == k)
            return &s;
    return nullptr;
}

// --- the "Szczegóły" page's vehicle analysis

void TOEV_RaportEcoDriving3::polaczAnalize()
{
    // the page selects the shown row's line itself: no second showing through the list's signal
    m_dane.ZaznaczNaLiscie = [this](const QString &nazwa) {
        // The block ends when the function returns, so later clicks of the user are reported
        // again.
        const QSignalBlocker blokada(lbPoj);
        for (int i = 0; i < lbPoj->topLevelItemCount(); ++i)
            if (QTreeWidgetItem *it = lbPoj->topLevelItem(i); it->text(0) == nazwa) {
                lbPoj->setCurrentItem(it);
                lbPoj->scrollToItem(it);
                return;
            }
    };
    NaKlikniecieSlupka = [this](TSekcjaParametru &s, int indeks) { KlikniecieSlupka(&s, indeks); };
}

// The common way to a row's details, from the list and from a histogram bar. The page width is
// handed over before m_dane builds the sections, and the widgets follow afterwards. A null row or
// a run in progress changes nothing.
void TOEV_RaportEcoDriving3::PokazPojazd(TRekWybPojazd *wiersz)
{
    if (m_dane.Zajety || !wiersz)
        return;
    m_dane.SzerokoscStrony = sb1->width();
    m_dane.PokazPojazd(wiersz);
    PokazSekcje();
}

void TOEV_RaportEcoDriving3::KlikniecieSlupka(const TSekcjaParametru *sekcja, int indeks)
{
    PokazPojazd(m_dane.WierszSlupka(sekcja, indeks));
}
// --- end of the vehicle analysis

namespace velmo {

void registerEcoDrivingReportWindow()
{
    // The window is made at the first request and the same one is returned afterwards, so the
    // owner matters only when it is created.
    registerCommandWindow(QStringLiteral("TOEV_RaportEcoDriving3"), [](QWidget *owner) -> QWidget * {
        if (!OEV_RaportEcoDriving3)
            OEV_RaportEcoDriving3 = new TOEV_RaportEcoDriving3(owner);
        return OEV_RaportEcoDriving3;
    });
}

} // namespace velmo
