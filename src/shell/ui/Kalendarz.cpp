#include "shell/ui/Kalendarz.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "core/ui/GradientPanel.h"
#include "shell/WprowadzDateCzas.h"
#include "core/ui/DialogLayout.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

const QColor kTlo(245, 245, 255);

QColor dayColour(const velmo::CalendarGrid &g, const velmo::CalendarDay &d, int column)
{
    const bool sunday = column == 7;
    if (d.month == g.Miesiac() && d.year == g.Rok()) {
        if (d == g.Dzis())
            return Qt::blue;
        return sunday ? QColor(255, 0, 0) : Qt::black;
    }
    return sunday ? QColor(255, 120, 120) : QColor(128, 128, 128);
}

} // namespace

TKalendarzDni::TKalendarzDni(velmo::CalendarGrid &grid, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("ImDni"));
    setFixedSize(225, 143);
    setCursor(Qt::PointingHandCursor);
}

void TKalendarzDni::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kTlo);
    QFont plain = font();
    plain.setBold(false);
    QFont bold = plain;
    bold.setBold(true);
    const QFontMetrics fm(plain);
    const QFontMetrics fmb(bold);
    static const char *const kDni[] = {"Pn", "Wt", "Śr", "Cw", "Pt", "So", "Nd"};
    p.setFont(bold);
    for (int c = 1; c <= 7; ++c) {
        p.setPen(c == 7 ? QColor(255, 0, 0) : Qt::black);
        p.drawText(QPoint(c * 31 - 22, 5 + fmb.ascent()), QString::fromUtf8(kDni[c - 1]));
    }
    p.setPen(QColor(210, 210, 210));
    p.drawLine(0, 20, width(), 20);
    const QPoint selected = m_grid.Wybrana();
    for (int r = 1; r <= velmo::CalendarGrid::kRows; ++r) {
        for (int c = 1; c <= velmo::CalendarGrid::kColumns; ++c) {
            const velmo::CalendarDay &d = m_grid.Komorka(r, c);
            const QColor colour = dayColour(m_grid, d, c);
            const QString text = QString::number(d.day);
            const bool isSelected = selected == QPoint(c, r);
            if (isSelected) {
                const QRect box(c * 31 - 23, r * 20 + 2, 22, 18);
                p.fillRect(box, colour);
                p.setPen(colour);
                p.drawRect(box.adjusted(0, 0, -1, -1));
            }
            p.setFont(isSelected ? bold : plain);
            const QFontMetrics &m = isSelected ? fmb : fm;
            p.setPen(isSelected ? kTlo : colour);
            p.drawText(QPoint(c * 31 - 6 - m.horizontalAdvance(text), r * 20 + 5 + m.ascent()),
                       text);
        }
    }
}

void TKalendarzDni::mousePressEvent(QMouseEvent *event)
{
    const QPoint cell = velmo::CalendarGrid::KomorkaPunktu(event->position().toPoint());
    m_grid.Wybierz(cell.y(), cell.x());
    update();
}

void TKalendarzDni::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
    Q_EMIT podwojneKlikniecie();
}

// --- the window ----------------------------------------------------------------------------------

