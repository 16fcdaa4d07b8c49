/*
 * Holds the data behind the eco-driving report and runs its calculation. OdbudujWiersze makes the
 * vehicle rows, ZadanieSum fixes period and mode and describes the sums to fetch, and
 * PoPobraniuSum then has oblicz load the sums, compute the parameters, fill the sections, score
 * and rank. PokazPojazd later draws the details of one chosen row. Wiersze owns the rows, while
 * sections, charts and the ranking hold bare pointers into it, so these must be emptied whenever
 * rows go. Drawing steps are replaceable callbacks, most of them installed by the constructor.
 */
#include "ecodriving/eco/RaportEcoDriving3Dane.h"

#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "ecodriving/eco/AnalizaPojazduEco.h"
#include "ecodriving/eco/PamiecOcenEco.h"
#include "ecodriving/eco/PanelPaliwaEco.h"
#include "ecodriving/eco/StatystykiTrasEco.h"
#include "ecodriving/eco/TabeleParametrowEco.h"
#include "ecodriving/eco/ZaleceniaEco.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/ObslEcoDriving3.h"
#include "events/PasekPostepuNowy.h"
#include "tables/BXML_FakturyTank.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace {

QString bezSrednikow(QString s)
{
    s.remove(QLatin1Char(';'));
    return s;
}

void przepiszParametry(std::array<TParametrEco, TRekWybPojazd::kParametry> &cel,
                       const TRekPojazdEco3 &r)
{
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
        TParametrEco &p = cel[std::size_t(k - 1)];
        const TWskaznikEco &w = r.Wskaznik(k);
        // The names cross over here: the indicator's Ocena becomes the row's Wartosc, and its
        // Wartosc and Odniesienie become the numerator and denominator that StatystykaParametru
        // adds up.
        p.Wartosc = w.Ocena;
        p.Licznik = w.Wartosc;
        p.Mianownik = w.Odniesienie;
    }
}

std::int32_t zaokraglijKlase(double x)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return velmo::roundHalfEvenToInt(x);
}

} // namespace

void TKlasyTrasEco::Wyczysc()
{
    for (int i = 0; i < 5; ++i) {
        Udzial[std::size_t(i)].clear();
        Dlugosc[std::size_t(i)].clear();
        Predkosc[std::size_t(i)].clear();
    }
}

TRaportEcoDriving3Dane::TRaportEcoDriving3Dane()
{
    // The callbacks capture this object's address, so they serve this instance only and must not
    // be carried over to another one.
    WypelnijSekcje = [this](int k) { WypelnijSekcjeParametru(k); };
    LosujWariant = ZaleceniaEco::LosowanieWariantu();
    RysujZalecenia = [this](TRekWybPojazd &w) { ZaleceniaEco::UtworzZalecenia(*this, w); };
    // --- the route block (installed first: the fuel panel's emptying follows it)
    RysujStatystykiTrasy = [this](TRekWybPojazd &r) { StatystykiTrasEco::RysujStatystykiTras(*this, r); };
    WyczyscBlokiTrasyIPaliwa = [this] { StatystykiTrasEco::WyczyscBlokTras(BlokTras); };
    // --- end of the route block
    // --- the fuel panel (its emptying goes after whatever emptying is installed before it)
    RysujPanelPaliwa = [this](TRekWybPojazd &r) { PanelPaliwaEco::PokazPaliwo(*this, r); };
    // The capture moves the earlier callback into reszta before the new one is assigned, so it is
    // wrapped and not lost. A call therefore empties the route block first and the fuel panel
    // second.
    WyczyscBlokiTrasyIPaliwa = [this, reszta = std::move(WyczyscBlokiTrasyIPaliwa)] {
        if (reszta)
            reszta();
        PanelPaliwaEco::WyczyscPanelPaliwa(PanelPaliwa);
    };
    // --- end of the fuel panel
}

TRaportEcoDriving3Dane::~TRaportEcoDriving3Dane() = default;

TOCacheDanychB *TRaportEcoDriving3Dane::cache() const
{
    // A cache set on the report wins over the global one. The result can be null, which the
    // callers here test for.
    return CacheDanych ? CacheDanych : OCacheDanychB;
}

int TRaportEcoDriving3Dane::NumerWejscia(const QString &nazwa, std::int32_t idPojazdu)
{
    TOCacheDanychB *c = cache();
    const TOCacheDanychB::OpisyWejsc opisy = c ? c->OpisyWejscPojazdu(idPojazdu)
                                               : TOCacheDanychB::DomyslneOpisyWejsc();
    const std::uint8_t n = TOCacheDanychB::NumerWejscia(opisy, nazwa);
    // Found inputs have indexes 0 to 31 and are returned as 1 to 32. For a name not found, the
    // result is -1 when the vehicle has just the default descriptions and 0 when it has its own.
    if (n < 32)
        return n + 1;
    return TOCacheDanychB::WejsciaDomyslne(opisy) ? -1 : 0;
}

