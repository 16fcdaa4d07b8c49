/*
 * Turns the cached events of a vehicle into finished interval rows, and does so for several
 * vehicles on the fleet runner. For each job the events are loaded and prepared, wrapped into
 * items, searched for the selected definitions, and the rows found are widened, merged, filtered,
 * numbered, summed, described and sorted, in that order. Rows refer to events by pointer and
 * index, so the event list must outlive them. Workers share the definitions, settings and names by
 * reference and write only their own result; the rows are gathered into one list after the runner
 * returns.
 */
#include "reporting/intervals/EV_RPrzedz_Obliczenia.h"

#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "events/IndeksCacheE.h"
#include "events/UruchamiaczFloty.h"
#include "platform/UiServices.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "reporting/operation/EV_ROgol_Silnik.h"
#include "tables/BXML_FakturyTank.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>

namespace EV_RPrzedz {

namespace {

using R = TRekZdarzenie;

// Whole seconds from a to b, negative when b is earlier; no cap at one day, so limits and merge
// gaps of several days count as what they are.
std::int64_t sekundy(TDateTime a, TDateTime b)
{
    // The helper gets the absolute difference and the sign is put back afterwards, so overlapping
    // rows give a negative gap, which the merge relies on.
    const std::int64_t s = Robocze::RoznicaSekund(false, std::fabs(b - a));
    return b < a ? -s : s;
}

QString liczbaOgolna(double v)
{
    // Eight significant digits, not eight decimals: 52.2296756 becomes 52.229676, and trailing
    // zeros are dropped.
    return QString::number(v, 'g', 8);
}

} // namespace

bool TrybJednegoPojazdu(const TRekOpcjePrzedz &opcje, int wybranePojazdy)
{
    return !(opcje.przelacznik(TRekOpcjePrzedz::WielePoj) && wybranePojazdy != 1);
}

bool CzyWybrany(const TRekDefPrzedzialu &d, const ListaWyboru &wybor)
{
    if (wybor.empty())
        return true;
    // The first entry with the name decides, so a later duplicate is not looked at. A definition
    // that a non-empty choice does not mention is left out.
    for (const TPozycjaWyboru &p : wybor)
        if (p.Tekst == d.NZ)
            return p.Zaznaczona;
    return false;
}

TZadaniePojazdu PrzygotujZadanie(std::int32_t idPojazdu, const TUstawieniaObliczen &u,
                                 TOCacheDanychB *cache, const TOBXML_FakTank *faktury)
{
    // The global cache may be null too; the job then keeps its defaults, with SN 0 and no vehicle
    // name.
    if (!cache)
        cache = OCacheDanychB;
    TZadaniePojazdu z;
    z.IdPojazdu = idPojazdu;
    if (cache) {
        z.SN = cache->SNPojazdu(idPojazdu);
        z.TP1 = cache->PojazdTP1(idPojazdu);
        z.NazwaPojazdu = cache->NazwaPojazdu(idPojazdu).left(64);
        z.OpisyWejsc = cache->OpisyWejscPojazdu(idPojazdu);
    }
    // Must follow the block above, because the settings and the invoices are looked up by the SN
    // found there.
    z.Ustawienia = EVObliczenia::TUstawieniaPojazdu::Odczytaj(cache, z.SN);
    if (faktury) {
        std::vector<TRekBXML_FakTank *> lista;
        // Time parts are cut off and the end moves to the midnight after the last day: a last day
        // of 45000.75 gives the limit 45001.
        faktury->FakturyPojazduWOkresie(z.SN, lista, std::floor(u.PierwszyDzien),
                                        std::floor(u.OstatniDzien) + 1);
        for (const TRekBXML_FakTank *f : lista)
            z.Faktury.push_back({f->DATA, f->I_L});
    }
    return z;
}

void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &indeks, const TZadaniePojazdu &z,
                      const TUstawieniaObliczen &u, ListaZdarzen &lista)
{
    lista.clear();
    // The margin gives the detection events on both sides of the period, while the period itself
    // is passed separately in the context. A first day of 45000 starts the reading at 44998.
    const std::int64_t first = velmo::dayNumber(u.PierwszyDzien) - 2;
    const std::int64_t last = velmo::dayNumber(u.OstatniDzien) + 2;
    // the days' files read one after another would grow the list a day at a time, moving
    // megabytes and mapping and unmapping memory on every growth (which stalls every worker of
    // the fleet runner): the room for all of them is taken at once
    std::size_t bajty = 0;
    for (std::int64_t d = first; d <= last; ++d)
        for (const EV_Odczyt::TIndeksCacheE::Plik &f : indeks.pliki(z.SN, d))
            if (f.stempel == 0) {
                // A negative size would turn into a huge unsigned number. The sum only sets the
                // capacity, so an estimate that is too low costs a reallocation and not events.
                bajty += std::size_t(
                        std::max<qint64>(0, QFileInfo(indeks.folder() + f.nazwa).size()));
                break;
            }
    lista.reserve(bajty / TRekZdarzenie::kRozmiar);
    EV_Odczyt::CzytajDniKoncowe(indeks, z.SN, first, last, lista);
    // Both passes change what BudujElementy later reads from the records, so they have to finish
    // before any item is built.
    EVObliczenia::OznaczZmianyIdentyfikatorow(lista);
    // A function set here is called from the worker threads, for several vehicles at the same
    // time, each with its own list. When it is empty the engine's pass runs.
    if (u.WejsciaWirtualne)
        u.WejsciaWirtualne(z.SN, lista);
    else
        EVObliczenia::PrzetworzWejsciaWirtualne(z.SN, lista);
}

