#include "shell/ui/OGlowneVL.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/Version.h"
#include "core/ZnacznikUr.h"
#include "core/ui/DrawnMenuStyle.h"
#include "core/ui/GradientPanel.h"
#include "events/PasekPostepuNowy.h"
#include "maps/CacheGeo.h"
#include "maps/EdycjaObszarow.h"
#include "platform/ProgramFolder.h"
#include "platform/Tick.h"
#include "platform/UiServices.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/WarstwaBaz.h"
#include "server/XMLDataBin.h"
#include "shell/LogowanieProgramu.h"
#include "shell/MainWindowHooks.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/WindowFrames.h"
#include "shell/ui/MalaOkna.h"
#include "shell/ui/OknoPoczatkuLogowanie.h"
#include "shell/ui/OpcjeZaawansowane.h"
#include "shell/ui/ParametryFunkcjonalnosci.h"
#include "shell/ui/Skorki.h"
#include "shell/ui/SzablonyOpcji.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

TOOGlowneVL *OOGlowneVL = nullptr;

namespace velmo {

namespace {

QHash<QString, CommandWindowFactory> &factories()
{
    static QHash<QString, CommandWindowFactory> f;
    return f;
}

} // namespace

void registerCommandWindow(const QString &className, CommandWindowFactory factory)
{
    if (factory)
        factories().insert(className, std::move(factory));
    else
        factories().remove(className);
}

bool commandWindowRegistered(const QString &className) { return factories().contains(className); }

QWidget *createCommandWindow(const QString &className, QWidget *owner)
{
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : (*it)(owner);
}

void registerOnWindowBar(QWidget *window, const QString &caption, bool numbered, int kind)
{
    if (OOGlowneVL)
        OOGlowneVL->DodajPrzyciskOkna(window, caption, numbered, kind);
}

void unregisterFromWindowBar(QWidget *window)
{
    if (OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(window);
}

QMargins frameMarginsOf(const QWidget *window)
{
    const auto margins = [](const QWidget *w) {
        const QRect g = w->geometry(), f = w->frameGeometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                        f.bottom() - g.bottom());
    };
    if (!window)
        return {};
    const QMargins own = margins(window);
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    const QWidget *glowne = OOGlowneVL;
    return effectiveFrameMargins(
            own, glowne && glowne != window && glowne->isVisible() ? margins(glowne) : QMargins());
}

void placeFrame(QWidget *window, const QRect &frame)
{
    if (window)
        window->setGeometry(clientRectOfFrame(frame, frameMarginsOf(window)));
}

bool placeUnderMainWindow(QWidget *window, bool always)
{
    QWidget *glowne = OOGlowneVL;
    if (!window || !glowne || !glowne->isVisible())
        return false;
    const QRect obszar = glowne->screen() ? glowne->screen()->availableGeometry() : QRect();
    const QMargins ramka = frameMarginsOf(window);
    const int wysokoscRamki = window->geometry().height() + ramka.top() + ramka.bottom();
    const bool zachowaj = oglowny && oglowny->ZachowajWysokoscOkien;
    std::optional<QRect> r = dockedFrame(glowne->frameGeometry(), obszar, zachowaj, wysokoscRamki);
    if (!r && always) {
        // too little room below: docked all the same, as high as what remains (never below the
        // frame's own margins), or its own height when heights are kept
        const QRect g = glowne->frameGeometry();
        const int reszta = obszar.isValid() ? obszar.bottom() - g.bottom() : wysokoscRamki;
        const int wysokosc = zachowaj ? wysokoscRamki
                                      : std::max(reszta, ramka.top() + ramka.bottom() + 1);
        r = QRect(g.left(), g.bottom() + 1, g.width(), wysokosc);
    }
    if (!r)
        return false;
    window->setGeometry(clientRectOfFrame(*r, ramka));
    return true;
}

AppearanceNotifier *AppearanceNotifier::instance()
{
    static AppearanceNotifier notifier;
    return &notifier;
}

} // namespace velmo

namespace {

const QColor kKremowy(255, 251, 240);

// The icon of a window kind on the bar and on the "Nawigacja" page.
QString iconOfKind(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("zarzadzanie");
    case 2: return QStringLiteral("pojazdy");
    case 3: return QStringLiteral("sledzenie");
    case 4: return QStringLiteral("szczegoly");
    case 5:
    case 12: return QStringLiteral("trasy");
    case 6:
    case 14: return QStringLiteral("eksploatacja");
    case 7:
    case 16: return QStringLiteral("przejazdy");
    case 8:
    case 37:
    case 56: return QStringLiteral("czaspracy");
    case 9:
    case 31: return QStringLiteral("styljazdy");
    case 15:
    case 40: return QStringLiteral("statystyki");
    case 17: return QStringLiteral("naruszenia");
    case 18: return QStringLiteral("strefy");
    case 19: return QStringLiteral("planytras");
    case 22: return QStringLiteral("sms");
    case 24: return QStringLiteral("przedzialy");
    case 25: return QStringLiteral("stany");
    case 29: return QStringLiteral("koszty");
    case 33:
    case 39: return QStringLiteral("komunikator");
    default: return QStringLiteral("okno");
    }
}

QIcon toolIcon(const QString &name)
{
    return QIcon(QStringLiteral(":/icons/tb/%1.svg").arg(name));
}

} // namespace

// The painted part of the window bar: the two scroll arrows, the 90-pixel slots of the open
// windows and the status box, in the empty part of the tab row of the visible page control.
class TPasekOkienRys : public QWidget
{
public:
    TPasekOkienRys(TOOGlowneVL *main, QWidget *parent)
        : QWidget(parent)
        , m_main(main)
    {
        setObjectName(QStringLiteral("PasekOkien"));
        setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_main->EtapPaska() < 10)
            return;
        QPainter p(this);
        p.translate(-x(), 0);
        QFont small = font();
        small.setPixelSize(11);
        p.setFont(small);
        const int W = parentWidget()->width();
        const int ax = m_main->StrzalkiX();
        drawArrow(p, QRect(ax, 1, 17, 17), true);
        drawArrow(p, QRect(ax + 17 + 2, 1, 17, 17), false);

        QFont statusu = small;
        statusu.setPixelSize(10);
        const QFontMetrics ms(statusu);
        const TPasekOkien::TUkladStatusu u = TPasekOkien::UkladStatusu(
                W, ms.horizontalAdvance(m_main->TekstStatusu), ms.horizontalAdvance(m_polaczenie));

        const auto &entries = m_main->PasekOkien().Wpisy();
        int x0 = m_main->PrzyciskiX();
        QFont f = small;
        for (int slot = 0;
             slot < TPasekOkien::kLiczbaSlotow && TPasekOkien::SlotPrzedStatusem(x0, u);
             ++slot, x0 += 90) {
            const QRect r(x0, 1, 88, 18);
            if (size_t(slot) >= entries.size()) {
                p.fillRect(QRect(x0, 0, 90, 18), kKremowy);
                continue;
            }
            const TWpisPaskaOkien &e = entries[size_t(slot)];
            QToolButton *b = m_main->PrzyciskOkna(qobject_cast<QWidget *>(e.Okno.data()));
            const bool down = b && b->isChecked();
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            if (e.Uwaga && e.Przelacznik == 1) {
                g.setColorAt(0, QColor(255, 214, 120));
                g.setColorAt(1, QColor(236, 150, 40));
            } else if (down) {
                g.setColorAt(0, QColor(250, 252, 255));
                g.setColorAt(1, QColor(176, 202, 236));
            } else {
                g.setColorAt(0, QColor(242, 244, 248));
                g.setColorAt(1, QColor(210, 218, 230));
            }
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QColor(138, 154, 180));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            f.setBold(down);
            p.setFont(f);
            p.setPen(Qt::black);
            const QString text = p.fontMetrics().elidedText(e.Opis, Qt::ElideRight, 84);
            const int tw = p.fontMetrics().horizontalAdvance(text);
            p.drawText(QRect(x0 + std::max(0, (90 - tw) / 2), 3, 90, 16),
                       Qt::AlignLeft | Qt::AlignTop, text);
        }
        // the status box
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(u.Status, kKremowy);
        p.fillRect(u.Polaczenie, kKremowy);
        p.setPen(QColor(190, 180, 160));
        p.setBrush(Qt::NoBrush);
        p.drawRect(u.Status);
        p.drawRect(u.Polaczenie);
        p.setFont(statusu);
        p.setPen(Qt::black);
        p.drawText(u.Status.adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter,
                   m_main->TekstStatusu);
        p.drawText(u.Polaczenie.adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter,
                   m_polaczenie);
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        const QPoint at = e->position().toPoint() + QPoint(x(), y());
        m_main->KlikniecieNaPasku(at.x(), at.y(), e->button());
    }

public:
    QString m_polaczenie;

private:
    static void drawArrow(QPainter &p, const QRect &r, bool left)
    {
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(250, 250, 252));
        g.setColorAt(1, QColor(200, 208, 222));
        p.setPen(QColor(138, 154, 180));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        const QPointF c = QRectF(r).center();
        QPolygonF tri;
        if (left)
            tri << QPointF(c.x() - 3, c.y()) << QPointF(c.x() + 2, c.y() - 4.5)
                << QPointF(c.x() + 2, c.y() + 4.5);
        else
            tri << QPointF(c.x() + 3, c.y()) << QPointF(c.x() - 2, c.y() - 4.5)
                << QPointF(c.x() - 2, c.y() + 4.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(48, 72, 110));
        p.drawPolygon(tri);
    }

    TOOGlowneVL *m_main;
};

// The computation gauge under a report button: drawn over the button, invisible to the mouse.
class TWskaznikPostepu : public QWidget
{
public:
    TWskaznikPostepu(TOOGlowneVL *main, int kind, QWidget *button)
        : QWidget(button)
        , m_main(main)
        , m_kind(kind)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        button->installEventFilter(this);
        setGeometry(button->rect());
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        const auto [maximum, position] = m_main->PostepOkna(m_kind);
        if (maximum <= 0)
            return;
        const int percent = int(qint64(position) * 100 / maximum);
        if (percent < 1)
            return;
        QPainter p(this);
        const QRect box(5, height() - 14, width() - 10, 12);
        p.fillRect(box, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        // above 100 % the bar runs past its box, as the position says
        const QRect bar(box.left() + 1, box.top() + 1, (box.width() - 2) * percent / 100,
                        box.height() - 2);
        QLinearGradient g(bar.topLeft(), bar.topRight());
        g.setColorAt(0, QColor(255, 0, 0));
        g.setColorAt(1, QColor(128, 0, 0));
        p.fillRect(bar, g);
    }

private:
    TOOGlowneVL *m_main;
    int m_kind;
};

