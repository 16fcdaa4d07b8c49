/*
 * Keeps one vehicle's route positions for a period and answers questions about them by index, time
 * and value id. Wczytaj fills the list at once from a direct fetch, thinned and converted, then
 * queues a second download whose callback reads the full events into CzytnikZdarzen and tells the
 * window. The route summary joins both sources: times, fuel and odometer come from the positions,
 * AdBlue and lost-signal metres from the full events matched by time. Until the callback has run,
 * those event figures stay at zero. The time searches rely on both lists being in ascending time
 * order.
 */
#include "reporting/animation/RAWDataSource.h"

#include "core/OglownyPomoce.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/KonwersjaPozycji.h"
#include "events/PomoceEVDane.h"
#include "maps/CacheGeo.h"
#include "server/NWPomocniczeSrv.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

using R = TRekZdarzenieStare;

// The data-item area of a position, empty without a version-7 block.
std::span<const std::uint8_t> obszarDanych(const R &p)
{
    // The null test must stay first, since the version is read through the pointer. Callers test
    // the returned span with empty() and answer 0.
    if (!p.BlokDanych || velmo::le::czytaj<std::int32_t>(p.BlokDanych->data()) != 7)
        return {};
    return PomoceEV::ObszarDanych(*p.BlokDanych);
}

// An offset outside the area reads as 0, so callers can add an index to a found item without
// checking the block's length: in an area of 10 bytes, offset 9 is the last one read and 10 gives
// 0.
int bajtDanej(std::span<const std::uint8_t> area, int offset)
{
    return offset >= 0 && std::size_t(offset) < area.size() ? area[std::size_t(offset)] : 0;
}

} // namespace

TRAWDataSource::TRAWDataSource(QObject *parent)
    : QObject(parent)
    , CzytnikZdarzen(std::make_unique<TOEV_Odczyt>())
{
    PobierzPozycje
            = [](std::int32_t id, TDateTime od, TDateTime do_, std::vector<TRekPozycjiRAW> &lista) {
                  return NWPomocniczeSrv::PobierzZdarzeniaBin7(id, od, do_, lista);
              };
    // The cache pointer is tested at each call, not at construction, so a source built before the
    // cache can still queue later. Without a cache the request is dropped and gotowe never runs,
    // so OnWczytane is not raised.
    KolejkujPobranie = [](const QByteArray &pojazdy, std::int32_t dzienOd, std::int32_t dzienDo,
                          std::function<void()> gotowe, const QString &opis, int kolejka) {
        if (OEventyToLocalCache)
            OEventyToLocalCache->DodajZadanie(pojazdy, dzienOd, dzienDo, 0, 0, 0, false,
                                              std::move(gotowe), opis, kolejka);
    };
}

TRAWDataSource::~TRAWDataSource() = default;

int TRAWDataSource::OdstepPrzerzedzenia(TDateTime od, TDateTime do_)
{
    // Rounding comes before the limits: 3.4 days count as 3 and keep everything, 3.5 count as 4
    // and give 15 seconds, 7.5 count as 8 and give 60.
    const double dni = std::round(do_ - od);
    if (dni <= 3)
        return 0;
    return dni <= 7 ? 15 : 60;
}

void TRAWDataSource::DodajPozycje(const std::vector<TRekPozycjiRAW> &surowe, int odstep)
{
    // Looked up once for the whole batch by IdPojazdu, which must therefore be set before this
    // call, as must SNPojazdu, used in the conversion below.
    const TOCacheDanychB::OpisyWejsc opisy = OCacheDanychB
                                                     ? OCacheDanychB->OpisyWejscPojazdu(IdPojazdu)
                                                     : TOCacheDanychB::DomyslneOpisyWejsc();
    m_pozycje.reserve(m_pozycje.size() + surowe.size());
    TDateTime ostatni = 0;
    // Local to the call, so thinning starts anew with each batch: its first position is kept
    // however close it is to the last one already in the list.
    bool pierwszy = true;
    PomoceEV::TPamiecBlokuWejsc pamiec;
    for (const TRekPozycjiRAW &r : surowe) {
        const TDateTime t = r.Czas();
        // a gap two seconds over the limit is kept whatever the whole seconds of it are: most
        // positions of a route are, and skip working them out
        const double odOstatniej = t - ostatni;
        // The gap is measured from the last kept position, not from the previous raw one. With
        // odstep 15 and positions every 10 s, the one at 10 s is dropped, the one at 20 s is kept
        // (20 is over 17, so the second test is skipped), then 30 is dropped and 40 kept.
        if (!pierwszy && !(odOstatniej * 86400.0 >= odstep + 2.0)
            && Robocze::RoznicaSekund(true, odOstatniej) <= odstep)
            continue;
        pierwszy = false;
        ostatni = t;
        PomoceEV::KonwertujPozycjeRAW(r, SNPojazdu, opisy, m_pozycje.emplace_back(), &pamiec);
    }
}

