/*
 * Runs the detailed telemetry window: lists of one vehicle's positions and events, three charts of
 * eight channels, and hand-offs to other reports and maps. A run reads the period and options from
 * the controls into the logic, rebuilds the lists there, then refreshes grids, series and axes
 * through `poBudowie`. The logic's one-based rows hold the selection; a click in a grid or chart
 * moves them, and `pokazWiersze` copies them back to the views. Two flags, `m_ustawianie` and
 * `m_synchronizacja`, stop the window's own changes from returning as user actions. The small map
 * reads this window's lists directly once it is fed.
 */
#include "reporting/ui/detail/RaportSzczegolowy.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/WyborZBazyPojedynczy.h"
#include "core/ui/DialogLayout.h"
#include "events/CacheBDZ.h"
#include "events/DostepBDZ.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/common/BazaTras.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/detail/RPSzczegMapkaMC.h"
#include "reporting/ui/detail/RaportSzczegolowy_Opcje.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QAreaSeries>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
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
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

TORaportSzczegolowy *ORaportSzczegolowy = nullptr;

using W = TORaportSzczegolowyWykresy;
namespace S = RaportSzczegolowySiatki;

namespace {

QColor kolor(TColor c)
{
    return velmo::toQColor(c);
}

// The channels drawn as steps (fuel and satellites) and as areas (engine speed, speed, fuel, DS3).
bool schodki(int kanal)
{
    return kanal == 3 || kanal == 7;
}

bool obszar(int kanal)
{
    return kanal == 1 || kanal == 2 || kanal == 3 || kanal == 5;
}

// Pen width for the channels drawn as plain lines. The area channels 1, 2, 3 and 5 set their own
// pen in `WypelnijSerie`, so in practice channels 4, 6 and 8 get 4 and channel 7 gets 2.
int grubosc(int kanal)
{
    switch (kanal) {
    case 3:
    case 7:
        return 2;
    case 4:
    case 6:
    case 8:
        return 4;
    default:
        return 2;
    }
}

// Pads short names with spaces to 18 characters, so `Paliwo` gets 12 added; longer names are kept
// whole. This gives the legend entries a common least length.
QString tytulSerii(const QString &nazwa)
{
    return nazwa.leftJustified(18, u' ');
}

} // namespace

// --- the grids' model: grid row r + 1 is model row r (row 0 is the header) ----------------------

class TModelSiatkiSzczeg : public velmo::grid::ReportTableModel
{
public:
    // The model holds no rows of its own: `m_wierszy` is asked for the count every time. Whoever
    // changes the list behind it must call `odswiez()` afterwards, or the view keeps indexes and a
    // row count that no longer match.
    TModelSiatkiSzczeg(std::function<int()> wierszy, std::vector<velmo::grid::ColumnSpec> kolumny,
                       QObject *parent)
        : ReportTableModel(std::move(kolumny), parent)
        , m_wierszy(std::move(wierszy))
    {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // an empty list still shows its one empty row, as the grid's two rows did
        return parent.isValid() ? 0 : std::max(1, m_wierszy());
    }
    // Cells carry no text because the window's cell painters draw them straight from the logic's
    // data.
    QVariant rawValue(int, int) const override { return QString(); }
    // A reset drops the view's current row, so the caller has to restore it; `odswiezSiatki` does
    // this through `pokazWiersze`.
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }
    void odswiezKolory() { notifyRowsChanged(0, rowCount() - 1); }
    void ustawNaglowek(int kolumna, const QString &tekst) { setColumnCaption(kolumna, tekst); }

private:
    std::function<int()> m_wierszy;
};

// --- the chart --------------------------------------------------------------------------------

TWykresSzczeg::TWykresSzczeg(QWidget *owner)
    : TVelmoChart(owner)
{
    setCursor(Qt::PointingHandCursor);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setRubberBand(QChartView::NoRubberBand);
    chart()->legend()->setVisible(true);
    chart()->legend()->setAlignment(Qt::AlignRight);
    QFont f = chart()->legend()->font();
    f.setPixelSize(9);
    chart()->legend()->setFont(f);
    QFont l = OsDolna()->labelsFont();
    l.setPixelSize(9);
    OsDolna()->setLabelsFont(l);
    OsLewa()->setLabelsFont(l);
    OsDolna()->UstawPrzyrost(1);
}

// Gives the plot area in the view's pixels, the same coordinates as mouse events, by going from
// chart to scene to view. The zoom methods use `chart()->plotArea()` instead, since `zoomIn`
// expects chart coordinates.
QRectF TWykresSzczeg::Pole() const
{
    return mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
}

void TWykresSzczeg::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && Nacisniecie)
        Nacisniecie(*this, e);
    // Goes straight to `QGraphicsView`, passing over the chart classes between, so their own
    // handling of the press does not run.
    QGraphicsView::mousePressEvent(e);
}

void TWykresSzczeg::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && Zwolnienie)
        Zwolnienie(*this, e);
    QGraphicsView::mouseReleaseEvent(e);
}

void TWykresSzczeg::drawForeground(QPainter *painter, const QRectF &rect)
{
    TVelmoChart::drawForeground(painter, rect);
    if (!PoRysowaniu)
        return;
    painter->save();
    // the owner draws in the view's pixels
    painter->setTransform(viewportTransform().inverted(), false);
    PoRysowaniu(*this, *painter);
    painter->restore();
}

// --- the window ---------------------------------------------------------------------------------

TORaportSzczegolowy::TORaportSzczegolowy(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ORaportSzczegolowy"));
    // The first window made takes the global pointer, and the destructor clears it only if it
    // still points to the window being destroyed.
    if (!ORaportSzczegolowy)
        ORaportSzczegolowy = this;
    setWindowTitle(QStringLiteral("Szczegóły - raport danych telemetrycznych"));
    setMinimumSize(800, TORaportSzczegolowyLogika::kMinWysokosc);
    PomoceVL::SlownikWczytaj(m_slownik,
                             velmo::programPath(QStringLiteral("lang/RaportTelemetr.txt")));
    m_teksty.Czuwanie = PomoceVL::TekstGlobalnyLub("StanCzuwania", "Czuwanie");
    m_teksty.SkrAkt = PomoceVL::TekstGlobalnyLub("SkrAkt", "");
    m_teksty.SkrCzuw = PomoceVL::TekstGlobalnyLub("SkrCzuw", "");
    m_teksty.SkrSMS = PomoceVL::TekstGlobalnyLub("SkrSMS", "");

    Komunikat = [](const QString &tekst, const QString &tytul) {
        velmo::ui().showMessage(tekst, tytul, velmo::MessageKind::Warning);
    };
    PokazDialog = [](QDialog &d) {
        return d.exec() == QDialog::Accepted;
    };

    // Made before the build steps because `ustawTeksty()` and the loading of the saved switches
    // both write to its check boxes.
    Opcje = new TORaportSzczegolowy_Opcje(this);
    // the channel names come from the language file; channel 8's is fixed
    for (int k = 1; k <= 7; ++k)
        m_logika.Wykresy().Kanaly[std::size_t(k - 1)].Nazwa
                = t(QByteArray("dane" + QByteArray::number(k)).constData());
    m_logika.Wykresy().Kanaly[7].Nazwa = QStringLiteral("Temperatura 2");

    // `ustawTeksty()` comes last because it touches controls from the earlier steps: the filter
    // buttons of `budujWykresy()` and the labels of `budujKanaly()`.
    budujGore();
    budujSiatki();
    budujWykresy();
    budujKanaly();
    budujMenu();
    ustawTeksty();

    TiObslMapkiPodgl = new QTimer(this);
    TiObslMapkiPodgl->setInterval(500);
    connect(TiObslMapkiPodgl, &QTimer::timeout, this, &TORaportSzczegolowy::TiObslMapkiPodglTimer);
    TiObslMapkiPodgl->start();

    m_logika.Siatki().PoKliknieciuPozycji = [this](int w) {
        poKliknieciuPozycji(w);
    };

    // the saved switches into the options dialog, and the saved filter pressed
    m_logika.Opcje = TOpcjeRaportuSzczeg::Wczytaj(velmo::programFolder());
    Opcje->cbPominBlednePoz->setChecked(m_logika.Opcje.PominBledne);
    Opcje->cbDaneZCzuwania->setChecked(m_logika.Opcje.DaneZCzuwania);
    Opcje->cbKazdeZdarzenie->setChecked(m_logika.Opcje.KazdeZdarzenie);
    Opcje->cbFiltrEkran->setChecked(m_logika.Opcje.Wygladzanie);
    Filtry[std::size_t(m_logika.Opcje.Filtr)]->setChecked(true);
    m_logika.Wykresy().WczytajKolory(velmo::programFolder());
    okresDoPol();
    resize(1100, 600);
    cbKazdeZdarzenieClick();
    // Until this is set, the channel check boxes record their state but do not refill a series.
    m_logika.Utworzony = true;
}

TORaportSzczegolowy::~TORaportSzczegolowy()
{
    // the small map must not read this window's lists once they are gone
    if (ORPSzczegMapkaMC && m_mapkaZasilona) {
        // The map's source returns a reference, so the empty record has to outlive this window; a
        // static one does.
        static const TRekZdarzenieStare pusty;
        TZrodloMapkiSzczeg &z = ORPSzczegMapkaMC->Logika().Zrodlo;
        z.liczbaWierszy = [] {
            return 0;
        };
        z.czasWiersza = [](int) {
            return 0.0;
        };
        z.pozycjaWiersza = [](int) {
            return std::optional<velmo::GeoPoint>();
        };
        z.liczbaPozycji = [] {
            return 0;
        };
        z.pozycja = [](int) -> const TRekZdarzenieStare & {
            return pusty;
        };
        ORPSzczegMapkaMC->close();
    }
    // The dialog is a child widget and is destroyed after this body, so its boxes can still be
    // read here.
    odczytajOpcjeZDialogu();
    m_logika.Opcje.ZapiszDo(velmo::programFolder());
    if (ORaportSzczegolowy == this)
        ORaportSzczegolowy = nullptr;
}

