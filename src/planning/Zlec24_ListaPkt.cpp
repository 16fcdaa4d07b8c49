/*
 * Turns one point of a daily order into the texts and the background of a grid row, and describes
 * the nine columns of that grid. The headers, the widths and TekstKomorki share one logical column
 * numbering; the default order only decides where each number stands on screen. Nothing is kept
 * between calls: each text is worked out anew from the point passed in.
 */
#include "planning/Zlec24_ListaPkt.h"

#include "core/RoboczeDaty.h"

#include <algorithm>

namespace Zlec24_ListaPkt {

namespace {

QString dataCzas(TDateTime t)
{
    return QString::fromLatin1(Robocze::DataCzasTekstKrotki(t));
}

// Both callers make sure that the second time is the later one, so the number shown is a delay
// above the plan.
QString opoznienie(TDateTime wczesniej, TDateTime pozniej)
{
    return QStringLiteral(" opoz:") + QString::number(Robocze::RoznicaMinut(pozniej - wczesniej))
           + QStringLiteral("min");
}

} // namespace

velmo::ColumnOrderSpec SpecKolumn()
{
    velmo::ColumnOrderSpec s;
    s.file = QStringLiteral("zlec24LPktkolejkol.cfg");
    s.idCount = kKolumn;
    s.places = kKolumn + 1;
    // Logical column 1 ("Pobyt") stands fifth by default, after 2, 3 and 4.
    s.defaultOrder = {0, 2, 3, 4, 1, 5, 6, 7, 8};
    s.widths = std::vector<int>(kKolumn, 90);
    return s;
}

const std::vector<QString> &Naglowki()
{
    static const std::vector<QString> n{QStringLiteral("Punkt"),
                                        QStringLiteral("Pobyt"),
                                        QStringLiteral("Przejechano"),
                                        QStringLiteral("Do przejechania"),
                                        QStringLiteral("Wykonano"),
                                        QStringLiteral("Zakładane|przybycie"),
                                        QStringLiteral("Przewidywane|przybycie"),
                                        QStringLiteral("Zakładany|wyjazd"),
                                        QStringLiteral("Przewidywany|wyjazd")};
    return n;
}

int LiczbaPunktow(const TRekXMLZlec24StanAkt &stan)
{
    // The slot limit is tested before the slot is read, so a full table ends the count at its last
    // slot.
    int n = 0;
    while (n < TRekXMLZlec24StanAkt::kSloty && !stan.Punkty[std::size_t(n)].OB.isEmpty())
        ++n;
    return n;
}

QString TekstKomorki(const TPunktZlecenia24 &p, int kolumna)
{
    switch (kolumna) {
    case 0:
        return p.OB;
    case 1:
        if (p.OM)
            return QStringLiteral("Ominięty");
        return p.PB > 0 ? dataCzas(p.PB) : QStringLiteral(" - ");
    case 2:
        // Columns 2 and 3 share DS: with PB above 0 it appears here, otherwise in column 3, never
        // in both.
        return p.PB > 0 ? QString::number(p.DS) + QStringLiteral("km") : QString();
    case 3:
        return p.PB > 0 ? QString() : QString::number(p.DS) + QStringLiteral("km");
    case 4:
        if (p.PB > 0)
            return QStringLiteral("100%");
        if (p.OM)
            return QStringLiteral("0%");
        return p.ProcentWykonania > 0 ? QString::number(p.ProcentWykonania) + QLatin1Char('%')
                                      : QString();
    case 5:
        return dataCzas(p.TI);
    case 6: {
        if (p.CzasPrzewidywany <= 0)
            return {};
        QString t = dataCzas(p.CzasPrzewidywany);
        if (p.TI > 0 && p.TI < p.CzasPrzewidywany)
            t += opoznienie(p.TI, p.CzasPrzewidywany);
        return t;
    }
    case 7:
        return dataCzas(p.TO);
    case 8: {
        if (p.CzasPrzewidywany <= 0 || p.TO <= 0)
            return {};
        // The departure moves by as much as the arrival does: TI 10:00, TO 10:30 and a predicted
        // arrival of 10:25 give 10:55 with a delay of 25 minutes. An early arrival moves it back
        // without a delay text; without TI the departure stays at TO.
        const TDateTime przesuniecie = p.TI > 0 ? p.CzasPrzewidywany - p.TI : 0;
        const TDateTime wyjazd = p.TO + przesuniecie;
        QString t = dataCzas(wyjazd);
        if (wyjazd > p.TO)
            t += opoznienie(p.TO, wyjazd);
        return t;
    }
    default:
        return {};
    }
}

velmo::TColor KolorWiersza(const TPunktZlecenia24 &p)
{
    return (p.P1 & 1) ? velmo::kolorRGB(217, 234, 208) : velmo::kolorRGB(255, 251, 240);
}

} // namespace Zlec24_ListaPkt
