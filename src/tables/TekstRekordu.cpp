#include "tables/TekstRekordu.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace velmo {

namespace {

QByteArray withoutLineBreaks(QByteArray bytes)
{
    if (bytes.contains('\r') || bytes.contains('\n')) {
        bytes.replace('\r', QByteArray());
        bytes.replace('\n', QByteArray());
    }
    return bytes;
}

// `n` more bytes at the end of the text, to be filled by the caller. A table's text is hundreds
// of thousands of short lines: each is written with one copy into room grown by doubling, not
// with an append per piece.
char *room(QByteArray &text, qsizetype n)
{
    const qsizetype at = text.size();
    if (text.capacity() < at + n)
        text.reserve(std::max({at + n, 2 * text.capacity(), qsizetype(256)}));
    text.resize(at + n);
    return text.data() + at;
}

char *put(char *p, QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(p, bytes.data(), size_t(bytes.size()));
    return p + bytes.size();
}

char *putIndent(char *p, int indent)
{
    for (int i = 0; i < indent; ++i)
        *p++ = '\t';
    return p;
}

// "<tag>" or "</tag>" on a line of its own
void tagLine(QByteArray &text, QByteArrayView tag, int indent, bool closing)
{
    indent = std::max(indent, 0);
    char *p = room(text, indent + tag.size() + (closing ? 5 : 4));
    p = putIndent(p, indent);
    *p++ = '<';
    if (closing)
        *p++ = '/';
    p = put(p, tag);
    put(p, ">\r\n");
}

// "<tag>value</tag>" on a line of its own; the value must not lie in the text itself
void fieldLine(QByteArray &text, QByteArrayView tag, QByteArrayView value, int indent)
{
    indent = std::max(indent, 0);
    char *p = room(text, indent + 2 * tag.size() + value.size() + 7);
    p = putIndent(p, indent);
    *p++ = '<';
    p = put(p, tag);
    *p++ = '>';
    p = put(p, value);
    p = put(p, "</");
    p = put(p, tag);
    put(p, ">\r\n");
}

QByteArrayView digits(char (&buf)[24], std::int64_t value)
{
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QByteArrayView(buf, r.ptr - buf);
}

} // namespace

void TekstRekordu::otwarcie(QByteArrayView tag, int indent)
{
    tagLine(m_text, tag, indent, false);
}

void TekstRekordu::zamkniecie(QByteArrayView tag, int indent)
{
    tagLine(m_text, tag, indent, true);
}

void TekstRekordu::liczba(QByteArrayView tag, std::int64_t value, int indent)
{
    char buf[24];
    fieldLine(m_text, tag, digits(buf, value), indent);
}

void TekstRekordu::tekst(QByteArrayView tag, const QString &value, int capacity, int indent)
{
    // most text fields of a record are empty: no conversion for them
    if (value.isEmpty())
        fieldLine(m_text, tag, {}, indent);
    else
        fieldLine(m_text, tag, withoutLineBreaks(bajtyPola(value, capacity)), indent);
}

void TekstRekordu::tekstKodowany(QByteArrayView tag, const QString &value, int capacity,
                                 int indent)
{
    fieldLine(m_text, tag, ObslXML::KodujKonceLinii(bajtyPola(value, capacity)), indent);
}

void TekstRekordu::data(QByteArrayView tag, TDateTime value, int indent)
{
    char buf[19];
    fieldLine(m_text, tag, QByteArrayView(buf, Robocze::DataCzasZnaki(value, buf)), indent);
}

void TekstRekordu::rzeczywista(QByteArrayView tag, double value, int indent)
{
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 8);
    fieldLine(m_text, tag, QByteArrayView(buf, r.ec == std::errc() ? r.ptr - buf : 0), indent);
}

void TekstRekordu::surowa(QByteArrayView tag, QByteArrayView value, int indent)
{
    fieldLine(m_text, tag, value, indent);
}

void TekstRekordu::para(QByteArrayView tag, std::int64_t a, char separator, std::int64_t b, int indent)
{
    char buf[50];
    char *p = std::to_chars(buf, buf + 24, a).ptr;
    *p++ = separator;
    p = std::to_chars(p, buf + sizeof buf, b).ptr;
    fieldLine(m_text, tag, QByteArrayView(buf, p - buf), indent);
}

void TekstRekordu::linia(QByteArrayView line)
{
    m_text.append(line).append("\r\n");
}

void TekstRekordu::niepowodzenie(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
}

