/*
 * Computes the operation report of one vehicle over a period and keeps the results in a TRaport,
 * from which the pages take their data. Oblicz is the main path: it clears the last run, reads
 * events into Odczyt, builds rows from them in Wiersze, picks the visible ones and summarises the
 * stretch they bound, which also fills the day, corridor, component, sum and area results.
 * PrzygotujRun comes before it, as corridors and limits are loaded there. PrzeliczZaznaczenie
 * repeats the summarising on events already read, so it needs an earlier run. The context methods
 * hand out pointers into TRaport's own members, so a context must not outlive the object or be
 * kept across a new run.
 */
#include "reporting/operation/EV_RaportOgolny.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "events/EVObliczeniaLista.h"
#include "events/EventyToLocalCache.h"
#include "events/ObliczPodsumowanie.h"
#include "maps/CacheGeo.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/operation/EV_ROgol_Kierowca.h"
#include "reporting/operation/EV_ROgol_Ramka.h"
#include "reporting/operation/EV_ROgol_Silnik.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Korytarze.h"

#include <QTimer>

#include <cmath>
#include <exception>

namespace EV_RaportOgolny {

// The day range begins kDodatkoweDni before the period, while PoczatekOkresu keeps the exact
// start. For day numbers 45000 to 45003 the task covers 45000 - kDodatkoweDni to 45003, so events
// from before the period are there when Oblicz reads the same extra days.
TZadanie ZbudujZadanie(std::int32_t sn, TDateTime od, TDateTime doKonca, bool przelicz,
                       bool nieprzeliczajOstatniejDoby)
{
    TZadanie z;
    z.Pojazdy = QByteArray::number(sn);
    z.DzienOd = static_cast<std::int32_t>(velmo::dayNumber(od) - kDodatkoweDni);
    z.DzienDo = static_cast<std::int32_t>(velmo::dayNumber(doKonca));
    z.PoczatekOkresu = od;
    z.KoniecOkresu = doKonca;
    z.Tryb = nieprzeliczajOstatniejDoby ? 1 : 3;
    z.Przelicz = przelicz;
    z.Opis = QStringLiteral("Eksploatacja");
    z.Kolejka = kKolejka;
    return z;
}

// An empty result means the choice is valid. The vehicle is checked first, so with both wrong the
// user hears about the vehicle. Dates are compared by day number, so a period within one day
// passes whatever its hours.
QString SprawdzWybor(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca)
{
    if (idPojazdu < 0)
        return QStringLiteral("Proszę wybrać pojazd");
    if (velmo::dayNumber(doKonca) < velmo::dayNumber(od))
        return QStringLiteral("Niepoprawny zakres dat");
    return {};
}

// Returns true when a task was queued in the cache and false when there was nothing to fetch. The
// callback is handed on in both cases, so the caller continues from poPobraniu and must not also
// continue on a false result.
bool ZlecPobranie(const TZadanie &z, QObject *kontekst, const std::function<void()> &poPobraniu,
                  bool bezPobrania)
{
    if (bezPobrania || z.Pojazdy.isEmpty() || !OEventyToLocalCache) {
        // The zero timer runs the callback from the event loop after this function has returned,
        // so the caller meets the same asynchronous order as with a real download. If kontekst is
        // destroyed first, Qt drops the call.
        QTimer::singleShot(0, kontekst, poPobraniu);
        return false;
    }
    OEventyToLocalCache->DodajZadanie(z.Pojazdy, z.DzienOd, z.DzienDo, z.PoczatekOkresu,
                                      z.KoniecOkresu, z.Tryb, z.Przelicz, poPobraniu, z.Opis,
                                      z.Kolejka);
    return true;
}

// An end of 23:59 today asked for at 10:00 becomes 10:00, while an end already past comes back
// unchanged.
TDateTime KoniecNieWPrzyszlosci(TDateTime doKonca, TDateTime teraz)
{
    return teraz < doKonca ? teraz : doKonca;
}

TRaport::TRaport()
    : Korytarze(std::make_unique<TOBXML_Korytarze>())
{
    // Defaults go in first, so Kolory is filled even before WczytajOpcje loads into the same
    // object.
    EV_ROgol_OpcjeKol::KoloryDomyslne(Kolory);
    PrzygotujWyborKolumn();
}

// Defined here, where TOBXML_Korytarze is a complete type, because unique_ptr needs the full type
// to delete it.
TRaport::~TRaport() = default;

// Loads what a run relies on but Oblicz does not fetch itself: the corridors behind the names and
// colours, and the limits that KontekstKomorek passes on. The vehicle settings are read again
// inside Oblicz.
void TRaport::PrzygotujRun(std::int32_t idPojazdu, std::int32_t sn)
{
    UstawieniaPojazdu = EV_ROgol_KomorkiPodsumowania::TUstawieniaPojazduRaportu::Odczytaj(
            OCacheDanychB, idPojazdu);
    WczytajKorytarze();
    // no vehicle: the run stops at its checks, so nothing is asked of the server for SN 0
    Limity = idPojazdu >= 0 ? WczytajLimityPojazdu(sn) : TLimitySerwera{};
}

// The table is local and its records come as plain pointers, so the needed fields are copied into
// Faktury before the table goes out of scope.
void TRaport::WczytajFakturyPaliwa(std::int32_t sn, TDateTime od, TDateTime doKonca)
{
    // The loop below only appends, so the invoices of the previous run must go first or they would
    // be counted again.
    ZwolnijFakturyPaliwa();
    TOBXML_FakTank tabela;
    tabela.Wczytaj();
    std::vector<TRekBXML_FakTank *> lista;
    tabela.FakturyPojazduWOkresie(sn, lista, od, doKonca);
    Faktury.reserve(lista.size());
    for (const TRekBXML_FakTank *f : lista)
        Faktury.push_back({f->DATA, f->I_L, f->I_LS, f->S_ADR, f->S_PAL, f->I_KST, f->S_WAL, f->S_INF});
}

void TRaport::WczytajKorytarze()
{
    Korytarze->WczytajZProstokatami();
}

QString TRaport::NazwaKorytarzaLubDrogi(std::int32_t id) const
{
    return EV_RaportOgolny::NazwaKorytarzaLubDrogi(Korytarze.get(), id);
}

std::pair<velmo::TColor, velmo::TColor> TRaport::KolorKorytarza(std::int32_t id) const
{
    return EV_RaportOgolny::KolorKorytarza(Korytarze.get(), id);
}

// Extends a finished summary with later events when the visible rows stop short of p.Do. Each
// failed check returns false before anything is changed, so the summary stays as podsumujOkres
// left it. On success Podsumowanie is extended and, in interactive use, the end of the period
// moves too.
bool TRaport::UzupelnijDanymiZZagranicy(TParametryRun &p)
{
    const TPoczatekLuki luka = PoczatekLuki(Wiersze.Widoczne, p.Do);
    if (!luka.Dalej)
        return false;
    const std::int32_t tryb = OCacheDanychB ? OCacheDanychB->PojazdKST6Tryb(p.IdPojazdu) : 0;
    // Without the cache tryb is 0, so this test also covers a missing cache. Only modes 1 to 3 go
    // on to the database query.
    if (tryb < 1 || tryb > 3)
        return false;
    TRekZdarzenieStare wczesniejsze, pozniejsze;
    if (!TODostepBDZ::PobierzDwaZdarzenia(p.IdPojazdu, wczesniejsze, pozniejsze, p.Od, p.Do))
        return false;
    const velmo::DevicePosition pozycja{pozniejsze.DlugoscDDMM(), pozniejsze.DlugoscUlamek(),
                                        pozniejsze.SzerokoscDDMM(), pozniejsze.SzerokoscUlamek()};
    // Only the later event's position decides. A point inside the contour means there is nothing
    // to add from abroad.
    if (Robocze::CzyPunktWObrysie1(pozycja))
        return false;
    UzupelnijPodsumowanie(Podsumowanie, luka.Poczatek, wczesniejsze, pozniejsze);
    Zagranica = true;
    // An automatic report keeps its requested end and shows no window. A null oglowny counts as
    // interactive use.
    if (!(oglowny && oglowny->TrybAutoRaporty)) {
        p.Do = pozniejsze.Czas();
        // Tells the caller that p.Do no longer holds the value it passed in.
        p.KoniecZmieniony = true;
        Robocze::KomunikatOkna(0, 0, KomunikatZagranica(pozniejsze.Czas()),
                               QStringLiteral("Uwaga"));
    }
    return true;
}

// True needs three things: the period does not fit the data, the option for detecting this is on,
// and the user agrees. The question comes last so that it appears only when the answer matters.
bool TRaport::SprawdzDopasowanieOkresu(TDateTime od, TDateTime doKonca)
{
    if (!CzyNiedopasowanyOkres(od, doKonca, Podsumowanie.Poczatek(), Podsumowanie.Koniec(),
                               Opcje.Rekord.liczba(TRekOpcjeROgol::NiedopOkrMinOkr),
                               Opcje.Rekord.liczba(TRekOpcjeROgol::NiedopOkrMaxRozb)))
        return false;
    if (!Opcje.Rekord.przelacznik(TRekOpcjeROgol::NiedopOkrAutoWykryw))
        return false;
    return Robocze::Potwierdz(kPytanieDopasowania);
}

void TRaport::WczytajOpcje()
{
    Opcje.Wczytaj();
    EV_ROgol_OpcjeKol::Wczytaj(Kolory);
}

// Resets results only. Options, colours, vehicle settings, Odczyt and Faktury are not touched
// here; Oblicz reloads the last two itself.
void TRaport::Wyczysc()
{
    Wiersze.WyczyscWiersze();
    Podsumowanie = TRekEV_PodsumowanieOgolne();
    LicznikNiepelny = false;
    wyczyscPodsumowania();
    Zagranica = false;
    TrybWidokuPodsumowania = 0;
    // Stays true until podsumujZaznaczenie has finished, and KontekstDzienne passes it to the
    // cells.
    BrakWynikow = true;
    ListaPodsumowania.Wyczysc();
    LinieDlaKierowcy.clear();
    Sumy.Wyczysc();
    Obszary.Wyczysc();
}

// The parameters work both ways: the end of the period, the automatic and archive flags, the check
// boxes and the two result flags may be changed for the caller. A std::exception is logged and
// gives false, and results filled before it remain, so callers must look at the return value.
bool TRaport::Oblicz(TParametryRun &p)
{
    const auto etap = [&p](int e) {
        if (p.Postep)
            p.Postep(e);
    };
    Wyczysc();
    // Kept for methods that run later without the parameters, such as saving a corridor note or
    // naming the vehicle on the areas page.
    SN = p.SN;
    IdPojazduRunu = p.IdPojazdu;
    // Both flags are cleared before the try block, so a failed run cannot hand back values from an
    // earlier one.
    p.KoniecZmieniony = false;
    p.WymusDopasowanie = false;
    try {
        WczytajFakturyPaliwa(p.SN, p.Od, p.Do);
        etap(EtapOdczyt);
        EV_ROgol_Odczyt::TParametryOdczytu odczyt;
        odczyt.IdPojazdu = p.IdPojazdu;
        // The same margin as in ZbudujZadanie, so the days read match the days downloaded.
        odczyt.DodatkoweDni = kDodatkoweDni;
        odczyt.Od = p.Od;
        odczyt.Do = p.Do;
        odczyt.Przelicz = p.Przelicz;
        odczyt.Automatycznie = p.Automatycznie;
        odczyt.BezCacheMetadanych = p.BezCacheMetadanych;
        odczyt.ZArchiwum = p.ZArchiwum;
        const std::int32_t sn = p.SN;
        odczyt.SNPojazdu = [sn](std::int32_t) { return sn; };
        EV_ROgol_Odczyt::WczytajIFiltrujZdarzenia(Odczyt, StanyOdczytu, Opcje, odczyt);
        // The read may change this flag. It has to be copied back here because PoOdczycie gets it
        // through pola below.
        p.Automatycznie = odczyt.Automatycznie;
        p.ArchiwumOdczytane = odczyt.ArchiwumOdczytane;

        const int zrodlo = Opcje.ZrodloLicznika();
        for (const TRekZdarzenie &r : Odczyt.Zdarzenia) {
            // One reading that is not a multiple of 1000 is enough to set the flag: 125000 leaves
            // 0 and the search goes on, 125400 leaves 400 and ends it.
            if (EV_ROgol_Wiersze::LicznikZdarzenia(r, zrodlo) % 1000 != 0) {
                LicznikNiepelny = true;
                break;
            }
        }

        // PoOdczycie works on a local copy, so it can run when the caller gave no check boxes.
        // When there are some, the outcome is written back to them.
        TPolaWyboru pola = p.Pola ? *p.Pola : TPolaWyboru{};
        pola.Przelicz = p.Przelicz;
        pola.Automatycznie = p.Automatycznie;
        // The decision steers two later steps: whether to look for data from abroad and whether to
        // offer fitting the period.
        const TDecyzjaRunu decyzja
                = PoOdczycie(pola, p.NiePrzeliczajOstatniejDoby, p.BezCacheMetadanych);
        if (p.Pola)
            *p.Pola = pola;
        EVObliczenia::OznaczPierwszeZdarzenie(Odczyt.Zdarzenia);

        etap(EtapWiersze);
        TKontekstWierszy kontekst;
        kontekst.Opcje = &Opcje.Rekord;
        kontekst.Kolory = &Kolory;
        kontekst.IdPojazdu = p.IdPojazdu;
        kontekst.SN = p.SN;
        kontekst.Nazwy = p.Nazwy;
        Wiersze.BudujWierszeSzczegolow(Odczyt.Zdarzenia, kontekst);
        // Needs the rows just built, since the inputs are prepared on Wiersze, and must precede
        // the summary, which reads the vehicle settings loaded here.
        przygotujWejscia(p);

        etap(EtapWidoczne);
        // floor drops the time of day, so 45000.75 becomes 45000 and rows are chosen by day
        // instead of by hour.
        Wiersze.WybierzWidoczneWiersze(std::floor(p.Od), std::floor(p.Do));

        etap(EtapPodsumowanie);
        podsumujOkres(p);
        if (decyzja.SprawdzZagranice)
            UzupelnijDanymiZZagranicy(p);
        // The available data must be known before the summary rows are built, because that builder
        // reads DostepneDane. Data from abroad comes earlier still, so that the rows are built
        // from the extended summary.
        okreslDostepneDane(p);
        BudujWierszePodsumowania();
        // Skipped after a recalculation. p.Do may already have been moved by the step for data
        // from abroad, and the comparison then uses the new end.
        if (!decyzja.BylPrzelicz)
            p.WymusDopasowanie = SprawdzDopasowanieOkresu(p.Od, p.Do);
        etap(EtapKoniec);
        return true;
    } catch (const std::exception &e) {
        ::TraceAutoRP(QStringLiteral("EVRaportOgol excpt: ") + QString::fromUtf8(e.what()));
    }
    // The final stage is reported on failure as well, so the caller's progress display always gets
    // its end.
    etap(EtapKoniec);
    return false;
}

// --- the summary page -------------------------------------------------------------------------

const QStringList &KatalogKolumnPodsumowania()
{
    // The position of a name is its key in WyborKolumn: "Czas" is 0 and "Dystans" is 4. Inserting
    // or moving an entry shifts the keys of those behind it, so every use of a key has to follow.
    // The spelling matters too, as several filters find the key with indexOf.
    static const QStringList kKatalog = {
            QStringLiteral("Czas"),
            QStringLiteral("Czas jazdy"),
            QStringLiteral("Czas w kraju"),
            QStringLiteral("Czas za granicą"),
            QStringLiteral("Dystans"),
            QStringLiteral("Paliwo początkowe"),
            QStringLiteral("Paliwo końcowe"),
            QStringLiteral("Zużycie"),
            QStringLiteral("Średnie zużycie"),
            QStringLiteral("Zatankowano"),
            QStringLiteral("Ubyło"),
            QStringLiteral("Tankowania"),
            QStringLiteral("Ubytki"),
            QStringLiteral("Prędkość maksymalna"),
            QStringLiteral("Prędkość średnia"),
            QStringLiteral("Ilość przekroczenia prędkości"),
            QStringLiteral("Obroty maksymalne"),
            QStringLiteral("Ilość przekroczenia obrotów"),
            QStringLiteral("Ilość zaników zasilania"),
            QStringLiteral("Jakość GPS"),
            QStringLiteral("Zużycie (can)"),
            QStringLiteral("Średnie zużycie (can)"),
            QStringLiteral("Jazda dobowa"),
            QStringLiteral("Jazda / postoj"),
            QStringLiteral("Skoki licznika km"),
            QStringLiteral("Skoki licznika paliwa"),
            QStringLiteral("Ilość danych"),
            QStringLiteral("Alarmy temperatury"),
            QStringLiteral("Praca: Start"),
            QStringLiteral("Praca: Stop"),
            QStringLiteral("Czas pracy na postoju"),
            QStringLiteral("Łączny koszt paliwa"),
            QStringLiteral("Średni koszt"),
            QStringLiteral("Zużycie na postoju"),
            QStringLiteral("Zużycie całościowe"),
            QStringLiteral("Norma zużycia"),
            QStringLiteral("Oszczędność"),
            QStringLiteral("Emisja CO2"),
            QStringLiteral("Progi jazdy"),
            QStringLiteral("Początkowy i końcowy licznik kilometrów"),
            QStringLiteral("Czasy obrotów jałowych / roboczych"),
            QStringLiteral("Zużycie na obrotach jałowych / roboczych"),
            QStringLiteral("Motogodziny"),
    };
    return kKatalog;
}

// Columns are added in catalogue order, which makes the catalogue index the column key. The
// display text goes through TekstUI, so lookups elsewhere use the catalogue names and never the
// displayed ones.
void TRaport::PrzygotujWyborKolumn()
{
    WyborKolumn.NazwaPliku = QString::fromLatin1(kPlikWyboruKolumn);
    WyborKolumn.Wyczysc();
    for (const QString &nazwa : KatalogKolumnPodsumowania())
        WyborKolumn.DodajKolumne(Robocze::TekstUI(nazwa));
    // Loading comes last, because the saved choice applies to columns that must already exist.
    WyborKolumn.Wczytaj();
}

void TRaport::wyczyscPodsumowania()
{
    EVObliczenia::ZerujPodsumowanie(Podsumowanie);
    EVObliczenia::ZwolnijPodsumowania(PodsumowaniaOkresow);
    PodsumowaniaDzienne.clear();
    PrzejazdyKorytarzami.clear();
    WierszeKomunikatora.clear();
    PracaKomponentow.clear();
    ProgiJazdy.clear();
    OkresyProgowJazdy.clear();
    ListaPodsumowania.Wyczysc();
    // No rows are selected. Zaznaczenie holds positions in Wiersze.Widoczne, which start at 0.
    Zaznaczenie = {-1, -1};
    PoczatekPodsumowania = KoniecPodsumowania = 0;
    DostepneDane = {};
    WierszePodsumowania = {};
    WierszeWejsc = {};
}

void TRaport::przygotujWejscia(const TParametryRun &p)
{
    UstawieniaPojazdu = EV_ROgol_KomorkiPodsumowania::TUstawieniaPojazduRaportu::Odczytaj(
            OCacheDanychB, p.IdPojazdu);
    // With no cache or a negative vehicle id the report still works, with 0 here and the default
    // input descriptions below.
    KSY11 = OCacheDanychB && p.IdPojazdu >= 0 ? OCacheDanychB->PojazdKSY11(p.IdPojazdu) : 0;
    NazwyWejsc = OCacheDanychB && p.IdPojazdu >= 0 ? OCacheDanychB->OpisyWejscPojazdu(p.IdPojazdu)
                                                   : TOCacheDanychB::DomyslneOpisyWejsc();
    // Both numbers are found by searching the input descriptions, so those must be loaded first.
    NumerWebasto = EV_ROgol_Podsumowanie::NumerWejsciaWebasto(NazwyWejsc);
    NumerAgregat = EV_ROgol_Podsumowanie::NumerWejsciaAgregat(NazwyWejsc);
    EV_ROgol_Podsumowanie::PrzygotujWejscia(Wiersze, NazwyWejsc, p.Ikona);
    BudujWierszeWejsc();
}

void TRaport::podsumujOkres(const TParametryRun &p)
{
    // The whole period of the controls for the summary; the per-period summaries and the
    // invoices over the rows that bound it.
    const EV_ROgol_Ramka::TZaznaczenie z
            = EV_ROgol_Ramka::UstawZaznaczenie(Wiersze.Widoczne, p.Od, p.Do);
    // If the rows give no usable selection, the call below returns false and BrakWynikow stays
    // true. An empty period is therefore not an error of the run.
    Zaznaczenie = {z.Od, z.Do};
    podsumujZaznaczenie(true, p.Od, p.Do);
}

// Recomputes the summaries for the rows in Zaznaczenie, which the caller sets beforehand. The
// summary rows are not rebuilt here; BudujWierszePodsumowania does that.
bool TRaport::PrzeliczZaznaczenie(TDateTime od, TDateTime doKonca)
{
    // The new summary comes from the events read for the run alone, without the addition made by
    // UzupelnijDanymiZZagranicy.
    Zagranica = false;
    return podsumujZaznaczenie(false, od, doKonca);
}

// Shared by a full run and a changed selection. Every page is computed over one stretch and with
// one engine, which keeps their totals in agreement.
bool TRaport::podsumujZaznaczenie(bool calyOkres, TDateTime od, TDateTime doKonca)
{
    // Both positions index Wiersze.Widoczne unchecked below, so they must be proved valid first.
    // On false the earlier results stay in place.
    if (!EV_ROgol_Przedzial::ZakresPoprawny(Zaznaczenie, Wiersze.Widoczne.size()))
        return false;
    TSilnikPodsumowanRaportu silnik(Odczyt, OCacheDanychB);
    EV_ROgol_Przedzial::TParametryPrzedzialu pp;
    pp.CalyOkres = calyOkres;
    pp.OkresOd = od;
    pp.OkresDo = doKonca;
    pp.Opcje = &Opcje.Rekord;
    pp.TP1 = UstawieniaPojazdu.TP1;
    pp.Faktury = &Faktury;
    const auto &w = Wiersze.Widoczne;
    // A selection runs from its first row to its last. The whole period of a run is the period
    // of the controls, which may begin or end inside a drive, hours from the nearest row: every
    // page then covers the summary's own stretch, so that one run shows one total.
    const EV_ROgol_Przedzial::TZakresPrzedzialu zakres = EV_ROgol_Przedzial::ZakresPrzedzialu(
            w[static_cast<size_t>(Zaznaczenie.first)]->Czas,
            w[static_cast<size_t>(Zaznaczenie.second)]->Czas, pp);
    const TDateTime poczatek = zakres.Poczatek;
    const TDateTime koniec = zakres.Koniec;
    // The end goes before the start here and in most calls below. Both are TDateTime, so a swap
    // would compile without a warning.
    const EV_ROgol_Przedzial::TWynikPrzedzialu wynik = EV_ROgol_Przedzial::PodsumujPrzedzial(
            silnik, Odczyt, Podsumowanie, PodsumowaniaOkresow, koniec, poczatek, pp);
    PoczatekPodsumowania = wynik.Poczatek;
    KoniecPodsumowania = wynik.Koniec;
    // the day rows over the same stretch, through the same binding of the list
    const EV_ROgol_Przedzial::TOpcjeSilnika opcje
            = EV_ROgol_Przedzial::OpcjeSilnika(Opcje.Rekord, UstawieniaPojazdu.TP1);
    // Captures the local engine and options by reference, so the functions that receive it may
    // call it only during this method and must not store it.
    const auto obliczZakres = [&](int a, int b, TRekEV_PodsumowanieOgolne &s) {
        silnik.PodsumowanieZakresu(a, b, opcje, s);
    };
    // the engine's packed copy of the list, walked instead of the records (the same events)
    const auto &skroty = silnik.obliczenia().skroty();
    // Equal sizes mean that a position in the packed copy is the same position in the records.
    // With 5000 records and 4990 packed entries the indexes would disagree, so the records are
    // walked instead.
    if (skroty.size() == Odczyt.Zdarzenia.size())
        EV_ROgol_Dzienne::WyznaczDzienne(skroty, koniec, poczatek, obliczZakres,
                                         PodsumowaniaDzienne);
    else
        EV_ROgol_Dzienne::WyznaczDzienne(Odczyt.Zdarzenia, koniec, poczatek, obliczZakres,
                                         PodsumowaniaDzienne);
    WyznaczProgiJazdy(koniec, poczatek);
    wyznaczStrony(koniec, poczatek, obliczZakres);
    wyznaczSumyIObszary(koniec, poczatek, obliczZakres);
    // Set last, so a run that throws in one of the steps above keeps the true given by Wyczysc.
    BrakWynikow = false;
    return true;
}

// Both lists are emptied before the option is tested, so switching the option off removes old
// results. Unlike the neighbouring calls, Wyznacz takes the start before the end.
void TRaport::WyznaczProgiJazdy(TDateTime koniec, TDateTime poczatek)
{
    ProgiJazdy.clear();
    OkresyProgowJazdy.clear();
    const TRekOpcjeROgol &o = Opcje.Rekord;
    if (!o.przelacznik(TRekOpcjeROgol::ProgiJazd))
        return;
    EV_ROgol_ProgiJazdy::TProgi progi;
    progi.T1 = o.liczba(TRekOpcjeROgol::JazdaProg1);
    progi.T2 = o.liczba(TRekOpcjeROgol::JazdaProg2);
    progi.B1 = o.liczba(TRekOpcjeROgol::JazdaProgT1);
    progi.B2 = o.liczba(TRekOpcjeROgol::JazdaProgT2);
    ProgiJazdy = EV_ROgol_ProgiJazdy::Wyznacz(Odczyt.Zdarzenia, poczatek, koniec, progi);
    EV_ROgol_ProgiJazdy::Lokalizuj(ProgiJazdy, Odczyt.Zdarzenia, Wiersze);
    // Runs parallel to ProgiJazdy: entry i names the period of threshold i. LiczbaProgowJazdy
    // depends on that pairing, so the two lists must be rebuilt together.
    OkresyProgowJazdy
            = EV_ROgol_ListaPodsumowania::OkresyProgow(ProgiJazdy, Odczyt.Zdarzenia, Wiersze.Widoczne);
}

// Entries of level 0 are not counted, and a row without a period name counts the whole report.
// With levels 0, 1, 2, 1 in periods A, A, B, B, row 1 gives 3 and the row of B gives 2.
int TRaport::LiczbaProgowJazdy(int wiersz) const
{
    const QString okres = NazwaOkresu(wiersz);
    int n = 0;
    for (std::size_t i = 0; i < ProgiJazdy.size(); ++i) {
        if (ProgiJazdy[i].Poziom == 0)
            continue;
        if (okres.isEmpty() || (i < OkresyProgowJazdy.size() && OkresyProgowJazdy[i] == okres))
            ++n;
    }
    return n;
}

// Periods start at row 2, so with three of them rows 2 to 4 have names and other rows give an
// empty string. Group names are stored in code page 1250 and converted here.
QString TRaport::NazwaOkresu(int wiersz) const
{
    if (wiersz < 2 || wiersz - 2 >= int(PodsumowaniaOkresow.size()))
        return {};
    return velmo::fromCp1250(PodsumowaniaOkresow[size_t(wiersz - 2)]->NazwaGrupy());
}

// Od and Do come from the caller, not from the last run. The row only supplies the period name,
// which is empty for the whole report.
EV_ROgol_ListaPodsumowania::TKontekstListy TRaport::KontekstListy(TDateTime od, TDateTime doKonca,
                                                                  int wiersz) const
{
    EV_ROgol_ListaPodsumowania::TKontekstListy k;
    k.Wiersze = &Wiersze.Widoczne;
    k.WszystkieWiersze = &Wiersze.Wiersze;
    k.Od = od;
    k.Do = doKonca;
    k.Okres = NazwaOkresu(wiersz);
    k.PominWylaczenia = Opcje.Rekord.przelacznik(TRekOpcjeROgol::BrakOFFWe);
    k.Faktury = &Faktury;
    k.KSY11 = KSY11;
    k.PojemnoscAdBlue = UstawieniaPojazdu.ZbiornikAdBlue;
    k.Temperatury = DostepneDane.Temperatura;
    k.Progi = &ProgiJazdy;
    k.Zdarzenia = &Odczyt.Zdarzenia;
    return k;
}

void TRaport::okreslDostepneDane(const TParametryRun &p)
{
    // This assignment replaces all the flags, so the corrections below must come after it.
    DostepneDane = EV_ROgol_Podsumowanie::OkreslDostepneDane(Odczyt.Zdarzenia);
    DostepneDane.Faktury = !Faktury.empty();
    DostepneDane.Agregat = EV_ROgol_Podsumowanie::DaneAgregatu(NazwyWejsc, Odczyt.Zdarzenia);
    if (p.IdPojazdu >= 0 && OCacheDanychB) {
        // Bit 10 has the value 1024. When it is set, fuel counts as unavailable even if the events
        // contain fuel data.
        if ((UstawieniaPojazdu.KSY2 >> 10) & 1)
            DostepneDane.Paliwo = false;
        // The call needs these variables for its output, but only its return value is used here.
        bool enabled = false, second = false;
        std::int32_t small1 = 0, small2 = 0;
        double factor = 0;
        DostepneDane.PaliwoCAN
                = OCacheDanychB->PojazdKSY21(p.IdPojazdu, enabled, second, small1, small2, factor);
    }
}

// The event codes make a round trip: they are taken from Podsumowanie, passed to the row builder
// by pointer, and their names are then written back to Podsumowanie.
void TRaport::BudujWierszePodsumowania()
{
    EV_ROgol_Podsumowanie::TKontekstPodsumowania ctx;
    ctx.Dane = &DostepneDane;
    ctx.Opcje = &Opcje.Rekord;
    ctx.KSY12 = UstawieniaPojazdu.KSY12();
    ctx.KSY2 = UstawieniaPojazdu.KSY2;
    ctx.PracaNaPostoju = (UstawieniaPojazdu.KSY2 >> 8) & 1;
    ctx.NumerWebasto = NumerWebasto;
    ctx.NumerAgregat = NumerAgregat;
    // The key is the position in KatalogKolumnPodsumowania, the same number the name-based filters
    // look up.
    ctx.Widoczny = [this](int key) { return WyborKolumn.CzyWidoczna(key); };
    std::vector<EV_ROgol_Podsumowanie::TKodZdarzenia> kody
            = EV_ROgol_Przedzial::KodyZdarzen(Podsumowanie);
    ctx.Kody = &kody;
    WierszePodsumowania.BudujWierszePodsumowania(ctx);
    // Must follow the build, since the builder works on kody and this stores the names it left
    // there.
    EV_ROgol_Przedzial::ZapiszNazwyKodow(Podsumowanie, kody);
}

// Repeats the row steps of Oblicz in the same order on events already read, so changed options or
// colours can take effect without a new read. The summaries are not recomputed.
void TRaport::PrzebudujWiersze(const TParametryRun &p)
{
    TKontekstWierszy kontekst;
    kontekst.Opcje = &Opcje.Rekord;
    kontekst.Kolory = &Kolory;
    kontekst.IdPojazdu = p.IdPojazdu;
    kontekst.SN = p.SN;
    kontekst.Nazwy = p.Nazwy;
    Wiersze.BudujWierszeSzczegolow(Odczyt.Zdarzenia, kontekst);
    przygotujWejscia(p);
    Wiersze.WybierzWidoczneWiersze(std::floor(p.Od), std::floor(p.Do));
}

void TRaport::BudujWierszeWejsc()
{
    WierszeWejsc.BudujWierszeWejsc(NazwyWejsc,
                                   [this](int j) { return Opcje.Rekord.liniaWejscia(j); });
}

// Row 1 is the whole report and row 2 the first period. Row 0, negative rows and rows past the
// last period give null, which callers must expect. The summary stays owned by the report.
const TRekEV_PodsumowanieOgolne *TRaport::PodsumowanieOkresu(int wiersz) const
{
    if (wiersz == 1)
        return &Podsumowanie;
    if (wiersz >= 2 && static_cast<size_t>(wiersz - 2) < PodsumowaniaOkresow.size())
        return PodsumowaniaOkresow[static_cast<size_t>(wiersz - 2)].get();
    return nullptr;
}

EV_ROgol_Dzienne::TKontekstKomorek TRaport::KontekstDzienne(bool eksportCSV) const
{
    EV_ROgol_Dzienne::TKontekstKomorek c;
    c.Dni = &PodsumowaniaDzienne;
    c.PodsumowanieCalosci = &Podsumowanie;
    c.Grupy = &PodsumowaniaOkresow;
    c.TP1 = UstawieniaPojazdu.TP1;
    c.CenaPaliwa = Opcje.Rekord.liczba(TRekOpcjeROgol::KosztPaliwa);
    // Either source can turn CSV export on; passing false does not override the member.
    c.EksportCSV = eksportCSV || EksportCSV;
    c.BrakWynikow = BrakWynikow;
    return c;
}

namespace {

EV_ROgol_Dzienne::TWarunkiKolumn warunki(const TRaport &r)
{
    EV_ROgol_Dzienne::TWarunkiKolumn w;
    w.Zaznaczona = [&r](const QString &nazwa) {
        const int i = KatalogKolumnPodsumowania().indexOf(nazwa);
        // A name missing from the catalogue has no switch for the user, so its column counts as
        // selected and only the data conditions can hide it.
        return i < 0 || r.WyborKolumn.CzyWidoczna(i);
    };
    w.DanePaliwa = r.DostepneDane.Paliwo;
    w.DanePaliwaCAN = r.DostepneDane.PaliwoCAN;
    w.DaneJalowe = r.DostepneDane.BiegJalowy;
    w.LicznikCANZmienny = r.DostepneDane.ZmiennyLicznikPaliwa;
    w.PracaNaPostoju = r.CzyPracaNaPostoju();
    w.ObrotyJalowe = r.Opcje.Rekord.przelacznik(TRekOpcjeROgol::ObrotyJalowe);
    return w;
}

// The order is prepared again before each filtering, so a change in options or available data is
// applied to the full set of columns. Returns the result of the filter.
int uloz(velmo::ColumnOrder &k, const std::function<bool(int)> &pokazana)
{
    k.PrzygotujKolejnosc();
    return k.OdfiltrujKolumny(pokazana);
}

} // namespace

// The conditions are gathered afresh on each call. They depend on DostepneDane, so the layout has
// to be redone after a new run.
int TRaport::UlozKolumnyDzienne()
{
    const EV_ROgol_Dzienne::TWarunkiKolumn w = warunki(*this);
    return uloz(KolejnoscDzienne, [&w](int id) { return EV_ROgol_Dzienne::PokazanaDzienne(id, w); });
}

int TRaport::UlozKolumnyOkresowe()
{
    const EV_ROgol_Dzienne::TWarunkiKolumn w = warunki(*this);
    return uloz(KolejnoscOkresowe,
                [&w](int id) { return EV_ROgol_Dzienne::PokazanaOkresowe(id, w); });
}

EV_ROgol_KomorkiPodsumowania::TKontekstKomorek TRaport::KontekstKomorek(int wiersz) const
{
    EV_ROgol_KomorkiPodsumowania::TKontekstKomorek c;
    // Null when the row stands for no period, while PodsumowanieCalosci is set for any row.
    c.Podsumowanie = PodsumowanieOkresu(wiersz);
    c.PodsumowanieCalosci = &Podsumowanie;
    c.Pojazd = UstawieniaPojazdu;
    c.Dane = DostepneDane;
    c.Opisy = &NazwyWejsc;
    c.CenaPaliwa = Opcje.Rekord.liczba(TRekOpcjeROgol::KosztPaliwa);
    c.NumerWebasto = NumerWebasto;
    c.NumerAgregat = NumerAgregat;
    // These limits come from PrzygotujRun, not from Oblicz.
    c.MaxV = Limity.MaxV;
    c.MaxRPM = Limity.MaxRPM;
    c.LiczbaProgowJazdy = LiczbaProgowJazdy(wiersz);
    EV_ROgol_KomorkiPodsumowania::UstawLinieAgregatu(c, NazwyWejsc);
    c.EksportCSV = EksportCSV;
    return c;
}

// --- the corridors, communicator, components and driver pages --------------------------------

QString TRaport::adres(double dlugosc, double szerokosc) const
{
    // A function supplied by the owner takes the place of the shared geographic cache.
    if (Adres)
        return Adres(dlugosc, szerokosc);
    return cacheGeoGlowny().AdresZWspolrzednych(dlugosc, szerokosc).PelnyAdres;
}

// Fills the corridor, communicator and component results from the same events and stretch. Missing
// caches lead to plainer texts, not to missing rows: notes and event names stay empty and a
// component shows its number.
void TRaport::wyznaczStrony(TDateTime koniec, TDateTime poczatek,
                            const EV_ROgol_Komunikaty::TObliczZakres &oblicz)
{
    const int zrodlo = Opcje.ZrodloLicznika();
    const std::int32_t sn = SN;
    EV_ROgol_Korytarze::TKontekstWyznaczania k;
    k.ZrodloLicznika = zrodlo;
    k.NazwaKorytarza = [this](std::int32_t id) { return NazwaKorytarzaLubDrogi(id); };
    k.Uwaga = [sn](TDateTime czas, std::int32_t kod) {
        EV_ROgol_Korytarze::TUwaga u;
        if (OCacheUwag) {
            const TOCacheUwag::Wynik w
                    = OCacheUwag->PobierzUwage(EV_ROgol_Korytarze::kRodzajUwag, sn, czas, kod);
            u = {w.tekst, w.kolorNapisu, w.kolorTla};
        }
        return u;
    };
    EV_ROgol_Korytarze::WyznaczKorytarze(Odczyt.Zdarzenia, koniec, poczatek, k,
                                         PrzejazdyKorytarzami);
    EV_ROgol_Komunikaty::WyznaczKomunikator(
            Odczyt.Zdarzenia, koniec, poczatek,
            [](std::int32_t id) { return OCacheDanychB ? OCacheDanychB->NazwaZdarzenia(id) : QString(); },
            oblicz, WierszeKomunikatora);
    EV_ROgol_Komponenty::TKontekstWyznaczania c;
    c.ZrodloLicznika = zrodlo;
    c.NazwaKomponentu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaKomponentu(id) : QString::number(id);
    };
    c.Adres = [this](double dl, double sz) { return adres(dl, sz); };
    EV_ROgol_Komponenty::WyznaczKomponenty(Odczyt.Zdarzenia, koniec, poczatek, c, PracaKomponentow);
}

