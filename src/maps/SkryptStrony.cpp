#include "maps/SkryptStrony.h"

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

void dopiszLiczbe(QString &out, std::int64_t v)
{
    out += QString::number(v);
}

} // namespace

void DopiszTekstJS(QString &out, QStringView text)
{
    out.reserve(out.size() + text.size() + 8);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\'':
            out += QLatin1String("\\'");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += QLatin1String("\\x");
                out += QLatin1Char(kHex[c >> 4]);
                out += QLatin1Char(kHex[c & 15]);
            } else {
                out += qc;
            }
        }
    }
}

QString TekstJS(QStringView text)
{
    QString out;
    DopiszTekstJS(out, text);
    return out;
}

QString LiczbaStala(double v, int decimals)
{
    if (!std::isfinite(v))
        return slowoNieliczby(v);
    // QString::number always writes the C form, never the locale's
    return QString::number(v, 'f', decimals);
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

QString FormatujSkrypt(QStringView format, std::initializer_list<ArgSkryptu> args)
{
    QString out;
    out.reserve(format.size() + 16 * qsizetype(args.size()));
    auto arg = args.begin();
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c != u'%' || i + 1 >= n) {
            out += c;
            continue;
        }
        // "%%", "%d", "%s", "%f", "%.Nf"
        qsizetype j = i + 1;
        if (format[j] == u'%') {
            out += u'%';
            i = j;
            continue;
        }
        int decimals = 6;
        if (format[j] == u'.') {
            qsizetype k = j + 1;
            int d = 0;
            while (k < n && format[k].isDigit() && d < 100) {
                d = d * 10 + format[k].digitValue();
                ++k;
            }
            if (k == j + 1 || k >= n || format[k] != u'f') {
                out += c; // not a format item: copied as it stands
                continue;
            }
            decimals = d;
            j = k;
        }
        const QChar kind = format[j];
        if (kind != u'd' && kind != u's' && kind != u'f') {
            out += c;
            continue;
        }
        i = j;
        if (arg == args.end())
            continue;
        const ArgSkryptu::Wartosc &v = (arg++)->wartosc();
        if (kind == u'd') {
            if (const auto *x = std::get_if<std::int64_t>(&v))
                dopiszLiczbe(out, *x);
            else if (const auto *d = std::get_if<double>(&v))
                dopiszLiczbe(out, calkowita(*d));
            else if (const auto *b = std::get_if<bool>(&v))
                out += *b ? u'1' : u'0';
            else
                DopiszTekstJS(out, std::get<QString>(v));
        } else if (kind == u'f') {
            if (const auto *x = std::get_if<std::int64_t>(&v))
                out += LiczbaStala(double(*x), decimals);
            else if (const auto *d = std::get_if<double>(&v))
                out += LiczbaStala(*d, decimals);
            else if (const auto *b = std::get_if<bool>(&v))
                out += LiczbaStala(*b ? 1 : 0, decimals);
            else
                DopiszTekstJS(out, std::get<QString>(v));
        } else {
            if (const auto *s = std::get_if<QString>(&v))
                DopiszTekstJS(out, *s);
            else if (const auto *x = std::get_if<std::int64_t>(&v))
                dopiszLiczbe(out, *x);
            else if (const auto *d = std::get_if<double>(&v))
                out += LiczbaOgolna(*d);
            else
                out += std::get<bool>(v) ? QLatin1String("true") : QLatin1String("false");
        }
    }
    return out;
}

} // namespace velmo::web
