/*
 * Shows a communication report for chosen vehicles and a period in two tables, messages and
 * vehicle states, and exports the one on the open tab to PDF or CSV. bWyznaczClick checks the
 * input, queues a download and disables the controls; its callback computes m_raport, and the
 * Wypelnij methods turn that into text grids. Sorting, filtering, expanding and column changes do
 * not fetch again: they alter the stored rows, the filter, m_tryb or a column layout, then refill
 * the grid. Screen and exports read the same TSiatka in the model, so a file holds what the table
 * shows.
 */
#include "messaging/ui/EV_RaportKomunikacji.h"

#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/PomoceEV.h"
#include "messaging/ui/EV_RapKom_Opcje.h"
#include "platform/UiServices.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <cmath>

TOEV_RaportKomunikacji *OEV_RaportKomunikacji = nullptr;

namespace RKom = RaportKomunikacji;

namespace {

constexpr velmo::TColor kRkTloKolumn = velmo::kolorRGB(199, 0, 66);
constexpr velmo::TColor kRkTloNaglowka = velmo::kolorRGB(32, 32, 32);
constexpr velmo::TColor kRkTloPodsumowania = velmo::kolorRGB(252, 251, 176);
constexpr int kRkMaksSzerokosc = 400;
constexpr int kRkMinWysokosc = 24;
constexpr int kRkZawijaniePDF = 600;
// the detail columns of the status table: "Początek", "Koniec", "Licznik", "Lokalizacja"
constexpr int kRkPierwszaSzczegolow = 2, kRkOstatniaSzczegolow = 5;

QFont rkCzcionkaSiatki(const QFont &wzor)
{
    QFont f = wzor;
    f.setPixelSize(12);
    f.setBold(false);
    return f;
}

// The program's cell alignment as the text helpers take it: 1 left, 2 centred, 3 right.
int rkWyrownanie()
{
    const Qt::Alignment a = velmo::grid::TModelFunkcjiKomorek::WyrownanieSiatki();
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignRight)
        return 3;
    return 1;
}

// The options file's index as the row filter: a value the dialog cannot show (another version's
// file, a damaged one) is "Wszystko", as the dialog shows it, not a filter that hides every row.
int rkFiltrOpcji(int wyswietlaj)
{
    return wyswietlaj >= 0 && wyswietlaj <= 2 ? wyswietlaj : 0;
}

void rkGradient(QPainter &p, const QRect &r, velmo::TColor kolor)
{
    const velmo::TColor od = Robocze::SkalujKolor(kolor, 90);
    if (OPomoceVL)
        OPomoceVL->GradientPionowy(p, r, od, kolor);
    else
        PomoceVL::RysujGradient(p, r, od, kolor, PomoceVL::GradientOdGory);
}

// Paints the whole cell itself, with no call to the base class. RodzajRole picks the look: a
// heading or summary row gets a gradient, a period row one line of text, and other kinds wrapped
// text. Selection is shown by scaling the row's own background colour, since the style's highlight
// is not drawn.
class TDelegatRaportuKomunikacji : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const int rodzaj = index.data(TModelRaportuKomunikacji::RodzajRole).toInt();
        const QString tekst = index.data(Qt::DisplayRole).toString();
        const bool zaznaczona = option.state & QStyle::State_Selected;
        const auto kolor = [zaznaczona](velmo::TColor c) {
            return zaznaczona ? Robocze::SkalujKolor(c, 88) : c;
        };
        const QRect r = option.rect;
        p->save();
        // Clipping stops the long single-line text of a period row from running into the next
        // cell; restore() below lifts it together with the font and pen.
        p->setClipRect(r);
        p->setFont(option.font);
        switch (rodzaj) {
        case RKom::TSiatka::Naglowek:
        case RKom::TSiatka::Podsumowanie: {
            const bool naglowek = rodzaj == RKom::TSiatka::Naglowek;
            rkGradient(*p, r, kolor(naglowek ? kRkTloNaglowka : kRkTloPodsumowania));
            p->setPen(naglowek ? Qt::white : Qt::black);
            PomoceEV::RysujTekstKomorki(*p, r.adjusted(4, 0, -4, 0), tekst, rkWyrownanie());
            break;
        }
        case RKom::TSiatka::Okres:
            p->fillRect(r, velmo::toQColor(kolor(velmo::kKolorBialy)));
            p->setPen(Qt::black);
            // drawText takes the baseline, so the ascent is added to put the top of the text 5
            // pixels below the top of the cell.
            p->drawText(QPoint(r.left() + 5, r.top() + 5 + p->fontMetrics().ascent()), tekst);
            break;
        default:
            p->fillRect(r, velmo::toQColor(kolor(velmo::kKolorBialy)));
            p->setPen(Qt::black);
            pomocnicze::RysujTekstZawiniety(*p, r, tekst);
            break;
        }
        // the grid lines of a plain string grid
        p->setPen(QColor(212, 212, 212));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->drawLine(r.topRight(), r.bottomRight());
        p->restore();
    }
};

} // namespace