int TRaport::UlozKolumnyKorytarze()
{
    return uloz(KolejnoscKorytarze, [](int) { return true; });
}

int TRaport::UlozKolumnyKomponenty()
{
    return uloz(KolejnoscKomponenty, [](int) { return true; });
}

int TRaport::UlozKolumnyKomunikator()
{
    return uloz(KolejnoscKomunikator, [this](int id) {
        return EV_ROgol_Komunikaty::Pokazana(id, [this](const QString &nazwa) {
            const int i = KatalogKolumnPodsumowania().indexOf(nazwa);
            return i < 0 || WyborKolumn.CzyWidoczna(i);
        });
    });
}

// The note changes in memory first and is then stored. False can mean that the row has no passage,
// that there is no note cache or that storing failed; in the last two cases the change in memory
// remains.
bool TRaport::ZapiszUwageKorytarza(int wiersz, const QString &tekst, velmo::TColor napis,
                                   velmo::TColor tlo)
{
    EV_ROgol_Korytarze::TRekPrzejazdKorytarza *p
            = EV_ROgol_Korytarze::PrzejazdWiersza(PrzejazdyKorytarzami, wiersz);
    if (!p)
        return false;
    EV_ROgol_Korytarze::UstawUwage(*p, tekst, napis, tlo);
    // The values are read back from the passage, so what is stored is what UstawUwage left in it.
    return OCacheUwag
           && OCacheUwag->ZapiszUwage(EV_ROgol_Korytarze::kRodzajUwag, SN, p->Czas,
                                      EV_ROgol_Korytarze::KodWiersza(*p), p->Uwaga, p->KolorUwagi,
                                      p->TloUwagi);
}

