/*
 * A dialog for drawing a field's outline and its cut-outs on a map. Buttons and mouse events
 * change Logika, which holds the shapes, the tools, the centre and the zoom. Rysuj copies centre
 * and zoom to Widok, which paints the map picture; nakladka then draws the shapes over that
 * picture into the image shown by the paint area. A change of view needs Rysuj, a change of shapes
 * or colours only nakladka. showEvent resets the state and starts the two timers, one for delayed
 * repaints and one for scrolling at the edges; done stops them.
 */
#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"

#include "agriculture/ui/Qarn_cxDM.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "core/RoboczeKomunikaty.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QCursor>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

using DL = TQarn_DefinicjaObszaruLogika;

// The paint area: the overlay image, or while panning the saved picture moved on black.
class TDefPolaMalowanie : public QWidget
{
public:
    explicit TDefPolaMalowanie(TOQarn_DefinicjaObszaruVuzIvivor *okno)
        : QWidget(okno), m_okno(okno)
    {
        setObjectName(QStringLiteral("PaintBox"));
        // Moves must arrive with no button down too, since an unfinished shape is redrawn as the
        // pointer moves between clicks.
        setMouseTracking(true);
        // Qt does not erase the background for an opaque widget, so paintEvent has to fill it
        // itself, even before the first map picture exists.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumSize(200, 200);
    }
    // How far the pointer is from where the pan began; eventFilter sets it on each move while
    // przesuwanie is on.
    QPoint przesuniecie;
    bool przesuwanie = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (przesuwanie) {
            p.fillRect(rect(), Qt::black);
            p.drawImage(przesuniecie, m_okno->Nakladka());
        } else if (!m_okno->Nakladka().isNull()) {
            p.drawImage(0, 0, m_okno->Nakladka());
        } else {
            p.fillRect(rect(), Qt::white);
        }
        if (m_okno->Logika.ZaznaczanieZoomu) {
            // XOR with white inverts the pixels below, so the dashed frame shows on light and dark
            // map alike.
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.setPen(QPen(Qt::white, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            // A drag up or to the left gives a rectangle of negative size; normalized swaps its
            // corners.
            p.drawRect(QRect(m_okno->Logika.Zaznaczenie1, m_okno->Logika.Zaznaczenie2).normalized());
        }
    }

private:
    TOQarn_DefinicjaObszaruVuzIvivor *m_okno;
};

// Makes a button of the window. With a glyph and no text it shows the icon alone, with both the
// text stands beside the icon, and without a glyph only the text is left. It takes no focus, so
// clicking it leaves the keyboard where it was.
QToolButton *defPolaPrzycisk(QWidget *rodzic, const char *nazwa, const QString &tekst, const QString &podpowiedz,
                             bool przelacznik, const char *glif = nullptr)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setCheckable(przelacznik);
    b->setFocusPolicy(Qt::NoFocus);
    if (glif) {
        b->setIcon(glifMapy(glif));
        b->setToolButtonStyle(tekst.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
    b->setMinimumHeight(26);
    return b;
}

void defPolaKolorPudelka(QLabel *l, QRgb argb)
{
    QPixmap px(34, 18);
    px.fill(Qt::white);
    QPainter p(&px);
    // a checker under the colour shows its opacity
    for (int x = 0; x < 34; x += 6)
        for (int y = 0; y < 18; y += 6)
            if (((x + y) / 6) % 2)
                p.fillRect(x, y, 6, 6, QColor(200, 200, 200));
    // The colour is blended by its alpha: at 255 it hides the checker, at 128 the checker shows
    // about half through, and at 0 only the checker is left.
    p.fillRect(px.rect(), QColor::fromRgba(argb));
    p.setPen(Qt::darkGray);
    p.drawRect(px.rect().adjusted(0, 0, -1, -1));
    // The painter must be finished before the pixmap is handed to the label, as a pixmap should
    // not be copied while it is being painted on.
    p.end();
    l->setPixmap(px);
}

} // namespace

// A replaceable hook, so that wybierzKolor can be answered without opening a dialog. A cancelled
// dialog returns an invalid colour, which becomes nullopt and means no change.
std::function<std::optional<QRgb>(QRgb, QWidget *)> TOQarn_DefinicjaObszaruVuzIvivor::WybierzKolor =
        [](QRgb kolor, QWidget *rodzic) -> std::optional<QRgb> {
    const QColor c = QColorDialog::getColor(QColor::fromRgba(kolor), rodzic, QString(),
                                            QColorDialog::ShowAlphaChannel);
    if (!c.isValid())
        return std::nullopt;
    return c.rgba();
};

// Prefers the folder set in Qarn_cxDM and falls back to the program's own. The result ends in a
// slash whether or not the base did, so callers can append names directly: /a and /a/ both give
// /a/raporty/DefinicjaObszaru/. With no base at all the path is relative.
QString TOQarn_DefinicjaObszaruVuzIvivor::FolderOkna()
{
    QString f = Qarn_cxDM::FolderProgramu.isEmpty() ? velmo::programFolder() : Qarn_cxDM::FolderProgramu;
    if (!f.isEmpty() && !f.endsWith(u'/'))
        f += u'/';
    return f + QStringLiteral("raporty/DefinicjaObszaru/");
}

// showEvent reads the colours from here and zapiszKolory writes them back, so both must go through
// this one path.
QString TOQarn_DefinicjaObszaruVuzIvivor::plikKolorow() const
{
    return FolderOkna() + QStringLiteral("cfg/Roln_DefObszaru_Kolory1");
}

// Builds the rows of widgets first, then gives Logika its links to the map, and connects the
// signals last, so setting up the widgets cannot start a repaint. The timers only get their
// intervals here; showEvent starts them.
TOQarn_DefinicjaObszaruVuzIvivor::TOQarn_DefinicjaObszaruVuzIvivor(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOQarn_DefinicjaObszaruVuzIvivor"));
    setWindowTitle(QStringLiteral("Rolnictwo - definicja obszaru"));
    setMinimumSize(540, 460);
    const QString cfg = FolderOkna() + QStringLiteral("cfg");
    // A failure is only reported; the window still opens.
    if (!QDir().mkpath(cfg))
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można utworzyć katalogu: ") + cfg, QString());

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(4);

    // The tool row has a panel of its own so that UstawOsadzony can hide it in one step. The
    // buttons are created as children of the dialog, and adding them to the panel's layout moves
    // them into the panel.
    m_panelRysowania = new QWidget(this);
    auto *gora = new QHBoxLayout(m_panelRysowania);
    gora->setContentsMargins(0, 0, 0, 0);
    gora->setSpacing(3);
    btnProstokat = defPolaPrzycisk(this, "btnProstokat", QStringLiteral("Prostokąt"),
                                   QStringLiteral("Twórz obszar prostokątny"), true, "prostokat");
    btnWielokat = defPolaPrzycisk(this, "btnWielokat", QStringLiteral("Wielokąt"),
                                  QStringLiteral("Twórz obszar wielokątny"), true, "wielokat");
    btnGumkaProstokat = defPolaPrzycisk(this, "btnGumkaProstokat", QStringLiteral("Wytnij prostokąt"),
                                        QStringLiteral("Wytnij obszar prostokątny"), true, "prostokat");
    btnGumkaWielokat = defPolaPrzycisk(this, "btnGumkaWielokat", QStringLiteral("Wytnij wielokąt"),
                                       QStringLiteral("Wytnij obszar wielokątny"), true, "wielokat");
    btnEdycja = defPolaPrzycisk(this, "btnEdycja", QStringLiteral("Edycja"), QStringLiteral("Tryb edycji - edytuj obszar"),
                                true);
    dxBB_ZakonczTwWielokata = new QPushButton(QStringLiteral("Zakończ obszar"), this);
    dxBB_ZakonczTwWielokata->setObjectName(QStringLiteral("dxBB_ZakonczTwWielokata"));
    dxBB_ZakonczTwWielokata->setToolTip(QStringLiteral("Zakończ tworzenie wielokątu"));
    dxBB_Cofnij = new QPushButton(QStringLiteral("Cofnij punkt"), this);
    dxBB_Cofnij->setObjectName(QStringLiteral("dxBB_Cofnij"));
    dxBB_Cofnij->setToolTip(QStringLiteral("Cofnij ostatni punkt"));
    btnSzukaj = new QPushButton(QStringLiteral("Szukaj adresu"), this);
    btnSzukaj->setObjectName(QStringLiteral("btnSzukaj"));
    btnVuzIvivor = defPolaPrzycisk(this, "btnVuzIvivor", QStringLiteral("VuzIvivor"), QStringLiteral("VuzIvivor"), true);
    btnGoogleSat = defPolaPrzycisk(this, "btnGoogleSat", QStringLiteral("Widok satelity"),
                                   QStringLiteral("Widok satelity"), true);
    for (QWidget *w : std::initializer_list<QWidget *>{btnProstokat, btnWielokat, btnGumkaProstokat, btnGumkaWielokat,
                                                        btnEdycja})
        gora->addWidget(w);
    gora->addSpacing(10);
    gora->addWidget(dxBB_ZakonczTwWielokata);
    gora->addWidget(dxBB_Cofnij);
    gora->addStretch(1);
    gora->addWidget(btnSzukaj);
    gora->addSpacing(10);
    gora->addWidget(btnVuzIvivor);
    gora->addWidget(btnGoogleSat);
    lay->addWidget(m_panelRysowania);

    auto *srodek = new QHBoxLayout();
    srodek->setSpacing(3);
    m_pole = new TDefPolaMalowanie(this);
    // The paint area handles no input itself; its mouse, wheel and resize events are dealt with in
    // eventFilter.
    m_pole->installEventFilter(this);
    srodek->addWidget(m_pole, 1);
    auto *kolumna = new QVBoxLayout();
    kolumna->setSpacing(3);
    btnZoomIn = defPolaPrzycisk(this, "btnZoomIn", QString(), QStringLiteral("Powiększ"), false, "plus");
    btnZoomOut = defPolaPrzycisk(this, "btnZoomOut", QString(), QStringLiteral("Pomniejsz"), false, "minus");
    btnZoomZaznacz = defPolaPrzycisk(this, "btnZoomZaznacz", QString(), QStringLiteral("Pokaż zaznaczenie"), true,
                                     "zaznaczenie");
    btnZoomFit = defPolaPrzycisk(this, "btnZoomFit", QString(), QStringLiteral("Autocentrowanie obszaru na mapie"),
                                 false, "calosc");
    ZoomSlider = new QSlider(Qt::Vertical, this);
    ZoomSlider->setObjectName(QStringLiteral("ZoomSlider"));
    // The new range may move the slider's value, which does no harm here because valueChanged is
    // not connected yet.
    ZoomSlider->setRange(DL::kMinZoom, DL::kMaxZoom);
    ZoomSlider->setPageStep(1);
    ZoomSlider->setTickPosition(QSlider::TicksLeft);
    ZoomSlider->setStyleSheet(QStringLiteral(
            "QSlider::handle:vertical { background: #87ceeb; border: 1px solid #5a7fa0; height: 10px; margin: 0 -4px; }"
            "QSlider::handle:vertical:hover { background: rgb(118,154,192); }"
            "QSlider::groove:vertical { background: #dde6ef; width: 6px; border: 1px solid #9ab; }"));
    kolumna->addWidget(btnZoomIn, 0, Qt::AlignHCenter);
    kolumna->addWidget(ZoomSlider, 1, Qt::AlignHCenter);
    ZoomSlider->installEventFilter(this);
    kolumna->addWidget(btnZoomOut, 0, Qt::AlignHCenter);
    kolumna->addSpacing(8);
    kolumna->addWidget(btnZoomZaznacz, 0, Qt::AlignHCenter);
    kolumna->addWidget(btnZoomFit, 0, Qt::AlignHCenter);
    srodek->addLayout(kolumna);
    lay->addLayout(srodek, 1);

    auto *dol = new QHBoxLayout();
    lblPowierzchnia = new QLabel(QStringLiteral("Powierzchnia: 0.00 ha"), this);
    lblPowierzchnia->setObjectName(QStringLiteral("lblPowierzchnia"));
    QFont f = lblPowierzchnia->font();
    f.setBold(true);
    lblPowierzchnia->setFont(f);
    lblPowierzchnia->setMinimumWidth(190);
    cbObszary = new QCheckBox(QStringLiteral("Wszystkie obszary"), this);
    cbObszary->setObjectName(QStringLiteral("cbObszary"));
    cbKolorWypelnienia = new QCheckBox(QStringLiteral("Wypełnienie"), this);
    cbKolorWypelnienia->setObjectName(QStringLiteral("cbKolorWypelnienia"));
    btnKolorZapelnienia = new QLabel(this);
    btnKolorZapelnienia->setObjectName(QStringLiteral("btnKolorZapelnienia"));
    btnKolorZapelnienia->setToolTip(QStringLiteral("Kolor wypełnienia (dwuklik)"));
    // A QLabel has no click signal, so its double click is caught in eventFilter.
    btnKolorZapelnienia->installEventFilter(this);
    cbKolorNeonu = new QCheckBox(QStringLiteral("Neon"), this);
    cbKolorNeonu->setObjectName(QStringLiteral("cbKolorNeonu"));
    btnKolorLinii = new QLabel(this);
    btnKolorLinii->setObjectName(QStringLiteral("btnKolorLinii"));
    btnKolorLinii->setToolTip(QStringLiteral("Kolor neonu (dwuklik)"));
    btnKolorLinii->installEventFilter(this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    for (QPushButton *b : {btnOK, btnAnuluj})
        b->setMinimumWidth(80);
    dol->addWidget(lblPowierzchnia);
    dol->addSpacing(12);
    dol->addWidget(cbObszary);
    dol->addSpacing(12);
    dol->addWidget(cbKolorWypelnienia);
    dol->addWidget(btnKolorZapelnienia);
    dol->addSpacing(8);
    dol->addWidget(cbKolorNeonu);
    dol->addWidget(btnKolorLinii);
    dol->addStretch(1);
    dol->addWidget(btnOK);
    dol->addWidget(btnAnuluj);
    lay->addLayout(dol);

    MenuRysowania = new QMenu(this);
    MenuRysowania->addAction(QStringLiteral("Wczytaj etap"))->setEnabled(false);
    MenuRysowania->addAction(QStringLiteral("Zapisz etap"))->setEnabled(false);
    // The menu repeats the two buttons of the tool row, for use without leaving the map.
    connect(MenuRysowania->addAction(QStringLiteral("Cofnij punkt")), &QAction::triggered, this, [this] {
        Logika.CofnijPunkt();
        Rysuj();
    });
    connect(MenuRysowania->addAction(QStringLiteral("Zakończ obszar")), &QAction::triggered, this, [this] {
        Logika.ZakonczWielokat();
        odswiezNarzedzia();
        Rysuj();
    });

    // Logika turns pixels into coordinates and back through these three functions. They ask for
    // the map at each call, so the answer follows the view last painted, and screen points have to
    // be rebuilt after each change of view.
    Logika.rzut.xNaDlugosc = [this](int x) { return Widok.Mapa().XNaDlugosc(x); };
    Logika.rzut.yNaSzerokosc = [this](int y) { return Widok.Mapa().YNaSzerokosc(y); };
    Logika.rzut.naPiksel = [this](double dl, double szer) { return Widok.Mapa().PunktNaPiksel(dl, szer); };
    Logika.zoomDoProstokata = [this](QPoint a, QPoint b) {
        double dl = Widok.SrodekDlug, szer = Widok.SrodekSzer;
        int krok = 0;
        Widok.Mapa().ZoomDoProstokata(a.x(), a.y(), b.x(), b.y(), dl, szer, krok);
        Widok.SrodekDlug = dl;
        Widok.SrodekSzer = szer;
        if (Widok.Zoom + krok < DL::kMaxZoom)
            Widok.Zoom += krok;
        btnZoomZaznacz->setChecked(false);
    };
    // Override cursors form a stack in Qt, so each call with true needs one with false, or the
    // wait cursor stays.
    Widok.klepsydra = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    Widok.CentrumStartowe(true);

    const auto narzedzie = [this](QToolButton *b, DL::Narzedzie n) {
        // clicked reports user clicks and not setChecked, so the refresh below can set the buttons
        // without running this again. When Logika refuses the tool the button is released, and
        // odswiezNarzedzia then brings the other buttons in line with the tools now on.
        connect(b, &QToolButton::clicked, this, [this, b, n](bool d) {
            if (!Logika.UstawNarzedzie(n, d))
                b->setChecked(false);
            odswiezNarzedzia();
            Rysuj();
        });
    };
    narzedzie(btnProstokat, DL::NarzProstokat);
    narzedzie(btnWielokat, DL::NarzWielokat);
    narzedzie(btnGumkaProstokat, DL::NarzGumkaProstokat);
    narzedzie(btnGumkaWielokat, DL::NarzGumkaWielokat);
    connect(btnEdycja, &QToolButton::clicked, this, [this](bool d) {
        if (!Logika.UstawEdycje(d))
            btnEdycja->setChecked(false);
        odswiezNarzedzia();
        Rysuj();
    });
    connect(dxBB_ZakonczTwWielokata, &QPushButton::clicked, this, [this] {
        Logika.ZakonczWielokat();
        odswiezNarzedzia();
        Rysuj();
    });
    connect(dxBB_Cofnij, &QPushButton::clicked, this, [this] {
        Logika.CofnijPunkt();
        Rysuj();
    });
    connect(btnZoomIn, &QToolButton::clicked, this, [this] {
        // Nothing is repainted when Logika refuses the step. After an accepted one, Rysuj also
        // moves the slider to the new zoom.
        if (Logika.ZoomPlus())
            Rysuj();
    });
    connect(btnZoomOut, &QToolButton::clicked, this, [this] {
        if (Logika.ZoomMinus())
            Rysuj();
    });
    // Reached when the slider changes by keyboard or other steps of its own; dragging goes through
    // PrzeciagnijSuwak, which blocks this signal.
    connect(ZoomSlider, &QSlider::valueChanged, this, [this](int v) {
        if (Logika.UstawZoom(v))
            Rysuj();
    });
    connect(btnZoomZaznacz, &QToolButton::clicked, this, [this](bool d) {
        // This only arms the mode and changes the cursor; the rectangle itself is dragged on the
        // map afterwards.
        Logika.ZoomZaznaczenie = d;
        odswiezNarzedzia();
    });
    connect(btnZoomFit, &QToolButton::clicked, this, [this] {
        const auto &o = Logika.Obrysy[0];
        // Fewer than three vertices enclose no area, so the view stays. Reading the first outline
        // relies on showEvent, which makes sure that there is one.
        if (o.size() < 3)
            return;
        velmo::MicroPoint mn = o.front(), mx = o.front();
        for (const auto &v : o) {
            mn.x = std::min(mn.x, v.x);
            mn.y = std::min(mn.y, v.y);
            mx.x = std::max(mx.x, v.x);
            mx.y = std::max(mx.y, v.y);
        }
        // The middle of the bounding box, turned from millionths of a degree into degrees: with x
        // from 21013000 to 21019000 the sum 42032000 over 2e6 gives 21.016. The zoom is left as it
        // is.
        Logika.SrodekDlug = (double(mn.x) + mx.x) / 2e6;
        Logika.SrodekSzer = (double(mn.y) + mx.y) / 2e6;
        Rysuj();
    });
    connect(btnSzukaj, &QPushButton::clicked, this, [this] {
        // The earlier result is dropped first, so a search that fails or is cancelled does not
        // keep it.
        Logika.Szukany.reset();
        double szer = 0, dl = 0;
        // A result of 0 with both coordinates still zero counts as nothing found, and the view
        // does not move.
        if (Widok.Mapa().SzukajAdresu(szer, dl) == 0 && (szer != 0 || dl != 0)) {
            // A view already at the closest zoom keeps it; any other goes to 13.
            if (Logika.Zoom != DL::kMaxZoom)
                Logika.Zoom = 13;
            Logika.SrodekSzer = szer;
            Logika.SrodekDlug = dl;
            Logika.Szukany = std::make_pair(szer, dl);
            Rysuj();
        }
    });
    connect(btnVuzIvivor, &QToolButton::clicked, this, [this] {
        // Clicking the button that is already down would release it; odswiezNarzedzia reads the
        // map type back and presses it again.
        Widok.UstawTypMapy(2);
        odswiezNarzedzia();
    });
    connect(btnGoogleSat, &QToolButton::clicked, this, [this] {
        Widok.UstawTypMapy(3);
        odswiezNarzedzia();
    });
    connect(cbObszary, &QCheckBox::clicked, this, [this](bool on) {
        // Widok paints the other fields into the map picture, so the overlay alone would not show
        // the change.
        Widok.WszystkieObszary = on;
        Rysuj();
    });
    connect(cbKolorWypelnienia, &QCheckBox::clicked, this, [this](bool on) {
        Logika.Kolory.UstawWypelnienie(on);
        zapiszKolory();
    });
    connect(cbKolorNeonu, &QCheckBox::clicked, this, [this](bool on) {
        Logika.Kolory.UstawNeon(on);
        zapiszKolory();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // showEvent sets Wynik to 0, so closing the window in any way but OK leaves it there.
        Wynik = 1;
        accept();
    });
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    Timer1.setInterval(500);
    TiScroll.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        // Repaints that can wait set a countdown in Widok, and Tick tells when one is due; the
        // timer asks twice a second.
        if (Widok.Tick())
            Rysuj();
    });
    connect(&TiScroll, &QTimer::timeout, this, [this] { krawedz(); });
    resize(1000, 700);
}

