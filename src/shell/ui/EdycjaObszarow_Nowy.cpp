/*
 * Asks for the name, symbol, colour and server flag of a new area. Showing the dialog resets the
 * result, symbol and colour; double clicks on the two preview labels arrive through the event
 * filter and open the pickers. The buttons record their choice in Wynik, and Odczytaj gathers the
 * state into one structure once the dialog has closed.
 */
#include "shell/ui/EdycjaObszarow_Nowy.h"

#include "core/ui/DialogLayout.h"
#include "maps/EdycjaObszarow.h"
#include "shell/Ikony.h"
#include "shell/ui/DOZParams.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

TOEdycjaObszarow_Nowy::TOEdycjaObszarow_Nowy(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOEdycjaObszarow_Nowy"));
    setWindowTitle(QStringLiteral("Nowy obszar"));
    setModal(true);
    QVBoxLayout *body = velmo::dialogBody(this);
    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(40);
    Edit1->setMinimumWidth(260);
    ImSymbol = new QLabel(this);
    ImSymbol->setObjectName(QStringLiteral("ImSymbol"));
    ImSymbol->setFixedSize(36, 36);
    ImSymbol->setFrameShape(QFrame::Box);
    ImSymbol->setToolTip(QStringLiteral("Dwukrotne kliknięcie: wybór symbolu"));
    // QLabel has no double-click signal, so this dialog watches the events of both previews
    // itself. The swatch's own klikniety signal is left unconnected, so a single click does
    // nothing here.
    ImSymbol->installEventFilter(this);
    Image1 = new TKolorPola(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Dwukrotne kliknięcie: wybór koloru"));
    Image1->installEventFilter(this);
    CheckBox1 = new QCheckBox(QStringLiteral("Obszar serwerowy"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    grid->addWidget(new QLabel(QStringLiteral("Nazwa:"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Symbol:"), this), 1, 0);
    grid->addWidget(ImSymbol, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Kolor:"), this), 2, 0);
    grid->addWidget(Image1, 2, 1, Qt::AlignLeft);
    grid->addWidget(CheckBox1, 3, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    body->addLayout(grid);
    body->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button3 = new QPushButton(QStringLiteral("Edytuj"), this);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button1->setDefault(true);
    body->addLayout(velmo::buttonRow({Button1, Button3, Button2}));
    connect(Button1, &QPushButton::clicked, this, &TOEdycjaObszarow_Nowy::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TOEdycjaObszarow_Nowy::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TOEdycjaObszarow_Nowy::Button2Click);
}

void TOEdycjaObszarow_Nowy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Runs on showing, so a Symbol or Kolor set beforehand is overwritten. The name and the check box
// are not touched and keep their contents from an earlier showing.
void TOEdycjaObszarow_Nowy::FormShow()
{
    Wynik = 0;
    Symbol = 0;
    Kolor = velmo::kolorRGB(0, 0, 255);
    rysujSymbol();
    Image1->UstawKolor(Kolor);
    Edit1->setFocus();
}

void TOEdycjaObszarow_Nowy::rysujSymbol()
{
    QImage obraz(ImSymbol->size(), QImage::Format_RGB32);
    obraz.fill(Qt::white);
    // Without an icon list the preview stays a plain white square.
    if (ListaIkonObszarow) {
        QPainter p(&obraz);
        // The offset of 2 leaves room for a 32-pixel icon with an even margin in the 36-pixel
        // square: 2 + 32 + 2.
        p.drawImage(QPoint(2, 2), ListaIkonObszarow->Ikona(Symbol));
    }
    ImSymbol->setPixmap(QPixmap::fromImage(obraz));
}

void TOEdycjaObszarow_Nowy::ImSymbolDblClick()
{
    int wybrana = -1;
    if (WybierzIkone) {
        wybrana = WybierzIkone();
    } else {
        wybrana = wybierzIkoneZListy(this, ListaIkonObszarow);
    }
    // Index 0 is a real symbol, so only negative values mean that nothing was picked; the old
    // symbol then stays.
    if (wybrana < 0)
        return;
    Symbol = wybrana;
    rysujSymbol();
}

void TOEdycjaObszarow_Nowy::Image1DblClick()
{
    std::optional<velmo::TColor> k;
    if (WybierzKolor) {
        k = WybierzKolor(Kolor);
    } else {
        k = velmo::chooseColour(this, Kolor);
    }
    if (!k)
        return;
    Kolor = *k;
    Image1->UstawKolor(Kolor);
}

void TOEdycjaObszarow_Nowy::Button1Click()
{
    Wynik = 1;
    accept();
}

// Closes with accept() just as OK does, so the dialog code cannot tell the two apart; Wynik, 2
// against 1, does.
void TOEdycjaObszarow_Nowy::Button3Click()
{
    Wynik = 2;
    accept();
}

// Esc goes to reject() without passing here, and still gives 0 because FormShow has cleared Wynik.
void TOEdycjaObszarow_Nowy::Button2Click()
{
    Wynik = 0;
    reject();
}

bool TOEdycjaObszarow_Nowy::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ImSymbol) {
            ImSymbolDblClick();
            // Returning true ends the handling, so the label itself does not get the double click.
            // Other events go on to the base class.
            return true;
        }
        if (watched == Image1) {
            Image1DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the current state whatever the result, so the caller must look at Wynik first: after a
// cancel the other fields still hold what was entered. The name is passed as typed, possibly
// empty, at most 40 characters long.
TWynikNowegoObszaru TOEdycjaObszarow_Nowy::Odczytaj() const
{
    TWynikNowegoObszaru w;
    w.Wynik = Wynik;
    w.Nazwa = Edit1->text();
    w.Symbol = Symbol;
    w.Kolor = Kolor;
    w.Serwerowy = CheckBox1->isChecked();
    return w;
}