// Each item keeps the address of its record, so the list must not be reallocated or destroyed
// while the items are in use.
ListaElementow BudujElementy(const ListaZdarzen &lista, const TZadaniePojazdu &z, TNazwy &nazwy)
{
    ListaElementow el;
    el.reserve(lista.size());
    // every record read once: its item and the facts the detection and the durations read
    std::vector<TFaktZdarzenia> &fakty = el.FaktyDoWypelnienia();
    fakty.reserve(lista.size());
    // the texts of one input word and one code are the same at every event that has them: kept
    // once by the list, which the items refer to
    std::uint32_t ostatnieWejscia = 0;
    QString ostatnieNazwy, wspolneNazwy;
    std::int32_t ostatniKod = 0;
    QString ostatniaNazwa;
    for (const R &r : lista) {
        fakty.push_back(FaktZdarzenia(r));
        const std::uint32_t we = r.Wejscia() & 0xFFFFu;
        // The text is rebuilt only when the word differs from the previous event's. Word 0x0005
        // has bits 0 and 2 set and gives the names of inputs 1 and 3, joined by a comma.
        if (we != ostatnieWejscia) {
            ostatnieWejscia = we;
            ostatnieNazwy.clear();
            for (int n = 1; n <= 16; ++n)
                if (we & (1u << (n - 1))) {
                    if (!ostatnieNazwy.isEmpty())
                        ostatnieNazwy += QStringLiteral(", ");
                    ostatnieNazwy += z.OpisyWejsc[std::size_t(n - 1)].Nazwa;
                }
            wspolneNazwy = el.TekstWspolny(ostatnieNazwy);
        }
        const std::int32_t kod = r.KodZdarzenia();
        // An event without a code does not reset the remembered one, so the codes 7, 0, 7 look the
        // name up once.
        if (kod > 0 && kod != ostatniKod) {
            ostatniKod = kod;
            ostatniaNazwa = el.TekstWspolny(nazwy.NazwaZdarzenia(kod));
        }
        // the shared texts copied into the new item (no assignment over empty ones)
        el.push_back({&r, wspolneNazwy, kod > 0 ? ostatniaNazwa : QString()});
    }
    return el;
}

// Widens rows to the whole drive they start or end in, each end only if its definition asks for
// it. The index and the event pointer must move together, since later steps use both.
void DosunDoJazdy(ListaPrzedzialow &rows, const ListaZdarzen &lista)
{
    const auto b1 = [&](int i) {
        return lista[std::size_t(i)].Flaga1(R::F1_Jazda);
    };
    for (auto &p : rows) {
        const TRekDefPrzedzialu &d = *p->Definicja;
        // With the drive flag on events 3 to 8, a start at 5 moves back to 3 and an end at 5 moves
        // on to 8. An end on an event without the flag stays where it is, and the walk stops at
        // the ends of the list.
        if (d.SPJ && b1(p->IndeksPoczatku)) {
            int i = p->IndeksPoczatku;
            while (i > 0 && b1(i - 1))
                --i;
            p->IndeksPoczatku = i;
            p->ZdarzeniePoczatku = &lista[std::size_t(i)];
        }
        if (d.SKJ && b1(p->IndeksKonca)) {
            int i = p->IndeksKonca;
            while (i + 1 < int(lista.size()) && b1(i + 1))
                ++i;
            p->IndeksKonca = i;
            p->ZdarzenieKonca = &lista[std::size_t(i)];
        }
    }
}

