/*
 * Keeps two editable tables, the foreign per-diem rates by country and the paid activities, and
 * moves them between ini files and Qt views. Loading reads the bytes, looks values up by section
 * and key, and puts rows into the model; saving writes them over the file's present content. Edits
 * pass from setData to SetValue, which converts the input before it touches the row, so a refused
 * value changes nothing. Countries map view columns to identifiers through kKolumny, whereas
 * activities use the column number itself as the identifier.
 */
#include "costs/DietyKraje.h"

#include "core/Cp1250.h"
#include "core/IniScanner.h"
#include "core/Logi.h"
#include "core/PlikIni.h"

#include <QFile>
#include <QFileInfo>
#include <QtNumeric>

#include <algorithm>
#include <iterator>

namespace velmo {

namespace {

// One row of the built-in table. The name needs UTF-8 decoding for its Polish letters; the code
// and the currency are plain ASCII.
struct DietyKrajWbudowany
{
    const char *kod;
    const char *nazwa; // UTF-8
    int stawka;
    int nocleg;
    const char *waluta;
};

// The foreign per-diem table as the program ships it. The codes are ISO 3166-1 alpha-2, except
// Kambodża and Laos, whose keys have always been "KE" and "LS" in the files users keep.
const DietyKrajWbudowany kDietyKrajeWbudowane[] = {
        {"AF", "Afganistan", 47, 140, "EUR"},
        {"AL", "Albania", 41, 120, "EUR"},
        {"DZ", "Algieria", 50, 200, "EUR"},
        {"AD", "Andora", 50, 160, "EUR"},
        {"AO", "Angola", 61, 180, "USD"},
        {"SA", "Arabia Saudyjska", 45, 180, "EUR"},
        {"AM", "Armenia", 42, 145, "EUR"},
        {"AT", "Austria", 52, 130, "EUR"},
        {"PS", "Autonomia Palestyńska", 50, 150, "EUR"},
        {"AZ", "Azerbejdżan", 43, 150, "EUR"},
        {"BD", "Bangladesz", 50, 120, "USD"},
        {"BE", "Belgia", 48, 160, "EUR"},
        {"BY", "Białoruś", 42, 130, "EUR"},
        {"BA", "Bośnia i Hercegowina", 41, 100, "EUR"},
        {"BG", "Bułgaria", 40, 120, "EUR"},
        {"CN", "Chiny", 55, 170, "EUR"},
        {"HR", "Chorwacja", 42, 125, "EUR"},
        {"CY", "Cypr", 43, 160, "EUR"},
        {"ME", "Czarnogóra", 40, 100, "EUR"},
        {"CZ", "Czechy", 41, 120, "EUR"},
        {"DK", "Dania", 406, 1300, "DKK"},
        {"EG", "Egipt", 55, 150, "USD"},
        {"EE", "Estonia", 41, 100, "EUR"},
        {"ET", "Etiopia", 55, 300, "USD"},
        {"FI", "Finlandia", 55, 170, "EUR"},
        {"FR", "Francja", 50, 180, "EUR"},
        {"GI", "Gibraltar", 35, 200, "GBP"},
        {"GR", "Grecja", 48, 140, "EUR"},
        {"GE", "Gruzja", 43, 140, "EUR"},
        {"ES", "Hiszpania", 50, 160, "EUR"},
        {"NL", "Holandia", 50, 130, "EUR"},
        {"IN", "Indie", 38, 190, "EUR"},
        {"IQ", "Irak", 60, 120, "USD"},
        {"IR", "Iran", 41, 95, "EUR"},
        {"IE", "Irlandia", 52, 160, "EUR"},
        {"IS", "Islandia", 56, 160, "EUR"},
        {"IL", "Izrael", 50, 150, "EUR"},
        {"YE", "Jemen", 48, 160, "USD"},
        {"JO", "Jordania", 40, 95, "EUR"},
        {"KE", "Kambodża", 45, 100, "USD"},
        {"QA", "Katar", 41, 200, "EUR"},
        {"KZ", "Kazachstan", 41, 140, "EUR"},
        {"KG", "Kirgistan", 41, 140, "USD"},
        {"KR", "Korea Południowa", 46, 170, "EUR"},
        {"KW", "Kuwejt", 39, 200, "EUR"},
        {"LS", "Laos", 54, 100, "USD"},
        {"LB", "Liban", 57, 150, "USD"},
        {"LY", "Libia", 52, 100, "EUR"},
        {"LI", "Liechtenstein", 88, 200, "CHF"},
        {"LT", "Litwa", 39, 130, "EUR"},
        {"LU", "Luksemburg", 48, 160, "EUR"},
        {"LV", "Łotwa", 57, 132, "EUR"},
        {"MK", "Macedonia", 39, 125, "EUR"},
        {"MT", "Malta", 43, 180, "EUR"},
        {"MA", "Maroko", 41, 130, "EUR"},
        {"MD", "Mołdawia", 41, 85, "EUR"},
        {"MC", "Monako", 50, 180, "EUR"},
        {"MN", "Mongolia", 45, 140, "EUR"},
        {"DE", "Niemcy", 49, 150, "EUR"},
        {"NO", "Norwegia", 451, 1500, "NOK"},
        {"PT", "Portugalia", 49, 120, "EUR"},
        {"RU", "Rosja", 48, 200, "EUR"},
        {"RO", "Rumunia", 38, 100, "EUR"},
        {"SM", "San Marino", 48, 174, "EUR"},
        {"RS", "Serbia", 40, 100, "EUR"},
        {"SK", "Słowacja", 43, 120, "EUR"},
        {"SI", "Słowenia", 41, 130, "EUR"},
        {"SY", "Syria", 50, 150, "USD"},
        {"CH", "Szwajcaria", 88, 200, "CHF"},
        {"SE", "Szwecja", 459, 1400, "SEK"},
        {"TJ", "Tadżykistan", 41, 140, "EUR"},
        {"TN", "Tunezja", 37, 100, "EUR"},
        {"TR", "Turcja", 53, 173, "USD"},
        {"TM", "Turkmenistan", 47, 90, "EUR"},
        {"UA", "Ukraina", 41, 180, "EUR"},
        {"UZ", "Uzbekistan", 41, 140, "EUR"},
        {"HU", "Węgry", 44, 140, "EUR"},
        {"GB", "Wielka Brytania", 35, 200, "GBP"},
        {"IT", "Włochy", 48, 174, "EUR"},
};
// Ties the table to the constant in the header: adding or removing a country without changing the
// constant stops the build.
static_assert(std::size(kDietyKrajeWbudowane) == TCountriesDataSource::kLiczbaWbudowanych);

// KRAJE decides which countries exist. STAWKI, WALUTY and NOCLEGI only add values to them under
// the same key, the country code.
const QString kDietyKraje = QStringLiteral("KRAJE");
const QString kDietyStawki = QStringLiteral("STAWKI");
const QString kDietyWaluty = QStringLiteral("WALUTY");
const QString kDietyNoclegi = QStringLiteral("NOCLEGI");
// The activities' file: OGOLNE holds the number of entries, NAZWY and KWOTY their names and
// amounts under the keys rec0, rec1 and so on.
const QString kDietyOgolne = QStringLiteral("OGOLNE");
const QString kDietyNazwy = QStringLiteral("NAZWY");
const QString kDietyKwoty = QStringLiteral("KWOTY");

// The file's bytes; false when it exists but cannot be read.
bool dietyCzytajPlik(const QString &plik, QByteArray &dane)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        TraceBledow(QStringLiteral("Nie można odczytać pliku ") + plik);
        return false;
    }
    dane = f.readAll();
    // readAll returns whatever it got before a failure, so the error state is checked too. On
    // false the contents of `dane` must not be used.
    return f.error() == QFileDevice::NoError;
}

