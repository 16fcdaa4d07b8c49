/*
 * Paints the vehicles of the tracking map, with their plates, trails, corridors, data boxes and
 * route, over a copy of the map picture. Rysuj is the entry: it clears the counters, fixes the
 * current time, lays out plates when asked and then draws from the bottom layer up, with the
 * followed vehicle after the others and the route last. Map projection, vehicle states, texts and
 * pictures come through the functions in m_uslugi. The helpers share m_teraz and m_licznik and
 * leave marker positions in the vehicle records, so they rely on Rysuj having run its opening
 * steps.
 */
#include "tracking/WarstwaSMW.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/PomoceEVDane.h"
#include "events/PomoceEVPomiary.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace velmo::sledzenie {

namespace {

constexpr int kCienPlytki = 50; // plates and icon strips
constexpr int kCienPudla = 60;  // the communicator, note and tachograph boxes

QColor kolor(TColor c)
{
    return QColor(kolorR(c), kolorG(c), kolorB(c));
}

QFont czcionka(int punkty, bool pogrubiona = false)
{
    QFont f(QStringLiteral("Ms Sans Serif"));
    f.setPointSize(punkty);
    f.setBold(pogrubiona);
    return f;
}

bool wObrazie(const QPoint &p, int w, int h)
{
    return p.x() > 0 && p.x() < w && p.y() > 0 && p.y() < h;
}

// One precomputed shadow: for each row the runs of darkened pixels with their factor.
struct Maska
{
    int szer = 0, wys = 0;
    std::vector<std::uint8_t> h; // percent per mask pixel, 100 = untouched
};

// Draws the rounded box once in black and turns it into brightness percentages, softened only
// towards the right and bottom, the sides that show beside the box. In a middle row of a box 100
// wide the black runs from 12 to 113: pixel 113 gets 90, 112 gets 70, and the rest get ciemnosc.
Maska zbudujMaske(int w, int h, int ciemnosc)
{
    Maska m;
    m.szer = w + 20;
    m.wys = h + 20;
    QImage obraz(m.szer, m.wys, QImage::Format_Grayscale8);
    obraz.fill(255);
    {
        QPainter p(&obraz);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // laid 8 pixels left of and above the box: the dark area runs from 4 inside its left and
        // top edges to 6 beyond its right and bottom edges
        p.drawRoundedRect(QRect(12, 12, w + 2, h + 2), 10, 10);
    }
    const auto czarny = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < m.szer && y < m.wys && obraz.constScanLine(y)[x] < 128;
    };
    m.h.assign(std::size_t(m.szer) * std::size_t(m.wys), 100);
    for (int y = 0; y < m.wys; ++y)
        for (int x = 0; x < m.szer; ++x) {
            if (!czarny(x, y))
                continue;
            int v = ciemnosc;
            if (!czarny(x + 1, y) || !czarny(x, y + 1))
                v = 90;
            else if (!czarny(x + 2, y) || !czarny(x, y + 2))
                v = 70;
            m.h[std::size_t(y) * std::size_t(m.szer) + std::size_t(x)] = std::uint8_t(v);
        }
    return m;
}

// The returned reference outlives the lock: entries are not removed, and an unordered_map keeps
// its elements in place when it grows. The key keeps width, height and darkness in separate bits
// as long as the height stays below 2^24. The cache gains one mask for each new combination and
// lives until the program ends.
const Maska &maska(int w, int h, int ciemnosc)
{
    static std::mutex zamek;
    static std::unordered_map<std::uint64_t, Maska> maski;
    const std::uint64_t klucz = (std::uint64_t(std::uint32_t(w)) << 32) ^ (std::uint64_t(std::uint32_t(h)) << 8)
                                ^ std::uint64_t(std::uint8_t(ciemnosc));
    std::lock_guard<std::mutex> l(zamek);
    auto it = maski.find(klucz);
    if (it == maski.end())
        it = maski.emplace(klucz, zbudujMaske(w, h, ciemnosc)).first;
    return it->second;
}

void polilinia(QPainter &p, const std::vector<QPoint> &punkty)
{
    if (punkty.size() >= 2)
        p.drawPolyline(punkty.data(), int(punkty.size()));
}

} // namespace

TWarstwaPojazdowSMW::TWarstwaPojazdowSMW(TUslugi uslugi) : m_uslugi(std::move(uslugi))
{
    // uslugi has been moved from by now, so the defaults go into the member. Calling an empty
    // std::function throws, and the drawing code calls these without a test; polaParametrow gets
    // no default and is tested in rysujSymbol.
    TUslugi &u = m_uslugi;
    if (!u.piksel)
        u.piksel = [](double, double) { return QPoint(-1, -1); };
    if (!u.stanPojazdu)
        u.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * { return nullptr; };
    if (!u.tekstDodatkowy)
        u.tekstDodatkowy = [](std::int32_t) { return QString(); };
    if (!u.nazwaKierowcy)
        u.nazwaKierowcy = [](std::int32_t, std::int32_t) { return QString(); };
    if (!u.stanKierowcy)
        u.stanKierowcy = [](std::int32_t) { return std::optional<TCzasyKierowcy>(); };
    if (!u.notatka)
        u.notatka = [](std::int32_t) { return QString(); };
    if (!u.alarmyWejscWirtualnych)
        u.alarmyWejscWirtualnych = [](std::int32_t, std::uint32_t, std::vector<TRekKomunikatDoWyswietlenia> &) {};
    if (!u.teraz)
        u.teraz = [] { return velmo::now(); };
    if (!u.korytarze)
        u.korytarze = [] { return std::vector<TLiniaMapy>(); };
    if (!u.drogiPlatne)
        u.drogiPlatne = [] { return std::vector<TLiniaMapy>(); };
    if (!u.obrazek)
        u.obrazek = [](int, std::int32_t) { return QImage(); };
    if (!u.tekstTrybu)
        u.tekstTrybu = [](const TRekZdarzenieStare &s) {
            switch (s.Stan2()) {
            case 1: case 4: return QStringLiteral("Aktywność");
            case 2: return QStringLiteral("Czuwanie");
            case 3: return QStringLiteral("SMS");
            default: return QString();
            }
        };
}

// Latitude goes first here, while m_uslugi.piksel takes longitude first; the callers swap them.
velmo::GeoPoint TWarstwaPojazdowSMW::Pozycja(const TRekZdarzenieStare &s)
{
    return {Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek()),
            Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek())};
}

// Eighths of the circle centred on multiples of 45 degrees, counted from straight up: 22 gives 0,
// 23 to 67 give 1, 338 gives 7 and 339 is back to 0. A negative course means no arrow.
int TWarstwaPojazdowSMW::StrzalkaKursu(int kurs)
{
    if (kurs < 0)
        return -1;
    if (kurs > 338 || kurs < 23)
        return 0;
    if (kurs <= 67)
        return 1;
    if (kurs <= 112)
        return 2;
    if (kurs <= 157)
        return 3;
    if (kurs <= 202)
        return 4;
    if (kurs <= 247)
        return 5;
    if (kurs <= 292)
        return 6;
    return 7;
}

// --- plates --------------------------------------------------------------------------------------