// Expects the rows of a definition to stand together in time order, because each row is compared
// only with the last one kept. Limits are tested on merged rows, so short pieces can pass together
// where each alone would fail.
void ScalIFiltruj(ListaPrzedzialow &rows, int zrodloLicznika)
{
    // merge: consecutive rows of one definition closer than its gap
    ListaPrzedzialow scalone;
    for (auto &q : rows) {
        if (!scalone.empty()) {
            TRekPrzedzial &p = *scalone.back();
            const TRekDefPrzedzialu &d = *p.Definicja;
            // The gap is in minutes and exclusive: with MO = 5, 299 seconds merge and 300 do not.
            // Overlapping rows have a negative gap and merge as well, but with MO = 0 nothing
            // does. The kept row takes over the new end, so a chain of close rows collapses into
            // one.
            if (q->Definicja == p.Definicja && d.MO > 0
                && sekundy(p.ZdarzenieKonca->Czas(), q->ZdarzeniePoczatku->Czas())
                           < std::int64_t(d.MO) * 60) {
                p.ZdarzenieKonca = q->ZdarzenieKonca;
                p.IndeksKonca = q->IndeksKonca;
                p.ObszaryKonca = q->ObszaryKonca;
                p.PolozenieKonca = q->PolozenieKonca;
                continue; // q is freed with the old list
            }
        }
        scalone.push_back(std::move(q));
    }
    // limits
    ListaPrzedzialow zostaja;
    for (auto &p : scalone) {
        const TRekDefPrzedzialu &d = *p->Definicja;
        const std::int64_t czas = sekundy(p->ZdarzeniePoczatku->Czas(), p->ZdarzenieKonca->Czas());
        // The first reading is widened before the subtraction, so the difference is formed in 64
        // bits.
        const std::int64_t dystans
                = std::int64_t(EVObliczenia::LicznikWgZrodla(*p->ZdarzenieKonca, zrodloLicznika))
                  - EVObliczenia::LicznikWgZrodla(*p->ZdarzeniePoczatku, zrodloLicznika);
        // A limit of 0 is off and the bounds themselves are accepted: with MT = 10 a row of 600
        // seconds stays and one of 599 goes; with XT = 10 a row of 601 goes.
        const bool odrzuc = (d.MT > 0 && czas < std::int64_t(d.MT) * 60)
                            || (d.XT > 0 && czas > std::int64_t(d.XT) * 60)
                            || (d.MK > 0 && dystans < std::int64_t(d.MK) * 1000)
                            || (d.XK > 0 && dystans > std::int64_t(d.XK) * 1000);
        // Rejected rows leave before the numbering, so the numbers have no holes. Kept rows of
        // definitions A, A, B get 1, 2, 1.
        if (!odrzuc)
            zostaja.push_back(std::move(p));
    }
    // numbering
    for (std::size_t i = 0; i < zostaja.size(); ++i)
        zostaja[i]->Numer = i > 0 && zostaja[i - 1]->Definicja == zostaja[i]->Definicja
                                    ? zostaja[i - 1]->Numer + 1
                                    : 1;
    rows = std::move(zostaja);
}

namespace {

void sumyWiersza(TRekPrzedzial &p, ListaZdarzen &lista, const TZadaniePojazdu &z,
                 const EVObliczenia::TOpcjeObliczen &opcje, TNazwy &nazwy)
{
    const int first = p.IndeksPoczatku, last = p.IndeksKonca;
    // The times are copied before the split below, which receives the list for writing.
    const TDateTime od = lista[std::size_t(first)].Czas(), do_ = lista[std::size_t(last)].Czas();
    if (EVObliczenia::JestJazdaNaMagnesie(lista, first, last))
        EVObliczenia::PodzielNaGranicachOkresu(lista, od, do_);
    TRekEV_PodsumowanieOgolne &s = p.Podsumowanie;
    EVObliczenia::ZerujPodsumowanie(s);
    EVObliczenia::ObliczPodsumowanie(lista, first, last, z.Ustawienia, od, do_, opcje, s);
    // the maximum from both sources: the speed alarms' maxima and every event's speed
    EVObliczenia::MaxPredkoscZakresu(lista, first, last, true, true, s);
    // Has to be set before PoprawSredniaPredkosc compares the average with it.
    s.UstawMaxPredkosc(s.MaxPredkoscAlarmu());

    QStringList kierowcy;
    for (int i = first; i <= last; ++i)
        for (int k = 1; k <= 4; ++k) {
            const std::int32_t id = lista[std::size_t(i)].Id(k);
            if (id <= 0)
                continue;
            const QString n = nazwy.NazwaKierowcyPojazdu(z.IdPojazdu, id);
            // Duplicates are recognised by name, so two identifiers with the same name appear
            // once.
            if (!kierowcy.contains(n))
                kierowcy << n;
        }
    std::sort(kierowcy.begin(), kierowcy.end());
    p.Kierowcy = kierowcy.join(QStringLiteral(", "));
}

} // namespace

