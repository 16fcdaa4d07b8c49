/*
 * Shows how vehicles were driven by engine speed: one grid lists the analysed vehicles, a second
 * the drives of the selected vehicle, and a small fading window the segments of one drive. The
 * grids keep no cell data; their models call functions that read the window's results while
 * painting, so a change to the results must be followed by a model reset with the new row count. A
 * computation reads the configuration, fills the results through an event reader and then sorts
 * and shows them. Grid rows follow the order of the results, which is how a current row is turned
 * back into a vehicle or a drive for the menu, the maps and the detail window.
 */
#include "ecodriving/ui/rpmstyle/RaportyStatystyczne.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/PasekPostepu.h"
#include "ecodriving/ui/rpmstyle/KonfiguracjaAnalizyObr.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "events/PomoceEV.h"
#include "maps/DekoderyTras.h"
#include "platform/UiServices.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// The single report window: set when the registered command first creates it and cleared by the
// destructor, so that a later command builds a new one.
TORaportyStatystyczne *ORaportyStatystyczne = nullptr;

namespace RaportStyluObrUi {

// One cell as the grids draw it.
struct TKomorka
{
    // A default cell is empty black text on white, which is what a cell function returns for a row
    // outside its data.
    QString Tekst;
    QColor Tlo = Qt::white;
    QColor Kolor = Qt::black;
};

// A grid over cell functions: the header texts with the sort column in bold, the rows from the
// window's results.
class TModelSiatki : public QAbstractTableModel
{
public:
    using FunkcjaKomorki = std::function<TKomorka(int wiersz, int kolumna)>;

    // The cell function is called without a check, so it must not be empty, and what its lambda
    // captures has to outlive the model.
    TModelSiatki(int kolumny, FunkcjaKomorki komorka, QObject *parent)
        : QAbstractTableModel(parent)
        , m_kolumny(kolumny)
        , m_komorka(std::move(komorka))
    {
    }

    // Resets the model, which clears the current row and the selection of the attached view
    // without a currentRowChanged signal. A caller that wants a row selected afterwards has to set
    // it again, as odswiezPojazdy does.
    void Ustaw(int wiersze, QStringList naglowki, int sortowana)
    {
        beginResetModel();
        m_wiersze = wiersze;
        m_naglowki = std::move(naglowki);
        m_sortowana = sortowana;
        endResetModel();
    }
    void Odswiez()
    {
        if (m_wiersze > 0)
            Q_EMIT dataChanged(index(0, 0), index(m_wiersze - 1, m_kolumny - 1));
    }

    // A valid parent gives 0 rows and 0 columns, which tells the views that this is a flat table
    // without child items.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_wiersze; }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_kolumny; }
    QVariant data(const QModelIndex &i, int rola) const override
    {
        if (!i.isValid())
            return {};
        // The whole cell is built for each role asked for, so painting one cell runs the function
        // several times; it should stay cheap and change nothing.
        const TKomorka k = m_komorka(i.row(), i.column());
        switch (rola) {
        case Qt::DisplayRole:
            return k.Tekst;
        case Qt::BackgroundRole:
            return k.Tlo;
        case Qt::ForegroundRole:
            return k.Kolor;
        default:
            return {};
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int rola) const override
    {
        if (o != Qt::Horizontal)
            return {};
        // The header list may be shorter than the column count; the missing titles come out empty,
        // as for the detail window, which passes no titles.
        if (rola == Qt::DisplayRole)
            return s < m_naglowki.size() ? m_naglowki[s] : QString();
        // A sort column of -1 matches no section, so no title is bold.
        if (rola == Qt::FontRole && s == m_sortowana) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }

private:
    int m_kolumny;
    FunkcjaKomorki m_komorka;
    int m_wiersze = 0;
    QStringList m_naglowki;
    int m_sortowana = 0;
};

// Draws a cell's text 1 pixel from its left; the part after a TAB `przesuniecie` pixels from it.
class TDelegatDwuczesciowy : public QStyledItemDelegate
{
public:
    TDelegatDwuczesciowy(int przesuniecie, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_przesuniecie(przesuniecie)
    {
    }

    // Lets the style draw the cell without its text and then draws the text itself in one or two
    // parts. The colours have to be worked out here because the style no longer paints the text.
    void paint(QPainter *p, const QStyleOptionViewItem &opcja, const QModelIndex &i) const override
    {
        QStyleOptionViewItem o = opcja;
        initStyleOption(&o, i);
        const QString tekst = o.text;
        // With the text left in the option, the style would draw it too, under the two parts drawn
        // below.
        o.text.clear();
        // the background and the selection by the style, the two texts here
        const QStyle *styl = o.widget ? o.widget->style() : QApplication::style();
        styl->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const bool wybrana = (o.state & QStyle::State_Selected) != 0;
        QColor kolor = o.palette.color(QPalette::HighlightedText);
        if (!wybrana) {
            // An unselected cell takes the model's text colour, or the palette's when the model
            // gives none; a selected one keeps the highlight colour so that it stays readable on
            // the selection.
            const QVariant v = i.data(Qt::ForegroundRole);
            kolor = v.isValid() ? v.value<QColor>() : o.palette.color(QPalette::Text);
        }
        p->save();
        // The second part starts at a fixed offset and may be wider than the column; the clip
        // keeps it out of the next cell.
        p->setClipRect(o.rect);
        p->setPen(kolor);
        p->setFont(o.font);
        const QRect r = o.rect.adjusted(1, 0, 0, 0);
        // Without a TAB the index is -1, and left(-1) returns the whole text, so a plain cell is
        // drawn complete by the first call and the second is skipped.
        const qsizetype tab = tekst.indexOf(u'\t');
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, tekst.left(tab));
        // The rectangle already starts 1 pixel in, hence the - 1: with an offset of 60 the second
        // part begins at 1 + 59 = 60 pixels from the cell's left edge.
        if (tab >= 0)
            p->drawText(r.adjusted(m_przesuniecie - 1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        tekst.mid(tab + 1));
        p->restore();
    }

private:
    int m_przesuniecie;
};

} // namespace RaportStyluObrUi

using namespace RaportStyluObr;
using RaportStyluObrUi::TKomorka;
using RaportStyluObrUi::TModelSiatki;

namespace {

const QColor kRsuTloNieparzyste(180, 180, 255), kRsuTloParzyste(200, 200, 255);

// Rows of the data are grid rows 1.. (the header is row 0): row r + 1 odd for an even r.
QColor rsuTloWiersza(int r)
{
    // Row 0 gives 1 % 2 = 1 and the darker "odd" colour, row 1 gives 0 and the lighter one.
    return (r + 1) % 2 ? kRsuTloNieparzyste : kRsuTloParzyste;
}

// Common set-up of the two report grids: read-only, one whole row selected at a time. The header
// sections must be clickable, because sorting hangs on their sectionClicked signal.
QTableView *rsuSiatka(QWidget *parent, const QString &stylNaglowka)
{
    auto *t = new QTableView(parent);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(18);
    t->horizontalHeader()->setSectionsClickable(true);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->horizontalHeader()->setStyleSheet(stylNaglowka);
    t->setWordWrap(false);
    return t;
}

// The analysis through the window's event access and the status window.
class RsuOdczytOkna : public TOdczytStyluObrBDZ
{
public:
    using TOdczytStyluObrBDZ::TOdczytStyluObrBDZ;

