/*
 * Finds place names for coordinates, and coordinates for postal codes, in a folder of fixed-record
 * binary files. utworz loads the small lists and sets the on/off flag; the big files are opened at
 * first use and kept in m_pliki. An address lookup turns degrees into a coarse cell, reads the
 * cell's record and resolves the numbers in it through the name files, unless the country has
 * point data of its own that gives an answer. The const lookups fill caches shared by the whole
 * object, and KasujZaladowany drops the open files and the cached names.
 */
#include "maps/CacheGeo.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/PolishOrder.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kRekordNazwy = 72;
constexpr int kPoleNazwy = 67; // bytes 4..71: a length byte and up to 67 characters

// Little-endian, put together byte by byte, so the pointer needs no alignment: 2C 01 00 00 gives
// 300. The bytes are read as unsigned, since a negative char would spill its sign into the higher
// bits.
std::int32_t i32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return static_cast<std::int32_t>(std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8
                                     | std::uint32_t(u[2]) << 16 | std::uint32_t(u[3]) << 24);
}
std::uint16_t u16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return static_cast<std::uint16_t>(u[0] | u[1] << 8);
}

// A name field: one length byte and the text; a length past the field is cut to the field, so a
// damaged record can never read into its neighbour.
QByteArray poleNazwy(const char *p, int pojemnosc)
{
    // The length byte is taken as unsigned: 200 in a name field of 67 gives 67, where a signed
    // char would give a negative length.
    const int n = std::min<int>(static_cast<unsigned char>(p[0]), pojemnosc);
    return QByteArray(p + 1, n);
}

QString cut(const QString &t, int pojemnosc) { return velmo::cutToCp1250Bytes(t, pojemnosc); }
// The same cut for text made of the package's own names and ASCII: every character came from a
// cp1250 byte, so the capacity in bytes is one in characters.
QString przytnij(const QString &t, int pojemnosc) { return t.size() <= pojemnosc ? t : t.left(pojemnosc); }

// Splits at the first "#": "Długa#00950" leaves "Długa" as the street and "00 950" as the code.
// Without a "#" both fields stay as they were. The code is copied out before the street is cut,
// since the cut removes it.
void podzielKod(TRekAdresPozycji &a)
{
    const qsizetype h = a.Ulica.indexOf(u'#');
    if (h < 0)
        return;
    // the street and its code are the package's own text, so is the formatted code
    const QString kod = a.Ulica.mid(h + 1);
    a.Ulica.truncate(h);
    a.KodPocztowy = przytnij(CacheGeo::FormatujKodPocztowy(kod), TRekAdresPozycji::kKodPocztowy);
}

// Shifts only a to z, so "Łódź" becomes "ŁóDź". Comparisons built on this ignore case for plain
// Latin letters but not for Polish ones.
QString wielkieAscii(const QString &t)
{
    QString w = t;
    for (QChar &c : w)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return w;
}

// Applied both where a town's name is read by number and where towns are searched by name, so that
// a name given out can be found again.
QString poprawPisownie(const QString &miasto)
{
    return miasto == QStringLiteral("Krąków") ? QStringLiteral("Kraków") : miasto;
}

// Names that compare equal keep the order they came in.
void sortujPolsko(QStringList &lista)
{
    std::stable_sort(lista.begin(), lista.end(), [](const QString &a, const QString &b) {
        return velmo::comparePolish(a, b) < 0;
    });
}

// Record n (from 1) of a 72-byte name file; empty below 1, past the end or without the file.
QString nazwaRekordu(const CacheGeo::PlikPaczki *f, int n)
{
    if (n < 1 || !f)
        return {};
    char buf[kRekordNazwy];
    // Record 3 starts at byte 144. A last record that is cut short fails the read as a whole and
    // gives an empty name.
    if (!f->czytaj(qint64(n - 1) * kRekordNazwy, buf, kRekordNazwy))
        return {};
    return velmo::fromCp1250(poleNazwy(buf + 4, kPoleNazwy));
}

// A name record file read whole (the small name files of one country's point data).
std::vector<QString> czytajNazwy(const QString &plik)
{
    std::vector<QString> wynik;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return wynik;
    const QByteArray dane = f.readAll();
    // A trailing fragment is dropped: 150 bytes give two names. The list is counted from 0, unlike
    // the record numbers of nazwaRekordu, which start at 1.
    for (qsizetype p = 0; p + kRekordNazwy <= dane.size(); p += kRekordNazwy)
        wynik.push_back(velmo::fromCp1250(poleNazwy(dane.constData() + p + 4, kPoleNazwy)));
    return wynik;
}

// Binary search over a file of fixed records ordered by the int32 at offset 0 for any record
// whose key equals `klucz`; its position (from 0) or -1.
qint64 szukajWPliku(const CacheGeo::PlikPaczki &f, int rozmiar, std::int32_t klucz)
{
    const qint64 n = f.rozmiar() / rozmiar;
    // An empty file gives hi = -1, so the loop is skipped and the answer is -1.
    qint64 lo = 0, hi = n - 1;
    const char *dane = f.dane();
    char buf[4];
    while (lo <= hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (dane)
            std::memcpy(buf, dane + mid * rozmiar, 4);
        else if (!f.czytaj(mid * rozmiar, buf, 4))
            return -1;
        const std::int32_t k = i32(buf);
        // With keys 5, 7, 7, 7, 9 a search for 7 stops at position 2 while 1 and 3 hold it too.
        // Callers that need all records of a key must therefore scan both ways from here.
        if (k == klucz)
            return mid;
        if (k < klucz)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// The buffer must hold a whole record. False at a position past the end, which also ends the
// callers' scans.
bool czytajRekord(const CacheGeo::PlikPaczki &f, qint64 poz, int rozmiar, char *buf)
{
    return f.czytaj(poz * rozmiar, buf, rozmiar);
}

} // namespace

namespace CacheGeo {

// Drops spaces and dashes, then puts one space before the first digit, or after two characters
// where the code starts with a digit: "00-950" gives "00 950" and "SW1A1AA" gives "SW 1A1AA". A
// code without digits comes back with just the spaces and dashes removed.
QString FormatujKodPocztowy(const QString &kod)
{
    QString t = kod;
    t.remove(u' ');
    t.remove(u'-');
    if (t.isEmpty())
        return t;
    // Position of the first digit counted from 1, so that 0 can mean "no digit".
    qsizetype p = 0;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] >= u'0' && t[i] <= u'9') {
            p = i + 1;
            break;
        }
    if (p == 0)
        return t;
    if (p == 1) // a code that starts with a digit: also "1" becomes "1 "
        return t.left(2) + u' ' + t.mid(2);
    // The only digit is the last character, as in "AB1": such a code is not split.
    if (p == t.size())
        return t;
    return t.left(p - 1) + u' ' + t.mid(p - 1);
}

