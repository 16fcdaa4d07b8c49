#include "messaging/KomRQ_Trasy.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"
#include "maps/CorridorCommon.h"
#include "maps/Korytarze_Synchro.h"
#include "messaging/KomRQ_Formy.h"
#include "messaging/KomSMSPanel_Opcje.h"
#include "server/DostepXML.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"
#include "tables/TekstRekordu.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace KomRQ {

// Binary route file -------------------------------------------------------------------------------

QString NazwaPlikuTrasy(const QString &folderProgramu, TDateTime czas, const QString &rozszerzenie)
{
    QString folder = folderProgramu;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("temp/trs")
           + QString::fromLatin1(Robocze::DataCzasTekstXML(czas)) + u'.' + rozszerzenie;
}

QByteArray RekordyTrasy(const std::vector<velmo::MicroPoint> &punkty)
{
    QByteArray bajty(qsizetype(punkty.size()) * 8, '\0');
    char *out = bajty.data();
    for (const velmo::MicroPoint &p : punkty) {
        // integer division truncates toward zero, west and south too
        qToLittleEndian<std::int32_t>(p.x / 10, out);
        qToLittleEndian<std::int32_t>(p.y / 10, out + 4);
        out += 8;
    }
    return bajty;
}

TPlikTrasy ZapiszTraseBinarna(const std::vector<velmo::MicroPoint> &punkty, TDateTime czas,
                              const QString &folderProgramu)
{
    TPlikTrasy w;
    if (punkty.empty()) {
        w.blad = QStringLiteral("Trasa nie ma punktów");
        return w;
    }
    const QString trs = NazwaPlikuTrasy(folderProgramu, czas, QStringLiteral("trs"));
    QString trz = trs;
    trz.back() = u'z';
    QString powod;
    if (!QDir().mkpath(QFileInfo(trs).absolutePath())
        || !Robocze::ZapiszPlikCaly(trs, RekordyTrasy(punkty), &powod)) {
        w.blad = QStringLiteral("Nie można zapisać pliku ") + trs;
        return w;
    }
    if (!Robocze::KompresujPlik(trs, trz, &powod)) {
        w.blad = QStringLiteral("Nie można zapisać pliku ") + trz;
        return w;
    }
    w.plik = trz;
    return w;
}

// Blocks in the editor ----------------------------------------------------------------------------

namespace {

const QString kTrasa = QStringLiteral("<TRASA>");
const QString kTrasaKoniec = QStringLiteral("</TRASA>");
const QString kPunkt = QStringLiteral("<PUNKT>");
const QString kPunktKoniec = QStringLiteral("</PUNKT>");

constexpr double kMinKrokKm = 0.1;
constexpr double kBrakOdleglosci = 9999999999.0;
constexpr int kUsuwanePunkty = 3;
constexpr std::size_t kMaksPunktowBezScalania = 10;
constexpr std::size_t kMinPunktowNaPosredni = 4;

double Odleglosc(const TPunktXY &a, const TPunktXY &b)
{
    return Robocze::OdlegloscKm(velmo::GeoPoint{a.Y, a.X}, velmo::GeoPoint{b.Y, b.X});
}

QString Linia(const TPunktXY &p)
{
    return TekstPunktu(p.Y, p.X);
}

TPunktXY ZMikrostopni(const velmo::MicroPoint &m)
{
    const velmo::GeoPoint g = Robocze::PunktZMikrostopni(m);
    return TPunktXY{g.lon, g.lat};
}

std::vector<TPunktXY> ZMikrostopni(const std::vector<velmo::MicroPoint> &l)
{
    std::vector<TPunktXY> w;
    w.reserve(l.size());
    for (const velmo::MicroPoint &m : l)
        w.push_back(ZMikrostopni(m));
    return w;
}

void DopiszBlokTrasy(QString &tekst, const TPunktXY &start, const TPunktXY &koniec,
                     const std::vector<TPunktXY> &pomiedzy)
{
    DodajLinie(tekst, kTrasa);
    DodajLinie(tekst, Linia(start));
    for (const TPunktXY &p : pomiedzy)
        DodajLinie(tekst, Linia(p));
    DodajLinie(tekst, Linia(koniec));
    DodajLinie(tekst, kTrasaKoniec);
}

} // namespace

