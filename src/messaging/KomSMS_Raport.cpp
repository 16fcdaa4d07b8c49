/*
 * Prepares the SMS report for one telephone number: the rows, the look of each printed cell and
 * the title lines. Wyznacz merges the received and sent tables into one list ordered by time, and
 * KomorkaRaportu then answers for one cell at a time from that list. Rodzaj carries the direction
 * between them, 2 for received and 1 for sent.
 */
#include "messaging/KomSMS_Raport.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "messaging/KsiazkaSMS.h"
#include "tables/BXML_SMSy.h"

#include <algorithm>
#include <cmath>

namespace KomSMSRaport {

std::vector<TRekWierszSMS> Wyznacz(const TOBXML_SMS &odebrane, const TOBXML_SMS &wyslane,
                                   const QString &numer, TDateTime od, TDateTime do_)
{
    std::vector<TRekWierszSMS> wiersze;
    // Compared directly with the stored NR, so only records holding the normalised form match.
    const QString klucz = TKsiazkaSMS::Normalizuj(numer);
    if (klucz.isEmpty())
        return wiersze;
    // A TDateTime counts days, with the time of day as the fraction. Whole days are taken: from
    // 45000.6 to 45001.2 becomes 45000 to 45002, which takes in the whole last day.
    const TDateTime poczatek = std::floor(od);
    const TDateTime koniec = std::floor(do_) + 1;
    auto wez = [&](const TOBXML_SMS &tabela, std::uint8_t rodzaj) {
        for (const auto &r : tabela.Rekordy) {
            if (r->NR != klucz || r->DT < poczatek || r->DT > koniec)
                continue;
            TRekWierszSMS w;
            w.Rodzaj = rodzaj;
            w.Czas = r->DT;
            w.Tresc = r->TR.left(TRekWierszSMS::kTresc);
            // before the first later one: equal times keep the order of arrival, the received
            // table coming first
            const auto gdzie = std::upper_bound(
                    wiersze.begin(), wiersze.end(), w.Czas,
                    [](TDateTime t, const TRekWierszSMS &x) { return t < x.Czas; });
            wiersze.insert(gdzie, std::move(w));
        }
    };
    wez(odebrane, 2);
    wez(wyslane, 1);
    return wiersze;
}

void KomorkaRaportu(const std::vector<TRekWierszSMS> &wiersze, int kolumna, int wiersz,
                    TKomorkaDruku &komorka)
{
    // All fields are set before the row check, so a cell object used again keeps nothing from the
    // previous cell, and a row outside the list prints blank.
    komorka.Rozmiar = 8;
    komorka.Kolor = velmo::kKolorCzarny;
    komorka.Tlo = velmo::kKolorBialy;
    komorka.Tekst.clear();
    if (wiersz < 0 || wiersz >= int(wiersze.size()))
        return;
    const TRekWierszSMS &w = wiersze[std::size_t(wiersz)];
    if (w.Rodzaj == 2)
        komorka.Tlo = velmo::kolorRGB(255, 255, 204);
    switch (kolumna) {
    case 0:
        komorka.Tekst = w.Rodzaj == 1 ? QStringLiteral("->") : QStringLiteral("<-");
        break;
    case 1:
        komorka.Tekst = velmo::fromCp1250(Robocze::DataCzasTekst(w.Czas));
        break;
    case 2:
        // Works on a copy, since replace changes the string in place and the rows are const. Line
        // breaks become spaces to keep the text in one line; "\r\n" gives two.
        komorka.Tekst = QString(w.Tresc)
                                .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                .replace(QLatin1Char('\n'), QLatin1Char(' '));
        break;
    default:
        break;
    }
}

QStringList TytulyPDF(const QString &numer, TDateTime od, TDateTime do_)
{
    return {QStringLiteral("Raport komunikacji SMS"), QStringLiteral("Telefon: ") + numer,
            QStringLiteral("Okres: ") + velmo::fromCp1250(Robocze::DataTekst(od))
                    + QStringLiteral("  -   ") + velmo::fromCp1250(Robocze::DataTekst(do_))};
}

} // namespace KomSMSRaport
