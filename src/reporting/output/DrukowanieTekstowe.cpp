/*
 * Lays out a table held in memory as framed text and sends it through a page layer to the printer.
 * Rows are first gathered in m_wiersze, then Rozpocznij opens the document and puts the cursor at
 * the top margin, and Drukuj measures the columns, splits them into groups and prints one group
 * over all data rows before the next. The helpers share the page layer's Y (the cursor) and L (the
 * line height) with Drukuj, so a change of L or of the font affects whatever is drawn after it.
 * Drukuj also ends the document, so a further print needs a new Rozpocznij.
 */
#include "reporting/output/DrukowanieTekstowe.h"

#include "core/DateTime.h"
#include "reporting/output/Drukara.h"

#include <QPainter>

#include <algorithm>

using namespace velmo;

TODrukowanieTekstowe *ODrukowanieTekstowe = nullptr;

namespace {

// The heading's first three words, one per line, each with the blank behind it; the rest is
// left out.
QStringList linieNaglowka(const QString &t)
{
    QStringList out;
    // For example "Data i godzina startu" gives "Data ", "i " and "godzina ", and "startu" is
    // dropped. Two blanks in a row yield a line holding just a blank, which uses up one of the
    // three; an empty text yields no line.
    qsizetype pos = 0;
    for (int k = 0; k < 3 && pos < t.size(); ++k) {
        const qsizetype blank = t.indexOf(u' ', pos);
        if (blank < 0) {
            out.append(t.mid(pos));
            break;
        }
        out.append(t.mid(pos, blank - pos + 1));
        pos = blank + 1;
    }
    return out;
}

int r(double v)
{
    return roundHalfEvenToInt(v);
}

} // namespace

TODrukowanieTekstowe::TODrukowanieTekstowe(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TODrukowanieTekstowe"));
}

TODrukowanieTekstowe::~TODrukowanieTekstowe()
{
    // The global may already point at another object, so it is cleared only when it still names
    // this one.
    if (ODrukowanieTekstowe == this)
        ODrukowanieTekstowe = nullptr;
}

// Looked up anew at each call: a page layer given to UstawDrukarke goes before the global one.
// Both may be null, so Rozpocznij and Drukuj test the result; the drawing helpers dereference it
// untested because they run only from Drukuj.
TODrukara *TODrukowanieTekstowe::drukara() const
{
    return m_drukara ? m_drukara : ODrukara;
}

void TODrukowanieTekstowe::Wyczysc()
{
    m_wiersze.clear();
}

void TODrukowanieTekstowe::DodajWiersz(std::unique_ptr<TRekWierszDruku> wiersz)
{
    // Null rows are dropped here, the one place where m_wiersze grows, so the printing code can
    // dereference its rows without a test.
    if (wiersz)
        m_wiersze.push_back(std::move(wiersz));
}

void TODrukowanieTekstowe::DodajWiersz(const QStringList &komorki)
{
    auto w = std::make_unique<TRekWierszDruku>();
    w->Komorki = komorki;
    DodajWiersz(std::move(w));
}

// Zero or negative counts leave the table empty. Only the text of a cell is kept: colours that the
// function sets per cell are not taken over, since a row has one pair of colours.
void TODrukowanieTekstowe::WypelnijZKomorek(int wiersze, int kolumny,
                                            const TFunkcjaKomorki &komorka)
{
    Wyczysc();
    for (int w = 0; w < wiersze; ++w) {
        // Inside this loop r is the row and hides the rounding helper r().
        auto r = std::make_unique<TRekWierszDruku>();
        r->Tlo = velmo::kKolorBialy;
        r->Kolor = velmo::kKolorCzarny;
        for (int k = 0; k < kolumny; ++k) {
            // A fresh cell for each call, so nothing set for the previous one carries over;
            // without a function the preset text stays.
            TKomorkaDruku c;
            if (komorka)
                komorka(k, w, c);
            r->Komorki << c.Tekst;
        }
        DodajWiersz(std::move(r));
    }
}

bool TODrukowanieTekstowe::Rozpocznij(bool bezDialogu)
{
    TODrukara *d = drukara();
    if (!d)
        return false;
    if (!bezDialogu && !d->WybierzDrukarke())
        return false;
    if (!d->RozpocznijWydruk())
        return false;
    // Drukuj puts the title at the current Y, so the cursor has to stand at the margin before it
    // runs.
    d->Y = d->MarginesGorny;
    return true;
}

void TODrukowanieTekstowe::ramkaNaglowka(int lewa, int prawa, int gora, bool lewaGruba,
                                         bool prawaGruba)
{
    TODrukara &d = *drukara();
    QPainter *p = d.Plotno();
    const int dol = gora + 3 * d.L;
    p->setPen(QPen(Qt::black, 1));
    // Drukuj sets a white brush and the frames are drawn after their texts, so a filled rectangle
    // would cover the text.
    p->setBrush(Qt::NoBrush);
    // The width less one keeps the outline within its own column: with lewa 0 and prawa 100 the
    // right edge falls on 99, and the next column's frame starts at 100.
    p->drawRect(QRect(lewa, gora, prawa - lewa - 1, dol - gora - 1));
    // a thick edge is five lines of one pixel side by side
    for (int i = 1; i <= 5; ++i) {
        // The top edge is thick for each heading cell and grows down into the box, while the thick
        // sides grow outwards from it.
        p->drawLine(lewa, gora + i, prawa, gora + i);
        if (lewaGruba)
            p->drawLine(lewa - i, gora, lewa - i, dol);
        if (prawaGruba)
            p->drawLine(prawa + i, gora, prawa + i, dol);
    }
}