std::unique_ptr<TRekWybPojazd> TRaportEcoDriving3Dane::UtworzWierszPojazdu(std::int32_t id)
{
    auto r = std::make_unique<TRekWybPojazd>();
    // Without a cache the row carries nothing but this id.
    r->IdPojazdu = id;
    if (TOCacheDanychB *c = cache()) {
        r->SN = c->SNPojazdu(id);
        r->Nazwa = bezSrednikow(c->NazwaPojazdu(id));
        const std::array<QString, 3> mts = c->ModelTypSilnikPojazdu(id);
        r->Model = mts[0];
        r->TypSilnik = mts[1] + QLatin1Char(' ') + mts[2];
        r->TP1 = c->PojazdTP1(id);
        r->Marka = c->MarkaPojazdu(id);
    }
    // loads the vehicle's input names into the names cache for the pages
    NumerWejscia(QStringLiteral("Hamulec nożny"), id);
    return r;
}

// Empties the results in one of two ways. With zachowajWiersze the rows stay and lose only their
// data share and parameters; without it they are destroyed, together with every pointer to them
// that is held here.
void TRaportEcoDriving3Dane::WyczyscWyniki(bool zachowajWiersze)
{
    LinieListy.clear();
    // the sections stay where they are; their rows go (they point into Wiersze)
    for (const auto &s : Sekcje) {
        s->Histogram.Wyczysc();
        s->Obraz.fill(Qt::white);
        s->Pojazdy.clear();
        // -1 means that no bar is highlighted.
        s->Wyrozniony = -1;
        s->Min = s->Max = s->Srednia = 0;
        if (s->MaWykresKolowy)
            s->WykresKolowy.Wyczysc();
    }
    for (const auto &w : Wiersze) {
        w->ProcentDanych = 0;
        for (TParametrEco &p : w->Parametry)
            p.Wyczysc();
    }
    if (!zachowajWiersze) {
        // they point into the rows that go now
        PokazanyPojazd = PojazdPodsumowania = PojazdRankingu = nullptr;
        Wiersze.clear();
    }
    // Bare row pointers again, so the list is emptied in both modes.
    ListaRankingu.clear();
    // the summary's charts are emptied; its pictures stay until the next scoring redraws them
    chPods.Wyczysc();
    chIlPkt.Wyczysc();
    WierszeRankingu.clear();
    Klasy.Wyczysc();
}

void TRaportEcoDriving3Dane::OdbudujWiersze()
{
    // Driver rows left by an earlier run go too; afterwards there is one vehicle row per selected
    // id, in the order of the selection.
    WyczyscWyniki(false);
    for (const std::int32_t id : WyborPojazdow)
        Wiersze.push_back(UtworzWierszPojazdu(id));
}

// Joins the serial numbers of the rows present at the moment of the call, such as \"101,205\".
// Driver rows carry -1, so this has to run while Wiersze holds vehicles.
QByteArray TRaportEcoDriving3Dane::ListaSN() const
{
    QByteArray s;
    for (const auto &w : Wiersze) {
        if (!s.isEmpty())
            s += ',';
        s += QByteArray::number(w->SN);
    }
    return s;
}

TZadanieSumEco TRaportEcoDriving3Dane::ZadanieSum(TDateTime od, TDateTime do_, bool kierowcy,
                                                  bool przelicz)
{
    // Period and mode are stored because WczytajSumy, PaliwoZFaktur and PoPobraniuSum read them
    // later, when the arguments are gone.
    Od = od;
    Do = do_;
    TrybKierowcow = kierowcy;
    TZadanieSumEco z;
    z.Pojazdy = ListaSN();
    // The request begins two days before the period: from-day 45000 gives 44998. The end stays on
    // the to-day itself.
    z.DzienOd = std::int32_t(velmo::dayNumber(od) - 2);
    z.DzienDo = std::int32_t(velmo::dayNumber(do_));
    z.Calkowite = true;
    z.Grupowe = kierowcy;
    z.Przelicz = przelicz;
    return z;
}

void TRaportEcoDriving3Dane::KrokPostepu()
{
    ++LicznikPostepu;
    // Only each tenth call goes on, which keeps the cost low inside loops over rows.
    if (LicznikPostepu % 10 != 0)
        return;
    // An installed Krok replaces both the progress bar and the event handling below.
    if (Krok) {
        Krok();
        return;
    }
    if (Postep)
        Postep->KrokZOpisem(TOObslEcoDriving3::kTekstPostepu);
    // Pending events run here, in the middle of a calculation, so code that calls KrokPostepu must
    // expect user actions at that point; PokazPojazd turns them away while Zajety is set.
    QCoreApplication::processEvents();
}