// An ini written over what the file already holds, as the platform's ini files are written.
TPlikIni dietyIstniejacyIni(const QString &plik)
{
    // Starting from the present content keeps sections and keys that the save does not write. It
    // also means that a key of a removed row stays in the file.
    TPlikIni ini;
    if (QFileInfo::exists(plik))
        ini.Czytaj(plik);
    return ini;
}

// A failed write is logged here, so callers only need to pass the result on.
bool dietyZapisz(const TPlikIni &ini, const QString &plik)
{
    if (ini.Zapisz(plik))
        return true;
    TraceBledow(QStringLiteral("Nie można zapisać pliku ") + plik);
    return false;
}

// A whole number from a cell edit: an integer variant, or a text in the ini files' rule.
bool dietyCalkowita(const QVariant &v, int &out)
{
    // Integer variants are converted directly. Other types, a double included, go through their
    // text form and are accepted only if wholeNumber can read it.
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
        || v.typeId() == QMetaType::UInt) {
        bool ok = false;
        out = v.toInt(&ok);
        return ok;
    }
    return IniScanner::wholeNumber(v.toString().trimmed(), out);
}

// Numeric variants are taken as they are. Text may use a comma or a point: "12,5" gives 12.5,
// while "1.234,5" becomes "1.234.5" and is refused.
bool dietyLiczba(const QVariant &v, double &out)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
        || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Float) {
        out = v.toDouble();
        return true;
    }
    QString t = v.toString().trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    out = t.toDouble(&ok);
    return ok && qIsFinite(out);
}

} // namespace

