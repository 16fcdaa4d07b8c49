/*
 * Edits road corridors on a working copy: PokazKorytarz loads the current record into the fields,
 * the map and menu commands change the fields, and Zastosuj writes them back and saves the table.
 * Working points are in degrees, record points in microdegrees, and the conversion happens where
 * the two meet. Biezacy is a bare pointer into the table, so it has to be set anew whenever the
 * table is reloaded or its record removed. Map commands come in two steps: MouseDown notes the
 * position and the route point under it, and the commands then act on what was noted. The window
 * is reached through callbacks, most of them checked before use because they may be unset.
 */
#include "maps/KorytarzeED.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "maps/CorridorCommon.h"
#include "platform/UiServices.h"
#include "tables/BXML_Korytarze.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>

using velmo::GeoPoint;
using velmo::MicroPoint;

namespace {

const QString kUwaga = QStringLiteral("Uwaga");

// Distance in whole metres, rounded to the nearest.
std::int64_t metry(const GeoPoint &a, const GeoPoint &b)
{
    return std::llround(Robocze::OdlegloscKm(a, b) * 1000.0);
}

// The hit area is a square, and its border is outside: a difference of exactly kTrafienie on
// either axis is a miss.
bool blisko(QPoint a, QPoint b)
{
    return std::abs(a.x() - b.x()) < TKorytarzeEDLogika::kTrafienie
           && std::abs(a.y() - b.y()) < TKorytarzeEDLogika::kTrafienie;
}

std::vector<GeoPoint> naStopnie(const std::vector<MicroPoint> &l)
{
    std::vector<GeoPoint> w;
    w.reserve(l.size());
    for (const MicroPoint &p : l)
        w.push_back(Robocze::PunktZMikrostopni(p));
    return w;
}

} // namespace

TKorytarzeEDLogika::TKorytarzeEDLogika(std::unique_ptr<TOBXML_Korytarze> tabela)
    : m_tabela(tabela ? std::move(tabela) : std::make_unique<TOBXML_Korytarze>())
{
    // FormCreate
    m_tabela->WczytajZProstokatami();
    // The first record is only made current here; its data reach the fields when Pokaz runs.
    if (m_tabela->LiczbaRekordow() > 0)
        Biezacy = m_tabela->Rekord(0);
}

TKorytarzeEDLogika::~TKorytarzeEDLogika() = default;

void TKorytarzeEDLogika::odswiezMape() const
{
    if (uslugi.odswiezMape)
        uslugi.odswiezMape();
}

void TKorytarzeEDLogika::zmiany()
{
    Zmodyfikowany = true;
    odswiezMape();
}

void TKorytarzeEDLogika::etykiety()
{
    // The kilometres are rounded once, after adding: two stretches of 0.4 km show as "1km", where
    // rounding each would give 0. A route of fewer than two points shows "0km".
    double km = 0;
    for (std::size_t i = 1; i < Trasa.size(); ++i)
        km += Robocze::OdlegloscKm(Trasa[i - 1], Trasa[i]);
    TekstDlugosci = QString::number(std::llround(km)) + QStringLiteral("km");
    TekstPunktow = QString::number(Trasa.size()) + QStringLiteral("pkt");
    if (uslugi.polaZmienione)
        uslugi.polaZmienione();
}

void TKorytarzeEDLogika::Pokaz()
{
    ZamknietoZapisem = false;
    Zaznaczony = {};
    Zajety = false;
    PunktPodWcisnieciem = -1;
    PozycjaWstawiania = -1;
    // This runs before PokazanoRaz is set, so the first showing starts the one-second timer
    // instead of fitting the map at once. Later showings fit it directly.
    if (Biezacy)
        PokazKorytarz();
    PokazanoRaz = true;
    // A corridor asked for in advance is opened after the normal loading, so it replaces the
    // current one. The -1 makes the request count once; the next showing keeps the user's own
    // choice.
    if (IdDoOtwarcia > 0) {
        PokazKorytarzId(IdDoOtwarcia);
        IdDoOtwarcia = -1;
    }
}

void TKorytarzeEDLogika::TickPokazCalosc()
{
    if (uslugi.pokazCalosc)
        uslugi.pokazCalosc();
}

void TKorytarzeEDLogika::PokazKorytarz()
{
    Trasa.clear();
    Posrednie.clear();
    Poczatek = Koniec = {};
    // Without a record the fields are emptied, and the window is told so that it does not go on
    // showing the old corridor.
    if (!Biezacy) {
        Nazwa.clear();
        Szerokosc.clear();
        Opis.clear();
        Kolor = 255;
        if (uslugi.polaZmienione)
            uslugi.polaZmienione();
        return;
    }
    const TRekBXML_Korytarz &r = *Biezacy;
    Nazwa = r.NAZWA;
    Kolor = r.I_KK;
    Szerokosc = QString::number(r.I_ML);
    Opis = r.S_OP;
    Poczatek = Robocze::PunktZMikrostopni(r.I_PP);
    Koniec = Robocze::PunktZMikrostopni(r.I_KKP);
    Trasa = naStopnie(r.Trasa);
    Posrednie = naStopnie(r.PunktyPosrednie);
    if (PokazanoRaz) {
        if (uslugi.pokazCalosc)
            uslugi.pokazCalosc();
    } else if (uslugi.startTimera) {
        uslugi.startTimera(1000);
    }
    // Loading is not an edit. A caller that has put unsaved data into the record must set the flag
    // again after this method, as ImportZPliku does.
    Zmodyfikowany = false;
    etykiety();
}

