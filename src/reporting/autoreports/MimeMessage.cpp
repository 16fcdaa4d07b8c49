/*
 * Builds the bytes of a multipart e-mail: headers, a text part and base64 attachments.
 * composeMimeMessage drives the rest: it splits the body into lines, picks the body's encoding
 * from them, fixes a boundary and then appends the parts to one buffer in wire order. Sender,
 * subject, message id and file names are stripped of control characters on the way. Recipients are
 * not checked here, so they must already be plain addresses.
 */
#include "reporting/autoreports/MimeMessage.h"

#include "core/Cp1250.h"
#include "core/RoboczeTeksty.h"

#include <QUuid>

namespace velmo {

namespace {

constexpr qsizetype kMimeMaxLine = 998;   // the longest line SMTP carries (without CR LF)
constexpr qsizetype kMimeBase64Line = 76; // characters of one base64 line
constexpr qsizetype kMimeQpLine = 76;     // characters of one quoted-printable line
// 42 divides by 3, so a full word has no base64 padding: 15 characters of opening, 56 of data and
// 2 of closing make 73, within the 75 that RFC 2047 allows.
constexpr qsizetype kMimeWordBytes = 42;  // 56 base64 characters: a word of 73
constexpr qsizetype kMimeFoldAt = 76;     // an address list goes on a new line after this
// A plain subject is not folded: with the 9 characters of "Subject: " the longest line is 909,
// under kMimeMaxLine.
constexpr qsizetype kMimePlainSubjectMax = 900;

const char kMimeHex[] = "0123456789ABCDEF";

bool mimeIsControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool mimePrintableAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// An ISO-8859-2 text for a header: the cp1250 bytes with the six letters changed, the bytes that
// are control characters in ISO-8859-2 (C1) dropped.
QByteArray mimeIsoHeaderBytes(const QString &text)
{
    const QByteArray iso = Robocze::Cp1250NaIso8859_2(toCp1250(withoutControlCharacters(text)));
    QByteArray out;
    out.reserve(iso.size());
    for (char ch : iso) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9f)
            continue;
        out.append(ch);
    }
    return out;
}

// A quoted parameter value ("name"), or its RFC 2231 form (name*=UTF-8''...) when the name is not
// printable ASCII.
QByteArray mimeParameter(const char *name, const QString &value)
{
    const QString clean = withoutControlCharacters(value);
    QByteArray out(name);
    if (mimePrintableAscii(clean)) {
        out += "=\"";
        for (QChar c : clean) {
            // Both would end or alter the quoted value; a"b.pdf goes out as name="a\"b.pdf".
            if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                out += '\\';
            out += char(c.unicode());
        }
        out += '"';
        return out;
    }
    out += "*=UTF-8''";
    for (char ch : clean.toUtf8()) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes outside these ranges are written as % and two hex digits: the letter ż, C5 BC in
        // UTF-8, becomes %C5%BC.
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '.'
            || b == '-' || b == '_') {
            out += ch;
        } else {
            out += '%';
            out += kMimeHex[b >> 4];
            out += kMimeHex[b & 15];
        }
    }
    return out;
}

// Quoted-printable lines (RFC 2045) of one body line, each ended by CR LF.
void mimeAppendQuotedPrintable(QByteArrayView line, QByteArray &out)
{
    qsizetype width = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        char piece[3];
        qsizetype n = 1;
        // A space or tab at the end of a line is encoded, as mail systems may strip trailing
        // blanks. The = is encoded because it opens an escape.
        if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !last)) {
            piece[0] = char(b);
        } else {
            piece[0] = '=';
            piece[1] = kMimeHex[b >> 4];
            piece[2] = kMimeHex[b & 15];
            n = 3;
        }
        // room for a soft break "=" unless this piece ends the line
        const qsizetype limit = last ? kMimeQpLine : kMimeQpLine - 1;
        // The whole piece moves to the next line, so an =XX is not torn apart. Of 80 letters, 75
        // and a soft break fill the first line and 5 follow; 76 letters fit on one line, since the
        // last may take column 76.
        if (width + n > limit) {
            out += "=\r\n";
            width = 0;
        }
        out.append(piece, n);
        width += n;
    }
    out += "\r\n";
}

