/*
 * Builds the options dialog and carries its two settings between the controls and
 * TSledzenieTabelaOpcje, which does the file work. The dialog keeps no copy of its own: Opcje()
 * makes a new record from the controls at each call, and Zapisz() and GrupaKategorii() go through
 * it. Since done() reloads the file on the way out, saving has to come before closing.
 */
#include "tracking/ui/SledzenieTabela_Opcje.h"

#include "core/ui/DialogLayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TOSledzenieTabela_Opcje::TOSledzenieTabela_Opcje(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OSledzenieTabela_Opcje"));
    setWindowTitle(QStringLiteral("Parametry"));
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 10);
    auto *grupa = new QGroupBox(QStringLiteral("Analiza danych: "), this);
    auto *gl = new QVBoxLayout(grupa);
    // Both buttons have the group box as parent, so Qt unchecks one when the other is checked and
    // Wczytaj() sets just one.
    rbDoba = new QRadioButton(QStringLiteral("Od początku doby"), grupa);
    rbDoba->setObjectName(QStringLiteral("rbDoba"));
    rb24h = new QRadioButton(QStringLiteral("Ostatnie 24h"), grupa);
    rb24h->setObjectName(QStringLiteral("rb24h"));
    gl->addWidget(rbDoba);
    gl->addWidget(rb24h);
    lay->addWidget(grupa);

    auto *kat = new QHBoxLayout;
    kat->addWidget(new QLabel(QStringLiteral("Kategoria podziału pojazdów:"), this));
    eKatPodzialu = new QComboBox(this);
    eKatPodzialu->setObjectName(QStringLiteral("eKatPodzialu"));
    // The index is what gets stored, not the text: "2" is index 1.
    eKatPodzialu->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4")});
    eKatPodzialu->setMinimumWidth(70);
    kat->addWidget(eKatPodzialu);
    kat->addStretch(1);
    lay->addLayout(kat);
    lay->addStretch(1);

    auto *ok = velmo::dialogButton(QStringLiteral("OK"), this, true);
    ok->setObjectName(QStringLiteral("Button1"));
    auto *anuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    anuluj->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({ok, anuluj}));
    connect(ok, &QPushButton::clicked, this, &TOSledzenieTabela_Opcje::Button1Click);
    connect(anuluj, &QPushButton::clicked, this, &TOSledzenieTabela_Opcje::Button2Click);
    setMinimumWidth(340);
    // Comes last because it writes to the controls made above.
    Wczytaj(); // FormCreate
}

void TOSledzenieTabela_Opcje::Wczytaj()
{
    TSledzenieTabelaOpcje o;
    o.Wczytaj();
    (o.Ostatnie24h ? rb24h : rbDoba)->setChecked(true);
    eKatPodzialu->setCurrentIndex(o.IndeksKategorii);
}

TSledzenieTabelaOpcje TOSledzenieTabela_Opcje::Opcje() const
{
    TSledzenieTabelaOpcje o;
    o.Ostatnie24h = rb24h->isChecked();
    o.IndeksKategorii = eKatPodzialu->currentIndex();
    return o;
}

bool TOSledzenieTabela_Opcje::Ostatnie24h() const
{
    return rb24h->isChecked();
}

std::int32_t TOSledzenieTabela_Opcje::GrupaKategorii() const
{
    return Opcje().GrupaKategorii();
}

bool TOSledzenieTabela_Opcje::Zapisz()
{
    return Opcje().Zapisz();
}

void TOSledzenieTabela_Opcje::Button1Click()
{
    Zapisz(); // a failure is logged; the options stay in the controls until closing reloads them
    // Leads to done(), which reads the file back into the controls.
    accept();
}

void TOSledzenieTabela_Opcje::Button2Click()
{
    reject();
}

void TOSledzenieTabela_Opcje::FormClose()
{
    Wczytaj();
}

// accept() and reject() both end here, as do Esc and the window's close button, so the reload
// covers them too.
void TOSledzenieTabela_Opcje::done(int r)
{
    FormClose();
    QDialog::done(r);
}
