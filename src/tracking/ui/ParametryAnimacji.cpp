/*
 * Edits the animation settings in Dane: the margins of the work area, the refresh period and the
 * frame colour. The controls write into Dane as they are used, and "OK" adds the location box and
 * saves the record. The margin arrows and the "Pokaż" button outline the work area on the screen
 * with a separate overlay window. A half-second timer, running only while the dialog is shown,
 * counts down and hides that outline. The screen size and the colour choice come from replaceable
 * functions.
 */
#include "tracking/ui/ParametryAnimacji.h"

#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "reporting/ui/output/OknoParKolorow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Points to the first dialog built, and is null before that and after its destruction.
TOParametryAnimacji *OParametryAnimacji = nullptr;

namespace {

QToolButton *strzalka(QWidget *rodzic, Qt::ArrowType kierunek)
{
    auto *b = new QToolButton(rodzic);
    b->setArrowType(kierunek);
    b->setFixedSize(20, 18);
    // Holding an arrow down does not repeat, so one click moves a margin by one step.
    b->setAutoRepeat(false);
    return b;
}

} // namespace

// A screen outline in a window of its own. It lets mouse input through to whatever lies beneath
// and takes no focus, so the dialog can be used while the outline is visible.
TRamkaObszaru::TRamkaObszaru()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool
                               | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("RamkaObszaru"));
    // Leaves the unpainted part of the window see-through; without it the overlay would cover the
    // screen.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

// The area is drawn in the widget's own coordinates, which match screen coordinates as long as
// ekran starts at (0, 0), as the dialog passes it. update() is needed for a changed area when the
// window is already visible with the same geometry.
void TRamkaObszaru::Pokaz(const QRect &obszar, const QRect &ekran)
{
    m_obszar = obszar;
    setGeometry(ekran);
    show();
    update();
}

void TRamkaObszaru::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // a light and a dark line together show on any map
    p.setPen(QPen(Qt::white, 5));
    p.drawRect(m_obszar);
    // The dark line is narrower and drawn second: of the five white pixels, one stays visible on
    // each side of its three. In the reverse order the white would hide it.
    p.setPen(QPen(QColor(128, 0, 128), 3));
    p.drawRect(m_obszar);
}

