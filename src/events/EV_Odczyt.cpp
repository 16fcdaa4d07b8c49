/*
 * Fills Zdarzenia with a vehicle's events for a range of days, taking day files from a cache where
 * they will do and asking the server for the rest. A single read goes through the index, the state
 * of the days, the download of the gap, the merge, the passes and the save. The batch download
 * handles many vehicles in chunks and writes straight to the cache, without merge or passes.
 * PrzebiegiOdczytu has to run before the save and PrzebiegPoZapisie after it, because the files
 * keep values that the second pass overwrites. OdpowiedzCache carries the user's answer about
 * outdated files from one read to the next, and m_zajety keeps a read and a batch from running
 * inside each other.
 */
#include "events/EV_Odczyt.h"

#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/Zajetosc.h"
#include "events/EVObliczeniaLista.h"
#include "events/PasekPostepuNowy.h"
#include "events/ZapytanieNieaktCache.h"
#include "platform/ZapisPliku.h"
#include "server/XMLDataBin.h"
#include "server/XMLDataRAW.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <span>

TOEV_Odczyt *OEV_Odczyt = nullptr;

using EV_Odczyt::TIndeksCacheE;

namespace EV_Odczyt {

namespace {

// n must lie in 0 to 31; the unsigned 1 keeps the shift by 31 well defined.
constexpr std::uint32_t bit(int n)
{
    return 1u << n;
}

// These eight fields alone decide: a record that has flags, ids or temperatures but zeros here
// still counts as empty, and przejmijWartosci then replaces its ids and temperatures.
bool pusty(const TRekZdarzenie &r)
{
    return r.Dlugosc() == 0 && r.Szerokosc() == 0 && r.Licznik1() == 0 && r.Licznik2() == 0
           && r.Licznik3() == 0 && r.Paliwo() == 0 && r.NapiecieVM() == 0 && r.NapiecieVR() == 0;
}

// The values an empty record takes from the last record that had them.
void przejmijWartosci(TRekZdarzenie &r, const TRekZdarzenie &z)
{
    // Times, SN and the flag words are not copied, so the record keeps its place in the list and
    // its marks while its measurements come from z.
    r.UstawDlugosc(z.Dlugosc());
    r.UstawSzerokosc(z.Szerokosc());
    for (int i = 1; i <= 4; ++i) {
        r.UstawId(i, z.Id(i));
        r.UstawObszar(i, z.Obszar(i));
    }
    r.UstawSU(z.SU());
    r.UstawWejscia(z.Wejscia());
    r.UstawWyjscia(z.Wyjscia());
    // the period name with its whole 41-byte field
    std::memcpy(r.bajty.data() + TRekZdarzenie::kOffsetNazwaOkresu,
                z.bajty.data() + TRekZdarzenie::kOffsetNazwaOkresu, 41);
    r.UstawKolorNapisuOkresu(z.KolorNapisuOkresu());
    r.UstawKolorOkresu(z.KolorOkresu());
    r.UstawPaliwo(z.Paliwo());
    r.UstawNapiecieVM(z.NapiecieVM());
    r.UstawNapiecieVR(z.NapiecieVR());
    r.UstawTemperatura1(z.Temperatura1());
    r.UstawTemperatura2(z.Temperatura2());
    r.UstawTemperatura3(z.Temperatura3());
    r.UstawTemperatura4(z.Temperatura4());
    r.UstawTemperatura5(z.Temperatura5());
    r.UstawTemperatura6(z.Temperatura6());
    r.UstawLicznik1(z.Licznik1());
    r.UstawLicznik2(z.Licznik2());
    r.UstawLicznik3(z.Licznik3());
    r.UstawLicznikPaliwa(z.LicznikPaliwa());
}

// Subtracts in unsigned arithmetic, so a counter that passes the 32-bit limit wraps instead of
// overflowing: a = -2147483648 and b = 2147483647 give 1.
std::int32_t roznica(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace

// Works on neighbours, so the list must already be in order. Empty records get their values before
// the differences are taken; otherwise a record of zeros would show as a jump down and another
// back up. The first record has no predecessor and keeps its increments and magnet fields as they
// came.
void PrzebiegiOdczytu(std::vector<TRekZdarzenie> &list)
{
    using R = TRekZdarzenie;
    // 1. of consecutive gap starts only the last keeps its mark
    {
        // Stays empty until the first record is to go, and while it is empty the compaction below
        // is skipped.
        std::vector<bool> drop;
        std::ptrdiff_t held = -1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            R &r = list[i];
            if (!r.Flaga1(R::F1_BrakDanych))
                continue;
            // A record with both bits closes the gap, so a later start has no earlier one to
            // replace. With start A, start B, end C, start D, only A loses its mark.
            if (r.Flaga1(R::F1_KoniecBraku)) {
                held = -1;
                continue;
            }
            if (held >= 0) {
                R &h = list[std::size_t(held)];
                // The earlier start gives way to the newer one. If it carried anything beyond the
                // mark it stays as an ordinary event; if CzyZwykle now holds, the mark was all it
                // had and it leaves the list.
                h.UstawFlagi1(h.Flagi1() & ~(bit(R::F1_BrakDanych) | bit(R::F1_KoniecBraku)));
                if (EVObliczenia::CzyZwykle(h)) {
                    if (drop.empty())
                        drop.resize(list.size(), false);
                    drop[std::size_t(held)] = true;
                }
            }
            held = std::ptrdiff_t(i);
        }
        if (!drop.empty()) {
            // one compaction, not an erase per record
            std::size_t w = 0;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!drop[i]) {
                    if (w != i)
                        list[w] = list[i];
                    ++w;
                }
            list.resize(w);
        }
    }
    // 2. empty records take the last values there were
    {
        std::ptrdiff_t last = -1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!pusty(list[i])) {
                // The first filled record also serves the empty ones before it. A list without any
                // filled record passes through unchanged.
                if (last < 0)
                    for (std::size_t k = 0; k < i; ++k)
                        przejmijWartosci(list[k], list[i]);
                last = std::ptrdiff_t(i);
            } else if (last >= 0) {
                przejmijWartosci(list[i], list[std::size_t(last)]);
            }
        }
    }
    // 3.-5. increments, jumps, the magnet fields
    for (std::size_t i = 1; i < list.size(); ++i) {
        R &r = list[i];
        const R &p = list[i - 1];
        if (r.Flaga1(R::F1_KorektaLicznika)) {
            r.UstawPrzyrostLicznika(1, roznica(r.Licznik1(), p.Licznik1()));
            r.UstawPrzyrostLicznika(2, roznica(r.Licznik2(), p.Licznik2()));
            r.UstawPrzyrostLicznika(3, roznica(r.Licznik3(), p.Licznik3()));
        }
        // The jump is signed: a Licznik2 of 5000 after 5200 gives -200.
        if (r.Flaga1(R::F1_SkokLicznika))
            r.UstawSkokLicznika(roznica(r.Licznik2(), p.Licznik2()));
        if (r.Flaga1(R::F1_SkokLicznikaPaliwa))
            r.UstawSkokLicznikaPaliwa(roznica(r.LicznikPaliwa(), p.LicznikPaliwa()));
        // On a magnet record Licznik3 and ObrotyMax carry the distance and time on the magnet, not
        // a counter and a speed. They are copied out here, before PrzebiegPoZapisie overwrites
        // both; other records get zeros so that no old value lingers.
        if (r.Flaga1(R::F1_Magnes)) {
            r.UstawDystansNaMagnesie(r.Licznik3());
            r.UstawCzasNaMagnesie(r.ObrotyMax());
        } else {
            r.UstawDystansNaMagnesie(0);
            r.UstawCzasNaMagnesie(0);
        }
    }
}

