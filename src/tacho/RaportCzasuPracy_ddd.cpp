/*
 * Turns one driver's card files into the summary, detail, breach and limit tables and hands them
 * to the grids, the CSV and the PDF. Wyznacz selects the files, fetches and parses them one at a
 * time, and AddDays collects pointers to their days in m_dni; Compute then rebuilds the tables
 * from that list. The readers in m_czytniki own those days and must stay for as long as m_dni
 * points into them. FunkcjaKomorki is where a table row becomes text and colours, and UstawModel,
 * CSV and UstawTabelePDF go through it, so a change there shows in all three outputs.
 */
#include "tacho/RaportCzasuPracy_ddd.h"

#include "core/Cp1250.h"
#include "core/RoboczeKomunikaty.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/GridExport.h"
#include "server/XMLDataBin.h"
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_types.h"

#include <algorithm>
#include <cmath>

using velmo::kolorRGB;

namespace {

constexpr velmo::TColor kTloNaglowka = kolorRGB(242, 0, 71);
constexpr velmo::TColor kTloDanych = kolorRGB(255, 251, 240);
constexpr int kMinutaDnia = 1440;

QString fmt(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The lists are function statics, so the returned reference stays valid. Their length is also the
// page's column count, and the text arrays in FunkcjaKomorki must keep the same order and length.
// Graficzne gets the empty list and so has 0 columns.
const QStringList &tytuly(TRaportCzasuPracyDDDLogika::Strona s)
{
    using S = TRaportCzasuPracyDDDLogika::Strona;
    static const QStringList szczegoly{fmt("Dzień"), fmt("Aktywność"), fmt("Początek"),
                                       fmt("Koniec"), fmt("Czas")};
    static const QStringList podsumowanie{fmt("Dzień"),      fmt("Jazda"),      fmt("Praca"),
                                          fmt("Odpoczynek"), fmt("Dostępność"), fmt("Dystans")};
    static const QStringList wykroczenia{fmt("Data"), fmt("Nazwa"), fmt("Szczegóły"), fmt("Kara"),
                                         fmt("Podstawa")};
    static const QStringList limity{fmt("Data"),     fmt("Nazwa"),  fmt("Czas"),
                                    fmt("Początek"), fmt("Koniec"), fmt("Opis")};
    static const QStringList brak;
    switch (s) {
    case S::Szczegoly:
        return szczegoly;
    case S::Podsumowanie:
        return podsumowanie;
    case S::Wykroczenia:
        return wykroczenia;
    case S::PodsumowanieLimitow:
        return limity;
    case S::Graficzne:
        break;
    }
    return brak;
}

// The CSV heading lines differ from the grid headings where the export always wrote its own.
QString naglowekCSV(TRaportCzasuPracyDDDLogika::Strona s)
{
    using S = TRaportCzasuPracyDDDLogika::Strona;
    switch (s) {
    case S::Szczegoly:
        return fmt("Dzień;Aktywnosc;Od;Do;Czas");
    case S::Podsumowanie:
        return fmt("Dzień;Jazda;Praca;Odpoczynek;Dostepnosc;Dystans");
    case S::Wykroczenia:
        // None of these headings holds a ";", so they can be joined without field quoting.
        return tytuly(s).join(u';');
    case S::PodsumowanieLimitow:
        return fmt("Dzień;Nazwa;Czas;Początek;Koniec;Opis");
    case S::Graficzne:
        break;
    }
    return {};
}

// A field as the program's CSV files write it (quoted when it holds the separator).
QByteArray poleCSV(const QString &tekst)
{
    // The text becomes cp1250 before the quoting, so the fields are bytes of the same encoding as
    // the heading line.
    return TDrukPDFRdzen::PoleCSV(velmo::toCp1250(tekst));
}

} // namespace

// --- ddd_report --------------------------------------------------------------------------------

namespace ddd_report {

// Built from the date's numbers with zero padding, so the regional settings do not affect it and
// the texts sort in date order.
QString ShortDate(TDateTime value)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(value);
    return QString::asprintf("%04d-%02d-%02d", p.year, p.month, p.day);
}

QString DateTimeText(TDateTime value)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(value);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                             p.minute, p.second);
}

