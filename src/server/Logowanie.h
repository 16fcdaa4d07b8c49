#pragma once

#include "server/DostepXML.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>

// The login of the fleet protocol: the request, the answer's tags into the session and the global
// state, the event-change notices that invalidate cached days, the login block.
namespace Logowanie {

// The login request: no session line; the login, the password, the installation id, the last
// handled event-change number and the program version, each line indented as the server expects.
QByteArray TekstZadania(QByteArrayView login, QByteArrayView password, QByteArrayView installationId,
                        qint64 lastChange);

// Reads a 200 answer into the session (IdSesji, OkresOdswiezania, InfoTekst) and the global state
// (ZEZW, BFU1..4, TL, DCM, TOD, TDO, MDW, PPI, VerBinXML, DaneRAW, IDK, ListaK3, PoLogowaniu); a
// missing tag leaves the stored value as it was.
void CzytajOdpowiedz(TODostepXML &dx, const QByteArray &answer);

// The event-change notices (Z blocks): deletes the stale cached days and keeps ZNEV_mx.txt and
// ZNEV_zk.txt. `now` is injectable for tests.
void ObsluzZmianyZdarzen(const QList<QByteArray> &lines, TDateTime now);

// Deletes the cached event days of one vehicle (serial number) from day `fromDay` to `toDay`
// (whole day numbers, both included); answers the number of files deleted.
using UsuwanieDniCache
        = std::function<int(std::int32_t sn, std::int64_t fromDay, std::int64_t toDay)>;
// The event cache's deletion, installed by the start-up (the cache lies above the server access).
// Without one the notices delete nothing.
void ustawUsuwanieDniCache(UsuwanieDniCache usun);

// The number in ZNEV_mx.txt (0 when missing or unreadable).
qint64 OstatniaZmiana();

// The login on a connection (Zaloguj for HTTP, ZalogujNaPolaczeniu for another): installed as the
// login of TODostepXML at its creation.
int Zaloguj(TODostepXML &dx, TPolaczenie connection, int licznikStartowy = 0);

// The same login over whatever `post` sends the request on (a caller's own connection). Called
// from a worker thread, the answer is read into the session and the global state on the server
// access's thread while the worker waits, as its re-login after 201 does.
using PostLogowania = std::function<TWynikWyslania(const QByteArray &request)>;
int ZalogujPrzez(TODostepXML &dx, const PostLogowania &post);

} // namespace Logowanie