std::vector<QPoint> TWarstwaPojazdowSMW::UlozTabliceProsto(const std::vector<std::optional<QPoint>> &punkty)
{
    // The rule in its plain form, which UlozTablice follows with a grid. A plate that overlaps an
    // earlier one takes that plate's x and goes 21 pixels below it, then the search starts again
    // from the first plate. With plates at (100, 100) and (130, 110) the second moves to (100,
    // 121); a third at (100, 100) first goes to 121, meets the second there and ends at 142. Each
    // move goes at least 2 pixels down, so the loop ends.
    std::vector<QPoint> wynik(punkty.size(), QPoint(-10, -10));
    for (std::size_t i = 0; i < punkty.size(); ++i) {
        if (!punkty[i])
            continue;
        QPoint p = *punkty[i];
        for (bool ruch = true; ruch;) {
            ruch = false;
            for (std::size_t j = 0; j < i; ++j)
                if (std::abs(wynik[j].x() - p.x()) < 70 && std::abs(wynik[j].y() - p.y()) < 20) {
                    p = QPoint(wynik[j].x(), wynik[j].y() + 21);
                    ruch = true;
                    break;
                }
        }
        wynik[i] = p;
    }
    return wynik;
}

namespace {

// The plate layout's grid (see UlozTablice): cells of 70 x 20 holding one plate each.
constexpr int kTabW = 70, kTabH = 20, kTabPod = 21;
constexpr std::uint32_t kBezTablicy = UINT32_MAX;

// Rounds down for negative values too: with d = 70, -10 and -70 give cell -1 and -71 gives -2.
// Plain division would put -10 and 10 into cell 0 together and make that cell twice as wide, so
// that two plates could share it.
int komorkaTablicy(int v, int d)
{
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}

struct KomorkaTablicy
{
    std::uint32_t i = kBezTablicy; // the plate's index, kBezTablicy for an empty cell
    int x = 0, y = 0;              // the plate
};

// By plate: `dalej`, a plate of the run where the walk from below this plate rests; and the
// spots below linked into runs, each run with the plate whose spot below ends it (a union-find by
// size with shortened paths, so that following a long stack stays cheap).
struct TablicaUkladu
{
    // A plate starts as a run of its own. rozmiar and ostatnia are kept up to date only in a run's
    // root, so they are read through bieg.
    std::uint32_t dalej, rodzic, rozmiar, ostatnia;
};

// The grid of a view: a vector of rows for each column of cells between the points' extremes.
class SiatkaGesta
{
public:
    SiatkaGesta(std::vector<std::vector<KomorkaTablicy>> &kolumny, int cx0, int cy0)
        : m_kolumny(kolumny)
        , m_cx0(cx0)
        , m_cy0(cy0)
    {}
    class Kolumna
    {
    public:
        Kolumna(const std::vector<KomorkaTablicy> &k, int cy0)
            : m_k(k)
            , m_cy0(cy0)
        {}
        // without a branch: whether a cell lies past the column's end is random
        const KomorkaTablicy &operator()(int cy) const
        {
            // A row above the grid gives a negative difference, which becomes a huge unsigned
            // number and reads as empty as well.
            const std::size_t w = std::size_t(cy - m_cy0);
            return w < m_k.size() ? m_k[w] : pusta;
        }

    private:
        const std::vector<KomorkaTablicy> &m_k;
        int m_cy0;
    };
    Kolumna kolumna(int cx) const { return {m_kolumny[std::size_t(cx - m_cx0)], m_cy0}; }
    KomorkaTablicy &komorka(int cx, int cy)
    {
        std::vector<KomorkaTablicy> &k = m_kolumny[std::size_t(cx - m_cx0)];
        const std::size_t w = std::size_t(cy - m_cy0);
        if (k.size() <= w + 1)
            k.resize(std::max(w + 2, k.size() * 2));
        return k[w];
    }

    static inline const KomorkaTablicy pusta{};

private:
    std::vector<std::vector<KomorkaTablicy>> &m_kolumny;
    int m_cx0, m_cy0;
};

// The grid of points spread far beyond a view (a fleet seen at a close zoom): only the cells that
// hold a plate, so that memory follows the plates and not the area they span.
class SiatkaRzadka
{
public:
    explicit SiatkaRzadka(std::size_t plates) { m_komorki.reserve(plates); }
    class Kolumna
    {
    public:
        Kolumna(const SiatkaRzadka &s, int cx)
            : m_s(s)
            , m_cx(cx)
        {}
        const KomorkaTablicy &operator()(int cy) const
        {
            const auto it = m_s.m_komorki.find(klucz(m_cx, cy));
            return it == m_s.m_komorki.end() ? SiatkaGesta::pusta : it->second;
        }

    private:
        const SiatkaRzadka &m_s;
        int m_cx;
    };
    Kolumna kolumna(int cx) const { return {*this, cx}; }
    KomorkaTablicy &komorka(int cx, int cy) { return m_komorki[klucz(cx, cy)]; }

private:
    static std::uint64_t klucz(int cx, int cy)
    {
        // The row is cast to 32 bits first; a negative row widened with its sign would overwrite
        // the column's half of the key.
        return std::uint64_t(std::uint32_t(cx)) << 32 | std::uint32_t(cy);
    }
    std::unordered_map<std::uint64_t, KomorkaTablicy> m_komorki;
};

// The rule at a point depends only on the plates placed before: the first (lowest-index) plate it
// overlaps, or none. A later plate has a higher index than all of them, so where a point already
// overlaps some plate its move never changes again; only a free point can stop being free. A walk
// is therefore known as far as it was last followed: each plate remembers the plate whose spot
// below (x, y + 21) a walk through it last came to rest beside, and every plate met on a walk then
// remembers the new plate.
//
// A spot below a plate that a later plate takes exactly leads on to that plate's spot below (the
// later plate overlaps it first: no earlier plate overlaps the spot, or the later plate would not
// lie there). Such spots are linked when the plate is laid, and a remembered plate is followed
// along the links, so a walk passes a whole stack in one step and scans the grid only where its
// answer may have changed.
//
// Placed plates never overlap one another (each was laid where no earlier one overlaps), so a
// cell holds at most one plate, and the plates overlapping a point lie in the 3 x 3 cells around
// it. Plates without a point all lie at (-10, -10) outside the grid: of them only the first can be
// the first overlapping plate.
template<class Siatka>
void ulozNaSiatce(const std::vector<std::optional<QPoint>> &punkty, std::vector<QPoint> &wynik,
                  Siatka &siatka, std::vector<TablicaUkladu> &tablice,
                  std::vector<std::uint32_t> &droga)
{
    tablice.resize(punkty.size());
    // Finds the root of n's run, then points every plate on the way straight at it, so the next
    // search from there takes one step.
    const auto bieg = [&tablice](std::uint32_t n) {
        std::uint32_t k = n;
        while (tablice[k].rodzic != k)
            k = tablice[k].rodzic;
        while (tablice[n].rodzic != k)
            n = std::exchange(tablice[n].rodzic, k);
        return k;
    };
    // Hangs the smaller run under the larger to keep the paths short. Whichever root survives, pod
    // becomes the run's last plate, so nad has to be the upper neighbour and pod the plate just
    // laid.
    const auto polacz = [&](std::uint32_t nad, std::uint32_t pod) {
        std::uint32_t a = bieg(nad), b = bieg(pod);
        if (a != b) {
            if (tablice[a].rozmiar < tablice[b].rozmiar)
                std::swap(a, b);
            tablice[b].rodzic = a;
            tablice[a].rozmiar += tablice[b].rozmiar;
        }
        tablice[a].ostatnia = pod;
    };
    std::uint32_t bezPunktu = kBezTablicy; // the first plate without a point
    for (std::size_t i = 0; i < punkty.size(); ++i) {
        const auto ti = std::uint32_t(i);
        tablice[i] = {ti, ti, 1, ti};
        // A plate without a point keeps its preset (-10, -10) and stays out of the grid, whose
        // cells take one plate each; the lowest such index stands for the lot.
        if (!punkty[i]) {
            bezPunktu = std::min(bezPunktu, ti);
            continue;
        }
        int px = punkty[i]->x(), py = punkty[i]->y();
        droga.clear();
        // Each round looks for the lowest-index plate overlapping (px, py) and jumps below the run
        // it leads to, until nothing overlaps. With plates 0, 1 and 2 stacked at y 100, 121 and
        // 142 from the same point, a fourth at y 100 meets plate 0, whose run ends at plate 2, and
        // lands at 163 in one jump.
        for (;;) {
            std::uint32_t pi = std::abs(-10 - px) < kTabW && std::abs(-10 - py) < kTabH
                                       ? bezPunktu
                                       : kBezTablicy;
            const int cx = komorkaTablicy(px, kTabW), cy = komorkaTablicy(py, kTabH);
            for (int dx = -1; dx <= 1; ++dx) {
                const typename Siatka::Kolumna kolumna = siatka.kolumna(cx + dx);
                for (int dy = -1; dy <= 1; ++dy) {
                    // without branches: which cells hold an overlapping plate is random
                    const KomorkaTablicy &t = kolumna(cy + dy);
                    const bool nad = (t.i < pi) & (std::abs(t.x - px) < kTabW)
                                     & (std::abs(t.y - py) < kTabH);
                    pi = nad ? t.i : pi;
                }
            }
            if (pi == kBezTablicy)
                break;
            droga.push_back(pi);
            const QPoint &nad = wynik[tablice[bieg(tablice[pi].dalej)].ostatnia];
            px = nad.x();
            py = nad.y() + kTabPod;
        }
        wynik[i] = QPoint(px, py);
        for (std::uint32_t t : droga)
            tablice[t].dalej = ti;
        // the plate laid exactly below another links that one's spot below to its own
        if (bezPunktu != kBezTablicy && px == -10 && py == -10 + kTabPod)
            polacz(bezPunktu, ti);
        // Looks for a plate at exactly the same x and 21 pixels higher. That row may lie above the
        // grid, as -41 does when the topmost point is at -20, and then reads as empty.
        const int cx = komorkaTablicy(px, kTabW);
        if (const KomorkaTablicy &t = siatka.kolumna(cx)(komorkaTablicy(py - kTabPod, kTabH));
            t.i != kBezTablicy && t.x == px && t.y == py - kTabPod)
            polacz(t.i, ti);
        siatka.komorka(cx, komorkaTablicy(py, kTabH)) = {ti, px, py};
    }
}

} // namespace