QString TORaportSzczegolowy::t(const char *klucz) const
{
    // the program's own texts stand in for a language file that lacks a key
    static const std::map<std::string, const char *> domyslne = {
            {"lab3", "Różnica:"},
            {"cb1", "Pomiń błędne pozycje"},
            {"cb2", "Dane z okresu czuwania"},
            {"cb3", "Każde zdarzenie"},
            {"cb5", "Wygładzanie"},
            {"rb1", "Jałowe"},
            {"rb2", "Dolne"},
            {"rb3", "Górne"},
            {"kol1", "Czas"},
            {"kol2", "Stany"},
            {"kol3", "L"},
            {"kol4", "V"},
            {"pp1a", "Ustaw jako początek okresu"},
            {"pp2a", "Ustaw jako koniec okresu"},
            {"pp3a", "Zaznacz wszystko"},
            {"pp5a", "Raport eksploatacji"},
            {"pp6a", "Raport przejazdów"},
            {"pp7a", "Mapa zewnętrzna"},
            {"pp8a", "Mapa wektorowa"},
            {"bf0", "Filtr 0"},
            {"bf1", "Filtr 1"},
            {"bf2", "Filtr 2"},
            {"bf3", "Filtr 3"},
            {"conf1a", "Prędkość"},
            {"conf1b", "Maksymalna"},
            {"conf2a", "Napięcie"},
            {"conf2b", "Minimalne"},
            {"conf3a", "Temperatura"},
            {"conf3b", "Maksymalna"},
            {"conf3c", "Minimalna"},
            {"dane1", "Obroty silnika"},
            {"dane2", "Prędkość"},
            {"dane3", "Paliwo"},
            {"dane4", "Temperatura"},
            {"dane5", "SygnalKol"},
            {"dane6", "Napięcie"},
            {"dane7", "Satelity"},
            {"ldata", "Data:"},
            {"lConfRPM", "Obroty silnika: "},
            {"lConfRPMMax", "Maksymalne (alarm)"},
            {"dial3", "Wybierz trasę"},
            {"dial4", "Odczyt zdarzeń..."},
            {"dial5", "Nie udało się odczytać zdarzeń pojazdu."},
            {"dial6", "Przygotowanie danych..."},
            {"dial12", "Odczyt paliwa wymaga wyłączonego wygładzania albo filtra 0."},
    };
    const auto it = domyslne.find(klucz);
    return PomoceVL::SlownikTekstLub(m_slownik, klucz, it != domyslne.end() ? it->second : "");
}

// Maps a channel to its chart: 1, 6 and 8 go to the first, 2, 5 and 7 to the second, 3 and 4 to
// the third. Entry 0 pads the table so that the channel number is the index; a number outside 1 to
// 8 falls back to the first chart.
int TORaportSzczegolowy::WykresKanalu(int kanal)
{
    static constexpr int wykres[9] = {0, 0, 1, 2, 2, 1, 0, 1, 0};
    return kanal >= 1 && kanal <= 8 ? wykres[kanal] : 0;
}

// Rows count from one here, so table row 0 is row 1, and callers that index the list subtract one.
// The cast is there because `Siatki()` is reached through a non-const logic; nothing is changed.
int TORaportSzczegolowy::WierszPozycji() const
{
    return const_cast<TORaportSzczegolowyLogika &>(m_logika).Siatki().Pozycje.Wiersz();
}

int TORaportSzczegolowy::WierszZdarzenia() const
{
    return const_cast<TORaportSzczegolowyLogika &>(m_logika).Siatki().Zdarzenia.Wiersz();
}

void TORaportSzczegolowy::budujGore()
{
    const auto pole = [this](const char *nazwa, int szer) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setFixedWidth(szer);
        return e;
    };
    ePojazd = pole("ePojazd", 190);
    ePojazd->setReadOnly(true);
    ePojazd->setText(TORaportSzczegolowyLogika::kWybierzPojazd);
    // The read-only field serves as a button: `eventFilter` catches the mouse release and opens
    // the vehicle picker.
    ePojazd->installEventFilter(this);
    eOdD = pole("eOdD", 70);
    eOdT = pole("eOdT", 56);
    eDoD = pole("eDoD", 70);
    eDoT = pole("eDoT", 56);
    for (QLineEdit *e : {eOdD, eOdT, eDoD, eDoT})
        connect(e, &QLineEdit::editingFinished, this, [this] { okresZPol(); });
    const auto narzedzie = [this](const char *nazwa, const QString &tekst, const char *glif) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(tekst);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        if (glif && QFile::exists(velmo::programPath(QString::fromLatin1(glif))))
            b->setIcon(QIcon(velmo::programPath(QString::fromLatin1(glif))));
        return b;
    };
    bbKopiujWstawDaty = narzedzie("bbKopiujWstawDaty", QStringLiteral("..."), nullptr);
    bbKopiujWstawDaty->setToolTip(QStringLiteral("Kopiuj / wstaw przedział dat"));
    SpeedButton2
            = narzedzie("SpeedButton2", QStringLiteral("Podgląd"), "gfx/other/RPT_podglad.bmp");
    bMapa11 = narzedzie("bMapa11", QStringLiteral("Trasa"), "gfx/other/RPT_trasa.bmp");
    BitBtn5 = velmo::dialogButton(QStringLiteral("Ładuj trasę"), this);
    BitBtn6 = velmo::dialogButton(QStringLiteral("Zapisz trasę"), this);
    BitBtn1 = velmo::dialogButton(QStringLiteral("Opcje"), this);
    bWyznacz = velmo::dialogButton(QStringLiteral("Wyznacz"), this, true);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // The menu does not exist yet, since `budujMenu()` runs later; the lambda reads the member at
    // the click, when it is set.
    connect(bbKopiujWstawDaty, &QToolButton::clicked, this,
            [this] { ppKopiujWstawDaty->popup(QCursor::pos()); });
    connect(SpeedButton2, &QToolButton::clicked, this, &TORaportSzczegolowy::SpeedButton2Click);
    connect(bMapa11, &QToolButton::clicked, this, &TORaportSzczegolowy::bMapa11Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TORaportSzczegolowy::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TORaportSzczegolowy::BitBtn6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TORaportSzczegolowy::BitBtn1Click);
    connect(bWyznacz, &QPushButton::clicked, this, &TORaportSzczegolowy::bWyznaczClick);
}

void TORaportSzczegolowy::budujSiatki()
{
    const auto kolumny = [this](const std::array<int, 4> &szer) {
        std::vector<velmo::grid::ColumnSpec> k;
        for (int i = 0; i < 4; ++i) {
            velmo::grid::ColumnSpec c;
            c.id = i;
            c.caption = t(QByteArray("kol" + QByteArray::number(i + 1)).constData());
            c.widthHint = szer[std::size_t(i)];
            c.fixed = true;
            k.push_back(c);
        }
        return k;
    };
    // The data belongs to the logic, a member of this window, so the counters can hold a reference
    // to it; after a rebuild they read the new lengths without being set up again.
    TORaportSzczegolowyDane &d = m_logika.Dane();
    m_modelPozycji = new TModelSiatkiSzczeg([&d] { return int(d.Pozycje.size()); },
                                            kolumny({85, 80, 31, 24}), this);
    m_modelZdarzen = new TModelSiatkiSzczeg([&d] { return int(d.Wpisy.size()); },
                                            kolumny({85, 80, 30, 24}), this);
    const auto siatka = [this](const char *nazwa, TModelSiatkiSzczeg *model) {
        auto *g = new velmo::ReportGridView(this);
        g->setObjectName(QString::fromLatin1(nazwa));
        g->setModel(model);
        g->setHeaderGradient(S::kTloNaglowka, S::kTloNaglowka);
        g->setFooterEnabled(false);
        g->applyLayout();
        QTableView *v = g->table();
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setSortingEnabled(false);
        v->verticalHeader()->setDefaultSectionSize(16);
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        // Mouse events reach the table through its viewport and keys through the table itself, so
        // the filter sits on both.
        v->viewport()->installEventFilter(this);
        v->installEventFilter(this);
        return g;
    };
    Ekran = siatka("Ekran", m_modelPozycji);
    EkranZdarz = siatka("EkranZdarz", m_modelZdarzen);

    // every cell is painted from what the grid rules give (RaportSzczegolowySiatki)
    for (int k = 0; k < 4; ++k) {
        Ekran->setCellPainter(k, [this, k](QPainter *p, const QStyleOptionViewItem &o,
                                           const QModelIndex &i) {
            const TORaportSzczegolowyDane &dane = m_logika.Dane();
            const int wiersz = i.row() + 1;
            // The model shows one row even for an empty list, so a painted row may have no entry
            // behind it.
            if (std::size_t(i.row()) >= dane.Pozycje.size()) {
                p->fillRect(o.rect, Qt::white);
                return;
            }
            const TRekPozycjaSzcz &poz = dane.Pozycje[std::size_t(i.row())];
            const TKomorkaSzczeg c
                    = S::KomorkaPozycji(poz, k, wiersz == WierszPozycji(),
                                        m_logika.Okres.WOkresiePozycji(poz.Czas), m_teksty);
            p->fillRect(o.rect, kolor(c.Tlo));
            QFont f = o.font;
            f.setPointSize(c.Punkty);
            p->setFont(f);
            p->setPen(kolor(c.Czcionka));
            p->drawText(o.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, c.Tekst);
        });
        EkranZdarz->setCellPainter(k, [this, k](QPainter *p, const QStyleOptionViewItem &o,
                                                const QModelIndex &i) {
            const TORaportSzczegolowyDane &dane = m_logika.Dane();
            const int wiersz = i.row() + 1;
            if (std::size_t(i.row()) >= dane.Wpisy.size() || !dane.Zdarzenia) {
                p->fillRect(o.rect, Qt::white);
                return;
            }
            // An entry does not hold the event itself but its index in the full event list. The
            // standby and break tests take that same index.
            const TRekWpisZdarzenia &w = dane.Wpisy[std::size_t(i.row())];
            const std::size_t z = std::size_t(w.Zdarzenie);
            const TRekZdarzenieStare &r = (*dane.Zdarzenia)[z];
            // Ordinary records show icons in the second column; standby and break records go on to
            // the text drawn below.
            if (k == 1 && !dane.RekordCzuwania(z) && !dane.RekordPrzerwy(z)) {
                // the record's state icons, 16 x 16 each, side by side
                p->fillRect(o.rect, Qt::white);
                if (!r.BlokStanow || !OZarzadzanieIkonami)
                    return;
                // The first entry of kind 0 ends the list, and at most 16 are read. Each place is
                // 17 pixels wide, so the third icon starts 35 pixels from the cell's left edge; a
                // missing icon leaves its place empty.
                for (int n = 1; n <= 16; ++n) {
                    const TWpisStanuBDZ s = PomoceEV::CzytajWpisStanu(*r.BlokStanow, n);
                    if (s.Rodzaj == 0)
                        break;
                    const QImage ikona = OZarzadzanieIkonami->Ikona(s.Wartosc);
                    if (!ikona.isNull())
                        p->drawImage(QRect(o.rect.left() + 1 + 17 * (n - 1), o.rect.top(), 16, 16),
                                     ikona);
                }
                return;
            }
            const std::int32_t sn = m_logika.SNPojazdu;
            const QString w1
                    = k == 2 ? glowny::WartoscZegara(m_logika.PolaInfo[0], r, sn) : QString();
            const QString w2
                    = k == 3 ? glowny::WartoscZegara(m_logika.PolaInfo[1], r, sn) : QString();
            const TKomorkaSzczeg c = S::KomorkaZdarzenia(
                    r, dane.RekordCzuwania(z), dane.RekordPrzerwy(z), w.Znacznik, k,
                    wiersz == WierszZdarzenia(), m_logika.Okres.WOkresieZdarzenia(r.Czas()),
                    m_teksty, w1, w2);
            p->fillRect(o.rect, kolor(c.Tlo));
            QFont f = o.font;
            f.setPointSize(c.Punkty);
            p->setFont(f);
            p->setPen(kolor(c.Czcionka));
            p->drawText(o.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, c.Tekst);
        });
    }

    // a selection by the user runs the grid's click; the program's own moves go through the
    // logic's rows (TWierszSiatki), which run it only for a different row
    connect(Ekran->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                // `m_ustawianie` is true while `pokazWiersze` moves the selection; without this
                // test that move would come back as a user's choice.
                if (!m_ustawianie && cur.isValid())
                    WybierzPozycje(cur.row() + 1);
            });
    connect(EkranZdarz->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (!m_ustawianie && cur.isValid())
                    WybierzZdarzenie(cur.row() + 1);
            });
    // Qt reports no row change when the current row is clicked. `m_wierszPrzed` is the row at the
    // press: with row 5 current, a click on 5 passes both tests and runs the click, while a click
    // on 7 finds 5 stored and stops, as the row change has already been handled.
    connect(Ekran->table(), &QTableView::clicked, this, [this](const QModelIndex &i) {
        // a click on the row already current runs the click as well
        if (i.row() + 1 == m_wierszPrzed && i.row() + 1 == WierszPozycji())
            m_logika.Siatki().Pozycje.Klik();
    });
    connect(Ekran->table(), &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupMenu1->popup(Ekran->table()->viewport()->mapToGlobal(p));
    });
    connect(EkranZdarz->table(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) {
                ppmEZdarz->popup(EkranZdarz->table()->viewport()->mapToGlobal(p));
            });
}

