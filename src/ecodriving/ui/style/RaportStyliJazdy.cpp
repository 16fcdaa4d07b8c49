/*
 * Runs the driving-style report window: it gathers vehicles, period and options, hands them to
 * m_dane and shows the resulting rows in two grids. One vehicle is computed within the click.
 * Several become a server job that m_poller follows, with its answers arriving in TiSzybkoTimer
 * and its failure in bladCzekania. While m_dane.Czeka is set, the handlers that would change the
 * vehicles, the options or the run return at once. The grids work on rows owned by m_dane, so they
 * are cleared before those rows are replaced or freed.
 */
#include "ecodriving/ui/style/RaportStyliJazdy.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/WyborZBazyPojedynczy.h"
#include "ecodriving/ui/style/RaportStyliJazdyOpcje.h"
#include "ecodriving/ui/style/SiatkiStyliJazdy.h"
#include "ecodriving/ui/style/StyleJazdyPojazdow.h"
#include "events/CacheDanychB.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "server/JobPoller.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Set by the factory at the end of the file and reset by the destructor, so a null value means
// that the next command builds a new window.
TOEV_RaportStyliJazdy *OEV_RaportStyliJazdy = nullptr;

namespace {

QToolButton *przyciskStyli(QWidget *parent, int x, const QString &hint, const QString &tekst)
{
    auto *b = new QToolButton(parent);
    b->setGeometry(x, 2, 25, 25);
    b->setToolTip(hint);
    b->setText(tekst);
    return b;
}

} // namespace

// The controls have to exist before UstawOkres at the end, which writes into the date and time
// fields. The hooks get their working defaults here and can be replaced afterwards; their callers
// check them for being empty first.
TOEV_RaportStyliJazdy::TOEV_RaportStyliJazdy(QWidget *parent, TSerwerStyliJazdy *serwer,
                                             TPojazdyStyliJazdy *pojazdy)
    : QWidget(parent, Qt::Tool)
    , m_dane(serwer, pojazdy)
{
    setWindowTitle(QStringLiteral("Style jazdy"));
    setObjectName(QStringLiteral("TOEV_RaportStyliJazdy"));
    // Qt holds back the resize event of a window not yet created until it is shown, so resizeEvent
    // finds the tabs already made.
    resize(1200, 700);
    m_opcje = new TOEV_StyleJazdyOpcje(this);
    m_dane.Opcje = m_opcje->Zapisane();
    m_poller = new JobPoller(this);
    m_poller->setFailureLimit(JobPoller::kMinuteMs);
    // Progress and completion go through the same method: completion is passed on as the state
    // kZakonczone, so there is a single place that decides how a wait goes on or ends.
    m_poller->onProgress = [this](int stan) { TiSzybkoTimer(stan); };
    m_poller->onDone = [this] { TiSzybkoTimer(TRaportStyliJazdyDane::kZakonczone); };
    m_poller->onGiveUp = [this](int status) { bladCzekania(status); };
    utworzKontrolki();

    WybierzPojazdy = velmo::wybierzPojazdyWspolne;
    Komunikat = [](const QString &tekst, const QString &tytul) { Robocze::Komunikat(tekst, tytul); };
    PostepOkna = [](int rodzaj, int maks, int poz) {
        if (OOGlowneVL)
            OOGlowneVL->UstawPostepOkna(rodzaj, maks, poz);
    };
    PokazSzablony = [](QWidget *wlasciciel, std::int32_t pojazd) {
        return PokazSzablonyStyli(wlasciciel, pojazd);
    };
    // The picker is a shared object, so the query columns and the name column are set before each
    // use. An id of 0 or less counts as nothing chosen.
    WybierzTrase = []() -> std::optional<std::int32_t> {
        if (!OWyborZBazyPojedynczy)
            return std::nullopt;
        OWyborZBazyPojedynczy->Zapytanie = {QStringLiteral("TS_ID"), QStringLiteral("TS_Nazwa")};
        OWyborZBazyPojedynczy->KolumnaNazwy = QStringLiteral("TS_Nazwa");
        OWyborZBazyPojedynczy->Wybierz();
        if (OWyborZBazyPojedynczy->WybraneId <= 0)
            return std::nullopt;
        return OWyborZBazyPojedynczy->WybraneId;
    };

    // the period: from Monday of this week 00:00 to today 23:59
    const TDateTime teraz = PomoceEV::Teraz();
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia(teraz)), std::floor(teraz) + 1439.0 / 1440.0);
}