// --- creation ------------------------------------------------------------------------------------

TOOGlowneVL::TOOGlowneVL(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TOOGlowneVL"));
    OOGlowneVL = this;
}

TOOGlowneVL::~TOOGlowneVL()
{
    if (OOGlowneVL == this)
        OOGlowneVL = nullptr;
    m_timer1.stop();
    m_tiStart.stop();
    if (qApp)
        qApp->removeEventFilter(this);
    TOParametryFunkcjonalnosci::setRefreshHook({});
    m_usuwanie.reset(); // asks the purge to stop and waits for it
    if (OOGlowneVL == this)
        OOGlowneVL = nullptr;
}

bool TOOGlowneVL::DzialaInnaKopia()
{
    return velmo::ur::otherCopyRunning(startParameters(), velmo::now());
}

void TOOGlowneVL::ZapiszZnacznikUr() { velmo::ur::writeStamp(velmo::now()); }

void TOOGlowneVL::creationHandler()
{
    // 1. the editor-open flags and the status text
    m_edytoryOtwarte.fill(0);
    TekstStatusu.clear();
    // 2. F1 anywhere in the program (in place of the keyboard hook)
    if (qApp)
        qApp->installEventFilter(this);
    // 3., 4.
    OGlowneVL::UsunResarOk();
    m_czasAutoImportu = velmo::now();
    m_etapPaska = 9;
    m_strzalkiX = 150;
    m_przyciskiX = 190;
    if (oglowny)
        oglowny->TL = 0;
    glowny::PoLogowaniu = false;

    // 6. the single-instance test
    if (DzialaInnaKopia()) {
        const QString text = velmo::ur::refusalText();
        std::fprintf(stderr, "%s\n", QString(text).replace(u'\r', u'\n').toUtf8().constData());
        std::fflush(stderr);
        // the global state does not exist yet, so the unattended mode is read off the parameters
        if (!velmo::parameterContains(startParameters(), u"AutoRaporty"))
            velmo::ui().showMessage(text, QStringLiteral("Uwaga"), velmo::MessageKind::Warning);
        if (auto *seq = velmo::StartupSequence::instance())
            seq->endNow(1);
        std::_Exit(1);
    }
    // Stamp at once rather than at the first timer round 2.5 s after the login, so that a copy
    // started in the meantime is refused as well.
    ZapiszZnacznikUr();

    // 7. - 13.
    glowne::SerwerDostawcy = false;
    glowne::SerwerPartnera = false;
    m_komunikatyTrwaja = false;
    m_licznikPorzadkow = 0;
    m_postep.fill({0, 0});
    OGlowneVL::OdtworzLogoStartowe();
    m_licznikZatrzymania = 0;
    m_hint = new TOHintWindow(this);

    // 14.
    setWindowTitle(QStringLiteral("GPS ") + velmo::kNazwaProgramu + u' ' + velmo::kWersja);
    // 17. the window's captions
    PomoceVL::SlownikWczytaj(m_slownik, QStringLiteral("glowne.txt"));

    auto *central = new QWidget(this);
    auto *lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    zbudujPaskiKlasyczne();
    lay->addWidget(m_xpPageControl1);
    m_pgMenu = new QTabWidget(central);
    m_pgMenu->setObjectName(QStringLiteral("pgMenu"));
    m_pgMenu->hide();
    lay->addWidget(m_pgMenu);
    auto *panel = new velmo::GradientPanel(central);
    panel->setObjectName(QStringLiteral("PanelStanu"));
    panel->setColours(velmo::kolorRGB(255, 251, 245), velmo::kolorRGB(209, 228, 248));
    auto *pl = new QHBoxLayout(panel);
    pl->setContentsMargins(12, 4, 12, 4);
    m_opisFloty = new QLabel(panel);
    m_opisFloty->setObjectName(QStringLiteral("OpisFloty"));
    m_opisFloty->setStyleSheet(QStringLiteral("color: rgb(40,56,84); background: transparent;"));
    m_opisFloty->setWordWrap(true);
    pl->addWidget(m_opisFloty, 1);
    lay->addWidget(panel, 1);
    setCentralWidget(central);

    m_rysPaska = new TPasekOkienRys(this, m_xpPageControl1);
    zbudujMenu();

    // 16. a strip across the top of the work area
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect wa = s->availableGeometry();
        move(wa.topLeft());
        resize(wa.width(), kWysokoscKlienta);
    } else {
        resize(1024, kWysokoscKlienta);
    }
    // 18. the menu bar comes back when the fade-in ends
    menuBar()->setVisible(false);
    // 19.
    UstawGraficznePaskiMenu();
    dopasujWysokosc();
    setWindowOpacity(0.0);

    m_timer1.setInterval(10);
    connect(&m_timer1, &QTimer::timeout, this, &TOOGlowneVL::Timer1Timer);
    m_tiStart.setInterval(10);
    connect(&m_tiStart, &QTimer::timeout, this, &TOOGlowneVL::TiStartTimer);

    // the feature switches' dialog refreshes the toolbars and menus after a change
    TOParametryFunkcjonalnosci::setRefreshHook([this] {
        UstawWidocznoscFunkcji();
        OdswiezMenuFunkcjonalnosci();
    });
    UstawWidocznoscPolecen();
}

void TOOGlowneVL::dopasujWysokosc()
{
    // the client height is fixed; the menu bar sits above it
    const int menu = menuBar()->isVisible() ? menuBar()->sizeHint().height() : 0;
    const int client = m_paskiGraficzne && m_pgMenu ? m_wysokoscStala : kWysokoscKlienta;
    setFixedHeight(client + menu);
}

void TOOGlowneVL::zbudujPaskiKlasyczne()
{
    m_xpPageControl1 = new QTabWidget(this);
    m_xpPageControl1->setObjectName(QStringLiteral("XPPageControl1"));
    m_xpPageControl1->setDocumentMode(false);
    m_xpPageControl1->setFixedHeight(71 + 8);
    const QStringList pages = {tekst("Strona1", QStringLiteral("Wizualizacja")),
                               tekst("Strona2", QStringLiteral("Edycja")),
                               tekst("Strona3", QStringLiteral("Nawigacja"))};
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget(m_xpPageControl1);
        auto *pl = new QHBoxLayout(page);
        pl->setContentsMargins(2, 1, 2, 1);
        auto *bar = new QToolBar(page);
        bar->setObjectName(QStringLiteral("XPToolBar%1").arg(i + 1));
        bar->setIconSize(QSize(24, 24));
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bar->setMovable(false);
        bar->setFloatable(false);
        QFont small = bar->font();
        small.setPixelSize(11);
        bar->setFont(small);
        pl->addWidget(bar);
        pl->addStretch(1);
        m_xpToolBar[size_t(i)] = bar;
        m_xpPageControl1->addTab(page, pages[i]);
    }
    for (const velmo::TGuzikKlasyczny &g : velmo::GuzikiWizualizacji()) {
        if (g.podpis.isEmpty()) {
            m_xpToolBar[0]->addSeparator();
            continue;
        }
        QToolButton *b = nowyGuzik(m_xpToolBar[0], g.podpis, QString::fromLatin1(g.ikona),
                                   QString::fromLatin1(g.polecenie), 83);
        m_guzikiKlasyczneFunkcje.append({g.funkcja, b});
    }
    for (const velmo::TGuzikKlasyczny &g : velmo::GuzikiEdycji()) {
        QToolButton *b = nowyGuzik(m_xpToolBar[1], g.podpis, QString::fromLatin1(g.ikona),
                                   QString::fromLatin1(g.polecenie), 93);
        m_guzikiKlasyczneFunkcje.append({g.funkcja, b});
    }
}

QToolButton *TOOGlowneVL::nowyGuzik(QToolBar *bar, const QString &caption, const QString &icon,
                                    const QString &command, int width)
{
    auto *b = new QToolButton(bar);
    b->setText(caption.trimmed());
    b->setToolTip(caption.trimmed());
    b->setIcon(toolIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // a caption wider than the design width widens its button rather than being cut
    b->setFont(bar->font());
    const int text = b->fontMetrics().horizontalAdvance(b->text()) + 14;
    b->setFixedSize(std::max(width, text), 44);
    b->setObjectName(command);
    connect(b, &QToolButton::clicked, this, [this, command, b] { Uruchom(command, b); });
    bar->addWidget(b);
    m_guzikiKlasyczne.append({command, b});
    return b;
}

void TOOGlowneVL::UstawGraficznePaskiMenu()
{
    const QString dir = velmo::programPath(QStringLiteral("gfx/menu/"));
    QImage first;
    if (!first.load(dir + QStringLiteral("pojazdy.bmp"))) {
        m_pgMenu->hide();
        m_paskiGraficzne = false;
        return;
    }
    m_paskiGraficzne = true;
    m_wysokoscStala = first.height() + 46;
    const QStringList pages = {QStringLiteral("Podgląd"), QStringLiteral("Raporty"),
                               QStringLiteral("Edycja")};
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget(m_pgMenu);
        auto *bar = new QToolBar(page);
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(i + 1));
        bar->setIconSize(first.size());
        bar->setMovable(false);
        bar->move(0, -1);
        bar->resize(i == 1 ? 2548 : 2000, first.height() + 8);
        m_toolBar[size_t(i)] = bar;
        m_pgMenu->addTab(page, pages[i]);
    }
    for (int i = 0; i < velmo::kLiczbaGuzikow; ++i) {
        const velmo::TGuzikGraficzny &g = velmo::GuzikiGraficzne()[size_t(i)];
        QToolBar *bar = m_toolBar[size_t(g.pasek - 1)];
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(g.nazwa));
        b->setAutoRaise(true);
        const QString base = dir + QString::fromLatin1(g.obraz);
        QImage normal;
        if (normal.load(base + QStringLiteral(".bmp"))) {
            QIcon icon(QPixmap::fromImage(normal));
            QImage hover;
            if (hover.load(base + QStringLiteral("A.bmp")))
                icon.addPixmap(QPixmap::fromImage(hover), QIcon::Active);
            b->setIcon(icon);
            b->setIconSize(normal.size());
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            if (QFile::exists(base + QStringLiteral("O.bmp")))
                b->setProperty("hintPicture", QString(base + QStringLiteral("O.bmp")));
        } else {
            b->setText(QString::fromLatin1(g.obraz));
        }
        b->setToolTip(QString::fromLatin1(g.obraz));
        const QString command = QString::fromLatin1(g.polecenie);
        connect(b, &QToolButton::clicked, this, [this, command, b] { Uruchom(command, b); });
        bar->addWidget(b);
        m_guzikiGraficzne[size_t(i)] = b;
        b->installEventFilter(this);
        b->setAcceptDrops(true);
        if (g.rodzajPostepu > 0)
            new TWskaznikPostepu(this, g.rodzajPostepu, b);
    }
    m_xpPageControl1->hide();
    m_rysPaska->setParent(m_pgMenu);
    m_pgMenu->show();
}

