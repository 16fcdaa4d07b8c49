/*
 * Runs the trips report window: the user picks a vehicle or a saved route and a period, and
 * m_raport computes the rows that the grid shows. The window keeps no rows of its own; the model,
 * the cell painter and the mouse handlers all ask m_raport, with grid row = model row + 1. The
 * period lives in the four edits, written by UstawOkres and read back by Okres, so it must be put
 * there before bWyznaczClick runs. The selected range of rows is kept in m_raport and supplies the
 * period for the map and the other reports opened from the context menu.
 */
#include "reporting/ui/trips/RaportPrzejazdow.h"

#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/WyborZBazyPojedynczy.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "maps/CacheGeoThrd.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ObszaryStaleOpcje.h"
#include "platform/UiServices.h"
#include "reporting/common/BazaTras.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/episodes/Obsl_ZmianyObszarow.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/GridModel.h"
#include "reporting/output/RPObszarowConfDruk.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/RPObszarowConfDruk.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/RPPostojowOpcje.h"
#include "reporting/ui/trips/RPPrzejazdowDefKolors.h"
#include "reporting/ui/trips/RPPrzejazdowMinCzasObsz.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

TORaportPrzejazdow *ORaportPrzejazdow = nullptr;

namespace {

// A TDateTime counts days, so one second is 1/86400 of a unit.
constexpr double kSekunda = 1.0 / 86400;

// Finds a window already made at program start. The result is null when there is no startup
// sequence, no such object or the object is not a widget, so callers must test it.
QWidget *gotoweOkno(const char *klasa)
{
    auto *seq = velmo::StartupSequence::instance();
    return qobject_cast<QWidget *>(seq ? seq->object(klasa) : nullptr);
}

// The column 0 pictures: a small symbol of the row kind.
void rysujObrazek(QPainter *p, const QRect &r, int rodzaj)
{
    // A 12 by 12 square, centred in height: in a row 20 high it starts (20 - 12) / 2 = 4 pixels
    // below the top.
    const QRect k(r.left() + 4, r.top() + (r.height() - 12) / 2, 12, 12);
    // Brush, pen and smoothing are changed below; restoring them keeps the symbol from affecting
    // the cells painted after it.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    switch (rodzaj) {
    case TRaportPrzejazdow::Jazda:
    case TRaportPrzejazdow::SumaJazd:
        p->setBrush(QColor(40, 120, 40));
        p->setPen(Qt::NoPen);
        p->drawPolygon(QPolygon({k.topLeft(), QPoint(k.right(), k.center().y()), k.bottomLeft()}));
        break;
    case TRaportPrzejazdow::Postoj:
    case TRaportPrzejazdow::SumaPostojow:
        p->setBrush(QColor(200, 30, 30));
        p->setPen(Qt::NoPen);
        p->drawRect(k.adjusted(1, 1, -1, -1));
        break;
    case TRaportPrzejazdow::Zatrzymanie:
    case TRaportPrzejazdow::SumaZatrzyman:
        p->setBrush(QColor(230, 150, 0));
        p->setPen(Qt::NoPen);
        p->drawEllipse(k);
        break;
    case TRaportPrzejazdow::PobytObszar:
    case TRaportPrzejazdow::SumaObszaru:
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(QColor(30, 60, 200), 2));
        p->drawRect(k.adjusted(1, 1, -1, -1));
        break;
    case TRaportPrzejazdow::Ulica:
    case TRaportPrzejazdow::Wizyta:
        p->setPen(QPen(QColor(90, 90, 90), 2));
        p->drawLine(k.left(), k.center().y(), k.right(), k.center().y());
        break;
    case TRaportPrzejazdow::Tankowanie:
    case TRaportPrzejazdow::Ubytek:
        p->setBrush(QColor(30, 90, 200));
        p->setPen(Qt::NoPen);
        p->drawRoundedRect(k.adjusted(2, 0, -2, 0), 2, 2);
        break;
    // Other row kinds get no symbol, only the background that the caller has already filled.
    default:
        break;
    }
    p->restore();
}

} // namespace

