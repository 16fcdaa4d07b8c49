#pragma once

// The report e-mail as bytes on the wire: our own small MIME composer, so that every byte of the
// message is ours and can be tested without a server. The message is multipart/mixed: a plain
// text part in ISO-8859-2, then one base64 part per attachment. Lines end in CR LF; the message
// is not dot-stuffed (the transport does that).
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmo {

struct MimeAttachment
{
    QString fileName; // the name the recipient sees (no folder)
    QByteArray data;
};

struct MimeMessage
{
    QString sender;         // one plain address: From and Reply-To
    QStringList recipients; // plain addresses: To
    QString subject;        // any text; encoded when it is not plain ASCII
    // The body's bytes in ISO-8859-2. "LF CR", "CR LF", a lone LF and a lone CR are each one line
    // break.
    QByteArray body;
    std::vector<MimeAttachment> attachments;
    QDateTime date;    // the Date header
    QString messageId; // "local@domain", without the angle brackets
    QString boundary;  // empty: one is made
};

// The whole message, headers and body.
QByteArray composeMimeMessage(const MimeMessage &message);

// The pieces, for their callers and tests.

// One plain address out of a text: blanks around it dropped, "Name <addr>" gives addr; then
// exactly one "@" with text on both sides, printable ASCII only, no blanks, no angle brackets,
// quotes, commas or semicolons. A control character inside (a name part too) makes the text no
// address. Nothing when the text is no such address.
std::optional<QString> plainMailAddress(const QString &text);
// The text without its control characters (C0, DEL and C1), for headers and trace lines.
QString withoutControlCharacters(const QString &text);
// "Tue, 29 Dec 2026 23:20:13 +0100": fixed English names, never the locale's.
QByteArray mailDateText(const QDateTime &date);
// The subject header's value: the text as it is when it is printable ASCII, otherwise RFC 2047
// words in ISO-8859-2 (base64), folded between the words.
QByteArray encodedSubject(const QString &subject);
// The attachment's content type by the file name's extension.
QByteArray attachmentContentType(const QString &fileName);
// Appends the base64 form of data in lines of 76 characters, each ended by CR LF.
void appendBase64Lines(QByteArrayView data, QByteArray &out);
// The body's lines (their breaks as in MimeMessage::body), without line ends.
QList<QByteArray> bodyLines(QByteArrayView body);

} // namespace velmo
