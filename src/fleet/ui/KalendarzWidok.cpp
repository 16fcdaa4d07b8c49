/*
 * Draws a store's events as a day, week, month or year grid or as a timeline by vehicle, and turns
 * mouse actions into opening or adding events. The drawing area keeps a view and a date, from
 * which the shown period follows. Painting records the rectangle of the events it draws, and hit
 * testing searches those records; finding the time under a point instead repeats the grid
 * arithmetic, so both sides must use the same sizes. TKalendarz couples the area with a month
 * navigator in both directions, runs the editor and posts accepted events to the store. The
 * store's change signal then brings the repaint.
 */
#include "fleet/ui/KalendarzWidok.h"

#include "fleet/ui/KalendarzEdytor.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace velmo::kalendarz {

namespace {

constexpr int kKalNaglowek = 24;   // height of the day captions
constexpr int kKalGodziny = 44;    // width of the hour ruler
constexpr int kKalLewaLinii = 170; // width of the vehicle names of the timeline
const QColor kKalLinia(214, 218, 224);
const QColor kKalTlo(255, 255, 255);
const QColor kKalTloNaglowka(236, 239, 244);
const QColor kKalDzis(255, 244, 214);

TDateTime kalDzien(const QDate &d)
{
    return fromQDate(d);
}

// An event without a label has an invalid colour and gets this pale blue instead.
QColor kalKolor(const TZdarzenie *z)
{
    return z->Etykieta.isValid() ? z->Etykieta : QColor(200, 215, 235);
}

QString kalNazwaDnia(const QDate &d)
{
    return QLocale(QLocale::Polish).toString(d, QStringLiteral("ddd d.MM"));
}

} // namespace

TKalendarzObszar::TKalendarzObszar(TKalendarzMagazyn &m, QWidget *parent)
    : QWidget(parent)
    , m_m(m)
{
    setMinimumSize(400, 260);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Changes in the store just schedule a repaint. Until it happens the recorded rectangles are
    // out of date, which is why ZdarzeniePod checks that an event still exists.
    connect(&m, &TKalendarzMagazyn::zmienione, this, qOverload<>(&QWidget::update));
}

void TKalendarzObszar::UstawWidok(RodzajWidoku w)
{
    m_widok = w;
    update();
}

void TKalendarzObszar::UstawDate(const QDate &d)
{
    // Ignoring the current date also ends the exchange with the navigator, where each side reports
    // its change to the other. An invalid date leaves the view as it is.
    if (!d.isValid() || d == m_data)
        return;
    m_data = d;
    update();
    Q_EMIT dataZmieniona(d);
}

// First day of the shown period, derived from the view and the chosen date, which may lie anywhere
// inside the period.
QDate TKalendarzObszar::Poczatek() const
{
    switch (m_widok) {
    case RodzajWidoku::Dzienny:
        return m_data;
    case RodzajWidoku::Tygodniowy:
    case RodzajWidoku::LiniaCzasu:
        // Steps back to Monday: for Tuesday 10 March 2026 dayOfWeek() is 2, so one day is taken
        // off and the week starts on the 9th.
        return m_data.addDays(1 - m_data.dayOfWeek());
    case RodzajWidoku::Miesieczny: {
        const QDate p(m_data.year(), m_data.month(), 1);
        // The month grid starts on the Monday on or before the first. 1 March 2026 is a Sunday
        // (7), so the grid starts six days earlier, on 23 February.
        return p.addDays(1 - p.dayOfWeek());
    }
    case RodzajWidoku::Roczny:
        return QDate(m_data.year(), 1, 1);
    }
    return m_data;
}

// The day after the last one shown, so the period is half open and its length is daysTo() between
// the two ends.
QDate TKalendarzObszar::Koniec() const
{
    switch (m_widok) {
    case RodzajWidoku::Dzienny:
        return m_data.addDays(1);
    case RodzajWidoku::Tygodniowy:
        return Poczatek().addDays(7);
    case RodzajWidoku::LiniaCzasu:
        return Poczatek().addDays(14);
    case RodzajWidoku::Miesieczny:
        // Six full weeks hold any month: at most 6 leading days plus 31 make 37, and a constant 42
        // keeps the row height the same from month to month.
        return Poczatek().addDays(42);
    case RodzajWidoku::Roczny:
        return QDate(m_data.year() + 1, 1, 1);
    }
    return m_data;
}

