/*
 * Shows the fuel dispenser report as a main grid of refuellings and deliveries plus two pages
 * where a click on a driver or vehicle fills a grid with that one's refuellings. Choice, period
 * and options go to m_logika, which downloads and computes and then calls back into poWyznaczeniu,
 * where the controls are released and the grids set anew. Screen, PDF, CSV and printout take their
 * text and colours from one function, Komorka, in which row 0 is the heading and data starts at
 * row 1. The driver details are pointers into m_logika's rows while the vehicle details are
 * copies, so sorting or replacing the rows has to be followed by renewing or clearing both.
 * Outside services are std::function members with defaults set in the constructor, and the
 * handlers test them before use.
 */
#include "costs/ui/RaportDystrybutorow.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczePliki.h"
#include "core/TColor.h"
#include "core/WyborZBazyPojedynczy.h"
#include "costs/FakturyZDystrybutora.h"
#include "costs/RaportDystrybutorowOpcje.h"
#include "costs/ui/RaportDystrybutorowOpcje.h"
#include "events/PomoceEV.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace RaportDystrybutorow;

namespace {

// Background of the four smaller grids; rows of the main grid bring their own colour in
// TRekEkran::Kolor.
constexpr velmo::TColor kRdwTloSzczegolow = velmo::kolorRGB(255, 251, 240);
constexpr int kRdwRozmiar = 10;

// Indexed by column id, not by place on the screen: Komorka translates the position first. The
// order here has to agree with the case numbers in komorkaGlowna and with the ids 0 to 9 in
// rdwSpec.
const char *const kRdwNaglowki[]
        = {"Data",        "Czas tankowania", "Kierowca",      "Paliwo",      "Koszt",
           "Stan paliwa", "Pojazd (RQ)",     "Stan licznika", "Dystrybutor", "Uwagi"};
// The headings of the smaller grids are indexed directly by column, as their columns cannot be
// moved. The lengths 4, 7, 4 and 9 must match LiczbaKolumn, because komorkaSzczegolu reads the
// arrays without a bound check of its own.
const char *const kRdwNaglowkiKier[] = {"Kierowca", "Tankowania", "Paliwo", "Koszt"};
const char *const kRdwNaglowkiKierTank[]
        = {"Data", "Zatankowano", "Koszt", "Pojazd (RQ)", "Stan licznika", "Dystrybutor", "Uwagi"};
const char *const kRdwNaglowkiPoj[] = {"Pojazd", "Tankowania", "Paliwo", "Koszt"};
const char *const kRdwNaglowkiPojTank[]
        = {"Data",     "Stan licznika", "Zatankowano", "Dystrybutor", "Koszt",
           "Kierowca", "Dystans",       "Śr. zużycie", "Uwagi"};

// Describes the movable columns of the main grid. Widths belong to column ids, as EkranColumnMoved
// asks for them by id; with the default order 0 to 9 id and position are the same, so "Pojazd
// (RQ)", id 6, starts at position 6 with width 200.
velmo::ColumnOrderSpec rdwSpec()
{
    velmo::ColumnOrderSpec c;
    c.file = QString::fromLatin1(TOEV_RaportDystrybutorow::kPlikKolejnosci);
    c.idCount = TOEV_RaportDystrybutorow::kKolumny;
    c.places = TOEV_RaportDystrybutorow::kKolumny + 1;
    c.defaultOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    c.widths = {100, 80, 120, 90, 90, 90, 200, 90, 90, 80};
    return c;
}

QString rdwDataCzas(TDateTime t)
{
    return velmo::fromCp1250(Robocze::DataCzasTekst(t));
}

// Tenths of a litre as "123.4": one minus sign before the digits of the absolute value.
QString rdwLitry(std::int64_t dziesiate)
{
    // The sign is taken from the whole value because the division loses it for small amounts: -5
    // gives 0 and 5, and only the separate test turns that into "-0.5" rather than "0.5".
    const std::int64_t a = std::llabs(dziesiate);
    return (dziesiate < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10)
           + QLatin1Char('.') + QString::number(a % 10);
}

// The value is narrowed to 32 bits, so an amount has to stay below about 21.4 million whole units
// (2147483647 hundredths).
QString rdwSetne(std::int64_t setne)
{
    return QString::fromLatin1(Robocze::SetneNaTekst(std::int32_t(setne)));
}

// Makes a text-only button that the parent owns; the caller still has to place it in a layout and
// connect it.
QToolButton *rdwPrzycisk(QWidget *parent, const char *nazwa, const QString &tekst,
                         const QString &podpowiedz)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(26);
    return b;
}

// Default of WybierzDystrybutory. The two kinds of "nothing" differ: nullopt means no picker or a
// cancelled one and leaves the current choice alone, while an empty vector is a confirmed empty
// choice and makes ePojazdClick clear the list.
std::optional<std::vector<std::int32_t>> rdwWybierz(const std::vector<std::int32_t> &obecne)
{
    if (!OWyborPojazdow2)
        return std::nullopt;
    velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
    // The picker is one global object, so its filter and the skipped vehicle are set before each
    // opening; otherwise values left by another use of it could apply here.
    d.FiltrTP1 = kTP1Dystrybutora;
    d.PomijanyPojazd = 0;
    if (!OWyborPojazdow2->WybierzWiele(obecne))
        return std::nullopt;
    std::vector<std::int32_t> out;
    // The list kept in the order of choosing is preferred; the plain list is used only when that
    // one is empty.
    for (const velmo::TRekWybranyPojazd &p :
         d.WybraneKolejno.empty() ? d.Wybrane : d.WybraneKolejno)
        out.push_back(p.IdPojazdu);
    return out;
}

// The automatic-report output path for the length of one output.
struct RdwSciezkaAuto
{
    // Remembers the present path and puts the given one in its place. The object has to live as
    // long as the output call, so it is a named local and not a temporary.
    explicit RdwSciezkaAuto(const QString &s)
    {
        if (oglowny) {
            m_poprzednia = oglowny->PlikEksportuAuto;
            oglowny->PlikEksportuAuto = s;
        }
    }
    // Runs on every way out of the scope, early returns included, so a later output started by
    // hand does not inherit the path of the automatic report.
    ~RdwSciezkaAuto()
    {
        if (oglowny)
            oglowny->PlikEksportuAuto = m_poprzednia;
    }
    // Not copyable: a copy would restore the path a second time, possibly in the middle of another
    // output.
    RdwSciezkaAuto(const RdwSciezkaAuto &) = delete;
    RdwSciezkaAuto &operator=(const RdwSciezkaAuto &) = delete;
    QString m_poprzednia;
};

} // namespace

