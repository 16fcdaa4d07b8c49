/*
 * Presents the positions of a TRAWDataSource as two table models and lays out the cells that are
 * drawn instead of written. In the first model each row is a position and each column id is also
 * the source's value id, so a cell request passes straight through to Wartosc. The second turns a
 * single position on its side, one row per value, and formats each row by its own kind. Neither
 * model copies positions: the source must outlive both, and after a reload the first needs Odswiez
 * and the second a new UstawPozycje.
 */
#include "reporting/animation/SiatkaPozycjiTrasy.h"

#include "core/Cp1250.h"
#include "events/CacheBDZ.h"
#include "reporting/animation/RAWDataSource.h"

#include <cmath>

using velmo::grid::ColumnSpec;
using velmo::grid::ValueKind;

namespace {

// One line of the column table. dana serves as both the column id and the value id, so it must
// match TRAWDataSource::Dana. szerokosc goes into the ColumnSpec, while minSzerokosc is handed out
// only through Kolumny.
struct Opis
{
    const char *podpis;
    const char *nazwa;
    int dana;
    ValueKind rodzaj;
    int decimals;
    int szerokosc, minSzerokosc;
};

// in the order the window creates them
const std::vector<Opis> &opisy()
{
    // Built once and kept until the program ends. The texts are literals, so the pointers copied
    // into Kolumny stay valid.
    static const std::vector<Opis> o = {
            {"", "", 1, ValueKind::Integer, 0, 21, 21},
            {"Czas", "CID_DATE", 0, ValueKind::DateTime, 0, 120, 60},
            {"Stan", "CID_STAN", 2, ValueKind::Integer, 0, 80, 60},
            {"V (km/h)", "CID_SPEED", 5, ValueKind::Integer, 0, 80, 60},
            {"Paliwo", "CID_FUEL", 8, ValueKind::Real, 0, 60, 40},
            {"RPM", "CID_RPM", 11, ValueKind::Integer, 0, 60, 40},
            {"Temp 1", "CID_TEMP_1", 9, ValueKind::Real, 0, 60, 40},
            {"Temp 2", "CID_TEMP_2", 10, ValueKind::Real, 0, 60, 40},
            {"Kierowca", "CID_DRIVER_ID", 3, ValueKind::Text, 0, 80, 60},
            {"Kierowca 2", "CID_DRIVER_2_ID", 20, ValueKind::Text, 0, 80, 60},
            {"Il. satelit", "CID_GPS_COUNT", 4, ValueKind::Integer, 0, 60, 40},
            {"Napięcie", "CID_V_MAIN", 6, ValueKind::Real, 2, 60, 40},
            {"Licznik", "CID_LKM", 12, ValueKind::Integer, 0, 60, 40},
            {"AdBlue", "CID_ADBLUE", 14, ValueKind::Integer, 0, 60, 40},
            {"Temp 3", "CID_TEMP_3", 15, ValueKind::Real, 0, 60, 40},
            {"Temp 4", "CID_TEMP_4", 16, ValueKind::Real, 0, 60, 40},
            {"Temp Silnika", "CID_TEMP_ENGINE", 17, ValueKind::Real, 0, 60, 40},
            {"Temp 5", "CID_TEMP_5", 18, ValueKind::Real, 0, 60, 40},
            {"Temp 6", "CID_TEMP_6", 19, ValueKind::Real, 0, 60, 40},
            {"Nacisk na oś 1", "CID_AXLE_WEIGHT_1", 21, ValueKind::Integer, 0, 60, 50},
            {"Nacisk na oś 2", "CID_AXLE_WEIGHT_2", 22, ValueKind::Integer, 0, 60, 50},
            {"Nacisk na oś 3", "CID_AXLE_WEIGHT_3", 23, ValueKind::Integer, 0, 60, 50},
            {"Nacisk na oś 4", "CID_AXLE_WEIGHT_4", 24, ValueKind::Integer, 0, 60, 50},
            {"Nacisk na oś 5", "CID_AXLE_WEIGHT_5", 25, ValueKind::Integer, 0, 60, 50},
            {"Akcelerometr X", "CID_AccelHighPass_X", 26, ValueKind::Integer, 0, 60, 50},
            {"Akcelerometr Y", "CID_AccelHighPass_Y", 27, ValueKind::Integer, 0, 60, 50},
            {"Akcelerometr Z", "CID_AccelHighPass_Z", 28, ValueKind::Integer, 0, 60, 50},
            {"Akcelerometr XYZ", "CID_AccelHighPass_XYZ", 29, ValueKind::Integer, 0, 60, 50},
    };
    return o;
}

std::vector<ColumnSpec> specyfikacje()
{
    std::vector<ColumnSpec> specs;
    for (const Opis &o : opisy()) {
        ColumnSpec s;
        s.id = o.dana;
        // Captions hold Polish letters and need UTF-8; the column names are plain ASCII, for which
        // Latin-1 is enough.
        s.caption = QString::fromUtf8(o.podpis);
        s.widthHint = o.szerokosc;
        s.kind = o.rodzaj;
        s.decimals = o.decimals;
        // Texts and times line up on the left, numbers on the right so that their digits stand
        // under each other.
        s.alignment = o.rodzaj == ValueKind::Text || o.rodzaj == ValueKind::DateTime
                              ? Qt::AlignLeft | Qt::AlignVCenter
                              : Qt::AlignRight | Qt::AlignVCenter;
        s.chooserName = QString::fromLatin1(o.nazwa);
        // the state box is always there and not offered in the column chooser
        s.fixed = o.dana == TModelPozycjiTrasy::kKolumnaStanu;
        specs.push_back(s);
    }
    return specs;
}

} // namespace