QRectF TKalendarzObszar::obszarSiatki() const
{
    // One pixel less on the right and bottom keeps the closing grid lines inside the widget.
    return QRectF(rect()).adjusted(0, 0, -1, -1);
}

void TKalendarzObszar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect(), kKalTlo);
    // The drawing methods append to this list, so it must be emptied first; otherwise clicks would
    // find rectangles of an earlier view or date.
    m_trafienia.clear();
    switch (m_widok) {
    case RodzajWidoku::Dzienny:
        rysujDni(p, 1);
        break;
    case RodzajWidoku::Tygodniowy:
        rysujDni(p, 7);
        break;
    case RodzajWidoku::Miesieczny:
        rysujMiesiac(p);
        break;
    case RodzajWidoku::Roczny:
        rysujRok(p);
        break;
    case RodzajWidoku::LiniaCzasu:
        rysujLinie(p);
        break;
    }
}

// Draws one event box and records it for hit testing. Painter state is saved and restored because
// the smoothing, clip and pen set here would otherwise spoil the grid lines drawn afterwards.
void TKalendarzObszar::rysujZdarzenie(QPainter &p, const QRectF &r, TZdarzenie *z, bool zGodzina)
{
    const QColor c = kalKolor(z);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(c.darker(150));
    QColor wypelnienie = c;
    wypelnienie.setAlpha(200);
    p.setBrush(wypelnienie);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    // dark text on light labels, white on dark ones
    const int jasnosc = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
    // Brightness is a weighted mean of the colour from 0 to 255. The default blue (200, 215, 235)
    // gives 212, above 150, so its text is dark.
    p.setPen(jasnosc > 150 ? QColor(30, 30, 30) : QColor(Qt::white));
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    QString t = z->Temat;
    if (zGodzina)
        t = toQDateTime(z->Start).toString(QStringLiteral("hh:mm ")) + t;
    // The resource name needs a second line, so it is left out of low boxes such as the 17 pixel
    // rows of the month view.
    if (const TZasob *zs = m_m.ZasobWgId(z->Zasob); zs && r.height() > 30)
        t += u'\n' + zs->Nazwa;
    p.drawText(r.adjusted(4, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
    p.restore();
    m_trafienia.push_back({r, z});
}

// Draws one or seven day columns beside the hour ruler. Events that overlap in time are spread
// over lanes, which split the column's width evenly.
void TKalendarzObszar::rysujDni(QPainter &p, int dni)
{
    const QRectF g = obszarSiatki();
    const QDate od = Poczatek();
    const double szer = (g.width() - kKalGodziny) / dni;
    // the working hours fill the height; the events outside them are drawn at the edges
    const int godzOd = 6, godzDo = 20;
    // The height is divided into 14 hours, 6 to 20. CzasPod repeats these limits as plain numbers,
    // so change both together.
    const double wys = (g.height() - kKalNaglowek) / (godzDo - godzOd);
    p.fillRect(QRectF(g.left(), g.top(), g.width(), kKalNaglowek), kKalTloNaglowka);
    p.setPen(kKalLinia);
    for (int h = godzOd; h <= godzDo; ++h) {
        const double y = g.top() + kKalNaglowek + (h - godzOd) * wys;
        p.setPen(kKalLinia);
        p.drawLine(QPointF(g.left(), y), QPointF(g.right(), y));
        // The line at 20:00 closes the grid and has no hour below it, hence no caption.
        if (h < godzDo) {
            p.setPen(QColor(90, 90, 90));
            p.drawText(QRectF(g.left(), y + 2, kKalGodziny - 6, wys),
                       Qt::AlignRight | Qt::AlignTop, QStringLiteral("%1:00").arg(h));
        }
    }
    for (int d = 0; d < dni; ++d) {
        const QDate dzien = od.addDays(d);
        const double x = g.left() + kKalGodziny + d * szer;
        if (dzien == QDate::currentDate())
            p.fillRect(QRectF(x, g.top() + kKalNaglowek, szer, g.height() - kKalNaglowek),
                       kKalDzis);
        p.setPen(kKalLinia);
        p.drawLine(QPointF(x, g.top()), QPointF(x, g.bottom()));
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRectF(x, g.top(), szer, kKalNaglowek), Qt::AlignCenter, kalNazwaDnia(dzien));
        // the day's events side by side in lanes
        const TDateTime t0 = kalDzien(dzien);
        const std::vector<TZdarzenie *> zz = m_m.WOkresie(t0, t0 + 1);
        std::vector<TDateTime> konceTorow;
        std::vector<int> tor(zz.size());
        for (size_t i = 0; i < zz.size(); ++i) {
            // Takes the first lane that is free when the event starts. With 8-10, 9-11 and 10-12
            // the first goes to lane 0, the second to lane 1, and the third back to lane 0, whose
            // end at 10 is not later than its start. This relies on the events coming in order of
            // start.
            size_t k = 0;
            while (k < konceTorow.size() && konceTorow[k] > zz[i]->Start)
                ++k;
            if (k == konceTorow.size())
                konceTorow.push_back(0);
            // A lane stays taken for at least half an hour, matching the smallest box drawn below,
            // so a very short event is not covered by the next one.
            konceTorow[k] = std::max(zz[i]->Koniec(), zz[i]->Start + 1.0 / 48);
            tor[i] = int(k);
        }
        // The minimum of one avoids a division by zero on a day without events.
        const double szerToru = (szer - 4) / std::max<size_t>(1, konceTorow.size());
        for (size_t i = 0; i < zz.size(); ++i) {
            // Keeps the box within the ruler and at least half an hour high. An event from 22 to
            // 23 becomes 19.5 to 20, and one from 5 to 5:30 becomes 6 to 6.5. Stopping the start
            // at 19.5 also keeps the lower bound of the next clamp from passing its upper one.
            const double h0 = std::clamp((zz[i]->Start - t0) * 24, double(godzOd), godzDo - 0.5);
            const double h1 =
                    std::clamp((zz[i]->Koniec() - t0) * 24, h0 + 0.5, double(godzDo));
            const QRectF r(x + 2 + tor[i] * szerToru,
                           g.top() + kKalNaglowek + (h0 - godzOd) * wys, szerToru,
                           (h1 - h0) * wys);
            rysujZdarzenie(p, r, zz[i], true);
        }
    }
}

void TKalendarzObszar::rysujMiesiac(QPainter &p)
{
    const QRectF g = obszarSiatki();
    const QDate od = Poczatek();
    const double szer = g.width() / 7, wys = (g.height() - kKalNaglowek) / 6;
    p.fillRect(QRectF(g.left(), g.top(), g.width(), kKalNaglowek), kKalTloNaglowka);
    const QLocale pl(QLocale::Polish);
    for (int d = 0; d < 7; ++d) {
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRectF(g.left() + d * szer, g.top(), szer, kKalNaglowek), Qt::AlignCenter,
                   pl.dayName(d + 1, QLocale::LongFormat));
    }
    // Cells run row by row from the grid's first Monday: i % 7 is the weekday column and i / 7 the
    // week.
    for (int i = 0; i < 42; ++i) {
        const QDate dzien = od.addDays(i);
        const QRectF c(g.left() + (i % 7) * szer, g.top() + kKalNaglowek + (i / 7) * wys, szer,
                       wys);
        if (dzien.month() != m_data.month())
            p.fillRect(c, QColor(246, 247, 249));
        // Painted after the grey of neighbouring months, so today stays highlighted there as well.
        if (dzien == QDate::currentDate())
            p.fillRect(c, kKalDzis);
        p.setPen(kKalLinia);
        p.drawRect(c);
        p.setPen(dzien.month() == m_data.month() ? QColor(40, 40, 40) : QColor(150, 150, 150));
        p.drawText(c.adjusted(0, 2, -4, 0), Qt::AlignRight | Qt::AlignTop,
                   QString::number(dzien.day()));
        const TDateTime t0 = kalDzien(dzien);
        const std::vector<TZdarzenie *> zz = m_m.WOkresie(t0, t0 + 1);
        const double h = 17;
        double y = c.top() + 18;
        for (TZdarzenie *z : zz) {
            // Rows are 17 pixels high with a gap of one, starting below the day number. When the
            // next one does not fit, an ellipsis is drawn and the remaining events are skipped, so
            // they cannot be clicked in this view.
            if (y + h > c.bottom()) {
                p.setPen(QColor(90, 90, 90));
                p.drawText(c.adjusted(4, 0, -4, -1), Qt::AlignLeft | Qt::AlignBottom,
                           QStringLiteral("…"));
                break;
            }
            rysujZdarzenie(p, QRectF(c.left() + 2, y, c.width() - 4, h), z, true);
            y += h + 1;
        }
    }
}

