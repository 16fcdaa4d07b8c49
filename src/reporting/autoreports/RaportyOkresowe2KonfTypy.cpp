#include "reporting/autoreports/RaportyOkresowe2KonfTypy.h"

#include "core/Cp1250.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"

namespace RaportyOkresowe2Konf {

const QStringList &TypyRaportow()
{
    static const QStringList typy = {
            QStringLiteral("Eksploatacja Suma"),
            QStringLiteral("Eksploatacja Sumy Dzienne"),
            QStringLiteral("Eksploatacja Obszary"),
            QStringLiteral("Eksploatacja Komunikator"),
            QStringLiteral("Eksploatacja Dla kierowcy"),
            QStringLiteral("Eksploatacja Korytarze"),
            QStringLiteral("Eksploatacja Temperatury"),
            QStringLiteral("Eksploatacja Ecodriving"),
            QStringLiteral("Przejazdy"),
            QStringLiteral("Przedzialy"),
            QStringLiteral("Statystyka1"),
            QStringLiteral("Wizyty"),
            QStringLiteral("Dystrybutor"),
    };
    return typy;
}

QStringList TypyDlaRodzaju(const QString &rodzaj)
{
    const QStringList &typy = TypyRaportow();
    if (rodzaj.startsWith(QLatin1String("Eksploatacja ")))
        return typy.mid(0, kLiczbaTypowEksploatacji);
    static const QStringList pojedyncze = {QStringLiteral("Przejazdy"), QStringLiteral("Przedzialy"),
                                           QStringLiteral("Wizyty"), QStringLiteral("Statystyka1"),
                                           QStringLiteral("Dystrybutor")};
    if (pojedyncze.contains(rodzaj))
        return {rodzaj};
    return {};
}

QString NazwaDefinicji(const QString &tekst)
{
    const QString bez = velmo::fromCp1250(Robocze::BezPolskichLiter(velmo::toCp1250(tekst)));
    return Robocze::TylkoZnakiNazwyPliku(bez, false, false);
}

QString BladDefinicji(const QString &nazwa, std::size_t liczbaPodmiotow, std::size_t liczbaAdresow)
{
    if (nazwa.isEmpty())
        return QStringLiteral("Brak nazwy raportu");
    if (liczbaPodmiotow == 0)
        return QStringLiteral("Brak wybranych pojazdów");
    if (liczbaAdresow == 0)
        return QStringLiteral("Brak adresów");
    return {};
}

} // namespace RaportyOkresowe2Konf
