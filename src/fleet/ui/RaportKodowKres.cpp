/*
 * Builds the RFID report of chosen vehicles and days, shows it in a grid and exports it to PDF,
 * CSV or print. m_raport holds the rows and m_kolejnosc the kind of column at each position;
 * PodajTekst joins them into cells for grid and exports alike. A run starts in bSzybkoClick: with
 * "Przelicz" ticked the server recalculates first and koniecPrzeliczenia calls it again, otherwise
 * it waits for an idle queue and goes through wyznacz, which prepares and cleans up, to Wyznacz,
 * which does the work. m_zajety, m_czekaNaKolejke and the disabled button keep out a second run.
 */
#include "fleet/ui/RaportKodowKres.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/ui/PasekPostepu.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "fleet/ui/EwidencjaKodow.h"
#include "reporting/output/DrukPDF_NW.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/PasekPrzeliczenia.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

// Set by the factory at the end, not by the constructor, and reset by the destructor, so the
// factory can tell whether its window still exists.
TOEV_RaportKodowKres *OEV_RaportKodowKres = nullptr;

namespace {

// 23:59:59 as a fraction of a day. Added to a whole day it gives that day's last second: 45000
// becomes about 45000.99999, still the same day.
constexpr TDateTime kKoniecDniaRaportuRfid = 86399.0 / 86400.0;

// Makes a button, adds it to the layout and returns it, so the caller can connect or disable it.
// The texts are read as UTF-8 because they hold Polish letters; the object name is plain Latin-1.
QPushButton *rfidPrzycisk(QWidget *rodzic, QBoxLayout *uklad, const char *nazwa, const char *tekst,
                          const char *podpowiedz)
{
    auto *b = new QPushButton(QString::fromUtf8(tekst), rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setToolTip(QString::fromUtf8(podpowiedz));
    uklad->addWidget(b);
    return b;
}

} // namespace

TOEV_RaportKodowKres::TOEV_RaportKodowKres(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_czytnik(std::make_unique<TOEV_Odczyt>())
    , m_kolejnosc(RaportKodowKres::SpecyfikacjaKolejnosci())
{
    setObjectName(QStringLiteral("OEV_RaportKodowKres"));
    setWindowTitle(QStringLiteral("Raport RFID"));
    resize(1240, 640);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(5);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);
    m_pojazd = new QLineEdit(QStringLiteral("Wybierz pojazdy"), this);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setReadOnly(true);
    m_pojazd->setCursor(Qt::PointingHandCursor);
    m_pojazd->setFixedWidth(170);
    {
        QFont f = m_pojazd->font();
        f.setBold(true);
        m_pojazd->setFont(f);
    }
    // The field is read-only and serves as a button: eventFilter turns a mouse release on it into
    // ePojazdClick.
    m_pojazd->installEventFilter(this);
    gora->addWidget(m_pojazd);
    gora->addSpacing(6);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    m_od = new TWprowadzDate(this);
    m_od->setObjectName(QStringLiteral("eOdD"));
    gora->addWidget(m_od);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    m_do = new TWprowadzDate(this);
    m_do->setObjectName(QStringLiteral("eDoD"));
    gora->addWidget(m_do);
    TWprowadzDate::PowiazOkres(m_od, nullptr, m_do, nullptr);
    m_od->UstawDate(std::floor(PomoceEV::PoczatekTygodnia()));
    m_do->UstawDate(std::floor(PomoceEV::Teraz()));
    gora->addWidget(PrzyciskDatOkresu(
            this, [this] { Kopiujprzedziadat1Click(); }, [this] { Wstawprzedziadat1Click(); },
            [this] { return !m_zajety; }));
    gora->addSpacing(10);
    // "Opcje" has nothing to set in this report
    rfidPrzycisk(this, gora, "BitBtn1", "Opcje", "Opcje")->setEnabled(false);
    struct Polecenie
    {
        const char *nazwa, *tekst, *podpowiedz;
        // Takes the window as its argument, so a pointer to a member function and a lambda both
        // fit.
        std::function<void(TOEV_RaportKodowKres *)> akcja;
    };
    const Polecenie polecenia[] = {
            {"BitBtn2", "Kolumny", "Wybierz wyświetlane kolumny",
             &TOEV_RaportKodowKres::BitBtn2Click},
            {"BitBtn3", "PDF", "Eksport do PDF",
             [](TOEV_RaportKodowKres *o) {
                 o->BitBtn3Click();
             }},
            {"BitBtn4", "CSV", "Eksport do Excel (CSV)",
             [](TOEV_RaportKodowKres *o) {
                 o->BitBtn4Click();
             }},
            {"BitBtn5", "Drukuj", "Wydruk bezpośredni",
             [](TOEV_RaportKodowKres *o) {
                 o->BitBtn5Click();
             }},
    };
    for (const Polecenie &p : polecenia) {
        QPushButton *b = rfidPrzycisk(this, gora, p.nazwa, p.tekst, p.podpowiedz);
        // The action is copied into the slot, because the table is local to the constructor and a
        // reference to it would dangle at the first click.
        connect(b, &QPushButton::clicked, this, [this, a = p.akcja] { a(this); });
    }
    gora->addStretch(1);
    m_przelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    m_przelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    m_przelicz->setToolTip(QStringLiteral("Wymusza przeliczenie metadanych na serwerze"));
    gora->addWidget(m_przelicz);
    m_szybko = rfidPrzycisk(this, gora, "bSzybko", "Wyznacz",
                            "Tryb szybkiego pobrania danych z serwera");
    m_szybko->setDefault(true);
    {
        QFont f = m_szybko->font();
        f.setBold(true);
        m_szybko->setFont(f);
    }
    connect(m_szybko, &QPushButton::clicked, this, &TOEV_RaportKodowKres::bSzybkoClick);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(m_strony, 1);
    m_siatka = new velmo::kody::TSiatkaKodow(m_strony);
    m_siatka->setObjectName(QStringLiteral("Ekran"));
    m_siatka->verticalHeader()->setDefaultSectionSize(32);
    m_strony->addTab(m_siatka, QStringLiteral("Szczegóły"));
    m_siatka->installEventFilter(this);
    connect(m_siatka, &velmo::kody::TSiatkaKodow::naglowekDwuklik, this,
            &TOEV_RaportKodowKres::NaglowekDblClick);
    connect(m_siatka, &velmo::kody::TSiatkaKodow::wierszDwuklik, this,
            [this](int wiersz, int) { WierszDblClick(wiersz); });
    connect(m_siatka, &velmo::kody::TSiatkaKodow::kolumnaPrzesunieta, this,
            &TOEV_RaportKodowKres::PrzesunKolumne);

    // A child of the grid, so it lies over the rows; it stays hidden until a recalculation on the
    // server starts.
    m_panel = new TOPasekPrzeliczenia(m_siatka);
    m_panel->hide();
    m_panel->Etykieta()->setText(QStringLiteral("Trwa przeliczanie danych na serwerze..."));
    m_panel->Etykieta()->adjustSize();
    m_panel->Logika().Odczyt = m_czytnik.get();
    // Repeats the panel's progress on the window's entry in the main window, which may not exist.
    m_panel->Logika().NaKrok = [this](QObject *) {
        if (OOGlowneVL)
            OOGlowneVL->UstawPostepOkna(kRodzajOkna, m_panel->Logika().Maksimum(),
                                        m_panel->Logika().Pozycja());
    };
    m_panel->Logika().NaKoniec = [this](QObject *) {
        koniecPrzeliczenia();
    };
    // Undoes what PrzeliczNaSerwerze set up and ends the run without a report, whereas NaKoniec
    // goes on to compute one.
    m_panel->Logika().NaAnuluj = [this](QObject *) {
        m_przelicz->setChecked(false);
        m_szybko->setEnabled(true);
        if (OOGlowneVL)
            OOGlowneVL->UstawPostepOkna(kRodzajOkna, 0, 0);
        Zakonczono = true;
    };

    // Single shot, because wyznaczGdyKolejkaWolna starts it again itself for as long as the queue
    // is busy.
    m_timerKolejki.setSingleShot(true);
    m_timerKolejki.setInterval(kOkresKolejkiMs);
    connect(&m_timerKolejki, &QTimer::timeout, this, &TOEV_RaportKodowKres::wyznaczGdyKolejkaWolna);

    // An empty list stands for no choice, also when the picker window does not exist; ePojazdClick
    // then keeps the vehicles it has.
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    PokazDialogKodu = [](TOEwidencjaKodowEdit &d) {
        d.exec();
        return d.Wynik();
    };
    PokazDialog = [](QDialog &d) {
        return d.exec();
    };
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id).left(40) : QString();
    };
    SNPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    KolejkaZajeta = [] {
        return !RaportKodowKres::KolejkaPobieraniaBezczynna();
    };
    Dzis = [] {
        return std::floor(PomoceEV::Teraz());
    };

    m_wybor.NazwaPliku = QString::fromLatin1(RaportKodowKres::kPlikWidocznych);
    for (const QString &n : RaportKodowKres::Naglowki())
        m_wybor.DodajKolumne(n);
    m_wybor.Wczytaj();
    m_kolejnosc.PrzygotujKolejnosc();
    m_kolejnosc.UstawDomyslneSzerokosci();
    // Draws on both m_wybor and m_kolejnosc, so it has to wait until both are set up. It also
    // fills the grid for the first time, with the headings and one blank row.
    ustawKolumny();
}