// Draws a row per month and 31 day columns. The left margin of 90 pixels is repeated in CzasPod
// and must match it.
void TKalendarzObszar::rysujRok(QPainter &p)
{
    const QRectF g = obszarSiatki();
    const int rok = m_data.year();
    const double lewa = 90, szer = (g.width() - lewa) / 31, wys = (g.height() - kKalNaglowek) / 12;
    p.fillRect(QRectF(g.left(), g.top(), g.width(), kKalNaglowek), kKalTloNaglowka);
    const QLocale pl(QLocale::Polish);
    for (int d = 1; d <= 31; ++d) {
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRectF(g.left() + lewa + (d - 1) * szer, g.top(), szer, kKalNaglowek),
                   Qt::AlignCenter, QString::number(d));
    }
    for (int m = 1; m <= 12; ++m) {
        const double y = g.top() + kKalNaglowek + (m - 1) * wys;
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRectF(g.left() + 6, y, lewa - 6, wys), Qt::AlignLeft | Qt::AlignVCenter,
                   pl.standaloneMonthName(m));
        const QDate p1(rok, m, 1);
        for (int d = 1; d <= 31; ++d) {
            const QRectF c(g.left() + lewa + (d - 1) * szer, y, szer, wys);
            // Shorter months leave cells at the end of the row. They are greyed and skipped before
            // a date is built from them, as 30 February would be invalid.
            if (d > p1.daysInMonth()) {
                p.fillRect(c, QColor(236, 236, 236));
                continue;
            }
            const QDate dzien(rok, m, d);
            if (dzien.dayOfWeek() >= 6)
                p.fillRect(c, QColor(246, 247, 249));
            if (dzien == QDate::currentDate())
                p.fillRect(c, kKalDzis);
            const TDateTime t0 = kalDzien(dzien);
            const std::vector<TZdarzenie *> zz = m_m.WOkresie(t0, t0 + 1);
            // a day with events shows the label of each as a stripe
            for (size_t i = 0; i < zz.size() && i < 4; ++i) {
                // Up to four stripes share the cell height: with 40 pixels two events get 18 each,
                // and six events show four stripes of 9. Events past the fourth are neither drawn
                // nor clickable.
                const double h = (wys - 4) / double(std::min<size_t>(zz.size(), 4));
                const QRectF r(c.left() + 2, c.top() + 2 + double(i) * h, c.width() - 4, h);
                p.fillRect(r, kalKolor(zz[i]));
                // The stripes bypass rysujZdarzenie, so their hit rectangles have to be recorded
                // here.
                m_trafienia.push_back({r, zz[i]});
            }
            // The frame comes last, as the fills above would cover it.
            p.setPen(kKalLinia);
            p.drawRect(c);
        }
    }
}

