#include "core/ui/PasekPostepu.h"

#include "core/Oglowny.h"
#include "core/StartupSequence.h"
#include "core/TColor.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/RoboczeKontrolki.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QScreen>

TOPasekPostepu *OPasekPostepu = nullptr;

namespace {
bool unattended()
{
    return oglowny && oglowny->TrybAutoRaporty;
}
} // namespace

TOPasekPostepu::TOPasekPostepu(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TOPasekPostepu"));
    setFixedSize(442, 60);
    setFocusPolicy(Qt::StrongFocus);

    m_tlo = new velmo::GradientPanel(this);
    m_tlo->setGeometry(rect());
    m_tlo->setFrameColour(velmo::kolorRGB(150, 170, 200));

    Label1 = new QLabel(QStringLiteral("processing..."), m_tlo);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 5, 422, 17);
    pb1 = new QProgressBar(m_tlo);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setGeometry(10, 23, 422, 15);
    pb1->setTextVisible(false);
    Label2 = new QLabel(m_tlo);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(10, 39, 422, 17);
    QFont small = Label2->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    Label2->setFont(small);
    Label2->setStyleSheet(QStringLiteral("color: rgb(70,84,110);"));

    Robocze::UstawGradientyFormy(this);

    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &TOPasekPostepu::Timer1Timer);
    TiControlClose.setInterval(1000);
    connect(&TiControlClose, &QTimer::timeout, this, &TOPasekPostepu::TiControlCloseTimer);
    TiControlClose.start();

    OPasekPostepu = this;
}

TOPasekPostepu::~TOPasekPostepu()
{
    if (!DoZamkniecia)
        enableMainWindow(true);
    if (OPasekPostepu == this)
        OPasekPostepu = nullptr;
}

void TOPasekPostepu::enableMainWindow(bool enabled)
{
    auto *seq = velmo::StartupSequence::instance();
    if (!seq)
        return;
    if (auto *main = qobject_cast<QWidget *>(seq->objectAt(velmo::StartupSequence::kMainWindow)))
        main->setEnabled(enabled);
}

void TOPasekPostepu::handleEvents()
{
    QCoreApplication::processEvents();
}

void TOPasekPostepu::Pokaz(const QString &tekst, int n, const QString &tekst2)
{
    if (unattended())
        return;
    enableMainWindow(false);
    Label1->setText(QStringLiteral("processing..."));
    if (!tekst.isEmpty())
        Label1->setText(tekst);
    Nieokreslony = n <= 0;
    pb1->setRange(0, Nieokreslony ? 20 : n);
    pb1->setValue(0);
    Label2->setText(tekst2);
    Timer1.start();
    DoZamkniecia = false;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    handleEvents();
}

void TOPasekPostepu::Krok(int n)
{
    if (unattended())
        return;
    pb1->setValue(std::min(pb1->value() + n, pb1->maximum()));
    show();
    handleEvents();
    raise();
}

void TOPasekPostepu::Ukryj()
{
    if (unattended())
        return;
    Timer1.stop();
    DoZamkniecia = true;
    enableMainWindow(true);
}

void TOPasekPostepu::Timer1Timer()
{
    if (Nieokreslony) {
        pb1->setValue(std::min(pb1->value() + 1, pb1->maximum()));
        // wander back to a low position shortly before the end
        if (pb1->value()
            >= pb1->maximum() - static_cast<int>(QRandomGenerator::global()->bounded(3)))
            pb1->setValue(static_cast<int>(QRandomGenerator::global()->bounded(10)));
    }
    handleEvents();
}

void TOPasekPostepu::TiControlCloseTimer()
{
    if (DoZamkniecia && isVisible())
        close();
}

void TOPasekPostepu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Przerwano = true;
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TOPasekPostepu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tlo->setGeometry(rect());
}
