#include "core/RoboczePaczka.h"

#include "core/Cp1250.h"
#include "platform/ZapisPliku.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <cstdint>
#include <cstring>
#include <limits>

namespace Robocze {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

void appendHeader(QByteArray &out, QByteArrayView name, std::int32_t size)
{
    const qsizetype n = std::min<qsizetype>(name.size(), kDlugoscNazwyPaczki);
    char header[kRozmiarNaglowkaPaczki] = {};
    header[0] = static_cast<char>(n);
    std::memcpy(header + 1, name.data(), static_cast<size_t>(n));
    const auto u = static_cast<std::uint32_t>(size);
    header[68] = static_cast<char>(u);
    header[69] = static_cast<char>(u >> 8);
    header[70] = static_cast<char>(u >> 16);
    header[71] = static_cast<char>(u >> 24);
    out.append(header, kRozmiarNaglowkaPaczki);
}

bool packFolder(const QString &path, QByteArray &out, QString *error)
{
    // path ends in '/'; its last component names the folder in the archive
    const QString trimmed = path.left(path.size() - 1);
    const QString name = trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty())
        return true;
    if (!QFileInfo(path).isDir()) {
        setError(error, QStringLiteral("Brak katalogu %1").arg(path));
        return false;
    }
    appendHeader(out, velmo::toCp1250(name), -1);
    const QFileInfoList entries
            = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                       QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (!packFolder(path + entry.fileName() + QLatin1Char('/'), out, error))
                return false;
            continue;
        }
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("Nie można odczytać pliku %1").arg(entry.filePath()));
            return false;
        }
        if (file.size() > std::numeric_limits<std::int32_t>::max()) {
            setError(error, QStringLiteral("Plik %1 jest za duży").arg(entry.filePath()));
            return false;
        }
        const QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError || content.size() != file.size()) {
            setError(error, QStringLiteral("Nie można odczytać pliku %1").arg(entry.filePath()));
            return false;
        }
        appendHeader(out, velmo::toCp1250(entry.fileName()),
                     static_cast<std::int32_t>(content.size()));
        out.append(content);
    }
    appendHeader(out, kKoniecPaczki, 0);
    return true;
}

enum class HeaderRead { Entry, EndOfData, Bad };

struct Header
{
    QByteArray name;
    std::int32_t size = 0;
};

// A name of an entry that comes from outside: it must name one entry inside its folder.
bool safeName(QByteArrayView name)
{
    return !name.isEmpty() && name != "." && !name.contains("..") && !name.contains('/')
           && !name.contains('\\') && !name.contains('\0');
}

HeaderRead readHeader(QIODevice &source, Header &h)
{
    char raw[kRozmiarNaglowkaPaczki];
    qint64 got = 0;
    while (got < kRozmiarNaglowkaPaczki) {
        const qint64 n = source.read(raw + got, kRozmiarNaglowkaPaczki - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (got == 0)
        return HeaderRead::EndOfData;
    if (got < kRozmiarNaglowkaPaczki)
        return HeaderRead::Bad;
    QByteArrayView name;
    if (!CzytajNaglowekPaczki(raw, name, h.size))
        return HeaderRead::Bad;
    h.name = name.toByteArray();
    if (h.size > 0 && !source.isSequential() && h.size > source.size() - source.pos())
        return HeaderRead::Bad;
    return HeaderRead::Entry;
}

bool readContent(QIODevice &source, qint64 size, QByteArray &content)
{
    content.resize(size);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = source.read(content.data() + got, size - got);
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

} // namespace

bool CzytajNaglowekPaczki(const char *header, QByteArrayView &name, std::int32_t &size)
{
    const int n = static_cast<unsigned char>(header[0]);
    if (n > kDlugoscNazwyPaczki)
        return false;
    name = QByteArrayView(header + 1, n);
    const std::uint32_t u = static_cast<unsigned char>(header[68])
                            | (std::uint32_t(static_cast<unsigned char>(header[69])) << 8)
                            | (std::uint32_t(static_cast<unsigned char>(header[70])) << 16)
                            | (std::uint32_t(static_cast<unsigned char>(header[71])) << 24);
    size = static_cast<std::int32_t>(u);
    return size >= -1 && safeName(name);
}

bool SpakujKatalogDoStrumienia(const QString &folderPath, QByteArray &stream, QString *error)
{
    QString path = QDir::fromNativeSeparators(folderPath);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.endsWith(QLatin1Char('/')))
        path.append(QLatin1Char('/'));
    QByteArray packed;
    if (!packFolder(path, packed, error))
        return false;
    stream.append(packed);
    return true;
}

bool SpakujKatalogDoPliku(const QString &folderPath, const QString &fileName, QString *error)
{
    QByteArray packed;
    if (!SpakujKatalogDoStrumienia(folderPath, packed, error))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(packed) != packed.size() || !velmo::zatwierdzPlik(file)) {
        setError(error, QStringLiteral("Nie można zapisać pliku %1").arg(fileName));
        return false;
    }
    return true;
}

bool CzytajWpisPaczki(QIODevice &source, QByteArray &content, QByteArray &name)
{
    Header h;
    if (readHeader(source, h) != HeaderRead::Entry)
        return false;
    name = h.name;
    if (h.size < 0)
        return false; // a folder header
    return readContent(source, h.size, content);
}

bool DopiszStrumien(QByteArray &stream, QIODevice &source)
{
    const QByteArray rest = source.readAll();
    const auto *file = qobject_cast<QFileDevice *>(&source);
    if (file && file->error() != QFileDevice::NoError)
        return false;
    stream.append(rest);
    return true;
}

} // namespace Robocze

namespace velmo {

bool unpackReportArchive(QIODevice &source, const QString &targetFolder, QString *error)
{
    using namespace Robocze;
    QStringList folders{QDir::fromNativeSeparators(targetFolder)};
    if (!folders.front().endsWith(QLatin1Char('/')))
        folders.front().append(QLatin1Char('/'));
    for (;;) {
        Header h;
        const HeaderRead r = readHeader(source, h);
        if (r != HeaderRead::Entry) {
            setError(error, r == HeaderRead::EndOfData
                                    ? QStringLiteral("Archiwum kończy się przed końcem katalogu")
                                    : QStringLiteral("Uszkodzone archiwum"));
            return false;
        }
        const QString name = fromCp1250(h.name);
        if (h.size == -1) {
            const QString folder = folders.back() + name + QLatin1Char('/');
            if (!QDir().mkpath(folder)) {
                setError(error, QStringLiteral("Nie można utworzyć katalogu %1").arg(folder));
                return false;
            }
            folders.append(folder);
            continue;
        }
        if (folders.size() == 1) {
            setError(error, QStringLiteral("Uszkodzone archiwum"));
            return false; // every entry belongs to the first folder
        }
        if (h.size == 0 && h.name == kKoniecPaczki) {
            folders.removeLast();
            if (folders.size() == 1)
                return true;
            continue;
        }
        QByteArray content;
        if (!readContent(source, h.size, content)) {
            setError(error, QStringLiteral("Uszkodzone archiwum"));
            return false;
        }
        QSaveFile file(folders.back() + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
            || !velmo::zatwierdzPlik(file)) {
            setError(error,
                     QStringLiteral("Nie można zapisać pliku %1").arg(folders.back() + name));
            return false;
        }
    }
}

} // namespace velmo