TOQarn_DefinicjaObszaruVuzIvivor::~TOQarn_DefinicjaObszaruVuzIvivor() = default;

// The groove's rectangle in the slider's own coordinates, asked from the style because the style
// sheet and the ticks shift it. The option is filled by hand, as QSlider's own way of filling it
// is protected; its values have to match the slider's.
QRect TOQarn_DefinicjaObszaruVuzIvivor::SkalaSuwaka() const
{
    QStyleOptionSlider opcje;
    opcje.initFrom(ZoomSlider);
    opcje.orientation = Qt::Vertical;
    opcje.minimum = ZoomSlider->minimum();
    opcje.maximum = ZoomSlider->maximum();
    opcje.sliderPosition = opcje.sliderValue = ZoomSlider->value();
    opcje.tickPosition = ZoomSlider->tickPosition();
    return ZoomSlider->style()->subControlRect(QStyle::CC_Slider, &opcje, QStyle::SC_SliderGroove, ZoomSlider);
}

// The handle's height under the current style, found as in SkalaSuwaka. It limits the handle's
// travel, which is the groove's height less this.
int TOQarn_DefinicjaObszaruVuzIvivor::WysokoscUchwytu() const
{
    QStyleOptionSlider opcje;
    opcje.initFrom(ZoomSlider);
    opcje.orientation = Qt::Vertical;
    opcje.minimum = ZoomSlider->minimum();
    opcje.maximum = ZoomSlider->maximum();
    opcje.sliderPosition = opcje.sliderValue = ZoomSlider->value();
    opcje.tickPosition = ZoomSlider->tickPosition();
    return ZoomSlider->style()->subControlRect(QStyle::CC_Slider, &opcje, QStyle::SC_SliderHandle, ZoomSlider).height();
}