void PoprawSredniaPredkosc(TRekEV_PodsumowanieOgolne &s)
{
    // An average equal to the maximum is replaced too: 90 and 90 give 30. With a maximum of 0 the
    // average is left alone.
    if (s.MaxPredkosc() >= 1 && s.SredniaPredkosc() >= s.MaxPredkosc())
        s.UstawSredniaPredkosc(s.MaxPredkosc() / 3);
}

int ObliczSumyPrzedzialow(ListaPrzedzialow &rows, ListaZdarzen &lista, const TZadaniePojazdu &z,
                          const TUstawieniaObliczen &u, TNazwy &nazwy)
{
    const EVObliczenia::TOpcjeObliczen opcje = TSilnikPodsumowanRaportu::OpcjeObliczen(
            EV_ROgol_Przedzial::OpcjeSilnika(u.OpcjeROgol, z.TP1));
    int bledy = 0;
    for (auto &p : rows) {
        // A row that fails stays in the report with whatever was filled in before the exception.
        // Its drivers, set last, are missing and its average is not corrected.
        try {
            sumyWiersza(*p, lista, z, opcje, nazwy);
        } catch (const std::exception &) {
            ++bledy; // the other rows go on
            continue;
        }
        PoprawSredniaPredkosc(p->Podsumowanie);
    }
    return bledy;
}

// Reads the boundary events, so it must run after widening and merging have settled them.
void OpiszPolozenie(ListaPrzedzialow &rows, TNazwy &nazwy)
{
    const auto obszary = [&](const R &r) -> QString {
        QStringList n;
        for (int k = 1; k <= 4; ++k)
            if (r.Obszar(k) > 0)
                n << nazwy.NazwaObszaru(r.Obszar(k));
        return n.join(QStringLiteral(", "));
    };
    const auto polozenie = [](const R &r) -> QString {
        // Dlugosc comes first, then two blanks and Szerokosc.
        return liczbaOgolna(r.Dlugosc()) + QStringLiteral("  ") + liczbaOgolna(r.Szerokosc());
    };
    for (auto &p : rows) {
        p->ObszaryPoczatku = obszary(*p->ZdarzeniePoczatku);
        p->ObszaryKonca = obszary(*p->ZdarzenieKonca);
        p->PolozeniePoczatku = polozenie(*p->ZdarzeniePoczatku);
        p->PolozenieKonca = polozenie(*p->ZdarzenieKonca);
    }
}

void SortujPrzedzialy(ListaPrzedzialow &rows)
{
    // Stability keeps rows that start at the same moment in the order of their definitions. The
    // numbers given earlier move with the rows.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return a->ZdarzeniePoczatku->Czas() < b->ZdarzeniePoczatku->Czas();
    });
}