// Empty parts leave no stray comma: "Warszawa", "" and "00 950" give "Warszawa, 00 950".
QString PolaczCzesci(std::initializer_list<QString> czesci)
{
    QString t;
    for (const QString &c : czesci) {
        if (c.isEmpty())
            continue;
        if (!t.isEmpty())
            t += QStringLiteral(", ");
        t += c;
    }
    return t;
}

// Gives "PL Warszawa, Długa" for Poland and "Niemcy: Berlin" for another country. The empty case
// is handled first, so that "PL " or a colon never stands without text after it.
QString PelnaLinia(bool polska, const QString &kraj, std::initializer_list<QString> czesci)
{
    const QString reszta = PolaczCzesci(czesci);
    if (reszta.isEmpty())
        return kraj;
    if (polska)
        return QStringLiteral("PL ") + reszta;
    return kraj.isEmpty() ? reszta : kraj + QStringLiteral(": ") + reszta;
}

// A foreign line that already begins with its country and a colon, as PelnaLinia writes it, is not
// given the name twice. For "Polska" the region follows in brackets: "PL Warszawa" with
// "mazowieckie" gives "PL Warszawa (mazowieckie)".
QString TekstZKrajem(const QString &kraj, const QString &region, const QString &pelny)
{
    if (kraj != QStringLiteral("Polska")) {
        if (kraj.isEmpty() || pelny.startsWith(kraj + u':'))
            return pelny;
        return pelny.isEmpty() ? kraj : kraj + QStringLiteral(": ") + pelny;
    }
    if (region.isEmpty())
        return pelny;
    return pelny.isEmpty() ? region : pelny + QStringLiteral(" (") + region + u')';
}

// Degrees to ten-thousandths of a degree. Callers limit the value first, so the result fits an
// int.
static int zaokraglij(double v)
{
    // halves to the even neighbour (the default rounding mode)
    return static_cast<int>(std::nearbyint(v * 10000.0));
}

// Cells are 0.006 degrees wide and 0.003 high. Longitude 21.0122 gives (210122 + 106347) / 60 =
// 5274 and latitude 52.2297 gives (522297 - 318893) / 30 = 6780. On false x and y are left
// untouched.
bool KomorkaZgrubna(double dlugosc, double szerokosc, int &x, int &y)
{
    const double ad = std::fabs(dlugosc), as = std::fabs(szerokosc);
    // Written as a negated positive test so that a NaN, which fails every comparison, is refused
    // too. Values within 0.1 of zero on either axis count as no position.
    if (!(ad >= 0.1 && ad <= 300 && as >= 0.1 && as <= 300))
        return false;
    x = (zaokraglij(dlugosc) + 106347) / 60;
    y = (zaokraglij(szerokosc) - 318893) / 30;
    return true;
}

// Same origin as the coarse cells but ten times finer each way: 21.0122 and 52.2297 give 52744 and
// 67801, which lie in coarse cell 5274, 6780.
void KomorkaDokladna(double dlugosc, double szerokosc, int &x6, int &y3)
{
    // beyond any map: keep the conversion defined
    dlugosc = std::clamp(dlugosc, -1000.0, 1000.0);
    szerokosc = std::clamp(szerokosc, -1000.0, 1000.0);
    x6 = (zaokraglij(dlugosc) + 106347) / 6;
    y3 = (zaokraglij(szerokosc) - 318893) / 3;
}

// Gives the corner with the lowest longitude and latitude, not the middle: cell 5274, 6780 gives
// 21.0093 and 52.2293. The conversion to double comes before the multiplication, so a large cell
// number from a file cannot overflow an int.
void RogKomorki(int x, int y, double &dlugosc, double &szerokosc)
{
    dlugosc = (double(x) * 60 - 106347) / 10000;
    szerokosc = (double(y) * 30 + 318893) / 10000;
}

// The fine counterpart: 52744, 67801 gives 21.0117 and 52.2296.
void RogKomorkiDokladnej(int x6, int y3, double &dlugosc, double &szerokosc)
{
    dlugosc = (double(x6) * 6 - 106347) / 10000;
    szerokosc = (double(y3) * 3 + 318893) / 10000;
}

} // namespace CacheGeo

// ---- name lists ----

