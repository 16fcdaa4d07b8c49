/*
 * Runs the window of the vehicle operation report: the user sets a vehicle and a period, m_raport
 * computes, and two pages show the result as summary tables and as detailed rows. The table models
 * read straight from m_raport, so code that changes it has to refresh them afterwards. The row
 * selection is kept in m_zaznaczenie, which counts rows from 1, and is copied into the row model
 * for drawing. The selected rows or the date fields supply the period that is handed to the other
 * reports, the map and the saved routes. Showing the window loads the stored parameters, and
 * closing it writes them back together with the column widths.
 */
#include "reporting/ui/vehicleoperation/RaportEksploatacji.h"

#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/WyborZBazyPojedynczy.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "reporting/common/BazaTras.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/output/RPObszarowConfDruk.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/RaportPrzejazdow.h"
#include "reporting/ui/vehicleoperation/DefOkresZaaw.h"
#include "reporting/vehicleoperation/DefOkresZaawLogika.h"
#include "reporting/vehicleoperation/RaportEksploatacjiModele.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The first window constructed puts itself here and its destructor clears the pointer again. A
// further window leaves it alone, so it can be null while no first window exists.
TORaportEksploatacji *ORaportEksploatacji = nullptr;

namespace {

// Used both as the menu's left margin and as the width of the painted strip, so the entries begin
// exactly where the bar ends.
constexpr int kPasekMenu = 20;
// Height of the top panel and at the same time the y position of the tab pages, so changing it
// moves both.
constexpr int kWysokoscGory = 66;
const QString kOstrzezenie = QStringLiteral("Warning");

// "yy-mm-dd" and "hh:mm" texts of a moment
QString tekstDaty(TDateTime t)
{
    // The year is cut to two digits and moment() puts "20" back in front, so a date survives the
    // round trip through the fields only within 2000 to 2099.
    return velmo::toQDateTime(t).toString(QStringLiteral("yy-MM-dd"));
}
QString tekstCzasu(TDateTime t)
{
    // Seconds are dropped here and read back as ":00", so 12:34:56 written to a field returns as
    // 12:34:00.
    return velmo::toQDateTime(t).toString(QStringLiteral("HH:mm"));
}

std::optional<TDateTime> moment(const QString &data, const QString &czas)
{
    // "24-03-05" and "14:30" become "2024-03-05" and "14:30:00" before parsing. The result is
    // optional, so callers test the period with Pelny() before they dereference an end.
    return Robocze::TekstyNaDataCzas((QStringLiteral("20") + data).toLatin1(),
                                     (czas + QStringLiteral(":00")).toLatin1());
}

} // namespace

// --- the popup menu with its side bar ---------------------------------------------------------

TMenuZPaskiem::TMenuZPaskiem(const QString &napis, QWidget *parent)
    : QMenu(parent)
    , m_napis(napis)
{
    // Without this margin the strip, which is painted after the entries, would cover their left 20
    // pixels.
    setContentsMargins(kPasekMenu, 0, 0, 0);
}

void TMenuZPaskiem::paintEvent(QPaintEvent *e)
{
    // The base class paints first, because the bar is laid over the finished menu.
    QMenu::paintEvent(e);
    QPainter p(this);
    const QRect pasek(0, 0, kPasekMenu, height());
    QLinearGradient g(pasek.topLeft(), pasek.bottomLeft());
    g.setColorAt(0, QColor(242, 0, 71));
    g.setColorAt(1, QColor(120, 0, 40));
    p.fillRect(pasek, g);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // the text runs upwards from the bottom edge
    p.translate(0, height());
    // With the origin at the bottom left corner and this turn, x runs up the bar and y runs across
    // it. The text rectangle is therefore as long as the menu is high: a menu 200 pixels high
    // gives the text 188, starting 6 pixels above the bottom.
    p.rotate(-90);
    p.drawText(QRect(6, 0, height() - 12, kPasekMenu), Qt::AlignLeft | Qt::AlignVCenter, m_napis);
}

// --- the window ---------------------------------------------------------------------------------

TORaportEksploatacji::TORaportEksploatacji(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ORaportEksploatacji"));
    if (!ORaportEksploatacji)
        ORaportEksploatacji = this;
    setWindowTitle(t("TytulOkna", "Raport Eksploatacji"));
    setMinimumSize(680, 300);

    // The period definitions, the new route and the print options are opened through this
    // function. Its result is not used by those callers, which look at the state of the dialog or
    // refresh regardless.
    PokazDialog = [](QDialog &d) {
        return d.exec() == QDialog::Accepted;
    };
    // -1 stands for "no vehicle", both after a cancelled choice and when the chooser does not
    // exist. SpeedButton1Click relies on that value.
    WybierzPojazd = [] {
        if (!OWyborPojazdow2)
            return std::int32_t(-1);
        return velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    };

    // The order matters: budujMenu() attaches its menus to the tables that budujStrony() creates,
    // and UstawOkres() below writes into the fields made by budujGore().
    budujGore();
    budujStrony();
    budujMenu();

    // the period: from the first day of the month a week back, 00:00, to today, 23:59
    const TDateTime dzis = std::floor(velmo::now());
    // TDateTime counts in days, so 1439/1440 is 23 hours 59 minutes. On 5 March the week back
    // lands on 27 February and the period starts on 1 February; from 8 March on it starts on 1
    // March.
    UstawOkres(Robocze::PoczatekMiesiaca(dzis - 7), dzis + 1439.0 / 1440);
    Robocze::UstawGradientyFormy(this);
    resize(1000, 620);
}

TORaportEksploatacji::~TORaportEksploatacji()
{
    if (ORaportEksploatacji == this)
        ORaportEksploatacji = nullptr;
}

QString TORaportEksploatacji::t(const char *klucz, const char *domyslny) const
{
    return m_raport.Tekst(klucz, domyslny);
}

