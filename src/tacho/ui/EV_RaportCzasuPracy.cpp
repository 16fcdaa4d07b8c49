#include "tacho/ui/EV_RaportCzasuPracy.h"

#include "core/Oglowny.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/PomoceEV.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "server/GlobalStateRequests.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

TOEV_RaportCzasuPracy *OEV_RaportCzasuPracy = nullptr;

namespace {

constexpr int kWysokoscPaska = 30;

QToolButton *przyciskZPodpowiedzia(QWidget *rodzic, const char *nazwa, const QString &tekst,
                                   const QString &podpowiedz)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);
    return b;
}

velmo::ReportGridView *siatka(QWidget *rodzic, const char *nazwa)
{
    auto *g = new velmo::ReportGridView(rodzic);
    g->setObjectName(QString::fromLatin1(nazwa));
    return g;
}

} // namespace

TOEV_RaportCzasuPracy::TOEV_RaportCzasuPracy(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_podpisKierowcy(QStringLiteral("Wybierz kierowcę"))
{
    setObjectName(QStringLiteral("OEV_RaportCzasuPracy"));
    setWindowTitle(QStringLiteral("Czas pracy kierowców"));
    resize(1240, 640);

    // the controls' strip above the pages
    m_pasek = new QWidget(this);
    m_pasek->setObjectName(QStringLiteral("pPasek"));
    auto *pasek = new QHBoxLayout(m_pasek);
    pasek->setContentsMargins(4, 3, 5, 3);
    pasek->setSpacing(4);
    eIdent = new QLineEdit(m_podpisKierowcy, m_pasek);
    eIdent->setObjectName(QStringLiteral("eIdent"));
    eIdent->setReadOnly(true);
    eIdent->setCursor(Qt::PointingHandCursor);
    eIdent->setMinimumWidth(190);
    {
        QFont f = eIdent->font();
        f.setBold(true);
        eIdent->setFont(f);
    }
    pasek->addWidget(eIdent);
    m_okres = new TPolaOkresu(m_pasek, pasek);
    eOdD = m_okres->OdD;
    eOdT = m_okres->OdT;
    eDoD = m_okres->DoD;
    eDoT = m_okres->DoT;
    Edit1 = new QLineEdit(QStringLiteral("Wybierz pojazdy"), m_pasek);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setCursor(Qt::PointingHandCursor);
    Edit1->setMinimumWidth(120);
    pasek->addSpacing(6);
    pasek->addWidget(Edit1);
    bListaPojazdow = new QPushButton(QStringLiteral("Lista pojazdów"), m_pasek);
    bListaPojazdow->setObjectName(QStringLiteral("Button4"));
    pasek->addWidget(bListaPojazdow);
    pasek->addSpacing(6);
    bOpcje = przyciskZPodpowiedzia(m_pasek, "Button1", QStringLiteral("Opcje"),
                                   QStringLiteral("Opcje"));
    connect(bOpcje, &QToolButton::clicked, this, &TOEV_RaportCzasuPracy::Button1Click);
    bKolumny = przyciskZPodpowiedzia(m_pasek, "BitBtn1", QStringLiteral("Kolumny"),
                                     QStringLiteral("Wybierz wyświetlane kolumny"));
    bPDF = przyciskZPodpowiedzia(m_pasek, "BitBtn2", QStringLiteral("PDF"),
                                 QStringLiteral("Eksport do PDF"));
    bCSV = przyciskZPodpowiedzia(m_pasek, "BitBtn3", QStringLiteral("CSV"),
                                 QStringLiteral("Eksport do Excel (CSV)"));
    bDruk = przyciskZPodpowiedzia(m_pasek, "BitBtn4", QStringLiteral("Drukuj"),
                                  QStringLiteral("Wydruk bezpośredni"));
    bDaty = przyciskZPodpowiedzia(m_pasek, "bbKopiujWstawDaty", QStringLiteral("Daty"),
                                  QStringLiteral("Kopiuj / wstaw przedział dat"));
    {
        // the menu opens where the mouse is
        auto *menu = new QMenu(bDaty);
        menu->setObjectName(QStringLiteral("pmDaty"));
        menu->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                        &TOEV_RaportCzasuPracy::KopiujPrzedzialClick)
                ->setObjectName(QStringLiteral("Kopiujprzedziadat1"));
        menu->addAction(QStringLiteral("Wstaw przedział dat"), this,
                        &TOEV_RaportCzasuPracy::WstawPrzedzialClick)
                ->setObjectName(QStringLiteral("Wstawprzedziadat1"));
        connect(bDaty, &QToolButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
    }
    for (QToolButton *b : {bOpcje, bKolumny, bPDF, bCSV, bDruk, bDaty})
        pasek->addWidget(b);
    pasek->addStretch(1);
    cbPrzelicz = new QCheckBox(QStringLiteral("Przelicz"), m_pasek);
    cbPrzelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    cbPrzelicz->setVisible(false);
    cbZSerwera = new QCheckBox(QStringLiteral("Z serwera"), m_pasek);
    cbZSerwera->setObjectName(QStringLiteral("cbZSerwera"));
    cbZSerwera->setToolTip(
            QStringLiteral("Pomija pamięć lokalną i pobiera dane bezpośrednio z serwera"));
    // shown unless the program keeps no metadata cache; a run never reads it
    if (oglowny && oglowny->OpcjeZaaw.BrakCacheEV()) {
        cbZSerwera->setVisible(false);
        cbZSerwera->setEnabled(false);
        cbZSerwera->setChecked(false);
    }
    pasek->addWidget(cbPrzelicz);
    pasek->addWidget(cbZSerwera);
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), m_pasek);
    bWyznacz->setObjectName(QStringLiteral("Button2"));
    bWyznacz->setDefault(true);
    pasek->addWidget(bWyznacz);

    // the five pages
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Ekran = siatka(PageControl1, "Ekran");
    PageControl1->addTab(Ekran, QStringLiteral("Szczegóły"));
    {
        auto *strona = new QWidget(PageControl1);
        strona->setObjectName(QStringLiteral("tsPodsumowanie"));
        auto *lay = new QVBoxLayout(strona);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        pPrzeliczanie = new QFrame(strona);
        pPrzeliczanie->setObjectName(QStringLiteral("pPrzeliczanie"));
        pPrzeliczanie->setFrameShape(QFrame::StyledPanel);
        auto *pl = new QHBoxLayout(pPrzeliczanie);
        pl->addWidget(new QLabel(QStringLiteral("Trwa przeliczanie danych na serwerze..."),
                                 pPrzeliczanie));
        pbPrzeliczanie = new QProgressBar(pPrzeliczanie);
        pl->addWidget(pbPrzeliczanie, 1);
        auto *anuluj = new QPushButton(QStringLiteral("Anuluj"), pPrzeliczanie);
        anuluj->setObjectName(QStringLiteral("bAnulujPrzeliczanie"));
        pl->addWidget(anuluj);
        pPrzeliczanie->setVisible(false);
        lay->addWidget(pPrzeliczanie);
        EkranP = siatka(strona, "EkranP");
        lay->addWidget(EkranP, 1);
        PageControl1->addTab(strona, QStringLiteral("Podsumowanie"));
    }
    tsGraficznie = new QWidget(PageControl1);
    tsGraficznie->setObjectName(QStringLiteral("tsGraficznie"));
    ukladGraficznie = new QVBoxLayout(tsGraficznie);
    ukladGraficznie->setContentsMargins(0, 0, 0, 0);
    PageControl1->addTab(tsGraficznie, QStringLiteral("Graficznie"));
    pcLimity = new QTabWidget(PageControl1);
    pcLimity->setObjectName(QStringLiteral("pcLimity"));
    pcLimity->setTabPosition(QTabWidget::South);
    eLimWykr = siatka(pcLimity, "eLimWykr");
    pcLimity->addTab(eLimWykr, QStringLiteral("Wykroczenia"));
    eLimPods = siatka(pcLimity, "eLimPods");
    pcLimity->addTab(eLimPods, QStringLiteral("Podsumowanie"));
    PageControl1->addTab(pcLimity, QStringLiteral("Limity"));
    eGrupWykr = siatka(PageControl1, "eGrupWykr");
    PageControl1->addTab(eGrupWykr, QStringLiteral("Limity grupowe"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });

    // whole rows in the three limit grids
    for (velmo::ReportGridView *g : {eLimWykr, eLimPods, eGrupWykr})
        g->table()->setSelectionBehavior(QAbstractItemView::SelectRows);

    // the page control's and the summary's menu: a single item, disabled, without action
    pmAutoraporty = new QMenu(this);
    pmAutoraporty->setObjectName(QStringLiteral("pmAutoraporty"));
    pmAutoraporty->addAction(QStringLiteral("Dodaj do autoraportów"))->setEnabled(false);
    PageControl1->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PageControl1->tabBar(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) {
                pmAutoraporty->popup(PageControl1->tabBar()->mapToGlobal(p));
            });
    EkranP->contextMenu()->addSeparator();
    EkranP->contextMenu()->addAction(QStringLiteral("Dodaj do autoraportów"))->setEnabled(false);

    TiSzybko = new QTimer(this);
    TiSzybko->setObjectName(QStringLiteral("TiSzybko"));

    m_opcje = new TOEV_RTar_Opcje(this);
    m_opcje->Wczytaj();

    // from Monday of this week at 00:00 to today at 23:59
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()), velmo::today() + 23.0 / 24 + 59.0 / 1440);

    PokazDialog = [](QWidget &d) {
        auto *dialog = qobject_cast<QDialog *>(&d);
        return dialog ? dialog->exec() : 0;
    };
    Robocze::UstawGradientyFormy(this);
    UlozKontrolki();
}

