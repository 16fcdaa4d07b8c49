#include "costs/CacheLicznikiPoj.h"

#include "core/Logi.h"
#include "core/PoleLE.h"
#include "core/RoboczePliki.h"
#include "core/Zdarzenie.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/Progress2.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

TOCacheLicznikiPoj *OCacheLicznikiPoj = nullptr;

namespace {

// The key order of the index: vehicle id, then time.
bool clpKluczPrzed(std::int32_t id, TDateTime czas, const TRekLicznikPoj &r)
{
    return id < r.IdPojazdu || (id == r.IdPojazdu && czas < r.Czas);
}

// The vehicle ids of a "," list; a part that is not a whole number selects nothing.
std::set<std::int32_t> clpIdyPojazdow(const QString &lista)
{
    std::set<std::int32_t> idy;
    for (const QString &czesc : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = czesc.trimmed().toInt(&ok);
        if (ok)
            idy.insert(id);
    }
    return idy;
}

// Litres of the event's fuel change, rounded half to even.
std::int32_t clpLitry(double skp)
{
    return static_cast<std::int32_t>(std::lrint(skp));
}

// The index positions of one run of entries: one vehicle, consecutive, all within the days.
struct ClpGrupa
{
    std::int32_t idPojazdu;
    int pierwsza;
    int ostatnia;
};

// The event nearest in time to `t`, scanning from `start` (moved to the event found); -1 when no
// event remains. An equal distance keeps the earlier event; the scan stops at the first event
// farther than the best, as both lists are in time order. Distances are compared in whole
// milliseconds: as day fractions, 10:00 - 9:00 and 11:00 - 10:00 differ in their last bits, and
// which of two equally distant events is taken would depend on the date.
int clpNajblizsze(const std::vector<TRekZdarzenie> &zd, std::size_t &start, TDateTime t)
{
    constexpr double kMsDoby = 86400000.0;
    std::int64_t najlepsza = std::llround(1000 * kMsDoby); // 1000 days
    int wynik = -1;
    for (std::size_t k = start; k < zd.size(); ++k) {
        const std::int64_t d = std::llround(std::fabs(zd[k].Czas() - t) * kMsDoby);
        if (d < najlepsza) {
            najlepsza = d;
            wynik = static_cast<int>(k);
            start = k;
        } else if (d > najlepsza) {
            break;
        }
    }
    return wynik;
}

} // namespace

void TRekLicznikPoj::zapiszDo(std::uint8_t *p) const
{
    std::fill(p, p + kRozmiar, std::uint8_t(0));
    velmo::le::zapisz<std::int32_t>(p + 0, IdPojazdu);
    velmo::le::zapisz<double>(p + 8, Czas);
    velmo::le::zapisz<std::int32_t>(p + 16, Licznik);
    velmo::le::zapisz<std::int32_t>(p + 20, LicznikCAN);
    velmo::le::zapisz<std::int32_t>(p + 24, Zatankowano);
    velmo::le::zapisz<std::int32_t>(p + 28, Spuszczono);
    p[32] = Oczekuje;
}

TRekLicznikPoj TRekLicznikPoj::odczytajZ(const std::uint8_t *p)
{
    TRekLicznikPoj r;
    r.IdPojazdu = velmo::le::czytaj<std::int32_t>(p + 0);
    r.Czas = velmo::le::czytaj<double>(p + 8);
    r.Licznik = velmo::le::czytaj<std::int32_t>(p + 16);
    r.LicznikCAN = velmo::le::czytaj<std::int32_t>(p + 20);
    r.Zatankowano = velmo::le::czytaj<std::int32_t>(p + 24);
    r.Spuszczono = velmo::le::czytaj<std::int32_t>(p + 28);
    r.Oczekuje = p[32] != 0 ? 1 : 0;
    return r;
}

TOCacheLicznikiPoj::TOCacheLicznikiPoj(QObject *parent)
    : QObject(parent)
    , SNPojazdu([](std::int32_t id) { return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0; })
{
    Wczytaj();
}

TOCacheLicznikiPoj::~TOCacheLicznikiPoj()
{
    if (OCacheLicznikiPoj == this)
        OCacheLicznikiPoj = nullptr;
}

QString TOCacheLicznikiPoj::SciezkaPliku()
{
    return velmo::programPath(QString::fromLatin1(kNazwaPliku));
}

void TOCacheLicznikiPoj::budujIndeks()
{
    m_lista.budujFunkcja([](const TRekLicznikPoj &a, const TRekLicznikPoj &b) {
        return clpKluczPrzed(a.IdPojazdu, a.Czas, b);
    });
}

