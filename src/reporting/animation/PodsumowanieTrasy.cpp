/*
 * Turns one route summary into a two-column grid of category rows and caption/value rows. A fixed
 * row table ties each caption to a numeric data id and a format; the id selects a field of the
 * stored summary and the format turns it into text. Raw values and displayed texts both come from
 * that same lookup, so they cannot drift apart. Setting a new summary replaces the stored copy and
 * signals the views, while the rows themselves stay the same.
 */
#include "reporting/animation/PodsumowanieTrasy.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"

using velmo::grid::ColumnSpec;
using velmo::grid::ValueKind;

// The table is built on the first call and lives until the program ends, so callers may hold the
// reference. Order matters: a value row belongs to the nearest category row above it, and captions
// such as "Zużycie" repeat between categories. The ids must match the cases of Wartosc().
const std::vector<TRouteInfoDataSource::Wiersz> &TRouteInfoDataSource::Wiersze()
{
    using V = ValueKind;
    using F = Format;
    // The -1 marks a category row; the display methods test it before any lookup, so the kind and
    // format given here play no part in what is shown.
    auto kat = [](const char16_t *n) { return Wiersz{QString::fromUtf16(n), -1, V::Text, F::Wprost}; };
    static const std::vector<Wiersz> w = {
            kat(u"Początek trasy"),
            {QStringLiteral("Czas"), 11, V::DateTime, F::Wprost},
            {QStringLiteral("Lokalizacja"), 0, V::Text, F::Wprost},
            kat(u"Koniec trasy"),
            {QStringLiteral("Czas"), 12, V::DateTime, F::Wprost},
            {QStringLiteral("Lokalizacja"), 1, V::Text, F::Wprost},
            kat(u"Dane ogólne"),
            {QStringLiteral("Dystans"), 2, V::Real, F::Dystans},
            {QStringLiteral("Zanik LKM"), 17, V::Real, F::Dystans},
            {QStringLiteral("Prędkość średnia"), 8, V::Real, F::Predkosc},
            {QStringLiteral("Czas"), 5, V::DateTime, F::GodzinyMinuty},
            {QStringLiteral("Czas jazdy"), 6, V::DateTime, F::GodzinyMinuty},
            {QStringLiteral("Czas postojów"), 7, V::DateTime, F::GodzinyMinuty},
            kat(u"Paliwo"),
            {QStringLiteral("Zużycie"), 3, V::Real, F::Litry},
            {QStringLiteral("Średnie zużycie"), 4, V::Real, F::LitryNa100},
            {QStringLiteral("Zużycie CAN"), 15, V::Real, F::Litry},
            {QStringLiteral("Średnie zużycie CAN"), 16, V::Real, F::LitryNa100},
            {QStringLiteral("Zatankowano"), 9, V::Real, F::Litry},
            {QStringLiteral("Liczba tankowań"), 10, V::Integer, F::Liczba},
            {QStringLiteral("Ubyło"), 13, V::Real, F::Litry},
            {QStringLiteral("Liczba ubytków"), 14, V::Integer, F::Liczba},
            kat(u"AdBlue"),
            {QStringLiteral("Zużycie"), 20, V::Real, F::Litry},
            {QStringLiteral("Zatankowano"), 22, V::Real, F::Litry},
            {QStringLiteral("Liczba tankowań"), 21, V::Integer, F::Liczba},
    };
    return w;
}

namespace {

// A free function, because the constructor needs the columns before its base class exists. The ids
// set here are what rawValue() and displayText() compare against.
std::vector<ColumnSpec> kolumny()
{
    ColumnSpec nazwa;
    nazwa.id = TRouteInfoDataSource::KOL_NAZWA;
    nazwa.widthHint = 150;
    nazwa.fixed = true;
    ColumnSpec wartosc;
    wartosc.id = TRouteInfoDataSource::KOL_WARTOSC;
    wartosc.widthHint = 160;
    wartosc.fixed = true;
    return {nazwa, wartosc};
}

} // namespace

TRouteInfoDataSource::TRouteInfoDataSource(QObject *parent)
    : ReportTableModel(kolumny(), parent)
{
    // an empty summary until the first computation: zeros and both times now
    m_info.Od = m_info.Do = velmo::now();
}

