/*
 * Turns short texts into encrypted ones that can be stored as text, and back. protect() creates
 * the key file if there is none, while unprotect() only reads an existing one; both go through
 * loadKey(), which keeps the key in memory after the first success. The store's mutex covers the
 * key and its loading. A protected value is the prefix followed by base64url of nonce, ciphertext
 * and tag, in that order. Failures to get the key or to read a value are logged without the value
 * itself.
 */
#include "platform/SecretStore.h"

#include <QDir>
#include <QFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmo {

namespace {

// Both sizes are part of the stored form, so changing one makes existing values unreadable. A text
// of 5 bytes gives 12 + 5 + 16 = 33 bytes, or 44 base64 characters after the prefix.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

std::mutex g_logMutex;
std::function<void(const QString &)> g_log;

void writeLog(const QString &line)
{
    // The handler is copied under the lock and called outside it, so it may itself call
    // setSecretStoreLog(). The store's mutex may be held at this point, so a handler must not call
    // protect() or unprotect().
    std::function<void(const QString &)> log;
    {
        std::lock_guard lock(g_logMutex);
        log = g_log;
    }
    if (log) {
        log(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

struct CipherCtxFree
{
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

QByteArray prefixBytes()
{
    return SecretStore::kPrefix.toUtf8();
}

// AES-256-GCM over `size` bytes with the prefix as associated data, so a value is bound to the
// version of its form. Encrypting writes the tag; decrypting checks it (false when it differs).
bool runGcm(bool encrypt, const unsigned char *key, const unsigned char *nonce,
            const unsigned char *in, int size, unsigned char *out, unsigned char *tag)
{
    const QByteArray aad = prefixBytes();
    const int enc = encrypt ? 1 : 0;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce given. The update without an output buffer feeds the associated data, which must
    // come before the text.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, enc) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key, nonce, enc) != 1
        || EVP_CipherUpdate(ctx.get(), nullptr, &len,
                            reinterpret_cast<const unsigned char *>(aad.constData()),
                            static_cast<int>(aad.size()))
                   != 1
        || EVP_CipherUpdate(ctx.get(), out, &len, in, size) != 1 || len != size)
        return false;
    // The expected tag must be set before the final step, which does the comparison.
    if (!encrypt && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1)
        return false;
    // GCM adds no padding, so the final step writes no bytes. When decrypting, out already holds
    // text that has not been verified, so a caller must discard it on false.
    if (EVP_CipherFinal_ex(ctx.get(), out + size, &len) != 1 || len != 0)
        return false;
    return !encrypt || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
}

bool readExact(int fd, unsigned char *buf, int size)
{
    int got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buf + got, static_cast<size_t>(size - got));
        // A read may give fewer bytes than asked, or be interrupted by a signal; the loop goes on
        // from where it stopped. End of file before size bytes is a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<int>(n);
    }
    return true;
}

bool writeExact(int fd, const unsigned char *buf, int size)
{
    int put = 0;
    while (put < size) {
        // A short write continues with the rest, so true means that all bytes were handed over.
        const ssize_t n = ::write(fd, buf + put, static_cast<size_t>(size - put));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        put += static_cast<int>(n);
    }
    return true;
}

// Reads the key of an existing file: a regular file of the right size owned by this user; a file
// that others may read is tightened to owner-only first.
bool readKeyFile(const QByteArray &path, unsigned char *key)
{
    // O_NOFOLLOW refuses a symbolic link as the last part of the path. The checks below use the
    // open descriptor, so they apply to the very file that is read, even if the name is changed
    // meanwhile.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
              && st.st_size == SecretStore::kKeySize;
    // For mode 0644 the mask leaves 044, so the file is set to 0600; for 0600 it leaves 0 and
    // nothing changes.
    if (ok && (st.st_mode & 077) != 0)
        ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ok = ok && readExact(fd, key, SecretStore::kKeySize);
    ::close(fd);
    return ok;
}

// Makes a new key file: written under a temporary name with owner-only rights, then linked to its
// name, so a second process starting at the same moment either wins or reads the first one's key.
bool createKeyFile(const QString &dir, const QByteArray &path)
{
    // The directory is set to owner-only access below even if it existed before.
    if (!QDir().mkpath(dir))
        return false;
    ::chmod(QFile::encodeName(dir).constData(), S_IRWXU);
    unsigned char key[SecretStore::kKeySize];
    if (RAND_bytes(key, sizeof key) != 1)
        return false;
    // The process id keeps two processes from sharing a temporary file. A leftover of the same
    // name is removed first, since O_EXCL would fail on it.
    const QByteArray tmp = path + ".tmp" + QByteArray::number(static_cast<qint64>(::getpid()));
    ::unlink(tmp.constData());
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        OPENSSL_cleanse(key, sizeof key);
        return false;
    }
    // The key is flushed to disk before the final name exists, so that name does not lead to a
    // half-written key.
    bool ok = writeExact(fd, key, sizeof key) && ::fsync(fd) == 0;
    // close() stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    OPENSSL_cleanse(key, sizeof key);
    // link() does not replace an existing name, as rename() would. On EEXIST the key made here is
    // thrown away, so the caller must read the file to learn the key in force.
    if (ok)
        ok = ::link(tmp.constData(), path.constData()) == 0 || errno == EEXIST;
    ::unlink(tmp.constData());
    return ok;
}

} // namespace

