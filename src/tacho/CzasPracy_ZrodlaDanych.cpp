/*
 * Feeds the report grids from lists of records. Each column carries a value number that serves as
 * its grid id, and the Wartosc functions map that number to a field of the record.
 * TWT_DataSourceBase finds the column, reads the raw value through rawValue and lets TekstKomorki
 * format it; the home and abroad cells take the tekstSpecjalny path instead. The views see
 * m_pokazane rows, a count that changes only in ClearRecords and DataChanged, so records appended
 * in between stay hidden until DataChanged is called.
 */
#include "tacho/CzasPracy_ZrodlaDanych.h"

namespace CzasPracy_ZrodlaDanych {

using velmo::grid::ValueKind;
using T = CzasPracy_TekstyKomorek::TRodzajTekstu;

namespace {

QVariant liczba(std::int32_t v)
{
    return QVariant(v);
}
QVariant rzecz(double v)
{
    return QVariant(v);
}
QVariant tekst(const QString &v)
{
    return QVariant(v);
}

} // namespace

// The case numbers are a contract with KolumnySzczegolow: renumbering one here without the table
// puts another field under that caption. Numbers 0 and 11 have no column there, but can still be
// read through rawValue.
QVariant WartoscSzczegolu(const TWT_DetailRecord &r, int numer)
{
    switch (numer) {
    case 0:
        return liczba(r.VehicleSerial);
    case 1:
        return tekst(r.VehicleName);
    case 2:
        return tekst(r.Activity);
    case 3:
        return rzecz(r.Day);
    case 4:
        return rzecz(r.Start);
    case 5:
        return rzecz(r.End);
    case 6:
        return rzecz(r.Duration);
    case 7:
        return liczba(r.Distance);
    case 8:
        return tekst(r.HomeAbroad);
    case 9:
        return liczba(r.MaxSpeed);
    case 10:
        return liczba(r.AverageSpeed);
    case 11:
        return liczba(r.SpeedEvents);
    case 12:
        return rzecz(r.FuelStart);
    case 13:
        return rzecz(r.FuelEnd);
    case 14:
        return rzecz(r.FuelUsed);
    case 15:
        return rzecz(r.AverageFuelUse);
    case 16:
        return rzecz(r.Refuelled);
    case 17:
        return rzecz(r.FuelLost);
    case 18:
        return rzecz(r.CanFuelStart);
    case 19:
        return rzecz(r.CanFuelEnd);
    case 20:
        return rzecz(r.CanFuelUsed);
    case 21:
        return rzecz(r.CanAverage);
    // An invalid QVariant, unlike a zero, makes TekstKomorki return an empty text for every kind.
    default:
        return {};
    }
}

// The numbers run drive, rest, work, while the table shows drive, work, rest, so columns must be
// matched by number and not by position. The distances 9 and 10 have no column of their own;
// tekstSpecjalny takes them straight from the record.
QVariant WartoscPodsumowania(const TWT_SummaryRecord &r, int numer)
{
    switch (numer) {
    case 0:
        return liczba(r.Kind);
    case 1:
        return rzecz(r.Date);
    case 2:
        return liczba(r.WeekNumber);
    case 3:
        return rzecz(r.Drive);
    case 4:
        return rzecz(r.Rest);
    case 5:
        return rzecz(r.Work);
    case 6:
        return rzecz(r.Availability);
    case 7:
        return liczba(r.VehicleCount);
    case 8:
        return liczba(r.Distance);
    case 9:
        return liczba(r.HomeDistance);
    case 10:
        return liczba(r.AbroadDistance);
    case 11:
        return rzecz(r.HomeTime);
    case 12:
        return rzecz(r.AbroadTime);
    case 13:
        return liczba(r.MaxSpeed);
    case 14:
        return liczba(r.AverageSpeed);
    case 15:
        return liczba(r.SpeedEvents);
    case 16:
        return rzecz(r.FuelUsed);
    case 17:
        return rzecz(r.AverageFuelUse);
    case 18:
        return rzecz(r.CanFuelUsed);
    case 19:
        return rzecz(r.CanAverage);
    case 20:
        return liczba(r.MaxEngineSpeed);
    case 21:
        return liczba(r.EngineSpeedEvents);
    case 22:
        return tekst(r.Title);
    default:
        return {};
    }
}

QVariant WartoscLimitu(const TWT_LimitRecord &r, int numer)
{
    switch (numer) {
    case 0:
        return rzecz(r.Day);
    case 1:
        return rzecz(r.Start);
    case 2:
        return rzecz(r.End);
    case 3:
        return tekst(r.Name);
    // The duration comes as finished text, so its column is a text column with the standard kind
    // and not a span to format.
    case 4:
        return tekst(r.DurationText);
    case 5:
        return tekst(r.Description);
    case 6:
        return liczba(r.LimitKind);
    default:
        return {};
    }
}

// Serves both violation tables. Number 5, the driver's name, is used by the group table alone.
QVariant WartoscWykroczenia(const TWT_LimitErrRecord &r, int numer)
{
    switch (numer) {
    case 0:
        return rzecz(r.Day);
    case 1:
        return tekst(r.Description);
    case 2:
        return tekst(r.Details);
    case 3:
        return tekst(r.Paragraph);
    case 4:
        return liczba(r.Penalty);
    case 5:
        return tekst(r.DriverName);
    default:
        return {};
    }
}

QVariant WartoscGrupowa(const TWT_MultiSummaryRecord &r, int numer)
{
    switch (numer) {
    case 0:
        return liczba(r.Kind);
    case 1:
        return liczba(r.WeekNumber);
    case 2:
        return rzecz(r.DayDate);
    case 3:
        return tekst(r.DriverName);
    case 4:
        return tekst(r.Vehicles);
    case 5:
        return rzecz(r.WorkStart);
    case 6:
        return rzecz(r.WorkEnd);
    case 7:
        return rzecz(r.WorkTime);
    case 8:
        // Drive and rest are whole seconds here, whereas WorkTime above is a span in days. The
        // table therefore gives them the kind Sekundy and WorkTime the kind CzasTrwania: 3600 in
        // this field and 1/24 in WorkTime both stand for one hour.
        return liczba(r.Drive);
    case 9:
        return liczba(r.Rest);
    case 10:
        return liczba(r.LongRests);
    case 11:
        return liczba(r.Distance);
    case 12:
        return tekst(r.RCD);
    case 13:
        return tekst(r.Title);
    default:
        return {};
    }
}

namespace {

constexpr ValueKind kData = ValueKind::DateTime;
constexpr ValueKind kTekst = ValueKind::Text;
constexpr ValueKind kCalk = ValueKind::Integer;
constexpr ValueKind kRzecz = ValueKind::Real;

// Builds one column in the member order of TKolumnaWidoku, since the return is an aggregate
// initialisation. A negative min means the minimum width equals szer: a column of width 90 without
// min gets 90, while the driver column passes 250 and 150. Captions are read as UTF-8 because they
// hold Polish letters; the names are plain ASCII.
TKolumnaWidoku k(const char *nazwa, const char *naglowek, ValueKind typ, int szer, int numer,
                 T tekst = T::Standard, int min = -1)
{
    // a date-time column with the standard text shows its date and, when not midnight, its time
    if (typ == kData && tekst == T::Standard)
        tekst = T::DataICzas;
    return {QString::fromLatin1(nazwa),
            QString::fromUtf8(naglowek),
            typ,
            szer,
            min < 0 ? szer : min,
            numer,
            tekst};
}

} // namespace

const TKolumnyWidoku &KolumnySzczegolow()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order of the rows is the order of the columns, and the last number in each row selects
    // the case in WartoscSzczegolu.
    static const TKolumnyWidoku t = {
            k("colDetData", "Data", kData, 100, 3),
            k("colDetvehicle", "Pojazd", kTekst, 100, 1),
            k("colDetActivity", "Aktywność", kTekst, 100, 2),
            k("colDetStart", "Początek", kData, 100, 4, T::Czas),
            k("colDetFinish", "Koniec", kData, 100, 5, T::Czas),
            k("colDetDuration", "Czas trwania", kRzecz, 100, 6, T::CzasTrwania),
            k("colDetDistance", "Dystans", kCalk, 60, 7, T::Kilometry),
            k("colDetCountryAbroad", "Kraj/Zagranica", kTekst, 90, 8),
            k("colDetVmax", "V maks.", kCalk, 60, 9, T::Predkosc),
            k("colDetVavg", "V średnia", kCalk, 60, 10, T::Predkosc),
            k("colDetStartFuel", "Paliwo pocz.", kRzecz, 60, 12, T::Litry),
            k("colDetEndFuel", "Paliwo kon.", kRzecz, 60, 13, T::Litry),
            k("colDetFuelusage", "Zużycie paliwa", kRzecz, 90, 14, T::Litry),
            k("colDetAvgFuelUsage", "śr. zużycie paliwa", kRzecz, 90, 15, T::Zuzycie),
            k("colDetFuelTanked", "Zatankowano", kRzecz, 60, 16, T::Litry),
            k("colDetFuelLost", "Ubyło", kRzecz, 60, 17, T::Litry),
            k("colDetStartFuelCAN", "Paliwo pocz. CAN", kRzecz, 90, 18, T::Litry),
            k("colDetEndFuelCAN", "Paliwo kon. CAN", kRzecz, 90, 19, T::Litry),
            k("colDetFuelusageCAN", "Zużycie paliwa CAN", kRzecz, 90, 20, T::Litry),
            k("colDetAvgFuelUsageCAN", "śr. zużycie paliwa CAN", kRzecz, 90, 21, T::Zuzycie),
    };
    return t;
}