void TRAWDataSource::Wczytaj(std::int32_t idPojazdu, TDateTime od, TDateTime do_)
{
    // Raised before anything else changes, so that a callback left over from an earlier load no
    // longer matches and is ignored.
    ++m_numerWczytania;
    // DodajPozycje appends, so the list has to be emptied here. This also ends the life of the
    // positions that a view may still point to.
    m_pozycje.clear();
    // the full events of the previous period are not this one's
    CzytnikZdarzen->Zdarzenia.clear();
    IdPojazdu = idPojazdu;
    PozycjeOd = od;
    PozycjeDo = do_;
    // Set before DodajPozycje, which converts with it; 0 when there is no cache to ask.
    SNPojazdu = OCacheDanychB ? OCacheDanychB->SNPojazdu(idPojazdu) : 0;
    Od = od;
    Do = do_;

    std::vector<TRekPozycjiRAW> surowe;
    if (PobierzPozycje)
        PobierzPozycje(idPojazdu, od, do_, surowe); // a failure keeps what came, usually nothing
    DodajPozycje(surowe, OdstepPrzerzedzenia(od, do_));

    // Queued after the positions are in place, so even a replacement that calls gotowe immediately
    // finds a complete list.
    if (KolejkujPobranie) {
        const std::uint64_t numer = m_numerWczytania;
        // The download can outlive this object. QPointer turns null when the object is destroyed,
        // and the callback tests it before it touches m_numerWczytania.
        QPointer<TRAWDataSource> self(this);
        // For od 45000.25 and do_ 45001.5 this queues days 44998 to 45001, while ZdarzeniaPobrane
        // reads back only 45000 to 45001.
        KolejkujPobranie(
                QByteArray::number(SNPojazdu), std::int32_t(std::floor(od)) - 2,
                std::int32_t(std::floor(do_)),
                [self, numer] {
                    if (self && self->m_numerWczytania == numer)
                        self->ZdarzeniaPobrane();
                },
                QStringLiteral("Animacja trasy"), 2);
    }
}

void TRAWDataSource::ZdarzeniaPobrane()
{
    // The bounds are day numbers, so the list can hold events outside the hours of Od and Do;
    // ZakresZdarzen later cuts it to the span of a part.
    CzytnikZdarzen->WczytajZCache(SNPojazdu, std::int64_t(std::floor(Od)),
                                  std::int64_t(std::floor(Do)));
    // Raised last, so a handler that asks for the summary already sees the full events.
    if (OnWczytane)
        OnWczytane();
}

int TRAWDataSource::IndeksCzasu(TDateTime t) const
{
    // For times 10, 20, 30, 40 and t = 25 the probes are 1 and 2, and the result is 2. The index
    // found can lie on either side of t, so a caller that needs a position not before t should use
    // PierwszaNieWczesniej. In an empty list hi starts at -1, the loop is skipped and mid stays 0.
    int lo = 0, hi = Liczba() - 1, mid = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const TDateTime c = m_pozycje[std::size_t(mid)].Czas();
        if (t < c)
            hi = mid - 1;
        else if (t > c)
            lo = mid + 1;
        else
            return mid;
    }
    // The inner max keeps the upper bound from being -1 for an empty list, which std::clamp does
    // not allow.
    return std::clamp(mid, 0, std::max(0, Liczba() - 1));
}

int TRAWDataSource::PierwszaNieWczesniej(TDateTime t) const
{
    // With equal times the first of them is found. For times 10, 20, 30: t = 20 gives 1, 25 gives
    // 2 and 31 gives -1.
    const auto it = std::lower_bound(m_pozycje.begin(), m_pozycje.end(), t,
                                     [](const R &p, TDateTime v) { return p.Czas() < v; });
    return it == m_pozycje.end() ? -1 : int(it - m_pozycje.begin());
}