void TODrukowanieTekstowe::ramkaDanych(int lewa, int prawa, int gora, bool lewaGruba,
                                       bool prawaGruba, bool dolnaGruba)
{
    TODrukara &d = *drukara();
    QPainter *p = d.Plotno();
    const int dol = gora + d.L;
    // This replaces the pen, so Drukuj has to set the text colour again for each cell.
    p->setPen(QPen(Qt::black, 1));
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRect(lewa, gora, prawa - lewa - 1, dol - gora - 1));
    for (int i = 1; i <= 5; ++i) {
        // The sides run five pixels past the bottom to meet the five lines of the thick lower edge
        // and close the corner on the last row.
        if (lewaGruba)
            p->drawLine(lewa - i, gora, lewa - i, dol + 5);
        if (prawaGruba)
            p->drawLine(prawa + i, gora, prawa + i, dol + 5);
        if (dolnaGruba)
            p->drawLine(lewa, dol + i, prawa, dol + i);
    }
}

void TODrukowanieTekstowe::naglowekGrupy(int pierwsza, int ostatnia, int x0, bool zNr, int szerNr)
{
    TODrukara &d = *drukara();
    const int y = d.Y;
    int x = x0;
    // Draws one heading cell and moves x past it, so the calls must come in column order from left
    // to right. With L = 60 the three lines are placed at y + 45, y + 105 and y + 165, and the
    // frame spans y + 60 to y + 240.
    auto naglowek = [&](const QString &t, int w, bool lewaGruba, bool prawaGruba) {
        const QStringList linie = linieNaglowka(t);
        for (qsizetype k = 0; k < linie.size(); ++k)
            d.TekstWSzerokosci(x + 10, y + r(d.L * (k + 1 - 1.0 / 3.0)) + 5, linie[k], w);
        ramkaNaglowka(x, x + w, y + d.L, lewaGruba, prawaGruba);
        x += w;
    };
    // the row-number column follows the edge rules of the group's first column
    if (zNr)
        naglowek(QStringLiteral("Nr"), szerNr, pierwsza == 0, pierwsza == LiczbaKolumn - 1);
    // Needs a non-empty table, which Drukuj has checked before it calls this.
    const QStringList &naglowki = m_wiersze.front()->Komorki;
    for (int c = pierwsza; c <= ostatnia; ++c)
        naglowek(naglowki.value(c), Szerokosci[static_cast<size_t>(c)], c == 0,
                 c == LiczbaKolumn - 1);
    // The frame ends at y + 4 L while Y moves by 3 L: a data row frames itself one L below Y, so
    // the first row's box starts just where the heading's ends.
    d.Y += 3 * d.L;
}

