/*
 * Finds a map tile on disk and checks that its GIF is whole before handing it out. A lookup tries
 * the block's pack first, through an index kept in memory until another block is asked for, and
 * then the loose file. A failure in the pack only leads on to the loose file, while a damaged
 * loose file is deleted. DaneKafla gives the same lookup without decoding, from a reader owned by
 * the calling thread.
 */
#include "maps/KafleDysk.h"

#include "events/PomoceEV.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <memory>

namespace velmo::mapy {

namespace {

constexpr int kWpisyIndeksu = 10000; // the 10001st entry of the file is never read
// An index entry with this offset has no picture in the pack; its length field is then the number
// naming a file in "colors/".
constexpr qint64 kOffsetKoloru = -10;

// Joins the bytes lowest first, whatever the machine's byte order. They are read as unsigned so
// that high bytes do not spread their sign: F6 FF FF FF gives -10.
int32_t le32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return static_cast<int32_t>(static_cast<uint32_t>(u[0]) | (static_cast<uint32_t>(u[1]) << 8)
                                | (static_cast<uint32_t>(u[2]) << 16)
                                | (static_cast<uint32_t>(u[3]) << 24));
}

// Skips the data sub-blocks starting at i; false when they run past the end.
bool pominBloki(const QByteArray &g, qsizetype &i)
{
    while (true) {
        if (i >= g.size())
            return false;
        const int n = static_cast<unsigned char>(g[i]);
        ++i;
        if (n == 0)
            return true;
        // This may step past the end; the check at the top of the loop catches it before the next
        // read.
        i += n;
    }
}

bool dekodujDo(const QByteArray &gif, QImage &obraz)
{
    QBuffer buf;
    buf.setData(gif);
    buf.open(QIODevice::ReadOnly);
    QImageReader r(&buf, "GIF");
    obraz = r.read();
    return !obraz.isNull();
}

} // namespace

bool GifKompletny(const QByteArray &g)
{
    // 13 bytes are the signature with version (6) and the screen descriptor (7), so reading the
    // flags at byte 10 is in range.
    if (g.size() < 13 || !g.startsWith("GIF8"))
        return false;
    const auto flagi = static_cast<unsigned char>(g[10]);
    qsizetype i = 13;
    // The low three bits give the colour table's size: 7 means 2^8 = 256 colours of 3 bytes, so
    // the blocks start at 13 + 768 = 781.
    if (flagi & 0x80)
        i += 3 * (qsizetype(1) << ((flagi & 7) + 1));
    while (i < g.size()) {
        const auto b = static_cast<unsigned char>(g[i]);
        if (b == 0x3B)
            return true;
        if (b == 0x21) {
            i += 2; // introducer and label
            if (!pominBloki(g, i))
                return false;
        } else if (b == 0x2C) {
            if (i + 10 > g.size())
                return false;
            // The last byte of the ten-byte image descriptor holds the flags of a local colour
            // table, sized like the global one.
            const auto lf = static_cast<unsigned char>(g[i + 9]);
            i += 10;
            if (lf & 0x80)
                i += 3 * (qsizetype(1) << ((lf & 7) + 1));
            ++i; // the LZW code size
            if (!pominBloki(g, i))
                return false;
        } else {
            return false;
        }
    }
    // The data ended between blocks without a trailer, so the picture counts as cut.
    return false;
}

TCzytnikKafli::TCzytnikKafli(QString folder)
    : m_folder(std::move(folder))
{
    if (!m_folder.isEmpty() && !m_folder.endsWith(u'/'))
        m_folder += u'/';
}

QString TCzytnikKafli::PlikLuzny(int zoom, int x, int y) const
{
    // The numbers are padded with zeros: zoom 7, column 68, row 42 gives "07_0000068_0000042.gif".
    return PomoceEV::NazwaPlikuPozycjiW(m_folder, zoom, x, y)
           + QStringLiteral("%1_%2_%3.gif")
                     .arg(zoom, 2, 10, QLatin1Char('0'))
                     .arg(x, 7, 10, QLatin1Char('0'))
                     .arg(y, 7, 10, QLatin1Char('0'));
}

bool TCzytnikKafli::JestLuzny(int zoom, int x, int y) const
{
    return QFileInfo::exists(PlikLuzny(zoom, x, y));
}