QString TOOGlowneVL::tekst(const char *key, const QString &fallback) const
{
    const QString t = PomoceVL::SlownikTekst(m_slownik, QString::fromLatin1(key));
    return t.isEmpty() ? fallback : t;
}

void TOOGlowneVL::zbudujMenu()
{
    QMenuBar *bar = menuBar();
    QStringList names = velmo::MenuGlowne();
    for (int i = 0; i < names.size(); ++i)
        names[i] = tekst(QStringLiteral("Menu%1").arg(i + 1).toLatin1().constData(), names[i]);
    std::array<QMenu *, 5> menus{};
    for (int i = 0; i < 5; ++i)
        menus[size_t(i)] = bar->addMenu(names[i]);
    for (const velmo::TPolecenie &p : velmo::TabelaPolecen()) {
        if (p.menu < 0)
            continue;
        QAction *a = menus[size_t(p.menu)]->addAction(p.podpis);
        a->setObjectName(p.id);
        const QString id = p.id;
        connect(a, &QAction::triggered, this, [this, id] { Uruchom(id, nullptr); });
        m_akcje.insert(p.id, a);
    }
    QMenu *help = bar->addMenu(names[5]);
    zbudujMenuPomocy(help);
    m_menuFunkcjonalnosc = bar->addMenu(names[6]);
    velmo::useDrawnMenus(bar);
}

void TOOGlowneVL::zbudujMenuPomocy(QMenu *menu)
{
    m_zdalnaPomoc = menu->addAction(QStringLiteral("Zdalna pomoc"));
    const bool remote = OAdresySerwerow && OAdresySerwerow->PomocIstnieje();
    m_zdalnaPomoc->setVisible(remote);
    m_zdalnaPomoc->setEnabled(remote);
    connect(m_zdalnaPomoc, &QAction::triggered, this, [] {
        if (OAdresySerwerow)
            OAdresySerwerow->UruchomPomoc();
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("--- Instrukcja obsługi systemu ---"), this,
                    [this] { PokazTematPomocy(QStringLiteral("Instrukcja Uzytkownika Systemu.html")); });
    const std::pair<const char16_t *, const char *> docs[] = {
        {u"Struktura systemu VELMO", "doc/Struktura_GPSVELMO7.pdf"},
        {u"Omówienie raportów", "doc/Tutorial03.pdf"},
        {u"Szybki raport eksploatacji i statystyki", "doc/Tutorial09.pdf"},
        {u"Szybki raport przejazdów", "doc/Tutorial14.pdf"},
        {u"Wybrane elementy edycji", "doc/XML_Edycja109.pdf"},
        {u"Sublicencje - zdalne nadawanie dostępu", "doc/Tutorial11.pdf"},
        {u"Wprowadzanie faktur tankowań", "doc/Tutorial12.pdf"},
        {u"Plany tras", "doc/Tutorial15.pdf"},
        {u"Terminarz pojazdu", "doc/Tutorial16.pdf"},
        {u"Komunikator kierowcy RQ1", "doc/Tutorial17.pdf"},
        {u"Raport przedziałów", "doc/Tutorial18.pdf"},
        {u"Raporty automatyczne", "doc/Tutorial19.pdf"},
        {u"Zlecenia dobowe", "doc/Tutorial20.pdf"},
        {u"Raport kosztów", "doc/Tutorial21.pdf"},
        {u"Korytarze", "doc/Tutorial22.pdf"},
        {u"Style jazdy", "doc/Tutorial24.pdf"},
    };
    for (const auto &[caption, path] : docs) {
        const QString file = QString::fromLatin1(path);
        menu->addAction(QString::fromUtf16(caption), this, [this, file] { PokazDokument(file); });
        // the zone windows' help button runs the same command
        if (file == QLatin1String("doc/Tutorial12.pdf"))
            menu->addAction(QStringLiteral("Automatyczna kontrola stref"), this,
                            &TOOGlowneVL::Automatycznakontrolastref1Click);
    }
    QMenu *rodo = menu->addMenu(QStringLiteral("RODO"));
    const std::pair<const char16_t *, const char *> rodoDocs[] = {
        {u"- Oświadczenie pracownika, że został poinformowany o wprowadzeniu monitoringu GPS w "
         u"samochodach służbowych",
         "doc/Rodo/OswiadczeniePracownikaMonitGPS.pdf"},
        {u"- Oświadczenie pracownika, że został poinformowany o wprowadzeniu monitoringu połączeń",
         "doc/Rodo/OswiadczeniePracownikaMonitPol.pdf"},
        {u"- Umowa podpowierzania", "doc/Rodo/rodoUmowa.pdf"},
    };
    for (const auto &[caption, path] : rodoDocs) {
        const QString file = QString::fromLatin1(path);
        rodo->addAction(QString::fromUtf16(caption), this, [this, file] { PokazDokument(file); });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Osobiste funkcje alarmowe urządzenia"), this,
                    [this] { PokazDokument(QStringLiteral("doc/RozszerzeniaAlarmowe.pdf")); });
    menu->addSeparator();
    QAction *about = menu->addAction(QStringLiteral("O programie"));
    about->setObjectName(QStringLiteral("Pomoc.OProgramie"));
    connect(about, &QAction::triggered, this, [this] {
        if (auto *w = qobject_cast<QDialog *>(gotoweOkno(QStringLiteral("TOOProg"))))
            w->exec();
    });
    m_akcje.insert(about->objectName(), about);
}

void TOOGlowneVL::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_pierwszePokazanie) {
        m_pierwszePokazanie = false;
        // the login waits for the server with window messages handled: not inside the show
        QTimer::singleShot(0, this, &TOOGlowneVL::FormShow);
    }
}

// --- first showing and login ---------------------------------------------------------------------

void TOOGlowneVL::FormShow()
{
    m_dokSzerokosc = 0;
    m_dokLicznik = 0;
    m_dokWerdykt = false;
    UstawSkorki(true);
    WczytajSkorke();
    OGlowneVL::SprawdzZmianeWersji();
    if (OOknoPoczatkuLogowanie)
        OOknoPoczatkuLogowanie->ZamknijPoReklamie();

    if (!OAdresySerwerow || !OAdresySerwerow->AktywujSzablon()) {
        // no template was activated (the choice was cancelled): the program ends
        velmo::ur::remove();
        if (auto *seq = velmo::StartupSequence::instance())
            seq->requestTerminate(1);
        else
            QCoreApplication::exit(1);
        return;
    }
    if (OOknoPoczatkuLogowanie)
        OOknoPoczatkuLogowanie->show();

    velmo::TLogowanieProgramu &login = velmo::logowanieProgramu();
    login.ukryjOknoStartowe = [] {
        if (OOknoPoczatkuLogowanie)
            OOknoPoczatkuLogowanie->ZamknijPoReklamie();
    };
    login.pokazOknoStartowe = [] {
        if (OOknoPoczatkuLogowanie)
            OOknoPoczatkuLogowanie->show();
    };
    QString reason;
    const bool ok = login.zaloguj(reason);
    login.ukryjOknoStartowe = {};
    login.pokazOknoStartowe = {};
    if (!ok) {
        zakonczNieudaneLogowanie(reason);
        return;
    }
    if (oglowny)
        oglowny->OknoGlownePokazane = true;
    // the start-up check of old local data; its only lasting effect is the marker file
    TOOpcjeZaawansowane::CzyPrzypisacStareDane();

    velmo::runAfterLoginSteps();
    const OGlowneVL::TRodzajSerwera kind = OGlowneVL::RodzajSerwera(
            OAdresySerwerow ? velmo::fromCp1250(OAdresySerwerow->Aktywny.AdresDanych) : QString(),
            HostySerwerow);
    glowne::SerwerDostawcy = kind.dostawcy;
    glowne::SerwerPartnera = kind.partnera;
    pobierzReklameDnia();
    if (OOknoPoczatkuLogowanie) {
        OOknoPoczatkuLogowanie->ZamknijPoReklamie();
        OOknoPoczatkuLogowanie->deleteLater();
    }

    if (ODostepXML) {
        // the vehicle base takes the list over at the login (the access lets its copy go)
        const int n = OWarstwaBaz && OWarstwaBaz->BazaGotowa
                              ? OWarstwaBaz->LiczbaPojazdow()
                              : int(ODostepXML->OpisyPojazdow.size());
        m_opisFloty->setText(QStringLiteral("%1 %2.   %3 %4 %5.")
                                     .arg(tekst("Zalogowano", QStringLiteral("Zalogowano do serwera")),
                                          ODostepXML->AdresXML(),
                                          tekst("Flota", QStringLiteral("Flota:")))
                                     .arg(n)
                                     .arg(n == 1 ? QStringLiteral("pojazd")
                                                 : (n % 10 >= 2 && n % 10 <= 4
                                                                    && (n % 100 < 10 || n % 100 >= 20)
                                                            ? QStringLiteral("pojazdy")
                                                            : QStringLiteral("pojazdów"))));
    }
    m_blend = 0;
    m_licznikZanikania = 0;
    m_tiStart.start();
    UstawWidocznoscFunkcji();
    UstawNazweWydania();
    m_licznikAktualizacji = 0;
    m_licznikPakietu = 255;
    m_timer1.start();
    OdswiezMenuFunkcjonalnosci();
    DodajMenuInformacji();
}