// The grid over the report's display rows: model row i is grid row i + 1 (row 0 is the header).
class TModelRaportuPrzejazdow : public velmo::grid::ReportTableModel
{
public:
    // Holds the report by reference and copies no rows, so after the report's rows change the view
    // is right only once odswiez has run.
    TModelRaportuPrzejazdow(TRaportPrzejazdow &r, std::vector<velmo::grid::ColumnSpec> kolumny,
                            QObject *parent)
        : ReportTableModel(std::move(kolumny), parent)
        , m_r(r)
    {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The header is not a model row: when the report counts 5 grid rows, the model has 4,
        // numbered 0 to 3, which stand for grid rows 1 to 4.
        return parent.isValid() ? 0 : m_r.LiczbaWierszySiatki() - 1;
    }
    QVariant rawValue(int row, int columnId) const override
    {
        // A grid row may have no report row behind it; it then shows empty text, and rowColours
        // gives it a fixed background.
        const TRekWierszPrzejazdow *w = m_r.WierszSiatki(row + 1);
        return w ? m_r.TekstKomorki(*w, columnId) : QString();
    }
    velmo::grid::RowColours rowColours(int row) const override
    {
        const TRekWierszPrzejazdow *w = m_r.WierszSiatki(row + 1);
        if (!w)
            return {velmo::kolorRGB(255, 251, 240), velmo::kKolorCzarny};
        velmo::TColor tlo = m_r.KolorTla(*w);
        // Selected rows are marked by a scaled background colour, not by the table's own
        // selection. The painter of column 0 repeats this calculation, so the two must be changed
        // together.
        if (m_r.Zaznaczony(row + 1))
            tlo = Robocze::SkalujKolor(tlo, 70);
        return {tlo, m_r.KolorTekstu(*w)};
    }
    // For a changed set of rows. The reset makes the view forget its current row, so where only
    // colours or texts differ odswiezKolory is the gentler choice.
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }
    void odswiezKolory()
    {
        // Without rows the last index would be -1, which is no valid range to report.
        if (rowCount() > 0)
            notifyRowsChanged(0, rowCount() - 1);
    }

private:
    TRaportPrzejazdow &m_r;
};

