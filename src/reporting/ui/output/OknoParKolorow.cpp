/*
 * Shows pairs of a background and a text colour, each as a sample field with two clickable
 * swatches, and lets the user change, reset, save or abandon them. The colours live in the storage
 * behind pary(); a pick or a reset changes that storage and PokazKolory then repaints the fields
 * from it. A derived window lays out its content with grupa and dodajPrzyciski, which must both
 * have run before the window is shown. The index of a pair is the same in the descriptions, the
 * widget lists and pary().
 */
#include "reporting/ui/output/OknoParKolorow.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// A small fixed-size colour box that reports a left click; it only displays the colour and leaves
// choosing a new one to its owner.
TKolorSwatch::TKolorSwatch(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(22, 18);
    setCursor(Qt::PointingHandCursor);
}

void TKolorSwatch::setColour(velmo::TColor c)
{
    m_colour = c;
    update();
}

void TKolorSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), velmo::toQColor(m_colour));
    p.setPen(Qt::black);
    // An outline drawn by drawRect reaches one pixel beyond the rectangle's width and height, so
    // without the -1 its right and bottom edges would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TKolorSwatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

// The widget lists start as null pointers, one per description, and grupa fills them in. The
// colour picker is held as a replaceable function that returns no value when nothing was chosen.
TOOknoParKolorow::TOOknoParKolorow(QWidget *parent, const QString &nazwa,
                                   std::span<const OpisParyKolorow> opisy, const QString &bladZapisu)
    : QDialog(parent)
    , Pola(opisy.size(), nullptr)
    , SwatchTlo(opisy.size(), nullptr)
    , SwatchNapis(opisy.size(), nullptr)
    , m_opisy(opisy)
    , m_bladZapisu(bladZapisu)
{
    setObjectName(nazwa);
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(pal);
    wybierzKolor = [this](velmo::TColor current) { return velmo::chooseColour(this, current); };
}

// The numbers in ktore index the descriptions unchecked, so each must be below their count. The
// row in the box follows the order of ktore, while the widgets are stored under the pair's own
// number: {4, 2} puts pair 4 in row 0 but in Pola[4].
QGroupBox *TOOknoParKolorow::grupa(const QString &tytul, std::initializer_list<int> ktore)
{
    auto *g = new QGroupBox(tytul, this);
    auto *grid = new QGridLayout(g);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    int r = 0;
    for (int para : ktore) {
        const OpisParyKolorow &o = m_opisy[std::size_t(para)];
        auto *field = new QLineEdit(QString::fromUtf8(o.tekst), g);
        field->setObjectName(QString::fromLatin1(o.pole));
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setFixedWidth(170);
        auto *tlo = new TKolorSwatch(g);
        tlo->setObjectName(QString::fromLatin1(o.swatchTlo));
        tlo->setToolTip(QStringLiteral("Kolor tła"));
        auto *napis = new TKolorSwatch(g);
        napis->setObjectName(QString::fromLatin1(o.swatchNapis));
        napis->setToolTip(QStringLiteral("Kolor napisu"));
        grid->addWidget(field, r, 0);
        grid->addWidget(tlo, r, 1);
        grid->addWidget(napis, r, 2);
        ++r;
        Pola[std::size_t(para)] = field;
        SwatchTlo[std::size_t(para)] = tlo;
        SwatchNapis[std::size_t(para)] = napis;
        connect(tlo, &TKolorSwatch::clicked, this, [this, para] { WybierzKolor(para, false); });
        connect(napis, &TKolorSwatch::clicked, this, [this, para] { WybierzKolor(para, true); });
    }
    // The empty row after the last pair takes the spare height, keeping the pairs together at the
    // top.
    grid->setRowStretch(r, 1);
    return g;
}

void TOOknoParKolorow::dodajPrzyciski(QVBoxLayout *lay)
{
    bDomyslne = velmo::dialogButton(QStringLiteral("Domyślne"), this);
    bOK = velmo::dialogButton(QStringLiteral("OK"), this, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(bDomyslne);
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bAnuluj);
    lay->addLayout(buttons);
    // The defaults are shown at once, but this handler does not call Zapisz; that is left to OK.
    connect(bDomyslne, &QPushButton::clicked, this, [this] {
        KoloryDomyslne();
        PokazKolory();
    });
    connect(bOK, &QPushButton::clicked, this, [this] {
        // The flag is set before saving, and the window closes as accepted after the message even
        // when Zapisz reports failure.
        Zaakceptowano = 1;
        if (!Zapisz())
            Robocze::Komunikat(m_bladZapisu, QStringLiteral("Błąd"));
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, [this] {
        // Picks were already written into the pairs, so they are loaded again before the window
        // closes as rejected.
        Wczytaj();
        reject();
    });
}

void TOOknoParKolorow::PokazKolory()
{
    const std::span<TParaKolorow> p = pary();
    // The loop stops at the shorter of the two lists, and a pair that no group has placed has a
    // null field and is skipped.
    for (std::size_t k = 0; k < p.size() && k < Pola.size(); ++k) {
        QLineEdit *f = Pola[k];
        if (!f)
            continue;
        QPalette pal = f->palette();
        pal.setColor(QPalette::Base, velmo::toQColor(p[k].tlo));
        pal.setColor(QPalette::Text, velmo::toQColor(p[k].napis));
        f->setPalette(pal);
        SwatchTlo[k]->setColour(p[k].tlo);
        SwatchNapis[k]->setColour(p[k].napis);
    }
}

void TOOknoParKolorow::WybierzKolor(int para, bool napis)
{
    const std::span<TParaKolorow> p = pary();
    if (para < 0 || std::size_t(para) >= p.size() || !wybierzKolor)
        return;
    // This reference is held while the picker runs, so the storage behind pary() must not move in
    // the meantime.
    TParaKolorow &w = p[std::size_t(para)];
    const std::optional<velmo::TColor> c = wybierzKolor(napis ? w.napis : w.tlo);
    // Without a choice the pair stays as it was and nothing is repainted.
    if (!c)
        return;
    (napis ? w.napis : w.tlo) = *c;
    PokazKolory();
}

void TOOknoParKolorow::showEvent(QShowEvent *event)
{
    // Showing the window starts afresh: the accepted flag is cleared and the colours are loaded
    // before they are painted. bOK is used without a check, so dodajPrzyciski must have created
    // it.
    Zaakceptowano = 0;
    Wczytaj();
    PokazKolory();
    QDialog::showEvent(event);
    bOK->setFocus(Qt::OtherFocusReason);
}
