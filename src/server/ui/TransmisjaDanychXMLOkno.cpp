/*
 * Shows the state of a data transfer and passes "Anuluj" on to the logic that runs it. The logic
 * drives the window through the WidokTransmisjiDanych interface: it shows it, sets text, counter
 * and bar, and finally hides it. The installed factory creates one window for each request and
 * ties it to the logic object that asked.
 */
#include "server/ui/TransmisjaDanychXMLOkno.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

TOTransmisjaDanychXMLOkno::TOTransmisjaDanychXMLOkno(TOTransmisjaDanychXML *logika, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("OTransmisjaDanychXML"));
    setWindowTitle(QStringLiteral("Transmisja danych"));
    // Blocks the other windows of the application while this one is visible; it has to be set
    // before the window is shown to take effect.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(444, 70);

    MainPanel = new QFrame(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setFrameShape(QFrame::Panel);
    MainPanel->setFrameShadow(QFrame::Raised);
    MainPanel->setLineWidth(1);
    // The panel is in no layout, so it takes its size once from here; the fixed size must already
    // be set.
    MainPanel->setGeometry(rect());
    MainPanel->setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("Init..."), MainPanel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("0"), MainPanel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setMinimumWidth(40);
    Label2->setToolTip(QStringLiteral("Liczba sprawdzeń gotowości pliku"));
    pg1 = new QProgressBar(MainPanel);
    pg1->setObjectName(QStringLiteral("pg1"));
    pg1->setRange(0, 100);
    pg1->setValue(0);
    pg1->setTextVisible(false);
    pg1->setFixedHeight(16);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), MainPanel);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFixedWidth(84);
    Button2->setAutoDefault(false);

    auto *gora = new QHBoxLayout;
    gora->addWidget(Label1, 1);
    gora->addWidget(Label2);
    auto *dol = new QHBoxLayout;
    dol->addWidget(pg1, 1);
    dol->addSpacing(8);
    dol->addWidget(Button2);
    auto *l = new QVBoxLayout(MainPanel);
    l->setContentsMargins(12, 8, 10, 8);
    l->setSpacing(6);
    l->addLayout(gora);
    l->addLayout(dol);

    // The click goes straight to the logic and does not hide the window; that happens when
    // zamknijOkno is called. Without logic the button does nothing.
    if (logika)
        connect(Button2, &QPushButton::clicked, logika, &TOTransmisjaDanychXML::Button2Click);
}

void TOTransmisjaDanychXMLOkno::pokazOkno()
{
    // Centred again at each showing, so a changed screen layout is taken into account.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void TOTransmisjaDanychXMLOkno::zamknijOkno()
{
    // The flag is true only during hide(); a close event that arrives at any other time is refused
    // by closeEvent. The window is hidden, not destroyed, and pokazOkno can show it again.
    m_zamykanie = true;
    hide();
    m_zamykanie = false;
}

void TOTransmisjaDanychXMLOkno::ustawTekst(const QString &tekst)
{
    Label1->setText(tekst);
}

void TOTransmisjaDanychXMLOkno::ustawLicznik(const QString &tekst)
{
    Label2->setText(tekst);
}

void TOTransmisjaDanychXMLOkno::ustawPostep(int pozycja)
{
    // QProgressBar ignores a value outside its range, so without the clamp 130 would leave the bar
    // at its old position instead of full.
    pg1->setValue(std::clamp(pozycja, 0, 100));
}

void TOTransmisjaDanychXMLOkno::closeEvent(QCloseEvent *event)
{
    if (!m_zamykanie)
        event->ignore();
}

void TOTransmisjaDanychXMLOkno::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return; // cancelling is "Anuluj", which also tells the server
    QWidget::keyPressEvent(event);
}

void zainstalujOknoTransmisjiDanych()
{
    // The caller owns the returned window. It keeps no pointer to the logic beyond the button's
    // connection, which Qt drops when either side is destroyed.
    TOTransmisjaDanychXML::UstawFabrykeWidoku([](TOTransmisjaDanychXML &logika) {
        return std::make_unique<TOTransmisjaDanychXMLOkno>(&logika);
    });
}
