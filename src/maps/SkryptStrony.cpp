#include "maps/SkryptStrony.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <cmath>

namespace velmo::web {

namespace {

QString slowoNieliczby(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
}

const char kHex[] = "0123456789ABCDEF";

// The whole part of a number, saturated at the 64-bit range (NaN gives 0).
std::int64_t calkowita(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9.2e18)
        return INT64_MAX;
    if (v <= -9.2e18)
        return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

// A finite number with that many decimals after a '.': std::to_chars never asks the locale.
void dopiszStala(QString &out, double v, int decimals)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec == std::errc())
        out += QLatin1String(buf, r.ptr - buf);
    else
        out += QString::number(v, 'f', decimals); // a very large number: the slower way
}

bool zwyklyZnak(char16_t c)
{
    return c >= 0x20 && c != u'\\' && c != u'"' && c != u'\'' && c != 0x7F && c != 0x2028
           && c != 0x2029;
}

} // namespace


QString LiczbaStala(double v, int decimals)
{
    if (!std::isfinite(v))
        return slowoNieliczby(v);
    QString out;
    dopiszStala(out, v, decimals);
    return out;
}

QString LiczbaOgolna(double v)
{
    if (!std::isfinite(v))
        return slowoNieliczby(v);
    if (v == 0)
        return QStringLiteral("0");
    // 15 significant digits, then the form: fixed while the value has at most 15 digits before
    // the point and is not below 0.00001, exponent form otherwise
    const QString e = QString::number(v, 'e', 14); // "-d.dddddddddddddde+XX"
    const qsizetype ePos = e.indexOf(u'e');
    const int exponent = e.mid(ePos + 1).toInt();
    const bool negative = e.startsWith(u'-');
    QString digits = e.left(ePos);
    if (negative)
        digits.remove(0, 1);
    digits.remove(1, 1); // the point: 15 digits remain
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString out = negative ? QStringLiteral("-") : QString();
    if (std::fabs(v) >= 0.00001 && exponent < 15) {
        if (exponent < 0) {
            out += QLatin1String("0.");
            out += QString(-exponent - 1, u'0');
            out += digits;
        } else if (digits.size() <= exponent + 1) {
            out += digits;
            out += QString(exponent + 1 - digits.size(), u'0');
        } else {
            out += QStringView(digits).left(exponent + 1);
            out += u'.';
            out += QStringView(digits).mid(exponent + 1);
        }
    } else {
        out += digits.at(0);
        if (digits.size() > 1) {
            out += u'.';
            out += QStringView(digits).mid(1);
        }
        out += u'E';
        out += QString::number(exponent);
    }
    return out;
}

namespace {

// Writers into a buffer that has room for the worst case (made sure of by the caller).
char16_t *piszLatin(char16_t *p, const char *s, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        *p++ = char16_t(static_cast<unsigned char>(s[i]));
    return p;
}

char16_t *piszTekst(char16_t *p, QStringView text)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (zwyklyZnak(c)) {
            *p++ = c;
            continue;
        }
        *p++ = u'\\';
        switch (c) {
        case u'\\':
        case u'"':
        case u'\'':
            *p++ = c;
            break;
        case u'\n':
            *p++ = u'n';
            break;
        case u'\r':
            *p++ = u'r';
            break;
        case u'\t':
            *p++ = u't';
            break;
        case 0x2028:
        case 0x2029:
            p = piszLatin(p, c == 0x2028 ? "u2028" : "u2029", 5);
            break;
        default:
            *p++ = u'x';
            *p++ = char16_t(kHex[c >> 4]);
            *p++ = char16_t(kHex[c & 15]);
        }
    }
    return p;
}

char16_t *piszCalkowita(char16_t *p, std::int64_t v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return piszLatin(p, buf, r.ptr - buf);
}

char16_t *piszQString(char16_t *p, const QString &s)
{
    std::copy(s.utf16(), s.utf16() + s.size(), p);
    return p + s.size();
}

