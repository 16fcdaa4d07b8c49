/*
 * Replays recorded routes over the map bitmap. Each tick moves the replay time, puts back the
 * places painted last time from a bare copy of the map, looks up where the vehicles were and
 * paints icons, arrows and labels straight into Bitmapa. That works only while two rules hold: the
 * bare copy is taken when no vehicle is on the picture, and what gets painted is first noted as a
 * dirty rectangle. Clicks on the grid or the chart feed the same replay time, and the search
 * indexes are reset with it. The free functions at the top only compute axis ranges for a chart
 * and keep no state.
 */
#include "reporting/mainmap/MXGlowneMapaOdtwarzanie.h"

#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "reporting/mainmap/MXGlowneMapaInterakcja.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace MXGlowneMapa {

std::pair<double, double> ZakresAutoSkali(const std::vector<double> &wartosci, bool paliwo)
{
    double maks = 0, min = 1000000;
    for (double v : wartosci) {
        const double r = std::round(v);
        maks = std::max(maks, r);
        min = std::min(min, r);
    }
    const double m = (maks - min) * 0.1;
    return {paliwo ? 0.0 : min - m, maks + m};
}

// Puts the ends in order and keeps them apart, so that an axis does not get zero length: (7, 3)
// gives (3, 7), and (5, 5) gets an upper end larger by 1e-10.
std::pair<double, double> ZakresOsi(double a, double b)
{
    if (b < a)
        std::swap(a, b);
    if (b - a < 1e-10)
        b = a + 1e-10;
    return {a, b};
}

// Shifts by a fifth of the range and keeps its length: 0..100 becomes 20..120 for a positive
// kierunek, and -20..80 for zero or a negative one.
std::pair<double, double> PrzesunOsPionowa(double min, double max, int kierunek)
{
    const double r = max - min;
    const double d = kierunek > 0 ? r / 5 : -r / 5;
    return {min + d, min + d + r};
}

std::pair<double, double> ZoomPionowy(double min, double max, int kierunek)
{
    // the rectangle's bottom stays on the axis minimum; its top moves by a fifth of the plot, so
    // the axis maximum moves by a fifth of the range
    const double r = max - min;
    // Shrinking takes a fifth of what is left, so from 0..100 the maximum goes to 80 and then 64
    // and does not reach the minimum.
    return {min, kierunek > 0 ? max + r / 5 : max - r / 5};
}

// Widens (kierunek above 0) or narrows the range by a tenth at each end, then centres the new
// width on wiersz rather than on the old middle. For 0..100 and row 40, widening gives a width of
// 120 and the range -20..100; narrowing gives 80 and 0..80. The result is not limited to existing
// rows.
std::pair<double, double> ZoomPoziomy(double min, double max, int wiersz, int kierunek)
{
    const double d = (max - min) / 10;
    const double od = kierunek > 0 ? min - d : min + d;
    const double doo = kierunek > 0 ? max + d : max - d;
    const int w = int(std::lround(doo) - std::lround(od));
    const int pocz = wiersz - w / 2;
    return {double(pocz), double(pocz + w)};
}

} // namespace MXGlowneMapa

namespace {
// Times are counted in days, so one second is 1/86400.
constexpr double kSekunda = 1.0 / 86400;
const QColor kTloOpisu(249, 243, 217);

// Blocks re-entry for the length of a tick, also when the tick ends by an exception.
struct Blokada
{
    bool &b;
    explicit Blokada(bool &f) : b(f) { b = true; }
    // Clears the flag instead of restoring its former value, so a Blokada may be made only when
    // the flag is known to be down; TiAnimTimer tests it first.
    ~Blokada() { b = false; }
};
} // namespace

TOMXGlowneMapaOdtwarzanie::TOMXGlowneMapaOdtwarzanie(TOMXGlowneMapaDane &dane,
                                                     TOMXGlowneMapaRysowanie &rys)
    : m_dane(dane), m_rys(rys)
{
}

void TOMXGlowneMapaOdtwarzanie::zerujIndeksy()
{
    IndeksAnimacji = 0;
    for (TRekPojazdWielu &p : m_dane.WielePojazdow)
        p.IndeksSzukania = 0;
}

