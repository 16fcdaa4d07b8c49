/*
 * Turns due schedule entries into small reminder windows. Each minute a timer lets Logika reload
 * if needed, frees the windows that have been hidden and asks Logika which entries are due; a due
 * entry gets a window unless it is suspended or already has one. The window's buttons call back
 * into the module with the entry's XID and then hide the window, so the windows are deleted by the
 * module that lists them. The module must therefore outlive its windows, and its destructor
 * deletes them first.
 */
#include "fleet/ui/PowiadomienieTerminarza.h"

#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "fleet/ui/TerminarzPojazdu.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

TOGrafikPojPowiad *OGrafikPojPowiad = nullptr;

using namespace velmo::terminarz;

TOGrafikPojOknoPowiad::TOGrafikPojOknoPowiad(TOGrafikPojPowiad &modul, std::int32_t xid)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_modul(modul)
    , m_xid(xid)
{
    setObjectName(QStringLiteral("OGrafikPojOknoPowiad"));
    setWindowTitle(QStringLiteral("Powiadomienie"));
    setWindowOpacity(200 / 255.0);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    root->setSpacing(6);
    auto *naglowek = new QLabel(QStringLiteral("Przypomnienie dla pojazdu:"), this);
    lPojazd = new QLabel(this);
    lPojazd->setObjectName(QStringLiteral("lPojazd"));
    QFont f = lPojazd->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    lPojazd->setFont(f);
    lPowod = new QLabel(this);
    lPowod->setObjectName(QStringLiteral("lPowod"));
    lAkcja = new QLabel(this);
    lAkcja->setObjectName(QStringLiteral("lAkcja"));
    lAkcja->setWordWrap(true);
    root->addWidget(naglowek);
    root->addWidget(lPojazd);
    root->addWidget(lPowod);
    root->addWidget(lAkcja, 1);
    root->addSpacing(6);
    auto *przyciski = new QHBoxLayout;
    przyciski->setSpacing(4);
    bOdrzuc = new QPushButton(QStringLiteral("Odrzuć na "), this);
    bOdrzuc->setObjectName(QStringLiteral("bOdrzuc"));
    eGodziny = new QLineEdit(QStringLiteral("24"), this);
    eGodziny->setObjectName(QStringLiteral("eGodziny"));
    eGodziny->setFixedWidth(36);
    eGodziny->setAlignment(Qt::AlignRight);
    bWykonano = new QPushButton(QStringLiteral("Wykonano"), this);
    bWykonano->setObjectName(QStringLiteral("bWykonano"));
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    bZamknij->setObjectName(QStringLiteral("bZamknij"));
    przyciski->addWidget(bOdrzuc);
    przyciski->addWidget(eGodziny);
    przyciski->addWidget(new QLabel(QStringLiteral("h"), this));
    przyciski->addSpacing(12);
    przyciski->addWidget(bWykonano);
    przyciski->addWidget(bZamknij);
    root->addLayout(przyciski);
    connect(bOdrzuc, &QPushButton::clicked, this, &TOGrafikPojOknoPowiad::bOdrzucClick);
    connect(bWykonano, &QPushButton::clicked, this, &TOGrafikPojOknoPowiad::bWykonanoClick);
    // Closing only hides the window and tells the module nothing, so the entry can come back at
    // the next tick if Logika still reports it due.
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::hide);
    setFixedWidth(380);
}

void TOGrafikPojOknoPowiad::Ustaw(const QString &pojazd, const QString &powod, const QString &akcja)
{
    lPojazd->setText(pojazd);
    lPowod->setText(powod);
    lAkcja->setText(akcja);
    // The width is fixed, so this adjusts the height to the new texts, the wrapped lAkcja above
    // all.
    adjustSize();
}

void TOGrafikPojOknoPowiad::bOdrzucClick()
{
    // A result of 0 means no usable number of hours: nothing is postponed and the window stays
    // open for a correction.
    const std::int32_t n = GodzinyOdlozenia(eGodziny->text());
    if (n == 0)
        return;
    m_modul.Odloz(m_xid, n);
    hide();
}

