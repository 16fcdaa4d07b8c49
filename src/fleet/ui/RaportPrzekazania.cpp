/*
 * Runs the handover protocol window: it collects the protocols of the chosen vehicles over a
 * period, lists them, and shows one at a time as a sheet with two signatures. bPobierzClick
 * validates the period, fills m_wiersze through WykonajPrzebieg and ends in zakoncz, which copies
 * the rows into the list's model. PokazProtokol turns one row into m_aktualny and m_arkusz, and
 * wypelnijArkusz draws those cells; the attachment dialogs, the signature pictures and the print
 * then work from that state. m_zajety marks a run in progress and holds off the picker, a second
 * run and the cache cleaning. The print and PDF export take pictures of the sheet widgets as they
 * stand, so a protocol has to be shown first.
 */
#include "fleet/ui/RaportPrzekazania.h"

#include "agriculture/ExcLog.h"
#include "agriculture/ui/Qarn_WyborPojazdow2.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "events/PasekPostepuNowy.h"
#include "events/ui/PasekPostepuNowyOkno.h"
#include "maps/CacheGeo.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

// Set by the factory in registerHandoverProtocolsWindow and reset to null by the destructor of the
// window it points to. It does not own the window.
TOQarn_RaportPrzekazania *OQarn_RaportPrzekazania = nullptr;