// Turns Licznik3 of magnet records back into a running counter. It must not run before the save:
// at the next read PrzebiegiOdczytu takes the magnet distance and time from these two fields of
// the stored records. For the same reason PrzebiegiOdczytu must not be run again on a list that
// has been through here, as it would take the counter for a distance.
void PrzebiegPoZapisie(std::vector<TRekZdarzenie> &list)
{
    for (std::size_t i = 1; i < list.size(); ++i) {
        TRekZdarzenie &r = list[i];
        if (!r.Flaga1(TRekZdarzenie::F1_Magnes))
            continue;
        // Going forward, a run of magnet records inherits the reading before it: 700, magnet,
        // magnet becomes 700, 700, 700.
        r.UstawLicznik3(list[i - 1].Licznik3());
        r.UstawObrotyMax(0);
    }
}

// Returns the parts of from..to that no record's time span covers, in time order. With from 10, to
// 20 and spans 8-12, 11-14 and 16-18, the union is 8-14 and 16-18, and the gaps are 14-16 and
// 18-20.
std::vector<TPrzerwa> PrzerwyPrzeliczen(const std::vector<TRekZdarzenie> &list, TDateTime from,
                                        TDateTime to)
{
    std::vector<TPrzerwa> gaps;
    // An empty or reversed range has no gaps; SprawdzPrzeliczenia relies on this for short
    // periods.
    if (!(to > from))
        return gaps;
    std::vector<TPrzerwa> spans;
    spans.reserve(list.size());
    for (const TRekZdarzenie &r : list) {
        TDateTime a = r.CzasOd(), b = r.CzasDo();
        // A record whose end precedes its start is turned round, since the union below needs od <=
        // do_ in each span.
        if (b < a)
            std::swap(a, b);
        spans.push_back({a, b});
    }
    std::sort(spans.begin(), spans.end(),
              [](const TPrzerwa &x, const TPrzerwa &y) { return x.od < y.od; });
    // the union: spans that touch or overlap are joined, spans inside a held one vanish
    std::vector<TPrzerwa> cover;
    for (const TPrzerwa &s : spans) {
        if (!cover.empty() && s.od <= cover.back().do_)
            cover.back().do_ = std::max(cover.back().do_, s.do_);
        else
            cover.push_back(s);
    }
    // i is the first covered span that ends after from, j the last that begins before to; only
    // spans i to j can touch the range.
    std::ptrdiff_t i = -1, j = -1;
    for (std::size_t k = 0; k < cover.size(); ++k)
        if (cover[k].do_ > from) {
            i = std::ptrdiff_t(k);
            break;
        }
    for (std::size_t k = cover.size(); k-- > 0;)
        if (cover[k].od < to) {
            j = std::ptrdiff_t(k);
            break;
        }
    // No span reaches into the range, so all of it is one gap. i > j arises when the range falls
    // between two spans: for 10 to 20 with spans 8-9 and 21-22, i is 1 and j is 0.
    if (i < 0 || j < 0 || i > j) {
        gaps.push_back({from, to});
        return gaps;
    }
    if (cover[std::size_t(i)].od > from)
        gaps.push_back({from, cover[std::size_t(i)].od});
    for (std::ptrdiff_t k = i; k < j; ++k)
        if (cover[std::size_t(k)].do_ < cover[std::size_t(k + 1)].od)
            gaps.push_back({cover[std::size_t(k)].do_, cover[std::size_t(k + 1)].od});
    if (cover[std::size_t(j)].do_ < to)
        gaps.push_back({cover[std::size_t(j)].do_, to});
    return gaps;
}

} // namespace EV_Odczyt

