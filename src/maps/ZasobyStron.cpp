/*
 * Turns addresses of the program's own URL scheme into a tile file, a picture file or the bytes of
 * a registered picture, and works out the web addresses of the map pages. The host part of the URL
 * selects the resolver, and an empty result means refusal. Registered pictures live in one table
 * shared by all threads behind a mutex; the resolvers for files keep no state.
 */
#include "maps/ZasobyStron.h"

#include "core/Oglowny.h"
#include "events/PomoceEV.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <mutex>

namespace velmo::web {

namespace {

// A plain decimal number of at most 9 digits (no sign, no blanks).
std::optional<int> liczba(QStringView s)
{
    // Nine digits reach 999999999 at most, which fits an int, so the sum below cannot overflow.
    // Leading zeros pass: "007" gives 7.
    if (s.isEmpty() || s.size() > 9)
        return std::nullopt;
    int v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

QByteArray typObrazu(const QString &name)
{
    const QString ext = QFileInfo(name).suffix().toLower();
    if (ext == QLatin1String("png"))
        return "image/png";
    if (ext == QLatin1String("gif"))
        return "image/gif";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "image/jpeg";
    if (ext == QLatin1String("bmp"))
        return "image/bmp";
    if (ext == QLatin1String("svg"))
        return "image/svg+xml";
    if (ext == QLatin1String("ico"))
        return "image/x-icon";
    return {};
}

struct TRejestrObrazow
{
    // Must be held for each access to obrazy, reads included.
    std::mutex blokada;
    QHash<QString, std::pair<QByteArray, QByteArray>> obrazy; // name -> bytes, content type
};

TRejestrObrazow &rejestr()
{
    static TRejestrObrazow r;
    return r;
}

bool nazwaObrazuPoprawna(const QString &nazwa)
{
    if (nazwa.isEmpty())
        return false;
    for (const QString &p : nazwa.split(u'/'))
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..")
            || p.contains(u'\\') || p.contains(QChar(0)))
            return false;
    return true;
}

std::optional<ZasobStrony> zarejestrowany(const QString &path)
{
    if (!path.startsWith(u'/'))
        return std::nullopt;
    TRejestrObrazow &r = rejestr();
    std::lock_guard lock(r.blokada);
    // Names are registered without the leading '/', so it is dropped before the search.
    const auto it = r.obrazy.constFind(path.mid(1));
    if (it == r.obrazy.constEnd())
        return std::nullopt;
    ZasobStrony z;
    // The copies share the stored bytes and keep them alive, so the result stays valid when the
    // picture is replaced after the lock is released.
    z.dane = it->first;
    z.typ = it->second;
    return z;
}

std::optional<ZasobStrony> kafel(const QString &path)
{
    const QStringList parts = path.split(u'/');
    // "/z/x/y": an empty piece before the first '/'
    if (parts.size() != 4 || !parts[0].isEmpty())
        return std::nullopt;
    const auto z = liczba(parts[1]), x = liczba(parts[2]), y = liczba(parts[3]);
    if (!z || !x || !y || *z > kMaksZoomKafla)
        return std::nullopt;
    // A zoom level has 2^z columns and rows: at zoom 3, n is 8 and x and y run from 0 to 7. The
    // zoom was limited above, which keeps the shift in range.
    const qint64 n = qint64(1) << *z;
    if (*x >= n || *y >= n)
        return std::nullopt;
    return ZasobStrony{PomoceEV::NazwaPlikuKafla(*z, *x, *y), "image/gif", *z, *x, *y};
}

std::optional<ZasobStrony> obraz(const QString &folderName, const QString &path)
{
    if (!path.startsWith(u'/') || path.size() < 2)
        return std::nullopt;
    const QStringList parts = path.mid(1).split(u'/');
    for (const QString &p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..")
            || p.contains(u'\\') || p.contains(QChar(0)))
            return std::nullopt;
    // The type comes from the extension alone. An unknown one ends the search before the disk is
    // touched.
    const QByteArray typ = typObrazu(parts.last());
    if (typ.isEmpty())
        return std::nullopt;
    // Canonical paths have their links resolved and are empty when nothing exists there. The '/'
    // added to the folder in the comparison keeps a neighbour such as "gfx2" from passing as
    // "gfx".
    const QString folder = QFileInfo(programPath(folderName)).canonicalFilePath();
    const QFileInfo file(programPath(folderName) + parts.join(u'/'));
    const QString real = file.canonicalFilePath();
    // the folder itself may be a link; what counts is that the file really lies inside it
    if (folder.isEmpty() || real.isEmpty() || !real.startsWith(folder + u'/') || !file.isFile())
        return std::nullopt;
    return ZasobStrony{real, typ};
}

} // namespace

std::optional<ZasobStrony> ZasobDlaAdresu(const QUrl &url)
{
    if (url.scheme() != QLatin1String(kSchemat) || url.hasQuery() || url.hasFragment()
        || !url.userInfo().isEmpty() || url.port() != -1)
        return std::nullopt;
    const QString host = url.host();
    // Decoded before the checks, so that "%2e%2e" is tested as ".." and an encoded '/' separates
    // pieces like a plain one.
    const QString path = url.path(QUrl::FullyDecoded);
    if (host == QLatin1String("kafle"))
        return kafel(path);
    if (host == QLatin1String("gfx")) {
        if (auto z = zarejestrowany(path))
            return z;
        return obraz(QStringLiteral("gfx/"), path);
    }
    if (host == QLatin1String("ikony"))
        return obraz(QStringLiteral("Ikony/"), path);
    return std::nullopt;
}

bool RejestrujObraz(const QString &nazwa, const QByteArray &dane, const QByteArray &typ)
{
    if (!nazwaObrazuPoprawna(nazwa) || typ.isEmpty())
        return false;
    TRejestrObrazow &r = rejestr();
    std::lock_guard lock(r.blokada);
    r.obrazy.insert(nazwa, {dane, typ});
    return true;
}

bool ObrazZarejestrowany(const QString &nazwa)
{
    TRejestrObrazow &r = rejestr();
    std::lock_guard lock(r.blokada);
    return r.obrazy.contains(nazwa);
}

QString KorzenStron()
{
    if (!oglowny)
        return {};
    QString root = oglowny->ConfigCfg.AdresStronMap.trimmed();
    // A configured root is taken as written. The server address is the fallback and must be http
    // or https with a host.
    if (root.isEmpty()) {
        const QUrl server(oglowny->AdresSerwera.trimmed());
        if (!server.isValid() || server.host().isEmpty()
            || (server.scheme() != QLatin1String("http") && server.scheme() != QLatin1String("https")))
            return {};
        root = server.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                               | QUrl::RemoveUserInfo)
                       .toString();
    }
    // Paths joined to the root bring their own '/', so all trailing ones go.
    while (root.endsWith(u'/'))
        root.chop(1);
    return root;
}

QUrl AdresStrony(const QString &sciezka)
{
    const QString root = KorzenStron();
    if (root.isEmpty())
        return {};
    return QUrl(root + sciezka);
}

} // namespace velmo::web
