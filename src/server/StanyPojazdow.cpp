#include "server/StanyPojazdow.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <algorithm>
#include <cmath>

// --- the device-state table ------------------------------------------------------------------

namespace StanUrzadzenia {

namespace {
std::size_t at(int i)
{
    return std::size_t(i) * kRozmiarWpisu;
}
} // namespace

TWpis Czytaj(const TBlokStanow &blok, int i)
{
    const std::uint8_t *p = blok.data() + at(i);
    TWpis w;
    w.I = velmo::le::read<std::int32_t>(p);
    w.S = velmo::le::read<std::int32_t>(p + 4);
    w.B = velmo::le::read<std::int32_t>(p + 8);
    const int n = std::min<int>(p[12], kDlugoscNazwy);
    w.Nazwa = QByteArray(reinterpret_cast<const char *>(p + 13), n);
    w.M = p[33] == 1;
    w.P = p[34];
    return w;
}

void Zapisz(TBlokStanow &blok, int i, const TWpis &wpis)
{
    std::uint8_t *p = blok.data() + at(i);
    std::fill_n(p, kRozmiarWpisu, std::uint8_t(0));
    velmo::le::write(p, wpis.I);
    velmo::le::write(p + 4, wpis.S);
    velmo::le::write(p + 8, wpis.B);
    const int n = std::min<int>(int(wpis.Nazwa.size()), kDlugoscNazwy);
    p[12] = static_cast<std::uint8_t>(n);
    std::copy_n(reinterpret_cast<const std::uint8_t *>(wpis.Nazwa.constData()), n, p + 13);
    p[33] = wpis.M ? 1 : 0;
    p[34] = wpis.P;
}

std::int32_t PierwszePole(const TBlokStanow &blok, int i)
{
    return velmo::le::read<std::int32_t>(blok.data() + at(i));
}

void UstawPierwszePole(TBlokStanow &blok, int i, std::int32_t value)
{
    velmo::le::write(blok.data() + at(i), value);
}

} // namespace StanUrzadzenia

// --- tail points -----------------------------------------------------------------------------

namespace PomoceEV {

TRekZdarzenieLite PunktPozycjiZeZdarzenia(const TRekZdarzenieStare &stan)
{
    TRekZdarzenieLite p;
    NaLite(stan, p);
    return p;
}

TRekZdarzenieLite PunktDanychZeZdarzenia(const TRekZdarzenieStare &stan)
{
    // the device data of the moment: voltages, the first temperature, speed, inputs, LL
    TRekZdarzenieLite p;
    p.UstawId(stan.IdZdarzenia());
    p.UstawCzas(stan.Czas());
    p.bajty[16] = stan.NapiecieVM();
    p.bajty[17] = stan.NapiecieVR();
    p.zapisz(20, stan.czytaj<std::int32_t>(TRekZdarzenieStare::kOffsetT1));
    p.UstawPredkosc(stan.Predkosc());
    p.UstawWejscia(static_cast<std::uint16_t>(stan.Wejscia()));
    p.UstawFlagi(static_cast<std::uint8_t>(stan.StanJazdy() & 1));
    p.UstawLL(stan.LL());
    return p;
}

} // namespace PomoceEV

namespace {

velmo::DevicePosition pozycja(const TRekZdarzenieLite &p)
{
    velmo::DevicePosition d;
    d.latDDMM = p.Pozycja(0);
    d.latFrac = p.Pozycja(1);
    d.lonDDMM = p.Pozycja(2);
    d.lonFrac = p.Pozycja(3);
    return d;
}

bool tePozycje(const TRekZdarzenieLite &a, const TRekZdarzenieLite &b)
{
    for (int i = 0; i < 4; ++i)
        if (a.Pozycja(i) != b.Pozycja(i))
            return false;
    return true;
}

} // namespace

int KursMiedzyPunktami(const TRekZdarzenieLite &poprzedni, const TRekZdarzenieLite &ostatni)
{
    const double latP = Robocze::DDMMNaStopnie(poprzedni.Pozycja(0), poprzedni.Pozycja(1));
    const double lonP = Robocze::DDMMNaStopnie(poprzedni.Pozycja(2), poprzedni.Pozycja(3));
    const double latL = Robocze::DDMMNaStopnie(ostatni.Pozycja(0), ostatni.Pozycja(1));
    const double lonL = Robocze::DDMMNaStopnie(ostatni.Pozycja(2), ostatni.Pozycja(3));
    const auto dx = static_cast<std::int64_t>(std::trunc((lonL - lonP) * 1000));
    const auto dy = static_cast<std::int64_t>(std::trunc((latP - latL) * 1000));
    if (dx == 0 && dy == 0)
        return -1;
    if (dx == 0)
        return dy < 0 ? 0 : 180;
    if (dy == 0)
        return dx > 0 ? 90 : 270;
    constexpr double kStopnie = 57.297;
    const double x = double(dx), y = double(dy);
    double angle = 0;
    if (dx > 0 && dy < 0)
        angle = 90 - std::atan(-y / x) * kStopnie;
    else if (dx > 0)
        angle = std::atan(y / x) * kStopnie + 90;
    else if (dy > 0)
        angle = 270 - std::atan(-y / x) * kStopnie;
    else
        angle = std::atan(y / x) * kStopnie + 270;
    return velmo::roundHalfEvenToInt(angle);
}