// The order of the steps matters. The callbacks of m_logika and the replaceable services come
// first, then the controls, then the grids and the hint balloon; the period, the column order and
// the first OdswiezSiatki come last because they need the date fields, the models and m_kolejnosc
// to exist.
TOEV_RaportDystrybutorow::TOEV_RaportDystrybutorow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_logika(std::make_unique<TRaportDystrybutorow>())
    , m_zywy(std::make_shared<int>(0))
{
    setObjectName(QStringLiteral("OEV_RaportDystrybutorow"));
    setWindowTitle(QStringLiteral("Raport dystrybutorów"));
    resize(1180, 640);

    // a download finishing after the window is gone computes nothing
    {
        // The service is copied out before being replaced, so the wrapper calls the original and
        // not itself. The wrapper keeps just a weak pointer to m_zywy: when the window is
        // destroyed the lock fails, and poPobraniu, which leads back into m_logika, is not run.
        auto pobierz = m_logika->Pobierz;
        std::weak_ptr<int> zywy = m_zywy;
        m_logika->Pobierz = [pobierz, zywy](const TRaportDystrybutorow::TZlecenie &z,
                                            std::function<void()> poPobraniu) {
            if (pobierz)
                pobierz(z, [zywy, poPobraniu] {
                    if (zywy.lock())
                        poPobraniu();
                });
        };
    }
    // The busy cursor set here is taken off in poWyznaczeniu, so the two callbacks have to come as
    // a pair.
    m_logika->PrzedObliczeniem = [this] {
        velmo::ui().setBusyCursor(true);
    };
    // Both arguments are ignored on purpose: whatever the outcome, the controls have to be
    // released and the grids shown again.
    m_logika->PoWyznaczeniu = [this](bool, const QString &) {
        poWyznaczeniu();
    };
    // Mind the order of the arguments: the callback gives step and total, the window bar takes
    // total first and then step. A hidden window reports no progress.
    m_logika->Postep = [this](int i, int n) {
        if (OOGlowneVL && isVisible())
            OOGlowneVL->UstawPostepOkna(kRodzajOkna, n, i);
    };

    // Created once and kept as a child of the window, because Button1Click reads the options from
    // it after it has closed.
    m_oknoOpcji = new TOEVRaportDystrybutorow_Opcje(this);
    WybierzDystrybutory = rdwWybierz;
    EdytujUwage = [this](const TUwagaWiersza &u) {
        return EdytujUwageWiersza(this, kRodzajUwag, u);
    };
    // The end is named do_ since "do" is a C++ keyword; the same spelling is used for ends of
    // periods throughout.
    DodajTrase = [this](std::int32_t id, TDateTime od, TDateTime do_) {
        TODodanieTrasy d(this);
        d.UstawTrase(id, od, do_);
        d.exec();
    };
    WybierzTrase = [] {
        if (!OWyborZBazyPojedynczy)
            return -1;
        OWyborZBazyPojedynczy->KolumnaNazwy = QStringLiteral("TS_Nazwa");
        OWyborZBazyPojedynczy->Zapytanie = {QStringLiteral("SELECT TS_ID, TS_Nazwa FROM Trasy")};
        // The picker is global and keeps its last result, so the id is reset before opening. A
        // cancelled choice then gives -1 and not the route chosen last time.
        OWyborZBazyPojedynczy->WybraneId = -1;
        OWyborZBazyPojedynczy->Wybierz();
        return OWyborZBazyPojedynczy->WybraneId > 0 ? OWyborZBazyPojedynczy->WybraneId : -1;
    };
    // Without the picker the short circuit gives false before anything is read, and the output
    // arguments stay as the caller set them.
    CzytajTrase = [](std::int32_t id, QString &nazwa, std::int32_t &idPojazdu, TDateTime &od,
                     TDateTime &do_) {
        return OWyborZBazyPojedynczy
               && OWyborZBazyPojedynczy->CzytajTrase(id, nazwa, idPojazdu, od, do_);
    };
    PokazOpcje = [this] {
        m_oknoOpcji->exec();
    };
    NowyAutoraport = [](const QString &rodzaj, const QList<std::int32_t> &sns) {
        glowny::NowyAutoraportZRaportu(rodzaj, sns);
    };

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(5, 5, 5, 5);
    root->setSpacing(4);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);

    // A read-only field that serves as a button: the event filter installed below turns a mouse
    // release on it into ePojazdClick. Its text also goes into the titles of the outputs.
    ePojazd = new QLineEdit(QStringLiteral("Wybierz dystrybutor"), this);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setCursor(Qt::PointingHandCursor);
    QFont f = ePojazd->font();
    f.setBold(true);
    ePojazd->setFont(f);
    ePojazd->setMinimumWidth(200);
    ePojazd->installEventFilter(this);
    gora->addWidget(ePojazd);
    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eOdT = new TWprowadzCzas(this);
    eOdT->setObjectName(QStringLiteral("eOdT"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    eDoT = new TWprowadzCzas(this);
    eDoT->setObjectName(QStringLiteral("eDoT"));
    // The width is measured with a sample date in the field's own font, so a larger font widens
    // the field instead of cutting the date.
    for (QWidget *d : {static_cast<QWidget *>(eOdD), static_cast<QWidget *>(eDoD)})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    TWprowadzDate::PowiazOkres(eOdD, eOdT, eDoD, eDoT);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    gora->addWidget(eOdD);
    gora->addWidget(eOdT);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    gora->addWidget(eDoD);
    gora->addWidget(eDoT);

    BitBtn2 = rdwPrzycisk(this, "BitBtn2", QStringLiteral("PDF"), QStringLiteral("Eksport do PDF"));
    BitBtn3 = rdwPrzycisk(this, "BitBtn3", QStringLiteral("CSV"),
                          QStringLiteral("Eksport do Excel (CSV)"));
    BitBtn4 = rdwPrzycisk(this, "BitBtn4", QStringLiteral("Drukuj"),
                          QStringLiteral("Wydruk bezpośredni"));
    BitBtn5 = rdwPrzycisk(this, "BitBtn5", QStringLiteral("Ładuj"),
                          QStringLiteral("Ładuj zapisane tankowania"));
    BitBtn6 = rdwPrzycisk(this, "BitBtn6", QStringLiteral("Zapisz"),
                          QStringLiteral("Zapisz wybrane tankowania"));
    bbKopiujWstawDaty = rdwPrzycisk(this, "bbKopiujWstawDaty", QStringLiteral("Daty"),
                                    QStringLiteral("Kopiuj / wstaw przedział dat"));
    connect(BitBtn2, &QToolButton::clicked, this, &TOEV_RaportDystrybutorow::BitBtn2Click);
    connect(BitBtn3, &QToolButton::clicked, this, &TOEV_RaportDystrybutorow::BitBtn3Click);
    connect(BitBtn4, &QToolButton::clicked, this, &TOEV_RaportDystrybutorow::BitBtn4Click);
    connect(BitBtn5, &QToolButton::clicked, this, &TOEV_RaportDystrybutorow::BitBtn5Click);
    connect(BitBtn6, &QToolButton::clicked, this, &TOEV_RaportDystrybutorow::BitBtn6Click);
    MenuDat = new QMenu(this);
    MenuDat->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                       &TOEV_RaportDystrybutorow::Kopiujprzedziadat1Click);
    MenuDat->addAction(QStringLiteral("Wstaw przedział dat"), this,
                       &TOEV_RaportDystrybutorow::Wstawprzedziadat1Click);
    // This button is not disabled during a computation, so the menu is held back by wolny()
    // instead.
    connect(bbKopiujWstawDaty, &QToolButton::clicked, this, [this] {
        if (wolny())
            MenuDat->popup(QCursor::pos());
    });
    for (QToolButton *b : {BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, bbKopiujWstawDaty})
        gora->addWidget(b);
    Button1 = new QPushButton(QStringLiteral("Opcje"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TOEV_RaportDystrybutorow::Button1Click);
    gora->addWidget(Button1);
    gora->addStretch(1);
    Button2 = new QPushButton(QStringLiteral("Generuj faktury"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, &TOEV_RaportDystrybutorow::Button2Click);
    gora->addWidget(Button2);
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setDefault(true);
    bWyznacz->setMinimumWidth(90);
    connect(bWyznacz, &QPushButton::clicked, this, &TOEV_RaportDystrybutorow::bWyznaczClick);
    gora->addWidget(bWyznacz);

    // the four boxes right to left under the buttons, ending left of "Wyznacz"
    auto *pola = new QHBoxLayout;
    pola->setSpacing(5);
    pola->addStretch(1);
    cbIgnorujBraki = new QCheckBox(QStringLiteral("Ignoruj braki"), this);
    cbPrzelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    cbAutomatycznie = new QCheckBox(QStringLiteral("Automatycznie"), this);
    cbZSerwera = new QCheckBox(QStringLiteral("Z serwera"), this);
    cbIgnorujBraki->setObjectName(QStringLiteral("cbIgnorujBraki"));
    cbPrzelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    cbAutomatycznie->setObjectName(QStringLiteral("cbAutomatycznie"));
    cbZSerwera->setObjectName(QStringLiteral("cbZSerwera"));
    for (QCheckBox *b : {cbIgnorujBraki, cbPrzelicz, cbAutomatycznie, cbZSerwera})
        pola->addWidget(b);
    // Leaves room for "Wyznacz" at the right edge: its minimum width of 90 plus the row spacing of
    // 4 makes 94 pixels.
    pola->addSpacing(bWyznacz->minimumWidth() + 4);
    root->addLayout(pola);
    if (oglowny) {
        // The stored value is set before the signal is connected, so reading the setting does not
        // at once write it back.
        cbIgnorujBraki->setChecked(oglowny->CzytajIgnorujBraki());
        connect(cbIgnorujBraki, &QCheckBox::toggled, this,
                [](bool b) { oglowny->ZapiszIgnorujBraki(b); });
        // With this option "Z serwera" is unchecked and disabled as well as hidden, so that it
        // cannot stay on unseen; "Automatycznie" is just hidden.
        if (oglowny->OpcjeZaaw.BrakCacheEV()) {
            cbZSerwera->setChecked(false);
            cbZSerwera->setEnabled(false);
            cbZSerwera->setVisible(false);
            cbAutomatycznie->setVisible(false);
        }
    }

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1, 1);
    // The place of a name is the number of its grid: the loop index is cast to Siatka and also
    // indexes m_ekrany and m_modele. A changed enum order needs the same change here.
    static const char *const nazwy[]
            = {"Ekran", "EkranKier", "EkranKierTank", "EkranPoj", "EkranPojTank"};
    for (int s = 0; s < 5; ++s) {
        auto *e = new velmo::ReportGridView(this);
        e->setObjectName(QString::fromLatin1(nazwy[s]));
        e->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
        e->setSelectionShade(85);
        // The model is a child of the view and holds no report rows; OdswiezSiatki gives it the
        // sizes and the function that fills a cell.
        auto *m = new velmo::grid::TModelFunkcjiKomorek(e);
        e->setModel(m);
        QTableView *t = e->table();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSortingEnabled(false);
        t->verticalHeader()->setDefaultSectionSize(22);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Several rows can be selected in the main grid alone, where one note can go to many
        // refuellings and a saved route can span from the first selected row to the last.
        t->setSelectionMode(s == Ekran ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
        const auto siatka = Siatka(s);
        // The view and the grid number are captured by value, since the loop variables are gone by
        // the time of the click.
        connect(t, &QTableView::doubleClicked, this, [this, e, siatka](const QModelIndex &i) {
            // A click gives an index of what is shown, which is the proxy's when there is one, so
            // it is mapped back to the model. The handlers count the heading as row 0, hence the +
            // 1: the first data row, model row 0, arrives as 1.
            const QModelIndex z = e->proxy() ? e->proxy()->mapToSource(i) : i;
            if (siatka == Ekran)
                EkranDblClick(z.row() + 1, z.column());
            else if (siatka == EkranKierTank)
                EkranKierTankDblClick(z.row() + 1, z.column());
            else if (siatka == EkranPojTank)
                EkranPojTankDblClick(z.row() + 1, z.column());
        });
        // A single click on a driver or a vehicle fills the grid below it; the other grids react
        // to double clicks only.
        if (s == EkranKier || s == EkranPoj)
            connect(t, &QTableView::clicked, this, [this, e, siatka](const QModelIndex &i) {
                const QModelIndex z = e->proxy() ? e->proxy()->mapToSource(i) : i;
                if (siatka == EkranKier)
                    EkranKierClick(z.row() + 1);
                else
                    EkranPojClick(z.row() + 1);
            });
        m_ekrany[std::size_t(s)] = e;
        m_modele[std::size_t(s)] = m;
    }
    {
        QTableView *t = m_ekrany[Ekran]->table();
        QHeaderView *h = t->horizontalHeader();
        h->setSectionsMovable(true);
        h->setSortIndicatorShown(false);
        m_modele[Ekran]->UstawKursyweSortowania(true);
        // Moving the section back makes the header report a move again, and without the blocker
        // this handler would call itself. A drag from 2 to 5 is undone by moveSection(5, 2), so
        // the visual place stays equal to the model column, which the code relies on when it
        // treats a column number as a position.
        connect(h, &QHeaderView::sectionMoved, this, [this, h](int, int z, int na) {
            // the order is the window's: the view's move is taken back, the columns set anew
            const QSignalBlocker b(h);
            h->moveSection(na, z);
            EkranColumnMoved(z, na);
        });
        // Row 0 stands for the heading, so EkranDblClick sorts by this column.
        connect(h, &QHeaderView::sectionDoubleClicked, this,
                [this](int pozycja) { EkranDblClick(0, pozycja); });
        // Without tracking Qt sends mouse moves only while a button is held, and the odometer hint
        // would not follow the pointer. The events go to the viewport, so the filter is installed
        // there and not on the table.
        t->setMouseTracking(true);
        t->viewport()->setMouseTracking(true);
        t->viewport()->installEventFilter(this);
        MenuEkranu = new QMenu(this);
        MenuEkranu->addAction(QStringLiteral("Dodaj do autoraportów"), this,
                              &TOEV_RaportDystrybutorow::Dodajdoautoraportw1Click);
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scroll area Qt gives this point in viewport coordinates, so the viewport and not
        // the table maps it; with the table the menu would be off by the size of the headers.
        connect(t, &QWidget::customContextMenuRequested, this,
                [this, t](const QPoint &p) { MenuEkranu->popup(t->viewport()->mapToGlobal(p)); });
    }
    // The order of the tabs has to agree with the page values that siatkaStrony compares with the
    // current index.
    PageControl1->addTab(m_ekrany[Ekran], QStringLiteral("Raport"));
    // Each page has the summary above and its details below, sharing the height 2 to 3.
    for (int p = 0; p < 2; ++p) {
        auto *strona = new QWidget(this);
        auto *l = new QVBoxLayout(strona);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        l->addWidget(m_ekrany[std::size_t(p == 0 ? EkranKier : EkranPoj)], 2);
        l->addWidget(m_ekrany[std::size_t(p == 0 ? EkranKierTank : EkranPojTank)], 3);
        PageControl1->addTab(strona, p == 0 ? QStringLiteral("Wydanie kierowca")
                                            : QStringLiteral("Wydanie pojazd"));
    }
    // Connected only after the tabs are in: adding the first tab already changes the current page,
    // and the handler would use m_dymek and its timer before they are created.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });

    // the odometer hint: a balloon inside the window at the mouse
    m_dymek = new QFrame(this);
    m_dymek->setObjectName(QStringLiteral("DymekLicznika"));
    // The selector names the frame itself. A style without it would pass to the labels inside and
    // draw a border around each.
    m_dymek->setStyleSheet(QStringLiteral("#DymekLicznika { background: #fffbe6; border: 1px solid "
                                          "#8a8a7a; border-radius: 8px; }"));
    {
        auto *l = new QHBoxLayout(m_dymek);
        l->setContentsMargins(10, 8, 12, 8);
        l->setSpacing(8);
        auto *ikona = new QLabel(m_dymek);
        ikona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
        ikona->setAlignment(Qt::AlignTop);
        l->addWidget(ikona);
        m_dymekTekst = new QLabel(m_dymek);
        m_dymekTekst->setTextFormat(Qt::RichText);
        l->addWidget(m_dymekTekst);
    }
    m_dymek->hide();
    // Closes the hint after ten seconds. Timer1 below does the opposite job: it ticks every half
    // second while the window is open and decides when the hint appears.
    m_zamkniecieDymka = new QTimer(this);
    m_zamkniecieDymka->setSingleShot(true);
    m_zamkniecieDymka->setInterval(10000);
    connect(m_zamkniecieDymka, &QTimer::timeout, this, [this] { ukryjPodpowiedz(); });
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TOEV_RaportDystrybutorow::Timer1Timer);

    // FormCreate: Monday of this week from 00:00:00 to today 23:59:59
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()),
               std::floor(velmo::now()) + PomoceEV::CzasKoncaDnia());
    // Default widths first, then the saved order is read in ustawKolumny; LiczbaKolumn asks
    // m_kolejnosc, so the grids cannot be filled before this.
    m_kolejnosc = std::make_unique<velmo::ColumnOrder>(rdwSpec());
    m_kolejnosc->UstawDomyslneSzerokosci();
    ustawKolumny();
    OdswiezSiatki();
}

