/*
 * Shows one vehicle's e-mail address in a small dialog and sends the edited text back to the
 * server. UstawSN stores the vehicle and loads the field, and OKClick saves for that same SN. The
 * right to edit, the read and the save are replaceable functions set in the constructor.
 */
#include "fleet/ui/AdresEmail.h"

#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "shell/ParametryFunkcjonalnosci.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kAeMaksEdycji = 48;
// Above the edit limit, so text taken from the field is never shortened when sent.
constexpr int kAeMaksWysylki = 50;
} // namespace

TOEdycjaPojazdu_eMail::TOEdycjaPojazdu_eMail(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Adres email"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    eEmail = new QLineEdit(this);
    eEmail->setMaxLength(kAeMaksEdycji);
    eEmail->setMinimumWidth(320);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Adres email:"), eEmail);

    bOK = new QPushButton(QStringLiteral("OK"), this);
    auto *bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, &TOEdycjaPojazdu_eMail::OKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(bOK);
    dol->addWidget(bAnuluj);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(dol);

    prawoEdycji = [] {
        return velmo::CzyFunkcjaAktywna(51);
    };
    pobierz = [](std::int32_t sn) {
        return ODostepXML ? ODostepXML->PobierzAdresEmailPojazdu(sn) : QString();
    };
    zapisz = [](std::int32_t sn, const QString &adres) {
        // The 0 given without server access differs from 200, so OKClick reports it as a failed
        // save.
        return ODostepXML ? ODostepXML->ZapiszAdresEmailPojazdu(sn, adres) : 0;
    };
}

QString TOEdycjaPojazdu_eMail::AdresEmail()
{
    return pobierz ? pobierz(SN) : QString();
}

void TOEdycjaPojazdu_eMail::UstawSN(std::int32_t sn)
{
    // Must come before AdresEmail, which reads the SN from this member.
    SN = sn;
    velmo::ui().setBusyCursor(true);
    const QString adres = AdresEmail();
    velmo::ui().setBusyCursor(false);
    eEmail->setText(adres);
    eEmail->setEnabled(prawoEdycji && prawoEdycji());
}

void TOEdycjaPojazdu_eMail::OKClick()
{
    // The right is asked again at this point; without it, or with no function set, OK closes the
    // dialog and sends nothing.
    if (!prawoEdycji || !prawoEdycji()) {
        accept();
        return;
    }
    velmo::ui().setBusyCursor(true);
    const int s = zapisz ? zapisz(SN, eEmail->text().left(kAeMaksWysylki)) : 0;
    velmo::ui().setBusyCursor(false);
    // On any status but 200 the dialog stays open with the typed text, so the save can be
    // repeated.
    if (s != 200) {
        velmo::ui().showMessage(QStringLiteral("Wystąpił problem z zapisem: ") + QString::number(s),
                                QStringLiteral("Uwaga"), velmo::MessageKind::Warning);
        return;
    }
    accept();
}