// Fills a grid of two rows: vehicle and route in columns 0 to 2, the period in 3 to 5, the options
// in 6 to 8, buttons in 9 and 10, tools in 11 to 13. The empty column 14 takes the spare width and
// keeps the controls together on the left.
void TORaportEksploatacji::budujGore()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *g = new QGridLayout(Panel1);
    g->setContentsMargins(6, 5, 6, 3);
    g->setHorizontalSpacing(5);
    g->setVerticalSpacing(4);
    const auto pole = [this](const char *nazwa, int szer) {
        auto *e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setFixedWidth(szer);
        return e;
    };
    const auto narzedzie = [this](const char *nazwa, const QString &tekst, const QString &hint) {
        auto *b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(tekst);
        b->setToolTip(hint);
        return b;
    };
    ePojazdNazwa = pole("ePojazdNazwa", 170);
    // The field just displays the choice. A mouse press on it opens the chooser by way of
    // eventFilter(), and the route field works the same way.
    ePojazdNazwa->setReadOnly(true);
    eJazda = pole("eJazda", 170);
    eJazda->setReadOnly(true);
    eOdD = pole("eOdD", 70);
    eOdT = pole("eOdT", 48);
    eDoD = pole("eDoD", 70);
    eDoT = pole("eDoT", 48);
    SpeedButton1
            = narzedzie("SpeedButton1", QStringLiteral("..."), t("hintPojazd", "Wybór pojazdu"));
    SpeedButton11 = narzedzie("SpeedButton11", QStringLiteral("..."), t("dial2", "Wybór trasy"));
    g->addWidget(new QLabel(t("lPojazd", "Pojazd:"), Panel1), 0, 0);
    g->addWidget(ePojazdNazwa, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(new QLabel(t("lJazda", "Trasa:"), Panel1), 1, 0);
    g->addWidget(eJazda, 1, 1);
    g->addWidget(SpeedButton11, 1, 2);
    g->addWidget(new QLabel(t("lOd", "Od:"), Panel1), 0, 3);
    g->addWidget(eOdD, 0, 4);
    g->addWidget(eOdT, 0, 5);
    g->addWidget(new QLabel(t("lDo", "Do:"), Panel1), 1, 3);
    g->addWidget(eDoD, 1, 4);
    g->addWidget(eDoT, 1, 5);

    cbPominBledne = new QCheckBox(t("cbPominBledne", "Pomiń błędne pozycje"), Panel1);
    cbPominBledne->setObjectName(QStringLiteral("cbPominBledne"));
    cbPominBledne->setChecked(true);
    cbOkresyZaaw = new QCheckBox(t("cbOkresyZaaw", "Okresy zaawansowane"), Panel1);
    cbOkresyZaaw->setObjectName(QStringLiteral("cbOkresyZaaw"));
    bOkresyZaaw = velmo::dialogButton(t("bOkresyZaaw", "Okresy"), Panel1);
    SpeedButton7 = narzedzie("SpeedButton7", QStringLiteral("..."),
                             t("hintWyswietlane", "Wyświetlane okresy"));
    g->addWidget(cbPominBledne, 0, 6);
    g->addWidget(cbOkresyZaaw, 1, 6);
    auto *okresy = new QHBoxLayout;
    okresy->setSpacing(2);
    okresy->addWidget(bOkresyZaaw);
    okresy->addWidget(SpeedButton7);
    g->addLayout(okresy, 1, 7, 1, 2);

    Button1 = velmo::dialogButton(t("bParametry", "Parametry"), Panel1);
    Button2 = velmo::dialogButton(t("bParametryPaliwa", "Parametry paliwa"), Panel1);
    Button3 = velmo::dialogButton(t("bMapaWektorowa", "Mapa wektorowa"), Panel1);
    Button4 = velmo::dialogButton(t("bMapaZewnetrzna", "Mapa zewnętrzna"), Panel1);
    // the fuel parameters have no dialog of their own: shown, but not offered
    Button2->setEnabled(false);
    g->addWidget(Button1, 0, 9);
    g->addWidget(Button2, 1, 9);
    g->addWidget(Button3, 0, 10);
    g->addWidget(Button4, 1, 10);

    SpeedButton2 = narzedzie("SpeedButton2", t("bZapiszTrase", "Zapisz trasę"),
                             t("hintZapiszTrase", "Zapisz trase"));
    SpeedButton3 = narzedzie("SpeedButton3", t("bZapiszNowa", "Zapisz nową trasę"),
                             t("hintZapiszNowa", "Zapisz nową trasę"));
    SpeedButton4 = narzedzie("SpeedButton4", QStringLiteral("TXT"),
                             t("hintEksport", "Eksport danych do Ecell"));
    SpeedButton5 = narzedzie("SpeedButton5", t("bWydruk", "Wydruk"), t("hintWydruk", "Wydruk"));
    SpeedButton6 = narzedzie("SpeedButton6", t("bEksportDanych", "Eksport"),
                             t("hintEksportDanych", "Eksport danych"));
    // no export of its own behind it: shown, but not offered
    SpeedButton6->setEnabled(false);
    // the tool buttons by their pictures, their names in the hints
    for (auto [b, ikona] :
         {std::pair{SpeedButton2, "trasa_zapisz"}, std::pair{SpeedButton3, "archiwum_zapisz"},
          std::pair{SpeedButton4, "eksport_csv"}, std::pair{SpeedButton5, "wydruk"},
          std::pair{SpeedButton6, "eksport_pdf"}}) {
        b->setIcon(QIcon(QStringLiteral(":/icons/rp/%1.svg").arg(QLatin1String(ikona))));
        b->setIconSize(QSize(20, 20));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
    }
    g->addWidget(SpeedButton2, 0, 11);
    g->addWidget(SpeedButton3, 1, 11);
    g->addWidget(SpeedButton4, 0, 12);
    g->addWidget(SpeedButton5, 1, 12);
    g->addWidget(SpeedButton6, 0, 13);
    // the kinds of saving side by side with their names, so that the two are not confused
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Has to follow the picture loop, which made these two buttons icon-only as well, and precede
    // the width loop below, whose size hints depend on the final style.
    SpeedButton3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    g->setColumnStretch(14, 1);
    // every caption whole: the panel is wide enough, the layout must not squeeze a button
    for (QAbstractButton *b : Panel1->findChildren<QAbstractButton *>())
        b->setMinimumWidth(b->sizeHint().width());

    // A child of the window and not of Panel1, so the grid does not place it; resizeEvent() does.
    bWyznacz = velmo::dialogButton(t("bWyznacz", "Wyznacz"), this, true);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setFixedSize(90, 52);

    connect(bWyznacz, &QPushButton::clicked, this, &TORaportEksploatacji::bWyznaczClick);
    connect(Button1, &QPushButton::clicked, this, &TORaportEksploatacji::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TORaportEksploatacji::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TORaportEksploatacji::Button4Click);
    connect(bOkresyZaaw, &QPushButton::clicked, this, &TORaportEksploatacji::bOkresyZaawClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TORaportEksploatacji::SpeedButton1Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TORaportEksploatacji::SpeedButton11Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TORaportEksploatacji::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TORaportEksploatacji::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TORaportEksploatacji::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TORaportEksploatacji::SpeedButton5Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TORaportEksploatacji::SpeedButton7Click);
    // clicked() comes from the user's action and not from setChecked(), so code that changes the
    // box has to call the handler itself when it wants the effects.
    connect(cbOkresyZaaw, &QCheckBox::clicked, this, &TORaportEksploatacji::cbOkresyZaawClick);
    // QLineEdit has no clicked signal, so presses on these fields are caught with an event filter.
    for (QLineEdit *e : {ePojazdNazwa, eJazda, eOdD, eOdT, eDoD, eDoT})
        e->installEventFilter(this);
}