// Returns one position for each input, in the same order. Order matters: a plate gives way to
// those before it and not to those after it.
std::vector<QPoint>
TWarstwaPojazdowSMW::UlozTablice(const std::vector<std::optional<QPoint>> &punkty)
{
    std::vector<QPoint> wynik(punkty.size(), QPoint(-10, -10));
    if (punkty.empty())
        return wynik;
    // A plate keeps the x of a point or of an earlier plate, and moves only down, at most 21
    // pixels below the lowest point for each plate before it: the cells the plates can reach are
    // known from the points.
    int xMin = -10, xMax = -10, yMin = -10, yMax = -10;
    // The extremes start at -10 even if no point lies there, because a plate pushed away from one
    // without a point takes x -10 and goes into the grid.
    for (const std::optional<QPoint> &q : punkty)
        if (q) {
            xMin = std::min(xMin, q->x());
            xMax = std::max(xMax, q->x());
            yMin = std::min(yMin, q->y());
            yMax = std::max(yMax, q->y());
        }
    // One spare column and row are added before the first cell. With x from -10 to 500 the cells
    // run from -1 to 7, cx0 is -2 and there are 11 columns, -2 to 8, which covers the neighbours
    // looked at on both sides.
    const int cx0 = komorkaTablicy(xMin, kTabW) - 1, cy0 = komorkaTablicy(yMin, kTabH) - 1;
    const std::int64_t kolumn = std::int64_t(komorkaTablicy(xMax, kTabW)) - cx0 + 2;
    const std::int64_t wierszy
            = (std::int64_t(yMax) - yMin + std::int64_t(kTabPod) * std::int64_t(punkty.size()))
                      / kTabH
              + 3;
    // The working memory of a view stays with the thread between layouts: every repaint lays the
    // plates out again, and fresh memory would be faulted in and cleared each time. Points
    // spread so far that a grid of columns could grow huge go to a grid of the plates' cells only.
    struct Pamiec
    {
        std::vector<std::vector<KomorkaTablicy>> kolumny;
        std::vector<TablicaUkladu> tablice;
        std::vector<std::uint32_t> droga;
    };
    thread_local Pamiec pamiec;
    constexpr std::int64_t kKomorekGestych = std::int64_t(1) << 22;
    // Capping the rows keeps the product small and does not change the answer, as there are at
    // least 3 columns. 500 plates with points across 1920 x 1080 give 31 columns and 582 rows,
    // 18042 cells, far below the limit of 4194304.
    if (kolumn * std::min<std::int64_t>(wierszy, kKomorekGestych) > kKomorekGestych) {
        SiatkaRzadka siatka(punkty.size());
        ulozNaSiatce(punkty, wynik, siatka, pamiec.tablice, pamiec.droga);
        return wynik;
    }
    pamiec.kolumny.resize(std::size_t(kolumn));
    for (std::vector<KomorkaTablicy> &k : pamiec.kolumny)
        k.clear();
    SiatkaGesta siatka(pamiec.kolumny, cx0, cy0);
    ulozNaSiatce(punkty, wynik, siatka, pamiec.tablice, pamiec.droga);
    // a layout that needed far more than a view's plates gives its memory back
    std::size_t komorek = 0;
    for (const std::vector<KomorkaTablicy> &k : pamiec.kolumny)
        komorek += k.capacity();
    if (komorek > std::size_t(1) << 20)
        pamiec = {};
    return wynik;
}

// --- trails --------------------------------------------------------------------------------------