std::vector<TRekSumaDzienna2> TRaportEcoDriving3Dane::WczytajSumy(bool kierowcy) const
{
    std::vector<TRekSumaDzienna2> sumy;
    // the bounds from-date and to-date + 1: the joining divides the data share by the days
    // between them
    TOEventyToLocalCache::WczytajSumyDzienne(ListaSN(), sumy, velmo::dayNumber(Od),
                                             velmo::dayNumber(Do) + 1, true, kierowcy, true);
    // The loaded set is narrowed to the kind of sums the mode works with, since one load can bring
    // both.
    if (kierowcy)
        TOEventyToLocalCache::ZostawSumyKierowcow(sumy);
    else
        TOEventyToLocalCache::ZostawSumyCalkowite(sumy);
    return sumy;
}

void TRaportEcoDriving3Dane::PaliwoZFaktur(std::vector<TRekSumaDzienna2> &sumy) const
{
    TOBXML_FakTank tabela;
    tabela.Wczytaj();
    // The last second of the to-day, 23:59:59, as a fraction of a day.
    const TDateTime doKonca = velmo::dayNumber(Do) + 1 - 1.0 / 86400;
    for (TRekSumaDzienna2 &r : sumy) {
        TRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
        // The refuellings already in the sum are dropped, so that only the invoices count.
        s.TankowaniaDni.clear();
        std::vector<TRekBXML_FakTank *> faktury;
        tabela.FakturyPojazduWOkresie(r.SN(), faktury, double(velmo::dayNumber(Od)), doKonca);
        double litry = 0;
        for (const TRekBXML_FakTank *f : faktury) {
            const double l = LitryFaktury(*f);
            litry += l;
            TWpisTankowania t;
            t.Czas = f->DATA;
            t.Licznik2 = f->I_LKM * 1000;
            // Kept in tenths of a litre: 45.25 litres become 452.5, rounded to the even 452.
            t.Litry10 = std::int16_t(velmo::roundHalfEvenToInt(l * 10));
            s.TankowaniaDni.push_back(t);
        }
        // Fuel used is what was bought plus what the tank lost: 100 litres invoiced with 60 at the
        // start and 40 at the end make 120.
        const double roznica = s.PaliwoPoczatek() - s.PaliwoKoniec();
        s.UstawZuzycieLicznik(litry + roznica);
        double zuzycie = litry + roznica;
        // Distance is in metres, so 120 litres over 400000 metres give 120 * 100 / 400 = 30 per
        // 100 km. At distance zero the division is skipped.
        if (s.Dystans() > 0)
            zuzycie = zuzycie * 100 / (double(s.Dystans()) / 1000);
        s.UstawSrednieZuzycieLicznik(zuzycie);
    }
}

TRekWybPojazd &TRaportEcoDriving3Dane::WierszKierowcy(std::int32_t klucz, std::int32_t idPojazdu)
{
    // A driver is recognised by the key alone, so results under the same key share one row
    // whichever vehicle they come from.
    for (const auto &w : Wiersze)
        if (w->Kierowca && w->KluczKierowcy == klucz)
            return *w;
    auto r = std::make_unique<TRekWybPojazd>();
    r->Kierowca = true;
    r->KluczKierowcy = klucz;
    // A driver's row stands for no single vehicle, hence -1 for both the id and the serial number.
    r->IdPojazdu = -1;
    r->SN = -1;
    r->TP1 = 12;
    if (TOCacheDanychB *c = cache()) {
        // ";" separates the columns of the row lists: a driver's name loses it as a vehicle's does
        r->Nazwa = bezSrednikow(c->NazwaKierowcyPojazdu(idPojazdu, klucz));
        r->Marka = c->OpisKierowcy(r->Nazwa, 1);
        r->Model = c->OpisKierowcy(r->Nazwa, 2);
        r->TypSilnik = c->OpisKierowcy(r->Nazwa, 3);
    }
    Wiersze.push_back(std::move(r));
    // The row lives on the heap, so this reference stays good when more rows are added later.
    return *Wiersze.back();
}

void TRaportEcoDriving3Dane::PrzejmijWynikiPrzebiegu(const TOObslEcoDriving3 &przebieg,
                                                     bool kierowcy)
{
    TOCacheDanychB *c = cache();
    // Everything is copied out of the results, because oblicz destroys the run right after this
    // call.
    for (const auto &wynik : przebieg.Wyniki) {
        const TRekPojazdEco3 &r = *wynik;
        // A nonzero Grupa is a driver's key; zero marks a plain vehicle result.
        if (r.Grupa != 0) {
            TRekWybPojazd &w = WierszKierowcy(r.Grupa, r.IdPojazdu);
            w.ProcentDanych = r.ProcentDanychPojazdu;
            przepiszParametry(w.Parametry, r);
            w.Podsumowanie = r.Podsumowanie;
            // Vehicles are appended, so the driver's row must be a fresh one; oblicz empties
            // Wiersze before a driver run for that reason.
            for (const auto &v : r.PojazdyGrupy) {
                auto p = std::make_unique<TRekWybPojazd>();
                p->IdPojazdu = v->IdPojazdu;
                p->SN = v->SN;
                if (c) {
                    p->Nazwa = c->NazwaPojazdu(v->IdPojazdu);
                    const std::array<QString, 3> mts = c->ModelTypSilnikPojazdu(v->IdPojazdu);
                    p->Model = mts[0];
                    p->TypSilnik = mts[1] + QLatin1Char(' ') + mts[2];
                    p->TP1 = c->PojazdTP1(v->IdPojazdu);
                }
                p->ProcentDanych = v->ProcentDanychPojazdu;
                przepiszParametry(p->Parametry, *v);
                p->Podsumowanie = v->Podsumowanie;
                w.PojazdyKierowcy.push_back(std::move(p));
            }
            // Has to follow the loop above, since for drivers the share is worked out from
            // PojazdyKierowcy.
            w.UdzialDrogowy = UdzialDrogowy(w, kierowcy);
        } else {
            // Vehicle results are matched by serial number. The first matching row takes the
            // result, and a result without a row is passed over.
            for (const auto &w : Wiersze) {
                if (w->SN != r.SN)
                    continue;
                w->ProcentDanych = r.ProcentDanychPojazdu;
                przepiszParametry(w->Parametry, r);
                w->Podsumowanie = r.Podsumowanie;
                w->UdzialDrogowy = UdzialDrogowy(*w, kierowcy);
                break;
            }
        }
    }
}

