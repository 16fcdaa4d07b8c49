/*
 * Transforms byte strings held in cp1250: maps letters, swaps characters and line ends, pads and
 * splits text, and writes and reads back small formats such as quoted parameters, bar-separated
 * records and fixed-width list rows. Work is done byte by byte, so a length or column width is a
 * number of bytes. Functions taking a view build a new string, while those taking a QByteArray
 * reference change it in place. No state is kept between calls; the one running count belongs to
 * the caller. Readers and writers of a format come in pairs that must agree on separators and
 * widths.
 */
#include "core/RoboczeTeksty.h"

#include "core/Numbers.h"

namespace Robocze {

namespace {

// Touches a-z alone and needs no locale; cp1250 letters above 127 keep their case, so comparisons
// built on this are case-blind for plain Latin letters only.
QByteArray upperAscii(QByteArrayView text)
{
    QByteArray r = text.toByteArray();
    for (char &c : r) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return r;
}

// Starts from an identity table and overwrites the listed codes, so unlisted bytes pass through
// and a replaced byte is not mapped a second time.
QByteArray mapBytes(QByteArrayView text, const unsigned char (*pairs)[2], int count)
{
    unsigned char table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    for (int i = 0; i < count; ++i)
        table[pairs[i][0]] = pairs[i][1];
    QByteArray r(text.size(), Qt::Uninitialized);
    // The cast matters where char is signed: 0xA5 would otherwise become a negative index.
    for (qsizetype i = 0; i < text.size(); ++i)
        r[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
    return r;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

QByteArray BezPolskichLiter(QByteArrayView text)
{
    static const unsigned char kPairs[][2]
            = {{0xA5, 'A'}, {0xC6, 'C'}, {0xCA, 'E'}, {0xA3, 'L'}, {0xD1, 'N'}, {0xD3, 'O'},
               {0x8C, 'S'}, {0x8F, 'Z'}, {0xAF, 'Z'}, {0xB9, 'a'}, {0xE6, 'c'}, {0xEA, 'e'},
               {0xB3, 'l'}, {0xF1, 'n'}, {0xF3, 'o'}, {0x9C, 's'}, {0x9F, 'z'}, {0xBF, 'z'}};
    // The count must follow the table: a row added without raising 18 would be ignored.
    return mapBytes(text, kPairs, 18);
}

// Only these six Polish letters have different codes in the two code pages, for example 165 to
// 161; the others share theirs and need no row.
QByteArray Cp1250NaIso8859_2(QByteArrayView text)
{
    static const unsigned char kPairs[][2]
            = {{140, 166}, {143, 172}, {156, 182}, {159, 188}, {165, 161}, {185, 177}};
    return mapBytes(text, kPairs, 6);
}

QByteArray UsunZnak(QByteArrayView text, char c)
{
    QByteArray r;
    r.reserve(text.size());
    for (const char x : text) {
        if (x != c)
            r.append(x);
    }
    return r;
}

// Replaces from the left, at most n times; n of zero or less means no limit. With n = 1, changing
// '-' to '_' turns "a-b-c" into "a_b-c".
QByteArray ZamienZnak(QByteArrayView text, char a, char b, int n)
{
    QByteArray r = text.toByteArray();
    int done = 0;
    for (char &c : r) {
        if (n > 0 && done >= n)
            break;
        if (c == a) {
            c = b;
            ++done;
        }
    }
    return r;
}

int LiczbaZnakow(QByteArrayView text, char c)
{
    int n = 0;
    for (const char x : text)
        n += x == c;
    return n;
}

namespace {
// Every CR becomes the replacement, every LF is dropped.
QByteArray replaceLineEnds(QByteArrayView text, QByteArrayView replacement)
{
    QByteArray r;
    r.reserve(text.size());
    for (const char x : text) {
        if (x == '\r')
            r.append(replacement);
        else if (x != '\n')
            r.append(x);
    }
    return r;
}
} // namespace

// CR alone produces the separator, so "a\r\nb" gives "a; b", while a lone LF vanishes and joins
// its neighbours.
QByteArray LinieNaSrednik(QByteArrayView text)
{
    return replaceLineEnds(text, "; ");
}

QByteArray KoniecLiniiNaZnak(QByteArrayView text, char c)
{
    return replaceLineEnds(text, QByteArrayView(&c, 1));
}

QByteArray ZnakNaKoniecLinii(QByteArrayView text, char c)
{
    QByteArray r;
    r.reserve(text.size());
    for (const char x : text) {
        if (x == c)
            r.append("\r\n", 2);
        else
            r.append(x);
    }
    return r;
}

// Changes the first comma only, whatever stands around it.
void PrzecinekNaKropke(QByteArray &text)
{
    const qsizetype i = text.indexOf(',');
    if (i >= 0)
        text[i] = '.';
}

void ZamienSeparatorDziesietny(QByteArray &text, bool toDot)
{
    const char from = toDot ? ',' : '.';
    const char to = toDot ? '.' : ',';
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == from && isDigit(text[i - 1]) && isDigit(text[i + 1]))
            text[i] = to;
    }
}

QByteArray ObetnijSpacjeLewe(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return text.sliced(i).toByteArray();
}

QByteArray ObetnijSpacjePrawe(QByteArrayView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return text.first(n).toByteArray();
}

QByteArray DopelnijLewo(QByteArrayView text, int length, char c)
{
    QByteArray r = text.toByteArray();
    DopelnijLewoZm(r, length, c);
    return r;
}

QByteArray DopelnijPrawo(QByteArrayView text, int length, char c)
{
    QByteArray r = text.toByteArray();
    DopelnijPrawoZm(r, length, c);
    return r;
}

// Text already long enough stays whole, never cut; "7" padded to 3 with '0' gives "007".
void DopelnijLewoZm(QByteArray &text, int length, char c)
{
    if (text.size() < length)
        text.prepend(QByteArray(length - text.size(), c));
}

void DopelnijPrawoZm(QByteArray &text, int length, char c)
{
    if (text.size() < length)
        text.append(QByteArray(length - text.size(), c));
}

// Empty text passes, which PozycjaPortu inherits for an address ending in a colon.
bool CzySameCyfry(QByteArrayView text)
{
    for (const char c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

QByteArray TylkoCyfry(QByteArrayView text)
{
    QByteArray r;
    for (const char c : text) {
        if (isDigit(c))
            r.append(c);
    }
    return r;
}

// Separators go first so that the length test in Prefiks48 sees digits alone: "123 456 789"
// becomes "48123456789".
QByteArray NumerTelefonu(QByteArrayView text)
{
    return Prefiks48(TylkoCyfry(text));
}

QByteArray Prefiks48(QByteArrayView text)
{
    if (text.size() == 9 && !text.startsWith("48"))
        return "48" + text.toByteArray();
    return text.toByteArray();
}

QByteArray ParametrTakNieTekst(QByteArrayView key, bool flag)
{
    return key.toByteArray() + (flag ? " = \"TAK\"" : " = \"NIE\"");
}

QByteArray ParametrLiczbaTekst(QByteArrayView key, std::int64_t number)
{
    QByteArray r = key.toByteArray() + " = \"";
    velmo::appendInt(r, number);
    r.append('"');
    return r;
}

// The result says whether the key was found, not what its value is. The key may stand anywhere in
// the line, so a longer key containing it matches too. The flag is untouched when the key is
// absent, and any value but TAK clears it.
bool ParametrTakNieCzytaj(QByteArrayView line, QByteArrayView key, bool &flag)
{
    if (!upperAscii(line).contains(upperAscii(key)))
        return false;
    flag = upperAscii(TekstWCudzyslowie(line)) == "TAK";
    return true;
}

bool ParametrLiczbaCzytaj(QByteArrayView line, QByteArrayView key, std::int32_t &number)
{
    if (!upperAscii(line).contains(upperAscii(key)))
        return false;
    number = velmo::strToIntDef(TekstWCudzyslowie(line), 0);
    return true;
}

// Fields count from 0: field 1 of "a;b;c" starts at 2, ends before 3 and gives "b". A missing
// field and an empty one both come back empty.
QByteArray PoleTekstu(QByteArrayView text, int n, char separator)
{
    if (n < 0)
        return {};
    qsizetype start = 0;
    for (int field = 0; field < n; ++field) {
        const qsizetype sep = text.indexOf(separator, start);
        if (sep < 0)
            return {};
        start = sep + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    return text.sliced(start, (end < 0 ? text.size() : end) - start).toByteArray();
}

QByteArray RozdzielNaLinie(QByteArrayView text, char delimiter)
{
    // the delimited-text rules of a text list (quotes, blanks, commas), with empty items left out
    const qsizetype n = text.size();
    auto blank = [&](qsizetype i) {
        // Without the unsigned cast, cp1250 letters above 127 could compare as negative and be
        // taken for blanks.
        return static_cast<unsigned char>(text[i]) <= ' ';
    };
    QByteArray out;
    qsizetype i = 0;
    while (i < n && blank(i))
        ++i;
    while (i < n) {
        QByteArray item;
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    // A doubled quote inside quotes stands for one quote; a single one closes the
                    // item. An unclosed item runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == '"') {
                        item.append('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item.append(text[i++]);
            }
        } else {
            const qsizetype b = i;
            // A blank ends an unquoted item just as the delimiter does, so "a b,,c" gives three
            // lines: a, b and c. Stopping at once on a delimiter yields an empty item, and the
            // step below then consumes it, so the loop still advances.
            while (i < n && !blank(i) && text[i] != delimiter)
                ++i;
            item = text.sliced(b, i - b).toByteArray();
        }
        if (!item.isEmpty()) {
            out.append(item);
            out.append("\r\n", 2);
        }
        while (i < n && blank(i))
            ++i;
        if (i < n && text[i] == delimiter) {
            ++i;
            while (i < n && blank(i))
                ++i;
        }
    }
    return out;
}

bool LiczbaPoNazwie(QByteArrayView name, QByteArrayView text, std::int32_t &number)
{
    const qsizetype at = text.indexOf(name);
    if (at < 0)
        return false;
    // The default of -1 makes an unreadable number fail the same test as a negative one; number is
    // overwritten even then, but kept when the name is missing.
    number = velmo::strToIntDef(text.sliced(at + name.size()), -1);
    return number >= 0;
}

QByteArray RekordPiecPolNaTekst(const FiveTextRecord &record)
{
    QByteArray r;
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            r.append('|');
        r.append(record.texts[i]);
    }
    return r;
}

// Cuts at the first four bars at most, so further bars stay in the last text. With fewer bars the
// remainder still goes to the last text, and the skipped ones keep their former values.
void TekstNaRekordPiecPol(FiveTextRecord &record, QByteArrayView text)
{
    QByteArrayView rest = text;
    for (int i = 0; i < 4; ++i) {
        const qsizetype sep = rest.indexOf('|');
        if (sep < 0)
            break;
        // Only the stored copy is shortened to the capacity; the next field starts after the bar,
        // so a long text does not shift those behind it.
        record.texts[i] = rest.first(sep)
                                  .first(std::min<qsizetype>(sep, FiveTextRecord::kCapacity[i]))
                                  .toByteArray();
        rest = rest.sliced(sep + 1);
    }
    record.texts[4] = rest.first(std::min<qsizetype>(rest.size(), FiveTextRecord::kCapacity[4]))
                              .toByteArray();
}

bool ZawieraPoRazach(QByteArrayView pattern, QByteArrayView text, int &counter, int n)
{
    // Polish letters are folded before upper-casing because upperAscii skips them: 0xB9 becomes
    // 'a', then 'A'.
    if (!upperAscii(BezPolskichLiter(text)).contains(upperAscii(BezPolskichLiter(pattern))))
        return false;
    // The first n matches only raise the counter, which the caller keeps between calls; with n = 2
    // the third match is the first to return true.
    if (counter < n) {
        ++counter;
        return false;
    }
    return true;
}

int DlugoscNapisu20(QByteArrayView field)
{
    if (field.size() < 20)
        return static_cast<int>(field.size());
    const qsizetype zero = field.first(20).indexOf('\0');
    return zero < 0 ? 20 : static_cast<int>(zero);
}

void WierszListyInit(TRekWierszListy &line)
{
    line.SzerokoscNazwy = 40;
    line.SzerokoscLiczby = 10;
}

// Padding never cuts, so a value wider than its column would shift the rest; such a row is refused
// with an empty result.
QByteArray WierszListyTekst(const TRekWierszListy &line)
{
    const QByteArray id = velmo::intText(line.Id);
    const QByteArray second = velmo::intText(line.Liczba2);
    if (line.Nazwa.size() > line.SzerokoscNazwy || id.size() > line.SzerokoscLiczby
        || second.size() > line.SzerokoscLiczby)
        return {};
    return DopelnijPrawo(line.Nazwa, line.SzerokoscNazwy, ' ')
           + DopelnijLewo(id, line.SzerokoscLiczby, ' ')
           + DopelnijLewo(second, line.SzerokoscLiczby, ' ');
}

namespace {
// A row cut short gives a shorter or empty field instead of reading past its end.
QByteArrayView field(QByteArrayView text, qsizetype from, qsizetype width)
{
    if (from >= text.size() || width <= 0)
        return {};
    return text.sliced(from, std::min(width, text.size() - from));
}
} // namespace

// The widths in the record must be set beforehand; with 40 and 10 the numbers start at 40 and 50.
// The name keeps its padding blanks, and on failure it has already been replaced.
bool WierszListyCzytaj(QByteArrayView text, TRekWierszListy &line)
{
    const qsizetype nw = std::max(0, line.SzerokoscNazwy);
    line.Nazwa = field(text, 0, std::min<qsizetype>(nw, 40)).toByteArray();
    if (!WierszListyCzytajId(text, line, line.Id))
        return false;
    const auto second
            = velmo::parseInt32(field(text, nw + line.SzerokoscLiczby, line.SzerokoscLiczby));
    if (!second)
        return false;
    line.Liczba2 = *second;
    return true;
}

bool WierszListyCzytajId(QByteArrayView text, const TRekWierszListy &widths, std::int32_t &id)
{
    const auto v = velmo::parseInt32(
            field(text, std::max(0, widths.SzerokoscNazwy), widths.SzerokoscLiczby));
    if (!v)
        return false;
    id = *v;
    return true;
}

qsizetype PozycjaPortu(QByteArrayView address)
{
    const qsizetype colon = address.lastIndexOf(':');
    if (colon < 0 || !CzySameCyfry(address.sliced(colon + 1)))
        return 0;
    return colon + 1;
}

QByteArray ZmienPortAdresu(QByteArrayView address, int port)
{
    const qsizetype at = PozycjaPortu(address);
    if (at == 0)
        return address.toByteArray();
    QByteArray r = address.first(at).toByteArray();
    velmo::appendInt(r, port);
    return r;
}

} // namespace Robocze
