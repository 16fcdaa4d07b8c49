#pragma once

#include "core/DateTime.h"
#include "core/RoboczeGeometria.h"
#include "orders/GeometriaTrasy.h"
#include "platform/ProgramFolder.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

struct TPunktTrasy;
struct TRekBXML_Korytarz;
struct TRekBXML_StrefaPobytu;
struct TKomSMSPanelOpcje;
class TOBXML_Korytarze;
class TOBXML_StrefyPobytu;

// Routes, destination points and corridors in a message to a terminal: the blocks written into the
// editor's text, the binary route file for the terminal's navigation, and the automatic control of
// a corridor (a stay zone of the vehicle) made after a corridor was sent. Points in TPunktXY are
// degrees, X the longitude and Y the latitude. The editor's text has its lines separated by "\n".
namespace KomRQ {

using GeometriaTrasy::TPunktXY;

// The editor's text and title, before and after a block went in.
struct TEdytor
{
    QString tekst;
    QString tytul;
    friend bool operator==(const TEdytor &, const TEdytor &) = default;
};

// Binary route file -------------------------------------------------------------------------------

// The route file "temp/trs<yymmddhhnnss>.<rozszerzenie>" in the program folder (with its '/').
QString NazwaPlikuTrasy(const QString &folderProgramu, TDateTime czas, const QString &rozszerzenie);
// 8 bytes a point: longitude, then latitude, little-endian 32-bit, in 1/100000 degree (the
// millionths divided by 10, toward zero).
QByteArray RekordyTrasy(const std::vector<velmo::MicroPoint> &punkty);

// The attachment the route became, or why there is none.
struct TPlikTrasy
{
    QString plik;
    QString blad;
    bool ok() const { return blad.isEmpty() && !plik.isEmpty(); }
};
// Writes the ".trs" file (the folder made when missing) and deflates it into the ".trz" beside it,
// which is the attachment. An empty route makes no file.
TPlikTrasy ZapiszTraseBinarna(const std::vector<velmo::MicroPoint> &punkty, TDateTime czas,
                              const QString &folderProgramu = velmo::programFolder());

} // namespace KomRQ
