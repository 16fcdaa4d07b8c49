/*
 * Works out a driver's driving times, weekly rest and extended days from tachograph records and
 * raw measurement blocks, and gathers them in TDriverInfo. AnalizujTydzien reduces the records to
 * a result that ZapiszAnalize copies in and marks as analysed, while CzytajPomiar and
 * CzytajOstatniPomiar take two-week and continuous driving from the measurements. The weekly
 * figures combine both sources, so they give -1 until the analysis is stored, and the colours are
 * chosen from those figures.
 */
#include "tracking/DriverInfo.h"

#include "core/PoleLE.h"
#include "core/RoboczeDaty.h"
#include "events/PomoceEVDane.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace velmo::kierowcy {

namespace {

constexpr int kUzytaDlugoscMax = 170;
constexpr int kPoczatekPozycji = 16;

std::int64_t sekundy(TDateTime od, TDateTime do_)
{
    // whole seconds, rounded as the date-time arithmetic rounds them
    return std::int64_t(std::llround((do_ - od) * 86400.0));
}

QDate data(TDateTime t)
{
    return velmo::toQDateTime(std::floor(t)).date();
}

int ostatniaNiedziela(int rok, int miesiac)
{
    const QDate koniec(rok, miesiac, QDate(rok, miesiac, 1).daysInMonth());
    // Steps back from the month's last day to a Sunday: 31 October 2024 is a Thursday, 31 - 4 =
    // 27, while 31 March 2024 is itself a Sunday and stays, as 7 % 7 is 0.
    return koniec.day() - koniec.dayOfWeek() % 7; // dayOfWeek 7 = Sunday
}

std::uint16_t u16(std::span<const std::uint8_t> area, int at)
{
    // A value that would reach past the area reads as 0.
    if (at < 0 || at + 1 >= int(area.size()))
        return 0;
    // Low byte first: the bytes 44 and 1 give 300.
    return std::uint16_t(area[std::size_t(at)] | area[std::size_t(at) + 1] << 8);
}

// Walks the items of a reading's area from offset 16: calls `f(id, offset)` for each.
template<class F>
void przejdzPozycje(std::span<const std::uint8_t> area, F &&f)
{
    // The first byte holds the used length, so the area must not be empty. The walk stops at that
    // length or at the area's end, whichever comes first.
    const int uzyta = area[0];
    int pos = kPoczatekPozycji;
    while (pos < uzyta && pos < int(area.size())) {
        const int id = area[std::size_t(pos)];
        const int rozmiar = PomoceEV::WartoscZTablicyPozycji(id);
        // An item of unknown size can't be stepped over, so the rest of the area is left unread.
        if (rozmiar == 0)
            break;
        f(id, pos);
        // The size leaves out the id byte: an item at 16 with 4 bytes of data is followed by one
        // at 21. Callbacks get the id's offset, so the data starts at offset + 1.
        pos += 1 + rozmiar;
    }
}

} // namespace

void PodzielNazwe(const QString &nazwa, QString &imie, QString &nazwisko)
{
    QString n = nazwa.trimmed();
    if (n.endsWith(u'T'))
        n.chop(2);
    const qsizetype spacja = n.lastIndexOf(u' ');
    if (spacja < 0) {
        imie.clear();
        nazwisko = n;
        return;
    }
    imie = n.left(spacja);
    nazwisko = n.mid(spacja + 1);
}

bool CzasLetni(TDateTime t)
{
    const QDate d = data(t);
    const int m = d.month();
    if (m >= 4 && m <= 9)
        return true;
    // Decided by the date alone: the last Sunday of March is already summer time for the whole
    // day, the last Sunday of October no longer.
    if (m == 3)
        return d.day() >= ostatniaNiedziela(d.year(), 3);
    if (m == 10)
        return d.day() < ostatniaNiedziela(d.year(), 10);
    return false;
}

TDateTime PoczatekAnalizy(TDateTime teraz)
{
    const double dzis = std::floor(teraz);
    return dzis - Robocze::DzienTygodnia(dzis) - 6;
}

std::int32_t JazdaPoprzedniegoTygodnia(std::int32_t kierowca,
                                       const std::vector<TTachoActivityRecord> &rekordy,
                                       TDateTime poczatekTygodnia)
{
    // The search starts two hours after the given moment in summer time and one hour after it
    // otherwise.
    const TDateTime m = poczatekTygodnia + (CzasLetni(poczatekTygodnia) ? 2.0 : 1.0) / 24.0;
    for (const TTachoActivityRecord &r : rekordy) {
        if (r.Czas() < m)
            continue;
        // A zero is passed over and the search goes on, so the result is the first non-zero value
        // for this driver in either slot, or 0 if there is none.
        if (r.Kierowca1() == kierowca && r.Wartosc1() != 0)
            return r.Wartosc1();
        if (r.Kierowca2() == kierowca && r.Wartosc2() != 0)
            return r.Wartosc2();
    }
    return 0;
}