TOEV_RaportKodowKres::~TOEV_RaportKodowKres()
{
    // A window made without the factory must not clear the pointer to the registered one.
    if (OEV_RaportKodowKres == this)
        OEV_RaportKodowKres = nullptr;
}

// --- the vehicles and the period -------------------------------------------------------------

void TOEV_RaportKodowKres::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    // Replaces the whole list but leaves the report's rows: the grid shows the earlier vehicles
    // until the next run.
    m_raport.Pojazdy.clear();
    for (std::int32_t id : ids) {
        RaportKodowKres::TPojazdRFID p;
        p.Id = id;
        p.SN = SNPojazdu ? SNPojazdu(id) : 0;
        // Cut here as well, so the limit of 40 characters holds for a replaced NazwaPojazdu too.
        p.Nazwa = NazwaPojazdu ? NazwaPojazdu(id).left(40) : QString();
        m_raport.Pojazdy.push_back(std::move(p));
    }
    m_pojazd->setText(QStringLiteral("Wybrano:") + QString::number(m_raport.Pojazdy.size()));
    m_pojazd->setCursorPosition(0);
}

void TOEV_RaportKodowKres::UstawOkres(TDateTime od, TDateTime doKonca)
{
    // The report works on whole days, so a time of day is dropped: 45000.75 becomes 45000. Od()
    // and Do() do the same when reading.
    m_od->UstawDate(std::floor(od));
    m_do->UstawDate(std::floor(doKonca));
}

