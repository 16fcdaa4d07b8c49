/*
 * Stores road corridors (a route of points, middle points and sections), exchanges them with the
 * server and answers whether a position lies within one. Points are in millionths of a degree, x
 * being longitude and y latitude. A position search first tests the bounding rectangle, then
 * measures the distance to the route; the rectangles are not in the file, so ProstokatyOtaczajace
 * must run after loading and after a route changes. The list picker and the route writer are hooks
 * set from outside and shared by the tables of this class under one mutex.
 */
#include "tables/BXML_Korytarze.h"

#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "platform/ProgramFolder.h"
#include "tables/NieobecneNaSerwerze.h"
#include "tables/UsuwaniePaczkami.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <mutex>

using namespace velmo;

namespace {

// Guards both hooks below. Users copy a hook under the lock and call the copy after releasing it,
// so a slow hook does not block the setters and a hook may itself set one.
std::mutex g_hookMutex;
ZapisZadaniaTrasy g_routeWriter;
WyborZListy g_picker;

// A position in a list tag: the four characters after the three-character prefix.
std::optional<std::size_t> positionOf(QByteArrayView tag)
{
    // At most four characters are read, so a position cannot pass 9999, which also bounds how far
    // a damaged tag can grow a list. "I_O0012" gives 12. Callers make sure that something follows
    // the prefix.
    const auto n = parseInt32(tag.sliced(3).first(std::min<qsizetype>(4, tag.size() - 3)));
    if (!n || *n < 0)
        return std::nullopt;
    return std::size_t(*n);
}

// Metres between two points in millionths of a degree.
double pointDistance(const MicroPoint &a, const MicroPoint &b)
{
    // Rounded to whole metres, so points at slightly different distances often compare as equal.
    return double(roundHalfEvenToInt64(
            Robocze::OdlegloscKm(Robocze::PunktZMikrostopni(a), Robocze::PunktZMikrostopni(b))
            * 1000.0));
}

// The nearest of 51 points along the segment from q1 towards q2, stepping by a fiftieth.
double sampledDistance(const MicroPoint &p, const MicroPoint &q1, const MicroPoint &q2)
{
    // The integer division drops the remainder, so the last sample may stop up to 49 units short
    // of q2 on an axis: a difference of 120 gives steps of 2 and ends at 100.
    const std::int64_t dx = (std::int64_t(q2.x) - q1.x) / 50;
    const std::int64_t dy = (std::int64_t(q2.y) - q1.y) / 50;
    double best = pointDistance(q1, p);
    std::int64_t x = q1.x, y = q1.y;
    for (int i = 0; i < 50; ++i) {
        x += dx;
        y += dy;
        best = std::min(best, pointDistance(MicroPoint{std::int32_t(x), std::int32_t(y)}, p));
    }
    return best;
}

bool between(double v, double a, double b)
{
    // The ends count as inside and may come in either order, as a segment can run in any
    // direction.
    return (a <= v && v <= b) || (b <= v && v <= a);
}

// The distance to the straight line through the segment, measured on the globe as an offset
// applied to both coordinates; nullopt where the arithmetic gives no finite value.
std::optional<double> projectedDistance(const MicroPoint &p, const MicroPoint &q1,
                                        const MicroPoint &q2)
{
    const double px = p.x, py = p.y, x1 = q1.x, y1 = q1.y, x2 = q2.x, y2 = q2.y;
    double g = 0;
    // One coordinate within the segment's range is enough to measure to the line; with both
    // outside, the nearer end is taken instead.
    if (between(px, x1, x2) || between(py, y1, y2)) {
        const double m = x1 == x2 ? y1 - y2 : (y1 - y2) / (x1 - x2);
        const double c = y1 - m * x1;
        // In degrees. For a segment from (0, 0) to (1000, 1000) the slope is 1 and c is 0, so the
        // point (0, 1000) gives 1000 / sqrt(2) / 1000000, about 0.000707.
        g = std::abs(py - m * px - c) / std::sqrt(m * m + 1) / 1000000.0;
    } else {
        auto plain = [](double xa, double ya, double xb, double yb) {
            return std::sqrt(std::pow((xb - xa) / 1000000.0, 2)
                             + std::pow((yb - ya) / 1000000.0, 2));
        };
        // With the nearer end at (1000, 1000) and the point at (1300, 1400), the offsets 300 and
        // 400 give 500 millionths, that is 0.0005 degrees.
        g = std::min(plain(x1, y1, px, py), plain(x2, y2, px, py));
    }
    if (!std::isfinite(g))
        return std::nullopt;
    const GeoPoint at = Robocze::PunktZMikrostopni(p);
    const double m = Robocze::OdlegloscKm(at, GeoPoint{at.lat + g, at.lon + g}) * 1000.0;
    if (!std::isfinite(m))
        return std::nullopt;
    return double(roundHalfEvenToInt64(m));
}

void writePoints(TekstRekordu &out, const std::vector<TRekPunktKorytarza> &points, const char *lon,
                 const char *lat)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Both lines of a point carry the same position, which is how the reader joins them again.
        const QByteArray pos = intText(std::int64_t(i), 4);
        out.liczba(QByteArray(QByteArray(lon) + pos), points[i].x);
        out.liczba(QByteArray(QByteArray(lat) + pos), points[i].y);
    }
}

} // namespace