void TKalendarzObszar::rysujLinie(QPainter &p)
{
    const QRectF g = obszarSiatki();
    const QDate od = Poczatek();
    const int dni = int(od.daysTo(Koniec()));
    const double lewa = kKalLewaLinii, szer = (g.width() - lewa) / dni;
    const std::vector<const TZasob *> zasoby = m_m.WidoczneZasoby();
    // Rows share the height but stop at 70 pixels, so a few vehicles do not stretch over the
    // window. With no visible vehicles the division is avoided and just the day grid appears.
    const double wys =
            zasoby.empty() ? 0 : std::min(70.0, (g.height() - kKalNaglowek) / double(zasoby.size()));
    p.fillRect(QRectF(g.left(), g.top(), g.width(), kKalNaglowek), kKalTloNaglowka);
    const QLocale pl(QLocale::Polish);
    for (int d = 0; d < dni; ++d) {
        const QDate dzien = od.addDays(d);
        const double x = g.left() + lewa + d * szer;
        if (dzien == QDate::currentDate())
            p.fillRect(QRectF(x, g.top() + kKalNaglowek, szer, g.height()), kKalDzis);
        else if (dzien.dayOfWeek() >= 6)
            p.fillRect(QRectF(x, g.top() + kKalNaglowek, szer, g.height()), QColor(246, 247, 249));
        p.setPen(kKalLinia);
        p.drawLine(QPointF(x, g.top()), QPointF(x, g.bottom()));
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRectF(x, g.top(), szer, kKalNaglowek), Qt::AlignCenter,
                   pl.toString(dzien, QStringLiteral("ddd d")));
    }
    const TDateTime t0 = kalDzien(od), t1 = kalDzien(Koniec());
    // The period is read from the store once and then filtered for each vehicle row.
    const std::vector<TZdarzenie *> wszystkie = m_m.WOkresie(t0, t1);
    for (size_t i = 0; i < zasoby.size(); ++i) {
        const double y = g.top() + kKalNaglowek + double(i) * wys;
        p.setPen(kKalLinia);
        p.drawLine(QPointF(g.left(), y + wys), QPointF(g.right(), y + wys));
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRectF(g.left() + 6, y, lewa - 8, wys), Qt::AlignLeft | Qt::AlignVCenter,
                   zasoby[i]->Nazwa);
        // at this scale an event takes its whole day (or days); events of one day share it
        std::map<std::int64_t, int> naDzien, numer;
        // Counting comes first because the height of a box depends on how many of the vehicle's
        // events start on the same day.
        for (TZdarzenie *z : wszystkie)
            if (z->Zasob == zasoby[i]->Id)
                ++naDzien[dayNumber(z->Start)];
        for (TZdarzenie *z : wszystkie) {
            if (z->Zasob != zasoby[i]->Id)
                continue;
            const std::int64_t dz = dayNumber(z->Start);
            // The event's share and its place in the day. With two events in a 70 pixel row each
            // is (70 - 8) / 2 = 31 high, at offsets 4 and 35.
            const int ile = naDzien[dz], nr = numer[dz]++;
            const double a = std::max(double(dz), t0);
            // The end is rounded up to a whole day, with one day as the minimum, and cut at the
            // end of the period. An event ending at noon fills that day, while one ending exactly
            // at midnight does not spill into the next. The line above likewise cuts an earlier
            // start at the left edge.
            const double b = std::min(std::max(std::ceil(z->Koniec()), double(dz) + 1), t1);
            const double h = (wys - 8) / ile;
            rysujZdarzenie(p,
                           QRectF(g.left() + lewa + (a - t0) * szer, y + 4 + nr * h,
                                  (b - a) * szer, h),
                           z, false);
        }
    }
}

