/*
 * Sends and fetches control records over a binary channel that each console object owns. Starting
 * and stopping a download both go through the single sending method, and so does the free
 * function, which reaches whichever console is installed in a file-wide pointer.
 */
#include "tacho/PobieranieDDD.h"

#include "server/BinaryChannel.h"
#include "tacho/RamkiDDD.h"

#include <QByteArray>

#include <vector>

namespace {

// Not owned: installing a console does not extend its life.
TPobieranieDDDLogika *g_konsola = nullptr;

} // namespace

TPobieranieDDDLogika::TPobieranieDDDLogika(TODostepXML *dostep)
    : m_kanal(std::make_unique<velmo::BinaryChannel>(dostep))
{}

TPobieranieDDDLogika::~TPobieranieDDDLogika()
{
    // The comparison matters when another console has been installed since: destroying this one
    // must not uninstall that one.
    if (g_konsola == this)
        g_konsola = nullptr;
}

int TPobieranieDDDLogika::WyslijRamkeCTRL(const TRekSterowanieDDD &rekord)
{
    return SterowanieDDD::ZapiszSterowanieDDD(*m_kanal, rekord);
}

bool TPobieranieDDDLogika::PobierzRamke(std::int32_t sn, TRekSterowanieDDD &ramka)
{
    std::vector<TRekSterowanieDDD> lista;
    const int wynik = SterowanieDDD::CzytajSterowanieDDD(*m_kanal, QByteArray::number(sn),
                                                         TRekSterowanieDDD::TypRamkaKarty, lista);
    // The list is local, so records after the first are lost when this returns.
    return PobieranieDDD::PierwszaRamka(wynik, lista, ramka);
}

int TPobieranieDDDLogika::WyslijStart(std::int32_t sn, std::int32_t maska, QByteArrayView okres)
{
    return WyslijRamkeCTRL(RamkiDDD::RekordStartu(sn, maska, okres));
}

int TPobieranieDDDLogika::WyslijStop(std::int32_t sn)
{
    return WyslijRamkeCTRL(RamkiDDD::Rekord(TRekSterowanieDDD::TypKoniec, sn));
}

int TPobieranieDDDLogika::CzytajWszystkie(std::vector<TRekSterowanieDDD> &lista)
{
    return SterowanieDDD::CzytajSterowanieDDD(*m_kanal, QByteArrayView(), 0, lista);
}

void TPobieranieDDDLogika::UstawKonsole(TPobieranieDDDLogika *konsola)
{
    g_konsola = konsola;
}

TPobieranieDDDLogika *TPobieranieDDDLogika::Konsola()
{
    return g_konsola;
}

namespace PobieranieDDD {

bool PierwszaRamka(int wynik, const std::vector<TRekSterowanieDDD> &lista, TRekSterowanieDDD &ramka)
{
    // On failure ramka keeps its previous content, so callers must check the result before using
    // it.
    if (wynik != WynikDDD::OK || lista.empty())
        return false;
    ramka = lista.front();
    return true;
}

void WyslijPrzezKonsole(std::int32_t typ, QByteArrayView dane, std::int32_t sn)
{
    // The send result is dropped, so the caller cannot tell a failed send from a missing console.
    if (TPobieranieDDDLogika *k = TPobieranieDDDLogika::Konsola())
        k->WyslijRamkeCTRL(RamkiDDD::Rekord(typ, sn, dane));
}

} // namespace PobieranieDDD
