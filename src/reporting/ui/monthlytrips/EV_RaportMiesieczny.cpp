/*
 * Runs a report for chosen vehicles over a span of days and shows it in two tabs, a day grid and a
 * summary, each of which can be exported to CSV or PDF. calcBtnClick checks the dates and orders
 * the download; when that ends, ComputeReport fills m_obl through Licz and hands it to m_widok.
 * Grids, delegates and exports all take their cells from m_widok, so an export follows what the
 * grid shows. m_zajety is set from the order until the computation ends and turns away the
 * commands that would interfere.
 */
#include "reporting/ui/monthlytrips/EV_RaportMiesieczny.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/ui/PasekPostepu.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/ui/monthlytrips/EV_RapMies_Opcje.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

// The window's single instance: set when the window command first creates it, cleared by the
// destructor.
TOEV_RaportMiesieczny *OEV_RaportMiesieczny = nullptr;

// named, not anonymous: the unity build joins this file with other windows
namespace rm_okno {

using TKomorka = std::function<void(int kolumna, int wiersz, TKomorkaDruku &k)>;

// A TColor keeps red in its lowest byte and blue in the third, the reverse of the usual RRGGBB
// order: 0x0000FF becomes red and 0xFF0000 blue.
QColor kolor(velmo::TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The grid's size and its texts (for what reads the model); the delegate draws every cell.
class TModelSiatki : public QAbstractTableModel
{
public:
    TModelSiatki(TKomorka komorka, QObject *rodzic)
        : QAbstractTableModel(rodzic)
        , m_komorka(std::move(komorka))
    {}
    // Sets a new size through a full model reset. The reset also makes TSiatkaZKolumnaStala hide
    // its extra columns again, and ulozSiatki sets the column widths after it.
    void Ustaw(int kolumny, int wiersze)
    {
        beginResetModel();
        m_kolumny = kolumny;
        m_wiersze = wiersze;
        endResetModel();
    }
    // Tells the views that the contents changed while the size stayed, as after sorting; unlike a
    // reset it leaves column widths and the scroll position alone.
    void Odswiez()
    {
        // An empty grid has no last cell, and index(-1, -1) would not be a valid end of the range.
        if (m_kolumny > 0 && m_wiersze > 0)
            Q_EMIT dataChanged(index(0, 0), index(m_wiersze - 1, m_kolumny - 1));
    }
    int rowCount(const QModelIndex &p = QModelIndex()) const override
    {
        // A table has no child rows, so a valid parent answers 0, as Qt expects of flat models.
        return p.isValid() ? 0 : m_wiersze;
    }
    int columnCount(const QModelIndex &p = QModelIndex()) const override
    {
        return p.isValid() ? 0 : m_kolumny;
    }
    QVariant data(const QModelIndex &i, int rola) const override
    {
        // Colours and fonts are not offered as roles, because TRysowanie takes them straight from
        // the same cell function.
        if (rola != Qt::DisplayRole || !i.isValid())
            return {};
        TKomorkaDruku k;
        m_komorka(i.column(), i.row(), k);
        return k.Tekst;
    }

private:
    TKomorka m_komorka;
    int m_kolumny = 0, m_wiersze = 0;
};

// Draws a cell from the cell function: its background, the header rows bold and centred 5 pixels
// below the top, the others 5 pixels from the left and top; the sorted column's header cell with
// the white triangle of its direction.
class TRysowanie : public QStyledItemDelegate
{
public:
    // The position and direction of the sort mark come as functions asked at each painting, so a
    // changed sort order needs a repaint and no new delegate.
    TRysowanie(TKomorka komorka, int wierszeNaglowka, std::function<int()> wierszZnaku,
               std::function<int()> kolumnaZnaku, std::function<bool()> rosnaco, QObject *rodzic)
        : QStyledItemDelegate(rodzic)
        , m_komorka(std::move(komorka))
        , m_naglowki(wierszeNaglowka)
        , m_wierszZnaku(std::move(wierszZnaku))
        , m_kolumnaZnaku(std::move(kolumnaZnaku))
        , m_rosnaco(std::move(rosnaco))
    {}

    void paint(QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        TKomorkaDruku k;
        m_komorka(i.column(), i.row(), k);
        const QRect r = o.rect;
        // The view uses one painter for many cells, so the clip, font, pen and brush set here are
        // undone by the restore at the end.
        g->save();
        g->fillRect(r, kolor(k.Tlo));
        // Keeps long texts and the triangle from running into the neighbouring cells.
        g->setClipRect(r);
        QFont f = o.font;
        // The size is in pixels, the same unit in which ulozSiatki measures the header texts to
        // find the column widths.
        f.setPixelSize(k.Rozmiar);
        const bool naglowek = i.row() < m_naglowki;
        f.setBold(naglowek);
        g->setFont(f);
        g->setPen(kolor(k.Kolor));
        if (naglowek)
            g->drawText(r.adjusted(0, 5, 0, 0), int(Qt::AlignHCenter | Qt::AlignTop), k.Tekst);
        else
            g->drawText(r.adjusted(5, 5, 0, 0), int(Qt::AlignLeft | Qt::AlignTop), k.Tekst);
        // Both the row and the column have to match, so with two header rows the mark stands in
        // one of them only.
        if (i.row() == m_wierszZnaku() && i.column() == m_kolumnaZnaku()) {
            const int x = r.left(), y = r.top();
            QPolygon t;
            // Offsets are from the cell's top left corner. Ascending order draws the flat side at
            // y + 8 and the tip at y + 16, pointing down; descending order puts the tip at y + 8,
            // pointing up.
            if (m_rosnaco())
                t << QPoint(x + 3, y + 8) << QPoint(x + 11, y + 8) << QPoint(x + 7, y + 16);
            else
                t << QPoint(x + 7, y + 8) << QPoint(x + 11, y + 16) << QPoint(x + 3, y + 16);
            g->setRenderHint(QPainter::Antialiasing);
            g->setPen(Qt::white);
            g->setBrush(Qt::white);
            g->drawPolygon(t);
        }
        g->restore();
    }

private:
    TKomorka m_komorka;
    int m_naglowki;
    std::function<int()> m_wierszZnaku, m_kolumnaZnaku;
    std::function<bool()> m_rosnaco;
};

// Common look of the report grids. Qt's own headers are hidden because the captions are the first
// rows of the model. The day grid and its fixed column both pass through here, which gives them
// the same row height of 24; with different heights their rows would not line up.
void ustawSiatke(QTableView *t)
{
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(24);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setDefaultSectionSize(100);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setShowGrid(true);
}

// The day grid with its first column fixed: a second view over the same model shows only that
// column above the left edge and scrolls with the grid vertically, not horizontally.
class TSiatkaZKolumnaStala : public QTableView
{
public:
    explicit TSiatkaZKolumnaStala(QWidget *rodzic)
        : QTableView(rodzic)
        , m_stala(new QTableView(this))
    {
        ustawSiatke(m_stala);
        m_stala->setObjectName(QStringLiteral("KolumnaStala"));
        m_stala->setFocusPolicy(Qt::NoFocus);
        m_stala->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_stala->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_stala->setFrameShape(QFrame::NoFrame);
        // The fixed column is a child lying over the grid, so the grid's viewport has to be below
        // it or it would cover the column.
        viewport()->stackUnder(m_stala);
        // by pixels: a whole column would otherwise scroll in under the fixed one
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The two vertical scroll bars drive each other, so scrolling over either view moves both.
        // This does not loop, because setValue with the value already set emits no signal.
        connect(m_stala->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_stala->verticalScrollBar(),
                &QAbstractSlider::setValue);
        // The grid's column 0 still exists under the fixed one, so both must have the same width;
        // otherwise part of it would show beside the fixed column or column 1 would be covered.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int w) {
            if (c == 0) {
                m_stala->setColumnWidth(0, w);
                ulozStala();
            }
        });
        // The fixed column takes the clicks made on it, so its double clicks are passed on as the
        // grid's own. Both views share one model, so the index means the same cell.
        connect(m_stala, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex &i) { Q_EMIT doubleClicked(i); });
    }

    void setModel(QAbstractItemModel *m) override
    {
        QTableView::setModel(m);
        m_stala->setModel(m);
        // Connected after both views have taken the model, so on a reset their own slots run first
        // and ukryjKolumny then works on headers that already know the new columns.
        connect(m, &QAbstractItemModel::modelReset, this, &TSiatkaZKolumnaStala::ukryjKolumny);
        ukryjKolumny();
    }
    // QTableView's setItemDelegate is not virtual, so this has to be called through the
    // TSiatkaZKolumnaStala type; through a QTableView pointer the fixed column would keep its old
    // delegate.
    void setItemDelegate(QAbstractItemDelegate *d)
    {
        QTableView::setItemDelegate(d);
        m_stala->setItemDelegate(d);
    }
    QTableView *Stala() const { return m_stala; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QTableView::resizeEvent(e);
        ulozStala();
    }