TOKalendarz::TOKalendarz(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TOKalendarz"));
    setModal(true);
    setFixedSize(235, 233);
    velmo::GradientPanel *panel = velmo::gradientBackground(this);
    ImDni = new TKalendarzDni(Siatka, panel);
    ImDni->move(5, 6);
    auto button = [panel](const QString &caption, int x, int y, int w) {
        auto *b = new QPushButton(caption, panel);
        b->setGeometry(x, y, w, 23);
        b->setAutoDefault(false);
        return b;
    };
    bRokMinus = button(QStringLiteral("Rok -"), 5, 154, 50);
    bRokPlus = button(QStringLiteral("Rok +"), 57, 154, 50);
    bMiesiacMinus = button(QStringLiteral("Miesiąc -"), 109, 154, 60);
    bMiesiacPlus = button(QStringLiteral("Miesiąc +"), 171, 154, 59);
    // four captions in the fixed width of the window
    for (QPushButton *b : {bRokMinus, bRokPlus, bMiesiacMinus, bMiesiacPlus}) {
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        b->setFont(f);
    }
    lData = new QLabel(panel);
    lData->setObjectName(QStringLiteral("lData"));
    lData->setGeometry(5, 181, 80, 22);
    Button3 = button(QStringLiteral("Dziś"), 150, 180, 80);
    cbSzablonT = new QComboBox(panel);
    cbSzablonT->setObjectName(QStringLiteral("cbSzablonT"));
    cbSzablonT->setGeometry(88, 180, 142, 23);
    cbSzablonT->addItems(WprowadzDate::SzablonyOkresow());
    cbSzablonT->setPlaceholderText(QStringLiteral("Szablon okresu"));
    cbSzablonT->setCurrentIndex(-1);
    cbSzablonT->setMaxVisibleItems(14);
    PokazSzablony(false);
    Button1 = button(QStringLiteral("O&K"), 88, 207, 70);
    Button1->setDefault(true);
    Button2 = button(QStringLiteral("&Anuluj"), 160, 207, 70);

    dzis = [] {
        const velmo::DateTimeParts p = velmo::decodeDateTime(velmo::today());
        return velmo::CalendarDay{p.year, p.month, p.day};
    };
    connect(bRokMinus, &QPushButton::clicked, this, [this] {
        Siatka.RokMinus();
        odswiez();
    });
    connect(bRokPlus, &QPushButton::clicked, this, [this] {
        Siatka.RokPlus();
        odswiez();
    });
    connect(bMiesiacMinus, &QPushButton::clicked, this, [this] {
        Siatka.MiesiacMinus();
        odswiez();
    });
    connect(bMiesiacPlus, &QPushButton::clicked, this, [this] {
        Siatka.MiesiacPlus();
        odswiez();
    });
    connect(Button3, &QPushButton::clicked, this, [this] {
        WybranoDzis = true;
        Siatka.WybierzDzis();
        odswiez();
        Button1Click();
    });
    connect(cbSzablonT, &QComboBox::activated, this, [this] {
        WybranoSzablon = true;
        Button1Click();
    });
    connect(ImDni, &TKalendarzDni::podwojneKlikniecie, this, &TOKalendarz::Button1Click);
    connect(Button1, &QPushButton::clicked, this, &TOKalendarz::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TOKalendarz::WyczyscDaty()
{
    DataKrotka.clear();
    DataPelna.clear();
    DataKrotkaBezKresek.clear();
    DataPelnaBezKresek.clear();
}

void TOKalendarz::PokazSzablony(bool show)
{
    cbSzablonT->setVisible(show);
    cbSzablonT->setEnabled(show);
    Button3->setVisible(!show);
}

int TOKalendarz::WybranySzablon() const
{
    return cbSzablonT->currentIndex();
}

void TOKalendarz::PokazTytul()
{
    setWindowTitle(Siatka.Tytul());
}

void TOKalendarz::odswiez()
{
    ImDni->update();
    PokazTytul();
}

void TOKalendarz::UstawTekstyDaty()
{
    const velmo::CalendarGrid::Teksty t = Siatka.TekstyWybranej();
    DataPelnaBezKresek = t.pelnaBezKresek;
    DataPelna = t.pelna;
    DataKrotkaBezKresek = t.krotkaBezKresek;
    DataKrotka = t.krotka;
}

void TOKalendarz::Button1Click()
{
    Zatwierdzono = true;
    UstawTekstyDaty();
    accept();
}

void TOKalendarz::showEvent(QShowEvent *event)
{
    Zatwierdzono = false;
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->geometry();
        QPoint at = pos();
        if (frameGeometry().bottom() > area.bottom() - 30)
            at.setY(area.bottom() - frameGeometry().height() - 30);
        if (frameGeometry().right() > area.right())
            at.setX(area.right() - frameGeometry().width());
        move(at);
    }
    const velmo::CalendarDay today = dzis();
    Siatka.UstawDzis(today.year, today.month, today.day);
    Siatka.UstawPoczatek(DataKrotkaBezKresek, DataPelnaBezKresek, DataKrotka, DataPelna);
    lData->setText(QStringLiteral("%1-%2-%3")
                           .arg(today.year, 4, 10, QLatin1Char('0'))
                           .arg(today.month, 2, 10, QLatin1Char('0'))
                           .arg(today.day, 2, 10, QLatin1Char('0')));
    odswiez();
    QDialog::showEvent(event);
}
