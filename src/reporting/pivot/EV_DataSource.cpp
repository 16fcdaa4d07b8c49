/*
 * Turns general summaries into pivot rows and gives the pivot their values by item number. A
 * summary enters through one of the two adding methods, which share dodaj: it builds the figures,
 * looks up the names and appends the row. Values are read back through Rodzaj, which picks the
 * field lookup that knows the item. Besides the rows, the source keeps the names of one vehicle
 * only, so adding rows vehicle by vehicle saves lookups.
 */
#include "reporting/pivot/EV_DataSource.h"

#include "core/Cp1250.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "maps/NazwyKrajow.h"
#include "server/ZrodloPojazdow.h"

#include <array>
#include <cmath>

namespace EV_DataSource {

// The kind decides which lookup below is asked, so a new item needs its case both here and there;
// a real item left out here would be read as a whole number and come out as 0.
RodzajPozycji Rodzaj(int item)
{
    // A range test, valid only while the ten text items stay together at the front of the enum.
    if (item >= pPojazd && item <= pKategoria4)
        return RodzajPozycji::Tekst;
    switch (item) {
    case pData:
        return RodzajPozycji::Data;
    case pZuzycieCAN:
    case pZuzycie:
    case pZatankowano:
    case pUbylo:
    case pSrednieCAN:
    case pSrednie:
    case pVSrednia:
    case pJaloweZuzycie:
    case pJaloweZuzycieCAN:
    case pRoboczeZuzycie:
    case pRoboczeZuzycieCAN:
    case pZatankowanoFV:
        return RodzajPozycji::Rzeczywista;
    default:
        return RodzajPozycji::Calkowita;
    }
}

std::int32_t SekundyCzasu(double span)
{
    // Written as a negation so that a NaN, which fails every comparison, also gives 0 and does not
    // reach llround.
    if (!(span > 0))
        return 0;
    if (span >= 1.0)
        return 86399;
    // the time of day to the millisecond, as a date-time decodes it; the milliseconds dropped
    const std::int64_t ms = std::llround(span * 86400000.0);
    const std::int64_t s = ms / 1000;
    // Rounding can reach the full day just below 1.0: 0.999999999 of a day is 86399999.9 ms,
    // rounds to 86400000 and would give 86400 seconds.
    return s >= 86400 ? 86399 : std::int32_t(s);
}

std::int32_t IdentyfikatorKierowcy(const TRekEV_PodsumowanieOgolne &s)
{
    return PomoceEV::Wartosc32ZPolowek(s, 1);
}

QString NazwaKraju(int index)
{
    if (index < 0 || index >= NazwyKrajow::kLiczba)
        return QStringLiteral("Kraj: ") + QString::number(index);
    // the texts made once: a computation names the country of every row
    static const std::array<QString, NazwyKrajow::kLiczba> names = [] {
        std::array<QString, NazwyKrajow::kLiczba> out;
        for (int i = 0; i < NazwyKrajow::kLiczba; ++i) {
            const QString name = NazwyKrajow::Nazwa(i);
            out[std::size_t(i)] = name.isEmpty() ? QStringLiteral("Brak pozycjonowania") : name;
        }
        return out;
    }();
    return names[std::size_t(index)];
}

namespace {

// Gives the address of the row's own field, valid as long as the row. Wartosc dereferences it
// untested, so every item that Rodzaj calls a text must have its case here; for other items the
// null makes WartoscTekstowa answer with an empty text.
const QString *tekst(const TDaySummaryExt &r, int item)
{
    switch (item) {
    case pPojazd:
        return &r.Pojazd;
    case pKierowca:
        return &r.Kierowca;
    case pKraj:
        return &r.Kraj;
    case pOkres:
        return &r.Okres;
    case pMarka:
        return &r.Marka;
    case pRejestracja:
        return &r.Rejestracja;
    case pKategoria1:
        return &r.Kategoria1;
    case pKategoria2:
        return &r.Kategoria2;
    case pKategoria3:
        return &r.Kategoria3;
    case pKategoria4:
        return &r.Kategoria4;
    default:
        return nullptr;
    }
}

double rzeczywista(const TDaySummaryExt &r, int item)
{
    switch (item) {
    case pZuzycieCAN:
        return r.ZuzycieCAN;
    case pZuzycie:
        return r.Zuzycie;
    case pZatankowano:
        return r.Zatankowano;
    case pUbylo:
        return r.Ubylo;
    case pSrednieCAN:
        return r.SrednieCAN;
    case pSrednie:
        return r.Srednie;
    case pVSrednia:
        return r.VSrednia;
    case pJaloweZuzycie:
        return r.JaloweZuzycie;
    case pJaloweZuzycieCAN:
        return r.JaloweZuzycieCAN;
    case pRoboczeZuzycie:
        return r.RoboczeZuzycie;
    case pRoboczeZuzycieCAN:
        return r.RoboczeZuzycieCAN;
    case pZatankowanoFV:
        return r.ZatankowanoFV;
    default:
        return 0;
    }
}

// Covers the 26 items that Rodzaj leaves to its default branch; one missing here would silently
// read as 0.
std::int32_t calkowita(const TDaySummaryExt &r, int item)
{
    switch (item) {
    case pCzas:
        return r.Czas;
    case pCzasJazdy:
        return r.CzasJazdy;
    case pCzasKraj:
        return r.CzasKraj;
    case pCzasZagranica:
        return r.CzasZagranica;
    case pDystans:
        return r.Dystans;
    case pDystansKraj:
        return r.DystansKraj;
    case pDystansZagranica:
        return r.DystansZagranica;
    case pLiczbaTankowan:
        return r.LiczbaTankowan;
    case pLiczbaUbytkow:
        return r.LiczbaUbytkow;
    case pVMaks:
        return r.VMaks;
    case pPrzekroczeniaV:
        return r.PrzekroczeniaV;
    case pRPMMaks:
        return r.RPMMaks;
    case pPrzekroczeniaRPM:
        return r.PrzekroczeniaRPM;
    case pZanikiZasilania:
        return r.ZanikiZasilania;
    case pLiczbaSkokowLKM:
        return r.LiczbaSkokowLKM;
    case pLiczbaSkokowLPAL:
        return r.LiczbaSkokowLPAL;
    case pLiczbaZanikowLKM:
        return r.LiczbaZanikowLKM;
    case pAlarmyTemp:
        return r.AlarmyTemp;
    case pSkokiLKM:
        return r.SkokiLKM;
    case pSkokiLPAL:
        return r.SkokiLPAL;
    case pSumaZanikowLKM:
        return r.SumaZanikowLKM;
    case pJaloweCzas:
        return r.JaloweCzas;
    case pRoboczeCzas:
        return r.RoboczeCzas;
    case pAdBlueZuzycie:
        return r.AdBlueZuzycie;
    case pAdBlueZatankowano:
        return r.AdBlueZatankowano;
    case pAdBlueLiczbaTankowan:
        return r.AdBlueLiczbaTankowan;
    default:
        return 0;
    }
}

} // namespace

QVariant Wartosc(const TDaySummaryExt &row, int item)
{
    if (item < 0 || item >= kLiczbaPozycji)
        return QVariant(std::int32_t(0));
    switch (Rodzaj(item)) {
    case RodzajPozycji::Tekst:
        return QVariant(*tekst(row, item));
    case RodzajPozycji::Data:
        return QVariant(velmo::toQDateTime(row.Dzien));
    case RodzajPozycji::Rzeczywista:
        return QVariant(rzeczywista(row, item));
    case RodzajPozycji::Calkowita:
        break;
    }
    return QVariant(calkowita(row, item));
}

double WartoscLiczbowa(const TDaySummaryExt &row, int item)
{
    if (item < 0 || item >= kLiczbaPozycji)
        return 0;
    switch (Rodzaj(item)) {
    case RodzajPozycji::Tekst:
        return 0;
    case RodzajPozycji::Data:
        return row.Dzien;
    case RodzajPozycji::Rzeczywista:
        return rzeczywista(row, item);
    case RodzajPozycji::Calkowita:
        break;
    }
    return calkowita(row, item);
}

QString WartoscTekstowa(const TDaySummaryExt &row, int item)
{
    const QString *t = item >= 0 && item < kLiczbaPozycji ? tekst(row, item) : nullptr;
    return t ? *t : QString();
}

} // namespace EV_DataSource