TORaportPrzejazdow::TORaportPrzejazdow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ORaportPrzejazdow"));
    // The first window made becomes the shared one; later ones leave the pointer alone.
    if (!ORaportPrzejazdow)
        ORaportPrzejazdow = this;
    // Nothing in this constructor loads the dictionary: t() relies on m_raport.Slownik as it
    // stands once the member has been built.
    setWindowTitle(t("TytulOkna", "Przejazdy"));
    m_raport.Opcje.Wczytaj();
    m_raport.Kolory.Wczytaj();
    // The colour window's record wins over the file just read, so the report starts with the
    // colours in use in the program.
    if (ORPPrzejazdowDefKolors)
        m_raport.Kolory = ORPPrzejazdowDefKolors->Rekord;
    // Without the options object there is no chosen set to pass on, and nullopt stands for that.
    if (obszaryStaleOpcje())
        m_raport.DetektorObszarow().Obszary().DodajObszaryStale(obszaryStaleOpcje()->Wybrane());
    else
        m_raport.DetektorObszarow().Obszary().DodajObszaryStale(std::nullopt);
    // Asked at the time of each call, so a changed setting counts without reopening the window.
    // With no main object the vector map is the source.
    m_raport.ZrodloAdresow = [] {
        return !oglowny || oglowny->OpcjeZaaw.AdrMC()
                       ? velmo::ZrodloAdresowTrasy::MapaWektorowa
                       : velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej;
    };
    // With no map address configured the answer is 6 and no map is created. Otherwise the map is
    // made on first use and kept in m_mapa for later calls.
    m_raport.DekodujAdresy = [this](std::vector<TRekZapytanieAdresu> &lista) {
        if (!oglowny || oglowny->ConfigCfg.VuzIvivor_Adres.isEmpty())
            return 6;
        if (!m_mapa)
            m_mapa = std::make_unique<TOMapaWektorowa>();
        // The cast is right only while m_mapa holds nothing but the TOMapaWektorowa created above.
        return static_cast<TOMapaWektorowa *>(m_mapa.get())->DekodujAdresy(lista);
    };

    PokazDialog = [](QDialog &d) { return d.exec() == QDialog::Accepted; };
    // The length limit is that of a remark, but the same prompt also asks for a route name, which
    // SpeedButton2Click then cuts to its own limit.
    PodajTekst = [this](const QString &caption, const QString &text) {
        return TOWprowadzTekst::Zapytaj(this, caption, text, TRekUwaga::kDlugoscTekstu);
    };

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(5, 5, 5, 5);
    lay->setSpacing(4);
    auto *gora = new QGridLayout;
    gora->setHorizontalSpacing(6);
    gora->setVerticalSpacing(3);
    const auto pole = [this](const char *nazwa, int szer) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setFixedWidth(szer);
        return e;
    };
    const auto narzedzie = [this](const char *nazwa, const QString &tekst, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(tekst);
        b->setToolTip(hint);
        b->setAutoRaise(false);
        return b;
    };
    ePojazd = pole("ePojazd", 200);
    ePojazd->setReadOnly(true);
    eTrasa = pole("eTrasa", 200);
    eTrasa->setReadOnly(true);
    eOdD = pole("eOdD", 70);
    eOdC = pole("eOdC", 50);
    eDoD = pole("eDoD", 70);
    eDoC = pole("eDoC", 50);
    SpeedButton1 = narzedzie("SpeedButton1", QStringLiteral("..."), QString());
    SpeedButton11 = narzedzie("SpeedButton11", QStringLiteral("..."), QString());
    gora->addWidget(new QLabel(t("lab1", "Pojazd:"), this), 0, 0);
    gora->addWidget(ePojazd, 0, 1);
    gora->addWidget(SpeedButton1, 0, 2);
    gora->addWidget(new QLabel(t("lab2", "Trasa:"), this), 1, 0);
    gora->addWidget(eTrasa, 1, 1);
    gora->addWidget(SpeedButton11, 1, 2);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this), 0, 3);
    gora->addWidget(eOdD, 0, 4);
    gora->addWidget(eOdC, 0, 5);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this), 1, 3);
    gora->addWidget(eDoD, 1, 4);
    gora->addWidget(eDoC, 1, 5);
    bWyznacz = velmo::dialogButton(t("bOkresy", "Wyznacz"), this, true);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    Button1 = velmo::dialogButton(t("but1", "Parametry"), this);
    Button2 = velmo::dialogButton(t("bObszary", "Obszary"), this);
    Button3 = velmo::dialogButton(t("bCzasPobytu", "Czas pobytu"), this);
    Button4 = velmo::dialogButton(t("bKolory", "Kolory"), this);
    gora->addWidget(bWyznacz, 0, 6, 2, 1);
    gora->addWidget(Button1, 0, 7);
    gora->addWidget(Button2, 1, 7);
    gora->addWidget(Button3, 0, 8);
    gora->addWidget(Button4, 1, 8);
    SpeedButton4 = narzedzie("SpeedButton4", QStringLiteral("TXT"), t("hint1", "Eksport danych do pliku tekstowego"));
    SpeedButton5 = narzedzie("SpeedButton5", t("hint2", "Wydruk"), t("hint2", "Wydruk"));
    SpeedButton3 = narzedzie("SpeedButton3", t("hint3", "Zapisz"), t("hint3", "Zapisz"));
    SpeedButton2 = narzedzie("SpeedButton2", t("hint4", "Zapisz jako"), t("hint4", "Zapisz jako"));
    SpeedButton6 = narzedzie("SpeedButton6", t("hint5", "Usuń"), t("hint5", "Usuń"));
    auto *narzedzia = new QHBoxLayout;
    for (QToolButton *b : {SpeedButton4, SpeedButton5, SpeedButton3, SpeedButton2, SpeedButton6})
        narzedzia->addWidget(b);
    gora->addLayout(narzedzia, 0, 9, 2, 1, Qt::AlignVCenter);
    gora->setColumnStretch(10, 1);
    lay->addLayout(gora);

    std::vector<velmo::grid::ColumnSpec> kolumny;
    // One width for each column, in the order of the report's column numbers. The last belongs to
    // the description, which odswiezSzerokosci leaves out of the fitting.
    const int szer[TRaportPrzejazdow::kKolumny] = {22, 157, 86, 80, 77, 116, 97, 313};
    for (int k = 0; k < TRaportPrzejazdow::kKolumny; ++k) {
        velmo::grid::ColumnSpec c;
        // The id is the report's own column number; rawValue hands it unchanged to TekstKomorki.
        c.id = k;
        c.caption = m_raport.TekstNaglowka(k);
        c.widthHint = szer[k];
        c.fixed = true;
        kolumny.push_back(c);
    }
    m_model = new TModelRaportuPrzejazdow(m_raport, std::move(kolumny), this);
    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(m_model);
    Ekran->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
    Ekran->setFooterEnabled(false);
    Ekran->applyLayout();
    Ekran->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows must stay in report order, because a model row is turned into a grid row just by adding
    // 1.
    Ekran->table()->setSortingEnabled(false);
    Ekran->table()->verticalHeader()->setDefaultSectionSize(20);
    // Column 0 is painted entirely here, so the background, selected or not, has to be filled
    // before the symbol is drawn.
    Ekran->setCellPainter(0, [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        const TRekWierszPrzejazdow *w = m_raport.WierszSiatki(i.row() + 1);
        if (!w)
            return;
        velmo::TColor tlo = m_raport.KolorTla(*w);
        if (m_raport.Zaznaczony(i.row() + 1))
            tlo = Robocze::SkalujKolor(tlo, 70);
        p->fillRect(o.rect, velmo::toQColor(tlo));
        rysujObrazek(p, o.rect, w->Rodzaj);
    });
    lay->addWidget(Ekran, 1);

    BcBarPopupMenu1 = new QMenu(this);
    const auto pozycja = [this](const char *klucz, const char *dom, void (TORaportPrzejazdow::*f)()) {
        QAction *a = BcBarPopupMenu1->addAction(t(klucz, dom));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    pozycja("ppm1", "Zaznacz wszystko", &TORaportPrzejazdow::Zaznaczwszystko1Click);
    pozycja("ppm2", "Odznacz wszystko", &TORaportPrzejazdow::Odznaczwszystko1Click);
    BcBarPopupMenu1->addSeparator();
    QAction *szczeg = pozycja("ppm4", "Raport szczegółowy", &TORaportPrzejazdow::Raportszczegolowy1Click);
    pozycja("ppm5", "Raport eksploatacji", &TORaportPrzejazdow::Raporteksploatacji1Click);
    BcBarPopupMenu1->addSeparator();
    QAction *zewn = pozycja("ppm7", "Mapa zewnętrzna", &TORaportPrzejazdow::Mapazewnetrzna1Click);
    pozycja("ppm8", "Mapa wektorowa", &TORaportPrzejazdow::Mapawektorowa1Click);
    connect(BcBarPopupMenu1, &QMenu::aboutToShow, this, [szczeg, zewn] {
        // the detailed report and the outside map program are offered only where they exist
        szczeg->setEnabled(EV_RaportOgolny::RaportSzczegolowyDostepny());
        zewn->setEnabled(EV_RaportOgolny::RaportSzczegolowyDostepny()
                         && velmo::dekoderTrasy(velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej));
    });
    Ekran->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a table the position arrives in viewport coordinates; mapping it from the table itself
    // would shift the menu by the size of the header.
    connect(Ekran->table(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { BcBarPopupMenu1->popup(Ekran->table()->viewport()->mapToGlobal(p)); });

    connect(bWyznacz, &QPushButton::clicked, this, &TORaportPrzejazdow::bWyznaczClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TORaportPrzejazdow::SpeedButton1Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TORaportPrzejazdow::SpeedButton11Click);
    connect(Button1, &QPushButton::clicked, this, &TORaportPrzejazdow::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TORaportPrzejazdow::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TORaportPrzejazdow::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TORaportPrzejazdow::Button4Click);
    // The lambda drops the button's checked flag and leaves the path argument empty, which makes
    // SpeedButton4Click ask for a file.
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, &TORaportPrzejazdow::SpeedButton5Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TORaportPrzejazdow::SpeedButton3Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TORaportPrzejazdow::SpeedButton2Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TORaportPrzejazdow::SpeedButton6Click);
    connect(Ekran->table(), &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(i.row() + 1, i.column()); });
    // The selection model exists only after setModel, and another setModel call would replace it
    // and lose this connection.
    connect(Ekran->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (!i.isValid())
                    return;
                // The range before and after is compared so that the grid is repainted only when
                // the selection really changed, not at each move of the current row.
                const int przed0 = m_raport.ZaznaczOd, przed1 = m_raport.ZaznaczDo;
                m_raport.ZmianaKomorki(i.row() + 1);
                if (przed0 != m_raport.ZaznaczOd || przed1 != m_raport.ZaznaczDo)
                    m_model->odswiezKolory();
            });
    ustawFiltrMyszy();
    for (QLineEdit *e : {ePojazd, eTrasa, eOdD, eOdC, eDoD, eDoC})
        e->installEventFilter(this);

    // the period: from Monday of this week 00:00:00 to today 23:59:59
    const TDateTime dzis = std::floor(velmo::now());
    // Monday counts as 1, so on a Wednesday dt is 3 and the start is today minus 2 days.
    const int dt = Robocze::DzienTygodnia(dzis);
    // 86399 seconds after midnight is 23:59:59, the last second of the same day; a full 86400
    // would already be tomorrow.
    UstawOkres(dzis - (dt - 1), dzis + 86399 * kSekunda);
    Robocze::UstawGradientyFormy(this);
    resize(1000, 600);
}

