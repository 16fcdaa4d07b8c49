/*
 * Turns per-driver daily sums into one row per vehicle, driver identifier and day, and shows those
 * rows through a pivot. ObliczRaportCzasuPracyId empties the row source, folds the sums into rows
 * through Wiersz, which finds or makes a row by its key, and then applies the days that ran past
 * midnight in a second pass. The pivot reads the rows column by column through fetchNumbers and
 * fetchTexts. BuildWorkTimeIdPivotFields sets up its fields, with custom summaries for log-in and
 * log-out that depend on unset times arriving as empty numbers. The vector of rows and the key
 * index are one shared state and must change together.
 */
#include "costs/RaportCzasuPracyIdLogika.h"

#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/PodsumowanieOgolne.h"
#include "events/PomoceEV.h"
#include "reporting/pivot/PivotEngine.h"

#include <cmath>

namespace velmo {

namespace {

using RcpiF = TDXGridDataSource_RekEkran;

// 23:59:59 and a whole second, as time-of-day values.
constexpr TDateTime kRcpiSekunda = 1.0 / 86400.0;
// One second short of 1.0, because 1.0 would already be midnight of the next day.
constexpr TDateTime kRcpiKoniecDnia = 1.0 - kRcpiSekunda;

// The time of day of a moment, as the date-time split gives it (to the millisecond).
TDateTime rcpiPoraDnia(TDateTime t)
{
    // The double divisor keeps the fraction: 06:30 is 23,400,000 ms, and divided by 86,400,000 ms
    // that gives about 0.2708.
    return msOfDay(t) / double(kMsPerDay);
}

// A carry-over of a day that ran past midnight: the same driver and vehicle on the next day.
struct RcpiPrzeniesienie
{
    std::int32_t vehicle, identifier, day;
};

} // namespace

// Each function tests OCacheDanychB when it is called, not when the table is made, so a table made
// before the cache exists starts giving names once it does.
TWorkTimeIdNames TWorkTimeIdNames::Program()
{
    TWorkTimeIdNames n;
    n.VehicleIdOfSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
    };
    n.VehicleName = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    n.DriverName = [](std::int32_t vehicle, std::int32_t driver) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(vehicle, driver) : QString();
    };
    return n;
}

// --- the rows ------------------------------------------------------------------------------------

std::size_t TDXGridDataSource_RekEkran::KluczHash::operator()(const Klucz &k) const noexcept
{
    // Each part goes through an unsigned 32-bit value first, so a negative identifier does not
    // spread sign bits over the upper half. The multiplication binds tighter than the exclusive
    // or, so the earlier parts are mixed before the next one enters. The last shift folds high
    // bits into the low ones.
    std::uint64_t h = std::uint32_t(k.vehicle);
    h = h * 0x9E3779B97F4A7C15ull ^ std::uint32_t(k.identifier);
    h = h * 0x9E3779B97F4A7C15ull ^ std::uint32_t(k.day);
    return std::size_t(h ^ (h >> 29));
}

// The index holds positions in m_rows, so clearing only one of the two would leave keys pointing
// at wrong or absent rows.
void TDXGridDataSource_RekEkran::Clear()
{
    m_rows.clear();
    m_index.clear();
}

// The reference returned is good only until the next call that adds a row, since the vector may
// then move its storage.
TRekEkranDallas &TDXGridDataSource_RekEkran::Wiersz(std::int32_t vehicleId, std::int32_t identifier,
                                                    std::int32_t day, const TWorkTimeIdNames &names)
{
    // Count() is read before the row is appended, so it is exactly the position the new row will
    // take: with 5 rows present the key maps to 5. An existing key keeps its old position and the
    // names are not asked again.
    const auto [it, made] = m_index.try_emplace(Klucz{vehicleId, identifier, day}, Count());
    if (!made)
        return m_rows[std::size_t(it->second)];
    TRekEkranDallas r;
    r.IdPojazdu = vehicleId;
    r.Identyfikator = identifier;
    r.Dzien = day;
    // A missing name function leaves the name empty; a longer name is cut to the field's limit.
    if (names.VehicleName)
        r.NazwaPojazdu = names.VehicleName(vehicleId).left(kDlugoscNazwy);
    if (names.DriverName)
        r.NazwaKierowcy = names.DriverName(vehicleId, identifier).left(kDlugoscNazwy);
    m_rows.push_back(std::move(r));
    return m_rows.back();
}

// Fills one value per row, in row order. The text fields and unknown indexes fall to the default
// and stay empty numbers.
void TDXGridDataSource_RekEkran::fetchNumbers(int index, std::vector<double> &out) const
{
    out.resize(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const TRekEkranDallas &r = m_rows[i];
        double v = pivot::emptyNumber();
        switch (index) {
        case pDzien:
            v = r.Dzien;
            break;
        case pDystans:
            v = r.Dystans;
            break;
        case pZalogowanie:
            // The -1 mark must not reach the pivot as a number, or it would count as a time of
            // day.
            v = r.Zalogowanie < 0 ? pivot::emptyNumber() : r.Zalogowanie;
            break;
        case pWylogowanie:
            v = r.Wylogowanie < 0 ? pivot::emptyNumber() : r.Wylogowanie;
            break;
        case pCzasPracy:
            v = r.CzasPracy;
            break;
        default:
            break;
        }
        out[i] = v;
    }
}

