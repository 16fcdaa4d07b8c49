#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace velmo {

class OptionTemplates;

// The fixed-size record of a report's option file ("*.bic"): exactly one record, no header,
// 32-bit integers little-endian, a switch one byte (0 off, anything else on), reserved bytes
// written 0. The record is kept as its raw image and every field is read and written in place.
template<int N>
class OptionRecord
{
public:
    static constexpr int kRozmiar = N;
    using Obraz = std::array<std::uint8_t, N>;

    OptionRecord() { m_obraz.fill(0); }

    const Obraz &obraz() const { return m_obraz; }
    QByteArray bajty() const
    {
        return QByteArray(reinterpret_cast<const char *>(m_obraz.data()), N);
    }
    // The first N bytes; false (record unchanged) when there are fewer.
    bool ustawBajty(const QByteArray &bytes)
    {
        if (bytes.size() < N)
            return false;
        std::copy_n(reinterpret_cast<const std::uint8_t *>(bytes.constData()), N, m_obraz.begin());
        return true;
    }

    bool przelacznik(int offset) const { return m_obraz[static_cast<size_t>(offset)] != 0; }
    void ustawPrzelacznik(int offset, bool on)
    {
        m_obraz[static_cast<size_t>(offset)] = on ? 1 : 0;
    }
    std::uint8_t bajt(int offset) const { return m_obraz[static_cast<size_t>(offset)]; }
    void ustawBajt(int offset, std::uint8_t value) { m_obraz[static_cast<size_t>(offset)] = value; }
    std::int32_t liczba(int offset) const
    {
        return qFromLittleEndian<std::int32_t>(m_obraz.data() + offset);
    }
    void ustawLiczbe(int offset, std::int32_t value)
    {
        qToLittleEndian<std::int32_t>(value, m_obraz.data() + offset);
    }

    // A short string of `capacity` bytes at `offset`: a length byte, then the bytes (code page
    // 1250); only the first `length` bytes count, a length above the capacity counts as full.
    QByteArray krotkiTekst(int offset, int capacity) const
    {
        const int n = std::min<int>(m_obraz[static_cast<size_t>(offset)], capacity);
        return QByteArray(reinterpret_cast<const char *>(m_obraz.data()) + offset + 1, n);
    }
    // The bytes cut to the capacity; the unused rest of the field written 0.
    void ustawKrotkiTekst(int offset, int capacity, QByteArrayView bytes)
    {
        const int n = static_cast<int>(std::min<qsizetype>(bytes.size(), capacity));
        m_obraz[static_cast<size_t>(offset)] = static_cast<std::uint8_t>(n);
        std::uint8_t *to = m_obraz.data() + offset + 1;
        std::copy_n(reinterpret_cast<const std::uint8_t *>(bytes.data()), n, to);
        std::fill(to + n, to + capacity, std::uint8_t(0));
    }

    friend bool operator==(const OptionRecord &, const OptionRecord &) = default;

protected:
    Obraz m_obraz;
};

// The state of an option dialog's controls: check boxes and radio buttons by control name, edit
// texts by control name. The dialog shows and reads it; the logic turns records into it and back;
// templates store it.
struct OptionForm
{
    QHash<QString, bool> przelaczniki;
    QHash<QString, QString> teksty;
    bool przelacznik(const QString &name) const { return przelaczniki.value(name, false); }
    QString tekst(const QString &name) const { return teksty.value(name); }
};

// One field of an option record as its dialog shows it: control, caption (UTF-8), the unit after
// an edit field, the offset in the record and its kind, the default and the value of a text that
// is no whole number.
struct OptionField
{
    enum Rodzaj { Przelacznik, Liczba, Setne };
    const char *kontrolka;
    const char *podpis;
    const char *jednostka;
    int offset;
    Rodzaj rodzaj;
    int domyslna;
    int zastepcza; // Liczba: a text that is no whole number; Setne: unused
};
const OptionField *findOptionField(const std::vector<OptionField> &fields, const QString &name);
// The switches of inputs 1..12 ("cbLiniaIn1" .. "cbLiniaIn12", "Wejście 1" .. "Wejście 12", on by
// default) at `firstOffset` + n - 1.
void appendInputLineFields(std::vector<OptionField> &fields, int firstOffset);