    // Sets the wait cursor even when there is no status window; UkryjStatus is the counterpart
    // that restores it.
    void PokazStatus(const QString &nazwa, const QString &tekst) override
    {
        Robocze::KursorCzekaj();
        if (OPasekPostepu)
            OPasekPostepu->Pokaz(nazwa, 0, tekst);
    }
    void UkryjStatus() override
    {
        Robocze::KursorDomyslny();
        if (OPasekPostepu)
            OPasekPostepu->Ukryj();
    }
    // Without a status window there is nothing to interrupt with, so the answer is false. The flag
    // stays set after an interruption until bWyznaczClick clears it for the next run.
    bool Przerwano() override { return OPasekPostepu && OPasekPostepu->Przerwano; }
    void Ostrzezenie(const QString &tekst, const QString &tytul) override
    {
        Robocze::KomunikatOkna(0, 0, tekst, tytul);
    }
};

QToolButton *rsuPrzycisk(QWidget *parent, const QString &tekst, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setText(tekst);
    b->setToolTip(hint);
    b->setAutoRaise(false);
    return b;
}

} // namespace

// --- the detail window -------------------------------------------------------------------------

TORaportSJSzczegoly::TORaportSJSzczegoly(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The window has no frame and so no title bar to drag it by; the event filter on the
    // background panel moves it instead.
    setObjectName(QStringLiteral("TORaportSJSzczegoly"));
    setFixedSize(286, 331);
    m_tlo = new velmo::GradientPanel(this);
    m_tlo->setGeometry(0, 0, 286, 331);
    m_tlo->installEventFilter(this);
    m_model = new TModelSiatki(
            3,
            [this](int w, int k) {
                TKomorka c;
                // Rows are checked against the current segments, so a repaint with an outdated row
                // yields a blank cell instead of reading past the end.
                if (w < 0 || std::size_t(w) >= m_odcinki.size())
                    return c;
                c.Tekst = TekstOdcinka(m_odcinki, std::size_t(w), k);
                // The background grows lighter from idle to high speeds, while the text colour
                // marks the ends: yellow for idle and low, black for normal, red for whatever
                // remains.
                switch (m_odcinki[std::size_t(w)].Klasa) {
                case AnalizaStyluObr::Jalowe:
                    c.Tlo = QColor(100, 100, 255);
                    c.Kolor = Qt::yellow;
                    break;
                case AnalizaStyluObr::Niskie:
                    c.Tlo = QColor(150, 150, 255);
                    c.Kolor = Qt::yellow;
                    break;
                case AnalizaStyluObr::Normalne:
                    c.Tlo = QColor(200, 200, 255);
                    break;
                default:
                    c.Tlo = QColor(230, 230, 255);
                    c.Kolor = Qt::red;
                    break;
                }
                return c;
            },
            this);
    EkrStatC = new QTableView(m_tlo);
    EkrStatC->setModel(m_model);
    EkrStatC->horizontalHeader()->hide();
    EkrStatC->verticalHeader()->hide();
    EkrStatC->verticalHeader()->setDefaultSectionSize(14);
    // The style's own minimum row height may be above 14 pixels, so the minimum is lowered
    // together with the default.
    EkrStatC->verticalHeader()->setMinimumSectionSize(14);
    EkrStatC->setSelectionMode(QAbstractItemView::NoSelection);
    EkrStatC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    EkrStatC->setFocusPolicy(Qt::NoFocus);
    EkrStatC->setShowGrid(false);
    // Column 0 is 110 pixels wide, so the part after the TAB, drawn from pixel 60, has 50 pixels
    // left.
    EkrStatC->setItemDelegateForColumn(0, new RaportStyluObrUi::TDelegatDwuczesciowy(60, EkrStatC));
    QFont f = EkrStatC->font();
    f.setPointSize(8);
    EkrStatC->setFont(f);
    EkrStatC->setGeometry(8, 8, 270, 315);
    EkrStatC->setColumnWidth(0, 110);
    EkrStatC->setColumnWidth(1, 70);
    EkrStatC->setColumnWidth(2, 75);
    EkrStatC->installEventFilter(this);

    // One timer drives both fades at a step every 10 ms; m_stan tells Timer1Timer the direction, 1
    // for appearing and 2 for disappearing.
    Timer1.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TORaportSJSzczegoly::~TORaportSJSzczegoly() = default;

// Loads a drive and prepares the fade-in from full transparency. It has to be called before
// show(), since showEvent starts the timer with the state set here. If a fade-out is still
// running, as after the first click of a double click, the running timer simply turns round to
// fading in.
void TORaportSJSzczegoly::PokazJazde(const AnalizaStyluObr::TRekJazdaObr &jazda)
{
    m_odcinki = jazda.Odcinki;
    m_stan = 1;
    m_alfa = 0;
    setWindowOpacity(0.0);
    m_model->Ustaw(int(m_odcinki.size()), {}, -1);
}

// Starts the fade-out and returns at once; the window remains visible until the timer closes it,
// so isVisible() is still true just after this call.
void TORaportSJSzczegoly::Ukryj()
{
    m_stan = 2;
    Timer1.start();
}

void TORaportSJSzczegoly::Timer1Timer()
{
    if (m_stan == 1) {
        EkrStatC->viewport()->update();
        m_alfa += 20;
        // Going up from 0 in steps of 20, the value passes 230 at 240 after 12 ticks, about 120
        // ms. The window thus stays slightly transparent, at 240 / 255 or about 94 %.
        if (m_alfa > 230)
            Timer1.stop();
    } else {
        m_alfa -= 20;
        // From 240 the value reaches 0 after 12 ticks and the window closes. A fade-out begun at 0
        // would give -20, which is raised to 0 so that the opacity does not become negative.
        if (m_alfa <= 9) {
            m_alfa = std::max(m_alfa, 0);
            Timer1.stop();
            close();
        }
    }
    setWindowOpacity(m_alfa / 255.0);
}

void TORaportSJSzczegoly::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Timer1.start();
}

bool TORaportSJSzczegoly::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tlo) {
        const auto mysz = [event] { return static_cast<QMouseEvent *>(event); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mysz()->button() == Qt::LeftButton) {
                m_ciagniety = true;
                // Remembers where inside the window it was grabbed. With the window at (100, 100)
                // and a press at (130, 110) the grip is (30, 10); moving the cursor to (200, 200)
                // then puts the window at (170, 190), without a jump at the start of the drag.
                m_chwyt = mysz()->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (m_ciagniety) {
                move(mysz()->globalPosition().toPoint() - m_chwyt);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // The release is passed on to the panel; only the drag state ends here.
            m_ciagniety = false;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- the report window -------------------------------------------------------------------------

TORaportyStatystyczne::TORaportyStatystyczne(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dostep(std::make_unique<TODostepBDZ>())
{
    setObjectName(QStringLiteral("TORaportyStatystyczne"));
    m_odczyt = std::make_unique<RsuOdczytOkna>(*m_dostep);
    // The dictionary comes first: the report texts and the labels made in utworzKontrolki are
    // taken from it. The name function must likewise be set before vehicles are shown or sorted.
    PomoceVL::SlownikWczytaj(m_slownik, QString::fromLatin1(kPlikJezykowy));
    m_teksty = TTekstyRaportu::Z(m_slownik);
    // The cache is looked up at each call, so one created after this window is used as well; until
    // then a vehicle is shown by its number.
    Nazwa = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
    };
    utworzKontrolki();
    setWindowTitle(QStringLiteral("Styl jazdy"));
    resize(1000, 600);

    // the period: from Monday of this week 00:00:00 to today 23:59:59
    const TDateTime teraz = PomoceEV::Teraz();
    // Times are days with the time of day as the fraction, so floor gives midnight and 86399 /
    // 86400 gives 23:59:59. Opened on a Wednesday, the period runs from Monday 00:00:00 to
    // Wednesday 23:59:59.
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia(teraz)),
               std::floor(teraz) + 86399.0 / 86400.0);
    // The click handlers use this window without a null check, so it must exist before the report
    // can be operated.
    m_szczegoly = new TORaportSJSzczegoly(this);
    odswiezPojazdy();
}

TORaportyStatystyczne::~TORaportyStatystyczne()
{
    if (ORaportyStatystyczne == this)
        ORaportyStatystyczne = nullptr;
}

// Creates the controls at fixed positions and connects them. Only the two grids and the background
// follow the window's size, through FormResize.
void TORaportyStatystyczne::utworzKontrolki()
{
    const auto t = [this](const char *klucz) {
        return PomoceVL::SlownikTekst(m_slownik, QString::fromLatin1(klucz));
    };
    m_tlo = new velmo::GradientPanel(this);
    // The panel covers the whole window, so it goes behind its siblings, which would otherwise be
    // hidden and get no mouse events.
    m_tlo->lower();
    m_tlo->installEventFilter(this);

    ePojazdNazwa = new QLineEdit(this);
    // The read-only edit serves as a button: the event filter opens the vehicle choice when the
    // mouse is released on it.
    ePojazdNazwa->setReadOnly(true);
    QFont fb = ePojazdNazwa->font();
    fb.setBold(true);
    ePojazdNazwa->setFont(fb);
    ePojazdNazwa->setCursor(Qt::PointingHandCursor);
    ePojazdNazwa->installEventFilter(this);
    ePojazdNazwa->setGeometry(4, 6, 240, 26);
    SpeedButton1 = rsuPrzycisk(this, QStringLiteral("…"), t("buth1"));
    SpeedButton1->setGeometry(246, 6, 26, 26);

    Label4 = new QLabel(t("lab1"), this);
    Label4->setGeometry(282, 6, 60, 26);
    eOdD = new TWprowadzDate(this);
    eOdD->setGeometry(344, 6, 92, 26);
    eOdT = new TWprowadzCzas(this);
    eOdT->setGeometry(438, 6, 56, 26);
    auto *kreska = new QLabel(QStringLiteral("–"), this);
    kreska->setAlignment(Qt::AlignCenter);
    kreska->setGeometry(494, 6, 14, 26);
    eDoD = new TWprowadzDate(this);
    eDoD->setGeometry(508, 6, 92, 26);
    eDoT = new TWprowadzCzas(this);
    eDoT->setGeometry(602, 6, 56, 26);
    TWprowadzDate::PowiazOkres(eOdD, eOdT, eDoD, eDoT);

    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setGeometry(668, 6, 88, 26);
    Button1 = rsuPrzycisk(this, t("but1"), t("but1"));
    Button1->setGeometry(762, 6, 70, 26);
    SpeedButton4 = rsuPrzycisk(this, QStringLiteral("TXT"), t("buth3"));
    SpeedButton4->setGeometry(838, 6, 40, 26);
    SpeedButton5 = rsuPrzycisk(this, t("but5"), t("buth4"));
    SpeedButton5->setGeometry(880, 6, 60, 26);

    auto *opis = new QLabel(t("lab2"), this);
    opis->setGeometry(4, 40, 700, 22);

    const auto pojazd = [this](int w, int k) {
        TKomorka c;
        c.Tlo = rsuTloWiersza(w);
        if (w >= 0 && std::size_t(w) < m_wyniki.size()) {
            const TRekWynikStyluPojazdu &r = *m_wyniki[std::size_t(w)];
            // The name is looked up only for column 0, the one column that receives it.
            c.Tekst = TekstPojazdu(r, k, k == 0 ? nazwa(r.IdPojazdu) : QString());
        }
        return c;
    };
    m_modelPojazdy = new TModelSiatki(2, pojazd, this);
    EkrStat = rsuSiatka(this, QStringLiteral("QHeaderView::section { background-color: rgb(220,220,255);"
                                             " color: black; padding-left: 1px; border: 0px;"
                                             " border-right: 1px solid rgb(160,160,210); }"));
    // Setting the model gives the view its selection model, so this must precede the
    // currentRowChanged connection at the end of this method.
    EkrStat->setModel(m_modelPojazdy);
    EkrStat->setColumnWidth(0, 118);
    EkrStat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EkrStat->horizontalHeader()->setStretchLastSection(true);

    const auto jazda = [this](int w, int k) {
        TKomorka c;
        c.Tlo = rsuTloWiersza(w);
        // The rows depend on the vehicle selected in the other grid, so a change of vehicle must
        // go through odswiezJazdy to correct the row count.
        const TRekWynikStyluPojazdu *r = WybranyWynik();
        if (r && w >= 0 && std::size_t(w) < r->Jazdy.size())
            c.Tekst = TekstJazdy(r->Jazdy[std::size_t(w)], k, m_teksty);
        return c;
    };
    m_modelJazdy = new TModelSiatki(6, jazda, this);
    EkranStylJazdy = rsuSiatka(this, QStringLiteral("QHeaderView::section { background-color: rgb(199,0,66);"
                                                    " color: white; padding-left: 1px; border: 0px;"
                                                    " border-right: 1px solid rgb(150,0,50); }"));
    EkranStylJazdy->setModel(m_modelJazdy);
    EkranStylJazdy->setItemDelegateForColumn(
            0, new RaportStyluObrUi::TDelegatDwuczesciowy(80, EkranStylJazdy));
    // Five widths for six columns; the sixth stretches.
    const int szer[] = {200, 96, 70, 76, 70};
    for (int k = 0; k < 5; ++k)
        EkranStylJazdy->setColumnWidth(k, szer[k]);
    // the last column takes the rest of the grid's width
    EkranStylJazdy->horizontalHeader()->setStretchLastSection(true);

    PopupMenu1 = new QMenu(this);
    const QString ppm1 = t("ppm1");
    // The dictionary may have no text for this entry, and the built-in title then keeps it from
    // appearing blank.
    PopupMenu1->addAction(ppm1.isEmpty() ? QStringLiteral("Raport szczegółowy") : ppm1, this,
                          [this] { Raportszczegowy2Click(); });
    PopupMenu1->addAction(QStringLiteral("Mapa zewnętrzna"), this, [this] { Mapazewntrzna1Click(); });
    QAction *wektorowa = PopupMenu1->addAction(QStringLiteral("Mapa wektorowa"), this,
                                               [this] { Mapawektorowa2Click(); });
    // Checked at each opening of the menu, so a change in the function's availability shows
    // without rebuilding the window.
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [wektorowa] { wektorowa->setVisible(velmo::CzyFunkcjaAktywna(12)); });
    EkranStylJazdy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EkranStylJazdy, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu acts on the current drive and not on the point clicked, so it stays closed when
        // no drive is current. A scroll area reports the point in viewport coordinates, hence the
        // mapping through the viewport.
        if (WybranaJazda())
            PopupMenu1->popup(EkranStylJazdy->viewport()->mapToGlobal(p));
    });

    connect(bWyznacz, &QPushButton::clicked, this, [this] { bWyznaczClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Button1, &QToolButton::clicked, this, [this] { Button1Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(EkrStat, &QTableView::clicked, this, [this] { EkrStatClick(); });
    connect(EkrStat->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int k) { EkrStatMouseUp(k); });
    connect(EkranStylJazdy, &QTableView::clicked, this, [this] { EkranStylJazdyClick(); });
    connect(EkranStylJazdy, &QTableView::doubleClicked, this, [this] { EkranStylJazdyDblClick(); });
    connect(EkranStylJazdy->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int k) { EkranStylJazdyMouseUp(k); });
    // the keyboard moves the selection as a click does
    connect(EkrStat->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { PokazJazdyPojazdu(); });
}

