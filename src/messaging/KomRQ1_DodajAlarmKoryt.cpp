/*
 * Gathers the SMS numbers and e-mail addresses already set in stay zones, and supplies the default
 * end and number form for a check. Values are compared as code page bytes, then turned back into
 * QString for the caller.
 */
#include "messaging/KomRQ1_DodajAlarmKoryt.h"

#include "core/Cp1250.h"
#include "core/RoboczeTeksty.h"
#include "tables/BXML_Strefy.h"

#include <algorithm>
#include <cmath>

namespace KomRQ {

namespace {

QStringList posortowaneRaz(QList<QByteArray> wartosci)
{
    std::sort(wartosci.begin(), wartosci.end());
    QStringList wynik;
    const QByteArray *poprzednia = nullptr;
    for (const QByteArray &w : wartosci) {
        // Sorting has put equal values side by side, so comparing with the previous one is enough.
        // The pointer stays valid because the list is not changed during the loop.
        if (poprzednia == nullptr || w != *poprzednia)
            wynik.append(velmo::fromCp1250(w));
        poprzednia = &w;
    }
    return wynik;
}

} // namespace

TListyPowiadomien ListyPowiadomien(const TOBXML_StrefyPobytu &strefy)
{
    QList<QByteArray> sms, mail;
    for (const auto &r : strefy.Rekordy) {
        for (const QString &s : r->S_SA)
            if (!s.isEmpty())
                sms.append(velmo::toCp1250(s));
        for (const QString &e : r->S_EA)
            if (!e.isEmpty())
                mail.append(velmo::toCp1250(e));
    }
    return {posortowaneRaz(std::move(sms)), posortowaneRaz(std::move(mail))};
}

TListyPowiadomien ListyPowiadomienAktualnych(const QString &folderTabel)
{
    TOBXML_StrefyPobytu strefy(nullptr, folderTabel);
    if (!strefy.WczytajAktualne())
        return {};
    return ListyPowiadomien(strefy);
}

TDateTime KoniecKontroliDomyslny(TDateTime teraz)
{
    TDateTime koniecDnia = 0;
    velmo::tryEncodeTime(23, 59, 59, 0, koniecDnia);
    // The floor drops the time of day, so 45000.6 gives 45001 plus 23:59:59.
    return std::floor(teraz) + 1 + koniecDnia;
}

QString NumerPoWyjsciu(const QString &tekst)
{
    return velmo::fromCp1250(Robocze::Prefiks48(velmo::toCp1250(tekst)));
}

} // namespace KomRQ
