/*
 * Compresses and decompresses zlib streams between devices, memory and files, opens files under
 * advisory locks, and turns bytes into Base64, hex or zero-free text and, for Base64 and hex,
 * back. Two loops do the zlib work through a pair of function pointers, each with a context
 * pointer, so the same loop serves devices and memory; inflating into memory has its own loop that
 * writes straight into the result. The file functions open and lock, hand the devices to the
 * stream functions, then map failures to a message. The text functions keep no state between
 * calls.
 */
#include "core/RoboczeKompresja.h"

#include "platform/ZapisPliku.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Robocze {

namespace {

// Size of one buffer and of one zlib step; it must fit the unsigned int that zlib uses for its
// avail fields.
constexpr qsizetype kChunk = kRozmiarPorcji;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Reads up to `max` bytes; -1 on a read error, 0 at the end.
using ReadFn = qint64 (*)(void *ctx, char *buf, qint64 max);

// Holds a reference, so the device must outlive the adapter; the loops get it as a void pointer
// and cast it back here.
struct DeviceReader
{
    QIODevice &dev;
    static qint64 read(void *ctx, char *buf, qint64 max)
    {
        return static_cast<DeviceReader *>(ctx)->dev.read(buf, max);
    }
};

// The view does not own its bytes, so the source must stay alive while a loop runs. At the end n
// is 0, which the loops take as the end of the data.
struct MemoryReader
{
    QByteArrayView data;
    qsizetype pos = 0;
    static qint64 read(void *ctx, char *buf, qint64 max)
    {
        auto *self = static_cast<MemoryReader *>(ctx);
        const qint64 n = std::min<qint64>(max, self->data.size() - self->pos);
        if (n > 0)
            std::memcpy(buf, self->data.data() + self->pos, static_cast<size_t>(n));
        self->pos += n;
        return n;
    }
};

// Writes all bytes; false when they could not be written.
using WriteFn = bool (*)(void *ctx, const char *data, qint64 size);

struct DeviceWriter
{
    QIODevice &dev;
    static bool write(void *ctx, const char *data, qint64 size)
    {
        QIODevice &dev = static_cast<DeviceWriter *>(ctx)->dev;
        // A device may take fewer bytes than offered, so the rest is offered again. A result of 0
        // counts as failure, since repeating it could spin forever.
        while (size > 0) {
            const qint64 n = dev.write(data, size);
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }
};

// Appends to the caller's array, so whatever it already holds stays in front.
struct MemoryWriter
{
    QByteArray &out;
    static bool write(void *ctx, const char *data, qint64 size)
    {
        static_cast<MemoryWriter *>(ctx)->out.append(data, size);
        return true;
    }
};

// The outer loop feeds input, the inner one drains output. Errors leave by break rather than
// return so that deflateEnd still frees the zlib state. An empty source still produces a complete,
// empty zlib stream.
bool deflateLoop(ReadFn read, void *ctx, WriteFn write, void *wctx)
{
    z_stream z{};
    // Level 1 is zlib's fastest setting, at the cost of a larger result.
    if (deflateInit(&z, 1) != Z_OK)
        return false;
    const auto in = std::make_unique<char[]>(kChunk);
    const auto out = std::make_unique<char[]>(kChunk);
    bool ok = true;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 got = read(ctx, in.get(), kChunk);
        if (got < 0) {
            ok = false;
            break;
        }
        // The end shows up as a read of 0 bytes. That last pass has no input and calls deflate
        // with Z_FINISH, which writes out what zlib still holds and the checksum.
        flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef *>(in.get());
        z.avail_in = static_cast<uInt>(got);
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.get());
            z.avail_out = static_cast<uInt>(kChunk);
            // Z_BUF_ERROR is not a failure here: it means no progress was possible, as when the
            // previous call filled the output buffer exactly and nothing was left.
            if (deflate(&z, flush) == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            const qint64 have = kChunk - z.avail_out;
            if (have > 0 && !write(wctx, out.get(), have)) {
                ok = false;
                break;
            }
        } while (z.avail_out == 0);
    } while (ok && flush != Z_FINISH);
    deflateEnd(&z);
    return ok;
}

