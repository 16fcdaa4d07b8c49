/*
 * Makes the text keys of group values and the shown text of numbers. formatNumber gives a number
 * without a format to defaultText, which goes by the kind; with one, parseFormat splits it into
 * literals and digit counts, and digitsText writes the digits between them. Both ways share
 * digitsText's rounding, except for date-times in the default form. No state is kept between
 * calls.
 */
#include "reporting/pivot/PivotField.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"

#include <cmath>

namespace velmo::pivot {

QString valueKey(const GroupValue &value, Kind kind)
{
    if (value.empty)
        return {};
    if (kind == Kind::Text)
        return value.text;
    // 17 significant digits tell any two different doubles apart, so rounding never merges two
    // keys: 0.1 becomes 0.10000000000000001.
    return QString::number(value.number, 'g', 17);
}

QString pathKey(const QStringList &valueKeys)
{
    return valueKeys.join(QChar(0x1f));
}

namespace {

// The parts of a display format: literal text before and after the digits, the smallest
// number of integer digits, the decimals always shown and those shown when not zero.
struct NumberFormat
{
    QString prefix, suffix;
    int integerDigits = 0;
    int fixedDecimals = 0;
    int optionalDecimals = 0;
    bool hasDigits = false;
};

// Literals before the first digit character form the prefix; the first literal after it ends the
// digit part, and from then on even '0' or '.' is suffix text. So 0.0# followed by a quoted L
// gives one integer digit, one fixed and one optional decimal, and the suffix L.
NumberFormat parseFormat(const QString &format)
{
    NumberFormat f;
    bool afterPoint = false;
    bool digitsDone = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        QString literal;
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            literal = format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? format.size() : end;
        } else if (!digitsDone && (c == u'0' || c == u'#' || c == u'.' || c == u',')) {
            f.hasDigits = true;
            if (c == u'.') {
                afterPoint = true;
            } else if (c == u'0') {
                if (afterPoint) {
                    // a '0' after a '#' still counts as shown (the format's author meant it so)
                    ++f.fixedDecimals;
                    f.fixedDecimals += f.optionalDecimals;
                    f.optionalDecimals = 0;
                } else {
                    ++f.integerDigits;
                }
            } else if (c == u'#' && afterPoint) {
                ++f.optionalDecimals;
            }
            continue;
        } else {
            literal = QString(c);
        }
        if (f.hasDigits) {
            digitsDone = true;
            f.suffix += literal;
        } else {
            f.prefix += literal;
        }
    }
    return f;
}

QString digitsText(double value, int decimals, int fixedDecimals, int integerDigits)
{
    const double scale = std::pow(10.0, decimals);
    const double magnitude = std::fabs(value) * scale;
    // halves away from zero; the small nudge keeps 1.05 (stored as 1.04999...) rounding up as
    // its decimal text says
    const double rounded = std::floor(magnitude + 0.5 + magnitude * 1e-13);
    QString text = QString::number(rounded / scale, 'f', decimals);
    if (decimals > fixedDecimals) {
        // With no fixed decimals 2.00 loses its zeros and then the bare point, giving 2; with one,
        // 2.50 stops at 2.5.
        qsizetype end = text.size();
        const qsizetype point = text.indexOf(u'.');
        while (end > point + 1 + fixedDecimals && text[end - 1] == u'0')
            --end;
        if (end == point + 1)
            --end;
        text.truncate(end);
    }
    qsizetype intLen = text.indexOf(u'.');
    if (intLen < 0)
        intLen = text.size();
    // Without a '0' before the point 0.5 shows as .5, though a bare 0 stays; with three, 7 becomes
    // 007.
    if (integerDigits == 0 && intLen == 1 && text[0] == u'0' && text.size() > 1)
        text.remove(0, 1);
    else if (intLen < integerDigits)
        text.prepend(QString(integerDigits - intLen, u'0'));
    // The sign comes after the padding, which counts digits alone; testing the rounded number
    // shows -0.04 at one decimal as 0.0.
    if (value < 0 && rounded != 0)
        text.prepend(u'-');
    return text;
}

QString defaultText(double value, Kind kind)
{
    switch (kind) {
    case Kind::Integer:
        return digitsText(value, 0, 0, 1);
    case Kind::DateTime: {
        const bool wholeDay = value == std::floor(value);
        return fromCp1250(wholeDay ? Robocze::DataTekst(value) : Robocze::DataCzasTekst(value));
    }
    case Kind::Text:
    case Kind::Real:
        break;
    }
    return digitsText(value, 6, 0, 1);
}

} // namespace

QString formatNumber(double value, const QString &format, Kind kind)
{
    if (std::isnan(value))
        return {};
    if (format.isEmpty())
        return defaultText(value, kind);
    const NumberFormat f = parseFormat(format);
    // Without a digit part all literals went into the prefix, and the number is not shown.
    if (!f.hasDigits)
        return f.prefix;
    return f.prefix
           + digitsText(value, f.fixedDecimals + f.optionalDecimals, f.fixedDecimals,
                        f.integerDigits)
           + f.suffix;
}

} // namespace velmo::pivot
