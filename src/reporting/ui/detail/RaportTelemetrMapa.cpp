/*
 * Shows the detailed report's positions or events in a narrow window with a map beside it, lets
 * the user mark ranges, sends them to the map and steps an animation along the events. The window
 * keeps the controls, while the rows, ranges, period and animation state live in its logic object,
 * which reads the report's own lists. Handlers call the logic first and then redraw from it
 * through PokazAnimacje or the grid models. Otworz has to attach a report before the grids have
 * rows; filter, vehicle and period commands are passed on to that report.
 */
#include "reporting/ui/detail/RaportTelemetrMapa.h"

#include "core/Oglowny.h"
#include "events/CacheBDZ.h"
#include "maps/EdycjaObszarow.h"
#include "platform/DesktopControl.h"
#include "platform/UiServices.h"
#include "reporting/detail/RaportSzczegolowy.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/detail/RPTOpcje.h"
#include "reporting/ui/detail/RaportSzczegolowy.h"
#include "reporting/ui/detail/RaportSzczegolowy_Opcje.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <map>
#include <string>

// Set by a window made without a parent and cleared by that window's destructor; a window with a
// parent leaves it alone.
TORaportTelemetrMapa *ORaportTelemetrMapa = nullptr;

namespace S = RaportTelemetrMapaSiatki;

namespace {

QColor kolor(TColor c)
{
    return velmo::toQColor(c);
}

// Column widths in pixels, 248 together; szerokosci may widen the first one.
constexpr std::array<int, 4> kSzerokosci = {85, 100, 35, 28};

// The cells' small font, narrowed where the platform has a narrow face.
QFont czcionkaKomorek(QFont f)
{
    f.setPointSize(7);
    f.setStretch(QFont::SemiCondensed);
    return f;
}

// The given widths, the first column widened where this platform's font needs more for the
// date, time and satellites than it had.
std::array<int, 4> szerokosci(const QFont &f, bool zdarzenia)
{
    // The sample text is measured in the font the cells are painted with. A sample 92 pixels wide
    // gives a first column of 98, one of 70 leaves it at 85. Event rows need the longer sample, as
    // their first cell can also hold a state prefix and the satellites.
    std::array<int, 4> w = kSzerokosci;
    const QString wzor = zdarzenia ? QStringLiteral("CZU 26-03-09 06:00 G:12")
                                   : QStringLiteral("26-03-09 06:00");
    w[0] = std::max(w[0], QFontMetrics(czcionkaKomorek(f)).horizontalAdvance(wzor) + 6);
    return w;
}

} // namespace

// --- the grids' model: grid row r + 1 is model row r (row 0 is the header) ----------------------

class TModelSiatkiMapy : public velmo::grid::ReportTableModel
{
public:
    // The model stores no rows: the count comes from a function each time it is asked for, and the
    // cell painters read the contents from the report. Whoever changes the lists must therefore
    // call odswiez, or the view goes on working with the old count.
    TModelSiatkiMapy(std::function<int()> wierszy, std::vector<velmo::grid::ColumnSpec> kolumny,
                     QObject *parent)
        : ReportTableModel(std::move(kolumny), parent)
        , m_wierszy(std::move(wierszy))
    {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat table: a valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : m_wierszy();
    }
    // Empty because the cell painters draw the text themselves.
    QVariant rawValue(int, int) const override { return QString(); }
    void odswiez()
    {
        // A reset makes the view ask for the row count again, but also drops its current row;
        // OdswiezSiatki puts that back from the row kept in the logic.
        beginResetModel();
        endResetModel();
    }
    void odswiezKolory()
    {
        // Repaints the rows without a reset, so the current row and the scroll position stay. An
        // empty list is skipped, since its last row would be -1.
        if (rowCount() > 0)
            notifyRowsChanged(0, rowCount() - 1);
    }
    void ustawNaglowek(int kolumna, const QString &tekst) { setColumnCaption(kolumna, tekst); }

private:
    std::function<int()> m_wierszy;
};

