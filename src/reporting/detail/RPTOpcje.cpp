/*
 * Keeps a fixed record of on/off options in step with its file: all on by default, read over that,
 * and rewritten when the options dialog closes.
 */
#include "reporting/detail/RPTOpcje.h"

#include "platform/UiServices.h"

void TRekOpcjeRTM::UstawDomyslne()
{
    m_obraz.fill(1);
}

void TRekOpcjeRTM::Wczytaj()
{
    UstawDomyslne();
    if (!velmo::readOptionRecord(kPlik, *this))
        UstawDomyslne();
}

bool TRekOpcjeRTM::Zapisz() const
{
    return velmo::writeOptionRecord(kPlik, *this);
}

std::optional<bool> ZamknijOpcjeRTM(TRekOpcjeRTM &opcje,
                                    const std::optional<TRekOpcjeRTM> &zDialogu)
{
    // Taken before the copy below, which overwrites `opcje` in place and would hide the change.
    const bool przed = opcje.przelacznik(TRekOpcjeRTM::DwuklikIkona);
    if (zDialogu) {
        // stored as 0 and 1 whatever the bytes read were
        for (int i = 0; i < TRekOpcjeRTM::kRozmiar; ++i)
            opcje.ustawPrzelacznik(i, zDialogu->przelacznik(i));
    }
    if (!opcje.Zapisz())
        velmo::ui().beep();
    const bool po = opcje.przelacznik(TRekOpcjeRTM::DwuklikIkona);
    return po != przed ? std::optional<bool>(po) : std::nullopt;
}
