#include "core/IniScanner.h"

#include "core/Cp1250.h"

#include <QChar>

#include <cstdint>
#include <cstring>

namespace velmo {

namespace {

// What trimming and the case rule of a QString make of each byte of the code page, taken from
// Qt's own character properties so that a byte reads exactly as its character does.
struct IniScanTables
{
    bool space[256];
    char16_t folded[256];
};

IniScanTables iniScanBuildTables()
{
    IniScanTables r{};
    for (int b = 0; b < 256; ++b) {
        const QChar c(cp1250::toUnicode(std::uint8_t(b)));
        r.space[b] = c.isSpace();
        r.folded[b] = c.toCaseFolded().unicode();
    }
    return r;
}

// built from constant tables and pure functions only, so it is ready before any caller
const IniScanTables kIniScanTables = iniScanBuildTables();

const IniScanTables &iniScanTables()
{
    return kIniScanTables;
}

QByteArrayView iniScanTrimmed(QByteArrayView v, const bool *space)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(v.data());
    qsizetype b = 0, e = v.size();
    while (b < e && space[p[b]])
        ++b;
    while (e > b && space[p[e - 1]])
        --e;
    return v.sliced(b, e - b);
}

bool iniScanSameName(QByteArrayView a, QByteArrayView b, const char16_t *folded)
{
    if (a.size() != b.size())
        return false;
    const auto *x = reinterpret_cast<const std::uint8_t *>(a.data());
    const auto *y = reinterpret_cast<const std::uint8_t *>(b.data());
    for (qsizetype i = 0; i < a.size(); ++i)
        if (x[i] != y[i] && folded[x[i]] != folded[y[i]])
            return false;
    return true;
}

const char *iniScanFind(const char *from, const char *end, char c)
{
    const void *hit = std::memchr(from, c, std::size_t(end - from));
    return hit ? static_cast<const char *>(hit) : end;
}

} // namespace

void IniScanner::scan(QByteArrayView text)
{
    m_sections.clear();
    m_entries.clear();
    const IniScanTables &t = iniScanTables();
    const char *p = text.data();
    const char *const end = p + text.size();
    // the next CR and the next LF, each found once: a line ends at whichever comes first (CR LF
    // gives an empty line between them, and empty lines count for nothing)
    const char *cr = p ? iniScanFind(p, end, '\r') : end;
    const char *lf = p ? iniScanFind(p, end, '\n') : end;
    qsizetype current = -1;
    while (p < end) {
        if (cr < p)
            cr = iniScanFind(p, end, '\r');
        if (lf < p)
            lf = iniScanFind(p, end, '\n');
        const char *eol = cr < lf ? cr : lf;
        const QByteArrayView line = iniScanTrimmed(QByteArrayView(p, eol - p), t.space);
        p = eol + 1;
        if (line.isEmpty() || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            const QByteArrayView name = iniScanTrimmed(line.sliced(1, line.size() - 2), t.space);
            current = -1;
            for (qsizetype i = 0; i < m_sections.size() && current < 0; ++i)
                if (iniScanSameName(m_sections[i].name, name, t.folded))
                    current = i;
            if (current < 0) {
                m_sections.append(Section{name});
                current = m_sections.size() - 1;
            }
            continue;
        }
        if (current < 0)
            continue;
        const void *eq = std::memchr(line.data(), '=', std::size_t(line.size()));
        const qsizetype at = eq ? static_cast<const char *>(eq) - line.data() : -1;
        if (at <= 0)
            continue;
        Section &section = m_sections[current];
        if (section.last >= 0)
            m_entries[section.last].next = m_entries.size();
        else
            section.first = m_entries.size();
        section.last = m_entries.size();
        m_entries.append(Entry{current, iniScanTrimmed(line.first(at), t.space),
                               iniScanTrimmed(line.sliced(at + 1), t.space)});
    }
}

qsizetype IniScanner::findSection(QByteArrayView name) const
{
    const char16_t *folded = iniScanTables().folded;
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (iniScanSameName(m_sections[i].name, name, folded))
            return i;
    return -1;
}

bool IniScanner::value(qsizetype section, QByteArrayView key, QByteArrayView &out) const
{
    if (section < 0 || section >= m_sections.size())
        return false;
    const char16_t *folded = iniScanTables().folded;
    for (qsizetype i = m_sections[section].first; i >= 0; i = m_entries[i].next) {
        const Entry &e = m_entries[i];
        if (iniScanSameName(e.key, key, folded)) {
            out = e.value;
            return true;
        }
    }
    return false;
}

bool IniScanner::isTwin(qsizetype entry) const
{
    const char16_t *folded = iniScanTables().folded;
    const Entry &e = m_entries[entry];
    for (qsizetype i = m_sections[e.section].first; i >= 0 && i < entry; i = m_entries[i].next)
        if (iniScanSameName(m_entries[i].key, e.key, folded))
            return true;
    return false;
}

QString IniScanner::text(qsizetype section, QByteArrayView key, const QString &def) const
{
    QByteArrayView v;
    return value(section, key, v) ? cp1250::toUnicode(v.data(), v.size()) : def;
}

int IniScanner::number(qsizetype section, QByteArrayView key, int def) const
{
    QByteArrayView v;
    if (!value(section, key, v))
        return def;
    Cp1250Buffer buffer;
    int n = 0;
    return wholeNumber(toUtf16View(v, buffer), n) ? n : def;
}

bool IniScanner::sameName(QByteArrayView a, QByteArrayView b)
{
    return iniScanSameName(a, b, iniScanTables().folded);
}

bool IniScanner::wholeNumber(QStringView text, int &out)
{
    // a sign and up to nine digits cannot overflow: read at once, the rest through Qt's reading
    const qsizetype sign = !text.isEmpty() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    if (text.size() > sign && text.size() - sign <= 9) {
        int v = 0;
        qsizetype i = sign;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            v = v * 10 + (text[i].unicode() - u'0');
        if (i == text.size()) {
            out = sign && text[0] == u'-' ? -v : v;
            return true;
        }
    }
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        out = v;
    return ok;
}

QStringView toUtf16View(QByteArrayView bytes, Cp1250Buffer &buffer)
{
    buffer.resize(bytes.size());
    cp1250::toUnicode(bytes.data(), bytes.size(), buffer.data());
    return QStringView(buffer.data(), buffer.size());
}

} // namespace velmo
