/*
 * Runs the drivers' working-time report window, from the choice of driver and period to the
 * results on five pages. Button2Click starts the collector, which talks back through TOkno and
 * TPostep and ends in PoZebraniu. ObliczZZebranych then turns the collected events into sections,
 * sums, charts and limits. The details and summary grids read m_odcinki and m_podsumowania through
 * m_kolumny, so changed lists are handed over with UstawDane before the grids are shown again.
 * While the collector is busy, the driver, the vehicles and a new run are refused.
 */
#include "tacho/ui/EV_RaportCzasuPracy.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/PasekPostepu.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "server/GlobalStateRequests.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"
#include "tacho/EV_KolumnyCzasuPracy.h"
#include "tacho/EV_LimityCzasuPracy.h"
#include "tacho/EV_OdcinkiCzasuPracy.h"
#include "tacho/EV_PodsumowaniaCzasuPracy.h"
#include "tacho/EV_ZbieranieCzasuPracy.h"
#include "tacho/ui/EV_SiatkiCzasuPracy.h"
#include "tacho/ui/EV_WykresyCzasuPracy.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

// Null while no shared window exists. workingTimeReportWindow creates the window when asked and
// the destructor resets the pointer, so the next request makes a new one.
TOEV_RaportCzasuPracy *OEV_RaportCzasuPracy = nullptr;

namespace {

// Height in pixels of the controls' strip; the pages begin right below it.
constexpr int kWysokoscPaska = 30;

velmo::ReportGridView *siatka(QWidget *rodzic, const char *nazwa)
{
    auto *g = new velmo::ReportGridView(rodzic);
    g->setObjectName(QString::fromLatin1(nazwa));
    return g;
}

} // namespace

// What a run asks of the window.
class TOEV_RaportCzasuPracy::TOkno : public czas_pracy::TOknoZbierania
{
public:
    explicit TOkno(TOEV_RaportCzasuPracy &w)
        : m_w(w)
    {}
    void Komunikat(const QString &tekst, const QString &tytul) override
    {
        Robocze::KomunikatOkna(0, 0, tekst, tytul);
    }
    void Zajety(bool zajety) override
    {
        // The casts give the braced list one element type, which pointers to different widget
        // classes would not.
        for (QWidget *c :
             {static_cast<QWidget *>(m_w.bListaPojazdow), static_cast<QWidget *>(m_w.bWyznacz),
              static_cast<QWidget *>(m_w.cbPrzelicz)})
            c->setEnabled(!zajety);
    }
    void PokazPodsumowanie() override
    {
        m_w.PageControl1->setCurrentIndex(TOEV_RaportCzasuPracy::Podsumowanie);
    }
    void OkresZmieniony() override
    {
        // The collector has changed its own period. The fields must follow, because
        // ObliczZZebranych later reads the period from them and not from the collector.
        const czas_pracy::TOkresCzasuPracy &o = m_w.m_zbieranie->Okres;
        m_w.UstawOkres(o.Od(), o.Do());
    }
    void OdznaczPrzelicz(bool zSerwera) override
    {
        m_w.cbPrzelicz->setChecked(false);
        if (zSerwera)
            m_w.cbZSerwera->setChecked(false);
    }
    void UkryjPrzelicz() override
    {
        m_w.cbPrzelicz->setChecked(false);
        m_w.cbPrzelicz->setVisible(false);
        m_w.UlozKontrolki();
    }
    void PasekJednegoEtapu() override
    {
        // A bar already on screen keeps its number of stages; only one not yet shown is set to a
        // single stage.
        if (OProgressBar && !OProgressBar->Pokazany)
            OProgressBar->UstawLiczbeEtapow(1);
    }
    void Kursor(bool zajety) override
    {
        if (zajety)
            Robocze::KursorCzekaj();
        else
            Robocze::KursorDomyslny();
    }
    void Zebrano(czas_pracy::TWynikZbierania wynik) override
    {
        // Every outcome other than Zebrano reaches the window as false, and the run is then closed
        // without calculating.
        m_w.PoZebraniu(wynik == czas_pracy::TWynikZbierania::Zebrano);
    }

private:
    // The window owns this object, and its destructor detaches it from the collector, so the
    // reference is not used after the window.
    TOEV_RaportCzasuPracy &m_w;
};