// Inflates what `read` delivers; true only when the stream reached its end without a fault.
// What inflated before a fault has been written. An empty source is an empty stream.
bool inflateLoop(ReadFn read, void *ctx, WriteFn write, void *wctx)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    const auto in = std::make_unique<char[]>(kChunk);
    const auto out = std::make_unique<char[]>(kChunk);
    bool any = false;
    int ret = Z_OK;
    bool ok = true;
    while (ok && ret != Z_STREAM_END) {
        const qint64 got = read(ctx, in.get(), kChunk);
        if (got <= 0) {
            // the end of the data before the end of the stream: cut off (or nothing at all)
            ok = got == 0 && !any;
            break;
        }
        any = true;
        z.next_in = reinterpret_cast<Bytef *>(in.get());
        z.avail_in = static_cast<uInt>(got);
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.get());
            z.avail_out = static_cast<uInt>(kChunk);
            ret = inflate(&z, Z_NO_FLUSH);
            // Output is written before ret is judged, so the bytes that came out ahead of a fault
            // still reach the target.
            const qint64 have = kChunk - z.avail_out;
            if (have > 0 && !write(wctx, out.get(), have)) {
                ok = false;
                break;
            }
            // Z_BUF_ERROR is left out on purpose of the check: it only asks for more input or
            // room. A full output buffer means zlib may hold more, so the inner loop goes on
            // without reading.
            if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR
                || ret == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
        } while (z.avail_out == 0 && ret != Z_STREAM_END);
    }
    inflateEnd(&z);
    return ok;
}

// Sequential devices such as sockets cannot seek and are used from where they stand.
void rewind(QIODevice &dev)
{
    if (!dev.isSequential())
        dev.seek(0);
}

} // namespace

// --- files ---------------------------------------------------------------------------------------

int OtworzPlikPonawiaj(const QString &fileName, char mode, int attempts, int delayMs)
{
    const QByteArray path = QFile::encodeName(fileName);
    if (::access(path.constData(), F_OK) != 0)
        return -2;
    // O reads without a lock, A writes from the start without cutting the file, Z writes from the
    // end, and other letters read and write.
    int flags = O_RDWR;
    bool lock = true;
    bool append = false;
    switch (mode) {
    case 'A':
        flags = O_WRONLY;
        break;
    case 'Z':
    case 'z':
        flags = O_WRONLY;
        append = true;
        break;
    case 'O':
    case 'o':
        flags = O_RDONLY;
        lock = false;
        break;
    default:
        break;
    }
    // At least one attempt is made even when attempts is 0 or negative.
    for (int attempt = 1; attempt <= std::max(1, attempts); ++attempt) {
        // Close-on-exec keeps child programs from inheriting the descriptor, and with it the lock,
        // past the moment this program closes it.
        int fd = ::open(path.constData(), flags | O_CLOEXEC);
        // LOCK_NB fails at once instead of waiting, so the wait is governed by this loop. A file
        // that opened but could not be locked is closed and counts as a failed attempt.
        if (fd >= 0 && lock && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            fd = -1;
        }
        if (fd >= 0) {
            if (append)
                ::lseek(fd, 0, SEEK_END);
            return fd;
        }
        // No sleep follows the last attempt: 3 attempts with 100 ms wait 200 ms at most.
        if (attempt < attempts && delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
    return -1;
}

// Takes the -1 and -2 of OtworzPlikPonawiaj without harm, so its result can be passed on
// unchecked. Closing also gives up the lock.
void ZamknijPlik(int handle)
{
    if (handle >= 0)
        ::close(handle);
}

// Removes and creates anew instead of cutting the old file, so a program that still has the old
// one open keeps its content. False when the old file cannot be removed or the new one cannot be
// created.
bool UtworzPustyPlik(const QString &fileName)
{
    if (QFile::exists(fileName) && !QFile::remove(fileName))
        return false;
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.close();
    return true;
}

// --- streams -------------------------------------------------------------------------------------

namespace {
// Both devices start from their beginning, whatever position the caller left, and must already be
// open. The adapters live on this stack frame, which is enough because the loop finishes before it
// returns.
bool betweenDevices(QIODevice &source, QIODevice &target,
                    bool (*loop)(ReadFn, void *, WriteFn, void *))
{
    rewind(source);
    rewind(target);
    DeviceReader reader{source};
    DeviceWriter writer{target};
    return loop(&DeviceReader::read, &reader, &DeviceWriter::write, &writer);
}
} // namespace

bool KompresujStrumien(QIODevice &source, QIODevice &target)
{
    return betweenDevices(source, target, &deflateLoop);
}

QByteArray KompresujStrumien(QByteArrayView source)
{
    QByteArray out;
    // A guess at a 3 to 1 ratio that saves reallocations; the array still grows when the data
    // compresses worse.
    out.reserve(source.size() / 3 + 64);
    MemoryReader reader{source};
    MemoryWriter writer{out};
    deflateLoop(&MemoryReader::read, &reader, &MemoryWriter::write, &writer);
    return out;
}

// On false the target may already hold the part that inflated before the fault.
bool DekompresujStrumien(QIODevice &source, QIODevice &target)
{
    return betweenDevices(source, target, &inflateLoop);
}

// False for a damaged or cut off stream and for a result longer than limit. The target then holds
// what came out so far, so callers must go by the return value and not by its size.
bool DekompresujStrumien(QByteArrayView source, QByteArray &target, qsizetype limit)
{
    // Inflates straight into the target's free tail, 256 KiB at a time, growing it by doubling:
    // no second copy of megabyte answers, and a target used before keeps its memory.
    target.resize(0);
    // An empty source counts as an empty stream, the same rule as in inflateLoop.
    if (source.isEmpty())
        return true;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    qsizetype used = 0;
    // Expects four times the source, but never starts above 256 MiB or below one chunk: 100 MiB of
    // source asks for 256 MiB, not 400. A target that already has more capacity uses all of it.
    const qsizetype guess
            = std::max<qsizetype>(kChunk, std::min<qsizetype>(source.size() * 4, 1 << 28));
    target.resize(std::max(guess, target.capacity()));
    qsizetype inPos = 0;
    int ret = Z_OK;
    bool ok = true;
    for (;;) {
        if (z.avail_in == 0 && inPos < source.size()) {
            const qsizetype n = std::min(kChunk, source.size() - inPos);
            // The cast is needed because next_in is not const in zlib's default interface; inflate
            // only reads from it.
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(source.data() + inPos));
            z.avail_in = static_cast<uInt>(n);
            inPos += n;
        }
        // Keeps one full chunk free behind used, as avail_out promises below. Resizing can move
        // the memory, so next_out must be set afresh after it on each pass.
        if (target.size() - used < kChunk)
            target.resize(std::max(target.size() * 2, used + kChunk));
        z.next_out = reinterpret_cast<Bytef *>(target.data() + used);
        z.avail_out = static_cast<uInt>(kChunk);
        ret = inflate(&z, Z_NO_FLUSH);
        used += kChunk - z.avail_out;
        // Checked before the end of the stream, so a result that finishes above the limit fails
        // too. The target can pass the limit by up to one chunk before this stops it.
        if (used > limit) {
            ok = false;
            break;
        }
        if (ret == Z_STREAM_END)
            break;
        if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR
            || ret == Z_STREAM_ERROR) {
            ok = false;
            break;
        }
        // all input taken and room left over: the stream was cut off
        if (z.avail_in == 0 && inPos >= source.size() && z.avail_out != 0) {
            ok = false;
            break;
        }
    }
    inflateEnd(&z);
    // Until here the size includes unused room; this cuts it to the bytes that were inflated.
    target.resize(used);
    // Gives memory back only when more than twice the result plus a chunk is held, so that a
    // reused target is not reallocated for small differences.
    if (target.capacity() > 2 * used + kChunk)
        target.squeeze();
    return ok;
}