namespace RaportKomunikacji {

// Measures widths first, because the wrapped height of a cell depends on its column's final width.
// Wysokosci holds one entry more than there are rows: index 0 is the header and index i is row i -
// 1. Headings are measured in bold, the data in the given font.
TRozmiary ZmierzSiatke(const TSiatka &s, const QFont &font)
{
    QFont pogrubiona = font;
    pogrubiona.setBold(true);
    const QFontMetrics fm(font), fmp(pogrubiona);
    TRozmiary r;
    const int kolumn = int(s.Naglowki.size());
    r.Szerokosci.assign(std::size_t(kolumn), 0);
    for (int k = 0; k < kolumn; ++k) {
        int w = fmp.horizontalAdvance(s.Naglowki[k]);
        for (const QStringList &wiersz : s.Wiersze)
            if (k < wiersz.size())
                w = std::max(w, fm.horizontalAdvance(wiersz[k]));
        // The cap applies after the 10 pixel margin: a text of 120 pixels gives 130, one of 395
        // gives 400, and longer text has to wrap in the height pass.
        r.Szerokosci[std::size_t(k)] = std::min(w + 10, kRkMaksSzerokosc);
    }
    const auto wysokosc = [&](const QStringList &wiersz, const QFontMetrics &m) {
        int h = kRkMinWysokosc;
        for (int k = 0; k < kolumn && k < wiersz.size(); ++k)
            h = std::max(h, pomocnicze::WysokoscTekstu(m, wiersz[k], r.Szerokosci[std::size_t(k)]));
        return h;
    };
    r.Wysokosci.reserve(s.Wiersze.size() + 1);
    r.Wysokosci.push_back(wysokosc(s.Naglowki, fmp));
    for (const QStringList &wiersz : s.Wiersze)
        r.Wysokosci.push_back(wysokosc(wiersz, fm));
    return r;
}

} // namespace RaportKomunikacji

// --- the grids' model and header -----------------------------------------------------------------

int TModelRaportuKomunikacji::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_siatka.Wiersze.size());
}

int TModelRaportuKomunikacji::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_siatka.Naglowki.size());
}

QVariant TModelRaportuKomunikacji::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QStringList &w = m_siatka.Wiersze[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() < w.size() ? w[index.column()] : QString();
    case RodzajRole:
        // Rodzaje runs parallel to Wiersze, so whoever builds a grid must add one entry to both
        // for each row.
        return m_siatka.Rodzaje[std::size_t(index.row())];
    default:
        return {};
    }
}

QVariant TModelRaportuKomunikacji::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_siatka.Naglowki.size())
        return {};
    return m_siatka.Naglowki[section];
}

void TModelRaportuKomunikacji::Ustaw(RaportKomunikacji::TSiatka siatka)
{
    beginResetModel();
    m_siatka = std::move(siatka);
    endResetModel();
}

// Sections can be dragged and resized but do not react to a single click; utworzSiatke binds
// sorting to the double click and takes over the moves.
TNaglowekRaportuKomunikacji::TNaglowekRaportuKomunikacji(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(12);
}

// The text comes from the model by logical index. The headings there are already in displayed
// order, because the grid holds visible columns only and the header's own moves are undone.
void TNaglowekRaportuKomunikacji::paintSection(QPainter *painter, const QRect &rect,
                                               int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, velmo::toQColor(kRkTloKolumn));
    painter->setPen(QColor(150, 0, 50));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(Qt::white);
    painter->setFont(font());
    const QString tekst
            = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    pomocnicze::RysujNaglowek(*painter, rect, tekst);
    painter->restore();
}

// --- the window ----------------------------------------------------------------------------------

