/*
 * Shows a small tool window with a map box, two zoom buttons and a check box, and forwards what
 * the user does to the logic object it owns. The logic calls back through `okno.odswiez` and
 * `okno.stanPrzyciskow`, and a half-second timer drives it while the window is visible. `uklad()`
 * places the controls and then tells the logic the size of the map box. The first window made
 * registers itself in the global pointer.
 */
#include "reporting/ui/detail/RPSzczegMapkaMC.h"

#include "core/ui/RoboczeKontrolki.h"

#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

TORPSzczegMapkaMC *ORPSzczegMapkaMC = nullptr;

namespace {

// The map box: the logic's bitmap with the vehicle marker over it.
class TPoleMapki : public QWidget
{
public:
    TPoleMapki(TRPSzczegMapkaMC &logika, QWidget *parent)
        : QWidget(parent)
        , m_logika(logika)
    {
        // `paintEvent` fills the whole box itself, which this attribute promises to Qt; without
        // that fill old pixels would show through.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, m_logika.Bitmapa);
        if (const std::optional<QPoint> z = m_logika.PikselZnacznika()) {
            const QImage &obraz = TORPSzczegMapkaMC::ObrazPojazdu();
            // The image's top left goes half its size up and left of the point: a marker at (100,
            // 80) draws the 22 x 22 image from (89, 69).
            p.drawImage(*z - QPoint(obraz.width() / 2, obraz.height() / 2), obraz);
        }
    }

private:
    TRPSzczegMapkaMC &m_logika;
};

} // namespace

const QImage &TORPSzczegMapkaMC::ObrazPojazdu()
{
    static const QImage obraz = [] {
        QImage im(22, 22, QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::transparent);
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(20, 40, 120), 1.5));
        p.setBrush(QColor(255, 210, 0));
        p.drawEllipse(QRectF(1.5, 1.5, 19, 19));
        // a small arrow-like car body
        QPainterPath auto_;
        auto_.addRoundedRect(QRectF(6, 8, 10, 7), 2, 2);
        p.setBrush(QColor(200, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawPath(auto_);
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QRectF(7, 14, 3, 3));
        p.drawEllipse(QRectF(12, 14, 3, 3));
        return im;
    }();
    return obraz;
}

TORPSzczegMapkaMC::TORPSzczegMapkaMC(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("ORPSzczegMapkaMC"));
    setWindowTitle(QStringLiteral("Mapa"));
    // A hidden widget gets its resize event only when it is shown, so `uklad()` does not run here,
    // before the controls exist.
    resize(420, 360);
    Im1 = new TPoleMapki(m_logika, this);
    Im1->setObjectName(QStringLiteral("Im1"));
    SpeedButton6 = new QToolButton(this);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setText(QStringLiteral("−"));
    SpeedButton6->setToolTip(QStringLiteral("Oddal"));
    SpeedButton7 = new QToolButton(this);
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
    SpeedButton7->setText(QStringLiteral("+"));
    SpeedButton7->setToolTip(QStringLiteral("Przybliż"));
    cbObsz = new QCheckBox(QStringLiteral("Obszary"), this);
    cbObsz->setObjectName(QStringLiteral("cbObsz"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);

    m_logika.okno.odswiez = [this] { Im1->update(); };
    m_logika.okno.stanPrzyciskow = [this] {
        SpeedButton6->setEnabled(!m_logika.Zajety);
        SpeedButton7->setEnabled(!m_logika.Zajety);
    };
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { m_logika.ZoomMinus(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { m_logika.ZoomPlus(); });
    connect(cbObsz, &QCheckBox::toggled, this, [this](bool on) {
        m_logika.PokazObszary = on;
        m_logika.OdliczanieRysowania = 1;
    });
    connect(Timer1, &QTimer::timeout, this, &TORPSzczegMapkaMC::Timer1Timer);
    Timer1->start();
    uklad();
    Robocze::UstawGradientyFormy(this);
    if (!ORPSzczegMapkaMC)
        ORPSzczegMapkaMC = this;
}

TORPSzczegMapkaMC::~TORPSzczegMapkaMC()
{
    // A second window did not take the pointer over, so its destruction must leave the registered
    // one alone.
    if (ORPSzczegMapkaMC == this)
        ORPSzczegMapkaMC = nullptr;
}

void TORPSzczegMapkaMC::UstawWiersz(int wiersz)
{
    m_logika.BiezacyWiersz = wiersz;
    m_logika.OdliczanieCentrowania = 2;
}

void TORPSzczegMapkaMC::Timer1Timer()
{
    // Ticks while the window is hidden are dropped, so the logic's own timer step does not run
    // then.
    if (!isVisible())
        return;
    // the pointer over the map says whether the map is still waiting for tiles
    Im1->setCursor(m_logika.StanKafelkow == 0 ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    m_logika.Timer1Timer();
}

void TORPSzczegMapkaMC::showEvent(QShowEvent *e)
{
    m_logika.PokazOkno();
    QWidget::showEvent(e);
}

void TORPSzczegMapkaMC::resizeEvent(QResizeEvent *e)
{
    uklad();
    QWidget::resizeEvent(e);
}

void TORPSzczegMapkaMC::uklad()
{
    const int w = width(), h = height();
    // The bottom 23 pixels are kept for the buttons: a window 360 high gives a map 337 high, and a
    // very low one still gets one pixel.
    Im1->setGeometry(0, 0, w, std::max(1, h - 23));
    SpeedButton6->setGeometry(2, h - 22, 20, 20);
    SpeedButton7->setGeometry(24, h - 22, 20, 20);
    cbObsz->setGeometry(52, h - 19, 100, 17);
    m_logika.UstawRozmiar(Im1->size());
}
