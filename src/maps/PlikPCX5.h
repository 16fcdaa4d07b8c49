#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The track file in the text format of the PCX5 program ("PCX5 & 2.09", datum WGS 84, decimal
// degrees) with which outside map programs take positions: the ten header lines, then one track
// point line per point, each line ended by CR LF. One writer serves every variant: the frame
// around a followed vehicle, a vehicle's trail with its small flag, a period's track with its
// end marker, and fixed-time tracks.
namespace PCX5 {

inline constexpr char kCzasRamki[] = "01-NOV-01 12:00:00";
inline constexpr char kCzasSladu[] = "28-NOV-03 12:02:48";

// "N52.40640", "S3.500000"; "E016.92514", "E0123.4567": the general number text without its sign,
// "." as the separator (one appended when the text has none), cut to 8 characters and padded with
// "0"; the longitude with a "0" in front, padded to 9.
QByteArray TekstSzerokosci(double szer);
QByteArray TekstDlugosci(double dl);
// "05-MAR-24 14:03:07".
QByteArray TekstCzasu(TDateTime czas);

// A position as the event records give it: the DDMM word and its fraction of each axis.
struct TSlowa
{
    int szerDDMM = 0, szerUlamek = 0, dlDDMM = 0, dlUlamek = 0;
};

class TPlik
{
public:
    // Only points whose latitude or longitude text differs from the last written point's (the
    // track variant).
    bool PomijajPowtorzenia = false;

    void Dodaj(double szer, double dl, const QByteArray &czas);
    void Dodaj(const TSlowa &p, const QByteArray &czas);
    int LiczbaPunktow() const { return m_punkty; }
    QByteArray Tekst() const { return Naglowek() + m_linie; }
    // The file replaced; false when it could not be written.
    bool Zapisz(const QString &plik) const;

    static QByteArray Naglowek();

private:
    QByteArray m_linie;
    QByteArray m_ostSzer, m_ostDl;
    int m_punkty = 0;
    double m_ostSzerSt = 0, m_ostDlSt = 0;

public:
    // The last written point (degrees), for the end marker.
    double OstatniaSzerokosc() const { return m_ostSzerSt; }
    double OstatniaDlugosc() const { return m_ostDlSt; }
};

// The frame of five points around a followed vehicle (half-sizes w, h in degrees).
TPlik Ramka(double szer, double dl, double polSzerokosci, double polWysokosci);
// A vehicle's trail: the stored positions oldest first, the current one, then the small flag of
// three points made by adding 20 to the fraction words.
TPlik Slad(const std::vector<TSlowa> &zapamietane, const TSlowa &biezaca);
// The twelve points of the end marker (a hexagon with its three diagonals) around the track's last
// written point, each through the DDMM words first; the track skips repeated points.
void DodajZnacznikKonca(TPlik &trasa, const QByteArray &czas);

} // namespace PCX5