private:
    void ukryjKolumny()
    {
        // Columns added by a reset start out visible, so everything but column 0 is hidden again
        // each time.
        for (int c = 0; c < model()->columnCount(); ++c)
            m_stala->setColumnHidden(c, c != 0);
        m_stala->setColumnWidth(0, columnWidth(0));
        ulozStala();
    }
    void ulozStala()
    {
        const int f = frameWidth();
        // Placed inside the frame and as high as the viewport, so that it ends above the
        // horizontal scroll bar and shows the same rows as the grid.
        m_stala->setGeometry(f, f, columnWidth(0), viewport()->height());
        m_stala->setVisible(model() && model()->columnCount() > 0);
    }

    QTableView *m_stala;
};

QTableView *siatka(QWidget *rodzic, const char *nazwa)
{
    auto *t = new QTableView(rodzic);
    t->setObjectName(QString::fromLatin1(nazwa));
    ustawSiatke(t);
    return t;
}

QPushButton *przycisk(QWidget *rodzic, QBoxLayout *uklad, const char *nazwa, const char *tekst,
                      const char *podpowiedz)
{
    auto *b = new QPushButton(QString::fromUtf8(tekst), rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setToolTip(QString::fromUtf8(podpowiedz));
    uklad->addWidget(b);
    return b;
}

// The cast is unchecked, so this is only for m_raport and m_suma, which the constructor gives a
// TModelSiatki.
TModelSiatki *model(QTableView *t)
{
    return static_cast<TModelSiatki *>(t->model());
}

} // namespace rm_okno