// Output gathers in QSaveFile's temporary file, so a failure before the commit leaves an existing
// target as it was. The source is opened without a lock.
bool KompresujPlik(const QString &sourceName, const QString &targetName, QString *error)
{
    const int fd = OtworzPlikPonawiaj(sourceName, 'O');
    if (fd < 0) {
        setError(error, QStringLiteral("Nie można otworzyć pliku %1").arg(sourceName));
        return false;
    }
    QFile source;
    // On success the QFile owns the descriptor and closes it; on failure it is still ours to
    // close.
    if (!source.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setError(error, QStringLiteral("Nie można otworzyć pliku %1").arg(sourceName));
        return false;
    }
    QSaveFile target(targetName);
    if (!target.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Nie można utworzyć pliku %1").arg(targetName));
        return false;
    }
    if (!KompresujStrumien(source, target)) {
        target.cancelWriting();
        // The loop reports just success or failure, so the source's own error state decides which
        // file the message names.
        setError(error, source.error() != QFileDevice::NoError
                                ? QStringLiteral("Błąd odczytu pliku %1").arg(sourceName)
                                : QStringLiteral("Błąd zapisu pliku %1").arg(targetName));
        return false;
    }
    if (!velmo::zatwierdzPlik(target)) {
        setError(error, QStringLiteral("Błąd zapisu pliku %1").arg(targetName));
        return false;
    }
    return true;
}