std::vector<TPunktSladu> TWarstwaPojazdowSMW::PunktySladu(
        std::span<const TRekZdarzenieLite> ogon,
        const std::function<QPoint(const TRekZdarzenieLite &)> &piksel, int w, int h, int dlugoscMin)
{
    // Goes from the newest event to the oldest, so ogon must be in time order with the newest
    // last, and the points come out newest first. The walk ends at the first event older than
    // dlugoscMin minutes or the first one outside the picture; a trail that leaves the view and
    // returns is not resumed.
    std::vector<TPunktSladu> punkty;
    if (ogon.empty())
        return punkty;
    const TDateTime najnowszy = ogon.back().Czas();
    int ostatni = -1;          // the last kept point
    int przedPostojem = -1;    // the point kept before the open run
    bool postoj = false;
    TDateTime postojOd = 0, postojDo = 0;
    // Ends the open stop. Times are in days, so 1440 turns them into minutes, and the small
    // addition keeps five minutes stored as 4.99999999 from being cut to 4. Five whole minutes are
    // needed: 10:00 to 10:05 can be marked, 10:00 to 10:04:59 cannot. The mark goes on the point
    // kept before the stop was met, which is a newer one; a stop that opens at the newest event
    // has no such point and gets no mark.
    const auto zamknij = [&](bool krotki) {
        const TDateTime d = postojDo - postojOd;
        const std::int64_t minuty = std::int64_t(std::floor(d * 1440.0 + 1e-7));
        if (minuty > 4 && przedPostojem >= 0) {
            TPunktSladu &pk = punkty[std::size_t(przedPostojem)];
            pk.postoj = true;
            pk.tekst = QString::fromLatin1(krotki ? Robocze::CzasTrwaniaKrotki(d)
                                                  : Robocze::CzasTrwaniaTekst(d))
                               .left(40);
            // a mark ends the run of kept points: the next one is kept wherever it lies
            ostatni = -1;
        }
        postoj = false;
    };
    for (std::size_t k = ogon.size(); k-- > 0;) {
        const TRekZdarzenieLite &e = ogon[k];
        if ((najnowszy - e.Czas()) * 1440.0 > dlugoscMin + 1e-6)
            break;
        const QPoint p = piksel(e);
        if (p.x() <= 0 || p.x() >= w || p.y() <= 0 || p.y() >= h)
            break;
        const bool stoi = e.Predkosc() == 0 || (e.Wejscia() & 1u) == 0;
        if (stoi) {
            // The walk runs backwards in time, so the first standing event met is the end of the
            // stop, and postojOd moves to an older event with each further one. przedPostojem is
            // read before this event's own point can be kept.
            if (!postoj) {
                postoj = true;
                przedPostojem = ostatni;
                postojDo = e.Czas();
            }
            postojOd = e.Czas();
        } else if (postoj) {
            zamknij(false);
        }
        // More than 5 pixels in x or in y keeps a point: after (100, 100), (105, 103) is dropped
        // and (106, 100) is kept. zamknij has already run for this event, so the first moving
        // event behind a marked stop is kept.
        if (ostatni < 0 || std::abs(p.x() - punkty[std::size_t(ostatni)].p.x()) > 5
            || std::abs(p.y() - punkty[std::size_t(ostatni)].p.y()) > 5) {
            punkty.push_back({p, false, {}});
            ostatni = int(punkty.size()) - 1;
        }
    }
    // The walk ended inside a stop, so its true beginning is unknown and the length is the part
    // seen; krotki picks the other text form.
    if (postoj)
        zamknij(true);
    return punkty;
}

void TWarstwaPojazdowSMW::rysujSlady(QImage &obraz, const std::vector<TRekPodgladuPojazdu *> &pojazdy,
                                     std::int32_t sledzonyId, const TOpcjeWarstwySMW &o)
{
    // The lines go onto a white sheet of the picture's size, which NalozBitmape lays over obraz;
    // the stop marks are gathered meanwhile and drawn straight onto obraz afterwards, so the
    // transparency does not weaken them.
    const int w = obraz.width(), h = obraz.height();
    QImage tmp(w, h, QImage::Format_RGB32);
    tmp.fill(Qt::white);
    struct Znacznik
    {
        QPoint p;
        QString tekst;
    };
    std::vector<Znacznik> znaczniki;
    {
        QPainter p(&tmp);
        const auto piksel = [this](const TRekZdarzenieLite &e) {
            const double sz = Robocze::DDMMNaStopnie(e.Pozycja(0), e.Pozycja(1));
            const double dl = Robocze::DDMMNaStopnie(e.Pozycja(2), e.Pozycja(3));
            return m_uslugi.piksel(dl, sz);
        };
        for (const TRekPodgladuPojazdu *r : pojazdy) {
            const TStanPojazdu *wpis = m_uslugi.stanPojazdu(r->Id);
            if (!wpis || wpis->OgonPozycji.empty())
                continue;
            const std::vector<TPunktSladu> sl
                    = PunktySladu(wpis->OgonPozycji, piksel, w, h, o.Ogony.Dlugosc);
            const bool sledzony = r->Id == sledzonyId;
            QPen pen(kolor(sledzony ? o.Ogony.KolorWybranego : o.Ogony.KolorInnych));
            pen.setWidth(std::max(1, o.Ogony.Grubosc));
            pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            std::vector<QPoint> linia;
            linia.reserve(sl.size());
            for (const TPunktSladu &s : sl)
                linia.push_back(s.p);
            polilinia(p, linia);
            const bool znaki = o.Ogony.PostojeWszystkich || (sledzony && o.Ogony.PostojeWybranego);
            if (!znaki)
                continue;
            bool pierwszy = true;
            for (const TPunktSladu &s : sl) {
                if (!s.postoj)
                    continue;
                if (pierwszy) {
                    pierwszy = false; // the stop the vehicle stands in now
                    continue;
                }
                znaczniki.push_back({s.p, s.tekst});
            }
        }
    }
    // The block above has closed the painter on tmp, so its lines are complete here. A
    // transparency of 30 passes 70.
    Robocze::NalozBitmape(tmp, obraz, kKolorBialy, 100 - std::clamp(o.Ogony.Przezroczystosc, 0, 100));
    QPainter p(&obraz);
    p.setFont(czcionka(8, true));
    for (const Znacznik &z : znaczniki) {
        p.setPen(Qt::blue);
        p.setBrush(QColor(0, 0, 128));
        p.drawEllipse(z.p, 10, 10);
        p.setPen(Qt::yellow);
        p.drawText(QRect(z.p.x() - 100, z.p.y() + 12, 200, 14), Qt::AlignHCenter | Qt::AlignTop, z.tekst);
        ++m_licznik.znacznikiPostoju;
    }
}

// --- corridors -----------------------------------------------------------------------------------

void TWarstwaPojazdowSMW::rysujKorytarze(QImage &obraz, const std::set<std::int32_t> &wybrane)
{
    const std::vector<TLiniaMapy> korytarze = m_uslugi.korytarze();
    if (korytarze.empty())
        return;
    const int w = obraz.width(), h = obraz.height();
    QImage tmp(w, h, QImage::Format_RGB32);
    tmp.fill(Qt::white);
    {
        QPainter p(&tmp);
        // Without smoothing a pixel is either the corridor's colour or pure white; smoothed edges
        // would add mixtures that no longer match the white passed to NalozBitmape.
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const TLiniaMapy &k : korytarze) {
            if (!wybrane.empty() && !wybrane.count(k.Id))
                continue;
            std::vector<QPoint> linia;
            linia.reserve(k.Punkty.size());
            for (const velmo::GeoPoint &g : k.Punkty)
                linia.push_back(m_uslugi.piksel(g.lon, g.lat));
            int pen = 5;
            // The pen follows the map's scale, measured at the first vertex. SzerokoscM reaches to
            // both sides: 500 gives points 0.5 km west and east, and where 1 km takes 80 pixels
            // the pen is 80 wide. The larger of the horizontal and vertical spans is used, with 5
            // as the least.
            if (!k.Punkty.empty()) {
                const velmo::GeoPoint c = k.Punkty.front();
                const double km = k.SzerokoscM / 1000.0;
                const QPoint zach = m_uslugi.piksel(Robocze::PrzesunDlugosc(c, -km), c.lat);
                const QPoint wsch = m_uslugi.piksel(Robocze::PrzesunDlugosc(c, km), c.lat);
                const QPoint pln = m_uslugi.piksel(c.lon, Robocze::PrzesunSzerokosc(c, km));
                const QPoint pld = m_uslugi.piksel(c.lon, Robocze::PrzesunSzerokosc(c, -km));
                pen = std::max({5, std::abs(wsch.x() - zach.x()), std::abs(pld.y() - pln.y())});
            }
            QPen pn(kolor(k.Kolor));
            pn.setWidth(std::min(pen, 4000));
            pn.setCapStyle(Qt::RoundCap);
            pn.setJoinStyle(Qt::RoundJoin);
            p.setPen(pn);
            polilinia(p, linia);
            ++m_drawnKorytarzy;
        }
    }
    Robocze::NalozBitmape(tmp, obraz, kKolorBialy, 60);
}