std::vector<QByteArray> TRAWDataSource::NazwyWejsc(const TRekZdarzenieStare &p)
{
    std::vector<QByteArray> names;
    if (!p.BlokStanow)
        return names;
    // Entries are numbered from 1. Those of another kind are skipped without a placeholder, so an
    // index in the result is not an entry number. IkonyWejsc applies the same test, which keeps
    // names and icons in step.
    for (int n = 1; n <= 16; ++n) {
        const TWpisStanuBDZ w = PomoceEV::CzytajWpisStanu(*p.BlokStanow, n);
        if (w.Rodzaj == 1)
            names.push_back(w.Nazwa);
    }
    return names;
}

QVariant TRAWDataSource::wartosc(const TRekZdarzenieStare &p, int dana) const
{
    const std::int32_t sn = SNPojazdu;
    const int version = p.WersjaUrz();
    // A missing driver gives an empty text, not the 0 that other missing values give, because the
    // driver columns are text columns.
    auto kierowca = [&](int slot) -> QVariant {
        const std::int64_t id = PomoceEV::WartoscKanalu(p, slot);
        if (id <= 0 || !OCacheDanychB)
            return QString();
        return OCacheDanychB->NazwaKierowcyPojazdu(IdPojazdu, std::int32_t(id));
    };
    // 255 is returned as it is, ahead of the sign conversion that the other readings go through.
    auto temperatura = [&](std::int32_t raw) -> QVariant {
        return raw == 255 ? 255 : PomoceEV::WartoscZeZnakiem(raw, sn);
    };
    const std::span<const std::uint8_t> area = obszarDanych(p);
    switch (dana) {
    case Czas:
        return p.Czas();
    case KodStanu:
        return int(p.Stan2());
    case Wejscia:
        return p.Wejscia();
    case Kierowca1:
        return kierowca(1);
    case Satelity:
        return int(p.u8(R::kOffsetLST));
    case Predkosc:
        return PredkoscPozycji(p);
    case Napiecie:
        return Robocze::NapiecieZBajtu(p.NapiecieVM(), version, false, true);
    case Bajt7:
        return int(p.u8(R::kOffsetStan3));
    case Paliwo: {
        // -1 marks "no reading yet": it stays when the hook is not set, and a negative answer from
        // the hook counts the same. Both fall back to the position's own fuel value.
        double l = -1;
        if (const auto &f = glowny::UslugiZegarow().stanPaliwa)
            l = f(sn, p.LPL(), velmo::now());
        if (l < 0)
            l = p.PaliwoBDZ();
        const double r = std::nearbyint(l); // halves to even
        // Zero, negative and NaN results all end as 0, as none of them passes r > 0. A value of
        // 42.5 gives 42 and 43.5 gives 44.
        return r > 0 ? int(r) : 0;
    }
    case Temperatura1:
        return temperatura(p.czytaj<std::int32_t>(R::kOffsetT1));
    case Temperatura2:
        return temperatura(p.czytaj<std::int32_t>(R::kOffsetT2));
    case Obroty:
        return ObrotyPozycji(p);
    case Licznik:
        return p.LL();
    case AdBlue: {
        if (area.empty())
            return 0;
        std::int64_t v = PomoceEV::DanaZBloku(area, 42);
        const std::int32_t b = OCacheDanychB ? OCacheDanychB->PojazdKSY31Bajt2(IdPojazdu) : 0;
        // The vehicle's setting is a percentage, and 0 or less leaves the value unscaled.
        // Multiplying first keeps the precision: 33 at 50 gives 1650 / 100 = 16, with the fraction
        // dropped.
        if (b > 0)
            v = v * b / 100;
        return qlonglong(v);
    }
    case Temperatura3:
    case Temperatura4:
    case TemperaturaSilnika:
    case Temperatura5:
    case Temperatura6: {
        // Indexed by the distance from Temperatura3, so the five ids must stay consecutive and in
        // this order: TemperaturaSilnika is 17, 17 - 15 = 2, which picks item 13.
        static constexpr int kDane[] = {11, 12, 13, 54, 55};
        if (area.empty())
            return 0;
        return PomoceEV::WartoscZeZnakiem(
                int(PomoceEV::DanaZBloku(area, kDane[dana - Temperatura3])), sn);
    }
    case Kierowca2:
        return kierowca(2);
    case 21:
    case 22:
    case 23:
    case 24:
    case 25: {
        // The five axle values are consecutive bytes after the found offset: id 23 reads byte o +
        // 3, and a byte of 7 becomes 700. An offset of 0 counts as not found.
        const int o = area.empty() ? 0 : PomoceEV::ZnajdzDanaWBloku(area, 39);
        return o > 0 ? bajtDanej(area, o + dana - 20) * 100 : 0;
    }
    case AkcelerometrX:
    case AkcelerometrY:
    case AkcelerometrZ:
    case AkcelerometrXYZ: {
        // X, Y and Z are the bytes at o + 1 to o + 3, picked by the distance from AkcelerometrX.
        // The combined id is their whole-number mean: 10, 11 and 13 give 34 / 3 = 11.
        const int o = area.empty() ? 0 : PomoceEV::ZnajdzDanaWBloku(area, 75);
        if (o <= 0)
            return 0;
        if (dana == AkcelerometrXYZ)
            return (bajtDanej(area, o + 1) + bajtDanej(area, o + 2) + bajtDanej(area, o + 3)) / 3;
        return bajtDanej(area, o + dana - AkcelerometrX + 1);
    }
    // Adres ends here too: only WartoscPojedyncza looks an address up, so the grid and the charts
    // never trigger that lookup.
    default:
        return 0;
    }
}