TOEV_RaportKomunikacji::TOEV_RaportKomunikacji(QWidget *parent, TRaportKomunikacji::TUslugi uslugi)
    : QWidget(parent, Qt::Window)
    , m_raport([&uslugi] {
        // Runs while m_raport is being initialised: a missing vehicle name service is filled in
        // before the services are moved into the report. The name comes from the vehicle source,
        // then from the event cache, and without a cache it is the serial number itself.
        if (!uslugi.nazwaPojazdu)
            uslugi.nazwaPojazdu = [](std::int32_t sn) {
                if (auto p = velmo::zrodloPojazdow()->PojazdWgSN(sn))
                    return p->Nazwa;
                return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString::number(sn);
            };
        return std::move(uslugi);
    }())
{
    setObjectName(QStringLiteral("TOEV_RaportKomunikacji"));
    setWindowTitle(QStringLiteral("Raport komunikacji"));
    // Closing only hides the window, so OEV_RaportKomunikacji keeps pointing at a live object and
    // the computed report is there at the next showing.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_pasek = new QWidget(this);
    m_pasek->setObjectName(QStringLiteral("pGora"));
    auto *gora = new QHBoxLayout(m_pasek);
    gora->setContentsMargins(5, 3, 5, 2);
    gora->setSpacing(4);
    ePojazd = new QLineEdit(QStringLiteral("Wybierz pojazd"), m_pasek);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setCursor(Qt::PointingHandCursor);
    ePojazd->setMinimumWidth(150);
    ePojazd->installEventFilter(this);
    gora->addWidget(ePojazd);
    gora->addSpacing(6);
    m_okres = new TPolaOkresu(m_pasek, gora);
    eOdD = m_okres->OdD;
    eOdT = m_okres->OdT;
    eDoD = m_okres->DoD;
    eDoT = m_okres->DoT;
    gora->addSpacing(8);
    const auto przycisk
            = [this, gora](const char *nazwa, const QString &tekst, const QString &podpowiedz) {
                  auto *b = new QToolButton(m_pasek);
                  b->setObjectName(QString::fromLatin1(nazwa));
                  b->setText(tekst);
                  b->setToolTip(podpowiedz);
                  b->setAutoRaise(false);
                  gora->addWidget(b);
                  return b;
              };
    bOpcje = przycisk("bOpcje", QStringLiteral("Opcje"), QStringLiteral("Opcje"));
    bKolumny = przycisk("bKolumny", QStringLiteral("Kolumny"),
                        QStringLiteral("Wybierz wyświetlane kolumny"));
    bPDF = przycisk("bPDF", QStringLiteral("PDF"), QStringLiteral("Eksport do PDF"));
    bCSV = przycisk("bCSV", QStringLiteral("CSV"), QStringLiteral("Eksport do Excel (CSV)"));
    gora->addSpacing(8);
    cbSzczegoly = new QCheckBox(QStringLiteral("Szczegóły"), m_pasek);
    cbSzczegoly->setObjectName(QStringLiteral("cbSzczegoly"));
    gora->addWidget(cbSzczegoly);
    gora->addStretch(1);
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), m_pasek);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setDefault(true);
    bWyznacz->setMinimumWidth(90);
    gora->addWidget(bWyznacz);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    MsgGrid = utworzSiatke(QStringLiteral("MsgGrid"), Wiadomosci);
    StateGrid = utworzSiatke(QStringLiteral("StateGrid"), Stany);
    PageControl1->addTab(MsgGrid, QStringLiteral("Wiadomości"));
    PageControl1->addTab(StateGrid, QStringLiteral("Stany"));
    // "Przelicz" stands on the tab row, at the right edge over the free part of it
    cbPrzelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    cbPrzelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    cbPrzelicz->setToolTip(
            QStringLiteral("Wymusza przeliczenie wszystkich metadanych w podanym okresie"));
    cbPrzelicz->raise();

    connect(bWyznacz, &QPushButton::clicked, this, &TOEV_RaportKomunikacji::bWyznaczClick);
    connect(bOpcje, &QToolButton::clicked, this, &TOEV_RaportKomunikacji::bOpcjeClick);
    connect(bKolumny, &QToolButton::clicked, this, &TOEV_RaportKomunikacji::bKolumnyClick);
    connect(bPDF, &QToolButton::clicked, this, [this] { bPDFClick(); });
    connect(bCSV, &QToolButton::clicked, this, [this] { bCSVClick(); });
    connect(cbSzczegoly, &QCheckBox::clicked, this, &TOEV_RaportKomunikacji::cbSzczegolyClick);
    connect(StateGrid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { StateGridDblClick(i.row()); });

    // the period: from Monday of this week 00:00:00 to today 23:59:59
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()), velmo::today() + TPolaOkresu::kKoniecDnia);

    for (const QString &h : RKom::NaglowkiWiadomosci())
        m_kolWiadomosci.DodajKolumne(h, true);
    for (const QString &h : RKom::NaglowkiStanow())
        m_kolStanow.DodajKolumne(h, true);
    m_wybor.NazwaPliku = QString::fromLatin1(kPlikWyboruKolumn);
    m_wybor.Wyczysc();
    // Column 0 of the status table is not offered in the chooser, so a chooser index is the column
    // index minus one: entry 0 there is column 1. The same shift appears in each CzyWidoczna(k -
    // 1), and the two must change together.
    for (std::size_t i = 1; i < RKom::NaglowkiStanow().size(); ++i)
        m_wybor.DodajKolumne(RKom::NaglowkiStanow()[i]);
    m_wybor.Wczytaj();
    m_kolWiadomosci.PlikKolejnosci = QString::fromLatin1(kPlikKolejnosciWiadomosci);
    m_kolStanow.PlikKolejnosci = QString::fromLatin1(kPlikKolejnosciStanow);
    m_kolWiadomosci.WczytajKolejnosc();
    m_kolStanow.WczytajKolejnosc();
    for (int k = 1; k < m_kolStanow.LiczbaKolumn(); ++k)
        m_kolStanow.UstawWidocznosc(k, m_wybor.CzyWidoczna(k - 1));
    m_oknoWyboru = new TOWyborWyswKolumn(this, &m_wybor);
    m_opcje = new TOEV_RapKomunikacji_Opcje(this);
    m_filtr = rkFiltrOpcji(m_opcje->Wyswietlaj());

    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    PokazDialog = [](QDialog &d) {
        return d.exec();
    };
    Dzis = [] {
        return velmo::today();
    };

    resize(1100, 560);
    Robocze::UstawGradientyFormy(this);
    WypelnijWiadomosci();
    WypelnijStany();
}