// The grouping of 0 with 5 must match the one in BuildSummary, or the detail rows and the daily
// totals would name the same time differently.
QString ActivityName(int activity)
{
    switch (activity) {
    case 0:
    case 5:
        return fmt("Odpoczynek");
    case 1:
        return fmt("Dyspozycyjnosc");
    case 2:
        return fmt("Praca");
    case 3:
        return fmt("Jazda");
    case 4:
        return fmt("Nieznane");
    default:
        return {};
    }
}

// Adds up minutes per day: changes of 120 min with code 3, 30 min with code 2 and 60 min with code
// 5 give Driving 120, Work 30, Rest 60. As code 4 is left out, the four totals of a day can come
// to less than the time its changes cover.
TSummaryArray BuildSummary(const DDD_CzasPracy::ListaDni &days)
{
    TSummaryArray out;
    out.reserve(days.size());
    for (const TCardActivityDailyRecord *d : days) {
        TSummaryRecord r;
        r.Day = ShortDate(d->RecordDate);
        for (int i = 0; i < d->ActivityCount(); ++i) {
            const TActivityInfo &a = d->Activity(i);
            switch (a.ActivityType) {
            case 0:
            case 5:
                r.Rest += a.Duration;
                break;
            case 1:
                r.Availability += a.Duration;
                break;
            case 2:
                r.Work += a.Duration;
                break;
            case 3:
                r.Driving += a.Duration;
                break;
            default:
                break; // undetermined time counts nowhere
            }
        }
        r.Distance = d->DayDistance;
        out.push_back(std::move(r));
    }
    return out;
}

TDetailsArray BuildDetails(const DDD_CzasPracy::ListaDni &days)
{
    TDetailsArray out;
    for (const TCardActivityDailyRecord *d : days) {
        for (int i = 0; i < d->ActivityCount(); ++i) {
            const TActivityInfo &a = d->Activity(i);
            TDetailRecord r;
            r.Activity = a.ActivityType;
            r.Day = d->RecordDate;
            // A TDateTime counts days, so minutes are divided by 1440: StartMinute 510 adds
            // 0.354..., which is 08:30, and a Duration of 45 then puts the end at 09:15. An
            // activity that lasts to minute 1440 ends at 00:00 of the next date.
            r.Start = d->RecordDate + double(a.StartMinute) / kMinutaDnia;
            r.End = r.Start + double(a.Duration) / kMinutaDnia;
            r.Name = ActivityName(a.ActivityType);
            r.Duration = a.Duration;
            out.push_back(std::move(r));
        }
    }
    return out;
}

} // namespace ddd_report

// --- the calculation -----------------------------------------------------------------------------

TRaportCzasuPracyDDDLogika::TRaportCzasuPracyDDDLogika()
    : m_pobieranie([](const QByteArray &plik, QByteArray &dane) {
        // The default fetch makes its own TOXMLDataBin for each file. UstawPobieranie replaces the
        // whole function, so the calculation can run on bytes from another source.
        TOXMLDataBin bin;
        return bin.PobierzPlik(plik, 2, dane);
    })
{}

// Defined here because the header only forward-declares TDDDReader, and destroying the unique_ptr
// members needs the complete type.
TRaportCzasuPracyDDDLogika::~TRaportCzasuPracyDDDLogika() = default;

void TRaportCzasuPracyDDDLogika::komunikat(const QString &tekst, bool ostrzezenie) const
{
    // Without a sink the message is dropped; the result of Wyznacz or Compute still tells the
    // outcome.
    if (m_komunikaty)
        m_komunikaty({tekst, ostrzezenie});
}