// The global is cleared only by the window it points to, so closing a second one does not take the
// first away from its users.
TORaportPrzejazdow::~TORaportPrzejazdow()
{
    if (ORaportPrzejazdow == this)
        ORaportPrzejazdow = nullptr;
}

QString TORaportPrzejazdow::t(const char *klucz, const char *domyslny) const
{
    return PomoceVL::SlownikTekstLub(m_raport.Slownik, klucz, domyslny);
}

// Mouse events in a table go to its viewport, so a filter on the table itself would not see the
// presses on cells.
void TORaportPrzejazdow::ustawFiltrMyszy()
{
    Ekran->table()->viewport()->installEventFilter(this);
}

// The filter runs before the grid handles the event, so MyszWDol has the pressed row before
// currentRowChanged leads to ZmianaKomorki. The viewport's events are passed on, and the grid
// still moves its current row as usual.
bool TORaportPrzejazdow::eventFilter(QObject *o, QEvent *e)
{
    if (o == Ekran->table()->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            const auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton) {
                const QModelIndex i = Ekran->table()->indexAt(m->position().toPoint());
                // A press below the last row has no index and is reported as -1, which cannot be
                // mistaken for a grid row.
                m_raport.MyszWDol(i.isValid() ? i.row() + 1 : -1);
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_raport.MyszWGore();
        }
    } else if (e->type() == QEvent::MouseButtonPress) {
        // The vehicle and route edits are read-only, so a press on them works like the button
        // beside them. A press on a period edit only marks the route as no longer matching.
        if (o == ePojazd)
            SpeedButton1Click();
        else if (o == eTrasa)
            SpeedButton11Click();
        else if (o == eOdD || o == eOdC || o == eDoD || o == eDoC)
            eOdDClick();
    }
    return QWidget::eventFilter(o, e);
}