// Builds the controls, then the two grids, then the default functions, and last the period and the
// options. The order matters at the end: setting the period lays out the grids, which needs their
// models in place.
TOEV_RaportMiesieczny::TOEV_RaportMiesieczny(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::Tool)
{
    setObjectName(QStringLiteral("OEV_RaportMiesieczny"));
    setWindowTitle(QStringLiteral("P"));
    resize(1100, 560);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(5, 4, 5, 5);
    root->setSpacing(4);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);

    m_pojazd = new QLineEdit(QStringLiteral("Wybierz pojazdy"), this);
    m_pojazd->setObjectName(QStringLiteral("vehicleTbx"));
    // The edit works as a button: it cannot be typed in, and eventFilter turns a mouse release on
    // it into vehicleTbxClick.
    m_pojazd->setReadOnly(true);
    m_pojazd->setCursor(Qt::PointingHandCursor);
    m_pojazd->setFixedWidth(170);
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
    gora->addSpacing(10);
    m_opcjeBtn = rm_okno::przycisk(this, gora, "OptionsBtn", "Opcje", "Opcje");
    m_pdf = rm_okno::przycisk(this, gora, "exportPDFBtn", "PDF", "Eksport do PDF");
    m_csv = rm_okno::przycisk(this, gora, "exportCSVBtn", "CSV", "Eksport do Excel (CSV)");
    gora->addStretch(1);
    connect(m_opcjeBtn, &QPushButton::clicked, this, &TOEV_RaportMiesieczny::OptionsBtnClick);
    connect(m_pdf, &QPushButton::clicked, this, [this] { exportPDFBtnClick(); });
    connect(m_csv, &QPushButton::clicked, this, [this] { exportCSVBtnClick(); });

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("RaportPcl"));
    root->addWidget(m_strony, 1);
    // "Przelicz" and "Wyznacz" stand at the right end of the tab row
    auto *rog = new QWidget(m_strony);
    auto *rogUklad = new QHBoxLayout(rog);
    rogUklad->setContentsMargins(0, 0, 0, 2);
    rogUklad->setSpacing(5);
    m_przelicz = new QCheckBox(QStringLiteral("Przelicz"), rog);
    m_przelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    m_przelicz->setToolTip(QStringLiteral("Wymusza przeliczenie metadanych na serwerze"));
    rogUklad->addWidget(m_przelicz);
    m_calc = new QPushButton(QStringLiteral("Wyznacz"), rog);
    m_calc->setObjectName(QStringLiteral("calcBtn"));
    {
        QFont f = m_calc->font();
        f.setBold(true);
        m_calc->setFont(f);
    }
    rogUklad->addWidget(m_calc);
    m_strony->setCornerWidget(rog, Qt::TopRightCorner);
    connect(m_calc, &QPushButton::clicked, this, &TOEV_RaportMiesieczny::calcBtnClick);

    using EV_RaportMiesieczny::TWidokRaportu;
    // Each of these two functions serves both the model and the delegate of its grid, so the texts
    // read from the model are the ones painted.
    const rm_okno::TKomorka raport = [this](int c, int r, TKomorkaDruku &k) {
        m_widok.RaportCell(c, r, k);
    };
    const rm_okno::TKomorka suma = [this](int c, int r, TKomorkaDruku &k) {
        m_widok.SummaryCell(c, r, k);
    };
    auto *dni = new rm_okno::TSiatkaZKolumnaStala(m_strony);
    dni->setObjectName(QStringLiteral("RaportGrid"));
    rm_okno::ustawSiatke(dni);
    m_raport = dni;
    dni->setModel(new rm_okno::TModelSiatki(raport, m_raport));
    // The day grid has two header rows, 0 and 1, and carries the sort mark in the second.
    dni->setItemDelegate(new rm_okno::TRysowanie(
            raport, 2, [] { return 1; }, [this] { return m_widok.KolumnaRaportu(); },
            [this] { return m_widok.RosnacoRaportu(); }, m_raport));
    connect(m_raport, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { RaportGridDblClick(i.column(), i.row()); });
    m_strony->addTab(m_raport, QStringLiteral("Raport"));
    m_suma = rm_okno::siatka(m_strony, "SummaryGrid");
    m_suma->setModel(new rm_okno::TModelSiatki(suma, m_suma));
    // The summary has a single header row, so its sort mark is in row 0.
    m_suma->setItemDelegate(new rm_okno::TRysowanie(
            suma, 1, [] { return 0; }, [this] { return m_widok.KolumnaSumy(); },
            [this] { return m_widok.RosnacoSumy(); }, m_suma));
    connect(m_suma, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { SummaryGridDblClick(i.column(), i.row()); });
    m_strony->addTab(m_suma, QStringLiteral("Podsumowanie"));

    // The functions from here to Licz are members that can be replaced; the ones set here use the
    // program's clock, picker, dialog, cache and reader.
    Teraz = [] {
        return velmo::now();
    };
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        // Without the picker window the answer is an empty list, which vehicleTbxClick takes as no
        // selection.
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    PokazOpcje = [](TOEV_RaportMies_Opcje &d) {
        return d.exec();
    };
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    SNPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    Licz = [this](EV_RaportMiesieczny::TObliczenie &obl, const std::vector<TVehicleRec> &pojazdy,
                  const EV_RaportMiesieczny::TUstawienia &u) {
        TOEV_Odczyt czytnik;
        // The index is read once and shared by the preparation of the tasks and the computation of
        // all vehicles.
        const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(czytnik.folder());
        // mode 4's activities are asked for here, on the GUI thread, before the vehicles run
        const std::vector<EV_RaportMiesieczny::TZadanie> zadania
                = EV_RaportMiesieczny::PrzygotujZadania(pojazdy, indeks, u, OCacheDanychB);
        // the vehicles counted on the progress bar, window messages run between them; the
        // controls stay disabled
        TOPasekPostepu *pasek = OPasekPostepu;
        // The bar is optional and is left alone when there are no vehicles, since front() needs at
        // least one.
        if (pasek && !pojazdy.empty())
            pasek->Pokaz(QStringLiteral("Przetwarzanie pojazdu"), int(pojazdy.size()),
                         pojazdy.front().Name);
        int poprzednie = 0;
        // The function passed here gets the number of vehicles finished so far. The bar moves by
        // the difference from the last report, so 2 followed by 5 gives a step of 3.
        obl.ObliczFlote(indeks, zadania, u, Watki, [pasek, &pojazdy, &poprzednie](int gotowe) {
            if (pasek && !pojazdy.empty()) {
                if (gotowe > poprzednie)
                    pasek->Krok(gotowe - poprzednie);
                // The finished count is also the index of the next vehicle: with 10 vehicles, a
                // count of 3 shows the name at index 3, the fourth, and a count of 10 leaves the
                // label as it is.
                if (gotowe >= 0 && std::size_t(gotowe) < pojazdy.size())
                    pasek->Label2->setText(pojazdy[std::size_t(gotowe)].Name);
            }
            // The highest count is kept, so a late report of a lower number cannot make the bar
            // count the same vehicles twice.
            poprzednie = std::max(poprzednie, gotowe);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        if (pasek && !pojazdy.empty())
            pasek->Ukryj();
    };

    // FormCreate: the default period, the settings folder and the options dialog
    UstawOkresDomyslny(velmo::now());
    Robocze::UstawGradientyFormy(this);
    m_folder = Robocze::KatalogProgramu() + QStringLiteral("raporty/jazdy_prywatne");
    QDir().mkpath(m_folder);
    m_opcje = new TOEV_RaportMies_Opcje(this);
    // The folder goes in before Load, which reads the file in it or creates that file with the
    // defaults.
    m_opcje->SetFolder(m_folder);
    m_opcje->Load();
    // The report uses its own copy of the mode, which afterwards changes only when the options are
    // accepted.
    m_tryb = m_opcje->Mode();
    ulozSiatki();
}

TOEV_RaportMiesieczny::~TOEV_RaportMiesieczny()
{
    if (OEV_RaportMiesieczny == this)
        OEV_RaportMiesieczny = nullptr;
}

// --- the vehicles and the period ---------------------------------------------------------------

void TOEV_RaportMiesieczny::UstawOkresDomyslny(TDateTime dzis)
{
    const EV_RaportMiesieczny::TOkresRaportu o = EV_RaportMiesieczny::DomyslnyOkres(dzis);
    UstawOkres(o.Od, o.Do);
}

void TOEV_RaportMiesieczny::UstawOkres(TDateTime od, TDateTime do_)
{
    // The whole part of the date is the day and the fraction the time, so floor drops the time:
    // 45000.75 becomes 45000.
    m_od->UstawDate(std::floor(od));
    m_do->UstawDate(std::floor(do_));
    // After a computation the grids belong to its result, so changing the dates no longer rebuilds
    // them.
    if (!m_obliczono)
        ulozSiatki();
}

TDateTime TOEV_RaportMiesieczny::Od() const
{
    return std::floor(m_od->PobierzDate());
}

TDateTime TOEV_RaportMiesieczny::Do() const
{
    return std::floor(m_do->PobierzDate());
}

// Replaces the whole selection, in the order given. Serial numbers and names are looked up once
// here and reused by the download order and the progress bar; without a lookup function they are 0
// and empty.
void TOEV_RaportMiesieczny::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    m_pojazdy.clear();
    for (std::int32_t id : ids) {
        TVehicleRec p;
        p.Id = id;
        p.SN = SNPojazdu ? SNPojazdu(id) : 0;
        p.Name = NazwaPojazdu ? NazwaPojazdu(id) : QString();
        m_pojazdy.push_back(std::move(p));
    }
    m_pojazd->setText(QStringLiteral("Ilość wybranych: ") + QString::number(m_pojazdy.size()));
    // Puts the cursor at the start, so a text wider than the edit shows its beginning.
    m_pojazd->setCursorPosition(0);
}

