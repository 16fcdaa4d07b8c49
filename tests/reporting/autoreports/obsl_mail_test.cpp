// The report e-mail without a server: the run's three steps over its inputs and files, the
// message they compose read back by Python's email package, the trace lines of both files, and
// the composer's pieces.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "reporting/autoreports/MimeMessage.h"
#include "reporting/autoreports/ObslMail.h"

#include "support/TestSupport.h"
#include "tests/reporting/autoreports/MailReadBack.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include <functional>

namespace {

// What one run of the steps gave.
struct MailOutcome
{
    // Holds the record as it stood before the sending: run() copies it back, since WyslijWiadomosc
    // empties the attachments that the checks want to see.
    TRekMail mail;
    QStringList files; // the run's list after the sending
    // Starts as "nothing to send" and is overwritten by the answer of WyslijWiadomosc in run().
    TWynikWysylki result = TWynikWysylki::NicDoWyslania;
    std::vector<velmo::SmtpSendRequest> sent;
    velmo::test::ReadMail read; // the first sent message read back
    QStringList traceAutoRP, traceMail;

    // The composer puts the text part first, so the front part is the body. The pointer refers
    // into `read` and is valid as long as this outcome; it is null when nothing was sent or the
    // message had no parts.
    const velmo::test::ReadMailPart *text() const
    {
        return read.parts.empty() ? nullptr : &read.parts.front();
    }
    // The text part's lines as the reader decoded them.
    QStringList bodyLines() const
    {
        if (!text())
            return {};
        // CR LF stands first in the pattern so that it counts as one break; tried after the bare
        // LF, it would leave a CR at the end of each line.
        QStringList l = text()->text.split(QRegularExpression(QStringLiteral("\r\n|\n")));
        // A closing line break gives one empty last piece: "Raport\r\n" splits into "Raport" and
        // "". Just that one is removed, so an empty line that really ends the body stays visible
        // to the checks.
        if (!l.isEmpty() && l.back().isEmpty())
            l.removeLast();
        return l;
    }
};

struct MailFile
{
    QString name;
    qint64 size;
};

struct MailCase
{
    const char *name;
    QString messageName;
    QStringList addresses;
    QStringList footer;
    std::vector<MailFile> files;
    QStringList vehicleAddresses; // given to DodajAdresDoAdresatow in turn
    // An empty answer means that the transport took the message; any other text is its error,
    // which ends in TWynikWysylki::Blad and in both traces.
    QString transportAnswer;      // what the fake transport answers
    // The folder comes with its closing separator, because the checks build paths as folder +
    // "Rowno.pdf".
    std::function<void(const MailOutcome &, const QString &folder)> check;
};

} // namespace

class ObslMailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cfg.SMTP_Serwer = QStringLiteral("smtp.firma.pl");
        cfg.SMTP_Port = 587;
        cfg.SMTP_Login = QString();
        // A password without a login is set on purpose: the request must still carry an empty
        // login, which the two-address case checks.
        cfg.SMTP_Haslo = QStringLiteral("haslo-bez-loginu");
        cfg.SMTP_AdresSwoj = QStringLiteral("raporty@firma.pl");
    }

    // A file of the run in the program folder: `size` bytes of a pattern of every byte value.
    QString makeFile(const QString &name, qint64 size)
    {
        QByteArray data(size, Qt::Uninitialized);
        // The step of 7 runs through the byte values, and i / 251 shifts the pattern by one every
        // 251 bytes. So it doesn't repeat every 256 bytes: byte 0 is 0, while byte 256 is (1792 +
        // 1) & 0xff = 1. Swapped or repeated blocks in a decoded attachment therefore show up in
        // the comparison.
        for (qint64 i = 0; i < size; ++i)
            data[i] = char((i * 7 + i / 251) & 0xff);
        const QString path = dir.file(name);
        QFile f(path);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. The file is closed when `f` goes out of scope, so the bytes are on disk
        // before the steps read them.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(data) == size) << path.toStdString();
        return path;
    }
    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The texts of a trace file, the time and ": " cut off.
    QStringList traceTexts(const QString &file) const
    {
        // A trace that was never written gives an empty list, which is how the case without
        // attachments shows that nothing was traced.
        if (!dir.exists(file))
            return {};
        QStringList out;
        for (const QString &line :
             velmo::fromCp1250(dir.read(file)).split(QStringLiteral("\r\n"))) {
            if (line.isEmpty())
                continue;
            out << line.mid(line.indexOf(QStringLiteral(": ")) + 2);
        }
        return out;
    }

    // Takes one case through the steps in the order they depend on: prepare the record, add the
    // vehicle addresses to it, send it. The traces are read last, when all the steps have written
    // to them. The global settings used here are set anew for each case, so nothing of them
    // carries over.
    MailOutcome run(const MailCase &c)
    {
        MailOutcome o;
        g.NazwaWiadomosci = c.messageName;
        g.Adresy = c.addresses;
        g.TrescNaKoncu = c.footer;
        for (const MailFile &f : c.files)
            o.files << makeFile(f.name, f.size);
        ObslMail::PrzygotujWiadomosc(o.mail, g, o.files);
        for (const QString &a : c.vehicleAddresses)
            ObslMail::DodajAdresDoAdresatow(o.mail, a);
        // This copy must be taken after the vehicle addresses are added and before the sending, or
        // the checks would miss either those addresses or the attachments.
        const TRekMail prepared = o.mail;
        // The fake transport keeps each request and gives the case's answer, so the whole path up
        // to the network is run without a server.
        o.result = ObslMail::WyslijWiadomosc(o.mail, o.files, cfg,
                                             [&](const velmo::SmtpSendRequest &r) {
                                                 o.sent.push_back(r);
                                                 return c.transportAnswer;
                                             });
        // the record as prepared, for the checks; the sending emptied its attachments
        EXPECT_TRUE(o.mail.Zalaczniki.isEmpty());
        o.mail = prepared;
        // With nothing sent, `read` keeps its empty default. The raw bytes are checked before the
        // reading back, because a tolerant reader could accept line ends that a mail server would
        // not.
        if (!o.sent.empty()) {
            checkWire(o.sent.front().message);
            o.read = velmo::test::readMailBack(o.sent.front().message);
            EXPECT_TRUE(o.read.error.isEmpty()) << o.read.error.toStdString();
            EXPECT_TRUE(o.read.defects.isEmpty()) << o.read.defects.join(' ').toStdString();
        }
        o.traceAutoRP = traceTexts(QStringLiteral("TraceAutoRP.txt"));
        o.traceMail = traceTexts(QStringLiteral("TraceMail.txt"));
        return o;
    }

    // CR LF only, no line above 998 bytes, plain ASCII headers, no NUL.
    static void checkWire(const QByteArray &m)
    {
        EXPECT_FALSE(m.contains('\0'));
        // Walks the message line by line. A failed ASSERT leaves this function but not run(), so
        // the message is still read back and the case's own checks still run.
        qsizetype start = 0;
        bool inHeaders = true;
        while (start < m.size()) {
            const qsizetype lf = m.indexOf('\n', start);
            // indexOf gives -1 when the last line has no LF. Zero is refused as well, because the
            // next check looks at the byte before the LF.
            ASSERT_GT(lf, 0) << "the message ends with CR LF";
            ASSERT_EQ(m[lf - 1], '\r') << "a bare LF at " << lf;
            // The line without its CR LF, so the limit of 998 counts the text alone, as the mail
            // format does.
            const QByteArray line = m.mid(start, lf - 1 - start);
            EXPECT_FALSE(line.contains('\r')) << "a bare CR at " << start;
            EXPECT_LE(line.size(), 998);
            // The first empty line ends the message headers. The flag never goes back, so the
            // headers of the single parts are not held to the ASCII rule here.
            if (line.isEmpty())
                inHeaders = false;
            if (inHeaders) {
                // Bytes from 0x80 up fail on either kind of char: where char is signed they are
                // negative and below 0x20, where it is unsigned they are above 0x7e. Folded header
                // lines pass if they begin with a space, but not with a tab.
                for (char ch : line)
                    EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << line.toStdString();
            }
            start = lf + 1;
        }
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TConfigCfg cfg;
};