namespace {

using ProtokolyZO::kLimitTekstu;

const QString kRpzTytul = QStringLiteral("Protokoły zdawczo - odbiorcze");
const QString kRpzLog = QStringLiteral("Excn.log");
// The two layout files are appended directly to m_foldery.cfg, so that folder path has to end with
// a separator.
const QString kRpzUkladListy = QStringLiteral("Pos_RaportPrzekazaniaLista.ini");
const QString kRpzUkladArkusza = QStringLiteral("Pos_RaportPrzekazaniaSzczeg.ini");

// These are column identifiers, not positions: code that needs a position asks m_model->columnOf,
// as the initial sort by date does.
enum RpzKolumna { kRpzPojazd, kRpzZdajacy, kRpzOdbierajacy, kRpzData, kRpzUwagi, kRpzZalaczniki };

// Zero and negative times give an empty string, so a protocol without a handover time shows a
// blank cell instead of a date from the start of the calendar.
QString rpzCzasTekst(TDateTime t)
{
    if (t <= 0)
        return {};
    return velmo::toQDateTime(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Makes a read-only field inside its own titled box, adds the box to the layout and appends it to
// ramki. The number of boxes already in ramki decides the stretch, so the order of the calls
// matters.
QLineEdit *rpzPole(QWidget *rodzic, QBoxLayout *uklad, const char *nazwa, const QString &tytul,
                   QList<QGroupBox *> &ramki)
{
    auto *g = new QGroupBox(tytul, rodzic);
    auto *l = new QHBoxLayout(g);
    l->setContentsMargins(4, 2, 4, 4);
    auto *e = new QLineEdit(g);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setReadOnly(true);
    l->addWidget(e);
    // The box added when ramki already holds three, the fourth one, gets a double share of the
    // width. In utworzStroneSzczegolow that is the handover date, which also has to fit the two
    // arrow buttons.
    uklad->addWidget(g, ramki.size() == 3 ? 2 : 1);
    ramki.append(g);
    return e;
}

// The scroll box of the sheet: focusing a control inside it does not scroll it.
class RpzScrollBox : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    // QScrollArea's own version brings the newly focused child into view after the focus moves.
    // Calling QWidget's version directly moves the focus and leaves the scroll position alone.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace

// The functions in uslugi are optional: where one is empty, the code falls back to the program's
// own clock, picker, caches and server access. The window is created with Qt::Window, so it is a
// top-level window even with a parent.
TOQarn_RaportPrzekazania::TOQarn_RaportPrzekazania(QWidget *parent, Uslugi uslugi)
    : QWidget(parent, Qt::Window)
    , m_uslugi(std::move(uslugi))
    , m_pobieranie(std::make_unique<TPobieraniePakietuZO>())
    , m_pasek(std::make_unique<TOProgressBar>())
{
    setObjectName(QStringLiteral("OQarn_RaportPrzekazania"));
    setWindowTitle(kRpzTytul);
    resize(1180, 680);
    // The progress window is attached when the variable is unset, zero or not a number. With
    // another value the TOProgressBar object still counts steps, but this class installs no window
    // for it.
    if (qEnvironmentVariableIntValue("VELMO_NONINTERACTIVE") == 0)
        zainstalujOknoPaskaPostepu(*m_pasek);
    // A private style set is made just when no shared one exists at this moment; style() falls
    // back to it.
    if (!OQarn_cxDM)
        m_wlasneStyle = std::make_unique<TOQarn_cxDM>();

    // The folders are prepared before the controls, because the layout files, the log, the
    // templates and the package cache are all found through m_foldery. Each folder that could not
    // be created gets its own message, and the window still opens.
    m_foldery = ProtokolyZO::Foldery::wProgramie(velmo::programFolder());
    for (const QString &k : m_foldery.utworz())
        velmo::ui().showMessage(QStringLiteral("Nie można utworzyć katalogu: ") + k, QString(),
                                velmo::MessageKind::Plain);
    // From here on the controls exist. The period fields, the page switch and OdswiezWyglad below
    // use them without a null check, so this call has to stay ahead of them.
    utworzKontrolki();
    // The clock can be replaced through m_uslugi.teraz, and bPobierzClick uses the same
    // replacement, so a test with a fixed time gets a matching default period and end limit.
    const ProtokolyZO::TOkres okres = ProtokolyZO::OkresDomyslny(
            m_uslugi.teraz ? m_uslugi.teraz() : velmo::now());
    eOdD->UstawDate(std::floor(okres.od));
    eOdT->UstawCzas(0);
    eDoD->UstawDate(std::floor(okres.do_));
    // A time of day is held as a fraction of a day: 86399 of 86400 seconds is 23:59:59, so the
    // default end covers its whole day, while the start time is set to 0, midnight.
    eDoT->UstawCzas(86399.0 / velmo::kSecondsPerDay);
    // bPobierzClick disables the upper panel for the run. Cancelling or hiding the bar gives the
    // panel back early, yet m_zajety stays set until zakoncz, so pressing "Wyznacz" again in
    // between does nothing.
    m_pasek->NaAnuluj = [this](TOProgressBar *) { PanelGorny->setEnabled(true); };
    m_pasek->NaUkryj = [this](TOProgressBar *) { PanelGorny->setEnabled(true); };
    TOQarn_cxDM::PrzylaczOkno(this, [this] { OdswiezWyglad(); });
    new Qarn_Funkcje::TDokowanieZBelki(this, true);
    OdswiezWyglad();
    Strony->setCurrentIndex(0);
}

// The global is cleared just when it refers to this very object, so destroying a separately
// created instance does not detach the registered one. After the registered window is destroyed,
// the factory can make a new one.
TOQarn_RaportPrzekazania::~TOQarn_RaportPrzekazania()
{
    if (OQarn_RaportPrzekazania == this)
        OQarn_RaportPrzekazania = nullptr;
}

// Prefers the shared style set at each call, so a set that appears later is picked up. One that
// existed at construction has to stay alive as long as this window asks for styles, since no
// private set was made in that case.
const TOQarn_cxDM &TOQarn_RaportPrzekazania::style() const
{
    return OQarn_cxDM ? *OQarn_cxDM : *m_wlasneStyle;
}

// Builds the upper bar, the list page and, through utworzStroneSzczegolow, the details page. The
// list page must be added first: other methods address the pages as index 0 and index 1.
void TOQarn_RaportPrzekazania::utworzKontrolki()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(5);

    PanelGorny = new QWidget(this);
    PanelGorny->setObjectName(QStringLiteral("PanelGorny"));
    auto *gora = new QHBoxLayout(PanelGorny);
    gora->setContentsMargins(0, 0, 0, 0);
    gora->setSpacing(4);
    ePojazd = new QLineEdit(QStringLiteral("Wybierz pojazdy"), PanelGorny);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setFixedWidth(190);
    // A read-only QLineEdit has no clicked signal, so eventFilter catches the mouse release on it
    // and opens the vehicle picker, the same as the button beside it.
    ePojazd->installEventFilter(this);
    bPojazd = new QToolButton(PanelGorny);
    bPojazd->setText(QStringLiteral("…"));
    bPojazd->setToolTip(QStringLiteral("Wybierz pojazdy"));
    connect(bPojazd, &QToolButton::clicked, this, [this] { ePojazdClick(); });
    gora->addWidget(ePojazd);
    gora->addWidget(bPojazd);
    gora->addSpacing(8);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), PanelGorny));
    eOdD = new TWprowadzDate(PanelGorny);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eOdT = new TWprowadzCzas(PanelGorny);
    eOdT->setObjectName(QStringLiteral("eOdT"));
    gora->addWidget(eOdD);
    gora->addWidget(eOdT);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), PanelGorny));
    eDoD = new TWprowadzDate(PanelGorny);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    eDoT = new TWprowadzCzas(PanelGorny);
    eDoT->setObjectName(QStringLiteral("eDoT"));
    gora->addWidget(eDoD);
    gora->addWidget(eDoT);
    TWprowadzDate::PowiazOkres(eOdD, eOdT, eDoD, eDoT);
    // The last callback reports whether no run is in progress, so the button can tell when the
    // period may be changed.
    cxbbKopiujWstawDaty = PrzyciskDatOkresu(
            PanelGorny, [this] { Kopiujprzedziadat1Click(); }, [this] { Wstawprzedziadat1Click(); },
            [this] { return !m_zajety; });
    cxbbKopiujWstawDaty->setObjectName(QStringLiteral("cxbbKopiujWstawDaty"));
    cxbbKopiujWstawDaty->setToolTip(QStringLiteral("Kopiuj / wstaw przedział dat"));
    gora->addWidget(cxbbKopiujWstawDaty);
    gora->addSpacing(8);
    // Creates a button on the upper bar, wires it and returns it for the member pointer. Its place
    // in the bar follows from when it is called, which is why the stretch is added just before the
    // cache button.
    auto przycisk = [&](const char *nazwa, const QString &tekst, std::function<void()> akcja) {
        auto *b = new QPushButton(tekst, PanelGorny);
        b->setObjectName(QString::fromLatin1(nazwa));
        connect(b, &QPushButton::clicked, this, std::move(akcja));
        gora->addWidget(b);
        return b;
    };
    bPobierz = przycisk("bPobierz", QStringLiteral("Wyznacz"), [this] { bPobierzClick(); });
    {
        QFont f = bPobierz->font();
        f.setBold(true);
        bPobierz->setFont(f);
    }
    ExportPDFBtn = przycisk("ExportPDFBtn", QStringLiteral("Eksport do PDF"),
                            [this] { ExportPDFBtnClick(true); });
    WydrukBezpBtn = przycisk("WydrukBezpBtn", QStringLiteral("Wydruk bezpośredni"),
                             [this] { ExportPDFBtnClick(false); });
    gora->addStretch(1);
    cxButton1 = przycisk("cxButton1", QStringLiteral("Czyść cache plików"),
                         [this] { cxButton1Click(); });
    root->addWidget(PanelGorny);

    Strony = new QTabWidget(this);
    Strony->setObjectName(QStringLiteral("Strony"));
    root->addWidget(Strony, 1);

    // --- "Lista" ---
    using Col = velmo::grid::RowTableModel<TGRekEkran>::Column;
    using velmo::grid::Aggregate;
    using velmo::grid::ColumnSpec;
    using velmo::grid::ValueKind;
    const Qt::Alignment lewo = Qt::AlignLeft | Qt::AlignVCenter;
    // Describes a text column by a pointer to a field of TGRekEkran. The pointer is captured by
    // value, because the model calls the function long after this method has returned.
    auto tekst = [&](int id, const char *tytul, int szer, QString TGRekEkran::*pole) {
        return Col{ColumnSpec{id, QString::fromUtf8(tytul), lewo, szer, true, ValueKind::Text, 0,
                              Aggregate::None, true},
                   [pole](const TGRekEkran &w) { return QVariant(w.*pole); },
                   {}};
    };
    // Gives the model both the number and its text: the value stays an integer, so it does not
    // have to be compared as a string, where "10" would come before "9".
    auto liczba = [&](int id, const char *tytul, std::int32_t TGRekEkran::*pole) {
        return Col{ColumnSpec{id, QString::fromUtf8(tytul), lewo, 120, true, ValueKind::Integer, 0,
                              Aggregate::None, true},
                   [pole](const TGRekEkran &w) { return QVariant(w.*pole); },
                   [pole](const TGRekEkran &w) { return QString::number(w.*pole); }};
    };
    // The date column hands over the raw time as its value and the formatted text separately, so
    // ordering works on the number while a row without a time shows an empty cell.
    m_model = new velmo::grid::RowTableModel<TGRekEkran>(
            {tekst(kRpzPojazd, "Pojazd", 220, &TGRekEkran::nazwaPojazdu),
             tekst(kRpzZdajacy, "Zdający", 200, &TGRekEkran::zdajacy),
             tekst(kRpzOdbierajacy, "Odbierający", 200, &TGRekEkran::przyjmujacy),
             Col{ColumnSpec{kRpzData, QStringLiteral("Data przekazania"), lewo, 150, true,
                            ValueKind::Real, 6, Aggregate::None, true},
                 [](const TGRekEkran &w) { return QVariant(w.dataPrzekazania); },
                 [](const TGRekEkran &w) { return rpzCzasTekst(w.dataPrzekazania); }},
             liczba(kRpzUwagi, "Uwagi (ilość)", &TGRekEkran::iloscUwag),
             liczba(kRpzZalaczniki, "Załączniki (ilość)", &TGRekEkran::iloscZalacznikow)},
            this);
    auto *lista = new QWidget(Strony);
    auto *ll = new QVBoxLayout(lista);
    ll->setContentsMargins(2, 2, 2, 2);
    tvListaRaportow = new velmo::ReportGridView(lista);
    tvListaRaportow->setObjectName(QStringLiteral("tvListaRaportow"));
    tvListaRaportow->setModel(m_model);
    tvListaRaportow->setFooterEnabled(false);
    tvListaRaportow->setFilterPattern(velmo::grid::FilterPattern::EndsWith);
    tvListaRaportow->setFilterValueLists(true);
    tvListaRaportow->setIncrementalSearch(true);
    tvListaRaportow->setSearchColumn(kRpzPojazd);
    tvListaRaportow->applyLayout();
    QTableView *t = tvListaRaportow->table();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Newest protocols come first. The model must already be set here, since the sort needs the
    // column's position.
    t->sortByColumn(m_model->columnOf(kRpzData), Qt::DescendingOrder);
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse wheel events reach the viewport of a table rather than the table itself, so the filter
    // is installed there.
    t->viewport()->installEventFilter(this);
    // The row in this signal is a row of the sorted and filtered view. ListaDblClick translates it
    // to a row of m_wiersze; the row header below uses the same path.
    connect(t, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { ListaDblClick(i.row()); });
    connect(t->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int row) { ListaDblClick(row); });
    connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint &p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Pokaż szczegóły"), this, [this] { PokazSzczegoly(); });
        m.exec(t->viewport()->mapToGlobal(p));
    });
    // The layout is written at each change of a column width, so it does not depend on the window
    // being closed in an orderly way.
    connect(t->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { zapiszUkladListy(); });
    ll->addWidget(tvListaRaportow);
    Strony->addTab(lista, QStringLiteral("Lista"));
    Strony->addTab(utworzStroneSzczegolow(), QStringLiteral("Szczegóły"));
    // Connected after both pages were added, so the change of the current page caused by adding
    // the first one does not call rozmiarStrony while the details page is being put together.
    connect(Strony, &QTabWidget::currentChanged, this, [this] { rozmiarStrony(); });
}