// The models hold functions that capture this window and read m_logika. The views are child
// widgets, destroyed after the members, so they are parted from their models here, while the data
// still exists.
TOEV_RaportDystrybutorow::~TOEV_RaportDystrybutorow()
{
    for (auto *e : m_ekrany)
        e->setModel(nullptr);
}

void TOEV_RaportDystrybutorow::ustawKolumny()
{
    // a file that cannot be read keeps the order as it is
    m_kolejnosc->PrzygotujKolejnosc();
    // The filter accepts every column: this report has a changeable order but no hidden columns.
    m_kolejnosc->OdfiltrujKolumny([](int) { return true; });
}

// --- controls -------------------------------------------------------------------------------

void TOEV_RaportDystrybutorow::zablokuj(bool zajety)
{
    // Only these three controls are greyed out during a computation. The remaining handlers that
    // change data or depend on it check wolny() themselves.
    m_zajety = zajety;
    bWyznacz->setEnabled(!zajety);
    Button2->setEnabled(!zajety);
    cbPrzelicz->setEnabled(!zajety);
}

// Whole days come from the date field and the fraction of a day from the time field; the floor
// drops any time that the date field might hold.
TDateTime TOEV_RaportDystrybutorow::Od() const
{
    // a time set by the runner or the clipboard keeps its seconds
    return std::floor(eOdD->PobierzDate()) + TPolaOkresu::CzasPola(eOdT, 0);
}

// As Od(), but the value passed along with the time field is the end of the day, so that the
// period takes in its last day.
TDateTime TOEV_RaportDystrybutorow::Do() const
{
    return std::floor(eDoD->PobierzDate())
            + TPolaOkresu::CzasPola(eDoT, PomoceEV::CzasKoncaDnia());
}

// Splits each moment into day and fraction: 45000.75 puts day 45000 into the date field and 0.75,
// that is 18:00, into the time field. Od() and Do() join them again.
void TOEV_RaportDystrybutorow::UstawOkres(TDateTime od, TDateTime do_)
{
    eOdD->UstawDate(std::floor(od));
    eOdT->UstawCzas(od - std::floor(od));
    eDoD->UstawDate(std::floor(do_));
    eDoT->UstawCzas(do_ - std::floor(do_));
}

