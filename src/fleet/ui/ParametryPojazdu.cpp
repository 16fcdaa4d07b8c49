/*
 * Edits a vehicle's service interval and its impact sensor thresholds, which are kept as two
 * packed numbers, KSY27 and KSY26. UstawSN unpacks them into the fields and sets what may be
 * edited; KSY27() and KSY26() pack the fields again; ZapiszClick sends both and, on success,
 * updates the record in memory. The right to edit and the sending are function members given
 * defaults in the constructor, so they can be replaced before use.
 */
#include "fleet/ui/ParametryPojazdu.h"

#include "events/CacheDanychB.h"
#include "fleet/UstawieniaKodowanie.h"
#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "shell/MainWindowHooks.h"
#include "shell/ParametryFunkcjonalnosci.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace uk = UstawieniaKodowanie;

namespace {

QLineEdit *ppPoleLiczby(QWidget *rodzic)
{
    auto *e = new QLineEdit(rodzic);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    return e;
}

} // namespace

TOEdycjaPojazdu_DefParams2::TOEdycjaPojazdu_DefParams2(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Parametry"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *gPrzeglad = new QGroupBox(QStringLiteral("Przeglądy"), this);
    ePrzeglad = ppPoleLiczby(gPrzeglad);
    eKorekta = ppPoleLiczby(gPrzeglad);
    auto *fp = new QFormLayout(gPrzeglad);
    fp->addRow(QStringLiteral("Przegląd co:"), ePrzeglad);
    fp->addRow(QStringLiteral("Korekta o:"), eKorekta);

    gCzujnik = new QGroupBox(QStringLiteral("Czujnik uderzenia: "), this);
    eSlaby = ppPoleLiczby(gCzujnik);
    eSredni = ppPoleLiczby(gCzujnik);
    eSilny = ppPoleLiczby(gCzujnik);
    cbOsANA2 = new QCheckBox(QStringLiteral("Oś ANA2"), gCzujnik);
    cbOsANA3 = new QCheckBox(QStringLiteral("Oś ANA3"), gCzujnik);
    auto *fc = new QFormLayout(gCzujnik);
    fc->addRow(QStringLiteral("Słabe [g]:"), eSlaby);
    fc->addRow(QStringLiteral("Średnie [g]:"), eSredni);
    fc->addRow(QStringLiteral("Silne [g]:"), eSilny);
    auto *osie = new QHBoxLayout;
    osie->addWidget(cbOsANA2);
    osie->addWidget(cbOsANA3);
    osie->addStretch(1);
    fc->addRow(osie);

    bZapisz = new QPushButton(QStringLiteral("Zapisz ustawienia"), this);
    auto *bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    connect(bZapisz, &QPushButton::clicked, this, &TOEdycjaPojazdu_DefParams2::ZapiszClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(bZapisz);
    dol->addWidget(bAnuluj);
    auto *l = new QVBoxLayout(this);
    l->addWidget(gPrzeglad);
    l->addWidget(gCzujnik);
    l->addLayout(dol);
    setMinimumWidth(300);

    prawoEdycji = [] {
        return velmo::CzyFunkcjaAktywna(51);
    };
    // Without a server access object nothing is sent and the answer is 0.
    ustawKSYS = [](QByteArrayView sn, std::int32_t numer, std::int32_t wartosc) {
        return ODostepXML ? ODostepXML->UstawParametrKSYS(sn, numer, wartosc) : 0;
    };
}

void TOEdycjaPojazdu_DefParams2::UstawSN(std::int32_t sn)
{
    SN = sn;
    std::int32_t korekta = 0, przeglad = 0;
    // The cache is asked by vehicle id, so the SN is translated first. The call returns the
    // interval and fills korekta by reference; without a cache both stay 0 and are shown as such.
    if (OCacheDanychB)
        przeglad = OCacheDanychB->PojazdKSY27(OCacheDanychB->IdPojazduZSN(sn), korekta);
    ePrzeglad->setText(QString::number(przeglad));
    eKorekta->setText(QString::number(korekta));
    const TRekWBPojazd *p = OWarstwaBaz ? OWarstwaBaz->PojazdWgSN(sn) : nullptr;
    if (p) {
        // One number carries the three thresholds and both axis flags, so they are decoded
        // together.
        const uk::TProgiKSY26 progi = uk::KSY26Dekoduj(p->KSY26);
        eSlaby->setText(uk::KSY26ProgTekst(progi.slaby));
        eSredni->setText(uk::KSY26ProgTekst(progi.sredni));
        eSilny->setText(uk::KSY26ProgTekst(progi.silny));
        cbOsANA2->setChecked(progi.osANA2);
        cbOsANA3->setChecked(progi.osANA3);
    } else {
        // An unknown vehicle gets blank fields, otherwise the values of the one shown before would
        // remain.
        eSlaby->clear();
        eSredni->clear();
        eSilny->clear();
        cbOsANA2->setChecked(false);
        cbOsANA3->setChecked(false);
    }
    // Asked again for each vehicle, not once at construction; a missing function counts as no
    // right.
    const bool prawo = prawoEdycji && prawoEdycji();
    ePrzeglad->setEnabled(prawo);
    eKorekta->setEnabled(prawo);
    // Disabling the group also disables the three threshold fields and both axis boxes, since they
    // are its children.
    gCzujnik->setEnabled(prawo);
    bZapisz->setEnabled(prawo);
}

std::int32_t TOEdycjaPojazdu_DefParams2::KSY27() const
{
    // Packed from what the fields hold now, so each call reflects the latest typing; the interval
    // goes first and the correction second.
    return uk::KSY27Koduj(ePrzeglad->text().toLatin1(), eKorekta->text().toLatin1());
}

std::int32_t TOEdycjaPojazdu_DefParams2::KSY26() const
{
    return uk::KSY26Koduj(eSlaby->text().toLatin1(), eSredni->text().toLatin1(),
                          eSilny->text().toLatin1(), cbOsANA2->isChecked(), cbOsANA3->isChecked());
}

void TOEdycjaPojazdu_DefParams2::ZapiszClick()
{
    // SN must have been set by UstawSN. The callback looks the hook up when it is called, and does
    // nothing if none is installed.
    const velmo::flota::TWynikParametrow w
            = velmo::flota::ZapiszParametry(SN, KSY27(), KSY26(), ustawKSYS, [] {
                  if (const auto &h = velmo::mainWindowHooks().serviceSettingsChanged)
                      h();
              });
    // On failure the message is shown and the dialog stays open with the typed values, while the
    // record in memory is left alone.
    if (!w.zapisano) {
        velmo::ui().showMessage(w.blad, QStringLiteral("Uwaga"), velmo::MessageKind::Warning);
        return;
    }
    // the server took both: the in-memory vehicle record holds them too
    if (OWarstwaBaz)
        OWarstwaBaz->UstawSlowaParametrow(SN, KSY26(), KSY27());
    accept();
}