// Builds the header fields, the scrolled sheet and the signature panel, and returns the page
// without adding it to the tabs. Sizes inside the scroll box are not left to a layout:
// rozmiarArkusza and rozmiarStrony compute them.
QWidget *TOQarn_RaportPrzekazania::utworzStroneSzczegolow()
{
    auto *strona = new QWidget(Strony);
    strona->setObjectName(QStringLiteral("StronaSzczegoly"));
    auto *uklad = new QVBoxLayout(strona);
    uklad->setContentsMargins(2, 2, 2, 2);
    uklad->setSpacing(4);
    auto *pola = new QHBoxLayout;
    pola->setSpacing(4);
    QList<QGroupBox *> ramki;
    edPojazd = rpzPole(strona, pola, "edPojazd", QStringLiteral("Pojazd"), ramki);
    edZdajacy = rpzPole(strona, pola, "edZdajacy", QStringLiteral("Zdający"), ramki);
    edOdbierajacy = rpzPole(strona, pola, "edOdbierajacy", QStringLiteral("Odbierający"), ramki);
    edDataPrzek = rpzPole(strona, pola, "edDataPrzek", QStringLiteral("Data przekazania"), ramki);
    {
        // ramki.last() is the date box at this point, because rpzPole has just appended it. The
        // arrows must be added before the next rpzPole call, or they would land in the notes box.
        auto *l = qobject_cast<QHBoxLayout *>(ramki.last()->layout());
        cxButton12 = new QPushButton(QStringLiteral("◀"), ramki.last());
        cxButton12->setObjectName(QStringLiteral("cxButton12"));
        cxButton12->setToolTip(QStringLiteral("Poprzedni protokół"));
        cxButton12->setFixedWidth(28);
        cxButton11 = new QPushButton(QStringLiteral("▶"), ramki.last());
        cxButton11->setObjectName(QStringLiteral("cxButton11"));
        cxButton11->setToolTip(QStringLiteral("Następny protokół"));
        cxButton11->setFixedWidth(28);
        l->addWidget(cxButton12);
        l->addWidget(cxButton11);
        // The step is an index offset handed to PrzejdzDoProtokolu: 1 for the next protocol and -1
        // for the previous one.
        connect(cxButton11, &QPushButton::clicked, this, [this] { PrzejdzDoProtokolu(1); });
        connect(cxButton12, &QPushButton::clicked, this, [this] { PrzejdzDoProtokolu(-1); });
    }
    edUwagiIlosc = rpzPole(strona, pola, "edUwagiIlosc", QStringLiteral("Uwagi (ilość)"), ramki);
    edZalacznikiIlosc = rpzPole(strona, pola, "edZalacznikiIlosc",
                                QStringLiteral("Załączniki (ilość)"), ramki);
    uklad->addLayout(pola);

    cxScrollBox1 = new RpzScrollBox(strona);
    cxScrollBox1->setObjectName(QStringLiteral("cxScrollBox1"));
    // With automatic resizing on, the scroll area would keep changing the size that rozmiarStrony
    // gives to the content.
    cxScrollBox1->setWidgetResizable(false);
    cxScrollBox1->setFrameShape(QFrame::StyledPanel);
    auto *tresc = new QWidget;
    tresc->setObjectName(QStringLiteral("TrescArkusza"));
    tresc->setAutoFillBackground(true);
    // The sheet has ten columns throughout: the loops over columns, the cell arrays in m_arkusz
    // and the check of the saved widths rely on the same number.
    tvRaportSzczegoly = new QTableWidget(0, 10, tresc);
    tvRaportSzczegoly->setObjectName(QStringLiteral("tvRaportSzczegoly"));
    tvRaportSzczegoly->horizontalHeader()->setVisible(false);
    tvRaportSzczegoly->verticalHeader()->setVisible(false);
    tvRaportSzczegoly->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvRaportSzczegoly->setSelectionMode(QAbstractItemView::NoSelection);
    tvRaportSzczegoly->setWordWrap(true);
    // The table never scrolls by itself: rozmiarArkusza makes it as large as its rows and columns,
    // and the surrounding scroll box moves it. ObrazArkusza depends on this to picture the whole
    // sheet.
    tvRaportSzczegoly->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvRaportSzczegoly->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without the filter the table would receive the wheel itself; eventFilter passes the movement
    // to the surrounding scroll box.
    tvRaportSzczegoly->viewport()->installEventFilter(this);
    for (int c = 0; c < 10; ++c)
        tvRaportSzczegoly->setColumnWidth(c, 108);
    connect(tvRaportSzczegoly, &QTableWidget::cellClicked, this,
            [this](int r, int c) { EdycjaKomorki(r, c); });
    // A changed column width alters the table's total width, so the geometry is recomputed before
    // the new widths are saved.
    connect(tvRaportSzczegoly->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        rozmiarArkusza();
        zapiszUkladArkusza();
    });

    cxGroupBox10 = new QGroupBox(tresc);
    cxGroupBox10->setObjectName(QStringLiteral("cxGroupBox10"));
    cxGroupBox10->setFlat(true);
    auto *pp = new QHBoxLayout(cxGroupBox10);
    pp->setContentsMargins(0, 6, 0, 6);
    pp->setSpacing(0);
    // Builds one signature box and hands back the picture label and the caption label through the
    // reference parameters. Both boxes get equal stretch, so they share the panel's width evenly.
    auto ramkaPodpisu = [&](const QString &tytul, QLabel *&obraz, QLabel *&etykieta,
                            const char *nazwa) {
        auto *g = new QGroupBox(tytul, cxGroupBox10);
        auto *l = new QVBoxLayout(g);
        obraz = new QLabel(g);
        obraz->setObjectName(QString::fromLatin1(nazwa));
        obraz->setAlignment(Qt::AlignCenter);
        obraz->setMinimumHeight(150);
        // With this policy a right click on the picture shows no menu and is not handed on to the
        // parent widget either.
        obraz->setContextMenuPolicy(Qt::PreventContextMenu);
        obraz->installEventFilter(this);
        etykieta = new QLabel(ProtokolyZO::kEtykietaPodpisu, g);
        l->addWidget(obraz, 1);
        l->addWidget(etykieta);
        pp->addWidget(g, 1);
    };
    ramkaPodpisu(QStringLiteral("Podpis zdającego:"), PodpisZdajacyImage, PodpisZdajacyLabel,
                 "PodpisZdajacyImage");
    ramkaPodpisu(QStringLiteral("Podpis odbierającego:"), PodpisOdbierajacyImage,
                 PodpisOdbierajacyLabel, "PodpisOdbierajacyImage");
    // The panel stays hidden until PokazProtokol has built a sheet successfully;
    // PanelPodpisowWidoczny and the print follow this state.
    cxGroupBox10->hide();
    // The content was created without a parent; setWidget gives it to the scroll area, which
    // deletes it from then on.
    cxScrollBox1->setWidget(tresc);
    cxScrollBox1->viewport()->installEventFilter(this);
    uklad->addWidget(cxScrollBox1, 1);
    // The page itself is watched too, so that a wheel event its children did not accept is also
    // seen; eventFilter recognises it as Strony->widget(1).
    strona->installEventFilter(this);
    return strona;
}

// --- lifecycle --------------------------------------------------------------------------------

void TOQarn_RaportPrzekazania::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

