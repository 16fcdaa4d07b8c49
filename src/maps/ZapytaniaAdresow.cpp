/*
 * Builds the XML queries for a map server's address service and reads its answers back into
 * address records. The builders put escaped values into fixed templates; the readers find elements
 * through ObslXML or, for Degeocode, with a one-pass tag scanner. A TextPointInfo answer is
 * matched to the records by a number written into each point, a Degeocode answer by position
 * alone, so the query and its reader must get the same list, order and range. No state is kept
 * between calls.
 */
#include "maps/ZapytaniaAdresow.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeLiczby.h"

#include <cstring>

namespace velmo::mapy::adresy {

namespace {

constexpr int kPole = 64;

QByteArray linie(std::initializer_list<QByteArray> l)
{
    QByteArray t;
    for (const QByteArray &x : l)
        t += x + "\r\n";
    return t;
}

// The ampersand has to be replaced first. If "<" were done before it, the "&" of the new "&lt;"
// would be escaped again and give "&amp;lt;".
QByteArray escape(QByteArray t)
{
    if (t.contains('&'))
        t.replace("&", "&amp;");
    if (t.contains('<'))
        t.replace("<", "&lt;");
    if (t.contains('>'))
        t.replace(">", "&gt;");
    return t;
}

// The entities of XML text: the five named ones and numeric references.
QString decode(const QString &t)
{
    if (!t.contains(u'&'))
        return t;
    QString out;
    out.reserve(t.size());
    // One pass from left to right, so decoded text is not decoded again: "&amp;lt;" gives "&lt;"
    // and not "<".
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const qsizetype semi = c == u'&' ? t.indexOf(u';', i) : -1;
        // The ';' may stand at most 10 characters after the '&'; "&#x10FFFF;" needs 9. With none
        // that near, the '&' is ordinary text, as in "A & B".
        if (semi < 0 || semi - i > 10) {
            out += c;
            continue;
        }
        const QStringView name = QStringView(t).mid(i + 1, semi - i - 1);
        char32_t cp = 0;
        if (name == u"amp")
            cp = '&';
        else if (name == u"lt")
            cp = '<';
        else if (name == u"gt")
            cp = '>';
        else if (name == u"quot")
            cp = '"';
        else if (name == u"apos")
            cp = '\'';
        else if (name.size() > 1 && name.at(0) == u'#') {
            bool ok = false;
            const bool hex = name.at(1) == u'x' || name.at(1) == u'X';
            const uint v = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok && v > 0 && v <= 0x10FFFF)
                cp = v;
        }
        // An unknown name or a bad number keeps its '&', and the characters after it are read as
        // usual.
        if (cp == 0) {
            out += c;
            continue;
        }
        out += QString::fromUcs4(&cp, 1);
        i = semi;
    }
    return out;
}

// Leaves the ADDRESS element open: the caller adds its fields and closes it. The middle point and
// map size are fixed and do not depend on the address asked for.
QByteArray naglowekMiejsca()
{
    return linie({"\t<MID_POINT>", "\t\t<LON>19.195902</LON>", "\t\t<LAT>51.753769</LAT>",
                  "\t</MID_POINT>", "\t<ZOOM>3</ZOOM>", "\t<WIDTH>1024</WIDTH>",
                  "\t<HEIGHT>768</HEIGHT>", "   <ADDRESS ID=\"1\">"});
}

// Writes the value as it comes, so callers escape it first with UtfXml or SurowyXml.
QByteArray pole(const char *tag, const QByteArray &wartosc)
{
    return QByteArray("\t\t<") + tag + '>' + wartosc + "</" + tag + ">\r\n";
}

// A value of an element: UTF-8, entities decoded, cut to a field.
QString wartosc(QByteArrayView tekst, QByteArrayView tag, int max = kPole)
{
    // A missing element gives an empty text; a caller that must know whether it was there asks
    // jest(). The cut comes after decoding, so it cannot split an entity.
    QByteArray v;
    if (!ObslXML::WartoscZnacznika(tekst, tag, v))
        return {};
    return ZUtf(v).left(max);
}

bool jest(QByteArrayView tekst, const char *tag)
{
    QByteArray v;
    return ObslXML::WartoscZnacznika(tekst, tag, v);
}

} // namespace