void TOEV_RaportMiesieczny::vehicleTbxClick()
{
    if (m_zajety || !WybierzPojazdy)
        return;
    // The present ids go to the picker so that it can open with them chosen; an empty answer
    // leaves the selection as it was.
    std::vector<std::int32_t> obecne;
    for (const TVehicleRec &p : m_pojazdy)
        obecne.push_back(p.Id);
    const std::vector<std::int32_t> ids = WybierzPojazdy(obecne);
    if (ids.empty())
        return; // no confirmed selection
    UstawPojazdy(ids);
}

// --- the computation ---------------------------------------------------------------------------

void TOEV_RaportMiesieczny::ustawKontrolki(bool wlaczone)
{
    // The options and export buttons are not in this list; their handlers test m_zajety
    // themselves.
    for (QWidget *w : std::initializer_list<QWidget *>{m_pojazd, m_od, m_do, m_calc, m_przelicz})
        w->setEnabled(wlaczone);
}

// First half of a computation: fixes the period, locks the window and orders the data. The second
// half, ComputeReport, runs when the order reports back.
void TOEV_RaportMiesieczny::calcBtnClick()
{
    if (m_zajety)
        return;
    const TDateTime teraz = Teraz ? Teraz() : velmo::now();
    // Do() is the start of its day, so today passes and only a later day is pulled back: at
    // 45000.6 an end of 45000 stays, while 45001 becomes 45000.
    if (Do() > teraz)
        m_do->UstawDate(std::floor(teraz));
    // Tested after the end was pulled back, so a period lying wholly in the future is caught too:
    // from 45005 to 45008 on day 45000 ends at 45000, before its start.
    if (Do() < Od()) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Niepoprawny zakres dat"),
                               QStringLiteral("Uwaga"));
        return;
    }
    // Set before the order is placed, so a second click cannot start another one while the data is
    // on its way.
    m_zajety = true;
    ustawKontrolki(false);
    QByteArray sns;
    // Joins the serial numbers with commas and none at the ends, for example "101,205"; no
    // vehicles give an empty text.
    for (const TVehicleRec &p : m_pojazdy)
        sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(p.SN);
    EV_RaportOgolny::TZadanie z;
    z.Pojazdy = sns;
    // the period as it is: the computation needs no day before the first
    z.DzienOd = std::int32_t(velmo::dayNumber(Od()));
    z.DzienDo = std::int32_t(velmo::dayNumber(Do()));
    z.Tryb = 0;
    z.Przelicz = m_przelicz->isChecked();
    z.Opis = QStringLiteral("Jazdy prywatne");
    z.Kolejka = 1;
    // The forced recount holds for one order only; the box is cleared after its state has been
    // copied into the task.
    m_przelicz->setChecked(false);
    // The window may be destroyed before the download ends, so the callback goes through a
    // QPointer, which is null by then, and not through a bare this.
    QPointer<TOEV_RaportMiesieczny> self(this);
    EV_RaportOgolny::ZlecPobranie(z, this, [self] {
        if (self)
            self->ComputeReport();
    });
}