// --- shadows -------------------------------------------------------------------------------------

void TWarstwaPojazdowSMW::RzucCien(QImage &obraz, const QRect &pudlo, int ciemnosc,
                                   const QRect &pokryty)
{
    // Darkens the picture around pudlo before the box itself is painted. An empty box casts
    // nothing. pokryty may be null, which means that nothing is skipped.
    if (pudlo.width() <= 0 || pudlo.height() <= 0)
        return;
    const Maska &m = maska(pudlo.width(), pudlo.height(), ciemnosc);
    const int x0 = pudlo.left() - 8, y0 = pudlo.top() - 8;
    const int w = obraz.width(), h = obraz.height();
    const bool rgb888 = obraz.format() == QImage::Format_RGB888;
    const bool rgb32 = obraz.format() == QImage::Format_RGB32;
    // a channel times f / 100, cut, for every f and channel value: the same numbers without a
    // division per pixel
    static const auto razy = [] {
        std::array<std::array<std::uint8_t, 256>, 101> t{};
        for (int f = 0; f <= 100; ++f)
            for (int v = 0; v < 256; ++v)
                t[std::size_t(f)][std::size_t(v)] = std::uint8_t(v * f / 100);
        return t;
    }();
    for (int my = 0; my < m.wys; ++my) {
        const int y = y0 + my;
        if (y < 0 || y >= h)
            continue;
        // what the box drawn next covers needs no darkening: all of its width away from the
        // rounded corners, inside the 10-pixel corner squares only between them
        int pomOd = INT_MAX, pomDo = INT_MIN;
        if (!pokryty.isNull() && y >= pokryty.top() && y <= pokryty.bottom()) {
            const bool naroznik = y < pokryty.top() + 10 || y > pokryty.bottom() - 10;
            pomOd = pokryty.left() + (naroznik ? 10 : 0) - x0;
            pomDo = pokryty.right() - (naroznik ? 10 : 0) - x0;
        }
        uchar *linia = obraz.scanLine(y);
        const std::uint8_t *hm = &m.h[std::size_t(my) * std::size_t(m.szer)];
        const int od = std::max(0, -x0), doX = std::min(m.szer, w - x0);
        for (int mx = od; mx < doX; ++mx) {
            if (mx >= pomOd && mx <= pomDo) {
                mx = pomDo;
                continue;
            }
            const int f = hm[mx];
            if (f == 100)
                continue;
            const int x = x0 + mx;
            const std::array<std::uint8_t, 256> &t = razy[std::size_t(f)];
            if (rgb888) {
                uchar *px = linia + 3 * x;
                px[0] = t[px[0]];
                px[1] = t[px[1]];
                px[2] = t[px[2]];
            } else if (rgb32) {
                QRgb &c = reinterpret_cast<QRgb *>(linia)[x];
                c = qRgb(t[qRed(c)], t[qGreen(c)], t[qBlue(c)]);
            } else {
                const QRgb c = obraz.pixel(x, y);
                obraz.setPixel(x, y, qRgb(t[qRed(c)], t[qGreen(c)], t[qBlue(c)]));
            }
        }
    }
}

// --- stop classes --------------------------------------------------------------------------------

TOpcjeWyroznianiaPostoju::Klasa TWarstwaPojazdowSMW::KlasaPostoju(const TRekPodgladuPojazdu &p,
                                                                 const TStanPojazdu *wpis,
                                                                 TDateTime teraz,
                                                                 const TOpcjeWyroznianiaPostoju &o)
{
    // The age of the data is tested before the stop, so a vehicle silent for 121 minutes or more
    // falls into kBrakZgloszen whatever its trail says. Upper limits belong to the lower class:
    // with T1 15, T2 60 and T3 240, a stop of 15 is kP1, 16 is kP2, 240 is kP3 and 241 is kP4. The
    // limits are expected in increasing order.
    const std::int64_t odDanych = std::int64_t(std::floor((teraz - p.CzasStanu) * 1440.0 + 1e-7));
    if (odDanych > 120)
        return TOpcjeWyroznianiaPostoju::kBrakZgloszen;
    if (!wpis)
        return TOpcjeWyroznianiaPostoju::kBrakPostoju;
    const std::int64_t s = PomoceEV::PostojBiezacy(wpis->OgonPozycji, true);
    if (s <= 0)
        return TOpcjeWyroznianiaPostoju::kBrakPostoju;
    if (s <= o.T1)
        return TOpcjeWyroznianiaPostoju::kP1;
    if (s <= o.T2)
        return TOpcjeWyroznianiaPostoju::kP2;
    if (s > o.T3)
        return TOpcjeWyroznianiaPostoju::kP4;
    return TOpcjeWyroznianiaPostoju::kP3;
}

// --- symbols, boxes and plates -------------------------------------------------------------------

void TWarstwaPojazdowSMW::rysujIkonyWejsc(QImage &obraz, const TRekPodgladuPojazdu &p, int x, int y,
                                          int bok)
{
    // Wejscia is read as sixteen entries of 36 bytes. A zero first byte marks an unused entry;
    // byte 8 goes to obrazek as its second argument. Unused entries leave no gap, so the strip is
    // bok pixels wide for each used one: three at 22 make 66.
    std::vector<std::pair<int, std::int32_t>> ikony;
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t *d = p.Wejscia.data() + 36 * i;
        if (d[0] == 0)
            continue;
        ikony.emplace_back(d[0], std::int32_t(d[8]));
    }
    if (ikony.empty())
        return;
    const QRect pas(x, y, bok * int(ikony.size()), bok);
    RzucCien(obraz, pas, kCienPlytki, pas);
    QPainter pt(&obraz);
    pt.fillRect(pas, Qt::white);
    for (std::size_t i = 0; i < ikony.size(); ++i) {
        const QRect r(x + bok * int(i), y, bok, bok);
        const QImage im = m_uslugi.obrazek(ikony[i].first, ikony[i].second);
        if (!im.isNull())
            pt.drawImage(r.adjusted(1, 1, -1, -1), im);
        else
            pt.fillRect(r.adjusted(4, 4, -4, -4), QColor(120, 120, 120));
    }
    pt.setPen(Qt::black);
    pt.setBrush(Qt::NoBrush);
    pt.drawRect(pas.adjusted(0, 0, -1, -1));
}

