/*
 * Lets the user edit one block of plain text in a small dialog. The caller fills it with
 * UstawTresc, shows it, and takes Tresc when Wynik is 1.
 */
#include "reporting/ui/periodicsets/RaportyOkresoweKonf_TrescDlaKierowcy.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TORaportyOkresoweKonf_TrescDlaKierowcy::TORaportyOkresoweKonf_TrescDlaKierowcy(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TORaportyOkresoweKonf_TrescDlaKierowcy"));
    setWindowTitle(QStringLiteral("Treść na dole dokumentu"));
    resize(480, 300);
    QVBoxLayout *lay = velmo::dialogBody(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    lay->addWidget(Memo1, 1);
    bOK = velmo::dialogButton(QStringLiteral("OK"), this, false);
    bOK->setObjectName(QStringLiteral("bOK"));
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    connect(bOK, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    Robocze::UstawGradientyFormy(this);
}

void TORaportyOkresoweKonf_TrescDlaKierowcy::showEvent(QShowEvent *event)
{
    // Cleared at each showing, so a dialog reused after "OK" does not still report that earlier
    // acceptance when it is now cancelled.
    Wynik = 0;
    QDialog::showEvent(event);
    Memo1->setFocus();
}

void TORaportyOkresoweKonf_TrescDlaKierowcy::UstawTresc(const QString &tekst)
{
    QString t = tekst;
    // CR LF pairs go first: if lone CRs were replaced before them, "a\r\nb" would become "a\n\nb"
    // and gain an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    Memo1->setPlainText(t);
}

QString TORaportyOkresoweKonf_TrescDlaKierowcy::Tresc() const
{
    return Memo1->toPlainText();
}
