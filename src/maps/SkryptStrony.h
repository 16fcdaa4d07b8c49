#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <variant>

// Script texts for the web map pages. Every number is written by our own formatters with '.' as
// the decimal separator, whatever the locale of the program or of the C library says, and every
// text that goes into a script through "%s" is written as JavaScript string content, so that a
// vehicle name, an address or a note typed by a user can never end the string it stands in and
// become code of its own.

namespace velmo::web {

// One argument of a script format: an integer, a floating-point number, a text or a flag.
class ArgSkryptu
{
public:
    ArgSkryptu(int v) : m_v(std::int64_t(v)) {}
    ArgSkryptu(unsigned v) : m_v(std::int64_t(v)) {}
    ArgSkryptu(long v) : m_v(std::int64_t(v)) {}
    ArgSkryptu(long long v) : m_v(std::int64_t(v)) {}
    ArgSkryptu(double v) : m_v(v) {}
    ArgSkryptu(float v) : m_v(double(v)) {}
    // "%s" of a flag is the bare token true or false, "%d" 1 or 0
    ArgSkryptu(bool v) : m_v(v) {}
    ArgSkryptu(const QString &v) : m_v(v) {}
    ArgSkryptu(QStringView v) : m_v(v.toString()) {}
    ArgSkryptu(const char16_t *v) : m_v(QString::fromUtf16(v)) {}
    // a plain C text is taken as UTF-8 (program literals)
    ArgSkryptu(const char *v) : m_v(QString::fromUtf8(v)) {}

    using Wartosc = std::variant<std::int64_t, double, bool, QString>;
    const Wartosc &wartosc() const { return m_v; }

private:
    Wartosc m_v;
};

// The script text of a format in the form the pages' callers use: "%d" an integer, "%s" a text
// (escaped, see TekstJS), "%f" and "%.Nf" a number with N (by default 6) decimals after a '.',
// "%%" a percent sign. A number given for "%d" is cut to its whole part, a number given for "%s"
// is written in the general format. A format item without an argument left writes nothing; any
// other character after '%' is copied as it stands.
QString FormatujSkrypt(QStringView format, std::initializer_list<ArgSkryptu> args);

// The text as the content of a JavaScript string literal between double or single quotes:
// backslash, both quotes, control characters, U+2028 and U+2029 escaped, everything else as it
// is. A bare token (true, a number, a component name) holds none of these and stays unchanged.
QString TekstJS(QStringView text);
// Appends the same to `out`.
void DopiszTekstJS(QString &out, QStringView text);

// A number with `decimals` digits after a '.', never in exponent form; NaN and the infinities as
// the JavaScript words NaN, Infinity and -Infinity.
QString LiczbaStala(double v, int decimals);
// The general format: up to 15 significant digits, without trailing zeros, in exponent form
// ("1.5E-7", "1E20") only below 0.00001 or from 10^15 on; 52.26 stored in single precision
// shows as 52.2599983215332.
QString LiczbaOgolna(double v);

} // namespace velmo::web