using namespace EV_DataSource;

// The cache is borrowed, not owned. With null, nazwy() takes the global one at each lookup, so the
// global may be set after this object is made.
TEVSummaryDataSource::TEVSummaryDataSource(TOCacheDanychB *names)
    : m_nazwy(names)
{}

TEVSummaryDataSource::~TEVSummaryDataSource()
{
    Wyczysc();
}

// References handed out by Wiersz or the adding methods are dead afterwards. The vehicle's names
// go with the rows, so that the next computation reads them afresh.
void TEVSummaryDataSource::Wyczysc()
{
    while (!m_wiersze.empty())
        m_wiersze.pop_back();
    m_pojazd.reset();
}

QVariant TEVSummaryDataSource::Wartosc(int record, int item) const
{
    if (record < 0 || record >= LiczbaWierszy())
        return QVariant(std::int32_t(0));
    return EV_DataSource::Wartosc(Wiersz(record), item);
}

// Makes one number per row in row order, which ties position i of the column to record i; a text
// item still fills the column, with zeros.
void TEVSummaryDataSource::fetchNumbers(int index, std::vector<double> &out) const
{
    out.clear();
    out.reserve(m_wiersze.size());
    for (const auto &w : m_wiersze)
        out.push_back(WartoscLiczbowa(*w, index));
}