// The reading's bar window: one of the report's own for each reading, centred horizontally, its
// top 85 pixels above the vertical centre of the screen; the cancel flag is the main state's.
class TOEV_RaportCzasuPracy::TPostep : public czas_pracy::TPostepZbierania
{
public:
    explicit TPostep(TOEV_RaportCzasuPracy &w)
        : m_w(w)
    {}
    void Pokaz(const QString &tekst, int kroki) override
    {
        // The bar is created and placed on the first call of a reading only. Later calls reuse it,
        // so it stays where the user may have moved it.
        if (!m_pasek) {
            m_pasek = std::make_unique<TOPasekPostepu>(&m_w);
            if (const QScreen *e = QApplication::primaryScreen()) {
                const QRect r = e->geometry();
                // On a 1920 by 1080 screen starting at 0, 0, a bar 400 wide goes to 760, 455.
                // Adding left and top keeps this right for a screen that starts elsewhere.
                m_pasek->move(r.left() + (r.width() - m_pasek->width()) / 2,
                              r.top() + r.height() / 2 - 85);
            }
        }
        m_pasek->Pokaz(tekst, kroki);
    }
    void Etykieta(const QString &tekst) override
    {
        if (m_pasek)
            m_pasek->Label2->setText(tekst);
        // Lets the new text be painted while a reading holds up the event loop. User input is held
        // back, so a click cannot start something else in the middle of the reading.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void Krok() override
    {
        if (m_pasek)
            m_pasek->Krok(1);
    }
    void Ukryj() override
    {
        if (m_pasek)
            m_pasek->Ukryj();
    }
    // Destroys the bar, so the next reading gets a new one, centred again.
    void Zakoncz() override { m_pasek.reset(); }
    void WyczyscPrzerwanie() override
    {
        // Both flags that Przerwano looks at are cleared; a cancel left in either would stop the
        // next reading at once.
        if (oglowny)
            oglowny->Przerwij = false;
        if (m_pasek)
            m_pasek->Przerwano = false;
    }
    bool Przerwano() override
    {
        return (oglowny && oglowny->Przerwij) || (m_pasek && m_pasek->Przerwano);
    }

private:
    TOEV_RaportCzasuPracy &m_w;
    // Null before the first Pokaz and after Zakoncz, so the other methods test it before use.
    std::unique_ptr<TOPasekPostepu> m_pasek;
};

TOEV_RaportCzasuPracy::TOEV_RaportCzasuPracy(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_podpisKierowcy(QStringLiteral("Wybierz kierowcę"))
    , m_okno(std::make_unique<TOkno>(*this))
    , m_postep(std::make_unique<TPostep>(*this))
    , m_kolumny(std::make_unique<czas_pracy::TKolumnyCzasuPracy>())
    , m_limity(std::make_unique<TEV_LimityCzasuPracy>())
    , m_zrodlo(std::make_unique<czas_pracy::TZrodloOpisowGlobalne>())
    , m_zbieranie(std::make_unique<czas_pracy::TZbieranieCzasuPracy>())
{
    // The collector gets plain pointers to helpers that the window owns; the destructor takes them
    // back.
    m_zbieranie->UstawOkno(m_okno.get());
    m_zbieranie->UstawPostep(m_postep.get());
    setObjectName(QStringLiteral("OEV_RaportCzasuPracy"));
    setWindowTitle(QStringLiteral("Czas pracy kierowców"));
    // Comes before the child widgets exist. Qt holds back the resize event of a hidden window
    // until it is shown, so UlozKontrolki is not called too early from resizeEvent.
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
    pasek->addSpacing(6);
    // Receives the strip's layout and adds its fields there itself, so creating it at this point
    // puts the period between the driver and the vehicles.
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
    bOpcje = Robocze::PrzyciskRaportu(m_pasek, "Button1", QStringLiteral("Opcje"),
                                      QStringLiteral("Opcje"));
    connect(bOpcje, &QToolButton::clicked, this, &TOEV_RaportCzasuPracy::Button1Click);
    bKolumny = Robocze::PrzyciskRaportu(m_pasek, "BitBtn1", QStringLiteral("Kolumny"),
                                        QStringLiteral("Wybierz wyświetlane kolumny"), "kolumny");
    bPDF = Robocze::PrzyciskRaportu(m_pasek, "BitBtn2", QStringLiteral("PDF"),
                                    QStringLiteral("Eksport do PDF"), "eksport_pdf");
    bCSV = Robocze::PrzyciskRaportu(m_pasek, "BitBtn3", QStringLiteral("CSV"),
                                    QStringLiteral("Eksport do Excel (CSV)"), "eksport_csv");
    bDruk = Robocze::PrzyciskRaportu(m_pasek, "BitBtn4", QStringLiteral("Drukuj"),
                                     QStringLiteral("Wydruk bezpośredni"), "wydruk");
    bDaty = Robocze::PrzyciskRaportu(m_pasek, "bbKopiujWstawDaty", QStringLiteral("Daty"),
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
    // Hidden at first; choosing a driver or a group and changing the page decide later whether it
    // is shown.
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
    // the column model of both grids: the choosers, the order files, the filters
    m_kolumny->Inicjuj();
    // The lists are still empty, but the columns must know them before the two grids are built on
    // m_kolumny.
    m_kolumny->UstawDane(&m_odcinki, &m_podsumowania, m_tryby);
    sEkran = new TSiatkaCzasuPracy(*m_kolumny, czas_pracy::TKolumnyCzasuPracy::Siatka::Szczegoly,
                                   PageControl1);
    Ekran = sEkran->Widok();
    PageControl1->addTab(sEkran, QStringLiteral("Szczegóły"));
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
        sEkranP = new TSiatkaCzasuPracy(
                *m_kolumny, czas_pracy::TKolumnyCzasuPracy::Siatka::Podsumowanie, strona);
        EkranP = sEkranP->Widok();
        lay->addWidget(sEkranP, 1);
        PageControl1->addTab(strona, QStringLiteral("Podsumowanie"));
    }
    tsGraficznie = new QWidget(PageControl1);
    tsGraficznie->setObjectName(QStringLiteral("tsGraficznie"));
    ukladGraficznie = new QVBoxLayout(tsGraficznie);
    ukladGraficznie->setContentsMargins(0, 0, 0, 0);
    Wykresy = new TEV_WykresyCzasuPracy(tsGraficznie);
    ukladGraficznie->addWidget(Wykresy);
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
    // Connected only after the pages are in place: the first addTab makes a page current and would
    // send the signal for a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });

    // the three limit grids: whole rows, their cell functions, the report's look
    mLimWykr = new velmo::grid::TModelFunkcjiKomorek(eLimWykr);
    mLimPods = new velmo::grid::TModelFunkcjiKomorek(eLimPods);
    mGrupWykr = new velmo::grid::TModelFunkcjiKomorek(eGrupWykr);
    for (auto [g, m] : {std::pair{eLimWykr, mLimWykr}, std::pair{eLimPods, mLimPods},
                        std::pair{eGrupWykr, mGrupWykr}}) {
        g->setModel(m);
        g->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->table()->setSortingEnabled(false);
        czas_pracy_ui::UstawWygladSiatki(*g);
    }
    // Gives the three models their content before any run, so the grids can be painted with no
    // limits calculated yet.
    pokazLimity();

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
    // Passes the address of the record inside m_opcje, which therefore has to be created and
    // loaded first.
    m_zbieranie->UstawOpcje(&m_opcje->Opcje.Rekord);

    connect(bWyznacz, &QPushButton::clicked, this, &TOEV_RaportCzasuPracy::Button2Click);
    connect(bListaPojazdow, &QPushButton::clicked, this, &TOEV_RaportCzasuPracy::Button4Click);
    connect(bKolumny, &QToolButton::clicked, this, &TOEV_RaportCzasuPracy::BitBtn1Click);
    connect(bPDF, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
    connect(bCSV, &QToolButton::clicked, this, [this] { BitBtn3Click(); });
    connect(bDruk, &QToolButton::clicked, this, [this] { BitBtn4Click(); });
    // Both fields are read-only and work as buttons: eventFilter turns a mouse release on them
    // into eIdentClick or Edit1Click.
    eIdent->installEventFilter(this);
    Edit1->installEventFilter(this);

    // The pickers are callable members and can be exchanged. eIdentClick and Edit1Click test
    // theirs first and choose nothing when it is empty.
    WybierzKierowce = WybierzKierowceZPickera;
    WybierzGrupe = WybierzKierowcowZPickera;
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        // Without the picker window the result is empty, which Edit1Click takes as no new choice,
        // so the earlier vehicles stay.
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };

    // from Monday of this week at 00:00 to today at 23:59
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()), velmo::today() + 23.0 / 24 + 59.0 / 1440);

