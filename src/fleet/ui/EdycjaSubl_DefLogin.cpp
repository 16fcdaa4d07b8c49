#include "fleet/ui/EdycjaSubl_DefLogin.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "fleet/EdycjaSubl_DefLoginLogika.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOEdycjaSubl_DefLogin::TOEdycjaSubl_DefLogin(QWidget *parent)
    : QDialog(parent)
    , NumerKonta(glowny::NumerLoginu)
{
    setObjectName(QStringLiteral("TOEdycjaSubl_DefLogin"));
    setWindowTitle(QStringLiteral("Podaj nowy login i hasło"));
    setModal(true);

    QVBoxLayout *lay = velmo::dialogBody(this, 12, 10);
    auto *form = new QFormLayout;
    form->setHorizontalSpacing(10);
    eLogin = new QLineEdit(this);
    eLogin->setObjectName(QStringLiteral("eLogin"));
    eLogin->setMaxLength(DefLogin::kDlugoscPola);
    eLogin->setMinimumWidth(200);
    eHaslo = new QLineEdit(this);
    eHaslo->setObjectName(QStringLiteral("eHaslo"));
    eHaslo->setMaxLength(DefLogin::kDlugoscPola);
    eHaslo->setEchoMode(QLineEdit::Password);
    bPokaz = new QPushButton(QStringLiteral("?"), this);
    bPokaz->setObjectName(QStringLiteral("bPokaz"));
    bPokaz->setToolTip(QStringLiteral("Pokaż hasło"));
    bPokaz->setFixedWidth(28);
    bPokaz->setAutoDefault(false);
    auto *hasloRow = new QHBoxLayout;
    hasloRow->setSpacing(4);
    hasloRow->addWidget(eHaslo, 1);
    hasloRow->addWidget(bPokaz);
    form->addRow(QStringLiteral("Login:"), eLogin);
    form->addRow(QStringLiteral("Hasło:"), hasloRow);
    lay->addLayout(form);
    lay->addStretch(1);

    bOk = velmo::dialogButton(QStringLiteral("OK"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    // Enter moves through the fields: no button takes it as the dialog's default
    for (QPushButton *b : {bOk, bAnuluj}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    lay->addLayout(velmo::buttonRow({bOk, bAnuluj}));

    eLogin->installEventFilter(this);
    eHaslo->installEventFilter(this);
    connect(bPokaz, &QPushButton::clicked, this, &TOEdycjaSubl_DefLogin::bPokazClick);
    connect(bOk, &QPushButton::clicked, this, &TOEdycjaSubl_DefLogin::bOkClick);
    connect(bAnuluj, &QPushButton::clicked, this, [this] {
        Wynik = 0;
        reject();
    });
    setFixedWidth(sizeHint().width());
}

QString TOEdycjaSubl_DefLogin::Login() const
{
    return eLogin->text();
}

QString TOEdycjaSubl_DefLogin::Haslo() const
{
    return eHaslo->text();
}

void TOEdycjaSubl_DefLogin::UstawDane(const QString &login, const QString &haslo)
{
    eLogin->setText(login);
    eHaslo->setText(haslo);
}

void TOEdycjaSubl_DefLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TOEdycjaSubl_DefLogin::FormShow()
{
    eHaslo->setEchoMode(QLineEdit::Password);
    if (trybKonta())
        eLogin->setText(DefLogin::LoginPrzyPokazaniu(eLogin->text(), NumerKonta));
    Wynik = 0;
    eLogin->setFocus();
}

void TOEdycjaSubl_DefLogin::eLoginExit()
{
    if (trybKonta())
        eLogin->setText(DefLogin::LoginPoWyjsciu(eLogin->text(), NumerKonta));
}

bool TOEdycjaSubl_DefLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == eLogin)
                eHaslo->setFocus();
            else if (watched == eHaslo)
                bOk->setFocus();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == eLogin) {
        eLoginExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TOEdycjaSubl_DefLogin::bPokazClick()
{
    if (oglowny && oglowny->SprawdzPIN())
        eHaslo->setEchoMode(QLineEdit::Normal);
}

void TOEdycjaSubl_DefLogin::bOkClick()
{
    // a click on OK leaves the login field without its focus-out having run yet
    if (eLogin->hasFocus())
        eLoginExit();
    const QString blad = DefLogin::BladDanych(Login(), Haslo());
    if (!blad.isEmpty()) {
        Robocze::Komunikat(blad, QStringLiteral("Uwaga"));
        return;
    }
    Wynik = 1;
    accept();
}