void TOEV_RaportMiesieczny::ComputeReport()
{
    Robocze::KursorCzekaj();
    // calcBtnClick has already done this on the usual path; it is repeated so that a direct call
    // of ComputeReport is guarded as well.
    m_zajety = true;
    ustawKontrolki(false);
    // whatever the computation came to: the cursor and the controls back
    struct Sprzatanie
    {
        TOEV_RaportMiesieczny *o;
        // Runs when ComputeReport returns, after the grids have the result and the messages have
        // been issued, so the window stays locked until then.
        ~Sprzatanie()
        {
            o->m_zajety = false;
            o->ustawKontrolki(true);
            Robocze::KursorDomyslny();
        }
    } sprzatanie{this};

    // m_widok was given the address of m_obl by the previous run, so it is detached before m_obl
    // is replaced. The grids are then laid out anew, because windows may repaint during Licz and
    // must not ask for cells of the old result.
    m_widok.UstawWynik(nullptr, {}, Od());
    m_obl = EV_RaportMiesieczny::TObliczenie{};
    ulozSiatki();
    // The settings are gathered at this point: the dates from the controls, the mode last accepted
    // and the minutes text as it stands in the options dialog.
    const EV_RaportMiesieczny::TUstawienia u = EV_RaportMiesieczny::UstawieniaRaportu(
            Od(), Do(), m_tryb, m_opcje->MaksCzasPostoju());
    if (Licz)
        Licz(m_obl, m_pojazdy, u);
    // Set before the layout below, which would otherwise call UstawOkres on the view as it does
    // before the first computation.
    m_obliczono = true;
    m_widok.UstawWynik(&m_obl, m_pojazdy, Od());
    ulozSiatki();
    if (!m_obl.Blad.isEmpty())
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Błąd obliczania raportu: ") + m_obl.Blad,
                               QStringLiteral("Uwaga"));
    // a failed request leaves every ride of the vehicle private: the user is told which
    if (!m_obl.BezAktywnosci.isEmpty())
        Robocze::KomunikatOkna(
                0, 0,
                QStringLiteral("Nie udało się odczytać aktywności kierowców pojazdów: ")
                        + m_obl.BezAktywnosci.join(QStringLiteral(", "))
                        + QStringLiteral(". Ich jazdy policzono jako prywatne."),
                QStringLiteral("Uwaga"));
}