void TORaportSzczegolowy::budujWykresy()
{
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    static const char *nazwy[3] = {"ch1", "ch2", "chSygnalKol"};
    const QColor tla[3] = {QColor(179, 237, 225), QColor(255, 245, 162), QColor(220, 228, 240)};
    for (int i = 0; i < 3; ++i) {
        auto *w = new TWykresSzczeg(Panel3);
        w->setObjectName(QString::fromLatin1(nazwy[i]));
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, tla[i]);
        g.setColorAt(1, QColor(245, 248, 252));
        w->chart()->setBackgroundBrush(g);
        w->Nacisniecie = [this, i](TWykresSzczeg &, QMouseEvent *e) {
            NacisniecieWykresu(i, e->position().y());
        };
        w->Zwolnienie = [this](TWykresSzczeg &, QMouseEvent *e) {
            ZwolnienieWykresu(int(e->position().x()));
        };
        w->PoRysowaniu = [this](TWykresSzczeg &c, QPainter &p) {
            rysujPoWykresie(c, p);
        };
        // An axis value is a row index in the positions list, rounded to the nearest: 2.6 gives
        // the time of index 3. Values that round past either end get no label.
        w->OsDolna()->UstawEtykiety([this](double v, double) {
            const auto &poz = m_logika.Dane().Pozycje;
            const long n = std::lround(v);
            return n >= 0 && std::size_t(n) < poz.size() ? S::DataCzas(poz[std::size_t(n)].Czas)
                                                         : QString();
        });
        // A zoom made by one chart alone changes just its own axis; this passes the new range to
        // the other two.
        connect(w->OsDolna(), &QValueAxis::rangeChanged, this, [this, i] { synchronizuj(i); });
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &p) { PopupMenu1->popup(w->mapToGlobal(p)); });
        Wykresy[std::size_t(i)] = w;
        const auto przycisk = [this](const QString &tekst, const QString &nazwa) {
            auto *b = new QToolButton(Panel3);
            b->setObjectName(nazwa);
            b->setText(tekst);
            b->setFixedSize(21, 21);
            return b;
        };
        // The order is fixed: zoom out, zoom in, up, down. `uloz()` places the buttons by these
        // indexes.
        auto &pw = PrzyciskiWykresow[std::size_t(i)];
        pw[0] = przycisk(QStringLiteral("-"), QStringLiteral("zoomOut%1").arg(i));
        pw[1] = przycisk(QStringLiteral("+"), QStringLiteral("zoomIn%1").arg(i));
        pw[2] = przycisk(QStringLiteral("▲"), QStringLiteral("sbU%1").arg(i + 1));
        pw[3] = przycisk(QStringLiteral("▼"), QStringLiteral("sbD%1").arg(i + 1));
        connect(pw[0], &QToolButton::clicked, this, [this, i] { ZoomPionowy(i, true); });
        connect(pw[1], &QToolButton::clicked, this, [this, i] { ZoomPionowy(i, false); });
        connect(pw[2], &QToolButton::clicked, this, [this, i] { Przesun(i, true); });
        connect(pw[3], &QToolButton::clicked, this, [this, i] { Przesun(i, false); });
    }
    sb1 = new QScrollBar(Qt::Horizontal, Panel3);
    sb1->setObjectName(QStringLiteral("sb1"));
    // Qt sends `actionTriggered` before the bar takes its new value, so the reading waits for the
    // next turn of the event loop. The visible range keeps its width: with 10 to 60 shown, a bar
    // value of 25 gives 25 to 75. Calling `setValue` does not send this signal, so `UstawSuwak`
    // cannot start a scroll.
    connect(sb1, &QScrollBar::actionTriggered, this, [this](int) {
        QTimer::singleShot(0, this, [this] {
            const TZakres z = ZakresDolny();
            const double w = z.Max - z.Min;
            const double min = sb1->value();
            UstawZakresDolny({min, min + w});
        });
    });

    m_grupaFiltrow = new QButtonGroup(this);
    m_grupaFiltrow->setExclusive(true);
    for (int f = 0; f < 4; ++f) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("XPSpeedButton%1").arg(5 + f));
        b->setText(QStringLiteral("Filtr %1").arg(f));
        b->setCheckable(true);
        b->setFixedSize(60, 20);
        // The filter number is the button's id, which `odczytajOpcjeZDialogu` later reads from the
        // group.
        m_grupaFiltrow->addButton(b, f);
        Filtry[std::size_t(f)] = b;
        connect(b, &QToolButton::clicked, this, [this, f] { XPSpeedButton5Click(f); });
    }
    XPSpeedButton3 = new QToolButton(this);
    XPSpeedButton3->setObjectName(QStringLiteral("XPSpeedButton3"));
    XPSpeedButton3->setText(QStringLiteral("<->"));
    XPSpeedButton3->setFixedSize(40, 20);
    XPSpeedButton4 = new QToolButton(this);
    XPSpeedButton4->setObjectName(QStringLiteral("XPSpeedButton4"));
    XPSpeedButton4->setText(QStringLiteral(">-<"));
    XPSpeedButton4->setFixedSize(40, 20);
    connect(XPSpeedButton3, &QToolButton::clicked, this, &TORaportSzczegolowy::XPSpeedButton3Click);
    connect(XPSpeedButton4, &QToolButton::clicked, this, &TORaportSzczegolowy::XPSpeedButton4Click);
}

