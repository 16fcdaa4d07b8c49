/*
 * Shows one vehicle's note in a memo and moves its text between the memo, the shared notes table
 * and the server. UstawSN has to come first, since the later reads and writes use the number it
 * stores. The table is looked up anew from glowny::TabelaNotekPojazdow for each action and may be
 * absent, in which case the memo is empty and nothing is stored.
 */
#include "fleet/ui/NotkaPojED.h"

#include "fleet/PolaInformacyjne.h"
#include "tables/TabeleWspolne.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

TONotkaPojED::TONotkaPojED(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Notatka pojazdu"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(420, 300);

    Memo = new QPlainTextEdit(this);
    QPalette p = Memo->palette();
    p.setColor(QPalette::Base, QColor(254, 254, 187));
    p.setColor(QPalette::Text, Qt::black);
    Memo->setPalette(p);
    Memo->setFrameShape(QFrame::Box);
    // at most 1023 characters: what is typed or pasted beyond them is cut off
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo->toPlainText();
        if (t.size() <= kMaksZnakow)
            return;
        // setPlainText would emit textChanged again and re-enter this handler, so the signals are
        // held off. It also puts the cursor at the start, which is why the cursor is then moved to
        // the end.
        const QSignalBlocker blok(Memo);
        Memo->setPlainText(t.left(kMaksZnakow));
        Memo->moveCursor(QTextCursor::End);
    });

    bZapisz = new QPushButton(QStringLiteral("Zapisz"), this);
    bZapiszNaSerwer = new QPushButton(QStringLiteral("Zapisz na serwer"), this);
    bOdczytZSerwera = new QPushButton(QStringLiteral("Odczyt z serwera"), this);
    connect(bZapisz, &QPushButton::clicked, this, &TONotkaPojED::ZapiszClick);
    connect(bZapiszNaSerwer, &QPushButton::clicked, this, &TONotkaPojED::ZapiszNaSerwerClick);
    connect(bOdczytZSerwera, &QPushButton::clicked, this, &TONotkaPojED::OdczytZSerwera);

    auto *dol = new QHBoxLayout;
    dol->addWidget(bOdczytZSerwera);
    dol->addStretch(1);
    dol->addWidget(bZapiszNaSerwer);
    dol->addWidget(bZapisz);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Memo, 1);
    l->addLayout(dol);
}

void TONotkaPojED::UstawSN(std::int32_t sn)
{
    m_sn = sn;
    Pokaz();
}

void TONotkaPojED::Pokaz()
{
    // The local shared pointer keeps this table alive while n points into it, even if another
    // table takes its place meanwhile.
    const std::shared_ptr<TOBXML_NotkiPoj> notki = glowny::TabelaNotekPojazdow;
    const TRekBXML_NotkaPoj *n = notki ? notki->NotkaPojazdu(m_sn) : nullptr;
    Memo->setPlainText(n ? n->S_TR : QString());
}

bool TONotkaPojED::zapisz()
{
    const std::shared_ptr<TOBXML_NotkiPoj> notki = glowny::TabelaNotekPojazdow;
    if (!notki)
        return false;
    velmo::flota::ZapiszNotke(*notki, m_sn, Memo->toPlainText());
    return true;
}

void TONotkaPojED::ZapiszClick()
{
    zapisz();
    accept();
}

void TONotkaPojED::ZapiszNaSerwerClick()
{
    // The memo goes into the table first, because the table is what is sent; without a table there
    // is nothing to send.
    if (zapisz())
        if (const std::shared_ptr<TOBXML_NotkiPoj> notki = glowny::TabelaNotekPojazdow)
            notki->WyslijNaSerwer(nullptr);
    accept();
}

void TONotkaPojED::OdczytZSerwera()
{
    // a failed pull leaves the note as it was; either way it is shown again
    if (const std::shared_ptr<TOBXML_NotkiPoj> notki = glowny::TabelaNotekPojazdow)
        notki->PobierzZmianyZSerwera(QString(), 0, 0);
    // The memo is refilled from the table, so text typed but not saved is replaced here.
    Pokaz();
}

void TONotkaPojED::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(254, 254, 194));
    g.setColorAt(1, QColor(254, 254, 126));
    painter.fillRect(rect(), g);
}