// Each service the caller left empty gets a default that works on this window or the running
// program, so a caller can replace just those it needs to. The defaults are set before the logic
// is made because the whole set is moved into it.
TORaportTelemetrMapa::TORaportTelemetrMapa(QWidget *parent, TORaportTelemetrMapaLogika::TUslugi u,
                                           std::unique_ptr<TMapaAnimacjiTelemetrii> mapa)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RaportTelemetrMapa"));
    if (!u.transportPlus)
        u.transportPlus = [] {
            // Without a main program object the answer is false, which selects the keystroke way
            // of driving the map.
            return oglowny && oglowny->ConfigCfg.ZewMapa1_Rodzaj == QStringLiteral("Transport+");
        };
    if (!u.czekaj)
        u.czekaj = [](int ms) {
            // Waits in a nested event loop, so painting, timers and clicks go on meanwhile.
            // Handlers of this window can therefore run in the middle of a logic call that is
            // waiting.
            QEventLoop petla;
            QTimer::singleShot(ms, &petla, &QEventLoop::quit);
            petla.exec();
        };
    if (!u.miejsceMapy)
        u.miejsceMapy = [this] {
            return miejsceMapy();
        };
    if (!u.okno)
        u.okno = [this] {
            return frameGeometry();
        };
    if (!u.naWierzch)
        u.naWierzch = [this] {
            raise();
            activateWindow();
        };
    if (!u.zegarImportu)
        u.zegarImportu = [this](int ms) {
            // Zero or less stops the timer, any other value restarts it as a repeating one. TiMapy
            // is created further down, so the logic may use this service only once construction
            // has passed that point.
            if (ms <= 0)
                TiMapy->stop();
            else
                TiMapy->start(ms);
        };
    if (!u.komunikat)
        u.komunikat = [](const QString &tekst, const QString &tytul) {
            velmo::ui().showMessage(tekst, tytul, velmo::MessageKind::Warning);
        };
    if (!u.zapytajNazwe)
        u.zapytajNazwe = [this](const QString &pytanie) {
            return TOWprowadzTekst::Zapytaj(this, pytanie);
        };
    if (!u.nowyObszar)
        u.nowyObszar = [](const QString &nazwa, double szer, double dl) {
            // With no area editor in the program the request is dropped.
            if (OEdycjaObszarow)
                OEdycjaObszarow->NowyObszarWokolPunktu(nazwa, szer, dl);
        };
    // The logic has to exist before budujSiatki, whose models and painters read it.
    m_logika = std::make_unique<TORaportTelemetrMapaLogika>(std::move(u), std::move(mapa));
    if (!parent)
        ORaportTelemetrMapa = this;

    PomoceVL::SlownikUtworz(m_slownik);
    PomoceVL::SlownikWczytaj(m_slownik, QStringLiteral("RaportTelemetrMapa.txt"));
    // These texts go into the event cells. The standby state has a Polish fallback; the three
    // abbreviations fall back to nothing.
    m_teksty.Czuwanie = PomoceVL::TekstGlobalnyLub("StanCzuwania", "Czuwanie");
    m_teksty.SkrAkt = PomoceVL::TekstGlobalnyLub("SkrAkt", "");
    m_teksty.SkrCzuw = PomoceVL::TekstGlobalnyLub("SkrCzuw", "");
    m_teksty.SkrSMS = PomoceVL::TekstGlobalnyLub("SkrSMS", "");

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    TiMapy = new QTimer(this);
    TiMapy->setObjectName(QStringLiteral("TiMapy"));
    connect(Timer1, &QTimer::timeout, this, &TORaportTelemetrMapa::Timer1Timer);
    connect(TiMapy, &QTimer::timeout, this, &TORaportTelemetrMapa::TiMapyTimer);

    // The order matters: the controls are made before ustawTeksty and okresDoPol fill them, and
    // resize comes later still because it leads to uloz, which moves nearly all of them.
    budujSiatki();
    budujKontrolki();
    ustawTeksty();
    okresDoPol();
    // as wide as the wider grid's columns with its scroll bar
    const std::array<int, 4> w = szerokosci(EkranZdarz->table()->font(), true);
    // With the given widths this is 248 + 32 = 280, so the minimum of 300 applies; a first column
    // widened to 120 gives 283 + 32 = 315.
    resize(std::max(300, w[0] + w[1] + w[2] + w[3] + 8 + 24), 700);
    OdswiezSiatki();
    Timer1->start(1000);
}

TORaportTelemetrMapa::~TORaportTelemetrMapa()
{
    // the grids and their models read the logic: they go before it does, and without this
    // window watching their mouse while they are taken down
    for (velmo::ReportGridView *g : {Ekran, EkranZdarz})
        g->table()->viewport()->removeEventFilter(this);
    // Left to Qt, the children would be deleted by the base class destructor, after the member
    // m_logika is already gone. Each view goes before the model it shows.
    delete Ekran;
    delete EkranZdarz;
    delete m_modelPozycji;
    delete m_modelZdarzen;
    // Another window may hold the global pointer, so it is cleared only when it points here.
    if (ORaportTelemetrMapa == this)
        ORaportTelemetrMapa = nullptr;
}

QString TORaportTelemetrMapa::t(const char *klucz) const
{
    // the program's own texts stand in for a language file that lacks a key
    static const std::map<std::string, const char *> domyslne = {
            {"TytulOkna", "Telemetria na mapie"},
            {"bf1", "Filtr 0"},
            {"bf2", "Filtr 1"},
            {"bf3", "Filtr 2"},
            {"bf4", "Filtr 3"},
            {"cb1", "Każde zdarzenie"},
            {"cb2", "Animacja"},
            {"but1", "Na mapę ->"},
    };
    // Looks in the language file first, then in the built-in texts, and gives an empty string for
    // a key known to neither. The map's keys are std::string so that they compare by content and
    // not by address.
    const QString s = PomoceVL::SlownikTekst(m_slownik, QString::fromLatin1(klucz));
    if (!s.isEmpty())
        return s;
    const auto it = domyslne.find(klucz);
    return it != domyslne.end() ? QString::fromUtf8(it->second) : QString();
}