// Expects w.Zdarzenia to be loaded already; everything else in the result is set anew.
void ObliczPojazd(TWynikPojazdu &w, const TOBXML_EVPrzedz &definicje, const ListaWyboru &wybor,
                  const TZadaniePojazdu &z, const TUstawieniaObliczen &u, TNazwy &nazwy)
{
    w.Przedzialy.clear();
    w.BledySum = 0;
    w.IdPojazdu = z.IdPojazdu;
    w.SN = z.SN;
    const int zrodlo = u.OpcjeROgol.zrodloLicznika();
    EVObliczenia::DostepneDaneZdarzen(w.Zdarzenia, w.Flagi);
    const ListaElementow elementy = BudujElementy(w.Zdarzenia, z, nazwy);
    const TCzasyJazdPostojow czasy(elementy);
    // The context holds addresses of locals and of the job, so it must not be kept beyond this
    // call.
    TKontekstWykrywania k;
    k.Elementy = &elementy;
    k.Faktury = &z.Faktury;
    k.Czasy = &czasy;
    k.Od = PoczatekOkresu(u.PierwszyDzien);
    k.Do = KoniecOkresu(u.OstatniDzien);
    k.IdPojazdu = z.IdPojazdu;
    k.RodzajPojazdu = z.TP1;
    k.Nazwy = &nazwy;
    // every selected definition in one walk; the rows of each stay together, in table order
    std::vector<const TRekDefPrzedzialu *> wybrane;
    // The pointers are borrowed: the table must stay unchanged while vehicles are being computed.
    for (const auto &d : definicje.Rekordy)
        if (CzyWybrany(*d, wybor))
            wybrane.push_back(d.get());
    std::vector<std::vector<TWykrytyPrzedzial>> wykryte;
    WykryjPrzedzialy(wybrane, k, wykryte);
    // Result n belongs to definition n. Adding them one definition at a time gives the grouping
    // that merging and numbering depend on.
    for (std::size_t n = 0; n < wybrane.size(); ++n)
        DodajWiersze(*wybrane[n], k, wykryte[n], w.Przedzialy);
    // The order matters: widening changes the gaps that merging tests, and the sums need the final
    // ranges. Sorting by time mixes the definitions, so it comes after the numbering.
    DosunDoJazdy(w.Przedzialy, w.Zdarzenia);
    ScalIFiltruj(w.Przedzialy, zrodlo);
    w.BledySum = ObliczSumyPrzedzialow(w.Przedzialy, w.Zdarzenia, z, u, nazwy);
    OpiszPolozenie(w.Przedzialy, nazwy);
    SortujPrzedzialy(w.Przedzialy);
    for (auto &p : w.Przedzialy)
        p->NazwaPojazdu = z.NazwaPojazdu;
}

void TObliczeniaPrzedzialow::WyczyscWyniki()
{
    // Rows go first because they point into the events that the vehicles own.
    Przedzialy.clear();
    Pojazdy.clear();
}

void TObliczeniaPrzedzialow::zbierzWiersze(const std::vector<TZadaniePojazdu> &zadania)
{
    Przedzialy.clear();
    int bledy = 0;
    for (std::size_t i = 0; i < Pojazdy.size(); ++i) {
        // A vehicle that was not computed, for example after an interruption, has left its place
        // null.
        if (!Pojazdy[i])
            continue;
        bledy += Pojazdy[i]->BledySum;
        // Only the rows move; their events stay with the vehicle, so Pojazdy has to live as long
        // as this list.
        for (auto &p : Pojazdy[i]->Przedzialy)
            Przedzialy.push_back(std::move(p));
        Pojazdy[i]->Przedzialy.clear();
    }
    // The second number in the message is the count of all jobs, not of the vehicles with
    // failures.
    if (bledy > 0) {
        velmo::ui().beep();
        TraceBledow(QStringLiteral("Raport przedziałów: nie udało się wyznaczyć sum %1 przedziałów "
                                   "(%2 pojazdów)")
                            .arg(bledy)
                            .arg(zadania.size()));
    }
}

int TObliczeniaPrzedzialow::Oblicz(const std::vector<TZadaniePojazdu> &zadania,
                                   const EV_Odczyt::TIndeksCacheE &indeks,
                                   const TOBXML_EVPrzedz &definicje, const ListaWyboru &wybor,
                                   const TUstawieniaObliczen &u, TNazwy &nazwy, const TParametry &p)
{
    WyczyscWyniki();
    const int n = int(zadania.size());
    Pojazdy.resize(std::size_t(n));
    // Sized before the run, so each worker writes its own element and none needs a lock.
    std::vector<std::unique_ptr<TWynikPojazdu>> gotowe(static_cast<std::size_t>(n));
    UruchamiaczFloty::TParametry r;
    r.Liczba = n;
    r.Watki = p.Watki;
    r.Przerwij = p.Przerwij;
    if (p.Postep)
        r.Postep = [&p, n](int g) {
            p.Postep(g, n);
        };
    // Runs on several threads at once when there is more than one worker, so the names object must
    // accept concurrent calls.
    r.Praca = [&](int i) {
        auto w = std::make_unique<TWynikPojazdu>();
        const TZadaniePojazdu &z = zadania[std::size_t(i)];
        WczytajZdarzenia(indeks, z, u, w->Zdarzenia);
        ObliczPojazd(*w, definicje, wybor, z, u, nazwy);
        gotowe[std::size_t(i)] = std::move(w);
    };
    // The place is the job's index: if job 2 finishes before job 0 it still lands in place 2,
    // which keeps the rows in job order.
    r.Wstaw = [&](int i) {
        Pojazdy[std::size_t(i)] = std::move(gotowe[std::size_t(i)]);
    };
    const int policzone = UruchamiaczFloty::Uruchom(r);
    zbierzWiersze(zadania);
    return policzone;
}

} // namespace EV_RPrzedz