// The room a number may take in any of its forms ("%.Nf" with N up to 99 of a value up to 1e308
// included).
constexpr qsizetype kMiejsceLiczby = 420;

char16_t *piszStala(char16_t *p, double v, int decimals)
{
    if (!std::isfinite(v))
        return piszQString(p, slowoNieliczby(v));
    char buf[kMiejsceLiczby];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec == std::errc())
        return piszLatin(p, buf, r.ptr - buf);
    return piszQString(p, QString::number(v, 'f', decimals));
}

} // namespace

void DopiszTekstJS(QString &out, QStringView text)
{
    const qsizetype old = out.size();
    out.resize(old + 6 * text.size());
    char16_t *start = reinterpret_cast<char16_t *>(out.data()) + old;
    out.truncate(old + (piszTekst(start, text) - start));
}

QString TekstJS(QStringView text)
{
    QString out;
    DopiszTekstJS(out, text);
    return out;
}

QString FormatujSkrypt(QStringView format, std::initializer_list<ArgSkryptu> args)
{
    // the worst case of every item: texts escaped to six characters each, numbers at full length
    qsizetype room = format.size();
    for (const ArgSkryptu &a : args) {
        const auto *text = std::get_if<QString>(&a.wartosc());
        room += text ? 6 * text->size() : kMiejsceLiczby;
    }
    // one buffer per thread, grown as needed: the result is made once at its exact size
    thread_local std::u16string scratch;
    if (qsizetype(scratch.size()) < room)
        scratch.resize(size_t(room));
    char16_t *const start = scratch.data();
    char16_t *p = start;

    auto arg = args.begin();
    const char16_t *f = format.utf16();
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = f[i];
        if (c != u'%' || i + 1 >= n) {
            *p++ = c;
            continue;
        }
        // "%%", "%d", "%s", "%f", "%.Nf"
        qsizetype j = i + 1;
        if (f[j] == u'%') {
            *p++ = u'%';
            i = j;
            continue;
        }
        int decimals = 6;
        if (f[j] == u'.') {
            qsizetype k = j + 1;
            int d = 0;
            while (k < n && f[k] >= u'0' && f[k] <= u'9' && d < 10) {
                d = d * 10 + (f[k] - u'0');
                ++k;
            }
            if (k == j + 1 || k >= n || f[k] != u'f') {
                *p++ = c; // not a format item: copied as it stands
                continue;
            }
            decimals = d;
            j = k;
        }
        const char16_t kind = f[j];
        if (kind != u'd' && kind != u's' && kind != u'f') {
            *p++ = c;
            continue;
        }
        i = j;
        if (arg == args.end())
            continue;
        const ArgSkryptu::Wartosc &v = (arg++)->wartosc();
        const auto *x = std::get_if<std::int64_t>(&v);
        const auto *d = std::get_if<double>(&v);
        const auto *b = std::get_if<bool>(&v);
        const auto *t = std::get_if<QString>(&v);
        if (kind == u'd') {
            if (x)
                p = piszCalkowita(p, *x);
            else if (d)
                p = piszCalkowita(p, calkowita(*d));
            else if (b)
                *p++ = *b ? u'1' : u'0';
            else
                p = piszTekst(p, *t);
        } else if (kind == u'f') {
            if (x)
                p = piszStala(p, double(*x), decimals);
            else if (d)
                p = piszStala(p, *d, decimals);
            else if (b)
                p = piszStala(p, *b ? 1 : 0, decimals);
            else
                p = piszTekst(p, *t);
        } else {
            if (t)
                p = piszTekst(p, *t);
            else if (x)
                p = piszCalkowita(p, *x);
            else if (d)
                p = piszQString(p, LiczbaOgolna(*d));
            else
                p = piszLatin(p, *b ? "true" : "false", *b ? 4 : 5);
        }
    }
    return QString(reinterpret_cast<const QChar *>(start), p - start);
}

} // namespace velmo::web
