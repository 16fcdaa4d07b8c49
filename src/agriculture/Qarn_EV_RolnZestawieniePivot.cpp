/*
 * Defines the pivot of the fields-and-machines summary: its columns, their totals and the way
 * their values are written. kZpPola is the central table, and captions, units and formats come
 * from it. TMaszynyRoln_DataSource hands the rows to the engine column by column, as numbers or
 * interned texts. UtworzPola adds the fields with the totals from WlasnaSuma, then calls
 * UstawFormaty and UstawTeksty, which can also run alone when the display options change. The
 * fields' functions keep the Wyswietlanie pointer, so that object has to outlive them.
 */
#include "agriculture/Qarn_EV_RolnZestawieniePivot.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "reporting/pivot/PivotEngine.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace velmo::pivot;

namespace {

using P = Qarn_EV_RolnZestawieniePivot::Pole;

// BezFormatu leaves the engine's own text alone, while Brak still asks for two decimals and adds
// no unit.
enum class ZpJednostka { BezFormatu, Brak, Km, Ha, Procent, L, PLN };

struct ZpOpis
{
    // Has to equal the row's position in the table, because Jednostka and FormatPola index
    // kZpPola[pole] directly.
    int pole;
    const char *podpis;
    const char *nazwa; // the layout name when it differs from the caption
    Kind rodzaj;
    ZpJednostka jednostka;
};

// The fields in their order, as the layouts name them.
const ZpOpis kZpPola[] = {
        {P::PojazdField, "Pojazd", nullptr, Kind::Text, ZpJednostka::Brak},
        {P::WejscieField, "Przyrząd", "Wejście", Kind::Text, ZpJednostka::BezFormatu},
        {P::ObszarField, "Obszar", nullptr, Kind::Text, ZpJednostka::Ha},
        {P::WjazdField, "Wjazd", nullptr, Kind::DateTime, ZpJednostka::BezFormatu},
        {P::WyjazdField, "Wyjazd", nullptr, Kind::DateTime, ZpJednostka::BezFormatu},
        {P::CzasField, "Czas", nullptr, Kind::Real, ZpJednostka::Brak},
        {P::StanLicznikaField, "Stan licznika", nullptr, Kind::Real, ZpJednostka::Km},
        {P::DystansField, "Przejechany dyst.", nullptr, Kind::Real, ZpJednostka::Km},
        {P::DystansNa1haField, "Dystans na 1ha", nullptr, Kind::Real, ZpJednostka::Km},
        {P::ZuzyciePaliwaCANField, "Zużycie w obsz.(can)", "Zużycie paliwa (can)", Kind::Real,
         ZpJednostka::L},
        {P::SpalanieCANna1HaField, "Zużycie (can) na 1 ha", "Spalanie (can) na 1 ha", Kind::Real,
         ZpJednostka::L},
        {P::MotogodzinyField, "Motogodziny", nullptr, Kind::Real, ZpJednostka::Brak},
        {P::PowierzchniaObszaruBezWyklField, "Pow. obszaru (bez wykl.)",
         "Powierzchnia pracy (bez wykl.)", Kind::Real, ZpJednostka::Ha},
        {P::PowierzchniaObszaruZWyklField, "Pow. obszaru (z wykl.)",
         "Powierzchnia pracy (z wykl.)", Kind::Real, ZpJednostka::Ha},
        {P::PowierzchniaSzerPrzyrzField, "Pow. (szer. przyrz..)", "Powierzchnia (szer. przyrz..)",
         Kind::Real, ZpJednostka::Ha},
        {P::PrWykonaniaBezWyklField, "% wykonania (bez wykl.)", nullptr, Kind::Real,
         ZpJednostka::Procent},
        {P::PrWykonaniaZWyklField, "% wykonania (z wykl.)", nullptr, Kind::Real,
         ZpJednostka::Procent},
        {P::EfektywnoscField, "Efektywność", nullptr, Kind::Real, ZpJednostka::Procent},
        {P::KierowcaField, "Kierowca", nullptr, Kind::Text, ZpJednostka::BezFormatu},
        {P::ZuzyciePaliwaField, "Zużycie w obsz.", "Zużycie paliwa", Kind::Real, ZpJednostka::L},
        {P::Spalaniena1HaField, "Zużycie na 1 ha", nullptr, Kind::Real, ZpJednostka::L},
        {P::PracaPozaObszarami, "Praca poza obszarami", nullptr, Kind::Real, ZpJednostka::Ha},
        {P::ZuzycieCalkowiteCANField, "Zużycie całkowite (can)", nullptr, Kind::Real,
         ZpJednostka::L},
        {P::ZuzycieCalkowiteField, "Zużycie całkowite", nullptr, Kind::Real, ZpJednostka::L},
        {P::ZuzyciePozaObszCanField, "Zużycie poza obsz.(can)", nullptr, Kind::Real,
         ZpJednostka::L},
        {P::ZuzyciePozaObszField, "Zużycie poza obsz.", nullptr, Kind::Real, ZpJednostka::L},
        {P::KosztPaliwaCANField, "Koszt paliwa w obsz. (can)", nullptr, Kind::Real,
         ZpJednostka::PLN},
        {P::KosztPaliwaField, "Koszt paliwa w obsz.", nullptr, Kind::Real, ZpJednostka::PLN},
        {P::KosztPaliwaCANPozaField, "Koszt paliwa poza obsz. (can)", nullptr, Kind::Real,
         ZpJednostka::PLN},
        {P::KosztPaliwaPozaField, "Koszt paliwa poza obsz.", nullptr, Kind::Real,
         ZpJednostka::PLN},
};
// Catches a missing or extra row at compile time, but not two rows in the wrong order.
static_assert(std::size(kZpPola) == P::LiczbaPol);

double zpLiczba(const TRekPokryciePol &w, int pole)
{
    // A numeric field without a case here would load as 0 in every row.
    switch (pole) {
    case P::WjazdField: return w.Start;
    case P::WyjazdField: return w.Koniec;
    case P::CzasField: return w.Czas;
    case P::StanLicznikaField: return w.StanLicznika;
    case P::DystansField: return w.Dyst;
    case P::DystansNa1haField: return w.DystNa1ha;
    case P::ZuzyciePaliwaCANField: return w.ZuzycieCAN;
    case P::SpalanieCANna1HaField: return w.ZuzycieCANNa1ha;
    case P::MotogodzinyField: return w.Motogodziny;
    case P::PowierzchniaObszaruBezWyklField: return w.PowBrutto;
    case P::PowierzchniaObszaruZWyklField: return w.PowNetto;
    case P::PowierzchniaSzerPrzyrzField: return w.PowPrzyrz;
    case P::PrWykonaniaBezWyklField: return w.PrBezWykl;
    case P::PrWykonaniaZWyklField: return w.PrZWykl;
    case P::EfektywnoscField: return w.Efektywnosc;
    case P::ZuzyciePaliwaField: return w.Zuzycie;
    case P::Spalaniena1HaField: return w.ZuzycieNa1ha;
    case P::PracaPozaObszarami: return w.PracaPoza;
    case P::ZuzycieCalkowiteCANField: return w.CalkowiteCAN;
    case P::ZuzycieCalkowiteField: return w.Calkowite;
    case P::ZuzyciePozaObszCanField: return w.PozaCAN;
    case P::ZuzyciePozaObszField: return w.Poza;
    case P::KosztPaliwaCANField: return w.KosztZuzycieCAN;
    case P::KosztPaliwaField: return w.KosztZuzycie;
    case P::KosztPaliwaCANPozaField: return w.KosztPozaCAN;
    case P::KosztPaliwaPozaField: return w.KosztPoza;
    default: return 0;
    }
}

const QString *zpTekst(const TRekPokryciePol &w, int pole)
{
    // A null result makes fetchTexts store -1, the mark for no text.
    switch (pole) {
    case P::PojazdField: return &w.Pojazd;
    case P::WejscieField: return &w.Przyrzad;
    case P::ObszarField: return &w.Obszar;
    case P::KierowcaField: return &w.Kierowca;
    default: return nullptr;
    }
}

// --- own totals ----------------------------------------------------------------------------------

// Sum over the cell divided by the implement area of the cell: 0 when that area is 0.
CellValue zpNaHektar(const CellContext &c, int licznik, bool tylkoPonad100)
{
    // Both sums are taken over the cell before dividing, so large areas weigh more: 30 L on 10 ha
    // and 20 L on 40 ha give 50 / 50 = 1, where a mean of the row values 3 and 0.5 would give
    // 1.75.
    const double ha = c.sum(P::PowierzchniaSzerPrzyrzField);
    // With tylkoPonad100 an area of exactly 100 still gives 0; 101 is divided.
    if (ha == 0 || (tylkoPonad100 && !(ha > 100)))
        return 0.0;
    const double v = c.sum(licznik) / ha;
    return std::isfinite(v) ? v : 0.0;
}

// The field areas of the cell's rows, each field name counted at its first row.
CellValue zpPowierzchniaPol(const CellContext &c, int pole)
{
    const std::vector<int> &rec = c.records();
    if (rec.empty())
        return 0.0;
    // The ids stand for names, so two fields that share a name count as one.
    const std::vector<int> &nazwy = c.engine().texts(P::ObszarField).ids;
    const std::vector<double> &wartosci = c.engine().numbers(pole);
    // a field counted in this cell carries the cell's mark; the marks live across cells
    thread_local std::vector<unsigned> znak;
    thread_local unsigned biezacy = 0;
    // A new mark for each call saves clearing the vector. 0 means not counted, so when the counter
    // wraps round to 0 the old marks are wiped and it goes on from 1.
    if (++biezacy == 0) {
        std::fill(znak.begin(), znak.end(), 0u);
        biezacy = 1;
    }
    double suma = 0;
    for (int r : rec) {
        const int id = size_t(r) < nazwy.size() ? nazwy[size_t(r)] : -1;
        // Rows without a field name have a negative id and are added each time. Rows of A 5, A 5
        // and B 3 give 8.
        if (id >= 0) {
            if (size_t(id) >= znak.size())
                znak.resize(size_t(id) + 1, 0u);
            if (znak[size_t(id)] == biezacy)
                continue;
            znak[size_t(id)] = biezacy;
        }
        const double v = size_t(r) < wartosci.size() ? wartosci[size_t(r)] : emptyNumber();
        if (!isEmptyNumber(v))
            suma += v;
    }
    return suma;
}

// The per cents of the cell's rows added one by one, each partial sum rounded to a whole number
// (halves to even), at most 100.
CellValue zpProcent(const CellContext &c, int pole)
{
    const std::vector<int> &rec = c.records();
    // A cell without rows stays empty, whereas one whose values are all empty gives 0.
    if (rec.empty())
        return std::nullopt;
    double s = 0;
    for (int r : rec) {
        const double v = c.number(pole, r);
        // Rounding at each step can differ from rounding the final sum: 33.4 three times goes 33,
        // 66, 99, while the plain sum 100.2 would round to 100.
        if (!isEmptyNumber(v))
            s = velmo::roundHalfEven(s + v);
    }
    return std::min(100.0, s);
}

double zpMaxWierszy(const CellContext &c, int pole, bool *jest = nullptr)
{
    double m = 0;
    bool any = false;
    for (int r : c.records()) {
        const double v = c.number(pole, r);
        if (isEmptyNumber(v))
            continue;
        // The first value replaces the starting 0, so a maximum below 0 comes out right; jest lets
        // the caller tell a real 0 from no value at all.
        m = any ? std::max(m, v) : v;
        any = true;
    }
    if (jest)
        *jest = any;
    return m;
}

// Every row of a vehicle carries the vehicle's whole-period value: a vehicle counts once.
CellValue zpCalkowite(const CellContext &c, int pole)
{
    const std::vector<int> &wiersze = c.rowFields();
    const auto it = std::find(wiersze.begin(), wiersze.end(), int(P::PojazdField));
    const bool pojazdWWierszach = it != wiersze.end();
    const bool pojazdPierwszy = pojazdWWierszach && it == wiersze.begin();
    const int glebokosc = c.rowDepth();
    const int dzieci = c.rowChildCount();
    if (dzieci > 0) {
        // The children are added up where they stand for vehicles: at the grand total when the
        // vehicle is the first row field, or one level down when it is the second. Two vehicles
        // with 120 L and 80 L give 200 L, however many rows each has.
        const bool suma = (glebokosc == 0 && pojazdPierwszy)
                          || (glebokosc == 1 && pojazdWWierszach && !pojazdPierwszy);
        if (suma) {
            double s = 0;
            for (int i = 0; i < dzieci; ++i)
                s += c.rowChildValue(i).value_or(0.0);
            return s;
        }
        // Here the children are not vehicles, and one vehicle can appear under several of them, so
        // the largest child is taken in place of a sum.
        if (glebokosc == 0) {
            double m = 0;
            for (int i = 0; i < dzieci; ++i)
                m = std::max(m, c.rowChildValue(i).value_or(0.0));
            return m;
        }
    }
    // The remaining cells take the largest row value: three rows of one vehicle, each carrying
    // 120, give 120.
    bool jest = false;
    const double m = zpMaxWierszy(c, pole, &jest);
    return jest ? CellValue(m) : std::nullopt;
}

CellValue zpPoza(const CellContext &c, int calkowite, int wObszarze)
{
    const int dzieci = c.rowChildCount();
    // The grand total adds the results of its children, so the limit at 0 has already been applied
    // to each of them.
    if (c.rowDepth() == 0 && dzieci > 0) {
        double s = 0;
        for (int i = 0; i < dzieci; ++i)
            s += c.rowChildValue(i).value_or(0.0);
        return s;
    }
    bool maxJest = false;
    const double m = zpMaxWierszy(c, calkowite, &maxJest);
    bool sumaJest = false;
    double s = 0;
    for (int r : c.records()) {
        const double v = c.number(wObszarze, r);
        if (!isEmptyNumber(v)) {
            s += v;
            sumaJest = true;
        }
    }
    // Both a total and some consumption in the fields are needed for a difference; if either has
    // no value, the cell shows 0.
    if (!maxJest || !sumaJest)
        return 0.0;
    // A vehicle with a total of 120 and rows of 30 and 50 in the fields has 40 left. If the rows
    // exceed the total, the result is 0 and not negative.
    const double roznica = m - s;
    return roznica < 0 ? 0.0 : roznica;
}

} // namespace