// The edits keep two-digit years and whole minutes: an end at 23:59:59 shows as 23:59, and Okres
// reads it back as 23:59:00.
void TORaportPrzejazdow::UstawOkres(TDateTime od, TDateTime do_)
{
    const QDateTime a = velmo::toQDateTime(od), b = velmo::toQDateTime(do_);
    eOdD->setText(a.toString(QStringLiteral("yy-MM-dd")));
    eOdC->setText(a.toString(QStringLiteral("HH:mm")));
    eDoD->setText(b.toString(QStringLiteral("yy-MM-dd")));
    eDoC->setText(b.toString(QStringLiteral("HH:mm")));
}

// Completes the short texts before parsing: "24-03-05" becomes "2024-03-05" and "07:30" becomes
// "07:30:00". The two results are written only when both ends can be read; on false the caller's
// values are untouched.
bool TORaportPrzejazdow::Okres(TDateTime &od, TDateTime &do_) const
{
    const auto a = Robocze::TekstyNaDataCzas(("20" + eOdD->text()).toLatin1(),
                                             (eOdC->text() + QStringLiteral(":00")).toLatin1());
    const auto b = Robocze::TekstyNaDataCzas(("20" + eDoD->text()).toLatin1(),
                                             (eDoC->text() + QStringLiteral(":00")).toLatin1());
    if (!a || !b)
        return false;
    od = *a;
    do_ = *b;
    return true;
}

// The plain colour means the name shown stands for a saved route with this period; the bluish one
// means the period may have been edited since.
void TORaportPrzejazdow::ustawKolorTrasy(bool zapisana)
{
    eTrasa->setStyleSheet(zapisana ? QString() : QStringLiteral("color: rgb(127,127,200);"));
}

// The reset comes first, so that the widths are fitted to the new rows and not to the old ones.
void TORaportPrzejazdow::Odswiez()
{
    m_model->odswiez();
    odswiezSzerokosci();
}

void TORaportPrzejazdow::odswiezSzerokosci()
{
    // the dates and durations as wide as their texts, the description taking the rest
    Ekran->fitColumns(TRaportPrzejazdow::kKolumny - 1);
}

// Opens the report for a vehicle and computes it at once. The route is dropped because the period
// comes from the caller, and that period must be in the edits before bWyznaczClick, which reads it
// from there.
void TORaportPrzejazdow::OtworzDla(std::int32_t idPojazdu, const QString &nazwa, TDateTime od,
                                    TDateTime do_)
{
    m_raport.IdPojazdu = idPojazdu;
    m_raport.IdTrasy = -1;
    m_raport.NazwaPojazdu = nazwa;
    ePojazd->setText(nazwa);
    eTrasa->clear();
    UstawOkres(od, do_);
    show();
    raise();
    bWyznaczClick();
}

void TORaportPrzejazdow::bWyznaczClick()
{
    TDateTime od = 0, do_ = 0;
    if (!Okres(od, do_)) {
        velmo::ui().showMessage(QStringLiteral("Niepoprawny okres."), QStringLiteral("Warning"),
                                velmo::MessageKind::Warning);
        return;
    }
    // The selection is a range of row numbers and would mean nothing among the new rows. It is
    // cleared only after the period has been read, so a bad date leaves the report as it was.
    m_raport.WyczyscZaznaczenie();
    // The button, cursor and progress display are set back after Wyznacz whatever its result; a
    // new early return in between would leave them stuck.
    bWyznacz->setEnabled(false);
    velmo::ui().setBusyCursor(true);
    velmo::ui().progressShow(PomoceVL::TekstGlobalnyLub("TrwaOdczyt", "Trwa odczyt danych..."), 0);
    m_model->odswiez();
    const TRaportPrzejazdow::Wynik w = m_raport.Wyznacz(od, do_);
    velmo::ui().progressHide();
    velmo::ui().setBusyCursor(false);
    bWyznacz->setEnabled(true);
    if (w == TRaportPrzejazdow::Wynik::BrakPojazdu)
        velmo::ui().showMessage(PomoceVL::TekstGlobalnyLub("BladZdarz", "Błąd odczytu zdarzeń."),
                                QStringLiteral("Warning"), velmo::MessageKind::Warning);
    // Runs after a failed computation too, so the grid always matches what m_raport now holds.
    Odswiez();
}