TOEV_RaportCzasuPracy::~TOEV_RaportCzasuPracy()
{
    if (OEV_RaportCzasuPracy == this)
        OEV_RaportCzasuPracy = nullptr;
}

TOEV_RaportCzasuPracy::Strona TOEV_RaportCzasuPracy::AktywnaStrona() const
{
    return Strona(PageControl1->currentIndex());
}

int TOEV_RaportCzasuPracy::AktywnaStronaLimitow() const
{
    return pcLimity->currentIndex();
}

TDateTime TOEV_RaportCzasuPracy::Od() const
{
    return m_okres->Od();
}

TDateTime TOEV_RaportCzasuPracy::Do() const
{
    return m_okres->Do();
}

void TOEV_RaportCzasuPracy::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_okres->UstawOkres(od, doKonca);
}

QString TOEV_RaportCzasuPracy::PodpisGrupy() const
{
    const int n = LiczbaKierowcowGrupy();
    return n > 0 ? QStringLiteral("Wybrano: ") + QString::number(n)
                 : QStringLiteral("Wybierz kierowców");
}

void TOEV_RaportCzasuPracy::Button1Click()
{
    PokazDialog(*m_opcje);
}

void TOEV_RaportCzasuPracy::PageControl1Change()
{
    if (AktywnaStrona() == LimityGrupowe) {
        cbPrzelicz->setVisible(true);
        eIdent->setText(PodpisGrupy());
    } else {
        eIdent->setText(m_podpisKierowcy);
        cbPrzelicz->setVisible(SaPojazdyKierowcy());
    }
    eIdent->setCursorPosition(0);
    UlozKontrolki();
}