namespace {

// Guards g_choice, which all readers share; ustawWyborPliku writes it and wybierzPlik copies it
// under this lock.
std::mutex g_choiceMutex;
TOEV_Odczyt::WyborPliku g_choice;

using velmo::Zajetosc;

// Does nothing without a bar. The events are processed so that the window can appear before the
// download starts; user actions may run at that point too, which is why the callers take m_zajety
// first.
void przygotujPasek(TOProgressBar *bar)
{
    if (!bar)
        return;
    bar->UstawLiczbeKrokow(1);
    bar->UstawOpis(QString::fromUtf8(EV_Odczyt::kTekstPobierania));
    if (!bar->Pokazany)
        bar->Pokaz();
    QCoreApplication::processEvents();
}

bool usunPlik(const QString &path)
{
    QFile f(path);
    // a read-only file is made writable first, as the cache may hold copies from elsewhere
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return f.remove();
}

// A value at exactly midnight is given as a date alone, any other with its time.
QString tekstDaty(TDateTime value)
{
    const QByteArray t = velmo::msOfDay(value) == 0 ? Robocze::DataTekst(value)
                                                    : Robocze::DataCzasTekst(value);
    return QString::fromLatin1(t);
}

} // namespace

TOEV_Odczyt::TOEV_Odczyt(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OEV_Odczyt"));
    // The first reader created becomes the global one; later readers leave the pointer alone.
    if (!OEV_Odczyt)
        OEV_Odczyt = this;
}

TOEV_Odczyt::~TOEV_Odczyt()
{
    // Only the reader that holds the global pointer clears it, so destroying another one does not
    // disturb it. No remaining reader takes its place.
    if (OEV_Odczyt == this)
        OEV_Odczyt = nullptr;
}

void TOEV_Odczyt::ustawWyborPliku(WyborPliku choose)
{
    std::lock_guard lock(g_choiceMutex);
    g_choice = std::move(choose);
}

// A folder set on this reader takes precedence over the common cache folder.
QString TOEV_Odczyt::folder() const
{
    return m_folder.isEmpty() ? EV_Odczyt::FolderCacheE() : m_folder;
}

// Without the main object the validity falls back to one day.
int TOEV_Odczyt::waznoscDni() const
{
    return oglowny ? oglowny->OpcjeZaaw.WaznoscEV() : 1;
}

TIndeksCacheE TOEV_Odczyt::indeks(std::optional<std::int32_t> sn) const
{
    return TIndeksCacheE::Wczytaj(folder(), sn);
}

// Replaces Zdarzenia from the cache alone: it asks neither the server nor the user, and calls
// neither PrzebiegiOdczytu nor PrzebiegPoZapisie.
void TOEV_Odczyt::WczytajZCache(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay)
{
    Zdarzenia.clear();
    const TIndeksCacheE idx = indeks(sn);
    EV_Odczyt::CzytajDniKoncowe(idx, sn, firstDay, lastDay, Zdarzenia);
}

// Gives the worst state found in the range: BrakPliku outranks TylkoNieaktualne, which outranks
// Kompletny. With allDays false the walk stops at the first day without a file and leaves the two
// outputs unwritten, so a caller that wants the bounds must pass true.
int TOEV_Odczyt::stanCache(const TIndeksCacheE &idx, std::int32_t sn, std::int64_t firstDay,
                           std::int64_t lastDay, bool allDays, std::int64_t *firstMissing,
                           std::int64_t *lastMissing) const
{
    const std::int64_t today = dzis();
    const int validity = waznoscDni();
    int state = EV_Odczyt::Kompletny;
    std::int64_t fm = 0, lm = 0;
    for (std::int64_t d = firstDay; d <= lastDay; ++d) {
        const EV_Odczyt::TWynikSzukania r = EV_Odczyt::ZnajdzPlikDnia(idx, sn, false, d, today,
                                                                       validity);
        // No file of any age exists for the day. The other branch means that files exist but none
        // is accepted as current; it may only replace Kompletny, so a BrakPliku found earlier
        // stands.
        if (!r.jakikolwiek) {
            state = EV_Odczyt::BrakPliku;
            if (!allDays)
                return state;
        } else if (r.sciezka.isEmpty() && state == EV_Odczyt::Kompletny) {
            state = EV_Odczyt::TylkoNieaktualne;
        }
        if (r.sciezka.isEmpty()) {
            // 0 stands for "none yet". The bounds enclose usable days as well: if days 101 and 104
            // of 100 to 105 are missing, the result is 101 to 104.
            if (fm == 0)
                fm = d;
            lm = d;
        }
    }
    if (firstMissing)
        *firstMissing = fm;
    if (lastMissing)
        *lastMissing = lm;
    return state;
}