void TEVSummaryDataSource::fetchTexts(int index, velmo::pivot::TextColumn &out) const
{
    out.clear();
    out.ids.reserve(m_wiersze.size());
    velmo::pivot::TextInterner interner(out);
    for (const auto &w : m_wiersze)
        interner.append(WartoscTekstowa(*w, index));
}

// Holds one vehicle at a time: rows for vehicles 5, 5, 7 cost two lookups, rows for 5, 7, 5 three.
// The returned reference dies when another vehicle is asked for or the rows are cleared.
TEVSummaryDataSource::NazwyPojazdu &TEVSummaryDataSource::nazwyPojazdu(std::int32_t sn)
{
    if (m_pojazd && m_pojazd->SN == sn)
        return *m_pojazd;
    m_pojazd = std::make_unique<NazwyPojazdu>();
    NazwyPojazdu &n = *m_pojazd;
    n.SN = sn;
    TOCacheDanychB *names = nazwy();
    // the vehicle: its record in the vehicle base, category names through the name caches; a
    // vehicle the base does not know keeps the caches' fallbacks (the "Brak:" name, no make,
    // registration or categories)
    const std::optional<velmo::TDanePojazdu> v = velmo::zrodloPojazdow()->PojazdWgSN(sn);
    if (v) {
        n.Pojazd = v->Nazwa;
        n.Rejestracja = v->Rejestracja;
        n.Marka = v->Marka;
        for (std::size_t k = 0; k < 4; ++k)
            n.Kategorie[k] = names ? names->NazwaKategorii(v->Kategorie[k])
                                   : QString::fromUtf8(CacheDanychB::kBrakWBazie);
    } else {
        n.Pojazd = QStringLiteral("Brak:") + QString::number(sn);
    }
    // nazwaKierowcy asks for drivers by this id, not by the serial number, so it is looked up even
    // for a vehicle the base does not know.
    n.Id = names ? names->IdPojazduZSN(sn) : 0;
    return n;
}