// The poller and the grids are Qt children, deleted by the QWidget destructor after m_dane is
// already gone. The poller is therefore stopped first, so that its hooks do not reach a
// half-destroyed window, and the grids drop their rows while these still exist.
TOEV_RaportStyliJazdy::~TOEV_RaportStyliJazdy()
{
    m_poller->stop();
    // the grids let go of the rows before the rows go
    m_siatki->Wyczysc();
    // Another instance, such as one made by a test, leaves the shared pointer alone.
    if (OEV_RaportStyliJazdy == this)
        OEV_RaportStyliJazdy = nullptr;
}

void TOEV_RaportStyliJazdy::utworzKontrolki()
{
    ePojazd = new QLineEdit(this);
    // The field acts as a button: it can't be typed into, and the event filter turns a mouse
    // release on it into ePojazdClick.
    ePojazd->setReadOnly(true);
    QFont f = ePojazd->font();
    f.setBold(true);
    ePojazd->setFont(f);
    ePojazd->setText(QStringLiteral("Wybierz pojazd"));
    ePojazd->setGeometry(2, 3, 240, 24);
    ePojazd->setCursor(Qt::PointingHandCursor);
    ePojazd->installEventFilter(this);

    eOdD = new TWprowadzDate(this);
    eOdD->setGeometry(248, 2, 92, 26);
    eOdT = new TWprowadzCzas(this);
    eOdT->setGeometry(342, 2, 56, 26);
    eDoD = new TWprowadzDate(this);
    eDoD->setGeometry(404, 2, 92, 26);
    eDoT = new TWprowadzCzas(this);
    eDoT->setGeometry(498, 2, 56, 26);
    TWprowadzDate::PowiazOkres(eOdD, eOdT, eDoD, eDoT);

    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setGeometry(560, 2, 88, 26);
    int x = 654;
    // Places the buttons from left to right in the order of the calls, 27 pixels apart: the first
    // at 654, the second at 681, the tenth at 897. Moving a call moves its button.
    const auto dodaj = [&](const QString &hint, const QString &tekst) {
        QToolButton *b = przyciskStyli(this, x, hint, tekst);
        x += 27;
        return b;
    };
    bbKopiujWstawDaty = dodaj(QStringLiteral("Kopiuj / wstaw przedział dat"), QStringLiteral("⇄"));
    Button1 = dodaj(QStringLiteral("Opcje"), QStringLiteral("⚙"));
    BitBtn5 = dodaj(QStringLiteral("Ładuj trasę"), QStringLiteral("▲"));
    BitBtn6 = dodaj(QStringLiteral("Zapisz trasę"), QStringLiteral("▼"));
    BitBtn7 = dodaj(QStringLiteral("Wybierz wyświetlane kolumny"), QStringLiteral("#"));
    BitBtn2 = dodaj(QStringLiteral("Szablony styli"), QStringLiteral("S"));
    BitBtn3 = dodaj(QStringLiteral("Eksport do PDF"), QStringLiteral("P"));
    BitBtn4 = dodaj(QStringLiteral("Eksport do Excel (CSV)"), QStringLiteral("X"));
    BitBtn8 = dodaj(QStringLiteral("Wydruk bezpośredni"), QStringLiteral("W"));
    BitBtn9 = dodaj(QStringLiteral("Pomoc"), QStringLiteral("?"));

    pgStyle = new QTabWidget(this);
    auto *stronaPods = new QWidget;
    m_stronaSJ = new QWidget;
    // The grids object makes both views and stays their manager; adding the views to the page
    // layouts below makes the pages their parents.
    m_siatki = new TSiatkiStyliJazdy(this);
    EkranPods = m_siatki->EkranPods();
    EkranSJ = m_siatki->EkranSJ();
    for (auto [strona, siatka] : {std::pair<QWidget *, QWidget *>{stronaPods, EkranPods},
                                  {m_stronaSJ, EkranSJ}}) {
        auto *l = new QVBoxLayout(strona);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(siatka);
    }
    pgStyle->addTab(stronaPods, QStringLiteral("Podsumowanie"));
    pgStyle->addTab(m_stronaSJ, QStringLiteral("Szczegóły"));

    // The panel is a child of the details page but not of its layout, so it floats over the grid,
    // is hidden together with the page and has to be positioned by ustawPanel.
    pSzybko = new QFrame(m_stronaSJ);
    static_cast<QFrame *>(pSzybko)->setFrameShape(QFrame::Panel);
    static_cast<QFrame *>(pSzybko)->setFrameShadow(QFrame::Raised);
    pSzybko->setAutoFillBackground(true);
    pSzybko->resize(386, 62);
    lSzybko = new QLabel(QStringLiteral("Trwa przeliczanie danych na serwerze..."), pSzybko);
    lSzybko->setAlignment(Qt::AlignCenter);
    lSzybko->setGeometry(8, 6, 370, 22);
    pgSzybkoX = new QProgressBar(pSzybko);
    pgSzybkoX->setGeometry(8, 32, 370, 20);
    pgSzybkoX->setTextVisible(false);
    pSzybko->hide();
    // the panel stays centred over the details grid whatever its page's size
    m_stronaSJ->installEventFilter(this);

    connect(bWyznacz, &QPushButton::clicked, this, [this] { bWyznaczClick(); });
    connect(Button1, &QToolButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn5, &QToolButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QToolButton::clicked, this, [this] { BitBtn6Click(); });
    // exec blocks until the menu closes, so the menu can live on the stack and the chosen action
    // has run by the time it goes.
    connect(bbKopiujWstawDaty, &QToolButton::clicked, this, [this] {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Kopiuj przedział dat"), this, [this] { KopiujOkres(); });
        menu.addAction(QStringLiteral("Wstaw przedział dat"), this, [this] { WstawOkres(); });
        menu.exec(QCursor::pos());
    });
    connect(BitBtn7, &QToolButton::clicked, this, [this] { m_siatki->WybierzKolumny(); });
    connect(BitBtn3, &QToolButton::clicked, this,
            [this] { m_siatki->EksportujPDF(ePojazd->text()); });
    connect(BitBtn4, &QToolButton::clicked, this,
            [this] { m_siatki->EksportujCSV(ePojazd->text()); });
    connect(BitBtn8, &QToolButton::clicked, this,
            [this] { m_siatki->WydrukBezposredni(ePojazd->text()); });
    connect(BitBtn9, &QToolButton::clicked, this, [] {
        if (OOGlowneVL)
            OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial24.pdf"));
    });
}