TEST_F(ObslMailTest, MessagesOfTheRunAreComposedAndReadBackAsMailProgramsReadThem)
{
    // longer than one encoded word
    const QString polishSubject
            = QStringLiteral("Zażółć gęślą jaźń ŚŹĄ śźą – raport dzienny floty z oddziału Łódź");
    // 600 + 4 + 596 characters, one byte each in ISO-8859-2, which is over the 998 bytes a line
    // may have. The equals signs are the ones quoted-printable must write as "=3D", so the second
    // half also tests the escaping at its densest.
    const QString longFooter = QString(600, QLatin1Char('a')) + QStringLiteral("ś ł ")
                               + QString(596, QLatin1Char('=')); // 1,200 bytes
    using O = MailOutcome;
    // The fields follow MailCase: subject, addresses, footer lines, files, vehicle addresses, the
    // transport's answer and the check. An empty pair of braces leaves that input empty; for the
    // answer this means success.
    const std::vector<MailCase> cases{
            {"no attachment: nothing prepared, sent or traced",
             QStringLiteral("Raport"),
             {QStringLiteral("a@x.pl")},
             {},
             {},
             {},
             {},
             [](const O &o, const QString &) {
                 EXPECT_EQ(o.result, TWynikWysylki::NicDoWyslania);
                 EXPECT_TRUE(o.sent.empty());
                 // The address was given, yet the record stays empty: without files the preparing
                 // does not even take over the recipients.
                 EXPECT_TRUE(o.mail.Adresaci.isEmpty());
                 EXPECT_TRUE(o.traceAutoRP.isEmpty());
                 EXPECT_TRUE(o.traceMail.isEmpty());
             }},
            {"two addresses, the headers and the traces",
             QStringLiteral("Raport dzienny"),
             {QStringLiteral("a@x.pl"), QStringLiteral("b@y.pl")},
             {},
             {{QStringLiteral("Przejazdy.pdf"), 300}},
             {},
             {},
             [](const O &o, const QString &) {
                 EXPECT_EQ(o.result, TWynikWysylki::Wyslano);
                 // The record joins the addresses with ";" and no space; the request carries them
                 // as a list again, in the same order.
                 EXPECT_EQ(o.mail.Adresaci, QStringLiteral("a@x.pl;b@y.pl"));
                 ASSERT_EQ(o.sent.size(), 1u);
                 const velmo::SmtpSendRequest &r = o.sent.front();
                 EXPECT_EQ(r.recipients, (QStringList{"a@x.pl", "b@y.pl"}));
                 EXPECT_EQ(r.sender, QStringLiteral("raporty@firma.pl"));
                 EXPECT_EQ(r.server, QStringLiteral("smtp.firma.pl"));
                 EXPECT_EQ(r.port, 587);
                 EXPECT_TRUE(r.login.isEmpty()) << "no login: the transport sends no AUTH";
                 EXPECT_EQ(o.read.to, (QStringList{"a@x.pl", "b@y.pl"}));
                 EXPECT_EQ(o.read.from, QStringLiteral("raporty@firma.pl"));
                 EXPECT_EQ(o.read.replyTo, QStringLiteral("raporty@firma.pl"));
                 EXPECT_EQ(o.read.subject, QStringLiteral("Raport dzienny"));
                 EXPECT_EQ(o.read.mimeVersion, QStringLiteral("1.0"));
                 EXPECT_EQ(o.read.topType, QStringLiteral("multipart/mixed"));
                 EXPECT_TRUE(o.read.messageId.startsWith('<')
                             && o.read.messageId.endsWith(QStringLiteral("@firma.pl>")))
                         << o.read.messageId.toStdString();
                 EXPECT_FALSE(o.read.date.isEmpty());
                 for (const char *h : {"Cc", "Bcc", "Disposition-Notification-To",
                                       "Return-Receipt-To", "X-Priority"})
                     EXPECT_FALSE(o.read.headerNames.contains(QLatin1String(h))) << h;
                 // One line for each accepted address while preparing, then one line for the
                 // sending. The indents differ, eight spaces and five, and are compared exactly.
                 EXPECT_EQ(o.traceAutoRP, (QStringList{"        WysMail: a@x.pl",
                                                       "        WysMail: b@y.pl", "     OK"}));
                 EXPECT_EQ(o.traceMail,
                           (QStringList{"Mail> a@x.pl;b@y.pl; Raport dzienny", " ok"}));
                 EXPECT_TRUE(o.files.isEmpty()) << "the run's list is emptied";
             }},
            {"two footer lines, LF CR between the lines",
             QStringLiteral("Raport"),
             {QStringLiteral("a@x.pl")},
             {QStringLiteral("Linia 1"), QStringLiteral("Linia 2")},
             {{QStringLiteral("a.pdf"), 10}},
             {},
             {},
             [](const O &o, const QString &) {
                 // The record keeps LF CR between the lines, while the composed message must have
                 // CR LF. Sent unchanged, these breaks would fail checkWire and leave stray CRs in
                 // the lines read back.
                 EXPECT_EQ(o.mail.Tresc, QByteArray("Raport\n\rLinia 1\n\rLinia 2"));
                 EXPECT_EQ(o.bodyLines(), (QStringList{"Raport", "Linia 1", "Linia 2"}));
                 ASSERT_TRUE(o.text());
                 EXPECT_EQ(o.text()->contentType, QStringLiteral("text/plain"));
                 // Short lines go as 8bit even when the text is plain ASCII; quoted-printable is
                 // for lines that are too long, as in the 1,200-byte case below.
                 EXPECT_EQ(o.text()->transferEncoding, QStringLiteral("8bit"));
             }},
            {"s with acute becomes 0xB6, l with stroke keeps 0xB3",
             QStringLiteral("Raport"),
             {QStringLiteral("a@x.pl")},
             {QStringLiteral("ś ł Ś Ź ź Ą ą")},
             {{QStringLiteral("a.pdf"), 10}},
             {},
             {},
             [](const O &o, const QString &) {
                 ASSERT_TRUE(o.text());
                 EXPECT_EQ(o.text()->charset, QStringLiteral("iso-8859-2"));
                 // Windows-1250 and ISO-8859-2 share the code of ł (0xB3) but differ for ś, which
                 // is 0x9C in the first and 0xB6 in the second. Ś, Ź, ź, Ą and ą differ as well,
                 // so a body labelled iso-8859-2 without conversion would show wrong letters. The
                 // spaces between the bytes also end the hex escapes.
                 EXPECT_TRUE(o.text()->bytes.contains("\xB6 \xB3 \xA6 \xAC \xBC \xA1 \xB1"))
                         << o.text()->bytes.toHex().toStdString();
                 EXPECT_EQ(o.bodyLines().value(1), QStringLiteral("ś ł Ś Ź ź Ą ą"));
             }},
            {"a subject with Polish letters is decoded back exactly",
             polishSubject,
             {QStringLiteral("a@x.pl")},
             {},
             {{QStringLiteral("a.pdf"), 10}},
             {},
             {},
             [&](const O &o, const QString &) {
                 // the dash has no ISO-8859-2 form and is dropped; every Polish letter stays
                 EXPECT_EQ(o.read.subject,
                           QStringLiteral("Zażółć gęślą jaźń ŚŹĄ śźą  raport dzienny "
                                          "floty z oddziału Łódź"));
                 // The record keeps the subject as given, with the dash; the character is lost
                 // when the message is composed.
                 EXPECT_EQ(o.mail.Temat, polishSubject);
             }},
            {"files of 10,000,000 and 10,000,001 bytes",
             QStringLiteral("Raport"),
             {QStringLiteral("a@x.pl")},
             {},
             {{QStringLiteral("Rowno.pdf"), 10000000}, {QStringLiteral("Wiecej.pdf"), 10000001}},
             {},
             {},
             [](const O &o, const QString &folder) {
                 // The limit applies to each file by itself and includes its own value: 10,000,000
                 // bytes are attached, one byte more is left out and named in the body instead.
                 EXPECT_EQ(o.mail.Zalaczniki, QStringList{folder + QStringLiteral("Rowno.pdf")});
                 ASSERT_EQ(o.read.parts.size(), 2u);
                 EXPECT_EQ(o.read.parts[1].fileName, QStringLiteral("Rowno.pdf"));
                 EXPECT_EQ(o.read.parts[1].bytes, fileBytes(folder + QStringLiteral("Rowno.pdf")));
                 EXPECT_EQ(o.bodyLines(),
                           (QStringList{"Raport", QStringLiteral("Zbyt duża wielkość pliku: ")
                                                          + folder + "Wiecej.pdf"}));
             }},
            {"every attachment too large: the message goes, naming them",
             QStringLiteral("Raport"),
             {QStringLiteral("a@x.pl")},
             {},
             {{QStringLiteral("Duzy.csv"), 10000001}},
             {},
             {},
             [](const O &o, const QString &folder) {
                 // Too large a file still counts as something to send. The record has no
                 // attachments here, yet the answer differs from the case where the run had no
                 // files.
                 EXPECT_EQ(o.result, TWynikWysylki::Wyslano);
                 ASSERT_EQ(o.sent.size(), 1u);
                 EXPECT_EQ(o.read.parts.size(), 1u) << "the text part alone";
                 EXPECT_EQ(o.bodyLines().value(1),
                           QStringLiteral("Zbyt duża wielkość pliku: ") + folder + "Duzy.csv");
                 EXPECT_TRUE(o.files.isEmpty());
             }},
            {"bad addresses are traced and left out",
             QStringLiteral("Raport"),
             {QStringLiteral("ok@x.pl"), QStringLiteral("zly adres@x.pl"),
              QStringLiteral("a@b@c.pl"), QStringLiteral(" Jan Kowalski <jan@x.pl> "),
              QStringLiteral("x@y.pl\r\nRCPT TO:<evil@z.pl>"), QStringLiteral("p@q.pl; r@s.pl"),
              QString(), QStringLiteral("bezmalpy.pl")},
             {},
             {{QStringLiteral("a.pdf"), 10}},
             {},
             {},
             [](const O &o, const QString &) {
                 EXPECT_EQ(o.mail.Adresaci, QStringLiteral("ok@x.pl;jan@x.pl;p@q.pl;r@s.pl"));
                 ASSERT_EQ(o.sent.size(), 1u);
                 EXPECT_EQ(o.sent.front().recipients,
                           (QStringList{"ok@x.pl", "jan@x.pl", "p@q.pl", "r@s.pl"}));
                 EXPECT_EQ(o.read.to, (QStringList{"ok@x.pl", "jan@x.pl", "p@q.pl", "r@s.pl"}));
                 // The empty entry leaves no trace line. The rejected text with a line break is
                 // traced with the CR LF removed, so it stays one line; otherwise traceTexts would
                 // split it in two.
                 EXPECT_EQ(o.traceAutoRP,
                           (QStringList{"        WysMail: ok@x.pl",
                                        "        WysMail bledny adres: zly adres@x.pl",
                                        "        WysMail bledny adres: a@b@c.pl",
                                        "        WysMail: jan@x.pl",
                                        "        WysMail bledny adres: x@y.plRCPT TO:<evil@z.pl>",
                                        "        WysMail: p@q.pl", "        WysMail: r@s.pl",
                                        "        WysMail bledny adres: bezmalpy.pl", "     OK"}));
             }},
            {"a vehicle address inside a longer one is added, once in any letter case",
             QStringLiteral("Raport"),
             {QStringLiteral("adam.jan@x.pl")},
             {},
             {{QStringLiteral("a.pdf"), 10}},
             {QStringLiteral("jan@x.pl"), QStringLiteral("JAN@X.PL"),
              QStringLiteral("Adam.Jan@X.pl"), QString(),
              QStringLiteral("kierowca@x.pl\nBcc: evil@z.pl")},
             {},
             [](const O &o, const QString &) {
                 EXPECT_EQ(o.mail.Adresaci, QStringLiteral("adam.jan@x.pl;jan@x.pl"));
                 EXPECT_EQ(o.read.to, (QStringList{"adam.jan@x.pl", "jan@x.pl"}));
                 // Repeats and the empty address are passed over without a trace; an address that
                 // can't be used is traced, its line break removed.
                 EXPECT_EQ(o.traceAutoRP, (QStringList{"        WysMail: adam.jan@x.pl",
                                                       "        WysMail do kier: jan@x.pl",
                                                       "        WysMail do kier bledny adres: "
                                                       "kierowca@x.plBcc: evil@z.pl",
                                                       "     OK"}));
             }},
            {"footer lines that begin with a dot stay",
             QStringLiteral("Raport"),
             {QStringLiteral("a@x.pl")},
             {QStringLiteral(".kropka"), QStringLiteral(".")},
             {{QStringLiteral("a.pdf"), 10}},
             {},
             {},
             [](const O &o, const QString &) {
                 // SMTP doubles a leading dot during the transfer, because a lone dot ends the
                 // message there. That doubling is not part of the composed text, so the lines
                 // must read back with their single dots.
                 EXPECT_EQ(o.bodyLines(), (QStringList{"Raport", ".kropka", "."}));
             }},
            {"a footer line of 1,200 bytes goes quoted-printable",
             QStringLiteral("Raport"),
             {QStringLiteral("a@x.pl")},
             {longFooter, QStringLiteral("koniec ")},
             {{QStringLiteral("a.pdf"), 10}},
             {},
             {},
             [&](const O &o, const QString &) {
                 ASSERT_TRUE(o.text());
                 EXPECT_EQ(o.text()->transferEncoding, QStringLiteral("quoted-printable"));
                 // The soft breaks of quoted-printable must join into one line again. The space
                 // after "koniec" is there because a trailing space has to be encoded to survive
                 // the transfer.
                 EXPECT_EQ(o.bodyLines(), (QStringList{"Raport", longFooter, "koniec "}));
             }},
            {"a subject with a line break adds no header",
             QStringLiteral("Raport\r\nBcc: evil@z.pl"),
             {QStringLiteral("a@x.pl")},
             {},
             {{QStringLiteral("a.pdf"), 10}},
             {},
             {},
             [](const O &o, const QString &) {
                 // Without its line break the rest is ordinary subject text. It reaches neither
                 // the headers nor the list of recipients, and the trace shows the same joined
                 // subject.
                 EXPECT_EQ(o.read.subject, QStringLiteral("RaportBcc: evil@z.pl"));
                 EXPECT_FALSE(o.read.headerNames.contains(QStringLiteral("Bcc")));
                 EXPECT_EQ(o.sent.front().recipients, QStringList{"a@x.pl"});
                 EXPECT_EQ(o.traceMail.value(0),
                           QStringLiteral("Mail> a@x.pl; RaportBcc: evil@z.pl"));
             }},
            {"attachments keep their names, types, order and bytes",
             QStringLiteral("Raport"),
             {QStringLiteral("a@x.pl")},
             {},
             {{QStringLiteral("Przejazdy.pdf"), 5000},
              {QStringLiteral("Przejazdy_Postoje.pdf"), 1},
              {QStringLiteral("Przejazdy.csv"), 57},
              {QStringLiteral("dane.bin"), 0},
              {QStringLiteral("Raport łódź \"1\".PDF"), 58}},
             {},
             {},
             [](const O &o, const QString &folder) {
                 // The sizes are chosen around the base64 line: 57 bytes fill one line of 76
                 // characters, 58 need a second line, and 0 gives an empty part. The last name
                 // tests the type by an extension in capitals, and a file name with quotes and
                 // Polish letters.
                 const std::vector<std::pair<QString, QString>> want{
                         {"Przejazdy.pdf", "application/pdf"},
                         {"Przejazdy_Postoje.pdf", "application/pdf"},
                         {"Przejazdy.csv", "text/csv"},
                         {"dane.bin", "application/octet-stream"},
                         {QStringLiteral("Raport łódź \"1\".PDF"), "application/pdf"}};
                 ASSERT_EQ(o.read.parts.size(), want.size() + 1);
                 for (std::size_t i = 0; i < want.size(); ++i) {
                     // Shifted by one, since part 0 is the text.
                     const velmo::test::ReadMailPart &p = o.read.parts[i + 1];
                     EXPECT_EQ(p.fileName, want[i].first);
                     EXPECT_EQ(p.contentType, want[i].second);
                     EXPECT_EQ(p.disposition, QStringLiteral("attachment"));
                     EXPECT_EQ(p.transferEncoding, QStringLiteral("base64"));
                     EXPECT_EQ(p.bytes, fileBytes(folder + want[i].first)) << i;
                 }
                 // Part 3 is Przejazdy.csv, the third file after the text part.
                 EXPECT_EQ(o.read.parts[3].charset, QStringLiteral("windows-1250"));
             }},
            {"a failed sending is traced in both files and answered as not sent",
             QStringLiteral("Raport"),
             {QStringLiteral("a@x.pl")},
             {},
             {{QStringLiteral("a.pdf"), 10}},
             {},
             QStringLiteral("554 5.7.1 odmowa\r\n"),
             [](const O &o, const QString &) {
                 EXPECT_EQ(o.result, TWynikWysylki::Blad);
                 EXPECT_EQ(o.traceAutoRP.value(1),
                           QStringLiteral("     Error SendMail: 554 5.7.1 odmowa"));
                 EXPECT_EQ(o.traceMail,
                           (QStringList{"Mail> a@x.pl; Raport", "Error:554 5.7.1 odmowa"}));
                 EXPECT_TRUE(o.files.isEmpty()) << "no retry: the list is emptied";
             }},
    };
    for (const MailCase &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's folder and each one compares whole trace files, so the
        // traces of the case before must be removed. Attachment files may stay, because makeFile
        // writes over them.
        for (const QString &f :
             {QStringLiteral("TraceAutoRP.txt"), QStringLiteral("TraceMail.txt")})
            QFile::remove(dir.file(f));
        // A failed ASSERT inside a check leaves that lambda alone, so the remaining cases still
        // run.
        c.check(run(c), dir.path());
    }
}

