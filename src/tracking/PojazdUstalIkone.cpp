/*
 * Translates a vehicle symbol between three editable fields and two coded words. Pokaz decodes the
 * words into the fields, and only OK writes the words back, so a dialog left any other way keeps
 * them. Zapamietaj and Przywroc use the same coding on a clipboard pair shared by the whole
 * program.
 */
#include "tracking/PojazdUstalIkone.h"

#include "core/RoboczeUrzadzenia.h"
#include "core/SchowekSymbolu.h"
#include "shell/Ikony.h"

namespace {

void rozpakuj(std::int32_t s1, std::int32_t s2, TPojazdUstalIkoneLogika &l)
{
    // The decoder writes plain integers, which then become TColor values.
    std::uint32_t cien = 0, kolor = 0;
    Robocze::IkonaPojazduDekoduj(s1, s2, cien, kolor, l.Numer);
    l.Cien = velmo::TColor(cien);
    l.KolorSymbolu = velmo::TColor(kolor);
}

} // namespace

void TPojazdUstalIkoneLogika::Pokaz()
{
    Zaakceptowane = false;
    rozpakuj(Slowo1, Slowo2, *this);
}

void TPojazdUstalIkoneLogika::OK()
{
    Robocze::IkonaPojazduKoduj(std::uint32_t(Cien), std::uint32_t(KolorSymbolu), Numer, Slowo1, Slowo2);
    Zaakceptowane = true;
}

void TPojazdUstalIkoneLogika::Zapamietaj()
{
    Robocze::IkonaPojazduKoduj(std::uint32_t(Cien), std::uint32_t(KolorSymbolu), Numer,
                               glowny::SchowekSymbolu1, glowny::SchowekSymbolu2);
}

void TPojazdUstalIkoneLogika::Przywroc()
{
    rozpakuj(glowny::SchowekSymbolu1, glowny::SchowekSymbolu2, *this);
}

QList<int> TPojazdUstalIkoneLogika::Symbole(const TOListaIkon *lista)
{
    QList<int> l;
    // A null list gives an empty result.
    if (lista)
        for (int n = 0; n < TOListaIkon::kLiczba; ++n)
            if (lista->MaIkone(n))
                l << n;
    return l;
}