// The order of the addTab() calls is relied on elsewhere: the summary page is index 0 and the rows
// page index 1.
void TORaportEksploatacji::budujStrony()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const velmo::TColor czerwony = velmo::kolorRGB(199, 0, 66);

    auto *ogolne = new QWidget;
    auto *lo = new QHBoxLayout(ogolne);
    lo->setContentsMargins(2, 2, 2, 2);
    lo->setSpacing(6);
    m_modelOgolne = new TModelPodsumowaniaEksploatacji(
            m_raport, TModelPodsumowaniaEksploatacji::Tabela::Ogolne, this);
    m_modelLiczniki = new TModelPodsumowaniaEksploatacji(
            m_raport, TModelPodsumowaniaEksploatacji::Tabela::Liczniki, this);
    // Builds one summary table in the common look and appends it to the page, so the order of the
    // calls is the order from left to right.
    const auto tabela = [&](const char *nazwa, TModelPodsumowaniaEksploatacji *m, int szer) {
        auto *v = new velmo::ReportGridView(ogolne);
        v->setObjectName(QString::fromLatin1(nazwa));
        v->setModel(m);
        v->setHeaderGradient(czerwony, czerwony);
        v->setFooterEnabled(false);
        v->applyLayout();
        v->table()->setSortingEnabled(false);
        v->table()->setSelectionMode(QAbstractItemView::SingleSelection);
        v->table()->verticalHeader()->setDefaultSectionSize(18);
        QFont f = v->table()->horizontalHeader()->font();
        f.setBold(true);
        v->table()->horizontalHeader()->setFont(f);
        v->setFixedWidth(szer);
        lo->addWidget(v);
        return v;
    };
    dgDane = tabela("dgDane", m_modelOgolne, 200 + 120 + 22);
    dgCount = tabela("dgCount", m_modelLiczniki, 200 + 3 * 90 + 22);
    lbOkrZaw = new QListWidget(ogolne);
    lbOkrZaw->setObjectName(QStringLiteral("lbOkrZaw"));
    lbOkrZaw->setFixedWidth(170);
    lbOkrZaw->setVisible(false);
    lo->addWidget(lbOkrZaw);
    lo->addStretch(1);
    // Follows the current row and not a click, so moving through the list with the keyboard
    // switches the summary too.
    connect(lbOkrZaw, &QListWidget::currentRowChanged, this, [this](int) { lbOkrZawClick(); });
    PageControl1->addTab(ogolne, t("tsOgolne", "Ogólne"));

    m_modelWierszy = new TModelWierszyEksploatacji(m_raport, this);
    Ekran = new velmo::ReportGridView;
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(m_modelWierszy);
    Ekran->setHeaderGradient(czerwony, czerwony);
    Ekran->setFooterEnabled(false);
    Ekran->applyLayout();
    QTableView *tv = Ekran->table();
    // A table row is mapped to a report row by its position alone, in wierszPod() and
    // odswiezZaznaczenie(), so the rows must stay in report order.
    tv->setSortingEnabled(false);
    // Qt's own selection is off because the marked rows are drawn from the range given to the
    // model with UstawZaznaczenie().
    tv->setSelectionMode(QAbstractItemView::NoSelection);
    tv->verticalHeader()->setDefaultSectionSize(18);
    // the three lines of a title at 1, 13 and 25 pixels of the 40-pixel header
    QFont hf = tv->horizontalHeader()->font();
    hf.setPixelSize(11);
    tv->horizontalHeader()->setFont(hf);
    tv->horizontalHeader()->setFixedHeight(40);
    QPalette pal = tv->viewport()->palette();
    pal.setColor(QPalette::Base, QColor(248, 248, 255));
    tv->viewport()->setPalette(pal);
    tv->viewport()->setAutoFillBackground(true);
    // A table view receives its mouse events on the viewport, so a filter on the view itself would
    // miss the presses in the cells.
    tv->viewport()->installEventFilter(this);
    tv->viewport()->setMouseTracking(false);
    PageControl1->addTab(Ekran, t("tsSzczegoly", "Szczegóły"));
}

