/*
 * Shows a list of lines in a read-only text field, one row each, and closes as accepted by its
 * single button.
 */
#include "fleet/ui/KierowcyOknoTekstu.h"

#include "core/ui/DialogLayout.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TKierowcyOknoTekstu::TKierowcyOknoTekstu(const QString &caption, const QStringList &lines,
                                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TKierowcyOknoTekstu"));
    setWindowTitle(caption);
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);
    Tekst = new QPlainTextEdit(this);
    Tekst->setObjectName(QStringLiteral("Tekst"));
    Tekst->setReadOnly(true);
    // Long entries scroll sideways instead of wrapping, so one visible row is one entry.
    Tekst->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Set as plain text, so characters such as < or & in an entry appear literally.
    Tekst->setPlainText(lines.join(u'\n'));
    lay->addWidget(Tekst, 1);
    bZamknij = velmo::dialogButton(QStringLiteral("Zamknij"), this, true);
    lay->addLayout(velmo::buttonRow({bZamknij}));
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 320);
}
