/*
 * Shows a route plan's checkpoints on a map beside their list and passes the user's actions to one
 * logic object. Otworz runs the window and tells the plan editor whether there is something to
 * apply. Clicks, mouse events, timer ticks and drops call Logika, which answers through the
 * callbacks in Logika.okno and through the image that eventFilter paints. The selected row is held
 * twice, in Logika.Wybrany and in the list, and OdswiezListe brings them together. FormShow sizes
 * the map before Logika.Pokaz(), and hideEvent stops the timers before Logika.Zamknij().
 */
#include "planning/ui/PlanyTras_DefTrasaMapa.h"

#include "core/RoboczeKomunikaty.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "planning/PlanyTras_DefLogika.h"
#include "shell/ui/OGlowneVL.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Marks drags that start at the hover panel's handle; the list refuses a drag that does not carry
// this format.
const QString kMimeObszaruPlanu = QStringLiteral("application/x-velmo-obszar-planu");
// Used for the panel as well as for its name label, which starts at 20 and is 240 - 22 = 218 wide,
// so it ends 2 pixels before the right edge.
constexpr int kSzerokoscPaneluObszaru = 240;
constexpr int kWysokoscWpisuListy = 18;

// The checkpoint list's entries as the logic gives them: the name at 1, the distance at 60 and
// the times at 110 pixels on the day's background; the selected entry's text blue.
class TDelegatListyPlanuMapy : public QStyledItemDelegate
{
public:
    // The logic is kept by reference and asked by row number, so list rows and checkpoints have to
    // stay in the same order and number.
    TDelegatListyPlanuMapy(TPlanyTras_DefTrasaMapaLogika &l, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_l(l)
    {}
    // Everything drawn comes from the logic at the time of painting, not from the item's own text.
    // A changed distance or time therefore needs only a repaint, while a changed number of
    // checkpoints needs OdswiezListe.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &i) const override
    {
        const TPlanyTras_DefTrasaMapaLogika::TPozycjaListy w = m_l.PozycjaListy(i.row());
        const QRect r = option.rect;
        const bool wybrany = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(r, QColor(velmo::toQRgb(w.Tlo)));
        p->setPen(wybrany ? QColor(0, 0, 255) : QColor(0, 0, 0));
        QFont f = option.font;
        f.setBold(wybrany);
        p->setFont(f);
        // Measured after the bold flag is set, because a selected row's wider letters have to be
        // shortened earlier.
        const QFontMetrics fm(f);
        // Draws one column at an offset from the row's left edge and ends a text that is too long
        // with dots, so that it does not run into the next column.
        auto tekst = [&](int x, int szer, const QString &t) {
            p->drawText(QRect(r.left() + x, r.top(), szer, r.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(t, Qt::ElideRight, szer));
        };
        // The columns widen when a neighbour is empty. In a row 200 wide with everything present
        // the name gets 58, the distance 48 and the times 90; without the distance the name gets
        // 108, and without the times the distance gets 140.
        const bool czasy = !w.Czasy.isEmpty();
        tekst(1, (w.Km.isEmpty() ? (czasy ? 108 : r.width()) : 58), w.Nazwa);
        if (!w.Km.isEmpty())
            tekst(60, czasy ? 48 : r.width() - 60, w.Km);
        if (czasy)
            tekst(110, r.width() - 110, w.Czasy);
        if (wybrany) {
            QPen pen(QColor(0, 0, 128));
            pen.setStyle(Qt::DotLine);
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so
            // the right and bottom edges are pulled in to stay inside the row.
            p->drawRect(r.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }
    // Only the height matters in practice: the list is told that its rows are uniform, and paint()
    // uses the width it is given.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {200, kWysokoscWpisuListy};
    }

private:
    TPlanyTras_DefTrasaMapaLogika &m_l;
};

// The list takes the hovered area dragged from the hover panel's handle.
class TListaCheckpointowMapy : public QListWidget
{
public:
    TListaCheckpointowMapy(TOPlanyTras_DefTrasaMapa &okno, QWidget *parent)
        : QListWidget(parent)
        , m_okno(okno)
    {
        setAcceptDrops(true);
        // No insertion line is shown, because the logic decides where the dropped area goes.
        setDropIndicatorShown(false);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (e->mimeData()->hasFormat(kMimeObszaruPlanu))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    // The format is tested again on each move, since the answer to the latest move event decides
    // whether a drop is possible at that place.
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (e->mimeData()->hasFormat(kMimeObszaruPlanu))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    // The base class is not called, so the widget adds no row of its own. The position is in
    // viewport coordinates, which is what itemAt() in UpuscNaLiscie expects.
    void dropEvent(QDropEvent *e) override
    {
        if (!e->mimeData()->hasFormat(kMimeObszaruPlanu)) {
            e->ignore();
            return;
        }
        e->acceptProposedAction();
        m_okno.UpuscNaLiscie(e->position().toPoint());
    }

private:
    TOPlanyTras_DefTrasaMapa &m_okno;
};

// One hook for the whole program, created empty on first use; while it is empty, Otworz shows the
// window with exec().
TOPlanyTras_DefTrasaMapa::Pokazanie &pokazanieMapyPlanu()
{
    static TOPlanyTras_DefTrasaMapa::Pokazanie p;
    return p;
}

} // namespace

// The hook stays in force for later calls of Otworz until another is set; setting an empty one
// brings the modal loop back.
void TOPlanyTras_DefTrasaMapa::ustawPokazanie(Pokazanie pokazanie)
{
    pokazanieMapyPlanu() = std::move(pokazanie);
}

// The area centres are worked out before the window exists, so the map has them from its first
// drawing. The result is true only for a confirmed window outside the read-only mode, and only
// then is the editor's ZastosujWlaczony set; in the other cases that flag keeps its value.
bool TOPlanyTras_DefTrasaMapa::Otworz(TPlanyTras_DefLogika &edytor, QWidget *parent)
{
    edytor.WyznaczSrodkiObszarow(-1);
    TOPlanyTras_DefTrasaMapa okno(edytor, parent);
    // Has to be set before the window is shown, because FormShow applies the mode through
    // trybPodgladu.
    okno.TylkoPodglad = edytor.TylkoPodglad;
    if (pokazanieMapyPlanu())
        pokazanieMapyPlanu()(okno);
    else
        okno.exec();
    if (edytor.TylkoPodglad || !okno.Zatwierdzono)
        return false;
    edytor.ZastosujWlaczony = true;
    return true;
}

TOPlanyTras_DefTrasaMapa::TOPlanyTras_DefTrasaMapa(TPlanyTras_DefLogika &edytor, QWidget *parent)
    : QDialog(parent)
    , Logika(edytor)
    , TylkoPodglad(Logika.TylkoPodglad)
    , Zatwierdzono(Logika.Zatwierdzono)
{
    setObjectName(QStringLiteral("TOPlanyTras_DefTrasaMapa"));
    setWindowTitle(TPlanyTras_DefTrasaMapaLogika::kTytul);
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    zbuduj();

    // The logic reaches the controls through these callbacks. They use widgets that zbuduj()
    // creates, so they are set after it.
    TPlanyTras_DefTrasaMapaLogika::TOkno &o = Logika.okno;
    o.odswiezPole = [this] {
        Im1->update();
    };
    o.ustawPasek = [this](int poziom) {
        // Without the blocker, a level set by the logic would come back through valueChanged as
        // ZmianaPaska, as if the user had moved the slider.
        const QSignalBlocker b(sbSkala);
        sbSkala->setValue(poziom);
    };
    o.wlaczSkale = [this](bool w) {
        // The casts give the braces one element type, as the buttons and the slider are different
        // classes.
        for (QWidget *c : {static_cast<QWidget *>(SpeedButton2),
                           static_cast<QWidget *>(SpeedButton3), static_cast<QWidget *>(sbSkala)})
            c->setEnabled(w);
    };
    // Coordinates are those of the map, the panel's parent. The panel is centred on the point and
    // starts 30 above it: for the point (400, 200) its corner is at (280, 170), so the pointer is
    // already over it.
    o.pokazPanel = [this](const QString &nazwa, const QStringList &linie, QPoint punkt,
                          int wysListy, int wysPanelu) {
        lObszMysz->setText(nazwa);
        lbObszMysz->clear();
        lbObszMysz->addItems(linie);
        lbObszMysz->setVisible(wysListy > 0);
        pObszMysz->resize(kSzerokoscPaneluObszaru, wysPanelu);
        // The list starts at 18, under the name, and is cut so that it stays inside the frame. For
        // a list of 54 in a panel of 60 the height is min(54, 60 - 19) = 41.
        lbObszMysz->setGeometry(1, 18, kSzerokoscPaneluObszaru - 2,
                                std::min(wysListy, wysPanelu - 19));
        pObszMysz->move(punkt.x() - kSzerokoscPaneluObszaru / 2, punkt.y() - 30);
        pObszMysz->show();
        pObszMysz->raise();
    };
    o.ukryjPanel = [this] {
        pObszMysz->hide();
    };
    o.tekstOdleglosci = [this](const QString &t) {
        lOdl->setText(t);
    };
    o.zwolnijZaznaczenie = [this] {
        // The button is released by the logic here, so toggled must not call UstawZaznaczanie
        // again.
        const QSignalBlocker b(SBSel);
        SBSel->setChecked(false);
    };
    o.zwolnijPomiar = [this] {
        // Blocked for the same reason as above: toggled would call UstawPomiar from within the
        // logic's own change.
        const QSignalBlocker b(sbOdl);
        sbOdl->setChecked(false);
    };
    o.listaZmieniona = [this] {
        OdswiezListe();
    };

    // Only the intervals are set here; FormShow starts both timers and hideEvent stops them.
    Timer1.setInterval(500);
    TiSkala.setInterval(300);
    connect(&Timer1, &QTimer::timeout, this, [this] { Logika.Timer1Tick(); });
    // The slider's value reaches the logic in this tick. valueChanged only reports that it moved,
    // so a quick drag across several levels is read at its position when the timer fires.
    connect(&TiSkala, &QTimer::timeout, this, [this] { Logika.TiSkalaTick(sbSkala->value()); });
    // A resize leads to uloz(), which places the controls, so the size is set only once they
    // exist.
    resize(1100, 720);
}

TOPlanyTras_DefTrasaMapa::~TOPlanyTras_DefTrasaMapa() = default;

void TOPlanyTras_DefTrasaMapa::zbuduj()
{
    // A null glyph leaves the icon out, for buttons that get a text or an arrow from the caller.
    auto narzedzie = [](QWidget *rodzic, const char *glif, const QString &podpowiedz,
                        const char *nazwa, bool przelacznik) {
        auto *b = new QToolButton(rodzic);
        b->setObjectName(QString::fromLatin1(nazwa));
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
    // Without tracking, move events come only while a button is held, and the coordinates would
    // stand still during plain hovering.
    Im1->setMouseTracking(true);
    // The paint handler covers the whole widget with the logic's image, so Qt need not clear the
    // background first. This holds as long as uloz() gives the widget and the logic the same size.
    Im1->setAttribute(Qt::WA_OpaquePaintEvent);
    Im1->setContextMenuPolicy(Qt::CustomContextMenu);
    Im1->installEventFilter(this);

    // the hover panel: the drag handle and the name, the area's checkpoints under them
    pObszMysz = new QFrame(Im1);
    pObszMysz->setObjectName(QStringLiteral("pObszMysz"));
    pObszMysz->setFrameShape(QFrame::Box);
    pObszMysz->setAutoFillBackground(true);
    // The selector names the panel itself, because QLabel and QListWidget are also QFrame classes
    // and a plain rule would give them the border too.
    pObszMysz->setStyleSheet(QStringLiteral(
            "QFrame#pObszMysz { background: rgb(255,251,240); border: 1px solid rgb(90,90,90); }"));
    ImObszMysz = new QLabel(pObszMysz);
    ImObszMysz->setObjectName(QStringLiteral("ImObszMysz"));
    ImObszMysz->setGeometry(2, 2, 14, 14);
    {
        QPixmap uchwyt(14, 14);
        uchwyt.fill(QColor(249, 248, 199));
        QPainter p(&uchwyt);
        p.setPen(Qt::black);
        p.drawRect(0, 0, 13, 13);
        // Draws two grip lines, at y = 4 and y = 9.
        for (int y = 4; y <= 9; y += 5)
            p.drawLine(4, y, 9, y);
        ImObszMysz->setPixmap(uchwyt);
    }
    ImObszMysz->setToolTip(QStringLiteral("Przeciągnij obszar na listę punktów"));
    ImObszMysz->installEventFilter(this);
    lObszMysz = new QLabel(pObszMysz);
    lObszMysz->setObjectName(QStringLiteral("lObszMysz"));
    lObszMysz->setGeometry(20, 1, kSzerokoscPaneluObszaru - 22, 16);
    QFont pogrubiona = lObszMysz->font();
    pogrubiona.setBold(true);
    lObszMysz->setFont(pogrubiona);
    lbObszMysz = new QListWidget(pObszMysz);
    lbObszMysz->setObjectName(QStringLiteral("lbObszMysz"));
    lbObszMysz->setFrameShape(QFrame::NoFrame);
    lbObszMysz->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
    pObszMysz->hide();

    // the tool pages under the map
    Zakladki = new QTabWidget(this);
    Zakladki->setObjectName(QStringLiteral("Zakladki"));
    // Created without a parent; addTab() below hands the page over to the tab widget.
    auto *edycja = new QWidget();
    auto *le = new QHBoxLayout(edycja);
    le->setContentsMargins(6, 2, 6, 2);
    le->setSpacing(4);
    SBSel = narzedzie(edycja, "zaznaczenie", QStringLiteral("Pokaż zaznaczenie"), "SBSel", true);
    XPSpeedButton10 = narzedzie(edycja, "calosc", QStringLiteral("Pokaż całą trasę"),
                                "XPSpeedButton10", false);
    SpeedButton2 = narzedzie(edycja, "minus", QStringLiteral("Oddal"), "SpeedButton2", false);
    sbSkala = new QSlider(Qt::Horizontal, edycja);
    sbSkala->setObjectName(QStringLiteral("sbSkala"));
    // The range comes before the value, as the slider limits a value to the range it has at that
    // moment.
    sbSkala->setRange(TPlanyTras_DefTrasaMapaLogika::kMinPoziom,
                      TPlanyTras_DefTrasaMapaLogika::kMaxPoziom);
    sbSkala->setValue(Logika.PoziomSkali);
    sbSkala->setPageStep(1);
    sbSkala->setTickPosition(QSlider::TicksBelow);
    sbSkala->setFixedWidth(140);
    SpeedButton3 = narzedzie(edycja, "plus", QStringLiteral("Przybliż"), "SpeedButton3", false);
    sbOdl = narzedzie(edycja, nullptr, QStringLiteral("Wyznacz odległość"), "sbOdl", true);
    sbOdl->setText(QStringLiteral("↔"));
    lOdl = new QLabel(TPlanyTras_DefTrasaMapaLogika::kOdleglosc, edycja);
    lOdl->setObjectName(QStringLiteral("lOdl"));
    lOdl->setMinimumWidth(70);
    sbSat = narzedzie(edycja, nullptr, QString(), "sbSat", true);
    sbSat->setText(QStringLiteral("Satelita"));
    sbSat->setFixedSize(64, 26);
    auto *wsp = new QVBoxLayout();
    wsp->setSpacing(0);
    lwsp = new QLabel(edycja);
    lwsp->setObjectName(QStringLiteral("lwsp"));
    lwsp2 = new QLabel(edycja);
    lwsp2->setObjectName(QStringLiteral("lwsp2"));
    for (QLabel *l : {lwsp, lwsp2}) {
        l->setMinimumWidth(150);
        wsp->addWidget(l);
    }
    cbObszary = new QCheckBox(QStringLiteral("Wyświetl obszary"), edycja);
    cbObszary->setObjectName(QStringLiteral("cbObszary"));
    cbObszaryS = new QCheckBox(QStringLiteral("Wyświetl obszary stałe"), edycja);
    cbObszaryS->setObjectName(QStringLiteral("cbObszaryS"));
    Button5 = new QPushButton(QStringLiteral("Klasy obszarów"), edycja);
    Button5->setObjectName(QStringLiteral("Button5"));
    // In a dialog a push button is an auto-default one and could answer Enter in place of
    // "Zamknij".
    Button5->setAutoDefault(false);
    for (QWidget *w : std::initializer_list<QWidget *>{SBSel, XPSpeedButton10, SpeedButton2,
                                                       sbSkala, SpeedButton3, sbOdl, lOdl, sbSat})
        le->addWidget(w);
    le->addSpacing(8);
    le->addLayout(wsp);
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
    ls->setContentsMargins(6, 2, 6, 2);
    eSzukLatNS2 = new QLineEdit(QStringLiteral("52.244"), szukaj);
    eSzukLatNS2->setObjectName(QStringLiteral("eSzukLatNS2"));
    eSzukLonEW2 = new QLineEdit(QStringLiteral("21.046"), szukaj);
    eSzukLonEW2->setObjectName(QStringLiteral("eSzukLonEW2"));
    for (QLineEdit *e : {eSzukLatNS2, eSzukLonEW2})
        e->setFixedWidth(80);
    XPSpeedButton1
            = narzedzie(szukaj, "adres", QStringLiteral("Pokaż punkt"), "XPSpeedButton1", false);
    bSzukaj = new QPushButton(QStringLiteral("Szukaj adresu"), szukaj);
    bSzukaj->setObjectName(QStringLiteral("bSzukaj"));
    bSzukaj->setAutoDefault(false);
    ls->addWidget(new QLabel(QStringLiteral("Szer.:"), szukaj));
    ls->addWidget(eSzukLatNS2);
    ls->addWidget(new QLabel(QStringLiteral("Dł.:"), szukaj));
    ls->addWidget(eSzukLonEW2);
    ls->addWidget(XPSpeedButton1);
    ls->addSpacing(16);
    ls->addWidget(bSzukaj);
    ls->addStretch(1);
    Zakladki->addTab(szukaj, QStringLiteral("Szukaj"));

    // the checkpoint list at the right edge
    ListBox1 = new TListaCheckpointowMapy(*this, this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // setItemDelegate() does not take ownership; the list as the parent is what frees the
    // delegate.
    ListBox1->setItemDelegate(new TDelegatListyPlanuMapy(Logika, ListBox1));
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets the view measure one row for all, which fits the delegate's fixed height.
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        // a narrow face: the times fit beside the name in the list's 209 pixels
        QFont mala(QStringLiteral("Liberation Sans"));
        mala.setPixelSize(11);
        ListBox1->setFont(mala);
    }
    SpeedButton1 = narzedzie(this, nullptr, QStringLiteral("W górę"), "SpeedButton1", false);
    SpeedButton1->setArrowType(Qt::UpArrow);
    SpeedButton4 = narzedzie(this, nullptr, QStringLiteral("W dół"), "SpeedButton4", false);
    SpeedButton4->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {SpeedButton1, SpeedButton4})
        b->setAutoRaise(false);
    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);

    PopupMenu1 = new QMenu(this);
    Tworzobszar1 = PopupMenu1->addAction(QStringLiteral("Twórz obszar"));
    Edytujobszar1 = PopupMenu1->addAction(QStringLiteral("Edytuj obszar"));
    Edytujobszar1->setEnabled(false);
    PopupMenu2 = new QMenu(this);
    Wskaznamapie1 = PopupMenu2->addAction(QStringLiteral("Wskaż na mapie"));
    Usunpunkt1 = PopupMenu2->addAction(QStringLiteral("Usun punkt"));

    // The logic is told about the button before accept(), because accepting hides the window and
    // hideEvent then calls Logika.Zamknij().
    connect(Button1, &QPushButton::clicked, this, [this] {
        Logika.ZamknijPrzyciskiem();
        accept();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { PrzesunClick(-1); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { PrzesunClick(1); });
    // Reports each change of the current row, by mouse or keyboard; OdswiezListe blocks it while
    // it rebuilds the list.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int w) { Logika.Klik(w); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *i) { Logika.Edytuj(ListBox1->row(i)); });
    connect(ListBox1, &QListWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The row under the pointer becomes current first, because the menu's actions work on
        // WybranyCheckpoint(). A click below the last row leaves the current one as it is.
        if (QListWidgetItem *i = ListBox1->itemAt(p))
            ListBox1->setCurrentItem(i);
        PrzygotujMenuListy();
        PopupMenu2->popup(ListBox1->viewport()->mapToGlobal(p));
    });
    connect(Wskaznamapie1, &QAction::triggered, this,
            [this] { Logika.WskazNaMapie(WybranyCheckpoint()); });
    connect(Usunpunkt1, &QAction::triggered, this,
            [this] { Logika.UsunPunkt(WybranyCheckpoint()); });
    // The entry is identified by its text, the same line that the logic supplied through
    // pokazPanel.
    connect(lbObszMysz, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *i) { Logika.EdytujZPanelu(i->text()); });
    // The menu is prepared just before it opens, so its entries follow the logic's state at that
    // moment.
    connect(Im1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PrzygotujMenu();
        PopupMenu1->popup(Im1->mapToGlobal(p));
    });
    connect(Tworzobszar1, &QAction::triggered, this, [this] { Logika.TworzObszar(); });
    connect(XPSpeedButton10, &QToolButton::clicked, this, [this] { Logika.PokazCalaTrase(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { zoom(SpeedButton2, false); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { zoom(SpeedButton3, true); });
    connect(sbSkala, &QSlider::valueChanged, this, [this] { Logika.ZmianaPaska(); });
    // The map is repainted here, because turning the mode on or off can change what is drawn
    // without any mouse event following.
    connect(SBSel, &QToolButton::toggled, this, [this](bool w) {
        Logika.UstawZaznaczanie(w);
        Im1->update();
    });
    connect(sbOdl, &QToolButton::toggled, this, [this](bool w) {
        Logika.UstawPomiar(w);
        Im1->update();
    });
    // clicked carries the new state and comes only from the user. A false result brings up the
    // message that the options could not be saved.
    connect(sbSat, &QToolButton::clicked, this, [this](bool w) {
        if (!Logika.Satelita(w))
            Robocze::Komunikat(QStringLiteral("Nie udało się zapisać opcji zaawansowanych."),
                               QStringLiteral("Satelita"));
    });
    // The flag has to be in the logic before it is told of the change.
    connect(cbObszary, &QCheckBox::toggled, this, [this](bool w) {
        Logika.PokazObszary = w;
        Logika.ZmianaObszarow();
    });
    connect(cbObszaryS, &QCheckBox::toggled, this, [this](bool w) {
        Logika.PokazStale = w;
        Logika.ZmianaObszarowStalych();
    });
    connect(Button5, &QPushButton::clicked, this, [this] { Logika.KlasyObszarow(); });
    // Both coordinates are handed over as typed; reading them is the logic's work.
    connect(XPSpeedButton1, &QToolButton::clicked, this,
            [this] { Logika.PokazPunkt(eSzukLatNS2->text(), eSzukLonEW2->text()); });
    connect(bSzukaj, &QPushButton::clicked, this, [this] { Logika.SzukajAdresu(); });
}

// Places everything by hand, since the window has no layout. The logic decides the map's size from
// the window's, and gets the same size back so that the image fills Im1 and mouse positions match
// its pixels.
void TOPlanyTras_DefTrasaMapa::uloz()
{
    const QSize mapa = TPlanyTras_DefTrasaMapaLogika::RozmiarMapy(size());
    const int W = width(), H = height();
    Im1->setGeometry(0, 0, mapa.width(), mapa.height());
    Zakladki->setGeometry(2, mapa.height() + 2, mapa.width() - 4, H - mapa.height() - 4);
    Logika.UstawRozmiar(mapa.width(), mapa.height());

    // the right-hand 209 pixels: the list, its two buttons and "Zamknij"
    const int x = W - 209 + 2, s = 209 - 8;
    Button1->setGeometry(x, H - 8 - 28, s, 28);
    // Counted up from the bottom edge: margin, "Zamknij", gap, button height. In a window of 1100
    // by 720 that gives y = 720 - 70 = 650, with x = 893 and s = 201; the two buttons are 98 wide
    // each and the second starts at 995.
    const int yPrzyciskow = H - 8 - 28 - 8 - 26;
    SpeedButton1->setGeometry(x, yPrzyciskow, (s - 4) / 2, 26);
    SpeedButton4->setGeometry(x + (s - 4) / 2 + 4, yPrzyciskow, (s - 4) / 2, 26);
    // The list ends 6 pixels above the buttons: at a height of 720 it is 640 tall, from 4 to 644.
    // The lower limit of 40 keeps the height from going to zero or below in a very low window.
    ListBox1->setGeometry(x, 4, s, std::max(yPrzyciskow - 6 - 4, 40));
}

// Sets the state for the whole showing, but both menus are adjusted again when opened, so
// PrzygotujMenuListy repeats the read-only test. The cursor is only a hint; whether a drag may
// start is asked of MoznaPrzeciagac().
void TOPlanyTras_DefTrasaMapa::trybPodgladu()
{
    const bool e = !TylkoPodglad;
    SpeedButton1->setEnabled(e);
    SpeedButton4->setEnabled(e);
    Tworzobszar1->setEnabled(e);
    Usunpunkt1->setEnabled(e);
    ImObszMysz->setCursor(e ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

// Brings the window to its starting state. The controls are reset with their signals blocked, the
// map gets its size, and only then does the logic open; the list is filled from the opened logic,
// and the timers start last so that no tick comes earlier.
void TOPlanyTras_DefTrasaMapa::FormShow()
{
    const bool sat = TPlanyTras_DefTrasaMapaLogika::SatelitaWidoczny();
    sbSat->setVisible(sat);
    sbSat->setEnabled(sat);
    {
        const QSignalBlocker b(sbSat);
        sbSat->setChecked(TPlanyTras_DefTrasaMapaLogika::SatelitaWcisniety());
    }
    {
        // Unblocked, the boxes would call the logic's change handlers before it has been opened;
        // the flags are therefore cleared directly below.
        const QSignalBlocker b1(cbObszary), b2(cbObszaryS);
        cbObszary->setChecked(false);
        cbObszaryS->setChecked(false);
    }
    Logika.PokazObszary = Logika.PokazStale = false;
    uloz();
    Logika.Pokaz();
    pObszMysz->hide();
    trybPodgladu();
    OdswiezListe();
    Timer1.start();
    TiSkala.start();
}

void TOPlanyTras_DefTrasaMapa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, not from the program opening the window, so
    // it must not run FormShow again and reset the view.
    if (event->spontaneous())
        return;
    // under the main window, across the whole screen
    if (velmo::placeUnderMainWindow(this) && screen()) {
        // Left edge and width come from the screen, top and height from the frame as just placed.
        // On a screen 1920 wide, a frame at y = 100 and 750 tall stays there and becomes 1920
        // wide.
        const QRect ekran = screen()->availableGeometry();
        const QRect ramka = frameGeometry();
        velmo::placeFrame(this, QRect(ekran.left(), ramka.top(), ekran.width(), ramka.height()));
    }
    FormShow();
}

// The timers stop first, so that no tick reaches the logic after Zamknij().
void TOPlanyTras_DefTrasaMapa::hideEvent(QHideEvent *event)
{
    Timer1.stop();
    TiSkala.stop();
    Logika.Zamknij();
    QDialog::hideEvent(event);
}

void TOPlanyTras_DefTrasaMapa::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    uloz();
}

// Rebuilds the list from the logic and restores the selection. The row is remembered before
// clear(), and the signals are blocked so that passing changes of the current row do not reach
// Logika.Klik.
void TOPlanyTras_DefTrasaMapa::OdswiezListe()
{
    const int biezacy = Logika.Wybrany;
    const QSignalBlocker b(ListBox1);
    ListBox1->clear();
    // Items get only the name as text; the delegate takes the distance, times and background from
    // the logic by row.
    for (int i = 0; i < Logika.LiczbaCheckpointow(); ++i)
        ListBox1->addItem(Logika.PozycjaListy(i).Nazwa);
    if (biezacy >= 0 && biezacy < ListBox1->count())
        ListBox1->setCurrentRow(biezacy);
    // Takes over what the list really shows: if row 4 was selected and only 4 rows are left,
    // numbered 0 to 3, nothing is selected and the logic gets -1.
    Logika.Wybrany = ListBox1->currentRow();
}

int TOPlanyTras_DefTrasaMapa::WybranyCheckpoint() const
{
    return ListBox1->currentRow();
}

// A step of -1 moves the checkpoint up and 1 moves it down. Wybrany is matched to the list first,
// because OdswiezListe restores the selection from it.
void TOPlanyTras_DefTrasaMapa::PrzesunClick(int kierunek)
{
    Logika.Wybrany = WybranyCheckpoint();
    Logika.Przesun(WybranyCheckpoint(), kierunek);
}

void TOPlanyTras_DefTrasaMapa::PrzygotujMenu()
{
    Tworzobszar1->setEnabled(Logika.TworzObszarWlaczony());
    Edytujobszar1->setEnabled(Logika.EdytujObszarWlaczony());
}

// Showing a point on the map needs only a selected row; removing it also needs a plan that may be
// edited.
void TOPlanyTras_DefTrasaMapa::PrzygotujMenuListy()
{
    const bool jest = WybranyCheckpoint() >= 0;
    Wskaznamapie1->setEnabled(jest);
    Usunpunkt1->setEnabled(jest && !TylkoPodglad);
}

// A drop outside the rows is passed on as -1. The panel is hidden whether or not the area was
// inserted, and PanelWidoczny is cleared with it so that the logic does not go on treating the
// panel as visible.
bool TOPlanyTras_DefTrasaMapa::UpuscNaLiscie(QPoint pozycja)
{
    const QListWidgetItem *i = ListBox1->itemAt(pozycja);
    const bool wstawiono = Logika.Upusc(i ? ListBox1->row(i) : -1);
    pObszMysz->hide();
    Logika.PanelWidoczny = false;
    return wstawiono;
}

// The pressed button is disabled during the step, so if events are processed meanwhile, a second
// press of it has no effect.
void TOPlanyTras_DefTrasaMapa::zoom(QToolButton *przycisk, bool plus)
{
    przycisk->setEnabled(false);
    if (plus)
        Logika.SkalaPlus();
    else
        Logika.SkalaMinus();
    przycisk->setEnabled(true);
}

// The permission is asked again, as the logic's state may have changed since the press that armed
// the drag. exec() returns only when the drag has ended, so a drop on the list, with
// UpuscNaLiscie, is handled inside that call.
void TOPlanyTras_DefTrasaMapa::zacznijPrzeciaganie()
{
    if (!Logika.MoznaPrzeciagac())
        return;
    auto *dane = new QMimeData();
    // The id goes along as decimal text, 17 as "17", but the drop tests only the format: Upusc()
    // gets just the row, so the area comes from the logic's own state.
    dane->setData(kMimeObszaruPlanu, QByteArray::number(Logika.ObszarMyszId));
    // The drag object takes over the data and Qt deletes it after the drag, so nothing is freed
    // here.
    auto *drag = new QDrag(ImObszMysz);
    drag->setMimeData(dane);
    drag->setPixmap(ImObszMysz->pixmap());
    drag->exec(Qt::CopyAction);
}

// Serves two plain widgets without subclassing them: Im1 for drawing and mouse input, and the
// panel's handle for starting a drag.
bool TOPlanyTras_DefTrasaMapa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Im1) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(Im1);
            p.drawImage(0, 0, Logika.Obraz());
            // The event ends here, as the image is the widget's whole content.
            return true;
        }
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(event);
            Logika.MouseDown(m->button(), m->position().toPoint());
            Im1->update();
            // Mouse events are passed on after the logic has seen them, so Qt's normal handling
            // still follows.
            return false;
        }
        case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(event);
            const QPoint p = m->position().toPoint();
            lwsp->setText(Logika.TekstWspolrzednych(p));
            lwsp2->setText(Logika.TekstWspolrzednychDDMM(p));
            // No repaint is requested on a move; when the picture has to change, the logic asks
            // for it through odswiezPole.
            Logika.MouseMove(p);
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(event);
            Logika.MouseUp(m->button(), m->position().toPoint());
            Im1->update();
            return false;
        }
        default:
            break;
        }
    } else if (watched == ImObszMysz) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(event);
            // A press only arms the drag, and only with the left button and the logic's consent;
            // the drag starts once the pointer has moved far enough.
            m_przeciaganieUzbrojone = m->button() == Qt::LeftButton && Logika.MoznaPrzeciagac();
            m_startPrzeciagania = m->position().toPoint();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_przeciaganieUzbrojone) {
            auto *m = static_cast<QMouseEvent *>(event);
            // Horizontal and vertical distance are added up: with a limit of 10, going from (5, 5)
            // to (9, 11) gives 4 + 6 = 10 and starts the drag.
            if ((m->position().toPoint() - m_startPrzeciagania).manhattanLength()
                >= QApplication::startDragDistance()) {
                // Disarmed before the call, because the drag takes over the mouse and the release
                // that ends it may not arrive at the handle.
                m_przeciaganieUzbrojone = false;
                zacznijPrzeciaganie();
            }
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            m_przeciaganieUzbrojone = false;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
