/*
 * Fetches the state of the daily orders, analyses each one and keeps the sorted rows for the live
 * grid, together with a countdown to the next fetch. Odswiez sends the request through Zapytanie
 * and hands a good answer to CzytajWiersze, which decodes, analyses and sorts; the text and colour
 * functions then read the finished rows. The countdown is separate: Tyk only reports that a
 * refresh is due, and its caller has to run Odswiez.
 */
#include "planning/Zlec24_RaportAkt.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "server/DostepXML.h"

#include <algorithm>

namespace Zlec24_RaportAkt {

namespace {

// Works on its own copy, so the row keeps the text as it was received; only the cell shows a slash
// for each bar.
QString bezKresek(QString tekst)
{
    return tekst.replace(QLatin1Char('|'), QLatin1Char('/'));
}

QString dataCzas(TDateTime t)
{
    return QString::fromLatin1(Robocze::DataCzasTekstKrotki(t));
}

} // namespace

velmo::ColumnOrderSpec SpecKolumn()
{
    velmo::ColumnOrderSpec s;
    s.file = QStringLiteral("zlec24stanaktkolejkol.cfg");
    s.idCount = kKolumn;
    s.places = kKolumn + 1;
    for (int i = 0; i < kKolumn; ++i)
        s.defaultOrder.push_back(i);
    // One width for each logical column, in the order of Naglowki; a new column needs an entry in
    // both and a higher kKolumn.
    s.widths = {100, 130, 80, 100, 200, 100, 170, 130, 130, 110, 110};
    return s;
}

const std::vector<QString> &Naglowki()
{
    static const std::vector<QString> n{QStringLiteral("Zlecenie"),
                                        QStringLiteral("Pojazd"),
                                        QStringLiteral("Dzień"),
                                        QStringLiteral("Trasa"),
                                        QStringLiteral("Ładunek"),
                                        QStringLiteral("Planowany czas"),
                                        QStringLiteral("Przewidywany czas"),
                                        QStringLiteral("Kierowca"),
                                        QStringLiteral("Telefon"),
                                        QStringLiteral("Pozostało"),
                                        QStringLiteral("Zrealizowano")};
    return n;
}

QString TekstKomorki(const TWiersz &w, int kolumna)
{
    const TRekXMLZlec24StanAkt &s = w.Stan;
    const TRekAnalizaZlecenia24 &a = w.Analiza;
    switch (kolumna) {
    case 0:
        return bezKresek(s.NZ);
    case 1:
        return s.POJ;
    case 2:
        // the day in the program's fixed short form, never the system's
        return s.DT > 0 ? QString::fromLatin1(Robocze::DataTekst(s.DT)) : QString();
    case 3:
        return bezKresek(s.TR);
    case 4:
        return bezKresek(s.LAD);
    case 5:
        return dataCzas(a.PlanowanyCzasCelu);
    case 6: {
        QString t = dataCzas(a.PrzewidywanyCzasCelu);
        if (a.Spoznienie > 0)
            t += QStringLiteral(" opoz:") + QString::number(a.Spoznienie) + QStringLiteral("min");
        return t;
    }
    case 7:
        return s.KIER;
    case 8:
        return s.TEL;
    case 9:
        return QString::number(a.DystansPozostaly) + QStringLiteral("km / ")
               + QString::number(a.DystansPlanowany) + QStringLiteral("km");
    case 10:
        return QString::number(a.ProcentWykonania) + QStringLiteral("%  (")
               + QString::number(a.PunktyWykonane) + QLatin1Char('/')
               + QString::number(a.PunktyDoCelu) + QStringLiteral(")pkt");
    default:
        return {};
    }
}

QString KluczSortowania(const TWiersz &w)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(w.Analiza.PrzewidywanyCzasCelu);
    // Every part is padded to a fixed width, so comparing the texts compares the times: 09:05
    // stands before 14:30, where an unpadded 9:05 would not. The leading digit outweighs the time
    // and puts all carried-out orders last.
    return QString::asprintf("%c%04d-%02d-%02d %02d:%02d:%02d", w.Analiza.Zrealizowane ? '1' : '0',
                             p.year, p.month, p.day, p.hour, p.minute, p.second);
}