// Runs at each show event, so a window that was closed, and therefore only hidden, is entered in
// the window bar again and gets its saved layouts back.
void TOQarn_RaportPrzekazania::FormShow()
{
    rozmiarStrony();
    velmo::registerOnWindowBar(this, kRpzTytul, false, kRodzajOkna);
    Qarn_Funkcje::UstawPolozenie(this, Qarn_Funkcje::TPolozenieOkna{});
    OdswiezWyglad();
    tvListaRaportow->restoreLayoutIni(m_foldery.cfg + kRpzUkladListy,
                                      QStringLiteral("tvListaRaportow"));
    QFile f(m_foldery.cfg + kRpzUkladArkusza);
    if (f.open(QIODevice::ReadOnly)) {
        // one width per column, "c=width" lines
        for (const QByteArray &l : f.readAll().split('\n')) {
            // trimmed() drops the carriage return written at the line end. A line counts when it
            // has exactly two numbers, with a column from 0 to 9 and a width from 5 to 1999:
            // "3=150" is used, while "12=150" and "3=2" are skipped and those columns keep their
            // width.
            const QList<QByteArray> p = l.trimmed().split('=');
            bool ok1 = false, ok2 = false;
            const int c = p.value(0).toInt(&ok1), w = p.value(1).toInt(&ok2);
            if (p.size() == 2 && ok1 && ok2 && c >= 0 && c < 10 && w > 4 && w < 2000) {
                // Without the blocker, each restored width would fire sectionResized, and its
                // handler would write the layout file again from a half-restored table.
                const QSignalBlocker b(tvRaportSzczegoly->horizontalHeader());
                tvRaportSzczegoly->setColumnWidth(c, w);
            }
        }
    }
}

// Closing hides the window and takes it off the window bar. The object stays, so the rows, the
// chosen vehicles and the period are still there at the next show.
void TOQarn_RaportPrzekazania::closeEvent(QCloseEvent *event)
{
    Qarn_Funkcje::ZapamietajPolozenie(this, m_polozenie);
    velmo::unregisterFromWindowBar(this);
    event->accept();
    hide();
}

// Takes just the bold attribute of the style and keeps the header's own family and size. It runs
// from the constructor, on showing and whenever the style set calls back.
void TOQarn_RaportPrzekazania::OdswiezWyglad()
{
    const TStylRolniczy &s = style().Styl(QStringLiteral("cxWybPojazdowKolumny"));
    QFont f = tvListaRaportow->table()->horizontalHeader()->font();
    f.setBold(s.czcionka.bold());
    tvListaRaportow->table()->horizontalHeader()->setFont(f);
}

void TOQarn_RaportPrzekazania::zapiszUkladListy() const
{
    tvListaRaportow->saveLayoutIni(m_foldery.cfg + kRpzUkladListy,
                                   QStringLiteral("tvListaRaportow"));
}

// Writes ten "column=width" lines, the form FormShow reads. QSaveFile replaces the old file at
// commit, so an interrupted write leaves the previous widths in place.
void TOQarn_RaportPrzekazania::zapiszUkladArkusza() const
{
    QSaveFile f(m_foldery.cfg + kRpzUkladArkusza);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QByteArray t;
    for (int c = 0; c < 10; ++c)
        t += QByteArray::number(c) + '=' + QByteArray::number(tvRaportSzczegoly->columnWidth(c))
             + "\r\n";
    f.write(t);
    if (!f.commit())
        Qarn_ExcLog::ZapiszWyjatek(m_foldery.log, kRpzLog,
                                   QStringLiteral("Nie można zapisać pliku: ") + f.fileName());
}

// --- the controls -----------------------------------------------------------------------------

void TOQarn_RaportPrzekazania::ePojazdClick()
{
    if (m_zajety)
        return;
    // Stays without a value when the picker was dismissed or no picker exists, and then the
    // present selection is kept. An empty vector is different: it is a confirmed choice of no
    // vehicles.
    std::optional<std::vector<TPojazdRek>> wybor;
    if (m_uslugi.wybierzPojazdy)
        wybor = m_uslugi.wybierzPojazdy(m_pojazdy);
    else if (OQarn_WyborPojazdow2) {
        // The picker is shared by the program and keeps its data between uses, so the mode, the
        // skipped vehicle and the selection are all set again here. Without clearing, another
        // user's vehicles would be mixed with this window's.
        velmo::FarmVehiclePicker &d = OQarn_WyborPojazdow2->Dane;
        d.TrybWyboru = 'W';
        d.PomijanyPojazd = 0;
        d.WyczyscWybrane();
        for (const TPojazdRek &p : m_pojazdy)
            d.Wybrane.push_back({p.id, 88});
        OQarn_WyborPojazdow2->exec();
        // A result of zero is treated as no choice. Otherwise the identifiers are taken from the
        // picker and their names looked up in the cache; without the cache the names stay empty.
        if (d.Wynik != 0) {
            std::vector<TPojazdRek> nowe;
            for (const velmo::TRekWybranyPojazd &w : d.Wybrane)
                nowe.push_back({w.IdPojazdu, OCacheDanychB ? OCacheDanychB->NazwaPojazdu(w.IdPojazdu)
                                                           : QString()});
            wybor = nowe;
        }
    }
    if (wybor)
        UstawPojazdy(*wybor);
}

// Replaces the selection and shows it: one vehicle appears by name, another number as a count, so
// three vehicles read "Ilość wybranych: 3" and none reads 0. The list itself is not refreshed
// until the next run.
void TOQarn_RaportPrzekazania::UstawPojazdy(const std::vector<TPojazdRek> &pojazdy)
{
    m_pojazdy = pojazdy;
    if (m_pojazdy.size() == 1)
        ePojazd->setText(m_pojazdy.front().nazwa);
    else
        ePojazd->setText(QStringLiteral("Ilość wybranych: ") + QString::number(m_pojazdy.size()));
}

// Joins day and time by addition, as the day is the whole part and the time the fraction. The
// vehicle goes along only when exactly one is chosen; otherwise the identifier is -1.
void TOQarn_RaportPrzekazania::Kopiujprzedziadat1Click()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka s;
    s.Od = eOdD->PobierzDate() + eOdT->PobierzCzas();
    s.Do = eDoD->PobierzDate() + eDoT->PobierzCzas();
    s.IdPojazdu = m_pojazdy.size() == 1 ? m_pojazdy.front().id : -1;
    oglowny->KopiujOkres(s);
}

// Splits each moment back into day and time: 45000.25 becomes day 45000 and 0.25, which is 06:00.
// If the program's clipboard holds no period, the fields stay as they are, and a vehicle stored
// there is not taken over.
void TOQarn_RaportPrzekazania::Wstawprzedziadat1Click()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka s;
    if (!oglowny->WstawOkres(s).okres)
        return;
    eOdD->UstawDate(std::floor(s.Od));
    eOdT->UstawCzas(s.Od - std::floor(s.Od));
    eDoD->UstawDate(std::floor(s.Do));
    eDoT->UstawCzas(s.Do - std::floor(s.Do));
}

// Starts from the supplied functions and fills the empty ones with the program's services. The
// progress functions etapy and krok are set regardless of what was supplied. The result captures
// this window and the address cache, so it must not outlive them; bPobierzClick uses it within one
// call.
ProtokolyZO::TUslugiPrzebiegu TOQarn_RaportPrzekazania::uslugiPrzebiegu()
{
    ProtokolyZO::TUslugiPrzebiegu u = m_uslugi.przebieg;
    // Without server access the function returns 255 and leaves the list untouched.
    if (!u.lista)
        u.lista = [](QByteArrayView sn, TDateTime od, QList<QByteArray> &lista) {
            return ODostepXML ? ODostepXML->ListaDokumentowQLDT(sn, od, lista) : 255;
        };
    if (!u.pobierz)
        u.pobierz = [this](const QByteArray &sciezka, QByteArray &dane) {
            return m_pobieranie->PobierzPlik(sciezka, dane, 1);
        };
    if (!u.pojazd)
        u.pojazd = [](std::int32_t sn, QString &nazwa) {
            const TRekWBPojazd *p = OWarstwaBaz ? OWarstwaBaz->PojazdWgSN(sn) : nullptr;
            if (!p)
                return false;
            nazwa = velmo::fromCp1250(p->Nazwa);
            return true;
        };
    if (!u.adresy) {
        // The address cache is created when first needed and kept in the window, so later runs can
        // reuse it. The function holds a plain pointer, while m_geo remains the owner.
        if (!m_geo)
            m_geo = std::make_unique<TOCacheGeo>();
        u.adresy = [g = m_geo.get()](double dl, double sz) {
            return g->AdresZWspolrzednych(dl, sz);
        };
    }
    u.etapy = [this](int kroki) {
        m_pasek->UstawLiczbeKrokow(kroki);
        m_pasek->UstawOpis(QStringLiteral("Pobieranie danych..."));
    };
    // Processing events here lets the bar repaint and its cancel button react while the run
    // occupies the main thread. It also lets other clicks in, which is one reason for m_zajety.
    // The false returned after cancelling tells the run to stop.
    u.krok = [this] {
        m_pasek->Krok();
        QCoreApplication::processEvents();
        return !m_pasek->Anulowany;
    };
    return u;
}