const std::vector<TModelPozycjiTrasy::Kolumna> &TModelPozycjiTrasy::Kolumny()
{
    // Derived from the same table as the column specifications, so order and ids cannot drift
    // apart. The list is static, which keeps the pointers returned by KolumnaWgNazwy valid.
    static const std::vector<Kolumna> k = [] {
        std::vector<Kolumna> out;
        for (const Opis &o : opisy())
            out.push_back({o.nazwa, o.dana, o.minSzerokosc});
        return out;
    }();
    return k;
}

const TModelPozycjiTrasy::Kolumna *TModelPozycjiTrasy::KolumnaWgNazwy(const QString &nazwa)
{
    // The state column has an empty name, so without this test an empty text would find that
    // column instead of nothing.
    if (nazwa.isEmpty())
        return nullptr;
    for (const Kolumna &k : Kolumny())
        if (nazwa == QLatin1String(k.nazwa))
            return &k;
    return nullptr;
}

TModelPozycjiTrasy::TModelPozycjiTrasy(const TRAWDataSource &zrodlo, QObject *parent)
    : ReportTableModel(specyfikacje(), parent), m_zrodlo(zrodlo)
{}

int TModelPozycjiTrasy::rowCount(const QModelIndex &parent) const
{
    // A flat table: Qt also asks for the children of a cell, and a cell has none.
    return parent.isValid() ? 0 : m_zrodlo.Liczba();
}

QVariant TModelPozycjiTrasy::rawValue(int row, int columnId) const
{
    // A row past the list is answered by the source with 0, so no check is needed here.
    return m_zrodlo.Wartosc(row, columnId);
}

QString TModelPozycjiTrasy::displayText(int row, int columnId) const
{
    // the two drawn columns show no text of their own
    if (columnId == kKolumnaStanu || columnId == kKolumnaWejsc)
        return {};
    return ReportTableModel::displayText(row, columnId);
}

void TModelPozycjiTrasy::Odswiez()
{
    // rowCount reads the source directly, so nothing has to be copied here. A reset makes the
    // views ask for everything again, and they lose their selection and current cell.
    beginResetModel();
    endResetModel();
}

// --- the detail grid ----------------------------------------------------------------------------