TOBXML_Korytarze::TOBXML_Korytarze(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_Korytarze", folder);
    FunkcjaPorownania = &Porownaj;
}

std::unique_ptr<TOBXML_Korytarze> TOBXML_Korytarze::TabelaDrogPlatnych(QObject *parent)
{
    auto t = std::make_unique<TOBXML_Korytarze>(parent);
    // The path replaces the one set up by the constructor. The table is returned without being
    // loaded.
    t->PlikXML = programPath(QStringLiteral("DrogiPlatne.xml"));
    return t;
}

void TOBXML_Korytarze::InicjujRekord(TRekBXML_Korytarz &r) const
{
    // Whatever the record held is dropped. czytajRekord begins from this state too, so a block
    // without SN or DATA gets 1 and the time of reading.
    r = TRekBXML_Korytarz{};
    r.SN = 1;
    r.DATA = velmo::now();
    r.XMODDATA = r.DATA;
}

std::unique_ptr<TRekBXML_Korytarz> TOBXML_Korytarze::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_Korytarz>();
    InicjujRekord(*r);
    return r;
}

void TOBXML_Korytarze::KopiujRekord(TRekBXML_Korytarz &target, const TRekBXML_Korytarz &source)
{
    // the lists are values: the target's entries are replaced by copies of the source's
    target = source;
}

std::optional<QString> TOBXML_Korytarze::BladDlugosci(const TRekBXML_Korytarz &r)
{
    const std::pair<const char *, std::size_t> lists[]
            = {{"punktów trasy", r.Trasa.size()},
               {"punktów pośrednich", r.PunktyPosrednie.size()},
               {"odcinków", r.Odcinki.size()}};
    // The first list over the limit is the one named; a list of exactly kMaksPozycji entries still
    // passes.
    for (const auto &[what, n] : lists) {
        if (n > kMaksPozycji)
            return QStringLiteral("Korytarz \"%1\" ma %2 %3, a zapisać można najwyżej %4")
                    .arg(r.NAZWA)
                    .arg(qulonglong(n))
                    .arg(QString::fromUtf8(what))
                    .arg(qulonglong(kMaksPozycji));
    }
    return std::nullopt;
}