QString TORaportyStatystyczne::nazwa(std::int32_t id) const
{
    // An empty name function falls back to the number, so Nazwa may be left unset.
    return Nazwa ? Nazwa(id) : QString::number(id);
}

// Splits each moment between a date and a time control: 45000.75 becomes day 45000 and time 0.75,
// which is 18:00. Od and Do put the parts together again.
void TORaportyStatystyczne::UstawOkres(TDateTime od, TDateTime doCzasu)
{
    eOdD->UstawDate(std::floor(od));
    eOdT->UstawCzas(od - std::floor(od));
    eDoD->UstawDate(std::floor(doCzasu));
    eDoT->UstawCzas(doCzasu - std::floor(doCzasu));
}

TDateTime TORaportyStatystyczne::Od() const
{
    const TDateTime d = eOdD->PobierzDate(), t = eOdT->PobierzCzas();
    // Only the fraction of the time counts, and a time of zero or below is taken as midnight: day
    // 45000 with time 0.25 gives 45000.25, with time -1 it gives 45000.
    return std::floor(d) + (t > 0 ? t - std::floor(t) : 0);
}

TDateTime TORaportyStatystyczne::Do() const
{
    const TDateTime d = eDoD->PobierzDate(), t = eDoT->PobierzCzas();
    return std::floor(d) + (t > 0 ? t - std::floor(t) : 0);
}