void TMaszynyRoln_DataSource::fetchNumbers(int index, std::vector<double> &out) const
{
    out.resize(m_wiersze.size());
    for (size_t i = 0; i < m_wiersze.size(); ++i)
        out[i] = zpLiczba(m_wiersze[i], index);
}

void TMaszynyRoln_DataSource::fetchTexts(int index, TextColumn &out) const
{
    out.clear();
    out.ids.reserve(m_wiersze.size());
    TextInterner interner(out);
    for (const TRekPokryciePol &w : m_wiersze) {
        const QString *t = zpTekst(w, index);
        // A row without text still has to yield an id, so that the ids stay aligned with m_wiersze
        // and with the number columns.
        if (!t || t->isEmpty())
            out.ids.push_back(-1);
        else
            interner.append(*t);
    }
}

namespace Qarn_EV_RolnZestawieniePivot {

QString Jednostka(int pole, bool bezJednostek)
{
    // The range test has to come before the direct index into kZpPola.
    if (pole < 0 || pole >= LiczbaPol)
        return {};
    switch (kZpPola[pole].jednostka) {
    case ZpJednostka::PLN:
        // The currency stays when units are switched off, unlike the other units.
        return QStringLiteral(" PLN");
    case ZpJednostka::Km:
        return bezJednostek ? QString() : QStringLiteral(" km");
    case ZpJednostka::Ha:
        return bezJednostek ? QString() : QStringLiteral(" ha");
    case ZpJednostka::Procent:
        return bezJednostek ? QString() : QStringLiteral(" %");
    case ZpJednostka::L:
        return bezJednostek ? QString() : QStringLiteral(" L");
    default:
        return {};
    }
}

QString FormatPola(int pole, bool bezJednostek)
{
    if (pole < 0 || pole >= LiczbaPol || kZpPola[pole].jednostka == ZpJednostka::BezFormatu)
        return {};
    const QString j = Jednostka(pole, bezJednostek);
    // The unit goes into quotes so that the format treats it as literal text, as in 0.00" km".
    return j.isEmpty() ? QStringLiteral("0.00") : QStringLiteral("0.00\"") + j + u'"';
}

QString FormatujWartosc(int pole, const CellValue &wartosc, const QString &tekst,
                        const Wyswietlanie &wyswietlanie)
{
    if (!wartosc)
        return tekst;
    // Tested before the number format, since a duration is written as a time text and not with two
    // decimals.
    if (pole == CzasField)
        return velmo::fromCp1250(Robocze::CzasTrwaniaTekst(*wartosc));
    if (pole < 0 || pole >= LiczbaPol || kZpPola[pole].jednostka == ZpJednostka::BezFormatu)
        return tekst;
    // With przecinek on, 2.5 in a hectare field becomes 2.50, then 2,50 and finally "2,50 ha".
    QString t = formatNumber(*wartosc, QStringLiteral("0.00"));
    if (wyswietlanie.przecinek)
        t.replace(u'.', u',');
    return t + Jednostka(pole, wyswietlanie.bezJednostek);
}

CustomSummary WlasnaSuma(int pole)
{
    switch (pole) {
    case DystansNa1haField:
        return [](const CellContext &c) -> CellValue {
            // Without the distance among the data fields the cell stays empty instead of showing
            // 0.
            if (!c.inDataArea(DystansField))
                return std::nullopt;
            return zpNaHektar(c, DystansField, true);
        };
    case SpalanieCANna1HaField:
        return [](const CellContext &c) { return zpNaHektar(c, ZuzyciePaliwaCANField, false); };
    case Spalaniena1HaField:
        return [](const CellContext &c) { return zpNaHektar(c, ZuzyciePaliwaField, false); };
    case PowierzchniaObszaruBezWyklField:
    case PowierzchniaObszaruZWyklField:
        return [pole](const CellContext &c) { return zpPowierzchniaPol(c, pole); };
    case PrWykonaniaBezWyklField:
    case PrWykonaniaZWyklField:
        return [pole](const CellContext &c) { return zpProcent(c, pole); };
    case ZuzycieCalkowiteCANField:
    case ZuzycieCalkowiteField:
        return [pole](const CellContext &c) { return zpCalkowite(c, pole); };
    case ZuzyciePozaObszCanField:
        return [](const CellContext &c) {
            return zpPoza(c, ZuzycieCalkowiteCANField, ZuzyciePaliwaCANField);
        };
    case ZuzyciePozaObszField:
        return [](const CellContext &c) {
            return zpPoza(c, ZuzycieCalkowiteField, ZuzyciePaliwaField);
        };
    default:
        // An empty function tells UtworzPola to leave the field's summary as the engine sets it.
        return {};
    }
}

void UtworzPola(PivotEngine &engine, const Wyswietlanie *wyswietlanie)
{
    engine.clearFields();
    // the start layout: the rows by vehicle, implement and field, the work and its fuel as data
    const int wiersze[] = {PojazdField, WejscieField, ObszarField};
    const int dane[] = {CzasField,          DystansField,           PowierzchniaSzerPrzyrzField,
                        PrWykonaniaZWyklField, ZuzyciePaliwaField,   Spalaniena1HaField,
                        ZuzycieCalkowiteField, KosztPaliwaField};
    // Hidden data fields are numbered after the visible ones. The counter also advances for shown
    // fields, so the hidden numbers have gaps but do not repeat.
    int ukryte = int(std::size(dane));
    for (const ZpOpis &o : kZpPola) {
        PivotField f;
        f.index = o.pole;
        f.caption = QString::fromUtf8(o.podpis);
        if (o.nazwa)
            f.uniqueName = QString::fromUtf8(o.nazwa);
        f.kind = o.rodzaj;
        f.minWidth = 40;
        f.area = Area::Data;
        f.visible = false;
        f.areaIndex = ukryte++;
        if (const auto *w = std::find(std::begin(wiersze), std::end(wiersze), o.pole);
            w != std::end(wiersze)) {
            f.area = Area::Row;
            f.areaIndex = int(w - std::begin(wiersze));
            f.visible = true;
        } else if (const auto *d = std::find(std::begin(dane), std::end(dane), o.pole);
                   d != std::end(dane)) {
            // The place in the list is the position on screen: PowierzchniaSzerPrzyrzField, third
            // in dane, gets 2. The area is already Data from the default above.
            f.areaIndex = int(d - std::begin(dane));
            f.visible = true;
        }
        if (CustomSummary s = WlasnaSuma(o.pole)) {
            f.summary = Summary::Custom;
            f.custom = std::move(s);
        }
        if (o.pole == CzasField) {
            f.groupText = [](const GroupValue &v, const QString &) {
                return v.empty ? QString()
                               : velmo::fromCp1250(Robocze::CzasTrwaniaTekst(v.number));
            };
        } else if (o.pole == EfektywnoscField) {
            // The pointer is captured and not its content, so a later change of the options
            // reaches the group text without rebuilding the fields.
            f.groupText = [wyswietlanie](const GroupValue &v, const QString &tekst) {
                return v.empty ? tekst
                               : FormatujWartosc(EfektywnoscField, v.number, tekst,
                                                 wyswietlanie ? *wyswietlanie : Wyswietlanie());
            };
        }
        engine.addField(f);
    }
    // Both calls work on engine.field(i), so they come after the fields are added and rely on them
    // being in table order.
    UstawFormaty(engine, wyswietlanie && wyswietlanie->bezJednostek);
    UstawTeksty(engine, wyswietlanie);
}

void UstawTeksty(PivotEngine &engine, const Wyswietlanie *wyswietlanie)
{
    const bool przecinek = wyswietlanie && wyswietlanie->przecinek;
    for (int i = 0; i < engine.fieldCount() && i < LiczbaPol; ++i) {
        PivotField &f = engine.field(i);
        // with '.' the display format writes the same text, and the export keeps numbers
        const bool tekst = i == CzasField
                           || (przecinek && i != StanLicznikaField
                               && kZpPola[i].jednostka != ZpJednostka::BezFormatu);
        // Clearing matters when the comma is switched off again, because a function left from
        // before would go on writing the cells.
        if (!tekst) {
            f.cellText = {};
            continue;
        }
        f.cellText = [i, wyswietlanie](const CellValue &v, const QString &t) {
            return FormatujWartosc(i, v, t, wyswietlanie ? *wyswietlanie : Wyswietlanie());
        };
    }
}

void UstawFormaty(PivotEngine &engine, bool bezJednostek)
{
    // With units hidden the format of a kilometre field shrinks to 0.00, while a cost field keeps
    // its currency.
    for (int i = 0; i < engine.fieldCount() && i < LiczbaPol; ++i)
        engine.field(i).displayFormat = FormatPola(i, bezJednostek);
}

} // namespace Qarn_EV_RolnZestawieniePivot