void TORaportEksploatacji::budujMenu()
{
    // Returns the action so that the caller can keep the entries whose availability is checked
    // when the menu opens.
    const auto pozycja = [this](QMenu *m, const char *klucz, const char *dom, auto f) {
        QAction *a = m->addAction(t(klucz, dom));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    // This menu belongs to the rows table and its report entries pass true, taking the period from
    // the selected rows. The second menu belongs to the summary tables and passes false, taking it
    // from the date fields.
    BcBarPopupMenu1 = new TMenuZPaskiem(QStringLiteral("VELMO"), this);
    pozycja(BcBarPopupMenu1, "ppZaznacz", "Zaznacz wszystko", [this] { Zaznaczwszystko2Click(); });
    pozycja(BcBarPopupMenu1, "ppOdznacz", "Odznacz wszystko", [this] { Odznaczwszystko1Click(); });
    BcBarPopupMenu1->addSeparator();
    QAction *szczeg1 = pozycja(BcBarPopupMenu1, "ppSzczegolowy", "Raport szczegółowy",
                               [this] { RaportSzczegolowyClick(true); });
    pozycja(BcBarPopupMenu1, "ppPrzejazdy", "Raport przejazdów",
            [this] { RaportPrzejazdowClick(true); });
    BcBarPopupMenu1->addSeparator();
    QAction *mapa1 = pozycja(BcBarPopupMenu1, "ppMapaWektorowa", "Mapa wektorowa",
                             [this] { MapaWektorowaClick(true); });
    pozycja(BcBarPopupMenu1, "ppMapaZewnetrzna", "Mapa zewnętrzna",
            [this] { MapaZewnetrznaClick(); });

    BcBarPopupMenu2 = new TMenuZPaskiem(QStringLiteral("VELMO"), this);
    QAction *szczeg2 = pozycja(BcBarPopupMenu2, "ppSzczegolowy", "Raport szczegółowy",
                               [this] { RaportSzczegolowyClick(false); });
    pozycja(BcBarPopupMenu2, "ppPrzejazdy", "Raport przejazdów",
            [this] { RaportPrzejazdowClick(false); });
    BcBarPopupMenu2->addSeparator();
    QAction *mapa2 = pozycja(BcBarPopupMenu2, "ppMapaWektorowa", "Mapa wektorowa",
                             [this] { MapaWektorowaClick(false); });
    pozycja(BcBarPopupMenu2, "ppMapaZewnetrzna", "Mapa zewnętrzna",
            [this] { MapaZewnetrznaClick(); });
    // the detailed report where its window exists, the vector map where feature 12 allows it
    for (auto [m, s, v] :
         {std::tuple{BcBarPopupMenu1, szczeg1, mapa1}, std::tuple{BcBarPopupMenu2, szczeg2, mapa2}})
        connect(m, &QMenu::aboutToShow, this, [s, v] {
            // Asked at each opening and not once while building, so the entries reflect the state
            // at that moment.
            s->setEnabled(EV_RaportOgolny::RaportSzczegolowyDostepny());
            v->setEnabled(velmo::CzyFunkcjaAktywna(12));
        });

    QTableView *tv = Ekran->table();
    tv->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tv, &QWidget::customContextMenuRequested, this, [this, tv](const QPoint &p) {
        // the popup takes the release of the button that opened it
        m_zaznaczenie.MyszWGore();
        // The signal of a scroll area gives the point in viewport coordinates. Mapped through the
        // table itself, the menu would open too high by the height of the header.
        BcBarPopupMenu1->popup(tv->viewport()->mapToGlobal(p));
    });
    for (velmo::ReportGridView *v : {dgDane, dgCount}) {
        QTableView *t2 = v->table();
        t2->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t2, &QWidget::customContextMenuRequested, this, [this, t2](const QPoint &p) {
            BcBarPopupMenu2->popup(t2->viewport()->mapToGlobal(p));
        });
    }
}

// --- the period controls ----------------------------------------------------------------------

void TORaportEksploatacji::UstawOkres(TDateTime od, TDateTime do_)
{
    // Writes the fields and nothing else; the period in m_raport changes when bWyznaczClick()
    // reads them back.
    eOdD->setText(tekstDaty(od));
    eOdT->setText(tekstCzasu(od));
    eDoD->setText(tekstDaty(do_));
    eDoT->setText(tekstCzasu(do_));
}

TOkresEksploatacji TORaportEksploatacji::OkresKontrolek() const
{
    // Each end is parsed separately, so one can be missing while the other is present.
    return {moment(eOdD->text(), eOdT->text()), moment(eDoD->text(), eDoT->text())};
}

void TORaportEksploatacji::okresDoKontrolek(const TOkresEksploatacji &o)
{
    // only a whole period: a row without one of its events leaves the controls as they were
    if (o.Pelny())
        UstawOkres(*o.Od, *o.Do);
}

// Black tells that the fields hold the period stored with the route, pale blue that they may have
// departed from it.
void TORaportEksploatacji::ustawKolorTrasy(bool zapisana)
{
    eJazda->setStyleSheet(zapisana ? QStringLiteral("color: black;")
                                   : QStringLiteral("color: rgb(127,127,200);"));
}

// Reached from eventFilter() on a press in any of the four date and time fields, before anything
// is typed.
void TORaportEksploatacji::eOdDClick()
{
    ustawKolorTrasy(false);
}

// --- computing --------------------------------------------------------------------------------

void TORaportEksploatacji::wyczyscOkresyZaaw()
{
    // the weekly periods are switched off for this report, so the box is cleared before every
    // computation and after the parameters
    if (TDefOkresZaawLogika::OkresyWylaczone()) {
        cbOkresyZaaw->setChecked(false);
        // Called by hand because setChecked() does not emit clicked(). It also clears the stored
        // option and the summaries and hides the period list.
        cbOkresyZaawClick();
    }
}