const TKolumnyWidoku &KolumnyPodsumowania()
{
    // The home and abroad columns carry the numbers 11 and 12, so their raw value is the time
    // alone, while the shown text joins distance and time. Code that reads rawValue for these
    // columns does not get the distance.
    static const TKolumnyWidoku t = {
            k("colSumTitle", "Typ", kTekst, 100, 22),
            k("colSumRide", "Jazda", kRzecz, 90, 3, T::CzasTrwania),
            k("colSumWork", "Praca", kRzecz, 90, 5, T::CzasTrwania),
            k("colSumBreak", "Odpoczynek", kRzecz, 90, 4, T::CzasTrwania),
            k("colSumDisp", "Dyspozycyjność", kRzecz, 90, 6, T::CzasTrwania),
            k("colSumDistance", "Dystans", kCalk, 60, 8, T::Kilometry),
            k("colSumCountry", "Kraj", kRzecz, 120, 11, T::Kraj),
            k("colSumAbroad", "Zagranica", kRzecz, 120, 12, T::Zagranica),
            k("colSumVMax", "V maks.", kCalk, 90, 13, T::Predkosc),
            k("colSumVAvg", "V średnia", kRzecz, 90, 14, T::Predkosc),
            k("colVOverLimitCount", "Ilość przekr. V", kCalk, 90, 15),
            k("colSumFuelUsage", "Zużycie paliwa", kRzecz, 90, 16, T::Litry),
            k("colSumAvgFuelUsage", "Śr. zużycie paliwa", kRzecz, 90, 17, T::Zuzycie),
            k("colSumFuelUsageCAN", "Zużycie paliwa (CAN)", kRzecz, 90, 18, T::Litry),
            k("colSumAvgFuelUsageCAN", "Śr. zużycie paliwa (CAN)", kRzecz, 90, 19, T::Zuzycie),
            k("colSumRPMMax", "RPM maks.", kCalk, 60, 20),
            k("colRPMOverLimitCount", "Ilość przekr. RPM", kCalk, 90, 21),
    };
    return t;
}