// Makes both grids the same way, then gives each column a painter. Grid rows count from 0 in Qt
// and from 1 in the logic, so every crossing between the two adds or subtracts one.
void TORaportTelemetrMapa::budujSiatki()
{
    const auto kolumny = [] {
        std::vector<velmo::grid::ColumnSpec> k;
        for (int i = 0; i < 4; ++i) {
            velmo::grid::ColumnSpec c;
            c.id = i;
            c.widthHint = kSzerokosci[std::size_t(i)];
            c.fixed = true;
            k.push_back(c);
        }
        return k;
    };
    // The models hold a plain pointer to the logic, which is why the destructor deletes them by
    // hand.
    TORaportTelemetrMapaLogika *logika = m_logika.get();
    m_modelPozycji
            = new TModelSiatkiMapy([logika] { return logika->LiczbaPozycji(); }, kolumny(), this);
    m_modelZdarzen
            = new TModelSiatkiMapy([logika] { return logika->LiczbaZdarzen(); }, kolumny(), this);
    const auto siatka = [this](const char *nazwa, TModelSiatkiMapy *model) {
        auto *g = new velmo::ReportGridView(this);
        g->setObjectName(QString::fromLatin1(nazwa));
        g->setModel(model);
        // The same colour at both ends gives a flat header.
        g->setHeaderGradient(RaportSzczegolowySiatki::kTloNaglowka,
                             RaportSzczegolowySiatki::kTloNaglowka);
        g->setFooterEnabled(false);
        g->applyLayout();
        QTableView *v = g->table();
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setSortingEnabled(false);
        v->verticalHeader()->setDefaultSectionSize(16);
        QFont f = v->horizontalHeader()->font();
        f.setPointSize(7);
        v->horizontalHeader()->setFont(f);
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        // Mouse events of a table arrive at its viewport, so the filter is installed there and not
        // on the table.
        v->viewport()->installEventFilter(this);
        return g;
    };
    Ekran = siatka("Ekran", m_modelPozycji);
    EkranZdarz = siatka("EkranZdarz", m_modelZdarzen);

    // Fills the cell, then writes its text with a margin of 2 pixels on both sides. The colours
    // and the text come ready in the cell record, except for the highlight, which follows the
    // palette.
    const auto rysuj = [](QPainter *p, const QStyleOptionViewItem &o, const S::TKomorka &c) {
        p->fillRect(o.rect, c.TloZaznaczenia ? o.palette.highlight().color() : kolor(c.Tlo));
        p->setFont(czcionkaKomorek(o.font));
        p->setPen(kolor(c.Czcionka));
        p->drawText(o.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, c.Tekst);
    };
    for (int k = 0; k < 4; ++k) {
        Ekran->setCellPainter(k, [this, k, rysuj](QPainter *p, const QStyleOptionViewItem &o,
                                                  const QModelIndex &i) {
            const TORaportTelemetrMapaLogika &l = *m_logika;
            const int wiersz = i.row() + 1;
            // The report can rebuild its list before this model is reset, so a paint may ask for a
            // row that no longer exists. It is left white instead of being read past the end.
            if (wiersz > l.LiczbaPozycji() || !l.Raport) {
                p->fillRect(o.rect, Qt::white);
                return;
            }
            const TRekPozycjaSzcz &poz = l.Raport->Dane().Pozycje[std::size_t(i.row())];
            rysuj(p, o,
                  S::KomorkaPozycji(poz, k, wiersz == l.WierszPozycji,
                                    S::WZakresie(l.ZakresPozycji, wiersz), m_teksty.Czuwanie));
        });
        EkranZdarz->setCellPainter(k, [this, k, rysuj](QPainter *p, const QStyleOptionViewItem &o,
                                                       const QModelIndex &i) {
            const TORaportTelemetrMapaLogika &l = *m_logika;
            const int wiersz = i.row() + 1;
            if (wiersz > l.LiczbaZdarzen() || !l.Raport) {
                p->fillRect(o.rect, Qt::white);
                return;
            }
            const TORaportSzczegolowyDane &d = l.Raport->Dane();
            const TRekWpisZdarzenia &w = d.Wpisy[std::size_t(i.row())];
            // The row's entry does not hold the event itself but its index in the full event list;
            // the lookup may find nothing, and the cell then stays white.
            const std::size_t z = std::size_t(w.Zdarzenie);
            const TRekZdarzenieStare *r = l.Zdarzenie(int(z));
            if (!r) {
                p->fillRect(o.rect, Qt::white);
                return;
            }
            // Standby and break rows carry text in the second column, so they skip the icons and
            // go on to the common painter below.
            const bool tytulowy = d.RekordCzuwania(z), przerwa = d.RekordPrzerwy(z);
            if (k == 1 && !tytulowy && !przerwa) {
                // the record's input and output icons, 16 x 16 at a pitch of 17 on white; the
                // blinking ones take turns with a white box every second
                p->fillRect(o.rect, Qt::white);
                if (!r->BlokStanow)
                    return;
                // States are read from number 1 up to the first one of kind 0, at most 16. The
                // third icon starts at 1 + 17 * 2 = 35 pixels from the cell's left edge.
                for (int n = 1; n <= 16; ++n) {
                    const TWpisStanuBDZ s = PomoceEV::CzytajWpisStanu(*r->BlokStanow, n);
                    if (s.Rodzaj == 0)
                        break;
                    const QRect box(o.rect.left() + 1 + 17 * (n - 1), o.rect.top(), 16, 16);
                    // A blinking icon is skipped in one phase and keeps its place, so those after
                    // it do not shift. Timer1Timer flips the phase.
                    if (s.Bajt1 != 0 && m_fazaMigania)
                        continue;
                    const QImage ikona = OZarzadzanieIkonami ? OZarzadzanieIkonami->Ikona(s.Wartosc)
                                                             : QImage();
                    // An unknown icon, or no icon store at all, leaves its place white.
                    if (!ikona.isNull())
                        p->drawImage(box, ikona);
                }
                return;
            }
            rysuj(p, o,
                  S::KomorkaZdarzenia(*r, tytulowy, przerwa, w.Znacznik, k,
                                      wiersz == l.WierszZdarzenia,
                                      S::WZakresie(l.ZakresZdarzen, wiersz), m_teksty));
        });
    }

    // Keeps the logic's row in step with the grid, whether the move came from the keyboard, the
    // mouse or ustawBiezacyWiersz. An invalid index means no current row and leaves the last known
    // one. The selection model comes with the model, so this follows setModel.
    connect(Ekran->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (cur.isValid())
                    m_logika->WierszPozycji = cur.row() + 1;
            });
    connect(EkranZdarz->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (cur.isValid())
                    m_logika->WierszZdarzenia = cur.row() + 1;
            });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *obszar = PopupMenu1->addAction(QStringLiteral("Twórz obszar"), this,
                                            &TORaportTelemetrMapa::TworzObszarClick);
    PopupMenu1->addAction(QStringLiteral("Początek"), this, &TORaportTelemetrMapa::PoczatekClick);
    PopupMenu1->addAction(QStringLiteral("Koniec"), this, &TORaportTelemetrMapa::KoniecClick);
    PopupMenu1->addAction(QStringLiteral("Zaznacz wszystko"), this,
                          &TORaportTelemetrMapa::ZaznaczWszystkoClick);
    // Asked each time the menu opens, as the answer depends on the logic's state at that moment.
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this, obszar] { obszar->setEnabled(m_logika->TworzObszarDozwolony()); });
    // The table reports the menu position in viewport coordinates, hence the viewport's own
    // mapping to the screen.
    for (velmo::ReportGridView *g : {Ekran, EkranZdarz})
        connect(g->table(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint &p) {
            PopupMenu1->popup(g->table()->viewport()->mapToGlobal(p));
        });
}