void TORaportSzczegolowy::budujKanaly()
{
    W &wy = m_logika.Wykresy();
    sbParamsTelemetr = new QWidget(this);
    sbParamsTelemetr->setObjectName(QStringLiteral("sbParamsTelemetr"));
    sbParamsTelemetr->setAutoFillBackground(true);
    static const char *pola[8] = {"cbRMPSilnika", "cbPredkosc", "cbPaliwo", "cbTemp",
                                  "cbSygnalKol",  "cbNap",      "cbIlSat",  "cbPomiarTempModulu"};
    for (int k = 1; k <= 8; ++k) {
        TKontrolkiKanalu &c = Kanaly[std::size_t(k - 1)];
        const int y = 4 + (k - 1) * 24;
        c.Widoczny = new QCheckBox(sbParamsTelemetr);
        c.Widoczny->setObjectName(QString::fromLatin1(pola[k - 1]));
        c.Widoczny->setGeometry(4, y, 18, 20);
        c.Etykieta = new QLabel(sbParamsTelemetr);
        c.Etykieta->setGeometry(22, y, 88, 20);
        c.Etykieta->installEventFilter(this);
        const auto maly = [this](const QString &tekst, int x, int y_, int w, int h) {
            auto *b = new QToolButton(sbParamsTelemetr);
            b->setText(tekst);
            b->setGeometry(x, y_, w, h);
            return b;
        };
        c.Gora = maly(QStringLiteral("▴"), 110, y, 14, 10);
        c.Dol = maly(QStringLiteral("▾"), 110, y + 10, 14, 10);
        c.Dopasuj = maly(QStringLiteral("<>"), 126, y, 26, 20);
        c.Narzedzie = maly(QStringLiteral("C"), 154, y, 20, 20);
        c.Narzedzie->setCheckable(true);
        // `clicked` comes from the user alone, so the `setChecked` in `UstawKolory` does not
        // refill the series.
        connect(c.Widoczny, &QCheckBox::clicked, this, [this, k](bool on) {
            m_logika.Wykresy().Kanaly[std::size_t(k - 1)].Widoczny = on;
            if (m_logika.Utworzony)
                WypelnijSerie(k);
        });
        connect(c.Gora, &QToolButton::released, this, [this, k] { UpDown(k, 1); });
        connect(c.Dol, &QToolButton::released, this, [this, k] { UpDown(k, -1); });
        connect(c.Dopasuj, &QToolButton::clicked, this, [this, k] { Button10Click(k); });
        connect(c.Narzedzie, &QToolButton::clicked, this, [this, k] { NarzedzieClick(k); });
        (void)wy;
    }
    sbParamsTelemetr->setFixedSize(180, 8 * 24 + 8);

    pNarzInfoTelemetr = new QWidget(this);
    pNarzInfoTelemetr->setObjectName(QStringLiteral("pNarzInfoTelemetr"));
    lData = new QLabel(pNarzInfoTelemetr);
    lData->setGeometry(4, 2, 172, 16);
    for (int k = 0; k < 8; ++k) {
        auto *n = new QLabel(wy.Kanaly[std::size_t(k)].Nazwa, pNarzInfoTelemetr);
        n->setGeometry(4, 20 + k * 16, 96, 16);
        Wartosci[std::size_t(k)] = new QLabel(pNarzInfoTelemetr);
        Wartosci[std::size_t(k)]->setGeometry(100, 20 + k * 16, 44, 16);
        Wartosci[std::size_t(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *j = new QLabel(S::kJednostki[std::size_t(k)], pNarzInfoTelemetr);
        j->setGeometry(148, 20 + k * 16, 30, 16);
    }
    pNarzInfoTelemetr->setFixedSize(180, 20 + 8 * 16 + 4);

    pNarzKonfKalibr = new QWidget(this);
    pNarzKonfKalibr->setObjectName(QStringLiteral("pNarzKonfKalibr"));
    const auto odczyt = [this](const QString &hint, int y, QLineEdit *&e) {
        auto *b = new QToolButton(pNarzKonfKalibr);
        b->setText(hint);
        b->setToolTip(hint);
        b->setGeometry(4, y, 90, 20);
        e = new QLineEdit(pNarzKonfKalibr);
        e->setReadOnly(true);
        e->setGeometry(98, y, 56, 20);
        auto *l = new QLabel(QStringLiteral("L"), pNarzKonfKalibr);
        l->setGeometry(158, y, 12, 20);
        return b;
    };
    sbRoz1 = odczyt(QStringLiteral("Przed zmianą"), 4, eRozL1);
    sbRoz2 = odczyt(QStringLiteral("Po zmianie"), 28, eRozL2);
    sbRoz1->setObjectName(QStringLiteral("sbRoz1"));
    sbRoz2->setObjectName(QStringLiteral("sbRoz2"));
    auto *lab3 = new QLabel(t("lab3").isEmpty() ? QStringLiteral("Różnica:") : t("lab3"),
                            pNarzKonfKalibr);
    lab3->setGeometry(4, 52, 90, 20);
    eRozL = new QLineEdit(pNarzKonfKalibr);
    eRozL->setObjectName(QStringLiteral("eRozL"));
    eRozL->setReadOnly(true);
    eRozL->setGeometry(98, 52, 56, 20);
    auto *l = new QLabel(QStringLiteral("L"), pNarzKonfKalibr);
    l->setGeometry(158, 52, 12, 20);
    connect(sbRoz1, &QToolButton::clicked, this, [this] { sbRozClick(true); });
    connect(sbRoz2, &QToolButton::clicked, this, [this] { sbRozClick(false); });
    pNarzKonfKalibr->setFixedSize(180, 78);
    // The panel stays hidden until the fuel channel's "C" button is pressed; `NarzedzieClick` then
    // shows and enables it together.
    pNarzKonfKalibr->hide();
    pNarzKonfKalibr->setEnabled(false);
}

void TORaportSzczegolowy::budujMenu()
{
    // Both menus have the same commands; `pozycje` tells those that depend on it which grid they
    // were called from. The positions menu also serves the three charts, where a click selects a
    // positions row.
    const auto menu = [this](bool pozycje) {
        auto *m = new QMenu(this);
        m->addAction(t("pp1a"), this, [this, pozycje] { UstawPoczatek(pozycje); });
        m->addAction(t("pp2a"), this, [this, pozycje] { UstawKoniec(pozycje); });
        m->addAction(t("pp3a"), this, [this, pozycje] { ZaznaczWszystko(pozycje); });
        m->addSeparator();
        m->addAction(t("pp5a"), this, &TORaportSzczegolowy::RaportEksploatacji);
        m->addAction(t("pp6a"), this, [this, pozycje] { RaportPrzejazdow(pozycje); });
        m->addAction(t("pp7a"), this, &TORaportSzczegolowy::bMapa11Click);
        m->addAction(t("pp8a"), this, &TORaportSzczegolowy::Mapawektorowa1Click);
        return m;
    };
    PopupMenu1 = menu(true);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ppmEZdarz = menu(false);
    ppmEZdarz->setObjectName(QStringLiteral("ppmEZdarz"));
    ppKopiujWstawDaty = new QMenu(this);
    ppKopiujWstawDaty->setObjectName(QStringLiteral("ppKopiujWstawDaty"));
    ppKopiujWstawDaty->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                                 &TORaportSzczegolowy::KopiujOkres);
    ppKopiujWstawDaty->addAction(QStringLiteral("Wstaw przedział dat"), this,
                                 &TORaportSzczegolowy::WstawOkres);
}

void TORaportSzczegolowy::ustawTeksty()
{
    Opcje->cbPominBlednePoz->setText(t("cb1"));
    Opcje->cbDaneZCzuwania->setText(t("cb2"));
    Opcje->cbKazdeZdarzenie->setText(t("cb3"));
    Opcje->cbFiltrEkran->setText(t("cb5"));
    for (int f = 0; f < 4; ++f)
        Filtry[std::size_t(f)]->setText(t(QByteArray("bf" + QByteArray::number(f)).constData()));
    lData->setText(t("ldata"));
    UstawKolory();
}

// Brings the check boxes, scale labels and label colours of the channels in line with the logic.
// The series are untouched: a new colour shows in the charts after `WypelnijSerie`.
void TORaportSzczegolowy::UstawKolory()
{
    const W &wy = m_logika.Wykresy();
    for (int k = 1; k <= 8; ++k) {
        const TKanalTelemetrii &kan = wy.Kanaly[std::size_t(k - 1)];
        TKontrolkiKanalu &c = Kanaly[std::size_t(k - 1)];
        c.Widoczny->setChecked(kan.Widoczny);
        c.Etykieta->setText(W::EtykietaKanalu(kan.Nazwa, kan.Skala));
        c.Etykieta->setStyleSheet(QStringLiteral("color: %1;").arg(kolor(kan.Kolor).name()));
    }
}

// --- layout and placement -------------------------------------------------------------------

void TORaportSzczegolowy::uloz()
{
    const int W_ = width(), H = std::max(height(), TORaportSzczegolowyLogika::kMinWysokosc);
    // the top bar
    int x = 5;
    const auto wstaw = [&x](QWidget *w, int szer) {
        w->setGeometry(x, 6, szer, 24);
        x += szer + 4;
    };
    wstaw(ePojazd, 190);
    wstaw(eOdD, 70);
    wstaw(eOdT, 50);
    wstaw(eDoD, 70);
    wstaw(eDoT, 50);
    wstaw(bbKopiujWstawDaty, 26);
    wstaw(BitBtn5, 96);
    wstaw(BitBtn6, 96);
    wstaw(BitBtn1, 70);
    wstaw(SpeedButton2, 84);
    wstaw(bMapa11, 70);
    bWyznacz->setGeometry(W_ - 5 - 90, 6, 90, 24);
    const int gora = 36;
    const int wys = H - gora - 26;
    // Both grids share one rectangle, since `cbKazdeZdarzenieClick` shows one and hides the other.
    Ekran->setGeometry(5, gora, 240, wys);
    EkranZdarz->setGeometry(5, gora, 240, wys);
    // The 446 pixels are the 248 left of the charts, the 192 kept on the right and a gap of 6. At
    // a width of 1100 the charts are 654 wide and end at 902, with the right column from 908.
    const int szerPanelu = std::max(50, W_ - 446);
    Panel3->setGeometry(248, gora, szerPanelu, wys);
    // The scroll bar takes 17 pixels and the charts share the rest equally. With `H` at 600, `wys`
    // is 538, each chart gets 173 and the bar starts at 519; the remainder of the division stays
    // empty below it.
    const int wysWykresu = (wys - 17) / 3;
    for (int i = 0; i < 3; ++i) {
        TWykresSzczeg *c = Wykresy[std::size_t(i)];
        c->setGeometry(0, i * wysWykresu, szerPanelu, wysWykresu);
        auto &pw = PrzyciskiWykresow[std::size_t(i)];
        const int dol = (i + 1) * wysWykresu;
        // the chart's buttons at its bottom right, under its legend
        const int l1 = szerPanelu - 50, l2 = szerPanelu - 28;
        pw[0]->move(l1, dol - 27);
        pw[1]->move(l2, dol - 27);
        pw[3]->move(l2, dol - 27 - 23);
        pw[2]->move(l2, dol - 27 - 46);
        // Buttons and charts are children of the same panel, so the stacking order decides whether
        // a button is visible over its chart.
        for (QToolButton *b : pw)
            b->raise();
    }
    sb1->setGeometry(0, 3 * wysWykresu, szerPanelu, 17);
    const int prawa = W_ - 192;
    sbParamsTelemetr->move(prawa, gora);
    pNarzInfoTelemetr->move(prawa, gora + sbParamsTelemetr->height() + 4);
    pNarzKonfKalibr->move(prawa, pNarzInfoTelemetr->y() + pNarzInfoTelemetr->height() + 4);
    int fx = 5;
    for (QToolButton *b : Filtry) {
        b->move(fx, H - 22);
        fx += b->width() + 2;
    }
    XPSpeedButton3->move(fx + 8, H - 22);
    XPSpeedButton4->move(fx + 8 + XPSpeedButton3->width() + 2, H - 22);
    UstawLiniePola();
}

void TORaportSzczegolowy::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    uloz();
    // Runs after `uloz()`, because the spacing of the date labels depends on the new width of the
    // plots.
    odswiezPodzialke();
}

void TORaportSzczegolowy::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    // the window's top never rises above the main window's bottom edge
    if (!OOGlowneVL || !OOGlowneVL->isVisible() || m_logika.PodgladOtwarty)
        return;
    const int dol = OOGlowneVL->frameGeometry().bottom() + 1;
    const QRect r = frameGeometry();
    // `GoraOkna` gives the wanted top of the frame, and the window moves by the difference. The
    // move raises this event again, and the test ends the chain once the top is no longer above
    // the edge.
    if (r.top() < dol)
        move(x(), y() + TORaportSzczegolowyLogika::GoraOkna(r.top(), dol) - r.top());
}

void TORaportSzczegolowy::umiescPodGlownym()
{
    if (!OOGlowneVL || !OOGlowneVL->isVisible())
        return;
    const QRect g = OOGlowneVL->frameGeometry();
    const QRect obszar = OOGlowneVL->screen() ? OOGlowneVL->screen()->availableGeometry() : QRect();
    // The placement is worked out for the outer frame, while `setGeometry` takes the area inside
    // it; the margins are added to the height going in and removed from the rectangle coming out.
    const QMargins ramka = velmo::frameMarginsOf(this);
    const QRect r = TORaportSzczegolowyLogika::Umieszczenie(
            g, obszar, oglowny && oglowny->ZachowajWysokoscOkien,
            height() + ramka.top() + ramka.bottom());
    setGeometry(r.marginsRemoved(ramka));
}

void TORaportSzczegolowy::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    const bool transport
            = oglowny && oglowny->ConfigCfg.ZewMapa1_Rodzaj == QStringLiteral("Transport+");
    SpeedButton2->setEnabled(transport
                             || (oglowny && !oglowny->ConfigCfg.VuzIvivor_Adres.isEmpty()));
    // The colours are read at each showing and written back at each close, so the labels and the
    // series have to be renewed after this read.
    m_logika.Wykresy().WczytajKolory(velmo::programFolder());
    odczytajOpcjeZDialogu();
    // The logic's switch is the opposite of the option: standby data is merged when the user has
    // not asked to see it.
    m_logika.Dane().ScalajCzuwanie = !m_logika.Opcje.DaneZCzuwania;
    cbKazdeZdarzenieClick();
    UstawKolory();
    if (OOGlowneVL)
        OOGlowneVL->DodajPrzyciskOkna(this, windowTitle(), false, kRodzajOkna);
    WypelnijWszystkie();
    odswiezSiatki();
    if (!m_logika.PodgladOtwarty)
        umiescPodGlownym();
    uloz();
}

