/*
 * Lets the user compose one highlight rule: a text of joined input names and a colour. The caller
 * may preset both, runs the dialog, and takes them only when Wynik is 1 afterwards. Input names
 * are picked from a list and appended to the text, which can also be typed freely. Both pickers
 * are replaceable functions, installed in the constructor, and an empty result from either leaves
 * the rule unchanged.
 */
#include "reporting/ui/mainmap/MXGlowneMapa_DodajWyrAktWe.h"

#include "core/RoboczeBitmapy.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "reporting/mainmap/MXGlowneMapaDialogi.h"
#include "shell/ui/WyborZListy.h"

#include <QEvent>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

TOMXGlowneMapa_DodajWyrAktWe::TOMXGlowneMapa_DodajWyrAktWe(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OMXGlowneMapa_DodajWyrAktWe"));
    setWindowTitle(QStringLiteral("Wyróżnienie aktywacji wejść"));
    resize(460, 130);
    auto *lay = velmo::dialogBody(this);
    auto *siatka = new QGridLayout;
    siatka->addWidget(new QLabel(QStringLiteral("Wejścia:"), this), 0, 0);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    siatka->addWidget(Edit1, 0, 1);
    Button1 = velmo::dialogButton(QStringLiteral("Dodaj"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    siatka->addWidget(Button1, 0, 2);
    siatka->addWidget(new QLabel(QStringLiteral("Kolor:"), this), 1, 0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QStringLiteral("Kliknij, aby zmienić kolor"));
    // A QLabel has no click signal, so its mouse events are caught in eventFilter.
    Image1->installEventFilter(this);
    siatka->addWidget(Image1, 1, 1, Qt::AlignLeft);
    siatka->setColumnStretch(1, 1);
    lay->addLayout(siatka);
    Button2 = velmo::dialogButton(QStringLiteral("OK"), this, true);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    lay->addStretch(1);
    lay->addLayout(velmo::buttonRow({Button2, Button3}));
    connect(Button1, &QPushButton::clicked, this, &TOMXGlowneMapa_DodajWyrAktWe::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOMXGlowneMapa_DodajWyrAktWe::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOMXGlowneMapa_DodajWyrAktWe::Button3Click);

    // One list window serves every pick, which is why the picker clears it before filling it
    // again.
    m_lista = std::make_unique<TOWyborZListy>(this);
    NazwyWejsc = MXGlowneMapaDialogi::NazwyWejscBazy();
    WybierzWejscie = [this](const QStringList &nazwy) -> std::optional<QString> {
        m_lista->ListBox1->clear();
        m_lista->ListBox1->addItems(nazwy);
        m_lista->exec();
        // OK with no entry selected counts as cancelled.
        if (m_lista->Wynik != 1 || !m_lista->ListBox1->currentItem())
            return std::nullopt;
        return m_lista->ListBox1->currentItem()->text();
    };
    WybierzKolor = [this](TColor k) {
        return velmo::chooseColour(this, k);
    };
    Robocze::UstawGradientyFormy(this);
    MalujProbke();
}

// Defined here and not in the header, because unique_ptr needs the complete TOWyborZListy type to
// delete it.
TOMXGlowneMapa_DodajWyrAktWe::~TOMXGlowneMapa_DodajWyrAktWe() = default;

void TOMXGlowneMapa_DodajWyrAktWe::MalujProbke()
{
    QImage obraz(40, 18, QImage::Format_RGB32);
    Robocze::ProbkaKoloru(obraz, Kolor);
    Image1->setPixmap(QPixmap::fromImage(obraz));
}

void TOMXGlowneMapa_DodajWyrAktWe::FormShow()
{
    // Each showing starts as not accepted, so closing the window by its frame can't leave the 1 of
    // an earlier OK.
    Wynik = 0;
    // The caller may have set Kolor after the constructor drew its sample, so the sample is drawn
    // again.
    MalujProbke();
}

void TOMXGlowneMapa_DodajWyrAktWe::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

bool TOMXGlowneMapa_DodajWyrAktWe::eventFilter(QObject *o, QEvent *e)
{
    // The release of any mouse button counts as a click, and true stops the event from going
    // further.
    if (o == Image1 && e->type() == QEvent::MouseButtonRelease) {
        Image1Click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TOMXGlowneMapa_DodajWyrAktWe::Button1Click()
{
    if (!WybierzWejscie)
        return;
    // The name is added to what the box already holds, so a combination grows by one input per
    // pick.
    if (const auto n = WybierzWejscie(NazwyWejsc))
        Edit1->setText(MXGlowneMapaDialogi::DopiszWejscie(Edit1->text(), *n));
}

void TOMXGlowneMapa_DodajWyrAktWe::Image1Click()
{
    if (!WybierzKolor)
        return;
    if (const auto k = WybierzKolor(Kolor)) {
        Kolor = *k;
        MalujProbke();
    }
}

void TOMXGlowneMapa_DodajWyrAktWe::Button2Click()
{
    // Set before accept(), so the result is in place by the time exec() returns to the caller.
    Wynik = 1;
    accept();
}

void TOMXGlowneMapa_DodajWyrAktWe::Button3Click()
{
    Wynik = 0;
    reject();
}
