/*
 * Edits one route: the map on the left, the grid of points on the right, and buttons for the start
 * time, sub-licences and corridor. Logika keeps the points and Mapa the map's state; both reach
 * this window's widgets through callbacks set in the constructor. Handlers change the points
 * through Logika, refresh the grid and have Mapa redraw, by a direct call or by setting one of its
 * counters. Counting road distances lets events through, so handlers that edit points, and those
 * that close the window, ask LiczenieTrwa first. Edytuj returns true only when Zatwierdzono was
 * set by OK.
 */
#include "planning/ui/Zlec24_EdTrasa.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "maps/EdycjaObszarow.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "planning/ui/Zlec24_EdSubl.h"
#include "planning/ui/Zlec24_EdTrasa_ZmianaCzasP.h"
#include "planning/ui/Zlec24_TrasaParamPunkt.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WyborZListy.h"
#include "tables/TabeleWspolne.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmo;

namespace {

TOZlec24_EdTrasa::Pokazanie &pokazanieEdytora()
{
    // A static inside the function exists from the first call on, whatever the order in which
    // global objects are set up. The hook applies to later Edytuj calls too, until ustawPokazanie
    // replaces it; an empty one means a plain exec.
    static TOZlec24_EdTrasa::Pokazanie p;
    return p;
}

QColor kolorZ(TColor c)
{
    // TColor keeps red in its lowest byte, then green, then blue, so 0x0000FF becomes (255, 0, 0),
    // pure red.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// In pixels, across and down added together, and it has to be exceeded: 4 across and 3 down make 7
// and are still a click, 4 and 4 start a drag.
constexpr int kPrzesuniecieDoWleczenia = 7;

} // namespace

// The point grid: one row per point, four columns, the rows' colours from the logic.
class TZlec24EdTrasaModelPunktow : public QAbstractTableModel
{
public:
    TZlec24EdTrasaModelPunktow(TZlec24EdTrasaLogika &l, QObject *parent)
        : QAbstractTableModel(parent)
        , m_l(l)
    {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : m_l.LiczbaPunktow();
    }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return m_l.TekstKomorki(i.row(), i.column());
        case Qt::BackgroundRole:
            return kolorZ(m_l.KoloryWiersza(i.row()).Tlo);
        case Qt::ForegroundRole:
            return kolorZ(m_l.KoloryWiersza(i.row()).Tekst);
        case Qt::TextAlignmentRole:
            // Columns 0 and 3 line up on the right, 1 and 2 on the left. The cast gives the
            // variant a plain int, a form in which views read this role.
            return int((i.column() == 0 || i.column() == 3 ? Qt::AlignRight : Qt::AlignLeft)
                       | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    void odswiez()
    {
        // The reset clears the grid's current index; OdswiezPunkty saves the row before it and
        // restores it afterwards.
        beginResetModel();
        endResetModel();
    }

private:
    TZlec24EdTrasaLogika &m_l;
};

// ---- the entry -------------------------------------------------------------------------------

void TOZlec24_EdTrasa::ustawPokazanie(Pokazanie pokazanie)
{
    pokazanieEdytora() = std::move(pokazanie);
}

bool TOZlec24_EdTrasa::Edytuj(QWidget *parent, TOBXML_Zlec24_Trasy &trasy, int indeks, QChar tryb,
                              const std::vector<TRekSublicencja> &sublicencje)
{
    // An index outside the table gives the same answer as a cancelled edit, and no window is
    // shown.
    if (indeks < 0 || indeks >= trasy.LiczbaRekordow())
        return false;
    return Edytuj(parent, *trasy.Rekord(indeks), tryb, sublicencje);
}

bool TOZlec24_EdTrasa::Edytuj(QWidget *parent, TRekBXML_Zlec24_Trasa &trasa, QChar tryb,
                              const std::vector<TRekSublicencja> &sublicencje)
{
    TOZlec24_EdTrasa okno(trasa, parent);
    // Both fields have to be set before the window shows: FormShow passes Tryb on to Logika, and
    // Button9Click hands Sublicencje to its dialog.
    okno.Tryb = tryb;
    okno.Sublicencje = sublicencje;
    if (pokazanieEdytora())
        pokazanieEdytora()(okno);
    else
        okno.exec();
    // The flag is used and not the result of exec, so a hook that shows the window in its own way
    // gives the answer by the same route.
    return okno.Zatwierdzono;
}

// ---- creation ---------------------------------------------------------------------------------

TOZlec24_EdTrasa::TOZlec24_EdTrasa(TRekBXML_Zlec24_Trasa &trasa, QWidget *parent)
    : QDialog(parent)
    , Trasa(trasa)
    , Logika(trasa)
    , Mapa(Logika)
{
    setObjectName(QStringLiteral("TOZlec24_EdTrasa"));
    setWindowTitle(QStringLiteral("Edycja trasy"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The widgets come first, because the callbacks below and the timers work on them.
    zbuduj();

    Logika.uslugi.wyznaczTrase = [](std::vector<TPunktTrasy> &p) {
        // Without an ODostepXML object the answer is 0.
        return ODostepXML ? ODostepXML->WyznaczTrase(p, false) : 0;
    };
    Logika.uslugi.pompuj = [] {
        // Keeps the window painting and reacting during a long count. It also lets clicks and key
        // presses through in the middle of it, hence the LiczenieTrwa tests in the handlers.
        QApplication::processEvents();
    };
    Logika.uslugi.pokazPanel = [this](bool widoczny) {
        if (widoczny) {
            // Emptied and centred at each opening, as the window may have another size by then. In
            // a window of 1100 by 720 the panel of 185 by 156 lands at 457, 282.
            Komunikaty->clear();
            Komunikaty->move((width() - Komunikaty->width()) / 2,
                             (height() - Komunikaty->height()) / 2);
            Komunikaty->raise();
        }
        Komunikaty->setVisible(widoczny);
        // Off while the panel shows, so that the button cannot start a second count inside the
        // first.
        Button7->setEnabled(!widoczny);
    };
    Logika.uslugi.dopiszDoPanelu = [this](const QString &t) {
        // Text is inserted at the cursor, which the user may have moved by clicking in the panel,
        // so it goes to the end first. The second move scrolls the newest text into view.
        Komunikaty->moveCursor(QTextCursor::End);
        Komunikaty->insertPlainText(t);
        Komunikaty->moveCursor(QTextCursor::End);
    };
    Logika.uslugi.punktyZmienione = [this] {
        OdswiezPunkty();
    };

    Mapa.okno.odswiezPole = [this] {
        Im1->update();
    };
    Mapa.okno.ustawPasek = [this](int poziom) {
        // A level set by the map must not come back as a move of the slider, whose valueChanged
        // signal leads to ZmianaPaska.
        const QSignalBlocker b(sbSkala);
        sbSkala->setValue(poziom);
    };
    Mapa.okno.wlaczPasek = [this](bool w) {
        sbSkala->setEnabled(w);
    };
    Mapa.okno.pokazEtykiete = [this](const QString &t, QPoint srodek) {
        LObszMysz->setText(t);
        // The size has to be settled before the move, because srodek is the label's centre: a
        // label of 80 by 20 centred at 300, 200 gets its corner at 260, 190.
        LObszMysz->adjustSize();
        LObszMysz->move(srodek.x() - LObszMysz->width() / 2, srodek.y() - LObszMysz->height() / 2);
        LObszMysz->show();
        LObszMysz->raise();
    };
    Mapa.okno.ukryjEtykiete = [this] {
        LObszMysz->hide();
    };
    Mapa.okno.tekstOdleglosci = [this](const QString &t) {
        lOdl->setText(t);
    };
    Mapa.okno.zwolnijZaznaczenie = [this] {
        // Blocked so that letting the button go does not call UstawZaznaczanie through the toggled
        // signal.
        const QSignalBlocker b(SBSel);
        SBSel->setChecked(false);
    };
    Mapa.okno.zwolnijPomiar = [this] {
        // Blocked for the same reason, here to keep UstawPomiar from being called.
        const QSignalBlocker b(sbOdl);
        sbOdl->setChecked(false);
    };

    // The timers only get their intervals here; they run from FormShow until hideEvent.
    Timer1.setInterval(500);
    TiSkala.setInterval(300);
    connect(&Timer1, &QTimer::timeout, this, [this] { Mapa.Timer1Tick(); });
    // A slider move reaches ZmianaPaska without its value. The value arrives with these ticks, so
    // a quick pull along the slider passes on only the positions it has when a tick comes.
    connect(&TiSkala, &QTimer::timeout, this, [this] { Mapa.TiSkalaTick(sbSkala->value()); });
}

TOZlec24_EdTrasa::~TOZlec24_EdTrasa() = default;

void TOZlec24_EdTrasa::zbuduj()
{
    auto przycisk = [this](const QString &t, const char *nazwa) {
        auto *b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nazwa));
        // A push button in a dialog is auto-default unless told otherwise and would take Enter
        // when focused. This leaves Enter to Button4, the default button.
        b->setAutoDefault(false);
        return b;
    };
    auto narzedzie = [this](QWidget *rodzic, const char *glif, const QString &podpowiedz,
                            const char *nazwa, bool przelacznik) {
        auto *b = new QToolButton(rodzic);
        b->setObjectName(QString::fromLatin1(nazwa));
        // A null glyph makes a button without an icon, as sbSatelita needs for its text.
        if (glif)
            b->setIcon(glifMapy(glif));
        b->setToolTip(podpowiedz);
        b->setCheckable(przelacznik);
        b->setAutoRaise(true);
        b->setFixedSize(26, 26);
        b->setIconSize(QSize(18, 18));
        return b;
    };

    Im1 = new QWidget(this);
    Im1->setObjectName(QStringLiteral("Im1"));
    // Mouse moves then reach Mapa.MouseMove even when no button is held.
    Im1->setMouseTracking(true);
    // The Paint branch of eventFilter draws the map's image over the widget, so Qt need not clear
    // the background first, which could flicker.
    Im1->setAttribute(Qt::WA_OpaquePaintEvent);
    Im1->setContextMenuPolicy(Qt::CustomContextMenu);
    Im1->installEventFilter(this);
    // As a child of the canvas the label is placed in the canvas's own pixels, with no conversion.
    LObszMysz = new QLabel(Im1);
    LObszMysz->setObjectName(QStringLiteral("LObszMysz"));
    LObszMysz->setAutoFillBackground(true);
    LObszMysz->setStyleSheet(
            QStringLiteral("QLabel { background: rgb(255,251,230); color: black; border: 1px solid "
                           "rgb(120,110,80); padding: 1px 4px; }"));
    LObszMysz->hide();

    // the map tools under the canvas, on two tabs
    Zakladki = new QTabWidget(this);
    Zakladki->setObjectName(QStringLiteral("Zakladki"));
    auto *edycja = new QWidget();
    auto *le = new QHBoxLayout(edycja);
    le->setContentsMargins(6, 4, 6, 4);
    le->setSpacing(4);
    SBSel = narzedzie(edycja, "zaznaczenie", QStringLiteral("Pokaż zaznaczenie"), "SBSel", true);
    XPSpeedButton10 = narzedzie(edycja, "calosc", QStringLiteral("Pokaż całą trasę"),
                                "XPSpeedButton10", false);
    SpeedButton2 = narzedzie(edycja, "minus", QString(), "SpeedButton2", false);
    sbSkala = new QSlider(Qt::Horizontal, edycja);
    sbSkala->setObjectName(QStringLiteral("sbSkala"));
    sbSkala->setRange(TZlec24EdTrasaMapa::kMinPoziom, TZlec24EdTrasaMapa::kMaxPoziom);
    // Range and value are set before valueChanged is connected further down, so building the
    // slider does not call ZmianaPaska.
    sbSkala->setValue(Mapa.Poziom);
    sbSkala->setPageStep(1);
    sbSkala->setTickPosition(QSlider::TicksBelow);
    sbSkala->setFixedWidth(140);
    SpeedButton3 = narzedzie(edycja, "plus", QString(), "SpeedButton3", false);
    sbOdl = narzedzie(edycja, "prostokat", QStringLiteral("Wyznacz odległość"), "sbOdl", true);
    sbOdl->setText(QStringLiteral("↔"));
    sbOdl->setIcon(QIcon());
    lOdl = new QLabel(QStringLiteral("Odległość"), edycja);
    lOdl->setObjectName(QStringLiteral("lOdl"));
    lOdl->setMinimumWidth(70);
    cbObszary = new QCheckBox(QStringLiteral("Wyświetl obszary"), edycja);
    cbObszary->setObjectName(QStringLiteral("cbObszary"));
    // The toggled signal is not connected yet, so this tick reaches Mapa only when FormShow copies
    // the boxes.
    cbObszary->setChecked(true);
    cbObszaryS = new QCheckBox(QStringLiteral("Wyświetl obszary stałe"), edycja);
    cbObszaryS->setObjectName(QStringLiteral("cbObszaryS"));
    Button5 = przycisk(QStringLiteral("Klasy obszarów"), "Button5");
    // The helper makes its buttons children of the window; this one belongs on the tab page.
    Button5->setParent(edycja);
    for (QWidget *w : std::initializer_list<QWidget *>{SBSel, XPSpeedButton10, SpeedButton2,
                                                       sbSkala, SpeedButton3, sbOdl, lOdl})
        le->addWidget(w);
    le->addSpacing(10);
    auto *kolumna = new QVBoxLayout();
    kolumna->setSpacing(0);
    kolumna->addWidget(cbObszary);
    kolumna->addWidget(cbObszaryS);
    le->addLayout(kolumna);
    le->addWidget(Button5);
    le->addStretch(1);
    Zakladki->addTab(edycja, QStringLiteral("Edycja"));

    auto *szukaj = new QWidget();
    auto *ls = new QHBoxLayout(szukaj);
    ls->setContentsMargins(6, 4, 6, 4);
    bSzukaj = przycisk(QStringLiteral("Szukaj adresu"), "bSzukaj");
    bSzukaj->setParent(szukaj);
    sbSatelita = narzedzie(szukaj, nullptr, QString(), "sbSatelita", true);
    sbSatelita->setText(QStringLiteral("Satelita"));
    sbSatelita->setFixedSize(64, 26);
    eSzer = new QLineEdit(QStringLiteral("52.244"), szukaj);
    eSzer->setObjectName(QStringLiteral("eSzer"));
    eSzer->setFixedWidth(70);
    eDl = new QLineEdit(QStringLiteral("21.046"), szukaj);
    eDl->setObjectName(QStringLiteral("eDl"));
    eDl->setFixedWidth(70);
    ls->addWidget(bSzukaj);
    ls->addSpacing(12);
    ls->addWidget(sbSatelita);
    ls->addWidget(new QLabel(QStringLiteral("Szer.:"), szukaj));
    ls->addWidget(eSzer);
    ls->addWidget(new QLabel(QStringLiteral("Dł.:"), szukaj));
    ls->addWidget(eDl);
    ls->addStretch(1);
    Zakladki->addTab(szukaj, QStringLiteral("Szukaj"));

    // the editing side at the right edge
    ePunkty = new QTableView(this);
    ePunkty->setObjectName(QStringLiteral("ePunkty"));
    ModelPunktow = new TZlec24EdTrasaModelPunktow(Logika, this);
    ePunkty->setModel(ModelPunktow);
    ePunkty->horizontalHeader()->hide();
    ePunkty->verticalHeader()->hide();
    ePunkty->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ePunkty->verticalHeader()->setMinimumSectionSize(16);
    ePunkty->verticalHeader()->setDefaultSectionSize(16);
    ePunkty->setSelectionBehavior(QAbstractItemView::SelectRows);
    ePunkty->setSelectionMode(QAbstractItemView::SingleSelection);
    ePunkty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ePunkty->setWordWrap(false);
    ePunkty->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ePunkty->setStyleSheet(QStringLiteral(
            "QTableView { gridline-color: rgb(200,200,200); }"
            "QTableView::item { padding: 0px 1px; }"
            "QTableView::item:selected { background: rgb(40,80,170); color: white; }"));
    // Together 213 pixels. The horizontal scroll bar is off, so before widening a column compare
    // the sum with kSzerokoscBoku, from which uloz takes the grid's width.
    const int szerokosci[4] = {14, 85, 69, 45};
    for (int k = 0; k < 4; ++k)
        ePunkty->setColumnWidth(k, szerokosci[k]);
    // a narrow face: the times fit the column's 69 pixels
    QFont mala(QStringLiteral("Liberation Sans"));
    mala.setPixelSize(10);
    ePunkty->setTextElideMode(Qt::ElideNone);
    ePunkty->setFont(mala);
    // The viewport is watched and not the table itself, because the mouse events of a scroll area
    // go to its viewport, and rowAt expects positions in viewport coordinates.
    ePunkty->viewport()->installEventFilter(this);

    Button1 = przycisk(QStringLiteral("Dodaj punkt"), "Button1");
    Button2 = przycisk(QStringLiteral("Usuń punkt"), "Button2");
    Button3 = przycisk(QStringLiteral("Parametry punktu"), "Button3");
    Button7 = przycisk(QStringLiteral("Wylicz odległości"), "Button7");
    Button7->setToolTip(QStringLiteral("Wyznacza odległości między punktami trasy"));
    Button8 = przycisk(QStringLiteral("Czas rozpoczęcia"), "Button8");
    Button9 = przycisk(QStringLiteral("Ustal dostęp sublicencjom"), "Button9");
    Button4 = przycisk(QStringLiteral("OK"), "Button4");
    Button4->setDefault(true);
    Button6 = przycisk(QStringLiteral("Anuluj"), "Button6");
    eKorytarz = new QLineEdit(this);
    eKorytarz->setObjectName(QStringLiteral("eKorytarz"));
    eKorytarz->setReadOnly(true);
    eKorytarz->setCursor(Qt::PointingHandCursor);
    eKorytarz->setPlaceholderText(QStringLiteral("(brak)"));
    // A line edit has no clicked signal, so the filter turns a press on it into eKorytarzClick.
    eKorytarz->installEventFilter(this);
    BitBtn1 = new QToolButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("Zobacz trasę na mapie"));
    BitBtn1->setIcon(glifMapy("calosc"));
    BitBtn1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    Komunikaty = new QPlainTextEdit(this);
    Komunikaty->setObjectName(QStringLiteral("Komunikaty"));
    Komunikaty->setReadOnly(true);
    Komunikaty->setFixedSize(185, 156);
    Komunikaty->hide();