void TORaportSzczegolowy::closeEvent(QCloseEvent *e)
{
    // An open preview is ended first. If its flag stayed set, the small map would be left alone on
    // screen and the next showing would skip the usual placement.
    if (m_logika.PodgladOtwarty)
        zamknijPodglad();
    if (OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(this);
    m_logika.Wykresy().ZapiszKoloryDo(velmo::programFolder());
    QWidget::closeEvent(e);
}

bool TORaportSzczegolowy::eventFilter(QObject *o, QEvent *e)
{
    if (o == ePojazd && e->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    for (int k = 1; k <= 8; ++k)
        if (o == Kanaly[std::size_t(k - 1)].Etykieta && e->type() == QEvent::MouseButtonDblClick) {
            TKanalTelemetrii &kan = m_logika.Wykresy().Kanaly[std::size_t(k - 1)];
            // A cancelled dialog gives an invalid colour and changes nothing. A chosen one is
            // stored before the label and the series are redrawn from it, then written to disk at
            // once.
            const QColor c = QColorDialog::getColor(kolor(kan.Kolor), this);
            if (c.isValid()) {
                kan.Kolor = velmo::kolorRGB(c.red(), c.green(), c.blue());
                UstawKolory();
                WypelnijSerie(k);
                m_logika.Wykresy().ZapiszKoloryDo(velmo::programFolder());
            }
            return true;
        }
    const bool zdarzenia = o == EkranZdarz->table() || o == EkranZdarz->table()->viewport();
    const bool pozycje = o == Ekran->table() || o == Ekran->table()->viewport();
    if ((zdarzenia || pozycje) && e->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(e);
        QTableView *v = zdarzenia ? EkranZdarz->table() : Ekran->table();
        // Taken at the press, before the selection moves, so that the `clicked` handler can tell a
        // repeated click from a new choice.
        m_wierszPrzed = pozycje ? WierszPozycji() : WierszZdarzenia();
        if (zdarzenia)
            m_logika.Siatki().Uzbrojona = true;
        // a right press selects the row first, so that the popup acts on it
        if (m->button() == Qt::RightButton) {
            const QModelIndex i = v->indexAt(m->position().toPoint());
            if (i.isValid())
                v->setCurrentIndex(i);
        }
    }
    if (zdarzenia && e->type() == QEvent::KeyPress)
        m_logika.Siatki().Uzbrojona = true;
    // Presses and keys on the grids are noted above but not consumed, so the table still makes its
    // own selection.
    return QWidget::eventFilter(o, e);
}

// --- the grids ----------------------------------------------------------------------------------

void TORaportSzczegolowy::WybierzPozycje(int wiersz)
{
    // The row goes through the logic, which runs the click for a different row and may move the
    // other grid's row as well; `pokazWiersze` therefore brings both views up to date.
    m_logika.Siatki().Pozycje.Ustaw(wiersz);
    pokazWiersze();
}

void TORaportSzczegolowy::WybierzZdarzenie(int wiersz)
{
    m_logika.Siatki().Zdarzenia.Ustaw(wiersz);
    pokazWiersze();
}

void TORaportSzczegolowy::pokazWiersze()
{
    // `setCurrentIndex` sends `currentRowChanged`; with the flag up the handlers ignore it, so the
    // logic's rows are not set again from here.
    m_ustawianie = true;
    const auto ustaw = [](velmo::ReportGridView *g, int wiersz) {
        QTableView *v = g->table();
        const QModelIndex i = v->model()->index(wiersz - 1, 0);
        // A view already on the row is left alone, which keeps its scroll position where the user
        // put it.
        if (i.isValid() && v->currentIndex().row() != i.row()) {
            v->setCurrentIndex(i);
            v->scrollTo(i);
        }
    };
    ustaw(Ekran, WierszPozycji());
    ustaw(EkranZdarz, WierszZdarzenia());
    m_ustawianie = false;
    // The cell painters take the selected row from the logic, so the old and the new row both have
    // to be repainted.
    m_modelPozycji->odswiezKolory();
    m_modelZdarzen->odswiezKolory();
}

void TORaportSzczegolowy::poKliknieciuPozycji(int wiersz)
{
    CentrujNaWierszu(wiersz - 1);
    for (TWykresSzczeg *w : Wykresy)
        w->viewport()->update();
    pokazInfo();
    // Four ticks of the 500 ms timer make a delay of roughly two seconds, counted again from each
    // click. Stepping quickly through the rows thus moves the small map once, after the last of
    // them.
    if (m_logika.PodgladOtwarty)
        m_logika.OdliczaniePodgladu = 4;
}

void TORaportSzczegolowy::pokazInfo()
{
    // With nothing to show for the row, the panel keeps its former texts.
    const auto p = S::PokazInfo(m_logika.Dane(), WierszPozycji());
    if (!p)
        return;
    lData->setText(p->Data);
    for (std::size_t k = 0; k < 8; ++k)
        Wartosci[k]->setText(p->Wartosci[k]);
}

void TORaportSzczegolowy::odswiezSiatki()
{
    m_modelPozycji->odswiez();
    m_modelZdarzen->odswiez();
    // the header's two vehicle columns of the events grid
    for (int k = 0; k < 2; ++k) {
        QString opis, krotki, jednostka;
        int szer = 0;
        glowny::OpisZegara(m_logika.PolaInfo[std::size_t(k)], opis, krotki, jednostka, szer);
        // Columns 2 and 3 take the short names of the two gauges in `PolaInfo`, the same entries
        // the cell painter uses.
        m_modelZdarzen->ustawNaglowek(2 + k, krotki);
    }
    // Must follow the resets, which clear the current row of both tables.
    pokazWiersze();
}

// --- the vehicle and the period ---------------------------------------------------------------

void TORaportSzczegolowy::okresDoPol()
{
    eOdD->setText(m_logika.Okres.DataOd);
    eOdT->setText(m_logika.Okres.CzasOd);
    eDoD->setText(m_logika.Okres.DataDo);
    eDoT->setText(m_logika.Okres.CzasDo);
}

void TORaportSzczegolowy::okresZPol()
{
    m_logika.Okres.DataOd = eOdD->text().trimmed();
    // Five characters keep hours and minutes: `08:15:30` becomes `08:15`.
    m_logika.Okres.CzasOd = eOdT->text().trimmed().left(5);
    m_logika.Okres.DataDo = eDoD->text().trimmed();
    m_logika.Okres.CzasDo = eDoT->text().trimmed().left(5);
}

void TORaportSzczegolowy::UstawPojazd()
{
    m_logika.UstawPojazd();
    ePojazd->setText(m_logika.NazwaPojazdu);
}

void TORaportSzczegolowy::OtworzDla(std::int32_t idPojazdu, TDateTime od, TDateTime do_)
{
    Opcje->cbPominBlednePoz->setChecked(false);
    // No saved route lies behind this call; loading one in `BitBtn5Click` stores its id here
    // instead.
    m_logika.IdTrasy = -1;
    m_logika.IdPojazdu = idPojazdu;
    m_logika.SNPojazdu = m_logika.pojazdy.sn(idPojazdu);
    UstawPojazd();
    m_logika.UstawOkres(od, do_);
    // The run reads the period back from the fields and the switches from the dialog. Both have to
    // be set beforehand, or the run would use the former period.
    okresDoPol();
    bWyznaczClick();
    PrzygotujWidok();
    show();
    raise();
    activateWindow();
}

void TORaportSzczegolowy::ePojazdClick()
{
    if (!OWyborPojazdow2)
        return;
    // the single-vehicle picker answers the vehicle's id itself (0 when cancelled)
    const std::int32_t id
            = velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    m_logika.WybranoPojazd(id > 0 ? id : 0);
    ePojazd->setText(m_logika.NazwaPojazdu);
}

void TORaportSzczegolowy::KopiujOkres()
{
    // The fields are read first, so the copy matches what they show at this moment.
    okresZPol();
    if (oglowny)
        oglowny->KopiujOkres(m_logika.DoSchowka());
}

void TORaportSzczegolowy::WstawOkres()
{
    if (!oglowny || !m_logika.ZeSchowka(*oglowny))
        return;
    okresDoPol();
    ePojazd->setText(m_logika.NazwaPojazdu);
}

void TORaportSzczegolowy::BitBtn5Click()
{
    if (!OWyborZBazyPojedynczy)
        return;
    OWyborZBazyPojedynczy->Zapytanie = {QStringLiteral("TS_ID"), QStringLiteral("TS_Nazwa")};
    OWyborZBazyPojedynczy->KolumnaNazwy = QStringLiteral("TS_Nazwa");
    OWyborZBazyPojedynczy->Wybierz();
    const std::int32_t id = OWyborZBazyPojedynczy->WybraneId;
    if (id <= 0)
        return;
    QString nazwa;
    std::int32_t idPojazdu = 0;
    TDateTime od = 0, do_ = 0;
    m_logika.IdTrasy = id;
    if (OWyborZBazyPojedynczy->CzytajTrase(id, nazwa, idPojazdu, od, do_)) {
        m_logika.IdPojazdu = idPojazdu;
        m_logika.SNPojazdu = m_logika.pojazdy.sn(idPojazdu);
        m_logika.UstawOkres(od, do_);
        // The loaded period must be in the fields before `bWyznaczClick`, which reads them back
        // into the logic.
        okresDoPol();
    }
    UstawPojazd();
    bWyznaczClick();
}

void TORaportSzczegolowy::BitBtn6Click()
{
    okresZPol();
    const auto okres = m_logika.OkresWpisany();
    if (!okres)
        return;
    TODodanieTrasy d(this);
    d.UstawBaze(OBazaTras);
    d.UstawTrase(m_logika.IdPojazdu, okres->first, okres->second);
    PokazDialog(d);
}

void TORaportSzczegolowy::BitBtn1Click()
{
    PokazDialog(*Opcje);
}

void TORaportSzczegolowy::odczytajOpcjeZDialogu()
{
    TOpcjeRaportuSzczeg &o = m_logika.Opcje;
    o.PominBledne = Opcje->cbPominBlednePoz->isChecked();
    o.DaneZCzuwania = Opcje->cbDaneZCzuwania->isChecked();
    o.KazdeZdarzenie = Opcje->cbKazdeZdarzenie->isChecked();
    o.Wygladzanie = Opcje->cbFiltrEkran->isChecked();
    // `checkedId` is -1 when no filter is pressed; the former filter then stays.
    const int f = m_grupaFiltrow->checkedId();
    o.Filtr = f >= 0 ? f : o.Filtr;
}

// One of the two grids is visible at a time, chosen by the "every event" box. The box is read
// directly, so the switch works before the options have been copied to the logic.
void TORaportSzczegolowy::cbKazdeZdarzenieClick()
{
    const bool kazde = Opcje->cbKazdeZdarzenie->isChecked();
    Ekran->setVisible(!kazde);
    EkranZdarz->setVisible(kazde);
}

void TORaportSzczegolowy::UstawPoczatek(bool pozycje)
{
    // The row comes from the grid whose menu was used. On refusal the fields and grids are left
    // alone; on success the grids are refreshed too, since the painters ask for each cell whether
    // it lies in the period.
    if (!m_logika.UstawPoczatek(pozycje, pozycje ? WierszPozycji() : WierszZdarzenia()))
        return;
    okresDoPol();
    odswiezSiatki();
}

void TORaportSzczegolowy::UstawKoniec(bool pozycje)
{
    if (!m_logika.UstawKoniec(pozycje, pozycje ? WierszPozycji() : WierszZdarzenia()))
        return;
    okresDoPol();
    eDoT->setText(QString::fromLatin1(Robocze::CzasTekst(m_logika.OkresDo)));
    odswiezSiatki();
}

void TORaportSzczegolowy::ZaznaczWszystko(bool pozycje)
{
    if (!m_logika.ZaznaczWszystko(pozycje))
        return;
    okresDoPol();
    odswiezSiatki();
}

// --- the run ----------------------------------------------------------------------------------

void TORaportSzczegolowy::bWyznaczClick()
{
    // `Wyznacz` works from the logic, so the fields and the switches are copied into it first.
    okresZPol();
    odczytajOpcjeZDialogu();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    velmo::ui().progressShow(t("dial4"), 0);
    const int wynik = m_logika.Wyznacz();
    velmo::ui().progressHide();
    QGuiApplication::restoreOverrideCursor();
    // A failed read is reported and the display is rebuilt all the same, so grids and charts match
    // whatever the lists now hold. The wait cursor is already gone by then, as the message needs
    // an answer.
    if (wynik != 0)
        Komunikat(t("dial5"), PomoceVL::TekstGlobalnyLub("Uwaga", "Uwaga"));
    velmo::ui().progressShow(t("dial6"), 0);
    // both grids back on their first row without running the clicks
    TSynchronizacjaSiatek &s = m_logika.Siatki();
    // Assigning a fresh `TWierszSiatki` would lose the click handlers along with the old row, so
    // the two are kept aside and put back.
    const auto kp = s.Pozycje.Klik, kz = s.Zdarzenia.Klik;
    s.Pozycje = TWierszSiatki{};
    s.Zdarzenia = TWierszSiatki{};
    s.Pozycje.Klik = kp;
    s.Zdarzenia.Klik = kz;
    poBudowie(1);
    velmo::ui().progressHide();
}

void TORaportSzczegolowy::XPSpeedButton5Click(int filtr)
{
    odczytajOpcjeZDialogu();
    if (filtr >= 0 && filtr <= 3)
        Filtry[std::size_t(filtr)]->setChecked(true);
    // Taken before the filter changes, because the positions may be grouped anew and their row
    // numbers then change meaning. The event row serves as the fixed point from which `poBudowie`
    // finds the new position. A grid without a row counts as row 1.
    const int zdarzenie = std::max(1, WierszZdarzenia());
    m_logika.ZmienFiltr(filtr);
    poBudowie(zdarzenie);
}

void TORaportSzczegolowy::poBudowie(int zdarzenie)
{
    // The left axes of all three charts are automatic again, so they follow the new data as the
    // series are filled.
    m_osAutomatyczna = {true, true, true};
    odswiezSiatki();
    WypelnijWszystkie();
    // the events grid back on its row, and the positions grid on that event's new position
    TSynchronizacjaSiatek &s = m_logika.Siatki();
    s.Uzbrojona = true;
    // An event may have no position; the positions grid then keeps its row. Both flags are set for
    // this single move and taken back at once.
    const int p = S::WierszPozycjiZdarzenia(m_logika.Dane(), zdarzenie);
    if (p > 0) {
        s.Blokada = true;
        s.Pozycje.Ustaw(p);
        s.Blokada = false;
    }
    s.Uzbrojona = false;
    pokazWiersze();
    pokazInfo();
    // Shows the whole list along the bottom and fits the third chart to the fuel channel. That
    // chart's automatic axis is switched off by this; the other two stay automatic.
    Button10Click(W::kKanalPaliwa);
}

void TORaportSzczegolowy::PokazTrasyPojazdow()
{
    // The flag lasts for one call: `PrzygotujWidok` runs the route command with it set and then
    // clears it.
    m_logika.TrasyZewnetrzne = true;
    PrzygotujWidok();
}

void TORaportSzczegolowy::PrzygotujWidok()
{
    cbKazdeZdarzenieClick();
    bMapa11Click();
    m_logika.TrasyZewnetrzne = false;
}

// --- hand-offs --------------------------------------------------------------------------------

void TORaportSzczegolowy::RaportEksploatacji()
{
    okresZPol();
    const auto okres = m_logika.OkresWpisany();
    if (!okres)
        return;
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny(this);
    // The new window has this one as its parent, and the flag makes it a separate window rather
    // than a panel inside it.
    ORaportOgolny->setWindowFlag(Qt::Window);
    ORaportOgolny->UstawPojazd(m_logika.IdPojazdu);
    ORaportOgolny->UstawOkres(okres->first, okres->second);
    // The report is filled before the function is checked; when the function is not active, it
    // keeps the new vehicle and period but is not brought up here.
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    ORaportOgolny->show();
    ORaportOgolny->bWyznaczClick();
}

void TORaportSzczegolowy::RaportPrzejazdow(bool pozycje)
{
    okresZPol();
    const auto okres = m_logika.OkresWpisany();
    if (!okres)
        return;
    if (!OEV_Przejazdy)
        OEV_Przejazdy = new TOEV_Przejazdy(this);
    OEV_Przejazdy->setWindowFlag(Qt::Window);
    // From the positions menu, which the charts share, the report is set to one vehicle; from the
    // events menu its own setting stays.
    if (pozycje)
        OEV_Przejazdy->UstawWielePojazdow(false);
    OEV_Przejazdy->UstawPojazd(m_logika.IdPojazdu);
    OEV_Przejazdy->UstawRodzajPojazdu(m_logika.pojazdy.tp1(m_logika.IdPojazdu));
    OEV_Przejazdy->UstawOkres(okres->first, okres->second);
    if (!velmo::CzyFunkcjaAktywna(14))
        return;
    OEV_Przejazdy->show();
    OEV_Przejazdy->bWyznaczClick();
}

void TORaportSzczegolowy::Mapawektorowa1Click()
{
    okresZPol();
    // Four conditions end the command without a message: no main object, no map address, function
    // 12 inactive, or a period that cannot be read.
    if (!oglowny || oglowny->ConfigCfg.VuzIvivor_Adres.isEmpty() || !velmo::CzyFunkcjaAktywna(12)
        || !m_logika.OkresWpisany())
        return;
    TORaportMapy &m = zadanieMapy();
    m_logika.WypelnijZadanieMapy(m);
    m.PrzekazDoMapy();
    m_logika.WypelnijZadanieMapy(m);
    m.WyznaczNaMapie(this);
    m.PokazMape();
}

TORaportMapy &TORaportSzczegolowy::zadanieMapy()
{
    // the program's one request when it exists, else one of this window's own
    if (ORaportMapy)
        return *ORaportMapy;
    // The window's own request is made once, kept, and freed with the window as its parent. The
    // shared one is looked for at each call, so it takes over as soon as it exists.
    if (!m_mapa)
        m_mapa = new TORaportMapy(this);
    return *m_mapa;
}

void TORaportSzczegolowy::bMapa11Click()
{
    okresZPol();
    const bool opcja = oglowny && oglowny->OpcjeZaaw.GuzikiMapyZew();
    // The logic picks one of three ways: nothing, the telemetry-on-map window, or the map request.
    // The first two return inside the switch, so the code after it belongs to `Dyspozytor` alone.
    switch (m_logika.PolecenieTrasy(velmo::CzyFunkcjaAktywna(12), opcja)) {
    case TORaportSzczegolowyLogika::Trasa::Nic:
        return;
    case TORaportSzczegolowyLogika::Trasa::OknoTelemetrii:
        // the outside desktop map program cannot be reached here: the telemetry-on-map window
        // is opened without it, and without it the user is told so at once (no looking for the
        // program's window for twenty seconds, no hiding of this window meanwhile)
        if (!OknoTelemetrii) {
            Komunikat(QStringLiteral("Mapa zewnętrzna nie jest dostępna."),
                      QStringLiteral("Warning"));
            return;
        }
        OknoTelemetrii(*this);
        return;
    case TORaportSzczegolowyLogika::Trasa::Dyspozytor:
        break;
    }
    TORaportMapy &m = zadanieMapy();
    m_logika.WypelnijZadanieMapy(m);
    m.PrzekazDoMapy();
    m_logika.WypelnijZadanieMapy(m);
    m.WyznaczNaMapie(this);
    m.PokazMape();
}

// --- the preview ------------------------------------------------------------------------------

void TORaportSzczegolowy::SpeedButton2Click()
{
    if (m_logika.PodgladOtwarty)
        zamknijPodglad();
    else
        pokazPodglad();
}

void TORaportSzczegolowy::pokazPodglad()
{
    if (oglowny && oglowny->ConfigCfg.ZewMapa1_Rodzaj == QStringLiteral("Transport+")
        && oglowny->OpcjeZaaw.GuzikiMapyZew()) {
        Komunikat(QStringLiteral("Mapa zewnętrzna nie jest dostępna."), QStringLiteral("Warning"));
        return;
    }
    if (!ORPSzczegMapkaMC)
        return;
    // Raised before the window is moved: `moveEvent` would otherwise push it back under the main
    // window's edge.
    m_logika.PodgladOtwarty = true;
    const QScreen *ekran = screen();
    const QRect obszar = ekran ? ekran->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int dol = OOGlowneVL && OOGlowneVL->isVisible() ? OOGlowneVL->frameGeometry().bottom() + 1
                                                          : obszar.top();
    const auto p = TORaportSzczegolowyLogika::PasmoPodgladu(dol - obszar.top(), obszar.height());
    // The window goes to the bottom of the free screen area: with a top of 0, a height of 1040 and
    // a window height of 400 it starts at 640. The map takes its band from `dol` downwards.
    setGeometry(obszar.left(), obszar.top() + obszar.height() - p.WysokoscOkna, obszar.width(),
                p.WysokoscOkna);
    // The map needs its source before it is shown, as its show event already calls into the logic.
    zasilMapke();
    ORPSzczegMapkaMC->setGeometry(obszar.left(), dol, obszar.width(), std::max(120, p.Wysokosc));
    ORPSzczegMapkaMC->show();
    // Runs the click for the current row, which centres the charts and, with the preview open,
    // starts the countdown that centres the map.
    poKliknieciuPozycji(WierszPozycji());
}

void TORaportSzczegolowy::zamknijPodglad()
{
    // Cleared first, so that the placement below is held to the main window's edge again.
    m_logika.PodgladOtwarty = false;
    if (ORPSzczegMapkaMC)
        ORPSzczegMapkaMC->close();
    umiescPodGlownym();
}

void TORaportSzczegolowy::zasilMapke()
{
    if (!ORPSzczegMapkaMC)
        return;
    // The lambdas below read this window's lists in place. The mark tells the destructor to
    // replace them before the lists go.
    m_mapkaZasilona = true;
    TZrodloMapkiSzczeg &z = ORPSzczegMapkaMC->Logika().Zrodlo;
    TORaportSzczegolowyDane &d = m_logika.Dane();
    z.liczbaWierszy = [&d] {
        return int(d.Pozycje.size());
    };
    z.czasWiersza = [&d](int w) {
        // A negative index turns into a huge unsigned one, so one comparison covers both ends and
        // gives 0.
        return std::size_t(w) < d.Pozycje.size() ? d.Pozycje[std::size_t(w)].Czas : 0.0;
    };
    z.pozycjaWiersza = [&d](int w) -> std::optional<velmo::GeoPoint> {
        if (w < 0 || std::size_t(w) >= d.Pozycje.size() || !d.Zdarzenia)
            return std::nullopt;
        for (const TRekProbka &p : d.Pozycje[std::size_t(w)].Probki) {
            const TRekZdarzenieStare &r = (*d.Zdarzenia)[std::size_t(p.Zdarzenie)];
            // The row's place is that of its first sample with a valid, non-zero position. A point
            // is rejected when both coordinates are 0; a single zero, as on the equator, is
            // accepted.
            if (r.PozycjaPoprawna() && (r.SzerokoscDDMM() != 0 || r.DlugoscDDMM() != 0))
                return velmo::GeoPoint{
                        Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek()),
                        Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek())};
        }
        return std::nullopt;
    };
    z.liczbaPozycji = [&d] {
        return d.Zdarzenia ? int(d.Zdarzenia->size()) : 0;
    };
    z.pozycja = [&d](int i) -> const TRekZdarzenieStare & {
        // The caller has to stay below `liczbaPozycji`, which is 0 while there are no events.
        return (*d.Zdarzenia)[std::size_t(i)];
    };
}

