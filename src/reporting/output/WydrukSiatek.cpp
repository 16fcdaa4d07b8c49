/*
 * Lays out tables, trees, text lines and pictures on printed pages and paints them. The
 * UkladWydruku constructor does all the measuring once: it flattens each element into rows, splits
 * its columns into bands and records for every page a list of blocks with their vertical
 * positions. rysuj then walks those pages and rysujWiersz paints one block from the stored sizes.
 * The rows keep plain model indexes, so a model must not change its structure between layout and
 * drawing. BlokNaglowka uses one routine, uloz, for both measuring and drawing the page header.
 */
#include "reporting/output/WydrukSiatek.h"

#include "core/DateTime.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmo::wydruk {

namespace {

int r(double v)
{
    return roundHalfEvenToInt(v);
}

// Picks a colour from a model role: a brush with a style first, then a valid colour, otherwise the
// default. A role the model does not set ends at the default.
QColor kolorRoli(const QVariant &v, const QColor &domyslny)
{
    if (v.canConvert<QBrush>()) {
        const QBrush b = v.value<QBrush>();
        if (b.style() != Qt::NoBrush)
            return b.color();
    }
    if (v.canConvert<QColor>()) {
        const QColor c = v.value<QColor>();
        if (c.isValid())
            return c;
    }
    return domyslny;
}

// An empty text still yields one empty line, so a heading counts as at least one line high.
QStringList linieTekstu(const QString &t)
{
    return t.split(u'|');
}

// Keeps only the horizontal part of an alignment, as callers add their own vertical flag; without
// a horizontal part the text goes left.
Qt::Alignment poziomo(Qt::Alignment a)
{
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    return h ? h : Qt::AlignLeft;
}

const QColor kSiatka(150, 150, 150);
constexpr double kNajmniejszaCzcionka = 6.0; // points, of a grid shrunk to the page
const QColor kTloNaglowka(226, 230, 238);
const QColor kTloStopki(240, 240, 240);

} // namespace

// --- header and footer ---------------------------------------------------------------------------

int BlokNaglowka::uloz(QPainter *p, QPaintDevice *urzadzenie, const QRect &obszar, double k,
                       int strona) const
{
    // Logos are printed at half their pixel size times k, and the text starts 15 scaled units
    // below the right logo. With a logo 80 pixels high and k = 2, that is 80 + 30 = 110 below the
    // top. A null image has height 0.
    int y = obszar.top() + r(logoPrawe.height() / 2.0 * k) + r(15 * k);
    // Titles and date stand on page 1 only; the other pages get just the logo strip, so their
    // header is lower.
    if (strona != 1 || tytuly.isEmpty())
        return y;
    QFont zwykla = czcionka;
    zwykla.setBold(false);
    const QFontMetrics m(zwykla, urzadzenie);
    // With a null painter nothing is drawn but y advances the same way, which keeps the measured
    // height equal to the drawn one.
    if (p) {
        p->setFont(zwykla);
        p->setPen(Qt::black);
        const QRect linia(obszar.left(), y, obszar.width(), m.height());
        // The first title and the date share one line, at its left and right ends.
        p->drawText(linia, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), tytuly.front());
        p->drawText(linia, int(Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine), data);
    }
    y += m.height();
    if (tytuly.size() > 1) {
        QFont gruba = zwykla;
        gruba.setBold(true);
        const QFontMetrics mg(gruba, urzadzenie);
        if (p)
            p->setFont(gruba);
        for (qsizetype i = 1; i < tytuly.size(); ++i) {
            if (p)
                p->drawText(QRect(obszar.left(), y, obszar.width(), mg.height()),
                            int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), tytuly[i]);
            y += mg.height();
        }
        y += r(3 * k);
    }
    return y;
}