int TOEV_Odczyt::StanCache(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay)
{
    return stanCache(indeks(sn), sn, firstDay, lastDay, false, nullptr, nullptr);
}

int TOEV_Odczyt::BrakiWCache(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay,
                             std::int64_t &firstMissing, std::int64_t &lastMissing)
{
    return stanCache(indeks(sn), sn, firstDay, lastDay, true, &firstMissing, &lastMissing);
}

// Makes outdated files current by giving them today's stamp in their name, without touching their
// contents. The index passed in is updated along with the disk, so the caller can go on using it.
void TOEV_Odczyt::odnowCache(TIndeksCacheE &idx, std::int32_t sn, std::int64_t firstDay,
                             std::int64_t lastDay)
{
    const std::int64_t today = dzis();
    for (std::int64_t d = firstDay; d <= lastDay; ++d) {
        // A copy of the entries, because usun and dodaj change the index inside the loop.
        const std::vector<TIndeksCacheE::Plik> files = idx.pliki(sn, d);
        const QString renewed = EV_Odczyt::NazwaPlikuDnia(sn, d, today);
        for (const TIndeksCacheE::Plik &p : files) {
            // Stamp 0 marks a finished day, which does not age, and a file stamped today needs no
            // renewal.
            if (p.stempel == 0 || p.stempel == today)
                continue;
            // a rename that fails (the renewed name taken already) leaves the file as it was
            if (QFile::rename(idx.folder() + p.nazwa, idx.folder() + renewed)) {
                idx.usun(sn, d, p.nazwa);
                idx.dodaj(sn, d, {renewed, today});
            }
        }
    }
}

void TOEV_Odczyt::OdnowCache(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay)
{
    TIndeksCacheE idx = indeks(sn);
    odnowCache(idx, sn, firstDay, lastDay);
}

// A file that cannot be removed keeps its index entry.
void TOEV_Odczyt::UsunDniZCache(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay)
{
    TIndeksCacheE idx = indeks(sn);
    for (std::int64_t d = firstDay; d <= lastDay; ++d) {
        const std::vector<TIndeksCacheE::Plik> files = idx.pliki(sn, d);
        for (const TIndeksCacheE::Plik &p : files)
            if (usunPlik(idx.folder() + p.nazwa))
                idx.usun(sn, d, p.nazwa);
    }
}

// Collects the records of the usable days and reports the first and last day that yielded none.
// Days between those two may have been read, so target can hold records inside the reported gap;
// WczytajZCacheIScal drops them when it merges.
void TOEV_Odczyt::czytajDni(const TIndeksCacheE &idx, std::int32_t sn, bool acceptStale,
                            std::int64_t &firstMissing, std::int64_t &lastMissing,
                            std::vector<TRekZdarzenie> &target, std::int64_t firstDay,
                            std::int64_t lastDay) const
{
    target.clear();
    firstMissing = 0;
    lastMissing = 0;
    const std::int64_t today = dzis();
    const int validity = waznoscDni();
    for (std::int64_t d = firstDay; d <= lastDay; ++d) {
        const EV_Odczyt::TWynikSzukania r = EV_Odczyt::ZnajdzPlikDnia(idx, sn, acceptStale, d,
                                                                       today, validity);
        // a file that vanished, cannot be opened or is torn counts as a missing day
        if (!r.sciezka.isEmpty() && EV_Odczyt::CzytajPlikDnia(r.sciezka, target))
            continue;
        if (firstMissing == 0)
            firstMissing = d;
        lastMissing = d;
    }
    // With nothing missing, firstMissing is 0 and lastMissing is lastDay, so the test for a gap
    // has to be made on firstMissing.
    if (firstMissing == 0)
        lastMissing = lastDay;
}

void TOEV_Odczyt::CzytajDniZCache(std::int32_t sn, bool acceptStale, std::int64_t &firstMissing,
                                  std::int64_t &lastMissing, std::vector<TRekZdarzenie> &target,
                                  std::int64_t firstDay, std::int64_t lastDay)
{
    czytajDni(indeks(sn), sn, acceptStale, firstMissing, lastMissing, target, firstDay, lastDay);
}

// Writes one day under its new name and, for a day in the requested range, then removes the day's
// other files. A day outside the range keeps its older files beside the new one.
bool TOEV_Odczyt::zapiszDzien(TIndeksCacheE &idx, std::int32_t sn, std::int64_t day,
                              const TRekZdarzenie *records, std::size_t count, bool inRange)
{
    // If today is 45010, day 45000 with 12 records gets stamp 0 and is final; the same day without
    // records, or day 45010 itself, gets stamp 45010 and can become outdated.
    const std::int64_t today = dzis();
    // a day still being filled, or one the server had nothing for, stays provisional
    const std::int64_t stamp = (day == today || count == 0) ? today : 0;
    const QString name = EV_Odczyt::NazwaPlikuDnia(sn, day, stamp);
    if (!EV_Odczyt::ZapiszPlikDnia(idx.folder() + name, records, count))
        return false;
    idx.dodaj(sn, day, {name, stamp});
    if (inRange) {
        // the new file is in place: the day's other files go only now, so a failure or a crash
        // before this point leaves the day as it was
        const std::vector<TIndeksCacheE::Plik> files = idx.pliki(sn, day);
        // The name test spares the file just written, which dodaj has already put into this list.
        for (const TIndeksCacheE::Plik &p : files)
            if (p.nazwa != name && usunPlik(idx.folder() + p.nazwa))
                idx.usun(sn, day, p.nazwa);
    }
    return true;
}

