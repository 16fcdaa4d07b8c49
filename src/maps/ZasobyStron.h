#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// Where the web map pages come from and what the program's own URL scheme gives them.
//
// The provider's pages (the symbol page now, the tracking, animation, corridor and order pages
// later) are loaded from fixed paths under one root address. The program's scheme "velmo:" gives
// every page, whatever its origin, the map tiles of the tile folder and the pictures of the
// program folder's picture folders, and nothing else of the disk:
//     velmo://kafle/<zoom>/<column>/<row>   the tile file of that zoom, column and row
//     velmo://gfx/<path>                    a picture under "gfx/", or one a window registered
//                                           under that name (RejestrujObraz), which comes first
//     velmo://ikony/<path>                  a picture under "Ikony/"

namespace velmo::web {

inline constexpr char kSchemat[] = "velmo";
// Tile zooms the scheme answers.
inline constexpr int kMaksZoomKafla = 22;

struct ZasobStrony
{
    QString plik;    // the file to answer with
    QByteArray typ;  // its content type
    // for a tile, its numbers (zoom -1 for a picture)
    int zoom = -1, x = 0, y = 0;
    // a registered picture's bytes, answered instead of a file
    std::optional<QByteArray> dane;
};

// The file a URL of the scheme names, when it names one that may be given out: a tile whose three
// numbers are plain decimal numbers in range, or a picture (png, gif, jpg, jpeg, bmp, svg, ico)
// lying inside its picture folder (links that lead out of it included). The file need not exist
// for a tile; a picture must.
std::optional<ZasobStrony> ZasobDlaAdresu(const QUrl &url);

// Pictures the program draws for its pages (vehicle symbols in their colours, input icons under
// the MD5 of their picture, pictures that have no file) are registered by name and served under
// "velmo://gfx/<name>". A name is a path of plain pieces (no empty piece, ".", "..", backslash
// or NUL); another name is refused (false). Registering a name again replaces its picture. Safe
// from any thread: the scheme answers on the GUI thread, a window may draw elsewhere.
bool RejestrujObraz(const QString &nazwa, const QByteArray &dane, const QByteArray &typ);
bool ObrazZarejestrowany(const QString &nazwa);

// The root of the provider's pages without a trailing '/': the config.cfg value "AdresStronMap"
// when set, else the scheme, host and port of the active template's fleet server address; empty
// when neither is known.
QString KorzenStron();
// The root followed by a path that begins with '/'; an invalid URL when no root is known.
QUrl AdresStrony(const QString &sciezka);

// The path of the symbol page under the root.
inline constexpr char kSciezkaStronyIkonek[] = "/google/zd/mapaikonki.html";

} // namespace velmo::web