QString ObetnijPrzed(const QString &tekst, QStringView znacznik)
{
    const qsizetype i = tekst.indexOf(znacznik);
    return i < 0 ? tekst : tekst.left(i);
}

void DodajLinie(QString &tekst, const QString &linia)
{
    if (!tekst.isEmpty() && !tekst.endsWith(u'\n') && !tekst.endsWith(u'\r'))
        tekst += u'\n';
    tekst += linia;
}

std::vector<TPunktRoboczy> ScalPosrednie(const std::vector<TPunktXY> &trasa,
                                         const std::vector<TPunktXY> &posrednie)
{
    std::vector<TPunktRoboczy> lista;
    lista.reserve(trasa.size() + posrednie.size());
    for (const TPunktXY &p : trasa)
        lista.push_back({p, false});
    for (const TPunktXY &w : posrednie) {
        std::size_t indeks = 0;
        double najblizej = kBrakOdleglosci;
        for (std::size_t i = 0; i < lista.size(); ++i) {
            const double d = Odleglosc(lista[i].punkt, w);
            if (d < najblizej) {
                najblizej = d;
                indeks = i;
            }
        }
        if (indeks > 0)
            --indeks;
        const std::size_t usun = std::min<std::size_t>(kUsuwanePunkty, lista.size() - indeks);
        const auto od = lista.begin() + std::ptrdiff_t(indeks);
        lista.erase(od, od + std::ptrdiff_t(usun));
        lista.insert(lista.begin() + std::ptrdiff_t(indeks), TPunktRoboczy{w, true});
    }
    return lista;
}

std::vector<TPunktXY> PunktyPomiedzy(const std::vector<TPunktXY> &trasa,
                                     const std::vector<TPunktXY> &posrednie, int n, bool korytarz)
{
    if (n < 1 || trasa.empty())
        return posrednie;
    double km = 0;
    for (std::size_t i = 1; i < trasa.size(); ++i)
        km += Odleglosc(trasa[i - 1], trasa[i]);
    const double krok = std::max(km / n, kMinKrokKm);

    const bool tylkoPosrednie = trasa.size() <= kMaksPunktowBezScalania
                                || (korytarz && !posrednie.empty()
                                    && trasa.size() / posrednie.size() < kMinPunktowNaPosredni);
    std::vector<TPunktRoboczy> lista;
    if (tylkoPosrednie) {
        lista.reserve(posrednie.size());
        for (const TPunktXY &w : posrednie)
            lista.push_back({w, true});
    } else {
        lista = ScalPosrednie(trasa, posrednie);
    }

    std::vector<TPunktXY> wynik;
    double droga = 0;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (i > 0)
            droga += Odleglosc(lista[i - 1].punkt, lista[i].punkt);
        if (droga > krok || lista[i].posredni) {
            wynik.push_back(lista[i].punkt);
            droga = 0;
        }
    }
    return wynik;
}

TEdytor WstawTrase(const TEdytor &edytor, const TPunktXY &start, const TPunktXY &koniec,
                   const std::vector<TPunktXY> &trasa, const std::vector<TPunktXY> &posrednie,
                   int n)
{
    TEdytor e{ObetnijPrzed(edytor.tekst, kTrasa), edytor.tytul};
    DopiszBlokTrasy(e.tekst, start, koniec, PunktyPomiedzy(trasa, posrednie, n));
    if (e.tytul.isEmpty())
        e.tytul = QStringLiteral("Trasa");
    return e;
}

TEdytor WstawPunkt(const TEdytor &edytor, double szerokosc, double dlugosc)
{
    TEdytor e{ObetnijPrzed(edytor.tekst, kPunkt), edytor.tytul};
    DodajLinie(e.tekst, kPunkt + TekstPunktu(szerokosc, dlugosc) + kPunktKoniec);
    if (e.tytul.isEmpty())
        e.tytul = QStringLiteral("Punkt");
    return e;
}

TEdytor WstawTraseKorytarza(const TEdytor &edytor, const TRekBXML_Korytarz &k, int n)
{
    TEdytor e = edytor;
    DopiszBlokTrasy(
            e.tekst, ZMikrostopni(k.I_PP), ZMikrostopni(k.I_KKP),
            PunktyPomiedzy(ZMikrostopni(k.Trasa), ZMikrostopni(k.PunktyPosrednie), n, true));
    return e;
}

} // namespace KomRQ