// --- TCountriesDataSource ---------------------------------------------------------------------

TCountriesDataSource::TCountriesDataSource(QObject *parent)
    : QAbstractTableModel(parent)
{}

// A missing file is created from the built-in table, and the result then tells whether that save
// worked. An existing file replaces the rows, but only after it was read in full; on a read
// failure the old rows remain.
bool TCountriesDataSource::LoadFromFile(const QString &plik)
{
    if (!QFileInfo::exists(plik)) {
        LoadDefaults();
        return SaveToFile(plik);
    }
    QByteArray dane;
    if (!dietyCzytajPlik(plik, dane))
        return false;
    const IniScanner ini(dane);
    // The section names are converted to CP1250 because the scanner works on the raw bytes of the
    // file. The positions are looked up once, before the loop over the entries.
    const qsizetype kraje = ini.findSection(toCp1250(kDietyKraje));
    const qsizetype stawki = ini.findSection(toCp1250(kDietyStawki));
    const qsizetype waluty = ini.findSection(toCp1250(kDietyWaluty));
    const qsizetype noclegi = ini.findSection(toCp1250(kDietyNoclegi));
    std::vector<TRate> nowe;
    const auto &wpisy = ini.entries();
    for (qsizetype i = 0; i < wpisy.size(); ++i) {
        // A missing section has a negative position, which must not be matched against an entry's
        // section number. Entries reported by isTwin do not give a row of their own.
        if (wpisy[i].section != kraje || kraje < 0 || ini.isTwin(i))
            continue;
        const QByteArrayView klucz = wpisy[i].key;
        TRate r;
        r.Code = cp1250::toUnicode(klucz.data(), klucz.size());
        r.Name = cp1250::toUnicode(wpisy[i].value.data(), wpisy[i].value.size());
        // The last arguments are the fallbacks: a country listed only in KRAJE gets a rate of 0, a
        // lodging limit of 0 and EUR.
        r.DailyRate = ini.number(stawki, klucz, 0);
        r.Currency = ini.text(waluty, klucz, QStringLiteral("EUR"));
        r.LodgingLimit = ini.number(noclegi, klucz, 0);
        nowe.push_back(std::move(r));
    }
    // The new list was built aside, so the reset covers just the exchange and views never see a
    // half-filled table.
    beginResetModel();
    m_wiersze = std::move(nowe);
    endResetModel();
    return true;
}

bool TCountriesDataSource::SaveToFile(const QString &plik) const
{
    TPlikIni ini = dietyIstniejacyIni(plik);
    // Spreads each row over four sections under its Code, the key by which LoadFromFile joins them
    // again.
    for (const TRate &r : m_wiersze) {
        ini.PiszTekst(kDietyKraje, r.Code, r.Name);
        ini.PiszTekst(kDietyWaluty, r.Code, r.Currency);
        ini.PiszLiczbe(kDietyStawki, r.Code, r.DailyRate);
        ini.PiszLiczbe(kDietyNoclegi, r.Code, r.LodgingLimit);
    }
    return dietyZapisz(ini, plik);
}

void TCountriesDataSource::Clear()
{
    beginResetModel();
    m_wiersze.clear();
    endResetModel();
}

// Appends behind the rows already present and does not clear them. A caller that wants only the
// built-in countries has to call Clear first.
void TCountriesDataSource::LoadDefaults()
{
    const int n = int(std::size(kDietyKrajeWbudowane));
    // Qt expects the first and the last new row, both inclusive: with 2 rows present and 3 to add,
    // that is 2 and 4.
    beginInsertRows({}, Count(), Count() + n - 1);
    // The values are given by position, so their order must match the fields of TRate: code, name,
    // rate, lodging limit, currency.
    for (const DietyKrajWbudowany &k : kDietyKrajeWbudowane)
        m_wiersze.push_back({QString::fromLatin1(k.kod), QString::fromUtf8(k.nazwa), k.stawka,
                             k.nocleg, QString::fromLatin1(k.waluta)});
    endInsertRows();
}

// The bounds check for the whole class: GetValue and SetValue rely on the null result. The pointer
// is good only until rows are added, replaced or cleared.
const TRate *TCountriesDataSource::Country(int i) const
{
    return i >= 0 && i < Count() ? &m_wiersze[size_t(i)] : nullptr;
}