QByteArray UtfXml(const QString &tekst) { return escape(tekst.toUtf8()); }

// The cut comes before the escaping, so max counts stored bytes: with max 3, "A&BC" becomes "A&B"
// and then "A&amp;B".
QByteArray SurowyXml(const QString &tekst, int max) { return escape(velmo::toCp1250(tekst).left(max)); }

QString ZUtf(QByteArrayView wartosc)
{
    QString t = QString::fromUtf8(wartosc);
    // most values hold no entity: the bytes tell it cheaper than the text
    return wartosc.contains('&') ? decode(t) : t;
}

namespace {
// A value cut to its field.
QString zUtf(QByteArrayView wartosc, int max)
{
    QString t = ZUtf(wartosc);
    if (t.size() > max)
        t.truncate(max);
    return t;
}
} // namespace

QByteArray Liczba8(double v)
{
    // At this precision the 'g' format turns to an exponent below 0.0001 and from 100000000 up.
    // 0.00001234 first gives "1.234e-05", then "0.000012340000" and at last "0.00001234".
    QByteArray t = QByteArray::number(v, 'g', 8);
    if (t.contains('e') || t.contains('E')) {
        // far from the positions of a map: the plain form, trailing zeros dropped
        t = QByteArray::number(v, 'f', 12);
        // The point ends this loop, so zeros of the whole part survive: "100000000.000000000000"
        // comes down to "100000000." and the next step drops the point.
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.'))
            t.chop(1);
    }
    return t;
}

void Wyczysc(TRekAdresPozycji &a) { a = TRekAdresPozycji{}; }

// Each field is written even when empty. The postal code and house number go in as code page 1250
// bytes cut to their field, the others as UTF-8 at full length.
QByteArray ZapytanieTextGeocode(const TRekAdresPozycji &a)
{
    return "<QUERY TYPE=\"TextGeocode\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\" "
           "ASCII_SEARCH=\"Yes\">\r\n"
           + naglowekMiejsca() + pole("COUNTRY", UtfXml(a.Kraj))
           + pole("COUNTY", UtfXml(a.Wojewodztwo)) + pole("DISTRICT", UtfXml(a.Powiat))
           + pole("CITY", UtfXml(a.Miasto))
           + pole("ZIP", SurowyXml(a.KodPocztowy, TRekAdresPozycji::kKodPocztowy))
           + pole("STREET", UtfXml(a.Ulica))
           + pole("NUMBER", SurowyXml(a.NumerDomu, TRekAdresPozycji::kNumerDomu))
           + "\t</ADDRESS>\r\n</QUERY>\r\n";
}

static QByteArray poczatekTextSearch()
{
    return "<QUERY TYPE=\"TextSearch\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\" "
           "ASCII_SEARCH=\"Yes\" MAX_RESULTS=\"35\">\r\n"
           + naglowekMiejsca();
}

QByteArray ZapytanieSzukajMiejscowosci(const TRekAdresPozycji &a)
{
    return poczatekTextSearch() + pole("COUNTRY", UtfXml(a.Kraj)) + pole("CITY", UtfXml(a.Miasto))
           + "\t</ADDRESS>\r\n</QUERY>\r\n";
}

// Region, district and street are left out when empty instead of being sent as empty elements.
QByteArray ZapytanieSzukajUlic(const TRekAdresPozycji &a)
{
    QByteArray t = poczatekTextSearch() + pole("COUNTRY", UtfXml(a.Kraj));
    if (!a.Wojewodztwo.isEmpty())
        t += pole("COUNTY", UtfXml(a.Wojewodztwo));
    if (!a.Powiat.isEmpty())
        t += pole("DISTRICT", UtfXml(a.Powiat));
    t += pole("CITY", UtfXml(a.Miasto));
    if (!a.Ulica.isEmpty())
        t += pole("STREET", UtfXml(a.Ulica));
    return t + "\t</ADDRESS>\r\n</QUERY>\r\n";
}