// Joins the addresses with commas and folds between them, not inside one. headerLength is what
// already stands on the first line; after the 4 of "To: ", two addresses of 40 characters give 44
// + 2 + 40 = 86, over 76, so the second starts a new line.
QByteArray mimeAddressList(const QStringList &addresses, qsizetype headerLength)
{
    QByteArray out;
    qsizetype width = headerLength;
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const QByteArray a = addresses[i].toLatin1();
        if (i > 0) {
            out += ',';
            if (width + 2 + a.size() > kMimeFoldAt) {
                out += "\r\n";
                width = 0;
            }
            // After a fold this blank marks the line as a continuation of the header; without it
            // the address would read as a new header.
            out += ' ';
            width += 2;
        }
        out += a;
        width += a.size();
    }
    return out;
}

} // namespace

std::optional<QString> plainMailAddress(const QString &text)
{
    QString a = text.trimmed();
    // a control character anywhere inside (a line break in the name part too) makes it no address
    for (QChar c : a)
        if (mimeIsControl(c.unicode()))
            return std::nullopt;
    // The last bracket counts, so a < inside the name part does not matter; the closing > must
    // then be the very last character.
    const qsizetype open = a.lastIndexOf(QLatin1Char('<'));
    if (open >= 0) {
        if (!a.endsWith(QLatin1Char('>')))
            return std::nullopt;
        a = a.mid(open + 1, a.size() - open - 2).trimmed();
    }
    if (a.count(QLatin1Char('@')) != 1)
        return std::nullopt;
    const qsizetype at = a.indexOf(QLatin1Char('@'));
    if (at == 0 || at == a.size() - 1)
        return std::nullopt;
    for (QChar c : a) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u >= 0x7f)
            return std::nullopt;
        if (u == '<' || u == '>' || u == '"' || u == ',' || u == ';')
            return std::nullopt;
    }
    return a;
}

QString withoutControlCharacters(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!mimeIsControl(c.unicode()))
            out += c;
    return out;
}

QByteArray mailDateText(const QDateTime &date)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[]
            = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = date.date();
    const QTime t = date.time();
    const int offset = date.offsetFromUtc() / 60;
    // The sign is printed apart from the digits, so they must come from the absolute value: -90
    // minutes gives -0130, while dividing -90 itself would yield -1 and -30.
    const int absOffset = offset < 0 ? -offset : offset;
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
            .arg(QLatin1String(days[d.dayOfWeek() - 1]))
            .arg(d.day())
            .arg(QLatin1String(months[d.month() - 1]))
            .arg(d.year(), 4, 10, QLatin1Char('0'))
            .arg(t.hour(), 2, 10, QLatin1Char('0'))
            .arg(t.minute(), 2, 10, QLatin1Char('0'))
            .arg(t.second(), 2, 10, QLatin1Char('0'))
            .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            .arg(absOffset / 60, 2, 10, QLatin1Char('0'))
            .arg(absOffset % 60, 2, 10, QLatin1Char('0'))
            .toLatin1();
}

QByteArray encodedSubject(const QString &subject)
{
    const QString clean = withoutControlCharacters(subject);
    if (mimePrintableAscii(clean) && clean.size() <= kMimePlainSubjectMax)
        return clean.toLatin1();
    const QByteArray iso = mimeIsoHeaderBytes(clean);
    QByteArray out;
    // One byte is one character in ISO-8859-2, so a cut after any 42 bytes splits no letter. 100
    // bytes give words of 42, 42 and 16.
    for (qsizetype i = 0; i < iso.size(); i += kMimeWordBytes) {
        // Readers drop the break and blank between two encoded words, so the text joins up again
        // without a gap.
        if (i > 0)
            out += "\r\n ";
        out += "=?ISO-8859-2?B?";
        out += iso.mid(i, kMimeWordBytes).toBase64();
        out += "?=";
    }
    return out;
}

