/*
 * Computes the route plan report for chosen vehicles and dates, shows it in a grid of plans and a
 * grid of areas, and exports the plans to PDF or CSV. The window owns the controls and leaves the
 * content to `Logika`; the models and the plan delegate read cells from it by reference and keep
 * no copy, so a change of its rows has to be followed by UstawSiatke. A computation runs directly
 * in bWyznaczClick, or after a download that bSzybkoClick queues and PoPobraniu concludes, with
 * m_zajety blocking a second start. From a row the user can open the route, two other reports or
 * the plan itself.
 */
#include "planning/ui/PlanyTras_Raport.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "events/PomoceEV.h"
#include "planning/ui/PlanyTras_Def.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/routeplans/PlanyTrasRP_Opcje.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/BXML_Obszary.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// The single report window: set by the registered command when it creates the window, cleared by
// the destructor.
TOPlanyTras_Raport *OPlanyTras_Raport = nullptr;

// The plans grid: row 0 of the logic is the header, the model's rows are the data rows.
class TModelPlanowRaportu : public QAbstractTableModel
{
public:
    TModelPlanowRaportu(const TPlanyTras_RaportLogika &l, QObject *parent)
        : QAbstractTableModel(parent)
        , m_l(l)
    {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        // The logic counts its header row, so 5 logic rows make 4 model rows. A valid parent gives
        // 0 because the table has no child items.
        return p.isValid() ? 0 : m_l.LiczbaWierszy() - 1;
    }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : m_l.LiczbaKolumn();
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        TRekDrukZaawWysw k;
        // Model row 0 is logic row 1. The same shift applies wherever a view index meets the
        // logic: in the delegate, in BiezacyWiersz and in the double click.
        m_l.OpisKomorki(i.column(), i.row() + 1, k);
        QStringList lines;
        for (int t = 0; t < k.LiczbaTekstow; ++t)
            lines << k.Teksty[size_t(t)].Tekst;
        // This is plain text only; the grid's delegate does not paint from it but asks the logic
        // for the full description with positions and colours.
        return lines.join(QLatin1Char('\n'));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        TRekDrukZaawWysw k;
        m_l.OpisKomorki(section, 0, k);
        return k.Teksty[0].Tekst;
    }
    // A full reset, because the number of columns may change as well as the rows. It also clears
    // the view's current cell, so BiezacyWiersz returns 0 until a cell is picked again.
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const TPlanyTras_RaportLogika &m_l;
};

// The areas grid. Its cells are one line each, so text and colours go out through the standard
// roles and the default delegate draws them. The fixed 4 columns must match `so.kolumny` in
// UstawSiatke.
class TModelObszarowRaportu : public QAbstractTableModel
{
public:
    TModelObszarowRaportu(const TPlanyTras_RaportLogika &l, QObject *parent)
        : QAbstractTableModel(parent)
        , m_l(l)
    {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : m_l.LiczbaWierszyObszarow() - 1;
    }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        const auto c = m_l.OpisKomorkiObszarow(i.column(), i.row() + 1);
        switch (role) {
        case Qt::DisplayRole:
            return c.tekst;
        case Qt::BackgroundRole:
            return QBrush(velmo::toQColor(c.tlo));
        case Qt::ForegroundRole:
            return QBrush(velmo::toQColor(c.kolor));
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return m_l.OpisKomorkiObszarow(section, 0).tekst;
    }
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const TPlanyTras_RaportLogika &m_l;
};

