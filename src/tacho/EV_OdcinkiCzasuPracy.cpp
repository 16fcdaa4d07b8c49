/*
 * Cuts a list of device records into working-time intervals (driving, work, availability, rest,
 * gaps) with distance, fuel and speed figures. WyznaczOdcinki walks the records and calls
 * DodajOdcinek whenever a stretch ends, then sorts, fills gaps, rounds, limits to the period and
 * turns gaps into rests, each step working on the result of the one before. The two filters at the
 * end shorten a finished list for display, so they run after it. Vehicle names and input texts
 * come through the lookup object in the settings, whose global version answers with 0 or an empty
 * text while the program's caches do not exist.
 */
#include "tacho/EV_OdcinkiCzasuPracy.h"

#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVTacho.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "shell/WizualizacjaStanowWeWy.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace czas_pracy {

// --- the program's lookups ------------------------------------------------------------------

std::int32_t TZrodloOpisowGlobalne::IdPojazduZSN(std::int32_t sn)
{
    return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
}

std::int32_t TZrodloOpisowGlobalne::PojazdTP1(std::int32_t idPojazdu)
{
    return OCacheDanychB ? OCacheDanychB->PojazdTP1(idPojazdu) : 0;
}

QString TZrodloOpisowGlobalne::NazwaPojazduZSN(std::int32_t sn)
{
    return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString();
}

QString TZrodloOpisowGlobalne::OpisStanuWejsc(std::int32_t sn, std::uint16_t slowo)
{
    return OWizualizacjaStanowWeWy ? OWizualizacjaStanowWeWy->OpisStanuWejsc(sn, slowo) : QString();
}

// --- options ----------------------------------------------------------------------------------

TOpcjeCzasuPracy TOpcjeCzasuPracy::Z(const TRekOpcjeRTar &r, std::int32_t zrodloDystansu)
{
    using R = TRekOpcjeRTar;
    TOpcjeCzasuPracy o;
    o.RozrozniajSluzbowe = r.przelacznik(R::We4SluzbPryw);
    o.SluzbowaGdyAktywne = r.przelacznik(R::We4SluzbStan);
    o.NaliczanieMinutowe = r.przelacznik(R::NaliczanieMinutowe);
    o.PrzerwaJakOdpoczynek = r.przelacznik(R::PrzerwaJakOdp);
    o.TylkoDniAktywne = r.przelacznik(R::TylkoDniAktywne);
    o.WliczajPrzerwe = r.przelacznik(R::ScalajPOdp);
    o.MinT = r.liczba(R::MinT);
    o.MinPrzerwa = r.liczba(R::MinPrzerwa);
    // A source outside 1 to 3 falls back to counter 2, so 0 and 4 both give 2.
    o.ZrodloDystansu = zrodloDystansu >= 1 && zrodloDystansu <= 3 ? zrodloDystansu : 2;
    return o;
}

std::int32_t TOpcjeCzasuPracy::Dystans(const Dystanse &d) const
{
    // The range is checked again because the field can also be set without Z; the index below must
    // stay within 0 to 2.
    const int k = ZrodloDystansu >= 1 && ZrodloDystansu <= 3 ? ZrodloDystansu : 2;
    return d[static_cast<std::size_t>(k - 1)];
}

// --- small pieces -----------------------------------------------------------------------------