TDateTime TOEV_RaportKodowKres::Od() const
{
    return std::floor(m_od->PobierzDate());
}

TDateTime TOEV_RaportKodowKres::Do() const
{
    return std::floor(m_do->PobierzDate());
}

void TOEV_RaportKodowKres::ePojazdClick()
{
    // Refused during a run, because Wyznacz walks through m_raport.Pojazdy and handles events on
    // the way; UstawPojazdy would empty the list under that loop.
    if (m_zajety || !WybierzPojazdy)
        return;
    std::vector<std::int32_t> obecne;
    for (const RaportKodowKres::TPojazdRFID &p : m_raport.Pojazdy)
        obecne.push_back(p.Id);
    const std::vector<std::int32_t> ids = WybierzPojazdy(obecne);
    if (!ids.empty())
        UstawPojazdy(ids);
}

// --- "Wyznacz" -------------------------------------------------------------------------------

void TOEV_RaportKodowKres::bSzybkoClick()
{
    // Covers a running computation, the wait for the queue, and a recalculation on the server,
    // during which only the disabled button marks the run.
    if (m_zajety || m_czekaNaKolejke || !m_szybko->isEnabled())
        return;
    Zakonczono = false;
    if (m_przelicz->isChecked()) {
        PrzeliczNaSerwerze();
        return;
    }
    // The day cache is emptied to force fresh data; while the download queue is writing another
    // report's day files that report would then read nothing, so the emptying waits until both
    // queues are idle. Meanwhile the window keeps painting and "Wyznacz" stays disabled.
    m_czekaNaKolejke = true;
    m_szybko->setEnabled(false);
    wyznaczGdyKolejkaWolna();
}