const std::vector<TSingleRawDataSource::Wiersz> &TSingleRawDataSource::Wiersze()
{
    using V = ValueKind;
    // The order here is the order on screen. The kind decides the rounding in rawValue and the
    // format in displayText, and it can differ from the main grid: voltage has two decimals there
    // and is a whole number here.
    static const std::vector<Wiersz> w = {
            {QStringLiteral("Czas"), 0, V::DateTime},
            {QStringLiteral("Stan"), 1, V::Text},
            {QStringLiteral("Lokalizacja"), 13, V::Text},
            {QStringLiteral("Prędkość"), 5, V::Integer},
            {QStringLiteral("Paliwo"), 8, V::Real},
            {QStringLiteral("RPM"), 11, V::Integer},
            {QStringLiteral("Licznik"), 12, V::Integer},
            {QStringLiteral("Liczba satelit"), 4, V::Integer},
            {QStringLiteral("Temperatura 1"), 9, V::Integer},
            {QStringLiteral("Temperatura 2"), 10, V::Integer},
            {QStringLiteral("Temperatura 3"), 15, V::Integer},
            {QStringLiteral("Temperatura 4"), 16, V::Integer},
            {QStringLiteral("Temperatura 5"), 18, V::Integer},
            {QStringLiteral("Temperatura 6"), 19, V::Integer},
            {QStringLiteral("Temperatura silnika"), 17, V::Integer},
            {QStringLiteral("Napięcie"), 6, V::Integer},
            {QStringLiteral("AdBlue"), 14, V::Integer},
            {QStringLiteral("Kierowca"), 3, V::Text},
            {QStringLiteral("Kierowca 2"), 20, V::Text},
            {QStringLiteral("Nacisk na oś 1"), 21, V::Integer},
            {QStringLiteral("Nacisk na oś 2"), 22, V::Integer},
            {QStringLiteral("Nacisk na oś 3"), 23, V::Integer},
            {QStringLiteral("Nacisk na oś 4"), 24, V::Integer},
            {QStringLiteral("Nacisk na oś 5"), 25, V::Integer},
            {QStringLiteral("Wejścia"), 2, V::Text},
            {QStringLiteral("Akcelerometr X"), 26, V::Integer},
            {QStringLiteral("Akcelerometr Y"), 27, V::Integer},
            {QStringLiteral("Akcelerometr Z"), 28, V::Integer},
            {QStringLiteral("Akcelerometr XYZ"), 29, V::Integer},
    };
    return w;
}

namespace {

std::vector<ColumnSpec> kolumnySzczegolow()
{
    ColumnSpec nazwa;
    // Neither column gets a caption, and both are fixed, like the state column of the main grid.
    nazwa.id = TSingleRawDataSource::KOL_NAZWA;
    nazwa.widthHint = 120;
    nazwa.fixed = true;
    ColumnSpec wartosc;
    wartosc.id = TSingleRawDataSource::KOL_WARTOSC;
    wartosc.widthHint = 160;
    wartosc.fixed = true;
    return {nazwa, wartosc};
}

} // namespace

TSingleRawDataSource::TSingleRawDataSource(const TRAWDataSource &zrodlo, QObject *parent)
    : ReportTableModel(kolumnySzczegolow(), parent), m_zrodlo(zrodlo)
{}

int TSingleRawDataSource::rowCount(const QModelIndex &parent) const
{
    // The number of rows does not depend on a position being set, which is why UstawPozycje can do
    // without a reset.
    return parent.isValid() ? 0 : int(Wiersze().size());
}

QVariant TSingleRawDataSource::rawValue(int row, int columnId) const
{
    // The row is not checked, so it must be within Wiersze().
    const Wiersz &w = Wiersze()[std::size_t(row)];
    if (columnId == KOL_NAZWA)
        return w.nazwa;
    QVariant v = m_zrodlo.WartoscPojedyncza(m_pozycja, w.dana);
    // Only a real double is rounded. Whole numbers pass unchanged, and so does the integer 0 given
    // without a position. A voltage that arrives as 12.6 becomes 13.
    if (w.rodzaj == ValueKind::Integer && v.typeId() == QMetaType::Double)
        v = qlonglong(std::nearbyint(v.toDouble())); // a whole number here, halves to even
    return v;
}