void TRaportCzasuPracyDDDLogika::AddDays(const TCardDriverActivityBlock &blok, TDateTime od,
                                         TDateTime do_)
{
    for (int i = 0; i < blok.DayCount(); ++i) {
        const TCardActivityDailyRecord &d = blok.Day(i);
        // The limits are compared as they are passed, without cutting off a time of day: an `od`
        // of noon would leave out a record dated 00:00 of that same day.
        if (d.RecordDate < od || d.RecordDate > do_)
            continue;
        // The dates must be exactly equal to count as the same day. The first record stored for a
        // date stays, so the order in which blocks are added decides between overlapping files.
        const bool jest = std::any_of(m_dni.begin(), m_dni.end(), [&d](const auto *x) {
            return x->RecordDate == d.RecordDate;
        });
        if (!jest)
            m_dni.push_back(&d);
    }
}

TRaportCzasuPracyDDDLogika::Wynik TRaportCzasuPracyDDDLogika::Wyznacz(const TDDDFileLister &lista,
                                                                      const QString &kierowca,
                                                                      TDateTime od, TDateTime do_)
{
    if (m_trwa)
        return Wynik::Zajety;
    // The prompt text of the driver choice counts as no choice, just like an empty text.
    if (kierowca.isEmpty() || kierowca == fmt("Wybierz kierowcę")) {
        komunikat(fmt("Nie wybrano kierowcy"), false);
        return Wynik::BrakKierowcy;
    }
    TDDDFiles pliki;
    lista.SelectFiles(kierowca, pliki, od, do_);
    // Up to here no member has changed, so a run without a driver or without files leaves the
    // previous days and tables as they were.
    if (pliki.empty()) {
        komunikat(fmt("Dla kierowcy ") + kierowca
                          + fmt(" nie ma pobranych danych za wybrany okres"),
                  false);
        return Wynik::BrakPlikow;
    }
    // Set only after the early returns, which therefore need not reset it. A return added between
    // here and the reset after Compute must clear it too, or every later call would end in Zajety.
    m_trwa = true;
    // the days go with the readers they point into; the tables stay until Compute replaces them
    m_dni.clear();
    m_czytniki.clear();
    m_kierowca = kierowca;
    const int liczba = int(pliki.size());
    for (int i = 0; i < liczba; ++i) {
        const QByteArray &nazwa = pliki[std::size_t(i)].FileName;
        const QString tekst = velmo::fromCp1250(nazwa);
        if (m_postep)
            m_postep(i + 1, liczba, nazwa);
        QByteArray dane;
        // the bytes stay in memory: nothing is written into the program's folders
        const int status = m_pobieranie ? m_pobieranie(nazwa, dane) : 0;
        // With no fetch function set the status is 0, so the file is reported as failed instead of
        // being parsed as empty data.
        if (status != 200) {
            komunikat(fmt("Błąd transmisji pliku: ") + QString::number(status), true);
            komunikat(fmt("Nie mogę ściągnąć pliku %1.").arg(tekst), true);
            continue;
        }
        auto czytnik = std::make_unique<TDDDReader>();
        if (!czytnik->LoadFromBytes(dane)) {
            komunikat(fmt("Nie mogę wczytać pliku %1. Plik może być uszkodzony.").arg(tekst), true);
            continue;
        }
        for (int b = 0; b < czytnik->Count(); ++b) {
            if (const auto *a
                = dynamic_cast<const TCardDriverActivityBlock *>(czytnik->Blocks(b))) {
                AddDays(*a, od, do_);
                break;
            }
        }
        // Moving the unique_ptr does not move the reader itself, so the pointers AddDays has just
        // stored stay valid. A reader dropped here instead would leave them dangling.
        m_czytniki.push_back(std::move(czytnik));
    }
    // A later file can bring earlier dates, and the summary and detail rows are built in list
    // order, so the sort has to come before Compute.
    std::stable_sort(m_dni.begin(), m_dni.end(),
                     [](const auto *a, const auto *b) { return a->RecordDate < b->RecordDate; });
    // The run still counts as under way here: Compute may call the message sink, and a Wyznacz
    // started from inside it is refused instead of clearing the days in use.
    const bool policzony = Compute();
    m_trwa = false;
    return policzony ? Wynik::Policzony : Wynik::BrakDanych;
}