void TOOGlowneVL::zakonczNieudaneLogowanie(const QString &reason)
{
    LogowanieNieudane = true;
    // the stamp was written at creation: a failed start must not block the next one for 90 s
    velmo::ur::remove();
    if (oglowny && oglowny->TrybAutoRaporty) {
        TraceAutoRP(QStringLiteral("Blad logowania: ") + reason);
    } else {
        const OGlowneVL::TKomunikatLogowania m = OGlowneVL::KomunikatNieudanegoLogowania(reason);
        std::fprintf(stderr, "%s: %s\n", m.tytul.toUtf8().constData(),
                     QString(m.tekst).replace(u'\r', u'\n').toUtf8().constData());
        std::fflush(stderr);
        if (OOknoPoczatkuLogowanie)
            OOknoPoczatkuLogowanie->hide();
        velmo::ui().showMessage(m.tekst, m.tytul, velmo::MessageKind::Warning);
        if (!OGlowneVL::ZerujPominWyborSzablonu())
            TraceBledow(QStringLiteral("Nie można zapisać pliku AktSzablon.cfg"));
        if (velmo::CzyFunkcjaAktywna(82) && OAdresySerwerow)
            OAdresySerwerow->Pokaz();
    }
    if (auto *seq = velmo::StartupSequence::instance())
        seq->requestTerminate(1);
    else
        QCoreApplication::exit(1);
}

void TOOGlowneVL::pobierzReklameDnia()
{
    const QString folder = velmo::programPath(QStringLiteral("reklama/"));
    const QString file = folder + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                         + QStringLiteral(".jpg");
    if (QFile::exists(file) || !ODostepXML)
        return;
    QDir().mkpath(folder);
    QDir d(folder);
    for (const QString &name : d.entryList(QDir::Files))
        d.remove(name);
    QByteArray answer;
    TODostepXML::TSposobWyslania how;
    how.polaczenie = TPolaczenie::HTTP;
    if (ODostepXML->WyslijRozkaz(ODostepXML->NowyRozkaz("TransReklamaRAW"), &answer, how)
                == StatusXML::OK
        && !answer.isEmpty()) {
        // every failure is ignored: the picture comes another day
        Robocze::ZapiszPlikCaly(file, answer);
    }
}

void TOOGlowneVL::UstawOpisFloty(const QString &text) { m_opisFloty->setText(text); }

void TOOGlowneVL::UstawTekstStatusu(const QString &text)
{
    if (TekstStatusu == text)
        return;
    TekstStatusu = text;
    if (m_rysPaska)
        m_rysPaska->update();
}

void TOOGlowneVL::DodajMenuInformacji()
{
    const QString info = ODostepXML ? ODostepXML->InfoTekst.left(100) : QString();
    if (info.isEmpty() || m_menuInformacji)
        return;
    m_menuInformacji = menuBar()->addAction(info);
    m_menuInformacji->setObjectName(QStringLiteral("MenuInformacji"));
}

void TOOGlowneVL::UstawNazweWydania()
{
    setWindowTitle(QStringLiteral("GPS ") + velmo::kNazwaProgramu + u' ' + velmo::kWersja);
}

void TOOGlowneVL::PokazJakPoStarcie()
{
    setWindowOpacity(1.0);
    menuBar()->setVisible(true);
    zmierzPasek();
    dopasujWysokosc();
    UstawWidocznoscFunkcji();
}

void TOOGlowneVL::TiStartTimer()
{
    if (m_blend < 250) {
        m_blend = std::min(255, m_blend + 9);
        setWindowOpacity(m_blend / 255.0);
        return;
    }
    if (++m_licznikZanikania < 8)
        return;
    m_tiStart.stop();
    setWindowOpacity(1.0);
    menuBar()->setVisible(true);
    dopasujWysokosc();
    const QString cache = oglowny && !oglowny->ConfigCfg.SciezkaCacheT.isEmpty()
                                  ? oglowny->ConfigCfg.SciezkaCacheT
                                  : velmo::programPath(QStringLiteral("cacheT/"));
    m_usuwanie = std::make_unique<OGlowneVL::TWtUsunStaryGeocache>(cache, glowny::DCM.load());
    m_usuwanie->Uruchom();
    OGlowneVL::KonwertujStareTabele(oglowny ? oglowny->KatalogBaz : QString());
    StartOdroczony();
}

void TOOGlowneVL::StartOdroczony()
{
    const bool unattended = oglowny && oglowny->TrybAutoRaporty;
    const bool ddd = oglowny && oglowny->TrybDDD;
    if (!unattended && !ddd) {
        if (const auto &start = velmo::mainWindowHooks().startBackgroundImport)
            start();
    }
    if (oglowny && OAdresySerwerow) {
        if (const auto over = NadpisanieSerweraMCXML(oglowny->ConfigCfg)) {
            OAdresySerwerow->Aktywny.KodMap = velmo::toCp1250(over->kod).left(80);
            OAdresySerwerow->Aktywny.AdresMap = velmo::toCp1250(over->adres).left(200);
        }
    }
    if (!unattended && !ddd && oglowny) {
        const TRekOpcjeZaaw &o = oglowny->OpcjeZaaw;
        const velmo::MainWindowHooks &h = velmo::mainWindowHooks();
        if (o.AutouruchPodglZew()) {
            if (Uruchom(QStringLiteral("Guzik.Pojazdy")) && h.selectAllInParameterViews)
                h.selectAllInParameterViews();
        } else if (o.AutouruchPodglWew() && !oglowny->ConfigCfg.VuzIvivor_Adres.isEmpty()) {
            if (Uruchom(QStringLiteral("Podglad.Sledzenie")) && h.selectAllInPositionViews)
                h.selectAllInPositionViews();
        }
        else if (o.AutouruchPodglStanu())
            Uruchom(QStringLiteral("Podglad.StanFloty"));
    }
    if (unattended) {
        TraceAutoRP(QStringLiteral("INIT_ObslAutoraporty"));
        if (const auto &create = velmo::mainWindowHooks().createAutoReportRunner)
            create();
    }
    if (ddd) {
        if (QWidget *w = oknoJednorazowe(QStringLiteral("TOPobieranieDDD")))
            pokazOkno(w);
        hide();
    }
}

// --- closing -------------------------------------------------------------------------------------

bool TOOGlowneVL::FormCloseQuery()
{
    glowny::Zamykanie = true;
    if (oglowny && oglowny->TrybAutoRaporty)
        TraceAutoRP(QStringLiteral("KAS UR.BIN"));
    velmo::ur::remove();
    for (const char *name : {"TOPobieranieDDD", "TLMEdycjaKlientowForm"}) {
        if (QWidget *w = m_okna.value(QString::fromLatin1(name))) {
            w->close();
            delete w;
        }
    }
    if (QWidget *w = gotoweOkno(QStringLiteral("TORaportEksploatacji")); w && w->isVisible())
        w->close();
    auto &entries = m_pasek.Wpisy();
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        if (size_t(i) >= entries.size())
            continue;
        if (entries[size_t(i)].Rodzaj == 34)
            continue;
        if (auto *w = qobject_cast<QWidget *>(entries[size_t(i)].Okno.data()))
            w->close();
    }
    return true;
}

void TOOGlowneVL::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    m_timer1.stop();
    // the main form: closing it ends the program
    if (auto *seq = velmo::StartupSequence::instance())
        seq->requestTerminate(0);
}

void TOOGlowneVL::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    ustawPozycjePaska();
}

void TOOGlowneVL::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    const QPoint p = pos();
    const QPoint fixed(OGlowneVL::PoprawPozycjeOkna(p.x()), OGlowneVL::PoprawPozycjeOkna(p.y()));
    if (fixed != p)
        move(fixed);
}

void TOOGlowneVL::ustawPozycjePaska()
{
    if (!m_rysPaska)
        return;
    QTabWidget *tabs = m_paskiGraficzne ? m_pgMenu : m_xpPageControl1;
    m_rysPaska->setGeometry(m_strzalkiX, 0, std::max(0, tabs->width() - m_strzalkiX), 20);
    m_rysPaska->raise();
    m_rysPaska->update();
}

