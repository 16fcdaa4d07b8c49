/*
 * Shows the current zone alarms and the vehicles' last positions in two grids, fed by a logic
 * object that this window supplies with data. The constructor gives m_logika its services as
 * callables and builds the pages; the grid models then read cell texts and colours back from
 * m_logika through callbacks. While the window is shown, Timer1 drives Tyknij, and its result
 * decides whether the grids are rebuilt and the window comes forward with a sound. Grid rows count
 * from 1 in the handlers, because row 0 is the heading, while the logic's lists count from 0.
 */
#include "reporting/ui/zonealarms/Strefy_RaportAkt.h"

#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ObslugaMapyWekt.h"
#include "platform/UiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/ZrodloPojazdow.h"
#include "shell/GeneratorDzwiekow.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TOStrefy_RaportAkt *OStrefy_RaportAkt = nullptr;

namespace {

// The handler sits in a function-local static, so it can be installed before a window exists, and
// it is shared by all instances of the window.
std::function<void(std::int32_t)> &pokazywaniePojazdu()
{
    static std::function<void(std::int32_t)> f;
    return f;
}

constexpr velmo::TColor kTloWiersza = velmo::kolorRGB(255, 251, 240);
constexpr velmo::TColor kCzerwony = velmo::kolorRGB(255, 0, 0);

} // namespace

namespace velmo {

void pokazKolumneSortowania(ReportGridView &siatka, int kolumna)
{
    QHeaderView *h = siatka.table()->horizontalHeader();
    // setSortIndicator emits sortIndicatorChanged, on which a sortable table sorts its model.
    // Blocking the header's signals until the function returns keeps the indicator from setting
    // off the very sort callback that leads here.
    const QSignalBlocker cicho(h);
    h->setSortIndicatorShown(true);
    h->setSortIndicator(kolumna, Qt::AscendingOrder);
    h->viewport()->update();
}

// nullopt means that there is no picker or that it was not confirmed; an empty vector is a
// confirmed choice of nothing. Callers must keep the two apart, as the first has to leave their
// restriction untouched.
std::optional<std::vector<std::int32_t>>
wybierzPojazdyStref(const std::vector<std::int32_t> &wybrane)
{
    if (!OWyborPojazdow2)
        return std::nullopt;
    // The picker is one shared dialog that keeps its fields between uses, so the mode, the skipped
    // vehicle, the allowed SNs and the earlier choice are all reset before the preset goes in.
    VehiclePicker &d = OWyborPojazdow2->Dane;
    d.TrybWyboru = 'W';
    d.PomijanyPojazd = 0;
    d.DozwoloneSN.clear();
    d.WyczyscWybor();
    for (std::int32_t id : wybrane) {
        TRekWybranyPojazd p;
        p.IdPojazdu = id;
        d.Wybrane.push_back(p);
    }
    OWyborPojazdow2->exec();
    if (d.Wynik != 1)
        return std::nullopt;
    std::vector<std::int32_t> out;
    for (const TRekWybranyPojazd &p : d.Wybrane)
        out.push_back(p.IdPojazdu);
    return out;
}

} // namespace velmo

void TOStrefy_RaportAkt::UstawPokazywaniePojazdu(std::function<void(std::int32_t)> pokaz)
{
    pokazywaniePojazdu() = std::move(pokaz);
}