TRekLicznikPoj *TOCacheLicznikiPoj::WpisIndeksu(int pozycja) const
{
    const auto &idx = m_lista.indeks();
    if (pozycja < 1 || pozycja > idx.liczba)
        return nullptr;
    return idx.elementy[static_cast<std::size_t>(pozycja)];
}

int TOCacheLicznikiPoj::pozycjaKlucza(std::int32_t idPojazdu, TDateTime czas) const
{
    return Robocze::IndeksSzukajPozFunkcja(
            m_lista.indeks(), std::make_pair(idPojazdu, czas),
            [](const std::pair<std::int32_t, TDateTime> &k, const TRekLicznikPoj &r) {
                return clpKluczPrzed(k.first, k.second, r);
            },
            [](const TRekLicznikPoj &r, const std::pair<std::int32_t, TDateTime> &k) {
                return r.IdPojazdu == k.first && r.Czas == k.second;
            });
}

void TOCacheLicznikiPoj::Wczytaj()
{
    m_lista.oproznij();
    QFile f(SciezkaPliku());
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        const QByteArray dane = f.readAll();
        const auto *p = reinterpret_cast<const std::uint8_t *>(dane.constData());
        const qsizetype calych = dane.size() / TRekLicznikPoj::kRozmiar;
        for (qsizetype i = 0; i < calych; ++i)
            m_lista.utworz(TRekLicznikPoj::odczytajZ(p + i * TRekLicznikPoj::kRozmiar));
    }
    budujIndeks();
}

bool TOCacheLicznikiPoj::Zapisz()
{
    QByteArray dane(qsizetype(m_lista.liczba()) * TRekLicznikPoj::kRozmiar, Qt::Uninitialized);
    auto *p = reinterpret_cast<std::uint8_t *>(dane.data());
    for (int i = 0; i < m_lista.liczba(); ++i)
        m_lista[i]->zapiszDo(p + qsizetype(i) * TRekLicznikPoj::kRozmiar);
    QString blad;
    if (Robocze::ZapiszPlikCaly(SciezkaPliku(), dane, &blad))
        return true;
    TraceBledow(QStringLiteral("Nie udało się zapisać pamięci liczników pojazdów (%1): %2")
                        .arg(SciezkaPliku(), blad));
    return false;
}

TRekLicznikPoj *TOCacheLicznikiPoj::ZnajdzLubDodaj(std::int32_t idPojazdu, TDateTime czas)
{
    const int pos = pozycjaKlucza(idPojazdu, czas);
    if (pos > 0)
        return WpisIndeksu(pos);
    TRekLicznikPoj nowy;
    nowy.IdPojazdu = idPojazdu;
    nowy.Czas = czas;
    TRekLicznikPoj *r = m_lista.utworz(nowy);
    budujIndeks();
    return r;
}

bool TOCacheLicznikiPoj::CzyOczekujace(const QString &pojazdy, std::int64_t pierwszyDzien,
                                       std::int64_t ostatniDzien) const
{
    const std::set<std::int32_t> idy = clpIdyPojazdow(pojazdy);
    const auto od = static_cast<TDateTime>(pierwszyDzien);
    const auto do_ = static_cast<TDateTime>(ostatniDzien);
    for (const auto &r : m_lista.lista())
        if (r->Oczekuje != 0 && r->Czas >= od && r->Czas <= do_ && idy.count(r->IdPojazdu) != 0)
            return true;
    return false;
}

void TOCacheLicznikiPoj::TankowaniaPojazdu(std::int32_t idPojazdu,
                                           std::vector<TRekLicznikPoj *> &lista) const
{
    lista.clear();
    const auto &idx = m_lista.indeks();
    for (int i = 1; i <= idx.liczba; ++i) {
        TRekLicznikPoj *r = idx.elementy[static_cast<std::size_t>(i)];
        if (r->IdPojazdu == idPojazdu && (r->Zatankowano > 0 || r->Spuszczono > 0))
            lista.push_back(r);
    }
}