void TORaportEksploatacji::WypelnijListeOkresow()
{
    // Clearing and refilling moves the current row, and without the blocker lbOkrZawClick() would
    // run on a half-filled list.
    const QSignalBlocker b(lbOkrZaw);
    lbOkrZaw->clear();
    // The separately registered logic takes precedence over the one inside the dialog. With
    // neither present the list stays empty.
    const TDefOkresZaawLogika *l = ODefOkresZaawLogika ? ODefOkresZaawLogika
                                   : ODefOkresZaaw     ? &ODefOkresZaaw->Logika
                                                       : nullptr;
    if (l)
        for (const TRekOkresZaaw &o : l->Okresy)
            lbOkrZaw->addItem(o.Nazwa);
    if (lbOkrZaw->count() > 0)
        lbOkrZaw->setCurrentRow(0);
}

void TORaportEksploatacji::bWyznaczClick()
{
    wyczyscOkresyZaaw();
    // Refilling makes the first period current, so with the box ticked that is the name passed to
    // Wyznacz() below, whatever row was current before.
    WypelnijListeOkresow();
    const TOkresEksploatacji o = OkresKontrolek();
    if (!o.Pelny()) {
        // The check comes before m_raport receives anything, so after a wrong period its rows and
        // its Od and Do are still those of the last computation.
        velmo::ui().showMessage(t("ERROR3", "Niepoprawny okres."), kOstrzezenie,
                                velmo::MessageKind::Warning);
        return;
    }
    m_raport.Od = *o.Od;
    m_raport.Do = *o.Do;
    m_raport.PominBledne = cbPominBledne->isChecked();
    // The selection holds row numbers of the old result, which would point at other rows after the
    // computation.
    m_zaznaczenie.Resetuj();
    odswiezZaznaczenie();
    odswiezKolumny();
    // Keeps a second click from starting another computation should events be processed while this
    // one runs.
    bWyznacz->setEnabled(false);
    const QString okres = lbOkrZaw->currentItem() ? lbOkrZaw->currentItem()->text() : QString();
    m_raport.Wyznacz(m_raport.IdPojazdu, cbOkresyZaaw->isChecked() ? okres : QString());
    bWyznacz->setEnabled(true);
    OdswiezWiersze(3);
    OdswiezPodsumowanie();
}

// The table counts one row more than the report has, with a lower limit: 10 report rows give 11,
// and an empty report gives 3 after "Wyznacz" or 2 after the parameters. Selecting all and handing
// over a period use this count.
void TORaportEksploatacji::OdswiezWiersze(int minimumWierszy)
{
    m_wierszyTabeli = std::max(int(m_raport.Wiersze.size()) + 1, minimumWierszy);
    odswiezKolumny();
    odswiezZaznaczenie();
}

// Pass false when the parameters have just been loaded or replaced. Saving first would then
// overwrite their widths with those still on the screen.
void TORaportEksploatacji::odswiezKolumny(bool zachowajSzerokosci)
{
    // a width the user dragged stays over a new computation
    if (zachowajSzerokosci)
        ZapiszSzerokosci();
    // the shown columns with their stored widths (the model takes at least 60 pixels)
    m_modelWierszy->Odswiez();
    Ekran->applyLayout();
}

void TORaportEksploatacji::OdswiezPodsumowanie()
{
    m_modelOgolne->Odswiez();
    m_modelLiczniki->Odswiez();
}

void TORaportEksploatacji::ZapiszSzerokosci()
{
    const auto &kolumny = m_modelWierszy->columns();
    for (int i = 0; i < int(kolumny.size()); ++i) {
        const int k = kolumny[std::size_t(i)].id;
        // Column ids run from 1 and the widths from 0, so id 3 is stored in slot 2; an id outside
        // the range has no slot. Hidden columns are skipped because Qt reports their width as 0,
        // which would wipe the stored value.
        if (k >= 1 && k <= TRekParametryAnalizy::kKolumny && !Ekran->table()->isColumnHidden(i))
            m_raport.Parametry.Szerokosci[std::size_t(k - 1)] = Ekran->table()->columnWidth(i);
    }
}

void TORaportEksploatacji::Button1Click()
{
    // Done before the copy is taken, so the editor starts with the widths as they are on the
    // screen.
    ZapiszSzerokosci();
    TRekParametryAnalizy kopia = m_raport.Parametry;
    // The editor works on a copy, so a cancel leaves the parameters as they were. With no editor
    // set, the click counts as a cancel.
    const bool ok = EdytujParametry && EdytujParametry(this, kopia);
    if (ok)
        m_raport.Parametry = kopia;
    // Bit 0 is forced on after a cancel too: a mask of 6 becomes 7, and 7 stays 7.
    m_raport.Parametry.MaskaWejsc |= 1u;
    wyczyscOkresyZaaw();
    odswiezKolumny(false);
    m_raport.WyznaczZmianyLinii();
    // Saved after the box has been cleared, so the file receives the cleared option as well. This
    // happens whether the editor was accepted or not.
    m_raport.Parametry.Zapisz();
    if (ok) {
        m_raport.Obliczanie = true;
        // Recalculates without going through bWyznaczClick(), so Od, Do and PominBledne keep their
        // values from the last "Wyznacz" even if the controls have changed since.
        m_raport.Oblicz();
        m_raport.Obliczanie = false;
        m_zaznaczenie.Resetuj();
        OdswiezWiersze(2);
    } else {
        odswiezZaznaczenie();
    }
}

void TORaportEksploatacji::cbOkresyZaawClick()
{
    m_raport.Parametry.OkresyZaawansowane = cbOkresyZaaw->isChecked() ? 1 : 0;
    // the summaries were made for the box as it was; "Wyznacz" makes them again
    m_raport.Podsumowania.clear();
    lbOkrZaw->setVisible(cbOkresyZaaw->isChecked());
    // The summaries have just been dropped, so the tables must be refreshed at once to stop
    // showing the old figures.
    lbOkrZawClick();
}