TOStrefy_RaportAkt::TOStrefy_RaportAkt(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_obszary(std::make_unique<TOObsl_Obszary>())
{
    // a new area set was never loaded: read as changed, or the stays would name no area until
    // the area editor changed something
    velmo::mapy::obszaryZmienione();
    setObjectName(QStringLiteral("OStrefy_RaportAkt"));
    setWindowTitle(QStringLiteral("Podgląd aktualnych alarmów stref"));
    resize(760, 520);

    // The logic reaches the server, the vehicles and the clock through these callables alone as
    // set here, which is what lets other data be put in their place.
    Strefy_RaportAkt::TStrefyRaportAkt::TUslugi u;
    // the zone alarms' own connection: the request does not wait for the program's others
    u.Zapytanie = [](const QByteArray &sn, QByteArray &tekst) {
        // The returned number is the request's status; without ODostepXML it is 212 and `tekst`
        // stays as it was.
        return ODostepXML ? ODostepXML->AktualneAlarmyStref(sn, tekst) : 212;
    };
    u.IdZSN = [](std::int32_t sn) {
        // The loaded vehicle list is asked first and the event cache second. The result is 0 when
        // the list lacks the vehicle and there is no cache; pokaz ignores a vehicle id of 0.
        if (auto p = velmo::zrodloPojazdow()->PojazdWgSN(sn))
            return p->Id;
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
    };
    u.SNPojazdu = [](std::int32_t id) {
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
            return p->SN;
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    u.NazwaPojazdu = [](std::int32_t id) {
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
            return p->Nazwa;
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
    };
    u.NazwaObiektu = &Strefy_RaportAkt::NazwaObiektu;
    u.Pojazdy = [] {
        std::vector<Strefy_RaportAkt::TStrefyRaportAkt::TPojazd> out;
        for (const velmo::TDanePojazdu &p : velmo::zrodloPojazdow()->Pojazdy())
            out.push_back({p.Id, p.SN, p.Nazwa});
        return out;
    };
    u.Pozycje = [](const std::vector<std::int32_t> &ids) {
        std::vector<Strefy_RaportAkt::TStrefyRaportAkt::TPozycja> out;
        // The vehicles are first collected, then refreshed by one call, then read one by one. A
        // vehicle without an entry is left out, so the result can be shorter than `ids` and must
        // be matched by id, not by index.
        TOOstatnieZgloszenia z;
        for (std::int32_t id : ids)
            z.DodajPojazd(id);
        z.OdswiezPozycje();
        for (std::int32_t id : ids)
            if (const TOOstatnieZgloszenia::Wpis *w = z.Pozycja(id)) {
                const TRekZdarzenieStare &s = w->Stan;
                // Longitude goes before latitude, both turned from degrees and minutes into
                // decimal degrees, the same order in which NazwyObszarow takes them.
                out.push_back({id, s.Czas(),
                               Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek()),
                               Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek())});
            }
        // Only after the loop, since the entries were read through pointers into `z`.
        z.Wyczysc();
        return out;
    };
    u.NazwyObszarow = [this](double dl, double szer) {
        return m_obszary->NazwyObszarowPunktu(dl, szer);
    };
    u.Teraz = [] {
        return velmo::now();
    };
    m_logika.Uslugi = std::move(u);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1);

    // Gives both grids the same heading colours, row height and single-row selection; the object
    // name is the one the caller passes.
    auto siatka = [](QWidget *strona, const char *nazwa) {
        auto *g = new velmo::ReportGridView(strona);
        g->setObjectName(QString::fromLatin1(nazwa));
        g->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
        g->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->table()->setSelectionMode(QAbstractItemView::SingleSelection);
        g->table()->verticalHeader()->setDefaultSectionSize(21);
        return g;
    };
    // `slot` is a pointer to a member function of this window, so the buttons of both pages can
    // share a handler, as the two "Odśwież" buttons do.
    auto przycisk = [this](QWidget *strona, const char *nazwa, const char *tekst, auto slot) {
        auto *b = new QPushButton(QString::fromUtf8(tekst), strona);
        b->setObjectName(QString::fromLatin1(nazwa));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };

    // "Aktualne naruszenia"
    auto *s1 = new QWidget(PageControl1);
    auto *l1 = new QVBoxLayout(s1);
    l1->setContentsMargins(4, 4, 4, 4);
    Ekran = siatka(s1, "Ekran");
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    l1->addWidget(Ekran, 1);
    lBlad = new QLabel(s1);
    lBlad->setObjectName(QStringLiteral("lBlad"));
    lBlad->setStyleSheet(QStringLiteral("color: rgb(200,0,0); font-weight: bold;"));
    lBlad->setWordWrap(true);
    lBlad->setVisible(false);
    l1->addWidget(lBlad);
    auto *p1 = new QHBoxLayout;
    Button3 = przycisk(s1, "Button3", "Ogranicz tylko do wybranych pojazdów",
                       &TOStrefy_RaportAkt::Button3Click);
    Button1 = przycisk(s1, "Button1", "Odśwież", &TOStrefy_RaportAkt::Button1Click);
    p1->addWidget(Button3);
    p1->addStretch(1);
    p1->addWidget(Button1);
    l1->addLayout(p1);
    PageControl1->addTab(s1, QStringLiteral("Aktualne naruszenia"));

    // "Aktualne pobyty"
    auto *s2 = new QWidget(PageControl1);
    auto *l2 = new QVBoxLayout(s2);
    l2->setContentsMargins(4, 4, 4, 4);
    eAktPobyt = siatka(s2, "eAktPobyt");
    ModelPobytow = new velmo::grid::TModelFunkcjiKomorek(eAktPobyt);
    eAktPobyt->setModel(ModelPobytow);
    l2->addWidget(eAktPobyt, 1);
    auto *p2 = new QHBoxLayout;
    Button4 = przycisk(s2, "Button4", "Ogranicz tylko do wybranych pojazdów",
                       &TOStrefy_RaportAkt::Button4Click);
    Button2 = przycisk(s2, "Button2", "Odśwież", &TOStrefy_RaportAkt::Button1Click);
    p2->addWidget(Button4);
    p2->addStretch(1);
    p2->addWidget(Button2);
    l2->addLayout(p2);
    PageControl1->addTab(s2, QStringLiteral("Aktualne pobyty"));
    // a page that was hidden was measured without its width
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ulozKolumny(); });

    // Just the column is used; the direction offered by the header is ignored. For the alarms the
    // grids are rebuilt only if the logic accepts the column, for the stays after each header
    // click.
    ModelEkranu->UstawSortowanie([this](int kolumna, Qt::SortOrder) {
        if (m_logika.NaglowekAlarmow(kolumna))
            OdswiezSiatki();
    });
    ModelPobytow->UstawSortowanie([this](int kolumna, Qt::SortOrder) {
        m_logika.NaglowekPobytow(kolumna);
        OdswiezSiatki();
    });
    // The view counts data rows from 0 and the handlers from 1: a click on the top row arrives as
    // EkranClick(1).
    connect(Ekran->table(), &QTableView::clicked, this,
            [this](const QModelIndex &i) { EkranClick(i.row() + 1); });
    connect(Ekran->table(), &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(i.row() + 1); });
    connect(eAktPobyt->table(), &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { eAktPobytDblClick(i.row() + 1); });
    // the pop-up menu's item takes the row the mouse was over when it was pressed
    Ekran->table()->viewport()->installEventFilter(this);
    // The action uses the row remembered by eventFilter and not the selection. A press outside the
    // rows leaves 0 there, which EkranDblClick looks up as index -1, opening a vehicle only if
    // that yields a record.
    Pokazpozycjepojazdu1 = Ekran->contextMenu()->addAction(QStringLiteral("Pokaż pozycję pojazdu"));
    Pokazpozycjepojazdu1->setObjectName(QStringLiteral("Pokazpozycjepojazdu1"));
    connect(Pokazpozycjepojazdu1, &QAction::triggered, this,
            [this] { EkranDblClick(m_wierszPodMysza); });

    // Two ticks a second while the window is shown; showEvent starts the timer. Tyknij decides on
    // which of them something happens.
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &TOStrefy_RaportAkt::Timer1Timer);
    Dzwiek = [] {
        if (OGeneratorDzwiekow)
            OGeneratorDzwiekow->OdtworzDzwiek(QStringLiteral("alarm.wav"));
    };
    WybierzPojazdy = &velmo::wybierzPojazdyStref;
    // The installed handler is looked up at the time of the call, so one set after the window was
    // built is used as well.
    PokazPojazd = [](std::int32_t id) {
        if (pokazywaniePojazdu())
            pokazywaniePojazdu()(id);
        else
            velmo::ui().showMessage(QStringLiteral("Okna śledzenia pojazdów nie są dostępne"),
                                    QStringLiteral("Uwaga"));
    };
    Robocze::UstawGradientyFormy(this);
    OdswiezSiatki();
}