TEST_F(ObslMailTest, SendingFailsWithoutAValidSenderRecipientOrReadableFile)
{
    struct Row
    {
        const char *name;
        QString sender;
        QStringList addresses;
        bool removeFile;
        QString error; // the start of the error text
    };
    // In each row the preparing goes through and the sending finds the fault: "zly" is left out
    // beforehand, so no recipient remains, and the file disappears between the two steps.
    const std::vector<Row> rows{
            {"bad sender",
             QStringLiteral("raporty firma.pl"),
             {QStringLiteral("a@x.pl")},
             false,
             QStringLiteral("Bledny adres nadawcy (SMTP_AdresSwoj): raporty firma.pl")},
            {"no valid recipient",
             QStringLiteral("r@firma.pl"),
             {QStringLiteral("zly")},
             false,
             QStringLiteral("Brak poprawnych adresatow")},
            {"a file gone before the sending",
             QStringLiteral("r@firma.pl"),
             {QStringLiteral("a@x.pl")},
             true,
             QStringLiteral("Blad odczytu pliku: ")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        cfg.SMTP_AdresSwoj = r.sender;
        g.NazwaWiadomosci = QStringLiteral("Raport");
        g.Adresy = r.addresses;
        QStringList files{makeFile(QStringLiteral("a.pdf"), 10)};
        TRekMail mail;
        ObslMail::PrzygotujWiadomosc(mail, g, files);
        // Removed after the preparing has put it in the record, so the failure comes from reading
        // it while the message is composed.
        if (r.removeFile)
            QFile::remove(files.front());
        bool called = false;
        const TWynikWysylki result
                = ObslMail::WyslijWiadomosc(mail, files, cfg, [&](const velmo::SmtpSendRequest &) {
                      called = true;
                      return QString();
                  });
        EXPECT_EQ(result, TWynikWysylki::Blad);
        // The faults are found before the transport is called, so no part of a message goes out.
        EXPECT_FALSE(called);
        const QStringList mailTrace = traceTexts(QStringLiteral("TraceMail.txt"));
        ASSERT_FALSE(mailTrace.isEmpty());
        // The traces are not removed between the rows, so the last line is the one of this row.
        // Only the beginning is compared, since the read error goes on after its colon.
        EXPECT_TRUE(mailTrace.back().startsWith(QStringLiteral("Error:") + r.error))
                << mailTrace.back().toStdString();
        EXPECT_TRUE(traceTexts(QStringLiteral("TraceAutoRP.txt"))
                            .back()
                            .startsWith(QStringLiteral("     Error SendMail: ") + r.error));
    }
}

TEST(MimeMessagePieces, PlainAddressesAreTakenOutOfTheirTexts)
{
    // An empty second text means that no address is accepted. A name before the brackets may
    // contain a comma if quoted, but brackets must be paired. A line break rejects the whole text,
    // even where the bracketed address itself is fine, and so does a letter outside ASCII.
    const std::vector<std::pair<QString, QString>> rows{
            {"a@x.pl", "a@x.pl"},
            {"  a@x.pl\t", "a@x.pl"},
            {"Jan Kowalski <jan@x.pl>", "jan@x.pl"},
            {"\"Kowalski, Jan\" <jan@x.pl>", "jan@x.pl"},
            {"<jan@x.pl>", "jan@x.pl"},
            {"jan@x.pl>", ""},
            {"<jan@x.pl", ""},
            {"a b@x.pl", ""},
            {"a@@x.pl", ""},
            {"a@b@x.pl", ""},
            {"@x.pl", ""},
            {"a@", ""},
            {"", ""},
            {"a@x.pl\r\nDATA", ""},
            {"Jan\n <jan@x.pl>", ""},
            {QStringLiteral("łukasz@x.pl"), ""},
            {"a;b@x.pl", ""},
            {"a\"b@x.pl", ""},
    };
    for (const auto &[text, want] : rows)
        EXPECT_EQ(velmo::plainMailAddress(text).value_or(QString()), want) << text.toStdString();
}

TEST(MimeMessagePieces, BodyLineBreaksAndBase64LinesAndDates)
{
    // LF CR and CR LF each count as one break, paired from the left: in "a\n\r\nb" the first two
    // bytes are one break and the last LF another, which leaves one empty line between. An empty
    // body is still one empty line.
    const std::vector<std::pair<QByteArray, QList<QByteArray>>> breaks{
            {"a", {"a"}},
            {"a\n\rb", {"a", "b"}},
            {"a\r\nb", {"a", "b"}},
            {"a\nb\rc", {"a", "b", "c"}},
            {"a\n\r\n\rb", {"a", "", "b"}},
            {"a\n\r\nb", {"a", "", "b"}},
            {"a\n\r", {"a", ""}},
            {"", {""}},
    };
    for (const auto &[body, want] : breaks)
        EXPECT_EQ(velmo::bodyLines(body), want) << body.toHex().toStdString();

    // The sizes lie around 57 bytes, which become 57 / 3 * 4 = 76 characters: 58 adds a line of 4,
    // and 114 gives two full lines. Size 0 writes nothing at all.
    for (const qsizetype size : {0, 1, 56, 57, 58, 114, 1000}) {
        QByteArray out;
        velmo::appendBase64Lines(QByteArray(size, '\xfe'), out);
        const QList<QByteArray> lines = out.split('\n');
        EXPECT_TRUE(lines.back().isEmpty()) << "every line ends with CR LF";
        QByteArray joined;
        // The piece after the last LF is empty and is left out of the loop. Each line but the last
        // must be full, so the encoder can't break early.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            ASSERT_TRUE(lines[i].endsWith('\r'));
            const qsizetype width = lines[i].size() - 1;
            if (i + 2 < lines.size())
                EXPECT_EQ(width, 76) << size;
            else
                EXPECT_LE(width, 76) << size;
            joined += lines[i].chopped(1);
        }
        EXPECT_EQ(QByteArray::fromBase64(joined), QByteArray(size, '\xfe')) << size;
    }

    // A fixed offset keeps the expected text independent of the machine's time zone. The day has
    // no leading zero, while hours, minutes and seconds have.
    const QDateTime d(QDate(2026, 3, 1), QTime(7, 5, 9), QTimeZone(3600));
    EXPECT_EQ(velmo::mailDateText(d), QByteArray("Sun, 1 Mar 2026 07:05:09 +0100"));
    // The offset is -16,200 seconds, so -4 hours and -30 minutes; the sign may appear once, giving
    // "-0430".
    const QDateTime w(QDate(2026, 12, 30), QTime(23, 59, 0), QTimeZone(-(4 * 3600 + 1800)));
    EXPECT_EQ(velmo::mailDateText(w), QByteArray("Wed, 30 Dec 2026 23:59:00 -0430"));
}