// Unlike KompresujPlik this writes straight into the target: its old content is gone before
// inflating starts, and a damaged source leaves behind the part inflated so far.
bool DekompresujPlik(const QString &sourceName, const QString &targetName, QString *error)
{
    // the source is read while others may read it but nobody writes it
    const QByteArray path = QFile::encodeName(sourceName);
    const int in = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    // The shared lock fails at once when another program holds the exclusive lock that
    // OtworzPlikPonawiaj takes for writing. It is released when source closes.
    if (in < 0 || ::flock(in, LOCK_SH | LOCK_NB) != 0) {
        if (in >= 0)
            ::close(in);
        setError(error, QStringLiteral("Nie można otworzyć pliku %1").arg(sourceName));
        return false;
    }
    QFile source;
    source.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    // The file must exist first because OtworzPlikPonawiaj opens existing files and does not
    // create them.
    const int out = UtworzPustyPlik(targetName) ? OtworzPlikPonawiaj(targetName, 'Z') : -1;
    QFile target;
    if (out < 0 || !target.open(out, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (out >= 0)
            ::close(out);
        setError(error, QStringLiteral("Nie można utworzyć pliku %1").arg(targetName));
        return false;
    }
    const bool inflated = DekompresujStrumien(source, target);
    // QFile buffers its writes, so an error such as a full disk may show only at the flush.
    const bool written = target.flush() && target.error() == QFileDevice::NoError;
    if (!inflated || !written) {
        // A failed write also makes the inflating fail, so the write error is looked at first;
        // otherwise a full disk would be reported as a damaged source.
        setError(error, !written ? QStringLiteral("Błąd zapisu pliku %1").arg(targetName)
                                 : QStringLiteral("Uszkodzony plik %1").arg(sourceName));
        return false;
    }
    return true;
}

// --- byte texts ----------------------------------------------------------------------------------

QByteArray StrumienNaTekstBezZer(QByteArrayView data)
{
    QByteArray r;
    // Leaves room for a few escapes; data full of zeros and ones can double in length, and the
    // array then grows.
    r.reserve(data.size() + data.size() / 64 + 8);
    for (const char c : data) {
        if (c == 0)
            r.append("\x01\x01", 2);
        else if (c == 1)
            r.append("\x01\x02", 2);
        else
            r.append(c);
    }
    return r;
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Characters outside the alphabet, "=" included, count as 1 and not as an error, so decoding does
// not stop at them.
int Base64Wartosc(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return 1;
}

void Base64Koduj3(const std::uint8_t in[3], char out[4])
{
    // Packs three bytes into 24 bits, first byte highest, and cuts them into four 6-bit indexes:
    // "Man" becomes "TWFu".
    const std::uint32_t v = (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
    out[0] = kAlphabet[(v >> 18) & 63];
    out[1] = kAlphabet[(v >> 12) & 63];
    out[2] = kAlphabet[(v >> 6) & 63];
    out[3] = kAlphabet[v & 63];
}

void Base64Dekoduj4(const char in[4], std::uint8_t out[3])
{
    const std::uint32_t v = (std::uint32_t(Base64Wartosc(in[0])) << 18)
                            | (std::uint32_t(Base64Wartosc(in[1])) << 12)
                            | (std::uint32_t(Base64Wartosc(in[2])) << 6)
                            | std::uint32_t(Base64Wartosc(in[3]));
    out[0] = static_cast<std::uint8_t>(v >> 16);
    out[1] = static_cast<std::uint8_t>(v >> 8);
    out[2] = static_cast<std::uint8_t>(v);
}

// The first four characters carry the size, lowest byte first, and the data follows without "="
// padding. The single byte 41 hex gives "AQAA" for the size 1 and then "QQAA".
std::optional<QByteArray> StrumienNaBase64(QByteArrayView data)
{
    // the size prefix has three bytes: 16 MiB would wrap to a wrong size
    if (data.size() >= (qsizetype(1) << 24))
        return std::nullopt;
    const qsizetype groups = (data.size() + 2) / 3;
    QByteArray r(4 + 4 * groups, Qt::Uninitialized);
    const auto size = static_cast<std::uint32_t>(data.size());
    const std::uint8_t prefix[3]
            = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
               static_cast<std::uint8_t>(size >> 16)};
    Base64Koduj3(prefix, r.data());
    const auto *src = reinterpret_cast<const std::uint8_t *>(data.data());
    for (qsizetype g = 0; g < groups; ++g) {
        // Missing bytes of the last group stay 0; the size prefix tells the reader to drop them.
        std::uint8_t three[3] = {0, 0, 0};
        for (qsizetype k = 0; k < 3 && g * 3 + k < data.size(); ++k)
            three[k] = src[g * 3 + k];
        Base64Koduj3(three, r.data() + 4 + 4 * g);
    }
    return r;
}

// Succeeds when the text yields as many bytes as its prefix announces. Text beyond that is
// ignored; a text that ends early gives false and leaves the decoded part in data.
bool Base64NaStrumien(QByteArrayView text, QByteArray &data)
{
    data.clear();
    if (text.size() < 4)
        return false;
    std::uint8_t prefix[3];
    Base64Dekoduj4(text.data(), prefix);
    const qsizetype size = prefix[0] | (prefix[1] << 8) | (prefix[2] << 16);
    data.reserve(size);
    // Three prefix bytes cap the size below 16 MiB, which also bounds the reserve above. A
    // trailing piece shorter than four characters is not read.
    for (qsizetype pos = 4; data.size() < size && pos + 4 <= text.size(); pos += 4) {
        std::uint8_t three[3];
        Base64Dekoduj4(text.data() + pos, three);
        data.append(reinterpret_cast<const char *>(three),
                    std::min<qsizetype>(3, size - data.size()));
    }
    return data.size() == size;
}

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Takes an unsigned byte because a signed char of 80 hex or more would shift to a negative index.
void appendHex(QByteArray &out, std::uint8_t b)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.append(kDigits[b >> 4]);
    out.append(kDigits[b & 15]);
}
} // namespace

