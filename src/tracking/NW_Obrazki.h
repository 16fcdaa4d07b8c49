#pragma once

#include "core/ZdarzenieStare.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The pictures the web-map tracking page shows, drawn by the program and registered with the web
// layer's scheme under "velmo://gfx/<name>": the vehicle symbols in their colours, the input icons
// under the MD5 of their picture, and the four tachograph pictures when gfx/ holds no file of them.
namespace velmo::sledzenie::nw {

// The MD5 of the picture saved as BMP, as 32 upper-case hexadecimal digits; empty for no picture.
QString NazwaPlikuIkony(const QImage &ikona);

// The icon text of "vehicleComp.add": "src=gfx/pojazdy/<name>.png&fcolor=<colour>&bcolor=<shade>"
// with the symbol's name from the vehicle icon list and both colours with red and blue swapped.
QString TekstIkony(std::int32_t slowo1, std::int32_t slowo2, const QString &nazwaIkony);
// The same, with the symbol drawn in its colours and registered under the text's path (after
// "src=gfx/"), once per name. Empty when the picture could not be registered.
QString IkonaPojazdu(std::int32_t slowo1, std::int32_t slowo2, const QString &nazwaIkony);

// One input icon of the 576-byte block: its source, number and hint.
struct TIkonaWejscia
{
    int Zrodlo = 0;
    std::int32_t Numer = 0;
    QString Opis;
};
// The entries up to the first whose source byte is 0.
std::vector<TIkonaWejscia> IkonyWejsc(const TBlokStanow &blok);
// The popup's input icons: those not of source 10, each registered as "wejscia/<MD5>.bmp" and
// given by its scheme address; an entry without a picture keeps its place with an empty address.
struct TObrazekPopupu
{
    QString Zrodlo, Opis;
};
std::vector<TObrazekPopupu>
IkonyPopupu(const TBlokStanow &blok, const std::function<QImage(int zrodlo, std::int32_t numer)> &obrazek);

// The tachograph pictures "tachojazda16", "tachopraca16", "tachoodpoczynek16", "tachodyspoz16",
// each plain and with "_red", drawn and registered as "<name>.png" unless gfx/ holds that file.
void ZarejestrujObrazkiTacho();
QImage ObrazekTacho(int rodzaj, bool czerwony); // 0 driving, 1 work, 2 rest, 3 availability

} // namespace velmo::sledzenie::nw