bool TKorytarzeEDLogika::CzyZmieniony() const
{
    if (!Biezacy)
        return false;
    // Only the four typed fields are compared. Changes to points are not seen here, which is why
    // callers ask for Zmodyfikowany as well. The width is compared as text, so "0100" differs from
    // a stored 100.
    return Nazwa != Biezacy->NAZWA || Kolor != Biezacy->I_KK
           || Szerokosc != QString::number(Biezacy->I_ML) || Opis != Biezacy->S_OP;
}

void TKorytarzeEDLogika::ZapiszDoRekordu()
{
    if (!Biezacy)
        return;
    TRekBXML_Korytarz &r = *Biezacy;
    r.NAZWA = Nazwa.left(TOBXML_Korytarze::kNazwa);
    r.I_KK = Kolor;
    // A width that is not a whole number, an empty text included, is stored as 0.
    bool ok = false;
    const int w = Szerokosc.trimmed().toInt(&ok);
    r.I_ML = ok ? w : 0;
    r.S_OP = Opis.left(TOBXML_Korytarze::kOpis);
    korytarze::UstawPunkty(r, Poczatek, Koniec, Posrednie, Trasa);
    r.XMODDATA = velmo::now();
}

bool TKorytarzeEDLogika::zapiszTabele()
{
    return korytarze::ZapiszTabele(*m_tabela);
}

bool TKorytarzeEDLogika::Zastosuj()
{
    // The fields go into the record before the table is written, as the table saves its records
    // and knows nothing of the working copy.
    ZapiszDoRekordu();
    if (!zapiszTabele())
        return false; // the edits stay pending
    Zmodyfikowany = false;
    // The mark, a number from 0 to 9999, changes only after a successful save, so a failed one
    // does not announce new data.
    if (oglowny)
        oglowny->ZnacznikKorytarzy = std::int32_t(QRandomGenerator::global()->bounded(10000));
    return true;
}

// True means nothing is left to save: there were no changes, or they were written. False comes
// only from a failed save.
bool TKorytarzeEDLogika::bZast()
{
    if (Zmodyfikowany || CzyZmieniony())
        return Zastosuj();
    return true;
}

bool TKorytarzeEDLogika::Zamknij()
{
    // ZamknietoZapisem is set only once the save has worked; after a failure the window has to
    // stay open with the edits.
    if (!bZast())
        return false;
    ZamknietoZapisem = true;
    return true;
}

bool TKorytarzeEDLogika::PrzeliczTrase(bool dokladnie)
{
    // The start, the intermediate points in their order and the end go in, and the route comes
    // back in Trasa.
    const int status = korytarze::WyznaczTrase(Poczatek, Posrednie, Koniec, dokladnie,
                                               uslugi.wyznaczTrase, Trasa);
    // Repeated points go before the labels are made, so the number shown is that of the points
    // kept.
    Robocze::UsunPowtorzonePunkty(Trasa);
    etykiety();
    odswiezMape();
    // The labels and the map already show what was calculated. A partial route stays in Trasa, and
    // false only reports that it is not complete.
    if (status != 200) {
        korytarze::KomunikatTrasyCzesciowej(status);
        return false;
    }
    return true;
}

TRekBXML_Korytarz *TKorytarzeEDLogika::nowyRekord(const QString &nazwa)
{
    const std::int32_t id = m_tabela->NowyIdLokalny();
    std::unique_ptr<TRekBXML_Korytarz> r = m_tabela->NowyRekord();
    r->XID = id;
    r->NAZWA = nazwa.left(TOBXML_Korytarze::kNazwa);
    // The table takes over the record and the returned pointer stays its property. The record is
    // only in memory so far; saving it and making it current are left to the caller.
    return m_tabela->Dodaj(std::move(r));
}

void TKorytarzeEDLogika::Nowy()
{
    // The question comes before the points are cleared, since saving reads the working fields.
    if ((Zmodyfikowany || CzyZmieniony()) && Robocze::Potwierdz(QStringLiteral("Czy zapisać zmiany?")))
        bZast();
    Poczatek = Koniec = {};
    Trasa.clear();
    Posrednie.clear();
    odswiezMape();
    // Without a callback to ask with, the result is the same as when the user cancels.
    const std::optional<QString> nazwa
            = uslugi.zapytajNazwe ? uslugi.zapytajNazwe(QStringLiteral("Podaj nazwę korytarza"), QString(),
                                                        kDlugoscNazwy)
                                  : std::nullopt;
    if (!nazwa)
        return;
    Biezacy = nowyRekord(nazwa->left(kDlugoscNazwy));
    PokazKorytarz();
}

