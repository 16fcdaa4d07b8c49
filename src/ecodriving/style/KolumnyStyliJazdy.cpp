/*
 * Turns the rows of the driving-style report into cells, and feeds the same cell functions to the
 * grid, the summary and the PDF and CSV writers. The rows belong to the caller: UstawWiersze keeps
 * a pointer to them and builds m_widok, a list of row indices that the sorts rearrange while the
 * rows stay put. A screen position is translated by m_kolejnosc into a fixed column number, which
 * selects the heading, colour, cell text and sort key. After a change to the column choice or to
 * Kontekst, UlozKolumny has to run so that m_liczbaKolumn matches what is visible. The sort column
 * and direction are shared by all objects of the program.
 */
#include "ecodriving/style/KolumnyStyliJazdy.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/GridModel.h"

#include <algorithm>
#include <optional>

namespace KolumnySJ {

velmo::TColor KolorNaglowka(int kolumna)
{
    if (kolumna >= ObrotyAlarmowe && kolumna <= ObrotyJalowe)
        return kNaglowekB;
    if ((kolumna >= Przekroczenia && kolumna <= SkadDokad) || kolumna == PredkoscMaksymalna)
        return kNaglowekC;
    if (kolumna >= PunktyAlarmowe && kolumna <= PunktyZdarzenia4)
        return kNaglowekD;
    if (kolumna >= LimitPredkosci && kolumna <= ProgAlarmowy)
        return kNaglowekE;
    // The last test spans every column number, so the narrower groups have to be tested before it.
    // A number outside the range, such as Brak, gets black.
    if (kolumna >= Poczatek && kolumna <= kLiczbaKolumn)
        return kNaglowekA;
    return velmo::kKolorCzarny;
}

const std::array<int, kLiczbaKolumn> &DomyslnaKolejnosc()
{
    static const std::array<int, kLiczbaKolumn> kolejnosc = [] {
        std::array<int, kLiczbaKolumn> k{};
        size_t i = 0;
        auto dodaj = [&](int od, int doKol) {
            for (int c = od; c <= doKol; ++c)
                k[i++] = c;
        };
        // The runs must name each column exactly once, since dodaj writes into the fixed array
        // without a bounds check. Their lengths 3, 1, 1, 10, 13, 4, 5 and 1 add up to 38. A new
        // column needs a place in one of them.
        dodaj(1, 3);
        dodaj(33, 33);
        dodaj(28, 28);
        dodaj(4, 13);
        dodaj(15, 27);
        dodaj(29, 32);
        dodaj(34, 38);
        dodaj(14, 14);
        return k;
    }();
    return kolejnosc;
}

velmo::ColumnOrderSpec SpecyfikacjaKolejnosci()
{
    velmo::ColumnOrderSpec s;
    s.file = QString::fromLatin1(kPlikKolejnosci);
    // ids 0..38 with 0 never taken from the file: the order holds column numbers 1..38, and the
    // id 0 that the completion adds is dropped again by the callers (it is "no column")
    s.idCount = kLiczbaKolumn + 1;
    s.places = kLiczbaPozycji;
    s.defaultOrder.assign(DomyslnaKolejnosc().begin(), DomyslnaKolejnosc().end());
    s.acceptedFirst = 1;
    s.acceptedLast = kLiczbaKolumn;
    s.lastFilePlace = kLiczbaKolumn - 1;
    s.linesWritten = kLiczbaKolumn;
    // Widths are looked up by column number, so there is one more than there are columns, for the
    // unused 0.
    s.widths.assign(static_cast<size_t>(kLiczbaKolumn + 1), kSzerokoscPoczatkowa);
    return s;
}

} // namespace KolumnySJ

TStanSortowaniaSJ &StanSortowaniaSJ()
{
    // One state for the whole program, created on first use. A second object that sorts by the
    // same column therefore reverses the direction the first one set.
    static TStanSortowaniaSJ stan;
    return stan;
}