// Takes an identifier, not a view column; data translates the column through IdKolumny first.
QVariant TCountriesDataSource::GetValue(int wiersz, int id) const
{
    const TRate *r = Country(wiersz);
    if (!r)
        return {};
    switch (id) {
    case kName:
        return r->Name;
    case kRate:
        return r->DailyRate;
    case kCurrency:
        return r->Currency;
    case kLodging:
        return r->LodgingLimit;
    default:
        return {};
    }
}

// Can also change the name, which the view cannot: setData refuses that column through its flags.
// False means that nothing was changed and no signal was sent.
bool TCountriesDataSource::SetValue(int wiersz, int id, const QVariant &wartosc)
{
    if (!Country(wiersz))
        return false;
    TRate &r = m_wiersze[size_t(wiersz)];
    int n = 0;
    switch (id) {
    case kName:
        r.Name = wartosc.toString();
        break;
    case kCurrency:
        r.Currency = wartosc.toString();
        break;
    case kRate:
    case kLodging:
        // The number goes into a local first, so text that is not a whole number leaves the stored
        // amount as it was.
        if (!dietyCalkowita(wartosc, n))
            return false;
        (id == kRate ? r.DailyRate : r.LodgingLimit) = n;
        break;
    default:
        return false;
    }
    // Looks for the view column that shows this identifier, because dataChanged needs a position
    // and not an identifier.
    for (int k = 0; k < int(std::size(kKolumny)); ++k)
        if (kKolumny[k] == id)
            Q_EMIT dataChanged(index(wiersz, k), index(wiersz, k));
    return true;
}

// The one translation from view position to identifier, so the columns can be reordered in
// kKolumny alone. For -1 the callers fall into their default branches.
int TCountriesDataSource::IdKolumny(int kolumna)
{
    return kolumna >= 0 && kolumna < int(std::size(kKolumny)) ? kKolumny[kolumna] : -1;
}

int TCountriesDataSource::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

int TCountriesDataSource::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(kKolumny));
}

QVariant TCountriesDataSource::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int id = IdKolumny(index.column());
    // Display and edit roles give the same value. The editor therefore starts from a number for
    // the amounts, and setData accepts it back as such.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return GetValue(index.row(), id);
    if (role == Qt::TextAlignmentRole && (id == kRate || id == kLodging))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool TCountriesDataSource::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // setData can be called directly, without a view that honours the flags, so the editable flag
    // is tested here again.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return SetValue(index.row(), IdKolumny(index.column()), value);
}

QVariant TCountriesDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (IdKolumny(section)) {
    case kName:
        return QStringLiteral("Kraj");
    case kRate:
        return QStringLiteral("Kwota diety");
    case kLodging:
        return QStringLiteral("Kwota noclegu");
    case kCurrency:
        return QStringLiteral("Waluta");
    default:
        return {};
    }
}

Qt::ItemFlags TCountriesDataSource::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // The name column is read-only in the view; the rate, the lodging limit and the currency can
    // be edited.
    return IdKolumny(index.column()) == kName ? f : f | Qt::ItemIsEditable;
}

// --- TActivitiesDataSource --------------------------------------------------------------------

TActivitiesDataSource::TActivitiesDataSource(QObject *parent)
    : QAbstractTableModel(parent)
{}

// A missing file counts as success and adds no rows, since there are no built-in activities. Rows
// that are read go behind those already in the table.
bool TActivitiesDataSource::LoadFromFile(const QString &plik)
{
    if (!QFileInfo::exists(plik))
        return true;
    QByteArray dane;
    if (!dietyCzytajPlik(plik, dane))
        return false;
    const IniScanner ini(dane);
    // The stored count, not the keys found, decides how many rows are read. Zero or less must
    // leave early: beginInsertRows would otherwise get a last row that lies before the first.
    const int n = ini.number(ini.findSection(toCp1250(kDietyOgolne)), "LiczbaWpisow", 0);
    if (n <= 0)
        return true;
    const qsizetype nazwy = ini.findSection(toCp1250(kDietyNazwy));
    const qsizetype kwoty = ini.findSection(toCp1250(kDietyKwoty));
    beginInsertRows({}, Count(), Count() + n - 1);
    for (int i = 0; i < n; ++i) {
        // Keys count from 0, so with n = 3 they are rec0, rec1 and rec2. A row is added even if
        // its keys are absent, because n rows were announced to the views.
        const QByteArray klucz = "rec" + QByteArray::number(i);
        TActivity a;
        a.Name = ini.text(nazwy, klucz);
        // amounts are written with '.', as TPlikIni::CzytajFloat reads them
        bool ok = false;
        const double kwota = ini.text(kwoty, klucz).toDouble(&ok);
        // An amount that is missing or unreadable becomes 0 and does not stop the load.
        a.Amount = ok ? kwota : 0;
        m_wiersze.push_back(std::move(a));
    }
    endInsertRows();
    return true;
}

