/*
 * Paints and drives the start window, a frameless splash widget that shows a logo, an
 * advertisement or a drawn text fallback. The constructor loads the logo; WczytajReklame() may
 * replace it and set m_reklamaPokazana, which later makes ZamknijPoReklamie() wait before hiding.
 * Loading comes before Pokaz(), whose final opacity depends on m_obraz. A one-second timer raises
 * the window while it is visible and LogowanieNieudane is false.
 */
#include "shell/ui/OknoPoczatkuLogowanie.h"

#include "core/PomoceVL.h"
#include "core/TColor.h"
#include "core/Version.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <QEventLoop>

#include <random>

QPointer<TOOknoPoczatkuLogowanie> OOknoPoczatkuLogowanie;
bool LogowanieNieudane = false;

TOOknoPoczatkuLogowanie::TOOknoPoczatkuLogowanie(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::SplashScreen)
{
    setObjectName(QStringLiteral("TOOknoPoczatkuLogowanie"));
    setWindowTitle(QStringLiteral("Start"));
    setAttribute(Qt::WA_TranslucentBackground, false);
    // The widget is still hidden, so Qt holds the resize event back until it is shown; by then
    // m_label exists, which resizeEvent() relies on.
    resize(337, 327);

    m_label = new QLabel(QStringLiteral("Inicjalizacja..."), this);
    m_label->setAlignment(Qt::AlignCenter);
    QFont f = m_label->font();
    f.setPointSizeF(f.pointSizeF() * 0.95);
    m_label->setFont(f);
    m_label->setStyleSheet(QStringLiteral("color: rgb(60,72,96); background: transparent;"));

    // A failed load leaves m_obraz null, and paintEvent() then draws the text look.
    m_obraz.load(velmo::programPath(QStringLiteral("gfx/Logo/LogoStart.bmp")));

    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &TOOknoPoczatkuLogowanie::Timer1Timer);
    m_timer1.start();

    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TOOknoPoczatkuLogowanie::WczytajReklame()
{
    QString path = velmo::programPath(QStringLiteral("gfx/ReklamaStala.jpg"));
    if (!QFile::exists(path))
        path = velmo::programPath(QStringLiteral("reklama/")
                                  + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                  + QStringLiteral(".jpg"));
    // Loading into a local image keeps the logo in m_obraz when the advertisement is missing or
    // unreadable.
    QImage img;
    if (!QFile::exists(path) || !img.load(path))
        return;
    m_obraz = img;
    // Leaves a 5-pixel gradient border: a 400x300 picture gives a 410x310 window, and paintEvent()
    // draws it at (5, 5).
    resize(img.width() + 10, img.height() + 10);
    m_gradientOd = QColor(1, 6, 33);
    m_gradientDo = QColor(2, 16, 100);
    m_reklamaPokazana = true;
    m_label->hide();
    update();
}

void TOOknoPoczatkuLogowanie::Pokaz()
{
    setWindowOpacity(0.0);
    show();
    for (int step = 1; step <= 32; ++step) {
        setWindowOpacity((7.0 * step) / 255.0);
        // The fade blocks its caller, so events are handled here to let the window paint between
        // steps.
        QApplication::processEvents();
        QThread::msleep(1);
    }
    if (!m_obraz.isNull())
        setWindowOpacity(1.0);
}

namespace {

std::function<void(int)> &waitFunction()
{
    // Created on first use and empty until a replacement is set, in which case ZamknijPoReklamie()
    // uses its own event loop.
    static std::function<void(int)> f;
    return f;
}

} // namespace

void TOOknoPoczatkuLogowanie::setWaitForAdvertisement(std::function<void(int ms)> wait)
{
    waitFunction() = std::move(wait);
}

void TOOknoPoczatkuLogowanie::ZamknijPoReklamie()
{
    if (m_reklamaPokazana && isVisible()) {
        static std::mt19937 random{std::random_device{}()};
        const int ms = std::uniform_int_distribution<int>(1000, 4999)(random);
        if (waitFunction()) {
            waitFunction()(ms);
        } else {
            // The nested loop blocks this method but keeps timers and painting running until the
            // single shot ends it; only then is the window hidden.
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    hide();
}

void TOOknoPoczatkuLogowanie::Timer1Timer()
{
    if (!LogowanieNieudane && isVisible())
        raise();
}

void TOOknoPoczatkuLogowanie::resizeEvent(QResizeEvent *)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 7.5, 7.5);
    // The mask cuts the corners with the same 7.5 radius as the border drawn at the end of
    // paintEvent().
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    m_label->setGeometry(0, height() - 46, width(), 22);
}

void TOOknoPoczatkuLogowanie::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    PomoceVL::RysujGradient(p, rect(), velmo::fromQColor(m_gradientOd), velmo::fromQColor(m_gradientDo),
                            PomoceVL::GradientOdGory);

    if (!m_obraz.isNull()) {
        const QPoint at((width() - m_obraz.width()) / 2, (height() - m_obraz.height()) / 2);
        p.drawImage(at, m_obraz);
    } else {
        // the design-time look when no start picture lies beside the program
        const QRectF r(0, 70, width(), 90);
        QFont big = font();
        big.setPixelSize(58);
        big.setBold(true);
        big.setLetterSpacing(QFont::PercentageSpacing, 108);
        p.setFont(big);
        p.setPen(QColor(24, 58, 112));
        p.drawText(r, Qt::AlignCenter, velmo::kNazwaProgramu);

        QFont sub = font();
        sub.setPixelSize(15);
        p.setFont(sub);
        p.setPen(QColor(70, 96, 138));
        p.drawText(QRectF(0, 160, width(), 24), Qt::AlignCenter,
                   QStringLiteral("Monitoring pojazdów GPS"));

        p.setPen(QPen(QColor(120, 150, 196), 1));
        p.drawLine(QPointF(width() * 0.25, 196), QPointF(width() * 0.75, 196));

        QFont ver = font();
        ver.setPixelSize(12);
        p.setFont(ver);
        p.setPen(QColor(96, 112, 140));
        p.drawText(QRectF(0, 204, width(), 20), Qt::AlignCenter, velmo::kWersja);
    }
    p.setPen(QPen(QColor(150, 170, 200), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1-pixel pen on the outermost pixels, so the border is not
    // cut off at the window's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7.5, 7.5);
}
