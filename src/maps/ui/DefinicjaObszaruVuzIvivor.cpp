/*
 * A modal dialog for choosing an area on a map, as a rectangle or a polygon, also used to preview
 * a stored area. The window builds the controls, paints and passes on input, while Logika holds
 * the state and decides what happens. Events of the map field Im1 arrive through eventFilter() and
 * go to Logika, which acts on the window through the routines installed in Logika.okno. The shape
 * and preview mode are set before the dialog is shown; showEvent() starts the work and done() ends
 * it.
 */
#include "maps/ui/DefinicjaObszaruVuzIvivor.h"

#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "core/PomoceVL.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Without a focus policy of its own, the button leaves the keyboard focus where it was when
// clicked.
QToolButton *przycisk(QWidget *rodzic, const char *nazwa, const QString &podpowiedz, bool przelacznik)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setToolTip(podpowiedz);
    b->setFixedSize(26, 26);
    b->setIconSize(QSize(16, 16));
    b->setCheckable(przelacznik);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TODefinicjaObszaruVuzIvivor::TODefinicjaObszaruVuzIvivor(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TODefinicjaObszaruVuzIvivor"));
    // The dictionary serves the title here and the two button captions near the end, and is
    // released after the last of them.
    PomoceVL::Slownik teksty;
    PomoceVL::SlownikUtworz(teksty);
    PomoceVL::SlownikWczytaj(teksty, QStringLiteral("EdycjaObszarowMC.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(teksty, "TytulOkna", "Ustalanie obszaru na mapie"));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 6);
    Im1 = new QWidget(this);
    Im1->setObjectName(QStringLiteral("Im1"));
    // Makes move events arrive with no button pressed, so Logika can follow the pointer between
    // clicks.
    Im1->setMouseTracking(true);
    // Qt does not erase the field before painting, so malujPole() has to cover it itself.
    Im1->setAttribute(Qt::WA_OpaquePaintEvent);
    Im1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Im1->installEventFilter(this);
    lay->addWidget(Im1, 1);

    auto *narzedzia = new QHBoxLayout();
    SpeedButton2 = przycisk(this, "SpeedButton2", QStringLiteral("Pomniejsz"), false);
    SpeedButton2->setIcon(glifMapy("minus"));
    SpeedButton3 = przycisk(this, "SpeedButton3", QStringLiteral("Powiększ"), false);
    SpeedButton3->setIcon(glifMapy("plus"));
    SBSel = przycisk(this, "SBSel", QStringLiteral("Pokaż zaznaczenie"), true);
    SBSel->setIcon(glifMapy("zaznaczenie"));
    sbZaz = przycisk(this, "sbZaz", QStringLiteral("Twórz obszar prostokątny"), true);
    sbZaz->setIcon(glifMapy("prostokat"));
    sbZazWK = przycisk(this, "sbZazWK", QStringLiteral("Twórz obszar wielokąt"), true);
    sbZazWK->setIcon(glifMapy("wielokat"));
    sbMC = przycisk(this, "sbMC", QStringLiteral("VuzIvivor"), true);
    sbMC->setText(QStringLiteral("V"));
    sbGG = przycisk(this, "sbGG", QStringLiteral("Mapy Google"), true);
    sbGG->setText(QStringLiteral("M"));
    sbGS = przycisk(this, "sbGS", QStringLiteral("Widok satelity"), true);
    sbGS->setText(QStringLiteral("S"));
    bSzukaj = new QPushButton(QStringLiteral("Szukaj adresu"), this);
    bSzukaj->setObjectName(QStringLiteral("bSzukaj"));
    for (QToolButton *b : {SpeedButton2, SpeedButton3, SBSel, sbZaz, sbZazWK})
        narzedzia->addWidget(b);
    narzedzia->addSpacing(16);
    for (QToolButton *b : {sbMC, sbGG, sbGS})
        narzedzia->addWidget(b);
    narzedzia->addSpacing(8);
    narzedzia->addWidget(bSzukaj);
    narzedzia->addSpacing(16);

    auto *grupa = new QGroupBox(QStringLiteral("Wyświetlaj obszary: "), this);
    auto *gl = new QHBoxLayout(grupa);
    gl->setContentsMargins(6, 2, 6, 2);
    cbObszaryS = new QCheckBox(QStringLiteral("Stałe"), grupa);
    cbObszaryS->setObjectName(QStringLiteral("cbObszaryS"));
    cbObszary = new QCheckBox(QStringLiteral("Obszary"), grupa);
    cbObszary->setObjectName(QStringLiteral("cbObszary"));
    cbStrefy = new QCheckBox(QStringLiteral("Strefy"), grupa);
    cbStrefy->setObjectName(QStringLiteral("cbStrefy"));
    // Zones can be switched while areas are shown; the handler of cbObszary enables and disables
    // this box.
    cbStrefy->setEnabled(false);
    Button5 = new QPushButton(QStringLiteral("Klasy obszarów"), grupa);
    Button5->setObjectName(QStringLiteral("Button5"));
    for (QWidget *w : std::initializer_list<QWidget *>{cbObszaryS, cbObszary, cbStrefy, Button5})
        gl->addWidget(w);
    narzedzia->addWidget(grupa);
    narzedzia->addStretch(1);
    lay->addLayout(narzedzia);

    auto *dol = new QHBoxLayout();
    Button3 = new QPushButton(PomoceVL::SlownikTekstLub(teksty, "but1", "OK"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setDefault(true);
    Button2 = new QPushButton(PomoceVL::SlownikTekstLub(teksty, "but2", "Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button3, Button2})
        b->setMinimumWidth(80);
    dol->addStretch(1);
    dol->addWidget(Button3);
    dol->addSpacing(10);
    dol->addWidget(Button2);
    dol->addStretch(1);
    lay->addLayout(dol);
    PomoceVL::SlownikZwolnij(teksty);

    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("Zakończ tworzenie wielokątu")), &QAction::triggered,
            this, [this] { Logika.ZakonczWielokat(); });
    connect(PopupMenu1->addAction(QStringLiteral("Cofnij poprzedni wierzchołek")), &QAction::triggered,
            this, [this] { Logika.CofnijWierzcholek(); });
    connect(PopupMenu1->addAction(QStringLiteral("Zapamiętaj etap tworzenia")), &QAction::triggered,
            this, [this] { Logika.ZapamietajEtap(); });
    connect(PopupMenu1->addAction(QStringLiteral("Przywróc etap tworzenia")), &QAction::triggered,
            this, [this] { Logika.PrzywrocEtap(); });

    // These give Logika its access to the window, so they are installed before Utworz() and the
    // other calls. The menu position comes in Im1 coordinates and is mapped to the screen here.
    Logika.okno.rozmiarPola = [this] { return Im1->size(); };
    Logika.okno.odswiezPole = [this] { Im1->update(); };
    Logika.okno.odswiezPrzyciski = [this] { odswiezPrzyciski(); };
    Logika.okno.pokazMenu = [this](QPoint p) { PopupMenu1->popup(Im1->mapToGlobal(p)); };
    // Qt stacks override cursors, so each call with true needs its own call with false.
    Logika.okno.klepsydra = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    Logika.Utworz();

    // The button is disabled while the scale changes, so it takes no second click during the step.
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        SpeedButton2->setEnabled(false);
        Logika.SkalaMinus();
        SpeedButton2->setEnabled(true);
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        SpeedButton3->setEnabled(false);
        Logika.SkalaPlus();
        SpeedButton3->setEnabled(true);
    });
    // These use clicked, which setChecked() does not emit. odswiezPrzyciski() can therefore set
    // the buttons from Logika's state without calling Logika back.
    connect(SBSel, &QToolButton::clicked, this, [this](bool d) { Logika.UstawZaznaczenie(d); });
    connect(sbZaz, &QToolButton::clicked, this, [this](bool d) { Logika.UstawNarzedzieProstokata(d); });
    connect(sbZazWK, &QToolButton::clicked, this, [this](bool d) { Logika.UstawNarzedzieWielokata(d); });
    // A click toggles the button by itself, so pressing the source already in use would leave it
    // unchecked. The refresh afterwards sets all three from the stored options. The source numbers
    // are the ones odswiezPrzyciski() compares with.
    const auto zrodlo = [this](QToolButton *b, int z, int sat) {
        connect(b, &QToolButton::clicked, this, [this, z, sat] {
            Logika.ZrodloMapy(z, sat);
            odswiezPrzyciski();
        });
    };
    zrodlo(sbMC, 2, 0);
    zrodlo(sbGG, 3, 0);
    zrodlo(sbGS, 3, 1);
    connect(bSzukaj, &QPushButton::clicked, this, [this] { Logika.SzukajAdresu(); });
    connect(cbObszary, &QCheckBox::clicked, this, [this](bool on) {
        cbStrefy->setEnabled(on);
        Logika.PokazObszary = on;
        Logika.ZmianaObszarow();
    });
    connect(cbObszaryS, &QCheckBox::clicked, this, [this](bool on) {
        Logika.PokazStale = on;
        Logika.ZmianaObszarow();
    });
    connect(cbStrefy, &QCheckBox::clicked, this, [this](bool on) { Logika.ZmianaStrefy(on); });
    connect(Button5, &QPushButton::clicked, this, [this] { Logika.KlasyObszarow(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // The timers are only set up here; they run from showEvent() to done().
    Timer1.setInterval(500);
    TiScroll.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, [this] { Logika.Tick(); });
    // Polls the cursor instead of waiting for move events, so a resting pointer counts too. The
    // point can lie outside Im1 and have negative coordinates.
    connect(&TiScroll, &QTimer::timeout, this,
            [this] { Logika.TickPrzewijania(Im1->mapFromGlobal(QCursor::pos())); });

    resize(900, 640);
    const QScreen *ekran = QGuiApplication::primaryScreen();
    if (ekran) {
        if (const std::optional<QSize> r = Logika.WczytajRozmiar(ekran->availableGeometry().size()))
            resize(*r);
        // Centres the final size, so it must follow both resizes. With 1920 by 1040 available and
        // a window of 900 by 640, the offsets are 510 and 200.
        const QRect g = ekran->availableGeometry();
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
}

TODefinicjaObszaruVuzIvivor::~TODefinicjaObszaruVuzIvivor() = default;

// Has to be called before the dialog is shown, because showEvent() reads Podglad to disable the
// drawing tools.
void TODefinicjaObszaruVuzIvivor::UstawPodglad(const QString &podpis)
{
    Logika.Podglad = true;
    setWindowTitle(podpis);
}

void TODefinicjaObszaruVuzIvivor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events also come when a minimised window is restored. The flag is cleared here and set
    // again in done(), so the start-up runs once for each opening.
    if (!m_zamkniete)
        return;
    m_zamkniete = false;
    Logika.Pokaz();
    sbZaz->setEnabled(!Logika.Podglad);
    sbZazWK->setEnabled(!Logika.Podglad);
    odswiezPrzyciski();
    Timer1.start();
    TiScroll.start();
}

void TODefinicjaObszaruVuzIvivor::done(int r)
{
    // Accept and reject both end here. The flag keeps a repeated call from changing Zatwierdzono
    // or storing the size again.
    if (!m_zamkniete) {
        m_zamkniete = true;
        Logika.Zatwierdzono = r == QDialog::Accepted;
        Logika.ZapiszRozmiar(size());
        Timer1.stop();
        TiScroll.stop();
    }
    QDialog::done(r);
}

void TODefinicjaObszaruVuzIvivor::odswiezPrzyciski()
{
    SBSel->setChecked(Logika.Zaznaczenie);
    sbZaz->setChecked(Logika.NarzedzieProstokata);
    sbZazWK->setChecked(Logika.NarzedzieWielokata);
    // Without the main object the mode is 0 and none of the three source buttons is checked. In
    // mode 3 the satellite option decides between sbGG and sbGS.
    const int tryb = oglowny ? oglowny->OpcjeZaaw.TrybMapyWektorowej() : 0;
    const bool sat = oglowny && oglowny->OpcjeZaaw.MGSat() != 0;
    sbMC->setChecked(tryb == 2);
    sbGG->setChecked(tryb == 3 && !sat);
    sbGS->setChecked(tryb == 3 && sat);
    Im1->setCursor(Logika.NarzedzieProstokata || Logika.NarzedzieWielokata ? Qt::CrossCursor
                                                                          : Qt::OpenHandCursor);
}

void TODefinicjaObszaruVuzIvivor::malujPole()
{
    QPainter p(Im1);
    // During a drag the picture is drawn shifted, which bares strips at the edges; the white fill
    // covers them.
    if (Logika.Przesuwanie) {
        p.fillRect(Im1->rect(), Qt::white);
        p.drawImage(Logika.Przesuniecie(), Logika.ObrazEkranu);
    } else if (!Logika.ObrazMapy.isNull()) {
        p.drawImage(QPoint(0, 0), Logika.ObrazMapy);
    } else {
        p.fillRect(Im1->rect(), Qt::white);
    }
    const TDefinicjaObszaruLogika::TGumki g = Logika.Gumki();
    p.setBrush(Qt::NoBrush);
    if (!g.zaznaczenie.isNull()) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(g.zaznaczenie);
    }
    if (!g.prostokat.isNull()) {
        p.setPen(QPen(Qt::blue, 1));
        p.drawRect(g.prostokat);
    }
    // A line needs two points. It is left out while the map is dragged, as are the vertices below.
    if (g.lamana.size() >= 2 && !Logika.Przesuwanie) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 200), 2));
        p.drawPolyline(g.lamana.data(), int(g.lamana.size()));
        if (g.zamknieta)
            p.drawLine(g.lamana.back(), g.lamana.front());
    }
    // Drawn after the line so that the white squares lie on top of it. A vertex at (10, 10) gets a
    // 5 by 5 rectangle starting at (8, 8). A first, single vertex is marked too.
    if (!g.lamana.empty() && !Logika.Przesuwanie) {
        p.setPen(QPen(QColor(0, 0, 200), 1));
        p.setBrush(Qt::white);
        for (const QPoint &v : g.lamana)
            p.drawRect(QRect(v - QPoint(2, 2), QSize(5, 5)));
        // The dashed line runs from the last vertex to the point where the next one would go.
        if (g.gumka) {
            p.setPen(QPen(QColor(0, 0, 200), 1, Qt::DashLine));
            p.drawLine(g.lamana.back(), *g.gumka);
        }
    }
}

