/*
 * Turns routes, points and corridors into message content, and sets up a stay zone that watches a
 * corridor. The editor functions take a TEdytor and return a changed copy, while routes for the
 * text are thinned by PunktyPomiedzy, which merges the waypoints in first so that they survive the
 * thinning. TrasaKorytarza chooses between text block, PTV file and binary file, and reports a
 * failure in its result instead of attaching anything. DodajKontroleKorytarza depends on its
 * order: the corridor gets its server id, the zone that stores this id is saved locally, and only
 * then is the zone exported.
 */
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
    // An empty folder stays empty, which makes the path relative to the current directory. The
    // name depends only on the folder, time and extension, so equal arguments give the same file.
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
    // Both files share one time stamp and differ only in the last letter of the extension.
    trz.back() = u'z';
    QString powod;
    // The order matters: the folder must exist before the write, and the compression below reads
    // the file written here. Each early return leaves plik empty, so ok() is false.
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

// Lower limit of the spacing between written route points, so a short route with a large n is not
// written point by point.
constexpr double kMinKrokKm = 0.1;
// Starting value of the nearest-point search, above any distance on Earth, so the first point
// compared replaces it.
constexpr double kBrakOdleglosci = 9999999999.0;
constexpr int kUsuwanePunkty = 3;
// A route of up to this many points adds none of its own points to the block; only the waypoints
// go between start and end.
constexpr std::size_t kMaksPunktowBezScalania = 10;
constexpr std::size_t kMinPunktowNaPosredni = 4;

double Odleglosc(const TPunktXY &a, const TPunktXY &b)
{
    // The order turns round here: GeoPoint takes the latitude first, while X of a TPunktXY is the
    // longitude. Swapped arguments would still compile and give wrong distances.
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

// Start and end are written unconditionally, so pomiedzy needs to hold only what lies between
// them. With no points in between the block still has its two coordinate lines.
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
    // Everything behind the tag goes too, including text the user typed after the closing tag:
    // "A", a route block and "B" leave only "A" and its line break.
    const qsizetype i = tekst.indexOf(znacznik);
    return i < 0 ? tekst : tekst.left(i);
}

void DodajLinie(QString &tekst, const QString &linia)
{
    // The break is put before the new line and not after it, so an empty text gets no blank first
    // line and the result ends without a break.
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
            // The strict comparison keeps the first of several equally near points.
            if (d < najblizej) {
                najblizej = d;
                indeks = i;
            }
        }
        // Stepping back one centres the window on the nearest point. With P0 to P5 and P3 nearest,
        // P2, P3 and P4 give way and the list becomes P0, P1, waypoint, P5. With P5 nearest only
        // P4 and P5 are left to remove.
        if (indeks > 0)
            --indeks;
        // up to three points give way to the waypoint, but never an earlier waypoint: a
        // waypoint close to the one before would otherwise drop that one from the route sent to
        // the driver; the new one goes after the earlier ones it meets, keeping their order
        const std::size_t okno = std::min<std::size_t>(kUsuwanePunkty, lista.size() - indeks);
        // The partition moves earlier waypoints to the front of the window, in their order, and
        // leaves the plain route points behind them to be erased. A window of P2, W1, P4 becomes
        // W1 followed by the new waypoint.
        const auto od = lista.begin() + std::ptrdiff_t(indeks);
        const auto koniecOkna = std::stable_partition(
                od, od + std::ptrdiff_t(okno), [](const TPunktRoboczy &p) { return p.posredni; });
        // Counted before the erase, which invalidates koniecOkna; the insert position is then
        // built from a fresh begin().
        const std::ptrdiff_t zostaja = koniecOkna - od;
        lista.erase(koniecOkna, od + std::ptrdiff_t(okno));
        lista.insert(lista.begin() + std::ptrdiff_t(indeks) + zostaja, TPunktRoboczy{w, true});
    }
    return lista;
}

