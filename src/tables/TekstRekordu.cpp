#include "tables/TekstRekordu.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"

#include <charconv>

namespace velmo {

namespace {

void appendIndent(QByteArray &text, int indent)
{
    for (int i = 0; i < indent; ++i)
        text.append('\t');
}

QByteArray withoutLineBreaks(QByteArray bytes)
{
    if (bytes.contains('\r') || bytes.contains('\n')) {
        bytes.replace('\r', QByteArray());
        bytes.replace('\n', QByteArray());
    }
    return bytes;
}

} // namespace

void TekstRekordu::otwarcie(QByteArrayView tag, int indent)
{
    appendIndent(m_text, indent);
    m_text.append('<').append(tag).append(">\r\n");
}

void TekstRekordu::zamkniecie(QByteArrayView tag, int indent)
{
    appendIndent(m_text, indent);
    m_text.append("</").append(tag).append(">\r\n");
}

void TekstRekordu::fieldStart(QByteArrayView tag, int indent)
{
    appendIndent(m_text, indent);
    m_text.append('<').append(tag).append('>');
}

void TekstRekordu::fieldEnd(QByteArrayView tag)
{
    m_text.append("</").append(tag).append(">\r\n");
}

void TekstRekordu::liczba(QByteArrayView tag, std::int64_t value, int indent)
{
    fieldStart(tag, indent);
    appendInt(m_text, value);
    fieldEnd(tag);
}

void TekstRekordu::tekst(QByteArrayView tag, const QString &value, int capacity, int indent)
{
    fieldStart(tag, indent);
    m_text.append(withoutLineBreaks(bajtyPola(value, capacity)));
    fieldEnd(tag);
}

void TekstRekordu::tekstKodowany(QByteArrayView tag, const QString &value, int capacity,
                                 int indent)
{
    fieldStart(tag, indent);
    m_text.append(ObslXML::KodujKonceLinii(bajtyPola(value, capacity)));
    fieldEnd(tag);
}

void TekstRekordu::data(QByteArrayView tag, TDateTime value, int indent)
{
    fieldStart(tag, indent);
    m_text.append(tekstDaty(value));
    fieldEnd(tag);
}

void TekstRekordu::rzeczywista(QByteArrayView tag, double value, int indent)
{
    fieldStart(tag, indent);
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 8);
    m_text.append(buf, r.ec == std::errc() ? r.ptr - buf : 0);
    fieldEnd(tag);
}

void TekstRekordu::surowa(QByteArrayView tag, QByteArrayView value, int indent)
{
    fieldStart(tag, indent);
    m_text.append(value);
    fieldEnd(tag);
}

void TekstRekordu::para(QByteArrayView tag, std::int64_t a, char separator, std::int64_t b, int indent)
{
    fieldStart(tag, indent);
    appendInt(m_text, a);
    m_text.append(separator);
    appendInt(m_text, b);
    fieldEnd(tag);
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
    QList<QByteArray> out;
    for (QByteArrayView l : linieTekstu(m_text))
        out.append(l.toByteArray());
    return out;
}

std::vector<QByteArrayView> linieTekstu(QByteArrayView text)
{
    std::vector<QByteArrayView> lines;
    lines.reserve(size_t(text.size() / 24 + 1));
    const char *p = text.data();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\r' && c != '\n')
            continue;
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
