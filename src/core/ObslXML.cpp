#include "core/ObslXML.h"

#include "core/Numbers.h"
#include "core/TextLines.h"

#include <cstring>

TOObslXML *OObslXML = nullptr;

TOObslXML::TOObslXML(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TOObslXML"));
    OObslXML = this;
}

TOObslXML::~TOObslXML()
{
    if (OObslXML == this)
        OObslXML = nullptr;
}

namespace ObslXML {

namespace {

// Position of the first "<name>" (or "</name>") at or after `from`, or -1. Every tag starts with
// "<", so checking each "<" in order finds the first occurrence of the whole tag; memchr makes
// the skipping cheap on megabyte answers.
qsizetype findTag(QByteArrayView text, QByteArrayView name, bool closing, qsizetype from = 0)
{
    const char *p = text.data();
    const qsizetype n = text.size();
    const qsizetype nameLen = name.size();
    const qsizetype need = nameLen + (closing ? 3 : 2);
    qsizetype i = from;
    while (i + need <= n) {
        const void *hit = std::memchr(p + i, '<', static_cast<size_t>(n - need + 1 - i));
        if (!hit)
            return -1;
        i = static_cast<const char *>(hit) - p;
        const char *t = p + i + 1;
        if (closing) {
            if (*t != '/') {
                ++i;
                continue;
            }
            ++t;
        }
        if (t[nameLen] == '>' && (nameLen == 0 || std::memcmp(t, name.data(), nameLen) == 0))
            return i;
        ++i;
    }
    return -1;
}

struct LineTags
{
    bool open = false;
    bool close = false;
};

// Which of "<name>" and "</name>" a line holds, in one pass over its "<" characters.
LineTags scanLine(QByteArrayView line, QByteArrayView name)
{
    LineTags r;
    const char *p = line.data();
    const qsizetype n = line.size();
    const qsizetype nameLen = name.size();
    const char *nm = name.data();
    // the last place where "<name>" can start; "</name>" needs one byte more
    const qsizetype last = n - nameLen - 2;
    for (qsizetype i = 0; i <= last; ++i) {
        const void *hit = std::memchr(p + i, '<', static_cast<size_t>(last + 1 - i));
        if (!hit)
            break;
        i = static_cast<const char *>(hit) - p;
        const char *t = p + i + 1;
        if (*t == '/') {
            if (!r.close && i < last && t[nameLen + 1] == '>'
                && std::memcmp(t + 1, nm, nameLen) == 0)
                r.close = true;
        } else if (!r.open && t[nameLen] == '>' && std::memcmp(t, nm, nameLen) == 0) {
            r.open = true;
        }
        if (r.open && r.close)
            break;
    }
    return r;
}

QByteArray tabs(int indent)
{
    return indent > 0 ? QByteArray(indent, '\t') : QByteArray();
}

std::int32_t numberBehind(QByteArrayView text, qsizetype semicolon)
{
    qsizetype e = semicolon + 1;
    while (e < text.size() && ((text[e] >= '0' && text[e] <= '9') || text[e] == '-'))
        ++e;
    const QByteArrayView run = text.sliced(semicolon + 1, e - semicolon - 1);
    if (run.isEmpty())
        return 0;
    return velmo::strToIntDef(run, 0);
}

} // namespace

void DodajLinie(QByteArray &text, QByteArrayView line)
{
    text.reserve(text.size() + line.size() + 2);
    text.append("\r\n", 2);
    text.append(line);
}

QByteArray LiniaZnacznika(int indent, QByteArrayView name, QByteArrayView value)
{
    QByteArray r;
    r.reserve((indent > 0 ? indent : 0) + 2 * name.size() + value.size() + 5);
    r.append(tabs(indent));
    r.append('<').append(name).append('>');
    r.append(value);
    r.append("</", 2).append(name).append('>');
    return r;
}

QByteArray ZnacznikOtwarcia(int indent, QByteArrayView name)
{
    return tabs(indent) + '<' + name.toByteArray() + '>';
}

QByteArray ZnacznikZamkniecia(int indent, QByteArrayView name)
{
    return tabs(indent) + "</" + name.toByteArray() + '>';
}

void PodmienIdSesji(QByteArray &text, QByteArrayView newId)
{
    static constexpr QByteArrayView kOpen("<IDSESJI>");
    static constexpr QByteArrayView kClose("</IDSESJI>");
    const qsizetype open = text.indexOf(kOpen);
    const qsizetype close = text.indexOf(kClose);
    if (open < 0 || close < 0)
        return;
    QByteArray r;
    r.reserve(open + kOpen.size() + newId.size() + text.size() - close);
    r.append(text.constData(), open);
    r.append(kOpen);
    r.append(newId);
    r.append(text.constData() + close, text.size() - close);
    text = r;
}

bool WartoscZnacznika(QByteArrayView text, QByteArrayView name, QByteArray &value)
{
    const qsizetype open = findTag(text, name, false);
    if (open < 0)
        return false;
    const qsizetype close = findTag(text, name, true);
    if (close < 0)
        return false;
    const qsizetype from = open + name.size() + 2;
    value = close >= from ? text.sliced(from, close - from).toByteArray() : QByteArray();
    return true;
}

bool WartoscZnacznikaAtr(QByteArrayView text, QByteArrayView openTag, QByteArray &value)
{
    const QByteArray open = '<' + openTag.toByteArray() + '>';
    const qsizetype at = text.indexOf(open);
    if (at < 0)
        return false;
    const qsizetype blank = openTag.indexOf(' ');
    const QByteArrayView name = blank >= 0 ? openTag.first(blank) : openTag;
    const qsizetype from = at + open.size();
    const qsizetype close = findTag(text, name, true, from);
    if (close < 0)
        return false;
    value = text.sliced(from, close - from).toByteArray();
    return true;
}

bool ZnajdzElement(QByteArrayView text, QByteArrayView name, qsizetype &start, qsizetype &length)
{
    const qsizetype open = findTag(text, name, false);
    const qsizetype close = findTag(text, name, true);
    if (open < 0 || close < 0 || open >= close)
        return false;
    start = open + 1;
    length = close + name.size() + 3 - open;
    return true;
}

bool RozbierzLinie(QByteArrayView line, QByteArray &tag, QByteArray &value)
{
    const qsizetype lt = line.indexOf('<');
    if (lt < 0)
        return false;
    const qsizetype gt = line.indexOf('>');
    if (gt < 0)
        return false;
    tag = gt > lt ? line.sliced(lt + 1, gt - lt - 1).toByteArray() : QByteArray();
    const QByteArrayView rest = line.sliced(gt + 1);
    const qsizetype close = findTag(rest, tag, true);
    if (close < 0)
        return false;
    value = rest.first(close).toByteArray();
    return true;
}

QByteArray TekstWCudzyslowie(QByteArrayView line)
{
    const qsizetype first = line.indexOf('"');
    if (first < 0)
        return {};
    const qsizetype second = line.indexOf('"', first + 1);
    if (second < 0)
        return {};
    return line.sliced(first + 1, second - first - 1).toByteArray();
}

bool RozbierzLoginHaslo(QByteArrayView text, QByteArray &login, QByteArray &password)
{
    if (!WartoscZnacznika(text, "LG", login))
        return false;
    return WartoscZnacznika(text, "HS", password);
}

int IndeksLiniiZnacznika(const QList<QByteArray> &lines, QByteArrayView name, int start)
{
    for (qsizetype i = start < 0 ? 0 : start; i < lines.size(); ++i) {
        const LineTags t = scanLine(lines[i], name);
        if (t.open && t.close)
            return static_cast<int>(i);
    }
    return -1;
}

void WartoscZListy(const QList<QByteArray> &lines, QByteArrayView name, QByteArray &value)
{
    int index = 0;
    WartoscZListyOd(lines, name, index, value);
}

bool WartoscZListyOd(const QList<QByteArray> &lines, QByteArrayView name, int &index,
                     QByteArray &value)
{
    value.clear();
    const int found = IndeksLiniiZnacznika(lines, name, index);
    if (found < 0)
        return false;
    index = found;
    WartoscZnacznika(lines[found], name, value);
    return true;
}

namespace {
enum class BlockStep { Skip, Open, Add, Close };

// The block rules of every walker: a line holding the opening tag (re)starts the block; otherwise
// a line holding the closing tag ends a started block; other lines belong to a started block and
// are skipped before one.
BlockStep blockStep(QByteArrayView line, QByteArrayView name, bool started)
{
    const LineTags t = scanLine(line, name);
    if (t.open)
        return BlockStep::Open;
    if (!started)
        return BlockStep::Skip;
    return t.close ? BlockStep::Close : BlockStep::Add;
}
} // namespace

bool NastepnyBlok(const QList<QByteArray> &lines, QByteArrayView name, QList<QByteArray> &block,
                  int start, int &closing)
{
    block.clear();
    int first = -1, last = -1;
    const bool found = velmo::nextBlockRange(lines, name, start, first, last);
    if (first >= 0) {
        const int end = found ? last + 1 : static_cast<int>(lines.size());
        block.reserve(end - first);
        for (int i = first; i < end; ++i)
            block.append(lines[i]);
    }
    if (found)
        closing = last;
    return found;
}

bool CzytajBlokZPliku(velmo::LineReader &reader, QByteArrayView name, QList<QByteArray> &block)
{
    bool started = false;
    QByteArray line;
    while (reader.readLine(line)) {
        switch (blockStep(line, name, started)) {
        case BlockStep::Skip:
            continue;
        case BlockStep::Open:
            block.clear();
            started = true;
            break;
        case BlockStep::Add:
            break;
        case BlockStep::Close:
            block.append(line);
            return true;
        }
        block.append(line);
    }
    return false;
}

void PodzielNaCzesci(QByteArrayView text, int pieceLength, int maxPieces, QList<QByteArray> &out)
{
    out.clear();
    const qsizetype piece = pieceLength < 1 ? 1 : pieceLength;
    qsizetype pos = 0;
    int count = 0;
    while (pos < text.size()) {
        const qsizetype len = std::min(piece, text.size() - pos);
        out.append(text.sliced(pos, len).toByteArray());
        pos += len;
        if (++count >= maxPieces)
            break;
    }
}

QByteArray KodujKonceLinii(QByteArrayView text)
{
    QByteArray r;
    r.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            r.append("&!", 2);
        else if (c == '\r')
            r.append("&@", 2);
        else
            r.append(c);
    }
    return r;
}