// Takes over the vehicle list, shows the names and brings the results into line with it.
// SpeedButton1Click passes m_pojazdy itself, so the assignment has to cope with its own source.
void TORaportyStatystyczne::UstawPojazdy(const std::vector<std::int32_t> &pojazdy)
{
    m_pojazdy = pojazdy;
    QStringList nazwy;
    for (const std::int32_t id : pojazdy)
        nazwy << nazwa(id);
    ePojazdNazwa->setText(nazwy.join(QStringLiteral(", ")));
    // A long list of names would otherwise be scrolled to its end; this shows its beginning.
    ePojazdNazwa->setCursorPosition(0);
    UzgodnijWyniki();
}

// Maps the grid's current row straight to an index in the results, which holds only while the grid
// shows them in their present order. Returns null with no current row or one out of range. The
// pointer should not be kept across a change to the results.
const TRekWynikStyluPojazdu *TORaportyStatystyczne::WybranyWynik() const
{
    const int w = EkrStat->currentIndex().row();
    if (w < 0 || std::size_t(w) >= m_wyniki.size())
        return nullptr;
    return m_wyniki[std::size_t(w)].get();
}

TRekWynikStyluPojazdu *TORaportyStatystyczne::wybranyWynik()
{
    // The constness is added only by as_const in this call, on an object that is not const, so
    // casting it away again lets both versions share one range check.
    return const_cast<TRekWynikStyluPojazdu *>(std::as_const(*this).WybranyWynik());
}