// Splits the list by day and also writes an empty file for each day of the range without records,
// so that the day is known to have been asked for. It stops at the first failure; days written up
// to then stay.
bool TOEV_Odczyt::zapiszDoCache(TIndeksCacheE &idx, std::int32_t sn,
                                const std::vector<TRekZdarzenie> &list, std::int64_t firstDay,
                                std::int64_t lastDay)
{
    // the records of each day, in list order; one file per day written once, so records of a day
    // that do not stand together in the list are never lost to a truncation
    struct Run
    {
        std::size_t start, count;
    };
    // For records of days A A B A, day A gets the runs {0,2} and {3,1} and day B gets {2,1}.
    // current spares the lookup while the day does not change.
    std::map<std::int64_t, std::vector<Run>> days;
    auto current = days.end();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::int64_t d = list[i].Dzien();
        if (current == days.end() || current->first != d)
            current = days.try_emplace(d).first;
        std::vector<Run> &runs = current->second;
        if (!runs.empty() && runs.back().start + runs.back().count == i)
            ++runs.back().count;
        else
            runs.push_back({i, 1});
    }
    // Records are copied together only for a day with several runs; a single run is written
    // straight from the list.
    std::vector<TRekZdarzenie> gathered;
    for (const auto &[day, runs] : days) {
        const bool inRange = day >= firstDay && day <= lastDay;
        bool ok;
        if (runs.size() == 1) {
            ok = zapiszDzien(idx, sn, day, list.data() + runs[0].start, runs[0].count, inRange);
        } else {
            gathered.clear();
            for (const Run &r : runs)
                gathered.insert(gathered.end(), list.begin() + std::ptrdiff_t(r.start),
                                list.begin() + std::ptrdiff_t(r.start + r.count));
            ok = zapiszDzien(idx, sn, day, gathered.data(), gathered.size(), inRange);
        }
        if (!ok)
            return false;
    }
    for (std::int64_t d = firstDay; d <= lastDay; ++d)
        if (!days.contains(d) && !zapiszDzien(idx, sn, d, nullptr, 0, true))
            return false;
    return true;
}

bool TOEV_Odczyt::ZapiszDoCache(std::int32_t sn, const std::vector<TRekZdarzenie> &list,
                                std::int64_t firstDay, std::int64_t lastDay)
{
    TIndeksCacheE idx = indeks(sn);
    return zapiszDoCache(idx, sn, list, firstDay, lastDay);
}

// Returns 0 on success; the callers here take any other value as a failure. A function set in
// m_pobieranie takes the place of the server request, and a null opcje means default options.
int TOEV_Odczyt::PobierzZSerwera(const QByteArray &sns, std::uint8_t mode, std::int64_t firstDay,
                                 std::int64_t lastDay, TDateTime dokladnyOd, TDateTime dokladnyDo,
                                 const Opcje *opcje, std::vector<TRekZdarzenie> &target,
                                 TPasekTransmisji *pasek)
{
    const Opcje values = opcje ? *opcje : Opcje{};
    if (m_pobieranie)
        return m_pobieranie(sns, mode, TDateTime(firstDay), TDateTime(lastDay), dokladnyOd,
                            dokladnyDo, values, target, pasek);
    TOXMLDataRAW raw;
    return raw.PobierzEventyGrupami(sns, mode, TDateTime(firstDay), TDateTime(lastDay), dokladnyOd,
                                    dokladnyDo, values, target, pasek);
}