// The result is the y from which the next box below is placed: the bottom of this box, or y
// unchanged when there is nothing to show. The messages stay in the record between repaints, and
// they are fetched here again only after the flag has been set.
int TWarstwaPojazdowSMW::rysujKomunikaty(QImage &obraz, TRekPodgladuPojazdu &p, int x, int y,
                                         const TOpcjeWarstwySMW &o)
{
    if (p.KomunikatyZmienione) {
        p.KomunikatyZmienione = false;
        std::uint32_t wejscia = 0;
        m_uslugi.alarmyWejscWirtualnych(p.SN, wejscia, p.Komunikaty);
    }
    (void)o;
    const int n = int(p.Komunikaty.size());
    if (n == 0)
        return y;
    const QFont f = czcionka(8), fb = czcionka(8, true);
    const QFontMetrics fm(f), fmb(fb);
    int wNazwy = 0, wTekstu = 0;
    for (const TRekKomunikatDoWyswietlenia &k : p.Komunikaty) {
        wNazwy = std::max(wNazwy, fm.horizontalAdvance(velmo::fromCp1250(k.Nazwa)));
        wTekstu = std::max(wTekstu, fmb.horizontalAdvance(velmo::fromCp1250(k.Komunikat.TR).toUpper()));
    }
    // The box is wider than W by 6, plus 10 on the right. With a name of 60 and a text of 100, W
    // is 200 and the box runs from x - 103 to x + 113; the text starts at x + 10 and its field
    // ends at x + 111, just inside.
    const int W = wNazwy + 40 + wTekstu;
    const QRect box(QPoint(x - (W + 6) / 2, y - 3), QPoint(x + (W + 6) / 2 + 10, y + 14 * n + 1));
    RzucCien(obraz, box, kCienPudla, box);
    QPainter pt(&obraz);
    pt.setPen(Qt::black);
    pt.setBrush(QColor(241, 242, 195));
    pt.drawRect(box);
    int ly = y;
    for (const TRekKomunikatDoWyswietlenia &k : p.Komunikaty) {
        pt.setFont(f);
        pt.setPen(Qt::black);
        pt.drawText(QPoint(x - W / 2, ly + 11), velmo::fromCp1250(k.Nazwa));
        // A message time ahead of m_teraz gives a negative age, shown as 0. Below 600 minutes the
        // minutes are formatted by MinutyNaDHM, then whole hours follow, so 725 reads 12h, and
        // from 1440 on a fixed text takes over.
        const std::int64_t min = std::int64_t(std::floor((m_teraz - k.Komunikat.CZ) * 1440.0));
        QString wiek;
        if (min >= 1440)
            wiek = QStringLiteral(">24h");
        else if (min < 600)
            wiek = QString::fromLatin1(Robocze::MinutyNaDHM(std::max<std::int64_t>(0, min)));
        else
            wiek = QString::number(min / 60) + QStringLiteral("h");
        pt.drawText(QPoint(x - W / 2 + wNazwy + 5, ly + 11), wiek);
        QString tekst = velmo::fromCp1250(k.Komunikat.TR);
        tekst = (k.AB & 2) ? tekst.toUpper() : tekst.toLower();
        pt.setFont((k.AB & 1) ? fb : f);
        const int tx = x - W / 2 + wNazwy + 5 + 40 + 5;
        const QRect tr(tx, ly, QFontMetrics(pt.font()).horizontalAdvance(tekst) + 2, 14);
        pt.fillRect(tr, kolor(TColor(k.Kolor)));
        pt.setPen(kolor(TColor(k.KolorTekstu)));
        pt.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter, tekst);
        ly += 14;
    }
    ++m_licznik.ramki;
    return box.bottom();
}

int TWarstwaPojazdowSMW::rysujNotatke(QImage &obraz, TRekPodgladuPojazdu &p, int x, int y)
{
    // The note is fetched again once it is two minutes old, so repaints in between do not ask for
    // it; the small tolerance lets exactly two minutes count.
    if ((m_teraz - p.CzasNotatki) * 1440.0 >= 2 - 1e-7) {
        p.Notatka = m_uslugi.notatka(p.SN);
        p.CzasNotatki = m_teraz;
    }
    // The two-character break is listed first so that it counts as one break and not two. Empty
    // lines at the end are then dropped, while those inside the note keep their height; a note of
    // nothing but breaks draws no box.
    QStringList linie = p.Notatka.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!linie.isEmpty() && linie.back().isEmpty())
        linie.removeLast();
    if (linie.isEmpty())
        return y;
    const QFont f = czcionka(8);
    const QFontMetrics fm(f);
    int W = 0;
    for (const QString &l : linie)
        W = std::max(W, fm.horizontalAdvance(l));
    const int n = int(linie.size());
    const QRect box(QPoint(x - (W + 6) / 2, y - 3), QPoint(x + (W + 6) / 2 + 10, y + 14 * n + 1));
    RzucCien(obraz, box, kCienPudla, box);
    QPainter pt(&obraz);
    pt.setPen(Qt::black);
    pt.setBrush(QColor(254, 254, 187));
    pt.drawRect(box);
    pt.setFont(f);
    for (int i = 0; i < n; ++i)
        pt.drawText(QPoint(x - W / 2 + 2, y + 14 * i + 11), linie[i]);
    ++m_licznik.ramki;
    return box.bottom();
}

int TWarstwaPojazdowSMW::rysujTacho(QImage &obraz, TRekPodgladuPojazdu &p, int x, int y)
{
    const std::int32_t k1 = std::int32_t(PomoceEV::WartoscKanalu(p.Stan, 1));
    if (k1 <= 0 && p.Kierowca2 <= 0)
        return y;
    // The box hangs on the first driver: without that driver's id or times nothing is drawn, even
    // when Kierowca2 is set.
    const auto s1 = k1 > 0 ? m_uslugi.stanKierowcy(k1) : std::nullopt;
    if (!s1)
        return y;
    const auto s2 = p.Kierowca2 > 0 ? m_uslugi.stanKierowcy(p.Kierowca2) : std::nullopt;
    // Sized by the second driver's id and not by the data, so the second row stays blank when no
    // times come back for that driver.
    const int linie = p.Kierowca2 > 0 ? 2 : 1;
    const QRect box(QPoint(x - 138, y), QPoint(x + 148, y + 16 * linie));
    RzucCien(obraz, box, kCienPudla, box);
    QPainter pt(&obraz);
    pt.setPen(Qt::black);
    pt.setBrush(QColor(254, 254, 217));
    pt.drawRect(box);
    pt.setFont(czcionka(8));
    const auto linia = [&](const TCzasyKierowcy &c, int ly) {
        int lx = x - 136;
        const std::int64_t czasy[4] = {c.Jazda, c.Praca, c.Czas3, c.Czas4};
        // lx moves on for a skipped time too, so the four columns stay aligned between the
        // drivers; the start time follows at x + 84.
        for (int i = 0; i < 4; ++i, lx += 55) {
            if (czasy[i] <= 0)
                continue;
            const QImage im = m_uslugi.obrazek(-1, i);
            if (!im.isNull())
                pt.drawImage(QRect(lx, ly, 16, 16), im);
            pt.drawText(QPoint(lx + 16, ly + 12), QString::fromLatin1(Robocze::MinutyNaDHM(czasy[i])));
        }
        if (c.Start > 0)
            pt.drawText(QPoint(lx, ly + 12),
                        QStringLiteral("S:") + velmo::toQDateTime(c.Start).toString(QStringLiteral("HH:mm")));
    };
    linia(*s1, y + 1);
    if (s2)
        linia(*s2, y + 16);
    ++m_licznik.ramki;
    return box.bottom();
}