QList<QByteArray> TekstRekordu::linie() const
{
    const std::vector<QByteArrayView> lines = linieTekstu(m_text);
    QList<QByteArray> out;
    out.reserve(qsizetype(lines.size()));
    for (QByteArrayView l : lines)
        out.append(l.toByteArray());
    return out;
}

namespace {

// The place of the first CR or LF at or after `i` (`n` when none). Eight bytes are tested at
// once: a table's text is megabytes of short lines.
qsizetype nextBreak(const char *p, qsizetype i, qsizetype n)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            const std::uint64_t cr = w ^ (ones * '\r'), lf = w ^ (ones * '\n');
            // the lowest byte flagged is the first zero byte of cr or lf (the trick may flag
            // bytes above a zero byte too, never below)
            const std::uint64_t hit = (((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs;
            if (hit)
                return i + std::countr_zero(hit) / 8;
        }
    }
    while (i < n && p[i] != '\r' && p[i] != '\n')
        ++i;
    return i;
}

} // namespace

std::vector<QByteArrayView> linieTekstu(QByteArrayView text)
{
    std::vector<QByteArrayView> lines;
    lines.reserve(size_t(text.size() / 24 + 1));
    const char *p = text.data();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; (i = nextBreak(p, i, n)) < n; ++i) {
        const char c = p[i];
        lines.emplace_back(p + start, i - start);
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.emplace_back(p + start, n - start);
    return lines;
}

std::vector<QByteArrayView> widokiLinii(const QList<QByteArray> &lines)
{
    std::vector<QByteArrayView> v;
    v.reserve(size_t(lines.size()));
    for (const QByteArray &l : lines)
        v.emplace_back(l);
    return v;
}

bool poleLinii(QByteArrayView line, QByteArrayView &tag, QByteArrayView &value)
{
    const qsizetype lt = line.indexOf('<');
    if (lt < 0)
        return false;
    const qsizetype gt = line.indexOf('>');
    if (gt < 0)
        return false;
    const QByteArrayView t = gt > lt ? line.sliced(lt + 1, gt - lt - 1) : QByteArrayView();
    const QByteArrayView rest = line.sliced(gt + 1);
    // the first "</tag>" behind the ">"
    qsizetype from = 0;
    for (;;) {
        const qsizetype c = rest.indexOf("</", from);
        if (c < 0)
            return false;
        const qsizetype after = c + 2 + t.size();
        if (after < rest.size() && rest.sliced(c + 2, t.size()) == t && rest[after] == '>') {
            tag = t;
            value = rest.first(c);
            return true;
        }
        from = c + 1;
    }
}

bool liniaZnacznika(QByteArrayView line, QByteArrayView tag, bool closing)
{
    qsizetype b = 0, e = line.size();
    while (b < e && (line[b] == ' ' || line[b] == '\t'))
        ++b;
    while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\t'))
        --e;
    const qsizetype lead = closing ? 2 : 1;
    if (e - b != tag.size() + lead + 1 || line[b] != '<' || line[e - 1] != '>')
        return false;
    if (closing && line[b + 1] != '/')
        return false;
    return line.sliced(b + lead, tag.size()) == tag;
}

std::int32_t liczbaPola(QByteArrayView value, std::int32_t def)
{
    return parseInt32(value).value_or(def);
}

TDateTime dataPola(QByteArrayView value)
{
    return Robocze::TekstNaDataCzas(value);
}

QString tekstPola(QByteArrayView value, int capacity)
{
    // an empty value without an allocation, as empty (not null) as a converted one
    if (value.isEmpty() || capacity <= 0)
        return QString::fromRawData(reinterpret_cast<const QChar *>(u""), 0);
    if (value.size() > capacity)
        value = value.first(capacity);
    return cp1250::toUnicode(value.data(), value.size());
}

QString tekstKodowanyPola(QByteArrayView value, int capacity)
{
    QByteArray decoded = ObslXML::DekodujKonceLinii(value);
    if (decoded.size() > capacity)
        decoded.truncate(capacity);
    return fromCp1250(decoded);
}

double rzeczywistaPola(QByteArrayView value)
{
    return Robocze::TekstNaLiczbeDef(value, 0);
}

QByteArray bajtyPola(const QString &value, int capacity)
{
    QByteArray bytes = toCp1250(value);
    if (bytes.size() > capacity)
        bytes.truncate(capacity);
    return bytes;
}

QByteArray tekstDaty(TDateTime value)
{
    return Robocze::DataCzasTekst(value);
}

} // namespace velmo