void PrzerzedzOgon(std::vector<TRekZdarzenieLite> &ogon)
{
    constexpr std::int64_t kSkok = 10000;
    constexpr std::size_t kOkno = 11;
    std::size_t a = 0;
    while (a + 1 < ogon.size()) {
        const std::size_t b = a + 1;
        if (Robocze::OdlegloscMetry(pozycja(ogon[a]), pozycja(ogon[b])) <= kSkok) {
            ++a;
            continue;
        }
        std::size_t c = 0;
        const std::size_t end = std::min(ogon.size(), b + kOkno);
        for (std::size_t k = b; k < end; ++k) {
            if (Robocze::OdlegloscMetry(pozycja(ogon[a]), pozycja(ogon[k])) < kSkok) {
                c = k;
                break;
            }
        }
        if (c > b) {
            // B up to the point before C go; C follows A and is the first point of the next pair
            ogon.erase(ogon.begin() + std::ptrdiff_t(b), ogon.begin() + std::ptrdiff_t(c));
            a = b;
        } else {
            ++a;
        }
    }
}

// --- the store -------------------------------------------------------------------------------

TStanyPojazdow::TStanyPojazdow()
{
    Teraz = [] { return velmo::now(); };
}

TStanyPojazdow::~TStanyPojazdow() = default;

void TStanyPojazdow::ZbudujStany(const TOWarstwaBaz &baza)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> pojazdy;
    pojazdy.reserve(baza.Pojazdy().size());
    for (const auto &p : baza.Pojazdy())
        pojazdy.emplace_back(p->Id, p->SN);
    ZbudujStany(pojazdy);
}

void TStanyPojazdow::ZbudujStany(const std::vector<std::pair<std::int32_t, std::int32_t>> &pojazdy)
{
    m_wgId.clear();
    m_stany.clear();
    m_stany.reserve(pojazdy.size());
    m_wgId.reserve(pojazdy.size());
    for (const auto &[id, sn] : pojazdy) {
        auto e = std::make_unique<TStanPojazdu>();
        e->IdPojazdu = id;
        e->SN = sn;
        e->Stan.UstawKurs(-1);
        e->Stan.BlokStanow = TBlokStanow{};
        // the first entry of a vehicle listed twice keeps the updates, as a search would find it
        m_wgId.try_emplace(id, e.get());
        m_stany.push_back(std::move(e));
    }
}

TStanPojazdu *TStanyPojazdow::StanPojazdu(std::int32_t id)
{
    const auto it = m_wgId.find(id);
    return it == m_wgId.end() ? nullptr : it->second;
}

const TStanPojazdu *TStanyPojazdow::StanPojazdu(std::int32_t id) const
{
    const auto it = m_wgId.find(id);
    return it == m_wgId.end() ? nullptr : it->second;
}

void TStanyPojazdow::KopiaStanowPojazdow(std::vector<TRekZdarzenieStare> &lista) const
{
    lista.reserve(lista.size() + m_stany.size());
    for (const auto &e : m_stany) {
        TRekZdarzenieStare r = e->Stan; // the blocks are owned members: a deep copy
        r.UstawIdZdarzenia(e->IdPojazdu);
        r.UstawSN(e->SN);
        lista.push_back(std::move(r));
    }
}

void TStanyPojazdow::dodajDoOgona(TStanPojazdu &e, const TRekZdarzenieStare &stan, bool &nowyPunkt)
{
    TRekZdarzenieLite punkt = PomoceEV::PunktPozycjiZeZdarzenia(stan);
    punkt.UstawFlagi(static_cast<std::uint8_t>(punkt.Flagi() | 0x80));
    // every answer repeats the state of a parked vehicle: the same moment at the same place
    // adds nothing to a tail but its length
    nowyPunkt = e.OgonPozycji.empty() || e.OgonPozycji.back().Czas() != punkt.Czas()
                || !tePozycje(e.OgonPozycji.back(), punkt);
    if (!nowyPunkt)
        return;
    e.OgonPozycji.push_back(punkt);
    e.OgonDanych.push_back(PomoceEV::PunktDanychZeZdarzenia(stan));
    // a tail covers the last DlugoscOgona hours before its newest point
    auto trim = [this](std::vector<TRekZdarzenieLite> &ogon) {
        const TDateTime oldest = ogon.back().Czas() - DlugoscOgonaGodzin / 24.0;
        std::size_t drop = 0;
        while (drop + 1 < ogon.size() && ogon[drop].Czas() < oldest)
            ++drop;
        if (ogon.size() - drop > kMaksPunktowOgona)
            drop = ogon.size() - kMaksPunktowOgona;
        if (drop)
            ogon.erase(ogon.begin(), ogon.begin() + std::ptrdiff_t(drop));
    };
    trim(e.OgonPozycji);
    trim(e.OgonDanych);
}