void TOEV_RaportMiesieczny::ulozSiatki()
{
    if (!m_obliczono)
        m_widok.UstawOkres(Od(), Do());
    // The models get their new sizes first, because the width loop further down walks the header
    // sections that exist after the reset.
    rm_okno::model(m_raport)->Ustaw(m_widok.KolumnyRaportu(), m_widok.WierszeRaportu());
    rm_okno::model(m_suma)->Ustaw(m_widok.KolumnySumy(), m_widok.WierszeSumy());
    // column 0 is 250 pixels wide, the others 100, widened where a category's name in the header
    // (with the sort mark beside it) would not fit
    QFont f = font();
    // The font repeats what TRysowanie uses for header rows, bold and in pixels, so the measured
    // widths match the painted ones.
    f.setPixelSize(EV_RaportMiesieczny::TWidokRaportu::kRozmiar);
    f.setBold(true);
    const QFontMetrics fm(f);
    const auto szerokosci = [&fm](QTableView *t, int wiersze, const rm_okno::TKomorka &komorka) {
        QHeaderView *h = t->horizontalHeader();
        for (int c = 0; c < h->count(); ++c) {
            int w = c == 0 ? 250 : 100;
            // Column 0 skips the measuring and keeps its 250 pixels.
            for (int r = 0; r < wiersze && c > 0; ++r) {
                TKomorkaDruku k;
                komorka(c, r, k);
                // The 32 extra pixels leave 16 on each side of the centred text, and the sort mark
                // reaches 11 pixels from the left edge. A text of 90 pixels gives a column of 122,
                // while one of 60 gives 92 and stays at 100.
                w = std::max(w, fm.horizontalAdvance(k.Tekst) + 2 * 16);
            }
            h->resizeSection(c, w);
        }
    };
    // The second argument is the number of header rows to measure, two here and one for the
    // summary, matching the numbers given to the delegates.
    szerokosci(m_raport, 2,
               [this](int c, int r, TKomorkaDruku &k) { m_widok.RaportCell(c, r, k); });
    szerokosci(m_suma, 1, [this](int c, int r, TKomorkaDruku &k) { m_widok.SummaryCell(c, r, k); });
}