bool TOOGlowneVL::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1
        && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
        PokazPomocKontekstowa();
    }
    if (event->type() == QEvent::Resize && (watched == m_xpPageControl1 || watched == m_pgMenu))
        ustawPozycjePaska();
    if (auto *b = qobject_cast<QToolButton *>(watched); b && m_paskiGraficzne
                                                        && std::find(m_guzikiGraficzne.begin(),
                                                                     m_guzikiGraficzne.end(), b)
                                                                   != m_guzikiGraficzne.end()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_guzikWcisniety = b;
            m_licznikPrzeciagania = 0;
            break;
        case QEvent::Enter:
        case QEvent::MouseMove:
            m_guzikPodMysza = b;
            break;
        case QEvent::MouseButtonRelease:
            m_guzikWcisniety = nullptr;
            break;
        case QEvent::DragEnter:
            static_cast<QDragEnterEvent *>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop:
            upuscGuzik(b);
            static_cast<QDropEvent *>(event)->acceptProposedAction();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- main timer ----------------------------------------------------------------------------------

void TOOGlowneVL::Timer1Timer()
{
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (active && !m_poprzednioAktywna) {
        if (const auto &eco = velmo::mainWindowHooks().ecoDrivingBecameActive)
            eco();
    }
    m_poprzednioAktywna = active;
    ++m_licznikTykniec;
    if (m_odrysuj) {
        m_odrysuj = false;
        odswiezPasek();
    }
    ZanikaniePodpowiedzi();
    if (m_licznikTykniec % 10 == 0)
        SprawdzPrzeciaganie();
    if (m_licznikTykniec % 50 == 0) {
        Porzadki();
        bool docked = false;
        try {
            docked = OknoDokowaneAktywne();
        } catch (...) {
            docked = false;
        }
        glowne::PobieranieDozwolone = !docked;
        glowny::PytajOZdarzenia = !docked;
        if (const auto &set = velmo::mainWindowHooks().setPollingPermitted)
            set(!docked);
        if (oglowny && oglowny->TrybAutoRaporty) {
            if (const auto &step = velmo::mainWindowHooks().autoReportStep)
                step();
        }
    }
}

void TOOGlowneVL::Porzadki()
{
    // 1. the window-bar measurement: the arrows follow the end of the tab row
    if (m_etapPaska < 10)
        ++m_etapPaska;
    if (m_etapPaska == 10)
        zmierzPasek();
    // 2. the stamp every 30 s
    ++m_licznikPorzadkow;
    if (m_licznikPorzadkow % 60 == 5)
        ZapiszZnacznikUr();
    // 3. picture hints of the graphic toolbar
    PodpowiedziPaskow();
    // 4. provider messages, shown from the event loop: a message window waits for its reader, and
    // shown inside this tick it held the timer (Qt fires no timer again while its own tick runs),
    // so the polling permission after the housekeeping, the stamp and the imports all waited for
    // the click; the first start past 30 s never switched the polling on until then
    if (oglowny && velmo::ticksSince(oglowny->ChwilaStartu) > 30000)
        QMetaObject::invokeMethod(this, [this] { SprawdzKomunikatyDostawcy(); },
                                  Qt::QueuedConnection);
    // 5.
    if (!isVisible())
        return;
    // 6. the status box and the bar; the active window's button pressed
    odswiezPasek();
    // 7. the update check
    if (m_licznikAktualizacji < 255) {
        ++m_licznikAktualizacji;
        if (m_licznikAktualizacji == 10) {
            m_licznikAktualizacji = 255;
            SprawdzAktualizacje();
        }
    }
    // 8. the address package
    if (m_licznikPakietu < 255) {
        ++m_licznikPakietu;
        if (m_licznikPakietu == 10) {
            m_licznikPakietu = 255;
            if (oglowny && oglowny->OpcjeZaaw.FastAdr())
                ZaproponujPakietAdresow();
        }
    }
    // 9. the automatic import
    const bool unattended = oglowny && oglowny->TrybAutoRaporty;
    const bool ddd = oglowny && oglowny->TrybDDD;
    if (!unattended && !ddd && OGlowneVL::AutoImportNalezny(m_czasAutoImportu, velmo::now())) {
        m_czasAutoImportu = velmo::now();
        if (const auto &start = velmo::mainWindowHooks().startBackgroundImport)
            start();
    }
    // 10. the halt after an update was started
    if (m_licznikZatrzymania > 0) {
        --m_licznikZatrzymania;
        if (m_licznikZatrzymania == 0) {
            velmo::ur::remove();
            std::_Exit(0);
        }
    }
}

void TOOGlowneVL::zmierzPasek()
{
    // the first free pixel of the tab row: the end of the tabs
    QTabWidget *tabs = m_paskiGraficzne ? m_pgMenu : m_xpPageControl1;
    const int end = tabs->tabBar()->sizeHint().width();
    if (end >= 50 && end <= 250) {
        m_strzalkiX = end + 5;
        m_przyciskiX = end + 45;
    }
    m_etapPaska = 100;
    ustawPozycjePaska();
}

void TOOGlowneVL::odswiezPasek()
{
    m_pasek.UsunZamkniete();
    QWidget *active = QApplication::activeWindow();
    for (TWpisPaskaOkien &e : m_pasek.Wpisy()) {
        e.Przelacznik = e.Przelacznik ? 0 : 1;
        QWidget *w = qobject_cast<QWidget *>(e.Okno.data());
        if (w && w == active) {
            for (QToolButton *b : std::as_const(m_przyciskiOkien))
                b->setChecked(false);
            if (QToolButton *b = m_przyciskiOkien.value(w))
                b->setChecked(true);
        }
    }
    if (m_rysPaska) {
        // the seconds since the polling thread's last current-events answer
        const TDateTime last = OKontaktXML ? OKontaktXML->CzasOstatnichZdarzen.load() : 0;
        const std::int64_t seconds = last != 0
                                             ? static_cast<std::int64_t>(
                                                       std::floor((velmo::now() - last) * 86400.0))
                                             : 0;
        m_rysPaska->m_polaczenie = TPasekOkien::TekstPolaczenia(
                OAdresySerwerow && OAdresySerwerow->RotacjaUstawiona() ? OAdresySerwerow->PortBiezacy
                                                                       : 0,
                last != 0, seconds);
        m_rysPaska->update();
    }
}

bool TOOGlowneVL::OknoDokowaneAktywne()
{
    QWidget *active = QApplication::activeWindow();
    if (active == this)
        return m_dokWerdykt;
    if (active && (active->objectName() == QStringLiteral("TOWyborPojazdow2")
                   || active->objectName() == QStringLiteral("TOQarn_WyborPojazdow2")))
        return m_dokWerdykt;
    m_dokWerdykt = false;
    ++m_dokLicznik;
    if (m_dokLicznik % 60 == 1 || m_dokSzerokosc == 0) {
        const QRect g = frameGeometry();
        m_dokDol = g.bottom() + 1;
        m_dokLewo = g.left();
        m_dokSzerokosc = g.width();
        const QScreen *s = screen();
        m_dokPozostalo = (s ? s->availableGeometry().height() : 0) - m_dokDol;
    }
    if (m_dokSzerokosc <= 100)
        return false;
    for (const TWpisPaskaOkien &e : m_pasek.Wpisy()) {
        if (!TPasekOkien::RodzajDokowany(e.Rodzaj))
            continue;
        auto *w = qobject_cast<QWidget *>(e.Okno.data());
        if (!w || w != active)
            continue;
        const QRect r = w->frameGeometry();
        if (r.left() == m_dokLewo && r.top() == m_dokDol && r.width() == m_dokSzerokosc
            && r.height() == m_dokPozostalo)
            m_dokWerdykt = true;
    }
    return m_dokWerdykt;
}

void TOOGlowneVL::SprawdzKomunikatyDostawcy()
{
    if (m_komunikatyTrwaja || !ODostepXML)
        return;
    if (oglowny && (oglowny->TrybAutoRaporty || oglowny->TrybDDD))
        return;
    m_komunikatyTrwaja = true;
    try {
        const TDateTime now = velmo::now();
        // the list may be replaced by a new login while a message is shown: walk by index
        for (size_t i = 0; i < ODostepXML->Komunikaty.size(); ++i) {
            TRekMonitXML &m = ODostepXML->Komunikaty[i];
            if (OGlowneVL::KomunikatNalezny(m, now))
                PokazKomunikatDostawcy(m);
        }
    } catch (...) {
    }
    m_komunikatyTrwaja = false;
}

void TOOGlowneVL::PokazKomunikatDostawcy(TRekMonitXML &m)
{
    m.OstatniePokazanie = velmo::now();
    if (qEnvironmentVariableIntValue("VELMO_NONINTERACTIVE") != 0) {
        // scripted runs: nobody would close the window
        std::fprintf(stderr, "Komunikat: %s\n", m.Tekst.toUtf8().constData());
        return;
    }
    TOMonitXML w(this);
    w.UstawKomunikat(m);
    w.exec();
}

namespace {

// The waiting window of a download: shown unless it is already, hidden afterwards whatever the
// download gave.
class OknoOczekiwania
{
public:
    explicit OknoOczekiwania(const QString &opis)
    {
        if (OProgressBar) {
            if (!OProgressBar->Pokazany) {
                OProgressBar->LiczbaEtapow = 1;
                OProgressBar->UstawOpis(opis);
                OProgressBar->Pokaz();
            }
        } else {
            velmo::ui().progressShow(opis, 1);
        }
    }
    ~OknoOczekiwania()
    {
        if (OProgressBar)
            OProgressBar->Ukryj();
        else
            velmo::ui().progressHide();
    }
};

} // namespace

void TOOGlowneVL::SprawdzAktualizacje()
{
    const QString name = glowny::WersjaNowa;
    if (name.isEmpty() || OGlowneVL::OstatniaAktualizacja() == name) {
        m_licznikPakietu = 0;
        return;
    }
    OGlowneVL::ZapiszOstatniaAktualizacje(name);
    if (!velmo::ui().askYesNo(OGlowneVL::PytanieOAktualizacje(name), QStringLiteral("Uwaga"))) {
        m_licznikPakietu = 0;
        return;
    }
    int kod = 255;
    {
        OknoOczekiwania okno(QStringLiteral("Trwa pobieranie aktualizacji"));
        TOXMLDataBin bin;
        if (TykniecieTransferuMs > 0)
            bin.UstawTykniecie(TykniecieTransferuMs);
        kod = bin.PobierzAktualizacje(name);
    }
    OstatniKodPobrania = kod;
    if (kod != 0) {
        Robocze::Komunikat(QStringLiteral("Nie można pobrać aktualizacji"), QStringLiteral("Uwaga"));
        return;
    }
    // The installer's code signature cannot be checked here, so it is never started: the user
    // is told where it was saved.
    Robocze::Komunikat(QStringLiteral("Pobrano instalator nowej wersji:\r\n")
                               + velmo::programPath(name)
                               + QStringLiteral("\r\n\r\nProszę uruchomić go po zamknięciu programu."),
                       QStringLiteral("Uwaga"));
}

void TOOGlowneVL::ZaproponujPakietAdresow()
{
    if (cacheGeoGlowny().Zaladowany())
        return;
    const QString instalator = velmo::programPath(QStringLiteral("AdrePak.exe"));
    if (QFile::exists(instalator)) {
        // a package installer placed here by hand: like a downloaded one, it is not started
        // without a signature check, which this system cannot make
        Robocze::Komunikat(QStringLiteral("Pakiet szybkiego dekodowania adresów znajduje się w pliku:"
                                          "\r\n")
                                   + instalator
                                   + QStringLiteral("\r\nProszę zainstalować go we wskazanym "
                                                    "miejscu,\r\na następnie zrestartować aplikację."),
                           QStringLiteral("Uwaga"));
        return;
    }
    const QString name = glowny::WersjaPakietuAdresow;
    if (name.isEmpty())
        return;
    if (!velmo::ui().askYesNo(
                QStringLiteral("W celu szybkiego dekodowania adresów, należy ściągnąć odpowiedni "
                               "pakiet.\r\nCzy chcesz teraz pobrać pakiet (około 40MB)?\r\n(Możesz "
                               "wyłączyć szybkie dekodowanie w opcjach programu)"),
                QStringLiteral("Uwaga")))
        return;
    TOXMLDataBin bin;
    if (TykniecieTransferuMs > 0)
        bin.UstawTykniecie(TykniecieTransferuMs);
    const int kod = bin.PobierzAdrePak(name);
    OstatniKodPobrania = kod;
    if (kod != 0) {
        Robocze::Komunikat(QStringLiteral("Nie można pobrać pakietu. Błąd:") + QString::number(kod),
                           QStringLiteral("Uwaga"));
        return;
    }
    Robocze::Komunikat(QStringLiteral("Pobrano pakiet szybkiego dekodowania adresów:\r\n")
                               + velmo::programPath(name)
                               + QStringLiteral("\r\n\r\nProszę zainstalować go, a następnie "
                                                "zrestartować aplikację."),
                       QStringLiteral("Uwaga"));
}

// --- window bar ----------------------------------------------------------------------------------

void TOOGlowneVL::DodajPrzyciskOkna(QWidget *okno, const QString &opis, bool numerowany, int rodzaj)
{
    if (!m_pasek.Dodaj(okno, opis, numerowany, rodzaj))
        return;
    const TWpisPaskaOkien *e = m_pasek.Wpis(okno);
    auto *b = new QToolButton(m_xpToolBar[2]);
    b->setCheckable(true);
    b->setText(e->Opis);
    b->setToolTip(e->Opis);
    b->setIcon(toolIcon(iconOfKind(rodzaj)));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFixedSize(75, 44);
    connect(b, &QToolButton::clicked, this, [this, okno] { PrzyciskOknaClick(okno); });
    m_xpToolBar[2]->addWidget(b);
    m_przyciskiOkien.insert(okno, b);
    connect(okno, &QObject::destroyed, this, [this, okno] {
        // the main window's own children go after its destructor has run
        if (OOGlowneVL == this)
            UsunPrzyciskOkna(okno);
    });
    m_rysPaska->update();
}

void TOOGlowneVL::UsunPrzyciskOkna(QWidget *okno)
{
    m_pasek.Usun(okno);
    m_pasek.UsunZamkniete();
    if (QToolButton *b = m_przyciskiOkien.take(okno))
        b->deleteLater();
    if (m_rysPaska)
        m_rysPaska->update();
}

void TOOGlowneVL::UstawUwagePrzyciskuOkna(QWidget *okno, bool uwaga) { m_pasek.UstawUwage(okno, uwaga); }

void TOOGlowneVL::UstawOpisPrzyciskuOkna(QWidget *okno, const QString &opis)
{
    m_pasek.UstawOpis(okno, opis);
    if (QToolButton *b = m_przyciskiOkien.value(okno))
        b->setText(opis);
    m_rysPaska->update();
}

void TOOGlowneVL::UkryjOknaRaportow()
{
    for (const TWpisPaskaOkien &e : m_pasek.Wpisy())
        if (TPasekOkien::RodzajRaportu(e.Rodzaj))
            if (auto *w = qobject_cast<QWidget *>(e.Okno.data()))
                w->hide();
}

void TOOGlowneVL::PokazOknaRaportow()
{
    for (const TWpisPaskaOkien &e : m_pasek.Wpisy())
        if (TPasekOkien::RodzajRaportu(e.Rodzaj))
            if (auto *w = qobject_cast<QWidget *>(e.Okno.data()))
                w->show();
}

void TOOGlowneVL::PowiadomOknaNawigacji()
{
    for (const TWpisPaskaOkien &e : m_pasek.Wpisy())
        if (e.Okno)
            QCoreApplication::postEvent(e.Okno.data(),
                                        new QEvent(static_cast<QEvent::Type>(kKomunikatNawigacji)));
    Q_EMIT velmo::AppearanceNotifier::instance()->appearanceChanged();
}

void TOOGlowneVL::PrzegladPrzyciskowOkien(QWidget *) {}

const TWpisPaskaOkien *TOOGlowneVL::AktywnyWpisPaska() const
{
    QWidget *active = QApplication::activeWindow();
    for (const TWpisPaskaOkien &e : m_pasek.Wpisy())
        if (active && e.Okno == active)
            return &e;
    return nullptr;
}

QToolButton *TOOGlowneVL::PrzyciskOkna(QWidget *okno) const { return m_przyciskiOkien.value(okno); }

void TOOGlowneVL::PrzyciskOknaClick(QWidget *okno)
{
    if (!okno)
        return;
    okno->show();
    okno->raise();
    okno->activateWindow();
}

void TOOGlowneVL::KlikniecieNaPasku(int x, int y, Qt::MouseButton button)
{
    if (y < 1 || y > 19)
        return;
    const int arrow = TPasekOkien::StrzalkaPodMysza(x, y, m_strzalkiX, m_przyciskiX);
    if (arrow >= 0) {
        if (!m_paskiGraficzne)
            return;
        QToolBar *bar = m_toolBar[size_t(std::clamp(m_pgMenu->currentIndex(), 0, 2))];
        if (arrow == 0) {
            if (bar->x() >= 0)
                QApplication::beep();
            else
                bar->move(bar->x() + 87, bar->y());
        } else {
            bar->move(bar->x() - 87, bar->y());
        }
        return;
    }
    const int slot = TPasekOkien::SlotPodMysza(x, y, m_przyciskiX);
    if (slot < 0 || size_t(slot) >= m_pasek.Wpisy().size())
        return;
    auto *w = qobject_cast<QWidget *>(m_pasek.Wpisy()[size_t(slot)].Okno.data());
    if (!w)
        return;
    if (button == Qt::LeftButton) {
        for (QToolButton *b : std::as_const(m_przyciskiOkien))
            b->setChecked(false);
        PrzyciskOknaClick(w);
        if (QToolButton *b = m_przyciskiOkien.value(w))
            b->setChecked(true);
        m_rysPaska->update();
    } else if (button == Qt::MiddleButton) {
        w->close();
        Timer1Timer();
    }
}

// --- commands ------------------------------------------------------------------------------------

QWidget *TOOGlowneVL::gotoweOkno(const QString &className) const
{
    auto *seq = velmo::StartupSequence::instance();
    QObject *o = seq ? seq->object(className.toStdString()) : nullptr;
    return qobject_cast<QWidget *>(o);
}

QWidget *TOOGlowneVL::oknoJednorazowe(const QString &className)
{
    QPointer<QWidget> &w = m_okna[className];
    if (!w)
        w = velmo::createCommandWindow(className, this);
    return w;
}

QWidget *TOOGlowneVL::PokazOknoStale(const QString &className)
{
    QWidget *w = oknoJednorazowe(className);
    pokazOkno(w);
    return w;
}

void TOOGlowneVL::pokazOkno(QWidget *w)
{
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

bool TOOGlowneVL::dostepneWlasne(const QString &a) const
{
    if (a == QStringLiteral("EdycjaObszarow"))
        return OEdycjaObszarow && OEdycjaObszarow->Pokaz;
    using velmo::commandWindowRegistered;
    if (a == QStringLiteral("AdresySerwerow"))
        return OAdresySerwerow && OAdresySerwerow->Okna();
    if (a == QStringLiteral("Wyjscie") || a == QStringLiteral("FunkcjonalnoscProgramu"))
        return true;
    if (a == QStringLiteral("Ikony"))
        return gotoweOkno(QStringLiteral("TOZarzadzanieIkonami")) != nullptr;
    const auto sledzenie = [](int kind) {
        const auto &allowed = velmo::mainWindowHooks().trackingWindowAllowed;
        return allowed && allowed(kind);
    };
    if (a == QStringLiteral("TOZarzadzanieSledzeniem.NowyPodgladPojazdu"))
        return sledzenie(4);
    if (a == QStringLiteral("TOZarzadzanieSledzeniem.NowyPodgladParametrow"))
        return sledzenie(2);
    if (a == QStringLiteral("ZleceniaDobowe"))
        return commandWindowRegistered(QStringLiteral("TOZlec24_KalTydz"));
    if (a == QStringLiteral("Korytarze"))
        return commandWindowRegistered(QStringLiteral("TONW_EdycjaKorytarzy"))
               || commandWindowRegistered(QStringLiteral("TOKorytarzeED"));
    if (a == QStringLiteral("PodgladPojazdow"))
        return QFile::exists(velmo::programPath(QStringLiteral("TylkoZD.txt"))) || sledzenie(2);
    if (a == QStringLiteral("Sledzenie"))
        return !oglowny || oglowny->ConfigCfg.VuzIvivor_Adres.isEmpty() || sledzenie(5)
               || sledzenie(3);
    if (a == QStringLiteral("StanFloty"))
        return commandWindowRegistered(QStringLiteral("TONW_StanFloty"))
               || commandWindowRegistered(QStringLiteral("TOSledzenieTabela"));
    if (a == QStringLiteral("Przejazdy"))
        return commandWindowRegistered(QStringLiteral("TOEV_Przejazdy"));
    if (a == QStringLiteral("Trasy"))
        return commandWindowRegistered(QStringLiteral("TONW_AnimacjaTrasy"))
               || gotoweOkno(QStringLiteral("TORaportSzczegolowy"))
               || gotoweOkno(QStringLiteral("TOMXGlowneMapa"));
    return false;
}

bool TOOGlowneVL::PolecenieDostepne(const QString &id) const
{
    const velmo::TPolecenie *p = velmo::ZnajdzPolecenie(id);
    if (!p)
        return false;
    switch (p->sposob) {
    case velmo::SposobOtwarcia::Okno:
    case velmo::SposobOtwarcia::Modalnie:
        return velmo::commandWindowRegistered(p->klasa);
    case velmo::SposobOtwarcia::Gotowe:
        return gotoweOkno(p->klasa) != nullptr;
    case velmo::SposobOtwarcia::Wlasne:
        return dostepneWlasne(p->klasa);
    }
    return false;
}

bool TOOGlowneVL::Uruchom(const QString &id, QObject *sender)
{
    // the click that ends a drag of a tool button opens nothing
    if (przeciagnietyKlik(sender))
        return false;
    const velmo::TPolecenie *p = velmo::ZnajdzPolecenie(id);
    if (!p || !PolecenieDostepne(id))
        return false;
    if (p->sprawdza != 0 && !velmo::CzyFunkcjaAktywna(p->sprawdza))
        return false;
    if (p->sposob == velmo::SposobOtwarcia::Wlasne)
        return wykonajWlasne(p->klasa, nullptr);
    otworzOkno(*p);
    // closing the advanced options opened from " Zaawansowane " re-arms the address package
    if (id == QStringLiteral("Zaaw.OpcjeZaawansowane") && oglowny && oglowny->OpcjeZaaw.FastAdr())
        m_licznikPakietu = 0;
    return true;
}

void TOOGlowneVL::otworzOkno(const velmo::TPolecenie &p)
{
    switch (p.sposob) {
    case velmo::SposobOtwarcia::Okno:
        pokazOkno(oknoJednorazowe(p.klasa));
        break;
    case velmo::SposobOtwarcia::Modalnie: {
        QWidget *w = velmo::createCommandWindow(p.klasa, this);
        if (!w)
            break;
        if (p.klasa == QStringLiteral("TOWyborSkorki")) {
            if (auto *s = qobject_cast<TOWyborSkorki *>(w)) {
                s->podglad = [this](bool on, const QString &name) {
                    UstawSkorki(on);
                    if (on)
                        velmo::skorki::ustaw(true, name);
                };
                s->wczytajZapisana = [this] { WczytajSkorke(); };
            }
        }
        if (auto *d = qobject_cast<QDialog *>(w)) {
            d->exec();
        } else {
            w->setWindowModality(Qt::ApplicationModal);
            w->show();
        }
        delete w;
        break;
    }
    case velmo::SposobOtwarcia::Gotowe:
        if (auto *d = qobject_cast<QDialog *>(gotoweOkno(p.klasa)))
            d->exec();
        else
            pokazOkno(gotoweOkno(p.klasa));
        break;
    case velmo::SposobOtwarcia::Wlasne:
        break;
    }
}

bool TOOGlowneVL::wykonajWlasne(const QString &a, QObject *)
{
    if (a == QStringLiteral("AdresySerwerow")) {
        OAdresySerwerow->Pokaz();
        return true;
    }
    if (a == QStringLiteral("EdycjaObszarow")) {
        if (OEdycjaObszarow && OEdycjaObszarow->Pokaz)
            OEdycjaObszarow->Pokaz(*OEdycjaObszarow);
        return true;
    }
    if (a == QStringLiteral("Wyjscie")) {
        close();
        return true;
    }
    if (a == QStringLiteral("FunkcjonalnoscProgramu")) {
        TOSzablonyOpcji w(this);
        if (w.WybierzSzablonDoOdczytu(6) && OParametryFunkcjonalnosci)
            OParametryFunkcjonalnosci->ZastosujSzablon(w);
        return true;
    }
    if (a == QStringLiteral("Ikony")) {
        if (auto *d = qobject_cast<QDialog *>(gotoweOkno(QStringLiteral("TOZarzadzanieIkonami"))))
            d->exec();
        return true;
    }
    // the live windows are opened by the registry, which asks the features and keeps them; each
    // window puts its own button on the window bar
    const auto otworzSledzenie = [](int kind) {
        const auto &open = velmo::mainWindowHooks().openTrackingWindow;
        return open && open(kind);
    };
    if (a == QStringLiteral("TOZarzadzanieSledzeniem.NowyPodgladPojazdu"))
        return otworzSledzenie(4);
    if (a == QStringLiteral("TOZarzadzanieSledzeniem.NowyPodgladParametrow"))
        return otworzSledzenie(2);
    if (a == QStringLiteral("ZleceniaDobowe")) {
        const QString cls = QStringLiteral("TOZlec24_KalTydz");
        if (QWidget *w = m_okna.value(cls)) {
            pokazOkno(w);
            return true;
        }
        QWidget *w = velmo::createCommandWindow(cls, this);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->exec();
        delete w;
        return true;
    }
    if (a == QStringLiteral("Korytarze")) {
        const bool nw = oglowny && glowny::ZezwolenieOknaNW() && oglowny->Config2Cfg.cbKorytarzeNW
                        && velmo::commandWindowRegistered(QStringLiteral("TONW_EdycjaKorytarzy"));
        pokazOkno(oknoJednorazowe(nw ? QStringLiteral("TONW_EdycjaKorytarzy")
                                     : QStringLiteral("TOKorytarzeED")));
        return true;
    }
    if (a == QStringLiteral("PodgladPojazdow")) {
        if (!QFile::exists(velmo::programPath(QStringLiteral("TylkoZD.txt"))))
            return wykonajWlasne(QStringLiteral("TOZarzadzanieSledzeniem.NowyPodgladParametrow"),
                                 nullptr);
        std::vector<velmo::TPojazdListy> list;
        if (ODostepXML)
            for (const TRekPojazdSerwera &v : ODostepXML->OpisyPojazdow)
                list.push_back({v.SN, v.ID, velmo::fromCp1250(v.Nazwa)});
        QDialog d(this);
        d.setWindowTitle(QStringLiteral("Pojazdy"));
        auto *l = new QVBoxLayout(&d);
        auto *lw = new QListWidget(&d);
        lw->addItems(velmo::ListaPojazdowZD(list, glowny::NumerKlienta));
        l->addWidget(lw);
        d.resize(420, 480);
        d.exec();
        return true;
    }
    if (a == QStringLiteral("Sledzenie")) {
        if (!oglowny || oglowny->ConfigCfg.VuzIvivor_Adres.isEmpty()) {
            velmo::ui().showMessage(PomoceVL::TekstGlobalny(QStringLiteral("WymMC")),
                                    QStringLiteral("Warning"), velmo::MessageKind::Warning);
            return true;
        }
        const bool nw = glowny::ZezwolenieOknaNW() && oglowny->Config2Cfg.cbGoogleNW;
        const auto &allowed = velmo::mainWindowHooks().trackingWindowAllowed;
        otworzSledzenie(nw && allowed && allowed(5) ? 5 : 3);
        return true;
    }
    if (a == QStringLiteral("StanFloty")) {
        const bool nw = oglowny && oglowny->Config2Cfg.cbStanFlotyNW
                        && velmo::commandWindowRegistered(QStringLiteral("TONW_StanFloty"));
        pokazOkno(oknoJednorazowe(nw ? QStringLiteral("TONW_StanFloty")
                                     : QStringLiteral("TOSledzenieTabela")));
        return true;
    }
    if (a == QStringLiteral("Przejazdy")) {
        // the window is created on first use even when its feature is not allowed
        QWidget *w = oknoJednorazowe(QStringLiteral("TOEV_Przejazdy"));
        if (velmo::CzyFunkcjaAktywna(14))
            pokazOkno(w);
        return true;
    }
    if (a == QStringLiteral("Trasy")) {
        const bool nw = oglowny && glowny::ZezwolenieOknaNW() && oglowny->Config2Cfg.cbTrasaNW
                        && velmo::commandWindowRegistered(QStringLiteral("TONW_AnimacjaTrasy"));
        if (nw)
            pokazOkno(oknoJednorazowe(QStringLiteral("TONW_AnimacjaTrasy")));
        else if (oglowny && oglowny->OpcjeZaaw.TrasyZew() && gotoweOkno(QStringLiteral("TORaportSzczegolowy"))) {
            // the detailed report opens its route view (the telemetry-on-map window) first; it
            // lives in a higher area, so it is asked by name
            QWidget *raport = gotoweOkno(QStringLiteral("TORaportSzczegolowy"));
            QMetaObject::invokeMethod(raport, "PokazTrasyPojazdow");
            pokazOkno(raport);
        }
        else
            pokazOkno(gotoweOkno(QStringLiteral("TOMXGlowneMapa")));
        return true;
    }
    return false;
}

void TOOGlowneVL::UstawWidocznoscPolecen()
{
    const bool serweEdit = QFile::exists(velmo::programPath(QStringLiteral("serweedit.txt")));
    const auto gate = [](int n) { return velmo::CzyFunkcjaAktywna(n); };
    for (const velmo::TPolecenie &p : velmo::TabelaPolecen()) {
        QAction *a = m_akcje.value(p.id);
        if (!a)
            continue;
        const bool visible = velmo::PolecenieWidoczne(p, gate, serweEdit);
        a->setVisible(visible);
        a->setEnabled(visible && PolecenieDostepne(p.id));
    }
    if (m_paskiGraficzne) {
        for (int i = 0; i < velmo::kLiczbaGuzikow; ++i) {
            const velmo::TGuzikGraficzny &g = velmo::GuzikiGraficzne()[size_t(i)];
            QToolButton *b = m_guzikiGraficzne[size_t(i)];
            if (!b)
                continue;
            const bool on = g.edycja && velmo::CzyFunkcjaAktywna(g.funkcja);
            b->setVisible(on);
            b->setEnabled(on && PolecenieDostepne(QString::fromLatin1(g.polecenie)));
        }
    }
}

void TOOGlowneVL::UstawWidocznoscFunkcji()
{
    for (const auto &[feature, button] : std::as_const(m_guzikiKlasyczneFunkcje)) {
        const bool on = velmo::CzyFunkcjaAktywna(feature);
        button->setVisible(on);
        button->setEnabled(on && PolecenieDostepne(button->objectName()));
    }
    UstawWidocznoscPolecen();
    WczytajUkladPaskow();
}

QToolButton *TOOGlowneVL::GuzikKlasyczny(const QString &id) const
{
    for (const auto &[command, button] : m_guzikiKlasyczne)
        if (command == id)
            return button;
    return nullptr;
}

void TOOGlowneVL::WczytajUkladPaskow()
{
    if (!m_paskiGraficzne)
        return;
    QFile f(velmo::SciezkaUkladu());
    if (!f.open(QIODevice::ReadOnly))
        return;
    const auto positions = velmo::CzytajPozycjeGuzikow(f.readAll());
    for (int bar = 1; bar <= 3; ++bar) {
        QToolBar *tb = m_toolBar[size_t(bar - 1)];
        const std::vector<int> order = velmo::KolejnoscPaska(positions, bar);
        // re-adding the buttons in the sorted order places them left to right
        for (int i : order) {
            QToolButton *b = m_guzikiGraficzne[size_t(i)];
            const bool visible = !b->isHidden();
            for (QAction *a : tb->actions())
                if (tb->widgetForAction(a) == b)
                    tb->removeAction(a);
            tb->addWidget(b);
            b->setVisible(visible);
        }
    }
    UstawWidocznoscPolecen();
}

void TOOGlowneVL::ZapiszUkladPaskow()
{
    if (!m_paskiGraficzne)
        return;
    // the buttons stand 87 pixels apart in their toolbar's order (a page not shown has no
    // geometry of its own yet)
    std::array<int, velmo::kLiczbaGuzikow> lefts{};
    lefts.fill(-10);
    for (QToolBar *bar : m_toolBar) {
        int left = 0;
        for (QAction *a : bar->actions()) {
            auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a));
            const auto it = std::find(m_guzikiGraficzne.begin(), m_guzikiGraficzne.end(), b);
            if (!b || it == m_guzikiGraficzne.end() || b->isHidden())
                continue;
            lefts[size_t(it - m_guzikiGraficzne.begin())] = left;
            left += velmo::kKrokGuzikow;
        }
    }
    if (!velmo::ZapiszUklad(lefts))
        TraceBledow(QStringLiteral("Nie można zapisać pliku guzikipoz.cfg"));
}