void TOEV_Odczyt::WczytajZCacheIScal(std::int32_t sn, std::int64_t firstDay, std::int64_t lastDay,
                                     bool przelicz, bool bezCache, bool calyOkres, bool tryb4,
                                     TDateTime dokladnyOd, TDateTime dokladnyDo,
                                     const Opcje *opcje)
{
    // The message loop runs during the progress display, so a second read could start from there.
    // It is turned away before Zdarzenia is cleared, which leaves the first read's list intact.
    const Zajetosc busy(m_zajety);
    if (!busy.wolny) {
        TraceBledow(QStringLiteral("TOEV_Odczyt: odczyt w trakcie innego odczytu pominięty"));
        return;
    }
    // Taken now because the question below may set OdpowiedzCache; the check for gaps further down
    // depends on the value at entry.
    const bool answeredBefore = OdpowiedzCache != 0;
    Zdarzenia.clear();
    std::vector<TRekZdarzenie> cached, fetched;

    const bool niePrzeliczaj = oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby();
    // The first condition that holds wins: tryb4 over przelicz, przelicz over bezCache. Mode 0 is
    // the one that lets the cache be read.
    std::uint8_t mode = 0;
    if (tryb4)
        mode = 4;
    else if (przelicz)
        mode = 2;
    else if (bezCache)
        mode = niePrzeliczaj ? 1 : 3;

    TIndeksCacheE idx = indeks(sn);
    std::int64_t gapFirst = 0, gapLast = 0;
    // The whole range becomes the gap and cached stays empty, so everything comes from the server.
    if (calyOkres || mode != 0) {
        gapFirst = firstDay;
        gapLast = lastDay;
    } else {
        // OdpowiedzCache is 0 while unanswered, 1 for asking the server and 2 for accepting
        // outdated files. The question comes up only if each day has some file; a day without one
        // needs the server anyway, and then the outdated days count as missing too.
        bool acceptStale = OdpowiedzCache == 2;
        if (OdpowiedzCache == 0
            && stanCache(idx, sn, firstDay, lastDay, false, nullptr, nullptr)
                       == EV_Odczyt::TylkoNieaktualne) {
            const int answer = velmo::ZapytajNiekompletnyCache(
                    QString::fromUtf8(EV_Odczyt::kTekstPytania));
            if (answer == velmo::OdpytajSerwer) {
                OdpowiedzCache = 1;
            } else {
                // The renewed files are current for later reads as well, while a plain refusal
                // holds through OdpowiedzCache alone.
                if (answer == velmo::NiePytajDzis)
                    odnowCache(idx, sn, firstDay, lastDay);
                OdpowiedzCache = 2;
                acceptStale = true;
            }
        }
        czytajDni(idx, sn, acceptStale, gapFirst, gapLast, cached, firstDay, lastDay);
    }

    const bool gap = gapFirst > 0;
    bool failed = false;
    if (gap) {
        // A cancel hook left from an earlier use must not fire during this download.
        if (OProgressBar)
            OProgressBar->NaAnuluj = nullptr;
        przygotujPasek(OProgressBar);
        failed = PobierzZSerwera(QByteArray::number(sn), mode, gapFirst, gapLast, dokladnyOd,
                                 dokladnyDo, opcje, fetched, OProgressBar)
                 != 0;
        if (OProgressBar)
            OProgressBar->Ukryj();
        if (failed)
            fetched.clear(); // a failed download changes nothing: only the cache outside the gap
    } else {
        // Puts the gap beyond the range, so that every cached record counts as lying before it and
        // the list is moved over whole.
        gapFirst = gapLast = lastDay + 100;
    }

    // within the gap the server's records replace the cached ones, also of days that were cached
    if (fetched.empty() && (cached.empty() || cached.back().Dzien() < gapFirst)) {
        Zdarzenia = std::move(cached);
    } else {
        Zdarzenia.reserve(cached.size() + fetched.size());
        // Three stretches in day order: cached before the gap, fetched within it, cached after it.
        // For days 1 to 10 with a gap of 4 to 6, days 1-3 and 7-10 come from the cache and 4-6
        // from the server.
        std::size_t i = 0;
        for (; i < cached.size() && cached[i].Dzien() < gapFirst; ++i)
            Zdarzenia.push_back(cached[i]);
        for (const TRekZdarzenie &r : fetched) {
            const std::int64_t d = r.Dzien();
            if (d < gapFirst)
                continue;
            // Stopping here relies on the fetched records being in day order.
            if (d > gapLast)
                break;
            Zdarzenia.push_back(r);
        }
        for (; i < cached.size(); ++i)
            if (cached[i].Dzien() > gapLast)
                Zdarzenia.push_back(cached[i]);
    }
    cached = {};
    fetched = {};

    // Runs on the merged list, because increments and gap marks also link records across the
    // border between cached and fetched days.
    EV_Odczyt::PrzebiegiOdczytu(Zdarzenia);
    // After a failed download nothing is written; otherwise the days of the gap would be stored as
    // empty. The whole range is saved, not just the gap, as the passes may have changed records of
    // the cached days too.
    if (gap && !failed && !zapiszDoCache(idx, sn, Zdarzenia, firstDay, lastDay))
        TraceBledow(QStringLiteral("TOEV_Odczyt: zapis dni pojazdu %1 do CacheE przerwany")
                                   .arg(sn));
    // One day is left out at each end: days 100 to 110 are checked from the start of 101 to the
    // start of 109. With three days or fewer, first is not before last and no gap is found.
    if (!przelicz && !bezCache && !answeredBefore && !failed)
        SprawdzPrzeliczenia(TDateTime(firstDay + 1), TDateTime(lastDay - 1));
    EV_Odczyt::PrzebiegPoZapisie(Zdarzenia);
}

