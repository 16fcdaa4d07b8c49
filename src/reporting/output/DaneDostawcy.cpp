/*
 * Parses the settings file line by line, matching each key against a table that pairs key names
 * with record fields, so a new setting needs only a field and a table row.
 */
#include "reporting/output/DaneDostawcy.h"

#include "core/Cp1250.h"
#include "core/RoboczeTeksty.h"
#include "platform/ProgramFolder.h"

#include <QFile>

namespace velmo {

TDaneDostawcy CzytajDaneDostawcy()
{
    TDaneDostawcy d;
    QFile f(programPath(QStringLiteral("DaneDostawcy.cfg")));
    if (!f.open(QIODevice::ReadOnly))
        return d;
    const QByteArray text = f.read(64 * 1024); // a settings file of a few lines
    struct Klucz
    {
        const char *nazwa;
        QString TDaneDostawcy::*pole;
    };
    static const Klucz klucze[] = {
            {"FIRMA", &TDaneDostawcy::Firma},
            {"ULICA", &TDaneDostawcy::Ulica},
            {"KODMIASTO", &TDaneDostawcy::KodMiasto},
            {"TELEFON", &TDaneDostawcy::Telefon},
            {"FAKS", &TDaneDostawcy::Faks},
            {"EMAIL", &TDaneDostawcy::Email},
            {"WWW", &TDaneDostawcy::Www},
            {"STOPKA1", &TDaneDostawcy::Stopka1},
            {"STOPKA2", &TDaneDostawcy::Stopka2},
    };
    // One flag per table row makes the first line of a key win: of two FIRMA lines, the second
    // changes nothing.
    bool wczytany[std::size(klucze)] = {};
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // the key is what stands before "=", compared without case (ASCII only)
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        // A line starting "  Firma =" yields FIRMA, so names in the table must be upper case to
        // match.
        const QByteArray key = line.left(eq).trimmed().toUpper();
        for (size_t i = 0; i < std::size(klucze); ++i) {
            if (wczytany[i] || key != klucze[i].nazwa)
                continue;
            // The whole line is passed, key included, and its bytes are decoded only after the
            // extraction.
            d.*klucze[i].pole = fromCp1250(Robocze::TekstWCudzyslowie(line));
            wczytany[i] = true;
        }
    }
    return d;
}

} // namespace velmo