// Where the handle's top belongs for the zoom in Logika. It is computed with the scale's formula
// and not read from the slider's value.
int TOQarn_DefinicjaObszaruVuzIvivor::GoraUchwytu() const
{
    const QRect skala = SkalaSuwaka();
    return skala.top() + DL::PozycjaSuwaka(Logika.Zoom, skala.height(), WysokoscUchwytu());
}

void TOQarn_DefinicjaObszaruVuzIvivor::PrzeciagnijSuwak(int y)
{
    const QRect skala = SkalaSuwaka();
    const int zakres = skala.height() - WysokoscUchwytu();
    // With no room to travel, krok would be zero or negative and the division below would have no
    // meaning.
    if (zakres <= 0)
        return;
    // The handle's top at the pointer, kept within the scale and snapped to its 19 steps.
    const double krok = zakres / 19.0;
    // For a groove of 200 and a handle of 10, zakres is 190 and krok 10. A pointer 47 below the
    // top is 4.7 steps, rounded to 5, so the offset is 50; above the groove it is 0 and below it
    // 190.
    const int przesuniecie =
            int(std::lround(std::lround(std::clamp(y - skala.top(), 0, zakres) / krok) * krok));
    if (Logika.UstawZoom(DL::ZoomZPrzesuniecia(przesuniecie, skala.height()))) {
        // Without the blocker setValue would emit valueChanged and send the same zoom through
        // Logika again.
        const QSignalBlocker b(ZoomSlider);
        ZoomSlider->setValue(Logika.Zoom);
        Rysuj();
    }
}