TOEV_RaportKomunikacji::~TOEV_RaportKomunikacji()
{
    // The global is cleared only when it points here, so destroying another instance leaves it as
    // it is.
    if (OEV_RaportKomunikacji == this)
        OEV_RaportKomunikacji = nullptr;
}

// Creates one table with its own header, model and delegate, all owned by the grid. `t` is
// captured in the header's handlers, so the same sorting and moving code serves both tables.
QTableView *TOEV_RaportKomunikacji::utworzSiatke(const QString &nazwa, Tabela t)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(nazwa);
    auto *naglowek = new TNaglowekRaportuKomunikacji(grid);
    grid->setHorizontalHeader(naglowek);
    grid->setModel(new TModelRaportuKomunikacji(grid));
    grid->setItemDelegate(new TDelegatRaportuKomunikacji(grid));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(kRkMinWysokosc);
    grid->verticalHeader()->setDefaultSectionSize(kRkMinWysokosc);
    grid->setShowGrid(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(true);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    const QFont f = rkCzcionkaSiatki(grid->font());
    grid->setFont(f);
    // The heading font must stay bold: ZmierzSiatke measures the headings in bold at the size of
    // the grid's font.
    QFont pogrubiona = f;
    pogrubiona.setBold(true);
    naglowek->setFont(pogrubiona);
    connect(naglowek, &QHeaderView::sectionDoubleClicked, this, [this, t, naglowek](int logiczna) {
        NaglowekDblClick(t, naglowek->visualIndex(logiczna));
    });
    connect(naglowek, &QHeaderView::sectionMoved, this, [this, t, naglowek](int, int z, int na) {
        // the grid's own move is undone: the layout moves the column and refills the grid
        {
            // Without the blocker, moving the section back would emit sectionMoved again and enter
            // this handler a second time. The inner scope ends the blocking before PrzesunKolumne
            // refills the grid, so the resizing done there is signalled to the view.
            const QSignalBlocker blok(naglowek);
            naglowek->moveSection(na, z);
        }
        PrzesunKolumne(t, z, na);
    });
    return grid;
}

// Takes the grid over into the model and then sizes the view to it. Measuring comes first, since
// the move leaves `siatka` without its rows.
void TOEV_RaportKomunikacji::pokazSiatke(QTableView *grid, RKom::TSiatka siatka)
{
    const RKom::TRozmiary r = RKom::ZmierzSiatke(siatka, grid->font());
    auto *model = static_cast<TModelRaportuKomunikacji *>(grid->model());
    // Filled before the sizes are set: a model reset puts the headers' sections back to their
    // default size, so earlier resizing would be lost, and rows of default height need no resize
    // below.
    model->Ustaw(std::move(siatka));
    QHeaderView *h = grid->horizontalHeader();
    for (std::size_t k = 0; k < r.Szerokosci.size(); ++k)
        h->resizeSection(int(k), r.Szerokosci[k]);
    h->setFixedHeight(r.Wysokosci.front());
    QHeaderView *v = grid->verticalHeader();
    // only the rows that differ from the default height: most rows keep one line
    for (std::size_t i = 1; i < r.Wysokosci.size(); ++i)
        if (r.Wysokosci[i] != kRkMinWysokosc)
            v->resizeSection(int(i - 1), r.Wysokosci[i]);
}