void TOOGlowneVL::UstawPostepOkna(int rodzaj, int maksimum, int pozycja)
{
    if (rodzaj < 0 || rodzaj >= kLiczbaRodzajow)
        return;
    auto &g = m_postep[size_t(rodzaj)];
    if (maksimum >= 0)
        g.first = maksimum;
    g.second = pozycja;
    if (m_toolBar[1])
        m_toolBar[1]->update();
}

std::pair<int, int> TOOGlowneVL::PostepOkna(int rodzaj) const
{
    if (rodzaj < 0 || rodzaj >= kLiczbaRodzajow)
        return {0, 0};
    return m_postep[size_t(rodzaj)];
}


// --- graphic toolbar: dragging and picture hints -------------------------------------------------

void TOOGlowneVL::SprawdzPrzeciaganie()
{
    if (!m_guzikWcisniety)
        return;
    if (m_guzikWcisniety != m_guzikPodMysza) {
        m_licznikPrzeciagania = -1;
        return;
    }
    if (m_licznikPrzeciagania < 0)
        return;
    if (++m_licznikPrzeciagania < 6)
        return;
    // held still for about 600 ms: the button is dragged
    m_licznikPrzeciagania = -1;
    QToolButton *source = m_guzikWcisniety;
    m_guzikPrzeciagany = source;
    m_zrodloPrzeciagania = source;
    m_guzikWcisniety = nullptr;
    auto *drag = new QDrag(source);
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/x-velmo-guzik"), source->objectName().toLatin1());
    drag->setMimeData(data);
    drag->setPixmap(source->grab());
    drag->exec(Qt::MoveAction);
}