QVariant TRAWDataSource::Wartosc(int rekord, int dana) const
{
    if (rekord < 0 || rekord >= Liczba())
        return 0;
    return wartosc(m_pozycje[std::size_t(rekord)], dana);
}

QVariant TRAWDataSource::WartoscPojedyncza(const TRekZdarzenieStare *p, int dana) const
{
    if (!p)
        return 0;
    // Only the ids that need a text differ here; the rest go to wartosc, so the detail grid and
    // the main grid show the same numbers.
    switch (dana) {
    case KodStanu:
        switch (p->Stan2()) {
        case 1:
        case 4:
            return QStringLiteral("Aktywność");
        case 2:
            return QStringLiteral("Czuwanie");
        case 3:
            return QStringLiteral("SMS");
        default:
            return QString();
        }
    case Wejscia: {
        QStringList names;
        for (const QByteArray &n : NazwyWejsc(*p))
            names << velmo::fromCp1250(n);
        // TSingleRawDataSource::displayText splits on exactly this pair, so the two must change
        // together.
        return names.join(QStringLiteral("\n\r"));
    }
    case Adres: {
        const double lon = Robocze::DDMMNaStopnie(p->DlugoscDDMM(), p->DlugoscUlamek());
        const double lat = Robocze::DDMMNaStopnie(p->SzerokoscDDMM(), p->SzerokoscUlamek());
        return cacheGeoGlowny().AdresZWspolrzednych(lon, lat).PelnyAdres;
    }
    default:
        return wartosc(*p, dana);
    }
}

bool TRAWDataSource::EksportujCSV(const QString &plik, QString *blad) const
{
    // the numbers with '.' whatever the locale: formatted by hand, never through it
    QByteArray out;
    // Only an estimate of the line length; longer lines just make the buffer grow.
    out.reserve(qsizetype(m_pozycje.size()) * 64);
    for (const R &p : m_pozycje) {
        out += Robocze::DataCzasTekst(p.Czas());
        // Going through float leaves about seven significant digits, so the last printed decimal
        // moves in steps: near 52 degrees neighbouring values are about 0.000004 apart.
        const auto lat = float(Robocze::DDMMNaStopnie(p.SzerokoscDDMM(), p.SzerokoscUlamek()));
        const auto lon = float(Robocze::DDMMNaStopnie(p.DlugoscDDMM(), p.DlugoscUlamek()));
        out += ',';
        out += QByteArray::number(double(lat), 'f', 6);
        out += ',';
        out += QByteArray::number(double(lon), 'f', 6);
        out += ',';
        // The names go out as their cp1250 bytes, each with a space before it. A position without
        // active inputs ends right after the comma.
        for (const QByteArray &n : NazwyWejsc(p)) {
            out += ' ';
            out += n;
        }
        out += "\r\n";
    }
    return Robocze::ZapiszPlikCaly(plik, out, blad);
}