    PokazDialog = [](QWidget &d) {
        // A widget that is not a dialog is not shown and gives 0, the same value as a rejected
        // dialog.
        auto *dialog = qobject_cast<QDialog *>(&d);
        return dialog ? dialog->exec() : 0;
    };
    Robocze::UstawGradientyFormy(this);
    UlozKontrolki();
}

TOEV_RaportCzasuPracy::~TOEV_RaportCzasuPracy()
{
    // The collector is a member and still exists while this body runs. Detaching the helpers first
    // keeps it from calling into a window that is being destroyed.
    m_zbieranie->UstawOkno(nullptr);
    m_zbieranie->UstawPostep(nullptr);
    // Only the shared window resets the pointer; the end of another instance leaves it alone.
    if (OEV_RaportCzasuPracy == this)
        OEV_RaportCzasuPracy = nullptr;
}

TOEV_RaportCzasuPracy::Strona TOEV_RaportCzasuPracy::AktywnaStrona() const
{
    // The tab index is cast directly, so the values of Strona must follow the order in which the
    // constructor adds the pages. A page inserted in the middle would shift every check made
    // through this method.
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
    // Three chosen drivers give "Wybrano: 3", an empty group gives the prompt to choose.
    const int n = static_cast<int>(m_zbieranie->Grupa.size());
    return n > 0 ? QStringLiteral("Wybrano: ") + QString::number(n)
                 : QStringLiteral("Wybierz kierowców");
}