void TOBXML_Korytarze::zapiszRekord(const TRekBXML_Korytarz &r, TekstRekordu &out, CelTekstu) const
{
    // a fifth digit would read back as another position: such a corridor is not written at all
    if (const auto error = BladDlugosci(r)) {
        // Reported ahead of the opening tag, so no part of the corridor's block gets written. The
        // reader takes four characters, so position 12345 would come back as 1234.
        out.niepowodzenie(*error);
        return;
    }
    out.otwarcie(Znacznik);
    out.liczba("SN", r.SN);
    out.data("DATA", r.DATA);
    out.data("XDATA", r.XDATA);
    out.liczba("XID", r.XID);
    out.data("XMODDATA", r.XMODDATA);
    out.tekst("NAZWA", r.NAZWA, kNazwa);
    out.data("D_OO", r.D_OO);
    out.data("D_OD", r.D_OD);
    out.liczba("I_KT", r.I_KT);
    out.liczba("I_KN", r.I_KN);
    out.liczba("I_KK", r.I_KK);
    out.liczba("I_ML", r.I_ML);
    out.liczba("I_PPO", r.I_PP.x);
    out.liczba("I_PPA", r.I_PP.y);
    out.liczba("I_KKO", r.I_KKP.x);
    out.liczba("I_KKA", r.I_KKP.y);
    // The text is cut to its limit, then its line ends are encoded, and the encoded form is split
    // into numbered pieces. The reader has room for pieces 0 to 3.
    QList<QByteArray> pieces;
    ObslXML::PodzielNaCzesci(ObslXML::KodujKonceLinii(bajtyPola(r.S_OP, kOpis)), kCzescOpisu,
                             kOpisKodowany / kCzescOpisu, pieces);
    for (int i = 0; i < pieces.size(); ++i)
        out.surowa(QByteArray(QByteArray("S_OP") + intText(i, 3)), pieces[i]);
    writePoints(out, r.Trasa, "I_O", "I_A");
    writePoints(out, r.PunktyPosrednie, "I_P", "I_B");
    for (std::size_t i = 0; i < r.Odcinki.size(); ++i)
        out.liczba(QByteArray(QByteArray("I_I") + intText(std::int64_t(i), 4)), r.Odcinki[i]);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_Korytarz> TOBXML_Korytarze::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    // each list remembers the position of its last line, so that the longitude and the latitude
    // of one position land in one entry
    struct Cursor
    {
        std::optional<std::size_t> pos;
    } route, middle, sections;
    QByteArray opis[4];
    QByteArrayView tag, value;
    auto point = [](std::vector<TRekPunktKorytarza> &list, Cursor &c,
                    std::size_t pos) -> TRekPunktKorytarza & {
        // The cursor starts without a position, so even position 0 passes through the size check.
        // A list grows and does not shrink here: if position 5 comes first, 0 to 4 appear as
        // default points until their own lines arrive. The reference holds until the list next
        // grows.
        if (c.pos != pos) {
            c.pos = pos;
            if (list.size() < pos + 1)
                list.resize(pos + 1);
        }
        return list[pos];
    };
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // The exact tags must be tested ahead of the list prefixes: "I_PPO" and "I_PPA" also start
        // with "I_P" and would otherwise be taken for middle points with an unreadable position.
        if (tag == "SN")
            r->SN = liczbaPola(value);
        else if (tag == "XID")
            r->XID = liczbaPola(value);
        else if (tag == "I_KN")
            r->I_KN = liczbaPola(value);
        else if (tag == "I_PPO")
            r->I_PP.x = liczbaPola(value);
        else if (tag == "I_PPA")
            r->I_PP.y = liczbaPola(value);
        else if (tag == "I_KKO")
            r->I_KKP.x = liczbaPola(value);
        else if (tag == "I_KKA")
            r->I_KKP.y = liczbaPola(value);
        else if (tag == "I_KT")
            r->I_KT = liczbaPola(value, 16777215);
        else if (tag == "I_KK")
            r->I_KK = liczbaPola(value, 255);
        else if (tag == "I_ML")
            r->I_ML = liczbaPola(value);
        else if (tag == "DATA")
            r->DATA = dataPola(value);
        else if (tag == "XDATA")
            r->XDATA = dataPola(value);
        else if (tag == "XMODDATA")
            r->XMODDATA = dataPola(value);
        else if (tag == "D_OO")
            r->D_OO = dataPola(value);
        else if (tag == "D_OD")
            r->D_OD = dataPola(value);
        else if (tag == "NAZWA")
            r->NAZWA = tekstPola(value, kNazwa);
        else if (tag.startsWith("S_OP")) {
            // "S_OP002" fills piece 2. The pieces are stored by number, so the order of their
            // lines does not matter; other numbers are ignored.
            const auto n = parseInt32(tag.sliced(4).first(std::min<qsizetype>(3, tag.size() - 4)));
            if (n && *n >= 0 && *n <= 3)
                opis[*n] = value.toByteArray();
        } else if (tag.size() > 3
                   && (tag.startsWith("I_O") || tag.startsWith("I_A") || tag.startsWith("I_P")
                       || tag.startsWith("I_B") || tag.startsWith("I_I"))) {
            // A line whose position cannot be read is skipped and the rest of the block still
            // counts.
            const auto pos = positionOf(tag);
            if (!pos)
                continue;
            const char kind = tag[2];
            const std::int32_t v = liczbaPola(value);
            if (kind == 'O' || kind == 'A') {
                TRekPunktKorytarza &p = point(r->Trasa, route, *pos);
                (kind == 'O' ? p.x : p.y) = v;
            } else if (kind == 'P' || kind == 'B') {
                TRekPunktKorytarza &p = point(r->PunktyPosrednie, middle, *pos);
                (kind == 'P' ? p.x : p.y) = v;
            } else {
                if (sections.pos != *pos) {
                    sections.pos = *pos;
                    // Gaps are filled with -1, which NumeryOdcinkow skips; a 0 would pass for a
                    // real position.
                    if (r->Odcinki.size() < *pos + 1)
                        r->Odcinki.resize(*pos + 1, -1);
                }
                r->Odcinki[*pos] = v;
            }
        }
    }
    // Joined before decoding, because the text was encoded before it was split. A missing piece
    // adds nothing.
    r->S_OP = tekstKodowanyPola(QByteArray(opis[0] + opis[1] + opis[2] + opis[3]), kOpis);
    return r;
}