void TDXGridDataSource_RekEkran::fetchTexts(int index, pivot::TextColumn &out) const
{
    // One id is added per row, so position i in the ids belongs to row i. Empty texts, and those
    // of an index that is not a text field, get -1 instead of an interned id.
    out.clear();
    out.ids.reserve(m_rows.size());
    pivot::TextInterner interner(out);
    for (const TRekEkranDallas &r : m_rows) {
        const QString &t = index == pPojazd     ? r.NazwaPojazdu
                           : index == pKierowca ? r.NazwaKierowcy
                                                : QString();
        out.ids.push_back(t.isEmpty() ? -1 : interner.intern(t));
    }
}

// --- the computation
// -------------------------------------------------------------------------------

std::int32_t WorkTimeIdIdentifier(const TRekSumaDzienna2 &sum)
{
    return PomoceEV::Wartosc32ZPolowek(sum.Podsumowanie, 1);
}

void ObliczRaportCzasuPracyId(const std::vector<TRekSumaDzienna2> &sums,
                              TDXGridDataSource_RekEkran &rows, const TWorkTimeIdNames &names)
{
    rows.Clear();
    // Carry-overs wait here until all sums are read. Rows that the sums make themselves thus keep
    // the order of the sums, and only missing next-day rows are appended after them.
    std::vector<RcpiPrzeniesienie> carried;
    for (const TRekSumaDzienna2 &s : sums) {
        const std::int32_t identifier = WorkTimeIdIdentifier(s);
        if (identifier == 0)
            continue; // the whole vehicle's sum
        const TRekEV_PodsumowanieOgolne &p = s.Podsumowanie;
        const std::int32_t vehicle = names.VehicleIdOfSN ? names.VehicleIdOfSN(s.SN()) : 0;
        const std::int32_t day = s.Dzien();
        // The reference stays good for the rest of this pass because nothing below adds a row
        // before the next sum.
        TRekEkranDallas &r = rows.Wiersz(vehicle, identifier, day, names);
        // Only the time of day is kept; the date is already in the row's key. The test for a
        // negative value lets the first log-in replace -1, which no real time could undercut.
        const TDateTime login = rcpiPoraDnia(p.Poczatek());
        if (r.Zalogowanie < 0 || login < r.Zalogowanie)
            r.Zalogowanie = login;
        TDateTime logout;
        // Whole day numbers are compared, so even a minute past midnight counts. A sum from 22:00
        // to 02:00 logs in at about 0.9167, logs out at 23:59:59 and leaves a carry-over for day +
        // 1.
        if (dayNumber(p.Koniec()) > dayNumber(p.Poczatek())) {
            logout = kRcpiKoniecDnia;
            carried.push_back({vehicle, identifier, day + 1});
        } else {
            logout = rcpiPoraDnia(p.Koniec());
        }
        if (r.Wylogowanie < 0 || logout > r.Wylogowanie)
            r.Wylogowanie = logout;
        // Work time and distance are added whole to the day of the sum; the part after midnight is
        // not split off to the next row.
        r.CzasPracy += p.CzasJazdy();
        r.Dystans += p.Dystans();
    }
    for (const RcpiPrzeniesienie &c : carried) {
        // Vehicle 0 is what a missing lookup gives. Such sums still get their own row above, but
        // no carry-over.
        if (c.vehicle <= 0 || c.identifier <= 0 || c.day <= 0)
            continue;
        // Overwrites any later log-in found for that day, since the driver was already at work at
        // midnight. A row made only here keeps zero work time and distance and an unset log-out.
        rows.Wiersz(c.vehicle, c.identifier, c.day, names).Zalogowanie = 0;
    }
}

// --- the pivot
// -------------------------------------------------------------------------------------

QString WorkTimeIdDayText(const pivot::GroupValue &day)
{
    if (day.empty)
        return QStringLiteral("--");
    return QString::fromLatin1(Robocze::DataTekst(day.number));
}

QString WorkTimeIdDistanceText(const pivot::CellValue &m)
{
    if (!m)
        return QStringLiteral("-");
    // Halves go to the even kilometre: 2500 m shows as "2 km" and 3500 m as "4 km".
    return QString::number(roundHalfEvenToInt64(*m / 1000.0)) + QStringLiteral(" km");
}

QString WorkTimeIdTimeText(const pivot::CellValue &t)
{
    // A negative time is treated like an absent one, so an unset mark never turns into a clock
    // text.
    if (!t || *t < 0)
        return QStringLiteral("--");
    return QString::fromLatin1(Robocze::CzasTekst(*t));
}

