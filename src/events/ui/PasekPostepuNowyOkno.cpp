#include "events/ui/PasekPostepuNowyOkno.h"

#include "core/TColor.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/RoboczeKontrolki.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
// the main bar counts in tenths of a percent, so that small steps still move it
constexpr int kSkala = 10;
} // namespace

TOProgressBarOkno::TOProgressBarOkno(TOProgressBar *logika, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_logika(logika)
{
    setObjectName(QStringLiteral("OProgressBar"));
    setFixedSize(441, 71);

    MainPanel = new velmo::GradientPanel(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setGeometry(rect());
    MainPanel->setFrameColour(velmo::kolorRGB(150, 170, 200));

    cxProgressBar = new QProgressBar(MainPanel);
    cxProgressBar->setObjectName(QStringLiteral("cxProgressBar"));
    cxProgressBar->setGeometry(8, 8, 425, 18);
    cxProgressBar->setRange(0, 100 * kSkala);
    cxProgressBar->setFormat(QStringLiteral("%p%"));
    cxProgressBar->setAlignment(Qt::AlignCenter);

    cxProgressBar1 = new QProgressBar(MainPanel);
    cxProgressBar1->setObjectName(QStringLiteral("cxProgressBar1"));
    cxProgressBar1->setGeometry(8, 28, 425, 8);
    cxProgressBar1->setTextVisible(false);
    cxProgressBar1->setStyleSheet(QStringLiteral(
            "QProgressBar { border: 1px solid rgb(150,170,200); background: white; }"
            "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
            "stop:0 rgb(255,170,40), stop:1 rgb(255,255,0)); }"));
    cxProgressBar1->hide();

    cxInfoLabel = new QLabel(MainPanel);
    cxInfoLabel->setObjectName(QStringLiteral("cxInfoLabel"));
    cxInfoLabel->setGeometry(8, 40, 321, 24);
    cxInfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    CancelBtn = new QPushButton(QStringLiteral("Anuluj"), MainPanel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(360, 40, 73, 25);
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        if (m_logika)
            m_logika->CancelBtnClick();
    });

    Robocze::UstawGradientyFormy(this);
    for (QWidget *w : {static_cast<QWidget *>(MainPanel), static_cast<QWidget *>(cxInfoLabel),
                       static_cast<QWidget *>(cxProgressBar),
                       static_cast<QWidget *>(cxProgressBar1)})
        w->installEventFilter(this);
}

void TOProgressBarOkno::pokazOkno()
{
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    raise();
}

void TOProgressBarOkno::ukryjOkno()
{
    hide();
}

void TOProgressBarOkno::ustawPasek(double percent)
{
    cxProgressBar->setValue(int(std::lround(std::clamp(percent, 0.0, 100.0) * kSkala)));
}

void TOProgressBarOkno::ustawOpis(const QString &text)
{
    cxInfoLabel->setText(text);
}

void TOProgressBarOkno::ustawPasek2(bool visible, qint64 maximum, qint64 position)
{
    // QProgressBar counts in int: large byte counts are scaled down together
    int shift = 0;
    while ((maximum >> shift) > INT32_MAX / 2)
        ++shift;
    cxProgressBar1->setRange(0, int(std::max<qint64>(maximum >> shift, 0)));
    cxProgressBar1->setValue(int(std::clamp<qint64>(position >> shift, 0, maximum >> shift)));
    cxProgressBar1->setVisible(visible);
}

void TOProgressBarOkno::ustawAnuluj(bool visible)
{
    CancelBtn->setVisible(visible);
}

bool TOProgressBarOkno::eventFilter(QObject *watched, QEvent *event)
{
    // the window has no caption: the left button anywhere but on the button drags it
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            m_przeciaga = true;
            m_przeciaganie = e->globalPosition().toPoint() - frameGeometry().topLeft();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_przeciaga) {
            move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_przeciaganie);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        m_przeciaga = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void zainstalujOknoPaskaPostepu(TOProgressBar &logika)
{
    logika.ustawWidok(std::make_unique<TOProgressBarOkno>(&logika));
}