void TORaportSzczegolowy::TiObslMapkiPodglTimer()
{
    if (!m_logika.PodgladOtwarty || m_logika.OdliczaniePodgladu <= 0)
        return;
    // Acts once, on the tick that brings the count to 0: from 4 the ticks leave 3, 2, 1 and 0, and
    // the test above stops the later ones.
    if (--m_logika.OdliczaniePodgladu > 0)
        return;
    if (ORPSzczegMapkaMC) {
        // The map counts rows from 0, the grid from 1.
        ORPSzczegMapkaMC->UstawWiersz(WierszPozycji() - 1);
        ORPSzczegMapkaMC->Logika().OdliczanieRysowania = 2;
    }
}

// --- charts -------------------------------------------------------------------------------------

void TORaportSzczegolowy::WypelnijWszystkie()
{
    for (int k = 1; k <= 8; ++k)
        WypelnijSerie(k);
}

void TORaportSzczegolowy::WypelnijSerie(int kanal)
{
    TWykresSzczeg *w = Wykresy[std::size_t(WykresKanalu(kanal))];
    auto &serie = m_serie[std::size_t(kanal - 1)];
    for (QAbstractSeries *s : serie) {
        // `removeSeries` hands the series back to the caller, so it has to be deleted here.
        w->chart()->removeSeries(s);
        delete s;
    }
    serie.clear();
    const TORaportSzczegolowyDane &d = m_logika.Dane();
    const W &wy = m_logika.Wykresy();
    const TKanalTelemetrii &kan = wy.Kanaly[std::size_t(kanal - 1)];
    // Stands in for the event list while there is none, as `Serie` is given a list in either case.
    static const std::vector<TRekZdarzenieStare> pusto;
    const std::vector<TPunktSerii> punkty = wy.Serie(
            kanal, d.Pozycje, d.Zdarzenia ? *d.Zdarzenia : pusto, m_logika.Opcje.Wygladzanie);
    // one series per colour that the points take (the fuel channel's shading), the steps or
    // points of the other colours at 0
    std::vector<TColor> kolory{kan.Kolor};
    // The channel's own colour is already first, so a channel without points still gets one empty
    // series and its legend entry. With values 10, 12, 11 coloured A, A, B, series A holds 10, 12,
    // 0 and series B holds 0, 0, 11.
    for (const TPunktSerii &p : punkty)
        if (std::find(kolory.begin(), kolory.end(), p.Kolor) == kolory.end())
            kolory.push_back(p.Kolor);
    for (std::size_t c = 0; c < kolory.size(); ++c) {
        if (c > 0 && punkty.empty())
            break;
        QList<QPointF> pts;
        pts.reserve(qsizetype(punkty.size()) * (schodki(kanal) ? 2 : 1));
        for (std::size_t i = 0; i < punkty.size(); ++i) {
            const double v = punkty[i].Kolor == kolory[c] ? punkty[i].Wartosc : 0;
            // A step channel gets two points per value, at its start and its end: 40 then 38 gives
            // (0, 40), (1, 40), (1, 38), (2, 38). The vertical edge comes from the two points at
            // the same x.
            pts.append(QPointF(double(i), v));
            if (schodki(kanal))
                pts.append(QPointF(double(i + 1), v));
        }
        auto *linia = new TSeriaWykresu();
        linia->UstawDane(std::move(pts));
        QAbstractSeries *s = nullptr;
        if (obszar(kanal)) {
            auto *a = new QAreaSeries(linia);
            // With the line as its child, deleting the area at the next refill also frees the
            // line.
            linia->setParent(a);
            a->setColor(kolor(kolory[c]));
            a->setBorderColor(kolor(kolory[c]));
            a->setPen(kanal == 3 ? QPen(kolor(kolory[c]).darker(120), 2) : QPen(Qt::NoPen));
            w->DodajSerieObszaru(a);
            s = a;
        } else {
            linia->setPen(QPen(kolor(kolory[c]), grubosc(kanal)));
            w->DodajSerie(linia);
            s = linia;
        }
        s->setName(tytulSerii(kan.Nazwa));
        // The extra colours are parts of one channel, so just the first series keeps its legend
        // marker.
        if (c > 0)
            for (QLegendMarker *m : w->chart()->legend()->markers(s))
                m->setVisible(false);
        serie.push_back(s);
    }
    // The axis follows the new points unless a command has fixed it since the last build.
    if (m_osAutomatyczna[std::size_t(WykresKanalu(kanal))])
        dopasujOs(WykresKanalu(kanal));
    w->viewport()->update();
}