// Gives the summary that the statistics work on. A vehicle's is its own; a driver's is rebuilt
// from the vehicles driven, with counts, distances and times added up and the average speed
// derived afresh.
TRekEV_PodsumowanieOgolne TRaportEcoDriving3Dane::PodsumowanieWiersza(const TRekWybPojazd &r,
                                                                      bool kierowcy)
{
    if (!kierowcy)
        return r.Podsumowanie;
    TRekEV_PodsumowanieOgolne s;
    std::array<TKlasaJazd, 5> klasy{};
    std::int32_t dlugieLiczba = 0, dlugieCzas = 0, najDystans = 0, najCzas = 0, dystans = 0;
    double jazda = 0;
    for (const auto &v : r.PojazdyKierowcy) {
        const TRekEV_PodsumowanieOgolne &p = v->Podsumowanie;
        for (int i = 1; i <= 5; ++i) {
            const TKlasaJazd k = p.KlasaJazd(i);
            klasy[std::size_t(i - 1)].Liczba = std::int16_t(klasy[std::size_t(i - 1)].Liczba + k.Liczba);
            klasy[std::size_t(i - 1)].Dystans += k.Dystans;
            klasy[std::size_t(i - 1)].Czas += k.Czas;
        }
        dlugieLiczba += p.DlugieJazdyLiczba();
        dlugieCzas += p.DlugieJazdyCzas();
        // The longest drive is the maximum over the vehicles, not a sum.
        najDystans = std::max(najDystans, p.NajdluzszaJazdaDystans());
        najCzas = std::max(najCzas, p.NajdluzszaJazdaCzas());
        jazda += p.CzasJazdy();
        dystans += p.Dystans();
    }
    for (int i = 1; i <= 5; ++i)
        s.UstawKlasaJazd(i, klasy[std::size_t(i - 1)]);
    s.UstawDlugieJazdyLiczba(std::int16_t(dlugieLiczba));
    s.UstawDlugieJazdyCzas(dlugieCzas);
    s.UstawNajdluzszaJazdaDystans(najDystans);
    s.UstawNajdluzszaJazdaCzas(najCzas);
    s.UstawCzasJazdy(jazda);
    s.UstawDystans(dystans);
    const std::int64_t m = jazda > 0 ? Robocze::RoznicaMinut(jazda) : 0;
    // Metres and minutes turned into km/h in whole numbers: 60000 m in 60 min give 60000 * 6 /
    // 6000 = 60. The product is taken in 64 bits because six times a large distance can exceed 32
    // bits.
    s.UstawSredniaPredkosc(m > 0 ? std::int32_t(std::int64_t(dystans) * 6 / (m * 100)) : 0);
    return s;
}

// Estimates the road share in percent. An average speed above 50 counts as all road and one below
// 25 as none; from 25 to 50 the numbers of drives decide.
std::int32_t TRaportEcoDriving3Dane::UdzialDrogowy(const TRekWybPojazd &r, bool kierowcy)
{
    const TRekEV_PodsumowanieOgolne s = PodsumowanieWiersza(r, kierowcy);
    const std::int32_t v = s.SredniaPredkosc();
    if (v > 50)
        return 100;
    if (v < 25)
        return 0;
    const std::int32_t a = s.KlasaJazd(1).Liczba + s.KlasaJazd(2).Liczba;
    const std::int32_t b = s.KlasaJazd(4).Liczba + s.KlasaJazd(5).Liczba;
    // Classes 4 and 5 are weighed against 1 and 2, and class 3 is left out. With 6 drives in the
    // low classes and 2 in the high ones the share is 200 / 8 = 25; with none in either it is 50.
    return a + b > 0 ? b * 100 / (a + b) : 50;
}