void TOEV_RaportCzasuPracy::Button1Click()
{
    PokazDialog(*m_opcje);
}

void TOEV_RaportCzasuPracy::PageControl1Change()
{
    // One field shows two different choices: the number of drivers on the group page, the single
    // driver's caption on the others. That caption is kept in m_podpisKierowcy, because the
    // field's own text is overwritten here.
    if (AktywnaStrona() == LimityGrupowe) {
        cbPrzelicz->setVisible(true);
        eIdent->setText(PodpisGrupy());
    } else {
        eIdent->setText(m_podpisKierowcy);
        // Away from the group page the box is offered only when the vehicle list of the collector
        // is not empty.
        cbPrzelicz->setVisible(!m_zbieranie->PojazdyKierowcy.empty());
        if (AktywnaStrona() == Graficznie)
            Wykresy->SynchronizujSuwak();
    }
    // Makes a caption longer than the field show its beginning.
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
    // okres starts as the period now in the fields; it is written back only when the call reports
    // that a period was inserted.
    if (oglowny->WstawOkres(okres).okres)
        UstawOkres(okres.Od, okres.Do);
}

// Takes ownership and destroys the source used before. ObliczZZebranych dereferences the source
// without a test, so null must not be passed.
void TOEV_RaportCzasuPracy::UstawZrodloOpisow(
        std::unique_ptr<czas_pracy::TZrodloOpisowPojazdow> zrodlo)
{
    m_zrodlo = std::move(zrodlo);
}

void TOEV_RaportCzasuPracy::wyczyscWyniki()
{
    // The lists are emptied first and handed over next, and only then are the grids shown, so that
    // neither grid paints rows that are gone.
    czas_pracy::WyczyscOdcinki(m_odcinki);
    czas_pracy::WyczyscPodsumowania(m_podsumowania, m_tryby);
    m_kolumny->UstawDane(&m_odcinki, &m_podsumowania, m_tryby);
    sEkran->Pokaz();
    sEkranP->Pokaz();
}