TOParametryAnimacji::TOParametryAnimacji(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OParametryAnimacji"));
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("PojazdyOpcje.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(s, "TytulOkna", "Parametry pracy animacji"));
    // The size of the primary screen, or a fixed 1920 by 1080 when there is none.
    RozmiarEkranu = [] {
        const QScreen *e = QGuiApplication::primaryScreen();
        return e ? e->geometry().size() : QSize(1920, 1080);
    };
    // An invalid colour means the dialog was cancelled and is passed on as nullopt.
    WybierzKolor = [this](velmo::TColor teraz) -> std::optional<velmo::TColor> {
        const QColor c = QColorDialog::getColor(velmo::toQColor(teraz), this);
        if (!c.isValid())
            return std::nullopt;
        return velmo::fromQColor(c);
    };

    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    // the work area and its four margins
    Label17 = new QLabel(PomoceVL::SlownikTekstLub(s, "lab1", "Wielkość obszaru roboczego:"), this);
    Label17->setObjectName(QStringLiteral("Label17"));
    lay->addWidget(Label17);
    auto *marginesy = new QGridLayout;
    marginesy->setHorizontalSpacing(6);
    marginesy->setVerticalSpacing(6);
    // Builds a pair of arrows for the margin numbered ktory: 0 left, 1 right, 2 top, 3 bottom. The
    // left or up arrow sends -1 and the right or down arrow +1. The helper captures by reference
    // because it runs only inside the constructor, while the click handlers outlive it and so copy
    // ktory.
    const auto para = [&](const char *nazwa, bool pozioma, int ktory) {
        auto *w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(nazwa));
        auto *l = pozioma ? static_cast<QBoxLayout *>(new QHBoxLayout(w)) : new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(1);
        QToolButton *a = strzalka(w, pozioma ? Qt::LeftArrow : Qt::UpArrow);
        QToolButton *b = strzalka(w, pozioma ? Qt::RightArrow : Qt::DownArrow);
        l->addWidget(a);
        l->addWidget(b);
        connect(a, &QToolButton::clicked, this, [this, ktory] { MarginesClick(ktory, -1); });
        connect(b, &QToolButton::clicked, this, [this, ktory] { MarginesClick(ktory, +1); });
        return w;
    };
    udMarG = para("udMarG", false, 2);
    udMarL = para("udMarL", true, 0);
    udMarP = para("udMarP", true, 1);
    udMarD = para("udMarD", false, 3);
    Label18 = new QLabel(PomoceVL::SlownikTekstLub(s, "lab2", "Wewnątrz jedynie mapa"), this);
    Label18->setObjectName(QStringLiteral("Label18"));
    Label18->setAlignment(Qt::AlignCenter);
    Label18->setFrameShape(QFrame::Box);
    Label18->setMinimumSize(200, 70);
    marginesy->addWidget(udMarG, 0, 1, Qt::AlignHCenter);
    marginesy->addWidget(udMarL, 1, 0, Qt::AlignVCenter);
    marginesy->addWidget(Label18, 1, 1);
    marginesy->addWidget(udMarP, 1, 2, Qt::AlignVCenter);
    marginesy->addWidget(udMarD, 2, 1, Qt::AlignHCenter);
    lay->addLayout(marginesy);
    Button3 = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "but1", "Pokaż"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    lay->addWidget(Button3, 0, Qt::AlignLeft);

    // the refresh period
    auto *okresy = new QVBoxLayout;
    okresy->setSpacing(2);
    // A button group is exclusive by default, so checking one period releases the previous one.
    auto *grupa = new QButtonGroup(this);
    const auto okres = [&](const char *nazwa, const char *klucz, const char *domyslny, int sek) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(PomoceVL::SlownikTekstLub(s, klucz, domyslny));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grupa->addButton(b);
        okresy->addWidget(b);
        // clicked comes from the user and not from setChecked, so marking a button in zaznaczOkres
        // leaves Dane.Okres as it was loaded.
        connect(b, &QToolButton::clicked, this, [this, sek] { OkresClick(sek); });
        return b;
    };
    sbO5 = okres("sbO5", "bo5", "Odświeżanie pozycji co 5 sek", 5);
    sbO10 = okres("sbO10", "bo10", "Odświeżanie pozycji co 10 sek", 10);
    sbO15 = okres("sbO15", "bo15", "Odświeżanie pozycji co 15 sek", 15);
    sbO30 = okres("sbO30", "bo30", "Odświeżanie pozycji co 30 sek", 30);
    lay->addLayout(okresy);

    // the frame colour
    Label19 = new QLabel(PomoceVL::SlownikTekstLub(s, "lab3", "Kolor ramki na mapie:"), this);
    Label19->setObjectName(QStringLiteral("Label19"));
    lay->addWidget(Label19);
    auto *kolor = new QHBoxLayout;
    ImKolor = new TKolorSwatch(this);
    ImKolor->setObjectName(QStringLiteral("ImKolor"));
    ImKolor->setFixedSize(40, 22);
    // Double clicks on the swatch are picked up in eventFilter.
    ImKolor->installEventFilter(this);
    kolor->addWidget(ImKolor);
    const auto pole = [&](const char *nazwa) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setFixedWidth(40);
        // Numbers up to 999 can be typed; KolorZPol brings those above 255 down to 255.
        e->setValidator(new QIntValidator(0, 999, e));
        connect(e, &QLineEdit::editingFinished, this, [this] { KolorZPol(); });
        kolor->addWidget(e);
        return e;
    };
    eR = pole("eR");
    eG = pole("eG");
    eB = pole("eB");
    sbColor = new QToolButton(this);
    sbColor->setObjectName(QStringLiteral("sbColor"));
    sbColor->setText(PomoceVL::SlownikTekstLub(s, "but2", "Wskaż kursorem"));
    sbColor->setCheckable(true);
    sbColor->setToolTip(QStringLiteral("Odczyt ekranu pod kursorem nie jest dostępny"));
    kolor->addWidget(sbColor);
    kolor->addStretch(1);
    lay->addLayout(kolor);
    Label20 = new QLabel(PomoceVL::SlownikTekstLub(s, "lab4", "Nie wciskaj przycisku myszy!"), this);
    Label21 = new QLabel(PomoceVL::SlownikTekstLub(s, "lab5", "Aby potwierdzić kolor wciśnij: SPACJĘ"), this);
    Label22 = new QLabel(PomoceVL::SlownikTekstLub(s, "lab6", "Aby anulowac wciśnij ESC"), this);
    for (QLabel *l : {Label20, Label21, Label22}) {
        l->hide();
        lay->addWidget(l);
    }
    Label20->setObjectName(QStringLiteral("Label20"));
    Label21->setObjectName(QStringLiteral("Label21"));
    Label22->setObjectName(QStringLiteral("Label22"));
    cbLokalizacja = new QCheckBox(PomoceVL::SlownikTekstLub(s, "cb1", "Dekodowac lokalizacje"), this);
    cbLokalizacja->setObjectName(QStringLiteral("cbLokalizacja"));
    // The box is hidden, but it still takes its state from Dane.Lokalizacja and gives it back on
    // "OK".
    cbLokalizacja->hide();
    lay->addWidget(cbLokalizacja);

    Button1 = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "but3", "OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "but4", "Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The countdown of the outline is given in these ticks. The timer is not restarted for a new
    // outline, so its first tick may come early: 2 ticks last between half a second and one
    // second, 6 ticks between two and a half and three seconds.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // creation: the record, the period button, the location box
    Dane.Wczytaj();
    // Works on the margins just loaded, so it has to follow Wczytaj(), as do the marking of the
    // period button and the location box.
    Dane.ObliczObszar(ekran());
    zaznaczOkres();
    cbLokalizacja->setChecked(Dane.Lokalizacja);
    Robocze::UstawGradientyFormy(this);
    if (!OParametryAnimacji)
        OParametryAnimacji = this;
}