// The result points into the selected vehicle's list of drives; sorting that list can put another
// drive at the same place, and a new computation removes it.
const AnalizaStyluObr::TRekJazdaObr *TORaportyStatystyczne::WybranaJazda() const
{
    const TRekWynikStyluPojazdu *r = WybranyWynik();
    const int w = EkranStylJazdy->currentIndex().row();
    if (!r || w < 0 || std::size_t(w) >= r->Jazdy.size())
        return nullptr;
    return &r->Jazdy[std::size_t(w)];
}

void TORaportyStatystyczne::odswiezPojazdy()
{
    // The row number is kept, not the vehicle, so after a sort the same position may hold another
    // one. With no current row the -1 becomes 0, which selects the first vehicle.
    const int wybrany = std::max(0, EkrStat->currentIndex().row());
    m_modelPojazdy->Ustaw(int(m_wyniki.size()), m_teksty.NaglowkiPojazdow, m_sortPojazdy);
    // The row is limited to the new count: row 7 with 3 results left becomes row 2. Setting it
    // fires currentRowChanged and so fills the drives grid; with no results nothing fires, and
    // callers must refresh the drives themselves.
    if (!m_wyniki.empty())
        EkrStat->setCurrentIndex(
                m_modelPojazdy->index(std::min(wybrany, int(m_wyniki.size()) - 1), 0));
}