void TOEV_RaportStyliJazdy::komunikat(const QString &tekst)
{
    if (Komunikat)
        Komunikat(tekst, QStringLiteral("Uwaga"));
}

// Splits each moment into a whole day and a fraction: 45000.75 puts day 45000 in the date field
// and 0.75, or 18:00, in the time field. Od and Do join them again.
void TOEV_RaportStyliJazdy::UstawOkres(TDateTime od, TDateTime do_)
{
    eOdD->UstawDate(std::floor(od));
    eOdT->UstawCzas(od - std::floor(od));
    eDoD->UstawDate(std::floor(do_));
    eDoT->UstawCzas(do_ - std::floor(do_));
}

// Keeps just the fraction of the time field, in case its value carries a day part: 2.25 counts as
// 0.25, or 06:00. A time of zero or below gives midnight.
TDateTime TOEV_RaportStyliJazdy::Od() const
{
    const TDateTime d = eOdD->PobierzDate(), t = eOdT->PobierzCzas();
    return std::floor(d) + (t > 0 ? t - std::floor(t) : 0);
}

TDateTime TOEV_RaportStyliJazdy::Do() const
{
    const TDateTime d = eDoD->PobierzDate(), t = eDoT->PobierzCzas();
    return std::floor(d) + (t > 0 ? t - std::floor(t) : 0);
}

// Pojazd holds an id just for a choice of exactly one vehicle; several or none set it to 0 and
// show the count instead of a name. Rows already on screen are left as they are until the next
// run.
void TOEV_RaportStyliJazdy::UstawPojazdy(const std::vector<std::int32_t> &pojazdy)
{
    m_dane.Wybrane = pojazdy;
    if (pojazdy.size() == 1) {
        m_dane.Pojazd = pojazdy.front();
        ePojazd->setText(m_dane.PojazdyInfo().Nazwa(m_dane.Pojazd));
    } else {
        m_dane.Pojazd = 0;
        ePojazd->setText(QStringLiteral("Wybrano: ") + QString::number(pojazdy.size()));
    }
}