// Builds the message grid from m_raport: `kolumny` maps each displayed position to a real column,
// WierszeWiadomosci picks the rows for m_filtr, and each row takes its cells in that column order.
// With real columns 0, 3, 1 displayed, the second cell of a row is the text of column 3.
void TOEV_RaportKomunikacji::WypelnijWiadomosci()
{
    RKom::TSiatka s;
    const int widocznych = m_kolWiadomosci.LiczbaWidocznych();
    std::vector<int> kolumny;
    for (int n = 0; n < widocznych; ++n) {
        kolumny.push_back(m_kolWiadomosci.KolumnaRzeczywista(n));
        s.Naglowki << m_kolWiadomosci.Kolumny[std::size_t(kolumny.back())].Nazwa;
    }
    const std::vector<std::size_t> wiersze = RKom::WierszeWiadomosci(m_raport.Wiersze, m_filtr);
    s.Wiersze.reserve(std::max<std::size_t>(wiersze.size(), 1));
    for (std::size_t i : wiersze) {
        const TMsgRec &r = m_raport.Wiersze[i];
        QStringList w;
        w.reserve(widocznych);
        for (int k : kolumny)
            w << RKom::TekstKomorkiWiadomosci(r, k);
        s.Wiersze.push_back(std::move(w));
        s.Rodzaje.push_back(RKom::TSiatka::Wiadomosc);
    }
    // Counted before the blank row is added: an empty table shows one row but reports 0 data rows,
    // which keeps that row out of the PDF and CSV.
    s.LiczbaDanych = int(s.Wiersze.size());
    if (s.Wiersze.empty()) {
        s.Wiersze.emplace_back();
        s.Rodzaje.push_back(RKom::TSiatka::Wiadomosc);
    }
    pokazSiatke(MsgGrid, std::move(s));
}

// m_lista is rebuilt at each fill and matches the grid row by row, so a double-clicked row number
// can be looked up in it. Indeks points into Okresy or Podsumowania depending on Okres, and holds
// only until those are sorted or recomputed, hence the refill after each such change.
void TOEV_RaportKomunikacji::WypelnijStany()
{
    m_lista = RKom::ListaStanow(m_raport.Podsumowania, m_raport.Okresy, m_tryb);
    RKom::TSiatka s;
    const int widocznych = m_kolStanow.LiczbaWidocznych();
    std::vector<int> kolumny;
    for (int n = 0; n < widocznych; ++n) {
        kolumny.push_back(m_kolStanow.KolumnaRzeczywista(n));
        s.Naglowki << m_kolStanow.Kolumny[std::size_t(kolumny.back())].Nazwa;
    }
    s.Wiersze.reserve(std::max<std::size_t>(m_lista.size(), 1));
    for (const RKom::TPozycjaStanu &p : m_lista) {
        const TStateRec &r = p.Okres ? m_raport.Okresy[p.Indeks] : m_raport.Podsumowania[p.Indeks];
        QStringList w;
        w.reserve(widocznych);
        for (int k : kolumny)
            w << RKom::TekstKomorkiStanu(r, k);
        s.Wiersze.push_back(std::move(w));
        s.Rodzaje.push_back(p.Okres ? RKom::TSiatka::Okres : r.Rodzaj);
    }
    s.LiczbaDanych = int(s.Wiersze.size());
    if (s.Wiersze.empty()) {
        s.Wiersze.emplace_back();
        s.Rodzaje.push_back(RKom::TSiatka::Okres);
    }
    pokazSiatke(StateGrid, std::move(s));
}

const RKom::TSiatka &TOEV_RaportKomunikacji::SiatkaWiadomosci() const
{
    return static_cast<const TModelRaportuKomunikacji *>(MsgGrid->model())->Siatka();
}

const RKom::TSiatka &TOEV_RaportKomunikacji::SiatkaStanow() const
{
    return static_cast<const TModelRaportuKomunikacji *>(StateGrid->model())->Siatka();
}

// Serves a cell to the exports, where row 0 is the headings and data rows count from 1: row 3
// reads Wiersze[2]. Anything outside the columns or past LiczbaDanych leaves the text empty, so
// the blank row of an empty table is not delivered.
void TOEV_RaportKomunikacji::KomorkaTabeli(Tabela t, int kolumna, int wiersz,
                                           TKomorkaDruku &k) const
{
    const RKom::TSiatka &s = t == Wiadomosci ? SiatkaWiadomosci() : SiatkaStanow();
    k.Tekst.clear();
    if (kolumna < 0 || kolumna >= s.Naglowki.size())
        return;
    if (wiersz == 0) {
        k.Tekst = s.Naglowki[kolumna];
        return;
    }
    if (wiersz < 1 || wiersz > s.LiczbaDanych)
        return;
    const QStringList &w = s.Wiersze[std::size_t(wiersz - 1)];
    if (kolumna < w.size())
        k.Tekst = w[kolumna];
}

// --- vehicles and period -------------------------------------------------------------------------

void TOEV_RaportKomunikacji::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    m_pojazdy = ids;
    ePojazd->setText(m_pojazdy.empty()
                             ? QStringLiteral("Wybierz pojazd")
                             : QStringLiteral("Ilość wybranych: %1").arg(m_pojazdy.size()));
}

void TOEV_RaportKomunikacji::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_okres->UstawOkres(od, doKonca);
}

TDateTime TOEV_RaportKomunikacji::Od() const
{
    return m_okres->Od();
}