// Sets the view without painting it; the caller follows with Rysuj or shows the window. A zoom out
// of range is ignored and the old one stays, so a caller can move the centre alone by passing such
// a value.
void TOQarn_DefinicjaObszaruVuzIvivor::UstawSrodek(double szer, double dl, int zoom)
{
    Logika.SrodekSzer = szer;
    Logika.SrodekDlug = dl;
    if (zoom >= DL::kMinZoom && zoom <= DL::kMaxZoom)
        Logika.Zoom = zoom;
}

// Turns the dialog into a plain map for use inside another window, leaving the map, the zoom
// column and the switch for all fields. Call it before showing: Qt hides a visible widget when its
// flags change.
void TOQarn_DefinicjaObszaruVuzIvivor::UstawOsadzony()
{
    m_osadzony = true;
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Mapa"));
    m_panelRysowania->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{cbKolorWypelnienia, cbKolorNeonu, btnKolorZapelnienia,
                                                        btnKolorLinii, lblPowierzchnia, btnOK, btnAnuluj})
        w->hide();
}

void TOQarn_DefinicjaObszaruVuzIvivor::LMPokazNaMapie(double szer, double dl)
{
    Logika.SrodekSzer = szer;
    Logika.SrodekDlug = dl;
    Logika.Zoom = 2;
    // Signals are blocked so that the map is painted once, by the Rysuj below, and not also from
    // valueChanged.
    ZoomSlider->blockSignals(true);
    ZoomSlider->setValue(2);
    ZoomSlider->blockSignals(false);
    Rysuj();
}