// Common start for both directions. The map is rendered before NowyPodklad, because the bare copy
// is taken from whatever Bitmapa holds at that moment.
void TOMXGlowneMapaOdtwarzanie::start(bool wstecz)
{
    if (okno.ikonaPojazdu)
        okno.ikonaPojazdu(m_dane.IdPojazdu, IkonaHi, IkonaLo);
    m_dane.BiezacyPunkt = -1;
    if (okno.rysujMape)
        okno.rysujMape(false);
    NowyPodklad();
    InterwalZegara = 100;
    if (okno.zegar)
        okno.zegar(100);
    AnimacjaWstecz = wstecz;
    // The step is in recorded seconds per tick; with a tick every 100 ms, step 1 plays ten times
    // faster than real time.
    KrokAnimacji = 1;
    zerujIndeksy();
    // Forgets the icon codes of the previous replay; rysujRownolegle asks for them again when a
    // vehicle is first drawn.
    m_ikony.assign(m_dane.WielePojazdow.size(), Ikona{});
    LicznikTaktowAnimacji = 0;
    m_rys.AnimacjaTrwa = true;
    PauzaAnimacji = false;
    PikselAnimacji = QPoint(-1, -1);
    LicznikWykresuAnimacji = wstecz ? 10 : 100;
    OstatniWiersz = -1;
}

void TOMXGlowneMapaOdtwarzanie::SpeedButton8Click()
{
    if (okno.wybranyWiersz)
        CzasZWiersza(okno.wybranyWiersz());
    start(false);
}

void TOMXGlowneMapaOdtwarzanie::SpeedButton10Click()
{
    // Unlike the forward start, this does not read the selected row: the replay runs back from
    // wherever CzasAnimacji stands.
    start(true);
}

void TOMXGlowneMapaOdtwarzanie::SpeedButton12Click()
{
    // The timer keeps running during a pause. Ticks still restore and repaint the vehicles, only
    // the time stands still.
    PauzaAnimacji = !PauzaAnimacji;
}

void TOMXGlowneMapaOdtwarzanie::SpeedButton14Click()
{
    InterwalZegara = 0;
    if (okno.zegar)
        okno.zegar(0);
    // Cleared before the render, so that the pass already sees the replay as ended.
    m_rys.AnimacjaTrwa = false;
    // the whole track again, without the vehicles
    if (okno.rysujMape)
        okno.rysujMape(false);
    NowyPodklad();
    if (okno.odswiezPole)
        okno.odswiezPole();
}

void TOMXGlowneMapaOdtwarzanie::XPSpeedButton4Click()
{
    if (KrokAnimacji > 1)
        KrokAnimacji >>= 1;
}

void TOMXGlowneMapaOdtwarzanie::XPSpeedButton10Click()
{
    // A step below 1 is raised to 1 first, since doubling 0 would leave it at 0. After that the
    // steps go 1, 2, 4, 8 until the limit is reached.
    if (KrokAnimacji < 1)
        KrokAnimacji = 1;
    else if (KrokAnimacji < MXGlowneMapa::kMaksKrokAnimacji)
        KrokAnimacji <<= 1;
}

// Takes the present bitmap as the new bare picture, so call it only right after a render, before a
// vehicle is painted. The dirty rectangles belong to the old picture and are dropped; the pass
// number is kept so that a tick can notice a later render.
void TOMXGlowneMapaOdtwarzanie::NowyPodklad()
{
    m_brudne.clear();
    if (Bitmapa)
        m_podklad = Bitmapa->copy();
    m_przejsciaPodkladu = m_rys.Przejscia;
}