void TOEV_RaportCzasuPracy::Button2Click()
{
    czas_pracy::TZbieranieCzasuPracy &z = *m_zbieranie;
    if (z.Zajety())
        return;
    const TDateTime od = Od(), doKonca = Do();
    // A TDateTime counts days, with the time of day as the fraction. 45362.75 is split into day
    // 45362 and 0.75, which is 18:00; the collector takes the two parts separately.
    z.Okres = {std::floor(od), od - std::floor(od), std::floor(doKonca),
               doKonca - std::floor(doKonca)};
    z.Przelicz = cbPrzelicz->isChecked();
    // The page that is open at the start decides between a group run and a run for one driver.
    z.Grupowo = AktywnaStrona() == LimityGrupowe;
    z.UstawOpcje(&m_opcje->Opcje.Rekord);
    // Cleared before Wyznacz and not after it: should the run end inside that call, clearing
    // afterwards would wipe out the end already reported.
    m_zakonczono = false;
    const auto start = z.Wyznacz();
    // a run refused by its checks is over at once
    using S = czas_pracy::TZbieranieCzasuPracy::TStart;
    // The two started states get the flag from zakonczRun at their end. Zajety is left out as
    // well, because the run already under way will set it.
    if (start != S::Pobieranie && start != S::BezPobierania && start != S::Zajety)
        m_zakonczono = true;
}

void TOEV_RaportCzasuPracy::PoZebraniu(bool zebrano)
{
    if (!zebrano) {
        zakonczRun();
        return;
    }
    // Asks the run for its kind instead of looking at the open page, which the user may have
    // changed during the collecting.
    ObliczZZebranych(m_zbieranie->RunGrupowy());
}

void TOEV_RaportCzasuPracy::ObliczZZebranych(bool grupowo)
{
    czas_pracy::TZbieranieCzasuPracy &z = *m_zbieranie;
    const TRekOpcjeRTar &rekord = m_opcje->Opcje.Rekord;
    czas_pracy::ListaZdarzen &zdarzenia = z.Zdarzenia();
    // the limits are the collected list's last reader: it is handed over, not copied
    if (grupowo) {
        // The exchange leaves an empty list in the collector, so nothing after this line may read
        // zdarzenia. A group run produces limits only and leaves the sections, sums and charts as
        // they are.
        m_limity->WyznaczLimityGrupowe(std::exchange(zdarzenia, {}), z.IdKierowcy, rekord);
        pokazLimity();
        zakonczRun();
        return;
    }
    czas_pracy::TUstawieniaOdcinkow u;
    u.Opcje = czas_pracy::TOpcjeCzasuPracy::Z(rekord, z.ZrodloDystansu());
    // Only borrowed for this call; m_zrodlo keeps the ownership.
    u.Zrodlo = m_zrodlo.get();
    const TDateTime od = Od(), doKonca = Do();
    // The sections come from the events and the sums from the sections, so these two steps cannot
    // change places.
    czas_pracy::WyznaczOdcinki(m_odcinki, zdarzenia, od, doKonca, u);
    // Has to run before the two filters below: a section they remove has by then been counted, so
    // it is missing from the details and still part of the totals.
    czas_pracy::WyznaczPodsumowania(m_podsumowania, m_tryby, m_odcinki, od, doKonca, u.Opcje,
                                    *m_zrodlo);
    // the display filters change the details and the charts, nothing of the sums
    czas_pracy::UsunKrotkieOdcinki(m_odcinki, u.Opcje.MinT);
    czas_pracy::UsunKrotkiePrzerwy(m_odcinki, u.Opcje.MinPrzerwa);
    // Options, distance source and data are all renewed before the grids are shown; showing them
    // first would paint the new run with the settings of the last one.
    m_kolumny->UstawOpcje(rekord);
    m_kolumny->UstawZrodloDystansu(u.Opcje.ZrodloDystansu);
    m_kolumny->UstawDane(&m_odcinki, &m_podsumowania, m_tryby);
    m_kolumny->PoWyznaczeniu();
    sEkran->Pokaz();
    sEkranP->Pokaz();
    // Fitted after Pokaz, when the grids hold the content that is to be measured.
    sEkran->DopasujSzerokosciKolumn();
    sEkranP->DopasujSzerokosciKolumn();
    cbZSerwera->setChecked(false);
    // Draws from the filtered sections, so the charts show the same pieces as the details grid.
    Wykresy->RysujWykresy(m_odcinki);
    if (rekord.przelacznik(TRekOpcjeRTar::Okres2Tyg)) {
        // Placed after the sections are made, as it empties the event list they are built from. It
        // runs only when the options ask for it through Okres2Tyg.
        m_limity->WyznaczLimity(std::exchange(zdarzenia, {}), z.IdKierowcy, rekord);
        pokazLimity();
    }
    zakonczRun();
}

