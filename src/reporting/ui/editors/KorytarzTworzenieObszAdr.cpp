/*
 * Lets the user put together an ordered choice of areas and addresses and turns it into a new
 * corridor in one of two corridor editors. The dialog keeps no data of its own: `Logika` holds
 * both lists, and the widgets are refilled from it after a change, so a row number in a widget is
 * an index into the matching list. Showing the dialog fills the lists, the buttons move entries
 * between or within them, and OK closes it only when `Logika` agrees. The acceptance then runs the
 * handler connected at registration, which saves the corridor and brings the editor forward.
 */
#include "reporting/ui/editors/KorytarzTworzenieObszAdr.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "reporting/ui/editors/NW_EdycjaKorytarzy.h"
#include "shell/ui/OGlowneVL.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TOKorytarzTworzenieObszAdr::TOKorytarzTworzenieObszAdr(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOKorytarzTworzenieObszAdr"));
    setWindowTitle(QStringLiteral("Tworzenie korytarza"));
    Label1 = new QLabel(QStringLiteral("Dostępne obszary i adresy"), this);
    Label2 = new QLabel(QStringLiteral("Wybrane:"), this);
    LSrc = new QListWidget(this);
    LSrc->setObjectName(QStringLiteral("LSrc"));
    LDst = new QListWidget(this);
    LDst->setObjectName(QStringLiteral("LDst"));
    Button1 = new QPushButton(QStringLiteral(">"), this);
    Button2 = new QPushButton(QStringLiteral("<"), this);
    for (QPushButton *b : {Button1, Button2})
        b->setFixedWidth(36);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setArrowType(Qt::UpArrow);
    SpeedButton1->setToolTip(QStringLiteral("W górę"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setArrowType(Qt::DownArrow);
    SpeedButton2->setToolTip(QStringLiteral("W dół"));
    Button3 = new QPushButton(QStringLiteral("OK"), this);
    Button4 = new QPushButton(QStringLiteral("Anuluj"), this);
    for (QPushButton *b : {Button3, Button4})
        b->setMinimumWidth(90);

    // the program's gradient behind the lists
    auto *siatka = new QGridLayout(velmo::gradientBackground(this));
    siatka->setContentsMargins(8, 8, 8, 8);
    // The widgets were created as children of the dialog; adding them to this layout moves them to
    // the widget the layout is set on.
    siatka->addWidget(Label1, 0, 0);
    siatka->addWidget(Label2, 0, 2);
    siatka->addWidget(LSrc, 1, 0);
    auto *srodek = new QVBoxLayout();
    srodek->addStretch(1);
    srodek->addWidget(Button1);
    srodek->addWidget(Button2);
    srodek->addStretch(1);
    siatka->addLayout(srodek, 1, 1);
    siatka->addWidget(LDst, 1, 2);
    auto *strzalki = new QVBoxLayout();
    strzalki->addStretch(1);
    strzalki->addWidget(SpeedButton1);
    strzalki->addWidget(SpeedButton2);
    strzalki->addStretch(1);
    siatka->addLayout(strzalki, 1, 3);
    auto *dol = new QHBoxLayout();
    dol->addStretch(1);
    dol->addWidget(Button3);
    dol->addWidget(Button4);
    // The bottom row spans all four columns, so OK and Anuluj sit at the right edge of the dialog
    // and not under one list.
    siatka->addLayout(dol, 2, 0, 1, 4);
    // Only the two list columns stretch, and equally; the button columns keep their own width when
    // the dialog is resized.
    siatka->setColumnStretch(0, 1);
    siatka->setColumnStretch(2, 1);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // The press has already made the item current by the time of the double click, so the button
    // handlers can read `currentRow` here too.
    connect(LSrc, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
    connect(LDst, &QListWidget::itemDoubleClicked, this, [this] { Button2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

// A spontaneous event comes from the window system, for instance when a minimised window is
// restored. Filling the lists then would disturb a choice in progress, so that is done only when
// the program itself shows the dialog.
void TOKorytarzTworzenieObszAdr::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    Logika.WypelnijListe();
    pokazListy(-1, -1);
}

// Rebuilds both widgets from `Logika`. Clearing drops the current rows, so the caller names the
// row to select afterwards; a negative number selects none in that list.
void TOKorytarzTworzenieObszAdr::pokazListy(int zaznaczonyDostepny, int zaznaczonyWybrany)
{
    LSrc->clear();
    LSrc->addItems(Logika.Dostepne);
    LDst->clear();
    LDst->addItems(Logika.Wybrane);
    if (zaznaczonyDostepny >= 0)
        LSrc->setCurrentRow(zaznaczonyDostepny);
    if (zaznaczonyWybrany >= 0)
        LDst->setCurrentRow(zaznaczonyWybrany);
}

// With nothing selected `currentRow` is -1 and goes to `Logika` as it is. A result of 0 or more is
// the row to select in the chosen list; a negative one leaves both widgets untouched.
void TOKorytarzTworzenieObszAdr::Button1Click()
{
    const int w = Logika.Dodaj(LSrc->currentRow());
    if (w >= 0)
        pokazListy(-1, w);
}

// The reverse of `Button1Click`: the result is a row of the available list, so it goes in as the
// first argument.
void TOKorytarzTworzenieObszAdr::Button2Click()
{
    const int w = Logika.Cofnij(LDst->currentRow());
    if (w >= 0)
        pokazListy(w, -1);
}

void TOKorytarzTworzenieObszAdr::SpeedButton1Click()
{
    // The returned row is selected after the refill, so the next press starts from it. A negative
    // result needs no test here, as `pokazListy` then just selects nothing.
    pokazListy(-1, Logika.WGore(LDst->currentRow()));
}

void TOKorytarzTworzenieObszAdr::SpeedButton2Click()
{
    pokazListy(-1, Logika.WDol(LDst->currentRow()));
}

void TOKorytarzTworzenieObszAdr::Button3Click()
{
    // A refusal keeps the dialog open with its lists as they are. `accept` emits `accepted`, on
    // which the saving below depends.
    if (Logika.Zatwierdz())
        accept();
}

namespace velmo {

void registerCorridorFromAreasWindow()
{
    registerCommandWindow(QStringLiteral("TOKorytarzTworzenieObszAdr"), [](QWidget *owner) -> QWidget * {
        auto *w = new TOKorytarzTworzenieObszAdr(owner);
        // The dialog is also the context object, so the connection ends with it and the captured
        // `w` is valid whenever the handler runs.
        QObject::connect(w, &QDialog::accepted, w, [w, owner] {
            TKorytarzTworzenieObszAdrLogika &l = w->Logika;
            if (l.OK != 1)
                return;
            std::int32_t id = 0;
            // Stays null unless a save returns true, so a failed save opens no editor.
            QWidget *edytor = nullptr;
            // Picks the editor: with the permission the corridor goes to `TONW_EdycjaKorytarzy`,
            // otherwise to `TOKorytarzeED`. The latter arrives as a plain widget, and the cast
            // gives null for a missing window or another class, in which case nothing is saved.
            const bool nw = glowny::ZezwolenieOknaNW();
            if (nw) {
                TONW_EdycjaKorytarzy *e = edytorKorytarzyNW(owner);
                if (e->Logika().ZapiszNowyKorytarz(l.Start, l.Koniec, l.Posrednie, l.Trasa, nullptr, id))
                    edytor = e;
            } else if (auto *e = qobject_cast<TOKorytarzeED *>(
                               createCommandWindow(QStringLiteral("TOKorytarzeED"), owner))) {
                if (e->Logika.ZapiszNowyKorytarz(l.Start, l.Koniec, l.Posrednie, l.Trasa, nullptr, id))
                    edytor = e;
            }
            if (edytor) {
                // `show` alone does not bring forward a window that is already visible, hence the
                // raising and activating.
                edytor->show();
                edytor->raise();
                edytor->activateWindow();
            }
        });
        return w;
    });
}

} // namespace velmo