// Creates the controls and connects them; their places are given by uloz and most captions by
// ustawTeksty. Buttons and boxes are connected to clicked, which setChecked does not send, so the
// code can mirror a state without running the command behind it.
void TORaportTelemetrMapa::budujKontrolki()
{
    const auto przycisk = [this](const char *nazwa, const QString &tekst, int szer = 22) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(tekst);
        b->setFixedSize(szer, 20);
        return b;
    };
    const auto pole = [this](const char *nazwa, int szer) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setFixedSize(szer, 20);
        return e;
    };
    ePojazdNazwa = pole("ePojazdNazwa", 246);
    ePojazdNazwa->setReadOnly(true);
    SpeedButton1 = przycisk("SpeedButton1", QStringLiteral("..."));
    eOdD = pole("eOdD", 62);
    eOdT = pole("eOdT", 44);
    eDoD = pole("eDoD", 62);
    eDoT = pole("eDoT", 44);
    // Leaving any one field copies all four into the logic.
    for (QLineEdit *e : {eOdD, eOdT, eDoD, eDoT})
        connect(e, &QLineEdit::editingFinished, this, [this] { okresZPol(); });
    SpeedButton2 = przycisk("SpeedButton2", QStringLiteral("↻"));
    SpeedButton2->setToolTip(QStringLiteral("Przelicz raport dla okresu i pokaż na mapie"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TORaportTelemetrMapa::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TORaportTelemetrMapa::SpeedButton2Click);

    Label3 = new QLabel(QStringLiteral("Trasa:"), this);
    eJazda = new QLineEdit(this);
    SpeedButton11 = przycisk("SpeedButton11", QStringLiteral("..."));
    SpeedButton3 = przycisk("SpeedButton3", QStringLiteral("Zapisz"), 50);
    SpeedButton4 = przycisk("SpeedButton4", QStringLiteral("Zapisz jako"), 70);

    m_grupaFiltrow = new QButtonGroup(this);
    m_grupaFiltrow->setExclusive(true);
    for (int f = 0; f < 4; ++f) {
        // Gives the names XPSpeedButton5 to XPSpeedButton8 for filters 0 to 3. The temporary byte
        // array lives until the call ends, so the pointer into it is good for that long.
        QToolButton *b = przycisk(
                QByteArray("XPSpeedButton" + QByteArray::number(5 + f)).constData(), QString(), 56);
        b->setCheckable(true);
        m_grupaFiltrow->addButton(b, f);
        Filtry[std::size_t(f)] = b;
        connect(b, &QToolButton::clicked, this, [this, f] { FiltrClick(f); });
    }
    Filtry[1]->setChecked(true);

    cbKazdeZdarzenie = new QCheckBox(this);
    cbKazdeZdarzenie->setObjectName(QStringLiteral("cbKazdeZdarzenie"));
    // Without filling its background the box would not show the palette colour set below.
    cbKazdeZdarzenie->setAutoFillBackground(true);
    QPalette pal = cbKazdeZdarzenie->palette();
    pal.setColor(QPalette::Window, QColor(169, 169, 255));
    cbKazdeZdarzenie->setPalette(pal);
    connect(cbKazdeZdarzenie, &QCheckBox::clicked, this,
            &TORaportTelemetrMapa::cbKazdeZdarzenieClick);
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Opcje"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &TORaportTelemetrMapa::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TORaportTelemetrMapa::Button2Click);

    cbAnimacja = new QCheckBox(this);
    cbAnimacja->setObjectName(QStringLiteral("cbAnimacja"));
    connect(cbAnimacja, &QCheckBox::clicked, this, &TORaportTelemetrMapa::cbAnimacjaClick);
    SpeedButton10 = przycisk("SpeedButton10", QStringLiteral("◀"));
    SpeedButton8 = przycisk("SpeedButton8", QStringLiteral("▶"));
    XPSpeedButton1 = przycisk("XPSpeedButton1", QStringLiteral("½"));
    XPSpeedButton2 = przycisk("XPSpeedButton2", QStringLiteral("×2"));
    XPSpeedButton3 = przycisk("XPSpeedButton3", QStringLiteral("|◀"));
    XPSpeedButton4 = przycisk("XPSpeedButton4", QStringLiteral("⊕"));
    SpeedButton10->setToolTip(QStringLiteral("Poprzednie zdarzenie"));
    SpeedButton8->setToolTip(QStringLiteral("Następne zdarzenie"));
    XPSpeedButton1->setToolTip(QStringLiteral("Zmniejsz krok"));
    XPSpeedButton2->setToolTip(QStringLiteral("Zwiększ krok"));
    XPSpeedButton3->setToolTip(QStringLiteral("Na początek"));
    XPSpeedButton4->setToolTip(QStringLiteral("Wyśrodkuj mapę"));
    // The step is made in the logic; PokazAnimacje then moves the scroll bar and the time label to
    // the new event.
    connect(SpeedButton10, &QToolButton::clicked, this, [this] {
        m_logika->Poprzedni();
        PokazAnimacje();
    });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] {
        m_logika->Nastepny();
        PokazAnimacje();
    });
    connect(XPSpeedButton1, &QToolButton::clicked, this, [this] { m_logika->Polowa(); });
    connect(XPSpeedButton2, &QToolButton::clicked, this, [this] { m_logika->Podwoj(); });
    connect(XPSpeedButton3, &QToolButton::clicked, this, [this] {
        m_logika->DoPoczatku();
        PokazAnimacje();
    });
    connect(XPSpeedButton4, &QToolButton::clicked, this, [this] { m_logika->Centruj(); });
    sbAni = new QScrollBar(Qt::Horizontal, this);
    sbAni->setObjectName(QStringLiteral("sbAni"));
    // While the slider is dragged only the time label follows. The animation moves once, on
    // release, so the map is not driven through every event passed on the way.
    connect(sbAni, &QScrollBar::sliderMoved, this, [this](int v) {
        if (const TRekZdarzenieStare *r = m_logika->Zdarzenie(v))
            Label1->setText(RaportSzczegolowySiatki::DataCzas(r->Czas()));
    });
    connect(sbAni, &QScrollBar::sliderReleased, this, [this] {
        m_logika->UstawBiezacy(sbAni->value());
        PokazAnimacje();
    });
    Label1 = new QLabel(QStringLiteral("2006-01-01 12:46"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont maly = Label1->font();
    maly.setPointSize(7);
    Label1->setFont(maly);
    sbObszar = przycisk("sbObszar", QStringLiteral("Obsz"), 40);
    sbObszar->setFixedSize(40, 16);
    sbObszar->setToolTip(QStringLiteral("Tworzy nowy obszar w aktualnej pozycji animacji"));
    connect(sbObszar, &QToolButton::clicked, this, &TORaportTelemetrMapa::sbObszarClick);
    // what the null desktop layer means for the keystroke mode
    lPodpowiedz = new QLabel(this);
    lPodpowiedz->setObjectName(QStringLiteral("lPodpowiedz"));
    lPodpowiedz->setWordWrap(true);
    QFont f = lPodpowiedz->font();
    f.setPointSize(7);
    lPodpowiedz->setFont(f);
    // Comes last because it touches the animation controls made above.
    PokazAnimacje();
}

void TORaportTelemetrMapa::ustawTeksty()
{
    setWindowTitle(t("TytulOkna"));
    // Filter buttons 0 to 3 take the keys bf1 to bf4.
    for (int f = 0; f < 4; ++f)
        Filtry[std::size_t(f)]->setText(
                t(QByteArray("bf" + QByteArray::number(f + 1)).constData()));
    cbKazdeZdarzenie->setText(t("cb1"));
    cbAnimacja->setText(t("cb2"));
    Button1->setText(t("but1"));
}

// Places the controls by fixed distances: the fields from the top, the buttons from the bottom,
// and the grid takes what is left. Both grids get the same rectangle, since one of them is shown
// at a time.
void TORaportTelemetrMapa::uloz()
{
    const int w = width(), h = height();
    ePojazdNazwa->move(4, 4);
    ePojazdNazwa->setFixedWidth(w - 34);
    SpeedButton1->move(w - 26, 4);
    eOdD->move(4, 28);
    eOdT->move(68, 28);
    eDoD->move(118, 28);
    eDoT->move(182, 28);
    SpeedButton2->move(w - 26, 28);
    // At a height of 700 the grid is 554 tall and ends at 606, the hint fills the 15 pixels down
    // to 621, and the filter buttons start there.
    const int siatkaH = std::max(40, h - 146);
    for (velmo::ReportGridView *g : {Ekran, EkranZdarz})
        g->setGeometry(4, 52, w - 8, siatkaH);
    lPodpowiedz->setGeometry(4, 52 + siatkaH, w - 8, h - 79 - 52 - siatkaH);
    for (int f = 0; f < 4; ++f)
        Filtry[std::size_t(f)]->move(4 + 58 * f, h - 79);
    cbKazdeZdarzenie->setGeometry(4, h - 57, 120, 20);
    Button1->setGeometry(126, h - 57, 88, 22);
    Button2->setGeometry(218, h - 57, w - 222, 22);
    cbAnimacja->setGeometry(4, h - 30, 80, 18);
    int x = 86;
    for (QToolButton *b : {XPSpeedButton3, SpeedButton10, SpeedButton8, XPSpeedButton1,
                           XPSpeedButton2, XPSpeedButton4}) {
        b->move(x, h - 32);
        x += 24;
    }
    Label1->setGeometry(4, h - 13, 100, 12);
    // At a width of 300 the bar is 146 wide and ends at 252, just short of the area button at 256.
    sbAni->setGeometry(106, h - 14, std::max(20, w - 154), 13);
    sbObszar->move(w - 44, h - 17);
}

void TORaportTelemetrMapa::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    uloz();
}