bool TOCacheGeo::ListaNazw::czytaj(const QString &plik)
{
    // False means just that the file could not be opened; an empty file is a valid list without
    // names.
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dane = f.readAll();
    for (QByteArray linia : dane.split('\n')) {
        if (linia.endsWith('\r'))
            linia.chop(1);
        // Blank lines take no position, so they do not shift the numbers of the names after them.
        if (linia.isEmpty())
            continue;
        // "number;name;": a line without its number or first ";" still takes its position (the
        // names are referred to by line), with number 0 and its text as the name
        Nazwa n;
        const qsizetype s1 = linia.indexOf(';');
        QByteArray nazwa;
        if (s1 >= 0) {
            bool ok = false;
            n.Numer = linia.left(s1).trimmed().toInt(&ok);
            if (!ok)
                n.Numer = 0;
            // Whatever follows the second ";" is ignored: "12;Polska;x" gives number 12 and the
            // name "Polska".
            const qsizetype s2 = linia.indexOf(';', s1 + 1);
            nazwa = s2 >= 0 ? linia.mid(s1 + 1, s2 - s1 - 1) : linia.mid(s1 + 1);
        } else {
            nazwa = linia;
        }
        n.Bajty = nazwa.left(64);
        n.Tekst = velmo::fromCp1250(n.Bajty);
        Nazwy.push_back(std::move(n));
    }
    // The names themselves must stay in file order, because nazwa finds them by position. Sorting
    // goes through this separate index, which numer searches by bytes.
    Indeks.resize(Nazwy.size());
    for (size_t i = 0; i < Indeks.size(); ++i)
        Indeks[i] = int(i);
    // Being stable, the sort keeps the earliest line first among equal names, and that is the one
    // numer finds.
    std::stable_sort(Indeks.begin(), Indeks.end(),
                     [this](int a, int b) { return Nazwy[a].Bajty < Nazwy[b].Bajty; });
    return true;
}

// The argument is the position of the line, counted from 1, not the number written in it.
QString TOCacheGeo::ListaNazw::nazwa(int numer) const
{
    if (numer < 1 || numer > int(Nazwy.size()))
        return {};
    return Nazwy[numer - 1].Tekst;
}

// Returns the number written in the line, or -1 for an unknown name. The match is exact in case
// and compares cp1250 bytes, and since stored names are cut to 64 bytes, a longer text finds
// nothing.
int TOCacheGeo::ListaNazw::numer(const QString &tekst) const
{
    const QByteArray b = velmo::toCp1250(tekst);
    auto it = std::lower_bound(Indeks.begin(), Indeks.end(), b,
                               [this](int i, const QByteArray &k) { return Nazwy[i].Bajty < k; });
    if (it == Indeks.end() || Nazwy[*it].Bajty != b)
        return -1;
    return Nazwy[*it].Numer;
}

// ---- creation ----

TOCacheGeo::TOCacheGeo()
{
    // The configured folder is read once, at construction; without the main object or with an
    // empty setting the folder beside the program is used.
    QString folder = oglowny ? oglowny->ConfigCfg.AdrePak : QString();
    m_folder = folder.isEmpty() ? velmo::programPath(QStringLiteral("CacheGeo/")) : folder;
    utworz();
}

TOCacheGeo::TOCacheGeo(const QString &folder)
    : m_folder(folder)
{
    utworz();
}

TOCacheGeo::~TOCacheGeo() = default;