void TRaportEcoDriving3Dane::StatystykiKlas(bool kierowcy)
{
    Klasy.Wyczysc();
    // Every row adds one entry to each list, a 0 where it has no drives, so all lists are as long
    // as Wiersze.
    for (const auto &w : Wiersze) {
        const TRekEV_PodsumowanieOgolne s = PodsumowanieWiersza(*w, kierowcy);
        std::int32_t suma = 0;
        for (int i = 1; i <= 5; ++i)
            suma += s.KlasaJazd(i).Liczba;
        for (int i = 1; i <= 5; ++i) {
            const TKlasaJazd k = s.KlasaJazd(i);
            const std::size_t j = std::size_t(i - 1);
            // Whole percent, cut and not rounded: 1 drive of 3 gives 33.
            Klasy.Udzial[j].push_back(suma > 0 ? k.Liczba * 100 / suma : 0);
            Klasy.Dlugosc[j].push_back(k.Liczba != 0 ? zaokraglijKlase(double(k.Dystans) / k.Liczba)
                                                     : 0);
            // Metres per second times 3.6: 36000 m in 1800 s is 20 m/s, or 72 km/h.
            Klasy.Predkosc[j].push_back(
                    k.Czas > 0 ? zaokraglijKlase(double(k.Dystans) / k.Czas * 3.6) : 0);
        }
    }
    // Each list is sorted on its own, so afterwards equal positions in two lists no longer belong
    // to the same row.
    for (int i = 0; i < 5; ++i) {
        std::sort(Klasy.Udzial[std::size_t(i)].begin(), Klasy.Udzial[std::size_t(i)].end());
        std::sort(Klasy.Dlugosc[std::size_t(i)].begin(), Klasy.Dlugosc[std::size_t(i)].end());
        std::sort(Klasy.Predkosc[std::size_t(i)].begin(), Klasy.Predkosc[std::size_t(i)].end());
    }
}

void TRaportEcoDriving3Dane::PoPobraniuSum(const TUstawieniaPrzebieguEco &u,
                                           const OcenaEco::TUstawieniaOceny &ocena)
{
    // the mode the sums were requested for: a switch flipped during the download changes nothing
    if (TrybKierowcow)
        ObliczKierowcow(u, ocena);
    else
        ObliczPojazdy(u, ocena);
}

// The mode travels as an argument, but WypelnijSekcjeParametru and PokazPojazd read TrybKierowcow,
// so that field must already agree when this or ObliczKierowcow is called directly.
void TRaportEcoDriving3Dane::ObliczPojazdy(const TUstawieniaPrzebieguEco &u,
                                           const OcenaEco::TUstawieniaOceny &ocena)
{
    oblicz(false, u, ocena);
}

void TRaportEcoDriving3Dane::ObliczKierowcow(const TUstawieniaPrzebieguEco &u,
                                             const OcenaEco::TUstawieniaOceny &ocena)
{
    oblicz(true, u, ocena);
}

// Runs one calculation from the stored sums to the finished ranking. The order matters: each step
// reads what the earlier ones left in Wiersze, and the ranking and the list lines come after the
// scoring.
void TRaportEcoDriving3Dane::oblicz(bool kierowcy, const TUstawieniaPrzebieguEco &u,
                                    const OcenaEco::TUstawieniaOceny &ocenaWejscie)
{
    LicznikPostepu = 0;
    PaliwoFakTank = u.PaliwoZFaktur;
    // no step chart of the invoices' hand-typed odometers
    PanelPaliwa.WykresWidoczny = !(u.PaliwoZFaktur && !kierowcy);
    NazwaGrupy = kierowcy ? QStringLiteral("kierowców") : QStringLiteral("pojazdów");
    // Must come before the rows are cleared: the loading takes its serial numbers from the vehicle
    // rows, which a driver run deletes just below.
    std::vector<TRekSumaDzienna2> sumy = WczytajSumy(kierowcy);
    // The invoices have to be written into the sums before the run reads them.
    if (!kierowcy && u.PaliwoZFaktur)
        PaliwoZFaktur(sumy);
    if (kierowcy) {
        WyczyscWyniki(false);
    } else {
        // Vehicle rows stay because results are matched to them by serial number. The reset makes
        // a row without a new result show no data instead of the values of the previous run.
        for (const auto &w : Wiersze) {
            w->ProcentDanych = 0;
            for (TParametrEco &p : w->Parametry)
                p.Wyczysc();
        }
    }
    {
        TOObslEcoDriving3 przebieg;
        przebieg.WagaOsob1 = u.WagaOsob1;
        przebieg.WagaOsob2 = u.WagaOsob2;
        przebieg.WagaCiez1 = u.WagaCiez1;
        przebieg.WagaCiez2 = u.WagaCiez2;
        // The setting says the opposite of the field, hence the negation.
        przebieg.LiczBrakWykorzystania = !u.BrakWykorzystaniaJakoBrakDanych;
        przebieg.CacheDanych = cache();
        // The run keeps only the address, so sumy has to outlive it; the enclosing block ends the
        // run first.
        przebieg.SumyWejsciowe = &sumy;
        if (kierowcy)
            przebieg.ObliczDlaGrup(Postep);
        else
            przebieg.ObliczDlaPojazdow(Postep);
        PrzejmijWynikiPrzebiegu(przebieg, kierowcy);
    }
    // Comes before the sections, because whichever is created first takes the upper place on the
    // page.
    UtworzObrazNaglowka();
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        if (WybraneParametry[std::size_t(k - 1)] && WypelnijSekcje)
            WypelnijSekcje(k);
    // The caller's settings are copied so that the report's own choice of parameters and the mode
    // of this run can replace whatever they held. A Krok given by the caller is kept.
    OcenaEco::TUstawieniaOceny ocena = ocenaWejscie;
    ocena.WybraneParametry = WybraneParametry;
    ocena.Kierowcy = kierowcy;
    if (!ocena.Krok)
        ocena.Krok = [this] { KrokPostepu(); };
    // The ranking returned holds pointers into Wiersze and stays valid until the rows are next
    // cleared.
    ListaRankingu = OcenaEco::OcenWiersze(Wiersze, ocena);
    if (RysujPodsumowanie)
        RysujPodsumowanie(ListaRankingu);
    StatystykiKlas(kierowcy);
    WierszeRankingu = OcenaEco::WypelnijRanking(Wiersze, kierowcy);
    LinieListy = OcenaEco::LinieWierszy(Wiersze, [this] { KrokPostepu(); });
    if (Postep)
        Postep->Ukryj();
}