double TRAWDataSource::PaliwoPozycji(int indeks) const
{
    return Wartosc(indeks, Paliwo).toDouble();
}

void TRAWDataSource::PodsumujTrase(int start, int end, TRouteInfo &w) const
{
    // Cleared first, so that the early return below leaves no figures of an earlier part.
    w = TRouteInfo{};
    w.Od = w.Do = velmo::now();
    const int s = std::max(0, start);
    const int e = end < 0 ? Liczba() - 1 : std::min(end, Liczba() - 1);
    if (e < 1 || s > e)
        return;
    double zatankowano = 0, ubylo = 0;
    std::int64_t korekta = 0;
    for (int i = s; i <= e; ++i) {
        const R &p = m_pozycje[std::size_t(i)];
        // At the start of the part this is the position itself, so the stretch before the part
        // adds no time.
        const int poprzednia = i == s ? s : i - 1;
        const R &pp = m_pozycje[std::size_t(poprzednia)];
        const TDateTime odcinek = p.Czas() - pp.Czas();
        // A stretch belongs to the state at its beginning. With bit 0 set at 10:00 and clear at
        // 10:05, and the next position at 10:20, driving gets 5 minutes and standing 15.
        if (pp.Wejscia() & 1)
            w.CzasJazdy += odcinek;
        else
            w.CzasPostojow += odcinek;
        // the first position of a part compares with itself: a refuel there counts 0 litres
        if (p.SP1() && i > 0) {
            zatankowano += PaliwoPozycji(i) - PaliwoPozycji(poprzednia);
            ++w.LiczbaTankowan;
        }
        // A loss is measured forward, a refuel backward: 80 here and 60 at the next position is a
        // loss of 20. The last position has no next one inside the part, so it is left out.
        if (p.SP2() && i < e) {
            ubylo += PaliwoPozycji(i) - PaliwoPozycji(i + 1);
            ++w.LiczbaUbytkow;
        }
        // Makes up for an odometer that starts again. For readings 5000, 5010, 0 (flagged), 20 the
        // correction is 5010, and the distance becomes 20 + 5010 - 5000 = 30 km.
        if (p.ZZS())
            korekta += std::int64_t(pp.LL()) - p.LL();
    }
    w.Zatankowano = zatankowano;
    w.Ubylo = ubylo;
    const std::int32_t zanik = PoliczZanikLicznika(start, end);
    const TWynikAdBlue ad = PoliczAdBlue(start, end);
    w.AdBlueOd = ad.PoziomOd;
    w.AdBlueDo = ad.PoziomDo;
    w.LiczbaTankowanAdBlue = ad.LiczbaTankowan;
    w.ZuzycieAdBlue = ad.Zuzycie;
    w.TankowanieAdBlue = ad.Zatankowano;

    const R &ps = m_pozycje[std::size_t(s)];
    const R &pe = m_pozycje[std::size_t(e)];
    w.Od = ps.Czas();
    w.Do = pe.Czas();
    auto adres = [](const R &p) {
        const double lon = Robocze::DDMMNaStopnie(p.DlugoscDDMM(), p.DlugoscUlamek());
        const double lat = Robocze::DDMMNaStopnie(p.SzerokoscDDMM(), p.SzerokoscUlamek());
        return cacheGeoGlowny().AdresZWspolrzednych(lon, lat).PelnyAdres;
    };
    w.LokalizacjaOd = adres(ps);
    w.LokalizacjaDo = adres(pe);
    // in 64 bits: an odometer reset of a long-lived truck is more than int32 metres
    std::int64_t dystans = (std::int64_t(pe.LL()) + korekta - ps.LL()) * 1000;
    // The lost-signal sum is already in metres, so it is added after the odometer difference has
    // been multiplied by 1000.
    if (zanik >= 0) {
        dystans += zanik;
        w.ZanikLicznika = zanik;
    }
    w.Dystans = std::int32_t(std::clamp<std::int64_t>(dystans, INT32_MIN, INT32_MAX));
    w.CzasTrwania = pe.Czas() - ps.Czas();
    // The average is over driving time, not the whole duration: 90000 m in 90 minutes of driving
    // is 60 km/h however long the stops were. Under one whole minute it stays 0, which avoids a
    // division by zero.
    const std::int64_t minuty = Robocze::RoznicaMinut(w.CzasJazdy);
    w.SredniaPredkosc = minuty > 0 ? (w.Dystans / 1000.0) / (double(minuty) / 60.0) : 0;
    // What was added counts as used and what was lost does not: from 60 to 40 with 50 refuelled
    // and 5 lost gives 65 litres.
    w.ZuzyciePaliwa = PaliwoPozycji(s) - PaliwoPozycji(e) + zatankowano - ubylo;
    w.ZuzyciePaliwaCAN = pe.LPL() - ps.LPL();
    if (w.Dystans > 0) {
        w.SrednieZuzycie = w.ZuzyciePaliwa / (w.Dystans / 1000.0) * 100;
        w.SrednieZuzycieCAN = w.ZuzyciePaliwaCAN / (w.Dystans / 1000.0) * 100;
    }
}