void TORaportyStatystyczne::odswiezJazdy()
{
    const TRekWynikStyluPojazdu *r = WybranyWynik();
    m_modelJazdy->Ustaw(r ? int(r->Jazdy.size()) : 0, m_teksty.NaglowkiJazd, m_sortJazdy);
}

void TORaportyStatystyczne::sortujIPokaz()
{
    // Sorting comes before the refresh because rows are tied to positions in the results. The
    // final call also empties the drives grid when there are no vehicles.
    SortujPojazdy(m_wyniki, m_sortPojazdy, Nazwa);
    odswiezPojazdy();
    PokazJazdyPojazdu();
}

void TORaportyStatystyczne::UzgodnijWyniki()
{
    // The namespace is needed: the member of the same name hides the free function, and a plain
    // call would look only at the member.
    RaportStyluObr::UzgodnijWyniki(m_wyniki, m_pojazdy);
    sortujIPokaz();
}

void TORaportyStatystyczne::PokazJazdyPojazdu()
{
    // Drives are sorted in place and only for the vehicle being shown; the others get the current
    // sort column when they are selected.
    if (TRekWynikStyluPojazdu *r = wybranyWynik())
        SortujJazdy(*r, m_sortJazdy);
    odswiezJazdy();
}

void TORaportyStatystyczne::FormResize()
{
    // The grids start at 67 and leave 6 pixels below, 73 in all; the drives start at 218 and leave
    // 2 on the right, 220 in all. A 1000 x 600 window gives a height of 527 and a width of 780.
    // The lower limits keep a tiny window from producing negative sizes.
    const int h = std::max(60, height() - 73);
    EkrStat->setGeometry(2, 67, 214, h);
    const int w = std::max(200, width() - 220);
    EkranStylJazdy->setGeometry(218, 67, w, h);
    m_tlo->setGeometry(rect());
}

void TORaportyStatystyczne::SpeedButton1Click()
{
    if (m_zajety)
        return;
    // When the choice is cancelled the list stays as it was; the names and the results are
    // refreshed either way.
    if (const auto wybor = velmo::wybierzPojazdyWspolne(m_pojazdy))
        m_pojazdy = *wybor;
    UstawPojazdy(m_pojazdy);
}