// Draws one vehicle and records where it lies: ZnacznikX and ZnacznikY get the pixel, or -1 when
// it is off the picture, in which case the result is false. Rysuj uses the result to decide on the
// crosshair.
bool TWarstwaPojazdowSMW::rysujSymbol(QImage &obraz, TRekPodgladuPojazdu &p, bool sledzony,
                                      bool podMysza, const TOpcjeWarstwySMW &o)
{
    const int w = obraz.width(), h = obraz.height();
    const velmo::GeoPoint g = Pozycja(p.Stan);
    const QPoint q = m_uslugi.piksel(g.lon, g.lat);
    const int x = q.x(), y = q.y();
    if (!(x >= 1 && x < w && y >= 1 && y < h)) {
        p.ZnacznikX = p.ZnacznikY = -1;
        return false;
    }
    p.ZnacznikX = x;
    p.ZnacznikY = y;
    // These are copies, so the icon stored in the record keeps its own colours. With stop classes
    // on, the number is decoded from it and kept, while shadow and colour come from the class.
    std::int32_t w1 = p.IKHI, w2 = p.IKLO;
    if (o.Postoje) {
        std::uint32_t cien = 0, kol = 0;
        std::int32_t numer = -1;
        Robocze::IkonaPojazduDekoduj(w1, w2, cien, kol, numer);
        const auto k = KlasaPostoju(p, m_uslugi.stanPojazdu(p.Id), m_teraz, o.KlasyPostoju);
        Robocze::IkonaPojazduKoduj(o.KlasyPostoju.Cien[std::size_t(k)],
                                   o.KlasyPostoju.KolorSymbolu[std::size_t(k)], numer, w1, w2);
    }
    Robocze::RysujIkonePojazduKod(w1, w2, obraz, QPoint(x, y));
    ++m_licznik.symbole;

    if (o.DanePojazdow || podMysza) {
        QString dodatkowy = m_uslugi.tekstDodatkowy(p.Id);
        if (!dodatkowy.isEmpty())
            dodatkowy = QStringLiteral(" Tel:") + dodatkowy;
        const std::int32_t k1 = std::int32_t(PomoceEV::WartoscKanalu(p.Stan, 1));
        // Three heights for two, three or four rows of text. The lowest holds name and state; a
        // driver or a phone text needs the row at y + 41, a second driver the one at y + 55.
        const int hb = (k1 < 1 && dodatkowy.isEmpty()) ? 30 : (p.Kierowca2 < 1 ? 41 : 57);
        const QRect box(x + 19 - 120, y + 14, 240, hb);
        RzucCien(obraz, box.translated(5, 5), kCienPudla, box);
        {
            // The painter lives in its own block because the calls below open their own painters
            // on obraz, and Qt allows one active painter on an image at a time.
            QPainter pt(&obraz);
            pt.setRenderHint(QPainter::Antialiasing, false);
            const QColor tlo = sledzony ? QColor(229, 243, 197) : QColor(249, 243, 217);
            pt.setPen(Qt::black);
            pt.setBrush(tlo);
            pt.drawRoundedRect(box, 10, 10);
            pt.setFont(czcionka(8, true));
            pt.drawText(QRect(x - 95, y + 17, 140, 13), Qt::AlignLeft | Qt::AlignVCenter,
                        velmo::fromCp1250(p.Nazwa));
            const TDateTime wiek = m_teraz - p.CzasStanu;
            const QRect rw(x + 70, y + 17, 40, 13);
            const QString tw = QStringLiteral("[") + QString::fromLatin1(Robocze::CzasTrwaniaKrotki(wiek))
                               + QStringLiteral("]");
            pt.setFont(czcionka(8));
            if (wiek * 1440.0 > 30) {
                pt.fillRect(rw, Qt::red);
                pt.setPen(Qt::yellow);
            } else {
                pt.setPen(Qt::black);
            }
            pt.drawText(rw, Qt::AlignLeft | Qt::AlignVCenter, tw);
            pt.setPen(p.Stan.Stan2() == 1 ? QColor(0, 128, 0) : QColor(0, 0, 255));
            pt.drawText(QRect(x - 95, y + 30, 55, 13), Qt::AlignLeft | Qt::AlignVCenter,
                        m_uslugi.tekstTrybu(p.Stan));
            if (m_uslugi.polaParametrow) {
                // the list's boxes, 14 pixels high here
                for (const TTekstKomorki &b : m_uslugi.polaParametrow(p)) {
                    const QRect rb(x - 35 + b.x, y + 29 + b.y, b.szerokosc, 14);
                    if (b.tlo) {
                        pt.fillRect(rb, velmo::toQColor(*b.tlo));
                        ++m_licznik.ostrzezeniaPol;
                    }
                    pt.setPen(velmo::toQColor(b.kolor));
                    pt.drawText(rb, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, b.tekst);
                    m_licznik.polaParametrow.push_back(rb);
                }
            }
            pt.setPen(Qt::black);
            if (k1 < 1) {
                if (!dodatkowy.isEmpty())
                    pt.drawText(QRect(x - 95, y + 41, 215, 13), Qt::AlignLeft | Qt::AlignVCenter, dodatkowy);
            } else {
                pt.drawText(QRect(x - 95, y + 41, 215, 13), Qt::AlignLeft | Qt::AlignVCenter,
                            m_uslugi.nazwaKierowcy(p.Id, k1) + dodatkowy);
                if (p.Kierowca2 >= 1)
                    pt.drawText(QRect(x - 95, y + 55, 215, 13), Qt::AlignLeft | Qt::AlignVCenter,
                                m_uslugi.nazwaKierowcy(p.Id, p.Kierowca2));
            }
        }
        ++m_licznik.ramki;
        rysujIkonyWejsc(obraz, p, x + 20, y - 16, 22);
        // The data box ends at y + hb + 13 and the message box starts 3 pixels above the y it is
        // given, so 17 sets it flush below. Each drawing call gives back its bottom for the next,
        // or the y it was given when it drew nothing, so the boxes close up.
        int yb = y + hb + 17;
        if (o.DaneRQ)
            yb = rysujKomunikaty(obraz, p, x, yb, o);
        if (o.Notatki)
            yb = rysujNotatke(obraz, p, x, yb + 2);
        if (o.DaneTacho)
            rysujTacho(obraz, p, x, yb + 2);
    } else if (o.DaneRQ) {
        rysujKomunikaty(obraz, p, x, y + 16, o);
    }

    if (p.Stan.Predkosc() != 0 && !o.Slady) {
        const int k = StrzalkaKursu(p.Stan.Kurs());
        if (k >= 0) {
            QPainter pt(&obraz);
            pt.setRenderHint(QPainter::Antialiasing, true);
            // a small arrow in a 16 x 16 square, turned by the course's eighth
            pt.translate(x - 8 + 8, y - 25 + 8);
            // The tip points up before turning, and a positive angle turns clockwise on the
            // picture: k = 2 gives 90 degrees and an arrow to the right. Its centre lies 17 pixels
            // above the symbol's point.
            pt.rotate(45.0 * k);
            const QPointF grot[] = {{0, -7}, {5, 3}, {0, 0}, {-5, 3}};
            pt.setPen(QPen(Qt::black, 1));
            pt.setBrush(QColor(0, 90, 200));
            pt.drawPolygon(grot, 4);
            ++m_licznik.strzalki;
            m_licznik.numeryStrzalek.push_back(k);
        }
    }
    return true;
}

void TWarstwaPojazdowSMW::rysujTablice(QImage &obraz, TRekPodgladuPojazdu &p, bool wybrana,
                                       const TOpcjeWarstwySMW &o)
{
    // The marker is the spot from the plate layout and not the vehicle's true pixel, so Rysuj has
    // to lay out the plates first. Plates outside the picture are skipped before any text is
    // built.
    const int x = p.ZnacznikX, y = p.ZnacznikY;
    const QRect r(QPoint(x - 50, y - 6), QPoint(x + 50, y + 10));
    if (!r.intersects(obraz.rect()))
        return;
    QString tekst = velmo::fromCp1250(p.Rejestracja);
    while (tekst.endsWith(u' '))
        tekst.chop(1);
    if (tekst.isEmpty())
        tekst = velmo::fromCp1250(p.Nazwa).left(12);
    TColor tlo = wybrana ? o.WybrTlo : o.WyswTlo, napis = wybrana ? o.WybrNapis : o.WyswNapis;
    // Stop classes take precedence over the selection colours, so the followed vehicle's plate
    // then looks like any other of its class.
    if (o.Postoje) {
        const auto k = KlasaPostoju(p, m_uslugi.stanPojazdu(p.Id), m_teraz, o.KlasyPostoju);
        tlo = o.KlasyPostoju.Cien[std::size_t(k)];
        napis = o.KlasyPostoju.KolorSymbolu[std::size_t(k)];
    }
    RzucCien(obraz, r, kCienPlytki, r);
    {
        QPainter pt(&obraz);
        pt.fillRect(r, kolor(tlo));
        pt.setPen(kolor(napis));
        pt.setFont(czcionka(10, true));
        pt.drawText(r, Qt::AlignCenter, tekst);
    }
    rysujIkonyWejsc(obraz, p, r.right() + 1, y - 6, 16);
    ++m_licznik.tablice;
}

