/*
 * Builds the options dialog and carries its values between the options file, the record m_opcje
 * and the controls. Loading runs from the file through m_opcje into the controls; "OK" goes the
 * other way through a local copy, which replaces m_opcje only after a successful write. A sample
 * label can only show a colour, so the pending colours live in m_kolory and are painted again
 * after each change. Accepting and rejecting both end in done(), which reloads everything, and the
 * confirmation flag depends on that order.
 */
#include "costs/ui/RaportDystrybutorowOpcje.h"

#include "core/RoboczeBitmapy.h"
#include "core/ui/DialogLayout.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char16_t *const kRdoDni[7] = {u"Poniedziałek", u"Wtorek", u"Środa", u"Czwartek",
                                    u"Piątek",       u"Sobota", u"Niedziela"};

} // namespace

TOEVRaportDystrybutorow_Opcje::TOEVRaportDystrybutorow_Opcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EVRaportDystrybutorow_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    WybierzKolor = [this](velmo::TColor teraz) {
        return velmo::chooseColour(this, teraz);
    };
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);

    auto *wCena = new QHBoxLayout;
    wCena->addWidget(new QLabel(QStringLiteral("Koszt paliwa:"), this));
    eKosztPal = new QLineEdit(QStringLiteral("5.87"), this);
    eKosztPal->setObjectName(QStringLiteral("eKosztPal"));
    eKosztPal->setFixedWidth(70);
    eKosztPal->setAlignment(Qt::AlignRight);
    wCena->addWidget(eKosztPal);
    wCena->addStretch(1);
    lay->addLayout(wCena);

    auto *gb = new QGroupBox(QStringLiteral("Wyróżnij dni tygodnia: "), this);
    auto *lg = new QGridLayout(gb);
    lg->setHorizontalSpacing(10);
    // The index counts from 0 at Monday while the object names count from 1: i = 5 is Saturday,
    // with "cb6" and "im6".
    for (int i = 0; i < 7; ++i) {
        const auto d = std::size_t(i);
        cb[d] = new QCheckBox(QString::fromUtf16(kRdoDni[i]), gb);
        cb[d]->setObjectName(QStringLiteral("cb%1").arg(i + 1));
        im[d] = new QLabel(gb);
        im[d]->setObjectName(QStringLiteral("im%1").arg(i + 1));
        im[d]->setFixedSize(40, 16);
        im[d]->setCursor(Qt::PointingHandCursor);
        im[d]->setToolTip(QStringLiteral("Kliknij, aby zmienić kolor"));
        // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
        im[d]->installEventFilter(this);
        lg->addWidget(cb[d], i, 0);
        lg->addWidget(im[d], i, 1);
    }
    lg->setColumnStretch(2, 1);
    lay->addWidget(gb);

    cbLKMSystem = new QCheckBox(QStringLiteral("Wykorzystuj systemowe liczniki kilometrów"), this);
    cbLKMSystem->setObjectName(QStringLiteral("cbLKMSystem"));
    lay->addWidget(cbLKMSystem);

    lay->addStretch(1);
    Button1 = velmo::dialogButton(QStringLiteral("OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({Button1, Button2}));

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Must come after all the controls exist, because ustawKontrolki dereferences each of them.
    FormCreate();
}

void TOEVRaportDystrybutorow_Opcje::FormCreate()
{
    m_opcje.Wczytaj();
    ustawKontrolki();
}

void TOEVRaportDystrybutorow_Opcje::FormClose()
{
    m_opcje.Wczytaj();
    ustawKontrolki();
}

void TOEVRaportDystrybutorow_Opcje::done(int r)
{
    // The base class hides the dialog first, so the user doesn't see the controls jump back to the
    // stored values.
    QDialog::done(r);
    FormClose();
}

bool TOEVRaportDystrybutorow_Opcje::eventFilter(QObject *o, QEvent *e)
{
    // The type is tested first; only then is the cast to QMouseEvent valid.
    if (e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        for (int d = 0; d < 7; ++d) {
            if (o == im[std::size_t(d)]) {
                ImClick(d);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TOEVRaportDystrybutorow_Opcje::ustawKontrolki()
{
    for (std::size_t d = 0; d < 7; ++d) {
        cb[d]->setChecked(m_opcje.WyrDni[d]);
        m_kolory[d] = m_opcje.KoloryDni[d];
        malujProbke(int(d));
    }
    eKosztPal->setText(TRekEVRpDystOpcje::TekstCeny(m_opcje.Cena));
    cbLKMSystem->setChecked(m_opcje.LKMSystem);
    // Each load clears the flag, including the one that done() makes while closing.
    m_potwierdzono = false;
}

void TOEVRaportDystrybutorow_Opcje::Button1Click()
{
    // Working on a copy leaves m_opcje untouched when the write fails.
    TRekEVRpDystOpcje o = m_opcje; // the reserved word goes back as it was read
    o.Cena = TRekEVRpDystOpcje::CenaZTekstu(eKosztPal->text());
    for (std::size_t d = 0; d < 7; ++d) {
        o.WyrDni[d] = cb[d]->isChecked();
        o.KoloryDni[d] = m_kolory[d];
    }
    o.LKMSystem = cbLKMSystem->isChecked();
    QString blad;
    if (!o.Zapisz(&blad)) {
        // the closing would load the old file again: the changes stay in the dialog instead
        velmo::ui().showMessage(
                QStringLiteral("Nie udało się zapisać opcji (%1): %2")
                        .arg(QString::fromLatin1(TRekEVRpDystOpcje::kNazwaPliku), blad),
                QStringLiteral("Błąd"), velmo::MessageKind::Error);
        return;
    }
    m_opcje = o;
    accept();
    // Must follow accept(): that call runs done(), FormClose and ustawKontrolki, which has just
    // reset the flag to false.
    m_potwierdzono = true;
}

void TOEVRaportDystrybutorow_Opcje::Button2Click()
{
    reject();
}

void TOEVRaportDystrybutorow_Opcje::ImClick(int d)
{
    // Days outside 0..6 would index past the arrays; an unset chooser makes the click do nothing.
    if (!WybierzKolor || d < 0 || d > 6)
        return;
    if (const std::optional<velmo::TColor> k = WybierzKolor(m_kolory[std::size_t(d)])) {
        // Keeps the low 24 bits only, so 0x02AABBCC would be stored as 0xAABBCC. An empty result
        // skips this and keeps the old colour.
        m_kolory[std::size_t(d)] = *k & 0xFFFFFF;
        malujProbke(d);
    }
}

void TOEVRaportDystrybutorow_Opcje::malujProbke(int d)
{
    QLabel *p = im[std::size_t(d)];
    // The image takes the label's fixed size, 40 by 16, so the sample fills it.
    QImage obraz(p->width(), p->height(), QImage::Format_RGB32);
    Robocze::ProbkaKoloru(obraz, m_kolory[std::size_t(d)]);
    p->setPixmap(QPixmap::fromImage(obraz));
}