void TORaportEksploatacji::lbOkrZawClick()
{
    const QString nazwa = lbOkrZaw->currentItem() ? lbOkrZaw->currentItem()->text() : QString();
    m_raport.WybierzPodsumowanie(nazwa);
    OdswiezPodsumowanie();
}

void TORaportEksploatacji::bOkresyZaawClick()
{
    if (ODefOkresZaaw)
        PokazDialog(*ODefOkresZaaw);
    // Refilled whatever the dialog returned, and also when there is no dialog.
    WypelnijListeOkresow();
}

void TORaportEksploatacji::SpeedButton7Click()
{
    if (ODefOkresZaaw)
        ODefOkresZaaw->WybierzWyswietlane();
}

// --- vehicle and route --------------------------------------------------------------------------

void TORaportEksploatacji::SpeedButton1Click()
{
    m_zaznaczenie.Resetuj();
    odswiezZaznaczenie();
    const std::int32_t id = WybierzPojazd ? WybierzPojazd() : -1;
    // A cancelled choice is stored too: the report is left without a vehicle and the name is
    // cleared, and the previous vehicle is not kept.
    m_raport.IdPojazdu = id;
    if (id == -1) {
        ePojazdNazwa->clear();
        return;
    }
    ePojazdNazwa->setText(OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id));
    // A saved route carries its own vehicle, so choosing a vehicle directly drops the chosen
    // route.
    m_idTrasy = -1;
    eJazda->clear();
    m_raport.UstawNazwyStanowWybranych();
    odswiezKolumny();
}

void TORaportEksploatacji::SpeedButton11Click()
{
    m_zaznaczenie.Resetuj();
    odswiezZaznaczenie();
    std::int32_t id = -1;
    if (OWyborZBazyPojedynczy) {
        // the one-record picker over the route base's names
        OWyborZBazyPojedynczy->KolumnaNazwy = QStringLiteral("TS_Nazwa");
        OWyborZBazyPojedynczy->Zapytanie = {QStringLiteral("SELECT TS_ID, TS_Nazwa FROM Trasy")};
        // The picker is shared and keeps its last result. Set to 0 first, an id left from an
        // earlier choice cannot pass for a new one, and anything not above 0 becomes -1.
        OWyborZBazyPojedynczy->WybraneId = 0;
        OWyborZBazyPojedynczy->Wybierz();
        id = OWyborZBazyPojedynczy->WybraneId > 0 ? OWyborZBazyPojedynczy->WybraneId : -1;
    }
    // After a cancel this is -1, which leaves SpeedButton2Click() no route to save into.
    m_idTrasy = id;
    if (id == -1) {
        eJazda->clear();
        return;
    }
    QString nazwa;
    std::int32_t idPojazdu = 0;
    TDateTime od = 0, do_ = 0;
    // The id differs from -1 only if the picker existed, so the pointer needs no second test here.
    if (!OWyborZBazyPojedynczy->CzytajTrase(id, nazwa, idPojazdu, od, do_))
        return;
    eJazda->setText(nazwa);
    m_raport.IdPojazdu = idPojazdu;
    ePojazdNazwa->setText(OCacheDanychB ? OCacheDanychB->NazwaPojazdu(idPojazdu)
                                        : QString::number(idPojazdu));
    // Must come before bWyznaczClick(), which takes its period from these fields.
    UstawOkres(od, do_);
    m_raport.UstawNazwyStanowWybranych();
    odswiezKolumny();
    bWyznaczClick();
    ustawKolorTrasy(true);
}

void TORaportEksploatacji::SpeedButton2Click()
{
    // The period of the selected rows goes into the fields before the question is asked, so the
    // user sees what would be saved. It stays there even if the answer is no.
    if (m_zaznaczenie.Istnieje())
        okresDoKontrolek(m_zaznaczenie.Okres(m_raport.Wiersze, OkresKontrolek()));
    if (m_idTrasy <= 0 || !Robocze::Potwierdz(t("dial4", "Zapisać okres w wybranej trasie?")))
        return;
    const TOkresEksploatacji o = OkresKontrolek();
    // saved through the route base itself, so that a route gone or a file that cannot be written
    // is told instead of passing for saved
    TRekZapisanaTrasa *r = OBazaTras ? OBazaTras->Trasa(m_idTrasy) : nullptr;
    bool zapisano = false;
    if (r && o.Pelny()) {
        // r points at the record inside the route base. The copy restores it when writing fails,
        // so that the base in memory does not hold a period that was not saved.
        const TRekZapisanaTrasa poprzednia = *r;
        r->IdPojazdu = m_raport.IdPojazdu;
        r->Od = *o.Od;
        r->Do = *o.Do;
        zapisano = OBazaTras->Zapisz();
        if (!zapisano)
            *r = poprzednia;
    }
    // One message covers three cases: the route is no longer in the base, the period is
    // incomplete, or the file could not be written.
    if (!zapisano) {
        velmo::ui().showMessage(t("ERROR1", "Nie udało się zapisać trasy."), kOstrzezenie,
                                velmo::MessageKind::Warning);
        return;
    }
    ustawKolorTrasy(true);
}

void TORaportEksploatacji::SpeedButton3Click()
{
    // The period takes its way through the fields and is read back from them, so the new route
    // gets whole minutes. If the rows give no complete period, the one already in the fields is
    // used.
    okresDoKontrolek(m_zaznaczenie.Okres(m_raport.Wiersze, OkresKontrolek(), true));
    const TOkresEksploatacji o = OkresKontrolek();
    if (!o.Pelny())
        return;
    TODodanieTrasy d(this);
    d.UstawTrase(m_raport.IdPojazdu, *o.Od, *o.Do);
    PokazDialog(d);
}

// --- export and printing ----------------------------------------------------------------------

bool TORaportEksploatacji::StronaSzczegolow() const
{
    return PageControl1->currentWidget() == Ekran;
}