void TWarstwaPojazdowSMW::rysujTrase(QImage &obraz, const TTrasaSMW &t)
{
    const int w = obraz.width(), h = obraz.height();
    QPainter pt(&obraz);
    if (!t.Trasa.empty()) {
        QPen pen(Qt::red);
        pen.setWidth(5);
        pt.setPen(pen);
        // vertices outside the picture are skipped; the line goes on from the last drawn one
        std::optional<QPoint> ostatni;
        for (const TPunktTrasy &r : t.Trasa) {
            const QPoint q = m_uslugi.piksel(r.Dlugosc, r.Szerokosc);
            if (!wObrazie(q, w, h))
                continue;
            if (ostatni) {
                pt.drawLine(*ostatni, q);
                ++m_licznik.odcinkiTrasy;
            }
            ostatni = q;
        }
    }
    const auto punkt = [&](const TPunktTrasy &r, const QString &napis) {
        const QPoint q = m_uslugi.piksel(r.Dlugosc, r.Szerokosc);
        if (!wObrazie(q, w, h))
            return;
        pt.setPen(Qt::red);
        pt.setBrush(Qt::red);
        pt.drawEllipse(q, 10, 10);
        pt.setPen(Qt::yellow);
        pt.setFont(czcionka(8, true));
        pt.drawText(QRect(q.x() - 5, q.y() - 5, 20, 14), Qt::AlignLeft | Qt::AlignTop, napis);
        m_licznik.punktyTrasy.push_back(q);
        m_licznik.napisyPunktow.push_back(napis);
    };
    // Points in between are numbered from 1 and drawn first, so that P and K lie on top where they
    // coincide.
    for (std::size_t i = 0; i < t.Posrednie.size(); ++i)
        punkt(t.Posrednie[i], QString::number(i + 1));
    // A longitude of exactly 0 stands for an end that is not set, here and for Koniec.
    if (t.Poczatek.Dlugosc != 0)
        punkt(t.Poczatek, QStringLiteral("P"));
    if (t.Koniec.Dlugosc != 0)
        punkt(t.Koniec, QStringLiteral("K"));
}

void TWarstwaPojazdowSMW::Rysuj(QImage &obraz, const QImage *bufor,
                                const std::vector<TRekPodgladuPojazdu *> &pojazdy,
                                std::int32_t sledzonyId, std::int32_t podMysza, const TTrasaSMW &trasa,
                                const std::set<std::int32_t> &wybraneKorytarze, const TOpcjeWarstwySMW &o)
{
    // Both are set once for the picture: the counters start afresh with this call, and a single
    // time keeps the ages in different boxes consistent.
    m_licznik = {};
    m_teraz = m_uslugi.teraz();
    // Without a usable buffer the layers go onto obraz as it came in. convertToFormat may share
    // the buffer's pixels, but painting on obraz detaches it, so bufor stays unchanged; the size
    // is read afterwards because obraz may just have been replaced.
    if (bufor && !bufor->isNull())
        obraz = bufor->convertToFormat(QImage::Format_RGB32);
    const int w = obraz.width(), h = obraz.height();

    if (o.Rejestracja) {
        // Plates are laid out for the whole list at once and before any drawing, as each place
        // depends on the plates before it. Vehicles without a state pass no point but keep their
        // index, so ulozone and pojazdy match entry for entry; their marker becomes (-10, -10).
        std::vector<std::optional<QPoint>> punkty(pojazdy.size());
        for (std::size_t i = 0; i < pojazdy.size(); ++i) {
            const TRekPodgladuPojazdu &p = *pojazdy[i];
            if (!TListaSMWLogika::MaStan(p))
                continue;
            const velmo::GeoPoint g = Pozycja(p.Stan);
            punkty[i] = m_uslugi.piksel(g.lon, g.lat);
        }
        const std::vector<QPoint> ulozone = UlozTablice(punkty);
        for (std::size_t i = 0; i < pojazdy.size(); ++i) {
            pojazdy[i]->ZnacznikX = ulozone[i].x();
            pojazdy[i]->ZnacznikY = ulozone[i].y();
        }
    }
    if (o.Korytarze)
        rysujKorytarze(obraz, wybraneKorytarze);
    if (o.DrogiPlatne) {
        QPainter pt(&obraz);
        for (const TLiniaMapy &d : m_uslugi.drogiPlatne()) {
            QPen pen(kolor(d.Kolor));
            pen.setWidth(5);
            pt.setPen(pen);
            std::vector<QPoint> linia;
            for (const velmo::GeoPoint &g : d.Punkty)
                linia.push_back(m_uslugi.piksel(g.lon, g.lat));
            polilinia(pt, linia);
        }
    }
    if (o.Slady && !o.Rejestracja)
        rysujSlady(obraz, pojazdy, sledzonyId, o);

    TRekPodgladuPojazdu *sledzony = nullptr;
    for (TRekPodgladuPojazdu *p : pojazdy) {
        if (p->Id == sledzonyId)
            sledzony = p;
        // With plates on, the (-10, -10) from the layout is left in place; otherwise the marker is
        // cleared so that it does not keep a spot from an earlier picture.
        if (!TListaSMWLogika::MaStan(*p)) {
            if (!o.Rejestracja)
                p->ZnacznikX = p->ZnacznikY = -1;
            continue;
        }
        if (o.Rejestracja) {
            rysujTablice(obraz, *p, false, o);
            continue;
        }
        // off the picture: nothing to draw and no box to measure
        const velmo::GeoPoint g = Pozycja(p->Stan);
        const QPoint q = m_uslugi.piksel(g.lon, g.lat);
        if (q.x() < 1 || q.x() >= w || q.y() < 1 || q.y() >= h) {
            p->ZnacznikX = p->ZnacznikY = -1;
            continue;
        }
        rysujSymbol(obraz, *p, p == sledzony, p->Id == podMysza, o);
    }
    // The followed vehicle is drawn a second time so that it lies above the others, and when
    // visible it adds to the counters twice. The crosshair depends on rysujSymbol returning true,
    // because otherwise the marker is -1.
    if (sledzony && TListaSMWLogika::MaStan(*sledzony)) {
        if (o.Rejestracja) {
            rysujTablice(obraz, *sledzony, true, o);
        } else if (rysujSymbol(obraz, *sledzony, true, sledzony->Id == podMysza, o)) {
            QPainter pt(&obraz);
            QPen pen(QColor(13, 1, 255));
            pen.setStyle(Qt::DotLine);
            pt.setPen(pen);
            pt.drawLine(sledzony->ZnacznikX, 0, sledzony->ZnacznikX, h);
            pt.drawLine(0, sledzony->ZnacznikY, w, sledzony->ZnacznikY);
            m_licznik.krzyz = true;
        }
    }
    rysujTrase(obraz, trasa);
}

} // namespace velmo::sledzenie
