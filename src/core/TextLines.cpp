#include "core/TextLines.h"

#include "core/Cp1250.h"
#include "core/RoboczePliki.h"

#include <QFile>
#include <QIODevice>

namespace velmo {

QList<QByteArray> splitLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    const char *p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(QByteArray(p + start, i - start));
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(QByteArray(p + start, n - start));
    return lines;
}

bool czytajLinieCp1250(const QString &plik, QStringList &linie)
{
    linie.clear();
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dane = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    for (const QByteArray &l : splitLines(dane))
        linie.append(fromCp1250(l));
    return true;
}

bool czytajLinieCsv(const QString &plik, QStringList &linie, QString *blad)
{
    linie.clear();
    QFile f(plik);
    const auto fail = [&] {
        if (blad)
            *blad = QStringLiteral("Nie można odczytać pliku \"%1\": %2")
                            .arg(plik, f.errorString());
        return false;
    };
    if (!f.open(QIODevice::ReadOnly))
        return fail();
    QByteArray dane = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fail();
    // line ends are plain ASCII in both encodings, so the bytes are split first
    const bool utf8 = dane.startsWith("\xEF\xBB\xBF");
    if (utf8)
        dane.remove(0, 3);
    const QList<QByteArray> bajty = splitLines(dane);
    linie.reserve(bajty.size());
    for (const QByteArray &l : bajty)
        linie.append(utf8 ? QString::fromUtf8(l) : fromCp1250(l));
    return true;
}

QStringList podzielLinieCsv(QStringView linia, QChar separator, QChar znacznik)
{
    QStringList pola;
    const qsizetype n = linia.size();
    qsizetype i = 0;
    while (i < n) {
        QString pole;
        bool poSeparatorze = false; // the field ended on a separator
        if (linia[i] == znacznik) {
            ++i;
            bool zamkniete = false;
            qsizetype od = i;
            while (i < n) {
                if (linia[i] != znacznik) {
                    ++i;
                    continue;
                }
                pole.append(linia.mid(od, i - od));
                if (i + 1 < n && linia[i + 1] == znacznik) {
                    pole.append(znacznik);
                    i += 2;
                    od = i;
                    continue;
                }
                ++i;
                zamkniete = true;
                break;
            }
            if (!zamkniete)
                pole.append(linia.mid(od, i - od));
            else if (i < n)
                poSeparatorze = linia[i++] == separator;
        } else {
            const qsizetype sep = linia.indexOf(separator, i);
            if (sep < 0) {
                pole = linia.mid(i).toString();
                i = n;
            } else {
                pole = linia.mid(i, sep - i).toString();
                i = sep + 1;
                poSeparatorze = true;
            }
        }
        pola.append(pole);
        if (i >= n && poSeparatorze)
            pola.append(QString());
    }
    return pola;
}

bool zapiszLinieCp1250(const QString &plik, const QStringList &linie)
{
    QByteArray dane;
    for (const QString &l : linie)
        dane += toCp1250(l) + "\r\n";
    return Robocze::ZapiszPlikCaly(plik, dane);
}

QByteArray upperAscii(QByteArrayView text)
{
    QByteArray out = text.toByteArray();
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool lineHasKey(QByteArrayView line, QByteArrayView key)
{
    return upperAscii(line).contains(upperAscii(key));
}

QByteArray joinLinesCrLf(const QList<QByteArray> &lines)
{
    qsizetype total = 0;
    for (const QByteArray &l : lines)
        total += l.size() + 2;
    QByteArray out;
    out.reserve(total);
    for (const QByteArray &l : lines) {
        out.append(l);
        out.append("\r\n", 2);
    }
    return out;
}

} // namespace velmo

namespace velmo {

namespace {
constexpr qint64 kReadBlock = 64 * 1024;
}

LineReader::LineReader(QIODevice &device)
    : m_device(device)
{}

bool LineReader::fill()
{
    if (m_eof || m_error)
        return false;
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + kReadBlock);
    const qint64 got = m_device.read(m_buffer.data() + old, kReadBlock);
    if (got < 0) {
        m_error = true;
        m_buffer.resize(old);
        return false;
    }
    m_buffer.resize(old + got);
    if (got == 0) {
        m_eof = true;
        return false;
    }
    if (m_skipLf && m_buffer.at(m_pos) == '\n')
        ++m_pos;
    m_skipLf = false;
    return true;
}

bool LineReader::atEnd()
{
    while (m_pos >= m_buffer.size()) {
        if (!fill())
            return true;
    }
    return false;
}

bool LineReader::readLine(QByteArray &line)
{
    qsizetype scanFrom = m_pos;
    for (;;) {
        const char *base = m_buffer.constData();
        const qsizetype n = m_buffer.size();
        for (qsizetype i = scanFrom; i < n; ++i) {
            const char c = base[i];
            if (c != '\r' && c != '\n')
                continue;
            line = QByteArray(base + m_pos, i - m_pos);
            m_pos = i + 1;
            if (c == '\r') {
                if (m_pos < n) {
                    if (base[m_pos] == '\n')
                        ++m_pos;
                } else {
                    m_skipLf = true;
                }
            }
            return true;
        }
        const qsizetype scanned = n - m_pos;
        if (!fill()) {
            if (m_pos < m_buffer.size()) {
                line = m_buffer.mid(m_pos);
                m_pos = m_buffer.size();
                return true;
            }
            return false;
        }
        scanFrom = m_pos + scanned;
    }
}

} // namespace velmo
