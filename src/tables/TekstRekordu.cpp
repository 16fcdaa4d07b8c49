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

// The writers below form a line in place: room for its longest form is made once, the bytes are
// written through a pointer, and the text is cut back to what was written. Tens of thousands of
// area vertices go out this way in one export, so no line pays a call per character.
char *zapiszTag(char *p, QByteArrayView tag)
{
    std::memcpy(p, tag.data(), size_t(tag.size()));
    return p + tag.size();
}

char *zapiszWciecie(char *p, int indent)
{
    for (int i = 0; i < indent; ++i)
        *p++ = '\t';
    return p;
}

char *zapiszPoczatek(char *p, QByteArrayView tag, int indent)
{
    p = zapiszWciecie(p, indent);
    *p++ = '<';
    p = zapiszTag(p, tag);
    *p++ = '>';
    return p;
}

char *zapiszKoniec(char *p, QByteArrayView tag)
{
    *p++ = '<';
    *p++ = '/';
    p = zapiszTag(p, tag);
    *p++ = '>';
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

constexpr qsizetype kCyfry = 20; // the longest 64-bit integer with its sign

char *zapiszLiczbe(char *p, std::int64_t value)
{
    return std::to_chars(p, p + kCyfry, value).ptr;
}

// The bytes of a field line around its value: the indent, both tags and the line end.
qsizetype ramaPola(QByteArrayView tag, int indent)
{
    return std::max(indent, 0) + 2 * tag.size() + 7;
}

} // namespace

char *TekstRekordu::miejsce(qsizetype n)
{
    const qsizetype size = m_text.size();
    if (m_text.capacity() - size < n)
        m_text.reserve(std::max(size + n, 2 * m_text.capacity()));
    m_text.resize(size + n);
    return m_text.data() + size;
}

void TekstRekordu::zapisano(const char *end)
{
    m_text.resize(end - m_text.constData());
}

void TekstRekordu::otwarcie(QByteArrayView tag, int indent)
{
    char *p = miejsce(ramaPola(tag, indent));
    p = zapiszPoczatek(p, tag, indent);
    *p++ = '\r';
    *p++ = '\n';
    zapisano(p);
}

void TekstRekordu::zamkniecie(QByteArrayView tag, int indent)
{
    char *p = miejsce(ramaPola(tag, indent));
    p = zapiszWciecie(p, indent);
    zapisano(zapiszKoniec(p, tag));
}

void TekstRekordu::liczba(QByteArrayView tag, std::int64_t value, int indent)
{
    char *p = zapiszPoczatek(miejsce(ramaPola(tag, indent) + kCyfry), tag, indent);
    p = zapiszLiczbe(p, value);
    zapisano(zapiszKoniec(p, tag));
}

char *TekstRekordu::zakodujPole(char *p, const QString &value, int capacity)
{
    // the code page's bytes, at most one per UTF-16 unit, cut to the capacity
    const qsizetype n = std::min<qsizetype>(cp1250::fromUnicode(value, p), std::max(capacity, 0));
    return p + n;
}

void TekstRekordu::tekst(QByteArrayView tag, const QString &value, int capacity, int indent)
{
    char *p = zapiszPoczatek(miejsce(ramaPola(tag, indent) + value.size()), tag, indent);
    // CR and LF would end the line: dropped, the rest closed up
    char *const start = p;
    char *const end = zakodujPole(p, value, capacity);
    for (char *q = start; q != end; ++q)
        if (*q != '\r' && *q != '\n')
            *p++ = *q;
    zapisano(zapiszKoniec(p, tag));
}

void TekstRekordu::tekstKodowany(QByteArrayView tag, const QString &value, int capacity,
                                 int indent)
{
    // each line break may become two bytes: room for twice the text
    char *p = zapiszPoczatek(miejsce(ramaPola(tag, indent) + 2 * value.size()), tag, indent);
    char *const start = p;
    const char *end = zakodujPole(p, value, capacity);
    qsizetype konce = 0;
    for (const char *q = start; q != end; ++q)
        konce += *q == '\n' || *q == '\r';
    // spread from the back so that no byte is overwritten before it is moved
    char *w = start + (end - start) + konce;
    char *const koniec = w;
    for (const char *q = end; q != start;) {
        const char c = *--q;
        if (c == '\n') {
            *--w = '!';
            *--w = '&';
        } else if (c == '\r') {
            *--w = '@';
            *--w = '&';
        } else {
            *--w = c;
        }
    }
    zapisano(zapiszKoniec(koniec, tag));
}

void TekstRekordu::data(QByteArrayView tag, TDateTime value, int indent)
{
    // "yyyy-mm-dd hh:mm:ss" or nothing, written without a temporary text
    char *p = zapiszPoczatek(miejsce(ramaPola(tag, indent) + 19), tag, indent);
    p += Robocze::DataCzasZnaki(value, p);
    zapisano(zapiszKoniec(p, tag));
}

void TekstRekordu::rzeczywista(QByteArrayView tag, double value, int indent)
{
    constexpr qsizetype kZnaki = 40;
    char *p = zapiszPoczatek(miejsce(ramaPola(tag, indent) + kZnaki), tag, indent);
    const auto r = std::to_chars(p, p + kZnaki, value, std::chars_format::general, 8);
    if (r.ec == std::errc())
        p = r.ptr;
    zapisano(zapiszKoniec(p, tag));
}

void TekstRekordu::surowa(QByteArrayView tag, QByteArrayView value, int indent)
{
    char *p = zapiszPoczatek(miejsce(ramaPola(tag, indent) + value.size()), tag, indent);
    if (!value.isEmpty())
        std::memcpy(p, value.data(), size_t(value.size()));
    zapisano(zapiszKoniec(p + value.size(), tag));
}

void TekstRekordu::para(QByteArrayView tag, std::int64_t a, char separator, std::int64_t b, int indent)
{
    char *p = zapiszPoczatek(miejsce(ramaPola(tag, indent) + 2 * kCyfry + 1), tag, indent);
    p = zapiszLiczbe(p, a);
    *p++ = separator;
    p = zapiszLiczbe(p, b);
    zapisano(zapiszKoniec(p, tag));
}

void TekstRekordu::linia(QByteArrayView line)
{
    m_text.append(line).append("\r\n");
}

void TekstRekordu::zarezerwuj(qsizetype bajty)
{
    if (m_text.capacity() < m_text.size() + bajty)
        m_text.reserve(m_text.size() + bajty);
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