TDateTime TOEV_RaportKomunikacji::Do() const
{
    return m_okres->Do();
}

// Looks the serial up in the event cache first and asks the vehicle source only when the cache is
// absent or gives 0. A vehicle found in neither yields 0.
std::int32_t TOEV_RaportKomunikacji::snPojazdu(std::int32_t id) const
{
    std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    if (sn == 0)
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
            sn = p->SN;
    return sn;
}

void TOEV_RaportKomunikacji::ePojazdClick()
{
    // A disabled bWyznacz marks a running request; the choice must stay as it was sent, because
    // PoPobraniu reads m_pojazdy again.
    if (!bWyznacz->isEnabled() || !WybierzPojazdy)
        return;
    const std::vector<std::int32_t> ids = WybierzPojazdy(m_pojazdy);
    if (!ids.empty())
        UstawPojazdy(ids);
}

bool TOEV_RaportKomunikacji::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- the run -------------------------------------------------------------------------------------

void TOEV_RaportKomunikacji::wlaczKontrolki(bool on)
{
    // cbSzczegoly is not in this list: it only rearranges rows already computed, so it stays
    // usable during a download.
    for (QWidget *w : std::initializer_list<QWidget *>{bWyznacz, ePojazd, eOdD, eOdT, eDoD, eDoT,
                                                       cbPrzelicz, bOpcje, bKolumny, bPDF, bCSV})
        w->setEnabled(on);
}

// Checks the period and the vehicles, then queues the download; PoPobraniu draws the result when
// the callback comes. A rejected input ends with a message before anything is requested, and the
// shown report stays.
void TOEV_RaportKomunikacji::bWyznaczClick()
{
    if (!bWyznacz->isEnabled())
        return; // the callback of the last request has not come yet
    const TDateTime dzis = std::floor(Dzis ? Dzis() : velmo::today());
    // An end date in the future is drawn back to today before the range is checked, so a future
    // start fails too: with today 100, a period 102 to 105 becomes 102 to 100 and is rejected.
    if (std::floor(Do()) > dzis)
        eDoD->UstawDate(dzis); // the time field keeps its value
    const TDateTime s = Od(), e = Do();
    if (std::floor(e) < std::floor(s)) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Niepoprawny zakres dat"),
                               QStringLiteral("Uwaga"));
        return;
    }
    if (m_pojazdy.empty()) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie wybrano pojazdu"),
                               QStringLiteral("Uwaga"));
        return;
    }
    EV_RaportOgolny::TZadanie z;
    for (std::int32_t id : m_pojazdy) {
        if (!z.Pojazdy.isEmpty())
            z.Pojazdy += ',';
        z.Pojazdy += QByteArray::number(snPojazdu(id));
    }
    // The requested days start two before the first day of the period, while PoczatekOkresu keeps
    // the exact start: for day 45000 DzienOd is 44998.
    z.DzienOd = std::int32_t(std::floor(s)) - 2;
    z.DzienDo = std::int32_t(std::floor(e));
    z.PoczatekOkresu = s;
    z.KoniecOkresu = e;
    z.Tryb = 0;
    z.Przelicz = cbPrzelicz->isChecked();
    z.Opis = QStringLiteral("Komunikacja");
    z.Kolejka = 1;
    cbPrzelicz->setChecked(false);
    // Must precede ZlecPobranie: should the callback run inside that call, its
    // wlaczKontrolki(true) has to come last.
    wlaczKontrolki(false);
    // QPointer turns null when the window is destroyed, so a callback that arrives after that does
    // nothing.
    QPointer<TOEV_RaportKomunikacji> self(this);
    if (EV_RaportOgolny::ZlecPobranie(z, this, [self, s, e] {
            if (self)
                self->PoPobraniu(s, e);
        }))
        ++m_liczbaZadan;
}

// Works with the period captured at the click, not with what the fields hold now, and looks the
// serials up again from m_pojazdy. Both tables are refilled right after the computation, because
// the indexes in m_lista still refer to the rows of the previous report.
void TOEV_RaportKomunikacji::PoPobraniu(TDateTime s, TDateTime e)
{
    Robocze::KursorCzekaj();
    std::vector<std::int32_t> sns;
    sns.reserve(m_pojazdy.size());
    for (std::int32_t id : m_pojazdy)
        sns.push_back(snPojazdu(id));
    m_od = s;
    m_do = e;
    m_raport.Wyznacz(sns, s, e);
    WypelnijWiadomosci();
    WypelnijStany();
    Robocze::KursorDomyslny();
    wlaczKontrolki(true);
    m_zakonczono = true;
}

// --- display rules -------------------------------------------------------------------------------