QByteArray DekodujKonceLinii(QByteArrayView text)
{
    QByteArray r;
    r.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '&' && i + 1 < n && (text[i + 1] == '!' || text[i + 1] == '@')) {
            r.append(text[i + 1] == '!' ? '\n' : '\r');
            ++i;
        } else {
            r.append(c);
        }
    }
    return r;
}

qsizetype PozycjaZnakuOdKonca(char c, int n, QByteArrayView text)
{
    if (n < 1)
        return 0;
    int seen = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text[i] == c && ++seen == n)
            return i + 1;
    }
    return 0;
}

std::int32_t LiczbaPoOstatnimSredniku(QByteArrayView text)
{
    const qsizetype last = text.lastIndexOf(';');
    return last < 0 ? 0 : numberBehind(text, last);
}

std::int32_t LiczbaPoPrzedostatnimSredniku(QByteArrayView text)
{
    const qsizetype last = text.lastIndexOf(';');
    if (last <= 0)
        return 0;
    const qsizetype before = text.first(last).lastIndexOf(';');
    return before < 0 ? 0 : numberBehind(text, before);
}

} // namespace ObslXML

namespace velmo {

bool nextBlockRange(const QList<QByteArray> &lines, QByteArrayView name, int start, int &first,
                    int &closing)
{
    first = -1;
    for (qsizetype i = start < 0 ? 0 : start; i < lines.size(); ++i) {
        switch (ObslXML::blockStep(lines[i], name, first >= 0)) {
        case ObslXML::BlockStep::Open:
            first = static_cast<int>(i);
            break;
        case ObslXML::BlockStep::Close:
            closing = static_cast<int>(i);
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace velmo
