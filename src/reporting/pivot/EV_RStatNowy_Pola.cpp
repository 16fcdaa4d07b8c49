/*
 * Describes the pivot's fields to the engine and fills the row source they read. The fields are
 * created in item order, so an item number serves as the field's number in the engine, in the cell
 * formulas and in the source's column fetches. Rows come from daily sums through DodajWierszeSum;
 * RozdzielFaktury then writes invoice litres into rows that already exist, so it has to run after
 * them. Nothing is kept here between calls.
 */
#include "reporting/pivot/EV_RStatNowy_Pola.h"

#include "events/PodsumowanieOgolne.h"
#include "reporting/pivot/EV_DataSource.h"
#include "reporting/pivot/PivotEngine.h"

#include <QHash>

#include <cmath>
#include <unordered_map>

namespace EV_RStatNowy {

using namespace velmo::pivot;
namespace DS = EV_DataSource;

// Splits whole seconds into days, hours, minutes and seconds: 93784 is one day and 7384 seconds,
// so "1d2h3m4s". Days are left out when there are none, but hours and minutes stay even at zero: 5
// gives "0h0m5s". An empty cell reads like zero, "0s".
QString TekstCzasu(const CellValue &sekundy)
{
    const std::int64_t s = sekundy ? std::int64_t(std::llround(*sekundy)) : 0;
    if (s == 0)
        return QStringLiteral("0s");
    const std::int64_t dni = s / 86400, reszta = s % 86400;
    QString t;
    if (dni > 0)
        t = QString::number(dni) + QLatin1Char('d');
    return t
           + QStringLiteral("%1h%2m%3s")
                     .arg(reszta / 3600)
                     .arg(reszta % 3600 / 60)
                     .arg(reszta % 60);
}

QString TekstKm(const CellValue &metry)
{
    const float km = float((metry ? *metry : 0.0) / 1000.0);
    const float calkowite = std::round(km);
    // Close to a whole kilometre the decimal is dropped: 12050 m is 12.05 km, 0.05 from 12, and
    // reads "12 km", as does 11950 m; 12400 m reads "12.4 km".
    if (std::fabs(km - calkowite) <= 0.1f)
        return QString::number(std::int64_t(calkowite)) + QStringLiteral(" km");
    return QString::asprintf("%.1f km", double(km));
}

namespace {

// The sum of a field's positive values over the cell's records.
CellValue sumaDodatnich(const CellContext &c, int pole)
{
    // The test below drops NaN and negative values one by one, so a row whose idle fuel carries
    // the marker -1 takes nothing from the others: 5, -1 and 3 give 8, not 7. With no positive
    // value the cell shows 0 and is not empty.
    double s = 0;
    for (int r : c.records()) {
        const double v = c.number(pole, r);
        if (v == v && v > 0) // an empty value is a NaN
            s += v;
    }
    return s;
}

// Σ fuel ÷ (Σ "Dystans" / 1000) × 100; 0 without distance.
CellValue srednieZuzycie(const CellContext &c, int paliwo)
{
    // Divides sums instead of averaging the rows' own averages, so long distances weigh more: 30 L
    // over 100 km and 60 L over 300 km give 90 / 400 * 100 = 22.5, where the mean of 30 and 20
    // would be 25.
    const double km = c.sum(DS::pDystans) / 1000.0;
    return km == 0 ? 0.0 : c.sum(paliwo) / km * 100.0;
}

// One line of the table in UtworzPola: how a field is created and where it starts. The summary
// kind Custom needs a matching case in the switch there, which supplies the formula.
struct OpisPola
{
    int item;
    const char *caption;
    bool shown;
    Kind kind;
    Summary summary;
    const char *format;
    // Picks the cell text function; with Czas or Km that function ignores the display format.
    enum Tekst { Brak, Czas, Km } text;
    unsigned areas;
    Area startArea;
    int startPlace; // -1: stays where it was created
};

constexpr unsigned kKolumnaWiersz = AllowColumn | AllowRow;

} // namespace

// Works in passes: all fields are created in the data area, the row fields are moved out, and the
// data area is numbered anew without gaps. The table must stay in the order of the item enum,
// since engine.field(o.item) finds a field by its position; the assertion after the table checks
// only the count.
void UtworzPola(PivotEngine &engine)
{
    using T = OpisPola;
    const char *litry = "0.#\" L\"";
    // clang-format off
    const OpisPola opisy[] = {
        {DS::pPojazd, "Pojazd", true, Kind::Text, Summary::Count, "", T::Brak, AllowAny, Area::Row, 0},
        {DS::pKierowca, "Kierowca", false, Kind::Text, Summary::Count, "", T::Brak, AllowRow, Area::Data, -1},
        {DS::pKraj, "Kraj", true, Kind::Text, Summary::Count, "", T::Brak, AllowAny, Area::Row, 1},
        {DS::pOkres, "Okres", false, Kind::Text, Summary::Count, "", T::Brak, kKolumnaWiersz, Area::Data, -1},
        {DS::pMarka, "Marka", false, Kind::Text, Summary::Count, "", T::Brak, kKolumnaWiersz, Area::Data, -1},
        {DS::pRejestracja, "Rejestracja", false, Kind::Text, Summary::Count, "", T::Brak, kKolumnaWiersz, Area::Data, -1},
        {DS::pKategoria1, "Kategoria 1", false, Kind::Text, Summary::Count, "", T::Brak, kKolumnaWiersz, Area::Data, -1},
        {DS::pKategoria2, "Kategoria 2", false, Kind::Text, Summary::Count, "", T::Brak, kKolumnaWiersz, Area::Data, -1},
        {DS::pKategoria3, "Kategoria 3", false, Kind::Text, Summary::Count, "", T::Brak, kKolumnaWiersz, Area::Data, -1},
        {DS::pKategoria4, "Kategoria 4", false, Kind::Text, Summary::Count, "", T::Brak, kKolumnaWiersz, Area::Data, -1},
        {DS::pData, "Data", true, Kind::DateTime, Summary::Count, "", T::Brak, kKolumnaWiersz, Area::Data, 10},
        {DS::pCzas, "Czas", true, Kind::Integer, Summary::Sum, "", T::Czas, AllowData, Area::Data, 0},
        {DS::pCzasJazdy, "Czas jazdy", true, Kind::Integer, Summary::Sum, "", T::Czas, AllowData, Area::Data, 1},
        {DS::pCzasKraj, "Czas - kraj", false, Kind::Integer, Summary::Sum, "", T::Czas, AllowData, Area::Data, -1},
        {DS::pCzasZagranica, "Czas - zagranica", false, Kind::Integer, Summary::Sum, "", T::Czas, AllowData, Area::Data, -1},
        {DS::pDystans, "Dystans", true, Kind::Real, Summary::Sum, "", T::Km, AllowData, Area::Data, 2},
        {DS::pDystansKraj, "Dystans - Kraj", false, Kind::Real, Summary::Sum, "", T::Km, AllowData, Area::Data, -1},
        {DS::pDystansZagranica, "Dystans - Zagranica", false, Kind::Real, Summary::Sum, "", T::Km, AllowData, Area::Data, -1},
        {DS::pZuzycieCAN, "Zużycie paliwa (CAN)", true, Kind::Real, Summary::Sum, litry, T::Brak, AllowData, Area::Data, 5},
        {DS::pZuzycie, "Zużycie paliwa", true, Kind::Real, Summary::Sum, litry, T::Brak, AllowData, Area::Data, 3},
        {DS::pZatankowano, "Zatankowano", false, Kind::Real, Summary::Sum, litry, T::Brak, AllowData, Area::Data, -1},
        {DS::pUbylo, "Ubyło", false, Kind::Real, Summary::Sum, litry, T::Brak, AllowData, Area::Data, -1},
        {DS::pLiczbaTankowan, "Liczba tankowań", false, Kind::Integer, Summary::Sum, "", T::Brak, AllowData, Area::Data, -1},
        {DS::pLiczbaUbytkow, "Liczba ubytków", false, Kind::Integer, Summary::Sum, "", T::Brak, AllowData, Area::Data, -1},
        {DS::pSrednieCAN, "Średnie zużycie (CAN)", true, Kind::Real, Summary::Custom, "0.#\" L/100km\"", T::Brak, AllowData, Area::Data, 6},
        {DS::pSrednie, "Średnie zużycie", true, Kind::Real, Summary::Custom, "0.#\" L/100km\"", T::Brak, AllowData, Area::Data, 4},
        {DS::pVMaks, "V maks.", true, Kind::Integer, Summary::Max, "0.#\" km/h\"", T::Brak, AllowData, Area::Data, 7},
        {DS::pVSrednia, "V średnia", true, Kind::Real, Summary::Custom, "0.#\" km/h\"", T::Brak, AllowData, Area::Data, 8},
        {DS::pPrzekroczeniaV, "L. przekr. V", true, Kind::Integer, Summary::Sum, "", T::Brak, AllowData, Area::Data, 9},
        {DS::pRPMMaks, "RPM maks.", false, Kind::Integer, Summary::Max, "", T::Brak, AllowData, Area::Data, -1},
        {DS::pPrzekroczeniaRPM, "L. przekr. RPM", false, Kind::Integer, Summary::Sum, "", T::Brak, AllowData, Area::Data, -1},
        {DS::pZanikiZasilania, "L. zaników zasilania", false, Kind::Integer, Summary::Sum, "", T::Brak, AllowData, Area::Data, -1},
        {DS::pLiczbaSkokowLKM, "L. skoków LKM", false, Kind::Integer, Summary::Sum, "", T::Brak, AllowData, Area::Data, -1},
        {DS::pLiczbaSkokowLPAL, "L. skoków LPAL", false, Kind::Integer, Summary::Sum, "", T::Brak, AllowData, Area::Data, -1},
        {DS::pLiczbaZanikowLKM, "L. zaników LKM", false, Kind::Integer, Summary::Sum, "", T::Brak, AllowData, Area::Data, -1},
        {DS::pAlarmyTemp, "L. alarmów temp.", false, Kind::Integer, Summary::Sum, "", T::Brak, AllowData, Area::Data, -1},
        {DS::pSkokiLKM, "Skoki LKM", false, Kind::Integer, Summary::Sum, "", T::Km, AllowData, Area::Data, -1},
        {DS::pSkokiLPAL, "Skoki LPAL", false, Kind::Integer, Summary::Sum, litry, T::Brak, AllowData, Area::Data, -1},
        // its format "0 km" loses to the km text
        {DS::pSumaZanikowLKM, "Suma zaników LKM", false, Kind::Integer, Summary::Sum, "0\" km\"", T::Km, AllowData, Area::Data, -1},
        {DS::pJaloweCzas, "Jałowe - czas", false, Kind::Integer, Summary::Sum, "", T::Czas, AllowData, Area::Data, -1},
        {DS::pJaloweZuzycie, "Jałowe - zużycie", false, Kind::Real, Summary::Custom, litry, T::Brak, AllowData, Area::Data, -1},
        {DS::pJaloweZuzycieCAN, "Jałowe - zużycie (CAN)", false, Kind::Real, Summary::Custom, litry, T::Brak, AllowData, Area::Data, -1},
        {DS::pRoboczeCzas, "Robocze - czas", false, Kind::Integer, Summary::Sum, "", T::Czas, AllowData, Area::Data, -1},
        {DS::pRoboczeZuzycie, "Robocze - zużycie", false, Kind::Real, Summary::Custom, litry, T::Brak, AllowData, Area::Data, -1},
        {DS::pRoboczeZuzycieCAN, "Robocze - zużycie (CAN)", false, Kind::Real, Summary::Custom, litry, T::Brak, AllowData, Area::Data, -1},
        {DS::pZatankowanoFV, "Zatankowano (f. vat)", false, Kind::Real, Summary::Sum, litry, T::Brak, AllowData, Area::Data, -1},
        {DS::pAdBlueZuzycie, "AdBlue - zużycie", false, Kind::Integer, Summary::Custom, "0\" L\"", T::Brak, AllowData, Area::Data, -1},
        {DS::pAdBlueZatankowano, "AdBlue - zatankowano", false, Kind::Integer, Summary::Sum, "0\" L\"", T::Brak, AllowData, Area::Data, -1},
        {DS::pAdBlueLiczbaTankowan, "AdBlue - liczba tankowań", false, Kind::Integer, Summary::Sum, "", T::Brak, AllowData, Area::Data, -1},
    };
    // clang-format on
    static_assert(std::size(opisy) == DS::kLiczbaPozycji);

    // Earlier fields have to go first, or the new ones would not start at position 0 and the
    // lookups by item would meet the wrong field.
    engine.clearFields();
    // created in the data area, each at the end of it; the hidden ones keep their places there
    int miejsce = 0;
    for (const OpisPola &o : opisy) {
        PivotField f;
        f.index = o.item;
        f.caption = QString::fromUtf8(o.caption);
        f.kind = o.kind;
        f.summary = o.summary;
        f.displayFormat = QString::fromUtf8(o.format);
        f.allowedAreas = o.areas;
        f.visible = o.shown;
        f.minWidth = 75;
        f.area = Area::Data;
        // A provisional place, 0 to 48 in table order; the passes after the loop replace it.
        f.areaIndex = miejsce++;
        if (o.text == T::Czas)
            f.cellText = [](const CellValue &v, const QString &) {
                return TekstCzasu(v);
            };
        else if (o.text == T::Km)
            f.cellText = [](const CellValue &v, const QString &) {
                return TekstKm(v);
            };
        switch (o.item) {
        case DS::pVSrednia:
            f.custom = [](const CellContext &c) -> CellValue {
                // Total kilometres by total driving hours, not by the whole time: 150000 m in 7200
                // s of driving give 75. Without driving time the result is 0, which avoids the
                // division.
                const double h = c.sum(DS::pCzasJazdy) / 3600.0;
                return h == 0 ? 0.0 : c.sum(DS::pDystans) / 1000.0 / h;
            };
            break;
        case DS::pSrednie:
            f.custom = [](const CellContext &c) {
                return srednieZuzycie(c, DS::pZuzycie);
            };
            break;
        case DS::pSrednieCAN:
            f.custom = [](const CellContext &c) {
                return srednieZuzycie(c, DS::pZuzycieCAN);
            };
            break;
        case DS::pJaloweZuzycie:
        case DS::pJaloweZuzycieCAN:
        case DS::pRoboczeZuzycie:
        case DS::pRoboczeZuzycieCAN:
            // The item is captured by value because the formula outlives this function, while o
            // refers to a table local to it.
            f.custom = [item = o.item](const CellContext &c) {
                return sumaDodatnich(c, item);
            };
            break;
        case DS::pAdBlueZuzycie:
            f.custom = [](const CellContext &c) -> CellValue {
                const double s = c.sum(DS::pAdBlueZuzycie);
                // Only the total is kept from going below 0, unlike the sums of positive values
                // above: 12 and -1 give 11 here, and -1 alone gives 0.
                return s > 0 ? s : 0.0;
            };
            break;
        default:
            break;
        }
        engine.addField(f);
    }

    // the start places: the row fields, then the data fields by their places ("Data" last)
    std::vector<std::pair<int, int>> dane;
    for (const OpisPola &o : opisy) {
        if (o.startPlace < 0)
            continue;
        PivotField &f = engine.field(o.item);
        // The row fields leave the data area here, so the places they held there are free and the
        // last loop passes them by.
        if (o.startArea == Area::Row) {
            f.area = Area::Row;
            f.areaIndex = o.startPlace;
        } else {
            dane.emplace_back(o.startPlace, o.item);
        }
    }
    // Pairs compare by their first member, so this orders the fields by start place; the item
    // would decide only between equal places.
    std::sort(dane.begin(), dane.end());
    // the placed data fields first, the hidden ones after them in item order
    int nastepne = 0;
    for (const auto &[miejsceDanych, item] : dane)
        engine.field(item).areaIndex = nastepne++;
    // The eleven placed fields hold 0 to 10, so the hidden ones follow from 11. A field that is
    // shown needs a start place in the table: with -1 it would be skipped by both loops and keep
    // its provisional number, which may clash with another.
    for (int i = 0; i < engine.fieldCount(); ++i) {
        PivotField &f = engine.field(i);
        if (f.area == Area::Data && !f.visible)
            f.areaIndex = nastepne++;
    }
}

// Makes one row for each group of a vehicle's day and uses the ALL sum only for a day without
// groups, so nothing is counted twice: A, B, ALL give two rows, ALL alone gives one. The sums of
// one vehicle and day must stand next to each other, because a change of either starts a new run
// and forgets the groups seen.
void DodajWierszeSum(TEVSummaryDataSource &zrodlo, const std::vector<TRekSumaDzienna2> &sumy,
                     const std::function<void()> &krok)
{
    const QByteArray calosc = QByteArrayLiteral("ALL");
    std::int32_t sn = 0, dzien = 0;
    bool grupa = false, sZgrupami = false;
    for (std::size_t i = 0; i < sumy.size(); ++i) {
        const TRekSumaDzienna2 &s = sumy[i];
        // The flag grupa makes the first sum open a run even when its vehicle and day equal the
        // starting zeros.
        if (!grupa || s.SN() != sn || s.Dzien() != dzien) {
            sn = s.SN();
            dzien = s.Dzien();
            grupa = true;
            sZgrupami = false;
        }
        if (s.Podsumowanie.NazwaGrupy() != calosc) {
            zrodlo.DodajWierszSumy(s.Podsumowanie, sn, dzien);
            sZgrupami = true;
        } else {
            // Looking ahead matters when ALL comes before the groups: for ALL, A it is not the
            // last of its run, so it is passed over and A makes the row.
            const bool ostatnia = i + 1 == sumy.size() || sumy[i + 1].SN() != sn
                                  || sumy[i + 1].Dzien() != dzien;
            if (!sZgrupami && ostatnia)
                zrodlo.DodajWierszSumy(s.Podsumowanie, sn, dzien);
        }
        // Called once for every sum read, whether or not it made a row, so a caller can count
        // steps against the size of the list; an empty function is allowed.
        if (krok)
            krok();
    }
}

// The litres of a vehicle's day go whole to its first row, so summing the field over drivers or
// countries counts them once. Rows outside the range of days keep what they had, and so do the
// later rows of a day, which hold 0 from their creation.
void RozdzielFaktury(TEVSummaryDataSource &zrodlo, const std::vector<TFakturaDnia> &faktury,
                     std::int32_t dzienOd, std::int32_t dzienDo)
{
    // litres by vehicle and day, and each vehicle-day's first row, each found in one pass
    auto klucz = [](std::int32_t sn, std::int64_t dzien) {
        // The day fills the upper 32 bits and the serial number the lower. The step through
        // unsigned keeps a negative serial number from spreading its sign bits over the day.
        return (std::int64_t(dzien) << 32) ^ std::int64_t(std::uint32_t(sn));
    };
    std::unordered_map<std::int64_t, double> litry;
    // Rounding down drops the time of day, so invoices at 45000.25 and 45000.75 share a key and
    // their litres add up.
    for (const TFakturaDnia &f : faktury)
        litry[klucz(f.SN, std::int64_t(std::floor(f.Data)))] += f.Litry;
    std::unordered_map<std::int64_t, int> pierwszy;
    for (int i = 0; i < zrodlo.LiczbaWierszy(); ++i) {
        TDaySummaryExt &w = zrodlo.Wiersz(i);
        const std::int64_t dzien = std::int64_t(std::floor(w.Dzien));
        // Both ends of the range belong to it.
        if (dzien < dzienOd || dzien > dzienDo)
            continue;
        // emplace leaves an existing entry alone and reports it, so only the first row of each
        // vehicle and day goes on.
        const auto [it, nowy] = pierwszy.emplace(klucz(w.SN, dzien), i);
        if (!nowy)
            continue;
        const auto l = litry.find(it->first);
        // Assigned, not added, so a repeated call with new invoices replaces the litres, and a day
        // without invoices goes back to 0.
        w.ZatankowanoFV = l == litry.end() ? 0.0 : l->second;
    }
}

} // namespace EV_RStatNowy