void TOEV_RaportKomunikacji::kolumnySzczegolow(bool pokaz)
{
    // A detail column shows only if details are on and the chooser has it checked: with details on
    // and just "Licznik" (column 4) unchecked, columns 2, 3 and 5 appear.
    for (int k = kRkPierwszaSzczegolow; k <= kRkOstatniaSzczegolow; ++k)
        m_kolStanow.UstawWidocznosc(k, pokaz && m_wybor.CzyWidoczna(k - 1));
}

void TOEV_RaportKomunikacji::cbSzczegolyClick()
{
    // ListaStanow gets mode 1 with details and 0 without. A double click on a summary sets mode 2
    // instead, so using this checkbox also ends that mode.
    m_tryb = cbSzczegoly->isChecked() ? 1 : 0;
    kolumnySzczegolow(cbSzczegoly->isChecked());
    WypelnijStany();
}

void TOEV_RaportKomunikacji::StateGridDblClick(int wiersz)
{
    // Only a summary can be toggled. The blank row of an empty table falls out through the size
    // check, as m_lista has no entry for it.
    if (wiersz < 0 || std::size_t(wiersz) >= m_lista.size() || m_lista[std::size_t(wiersz)].Okres)
        return;
    m_tryb = 2;
    // The detail columns are switched on when the toggle returns true; a false result leaves them
    // as they are, and the grid is refilled in both cases.
    if (RKom::PrzelaczRozwiniecie(m_raport.Podsumowania, m_lista[std::size_t(wiersz)].Indeks))
        kolumnySzczegolow(true);
    WypelnijStany();
}

// Sorts the stored rows by the real column behind the displayed position, then flips that column's
// flag so the next double click sorts the other way. When the sort reports false, the flag and the
// grid stay as they are.
void TOEV_RaportKomunikacji::NaglowekDblClick(Tabela t, int pozycja)
{
    TReportColumns &kol = t == Wiadomosci ? m_kolWiadomosci : m_kolStanow;
    const int real = kol.KolumnaRzeczywista(pozycja);
    if (real < 0)
        return;
    const bool kierunek = kol.KierunekSortowania(real);
    // messages: the first sort descending; statuses: the first ascending (the flag starts set)
    const bool posortowano = t == Wiadomosci
                                     ? RKom::SortujWiadomosci(m_raport.Wiersze, real, kierunek)
                                     : RKom::SortujStany(m_raport.Podsumowania, real, kierunek);
    if (!posortowano)
        return;
    kol.UstawKierunekSortowania(real, !kierunek);
    if (t == Wiadomosci)
        WypelnijWiadomosci();
    else
        WypelnijStany();
}

// `z` and `na` are displayed positions, as the header reports them. The new order is saved at once
// and the grid is refilled from it; when the layout refuses the move nothing more is needed, since
// the header has already been put back.
void TOEV_RaportKomunikacji::PrzesunKolumne(Tabela t, int z, int na)
{
    TReportColumns &kol = t == Wiadomosci ? m_kolWiadomosci : m_kolStanow;
    if (!kol.PrzesunKolumne(z, na))
        return;
    kol.ZapiszKolejnosc();
    if (t == Wiadomosci)
        WypelnijWiadomosci();
    else
        WypelnijStany();
}

void TOEV_RaportKomunikacji::bKolumnyClick()
{
    // The dialog's result is not looked at: the visibility is read from m_wybor, the object the
    // dialog was given, in either case.
    PokazDialog(*m_oknoWyboru);
    for (int k = 1; k < m_kolStanow.LiczbaKolumn(); ++k)
        m_kolStanow.UstawWidocznosc(k, m_wybor.CzyWidoczna(k - 1));
    WypelnijStany();
}

void TOEV_RaportKomunikacji::bOpcjeClick()
{
    if (PokazDialog(*m_opcje) != QDialog::Accepted)
        return;
    m_filtr = rkFiltrOpcji(m_opcje->Wyswietlaj());
    WypelnijWiadomosci();
}

// --- exports -------------------------------------------------------------------------------------