TOParametryAnimacji::~TOParametryAnimacji()
{
    // The overlay was created without a parent, so Qt does not delete it with the dialog. Deleting
    // null is harmless if it was never shown.
    delete m_ramka;
    if (OParametryAnimacji == this)
        OParametryAnimacji = nullptr;
}

QSize TOParametryAnimacji::ekran() const
{
    // Calling an empty std::function would throw, so a cleared RozmiarEkranu gives the default
    // size instead.
    return RozmiarEkranu ? RozmiarEkranu() : QSize(1920, 1080);
}

void TOParametryAnimacji::zaznaczOkres()
{
    // Only marks the button chosen for the stored period; a result other than 30, 15 or 10 falls
    // to the 5-second one.
    switch (TParametryAnimacji::PrzyciskOkresu(Dane.Okres)) {
    case 30:
        sbO30->setChecked(true);
        break;
    case 15:
        sbO15->setChecked(true);
        break;
    case 10:
        sbO10->setChecked(true);
        break;
    default:
        sbO5->setChecked(true);
    }
}

// Shows Dane.KolorRamki in the swatch and the three fields. setText does not emit editingFinished,
// so this does not call KolorZPol back.
void TOParametryAnimacji::pokazKolor()
{
    ImKolor->setColour(Dane.KolorRamki);
    eR->setText(QString::number(velmo::kolorR(Dane.KolorRamki)));
    eG->setText(QString::number(velmo::kolorG(Dane.KolorRamki)));
    eB->setText(QString::number(velmo::kolorB(Dane.KolorRamki)));
}

void TOParametryAnimacji::FormShow()
{
    // The button for picking a colour off the screen can be used only where OdczytEkranuDostepny
    // is set.
    sbColor->setEnabled(OdczytEkranuDostepny);
    Timer1->start();
    pokazKolor();
}

