/*
 * Builds a fixed-size window with one read-only memo per trace channel and routes trace lines into
 * it. The constructor creates the controls first and then publishes the window through OTrace and
 * velmo::ustawOknoTrace; the destructor takes both back. A line enters through Kanal, which
 * decides separately whether it reaches the channel's memo and whether it reaches the channel's
 * file. Memo is the range-checked way from a channel number, counted from 1, to its slot in Memos.
 */
#include "core/ui/Trace.h"

#include "core/ui/GradientPanel.h"
#include "core/ui/RoboczeKontrolki.h"
#include "platform/ProgramFolder.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TOTrace *OTrace = nullptr;

TOTrace::TOTrace(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("TOTrace"));
    setWindowTitle(QStringLiteral("TRACE"));
    setFixedSize(738, 565);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_tlo = new velmo::GradientPanel(this);
    outer->addWidget(m_tlo);

    auto *lay = new QVBoxLayout(m_tlo);
    lay->setContentsMargins(8, 6, 8, 8);
    lay->setSpacing(6);

    auto *bar = new QHBoxLayout();
    bar->setSpacing(6);
    bAkt = new QToolButton(m_tlo);
    bAkt->setObjectName(QStringLiteral("bAkt"));
    bAkt->setText(QStringLiteral("Active"));
    bAkt->setCheckable(true);
    bAkt->setChecked(true);
    bAkt->setMinimumSize(88, 26);
    bAkt->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton2 = new QToolButton(m_tlo);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Clear"));
    SpeedButton2->setMinimumSize(88, 26);
    connect(SpeedButton2, &QToolButton::clicked, this, &TOTrace::SpeedButton2Click);
    bar->addWidget(bAkt);
    bar->addWidget(SpeedButton2);
    bar->addStretch(1);
    lay->addLayout(bar);

    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int k = 1; k <= velmo::kKanalyTrace; ++k) {
        // Two channels share a pair of grid rows, caption above memo: channel 5 gives row 4,
        // column 0, so its memo is in row 5. Only memo rows stretch.
        const int row = ((k - 1) / 2) * 2, col = (k - 1) % 2;
        auto *caption = new QLabel(QStringLiteral("Kanał %1").arg(k), m_tlo);
        caption->setAttribute(Qt::WA_TranslucentBackground);
        auto *memo = new QPlainTextEdit(m_tlo);
        memo->setObjectName(QStringLiteral("Memo%1").arg(k));
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setFont(fixed);
        Memos[static_cast<std::size_t>(k - 1)] = memo;
        grid->addWidget(caption, row, col);
        grid->addWidget(memo, row + 1, col);
        grid->setRowStretch(row + 1, 1);
    }
    lay->addLayout(grid, 1);

    KatalogProgramu = velmo::programFolder();
    Robocze::UstawGradientyFormy(this);

    // Published last, because Kanal uses bAkt without a null check and needs the memos in place.
    OTrace = this;
    velmo::ustawOknoTrace(this);
}

TOTrace::~TOTrace()
{
    // Each registration is withdrawn only while it still points here, so a window registered later
    // keeps its own.
    if (velmo::oknoTrace() == this)
        velmo::ustawOknoTrace(nullptr);
    if (OTrace == this)
        OTrace = nullptr;
}

QPlainTextEdit *TOTrace::Memo(int kanal) const
{
    if (kanal < 1 || kanal > velmo::kKanalyTrace)
        return nullptr;
    return Memos[static_cast<std::size_t>(kanal - 1)];
}

int TOTrace::LiczbaLinii(int kanal) const
{
    const QPlainTextEdit *m = Memo(kanal);
    // An empty document still counts one block, so without this test a cleared memo would report 1
    // line.
    if (!m || m->document()->isEmpty())
        return 0;
    return m->blockCount();
}

void TOTrace::Kanal(int kanal, const QString &tekst)
{
    QPlainTextEdit *memo = Memo(kanal);
    if (!memo)
        return;
    const velmo::PrzelacznikiTrace &p = velmo::przelacznikiTrace();
    if (p.ekran(kanal) && bAkt->isChecked()) {
        // The count is tested before appending: at 500 lines the next one still goes in, making
        // 501, and the one after that clears the memo and stands alone.
        if (LiczbaLinii(kanal) > kMaksLinii)
            memo->clear();
        memo->appendPlainText(velmo::liniaTrace(tekst));
    }
    // The file does not depend on "Active" or the screen switch. BladZapisu stays set after one
    // failed write; later successes do not reset it.
    if (p.plik(kanal) && !velmo::dopiszLogTrace(kanal, velmo::liniaTrace(tekst)))
        BladZapisu = true;
}

void TOTrace::SpeedButton2Click()
{
    for (QPlainTextEdit *m : Memos)
        m->clear();
}

void TOTrace::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs at each show, so a position the user dragged the window to is not kept once it is
    // hidden.
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}