void TORaportTelemetrMapa::moveEvent(QMoveEvent *e)
{
    QDialog::moveEvent(e);
    // The move made below sends another move event; the flag stops that one from snapping again.
    // Otworz sets it too while it places the window.
    if (m_przyciaganie)
        return;
    // the left edge snaps to the screen's edge, the top too when just above it; never above the
    // main window's bottom edge
    QRect r = frameGeometry();
    QPoint p = r.topLeft();
    // A window dropped at (120, -30) goes to (0, 0), and with a main window ending at pixel 99 its
    // top is then pushed down to 100. At x = 150 the left edge stays where it was.
    if (p.x() >= -149 && p.x() <= 149)
        p.setX(0);
    if (p.y() >= -149 && p.y() <= -1)
        p.setY(0);
    if (OOGlowneVL && OOGlowneVL->isVisible())
        p.setY(std::max(p.y(), OOGlowneVL->frameGeometry().bottom() + 1));
    if (p != r.topLeft()) {
        m_przyciaganie = true;
        move(p);
        m_przyciaganie = false;
    }
}

// The rectangle left for the map: from this window's right edge to the screen's, and from under
// the main window to the bottom of the work area. With this window ending at pixel 299 on a screen
// 1920 wide, the map starts at 300 and is 1620 wide. Qt's right and bottom are the last pixels
// inside, hence the added ones.
QRect TORaportTelemetrMapa::miejsceMapy() const
{
    const QScreen *s = screen();
    const QRect ekran = s ? s->geometry() : QRect(0, 0, 1280, 1024);
    const QRect obszar = s ? s->availableGeometry() : ekran;
    const int gora = OOGlowneVL && OOGlowneVL->isVisible()
                             ? OOGlowneVL->frameGeometry().bottom() + 1
                             : obszar.top();
    const int lewa = frameGeometry().right() + 1;
    return QRect(lewa, gora, ekran.right() + 1 - lewa, obszar.bottom() + 1 - gora);
}

