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

// Blocks in the editor ----------------------------------------------------------------------------

// The text up to the first occurrence of the tag (the whole text when it does not occur).
QString ObetnijPrzed(const QString &tekst, QStringView znacznik);
// The line on a line of its own at the end of the text.
void DodajLinie(QString &tekst, const QString &linia);

// A point of the working list of a route; waypoints are told apart by the flag, never by their
// coordinates (a waypoint may lie on a route point).
struct TPunktRoboczy
{
    TPunktXY punkt;
    bool posredni = false;
};
// The route points with each waypoint merged in, in the waypoints' order: the index of the list
// point nearest to the waypoint, one lower when above 0; up to three points removed there and the
// waypoint inserted in their place.
std::vector<TPunktRoboczy> ScalPosrednie(const std::vector<TPunktXY> &trasa,
                                         const std::vector<TPunktXY> &posrednie);
// The points written between the start and the end. `n` is the number of route points the
// messaging options allow; a corridor also writes its waypoints alone when its route has fewer
// than 4 points a waypoint.
std::vector<TPunktXY> PunktyPomiedzy(const std::vector<TPunktXY> &trasa,
                                     const std::vector<TPunktXY> &posrednie, int n,
                                     bool korytarz = false);

// The route block in place of the text from the first "<TRASA>" on; an empty title becomes
// "Trasa".
TEdytor WstawTrase(const TEdytor &edytor, const TPunktXY &start, const TPunktXY &koniec,
                   const std::vector<TPunktXY> &trasa, const std::vector<TPunktXY> &posrednie,
                   int n);
// The point block in place of the text from the first "<PUNKT>" on; an empty title becomes
// "Punkt".
TEdytor WstawPunkt(const TEdytor &edytor, double szerokosc, double dlugosc);
// A corridor's route block appended to the text as it is, the title untouched.
TEdytor WstawTraseKorytarza(const TEdytor &edytor, const TRekBXML_Korytarz &k, int n);

// Corridors ---------------------------------------------------------------------------------------

enum class TRodzajTrasyKorytarza { Tekst, PTV, Binarna };
// "Trasa dla nawigacji PTV" first, then "Trasa binarna MIO", else the text block.
TRodzajTrasyKorytarza RodzajTrasyKorytarza(const TKomSMSPanelOpcje &opcje);

// The corridor table loaded and one corridor picked from the list of all names, local ones
// included; nothing after a cancel or when the table could not be read.
TRekBXML_Korytarz *WybierzKorytarz(TOBXML_Korytarze &tabela);

// What the corridor's route and its control ask of the server. Empty members use the program's
// server access and tables.
struct TUslugiKorytarza
{
    // The road route through the points, replacing them (200 when whole).
    std::function<int(std::vector<TPunktTrasy> &punkty, bool dokladnie)> wyznaczTrase;
    // The corridor alone exported to the server: the export's status.
    std::function<int(TOBXML_Korytarze &tabela, TRekBXML_Korytarz &k)> eksportujKorytarz;
    // The zone alone exported to the server: the export's status.
    std::function<int(TOBXML_StrefyPobytu &tabela, TRekBXML_StrefaPobytu &r)> eksportujStrefe;
    std::function<QString(std::int32_t sn)> nazwaPojazdu;
};

struct TWynikKorytarza
{
    TEdytor edytor;
    QStringList zalaczniki; // files for the message's attachment list
    QString blad;           // for the user when the route could not be made; nothing attached
};

// The chosen corridor into the message: the text cut before its first "<TRASA>" and then before
// its first "<ZALWYS>", an empty title made "Trasa: " and the name, then the route as a PTV file,
// a binary route file (from the corridor's route, or without one from the road route the server
// computes through its points) or a text block.
TWynikKorytarza TrasaKorytarza(const TEdytor &edytor, const TOBXML_Korytarze &tabela,
                               const TRekBXML_Korytarz &k, TRodzajTrasyKorytarza rodzaj, int n,
                               TDateTime teraz, const TUslugiKorytarza &uslugi = {},
                               const QString &folderProgramu = velmo::programFolder());

// What the dialog of the automatic control gives.
struct TDaneKontroli
{
    TDateTime odData = -1, odCzas = -1, doData = -1, doCzas = -1;
    QString sms;
    QString email;
};

// The zone "SN;corridor" (made unique among the table's names, 40 characters at most) that alarms
// when the vehicle leaves the corridor, with its description and first recipients.
void WypelnijStrefeKorytarza(TRekBXML_StrefaPobytu &r, const TOBXML_StrefyPobytu &strefy,
                             std::int32_t sn, const TRekBXML_Korytarz &k,
                             const QString &nazwaPojazdu, const TDaneKontroli &dane,
                             TDateTime teraz);

struct TWynikKontroli
{
    bool utworzono = false;              // the zone reached the server
    bool korytarzWyeksportowany = false; // an open corridor editor must be closed
    QString tekst;                       // the message box, with its caption
    QString tytul;
};

// The corridor (a record of `korytarze`) exported first when it exists only here or changed
// since its export; a failure, or a corridor the server gave no id, makes no zone. Then the zone
// added to the loaded current zones, the table sorted and saved, and the zone alone exported.
TWynikKontroli DodajKontroleKorytarza(TOBXML_Korytarze &korytarze, TRekBXML_Korytarz &k,
                                      TOBXML_StrefyPobytu &strefy, std::int32_t sn,
                                      const TDaneKontroli &dane, TDateTime teraz,
                                      const TUslugiKorytarza &uslugi = {});

} // namespace KomRQ