// Searches the drivers already met for this vehicle, then asks the cache. A fallback text is
// remembered like a real name, so it is not asked for again while the vehicle stays the current
// one.
QString TEVSummaryDataSource::nazwaKierowcy(NazwyPojazdu &v, std::int32_t driver)
{
    for (const auto &[id, name] : v.Kierowcy)
        if (id == driver)
            return name;
    TOCacheDanychB *names = nazwy();
    const QString name = names ? names->NazwaKierowcyPojazdu(v.Id, driver)
                               : QString::fromUtf8(CacheDanychB::kBrakWBazie);
    v.Kierowcy.emplace_back(driver, name);
    return name;
}

TOCacheDanychB *TEVSummaryDataSource::nazwy() const
{
    return m_nazwy ? m_nazwy : OCacheDanychB;
}

// Needs no object and no name lookup: vehicle, driver, country, day and invoice litres keep their
// defaults until dodaj fills them. The order matters: step 4 cleans the CAN figures before step 5
// subtracts from them.
std::unique_ptr<TDaySummaryExt>
TEVSummaryDataSource::UtworzWiersz(const TRekEV_PodsumowanieOgolne &s)
{
    auto w = std::make_unique<TDaySummaryExt>();
    TDaySummaryExt &r = *w;
    // 1. spans
    r.Czas = SekundyCzasu(s.CzasOkresu());
    r.CzasJazdy = SekundyCzasu(s.CzasJazdy());
    r.CzasKraj = SekundyCzasu(s.CzasWKraju());
    r.CzasZagranica = SekundyCzasu(s.CzasZaGranica());
    // 2. distances: the jumps come off the whole distance only
    r.Dystans = std::int32_t(std::int64_t(s.Dystans()) - s.SumaSkokowLicznika());
    r.DystansKraj = s.DystansWKraju();
    // Subtracted in 64 bits so that the step itself cannot overflow. The base is the distance
    // before the jumps come off: with 120000 m, 5000 m of jumps and 90000 m in the country this
    // gives 30000 m, while Dystans is 115000 m.
    r.DystansZagranica = std::int32_t(std::int64_t(s.Dystans()) - s.DystansWKraju());
    // 3. copied figures
    r.Zuzycie = s.ZuzyciePoziom();
    r.Srednie = s.SrednieZuzyciePoziom();
    r.Zatankowano = s.Tankowania();
    r.Ubylo = s.Ubytki();
    r.LiczbaTankowan = s.LiczbaTankowan();
    r.LiczbaUbytkow = s.LiczbaUbytkow();
    r.ZuzycieCAN = s.ZuzycieLicznik();
    r.SrednieCAN = s.SrednieZuzycieLicznik();
    r.RPMMaks = s.MaxObroty();
    r.PrzekroczeniaRPM = s.LiczbaAlarmowObrotow();
    r.PrzekroczeniaV = s.LiczbaAlarmowPredkosci();
    r.ZanikiZasilania = s.LiczbaB12();
    r.LiczbaSkokowLKM = s.LiczbaSkokowLicznika();
    r.LiczbaSkokowLPAL = s.LiczbaSkokowLicznikaPaliwa();
    r.LiczbaZanikowLKM = s.LiczbaJazdNaMagnesie();
    r.SumaZanikowLKM = s.SumaDystansuNaMagnesie();
    r.SkokiLKM = s.SumaSkokowLicznika();
    // the summary keeps fuel-counter jumps in tenths of a litre; the field shows litres
    r.SkokiLPAL = s.SumaSkokowLicznikaPaliwa() / 10;
    r.AlarmyTemp = s.LiczbaAlarmowTemperatury();
    r.JaloweZuzycie = s.PaliwoJalowyPoziom();
    r.JaloweZuzycieCAN = s.PaliwoJalowyLicznik();
    r.VSrednia = double(s.SredniaPredkosc());
    // A non-zero peak from the speed alarms wins, even over a higher ordinary maximum; with an
    // alarm peak of 0 and a maximum of 92 the row gets 92.
    r.VMaks = s.MaxPredkoscAlarmu() != 0 ? s.MaxPredkoscAlarmu() : s.MaxPredkosc();
    r.JaloweCzas = SekundyCzasu(s.CzasJalowy());
    // 4. the CAN figures: a value that is not >= 0 (negative or not a number) becomes 0
    if (!(r.ZuzycieCAN >= 0))
        r.ZuzycieCAN = 0;
    if (!(r.SrednieCAN >= 0))
        r.SrednieCAN = 0;
    // 5. working values; an idle figure the summary marks as not computed (-1) takes nothing
    // off, so that the marker is not subtracted as litres
    const auto obliczone = [](double v) {
        return v >= 0 ? v : 0.0;
    };
    r.RoboczeCzas = r.CzasJazdy - r.JaloweCzas;
    // With 40 litres used and 6 idle the result is 34; with the marker -1 it stays 40 instead of
    // becoming 41. The idle field itself keeps its -1.
    r.RoboczeZuzycieCAN = r.ZuzycieCAN - obliczone(r.JaloweZuzycieCAN);
    r.RoboczeZuzycie = r.Zuzycie - obliczone(r.JaloweZuzycie);
    // 6. AdBlue, signed 16-bit in the summary
    r.AdBlueZuzycie = s.ZuzycieAdBlue();
    r.AdBlueZatankowano = s.TankowaniaAdBlue();
    r.AdBlueLiczbaTankowan = s.LiczbaTankowanAdBlue();
    // 7. the group name
    const QByteArray group = s.NazwaGrupy();
    // An empty name and ALL get one label, so both fall under the same value of the field.
    r.Okres = group.isEmpty() || group == "ALL" ? QStringLiteral("Całość")
                                                : velmo::fromCp1250(group);
    return w;
}

