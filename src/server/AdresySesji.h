#pragma once

#include "core/Oglowny.h"
#include "server/DostepXML.h"

#include <QByteArray>
#include <QString>

// The session and the addresses that the transfer modules and the request builders post to,
// read from the server access and the global state (empty while there is none).
namespace velmo::sesja {

inline QByteArray idSesji()
{
    return ODostepXML ? ODostepXML->IdSesji() : QByteArray();
}

inline QString adresXML()
{
    return ODostepXML ? ODostepXML->AdresXML() : QString();
}

// The global state's copy of the server address, the session's while it has none.
inline QString adresSerwera()
{
    if (oglowny && !oglowny->AdresSerwera.isEmpty())
        return oglowny->AdresSerwera;
    return adresXML();
}

// Nothing sets a separate address for the driving-style data: the fleet server serves it.
inline QString adresSerweraRAW()
{
    if (oglowny && !oglowny->AdresSerweraRAW.isEmpty())
        return oglowny->AdresSerweraRAW;
    return adresXML();
}

} // namespace velmo::sesja
