#include "shell/ui/OGlowneVL.h"

#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/Version.h"
#include "platform/UiServices.h"
#include "shell/ZnacznikUr.h"
#include "shell/ui/OknoPoczatkuLogowanie.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

TOOGlowneVL *OOGlowneVL = nullptr;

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
}

bool TOOGlowneVL::DzialaInnaKopia()
{
    return velmo::ur::otherCopyRunning(startParameters(), velmo::now());
}

void TOOGlowneVL::ZapiszZnacznikUr() { velmo::ur::writeStamp(velmo::now()); }

void TOOGlowneVL::creationHandler()
{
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

    setWindowTitle(QStringLiteral("GPS ") + velmo::kNazwaProgramu + u' ' + velmo::kWersja);

    QMenu *plik = menuBar()->addMenu(QStringLiteral("&Plik"));
    plik->addAction(QStringLiteral("&Zakończ"), this, &QWidget::close);

    auto *central = new QWidget(this);
    auto *lay = new QVBoxLayout(central);
    lay->setContentsMargins(12, 10, 12, 10);
    m_status = new QLabel(QStringLiteral("Gotowy."), central);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lay->addWidget(m_status);
    lay->addStretch(1);
    setCentralWidget(central);

    // a strip across the top of the work area, 168 pixels of client height
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect wa = s->availableGeometry();
        setGeometry(wa.left(), wa.top(), wa.width(), 168);
    } else {
        resize(1024, 168);
    }

    m_timer1.setInterval(10);
    connect(&m_timer1, &QTimer::timeout, this, &TOOGlowneVL::Timer1Timer);
}

void TOOGlowneVL::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_pierwszePokazanie) {
        m_pierwszePokazanie = false;
        FormShow();
    }
}

void TOOGlowneVL::FormShow()
{
    if (oglowny)
        oglowny->OknoGlownePokazane = true;
    if (OOknoPoczatkuLogowanie) {
        OOknoPoczatkuLogowanie->close();
        OOknoPoczatkuLogowanie->deleteLater();
    }
    m_timer1.start();
}

void TOOGlowneVL::Timer1Timer()
{
    ++m_licznikTykniec;
    if (m_licznikTykniec % 50 == 0)
        Porzadki();
}

void TOOGlowneVL::Porzadki()
{
    ++m_licznikPorzadkow;
    if (m_licznikPorzadkow % 60 == 5)
        ZapiszZnacznikUr();
}

bool TOOGlowneVL::FormCloseQuery()
{
    glowny::Zamykanie = true;
    if (oglowny && oglowny->TrybAutoRaporty)
        TraceAutoRP(QStringLiteral("KAS UR.BIN"));
    velmo::ur::remove();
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
