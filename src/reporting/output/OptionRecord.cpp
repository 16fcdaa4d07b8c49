/*
 * Converts between option records, the controls of an option dialog and templates, and adds the
 * file access for the records. The header's showFields and readFields walk a field table and call
 * the number converters here for one value at a time. The odometer choice is one stored number
 * spread over three radio buttons. The template functions walk a key list instead of a field table
 * and never touch a record.
 */
#include "reporting/output/OptionRecord.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Numbers.h"
#include "core/RoboczeLiczby.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"
#include "shell/SzablonyOpcji.h"

namespace velmo {

// Linear search in which the first match wins. The result points into the caller's vector, so it
// is valid only until that vector grows or is destroyed.
const OptionField *findOptionField(const std::vector<OptionField> &fields, const QString &name)
{
    for (const OptionField &p : fields) {
        if (name == QLatin1String(p.kontrolka))
            return &p;
    }
    return nullptr;
}

void appendInputLineFields(std::vector<OptionField> &fields, int firstOffset)
{
    static const char *const linie[12][2] = {
            {"cbLiniaIn1", "Wejście 1"},   {"cbLiniaIn2", "Wejście 2"},
            {"cbLiniaIn3", "Wejście 3"},   {"cbLiniaIn4", "Wejście 4"},
            {"cbLiniaIn5", "Wejście 5"},   {"cbLiniaIn6", "Wejście 6"},
            {"cbLiniaIn7", "Wejście 7"},   {"cbLiniaIn8", "Wejście 8"},
            {"cbLiniaIn9", "Wejście 9"},   {"cbLiniaIn10", "Wejście 10"},
            {"cbLiniaIn11", "Wejście 11"}, {"cbLiniaIn12", "Wejście 12"},
    };
    // The switches take twelve consecutive bytes: with firstOffset 10, input 1 sits at byte 10 and
    // input 12 at byte 21. Growing the vector may invalidate pointers obtained from
    // findOptionField.
    for (int n = 0; n < 12; ++n)
        fields.push_back(
                {linie[n][0], linie[n][1], "", firstOffset + n, OptionField::Przelacznik, 1, 0});
}

int odometerSource(std::int32_t stored)
{
    return stored == 1 || stored == 3 ? stored : 2;
}

void showOdometerSource(std::int32_t stored, OptionForm &f)
{
    // All three buttons are written each time, so exactly one ends up on. A stored 0 or 7 turns on
    // rbLKM2, in line with odometerSource.
    f.przelaczniki.insert(QStringLiteral("rbLKM1"), stored == 1);
    f.przelaczniki.insert(QStringLiteral("rbLKM3"), stored == 3);
    f.przelaczniki.insert(QStringLiteral("rbLKM2"), stored != 1 && stored != 3);
}

std::int32_t odometerSourceFromForm(const OptionForm &f)
{
    if (f.przelacznik(QStringLiteral("rbLKM1")))
        return 1;
    if (f.przelacznik(QStringLiteral("rbLKM3")))
        return 3;
    return 2;
}

QString hundredthsText(std::int32_t value)
{
    return fromCp1250(Robocze::SetneNaTekst(value));
}

std::int32_t hundredthsFromText(const QString &text)
{
    const double v = Robocze::TekstNaLiczbeDef(toCp1250(text), 0);
    // Rounding matters because the product can fall just below the whole number: 0.29 * 100 gives
    // 28.999... in a double, which truncation would store as 28.
    return roundHalfEvenToInt(v * 100);
}

std::int32_t fieldNumber(const OptionField &p, const OptionForm &f)
{
    // For Setne the field's own fallback is ignored; its text goes through hundredthsFromText,
    // whose default is 0.
    const QString text = f.tekst(QString::fromLatin1(p.kontrolka));
    if (p.rodzaj == OptionField::Setne)
        return hundredthsFromText(text);
    return strToIntDef(text, p.zastepcza);
}

void storeTemplateKeys(const std::vector<TemplateKey> &keys, const OptionForm &f,
                       OptionTemplates &templates)
{
    for (const TemplateKey &k : keys) {
        const QString key = QString::fromLatin1(k.klucz);
        const QString control = QString::fromLatin1(k.kontrolka);
        // A control absent from the form is still stored, as off or as empty text, because
        // OptionForm returns those for unknown names.
        if (k.przelacznik)
            templates.UstawLogiczna(key, f.przelacznik(control));
        else
            templates.UstawTekst(key, f.tekst(control));
    }
}

void applyTemplateKeys(const std::vector<TemplateKey> &keys, const OptionTemplates &templates,
                       OptionForm &f)
{
    for (const TemplateKey &k : keys) {
        const QString key = QString::fromLatin1(k.klucz);
        const QString control = QString::fromLatin1(k.kontrolka);
        if (k.przelacznik)
            f.przelaczniki.insert(control, templates.PobierzLogiczna(key));
        else
            f.teksty.insert(control, templates.PobierzTekst(key));
    }
}

bool readOptionRecordFile(const char *file, int size, QByteArray &bytes)
{
    return readRecordFile(programPath(QString::fromLatin1(file)), size, bytes);
}

bool writeOptionRecordFile(const char *file, const QByteArray &bytes)
{
    return writeRecordFile(programPath(QString::fromLatin1(file)), bytes);
}

} // namespace velmo