velmo::TColor KolorWiersza(const TWiersz &w)
{
    return w.Analiza.Zrealizowane ? velmo::kolorRGB(174, 239, 151) : velmo::kolorRGB(255, 251, 240);
}

QString TekstPrzycisku(int sekundy)
{
    // Hours are not padded, minutes and seconds are: 300 gives 0:05:00 and 3725 gives 1:02:05.
    return QStringLiteral("Odśwież ")
           + QString::asprintf("%d:%02d:%02d", sekundy / 3600, sekundy / 60 % 60, sekundy % 60);
}

std::vector<TWiersz> CzytajWiersze(const QByteArray &odpowiedz, TDateTime teraz)
{
    QList<QByteArray> lines;
    // Trimming also drops the carriage return that a line ending in CR LF keeps after the split.
    for (const QByteArray &l : odpowiedz.split('\n'))
        lines << l.trimmed();
    std::vector<TWiersz> wiersze;
    QList<QByteArray> blok;
    int zamkniecie = -1;
    while (ObslXML::NastepnyBlok(lines, "Z24", blok, zamkniecie + 1, zamkniecie)) {
        TWiersz w;
        if (!KodDekodXML::DekodujStanZlecenia24(blok, w.Stan) || w.Stan.XID <= 0 || w.Stan.SN <= 0)
            continue;
        PomoceEV::AnalizujStanZlecenia24(w.Stan, w.Analiza, teraz);
        wiersze.push_back(std::move(w));
    }
    // The keys are built once per row and stay in the rows' original order. Sorting the indices
    // instead of the rows keeps klucze[i] and wiersze[i] together during the sort.
    std::vector<QString> klucze;
    std::vector<std::size_t> idx(wiersze.size());
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        idx[i] = i;
        klucze.push_back(KluczSortowania(wiersze[i]));
    }
    // Stable, so orders with equal keys keep the order of the answer.
    std::stable_sort(idx.begin(), idx.end(),
                     [&](std::size_t a, std::size_t b) { return klucze[a] < klucze[b]; });
    std::vector<TWiersz> posortowane;
    posortowane.reserve(wiersze.size());
    for (std::size_t i : idx)
        posortowane.push_back(std::move(wiersze[i]));
    return posortowane;
}

TZlec24RaportAkt::TZlec24RaportAkt()
    : Kolumny(SpecKolumn())
{
    // without the server access the request fails as a lost connection does (212)
    Zapytanie = [](TDateTime od, TDateTime do_, QByteArray &tekst) {
        // The pointer is tested at each call, not when the object is built, so the server access
        // may be set up later.
        return ODostepXML ? ODostepXML->PobierzStanZlecen24(od, do_, tekst) : 212;
    };
    Teraz = [] {
        return velmo::now();
    };
    Kolumny.PrzygotujKolejnosc();
}

int TZlec24RaportAkt::Odswiez()
{
    // Taken once, so that the requested period, the analysis and the remembered refresh time rest
    // on the same moment.
    const TDateTime teraz = Teraz();
    QByteArray tekst;
    const int status = Zapytanie(teraz - 6, teraz + 1, tekst);
    if (status != 200) {
        // the rows stay: a failed request says nothing about the orders
        m_statusBledu = status;
        return status;
    }
    m_wiersze = CzytajWiersze(tekst, teraz);
    m_statusBledu = 0;
    m_czasOdswiezenia = teraz;
    return status;
}

bool TZlec24RaportAkt::Tyk(QString &tekstPrzycisku)
{
    // Starting from 5, the fourth tick shows 0:00:01, and the fifth shows 0:00:00 and returns
    // true; the one after that shows 0:04:59. The text is made before the restart, otherwise the
    // due tick would show 0:05:00.
    if (m_odliczanie > 0)
        --m_odliczanie;
    tekstPrzycisku = TekstPrzycisku(m_odliczanie);
    if (m_odliczanie > 0)
        return false;
    m_odliczanie = kOdswiezanie;
    return true;
}

} // namespace Zlec24_RaportAkt