void TOEV_RaportKodowKres::wyznaczGdyKolejkaWolna()
{
    // Asks again after each timer interval instead of blocking. Until the queue is idle
    // m_czekaNaKolejke stays true, so further clicks are ignored.
    if (KolejkaZajeta && KolejkaZajeta()) {
        m_timerKolejki.start();
        return;
    }
    // From here m_zajety takes over as the guard; no events are handled between the two, so no
    // click can slip in.
    m_czekaNaKolejke = false;
    wyznacz();
}

void TOEV_RaportKodowKres::wyznacz()
{
    m_zajety = true;
    if (OProgressBar && !OProgressBar->Pokazany)
        OProgressBar->UstawLiczbeEtapow(1);
    Robocze::UsunZawartoscKatalogu(m_czytnik->folder());
    // whatever the computation comes to: the option on, "Przelicz" unticked, the window usable
    struct SprzatanieRfid
    {
        TOEV_RaportKodowKres *o;
        // Runs on leaving wyznacz, after the column widths below are set, and also when an
        // exception passes through. Zakonczono is set last, so code waiting for it finds the
        // window ready for another run.
        ~SprzatanieRfid()
        {
            if (oglowny)
                oglowny->OpcjeZaaw.setBrakCacheEV(true);
            if (OProgressBar)
                OProgressBar->Ukryj();
            o->m_przelicz->setChecked(false);
            o->m_zajety = false;
            o->m_szybko->setEnabled(true);
            o->Zakonczono = true;
        }
    } sprzatanie{this};
    // Wyznacz downloads the days only while this option is off, so it is switched off for the run;
    // the cleanup above switches it on again.
    if (oglowny)
        oglowny->OpcjeZaaw.setBrakCacheEV(false);
    Wyznacz();
    QHeaderView *h = m_siatka->Naglowek();
    for (int c = 0; c < h->count(); ++c)
        h->resizeSection(c, m_kolejnosc.Szerokosc(m_kolejnosc.KolumnaNaPozycji(c)));
}

void TOEV_RaportKodowKres::Wyznacz()
{
    // The old rows go before the period is checked, so a refused period leaves an empty grid and
    // not the earlier result under new dates.
    m_raport.WyczyscWiersze();
    m_raport.WczytajRejestr();
    odswiezSiatke();
    m_raport.Od = Od();
    m_raport.Do = Do();
    const bool dobry = m_raport.PoprawOkres(Dzis ? Dzis() : std::floor(PomoceEV::Teraz()));
    // PoprawOkres may change the end of the period; the control is then brought into line, so the
    // dates on screen match the report.
    if (m_raport.Do != Do())
        m_do->UstawDate(m_raport.Do);
    if (!dobry) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Niepoprawny zakres dat"),
                               QStringLiteral("Uwaga"));
        return;
    }
    // The previous run left this at 2, so it has to be set back before Pobierz is called.
    m_czytnik->OdpowiedzCache = 0;
    Robocze::KursorCzekaj();
    // Restores the cursor on every way out, the early return after a failed download included.
    struct KursorRfid
    {
        ~KursorRfid() { Robocze::KursorDomyslny(); }
    } kursor;
    const bool bezCache = oglowny && oglowny->OpcjeZaaw.BrakCacheEV();
    // Taken on a run through wyznacz, which is reached with "Przelicz" unticked and has switched
    // the option off. The other branch works from what the reader already has.
    if (!m_przelicz->isChecked() && !bezCache) {
        if (!m_raport.Pobierz(*m_czytnik))
            return; // the reader told the user
    } else {
        m_czytnik->OdpowiedzCache = 2;
    }
    // the days were just brought up to date: the reader takes them as they are
    m_czytnik->OdpowiedzCache = 2;

    TOPasekPostepu *pasek = OPasekPostepu;
    if (pasek) {
        pasek->Przerwano = false;
        pasek->Pokaz(QStringLiteral("Przetwarzanie pojazdu"), int(m_raport.Pojazdy.size()));
        if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
            const QRect g = ekran->availableGeometry();
            // Centred across the screen, with the top edge 85 pixels above its middle. On an area
            // 1920 wide starting at 0 the centre is 959, so a bar 400 wide starts at 759.
            pasek->move(g.center().x() - pasek->width() / 2, g.center().y() - 85);
        }
    }
    // Both stop flags, this one and the bar's, are cleared before the loop; one left over from an
    // earlier run would end it after the first vehicle.
    if (oglowny)
        oglowny->Przerwij = false;
    for (const RaportKodowKres::TPojazdRFID &p : m_raport.Pojazdy) {
        if (pasek)
            pasek->Label2->setText(p.Nazwa);
        // Lets the window repaint between vehicles but holds back mouse and keyboard input, which
        // Qt keeps for later. Timers and queued calls do run here.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_raport.PrzetworzPojazd(*m_czytnik, p);
        if (pasek)
            pasek->Krok(1);
        // Checked after a vehicle is done, so a stop keeps the rows of that vehicle and those
        // before it, and they are still sorted and shown below.
        if ((oglowny && oglowny->Przerwij.load()) || (pasek && pasek->Przerwano))
            break;
    }
    if (pasek)
        pasek->Ukryj();

    // Every run goes back to ascending order by vehicle, whatever heading was chosen before. The
    // sort comes before the refresh, which shows the sorted order, and the widths are fitted last,
    // to the new contents.
    m_raport.RodzajSortowania = RaportKodowKres::Pojazd;
    m_raport.Malejaco = false;
    m_raport.Sortuj();
    odswiezSiatke();
    dopasujKolumny();
    if (isVisible()) {
        activateWindow();
        m_siatka->setFocus();
    }
}