// The choice is locked during a job, because the job was ordered for the current list. A cancelled
// picker returns nothing and the list stays.
void TOEV_RaportStyliJazdy::ePojazdClick()
{
    if (m_dane.Czeka || !WybierzPojazdy)
        return;
    if (const auto wybor = WybierzPojazdy(m_dane.Wybrane))
        UstawPojazdy(*wybor);
}

// Starts a run from a clean state. The options and the period are copied into m_dane at this
// point, so editing the fields later has no effect on a run in progress.
void TOEV_RaportStyliJazdy::bWyznaczClick()
{
    if (m_dane.Czeka)
        return;
    // The grids go first: WyczyscWiersze removes the rows they point to.
    m_siatki->Wyczysc();
    m_dane.WyczyscWiersze();
    OdswiezSiatki();
    if (m_dane.Wybrane.empty())
        return;
    m_dane.Opcje = m_opcje->Zapisane();
    m_dane.Od = Od();
    m_dane.Do = Do();
    if (m_dane.Wybrane.size() == 1) {
        // The progress window is shared. If something else already has it open, its stages are not
        // reset and it is not hidden here.
        const bool pokazany = OProgressBar && OProgressBar->Pokazany;
        if (OProgressBar && !pokazany)
            OProgressBar->UstawLiczbeEtapow(1);
        const auto wynik = m_dane.PrzeliczJedenPojazd();
        if (OProgressBar && !pokazany)
            OProgressBar->Ukryj();
        pokazWynikKroku(wynik);
        OdswiezSiatki();
        return;
    }
    const auto wynik = m_dane.ZlecWielePojazdow();
    // The waiting panel lives on the details page, so that page is brought forward before the
    // panel is shown.
    pgStyle->setCurrentIndex(1);
    // Without an ordered job there is nothing to poll, so the window stays usable and just the
    // reason is reported.
    if (wynik.rodzaj != TRaportStyliJazdyDane::TWynikKroku::Zlecone) {
        pokazWynikKroku(wynik);
        return;
    }
    bWyznacz->setEnabled(false);
    pgSzybkoX->setRange(0, m_dane.LiczbaWyslanych);
    pgSzybkoX->setValue(0);
    ustawPanel();
    pSzybko->show();
    pSzybko->raise();
    if (PostepOkna)
        PostepOkna(kRodzajOkna, m_dane.LiczbaWyslanych, 0);
    // The id is copied into the poll, which keeps asking about this job even if m_dane.IdZadania
    // changes. The data object is taken by pointer and has to outlive the polling.
    TOEVStyleJazdy_PobierzDane *dane = &m_dane.DaneSerwera();
    const QByteArray id = m_dane.IdZadania;
    m_poller->start([dane, id](int &postep) { return dane->PostepZadania(id, postep); });
}

// Finished, ordered and missing jobs pass silently, and a server error is shown with its number.
// An evaluation status goes on to the second switch, where the two template problems also open the
// templates window on the vehicle after the message. The run is not repeated afterwards; the user
// starts it again.
void TOEV_RaportStyliJazdy::pokazWynikKroku(const TRaportStyliJazdyDane::TWynikKroku &wynik)
{
    using W = TRaportStyliJazdyDane::TWynikKroku;
    switch (wynik.rodzaj) {
    case W::Gotowe:
    case W::Zlecone:
    case W::BrakZadania:
        return;
    case W::BladSerwera:
        komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(wynik.status));
        return;
    case W::StatusOceny:
        break;
    }
    switch (wynik.status) {
    case TOObslRaportEVStyliJazdy::kWyjatek:
        komunikat(QStringLiteral("Wystąpił błąd wewnętrzny"));
        break;
    case TOObslRaportEVStyliJazdy::kRozneZdarzenia:
        komunikat(QStringLiteral("Pojazd ma style miejski i drogowy z różnymi typami obsługiwanych "
                                 "parametrów.\rProszę ujednolicić typy w obu szablonach."));
        PokazSzablonyPojazdu(m_dane.Pojazd);
        break;
    case TOObslRaportEVStyliJazdy::kBrakSzablonu:
        komunikat(QStringLiteral("Pojazd nie ma przyporządkowanego szablonu stylu.\rProszę "
                                 "wprowadzić szablon stylu dla pojazdu."));
        PokazSzablonyPojazdu(m_dane.Pojazd);
        break;
    default:
        komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(wynik.status));
        break;
    }
}