// Searches backwards, so where boxes overlap the one drawn last, on top, wins. Events removed from
// the store since the last paint are passed over.
TZdarzenie *TKalendarzObszar::ZdarzeniePod(const QPoint &pt) const
{
    for (auto it = m_trafienia.rbegin(); it != m_trafienia.rend(); ++it)
        if (it->r.contains(pt) && m_m.Zawiera(it->z))
            return it->z;
    return nullptr;
}

// Works out the time under a point by reversing the drawing geometry. Points outside the grid are
// pulled to the nearest cell, so a usable time comes back for any click.
TDateTime TKalendarzObszar::CzasPod(const QPoint &pt, std::int32_t *zasob) const
{
    const QRectF g = obszarSiatki();
    const QDate od = Poczatek();
    const std::vector<const TZasob *> widoczne = m_m.WidoczneZasoby();
    // The first visible vehicle is the default, or 0 when there is none; the timeline alone
    // replaces it by the row under the point.
    if (zasob)
        *zasob = widoczne.empty() ? 0 : widoczne.front()->Id;
    switch (m_widok) {
    case RodzajWidoku::Dzienny:
    case RodzajWidoku::Tygodniowy: {
        const int dni = m_widok == RodzajWidoku::Dzienny ? 1 : 7;
        const double szer = (g.width() - kKalGodziny) / dni;
        const int d = std::clamp(int((pt.x() - kKalGodziny) / szer), 0, dni - 1);
        const double wys = (g.height() - kKalNaglowek) / 14;
        // Rounds down to a full hour: with 40 pixels per hour, a point 100 pixels below the
        // captions is 6 + 2, so 8:00.
        const int h = std::clamp(6 + int((pt.y() - kKalNaglowek) / wys), 0, 23);
        return kalDzien(od.addDays(d)) + h / 24.0;
    }
    case RodzajWidoku::Miesieczny: {
        const int c = std::clamp(int(pt.x() / (g.width() / 7)), 0, 6);
        const int r = std::clamp(int((pt.y() - kKalNaglowek) / ((g.height() - kKalNaglowek) / 6)), 0, 5);
        // A month cell tells the day but no hour, so new events there start at 8:00; the year and
        // timeline views do the same.
        return kalDzien(od.addDays(r * 7 + c)) + 8 / 24.0;
    }
    case RodzajWidoku::Roczny: {
        const int m = std::clamp(int((pt.y() - kKalNaglowek) / ((g.height() - kKalNaglowek) / 12)), 0, 11) + 1;
        const QDate p1(m_data.year(), m, 1);
        // A click on the grey cells after a short month gives its last day: column 31 in the
        // February 2026 row becomes the 28th.
        const int d = std::clamp(int((pt.x() - 90) / ((g.width() - 90) / 31)), 0, p1.daysInMonth() - 1);
        return kalDzien(p1.addDays(d)) + 8 / 24.0;
    }
    case RodzajWidoku::LiniaCzasu: {
        const int dni = int(od.daysTo(Koniec()));
        const int d = std::clamp(int((pt.x() - kKalLewaLinii) / ((g.width() - kKalLewaLinii) / dni)), 0, dni - 1);
        // The check for an empty list protects the division and the clamp, whose upper bound would
        // be -1. A point below the last row counts as the last vehicle.
        if (zasob && !widoczne.empty()) {
            const double wys = std::min(70.0, (g.height() - kKalNaglowek) / double(widoczne.size()));
            const int i = std::clamp(int((pt.y() - kKalNaglowek) / wys), 0, int(widoczne.size()) - 1);
            *zasob = widoczne[size_t(i)]->Id;
        }
        return kalDzien(od.addDays(d)) + 8 / 24.0;
    }
    }
    return kalDzien(m_data);
}