const TKolumnyWidoku &KolumnyLimitow()
{
    // Start and end name no text kind, so k() turns them into date with time. In the details table
    // the same pair uses T::Czas and shows the time of day alone.
    static const TKolumnyWidoku t = {
            k("colLimitData", "Data", kData, 90, 0),
            k("colLimitName", "Nazwa", kTekst, 120, 3),
            k("colLimitStart", "Początek", kData, 120, 1),
            k("colLimitFinish", "Koniec", kData, 120, 2),
            k("colLimitDuration", "Czas trwania", kTekst, 120, 4),
            k("colLimitDescription", "Opis", kTekst, 120, 5),
    };
    return t;
}

const TKolumnyWidoku &KolumnyWykroczen()
{
    // T::Data is given on purpose here: without it k() would choose the date-time kind, and a day
    // value with a time part would show that time too.
    static const TKolumnyWidoku t = {
            k("colLimitErrDay", "Data", kData, 90, 0, T::Data),
            k("colLimitErrDescription", "Opis", kTekst, 150, 1),
            k("colLimitErrDetails", "Szczegóły", kTekst, 120, 2),
            k("colLimitErrPenalty", "Kara", kCalk, 90, 4),
            k("colLimitErrParagraph", "Paragraf", kTekst, 90, 3),
    };
    return t;
}