// Record k gets the ID k + 1, and CzytajTextPointInfo subtracts the 1 again to find it. The
// pointers must not be null.
QByteArray ZapytanieTextPointInfo(const std::vector<TRekZapytanieAdresu *> &rekordy)
{
    QByteArray t = "<QUERY TYPE=\"TextPointInfo\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\">\r\n";
    t.reserve(t.size() + qsizetype(rekordy.size()) * 90 + 200);
    for (std::size_t k = 0; k < rekordy.size(); ++k) {
        t += "   <MAP_POINT ID=\"" + QByteArray::number(qulonglong(k + 1)) + "\">\r\n";
        t += "\t\t<LON>" + Liczba8(rekordy[k]->Dlugosc) + "</LON>\r\n";
        t += "\t\t<LAT>" + Liczba8(rekordy[k]->Szerokosc) + "</LAT>\r\n";
        t += "   </MAP_POINT>\r\n";
    }
    const double dl = rekordy.empty() ? 0 : rekordy.front()->Dlugosc;
    const double sz = rekordy.empty() ? 0 : rekordy.front()->Szerokosc;
    t += linie({"\t<MID_POINT>", "\t\t<LON>" + Liczba8(dl) + "</LON>",
                "\t\t<LAT>" + Liczba8(sz) + "</LAT>", "\t</MID_POINT>", "\t<ZOOM>10</ZOOM>",
                "\t<WIDTH>1024</WIDTH>", "\t<HEIGHT>768</HEIGHT>", "</QUERY>"});
    return t;
}

QByteArray ZapytanieDegeocode(const std::vector<TRekZapytanieAdresu *> &rekordy, std::size_t od,
                              std::size_t ile, const QByteArray &sesja)
{
    QByteArray t = linie({"<QUERY>", "<MC_QUERY_NAME>Degeocode</MC_QUERY_NAME>",
                          "<SessionID>" + sesja + "</SessionID>", "<MiddlePoint>",
                          "<Longitude>21.008</Longitude>", "<Latitude>52.207</Latitude>",
                          "</MiddlePoint>", "<MapAltitude>13</MapAltitude>",
                          "<MapRotation>0</MapRotation>", "<MapTilt>0</MapTilt>",
                          "<MapProjection>Mercator</MapProjection>",
                          "<MapProjectionParams></MapProjectionParams>", "<MapPoints>"});
    t.reserve(t.size() + qsizetype(ile) * 80 + 600);
    // The second test ends the pack with the list: for 100 records, od 90 and ile 50 give ten
    // items.
    for (std::size_t k = od; k < od + ile && k < rekordy.size(); ++k) {
        t += "<ITEM>\r\n<Longitude>" + Liczba8(rekordy[k]->Dlugosc) + "</Longitude>\r\n";
        t += "<Latitude>" + Liczba8(rekordy[k]->Szerokosc) + "</Latitude>\r\n</ITEM>\r\n";
    }
    t += linie({"</MapPoints>", "<QueryRadius>300</QueryRadius>", "<DegeocodeLayers>",
                "<ITEM>Buildings</ITEM>", "<ITEM>Cities</ITEM>", "<ITEM>IndustrialAreas</ITEM>",
                "<ITEM>Localize</ITEM>", "<ITEM>Peaks</ITEM>", "<ITEM>Roads</ITEM>",
                "<ITEM>Seas</ITEM>", "<ITEM>Squares</ITEM>", "<ITEM>Area0</ITEM>",
                "<ITEM>Area1</ITEM>", "<ITEM>Area2</ITEM>", "<ITEM>Area3</ITEM>",
                "<ITEM>Area9</ITEM>", "</DegeocodeLayers>",
                "<OnlyNamedEntries>TRUE</OnlyNamedEntries>",
                "<UseViewVisibility>FALSE</UseViewVisibility>", "</QUERY>"});
    return t;
}

int CzytajTextGeocode(const QByteArray &odp, double &szer, double &dl)
{
    QByteArray punkt;
    if (!ObslXML::WartoscZnacznikaAtr(odp, "MAP_POINT ID=\"1\"", punkt))
        return 1;
    QByteArray lon, lat;
    const bool jestLon = ObslXML::WartoscZnacznika(punkt, "LON", lon);
    if (jestLon)
        dl = Robocze::TekstNaLiczbe(lon.trimmed());
    // A missing LON is reported here too, after the search for LAT. szer is written on success
    // alone.
    if (!ObslXML::WartoscZnacznika(punkt, "LAT", lat) || !jestLon)
        return 1;
    szer = Robocze::TekstNaLiczbe(lat.trimmed());
    return 0;
}

