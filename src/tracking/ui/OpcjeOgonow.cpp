/*
 * Lets the user edit the trail settings held in Opcje, where a moved slider, a switched radio
 * button or a chosen colour is stored at once. Showing the dialog copies Opcje into the controls
 * through FormShow. "OK" saves Opcje and then closes, and each way of closing ends in done(),
 * which loads the file again. An edit therefore outlives the dialog only if it was saved before
 * done() ran. The first dialog built also registers itself in the global pointer.
 */
#include "tracking/ui/OpcjeOgonow.h"

#include "core/ui/DialogLayout.h"

#include <QColorDialog>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

// Null until a dialog is built; a second instance leaves it pointing at the first.
TOOpcjeOgonow *OOpcjeOgonow = nullptr;

namespace {

// The range includes both ends, and krok is both the page step and the tick spacing. With a range
// of 1 to 1440 and krok 15, one page step from 1 lands on 16.
QSlider *suwak(QWidget *p, const char *nazwa, int min, int max, int krok)
{
    auto *s = new QSlider(Qt::Horizontal, p);
    s->setObjectName(QString::fromLatin1(nazwa));
    s->setRange(min, max);
    s->setPageStep(krok);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(krok);
    s->setMinimumWidth(220);
    return s;
}

// a colour preview: the colour inside a black frame
QPixmap podglad(velmo::TColor c)
{
    QPixmap p(44, 16);
    p.fill(QColor::fromRgb(velmo::toQRgb(c)));
    QPainter g(&p);
    g.setPen(Qt::black);
    // drawRect with a one-pixel pen reaches one pixel past the given width and height, so 43 by 15
    // puts the right and bottom lines on the last pixels of the 44 by 16 pixmap.
    g.drawRect(0, 0, p.width() - 1, p.height() - 1);
    return p;
}

} // namespace

TOOpcjeOgonow::TOOpcjeOgonow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OOpcjeOgonow"));
    setWindowTitle(QStringLiteral("Parametry śladów"));
    // getColor returns an invalid colour when the user cancels; that becomes nullopt, so the
    // caller keeps the old colour.
    WybierzKolor = [this](velmo::TColor c) -> std::optional<velmo::TColor> {
        const QColor k = QColorDialog::getColor(QColor::fromRgb(velmo::toQRgb(c)), this);
        if (!k.isValid())
            return std::nullopt;
        return velmo::kolorRGB(k.red(), k.green(), k.blue());
    };
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 10);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    tbD = suwak(this, "tbD", 1, 1440, 15);
    lD = new QLabel(this);
    lD->setMinimumWidth(130);
    tP = suwak(this, "tP", 1, 100, 10);
    lP = new QLabel(this);
    tbG = suwak(this, "tbG", 1, 30, 1);
    lG = new QLabel(this);
    ImO = new QPushButton(this);
    ImO->setObjectName(QStringLiteral("ImO"));
    ImW = new QPushButton(this);
    ImW->setObjectName(QStringLiteral("ImW"));
    for (QPushButton *b : {ImO, ImW}) {
        b->setFlat(true);
        b->setIconSize(QSize(44, 16));
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QStringLiteral("Kliknij, aby zmienić kolor"));
    }
    int r = 0;
    // Adds one row of caption, control and optional value label; r is captured by reference, so
    // the order of the calls below is the order of the rows. A button is aligned left because
    // column 1 takes all the spare width and would stretch it.
    const auto wiersz = [&](const QString &opis, QWidget *w, QWidget *obok) {
        g->addWidget(new QLabel(opis, this), r, 0);
        if (qobject_cast<QPushButton *>(w))
            g->addWidget(w, r, 1, Qt::AlignLeft);
        else
            g->addWidget(w, r, 1);
        if (obok)
            g->addWidget(obok, r, 2);
        ++r;
    };
    wiersz(QStringLiteral("Maksymalna długość:"), tbD, lD);
    wiersz(QStringLiteral("Przezroczystość:"), tP, lP);
    wiersz(QStringLiteral("Grubość:"), tbG, lG);
    wiersz(QStringLiteral("Kolor śladu:"), ImO, nullptr);
    wiersz(QStringLiteral("Kolor wybranego:"), ImW, nullptr);
    g->setColumnStretch(1, 1);
    lay->addLayout(g);

    auto *postoje = new QGroupBox(QStringLiteral("Pokazuj postoje"), this);
    auto *pl = new QVBoxLayout(postoje);
    rbPokPost0 = new QRadioButton(QStringLiteral("Nie pokazuj"), postoje);
    rbPokPostWybr = new QRadioButton(QStringLiteral("Tylko wybranego"), postoje);
    rbPokPostAll = new QRadioButton(QStringLiteral("Wszystkich"), postoje);
    rbPokPost0->setObjectName(QStringLiteral("rbPokPost0"));
    rbPokPostWybr->setObjectName(QStringLiteral("rbPokPostWybr"));
    rbPokPostAll->setObjectName(QStringLiteral("rbPokPostAll"));
    for (QRadioButton *b : {rbPokPost0, rbPokPostWybr, rbPokPostAll})
        pl->addWidget(b);
    lay->addWidget(postoje);
    lay->addStretch(1);

    auto *ok = velmo::dialogButton(QStringLiteral("OK"), this, true);
    ok->setObjectName(QStringLiteral("Button1"));
    auto *anuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    anuluj->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({ok, anuluj}));
    connect(ok, &QPushButton::clicked, this, &TOOpcjeOgonow::Button1Click);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);

    // the track bars store their positions at once
    connect(tbD, &QSlider::valueChanged, this, [this](int v) {
        Opcje.Dlugosc = v;
        lD->setText(TOpcjeOgonow::OpisDlugosci(v));
    });
    connect(tP, &QSlider::valueChanged, this, [this](int v) {
        Opcje.Przezroczystosc = v;
        lP->setText(QStringLiteral("%1%").arg(v));
    });
    connect(tbG, &QSlider::valueChanged, this, [this](int v) {
        Opcje.Grubosc = v;
        lG->setText(QStringLiteral("%1 px").arg(v));
    });
    // The parameter refers to a field inside Opcje, so the choice is stored in place; a cancelled
    // choice changes neither the field nor the previews.
    const auto kolor = [this](velmo::TColor &c) {
        if (const auto k = WybierzKolor(c)) {
            c = *k;
            pokazPodglady();
        }
    };
    connect(ImO, &QPushButton::clicked, this, [this, kolor] { kolor(Opcje.KolorInnych); });
    connect(ImW, &QPushButton::clicked, this, [this, kolor] { kolor(Opcje.KolorWybranego); });
    // toggled also fires for the button that goes off, which keeps the three flags in step: going
    // from "Tylko wybranego" to "Wszystkich" clears PostojeWybranego and sets PostojeWszystkich.
    connect(rbPokPost0, &QRadioButton::toggled, this, [this](bool on) { Opcje.PostojeBrak = on; });
    connect(rbPokPostWybr, &QRadioButton::toggled, this,
            [this](bool on) { Opcje.PostojeWybranego = on; });
    connect(rbPokPostAll, &QRadioButton::toggled, this,
            [this](bool on) { Opcje.PostojeWszystkich = on; });

    // FormCreate: the defaults, then the file
    Opcje = TOpcjeOgonow{};
    Opcje.Czytaj();
    setMinimumWidth(460);
    if (!OOpcjeOgonow)
        OOpcjeOgonow = this;
}

