#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

namespace velmo {

// A read-only pass over the bytes of an ini in code page 1250, with the reading rules of
// TPlikIni (which loads through it): a line ends at CR or LF; lines are trimmed of the spaces of
// the code page; empty lines and lines starting with ";" are skipped; "[name]" starts a section
// (its name trimmed; a second section of the same name continues the first); "key=value" below a
// section gives an entry (key and value trimmed; no key, or no section yet, is no entry). Names
// of sections and keys match without regard to case; of twin keys the first counts.
//
// Sections, keys and values are views into the scanned bytes, so a reader that asks for a few
// keys of many files makes no text per line; a value becomes a QString only when asked for.
class IniScanner
{
public:
    IniScanner() = default;
    // The bytes must outlive the scanner's answers.
    explicit IniScanner(QByteArrayView text) { scan(text); }
    void scan(QByteArrayView text);

    struct Entry
    {
        qsizetype section = -1;
        QByteArrayView key;
        QByteArrayView value;
        qsizetype next = -1; // the next entry of the same section
    };

    // The sections in the order of their first line, each once.
    qsizetype sectionCount() const { return m_sections.size(); }
    QByteArrayView sectionName(qsizetype i) const { return m_sections[i].name; }
    // The index of a section, -1 when there is none.
    qsizetype findSection(QByteArrayView name) const;
    // Every entry in the order of the lines, twin keys included (the first of them counts).
    const QVarLengthArray<Entry, 64> &entries() const { return m_entries; }
    // Whether an entry is a later twin of a key of its section, which no reading finds.
    bool isTwin(qsizetype entry) const;

    // The value of a key of a section (given by its index; -1 has no keys); false when absent.
    bool value(qsizetype section, QByteArrayView key, QByteArrayView &out) const;
    // The value as text; the default when absent.
    QString text(qsizetype section, QByteArrayView key, const QString &def = QString()) const;
    // The value read as TPlikIni::CzytajLiczbe reads it; the default when absent or no whole
    // number.
    int number(qsizetype section, QByteArrayView key, int def) const;

    // The case rule of section and key names.
    static bool sameName(QByteArrayView a, QByteArrayView b);
    // The whole-number rule of values (base 10, an optional sign).
    static bool wholeNumber(QStringView text, int &out);

private:
    struct Section
    {
        QByteArrayView name;
        qsizetype first = -1, last = -1; // its entries, chained through Entry::next
    };
    QVarLengthArray<Section, 16> m_sections;
    QVarLengthArray<Entry, 64> m_entries;
};

// A short byte text of code page 1250 as UTF-16 in a buffer that keeps short texts off the heap;
// the view lives as long as the buffer.
using Cp1250Buffer = QVarLengthArray<char16_t, 512>;
QStringView toUtf16View(QByteArrayView bytes, Cp1250Buffer &buffer);

} // namespace velmo