// Installs the two callbacks that save a row's score and fetch its earlier one. Od, Do and
// TrybKierowcow are read right now, so this belongs after ZadanieSum.
void TRaportEcoDriving3Dane::UstawPamiecOcen(OcenaEco::TUstawieniaOceny &u) const
{
    const QDate od = velmo::toQDateTime(Od).date();
    const QDate do_ = velmo::toQDateTime(Do).date();
    const bool kierowcy = TrybKierowcow;
    // Dates and mode are captured by value, so the callback keeps this period even if the report
    // moves on to another. Scores are stored under the row's name.
    u.ZapiszPamiecOceny = [od, do_, kierowcy](TRekWybPojazd &r) {
        velmo::eco::TOcenaPamieci p;
        p.Ocena = r.Ocena;
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
            p.Punkty[std::size_t(k - 1)] = r.Parametr(k).Punkty;
        velmo::eco::ZapiszPamiecOceny(od, do_, kierowcy, r.Nazwa, p);
    };
    // Only the start of the period is needed to look up the earlier score, together with the mode
    // and the name.
    u.WczytajPoprzedniaOcene = [od, kierowcy](TRekWybPojazd &r) {
        const velmo::eco::TOcenaPamieci p = velmo::eco::WczytajPoprzedniaOcene(od, kierowcy, r.Nazwa);
        r.PoprzedniaOcena = p.Ocena;
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
            r.PoprzedniePunkty[std::size_t(k - 1)] = p.Punkty[std::size_t(k - 1)];
    };
}

void TRaportEcoDriving3Dane::UtworzObrazNaglowka()
{
    // The picture is created once; a repeated calculation must not reserve its place on the page a
    // second time.
    if (!ObrazNaglowka.isNull())
        return;
    ObrazNaglowka = QImage(kSzerokoscNaglowka, kWysokoscNaglowka, QImage::Format_RGB32);
    ObrazNaglowka.fill(Qt::white);
    GoraNaglowka = NastepnaPozycja;
    // Five pixels of space separate the header from the first section.
    NastepnaPozycja += kWysokoscNaglowka + 5;
}

// Finds the section of parameter k or creates it at the next free position. An existing one keeps
// its place, so the order down the page is the order of first use.
TSekcjaParametru &TRaportEcoDriving3Dane::SekcjaParametru(int k)
{
    for (const auto &s : Sekcje)
        if (s->IdParametru == k)
            return *s;
    auto s = std::make_unique<TSekcjaParametru>();
    s->IdParametru = k;
    s->Gora = NastepnaPozycja;
    s->Histogram.Tytul = TOObslEcoDriving3::NazwaWskaznika(k);
    // bars, two dotted lines, red downward triangles, a solid line (the norm of parameter 1)
    s->Histogram.Rodzaje = {TRodzajSeriiEco::Slupki, TRodzajSeriiEco::LiniaKropkowana,
                            TRodzajSeriiEco::LiniaKropkowana, TRodzajSeriiEco::Znaczniki,
                            TRodzajSeriiEco::Linia};
    // Five series, one per kind; WypelnijSekcjeParametru addresses them by index, with the bars at
    // 0 and the norm line at 4.
    s->Histogram.Serie.resize(s->Histogram.Rodzaje.size());
    s->Histogram.StalyZakres = true;
    s->Histogram.FormatOsi = QStringLiteral("#%");
    s->Obraz = QImage(TSekcjaParametru::kSzerokoscObrazu, TSekcjaParametru::kWysokoscObrazu,
                      QImage::Format_RGB32);
    s->Obraz.fill(Qt::white);
    s->Separator = QImage(1800, 3, QImage::Format_RGB32);
    s->Separator.fill(QColor(128, 128, 128));
    s->MaWykresKolowy = TSekcjaParametru::MaKolowy(k);
    if (s->MaWykresKolowy) {
        s->WykresKolowy.Rodzaje = {TRodzajSeriiEco::Kolowy};
        s->WykresKolowy.Serie.resize(1);
    }
    if (k == 1) {
        // Section 1 is taller because the fuel panel sits under its chart. With Gora = 100 the
        // panel starts at 380, the separator is at 840 and the next section at 850.
        PozycjaPaliwa = s->Gora + 280;
        NastepnaPozycja += 750;
        s->GoraSeparatora = NastepnaPozycja - 10;
    } else {
        // As in section 1, the separator lies 10 pixels above the next section.
        s->GoraSeparatora = s->Gora + 270;
        NastepnaPozycja += 280;
    }
    Sekcje.push_back(std::move(s));
    return *Sekcje.back();
}