void TORaportEksploatacji::PokazStrone(bool szczegoly)
{
    // The indexes follow the order in which budujStrony() adds the pages.
    PageControl1->setCurrentIndex(szczegoly ? 1 : 0);
}

void TORaportEksploatacji::SpeedButton4Click()
{
    m_raport.EksportujDoPliku(StronaSzczegolow());
}

void TORaportEksploatacji::SpeedButton5Click()
{
    TOParametryWydrukuRaportu d(this);
    PokazDialog(d);
    // Acceptance is read from the dialog's own flag and not from what PokazDialog returned, so a
    // replacement for that function has to leave the flag set.
    if (!d.Zaakceptowano)
        return;
    TODrukowanieTekstowe *druk = ODrukowanieTekstowe;
    // Declared outside the block below so that a printing object made here lives until Drukuj()
    // has finished.
    std::unique_ptr<TODrukowanieTekstowe> wlasny;
    if (!druk) {
        wlasny = std::make_unique<TODrukowanieTekstowe>();
        druk = wlasny.get();
    }
    if (!druk->Rozpocznij(false))
        return;
    // Vehicle and dates are printed as they stand in the fields now, which need not be those of
    // the last computation.
    m_raport.UstawWydruk(*druk, StronaSzczegolow(), ePojazdNazwa->text(), eOdD->text(),
                         eDoD->text(), d.Opcje.Kolor());
    druk->Drukuj();
}

// --- the row selection ----------------------------------------------------------------------

int TORaportEksploatacji::wierszPod(const QPoint &p) const
{
    const int r = Ekran->table()->rowAt(p.y());
    // rowAt() counts from 0 and gives -1 below the last row, while the selection counts from 1:
    // table row 4 becomes 5 and empty space stays -1.
    return r < 0 ? -1 : r + 1;
}

void TORaportEksploatacji::odswiezZaznaczenie()
{
    const int p = m_zaznaczenie.Pierwszy, o = m_zaznaczenie.Ostatni;
    // The two ends may come in either order, as after a drag upwards: 5 and 2 mark model rows 1 to
    // 4. Row 0 is cut off, so 0 and 3 mark 0 to 2, while a negative end or two zeros clear the
    // marking.
    const int lo = std::max(std::min(p, o), 1), hi = std::max(p, o);
    if (p < 0 || o < 0 || hi < 1)
        m_modelWierszy->UstawZaznaczenie(-1, -1);
    else
        m_modelWierszy->UstawZaznaczenie(lo - 1, hi - 1);
}

bool TORaportEksploatacji::eventFilter(QObject *o, QEvent *e)
{
    // The null test is needed because budujGore() installs this filter on the fields before
    // budujStrony() creates the table.
    if (Ekran && o == Ekran->table()->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            const auto *m = static_cast<QMouseEvent *>(e);
            const int w = wierszPod(m->position().toPoint());
            // Holds the row as x and the column as y. It is stored for a press outside the rows
            // too, so dragging from there into a row counts as a change of cell.
            m_komorkaMyszy = {w, Ekran->table()->columnAt(m->position().toPoint().x())};
            if (w >= 1) {
                // the press selects the cell, then makes it the anchor
                if (m_zaznaczenie.WyborKomorki(w))
                    odswiezZaznaczenie();
                m_zaznaczenie.MyszWDol(w);
                Ekran->table()->setCurrentIndex(m_modelWierszy->index(w - 1, 0));
            }
        } else if (e->type() == QEvent::MouseMove) {
            const auto *m = static_cast<QMouseEvent *>(e);
            const int w = wierszPod(m->position().toPoint());
            // every change of the cell under the pressed mouse is a cell selection, a move into
            // the next column of the same row too
            const QPoint komorka(w, Ekran->table()->columnAt(m->position().toPoint().x()));
            // Movements within one cell are dropped here, so the selection is not worked out again
            // for every pixel.
            if (m->buttons() != Qt::NoButton && w >= 1 && komorka != m_komorkaMyszy) {
                m_komorkaMyszy = komorka;
                if (m_zaznaczenie.WyborKomorki(w))
                    odswiezZaznaczenie();
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_zaznaczenie.MyszWGore();
        }
    } else if (e->type() == QEvent::MouseButtonPress) {
        if (o == ePojazdNazwa)
            SpeedButton1Click();
        else if (o == eJazda)
            SpeedButton11Click();
        else if (o == eOdD || o == eOdT || o == eDoD || o == eDoT)
            eOdDClick();
    }
    // The base implementation returns false, so the widget still handles the event itself; a
    // pressed date field, for instance, still gets its cursor.
    return QWidget::eventFilter(o, e);
}

void TORaportEksploatacji::Zaznaczwszystko2Click()
{
    m_zaznaczenie.ZaznaczWszystko(m_wierszyTabeli);
    odswiezZaznaczenie();
}

void TORaportEksploatacji::Odznaczwszystko1Click()
{
    m_zaznaczenie.OdznaczWszystko();
    odswiezZaznaczenie();
}

// --- hand-offs ----------------------------------------------------------------------------------

std::optional<std::pair<TDateTime, TDateTime>> TORaportEksploatacji::okresPrzekazania(bool zWierszy,
                                                                                      bool poszerz)
{
    // With rows as the source the selection decides, and the fields' period is passed along to it.
    // Otherwise the fields alone decide. An empty result tells the caller to hand nothing over.
    if (zWierszy) {
        auto o = m_zaznaczenie.OkresPrzekazania(m_raport.Wiersze, m_wierszyTabeli,
                                                OkresKontrolek());
        // Marked again in case working out the period has changed the selection.
        odswiezZaznaczenie();
        return o;
    }
    const TOkresEksploatacji o = OkresKontrolek();
    if (!o.Pelny())
        return std::nullopt;
    TDateTime od = *o.Od, do_ = *o.Do;
    // Applies to the fields' period only; Button3Click() asks for it.
    if (poszerz)
        Robocze::PoszerzZakresCzasu(od, do_);
    return std::make_pair(od, do_);
}

