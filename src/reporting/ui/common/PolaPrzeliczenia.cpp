/*
 * Builds four check boxes, sets their first state and visibility from the report rules in
 * EV_RaportOgolny, and keeps them consistent afterwards. A click on one of the three exclusive
 * boxes reads all the states through Pola, lets KliknietoPole adjust them and writes them back
 * through UstawPola.
 */
#include "reporting/ui/common/PolaPrzeliczenia.h"

#include <QCheckBox>

TPolaPrzeliczenia::TPolaPrzeliczenia(QWidget *rodzic, bool bezCacheMetadanych)
    : QObject(rodzic)
{
    const auto pole = [rodzic](const char *tekst, const char *nazwa, const char *podpowiedz) {
        auto *b = new QCheckBox(QString::fromUtf8(tekst), rodzic);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setToolTip(QString::fromUtf8(podpowiedz));
        return b;
    };
    IgnorujBraki = pole("Ignoruj braki", "cbIgnorujBraki",
                        "Próbuje wyznaczyć przybliżony raport na podstawie niepełnych danych");
    Przelicz = pole("Przelicz", "cbPrzelicz",
                    "Wymusza przeliczenie wszystkich metadanych w podanym okresie");
    Automatycznie = pole("Automatycznie", "cbAutoPrzelicz", "Automatycznie przelicza brakujące metadane");
    ZSerwera = pole("Z serwera", "cbPominCache",
                    "Pomija pamięć lokalną i pobiera dane bezpośrednio z serwera");
    EV_RaportOgolny::TPolaWyboru pola;
    pola.IgnorujBraki = EV_RaportOgolny::CzytajIgnorujBraki();
    const EV_RaportOgolny::TWygladPol wyglad = EV_RaportOgolny::WygladPol(bezCacheMetadanych, pola);
    // The first state is written before the handlers are connected, so setting it does not run the
    // exclusion rules.
    UstawPola(pola);
    ZSerwera->setVisible(wyglad.ZSerweraWidoczne);
    ZSerwera->setEnabled(wyglad.ZSerweraDostepne);
    Automatycznie->setVisible(wyglad.AutomatycznieWidoczne);
    // toggled comes after the box has changed, so Pola already includes the click. UstawPola may
    // toggle other boxes and enter this handler again; setChecked with an unchanged state emits
    // nothing, so the nesting ends once the states settle.
    const auto wykluczajace = [this](QCheckBox *box, EV_RaportOgolny::PolePrzeliczenia p) {
        connect(box, &QCheckBox::toggled, this, [this, p](bool on) {
            EV_RaportOgolny::TPolaWyboru teraz = Pola();
            EV_RaportOgolny::KliknietoPole(teraz, p, on);
            UstawPola(teraz);
        });
    };
    // IgnorujBraki gets no handler: clicking it starts no exclusion.
    wykluczajace(Przelicz, EV_RaportOgolny::PolePrzeliczenia::Przelicz);
    wykluczajace(Automatycznie, EV_RaportOgolny::PolePrzeliczenia::Automatycznie);
    wykluczajace(ZSerwera, EV_RaportOgolny::PolePrzeliczenia::ZSerwera);
}

EV_RaportOgolny::TPolaWyboru TPolaPrzeliczenia::Pola() const
{
    EV_RaportOgolny::TPolaWyboru p;
    p.IgnorujBraki = IgnorujBraki->isChecked();
    p.Przelicz = Przelicz->isChecked();
    p.Automatycznie = Automatycznie->isChecked();
    p.ZSerwera = ZSerwera->isChecked();
    return p;
}

void TPolaPrzeliczenia::UstawPola(const EV_RaportOgolny::TPolaWyboru &p)
{
    const std::pair<QCheckBox *, bool> pola[] = {
            {IgnorujBraki, p.IgnorujBraki}, {Przelicz, p.Przelicz},
            {Automatycznie, p.Automatycznie}, {ZSerwera, p.ZSerwera}};
    for (const auto &[box, on] : pola)
        if (!on)
            box->setChecked(false);
    for (const auto &[box, on] : pola)
        if (on)
            box->setChecked(true);
}