bool TRAWDataSource::ZakresZdarzen(int start, int end, int &si, int &ei) const
{
    si = ei = 0;
    const std::vector<TRekZdarzenie> &z = CzytnikZdarzen->Zdarzenia;
    if (z.empty() || Liczba() == 0)
        return false;
    // Both indexes are pulled inside the list, so the two reads below are valid even for a start
    // past the end.
    const int s = start < 0 ? 0 : std::min(start, Liczba() - 1);
    const int e = end < 0 ? Liczba() - 1 : std::min(end, Liczba() - 1);
    const TDateTime a = m_pozycje[std::size_t(s)].Czas();
    const TDateTime b = m_pozycje[std::size_t(e)].Czas();
    // Positions and events come from separate downloads and share no index, so time alone links
    // them. For events at 10, 20, 30, 40 and a part from 15 to 30, si is 1 and ei is 3. When all
    // events are earlier, si equals the list's size, and callers must allow for that.
    si = int(std::lower_bound(z.begin(), z.end(), a,
                              [](const TRekZdarzenie &r, TDateTime t) { return r.Czas() < t; })
             - z.begin());
    const auto po = std::upper_bound(z.begin(), z.end(), b,
                                     [](TDateTime t, const TRekZdarzenie &r) { return t < r.Czas(); });
    ei = po == z.end() ? int(z.size()) - 1 : int(po - z.begin());
    return true;
}

std::int32_t TRAWDataSource::PoliczZanikLicznika(int start, int end) const
{
    int si = 0, ei = 0;
    if (!ZakresZdarzen(start, end, si, ei))
        return 0;
    const std::vector<TRekZdarzenie> &z = CzytnikZdarzen->Zdarzenia;
    std::int64_t suma = 0;
    // ei is included. When si lies past the last event the loop does not run and the sum is 0.
    for (int i = si; i <= ei; ++i)
        if (z[std::size_t(i)].Flaga1(TRekZdarzenie::F1_Magnes))
            suma += z[std::size_t(i)].DystansNaMagnesie();
    return std::int32_t(std::clamp<std::int64_t>(suma, INT32_MIN, INT32_MAX));
}

TWynikAdBlue TRAWDataSource::PoliczAdBlue(int start, int end) const
{
    TWynikAdBlue w;
    int si = 0, ei = 0;
    if (!ZakresZdarzen(start, end, si, ei) || ei < si
        || si >= int(CzytnikZdarzen->Zdarzenia.size()))
        return w;
    const std::vector<TRekZdarzenie> &z = CzytnikZdarzen->Zdarzenia;
    for (int i = si; i <= ei; ++i)
        if (z[std::size_t(i)].Flaga3(TRekZdarzenie::F3_TankowanieAdBlue)) {
            w.Zatankowano += z[std::size_t(i)].TankowanieAdBlue();
            ++w.LiczbaTankowan;
        }
    w.PoziomOd = z[std::size_t(si)].PoziomAdBlue();
    w.PoziomDo = z[std::size_t(ei)].PoziomAdBlue();
    // A start level of 50, 30 refuelled and an end level of 60 give a use of 20.
    w.Zuzycie = w.PoziomOd + w.Zatankowano - w.PoziomDo;
    return w;
}