void TRaportEcoDriving3Dane::StatystykaParametru(int k, double &min, double &max,
                                                 double &srednia) const
{
    // These zeros are the result when no row qualifies.
    min = max = srednia = 0;
    double licznik = 0, mianownik = 0;
    bool pierwszy = true;
    for (const auto &w : Wiersze) {
        const TParametrEco &p = w->Parametr(k);
        // A row whose data share only equals the threshold is left out as well.
        if (w->ProcentDanych <= TOObslEcoDriving3::kProgDanych || p.Wartosc == TParametrEco::kBrak)
            continue;
        if (pierwszy) {
            min = max = p.Wartosc;
            pierwszy = false;
        } else {
            min = std::min(min, p.Wartosc);
            max = std::max(max, p.Wartosc);
        }
        // Amounts are added, so larger rows weigh more: 10 of 100 and 90 of 300 give 100 * 100 /
        // 400 = 25, while the mean of 10% and 30% would be 20.
        licznik += p.Licznik;
        mianownik += p.Mianownik;
    }
    // the ratio of the group's amounts, not the mean of the rows' percentages
    if (mianownik > 0)
        srednia = licznik * 100 / mianownik;
}

// Sorts the rows by parameter k, then rebuilds the section's bars, colours, axis range and norm
// line. Wiersze itself keeps its order, as only pointers are sorted.
void TRaportEcoDriving3Dane::WypelnijSekcjeParametru(int k)
{
    std::vector<TRekWybPojazd *> kolejnosc;
    kolejnosc.reserve(Wiersze.size());
    for (const auto &w : Wiersze)
        kolejnosc.push_back(w.get());
    const bool kierowcy = TrybKierowcow;
    // Rows that compare equal stay in the order of Wiersze.
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(),
                     [k, kierowcy](const TRekWybPojazd *a, const TRekWybPojazd *b) {
                         return OcenaEco::PorownajParametr(*a, *b, k, kierowcy);
                     });

    TSekcjaParametru &s = SekcjaParametru(k);
    // Clears all the series, the marks of the previously shown row included, since they refer to
    // the old bar positions.
    for (TSeriaEco &seria : s.Histogram.Serie)
        seria.clear();
    s.Pojazdy.clear();
    s.Wyrozniony = -1;
    StatystykaParametru(k, s.Min, s.Max, s.Srednia);

    const bool mniejszaLepsza = OcenaEco::MniejszaLepsza(k);
    TSeriaEco &slupki = s.Histogram.Serie[0];
    slupki.reserve(kolejnosc.size());
    s.Pojazdy.reserve(kolejnosc.size());
    for (TRekWybPojazd *r : kolejnosc) {
        const double v = r->Parametr(k).Wartosc;
        // A row without a value gets no bar, so bar numbers can differ from positions in the
        // sorted list.
        if (v != TParametrEco::kBrak) {
            QColor kolor;
            if (k == 1) // above the norm red, else green
                kolor = v > 100 ? QColor(255, 0, 0) : QColor(0, 128, 0);
            else
                kolor = OcenaEco::KolorSkali(mniejszaLepsza, v, s.Min, s.Max);
            // The colour is kept on the row too, so it can be used outside this chart.
            r->KolorParametru[std::size_t(k - 1)] = kolor;
            TPunktSeriiEco p;
            p.X = double(slupki.size() + 1);
            p.Y = v;
            p.Etykieta = r->Nazwa;
            p.Kolor = kolor;
            p.Wiersz = r;
            slupki.push_back(std::move(p));
            // Added in step with the bar: entry i belongs to bar i, and WierszSlupka depends on
            // that to resolve clicks.
            s.Pojazdy.push_back(r);
        }
        KrokPostepu();
    }

    // a group of one value gets a range of 1 on each side; no value at all keeps [0, 0]
    const double r = (s.Max - s.Min) / 20;
    // The margin is a twentieth of the spread on each side: values from 20 to 60 give an axis from
    // 18 to 62.
    s.Histogram.OsOd = s.Min - r;
    s.Histogram.OsDo = s.Max + r;
    if (!s.Pojazdy.empty() && s.Max == s.Min) {
        s.Histogram.OsOd = s.Min - 1;
        s.Histogram.OsDo = s.Max + 1;
    }

    if (k == 1) {
        // Parameter 1 is measured against a norm of 100, drawn as a level line from X = 0 to the
        // last bar.
        TSeriaEco &norma = s.Histogram.Serie[4];
        const QColor niebieski(0, 0, 255);
        norma.push_back({0, 100, QString(), niebieski, nullptr});
        norma.push_back({double(s.Pojazdy.size()), 100, QString(), niebieski, nullptr});
    }
    ++s.Histogram.Wersja;
}

