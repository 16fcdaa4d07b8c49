// The raw-data commands of TOXMLDataRAW besides the event stream: component states, the tables'
// synchronisation stamps, driving styles, the two loggers' logs, light daily sums, the drivers'
// working-time states, vehicle counters and light event records.
#include "server/XMLDataRAW.h"

#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "server/CzytnikRekordow.h"
#include "server/AdresySesji.h"
#include "server/DostepXML.h"
#include "server/KlepsydraGUI.h"
#include "server/RozkazXML.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr int kSekunda = 1; // the 1000-ms watchdog
constexpr int kPiecSekund = 5;

using velmo::sesja::adresSerwera;
using velmo::sesja::adresXML;
QByteArray sesja()
{
    return velmo::sesja::idSesji();
}
using velmo::sesja::adresSerweraRAW;

// A request whose command has no session line in the protocol still carries one: the server
// must know whom it answers.
TRozkazXML zSesja(QByteArrayView command)
{
    return TRozkazXML(command, sesja());
}

// "command, session": the order of the two counter commands.
TRozkazXML sesjaPoRozkazie(QByteArrayView command)
{
    TRozkazXML r(command);
    r.dodaj("IDSESJI", QByteArrayView(sesja()));
    return r;
}

using velmo::rekordy::Wynik;

int wynikDekodowania(Wynik w)
{
    switch (w) {
    case Wynik::OK:
        return WynikRAW::OK;
    case Wynik::BladZlib:
        return WynikRAW::BladZlib;
    case Wynik::BladOdczytu:
        break;
    }
    return WynikRAW::BladOdczytu;
}

template<template<class> class Reader, class Rec>
int dekoduj(const QByteArray &body, std::vector<Rec> &lista, bool klepsydra = false)
{
    try {
        std::optional<velmo::KlepsydraGUI> cursor;
        if (klepsydra)
            cursor.emplace();
        return wynikDekodowania(velmo::rekordy::dekoduj<Reader>(body, lista));
    } catch (...) {
        return WynikRAW::WyjatekOdczytu;
    }
}

std::int32_t be32(const std::uint8_t *p)
{
    return static_cast<std::int32_t>(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16
                                     | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]));
}

TCzas6 czas6(const std::uint8_t *p)
{
    TCzas6 t;
    std::copy_n(p, 6, t.begin());
    return t;
}

} // namespace

QByteArray TRekSumaTacho::Nazwa() const
{
    const int n = std::min<int>(bajty[4], 100);
    return QByteArray(reinterpret_cast<const char *>(bajty.data() + 5), n);
}

void TRekSumaTacho::UstawNazwe(QByteArrayView name)
{
    const auto n = static_cast<std::size_t>(std::min<qsizetype>(name.size(), 100));
    std::fill_n(bajty.begin() + 4, 101, std::uint8_t(0));
    bajty[4] = static_cast<std::uint8_t>(n);
    std::memcpy(bajty.data() + 5, name.data(), n);
}

void TOXMLDataRAW::DopiszT(TRekSumaTacho &suma)
{
    // the name keeps its 100 characters: a long one loses the "T" or the whole suffix
    suma.UstawNazwe(QByteArray(suma.Nazwa() + " T"));
}

void TOXMLDataRAW::CzytajLogTachoKier(QByteArrayView dane, std::vector<TRekLogTachoKier> &lista)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(dane.data());
    for (qsizetype at = 0; at + qsizetype(TRekLogTachoKier::kRozmiar) <= dane.size();
         at += qsizetype(TRekLogTachoKier::kRozmiar)) {
        const std::uint8_t *r = p + at;
        TRekLogTachoKier e;
        e.SN = be32(r + 6);
        e.TZ = czas6(r + 10);
        e.TG = czas6(r + 16);
        e.ID1 = be32(r + 22);
        e.Aktywnosc1 = r[26];
        e.ID2 = be32(r + 27);
        e.Aktywnosc2 = r[31];
        e.LKM = be32(r + 32);
        lista.push_back(e);
    }
}

