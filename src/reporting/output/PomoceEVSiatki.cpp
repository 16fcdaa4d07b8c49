/*
 * Computes column widths and text positions for grid cells and paints the texts there. The width
 * functions ask a callback for each cell, measure its text in the cell's own font and finally let
 * one column take up spare room. The Pozycje functions are pure geometry on rectangles and sizes.
 * The Rysuj functions measure with the painter's current font, get their points from that geometry
 * and draw, so the font must be set on the painter beforehand.
 */
#include "reporting/output/PomoceEVSiatki.h"

#include "core/RoboczeLiczby.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace PomoceEV {

namespace {

// Room that is zero or negative gives 0, so a text larger than its cell starts at the cell's edge
// instead of before it.
int half(int freeRoom)
{
    return freeRoom > 0 ? freeRoom / 2 : 0;
}

int centredX(const QRect &cell, int width)
{
    return cell.left() + half(cell.width() - width);
}

int measure(const QFontMetrics &fm, const QString &text)
{
    const int w = fm.horizontalAdvance(text);
    // A negative advance is replaced by 50 so that it cannot take part in the width sums.
    return w < 0 ? 50 : w;
}

// Only ever widens the column, and 20 of the total stay unused. With total 500 and other columns
// of 300 the room is 180: a column of 150 becomes 180, one of 200 stays. An index outside the
// list, such as -1, means no column is stretched.
void stretch(std::vector<int> &widths, int total, int column)
{
    if (column < 0 || column >= static_cast<int>(widths.size()))
        return;
    int others = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (static_cast<int>(i) != column)
            others += widths[i];
    }
    const int room = total - others - 20;
    if (room >= widths[static_cast<size_t>(column)])
        widths[static_cast<size_t>(column)] = room;
}

QSize textSize(const QFontMetrics &fm, const QString &t)
{
    // The height is that of a font line whatever the text, so an empty text still occupies a full
    // line.
    return {fm.horizontalAdvance(t), fm.height()};
}

} // namespace

void InicjujTrzyOpisy(::TRekDrukZaawWysw &komorka)
{
    komorka = ::TRekDrukZaawWysw();
    // kBrak marks a coordinate as not given; the width calculation for described cells tests X
    // against it.
    for (auto &t : komorka.Teksty)
        t.X = t.Y = ::TRekDrukZaawWysw::kBrak;
}

// Returns the number of parts, at least 1 even for an empty text, and clears the unused ones. "a|"
// gives two parts, the second empty.
int PodzielNaCzteryLinie(const QString &tekst, std::array<QString, 4> &czesci)
{
    for (QString &c : czesci)
        c.clear();
    int n = 0;
    qsizetype start = 0;
    while (n < 4) {
        const qsizetype bar = tekst.indexOf(u'|', start);
        // The fourth part ends at the next bar, and what follows is dropped: "a|b|c|d|e" gives a,
        // b, c and d.
        if (bar < 0 || n == 3) {
            czesci[static_cast<size_t>(n++)] = tekst.mid(start, bar < 0 ? -1 : bar - start);
            break;
        }
        czesci[static_cast<size_t>(n++)] = tekst.mid(start, bar - start);
        start = bar + 1;
    }
    return n;
}

// Longest by number of characters, not by drawn width; among equal lines the first wins. CR LF, a
// lone CR and a lone LF all end a line.
QString NajdluzszaLinia(const QString &tekst)
{
    QString text = tekst;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QString best;
    for (const QString &line : text.split(u'\n')) {
        if (line.size() > best.size())
            best = line;
    }
    return best;
}

QFont CzcionkaRozmiaru(const QFont &podstawa, int rozmiar, bool pogrubiona)
{
    QFont f = podstawa;
    if (rozmiar == 6)
        f.setFamily(QStringLiteral("Small Fonts"));
    // setPixelSize takes only positive values, hence the sign change on the helper's height.
    f.setPixelSize(-Robocze::WysokoscCzcionki(rozmiar));
    f.setBold(pogrubiona);
    return f;
}

std::vector<int> DopasujSzerokosciKolumn(const Siatka &siatka, int kolumnaRozciagana,
                                         const TekstKomorki &komorka)
{
    // A negative column count is raised to 0 first, as the cast to size_t would otherwise ask for
    // an enormous vector.
    std::vector<int> widths(static_cast<size_t>(std::max(siatka.kolumny, 0)), 20);
    for (int c = 0; c < siatka.kolumny; ++c) {
        int widest = 0;
        for (int r = 0; r < siatka.wiersze; ++r) {
            QString text;
            // Preset before the call, so a callback that leaves the size alone gets 8.
            int size = 8;
            komorka(c, r, text, size);
            std::array<QString, 4> parts;
            // Takes the longest line of the cell first and then its parts between bars, each
            // measured alone: for "ab|cdefg" the two widths compete and are not added. Row 0
            // counts as the title row and is measured bold when the grid asks for it.
            const int n = PodzielNaCzteryLinie(NajdluzszaLinia(text), parts);
            const QFontMetrics fm(
                    CzcionkaRozmiaru(siatka.czcionka, size, r == 0 && siatka.tytulyPogrubione));
            for (int i = 0; i < n; ++i)
                widest = std::max(widest, measure(fm, parts[static_cast<size_t>(i)]));
        }
        // Adds 10 to the widest text with a floor of 20: a text of 35 gives 45, one of 4 gives 20.
        widths[static_cast<size_t>(c)] = std::max(widest + 10, 20);
    }
    stretch(widths, siatka.szerokosc, kolumnaRozciagana);
    return widths;
}