// Not part of Oblicz, which only clears these lines, so it must be called after a run. It draws on
// the summaries, invoices and rows of that run, and the period given here should match them.
void TRaport::WypelnijDlaKierowcy(const QString &nazwaPojazdu, TDateTime od, TDateTime doKonca,
                                  bool eksportCSV)
{
    EV_ROgol_Kierowca::TKontekstZestawienia k;
    k.NazwaPojazdu = nazwaPojazdu;
    k.Od = od;
    k.Do = doKonca;
    k.Podsumowanie = &Podsumowanie;
    k.Grupy = &PodsumowaniaOkresow;
    k.Faktury = &Faktury;
    k.WierszeSzczegolow = &Wiersze.Widoczne;
    k.WierszeZdarzen = &Wiersze.Wiersze;
    k.DanePaliwa = DostepneDane.Paliwo;
    k.DanePaliwaCAN = DostepneDane.PaliwoCAN;
    k.NumerWebasto = NumerWebasto;
    k.NumerAgregat = NumerAgregat;
    k.StawkaWebasto = UstawieniaPojazdu.StawkaWebasto;
    k.StawkaAgregatu = UstawieniaPojazdu.StawkaAgregatu;
    k.Norma = UstawieniaPojazdu.Norma;
    k.Odplatnosc = Opcje.Rekord.liczba(TRekOpcjeROgol::Odplatnosc);
    k.OdplatnoscPraca = Opcje.Rekord.przelacznik(TRekOpcjeROgol::OdplatnoscPraca);
    k.PominTankowania = Opcje.Rekord.przelacznik(TRekOpcjeROgol::DlaKierowcyBrakTank);
    k.ZrodloLicznika = Opcje.ZrodloLicznika();
    k.Adres = [this](double dl, double sz) { return adres(dl, sz); };
    k.EksportCSV = eksportCSV;
    QStringList dzienne;
    // Uses the source already put in the context, so the daily distances and the statement read
    // the same counter.
    EV_ROgol_Kierowca::DziennePrzebiegi(Odczyt.Zdarzenia, od, doKonca, k.ZrodloLicznika, dzienne);
    EV_ROgol_Kierowca::ZestawienieDlaKierowcy(k, dzienne, LinieDlaKierowcy);
}