// Choosing a vehicle detaches the saved route, so a later save does not overwrite it with another
// vehicle. The rows shown are not recomputed until bWyznaczClick.
void TORaportPrzejazdow::SpeedButton1Click()
{
    m_raport.WyczyscZaznaczenie();
    if (!OWyborPojazdow2)
        return;
    const std::int32_t id
            = velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    if (id > 0) {
        m_raport.IdPojazdu = id;
        // Without the cache the number itself serves as the name.
        m_raport.NazwaPojazdu = OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
        ePojazd->setText(m_raport.NazwaPojazdu);
        m_raport.WybranyTutaj = true;
        m_raport.IdTrasy = -1;
        eTrasa->clear();
    } else {
        // No choice means no vehicle: with -1 in IdPojazdu both save buttons do nothing.
        ePojazd->clear();
        m_raport.IdPojazdu = -1;
    }
    m_model->odswiezKolory();
}

void TORaportPrzejazdow::SpeedButton11Click()
{
    m_raport.WyczyscZaznaczenie();
    if (!OWyborZBazyPojedynczy)
        return;
    OWyborZBazyPojedynczy->KolumnaNazwy = QStringLiteral("TS_Nazwa");
    OWyborZBazyPojedynczy->Zapytanie = {QStringLiteral("SELECT TS_ID, TS_Nazwa FROM Trasy")};
    // Cleared first, so an id left by an earlier use of this shared dialog is not taken for the
    // present choice.
    OWyborZBazyPojedynczy->WybraneId = 0;
    OWyborZBazyPojedynczy->Wybierz();
    const std::int32_t id = OWyborZBazyPojedynczy->WybraneId;
    QString nazwa;
    std::int32_t idPojazdu = 0;
    TDateTime od = 0, do_ = 0;
    // Until the route has been read, neither the report's vehicle nor its route is changed;
    // leaving here keeps both, and only the row selection is gone.
    if (id <= 0 || !OWyborZBazyPojedynczy->CzytajTrase(id, nazwa, idPojazdu, od, do_))
        return;
    m_raport.IdTrasy = id;
    eTrasa->setText(nazwa);
    m_raport.IdPojazdu = idPojazdu;
    m_raport.NazwaPojazdu = OCacheDanychB ? OCacheDanychB->NazwaPojazdu(idPojazdu) : QString();
    ePojazd->setText(m_raport.NazwaPojazdu);
    m_raport.WybranyTutaj = true;
    UstawOkres(od, do_);
    // The vehicle and the edits are set by now, and the computation takes its input from them.
    bWyznaczClick();
    ustawKolorTrasy(true);
}

void TORaportPrzejazdow::Button1Click()
{
    TORPPostojowOpcje::Edytuj(m_raport.Opcje, this);
}

// Replaces the fixed areas used by the report. The confirmation is read from the options object
// after the dialog has closed, not from the dialog's result, and without it the old areas stay.
void TORaportPrzejazdow::Button2Click()
{
    TObszaryStaleOpcjeDane *d = obszaryStaleOpcje();
    if (QWidget *w = gotoweOkno("TOObszaryStaleOpcje")) {
        if (auto *dlg = qobject_cast<QDialog *>(w))
            PokazDialog(*dlg);
    }
    if (!d || !d->Potwierdzony())
        return;
    // The rows were found with the old areas, so they are emptied and not recomputed; the reset at
    // the end shows this in the grid.
    m_raport.Wiersze.clear();
    // The old fixed areas go first, otherwise the new choice would be added to them.
    m_raport.DetektorObszarow().Obszary().UsunStale();
    m_raport.DetektorObszarow().Obszary().DodajObszaryStale(d->Wybrane());
    m_model->odswiez();
}

// The dialog works on the detector's own list, so the times typed are in the report's areas
// without any copying back here.
void TORaportPrzejazdow::Button3Click()
{
    TORPPrzejazdowMinCzasObsz::Edytuj(m_raport.DetektorObszarow().Obszary().ObszaryDoZmiany(), this);
}

void TORaportPrzejazdow::Button4Click()
{
    if (!ORPPrzejazdowDefKolors)
        return;
    PokazDialog(*ORPPrzejazdowDefKolors);
    // Copied whatever button closed the dialog, because its defaults button changes the record
    // even when Cancel follows.
    m_raport.Kolory = ORPPrzejazdowDefKolors->Rekord;
    m_model->odswiezKolory();
}

// A path given by the caller is used as it is; an empty one opens the file chooser, and an empty
// answer from that ends the export quietly.
void TORaportPrzejazdow::SpeedButton4Click(const QString &podany)
{
    QString plik = podany;
    if (plik.isEmpty())
        plik = velmo::ui().chooseSaveFile(
                PomoceVL::TekstGlobalnyLub("wyborplikexcel", "Wybór pliku"),
                PomoceVL::TekstGlobalnyLub("nazwaplikexcel", "Plik tekstowy") + QStringLiteral(" (*.txt)"),
                QStringLiteral("txt"));
    if (plik.isEmpty())
        return;
    velmo::ui().setBusyCursor(true);
    velmo::ui().progressShow(t("dial3", "Zapis pliku..."), 0);
    QString blad;
    const bool ok = m_raport.EksportTAB(plik, blad);
    velmo::ui().progressHide();
    velmo::ui().setBusyCursor(false);
    if (!ok)
        velmo::ui().showMessage(blad, QStringLiteral("Warning"), velmo::MessageKind::Warning);
}