void TOEV_RaportDystrybutorow::UstawPrzelicz(bool przelicz)
{
    cbPrzelicz->setChecked(przelicz);
}

// Overwrites the field's text, also a vehicle name put there by a loaded route or a pasted period.
void TOEV_RaportDystrybutorow::pokazLiczbeWybranych()
{
    ePojazd->setText(QStringLiteral("Ilość wybranych: ")
                     + QString::number(m_logika->Dystrybutory.size()));
}

// An empty list is ignored and the earlier choice stays, unlike in ePojazdClick, where a confirmed
// empty choice clears it. The grids are not touched here; new rows come with the next computation.
void TOEV_RaportDystrybutorow::UstawDystrybutory(const std::vector<std::int32_t> &ids)
{
    if (ids.empty())
        return;
    m_logika->UstawDystrybutory(ids);
    pokazLiczbeWybranych();
}

void TOEV_RaportDystrybutorow::ePojazdClick()
{
    if (!wolny() || !WybierzDystrybutory)
        return;
    // The present choice is handed to the picker so that it opens with these dispensers marked.
    std::vector<std::int32_t> obecne;
    for (const TRekDystrybutor &d : m_logika->Dystrybutory)
        obecne.push_back(d.IdPojazdu);
    const auto wybrane = WybierzDystrybutory(obecne);
    if (wybrane) {
        // The results belong to the old choice. The details go with them because m_szczegKier
        // points into the rows being dropped; the id -1 and the empty vehicle name mean "nothing
        // shown" and keep odswiezSzczegoly from filling them again.
        m_logika->Wyczysc();
        m_szczegKier.clear();
        m_szczegPoj.clear();
        m_idKierSzczeg = -1;
        m_pojSzczeg.clear();
        // Cleared separately because UstawDystrybutory is not called for an empty choice; this
        // line is what makes choosing nothing take effect.
        m_logika->Dystrybutory.clear();
        if (!wybrane->empty())
            m_logika->UstawDystrybutory(*wybrane);
        OdswiezSiatki();
    }
    // Runs after a cancelled choice too, so the field then shows the count again even if it held a
    // name before.
    pokazLiczbeWybranych();
}

void TOEV_RaportDystrybutorow::PageControl1Change()
{
    // The hint belongs to the main grid and would otherwise hang over another page.
    ukryjPodpowiedz();
}

// --- "Wyznacz" ------------------------------------------------------------------------------

void TOEV_RaportDystrybutorow::bWyznaczClick()
{
    if (!wolny())
        return;
    TRaportDystrybutorow &l = *m_logika;
    // The controls are read once, at the start. Changing the period during a run therefore has no
    // effect on the run, although the date fields stay enabled.
    l.Poczatek = Od();
    l.Koniec = Do();
    l.Przelicz = cbPrzelicz->isChecked();
    // Locked before the start, not after: if the work ends within the call, poWyznaczeniu has
    // already released the controls, and a later lock would stay on. When the start is refused the
    // lock is taken off here.
    zablokuj(true);
    if (!l.bWyznaczClick())
        zablokuj(false);
}

// The end of every run, reached through PoWyznaczeniu. It releases the controls first and
// refreshes the grids last, when the state of the previous result has been reset.
void TOEV_RaportDystrybutorow::poWyznaczeniu()
{
    velmo::ui().setBusyCursor(false);
    zablokuj(false);
    // The boxes count for one run and have to be ticked again for the next.
    cbPrzelicz->setChecked(false);
    cbAutomatycznie->setChecked(false);
    cbZSerwera->setChecked(false);
    if (OOGlowneVL)
        OOGlowneVL->UstawPostepOkna(kRodzajOkna, 0, 0);
    // The last dispenser of the list becomes the current one, which "Zapisz" and the copied period
    // refer to. With an empty list the earlier one stays.
    if (!m_logika->Dystrybutory.empty())
        m_biezacy = m_logika->Dystrybutory.back().IdPojazdu;
    // Back to column id 0, the date; a sort chosen for the previous rows does not carry over to
    // the new ones.
    m_kolumnaSortowania = 0;
    // New rows have replaced those the driver details pointed to, so both detail lists are emptied
    // before anything is drawn from them.
    m_szczegKier.clear();
    m_szczegPoj.clear();
    m_idKierSzczeg = -1;
    m_pojSzczeg.clear();
    OdswiezSiatki();
}

// --- the grids ------------------------------------------------------------------------------

int TOEV_RaportDystrybutorow::LiczbaKolumn(Siatka s) const
{
    // The numbers have to match the heading arrays and the cases in komorkaSzczegolu; the last
    // value, 9, is that of EkranPojTank.
    switch (s) {
    case Ekran:
        return m_kolejnosc->LiczbaKolumn();
    case EkranKier:
    case EkranPoj:
        return 4;
    case EkranKierTank:
        return 7;
    case EkranPojTank:
        break;
    }
    return 9;
}

// Data rows without the heading, and at least 1. Callers therefore cannot take row 1 as proof of
// data: for an empty report the cell function is asked for it and has to cope.
int TOEV_RaportDystrybutorow::LiczbaWierszy(Siatka s) const
{
    std::size_t n = 0;
    switch (s) {
    case Ekran:
        n = m_logika->Wiersze().size();
        break;
    case EkranKier:
        n = m_logika->Kierowcy().size();
        break;
    case EkranKierTank:
        n = m_szczegKier.size();
        break;
    case EkranPoj:
        n = m_logika->Pojazdy().size();
        break;
    case EkranPojTank:
        n = m_szczegPoj.size();
        break;
    }
    return std::max(1, int(n)); // an empty grid shows one empty row
}

// Fills a cell by column id. A null row is the empty row of a report without data: it gets the
// font size and nothing more. Otherwise the row colour is set first and single columns may replace
// it, so the order of the assignments decides which colour wins.
void TOEV_RaportDystrybutorow::komorkaGlowna(int rodzaj, const TRekEkran *w, TKomorkaDruku &k) const
{
    k.Rozmiar = kRdwRozmiar;
    if (!w)
        return;
    k.Tlo = w->Kolor;
    const bool dostawa = w->Rodzaj == kDostawa;
    switch (rodzaj) {
    case 0:
        k.Tekst = rdwDataCzas(w->Czas);
        // A negative colour means that the day has none of its own, and the row colour stays.
        if (const velmo::TColor c = m_logika->Opcje().KolorDnia(w->Czas); c >= 0)
            k.Tlo = c;
        break;
    case 1:
        // The length of the refuelling, from its start event to its end event. A delivery has no
        // such pair, so its cell stays blank.
        if (!dostawa)
            k.Tekst = QString::fromLatin1(
                    Robocze::CzasTrwaniaTekst(w->ZdKoniec.Czas() - w->ZdPoczatek.Czas()));
        break;
    case 2:
        k.Tekst = dostawa ? QStringLiteral("Dostawa paliwa") : w->Kierowca;
        break;
    case 3:
        // An amount of 1234 tenths reads "123.4l".
        k.Tekst = rdwLitry(w->Ilosc) + QLatin1Char('l');
        break;
    case 4:
        if (!dostawa)
            k.Tekst = rdwSetne(m_logika->Koszt(w->Ilosc));
        break;
    case 5:
        k.Tekst = rdwLitry(w->Stan) + QLatin1Char('l');
        break;
    case 6:
        k.Tekst = dostawa ? QStringLiteral("Dostawa paliwa") : w->Pojazd;
        break;
    case 7:
        if (dostawa)
            break;
        k.Tekst = QString::number(w->Licznik);
        // A reading taken from the system is only shaded and is not marked red, even when
        // LicznikNizszy is set as well. Timer1Timer tests in the same order, so the hint agrees
        // with the colour.
        if (w->LicznikZSystemu) {
            k.Tlo = Robocze::SkalujKolor(k.Tlo, 90);
        } else if (w->LicznikNizszy) {
            k.Tlo = velmo::kolorRGB(255, 0, 0);
            k.Kolor = velmo::kKolorBialy;
        }
        break;
    case 8:
        k.Tekst = w->NazwaDystrybutora;
        break;
    case 9:
        if (dostawa)
            break;
        k.Tekst = w->Uwaga;
        // Zero stands for "no colour chosen" and leaves the row's own colours.
        if (w->KolorNapisuUwagi != 0)
            k.Kolor = w->KolorNapisuUwagi;
        if (w->KolorTlaUwagi != 0)
            k.Tlo = w->KolorTlaUwagi;
        break;
    default:
        break;
    }
}

