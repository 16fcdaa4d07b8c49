/*
 * Keeps the list of map areas, tells which of them hold a point, and draws them on the map bitmap.
 * Areas come from the shared table, reloaded by WczytajObszary when the global change time has
 * passed the last load, and from the text file of fixed places; an id above 500000 marks the fixed
 * ones. Point queries load first, then ask a grid index built on demand from the list.
 * RysujObszary also leaves a mark in each area it finds in view, and ObszarPrzyEtykiecie answers
 * clicks from those marks, so it reflects the last drawing.
 */
#include "maps/Obsl_Obszary.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeLiczby.h"
#include "maps/MapaWektorowa.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "tables/BXML_Obszary.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace velmo::mapy {

namespace {
// The one set of services for the whole program. A local static is built at its first use, so the
// order of static initialisation between source files does not matter.
UslugiObszarow &uslugi()
{
    static UslugiObszarow u;
    return u;
}
} // namespace

TDateTime czasZmianyObszarow()
{
    return stan().CzasZmianyObszarow;
}

void ustawCzasZmianyObszarow(TDateTime t)
{
    stan().CzasZmianyObszarow = t;
}

// The time is set one second ahead (a day has 86400) because WczytajObszary skips the load when
// its own time is equal or later. A change in the same clock tick as a load would otherwise go
// unnoticed.
void obszaryZmienione()
{
    ustawCzasZmianyObszarow(velmo::now() + 1.0 / 86400.0);
}

// Replaces the whole set: a callback left empty in u is then missing, not kept from before. The
// users here test each callback before calling it.
void ustawUslugiObszarow(UslugiObszarow u)
{
    uslugi() = std::move(u);
}

const UslugiObszarow &uslugiObszarow()
{
    return uslugi();
}

// ---- the index ----------------------------------------------------------------------------------

namespace {
// a box that covers more cells than this is cheaper as a candidate everywhere
constexpr long kNajwiecejKomorek = 256;
// The limit holds for columns and for rows, so the grid never exceeds 1024 x 1024 cells.
constexpr int kNajwiecejKolumn = 1024;

// Requires a real width and height, which keeps the cell side computed in Zbuduj above zero. Boxes
// without area lose nothing, as the point tests are strict and could never hit them.
bool pudloPoprawne(const TRekObszar &o)
{
    return std::isfinite(o.X1) && std::isfinite(o.X2) && std::isfinite(o.Y1) && std::isfinite(o.Y2)
           && o.X1 < o.X2 && o.Y1 < o.Y2;
}
} // namespace

// Works in two passes: the first finds the common extent of the usable boxes, the second enters
// the areas. Entries keep list positions and raw pointers to the polygons, so the index must be
// rebuilt after the list or a polygon changes and before the next query. Areas are entered in list
// order, so each cell and the everywhere list are sorted by position.
void IndeksObszarow::Zbuduj(const std::vector<std::unique_ptr<TRekObszar>> &obszary)
{
    m_wszedzie.clear();
    m_komorki.clear();
    m_kol = m_wier = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int ile = 0;
    for (const auto &o : obszary) {
        // Areas defined by addresses have no say in the extent, since their box is not used for
        // the test.
        if (!o->Adresy.empty() || !pudloPoprawne(*o))
            continue;
        if (ile++ == 0) {
            x0 = o->X1, y0 = o->Y1, x1 = o->X2, y1 = o->Y2;
        } else {
            x0 = std::min(x0, o->X1), y0 = std::min(y0, o->Y1);
            x1 = std::max(x1, o->X2), y1 = std::max(y1, o->Y2);
        }
    }
    if (ile > 0) {
        // four cells per box: a point then meets one or two boxes of its cell; the cells as square
        // as the extent allows
        const double szer = x1 - x0, wys = y1 - y0;
        // Example: 100 boxes over 10 by 5 degrees ask for 400 cells; the side is the root of 50 /
        // 400, about 0.354, which gives 29 columns and 15 rows.
        const double komorek
                = std::clamp(ile * 4.0, 1.0, double(kNajwiecejKolumn) * kNajwiecejKolumn);
        const double bok = std::sqrt(szer * wys / komorek);
        m_kol = std::clamp(int(std::ceil(szer / bok)), 1, kNajwiecejKolumn);
        m_wier = std::clamp(int(std::ceil(wys / bok)), 1, kNajwiecejKolumn);
        m_x0 = x0, m_y0 = y0;
        // The step is taken again from the rounded counts, so that the last column and row end
        // exactly at the extent.
        m_krokX = szer / m_kol, m_krokY = wys / m_wier;
        m_komorki.resize(size_t(m_kol) * size_t(m_wier));
    }
    // the same cell arithmetic as komorka(), so that a box lists every cell a point inside it
    // falls in
    const auto kolumna = [this](double x) {
        // The far edge itself computes to column m_kol, one too many, and is pulled back to the
        // last one.
        return int(std::clamp(std::floor((x - m_x0) / m_krokX), 0.0, double(m_kol - 1)));
    };
    const auto wiersz = [this](double y) {
        return int(std::clamp(std::floor((y - m_y0) / m_krokY), 0.0, double(m_wier - 1)));
    };
    for (size_t i = 0; i < obszary.size(); ++i) {
        const TRekObszar &o = *obszary[i];
        if (!o.Adresy.empty()) {
            constexpr double inf = std::numeric_limits<double>::infinity();
            // The box is unbounded, so a box test lets any finite point through, and the address
            // filters alone decide.
            m_wszedzie.push_back({-inf, -inf, inf, inf, int(i), true, nullptr, 0});
            continue;
        }
        const Wpis wpis{o.X1,
                        o.Y1,
                        o.X2,
                        o.Y2,
                        int(i),
                        false,
                        o.Wielokat.data(),
                        std::uint32_t(o.Wielokat.size())};
        if (!pudloPoprawne(o))
            continue; // a box that is empty or unreadable holds no point strictly
        // Must stay behind the check above: with no usable box there is no grid, and m_kol - 1
        // would make the clamp range invalid.
        const int ka = kolumna(o.X1), kb = kolumna(o.X2), wa = wiersz(o.Y1), wb = wiersz(o.Y2);
        // A box over 20 columns and 13 rows would need 260 copies, so it goes on the list that is
        // tried for every point.
        if (long(kb - ka + 1) * long(wb - wa + 1) > kNajwiecejKomorek) {
            m_wszedzie.push_back(wpis);
            continue;
        }
        for (int w = wa; w <= wb; ++w)
            for (int k = ka; k <= kb; ++k)
                m_komorki[size_t(w) * size_t(m_kol) + size_t(k)].push_back(wpis);
    }
}