namespace {

constexpr int kMinutaOstatnia = 23 * 60 + 59;
constexpr std::int64_t kMsMinuty = 60'000;

TDateTime naCzas(std::int64_t dzien, std::int64_t ms)
{
    // A date-time is a day count plus a fraction of a day: day 45000 with 43,200,000 ms gives
    // 45000.5.
    return static_cast<double>(dzien)
           + static_cast<double>(ms) / static_cast<double>(velmo::kMsPerDay);
}

bool jestSeparatorem(const TRekZdarzenie &r)
{
    return r.SN() == kSeparator;
}

// The activity code of the driver's slot: slot 1 by default, or the slot whose identifier word
// holds the given driver (none: the unknown activity).
int czynnosc(const TRekZdarzenie &r, const TWariantOdcinkow &w)
{
    int slot = 1;
    // When both slots hold the same driver, slot 1 wins.
    if (w.IdKierowcySlotu > 0)
        slot = r.Id(1) == w.IdKierowcySlotu ? 1 : r.Id(2) == w.IdKierowcySlotu ? 2 : 0;
    return PomoceEV::StanTachografuKierowcy(static_cast<std::uint32_t>(r.IdSpecjalny()), slot)
            .Czynnosc;
}

bool wejscie4(const TRekZdarzenie &r)
{
    // Bit 3 counted from zero, so an input word of 8 gives true and 7 gives false.
    return (r.Wejscia() >> 3) & 1u;
}

bool kraj(const TRekZdarzenie &r)
{
    return r.Flaga1(TRekZdarzenie::F1_Kraj);
}

std::uint16_t slowoWejsc(const TRekZdarzenie &r)
{
    return static_cast<std::uint16_t>(r.Wejscia() & 0xFFFFu);
}

// Counter differences of garbled records must not overflow.
std::int32_t roznica(std::int32_t koniec, std::int32_t poczatek)
{
    // The subtraction runs in 64 bits and is then clamped, so a counter falling from 2,000,000,000
    // to -2,000,000,000 gives the smallest int32 instead of undefined behaviour.
    const std::int64_t d = std::int64_t(koniec) - std::int64_t(poczatek);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            d, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A rest carrying only the vehicle of `wzor`: every measure zero, no input-state text.
TRekEkranSzczeg odpoczynek(TDateTime poczatek, TDateTime koniec, const TRekEkranSzczeg *wzor)
{
    // Built as a gap first, then given the rest kind; without a template the vehicle fields stay
    // as Przerwa leaves them and Kraj is 1.
    TRekEkranSzczeg r = TRekEkranSzczeg::Przerwa(poczatek, koniec, 0);
    r.Rodzaj = OdcinekOdpoczynek;
    r.Kraj = 1;
    if (wzor) {
        r.SN = wzor->SN;
        r.IdPojazdu = wzor->IdPojazdu;
        r.TP1 = wzor->TP1;
        r.Kraj = wzor->Kraj;
        r.NazwaPojazdu = wzor->NazwaPojazdu;
    }
    return r;
}

} // namespace

TDateTime CzasMinutowy(TDateTime t)
{
    const std::int64_t dzien = velmo::dayNumber(t);
    const int ms = velmo::msOfDay(t);
    std::int64_t minuta = ms / kMsMinuty;
    // Started minutes count as whole ones: 08:15:01 becomes 08:16, while 08:15:00.500 stays 08:15
    // because milliseconds alone do not round up. In the last minute of the day 23:59:30 goes down
    // to 23:59, since rounding up would move the time into the next day.
    if ((ms / 1000) % 60 != 0 && minuta != kMinutaOstatnia)
        ++minuta;
    return naCzas(dzien, minuta * kMsMinuty);
}

TDateTime KoniecDoby(TDateTime t)
{
    return naCzas(velmo::dayNumber(t), velmo::kMsPerDay - 1000);
}

// --- the intervals ----------------------------------------------------------------------------

std::int32_t RodzajOdcinka(const TRekZdarzenie &s, const TUstawieniaOdcinkow &u)
{
    // With this option on, input 4 alone decides between the two driving kinds and the activity
    // code is not read, so no rest, work or availability comes from here.
    if (u.Opcje.RozrozniajSluzbowe)
        return wejscie4(s) == u.Opcje.SluzbowaGdyAktywne ? OdcinekJazda : OdcinekJazdaPrywatna;
    switch (czynnosc(s, u.Wariant)) {
    case 0:
        return OdcinekOdpoczynek;
    case 1:
        return OdcinekDyspozycyjnosc;
    case 2:
        return OdcinekPraca;
    default:
        return OdcinekJazda;
    }
}

void DodajOdcinek(TListaOdcinkow &odcinki, const std::vector<TRekZdarzenie> &zdarzenia,
                  std::int32_t sn, int a, int b, const TUstawieniaOdcinkow &u)
{
    // Indexes outside the list add nothing; a equal to b is allowed and gives an interval of zero
    // length.
    if (a < 0 || b < a || static_cast<std::size_t>(b) >= zdarzenia.size())
        return;
    const TRekZdarzenie &s = zdarzenia[static_cast<std::size_t>(a)];
    const TRekZdarzenie &e = zdarzenia[static_cast<std::size_t>(b)];
    TRekEkranSzczeg o;
    o.IndeksPocz = a;
    o.IndeksKon = b;
    // The first record decides the kind; record b only closes the interval and may already carry
    // the next activity.
    o.Rodzaj = RodzajOdcinka(s, u);
    o.Poczatek = s.Czas();
    o.Koniec = e.Czas();
    // Work of 59 seconds becomes driving under this variant, work of 60 seconds stays work.
    if (u.Wariant.KrotkaPracaJakoJazda && o.Rodzaj == OdcinekPraca
        && Robocze::RoznicaSekund(false, o.Koniec - o.Poczatek) < 60)
        o.Rodzaj = OdcinekJazda;

    o.SN = s.SN();
    o.IdPojazdu = u.Zrodlo->IdPojazduZSN(o.SN);
    o.TP1 = u.Zrodlo->PojazdTP1(o.IdPojazdu);
    o.NazwaPojazdu = u.Zrodlo->NazwaPojazduZSN(o.SN).left(kDlugoscNazwyPojazdu);

    o.PaliwoPocz = s.Paliwo();
    o.PaliwoKon = e.Paliwo();
    // The counter is held in tenths: 12345 becomes 1234.5.
    o.LicznikCanPocz = s.LicznikPaliwa() / 10.0;
    o.LicznikCanKon = e.LicznikPaliwa() / 10.0;
    o.ZuzycieCan = o.LicznikCanKon - o.LicznikCanPocz;

    o.VMax = o.ObrotyMax = o.IlPrzekrV = o.IlPrzekrObr = 0;
    o.Tankowanie = o.Ubytek = 0;
    // The text is asked for the caller's sn, the number WyznaczOdcinki compares texts with, so the
    // shown text matches the one that decided the split.
    o.TrybPracy = u.Zrodlo->OpisStanuWejsc(sn, slowoWejsc(s)).left(kDlugoscTrybu);
    o.Kraj = kraj(s) ? 1 : 0;
    // Record a is left out because, after a change inside a run, it is also the last record of the
    // preceding interval, which has already taken its maxima and fuel changes.
    for (int i = a + 1; i <= b; ++i) {
        const TRekZdarzenie &r = zdarzenia[static_cast<std::size_t>(i)];
        o.VMax = std::max(o.VMax, r.VMax());
        o.ObrotyMax = std::max(o.ObrotyMax, r.ObrotyMax());
        if (r.Flaga1(TRekZdarzenie::F1_Tankowanie))
            o.Tankowanie += r.ZmianaPaliwa();
        if (r.Flaga1(TRekZdarzenie::F1_Ubytek))
            o.Ubytek += r.ZmianaPaliwa();
        if (r.Flaga1(TRekZdarzenie::F1_Obroty))
            ++o.IlPrzekrObr;
        if (r.Flaga1(TRekZdarzenie::F1_PrzekroczeniePredkosci))
            ++o.IlPrzekrV;
    }
    o.Dystans = {roznica(e.Licznik1(), s.Licznik1()), roznica(e.Licznik2(), s.Licznik2()),
                 roznica(e.Licznik3(), s.Licznik3())};

    const std::int32_t d = u.Opcje.Dystans(o.Dystans);
    // Below a distance of 3000 the consumption and averages keep their initial values, as so short
    // a stretch would give meaningless ratios.
    if (d >= 3000) {
        // Fuel added raises the consumption and fuel lost lowers it: 50 at the start, 40 at the
        // end, 20 added and 5 lost give 25.
        o.Zuzycie = o.PaliwoPocz - o.PaliwoKon + o.Tankowanie - o.Ubytek;
        const std::int64_t m = Robocze::RoznicaMinut(o.Koniec - o.Poczatek);
        // The product is taken in 64 bits so that it cannot overflow. A distance of 90000 in 60
        // minutes gives 90; under one whole minute the speed is 0 to avoid dividing by zero.
        o.VSrednia = m > 0 ? static_cast<std::int32_t>((std::int64_t(d) * 60 / m) / 1000) : 0;
        // For this TP1 value the averages are per hour, so 10 used in 30 minutes gives 20;
        // otherwise they are per 100,000 units of distance, so 45 used over 150,000 gives 30.
        if (o.TP1 == 14) {
            o.SrednieZuzycie = m > 0 ? o.Zuzycie / double(m) * 60 : 0;
            o.SrednieZuzycieCan = m > 0 ? o.ZuzycieCan / double(m) * 60 : 0;
        } else {
            const double k = d / 100000.0;
            o.SrednieZuzycie = k > 0 ? o.Zuzycie / k : 0;
            o.SrednieZuzycieCan = k > 0 ? o.ZuzycieCan / k : 0;
        }
    }
    odcinki.push_back(std::move(o));
}

// Changes both lists: the intervals are replaced, and the caller's records may gain a closing
// separator and be sorted. IndeksPocz and IndeksKon refer to the record list as it stands after
// that.
void WyznaczOdcinki(TListaOdcinkow &odcinki, std::vector<TRekZdarzenie> &zdarzenia,
                    TDateTime poczatekOkresu, TDateTime koniecOkresu, const TUstawieniaOdcinkow &u)
{
    // Only a separator or a change closes a stretch, so the last one needs a separator; it is a
    // copy of the last record and therefore carries its time and counters. A single record gets
    // none and yields no interval.
    if (zdarzenia.size() >= 2 && !jestSeparatorem(zdarzenia.back())) {
        TRekZdarzenie sep = zdarzenia.back();
        sep.UstawSN(kSeparator);
        zdarzenia.push_back(sep);
    }
    WyczyscOdcinki(odcinki);
    if (zdarzenia.empty())
        return;
    // A stable sort keeps records of equal time in order, so an appended separator stays behind
    // the record it was copied from.
    if (u.Wariant.SortujZdarzenia)
        std::stable_sort(
                zdarzenia.begin(), zdarzenia.end(),
                [](const TRekZdarzenie &x, const TRekZdarzenie &y) { return x.Czas() < y.Czas(); });

    // The walk: one open stretch at a time, compared with its first record.
    const TOpcjeCzasuPracy &o = u.Opcje;
    bool otwarty = false;
    int a = 0;
    std::int32_t v = 0;
    int czynnoscS = 0;
    QString trybS;
    std::uint16_t slowoS = 0;
    // The input-state texts, asked once per vehicle and input word: the walk compares a text for
    // every record, and a record with the stretch's own input word has the stretch's text.
    std::unordered_map<std::uint64_t, QString> teksty;
    auto tekst = [&](std::int32_t sn, std::uint16_t slowo) -> const QString & {
        // The vehicle number fills the bits above the 16-bit input word: number 1 with word 5
        // gives 65541. The cast through uint32 keeps a negative number from spreading its sign
        // into the upper bits.
        const std::uint64_t klucz = (std::uint64_t(std::uint32_t(sn)) << 16) | slowo;
        auto it = teksty.find(klucz);
        if (it == teksty.end())
            it = teksty.emplace(klucz, u.Zrodlo->OpisStanuWejsc(sn, slowo)).first;
        // The reference stays valid when later texts are added, because an unordered_map does not
        // move its elements.
        return it->second;
    };
    auto otworz = [&](int i) {
        const TRekZdarzenie &s = zdarzenia[static_cast<std::size_t>(i)];
        otwarty = true;
        a = i;
        czynnoscS = czynnosc(s, u.Wariant);
        slowoS = slowoWejsc(s);
        if (v > 0)
            trybS = tekst(v, slowoS);
    };
    for (int i = 0; i < static_cast<int>(zdarzenia.size()); ++i) {
        const TRekZdarzenie &r = zdarzenia[static_cast<std::size_t>(i)];
        // Earlier records are skipped, so a stretch already running at the start of the period
        // begins with its first record inside it.
        if (r.Czas() < poczatekOkresu)
            continue;
        if (!otwarty) {
            if (jestSeparatorem(r))
                continue;
            // The vehicle number is taken only when a stretch opens after a separator; a split on
            // a change keeps it.
            v = r.SN();
            otworz(i);
            continue;
        }
        if (jestSeparatorem(r)) {
            // The separator itself is the end record, so its time and counters close the interval.
            DodajOdcinek(odcinki, zdarzenia, v, a, i, u);
            otwarty = false;
            continue;
        }
        const TRekZdarzenie &s = zdarzenia[static_cast<std::size_t>(a)];
        // The current record is compared with the first of the stretch, not with the previous one.
        // The text is looked up only when the input word differs, and two words with the same text
        // do not split. A day change splits at the first record of the new day, not at midnight.
        const bool zmiana
                = (u.Wariant.KoniecNaZmianieDnia
                   && velmo::dayNumber(r.Czas()) > velmo::dayNumber(s.Czas()))
                  || (o.RozrozniajSluzbowe && wejscie4(r) != wejscie4(s))
                  || czynnosc(r, u.Wariant) != czynnoscS
                  || (v > 0 && slowoWejsc(r) != slowoS && tekst(v, slowoWejsc(r)) != trybS)
                  || kraj(r) != kraj(s);
        if (zmiana) {
            // Record i ends one interval and starts the next, so no time is lost between them.
            DodajOdcinek(odcinki, zdarzenia, v, a, i, u);
            otworz(i);
        }
    }

    // The gap search below compares neighbours, so the intervals must be in order of their start
    // first.
    std::stable_sort(odcinki.begin(), odcinki.end(),
                     [](const TRekEkranSzczeg &x, const TRekEkranSzczeg &y) {
                         return x.Poczatek < y.Poczatek;
                     });

    // Gaps of two whole minutes or more. Intervals of two vehicles may overlap; an overlap is no
    // gap (a gap ending before it starts would be a negative stretch of time).
    if (odcinki.size() >= 2) {
        TListaOdcinkow zPrzerwami;
        // Enough room for n intervals and at most n - 1 gaps, so no reallocation happens while p
        // refers to an element.
        zPrzerwami.reserve(odcinki.size() * 2);
        for (std::size_t i = 0; i < odcinki.size(); ++i) {
            if (i > 0) {
                const TRekEkranSzczeg &p = zPrzerwami.back();
                const TDateTime nastepny = odcinki[i].Poczatek;
                if (nastepny > p.Koniec && Robocze::RoznicaMinut(nastepny - p.Koniec) >= 2)
                    zPrzerwami.push_back(TRekEkranSzczeg::Przerwa(p.Koniec, nastepny, p.TP1));
            }
            zPrzerwami.push_back(std::move(odcinki[i]));
        }
        odcinki = std::move(zPrzerwami);
    }

    // Rounding follows the gap search, which therefore measures real times. A gap and its
    // neighbours share their border times and round to the same minute; an interval from 08:00:10
    // to 08:00:50 shrinks to zero length at 08:01.
    if (o.NaliczanieMinutowe)
        for (TRekEkranSzczeg &x : odcinki) {
            x.Poczatek = CzasMinutowy(x.Poczatek);
            x.Koniec = CzasMinutowy(x.Koniec);
        }

    // Only the start decides, with both limits included; an interval that starts inside the period
    // and ends after it is kept whole.
    std::erase_if(odcinki, [&](const TRekEkranSzczeg &x) {
        return x.Poczatek < poczatekOkresu || x.Poczatek > koniecOkresu;
    });

    const TDateTime polnoc = static_cast<double>(velmo::dayNumber(poczatekOkresu));
    if ((o.PrzerwaJakOdpoczynek || u.Wariant.OdpoczynekNaPoczatkuZawsze) && !odcinki.empty()
        && odcinki.front().Poczatek > polnoc) {
        // A copy, because inserting at the front moves the elements and a reference to the first
        // one would no longer point to it.
        const TRekEkranSzczeg pierwszy = odcinki.front();
        odcinki.insert(odcinki.begin(), odpoczynek(polnoc, pierwszy.Poczatek, &pierwszy));
        // A negative colour means that the rest keeps its own.
        if (u.Wariant.KolorOdpoczynkuNaPoczatku >= 0)
            odcinki.front().Kolor = u.Wariant.KolorOdpoczynkuNaPoczatku;
    }

    if (o.PrzerwaJakOdpoczynek) {
        // Must run before the split below, so that converted gaps are divided at midnight too. The
        // vehicle comes from the preceding interval; a gap at the very front has none.
        for (std::size_t i = 0; i < odcinki.size(); ++i)
            if (odcinki[i].Rodzaj == OdcinekPrzerwa)
                odcinki[i] = odpoczynek(odcinki[i].Poczatek, odcinki[i].Koniec,
                                        i > 0 ? &odcinki[i - 1] : nullptr);
        // A rest over midnight becomes one rest per day, each ending at 23:59:59.
        TListaOdcinkow podzielone;
        podzielone.reserve(odcinki.size());
        for (TRekEkranSzczeg &x : odcinki) {
            // A rest from 22:00 on day 10 to 06:00 on day 12 gives 22:00 to 23:59:59, then the
            // whole of day 11 to 23:59:59, and the remainder from 00:00 to 06:00. Recorded rests
            // are split as well as converted gaps.
            if (x.Rodzaj == OdcinekOdpoczynek)
                while (velmo::dayNumber(x.Koniec) > velmo::dayNumber(x.Poczatek)) {
                    TRekEkranSzczeg czesc = x;
                    czesc.Koniec = KoniecDoby(x.Poczatek);
                    podzielone.push_back(std::move(czesc));
                    x.Poczatek = static_cast<double>(velmo::dayNumber(x.Poczatek) + 1);
                }
            podzielone.push_back(std::move(x));
        }
        odcinki = std::move(podzielone);
    }
}

// --- the display filters ----------------------------------------------------------------------

void UsunKrotkieOdcinki(TListaOdcinkow &odcinki, std::int32_t n)
{
    if (n <= 0)
        return;
    // One pass into a new list: a removed interval whose neighbours are both gaps leaves one gap
    // from the first one's start to the second one's end.
    TListaOdcinkow zostaja;
    zostaja.reserve(odcinki.size());
    for (std::size_t i = 0; i < odcinki.size(); ++i) {
        TRekEkranSzczeg &x = odcinki[i];
        // The kinds are tested as a range, so this depends on the order of the enumerators. The
        // limit is inclusive: with n of 5, an interval of 5 minutes goes.
        const bool krotki = x.Rodzaj >= OdcinekJazda && x.Rodzaj <= OdcinekPraca
                            && Robocze::RoznicaMinut(x.Koniec - x.Poczatek) <= n;
        if (!krotki) {
            zostaja.push_back(std::move(x));
            continue;
        }
        // With n of 5, a gap 10:00 to 10:20, work to 10:23 and a gap to 11:00 become one gap from
        // 10:00 to 11:00. Looking at the last kept element lets a chain of short intervals and
        // gaps merge into one. Without gaps on both sides the interval is simply dropped.
        if (!zostaja.empty() && zostaja.back().Rodzaj == OdcinekPrzerwa && i + 1 < odcinki.size()
            && odcinki[i + 1].Rodzaj == OdcinekPrzerwa) {
            zostaja.back().Koniec = odcinki[i + 1].Koniec;
            // The second gap is now part of the first and must not be added again.
            ++i;
        }
    }
    odcinki = std::move(zostaja);
}

void UsunKrotkiePrzerwy(TListaOdcinkow &odcinki, std::int32_t n)
{
    if (n <= 0)
        return;
    // Here the limit is exclusive: with n of 5, a gap of 5 minutes stays. Gaps already turned into
    // rests have another kind and are not touched.
    std::erase_if(odcinki, [n](const TRekEkranSzczeg &x) {
        return x.Rodzaj == OdcinekPrzerwa && Robocze::RoznicaMinut(x.Koniec - x.Poczatek) < n;
    });
}

void WyczyscOdcinki(TListaOdcinkow &odcinki)
{
    odcinki.clear();
}

} // namespace czas_pracy