// Common end of a run that collected nothing and of one that was calculated. It restores the
// cursor, hides the main bar and sets m_zakonczono, which Button2Click had cleared.
void TOEV_RaportCzasuPracy::zakonczRun()
{
    Robocze::KursorDomyslny();
    if (OProgressBar)
        OProgressBar->Ukryj();
    m_zakonczono = true;
}

void TOEV_RaportCzasuPracy::pokazLimity()
{
    using S = TEV_LimityCzasuPracy::Siatka;
    // All three models are renewed whichever limits were calculated, so callers need not say what
    // has changed.
    m_limity->UstawModel(S::Wykroczenia, *mLimWykr);
    m_limity->UstawModel(S::Podsumowanie, *mLimPods);
    m_limity->UstawModel(S::Grupowe, *mGrupWykr);
    for (velmo::ReportGridView *g : {eLimWykr, eLimPods, eGrupWykr}) {
        g->fitColumns();
        // The cells come from functions, so a repaint is requested here in case values changed
        // while the widths stayed the same.
        g->table()->viewport()->update();
    }
}

void TOEV_RaportCzasuPracy::eIdentClick()
{
    // A run in progress uses the driver and the group, so neither may change under it.
    if (m_zbieranie->Zajety())
        return;
    glowny::OdswiezKierTacho();
    czas_pracy::TZbieranieCzasuPracy &z = *m_zbieranie;
    if (AktywnaStrona() != LimityGrupowe) {
        if (!WybierzKierowce)
            return;
        const auto [id, tekst] = WybierzKierowce();
        // An id of zero or less means that no driver was picked; the earlier driver and the
        // results stay.
        if (id <= 0)
            return;
        // The results belong to the previous driver. They go before the new name appears, so the
        // two are not seen together.
        wyczyscWyniki();
        z.IdKierowcy = id;
        m_podpisKierowcy = tekst;
        eIdent->setText(tekst);
        eIdent->setCursorPosition(0);
        // Renews the vehicle list for the id just set; the next line reads that list to decide
        // whether cbPrzelicz is offered.
        z.OdswiezPojazdyKierowcy();
        cbPrzelicz->setVisible(!z.PojazdyKierowcy.empty());
        UlozKontrolki();
        return;
    }
    if (!WybierzGrupe)
        return;
    // The picker receives the ids of the present group, so it can start from the current choice.
    std::vector<std::int32_t> obecni;
    for (const czas_pracy::TWpisGrupy &g : z.Grupa)
        obecni.push_back(g.IdKierowcy);
    // No value at all leaves the group and the results untouched. An empty list is a choice too:
    // it clears both.
    if (const auto wybrani = WybierzGrupe(obecni)) {
        wyczyscWyniki();
        z.Grupa.clear();
        for (std::int32_t id : *wybrani)
            z.Grupa.push_back({id, 0});
    }
    // Done after a cancelled pick as well; the caption set below then shows the unchanged number.
    z.OdswiezPojazdyGrupy();
    cbPrzelicz->setVisible(!z.PojazdyKierowcy.empty());
    eIdent->setText(PodpisGrupy());
    eIdent->setCursorPosition(0);
    UlozKontrolki();
}

void TOEV_RaportCzasuPracy::Edit1Click()
{
    if (m_zbieranie->Zajety() || !WybierzPojazdy)
        return;
    const std::vector<std::int32_t> wybrane = WybierzPojazdy(m_zbieranie->WybranePojazdy);
    // An empty choice keeps the earlier vehicles. With 4 chosen before and none now, the field
    // still says "Il. pojazdów: 4".
    if (!wybrane.empty())
        m_zbieranie->WybranePojazdy = wybrane;
    Edit1->setText(QStringLiteral("Il. pojazdów: ")
                   + QString::number(m_zbieranie->WybranePojazdy.size()));
}

QStringList TOEV_RaportCzasuPracy::LiniePojazdow()
{
    return m_zbieranie->LiniePojazdow();
}