void TOEV_RaportMiesieczny::odswiezSiatki()
{
    // Sorting changes the order of the rows and not their number, so the cells are refreshed
    // without a reset and the column widths stay.
    rm_okno::model(m_raport)->Odswiez();
    rm_okno::model(m_suma)->Odswiez();
    m_raport->viewport()->update();
    m_suma->viewport()->update();
}

void TOEV_RaportMiesieczny::RaportGridDblClick(int kolumna, int wiersz)
{
    // The view decides what a double click on the cell does; the grids are redrawn only when it
    // answers true.
    if (m_widok.RaportDblClick(kolumna, wiersz))
        odswiezSiatki();
}

void TOEV_RaportMiesieczny::SummaryGridDblClick(int kolumna, int wiersz)
{
    if (m_widok.SummaryDblClick(kolumna, wiersz))
        odswiezSiatki();
}

// --- options and outputs -----------------------------------------------------------------------

void TOEV_RaportMiesieczny::OptionsBtnClick()
{
    if (m_zajety || !PokazOpcje)
        return;
    // Cancelling keeps the earlier mode. A new one takes effect at the next computation, and the
    // report already shown is not recounted.
    if (PokazOpcje(*m_opcje) == QDialog::Accepted)
        m_tryb = m_opcje->Mode();
}

