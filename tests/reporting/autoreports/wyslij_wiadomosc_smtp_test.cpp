// The report e-mail's sending step over the real SMTP transport against the loopback receiver:
// what arrives (read back with Python's email package), the login and STARTTLS, and every failure
// ending with its error in both trace files and a "not sent" answer within the short limits.

#include "reporting/autoreports/ObslMail.h"

#include "core/Cp1250.h"
#include "platform/SmtpTransport.h"
#include "support/SmtpTransportFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>

namespace {

// Runs ObslMail against a receiver in the test's own reach, with real attachment files in a
// temporary program folder where the trace files also appear. The cases of one test share that
// folder, so the traces are removed between them.
class MailSmtpEndToEnd : public velmo::test::SmtpTransportFixture
{
protected:
    void SetUp() override
    {
        SmtpTransportFixture::SetUp();
        // 5016 bytes, of which 5000 are one unbroken run of a byte above 127. It survives only if
        // the attachment is encoded for transport and decoded without loss.
        m_pdf = QByteArray("%PDF-1.4\n") + QByteArray(5000, '\xE7') + "\n%%EOF\n";
        // B9 is a windows-1250 letter. The attachment has to arrive with this very byte and its
        // CRLF line ends, not converted to the body's character set.
        m_csv = "Pojazd;Dystans\r\nWB 1234\xB9;12,5\r\n";
        ASSERT_TRUE(m_folder.write(QStringLiteral("Temp/Przejazdy.pdf"), m_pdf));
        ASSERT_TRUE(m_folder.write(QStringLiteral("Temp/Przejazdy.csv"), m_csv));
    }

    // Built anew for each sending, because WyslijWiadomosc empties the attachment list of the mail
    // it is given.
    TRekMail mail() const
    {
        TRekMail m;
        // One string with two addresses parted by a semicolon; it must become two separate
        // recipients in the envelope.
        m.Adresaci = QStringLiteral("jan@x.pl;adam.jan@x.pl");
        m.Temat = m_subject;
        // The body is already in ISO-8859-2, where B6 is "ś" and BC is "ź"; windows-1250 has other
        // bytes for them. The last line starts with a dot because SMTP gives such lines a special
        // meaning.
        m.Tresc = "Raport dzienny\n\rZa\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1\n\r.kropka";
        m.Zalaczniki = files();
        return m;
    }
    // The order matters: the test reads the PDF back as part 1 and the CSV as part 2, after the
    // text in part 0.
    QStringList files() const
    {
        return {m_folder.file(QStringLiteral("Temp/Przejazdy.pdf")),
                m_folder.file(QStringLiteral("Temp/Przejazdy.csv"))};
    }
    static TConfigCfg config(const Receiver &receiver, bool login)
    {
        TConfigCfg c;
        c.SMTP_Serwer = QStringLiteral("127.0.0.1");
        // The port is the receiver's own, so the receiver has to be started before the
        // configuration is made.
        c.SMTP_Port = receiver.port();
        c.SMTP_AdresSwoj = QStringLiteral("raporty@firma.pl");
        c.SMTP_Haslo = QStringLiteral("tajne");
        // The password is set in either case, so the presence of a login name alone decides
        // whether the sender authenticates.
        if (login)
            c.SMTP_Login = QStringLiteral("jan");
        return c;
    }

    // The texts of a trace file's lines, after their "yyyy-mm-dd hh:mm:ss: " stamps.
    QStringList traced(const char *file) const
    {
        QStringList out;
        const QByteArray bytes = m_folder.read(QString::fromLatin1(file));
        for (const QByteArray &line : bytes.split('\n')) {
            // The split leaves the CR of a CRLF line end on the line; kept, it would spoil the
            // exact comparisons.
            const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
            // The stamp takes 19 characters and ": " two more, hence 21. Shorter pieces, such as
            // the empty one after the last line end, are dropped.
            if (text.size() >= 21)
                out << velmo::fromCp1250(text.mid(21));
        }
        return out;
    }
    // The tests compare the whole content of the trace files, so lines of an earlier case must be
    // gone. In the first case there is nothing to remove, and the failed removal is ignored.
    void forgetTraces() const
    {
        QFile::remove(m_folder.file(QStringLiteral("TraceAutoRP.txt")));
        QFile::remove(m_folder.file(QStringLiteral("TraceMail.txt")));
    }

