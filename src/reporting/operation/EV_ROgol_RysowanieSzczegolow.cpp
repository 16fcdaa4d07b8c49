/*
 * Paints one cell of the details grid from a prepared cell description and the cell's state. Later
 * layers cover earlier ones: the background, then what the column adds for its row, then the
 * colour bars, and the texts last. Positions in the description are relative to the cell's
 * top-left corner.
 */
#include "reporting/operation/EV_ROgol_RysowanieSzczegolow.h"

#include "core/RoboczeBitmapy.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"
#include "reporting/output/PomoceEVSiatki.h"

#include <QColor>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace EV_ROgol_RysowanieSzczegolow {

namespace {

QColor kolor(velmo::TColor c)
{
    return velmo::toQColor(c);
}

void gradient(QPainter &p, const QRect &r, velmo::TColor gora, velmo::TColor dol)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kolor(gora));
    g.setColorAt(1, kolor(dol));
    p.fillRect(r, g);
}

} // namespace

void RysujKomorke(QPainter &p, const QRect &r, const TRekDrukZaawWysw &c, const TStanKomorki &s,
                  const QFont &podstawa)
{
    namespace S = EV_ROgol_Szczegoly;
    namespace K = RodzajWiersza;
    // Clip, font, pen and background mode are changed below; the restore at the end keeps them
    // from reaching the next cell.
    p.save();
    p.setClipRect(r);
    p.fillRect(r, kolor(s.Biezaca ? Robocze::SkalujKolor(c.Tlo, 90) : c.Tlo));
    // Without a row only the background, bars and texts are painted.
    if (const TRekWierszSzczegolow *w = s.Wiersz) {
        if (s.Kolumna == S::Czas) {
            const auto [gora, dol] = S::GradientDnia(w->Czas, s.Zaznaczony);
            gradient(p, r, gora, dol);
        } else if (s.Kolumna == S::Stan) {
            int x = r.left() + 1;
            for (const QImage &ikona : w->Ikony) {
                // The first empty image ends the icons, so any after it are not drawn. They stand
                // 20 pixels apart: the third starts at left + 41.
                if (ikona.isNull())
                    break;
                p.drawImage(QPoint(x, r.top() + 2), ikona);
                x += 20;
            }
        } else if (s.Kolumna == S::Zdarzenie) {
            if (w->Rodzaj == K::BrakDanych || w->Rodzaj == K::SaDane)
                p.fillRect(r, QBrush(QColor(150, 150, 150), Qt::FDiagPattern));
            if (s.Znacznik)
                p.fillRect(QRect(QPoint(r.right() - 50, r.top() + 5),
                                 QPoint(r.right() - 5, r.bottom() - 5)),
                           QColor(255, 255, 0));
        }
    }
    // The stated count is capped by the container's size, so a larger count cannot read past its
    // end; the texts do the same.
    for (int i = 0; i < std::min<int>(c.LiczbaPaskow, int(c.Paski.size())); ++i) {
        const auto &b = c.Paski[size_t(i)];
        // A QRect built from two points includes both corners, hence the - 1: a bar from 10 to 20
        // fills the ten pixels 10 to 19.
        p.fillRect(QRect(QPoint(r.left() + b.Lewa, r.top() + b.Gora),
                         QPoint(r.left() + b.Prawa - 1, r.top() + b.Dol - 1)),
                   kolor(b.Kolor));
    }
    p.setBackgroundMode(Qt::TransparentMode);
    for (int i = 0; i < std::min<int>(c.LiczbaTekstow, int(c.Teksty.size())); ++i) {
        const auto &t = c.Teksty[size_t(i)];
        if (t.Tekst.isEmpty())
            continue;
        const QFont f = PomoceEV::CzcionkaRozmiaru(podstawa, t.Rozmiar, t.Pogrubiony);
        p.setFont(f);
        p.setPen(kolor(t.Kolor));
        // An X of -10 selects the fixed place (1, 6) and the text's own Y is ignored.
        const QPoint at = t.X == -10 ? QPoint(r.left() + 1, r.top() + 6)
                                     : QPoint(r.left() + t.X, r.top() + t.Y);
        // the place is the text's top-left corner
        p.drawText(at + QPoint(0, QFontMetrics(f).ascent()), t.Tekst);
    }
    p.restore();
}

} // namespace EV_ROgol_RysowanieSzczegolow