bool TOBXML_Korytarze::WczytajZProstokatami()
{
    const bool ok = Wczytaj();
    // Done even when loading fails, so the records then in the table have rectangles that fit
    // their routes.
    ProstokatyOtaczajace();
    return ok;
}

void TOBXML_Korytarze::ProstokatyOtaczajace()
{
    for (auto &r : Rekordy) {
        // Cleared first, so a corridor that has lost its route does not keep an old rectangle.
        r->ProstokatMinDl = r->ProstokatMinSz = r->ProstokatMaxDl = r->ProstokatMaxSz = 0;
        if (r->Trasa.empty())
            continue;
        MicroPoint lo = r->Trasa.front(), hi = r->Trasa.front();
        for (const MicroPoint &p : r->Trasa) {
            lo.x = std::min(lo.x, p.x);
            lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x);
            hi.y = std::max(hi.y, p.y);
        }
        // Turned into degrees, the unit PunktWProstokacie compares in: 21012345 becomes 21.012345.
        r->ProstokatMinDl = lo.x / 1e6;
        r->ProstokatMinSz = lo.y / 1e6;
        r->ProstokatMaxDl = hi.x / 1e6;
        r->ProstokatMaxSz = hi.y / 1e6;
    }
}

bool TOBXML_Korytarze::UsunPowtorzonePunktyIZapisz()
{
    for (auto &r : Rekordy) {
        auto &t = r->Trasa;
        if (t.size() < 2)
            continue;
        // Just neighbouring repeats go: A A B A becomes A B A, so a route may still return to a
        // place. The records in memory change as well, but their rectangles stay valid, since each
        // distinct point remains.
        t.erase(std::unique(t.begin(), t.end()), t.end());
    }
    return Zapisz();
}

bool TOBXML_Korytarze::CzyAktywny(const TRekBXML_Korytarz &r, TDateTime teraz)
{
    // A date of 0 or less leaves that side open; a date that is set belongs to the active period
    // itself.
    const bool from = r.D_OO > 0, to = r.D_OD > 0;
    if (from && to)
        return r.D_OO <= teraz && teraz <= r.D_OD;
    if (from)
        return teraz >= r.D_OO;
    if (to)
        return teraz <= r.D_OD;
    return true;
}

bool TOBXML_Korytarze::CzyAktywny(const TRekBXML_Korytarz &r)
{
    return CzyAktywny(r, velmo::now());
}

bool TOBXML_Korytarze::PunktWProstokacie(const TRekBXML_Korytarz &r, double dl, double sz)
{
    // A cheap test ahead of the distance measurement. The margin of 0.05 degrees is about 5.5 km
    // north to south, and less from east to west away from the equator. A longitude range of 21.0
    // to 21.2 still accepts 20.96.
    return CzyAktywny(r) && dl >= r.ProstokatMinDl - 0.05 && dl <= r.ProstokatMaxDl + 0.05
           && sz >= r.ProstokatMinSz - 0.05 && sz <= r.ProstokatMaxSz + 0.05;
}