// Starts each showing from a known state: no result, no tool pressed, edit mode off, colours read
// from disk. Outlines set beforehand are kept, but colours set in Logika.Kolory beforehand are
// replaced by the file's.
void TOQarn_DefinicjaObszaruVuzIvivor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Wynik = 0;
    Logika.Kolory.Wczytaj(plikKolorow(), FolderOkna() + QStringLiteral("log/"));
    Logika.Satelita = TWidokMapyRysunku::Satelita();
    for (bool &n : Logika.Narzedzia)
        n = false;
    Logika.Edycja = Logika.ZoomZaznaczenie = false;
    // At least one outline has to exist, even if empty, because the centring button reads the
    // first without checking.
    if (Logika.Obrysy.empty())
        Logika.Obrysy.emplace_back();
    // The first map picture is left to Timer1, so the window appears at once and stays white until
    // then.
    Widok.OdliczanieRysowania = 1;
    Timer1.start();
    TiScroll.start();
    odswiezNarzedzia();
    odswiezPowierzchnie();
}

// OK, Cancel and the window's close button all end here through QDialog, so the timers cannot go
// on repainting a closed window.
void TOQarn_DefinicjaObszaruVuzIvivor::done(int r)
{
    Logika.Zamknij();
    Timer1.stop();
    TiScroll.stop();
    QDialog::done(r);
}