void TOOGlowneVL::upuscGuzik(QToolButton *target)
{
    QToolButton *source = m_zrodloPrzeciagania;
    m_zrodloPrzeciagania = nullptr;
    if (!source || source == target || source->parentWidget() != target->parentWidget())
        return;
    auto *bar = qobject_cast<QToolBar *>(target->parentWidget());
    if (!bar)
        return;
    QAction *sourceAction = nullptr, *targetAction = nullptr;
    for (QAction *a : bar->actions()) {
        if (bar->widgetForAction(a) == source)
            sourceAction = a;
        if (bar->widgetForAction(a) == target)
            targetAction = a;
    }
    if (!sourceAction || !targetAction)
        return;
    // standing left of the target the source goes behind it, else before it
    const QList<QAction *> before0 = bar->actions();
    const bool wasLeft = before0.indexOf(sourceAction) < before0.indexOf(targetAction);
    bar->removeAction(sourceAction);
    const QList<QAction *> actions = bar->actions();
    const qsizetype at = actions.indexOf(targetAction);
    QAction *before = wasLeft ? (at + 1 < actions.size() ? actions[at + 1] : nullptr) : targetAction;
    QWidget *w = source;
    if (before)
        bar->insertWidget(before, w);
    else
        bar->addWidget(w);
    w->show();
    bar->layout()->activate();
    ZapiszUkladPaskow();
}