// Runs the analysis for the chosen vehicles and period. The m_zajety flag turns away a second
// start and a change of the vehicle list while the analysis is using that list, should a click
// arrive in the meantime.
void TORaportyStatystyczne::bWyznaczClick()
{
    if (m_zajety)
        return;
    m_zajety = true;
    bWyznacz->setEnabled(false);
    // An interruption of the previous run would otherwise still be set and could stop this one at
    // its first check.
    if (OPasekPostepu)
        OPasekPostepu->Przerwano = false;
    // a configuration of its own for each computation: the file may have changed since
    KonfiguracjaStyluObr konfiguracja;
    // The default names go in before the file is read, the order the configuration dialog keeps
    // too.
    for (std::size_t k = 0; k < 4; ++k)
        konfiguracja.NazwyDomyslne[k] = PomoceVL::SlownikTekst(
                m_slownik, QString::fromLatin1(KonfiguracjaAnalizyObr::kKluczeNazw[k]));
    konfiguracja.Wczytaj();
    // Both grids are emptied before the computation, so no old rows stand beside the new period.
    // The drives need their own refresh, as an empty vehicle list sends no row change.
    m_wyniki.clear();
    odswiezPojazdy();
    odswiezJazdy();
    // An external reader, when set, takes the place of the window's own.
    TOdczytStyluObr &odczyt = m_odczytZewn ? *m_odczytZewn : *m_odczyt;
    Wyznacz(odczyt, m_pojazdy, Od(), Do(), konfiguracja, TTekstyStatusu::Globalne(), m_wyniki);
    // after Esc too: the grids show the vehicles analysed so far
    sortujIPokaz();
    bWyznacz->setEnabled(true);
    m_zajety = false;
}

void TORaportyStatystyczne::Button1Click()
{
    // The dialog is opened without blocking and deletes itself on closing, so no pointer to it is
    // kept. The default names must be in place before open(), because showing it reads the file.
    // What is saved there takes effect at the next computation and leaves the results on screen
    // alone.
    auto *d = new TOKonfiguracjaAnalizyObr(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->UstawTeksty(m_slownik);
    d->UstawNazwyDomyslne(m_slownik);
    d->open();
}

void TORaportyStatystyczne::SpeedButton4Click()
{
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Podaj plik do zapisu"),
                                                    QStringLiteral("Plik tekstowy dla Excell (*.txt)"),
                                                    QStringLiteral("txt"));
    // An empty name means that the choice was cancelled, and nothing is written.
    if (plik.isEmpty())
        return;
    velmo::ui().progressShow(PomoceVL::SlownikTekst(m_slownik, QStringLiteral("dial3")), 0);
    Robocze::KursorCzekaj();
    const WynikEksportu w
            = ZapiszEksport(plik, TekstEksportu(m_wyniki, m_teksty.NaglowkiPojazdow, Nazwa));
    // The cursor and the progress window are put back before the result is examined, so this
    // happens after a failed write as well and the message does not appear under a wait cursor.
    Robocze::KursorDomyslny();
    velmo::ui().progressHide();
    if (w != WynikEksportu::OK)
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Error1"), QStringLiteral("Warning"));
}

void TORaportyStatystyczne::SpeedButton5Click()
{
    // Uses the program's shared print object when there is one, otherwise one of its own, created
    // at the first print and kept for later ones.
    TODrukowanieTekstowe *druk = ODrukowanieTekstowe;
    if (!druk) {
        if (!m_druk)
            m_druk = std::make_unique<TODrukowanieTekstowe>();
        druk = m_druk.get();
    }
    // The print object outlives a single print, so the rows of the previous one must go first.
    druk->Wyczysc();
    druk->DodajWiersz(m_teksty.NaglowkiPojazdow);
    // Rows are printed in the order of the results, that is, as the vehicle grid is sorted now.
    for (const auto &r : m_wyniki) {
        auto wiersz = std::make_unique<TRekWierszDruku>();
        wiersz->Tlo = velmo::kolorRGB(180, 180, 255);
        wiersz->Kolor = velmo::kKolorCzarny;
        wiersz->Komorki << TekstPojazdu(*r, 0, nazwa(r->IdPojazdu)) << TekstPojazdu(*r, 1, {});
        druk->DodajWiersz(std::move(wiersz));
    }
    if (!druk->Rozpocznij(false))
        return;
    druk->Tytul = PomoceVL::SlownikTekst(m_slownik, QStringLiteral("dial1"));
    // The century is put before the edit's text, so this relies on that text beginning with a
    // two-digit year after 2000.
    druk->OkresOd = QStringLiteral("20") + eOdD->Tekst();
    druk->OkresDo = QStringLiteral("20") + eDoD->Tekst();
    druk->Drukuj();
}

void TORaportyStatystyczne::EkrStatClick()
{
    // The detail window belongs to a drive of the list about to be rebuilt, so it is faded out.
    if (m_szczegoly->isVisible())
        m_szczegoly->Ukryj();
    PokazJazdyPojazdu();
}

void TORaportyStatystyczne::EkrStatMouseUp(int kolumna)
{
    // Clicking the current sort column does nothing; the order is not reversed. The limits match
    // the grid's columns 0 and 1.
    if (kolumna == m_sortPojazdy || kolumna < 0 || kolumna > 1)
        return;
    m_sortPojazdy = kolumna;
    sortujIPokaz();
    EkrStatClick();
    EkranStylJazdyClick();
}

void TORaportyStatystyczne::EkranStylJazdyClick()
{
    if (m_szczegoly->isVisible())
        m_szczegoly->Ukryj();
}

void TORaportyStatystyczne::EkranStylJazdyMouseUp(int kolumna)
{
    if (kolumna == m_sortJazdy || kolumna < 0 || kolumna > 5)
        return;
    // The column is remembered for the whole window, so a vehicle selected later has its drives
    // sorted by it too.
    m_sortJazdy = kolumna;
    PokazJazdyPojazdu();
    EkranStylJazdyClick();
}