// Undoes the waiting state set up by bWyznaczClick. It does not touch the job in m_dane, which the
// callers finish or abort themselves.
void TOEV_RaportStyliJazdy::koniecCzekania()
{
    m_poller->stop();
    if (PostepOkna)
        PostepOkna(kRodzajOkna, 0, 0);
    bWyznacz->setEnabled(true);
    pSzybko->hide();
}

// The message comes last, so the job is dropped and the button and panel are back in their idle
// state while the box is open.
void TOEV_RaportStyliJazdy::bladCzekania(int status)
{
    m_dane.PrzerwijZadanie();
    koniecCzekania();
    komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(status));
}

void TOEV_RaportStyliJazdy::TiSzybkoTimer(int stan)
{
    // An answer that arrives after the wait has ended is dropped.
    if (!m_dane.Czeka)
        return;
    m_dane.OstatniStan = stan;
    if (stan == TRaportStyliJazdyDane::kZakonczone) {
        koniecCzekania();
        // The grids let go of the old rows before ZakonczZadanie works on them; OdswiezSiatki
        // connects them again, even after an error.
        m_siatki->Wyczysc();
        const auto wynik = m_dane.ZakonczZadanie();
        pokazWynikKroku(wynik);
        OdswiezSiatki();
        return;
    }
    // QProgressBar ignores a value outside its range, so the state is clamped first: with 5
    // vehicles sent, a state of 7 shows as 5.
    pgSzybkoX->setValue(std::clamp(stan, pgSzybkoX->minimum(), pgSzybkoX->maximum()));
    if (PostepOkna)
        PostepOkna(kRodzajOkna, m_dane.LiczbaWyslanych, stan);
}

// A cancelled dialog changes nothing. For several vehicles the rows are computed again with the
// new options, but the period fields are not read again; that takes a new run. Otherwise just the
// column layout follows the options.
void TOEV_RaportStyliJazdy::Button1Click()
{
    if (m_dane.Czeka)
        return;
    const bool ok = m_opcje->Pokaz();
    if (!ok)
        return;
    m_dane.Opcje = m_opcje->Zapisane();
    if (m_dane.Wybrane.size() > 1) {
        m_siatki->Wyczysc();
        m_dane.PrzeliczWielePojazdow();
        OdswiezSiatki();
        return;
    }
    // the same rows: the columns laid out again for the options
    TKolumnyStyliJazdy::TKontekst &k = m_siatki->Kontekst();
    k.SzczegolyWielu = m_dane.Opcje.SzczegWielePoj;
    k.SrednieZuzycie = m_dane.Opcje.SredZuz;
    m_siatki->UlozKolumny();
}

// The table is read again whatever the hook returns, so later evaluations use the templates as
// they were last saved.
void TOEV_RaportStyliJazdy::PokazSzablonyPojazdu(std::int32_t pojazd)
{
    if (PokazSzablony)
        PokazSzablony(this, pojazd);
    // the templates window saved its own instance of the table
    m_dane.WczytajSzablony();
}

void TOEV_RaportStyliJazdy::BitBtn2Click()
{
    PokazSzablonyPojazdu(-1);
}

// Loads a stored route and runs the report for it at once. The route has one vehicle, so the run
// takes the direct path without a server job. If the route can't be read, the vehicles and the
// period stay as they were.
void TOEV_RaportStyliJazdy::BitBtn5Click()
{
    if (m_dane.Czeka || !WybierzTrase)
        return;
    const auto id = WybierzTrase();
    // The picker hook can be replaced, so having an id does not prove that the object which reads
    // the route exists.
    if (!id || !OWyborZBazyPojedynczy)
        return;
    QString nazwa;
    std::int32_t pojazd = 0;
    TDateTime od = 0, do_ = 0;
    if (!OWyborZBazyPojedynczy->CzytajTrase(*id, nazwa, pojazd, od, do_))
        return;
    UstawPojazdy({pojazd});
    UstawOkres(od, do_);
    bWyznaczClick();
}