// Checks the input, marks the window busy, empties the old results and performs the run
// synchronously. The early returns come before m_zajety is set, so a refused request leaves the
// shown protocols untouched.
void TOQarn_RaportPrzekazania::bPobierzClick()
{
    if (m_zajety)
        return;
    if (m_pojazdy.empty()) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Proszę wybrać pojazd"),
                               QStringLiteral("Uwaga"));
        return;
    }
    const TDateTime teraz = m_uslugi.teraz ? m_uslugi.teraz() : velmo::now();
    ProtokolyZO::TOkres okres;
    const bool dobry = ProtokolyZO::WyznaczOkres(eOdD->PobierzDate(), eOdT->PobierzCzas(),
                                                 eDoD->PobierzDate(), eDoT->PobierzCzas(), teraz,
                                                 okres);
    // The shortened end is written back before the validity check, so the user sees the period
    // that was really judged, even when it is then refused.
    if (okres.koniecPrzyciety) {
        eDoD->UstawDate(std::floor(okres.do_));
        eDoT->UstawCzas(okres.do_ - std::floor(okres.do_));
    }
    if (!dobry) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Niepoprawny zakres dat"),
                               QStringLiteral("Uwaga"));
        return;
    }
    // After this line the method has to reach zakoncz, because that is where the flag is cleared
    // and the drawing of the tables is switched on again.
    m_zajety = true;
    m_pasek->UstawLiczbeEtapow(1);
    m_pasek->Pokaz();
    tvListaRaportow->setUpdatesEnabled(false);
    tvRaportSzczegoly->setUpdatesEnabled(false);
    m_wiersze.clear();
    m_arkusz.clear();
    // Resetting the current record prevents the arrows and the attachment paths from referring to
    // a row of the previous run.
    m_aktualny = TAktualnyRekord{};
    cxGroupBox10->hide();
    PanelGorny->setEnabled(false);
    // Protocols are requested by the SN number, not by the vehicle identifier. The list keeps the
    // order of the selection and holds 0 where no cache is available to translate the identifier.
    QList<std::int32_t> sn;
    for (const TPojazdRek &p : m_pojazdy)
        sn.append(m_uslugi.snPojazdu ? m_uslugi.snPojazdu(p.id)
                                     : (OCacheDanychB ? OCacheDanychB->SNPojazdu(p.id) : 0));
    // An exception from the run is logged and not passed on, since it would otherwise skip zakoncz
    // and leave the window locked. Rows already in m_wiersze at that point are still shown.
    try {
        ProtokolyZO::WykonajPrzebieg(sn, okres, ProtokolyZO::TCachePakietow(m_foldery.cache),
                                     m_foldery.log, uslugiPrzebiegu(), m_wiersze);
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(m_foldery.log, kRpzLog, e);
    } catch (...) {
        Qarn_ExcLog::ZapiszWyjatek(m_foldery.log, kRpzLog, QStringLiteral("Nieznany wyjątek"));
    }
    zakoncz();
}

// Ends a run whether it finished, was cancelled or failed. The model and the sheet are filled
// while drawing is still off, so the tables repaint once with the final content; the busy flag is
// cleared last.
void TOQarn_RaportPrzekazania::zakoncz()
{
    PanelGorny->setEnabled(true);
    // The model receives a copy in the same order as m_wiersze, so a source row number is also an
    // index into m_wiersze. ListaDblClick and PokazSzczegoly rely on that.
    m_model->setRows(std::vector<TGRekEkran>(m_wiersze.begin(), m_wiersze.end()));
    // m_arkusz was emptied at the start of the run, so this clears the sheet of the protocol shown
    // before.
    wypelnijArkusz();
    tvListaRaportow->setUpdatesEnabled(true);
    tvRaportSzczegoly->setUpdatesEnabled(true);
    Strony->setCurrentIndex(0);
    m_pasek->Krok();
    m_pasek->Ukryj();
    m_zajety = false;
}

// The busy check stands before the question, so no confirmation appears during a run that is using
// the cached packages. The window is disabled while the files are being deleted, and a failure to
// remove them all is logged.
void TOQarn_RaportPrzekazania::cxButton1Click()
{
    if (m_zajety || !Robocze::Potwierdz(QStringLiteral("Wyczyścić cache plików?")))
        return;
    setEnabled(false);
    const bool ok = ProtokolyZO::TCachePakietow(m_foldery.cache).wyczysc();
    if (!ok)
        Qarn_ExcLog::ZapiszWyjatek(m_foldery.log, kRpzLog,
                                   QStringLiteral("Nie usunięto wszystkich plików z: ")
                                           + m_foldery.cache);
    velmo::ui().showMessage(QStringLiteral("Czyszczenie zakończone"), QString(),
                            velmo::MessageKind::Information);
    setEnabled(true);
}

// Translates the view row to the model row before opening. With the newest protocol first, view
// row 0 may be row 7 of m_wiersze. The page changes only if the sheet was built, so after a
// failure the user stays on the list.
void TOQarn_RaportPrzekazania::ListaDblClick(int wierszWidoku)
{
    const QModelIndex i = tvListaRaportow->proxy()->index(wierszWidoku, 0);
    const QModelIndex z = tvListaRaportow->proxy()->mapToSource(i);
    if (!z.isValid())
        return;
    if (PokazProtokol(z.row()))
        Strony->setCurrentIndex(1);
}

void TOQarn_RaportPrzekazania::PokazSzczegoly()
{
    // Works from the selected row, not from the place of the right click, and does nothing when no
    // row is selected.
    const QModelIndexList sel = tvListaRaportow->table()->selectionModel()->selectedRows();
    if (sel.isEmpty())
        return;
    const QModelIndex z = tvListaRaportow->proxy()->mapToSource(sel.first());
    if (z.isValid())
        PokazProtokol(z.row());
}

// --- the sheet --------------------------------------------------------------------------------

QString TOQarn_RaportPrzekazania::sciezkaPakietu() const
{
    // Depends on the record shown last, so attachments and signatures are looked up in the package
    // of that protocol.
    return ProtokolyZO::TCachePakietow(m_foldery.cache).sciezka(m_aktualny.rekord.plik);
}