    PopupMenu1 = new QMenu(this);
    Tworzobszar1 = PopupMenu1->addAction(QStringLiteral("Twórz obszar"));
    Dodajobszardotrasy1 = PopupMenu1->addAction(QStringLiteral("Dodaj obszar do trasy"));
    // Only the first text: PrzygotujMenu sets it anew, to adding or removing, each time the menu
    // opens.
    Punktposredni1 = PopupMenu1->addAction(TZlec24EdTrasaMapa::kDodajPosredni);

    connect(Button1, &QPushButton::clicked, this, &TOZlec24_EdTrasa::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOZlec24_EdTrasa::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOZlec24_EdTrasa::Button3Click);
    connect(Button7, &QPushButton::clicked, this, &TOZlec24_EdTrasa::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TOZlec24_EdTrasa::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TOZlec24_EdTrasa::Button9Click);
    connect(BitBtn1, &QToolButton::clicked, this, &TOZlec24_EdTrasa::BitBtn1Click);
    // Needs its own test, since accept passes through neither reject nor closeEvent. The flag is
    // set before accept, because accept ends exec and Edytuj then reads it.
    connect(Button4, &QPushButton::clicked, this, [this] {
        if (Logika.LiczenieTrwa())
            return;
        Zatwierdzono = true;
        accept();
    });
    connect(Button6, &QPushButton::clicked, this, [this] {
        if (!Logika.LiczenieTrwa())
            reject();
    });
    connect(Button5, &QPushButton::clicked, this, [this] { Mapa.KlasyObszarow(); });
    connect(bSzukaj, &QPushButton::clicked, this, [this] { Mapa.SzukajAdresu(); });
    connect(XPSpeedButton10, &QToolButton::clicked, this, [this] { Mapa.PokazCalaTrase(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Mapa.SkalaMinus(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { Mapa.SkalaPlus(); });
    connect(sbSkala, &QSlider::valueChanged, this, [this] { Mapa.ZmianaPaska(); });
    connect(SBSel, &QToolButton::toggled, this, [this](bool w) { Mapa.UstawZaznaczanie(w); });
    connect(sbOdl, &QToolButton::toggled, this, [this](bool w) {
        Mapa.UstawPomiar(w);
        Im1->update();
    });
    connect(cbObszary, &QCheckBox::toggled, this, [this](bool w) {
        Mapa.PokazObszary = w;
        Mapa.ZmianaWyswietlania();
    });
    connect(cbObszaryS, &QCheckBox::toggled, this, [this](bool w) {
        Mapa.PokazStale = w;
        Mapa.ZmianaWyswietlania();
    });
    connect(ePunkty, &QTableView::clicked, this,
            [this](const QModelIndex &i) { PunktKlikniety(i.row()); });
    connect(ePunkty, &QTableView::doubleClicked, this, [this](const QModelIndex &) {
        // Stays set while the parameter dialog is open and is used up by the next left press on
        // the grid, which then arms no drag.
        m_poDwukliku = true;
        if (Logika.Edycja())
            Button3Click();
    });
    connect(Im1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu's state is worked out before it opens. The position is in canvas pixels, as
        // Mapa expects, and only popup needs it on the screen. Since popup returns at once, the
        // actions run later and read the state left in Mapa.Menu.
        PrzygotujMenu(p);
        PopupMenu1->popup(Im1->mapToGlobal(p));
    });
    connect(Tworzobszar1, &QAction::triggered, this, &TOZlec24_EdTrasa::TworzObszarClick);
    connect(Dodajobszardotrasy1, &QAction::triggered, this, &TOZlec24_EdTrasa::DodajObszarDoTrasy);
    connect(Punktposredni1, &QAction::triggered, this, &TOZlec24_EdTrasa::PunktPosredniClick);

    resize(1100, 720);
}

void TOZlec24_EdTrasa::uloz()
{
    const int W = width(), H = height();
    // At least 50 pixels each way, so Mapa never gets a zero or negative size from a very small
    // window.
    const int szerMapy = std::max(W - TZlec24EdTrasaMapa::kSzerokoscBoku, 50);
    const int wysMapy = std::max(H - TZlec24EdTrasaMapa::kWysokoscDolu, 50);
    Im1->setGeometry(0, 0, szerMapy, wysMapy);
    Zakladki->setGeometry(2, wysMapy + 2, szerMapy - 4, H - wysMapy - 4);
    // Mapa must have the same size as Im1: its image is drawn there unscaled from 0, 0, and mouse
    // positions are passed on in Im1's pixels.
    Mapa.UstawRozmiar(szerMapy, wysMapy);

    const int x = szerMapy + 8, s = TZlec24EdTrasaMapa::kSzerokoscBoku - 16;
    // The side is laid out from the bottom up, y being the top of the row in hand. In a window 720
    // high, OK and cancel stand at 686, BitBtn1 at 652, the corridor field at 626 and its label at
    // 608.
    int y = H - 8 - 26;
    Button4->setGeometry(x, y, (s - 6) / 2, 26);
    Button6->setGeometry(x + (s - 6) / 2 + 6, y, (s - 6) / 2, 26);
    y -= 34;
    BitBtn1->setGeometry(x, y, s, 26);
    y -= 26;
    eKorytarz->setGeometry(x, y, s, 24);
    // This method runs on every resize, so the label is made only the first time.
    if (!m_etykietaKorytarza) {
        m_etykietaKorytarza = new QLabel(QStringLiteral("Korytarz trasy:"), this);
    }
    y -= 18;
    m_etykietaKorytarza->setGeometry(x, y, s, 16);
    y -= 36;
    // Listed from the bottom up, so on the screen they read Button7, Button8, Button9: at 512, 542
    // and 572 in the same window.
    for (QPushButton *b : {Button9, Button8, Button7}) {
        b->setGeometry(x, y, s, 26);
        y -= 30;
    }
    y -= 6;
    for (QPushButton *b : {Button3, Button2, Button1}) {
        b->setGeometry(x, y, s, 26);
        y -= 30;
    }
    // The grid takes what is left. The loop has stepped 30 past Button1, so that is added back,
    // less a gap of 6 and the top margin of 8. At a height of 720, y is 386, the grid is 402 high
    // and ends at 410, just above Button1 at 416.
    ePunkty->setGeometry(x, 8, s, std::max(y + 30 - 6 - 8, 40));
}

// ---- showing and closing ------------------------------------------------------------------

void TOZlec24_EdTrasa::FormShow()
{
    // The same window object may be shown more than once, so an earlier OK or an unfinished drag
    // must not carry over.
    Zatwierdzono = false;
    m_przeciagany = -1;
    m_wleczenieUzbrojone = m_wleczenieTrwa = false;
    setWindowTitle(QStringLiteral("Edycja trasy: ") + Trasa.NAZWA);
    // Logika gets the mode before the buttons are set from its Edycja.
    Logika.Tryb = Tryb;
    ustawWarstweObszarow();
    Logika.Pokaz(tabelaObszarow().get());
    // Gives Mapa the canvas size before Mapa.Pokaz runs.
    uloz();
    Mapa.Pokaz();
    // Copied by hand because toggled fires only on a change; otherwise the starting ticks would
    // not count until someone clicked the boxes.
    Mapa.PokazObszary = cbObszary->isChecked();
    Mapa.PokazStale = cbObszaryS->isChecked();
    OdswiezPunkty();
    OdswiezPrzyciski();
    pokazKorytarz();
    Timer1.start();
    TiSkala.start();
}

void TOZlec24_EdTrasa::UstawTabeleObszarow(std::shared_ptr<TOBXML_Obszary> tabela)
{
    m_tabelaObszarow = std::move(tabela);
}

std::shared_ptr<TOBXML_Obszary> TOZlec24_EdTrasa::tabelaObszarow()
{
    // A table handed in through UstawTabeleObszarow comes first, then the shared one, then a
    // private one. The choice is made afresh on each call, so keep no record pointer across a step
    // that may change the tables.
    if (m_tabelaObszarow)
        return m_tabelaObszarow;
    // the shared table, which the area editor puts anew after every change
    if (glowny::TabelaObszarow)
        return glowny::TabelaObszarow;
    // Loaded on first need and then kept. When an area gets a new id, zapewnijSerwerowy may drop
    // it, and the next call loads it again.
    if (!m_wlasnaTabela) {
        m_wlasnaTabela = std::make_shared<TOBXML_Obszary>();
        m_wlasnaTabela->WczytajZProstokatami();
    }
    return m_wlasnaTabela;
}

void TOZlec24_EdTrasa::ustawWarstweObszarow()
{
    // the layer follows the shared table by itself; another one is handed to it
    Mapa.UstawTabeleObszarow(m_tabelaObszarow         ? m_tabelaObszarow
                             : glowny::TabelaObszarow ? nullptr
                                                      : tabelaObszarow());
}

void TOZlec24_EdTrasa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system and not from the program. Running FormShow
    // for it would clear Zatwierdzono and load the state anew in the middle of an edit.
    if (event->spontaneous())
        return;
    placeUnderMainWindow(this);
    FormShow();
}

void TOZlec24_EdTrasa::hideEvent(QHideEvent *event)
{
    // OK, cancelling and closing all end in hiding the window, so the cleanup stands here. The
    // timers stop first, so that no tick reaches Mapa after Zamknij.
    Timer1.stop();
    TiSkala.stop();
    Mapa.Zamknij();
    QDialog::hideEvent(event);
}

void TOZlec24_EdTrasa::closeEvent(QCloseEvent *event)
{
    // the road distances run on this window's messages: it stays until they are done
    if (Logika.LiczenieTrwa()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TOZlec24_EdTrasa::reject()
{
    // The Escape key comes here without a closeEvent, so the test is needed in both places.
    if (Logika.LiczenieTrwa())
        return;
    QDialog::reject();
}

void TOZlec24_EdTrasa::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    uloz();
}

void TOZlec24_EdTrasa::OdswiezPunkty()
{
    // Taken before the reset clears it. The row number is kept and not the point, so after a move
    // the same row may show another point. If the last of 5 rows was deleted, 4 is out of range,
    // nothing is selected and Mapa.Wybrany becomes -1.
    const int biezacy = ePunkty->currentIndex().row();
    ModelPunktow->odswiez();
    if (biezacy >= 0 && biezacy < ModelPunktow->rowCount())
        ePunkty->setCurrentIndex(ModelPunktow->index(biezacy, 0));
    Mapa.Wybrany = ePunkty->currentIndex().row();
}

void TOZlec24_EdTrasa::OdswiezPrzyciski()
{
    const bool e = Logika.Edycja();
    // The handlers test Edycja again, because the map's menu and the grid's drag change points
    // without these buttons.
    Button1->setEnabled(e);
    Button2->setEnabled(e);
    Button3->setEnabled(e);
}

int TOZlec24_EdTrasa::pokazDialog(QDialog &d)
{
    // The callers ignore the number and, where they need an answer, read the dialog's Wynik; a
    // PokazDialog hook therefore has to set that field.
    return PokazDialog ? PokazDialog(d) : d.exec();
}

int TOZlec24_EdTrasa::WybranyPunkt() const
{
    return ePunkty->currentIndex().row();
}

void TOZlec24_EdTrasa::WybierzPunkt(int wiersz)
{
    if (wiersz < 0 || wiersz >= ModelPunktow->rowCount())
        return;
    // Selecting from code does not raise the clicked signal. Mapa.Wybrany is therefore set here,
    // and Button1Click calls PunktKlikniety itself to bring the new point into view.
    ePunkty->setCurrentIndex(ModelPunktow->index(wiersz, 0));
    Mapa.Wybrany = wiersz;
}

// ---- the points -------------------------------------------------------------------------------

void TOZlec24_EdTrasa::PunktKlikniety(int wiersz)
{
    Mapa.Wybrany = wiersz;
    // The range is tested before the vector is indexed. A point without a centre gives the map
    // nothing to move to, so only the layers are redrawn.
    if (wiersz >= 0 && wiersz < Logika.LiczbaPunktow()
        && TZlec24EdTrasaLogika::MaSrodek(Trasa.Punkty[std::size_t(wiersz)]))
        Mapa.CentrujNaPunkcie(wiersz);
    else
        Mapa.RysujWarstwy(); // the label of the point selected before goes
}

bool TOZlec24_EdTrasa::zapewnijSerwerowy(std::int32_t id, TRekObszary &rekord)
{
    // The hook comes first, then the area editor. With neither, the answer is 0 and the point is
    // not added. The record goes in by reference and may come back with another ID, which the
    // caller then puts into the route.
    const int wynik = ZapewnijSerwerowy ? ZapewnijSerwerowy(id, rekord)
                      : OEdycjaObszarow ? OEdycjaObszarow->ZapewnijObszarSerwerowy(id, rekord)
                                        : 0;
    if (wynik == 0)
        return false;
    // An unchanged id means that the tables still agree with the record and nothing has to be
    // reloaded.
    if (rekord.ID != id) {
        // the export gave the area the server's id: the table and the map's areas anew
        if (!m_tabelaObszarow) {
            // A table handed in is left alone. Otherwise the shared table is reloaded where both
            // it and the editor exist, and the private one is dropped so that tabelaObszarow reads
            // it again.
            if (glowny::TabelaObszarow && OEdycjaObszarow)
                OEdycjaObszarow->PrzeladujWspolna();
            m_wlasnaTabela.reset();
        }
        // The layer may still hold the old private table, so it gets the current one before the
        // change is announced.
        ustawWarstweObszarow();
        velmo::mapy::obszaryZmienione();
    }
    return true;
}

void TOZlec24_EdTrasa::Button1Click()
{
    if (!Logika.Edycja() || Logika.LiczenieTrwa())
        return;
    if (!Logika.MoznaDodacPunkt()) {
        Robocze::Komunikat(TZlec24EdTrasaLogika::kZaDuzoPunktow, QStringLiteral("Edycja trasy"));
        return;
    }
    std::int32_t id = 0;
    if (WybierzObszar) {
        id = WybierzObszar();
    } else {
        // The chooser is fetched here and not created, so it may still carry settings and choices
        // from earlier use; they are overwritten before it shows.
        TOWyborObszarow *w = OWyborObszarow();
        w->Logika.WyczyscWybrane();
        w->Logika.Obszar = true;
        w->Logika.Strefa = true;
        w->Logika.Tryb = 'P';
        w->Logika.PokazWyboryWyjatkowe = false;
        w->Logika.RodzajObszarow = 0;
        w->Pokaz();
        id = w->Logika.Wynik;
    }
    // Zero or less means that no area was chosen.
    if (id <= 0)
        return;
    const TRekObszary *o = tabelaObszarow()->ObszarWgId(id);
    if (!o)
        return;
    // A copy, because zapewnijSerwerowy may change the ID and replace the very table that o points
    // into.
    TRekObszary rekord = *o;
    if (!zapewnijSerwerowy(id, rekord))
        return;
    if (!Logika.DodajPunkt(rekord))
        return;
    // The view has no row for the new point until the reset, so the refresh has to come before the
    // selection. The new point is the last one: with 5 points after adding, row 4.
    OdswiezPunkty();
    const int ostatni = Logika.LiczbaPunktow() - 1;
    WybierzPunkt(ostatni);
    PunktKlikniety(ostatni);
}

void TOZlec24_EdTrasa::DodajObszarDoTrasy()
{
    if (!Logika.Edycja() || Logika.LiczenieTrwa())
        return;
    if (!Logika.MoznaDodacPunkt()) {
        Robocze::Komunikat(TZlec24EdTrasaLogika::kZaDuzoPunktow, QStringLiteral("Edycja trasy"));
        return;
    }
    // The area noted when the menu opened; by now the pointer is over the menu entry.
    const std::int32_t id = Mapa.Menu.ObszarDoDodania;
    if (id <= 0)
        return;
    const TRekObszary *o = tabelaObszarow()->ObszarWgId(id);
    if (!o)
        return;
    // Copied for the same reason as in Button1Click: the table behind o may be replaced in the
    // next step.
    TRekObszary rekord = *o;
    if (!zapewnijSerwerowy(id, rekord))
        return;
    if (!Logika.DodajPunkt(rekord))
        return;
    // The table is asked for again, since zapewnijSerwerowy may have reloaded it. Unlike
    // Button1Click, this way of adding leaves the selection and the map's position alone.
    Logika.UzupelnijSrodkiPunktow(tabelaObszarow().get());
    OdswiezPunkty();
    Mapa.OdliczanieWarstw = 1;
}

void TOZlec24_EdTrasa::Button2Click()
{
    if (!Logika.Edycja() || Logika.LiczenieTrwa())
        return;
    const int w = WybranyPunkt();
    // Also covers the -1 that WybranyPunkt gives when no row is current.
    if (w < 0 || w >= Logika.LiczbaPunktow())
        return;
    if (!Robocze::Potwierdz())
        return;
    // The selection stays at the same row number: after deleting row 2 of 5, row 2 holds the
    // former row 3 and is selected.
    Logika.UsunPunkt(w);
    OdswiezPunkty();
    Mapa.RysujWarstwy();
}

void TOZlec24_EdTrasa::Button3Click()
{
    if (!Logika.Edycja() || Logika.LiczenieTrwa())
        return;
    const int w = WybranyPunkt();
    if (w < 0 || w >= Logika.LiczbaPunktow())
        return;
    const TZlec24EdTrasaLogika::TParametry p = Logika.Parametry(w);
    TOZlec24_TrasaParamPunkt d(this);
    d.eOpis->setText(p.Opis);
    d.eObszar->setText(p.Obszar);
    d.eCzasIn->UstawCzas(p.CzasIn);
    d.eCzasOut->UstawCzas(p.CzasOut);
    d.eDystans->setText(p.Dystans);
    d.cbFStop->setChecked(p.Stop);
    // Whether the arrival and departure can be changed is decided by Logika for this point, not by
    // the form.
    d.UstawPrzyjazd(p.CzasInAktywny);
    d.UstawWyjazd(p.CzasOutAktywny);
    pokazDialog(d);
    if (d.Wynik != 1)
        return;
    // Starts from the values read before, so what the form does not give back, such as Obszar and
    // the two activity flags, goes to ZapiszParametry unchanged.
    TZlec24EdTrasaLogika::TParametry r = p;
    r.Opis = d.eOpis->text();
    r.CzasIn = d.eCzasIn->PobierzCzas();
    r.CzasOut = d.eCzasOut->PobierzCzas();
    r.Dystans = d.eDystans->text();
    r.Stop = d.cbFStop->isChecked();
    Logika.ZapiszParametry(w, r);
    OdswiezPunkty();
    Mapa.OdliczanieWarstw = 1;
}

void TOZlec24_EdTrasa::Button7Click()
{
    // The count runs inside this call, with events let through by the pompuj callback; changes on
    // the way reach the grid through punktyZmienione. A false result means there is nothing to
    // refresh.
    if (!Logika.WyliczOdleglosci())
        return;
    OdswiezPunkty();
    Mapa.OdliczanieMapy = 2;
}

void TOZlec24_EdTrasa::Button8Click()
{
    if (Logika.LiczenieTrwa() || !Logika.MoznaZmienicStart())
        return;
    const TDateTime stary = Logika.Start();
    TOZlec24_EdTrasa_ZmianaCzasP d(this);
    // Edit1 shows the old start as text. The time field begins with the same value and is the one
    // read back.
    d.Edit1->setText(QString::fromLatin1(Robocze::GodzMinTekst(stary)));
    d.eCzas->UstawCzas(stary);
    pokazDialog(d);
    if (d.Wynik != 1)
        return;
    const TDateTime nowy = d.eCzas->PobierzCzas();
    // an emptied time field names no start
    if (nowy < 0)
        return;
    Logika.ZmienStart(nowy);
    OdswiezPunkty();
    Mapa.OdliczanieWarstw = 1;
}

void TOZlec24_EdTrasa::Button9Click()
{
    // The null order makes the dialog work on the route's own entries. They are changed while it
    // is open, so no result is read afterwards.
    TOZlec24_EdSubl d(Sublicencje, nullptr, &Trasa, this);
    pokazDialog(d);
}

// ---- the corridor -----------------------------------------------------------------------------

void TOZlec24_EdTrasa::pokazKorytarz()
{
    QString nazwa;
    // The route keeps only the corridor's id, so the name is looked up here. An id that is not in
    // the table leaves the field empty, showing its placeholder.
    if (Trasa.I_IDK > 0) {
        TOBXML_Korytarze k;
        k.WczytajZProstokatami();
        if (const TRekBXML_Korytarz *r = k.KorytarzWgId(Trasa.I_IDK))
            nazwa = r->NAZWA;
    }
    eKorytarz->setText(nazwa);
    BitBtn1->setEnabled(Trasa.I_IDK > 0);
}

void TOZlec24_EdTrasa::eKorytarzClick()
{
    TOBXML_Korytarze k;
    k.WczytajZProstokatami();
    const int i = k.WybierzZListy(true);
    // A picked row replaces the corridor. Leaving the list without a pick offers to remove the
    // present one, and changes nothing when there is none.
    if (i >= 0 && i < k.LiczbaRekordow()) {
        Trasa.I_IDK = k.Rekord(i)->XID;
        eKorytarz->setText(k.Rekord(i)->NAZWA);
    } else if (Trasa.I_IDK > 0
               && Robocze::Potwierdz(QStringLiteral("Czy usunąć bieżący korytarz z trasy?"))) {
        // Any id of 0 or less counts as no corridor, since the tests in this window ask for I_IDK
        // > 0.
        Trasa.I_IDK = -1;
        eKorytarz->clear();
    }
    BitBtn1->setEnabled(Trasa.I_IDK > 0);
}

void TOZlec24_EdTrasa::BitBtn1Click()
{
    if (Trasa.I_IDK <= 0)
        return;
    // When set, this hook takes the place of the corridor editor.
    if (PokazKorytarz) {
        PokazKorytarz(Trasa.I_IDK);
        return;
    }
    TOKorytarzeED ed(this);
    ed.Logika.IdDoOtwarcia = Trasa.I_IDK;
    ed.exec();
}

// ---- the map's menu ---------------------------------------------------------------------------

void TOZlec24_EdTrasa::PrzygotujMenu(QPoint pozycja)
{
    // Mapa fills its Menu for this position first and the actions only mirror it. The click
    // handlers later read the same Menu, so what it offered when opened is what gets done.
    Mapa.PrzygotujMenu(pozycja);
    Tworzobszar1->setEnabled(Mapa.Menu.Tworz);
    Dodajobszardotrasy1->setEnabled(Mapa.Menu.DodajObszar);
    Punktposredni1->setText(Mapa.Menu.UsunPosredni ? TZlec24EdTrasaMapa::kUsunPosredni
                                                   : TZlec24EdTrasaMapa::kDodajPosredni);
    Punktposredni1->setEnabled(Mapa.Menu.TrzeciAktywny);
}

void TOZlec24_EdTrasa::TworzObszarClick()
{
    if (Logika.Edycja())
        Mapa.TworzObszar();
}

void TOZlec24_EdTrasa::PunktPosredniClick()
{
    if (Logika.LiczenieTrwa())
        return;
    // One entry serves two actions, and the state from the opening of the menu tells which was
    // shown.
    if (Mapa.Menu.UsunPosredni) {
        Logika.UsunPosredni();
        // Used up with the removal, so the flag does not stand for a point that is gone.
        Mapa.Menu.UsunPosredni = false;
        Mapa.OdliczanieMapy = 2;
        return;
    }
    double dl = 0, szer = 0;
    // Uses the place where the menu was opened, not the present pointer. Longitude comes before
    // latitude, here and in DodajPosredni.
    Mapa.ZPiksela(Mapa.PozycjaMenu, dl, szer);
    TOWyborZListy d(this);
    d.setWindowTitle(QStringLiteral("Podaj odcinek"));
    d.ListBox1->addItems(Logika.Odcinki());
    pokazDialog(d);
    // The row is -1 when nothing is selected in the list, and then an OK adds nothing either.
    const int odcinek = d.ListBox1->currentRow();
    if (d.Wynik != 1 || odcinek < 0)
        return;
    // The list counts from 0 and DodajPosredni from 1, so the first entry is passed as 1.
    Logika.DodajPosredni(odcinek + 1, dl, szer);
    Mapa.OdliczanieMapy = 2;
}

// ---- the grid's drag ----------------------------------------------------------------------

void TOZlec24_EdTrasa::PunktyMouseDown(QPoint pozycja, bool poDwukliku)
{
    // A drag has two stages: a press on a row arms it, and a move beyond the threshold starts it.
    // A press below the last row gives -1 from rowAt and arms nothing.
    m_wleczenieTrwa = false;
    m_wleczenieUzbrojone = !poDwukliku;
    m_startWleczenia = pozycja;
    m_przeciagany = ePunkty->rowAt(pozycja.y());
    if (m_przeciagany < 0)
        m_wleczenieUzbrojone = false;
}

bool TOZlec24_EdTrasa::PunktyMouseMove(QPoint pozycja)
{
    if (m_wleczenieUzbrojone && !m_wleczenieTrwa
        && (pozycja - m_startWleczenia).manhattanLength() > kPrzesuniecieDoWleczenia) {
        m_wleczenieTrwa = true;
        ePunkty->viewport()->setCursor(Qt::DragMoveCursor);
    }
    // True tells eventFilter to keep the move from the grid, which would otherwise change its
    // selection.
    return m_wleczenieTrwa;
}

void TOZlec24_EdTrasa::PunktyDrop(int wiersz)
{
    // The state is copied and cleared before the first return, so a refused drop leaves no drag
    // running and no drag cursor behind.
    const bool trwa = m_wleczenieTrwa;
    const int z = m_przeciagany;
    m_wleczenieTrwa = m_wleczenieUzbrojone = false;
    m_przeciagany = -1;
    ePunkty->viewport()->unsetCursor();
    if (!trwa || !Logika.Edycja() || Logika.LiczenieTrwa())
        return;
    // A release below the last row passes -1 as the target. When the answer is false, the grid and
    // the map are left as they are.
    if (!Logika.PrzeniesPunkt(z, wiersz))
        return;
    OdswiezPunkty();
    Mapa.OdliczanieMapy = 2;
}

// ---- events -----------------------------------------------------------------------------------

bool TOZlec24_EdTrasa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Im1) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(Im1);
            // Im1 is a plain widget with no painting of its own, so its picture is drawn here from
            // the image Mapa has ready; a repaint recomputes nothing in this window.
            p.drawImage(0, 0, Mapa.Obraz());
            return true;
        }
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(event);
            Mapa.MouseDown(m->button(), m->position().toPoint());
            Im1->update();
            return false;
        }
        case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(event);
            Mapa.MouseMove(m->position().toPoint());
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(event);
            Mapa.MouseUp(m->button(), m->position().toPoint());
            Im1->update();
            return false;
        }
        default:
            break;
        }
    } else if (watched == ePunkty->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(event);
            if (m->button() == Qt::LeftButton) {
                // The flag is handed over and cleared at once, so a double click affects only one
                // later press.
                PunktyMouseDown(m->position().toPoint(), m_poDwukliku);
                m_poDwukliku = false;
            }
            return false;
        }
        case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(event);
            // while dragging the grid keeps its selection: the row moves only on the drop
            if ((m->buttons() & Qt::LeftButton) && PunktyMouseMove(m->position().toPoint()))
                return true;
            // Until the threshold is passed the grid gets its moves as usual, and a plain click
            // still selects a row.
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(event);
            if (m->button() == Qt::LeftButton && m_wleczenieTrwa) {
                PunktyDrop(ePunkty->rowAt(m->position().toPoint().y()));
                // The view does not see this release, so dropping a row does not count as a click
                // and does not set off PunktKlikniety.
                return true;
            }
            // No drag was running, so only the arming is undone. The release must go on to the
            // view, which raises clicked from it.
            m_wleczenieUzbrojone = false;
            return false;
        }
        default:
            break;
        }
    } else if (watched == eKorytarz && event->type() == QEvent::MouseButtonPress) {
        eKorytarzClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
