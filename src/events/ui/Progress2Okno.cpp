#include "events/ui/Progress2Okno.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

#include <cmath>

// The running picture: four positions of a ring of dots, the lit dot moving a quarter turn per
// picture. It sits over the middle of the bar and lets the mouse through.
class TOProgress2Okno::Animacja : public QWidget
{
public:
    explicit Animacja(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFixedSize(28, 28);
    }
    int klatka = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(14, 14);
        for (int i = 0; i < 8; ++i) {
            const double a = (i * 45.0 - 90.0) * M_PI / 180.0;
            const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * 9.0;
            // the lit pair of dots moves two positions per picture
            const int lit = (2 * klatka) % 8;
            const bool on = i == lit || i == (lit + 1) % 8;
            p.setPen(Qt::NoPen);
            p.setBrush(on ? QColor(255, 255, 255) : QColor(255, 255, 255, 110));
            p.drawEllipse(at, on ? 2.8 : 2.0, on ? 2.8 : 2.0);
        }
    }
};

TOProgress2Okno::TOProgress2Okno(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("OProgress2"));
    setFixedSize(404, 29);
    setWindowOpacity(180.0 / 255.0);

    pg = new QProgressBar(this);
    pg->setObjectName(QStringLiteral("pg"));
    pg->setGeometry(5, 5, 396, 20);
    pg->setTextVisible(false);
    // teal, red and yellow along the bar
    pg->setStyleSheet(QStringLiteral(
            "QProgressBar { border: 1px solid rgb(0,90,90); background: rgb(0,110,110); }"
            "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
            "stop:0 rgb(0,128,128), stop:0.5 rgb(220,30,30), stop:1 rgb(255,230,0)); }"));

    m_animacja = new Animacja(this);
    m_animacja->move((width() - 28) / 2, 0);
    m_animacja->raise();
}

void TOProgress2Okno::pokazOkno()
{
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    raise();
}

void TOProgress2Okno::zamknijOkno()
{
    hide();
}

void TOProgress2Okno::ustawPasek(int minimum, int maximum, int position)
{
    pg->setRange(minimum, maximum);
    pg->setValue(position);
}

void TOProgress2Okno::rysujKlatke(int frame)
{
    m_klatka = frame;
    m_animacja->klatka = frame;
    m_animacja->update();
}

void TOProgress2Okno::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 128, 128));
}

void zainstalujOknoProgress2(TOProgress2 &logika)
{
    logika.ustawWidok(std::make_unique<TOProgress2Okno>());
}