void TKorytarzeEDLogika::Usun()
{
    if (!Biezacy || !Robocze::Potwierdz())
        return;
    // The table removes by position, so the record's place is looked up first. A negative position
    // means it is not in the table and nothing is removed.
    const int i = m_tabela->PozycjaRekordu(Biezacy);
    if (i < 0)
        return;
    m_tabela->Usun(i);
    zapiszTabele();
    // The pointer must be dropped before PokazKorytarz, which would otherwise read the record just
    // removed. With null it empties the fields.
    Biezacy = nullptr;
    PokazKorytarz();
    odswiezMape();
}

void TKorytarzeEDLogika::Wybierz()
{
    // Choosing another corridor overwrites the working fields, so pending changes are offered for
    // saving first.
    if ((Zmodyfikowany || CzyZmieniony()) && Robocze::Potwierdz(QStringLiteral("Czy zapisać zmiany?")))
        bZast();
    const int i = m_tabela->WybierzZListy(false);
    if (i < 0)
        return;
    Biezacy = m_tabela->Rekord(i);
    PokazKorytarz();
}

bool TKorytarzeEDLogika::ZapiszNowyKorytarz(const GeoPoint &start, const GeoPoint &koniec,
                                            const std::vector<GeoPoint> &posrednie,
                                            const std::vector<GeoPoint> &trasa,
                                            const std::vector<std::int32_t> *odcinki,
                                            std::int32_t &noweId, const QString &proponowana)
{
    // The id is 0 on every way out except success, so a caller can tell from it alone.
    noweId = 0;
    // The limit is checked before the name is asked for, so nobody types a name for a corridor
    // that cannot be kept.
    if (trasa.size() > std::size_t(kMaksPunktow)) {
        Robocze::Komunikat(QStringLiteral("Zbyt wiele punktów korytarza"),
                           QStringLiteral("Nie można żapisać korytarza"));
        return false;
    }
    const std::optional<QString> nazwa
            = uslugi.zapytajNazwe
                      ? uslugi.zapytajNazwe(QStringLiteral("Podaj nazwę korytarza"), proponowana, kDlugoscNazwy)
                      : std::nullopt;
    if (!nazwa)
        return false;
    TRekBXML_Korytarz *poprzedni = Biezacy;
    TRekBXML_Korytarz *r = nowyRekord(nazwa->left(kDlugoscNazwy));
    // The given points go straight into the record. The working fields are left alone, so saving a
    // corridor from elsewhere does not disturb what a hidden editor holds.
    korytarze::UstawPunkty(*r, start, koniec, posrednie, trasa, odcinki);
    // When the file cannot be written, the new record is taken out again and the former one stays
    // current, so that memory does not hold a corridor the caller was told had failed.
    if (!zapiszTabele()) {
        m_tabela->Usun(m_tabela->PozycjaRekordu(r));
        Biezacy = poprzedni;
        return false;
    }
    noweId = r->XID;
    Biezacy = r;
    // a visible window shows the new corridor at once; its previous working points never reach it
    if (uslugi.oknoWidoczne && uslugi.oknoWidoczne())
        PokazKorytarz();
    return true;
}

bool TKorytarzeEDLogika::ZapiszKorytarzZTrasy(const std::vector<MicroPoint> &slad, const QString &nazwa)
{
    // Three points are the least: a start, an end and something between them for the route.
    if (slad.size() <= 2)
        return false;
    if (slad.size() > std::size_t(kMaksPunktow)) {
        Robocze::Komunikat(QStringLiteral("Zbyt wiele punktów korytarza"),
                           QStringLiteral("Nie można żapisać korytarza"));
        return false;
    }
    TRekBXML_Korytarz *poprzedni = Biezacy;
    TRekBXML_Korytarz *r = nowyRekord(nazwa);
    r->I_PP = slad.front();
    r->I_KKP = slad.back();
    // The ends are kept in their own fields and the route gets only what lies between: a track of
    // 5 points gives a route of 3. The check above guarantees that at least one is left.
    r->Trasa.assign(slad.begin() + 1, slad.end() - 1);
    if (!zapiszTabele()) {
        m_tabela->Usun(m_tabela->PozycjaRekordu(r));
        Biezacy = poprzedni;
        return false;
    }
    Biezacy = r;
    if (uslugi.oknoWidoczne && uslugi.oknoWidoczne())
        PokazKorytarz();
    return true;
}

// An unknown id changes nothing: the current corridor and its fields stay as they were.
void TKorytarzeEDLogika::PokazKorytarzId(std::int32_t id)
{
    TRekBXML_Korytarz *r = nullptr;
    for (const auto &k : m_tabela->Rekordy)
        if (k->XID == id) {
            r = k.get();
            break;
        }
    if (!r)
        return;
    Biezacy = r;
    if (uslugi.nowaMapa)
        uslugi.nowaMapa();
    PokazKorytarz();
}