void TORaportTelemetrMapa::okresDoPol()
{
    const TOkresSzczeg &o = m_logika->Okres;
    // Setting text from code does not send editingFinished, so this does not come back through
    // okresZPol.
    eOdD->setText(o.DataOd);
    eOdT->setText(o.CzasOd);
    eDoD->setText(o.DataDo);
    eDoT->setText(o.CzasDo);
}

void TORaportTelemetrMapa::okresZPol()
{
    // The texts are taken as typed. Commands that use the period call this themselves, because
    // clicking a tool button does not take the focus from a field and its editingFinished may not
    // have come yet.
    TOkresSzczeg &o = m_logika->Okres;
    o.DataOd = eOdD->text();
    o.CzasOd = eOdT->text();
    o.DataDo = eDoD->text();
    o.CzasDo = eDoT->text();
}

// --- opening and closing ----------------------------------------------------------------------

void TORaportTelemetrMapa::Otworz(TORaportSzczegolowy &raport, bool modalnie)
{
    // The report is referred to, not copied, so it has to outlive its use here. Its logic feeds
    // the grids directly; the period is a copy, so editing it here leaves the report alone until
    // SpeedButton2Click passes it back.
    m_raport = &raport;
    TORaportTelemetrMapaLogika &l = *m_logika;
    l.Raport = &raport.Logika();
    l.Okres = raport.Logika().Okres;
    okresDoPol();
    ePojazdNazwa->setText(raport.Logika().NazwaPojazdu);
    // Held to 0..3 because it indexes the four buttons. Checking the button does not filter again:
    // the report already has this filter applied.
    const int filtr = std::clamp(raport.Logika().Opcje.Filtr, 0, 3);
    Filtry[std::size_t(filtr)]->setChecked(true);
    OdswiezSiatki();
    // at the left edge under the main window, down to the bottom of the work area
    const QScreen *s = screen();
    const QRect obszar = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int gora = OOGlowneVL && OOGlowneVL->isVisible()
                             ? OOGlowneVL->frameGeometry().bottom() + 1
                             : obszar.top();
    m_przyciaganie = true;
    // With the main window ending at pixel 99 and the work area at 1039, the window starts at 100
    // and is 940 high. The width is kept.
    setGeometry(obszar.left(), gora, width(), std::max(300, obszar.bottom() + 1 - gora));
    m_przyciaganie = false;
    // The modal way returns when the window is closed, the other one at once.
    if (modalnie)
        exec();
    else
        show();
}

void TORaportTelemetrMapa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The saved-route row is not offered here; uloz gives these controls no place either.
    for (QWidget *w : std::initializer_list<QWidget *>{Label3, eJazda, SpeedButton11, SpeedButton3,
                                                       SpeedButton4}) {
        w->hide();
        w->setEnabled(false);
    }
    // The report's option decides the starting state. Its handler is run so that the report's
    // lists agree with the option before the grids below are refreshed.
    if (m_raport && m_raport->Opcje) {
        cbKazdeZdarzenie->setChecked(m_raport->Opcje->cbKazdeZdarzenie->isChecked());
        m_raport->cbKazdeZdarzenieClick();
    }
    m_logika->ZdarzeniaWidoczne = cbKazdeZdarzenie->isChecked();
    Ekran->setVisible(!m_logika->ZdarzeniaWidoczne);
    EkranZdarz->setVisible(m_logika->ZdarzeniaWidoczne);
    m_logika->PoPokazaniu();
    m_otwarte = true;
    // m_okna remembers that this window hid the report windows. A repeated show event does not
    // hide them again, and zamknij brings them back only if they were hidden from here.
    if (OOGlowneVL && !m_okna) {
        OOGlowneVL->UkryjOknaRaportow();
        m_okna = true;
    }
    // The hint concerns the keystroke way alone, and appears when this platform has no means of
    // controlling another program's window.
    const bool klawisze = !m_logika->Uslugi().transportPlus();
    lPodpowiedz->setText(klawisze && !velmo::desktopControl().available()
                                 ? QStringLiteral("Brak mapy zewnętrznej: ślad tylko do pliku.")
                                 : QString());
    PokazAnimacje();
    OdswiezSiatki();
}

void TORaportTelemetrMapa::closeEvent(QCloseEvent *e)
{
    // QDialog's own close handling goes through done, which calls zamknij again; m_otwarte makes
    // the second call do nothing.
    zamknij();
    QDialog::closeEvent(e);
}

