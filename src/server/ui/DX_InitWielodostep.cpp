/*
 * Draws the progress of a login that tries one port after another. PokazPort starts each attempt
 * on the bar, and Timer1 then moves it one step a second until the next call. Both work on the
 * same bar, so its value is the rough age of the current attempt in seconds.
 */
#include "server/ui/DX_InitWielodostep.h"

#include "core/ui/GradientPanel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TODX_InitWielodostep::TODX_InitWielodostep(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ODX_InitWielodostep"));
    setFixedSize(300, 74);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new velmo::GradientPanel(this);
    panel->setFrameColour(velmo::kolorRGB(150, 170, 200));
    outer->addWidget(panel);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(14, 10, 14, 12);
    lay->setSpacing(8);
    auto *row = new QHBoxLayout();
    Label1 = new QLabel(QStringLiteral("Inicjalizacja na porcie:"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    lPort = new QLabel(panel);
    lPort->setObjectName(QStringLiteral("lPort"));
    QFont bold = lPort->font();
    bold.setBold(true);
    lPort->setFont(bold);
    row->addWidget(Label1);
    row->addWidget(lPort);
    row->addStretch(1);
    pb1 = new QProgressBar(panel);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 100);
    pb1->setValue(0);
    pb1->setTextVisible(false);
    pb1->setFixedHeight(16);
    lay->addLayout(row);
    lay->addWidget(pb1);

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TODX_InitWielodostep::Timer1Timer);
    Timer1.start();
    // rect() already has its final size because of setFixedSize above, so the window can be
    // centred before it is first shown.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TODX_InitWielodostep::~TODX_InitWielodostep() = default;

void TODX_InitWielodostep::PokazPort(int port)
{
    lPort->setText(QString::number(port));
    pb1->setValue(0);
    if (!isVisible())
        show();
    // Lets the window paint and due timer ticks run even if the caller does not return to the
    // event loop; clicks and keys stay queued until later.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TODX_InitWielodostep::Timer1Timer()
{
    // Stops at the maximum: after 37 ticks the bar stands at 37, and from the 100th on it stays
    // full however long the attempt lasts.
    if (pb1->value() < pb1->maximum())
        pb1->setValue(pb1->value() + 1);
}
