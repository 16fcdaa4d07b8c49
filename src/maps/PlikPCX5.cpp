/*
 * Builds the text of a PCX5 track in memory and writes it out in one go. Ramka and Slad each fill
 * a new TPlik, while DodajZnacznikKonca extends one the caller already has. Points given as DDMM
 * words are turned into degrees first, so every point ends in the same Dodaj, which formats it,
 * appends a line and remembers it as text and as degrees. The texts serve the repeat check and the
 * degrees the end marker, so the marker must follow the last real point.
 */
#include "maps/PlikPCX5.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczePliki.h"


namespace PCX5 {

namespace {

// Steps 1 to 5 of the coordinate text, without the letter: the general text, its sign moved into
// the letter, "." as the separator (appended when missing), cut to 8 and padded to 8.
QByteArray liczba(double v, char &litera)
{
    QByteArray t = Robocze::MinusNaPolkule(QByteArray::number(v, 'g', 15), litera);
    const qsizetype przecinek = t.indexOf(',');
    if (przecinek >= 0)
        t[przecinek] = '.';
    // a whole number needs its point, or 52 degrees would read as 52000000
    if (!t.contains('.'))
        t += '.';
    // The cut drops digits without rounding: 52.406789 becomes 52.40678, while 52.5 is padded to
    // 52.50000.
    t.truncate(8);
    while (t.size() < 8)
        t += '0';
    return t;
}

QByteArray dwie(int v)
{
    return QByteArray::number(v).rightJustified(2, '0');
}

double stopnie(int ddmm, int ulamek)
{
    return Robocze::DDMMNaStopnie(ddmm, ulamek);
}

} // namespace

QByteArray TekstSzerokosci(double szer)
{
    char litera = 'N';
    const QByteArray t = liczba(szer, litera);
    return litera + t;
}

QByteArray TekstDlugosci(double dl)
{
    char litera = 'E';
    // Both axes share the eight-character number, and the extra zero makes the longitude one
    // wider: 16.92514 gives E016.92514.
    QByteArray t = '0' + liczba(dl, litera);
    while (t.size() < 9)
        t += '0';
    return litera + t;
}

QByteArray TekstCzasu(TDateTime czas)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(czas);
    return dwie(p.day) + '-' + Robocze::SkrotMiesiacaAng(p.month) + '-' + dwie(p.year % 100) + ' '
           + dwie(p.hour) + ':' + dwie(p.minute) + ':' + dwie(p.second);
}

QByteArray TPlik::Naglowek()
{
    return QByteArrayLiteral(
            "H  SOFTWARE NAME & VERSION\r\n"
            "I  PCX5 & 2.09\r\n"
            "\r\n"
            "H  R DATUM                IDX DA            DF            DX            DY            DZ\r\n"
            "M  E WGS 84               100 +0.000000e+00 +0.000000e+00 +0.000000e+00 +0.000000e+00 +0.000000e+00\r\n"
            "\r\n"
            "H  COORDINATE SYSTEM\r\n"
            "U  LAT LON DEG\r\n"
            "\r\n"
            "H  LATITUDE  LONGITUDE  DATE      TIME     ALT    ;track\r\n");
}

void TPlik::Dodaj(double szer, double dl, const QByteArray &czas)
{
    const QByteArray s = TekstSzerokosci(szer), d = TekstDlugosci(dl);
    // Equality is judged on the written texts, so a movement too small to show in eight characters
    // counts as none. Only the last written point is compared, so a track may return to an earlier
    // place.
    if (PomijajPowtorzenia && m_punkty > 0 && s == m_ostSzer && d == m_ostDl)
        return;
    m_linie += "T  " + s + ' ' + d + ' ' + czas + " -9999\r\n";
    m_ostSzer = s;
    m_ostDl = d;
    m_ostSzerSt = szer;
    m_ostDlSt = dl;
    ++m_punkty;
}

void TPlik::Dodaj(const TSlowa &p, const QByteArray &czas)
{
    Dodaj(stopnie(p.szerDDMM, p.szerUlamek), stopnie(p.dlDDMM, p.dlUlamek), czas);
}

bool TPlik::Zapisz(const QString &plik) const
{
    return Robocze::ZapiszPlikCaly(plik, Tekst());
}

TPlik Ramka(double szer, double dl, double w, double h)
{
    TPlik p;
    const QByteArray czas(kCzasRamki);
    p.Dodaj(szer - h, dl - w, czas);
    p.Dodaj(szer - h, dl + w, czas);
    p.Dodaj(szer + h, dl + w, czas);
    p.Dodaj(szer + h, dl - w, czas);
    p.Dodaj(szer - h, dl - w, czas);
    return p;
}

TPlik Slad(const std::vector<TSlowa> &zapamietane, const TSlowa &b)
{
    TPlik p;
    const QByteArray czas(kCzasSladu);
    for (const TSlowa &z : zapamietane)
        p.Dodaj(z, czas);
    p.Dodaj(b, czas);
    // The flag is a closed outline: from the current position to two corners 20 fraction units
    // higher and 20 to either side, then back.
    p.Dodaj({b.szerDDMM, b.szerUlamek + 20, b.dlDDMM, b.dlUlamek + 20}, czas);
    p.Dodaj({b.szerDDMM, b.szerUlamek + 20, b.dlDDMM, b.dlUlamek - 20}, czas);
    p.Dodaj(b, czas);
    return p;
}

void DodajZnacznikKonca(TPlik &trasa, const QByteArray &czas)
{
    if (trasa.LiczbaPunktow() == 0)
        return;
    // Copied before the loop because each Dodaj below moves the last written point, and the later
    // corners would otherwise be measured from the earlier ones.
    const double s = trasa.OstatniaSzerokosc(), d = trasa.OstatniaDlugosc();
    static constexpr double kPunkty[12][2] = {
            {0.004, 0},      {0.002, 0.007},  {-0.002, 0.007}, {-0.004, 0},
            {-0.002, -0.007}, {0.002, -0.007}, {0.004, 0},      {-0.004, 0},
            {-0.002, 0.007}, {0.002, -0.007}, {-0.002, -0.007}, {0.002, 0.007}};
    for (const auto &k : kPunkty) {
        TSlowa w;
        Robocze::StopnieNaDDMM(s + k[0], w.szerDDMM, w.szerUlamek);
        Robocze::StopnieNaDDMM(d + k[1], w.dlDDMM, w.dlUlamek);
        trasa.Dodaj(w, czas);
    }
}

} // namespace PCX5