// Fills a cell of the four smaller grids. The column must already be in range, which Komorka sees
// to; the row is checked here, since an empty grid still asks for row 1.
void TOEV_RaportDystrybutorow::komorkaSzczegolu(Siatka s, int kolumna, int wiersz,
                                                TKomorkaDruku &k) const
{
    k.Rozmiar = kRdwRozmiar;
    if (wiersz == 0) {
        const char *const *n = s == EkranKier       ? kRdwNaglowkiKier
                               : s == EkranPoj      ? kRdwNaglowkiPoj
                               : s == EkranKierTank ? kRdwNaglowkiKierTank
                                                    : kRdwNaglowkiPojTank;
        // Decoded as UTF-8 because headings such as "Śr. zużycie" have letters outside Latin-1.
        k.Tekst = QString::fromUtf8(n[kolumna]);
        return;
    }
    // Set before the checks that may return early, so the empty row has the same background as the
    // filled ones.
    k.Tlo = kRdwTloSzczegolow;
    const std::size_t i = std::size_t(wiersz - 1);
    // The two summaries have the same four columns, so name, count and amount are first taken from
    // the right list and then written by common code.
    if (s == EkranKier || s == EkranPoj) {
        QString nazwa;
        std::int32_t liczba = 0, ilosc = 0;
        if (s == EkranKier) {
            if (i >= m_logika->Kierowcy().size())
                return;
            const TRekEkranKier &r = m_logika->Kierowcy()[i];
            nazwa = r.Kierowca;
            liczba = r.Liczba;
            ilosc = r.Ilosc;
        } else {
            if (i >= m_logika->Pojazdy().size())
                return;
            const TRekEkranPoj &r = m_logika->Pojazdy()[i];
            nazwa = r.Pojazd;
            liczba = r.Liczba;
            ilosc = r.Ilosc;
        }
        switch (kolumna) {
        case 0:
            k.Tekst = nazwa;
            break;
        case 1:
            k.Tekst = QString::number(liczba);
            break;
        case 2:
            k.Tekst = rdwLitry(ilosc);
            break;
        default:
            // The cost is worked out from the summed amount and is not added up from the costs of
            // single refuellings.
            k.Tekst = rdwSetne(m_logika->Koszt(ilosc));
            break;
        }
        return;
    }
    // One list holds pointers and the other whole rows, hence the different ways of taking the
    // address. Past the end of either list w stays null and the cell has only its background.
    const TRekEkran *w = nullptr;
    if (s == EkranKierTank && i < m_szczegKier.size())
        w = m_szczegKier[i];
    else if (s == EkranPojTank && i < m_szczegPoj.size())
        w = &m_szczegPoj[i];
    if (!w)
        return;
    // Shared by both detail grids, where the odometer is in column 4 or 1. Unlike the main grid it
    // does not shade readings taken from the system.
    const auto licznik = [&] {
        k.Tekst = QString::number(w->Licznik);
        if (w->LicznikNizszy) {
            k.Tlo = velmo::kolorRGB(255, 0, 0);
            k.Kolor = velmo::kKolorBialy;
        }
    };
    if (s == EkranKierTank) {
        switch (kolumna) {
        case 0:
            k.Tekst = rdwDataCzas(w->Czas);
            break;
        case 1:
            k.Tekst = rdwLitry(w->Ilosc);
            break;
        case 2:
            k.Tekst = rdwSetne(m_logika->Koszt(w->Ilosc));
            break;
        case 3:
            k.Tekst = w->Pojazd;
            break;
        case 4:
            licznik();
            break;
        case 5:
            k.Tekst = w->NazwaDystrybutora;
            break;
        default:
            k.Tekst = w->Uwaga;
            break;
        }
        return;
    }
    switch (kolumna) {
    case 0:
        k.Tekst = rdwDataCzas(w->Czas);
        break;
    case 1:
        licznik();
        break;
    case 2:
        k.Tekst = rdwLitry(w->Ilosc);
        break;
    case 3:
        k.Tekst = w->NazwaDystrybutora;
        break;
    case 4:
        k.Tekst = rdwSetne(m_logika->Koszt(w->Ilosc));
        break;
    case 5:
        k.Tekst = w->Kierowca;
        break;
    case 6:
        // Distance and average consumption are shown only when positive, so a missing value leaves
        // a blank cell and not a zero. The average is rounded to one decimal: 31.27 reads "31.3".
        if (w->Dystans > 0)
            k.Tekst = QString::number(w->Dystans);
        break;
    case 7:
        if (w->SrZuzycie > 0)
            k.Tekst = QString::number(w->SrZuzycie, 'f', 1);
        break;
    default:
        k.Tekst = w->Uwaga;
        break;
    }
}

// The one source of cells for the screen and all outputs, so a change here shows in each of them.
// A position outside the grid leaves k untouched.
void TOEV_RaportDystrybutorow::Komorka(Siatka s, int pozycja, int wiersz, TKomorkaDruku &k) const
{
    if (pozycja < 0 || pozycja >= LiczbaKolumn(s))
        return;
    if (s != Ekran) {
        komorkaSzczegolu(s, pozycja, wiersz, k);
        return;
    }
    // From here on the column id counts. If "Koszt", id 4, has been dragged to the front, position
    // 0 gives 4, and heading and data both follow.
    const int rodzaj = m_kolejnosc->KolumnaNaPozycji(pozycja);
    if (wiersz == 0) {
        k.Rozmiar = kRdwRozmiar;
        k.Tekst = QString::fromUtf8(kRdwNaglowki[rodzaj]);
        return;
    }
    // Row 1 is element 0. A row past the end is passed on as null, which komorkaGlowna draws as
    // the empty row.
    const auto &w = m_logika->Wiersze();
    komorkaGlowna(rodzaj,
                  std::size_t(wiersz - 1) < w.size() ? &w[std::size_t(wiersz - 1)] : nullptr, k);
}

// Position of the notes column in the detail grids, used both for fitting the widths and for
// recognising a double click on a note. The other grids give -1, which matches no column.
int TOEV_RaportDystrybutorow::uwagiDetalu(Siatka s) const
{
    return s == EkranKierTank ? 6 : s == EkranPojTank ? 8 : -1;
}

void TOEV_RaportDystrybutorow::dopasuj()
{
    velmo::ReportGridView *e = m_ekrany[Ekran];
    e->fitColumns(m_kolejnosc->PozycjaKolumny(kKolumnaUwag));
    // The fitted widths are read back from the table, position by position, and stored in
    // m_kolejnosc, so that EkranColumnMoved can later give each column its own width in a new
    // place.
    std::vector<int> szer;
    for (int p = 0; p < m_kolejnosc->LiczbaKolumn(); ++p)
        szer.push_back(e->table()->columnWidth(p));
    m_kolejnosc->ZapiszSzerokosciKolumn(szer);
    for (Siatka s : {EkranKier, EkranKierTank, EkranPoj, EkranPojTank})
        m_ekrany[std::size_t(s)]->fitColumns(uwagiDetalu(s));
}

// Has to be called after any change to rows, notes, options or details. It gives each model its
// current size and cell function, then marks the sorted column and fits the widths; the marker is
// looked up by id because the column may stand anywhere.
void TOEV_RaportDystrybutorow::OdswiezSiatki()
{
    for (int i = 0; i < 5; ++i) {
        const auto s = Siatka(i);
        m_modele[std::size_t(i)]->Ustaw(
                LiczbaKolumn(s), LiczbaWierszy(s),
                [this, s](int k, int w, TKomorkaDruku &c) { Komorka(s, k, w, c); });
    }
    m_modele[Ekran]->UstawKolumneSortowania(m_kolejnosc->PozycjaKolumny(m_kolumnaSortowania));
    dopasuj();
}

void TOEV_RaportDystrybutorow::EkranColumnMoved(int z, int na)
{
    velmo::ColumnOrder &o = *m_kolejnosc;
    // A move that m_kolejnosc does not accept changes nothing, so nothing is saved or redrawn.
    if (!o.PrzesunKolumne(z, na))
        return;
    // A failed save only warns: the new order still holds in this window.
    if (!o.ZapiszKolejnosc())
        velmo::ui().showMessage(QStringLiteral("Nie udało się zapisać kolejności kolumn"),
                                QStringLiteral("Uwaga"), velmo::MessageKind::Warning);
    const int n = o.LiczbaKolumn();
    m_modele[Ekran]->Ustaw(n, LiczbaWierszy(Ekran),
                           [this](int k, int w, TKomorkaDruku &c) { Komorka(Ekran, k, w, c); });
    m_modele[Ekran]->UstawKolumneSortowania(o.PozycjaKolumny(m_kolumnaSortowania));
    // The header itself was moved back, so the widths still lie in the old order. Each is set
    // again from the column id now at that position.
    for (int p = 0; p < n; ++p)
        m_ekrany[Ekran]->table()->setColumnWidth(p, o.Szerokosc(o.KolumnaNaPozycji(p)));
    odswiezSzczegoly();
}

