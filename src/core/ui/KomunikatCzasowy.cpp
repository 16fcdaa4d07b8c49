#include "core/ui/KomunikatCzasowy.h"

#include "core/TColor.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/RoboczeKontrolki.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TOKomunikatCzasowy *OKomunikatCzasowy = nullptr;

TOKomunikatCzasowy::TOKomunikatCzasowy(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TOKomunikatCzasowy"));
    setFixedSize(414, 127);

    m_tlo = new velmo::GradientPanel(this);
    m_tlo->setGeometry(rect());
    m_tlo->setFrameColour(velmo::kolorRGB(150, 170, 200));

    Label1 = new QLabel(QStringLiteral("Komunikat został wysłany"), m_tlo);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f1 = Label1->font();
    f1.setBold(true);
    f1.setPointSizeF(f1.pointSizeF() * 1.15);
    Label1->setFont(f1);
    Label2 = new QLabel(QStringLiteral("Nie proszę oczekiwać na potwierdzenie"), m_tlo);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel *l : {Label1, Label2})
        l->setAttribute(Qt::WA_TranslucentBackground);

    Button1 = new QPushButton(QStringLiteral("OK"), m_tlo);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->resize(88, 28);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    Robocze::UstawGradientyFormy(this);

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TOKomunikatCzasowy::Timer1Timer);
    centreLabels();

    OKomunikatCzasowy = this;
    PomoceVL::UstawOknoKomunikatuCzasowego(this);
}

TOKomunikatCzasowy::~TOKomunikatCzasowy()
{
    if (PomoceVL::OknoKomunikatu() == this)
        PomoceVL::UstawOknoKomunikatuCzasowego(nullptr);
    if (OKomunikatCzasowy == this)
        OKomunikatCzasowy = nullptr;
}

void TOKomunikatCzasowy::PokazKomunikat(const QString &linia1, const QString &linia2,
                                        velmo::TColor kolor, int sekundy, const QString &przycisk)
{
    Label1->setText(linia1);
    Label2->setText(linia2);
    const QString colour = velmo::toQColor(kolor).name();
    for (QLabel *l : {Label1, Label2})
        l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    Button1->setText(przycisk);
    m_sekundy = sekundy;
    centreLabels();
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    if (isVisible()) {
        // shown again while still open: the countdown starts over
        m_licznik = 0;
        Timer1.start();
        raise();
    } else {
        show();
    }
}

void TOKomunikatCzasowy::centreLabels()
{
    // each label as wide as its text, centred in the window
    Label1->adjustSize();
    Label2->adjustSize();
    Label1->move((width() - Label1->width()) / 2, 22);
    Label2->move((width() - Label2->width()) / 2, 50);
    Button1->move((width() - Button1->width()) / 2, height() - Button1->height() - 14);
}

void TOKomunikatCzasowy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_licznik = 0;
    Timer1.start();
}

void TOKomunikatCzasowy::closeEvent(QCloseEvent *event)
{
    Timer1.stop();
    event->accept();
}

void TOKomunikatCzasowy::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tlo->setGeometry(rect());
}

void TOKomunikatCzasowy::Timer1Timer()
{
    ++m_licznik;
    if (m_licznik > m_sekundy) {
        Timer1.stop();
        close();
    }
}
