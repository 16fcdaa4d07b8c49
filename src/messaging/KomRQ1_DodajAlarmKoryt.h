#pragma once

#include "core/DateTime.h"

#include <QString>
#include <QStringList>

class TOBXML_StrefyPobytu;

// The data side of the corridor check dialog: whom the current stay zones already notify, and
// the period's defaults.
namespace KomRQ {

struct TListyPowiadomien
{
    QStringList SMS;  // every SMS number of every zone, sorted, each once
    QStringList Mail; // every e-mail address likewise
};

// The non-empty S_SA1..3 and S_EA1..3 of every zone of the table, each list sorted byte-wise in
// the code page and a value equal to the one before it skipped.
TListyPowiadomien ListyPowiadomien(const TOBXML_StrefyPobytu &strefy);
// The same from the current stay zones of the table folder (WczytajAktualne); empty lists when
// there are none.
TListyPowiadomien ListyPowiadomienAktualnych(const QString &folderTabel = QString());

// The end of the check offered at first: tomorrow 23:59:59.
TDateTime KoniecKontroliDomyslny(TDateTime teraz);

// The number as it stands after leaving the SMS box: nine characters not beginning with "48" get
// "48" in front; any other text stays as it is.
QString NumerPoWyjsciu(const QString &tekst);

} // namespace KomRQ
