/*
 * Serves ZIP entries from an archive held whole in memory. openFile and openMemory both close what
 * was open, fill data_ and hand over to openBuffer, which lets libzip parse those bytes in place.
 * data_ must therefore outlive archive_ and stay unchanged while it is set. Lookups work on entry
 * indexes, and indexOf turns a raw name into one for extract. The openers report failures through
 * lastError_, extract through its own result.
 */
#include "platform/ZipReader.h"

#include <QFile>

#include <zip.h>

namespace velmo {

namespace {

QString zipReaderErrorText(int code)
{
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&err));
    zip_error_fini(&err);
    return text;
}

} // namespace

ZipReader::ZipReader() = default;

ZipReader::~ZipReader()
{
    close();
}

// Discards the handle before clearing data_, because libzip still points into that buffer. With
// nothing open it has no effect, so the openers and the destructor call it unconditionally.
void ZipReader::close()
{
    if (archive_)
        zip_discard(archive_);
    archive_ = nullptr;
    data_.clear();
}

bool ZipReader::openFile(const QString &path)
{
    close();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        lastError_ = QStringLiteral("Nie można otworzyć pliku: ") + path;
        return false;
    }
    data_ = f.readAll();
    // readAll() returns whatever it got before an error, so only error() tells a cut read from a
    // complete one.
    if (f.error() != QFileDevice::NoError) {
        lastError_ = QStringLiteral("Błąd odczytu pliku: ") + path;
        data_.clear();
        return false;
    }
    return openBuffer();
}

bool ZipReader::openMemory(const QByteArray &data)
{
    close();
    data_ = data;
    return openBuffer();
}

bool ZipReader::openBuffer()
{
    // An empty buffer would open as a new, empty archive: it is no archive at all
    if (data_.isEmpty()) {
        lastError_ = QStringLiteral("Pusty plik archiwum");
        return false;
    }
    zip_error_t err;
    zip_error_init(&err);
    // The 0 leaves ownership of the bytes with data_: libzip neither copies nor frees them.
    zip_source_t *src = zip_source_buffer_create(data_.constData(), zip_uint64_t(data_.size()), 0,
                                                 &err);
    if (!src) {
        lastError_ = QString::fromUtf8(zip_error_strerror(&err));
        zip_error_fini(&err);
        data_.clear();
        return false;
    }
    archive_ = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!archive_) {
        lastError_ = QString::fromUtf8(zip_error_strerror(&err));
        // A failed open does not take over the source, so it is freed here, and before data_ goes.
        // After a successful open it belongs to the archive.
        zip_source_free(src);
        zip_error_fini(&err);
        data_.clear();
        return false;
    }
    zip_error_fini(&err);
    lastError_.clear();
    return true;
}

int ZipReader::entryCount() const
{
    if (!archive_)
        return 0;
    const zip_int64_t n = zip_get_num_entries(archive_, 0);
    return n < 0 ? 0 : int(qMin<zip_int64_t>(n, INT_MAX));
}

QByteArray ZipReader::entryName(int index) const
{
    if (!archive_ || index < 0 || index >= entryCount())
        return {};
    const char *name = zip_get_name(archive_, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    return name ? QByteArray(name) : QByteArray();
}

QList<QByteArray> ZipReader::entryNames() const
{
    QList<QByteArray> names;
    const int n = entryCount();
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names.append(entryName(i));
    return names;
}

int ZipReader::indexOf(const QByteArray &name) const
{
    const int n = entryCount();
    for (int i = 0; i < n; ++i) {
        const char *raw = zip_get_name(archive_, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (raw && name == QByteArrayView(raw))
            return i;
    }
    return -1;
}

ZipReader::Extracted ZipReader::extract(int index, qint64 maxBytes) const
{
    // Extracted starts as NotOpen, so the first exit sets only the message.
    Extracted out;
    if (!archive_) {
        out.message = QStringLiteral("Archiwum nie jest otwarte");
        return out;
    }
    if (index < 0 || index >= entryCount()) {
        out.error = Error::NoEntry;
        out.message = QStringLiteral("Brak wpisu o numerze %1").arg(index);
        return out;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, zip_uint64_t(index), 0, &st) != 0
        || !(st.valid & ZIP_STAT_SIZE)) {
        out.error = Error::Read;
        out.message = QString::fromUtf8(zip_strerror(archive_));
        return out;
    }
    // A negative bound is refused before the cast, which would turn -1 into the largest unsigned
    // value. Passing this test also means that st.size fits the qint64 below.
    if (maxBytes < 0 || st.size > zip_uint64_t(maxBytes)) {
        out.error = Error::TooLarge;
        out.message = QStringLiteral("Wpis większy niż %1 B").arg(maxBytes);
        return out;
    }
    zip_file_t *file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
    if (!file) {
        out.error = Error::Read;
        out.message = QString::fromUtf8(zip_strerror(archive_));
        return out;
    }
    // The declared size is read from the archive and may lie: the buffer grows with what the
    // data really yields, never past the bound, and one byte more than declared is an error.
    QByteArray data;
    const qint64 declared = qint64(st.size);
    // Reserves at most 1 MiB up front: an entry declared as 5 GiB costs no more than that until
    // data arrives.
    data.reserve(int(qMin<qint64>(declared, 1 << 20)));
    char chunk[16384];
    bool failed = false;
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
        if (got < 0) {
            failed = true;
            out.message = QString::fromUtf8(zip_file_strerror(file));
            break;
        }
        if (got == 0)
            break;
        // With 20000 bytes declared, the first chunk may bring 16384 and the next 3616; a total of
        // 20001 stops the loop before the append.
        if (data.size() + got > declared) {
            failed = true;
            out.message = QStringLiteral("Wpis dłuższy niż podany rozmiar");
            break;
        }
        data.append(chunk, qsizetype(got));
    }
    const int closeCode = zip_fclose(file);
    if (!failed && closeCode != 0) {
        failed = true;
        out.message = zipReaderErrorText(closeCode);
    }
    // The loop catches only excess, so an entry that ends early is caught here.
    if (!failed && data.size() != declared) {
        failed = true;
        out.message = QStringLiteral("Wpis krótszy niż podany rozmiar");
    }
    if (failed) {
        out.error = Error::Read;
        return out;
    }
    out.error = Error::None;
    out.data = std::move(data);
    return out;
}

} // namespace velmo