void TOEV_RaportStyliJazdy::BitBtn6Click()
{
    TODodanieTrasy d(this);
    d.UstawTrase(m_dane.Pojazd, Od(), Do());
    d.exec();
}

// Takes the period from the fields and not from m_dane, so a copy holds what the user sees even
// before a run.
Toglowny::TOkresSchowka TOEV_RaportStyliJazdy::okresOkna() const
{
    Toglowny::TOkresSchowka s;
    s.Od = Od();
    s.Do = Do();
    s.IdPojazdu = m_dane.Pojazd;
    s.NazwaPojazdu = ePojazd->text();
    return s;
}

void TOEV_RaportStyliJazdy::KopiujOkres()
{
    if (oglowny)
        oglowny->KopiujOkres(okresOkna());
}

void TOEV_RaportStyliJazdy::WstawOkres()
{
    if (!oglowny)
        return;
    // Starts from the window's own values and lets the paste overwrite them; the returned flags
    // tell which parts to take over.
    Toglowny::TOkresSchowka s = okresOkna();
    const Toglowny::TWstawienie w = oglowny->WstawOkres(s);
    if (w.okres)
        UstawOkres(s.Od, s.Do);
    if (w.pojazd) {
        // the list of chosen vehicles stays as it was
        m_dane.Pojazd = s.IdPojazdu;
        ePojazd->setText(s.NazwaPojazdu);
    }
}

// Brings the grids in line with m_dane. The context comes first, because the columns depend on the
// number of vehicles and the options, then the data, then the filling. The rows and the comparison
// are passed by address, so they have to stay in place while the grids show them. With no rows and
// no summary the grids are left empty.
void TOEV_RaportStyliJazdy::OdswiezSiatki()
{
    TKolumnyStyliJazdy::TKontekst &k = m_siatki->Kontekst();
    k.LiczbaPojazdow = int(m_dane.Wybrane.size());
    k.SzczegolyWielu = m_dane.Opcje.SzczegWielePoj;
    k.SrednieZuzycie = m_dane.Opcje.SredZuz;
    k.Zdarzenia = m_dane.Obsl().WierszeZdarzen;
    m_siatki->UstawDane(&m_dane.Wiersze, m_dane.Podsumowanie, &m_dane.Zestawienie);
    if (m_dane.Wiersze.empty() && !m_dane.Podsumowanie)
        m_siatki->Wyczysc();
    else
        m_siatki->Wypelnij();
}

// Centres the panel: on a page of 1200 by 640 the 386 by 62 panel goes to 407, 289. Called when
// the panel is about to be shown and when the window or the page changes size.
void TOEV_RaportStyliJazdy::ustawPanel()
{
    pSzybko->move((m_stronaSJ->width() - pSzybko->width()) / 2,
                  (m_stronaSJ->height() - pSzybko->height()) / 2);
}

void TOEV_RaportStyliJazdy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // kRodzajOkna is the same number the progress calls pass to PostepOkna, so the two have to
    // stay equal.
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
}

void TOEV_RaportStyliJazdy::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The top 31 pixels belong to the row of fields and buttons; the tabs take the rest, 669
    // pixels of a 700-pixel window.
    pgStyle->setGeometry(0, 31, width(), height() - 31);
    ustawPanel();
}

// Pairs with showEvent, which registers the window again the next time it is opened.
void TOEV_RaportStyliJazdy::closeEvent(QCloseEvent *event)
{
    velmo::unregisterFromWindowBar(this);
    QWidget::closeEvent(event);
}

// The release on the vehicle field is consumed, while the page's resize is passed on after the
// panel has been moved.
bool TOEV_RaportStyliJazdy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    if (watched == m_stronaSJ && event->type() == QEvent::Resize)
        ustawPanel();
    return QWidget::eventFilter(watched, event);
}

namespace velmo {

// The factory builds the window on the first command and returns the same one later, so the owner
// passed in counts just for the call that creates it.
void registerDrivingStyleReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportStyliJazdy"), [](QWidget *owner) -> QWidget * {
        if (!OEV_RaportStyliJazdy)
            OEV_RaportStyliJazdy = new TOEV_RaportStyliJazdy(owner);
        return OEV_RaportStyliJazdy;
    });
}

} // namespace velmo