void TKorytarzeEDLogika::PrzeladujKorytarze()
{
    // Reloading replaces the records, so the old Biezacy must not be used afterwards; the first
    // record takes its place. The working fields still hold the former corridor until
    // PokazKorytarz is called.
    m_tabela->WczytajZProstokatami();
    Biezacy = m_tabela->LiczbaRekordow() > 0 ? m_tabela->Rekord(0) : nullptr;
}

// ---- the route file import -------------------------------------------------------------------

GeoPoint TKorytarzeEDLogika::MerkatorNaStopnie(double x, double y)
{
    constexpr double pi = std::numbers::pi;
    GeoPoint p;
    // The divisor is pi times 6371000, half the circumference of the sphere used in the next line,
    // so an x of that size gives exactly 180 degrees.
    p.lon = x * 180.0 / 20015086.796020572723;
    // The inverse of the spherical Mercator projection. For y = 0 the exponent gives 1, the
    // arctangent pi/4, and twice that less pi/2 is 0, the equator.
    p.lat = (2.0 * std::atan(std::exp(y / 6371000.0)) - pi / 2.0) * 180.0 / pi;
    return p;
}

bool TKorytarzeEDLogika::LiniaBcr(const QString &linia, MicroPoint &p)
{
    if (!linia.startsWith(QStringLiteral("Point")))
        return false;
    // In "Point1=2001508,6800000,x" the part after "=" is cut at its first two commas: x is
    // 2001508, about 18 degrees east, and y is 6800000. The second comma must be there, and what
    // follows it is ignored.
    const int rowna = linia.indexOf(QLatin1Char('='));
    if (rowna < 0)
        return false;
    const QString reszta = linia.mid(rowna + 1);
    const int c1 = reszta.indexOf(QLatin1Char(','));
    const int c2 = c1 < 0 ? -1 : reszta.indexOf(QLatin1Char(','), c1 + 1);
    if (c2 < 0)
        return false;
    // Text that is not a whole number becomes -1. A line whose two values both come out as -1 is
    // no point, and `p` is then left untouched.
    auto liczba = [](const QString &t) {
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        return ok ? v : -1;
    };
    const int x = liczba(reszta.left(c1));
    const int y = liczba(reszta.mid(c1 + 1, c2 - c1 - 1));
    if (x == -1 && y == -1)
        return false;
    p = Robocze::PunktNaMikrostopnie(MerkatorNaStopnie(x, y));
    return true;
}

// No value means the file could not be opened or read. An empty list means it was read and holds
// no points, and ImportZPliku treats the two differently.
std::optional<std::vector<MicroPoint>> TKorytarzeEDLogika::CzytajPlikBcr(const QString &plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    std::vector<MicroPoint> slad;
    // line by line: only the points are kept of a file of any size
    while (!f.atEnd()) {
        const QByteArray bajty = f.readLine();
        // A read error can leave atEnd() false for ever, so it has to end the loop here. An empty
        // result without an error is just not a point.
        if (bajty.isEmpty() && f.error() != QFileDevice::NoError)
            return std::nullopt;
        MicroPoint p;
        // Trimming takes off the line end and leading blanks, since LiniaBcr expects the key at
        // the very start.
        if (LiniaBcr(QString::fromLatin1(bajty).trimmed(), p))
            slad.push_back(p);
    }
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return slad;
}

std::int64_t TKorytarzeEDLogika::DlugoscSladuM(const std::vector<MicroPoint> &slad)
{
    std::int64_t m = 0;
    // Each stretch is rounded to whole metres before it is added, so very short ones can vanish:
    // two of 0.4 m add up to 0.
    for (std::size_t i = 1; i < slad.size(); ++i)
        m += metry(Robocze::PunktZMikrostopni(slad[i - 1]), Robocze::PunktZMikrostopni(slad[i]));
    return m;
}

void TKorytarzeEDLogika::ImportTrasy()
{
    // Checked before the file dialog opens, so the user does not pick a file in vain.
    if (!Biezacy) {
        Robocze::Komunikat(QStringLiteral("Brak korytarza - utwórz lub wybierz"), kUwaga);
        return;
    }
    const QString plik = velmo::ui().chooseOpenFile(QStringLiteral("Import trasy z Map&Guide"),
                                                    QStringLiteral("Plik Map&Guide (*.bcr)"));
    if (plik.isEmpty())
        return;
    ImportZPliku(plik);
}