void TOMXGlowneMapaOdtwarzanie::TiAnimTimer()
{
    // A tick that arrives during another tick or during a render is dropped, not postponed; the
    // replay time simply does not advance for it.
    if (!AnimacjaTrwa() || BlokadaAnimacji || (okno.rysowanieTrwa && okno.rysowanieTrwa()))
        return;
    Blokada blokada(BlokadaAnimacji);
    ++LicznikWykresuAnimacji;
    if (!PauzaAnimacji) {
        if (m_dane.Konfiguracja.Otoczenie > 0) {
            // The remainder 2 brings the first refresh on the second tick, then one every 100
            // ticks. Paused ticks are not counted.
            ++LicznikTaktowAnimacji;
            // every 10 s the drawn surroundings follow the vehicle
            if (LicznikTaktowAnimacji % 100 == 2 && okno.rysujMape)
                okno.rysujMape(true);
        }
        const double d = double(KrokAnimacji) * kSekunda;
        m_rys.CzasAnimacji += AnimacjaWstecz ? -d : d;
    }
    // a pass drawn since the last tick holds no vehicles: it is the new bare picture
    if (m_rys.Przejscia != m_przejsciaPodkladu)
        NowyPodklad();
    // Must follow the check for a new pass: otherwise patches of the old map would be copied into
    // the new one. It runs before the position is looked up, so the old vehicle disappears even if
    // no new one is drawn.
    przywrocPodklad();
    m_narysowane.clear();

    const TPozycjaWCzasie poz = PozycjaPojazdu();
    if (!poz.znaleziono) {
        // No place at this time means that the replay has run out of data at either end, so it
        // stops as if by the button.
        SpeedButton14Click();
    } else {
        // The next search goes on from here instead of walking the whole list on every tick.
        IndeksAnimacji = poz.indeksSzukania;
        // While the user holds the mouse on the grid, the replay must not move the selected row
        // away.
        const bool trzymana = Interakcja && Interakcja->NacisnietaSiatka > 0;
        if (!trzymana && poz.wiersz >= 0) {
            const int biezacy = okno.wybranyWiersz ? okno.wybranyWiersz() : -1;
            if (biezacy != poz.wiersz && okno.pokazWiersz)
                okno.pokazWiersz(poz.wiersz);
            OstatniWiersz = poz.wiersz;
        }
        rysujPojazd(poz);
    }
    rysujRownolegle();
    if (okno.odswiezPole)
        okno.odswiezPole();
}

void TOMXGlowneMapaOdtwarzanie::przywrocPodklad()
{
    // A copy of another size cannot be matched row by row with the bitmap, so the noted places are
    // given up.
    if (!Bitmapa || m_podklad.size() != Bitmapa->size() || m_brudne.empty()) {
        m_brudne.clear();
        return;
    }
    // many small places cost more than one copy of the whole picture
    qint64 pole = 0;
    // Overlapping rectangles are counted twice; the sum only serves to choose the cheaper way.
    for (const QRect &r : m_brudne)
        pole += qint64(r.width()) * r.height();
    const int bpl = Bitmapa->bytesPerLine();
    // The whole picture is copied once the places add up to half of it. On an 800 x 600 bitmap, 23
    // boxes of 170 x 60 (234600 pixels) are restored singly, while 24 (244800) cause the full
    // copy.
    if (pole * 2 >= qint64(Bitmapa->width()) * Bitmapa->height()) {
        for (int y = 0; y < Bitmapa->height(); ++y)
            std::copy_n(m_podklad.constScanLine(y), bpl, Bitmapa->scanLine(y));
    } else {
        // The offsets rely on pixels of whole bytes and on rectangles already clipped by
        // zapamietaj; an unclipped one would reach outside the picture's memory.
        const int bajty = Bitmapa->depth() / 8;
        for (const QRect &r : m_brudne)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::copy_n(m_podklad.constScanLine(y) + r.left() * bajty, r.width() * bajty,
                            Bitmapa->scanLine(y) + r.left() * bajty);
    }
    m_brudne.clear();
}

void TOMXGlowneMapaOdtwarzanie::zapamietaj(const QRect &r)
{
    if (!Bitmapa)
        return;
    // Clipped to the bitmap because przywrocPodklad copies raw memory without checks. A 200 x 150
    // box around pixel (10, 10) is kept as 110 x 85 from the corner.
    const QRect w = r.intersected(Bitmapa->rect());
    if (!w.isEmpty())
        m_brudne.push_back(w);
}

QString TOMXGlowneMapaOdtwarzanie::tekstCzasu() const
{
    return QString::fromLatin1(Robocze::DataCzasTekst(m_rys.CzasAnimacji));
}