// The answer comes by value because it is used up: each element found is cut out before the next
// search. QByteArray detaches on the first cut, so the caller's bytes stay whole. Towns are added
// behind those already in lista.
void CzytajMiejscowosci(QByteArray odp, const QString &kraj, std::vector<TRekAdresPozycji> &lista)
{
    qsizetype start = 0, dl = 0;
    while (ObslXML::ZnajdzElement(odp, "ADDRESS", start, dl)) {
        // start counts from 1, hence the - 1. The view points into odp and is invalid after the
        // remove() below, so what is kept must be copied out before it.
        const QByteArrayView el(odp.constData() + start - 1, dl);
        if (jest(el, "COUNTY") && jest(el, "DISTRICT") && jest(el, "CITY")) {
            TRekAdresPozycji a;
            a.Kraj = kraj.left(kPole);
            a.Wojewodztwo = wartosc(el, "COUNTY");
            a.Powiat = wartosc(el, "DISTRICT");
            a.Miasto = wartosc(el, "CITY");
            lista.push_back(std::move(a));
        }
        odp.remove(start - 1, dl);
    }
}

void CzytajUlice(QByteArray odp, QStringList &lista)
{
    qsizetype start = 0, dl = 0;
    while (ObslXML::ZnajdzElement(odp, "ADDRESS", start, dl)) {
        const QByteArrayView el(odp.constData() + start - 1, dl);
        if (jest(el, "STREET"))
            lista.append(wartosc(el, "STREET", TRekAdresPozycji::kUlica));
        odp.remove(start - 1, dl);
    }
}

void CzytajTextPointInfo(const QByteArray &odp, const std::vector<TRekZapytanieAdresu *> &rekordy)
{
    qsizetype od = 0;
    while (true) {
        const qsizetype a = odp.indexOf("<ADDRESS", od);
        if (a < 0)
            break;
        const qsizetype b = odp.indexOf("</ADDRESS>", a);
        if (b < 0)
            break;
        const QByteArrayView el(odp.constData() + a, b + 10 - a);
        od = b + 10;
        // Guarantees the 20 bytes that first() takes below. An element with nothing inside, 26
        // bytes for a one-digit ID, is skipped and its record stays as it was.
        if (el.size() < 40)
            continue;
        const QByteArray numer = ObslXML::TekstWCudzyslowie(el.first(20));
        bool ok = false;
        const qlonglong k = numer.toLongLong(&ok);
        // For three records, the numbers 0 and 4 are both passed over. This must come before the
        // index is formed.
        if (!ok || k < 1 || k > qlonglong(rekordy.size()))
            continue;
        TRekAdresPozycji &r = rekordy[std::size_t(k - 1)]->Adres;
        r.Kraj = wartosc(el, "COUNTRY");
        r.Wojewodztwo = wartosc(el, "COUNTY");
        r.Powiat = wartosc(el, "DISTRICT");
        r.Ulica.clear();
        // The road's text goes into the house number and, with that field's cut, into the street.
        // A STREET found below replaces the street and leaves the road in the number.
        if (jest(el, "ROAD")) {
            r.NumerDomu = wartosc(el, "ROAD", TRekAdresPozycji::kNumerDomu);
            r.Ulica = r.NumerDomu;
        }
        if (jest(el, "CITY"))
            r.Miasto = wartosc(el, "CITY");
        if (jest(el, "STREET"))
            r.Ulica = wartosc(el, "STREET", TRekAdresPozycji::kUlica);
        r.PelnyAdres = PelnaLinia(r.Kraj, r.Miasto, r.Ulica);
    }
}

namespace {

// One chunk of a Degeocode answer read in one pass over its tags: the area names and the Name of
// the first City, Street, Road and InternationalRoad element.
struct Kawalek
{
    // The values before Liczba index wart and jest, and Liczba is their count. City to IntRoad
    // also name the containers that czytaj() follows.
    enum Pole { Area0, Area1, Area2, City, Street, Road, IntRoad, Liczba };
    // Views into the answer's bytes, not copies, so the answer must outlive the chunk.
    QByteArrayView wart[Liczba];
    bool jest[Liczba] = {};