// Child widgets are deleted by the QWidget destructor, after m_logika is gone. The cell callbacks
// read m_logika, so the grids are parted from their models first.
TOStrefy_RaportAkt::~TOStrefy_RaportAkt()
{
    Timer1.stop();
    Ekran->setModel(nullptr);
    eAktPobyt->setModel(nullptr);
    // Windows can also be built without being put in the global pointer, and destroying one of
    // those must not clear the pointer to the kept window.
    if (OStrefy_RaportAkt == this)
        OStrefy_RaportAkt = nullptr;
}

void TOStrefy_RaportAkt::OdswiezSiatki()
{
    const auto &l = m_logika;
    // The row count from the logic includes the heading, the model's does not: with 5 rows the
    // model gets 4, and cell row 4 reads Posortowany(3). The model holds on to the callback, which
    // is why EkranClick can redraw with Odswiez alone.
    ModelEkranu->Ustaw(4, l.WierszeAlarmow() - 1, [this](int k, int w, TKomorkaDruku &c) {
        c.Rozmiar = 10;
        c.Tekst = m_logika.TekstAlarmu(k, w);
        if (w == 0)
            return;
        c.Tlo = kTloWiersza;
        c.Kolor = velmo::kKolorCzarny;
        const Strefy_RaportAkt::TRekEkran *r = m_logika.Posortowany(w - 1);
        if (!r)
            return;
        // The description column keeps the alarm's own colours, K1 behind and K2 for the text,
        // even for a new alarm; the red mark goes on the other columns.
        if (k == 2) {
            c.Tlo = velmo::TColor(r->K1);
            c.Kolor = velmo::TColor(r->K2);
        } else if (r->Nowy) {
            c.Tlo = kCzerwony;
            c.Kolor = velmo::kKolorBialy;
        }
    });
    ModelEkranu->UstawKolumneSortowania(l.KolumnaAlarmow());
    velmo::pokazKolumneSortowania(*Ekran, l.KolumnaAlarmow());
    ModelPobytow->Ustaw(3, l.WierszePobytow() - 1, [this](int k, int w, TKomorkaDruku &c) {
        c.Rozmiar = 10;
        c.Tekst = m_logika.TekstPobytu(k, w);
        if (w > 0) {
            c.Tlo = kTloWiersza;
            c.Kolor = velmo::kKolorCzarny;
        }
    });
    // The stays' sort key counts from 1 and the grid's columns from 0, so key 1 marks column 0.
    ModelPobytow->UstawKolumneSortowania(l.KluczPobytow() - 1);
    velmo::pokazKolumneSortowania(*eAktPobyt, l.KluczPobytow() - 1);
    ulozKolumny();
    pokazBlad();
}

