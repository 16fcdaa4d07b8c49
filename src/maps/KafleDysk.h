#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The tile folder on disk, as every map of the program reads it: first the pack of the tile's
// block folder ("maps.mdx" index, "maps.mdc" pictures, plain-colour tiles in "colors/"), then
// the loose tile file. Map windows and the web pages' URL scheme read tiles only through here.
namespace velmo::mapy {

// True when the bytes are a GIF picture whose blocks run whole up to its trailer (bytes after the
// trailer are allowed: the fleet server pads its stream). A picture cut anywhere is not whole.
bool GifKompletny(const QByteArray &gif);

class TCzytnikKafli
{
public:
    // `folder`: the tile folder with its trailing '/'.
    explicit TCzytnikKafli(QString folder);

    struct Kafel
    {
        QByteArray gif; // the tile's picture as stored
        QImage obraz;   // decoded, when asked for
    };

    // The tile of that zoom, column and row, or nothing when it is on disk neither in the pack
    // nor as a whole loose file. A loose file that does not read to its end is deleted, so the
    // loader fetches it again. With `dekoduj` the picture is decoded as well (the check of its
    // blocks is made either way).
    std::optional<Kafel> Znajdz(int zoom, int x, int y, bool dekoduj = true);

    // Whether the loose file of the tile exists (no reading).
    bool JestLuzny(int zoom, int x, int y) const;
    QString PlikLuzny(int zoom, int x, int y) const;
    QString Folder() const { return m_folder; }
    // How many pack indexes were read so far (one per change of block folder).
    int OdczytyIndeksu() const { return m_odczytyIndeksu; }

private:
    std::optional<Kafel> zPaczki(const QString &blok, int x, int y, bool dekoduj);

    QString m_folder;
    QString m_plikIndeksu; // the index kept in m_indeks
    std::vector<std::int32_t> m_indeks; // offset, length pairs of the 10000 tiles of a block
    int m_odczytyIndeksu = 0;
};

// The same lookup over the configured tile folder, with one reader (and its kept index) per
// thread: what the URL scheme of the web pages answers with.
std::optional<QByteArray> DaneKafla(int zoom, int x, int y);

} // namespace velmo::mapy
