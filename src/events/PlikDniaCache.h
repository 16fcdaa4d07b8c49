#pragma once
// The day files of the event caches (CacheE/, CacheZ/): records of one fixed size back to back,
// written so that a reader only ever sees the old file or the new one.
#include <QFile>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace EV_Odczyt {

// Writes `bytes` bytes to a temporary "~" name beside `path` (no listing takes it for a day file),
// then renames it over `path`. `awaria`, asked after the data are written and before the rename,
// stands for a crash at that moment in tests: true leaves the temporary file and replaces nothing.
// Every failure is logged with the cache's name and keeps the previous file.
bool ZapiszPlikDniaCache(const QString &path, const char *data, qint64 bytes, const QString &cache,
                         const std::function<bool()> &awaria);

// Appends the records of a day file to `out`; false for a file that cannot be read or whose
// length is not whole records (torn or foreign: it counts as not cached), `out` then unchanged.
template <class Rekord>
bool CzytajPlikDniaCache(const QString &path, std::vector<Rekord> &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    if (size < 0 || size % qint64(Rekord::kRozmiar) != 0)
        return false;
    const auto n = std::size_t(size) / Rekord::kRozmiar;
    if (n == 0)
        return true; // a fetched day without events
    const std::size_t at = out.size();
    out.resize(at + n);
    if (f.read(reinterpret_cast<char *>(out[at].bajty.data()), size) != size) {
        out.resize(at);
        return false;
    }
    return true;
}

} // namespace EV_Odczyt