void TORaportTelemetrMapa::done(int wynik)
{
    // Escape ends the modal window without a close event: the same ending
    zamknij();
    QDialog::done(wynik);
}

void TORaportTelemetrMapa::zamknij()
{
    // Ends the session once, whichever way the window goes. The flag drops before the logic is
    // told, so a close that arrives during that call returns here at once.
    if (!m_otwarte)
        return;
    m_otwarte = false;
    m_logika->Zamkniecie();
    if (OOGlowneVL && m_okna)
        OOGlowneVL->PokazOknaRaportow();
    m_okna = false;
    PokazAnimacje();
}

// --- the grids --------------------------------------------------------------------------------

void TORaportTelemetrMapa::OdswiezSiatki()
{
    // Called after the report's lists may have changed. The models are reset first, so that the
    // row counts are new when the current rows are restored at the end.
    m_modelPozycji->odswiez();
    m_modelZdarzen->odswiez();
    if (m_raport)
        for (int k = 0; k < 4; ++k) {
            // The column titles are the report's own texts, under the keys kol1 to kol4.
            const QString tytul
                    = m_raport->t(QByteArray("kol" + QByteArray::number(k + 1)).constData());
            m_modelPozycji->ustawNaglowek(k, tytul);
            m_modelZdarzen->ustawNaglowek(k, tytul);
        }
    for (velmo::ReportGridView *g : {Ekran, EkranZdarz}) {
        const std::array<int, 4> w = szerokosci(g->table()->font(), g == EkranZdarz);
        for (int k = 0; k < 4; ++k)
            g->table()->setColumnWidth(k, w[std::size_t(k)]);
    }
    ustawBiezacyWiersz(Ekran, m_logika->WierszPozycji);
    ustawBiezacyWiersz(EkranZdarz, m_logika->WierszZdarzenia);
}

void TORaportTelemetrMapa::ustawBiezacyWiersz(velmo::ReportGridView *g, int wiersz)
{
    QAbstractItemModel *m = g->table()->model();
    // Rows count from 1. A row outside the list, as after a change to a shorter or empty one,
    // leaves the grid without a new current row.
    if (wiersz < 1 || wiersz > m->rowCount())
        return;
    g->table()->setCurrentIndex(m->index(wiersz - 1, 0));
}

int TORaportTelemetrMapa::wierszPod(velmo::ReportGridView *g, const QPoint &p) const
{
    // The table gives -1 below its last row; adding one to that would make 0, so it is passed on
    // as -1.
    const int r = g->table()->rowAt(p.y());
    return r < 0 ? -1 : r + 1;
}