void TOEV_RaportCzasuPracy::Button4Click()
{
    QDialog okno(this);
    okno.setWindowTitle(QStringLiteral("Lista pojazdów"));
    okno.setObjectName(QStringLiteral("OknoListyPojazdow"));
    auto *lay = new QVBoxLayout(&okno);
    auto *tekst = new QPlainTextEdit(&okno);
    tekst->setReadOnly(true);
    tekst->setPlainText(LiniePojazdow().join(u'\n'));
    lay->addWidget(tekst);
    auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Close, &okno);
    // A Close button has the reject role, so it is reported by rejected and not by accepted.
    connect(przyciski, &QDialogButtonBox::rejected, &okno, &QDialog::reject);
    lay->addWidget(przyciski);
    okno.resize(420, 300);
    // The dialog and its children live on the stack of this method, so a replaced PokazDialog must
    // not keep the reference after it returns.
    PokazDialog(okno);
}

void TOEV_RaportCzasuPracy::BitBtn1Click()
{
    // The pages other than Szczegoly share the summary's column chooser, the charts and limits
    // included.
    if (AktywnaStrona() == Szczegoly)
        sEkran->WybierzKolumny();
    else
        sEkranP->WybierzKolumny();
}

// Describes a grid to the outputs by its column count, row count and cell function, so that PDF,
// CSV and print all read the cells the same way. For a value outside the four cases the table is
// returned as constructed.
EV_CzasPracyWyjscie::TTabela
TOEV_RaportCzasuPracy::TabelaWyjscia(EV_CzasPracyWyjscie::Tabela t) const
{
    namespace O = EV_CzasPracyWyjscie;
    using K = czas_pracy::TKolumnyCzasuPracy::Siatka;
    using L = TEV_LimityCzasuPracy::Siatka;
    O::TTabela tabela;
    switch (t) {
    case O::Szczegoly:
    case O::Podsumowanie: {
        const K s = t == O::Szczegoly ? K::Szczegoly : K::Podsumowanie;
        tabela.Kolumny = m_kolumny->Kolumny(s).LiczbaKolumn();
        // One row more than the data, and never fewer than two: 0 data rows give 2, 10 give 11.
        tabela.Wiersze = std::max(2, m_kolumny->LiczbaWierszy(s) + 1);
        tabela.Komorka = m_kolumny->FunkcjaKomorki(s);
        break;
    }
    case O::Wykroczenia:
    case O::PodsumowanieLimitow: {
        const L s = t == O::Wykroczenia ? L::Wykroczenia : L::Podsumowanie;
        tabela.Kolumny = TEV_LimityCzasuPracy::LiczbaKolumn(s);
        // The limits report their row count ready for use, so nothing is added to it here.
        tabela.Wiersze = m_limity->LiczbaWierszySiatki(s);
        tabela.Komorka = m_limity->FunkcjaKomorki(s);
        break;
    }
    }
    return tabela;
}

WynikEksportu TOEV_RaportCzasuPracy::BitBtn2Click()
{
    namespace O = EV_CzasPracyWyjscie;
    // The open page, together with the inner tab of the limits, decides which table goes out; the
    // CSV export and the print choose it in the same way.
    const O::Tabela t = O::TabelaStrony(AktywnaStrona(), AktywnaStronaLimitow());
    TODrukPDF pdf;
    return O::EksportPDF(TabelaWyjscia(t), O::TytulyPDF(t, eIdent->text(), Od(), Do()), pdf);
}

WynikEksportu TOEV_RaportCzasuPracy::BitBtn3Click()
{
    namespace O = EV_CzasPracyWyjscie;
    const O::Tabela t = O::TabelaStrony(AktywnaStrona(), AktywnaStronaLimitow());
    // The CSV export works through the same TODrukPDF type as the PDF export, despite its name.
    TODrukPDF pdf;
    return O::EksportCSV(TabelaWyjscia(t), pdf);
}

bool TOEV_RaportCzasuPracy::BitBtn4Click()
{
    namespace O = EV_CzasPracyWyjscie;
    const O::Tabela t = O::TabelaStrony(AktywnaStrona(), AktywnaStronaLimitow());
    // For a table that is to be printed to a file, the PDF export is used with a given file, and
    // the method returns true only if that file was saved.
    if (O::WydrukDoPliku(t)) {
        TODrukPDF pdf;
        return O::EksportPDF(TabelaWyjscia(t), O::TytulyPDF(t, eIdent->text(), Od(), Do()), pdf,
                             O::PlikWydruku())
               == WynikEksportu::Zapisany;
    }
    // Used unless Drukarka is set; a printer set there receives the same table and titles.
    TODrukowanieTekstowe wlasna;
    return O::Wydruk(TabelaWyjscia(t), t, eIdent->text(), Od(), Do(),
                     Drukarka ? *Drukarka : wlasna);
}