QString WorkTimeIdDurationText(const pivot::CellValue &t)
{
    // a span too short for the duration text ("" under a second) shows as empty too
    const QString s = t ? QString::fromLatin1(Robocze::CzasTrwaniaTekst(*t)) : QString();
    return s.isEmpty() ? QStringLiteral("--") : s;
}

void BuildWorkTimeIdPivotFields(pivot::PivotEngine &engine)
{
    using pivot::Area;
    using pivot::Kind;
    using pivot::Summary;
    struct Pole
    {
        int id;
        const char16_t *caption;
        Kind kind;
        Summary summary;
        Area area;
        int place;
    };
    // Entries stand in the order of the enum Pole, 0 to 6, so a field's creation order equals its
    // identifier; reordering them would break that match. The position on screen comes from the
    // last number instead, which puts the driver before the day and the vehicle.
    static constexpr Pole kPola[] = {
            {RcpiF::pPojazd, u"Pojazd", Kind::Text, Summary::Count, Area::Row, 2},
            {RcpiF::pKierowca, u"Kierowca", Kind::Text, Summary::Count, Area::Row, 0},
            {RcpiF::pDzien, u"Dzień", Kind::Integer, Summary::Count, Area::Row, 1},
            {RcpiF::pDystans, u"Dystans", Kind::Integer, Summary::Sum, Area::Data, 2},
            {RcpiF::pZalogowanie, u"Zalogowanie", Kind::Real, Summary::Custom, Area::Data, 0},
            {RcpiF::pWylogowanie, u"Wylogowanie", Kind::Real, Summary::Custom, Area::Data, 1},
            {RcpiF::pCzasPracy, u"Czas pracy", Kind::Real, Summary::Sum, Area::Data, 3},
    };
    engine.clearFields();
    for (const Pole &d : kPola) {
        pivot::PivotField f;
        f.index = d.id;
        f.caption = QString::fromUtf16(d.caption);
        f.kind = d.kind;
        f.summary = d.summary;
        f.area = d.area;
        f.areaIndex = d.place;
        f.visible = true;
        f.minWidth = 75;
        f.width = d.id == RcpiF::pPojazd || d.id == RcpiF::pKierowca ? 160 : 95;
        engine.addField(f);
    }
    // Texts and custom summaries are attached after the loop, because the fields must exist in the
    // engine before they can be looked up.
    pivot::PivotField &day = engine.field(RcpiF::pDzien);
    day.groupText = [](const pivot::GroupValue &v, const QString &) {
        return WorkTimeIdDayText(v);
    };
    engine.field(RcpiF::pDystans).cellText = [](const pivot::CellValue &v, const QString &) {
        return WorkTimeIdDistanceText(v);
    };
    engine.field(RcpiF::pCzasPracy).cellText = [](const pivot::CellValue &v, const QString &) {
        return WorkTimeIdDurationText(v);
    };
    for (int id : {int(RcpiF::pZalogowanie), int(RcpiF::pWylogowanie)})
        engine.field(id).cellText = [](const pivot::CellValue &v, const QString &) {
            return WorkTimeIdTimeText(v);
        };
    // the earliest log-in of the cell's rows (from 10000 down), none when no row has one
    engine.field(RcpiF::pZalogowanie).custom = [](const pivot::CellContext &c) -> pivot::CellValue {
        // The start value lies above any time of day, which stays below 1, so the first real
        // log-in replaces it. Log-ins of 0.25, empty and 0.30 give 0.25, that is 06:00. A carried
        // 0 counts as a real log-in. Over several days the result is the earliest clock time,
        // whatever its date.
        double best = 10000;
        for (int r : c.records()) {
            const double v = c.number(RcpiF::pZalogowanie, r);
            if (!pivot::isEmptyNumber(v) && v >= 0 && v < best)
                best = v;
        }
        return best < 10000 ? pivot::CellValue(best) : std::nullopt;
    };
    // the latest log-out (from -1 up), none when no row has one above -1
    engine.field(RcpiF::pWylogowanie).custom = [](const pivot::CellContext &c) -> pivot::CellValue {
        // Any real time of day is above -1, so -1 left at the end means no row had a log-out.
        // Values of 0.60 and 0.75 give 0.75, that is 18:00.
        double best = -1;
        for (int r : c.records()) {
            const double v = c.number(RcpiF::pWylogowanie, r);
            if (!pivot::isEmptyNumber(v) && v > best)
                best = v;
        }
        return best > -1 ? pivot::CellValue(best) : std::nullopt;
    };
}

QStringList WorkTimeIdPrintTitles(TDateTime firstDate, TDateTime lastDate)
{
    return {QStringLiteral("Wygenerowany przez: XML"),
            QStringLiteral("Raport czasu pracy (identyfikacja)"),
            QStringLiteral("Okres: ") + QString::fromLatin1(Robocze::DataTekst(firstDate))
                    + QStringLiteral("-") + QString::fromLatin1(Robocze::DataTekst(lastDate))};
}

} // namespace velmo