void TORaportSzczegolowy::dopasujOs(int wykres)
{
    // a chart's left axis follows its shown channels until a command of the user sets it
    double lo = 0, hi = 0;
    for (int k = 1; k <= 8; ++k) {
        if (WykresKanalu(k) != wykres)
            continue;
        for (QAbstractSeries *s : m_serie[std::size_t(k - 1)]) {
            auto *linia = qobject_cast<TSeriaWykresu *>(s);
            // An area series has no points itself; they are in its upper line.
            if (auto *a = qobject_cast<QAreaSeries *>(s))
                linia = qobject_cast<TSeriaWykresu *>(a->upperSeries());
            if (!linia)
                continue;
            for (const QPointF &p : linia->Dane()) {
                lo = std::min(lo, p.y());
                hi = std::max(hi, p.y());
            }
        }
    }
    // With all values at 0 the axis would have no height, so it gets 0 to 1 before the margin.
    if (hi <= lo)
        hi = lo + 1;
    const double zapas = 0.05 * (hi - lo);
    // The margin of a twentieth goes below only when there are negative values: 0 to 80 becomes 0
    // to 84, while -10 to 30 becomes -12 to 32. Zero is always on the axis because both ends start
    // from it.
    Wykresy[std::size_t(wykres)]->OsLewa()->setRange(lo < 0 ? lo - zapas : 0, hi + zapas);
}

// Fits the left axis to this one channel and shows the whole list along the bottom. Other channels
// on the same chart share the axis, so they may run out of view.
void TORaportSzczegolowy::Button10Click(int kanal)
{
    const TORaportSzczegolowyDane &d = m_logika.Dane();
    static const std::vector<TRekZdarzenieStare> pusto;
    const std::vector<TPunktSerii> punkty = m_logika.Wykresy().Serie(
            kanal, d.Pozycje, d.Zdarzenia ? *d.Zdarzenia : pusto, m_logika.Opcje.Wygladzanie);
    TZakres z = W::ZakresLewy(punkty, kanal == W::kKanalPaliwa);
    // The axis needs its ends in order and apart: reversed ones are swapped, and 12 to 12 becomes
    // 12 to 13.
    if (z.Min > z.Max)
        std::swap(z.Min, z.Max);
    if (z.Min == z.Max)
        z.Max = z.Min + 1;
    m_osAutomatyczna[std::size_t(WykresKanalu(kanal))] = false;
    Wykresy[std::size_t(WykresKanalu(kanal))]->OsLewa()->setRange(z.Min, z.Max);
    // One unit per row and at least 1, so that an empty list still leaves a range to draw.
    UstawZakresDolny({0, double(std::max<std::size_t>(1, d.Pozycje.size()))});
    UstawLiniePola();
    UstawSuwak();
}

void TORaportSzczegolowy::UpDown(int kanal, int krok)
{
    TKanalTelemetrii &k = m_logika.Wykresy().Kanaly[std::size_t(kanal - 1)];
    k.Skala = W::KrokSkali(k.Skala, krok);
    Kanaly[std::size_t(kanal - 1)].Etykieta->setText(W::EtykietaKanalu(k.Nazwa, k.Skala));
    WypelnijSerie(kanal);
}

void TORaportSzczegolowy::ZoomPionowy(int wykres, bool oddal)
{
    TWykresSzczeg *w = Wykresy[std::size_t(wykres)];
    m_osAutomatyczna[std::size_t(wykres)] = false;
    QRectF r = w->chart()->plotArea();
    const double d = r.height() / 5;
    // The top edge alone moves, so the bottom of the axis stays. With 0 to 100 shown, cutting a
    // fifth off the top gives 0 to 80 and adding a fifth gives 0 to 120.
    r.setTop(oddal ? r.top() - d : r.top() + d);
    w->chart()->zoomIn(r);
}

void TORaportSzczegolowy::Przesun(int wykres, bool wGore)
{
    m_osAutomatyczna[std::size_t(wykres)] = false;
    QValueAxis *o = Wykresy[std::size_t(wykres)]->OsLewa();
    const double r = o->max() - o->min();
    // Moves by a fifth of the height and keeps it: 0 to 100 becomes 20 to 120 going up.
    const double min = wGore ? o->min() + r / 5 : o->min() - r / 5;
    o->setRange(min, min + r);
}

// The third chart speaks for all three, as `UstawZakresDolny` and `synchronizuj` keep their bottom
// axes equal.
TZakres TORaportSzczegolowy::ZakresDolny() const
{
    const TOsCzasu *o = Wykresy[2]->OsDolna();
    return {o->min(), o->max()};
}

void TORaportSzczegolowy::UstawZakresDolny(TZakres z)
{
    // Without the flag, the first chart's change would start `synchronizuj`, and the changes to
    // the others could start it again.
    m_synchronizacja = true;
    for (TWykresSzczeg *w : Wykresy)
        w->OsDolna()->setRange(z.Min, z.Max);
    m_synchronizacja = false;
    odswiezPodzialke();
    UstawSuwak();
}

void TORaportSzczegolowy::odswiezPodzialke()
{
    // the date labels need about a hundred pixels each: the ticks keep that far apart
    for (TWykresSzczeg *w : Wykresy) {
        TOsCzasu *o = w->OsDolna();
        const double szer = std::max(50.0, w->chart()->plotArea().width());
        // The step is in rows: 500 rows on 525 pixels give 500 * 105 / 525 = 100, a label every
        // 105 pixels. It is at least one row, and the width counts as at least 50, so a chart not
        // yet laid out does not divide by zero.
        const double przyrost = std::max(1.0, std::ceil((o->max() - o->min()) * 105 / szer));
        if (przyrost != o->Przyrost()) {
            o->UstawPrzyrost(przyrost);
            o->Odswiez();
        }
    }
}

// Answers a range change that a chart made itself, such as a zoom, by copying it to the other two.
// It does not move the scroll bar, so the horizontal zoom commands call `UstawSuwak` or
// `UstawZakresDolny` afterwards.
void TORaportSzczegolowy::synchronizuj(int zrodlo)
{
    if (m_synchronizacja)
        return;
    const TOsCzasu *o = Wykresy[std::size_t(zrodlo)]->OsDolna();
    m_synchronizacja = true;
    for (int i = 0; i < 3; ++i)
        if (i != zrodlo)
            Wykresy[std::size_t(i)]->OsDolna()->setRange(o->min(), o->max());
    m_synchronizacja = false;
    odswiezPodzialke();
}