namespace {

// Draws a plans-grid cell from its description: background (darkened for the current cell),
// then each line in its own colour, size and weight.
class TDelegatPlanowRaportu : public QStyledItemDelegate
{
public:
    TDelegatPlanowRaportu(const TPlanyTras_RaportLogika &l, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_l(l)
    {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &i) const override
    {
        TRekDrukZaawWysw k;
        m_l.OpisKomorki(i.column(), i.row() + 1, k);
        const QRect r = option.rect;
        // Focus marks the current cell. The base class paint is not called, so without this darker
        // background the user would not see which row the context menu works on.
        const bool current = option.state & QStyle::State_HasFocus;
        p->save();
        p->fillRect(r, velmo::toQColor(current ? Robocze::SkalujKolor(k.Tlo, 90) : k.Tlo));
        // The text rectangles below are shifted by the line's offset but keep the full cell size,
        // so without the clip long or low lines would run into neighbouring cells.
        p->setClipRect(r);
        for (int t = 0; t < k.LiczbaTekstow; ++t) {
            const auto &line = k.Teksty[size_t(t)];
            if (line.Tekst.isEmpty())
                continue;
            p->setFont(PomoceEV::CzcionkaRozmiaru(option.font, line.Rozmiar, line.Pogrubiony));
            p->setPen(velmo::toQColor(line.Kolor));
            // For a cell at left 100, top 52, a line without a position starts at (101, 58) and
            // one with X 5, Y 20 at (105, 72). Only X is tested, so a line that sets X has to set
            // Y too.
            const QPoint at = line.X == TRekDrukZaawWysw::kBrak
                                      ? QPoint(r.left() + 1, r.top() + 6)
                                      : QPoint(r.left() + line.X, r.top() + line.Y);
            p->drawText(QRect(at, QSize(r.width(), r.height())), Qt::AlignLeft | Qt::AlignTop,
                        line.Tekst);
        }
        p->restore();
    }

private:
    const TPlanyTras_RaportLogika &m_l;
};

const QString kRapNaglowekStyl = QStringLiteral(
        "QHeaderView::section { color: white; border: 0px; border-right: 1px solid #a00035;"
        " padding: 1px 4px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 rgb(199,0,66), stop:1 rgb(242,0,71)); }");

QToolButton *rapPrzycisk(const char *name, const QString &text, const QString &hint,
                         QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setFixedSize(26, 24);
    return b;
}

// Common setup of both grids. With editing off, a double click is free for opening a route, and
// single cell selection gives the menu commands one current row.
QTableView *rapSiatka(const char *name, QWidget *parent)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QLatin1String(name));
    v->verticalHeader()->hide();
    v->horizontalHeader()->setFixedHeight(16 + 4);
    v->horizontalHeader()->setHighlightSections(false);
    v->horizontalHeader()->setStyleSheet(kRapNaglowekStyl);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setShowGrid(true);
    return v;
}

} // namespace