void TOEV_RaportDystrybutorow::posortuj(int rodzaj)
{
    // The column is remembered by id, not by position, so the marker stays with it when columns
    // are moved. Sorting comes before odswiezSzczegoly, and the grids are refreshed only when the
    // details point to the right rows again.
    m_kolumnaSortowania = rodzaj;
    Sortuj(m_logika->Wiersze(), rodzaj);
    odswiezSzczegoly();
    OdswiezSiatki();
}

// The details follow the main grid's order: taken again after sorting (the driver detail points
// into the rows, which sorting moves).
void TOEV_RaportDystrybutorow::odswiezSzczegoly()
{
    // A chosen driver is known by an id of 0 or more and a chosen vehicle by its text, so the
    // lists can be rebuilt however the rows have moved. With nothing chosen they are left as they
    // are.
    if (m_idKierSzczeg >= 0)
        m_szczegKier = RaportDystrybutorow::SzczegolyKierowcy(m_logika->Wiersze(), m_idKierSzczeg);
    if (!m_pojSzczeg.isEmpty())
        m_szczegPoj = RaportDystrybutorow::SzczegolyPojazdu(m_logika->Wiersze(), m_pojSzczeg);
}

// --- clicks and notes -----------------------------------------------------------------------

void TOEV_RaportDystrybutorow::edytujUwage(TRekEkran &w, const std::optional<TUwagaWiersza> &u)
{
    // The caller must have checked that u holds a value. Text longer than kDlugoscUwagi is cut.
    // Text colour 0 and a white background mean "not chosen", so the row keeps the colours it had.
    w.Uwaga = u->Tekst.left(kDlugoscUwagi);
    if (u->Napis != 0)
        w.KolorNapisuUwagi = u->Napis;
    if (u->Tlo != velmo::kKolorBialy)
        w.KolorTlaUwagi = u->Tlo;
    // Saved after the merge above, so colours that were kept are stored together with the new
    // text. Dispenser, time and kind of row identify the note; without the note store it lives in
    // the row alone.
    if (OCacheUwag)
        OCacheUwag->ZapiszUwage(kRodzajUwag, w.SNDystrybutora, w.Czas, w.Rodzaj, w.Uwaga,
                                w.KolorNapisuUwagi, w.KolorTlaUwagi);
}

// Takes rows with the heading as 0: a double click there sorts, one on the notes column edits, and
// others do nothing. The bound on the row also catches the empty row of a report without data,
// where 1 > 0.
void TOEV_RaportDystrybutorow::EkranDblClick(int wiersz, int pozycja)
{
    if (pozycja < 0 || pozycja >= m_kolejnosc->LiczbaKolumn())
        return;
    const int rodzaj = m_kolejnosc->KolumnaNaPozycji(pozycja);
    if (wiersz == 0) {
        posortuj(rodzaj);
        return;
    }
    auto &rows = m_logika->Wiersze();
    if (rodzaj != kKolumnaUwag || wiersz > int(rows.size()) || !EdytujUwage)
        return;
    // With at most one row selected the clicked row is edited and the editor opens with its
    // present note. With more, the editor opens empty and its result replaces the notes of all
    // selected rows.
    std::vector<int> zazn = ZaznaczoneWiersze();
    if (zazn.size() <= 1) {
        TRekEkran &w = rows[std::size_t(wiersz - 1)];
        const auto u = EdytujUwage(TUwagaWiersza{w.Uwaga, w.KolorNapisuUwagi, w.KolorTlaUwagi});
        if (!u)
            return;
        edytujUwage(w, u);
    } else {
        const auto u = EdytujUwage(TUwagaWiersza{});
        if (!u)
            return;
        // These indexes count from 0, unlike the wiersz argument, so nothing is subtracted.
        for (int i : zazn)
            edytujUwage(rows[std::size_t(i)], u);
    }
    OdswiezSiatki();
}

void TOEV_RaportDystrybutorow::EkranKierTankDblClick(int wiersz, int pozycja)
{
    if (pozycja != uwagiDetalu(EkranKierTank) || wiersz < 1 || wiersz > int(m_szczegKier.size())
        || !EdytujUwage)
        return;
    // A reference to the main grid's own row, so the note appears in both grids after the refresh.
    TRekEkran &w = *m_szczegKier[std::size_t(wiersz - 1)];
    const auto u = EdytujUwage(TUwagaWiersza{w.Uwaga, w.KolorNapisuUwagi, w.KolorTlaUwagi});
    if (!u)
        return;
    edytujUwage(w, u);
    OdswiezSiatki();
}

void TOEV_RaportDystrybutorow::EkranPojTankDblClick(int wiersz, int pozycja)
{
    if (pozycja != uwagiDetalu(EkranPojTank) || wiersz < 1 || wiersz > int(m_szczegPoj.size())
        || !EdytujUwage)
        return;
    // a copy: the main grid shows the note after the next computation
    TRekEkran &w = m_szczegPoj[std::size_t(wiersz - 1)];
    const auto u = EdytujUwage(TUwagaWiersza{w.Uwaga, w.KolorNapisuUwagi, w.KolorTlaUwagi});
    if (!u)
        return;
    edytujUwage(w, u);
    OdswiezSiatki();
}

void TOEV_RaportDystrybutorow::EkranKierClick(int wiersz)
{
    // The summary list is read by row number, but the driver's id is what is kept, so the details
    // can be found again after sorting. A click on the empty row leaves the present details alone.
    const auto &k = m_logika->Kierowcy();
    if (wiersz < 1 || wiersz > int(k.size()))
        return;
    m_idKierSzczeg = k[std::size_t(wiersz - 1)].IdKierowcy;
    m_szczegKier = RaportDystrybutorow::SzczegolyKierowcy(m_logika->Wiersze(), m_idKierSzczeg);
    // Only the lower grid is set anew; the summary keeps its selection, and the new row count
    // makes the list longer or shorter.
    m_modele[EkranKierTank]->Ustaw(
            LiczbaKolumn(EkranKierTank), LiczbaWierszy(EkranKierTank),
            [this](int c, int w, TKomorkaDruku &x) { Komorka(EkranKierTank, c, w, x); });
    m_ekrany[EkranKierTank]->fitColumns(uwagiDetalu(EkranKierTank));
}

void TOEV_RaportDystrybutorow::EkranPojClick(int wiersz)
{
    const auto &p = m_logika->Pojazdy();
    if (wiersz < 1 || wiersz > int(p.size()))
        return;
    // Vehicles are matched by their text and not by an id, and the rows found are copied into
    // m_szczegPoj.
    m_pojSzczeg = p[std::size_t(wiersz - 1)].Pojazd;
    m_szczegPoj = RaportDystrybutorow::SzczegolyPojazdu(m_logika->Wiersze(), m_pojSzczeg);
    m_modele[EkranPojTank]->Ustaw(
            LiczbaKolumn(EkranPojTank), LiczbaWierszy(EkranPojTank),
            [this](int c, int w, TKomorkaDruku &x) { Komorka(EkranPojTank, c, w, x); });
    m_ekrany[EkranPojTank]->fitColumns(uwagiDetalu(EkranPojTank));
}