CacheGeo::PlikPaczki::PlikPaczki(const QString &nazwa)
    : m_plik(nazwa)
{
    if (!m_plik.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    m_rozmiar = m_plik.size();
    // An empty file is not mapped. Where mapping fails the pointer is null and czytaj falls back
    // to seek and read.
    if (m_rozmiar > 0)
        m_mapa = m_plik.map(0, m_rozmiar);
}

bool CacheGeo::PlikPaczki::czytaj(qint64 poz, char *buf, qint64 n) const
{
    // All or nothing: 72 bytes at position 72 of a 100-byte file are refused, as 72 > 100 - 72.
    // Subtracting from the size avoids the overflow that poz + n could run into.
    if (poz < 0 || n < 0 || poz > m_rozmiar - n)
        return false;
    if (m_mapa) {
        std::memcpy(buf, m_mapa + poz, static_cast<std::size_t>(n));
        return true;
    }
    return m_plik.seek(poz) && m_plik.read(buf, n) == n;
}

const CacheGeo::PlikPaczki *TOCacheGeo::plik(const QString &nazwa) const
{
    // the big files stay open between lookups (a report asks thousands of addresses); a file
    // that is missing is looked for again next time, the package may be installed meanwhile
    auto it = m_pliki.find(nazwa);
    if (it != m_pliki.end())
        return it->second.get();
    auto f = std::make_unique<CacheGeo::PlikPaczki>(m_folder + nazwa);
    if (!f->otwarty())
        return nullptr;
    // The map owns the file through a unique_ptr, so the pointer handed out stays valid while
    // other files are added, until KasujZaladowany empties the map.
    return m_pliki.emplace(nazwa, std::move(f)).first->second.get();
}

// Each file covers 1000 by 1000 cells and is numbered from 1: cell 5274, 6780 lies in
// bingeo_6_7.bin. Neighbouring lookups mostly hit the same file, so the last one is kept; a null
// is not trusted and is asked for again.
const CacheGeo::PlikPaczki *TOCacheGeo::plikKomorek(int x, int y) const
{
    const std::pair klucz(x / 1000 + 1, y / 1000 + 1);
    if (klucz != m_ostatnieKomorki || !m_plikKomorek) {
        m_plikKomorek = plik(QStringLiteral("bingeo_%1_%2.bin").arg(klucz.first).arg(klucz.second));
        m_ostatnieKomorki = klucz;
    }
    return m_plikKomorek;
}

void TOCacheGeo::KasujZaladowany()
{
    // Lookups that test the flag now give empty answers. The country and region lists stay in
    // memory.
    m_wlaczony = false;
    // the package folder is being deleted: hold none of its files open
    m_plikKomorek = nullptr;
    m_ostatnieKomorki = {-1, -1};
    // These pointers lead into m_pliki, so they have to go together with it; one left behind would
    // point at a destroyed file at the next lookup.
    m_plikMiast = m_plikUlic = m_plikUlicDokladnych = nullptr;
    m_nazwyMiast.clear();
    m_nazwyUlic.clear();
    m_uliceAdresu.clear();
    m_krajPolska.clear();
    m_pliki.clear();
}

void TOCacheGeo::utworz()
{
    m_folder.replace(u'\\', u'/');
    // File names are simply appended to the folder, so it has to end in a slash.
    if (!m_folder.isEmpty() && !m_folder.endsWith(u'/'))
        m_folder += u'/';
    m_wlaczony = true;

    QFile kody(m_folder + QStringLiteral("Kody.bin"));
    if (kody.open(QIODevice::ReadOnly)) {
        const QByteArray d = kody.readAll();
        // Each record has 20 bytes: the country at 0, a length byte at 2 with up to 7 characters
        // after it, and the cell at 12 and 16. A missing file leaves the codes empty but does not
        // switch the store off.
        for (qsizetype p = 0; p + 20 <= d.size(); p += 20) {
            const char *r = d.constData() + p;
            Kod k;
            k.Kraj = u16(r);
            k.Tekst = poleNazwy(r + 2, 7);
            k.X = i32(r + 12);
            k.Y = i32(r + 16);
            m_kody.push_back(std::move(k));
        }
        m_indeksKodow.resize(m_kody.size());
        for (size_t i = 0; i < m_kody.size(); ++i)
            m_indeksKodow[i] = int(i);
        // Ordered by country and then by code: ListaKodowPocztowych needs a country's codes in one
        // run, and PozycjaKoduPocztowego searches by both keys.
        std::stable_sort(m_indeksKodow.begin(), m_indeksKodow.end(), [this](int a, int b) {
            if (m_kody[a].Kraj != m_kody[b].Kraj)
                return m_kody[a].Kraj < m_kody[b].Kraj;
            return m_kody[a].Tekst < m_kody[b].Tekst;
        });
    }
    // Any one of the three lists missing switches the store off; the others are still read.
    if (!m_kraje.czytaj(m_folder + QStringLiteral("Kraje.nrp")))
        m_wlaczony = false;
    if (!m_powiaty.czytaj(m_folder + QStringLiteral("Powiat.nrp")))
        m_wlaczony = false;
    if (!m_wojewodztwa.czytaj(m_folder + QStringLiteral("Wojew.nrp")))
        m_wlaczony = false;
    // Only the presence of the point files is noted here; punktyKraju reads them when a country is
    // first needed. A folder added later is not noticed by this object.
    for (int n = 0; n <= 100; ++n)
        m_jestGK[n] = QFileInfo::exists(m_folder + QStringLiteral("GK%1/pp.bin").arg(n));
}

// ---- names by number and numbers by name ----

QString TOCacheGeo::NazwaKraju(int kodKomorki) const
{
    if (!m_wlaczony)
        return {};
    // The low 13 bits are the country and the top three a mark: 0x2010 gives country 16 and mark
    // 1. A number already masked passes unchanged, so callers may give either form.
    return m_kraje.nazwa(kodKomorki & 0x1FFF);
}
QString TOCacheGeo::NazwaWojewodztwa(int numer) const
{
    return m_wlaczony ? m_wojewodztwa.nazwa(numer) : QString();
}
QString TOCacheGeo::NazwaPowiatu(int numer) const
{
    return m_wlaczony ? m_powiaty.nazwa(numer) : QString();
}
QString TOCacheGeo::NazwaMiasta(int numer) const
{
    if (!m_wlaczony)
        return {};
    // Covers the -1 that ulicaDokladna returns for "none" and keeps such numbers out of the cache.
    if (numer < 1)
        return {};
    return zPamieci(m_nazwyMiast, numer, [&] {
        return poprawPisownie(nazwaRekordu(plikNazw(m_plikMiast, "miasta.nrb"), numer));
    });
}
QString TOCacheGeo::NazwaUlicy(int numer) const
{
    if (!m_wlaczony)
        return {};
    if (numer < 1)
        return {};
    return zPamieci(m_nazwyUlic, numer,
                    [&] { return nazwaRekordu(plikNazw(m_plikUlic, "ulice.nrb"), numer); });
}

// Keeps the street already cut and split from its code, so that this is done once per number. The
// reference holds only until a later call empties the cache, so the caller copies both texts at
// once.
const TOCacheGeo::UlicaAdresu &TOCacheGeo::ulicaAdresu(int numer) const
{
    if (auto it = m_uliceAdresu.find(numer); it != m_uliceAdresu.end())
        return it->second;
    if (m_uliceAdresu.size() >= 65536)
        m_uliceAdresu.clear();
    TRekAdresPozycji a;
    a.Ulica = przytnij(NazwaUlicy(numer), TRekAdresPozycji::kUlica);
    podzielKod(a);
    return m_uliceAdresu.emplace(numer, UlicaAdresu{a.Ulica, a.KodPocztowy}).first->second;
}

QString TOCacheGeo::pelnaLinia(int kraj, const QString &nazwaKraju,
                               std::initializer_list<QString> czesci) const
{
    return przytnij(CacheGeo::PelnaLinia(krajPolska(kraj, nazwaKraju), nazwaKraju, czesci),
                    TRekAdresPozycji::kPelnyAdres);
}

// The answer is kept per country code, which saves folding the name for each position. Any name
// that contains "Polska" counts, whereas CzyPolska wants the whole name to match.
bool TOCacheGeo::krajPolska(int kraj, const QString &nazwa) const
{
    auto it = m_krajPolska.find(kraj);
    if (it == m_krajPolska.end())
        it = m_krajPolska.emplace(kraj, wielkieAscii(nazwa).contains(QStringLiteral("POLSKA"))).first;
    return it->second;
}

template<typename F>
QString TOCacheGeo::zPamieci(std::unordered_map<int, QString> &pamiec, int numer, F czytaj) const
{
    // a report's positions name the same towns and streets again and again; the kept names are
    // shared copies, bounded so that a whole country's lookups cannot grow them without end
    if (auto it = pamiec.find(numer); it != pamiec.end())
        return it->second;
    // The cache is emptied as a whole when full. Names are returned by value, so texts already
    // handed out are not affected.
    if (pamiec.size() >= 65536)
        pamiec.clear();
    QString n = czytaj();
    pamiec.emplace(numer, n);
    return n;
}

const CacheGeo::PlikPaczki *TOCacheGeo::plikNazw(const CacheGeo::PlikPaczki *&kept,
                                                 const char *nazwa) const
{
    // The reference is to a member, so the first successful opening is remembered there; a null
    // stays null and the file is looked for again at the next call.
    if (!kept)
        kept = plik(QLatin1String(nazwa));
    return kept;
}
int TOCacheGeo::NumerKraju(const QString &nazwa) const
{
    return m_wlaczony ? m_kraje.numer(nazwa) : -1;
}
int TOCacheGeo::NumerWojewodztwa(const QString &nazwa) const
{
    return m_wlaczony ? m_wojewodztwa.numer(nazwa) : -1;
}
int TOCacheGeo::NumerPowiatu(const QString &nazwa) const
{
    return m_wlaczony ? m_powiaty.numer(nazwa) : -1;
}

std::vector<int> TOCacheGeo::NumeryMiast(const QString &nazwa, int ile) const
{
    // read whatever the on/off flag says: the town file is the package's, not the store's state
    std::vector<int> wynik;
    QFile f(m_folder + QStringLiteral("miasta.nrb"));
    if (!f.open(QIODevice::ReadOnly))
        return wynik;
    // read in blocks of records, not the whole file
    constexpr int kBlok = 4096;
    // A whole number of records, 4096 * 72 = 294912 bytes, so that no record is split between two
    // blocks.
    QByteArray buf(qsizetype(kBlok) * kRekordNazwy, Qt::Uninitialized);
    int numer = 0;
    while (int(wynik.size()) < ile) {
        const qint64 n = f.read(buf.data(), buf.size());
        if (n < kRekordNazwy)
            break;
        for (qint64 p = 0; p + kRekordNazwy <= n && int(wynik.size()) < ile; p += kRekordNazwy) {
            // Counted for each record, matching or not, because a town's number is its record
            // position from 1. Several towns may share a name, hence a list of numbers.
            ++numer;
            // The spelling is corrected before the comparison, so a name obtained from NazwaMiasta
            // also matches here.
            const QString m = poprawPisownie(
                    velmo::fromCp1250(poleNazwy(buf.constData() + p + 4, kPoleNazwy)));
            if (m == nazwa)
                wynik.push_back(numer);
        }
    }
    return wynik;
}

bool TOCacheGeo::CzyPolska(const QString &kraj)
{
    return wielkieAscii(kraj) == QStringLiteral("POLSKA");
}

bool TOCacheGeo::KomorkaPozycji(double dlugosc, double szerokosc, int &x, int &y) const
{
    return CacheGeo::KomorkaZgrubna(dlugosc, szerokosc, x, y);
}

// ---- cells ----

bool TOCacheGeo::czytajKomorke(int x, int y, Komorka &k) const
{
    // A cleared cell with true means "no data here", as outside the package or where the file is
    // missing. False is left for a record that cannot be read from a file that exists.
    k = Komorka{};
    if (x < 0 || y < 0)
        return true; // west or south of the package: nothing there
    const CacheGeo::PlikPaczki *pf = plikKomorek(x, y);
    if (!pf)
        return true;
    // Records run along x first: cell 5274, 6780 is record 274 + 1000 * 780 = 780274 of its file,
    // at byte 12484384.
    const qint64 poz = (qint64(x % 1000) + 1000 * qint64(y % 1000)) * 16;
    char buf[16];
    if (!pf->czytaj(poz, buf, 16))
        return false;
    // Kept with the mark in its top three bits; AdresZWspolrzednych masks it and AdresKomorki
    // shows it.
    k.Kraj = u16(buf);
    k.Wojewodztwo = u16(buf + 2);
    k.Powiat = u16(buf + 4);
    k.Miasto = i32(buf + 8);
    k.Ulica = i32(buf + 12);
    return true;
}

// Street number of the fine cell, or -1. Records of 12 bytes hold column, row and street and are
// searched by column; rows are compared one by one, so their order within a column does not
// matter.
int TOCacheGeo::ulicaDokladna(double dlugosc, double szerokosc) const
{
    int x6 = 0, y3 = 0;
    CacheGeo::KomorkaDokladna(dlugosc, szerokosc, x6, y3);
    const CacheGeo::PlikPaczki *pf = plikNazw(m_plikUlicDokladnych, "plmu2.bin");
    if (!pf)
        return -1;
    const CacheGeo::PlikPaczki &f = *pf;
    const qint64 n = f.rozmiar() / 12;
    const qint64 trafiony = szukajWPliku(f, 12, x6);
    if (trafiony < 0)
        return -1;
    // the records of the column lie around the one found: forwards, then backwards
    const char *dane = f.dane();
    char kopia[12];
    // Without a mapping the pointer leads to the one shared buffer, so a record is valid only
    // until the next call.
    const auto rekord = [&](qint64 i) -> const char * {
        if (dane)
            return dane + i * 12;
        return czytajRekord(f, i, 12, kopia) ? kopia : nullptr;
    };
    for (qint64 i = trafiony; i < n; ++i) {
        const char *r = rekord(i);
        if (!r || i32(r) != x6)
            break;
        if (i32(r + 4) == y3)
            return i32(r + 8);
    }
    for (qint64 i = trafiony - 1; i >= 0; --i) {
        const char *r = rekord(i);
        if (!r || i32(r) != x6)
            break;
        if (i32(r + 4) == y3)
            return i32(r + 8);
    }
    return -1;
}


const TCacheMalyGG *TOCacheGeo::punktyKraju(int kraj) const
{
    if (kraj < 0 || kraj > 100 || !m_jestGK[kraj])
        return nullptr;
    // Read once and kept even if pp.bin could not be opened; Zaladowany then stays unset and
    // adresZPunktow gives up on the country.
    if (!m_gk[kraj]) {
        auto gg = std::make_unique<TCacheMalyGG>();
        gg->Kod = kraj;
        gg->Nazwa = NazwaKraju(kraj);
        const QString dir = m_folder + QStringLiteral("GK%1/").arg(kraj);
        QFile pp(dir + QStringLiteral("pp.bin"));
        if (pp.open(QIODevice::ReadOnly)) {
            const QByteArray d = pp.readAll();
            gg->Punkty.reserve(size_t(d.size() / 24));
            for (qsizetype p = 0; p + 24 <= d.size(); p += 24) {
                const char *r = d.constData() + p;
                TCacheMalyGG::Punkt pt;
                pt.X = i32(r);
                pt.Y = i32(r + 4);
                pt.Kraj = u16(r + 8);
                pt.Wojewodztwo = u16(r + 10);
                pt.Powiat = u16(r + 12);
                pt.Miasto = i32(r + 16);
                pt.Ulica = i32(r + 20);
                gg->Punkty.push_back(pt);
            }
            // adresZPunktow searches by column and row and also by column alone, and both depend
            // on this order.
            std::stable_sort(gg->Punkty.begin(), gg->Punkty.end(), [](const auto &a, const auto &b) {
                return a.X != b.X ? a.X < b.X : a.Y < b.Y;
            });
            gg->Wojewodztwa = czytajNazwy(dir + QStringLiteral("w.txt"));
            gg->Powiaty = czytajNazwy(dir + QStringLiteral("p.txt"));
            gg->Miasta = czytajNazwy(dir + QStringLiteral("m.txt"));
            gg->Ulice = czytajNazwy(dir + QStringLiteral("u.txt"));
            gg->Zaladowany = true;
        }
        m_gk[kraj] = std::move(gg);
    }
    return m_gk[kraj].get();
}

bool TOCacheGeo::adresZPunktow(int kraj, int x, int y, TRekAdresPozycji &a) const
{
    const TCacheMalyGG *gg = punktyKraju(kraj);
    if (!gg || !gg->Zaladowany || gg->Punkty.empty())
        return false;
    const auto &pk = gg->Punkty;
    const TCacheMalyGG::Punkt *znaleziony = nullptr;
    // An exact hit is tried first, as it needs a single search.
    auto dokladny = std::lower_bound(pk.begin(), pk.end(), std::pair(x, y),
                                     [](const auto &p, const std::pair<int, int> &k) {
                                         return p.X != k.first ? p.X < k.first : p.Y < k.second;
                                     });
    if (dokladny != pk.end() && dokladny->X == x && dokladny->Y == y)
        znaleziony = &*dokladny;
    // Columns are tried outwards, x + k before x - k, and the first one with a point under 6 rows
    // away ends the search. The result need not be the nearest point: from 100, 50 a point at 100,
    // 55 wins over one at 101, 50.
    for (int k = 0; !znaleziony && k <= 5; ++k) {
        for (int kol : {x + k, x - k}) {
            auto it = std::lower_bound(pk.begin(), pk.end(), kol,
                                       [](const auto &p, int c) { return p.X < c; });
            if (it == pk.end() || it->X != kol)
                continue;
            // the points of the column, nearest row under 6 away; a tie keeps the first found
            int najlepszy = 6;
            for (auto j = it; j != pk.end() && j->X == kol; ++j) {
                const int d = std::abs(j->Y - y);
                if (d < najlepszy) {
                    najlepszy = d;
                    znaleziony = &*j;
                }
            }
            if (znaleziony)
                break;
        }
    }
    if (!znaleziony)
        return false;
    // Numbers in point data count from 0, and one outside the list gives an empty name.
    const auto nazwa = [](const std::vector<QString> &l, std::int64_t i) {
        return i >= 0 && i < std::int64_t(l.size()) ? l[size_t(i)] : QString();
    };
    a.Kraj = cut(NazwaKraju(znaleziony->Kraj), TRekAdresPozycji::kKraj);
    // Without a country name the point counts as not found, and the caller goes on with the cell's
    // own address.
    if (a.Kraj.isEmpty())
        return false;
    a.Wojewodztwo = cut(nazwa(gg->Wojewodztwa, znaleziony->Wojewodztwo), TRekAdresPozycji::kWojewodztwo);
    a.Powiat = cut(nazwa(gg->Powiaty, znaleziony->Powiat), TRekAdresPozycji::kPowiat);
    a.Miasto = cut(nazwa(gg->Miasta, znaleziony->Miasto), TRekAdresPozycji::kMiasto);
    a.Ulica = cut(nazwa(gg->Ulice, znaleziony->Ulica), TRekAdresPozycji::kUlica);
    podzielKod(a);
    QString linia = CacheGeo::PelnaLinia(
            false, a.Kraj, {a.Wojewodztwo, a.Powiat, a.Miasto, a.Ulica, a.KodPocztowy});
    linia = cut(linia, TRekAdresPozycji::kPelnyAdres);
    // A rough distance in cells, halved and rounded down: a point 3 columns and 2 rows away adds "
    // @2", while one a single cell away adds nothing. The line is cut again afterwards, since the
    // suffix may take it past its capacity.
    const int d = (std::abs(x - znaleziony->X) + std::abs(y - znaleziony->Y)) / 2;
    if (d > 0)
        linia = cut(linia + QStringLiteral(" @") + QString::number(d), TRekAdresPozycji::kPelnyAdres);
    a.PelnyAdres = linia;
    return true;
}

// ---- addresses ----

TRekAdresPozycji TOCacheGeo::AdresZWspolrzednych(double dlugosc, double szerokosc) const
{
    TRekAdresPozycji a;
    int x = 0, y = 0;
    if (!m_wlaczony || !CacheGeo::KomorkaZgrubna(dlugosc, szerokosc, x, y))
        return a;
    Komorka k;
    if (!czytajKomorke(x, y, k))
        return a;
    const int kraj = k.Kraj & 0x1FFF;
    // Point data takes precedence over the cell. It fills a separate record, so a failed attempt
    // leaves nothing in the address built below.
    if (kraj <= 100 && m_jestGK[kraj]) {
        TRekAdresPozycji p;
        if (adresZPunktow(kraj, x, y, p))
            return p;
    }
    a.Kraj = przytnij(NazwaKraju(kraj), TRekAdresPozycji::kKraj);
    a.Wojewodztwo = przytnij(NazwaWojewodztwa(k.Wojewodztwo), TRekAdresPozycji::kWojewodztwo);
    a.Powiat = przytnij(NazwaPowiatu(k.Powiat), TRekAdresPozycji::kPowiat);
    a.Miasto = przytnij(NazwaMiasta(k.Miasto), TRekAdresPozycji::kMiasto);
    // the cell's street, or the fine cells' one where the cell has a street and they name one
    int ulica = k.Ulica;
    // The fine search is made only where the coarse cell names a street. If it finds none, -1
    // gives an empty name and the coarse street stays.
    if (!NazwaUlicy(ulica).isEmpty()) {
        const int dokladna = ulicaDokladna(dlugosc, szerokosc);
        if (!NazwaUlicy(dokladna).isEmpty())
            ulica = dokladna;
    }
    const UlicaAdresu &u = ulicaAdresu(ulica);
    a.Ulica = u.ulica;
    a.KodPocztowy = u.kod;
    a.PelnyAdres = pelnaLinia(kraj, a.Kraj, {a.Miasto, a.Ulica, a.KodPocztowy});
    return a;
}

// A cheaper address than AdresZWspolrzednych: it reads the coarse cell alone, without point data
// or fine cells. The street is not split at "#", so KodPocztowy stays empty.
TRekAdresPozycji TOCacheGeo::AdresKomorki(double dlugosc, double szerokosc) const
{
    TRekAdresPozycji a;
    int x = 0, y = 0;
    if (!m_wlaczony || !CacheGeo::KomorkaZgrubna(dlugosc, szerokosc, x, y))
        return a;
    Komorka k;
    if (!czytajKomorke(x, y, k))
        return a;
    // the area filters ask this for every tracked position: the names are the package's own
    // text, cut by characters
    a.Kraj = przytnij(NazwaKraju(k.Kraj), TRekAdresPozycji::kKraj);
    a.Wojewodztwo = przytnij(NazwaWojewodztwa(k.Wojewodztwo), TRekAdresPozycji::kWojewodztwo);
    a.Powiat = przytnij(NazwaPowiatu(k.Powiat), TRekAdresPozycji::kPowiat);
    a.Miasto = przytnij(NazwaMiasta(k.Miasto), TRekAdresPozycji::kMiasto);
    a.Ulica = przytnij(NazwaUlicy(k.Ulica), TRekAdresPozycji::kUlica);
    // A marked cell shows it in the town: country code 0x2010 has mark 1 and turns "Warszawa" into
    // ">>Warszawa[1]".
    const int znak = k.Kraj >> 13;
    if (znak != 0)
        a.Miasto = przytnij(QStringLiteral(">>") + a.Miasto + u'[' + QString::number(znak) + u']',
                            TRekAdresPozycji::kMiasto);
    a.PelnyAdres = pelnaLinia(k.Kraj, a.Kraj, {a.Miasto, a.Ulica});
    return a;
}

bool TOCacheGeo::AdresPasujeDoFiltrow(const std::vector<TRekFiltrAdresu> &filtry, double dlugosc,
                                      double szerokosc) const
{
    // No filters means no match, while a filter whose fields are all empty matches every position.
    if (filtry.empty())
        return false;
    // Looked up once for all filters. One filter is enough, but every field filled in it has to
    // match.
    const TRekAdresPozycji a = AdresKomorki(dlugosc, szerokosc);
    const auto pasuje = [](const QString &filtr, const QString &pole) {
        return filtr.isEmpty() || wielkieAscii(filtr) == wielkieAscii(pole);
    };
    for (const TRekFiltrAdresu &f : filtry)
        if (pasuje(f.Kraj, a.Kraj) && pasuje(f.Wojewodztwo, a.Wojewodztwo)
            && pasuje(f.Powiat, a.Powiat) && pasuje(f.Miasto, a.Miasto) && pasuje(f.Ulica, a.Ulica))
            return true;
    return false;
}

// ---- postal codes ----

void TOCacheGeo::ListaKodowPocztowych(const QString &kraj, QStringList &lista) const
{
    lista.clear();
    const int numer = NumerKraju(kraj);
    if (numer < 0)
        return;
    bool byl = false;
    // The index is ordered by country, so the loop can stop at the first record after the
    // country's run. The codes come out in the order of their stored bytes.
    for (int i : m_indeksKodow) {
        if (m_kody[i].Kraj == std::uint16_t(numer)) {
            byl = true;
            lista.append(CacheGeo::FormatujKodPocztowy(velmo::fromCp1250(m_kody[i].Tekst)));
        } else if (byl) {
            break;
        }
    }
}

void TOCacheGeo::PozycjaKoduPocztowego(const QString &kraj, const QString &kod, double &dlugosc,
                                       double &szerokosc) const
{
    // Zero in both stays as the answer for an unknown country or code.
    dlugosc = 0;
    szerokosc = 0;
    const int numer = NumerKraju(kraj);
    if (numer < 0)
        return;
    QString t = kod;
    t.remove(u'-');
    t.remove(u' ');
    // Brought to the stored form: no dashes or spaces and at most 7 bytes, so "00-950" is searched
    // as "00950".
    const QByteArray szukany = velmo::toCp1250(t).left(7);
    const std::uint16_t k = std::uint16_t(numer);
    // The searched value 0 is a dummy; the comparison uses the captured country and code, in the
    // same order as the index was sorted.
    auto it = std::lower_bound(m_indeksKodow.begin(), m_indeksKodow.end(), 0,
                               [&](int i, int) {
                                   const Kod &c = m_kody[i];
                                   return c.Kraj != k ? c.Kraj < k : c.Tekst < szukany;
                               });
    if (it == m_indeksKodow.end() || m_kody[*it].Kraj != k || m_kody[*it].Tekst != szukany)
        return;
    const Kod &c = m_kody[*it];
    // Polish codes are stored as fine cells and the others as coarse ones; the wrong conversion
    // would put the place ten times too far from the origin or too near it.
    if (kraj == QStringLiteral("Polska"))
        CacheGeo::RogKomorkiDokladnej(c.X, c.Y, dlugosc, szerokosc);
    else
        CacheGeo::RogKomorki(c.X, c.Y, dlugosc, szerokosc);
}

// ---- name levels ----

const TOCacheGeo::Relacje &TOCacheGeo::relacje(int poziom) const
{
    static const char *const pliki[] = {"", "kw.pow", "kp.pow", "km.pow", "wp.pow", "wm.pow", "pm.pow"};
    // The level must be 1 to 6, which the caller checks. Pairs are read at first use; if the file
    // is missing the list stays empty and is tried again next time.
    Relacje &r = m_relacje[size_t(poziom)];
    if (r.empty()) {
        QFile f(m_folder + QLatin1String(pliki[poziom]));
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray d = f.readAll();
            for (qsizetype p = 0; p + 8 <= d.size(); p += 8)
                r.emplace_back(i32(d.constData() + p), i32(d.constData() + p + 4));
            // Sorted by parent and then by child, as the binary search for a parent needs.
            std::sort(r.begin(), r.end());
        }
    }
    return r;
}