void TOEV_RaportCzasuPracy::EksportujOpcje(TOBXML_OpcjeExpImp &tabela) const
{
    const std::vector<int> &lista = m_kolumny->Podsumowanie.Kolejnosc().Lista();
    std::vector<std::int32_t> kolejnosc(lista.begin(), lista.end());
    // Fills the order up with -1 to at least 42 entries and does not cut a longer one: 40 entries
    // get two of -1, 45 stay 45.
    kolejnosc.resize(std::max<std::size_t>(kolejnosc.size(), 42), -1);
    EV_CzasPracyWyjscie::EksportujOpcje(m_opcje->Opcje.Rekord, m_kolumny->Szczegoly.Wybor(),
                                        kolejnosc, tabela);
}

void TOEV_RaportCzasuPracy::UstawKierowce(std::int32_t idKierowcy, const QString &podpis)
{
    czas_pracy::TZbieranieCzasuPracy &z = *m_zbieranie;
    // Ignored during a run, which still needs the driver it was started for.
    if (z.Zajety())
        return;
    // Setting the same driver again keeps the results already on the pages.
    if (z.IdKierowcy != idKierowcy)
        wyczyscWyniki();
    z.IdKierowcy = idKierowcy;
    z.OdswiezPojazdyKierowcy();
    // the caption is the single-mode caption too: another page would otherwise show "Wybierz
    // kierowcę" for the chosen driver, and the outputs' titles would name no driver
    m_podpisKierowcy = podpis;
    eIdent->setText(podpis);
    eIdent->setCursorPosition(0);
    cbPrzelicz->setVisible(true);
    UlozKontrolki();
}

bool TOEV_RaportCzasuPracy::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Any mouse button counts as a click on these two fields. Returning true keeps the release
    // from the line edit; other events go on as usual.
    if (zdarzenie->type() == QEvent::MouseButtonRelease) {
        if (obiekt == eIdent) {
            eIdentClick();
            return true;
        }
        if (obiekt == Edit1) {
            Edit1Click();
            return true;
        }
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

void TOEV_RaportCzasuPracy::UlozKontrolki()
{
    const QRect r = rect();
    // The window has no layout of its own, so both parts are placed by hand. At 1240 by 640 the
    // strip takes the top 30 pixels and the pages the 610 below.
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
    // Spontaneous events come from the window system, as when a minimised window is restored. Such
    // a window is already placed and registered, so the steps below are left out.
    if (event->spontaneous())
        return;
    glowny::OdswiezKierTacho();
    // closeEvent has emptied the vehicle list while the driver stayed chosen, so a window shown
    // again must renew it.
    if (m_zbieranie->IdKierowcy > 0)
        m_zbieranie->OdswiezPojazdyKierowcy();
    UlozKontrolki();
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    sEkran->DopasujSzerokosciKolumn();
    sEkranP->DopasujSzerokosciKolumn();
}

void TOEV_RaportCzasuPracy::closeEvent(QCloseEvent *event)
{
    // Only the vehicles are dropped here; the driver's id and the results remain, and showEvent
    // brings the vehicles back.
    m_zbieranie->PojazdyKierowcy.clear();
    velmo::unregisterFromWindowBar(this);
    QWidget::closeEvent(event);
}

namespace velmo {

TOEV_RaportCzasuPracy *workingTimeReportWindow(QWidget *owner)
{
    // owner matters only in the call that creates the window; later calls return the existing one
    // with its first parent.
    if (!OEV_RaportCzasuPracy)
        OEV_RaportCzasuPracy = new TOEV_RaportCzasuPracy(owner);
    return OEV_RaportCzasuPracy;
}

void registerWorkingTimeReportWindow()
{
    // Registers only a way to get the window: it is created when the command first runs, not here.
    // The explicit return type turns the report's pointer into a QWidget one.
    registerCommandWindow(QStringLiteral("TOEV_RaportCzasuPracy"), [](QWidget *owner) -> QWidget * {
        return workingTimeReportWindow(owner);
    });
}

} // namespace velmo