std::vector<TPunktXY> PunktyPomiedzy(const std::vector<TPunktXY> &trasa,
                                     const std::vector<TPunktXY> &posrednie, int n, bool korytarz)
{
    // Without a route or an allowance for route points the waypoints are returned as they are,
    // which also keeps n from being a zero divisor below.
    if (n < 1 || trasa.empty())
        return posrednie;
    double km = 0;
    for (std::size_t i = 1; i < trasa.size(); ++i)
        km += Odleglosc(trasa[i - 1], trasa[i]);
    // The spacing comes from the unmerged route: 100 km with n = 20 gives 5 km, while 1 km gives
    // 0.05 and is raised to 0.1. Waypoints are written whatever the spacing, so they come on top
    // of n.
    const double krok = std::max(km / n, kMinKrokKm);

    // The division is whole-number: a corridor with 15 points and 4 waypoints gives 3 and writes
    // the waypoints alone, while 16 points give 4 and are merged. The empty check must stand
    // before the division.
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
        // The distance restarts at each written point, waypoints included. With a 5 km spacing and
        // points 2 km apart, every third point is written, at 6 km. The first list point has
        // distance 0 and is written only when it is a waypoint; the caller adds the route's ends.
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
    // Cutting first makes a repeated insert replace the old block. A point block standing after
    // the old route goes with it, while one standing before it stays.
    TEdytor e{ObetnijPrzed(edytor.tekst, kTrasa), edytor.tytul};
    DopiszBlokTrasy(e.tekst, start, koniec, PunktyPomiedzy(trasa, posrednie, n));
    if (e.tytul.isEmpty())
        e.tytul = QStringLiteral("Trasa");
    return e;
}

TEdytor WstawPunkt(const TEdytor &edytor, double szerokosc, double dlugosc)
{
    TEdytor e{ObetnijPrzed(edytor.tekst, kPunkt), edytor.tytul};
    // Unlike a route, the point with both tags takes a single line.
    DodajLinie(e.tekst, kPunkt + TekstPunktu(szerokosc, dlugosc) + kPunktKoniec);
    if (e.tytul.isEmpty())
        e.tytul = QStringLiteral("Punkt");
    return e;
}

// Nothing is cut here, so calling this twice gives two blocks; TrasaKorytarza removes the old
// block before the call. The last argument turns on the corridor rule of PunktyPomiedzy.
TEdytor WstawTraseKorytarza(const TEdytor &edytor, const TRekBXML_Korytarz &k, int n)
{
    TEdytor e = edytor;
    DopiszBlokTrasy(
            e.tekst, ZMikrostopni(k.I_PP), ZMikrostopni(k.I_KKP),
            PunktyPomiedzy(ZMikrostopni(k.Trasa), ZMikrostopni(k.PunktyPosrednie), n, true));
    return e;
}

// Corridors ---------------------------------------------------------------------------------------

namespace {

const QString kZalacznik = QStringLiteral("<ZALWYS>");

QString Przytnij(const QString &tekst, int pojemnosc)
{
    return velmo::tekstPola(velmo::bajtyPola(tekst, pojemnosc), pojemnosc);
}

} // namespace

TRodzajTrasyKorytarza RodzajTrasyKorytarza(const TKomSMSPanelOpcje &opcje)
{
    if (opcje.TrasaPTV)
        return TRodzajTrasyKorytarza::PTV;
    if (opcje.TrasaBin)
        return TRodzajTrasyKorytarza::Binarna;
    return TRodzajTrasyKorytarza::Tekst;
}

TRekBXML_Korytarz *WybierzKorytarz(TOBXML_Korytarze &tabela)
{
    if (!tabela.WczytajZProstokatami())
        return nullptr;
    const int i = tabela.WybierzZListy(false);
    // The table keeps ownership; the pointer is good only as long as the record stays in
    // tabela.Rekordy.
    return i >= 0 ? tabela.Rekordy[std::size_t(i)].get() : nullptr;
}