// Turns mouse events on the two grids into range marking. Presses and releases also go on to the
// table, which moves its current row by them; drags with the left button and double clicks end
// here.
bool TORaportTelemetrMapa::eventFilter(QObject *o, QEvent *e)
{
    for (velmo::ReportGridView *g : {Ekran, EkranZdarz}) {
        if (o != g->table()->viewport())
            continue;
        const bool zdarzenia = g == EkranZdarz;
        TModelSiatkiMapy *model = zdarzenia ? m_modelZdarzen : m_modelPozycji;
        // only the mouse events concern the ranges; the viewport gets others too (polishing...)
        auto *m = dynamic_cast<QMouseEvent *>(e);
        // This break leaves the loop over the grids, so the event goes on to the base class.
        if (!m)
            break;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (m->button() == Qt::LeftButton) {
                const int w = wierszPod(g, m->position().toPoint());
                if (w > 0) {
                    m_logika->MyszDol(zdarzenia, w);
                    model->odswiezKolory();
                }
            }
            break;
        case QEvent::MouseMove:
            // Consumed so that the table does not start a drag selection of its own. The current
            // row is moved first, which also updates the logic's row, and the colours are redrawn
            // only when the logic reports a changed range.
            if (m->buttons() & Qt::LeftButton) {
                const int w = wierszPod(g, m->position().toPoint());
                if (w > 0) {
                    ustawBiezacyWiersz(g, w);
                    if (m_logika->MyszNadWierszem(zdarzenia, w))
                        model->odswiezKolory();
                }
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_logika->MyszGora(zdarzenia);
            break;
        case QEvent::MouseButtonDblClick: {
            const int w = wierszPod(g, m->position().toPoint());
            if (w > 0) {
                // The logic acts on the row by the grid's kind; both the colours and the animation
                // controls are redrawn, since either may have changed.
                zdarzenia ? m_logika->DwuklikZdarzenia(w) : m_logika->DwuklikPozycji(w);
                model->odswiezKolory();
                PokazAnimacje();
            }
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(o, e);
}

// --- commands ---------------------------------------------------------------------------------

void TORaportTelemetrMapa::FiltrClick(int filtr)
{
    if (!m_raport)
        return;
    // The report does the filtering, so its own window changes as well; the grids here then take
    // the new lists.
    m_raport->XPSpeedButton5Click(filtr);
    OdswiezSiatki();
}

void TORaportTelemetrMapa::cbKazdeZdarzenieClick()
{
    // The box is copied into the report's options before its handler runs, because the handler
    // works from the report's own box.
    if (m_raport && m_raport->Opcje) {
        m_raport->Opcje->cbKazdeZdarzenie->setChecked(cbKazdeZdarzenie->isChecked());
        m_raport->cbKazdeZdarzenieClick();
    }
    m_logika->ZdarzeniaWidoczne = cbKazdeZdarzenie->isChecked();
    Ekran->setVisible(!m_logika->ZdarzeniaWidoczne);
    EkranZdarz->setVisible(m_logika->ZdarzeniaWidoczne);
}

void TORaportTelemetrMapa::Button1Click()
{
    // The fields are read first, so that NaMape works with what is typed now.
    okresZPol();
    m_logika->NaMape();
    PokazAnimacje();
}

void TORaportTelemetrMapa::Button2Click()
{
    // The callback lets the options window switch the animation, with the controls here following
    // at once.
    TORPTOpcje::Opcje(
            this, m_logika->Opcje,
            [this](bool ikona) {
                m_logika->UstawAnimacje(ikona);
                PokazAnimacje();
            },
            OdpowiedzOpcji);
}

void TORaportTelemetrMapa::cbAnimacjaClick()
{
    m_logika->UstawAnimacje(cbAnimacja->isChecked());
    // The box is set again from the logic, so it falls back if the logic did not accept the
    // change.
    PokazAnimacje();
}

void TORaportTelemetrMapa::PokazAnimacje()
{
    // Brings the animation controls in line with the logic. It changes nothing there, so it can be
    // called after any command.
    const TORaportTelemetrMapaLogika &l = *m_logika;
    cbAnimacja->setEnabled(l.AnimacjaDostepna);
    cbAnimacja->setChecked(l.Animacja);
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton10, SpeedButton8, XPSpeedButton1,
                                                       XPSpeedButton2, XPSpeedButton3,
                                                       XPSpeedButton4, sbAni, sbObszar})
        w->setEnabled(l.Animacja);
    // The changes below come from the code, not the user; blocking keeps the bar's signals from
    // reporting them.
    const QSignalBlocker b(sbAni);
    // The upper end is never below the lower one, even when the logic has no events to step
    // through.
    sbAni->setRange(l.AnimPierwszy, std::max(l.AnimPierwszy, l.AnimOstatni));
    // A page is a twentieth of the range: events 100 to 500 give 20. A range shorter than 20 gives
    // 0, and the earlier page step is kept.
    if (const int duzy = (l.AnimOstatni - l.AnimPierwszy) / 20; duzy > 0)
        sbAni->setPageStep(duzy);
    sbAni->setValue(l.AnimBiezacy);
    // With the animation off, or no event at that index, the label keeps its last text.
    if (const TRekZdarzenieStare *r = l.Animacja ? l.Zdarzenie(l.AnimBiezacy) : nullptr)
        Label1->setText(RaportSzczegolowySiatki::DataCzas(r->Czas()));
}

void TORaportTelemetrMapa::SpeedButton1Click()
{
    if (!m_raport)
        return;
    // The vehicle is chosen in the report; its name is then copied back here.
    m_raport->ePojazdClick();
    ePojazdNazwa->setText(m_raport->Logika().NazwaPojazdu);
}

void TORaportTelemetrMapa::SpeedButton2Click()
{
    if (!m_raport)
        return;
    okresZPol();
    // the report computes the window's period, without a saved route
    TORaportSzczegolowyLogika &r = m_raport->Logika();
    r.IdTrasy = -1;
    // The period goes in through the report's own fields, as if typed there, and then its usual
    // command computes it.
    m_raport->eOdD->setText(m_logika->Okres.DataOd);
    m_raport->eOdT->setText(m_logika->Okres.CzasOd);
    m_raport->eDoD->setText(m_logika->Okres.DataDo);
    m_raport->eDoT->setText(m_logika->Okres.CzasDo);
    m_raport->bWyznaczClick();
    // The old row numbers belonged to the previous lists. They are reset before OdswiezSiatki,
    // which makes them the current rows; the whole new list is then marked and sent to the map.
    m_logika->WierszPozycji = m_logika->WierszZdarzenia = 1;
    OdswiezSiatki();
    ZaznaczWszystkoClick();
    Button1Click();
}

void TORaportTelemetrMapa::PoczatekClick()
{
    // The fields are rewritten when the logic returns true; the visible grid is recoloured either
    // way.
    if (m_logika->Poczatek())
        okresDoPol();
    (m_logika->ZdarzeniaWidoczne ? m_modelZdarzen : m_modelPozycji)->odswiezKolory();
}

void TORaportTelemetrMapa::KoniecClick()
{
    if (m_logika->Koniec())
        okresDoPol();
    (m_logika->ZdarzeniaWidoczne ? m_modelZdarzen : m_modelPozycji)->odswiezKolory();
}

void TORaportTelemetrMapa::ZaznaczWszystkoClick()
{
    m_logika->ZaznaczWszystko();
    // Both grids are recoloured, so the hidden one is right when it is switched to.
    m_modelPozycji->odswiezKolory();
    m_modelZdarzen->odswiezKolory();
}

void TORaportTelemetrMapa::TworzObszarClick()
{
    okresZPol();
    m_logika->TworzObszar();
}

void TORaportTelemetrMapa::sbObszarClick()
{
    m_logika->ObszarBiezacy();
}

void TORaportTelemetrMapa::Timer1Timer()
{
    // Read before the call, because the logic's tick may clear it; the first tick after showing
    // can change what the animation controls offer.
    const bool pierwszy = m_logika->PierwszePokazanie;
    m_logika->Timer1Timer();
    if (pierwszy)
        PokazAnimacje();
    if (isVisible() && m_logika->ZdarzeniaWidoczne) {
        // blinking icons take turns with a white box
        m_fazaMigania = !m_fazaMigania;
        // Repainting is enough: the icon painter reads the phase. It is skipped while the events
        // grid is hidden.
        EkranZdarz->table()->viewport()->update();
    }
}

void TORaportTelemetrMapa::TiMapyTimer()
{
    // One step of the import for each tick; the logic sets the next interval, or stops the ticks,
    // through zegarImportu.
    m_logika->KrokImportuTimer();
}
