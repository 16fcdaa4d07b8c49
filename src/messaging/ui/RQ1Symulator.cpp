/*
 * Draws a message terminal that the user works with the mouse, with two logs beside it. A key
 * press goes straight to the simulator object the dialog owns; two timers drive that object, and
 * after each terminal tick the four display rows are copied out of it and repainted if they
 * changed. Log lines come back through callbacks set while the window is built. The image must be
 * in the simulator before the controls are built, because building ends with a reset and a first
 * display. Showing the window resets the session and starts the timers; hiding it stops them.
 */
#include "messaging/ui/RQ1Symulator.h"

#include "core/ui/DialogLayout.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// --- the LCD row ---------------------------------------------------------------------------------

namespace {

constexpr int kLcdRamka = 2;    // the bevel's width
constexpr int kLcdMargines = 5; // between the bevel and the first dot
// A cell takes its five dot columns plus one blank one, and the last cell needs no blank after it:
// 20 * (5 + 1) - 1 = 119.
constexpr int kLcdSkokow = TLcdRQ1::kKomorek * (TLcdRQ1::kKolumnDot + 1) - 1; // dot pitches across

// The dots of the printable characters 0x20..0x7E, seven rows of five (bit 4 the leftmost
// column), in the classic pattern of character displays; the eighth row is the underline's.
constexpr std::uint8_t kWzoryLcd[0x7F - 0x20][7] = {
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // ' '
        {0x04, 0x04, 0x04, 0x04, 0x00, 0x00, 0x04}, // '!'
        {0x0A, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00}, // '"'
        {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}, // '#'
        {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}, // '$'
        {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}, // '%'
        {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}, // '&'
        {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}, // "'"
        {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}, // '('
        {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}, // ')'
        {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}, // '*'
        {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}, // '+'
        {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}, // ','
        {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}, // '-'
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, // '.'
        {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}, // '/'
        {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // '0'
        {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // '1'
        {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // '2'
        {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // '3'
        {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // '4'
        {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // '5'
        {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // '6'
        {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // '7'
        {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // '8'
        {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // '9'
        {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, // ':'
        {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08}, // ';'
        {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}, // '<'
        {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}, // '='
        {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}, // '>'
        {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}, // '?'
        {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E}, // '@'
        {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}, // 'A'
        {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, // 'B'
        {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, // 'C'
        {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}, // 'D'
        {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, // 'E'
        {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, // 'F'
        {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, // 'G'
        {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // 'H'
        {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 'I'
        {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, // 'J'
        {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, // 'K'
        {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, // 'L'
        {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, // 'M'
        {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, // 'N'
        {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // 'O'
        {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, // 'P'
        {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, // 'Q'
        {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, // 'R'
        {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, // 'S'
        {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // 'T'
        {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // 'U'
        {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, // 'V'
        {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, // 'W'
        {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, // 'X'
        {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, // 'Y'
        {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, // 'Z'
        {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E}, // '['
        {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00}, // '\\'
        {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E}, // ']'
        {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}, // '^'
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // '_'
        {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00}, // '`'
        {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}, // 'a'
        {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}, // 'b'
        {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E}, // 'c'
        {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}, // 'd'
        {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}, // 'e'
        {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}, // 'f'
        {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}, // 'g'
        {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}, // 'h'
        {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}, // 'i'
        {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C}, // 'j'
        {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12}, // 'k'
        {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 'l'
        {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}, // 'm'
        {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}, // 'n'
        {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}, // 'o'
        {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}, // 'p'
        {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01}, // 'q'
        {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}, // 'r'
        {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}, // 's'
        {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}, // 't'
        {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D}, // 'u'
        {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}, // 'v'
        {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A}, // 'w'
        {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}, // 'x'
        {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E}, // 'y'
        {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}, // 'z'
        {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02}, // '{'
        {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // '|'
        {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08}, // '}'
        {0x00, 0x00, 0x00, 0x0D, 0x12, 0x00, 0x00}, // '~'
};

} // namespace

TLcdRQ1::TLcdRQ1(QWidget *parent)
    : QWidget(parent)
    , m_tekst(kKomorek, ' ')
    , m_tlo(TTerminalRQ1::kTlo)
    , m_ramka(TTerminalRQ1::kTlo)
    , m_zapalone(qRgb(14, 0, 68))
    , m_zgaszone(qRgb(138, 136, 0))
{
    // With a fixed policy a layout keeps the row at sizeHint, so all four rows get the same dot
    // pitch.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Keeps m_tekst exactly kKomorek bytes long, which paintEvent relies on when it reads every cell
// by index.
void TLcdRQ1::UstawTekst(const QByteArray &tekst)
{
    // A seven-letter text such as "dostawa" gets 13 spaces after it; a longer one than 20 loses
    // its end.
    QByteArray t = tekst.left(kKomorek).leftJustified(kKomorek, ' ');
    // PokazLcd sends the text on every terminal tick, so an unchanged one must not cost a repaint
    // of 800 dots.
    if (t == m_tekst)
        return;
    m_tekst = std::move(t);
    update();
}

void TLcdRQ1::UstawKolory(QRgb tlo, QRgb ramka, QRgb zapalone, QRgb zgaszone)
{
    // The same guard as for the text: the colours also arrive on every tick and seldom differ.
    if (tlo == m_tlo && ramka == m_ramka && zapalone == m_zapalone && zgaszone == m_zgaszone)
        return;
    m_tlo = tlo;
    m_ramka = ramka;
    m_zapalone = zapalone;
    m_zgaszone = zgaszone;
    update();
}

// Gives the glyph in rows 0 to 6 and leaves row 7 dark, except for the underscore, which lights
// nothing but row 7. It depends on no widget state, so it can be called without a control.
std::array<std::uint8_t, TLcdRQ1::kWierszyDot> TLcdRQ1::Wzor(char c)
{
    std::array<std::uint8_t, kWierszyDot> w{};
    // Where char is signed, a byte from 0x80 up would be negative; as unsigned it fails the range
    // test below and gets the box instead of indexing before the table.
    const auto u = std::uint8_t(c);
    if (u == '_') { // the entry cursor: the underline row
        w[7] = 0x1F;
    } else if (u >= 0x20 && u < 0x7F) {
        // The table starts at the space, so 'A' (0x41) is entry 0x41 - 0x20 = 33.
        for (int r = 0; r < 7; ++r)
            w[std::size_t(r)] = kWzoryLcd[u - 0x20][r];
    } else { // a character the display has no pattern for: an empty box
        w = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F, 0};
    }
    return w;
}

// Takes the largest whole pitch that fits both ways inside the bevel and margins. At 490 by 46
// pixels that is (490 - 14) / 119 = 4 across and (46 - 14) / 8 = 4 down.
int TLcdRQ1::kropka() const
{
    const int poziomo = (width() - 2 * (kLcdRamka + kLcdMargines)) / kLcdSkokow;
    const int pionowo = (height() - 2 * (kLcdRamka + kLcdMargines)) / kWierszyDot;
    // Dots are drawn one pixel smaller than the pitch, so a pitch of 1 would leave them no size.
    // In a control too small for 2 the grid runs past its margins instead.
    return std::max(2, std::min(poziomo, pionowo)); // the pitch: a dot and a one-pixel gap
}

// Centres the whole grid in the control and steps one cell at a time. With a pitch of 4 in a 490
// by 46 control, cell 0 starts at (7, 7) and cell 1 at x = 7 + 6 * 4 = 31, each 19 by 31 pixels.
// The index is not checked.
QRect TLcdRQ1::Komorka(int i) const
{
    const int p = kropka();
    // The grid's last pitch ends in a gap that is not drawn; the + 1 takes that pixel out before
    // halving.
    const int x0 = (width() - kLcdSkokow * p + 1) / 2;
    const int y0 = (height() - kWierszyDot * p + 1) / 2;
    return {x0 + i * (kKolumnDot + 1) * p, y0, kKolumnDot * p - 1, kWierszyDot * p - 1};
}

// Uses the same pitch as Komorka, so the dots fill the cell exactly: at a pitch of 4 the last
// column starts 16 pixels in and is 3 wide, ending at the cell's 19.
QRect TLcdRQ1::Kropka(int komorka, int kolumna, int wiersz) const
{
    const int p = kropka();
    const QRect k = Komorka(komorka);
    return {k.x() + kolumna * p, k.y() + wiersz * p, p - 1, p - 1};
}

// The inverse of kropka for a pitch of 4: 119 * 4 + 14 = 490 wide and 8 * 4 + 14 = 46 high. A
// change to the bevel or margin has to go through the shared constants to keep the two in step.
QSize TLcdRQ1::sizeHint() const
{
    constexpr int p = 4;
    return {kLcdSkokow * p + 2 * (kLcdRamka + kLcdMargines),
            kWierszyDot * p + 2 * (kLcdRamka + kLcdMargines)};
}

// Paints from the outside in: the frame colour over everything, the bevel lines on it, the
// background over the inside, then every dot, lit or not.
void TLcdRQ1::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // the bevel: the frame's colour, darker above and left, lighter below and right (sunken)
    const QColor ramka = QColor::fromRgb(m_ramka);
    p.fillRect(r, ramka);
    p.setPen(ramka.darker(170));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(ramka.darker(125));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
    // Drawn after the dark lines, so the light ones own the two corners they share. Only the
    // outermost pixel is lightened here; the second one keeps the plain frame colour.
    p.setPen(ramka.lighter(135));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.fillRect(r.adjusted(kLcdRamka, kLcdRamka, -kLcdRamka, -kLcdRamka), QColor::fromRgb(m_tlo));

    const QColor zapalone = QColor::fromRgb(m_zapalone), zgaszone = QColor::fromRgb(m_zgaszone);
    for (int i = 0; i < kKomorek; ++i) {
        const auto w = Wzor(m_tekst.at(i));
        // The mask 0x10 >> x walks from bit 4 at the left to bit 0 at the right, so a row of 0x11
        // lights columns 0 and 4.
        for (int y = 0; y < kWierszyDot; ++y)
            for (int x = 0; x < kKolumnDot; ++x)
                p.fillRect(Kropka(i, x, y),
                           (w[std::size_t(y)] & (0x10 >> x)) ? zapalone : zgaszone);
    }
}

// --- the window ----------------------------------------------------------------------------------

namespace {

// The keypad's face: a key's own character above the letters and signs it types.
QString napisKlawiszaRQ1(std::uint8_t kod)
{
    // Keys whose face cannot be made from their characters are spelled out here; the rest fall
    // through to the general rule after the switch.
    switch (kod) {
    case RQ1Klawisze::kSpacja:
        return QStringLiteral("SPC\n?()");
    case RQ1Klawisze::kGora:
        return QStringLiteral("/\\");
    case RQ1Klawisze::kDol:
        return QStringLiteral("\\/");
    case RQ1Klawisze::kLewo:
        return QStringLiteral("<");
    case RQ1Klawisze::kPrawo:
        return QStringLiteral(">");
    case RQ1Klawisze::kOK:
        return QStringLiteral("OK");
    case RQ1Klawisze::kWstecz:
        return QStringLiteral("<-");
    default:
        break;
    }
    // The first character becomes the upper line and the others the lower one. Trimming drops a
    // space at either end, which would push the centred letters off the middle.
    const QByteArray z = RQ1Klawisze::Znaki(kod);
    return QString::fromLatin1(z.left(1)) + QLatin1Char('\n')
           + QString::fromLatin1(z.mid(1)).trimmed();
}

constexpr QRgb kObudowaRQ1 = 0xFF3C4148u; // the terminal's casing

// The casing of the terminal: a dark rounded body under the display and the keys.
class TObudowaRQ1 : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 1.5 pixel outline is centred on the rectangle's edge and reaches 0.75 outside it, so
        // the one pixel inset keeps it from being clipped.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor::fromRgb(kObudowaRQ1).lighter(125));
        g.setColorAt(1, QColor::fromRgb(kObudowaRQ1).darker(115));
        p.setPen(QPen(QColor(20, 22, 26), 1.5));
        p.setBrush(g);
        p.drawRoundedRect(r, 14, 14);
    }
};

} // namespace

// Turns the menu into its memory image and hands over to the other constructor, so both ways in
// share one set-up.
TORQ1Symulator::TORQ1Symulator(const TMenuRQ1 &menu, QWidget *parent)
    : TORQ1Symulator(menu.ObrazWPamieci(), parent)
{}

TORQ1Symulator::TORQ1Symulator(QByteArray obraz, QWidget *parent)
    : QDialog(parent)
{
    // Has to come before FormCreate, which resets the simulator and shows its first screen.
    Symulator.UstawObraz(std::move(obraz));
    FormCreate();
}

// Members are destroyed before QWidget's destructor deletes the child controls. With both
// callbacks cleared first, nothing the simulator might log while it goes reaches the memos.
TORQ1Symulator::~TORQ1Symulator()
{
    // the logs' callbacks point into this window's controls
    Symulator.Dziennik.poProtokole = nullptr;
    Symulator.Dziennik.poDanych = nullptr;
}

// Builds the controls, then connects the callbacks and timers, and only then resets the simulator,
// since the reset is followed by PokazLcd, which needs all four rows. The timers are created but
// not started here.
void TORQ1Symulator::FormCreate()
{
    setWindowTitle(QStringLiteral("Symulator"));
    setModal(true);
    QVBoxLayout *body = velmo::dialogBody(this, 12, 10);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(14);
    body->addLayout(gora, 1);

    // the terminal: the display above the keypad
    auto *obudowa = new TObudowaRQ1;
    auto *lo = new QVBoxLayout(obudowa);
    lo->setContentsMargins(18, 18, 18, 18);
    lo->setSpacing(14);
    // the display's dark bezel round the four rows
    auto *wyswietlacz = new QWidget;
    wyswietlacz->setObjectName(QStringLiteral("wyswietlacz"));
    wyswietlacz->setAttribute(Qt::WA_StyledBackground);
    wyswietlacz->setStyleSheet(QStringLiteral("#wyswietlacz { background: #17191c; border: 1px "
                                              "solid #0b0c0e; border-radius: 5px; }"));
    auto *lw = new QVBoxLayout(wyswietlacz);
    lw->setContentsMargins(7, 7, 7, 7);
    lw->setSpacing(3);
    // Row i of the array shows row i of the terminal; the order of adding puts row 0 on top.
    for (auto &l : Lcd) {
        l = new TLcdRQ1;
        lw->addWidget(l);
    }
    lo->addWidget(wyswietlacz, 0, Qt::AlignHCenter);

    const QString styl = QStringLiteral(
            "QPushButton { color: #f2f2f2; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
            " stop:0 #6b717b, stop:1 #484d55); border: 1px solid #1c1e22; border-radius: 6px;"
            " font-weight: bold; padding: 2px; }"
            "QPushButton:pressed { background: #33373d; }");
    // Makes one key, wires it to the terminal and enters it in m_przyciski. The connected lambda
    // copies the code, because this helper and its argument are gone by the time a key is pressed.
    auto przycisk = [&](std::uint8_t kod) {
        auto *b = new QPushButton(napisKlawiszaRQ1(kod));
        b->setObjectName(QStringLiteral("klawisz%1").arg(kod));
        // Clicking a key leaves the keyboard focus where it was, and Tab skips the keypad.
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(styl);
        // The size follows the numbering of the codes: those up to kKropka get the larger face,
        // those above it the smaller.
        b->setFixedSize(kod <= RQ1Klawisze::kKropka ? QSize(58, 42) : QSize(50, 36));
        // Acts when the button goes down, not on release. The display is not refreshed here; the
        // result shows after the next TiKlawTimer.
        connect(b, &QPushButton::pressed, this, [this, kod] { Symulator.Terminal.Nacisnij(kod); });
        m_przyciski[kod] = b;
        return b;
    };
    auto *klawiatura = new QHBoxLayout;
    klawiatura->setSpacing(26);
    auto *cyfry = new QGridLayout;
    cyfry->setSpacing(8);
    // The values are key codes, not captions. These twelve and the six navigation keys below make
    // up the 18 that Przycisk can find.
    const std::uint8_t uklad[4][3]
            = {{1, 2, 3},
               {4, 5, 6},
               {7, 8, 9},
               {RQ1Klawisze::kSpacja, RQ1Klawisze::kZero, RQ1Klawisze::kKropka}};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k)
            cyfry->addWidget(przycisk(uklad[r][k]), r, k);
    auto *nawigacja = new QGridLayout;
    nawigacja->setSpacing(8);
    nawigacja->addWidget(przycisk(RQ1Klawisze::kGora), 0, 1);
    nawigacja->addWidget(przycisk(RQ1Klawisze::kLewo), 1, 0);
    nawigacja->addWidget(przycisk(RQ1Klawisze::kOK), 1, 1);
    nawigacja->addWidget(przycisk(RQ1Klawisze::kPrawo), 1, 2);
    nawigacja->addWidget(przycisk(RQ1Klawisze::kDol), 2, 1);
    nawigacja->addWidget(przycisk(RQ1Klawisze::kWstecz), 3, 2);
    // An empty fifth row takes the spare height, so the navigation keys stay together at the top
    // beside the taller digit block.
    nawigacja->setRowStretch(4, 1);
    klawiatura->addStretch(1);
    klawiatura->addLayout(cyfry);
    klawiatura->addLayout(nawigacja);
    klawiatura->addStretch(1);
    lo->addLayout(klawiatura);
    lo->addStretch(1);
    gora->addWidget(obudowa, 0);

    // the two logs
    auto *logi = new QVBoxLayout;
    logi->setSpacing(8);
    // The memo is passed as a reference to the pointer, so the call itself fills Memo1 or Memo2.
    // The last argument is the stretch: 3 and 2 share the height as three fifths and two fifths.
    auto log = [&](const QString &tytul, QPlainTextEdit *&memo, int rozciagniecie) {
        auto *g = new QGroupBox(tytul);
        auto *l = new QVBoxLayout(g);
        memo = new QPlainTextEdit;
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Beyond 5000 lines the oldest are dropped, which bounds the memory of a session left
        // running.
        memo->setMaximumBlockCount(5000);
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setStyleHint(QFont::Monospace);
        f.setPointSizeF(8.5);
        memo->setFont(f);
        l->addWidget(memo);
        logi->addWidget(g, rozciagniecie);
    };
    log(QStringLiteral("Protokół"), Memo1, 3);
    log(QStringLiteral("Dane wysłane do systemu"), Memo2, 2);
    gora->addLayout(logi, 1);

    bZamknij = velmo::dialogButton(QStringLiteral("Zamknij"), this, true);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    body->addLayout(velmo::buttonRow({bZamknij}));

    // Set after both memos exist, because the callbacks use the pointers without a check.
    Symulator.Dziennik.poProtokole = [this](const QString &l) {
        Memo1->appendPlainText(l);
    };
    Symulator.Dziennik.poDanych = [this](const QString &l) {
        Memo2->appendPlainText(l);
    };

    // Both timers are children of the window and run on its thread, so ticks, key presses and
    // painting never overlap. At 150 and 30 ms there are about five terminal ticks to one of the
    // central unit.
    TiCentralka = new QTimer(this);
    TiCentralka->setInterval(150);
    connect(TiCentralka, &QTimer::timeout, this, &TORQ1Symulator::TiCentralkaTimer);
    TiKlaw = new QTimer(this);
    TiKlaw->setInterval(30);
    connect(TiKlaw, &QTimer::timeout, this, &TORQ1Symulator::TiKlawTimer);

    // Gives the rows a real screen even before the window is shown; FormShow resets again.
    Symulator.Resetuj();
    PokazLcd();
    resize(1080, 520);
}

// Looks the code up with find, so asking for an unknown one adds no empty entry to the map.
QPushButton *TORQ1Symulator::Przycisk(std::uint8_t kod) const
{
    const auto it = m_przyciski.find(kod);
    return it == m_przyciski.end() ? nullptr : it->second;
}

// Leaves the display alone: whatever this tick changes in the terminal is seen after the next
// TiKlawTimer.
void TORQ1Symulator::TiCentralkaTimer()
{
    Symulator.TaktCentralki();
}

// The tick comes first, so the rows show the state it has just produced and not the one before.
void TORQ1Symulator::TiKlawTimer()
{
    Symulator.TaktTerminala();
    PokazLcd();
}

// Copies the terminal's rows into the controls. Frame and background share one fixed colour, while
// the dot colours come from each row. It can be called as often as needed, since the setters
// ignore equal values.
void TORQ1Symulator::PokazLcd()
{
    for (std::size_t i = 0; i < Lcd.size(); ++i) {
        const TWierszLCD &w = Symulator.Terminal.Lcd[i];
        Lcd[i]->UstawTekst(w.Tekst);
        Lcd[i]->UstawKolory(TTerminalRQ1::kTlo, TTerminalRQ1::kTlo, w.Zapalone, w.Zgaszone);
    }
}

// Starts a fresh session at each opening. The memos are cleared before the reset so that anything
// it logs stays visible, and the timers start last, on a finished state.
void TORQ1Symulator::FormShow()
{
    Memo1->clear();
    Memo2->clear();
    Symulator.Resetuj();
    PokazLcd();
    TiCentralka->start();
    TiKlaw->start();
}

// Stops the ticks but keeps the logs and the simulator's state, which stay readable until the next
// FormShow.
void TORQ1Symulator::FormClose()
{
    TiCentralka->stop();
    TiKlaw->stop();
}

void TORQ1Symulator::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for example on restoring a minimised window;
    // resetting then would throw away the running session.
    if (!e->spontaneous())
        FormShow();
}

void TORQ1Symulator::hideEvent(QHideEvent *e)
{
    // The counterpart of showEvent: minimising leaves the timers running, while closing the dialog
    // stops them.
    if (!e->spontaneous())
        FormClose();
    QDialog::hideEvent(e);
}

void OtworzSymulatorRQ1(QWidget *owner, const QByteArray &obraz)
{
    // The window lives on the stack and exec returns once it is closed, so it is destroyed on
    // leaving. The owner must outlive the call, as a parent deletes its children.
    TORQ1Symulator okno(obraz, owner);
    okno.exec();
}