bool TActivitiesDataSource::SaveToFile(const QString &plik) const
{
    TPlikIni ini = dietyIstniejacyIni(plik);
    // The count also hides leftovers: after a list of 5 is saved again with 3 rows, rec3 and rec4
    // may still be in the file, but loading stops at rec2.
    ini.PiszLiczbe(kDietyOgolne, QStringLiteral("LiczbaWpisow"), Count());
    for (int i = 0; i < Count(); ++i) {
        const QString klucz = QStringLiteral("rec%1").arg(i);
        ini.PiszTekst(kDietyNazwy, klucz, m_wiersze[size_t(i)].Name);
        ini.PiszTekst(kDietyKwoty, klucz, QString::number(m_wiersze[size_t(i)].Amount, 'g', 15));
    }
    return dietyZapisz(ini, plik);
}

// Returns the first row whose name matches without regard to case; spaces are not trimmed. The
// pointer is valid only until the table changes, and null means no such activity.
const TActivity *TActivitiesDataSource::FindByName(const QString &nazwa) const
{
    const QString szukana = nazwa.toLower();
    for (const TActivity &a : m_wiersze)
        if (a.Name.toLower() == szukana)
            return &a;
    return nullptr;
}

const TActivity *TActivitiesDataSource::Activity(int i) const
{
    return i >= 0 && i < Count() ? &m_wiersze[size_t(i)] : nullptr;
}

void TActivitiesDataSource::Clear()
{
    beginResetModel();
    m_wiersze.clear();
    endResetModel();
}

void TActivitiesDataSource::Append()
{
    Insert(Count());
}

void TActivitiesDataSource::Insert(int pozycja)
{
    // A position outside the table is moved to the nearest end: -1 inserts at the top, and a value
    // beyond Count appends. The notification and the insertion must use this same corrected value.
    pozycja = std::clamp(pozycja, 0, Count());
    beginInsertRows({}, pozycja, pozycja);
    m_wiersze.insert(m_wiersze.begin() + pozycja, TActivity{});
    endInsertRows();
}

void TActivitiesDataSource::Delete(int pozycja)
{
    // Unlike Insert, a position out of range is ignored and not clamped, as clamping would remove
    // the wrong row.
    if (!Activity(pozycja))
        return;
    beginRemoveRows({}, pozycja, pozycja);
    m_wiersze.erase(m_wiersze.begin() + pozycja);
    endRemoveRows();
}

QVariant TActivitiesDataSource::GetValue(int wiersz, int id) const
{
    const TActivity *a = Activity(wiersz);
    if (!a)
        return {};
    if (id == kName)
        return a->Name;
    if (id == kAmount)
        return a->Amount;
    return {};
}

// A refused amount or an unknown identifier returns before the signal and leaves the row
// unchanged.
bool TActivitiesDataSource::SetValue(int wiersz, int id, const QVariant &wartosc)
{
    if (!Activity(wiersz))
        return false;
    TActivity &a = m_wiersze[size_t(wiersz)];
    if (id == kName) {
        a.Name = wartosc.toString();
    } else if (id == kAmount) {
        double v = 0;
        if (!dietyLiczba(wartosc, v))
            return false;
        a.Amount = v;
    } else {
        return false;
    }
    // The identifier serves directly as the column number, so kName and kAmount must match the
    // order of the columns.
    Q_EMIT dataChanged(index(wiersz, id), index(wiersz, id));
    return true;
}

// Uses the same format as SaveToFile, so the cell shows the digits that the file gets: 12.50 reads
// "12.5".
QString TActivitiesDataSource::TekstKwoty(double kwota)
{
    return QString::number(kwota, 'g', 15);
}

int TActivitiesDataSource::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

int TActivitiesDataSource::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TActivitiesDataSource::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariant v = GetValue(index.row(), index.column());
    // The amount is given as text for editing too, so the editor opens with the digits shown in
    // the cell. The edited text comes back through dietyLiczba, which accepts a comma as well.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return index.column() == kAmount ? QVariant(TekstKwoty(v.toDouble())) : v;
    if (role == Qt::TextAlignmentRole && index.column() == kAmount)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool TActivitiesDataSource::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return SetValue(index.row(), index.column(), value);
}

QVariant TActivitiesDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == kName)
        return QStringLiteral("Nazwa");
    if (section == kAmount)
        return QStringLiteral("Kwota");
    return {};
}

Qt::ItemFlags TActivitiesDataSource::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Both columns can be edited, so setData needs no flag test of its own; SetValue does the
    // checking.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

} // namespace velmo