    // Reads the tags from p up to the next "</ITEM>" and returns where the chunk's closing tag
    // begins (koniec when the text holds none). The names of the answer's tags are known, so a tag
    // is recognised by comparing its first bytes, "<" found by memchr, and no tag is scanned for
    // its ">" byte by byte; a tag of another name is passed over by the next search for "<"
    // (no "<" stands inside a tag).
    const char *czytaj(const char *p, const char *koniec)
    {
        int pojemnik = -1; // the container whose Name is read next
        while (true) {
            p = static_cast<const char *>(std::memchr(p, '<', std::size_t(koniec - p)));
            if (!p)
                return koniec;
            const char *t = p + 1;
            const std::size_t reszta = std::size_t(koniec - t);
            const auto zaczynaSie = [t, reszta](const char *nazwa, std::size_t dl) {
                return reszta >= dl && std::memcmp(t, nazwa, dl) == 0;
            };
            p = t;
            if (reszta > 0 && *t == '/') {
                if (zaczynaSie("/ITEM>", 6))
                    return t - 1;
                // A Name that comes after the container's closing tag belongs to something else
                // and must not fill its field.
                if (pojemnik >= 0
                    && ((pojemnik == City && zaczynaSie("/City>", 6))
                        || (pojemnik == Street && zaczynaSie("/Street>", 8))
                        || (pojemnik == Road && zaczynaSie("/Road>", 6))
                        || (pojemnik == IntRoad && zaczynaSie("/InternationalRoad>", 19))))
                    pojemnik = -1;
                continue;
            }
            int pole = -1;
            int nowy = -1;
            std::size_t dlugosc = 0;
            // The digit picks the field: "AreaName1>" sets Area1, whose value starts 10 bytes on.
            // The comparison covers 8 bytes, so reszta >= 10 is what allows t[8] and t[9] to be
            // read.
            if (zaczynaSie("AreaName", 8) && reszta >= 10 && t[8] >= '0' && t[8] <= '2' && t[9] == '>') {
                pole = Area0 + (t[8] - '0');
                dlugosc = 10;
            } else if (zaczynaSie("Name>", 5)) {
                pole = pojemnik;
                dlugosc = 5;
            } else if (zaczynaSie("City>", 5)) {
                nowy = City;
            } else if (zaczynaSie("Street>", 7)) {
                nowy = Street;
            } else if (zaczynaSie("Road>", 5)) {
                nowy = Road;
            } else if (zaczynaSie("InternationalRoad>", 18)) {
                nowy = IntRoad;
            }
            if (nowy >= 0) {
                // only the first element of each kind counts
                pojemnik = jestPojemnik[nowy] ? -1 : nowy;
                jestPojemnik[nowy] = true;
                continue;
            }
            // Skips tags of no interest, a Name outside a container, and a second value for a
            // field already read.
            if (pole < 0 || jest[pole])
                continue;
            // The value runs to the next '<', where the next turn goes on because a tag starts
            // there. "<Name></Name>" gives an empty view with jest set, which differs from no Name
            // at all.
            const char *v = t + dlugosc;
            const char *z = static_cast<const char *>(std::memchr(v, '<', std::size_t(koniec - v)));
            if (!z)
                z = koniec;
            wart[pole] = QByteArrayView(v, z - v);
            jest[pole] = true;
            p = z;
        }
    }
    bool jestPojemnik[Liczba] = {};
};

} // namespace

namespace {

// A value read before: the items of one answer mostly repeat the country, region, district and
// town, so a repeated value is shared instead of converted again.
struct Powtarzany
{
    QByteArrayView bajty;
    QString tekst;
    bool jest = false;
    // Compares raw bytes with those of the previous call alone: A, A, B, A converts three times.
    // The reference holds the value until the next call; a QString copied from it shares the text.
    const QString &z(QByteArrayView b, int max)
    {
        if (!jest || b != bajty) {
            bajty = b;
            tekst = zUtf(b, max);
            jest = true;
        }
        return tekst;
    }
};

// Looks for the word anywhere in the name, so "Rzeczpospolita Polska" counts as well.
bool polska(const QString &kraj)
{
    return kraj.contains(QStringLiteral("POLSKA"), Qt::CaseInsensitive);
}

} // namespace