// The odometer source of the reports: 1 GPS distance, 2 the vehicle's odometer, 3 the analogue
// tachograph; any other stored value counts as 2. The dialogs show it as the radio group
// "rbLKM1" .. "rbLKM3".
int odometerSource(std::int32_t stored);
void showOdometerSource(std::int32_t stored, OptionForm &f);
std::int32_t odometerSourceFromForm(const OptionForm &f);

// One key of a template and the control it belongs to (most keys are the control's name).
struct TemplateKey
{
    const char *klucz;
    const char *kontrolka;
    bool przelacznik; // a switch ("bTAK" / "bNIE"); otherwise the control's text
};

// The hundredths fields: "5.40" for 540; a text read with "," or "." (0 when empty) times 100,
// halves to even.
QString hundredthsText(std::int32_t value);
std::int32_t hundredthsFromText(const QString &text);

// Every field to its default (the other bytes stay as they are).
template<int N>
void setFieldDefaults(const std::vector<OptionField> &fields, OptionRecord<N> &r)
{
    for (const OptionField &p : fields) {
        if (p.rodzaj == OptionField::Przelacznik)
            r.ustawPrzelacznik(p.offset, p.domyslna != 0);
        else
            r.ustawLiczbe(p.offset, p.domyslna);
    }
}

// The controls of the fields: switches to boxes, integers as decimal text, hundredths as "5.40".
template<int N>
void showFields(const std::vector<OptionField> &fields, const OptionRecord<N> &r, OptionForm &f)
{
    for (const OptionField &p : fields) {
        const QString key = QString::fromLatin1(p.kontrolka);
        switch (p.rodzaj) {
        case OptionField::Przelacznik:
            f.przelaczniki.insert(key, r.przelacznik(p.offset));
            break;
        case OptionField::Liczba:
            f.teksty.insert(key, QString::number(r.liczba(p.offset)));
            break;
        case OptionField::Setne:
            f.teksty.insert(key, hundredthsText(r.liczba(p.offset)));
            break;
        }
    }
}

// The fields from the controls: a text that is no whole number takes its field's fallback.
std::int32_t fieldNumber(const OptionField &p, const OptionForm &f);
template<int N>
void readFields(const std::vector<OptionField> &fields, const OptionForm &f, OptionRecord<N> &r)
{
    for (const OptionField &p : fields) {
        if (p.rodzaj == OptionField::Przelacznik)
            r.ustawPrzelacznik(p.offset, f.przelacznik(QString::fromLatin1(p.kontrolka)));
        else
            r.ustawLiczbe(p.offset, fieldNumber(p, f));
    }
}

// The controls into the current template, key by key in the list's order.
void storeTemplateKeys(const std::vector<TemplateKey> &keys, const OptionForm &f,
                       OptionTemplates &templates);
// The keys' controls from the current template (a missing switch reads as off, a missing text as
// empty); the controls that no key names keep their state in `f`.
void applyTemplateKeys(const std::vector<TemplateKey> &keys, const OptionTemplates &templates,
                       OptionForm &f);

// The option record of a file in the program folder: true when the file held at least N bytes
// (the record then holds its first N); false when it is missing, short or unreadable (the
// record is then left as it was, for the caller's defaults).
bool readOptionRecordFile(const char *file, int size, QByteArray &bytes);
template<int N>
bool readOptionRecord(const char *file, OptionRecord<N> &r)
{
    QByteArray bytes;
    return readOptionRecordFile(file, N, bytes) && r.ustawBajty(bytes);
}
// The record of the file, or the record that `defaults` makes where the file is missing, short
// or unreadable.
template<class Record, class Defaults>
Record optionRecordOrDefaults(const char *file, Defaults defaults)
{
    Record r;
    defaults(r);
    readOptionRecord(file, r); // a failed read leaves the defaults
    return r;
}
// Replaces the file of the program folder with the record, through a temporary name; false
// when it was not written (the previous file stays).
bool writeOptionRecordFile(const char *file, const QByteArray &bytes);
template<int N>
bool writeOptionRecord(const char *file, const OptionRecord<N> &r)
{
    return writeOptionRecordFile(file, r.bajty());
}

} // namespace velmo