// Returns null when there is no grid or the point is not finite; a NaN must not reach the
// conversion to int. Null does not mean that no area fits, as the everywhere list still has to be
// tried. The pointer holds until the next Zbuduj.
const std::vector<IndeksObszarow::Wpis> *IndeksObszarow::komorka(double dl, double szer) const
{
    // a point beyond the grid goes to its edge cell: its candidates are tested in full anyway
    if (m_kol == 0 || !std::isfinite(dl) || !std::isfinite(szer))
        return nullptr;
    const int k = int(std::clamp(std::floor((dl - m_x0) / m_krokX), 0.0, double(m_kol - 1)));
    const int w = int(std::clamp(std::floor((szer - m_y0) / m_krokY), 0.0, double(m_wier - 1)));
    return &m_komorki[size_t(w) * size_t(m_kol) + size_t(k)];
}

} // namespace velmo::mapy

// ---- the fixed-places file --------------------------------------------------------------------

namespace Obsl_Obszary {

namespace {
// Takes at most one quote from each end, and each end on its own, so a field with only an opening
// quote is cleaned too.
QByteArray bezCudzyslowow(QByteArray v)
{
    if (v.startsWith('"'))
        v.remove(0, 1);
    if (v.endsWith('"'))
        v.chop(1);
    return v;
}
} // namespace

// Asks for one semicolon only, while CzytajLinieStalego wants four, so a name can be listed from a
// line that yields no area.
QString NazwaLinii(const QByteArray &linia)
{
    const qsizetype sr = linia.indexOf(';');
    if (sr < 0)
        return {};
    return velmo::fromCp1250(bezCudzyslowow(linia.left(sr)));
}

// A line with fewer than four semicolons is refused and leaves wynik untouched. The order is name,
// longitude, latitude, a field that is not read, and two texts. A text counts only when a
// semicolon follows it: with exactly four semicolons the part behind the last one is ignored.
bool CzytajLinieStalego(const QByteArray &linia, LiniaStalego &wynik)
{
    const QList<QByteArray> pola = linia.split(';');
    const qsizetype srednikow = pola.size() - 1;
    if (srednikow < 4)
        return false;
    wynik = LiniaStalego{};
    wynik.Nazwa = velmo::fromCp1250(bezCudzyslowow(pola[0]));
    // the coordinate ends with its hemisphere letter ("21,0E"), which is not part of the number
    const auto liczba = [](const QByteArray &pole) {
        // The quotes have to go first, or the chop would take the closing quote instead of the
        // letter: "21,0E" in quotes becomes 21,0E and then 21,0.
        QByteArray v = bezCudzyslowow(pole);
        v.chop(1);
        return Robocze::TekstNaLiczbeDef(v, 0);
    };
    wynik.Dlugosc = liczba(pola[1]);
    wynik.Szerokosc = liczba(pola[2]);
    if (srednikow >= 5)
        wynik.Tekst1 = velmo::fromCp1250(bezCudzyslowow(pola[4]));
    if (srednikow >= 6)
        wynik.Tekst2 = velmo::fromCp1250(bezCudzyslowow(pola[5]));
    return true;
}

namespace {
// 70 % of a and 30 % of b, rounded, halves to the even neighbour
inline int mieszaj(int a, int b)
{
    // Whole numbers keep the halves exact. For a = 200, b = 55 the sum is 1565: 156 is even and
    // stays. For a = 100, b = 5 it is 715: 71 is odd and becomes 72. Channels of 0 to 255 give at
    // most 255.
    const int s = 7 * a + 3 * b;
    int q = s / 10;
    const int r = s % 10;
    if (r > 5 || (r == 5 && (q & 1)))
        ++q;
    return q;
}

// Blends one colour with all 256 channel values in advance, so that shading a pixel costs three
// lookups. It uses mieszaj just like Cieniuj, and the two must go on giving equal results.
struct TabliceCienia
{
    std::array<std::uint8_t, 256> r, g, b;
    explicit TabliceCienia(velmo::TColor kolor)
    {
        for (int v = 0; v < 256; ++v) {
            r[size_t(v)] = std::uint8_t(mieszaj(v, velmo::kolorR(kolor)));
            g[size_t(v)] = std::uint8_t(mieszaj(v, velmo::kolorG(kolor)));
            b[size_t(v)] = std::uint8_t(mieszaj(v, velmo::kolorB(kolor)));
        }
    }
    QRgb operator()(QRgb p) const
    {
        // qRgb sets full opacity, so on a bitmap with alpha the shaded pixels become opaque.
        return qRgb(r[size_t(qRed(p))], g[size_t(qGreen(p))], b[size_t(qBlue(p))]);
    }
};
} // namespace

QRgb Cieniuj(QRgb piksel, velmo::TColor kolor)
{
    return qRgb(mieszaj(qRed(piksel), velmo::kolorR(kolor)),
                mieszaj(qGreen(piksel), velmo::kolorG(kolor)),
                mieszaj(qBlue(piksel), velmo::kolorB(kolor)));
}

namespace {
QString folderStalych()
{
    // The slash at the end is needed, as the file name is appended directly.
    return velmo::programFolder() + QStringLiteral("ObszaryStale/");
}

// The file's lines without their line ends; false when it cannot be read.
bool linieStalych(QList<QByteArray> &linie)
{
    QFile f(folderStalych() + QStringLiteral("ObszaryStale.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dane = f.readAll();
    // readAll returns what it got before an error, so the error has to be asked for afterwards, or
    // a partly read file would pass as a whole one.
    if (f.error() != QFileDevice::NoError)
        return false;
    // A line end at the close of the file yields one more, empty line; without a semicolon it is
    // skipped by both readers.
    linie = dane.split('\n');
    for (QByteArray &l : linie)
        if (l.endsWith('\r'))
            l.chop(1);
    return true;
}

// Text must be measured and drawn with the same font, or the centring in rysujProstokat no longer
// fits what RysujObszary paints.
QFont czcionkaMapy(bool pogrubiona)
{
    QFont f;
    f.setPixelSize(11); // 8 points on a 96-dpi screen
    f.setBold(pogrubiona);
    return f;
}
} // namespace

} // namespace Obsl_Obszary

// ---- the module -----------------------------------------------------------------------------

using velmo::MicroPoint;

TOObsl_Obszary::TOObsl_Obszary(QObject *parent)
    : QObject(parent)
{}

TOObsl_Obszary::~TOObsl_Obszary() = default;

// The object's own address cache comes first, the global one is used when none is set.
const TOCacheGeo &TOObsl_Obszary::cacheGeo() const
{
    return m_cacheGeo ? *m_cacheGeo : cacheGeoGlowny();
}

// The filters (pomin, TylkoObszar, PokazStrefy) act only while records are being copied. With a
// current list the call returns at once, so changing a filter alone shows no effect until the next
// reload.
void TOObsl_Obszary::WczytajObszary(bool pomin)
{
    const TDateTime zmiana = velmo::mapy::czasZmianyObszarow();
    if (m_czasWczytania >= zmiana)
        return;
    // The editor puts the change time a second ahead of its clock; a load time below it would
    // rebuild on every test until that second has passed, so the load counts from the later of
    // the two. Any later change lies beyond both.
    m_czasWczytania = std::max(velmo::now(), zmiana);
    // Fixed areas survive the reload and keep their order, while the table's records are appended
    // behind them. Order matters, because PierwszyZawierajacySkan takes the first match.
    std::erase_if(m_obszary, [](const auto &o) { return o->Id <= 500000; });
    zmienionaLista();
    velmo::ui().progressShow(QStringLiteral("Trwa ładowanie obszarów..."), 0);
    // The local shared pointer keeps the table alive during the loop even if the global one is
    // replaced. Without any table, only the fixed areas remain in the list.
    const std::shared_ptr<TOBXML_Obszary> tabela = m_tabela ? m_tabela : glowny::TabelaObszarow;
    const auto &uslugi = velmo::mapy::uslugiObszarow();
    if (tabela) {
        for (const auto &rp : tabela->Rekordy) {
            const TRekObszary &r = *rp;
            const bool strefa = (r.B1 & 1) != 0;
            // TylkoObszar = 0 means no restriction; any other value lets just that ID through.
            if ((pomin && (r.L1 & 1) != 0) || (TylkoObszar != 0 && r.ID != TylkoObszar)
                || (strefa && !PokazStrefy))
                continue;
            auto o = std::make_unique<TRekObszar>();
            o->Id = r.ID;
            o->IdSerwera = r.IDSRV;
            o->Nazwa = r.NZ;
            o->Kategoria1 = r.K1;
            o->Kategoria2 = r.K2;
            o->Kategoria3 = r.K3;
            o->Typ1 = r.T1;
            o->Typ2 = r.T2;
            o->Kolor = r.KL;
            o->Tekst2 = r.AD;
            o->Opis = r.OP;
            o->Strefa = strefa ? 1 : 0;
            if (uslugi.ikonaObszaru)
                o->Obraz = uslugi.ikonaObszaru(r.IK);
            // A record may give its corners in either order, but the box tests need X1 < X2 and Y1
            // < Y2: 21.5 and 21.0 are stored as 21.0 and 21.5.
            o->X1 = std::min(r.X1, r.X2);
            o->X2 = std::max(r.X1, r.X2);
            o->Y1 = std::min(r.Y1, r.Y2);
            o->Y2 = std::max(r.Y1, r.Y2);
            o->Wielokat = r.WW;
            // A single address is enough to switch the area to address filters; its box and
            // polygon are then no longer asked in the point tests.
            for (const Robocze::FiveTextRecord &a : r.WA) {
                TRekFiltrAdresu f;
                f.Kraj = velmo::fromCp1250(a.texts[0]);
                f.Wojewodztwo = velmo::fromCp1250(a.texts[1]);
                f.Powiat = velmo::fromCp1250(a.texts[2]);
                f.Miasto = velmo::fromCp1250(a.texts[3]);
                f.Ulica = velmo::fromCp1250(a.texts[4]);
                o->Adresy.push_back(std::move(f));
            }
            m_obszary.push_back(std::move(o));
        }
    }
    // The point tests drop a point outside the box before looking at the polygon, so the box has
    // to be that of the vertices. They are in millionths of a degree: 21.012345 is 21012345.
    for (auto &o : m_obszary) {
        if (o->Wielokat.empty())
            continue;
        MicroPoint mn{std::int32_t(std::lround(o->X1 * 1e6)),
                      std::int32_t(std::lround(o->Y1 * 1e6))};
        MicroPoint mx{std::int32_t(std::lround(o->X2 * 1e6)),
                      std::int32_t(std::lround(o->Y2 * 1e6))};
        if (o->Wielokat.size() < 2)
            continue; // a single vertex has no bounding box: the record's box stays
        Robocze::ProstokatOtaczajacy(o->Wielokat, mn, mx);
        o->X1 = mn.x / 1e6;
        o->Y1 = mn.y / 1e6;
        o->X2 = mx.x / 1e6;
        o->Y2 = mx.y / 1e6;
    }
    velmo::ui().progressHide();
}

void TOObsl_Obszary::UsunStale()
{
    // The counterpart of the removal in WczytajObszary: the two conditions split the ids at 500000
    // without overlap, so neither removes the other's areas.
    std::erase_if(m_obszary, [](const auto &o) { return o->Id > 500000; });
    m_obrazy.clear();
    zmienionaLista();
}

// Replaces the fixed areas. Without nazwy every readable line is taken; an empty list takes none.
// The old areas go first, so when the text file cannot be read there are no fixed areas left, just
// a beep.
void TOObsl_Obszary::DodajObszaryStale(const std::optional<QStringList> &nazwy)
{
    UsunStale();
    const QDir folder(Obsl_Obszary::folderStalych());
    for (const QFileInfo &fi :
         folder.entryInfoList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name)) {
        QImage obraz(fi.filePath());
        if (obraz.isNull())
            continue;
        // The format has no alpha channel; transparency is decided later by the colour of one
        // pixel.
        m_obrazy.push_back({fi.fileName().left(40), obraz.convertToFormat(QImage::Format_RGB32)});
    }
    QList<QByteArray> linie;
    if (!Obsl_Obszary::linieStalych(linie)) {
        velmo::ui().beep();
        return;
    }
    const auto &uslugi = velmo::mapy::uslugiObszarow();
    std::int32_t wziete = 0;
    for (const QByteArray &linia : linie) {
        Obsl_Obszary::LiniaStalego l;
        if (!Obsl_Obszary::CzytajLinieStalego(linia, l))
            continue;
        if (nazwy && !nazwy->contains(l.Nazwa, Qt::CaseInsensitive))
            continue;
        auto o = std::make_unique<TRekObszar>();
        o->Id = TRekObszar::kPierwszeIdStalego + wziete++;
        o->Nazwa = l.Nazwa.left(TRekObszar::kNazwa);
        o->Tekst1 = l.Tekst1;
        o->Tekst2 = l.Tekst2;
        // GeoPoint takes latitude first, although the file and the X/Y fields start with
        // longitude.
        const velmo::GeoPoint p{l.Szerokosc, l.Dlugosc};
        o->X1 = Robocze::PrzesunDlugosc(p, -0.1);
        o->X2 = Robocze::PrzesunDlugosc(p, 0.1);
        o->Y1 = Robocze::PrzesunSzerokosc(p, -0.1);
        o->Y2 = Robocze::PrzesunSzerokosc(p, 0.1);
        const QString plik = l.Nazwa + QStringLiteral(".bmp");
        // The picture is found by the exact name plus ".bmp", case included, while the selection
        // by nazwy above ignores case. Without a match the standard picture steps in, and without
        // that service the area has no picture.
        const auto it = std::find_if(m_obrazy.begin(), m_obrazy.end(),
                                     [&](const ObrazStaly &b) { return b.Plik == plik; });
        if (it != m_obrazy.end())
            o->Obraz = it->Obraz;
        else if (uslugi.obrazStandardowy)
            o->Obraz = uslugi.obrazStandardowy();
        m_obszary.push_back(std::move(o));
    }
}

// The list is emptied before reading, so after a failure the caller holds an empty list, not an
// old one. Repeats are dropped with case respected: "Baza" and "BAZA" are both listed, yet
// choosing either in DodajObszaryStale adds both.
void TOObsl_Obszary::NazwyObszarowStalych(QStringList &lista) const
{
    lista.clear();
    QList<QByteArray> linie;
    if (!Obsl_Obszary::linieStalych(linie)) {
        velmo::ui().beep();
        return;
    }
    for (const QByteArray &linia : linie) {
        const QString n = Obsl_Obszary::NazwaLinii(linia);
        if (!n.isEmpty() && !lista.contains(n))
            lista.append(n);
    }
}

// ---- point tests ----------------------------------------------------------------------------

bool TOObsl_Obszary::Zawiera(const TRekObszar &o, double dl, double szer) const
{
    // Addresses decide alone, whatever the box says.
    if (!o.Adresy.empty())
        return cacheGeo().AdresPasujeDoFiltrow(o.Adresy, dl, szer);
    // The edges do not belong to the area. Written as a negated whole, the test also turns away
    // NaN coordinates, for which every comparison is false.
    if (!(dl > o.X1 && dl < o.X2 && szer > o.Y1 && szer < o.Y2))
        return false;
    if (o.Wielokat.empty())
        return true;
    const MicroPoint m = Robocze::PunktNaMikrostopnie({szer, dl});
    return Robocze::PunktWWielokacie(m.x, m.y, o.Wielokat);
}

// Walks the whole list without the index and without loading; like PierwszyZawierajacy it returns
// a list position or -1.
int TOObsl_Obszary::PierwszyZawierajacySkan(double dl, double szer) const
{
    for (size_t i = 0; i < m_obszary.size(); ++i)
        if (Zawiera(*m_obszary[i], dl, szer))
            return int(i);
    return -1;
}

// Builds the index at the first query after a change, which is why this method is not const. It
// does not load the areas; callers such as ObszarPunktu do that first.
int TOObsl_Obszary::PierwszyZawierajacy(double dl, double szer)
{
    if (!m_indeksAktualny) {
        m_indeks.Zbuduj(m_obszary);
        m_indeksAktualny = true;
    }
    // the index has tested the box already; the point in millionths once for every polygon
    int wynik = -1;
    std::optional<MicroPoint> m;
    m_indeks.Kandydaci(dl, szer, [&](const velmo::mapy::IndeksObszarow::Wpis &w) {
        bool tak;
        if (w.adresy) {
            tak = cacheGeo().AdresPasujeDoFiltrow(m_obszary[size_t(w.pozycja)]->Adresy, dl, szer);
        } else if (w.wierzcholki == 0) {
            tak = true;
        } else {
            if (!m)
                m = Robocze::PunktNaMikrostopnie({szer, dl});
            // The entry's pointer leads into the record's own polygon, so this is valid only as
            // long as the record lives and its polygon is unchanged.
            tak = Robocze::PunktWWielokacie(m->x, m->y, {w.wielokat, w.wierzcholki});
        }
        if (tak)
            wynik = w.pozycja;
        return tak;
    });
    return wynik;
}

void TOObsl_Obszary::wypelnij(TTrafienieObszaru &w, const TRekObszar &o) const
{
    w.Id = o.Id;
    w.Nazwa = o.Nazwa;
    // Points at the record in the list, not at a copy. Records do not move when the list grows,
    // but a reload or UsunStale can delete this one, so the pointer should not be kept.
    w.Rekord = &o;
    w.Obraz = o.Obraz;
    w.Typ2 = o.Typ2;
    w.Typ1 = o.Typ1;
}

// Loading must come before the search, since a reload shifts positions. When nothing is found,
// wynik stays as it was.
bool TOObsl_Obszary::ObszarPunktu(double dl, double szer, TTrafienieObszaru &wynik)
{
    WczytajObszary(false);
    const int i = PierwszyZawierajacy(dl, szer);
    if (i < 0)
        return false;
    wypelnij(wynik, *m_obszary[size_t(i)]);
    return true;
}

bool TOObsl_Obszary::ObszarPozycji(int dlDDMM, int dlUlamek, int szerDDMM, int szerUlamek,
                                   TTrafienieObszaru &wynik)
{
    return ObszarPunktu(Robocze::DDMMNaStopnie(dlDDMM, dlUlamek),
                        Robocze::DDMMNaStopnie(szerDDMM, szerUlamek), wynik);
}

QString TOObsl_Obszary::NazwyObszarowPunktu(double dl, double szer)
{
    WczytajObszary(false);
    if (!m_indeksAktualny) {
        m_indeks.Zbuduj(m_obszary);
        m_indeksAktualny = true;
    }
    QString nazwy;
    // Returning false for each candidate asks for the next one, as all names are wanted here and
    // not just the first. Two hits give "A; B", none an empty text.
    m_indeks.Kandydaci(dl, szer, [&](const velmo::mapy::IndeksObszarow::Wpis &w) {
        const TRekObszar &o = *m_obszary[size_t(w.pozycja)];
        if (Zawiera(o, dl, szer)) {
            if (!nazwy.isEmpty())
                nazwy += QStringLiteral("; ");
            nazwy += o.Nazwa;
        }
        return false;
    });
    return nazwy;
}

// Hits within 9 pixels of a mark on both axes; at 10 it misses. Fixed areas are passed over, and
// so are areas whose mark is still (-1, -1), which no drawn mark can equal, as its coordinates are
// never negative. Where marks overlap, the first in the list answers.
bool TOObsl_Obszary::ObszarPrzyEtykiecie(int x, int y, TTrafienieObszaru &wynik) const
{
    for (const auto &o : m_obszary) {
        if (o->Id >= 500000 || o->Znak == QPoint(-1, -1))
            continue;
        if (std::abs(o->Znak.x() - x) < 10 && std::abs(o->Znak.y() - y) < 10) {
            wypelnij(wynik, *o);
            return true;
        }
    }
    return false;
}

void TOObsl_Obszary::KopiaObszaru(std::int32_t id, TRekObszar &rekord) const
{
    for (const auto &o : m_obszary)
        if (o->Id == id) {
            rekord = *o;
            return;
        }
    // An unknown id gives a blank record, so the caller never goes on with the previous content.
    rekord = TRekObszar{};
}

void TOObsl_Obszary::WybierzWyswietlane()
{
    const auto &u = velmo::mapy::uslugiObszarow();
    if (u.wybierzWyswietlane)
        u.wybierzWyswietlane(*this);
}

// ---- drawing --------------------------------------------------------------------------------

void TOObsl_Obszary::RysujObszary(TOMapaWektorowa &mapa, std::int32_t pominId, bool obszary,
                                  bool stale, bool etykiety, bool tylkoSerwerowe)
{
    WczytajObszary(false);
    QImage *bmp = mapa.Bitmapa();
    if (!bmp || bmp->isNull())
        return;
    // rysujProstokat writes through the scan lines as 32-bit pixels, so other formats have to be
    // converted first.
    if (bmp->format() != QImage::Format_RGB32 && bmp->format() != QImage::Format_ARGB32)
        *bmp = bmp->convertToFormat(QImage::Format_RGB32);
    const int W = bmp->width(), H = bmp->height();
    std::vector<MicroPoint> wielokatPx;
    for (auto &op : m_obszary) {
        TRekObszar &o = *op;
        // every mark is of this map: an area left out now (not a server area this time) must not
        // answer a click with where it lay on an earlier map
        o.Etykieta = QPoint(-1000, -1000);
        o.Znak = QPoint(-1, -1);
        if (!o.Adresy.empty() || (tylkoSerwerowe && o.IdSerwera <= 0))
            continue;
        // A lower corner at exactly 0, 0 stands for an area without a position. Widoczny is asked
        // of table areas only.
        if (o.Id == pominId || (o.X1 == 0 && o.Y1 == 0) || (!o.Staly() && !o.Widoczny))
            continue;
        const QPoint a = mapa.PunktNaPiksel(o.X1, o.Y1);
        const QPoint b = mapa.PunktNaPiksel(o.X2, o.Y2);
        // Left out only when both corners lie beyond the same side. With W = 800, corners at -500
        // and 1300 stay and are cut to 0 and 800.
        if ((a.x() < 0 && b.x() < 0) || (a.x() > W && b.x() > W) || (a.y() < 0 && b.y() < 0)
            || (a.y() > H && b.y() > H))
            continue;
        wielokatPx.clear();
        // The vertices are not cut to the view like the box, because moving them would bend the
        // edges. They are pixels now, kept as MicroPoint so that the polygon functions work on
        // them.
        for (const MicroPoint &p : o.Wielokat) {
            const QPoint q = mapa.PunktMikrostopnieNaPiksel(p);
            wielokatPx.push_back({q.x(), q.y()});
        }
        const int xa = std::clamp(a.x(), 0, W), xb = std::clamp(b.x(), 0, W);
        const int ya = std::clamp(a.y(), 0, H), yb = std::clamp(b.y(), 0, H);
        const QRect r(QPoint(std::min(xa, xb), std::min(ya, yb)),
                      QPoint(std::max(xa, xb), std::max(ya, yb)));
        // r's right and bottom are its far edges themselves (not one before them)
        if ((o.Staly() && stale) || (!o.Staly() && obszary))
            rysujProstokat(o, *bmp, r, wielokatPx, etykiety);
        // Set even when the flags kept the area from being painted. It is the middle of the
        // visible part, so it moves as the map is scrolled.
        o.Znak = QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
    }
    if (!etykiety)
        return;
    // Labels get a pass of their own, or areas drawn later would cover them. The painter opens
    // only now, because rysujProstokat uses its own and an image allows one active painter at a
    // time.
    QPainter p(bmp);
    const QFont f = Obsl_Obszary::czcionkaMapy(false);
    p.setFont(f);
    const QFontMetrics fm(f);
    for (const auto &op : m_obszary) {
        const TRekObszar &o = *op;
        if (!o.Adresy.empty() || (tylkoSerwerowe && o.IdSerwera <= 0))
            continue;
        const QPoint e = o.Etykieta;
        if (e.x() < 0 || e.x() > W || e.y() < 0 || e.y() > H)
            continue;
        const QRect tlo(e, QSize(fm.horizontalAdvance(o.Nazwa), fm.height()));
        p.fillRect(tlo, QColor(255, 243, 139));
        p.setPen(Qt::black);
        // drawText places the baseline, so the ascent is added to get from the top of the label to
        // it.
        p.drawText(QPoint(e.x(), e.y() + fm.ascent()), o.Nazwa);
    }
}

void TOObsl_Obszary::rysujProstokat(TRekObszar &o, QImage &mapa, const QRect &r,
                                    const std::vector<MicroPoint> &wielokatPx, bool etykiety)
{
    const int W = mapa.width(), H = mapa.height();
    const int w = r.right() - r.left(), h = r.bottom() - r.top();
    const bool maWielokat = !o.Wielokat.empty();
    // In a view of 800 x 600 this means wider than 795 and higher than 595. Leaving here also
    // skips the picture and the label position.
    if (w > W - 5 && h > H - 5 && maWielokat) {
        // the area holds the whole view only when a corner of the view lies inside it; an area
        // around the view that leaves its corners outside (a ring, a bay) has nothing to shade
        const std::array<MicroPoint, 4> rogi{{{r.left(), r.top()},
                                              {r.right(), r.top()},
                                              {r.left(), r.bottom()},
                                              {r.right(), r.bottom()}}};
        if (std::none_of(rogi.begin(), rogi.end(), [&](const MicroPoint &q) {
                return Robocze::PunktWWielokacie(q.x, q.y, wielokatPx);
            }))
            return;
    }
    // An area of 25 pixels or less on either side gets neither shading nor a name inside, only its
    // picture and label.
    const bool duzy = w > 25 && h > 25;
    const int cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
    if (duzy && !o.Staly()) {
        const Obsl_Obszary::TabliceCienia cien(o.Kolor);
        std::vector<std::int64_t> c;
        // The bottom edge is not drawn: r may end at H, one past the last row of the image.
        for (int y = r.top(); y < r.top() + h; ++y) {
            auto *linia = reinterpret_cast<QRgb *>(mapa.scanLine(y));
            const auto cieniuj = [&](std::int64_t od, std::int64_t doX) {
                const int x0 = int(std::max<std::int64_t>(od, r.left()));
                const int x1 = int(std::min<std::int64_t>(doX, r.left() + w - 1));
                for (int x = x0; x <= x1; ++x)
                    linia[x] = cien(linia[x]);
            };
            if (!maWielokat) {
                cieniuj(r.left(), r.left() + w - 1);
                continue;
            }
            // x is inside when an odd number of the row's crossings lie at or right of it: with
            // the crossings sorted, the stretch (c[i-1], c[i]] has k - i of them
            Robocze::PrzecieciaWiersza(y, wielokatPx, c);
            std::sort(c.begin(), c.end());
            const size_t k = c.size();
            // Example: with crossings 10, 20, 30, 40 the stretches 11 to 20 and 31 to 40 are
            // shaded. Two equal crossings make an empty stretch, and nothing is shaded right of
            // the last one.
            for (size_t i = 0; i < k; ++i) {
                if (((k - i) & 1) == 0)
                    continue;
                const std::int64_t od
                        = i == 0 ? std::numeric_limits<std::int32_t>::min() : c[i - 1] + 1;
                cieniuj(od, c[i]);
            }
        }
    }
    // The name goes inside the area only when labels are off, so it does not appear twice.
    const bool napis = !o.Staly() && !etykiety && duzy && !o.Nazwa.isEmpty();
    if (napis) {
        QPainter p(&mapa);
        p.setClipRect(QRect(r.left(), r.top(), w, h));
        const QFont f = Obsl_Obszary::czcionkaMapy(true);
        p.setFont(f);
        const QFontMetrics fm(f);
        p.setPen(o.Strefa ? QColor(128, 0, 0) : QColor(Qt::white));
        // A name wider than the area starts left of it: width 100 and text 140 give -20. The clip
        // then cuts both ends evenly.
        const int x = r.left() + (w - fm.horizontalAdvance(o.Nazwa)) / 2;
        const int gora = r.top() + h / 2 + 15;
        p.drawText(QPoint(x, gora + fm.ascent()), o.Nazwa);
    }
    if (!o.Obraz.isNull()) {
        // the picture's own bottom-left pixel is its transparent colour
        const velmo::TColor przezroczysty = velmo::fromQRgb(o.Obraz.pixel(0, o.Obraz.height() - 1));
        if (duzy) {
            // inside the rectangle: cut to it (with its shadow, 4 pixels right and below)
            const QRect zasieg(QPoint(cx - o.Obraz.width() / 2, cy - o.Obraz.height() / 2),
                               QSize(o.Obraz.width() + 4, o.Obraz.height() + 4));
            const QRect prostokat(r.left(), r.top(), w, h);
            if (prostokat.contains(zasieg)) {
                Robocze::RysujBitmapeZCieniem(o.Obraz, mapa, przezroczysty, QPoint(cx, cy), 60);
            } else {
                // The drawing function takes no clip, so a picture that sticks out is drawn on a
                // copy of the rectangle, with the centre moved to the copy's coordinates, and the
                // copy is put back.
                QImage praca = mapa.copy(prostokat);
                Robocze::RysujBitmapeZCieniem(o.Obraz, praca, przezroczysty,
                                              QPoint(cx - r.left(), cy - r.top()), 60);
                QPainter p(&mapa);
                p.drawImage(prostokat.topLeft(), praca);
            }
        } else {
            // In a small area the picture is not cut, or hardly anything of it would be seen.
            Robocze::RysujBitmapeZCieniem(o.Obraz, mapa, przezroczysty, QPoint(cx, cy), 60);
        }
    }
    if (etykiety) {
        const QFontMetrics fm(Obsl_Obszary::czcionkaMapy(false));
        // Only the place is noted, centred 10 pixels below the middle; RysujObszary paints the
        // text after all areas are done.
        o.Etykieta = QPoint(cx - fm.horizontalAdvance(o.Nazwa) / 2, cy + 10);
    }
}
