/*
 * Shows a dialog with two print options, filling its check boxes from Opcje and writing them back
 * on OK. Captions come from text dictionaries, each with a built-in fallback. Zaakceptowano is
 * cleared on show and set by OK, so after closing it tells whether the options were accepted.
 */
#include "reporting/ui/RPObszarowConfDruk.h"

#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// An entry that comes back empty yields the built-in caption, so the control still has a readable
// label.
QString tekst(const PomoceVL::Slownik &s, const char *klucz, const char *domyslny)
{
    const QString t = PomoceVL::SlownikTekst(s, QString::fromLatin1(klucz));
    return t.isEmpty() ? QString::fromUtf8(domyslny) : t;
}
} // namespace

TOParametryWydrukuRaportu::TOParametryWydrukuRaportu(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOParametryWydrukuRaportu"));
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("OpcjeWydruku.txt"));
    setWindowTitle(tekst(s, "TytulOkna", "Opcje wydruku"));
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    cbDrukKolorowy = new QCheckBox(tekst(s, "cb1", "Druk w kolorze"), this);
    cbDrukKolorowy->setObjectName(QStringLiteral("cbDrukKolorowy"));
    cbDrukKolAnomalie = new QCheckBox(tekst(s, "cb2", "Drukuj w kolorze jedynie anomalie"), this);
    cbDrukKolAnomalie->setObjectName(QStringLiteral("cbDrukKolAnomalie"));
    lay->addWidget(cbDrukKolorowy);
    lay->addWidget(cbDrukKolAnomalie);
    const auto globalny = [](const char *klucz, const char *domyslny) {
        const QString t = PomoceVL::TekstGlobalny(QString::fromLatin1(klucz));
        return t.isEmpty() ? QString::fromUtf8(domyslny) : t;
    };
    bOK = velmo::dialogButton(globalny("butOK", "O&K"), this, true);
    bAnuluj = velmo::dialogButton(globalny("butCancel", "&Anuluj"), this);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    // the two exclude each other
    connect(cbDrukKolorowy, &QCheckBox::clicked, this, [this](bool on) {
        // The clicked signal comes from the user and not from setChecked, so clearing the other
        // box does not call its handler back. Unticking a box leaves the other alone, so both may
        // be off.
        if (on)
            cbDrukKolAnomalie->setChecked(false);
    });
    connect(cbDrukKolAnomalie, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            cbDrukKolorowy->setChecked(false);
    });
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    Opcje.Wczytaj();
    cbDrukKolorowy->setChecked(Opcje.DrukKolorowy);
    cbDrukKolAnomalie->setChecked(Opcje.DrukKolAnomalie);
}

void TOParametryWydrukuRaportu::showEvent(QShowEvent *e)
{
    // Drops the result of an earlier run, so Cancel leaves 0 even if this window was accepted
    // before.
    Zaakceptowano = 0;
    QDialog::showEvent(e);
}

void TOParametryWydrukuRaportu::bOKClick()
{
    // Cancel skips this method, so nothing ticked before it reaches Opcje or is saved.
    Opcje.DrukKolorowy = cbDrukKolorowy->isChecked();
    Opcje.DrukKolAnomalie = cbDrukKolAnomalie->isChecked();
    Opcje.Zapisz();
    Zaakceptowano = 1;
    accept();
}