void TOEV_RaportKodowKres::PrzeliczNaSerwerze()
{
    QList<std::int32_t> sns;
    for (const RaportKodowKres::TPojazdRFID &p : m_raport.Pojazdy)
        sns.append(p.SN);
    // The end of the period is passed before its start. It includes the whole last day, up to
    // 23:59:59.
    m_panel->Start(sns, 0, Do() + kKoniecDniaRaportuRfid, Od());
    // Trwa tells whether a job was started. The button has not been disabled yet, so there is
    // nothing to undo here.
    if (!m_panel->Logika().Trwa) {
        // the server took no job: nothing happens
        Zakonczono = true;
        return;
    }
    m_szybko->setEnabled(false);
    // One step per vehicle, the same scale as the entry in the main window gets below.
    m_panel->ustawPasek(0, int(sns.size()), 0);
    if (OOGlowneVL)
        OOGlowneVL->UstawPostepOkna(kRodzajOkna, int(sns.size()), 0);
}

void TOEV_RaportKodowKres::koniecPrzeliczenia()
{
    // The button must be enabled and "Przelicz" unticked before the call at the end: bSzybkoClick
    // returns at once on a disabled button, and a ticked box would send the job to the server
    // again.
    m_szybko->setEnabled(true);
    m_panel->hide();
    m_przelicz->setChecked(false);
    if (OOGlowneVL)
        OOGlowneVL->UstawPostepOkna(kRodzajOkna, 0, 0);
    bSzybkoClick();
}

// --- the grid --------------------------------------------------------------------------------

void TOEV_RaportKodowKres::PodajTekst(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    // The grid counts columns by position on screen, the report by kind, so the position is
    // translated first. This is why a moved or hidden column needs no change in the report.
    const int rodzaj = m_kolejnosc.KolumnaNaPozycji(kolumna);
    if (wiersz == 0) {
        velmo::kody::KomorkaNaglowka(RaportKodowKres::Naglowek(rodzaj).replace(u'|', u' '), k);
        return;
    }
    // Row 0 is the heading, so row 1 of the grid is row 0 of the report. A missing row gives an
    // empty cell, as in the one blank line shown for an empty report.
    const RaportKodowKres::TRekWierszRFID *w = m_raport.Wiersz(wiersz - 1);
    velmo::kody::KomorkaWiersza(w ? RaportKodowKres::TekstKomorki(*w, rodzaj) : QString(), k);
}