void TORaportEksploatacji::RaportSzczegolowyClick(bool zWierszy)
{
    const auto o = okresPrzekazania(zWierszy);
    // The menu entry is enabled by RaportSzczegolowyDostepny(), while feature 11 is asked at the
    // moment of the click.
    if (!o || !velmo::CzyFunkcjaAktywna(11))
        return;
    EV_RaportOgolny::PokazRaportSzczegolowy(m_raport.IdPojazdu, o->first, o->second);
}

void TORaportEksploatacji::RaportPrzejazdowClick(bool zWierszy)
{
    const auto o = okresPrzekazania(zWierszy);
    if (!o || !ORaportPrzejazdow)
        return;
    ORaportPrzejazdow->OtworzDla(m_raport.IdPojazdu, ePojazdNazwa->text(), o->first, o->second);
}

void TORaportEksploatacji::doMapy(TDateTime od, TDateTime do_)
{
    TORaportMapy *m = ORaportMapy;
    if (!m) {
        // Without a shared map report the window makes its own on first use and keeps it for later
        // calls.
        if (!m_mapa)
            m_mapa = std::make_unique<TORaportMapy>();
        m = m_mapa.get();
    }
    m->PominBledne = cbPominBledne->isChecked();
    // The map gets a vehicle and a period here, so no route is set.
    m->IdTrasy = -1;
    m->IdPojazdu = m_raport.IdPojazdu;
    // The whole part of a TDateTime is the date and the fraction the time of day: 45000.75 splits
    // into day 45000 and 0.75, which is 18:00.
    m->OdData = std::floor(od);
    m->OdCzas = od - std::floor(od);
    m->DoData = std::floor(do_);
    m->DoCzas = do_ - std::floor(do_);
    m->PrzekazDoMapy();
    m->WyznaczNaMapie(nullptr);
    m->PokazMape();
}

void TORaportEksploatacji::MapaWektorowaClick(bool zWierszy)
{
    if (!velmo::CzyFunkcjaAktywna(12))
        return;
    const auto o = okresPrzekazania(zWierszy);
    if (!o)
        return;
    // A missing configuration object is treated like an empty address, which also protects the
    // access behind it.
    if (!oglowny || oglowny->ConfigCfg.VuzIvivor_Adres.isEmpty()) {
        velmo::ui().showMessage(t("dial5", "Brak adresu serwera map."), kOstrzezenie,
                                velmo::MessageKind::Warning);
        return;
    }
    doMapy(o->first, o->second);
}

void TORaportEksploatacji::Button3Click()
{
    if (!velmo::CzyFunkcjaAktywna(12))
        return;
    // The toolbar button takes the widened period of the date fields and ignores the selected
    // rows, unlike the entry in the rows menu.
    if (const auto o = okresPrzekazania(false, true))
        doMapy(o->first, o->second);
}

void TORaportEksploatacji::MapaZewnetrznaClick()
{
    // the outside map program does not exist on this system
    velmo::ui().showMessage(t("ERROR4", "Mapa zewnętrzna nie jest dostępna."), kOstrzezenie,
                            velmo::MessageKind::Warning);
}

void TORaportEksploatacji::Button4Click()
{
    MapaZewnetrznaClick();
}

// --- showing, closing, placing ----------------------------------------------------------------

void TORaportEksploatacji::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    PomoceEV::DomyslnaKonfiguracjaUrz(m_raport.Konfiguracja);
    m_zaznaczenie.Resetuj();
    velmo::placeUnderMainWindow(this);
    // Must precede the box and the columns below, which are both set from the loaded values.
    m_raport.Parametry.Wczytaj();
    {
        const QSignalBlocker b(cbOkresyZaaw);
        // Restores the tick alone. Running cbOkresyZaawClick() here would also clear the
        // summaries, so the list's visibility is set separately further down.
        cbOkresyZaaw->setChecked(m_raport.Parametry.OkresyZaawansowane != 0);
    }
    // False, because the widths on the screen are older than the ones just loaded.
    odswiezKolumny(false);
    odswiezZaznaczenie();
    if (OOGlowneVL)
        OOGlowneVL->DodajPrzyciskOkna(this, QStringLiteral("Eksploatacja"), false, kRodzajOkna);
    lbOkrZaw->setVisible(cbOkresyZaaw->isChecked());
    WypelnijListeOkresow();
}

void TORaportEksploatacji::closeEvent(QCloseEvent *e)
{
    if (OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(this);
    // The parameters hold the widths as last collected, so those on the screen are read in before
    // the record is written.
    ZapiszSzerokosci();
    // a file that cannot be written is logged by the record and the window closes all the same
    m_raport.Parametry.Zapisz();
    QWidget::closeEvent(e);
}

void TORaportEksploatacji::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int w = width(), h = height();
    // A window 1000 by 620 gives a panel 896 wide, the button from 900 to 990, and pages 991 by
    // 551 starting at (4, 66). The lower limit of 0 keeps sizes from going negative in a very
    // small window.
    Panel1->setGeometry(0, 0, std::max(0, w - 104), kWysokoscGory);
    bWyznacz->move(w - 100, 7);
    PageControl1->setGeometry(4, kWysokoscGory, std::max(0, w - 9), std::max(0, h - 69));
}

void TORaportEksploatacji::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    // the window's top never rises above the main window's bottom edge
    if (!OOGlowneVL || !OOGlowneVL->isVisible())
        return;
    // QRect::bottom() is the last row inside the rectangle, so the first free row is one further
    // down.
    const int dol = OOGlowneVL->frameGeometry().bottom() + 1;
    const QRect r = frameGeometry();
    // With the limit at 101 and a frame top at 80 the window moves down by 21. The move() causes
    // another move event, which finds the top at the limit and stops there.
    if (r.top() < dol)
        move(x(), y() + dol - r.top());
}