std::vector<int> DopasujSzerokosciKolumnOpisanych(const Siatka &siatka, int kolumnaRozciagana,
                                                  const OpisKomorki &komorka)
{
    std::vector<int> widths(static_cast<size_t>(std::max(siatka.kolumny, 0)), 20);
    for (int c = 0; c < siatka.kolumny; ++c) {
        int widest = 0;
        for (int r = 0; r < siatka.wiersze; ++r) {
            ::TRekDrukZaawWysw cell;
            komorka(c, r, cell);
            // The count comes from the callback, so it is limited to the three texts this loop
            // handles.
            const int n = std::clamp(cell.LiczbaTekstow, 0, 3);
            for (int i = 0; i < n; ++i) {
                const auto &t = cell.Teksty[static_cast<size_t>(i)];
                const QFontMetrics fm(CzcionkaRozmiaru(siatka.czcionka, t.Rozmiar, t.Pogrubiony));
                int w = measure(fm, t.Tekst);
                // A text with its own X starts that far into the cell, so the column must hold
                // both: X 30 and width 40 need 70.
                if (t.X != ::TRekDrukZaawWysw::kBrak)
                    w += t.X;
                widest = std::max(widest, w);
            }
        }
        widths[static_cast<size_t>(c)] = std::max(widest + 10, 20);
    }
    stretch(widths, siatka.szerokosc, kolumnaRozciagana);
    return widths;
}

// Turns widths by displayed position into widths by column id. With the order {2, 0, -1} and grid
// widths {50, 60, 70}, id 2 gets 50, id 0 gets 60 and other ids keep their width.
void ZapiszSzerokosciKolumn(std::span<const int> kolejnosc, std::span<const int> szerokosciSiatki,
                            int liczba, std::span<int> szerokosci)
{
    for (int p = 0; p < liczba && p < static_cast<int>(kolejnosc.size())
                    && p < static_cast<int>(szerokosciSiatki.size());
         ++p) {
        const int id = kolejnosc[static_cast<size_t>(p)];
        // -1 ends the order list, whereas any other id out of range is skipped and the loop goes
        // on.
        if (id == -1)
            break;
        if (id >= 0 && id < static_cast<int>(szerokosci.size()))
            szerokosci[static_cast<size_t>(id)] = szerokosciSiatki[static_cast<size_t>(p)];
    }
}

// Alignment 2 centres, 3 aligns right and any other value aligns left, one unit inside the edge.
// In a cell at 0 of width 100, a text of width 30 aligned right starts at 69.
QPoint PozycjaTekstu(const QRect &komorka, QSize tekst, int wyrownanie)
{
    const int y = komorka.top() + half(komorka.height() - tekst.height());
    int x = komorka.left() + 1;
    if (wyrownanie == 2)
        x = centredX(komorka, tekst.width());
    else if (wyrownanie == 3)
        x = komorka.left() + komorka.width() - tekst.width() - 1;
    return {x, y};
}

std::vector<QPoint> PozycjeDwochLinii(const QRect &komorka, QSize pierwsza, int x,
                                      std::optional<QSize> druga)
{
    // A non-negative x is an indent from the cell's left edge shared by both lines; a negative x
    // centres each line by its own width.
    auto xOf = [&](int width) {
        return x >= 0 ? komorka.left() + x : centredX(komorka, width);
    };
    if (!druga)
        return {{xOf(pierwsza.width()),
                 komorka.top() + half(komorka.height() - pierwsza.height())}};
    // The two lines are centred as one block: in a cell of height 40, lines of height 12 start 8
    // and 20 below the top.
    const int y1 = komorka.top() + half(komorka.height() - pierwsza.height() - druga->height());
    return {{xOf(pierwsza.width()), y1}, {xOf(druga->width()), y1 + pierwsza.height()}};
}