bool TOOGlowneVL::przeciagnietyKlik(QObject *sender)
{
    if (sender && sender == m_guzikPrzeciagany) {
        m_guzikPrzeciagany = nullptr;
        return true;
    }
    return false;
}

void TOOGlowneVL::PodpowiedziPaskow()
{
    if (!m_paskiGraficzne || !m_hint || !oglowny || oglowny->Config2Cfg.HintWindowSek <= 0)
        return;
    if (velmo::ticksSince(PomoceVL::CzasPodswietleniaMenu.load()) < 1000) {
        ukryjPodpowiedz();
        return;
    }
    QToolButton *found = nullptr;
    for (QToolButton *b : m_guzikiGraficzne) {
        if (!b || b != m_guzikPodMysza || !b->isVisible())
            continue;
        if (QRect(b->mapToGlobal(QPoint(0, 0)), b->size()).contains(QCursor::pos()))
            found = b;
        else
            m_guzikPodMysza = nullptr;
        break;
    }
    const QString picture = found ? found->property("hintPicture").toString() : QString();
    if (picture.isEmpty()) {
        ukryjPodpowiedz();
        return;
    }
    if (m_hint->Sciezka != picture) {
        m_hint->Sciezka = picture;
        m_hint->PokazObraz();
    }
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    QPoint at(found->mapToGlobal(QPoint(found->width() / 2, 0)).x() - m_hint->width() / 2,
              frameGeometry().bottom() + 1);
    at.setX(std::clamp(at.x(), screenArea.left(), std::max(screenArea.left(),
                                                            screenArea.right() - m_hint->width())));
    m_hint->move(at);
    if (m_podpowiedzPokazana)
        return;
    if (m_licznikPodpowiedzi < oglowny->Config2Cfg.HintWindowSek) {
        ++m_licznikPodpowiedzi;
        return;
    }
    m_licznikPodpowiedzi = 0;
    m_hint->setWindowOpacity(0.0);
    m_hint->show();
    m_podpowiedzPokazana = true;
}

void TOOGlowneVL::ukryjPodpowiedz()
{
    m_podpowiedzPokazana = false;
}

void TOOGlowneVL::ZanikaniePodpowiedzi()
{
    if (!m_hint || !m_hint->isVisible())
        return;
    const double o = m_hint->windowOpacity();
    if (m_podpowiedzPokazana) {
        if (o < 1.0)
            m_hint->setWindowOpacity(std::min(1.0, o + 40 / 255.0));
    } else if (o - 20 / 255.0 < 22 / 255.0) {
        m_hint->hide();
    } else {
        m_hint->setWindowOpacity(o - 20 / 255.0);
    }
}

// --- services ------------------------------------------------------------------------------------

void TOOGlowneVL::UstawSkorki(bool on) { velmo::skorki::ustaw(on, QString()); }

void TOOGlowneVL::WczytajSkorke()
{
    bool error = false;
    const std::optional<QString> line = OGlowneVL::CzytajPlikSkorki(&error);
    if (error) {
        velmo::ui().beep();
        return;
    }
    if (!line)
        return;
    if (*line == OGlowneVL::kBrakSkorki)
        UstawSkorki(false);
    else
        velmo::skorki::ustaw(true, *line);
}

void TOOGlowneVL::OdswiezMenuFunkcjonalnosci()
{
    if (!m_menuFunkcjonalnosc)
        return;
    m_menuFunkcjonalnosc->clear();
    velmo::OptionTemplates templates;
    QStringList names;
    templates.ListaNazwSzablonow(6, names);
    for (const QString &name : names) {
        QAction *a = m_menuFunkcjonalnosc->addAction(name);
        connect(a, &QAction::triggered, this, [this, a] { SzablonFunkcjonalnosciClick(a->text()); });
    }
}

void TOOGlowneVL::SzablonFunkcjonalnosciClick(const QString &caption)
{
    velmo::OptionTemplates templates;
    QString name = caption;
    name.remove(u'&');
    templates.ZnajdzLubDodajSzablon(6, name);
    if (!OParametryFunkcjonalnosci)
        return;
    OParametryFunkcjonalnosci->ZastosujSzablon(templates);
    if (!OParametryFunkcjonalnosci->Zapisz())
        velmo::ui().beep();
}

QWidget *TOOGlowneVL::pokazNaWierzchu(QPointer<QWidget> &okno, const QString &className)
{
    if (!okno)
        okno = velmo::createCommandWindow(className, this);
    if (okno) {
        okno->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        pokazOkno(okno);
    }
    return okno;
}

bool TOOGlowneVL::PobierzDefinicjeSygnalow()
{
    const auto &choose = velmo::mainWindowHooks().chooseVehicles;
    const std::optional<QList<int>> ids = choose ? choose() : std::nullopt;
    if (!ids || ids->isEmpty())
        return false;
    QList<std::int32_t> serials;
    for (int id : *ids) {
        std::int32_t sn = 0;
        if (ODostepXML)
            for (const TRekPojazdSerwera &v : ODostepXML->OpisyPojazdow)
                if (v.ID == id)
                    sn = v.SN;
        serials.append(sn);
    }
    if (OGlowneVL::PobierzDefinicjeSygnalow(serials) < 0)
        velmo::ui().beep();
    return true;
}

QWidget *TOOGlowneVL::PokazSzukajAdresu()
{
    return pokazNaWierzchu(m_szukajAdresu, QStringLiteral("TOMapa_SzukajAdresu"));
}

QWidget *TOOGlowneVL::PokazSzukajAdresu2()
{
    return pokazNaWierzchu(m_szukajAdresu2, QStringLiteral("TOMapa_SzukajAdresu2"));
}

void TOOGlowneVL::UtworzPanelSMS() { oknoJednorazowe(QStringLiteral("TOKomSMS_Panel")); }
void TOOGlowneVL::UtworzPanelRQ2() { oknoJednorazowe(QStringLiteral("TOKomRQ2_Panel")); }

// --- help ----------------------------------------------------------------------------------------

void TOOGlowneVL::PokazTematPomocy(const QString &fileName)
{
    const QString path = velmo::programPath(QStringLiteral("doc/Htm1/") + fileName);
    if (QFile::exists(path))
        velmo::ui().openDocument(path);
}

void TOOGlowneVL::Automatycznakontrolastref1Click()
{
    PokazDokument(QStringLiteral("doc/Tutorial08xml.pdf"));
}

void TOOGlowneVL::PokazDokument(const QString &relativePath)
{
    const QString path = velmo::programPath(relativePath);
    if (QFile::exists(path))
        velmo::ui().openDocument(path);
    else
        Robocze::Komunikat(QStringLiteral("Nie ma wymaganego pliku dokumentacji"),
                           QStringLiteral("Uwaga"));
}

void TOOGlowneVL::PokazPomocKontekstowa()
{
    try {
        if (const TWpisPaskaOkien *e = AktywnyWpisPaska()) {
            const QString topic = TPasekOkien::TematPomocy(e->Rodzaj);
            if (!topic.isEmpty()) {
                PokazTematPomocy(topic);
                return;
            }
        }
        QWidget *active = QApplication::activeWindow();
        if (!active)
            return;
        static const std::pair<const char *, const char *> dialogs[] = {
            {"TOEdycjaObszarow", "Newtopic11.html"},   {"TODefOkresZaawDB", "Newtopic125.html"},
            {"TOTrasyEdycja", "Newtopic39.html"},      {"TOZlec24_KalTydz", "Newtopic59.html"},
            {"TOFakturyTankowan", "Newtopic41.html"},  {"TOPojazdyStrefyEDx", "Newtopic107.html"},
            {"TOPlanyTras_Kalendarz", "Newtopic43.html"}, {"TODniSpec_Kal", "Newtopic109.html"},
            {"TOEdycjaKierowcow", "Newtopic13.html"},  {"TOKorytarzeED", "Newtopic47.html"},
            {"TOSublicencjeEdycja", "Newtopic110.html"},
            {"TOQarn_RolnEdycjaObszarow", "Newtopic51.html"},
            {"TOOpcjeZaawansowane", "Newtopic54.html"}, {"TOAdresySerwerow", "Newtopic53.html"},
        };
        for (const auto &[cls, topic] : dialogs)
            // a window is known by its class; some carry their form's name as object name
            if (active->inherits(cls) || active->objectName() == QLatin1String(cls)) {
                PokazTematPomocy(QString::fromLatin1(topic));
                return;
            }
    } catch (...) {
    }
}
