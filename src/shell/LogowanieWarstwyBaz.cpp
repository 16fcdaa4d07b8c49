#include "shell/LogowanieWarstwyBaz.h"

#include "events/CacheDanychB.h"
#include "server/DostepXML.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "server/ZrodloPojazdowWB.h"

#include <QObject>

namespace velmo {

TLogowanieWarstwyBaz::TLogowanieWarstwyBaz(TOWarstwaBaz &baza)
    : m_baza(baza)
    , m_zrodlo(std::make_shared<ZrodloPojazdowWB>(&baza))
{
    // the base says when its content changed; the source follows on every build
    QObject::connect(&m_baza, &TOWarstwaBaz::bazaZbudowana, &m_baza,
                     [z = m_zrodlo] { poZbudowaniuBazy(*z, z); });
}

TLogowanieWarstwyBaz::~TLogowanieWarstwyBaz()
{
    // the base goes with the start-up objects: the event data fall back to the server's list
    ustawZrodloPojazdow(nullptr);
}

bool TLogowanieWarstwyBaz::zaloguj(QString &reason)
{
    TODostepXML *access = przygotujDostepDoLogowania(reason);
    if (!access)
        return false;
    TODostepXML &dx = *access;

    m_baza.OknoStartowe = [this](bool visible) {
        const auto &hook = visible ? pokazOknoStartowe : ukryjOknoStartowe;
        if (hook)
            hook();
    };
    // a failed prompted login ends the program through the main window (with its failure code),
    // not by leaving the loop with success
    m_baza.ZakonczAplikacje = {};
    const TOWarstwaBaz::TWynikLogowania w = m_baza.ZalogujIWczytaj(&dx);
    m_baza.OknoStartowe = {};
    if (!w.ok) {
        reason = w.powod;
        return false;
    }
    if (OTransmisjaDev)
        OTransmisjaDev->ZbudujStany();
    // the list just read carried the driver-card names of the vehicles
    if (OCacheDanychB)
        OCacheDanychB->PrzejmijKTCHSerwera();
    return true;
}

void poZbudowaniuBazy(ZrodloPojazdowWB &zrodlo, const std::shared_ptr<ZrodloPojazdowWB> &shared)
{
    zrodlo.Odswiez();
    ustawZrodloPojazdow(shared);
    if (OCacheDanychB)
        OCacheDanychB->OdswiezPojazdy();
}

} // namespace velmo