// Makes row i the current protocol, builds its sheet and signatures and returns true only for a
// complete sheet. An index outside m_wiersze changes nothing.
bool TOQarn_RaportPrzekazania::PokazProtokol(int i)
{
    if (i < 0 || i >= m_wiersze.size())
        return false;
    cxScrollBox1->verticalScrollBar()->setValue(0);
    // The record is copied, so the shown protocol does not depend on the storage of m_wiersze; w
    // below refers to this copy.
    m_aktualny.rekord = m_wiersze[i];
    m_aktualny.indeks = i;
    m_aktualny.pokazany = true;
    const TGRekEkran &w = m_aktualny.rekord;
    edPojazd->setText(w.nazwaPojazdu);
    edZdajacy->setText(w.zdajacy);
    edOdbierajacy->setText(w.przyjmujacy);
    edDataPrzek->setText(rpzCzasTekst(w.dataPrzekazania));
    edUwagiIlosc->setText(QString::number(w.iloscUwag));
    edZalacznikiIlosc->setText(QString::number(w.iloscZalacznikow));
    bool zbudowany = false;
    ProtokolyZO::TArkusz a;
    // A failure while building becomes the result Blad instead of leaving the method. The code
    // then continues with the fresh, unfilled sheet and hides the signature panel.
    try {
        a = ProtokolyZO::ZbudujArkusz(m_foldery.szablony, w);
    } catch (...) {
        a.wynik = ProtokolyZO::TArkusz::Wynik::Blad;
    }
    using W = ProtokolyZO::TArkusz::Wynik;
    // An unknown type and a missing template are told to the user, and the method stops before the
    // sheet is replaced. Other messages go to the log.
    if (a.wynik == W::NieznanyTyp || a.wynik == W::BrakSzablonu) {
        Robocze::Komunikat(a.komunikat, QStringLiteral("Błąd"));
        return false;
    }
    if (!a.komunikat.isEmpty())
        Qarn_ExcLog::ZapiszWyjatek(m_foldery.log, kRpzLog, a.komunikat);
    m_arkusz = a.wiersze;
    m_podpisZd = a.podpisZdajacego;
    m_podpisOdb = a.podpisOdbierajacego;
    wypelnijArkusz();
    if (a.wynik == W::OK) {
        // UstawPodpis returns early when there is no usable picture and does not clear the label
        // then. Without these two lines, the signature of the previous protocol could remain
        // beside the new data.
        PodpisZdajacyImage->clear();
        PodpisOdbierajacyImage->clear();
        const QString pakiet = sciezkaPakietu();
        UstawPodpis(m_podpisZd, PodpisZdajacyLabel, PodpisZdajacyImage, pakiet);
        UstawPodpis(m_podpisOdb, PodpisOdbierajacyLabel, PodpisOdbierajacyImage, pakiet);
        cxGroupBox10->show();
        zbudowany = true;
    } else
        cxGroupBox10->hide();
    // Comes after the panel was shown or hidden, because the height of the content depends on it.
    rozmiarStrony();
    return zbudowany;
}