void TKalendarzObszar::mouseDoubleClickEvent(QMouseEvent *e)
{
    // A double click on an event ends here even without a callback, so it cannot start a new event
    // on top of an existing one.
    if (TZdarzenie *z = ZdarzeniePod(e->position().toPoint())) {
        if (OnOtworz)
            OnOtworz(z);
        return;
    }
    std::int32_t zasob = 0;
    const TDateTime t = CzasPod(e->position().toPoint(), &zasob);
    if (OnNowe)
        OnNowe(t, zasob);
}

void TKalendarzObszar::contextMenuEvent(QContextMenuEvent *e)
{
    // The menu offers actions for a place in the calendar, so it is not opened over an event.
    if (ZdarzeniePod(e->pos()))
        return;
    if (OnMenu)
        OnMenu(e->globalPos(), e->pos());
}

// --- the calendar ----------------------------------------------------------------------------

TKalendarz::TKalendarz(TKalendarzMagazyn &m, QWidget *parent)
    : QWidget(parent)
    , m_m(m)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    auto *lewy = new QWidget(this);
    auto *v = new QVBoxLayout(lewy);
    v->setContentsMargins(0, 0, 0, 0);
    Nawigator = new QCalendarWidget(lewy);
    Nawigator->setLocale(QLocale(QLocale::Polish));
    Nawigator->setFirstDayOfWeek(Qt::Monday);
    Nawigator->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Nawigator->setFixedWidth(316);
    v->addWidget(Nawigator);
    PanelPrzyciskow = new QWidget(lewy);
    v->addWidget(PanelPrzyciskow);
    v->addStretch(1);
    h->addWidget(lewy);
    Obszar = new TKalendarzObszar(m, this);
    h->addWidget(Obszar, 1);

    // The navigator drives the area. The view signal is sent even if the area already had that
    // date.
    connect(Nawigator, &QCalendarWidget::selectionChanged, this, [this] {
        Obszar->UstawDate(Nawigator->selectedDate());
        Q_EMIT widokZmieniony();
    });
    // The area drives the navigator too, for instance after "Dzisiaj". After a click in the
    // navigator the dates already agree, so the comparison stops the echo.
    connect(Obszar, &TKalendarzObszar::dataZmieniona, this, [this](const QDate &d) {
        if (Nawigator->selectedDate() != d)
            Nawigator->setSelectedDate(d);
    });
    Obszar->OnOtworz = [this](TZdarzenie *z) { OtworzZdarzenie(z); };
    Obszar->OnNowe = [this](TDateTime t, std::int32_t zasob) { NoweZdarzenie(t, zasob); };
    Obszar->OnMenu = [this](const QPoint &g, const QPoint &l) { pokazMenu(g, l); };
    MenuObszaru = new QMenu(this);
}