void TOEV_RaportCzasuPracy::KopiujPrzedzialClick()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka okres;
    okres.Od = Od();
    okres.Do = Do();
    oglowny->KopiujOkres(okres);
}

void TOEV_RaportCzasuPracy::WstawPrzedzialClick()
{
    if (!oglowny)
        return;
    // the period only: this report names a driver, not a vehicle
    Toglowny::TOkresSchowka okres{Od(), Do(), 0, QString()};
    if (oglowny->WstawOkres(okres).okres)
        UstawOkres(okres.Od, okres.Do);
}

void TOEV_RaportCzasuPracy::UlozKontrolki()
{
    const QRect r = rect();
    m_pasek->setGeometry(0, 0, r.width(), kWysokoscPaska);
    // the page control as wide as the client area and 30 pixels less high
    PageControl1->setGeometry(0, kWysokoscPaska, r.width(), r.height() - kWysokoscPaska);
}

void TOEV_RaportCzasuPracy::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UlozKontrolki();
}

void TOEV_RaportCzasuPracy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    glowny::OdswiezKierTacho();
    UlozKontrolki();
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
}

void TOEV_RaportCzasuPracy::closeEvent(QCloseEvent *event)
{
    velmo::unregisterFromWindowBar(this);
    QWidget::closeEvent(event);
}

namespace velmo {

TOEV_RaportCzasuPracy *workingTimeReportWindow(QWidget *owner)
{
    if (!OEV_RaportCzasuPracy)
        OEV_RaportCzasuPracy = new TOEV_RaportCzasuPracy(owner);
    return OEV_RaportCzasuPracy;
}

void registerWorkingTimeReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportCzasuPracy"), [](QWidget *owner) -> QWidget * {
        return workingTimeReportWindow(owner);
    });
}

} // namespace velmo