void TOEV_RaportKodowKres::odswiezSiatke()
{
    // Takes the number of columns and rows anew, so it must be called after each change of the
    // rows, their order or the columns. At least one row is kept under the heading.
    m_siatka->Model()->Ustaw(m_kolejnosc.LiczbaKolumn(),
                             std::max<int>(1, int(m_raport.Kolejnosc.size())),
                             [this](int k, int w, TKomorkaDruku &c) { PodajTekst(k, w, c); });
    // The sort is stored as a kind of column, so the underline follows the column when it is
    // moved.
    m_siatka->Naglowek()->UstawPodkreslona(m_kolejnosc.PozycjaKolumny(m_raport.RodzajSortowania));
}

// Shows the rows m_raport holds now without downloading anything, and unlike Wyznacz keeps the
// sorting in force.
void TOEV_RaportKodowKres::PokazWiersze()
{
    m_raport.Sortuj();
    odswiezSiatke();
    dopasujKolumny();
}

void TOEV_RaportKodowKres::dopasujKolumny()
{
    // The fitted widths are stored in m_kolejnosc, from where ustawKolumny, PrzesunKolumne and
    // wyznacz take them to set the sections again. Skipping that would bring back old widths.
    const std::vector<int> w
            = m_siatka->DopasujKolumny(m_kolejnosc.PozycjaKolumny(RaportKodowKres::Uwagi));
    m_kolejnosc.ZapiszSzerokosciKolumn(w);
}

void TOEV_RaportKodowKres::ustawKolumny()
{
    // The order is completed before it is filtered: a column switched on again has to be back in
    // the list for the filter to keep it.
    m_kolejnosc.UzupelnijKolejnosc();
    m_kolejnosc.OdfiltrujKolumny([this](int id) { return m_wybor.CzyWidoczna(id); });
    odswiezSiatke();
    QHeaderView *h = m_siatka->Naglowek();
    // Widths belong to the kind of column, so position c is translated before its width is looked
    // up. The sections are set after the refresh, when the header has the new number of columns.
    for (int c = 0; c < h->count(); ++c)
        h->resizeSection(c, m_kolejnosc.Szerokosc(m_kolejnosc.KolumnaNaPozycji(c)));
}

void TOEV_RaportKodowKres::NaglowekDblClick(int kolumna)
{
    // Positions outside the visible columns, such as -1, are ignored, so the translation below
    // gets a valid one.
    if (kolumna < 0 || kolumna >= m_kolejnosc.LiczbaKolumn())
        return;
    m_raport.SortujWg(m_kolejnosc.KolumnaNaPozycji(kolumna));
    odswiezSiatke();
}

void TOEV_RaportKodowKres::WierszDblClick(int wiersz)
{
    const RaportKodowKres::TRekWierszRFID *w = m_raport.Wiersz(wiersz - 1);
    // Only a code without an entry in the register can be added from here; a row with Wpis set, or
    // no row at all, does nothing.
    if (!w || w->Wpis)
        return;
    TOEwidencjaKodowEdit dialog(this);
    dialog.WypelnijListy(m_raport.Rejestr());
    // Fills in the code of the clicked row, so the user adds only the rest. The pointer w leads
    // into the report and is not used after Zarejestruj, which may change the rows.
    dialog.eKod->setText(w->Kod);
    if (!PokazDialogKodu || !PokazDialogKodu(dialog))
        return;
    TRekBXML_EwidencjaKodow nowy;
    dialog.Pobierz(nowy);
    // An empty text means success. Otherwise the text is shown and the grid stays as it was.
    const QString blad = m_raport.Zarejestruj(std::move(nowy));
    if (!blad.isEmpty()) {
        Robocze::KomunikatOkna(0, 0, blad, QStringLiteral("Uwaga"));
        return;
    }
    odswiezSiatke();
    dopasujKolumny();
}