bool TODefinicjaObszaruVuzIvivor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Im1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    // Returning true keeps Im1's own paint handler from running. A QPainter may be opened on Im1
    // here because the filter is called within its paint event.
    case QEvent::Paint:
        malujPole();
        return true;
    // Passed on after Logika is told, unlike the mouse events, which end here.
    case QEvent::Resize:
        Logika.ZmianaRozmiaru();
        break;
    case QEvent::MouseButtonPress: {
        const auto *m = static_cast<QMouseEvent *>(event);
        Logika.MouseDown(m->button(), m->position().toPoint().x(), m->position().toPoint().y());
        return true;
    }
    case QEvent::MouseMove: {
        const auto *m = static_cast<QMouseEvent *>(event);
        Logika.MouseMove(m->position().toPoint().x(), m->position().toPoint().y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *m = static_cast<QMouseEvent *>(event);
        Logika.MouseUp(m->button(), m->position().toPoint().x(), m->position().toPoint().y());
        // The release may have changed the state of a tool, so the buttons and the cursor are set
        // again.
        odswiezPrzyciski();
        return true;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void UstawKsztalt(TODefinicjaObszaruVuzIvivor &okno, const std::vector<velmo::MicroPoint> &wierzcholki,
                  double x1, double y1, double x2, double y2)
{
    TDefinicjaObszaruLogika &l = okno.Logika;
    // Cleared first, so a rectangle from an earlier call does not stay beside a polygon.
    l.JestProstokat = false;
    // A polygon takes precedence over the rectangle. A longitude of 0 stands for no rectangle;
    // with neither shape the centre is left as it was.
    if (!wierzcholki.empty()) {
        l.UstawWielokat(wierzcholki);
        const velmo::GeoPoint s = Robocze::PunktZMikrostopni(Robocze::SrodekWielokata(wierzcholki));
        l.UstawSrodek(s.lat, s.lon);
    } else if (x1 != 0 && x2 != 0) {
        // x is the longitude and y the latitude. Corners at latitudes 50 and 52 and longitudes 19
        // and 21 put the centre at 51, 20.
        l.Szer1 = y1;
        l.Dlug1 = x1;
        l.Szer2 = y2;
        l.Dlug2 = x2;
        l.JestProstokat = true;
        l.UstawSrodek((y1 + y2) / 2, (x1 + x2) / 2);
    }
}

void PodgladObszaru(QWidget *rodzic, std::int32_t id, bool adresy)
{
    // a layer of its own, prepared from the shared table for this one area
    TOObsl_Obszary warstwa;
    // Set before the load, so that the layer is limited to this area when it is read.
    warstwa.TylkoObszar = id;
    warstwa.WczytajObszary(false);
    TRekObszar r;
    warstwa.KopiaObszaru(id, r);
    // An Id still 0 after the copy means the area was not found, and nothing is shown.
    if (r.Id == 0)
        return;
    // An area without addresses goes on to the map preview even when adresy is true.
    if (adresy && !r.Adresy.empty()) {
        QStringList linie;
        for (const TRekFiltrAdresu &a : r.Adresy)
            linie << QStringList{a.Kraj, a.Wojewodztwo, a.Powiat, a.Miasto, a.Ulica}.join(u' ');
        velmo::ui().showMessage(linie.join(u'\n'), QStringLiteral("Obszar adresowy"));
        return;
    }
    TODefinicjaObszaruVuzIvivor okno(rodzic);
    // The shape and the preview mode must be in place before exec(), which shows the window. Its
    // result is not used, since a preview changes nothing here.
    UstawKsztalt(okno, r.Wielokat, r.X1, r.Y1, r.X2, r.Y2);
    okno.UstawPodglad(QString(QStringLiteral("Podgląd obszaru: ") + r.Nazwa).left(57));
    okno.exec();
}