void TOCacheGeo::ListaNazwPodrzednych(const QString &rodzic, int poziom, QStringList &lista) const
{
    lista.clear();
    // Level 0 lists the countries and ignores the parent. Levels 1 to 3 take a country as parent,
    // 4 and 5 a voivodeship and 6 a county.
    if (poziom == 0) {
        for (const Nazwa &n : m_kraje.Nazwy)
            lista.append(n.Tekst);
        sortujPolsko(lista);
        return;
    }
    if (poziom < 1 || poziom > 6)
        return;
    const Relacje &r = relacje(poziom);
    int numer = -1;
    if (poziom <= 3)
        numer = NumerKraju(rodzic);
    else if (poziom <= 5)
        numer = NumerWojewodztwa(rodzic);
    else
        numer = NumerPowiatu(rodzic);
    if (numer < 0)
        return;
    const CacheGeo::PlikPaczki *miasta = poziom == 3 ? plik(QStringLiteral("miasta.nrb")) : nullptr;
    if (poziom == 3 && !miasta)
        return;
    // The smallest possible child makes the search land on the parent's first pair: among (4,9),
    // (5,2), (5,7) parent 5 starts at (5,2), and the loop yields 2 and 7.
    auto it = std::lower_bound(r.begin(), r.end(), std::pair<std::int32_t, std::int32_t>(numer, INT32_MIN));
    for (; it != r.end() && it->first == numer; ++it) {
        QString n;
        switch (poziom) {
        case 1: n = NazwaWojewodztwa(it->second); break;
        case 2:
        case 4: n = NazwaPowiatu(it->second); break;
        case 3: n = nazwaRekordu(miasta, it->second); break; // the stored spelling
        default: n = NazwaMiasta(it->second); break;
        }
        // Numbers that no name belongs to are left out and do not show as blank entries.
        if (!n.isEmpty())
            lista.append(n);
    }
    sortujPolsko(lista);
}