void TOXMLDataRAW::CzytajLogPozycji(QByteArrayView dane, std::vector<TRekLogPozycji> &lista)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(dane.data());
    for (qsizetype at = 0; at + qsizetype(TRekLogPozycji::kRozmiar) <= dane.size();
         at += qsizetype(TRekLogPozycji::kRozmiar)) {
        const std::uint8_t *r = p + at;
        TRekLogPozycji e;
        e.SN = be32(r + 6);
        e.TZ = czas6(r + 10);
        e.TG = czas6(r + 16);
        // the inputs are the one little-endian number of the record
        e.IN = std::uint32_t(r[22]) | std::uint32_t(r[23]) << 8;
        e.Lat = be32(r + 24);
        e.Lon = be32(r + 28);
        e.V = r[32];
        e.LKM = be32(r + 33);
        e.LPal = be32(r + 37);
        e.W41 = r[41];
        e.W42 = std::uint32_t(r[42]) << 8 | r[43];
        e.W44 = be32(r + 44);
        e.W48 = be32(r + 48);
        e.W52 = r[52];
        e.W53 = r[53];
        e.W54 = r[54];
        lista.push_back(e);
    }
}

int TOXMLDataRAW::PobierzStanKomponentow(std::vector<TRekStanKomponentu> &lista)
{
    lista.clear();
    QByteArray body;
    const int w = wymien(zSesja("GetStanKomponentow").tekst(), adresXML(), 0, true, body);
    if (w != WynikRAW::OK)
        return w;
    return dekoduj<velmo::rekordy::CzytnikLP>(body, lista);
}

int TOXMLDataRAW::PobierzStanySynchronizacji(TStanySynchronizacji &stany)
{
    stany.fill(0);
    QByteArray body;
    switch (wymien(zSesja("GetExpImpXMLLastSynchro").tekst(), adresXML(), 0, false, body)) {
    case WynikRAW::OK:
        break;
    case WynikRAW::Status:
        return WynikSynchronizacji::Status;
    default:
        return WynikSynchronizacji::Wyjatek;
    }
    if (body.size() < 256)
        return WynikSynchronizacji::Krotka;
    for (std::size_t k = 0; k < stany.size(); ++k)
        stany[k] = velmo::le::read<double>(reinterpret_cast<const std::uint8_t *>(body.constData())
                                           + 8 * k);
    return WynikSynchronizacji::OK;
}

int TOXMLDataRAW::PobierzStyleJazdy(const QByteArray &id, TDateTime od, TDateTime do_,
                                    std::vector<TRekStylJazdy> &lista)
{
    lista.clear();
    TRozkazXML q = zSesja("RAWOdczytajStyleJazdyPoj");
    q.dodaj("ID", QByteArrayView(id)).dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_);
    QByteArray body;
    const int w = wymien(q.tekst(), adresSerweraRAW(), kSekunda, false, body);
    if (w != WynikRAW::OK)
        return w;
    return dekoduj<velmo::rekordy::CzytnikStaly>(body, lista);
}

int TOXMLDataRAW::ZlecStyleJazdyWTle(const QByteArray &id, TDateTime od, TDateTime do_,
                                     QByteArray &idZadania)
{
    idZadania.clear();
    TRozkazXML q = zSesja("RAWOdczytajStyleJazdyPoj");
    q.dodaj("ID", QByteArrayView(id))
            .dodajDate("OKRESOD", od)
            .dodajDate("OKRESDO", do_)
            .dodaj("WTLE", 1);
    QByteArray body;
    const int w = wymien(q.tekst(), adresSerweraRAW(), kSekunda, false, body);
    if (w != WynikRAW::OK)
        return w;
    try {
        ObslXML::WartoscZnacznika(body, "SUNIK", idZadania);
        return WynikStyluWTle::Zlecone;
    } catch (...) {
        return WynikRAW::WyjatekOdczytu;
    }
}

int TOXMLDataRAW::pobierzLog(QByteArrayView command, const QByteArray &idLicznika,
                            const std::function<void(const QByteArray &)> &read)
{
    TRozkazXML q = zSesja(command);
    q.dodaj("IDLIC", QByteArrayView(idLicznika));
    QByteArray body;
    const int w = wymien(q.tekst(), adresXML(), kPiecSekund, false, body);
    if (w != WynikRAW::OK)
        return w;
    try {
        velmo::KlepsydraGUI cursor;
        read(body);
        return WynikRAW::OK;
    } catch (...) {
        return WynikRAW::BladZlib; // the logs' "reader failed"
    }
}