// Counting from 0, the n-th closed item fills rekordy[od + n]. Fields missing from an item are
// emptied; records without an item are not touched.
void CzytajDegeocode(const QByteArray &odp, const std::vector<TRekZapytanieAdresu *> &rekordy,
                     std::size_t od, std::size_t ile)
{
    const QByteArrayView tekst(odp);
    // "the rest holds an opening tag" is true while the rest reaches the last one
    const qsizetype ostatnieOtwarcie = tekst.lastIndexOf(QByteArrayView("<ITEM>"));
    qsizetype reszta = 0;
    std::size_t k = 0;
    Powtarzany kraj, region, powiat, miasto;
    QString krajPolski;
    bool jestPolska = false;
    const char *koniec = tekst.data() + tekst.size();
    while (ostatnieOtwarcie >= reszta) {
        // the chunk: the rest up to its next "</ITEM>", its tags read on the way
        Kawalek c;
        const char *zamk = c.czytaj(tekst.data() + reszta, koniec);
        // No closing tag was found: an answer that breaks off inside an item leaves that item's
        // record alone.
        if (zamk == koniec)
            break;
        reszta = (zamk - tekst.data()) + 7;
        // Surplus items are counted but stored nowhere. The second test keeps od + k inside the
        // list when ile reaches beyond its end.
        if (k >= ile || od + k >= rekordy.size()) {
            ++k;
            continue;
        }
        const auto s = [&](int pole, int max = kPole) {
            return c.jest[pole] ? zUtf(c.wart[pole], max) : QString();
        };
        const auto p = [&](Powtarzany &pam, int pole) {
            return c.jest[pole] ? pam.z(c.wart[pole], kPole) : QString();
        };
        TRekAdresPozycji &r = rekordy[od + k]->Adres;
        r.Kraj = p(kraj, Kawalek::Area0);
        r.Wojewodztwo = p(region, Kawalek::Area1);
        r.Powiat = p(powiat, Kawalek::Area2);
        r.Miasto = p(miasto, Kawalek::City);
        // The street comes first, then the road in brackets, so S8 is stored as "(S8)", and last
        // the international road without them. An empty street or road counts as missing.
        if (c.jest[Kawalek::Street] && !c.wart[Kawalek::Street].isEmpty())
            r.Ulica = s(Kawalek::Street, TRekAdresPozycji::kUlica);
        else if (c.jest[Kawalek::Road] && !c.wart[Kawalek::Road].isEmpty())
            r.Ulica = QString(u'(' + s(Kawalek::Road) + u')').left(TRekAdresPozycji::kUlica);
        else
            r.Ulica = s(Kawalek::IntRoad, TRekAdresPozycji::kUlica);
        // No house number is read from the items, and an earlier one must not stay beside the new
        // street.
        r.NumerDomu.clear();
        // A country repeated from the item before shares its data with krajPolski, so a comparison
        // of pointers replaces the text search in polska(). The starting pair, an empty text and
        // false, already agrees.
        if (!r.Kraj.isSharedWith(krajPolski)) {
            krajPolski = r.Kraj;
            jestPolska = polska(r.Kraj);
        }
        QString linia = CacheGeo::PelnaLinia(jestPolska, r.Kraj, {r.Miasto, r.Ulica});
        linia.truncate(TRekAdresPozycji::kPelnyAdres);
        r.PelnyAdres = std::move(linia);
        ++k;
    }
}

// Works out the Polish flag on each call, whereas CzytajDegeocode calls CacheGeo::PelnaLinia
// itself to reuse the flag it remembers.
QString PelnaLinia(const QString &kraj, const QString &miasto, const QString &ulica)
{
    return CacheGeo::PelnaLinia(polska(kraj), kraj, {miasto, ulica})
            .left(TRekAdresPozycji::kPelnyAdres);
}

} // namespace velmo::mapy::adresy