bool TRaportCzasuPracyDDDLogika::Compute()
{
    // Checked before any table is touched, which is what keeps the old tables when there are no
    // days.
    if (m_dni.empty()) {
        komunikat(fmt("Brak danych"), false);
        return false;
    }
    m_podsumowanie = ddd_report::BuildSummary(m_dni);
    m_szczegoly = ddd_report::BuildDetails(m_dni);
    // Both lists are emptied first so that rows of the previous calculation cannot mix with those
    // of Analyse.
    m_wykroczenia.clear();
    m_limity.clear();
    DDD_CzasPracy::Analyse(m_dni, m_wykroczenia, m_limity);
    return true;
}

// --- the tables
// ------------------------------------------------------------------------------------

int TRaportCzasuPracyDDDLogika::LiczbaKolumn(Strona strona)
{
    return int(tytuly(strona).size());
}

int TRaportCzasuPracyDDDLogika::LiczbaWierszy(Strona strona) const
{
    switch (strona) {
    case Strona::Szczegoly:
        return int(m_szczegoly.size());
    case Strona::Podsumowanie:
        return int(m_podsumowanie.size());
    case Strona::Wykroczenia:
        return int(m_wykroczenia.size());
    case Strona::PodsumowanieLimitow:
        return int(m_limity.size());
    case Strona::Graficzne:
        break;
    }
    return 0;
}

TFunkcjaKomorki TRaportCzasuPracyDDDLogika::FunkcjaKomorki(Strona strona) const
{
    // The lambda holds `this` and looks the row count up on each call, so it follows a later
    // Compute without being made again.
    return [this, strona](int kolumna, int wiersz, TKomorkaDruku &k) {
        const QStringList &t = tytuly(strona);
        // Row 0 is the heading, so the last valid row equals the count: with 3 records rows 0 to 3
        // are valid, and row 3 reads record 2. Outside the table the cell is left untouched.
        if (kolumna < 0 || kolumna >= t.size() || wiersz < 0 || wiersz > LiczbaWierszy(strona))
            return;
        if (wiersz == 0) {
            k.Tekst = t[kolumna];
            k.Rozmiar = 8;
            k.Tlo = kTloNaglowka;
            k.Kolor = velmo::kKolorBialy;
            return;
        }
        k.Rozmiar = 10;
        k.Tlo = kTloDanych;
        k.Kolor = velmo::kKolorCzarny;
        const std::size_t r = std::size_t(wiersz - 1);
        switch (strona) {
        case Strona::Szczegoly: {
            const TDetailRecord &d = m_szczegoly[r];
            // The whole row is formatted and one text picked by column, so the order here must be
            // that of the headings. The column check above keeps the index inside the array only
            // while both have the same length.
            const QString teksty[]
                    = {ddd_report::ShortDate(d.Day), d.Name, ddd_report::DateTimeText(d.Start),
                       ddd_report::DateTimeText(d.End), ddd::MinutesToText(d.Duration)};
            k.Tekst = teksty[kolumna];
            break;
        }
        case Strona::Podsumowanie: {
            const TSummaryRecord &s = m_podsumowanie[r];
            const QString teksty[] = {s.Day,
                                      ddd::MinutesToText(s.Driving),
                                      ddd::MinutesToText(s.Work),
                                      ddd::MinutesToText(s.Rest),
                                      ddd::MinutesToText(s.Availability),
                                      QString::number(s.Distance) + QStringLiteral("km")};
            k.Tekst = teksty[kolumna];
            break;
        }
        case Strona::Wykroczenia: {
            const TDDDViolationRecord &v = m_wykroczenia[r];
            // the total row keeps kind 5, which a weekly-rest breach has too: it is the row
            // without a description
            const QString teksty[]
                    = {v.Description.isEmpty() ? QString() : ddd_report::ShortDate(v.Time),
                       v.Description, v.Difference, QString::number(v.Fine) + QStringLiteral("PLN"),
                       v.FineText};
            k.Tekst = teksty[kolumna];
            break;
        }
        case Strona::PodsumowanieLimitow: {
            const TLimitSummaryRecord &l = m_limity[r];
            const QString teksty[] = {ddd_report::ShortDate(l.Date),
                                      l.Name,
                                      l.DurationText,
                                      ddd_report::DateTimeText(l.Start),
                                      ddd_report::DateTimeText(l.End),
                                      l.Status};
            k.Tekst = teksty[kolumna];
            // Kinds 0..4 map onto colour entries 5..9, so kind 2 takes entry 7, JazdaTygodniowa.
            // This relies on the last five entries being in the order of the kinds. Any other kind
            // keeps black text on the heading's background.
            if (l.Kind >= 0 && l.Kind <= 4) {
                const TParaKolorowCzP_DDD &p
                        = m_kolory[std::size_t(TKoloryCzP_DDD::JazdaCiagla + l.Kind)];
                k.Tlo = p.Tlo;
                k.Kolor = p.Tekst;
            } else {
                k.Tlo = kTloNaglowka;
            }
            break;
        }
        case Strona::Graficzne:
            break;
        }
    };
}

