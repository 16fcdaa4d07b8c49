/*
 * Reads the relay's log back as report rows: each line is cut at its carets into time, vehicle
 * serial and command, filtered by whole days and converted from CP1250.
 */
#include "messaging/RaportWyslanychSMS.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "platform/ProgramFolder.h"

#include <QFile>

#include <cmath>

namespace RaportWyslanychSMS {

QString PlikLogu()
{
    return velmo::executableFolder() + QStringLiteral("logwyss.log");
}

bool Czytaj(const QString &plik, TDateTime od, TDateTime do_, std::vector<TRekWyslanySMS> &wiersze)
{
    QFile f(plik);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    wiersze.clear();
    const TDateTime poczatek = std::floor(od);
    // The upper bound is the midnight after `do_`: 45000.75 gives 45001, so the whole last day
    // counts.
    const TDateTime koniec = std::floor(do_) + 1;
    while (!f.atEnd()) {
        QByteArray linia = f.readLine();
        while (linia.endsWith('\n') || linia.endsWith('\r'))
            linia.chop(1);
        const qsizetype p1 = linia.indexOf('^');
        if (p1 < 0)
            continue;
        const TDateTime t = Robocze::TekstNaDataCzas(QByteArrayView(linia.constData(), p1));
        if (t <= 0 || t < poczatek || t > koniec)
            continue;
        const qsizetype p2 = linia.indexOf('^', p1 + 1);
        TRekWyslanySMS w;
        w.Czas = t;
        w.Pojazd = velmo::fromCp1250(p2 < 0 ? linia.mid(p1 + 1) : linia.mid(p1 + 1, p2 - p1 - 1));
        // The command is taken only when a closing caret follows it; a line cut short keeps its
        // time and serial and leaves Tresc empty.
        if (p2 >= 0) {
            const qsizetype p3 = linia.indexOf('^', p2 + 1);
            if (p3 >= 0)
                w.Tresc = velmo::fromCp1250(linia.mid(p2 + 1, p3 - p2 - 1));
        }
        wiersze.push_back(std::move(w));
    }
    return true;
}

} // namespace RaportWyslanychSMS
