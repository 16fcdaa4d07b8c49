/*
 * Hands a raw message to a Python script and turns the one JSON object it prints into a ReadMail.
 * The message travels through a temporary file, the answer through the process's standard output.
 * Every value crosses as JSON text, so attachment bytes go as base64 and are decoded again on the
 * C++ side. When a step on the way fails, the function returns early with the lists still empty.
 */
#pragma once

// A composed e-mail read back by an independent reader (Python's email package), for the tests:
// the headers as a mail program shows them, the parts with their types, names, transfer
// encodings and decoded bytes, and the reader's complaints.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <vector>

namespace velmo::test {

struct ReadMailPart
{
    QString contentType; // "text/plain", "application/pdf" ...
    QString charset;     // empty when none
    QString transferEncoding;
    QString fileName; // empty for the text part
    QString disposition;
    QByteArray bytes; // decoded
    QString text;     // the text part decoded by its charset
};

// Headers that are absent come as empty strings, since the script's s() turns None into ''. The
// parts keep the order they have in the message, and the defects list the message's own first,
// then those of the parts.
struct ReadMail
{
    QString error; // the reader failed
    QString from, replyTo, subject, date, messageId, mimeVersion;
    QStringList to;          // the addresses of To
    QStringList headerNames; // every header of the message, in order
    QString topType;
    // The direct children of the top multipart: iter_parts() does not descend into a nested one,
    // and a message that is no multipart gives an empty vector.
    std::vector<ReadMailPart> parts;
    QStringList defects;
};

inline ReadMail readMailBack(const QByteArray &message)
{
    // policy.default is needed for the header objects: with them an encoded subject arrives
    // decoded and To has its addresses list.
    static const char script[] = R"PY(
import base64, email, email.policy, json, sys
raw = open(sys.argv[1], 'rb').read()
msg = email.message_from_bytes(raw, policy=email.policy.default)
def s(v):
    return '' if v is None else str(v)
out = {
  'from': s(msg['from']), 'replyTo': s(msg['reply-to']), 'subject': s(msg['subject']),
  'date': s(msg['date']), 'messageId': s(msg['message-id']), 'mimeVersion': s(msg['mime-version']),
  'to': [a.addr_spec for a in msg['to'].addresses] if msg['to'] is not None else [],
  'headers': [k for k in msg.keys()], 'topType': msg.get_content_type(),
  'defects': [repr(d) for d in msg.defects], 'parts': []}
for p in msg.iter_parts():
    out['defects'] += [repr(d) for d in p.defects]
    payload = p.get_payload(decode=True) or b''
    part = {'type': p.get_content_type(), 'charset': p.get_content_charset() or '',
            'cte': s(p['content-transfer-encoding']), 'filename': p.get_filename() or '',
            'disposition': p.get_content_disposition() or '',
            'bytes': base64.b64encode(payload).decode('ascii'), 'text': ''}
    if p.get_content_maintype() == 'text' and not p.get_filename():
        part['text'] = p.get_content()
    out['parts'].append(part)
print(json.dumps(out))
)PY";
    ReadMail m;
    QTemporaryFile file;
    // The flush matters because another process opens the file by name: bytes still in Qt's buffer
    // would be missing from what Python reads.
    if (!file.open() || file.write(message) != message.size() || !file.flush()) {
        m.error = QStringLiteral("cannot write the message");
        return m;
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(script), file.fileName()});
    // Waits up to 120000 ms, two minutes. waitForFinished is also false when the interpreter could
    // not be started.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        m.error = QString::fromUtf8(p.readAllStandardError());
        return m;
    }
    // json.dumps escapes non-ASCII characters by default, so the output is plain ASCII whatever
    // the locale of the child process.
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    m.from = o.value(QStringLiteral("from")).toString();
    m.replyTo = o.value(QStringLiteral("replyTo")).toString();
    m.subject = o.value(QStringLiteral("subject")).toString();
    m.date = o.value(QStringLiteral("date")).toString();
    m.messageId = o.value(QStringLiteral("messageId")).toString();
    m.mimeVersion = o.value(QStringLiteral("mimeVersion")).toString();
    m.topType = o.value(QStringLiteral("topType")).toString();
    for (const QJsonValue &v : o.value(QStringLiteral("to")).toArray())
        m.to << v.toString();
    for (const QJsonValue &v : o.value(QStringLiteral("headers")).toArray())
        m.headerNames << v.toString();
    for (const QJsonValue &v : o.value(QStringLiteral("defects")).toArray())
        m.defects << v.toString();
    for (const QJsonValue &v : o.value(QStringLiteral("parts")).toArray()) {
        const QJsonObject po = v.toObject();
        ReadMailPart part;
        part.contentType = po.value(QStringLiteral("type")).toString();
        part.charset = po.value(QStringLiteral("charset")).toString();
        part.transferEncoding = po.value(QStringLiteral("cte")).toString();
        part.fileName = po.value(QStringLiteral("filename")).toString();
        part.disposition = po.value(QStringLiteral("disposition")).toString();
        part.bytes
                = QByteArray::fromBase64(po.value(QStringLiteral("bytes")).toString().toLatin1());
        part.text = po.value(QStringLiteral("text")).toString();
        m.parts.push_back(std::move(part));
    }
    return m;
}

} // namespace velmo::test
