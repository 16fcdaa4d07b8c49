#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <QStringView>

class QString;

namespace velmo {

// Splits file text into lines the way a text list loads a file: a line ends at CR LF, LF or CR; a
// line end after the last line does not start another (empty) line.
QList<QByteArray> splitLines(const QByteArray &text);

// Joins lines with CR LF after each, the form every text file of the program is written in.
QByteArray joinLinesCrLf(const QList<QByteArray> &lines);

// The lines of a small text file in code page 1250 (split as above, empty lines kept); false
// when it cannot be read.
bool czytajLinieCp1250(const QString &plik, QStringList &linie);
// Writes the lines in code page 1250 with CR LF through a temporary file and a rename, so that a
// crash leaves the old file; false when it could not be written.
bool zapiszLinieCp1250(const QString &plik, const QStringList &linie);

// The lines of a CSV file for the imports: code page 1250, or UTF-8 when the file begins with the
// UTF-8 byte-order mark (the mark is not part of the first line); split as above, empty lines
// kept. False when the file cannot be read, with the reason in `blad` when given.
bool czytajLinieCsv(const QString &plik, QStringList &linie, QString *blad = nullptr);

// The fields of one CSV line. A field that begins with the text mark runs to its closing mark:
// inside it two marks in a row stand for one, a single mark (or the end of the line) ends it, and
// the character right after the closing mark is skipped whatever it is. Any other field runs to
// the next separator or the end of the line. A separator at the very end of the line gives one
// more, empty, field; an empty line gives none.
QStringList podzielLinieCsv(QStringView linia, QChar separator, QChar znacznik);

// Upper case of a-z only; the other bytes of the code page stay as they are.
QByteArray upperAscii(QByteArrayView text);
// The key test of the settings files: the key occurs anywhere in the line, both upper-cased.
bool lineHasKey(QByteArrayView line, QByteArrayView key);

} // namespace velmo

class QIODevice;

namespace velmo {

// Reads the lines of a text file one by one with the same line ends as splitLines (CR LF, LF or
// CR). It reads ahead in blocks, so the device's own position runs ahead of the line position;
// read a device through one reader only.
class LineReader
{
public:
    explicit LineReader(QIODevice &device);
    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    // The next line without its line end; false at the end of the data or on a read error.
    bool readLine(QByteArray &line);
    bool atEnd();
    // True once the device reported a read error; the lines before it were delivered.
    bool hasError() const { return m_error; }

private:
    bool fill();

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_skipLf = false; // the last line ended with a CR at the end of a block
    bool m_eof = false;
    bool m_error = false;
};

} // namespace velmo