SecretStore::SecretStore(QString keyDir)
    : m_dir(std::move(keyDir))
{}

SecretStore::~SecretStore()
{
    // A plain memset of memory about to go away could be optimised out; OPENSSL_cleanse is not.
    OPENSSL_cleanse(m_key, sizeof m_key);
}

// The first variable that is not empty wins. VELMO_KEY_DIR is used as it stands, while the other
// two places get a velmo folder.
QString SecretStore::defaultKeyDir()
{
    const QString env = qEnvironmentVariable("VELMO_KEY_DIR");
    if (!env.isEmpty())
        return env;
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return xdg + QStringLiteral("/velmo");
    return QDir::homePath() + QStringLiteral("/.config/velmo");
}

QString SecretStore::keyFilePath() const
{
    const QString dir = m_dir.isEmpty() ? defaultKeyDir() : m_dir;
    return dir + QStringLiteral("/secret.key");
}

// Looks at the prefix only; whether the rest can be decoded shows in unprotect().
bool SecretStore::isProtected(QStringView stored)
{
    return stored.startsWith(kPrefix);
}

// The caller must hold m_mutex. A failure is not remembered, so the next call tries the file
// again.
bool SecretStore::loadKey(bool create)
{
    if (m_haveKey)
        return true;
    const QString file = keyFilePath();
    const QByteArray path = QFile::encodeName(file);
    if (readKeyFile(path, m_key)) {
        m_haveKey = true;
        return true;
    }
    // A new key in its place would leave the values protected with the old one unreadable.
    if (!create || QFile::exists(file)) // never replace a key file that is there but unusable
        return false;
    // Reading back gives the key that is really in the file, which may be another process's.
    if (!createKeyFile(file.left(file.lastIndexOf(u'/')), path) || !readKeyFile(path, m_key))
        return false;
    m_haveKey = true;
    return true;
}

std::optional<QString> SecretStore::protect(const QString &clear)
{
    // Empty text stays empty and needs no key; nullopt is kept for failures.
    if (clear.isEmpty())
        return QString();
    std::lock_guard lock(m_mutex);
    if (!loadKey(true)) {
        writeLog(QStringLiteral("Brak klucza do ochrony haseł: ") + keyFilePath());
        return std::nullopt;
    }
    const QByteArray plain = clear.toUtf8();
    QByteArray blob(kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(blob.data());
    // GCM must not use a nonce twice with one key, so each call draws a new one; equal texts
    // therefore give different results.
    if (RAND_bytes(out, kNonceSize) != 1)
        return std::nullopt;
    const bool ok = runGcm(
            true, m_key, out, reinterpret_cast<const unsigned char *>(plain.constData()),
            static_cast<int>(plain.size()), out + kNonceSize, out + kNonceSize + plain.size());
    if (!ok)
        return std::nullopt;
    return kPrefix.toString()
           + QString::fromLatin1(
                   blob.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString SecretStore::unprotect(const QString &stored, const QString &name)
{
    // Values without the prefix pass through unchanged, so plain and protected ones can stand side
    // by side.
    if (!isProtected(stored))
        return stored;
    auto fail = [&name] {
        writeLog(QStringLiteral("Nie można odczytać chronionej wartości: ") + name);
        return QString();
    };
    const QByteArray encoded = QStringView(stored).sliced(kPrefix.size()).toLatin1();
    // Without the abort option Qt would skip invalid characters and decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(
            encoded, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals
                             | QByteArray::AbortOnBase64DecodingErrors);
    // Nonce and tag alone take 28 bytes; anything shorter would make cipherSize negative.
    if (!decoded || decoded.decoded.size() < kNonceSize + kTagSize)
        return fail();
    const QByteArray &blob = decoded.decoded;
    std::lock_guard lock(m_mutex);
    // No key is created here, as a new one could not decrypt an existing value.
    if (!loadKey(false))
        return fail();
    const auto *in = reinterpret_cast<const unsigned char *>(blob.constData());
    const int cipherSize = static_cast<int>(blob.size()) - kNonceSize - kTagSize;
    QByteArray plain(cipherSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    unsigned char tag[kTagSize];
    std::memcpy(tag, in + kNonceSize + cipherSize, kTagSize);
    const bool ok = runGcm(false, m_key, in, in + kNonceSize, cipherSize, out, tag);
    if (!ok) {
        // The buffer was filled before the tag was checked, so it is wiped on failure too.
        OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
        return fail();
    }
    const QString clear = QString::fromUtf8(plain.constData(), plain.size());
    OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
    return clear;
}

SecretStore &secretStore()
{
    static SecretStore store;
    return store;
}

// An empty function sends the lines to stderr again.
void setSecretStoreLog(std::function<void(const QString &line)> log)
{
    std::lock_guard lock(g_logMutex);
    g_log = std::move(log);
}

} // namespace velmo
