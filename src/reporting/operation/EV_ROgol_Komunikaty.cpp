/*
 * Splits a vehicle's time-ordered events into runs during which a status keeps the same text, and
 * gathers the figures of runs with equal text in one row. WyznaczKomunikator follows several
 * statuses side by side and hands each finished run to dodajPrzebieg. Zakoncz is called on the
 * rows only when all runs are in, because the averages need final totals and maxima.
 * KomorkaKomunikator prints the rows and Pokazana decides which columns appear, both using the
 * same column numbers.
 */
#include "reporting/operation/EV_ROgol_Komunikaty.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "events/ObliczPodsumowanie.h"

#include <algorithm>
#include <array>

namespace EV_ROgol_Komunikaty {

namespace {

// The state of one status during the scan. Id -1 marks a free slot; Poczatek is the index of the
// event where the current text began, -1 until there is one.
struct Slot
{
    std::int32_t Id = -1;
    QString Tekst;
    QByteArray Klucz; // the text's bytes, as the rows are ordered
    int Poczatek = -1;
};

// Adds the run from event a to event b to the row of its text. An empty run leaves before it can
// create a row or raise Ilosc; without oblicz the run is still counted, with a zeroed summary.
void dodajPrzebieg(int a, int b, const QString &tekst, const QByteArray &klucz,
                   const TObliczZakres &oblicz, ListaStanow &lista)
{
    if (a >= b)
        return;
    TRekEV_PodsumowanieOgolne s;
    EVObliczenia::ZerujPodsumowanie(s);
    if (oblicz)
        oblicz(a, b, s);
    // the row of that exact text, or a new one before the first greater text
    auto it = std::lower_bound(lista.begin(), lista.end(), klucz, [](const auto &w, const QByteArray &k) {
        return velmo::toCp1250(w->Tekst) < k;
    });
    if (it == lista.end() || velmo::toCp1250((*it)->Tekst) != klucz) {
        auto w = std::make_unique<TRekPodsumowanieRQ1>();
        w->Tekst = tekst;
        // Inserting at the found position keeps the list sorted by the same bytes, which
        // lower_bound relies on for the next run.
        it = lista.insert(it, std::move(w));
    }
    TRekPodsumowanieRQ1 &w = **it;
    const auto suma = [](std::int32_t x, std::int64_t y) {
        return static_cast<std::int32_t>(std::int64_t(x) + y);
    };
    w.Ilosc += 1;
    w.Czas += s.CzasOkresu();
    w.CzasJazdy += s.CzasJazdy();
    w.Dystans = suma(w.Dystans, s.Dystans());
    w.Tankowania = suma(w.Tankowania, s.LiczbaTankowan());
    w.Ubytki = suma(w.Ubytki, s.LiczbaUbytkow());
    w.Zatankowano += s.Tankowania();
    w.Ubylo += s.Ubytki();
    w.PrzekroczeniaPredkosci = suma(w.PrzekroczeniaPredkosci, s.LiczbaAlarmowPredkosci());
    w.PrzekroczeniaObrotow = suma(w.PrzekroczeniaObrotow, s.LiczbaAlarmowObrotow());
    w.ZanikiZasilania = suma(w.ZanikiZasilania, s.LiczbaB12());
    w.ZuzycieCAN += s.ZuzycieLicznik();
    // Maxima are merged, not added; Zakoncz later uses the top speed as the limit of the average.
    w.MaxPredkosc = std::max(w.MaxPredkosc, s.MaxPredkosc());
    w.MaxObroty = std::max(w.MaxObroty, s.MaxObroty());
}

} // namespace

// Derives the averages from a row's totals, so long runs weigh more than short ones. For 90000 m
// in 75 minutes the speed is 90000 * 60 / 75 / 1000 = 72, capped at the row's top speed. Under one
// minute of driving the speed is left as it was, which also avoids a division by zero.
void Zakoncz(TRekPodsumowanieRQ1 &w)
{
    const std::int64_t minuty = Robocze::RoznicaMinut(w.CzasJazdy);
    if (minuty >= 1) {
        // distance x 60 passes 32 bits beyond 35,791 km: the product is taken wide
        const std::int64_t v = std::int64_t(w.Dystans) * 60 / minuty / 1000;
        w.SredniaPredkosc = static_cast<std::int32_t>(std::min<std::int64_t>(v, w.MaxPredkosc));
    }
    // Dystans is in metres, so dividing by 100000 gives hundreds of kilometres: 12 L over 50000 m
    // is 12 / 0.5 = 24 L/100km.
    if (w.Dystans > 0)
        w.SrednieCAN = w.ZuzycieCAN / (w.Dystans / 100000.0);
}

void WyznaczKomunikator(const std::vector<TRekZdarzenie> &z, TDateTime koniec, TDateTime poczatek,
                        const std::function<QString(std::int32_t)> &nazwaStatusu,
                        const TObliczZakres &oblicz, ListaStanow &lista)
{
    lista.clear();
    // A slot stays with its status until the end of the call, so once kSloty different ids have
    // been met, events with further ids are skipped.
    std::array<Slot, kSloty> sloty;
    int ostatnie = -1;
    for (int i = 0; i < int(z.size()); ++i) {
        const TRekZdarzenie &e = z[size_t(i)];
        if (e.Czas() < poczatek)
            continue;
        if (e.Czas() > koniec)
            break;
        // Set before the id is checked, so that events without a status also move the point where
        // open runs are closed.
        ostatnie = i;
        const std::int32_t id = e.KodZdarzenia();
        if (id <= 0)
            continue;
        auto s = std::find_if(sloty.begin(), sloty.end(), [id](const Slot &x) { return x.Id == id; });
        if (s == sloty.end()) {
            s = std::find_if(sloty.begin(), sloty.end(), [](const Slot &x) { return x.Id == -1; });
            if (s == sloty.end())
                continue; // every slot held by another status
            s->Id = id;
        }
        // The text holds at least the colon and space, so it differs from a new slot's empty text
        // and the first event of a status starts a run.
        const QString tekst = (nazwaStatusu ? nazwaStatusu(id) : QString()) + QStringLiteral(": ")
                              + velmo::fromCp1250(e.TekstZdarzenia());
        // A repeated text extends the current run; it does not count as a new one.
        if (tekst == s->Tekst)
            continue;
        // The event that changes the text ends the old run and begins the new one. With text A at
        // event 2, B at event 6 and the last event 9, A gets the run 2 to 6 and B the run 6 to 9.
        if (s->Poczatek >= 0)
            dodajPrzebieg(s->Poczatek, i, s->Tekst, s->Klucz, oblicz, lista);
        s->Tekst = tekst;
        s->Klucz = velmo::toCp1250(tekst);
        s->Poczatek = i;
    }
    // Runs still open are closed at the last event of the period. A text that first appears on
    // that very event has no length and adds nothing.
    if (ostatnie >= 0)
        for (const Slot &s : sloty)
            if (s.Id != -1 && s.Poczatek >= 0 && s.Poczatek < ostatnie)
                dodajPrzebieg(s.Poczatek, ostatnie, s.Tekst, s.Klucz, oblicz, lista);
    for (auto &w : lista)
        Zakoncz(*w);
}

void KomorkaKomunikator(int rodzaj, int wiersz, const ListaStanow &lista, bool eksportCSV,
                        TKomorkaDruku &k)
{
    static const char *const kNaglowki[kRodzaje] = {
            "Stan", "Ilość", "Czas", "Czas |jazdy", "Dystans", "Zatankowano", "Ubyło", "Tankowania",
            "Ubytki", "V max", "V śred.", "Il. przekr. |Prędkości", "Obroty |maks.",
            "Il. przekr. |obrotów", "Il. zanik. |zasilania", "Zuzycie |(can)", "Śr. zuż. |(can)"};
    k = TKomorkaDruku{};
    k.Rozmiar = 10;
    if (rodzaj < 0 || rodzaj >= kRodzaje)
        return;
    if (wiersz == 0) {
        k.Tekst = QString::fromUtf8(kNaglowki[rodzaj]);
        k.Tlo = velmo::kolorRGB(242, 0, 71);
        k.Kolor = velmo::kKolorBialy;
        return;
    }
    // Set before the range check, so rows past the list are empty but keep the grid's background.
    k.Tlo = velmo::kolorRGB(255, 251, 240);
    if (wiersz < 1 || wiersz > int(lista.size()))
        return;
    const TRekPodsumowanieRQ1 &w = *lista[size_t(wiersz - 1)];
    // Units are dropped for CSV so that the cells of the numeric columns hold the bare value.
    const auto u = [eksportCSV](const char *j) {
        return eksportCSV ? QString() : QString::fromLatin1(j);
    };
    const auto t = [](const QByteArray &b) { return velmo::fromCp1250(b); };
    const auto n = [](std::int64_t v) { return QString::number(v); };
    switch (rodzaj) {
    case 0: k.Tekst = w.Tekst; break;
    case 1: k.Tekst = n(w.Ilosc); break;
    case 2: k.Tekst = t(Robocze::CzasTrwaniaTekst(w.Czas)); break;
    case 3: k.Tekst = t(Robocze::CzasTrwaniaTekst(w.CzasJazdy)); break;
    case 4: k.Tekst = t(Robocze::DystansTekst(w.Dystans)) + u("km   "); break;
    case 5: k.Tekst = t(Robocze::LiczbaTekst1(w.Zatankowano)) + u("L"); break;
    case 6: k.Tekst = t(Robocze::LiczbaTekst1(w.Ubylo)) + u("L"); break;
    case 7: k.Tekst = n(w.Tankowania); break;
    case 8: k.Tekst = n(w.Ubytki); break;
    case 9: k.Tekst = n(w.MaxPredkosc) + u("km/h"); break;
    case 10: k.Tekst = n(w.SredniaPredkosc) + u("km/h"); break;
    case 11: k.Tekst = n(w.PrzekroczeniaPredkosci); break;
    case 12: k.Tekst = n(w.MaxObroty) + u("rpm"); break;
    case 13: k.Tekst = n(w.PrzekroczeniaObrotow); break;
    case 14: k.Tekst = n(w.ZanikiZasilania); break;
    case 15: k.Tekst = t(Robocze::LiczbaTekst1(w.ZuzycieCAN)) + u("L"); break;
    case 16: k.Tekst = t(Robocze::LiczbaTekst1(w.SrednieCAN)) + u("L/100km"); break;
    default: break;
    }
}

// Tells whether a column is shown. The entries of kWpisy follow the column numbers of
// KomorkaKomunikator, so a column added or moved there must change here too.
bool Pokazana(int rodzaj, const std::function<bool(const QString &)> &zaznaczona)
{
    static const char *const kWpisy[kRodzaje] = {
            nullptr, nullptr, "Czas", "Czas jazdy", "Dystans", "Zatankowano", "Ubyło", "Tankowania",
            "Ubytki", "Prędkość maksymalna", "Prędkość średnia", "Ilość przekroczenia prędkości",
            "Obroty maksymalne", "Ilość przekroczenia obrotów", "Ilość zaników zasilania",
            "Zużycie (can)", "Średnie zużycie (can)"};
    if (rodzaj < 0 || rodzaj >= kRodzaje)
        return false;
    // The text and count columns have no entry and cannot be switched off.
    if (!kWpisy[rodzaj])
        return true;
    // Without a predicate every column is shown. Otherwise the entry's text is the key it is asked
    // about, so rewording an entry changes the question.
    return !zaznaczona || zaznaczona(QString::fromUtf8(kWpisy[rodzaj]));
}

} // namespace EV_ROgol_Komunikaty
