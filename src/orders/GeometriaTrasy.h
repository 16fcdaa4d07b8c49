#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Routed paths turned into magnetic points, and the route requests of the two in-cab navigation
// engines: PTV (an ini-style request, as text or as a ".bcr" file) and Sygic (a JSON request, as
// text or as a ".sgc" file). All coordinates are degrees, X the longitude and Y the latitude. A
// routed path's vertices carry the index of the leg they belong to (leg 0 from the first station
// to the second, ...); a magnetic point is the midpoint of a segment between two vertices with
// its bearing and length.
namespace GeometriaTrasy {

struct TPunktXY
{
    double X = 0, Y = 0;
};

struct TPunktTrasy
{
    double X = 0, Y = 0;
    std::int32_t Odcinek = 0;
};

// Also the 40-byte record of an order's route points file.
struct TPunktMagnetyczny
{
    static constexpr int kRozmiar = 40;
    double X = 0, Y = 0;
    double Kierunek = 0; // degrees in (0, 360]: north 360, east 90
    double Dlugosc = 0;  // in degrees, as the coordinates
    std::int32_t Odcinek = 0;

    QByteArray Rekord() const;
    static TPunktMagnetyczny ZRekordu(const char *dane); // kRozmiar bytes
};

// The vehicle profile of a PTV request: the template's PROFILE, "car" without one.
using Profil = std::optional<QString>;

// "lat,lon;lat,lon;..." ('.' as the decimal separator, blanks ignored) appended to the list, and
// with a third number, the leg index. False at the first piece that does not hold the numbers
// (an empty text is such a piece); what came before it stays appended.
bool TekstNaPunkty(const QString &tekst, std::vector<TPunktXY> &lista);
bool TekstNaPunktyZNumerem(const QString &tekst, std::vector<TPunktTrasy> &lista);

// Spherical Mercator of a position in millionths of a degree, in metres of a sphere of radius
// 6371000; the requests write both cut toward zero.
void WGS84NaMercator(double dlMikro, double szerMikro, double &x, double &y);

// One segment per pair of consecutive vertices: midpoint, bearing, length, the first vertex's leg.
std::vector<TPunktMagnetyczny> WyznaczOdcinki(const std::vector<TPunktTrasy> &punkty);
// The difference of two bearings, 0..180.
double RoznicaKierunkow(double a, double b);
// The segments a navigation engine needs: every leg change, a turn above 20 degrees (a segment
// shorter than 0.00004 never turns; the next one that is not shorter is kept), and one every 0.02
// of accumulated length; a kept segment's length becomes the length since the previous kept one.
// The last segment is always kept (a single segment so twice).
std::vector<TPunktMagnetyczny> PrzerzedzOdcinki(const std::vector<TPunktMagnetyczny> &odcinki);

// The kept segments' midpoints, and the positions among them where the leg changes (the first
// compared with leg 0).
void WyznaczPunktyMagnetyczne(const std::vector<TPunktTrasy> &punkty, std::vector<TPunktXY> &srodki,
                              std::vector<std::int32_t> &poczatkiOdcinkow);
void WyznaczOdcinkiMagnetyczne(const std::vector<TPunktTrasy> &punkty,
                               std::vector<TPunktMagnetyczny> &wynik);
// The same thinning for a path without leg numbers (a corridor's route): the kept segments'
// midpoints appended to `wynik`.
void UproscTrase(const std::vector<TPunktXY> &punkty, std::vector<TPunktXY> &wynik);

// The PTV request: stations in route order (the start of leg 0, ..., the end of the last leg).
// Nothing for an empty segment list.
std::optional<QString> TekstTrasyPTV(const QString &nazwa, const std::vector<TPunktMagnetyczny> &odcinki,
                                     const std::vector<TPunktXY> &stacje, const Profil &profil);
QString TekstCeluPTV(const QString &nazwa, const Profil &profil, double dl, double szer);
// The request file, written anew (an older file's keys never survive in it); the segments from
// `od` on. False with the reason when the list is empty or the file could not be written.
bool ZapiszPlikTrasyPTV(const QString &plik, const QString &nazwa,
                        const std::vector<TPunktMagnetyczny> &odcinki,
                        const std::vector<TPunktXY> &stacje, std::size_t od, const Profil &profil,
                        QString *blad = nullptr);
bool ZapiszZadanieTrasy(const QString &plik, const QString &nazwa,
                        const std::vector<TPunktTrasy> &punkty, const std::vector<TPunktXY> &stacje,
                        bool przerzedz, const Profil &profil, QString *blad = nullptr);

// The Sygic request; nothing when a leg has no station in the list.
std::optional<QString> TekstTrasySygic(const std::vector<TPunktMagnetyczny> &odcinki,
                                       const std::vector<TPunktXY> &stacje);
QString TekstCeluSygic(double dl, double szer);
bool ZapiszPlikTrasySygic(const QString &plik, const std::vector<TPunktMagnetyczny> &odcinki,
                          const std::vector<TPunktXY> &stacje, QString *blad = nullptr);
bool ZapiszZadanieTrasySygic(const QString &plik, const std::vector<TPunktTrasy> &punkty,
                             const std::vector<TPunktXY> &stacje, bool przerzedz,
                             QString *blad = nullptr);

} // namespace GeometriaTrasy