// Printing goes on only if the settings dialog set its own accepted flag; the result of
// PokazDialog is not used.
void TORaportPrzejazdow::SpeedButton5Click()
{
    TOParametryWydrukuRaportu d(this);
    PokazDialog(d);
    if (!d.Zaakceptowano)
        return;
    TODrukowanieTekstowe *druk = ODrukowanieTekstowe;
    // Owns a printer object made just for this call when there is no shared one. It is destroyed
    // at the end of the method, so druk must not be kept.
    std::unique_ptr<TODrukowanieTekstowe> wlasny;
    if (!druk) {
        wlasny = std::make_unique<TODrukowanieTekstowe>();
        druk = wlasny.get();
    }
    m_raport.DoWydruku(*druk);
    if (!druk->Rozpocznij(false))
        return;
    // The heading data are set after Rozpocznij has agreed and before Drukuj. The dates come from
    // the edits, with the century put in front as in Okres.
    druk->Tytul = t("dial1", "Raport przejazdów: ") + ePojazd->text();
    druk->OkresOd = QString(QStringLiteral("20") + eOdD->text()).left(20);
    druk->OkresDo = QString(QStringLiteral("20") + eDoD->text()).left(20);
    druk->WKolorze = d.Opcje.Kolor();
    druk->Drukuj();
}

// Saves into the route already chosen, or falls back to saving under a new name when there is
// none. A range supplied by the report first goes into the edits, so what is saved is what the
// user sees.
void TORaportPrzejazdow::SpeedButton3Click()
{
    TDateTime od = 0, do_ = 0;
    if (m_raport.ZakresDoZapisu(od, do_))
        UstawOkres(od, do_);
    // Okres fills both values again from the edits, so they are whole minutes even when the range
    // had seconds.
    if (!Okres(od, do_) || m_raport.IdPojazdu <= 0)
        return;
    if (m_raport.IdTrasy > 0 && OWyborZBazyPojedynczy) {
        // the chosen route takes the vehicle and the period shown
        OWyborZBazyPojedynczy->ZapiszTrase(m_raport.IdTrasy, m_raport.IdPojazdu, od, do_);
        ustawKolorTrasy(true);
    } else {
        SpeedButton2Click();
    }
}

void TORaportPrzejazdow::SpeedButton2Click()
{
    TDateTime od = 0, do_ = 0;
    if (m_raport.ZakresDoZapisuJako(od, do_))
        UstawOkres(od, do_);
    if (!Okres(od, do_) || m_raport.IdPojazdu <= 0 || !OBazaTras)
        return;
    const std::optional<QString> nazwa = PodajTekst(t("hint4", "Zapisz jako"), eTrasa->text());
    // A cancelled prompt and a name of spaces alone both end here, before anything is stored.
    if (!nazwa || nazwa->trimmed().isEmpty())
        return;
    TRekZapisanaTrasa r;
    // Trimmed before cutting, so leading spaces do not use up the permitted length.
    r.Nazwa = nazwa->trimmed().left(TRekZapisanaTrasa::kNazwa);
    r.IdPojazdu = m_raport.IdPojazdu;
    r.Od = od;
    r.Do = do_;
    if (!OBazaTras->Dodaj(r)) {
        velmo::ui().showMessage(QStringLiteral("Nie udało się zapisać trasy."),
                                QStringLiteral("Warning"), velmo::MessageKind::Warning);
        return;
    }
    const auto trasy = OBazaTras->Trasy();
    // The id is taken from the last route in the list, which relies on Dodaj putting the new one
    // at the end.
    if (!trasy.empty())
        m_raport.IdTrasy = trasy.back()->Id;
    eTrasa->setText(r.Nazwa);
    ustawKolorTrasy(true);
}

void TORaportPrzejazdow::SpeedButton6Click()
{
    // The route is tested first, so the user is not asked to confirm when there is nothing to
    // delete.
    if (m_raport.IdTrasy <= 0 || !Robocze::Potwierdz())
        return;
    if (OWyborZBazyPojedynczy)
        OWyborZBazyPojedynczy->UsunTrase(m_raport.IdTrasy);
    // Only the link to the route is dropped; the vehicle, the period and the rows stay on screen.
    m_raport.IdTrasy = -1;
    eTrasa->clear();
}

void TORaportPrzejazdow::eOdDClick()
{
    ustawKolorTrasy(false);
}