void TRaportEcoDriving3Dane::RysujNaglowekPojazdu(const TRekWybPojazd &wiersz)
{
    if (ObrazNaglowka.isNull())
        return;
    // The same picture is reused for each row, so the previous header is wiped first.
    ObrazNaglowka.fill(Qt::white);
    QPainter p(&ObrazNaglowka);
    const int szerokosc = AnalizaPojazduEco::RysujNaglowek(p, wiersz);
    // Centres the header by the width it really took: 600 pixels on a page of 1000 start at 200.
    LewaNaglowka = (SzerokoscStrony - szerokosc) / 2;
}

// Makes a row the shown one and redraws the header, the sections, the route and fuel blocks and
// the recommendations for it. A null row, or a call while the report is busy, changes nothing.
void TRaportEcoDriving3Dane::PokazPojazd(TRekWybPojazd *wiersz)
{
    if (Zajety || !wiersz)
        return;
    PokazanyPojazd = wiersz;
    RysujNaglowekPojazdu(*wiersz);
    if (ZaznaczNaLiscie)
        ZaznaczNaLiscie(wiersz->Nazwa);
    // With too little data the sections show a notice and the route and fuel blocks are emptied,
    // so nothing of the previously shown row remains.
    if (wiersz->ProcentDanych < AnalizaPojazduEco::kMinimumDanych) {
        for (const auto &s : Sekcje)
            AnalizaPojazduEco::PokazBrakDanych(*s);
        if (WyczyscBlokiTrasyIPaliwa)
            WyczyscBlokiTrasyIPaliwa();
    } else {
        const TKontekstTabelEco tabele = KontekstTabel ? KontekstTabel()
                                                       : TabeleEco::KontekstTabelEco(*this);
        // Holds the address of the local tables context, so it may be used only within this
        // branch.
        const AnalizaPojazduEco::TRysowanieSekcji u{TrybKierowcow, &tabele};
        for (const auto &s : Sekcje) {
            AnalizaPojazduEco::WyroznijPojazdNaWykresie(*s, wiersz);
            AnalizaPojazduEco::RysujSekcjeParametru(*s, wiersz, u);
        }
        if (RysujStatystykiTrasy)
            RysujStatystykiTrasy(*wiersz);
        if (RysujPanelPaliwa)
            RysujPanelPaliwa(*wiersz);
    }
    // Stands outside the branch, so it also runs for a row with too little data.
    if (RysujZalecenia)
        RysujZalecenia(*wiersz);
}

TRekWybPojazd *TRaportEcoDriving3Dane::WierszSlupka(const TSekcjaParametru *sekcja,
                                                   int indeks) const
{
    // The given pointer is only compared with the existing sections and not followed, so one to a
    // removed section gives null.
    for (const auto &s : Sekcje)
        if (s.get() == sekcja)
            return indeks >= 0 && std::size_t(indeks) < s->Pojazdy.size()
                           ? s->Pojazdy[std::size_t(indeks)]
                           : nullptr;
    return nullptr;
}

void TRaportEcoDriving3Dane::KlikniecieSlupka(const TSekcjaParametru *sekcja, int indeks)
{
    // A click that hits no bar passes null on, which PokazPojazd ignores.
    PokazPojazd(WierszSlupka(sekcja, indeks));
}

// --- the page emptied
void TRaportEcoDriving3Dane::WyczyscSzczegoly()
{
    // the shown row's pointer goes with the page that showed it; the rows themselves stay
    PokazanyPojazd = nullptr;
    Sekcje.clear();
    BlokTras = {};
    PanelPaliwa = {};
    BlokZalecen = {};
    // A null picture makes the next UtworzObrazNaglowka create the header again and reserve its
    // place.
    ObrazNaglowka = QImage();
    GoraNaglowka = 0;
    LewaNaglowka = kLewaNaglowka;
    PozycjaPaliwa = 0;
    // The layout starts again at the top, which is sound only because the sections and the header
    // were dropped above.
    NastepnaPozycja = 5;
}
// --- end of the page emptied