// The variant takes the type of the field, so Tekst() converts it again to the number its format
// needs.
QVariant TRouteInfoDataSource::Wartosc(const TRouteInfo &r, int dana)
{
    switch (dana) {
    case 0: return r.LokalizacjaOd;
    case 1: return r.LokalizacjaDo;
    case 2: return r.Dystans;
    case 3: return r.ZuzyciePaliwa;
    case 4: return r.SrednieZuzycie;
    case 5: return r.CzasTrwania;
    case 6: return r.CzasJazdy;
    case 7: return r.CzasPostojow;
    case 8: return r.SredniaPredkosc;
    case 9: return r.Zatankowano;
    case 10: return r.LiczbaTankowan;
    case 11: return r.Od;
    case 12: return r.Do;
    case 13: return r.Ubylo;
    case 14: return r.LiczbaUbytkow;
    case 15: return r.ZuzyciePaliwaCAN;
    case 16: return r.SrednieZuzycieCAN;
    case 17: return r.ZanikLicznika;
    case 18: return r.AdBlueOd;
    case 19: return r.AdBlueDo;
    case 20: return r.ZuzycieAdBlue;
    case 21: return r.LiczbaTankowanAdBlue;
    case 22: return r.TankowanieAdBlue;
    default: return 0;
    }
}

QString TRouteInfoDataSource::Tekst(const Wiersz &w, const QVariant &v)
{
    switch (w.format) {
    case Format::Dystans:
        return QString::fromLatin1(Robocze::DystansTekstKm(v.toLongLong()));
    case Format::Predkosc:
        return QString::asprintf("%.1f km/h", v.toDouble());
    case Format::Litry:
        return QString::asprintf("%.1f L ", v.toDouble());
    case Format::LitryNa100:
        return QString::asprintf("%.1f L/100km ", v.toDouble());
    case Format::GodzinyMinuty: {
        // Whole minutes are split without wrapping at a day: 135 gives "2h 15m" and 1500 gives
        // "25h 0m".
        const std::int64_t m = Robocze::RoznicaMinut(v.toDouble());
        return QString::asprintf("%dh %dm", int(m / 60), int(m % 60));
    }
    case Format::Liczba:
        return QString::number(v.toLongLong());
    case Format::Wprost:
        break;
    }
    // Only Wprost gets here: the row's value kind alone decides the text, for example a date and
    // time for the start of the route.
    ColumnSpec spec;
    spec.kind = w.rodzaj;
    return velmo::grid::formatValue(spec, v);
}

// The copy is made before the signal, since views read the new values in response to it. The row
// count never changes, so a data change over the whole grid is enough and no model reset is
// needed.
void TRouteInfoDataSource::Ustaw(const TRouteInfo &info)
{
    m_info = info;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Walks down the table remembering the last category passed, which tells repeated captions apart:
// "Zużycie" under "Paliwo" finds id 3, under "AdBlue" id 20.
QString TRouteInfoDataSource::TekstWiersza(const QString &kategoria, const QString &nazwa) const
{
    QString biezaca;
    for (const Wiersz &w : Wiersze()) {
        if (w.dana < 0) {
            biezaca = w.nazwa;
            continue;
        }
        if (biezaca == kategoria && w.nazwa == nazwa)
            return Tekst(w, Wartosc(m_info, w.dana));
    }
    return {};
}

int TRouteInfoDataSource::rowCount(const QModelIndex &parent) const
{
    // The grid is flat, so a valid parent, meaning a row, has no children.
    return parent.isValid() ? 0 : int(Wiersze().size());
}

QVariant TRouteInfoDataSource::rawValue(int row, int columnId) const
{
    // The row is not checked here; it must lie between 0 and rowCount() - 1.
    const Wiersz &w = Wiersze()[std::size_t(row)];
    if (columnId == KOL_NAZWA)
        return w.nazwa;
    return w.dana < 0 ? QVariant(QString()) : Wartosc(m_info, w.dana);
}

QString TRouteInfoDataSource::displayText(int row, int columnId) const
{
    const Wiersz &w = Wiersze()[std::size_t(row)];
    // The indent sets captions off from their category and exists only in the displayed text;
    // rawValue() returns the plain caption.
    if (columnId == KOL_NAZWA)
        return w.dana < 0 ? w.nazwa : QStringLiteral("    ") + w.nazwa;
    return w.dana < 0 ? QString() : Tekst(w, Wartosc(m_info, w.dana));
}

velmo::grid::RowColours TRouteInfoDataSource::rowColours(int row) const
{
    if (Wiersze()[std::size_t(row)].dana < 0)
        return {velmo::TColor(0xE0E0E0), 0};
    return {};
}