// Fills the cache for many vehicles and leaves Zdarzenia alone. Records are stored without the
// passes, which run when WczytajZCacheIScal reads them. Returns true also when there was nothing
// to do or the user kept the outdated files, false when busy, cancelled or stopped by failures.
bool TOEV_Odczyt::PobierzPorcjami(const std::vector<std::int32_t> &sns, bool force,
                                  std::int64_t firstDay, std::int64_t lastDay, const Opcje *opcje,
                                  TOProgressBar *progress)
{
    const Zajetosc busy(m_zajety);
    if (!busy.wolny)
        return false;
    struct Zadanie
    {
        std::int32_t sn;
        std::int64_t od, do_;
        // 1 if the vehicle has only outdated days to replace, 2 if it has to be fetched without
        // asking.
        int stan;
        // Set once the vehicle's days of this chunk have been dealt with.
        bool gotowe = false;
    };
    TIndeksCacheE idx = indeks(std::nullopt); // one listing for every vehicle
    std::vector<Zadanie> jobs;
    for (const std::int32_t sn : sns) {
        if (force) {
            jobs.push_back({sn, firstDay, lastDay, 2});
            continue;
        }
        std::int64_t fm = 0, lm = 0;
        const int state = stanCache(idx, sn, firstDay, lastDay, true, &fm, &lm);
        if (state == EV_Odczyt::Kompletny)
            continue;
        jobs.push_back({sn, fm, lm, state == EV_Odczyt::TylkoNieaktualne ? 1 : 2});
    }
    if (jobs.empty())
        return true;
    // One job that must be fetched is enough to skip the question, and then the vehicles with
    // outdated days are fetched along with it.
    if (std::none_of(jobs.begin(), jobs.end(), [](const Zadanie &z) { return z.stan == 2; })) {
        const int answer = velmo::ZapytajNiekompletnyCache(QString::fromUtf8(EV_Odczyt::kTekstPytania));
        if (answer == velmo::NiePytajDzis) {
            for (const Zadanie &z : jobs)
                odnowCache(idx, z.sn, firstDay, lastDay);
            return true;
        }
        if (answer != velmo::OdpytajSerwer)
            return true;
    }

    Przerwano = false;
    if (progress) {
        // The hook works between chunks: Przerwano is looked at after a chunk has been handled, so
        // its records are still saved.
        progress->NaAnuluj = [this](TOProgressBar *) { Przerwij(); };
        progress->UstawLiczbeKrokow(std::int32_t(jobs.size() / 20));
        progress->UstawOpis(QString::fromUtf8(EV_Odczyt::kTekstPobierania));
        if (!progress->Pokazany)
            progress->Pokaz();
        QCoreApplication::processEvents();
    }
    constexpr std::size_t kPorcja = 20;
    int failures = 0;
    std::size_t next = 0;
    // The last chunk may be shorter; when from reaches the number of jobs the span is empty, which
    // ends the loop.
    auto chunkOf = [&](std::size_t from) {
        return std::span<Zadanie>(jobs.data() + from, std::min(kPorcja, jobs.size() - from));
    };
    std::span<Zadanie> chunk = chunkOf(next);
    std::vector<TRekZdarzenie> events;
    while (!chunk.empty()) {
        // One request covers the widest range any vehicle of the chunk needs: 100-102 and 105-107
        // give 100-107. The saves below use the same bounds, since the server was asked about all
        // those days for each vehicle.
        std::int64_t cf = chunk.front().od, cl = chunk.front().do_;
        QByteArray list;
        for (const Zadanie &z : chunk) {
            cf = std::min(cf, z.od);
            cl = std::max(cl, z.do_);
            if (!list.isEmpty())
                list += ',';
            list += QByteArray::number(z.sn);
        }
        events.clear();
        if (PobierzZSerwera(list, 0, cf, cl, 0, 0, opcje, events, progress) != 0) {
            ++failures;
        } else {
            // EV_Odczyt.ZapiszPorcje: each vehicle's records together (also when the answer
            // interleaves them), every vehicle without records with empty days
            std::stable_sort(events.begin(), events.end(),
                             [](const TRekZdarzenie &a, const TRekZdarzenie &b) {
                                 // Comparing SN alone is enough, as the stable sort keeps each
                                 // vehicle's records in the order they came.
                                 return a.SN() < b.SN();
                             });
            std::vector<TRekZdarzenie> one;
            for (std::size_t i = 0; i < events.size();) {
                std::size_t e = i;
                while (e < events.size() && events[e].SN() == events[i].SN())
                    ++e;
                const std::int32_t sn = events[i].SN();
                // Records of a vehicle that is not in the chunk find no job and are passed over.
                auto job = std::find_if(chunk.begin(), chunk.end(), [sn](const Zadanie &z) {
                    return z.sn == sn && !z.gotowe;
                });
                if (job != chunk.end()) {
                    one.assign(events.begin() + std::ptrdiff_t(i), events.begin() + std::ptrdiff_t(e));
                    if (!zapiszDoCache(idx, sn, one, cf, cl))
                        TraceBledow(QStringLiteral("TOEV_Odczyt: zapis porcji pojazdu %1 przerwany").arg(sn));
                    // Set even if the save broke off; otherwise the loop below would write empty
                    // days for a vehicle that has records.
                    job->gotowe = true;
                }
                i = e;
            }
            for (Zadanie &z : chunk)
                if (!z.gotowe) {
                    zapiszDoCache(idx, z.sn, {}, cf, cl);
                    z.gotowe = true;
                }
            if (progress) {
                progress->Krok();
                QCoreApplication::processEvents();
            }
        }
        next += chunk.size();
        chunk = chunkOf(next);
        // The limit is a quarter of the coming chunk's size: with 20 vehicles ahead, five failed
        // requests are tolerated and the sixth stops the run. After the last chunk the size is 0,
        // so a single failure makes the result false.
        if (std::size_t(failures) > chunk.size() / 4)
            Przerwano = true;
        if (Przerwano)
            break;
    }
    // the window stays shown for the caller; its cancel hook no longer points at this reader
    if (progress)
        progress->NaAnuluj = nullptr;
    return !Przerwano;
}