WynikEksportu TOEV_RaportKomunikacji::eksportPDF(Tabela t)
{
    static const QString kBlad = QStringLiteral(
            "Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest używany przez inną "
            "aplikację");
    static const QString kTytulBledu = QStringLiteral("Błąd zapisu pliku");
    const RKom::TSiatka &s = t == Wiadomosci ? SiatkaWiadomosci() : SiatkaStanow();
    TODrukPDF pdf;
    pdf.LiczbaKolumn = std::int32_t(s.Naglowki.size());
    // Row 0 is the headings, so the last row's number equals the count of data rows: 5 messages
    // are rows 1 to 5.
    pdf.OstatniWiersz = s.LiczbaDanych;
    pdf.Komorka = [this, t](int k, int w, TKomorkaDruku &c) {
        KomorkaTabeli(t, k, w, c);
    };
    const QString plik = pdf.NazwaPlikuPDF();
    if (plik.isEmpty())
        return WynikEksportu::Anulowany;
    if (!pdf.OtworzPlik(plik)) {
        velmo::ui().showMessage(kBlad, kTytulBledu);
        return WynikEksportu::Blad;
    }
    const QStringList linie = {
            QStringLiteral("Raport komunikacji: ")
                    + (t == Wiadomosci ? QStringLiteral("wiadomości") : QStringLiteral("statusy")),
            QStringLiteral("Okres: ") + QString::fromLatin1(Robocze::DataTekst(Od()))
                    + QStringLiteral(" - ") + QString::fromLatin1(Robocze::DataTekst(Do()))};
    velmo::ui().setBusyCursor(true);
    const bool tytulowa = pdf.UstawStroneWgUstawien();
    // -1 and false reach the table call when a title page was printed; otherwise NaglowekStrony
    // takes the same lines and returns the y from which the table goes on.
    int y = -1;
    bool numerowana = false;
    if (tytulowa) {
        pdf.StronaTytulowa(linie);
    } else {
        y = pdf.NaglowekStrony(linie);
        numerowana = true;
    }
    if (t == Wiadomosci)
        pdf.DrukujTabeleZawijana(y, numerowana, kRkZawijaniePDF);
    else
        pdf.DrukujTabele(y, numerowana);
    const bool ok = pdf.ZapiszIZamknij();
    velmo::ui().setBusyCursor(false);
    if (!ok) {
        velmo::ui().showMessage(kBlad, kTytulBledu);
        return WynikEksportu::Blad;
    }
    pdf.OtworzWynik(plik);
    return WynikEksportu::Zapisany;
}

WynikEksportu TOEV_RaportKomunikacji::bPDFClick()
{
    // Tab 0 is the message table because the constructor adds it first; changing the tab order
    // would export the wrong one, here and in bCSVClick.
    return eksportPDF(PageControl1->currentIndex() == 0 ? Wiadomosci : Stany);
}

// With the column count, the last row and Komorka set, the CSV export reads its cells through
// KomorkaTabeli just as the PDF does, so both follow the displayed columns, filter and sorting.
WynikEksportu TOEV_RaportKomunikacji::bCSVClick()
{
    const Tabela t = PageControl1->currentIndex() == 0 ? Wiadomosci : Stany;
    const RKom::TSiatka &s = t == Wiadomosci ? SiatkaWiadomosci() : SiatkaStanow();
    TODrukPDF pdf;
    pdf.LiczbaKolumn = std::int32_t(s.Naglowki.size());
    pdf.OstatniWiersz = s.LiczbaDanych;
    pdf.Komorka = [this, t](int k, int w, TKomorkaDruku &c) {
        KomorkaTabeli(t, k, w, c);
    };
    return pdf.EksportujCSVDoPliku();
}

// --- showing and layout --------------------------------------------------------------------------

void TOEV_RaportKomunikacji::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window;
    // registration, placement and the refill belong to shows made by the program.
    if (event->spontaneous())
        return;
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    velmo::placeUnderMainWindow(this);
    // Showing the window again drops a mode 2 left by a double click and returns to what the
    // checkbox says.
    m_tryb = cbSzczegoly->isChecked() ? 1 : 0;
    kolumnySzczegolow(cbSzczegoly->isChecked());
    WypelnijWiadomosci();
    WypelnijStany();
}

void TOEV_RaportKomunikacji::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The counterpart of showEvent: minimising keeps the entry on the window bar, hiding by the
    // program removes it.
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

void TOEV_RaportKomunikacji::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    m_pasek->setGeometry(0, 0, w, 30);
    PageControl1->setGeometry(0, 30, w - 5, h - 30);
    const QSize c = cbPrzelicz->sizeHint();
    // With a window 1100 wide and a box 80 wide, x is 1100 - 80 - 10 = 1010: the box ends at 1090,
    // 5 pixels short of the tab widget's edge at 1095. It overlaps that widget, so it has to be
    // raised to stay visible and clickable.
    cbPrzelicz->setGeometry(w - c.width() - 5 - 5, 30 + 2, c.width(), c.height());
    cbPrzelicz->raise();
}

namespace velmo {

// Creates the window on first use and returns the same one afterwards; `owner` counts only at
// creation. If the window is destroyed, its destructor clears the global and the next call makes a
// new one.
TOEV_RaportKomunikacji *communicationReportWindow(QWidget *owner)
{
    if (!OEV_RaportKomunikacji)
        OEV_RaportKomunikacji = new TOEV_RaportKomunikacji(owner);
    return OEV_RaportKomunikacji;
}

void registerCommunicationReportWindow()
{
    registerCommandWindow(
            QStringLiteral("TOEV_RaportKomunikacji"),
            [](QWidget *owner) -> QWidget * { return communicationReportWindow(owner); });
}

} // namespace velmo