void TKorytarzeEDLogika::ImportZPliku(const QString &plik)
{
    // Checked again because this method can be called without ImportTrasy and writes through
    // Biezacy below.
    if (!Biezacy) {
        Robocze::Komunikat(QStringLiteral("Brak korytarza - utwórz lub wybierz"), kUwaga);
        return;
    }
    // the file is read before anything of the corridor changes: an unreadable file keeps its route
    std::optional<std::vector<MicroPoint>> slad = CzytajPlikBcr(plik);
    if (!slad) {
        Robocze::Komunikat(QStringLiteral("Nie można odczytać pliku ") + QFileInfo(plik).fileName(), kUwaga);
        return;
    }
    Biezacy->Trasa.clear();
    Biezacy->PunktyPosrednie.clear();
    // On return the list holds the calculated route, or the file's own points when they were too
    // few or too short to calculate from. Whichever it is becomes the record's route.
    TrasaZImportu(*slad);
    Biezacy->Trasa = *slad;
    // An empty list has no first or last point, so the record's old ends stay.
    if (!slad->empty()) {
        Biezacy->I_PP = slad->front();
        Biezacy->I_KKP = slad->back();
    }
    PokazKorytarz();
    // Must follow PokazKorytarz, which clears the flag. The imported route is only in the record
    // in memory, and without the flag closing would not save it.
    Zmodyfikowany = true;
}

void TKorytarzeEDLogika::TrasaZImportu(std::vector<MicroPoint> &slad)
{
    // Both refusals return with the list unchanged after telling the user; the caller still stores
    // it.
    if (slad.size() <= 2) {
        Robocze::Komunikat(QStringLiteral("Za mała liczba punktów trasy: ") + QString::number(slad.size()),
                           kUwaga);
        return;
    }
    if (DlugoscSladuM(slad) < kMinDlugoscImportuM) {
        Robocze::Komunikat(QStringLiteral("Trasa za krótka"), kUwaga);
        return;
    }
    // The working fields serve as scratch space for the calculation. The file's first and last
    // points become the ends and the others intermediate points: a file of 5 points gives 3 of
    // them.
    Trasa.clear();
    Posrednie.clear();
    Poczatek = Robocze::PunktZMikrostopni(slad.front());
    Koniec = Robocze::PunktZMikrostopni(slad.back());
    for (std::size_t i = 1; i + 1 < slad.size(); ++i)
        Posrednie.push_back(Robocze::PunktZMikrostopni(slad[i]));
    Zmodyfikowany = true;
    PrzeliczTrase(false);
    // The route found replaces the file's points, also when it is only partial. The working lists
    // are emptied because the caller loads them again from the record.
    slad = korytarze::naMikro(Trasa);
    Trasa.clear();
    Posrednie.clear();
}

// ---- the map side ----------------------------------------------------------------------------

void TKorytarzeEDLogika::MouseDown(Qt::MouseButton b, QPoint p, QPoint kursor)
{
    // Noted before any branch, since the adding modes below and the menu commands later take their
    // map point from it.
    PozycjaWcisniecia = p;
    // While this mode is on, a press does not search for points: the right button ends the mode,
    // any other adds a point and leaves it on.
    if (WstawNaKoniec) {
        if (b == Qt::RightButton)
            WstawNaKoniec = false;
        else
            DodajNaKoniec();
        return;
    }
    if (WstawNaPoczatek) {
        if (b == Qt::RightButton)
            WstawNaPoczatek = false;
        else
            DodajNaPoczatek();
        return;
    }
    PunktPodWcisnieciem = -1;
    if (!widok.naPiksel || !widok.liniowo)
        return;
    // An intermediate point wins over a route point beneath it: the search ends with
    // PunktPodWcisnieciem at -1, so a right click there opens the general menu. These points are
    // compared by naPiksel with the cursor, route points by liniowo with the press position.
    for (const GeoPoint &q : Posrednie)
        if (blisko(widok.naPiksel(q), kursor))
            return;
    // Where several route points are close enough, the earliest in the route is taken.
    for (std::size_t i = 0; i < Trasa.size(); ++i)
        if (blisko(widok.liniowo(Trasa[i]), p)) {
            PunktPodWcisnieciem = int(i);
            return;
        }
}

TKorytarzeEDLogika::Menu TKorytarzeEDLogika::MouseUp(Qt::MouseButton b)
{
    if (b != Qt::RightButton)
        return Menu::Brak;
    // Rests on the search done by the preceding MouseDown; a value of -1 means that no route point
    // was hit.
    return PunktPodWcisnieciem >= 0 ? Menu::Punktu : Menu::Ogolne;
}

QString TKorytarzeEDLogika::OtworzMenuOgolne(QPoint kursor)
{
    PosredniPodKursorem = -1;
    if (widok.naPiksel)
        for (std::size_t i = 0; i < Posrednie.size(); ++i)
            if (blisko(widok.naPiksel(Posrednie[i]), kursor))
                PosredniPodKursorem = int(i);
    return PosredniPodKursorem >= 0 ? QStringLiteral("Usuń punkt pośredni")
                                    : QStringLiteral("Punkt pośredni trasy");
}