// Copies the state of Logika to the buttons, slider, colour boxes and cursor, never the other way.
// Call it after anything that may change a tool, the mode, the zoom or the map type; Rysuj does so
// itself.
void TOQarn_DefinicjaObszaruVuzIvivor::odswiezNarzedzia()
{
    const bool rysowanie = Logika.NarzedzieRysowaniaWcisniete();
    // The blocker on the slider matters most: setValue would otherwise emit valueChanged and ask
    // for another repaint.
    const QSignalBlocker b1(btnProstokat), b2(btnWielokat), b3(btnGumkaProstokat), b4(btnGumkaWielokat),
            b5(btnEdycja), b6(ZoomSlider);
    btnProstokat->setChecked(Logika.Narzedzia[DL::NarzProstokat]);
    btnWielokat->setChecked(Logika.Narzedzia[DL::NarzWielokat]);
    btnGumkaProstokat->setChecked(Logika.Narzedzia[DL::NarzGumkaProstokat]);
    btnGumkaWielokat->setChecked(Logika.Narzedzia[DL::NarzGumkaWielokat]);
    btnGumkaProstokat->setEnabled(Logika.MoznaWycinac() && !Logika.Edycja);
    btnGumkaWielokat->setEnabled(Logika.MoznaWycinac() && !Logika.Edycja);
    btnEdycja->setChecked(Logika.Edycja);
    // The button stays enabled while edit mode is on, whatever MoznaEdytowac says, or the mode
    // could not be left with it.
    btnEdycja->setEnabled(Logika.Edycja || Logika.MoznaEdytowac());
    for (QToolButton *b : {btnProstokat, btnWielokat})
        b->setEnabled(!Logika.Edycja);
    btnZoomZaznacz->setChecked(Logika.ZoomZaznaczenie);
    ZoomSlider->setValue(Logika.Zoom);
    const int typ = TWidokMapyRysunku::TypMapy();
    // Any type but 3 counts as the first map. The satellite button needs the type and Satelita
    // both, so neither button may be down.
    btnVuzIvivor->setChecked(typ != 3);
    btnGoogleSat->setChecked(typ == 3 && TWidokMapyRysunku::Satelita());
    {
        const QSignalBlocker c1(cbKolorWypelnienia), c2(cbKolorNeonu);
        cbKolorWypelnienia->setChecked(Logika.Kolory.WypelnienieWl);
        cbKolorNeonu->setChecked(Logika.Kolory.NeonWl);
    }
    defPolaKolorPudelka(btnKolorZapelnienia, Logika.Kolory.Wypelnienie);
    defPolaKolorPudelka(btnKolorLinii, Logika.Kolory.Neon);
    // A cross shows that a press will draw or mark a rectangle, an open hand that the map can be
    // dragged.
    m_pole->setCursor(rysowanie || Logika.ZoomZaznaczenie ? Qt::CrossCursor : Qt::OpenHandCursor);
}

