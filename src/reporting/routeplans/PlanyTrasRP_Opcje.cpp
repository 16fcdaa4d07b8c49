/*
 * Carries the four option bytes of the report between their file and the dialog's controls,
 * through a record that exists only during the transfer and a table of control names that must
 * stay in byte order.
 */
#include "reporting/routeplans/PlanyTrasRP_Opcje.h"

namespace PlanyTrasRP_Opcje {

namespace {
using R = TRekOpcjePlanyTrasRP;
const char *const kKontrolki[4]
        = {"rbKolejnosc", "rbBrakKolej", "cbPrzejazdy", "cbTylkoNiewykonane"};
QString control(int i)
{
    return QString::fromLatin1(kKontrolki[i]);
}
} // namespace

void OpcjeDomyslne(TRekOpcjePlanyTrasRP &rekord)
{
    rekord = TRekOpcjePlanyTrasRP();
    rekord.ustawPrzelacznik(R::Kolejnosc, true);
}

velmo::OptionForm PokazRekord(const TRekOpcjePlanyTrasRP &rekord)
{
    velmo::OptionForm f;
    // With both radio bytes set only the second button is shown, so bytes 1,1 give the states
    // false and true.
    f.przelaczniki.insert(control(R::Kolejnosc),
                          rekord.przelacznik(R::Kolejnosc) && !rekord.przelacznik(R::BrakKolej));
    f.przelaczniki.insert(control(R::BrakKolej), rekord.przelacznik(R::BrakKolej));
    f.przelaczniki.insert(control(R::Przejazdy), rekord.przelacznik(R::Przejazdy));
    f.przelaczniki.insert(control(R::TylkoNiewykonane), rekord.przelacznik(R::TylkoNiewykonane));
    return f;
}

TRekOpcjePlanyTrasRP RekordZFormularza(const velmo::OptionForm &f)
{
    TRekOpcjePlanyTrasRP r;
    for (int i = 0; i < 4; ++i)
        r.ustawPrzelacznik(i, f.przelacznik(control(i)));
    return r;
}

velmo::OptionForm Wczytaj()
{
    TRekOpcjePlanyTrasRP r;
    OpcjeDomyslne(r);
    // Defaults again after a failed read, so that nothing a partial read left in the record
    // reaches the controls.
    if (!velmo::readOptionRecord(kPlik, r))
        OpcjeDomyslne(r);
    return PokazRekord(r);
}

bool Zapisz(const velmo::OptionForm &f)
{
    return velmo::writeOptionRecord(kPlik, RekordZFormularza(f));
}

} // namespace PlanyTrasRP_Opcje