QStringList TKorytarzeEDLogika::PozycjeMenuOgolnego()
{
    return {QStringLiteral("Początek trasy"),
            QStringLiteral("Koniec trasy"),
            QStringLiteral("Punkt pośredni trasy"),
            QStringLiteral("Przelicz trasę"),
            QStringLiteral("Przelicz trasę dla komunikatora (zwiększona dokładność)"),
            QStringLiteral("Usuń trasę"),
            QStringLiteral("Dodaj ręcznie punkt na początek"),
            QStringLiteral("Dodaj ręcznie punkt w środek"),
            QStringLiteral("Dodaj ręcznie punkt na koniec"),
            QStringLiteral("Kopiuj trasę"),
            QStringLiteral("Wstaw jako nową"),
            QStringLiteral("Wstaw na koniec istniejącej"),
            QStringLiteral("Wstaw na początek istniejącej")};
}

namespace {
GeoPoint wPikselu(const TKorytarzeEDLogika::TWidok &w, QPoint p)
{
    // Without a view conversion the result is the point 0, 0.
    return w.zPiksela ? w.zPiksela(p) : GeoPoint{};
}
} // namespace

void TKorytarzeEDLogika::PoczatekTrasy()
{
    // Only the end point moves here. The route itself stays as it is until PrzeliczMenu is used.
    Poczatek = wPikselu(widok, PozycjaWcisniecia);
    odswiezMape();
}

void TKorytarzeEDLogika::KoniecTrasy()
{
    Koniec = wPikselu(widok, PozycjaWcisniecia);
    odswiezMape();
}

void TKorytarzeEDLogika::PunktPosredni()
{
    // One menu entry does two jobs. OtworzMenuOgolne has noted whether an intermediate point was
    // under the cursor: if so it is removed, otherwise a new one is added. The index is checked
    // again because the list may have become shorter since then.
    if (PosredniPodKursorem >= 0 && PosredniPodKursorem < int(Posrednie.size())) {
        Posrednie.erase(Posrednie.begin() + PosredniPodKursorem);
        PosredniPodKursorem = -1;
    } else {
        const GeoPoint p = wPikselu(widok, PozycjaWcisniecia);
        const int gdzie = WybierzMiejscePunktu();
        // The answer is the index the new point will have: with 3 points, 0 puts it first and 3
        // last. A negative answer means the user gave up.
        if (gdzie >= 0)
            Posrednie.insert(Posrednie.begin() + std::min<int>(gdzie, int(Posrednie.size())), p);
    }
    odswiezMape();
}

int TKorytarzeEDLogika::WybierzMiejscePunktu()
{
    const int n = int(Posrednie.size());
    // The first intermediate point has only one possible place, so nothing is asked.
    if (n == 0)
        return 0;
    const int wybor = uslugi.wybierzMiejsce ? uslugi.wybierzMiejsce(n) : -1;
    if (wybor < 0)
        return -1;
    return std::min(wybor, n);
}

void TKorytarzeEDLogika::PrzeliczMenu(bool dokladnie)
{
    Zmodyfikowany = true;
    // A route needs both ends. Without them only the map is redrawn and the old route stays.
    if (Ustawiony(Poczatek) && Ustawiony(Koniec))
        PrzeliczTrase(dokladnie);
    else
        odswiezMape();
}

void TKorytarzeEDLogika::UsunTrase()
{
    Poczatek = Koniec = {};
    Posrednie.clear();
    Trasa.clear();
    // Only the working copy is emptied; the record keeps its route until the changes are saved.
    zmiany();
}

void TKorytarzeEDLogika::DodajNaPoczatek()
{
    // Repeated presses in the adding mode each go to the front, so the points end up in the
    // reverse order of the clicks.
    Trasa.insert(Trasa.begin(), wPikselu(widok, PozycjaWcisniecia));
    zmiany();
}

void TKorytarzeEDLogika::DodajWSrodek()
{
    // The place comes from UsunPunkt: a point has to be deleted first to show where the new ones
    // belong.
    if (Trasa.empty() || PozycjaWstawiania < 0)
        return;
    const GeoPoint p = wPikselu(widok, PozycjaWcisniecia);
    if (PozycjaWstawiania >= int(Trasa.size()))
        Trasa.push_back(p);
    else
        Trasa.insert(Trasa.begin() + PozycjaWstawiania, p);
    // Moving on keeps the points in the order of the clicks: after point 4 is deleted, the first
    // new one goes to index 4 and the next to 5.
    ++PozycjaWstawiania;
    zmiany();
}

void TKorytarzeEDLogika::DodajNaKoniec()
{
    Trasa.push_back(wPikselu(widok, PozycjaWcisniecia));
    zmiany();
}

void TKorytarzeEDLogika::KopiujTrase()
{
    // A copy of its own, which loading another corridor does not clear, so a route can be carried
    // from one corridor to another.
    Schowek = Trasa;
}

void TKorytarzeEDLogika::WstawJakoNowa()
{
    // Only the route is replaced; the start, the end and the intermediate points stay. An empty
    // copy empties the route.
    Trasa = Schowek;
    zmiany();
}

