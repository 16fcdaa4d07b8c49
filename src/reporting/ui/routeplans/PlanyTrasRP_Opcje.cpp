/*
 * Builds the modal options dialog of the route-plan report and moves its values between the
 * controls and the options file. The constructor creates the controls under the names the form
 * uses and then loads the file. "OK" saves and sets Zaakceptowano, which the caller can read once
 * the dialog has closed; showing the dialog clears it again. The two check boxes follow the chosen
 * mode through odswiezPola.
 */
#include "reporting/ui/routeplans/PlanyTrasRP_Opcje.h"

#include "core/ui/DialogLayout.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TOPlanyTrasRP_Opcje::TOPlanyTrasRP_Opcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOPlanyTrasRP_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    auto *tryb = new QGroupBox(QStringLiteral("Tryb raportu: "), panel);
    auto *v = new QVBoxLayout(tryb);
    v->setSpacing(3);
    auto *grupa = new QButtonGroup(this);
    QRadioButton *kolejnosc = dodajRadio(tryb, QStringLiteral("rbKolejnosc"),
                                         QStringLiteral("Istotna kolejność odwiedzin"));
    QRadioButton *brak = dodajRadio(tryb, QStringLiteral("rbBrakKolej"),
                                    QStringLiteral("Kolejność odwiedzin nieistotna"));
    grupa->addButton(kolejnosc);
    grupa->addButton(brak);
    v->addWidget(kolejnosc);
    v->addWidget(brak);
    for (auto [name, caption] : {std::pair{"cbPrzejazdy", "Przejazd między obszarami"},
                                 std::pair{"cbTylkoNiewykonane", "Tylko niewykonane wizyty"}}) {
        QCheckBox *b
                = dodajPrzelacznik(tryb, QString::fromLatin1(name), QString::fromUtf8(caption));
        b->setContentsMargins(18, 0, 0, 0);
        v->addWidget(b);
    }
    lay->addWidget(tryb);
    lay->addStretch(1);
    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    // clicked comes from the user, not from setChecked, so values loaded by code do not pass here;
    // showEvent refreshes the boxes for them.
    for (QRadioButton *r : {kolejnosc, brak})
        connect(r, &QRadioButton::clicked, this, &TOPlanyTrasRP_Opcje::odswiezPola);
    connect(bOK, &QPushButton::clicked, this, [this] {
        Zaakceptowano = 1;
        // the report goes on with the controls; a file that could not be written is only told
        // by a beep
        if (!Zapisz())
            velmo::ui().beep();
        accept();
    });
    // The file is loaded before closing because the report reads the controls: edits left in them
    // would count although they were cancelled.
    connect(bAnuluj, &QPushButton::clicked, this, [this] {
        Wczytaj();
        reject();
    });
    Wczytaj();
}

void TOPlanyTrasRP_Opcje::odswiezPola()
{
    // The names must be those given in the constructor, since the controls are found by them.
    const bool on = Radia.value(QStringLiteral("rbBrakKolej"))->isChecked();
    Przelaczniki.value(QStringLiteral("cbPrzejazdy"))->setEnabled(on);
    Przelaczniki.value(QStringLiteral("cbTylkoNiewykonane"))->setEnabled(on);
}

void TOPlanyTrasRP_Opcje::Wczytaj()
{
    UstawFormularz(PlanyTrasRP_Opcje::Wczytaj());
}

bool TOPlanyTrasRP_Opcje::Zapisz()
{
    return PlanyTrasRP_Opcje::Zapisz(Formularz());
}

void TOPlanyTrasRP_Opcje::showEvent(QShowEvent *event)
{
    // Cleared at showing, so an earlier "OK" cannot pass for an answer to this one.
    Zaakceptowano = 0;
    odswiezPola();
    QDialog::showEvent(event);
    bOK->setFocus(Qt::OtherFocusReason);
}