TWynikKorytarza TrasaKorytarza(const TEdytor &edytor, const TOBXML_Korytarze &tabela,
                               const TRekBXML_Korytarz &k, TRodzajTrasyKorytarza rodzaj, int n,
                               TDateTime teraz, const TUslugiKorytarza &uslugi,
                               const QString &folderProgramu)
{
    TWynikKorytarza w;
    // The second cut works on the result of the first, so the text ends at whichever tag comes
    // earlier. Text and title are already changed when a route fails further on, so the caller has
    // to look at blad before using the editor content.
    w.edytor.tekst = ObetnijPrzed(ObetnijPrzed(edytor.tekst, kTrasa), kZalacznik);
    w.edytor.tytul = edytor.tytul.isEmpty() ? QStringLiteral("Trasa: ") + k.NAZWA : edytor.tytul;
    switch (rodzaj) {
    case TRodzajTrasyKorytarza::PTV: {
        const QString plik = NazwaPlikuTrasy(folderProgramu, teraz, QStringLiteral("bcr"));
        // the writer writes nothing for a corridor without route points: no attachment then
        if (!QDir().mkpath(QFileInfo(plik).absolutePath())
            || !tabela.ZapiszJakoTrasePTV(k, plik, k.NAZWA) || !QFileInfo::exists(plik)) {
            w.blad = QStringLiteral("Nie można zapisać pliku ") + plik;
            break;
        }
        w.zalaczniki.append(plik);
        DodajLinie(w.edytor.tekst, QStringLiteral("Trasa nawigacji PTV"));
        break;
    }
    case TRodzajTrasyKorytarza::Binarna: {
        // A copy, because the corridor is const and an empty route is replaced below by the
        // computed one. The points go into the file unthinned; n matters only for the text block.
        std::vector<velmo::MicroPoint> punkty = k.Trasa;
        if (punkty.empty()) {
            std::vector<velmo::GeoPoint> posrednie;
            posrednie.reserve(k.PunktyPosrednie.size());
            for (const velmo::MicroPoint &m : k.PunktyPosrednie)
                posrednie.push_back(Robocze::PunktZMikrostopni(m));
            std::vector<velmo::GeoPoint> droga;
            const int status = korytarze::WyznaczTrase(
                    Robocze::PunktZMikrostopni(k.I_PP), posrednie,
                    Robocze::PunktZMikrostopni(k.I_KKP), true, uslugi.wyznaczTrase, droga);
            // an unfinished road route would send the driver a route that ends somewhere on the way
            if (status != StatusXML::OK) {
                w.blad = QStringLiteral("Nie udało się wyznaczyć całej trasy (błąd %1)")
                                 .arg(status);
                break;
            }
            // The router works in degrees but the file writer takes millionths, so the route is
            // converted back. An empty result is still caught by ZapiszTraseBinarna, which reports
            // it as an error.
            punkty = korytarze::naMikro(droga);
        }
        const TPlikTrasy plik = ZapiszTraseBinarna(punkty, teraz, folderProgramu);
        if (!plik.ok()) {
            w.blad = plik.blad;
            break;
        }
        w.zalaczniki.append(plik.plik);
        DodajLinie(w.edytor.tekst, QStringLiteral("Trasa binarna (plik)"));
        break;
    }
    case TRodzajTrasyKorytarza::Tekst:
        // The editor passed in is already cut and titled, so the block lands at the end of the
        // remaining text and the title stays. This form has no attachment and sets no error.
        w.edytor = WstawTraseKorytarza(w.edytor, k, n);
        break;
    }
    return w;
}

void WypelnijStrefeKorytarza(TRekBXML_StrefaPobytu &r, const TOBXML_StrefyPobytu &strefy,
                             std::int32_t sn, const TRekBXML_Korytarz &k,
                             const QString &nazwaPojazdu, const TDaneKontroli &dane,
                             TDateTime teraz)
{
    using T = TOBXML_StrefyPobytu;
    // This has to come first, since the assignments below overwrite parts of the initialised
    // record.
    strefy.InicjujRekord(r);
    r.SN = sn;
    r.DATA = teraz;
    r.NAZWA = strefy.UnikalnaNazwa(T::NazwaStrefy(sn, k.NAZWA));
    // Ties the zone to the corridor by its server id, so the corridor must have been exported
    // before this is called.
    r.I_IDO = k.XID;
    r.I_TPP = 1;
    r.I_B1 = 1;
    r.I_TP = 0;
    r.I_TV = 0;
    r.I_AE = 0;
    r.I_DTG = 127;
    // Cut to the description field first; the SMS and e-mail texts below are taken from this
    // shortened version and cut again to their own fields.
    r.S_OP = Przytnij(QStringLiteral("Naruszenie ") + k.NAZWA + QStringLiteral(" przez pojazd ")
                              + nazwaPojazdu,
                      T::kOpis);
    r.Okna[0] = TOknoStrefy{dane.odData, dane.odCzas, dane.doData, dane.doCzas};
    // Only the first recipient slot is filled. Without a number both SMS fields stay as
    // InicjujRekord left them, and the same holds for the e-mail pair.
    if (!dane.sms.isEmpty()) {
        r.S_SA[0] = Przytnij(dane.sms, T::kNumerSMS);
        r.S_ST[0] = Przytnij(r.S_OP, T::kTekstSMS);
    }
    if (!dane.email.isEmpty()) {
        r.S_EA[0] = Przytnij(dane.email, T::kAdres);
        r.S_ET[0] = Przytnij(r.S_OP, T::kTekstEmail);
    }
}