std::int32_t TOBXML_Korytarze::OdlegloscOdKorytarza(const TRekBXML_Korytarz &r, std::int32_t &hint,
                                                    double dl, double sz)
{
    try {
        const auto &t = r.Trasa;
        const std::int32_t n = std::int32_t(t.size());
        // A single point makes no segment to measure to. In this case, and for an inactive
        // corridor, the hint is left as it was.
        if (n < 2 || !CzyAktywny(r))
            return kPozaKorytarzem;
        const MicroPoint p = Robocze::PunktNaMikrostopnie(GeoPoint{sz, dl});
        std::int32_t from = 0, to = n - 1;
        // A hint of -1 searches the whole route; otherwise it is the nearest point of the previous
        // call and just its neighbourhood is searched. With 200 points and a hint of 180 that is
        // 130 to 199. A position that has jumped further along the route needs -1 again.
        if (hint != -1) {
            from = std::clamp(hint - 50, 0, n - 1);
            to = std::clamp(hint + 50, 0, n - 1);
        }
        std::int32_t e = from;
        // Starting from infinity lets the first finite distance win; among equal distances the
        // earliest point stays.
        double best = std::numeric_limits<double>::infinity();
        for (std::int32_t i = from; i <= to; ++i) {
            const double d = pointDistance(t[size_t(i)], p);
            if (d < best) {
                best = d;
                e = i;
            }
        }
        // Handed back so that the next call for the same route can start from here.
        hint = e;
        double result = 0;
        // The first and the last point touch one segment, the others two; there the smaller of
        // both distances counts.
        if (e == 0) {
            result = sampledDistance(p, t[0], t[1]);
        } else if (e == n - 1) {
            result = sampledDistance(p, t[size_t(e - 1)], t[size_t(e)]);
        } else {
            const auto a = projectedDistance(p, t[size_t(e - 1)], t[size_t(e)]);
            const auto b = projectedDistance(p, t[size_t(e)], t[size_t(e + 1)]);
            // When either projection fails, both segments are sampled, so the two distances
            // compared come from the same method.
            if (a && b)
                result = std::min(*a, *b);
            else
                result = std::min(sampledDistance(p, t[size_t(e - 1)], t[size_t(e)]),
                                  sampledDistance(p, t[size_t(e)], t[size_t(e + 1)]));
        }
        // Checked ahead of the cast, because converting a double outside the range of int32 is
        // undefined.
        if (!std::isfinite(result) || result > double(INT32_MAX))
            return kBladOdleglosci;
        return std::int32_t(result);
    } catch (...) {
        return kBladOdleglosci;
    }
}

TRekBXML_Korytarz *TOBXML_Korytarze::KorytarzDlaPunktu(double dl, double sz) const
{
    for (const auto &r : Rekordy) {
        if (!PunktWProstokacie(*r, dl, sz))
            continue;
        // A fresh hint for each corridor, since a point number means nothing on another route. The
        // first corridor in list order within its I_ML metres is returned, even if a later one is
        // nearer.
        std::int32_t hint = -1;
        if (OdlegloscOdKorytarza(*r, hint, dl, sz) <= r->I_ML)
            return r.get();
    }
    return nullptr;
}

int TOBXML_Korytarze::IndeksNazwy(const QString &name) const
{
    // The comparison is exact, letter case included, and the first of several equal names is
    // returned.
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->NAZWA == name)
            return int(i);
    return -1;
}

TRekBXML_Korytarz *TOBXML_Korytarze::KorytarzWgId(std::int32_t id) const
{
    // Goes through the table's index by id, whereas IndeksWgId scans the list and returns a row
    // number.
    return Robocze::IndeksSzukaj(Indeks, id);
}

int TOBXML_Korytarze::IndeksWgId(std::int32_t id) const
{
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->XID == id)
            return int(i);
    return -1;
}

void TOBXML_Korytarze::ustawWyborZListy(WyborZListy wybor)
{
    std::lock_guard lock(g_hookMutex);
    g_picker = std::move(wybor);
}

int TOBXML_Korytarze::WybierzZListy(bool bezLokalnych) const
{
    WyborZListy picker;
    {
        std::lock_guard lock(g_hookMutex);
        picker = g_picker;
    }
    // Without a picker the answer is the same -1 as for a choice that was given up.
    if (!picker)
        return -1;
    QStringList names;
    // Local corridors are those with a negative XID; 0 stays in the list.
    for (const auto &r : Rekordy)
        if (!bezLokalnych || r->XID >= 0)
            names.append(r->NAZWA);
    names.sort();
    const std::optional<QString> chosen = picker(names);
    // The names were sorted, so a position among them is no row of the table; the chosen name is
    // looked up again.
    return chosen ? IndeksNazwy(*chosen) : -1;
}