// Adds to the list without clearing it, unlike the other list methods; an unknown town or a
// missing file leaves it as it was.
void TOCacheGeo::ListaUlicMiasta(const QString &miasto, bool wariant, QStringList &lista) const
{
    const std::vector<int> numery = NumeryMiast(miasto);
    if (numery.empty())
        return;
    const CacheGeo::PlikPaczki *ulice = plik(QStringLiteral("ulice.nrb"));
    const CacheGeo::PlikPaczki *pRel = plik(wariant ? QStringLiteral("mup.pow") : QStringLiteral("mu.pow"));
    if (!pRel || !ulice)
        return;
    const CacheGeo::PlikPaczki &rel = *pRel;
    QStringList praca;
    const qint64 n = rel.rozmiar() / 8;
    char buf[8];
    const auto dodaj = [&](std::int32_t ulica) {
        QString u = nazwaRekordu(ulice, ulica);
        // The same street can be stored once per postal code. With the code cut off, "Długa#00950"
        // and "Długa#00951" both become "Długa", and the loop at the end keeps one.
        const qsizetype h = u.indexOf(u'#');
        if (h >= 0)
            u.truncate(h);
        if (!u.isEmpty())
            praca.append(u);
    };
    for (int m : numery) {
        // The search may land anywhere among the town's pairs, so they are collected forwards and
        // then backwards; the sort below makes that order irrelevant.
        const qint64 trafiony = szukajWPliku(rel, 8, m);
        if (trafiony < 0)
            continue;
        for (qint64 i = trafiony; i < n && czytajRekord(rel, i, 8, buf) && i32(buf) == m; ++i)
            dodaj(i32(buf + 4));
        for (qint64 i = trafiony - 1; i >= 0 && czytajRekord(rel, i, 8, buf) && i32(buf) == m; --i)
            dodaj(i32(buf + 4));
    }
    sortujPolsko(praca);
    QString poprzednia;
    bool pierwsza = true;
    // Each name is compared with the one before it, so this has to follow the sort.
    for (const QString &u : praca) {
        if (pierwsza || u != poprzednia)
            lista.append(u);
        poprzednia = u;
        pierwsza = false;
    }
}

TOCacheGeo &cacheGeoGlowny()
{
    // Built at the first call, which is also when the configured folder is read; a setting changed
    // later does not move this store.
    static TOCacheGeo store;
    return store;
}