TWynikKontroli DodajKontroleKorytarza(TOBXML_Korytarze &korytarze, TRekBXML_Korytarz &k,
                                      TOBXML_StrefyPobytu &strefy, std::int32_t sn,
                                      const TDaneKontroli &dane, TDateTime teraz,
                                      const TUslugiKorytarza &uslugi)
{
    TWynikKontroli w;
    const QString bladTytul = QStringLiteral("Błąd");
    if (TKorytarzeSynchroLogika::Niezsynchronizowany(k)) {
        // A list of one keeps the export to this corridor, so other unsent changes in the table
        // are not sent along.
        const std::vector<TRekBXML_Korytarz *> sam{&k};
        const int status = uslugi.eksportujKorytarz ? uslugi.eksportujKorytarz(korytarze, k)
                                                    : korytarze.WyslijNaSerwer(&sam);
        // a zone of a corridor the server does not know would watch nothing
        if (status != StatusXML::OK || k.XID <= 0) {
            w.tekst = QStringLiteral("Nie można wyeksportować korytarza na serwer");
            w.tytul = bladTytul;
            return w;
        }
        // Set as soon as the export succeeds, so the caller learns of it even when a later step
        // fails and no zone is made.
        w.korytarzWyeksportowany = true;
    }
    // The zones must be loaded before the new one is filled, because its name is made unique
    // against the names in this table.
    if (!strefy.WczytajAktualne()) {
        w.tekst = QStringLiteral("Nie można wczytać tabeli stref pobytu");
        w.tytul = bladTytul;
        return w;
    }
    // The supplied function wins over the global cache; with neither, the name is empty and the
    // zone's description ends without a vehicle.
    const QString pojazd = uslugi.nazwaPojazdu ? uslugi.nazwaPojazdu(sn)
                                               : (OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn)
                                                                : QString());
    auto nowy = strefy.NowyRekord();
    // Filled before it joins the table, so the search for a unique name does not meet the new
    // record itself.
    WypelnijStrefeKorytarza(*nowy, strefy, sn, k, pojazd, dane, teraz);
    // The table takes ownership and nowy is empty afterwards; r is the way to reach the record for
    // the export below.
    TRekBXML_StrefaPobytu *r = strefy.Dodaj(std::move(nowy));
    strefy.Sortuj();
    // Saved before the export, so when the server refuses the zone it remains in the local table
    // although utworzono stays false.
    if (!strefy.Zapisz()) {
        w.tekst = QStringLiteral("Nie można zapisać tabeli stref pobytu");
        w.tytul = bladTytul;
        return w;
    }
    const std::vector<TRekBXML_StrefaPobytu *> sama{r};
    const int status = uslugi.eksportujStrefe ? uslugi.eksportujStrefe(strefy, *r)
                                              : strefy.WyslijNaSerwer(&sama);
    if (status != StatusXML::OK) {
        w.tekst = QStringLiteral("Nie można wyeksportować powiadomienia na serwer");
        w.tytul = bladTytul;
        return w;
    }
    w.utworzono = true;
    w.tekst = QStringLiteral("Utworzono automatyczne powiadamianie");
    w.tytul = QStringLiteral("Wykonano");
    return w;
}

} // namespace KomRQ
