#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

// The record text of the local tables, written and read in place: one "<TAG>" line, one
// TAB-indented "<FIELD>value</FIELD>" line per field, one "</TAG>" line, each followed by CR LF.
// Values are cp1250 bytes without any escaping; tables with free text encode line breaks first.
namespace velmo {

// The capacity of a text field that has none of its own (a message's text).
inline constexpr int kBezLimitu = std::numeric_limits<int>::max();

// A block of lines (the opening and the closing line included) as views into a larger text.
using LinieBloku = std::span<const QByteArrayView>;

// Builds the text of one or many records. A writer that cannot produce a field (a secret that
// cannot be protected) marks the text as failed; the caller then must not store it.
class TekstRekordu
{
public:
    void otwarcie(QByteArrayView tag, int indent = 0);
    void zamkniecie(QByteArrayView tag, int indent = 0);
    void liczba(QByteArrayView tag, std::int64_t value, int indent = 1);
    // cp1250, cut to `capacity` bytes; CR and LF are dropped (they would end the line).
    void tekst(QByteArrayView tag, const QString &value, int capacity, int indent = 1);
    // The same with line breaks written as "&!" and "&@" instead of dropped.
    void tekstKodowany(QByteArrayView tag, const QString &value, int capacity, int indent = 1);
    // "yyyy-mm-dd hh:mm:ss"; an empty value for 0 or less.
    void data(QByteArrayView tag, TDateTime value, int indent = 1);
    // General form, 8 significant digits, '.' as separator.
    void rzeczywista(QByteArrayView tag, double value, int indent = 1);
    // The value as given (the caller made it safe).
    void surowa(QByteArrayView tag, QByteArrayView value, int indent = 1);
    // Two integers with a separator between them ("x,y" of a vertex), written in place.
    void para(QByteArrayView tag, std::int64_t a, char separator, std::int64_t b, int indent = 1);
    void linia(QByteArrayView line);
    // Room for this many more bytes, so that a long text grows once.
    void zarezerwuj(qsizetype bajty);

    void niepowodzenie(const QString &reason);
    bool ok() const { return m_error.isEmpty(); }
    QString blad() const { return m_error; }

    const QByteArray &tekst() const { return m_text; }
    QByteArray &tekst() { return m_text; }
    void wyczysc()
    {
        m_text.clear();
        m_error.clear();
    }
    // The lines written so far, without their line ends.
    QList<QByteArray> linie() const;

private:
    // Room for n more bytes at the end (the text grows by them), and the end of what was written
    // there (the rest is cut off again).
    char *miejsce(qsizetype n);
    void zapisano(const char *end);
    static char *zakodujPole(char *p, const QString &value, int capacity);

    QByteArray m_text;
    QString m_error;
};

// The text of a table in lines (views into `text`, which must outlive them): a line ends at
// CR LF, LF or CR; a line end after the last line starts no further line.
std::vector<QByteArrayView> linieTekstu(QByteArrayView text);
std::vector<QByteArrayView> widokiLinii(const QList<QByteArray> &lines);

// A field line split the way the tag-text reader splits it: the tag between the first "<" and
// the first ">", the value up to the first "</tag>" behind that ">". False for lines without
// these parts.
bool poleLinii(QByteArrayView line, QByteArrayView &tag, QByteArrayView &value);

// Whether the line, blanks and TABs around it aside, is exactly "<tag>" (or "</tag>"). Blocks are
// recognised only on such lines, so a field value that holds the table's tag cannot start or end
// a block.
bool liniaZnacznika(QByteArrayView line, QByteArrayView tag, bool closing);

// Calls f(block) for every complete block of `tag` in the lines: an opening line (re)starts a
// block, the next closing line ends it, lines outside blocks are skipped, a block still open at
// the end is dropped.
template<class F>
void dlaBlokow(std::span<const QByteArrayView> lines, QByteArrayView tag, F &&f)
{
    std::ptrdiff_t start = -1;
    for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(lines.size()); ++i) {
        const QByteArrayView l = lines[size_t(i)];
        if (liniaZnacznika(l, tag, false)) {
            start = i;
        } else if (start >= 0 && liniaZnacznika(l, tag, true)) {
            f(lines.subspan(size_t(start), size_t(i - start + 1)));
            start = -1;
        }
    }
}

// Field values: an integer that does not read gives 0 (or `def`); a date-time is read as
// "yyyy-mm-dd hh:mm:ss" (-1 for an empty value, 0 when unreadable); a text is cut to its
// capacity in bytes before it becomes a QString; a real accepts "," or "." (0 when empty).
std::int32_t liczbaPola(QByteArrayView value, std::int32_t def = 0);
TDateTime dataPola(QByteArrayView value);
QString tekstPola(QByteArrayView value, int capacity);
QString tekstKodowanyPola(QByteArrayView value, int capacity);
double rzeczywistaPola(QByteArrayView value);

// A text field as cp1250 bytes cut to its capacity: what the file and the server hold of it.
QByteArray bajtyPola(const QString &value, int capacity);

// "yyyy-mm-dd hh:mm:ss" and its reader, as every table writes its date-time fields.
QByteArray tekstDaty(TDateTime value);

} // namespace velmo
