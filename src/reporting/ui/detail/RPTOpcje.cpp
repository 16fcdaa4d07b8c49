/*
 * Builds the options dialog, copies an options record into its controls and reads one back.
 * `Opcje` runs the whole exchange: it fills a fresh dialog, waits for the answer, reads the
 * controls if it was accepted, and passes the old record with the optional new one to
 * `ZamknijOpcjeRTM`. The animation callback runs last, with the value that call returns, if it
 * returns one.
 */
#include "reporting/ui/detail/RPTOpcje.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TORPTOpcje::TORPTOpcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TORPTOpcje"));
    setWindowTitle(QStringLiteral("Parametry współpracy z mapą"));
    auto *l = new QVBoxLayout(this);
    auto tytul = [&](const QString &t) {
        auto *e = new QLabel(t, this);
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        l->addWidget(e);
    };
    // The helper adds the box to the layout at once, so the order of the calls is the order on
    // screen: `CheckBox5` stands between 2 and 3.
    auto pole = [&](const char *nazwa, const QString &t) {
        auto *c = new QCheckBox(t, this);
        c->setObjectName(QString::fromLatin1(nazwa));
        l->addWidget(c);
        return c;
    };
    tytul(QStringLiteral("Mapa zewnętrzna:"));
    CheckBox1 = pole("CheckBox1", QStringLiteral("Zaznaczaj koniec trasy pojazdu"));
    l->addSpacing(6);
    tytul(QStringLiteral("Transport+:"));
    CheckBox2 = pole("CheckBox2", QStringLiteral("Pokazuj wszystkie etykiety"));
    CheckBox5 = pole("CheckBox5", QStringLiteral("Pokazuj etykiety alarmów"));
    CheckBox3 = pole("CheckBox3", QStringLiteral("Pokazuj strzałki kierunku jazdy"));
    CheckBox4 = pole("CheckBox4", QStringLiteral("Pokazuj ikony"));
    l->addSpacing(6);
    tytul(QStringLiteral("Dwuklik na wierszu raportu:"));
    // Radio buttons with the same parent exclude each other by Qt's default, so no button group is
    // needed.
    rbDwuklikIkona = new QRadioButton(QStringLiteral("Pokaż ikonę pojazdu w tym miejscu"), this);
    rbDwuklikIkona->setObjectName(QStringLiteral("rbDwuklikIkona"));
    rbDwuklikMax = new QRadioButton(QStringLiteral("Zmaksymalizuj mapę w tym miejscu"), this);
    rbDwuklikMax->setObjectName(QStringLiteral("rbDwuklikMax"));
    l->addWidget(rbDwuklikIkona);
    l->addWidget(rbDwuklikMax);
    l->addSpacing(8);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    bOk = new QPushButton(QStringLiteral("Ok"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    przyciski->addWidget(bOk);
    przyciski->addWidget(bAnuluj);
    l->addLayout(przyciski);
    connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TORPTOpcje::Pokaz(const TRekOpcjeRTM &o)
{
    CheckBox1->setChecked(o.przelacznik(TRekOpcjeRTM::ZnacznikKonca));
    CheckBox2->setChecked(o.przelacznik(TRekOpcjeRTM::WszystkieEtykiety));
    CheckBox5->setChecked(o.przelacznik(TRekOpcjeRTM::EtykietyAlarmow));
    CheckBox3->setChecked(o.przelacznik(TRekOpcjeRTM::StrzalkiKierunku));
    CheckBox4->setChecked(o.przelacznik(TRekOpcjeRTM::Ikony));
    const bool ikona = o.przelacznik(TRekOpcjeRTM::DwuklikIkona);
    // Qt does not let the checked button of an exclusive pair be unchecked directly. When the
    // switch is off, the second call checks `rbDwuklikMax`, and that is what clears the first.
    rbDwuklikIkona->setChecked(ikona);
    rbDwuklikMax->setChecked(!ikona);
}

TRekOpcjeRTM TORPTOpcje::Odczytaj() const
{
    // Starts from a default record and sets six switches in it; nothing else of the record given
    // to `Pokaz` is carried over.
    TRekOpcjeRTM o;
    o.ustawPrzelacznik(TRekOpcjeRTM::ZnacznikKonca, CheckBox1->isChecked());
    o.ustawPrzelacznik(TRekOpcjeRTM::WszystkieEtykiety, CheckBox2->isChecked());
    o.ustawPrzelacznik(TRekOpcjeRTM::EtykietyAlarmow, CheckBox5->isChecked());
    o.ustawPrzelacznik(TRekOpcjeRTM::StrzalkiKierunku, CheckBox3->isChecked());
    o.ustawPrzelacznik(TRekOpcjeRTM::Ikony, CheckBox4->isChecked());
    o.ustawPrzelacznik(TRekOpcjeRTM::DwuklikIkona, rbDwuklikIkona->isChecked());
    return o;
}

void TORPTOpcje::Opcje(QWidget *rodzic, TRekOpcjeRTM &opcje,
                       const std::function<void(bool)> &animacja,
                       const std::function<bool(TORPTOpcje &)> &odpowiedz)
{
    // Stays empty unless the dialog is accepted. The inner block destroys the dialog before the
    // result is handed on and the callback runs.
    std::optional<TRekOpcjeRTM> wynik;
    {
        TORPTOpcje d(rodzic);
        d.Pokaz(opcje);
        const bool ok = odpowiedz ? odpowiedz(d) : d.exec() == QDialog::Accepted;
        if (ok)
            wynik = d.Odczytaj();
    }
    if (const std::optional<bool> dwuklik = ZamknijOpcjeRTM(opcje, wynik); dwuklik && animacja)
        animacja(*dwuklik);
}
