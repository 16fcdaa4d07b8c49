/*
 * Runs the working-time limit analysis for one driver or for a group and serves the results as
 * three text grids. A run empties the result lists, then fills them from the analysis function or,
 * for a single driver with a debug folder set, from a pair of fixed-size record files read there.
 * RekordyLimitow converts between those records and their byte layout, while the cell functions
 * turn list entries into text and colours. The grid functions read the lists in place, so the row
 * count given to a model is right only until the next run, after which UstawModel has to be called
 * again.
 */
#include "tacho/EV_LimityCzasuPracy.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/PoleLE.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "core/TextLines.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "tacho/ddd_types.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

using velmo::kolorRGB;

namespace {

constexpr velmo::TColor kLimTloNaglowka = kolorRGB(242, 0, 71);
// Same colour as the first entry of kLimTlaPodsumowan, so summary rows of kind 0 look like rows
// with the default background.
constexpr velmo::TColor kLimTloDanych = kolorRGB(255, 251, 240);
constexpr int kLimRozmiarCzcionki = 10;
// a single driver's list is analysed only when it holds more than this many records
constexpr std::size_t kLimMinimumZdarzen = 5;

// The limit summary rows' backgrounds by kind: continuous, daily and weekly driving, daily and
// weekly rest.
constexpr std::array<velmo::TColor, 5> kLimTlaPodsumowan{
        kolorRGB(255, 251, 240), kolorRGB(208, 147, 243), kolorRGB(249, 235, 179),
        kolorRGB(137, 160, 237), kolorRGB(215, 243, 147)};

QString limTekst(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The captions decide the column count of each grid: LiczbaKolumn and the range check in
// limKomorka both use the list size. A caption added here needs a matching case in that grid's
// cell function, or its data cells stay blank.
const QStringList &limNaglowki(TEV_LimityCzasuPracy::Siatka s)
{
    using S = TEV_LimityCzasuPracy::Siatka;
    static const QStringList wykroczenia{limTekst("Data"), limTekst("Opis"), limTekst("Szczegóły")};
    static const QStringList podsumowania{limTekst("Nazwa"), limTekst("Początek"),
                                          limTekst("Koniec"), limTekst("Czas"), limTekst("Opis")};
    static const QStringList grupowe{limTekst("Kierowca"), limTekst("Data"), limTekst("Opis"),
                                     limTekst("Szczegóły")};
    // The violations grid leaves the switch and shares the final return, so a value outside the
    // enum also gets a valid list.
    switch (s) {
    case S::Wykroczenia:
        break;
    case S::Podsumowanie:
        return podsumowania;
    case S::Grupowe:
        return grupowe;
    }
    return wykroczenia;
}

// The cell preset of every cell of the three grids; false when the cell is a heading (filled
// here) or outside the table (left blank), true for a data cell of a row of the list.
bool limKomorka(TEV_LimityCzasuPracy::Siatka s, int kolumna, int wiersz, int wiersze,
                TKomorkaDruku &k)
{
    const QStringList &naglowki = limNaglowki(s);
    k.Rozmiar = kLimRozmiarCzcionki;
    if (wiersz == 0) {
        k.Tlo = kLimTloNaglowka;
        k.Kolor = velmo::kKolorBialy;
        if (kolumna >= 0 && kolumna < naglowki.size())
            k.Tekst = naglowki[kolumna];
        return false;
    }
    // Set before the range check, so the blank row of an empty grid still gets the data colours.
    k.Tlo = kLimTloDanych;
    k.Kolor = velmo::kKolorCzarny;
    // The row test protects the callers' indexing: they read element wiersz - 1 only after true.
    // With an empty list, row 1 fails 1 <= 0 and no element is touched.
    return kolumna >= 0 && kolumna < naglowki.size() && wiersz > 0 && wiersz <= wiersze;
}

// The program's date-time text (the time left out at midnight).
QString limDataCzas(TDateTime t)
{
    return ddd::DateTimeText(t);
}

// The short day name, " \ " and the date-time text.
QString limDzienIDataCzas(TDateTime t)
{
    // The day name arrives in the Windows-1250 code page and is converted before joining. The
    // separator has the same text as kSeparatorDnia.
    return velmo::fromCp1250(Robocze::NazwaDniaKrotka(Robocze::DzienTygodnia(t)))
           + QStringLiteral(" \\ ") + limDataCzas(t);
}

// --- the exchange records ---

void limZapiszTekst(QByteArray &b, std::size_t off, int pojemnosc, const QString &tekst)
{
    // one byte per UTF-16 unit in the code page, so the cut counts bytes
    const qsizetype n
            = velmo::cp1250::fromUnicode(QStringView(tekst).left(pojemnosc), b.data() + off + 1);
    // The length byte sits in front of the text and holds at most 255, so no capacity may exceed
    // that. Bytes after the text keep the zeros Bajty filled the buffer with.
    b[qsizetype(off)] = char(std::uint8_t(n));
}

// Reads a length byte and then the text. The length is cut to the field's capacity, so a damaged
// file cannot pull in bytes of the next field: with capacity 20 and a stored length of 200, 20
// bytes are read.
QString limCzytajTekst(const char *d, std::size_t off, int pojemnosc)
{
    const int n = std::min<int>(std::uint8_t(d[off]), pojemnosc);
    return velmo::cp1250::toUnicode(d + off + 1, n);
}

// Bajty names T at each call, so the stored width is fixed there and does not follow the type of
// the record's member. The reading side must name the same T for the same offset.
template<class T>
void limZapisz(QByteArray &b, std::size_t off, T v)
{
    velmo::le::zapisz(reinterpret_cast<std::uint8_t *>(b.data()) + off, v);
}

template<class T>
T limCzytaj(const char *d, std::size_t off)
{
    return velmo::le::czytaj<T>(reinterpret_cast<const std::uint8_t *>(d) + off);
}

// Reads records lying back to back from the first byte, with no header. The division drops an
// incomplete tail: 250 bytes with records of 100 give two records and the last 50 bytes are
// ignored. An empty file gives an empty list.
template<class R, class F>
std::vector<R> limRekordy(const QByteArray &plik, std::size_t rozmiar, F czytaj)
{
    std::vector<R> out;
    const std::size_t n = std::size_t(plik.size()) / rozmiar;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(czytaj(plik.constData() + i * rozmiar));
    return out;
}

QString limBladZapisu(const QString &sciezka)
{
    return QStringLiteral("Błąd zapisu pliku %1").arg(sciezka);
}

QString limBladOdczytu(const QString &sciezka)
{
    return QStringLiteral("Nie mogę wczytać pliku %1. Plik może być uszkodzony.").arg(sciezka);
}

// Logs the message and adds it to the result, but leaves Przebieg alone; whether the run goes on
// is the caller's decision.
void limBlad(TEV_LimityCzasuPracy::Wynik &wynik, const QString &tekst)
{
    TraceBledow(tekst);
    wynik.Bledy << tekst;
}

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> limCzytajPlik(const QString &sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray dane = f.readAll();
    // readAll returns whatever it managed to read, so only the error state tells a broken read
    // from a short file. An empty file counts as read and gives an empty array.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return dane;
}

} // namespace

// --- RekordyLimitow ------------------------------------------------------------------------------

namespace RekordyLimitow {

// every short string ends where the next field begins, the last ones within their record
static_assert(kOffRoznica == kOffOpis + 1 + TViolationRecord::kTextCapacity);
// The 1 in these checks is the length byte in front of each text.
static_assert(kOffNazwaKierowcy == kOffRoznica + 1 + TViolationRecord::kTextCapacity);
// Here a gap is allowed between the end of the name and the next number, so the test is not an
// equality.
static_assert(kOffRodzaj >= kOffNazwaKierowcy + 1 + TViolationRecord::kTextCapacity);
static_assert(kOffTekstKary + 1 + TViolationRecord::kFineTextCapacity <= kRozmiarWykroczenia);
static_assert(kOffPodsNazwa == kOffPodsCzas + 1 + TLimitSummaryRecord::kDurationCapacity);
static_assert(kOffPodsStatus == kOffPodsNazwa + 1 + TLimitSummaryRecord::kNameCapacity);
static_assert(kOffPodsStatus + 1 + TLimitSummaryRecord::kStatusCapacity == kRozmiarPodsumowania);

QByteArray Bajty(const TViolationRecord &r)
{
    // The buffer starts as zeros, so gaps between fields and unused text space have the same
    // content in every record written.
    QByteArray b(qsizetype(kRozmiarWykroczenia), '\0');
    limZapisz<std::int32_t>(b, kOffIdKierowcy, r.DriverId);
    limZapisz<double>(b, kOffCzas, r.Time);
    limZapiszTekst(b, kOffOpis, TViolationRecord::kTextCapacity, r.Description);
    limZapiszTekst(b, kOffRoznica, TViolationRecord::kTextCapacity, r.Difference);
    limZapiszTekst(b, kOffNazwaKierowcy, TViolationRecord::kTextCapacity, r.DriverName);
    limZapisz<std::int32_t>(b, kOffRodzaj, r.Kind);
    limZapisz<std::int32_t>(b, kOffKara, r.Fine);
    limZapiszTekst(b, kOffTekstKary, TViolationRecord::kFineTextCapacity, r.FineText);
    return b;
}

QByteArray Bajty(const TLimitSummaryRecord &r)
{
    QByteArray b(qsizetype(kRozmiarPodsumowania), '\0');
    limZapisz<std::int32_t>(b, kOffPodsRodzaj, r.Kind);
    limZapisz<double>(b, kOffPodsData, r.Date);
    limZapisz<double>(b, kOffPodsPoczatek, r.Start);
    limZapisz<double>(b, kOffPodsKoniec, r.End);
    limZapiszTekst(b, kOffPodsCzas, TLimitSummaryRecord::kDurationCapacity, r.DurationText);
    limZapiszTekst(b, kOffPodsNazwa, TLimitSummaryRecord::kNameCapacity, r.Name);
    limZapiszTekst(b, kOffPodsStatus, TLimitSummaryRecord::kStatusCapacity, r.Status);
    return b;
}

// The reverse of Bajty: a field added or moved must change in both. The pointer must have a whole
// record behind it, which is not checked here; limRekordy guarantees it by passing only complete
// records.
TViolationRecord Wykroczenie(const char *d)
{
    TViolationRecord r;
    r.DriverId = limCzytaj<std::int32_t>(d, kOffIdKierowcy);
    r.Time = limCzytaj<double>(d, kOffCzas);
    r.Description = limCzytajTekst(d, kOffOpis, TViolationRecord::kTextCapacity);
    r.Difference = limCzytajTekst(d, kOffRoznica, TViolationRecord::kTextCapacity);
    r.DriverName = limCzytajTekst(d, kOffNazwaKierowcy, TViolationRecord::kTextCapacity);
    r.Kind = limCzytaj<std::int32_t>(d, kOffRodzaj);
    r.Fine = limCzytaj<std::int32_t>(d, kOffKara);
    r.FineText = limCzytajTekst(d, kOffTekstKary, TViolationRecord::kFineTextCapacity);
    return r;
}

TLimitSummaryRecord Podsumowanie(const char *d)
{
    TLimitSummaryRecord r;
    r.Kind = limCzytaj<std::int32_t>(d, kOffPodsRodzaj);
    r.Date = limCzytaj<double>(d, kOffPodsData);
    r.Start = limCzytaj<double>(d, kOffPodsPoczatek);
    r.End = limCzytaj<double>(d, kOffPodsKoniec);
    r.DurationText = limCzytajTekst(d, kOffPodsCzas, TLimitSummaryRecord::kDurationCapacity);
    r.Name = limCzytajTekst(d, kOffPodsNazwa, TLimitSummaryRecord::kNameCapacity);
    r.Status = limCzytajTekst(d, kOffPodsStatus, TLimitSummaryRecord::kStatusCapacity);
    return r;
}

TViolationList Wykroczenia(const QByteArray &plik)
{
    return limRekordy<TViolationRecord>(plik, kRozmiarWykroczenia, Wykroczenie);
}

TSummaryList Podsumowania(const QByteArray &plik)
{
    return limRekordy<TLimitSummaryRecord>(plik, kRozmiarPodsumowania, Podsumowanie);
}

} // namespace RekordyLimitow

// --- TEV_LimityCzasuPracy ------------------------------------------------------------------------

TEV_LimityCzasuPracy::TEV_LimityCzasuPracy()
    : m_analizaKierowcy(AnalizaCzasPracyKierowcy::AnalyseDriver)
    , m_analizaGrupy(AnalizaCzasPracyKierowcy::AnalyseDrivers)
{}

// Gives the debug folder with a closing slash, or an empty text when there is none. A folder set
// in m_katalog wins over the configured one even when it is empty, so setting an empty text
// switches the file exchange off.
QString TEV_LimityCzasuPracy::KatalogDebugowania() const
{
    QString katalog = m_katalog ? *m_katalog : oglowny ? oglowny->ConfigCfg.TrolmDBG : QString();
    if (katalog.trimmed().isEmpty())
        return {};
    // A relative folder is taken from the program folder, not the current directory. No separator
    // is inserted, so KatalogProgramu must supply it.
    if (QDir::isRelativePath(katalog))
        katalog = Robocze::KatalogProgramu() + katalog;
    // Callers append bare file names to the result, so the slash is required.
    if (!katalog.endsWith(u'/'))
        katalog += u'/';
    return katalog;
}

// Empties all three lists, so a single driver's run also clears the group grid and a group run
// clears the two driver grids.
void TEV_LimityCzasuPracy::WyczyscLimity()
{
    m_wykroczenia.clear();
    m_podsumowania.clear();
    m_grupowe.clear();
}

// Writes the events as raw records back to back, then the driver's number as a one-line text file.
// A failed write is only reported in the result: the second file is still tried and the caller
// continues.
void TEV_LimityCzasuPracy::zapiszZdarzenia(const QString &katalog, const char *plik,
                                           const ListaZdarzen &zdarzenia, std::int32_t idKierowcy,
                                           Wynik &wynik) const
{
    QByteArray bajty;
    bajty.reserve(qsizetype(zdarzenia.size() * TRekZdarzenie::kRozmiar));
    for (const TRekZdarzenie &z : zdarzenia)
        bajty.append(reinterpret_cast<const char *>(z.bajty.data()),
                     qsizetype(TRekZdarzenie::kRozmiar));
    const QString sciezka = katalog + QLatin1String(plik);
    if (!Robocze::ZapiszPlikCaly(sciezka, bajty))
        limBlad(wynik, limBladZapisu(sciezka));
    const QString sciezkaKierowcy = katalog + QLatin1String(kPlikKierowcy);
    if (!velmo::zapiszLinieCp1250(sciezkaKierowcy, {QString::number(idKierowcy)}))
        limBlad(wynik, limBladZapisu(sciezkaKierowcy));
}

TEV_LimityCzasuPracy::Wynik TEV_LimityCzasuPracy::WyznaczLimity(ListaZdarzen zdarzenia,
                                                                std::int32_t idKierowcy,
                                                                const TRekOpcjeRTar &opcje)
{
    Wynik wynik;
    if (!opcje.przelacznik(TRekOpcjeRTar::Okres2Tyg))
        return wynik; // the page keeps the last analysis made with the option on
    // Cleared before the remaining early returns, so a run that ends without results shows empty
    // grids rather than the previous driver's rows.
    WyczyscLimity();
    const QString katalog = KatalogDebugowania();
    if (!katalog.isEmpty()) {
        zapiszZdarzenia(katalog, kPlikZdarzen, zdarzenia, idKierowcy, wynik);
        const QString plikW = katalog + QLatin1String(kPlikWykroczen);
        const QString plikP = katalog + QLatin1String(kPlikPodsumowan);
        // Missing files and unreadable files end differently: BrakPlikow when either is absent,
        // BladPlikow when both exist but one cannot be read.
        if (QFileInfo::exists(plikW) && QFileInfo::exists(plikP)) {
            // a half exchange would show rows the other file does not match: both or none
            const std::optional<QByteArray> w = limCzytajPlik(plikW);
            // Both files are read before either is judged, so two failures give two messages.
            const std::optional<QByteArray> p = limCzytajPlik(plikP);
            if (!w)
                limBlad(wynik, limBladOdczytu(plikW));
            if (!p)
                limBlad(wynik, limBladOdczytu(plikP));
            if (!w || !p) {
                wynik.Przebieg = Wynik::BladPlikow;
                return wynik;
            }
            m_wykroczenia = RekordyLimitow::Wykroczenia(*w);
            m_podsumowania = RekordyLimitow::Podsumowania(*p);
            wynik.Przebieg = Wynik::ZPlikow;
            return wynik;
        }
        // the debug folder replaces the analysis: without both exchange files the lists stay
        // empty
        wynik.Przebieg = Wynik::BrakPlikow;
        return wynik;
    }
    // Five records or fewer end here and six are analysed. The test comes after the debug folder
    // branch, so short lists are still exported.
    if (zdarzenia.size() <= kLimMinimumZdarzen) {
        wynik.Przebieg = Wynik::ZaMaloZdarzen;
        return wynik;
    }
    m_analizaKierowcy(zdarzenia, opcje.przelacznik(TRekOpcjeRTar::NaliczanieMinutowe), idKierowcy,
                      m_wykroczenia, m_podsumowania);
    wynik.Przebieg = Wynik::Policzony;
    return wynik;
}

// Unlike the single-driver run, this one does not look at Okres2Tyg, has no minimum number of
// events and reads no results back: the debug folder only receives the events, and the analysis
// runs in either case.
TEV_LimityCzasuPracy::Wynik TEV_LimityCzasuPracy::WyznaczLimityGrupowe(ListaZdarzen zdarzenia,
                                                                       std::int32_t idKierowcy,
                                                                       const TRekOpcjeRTar &opcje)
{
    Wynik wynik;
    WyczyscLimity();
    const QString katalog = KatalogDebugowania();
    if (!katalog.isEmpty())
        zapiszZdarzenia(katalog, kPlikZdarzenGrupy, zdarzenia, idKierowcy, wynik);
    m_analizaGrupy(zdarzenia, opcje.przelacznik(TRekOpcjeRTar::NaliczanieMinutowe), m_grupowe);
    wynik.Przebieg = Wynik::Policzony;
    return wynik;
}

// --- the grids -----------------------------------------------------------------------------------

int TEV_LimityCzasuPracy::LiczbaKolumn(Siatka siatka)
{
    return int(limNaglowki(siatka).size());
}

int TEV_LimityCzasuPracy::LiczbaWierszySiatki(Siatka siatka) const
{
    std::size_t n = 0;
    switch (siatka) {
    case Siatka::Wykroczenia:
        n = m_wykroczenia.size();
        break;
    case Siatka::Podsumowanie:
        n = m_podsumowania.size();
        break;
    case Siatka::Grupowe:
        n = m_grupowe.size();
        break;
    }
    // Counts the heading and keeps at least one row below it: no records give 2 rows, the second
    // blank, and 3 records give 4.
    return std::max(int(n) + 1, 2);
}

void TEV_LimityCzasuPracy::TekstKomorkiWykr(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    if (!limKomorka(Siatka::Wykroczenia, kolumna, wiersz, int(m_wykroczenia.size()), k))
        return;
    const TViolationRecord &v = m_wykroczenia[std::size_t(wiersz - 1)];
    switch (kolumna) {
    case 0:
        k.Tekst = limDataCzas(v.Time);
        break;
    case 1:
        k.Tekst = v.Description;
        break;
    case 2:
        k.Tekst = v.Difference;
        break;
    }
}

void TEV_LimityCzasuPracy::TekstKomorkiPods(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    if (!limKomorka(Siatka::Podsumowanie, kolumna, wiersz, int(m_podsumowania.size()), k))
        return;
    const TLimitSummaryRecord &p = m_podsumowania[std::size_t(wiersz - 1)];
    // Kind may come straight from a file, so it is checked before indexing. Kind 1 gets the second
    // colour, while a kind of 7 or -1 keeps the default background.
    if (p.Kind >= 0 && p.Kind < int(kLimTlaPodsumowan.size()))
        k.Tlo = kLimTlaPodsumowan[std::size_t(p.Kind)];
    switch (kolumna) {
    case 0:
        k.Tekst = p.Name;
        break;
    case 1:
        k.Tekst = limDzienIDataCzas(p.Start);
        break;
    case 2:
        k.Tekst = limDzienIDataCzas(p.End);
        break;
    case 3:
        k.Tekst = p.DurationText;
        break;
    case 4:
        k.Tekst = p.Status;
        break;
    }
}

void TEV_LimityCzasuPracy::TekstKomorkiGrup(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    if (!limKomorka(Siatka::Grupowe, kolumna, wiersz, int(m_grupowe.size()), k))
        return;
    const TViolationRecord &v = m_grupowe[std::size_t(wiersz - 1)];
    switch (kolumna) {
    case 0:
        k.Tekst = v.DriverName;
        break;
    case 1:
        k.Tekst = limDataCzas(v.Time);
        break;
    case 2:
        k.Tekst = v.Description;
        break;
    case 3:
        k.Tekst = v.Difference;
        break;
    }
}

// The returned function holds a pointer to this object, which must outlive it, and reads the lists
// as they are at the time of the call.
TFunkcjaKomorki TEV_LimityCzasuPracy::FunkcjaKomorki(Siatka siatka) const
{
    switch (siatka) {
    case Siatka::Wykroczenia:
        break;
    case Siatka::Podsumowanie:
        return [this](int c, int r, TKomorkaDruku &k) {
            TekstKomorkiPods(c, r, k);
        };
    case Siatka::Grupowe:
        return [this](int c, int r, TKomorkaDruku &k) {
            TekstKomorkiGrup(c, r, k);
        };
    }
    return [this](int c, int r, TKomorkaDruku &k) {
        TekstKomorkiWykr(c, r, k);
    };
}

void TEV_LimityCzasuPracy::UstawModel(Siatka siatka, velmo::grid::TModelFunkcjiKomorek &model) const
{
    // The model takes data rows without the heading, hence the minus one; an empty list still
    // gives one blank row.
    model.Ustaw(LiczbaKolumn(siatka), LiczbaWierszySiatki(siatka) - 1, FunkcjaKomorki(siatka));
}