bool TOCacheLicznikiPoj::Uzupelnij(const QString &pojazdy, std::int64_t pierwszyDzien,
                                   std::int64_t ostatniDzien)
{
    const std::set<std::int32_t> idy = clpIdyPojazdow(pojazdy);
    const auto od = static_cast<TDateTime>(pierwszyDzien);
    const auto do_ = static_cast<TDateTime>(ostatniDzien);
    auto wDniach = [od, do_](const TRekLicznikPoj *r) {
        return r->Czas >= od && r->Czas <= do_;
    };

    // the runs of one vehicle within the days, kept for the vehicles of the list
    std::vector<ClpGrupa> grupy;
    const int n = m_lista.indeks().liczba;
    for (int i = 1; i <= n;) {
        const TRekLicznikPoj *r = WpisIndeksu(i);
        if (!wDniach(r)) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && wDniach(WpisIndeksu(j + 1))
               && WpisIndeksu(j + 1)->IdPojazdu == r->IdPojazdu)
            ++j;
        if (idy.count(r->IdPojazdu) != 0)
            grupy.push_back({r->IdPojazdu, i, j});
        i = j + 1;
    }

    // the refuellings and drains that no entry took, by key; added after all groups, so the
    // index stays as it is while the groups are walked
    std::map<std::pair<std::int32_t, TDateTime>, TRekLicznikPoj> nowe;

    if (!grupy.empty()) {
        // the reader stays with the cache: a later fill reads into the room the earlier one took
        if (!m_czytnik)
            m_czytnik = std::make_unique<TOEV_Odczyt>();
        TOEV_Odczyt &czytnik = *m_czytnik;
        if (!FolderZdarzen.isEmpty())
            czytnik.ustawFolder(FolderZdarzen);
        if (OProgress2) {
            OProgress2->UstawZakres(0, static_cast<int>(grupy.size()));
            OProgress2->UstawPozycje(0);
            OProgress2->Show();
        }
        std::vector<bool> uzyte;
        for (std::size_t g = 0; g < grupy.size(); ++g) {
            const ClpGrupa &grupa = grupy[g];
            if (OProgress2)
                OProgress2->UstawPozycje(static_cast<int>(g));

            // the read window: the group's entries, at most five days beyond the days
            const TDateTime poczatek = std::max(WpisIndeksu(grupa.pierwsza)->Czas, od - 5);
            const TDateTime koniec = std::min(WpisIndeksu(grupa.ostatnia)->Czas, do_ + 5);
            czytnik.WczytajZCache(SNPojazdu ? SNPojazdu(grupa.idPojazdu) : 0,
                                  velmo::dayNumber(poczatek) - 1, velmo::dayNumber(koniec) + 1);
            std::vector<TRekZdarzenie> &zd = czytnik.Zdarzenia;

            // the odometer continued over a restart of the device's counter (bit 22)
            uzyte.assign(zd.size(), false);
            std::int64_t korekta = 0;
            std::int32_t poprzedni = 0;
            for (std::size_t k = 0; k < zd.size(); ++k) {
                if (k > 0 && (zd[k].Flagi1() & kBitRestartLicznika) != 0)
                    korekta = std::int64_t(poprzedni) - zd[k].Licznik2();
                const auto d2 = static_cast<std::int32_t>(zd[k].Licznik2() + korekta);
                zd[k].UstawLicznik2(d2);
                poprzedni = d2;
            }

            // every entry takes its nearest event
            std::size_t start = 0;
            for (int pos = grupa.pierwsza; pos <= grupa.ostatnia; ++pos) {
                TRekLicznikPoj *r = WpisIndeksu(pos);
                const int k = clpNajblizsze(zd, start, r->Czas);
                if (k < 0)
                    continue;
                const TRekZdarzenie &e = zd[static_cast<std::size_t>(k)];
                r->Licznik = e.Licznik2();
                r->LicznikCAN = e.LicznikPaliwa();
                r->Oczekuje = 0;
                if ((e.Flagi1() & kBitTankowanie) != 0)
                    r->Zatankowano = clpLitry(e.ZmianaPaliwa());
                else if ((e.Flagi1() & kBitSpust) != 0)
                    r->Spuszczono = clpLitry(e.ZmianaPaliwa());
                uzyte[static_cast<std::size_t>(k)] = true;
            }

            // the refuellings and drains left over become entries
            for (std::size_t k = 0; k < zd.size(); ++k) {
                const std::uint32_t flagi = zd[k].Flagi1();
                if (uzyte[k] || (flagi & (kBitTankowanie | kBitSpust)) == 0)
                    continue;
                TRekLicznikPoj w;
                w.IdPojazdu = grupa.idPojazdu;
                w.Czas = zd[k].Czas();
                w.Licznik = zd[k].Licznik2();
                w.LicznikCAN = zd[k].LicznikPaliwa();
                if ((flagi & kBitTankowanie) != 0)
                    w.Zatankowano = clpLitry(zd[k].ZmianaPaliwa());
                else
                    w.Spuszczono = clpLitry(zd[k].ZmianaPaliwa());
                w.Oczekuje = 0;
                nowe[{w.IdPojazdu, w.Czas}] = w;
            }
        }
        czytnik.Zdarzenia.clear();
        if (OProgress2)
            OProgress2->Close();
        velmo::ui().progressHide();
    }

    // a refuelling met again by a later fill updates its entry instead of showing twice
    for (const auto &[klucz, w] : nowe) {
        const int pos = pozycjaKlucza(klucz.first, klucz.second);
        if (pos > 0)
            *WpisIndeksu(pos) = w;
        else
            m_lista.utworz(w);
    }
    budujIndeks();
    return Zapisz();
}