TDaySummaryExt &TEVSummaryDataSource::DodajWiersz(const TRekEV_PodsumowanieOgolne &s,
                                                  std::int32_t sn, int countryIndex,
                                                  std::int32_t day)
{
    return dodaj(s, sn, IdentyfikatorKierowcy(s), countryIndex, day);
}

TDaySummaryExt &TEVSummaryDataSource::DodajWierszSumy(const TRekEV_PodsumowanieOgolne &s,
                                                      std::int32_t sn, std::int32_t day)
{
    return dodaj(s, sn, IdentyfikatorKierowcy(s), s.StalyCKR(), day);
}

// Each row is its own heap object, so the returned reference stays good while the list grows,
// until Wyczysc.
TDaySummaryExt &TEVSummaryDataSource::dodaj(const TRekEV_PodsumowanieOgolne &s, std::int32_t sn,
                                            std::int32_t driver, int countryIndex, std::int32_t day)
{
    std::unique_ptr<TDaySummaryExt> w = UtworzWiersz(s);
    TDaySummaryExt &r = *w;
    r.SN = sn;
    NazwyPojazdu &v = nazwyPojazdu(sn);
    r.Pojazd = v.Pojazd;
    r.Rejestracja = v.Rejestracja;
    r.Marka = v.Marka;
    r.Kategoria1 = v.Kategorie[0];
    r.Kategoria2 = v.Kategorie[1];
    r.Kategoria3 = v.Kategorie[2];
    r.Kategoria4 = v.Kategorie[3];
    r.Dzien = TDateTime(day);
    // An id of 0 or below means no driver and is not looked up. nazwaKierowcy may extend the
    // driver list inside v, which is still the entry of this row's vehicle.
    r.Kierowca = driver <= 0 ? QStringLiteral("Brak kierowcy") : nazwaKierowcy(v, driver);
    r.Kraj = NazwaKraju(countryIndex);
    r.ZatankowanoFV = 0;
    m_wiersze.push_back(std::move(w));
    return *m_wiersze.back();
}