const TKolumnyWidoku &KolumnyWykroczenGrupowych()
{
    // The same value numbers as in KolumnyWykroczen, with the driver's name put in front; both
    // tables must follow any change to WartoscWykroczenia.
    static const TKolumnyWidoku t = {
            k("colMultiLimitErrDriver", "Kierowca", kTekst, 250, 5, T::Standard, 150),
            k("colMultiLimitErrDay", "Data", kData, 90, 0, T::Data),
            k("colMultiLimitErrDescription", "Opis", kTekst, 200, 1),
            k("colMultiLimitErrDetails", "Szczegóły", kTekst, 120, 2),
            k("colMultiLimitErrPenalty", "Kara", kCalk, 90, 4),
            k("colMultiLimitErrParagraph", "Paragraf", kTekst, 90, 3),
    };
    return t;
}

const TKolumnyWidoku &KolumnyPodsumowaniaGrupowego()
{
    // Drive and rest are integer columns formatted from seconds, work time a real column formatted
    // from days; swapping the kinds would misread the values by a factor of 86400.
    static const TKolumnyWidoku t = {
            k("colMultiSummaryDriver", "Kierowca", kTekst, 250, 3, T::Standard, 150),
            k("colMultiSummaryRCD", "RCD", kTekst, 120, 12),
            k("colMultiSummaryVehicle", "Pojazd", kTekst, 100, 4),
            k("colMultiSummaryTitle", "Dzień", kTekst, 80, 13),
            k("colMultiSummaryWorkStart", "Start pracy", kData, 100, 5, T::Czas),
            k("colMultiSummaryWorkEnd", "Koniec pracy", kData, 100, 6, T::Czas),
            k("colMultiSummaryWorkTime", "Czas pracy", kRzecz, 100, 7, T::CzasTrwania),
            k("colMultiSummaryOneHourBreak", "L. odp. dłuższych niż 1h", kCalk, 60, 10, T::Standard,
              40),
            k("colMultiSummaryRideTime", "Czas jazdy", kCalk, 90, 8, T::Sekundy),
            k("colMultiSummaryRestTime", "Odpoczynek", kCalk, 90, 9, T::Sekundy),
            k("colMultiSummaryDistance", "Dystans", kCalk, 90, 11, T::Kilometry),
    };
    return t;
}

namespace {

// Translates the view columns into the grid's own description. Nazwa and MinSzerokosc are not
// carried over; whoever needs them reads them from Kolumny().
std::vector<velmo::grid::ColumnSpec> specs(const TKolumnyWidoku &kolumny)
{
    std::vector<velmo::grid::ColumnSpec> s;
    for (const TKolumnaWidoku &kol : kolumny) {
        velmo::grid::ColumnSpec c;
        // The id comes back as columnId in displayText and rawValue, so a number may occur only
        // once in a table: Kolumna() returns the first match, and a second column with that number
        // would get the first one's text kind.
        c.id = kol.Numer;
        c.caption = kol.Naglowek;
        c.widthHint = kol.Szerokosc;
        c.kind = kol.Typ;
        c.chooserName = kol.Naglowek;
        // Numbers, including spans held as reals, are aligned right; texts and dates keep the
        // default of ColumnSpec.
        if (kol.Typ == kCalk || kol.Typ == kRzecz)
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        s.push_back(c);
    }
    return s;
}

} // namespace

// The base class is initialised before the members, so specs() reads kolumny before it is moved
// into m_kolumny.
TWT_DataSourceBase::TWT_DataSourceBase(TKolumnyWidoku kolumny, QObject *parent)
    : velmo::grid::ReportTableModel(specs(kolumny), parent)
    , m_kolumny(std::move(kolumny))
{}