void TRaportCzasuPracyDDDLogika::UstawModel(Strona strona,
                                            velmo::grid::TModelFunkcjiKomorek &model) const
{
    // The row count is passed as a plain number, so the model has to be set again after a
    // calculation that changes it; the cell function alone would not add rows.
    model.Ustaw(LiczbaKolumn(strona), LiczbaWierszy(strona), FunkcjaKomorki(strona));
}

// --- exports -------------------------------------------------------------------------------------

QByteArray TRaportCzasuPracyDDDLogika::CSV(Strona strona) const
{
    QByteArray out;
    if (strona == Strona::Graficzne)
        return out;
    // The heading goes out without poleCSV: its ";" are real separators, and quoting would turn
    // the line into a single field.
    out.append(velmo::toCp1250(naglowekCSV(strona)));
    out.append("\r\n");
    const TFunkcjaKomorki f = FunkcjaKomorki(strona);
    const int kolumn = LiczbaKolumn(strona);
    const int wierszy = LiczbaWierszy(strona);
    // Starts at 1 because row 0 of the cell function is the grid's heading, and the CSV has
    // already written its own.
    for (int w = 1; w <= wierszy; ++w) {
        for (int c = 0; c < kolumn; ++c) {
            TKomorkaDruku k;
            f(c, w, k);
            if (c > 0)
                out.append(';');
            out.append(poleCSV(k.Tekst));
        }
        out.append("\r\n");
    }
    return out;
}

bool TRaportCzasuPracyDDDLogika::WriteCSV(Strona strona, const QString &plik, QString *blad) const
{
    return velmo::grid::writeExportFile(plik, CSV(strona), blad);
}

QStringList TRaportCzasuPracyDDDLogika::TytulyPDF(const QString &kierowca, TDateTime od,
                                                  TDateTime do_)
{
    // The driver and period come from the caller, not from the last run. If the choice has changed
    // since the calculation, the title follows the arguments while the table keeps the calculated
    // days.
    return {fmt("Raport czasu pracy dla kierowcy: ") + kierowca,
            Robocze::TekstUI(fmt("Okres: ")) + ddd_report::DateTimeText(od) + QStringLiteral(" - ")
                    + ddd_report::DateTimeText(do_)};
}

void TRaportCzasuPracyDDDLogika::UstawTabelePDF(Strona strona, TDrukPDFRdzen &druk) const
{
    // Graficzne has no columns of its own, so it prints the summary table in place of an empty
    // one.
    const Strona tabela = strona == Strona::Graficzne ? Strona::Podsumowanie : strona;
    druk.LiczbaKolumn = LiczbaKolumn(tabela);
    // This is the index of the last row, not the number of rows: 31 days give rows 0 to 31 with
    // the heading.
    druk.OstatniWiersz = LiczbaWierszy(tabela);
    druk.Komorka = FunkcjaKomorki(tabela);
}

WynikEksportu TRaportCzasuPracyDDDLogika::ExportPdf(Strona strona, const QStringList &tytuly) const
{
    TODrukPDF druk;
    // The table must be set before Eksportuj runs. The parameter `tytuly` hides the function of
    // that name here; the column headings reach the writer as row 0 of the cell function.
    UstawTabelePDF(strona, druk);
    return druk.Eksportuj(tytuly, false);
}
