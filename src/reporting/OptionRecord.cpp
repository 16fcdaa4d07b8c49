#include "reporting/OptionRecord.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Numbers.h"
#include "core/RoboczeLiczby.h"
#include "platform/ProgramFolder.h"
#include "reporting/RecordFiles.h"
#include "shell/SzablonyOpcji.h"

namespace velmo {

const OptionField *findOptionField(const std::vector<OptionField> &fields, const QString &name)
{
    for (const OptionField &p : fields) {
        if (name == QLatin1String(p.kontrolka))
            return &p;
    }
    return nullptr;
}

QString hundredthsText(std::int32_t value)
{
    return fromCp1250(Robocze::SetneNaTekst(value));
}

std::int32_t hundredthsFromText(const QString &text)
{
    const double v = Robocze::TekstNaLiczbeDef(toCp1250(text), 0);
    return roundHalfEvenToInt(v * 100);
}

std::int32_t fieldNumber(const OptionField &p, const OptionForm &f)
{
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