void TOEV_RaportKodowKres::PrzesunKolumne(int z, int na)
{
    // False means the order did not change, so there is nothing to redraw or save.
    if (!m_kolejnosc.PrzesunKolumne(z, na))
        return;
    odswiezSiatke();
    QHeaderView *h = m_siatka->Naglowek();
    for (int c = 0; c < h->count(); ++c)
        h->resizeSection(c, m_kolejnosc.Szerokosc(m_kolejnosc.KolumnaNaPozycji(c)));
    // A failed save is only reported: the new order stays in use in this window.
    if (!m_kolejnosc.ZapiszKolejnosc())
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie udało się zapisać kolejności kolumn: ")
                                       + m_kolejnosc.filePath(),
                               QStringLiteral("Uwaga"));
}

void TOEV_RaportKodowKres::BitBtn2Click()
{
    if (m_zajety)
        return;
    // The dialog gets a pointer to m_wybor and works on it directly, which is why its result is
    // not looked at and the columns are set up again in any case.
    TOWyborWyswKolumn dialog(this, &m_wybor);
    PokazDialog(dialog);
    ustawKolumny();
    dopasujKolumny();
}

// --- outputs ---------------------------------------------------------------------------------

void TOEV_RaportKodowKres::pdf(TDrukPDFRdzen &w) const
{
    // The exports read the same cells as the grid, so they follow its visible columns, their order
    // and the sorting. The heading is row 0, so 3 rows make 3 the last one and an empty report
    // leaves only the heading. The function keeps a pointer to this window, so w must not outlive
    // it.
    w.LiczbaKolumn = m_kolejnosc.LiczbaKolumn();
    w.OstatniWiersz = int(m_raport.Kolejnosc.size());
    w.Komorka = [this](int k, int r, TKomorkaDruku &c) {
        PodajTekst(k, r, c);
    };
}

WynikEksportu TOEV_RaportKodowKres::BitBtn3Click()
{
    TODrukPDF w;
    pdf(w);
    return w.Eksportuj({QStringLiteral("Raport RFID")}, false);
}

WynikEksportu TOEV_RaportKodowKres::BitBtn4Click()
{
    TODrukPDF w;
    pdf(w);
    return w.EksportujCSVDoPliku();
}

WynikEksportu TOEV_RaportKodowKres::BitBtn5Click()
{
    TODrukPDF w;
    pdf(w);
    // The same document as in BitBtn3Click, but written to the file PlikWydruku gives.
    return w.Eksportuj({QStringLiteral("Raport RFID")}, false, TODrukPDF_NW::PlikWydruku());
}

void TOEV_RaportKodowKres::Kopiujprzedziadat1Click()
{
    if (!oglowny || m_zajety)
        return;
    // The copied end is 23:59:59 of the last day. Pasting it back goes through UstawOkres, which
    // cuts the time off, so the same day returns.
    oglowny->KopiujOkres({Od(), Do() + kKoniecDniaRaportuRfid, -1, QString()});
}

void TOEV_RaportKodowKres::Wstawprzedziadat1Click()
{
    if (!oglowny || m_zajety)
        return;
    // Starts from the period on screen; the controls change only if the result says that a period
    // was pasted.
    Toglowny::TOkresSchowka okres{Od(), Do(), -1, QString()};
    if (oglowny->WstawOkres(okres).okres)
        UstawOkres(okres.Od, okres.Do);
}

// --- showing ---------------------------------------------------------------------------------

bool TOEV_RaportKodowKres::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    if (watched == m_siatka && event->type() == QEvent::Resize) {
        // "Uwagi" takes the room the grid has now; the panel stays over the grid's middle
        dopasujKolumny();
        if (m_panel->isVisible())
            m_panel->pokazNaSrodku();
    }
    // A resize of the grid is passed on after the work above, since the grid still has to handle
    // it itself.
    return QWidget::eventFilter(watched, event);
}

void TOEV_RaportKodowKres::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window; placing and registering again would move a window the user has put elsewhere.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
}

void TOEV_RaportKodowKres::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising also sends a spontaneous hide, and the entry on the window bar has to stay for
    // the user to bring the window back.
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

namespace velmo {

void registerRfidReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportKodowKres"), [](QWidget *owner) -> QWidget * {
        // An existing window is returned again, with its rows and settings, and the owner passed
        // in is then not used.
        if (!OEV_RaportKodowKres)
            OEV_RaportKodowKres = new TOEV_RaportKodowKres(owner);
        return OEV_RaportKodowKres;
    });
}

} // namespace velmo