TRekAnalizaTygodnia AnalizujTydzien(std::int32_t kierowca,
                                    const std::vector<TTachoActivityRecord> &rekordy,
                                    TDateTime start, TDateTime czasZapytania, TDateTime granica)
{
    TRekAnalizaTygodnia a;
    a.IdKierowcy = kierowca;
    // The analysed span starts a week before the week whose days are counted below; w is where
    // that week begins.
    const TDateTime w = start + 7;
    a.JazdaPoprzedniegoTygodnia = JazdaPoprzedniegoTygodnia(kierowca, rekordy, w);
    if (rekordy.empty())
        return a;

    // the driver's activity at each record; resting while his card is in neither slot
    struct Segment
    {
        int kod;
        TDateTime od, do_;
    };
    std::vector<Segment> segmenty;
    for (const TTachoActivityRecord &r : rekordy) {
        // Relies on records in ascending time: the first one past the limit ends the walk.
        if (r.Czas() > granica)
            break;
        const int kod = r.Kierowca1() == kierowca   ? r.Kod1()
                        : r.Kierowca2() == kierowca ? r.Kod2()
                                                    : 0;
        // Records repeating the activity only prolong the segment: codes 3, 3, 0 at 8:00, 8:01 and
        // 10:00 give one segment of 3 until 10:00 and then one of 0.
        if (!segmenty.empty() && segmenty.back().kod == kod)
            continue;
        if (!segmenty.empty())
            segmenty.back().do_ = r.Czas();
        // The end stays 0 until the next change closes the segment, or the line after the loop
        // closes the last one.
        segmenty.push_back({kod, r.Czas(), 0});
    }
    if (segmenty.empty())
        return a;
    // The last activity is taken to last until the time of the query, not until the last record.
    segmenty.back().do_ = czasZapytania;

    for (const Segment &s : segmenty)
        if (s.kod == 0 && sekundy(s.od, s.do_) > kDoba) {
            // A later long rest replaces an earlier one, so the latest one over kDoba is kept. A
            // rest of exactly that length does not count.
            a.StartOdpoczynku = s.od;
            a.DlugoscOdpoczynku = sekundy(s.od, s.do_);
        }

    const auto pierwszy = std::find_if(segmenty.begin(), segmenty.end(), [&](const Segment &s) {
        // A segment that began before the week and runs into it is not taken as the start, and
        // neither is rest.
        return s.od >= w && s.kod != 0;
    });
    if (pierwszy == segmenty.end())
        return a;
    TDateTime poczatekDnia = pierwszy->od;
    std::int64_t jazda = 0, ostatniOdpoczynek = 0;
    for (auto it = pierwszy; it != segmenty.end(); ++it) {
        const std::int64_t dlugosc = sekundy(it->od, it->do_);
        if (it->kod == 3)
            jazda += dlugosc;
        else if (it->kod == 0)
            ostatniOdpoczynek = dlugosc;
        if (ostatniOdpoczynek >= kDziewiecGodzin || sekundy(poczatekDnia, it->do_) >= kDoba) {
            // Driving of exactly kDziewiecGodzin does not make the day an extended one.
            if (jazda > kDziewiecGodzin)
                ++a.DniWydluzone;
            jazda = 0;
            poczatekDnia = it->do_;
        }
    }
    // The day still open when the segments run out is checked too.
    if (jazda > kDziewiecGodzin)
        ++a.DniWydluzone;
    return a;
}

std::pair<std::int32_t, std::int32_t> KierowcyPojazdu(std::int32_t a, std::int32_t p,
                                                      std::int32_t q)
{
    if (p != 0 && q != 0) {
        if (a == p)
            return {p, q};
        if (a == q)
            return {q, p};
        return {0, 0};
    }
    if (p != 0 && a == p)
        return {p, 0};
    return {0, 0};
}

bool PomiarCzytelny(const TBlokDanych &pomiar)
{
    // The first number of the block must be 7 and the used length under the limit, otherwise the
    // items are not read.
    return velmo::le::czytaj<std::int32_t>(pomiar.data()) == 7
           && PomoceEV::ObszarDanych(pomiar)[0] < kUzytaDlugoscMax;
}

void CzytajPomiar(const TBlokDanych &pomiar, int slot, TDriverInfo &d)
{
    if (!PomiarCzytelny(pomiar))
        return;
    const auto area = PomoceEV::ObszarDanych(pomiar);
    const int wlasna = slot == 1 ? 67 : 68;
    przejdzPozycje(area, [&](int id, int o) {
        if (id == 37) {
            // One item holds the values of both slots side by side, slot 1 at offset 3 and slot 2
            // at offset 5; the continuous driving below has a separate item per slot.
            d.JazdaDwochTygodni = u16(area, o + (slot == 1 ? 3 : 5));
        } else if (id == wlasna) {
            d.JazdaCiagla = u16(area, o + 1);
            // Goes below zero once the limit is exceeded.
            d.JazdaCiaglaPozostalo = kLimitCiagly - d.JazdaCiagla;
            d.DlugoscCzynnosci = u16(area, o + 5);
            d.CiaglaZPomiaru = true;
        }
    });
}

