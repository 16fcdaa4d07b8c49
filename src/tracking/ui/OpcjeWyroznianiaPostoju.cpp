/*
 * Edits how vehicles are drawn for each stop class, and the three time limits between the classes.
 * Colours and the symbol go into Opcje as soon as ZmienKlase is accepted, while the times stay in
 * their editors until "OK" copies them over. FormShow fills the editors and previews from Opcje.
 * Each closing passes through done(), which reads the file again, so "OK" has to save first.
 */
#include "tracking/ui/OpcjeWyroznianiaPostoju.h"

#include "core/RoboczeBitmapy.h"
#include "core/RoboczeUrzadzenia.h"
#include "core/ui/DialogLayout.h"
#include "tracking/ui/PojazdUstalIkone.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

// Set by the first dialog built and cleared when that same one is destroyed.
TOOpcjeWyroznianiaPostoju *OOpcjeWyroznianiaPostoju = nullptr;

using K = TOpcjeWyroznianiaPostoju;

TOOpcjeWyroznianiaPostoju::TOOpcjeWyroznianiaPostoju(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OOpcjeWyroznianiaPostoju"));
    setWindowTitle(QStringLiteral("Parametry wyróżniania postojów"));
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 10);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(6);
    auto *stan = new QLabel(QStringLiteral("Stan"), this);
    auto *symbol = new QLabel(QStringLiteral("Symbol"), this);
    QFont f = stan->font();
    f.setBold(true);
    stan->setFont(f);
    symbol->setFont(f);
    g->addWidget(stan, 0, 0);
    g->addWidget(symbol, 0, 2);
    const char *opisy[] = {"Brak postoju:", "Postój krótszy niż:", "Postój krótszy niż:",
                           "Postój krótszy niż:", "Postój dłuższy", "Długi brak zgłoszeń:"};
    // Both tables are indexed by class number, so a new class needs an entry in each, in the same
    // order as the constants.
    const char *nazwy[] = {"ImStd", "ImP1", "ImP2", "ImP3", "ImP4", "ImBrakZgl"};
    for (int k = 0; k < K::kLiczbaKlas; ++k) {
        g->addWidget(new QLabel(QString::fromUtf8(opisy[k]), this), k + 1, 0);
        // Only the classes from kP1 to kP3 have an upper limit to edit. Their editors are stored
        // at k - 1, so these constants have to stay within 1 to 3 to fit the three-element array.
        if (k >= K::kP1 && k <= K::kP3) {
            auto *t = new QTimeEdit(this);
            t->setDisplayFormat(QStringLiteral("HH:mm"));
            t->setObjectName(QStringLiteral("eP%1").arg(k));
            m_czasy[std::size_t(k - 1)] = t;
            g->addWidget(t, k + 1, 1);
        }
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nazwy[k]));
        b->setFlat(true);
        b->setIconSize(QSize(40, 40));
        b->setFixedSize(48, 46);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QStringLiteral("Kliknij, aby zmienić wygląd"));
        // k is captured by value, so each button keeps its own class after the loop has moved on.
        connect(b, &QPushButton::clicked, this, [this, k] { ZmienKlase(k); });
        m_podglady[std::size_t(k)] = b;
        g->addWidget(b, k + 1, 2);
    }
    g->setColumnStretch(0, 1);
    lay->addLayout(g);
    lay->addStretch(1);
    auto *ok = velmo::dialogButton(QStringLiteral("OK"), this, true);
    ok->setObjectName(QStringLiteral("Button1"));
    auto *anuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    anuluj->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({ok, anuluj}));
    connect(ok, &QPushButton::clicked, this, &TOOpcjeWyroznianiaPostoju::Button1Click);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    Opcje.Czytaj();
    setMinimumWidth(340);
    if (!OOpcjeWyroznianiaPostoju)
        OOpcjeWyroznianiaPostoju = this;
}

TOOpcjeWyroznianiaPostoju::~TOOpcjeWyroznianiaPostoju()
{
    if (OOpcjeWyroznianiaPostoju == this)
        OOpcjeWyroznianiaPostoju = nullptr;
}

// Redraws the preview of each class: the symbol is common to them, the shade and symbol colour
// belong to the class. The point (20, 20) is the middle of the 40 by 40 image.
void TOOpcjeWyroznianiaPostoju::pokazPodglady()
{
    for (int k = 0; k < K::kLiczbaKlas; ++k) {
        QImage i(40, 40, QImage::Format_RGB888);
        i.fill(Qt::white);
        Robocze::RysujIkonePojazdu(Opcje.Symbol, i, Opcje.Cien[std::size_t(k)],
                                   Opcje.KolorSymbolu[std::size_t(k)], QPoint(20, 20));
        QPainter p(&i);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(0, 0, i.width() - 1, i.height() - 1);
        // Painting has to end before the image is turned into a pixmap, so that the grey frame is
        // complete.
        p.end();
        m_podglady[std::size_t(k)]->setIcon(QPixmap::fromImage(i));
    }
}

void TOOpcjeWyroznianiaPostoju::FormShow()
{
    // The limits are in minutes. The remainder by 1440 keeps them within the one day a QTime can
    // show: 90 becomes 5400 seconds, shown as 01:30.
    const std::int32_t t[] = {Opcje.T1, Opcje.T2, Opcje.T3};
    for (int i = 0; i < 3; ++i)
        m_czasy[std::size_t(i)]->setTime(QTime(0, 0).addSecs(60 * (t[i] % 1440)));
    pokazPodglady();
}

void TOOpcjeWyroznianiaPostoju::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

// Passes the class's colours and the common symbol to the symbol dialog as two coded words, then
// takes the decoded result back if its Zaakceptowane flag is set.
void TOOpcjeWyroznianiaPostoju::ZmienKlase(int klasa)
{
    TOPojazdUstalIkone d(this);
    Robocze::IkonaPojazduKoduj(std::uint32_t(Opcje.Cien[std::size_t(klasa)]),
                               std::uint32_t(Opcje.KolorSymbolu[std::size_t(klasa)]), Opcje.Symbol,
                               d.Logika.Slowo1, d.Logika.Slowo2);
    d.exec();
    if (!d.Logika.Zaakceptowane)
        return;
    Opcje.Cien[std::size_t(klasa)] = d.Logika.Cien;
    Opcje.KolorSymbolu[std::size_t(klasa)] = d.Logika.KolorSymbolu;
    // The symbol is shared, so a new one chosen for one class changes the others too; this is why
    // all previews are redrawn.
    Opcje.Symbol = d.Logika.Numer;
    pokazPodglady();
}

void TOOpcjeWyroznianiaPostoju::Button1Click()
{
    // Pointers to the three limits, in the same order as the editors, let one loop store them. An
    // editor showing 02:05 gives 2 * 60 + 5 = 125 minutes.
    std::int32_t *t[] = {&Opcje.T1, &Opcje.T2, &Opcje.T3};
    for (int i = 0; i < 3; ++i) {
        const QTime c = m_czasy[std::size_t(i)]->time();
        *t[i] = c.hour() * 60 + c.minute();
    }
    // Saved before accept(), because the closing it starts loads Opcje from the file again.
    Opcje.Zapisz(); // a failure beeps and is logged
    accept();
}

void TOOpcjeWyroznianiaPostoju::FormClose()
{
    Opcje = TOpcjeWyroznianiaPostoju{};
    Opcje.Czytaj();
}

void TOOpcjeWyroznianiaPostoju::done(int r)
{
    // Both "OK" and "Anuluj" end here; the reload follows the base class, so unsaved colours are
    // gone once the dialog has closed.
    QDialog::done(r);
    FormClose();
}