// Sets the caption in all cases and the picture only when the package entry can be read and
// decoded. The stored bytes are dropped first, so after a failure a double click has no old
// signature to open.
void TOQarn_RaportPrzekazania::UstawPodpis(const QByteArray &wartosc, QLabel *etykieta,
                                           QLabel *obraz, const QString &pakiet)
{
    const ProtokolyZO::TPodpis p = ProtokolyZO::RozbierzPodpis(wartosc);
    etykieta->setText(p.etykieta);
    obraz->setProperty("jpeg", QByteArray());
    if (p.wpis.isEmpty() || pakiet.isEmpty())
        return;
    QByteArray jpeg;
    QString blad;
    // A failed read without a message is simply treated as no picture; one with a message is
    // logged.
    if (!ProtokolyZO::WpisPakietu(pakiet, p.wpis, kLimitTekstu, jpeg, blad)) {
        if (!blad.isEmpty())
            Qarn_ExcLog::ZapiszWyjatek(m_foldery.log, kRpzLog, blad);
        return;
    }
    QImage img;
    if (!img.loadFromData(jpeg, "JPEG")) {
        Qarn_ExcLog::ZapiszWyjatek(m_foldery.log, kRpzLog,
                                   QStringLiteral("Niepoprawny obraz podpisu: ")
                                           + velmo::fromCp1250(p.wpis));
        return;
    }
    // The original bytes are kept as a property of the label because the picture shown is scaled.
    // PodpisDblClick opens these bytes, so the user sees the signature at full size.
    obraz->setProperty("jpeg", jpeg);
    // Fits the picture into 360 by 150 with its proportions kept: 720 by 200 becomes 360 by 100,
    // and a smaller one of 180 by 75 is enlarged to 360 by 150.
    obraz->setPixmap(QPixmap::fromImage(
            img.scaled(360, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Rebuilds the table from m_arkusz: font and colours come from the cell's style and the alignment
// from its edit kind, while the cell type decides between text, tick and button.
void TOQarn_RaportPrzekazania::wypelnijArkusz()
{
    QTableWidget *g = tvRaportSzczegoly;
    g->clearContents();
    g->setRowCount(int(m_arkusz.size()));
    const TOQarn_cxDM &dm = style();
    for (int r = 0; r < m_arkusz.size(); ++r) {
        for (int c = 0; c < 10; ++c) {
            const TGRekKolumna &k = m_arkusz[r].kolumny[std::size_t(c)];
            auto *it = new QTableWidgetItem;
            const TStylRolniczy &s = dm.Styl(k.styl);
            it->setFont(s.czcionka);
            it->setForeground(s.tekst);
            if (s.tlo)
                it->setBackground(*s.tlo);
            it->setTextAlignment(dm.ElementTekstowy(k.edycja).wyrownanie);
            // Type 5 shows a centred tick for the value "1" and stays blank for other values. The
            // tick is picture 48 if the list is long enough, otherwise a character. Type 7 cells
            // carry no text, just the button added below.
            if (k.typ == 5) {
                it->setTextAlignment(Qt::Alignment(Qt::AlignCenter));
                if (k.wartosc == u"1") {
                    const QList<QPixmap> &p = dm.Obrazki16();
                    if (p.size() > 48)
                        it->setIcon(QIcon(p[48]));
                    else
                        it->setText(QStringLiteral("✔"));
                }
            } else if (k.typ != 7)
                it->setText(k.wartosc);
            g->setItem(r, c, it);
            // Types 6 and 7 get a button at the right edge of the cell. Here k.edycja chooses the
            // icon and tooltip, while what opens is decided by k.typ in EdycjaKomorki, so the two
            // must agree in the sheet data.
            if (k.typ == 6 || k.typ == 7) {
                auto *b = new QToolButton(g);
                b->setObjectName(QStringLiteral("Przycisk_%1_%2").arg(r).arg(c));
                b->setIcon(g->style()->standardIcon(k.edycja == u"PlikiButton"
                                                            ? QStyle::SP_DirOpenIcon
                                                            : QStyle::SP_FileDialogContentsView));
                b->setToolTip(k.edycja == u"PlikiButton" ? QStringLiteral("Załączniki")
                                                          : QStringLiteral("Uwagi"));
                b->setAutoRaise(true);
                auto *box = new QWidget(g);
                auto *l = new QHBoxLayout(box);
                l->setContentsMargins(0, 0, 2, 0);
                l->addStretch(1);
                l->addWidget(b);
                // The position is captured by value and looked up in m_arkusz at the click, with a
                // range check there, so no reference to a cell is kept.
                connect(b, &QToolButton::clicked, this, [this, r, c] { EdycjaKomorki(r, c); });
                g->setCellWidget(r, c, box);
            }
        }
    }
    // Row heights depend on the fonts and texts set above, and rozmiarArkusza adds up these
    // heights, so the order must stay.
    g->resizeRowsToContents();
    rozmiarArkusza();
}

// Makes the table exactly as large as its content. With a frame of 1, ten columns of 108 give a
// width of 1082 and three rows of 30 a height of 92. A table without rows is hidden, and the page
// is laid out again afterwards.
void TOQarn_RaportPrzekazania::rozmiarArkusza()
{
    QTableWidget *g = tvRaportSzczegoly;
    int h = 2 * g->frameWidth();
    for (int r = 0; r < g->rowCount(); ++r)
        h += g->rowHeight(r);
    int w = 2 * g->frameWidth();
    for (int c = 0; c < 10; ++c)
        w += g->columnWidth(c);
    g->setGeometry(0, 0, w, qMax(h, 2 * g->frameWidth()));
    g->setVisible(g->rowCount() > 0);
    rozmiarStrony();
}

// Places the signature panel below the table and sizes the scrolled content. It can be called by
// resize events before the details page exists, hence the check at the start.
void TOQarn_RaportPrzekazania::rozmiarStrony()
{
    if (!cxScrollBox1)
        return;
    QWidget *tresc = cxScrollBox1->widget();
    const int klient = cxScrollBox1->viewport()->width();
    const int gridW = tvRaportSzczegoly->width();
    // isVisible() is false while the other page is open, so the row count is tested as well;
    // otherwise the panel would be placed on top of the table. A table of height 92 puts the panel
    // at 100.
    int y = tvRaportSzczegoly->isVisible() || tvRaportSzczegoly->rowCount() > 0
                    ? tvRaportSzczegoly->height() + 8
                    : 0;
    // isVisibleTo asks whether the panel would show once its parent does, which also works while
    // the details page is closed.
    if (cxGroupBox10->isVisibleTo(tresc)) {
        // The panel leaves 25 on each side but is never narrower than 600: a viewport of 1000
        // gives 950, one of 500 gives 600. The content is as wide as the table or the viewport,
        // whichever is greater.
        const int pw = qMax(600, klient - 50);
        cxGroupBox10->setGeometry(25, y, pw, qMax(230, cxGroupBox10->sizeHint().height()));
        y += cxGroupBox10->height() + 8;
    }
    tresc->resize(qMax(gridW, klient), qMax(y, 10));
}

void TOQarn_RaportPrzekazania::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rozmiarStrony();
}

// Steps through m_wiersze in the order of the run, not in the sorted order of the list. A negative
// result or the same index means there is nowhere to go, and the sheet is not rebuilt.
void TOQarn_RaportPrzekazania::PrzejdzDoProtokolu(int krok)
{
    const int i = ProtokolyZO::NastepnyIndeks(m_aktualny.indeks, krok, int(m_wiersze.size()));
    if (i >= 0 && i != m_aktualny.indeks)
        PokazProtokol(i);
}

// Serves both a click on a cell and the button inside it. Type 6 opens the note with its
// attachment, type 7 the list of attachments; other cells do nothing.
void TOQarn_RaportPrzekazania::EdycjaKomorki(int wiersz, int kolumna)
{
    if (wiersz < 0 || wiersz >= m_arkusz.size() || kolumna < 0 || kolumna > 9)
        return;
    const TGRekKolumna &k = m_arkusz[wiersz].kolumny[std::size_t(kolumna)];
    if (k.typ == 6) {
        TOQarn_RaportPrzekazaniaOknoUwag okno(this, k.wartosc, k.zalaczniki, sciezkaPakietu(),
                                              m_foldery.log);
        okno.exec();
    } else if (k.typ == 7) {
        TOQarn_RaportPrzekazaniaOknoZalacznikow okno(this, k.zalaczniki, sciezkaPakietu(),
                                                     m_foldery.log);
        okno.exec();
    }
}

// Writes the stored signature to one fixed file in the program folder and opens it with the
// system's viewer. A later call replaces that file.
void TOQarn_RaportPrzekazania::PodpisDblClick(bool zdajacy)
{
    const QLabel *obraz = zdajacy ? PodpisZdajacyImage : PodpisOdbierajacyImage;
    const QByteArray jpeg = obraz->property("jpeg").toByteArray();
    if (jpeg.isEmpty())
        return;
    const QString plik = velmo::programFolder() + QStringLiteral("temp.jpg");
    QFile::remove(plik);
    QSaveFile f(plik);
    // Opening, writing every byte and committing must all succeed. QSaveFile puts the file under
    // its final name at the commit, so the viewer is started only after that.
    if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size() || !f.commit()) {
        Qarn_ExcLog::ZapiszWyjatek(m_foldery.log, kRpzLog,
                                   QStringLiteral("Nie można zapisać pliku: ") + plik);
        return;
    }
    velmo::ui().openDocument(plik);
}

QString TOQarn_RaportPrzekazania::TekstPodpisu(bool zdajacy) const
{
    return (zdajacy ? PodpisZdajacyLabel : PodpisOdbierajacyLabel)->text();
}

// Looks at the picture itself, which is null after clear(), so a caption without a readable
// signature counts as none.
bool TOQarn_RaportPrzekazania::MaPodpis(bool zdajacy) const
{
    const QLabel *l = zdajacy ? PodpisZdajacyImage : PodpisOdbierajacyImage;
    return !l->pixmap().isNull();
}

bool TOQarn_RaportPrzekazania::PanelPodpisowWidoczny() const
{
    return cxGroupBox10->isVisibleTo(cxScrollBox1->widget());
}

// Returning true stops the event at this window; events not handled here go on to their widget as
// usual.
bool TOQarn_RaportPrzekazania::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    if ((watched == PodpisZdajacyImage || watched == PodpisOdbierajacyImage)
        && event->type() == QEvent::MouseButtonDblClick) {
        PodpisDblClick(watched == PodpisZdajacyImage);
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        auto *we = static_cast<QWheelEvent *>(event);
        if (watched == tvListaRaportow->table()->viewport()) {
            // one row per notch, never above the first row
            QScrollBar *sb = tvListaRaportow->table()->verticalScrollBar();
            // A notch of 120 gives one step, and an upward turn is positive, so it lowers the
            // scroll value: from row 5 to row 4.
            const int kroki = we->angleDelta().y() / 120;
            sb->setValue(qMax(0, sb->value() - kroki));
            return true;
        }
        if (watched == tvRaportSzczegoly->viewport() || watched == cxScrollBox1->viewport()
            || watched == Strony->widget(1)) {
            // The pointer position is compared with the scroll box, because the watched page also
            // contains the header fields. A wheel turn over those is not used for scrolling.
            const QPoint p = cxScrollBox1->mapFromGlobal(we->globalPosition().toPoint());
            if (cxScrollBox1->rect().contains(p)) {
                const int linie = qMax(1, QApplication::wheelScrollLines());
                QScrollBar *sb = cxScrollBox1->verticalScrollBar();
                // With three lines set in the system, one notch of 120 moves the sheet by 40. The
                // lower limit of 1 on linie prevents a division by zero.
                sb->setValue(sb->value() - we->angleDelta().y() / linie);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- print and PDF ------------------------------------------------------------------------------

QImage TOQarn_RaportPrzekazania::ObrazArkusza() const
{
    if (tvRaportSzczegoly->rowCount() == 0)
        return {};
    // grab() draws the whole widget, including the part scrolled out of sight, so the picture
    // holds the complete sheet at its present column widths.
    return tvRaportSzczegoly->grab().toImage();
}

QImage TOQarn_RaportPrzekazania::ObrazPodpisow() const
{
    if (!PanelPodpisowWidoczny())
        return {};
    return cxGroupBox10->grab().toImage();
}

QStringList TOQarn_RaportPrzekazania::TytulyWydruku() const
{
    // The titles are read from the header fields, so they describe the protocol shown, not the row
    // selected in the list.
    return {QStringLiteral("Wygenerowany przez: GPS VELMO"), kRpzTytul,
            QStringLiteral("Pojazd: ") + edPojazd->text(),
            QStringLiteral("Zdający: ") + edZdajacy->text() + QStringLiteral(" / Odbierający: ")
                    + edOdbierajacy->text(),
            QStringLiteral("Data przekazania: ") + edDataPrzek->text()};
}

namespace {

// The print composition: the sheet and the signature panel as two pictures one under the
// other, each across the page.
struct RpzWydruk
{
    // w holds the addresses of the two labels beside it, so all three have to live and end
    // together. The object is kept behind a unique_ptr and does not change its address.
    TOQarn_WydrukExportPDF w;
    QLabel arkusz, podpisy;
};

// Returns null when there are no protocols or no sheet is shown; callers take that as nothing to
// print. Without a signature panel, the second label simply stays without a picture.
std::unique_ptr<RpzWydruk> rpzPrzygotuj(const TOQarn_RaportPrzekazania &okno)
{
    const QImage a = okno.ObrazArkusza();
    if (okno.Wiersze().isEmpty() || a.isNull())
        return nullptr;
    auto d = std::make_unique<RpzWydruk>();
    d->arkusz.setPixmap(QPixmap::fromImage(a));
    const QImage p = okno.ObrazPodpisow();
    if (!p.isNull())
        d->podpisy.setPixmap(QPixmap::fromImage(p));
    TOQarn_RaportPrzekazania::UstawStroneWydruku(d->w);
    d->w.Kompozycja = {&d->arkusz, &d->podpisy};
    d->w.Kontrolka = &d->arkusz;
    d->w.Tytuly = okno.TytulyWydruku();
    return d;
}

} // namespace

// Static and without window state, so the page settings for the PDF and for the preview come from
// one place.
void TOQarn_RaportPrzekazania::UstawStroneWydruku(TOQarn_WydrukExportPDF &wydruk)
{
    // the composer measures the top margin from the header at every drawing and takes the bottom
    // margin of the page's orientation, so both follow a page setup in the preview
    wydruk.Poziomo = true;
    wydruk.MarginesBoczny = 7700;
    wydruk.PolozenieStopki = 6350; // the footer 6.35 mm from the paper's edge
    wydruk.MarginesDolnyPoz = 16900;
    wydruk.MarginesDolnyPion = 14500;
    wydruk.DopasujSzerokosc = true;
}

// Returns null when there is nothing to print or the preview could not be made. The caller deletes
// the dialog.
QPrintPreviewDialog *TOQarn_RaportPrzekazania::UtworzPodglad()
{
    auto d = rpzPrzygotuj(*this);
    if (!d)
        return nullptr;
    // d still owns the composition here, so it is freed if no dialog comes back. Otherwise
    // ownership passes to the handler of the dialog's destroyed signal.
    QPrintPreviewDialog *dlg = d->w.UtworzPodglad(this);
    if (dlg) {
        // the composition lives as long as the preview draws it
        connect(dlg, &QObject::destroyed, [raw = d.release()] { delete raw; });
    }
    return dlg;
}

// Exports the shown protocol to PDF or opens the print preview. A filled list alone is not enough:
// a sheet must have been opened, since its picture is what gets printed.
void TOQarn_RaportPrzekazania::ExportPDFBtnClick(bool pdf)
{
    if (m_wiersze.isEmpty() || tvRaportSzczegoly->rowCount() == 0)
        return;
    // The vertical bar is hidden while the output is made and shown again after the catch block,
    // so a logged exception does not leave it hidden.
    cxScrollBox1->verticalScrollBar()->setVisible(false);
    try {
        if (pdf) {
            // The composition is prepared before the file name is asked for, so no save dialog
            // appears when there is nothing to export. A null d leaves plik empty, and that same
            // check protects the use of d below.
            auto d = rpzPrzygotuj(*this);
            const QString plik = d ? velmo::ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                                                QStringLiteral("Pliki pdf (*.pdf)"),
                                                                QStringLiteral("pdf"))
                                   : QString();
            if (!plik.isEmpty() && d->w.EksportujPDF(plik))
                velmo::ui().openDocument(plik);
        } else if (QPrintPreviewDialog *dlg = UtworzPodglad()) {
            // Just the direct children are searched, which is enough to find the preview's own
            // menu bar and hide it.
            for (QWidget *m : dlg->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (m->inherits("QMenuBar"))
                    m->hide();
            dlg->setWindowState(Qt::WindowMaximized);
            dlg->exec();
            // Deleting the dialog also frees the composition, through the destroyed signal
            // connected in UtworzPodglad.
            delete dlg;
        }
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(m_foldery.log, kRpzLog, e);
    }
    cxScrollBox1->verticalScrollBar()->setVisible(true);
}

// --- notes and attachments ------------------------------------------------------------------

void OtworzZalacznikProtokolu(const QString &pakiet, const QByteArray &nazwa,
                              const QString &folderLogu)
{
    QString blad;
    // The message and the path are looked at separately: a message is logged, and a file is opened
    // only when a path came back.
    const QString plik = ProtokolyZO::ZapiszZalacznik(pakiet, nazwa, velmo::programFolder(), blad);
    if (!blad.isEmpty())
        Qarn_ExcLog::ZapiszWyjatek(folderLogu, kRpzLog, blad);
    if (!plik.isEmpty())
        velmo::ui().openDocument(plik);
}

// Shows the note read-only. The name of the attachment, the package and the log folder are copied,
// so the dialog does not depend on the sheet data after construction.
TOQarn_RaportPrzekazaniaOknoUwag::TOQarn_RaportPrzekazaniaOknoUwag(QWidget *parent,
                                                                   const QString &uwaga,
                                                                   const QByteArray &zalacznik,
                                                                   const QString &pakiet,
                                                                   const QString &folderLogu)
    : QDialog(parent), m_zalacznik(zalacznik), m_pakiet(pakiet), m_folderLogu(folderLogu)
{
    setObjectName(QStringLiteral("OQarn_RaportPrzekazaniaOknoUwag"));
    setWindowTitle(QStringLiteral("Uwagi"));
    resize(460, 280);
    auto *l = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(uwaga, this);
    Memo->setReadOnly(true);
    l->addWidget(Memo, 1);
    auto *d = new QHBoxLayout;
    bPokazZalacznik = new QPushButton(QStringLiteral("Pokaż załącznik"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    d->addWidget(bPokazZalacznik);
    d->addStretch(1);
    d->addWidget(bZamknij);
    l->addLayout(d);
    // The button needs both an attachment name and a package to take it from; with either one
    // missing it is hidden.
    bPokazZalacznik->setVisible(!m_zalacznik.isEmpty() && !m_pakiet.isEmpty());
    connect(bPokazZalacznik, &QPushButton::clicked, this, [this] { PokazZalacznik(); });
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::close);
}

void TOQarn_RaportPrzekazaniaOknoUwag::PokazZalacznik()
{
    OtworzZalacznikProtokolu(m_pakiet, m_zalacznik, m_folderLogu);
}

// Splits the attachment names once into m_nazwy and fills the list from it in the same order, so a
// list row is also an index into m_nazwy.
TOQarn_RaportPrzekazaniaOknoZalacznikow::TOQarn_RaportPrzekazaniaOknoZalacznikow(
        QWidget *parent, const QByteArray &nazwy, const QString &pakiet, const QString &folderLogu)
    : QDialog(parent)
    , m_nazwy(ProtokolyZO::NazwyZalacznikow(nazwy))
    , m_pakiet(pakiet)
    , m_folderLogu(folderLogu)
{
    setObjectName(QStringLiteral("OQarn_RaportPrzekazaniaOknoZalacznikow"));
    setWindowTitle(QStringLiteral("Lista załączników"));
    resize(380, 300);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Załączniki"), this));
    Lista = new QListWidget(this);
    for (const QByteArray &n : m_nazwy)
        Lista->addItem(velmo::fromCp1250(n));
    // Selecting the first row lets "Pokaż" work at once, without a click in the list.
    if (Lista->count() > 0)
        Lista->setCurrentRow(0);
    l->addWidget(Lista, 1);
    auto *d = new QHBoxLayout;
    bPokaz = new QPushButton(QStringLiteral("Pokaż"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    d->addWidget(bPokaz);
    d->addStretch(1);
    d->addWidget(bZamknij);
    l->addLayout(d);
    bPokaz->setVisible(!m_nazwy.isEmpty() && !m_pakiet.isEmpty());
    connect(bPokaz, &QPushButton::clicked, this, [this] { PokazClick(); });
    connect(Lista, &QListWidget::itemDoubleClicked, this, [this] { PokazClick(); });
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::close);
}

// Also reached by a double click, which works even while the button is hidden, so the package is
// checked again. The name is passed on as the original bytes from m_nazwy, not as the converted
// text shown in the list.
void TOQarn_RaportPrzekazaniaOknoZalacznikow::PokazClick()
{
    const QList<QListWidgetItem *> sel = Lista->selectedItems();
    if (sel.isEmpty() || m_pakiet.isEmpty())
        return;
    const int i = Lista->row(sel.first());
    if (i >= 0 && i < m_nazwy.size())
        OtworzZalacznikProtokolu(m_pakiet, m_nazwy[i], m_folderLogu);
}

namespace velmo {

// Registers a factory that creates the window at the first request and returns the same one later;
// the owner given with a later request is then not used.
void registerHandoverProtocolsWindow()
{
    registerCommandWindow(QStringLiteral("TOQarn_RaportPrzekazania"), [](QWidget *owner) -> QWidget * {
        if (!OQarn_RaportPrzekazania)
            OQarn_RaportPrzekazania = new TOQarn_RaportPrzekazania(owner);
        return OQarn_RaportPrzekazania;
    });
}

} // namespace velmo