WynikEksportu TOEV_RaportMiesieczny::exportCSVBtnClick()
{
    // While a report is being made the view may have no result, so nothing is exported and the
    // answer is the same as for a cancelled export.
    if (m_zajety)
        return WynikEksportu::Anulowany;
    const bool raport = m_strony->currentIndex() == StronaRaport;
    TODrukPDF druk;
    druk.LiczbaKolumn = raport ? m_widok.KolumnyRaportu() : m_widok.KolumnySumy();
    // This is the index of the last row and not a count: a grid of 40 rows gives 39. Header rows
    // are included, as they are ordinary rows of the view.
    druk.OstatniWiersz = (raport ? m_widok.WierszeRaportu() : m_widok.WierszeSumy()) - 1;
    // The page is captured by value, so every cell comes from the tab that was open at the click.
    druk.Komorka = [this, raport](int c, int r, TKomorkaDruku &k) {
        if (raport)
            m_widok.RaportCell(c, r, k);
        else
            m_widok.SummaryCell(c, r, k);
    };
    return druk.EksportujCSVDoPliku();
}

WynikEksportu TOEV_RaportMiesieczny::exportPDFBtnClick()
{
    // The export is set up as in exportCSVBtnClick, with the same cell functions, and differs in
    // the two title lines passed at the end.
    if (m_zajety)
        return WynikEksportu::Anulowany;
    const bool raport = m_strony->currentIndex() == StronaRaport;
    TODrukPDF druk;
    druk.LiczbaKolumn = raport ? m_widok.KolumnyRaportu() : m_widok.KolumnySumy();
    druk.OstatniWiersz = (raport ? m_widok.WierszeRaportu() : m_widok.WierszeSumy()) - 1;
    druk.Komorka = [this, raport](int c, int r, TKomorkaDruku &k) {
        if (raport)
            m_widok.RaportCell(c, r, k);
        else
            m_widok.SummaryCell(c, r, k);
    };
    const QStringList tytuly{
            raport ? QStringLiteral("Jazdy prywatne - Raport")
                   : QStringLiteral("Jazdy prywatne - Podsumowanie"),
            QStringLiteral("Okres: ") + QString::fromLatin1(Robocze::DataTekst(Od()))
                    + QStringLiteral(" - ") + QString::fromLatin1(Robocze::DataTekst(Do()))};
    return druk.Eksportuj(tytuly, false);
}

// --- showing -----------------------------------------------------------------------------------

bool TOEV_RaportMiesieczny::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pojazd && event->type() == QEvent::MouseButtonRelease) {
        vehicleTbxClick();
        // The release is consumed here, so the edit does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TOEV_RaportMiesieczny::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show sent by the window system, such as a restore after minimising, leaves the window
    // where it is and does not register it a second time.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    // before the first computation the grids follow the date controls
    if (!m_obliczono)
        ulozSiatki();
}

void TOEV_RaportMiesieczny::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising also hides the window, but spontaneously, and its entry on the window bar then
    // stays; only a hide asked for by the program removes it.
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

namespace velmo {

// Registers the window under its command name together with a function that creates it on first
// use. Later commands get the same instance with its selection and report; once that is destroyed
// the pointer is null and the next command makes a new one.
void registerMonthlyTripsWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportMiesieczny"), [](QWidget *owner) -> QWidget * {
        if (!OEV_RaportMiesieczny)
            OEV_RaportMiesieczny = new TOEV_RaportMiesieczny(owner);
        return OEV_RaportMiesieczny;
    });
}

} // namespace velmo