// Returns a reference into the cache, which a later call may empty, so use the picture before
// asking for another.
const QImage &TOMXGlowneMapaOdtwarzanie::obrazOpisu(const QString &tekst, int szerokosc,
                                                   int promien)
{
    // The separator keeps different labels apart: without it, "A1" with width 100 and "A" with
    // width 1100 would share a key.
    const QString klucz = tekst + QChar(0x1F) + QString::number(szerokosc) + QChar(0x1F)
                          + QString::number(promien);
    auto it = m_opisy.find(klucz);
    if (it != m_opisy.end())
        return it->second;
    // the labels of a replay are few (speeds, names): drawn once each, then copied
    if (m_opisy.size() > 4096)
        m_opisy.clear();
    const int w = szerokoscOpisu(tekst, szerokosc);
    // One pixel larger than the box each way, because the outline of a rectangle is drawn one
    // pixel past its width and height.
    QImage im(w + 1, 16, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    {
        QPainter p(&im);
        rysujOpis(p, QRect(0, 0, w, 15), promien, tekst);
    }
    return m_opisy.emplace(klucz, std::move(im)).first->second;
}

QFont TOMXGlowneMapaOdtwarzanie::czcionkaOpisu()
{
    QFont f;
    f.setPixelSize(11);
    return f;
}

int TOMXGlowneMapaOdtwarzanie::szerokoscOpisu(const QString &tekst, int szerokosc)
{
    // a box keeps its width unless its text needs more: a long name is not cut off
    const int potrzebna = QFontMetrics(czcionkaOpisu()).horizontalAdvance(tekst) + 10;
    // The remainder keeps the growth even, so a widened box stays centred. With a nominal width of
    // 60 and 73 needed, the result is 74, seven more on each side.
    return std::max(szerokosc, potrzebna + (potrzebna - szerokosc) % 2);
}

void TOMXGlowneMapaOdtwarzanie::rysujOpis(QPainter &p, const QRect &ramka, int promien,
                                          const QString &tekst)
{
    const int w = szerokoscOpisu(tekst, ramka.width());
    // Widens around the middle of the given box. The 1 makes up for center() rounding down: a box
    // at 0 of width 160 has its centre at 79, and 79 + 1 - 80 gives 0 again.
    const QRect r(ramka.center().x() + 1 - w / 2, ramka.top(), w, ramka.height());
    p.setPen(Qt::black);
    p.setBrush(kTloOpisu);
    p.drawRoundedRect(r, promien, promien);
    p.setFont(czcionkaOpisu());
    p.drawText(QRect(r.left(), r.top() + 2, r.width(), r.height() - 2),
               Qt::AlignHCenter | Qt::AlignTop, tekst);
}

void TOMXGlowneMapaOdtwarzanie::rysujStrzalke(QPainter &p, QPoint c, int kierunek)
{
    const int indeks = TOMXGlowneMapaRysowanie::IndeksKierunku(kierunek);
    if (indeks < 0)
        return;
    // one of eight pictures: an arrow in 45-degree steps
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(c);
    p.rotate(indeks * 45.0);
    QPainterPath a;
    // Drawn pointing up with its notch at the origin, so the rotation turns it around the
    // vehicle's pixel; index 2 means 90 degrees clockwise, to the right.
    a.moveTo(0, -9);
    a.lineTo(5, 3);
    a.lineTo(0, 0);
    a.lineTo(-5, 3);
    a.closeSubpath();
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    p.setBrush(QColor(200, 20, 20));
    p.drawPath(a);
    // The same painter goes on to other vehicles, which must not inherit this shift and rotation.
    p.restore();
}

// Also keeps the view on the window's own vehicle. That check comes before the one for parallel
// vehicles, so the map follows it even when rysujRownolegle does the painting.
void TOMXGlowneMapaOdtwarzanie::rysujPojazd(const TPozycjaWCzasie &poz)
{
    if (!Bitmapa || !m_rys.naPiksel)
        return;
    const QPoint q = m_rys.naPiksel(poz.dlugosc, poz.szerokosc);
    if (TOMXGlowneMapaRysowanie::WymagaWycentrowania(q, Bitmapa->width(), Bitmapa->height())) {
        // the view follows the vehicle; it is drawn on the next tick over the new picture
        m_rys.SrodekSzer = poz.szerokosc;
        m_rys.SrodekDl = poz.dlugosc;
        if (okno.rysujMape)
            okno.rysujMape(true);
        NowyPodklad();
        return;
    }
    // with several parallel vehicles the window's own is drawn as one of them
    if (m_dane.WielePojazdow.size() > 1)
        return;
    // One box serves as the dirty rectangle and as the painter's clip, so labels and arrow cannot
    // leave traces outside it. The icon is painted without that clip and has to fit by its own
    // size.
    const QRect obszar(q.x() - 100, q.y() - 75, 200, 150);
    zapamietaj(obszar);
    TRysunekPojazdu r;
    r.piksel = q;
    r.predkosc = poz.predkosc;
    r.kierunek = poz.kierunek;
    Robocze::RysujIkonePojazduKod(IkonaHi, IkonaLo, *Bitmapa, q);
    QPainter p(Bitmapa);
    p.setClipRect(obszar);
    if (AnimOpisy) {
        r.opis = tekstCzasu() + QLatin1Char(' ') + QString::number(poz.predkosc)
                 + QStringLiteral("km/h");
        rysujOpis(p, QRect(q.x() - 80, q.y() + 13, 160, 15), 5, r.opis);
    }
    // The direction 361 stands for no arrow.
    if (poz.kierunek != 361)
        rysujStrzalke(p, q, poz.kierunek);
    PikselAnimacji = q;
    if (RejestrujRysunki)
        m_narysowane.push_back(std::move(r));
}

TPozycjaWCzasie TOMXGlowneMapaOdtwarzanie::PozycjaPojazdu() const
{
    const auto &lista = m_dane.ListaPozycji;
    if (lista.size() < 2)
        return {};
    const auto czas = [&](std::size_t i) { return m_dane.Zdarzenie(lista[i]).Czas(); };
    const TDateTime t = m_rys.CzasAnimacji;
    // the place search keeps the last but one position for any later time: a time outside the
    // data has no place, so the replay ends there
    if (t < czas(0) || t > czas(lista.size() - 1))
        return {};
    // going back past the search index the search starts again from the first position
    int start = IndeksAnimacji;
    if (start < 0 || start >= int(lista.size()) || t < czas(std::size_t(start)))
        start = 0;
    return m_rys.PozycjaWCzasie(start, t);
}

// The moment of the last event already counts as outside here, while PozycjaPojazdu still accepts
// its last position.
TPozycjaWCzasie TOMXGlowneMapaOdtwarzanie::PozycjaRownoleglego(std::size_t i) const
{
    const TRekPojazdWielu &v = m_dane.WielePojazdow[i];
    // a vehicle whose data begin later or ended earlier has no place, without a search
    if (v.Zdarzenia.size() < 2 || m_rys.CzasAnimacji < v.Zdarzenia.front().Czas()
        || !(m_rys.CzasAnimacji < v.Zdarzenia.back().Czas()))
        return {};
    int start = v.IndeksSzukania;
    if (start < 0 || std::size_t(start) >= v.Zdarzenia.size()
        || m_rys.CzasAnimacji < v.Zdarzenia[std::size_t(start)].Czas())
        start = 0;
    return m_rys.PozycjaPojazduWCzasie(i, start, m_rys.CzasAnimacji);
}

void TOMXGlowneMapaOdtwarzanie::rysujRownolegle()
{
    auto &lista = m_dane.WielePojazdow;
    if (lista.empty() || !Bitmapa || !m_rys.naPiksel)
        return;
    // The icons are matched to vehicles by index, so a changed number of vehicles makes all of
    // them be fetched anew.
    if (m_ikony.size() != lista.size())
        m_ikony.assign(lista.size(), Ikona{});
    const int w = Bitmapa->width(), h = Bitmapa->height();
    // The list may already hold the entry of the window's own vehicle; the second loop and the
    // final trimming begin after it.
    const std::size_t pierwszy = m_narysowane.size();
    // the icons first, straight into the bitmap ...
    for (std::size_t i = 0; i < lista.size(); ++i) {
        TRekPojazdWielu &v = lista[i];
        const TPozycjaWCzasie poz = PozycjaRownoleglego(i);
        if (!poz.znaleziono)
            continue; // out of data: no longer drawn
        v.IndeksSzukania = poz.indeksSzukania;
        const QPoint q = m_rys.naPiksel(poz.dlugosc, poz.szerokosc);
        // A parallel vehicle off the view is just left out; the map does not move for it.
        if (TOMXGlowneMapaRysowanie::WymagaWycentrowania(q, w, h))
            continue;
        Ikona &ik = m_ikony[i];
        if (!ik.pobrana) {
            if (okno.ikonaPojazdu)
                okno.ikonaPojazdu(v.IdPojazdu, ik.hi, ik.lo);
            ik.pobrana = true;
        }
        // Covers the icon, the arrow and both label rows, which lie from 24 above to 24 below the
        // pixel. Only the width of a label can exceed it, which szeroki handles.
        zapamietaj(QRect(q.x() - 85, q.y() - 30, 170, 60));
        Robocze::RysujIkonePojazduKod(ik.hi, ik.lo, *Bitmapa, q);
        TRysunekPojazdu r;
        r.pojazd = int(i);
        r.piksel = q;
        r.predkosc = poz.predkosc;
        r.kierunek = poz.kierunek;
        m_narysowane.push_back(std::move(r));
    }
    if (m_narysowane.size() == pierwszy)
        return;
    // ... then the labels and arrows over all of them
    QPainter p(Bitmapa);
    // A separate loop, so that one vehicle's icon does not cover another's label.
    for (std::size_t k = pierwszy; k < m_narysowane.size(); ++k) {
        TRysunekPojazdu &r = m_narysowane[k];
        const TRekPojazdWielu &v = lista[std::size_t(r.pojazd)];
        const QPoint q = r.piksel;
        if (AnimOpisy) {
            const bool wlasny = v.IdPojazdu == m_dane.IdPojazdu;
            const QString predkosc = QString::number(r.predkosc) + QStringLiteral("km/h");
            r.opis = wlasny ? tekstCzasu() + QLatin1Char(' ') + predkosc : predkosc;
            r.nazwa = v.Nazwa.left(40);
            const int pol = wlasny ? 80 : 30;
            // a label wider than the vehicle's place is restored with its own box next tick
            const auto szeroki = [&](int lewa, int gora, int szer) {
                if (szer + 1 > 170)
                    zapamietaj(QRect(lewa, gora, szer + 1, 16));
            };
            if (wlasny) { // the time changes every tick: drawn, not kept
                const int sz = szerokoscOpisu(r.opis, 2 * pol);
                szeroki(q.x() - sz / 2, q.y() + 8, sz);
                rysujOpis(p, QRect(q.x() - pol, q.y() + 8, 2 * pol, 15), 3, r.opis);
            } else {
                const QImage &im = obrazOpisu(r.opis, 2 * pol, 3);
                p.drawImage(q.x() - (im.width() - 1) / 2, q.y() + 8, im);
            }
            const QImage &im = obrazOpisu(r.nazwa, 100, 3);
            szeroki(q.x() - (im.width() - 1) / 2, q.y() - 24, im.width());
            p.drawImage(q.x() - (im.width() - 1) / 2, q.y() - 24, im);
        }
        if (r.kierunek != 361)
            rysujStrzalke(p, QPoint(q.x(), q.y() - 6), r.kierunek);
    }
    // The entries carry data from the first loop to the second, so they are made even when nothing
    // is to be recorded and are removed only now.
    if (!RejestrujRysunki)
        m_narysowane.resize(pierwszy);
}

// A row outside the list leaves the time as it was, but the searches still start from the
// beginning.
void TOMXGlowneMapaOdtwarzanie::CzasZWiersza(int wiersz)
{
    if (wiersz >= 0 && wiersz < int(m_dane.ListaWierszy.size()))
        m_rys.CzasAnimacji = m_dane.ListaWierszy[std::size_t(wiersz)].Czas;
    zerujIndeksy();
}

void TOMXGlowneMapaOdtwarzanie::EkranMouseDown()
{
    if (Interakcja)
        Interakcja->NacisnietaSiatka = 4;
}

void TOMXGlowneMapaOdtwarzanie::EkranMouseUp()
{
    if (Interakcja)
        Interakcja->NacisnietaSiatka = 0;
    CzasZWiersza(okno.wybranyWiersz ? okno.wybranyWiersz() : -1);
    // During a replay the jump gets a fresh map at once, and the bare copy has to be renewed with
    // it.
    if (AnimacjaTrwa() && okno.rysujMape) {
        okno.rysujMape(false);
        NowyPodklad();
    }
}

void TOMXGlowneMapaOdtwarzanie::EkranDblClick(const std::function<void(int)> &centruj)
{
    if (Interakcja)
        Interakcja->OdliczanieAutopozycji = 0;
    if (okno.zaznaczPokazPoz)
        okno.zaznaczPokazPoz();
    const int wiersz = okno.wybranyWiersz ? okno.wybranyWiersz() : -1;
    CzasZWiersza(wiersz);
    if (centruj && wiersz >= 0 && wiersz < int(m_dane.ListaWierszy.size()))
        centruj(wiersz);
    // Set once more, so that the time of the clicked row holds whatever the callback did to the
    // replay time.
    CzasZWiersza(wiersz);
}

void TOMXGlowneMapaOdtwarzanie::KlikniecieWykresu(int wiersz)
{
    // A click outside the rows changes nothing, not even the search indexes that CzasZWiersza
    // would reset.
    if (wiersz < 0 || wiersz >= int(m_dane.ListaWierszy.size()))
        return;
    if (okno.pokazWiersz)
        okno.pokazWiersz(wiersz);
    CzasZWiersza(wiersz);
}