void TOEV_Odczyt::SprawdzPrzeliczenia(TDateTime first, TDateTime last)
{
    const TDateTime now = teraz();
    // Time still to come cannot have been recalculated, so it does not count as a gap.
    const TDateTime end = std::min(last, now);
    const std::vector<EV_Odczyt::TPrzerwa> gaps = EV_Odczyt::PrzerwyPrzeliczen(Zdarzenia, first, end);
    if (gaps.empty())
        return;
    // The gaps are in time order, so this is the start of the earliest one; the age test below
    // looks at it alone.
    const TDateTime start = gaps.front().od;
    if (gaps.size() == 1 && Robocze::RoznicaMinut(start - now) <= 20)
        return;
    const QString text = QStringLiteral("Wykryto niekompletne przeliczenia metadanych.\r"
                                        "Proszę pobrać dane z serwera w trybie automatycznego "
                                        "przeliczenia brakujących danych");
    // 2200 minutes are 36 hours 40 minutes. A gap that began at least that long ago is reported
    // whatever the option says, while a younger one is passed over if
    // EV_NiePrzeliczajOstatniejDoby is set.
    if (start < now && Robocze::RoznicaMinut(now - start) >= 2200) {
        Robocze::KomunikatOkna(0, 0, text, QStringLiteral("Uwaga"));
        return;
    }
    if (oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby())
        return;
    Robocze::KomunikatOkna(0, 0, text,
                           QStringLiteral("Uwaga ") + tekstDaty(first) + QStringLiteral("  ")
                                   + tekstDaty(last));
}

namespace {

// Bytes per record in a route metadata file, which is a plain row of records without a header.
// Writer and reader share it, so a change makes existing files unreadable.
constexpr qint64 kRekordTrasy = 480;

// Copies the chooser under the lock and calls it after release, so an open dialog does not hold up
// ustawWyborPliku. Without a chooser the result is empty, which the callers treat as a cancelled
// choice.
QString wybierzPlik(bool save)
{
    TOEV_Odczyt::WyborPliku choose;
    {
        std::lock_guard lock(g_choiceMutex);
        choose = g_choice;
    }
    return choose ? choose(save) : QString();
}

// The version of a route metadata file from the two characters before its extension; a name
// without an extension, or characters that are no number, count as version 1.
int wersjaTrasy(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return 1;
    bool ok = false;
    // For "trasa_v01.bie" the dot is at 9, the two characters from 7 are "01" and the version is
    // 1. For "5.bie" only one character stands before the dot, and the version is 5.
    const int v = name.mid(std::max<qsizetype>(0, dot - 2), std::min<qsizetype>(2, dot)).toInt(&ok);
    return ok ? v : 1;
}

} // namespace

// Writes Zdarzenia as it stands. A cancelled choice returns true, so true does not prove that a
// file was written.
bool TOEV_Odczyt::ZapiszMetadane(const QString &fileName)
{
    QString path = fileName.isEmpty() ? wybierzPlik(true) : fileName;
    if (path.isEmpty())
        return true;
    // the extension of the file's own name, never a dot in a folder name
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // "trasa.txt" becomes "trasa_v01.bie", the name form that wersjaTrasy reads. Without a dot in
    // the file name nothing is cut off.
    if (dot > slash)
        path.truncate(dot);
    path += QStringLiteral("_v01.bie");
    // QSaveFile collects the data in a temporary file, so returning early on a failed write leaves
    // an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const TRekZdarzenie &r : Zdarzenia)
        if (f.write(reinterpret_cast<const char *>(r.bajty.data()), kRekordTrasy) != kRekordTrasy)
            return false;
    return velmo::zatwierdzPlik(f);
}

// A cancelled choice keeps the current list. After that point the list is already cleared, so
// another version gives true with an empty list, and a read error gives false with an empty list.
bool TOEV_Odczyt::WczytajMetadane(const QString &fileName)
{
    const QString path = fileName.isEmpty() ? wybierzPlik(false) : fileName;
    if (path.isEmpty())
        return true;
    Zdarzenia.clear();
    if (wersjaTrasy(path) != 1)
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    // A remainder shorter than a record is ignored: 1000 bytes give 2 records and 40 unused bytes.
    const qsizetype n = all.size() / kRekordTrasy;
    Zdarzenia.resize(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        std::memcpy(Zdarzenia[std::size_t(i)].bajty.data(), all.constData() + i * kRekordTrasy,
                    std::size_t(kRekordTrasy));
    return true;
}

// The three lowest bits of tryb become three separate switches: 5 gives true, false, true. Higher
// bits have no effect.
QByteArray TOEV_Odczyt::ZlecPrzeliczenie(const QList<std::int32_t> &sns, std::uint8_t tryb,
                                         TDateTime od, TDateTime do_, TDateTime trga,
                                         TDateTime trgb)
{
    TOXMLDataBin bin;
    bin.PokazPostep = false;
    return bin.ZlecWyznaczenieEventow(sns, (tryb & 1u) != 0, (tryb & 2u) != 0, (tryb & 4u) != 0,
                                      od, do_, trga, trgb);
}

// Nothing is remembered here between ordering a recalculation and asking about it; the caller has
// to supply zadanie each time.
int TOEV_Odczyt::PostepPrzeliczenia(const QByteArray &zadanie)
{
    TOXMLDataBin bin;
    bin.PokazPostep = false;
    return bin.PostepWyznaczania(zadanie);
}