void TOQarn_DefinicjaObszaruVuzIvivor::odswiezPowierzchnie()
{
    lblPowierzchnia->setText(Logika.TekstPowierzchni());
}

void TOQarn_DefinicjaObszaruVuzIvivor::zapiszKolory()
{
    // Saved at each change, not on OK, so a colour stays changed even if the window is cancelled.
    // The map picture does not depend on these colours, so only the overlay is redrawn.
    Logika.Kolory.Zapisz(plikKolorow(), FolderOkna() + QStringLiteral("log/"));
    odswiezNarzedzia();
    nakladka();
}

void TOQarn_DefinicjaObszaruVuzIvivor::wybierzKolor(bool neon)
{
    // A reference into Logika.Kolory, so the assignment below changes the colour in place. After a
    // cancel, or with no hook set, nothing is changed or saved.
    QRgb &k = neon ? Logika.Kolory.Neon : Logika.Kolory.Wypelnienie;
    const std::optional<QRgb> wybrany = WybierzKolor ? WybierzKolor(k, this) : std::nullopt;
    if (!wybrany)
        return;
    k = *wybrany;
    zapiszKolory();
}

// Paints the map for the centre and zoom in Logika, then the shapes over it. A call made while
// another is running is dropped, not queued.
void TOQarn_DefinicjaObszaruVuzIvivor::Rysuj()
{
    if (m_rysowanie)
        return;
    m_rysowanie = true;
    // Logika's view always overwrites Widok's here, so code that moves Widok has to copy the
    // result back to Logika before calling this.
    Widok.SrodekSzer = Logika.SrodekSzer;
    Widok.SrodekDlug = Logika.SrodekDlug;
    Widok.Zoom = Logika.Zoom;
    const bool ok = Widok.Rysuj(m_pole->size());
    // Counts attempts, including those where Widok.Rysuj returns false.
    ++LiczbaRysowan;
    if (ok) {
        Logika.Satelita = TWidokMapyRysunku::Satelita();
        // Screen points are rebuilt only after Widok has painted, because their pixels depend on
        // the view it has just set. If painting failed, the last overlay stays on screen.
        Logika.OdbudujEkran();
        nakladka();
    } else {
        m_pole->update();
    }
    odswiezPowierzchnie();
    odswiezNarzedzia();
    m_rysowanie = false;
}

// Redraws the shapes on the map picture already at hand, which makes it cheap enough for each
// mouse move. The result goes to a separate image, so the map picture can serve again. Before the
// first map picture there is nothing to draw on.
void TOQarn_DefinicjaObszaruVuzIvivor::nakladka()
{
    if (Widok.Obraz.isNull())
        return;
    Logika.OdbudujEkran();
    Logika.Rysuj(m_nakladka, Widok.Obraz);
    m_pole->update();
}