TOPlanyTras_Raport::TOPlanyTras_Raport(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TOPlanyTras_Raport"));
    setWindowTitle(QStringLiteral("Plany tras"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(4);
    auto *top = new QHBoxLayout();
    Edit1 = new QLineEdit(QStringLiteral("Wybierz pojazdy"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFixedWidth(170);
    Edit1->setCursor(Qt::PointingHandCursor);
    // The read-only edit works as a button: eventFilter turns a mouse press on it into Edit1Click.
    // Edit2 is wired the same way.
    Edit1->installEventFilter(this);
    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    Edit2 = new QLineEdit(QStringLiteral("Pokaż tylko obszary (0)"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit2->setFixedWidth(170);
    Edit2->setCursor(Qt::PointingHandCursor);
    Edit2->installEventFilter(this);
    BitBtn1 = rapPrzycisk("BitBtn1", QStringLiteral("O"), QStringLiteral("Opcje"), this);
    BitBtn2 = rapPrzycisk("BitBtn2", QStringLiteral("P"), QStringLiteral("Eksport do PDF"), this);
    BitBtn4 = rapPrzycisk("BitBtn4", QStringLiteral("W"), QStringLiteral("Wydruk bezpośredni"),
                          this);
    BitBtn3 = rapPrzycisk("BitBtn3", QStringLiteral("C"), QStringLiteral("Eksport do Excel (CSV)"),
                          this);
    BitBtn5 = rapPrzycisk("BitBtn5", QStringLiteral("?"), QStringLiteral("Pomoc"), this);
    cbPominCache = new QCheckBox(QStringLiteral("Z serwera"), this);
    cbPominCache->setObjectName(QStringLiteral("cbPominCache"));
    cbPominCache->setToolTip(
            QStringLiteral("Pomija pamięć lokalną i pobiera dane bezpośrednio z serwera"));
    cbAutoPrzelicz = new QCheckBox(QStringLiteral("Automatycznie"), this);
    cbAutoPrzelicz->setObjectName(QStringLiteral("cbAutoPrzelicz"));
    cbAutoPrzelicz->setToolTip(QStringLiteral("Automatycznie przelicza brakujące metadane"));
    cbPrzelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    cbPrzelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    cbPrzelicz->setToolTip(
            QStringLiteral("Wymusza przeliczenie wszystkich metadanych w podanym okresie"));
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bSzybko = new QPushButton(QStringLiteral("Wyznacz"), this);
    bSzybko->setObjectName(QStringLiteral("bSzybko"));
    bSzybko->setToolTip(QStringLiteral("Tryb szybkiego pobrania danych z serwera"));
    // Shares its place and caption with bWyznacz; the check of the local cache further down
    // decides which of the two stays visible.
    bSzybko->hide();
    bSzybko->setEnabled(false);
    top->addWidget(Edit1);
    top->addWidget(eOdD);
    top->addWidget(eDoD);
    top->addWidget(Edit2);
    for (QToolButton *b : {BitBtn1, BitBtn2, BitBtn4, BitBtn3, BitBtn5})
        top->addWidget(b);
    top->addStretch(1);
    top->addWidget(cbPominCache);
    top->addWidget(cbAutoPrzelicz);
    top->addWidget(cbPrzelicz);
    top->addWidget(bWyznacz);
    top->addWidget(bSzybko);
    lay->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Plany"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Obszary"));
    Ekran = rapSiatka("Ekran", TabSheet1);
    m_model = new TModelPlanowRaportu(Logika, this);
    Ekran->setModel(m_model);
    Ekran->setItemDelegate(new TDelegatPlanowRaportu(Logika, this));
    Ekran->verticalHeader()->setDefaultSectionSize(52);
    // Makes the view emit customContextMenuRequested, to which PopupMenu1 is connected below.
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *l1 = new QVBoxLayout(TabSheet1);
    l1->setContentsMargins(0, 0, 0, 0);
    l1->addWidget(Ekran);
    EkranO = rapSiatka("EkranO", TabSheet2);
    m_modelO = new TModelObszarowRaportu(Logika, this);
    EkranO->setModel(m_modelO);
    EkranO->verticalHeader()->setDefaultSectionSize(20);
    QFont f10 = EkranO->font();
    f10.setPixelSize(13);
    EkranO->setFont(f10);
    auto *l2 = new QVBoxLayout(TabSheet2);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->addWidget(EkranO);
    lay->addWidget(PageControl1, 1);

    PopupMenu1 = new QMenu(this);
    Pokacatraspojazdu1 = PopupMenu1->addAction(QStringLiteral("Pokaż całą trasę pojazdu"));
    Raporteksploatacji1 = PopupMenu1->addAction(QStringLiteral("Raport eksploatacji"));
    Raportprzejazdw1 = PopupMenu1->addAction(QStringLiteral("Raport przejazdów"));
    PopupMenu1->addSeparator();
    Pokatenplanpracy1 = PopupMenu1->addAction(QStringLiteral("Pokaż ten plan pracy"));
    connect(Pokacatraspojazdu1, &QAction::triggered, this, [this] {
        const PlanyTras_Realizacja::TRekEkran *w = Logika.Wiersz(BiezacyWiersz());
        if (!w)
            return;
        TDateTime od = 0, doKonca = 0;
        TPlanyTras_RaportLogika::OkresWiersza(*w, od, doKonca);
        PokazTrase(w->IdPojazdu, od, doKonca);
    });
    // Unlike the menu command, which takes the period of the whole row, a double click takes the
    // period that belongs to the clicked column. Columns for which OkresPrzejazdu returns false do
    // nothing.
    connect(Ekran, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        const PlanyTras_Realizacja::TRekEkran *w = Logika.Wiersz(i.row() + 1);
        TDateTime od = 0, doKonca = 0;
        if (w && Logika.OkresPrzejazdu(i.column(), i.row() + 1, od, doKonca))
            PokazTrase(w->IdPojazdu, od, doKonca);
    });
    connect(Raporteksploatacji1, &QAction::triggered, this,
            &TOPlanyTras_Raport::RaportEksploatacji);
    connect(Raportprzejazdw1, &QAction::triggered, this, &TOPlanyTras_Raport::RaportPrzejazdow);
    // A scroll area reports this position in viewport coordinates. Mapping from `Ekran` itself
    // would put the menu too high by the height of the header.
    connect(Ekran, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Ekran->viewport()->mapToGlobal(pos)); });
    connect(Pokatenplanpracy1, &QAction::triggered, this, &TOPlanyTras_Raport::PokazPlanPracy);

    Opcje = new TOPlanyTrasRP_Opcje(this);
    // The form's values are copied, here and again at each computation, so a later edit in the
    // options dialog has no effect on the report until it is computed.
    Logika.Opcje = PlanyTras_Realizacja::TOpcje::ZFormularza(Opcje->Formularz());
    const TDateTime now = velmo::fromQDateTime(QDateTime::currentDateTime());
    // The default period runs from the start of the current week to today.
    eOdD->UstawDate(PomoceEV::PoczatekTygodnia(now));
    eDoD->UstawDate(now);

    // The three pickers are replaceable hooks, and Edit1Click and Edit2Click also cope with empty
    // ones. Without the selection window this one returns an empty list, which leaves the report
    // with no vehicles.
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    SNPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    WybierzObszary = WybierzObszarySerwerowe;

    // without the local metadata cache the computation follows a download of the period
    if (oglowny && oglowny->OpcjeZaaw.BrakCacheEV()) {
        // Unchecked as well as hidden, since a hidden box keeps its state. bWyznacz is only
        // hidden: its handler still does the computation once PoPobraniu calls it.
        cbPominCache->setChecked(false);
        cbPominCache->setEnabled(false);
        cbPominCache->hide();
        cbAutoPrzelicz->hide();
        bWyznacz->hide();
        bSzybko->show();
        bSzybko->setEnabled(true);
    }
    connect(bWyznacz, &QPushButton::clicked, this, &TOPlanyTras_Raport::bWyznaczClick);
    connect(bSzybko, &QPushButton::clicked, this, &TOPlanyTras_Raport::bSzybkoClick);
    connect(BitBtn1, &QToolButton::clicked, this, &TOPlanyTras_Raport::BitBtn1Click);
    // The lambda drops the button's checked flag and lets the default file argument apply.
    connect(BitBtn2, &QToolButton::clicked, this, [this] { EksportPDF(); });
    // Passes a fixed path in the program folder, where the PDF button passes none.
    connect(BitBtn4, &QToolButton::clicked, this,
            [this] { EksportPDF(velmo::programPath(QStringLiteral("wydruk.pdf"))); });
    connect(BitBtn3, &QToolButton::clicked, this, [this] { EksportCSV(); });
    connect(BitBtn5, &QToolButton::clicked, this, [] {
        if (OOGlowneVL)
            OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial15.pdf"));
    });
    resize(1100, 600);
    // Comes last because it needs both models, both views and Edit2.
    UstawSiatke();
}

TOPlanyTras_Raport::~TOPlanyTras_Raport()
{
    // Only the registered window clears the pointer; destroying another instance leaves it alone.
    if (OPlanyTras_Raport == this)
        OPlanyTras_Raport = nullptr;
}

// Brings both grids and the filter text in line with the logic. Called after each change of
// vehicles, filter or results, and on showing the window, because the column widths are fitted to
// the viewport.
void TOPlanyTras_Raport::UstawSiatke()
{
    // The resets come before the widths: setColumnWidth works on the header's sections, and the
    // header learns of a changed number of columns only through the reset.
    m_model->odswiez();
    m_modelO->odswiez();
    PomoceEV::Siatka s;
    s.kolumny = Logika.LiczbaKolumn();
    s.wiersze = Logika.LiczbaWierszy();
    s.szerokosc = Ekran->viewport()->width();
    s.czcionka = Ekran->font();
    const std::vector<int> widths = PomoceEV::DopasujSzerokosciKolumnOpisanych(
            s, -1, [this](int c, int r, TRekDrukZaawWysw &k) { Logika.OpisKomorki(c, r, k); });
    // 60 pixels is the least width, so a fitted 45 becomes 60 and a fitted 80 stays. The sum may
    // then exceed the viewport and the grid scrolls.
    for (int c = 0; c < int(widths.size()); ++c)
        Ekran->setColumnWidth(c, std::max(widths[size_t(c)], 60));
    PomoceEV::Siatka so;
    so.kolumny = 4;
    so.wiersze = Logika.LiczbaWierszyObszarow();
    so.szerokosc = EkranO->viewport()->width();
    so.czcionka = EkranO->font();
    const std::vector<int> wo = PomoceEV::DopasujSzerokosciKolumn(
            so, -1, [this](int c, int r, QString &t, int &size) {
                const auto k = Logika.OpisKomorkiObszarow(c, r);
                t = k.tekst;
                size = k.rozmiar;
            });
    // Here 10 pixels are added before the minimum is applied: 95 gives 105 and is raised to 110,
    // while 130 gives 140.
    for (int c = 0; c < int(wo.size()); ++c)
        EkranO->setColumnWidth(c, std::max(wo[size_t(c)] + 10, 110));
    Edit2->setText(Logika.OpisFiltru());
}

// Returns the row as the logic counts it, from 1. With no current cell it returns 0, the header's
// number; callers pass the result to Wiersz and stop when that gives null.
int TOPlanyTras_Raport::BiezacyWiersz() const
{
    const QModelIndex i = Ekran->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void TOPlanyTras_Raport::Edit1Click()
{
    // Taken before the logic's list is emptied, so that the picker can still start from the
    // previous selection. The grid stands empty while the picker is open.
    const std::vector<std::int32_t> before = Logika.Pojazdy();
    Logika.UstawPojazdy({});
    UstawSiatke();
    // The result replaces the selection whatever it is; the old list in `before` is not put back
    // when the picker returns nothing.
    const std::vector<std::int32_t> ids
            = WybierzPojazdy ? WybierzPojazdy(before) : std::vector<std::int32_t>{};
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    // Each id is paired with its SN, or with 0 when there is no lookup hook.
    for (std::int32_t id : ids)
        rows.emplace_back(id, SNPojazdu ? SNPojazdu(id) : 0);
    Logika.UstawPojazdy(rows);
    Edit1->setText(Logika.OpisWyboru());
    UstawSiatke();
}

void TOPlanyTras_Raport::Edit2Click()
{
    // The picker works on a copy. When it returns false the filter and the grid stay as they were.
    std::vector<std::int32_t> ids = Logika.Filtr;
    if (!WybierzObszary || !WybierzObszary(ids))
        return;
    Logika.ZastosujFiltr(ids);
    UstawSiatke();
}

// Computes the report for the current vehicles, dates and options, on the calling thread. It
// serves the button, the accepted options dialog and the end of a download.
void TOPlanyTras_Raport::bWyznaczClick()
{
    if (m_zajety)
        return;
    // Set until the last line. A return added in between would have to clear it and enable the
    // button again, or the window would refuse further computations.
    m_zajety = true;
    bWyznacz->setEnabled(false);
    PlanyTras_Realizacja::TBudowa b;
    b.Teraz = velmo::fromQDateTime(QDateTime::currentDateTime());
    b.Od = std::floor(eOdD->PobierzDate());
    // The last day counts in full: whatever time the field holds, the end becomes 23:59:59 of that
    // day, midnight plus 86399 of 86400 seconds. The start is cut to midnight.
    b.Do = std::floor(eDoD->PobierzDate()) + 86399.0 / 86400.0;
    b.Opcje = PlanyTras_Realizacja::TOpcje::ZFormularza(Opcje->Formularz());
    PlanyTras_Realizacja::TObliczenia o;
    o.Zrodlo = PlanyTras_Realizacja::ZrodloDystansu();
    // A folder set in FolderZdarzen takes precedence; otherwise a short-lived reader supplies its
    // own.
    QString folder = FolderZdarzen;
    if (folder.isEmpty()) {
        TOEV_Odczyt reader;
        folder = reader.folder();
    }
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(folder);
    // `o` keeps only a pointer, so `index` has to live until Wyznacz has returned. It is loaded
    // anew for each computation and so sees events stored by a download just before.
    o.Indeks = &index;
    const int vehicles = int(Logika.Pojazdy().size());
    // At least 1, so that the progress range is not zero when no vehicle is chosen.
    velmo::ui().progressShow(QStringLiteral("Przetwarzanie pojazdu"), std::max(vehicles, 1));
    o.Postep = [](int done, int, const PlanyTras_Realizacja::TRekEkran *) {
        velmo::ui().progressStep(done);
    };
    Logika.Wyznacz(b, o);
    velmo::ui().progressHide();
    // the two boxes are cleared after every computation; "Przelicz" is a one-off request
    cbPominCache->setChecked(false);
    cbAutoPrzelicz->setChecked(false);
    cbPrzelicz->setChecked(false);
    UstawSiatke();
    bWyznacz->setEnabled(true);
    m_zajety = false;
}

// Downloads the period's data first and computes afterwards. The busy flag and the disabled
// controls outlast this method and are released in PoPobraniu, so each way out after the guard has
// to lead there.
void TOPlanyTras_Raport::bSzybkoClick()
{
    if (m_zajety)
        return;
    m_zajety = true;
    for (QWidget *c : std::initializer_list<QWidget *>{bWyznacz, bSzybko, cbPrzelicz})
        c->setEnabled(false);
    const QByteArray vehicles = Logika.ListaSN().toLatin1();
    // The download starts two days before the chosen first day and ends on the chosen last day:
    // day N to day M requests N - 2 to M. The computation later still uses the dates in the
    // fields.
    const auto dzienOd = std::int32_t(velmo::dayNumber(eOdD->PobierzDate()) - 2);
    const auto dzienDo = std::int32_t(velmo::dayNumber(eDoD->PobierzDate()));
    // Read before the box is cleared, since the request holds for this one download.
    const bool recompute = cbPrzelicz->isChecked();
    cbPrzelicz->setChecked(false);
    // With nothing to download, or no download queue, the computation follows at once. The zero
    // timer runs it from the event loop after this click handler has returned.
    if (vehicles.isEmpty() || !OEventyToLocalCache) {
        QTimer::singleShot(0, this, &TOPlanyTras_Raport::PoPobraniu);
        return;
    }
    OEventyToLocalCache->DodajZadanie(
            vehicles, dzienOd, dzienDo, 0, 0, 0, recompute, [this] { PoPobraniu(); },
            QStringLiteral("Plany tras"), 1);
}

void TOPlanyTras_Raport::PoPobraniu()
{
    for (QWidget *c : std::initializer_list<QWidget *>{bWyznacz, bSzybko, cbPrzelicz})
        c->setEnabled(true);
    // Has to be cleared before the call below, which would otherwise return at its own guard and
    // compute nothing.
    m_zajety = false;
    bWyznaczClick();
}

void TOPlanyTras_Raport::PokazTrase(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca)
{
    // With this function inactive, the menu command and the double click do nothing and show no
    // message.
    if (!velmo::CzyFunkcjaAktywna(12))
        return;
    // with the map buttons on the outside map the route goes to the detail report
    if (oglowny && oglowny->OpcjeZaaw.GuzikiMapyZew())
        EV_RaportOgolny::PokazRaportSzczegolowy(idPojazdu, od, doKonca);
    else
        EV_RaportOgolny::PokazRaportMapy(idPojazdu, od, doKonca);
}

void TOPlanyTras_Raport::RaportEksploatacji()
{
    const PlanyTras_Realizacja::TRekEkran *w = Logika.Wiersz(BiezacyWiersz());
    if (!w)
        return;
    TDateTime od = 0, doKonca = 0;
    TPlanyTras_RaportLogika::OkresWiersza(*w, od, doKonca);
    // Created on first use without a parent and then reused through the global pointer, so the
    // vehicle and the period are set on each call.
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny();
    ORaportOgolny->UstawPojazd(w->IdPojazdu);
    ORaportOgolny->UstawOkres(od, doKonca);
    ORaportOgolny->ePojazd()->setText(OCacheDanychB ? OCacheDanychB->NazwaPojazdu(w->IdPojazdu)
                                                    : QString());
    // Shows the beginning of a name that is longer than the field.
    ORaportOgolny->ePojazd()->setCursorPosition(0);
    // Checked after the window has been filled: with the function inactive it holds the new
    // vehicle and period but is neither shown nor computed.
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    ORaportOgolny->show();
    // Works on the vehicle and period set above, so it has to follow them.
    ORaportOgolny->bWyznaczClick();
    ORaportOgolny->OdswiezWidoki();
}

void TOPlanyTras_Raport::RaportPrzejazdow()
{
    const PlanyTras_Realizacja::TRekEkran *w = Logika.Wiersz(BiezacyWiersz());
    if (!w)
        return;
    TDateTime od = 0, doKonca = 0;
    TPlanyTras_RaportLogika::OkresWiersza(*w, od, doKonca);
    if (!OEV_Przejazdy)
        OEV_Przejazdy = new TOEV_Przejazdy();
    // The window is shared and may have been left in its multi-vehicle mode; this report is for
    // the row's vehicle alone.
    OEV_Przejazdy->UstawWielePojazdow(false);
    OEV_Przejazdy->UstawPojazd(w->IdPojazdu);
    // The kind of vehicle is set along with the id, so that a reused window does not keep that of
    // the previous vehicle.
    OEV_Przejazdy->UstawRodzajPojazdu(
            PlanyTras_Realizacja::PojazdZCache(nullptr, w->IdPojazdu, w->SN).TP1);
    OEV_Przejazdy->UstawOkres(od, doKonca);
    OEV_Przejazdy->ePojazd()->setText(OCacheDanychB ? OCacheDanychB->NazwaPojazdu(w->IdPojazdu)
                                                    : QString());
    if (!velmo::CzyFunkcjaAktywna(14))
        return;
    OEV_Przejazdy->show();
    OEV_Przejazdy->bWyznaczClick();
}

void TOPlanyTras_Raport::BitBtn1Click()
{
    // The dialog object is reused. Without this reset, a 1 left from an earlier acceptance would
    // start a computation after a cancel.
    Opcje->Zaakceptowano = 0;
    Opcje->exec();
    if (Opcje->Zaakceptowano == 1)
        bWyznaczClick();
}

bool TOPlanyTras_Raport::EksportPDF(const QString &plik)
{
    TODrukPDF w;
    w.LiczbaKolumn = Logika.LiczbaKolumn();
    // The index of the last row, not a count: row 0 is the header, so 3 data rows are numbered 1
    // to 3 and the last is 3.
    w.OstatniWiersz = int(Logika.Wiersze.size());
    w.KomorkaZaawansowana = [this](int c, int r, TRekDrukZaawWysw &k) {
        Logika.OpisKomorki(c, r, k);
    };
    // True only when the file was saved; each other outcome of the export returns false.
    return w.Eksportuj(Logika.TytulyPDF(), true, plik) == WynikEksportu::Zapisany;
}

bool TOPlanyTras_Raport::EksportCSV(const QString &plik)
{
    QString path = plik;
    if (path.isEmpty()) {
        TODrukPDF w;
        // The PDF exporter is used here only to obtain a file name. If that is empty too, the
        // method returns false without a message, while a failed write is reported to the user.
        path = w.NazwaPlikuCSV();
    }
    if (path.isEmpty())
        return false;
    QString error;
    if (!Logika.ZapiszCSV(path, &error)) {
        Robocze::Komunikat(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, error),
                           QStringLiteral("Uwaga"));
        return false;
    }
    return true;
}

void TOPlanyTras_Raport::PokazPlanPracy()
{
    const PlanyTras_Realizacja::TRekEkran *w = Logika.Wiersz(BiezacyWiersz());
    if (!w)
        return;
    // A modal dialog on the stack, gone when the method returns. The plan id and the preview mode
    // have to be set before exec.
    TOPlanyTras_Def d(this);
    d.IdPlanu = w->IdPlanu;
    d.TylkoPodglad = true;
    d.exec();
}

void TOPlanyTras_Raport::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Placing and registering the window is done only when the program itself shows it.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, windowTitle(), false, kRodzajOkna);
    // Repeated here because the constructor fitted the columns before the layout had given the
    // viewport its real width.
    UstawSiatke();
}

void TOPlanyTras_Raport::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The counterpart of showEvent: a minimised window stays on the window bar, one hidden by the
    // program leaves it.
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

bool TOPlanyTras_Raport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Edit1) {
            Edit1Click();
            // Consumes the press, so the edit does not handle it as well. The mouse button is not
            // checked, so the right one opens the picker too.
            return true;
        }
        if (watched == Edit2) {
            Edit2Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void velmo::registerRoutePlanReportWindow()
{
    registerCommandWindow(QStringLiteral("TOPlanyTras_Raport"), [](QWidget *owner) -> QWidget * {
        // One window at a time: while it exists, the command returns the same one and ignores
        // `owner`. After its destruction the pointer is null again and the next call creates a new
        // one.
        if (!OPlanyTras_Raport)
            OPlanyTras_Raport = new TOPlanyTras_Raport(owner);
        return OPlanyTras_Raport;
    });
}
