/*
 * A modal dialog for two stored options, a check box and an interval in minutes. The controls are
 * filled from the file on construction and again after every close, so between showings they
 * mirror what is stored. "OK" corrects the interval, writes both values and closes, while "Anuluj"
 * just closes and lets the reload drop the edits.
 */
#include "planning/ui/Zlec24_EdOpcje.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "planning/Zlec24_EdOpcje.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmo;

TOZlec24_EdOpcje::TOZlec24_EdOpcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOZlec24_EdOpcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this);
    QWidget *panel = lay->parentWidget();

    cbAutoSyn = new QCheckBox(QStringLiteral("Automatycznie synchronizuj zlecenia z serwerem"),
                              panel);
    cbAutoSyn->setObjectName(QStringLiteral("cbAutoSyn"));
    lay->addWidget(cbAutoSyn);

    auto *row = new QHBoxLayout();
    // under the check box's text, as a continuation of its sentence
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("Nie częściej niż co"), panel));
    Edit1 = new QLineEdit(QStringLiteral("15"), panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(48);
    Edit1->setMaxLength(6);
    Edit1->setAlignment(Qt::AlignRight);
    row->addWidget(Edit1);
    row->addWidget(new QLabel(QStringLiteral("min."), panel));
    row->addStretch(1);
    lay->addLayout(row);
    lay->addStretch(1);

    Button1 = dialogButton(QStringLiteral("OK"), panel, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = dialogButton(QStringLiteral("Anuluj"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(buttonRow({Button1, Button2}));

    connect(Edit1, &QLineEdit::editingFinished, this, &TOZlec24_EdOpcje::Edit1Exit);
    // The interval is corrected here too, since a click need not take the focus from the edit
    // first. Writing must come before accept(), which ends in done() and reloads the controls from
    // the file.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Edit1Exit();
        ZapiszOpcje();
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    WczytajOpcje();
}

void TOZlec24_EdOpcje::WczytajOpcje()
{
    const TRekOpcjeZlec24 r = Zlec24_EdOpcje::Wczytaj();
    cbAutoSyn->setChecked(r.autoSyn());
    // Setting the text does not emit editingFinished, so a stored interval is shown uncorrected
    // until the edit is left or "OK" is pressed.
    Edit1->setText(Zlec24_EdOpcje::TekstInterwalu(r));
}

bool TOZlec24_EdOpcje::ZapiszOpcje()
{
    if (Zlec24_EdOpcje::Zapisz(cbAutoSyn->isChecked(), Edit1->text()))
        return true;
    Robocze::Komunikat(QStringLiteral("Nie udało się zapisać opcji zleceń dobowych (%1).")
                               .arg(QString::fromLatin1(Zlec24_EdOpcje::kPlik)),
                       QStringLiteral("Błąd"));
    return false;
}

void TOZlec24_EdOpcje::Edit1Exit()
{
    const QString fixed = Zlec24_EdOpcje::TekstPoWyjsciu(Edit1->text());
    // Setting an equal text would still move the cursor and clear the undo history.
    if (fixed != Edit1->text())
        Edit1->setText(fixed);
}

// Both accept() and reject() end here. Receivers of the dialog's finished signal run inside the
// base call and still see the typed values; the reload comes after them.
void TOZlec24_EdOpcje::done(int result)
{
    QDialog::done(result);
    WczytajOpcje();
}
