#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <mutex>
#include <optional>

// Secrets kept in settings and table files (the SMTP password, credential lines, drivers'
// passwords) are stored protected: AES-256-GCM under a per-user key that lives in a file only its
// owner may read. The protected form is a versioned prefix followed by base64url of
// nonce | ciphertext | tag, so that a clear value (even one that happens to look like hex or
// base64) is never mistaken for a protected one. A value without the prefix is read as the clear
// value, which is how settings written by hand, or before protection, keep working.
namespace velmo {

class SecretStore
{
public:
    static constexpr QStringView kPrefix = u"{velmo-dp1}";
    static constexpr int kKeySize = 32;

    // keyDir: the folder of the key file; empty for the default (defaultKeyDir()).
    explicit SecretStore(QString keyDir = {});
    ~SecretStore();
    SecretStore(const SecretStore &) = delete;
    SecretStore &operator=(const SecretStore &) = delete;

    // $VELMO_KEY_DIR when set, else $XDG_CONFIG_HOME/velmo, else ~/.config/velmo.
    static QString defaultKeyDir();
    QString keyFilePath() const;

    static bool isProtected(QStringView stored);

    // The protected form of a value; an empty value stays empty. Nothing when the key cannot be
    // read or made (the caller must then not store the secret in clear).
    std::optional<QString> protect(const QString &clear);
    // The clear value of a stored one: a value without the prefix comes back unchanged; a protected
    // value that does not decrypt (tampered, another user's key, damaged) gives an empty text and a
    // log line naming only `name`, never the value.
    QString unprotect(const QString &stored, const QString &name);

private:
    bool loadKey(bool create);

    QString m_dir;
    std::mutex m_mutex;
    bool m_haveKey = false;
    unsigned char m_key[kKeySize] = {};
};

// The store of the running program, at the default key location.
SecretStore &secretStore();

// Where the store writes its log lines (the program routes them to its error log; the default
// writes to stderr).
void setSecretStoreLog(std::function<void(const QString &line)> log);

} // namespace velmo
