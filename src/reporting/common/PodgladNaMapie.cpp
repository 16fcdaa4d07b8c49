/*
 * Works out the extent of a set of records and paints their labels on a map picture, reaching the
 * records only through the callbacks of TZrodlo. The caller supplies the conversion from degrees
 * to pixels, so nothing here depends on a map engine or keeps state between calls.
 */
#include "reporting/common/PodgladNaMapie.h"

#include "core/RoboczeBitmapy.h"
#include "reporting/mainmap/MXGlowneMapaDialogi.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace PodgladNaMapie {

std::optional<TZasieg> Zasieg(const TZrodlo &z)
{
    if (z.Liczba <= 0 || !z.Pozycja)
        return std::nullopt;
    std::optional<TZasieg> r;
    for (int i = 0; i < z.Liczba; ++i) {
        double dl = 0, szer = 0;
        z.Pozycja(i, dl, szer);
        // rows without a fix would stretch the view to the Gulf of Guinea
        if (dl == 0 && szer == 0)
            continue;
        // The first position found sets both corners; starting from zeros would pull the extent
        // towards 0, 0.
        if (!r) {
            r = TZasieg{dl, szer, dl, szer};
            continue;
        }
        r->dl1 = std::min(r->dl1, dl);
        r->dl2 = std::max(r->dl2, dl);
        r->szer1 = std::min(r->szer1, szer);
        r->szer2 = std::max(r->szer2, szer);
    }
    return r;
}

int PierwszyZPozycja(const TZrodlo &z)
{
    for (int i = 0; z.Pozycja && i < z.Liczba; ++i) {
        double dl = 0, szer = 0;
        z.Pozycja(i, dl, szer);
        // One coordinate other than 0 is enough: a record at longitude 0, latitude 51.5 has a
        // position.
        if (dl != 0 || szer != 0)
            return i;
    }
    return -1;
}

namespace {

// The box is centred under the point and 10 pixels wider than the text: for a 50-pixel text at x =
// 200 it is 60 wide and starts at 170. With a height of 20, the corner radius of 10 makes its ends
// half circles.
void etykieta(QPainter &p, QPoint pt, const TEtykieta &e, bool wybrana, const QImage &kula)
{
    p.drawImage(pt.x() - 10, pt.y() - 10, kula);
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(e.Tekst) + 10;
    const QRect ramka(pt.x() - w / 2, pt.y() + 10, w, 20);
    p.setPen(Qt::black);
    p.setBrush(velmo::toQColor(wybrana ? Robocze::SkalujKolor(e.Tlo, 85) : e.Tlo));
    p.drawRoundedRect(ramka, 10, 10, Qt::AbsoluteSize);
    p.setPen(velmo::toQColor(e.Napis));
    p.drawText(QRect(ramka.left(), pt.y() + 14, w, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
               e.Tekst);
}

} // namespace

std::vector<int> RysujEtykiety(QPainter &p, QSize bitmapa, const TZrodlo &z, int wybrany,
                               const std::function<QPoint(double dl, double szer)> &piksel,
                               const QImage &kula)
{
    std::vector<int> r;
    if (!z.Pozycja || !z.Etykieta)
        return r;
    auto rysuj = [&](int i, bool wybrana) {
        double dl = 0, szer = 0;
        z.Pozycja(i, dl, szer);
        const QPoint pt = piksel(dl, szer);
        if (!MXGlowneMapaDialogi::ZnacznikWZasiegu(pt, bitmapa))
            return;
        etykieta(p, pt, z.Etykieta(i), wybrana, kula);
        r.push_back(i);
    };
    for (int i = 0; i < z.Liczba; ++i)
        if (i != wybrany)
            rysuj(i, false);
    // the selected record last, so it stands over its neighbours
    if (wybrany >= 0 && wybrany < z.Liczba)
        rysuj(wybrany, true);
    return r;
}

bool WewnatrzMarginesow(QPoint p, QSize bitmapa)
{
    return MXGlowneMapaDialogi::WMarginesachPodgladu(p, bitmapa);
}

} // namespace PodgladNaMapie
