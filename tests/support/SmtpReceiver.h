#pragma once

// The loopback SMTP receiver of the tests (tests/support/smtp_receiver.py on aiosmtpd), started
// as a child process, and the messages it stored, read back with Python's email package.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velmo::test {

class SmtpReceiver
{
public:
    struct Options
    {
        QString login; // the credentials AUTH accepts (none accepted when empty)
        QString password;
        bool starttls = false; // offer STARTTLS with a throw-away certificate (certFile())
        bool refuseAuth = false;
        QStringList refuseRcpt; // "*" = every recipient
        bool refuseData = false;
        QString dropAt;   // connect, mail, rcpt, data
        QString silentAt; // connect, data
    };

    static QString script()
    {
        return QStringLiteral(VELMO_SOURCE_DIR "/tests/support/smtp_receiver.py");
    }
    static QString python() { return QStringLiteral("/usr/bin/python3"); }

    explicit SmtpReceiver(const Options &options)
    {
        QStringList args{script(), QStringLiteral("--out"), m_dir.path()};
        if (!options.login.isEmpty())
            args << QStringLiteral("--login") << options.login << QStringLiteral("--password")
                 << options.password;
        if (options.starttls)
            args << QStringLiteral("--starttls");
        if (options.refuseAuth)
            args << QStringLiteral("--refuse-auth");
        for (const QString &address : options.refuseRcpt)
            args << QStringLiteral("--refuse-rcpt") << address;
        if (options.refuseData)
            args << QStringLiteral("--refuse-data");
        if (!options.dropAt.isEmpty())
            args << QStringLiteral("--drop-at") << options.dropAt;
        if (!options.silentAt.isEmpty())
            args << QStringLiteral("--silent-at") << options.silentAt;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(python(), args);
        if (!m_process.waitForStarted(10000))
            return;
        QByteArray line;
        while (!line.contains('\n') && m_process.waitForReadyRead(15000))
            line += m_process.readAllStandardOutput();
        bool ok = false;
        const int port = line.trimmed().toInt(&ok);
        if (ok && port > 0)
            m_port = port;
    }

    ~SmtpReceiver()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel(); // the receiver ends at the end of its input
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    SmtpReceiver(const SmtpReceiver &) = delete;
    SmtpReceiver &operator=(const SmtpReceiver &) = delete;

    bool started() const { return m_port > 0; }
    int port() const { return m_port; }
    QString folder() const { return m_dir.path(); }
    QString certFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }

    // The stored messages' records in the order they arrived: mail_from, rcpt_tos, tls,
    // auth_login, auth_mechanism, auth_tls, eml (the message file).
    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> out;
        const QStringList names
                = QDir(m_dir.path())
                          .entryList({QStringLiteral("msg-*.json")}, QDir::Files, QDir::Name);
        for (const QString &name : names)
            out << readJson(m_dir.filePath(name));
        return out;
    }

    // Every AUTH attempt: mechanism, login, success, tls.
    QList<QJsonObject> authAttempts() const
    {
        QList<QJsonObject> out;
        QFile f(m_dir.filePath(QStringLiteral("auth.jsonl")));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                out << QJsonDocument::fromJson(line).object();
        }
        return out;
    }

    static QByteArray messageBytes(const QJsonObject &record)
    {
        QFile f(record.value(QStringLiteral("eml")).toString());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A stored message as Python's email package reads it: headers (raw pairs), decoded
    // (Subject, From, To, Reply-To, Date, Message-ID, MIME-Version), content_type, parts
    // (content_type, charset, cte, filename, disposition, data_hex, text), defects.
    static QJsonObject readBack(const QString &emlFile)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(python(), {script(), QStringLiteral("--read"), emlFile});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

private:
    static QJsonObject readJson(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace velmo::test