std::vector<QPoint> PozycjeTrzechLinii(const QRect &komorka, QSize pierwsza,
                                       std::optional<QSize> druga, std::optional<QSize> trzecia)
{
    // Without a second line the third is ignored as well.
    if (!druga) {
        return {{centredX(komorka, pierwsza.width()),
                 komorka.top() + half(komorka.height() - pierwsza.height())}};
    }
    if (!trzecia) {
        const int y1 = komorka.top() + half(komorka.height() - pierwsza.height() - druga->height());
        return {{centredX(komorka, pierwsza.width()), y1},
                {centredX(komorka, druga->width()), y1 + pierwsza.height()}};
    }
    const int block = pierwsza.height() + druga->height() + trzecia->height();
    const int free = komorka.height() - block;
    // Three lines leave only a third of the free height above them: a cell of height 60 with lines
    // of height 10 puts them at 10, 20 and 30 below the top.
    const int y1 = komorka.top() + (free > 0 ? free / 3 : 0);
    return {{centredX(komorka, pierwsza.width()), y1},
            {centredX(komorka, druga->width()), y1 + pierwsza.height()},
            {centredX(komorka, trzecia->width()), y1 + pierwsza.height() + druga->height()}};
}

// Spreads the lines with nearly equal gaps above, between and below them. With 10 free and two
// lines the gaps are 3, 3 and 4. When the lines are higher than the cell, the free height counts
// as 0 and they stack from the top edge.
std::vector<QPoint> PozycjeLiniiNaglowka(const QRect &komorka, std::span<const QSize> linie)
{
    const int n = static_cast<int>(linie.size());
    int block = 0;
    for (const QSize &s : linie)
        block += s.height();
    const int free = std::max(0, komorka.height() - block);
    std::vector<QPoint> at;
    at.reserve(linie.size());
    int above = 0; // the heights of the lines already placed
    for (int i = 0; i < n; ++i) {
        // gap i + 1 of n + 1 ends here; the remainder of the division falls to the lower gaps
        const int y = komorka.top() + free * (i + 1) / (n + 1) + above;
        at.push_back({centredX(komorka, linie[static_cast<size_t>(i)].width()), y});
        above += linie[static_cast<size_t>(i)].height();
    }
    return at;
}

namespace {

void drawAt(QPainter &p, QPoint at, QSize size, const QString &text)
{
    // The rectangle has the measured size of the text, so left and top alignment place it exactly
    // at the computed point. The single-line flag keeps line breaks in the text from starting a
    // new line.
    p.drawText(QRect(at, size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace

void RysujTekstKomorki(QPainter &p, const QRect &komorka, const QString &tekst, int wyrownanie)
{
    const QSize s = textSize(p.fontMetrics(), tekst);
    drawAt(p, PozycjaTekstu(komorka, s, wyrownanie), s, tekst);
}

void RysujTekstKomorki2(QPainter &p, const QRect &komorka, const QString &pierwsza, int x,
                        const std::optional<QString> &druga)
{
    const QFontMetrics fm = p.fontMetrics();
    const QSize s1 = textSize(fm, pierwsza);
    const std::optional<QSize> s2
            = druga ? std::optional<QSize>(textSize(fm, *druga)) : std::nullopt;
    const std::vector<QPoint> at = PozycjeDwochLinii(komorka, s1, x, s2);
    drawAt(p, at[0], s1, pierwsza);
    // The second point exists only when a second size was passed, so both tests must depend on the
    // same text.
    if (druga)
        drawAt(p, at[1], *s2, *druga);
}

void RysujTrzyLinie(QPainter &p, const QRect &komorka, const QString &pierwsza,
                    const std::optional<QString> &druga, const std::optional<QString> &trzecia)
{
    const QFontMetrics fm = p.fontMetrics();
    const QSize s1 = textSize(fm, pierwsza);
    const std::optional<QSize> s2
            = druga ? std::optional<QSize>(textSize(fm, *druga)) : std::nullopt;
    // Needs the second text too, matching PozycjeTrzechLinii, which otherwise returns a single
    // point and would leave at[2] out of range.
    const std::optional<QSize> s3
            = druga && trzecia ? std::optional<QSize>(textSize(fm, *trzecia)) : std::nullopt;
    const std::vector<QPoint> at = PozycjeTrzechLinii(komorka, s1, s2, s3);
    drawAt(p, at[0], s1, pierwsza);
    if (s2)
        drawAt(p, at[1], *s2, *druga);
    if (s3)
        drawAt(p, at[2], *s3, *trzecia);
}

void RysujNaglowekKomorki(QPainter &p, const QRect &komorka, const std::array<QString, 4> &czesci,
                          int liczba)
{
    // Draws at most three parts although the array holds four; sizes has room for just these
    // three.
    const int n = std::clamp(liczba, 0, 3);
    const QFontMetrics fm = p.fontMetrics();
    std::array<QSize, 3> sizes;
    for (int i = 0; i < n; ++i)
        sizes[static_cast<size_t>(i)] = textSize(fm, czesci[static_cast<size_t>(i)]);
    const std::vector<QPoint> at
            = PozycjeLiniiNaglowka(komorka, std::span<const QSize>(sizes.data(), size_t(n)));
    for (int i = 0; i < n; ++i)
        drawAt(p, at[static_cast<size_t>(i)], sizes[static_cast<size_t>(i)],
               czesci[static_cast<size_t>(i)]);
}

} // namespace PomoceEV