void TOStrefy_RaportAkt::ulozKolumny()
{
    // every column as wide as its texts, then "Pojazd" and "Opis" share what "Czas" and "Alarm"
    // leave (the description may be cut in a narrow window); on the stays page "Obszar / strefa"
    // takes what the other two leave
    Ekran->fitColumns(-1);
    QTableView *a = Ekran->table();
    // With a viewport of 740 and 120 and 100 for columns 0 and 3, 520 is left: "Pojazd" gets at
    // least 173 and "Opis" the other 347. If the vehicle texts need 450, "Opis" is held at 120 and
    // the table grows wider than its viewport.
    const int reszta = a->viewport()->width() - a->columnWidth(0) - a->columnWidth(3);
    const int pojazd = std::max(a->columnWidth(1), reszta / 3);
    a->setColumnWidth(1, pojazd);
    a->setColumnWidth(2, std::max(120, reszta - pojazd));
    eAktPobyt->fitColumns(2);
}

// ulozKolumny needs both grids. The constructor calls resize before they exist, which is harmless
// to it because Qt delivers the resize event of a hidden widget only around its showing.
void TOStrefy_RaportAkt::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ulozKolumny();
}

void TOStrefy_RaportAkt::pokazBlad()
{
    const QString t = m_logika.TekstBledu();
    lBlad->setText(t);
    // An empty text takes the label out of the layout and gives its height back to the grid.
    lBlad->setVisible(!t.isEmpty());
}

void TOStrefy_RaportAkt::Timer1Timer()
{
    // One tick can report a refresh, an alarm or both. The grids are rebuilt first, so that the
    // window comes forward on the alarm page with the new rows already in it.
    const Strefy_RaportAkt::TTykniecie t = m_logika.Tyknij();
    if (t.Odswiezono)
        OdswiezSiatki();
    if (t.Alarm) {
        raise();
        activateWindow();
        PageControl1->setCurrentIndex(0);
        if (Dzwiek)
            Dzwiek();
    }
}

void TOStrefy_RaportAkt::Button1Click()
{
    // Only asks the logic to refresh again; the grids follow when a later tick reports Odswiezono.
    m_logika.Ponow();
}

void TOStrefy_RaportAkt::Button3Click()
{
    if (!WybierzPojazdy)
        return;
    // Starts from the present restriction. A picker that was not confirmed changes nothing, while
    // an empty confirmed choice is passed on as it is.
    if (auto ids = WybierzPojazdy(m_logika.Filtr))
        m_logika.UstawFiltr(*ids);
}

void TOStrefy_RaportAkt::Button4Click()
{
    if (!WybierzPojazdy)
        return;
    // Unlike the alarms' picker, this one opens with nothing chosen, whatever the stays were
    // restricted to before.
    if (auto ids = WybierzPojazdy({})) {
        // an empty confirmed choice means every vehicle, as for the alarms
        m_logika.UstawPobyty(ids->empty() ? std::nullopt : std::optional(*ids));
        m_logika.Ponow();
        OdswiezSiatki();
    }
}

void TOStrefy_RaportAkt::EkranClick(int wiersz)
{
    m_logika.KlikniecieAlarmow(wiersz);
    // A click changes marks and not the number of rows, so redrawing is enough and the columns
    // keep their widths.
    ModelEkranu->Odswiez();
}