void TORaportPrzejazdow::Zaznaczwszystko1Click()
{
    m_raport.ZaznaczWszystko();
    // The rows themselves are the same, so a repaint is enough and the view keeps its current row.
    m_model->odswiezKolory();
}

void TORaportPrzejazdow::Odznaczwszystko1Click()
{
    m_raport.OdznaczWszystko();
    m_model->odswiezKolory();
}

void TORaportPrzejazdow::Raportszczegolowy1Click()
{
    TDateTime od = 0, do_ = 0;
    // The period comes from the selected rows, not from the edits; when the report gives none, the
    // command does nothing.
    if (!m_raport.OkresZaznaczenia(od, do_))
        return;
    if (velmo::CzyFunkcjaAktywna(11))
        EV_RaportOgolny::PokazRaportSzczegolowy(m_raport.IdPojazdu, od, do_);
}

void TORaportPrzejazdow::Mapazewnetrzna1Click()
{
    // the outside map program is driven through the detailed report, when both exist
    TDateTime od = 0, do_ = 0;
    if (!m_raport.OkresZaznaczenia(od, do_))
        return;
    // Tested again here although the menu greys the entry out, because the method can also be
    // called without the menu.
    if (velmo::dekoderTrasy(velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej))
        EV_RaportOgolny::PokazRaportSzczegolowy(m_raport.IdPojazdu, od, do_);
}

void TORaportPrzejazdow::Mapawektorowa1Click()
{
    TDateTime od = 0, do_ = 0;
    if (!m_raport.OkresZaznaczenia(od, do_) || !velmo::CzyFunkcjaAktywna(12))
        return;
    // A missing map address is reported to the user, while a missing selection or an inactive
    // function ends the command silently.
    if (!oglowny || oglowny->ConfigCfg.VuzIvivor_Adres.isEmpty()) {
        velmo::ui().showMessage(PomoceVL::TekstGlobalnyLub("WymMC", "Wymagana mapa wektorowa."),
                                QStringLiteral("Warning"), velmo::MessageKind::Warning);
        return;
    }
    TORaportMapy m;
    // No route is passed on: the map gets the vehicle and the period of the selection, set before
    // PrzekazDoMapy is called.
    m.IdTrasy = -1;
    m.IdPojazdu = m_raport.IdPojazdu;
    m.UstawOkres(od, do_);
    m.PrzekazDoMapy();
    m.WyznaczNaMapie(this);
    m.PokazMape();
}

void TORaportPrzejazdow::Raporteksploatacji1Click()
{
    TDateTime od = 0, do_ = 0;
    if (!m_raport.OkresZaznaczenia(od, do_) || !velmo::CzyFunkcjaAktywna(13))
        return;
    // Made on first use, without a parent, and kept in the global, so the next call reuses the
    // same window.
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny();
    ORaportOgolny->UstawPojazd(m_raport.IdPojazdu);
    ORaportOgolny->UstawOkres(od, do_);
    ORaportOgolny->show();
    // Started last, after the vehicle and the period have been handed over.
    ORaportOgolny->bWyznaczClick();
}

// Edits the remark of the row. The row number is the grid's, already one higher than the model's,
// and only column 6 answers.
void TORaportPrzejazdow::EkranDblClick(int wiersz, int kolumna)
{
    if (kolumna != 6)
        return;
    // WierszSiatki gives read-only access, while UstawUwage changes the row; the cast points to
    // the report's own row, not a copy.
    auto *w = const_cast<TRekWierszPrzejazdow *>(m_raport.WierszSiatki(wiersz));
    if (!w)
        return;
    const std::optional<QString> tekst = PodajTekst(t("sPodajUwagi", "Podaj uwagi"), w->Uwaga);
    // Only a cancelled prompt stops here; an empty text goes on to UstawUwage like any other.
    if (!tekst)
        return;
    if (!m_raport.UstawUwage(*w, *tekst))
        velmo::ui().showMessage(QStringLiteral("Nie udało się zapisać uwagi."),
                                QStringLiteral("Warning"), velmo::MessageKind::Warning);
    m_model->odswiezKolory();
}

void TORaportPrzejazdow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Each showing starts without a selection, also when the window was only hidden before.
    m_raport.WyczyscZaznaczenie();
    // The window gets its place and its button only when the main window is on screen; closeEvent
    // takes the button away again.
    if (OOGlowneVL && OOGlowneVL->isVisible()) {
        velmo::placeUnderMainWindow(this);
        OOGlowneVL->DodajPrzyciskOkna(this, windowTitle(), false, kRodzajOkna);
    }
}

void TORaportPrzejazdow::closeEvent(QCloseEvent *e)
{
    if (OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(this);
    QWidget::closeEvent(e);
}

void TORaportPrzejazdow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Fitted again at each new size, so that the description column fills the width that remains.
    odswiezSzerokosci();
}
