#include "platform/SecretStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using velmo::SecretStore;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

// Captures the store's log lines for the lifetime of the object.
struct LogCapture
{
    QStringList lines;
    LogCapture()
    {
        velmo::setSecretStoreLog([this](const QString &l) { lines.append(l); });
    }
    ~LogCapture() { velmo::setSecretStoreLog(nullptr); }
};

} // namespace

TEST(SecretStore, RoundTripAndTheKeyFileIsTheOwnersOnly)
{
    QTemporaryDir home;
    const QString keyDir = home.path() + QStringLiteral("/velmo");
    SecretStore store(keyDir);
    for (const QString &clear :
         {QStringLiteral("hasło SMTP"), QStringLiteral("<LG>jan</LG><HS>tajne</HS>"),
          QString(300, u'x'), QStringLiteral("\"=;")}) {
        const std::optional<QString> p = store.protect(clear);
        ASSERT_TRUE(p);
        EXPECT_TRUE(SecretStore::isProtected(*p));
        EXPECT_FALSE(p->contains(clear));
        EXPECT_FALSE(p->contains(u'"')); // fits between the quotes of a settings line
        EXPECT_EQ(store.unprotect(*p, QStringLiteral("HasloSMTP")), clear);
    }
    // two protections of one value differ (a fresh nonce each time)
    EXPECT_NE(store.protect(QStringLiteral("a")), store.protect(QStringLiteral("a")));
    EXPECT_EQ(store.protect(QString()), QString());

    EXPECT_EQ(modeOf(store.keyFilePath()), 0600u);
    EXPECT_EQ(QFileInfo(store.keyFilePath()).size(), SecretStore::kKeySize);
    EXPECT_EQ(modeOf(keyDir) & 077, 0u);

    // another store over the same key file reads the values back (the next start of the program)
    SecretStore again(keyDir);
    const QString p = *store.protect(QStringLiteral("po restarcie"));
    EXPECT_EQ(again.unprotect(p, QStringLiteral("x")), QStringLiteral("po restarcie"));
}

TEST(SecretStore, AClearValueIsReadAsClear)
{
    QTemporaryDir home;
    SecretStore store(home.path());
    LogCapture log;
    // values that an older scheme might have taken for protected ones stay what they are
    for (const QString &clear :
         {QStringLiteral("0123456789abcdef0123456789ABCDEF"), QStringLiteral("hasło"),
          QStringLiteral("AAAA"), QString(), QStringLiteral("velmo-dp1}x")})
        EXPECT_EQ(store.unprotect(clear, QStringLiteral("Haslo")), clear);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_FALSE(QFile::exists(store.keyFilePath())); // reading makes no key
}

TEST(SecretStore, ATamperedValueGivesNothingAndALogLineWithTheNameOnly)
{
    QTemporaryDir home;
    SecretStore store(home.path());
    const QString secret = QStringLiteral("bardzo tajne");
    const QString p = *store.protect(secret);
    const QString body = p.mid(SecretStore::kPrefix.size());

    QStringList damaged;
    // (the last character carries unused bits, so the one before it is the last one changed)
    for (int i : {0, 5, int(body.size()) / 2, int(body.size()) - 2}) {
        QString t = body;
        t[i] = t[i] == u'A' ? u'B' : u'A';
        damaged << SecretStore::kPrefix.toString() + t;
    }
    damaged << SecretStore::kPrefix.toString() + body.left(body.size() - 3); // cut short
    damaged << SecretStore::kPrefix.toString() + QStringLiteral("!!!");      // not base64
    damaged << SecretStore::kPrefix.toString(); // nothing after the prefix
    for (const QString &d : damaged) {
        LogCapture log;
        EXPECT_EQ(store.unprotect(d, QStringLiteral("SMTPHaslo")), QString()) << d.toStdString();
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_TRUE(log.lines[0].contains(QStringLiteral("SMTPHaslo")));
        EXPECT_FALSE(log.lines[0].contains(secret));
        EXPECT_FALSE(log.lines[0].contains(body.left(8)));
    }

    // a value protected under another user's (another) key does not decrypt either
    QTemporaryDir otherHome;
    SecretStore other(otherHome.path());
    LogCapture log;
    EXPECT_EQ(other.unprotect(p, QStringLiteral("SMTPHaslo")), QString());
    EXPECT_EQ(log.lines.size(), 1);
}

TEST(SecretStore, KeyFileThatOthersCouldReadIsTightenedAndABrokenOneIsNeverReplaced)
{
    QTemporaryDir home;
    SecretStore store(home.path());
    const QString p = *store.protect(QStringLiteral("x"));
    ::chmod(QFile::encodeName(store.keyFilePath()).constData(), 0644);
    SecretStore again(home.path());
    EXPECT_EQ(again.unprotect(p, QStringLiteral("k")), QStringLiteral("x"));
    EXPECT_EQ(modeOf(store.keyFilePath()), 0600u);

    // a damaged key file: nothing is protected with a new key that would orphan the old values
    QFile f(store.keyFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("short");
    f.close();
    LogCapture log;
    SecretStore broken(home.path());
    EXPECT_FALSE(broken.protect(QStringLiteral("y")).has_value());
    EXPECT_EQ(QFileInfo(store.keyFilePath()).size(), 5);
}

TEST(SecretStore, DefaultKeyLocation)
{
    const QByteArray savedKeyDir = qgetenv("VELMO_KEY_DIR");
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("VELMO_KEY_DIR", "/tmp/klucze");
    EXPECT_EQ(SecretStore::defaultKeyDir(), QStringLiteral("/tmp/klucze"));
    qunsetenv("VELMO_KEY_DIR");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(SecretStore::defaultKeyDir(), QStringLiteral("/tmp/cfg/velmo"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SecretStore::defaultKeyDir(), QDir::homePath() + QStringLiteral("/.config/velmo"));
    if (!savedKeyDir.isNull())
        qputenv("VELMO_KEY_DIR", savedKeyDir);
    if (!savedXdg.isNull())
        qputenv("XDG_CONFIG_HOME", savedXdg);
}

TEST(SecretStore, TheProgramsStoreKeepsItsKeyWhereTheEnvironmentSays)
{
    velmo::test::TempProgramFolder dir; // points VELMO_KEY_DIR into the test's folder
    const QString p = *velmo::secretStore().protect(QStringLiteral("hasło"));
    EXPECT_TRUE(QFile::exists(dir.file("keys/secret.key")));
    EXPECT_EQ(velmo::secretStore().unprotect(p, QStringLiteral("x")), QStringLiteral("hasło"));
}