QString TKalendarz::NazwaWidoku(RodzajWidoku w)
{
    switch (w) {
    case RodzajWidoku::Dzienny:
        return QStringLiteral("Dzienny");
    case RodzajWidoku::Tygodniowy:
        return QStringLiteral("Tygodniowy");
    case RodzajWidoku::Miesieczny:
        return QStringLiteral("Miesięczny");
    case RodzajWidoku::Roczny:
        return QStringLiteral("Roczny");
    case RodzajWidoku::LiniaCzasu:
        return QStringLiteral("Linia czasu");
    }
    return {};
}

void TKalendarz::UstawWidok(RodzajWidoku w)
{
    Obszar->UstawWidok(w);
    Q_EMIT widokZmieniony();
}

void TKalendarz::OtworzZdarzenie(TZdarzenie *z)
{
    // The event may have left the store since the caller got the pointer, so its presence is
    // checked before it is edited.
    if (!z || !m_m.Zawiera(z))
        return;
    TKalendarzEdytorZdarzenia *e = UtworzEdytor(m_m, *z, false, this);
    PokazEdytor(*e);
    // OK has already written the controls into the event itself, so Zmien just has to report it,
    // and opening an event and confirming it unmodified posts nothing.
    const bool post = e->result() == QDialog::Accepted && e->Zmodyfikowany();
    e->deleteLater();
    if (post)
        m_m.Zmien(z);
}

// The new event stays outside the store while it is edited, starting with a length of one hour
// (1/24 of a day). Only OK hands it over; after Cancel the store is unchanged. No modified check
// is needed, as a new event is to be stored even with its default values.
void TKalendarz::NoweZdarzenie(TDateTime start, std::int32_t zasob)
{
    auto z = m_m.NoweZdarzenie();
    z->Start = start;
    z->Czas = 1.0 / 24;
    z->Zasob = zasob;
    TKalendarzEdytorZdarzenia *e = UtworzEdytor(m_m, *z, true, this);
    PokazEdytor(*e);
    const bool post = e->result() == QDialog::Accepted;
    e->deleteLater();
    if (post)
        m_m.Wstaw(std::move(z));
}

void TKalendarz::pokazMenu(const QPoint &global, const QPoint &local)
{
    // The menu object is reused, so the former entries, tied to an earlier point, are removed
    // first.
    MenuObszaru->clear();
    std::int32_t zasob = 0;
    // The area's own coordinates are needed here; the global ones serve just to place the menu.
    const TDateTime t = Obszar->CzasPod(local, &zasob);
    MenuObszaru->addAction(QStringLiteral("Nowe zdarzenie"), this,
                           [this, t, zasob] { NoweZdarzenie(t, zasob); });
    MenuObszaru->addSeparator();
    MenuObszaru->addAction(QStringLiteral("Dzisiaj"), this,
                           [this] { Obszar->UstawDate(QDate::currentDate()); });
    MenuObszaru->addAction(QStringLiteral("Idź do daty..."), this, [this] {
        QDialog d(this);
        d.setWindowTitle(QStringLiteral("Idź do daty"));
        auto *l = new QVBoxLayout(&d);
        auto *e = new QDateEdit(Obszar->Data(), &d);
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        l->addWidget(e);
        auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        l->addWidget(b);
        if (d.exec() == QDialog::Accepted)
            Obszar->UstawDate(e->date());
    });
    // Drops the hour, since the entry below needs the day alone.
    const QDate dzien = toQDateTime(t).date();
    MenuObszaru->addAction(QStringLiteral("Idź do tego dnia"), this, [this, dzien] {
        Obszar->UstawDate(dzien);
        UstawWidok(RodzajWidoku::Dzienny);
    });
    // popup() returns at once and the chosen action runs later, which is why the time, vehicle and
    // day are captured by value above.
    MenuObszaru->popup(global);
}

} // namespace velmo::kalendarz