void TODrukowanieTekstowe::Drukuj()
{
    TODrukara *dr = drukara();
    if (!dr)
        return;
    TODrukara &d = *dr;
    // One row means headings without data. The document is ended on this path too, so the caller
    // has nothing to close.
    if (m_wiersze.size() < 2 || !d.Rozpoczety()) {
        d.ZakonczWydruk();
        return;
    }
    QPainter *p = d.Plotno();
    // The heading row decides the number of columns, capped at the size of Szerokosci: of 120
    // headings the first 101 are printed. Surplus cells of a longer data row are left out.
    LiczbaKolumn
            = static_cast<int>(std::min<qsizetype>(kMaksKolumn, m_wiersze.front()->Komorki.size()));
    const int W = d.W, H = d.H;
    const int M = std::max(W, H);
    // Taken from the longer side, so portrait and landscape get the same line height. On a page of
    // 2480 by 3508, L = 44, S = 62 and the font size is 35. The font must be set before the widths
    // below are measured.
    d.L = r(M * 0.0125);
    S = r(0.025 * std::min(W, H));
    d.UstawCzcionke(r(0.8 * d.L));

    // the widths come from the data rows only; the headings are printed in up to three lines
    Szerokosci.fill(0);
    for (size_t w = 1; w < m_wiersze.size(); ++w) {
        const QStringList &k = m_wiersze[w]->Komorki;
        const int n = static_cast<int>(std::min<qsizetype>(kMaksKolumn, k.size()));
        for (int c = 0; c < n; ++c)
            Szerokosci[static_cast<size_t>(c)]
                    = std::max(Szerokosci[static_cast<size_t>(c)], d.SzerokoscTekstu(k[c]));
    }
    for (int c = 0; c < LiczbaKolumn; ++c) {
        std::int32_t &s = Szerokosci[static_cast<size_t>(c)];
        // Adds room around the widest text and keeps a least width. With W = 2480 the two are 62
        // and 93: a widest text of 300 gives 362, one of 20 gives 93, and so does an empty column.
        s = std::max(s + r(W * 0.025), r(W * 0.0375));
    }

    p->setBrush(Qt::white);
    p->setPen(Qt::black);
    // the title block
    d.L = r(M * 0.0312);
    d.UstawCzcionke(r(0.8 * d.L));
    d.Tekst((W - d.SzerokoscTekstu(Tytul)) / 2, d.Y, Tytul);
    d.Y += d.L;
    d.L = r(M * 0.025);
    d.UstawCzcionke(r(0.8 * d.L));
    // The period is printed only when both ends are given, but Y moves on either way, so the table
    // starts at the same height with or without it.
    if (!OkresOd.isEmpty() && !OkresDo.isEmpty()) {
        const QString okres
                = QStringLiteral("Okres: ") + OkresOd + QStringLiteral("    ") + OkresDo;
        d.Tekst((W - d.SzerokoscTekstu(okres)) / 2, d.Y, okres);
    }
    d.Y += 2 * d.L;
    // Back to the line height and font the columns were measured with; with the larger font of the
    // period line the texts would not fit their widths.
    d.L = r(M * 0.0125);
    d.UstawCzcionke(r(0.8 * d.L));

    // the column groups
    std::vector<std::pair<int, int>> grupy;
    // Fills groups greedily. With 2356 usable and widths 1000, 900, 500 and 2600 the groups are 0
    // to 1, 2 and 3. The first column of a group is taken whatever its width, otherwise a column
    // wider than the page would keep the loop from advancing.
    for (int c = 0; c < LiczbaKolumn;) {
        const int pierwsza = c;
        long long suma = 0;
        while (c < LiczbaKolumn
               && (c == pierwsza || suma + Szerokosci[static_cast<size_t>(c)] < W - 2 * S)) {
            suma += Szerokosci[static_cast<size_t>(c)];
            ++c;
        }
        grupy.emplace_back(pierwsza, c - 1);
    }
    // Once the columns are split, the row number lets a reader match the parts of a row across the
    // pages.
    const bool zNr = grupy.size() > 1;
    const int szerNr = zNr ? d.SzerokoscTekstu(QStringLiteral(" Nr ")) : 0;
    const int ostatniWiersz = static_cast<int>(m_wiersze.size()) - 1;

    for (size_t g = 0; g < grupy.size(); ++g) {
        const auto [pierwsza, ostatnia] = grupy[g];
        long long szerGrupy = 0;
        for (int c = pierwsza; c <= ostatnia; ++c)
            szerGrupy += Szerokosci[static_cast<size_t>(c)];
        // the group is centred between the side margins; a single column wider than the page
        // starts at the left margin and runs past the right one
        const int x0 = std::max<long long>(S, S + (W - 2LL * S - szerGrupy) / 2);
        naglowekGrupy(pierwsza, ostatnia, x0, zNr, szerNr);
        for (int w = 1; w <= ostatniWiersz; ++w) {
            const TRekWierszDruku &wiersz = *m_wiersze[static_cast<size_t>(w)];
            // The text is placed from Y but its box starts one line lower, in the same relation as
            // in the heading.
            const int yTekstu = d.Y + r(d.L * 0.667);
            const int gora = d.Y + d.L;
            const bool ostatni = w == ostatniWiersz;
            int x = x0;
            if (zNr) {
                d.TekstWSzerokosci(x + 10, yTekstu, QString::number(w), szerNr);
                ramkaDanych(x, x + szerNr, gora, pierwsza == 0, pierwsza == LiczbaKolumn - 1,
                            ostatni);
                x += szerNr;
            }
            for (int c = pierwsza; c <= ostatnia; ++c) {
                const int szer = Szerokosci[static_cast<size_t>(c)];
                if (WKolorze) {
                    // The order counts: the background first, or it would cover the text, then the
                    // pen for the text, and the frame last.
                    p->fillRect(QRect(x, gora, szer, d.L), toQColor(wiersz.Tlo));
                    p->setPen(toQColor(wiersz.Kolor));
                } else {
                    p->setPen(Qt::black);
                }
                d.TekstWSzerokosci(x + 10, yTekstu, wiersz.Komorki.value(c), szer);
                ramkaDanych(x, x + szer, gora, c == 0, c == LiczbaKolumn - 1, ostatni);
                x += szer;
            }
            p->setPen(Qt::black);
            d.Y += d.L;
            // Tested after a whole row, so a row is not split between pages. The heading moves Y
            // on, and the following rows continue below it.
            if (d.KoniecStrony()) {
                d.StopkaINowaStrona(true);
                naglowekGrupy(pierwsza, ostatnia, x0, zNr, szerNr);
            }
        }
        // A further group starts on a new page; the last group is closed after the loop instead.
        if (g + 1 < grupy.size())
            d.StopkaINowaStrona(true);
    }
    d.StopkaINowaStrona(false);
    d.ZakonczWydruk();
}