// Gives indexes into Wiersze() counted from 0, ascending and without repeats. BitBtn6Click relies
// on that order when it takes the first and the last as the ends of a period.
std::vector<int> TOEV_RaportDystrybutorow::ZaznaczoneWiersze() const
{
    std::vector<int> out;
    velmo::ReportGridView *e = m_ekrany[Ekran];
    const QItemSelectionModel *sm = e->table()->selectionModel();
    if (!sm)
        return out;
    const int n = int(m_logika->Wiersze().size());
    for (const QModelIndex &i : sm->selectedRows()) {
        const QModelIndex z = e->proxy() ? e->proxy()->mapToSource(i) : i;
        // Drops the empty row shown for a report without data; selecting it counts as selecting
        // nothing.
        if (z.row() >= 0 && z.row() < n)
            out.push_back(z.row());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Takes indexes from 0, as ZaznaczoneWiersze returns them, and replaces the selection. With a
// proxy each has to be mapped to the shown row, or a different one would be marked.
void TOEV_RaportDystrybutorow::ZaznaczWiersze(const std::vector<int> &wiersze)
{
    velmo::ReportGridView *e = m_ekrany[Ekran];
    QTableView *t = e->table();
    t->clearSelection();
    QAbstractItemModel *m = t->model();
    for (int w : wiersze) {
        QModelIndex i = e->proxy()
                                ? e->proxy()->mapFromSource(e->proxy()->sourceModel()->index(w, 0))
                                : m->index(w, 0);
        t->selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// --- the odometer hint ----------------------------------------------------------------------

void TOEV_RaportDystrybutorow::ukryjPodpowiedz()
{
    // Leaves m_wierszPodpowiedzi alone: that is kept by EkranMouseMove, which calls this when the
    // pointer changes rows.
    m_podpowiedz.clear();
    m_dymek->hide();
    m_zamkniecieDymka->stop();
}

void TOEV_RaportDystrybutorow::EkranMouseMove(int wiersz, int pozycja, const QPoint &globalnie)
{
    // The column is recognised by id, so the hint works wherever the odometer column has been
    // moved. Row and position are -1 when the pointer is off the cells.
    const bool wKolumnie = wiersz >= 1 && wiersz <= int(m_logika->Wiersze().size()) && pozycja >= 0
                           && pozycja < m_kolejnosc->LiczbaKolumn()
                           && m_kolejnosc->KolumnaNaPozycji(pozycja) == kKolumnaLicznika;
    if (!wKolumnie) {
        if (m_wierszPodpowiedzi >= 0)
            ukryjPodpowiedz();
        m_wierszPodpowiedzi = -1;
        return;
    }
    if (wiersz != m_wierszPodpowiedzi)
        ukryjPodpowiedz();
    m_wierszPodpowiedzi = wiersz;
    // Each move starts the count again, so the hint waits for the pointer to rest. A move within
    // the same row does not hide a hint already shown; after the next rest it appears at the new
    // place.
    m_tyknieciaPodpowiedzi = 0;
    m_pozycjaMyszy = globalnie;
}

void TOEV_RaportDystrybutorow::Timer1Timer()
{
    if (m_wierszPodpowiedzi < 1 || m_wierszPodpowiedzi > int(m_logika->Wiersze().size()))
        return;
    // Only the second tick shows the hint, which with ticks of 500 ms comes half a second to one
    // second after the last move. Later ticks go on counting past 2, so a hint closed after ten
    // seconds does not return until the pointer moves.
    if (++m_tyknieciaPodpowiedzi != 2)
        return;
    const TRekEkran &w = m_logika->Wiersze()[std::size_t(m_wierszPodpowiedzi - 1)];
    if (w.LicznikZSystemu)
        m_podpowiedz = QStringLiteral("Licznik kilometrów pobrany z systemu");
    else if (w.LicznikNizszy)
        m_podpowiedz = QStringLiteral(
                "Licznik kilometrów pobrany z komunikatora\rwartość niższa niż poprzednia");
    else
        m_podpowiedz = QStringLiteral("Licznik kilometrów pobrany z komunikatora");
    // The text is escaped before the carriage return becomes a line break; the other way round the
    // tag itself would be escaped and shown as text.
    m_dymekTekst->setText(
            QStringLiteral("<b>Dane licznika</b><br>")
            + m_podpowiedz.toHtmlEscaped().replace(QLatin1Char('\r'), QStringLiteral("<br>")));
    // The size has to be settled first, because the limits below use it. In a window 1180 wide a
    // balloon of 300 starts at 880 at most. The inner max keeps the upper limit from falling below
    // 0 when the balloon is larger than the window, as std::clamp requires.
    m_dymek->adjustSize();
    QPoint p = mapFromGlobal(m_pozycjaMyszy) + QPoint(12, 14);
    p.setX(std::clamp(p.x(), 0, std::max(0, width() - m_dymek->width())));
    p.setY(std::clamp(p.y(), 0, std::max(0, height() - m_dymek->height())));
    m_dymek->move(p);
    m_dymek->raise();
    m_dymek->show();
    m_zamkniecieDymka->start();
}

// --- the buttons ----------------------------------------------------------------------------

void TOEV_RaportDystrybutorow::Button1Click()
{
    if (!wolny() || !PokazOpcje)
        return;
    PokazOpcje();
    // the dialog reloads its file on every closing: what it holds now is what the file holds
    m_logika->UstawOpcje(m_oknoOpcji->Opcje());
    // No new computation is needed: day colours and costs are asked of m_logika whenever a cell is
    // filled.
    OdswiezSiatki();
}

void TOEV_RaportDystrybutorow::Button2Click()
{
    if (!wolny())
        return;
    TFakturyZDystrybutora f;
    // The list of vehicles is optional; without that service the invoices get an empty one.
    f.Baza = m_logika->Baza ? m_logika->Baza() : std::vector<TPojazdBazy>{};
    f.Cena = m_logika->Opcje().Cena;
    f.FolderFaktur = m_logika->FolderFaktur;
    // All rows of the report are passed, whatever is selected, and as pointers, so f works on the
    // rows of this window and not on copies. They are valid only as long as the vector is not
    // changed.
    std::vector<TRekEkran *> wiersze;
    for (TRekEkran &w : m_logika->Wiersze())
        wiersze.push_back(&w);
    f.Button2Click(wiersze);
    OdswiezSiatki();
}

void TOEV_RaportDystrybutorow::BitBtn6Click()
{
    if (!wolny() || !DodajTrase)
        return;
    // The period of the form is the default; a selection narrows it to the time from the first
    // selected row to the end of the last, in the order of the grid.
    TDateTime od = Od(), do_ = Do();
    const std::vector<int> zazn = ZaznaczoneWiersze();
    const auto &rows = m_logika->Wiersze();
    if (!zazn.empty()) {
        const TRekEkran &a = rows[std::size_t(zazn.front())];
        const TRekEkran &b = rows[std::size_t(zazn.back())];
        od = a.Czas;
        const TDateTime koniec = b.ZdKoniec.Czas();
        do_ = koniec != 0 ? koniec : b.Czas; // a delivery has no end event
    }
    DodajTrase(m_biezacy, od, do_);
}

void TOEV_RaportDystrybutorow::BitBtn5Click()
{
    if (!wolny() || !WybierzTrase || !CzytajTrase)
        return;
    const std::int32_t id = WybierzTrase();
    // The default service gives -1 for a cancelled choice; nothing has been changed up to here.
    if (id <= 0)
        return;
    QString nazwa;
    std::int32_t idPojazdu = 0;
    TDateTime od = 0, do_ = 0;
    if (!CzytajTrase(id, nazwa, idPojazdu, od, do_))
        return;
    // The saved route brings its own vehicle and period, which replace the present ones. They have
    // to be in place before bWyznaczClick, which reads the period from the fields and starts at
    // once.
    m_logika->UstawDystrybutory({idPojazdu});
    m_biezacy = idPojazdu;
    ePojazd->setText(m_logika->NazwaPojazdu ? m_logika->NazwaPojazdu(idPojazdu) : QString());
    UstawOkres(od, do_);
    bWyznaczClick();
}

void TOEV_RaportDystrybutorow::Kopiujprzedziadat1Click()
{
    if (!wolny() || !oglowny)
        return;
    Toglowny::TOkresSchowka o;
    o.Od = Od();
    o.Do = Do();
    o.NazwaPojazdu = ePojazd->text();
    // The current dispenser is copied along with the period, while the field may hold a count of
    // dispensers instead of its name.
    o.IdPojazdu = m_biezacy;
    oglowny->KopiujOkres(o);
}

void TOEV_RaportDystrybutorow::Wstawprzedziadat1Click()
{
    if (!wolny() || !oglowny)
        return;
    Toglowny::TOkresSchowka o;
    const Toglowny::TWstawienie w = oglowny->WstawOkres(o);
    // Without a period to paste nothing changes, the vehicle included.
    if (!w.okres)
        return;
    UstawOkres(o.Od, o.Do);
    // the pasted vehicle becomes the current dispenser; the chosen dispensers stay
    if (o.IdPojazdu > 0) {
        ePojazd->setText(o.NazwaPojazdu);
        m_biezacy = o.IdPojazdu;
    }
}

void TOEV_RaportDystrybutorow::Dodajdoautoraportw1Click()
{
    if (!NowyAutoraport)
        return;
    QList<std::int32_t> sns;
    // The automatic report is given serial numbers, not the vehicle ids used elsewhere in this
    // window.
    for (const TRekDystrybutor &d : m_logika->Dystrybutory)
        sns.append(d.SN);
    NowyAutoraport(QStringLiteral("Dystrybutor"), sns);
}

// --- output ---------------------------------------------------------------------------------

TOEV_RaportDystrybutorow::Siatka TOEV_RaportDystrybutorow::siatkaStrony() const
{
    // The page decides what is put out. For the two summary pages it is the upper grid, so the
    // detail grids do not go to PDF, CSV or print.
    switch (PageControl1->currentIndex()) {
    case WydanieKierowca:
        return EkranKier;
    case WydaniePojazd:
        return EkranPoj;
    default:
        return Ekran;
    }
}

QString TOEV_RaportDystrybutorow::okres() const
{
    return rdwDataCzas(Od()) + QStringLiteral("  -   ") + rdwDataCzas(Do());
}

QStringList TOEV_RaportDystrybutorow::TytulyPDF() const
{
    QString t = QStringLiteral("Raport dystrybutora");
    if (siatkaStrony() == EkranKier)
        t += QStringLiteral(" - Tankowania kierowców");
    else if (siatkaStrony() == EkranPoj)
        t += QStringLiteral(" - Tankowania pojazdów");
    // Three lines: report with page, dispenser, period. The dispenser line repeats the field, so
    // after a choice from the picker it reads like "Dystrybutor: Ilość wybranych: 2".
    return {t, QStringLiteral("Dystrybutor: ") + ePojazd->text(),
            QStringLiteral("Okres: ") + okres()};
}

QString TOEV_RaportDystrybutorow::TytulCSV() const
{
    QString t = QStringLiteral(" Raport dystrybutora ");
    if (siatkaStrony() == EkranKier)
        t = QStringLiteral(" Raport dystrybutora - Tankowania kierowców ");
    else if (siatkaStrony() == EkranPoj)
        t = QStringLiteral(" Raport dystrybutora - Tankowania pojazdów ");
    // One line for the whole title. The texts above carry their own spaces at both ends, which
    // separate them from the field's text and the period.
    return ePojazd->text() + t + okres();
}

QString TOEV_RaportDystrybutorow::TytulWydruku() const
{
    QString t = QStringLiteral(": Raport dystrybutora");
    if (siatkaStrony() == EkranKier)
        t += QStringLiteral(" - Tankowania kierowców");
    else if (siatkaStrony() == EkranPoj)
        t += QStringLiteral(" - Tankowania pojazdów");
    return ePojazd->text() + t;
}

WynikEksportu TOEV_RaportDystrybutorow::ZapiszPDF(const QString &plik, TDrukPDFRdzen &pdf)
{
    const Siatka s = siatkaStrony();
    pdf.LiczbaKolumn = LiczbaKolumn(s);
    // The number of the last row and not a count: with 20 data rows it is 20, and the rows run
    // from 0, the heading, to 20.
    pdf.OstatniWiersz = LiczbaWierszy(s);
    pdf.Komorka = [this, s](int k, int w, TKomorkaDruku &c) {
        Komorka(s, k, w, c);
    };
    velmo::ui().setBusyCursor(true);
    const WynikEksportu w = pdf.Eksportuj(TytulyPDF(), false, plik);
    velmo::ui().setBusyCursor(false);
    return w;
}

WynikEksportu TOEV_RaportDystrybutorow::ZapiszCSV(TDrukPDFRdzen &pdf)
{
    const Siatka s = siatkaStrony();
    pdf.LiczbaKolumn = LiczbaKolumn(s);
    pdf.OstatniWiersz = LiczbaWierszy(s);
    pdf.Komorka = [this, s](int k, int w, TKomorkaDruku &c) {
        Komorka(s, k, w, c);
    };
    // Unlike ZapiszPDF there is no file argument here; a caller that wants a given file sets the
    // automatic path around the call, as EksportCSVDoPliku does.
    pdf.TytulCSV = TytulCSV();
    velmo::ui().setBusyCursor(true);
    const WynikEksportu w = pdf.EksportujCSVDoPliku();
    velmo::ui().setBusyCursor(false);
    return w;
}

bool TOEV_RaportDystrybutorow::Wydruk(TODrukowanieTekstowe &druk)
{
    const Siatka s = siatkaStrony();
    // Here a count of rows is wanted, so the heading is added: 20 data rows give 21.
    druk.WypelnijZKomorek(LiczbaWierszy(s) + 1, LiczbaKolumn(s),
                          [this, s](int k, int w, TKomorkaDruku &c) {
                              Komorka(s, k, w, c);
                              c.Tlo = velmo::kKolorBialy;
                          });
    // A refused start ends the printing with false. Title and period are set between the start and
    // Drukuj().
    if (!druk.Rozpocznij(false))
        return false;
    druk.Tytul = TytulWydruku();
    druk.OkresOd = rdwDataCzas(Od()).left(20);
    druk.OkresDo = rdwDataCzas(Do()).left(20);
    druk.Drukuj();
    return true;
}

void TOEV_RaportDystrybutorow::BitBtn2Click()
{
    TODrukPDF pdf;
    ZapiszPDF(QString(), pdf);
}

void TOEV_RaportDystrybutorow::BitBtn3Click()
{
    TODrukPDF pdf;
    ZapiszCSV(pdf);
}

void TOEV_RaportDystrybutorow::BitBtn4Click()
{
    if (ODrukowanieTekstowe)
        Wydruk(*ODrukowanieTekstowe);
}

WynikEksportu TOEV_RaportDystrybutorow::EksportPDFDoPliku(const QString &plik)
{
    // The automatic output is of the main grid, and the page is what selects the grid. The window
    // stays on that page afterwards.
    PageControl1->setCurrentIndex(Raport);
    // Tested on the rows themselves, since LiczbaWierszy is at least 1 and would let a report with
    // a single empty row be written.
    if (m_logika->Wiersze().empty())
        return WynikEksportu::Anulowany;
    RdwSciezkaAuto a(plik);
    TODrukPDF pdf;
    return ZapiszPDF(plik, pdf);
}

WynikEksportu TOEV_RaportDystrybutorow::EksportCSVDoPliku(const QString &plik)
{
    PageControl1->setCurrentIndex(Raport);
    if (m_logika->Wiersze().empty())
        return WynikEksportu::Anulowany;
    // The path stays set until the function returns, which covers the whole of ZapiszCSV, the call
    // that gets no path as an argument.
    RdwSciezkaAuto a(plik);
    TODrukPDF pdf;
    return ZapiszCSV(pdf);
}

void TOEV_RaportDystrybutorow::KopiujPlikiOpcji(const QString &folder)
{
    for (const QString &plik : {QString::fromLatin1(TOEV_RaportDystrybutorow::kPlikKolejnosci),
                                QString::fromLatin1(TRekEVRpDystOpcje::kNazwaPliku)})
        Robocze::KopiujPlik(velmo::programPath(plik), folder + plik);
}

// --- the window -----------------------------------------------------------------------------

bool TOEV_RaportDystrybutorow::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse button counts. The event is consumed, so the field does not handle the release
    // itself.
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    // The filter is on ePojazd before the grids are made, so events can arrive here while there is
    // no main grid yet.
    QTableView *t = m_ekrany[Ekran] ? m_ekrany[Ekran]->table() : nullptr;
    if (t && watched == t->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto *m = static_cast<QMouseEvent *>(event);
            // The position is relative to the viewport, as indexAt expects. The index is then
            // mapped through the proxy and given with the heading as row 0, as for the clicks;
            // empty space gives -1.
            const QModelIndex i = t->indexAt(m->position().toPoint());
            const QModelIndex z = i.isValid() && m_ekrany[Ekran]->proxy()
                                          ? m_ekrany[Ekran]->proxy()->mapToSource(i)
                                          : i;
            EkranMouseMove(z.isValid() ? z.row() + 1 : -1, z.isValid() ? z.column() : -1,
                           m->globalPosition().toPoint());
        } else if (event->type() == QEvent::Leave) {
            // When the pointer leaves the grid no further moves come, so the hint is ended here.
            EkranMouseMove(-1, -1, QPoint());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TOEV_RaportDystrybutorow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for instance on return from the minimised
    // state. The window is then already placed and registered, and doing it again would move it.
    if (event->spontaneous())
        return;
    Timer1->start();
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QStringLiteral("Stacja paliw"), false, kRodzajOkna);
    // The columns fitted in the constructor were measured before the window had its real size on
    // the screen.
    dopasuj();
}

// Undoes showEvent. Closing only hides the window, so the timer is stopped rather than left
// ticking, and the rows are still there at the next opening.
void TOEV_RaportDystrybutorow::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    ukryjPodpowiedz();
    velmo::unregisterFromWindowBar(this);
    QWidget::closeEvent(event);
}

namespace velmo {

void registerFuelDispenserReportWindow()
{
    // Static so that both lambdas can use it without a capture and it outlives this function.
    static TOEV_RaportDystrybutorow *okno = nullptr;
    registerCommandWindow(
            QStringLiteral("TOEV_RaportDystrybutorow"), [](QWidget *owner) -> QWidget * {
                if (!okno) {
                    okno = new TOEV_RaportDystrybutorow(owner);
                    // The owner may destroy the window; clearing the pointer makes the next
                    // command create a new one instead of returning a dead one.
                    QObject::connect(okno, &QObject::destroyed, [] { okno = nullptr; });
                }
                return okno;
            });
}

} // namespace velmo
