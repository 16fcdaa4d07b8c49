/*
 * Shows the fixed places as a list with check boxes and passes the confirmed choice to Dane. The
 * constructor loads Dane and publishes its address through ustawObszaryStaleOpcje, so the object
 * serves other code even while the dialog is hidden. Each showing rebuilds the list from Dane; OK
 * commits the ticks, Cancel leaves Dane as it was.
 */
#include "maps/ui/ObszaryStaleOpcje.h"

#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOObszaryStaleOpcje::TOObszaryStaleOpcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOObszaryStaleOpcje"));
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("ObszaryStaleOpcje.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(s, "TytulOkna", "Parametry obszarów stałych"));
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 6);
    Label1 = new QLabel(PomoceVL::SlownikTekstLub(s, "ll1", "Wyświetlaj następujące obszary stałe:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(Label1);
    Ekran = new QListWidget(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setMinimumSize(280, 260);
    lay->addWidget(Ekran, 1);
    Button1 = velmo::dialogButton(QStringLiteral("OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "banul", "Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, &TOObszaryStaleOpcje::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Loaded before it is published, so nobody reads it through the pointer half ready.
    Dane.Wczytaj();
    ustawObszaryStaleOpcje(&Dane);
}

TOObszaryStaleOpcje::~TOObszaryStaleOpcje()
{
    // Only its own registration is withdrawn; a pointer set since then to other data stays.
    if (obszaryStaleOpcje() == &Dane)
        ustawObszaryStaleOpcje(nullptr);
}

void TOObszaryStaleOpcje::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TOObszaryStaleOpcje::FormShow()
{
    // The dialog is reused, so without the clearing a second showing would list every place twice
    // and keep ticks that were cancelled.
    Ekran->clear();
    for (const TObszaryStaleOpcjeDane::Pozycja &p : Dane.Pokaz()) {
        auto *i = new QListWidgetItem(p.Nazwa, Ekran);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(p.Zaznaczona ? Qt::Checked : Qt::Unchecked);
    }
}

void TOObszaryStaleOpcje::Button1Click()
{
    QStringList zaznaczone;
    for (int i = 0; i < Ekran->count(); ++i)
        if (Ekran->item(i)->checkState() == Qt::Checked)
            zaznaczone.append(Ekran->item(i)->text());
    Dane.Zatwierdz(zaznaczone);
    accept();
}