void TOStrefy_RaportAkt::pokaz(std::int32_t id)
{
    if (id != 0 && PokazPojazd)
        PokazPojazd(id);
}

void TOStrefy_RaportAkt::EkranDblClick(int wiersz)
{
    if (const Strefy_RaportAkt::TRekEkran *r = m_logika.Posortowany(wiersz - 1))
        pokaz(r->IdPojazdu);
}

void TOStrefy_RaportAkt::eAktPobytDblClick(int wiersz)
{
    // The list is indexed directly here, so the row is checked first: with 4 stays, rows 1 to 4
    // pass and 0 or 5 does nothing.
    if (wiersz >= 1 && wiersz <= int(m_logika.Pobyty().size()))
        pokaz(m_logika.Pobyty()[std::size_t(wiersz - 1)].IdPojazdu);
}

bool TOStrefy_RaportAkt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Ekran->table()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *m = static_cast<QMouseEvent *>(event);
        const QModelIndex i = Ekran->table()->indexAt(m->position().toPoint());
        // Noted at the press, before the menu opens and the mouse moves on to its items. The event
        // is passed on, so selection and clicks work as usual.
        m_wierszPodMysza = i.isValid() ? i.row() + 1 : 0;
    }
    return QWidget::eventFilter(watched, event);
}

void TOStrefy_RaportAkt::uloz()
{
    QScreen *s = screen();
    if (!s)
        return;
    const QRect obszar = s->availableGeometry();
    // QRect::bottom() is the last line inside the rectangle, so the free space starts at dol + 1.
    // With no visible main window, top() - 1 makes that the top of the screen area.
    const int dol = OOGlowneVL && OOGlowneVL->isVisible() ? OOGlowneVL->frameGeometry().bottom()
                                                          : obszar.top() - 1;
    // counted in the frame, which the window manager has not drawn yet at a first showing and
    // may not report at a later one: the client area, which stays where it was, carries it
    const QMargins ramka = velmo::frameMarginsOf(this);
    QRect r = geometry().marginsAdded(ramka);
    // Later showings keep the place where the window was left and pass it to PolozenieOkna for
    // fitting.
    if (!m_ulozone) {
        // the first showing: at the right edge, just below the main window
        r.moveRight(obszar.right());
        r.moveTop(dol + 1);
        m_ulozone = true;
    }
    const Strefy_RaportAkt::TPolozenie p = Strefy_RaportAkt::PolozenieOkna(
            r, obszar, dol, oglowny && oglowny->ZachowajWysokoscOkien);
    // A negative MaksWysokosc sets no limit. The limit includes the frame, while setMaximumHeight
    // takes the client area: 700 with a frame of 30 above and 8 below gives 662, and 200 is the
    // least. It is set before setGeometry, which obeys the maximum.
    if (p.MaksWysokosc >= 0)
        setMaximumHeight(std::max(200, p.MaksWysokosc - ramka.top() - ramka.bottom()));
    setGeometry(p.Okno.marginsRemoved(ramka));
}

void TOStrefy_RaportAkt::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and
    // must not set the window up anew.
    if (event->spontaneous())
        return;
    if (OKontaktXML)
        OKontaktXML->WlaczOdpytywanie();
    // The areas have to be loaded before OdswiezPobyty below, which names the area of each
    // position through m_obszary.
    m_obszary->WczytajObszary(false);
    m_logika.Pokazano();
    Timer1.start();
    uloz();
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    // Drops the vehicle restriction of the stays at each showing by the program; the alarms'
    // filter is not touched here.
    m_logika.UstawPobyty(std::nullopt);
    // the last positions are the program's own copies of the vehicles' states: the stays page
    // need not stand empty until the first refresh
    m_logika.OdswiezPobyty();
    OdswiezSiatki();
}

void TOStrefy_RaportAkt::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising also arrives here as a spontaneous event. The timer then keeps running and the
    // window stays on the bar, so new alarms can still bring it forward.
    if (event->spontaneous())
        return;
    Timer1.stop();
    velmo::unregisterFromWindowBar(this);
}

namespace velmo {

void registerCurrentZoneAlarmsWindow()
{
    registerCommandWindow(QStringLiteral("TOStrefy_RaportAkt"), [](QWidget *owner) -> QWidget * {
        // Built at the first request and handed out again afterwards; the destructor clears the
        // pointer, so a destroyed window is built anew.
        if (!OStrefy_RaportAkt)
            OStrefy_RaportAkt = new TOStrefy_RaportAkt(owner);
        return OStrefy_RaportAkt;
    });
}

} // namespace velmo
