/*
 * Edits the row colours of the operation report in a table that belongs to the caller. Each pair
 * has a sample field and two swatches; a click on a swatch leads to WybierzKolor(), which changes
 * the table and has PokazKolory() repaint the samples. The caller must set Tabela before showing
 * the dialog, because showEvent() loads the stored colours into it. Choices act on the table at
 * once, but reach the file only through "OK".
 */
#include "reporting/ui/EV_ROgol_OpcjeKol.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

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

// drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and height. For
// the 22 by 18 swatch the outline is therefore drawn as 21 by 17; otherwise its right and bottom
// edges would fall outside the widget.
void TKolorSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), velmo::toQColor(m_colour));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Reacts to the press itself, without waiting for the release, and only to the left button.
void TKolorSwatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

TOEV_ROgol_OpcjeKol::TOEV_ROgol_OpcjeKol(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOEV_ROgol_OpcjeKol"));
    setWindowTitle(QStringLiteral("Opcje kolorów"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(pal);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(12, 12, 12, 10);
    lay->setSpacing(10);
    const auto &opisy = OpisyParKolorow();
    // Builds one pair's row. The pair number is the index into the descriptions, the three widget
    // arrays and the caller's table alike, so their order must agree.
    auto row = [&](QGridLayout *grid, int r, int para, QWidget *owner) {
        const OpisParyKolorow &o = opisy[static_cast<size_t>(para)];
        auto *field = new QLineEdit(QString::fromUtf8(o.tekst), owner);
        field->setObjectName(QString::fromLatin1(o.pole));
        field->setReadOnly(true);
        // The field is only a sample of the pair's colours, so it takes neither input nor focus.
        field->setFocusPolicy(Qt::NoFocus);
        field->setFixedWidth(170);
        auto *tlo = new TKolorSwatch(owner);
        tlo->setObjectName(QString::fromLatin1(o.swatchTlo));
        tlo->setToolTip(QStringLiteral("Kolor tła"));
        auto *napis = new TKolorSwatch(owner);
        napis->setObjectName(QString::fromLatin1(o.swatchNapis));
        napis->setToolTip(QStringLiteral("Kolor napisu"));
        grid->addWidget(field, r, 0);
        grid->addWidget(tlo, r, 1);
        grid->addWidget(napis, r, 2);
        Pola[static_cast<size_t>(para)] = field;
        SwatchTlo[static_cast<size_t>(para)] = tlo;
        SwatchNapis[static_cast<size_t>(para)] = napis;
        // The pair number is captured by value, since the parameter is gone by the time the swatch
        // is clicked.
        connect(tlo, &TKolorSwatch::clicked, this, [this, para] { WybierzKolor(para, false); });
        connect(napis, &TKolorSwatch::clicked, this, [this, para] { WybierzKolor(para, true); });
    };
    auto group = [&](const QString &title, std::initializer_list<int> pary) {
        auto *g = new QGroupBox(title, this);
        auto *grid = new QGridLayout(g);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(3);
        int r = 0;
        for (int k : pary)
            row(grid, r++, k, g);
        // After the loop r is one past the last used row; for the pairs {0, 1} that is row 2. That
        // empty row takes the spare height and keeps the pairs at the top.
        grid->setRowStretch(r, 1);
        return g;
    };
    // The groups together name pairs 0 to 29, each once. PokazKolory() uses the widgets of every
    // pair below kLiczbaPar without a null check, so a new pair needs a place in one of these
    // groups.
    auto *columns = new QHBoxLayout();
    columns->setSpacing(10);
    auto *c1 = new QVBoxLayout();
    c1->addWidget(group(QStringLiteral("Tryb jazdy"), {0, 1}));
    c1->addWidget(
            group(QStringLiteral("Kolory odróżniające okresy:"), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    c1->addStretch(1);
    columns->addLayout(c1);
    columns->addWidget(group(QStringLiteral("Zdarzenia"), {12, 13, 14, 15, 16, 17, 18, 19, 20}));
    columns->addWidget(group(QStringLiteral("Wejścia, liczniki i inne"),
                             {21, 22, 23, 24, 25, 26, 27, 28, 29}));
    lay->addLayout(columns);

    bDomyslne = velmo::dialogButton(QStringLiteral("Domyślne"), this);
    bOK = velmo::dialogButton(QStringLiteral("OK"), this, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(bDomyslne);
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bAnuluj);
    lay->addLayout(buttons);

    wybierzKolor = [this](velmo::TColor current) -> std::optional<velmo::TColor> {
        const QColor c = QColorDialog::getColor(velmo::toQColor(current), this);
        // A cancelled colour dialog returns an invalid colour, passed on as "no choice".
        if (!c.isValid())
            return std::nullopt;
        return velmo::fromQColor(c);
    };
    // Changes only the table in memory; the file keeps its colours until "OK".
    connect(bDomyslne, &QPushButton::clicked, this, [this] {
        KoloryDomyslne();
        PokazKolory();
    });
    connect(bOK, &QPushButton::clicked, this, [this] {
        Zaakceptowano = 1;
        if (!Zapisz())
            Robocze::Komunikat(QStringLiteral("Nie udało się zapisać kolorów (evrogolkol.bic)."),
                               QStringLiteral("Błąd"));
        accept();
    });
    // The edits were made in the caller's own table, so the stored colours are read back into it
    // before closing.
    connect(bAnuluj, &QPushButton::clicked, this, [this] {
        Wczytaj();
        reject();
    });
}

void TOEV_ROgol_OpcjeKol::KoloryDomyslne()
{
    if (Tabela)
        EV_ROgol_OpcjeKol::KoloryDomyslne(*Tabela);
}

void TOEV_ROgol_OpcjeKol::Wczytaj()
{
    if (Tabela)
        EV_ROgol_OpcjeKol::Wczytaj(*Tabela);
}

// Without a table nothing is written and the result is false, the same as for a failed write.
bool TOEV_ROgol_OpcjeKol::Zapisz()
{
    return Tabela && EV_ROgol_OpcjeKol::Zapisz(*Tabela);
}

void TOEV_ROgol_OpcjeKol::PokazKolory()
{
    if (!Tabela)
        return;
    for (int k = 0; k < TRekKoloryROgol::kLiczbaPar; ++k) {
        const TRekKoloryROgol::Para &p = Tabela->pary[static_cast<size_t>(k)];
        QLineEdit *f = Pola[static_cast<size_t>(k)];
        // Starts from the field's own palette, so only the background and text roles change.
        QPalette pal = f->palette();
        pal.setColor(QPalette::Base, velmo::toQColor(p.tlo));
        pal.setColor(QPalette::Text, velmo::toQColor(p.napis));
        f->setPalette(pal);
        SwatchTlo[static_cast<size_t>(k)]->setColour(p.tlo);
        SwatchNapis[static_cast<size_t>(k)]->setColour(p.napis);
    }
}

// Lets the user pick one colour of a pair. With para 3 and napis true, the dialog opens on
// pary[3].napis and the chosen colour is written back there. A missing table, a pair number out of
// range or an empty wybierzKolor ends the call early, and a cancelled choice leaves the table as
// it was.
void TOEV_ROgol_OpcjeKol::WybierzKolor(int para, bool napis)
{
    if (!Tabela || para < 0 || para >= TRekKoloryROgol::kLiczbaPar || !wybierzKolor)
        return;
    TRekKoloryROgol::Para &p = Tabela->pary[static_cast<size_t>(para)];
    const std::optional<velmo::TColor> c = wybierzKolor(napis ? p.napis : p.tlo);
    if (!c)
        return;
    (napis ? p.napis : p.tlo) = *c;
    PokazKolory();
}

void TOEV_ROgol_OpcjeKol::showEvent(QShowEvent *event)
{
    Zaakceptowano = 0;
    // Each showing overwrites the caller's table with the stored colours, so this must come before
    // PokazKolory().
    Wczytaj();
    PokazKolory();
    QDialog::showEvent(event);
    bOK->setFocus(Qt::OtherFocusReason);
}