QString TSingleRawDataSource::displayText(int row, int columnId) const
{
    const QVariant v = rawValue(row, columnId);
    if (columnId == KOL_NAZWA)
        return v.toString();
    const Wiersz &w = Wiersze()[std::size_t(row)];
    // Without a position every value shows "0", the text rows included. This has to come before
    // the input row is split.
    if (!m_pozycja)
        return QStringLiteral("0");
    // The inputs arrive joined with the two-character separator of WartoscPojedyncza; here each
    // gets its own line with a plain line feed.
    if (w.dana == TRAWDataSource::Wejscia)
        return v.toString().split(QStringLiteral("\n\r")).join(u'\n');
    // The format is made for each cell, because one column holds values of different kinds and a
    // specification for the whole column could not describe them.
    ColumnSpec spec;
    spec.kind = w.rodzaj;
    spec.decimals = 1;
    return velmo::grid::formatValue(spec, v);
}

void TSingleRawDataSource::UstawPozycje(const TRekZdarzenieStare *pozycja)
{
    // Only the pointer is kept. The position must live until the next call, and Wczytaj empties
    // the list it usually comes from, so a caller has to pass a new position or null after a load.
    m_pozycja = pozycja;
    notifyRowsChanged(0, rowCount() - 1);
}

// --- the drawn columns --------------------------------------------------------------------------

namespace RysowanieSiatkiPozycji {

// Codes 1 and 4 share one colour. Any other unlisted code gives -1, together with an empty hint
// from PodpowiedzStanu.
velmo::TColor KolorStanu(int kodStanu)
{
    switch (kodStanu) {
    case 1: case 4: return velmo::kolorRGB(0, 128, 0);
    case 2: return velmo::kolorRGB(0, 0, 255);
    case 3: return velmo::kolorRGB(255, 0, 0);
    default: return -1;
    }
}

// These texts repeat those of WartoscPojedyncza for KodStanu; changing one place alone makes the
// hint and the detail grid disagree.
QString PodpowiedzStanu(int kodStanu)
{
    switch (kodStanu) {
    case 1: case 4: return QStringLiteral("Aktywność");
    case 2: return QStringLiteral("Czuwanie");
    case 3: return QStringLiteral("SMS");
    default: return {};
    }
}

std::vector<Ikona> IkonyWejsc(const TRekZdarzenieStare &pozycja, const QRect &komorka)
{
    std::vector<Ikona> out;
    if (!pozycja.BlokStanow)
        return out;
    for (int n = 1; n <= 16; ++n) {
        const TWpisStanuBDZ w = PomoceEV::CzytajWpisStanu(*pozycja.BlokStanow, n);
        if (w.Rodzaj != 1)
            continue;
        // Counts the icons already placed, not the entry number, so they stand side by side from
        // the left without gaps: with only entries 2 and 5 active, entry 5 is one step from the
        // left edge.
        const int k = int(out.size());
        // Each place is a square as wide as the step between icons, so neighbours touch but do not
        // overlap and a point falls in one of them at most.
        out.push_back({w.Wartosc, velmo::fromCp1250(w.Nazwa),
                       QRect(komorka.left() + kOdstepIkon * k, komorka.top(), kOdstepIkon,
                             kOdstepIkon)});
    }
    return out;
}

QString PodpowiedzWejscia(const TRekZdarzenieStare &pozycja, const QRect &komorka,
                          const QPoint &punkt)
{
    // Works the places out again by the same rule instead of storing them, so komorka must be the
    // rectangle used for drawing and punkt must be in the same coordinates. A point beside the
    // icons gives an empty text.
    for (const Ikona &i : IkonyWejsc(pozycja, komorka))
        if (i.miejsce.contains(punkt))
            return i.nazwa;
    return {};
}

} // namespace RysowanieSiatkiPozycji