void TStanyPojazdow::PrzyjmijStan(const TRekZdarzenieStare &stan, const TBlokDanych &p7)
{
    TStanPojazdu *e = StanPojazdu(stan.IdZdarzenia());
    if (!e)
        return;
    const std::int16_t kurs = e->Stan.Kurs();
    bool nowyPunkt = false;
    dodajDoOgona(*e, stan, nowyPunkt);

    // what the tracking windows are told of: a different state, not the same one received
    // again (the receipt time and the course are the store's own)
    TRekZdarzenieStare before = e->Stan;
    const TBlokDanych p7Before = e->BlokP7;

    e->Stan.bajty = stan.bajty;
    e->BlokP7 = p7;
    const auto &ogon = e->OgonPozycji;
    if (nowyPunkt && ogon.size() >= 2 && !tePozycje(ogon[ogon.size() - 2], ogon.back()))
        e->Stan.UstawKurs(static_cast<std::int16_t>(
                KursMiedzyPunktami(ogon[ogon.size() - 2], ogon.back())));
    else
        e->Stan.UstawKurs(kurs);

    e->Stan.BlokStanow = stan.BlokStanow;
    e->Stan.BlokDanych = stan.BlokDanych;
    dodajWejsciaWirtualne(*e);
    before.UstawCzasOdbioru(e->Stan.CzasOdbioru());
    if (nowyPunkt || p7Before != e->BlokP7 || !(before == e->Stan))
        e->Zmieniony = true;
}

void TStanyPojazdow::UstawWejsciaWirtualne(std::shared_ptr<TOBXML_WejsciaWirtualne> tabela)
{
    m_wejscia = std::move(tabela);
    m_wejsciaWlasne = m_wejscia != nullptr;
}

void TStanyPojazdow::dodajWejsciaWirtualne(TStanPojazdu &e)
{
    if (!e.Stan.BlokStanow)
        return;
    const std::int32_t marker = oglowny ? oglowny->ZnacznikWejscWirtualnych.load() : 0;
    if (!m_wejsciaWlasne && (!m_wejscia || marker != m_znacznikWejsc)) {
        if (!m_wejscia)
            m_wejscia = std::make_shared<TOBXML_WejsciaWirtualne>();
        m_wejscia->WczytajZeSpecjalnymi();
        m_znacznikWejsc = marker;
    }
    if (!m_wejscia)
        return;
    const auto &idx = m_wejscia->Indeks;
    const int first = m_wejscia->PierwszyPojazduWIndeksie(e.SN);
    if (first < 0)
        return;
    TBlokStanow &blok = *e.Stan.BlokStanow;
    const auto wejscia = static_cast<std::uint32_t>(e.Stan.Wejscia());
    auto add = [&](const TRekBXML_WejscieWirtualne &r) {
        if (!TOBXML_WejsciaWirtualne::CzyAktywne(wejscia, r))
            return;
        int free = -1;
        for (int i = 0; i < StanUrzadzenia::kLiczbaWpisow; ++i)
            if (StanUrzadzenia::PierwszePole(blok, i) == 0) {
                free = i;
                break;
            }
        if (free < 0)
            return;
        StanUrzadzenia::TWpis w;
        w.I = 10 | (1 << 8); // bytes 10, 1, 0, 0
        w.S = 1;
        w.B = r.I_IK;
        w.Nazwa = velmo::toCp1250(r.NAZWA).left(StanUrzadzenia::kDlugoscNazwy);
        StanUrzadzenia::Zapisz(blok, free, w);
        if (free + 1 < StanUrzadzenia::kLiczbaWpisow)
            StanUrzadzenia::UstawPierwszePole(blok, free + 1, 0);
    };
    for (int pos = first; pos <= idx.liczba && idx.elementy[std::size_t(pos)]->SN == e.SN; ++pos)
        add(*idx.elementy[std::size_t(pos)]);
    for (int pos = first - 1; pos >= 1 && idx.elementy[std::size_t(pos)]->SN == e.SN; --pos)
        add(*idx.elementy[std::size_t(pos)]);
}

void TStanyPojazdow::PrzyjmijKomunikat(const TRekKomunikatTerminala &komunikat)
{
    TStanPojazdu *e = StanPojazdu(komunikat.IDP);
    if (!e)
        return;
    auto it = std::find_if(e->Komunikaty.begin(), e->Komunikaty.end(),
                           [&](const TRekKomunikatTerminala &k) { return k.ID == komunikat.ID; });
    if (it == e->Komunikaty.end())
        e->Komunikaty.push_back(komunikat);
    else if (*it != komunikat)
        *it = komunikat;
    else
        return; // every answer repeats the messages it holds: the same one changes nothing
    e->Zmieniony = true;
}

QList<std::int32_t> TStanyPojazdow::ZbierzZmiany()
{
    QList<std::int32_t> ids;
    for (const auto &e : m_stany) {
        if (!e->Zmieniony)
            continue;
        e->Zmieniony = false;
        ids.append(e->IdPojazdu);
    }
    return ids;
}