void TORaportSzczegolowy::XPSpeedButton3Click()
{
    TWykresSzczeg *w = Wykresy[2];
    QRectF r = w->chart()->plotArea();
    const double d = r.width() / 10;
    // A rectangle larger than the plot zooms out: a tenth added on both sides turns 0 to 100 into
    // -10 to 110. The change reaches the other charts through `synchronizuj`.
    w->chart()->zoomIn(r.adjusted(-d, 0, d, 0));
    UstawLiniePola();
    UstawSuwak();
}

void TORaportSzczegolowy::XPSpeedButton4Click()
{
    TWykresSzczeg *w = Wykresy[2];
    QRectF r = w->chart()->plotArea();
    const double d = r.width() / 10;
    w->chart()->zoomIn(r.adjusted(d, 0, -d, 0));
    // The zoom has just narrowed the range about its middle, 0 to 100 becoming 10 to 90.
    // `PrzyblizOWiersz` takes that range with the selected row, and its result is set on all three
    // charts, which also moves the scroll bar.
    UstawZakresDolny(W::PrzyblizOWiersz(ZakresDolny(), WierszPozycji()));
    UstawLiniePola();
}

void TORaportSzczegolowy::CentrujNaWierszu(int wiersz)
{
    const TZakres z = ZakresDolny();
    const TZakres n = W::CentrujNaWierszu(z, wiersz);
    if (n.Min != z.Min || n.Max != z.Max)
        UstawZakresDolny(n);
}

void TORaportSzczegolowy::UstawSuwak()
{
    const int n = int(m_logika.Dane().Pozycje.size());
    const TZakres z = ZakresDolny();
    const QSignalBlocker b(sb1);
    sb1->setRange(0, std::max(0, n - 1));
    // Zooming out can start the range before the first row. With -10 to 110 over 50 rows the bar
    // stands at 0 with a page of 120.
    sb1->setValue(std::clamp(int(std::lround(z.Min)), sb1->minimum(), sb1->maximum()));
    sb1->setPageStep(std::max(0, int(std::lround(z.Max - z.Min))));
}

void TORaportSzczegolowy::UstawLiniePola()
{
    // read when the chart is drawn (rysujPoWykresie); a repaint is enough
    Wykresy[2]->viewport()->update();
}

// Turns a pixel into a zero-based row, or -1 when there is none. The third chart's plot area is
// the measure, whichever chart was clicked.
int TORaportSzczegolowy::WierszZPunktu(int x) const
{
    const QRectF p = Wykresy[2]->Pole();
    return W::WierszZPunktu(x, int(p.left()), int(p.right()), ZakresDolny(),
                            int(m_logika.Dane().Pozycje.size()));
}

void TORaportSzczegolowy::ZwolnienieWykresu(int x)
{
    UstawSuwak();
    const int i = WierszZPunktu(x);
    if (i == -1)
        return;
    // The list index becomes a one-based row, and the selection then runs as if made in the grid.
    // The focus goes to the visible grid, so the arrow keys carry on from there.
    WybierzPozycje(i + 1);
    (EkranZdarz->isVisible() ? EkranZdarz : Ekran)->table()->setFocus();
}

void TORaportSzczegolowy::rysujPoWykresie(TWykresSzczeg &w, QPainter &p)
{
    const int wykres = int(std::find(Wykresy.begin(), Wykresy.end(), &w) - Wykresy.begin());
    const QRectF pole = w.Pole();
    const TZakres z = ZakresDolny();
    const int n = int(m_logika.Dane().Pozycje.size());
    // the fuel steps' vertical lines while the steps are wide enough to tell apart
    if (wykres == 2 && n > 0 && z.Max > z.Min && W::LiniePola(z, int(pole.width()))
        && m_logika.Wykresy().Kanaly[2].Widoczny) {
        const QValueAxis *o = w.OsLewa();
        p.setPen(QPen(kolor(m_logika.Wykresy().Kanaly[2].Kolor).darker(150), 1));
        const auto &serie = m_serie[2];
        if (!serie.empty() && o->max() > o->min()) {
            auto *a = static_cast<QAreaSeries *>(serie.front());
            Q_UNUSED(a)
            const auto punkty = m_logika.Wykresy().Serie(
                    3, m_logika.Dane().Pozycje,
                    m_logika.Dane().Zdarzenia ? *m_logika.Dane().Zdarzenia
                                              : std::vector<TRekZdarzenieStare>{},
                    m_logika.Opcje.Wygladzanie);
            // Rows partly in view are included at both ends: 10.4 to 20.2 draws rows 10 to 20.
            const int od = std::max(0, int(std::floor(z.Min))),
                      doK = std::min(n, int(std::ceil(z.Max)));
            for (int i = od; i < doK && std::size_t(i) < punkty.size(); ++i) {
                // With the plot 500 pixels wide from x = 50 and 0 to 100 shown, row 20 falls at 50
                // + 20 * 500 / 100 = 150.
                const double x = pole.left() + (i - z.Min) * pole.width() / (z.Max - z.Min);
                const double y = pole.bottom()
                                 - (punkty[std::size_t(i)].Wartosc - o->min()) * pole.height()
                                           / (o->max() - o->min());
                // A value above the top of the axis is cut at the edge of the plot.
                p.drawLine(QPointF(x, std::max(pole.top(), y)), QPointF(x, pole.bottom()));
            }
        }
    }
    rysujProgi(wykres, p);
    // the cursor at the selected positions row
    int x = 0;
    const int i = WierszPozycji() - 1;
    // All three charts take the cursor's x from the third one, so the lines stand at one place.
    // When `XKursora` answers false, no cursor is drawn.
    const QRectF p3 = Wykresy[2]->Pole();
    if (i >= 0 && i < n && W::XKursora(i, int(p3.left()), int(p3.right()), z, x)) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(171, 171, 255), 2));
        p.drawRect(QRectF(x - 4, pole.top(), 10, pole.height()));
        p.setPen(QPen(Qt::red, 1, Qt::DotLine));
        p.drawLine(QPointF(x, pole.top()), QPointF(x, pole.bottom()));
    }
}

// Draws the alarm levels of the pressed "C" tool on the chart that shows its channel; with no tool
// pressed nothing is drawn. On the other charts no case matches the tool.
void TORaportSzczegolowy::rysujProgi(int wykres, QPainter &p)
{
    const W &wy = m_logika.Wykresy();
    TWykresSzczeg *w = Wykresy[std::size_t(wykres)];
    const QRectF pole = w->Pole();
    const QValueAxis *o = w->OsLewa();
    const auto linia = [&](double v, const QColor &c) {
        // With 0 to 200 on a plot 100 pixels high, 50 lies 25 pixels above the bottom. An axis
        // without height sends the line to -100, outside the view.
        const double y = o->max() == o->min() ? -100
                                              : pole.bottom()
                                                        - std::round((v - o->min()) * pole.height()
                                                                     / (o->max() - o->min()));
        QFont f = p.font();
        f.setPointSize(8);
        p.setFont(f);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, 1));
        p.drawLine(QPointF(pole.left(), y), QPointF(pole.right(), y));
        p.drawText(QPointF(pole.left() + 10, y - 2), QString::number(v, 'g', 4));
    };
    switch (wykres) {
    case 0:
        if (m_narzedzie == 1 && wy.ObrotyRysuj) {
            linia(wy.ObrotyJalowe, Qt::blue);
            linia(wy.ObrotyDolne, Qt::darkGreen);
            linia(wy.ObrotyGorne, Qt::red);
        } else if (m_narzedzie == 6) {
            linia(wy.NapiecieMin, Qt::blue);
        }
        break;
    case 1:
        if (m_narzedzie == 2)
            linia(wy.PredkoscMaks, Qt::red);
        break;
    case 2:
        if (m_narzedzie == 4) {
            // no press sets the lower temperature: its line stays at 0
            linia(0, Qt::blue);
            linia(wy.TemperaturaMaks, Qt::red);
        }
        break;
    default:
        break;
    }
}

void TORaportSzczegolowy::NarzedzieClick(int kanal)
{
    const bool wcisniety = Kanaly[std::size_t(kanal - 1)].Narzedzie->isChecked();
    // at most one "C" down; pressing another releases the fuel one without hiding its panel
    for (int k = 1; k <= 8; ++k)
        if (k != kanal)
            Kanaly[std::size_t(k - 1)].Narzedzie->setChecked(false);
    // `setChecked` on the other buttons sends no `clicked`, so this method does not run again for
    // them. The number 0 means that no tool is pressed.
    m_narzedzie = wcisniety ? kanal : 0;
    if (kanal == W::kKanalPaliwa) {
        pNarzKonfKalibr->setVisible(wcisniety);
        pNarzKonfKalibr->setEnabled(wcisniety);
    }
    for (TWykresSzczeg *w : Wykresy)
        w->viewport()->update();
}

void TORaportSzczegolowy::NacisniecieWykresu(int wykres, double y)
{
    TWykresSzczeg *w = Wykresy[std::size_t(wykres)];
    const QRectF pole = w->Pole();
    const QValueAxis *o = w->OsLewa();
    // The reverse of the formula in `rysujProgi`: with 0 to 200 over 100 pixels, a press 25 pixels
    // above the bottom gives 50. A plot without height gives 0.
    const double v = pole.bottom() == pole.top()
                             ? 0
                             : o->min()
                                       + (pole.bottom() - y) * (o->max() - o->min())
                                                 / (pole.bottom() - pole.top());
    W &wy = m_logika.Wykresy();
    // A press sets a level only on the chart that shows the pressed tool's channel; elsewhere the
    // method returns before the repaint. The release that follows still selects a row, whatever
    // the tool.
    if (wykres == 0 && m_narzedzie == 1)
        wy.UstawObroty(v);
    else if (wykres == 0 && m_narzedzie == 6)
        wy.NapiecieMin = v;
    else if (wykres == 1 && m_narzedzie == 2)
        wy.PredkoscMaks = std::int32_t(std::lround(v));
    else if (wykres == 2 && m_narzedzie == 4)
        wy.TemperaturaMaks = std::int32_t(std::lround(v));
    else
        return;
    w->viewport()->update();
}

void TORaportSzczegolowy::sbRozClick(bool przed)
{
    W &wy = m_logika.Wykresy();
    // A reference, so `Odczyt` works on the stored reading itself, before or after the change. The
    // other reading stays as it was, and either can be taken again.
    W::TOdczytPaliwa &o = przed ? wy.Przed : wy.Po;
    switch (W::Odczyt(o, m_logika.Dane().Pozycje, WierszPozycji(), m_logika.Opcje.Wygladzanie,
                      m_logika.Opcje.Filtr)) {
    // A refused reading is explained to the user and leaves the texts in the fields; a missing row
    // ends the command without a message.
    case W::WynikOdczytu::Odmowa:
        Komunikat(t("dial12"), QStringLiteral("Warning"));
        return;
    case W::WynikOdczytu::BrakWiersza:
        return;
    case W::WynikOdczytu::Pobrany:
        break;
    }
    (przed ? eRozL1 : eRozL2)->setText(QString::number(std::lround(o.Paliwo)));
    if (wy.MaRoznice())
        eRozL->setText(QString::number(wy.Roznica(), 'g', 4));
}