    velmo::test::TempProgramFolder m_folder;
    QByteArray m_pdf;
    QByteArray m_csv;
    // Holds letters outside ASCII, so the header has to be encoded and is compared after decoding.
    const QString m_subject = QStringLiteral("Przejazdy floty: śląskie, łódzkie");
};

struct MailSmtpSendingCase
{
    const char *name;
    bool starttls;
    bool login;
};

TEST_F(MailSmtpEndToEnd, SentMessageArrivesWithItsPartsAndIsTracedAsSent)
{
    // The four combinations of login and STARTTLS, since either can break the sending without the
    // other.
    const MailSmtpSendingCase cases[] = {
            {"plain, no login", false, false},
            {"plain, login", false, true},
            {"starttls, no login", true, false},
            {"starttls, login", true, true},
    };
    for (const MailSmtpSendingCase &c : cases) {
        SCOPED_TRACE(c.name);
        forgetTraces();
        Receiver receiver({.login = QStringLiteral("jan"),
                           .password = QStringLiteral("tajne"),
                           .starttls = c.starttls});
        ASSERT_TRUE(receiver.started());
        // Set in each case, including the plain ones, because the setting is static and would
        // otherwise carry over from the case before.
        velmo::SmtpTransport::setExtraTrustedCaFileForTests(c.starttls ? receiver.certFile()
                                                                       : QString());
        TRekMail m = mail();
        QStringList runFiles = files();

        EXPECT_EQ(ObslMail::WyslijWiadomosc(m, runFiles, config(receiver, c.login)),
                  TWynikWysylki::Wyslano);

        EXPECT_TRUE(runFiles.isEmpty());
        EXPECT_TRUE(m.Zalaczniki.isEmpty());
        EXPECT_EQ(traced("TraceAutoRP.txt"), QStringList{QStringLiteral("     OK")});
        EXPECT_EQ(traced("TraceMail.txt"),
                  (QStringList{QStringLiteral("Mail> jan@x.pl;adam.jan@x.pl; ") + m_subject,
                               QStringLiteral(" ok")}));

        const QList<QJsonObject> stored = receiver.messages();
        // An ASSERT, as first() below needs a message to be there; it also catches one sent twice.
        ASSERT_EQ(stored.size(), 1);
        const QJsonObject &envelope = stored.first();
        EXPECT_EQ(envelope.value(QStringLiteral("mail_from")).toString(), "raporty@firma.pl");
        EXPECT_EQ(envelope.value(QStringLiteral("rcpt_tos")).toArray(),
                  (QJsonArray{QStringLiteral("jan@x.pl"), QStringLiteral("adam.jan@x.pl")}));
        EXPECT_EQ(envelope.value(QStringLiteral("tls")).toBool(), c.starttls);
        const QList<QJsonObject> auth = receiver.authAttempts();
        ASSERT_EQ(auth.size(), c.login ? 1 : 0) << "no AUTH without SMTP_Login";
        if (c.login) {
            EXPECT_TRUE(auth[0].value(QStringLiteral("success")).toBool());
            // With STARTTLS the login must come after the switch to TLS, so the password does not
            // travel in the open.
            EXPECT_EQ(auth[0].value(QStringLiteral("tls")).toBool(), c.starttls);
        }

        const QJsonObject read
                = Receiver::readBack(envelope.value(QStringLiteral("eml")).toString());
        const QJsonObject decoded = read.value(QStringLiteral("decoded")).toObject();
        EXPECT_EQ(decoded.value(QStringLiteral("Subject")).toString(), m_subject);
        EXPECT_EQ(decoded.value(QStringLiteral("From")).toString(), "raporty@firma.pl");
        EXPECT_EQ(decoded.value(QStringLiteral("Reply-To")).toString(), "raporty@firma.pl");
        EXPECT_EQ(read.value(QStringLiteral("content_type")).toString(), "multipart/mixed");
        const QJsonArray parts = read.value(QStringLiteral("parts")).toArray();
        // The text and two attachments; the indexes below rely on this count.
        ASSERT_EQ(parts.size(), 3);
        const QJsonObject text = parts[0].toObject();
        EXPECT_EQ(text.value(QStringLiteral("charset")).toString(), "iso-8859-2");
        EXPECT_TRUE(text.value(QStringLiteral("text"))
                            .toString()
                            .contains(QStringLiteral("Zażółć gęślą jaźń")));
        EXPECT_TRUE(
                text.value(QStringLiteral("text")).toString().contains(QStringLiteral(".kropka")))
                << "a line that begins with a dot survives the dot-stuffing";
        const QJsonObject pdf = parts[1].toObject();
        EXPECT_EQ(pdf.value(QStringLiteral("filename")).toString(), "Przejazdy.pdf");
        EXPECT_EQ(pdf.value(QStringLiteral("content_type")).toString(), "application/pdf");
        // The content travels as hex because JSON text could not carry these bytes unchanged.
        EXPECT_EQ(QByteArray::fromHex(pdf.value(QStringLiteral("data_hex")).toString().toLatin1()),
                  m_pdf);
        const QJsonObject csv = parts[2].toObject();
        EXPECT_EQ(csv.value(QStringLiteral("filename")).toString(), "Przejazdy.csv");
        EXPECT_EQ(QByteArray::fromHex(csv.value(QStringLiteral("data_hex")).toString().toLatin1()),
                  m_csv);

        restartTransport();
    }
}

struct MailSmtpFailureCase
{
    const char *name;
    velmo::test::SmtpReceiver::Options server;
    bool login;
    // A part of the error text that shows which step failed, compared without regard to case.
    const char *inError;
};

TEST_F(MailSmtpEndToEnd, FailedSendingIsTracedInBothFilesAndAnsweredAsNotSent)
{
    const QString jan = QStringLiteral("jan");
    const QString pass = QStringLiteral("tajne");
    // The failures follow the course of a session, from the certificate to the answer after the
    // data. Refusing one of the two recipients must count as not sent as a whole, and so must a
    // server that takes the data but never confirms it.
    const MailSmtpFailureCase cases[] = {
            {"untrusted certificate",
             {.login = jan, .password = pass, .starttls = true},
             true,
             "certificate"},
            {"refused AUTH", {.login = jan, .password = pass, .refuseAuth = true}, true, "535"},
            {"refused recipient",
             {.refuseRcpt = {QStringLiteral("adam.jan@x.pl")}},
             false,
             "550 5.1.1 Recipient refused"},
            {"refused DATA", {.refuseData = true}, false, "554 5.6.0 Message refused"},
            {"dropped connection", {.dropAt = QStringLiteral("mail")}, false, ""},
            {"silent server", {.silentAt = QStringLiteral("connect")}, false, ""},
            {"silent after the data", {.silentAt = QStringLiteral("data")}, false, ""},
    };
    for (const MailSmtpFailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        forgetTraces();
        Receiver receiver(c.server);
        ASSERT_TRUE(receiver.started());
        TRekMail m = mail();
        QStringList runFiles = files();
        QElapsedTimer clock;
        clock.start();

        EXPECT_EQ(ObslMail::WyslijWiadomosc(m, runFiles, config(receiver, c.login)),
                  TWynikWysylki::Blad);

        // Matters most for the silent servers, where only the transport's own time limits end the
        // call.
        EXPECT_LT(clock.elapsed(), kFailureBoundMs);
        EXPECT_TRUE(runFiles.isEmpty()) << "the list is emptied after a failure too";
        EXPECT_TRUE(receiver.messages().isEmpty());
        const QStringList run = traced("TraceAutoRP.txt");
        const QStringList sender = traced("TraceMail.txt");
        ASSERT_EQ(run.size(), 1);
        // The sender's trace has the line written for the attempt and the line for its outcome.
        ASSERT_EQ(sender.size(), 2);
        EXPECT_EQ(sender[0], QStringLiteral("Mail> jan@x.pl;adam.jan@x.pl; ") + m_subject);
        const QString prefix = QStringLiteral("     Error SendMail: ");
        ASSERT_TRUE(run[0].startsWith(prefix)) << run[0].toStdString();
        // Cutting the prefix leaves the bare error, which the other trace holds after "Error:".
        // For example, "     Error SendMail: 535 x" has to be matched by "Error:535 x".
        const QString error = run[0].mid(prefix.size());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(sender[1], QStringLiteral("Error:") + error) << "the same error in both files";
        EXPECT_TRUE(error.contains(QLatin1String(c.inError), Qt::CaseInsensitive))
                << error.toStdString();
        // The error goes into two plain text files, so it must not carry the password, even when
        // the login is what failed.
        EXPECT_FALSE(error.contains(pass));
    }
}

} // namespace