void TKorytarzeEDLogika::WstawNaKoniecIstniejacej()
{
    if (Schowek.empty())
        return;
    if (Trasa.empty()) {
        Trasa = Schowek;
    } else {
        // The copy is joined by its nearer end. If its first point is 5 m from the end of the
        // route and its last 1 m, it goes in backwards, so that the line does not jump to the far
        // end and return. Equal distances also turn it round.
        const std::int64_t a = metry(Trasa.back(), Schowek.front());
        const std::int64_t b = metry(Trasa.back(), Schowek.back());
        if (a >= b)
            Trasa.insert(Trasa.end(), Schowek.rbegin(), Schowek.rend());
        else
            Trasa.insert(Trasa.end(), Schowek.begin(), Schowek.end());
    }
    zmiany();
}

void TKorytarzeEDLogika::WstawNaPoczatekIstniejacej()
{
    if (Schowek.empty())
        return;
    if (Trasa.empty()) {
        Trasa = Schowek;
    } else {
        // The mirror image of joining at the end: what must meet the route's first point is the
        // copy's last one. When the copy's first point is nearer, it is turned round; equal
        // distances leave it as it is.
        const std::int64_t a = metry(Trasa.front(), Schowek.front());
        const std::int64_t b = metry(Trasa.front(), Schowek.back());
        if (a < b)
            Trasa.insert(Trasa.begin(), Schowek.rbegin(), Schowek.rend());
        else
            Trasa.insert(Trasa.begin(), Schowek.begin(), Schowek.end());
    }
    zmiany();
}

void TKorytarzeEDLogika::UsunPunkt()
{
    if (PunktPodWcisnieciem < 0 || PunktPodWcisnieciem >= int(Trasa.size()))
        return;
    Trasa.erase(Trasa.begin() + PunktPodWcisnieciem);
    // The gap is remembered as the place for DodajWSrodek, so deleting and then adding replaces a
    // point. The hit index is cleared because it would now mean the next point.
    PozycjaWstawiania = PunktPodWcisnieciem;
    PunktPodWcisnieciem = -1;
    zmiany();
}

void TKorytarzeEDLogika::Wyszukano(std::optional<GeoPoint> punkt)
{
    // The old mark goes even when nothing was found, so it cannot pass for the new result.
    Zaznaczony = {};
    if (!punkt)
        return;
    Zaznaczony = *punkt;
    if (ustawSrodek)
        ustawSrodek(*punkt);
    odswiezMape();
}

void TKorytarzeEDLogika::WybranoObszar(int wynik, double x1, double y1, double x2, double y2)
{
    // No choice made: the earlier mark stays.
    if (wynik <= 0)
        return;
    // The middle of the rectangle. The arguments come as x, y, but a point takes its latitude
    // first, so y leads.
    Zaznaczony = {(y1 + y2) / 2.0, (x1 + x2) / 2.0};
    if (ustawSrodek)
        ustawSrodek(Zaznaczony);
    odswiezMape();
}

// ---- drawing ---------------------------------------------------------------------------------

int TKorytarzeEDLogika::SzerokoscPasma(QSize obraz) const
{
    if (!widok.zPiksela || !widok.liniowo)
        return 5;
    bool ok = false;
    const int m = Szerokosc.trimmed().toInt(&ok);
    // The width is laid off to both sides of the centre: 100 gives points 0.1 km to the west and
    // to the east, and the pen covers the pixels between them. A text that is not a number counts
    // as 100 here.
    const double km = (ok ? m : 100) / 1000.0;
    // The scale is measured in the middle of the picture, because the pixels per kilometre can
    // differ with latitude.
    const GeoPoint c = widok.zPiksela(QPoint(obraz.width() / 2, obraz.height() / 2));
    const GeoPoint zach{c.lat, Robocze::PrzesunDlugosc(c, -km)};
    const GeoPoint wsch{c.lat, Robocze::PrzesunDlugosc(c, km)};
    const GeoPoint pld{Robocze::PrzesunSzerokosc(c, -km), c.lon};
    const GeoPoint pln{Robocze::PrzesunSzerokosc(c, km), c.lon};
    const int dx = std::abs(widok.liniowo(wsch).x() - widok.liniowo(zach).x());
    const int dy = std::abs(widok.liniowo(pln).y() - widok.liniowo(pld).y());
    // The larger of the two directions is used, and at least 5 pixels, so the band stays visible
    // when the map is zoomed far out.
    return std::max({dx, dy, 5});
}

std::vector<std::vector<QPoint>> TKorytarzeEDLogika::KawalkiLinii(QSize obraz) const
{
    std::vector<std::vector<QPoint>> kawalki;
    if (!widok.naPiksel)
        return kawalki;
    bool ciagly = false;
    for (const GeoPoint &g : Trasa) {
        const QPoint p = widok.naPiksel(g);
        // Points on the very border count as outside.
        const bool widoczny = p.x() > 0 && p.x() < obraz.width() && p.y() > 0 && p.y() < obraz.height();
        if (!widoczny) {
            ciagly = false;
            continue;
        }
        // A hidden point ends the piece, and the next visible one starts another. Visible,
        // visible, hidden, visible gives one piece of 2 points and one of 1. Without the split a
        // line would be drawn straight across the gap.
        if (!ciagly)
            kawalki.emplace_back();
        kawalki.back().push_back(p);
        ciagly = true;
    }
    return kawalki;
}