void BlokNaglowka::rysuj(QPainter &p, const QRect &obszar, double k, int strona) const
{
    p.save();
    p.fillRect(obszar, Qt::white);
    if (!logoLewe.isNull())
        p.drawImage(QRect(obszar.left(), obszar.top(), r(logoLewe.width() / 2.0 * k),
                          r(logoLewe.height() / 2.0 * k)),
                    logoLewe);
    if (!logoPrawe.isNull()) {
        const int w = r(logoPrawe.width() / 2.0 * k);
        p.drawImage(QRect(obszar.left() + obszar.width() - w, obszar.top(), w,
                          r(logoPrawe.height() / 2.0 * k)),
                    logoPrawe);
    }
    // The returned y is the lower edge of the header's contents, and the closing rule is drawn
    // there.
    const int y = uloz(&p, p.device(), obszar, k, strona);
    p.setPen(QPen(Qt::black, std::max(1, r(k)), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(obszar.left(), y, obszar.left() + obszar.width(), y);
    p.restore();
}

// Works out the top margin a page needs for the header in its tallest form, page 1. Lengths go in
// and come out in thousandths of a millimetre: 1201 becomes 13 tenths, which is 13 pixels at 254
// dpi; with a block of 200 pixels the result is 21300 + 200 = 21500, the last 200 being a spare
// 0.2 mm.
int zmierzonyMarginesGorny(const BlokNaglowka &blok, QPaintDevice *urzadzenie, double dpi,
                           int polozenieNaglowka001mm, const QRect &obszarNaSzerokosc, double k)
{
    // the header's position in whole tenths of a millimetre, rounded up
    const int dziesiate = (std::max(0, polozenieNaglowka001mm) + 99) / 100;
    const double polozeniePx = dziesiate / 10.0 * dpi / 25.4;
    // The top is 0, so the y that uloz returns is the block's height. uloz does not look at the
    // rectangle's height.
    const QRect obszar(obszarNaSzerokosc.left(), 0, obszarNaSzerokosc.width(), 1 << 20);
    const int wysokoscBloku = blok.uloz(nullptr, urzadzenie, obszar, k, 1);
    return r((polozeniePx + wysokoscBloku) * 25.4 / dpi * 1000.0) + 200;
}

void rysujStopke(QPainter &p, const QRect &obszar, int strona, int stron, const QString &notka)
{
    p.save();
    QFont f(QStringLiteral("Arial"), 6);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    const QString t = QStringLiteral("- ") + QString::number(strona) + u'/' + QString::number(stron)
                      + QStringLiteral(" -\n") + notka;
    // No single-line flag here: the newline in the text puts the note on a second line under the
    // page number.
    p.drawText(obszar, int(Qt::AlignHCenter | Qt::AlignVCenter), t);
    p.restore();
}

// --- the layout ----------------------------------------------------------------------------------

UkladWydruku::UkladWydruku(std::vector<ElementWydruku> elementy, UkladStrony strona,
                           QPaintDevice *urzadzenie)
    : m_elementy(std::move(elementy))
    , m_strona(strona)
    , m_urzadzenie(urzadzenie)
{
    const QRect obszar = m_strona.obszarDanych();
    const double k = m_strona.k;
    const int odstep = std::max(1, r(2 * k));
    // The first pixel row below the data area, one more than QRect::bottom().
    const int dol = obszar.top() + obszar.height();

    std::vector<Blok> strona1;
    int y = obszar.top();
    auto nowa = [&] {
        m_strony.push_back(std::move(strona1));
        // A moved-from vector has no guaranteed contents, so it is cleared before the next page is
        // collected.
        strona1.clear();
        y = obszar.top();
    };

    for (size_t e = 0; e < m_elementy.size(); ++e) {
        const ElementWydruku &el = m_elementy[e];
        Element u;
        if (el.model) {
            // Flattens the model depth first, so children follow their parent directly. Each row
            // remembers the list position of the last caption row before it among its siblings: a
            // caption followed by two rows gives -1, 0, 0. Only trees have captions or descend
            // into children.
            std::function<void(const QModelIndex &, int)> zbierz = [&](const QModelIndex &rodzic,
                                                                       int poziom) {
                const int n = el.model->rowCount(rodzic);
                int naglowekRodzica = -1;
                for (int w = 0; w < n; ++w) {
                    const QModelIndex i = el.model->index(w, 0, rodzic);
                    const bool naglowek = el.drzewo && i.data(kRolaWierszaPodpisow).toBool();
                    u.wiersze.push_back({i, poziom, naglowek, naglowek ? -1 : naglowekRodzica});
                    // Must be taken before the recursion below, which appends the children and
                    // would make the last position a different row.
                    if (naglowek)
                        naglowekRodzica = int(u.wiersze.size()) - 1;
                    if (el.drzewo && el.model->hasChildren(i))
                        zbierz(i, poziom + 1);
                }
            };
            zbierz(QModelIndex(), 0);
        } else if (el.tekst) {
            for (int w = 0; w < el.linieTekstu.size(); ++w)
                u.wiersze.push_back({QModelIndex(), 0, false, -1});
            // one column across the printable width
            KolumnaWydruku calaSzerokosc;
            // Divided by k because the common code below multiplies each column width by k again.
            // The cast rounds down: 1000 pixels at k = 3 give 333, printed as 999. The changes to
            // m_elementy[e] are seen through el, which refers to the same object.
            calaSzerokosc.szerokosc = std::max(1, static_cast<int>(obszar.width() / k));
            m_elementy[e].kolumny = {calaSzerokosc};
            m_elementy[e].naglowki = false;
            m_elementy[e].stopki = false;
        } else if (!el.obraz.isNull()) {
            // the picture at its size scaled to the page (at most the printable width), in
            // slices from the top of each page it goes on to
            const QSize rozmiar = el.rozmiarObrazu.isValid() ? el.rozmiarObrazu : el.obraz.size();
            const int szer = std::min(obszar.width(), std::max(1, r(rozmiar.width() * k)));
            const int wys = std::max(1, r(rozmiar.height() * k));
            // From here on the size is in device pixels of the page, and rysujWiersz relies on
            // that.
            m_elementy[e].rozmiarObrazu = QSize(szer, wys);
            if (!strona1.empty())
                y += odstep;
            for (int od = 0; od < wys;) {
                if (y >= dol)
                    nowa();
                // The block's row field holds the offset into the scaled picture instead of a row
                // number. A picture 2500 high that starts 300 down a page of 1000 gives slices at
                // 0, 700 and 1700, of 700, 1000 and 800 pixels.
                strona1.push_back({e, 0, Rodzaj::Dane, od, y});
                const int kawalek = std::min(wys - od, dol - y);
                od += kawalek;
                y += kawalek;
            }
            // Every element adds exactly one entry to m_szerokosci and m_uklad, pictures included,
            // because drawing finds them by the element's index.
            m_szerokosci.push_back({szer});
            m_uklad.push_back(std::move(u));
            continue;
        }

        // the printed widths: the on-screen ones scaled to the page, or fitted to its width
        std::vector<int> szer;
        long long suma = 0;
        for (const KolumnaWydruku &c : el.kolumny) {
            szer.push_back(std::max(1, r(c.szerokosc * k)));
            suma += szer.back();
        }
        if (el.automatycznaSzerokosc && suma > 0) {
            const double skala = double(obszar.width()) / double(suma);
            long long razem = 0;
            for (int &s : szer) {
                // Rounding down leaves a remainder, which the last column takes. Three columns of
                // 300 on a width of 1000 become 333 each, 999 together, and the last is raised to
                // 334.
                s = std::max(1, static_cast<int>(std::floor(s * skala)));
                razem += s;
            }
            if (!szer.empty())
                szer.back() += static_cast<int>(obszar.width() - razem);
            // the texts shrink with their columns, so that what fitted on screen fits on paper
            if (el.czcionkaZSzerokoscia && skala < 1 && el.czcionka.pointSizeF() > 0) {
                QFont f = el.czcionka;
                // Columns at half width turn a 10 point font into 5, which the lower limit raises
                // to 6. Fonts set in pixels report a size of -1 and are left alone by the
                // condition above.
                f.setPointSizeF(std::max(kNajmniejszaCzcionka, f.pointSizeF() * skala));
                m_elementy[e].czcionka = f;
            }
        }
        // bands of columns, printed one after another down the pages ("down, then over")
        for (size_t c = 0; c < szer.size();) {
            std::vector<int> pas;
            long long s = 0;
            while (c < szer.size()
                   && (pas.empty() || el.automatycznaSzerokosc || s + szer[c] <= obszar.width())) {
                s += szer[c];
                pas.push_back(static_cast<int>(c));
                ++c;
            }
            u.pasy.push_back(std::move(pas));
        }

        // Read after the fitting above, so the row heights follow the reduced font.
        QFont zwykla = el.czcionka;
        const QFontMetrics m(zwykla, urzadzenie);
        int liniiNaglowka = 1;
        for (const KolumnaWydruku &c : el.kolumny)
            liniiNaglowka = std::max<int>(liniiNaglowka, int(linieTekstu(c.naglowek).size()));
        u.wysokoscWiersza = m.height() + 2 * odstep;
        u.wysokoscNaglowka = liniiNaglowka * m.height() + 2 * odstep;
        // The footer row is laid out only when at least one column has a footer text.
        u.stopka = el.stopki
                   && std::any_of(el.kolumny.begin(), el.kolumny.end(),
                                  [](const KolumnaWydruku &c) { return !c.stopka.isEmpty(); });

        for (size_t pas = 0; pas < u.pasy.size(); ++pas) {
            if (!strona1.empty()) {
                if (pas > 0)
                    nowa();
                else
                    y += u.wysokoscWiersza; // a gap between two items of the composition
            }
            // Places one block at y and opens a new page first when it does not fit. On a page
            // still empty the block is placed even if it is too high, since another page would
            // offer no more room.
            auto poloz = [&](Rodzaj rodzaj, int wiersz, int h) {
                const Wiersz *wr = rodzaj == Rodzaj::Dane ? &u.wiersze[size_t(wiersz)] : nullptr;
                // a row of captions is never left alone at the foot of a page
                int potrzeba = h;
                // With rows of 20, y = 965 and the end at 1000, a caption alone would fit, but
                // with its first row it needs 40 and moves to the next page.
                if (wr && wr->naglowek && size_t(wiersz) + 1 < u.wiersze.size()
                    && u.wiersze[size_t(wiersz) + 1].naglowekBloku == wiersz)
                    potrzeba += u.wysokoscWiersza;
                if (y + potrzeba > dol && !strona1.empty()) {
                    nowa();
                    // the column headings stand on top of every page of the item
                    if (rodzaj != Rodzaj::Naglowek && el.naglowki) {
                        strona1.push_back({e, pas, Rodzaj::Naglowek, 0, y});
                        y += u.wysokoscNaglowka;
                    }
                    // and a page that goes on with a tree's rows under captions of their own
                    // starts with those captions
                    if (wr && wr->naglowekBloku >= 0) {
                        strona1.push_back({e, pas, Rodzaj::Dane, wr->naglowekBloku, y});
                        y += u.wysokoscWiersza;
                    }
                }
                strona1.push_back({e, pas, rodzaj, wiersz, y});
                y += h;
            };
            if (el.naglowki) {
                // The headings need room for one row as well, so they do not end a page without
                // data under them.
                if (y + u.wysokoscNaglowka + u.wysokoscWiersza > dol && !strona1.empty())
                    nowa();
                poloz(Rodzaj::Naglowek, 0, u.wysokoscNaglowka);
            }
            for (size_t w = 0; w < u.wiersze.size(); ++w)
                poloz(Rodzaj::Dane, static_cast<int>(w), u.wysokoscWiersza);
            if (u.stopka)
                poloz(Rodzaj::Stopka, 0, u.wysokoscWiersza);
        }
        m_szerokosci.push_back(std::move(szer));
        m_uklad.push_back(std::move(u));
    }
    // Keeps the last, unfinished page, and adds one empty page when there was nothing to lay out,
    // so m_strony is never empty.
    if (!strona1.empty() || m_strony.empty())
        m_strony.push_back(std::move(strona1));
}

// Paints one block at the y chosen by the layout. The spacing and heights must match those of the
// constructor, or rows would overlap or leave gaps.
void UkladWydruku::rysujWiersz(QPainter &p, const Blok &b) const
{
    const ElementWydruku &el = m_elementy[b.element];
    if (!el.obraz.isNull()) {
        // a slice of the picture from its row b.wiersz (device pixels) down to the page's end
        const QSize rozmiar = el.rozmiarObrazu;
        const QRect obszar = m_strona.obszarDanych();
        // The same slice height the layout used: what is left of the picture or what is left of
        // the page, whichever is smaller.
        const int h = std::min(rozmiar.height() - b.wiersz, obszar.bottom() + 1 - b.y);
        if (h <= 0 || rozmiar.height() <= 0)
            return;
        // Image rows per printed pixel. An image of 600 rows printed 1200 high gives 0.5, so the
        // slice from 700 with 500 pixels takes source rows from 350, 250 of them.
        const double skala = double(el.obraz.height()) / rozmiar.height();
        const QRectF zrodlo(0, b.wiersz * skala, el.obraz.width(), h * skala);
        p.drawImage(QRectF(m_strona.lewy, b.y, rozmiar.width(), h), el.obraz, zrodlo);
        return;
    }
    const Element &u = m_uklad[b.element];
    const std::vector<int> &szer = m_szerokosci[b.element];
    const double k = m_strona.k;
    const int odstep = std::max(1, r(2 * k));
    const int h = b.rodzaj == Rodzaj::Naglowek ? u.wysokoscNaglowka : u.wysokoscWiersza;
    const bool wierszNaglowka
            = b.rodzaj == Rodzaj::Dane && u.wiersze[static_cast<size_t>(b.wiersz)].naglowek;
    QFont f = el.czcionka;
    f.setBold(b.rodzaj != Rodzaj::Dane || wierszNaglowka);
    p.setFont(f);
    const QFontMetrics m(f, p.device());
    const QPen siatka(kSiatka, std::max(1.0, k * 0.5));
    int x = m_strona.lewy;
    // The first column of each band carries the tree indent, so the levels also show on pages with
    // the later columns.
    bool pierwszaWPasie = true;
    for (int poz : u.pasy[b.pas]) {
        const int w = szer[static_cast<size_t>(poz)];
        const QRect komorka(x, b.y, w, h);
        if (el.tekst) {
            // a line of text as it is written, its blanks kept, nothing around it
            p.setPen(Qt::black);
            p.drawText(komorka.adjusted(odstep, 0, 0, 0),
                       int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                       el.linieTekstu[b.wiersz]);
            // Text elements have a single column, so one cell completes the line.
            break;
        }
        const KolumnaWydruku &kol = el.kolumny[static_cast<size_t>(poz)];
        QColor tlo = Qt::white, kolor = Qt::black;
        QString tekst;
        int wciecie = 0;
        if (b.rodzaj == Rodzaj::Naglowek) {
            tlo = kTloNaglowka;
            tekst = kol.naglowek;
        } else if (b.rodzaj == Rodzaj::Stopka) {
            tlo = kTloStopki;
            tekst = kol.stopka;
        } else {
            const Wiersz &wr = u.wiersze[static_cast<size_t>(b.wiersz)];
            // The stored index points at column 0, so the cell is looked up again by row and
            // parent in the model column this printed column shows.
            const QModelIndex i = el.model->index(wr.indeks.row(), kol.kolumna, wr.indeks.parent());
            tekst = i.data(Qt::DisplayRole).toString();
            tlo = kolorRoli(i.data(Qt::BackgroundRole), Qt::white);
            kolor = kolorRoli(i.data(Qt::ForegroundRole), Qt::black);
            if (el.drzewo && pierwszaWPasie)
                wciecie = wr.poziom * r(12 * k);
        }
        p.fillRect(komorka, tlo);
        p.setPen(siatka);
        // Without this, drawRect would fill the cell with whatever brush the painter carries and
        // cover the background just painted.
        p.setBrush(Qt::NoBrush);
        p.drawRect(komorka);
        p.setPen(kolor);
        const QRect wnetrze = komorka.adjusted(odstep + wciecie, odstep, -odstep, -odstep);
        const Qt::Alignment wyr
                = b.rodzaj == Rodzaj::Naglowek ? Qt::AlignHCenter : poziomo(kol.wyrownanie);
        if (b.rodzaj == Rodzaj::Naglowek) {
            const QStringList linie = linieTekstu(tekst);
            // Centres the block of heading lines, so a column with one line stands in the middle
            // beside a column with three.
            int ly = wnetrze.top() + (wnetrze.height() - int(linie.size()) * m.height()) / 2;
            for (const QString &l : linie) {
                p.drawText(QRect(wnetrze.left(), ly, wnetrze.width(), m.height()),
                           int(wyr | Qt::AlignVCenter | Qt::TextSingleLine),
                           m.elidedText(l, Qt::ElideRight, wnetrze.width()));
                ly += m.height();
            }
        } else {
            QString jedna = tekst;
            // Data and footer rows are one line high, so the line marks become blanks.
            jedna.replace(u'|', u' ');
            p.drawText(wnetrze, int(wyr | Qt::AlignVCenter | Qt::TextSingleLine),
                       m.elidedText(jedna, Qt::ElideRight, wnetrze.width()));
        }
        x += w;
        pierwszaWPasie = false;
    }
}

// Draws the pages in order, numbered from 1 for the callbacks. nowaStrona is called between pages,
// not before the first, and when it returns false the drawing stops there. Empty callbacks are
// skipped.
void UkladWydruku::rysuj(QPainter &p, const std::function<bool()> &nowaStrona,
                         const Naglowek &naglowek, const Stopka &stopka) const
{
    const int stron = liczbaStron();
    for (int s = 0; s < stron; ++s) {
        if (s > 0 && nowaStrona && !nowaStrona())
            return;
        if (naglowek)
            naglowek(p, s + 1, m_strona.obszarNaglowka());
        for (const Blok &b : m_strony[static_cast<size_t>(s)])
            rysujWiersz(p, b);
        if (stopka)
            stopka(p, s + 1, stron, m_strona.obszarStopki());
    }
}

} // namespace velmo::wydruk
