/*
 * Reads, checks and writes the options record, converting between the interval and the text of its
 * edit field.
 */
#include "planning/Zlec24_EdOpcje.h"

#include "core/Numbers.h"

namespace Zlec24_EdOpcje {

void OpcjeDomyslne(TRekOpcjeZlec24 &rekord)
{
    rekord = TRekOpcjeZlec24();
    rekord.ustawPrzelacznik(TRekOpcjeZlec24::AutoSyn, false);
    rekord.ustawLiczbe(TRekOpcjeZlec24::Interwal, kNajmniejszyInterwal);
}

TRekOpcjeZlec24 Wczytaj()
{
    return velmo::optionRecordOrDefaults<TRekOpcjeZlec24>(kPlik, OpcjeDomyslne);
}

QString TekstInterwalu(const TRekOpcjeZlec24 &rekord)
{
    return QString::number(rekord.interwal());
}

std::int32_t InterwalZTekstu(const QString &tekst)
{
    // The text "7" gives 15, "abc" gives 0 and so 15, and "40" stays 40.
    return std::max(kNajmniejszyInterwal, velmo::parseInt32(tekst.trimmed()).value_or(0));
}

QString TekstPoWyjsciu(const QString &tekst)
{
    const auto n = velmo::parseInt32(tekst.trimmed());
    if (!n || *n < kNajmniejszyInterwal)
        return QString::number(kNajmniejszyInterwal);
    // Returned as typed, surrounding spaces included; Zapisz parses it again through
    // InterwalZTekstu.
    return tekst;
}

bool Zapisz(bool autoSyn, const QString &tekstInterwalu)
{
    TRekOpcjeZlec24 r;
    r.ustawPrzelacznik(TRekOpcjeZlec24::AutoSyn, autoSyn);
    r.ustawLiczbe(TRekOpcjeZlec24::Interwal, InterwalZTekstu(tekstInterwalu));
    return velmo::writeOptionRecord(kPlik, r);
}

} // namespace Zlec24_EdOpcje