// --- the sums and areas pages ------------------------------------------------------------------

EV_ROgol_Obszary::TParametry TRaport::ParametryObszarow() const
{
    // The meter source is captured by value, so the function stays valid after this method
    // returns. Without the vehicle cache the name lookups below stay unset.
    EV_ROgol_Obszary::TParametry p;
    const int zrodlo = Opcje.ZrodloLicznika();
    p.Licznik = [zrodlo](const TRekZdarzenie &e) {
        return EV_ROgol_Wiersze::LicznikZdarzenia(e, zrodlo);
    };
    p.Komunikator = Opcje.Rekord.przelacznik(TRekOpcjeROgol::PobytyObs_RQ);
    p.SN = SN;
    p.NazwaKraju = NazwaKraju;
    if (OCacheDanychB) {
        TOCacheDanychB *c = OCacheDanychB;
        p.NazwaPojazdu = IdPojazduRunu > 0 ? c->NazwaPojazdu(IdPojazduRunu) : QString();
        p.NazwaObszaru = [c](std::int32_t id) { return c->NazwaObszaru(id); };
        p.TekstObszaru = [c](std::int32_t id) { return c->TekstObszaru(id); };
        p.ParametryObszaru = [c](std::int32_t id, std::int32_t &tMin, std::int32_t &tMax) {
            return c->ParametryObszaru(id, tMin, tMax);
        };
        p.KategorieObszaru = [c](const QString &nazwa, std::array<QString, 3> &k) {
            return c->KategorieObszaruWgNazwy(nazwa, k);
        };
        p.NazwaZdarzenia = [c](std::int32_t kod) { return c->NazwaZdarzenia(kod); };
    }
    return p;
}

