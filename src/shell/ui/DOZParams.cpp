/*
 * Implements a clickable colour swatch and two period dialogs, one editing a name with two
 * colours, the other holding a check list. A swatch click goes through wybierz into a colour
 * field, and odswiez then repaints the swatches and the name edit from the fields. Both dialogs
 * report through Wynik, which is zeroed on showing and set to 1 by OK, so it is read after the
 * dialog closes.
 */
#include "shell/ui/DOZParams.h"

#include "core/PomoceVL.h"
#include "core/ui/GradientPanel.h"
#include "platform/ui/Shots.h"
#include "core/ui/DialogLayout.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TKolorPola::TKolorPola(QWidget *parent)
    : QLabel(parent)
{
    // The size has to be fixed before the first UstawKolor, which builds its pixmap from width()
    // and height().
    setFixedSize(71, 21);
    setCursor(Qt::PointingHandCursor);
    UstawKolor(0);
}

void TKolorPola::UstawKolor(velmo::TColor kolor)
{
    m_kolor = kolor;
    QPixmap p(width(), height());
    p.fill(velmo::toQColor(kolor));
    QPainter g(&p);
    g.setPen(Qt::black);
    // A one-pixel pen draws a rectangle one pixel larger than its given size, so 70 x 20 outlines
    // the full 71 x 21 swatch; without the -1 the right and bottom edges would be cut off.
    g.drawRect(0, 0, width() - 1, height() - 1);
    g.end();
    setPixmap(p);
}

void TKolorPola::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts on release and only inside the swatch, so dragging off it before letting go
    // cancels.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT klikniety();
    QLabel::mouseReleaseEvent(event);
}

TODOZParams::TODOZParams(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TODOZParams"));
    setWindowTitle(QStringLiteral("Parametry okresu"));
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 10);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    Label1 = new QLabel(QStringLiteral("Nazwa:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(260);
    Label2 = new QLabel(QStringLiteral("Kolory:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Image1 = new TKolorPola(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Kolor tła"));
    Image2 = new TKolorPola(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setToolTip(QStringLiteral("Kolor tekstu"));
    g->addWidget(Label1, 0, 0);
    g->addWidget(Edit1, 0, 1, 1, 3);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Image1, 1, 1);
    g->addWidget(Image2, 1, 2);
    g->setColumnStretch(3, 1);
    lay->addLayout(g);
    lay->addStretch(1);
    Button1 = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butOK", "OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({Button1, Button2}));
    connect(Image1, &TKolorPola::klikniety, this, &TODOZParams::Image1Click);
    connect(Image2, &TKolorPola::klikniety, this, &TODOZParams::Image2Click);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Set before accept(), so that code reacting to the closing already finds the result.
        Wynik = 1;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// The caller sets KolorTla and KolorTekstu before showing; they are painted here. Zeroing Wynik
// makes Cancel or Esc read as 0 even if an earlier showing ended with OK.
void TODOZParams::showEvent(QShowEvent *event)
{
    odswiez();
    Wynik = 0;
    QDialog::showEvent(event);
}

void TODOZParams::odswiez()
{
    Image1->UstawKolor(KolorTla);
    Image2->UstawKolor(KolorTekstu);
    QPalette p = Edit1->palette();
    p.setColor(QPalette::Base, velmo::toQColor(KolorTla));
    p.setColor(QPalette::Text, velmo::toQColor(KolorTekstu));
    Edit1->setPalette(p);
}

std::optional<velmo::TColor> TODOZParams::wybierz(velmo::TColor start)
{
    // A set WybierzKolor replaces the colour dialog completely. Either way an empty optional means
    // cancelled.
    if (WybierzKolor)
        return WybierzKolor(start);
    return velmo::chooseColour(this, start);
}

void TODOZParams::Image1Click()
{
    // The test asks whether a colour came back, not whether it is non-zero, so a chosen value of 0
    // is accepted. The pick goes into the field at once and Cancel does not restore it, hence the
    // need to check Wynik.
    if (const auto k = wybierz(KolorTla)) {
        KolorTla = *k;
        odswiez();
    }
}

void TODOZParams::Image2Click()
{
    if (const auto k = wybierz(KolorTekstu)) {
        KolorTekstu = *k;
        odswiez();
    }
}

TOOkrZaawWyborWysw::TOOkrZaawWyborWysw(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOOkrZaawWyborWysw"));
    setWindowTitle(QStringLiteral("Wybór wyświetlanych okresów"));
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    Ekran = new QListWidget(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setMinimumSize(280, 240);
    lay->addWidget(Ekran, 1);
    Button1 = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butOK", "OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Just the result is reset; the rows and their check marks stay as the caller left them.
void TOOkrZaawWyborWysw::showEvent(QShowEvent *event)
{
    Wynik = 0;
    QDialog::showEvent(event);
}

namespace velmo {

void registerPeriodDialogShots()
{
    registerShot(QStringLiteral("TODOZParams"), [] {
        auto *d = new TODOZParams();
        d->Edit1->setText(QStringLiteral("Sezon zimowy"));
        return d;
    });
    registerShot(QStringLiteral("TOOkrZaawWyborWysw"), [] {
        auto *d = new TOOkrZaawWyborWysw();
        const char *const okresy[]
                = {"Sezon zimowy", "Sezon letni", "Żniwa",        "Dni robocze",
                   "Weekendy",     "Święta",      "Zmiana nocna", "Okres rozliczeniowy"};
        int i = 0;
        for (const char *o : okresy) {
            auto *it = new QListWidgetItem(QString::fromUtf8(o), d->Ekran);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            // The old value of i is tested, so rows 2 and 5 counted from 0, "Żniwa" and "Święta",
            // are unchecked and the other six checked.
            it->setCheckState(i++ % 3 == 2 ? Qt::Unchecked : Qt::Checked);
        }
        return d;
    });
}

} // namespace velmo