TOOpcjeOgonow::~TOOpcjeOgonow()
{
    // Only the registered instance clears the pointer, so destroying another one leaves it valid.
    if (OOpcjeOgonow == this)
        OOpcjeOgonow = nullptr;
}

void TOOpcjeOgonow::pokazPodglady()
{
    ImO->setIcon(podglad(Opcje.KolorInnych));
    ImW->setIcon(podglad(Opcje.KolorWybranego));
}

void TOOpcjeOgonow::FormShow()
{
    const TOpcjeOgonow o = Opcje; // setting the controls writes back into Opcje
    tbD->setValue(std::clamp(o.Dlugosc, 1, 1440));
    tP->setValue(std::clamp(o.Przezroczystosc, 1, 100));
    tbG->setValue(std::clamp(o.Grubosc, 1, 30));
    // The sliders can hold only clamped values and their handlers have just stored those. Putting
    // the copy back keeps a value outside the range: a Dlugosc of 2000 sets the slider to 1440 but
    // stays 2000 in Opcje until the user moves the slider.
    Opcje = o;
    // The labels are set by hand because valueChanged stays silent when the position does not
    // change, and because the handler would have shown the clamped number.
    lD->setText(TOpcjeOgonow::OpisDlugosci(Opcje.Dlugosc));
    lP->setText(QStringLiteral("%1%").arg(Opcje.Przezroczystosc));
    lG->setText(QStringLiteral("%1 px").arg(Opcje.Grubosc));
    // a file may mark none of the three (a short file): then none is checked
    for (QRadioButton *b : {rbPokPost0, rbPokPostWybr, rbPokPostAll})
        b->setAutoExclusive(false);
    // With auto-exclusion on, Qt refuses to uncheck the only checked button of a group, so a state
    // with none checked could not be shown after an earlier one with a choice.
    rbPokPost0->setChecked(o.PostojeBrak);
    rbPokPostWybr->setChecked(o.PostojeWybranego);
    rbPokPostAll->setChecked(o.PostojeWszystkich);
    for (QRadioButton *b : {rbPokPost0, rbPokPostWybr, rbPokPostAll})
        b->setAutoExclusive(true);
    Opcje = o;
    pokazPodglady();
}

void TOOpcjeOgonow::showEvent(QShowEvent *e)
{
    // Fills the controls before the base class handles the event, so the dialog appears with the
    // current values.
    FormShow();
    QDialog::showEvent(e);
}

void TOOpcjeOgonow::Button1Click()
{
    // Must come before accept(): that call runs done(), which replaces Opcje with what the file
    // holds.
    Opcje.Zapisz(); // a failure beeps and is logged
    accept();
}

void TOOpcjeOgonow::FormClose()
{
    // Starts from a fresh record, so that no unsaved edit can remain in a field beneath what is
    // read.
    Opcje = TOpcjeOgonow{};
    Opcje.Czytaj();
}

void TOOpcjeOgonow::done(int r)
{
    // accept(), reject() and the window's close button all arrive here. The base class goes first,
    // so slots called directly by its finished or accepted signal still see the edited Opcje;
    // after it the record is read anew.
    QDialog::done(r);
    FormClose();
}