// Position counts from 1 and names the high digit, so 1 reads text[0] and text[1]. On failure byte
// is left untouched, and HexBajtLubZero and HexNaBufor depend on that to keep their zeros.
bool HexNaBajt(QByteArrayView text, qsizetype position, std::uint8_t &byte)
{
    if (position < 1 || position + 1 > text.size())
        return false;
    const int hi = hexDigit(text[position - 1]);
    const int lo = hexDigit(text[position]);
    if (hi < 0 || lo < 0)
        return false;
    byte = static_cast<std::uint8_t>(hi * 16 + lo);
    return true;
}

std::uint8_t HexBajtLubZero(QByteArrayView text, qsizetype position)
{
    std::uint8_t b = 0;
    HexNaBajt(text, position, b);
    return b;
}

// Returns how many pairs were taken, bad ones included as 0. "0AZZ1" into four bytes returns 2 and
// leaves 0A 00 00 00: the odd last digit is not used and the rest stays zero.
int HexNaBufor(QByteArrayView text, std::span<std::uint8_t> buffer)
{
    std::fill(buffer.begin(), buffer.end(), std::uint8_t(0));
    size_t i = 0;
    while (i < buffer.size() && static_cast<qsizetype>(2 * i + 2) <= text.size()) {
        HexNaBajt(text, static_cast<qsizetype>(2 * i + 1), buffer[i]);
        ++i;
    }
    return static_cast<int>(i);
}

// Sizes the buffer from the text, one byte per pair, where HexNaBufor fills a buffer of fixed
// length. An odd last digit is dropped and a bad pair gives 0.
int HexTekstNaBufor(QByteArrayView text, QByteArray &buffer)
{
    const qsizetype n = text.size() / 2;
    buffer.resize(n);
    for (qsizetype i = 0; i < n; ++i)
        buffer[i] = static_cast<char>(HexBajtLubZero(text, 2 * i + 1));
    return static_cast<int>(n);
}

QByteArray BuforNaHex(QByteArrayView bytes)
{
    QByteArray r;
    r.reserve(bytes.size() * 2);
    for (const char c : bytes)
        appendHex(r, static_cast<std::uint8_t>(c));
    return r;
}

// The separator follows the last byte as well: 0A FF with ":" gives "0A:FF:".
QByteArray BajtyNaHexZSeparatorem(QByteArrayView bytes, char separator)
{
    QByteArray r;
    r.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        appendHex(r, static_cast<std::uint8_t>(c));
        r.append(separator);
    }
    return r;
}

// The space comes before each byte, so "AB" gives " 41 42" with a leading space.
QByteArray TekstNaHexZeSpacjami(QByteArrayView text)
{
    QByteArray r;
    r.reserve(text.size() * 3);
    for (const char c : text) {
        r.append(' ');
        appendHex(r, static_cast<std::uint8_t>(c));
    }
    return r;
}

// Copies what fits and returns that count. No terminating zero is added and the rest of the buffer
// keeps its old bytes, so the caller must use the count.
int TekstDoBufora(QByteArrayView text, std::span<std::uint8_t> buffer)
{
    const size_t n = std::min(buffer.size(), static_cast<size_t>(text.size()));
    std::memcpy(buffer.data(), text.data(), n);
    return static_cast<int>(n);
}

} // namespace Robocze
