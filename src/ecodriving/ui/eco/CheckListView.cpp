/*
 * Keeps the check states in the list widget itself: Dodaj appends ticked or unticked items, and
 * Liczba and Zaznaczona read them back from there. The constructor builds the two panels and the
 * buttons. Each showing resets Wynik to 0 and just the "OK" handler raises it to 1, so the caller
 * reads it after the dialog closes. A filter on the lower panel moves the buttons whenever that
 * panel changes size.
 */
#include "ecodriving/ui/eco/CheckListView.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TOCheckListView::TOCheckListView(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOCheckListView"));
    setModal(true);
    resize(kSzerokosc, kWysokosc);
    auto *tlo = velmo::gradientBackground(this);
    auto *lay = new QVBoxLayout(tlo);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    Panel1 = new QWidget(tlo);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *gora = new QVBoxLayout(Panel1);
    gora->setContentsMargins(6, 6, 6, 0);
    Ekran = new QListWidget(Panel1);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setFrameShape(QFrame::StyledPanel);
    // the parameters' names are longer than the list is wide: they wrap rather than scroll
    Ekran->setWordWrap(true);
    Ekran->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ekran->setSpacing(1);
    gora->addWidget(Ekran);
    lay->addWidget(Panel1, 1);

    Panel2 = new QWidget(tlo);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(kWysokoscPaneluDolnego);
    lay->addWidget(Panel2);
    Button1 = velmo::dialogButton(QStringLiteral("OK"), Panel2, true);
    Button2 = velmo::dialogButton(QStringLiteral("Anuluj"), Panel2);
    for (QPushButton *b : {Button1, Button2})
        b->resize(b->minimumWidth(), 25);
    Panel2->installEventFilter(this);

    // Wynik is set before accept() closes the dialog, so whoever waits for the closing already
    // finds 1. "Anuluj" leaves the 0 written by showEvent.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    Panel2Resize();
}

void TOCheckListView::Dodaj(const QString &tekst, bool zaznaczona)
{
    auto *it = new QListWidgetItem(tekst, Ekran);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    it->setCheckState(zaznaczona ? Qt::Checked : Qt::Unchecked);
}

int TOCheckListView::Liczba() const
{
    return Ekran->count();
}

// An index outside the list gives a null item and so reads as unticked.
bool TOCheckListView::Zaznaczona(int i) const
{
    const QListWidgetItem *it = Ekran->item(i);
    return it && it->checkState() == Qt::Checked;
}

// With the panel 41 high and buttons of 25, y is (41 - 25) / 2 = 8.
void TOCheckListView::Panel2Resize()
{
    const int srodek = Panel2->width() / 2;
    const int y = (Panel2->height() - Button1->height()) / 2;
    Button1->move(srodek - Button1->width() - 10, y);
    Button2->move(srodek + 10, y);
}

void TOCheckListView::showEvent(QShowEvent *event)
{
    // Reset at each showing, or a cancel after an earlier "OK" would still read as 1.
    Wynik = 0;
    // centred on the screen the dialog opens on (its owner's, or the primary one)
    const QScreen *ekran
            = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (ekran) {
        QRect r = frameGeometry();
        r.moveCenter(ekran->availableGeometry().center());
        move(r.topLeft());
    }
    QDialog::showEvent(event);
}

bool TOCheckListView::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it goes on to the base class, and the panel handles its resize
    // as usual.
    if (watched == Panel2 && event->type() == QEvent::Resize)
        Panel2Resize();
    return QDialog::eventFilter(watched, event);
}