int TOBXML_Korytarze::WyslijNaSerwer(const std::vector<TRekBXML_Korytarz *> *lista)
{
    Eksport o;
    o.znacznikEksportu = true;
    // The export saves through this, so repeated points are removed from the table whenever it
    // does.
    o.zapisz = [this] {
        return UsunPowtorzonePunktyIZapisz();
    };
    return eksportuj(lista, o);
}

int TOBXML_Korytarze::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    // a corridor that had a server identifier and does not come back stays as a local one
    for (auto &r : Rekordy)
        r->BrakNaSerwerze = r->XID > 0 ? 1 : 0;
    Import o;
    o.regula = RegulaImportu::ZachowajLokalne;
    o.spakowane = true;
    o.modDataTeraz = true;
    // Clears the mark set above for a corridor the server did return. Those still marked after the
    // pass are what przenumerujNieobecne goes by, so the marking has to come before importuj.
    o.dopasowany = [](TRekBXML_Korytarz &r) {
        r.BrakNaSerwerze = 0;
    };
    o.poPrzejsciu = [this] {
        return przenumerujNieobecne(*this);
    };
    o.zapisz = [this] {
        return UsunPowtorzonePunktyIZapisz();
    };
    return importuj(sn, od, do_, o);
}

int TOBXML_Korytarze::UsunNaSerwerze(const std::vector<TRekBXML_Korytarz *> &lista)
{
    return usunNaSerwerze(lista);
}

int TOBXML_Korytarze::UsunNaSerwerzePaczkami(const std::vector<TRekBXML_Korytarz *> &lista)
{
    return usunPaczkami(lista, 101, 100, [this](const std::vector<TRekBXML_Korytarz *> &b) {
        // Each batch goes through the ordinary deletion, so both ways of deleting treat a record
        // alike.
        return UsunNaSerwerze(b);
    });
}

std::vector<std::int32_t> TOBXML_Korytarze::NumeryOdcinkow(const TRekBXML_Korytarz &r)
{
    // a point ends with the number of the last entry whose position is at least its own
    std::vector<std::int32_t> numbers(r.Trasa.size(), 0);
    // Later entries overwrite earlier ones. With five points and the entries 3 and 1, points 0 to
    // 3 get 0, then points 0 and 1 get 1, which leaves 1, 1, 0, 0, 0.
    for (std::size_t k = 0; k < r.Odcinki.size(); ++k) {
        const std::int32_t v = r.Odcinki[k];
        if (v < 0)
            continue;
        // A position past the end is held to the last point. For an empty route the subtraction
        // wraps to the largest size_t, and the second condition of the loop is what keeps it from
        // running.
        const std::size_t last = std::min<std::size_t>(std::size_t(v), numbers.size() - 1);
        for (std::size_t p = 0; p <= last && p < numbers.size(); ++p)
            numbers[p] = std::int32_t(k);
    }
    return numbers;
}

void TOBXML_Korytarze::ustawZapisZadaniaTrasy(ZapisZadaniaTrasy writer)
{
    std::lock_guard lock(g_hookMutex);
    g_routeWriter = std::move(writer);
}

bool TOBXML_Korytarze::ZapiszJakoTrasePTV(const TRekBXML_Korytarz &r, const QString &path,
                                          const QString &name) const
{
    if (r.Trasa.empty())
        return false;
    ZapisZadaniaTrasy writer;
    {
        std::lock_guard lock(g_hookMutex);
        writer = g_routeWriter;
    }
    if (!writer)
        return false;
    // Holds one number per route point, so the same index serves both lists below.
    const std::vector<std::int32_t> numbers = NumeryOdcinkow(r);
    std::vector<TPunktTrasyPTV> points;
    points.reserve(r.Trasa.size());
    for (std::size_t i = 0; i < r.Trasa.size(); ++i)
        points.push_back({Robocze::PunktZMikrostopni(r.Trasa[i]), numbers[i]});
    std::vector<GeoPoint> stations;
    // The stations run from I_PP through the middle points in their stored order to I_KKP, so
    // there are at least two even without middle points.
    stations.push_back(Robocze::PunktZMikrostopni(r.I_PP));
    for (const MicroPoint &p : r.PunktyPosrednie)
        stations.push_back(Robocze::PunktZMikrostopni(p));
    stations.push_back(Robocze::PunktZMikrostopni(r.I_KKP));
    return writer(path, name, points, stations);
}
