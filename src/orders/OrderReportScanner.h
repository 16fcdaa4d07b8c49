#pragma once
// The orders report's own pass over an order file or a result file: of each section only the
// first value of each key the report reads, found in one pass over the bytes, with no entry kept
// per line and no lookup walking the lines again.

#include <QByteArrayView>
#include <QVarLengthArray>

#include <cstdint>

namespace velmo {

// The keys the report reads: MAIN's of an order file and of a result file, then a stage's.
enum class OrderReportKey : std::uint8_t {
    DriverId,
    VehicleId,
    CommisionNo,
    Date,
    RouteDistance,
    CommId,
    Name,
    Number,
    Address,
    Arrival,
    Start,
    End,
    ActArrival,
};
inline constexpr int kOrderReportKeyCount = 13;

// The key's name as the files write it.
QByteArrayView orderReportKeyName(OrderReportKey key);

// What IniScanner answers for the keys above, by its rules: a line ends at CR or LF; lines are
// trimmed of the spaces of the code page; empty lines and lines starting with ";" are skipped;
// "[name]" starts a section (a second one of the same name continues the first); "key=value"
// below a section gives an entry; of twin keys the first counts; names match without regard to
// case. A file with a section name, or a key of a wanted key's length, holding a byte outside
// ASCII is declined (scan answers false): the case rule of such names is the code page's, and
// the report reads that file through IniScanner instead.
class OrderReportScanner
{
public:
    // The bytes must outlive the scanner's answers.
    bool scan(QByteArrayView text);

    // The sections in the order of their first line, each once.
    qsizetype sectionCount() const { return m_sections.size(); }
    QByteArrayView sectionName(qsizetype i) const
    {
        return QByteArrayView(m_sections[i].name.data, m_sections[i].name.size);
    }
    // The index of the section of an ASCII name, -1 when there is none.
    qsizetype findSection(QByteArrayView name) const;
    // The value of a key of a section (given by its index; -1 has no keys); false when absent.
    bool value(qsizetype section, OrderReportKey key, QByteArrayView &out) const
    {
        if (section < 0 || section >= m_sections.size())
            return false;
        const Section &s = m_sections[section];
        const int k = int(key);
        if (!(s.present & (1u << k)))
            return false;
        out = QByteArrayView(s.values[k].data, s.values[k].size);
        return true;
    }

private:
    // Plain pairs, left unset until their bit is: a section is made for every section line of
    // every file, and clearing its values would cost more than reading them.
    struct Bytes
    {
        const char *data;
        qsizetype size;
    };
    struct Section
    {
        Bytes name;
        Bytes values[kOrderReportKeyCount];
        std::uint32_t present; // a bit per key
    };
    QVarLengthArray<Section, 8> m_sections;
};

} // namespace velmo