std::optional<TCzytnikKafli::Kafel> TCzytnikKafli::zPaczki(const QString &blok, int x, int y,
                                                         bool dekoduj)
{
    const QString plikIndeksu = blok + QStringLiteral("maps.mdx");
    // The kept index is replaced only after the new file opens, so a block without a pack leaves
    // the previous index and its name matching.
    if (plikIndeksu != m_plikIndeksu) {
        QFile f(plikIndeksu);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray d = f.read(qint64(kWpisyIndeksu) * 8);
        // a short index describes the tiles it holds; the rest of the block is not packed
        m_indeks.assign(static_cast<std::size_t>(kWpisyIndeksu) * 2, 0);
        for (qsizetype n = 0; n + 8 <= d.size(); n += 8) {
            // `n` counts bytes and an entry takes 8, so entry 3 at byte 24 fills slots 6 and 7.
            m_indeks[static_cast<std::size_t>(n / 4)] = le32(d.constData() + n);
            m_indeks[static_cast<std::size_t>(n / 4 + 1)] = le32(d.constData() + n + 4);
        }
        m_plikIndeksu = plikIndeksu;
        ++m_odczytyIndeksu;
    }
    // The position within a block of 100 × 100 tiles, column first: x 1234, y 567 gives 34 * 100 +
    // 67 = 3467, stored in slots 6934 and 6935.
    const auto n = static_cast<std::size_t>(((x % 100 + 100) % 100) * 100 + (y % 100 + 100) % 100);
    // Widened to 64 bits so that the sum in the range check below cannot overflow.
    const qint64 offset = m_indeks[2 * n], dlugosc = m_indeks[2 * n + 1];
    // Zero length means not packed, which also covers the entries a short index left at zero.
    if (dlugosc == 0)
        return std::nullopt;
    QFile dane(blok + QStringLiteral("maps.mdc"));
    // Checked before the colour branch, so plain-colour entries also count only when the data file
    // exists.
    if (!dane.exists())
        return std::nullopt;
    Kafel k;
    if (offset == kOffsetKoloru) {
        QFile kolor(m_folder + QStringLiteral("colors/%1.gif").arg(dlugosc));
        if (!kolor.open(QIODevice::ReadOnly))
            return std::nullopt;
        k.gif = kolor.readAll();
    } else {
        // the packs come from outside: an entry pointing past the data is not a tile
        if (offset < 0 || dlugosc < 0 || !dane.open(QIODevice::ReadOnly)
            || offset + dlugosc > dane.size() || !dane.seek(offset))
            return std::nullopt;
        k.gif = dane.read(dlugosc);
        if (k.gif.size() != dlugosc)
            return std::nullopt;
    }
    // The block check comes first, as a decoder may return a picture even from cut data.
    if (!GifKompletny(k.gif) || (dekoduj && !dekodujDo(k.gif, k.obraz)))
        return std::nullopt;
    return k;
}

std::optional<TCzytnikKafli::Kafel> TCzytnikKafli::Znajdz(int zoom, int x, int y, bool dekoduj)
{
    if (zoom < 0 || x < 0 || y < 0)
        return std::nullopt;
    const QString blok = PomoceEV::NazwaPlikuPozycjiW(m_folder, zoom, x, y);
    if (auto k = zPaczki(blok, x, y, dekoduj))
        return k;
    // a pack entry that is absent or unreadable leaves the loose file, which the loader writes
    const QString plik = PlikLuzny(zoom, x, y);
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Kafel k;
    k.gif = f.readAll();
    f.close();
    if (!GifKompletny(k.gif) || (dekoduj && !dekodujDo(k.gif, k.obraz))) {
        // cut short or damaged (perhaps read while the loader wrote it): fetched again
        QFile::remove(plik);
        return std::nullopt;
    }
    return k;
}

std::optional<QByteArray> DaneKafla(int zoom, int x, int y)
{
    // One reader per thread means the kept index needs no lock. A change of the configured folder
    // replaces the reader, and its index with it.
    thread_local std::unique_ptr<TCzytnikKafli> czytnik;
    const QString folder = PomoceEV::KatalogKafli();
    if (!czytnik || czytnik->Folder() != folder)
        czytnik = std::make_unique<TCzytnikKafli>(folder);
    auto k = czytnik->Znajdz(zoom, x, y, false);
    if (!k)
        return std::nullopt;
    return k->gif;
}

} // namespace velmo::mapy
