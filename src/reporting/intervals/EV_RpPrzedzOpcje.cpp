/*
 * Describes the interval report's switches as one list of fields and uses it to set defaults, fill
 * the form and read the form back. A field's place in the record is given in that list, so the
 * three uses cannot drift apart. Zapisz takes the new choices into the record before it writes, so
 * they hold in memory even when the write fails.
 */
#include "reporting/intervals/EV_RpPrzedzOpcje.h"

namespace EV_RpPrzedzOpcje {

using velmo::OptionField;
using R = TRekOpcjePrzedz;

const std::vector<OptionField> &Pola()
{
    using P = OptionField;
    static const std::vector<P> pola = {
            {"cbLokalizacja", "Obszary, pozycje", "", R::Lokalizacja, P::Przelacznik, 1, 0},
            {"cbCzas", "Czas trwania, czas jazdy", "", R::Czas, P::Przelacznik, 1, 0},
            {"cbLKM", "Dystans", "", R::LKM, P::Przelacznik, 1, 0},
            {"cbPal", "Paliwo", "", R::Pal, P::Przelacznik, 1, 0},
            {"cbAutoAdres", "Automatycznie wyznaczaj lokalizację", "", R::AutoAdres, P::Przelacznik,
             0, 0},
            {"cbWielePoj", "Wiele pojazdów", "", R::WielePoj, P::Przelacznik, 0, 0},
    };
    return pola;
}

void OpcjeDomyslne(TRekOpcjePrzedz &rekord)
{
    rekord = TRekOpcjePrzedz();
    velmo::setFieldDefaults(Pola(), rekord);
}

} // namespace EV_RpPrzedzOpcje

namespace velmo {

using namespace EV_RpPrzedzOpcje;

IntervalReportOptions::IntervalReportOptions()
{
    Wczytaj();
}

void IntervalReportOptions::Wczytaj()
{
    Rekord = optionRecordOrDefaults<TRekOpcjePrzedz>(kPlik, OpcjeDomyslne);
}

OptionForm IntervalReportOptions::PokazOpcje() const
{
    OptionForm f;
    showFields(Pola(), Rekord, f);
    return f;
}

bool IntervalReportOptions::Zapisz(const OptionForm &formularz)
{
    TRekOpcjePrzedz r;
    readFields(Pola(), formularz, r);
    Rekord = r;
    if (!writeOptionRecord(kPlik, r))
        return false;
    // the file must hold what was written, or the next start reads the defaults unawares
    QByteArray back;
    // The comparison covers the first kRozmiar bytes of what was read, so extra bytes in the
    // buffer do not count as a failure.
    return readOptionRecordFile(kPlik, TRekOpcjePrzedz::kRozmiar, back)
           && back.left(TRekOpcjePrzedz::kRozmiar) == r.bajty();
}

} // namespace velmo