namespace {

using namespace KolumnySJ;

QString kolSJDefiniowalne(int n)
{
    // The caption of a definable event that has no heading of its own, n being 1 to 4.
    return QStringLiteral("Definiowalne%1").arg(n);
}

QString kolSJTekst(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

// The whole minutes of a span of days.
std::int64_t kolSJMinuty(TDateTime span)
{
    return Robocze::RoznicaMinut(span);
}

double kolSJCzasTrwania(const TRekRpEVStylJazdy &w)
{
    // Only a ride row has a start and an end to subtract. In other rows Jazda.Start holds a
    // duration, not a moment, so it must not be shown as a date there.
    return w.Rodzaj == TRekRpEVStylJazdy::kJazda ? w.Jazda.Koniec - w.Jazda.Start : w.Jazda.Start;
}

// round(100 x class time / time with engine-speed data); none when that time is 0.
std::optional<std::int32_t> kolSJProcent(const TRekJazdaSJ &j, int klasa)
{
    // Written as a negated comparison so that a value that is not a number is refused as well as
    // zero and negative times.
    if (!(j.CzasObrotow > 0))
        return std::nullopt;
    // The order must match the columns from ObrotyAlarmowe to ObrotyJalowe and rows 6 to 10 of the
    // summary, because both turn their number into klasa by subtraction. The index is not checked
    // and has to be 0 to 4.
    const double czasy[5]
            = {j.CzasAlarm, j.CzasWysokie, j.CzasOptymalne, j.CzasNiskie, j.CzasJalowe};
    // Halves go to the even neighbour: 1 part of 8 is 12.5 and gives 12. Each class is rounded by
    // itself, so the five need not add up to 100.
    return velmo::roundHalfEvenToInt(100.0 * czasy[klasa] / j.CzasObrotow);
}

// The average speed of column 28: a ride from its whole minutes (above 0), a summary from its
// summed duration (at least 1 minute).
std::optional<std::int32_t> kolSJPredkosc(const TRekRpEVStylJazdy &w)
{
    const std::int64_t minuty = kolSJMinuty(kolSJCzasTrwania(w));
    // Spans under a whole minute have no speed, which also keeps the division below from meeting a
    // zero.
    if (minuty <= 0)
        return std::nullopt;
    // Kilometres times 60 over minutes: 90 km in 75 minutes give 72 km/h.
    return velmo::roundHalfEvenToInt(static_cast<double>(w.Jazda.Dystans) * 60.0
                                     / static_cast<double>(minuty));
}

QString kolSJZuzycie(double wartosc)
{
    return kolSJTekst(Robocze::LiczbaTekst1(wartosc)) + QStringLiteral("L/100km");
}

std::int32_t kolSJPunkty(const TRekRpEVStylJazdy &w, int kolumna)
{
    if (kolumna == Suma)
        return w.PSM;
    // Components are numbered from 1, so PunktyAlarmowe asks for component 1. The caller must pass
    // a column from PunktyAlarmowe to Suma.
    return w.Skladnik(kolumna - PunktyAlarmowe + 1);
}

// A sort key: a number or a text.
struct TKluczSJ
{
    // Tells which of the two values below counts. Within one column all keys are of the same kind,
    // so a text is never compared with a number.
    bool tekstowy = false;
    long double liczba = 0;
    QString tekst;
};

std::optional<TKluczSJ> kolSJKlucz(int kolumna, const TRekRpEVStylJazdy &w,
                                   const TKolumnyStyliJazdy::TKontekst &ctx)
{
    const TRekJazdaSJ &j = w.Jazda;
    auto liczba = [](long double v) {
        TKluczSJ k;
        k.liczba = v;
        return k;
    };
    auto tekst = [](QString t) {
        TKluczSJ k;
        k.tekstowy = true;
        k.tekst = std::move(t);
        return k;
    };
    if (kolumna >= ObrotyAlarmowe && kolumna <= ObrotyJalowe)
        return liczba(kolSJProcent(j, kolumna - ObrotyAlarmowe).value_or(0));
    if (kolumna >= Zdarzenie1 && kolumna <= Zdarzenie4)
        return liczba(TOObslRaportEVStyliJazdy::LiczbaZdarzen(
                j, ctx.Zdarzenia[static_cast<size_t>(kolumna - Zdarzenie1)].Rodzaj));
    if (kolumna >= PunktyAlarmowe && kolumna <= Suma)
        return liczba(kolSJPunkty(w, kolumna));
    switch (kolumna) {
    case Poczatek:
        return tekst(w.NazwaPojazdu.Tekst());
    case Czas:
        return liczba(j.Start);
    case Dystans:
        return liczba(j.Dystans);
    case Przekroczenia:
        return liczba(j.Przekroczenia);
    case SkadDokad:
        // Only the starting place takes part in the order, while the cell of a ride shows both
        // ends.
        return tekst(w.MiejsceStart());
    case Styl: {
        const QString nazwa = w.Styl.Tekst().toUpper();
        // Rows without a style are given a late text so that they come last in ascending order.
        // The upper case makes the order ignore letter case.
        return tekst(nazwa == QStringLiteral("BRAK") ? QStringLiteral("ZZZZZ") : nazwa);
    }
    case PredkoscSrednia:
        return liczba(kolSJPredkosc(w).value_or(0));
    case SrednieZuzycie:
        // Compared in whole thousandths: 7.1231 and 7.1234 both become 7123, count as equal and
        // are then ordered by vehicle name.
        return liczba(velmo::roundHalfEvenToInt64(w.SrednieZuzycie * 1000.0));
    case SrednieZuzycieCAN:
        return liczba(velmo::roundHalfEvenToInt64(w.SrednieZuzycieCAN * 1000.0));
    case PredkoscMaksymalna:
        return liczba(j.PredkoscMax);
    case LimitPredkosci:
        return liczba(w.LimitPredkosci);
    case ProgJalowych:
        return liczba(w.ProgJalowy);
    case ProgDolny:
        return liczba(w.ProgDolny);
    case ProgGorny:
        return liczba(w.ProgGorny);
    case ProgAlarmowy:
        return liczba(w.ProgAlarmowy);
    default: // 27, 31, 32 and unused positions
        return std::nullopt;
    }
}

// Every column but 27, 31, 32 (and unused positions) has a key.
bool kolSJSortowalna(int kolumna)
{
    // Must agree with kolSJKlucz: SortujWgKolumny takes the key without testing it, relying on
    // this check. A column that gets no key there has to be excluded here.
    return kolumna >= Poczatek && kolumna <= kLiczbaKolumn && kolumna != GlownyCzynnik
           && kolumna != Norma && kolumna != Ekonomika;
}

int kolSJPorownaj(const TKluczSJ &a, const TKluczSJ &b)
{
    // Texts are compared by the grid's own rule, so the sign of the result means the same as for
    // the numbers below.
    if (a.tekstowy || b.tekstowy)
        return velmo::grid::compareRaw(a.tekst, b.tekst);
    return a.liczba < b.liczba ? -1 : (b.liczba < a.liczba ? 1 : 0);
}

int kolSJPorownajNazwy(const TRekRpEVStylJazdy &a, const TRekRpEVStylJazdy &b)
{
    return velmo::grid::compareRaw(a.NazwaPojazdu.Tekst(), b.NazwaPojazdu.Tekst());
}

} // namespace

TKolumnyStyliJazdy::TKolumnyStyliJazdy()
    : m_kolejnosc(KolumnySJ::SpecyfikacjaKolejnosci())
{
    // The name has to be set before PrzygotujWybor, which ends by reading the saved choice.
    m_wybor.NazwaPliku = QString::fromLatin1(KolumnySJ::kPlikWyboru);
    WczytajKolejnosc();
    PrzygotujWybor();
}

void TKolumnyStyliJazdy::UstawWiersze(const TWiersze *wiersze)
{
    // Only the pointer is kept, so the caller's rows must outlive their use here. Passing null
    // empties the view.
    m_wiersze = wiersze;
    m_widok.clear();
    if (!m_wiersze)
        return;
    // The view starts in the rows' own order, so any earlier sorting is lost when new rows are
    // set.
    m_widok.resize(m_wiersze->size());
    for (size_t i = 0; i < m_widok.size(); ++i)
        m_widok[i] = static_cast<int>(i);
}

QString TKolumnyStyliJazdy::Naglowek(int kolumna) const
{
    // The heading set for event n, or the numbered caption when it is empty. The count column and
    // the points column of an event share it, so their names cannot drift apart.
    auto podpis = [this](int n) {
        const QString &t = Kontekst.Zdarzenia[static_cast<size_t>(n - 1)].Naglowek;
        return t.isEmpty() ? kolSJDefiniowalne(n) : t;
    };
    if (kolumna >= Zdarzenie1 && kolumna <= Zdarzenie4)
        return podpis(kolumna - Zdarzenie1 + 1);
    // The "|" parts the lines of a heading. Places that need one line replace it with a blank.
    if (kolumna >= PunktyZdarzenia1 && kolumna <= PunktyZdarzenia4)
        return QStringLiteral("Punkty|") + podpis(kolumna - PunktyZdarzenia1 + 1);
    switch (kolumna) {
    case Poczatek:
        return QStringLiteral("Początek");
    case Czas:
        return QStringLiteral("Czas");
    case Dystans:
        return QStringLiteral("Dystans");
    case 4:
        return QStringLiteral("Obroty|Alarmowe");
    case 5:
        return QStringLiteral("Obroty|Wysokie");
    case 6:
        return QStringLiteral("Obroty|Optymalne");
    case 7:
        return QStringLiteral("Obroty|Niskie");
    case 8:
        return QStringLiteral("Obroty|Jałowe");
    case Przekroczenia:
        return QStringLiteral("Przekr.|Prędkości");
    case SkadDokad:
        return QStringLiteral("Skąd|Dokąd");
    case 15:
        return QStringLiteral("Punkty|Obroty|Alarmowe");
    case 16:
        return QStringLiteral("Punkty|Obroty|Wysokie");
    case 17:
        return QStringLiteral("Punkty|Obroty|Optymalne");
    case 18:
        return QStringLiteral("Punkty|Obroty|Niskie");
    case 19:
        return QStringLiteral("Punkty|Obroty|Jałowe");
    case PunktyMaxV:
        return QStringLiteral("Punkty|MaxV");
    case Suma:
        return QStringLiteral("Suma");
    case Styl:
        return QStringLiteral("Styl");
    case GlownyCzynnik:
        return QStringLiteral("Główny|czynnik");
    case PredkoscSrednia:
        return QStringLiteral("Prędkość|Średnia");
    case SrednieZuzycie:
        return QStringLiteral("Średnie|Zużycie");
    case SrednieZuzycieCAN:
        return QStringLiteral("Średnie|Zużycie (CAN)");
    case Norma:
        return QStringLiteral("Norma|spalania");
    case Ekonomika:
        return QStringLiteral("Ekonomika");
    case PredkoscMaksymalna:
        return QStringLiteral("Prędkość|Maksymalna");
    case LimitPredkosci:
        return QStringLiteral("Limit|Prędkości");
    case ProgJalowych:
        return QStringLiteral("Próg|Jałowych");
    case ProgDolny:
        return QStringLiteral("Dolny próg|Standardowych");
    case ProgGorny:
        return QStringLiteral("Górny próg|Standardowych");
    case ProgAlarmowy:
        return QStringLiteral("Próg obrotów|Alarmowych");
    default:
        return {};
    }
}

void TKolumnyStyliJazdy::Komorka(int kolumna, const TRekRpEVStylJazdy &w, TKomorkaDruku &k) const
{
    const TRekJazdaSJ &j = w.Jazda;
    const bool jazda = w.Rodzaj == TRekRpEVStylJazdy::kJazda;
    const bool podsumowanie = w.Rodzaj == TRekRpEVStylJazdy::kPodsumowanie;
    if (w.Rodzaj == TRekRpEVStylJazdy::kNaglowek) {
        // the vehicle's heading row: dark red across, its text in the first column only
        k.Tlo = kTloNaglowkaPojazdu;
        k.Kolor = velmo::kKolorBialy;
        k.Tekst = kolumna == Poczatek ? QStringLiteral("Pojazd: ") + w.NazwaPojazdu.Tekst()
                                      : QString();
        return;
    }
    // Every cell starts from plain colours and no text, so a reused k carries nothing over from
    // the cell drawn before. The cases below set only what differs, and a case without a value
    // leaves the cell blank.
    k.Tlo = kTloWiersza;
    k.Kolor = velmo::kKolorCzarny;
    k.Tekst.clear();
    auto liczba = [](std::int64_t v) {
        return QString::number(v);
    };
    if (kolumna >= ObrotyAlarmowe && kolumna <= ObrotyJalowe) {
        // No percentage is shown when there is no time with engine-speed data, which keeps that
        // apart from a true "0%".
        if (const auto p = kolSJProcent(j, kolumna - ObrotyAlarmowe))
            k.Tekst = liczba(*p) + u'%';
        return;
    }
    if (kolumna >= Zdarzenie1 && kolumna <= Zdarzenie4) {
        k.Tekst = liczba(TOObslRaportEVStyliJazdy::LiczbaZdarzen(
                j, Kontekst.Zdarzenia[static_cast<size_t>(kolumna - Zdarzenie1)].Rodzaj));
        return;
    }
    if (kolumna >= PunktyAlarmowe && kolumna <= Suma) {
        k.Tekst = liczba(kolSJPunkty(w, kolumna));
        return;
    }
    switch (kolumna) {
    case Poczatek:
        if (jazda) {
            const int dzien = Robocze::DzienTygodnia(j.Start);
            k.Tekst = kolSJTekst(Robocze::NazwaDnia(dzien)) + QStringLiteral(" \\ ")
                      + kolSJTekst(Robocze::DataCzasTekstKrotki(j.Start));
            // Day 7 is tested first because it is odd too. After that days 1, 3 and 5 share one
            // background and 2, 4 and 6 the other, so neighbouring days can be told apart.
            k.Tlo = (dzien == 7) ? kTloNiedzieli
                                 : (dzien % 2 == 1 ? kTloDniaPnSrPt : kTloDniaWtCzSo);
        } else if (podsumowanie) {
            // With one vehicle, or with details shown for several, the general caption is used.
            // Otherwise the summary carries the vehicle's name, as the rows would all read the
            // same.
            k.Tekst = Kontekst.LiczbaPojazdow <= 1 || Kontekst.SzczegolyWielu
                              ? QStringLiteral("Podsumowanie okresu")
                              : w.NazwaPojazdu.Tekst();
        }
        return;
    case Czas:
        k.Tekst = kolSJTekst(Robocze::CzasTrwaniaTekst(kolSJCzasTrwania(w)));
        return;
    case Dystans:
        k.Tekst = liczba(j.Dystans) + QStringLiteral("km");
        return;
    case Przekroczenia:
        k.Tekst = liczba(j.Przekroczenia);
        return;
    case SkadDokad:
        if (jazda)
            k.Tekst = w.MiejsceStart() + QStringLiteral(" - ") + w.MiejsceKoniec();
        return;
    case Styl:
        k.Tekst = w.Styl.Tekst();
        k.Tlo = w.KolorStylu;
        return;
    case GlownyCzynnik:
        // Components are counted from 1, and a number out of range leaves the cell blank.
        // Component 1 takes the heading of ObrotyAlarmowe, so the columns from there on must keep
        // the order of the components.
        if (w.Dominujacy >= 1 && w.Dominujacy <= TRekRpEVStylJazdy::kSkladniki)
            k.Tekst = Naglowek(ObrotyAlarmowe - 1 + w.Dominujacy).replace(u'|', u' ');
        return;
    case PredkoscSrednia:
        if (const auto v = kolSJPredkosc(w))
            k.Tekst = liczba(*v) + QStringLiteral("km/h");
        // Tested apart from the speed, so a ride too short to have a speed still shows its
        // template.
        if (jazda && w.SzablonJazdy != 0)
            k.Tekst += QStringLiteral(" (") + w.Szablon() + u')';
        return;
    case SrednieZuzycie:
        k.Tekst = kolSJZuzycie(w.SrednieZuzycie);
        return;
    case SrednieZuzycieCAN:
        k.Tekst = kolSJZuzycie(w.SrednieZuzycieCAN);
        return;
    case Norma:
        if (podsumowanie)
            k.Tekst = kolSJZuzycie(w.NormaZuzycia);
        return;
    case Ekonomika:
        // The class is counted from 1 while the array starts at 0. The range test also guards
        // Parametry, which has to be set in every summary with a class from 1 to 4.
        if (podsumowanie && w.KlasaEkonomii >= 1 && w.KlasaEkonomii <= 4) {
            const TKlasaSJ &klasa = w.Parametry->Ekonomia[static_cast<size_t>(w.KlasaEkonomii - 1)];
            k.Tekst = klasa.Nazwa;
            k.Tlo = klasa.Kolor;
        }
        return;
    case PredkoscMaksymalna:
        k.Tekst = liczba(j.PredkoscMax) + QStringLiteral("km/h");
        return;
    case LimitPredkosci:
        k.Tekst = liczba(w.LimitPredkosci);
        return;
    case ProgJalowych:
        k.Tekst = liczba(w.ProgJalowy);
        return;
    case ProgDolny:
        k.Tekst = liczba(w.ProgDolny);
        return;
    case ProgGorny:
        k.Tekst = liczba(w.ProgGorny);
        return;
    case ProgAlarmowy:
        k.Tekst = liczba(w.ProgAlarmowy);
        return;
    default:
        return;
    }
}

const TRekRpEVStylJazdy *TKolumnyStyliJazdy::Wiersz(int wiersz) const
{
    // Rows are counted from 1 because row 0 is the heading. Without rows, or beyond the view, the
    // answer is null and the callers draw nothing.
    if (!m_wiersze || wiersz < 1 || wiersz > static_cast<int>(m_widok.size()))
        return nullptr;
    // The number on screen is translated through m_widok, so it follows the current sorting.
    const size_t i = static_cast<size_t>(m_widok[static_cast<size_t>(wiersz - 1)]);
    // the window may have freed its rows before it handed over the new ones
    if (i >= m_wiersze->size())
        return nullptr;
    return (*m_wiersze)[i].get();
}

int TKolumnyStyliJazdy::LiczbaWierszy() const
{
    // An empty report still counts one row. Wiersz returns null for it, so its cells are left as
    // they were passed in.
    return std::max(1, static_cast<int>(m_widok.size()));
}

void TKolumnyStyliJazdy::TekstKomorki(int kolumnaEkranu, int wiersz, TKomorkaDruku &k) const
{
    // Positions from m_liczbaKolumn on belong to columns that were filtered out. They count as
    // Brak, and k is then returned untouched.
    const int kolumna = kolumnaEkranu < m_liczbaKolumn ? m_kolejnosc.KolumnaNaPozycji(kolumnaEkranu)
                                                       : KolumnySJ::Brak;
    if (kolumna == KolumnySJ::Brak)
        return;
    if (wiersz == 0) {
        k.Tekst = Naglowek(kolumna);
        k.Tlo = KolumnySJ::KolorNaglowka(kolumna);
        k.Kolor = velmo::kKolorBialy;
        return;
    }
    if (const TRekRpEVStylJazdy *w = Wiersz(wiersz))
        Komorka(kolumna, *w, k);
}

TFunkcjaKomorki TKolumnyStyliJazdy::FunkcjaKomorki() const
{
    // The returned function holds a bare pointer to this object, so it must not be called after
    // the object is gone. It reads the state at the time of the call, so a later sort or new order
    // shows without fetching it again.
    return [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        TekstKomorki(kolumna, wiersz, k);
    };
}

// --- the order -----------------------------------------------------------------------------------

void TKolumnyStyliJazdy::WczytajKolejnosc()
{
    m_kolejnosc.PrzygotujKolejnosc();
    // Only the number 0 is dropped at this point. The user's choice of columns is not applied
    // until UlozKolumny runs.
    m_liczbaKolumn = m_kolejnosc.OdfiltrujKolumny([](int id) { return id != KolumnySJ::Brak; });
}

void TKolumnyStyliJazdy::PrzygotujWybor()
{
    // Emptied first so that a repeated call does not add the columns twice.
    m_wybor.Wyczysc();
    for (int k = 1; k <= KolumnySJ::kLiczbaKolumn; ++k)
        m_wybor.DodajKolumne(Naglowek(k).replace(u'|', u' '));
    m_wybor.Wczytaj();
}

bool TKolumnyStyliJazdy::CzyWidoczna(int kolumna) const
{
    if (kolumna < 1 || kolumna > KolumnySJ::kLiczbaKolumn)
        return false;
    // The two average consumption columns need both more than one vehicle and the option in
    // Kontekst. Even then the user's own choice below still decides.
    if ((kolumna == KolumnySJ::SrednieZuzycie || kolumna == KolumnySJ::SrednieZuzycieCAN)
        && !(Kontekst.LiczbaPojazdow > 1 && Kontekst.SrednieZuzycie))
        return false;
    return m_wybor.CzyWidoczna(kolumna - 1);
}

int TKolumnyStyliJazdy::UlozKolumny()
{
    // Columns dropped by an earlier filtering are put back before the new one. Without this a
    // column once hidden could not return when it is chosen again.
    m_kolejnosc.UzupelnijKolejnosc();
    m_liczbaKolumn = m_kolejnosc.OdfiltrujKolumny([this](int id) { return CzyWidoczna(id); });
    return m_liczbaKolumn;
}

bool TKolumnyStyliJazdy::PrzesunKolumne(int z, int na)
{
    // Only positions of visible columns may be moved or serve as a target.
    if (z < 0 || na < 0 || z >= m_liczbaKolumn || na >= m_liczbaKolumn)
        return false;
    if (!m_kolejnosc.PrzesunKolumne(z, na))
        return false;
    // The order has already changed when it is saved, so a failure to save leaves the move in
    // place for this object.
    return m_kolejnosc.ZapiszKolejnosc();
}

// --- sorting -------------------------------------------------------------------------------------

void TKolumnyStyliJazdy::SortujDomyslnie()
{
    if (!m_wiersze)
        return;
    const TWiersze &w = *m_wiersze;
    // Sorts by vehicle name, then by the numeric value of the row kind, then rides by start. The
    // indices are used without a bounds check, unlike in Wiersz, so the view must have been built
    // for the rows now held.
    std::stable_sort(m_widok.begin(), m_widok.end(), [&w](int ia, int ib) {
        const TRekRpEVStylJazdy &a = *w[static_cast<size_t>(ia)];
        const TRekRpEVStylJazdy &b = *w[static_cast<size_t>(ib)];
        if (const int c = kolSJPorownajNazwy(a, b); c != 0)
            return c < 0;
        if (a.Rodzaj != b.Rodzaj)
            return a.Rodzaj < b.Rodzaj;
        if (a.Rodzaj == TRekRpEVStylJazdy::kJazda)
            return a.Jazda.Start < b.Jazda.Start;
        // Two rows of the same vehicle and kind that are not rides count as equal, and the stable
        // sort keeps their order.
        return false;
    });
}

bool TKolumnyStyliJazdy::SortujWgKolumny(int kolumnaEkranu)
{
    // A position outside the visible columns becomes Brak, which the sortable check below refuses
    // before the shared state is touched.
    const int kolumna = kolumnaEkranu >= 0 && kolumnaEkranu < m_liczbaKolumn
                                ? m_kolejnosc.KolumnaNaPozycji(kolumnaEkranu)
                                : KolumnySJ::Brak;
    if (!kolSJSortowalna(kolumna))
        return false;
    TStanSortowaniaSJ &stan = StanSortowaniaSJ();
    // The first call for a column sorts ascending, the next for the same column descending, and
    // another column starts ascending again. With calls for 3, 3, 9 the directions are up, down,
    // up.
    if (stan.Klucz == kolumna) {
        stan.Malejaco = !stan.Malejaco;
    } else {
        stan.Klucz = kolumna;
        stan.Malejaco = false;
    }
    // The state is updated before this test, so a call without rows still records the column and
    // direction and reports success.
    if (!m_wiersze)
        return true;
    const TWiersze &w = *m_wiersze;
    std::vector<std::pair<TKluczSJ, int>> klucze;
    klucze.reserve(m_widok.size());
    // Keys are worked out once per row, not once per comparison. Each is taken without a test
    // because kolSJSortowalna has let through only columns that have one.
    for (int i : m_widok)
        klucze.emplace_back(*kolSJKlucz(kolumna, *w[static_cast<size_t>(i)], Kontekst), i);
    const bool malejaco = stan.Malejaco;
    std::stable_sort(klucze.begin(), klucze.end(), [&](const auto &a, const auto &b) {
        int c = kolSJPorownaj(a.first, b.first);
        // Equal keys are ordered by vehicle name, and that order is reversed along with the keys
        // when descending. Rows equal in both keep the order they had in the view, so an earlier
        // sort still shows through.
        if (c == 0)
            c = kolSJPorownajNazwy(*w[static_cast<size_t>(a.second)],
                                   *w[static_cast<size_t>(b.second)]);
        // Both directions use a strict comparison, as the sort requires. Negating the ascending
        // result instead would make equal rows come before each other.
        return malejaco ? c > 0 : c < 0;
    });
    for (size_t i = 0; i < klucze.size(); ++i)
        m_widok[i] = klucze[i].second;
    return true;
}

// --- the summary grid ----------------------------------------------------------------------------

int TKolumnyStyliJazdy::WierszePodsumowania() const
{
    if (Kontekst.LiczbaPojazdow <= 1)
        return KolumnySJ::kWierszePodsumowania;
    // With several vehicles there is a heading and one row per style, so a missing style list
    // leaves the heading alone.
    return 1 + (m_style ? static_cast<int>(m_style->size()) : 0);
}

void TKolumnyStyliJazdy::TekstPodsumowania(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    if (kolumna < 0 || kolumna > 1)
        return;
    if (wiersz == 0) {
        k.Tlo = KolumnySJ::kNaglowekA;
        k.Kolor = velmo::kKolorBialy;
        if (Kontekst.LiczbaPojazdow <= 1)
            k.Tekst = kolumna == 0 ? QStringLiteral("Parametr") : QStringLiteral("Wartość");
        else
            k.Tekst = kolumna == 0 ? QStringLiteral("Styl") : QStringLiteral("Ilość");
        return;
    }
    // The colours are set before any test that may leave, so rows without a text still get their
    // background.
    k.Tlo = kolumna == 0 ? KolumnySJ::kTloEtykiety : KolumnySJ::kTloWiersza;
    k.Kolor = velmo::kKolorCzarny;
    if (Kontekst.LiczbaPojazdow > 1) {
        if (!m_style || wiersz > static_cast<int>(m_style->size()))
            return;
        const TPozycjaStyluSJ &s = (*m_style)[static_cast<size_t>(wiersz - 1)];
        if (kolumna == 0) {
            k.Tekst = s.Nazwa;
            k.Tlo = s.Kolor;
        } else {
            k.Tekst = QString::number(s.Liczba);
        }
        return;
    }
    // Also protects the label table below, which has exactly this many entries.
    if (wiersz >= KolumnySJ::kWierszePodsumowania)
        return;
    auto podpisZdarzenia = [this](int n) {
        QString t = Kontekst.Zdarzenia[static_cast<size_t>(n - 1)].Naglowek;
        return t.isEmpty() ? kolSJDefiniowalne(n) : t.replace(u'|', u' ');
    };
    // The index is the row number and must agree with the switch below. Rows 2, 5 and 11 have no
    // text and serve as spacers, row 0 is the heading handled above, and rows 13 to 16 take their
    // captions from the events.
    static const char *const kEtykiety[KolumnySJ::kWierszePodsumowania] = {
            nullptr,
            "Ogólny styl",
            nullptr,
            "Łączny czas jazd",
            "Łączny dystans jazd",
            nullptr,
            "% obrotów alarmowych",
            "% obrotów wysokich",
            "% obrotów optymalnych",
            "% obrotów niskich",
            "% obrotów jałowych",
            nullptr,
            "Ilość przekroczeń prędkości",
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            "Średnia prędkość",
            "Średnia suma punktów",
    };
    if (kolumna == 0) {
        // Row 13 is event 1 and row 16 is event 4.
        if (wiersz >= 13 && wiersz <= 16)
            k.Tekst = podpisZdarzenia(wiersz - 12);
        else if (kEtykiety[wiersz])
            k.Tekst = QString::fromUtf8(kEtykiety[wiersz]);
        return;
    }
    // The labels are drawn even without a summary; only the values stay blank.
    if (!m_podsumowanie)
        return;
    const TRekRpEVStylJazdy &p = *m_podsumowanie;
    const TRekJazdaSJ &j = p.Jazda;
    switch (wiersz) {
    case 1:
        k.Tekst = p.Styl;
        k.Tlo = p.KolorStylu;
        return;
    case 3:
        // In a summary Jazda.Start is the summed driving time, not a moment.
        k.Tekst = kolSJTekst(Robocze::CzasTrwaniaTekst(j.Start));
        return;
    case 4:
        k.Tekst = QString::number(j.Dystans) + QStringLiteral("km");
        return;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        // Row 6 is class 0 and row 10 class 4, in the order of kolSJProcent.
        if (const auto pr = kolSJProcent(j, wiersz - 6))
            k.Tekst = QString::number(*pr) + u'%';
        return;
    case 12:
        k.Tekst = QString::number(j.Przekroczenia);
        return;
    case 13:
    case 14:
    case 15:
    case 16:
        k.Tekst = QString::number(TOObslRaportEVStyliJazdy::LiczbaZdarzen(
                j, Kontekst.Zdarzenia[static_cast<size_t>(wiersz - 13)].Rodzaj));
        return;
    case 17: {
        // The same reckoning as in kolSJPredkosc, here directly from the summed time: 150 km in
        // 120 minutes give 75 km/h. Under one whole minute the cell stays blank.
        const std::int64_t minuty = kolSJMinuty(j.Start);
        if (minuty > 0)
            k.Tekst = QString::number(velmo::roundHalfEvenToInt(
                              static_cast<double>(j.Dystans) * 60.0 / static_cast<double>(minuty)))
                      + QStringLiteral("km/h");
        return;
    }
    case 18:
        k.Tekst = QString::number(p.PSM);
        return;
    default:
        return;
    }
}

TFunkcjaKomorki TKolumnyStyliJazdy::FunkcjaPodsumowania() const
{
    // Bound to this object like the function of the main grid, so it too must not outlive it.
    return [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        TekstPodsumowania(kolumna, wiersz, k);
    };
}

// --- the outputs ---------------------------------------------------------------------------------

void TKolumnyStyliJazdy::UstawTabele(TDrukPDFRdzen &druk) const
{
    // The column count is copied at this moment, so the table has to be set again after
    // UlozKolumny or a change of rows. The cell function stored in druk points back to this
    // object, which must exist for as long as druk may call it.
    druk.LiczbaKolumn = m_liczbaKolumn;
    druk.OstatniWiersz = LiczbaWierszy();
    // the writers draw a heading on one line and drop its "|": the lines are parted by a blank,
    // as the column chooser shows them
    druk.Komorka = [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        TekstKomorki(kolumna, wiersz, k);
        if (wiersz == 0)
            k.Tekst.replace(u'|', u' ');
    };
}

QStringList TKolumnyStyliJazdy::TytulyPDF(const QString &tekstPojazdu)
{
    return {QStringLiteral("Raport stylu jazdy"), QStringLiteral("Pojazd: ") + tekstPojazdu};
}

QString TKolumnyStyliJazdy::TytulCSV(const QString &tekstPojazdu)
{
    return tekstPojazdu + QStringLiteral(" Raport stylu jazdy dla pojazdu:") + tekstPojazdu;
}

WynikEksportu TKolumnyStyliJazdy::EksportujPDF(TDrukPDFRdzen &druk, const QString &tekstPojazdu,
                                               const QString &plik) const
{
    // Set before each export, so the file shows the columns, order and sorting that the grid has
    // now.
    UstawTabele(druk);
    return druk.Eksportuj(TytulyPDF(tekstPojazdu), false, plik);
}

WynikEksportu TKolumnyStyliJazdy::EksportujCSV(TDrukPDFRdzen &druk,
                                               const QString &tekstPojazdu) const
{
    UstawTabele(druk);
    // The title must be in place before the writer starts, since the export call takes no title of
    // its own.
    druk.TytulCSV = TytulCSV(tekstPojazdu);
    return druk.EksportujCSVDoPliku();
}