int TOXMLDataRAW::PobierzLogTachoKierowcow(const QByteArray &idLicznika,
                                           std::vector<TRekLogTachoKier> &lista)
{
    return pobierzLog("GetTachoLogKier", idLicznika,
                      [&](const QByteArray &body) { CzytajLogTachoKier(body, lista); });
}

int TOXMLDataRAW::PobierzLogPozycji(const QByteArray &idLicznika,
                                    std::vector<TRekLogPozycji> &lista)
{
    return pobierzLog("GetPozycjeLog", idLicznika,
                      [&](const QByteArray &body) { CzytajLogPozycji(body, lista); });
}

int TOXMLDataRAW::PobierzSumyDzienneLite(const QByteArray &pojazdy, bool sumyDzienne,
                                         std::vector<TRekSumaDziennaLite> &lista, TDateTime od,
                                         TDateTime do_)
{
    TRozkazXML q = zSesja("GetEVSumyDzienneLite");
    q.dodaj("SNPOJAZD", QByteArrayView(pojazdy)).dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_);
    if (sumyDzienne)
        q.dodaj("SUMYD", QByteArrayView());
    QByteArray body;
    const int w = wymien(q.tekst(), adresXML(), kPiecSekund, false, body);
    if (w != WynikRAW::OK)
        return w;
    return dekoduj<velmo::rekordy::CzytnikLP>(body, lista, true);
}

int TOXMLDataRAW::PobierzSumyTacho(std::vector<TRekSumaTacho> &lista)
{
    QByteArray body;
    const int w = wymien(sesjaPoRozkazie("GetRAWSumyTacho").tekst(), adresXML(),
                         BezNadzoru ? 0 : kSekunda, false, body);
    if (w != WynikRAW::OK)
        return w;
    const std::size_t before = lista.size();
    const int d = dekoduj<velmo::rekordy::CzytnikStaly>(body, lista, true);
    for (std::size_t i = before; i < lista.size(); ++i)
        DopiszT(lista[i]);
    return d;
}

int TOXMLDataRAW::PobierzLicznikiPojazdow(std::vector<TRekLicznikiPojazdu> &lista)
{
    QByteArray body;
    const int w = wymien(sesjaPoRozkazie("GetRAWLicznikiPoj").tekst(), adresXML(), kSekunda,
                         false, body);
    if (w != WynikRAW::OK)
        return w;
    return dekoduj<velmo::rekordy::CzytnikStaly>(body, lista, true);
}

int TOXMLDataRAW::PobierzZdarzeniaLiteSurowe(const QByteArray &ids,
                                             std::vector<TRekZdarzenieLite> &lista, TDateTime od,
                                             TDateTime do_)
{
    lista.clear();
    TRozkazXML q = zSesja("TransLiteZdarzRAW2");
    q.dodaj("ID", QByteArrayView(ids)).dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_);
    QByteArray body;
    const int w = wymien(q.tekst(), adresSerwera(), kSekunda, false, body);
    if (w != WynikRAW::OK)
        return w;
    const int d = dekoduj<velmo::rekordy::CzytnikStaly>(body, lista);
    // both ends of the period belong to it
    std::erase_if(lista, [&](const TRekZdarzenieLite &r) { return r.Czas() < od || r.Czas() > do_; });
    return d;
}

int TOXMLDataRAW::PobierzZdarzeniaLite(const QByteArray &ids,
                                       std::vector<TRekZdarzenieStare> &lista, TDateTime od,
                                       TDateTime do_)
{
    lista.clear();
    std::vector<TRekZdarzenieLite> lite;
    const int d = PobierzZdarzeniaLiteSurowe(ids, lite, od, do_);
    // each light record becomes a full older record: the full records keep the budget of the
    // record readers
    if (lite.size() > (std::size_t(1) << 31) / sizeof(TRekZdarzenieStare))
        return WynikRAW::BladOdczytu;
    try {
        lista.reserve(lite.size());
        for (const TRekZdarzenieLite &l : lite)
            PomoceEV::KonwertujRekordLite(l, lista.emplace_back());
    } catch (...) {
        return WynikRAW::WyjatekOdczytu;
    }
    return d;
}