// The pointer leads into m_kolumny and lives as long as the source does; it is null for an unknown
// number, which callers must check.
const TKolumnaWidoku *TWT_DataSourceBase::Kolumna(int numer) const
{
    for (const TKolumnaWidoku &kol : m_kolumny)
        if (kol.Numer == numer)
            return &kol;
    return nullptr;
}

int TWT_DataSourceBase::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children. The count is m_pokazane and not the list size,
    // so a view that asks during filling still gets the number it was last told.
    return parent.isValid() ? 0 : m_pokazane;
}

QString TWT_DataSourceBase::displayText(int row, int columnId) const
{
    const TKolumnaWidoku *kol = Kolumna(columnId);
    if (!kol)
        return {};
    // These two kinds must branch off before TekstKomorki, which gets a single value and answers
    // them with an empty text.
    if (kol->Tekst == T::Kraj || kol->Tekst == T::Zagranica)
        return tekstSpecjalny(row, *kol);
    return CzasPracy_TekstyKomorek::TekstKomorki(kol->Tekst, rawValue(row, columnId));
}

// The default for sources without two-value cells; TWTSummary_DataSource overrides it.
QString TWT_DataSourceBase::tekstSpecjalny(int, const TKolumnaWidoku &) const
{
    return {};
}

Qt::ItemFlags TWT_DataSourceBase::flags(const QModelIndex &index) const
{
    // Clears just the edit bit and keeps whatever other flags the base model grants.
    return velmo::grid::ReportTableModel::flags(index) & ~Qt::ItemIsEditable;
}

// The list and the count change together inside one reset, so no view can ask for a row whose
// record is gone. Afterwards the source shows zero rows until DataChanged(), even if records are
// appended straight away.
void TWT_DataSourceBase::ClearRecords()
{
    beginResetModel();
    wyczysc();
    m_pokazane = 0;
    endResetModel();
}

void TWT_DataSourceBase::DataChanged()
{
    beginResetModel();
    // Takes over the size of the list at this moment: after ClearRecords() and 30 appended records
    // rowCount() still answers 0, and from here on 30. Records appended later need another call.
    m_pokazane = liczbaRekordow();
    endResetModel();
}

} // namespace CzasPracy_ZrodlaDanych

using namespace CzasPracy_ZrodlaDanych;

TWTDetails_DataSource::TWTDetails_DataSource(QObject *parent)
    : TWTDetails_DataSource_Base(KolumnySzczegolow(), parent)
{}

TWTSummary_DataSource::TWTSummary_DataSource(QObject *parent)
    : TWT_DataSource(KolumnyPodsumowania(), parent)
{}

QString TWTSummary_DataSource::tekstSpecjalny(int row, const TKolumnaWidoku &k) const
{
    // Record() indexes the vector without a check, so the row has to be tested first.
    if (row < 0 || row >= m_pokazane)
        return {};
    const TWT_SummaryRecord &r = Record(row);
    if (k.Tekst == T::Kraj)
        return CzasPracy_TekstyKomorek::TekstDystansuICzasu(r.HomeDistance, r.HomeTime);
    // displayText sends only Kraj and Zagranica here, so whatever is not Kraj is the abroad cell.
    // For 125400 metres and a quarter of a day the text is "125 km/6h0m0s".
    return CzasPracy_TekstyKomorek::TekstDystansuICzasu(r.AbroadDistance, r.AbroadTime);
}

TWTLimit_DataSource::TWTLimit_DataSource(QObject *parent)
    : TWTLimit_DataSource_Base(KolumnyLimitow(), parent)
{}

// Both variants hold the same record type and differ only in their columns. The choice is fixed at
// construction, so individual and group violations need two separate objects.
TWTLimitErr_DataSource::TWTLimitErr_DataSource(bool grupowe, QObject *parent)
    : TWTLimitErr_DataSource_Base(grupowe ? KolumnyWykroczenGrupowych() : KolumnyWykroczen(),
                                  parent)
{}

TWTMultiSummary_DataSource::TWTMultiSummary_DataSource(QObject *parent)
    : TWTMultiSummary_DataSource_Base(KolumnyPodsumowaniaGrupowego(), parent)
{}