void CzytajPomiarKierowcow(std::uint32_t wejscia, const TBlokDanych &pomiar, TDriverInfo *slot1,
                           TDriverInfo *slot2)
{
    // Without the lowest input bit both drivers keep the values they had. Either pointer may be
    // null.
    if (!(wejscia & 1))
        return;
    if (slot1)
        CzytajPomiar(pomiar, 1, *slot1);
    if (slot2)
        CzytajPomiar(pomiar, 2, *slot2);
}

void CzytajOstatniPomiar(const std::vector<TBlokDanych> &pomiary, TDriverInfo &d)
{
    if (d.IdKierowcy <= 0)
        return;
    // Stops at the first block in the list that names the driver, so the list's order decides
    // which measurement is used.
    for (const TBlokDanych &p : pomiary) {
        const auto area = PomoceEV::ObszarDanych(p);
        int slot = 0;
        if (PomoceEV::DanaZBloku(area, 35) == d.IdKierowcy)
            slot = 1;
        else if (PomoceEV::DanaZBloku(area, 36) == d.IdKierowcy)
            slot = 2;
        if (slot == 0)
            continue;
        // The driver's block is found but has another kind of content: earlier values stay, and
        // the search does not go on to further blocks.
        if (velmo::le::czytaj<std::int32_t>(p.data()) != 7)
            return;
        std::int32_t dwaTygodnie = 0, ciagla = 0;
        bool zPomiaru = false;
        const int wlasna = slot == 1 ? 67 : 68;
        // With too great a used length the walk is skipped and the zeros above are stored, unlike
        // in CzytajPomiar(), which leaves the old values.
        if (area[0] < kUzytaDlugoscMax)
            przejdzPozycje(area, [&](int id, int o) {
                if (id == 37) {
                    dwaTygodnie = u16(area, o + (slot == 1 ? 3 : 5));
                } else if (id == wlasna) {
                    ciagla = u16(area, o + 1);
                    zPomiaru = true;
                }
            });
        d.JazdaDwochTygodni = dwaTygodnie;
        d.JazdaCiagla = ciagla;
        d.JazdaCiaglaPozostalo = kLimitCiagly - ciagla;
        d.CiaglaZPomiaru = zPomiaru;
        return;
    }
}

std::int32_t PoprzedniTydzien(const TDriverInfo &d)
{
    // -1 means not analysed yet, which keeps it apart from a real 0.
    return d.Przeanalizowany ? std::max(d.JazdaPoprzedniegoTygodnia, 0) : -1;
}

std::int32_t ObecnyTydzien(const TDriverInfo &d)
{
    // The two-week total less the previous week: 3000 - 1800 = 1200 minutes. The sources differ,
    // so a total of 1500 would give a negative week and is raised to 0.
    return d.Przeanalizowany ? std::max(d.JazdaDwochTygodni - d.JazdaPoprzedniegoTygodnia, 0) : -1;
}

std::int32_t PozostaloTygodnia(const TDriverInfo &d)
{
    if (!d.Przeanalizowany)
        return -1;
    const std::int32_t tydzien = ObecnyTydzien(d);
    // Gives the smaller of what is left of the weekly and of the two-week limit. The result is
    // negative when that limit is already exceeded.
    if (d.JazdaDwochTygodni + (kLimitTygodnia - tydzien) > kLimitDwochTygodni)
        return kLimitDwochTygodni - d.JazdaDwochTygodni;
    return kLimitTygodnia - tydzien;
}

TColor KolorPoprzedniegoTygodnia(const TDriverInfo &d)
{
    return PoprzedniTydzien(d) > kLimitTygodnia ? kolorRGB(255, 0, 0) : kolorRGB(0, 0, 0);
}

TColor KolorObecnegoTygodnia(const TDriverInfo &d)
{
    // Before the analysis both figures are -1, so the sum stays under the limit and the colour is
    // black.
    return ObecnyTydzien(d) + PoprzedniTydzien(d) > kLimitDwochTygodni ? kolorRGB(255, 0, 0)
                                                                          : kolorRGB(0, 0, 0);
}

void ZapiszAnalize(TDriverInfo &d, const TRekAnalizaTygodnia &a)
{
    d.StartOdpoczynkuTygodniowego = a.StartOdpoczynku;
    // The analysis counts in seconds, the driver's record in whole minutes: 5430 seconds become
    // 90.
    d.OdpoczynekTygodniowy = std::int32_t(a.DlugoscOdpoczynku / 60);
    d.JazdaPoprzedniegoTygodnia = a.JazdaPoprzedniegoTygodnia;
    d.DniWydluzone = a.DniWydluzone;
    // Two extended days are allowed in the week: after one, one is left, and after three the
    // result is still 0.
    d.DniWydluzonePozostalo = std::max(2 - a.DniWydluzone, 0);
    // From here on the weekly figures return real values instead of -1.
    d.Przeanalizowany = 1;
}

} // namespace velmo::kierowcy