void TOParametryAnimacji::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TOParametryAnimacji::hideEvent(QHideEvent *e)
{
    Timer1->stop();
    // The outline is a separate top-level window and would stay on the screen after the dialog has
    // gone. The count is cleared too, so the next showing starts with no countdown left over.
    if (m_ramka)
        m_ramka->hide();
    m_odliczanie = 0;
    QDialog::hideEvent(e);
}

bool TOParametryAnimacji::RamkaWidoczna() const
{
    return m_ramka && m_ramka->isVisible();
}

// Creates the overlay on first use and shows it for the given number of timer ticks.
void TOParametryAnimacji::pokazRamke(int tykniecia)
{
    if (!m_ramka)
        m_ramka = new TRamkaObszaru;
    const QSize e = ekran();
    // The left and top margins are offsets from the screen's origin, the right and bottom ones are
    // measured back from the far edges. On a screen 1920 wide, a MarginesP of 100 puts the right
    // corner at 1820.
    m_ramka->Pokaz(QRect(QPoint(Dane.MarginesL, Dane.MarginesG),
                         QPoint(e.width() - Dane.MarginesP, e.height() - Dane.MarginesD)),
                   QRect(QPoint(0, 0), e));
    // Replaces any count still running, so repeated clicks keep the outline visible.
    m_odliczanie = tykniecia;
}

// Hides the old outline, moves the margin and shows the new area for two ticks. The move comes
// before pokazRamke because that reads the margins from Dane.
void TOParametryAnimacji::MarginesClick(int ktory, int kierunek)
{
    if (m_ramka)
        m_ramka->hide();
    Dane.PrzesunMargines(ktory, kierunek, ekran());
    pokazRamke(2);
}

void TOParametryAnimacji::OkresClick(int sekundy)
{
    Dane.Okres = sekundy;
}

void TOParametryAnimacji::KolorZPol()
{
    // Turns a field into a channel value and writes the corrected number back: "300" becomes 255,
    // an empty field becomes 0.
    const auto kanal = [](QLineEdit *e) {
        bool ok = false;
        const int v = e->text().trimmed().toInt(&ok);
        const int w = ok ? std::clamp(v, 0, 255) : 0;
        e->setText(QString::number(w));
        return w;
    };
    // All three fields are read whichever one was finished, as the colour is stored as a whole.
    const int r = kanal(eR), g = kanal(eG), b = kanal(eB);
    Dane.KolorRamki = velmo::kolorRGB(r, g, b);
    ImKolor->setColour(Dane.KolorRamki);
}

void TOParametryAnimacji::ImKolorDblClick()
{
    if (!WybierzKolor)
        return;
    // The choice starts from the current colour; when cancelled, the colour and the fields stay as
    // they are.
    if (const std::optional<velmo::TColor> c = WybierzKolor(Dane.KolorRamki)) {
        Dane.KolorRamki = *c;
        pokazKolor();
    }
}

bool TOParametryAnimacji::eventFilter(QObject *o, QEvent *e)
{
    if (o == ImKolor && e->type() == QEvent::MouseButtonDblClick) {
        ImKolorDblClick();
        // Returning true ends the handling of the double click here; other events go on to the
        // base class.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TOParametryAnimacji::Button1Click()
{
    // The box has no handler of its own, so its state has to be copied before the record is saved.
    Dane.Lokalizacja = cbLokalizacja->isChecked();
    Dane.Zapisz();
    // Works the area out again from the edited margins and the current screen size before the
    // caller gets control back.
    Dane.ObliczObszar(ekran());
    accept();
}

void TOParametryAnimacji::Button3Click()
{
    if (m_ramka)
        m_ramka->hide();
    // Six ticks, longer than the two after a margin click, since here the user asked to see the
    // area.
    pokazRamke(6);
}

void TOParametryAnimacji::Timer1Timer()
{
    // Zero means that no countdown is running, and the tick does nothing.
    if (m_odliczanie <= 0)
        return;
    // Hides the outline on the tick that reaches zero: a count of 2 goes to 1 on the first tick
    // and to 0 on the second.
    if (--m_odliczanie == 0 && m_ramka)
        m_ramka->hide();
}
