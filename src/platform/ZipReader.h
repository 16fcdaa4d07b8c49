#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct zip;

namespace velmo {

// Reads ZIP archives that come from outside (the handover packages of the fleet server). The
// archive's central directory is checked when it is opened, every entry's CRC when it is read,
// and no entry is read beyond the bound its caller gives. Entry names are kept as the raw bytes
// of the archive: they are compared with names in other texts and never become paths. Every
// failure is a result; nothing throws.
class ZipReader
{
public:
    enum class Error {
        None,
        NotOpen,   // no archive open
        Open,      // the archive could not be opened (not a ZIP, truncated, inconsistent)
        NoEntry,   // no entry with that index
        TooLarge,  // the entry is larger than the bound
        Read,      // reading the entry failed (damaged data, a bad CRC, a wrong size)
    };

    struct Extracted
    {
        Error error = Error::NotOpen;
        QByteArray data;
        QString message;
        bool ok() const { return error == Error::None; }
    };

    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    // Opens an archive; an archive open before is closed first. False with lastError() set when
    // the archive cannot be read.
    bool openFile(const QString &path);
    bool openMemory(const QByteArray &data);
    void close();
    bool isOpen() const { return archive_ != nullptr; }

    // The entries in the order of the archive's directory.
    int entryCount() const;
    QByteArray entryName(int index) const;
    QList<QByteArray> entryNames() const;
    // The first entry whose raw name equals name, or -1.
    int indexOf(const QByteArray &name) const;

    // The whole entry, inflated and checked, when it holds at most maxBytes bytes.
    Extracted extract(int index, qint64 maxBytes) const;

    QString lastError() const { return lastError_; }

private:
    bool openBuffer();

    QByteArray data_; // the archive of openMemory/openFile; libzip reads it in place
    ::zip *archive_ = nullptr;
    QString lastError_;
};

} // namespace velmo