void TORaportyStatystyczne::EkranStylJazdyDblClick()
{
    const AnalizaStyluObr::TRekJazdaObr *j = WybranaJazda();
    if (!j)
        return;
    // The drive is handed over before show(), whose event starts the fade-in; the window appears
    // with its corner at the cursor.
    m_szczegoly->PokazJazde(*j);
    m_szczegoly->move(QCursor::pos());
    m_szczegoly->show();
}

void TORaportyStatystyczne::Gradient1Click()
{
    if (m_szczegoly->isVisible())
        m_szczegoly->Ukryj();
}

// Gives the vehicle and the period of the current drive for the report and the maps. The outputs
// are written only when it returns true, so callers must test the result first.
bool TORaportyStatystyczne::okresJazdy(std::int32_t &id, TDateTime &od, TDateTime &doCzasu) const
{
    const TRekWynikStyluPojazdu *r = WybranyWynik();
    const AnalizaStyluObr::TRekJazdaObr *j = WybranaJazda();
    if (!r || !j)
        return false;
    // hours and minutes: the seconds dropped
    const auto minuty = [](TDateTime t) { return std::floor(t * 1440.0 + 1e-7) / 1440.0; };
    id = r->IdPojazdu;
    // The small addition in the rounding absorbs floating-point error: an exact 10:15 that comes
    // out as 614.99999999 minutes stays 615 instead of falling to 614. It amounts to about 6
    // microseconds, so 10:15:40 still becomes 10:15.
    od = minuty(j->Pierwsze().Czas());
    doCzasu = minuty(j->Ostatnie().Czas());
    return true;
}

void TORaportyStatystyczne::Raportszczegowy2Click()
{
    std::int32_t id = 0;
    TDateTime od = 0, doCzasu = 0;
    if (!okresJazdy(id, od, doCzasu) || !velmo::CzyFunkcjaAktywna(11))
        return;
    EV_RaportOgolny::PokazRaportSzczegolowy(id, od, doCzasu);
}

void TORaportyStatystyczne::Mapazewntrzna1Click()
{
    // the outside map program is driven through the detailed report, when both exist
    std::int32_t id = 0;
    TDateTime od = 0, doCzasu = 0;
    if (!okresJazdy(id, od, doCzasu))
        return;
    if (velmo::dekoderTrasy(velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej))
        EV_RaportOgolny::PokazRaportSzczegolowy(id, od, doCzasu);
}

void TORaportyStatystyczne::Mapawektorowa2Click()
{
    std::int32_t id = 0;
    TDateTime od = 0, doCzasu = 0;
    // The menu already hides this entry while the function is inactive; the test here also covers
    // a call that does not come through the menu.
    if (!okresJazdy(id, od, doCzasu) || !velmo::CzyFunkcjaAktywna(12))
        return;
    TORaportMapy m;
    // The vehicle and the period are filled in before the object is passed to the map.
    m.IdTrasy = -1;
    m.IdPojazdu = id;
    m.UstawOkres(od, doCzasu);
    m.PrzekazDoMapy();
    m.WyznaczNaMapie(this);
    m.PokazMape();
}

void TORaportyStatystyczne::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    velmo::placeUnderMainWindow(this);
    // Registered at each showing and removed in closeEvent, so the entry on the window bar follows
    // the window's visibility.
    velmo::registerOnWindowBar(this, windowTitle(), false, kRodzajOkna);
    FormResize();
}

// Closing only hides the window, so its results, period and sorting are there when it is shown
// again. Ignoring the event keeps Qt from carrying out the close itself.
void TORaportyStatystyczne::closeEvent(QCloseEvent *event)
{
    velmo::unregisterFromWindowBar(this);
    // Hidden directly and not faded out, as the report it belongs to disappears at once.
    if (m_szczegoly->isVisible())
        m_szczegoly->hide();
    hide();
    event->ignore();
}

void TORaportyStatystyczne::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

bool TORaportyStatystyczne::eventFilter(QObject *watched, QEvent *event)
{
    // The press is not consumed here; the panel still receives it after the detail window has
    // begun to fade.
    if (watched == m_tlo && event->type() == QEvent::MouseButtonPress)
        Gradient1Click();
    // The release is consumed because the click has already been handled as a button press.
    if (watched == ePojazdNazwa && event->type() == QEvent::MouseButtonRelease) {
        SpeedButton1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace velmo {

// Registers only a creator; the window is built when the command is first used. Later uses return
// the same window, and their owner argument is then ignored.
void registerEngineSpeedStyleReportWindow()
{
    registerCommandWindow(QStringLiteral("TORaportyStatystyczne"), [](QWidget *owner) -> QWidget * {
        if (!ORaportyStatystyczne)
            ORaportyStatystyczne = new TORaportyStatystyczne(owner);
        return ORaportyStatystyczne;
    });
}

} // namespace velmo