// The sums use the engine through oblicz, while the areas are worked out from the events with
// their own parameters.
void TRaport::wyznaczSumyIObszary(TDateTime koniec, TDateTime poczatek,
                                  const EV_ROgol_Dzienne::TObliczZakres &oblicz)
{
    EV_ROgol_Sumy::TNazwy nazwy;
    if (OCacheDanychB) {
        TOCacheDanychB *c = OCacheDanychB;
        const std::int32_t pojazd = IdPojazduRunu;
        nazwy.Obszar = [c](std::int32_t id) { return c->NazwaObszaru(id); };
        // Driver names are looked up per vehicle, so the vehicle of the run is captured along with
        // the cache.
        nazwy.Identyfikator = [c, pojazd](std::int32_t id) {
            return c->NazwaKierowcyPojazdu(pojazd, id);
        };
    }
    Sumy.Wyznacz(Odczyt.Zdarzenia, koniec, poczatek, oblicz, nazwy);
    Obszary.Wyznacz(Odczyt.Zdarzenia, koniec, poczatek, ParametryObszarow());
}

// Sumy arranges its own columns, so this supplies only the user's choice. Names outside the
// catalogue count as shown, as on the other pages.
int TRaport::UlozKolumnySum()
{
    return Sumy.UlozKolumny([this](const QString &nazwa) {
        const int i = KatalogKolumnPodsumowania().indexOf(nazwa);
        return i < 0 || WyborKolumn.CzyWidoczna(i);
    });
}

} // namespace EV_RaportOgolny
