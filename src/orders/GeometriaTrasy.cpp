/*
 * Converts a routed path into segments, thins them and writes the result as a PTV or Sygic
 * request. Vertices pass through WyznaczOdcinki and usually PrzerzedzOdcinki, and the request
 * builders then walk the segments and open a new group whenever the leg number changes. They
 * therefore need segments grouped by ascending leg and stations in route order, leg k running from
 * station k to station k + 1. Coordinates stay in degrees until a request is written, where PTV
 * gets whole Mercator metres and Sygic gets scaled degrees.
 */
#include "orders/GeometriaTrasy.h"

#include "core/Cp1250.h"
#include "core/RoboczePliki.h"

#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <algorithm>

namespace GeometriaTrasy {

namespace {

constexpr double kPromien = 6371000.0;
// The length thresholds are in degrees, like Dlugosc: along a meridian 0.00004 is about 4.4 m and
// 0.02 about 2.2 km.
constexpr double kKrotki = 0.00004;
constexpr double kZakret = 20.0;
constexpr double kSuma = 0.02;
constexpr double kSkalaSygic = 100000.0;
constexpr double kPi = 3.14159265358979323846;

// A number of a text piece, '.' as the separator, blanks around it ignored.
std::optional<double> liczba(const QString &t)
{
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Trunc of the Mercator conversion of a point given in degrees.
std::pair<long long, long long> mercator(double dl, double szer)
{
    double x = 0, y = 0;
    WGS84NaMercator(dl * 1000000.0, szer * 1000000.0, x, y);
    return {static_cast<long long>(std::trunc(x)), static_cast<long long>(std::trunc(y))};
}

QString profilPliku(const Profil &p)
{
    // Only a missing profile falls back to car.dat; a given "truck" becomes "truck.dat".
    return p ? *p + QStringLiteral(".dat") : QStringLiteral("car.dat");
}

QString punktSygic(double x, double y)
{
    // The fixed format keeps exponents out of the JSON: longitude 21.5 is written as 2150000.0000.
    return QStringLiteral("{\"x\":%1,\"y\":%2}")
            .arg(x * kSkalaSygic, 0, 'f', 4)
            .arg(y * kSkalaSygic, 0, 'f', 4);
}

// An ini file made anew: sections in the order of their first key, a key written again replacing
// its value in place, lines ending with CR LF.
class Ini
{
public:
    // Section names must match exactly, while keys match in any letter case and keep the spelling
    // they were first written with.
    void ustaw(const QString &sekcja, const QString &klucz, const QString &wartosc)
    {
        auto it = std::find_if(m_sekcje.begin(), m_sekcje.end(),
                               [&](const auto &s) { return s.first == sekcja; });
        if (it == m_sekcje.end()) {
            m_sekcje.push_back({sekcja, {}});
            // The push may move the vector's storage, so the iterator has to be taken again.
            it = m_sekcje.end() - 1;
        }
        auto &klucze = it->second;
        auto k = std::find_if(klucze.begin(), klucze.end(),
                              [&](const auto &p) { return p.first.compare(klucz, Qt::CaseInsensitive) == 0; });
        if (k == klucze.end())
            klucze.push_back({klucz, wartosc});
        else
            k->second = wartosc;
    }
    QString tekst() const
    {
        QString t;
        for (const auto &[sekcja, klucze] : m_sekcje) {
            t += u'[' + sekcja + QStringLiteral("]\r\n");
            for (const auto &[k, w] : klucze)
                t += k + u'=' + w + QStringLiteral("\r\n");
        }
        return t;
    }

private:
    // Vectors of pairs instead of a map, because the file must keep the order of insertion.
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> m_sekcje;
};

// The shared first step of both ZapiszZadanie functions, so that PTV and Sygic files get the same
// segments for the same path.
std::vector<TPunktMagnetyczny> odcinkiDoZapisu(const std::vector<TPunktTrasy> &punkty, bool przerzedz)
{
    std::vector<TPunktMagnetyczny> o = WyznaczOdcinki(punkty);
    return przerzedz ? PrzerzedzOdcinki(o) : o;
}

} // namespace

QByteArray TPunktMagnetyczny::Rekord() const
{
    // The four doubles take bytes 0 to 31 and the leg 32 to 35; the zero fill gives the remaining
    // four a fixed value.
    QByteArray b(kRozmiar, '\0');
    qToLittleEndian(X, b.data());
    qToLittleEndian(Y, b.data() + 8);
    qToLittleEndian(Kierunek, b.data() + 16);
    qToLittleEndian(Dlugosc, b.data() + 24);
    qToLittleEndian(Odcinek, b.data() + 32);
    return b;
}

TPunktMagnetyczny TPunktMagnetyczny::ZRekordu(const char *d)
{
    // Mirrors the offsets of Rekord, so the two must change together; the last four bytes of the
    // record are not read.
    TPunktMagnetyczny p;
    p.X = qFromLittleEndian<double>(d);
    p.Y = qFromLittleEndian<double>(d + 8);
    p.Kierunek = qFromLittleEndian<double>(d + 16);
    p.Dlugosc = qFromLittleEndian<double>(d + 24);
    p.Odcinek = qFromLittleEndian<std::int32_t>(d + 32);
    return p;
}

bool TekstNaPunkty(const QString &tekst, std::vector<TPunktXY> &lista)
{
    // split keeps empty pieces, so "52.1,21.0;" appends its point and still returns false because
    // of the trailing semicolon.
    for (const QString &kawalek : tekst.split(u';')) {
        const QStringList l = kawalek.split(u',');
        if (l.size() < 2)
            return false;
        const auto szer = liczba(l[0]), dl = liczba(l[1]);
        if (!szer || !dl)
            return false;
        // The text has the latitude first, the point the longitude first; hence the swap.
        lista.push_back({*dl, *szer});
    }
    return true;
}

bool TekstNaPunktyZNumerem(const QString &tekst, std::vector<TPunktTrasy> &lista)
{
    for (const QString &kawalek : tekst.split(u';')) {
        const QStringList l = kawalek.split(u',');
        if (l.size() < 3)
            return false;
        const auto szer = liczba(l[0]), dl = liczba(l[1]);
        bool ok = false;
        // The leg must be a whole number: "1.5" makes the piece unreadable. Fields after the third
        // are ignored.
        const int odcinek = l[2].trimmed().toInt(&ok);
        if (!szer || !dl || !ok)
            return false;
        lista.push_back({*dl, *szer, odcinek});
    }
    return true;
}

void WGS84NaMercator(double dlMikro, double szerMikro, double &x, double &y)
{
    // The divisors are degrees per radian and twice that, the latter giving the half angle the
    // Mercator formula needs. The added 0.5 makes the later truncation round positive metres to
    // the nearest.
    x = dlMikro / 1000000.0 / 57.29577951308232 * kPromien + 0.5;
    y = std::log(std::fabs(std::tan(szerMikro / 1000000.0 / 114.59155902616465 + kPi / 4))) * kPromien
        + 0.5;
}

std::vector<TPunktMagnetyczny> WyznaczOdcinki(const std::vector<TPunktTrasy> &punkty)
{
    std::vector<TPunktMagnetyczny> out;
    // Must come before the reserve below: size() is unsigned, and 0 - 1 would wrap to a huge
    // number.
    if (punkty.size() < 2)
        return out;
    out.reserve(punkty.size() - 1);
    for (std::size_t i = 0; i + 1 < punkty.size(); ++i) {
        const TPunktTrasy &p0 = punkty[i], &p1 = punkty[i + 1];
        const double dx = p1.X - p0.X, dy = p1.Y - p0.Y;
        TPunktMagnetyczny m;
        m.X = p0.X + dx / 2;
        m.Y = p0.Y + dy / 2;
        const double fi = 2 * (std::atan(std::exp(((p0.Y + p1.Y) / 2) / kPromien)) - kPi / 4);
        m.Dlugosc = std::sqrt(dx * dx + dy * dy) * std::cos(fi);
        // atan2 counts counterclockwise from east; taking off 90 and changing the sign makes it
        // clockwise from north. East gives 0, then -90, then 90; west gives 180, then 90, then
        // 270. Two equal vertices come out as 90 with length 0, a bearing that means nothing.
        const double v = std::atan2(dy, dx) * 180.0 / kPi - 90.0;
        m.Kierunek = v >= 0 ? 360.0 - v : -v;
        m.Odcinek = p0.Odcinek;
        out.push_back(m);
    }
    return out;
}

double RoznicaKierunkow(double a, double b)
{
    // Takes the difference across north: 10 and 350 become 370 - 350 = 20, and 350 with 10 gives
    // 340, folded to 20. Both bearings must lie within one full circle.
    if (a < b)
        a += 360;
    double d = a - b;
    if (d > 180)
        d = 360 - d;
    return d;
}

std::vector<TPunktMagnetyczny> PrzerzedzOdcinki(const std::vector<TPunktMagnetyczny> &s)
{
    std::vector<TPunktMagnetyczny> out;
    if (s.empty())
        return out;
    out.push_back(s[0]);
    // Bearings are compared with the last kept segment, not the previous one, so a gentle curve
    // adds up: bends of 8 degrees each are kept at the third, at 24.
    TPunktMagnetyczny ostatni = s[0];
    double suma = 0;
    // Starting from leg 0 means that a path whose first leg has another number also keeps its
    // second segment.
    std::int32_t odcinek = 0;
    bool krotki = false;
    bool wziety = false;
    for (std::size_t i = 1; i < s.size(); ++i) {
        wziety = false;
        suma += s[i].Dlugosc;
        // Tested before the length, so even a very short segment is kept when it opens a leg; the
        // builders start their groups from it.
        if (s[i].Odcinek != odcinek) {
            wziety = true;
            odcinek = s[i].Odcinek;
        } else if (s[i].Dlugosc < kKrotki) {
            // The bearing of so short a piece is unreliable, so the decision moves to the next
            // longer segment. Its length is already in suma.
            krotki = true;
        } else {
            wziety = RoznicaKierunkow(s[i].Kierunek, ostatni.Kierunek) > kZakret || suma > kSuma
                     || krotki;
        }
        if (wziety) {
            TPunktMagnetyczny k = s[i];
            // The skipped lengths are folded in: 0.015 skipped and 0.008 kept gives 0.023.
            k.Dlugosc = suma;
            out.push_back(k);
            ostatni = k;
            suma = 0;
            krotki = false;
        }
    }
    // Keeps the path's end. This copy retains its own length instead of suma, and wziety is also
    // false when the loop did not run, hence the doubled single segment.
    if (!wziety)
        out.push_back(s.back());
    return out;
}

void WyznaczPunktyMagnetyczne(const std::vector<TPunktTrasy> &punkty, std::vector<TPunktXY> &srodki,
                              std::vector<std::int32_t> &poczatkiOdcinkow)
{
    std::int32_t odcinek = 0;
    for (const TPunktMagnetyczny &m : PrzerzedzOdcinki(WyznaczOdcinki(punkty))) {
        if (m.Odcinek != odcinek) {
            // Positions count from the start of srodki, including points it held before the call.
            // Legs 0, 0, 0, 1, 1 in an empty list record just 3.
            poczatkiOdcinkow.push_back(static_cast<std::int32_t>(srodki.size()));
            odcinek = m.Odcinek;
        }
        srodki.push_back({m.X, m.Y});
    }
}

void WyznaczOdcinkiMagnetyczne(const std::vector<TPunktTrasy> &punkty,
                               std::vector<TPunktMagnetyczny> &wynik)
{
    for (const TPunktMagnetyczny &m : PrzerzedzOdcinki(WyznaczOdcinki(punkty)))
        wynik.push_back(m);
}

void UproscTrase(const std::vector<TPunktXY> &punkty, std::vector<TPunktXY> &wynik)
{
    std::vector<TPunktTrasy> numerowane;
    numerowane.reserve(punkty.size());
    // With the leg fixed at 0 the leg rule cannot fire, which leaves turns, length and short
    // pieces to decide.
    for (const TPunktXY &p : punkty)
        numerowane.push_back({p.X, p.Y, 0});
    for (const TPunktMagnetyczny &m : PrzerzedzOdcinki(WyznaczOdcinki(numerowane)))
        wynik.push_back({m.X, m.Y});
}

std::optional<QString> TekstTrasyPTV(const QString &nazwa, const std::vector<TPunktMagnetyczny> &odcinki,
                                     const std::vector<TPunktXY> &stacje, const Profil &profil)
{
    if (odcinki.empty())
        return std::nullopt;
    // The name is joined with + and not through arg, so a "%1" inside it stays plain text.
    QString t = QStringLiteral("[CLIENT]\r\nREQUEST=True\r\nROUTENAME=") + nazwa
                + QStringLiteral("\r\nVehicleprofile=") + profilPliku(profil) + QStringLiteral("\r\n");
    // Legs count from 0 and have a station at both ends: a last leg of 2 means 4 stations. The
    // stations passed in should match that number, as their coordinates are written from the list
    // itself.
    const int n = odcinki.back().Odcinek + 2;
    for (int i = 1; i <= n; ++i)
        t += QStringLiteral("STATION%1=Standort, 999999999\r\n").arg(i);
    t += QStringLiteral("[COORDINATES]\r\n");
    for (std::size_t i = 0; i < stacje.size(); ++i) {
        const auto [x, y] = mercator(stacje[i].X, stacje[i].Y);
        t += QStringLiteral("STATION%1=%2, %3\r\n").arg(i + 1).arg(x).arg(y);
    }
    // No leg has been opened yet; with 0 here the first leg would get no section header.
    std::int32_t odcinek = -1;
    int k = 1;
    for (const TPunktMagnetyczny &m : odcinki) {
        if (m.Odcinek != odcinek) {
            odcinek = m.Odcinek;
            // A leg's points go under the station it leads to, counted from 1, so leg 0 fills
            // Station2.
            t += QStringLiteral("[Station%1Segmentcenters]\r\n").arg(odcinek + 2);
            k = 1;
        }
        const auto [x, y] = mercator(m.X, m.Y);
        t += QStringLiteral("Point%1=%2,%3,%4\r\n")
                     .arg(k++)
                     .arg(x)
                     .arg(y)
                     .arg(static_cast<long long>(std::trunc(m.Kierunek)));
    }
    return t;
}

QString TekstCeluPTV(const QString &nazwa, const Profil &profil, double dl, double szer)
{
    const auto [x, y] = mercator(dl, szer);
    return QStringLiteral("[CLIENT]\r\nREQUEST=True\r\nROUTENAME=") + nazwa
           + QStringLiteral("\r\nVehicleprofile=") + profilPliku(profil)
           + QStringLiteral("\r\nSTATION1=Standort, 999999999\r\n[COORDINATES]\r\n")
           + QStringLiteral("STATION1=%1,%2\r\n").arg(x).arg(y);
}

bool ZapiszPlikTrasyPTV(const QString &plik, const QString &nazwa,
                        const std::vector<TPunktMagnetyczny> &odcinki,
                        const std::vector<TPunktXY> &stacje, std::size_t od, const Profil &profil,
                        QString *blad)
{
    // back() below is undefined on an empty list, so this check has to stay first.
    if (odcinki.empty()) {
        if (blad)
            *blad = QStringLiteral("no route segments");
        return false;
    }
    Ini ini;
    const QString klient = QStringLiteral("CLIENT");
    ini.ustaw(klient, QStringLiteral("REQUEST"), QStringLiteral("True"));
    ini.ustaw(klient, QStringLiteral("ROUTENAME"), nazwa);
    ini.ustaw(klient, QStringLiteral("Vehicleprofile"), profilPliku(profil));
    const int n = odcinki.back().Odcinek + 2;
    for (int i = 1; i <= n; ++i)
        ini.ustaw(klient, QStringLiteral("STATION%1").arg(i), QStringLiteral("Standort,999999999"));
    for (std::size_t i = 0; i < stacje.size(); ++i) {
        const auto [x, y] = mercator(stacje[i].X, stacje[i].Y);
        ini.ustaw(QStringLiteral("COORDINATES"), QStringLiteral("STATION%1").arg(i + 1),
                  QStringLiteral("%1,%2").arg(x).arg(y));
    }
    std::int32_t odcinek = -1;
    int k = 1;
    QString sekcja;
    // `od` drops only leading segments; the stations are still written in full, and the first
    // section starts at Point1 whatever the offset.
    for (std::size_t i = od; i < odcinki.size(); ++i) {
        const TPunktMagnetyczny &m = odcinki[i];
        if (m.Odcinek != odcinek) {
            odcinek = m.Odcinek;
            sekcja = QStringLiteral("Station%1Segmentcenters").arg(odcinek + 2);
            // Keys are replaced, not repeated, so a leg number returning after another leg would
            // overwrite its earlier points.
            k = 1;
        }
        const auto [x, y] = mercator(m.X, m.Y);
        ini.ustaw(sekcja, QStringLiteral("Point%1").arg(k++),
                  QStringLiteral("%1,%2,%3").arg(x).arg(y).arg(static_cast<long long>(std::trunc(m.Kierunek))));
    }
    return Robocze::ZapiszPlikCaly(plik, velmo::toCp1250(ini.tekst()), blad);
}

bool ZapiszZadanieTrasy(const QString &plik, const QString &nazwa,
                        const std::vector<TPunktTrasy> &punkty, const std::vector<TPunktXY> &stacje,
                        bool przerzedz, const Profil &profil, QString *blad)
{
    // Fewer than two vertices make no segments, so the call then fails with the reason set there.
    return ZapiszPlikTrasyPTV(plik, nazwa, odcinkiDoZapisu(punkty, przerzedz), stacje, 0, profil,
                              blad);
}

std::optional<QString> TekstTrasySygic(const std::vector<TPunktMagnetyczny> &odcinki,
                                       const std::vector<TPunktXY> &stacje)
{
    QStringList punkty, stacjeJson;
    // Counts the points written so far, stations included, because polyIdx is a position in that
    // list. Three midpoints on leg 0 and two on leg 1 put the stations at 0, 4 and 7.
    int i = 0;
    std::int32_t odcinek = -1;
    for (const TPunktMagnetyczny &m : odcinki) {
        if (m.Odcinek != odcinek) {
            odcinek = m.Odcinek;
            if (odcinek < 0 || std::size_t(odcinek) >= stacje.size())
                return std::nullopt;
            punkty << punktSygic(stacje[std::size_t(odcinek)].X, stacje[std::size_t(odcinek)].Y);
            stacjeJson << QStringLiteral("{\"polyIdx\":%1,\"wayPointType\":\"VIA\"}").arg(i);
            ++i;
        }
        punkty << punktSygic(m.X, m.Y);
        ++i;
    }
    // The last leg's end station closes the route. For an empty segment list this is station 0,
    // giving a request with the destination alone.
    const std::int32_t cel = odcinek + 1;
    if (cel < 0 || std::size_t(cel) >= stacje.size())
        return std::nullopt;
    punkty << punktSygic(stacje[std::size_t(cel)].X, stacje[std::size_t(cel)].Y);
    stacjeJson << QStringLiteral("{\"polyIdx\":%1,\"wayPointType\":\"DEST\"}").arg(i);
    return QStringLiteral("{\"polygon\":{\"lineString\":{\"points\":[") + punkty.join(u',')
           + QStringLiteral("]}},\"stations\":[") + stacjeJson.join(u',') + QStringLiteral("]}");
}

QString TekstCeluSygic(double dl, double szer)
{
    return QStringLiteral("{\"polygon\":{\"lineString\":{\"points\":[") + punktSygic(dl, szer)
           + QStringLiteral("]}},\"stations\":[{\"polyIdx\":0,\"wayPointType\":\"DEST\"}]}");
}

bool ZapiszPlikTrasySygic(const QString &plik, const std::vector<TPunktMagnetyczny> &odcinki,
                          const std::vector<TPunktXY> &stacje, QString *blad)
{
    const std::optional<QString> t = TekstTrasySygic(odcinki, stacje);
    // Returns before anything is written, so a file already at that path stays as it was.
    if (!t) {
        if (blad)
            *blad = QStringLiteral("a leg without its station");
        return false;
    }
    return Robocze::ZapiszPlikCaly(plik, velmo::toCp1250(*t), blad);
}

bool ZapiszZadanieTrasySygic(const QString &plik, const std::vector<TPunktTrasy> &punkty,
                             const std::vector<TPunktXY> &stacje, bool przerzedz, QString *blad)
{
    // Unlike the PTV counterpart, a path without segments still succeeds here if there is a
    // station to drive to and the file can be written.
    return ZapiszPlikTrasySygic(plik, odcinkiDoZapisu(punkty, przerzedz), stacje, blad);
}

} // namespace GeometriaTrasy