void TKorytarzeEDLogika::RysujKorytarz(QImage &obraz) const
{
    if (obraz.isNull() || !widok.naPiksel)
        return;
    const QSize rozmiar = obraz.size();
    auto widoczny = [&](QPoint p) {
        return p.x() > 0 && p.x() < rozmiar.width() && p.y() > 0 && p.y() < rozmiar.height();
    };
    const QColor kolor = velmo::toQColor(Kolor);
    if (!Trasa.empty()) {
        const auto kawalki = KawalkiLinii(rozmiar);
        {
            // the circle of every point is one small picture stamped at the points: thousands of
            // points cost no more than their line
            constexpr int kPol = 8;
            // Half the size is 8 because the circle's radius of 5 and half of its 5-pixel pen make
            // 7.5. A thicker pen or larger circle needs a larger kPol, or the edge is cut off.
            QImage kolko(2 * kPol + 1, 2 * kPol + 1, QImage::Format_ARGB32_Premultiplied);
            kolko.fill(Qt::transparent);
            {
                // The inner block ends this painter before the picture is used as a stamp. The
                // painters on `obraz` are kept apart by blocks too, as Qt allows one active
                // painter per image.
                QPainter k(&kolko);
                k.setRenderHint(QPainter::Antialiasing);
                k.setPen(QPen(kolor, 5));
                k.drawEllipse(QPoint(kPol, kPol), 5, 5);
            }
            QPainter p(&obraz);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(kolor, 5));
            p.setBrush(Qt::NoBrush);
            for (const auto &k : kawalki) {
                // A piece of one point has no line and shows as its circle alone.
                if (k.size() > 1)
                    p.drawPolyline(k.data(), int(k.size()));
                for (const QPoint &q : k)
                    p.drawImage(q - QPoint(kPol, kPol), kolko);
            }
        }
        // the band: the same line as wide as the corridor, over the map at a quarter (each
        // covered pixel 75 % map and 25 % band). The pieces are stroked as one path, so that
        // where they cross a pixel is still covered once; white is the transparent colour of
        // the band and draws nothing.
        if (kolor != QColor(Qt::white)) {
            QPainterPath sciezka;
            for (const auto &k : kawalki) {
                // A single point has no stretch to widen, so it gets no band.
                if (k.size() < 2)
                    continue;
                sciezka.moveTo(k.front());
                for (std::size_t i = 1; i < k.size(); ++i)
                    sciezka.lineTo(k[i]);
            }
            QPainter p(&obraz);
            p.setOpacity(0.25);
            p.strokePath(sciezka, QPen(kolor, SzerokoscPasma(rozmiar), Qt::SolidLine, Qt::RoundCap,
                                       Qt::RoundJoin));
        }
    }
    // The markers are painted after the line and the band, so that these do not cover them.
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    auto znacznik = [&](const GeoPoint &g, const QString &tekst) {
        const QPoint q = widok.naPiksel(g);
        if (!widoczny(q))
            return;
        p.setPen(Qt::red);
        p.setBrush(Qt::red);
        p.drawEllipse(q, 10, 10);
        p.setPen(Qt::yellow);
        p.drawText(QRect(q.x() - 5, q.y() - 5, 40, 20), Qt::AlignLeft | Qt::AlignTop, tekst);
    };
    // Intermediate points are numbered from 1 in route order; the index behind them starts at 0.
    for (std::size_t i = 0; i < Posrednie.size(); ++i)
        znacznik(Posrednie[i], QString::number(i + 1));
    if (Ustawiony(Poczatek))
        znacznik(Poczatek, QStringLiteral("P"));
    if (Ustawiony(Koniec))
        znacznik(Koniec, QStringLiteral("K"));
    // The point 0, 0 stands for no mark, as Pokaz and Wyszukano set it.
    if (Zaznaczony.lat != 0 || Zaznaczony.lon != 0) {
        const QPoint q = widok.naPiksel(Zaznaczony);
        if (widoczny(q)) {
            p.setPen(Qt::red);
            p.setBrush(Qt::red);
            p.drawEllipse(q, 10, 10);
        }
    }
}

int TKorytarzeEDLogika::ZakresKorytarza(double &minDl, double &minSz, double &maxDl, double &maxSz) const
{
    // With an empty route the four outputs are not written, so the caller must look at the
    // returned count before using them.
    if (Trasa.empty())
        return 0;
    // Starting from a real point instead of 0 keeps the range right for routes that do not come
    // near zero, or lie at negative coordinates.
    minDl = maxDl = Trasa.front().lon;
    minSz = maxSz = Trasa.front().lat;
    for (const GeoPoint &g : Trasa) {
        minDl = std::min(minDl, g.lon);
        maxDl = std::max(maxDl, g.lon);
        minSz = std::min(minSz, g.lat);
        maxSz = std::max(maxSz, g.lat);
    }
    return int(Trasa.size());
}