// Scrolls the map while a shape is being drawn and the pointer rests near an edge. A resting
// pointer sends no events, so TiScroll calls this and the position is read from QCursor; a pointer
// outside the paint area does not scroll.
void TOQarn_DefinicjaObszaruVuzIvivor::krawedz()
{
    if (!Logika.Rysowanie || !m_pole->isVisible())
        return;
    const QPoint m = m_pole->mapFromGlobal(QCursor::pos());
    const QRect r = m_pole->rect();
    if (!r.contains(m))
        return;
    // In an area 800 wide the inner part runs from 20 to 779, so a pointer at x 12 gives dx 10:
    // the map moves 10 pixels right and uncovers what lies to the left. In a corner both axes
    // move.
    const QRect wewnatrz = r.adjusted(20, 20, -20, -20);
    int dx = 0, dy = 0;
    if (m.x() <= wewnatrz.left())
        dx = 10;
    else if (m.x() >= wewnatrz.right())
        dx = -10;
    if (m.y() <= wewnatrz.top())
        dy = 10;
    else if (m.y() >= wewnatrz.bottom())
        dy = -10;
    if (dx == 0 && dy == 0)
        return;
    Widok.Przesun(QPoint(0, 0), QPoint(dx, dy));
    // Rysuj copies the centre from Logika to Widok, so without these two lines the shift would be
    // undone at once.
    Logika.SrodekSzer = Widok.SrodekSzer;
    Logika.SrodekDlug = Widok.SrodekDlug;
    Rysuj();
}

// Takes the input of the paint area, the slider and the two colour boxes. Returning true ends the
// event here; whatever is passed to QDialog still reaches the widget.
bool TOQarn_DefinicjaObszaruVuzIvivor::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == btnKolorZapelnienia || watched == btnKolorLinii) && event->type() == QEvent::MouseButtonDblClick) {
        wybierzKolor(watched == btnKolorLinii);
        return true;
    }
    if (watched == ZoomSlider) {
        // Dragging with the left button goes through the scale's own formula, not the slider's
        // page steps.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
            auto *e = static_cast<QMouseEvent *>(event);
            // Moves without the left button, and presses of other buttons, keep the slider's
            // normal behaviour.
            if (!(e->buttons() & Qt::LeftButton))
                return QDialog::eventFilter(watched, event);
            PrzeciagnijSuwak(e->position().toPoint().y());
            return true;
        }
        // The slider never saw the press, so it must not get the release either.
        if (event->type() == QEvent::MouseButtonRelease)
            return true;
        return QDialog::eventFilter(watched, event);
    }
    if (watched != m_pole)
        return QDialog::eventFilter(watched, event);
    // The cast holds because the constructor makes m_pole as this type.
    auto *pole = static_cast<TDefPolaMalowanie *>(m_pole);
    switch (event->type()) {
    case QEvent::Resize:
        // Each resize sets the countdown anew, so the map is repainted by Timer1 and not at each
        // step of dragging the window's border.
        if (isVisible())
            Widok.OdliczanieRysowania = 2;
        break;
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::RightButton) {
            if (Logika.NarzedzieRysowaniaWcisniete())
                MenuRysowania->popup(m_pole->mapToGlobal(p));
            return true;
        }
        if (e->button() != Qt::LeftButton)
            return true;
        // Logika decides what the press means, so whether a pan has begun can be read only after
        // this call.
        Logika.MouseDown(p.x(), p.y());
        if (Logika.Przesuwanie) {
            pole->przesuwanie = true;
            // Cleared, or the picture would first jump by the offset of the previous pan.
            pole->przesuniecie = {};
        }
        odswiezNarzedzia();
        odswiezPowierzchnie();
        nakladka();
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        const QPoint p = e->position().toPoint();
        const bool lewy = e->buttons() & Qt::LeftButton;
        const bool zmiana = Logika.MouseMove(p.x(), p.y(), lewy);
        // A pan only shifts the saved picture, and a zoom rectangle is drawn by paintEvent over
        // it, so both need just an update. An unfinished shape follows the pointer, so its overlay
        // is redrawn on each move even if no vertex changed.
        if (Logika.Przesuwanie && lewy) {
            pole->przesuniecie = p - Logika.PoczatekPrzesuwania;
            m_pole->update();
        } else if (zmiana || Logika.Rysowanie) {
            nakladka();
            if (zmiana)
                odswiezPowierzchnie();
        } else if (Logika.ZaznaczanieZoomu) {
            m_pole->update();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            return true;
        const QPoint p = e->position().toPoint();
        // Both flags are read before MouseUp, which ends the action and may clear them.
        const bool panowanie = Logika.Przesuwanie;
        const bool zoom = Logika.ZaznaczanieZoomu;
        const bool rysuj = Logika.MouseUp(p.x(), p.y());
        pole->przesuwanie = false;
        odswiezNarzedzia();
        odswiezPowierzchnie();
        // After a pan or a zoom rectangle the view differs, so the map itself is painted again;
        // drawing changes only the overlay.
        if (panowanie || zoom)
            Rysuj();
        else if (rysuj)
            nakladka();
        return true;
    }
    case QEvent::Wheel: {
        // The rectangle's corners are pixels of the current view, so the zoom must not change
        // under it.
        if (Logika.ZaznaczanieZoomu)
            return true;
        const auto *e = static_cast<QWheelEvent *>(event);
        // Only the sign of the turn counts: 120 and 240 each call ZoomPlus once.
        if ((e->angleDelta().y() > 0 ? Logika.ZoomPlus() : Logika.ZoomMinus()))
            Rysuj();
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