QByteArray attachmentContentType(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return "application/pdf";
    // the CSV writers write cp1250
    if (fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return "text/csv; charset=\"windows-1250\"";
    return "application/octet-stream";
}

void appendBase64Lines(QByteArrayView data, QByteArray &out)
{
    const QByteArray b64 = QByteArray::fromRawData(data.data(), data.size()).toBase64();
    // Rounded up: 100 bytes give 136 base64 characters, so 2 lines of 76 and 60, and 4 bytes of
    // line ends. Empty data adds nothing.
    const qsizetype lines = (b64.size() + kMimeBase64Line - 1) / kMimeBase64Line;
    out.reserve(out.size() + b64.size() + 2 * lines);
    for (qsizetype i = 0; i < b64.size(); i += kMimeBase64Line) {
        out.append(b64.constData() + i, std::min(kMimeBase64Line, b64.size() - i));
        out.append("\r\n", 2);
    }
}

QList<QByteArray> bodyLines(QByteArrayView body)
{
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        // the two orders of a pair are one break each; a lone LF or CR is one too
        const char pair = c == '\n' ? '\r' : '\n';
        // The second half of a pair is stepped over; two equal characters, such as LF LF, are two
        // breaks and give an empty line between them.
        if (i + 1 < body.size() && body[i + 1] == pair)
            ++i;
        lines.append(line);
        line.clear();
    }
    // What follows the last break is a line as well, even if empty, so an empty body yields one
    // empty line.
    lines.append(line);
    return lines;
}

QByteArray composeMimeMessage(const MimeMessage &message)
{
    const QList<QByteArray> lines = bodyLines(message.body);
    // 8bit carries lines of up to 998 bytes and no NUL; anything else goes quoted-printable
    bool quoted = false;
    for (const QByteArray &l : lines)
        if (l.size() > kMimeMaxLine || l.contains('\0'))
            quoted = true;

    QByteArray boundary = message.boundary.toLatin1();
    if (boundary.isEmpty())
        boundary = "=_velmo_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    // an 8bit body could hold the boundary by chance; base64 and quoted-printable never do
    while (message.body.contains(QByteArray("--" + boundary)))
        boundary += 'x';

    const QByteArray sender = withoutControlCharacters(message.sender).toLatin1();
    // An estimate that saves reallocations; the buffer still grows if it falls short.
    // Quoted-printable turns a byte into up to 3, and 57 data bytes fill one base64 line.
    qsizetype total = message.body.size() * (quoted ? 3 : 1) + 4096;
    for (const MimeAttachment &a : message.attachments)
        total += a.data.size() / 3 * 4 + a.data.size() / 57 * 2 + 512;
    QByteArray out;
    out.reserve(total);
    out += "From: " + sender + "\r\n";
    out += "Reply-To: " + sender + "\r\n";
    out += "To: " + mimeAddressList(message.recipients, 4) + "\r\n";
    out += "Subject: " + encodedSubject(message.subject) + "\r\n";
    out += "Date: " + mailDateText(message.date) + "\r\n";
    out += "Message-ID: <" + withoutControlCharacters(message.messageId).toLatin1() + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
    out += "\r\n";
    out += "This is a multi-part message in MIME format.\r\n";

    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=\"ISO-8859-2\"\r\n";
    out += quoted ? "Content-Transfer-Encoding: quoted-printable\r\n"
                  : "Content-Transfer-Encoding: 8bit\r\n";
    out += "\r\n";
    for (const QByteArray &l : lines) {
        if (quoted) {
            mimeAppendQuotedPrintable(l, out);
        } else {
            out += l;
            out += "\r\n";
        }
    }

    for (const MimeAttachment &a : message.attachments) {
        // The text part and every attachment end in CR LF, so the delimiter stands at the start of
        // a line, as multipart requires.
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + attachmentContentType(a.fileName) + "; "
               + mimeParameter("name", a.fileName) + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; " + mimeParameter("filename", a.fileName) + "\r\n";
        out += "\r\n";
        appendBase64Lines(a.data, out);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

} // namespace velmo