void TOGrafikPojOknoPowiad::bWykonanoClick()
{
    m_modul.OznaczWykonane(m_xid);
    hide();
}

void TOGrafikPojOknoPowiad::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(251, 241, 133));
    p.fillRect(rect(), g);
    p.setPen(QColor(170, 150, 60));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk by one to keep them inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TOGrafikPojOknoPowiad::mousePressEvent(QMouseEvent *event)
{
    // the background moves the window, as a caption would
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

// --- the module ----------------------------------------------------------------------------------

TOGrafikPojPowiad::TOGrafikPojPowiad(TPowiadomieniaTerminarzaLogika::TUslugi uslugi,
                                     QObject *parent)
    : QObject(parent)
    , Logika(std::move(uslugi))
{
    setObjectName(QStringLiteral("OGrafikPojPowiad"));
    OGrafikPojPowiad = this;
    Timer1.setInterval(60000);
    connect(&Timer1, &QTimer::timeout, this, &TOGrafikPojPowiad::Timer1Timer);
    Timer1.start();
}

TOGrafikPojPowiad::~TOGrafikPojPowiad()
{
    // The windows hold a reference to this module, so they go while its members are still alive.
    // Logika is also still usable here, as members are destroyed after this body.
    Timer1.stop();
    for (TRekOknoPowiad &o : m_okna)
        delete o.Okno.data();
    m_okna.clear();
    Logika.ZapiszWstrzymania();
    if (OGrafikPojPowiad == this)
        OGrafikPojPowiad = nullptr;
}

void TOGrafikPojPowiad::Timer1Timer()
{
    Logika.PrzeladujGdyTrzeba();
    for (auto it = m_okna.begin(); it != m_okna.end();) {
        // The QPointer is null when something else already deleted the window; deleting null does
        // nothing, and the record is dropped either way.
        if (!it->Okno || !it->Okno->isVisible()) {
            delete it->Okno.data();
            it = m_okna.erase(it);
        } else {
            ++it;
        }
    }
    // The pass comes after the cleanup: a record left for a hidden window would make
    // PokazPowiadomienie skip its entry for another minute.
    SprawdzTerminy(Logika.Teraz());
}

void TOGrafikPojPowiad::SprawdzTerminy(TDateTime teraz)
{
    for (const TPowodPowiadomienia &p : Logika.SprawdzTerminy(teraz))
        PokazPowiadomienie(p);
}

void TOGrafikPojPowiad::PokazPowiadomienie(const TPowodPowiadomienia &p)
{
    if (Logika.CzyWstrzymane(p.XID, Logika.Teraz()))
        return;
    // One window per XID: an entry that stays due is reported again at later ticks while its
    // window is still open.
    for (const TRekOknoPowiad &o : m_okna)
        if (o.XID == p.XID)
            return;
    auto *okno = new TOGrafikPojOknoPowiad(*this, p.XID);
    const QString pojazd = OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(p.SN)
                                         : QStringLiteral("Brak:") + QString::number(p.SN);
    okno->Ustaw(pojazd, p.Powod, p.Opis);
    const QScreen *ekran = QGuiApplication::primaryScreen();
    const QSize s = ekran ? ekran->size() : QSize(1024, 768);
    // The division is done in whole numbers before multiplying, so the corner lies near the middle
    // of the width and a little above the middle of the height: 1920 x 1080 gives 160 * 6 = 960
    // and 77 * 6 = 462.
    okno->move((s.width() / 12) * 6, (s.height() / 14) * 6);
    okno->show();
    if (oglowny)
        oglowny->LicznikMigania = 2;
    m_okna.push_back({p.XID, okno});
}

void TOGrafikPojPowiad::Odloz(std::int32_t xid, std::int32_t godziny)
{
    Logika.Odloz(xid, godziny);
}

void TOGrafikPojPowiad::OznaczWykonane(std::int32_t xid)
{
    // An open schedule is reloaded only when Logika accepted the change and the schedule's global
    // pointer is set.
    if (Logika.OznaczWykonane(xid) && OGrafikPojED)
        OGrafikPojED->Przeladuj();
}
