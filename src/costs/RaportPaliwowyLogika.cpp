/*
 * Builds a fuel and cost report from an invoice table, a second table of vehicle entries and a
 * cache of counter readings, and turns its rows into cell texts and colours. Oblicz runs the steps
 * in a fixed order: it fills m_zp (one vehicle's invoices and detected refuellings) and m_kp (cost
 * entries of the chosen vehicles), then derives averages and m_pods, the summaries of m_kp. Rows
 * keep plain pointers to table records, so they must be rebuilt after a table is read again.
 * Sorting and opening summary rows change only m_pods, and the cell functions only read. Distances
 * are in metres, costs in hundredths, CAN fuel in tenths of a litre.
 */
#include "costs/RaportPaliwowyLogika.h"

#include "core/Cp1250.h"
#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeTeksty.h"
#include "costs/CacheLicznikiPoj.h"
#include "events/CacheDanychB.h"
#include "reporting/common/CacheUwag.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_GrafikPoj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using velmo::TColor;

// Backgrounds given in turn to matched invoice and refuelling rows; the fifth pair gets the first
// colour again, so a colour tells apart neighbouring pairs, not all pairs of the page.
const TColor TRaportPaliwowyLogika::kKoloryPar[4]
        = {velmo::kolorRGB(210, 248, 210), velmo::kolorRGB(210, 221, 248),
           velmo::kolorRGB(248, 245, 210), velmo::kolorRGB(243, 210, 248)};

namespace {

// Also serves as a marker: the summing methods compare a currency with it to decide that costs
// must not be added up.
const QString kRppMieszane = QStringLiteral("???");
// Note kinds passed to the notes cache, one for the rows of m_zp and one for those of m_kp.
constexpr int kRppNotatkaZP = 6, kRppNotatkaKP = 7;
// detected and invoiced litres further apart than this never make a pair
constexpr std::int32_t kRppMaxRoznicaPary = 10000;

// Only the value 1 closes a stretch between full tanks; with any other value the invoice's litres
// and cost are carried on to the next full one.
bool rppPelny(const TRekBXML_FakTank &f)
{
    return f.I_TKP == 1;
}

// The currency of an accumulation: the first one met, "???" once another one follows.
void rppDodajWalute(QString &akumulowana, const QString &waluta)
{
    if (akumulowana.isEmpty())
        akumulowana = waluta;
    else if (akumulowana != waluta)
        akumulowana = kRppMieszane;
}

// Consumption, cost per km and CAN consumption of a stretch, only above 1000 m. The divisions on
// whole kilometres and tens of metres are integer ones; the products are taken in 64 bits, so a
// large cost cannot wrap.
void rppZuzycie(TRekWierszZP &w)
{
    // Zeroed before the distance test, so a short, zero or negative stretch ends with no averages.
    w.Zuzycie = w.KosztKm = w.ZuzycieCANNa100 = 0;
    // Beyond 1000 m both divisors below are non-zero: km is at least 1 and the tens of metres at
    // least 100.
    if (w.Dystans <= 1000)
        return;
    // Example: 250400 m, 75 L, cost 45000 and CAN 740 give km = 250, 75 * 100 / 250 = 30 L/100 km,
    // 4500000 / 25040 = 179 hundredths per km, and 74000 / 250 = 296 tenths of a litre per 100 km.
    const std::int64_t km = w.Dystans / 1000;
    w.Zuzycie = w.Litry * 100 / double(km);
    w.KosztKm = double(std::int64_t(w.Koszt) * 100 / (w.Dystans / 10));
    w.ZuzycieCANNa100 = double(std::int64_t(w.ZuzycieCAN) * 100 / km);
}

QString rppCzasIDzien(TDateTime czas)
{
    // Date and day name are joined as bytes and decoded together, so both have to be in code page
    // 1250.
    return velmo::fromCp1250(Robocze::DataCzasTekstKrotki(czas) + ' '
                             + Robocze::NazwaDniaKrotka(Robocze::DzienTygodnia(czas)));
}

QString rppA(const QByteArray &b)
{
    // Fits byte texts of plain ASCII such as formatted numbers; texts with Polish letters have to
    // go through fromCp1250.
    return QString::fromLatin1(b);
}

QString rppSetne(double setne)
{
    // Halves go to the even neighbour: 178.5 becomes 178 hundredths and 179.5 becomes 180.
    return rppA(Robocze::SetneNaTekst(velmo::roundHalfEvenToInt(setne)));
}

std::int64_t rppDzien(TDateTime t)
{
    // Floor instead of a plain cast, so a moment before day 0 also falls to its earlier whole day:
    // -0.25 gives -1, not 0.
    return std::int64_t(std::floor(t));
}

} // namespace

// The default lookups test the global names cache at each call, not here, so this object may be
// created before that cache exists; until then names are empty and ids 0.
TRaportPaliwowyLogika::TRaportPaliwowyLogika(TOBXML_FakTank &faktury, TOBXML_GrafikPoj &grafik,
                                             TOCacheLicznikiPoj &cache, TOCacheUwag *uwagi)
    : NazwaPojazduZSN([](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString();
    })
    , IdPojazduZSN(
              [](std::int32_t sn) { return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0; })
    , NazwaPojazdu([](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    })
    , m_faktury(faktury)
    , m_grafik(grafik)
    , m_cache(cache)
    , m_uwagi(uwagi)
{
    // The callback captures this, so the object has to stay at its address as long as the callback
    // can be called.
    Uzupelnij = [this](const QString &pojazdy, std::int64_t od, std::int64_t do_) {
        m_cache.Uzupelnij(pojazdy, od, do_);
    };
}

TRaportPaliwowyLogika::~TRaportPaliwowyLogika() = default;

// The three lists go together: detail rows in m_pods refer to m_kp by index and would point at
// wrong entries if only m_kp were emptied.
void TRaportPaliwowyLogika::Wyczysc()
{
    m_zp.clear();
    m_kp.clear();
    m_pods.clear();
}

// Asks about the same vehicles and days that Uzupelnij is given. The extra day on each side
// matches the window of the rows, which also reaches one day beyond the period.
bool TRaportPaliwowyLogika::czyOczekujace() const
{
    return m_cache.CzyOczekujace(ListaPojazdow, rppDzien(Pierwszy) - 1, rppDzien(Ostatni) + 1);
}

// Marks the counter entries behind the current rows as waiting and requests them anew. Rows of
// m_zp carry no vehicle id, so IdPojazdu must still be the vehicle they were built for. Detected
// refuellings are passed over because they come from the cache itself.
void TRaportPaliwowyLogika::OznaczIUzupelnij()
{
    // Only the keys of the previous rows are read: the table refreshes that come before may have
    // replaced the records the rows point at.
    for (const auto &w : m_zp)
        if (w->Rodzaj == 1)
            m_cache.ZnajdzLubDodaj(IdPojazdu, w->Czas)->Oczekuje = 1;
    for (const auto &w : m_kp)
        m_cache.ZnajdzLubDodaj(w->IdPojazdu, w->Czas)->Oczekuje = 1;
    if (czyOczekujace() && Uzupelnij)
        Uzupelnij(ListaPojazdow, rppDzien(Pierwszy) - 1, rppDzien(Ostatni) + 1);
}

// Recomputes everything from the current settings. Each step uses what earlier ones left in the
// rows: pairing needs both row kinds in place, consumption needs the litres between full tanks and
// the counters, and the summaries need the finished rows.
void TRaportPaliwowyLogika::Oblicz()
{
    // Comes before the tables are read, so no row is left pointing at records that the reading may
    // replace.
    Wyczysc();
    if (WczytujTabele) {
        m_faktury.Wczytaj();
        m_grafik.Wczytaj();
    }
    WierszeFaktur();
    WierszeTankowan();
    ParujTankowania();
    WierszeKosztow();
    SumujMiedzyPelnymi();
    // The counters are looked up before the waiting test, so the test already takes in the entries
    // these rows ask for.
    LicznikiFaktur();
    LicznikiKosztow();
    if (czyOczekujace()) {
        if (Uzupelnij)
            Uzupelnij(ListaPojazdow, rppDzien(Pierwszy) - 1, rppDzien(Ostatni) + 1);
        // The fetch may bring refuellings that were not in the cache, and these shift positions
        // and pairs, so the page is rebuilt whole. The entries of m_kp come from the tables alone
        // and only need their counters read again.
        m_zp.clear();
        stronaZP();
        LicznikiKosztow();
    }
    // While readings are still waiting, differences between counters would mean nothing, so
    // distances and averages stay 0; litres and costs are shown all the same.
    if (!czyOczekujace())
        LiczZuzycie();
    PodsumowaniaKosztow();
    WierszPodsumowania();
    uwagi();
    SortujPodsumowanie();
}

// Repeats the steps of Oblicz that fill m_zp, in the same order; the caller empties the list
// first, since the steps append to it.
void TRaportPaliwowyLogika::stronaZP()
{
    WierszeFaktur();
    WierszeTankowan();
    ParujTankowania();
    SumujMiedzyPelnymi();
    LicznikiFaktur();
}

// --- A to H: the page "Zużycie paliwa z faktur" ------------------------------------------------

void TRaportPaliwowyLogika::WierszeFaktur()
{
    // Both ends are exclusive. With Pierwszy = 100 and Ostatni = 130, moments after 99.0 and
    // before 131.0 pass, so the whole last day is inside, and so is the day before the period
    // except its midnight.
    const TDateTime od = Pierwszy - 1, do_ = Ostatni + 1;
    bool odPelnego = false;
    for (int i = 0; i < m_faktury.LiczbaRekordow(); ++i) {
        const TRekBXML_FakTank *f = m_faktury.Rekord(i);
        if (f->SN != SNPojazdu || !(f->DATA > od) || !(f->DATA < do_))
            continue;
        // the page starts with a full tank, the litres before it belong to no stretch
        if (!odPelnego && !rppPelny(*f))
            continue;
        odPelnego = true;
        auto w = std::make_unique<TRekWierszZP>();
        w->Rodzaj = 1;
        w->Czas = f->DATA;
        // The table keeps the record; the row only points at it. Rows follow the table's order,
        // and WierszeTankowan needs them ascending in time to find the right place for a
        // refuelling.
        w->Faktura = f;
        // Provisional: LicznikiFaktur overwrites it with the reading from the cache.
        w->Licznik = f->I_LKM;
        m_zp.push_back(std::move(w));
    }
}

void TRaportPaliwowyLogika::WierszeTankowan()
{
    // With this column switched off the page has no detected refuellings, so no pairs or
    // divergences arise either.
    if (!Opcje.KolTankSys)
        return;
    std::vector<TRekLicznikPoj *> wpisy;
    m_cache.TankowaniaPojazdu(IdPojazdu, wpisy);
    const TDateTime od = Pierwszy - 1, do_ = Ostatni + 1;
    for (const TRekLicznikPoj *e : wpisy) {
        if (!(e->Czas > od) || !(e->Czas < do_) || e->Zatankowano <= 0)
            continue;
        auto w = std::make_unique<TRekWierszZP>();
        w->Rodzaj = 2;
        w->Czas = e->Czas;
        w->Licznik = e->Licznik;
        w->LicznikPaliwa = e->LicznikCAN;
        w->LitrySystem = e->Zatankowano;
        // The place is the first row with a later time, so a refuelling at the very moment of an
        // invoice goes after it. It is looked up before the insertion because the lambda still
        // reads w, which is then moved away.
        const auto miejsce = std::find_if(m_zp.begin(), m_zp.end(),
                                          [&](const auto &r) { return r->Czas > w->Czas; });
        m_zp.insert(miejsce, std::move(w));
    }
}

// Returns the index in m_zp of the refuelling whose litres are closest to the invoice's, or -1. It
// looks two rows up and down, and invoice rows in between use up that reach, so the list must
// already be in time order.
int TRaportPaliwowyLogika::ZnajdzPare(int i) const
{
    const TRekWierszZP &f = *m_zp[std::size_t(i)];
    if (f.Rodzaj != 1 || !f.Faktura)
        return -1;
    const int n = int(m_zp.size());
    int para = -1;
    std::int64_t najmniejsza = kRppMaxRoznicaPary;
    for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 2); ++j) {
        const TRekWierszZP &t = *m_zp[std::size_t(j)];
        if (t.Rodzaj != 2)
            continue;
        // The time limit is exclusive: a refuelling exactly MinCzasPowTank minutes away is no
        // candidate.
        if (Robocze::RoznicaMinut(std::fabs(t.Czas - f.Czas)) >= Opcje.MinCzasPowTank)
            continue;
        // For an invoice of 400 L with refuellings of 380 L and 395 L in reach, the differences
        // are 20 and 5, so the second is taken. The subtraction runs in 64 bits and cannot
        // overflow.
        const std::int64_t d = std::llabs(std::int64_t(f.Faktura->I_L) - t.LitrySystem);
        if (d < najmniejsza) { // on equal differences the first candidate stays
            najmniejsza = d;
            para = j;
        }
    }
    return para;
}

void TRaportPaliwowyLogika::ParujTankowania()
{
    // Marks of an earlier pairing are cleared first, because the loop below writes only to rows
    // that find a partner.
    for (auto &w : m_zp) {
        w->KolorPary = 0;
        w->Rozbieznosc = 0;
        w->RoznicaLitrow = 0;
    }
    int kolor = 0;
    for (int i = 0; i < int(m_zp.size()); ++i) {
        TRekWierszZP &f = *m_zp[std::size_t(i)];
        if (f.Rodzaj != 1)
            continue;
        const int j = ZnajdzPare(i);
        if (j < 0)
            continue;
        TRekWierszZP &t = *m_zp[std::size_t(j)];
        f.KolorPary = t.KolorPary = kKoloryPar[kolor];
        kolor = (kolor + 1) % 4;
        // Positive when more was detected than invoiced: 410 L against 400 L gives 10, shown as
        // (+10L) beside the detected litres.
        t.RoznicaLitrow = t.LitrySystem - f.Faktura->I_L;
        f.Rozbieznosc = 0;
        // The field holds the text colour of a divergent pair, 0 meaning none. A difference equal
        // to the limit still passes: with a limit of 20, 20 L is accepted and 21 L is marked on
        // both rows.
        if (std::abs(t.RoznicaLitrow) > Opcje.MaxLPowTank)
            f.Rozbieznosc = t.Rozbieznosc = velmo::kKolorBialy;
    }
}

// Carries litres and cost of partial invoices to the full one that closes the stretch. Full 300 L,
// partial 100 L, full 250 L: the last row gets 350 L, the fuel burnt since the first, while the
// first two get no litres.
void TRaportPaliwowyLogika::SumujMiedzyPelnymi()
{
    double litry = 0;
    std::int64_t koszt = 0;
    QString waluta;
    bool pierwszy = true;
    for (auto &w : m_zp) {
        if (w->Rodzaj != 1)
            continue;
        const TRekBXML_FakTank &f = *w->Faktura;
        rppDodajWalute(waluta, f.S_WAL);
        // A partial invoice leaves the sums open and only shows the currency gathered so far.
        if (!rppPelny(f)) {
            litry += LitryFaktury(f);
            koszt += f.I_KST;
            w->Waluta = waluta;
            continue;
        }
        // The first full tank only sets the starting level; its fuel replaces what was burnt
        // before the page begins.
        if (!pierwszy)
            w->Litry = litry + LitryFaktury(f);
        // Amounts in different currencies cannot be added, so such a stretch keeps cost 0 and an
        // empty currency; its litres still count.
        if (waluta != kRppMieszane) {
            w->Koszt = std::int32_t(koszt + f.I_KST);
            w->Waluta = waluta;
        }
        pierwszy = false;
        litry = 0;
        koszt = 0;
        waluta.clear();
    }
}

// Puts the cache's reading in place of the invoice's own counter, so all distances rest on one
// source. It runs again after a fetch, when the readings may have changed.
void TRaportPaliwowyLogika::LicznikiFaktur()
{
    for (auto &w : m_zp) {
        if (w->Rodzaj != 1)
            continue;
        const TRekLicznikPoj *e = m_cache.ZnajdzLubDodaj(IdPojazdu, w->Czas);
        w->Licznik = e->Licznik;
        w->LicznikPaliwa = e->LicznikCAN;
    }
}

// Measures from one full tank to the next, so SumujMiedzyPelnymi and LicznikiFaktur must have run.
// Counters of 100000000 and 100600000 m give 600 km; with 180 L carried to the closing row that is
// 30 L/100 km.
void TRaportPaliwowyLogika::LiczZuzycie()
{
    const TRekWierszZP *poprzedni = nullptr;
    for (auto &w : m_zp) {
        if (w->Rodzaj != 1)
            continue;
        if (!poprzedni) {
            // The first invoice row is a full one, because WierszeFaktur skips partial invoices
            // until then.
            poprzedni = w.get();
            continue;
        }
        // A partial filling does not become the new starting point; the distance runs on across
        // it, just as its litres are carried on.
        if (!rppPelny(*w->Faktura))
            continue;
        w->Dystans = w->Licznik - poprzedni->Licznik;
        w->ZuzycieCAN = w->LicznikPaliwa - poprzedni->LicznikPaliwa;
        rppZuzycie(*w);
        poprzedni = w.get();
    }
}

// Appends the total as a row of kind 3. It has to follow LiczZuzycie, whose distances it adds up.
void TRaportPaliwowyLogika::WierszPodsumowania()
{
    if (m_zp.empty())
        return;
    auto s = std::make_unique<TRekWierszZP>();
    s->Rodzaj = 3;
    const TRekWierszZP &p = *m_zp.front();
    // The first row opens the page and closes no stretch, so it adds its own invoiced or detected
    // litres, but no distance, consumption or stretch cost.
    if (p.Rodzaj == 1) {
        s->LitryFaktur = LitryFaktury(*p.Faktura);
        s->WartoscFaktur = p.Faktura->I_KST;
    } else if (p.Rodzaj == 2) {
        s->LitrySystem = p.LitrySystem;
    }
    std::int64_t koszt = 0;
    QString waluta;
    for (std::size_t i = 1; i < m_zp.size(); ++i) {
        const TRekWierszZP &w = *m_zp[i];
        s->Dystans += w.Dystans;
        s->Litry += w.Litry;
        s->ZuzycieCAN += w.ZuzycieCAN;
        koszt += w.Koszt;
        if (w.Rodzaj == 1) {
            s->LitryFaktur += LitryFaktury(*w.Faktura);
            s->WartoscFaktur += w.Faktura->I_KST;
        } else if (w.Rodzaj == 2) {
            s->LitrySystem += w.LitrySystem;
        }
        // Refuelling rows and stretches of mixed currency have an empty currency, which must not
        // count as another one.
        if (!w.Waluta.isEmpty())
            rppDodajWalute(waluta, w.Waluta);
    }
    s->Waluta = waluta;
    // With mixed currencies the total cost is 0, which also leaves the cost per km at 0, and both
    // cells stay blank.
    s->Koszt = waluta != kRppMieszane ? std::int32_t(koszt) : 0;
    // The averages come from the totals, not from the rows' averages: 150 L over 500 km and 40 L
    // over 100 km give 190 * 100 / 600 = 31.7, not the 35 between 30 and 40.
    rppZuzycie(*s);
    m_zp.push_back(std::move(s));
}

// --- the pages "Koszty pojazdów" -----------------------------------------------------------------

void TRaportPaliwowyLogika::WierszeKosztow()
{
    const TDateTime od = Pierwszy - 1, do_ = Ostatni + 1;
    // Unlike the invoice page, this list takes all vehicles in ZbiorSN and keeps partial invoices
    // from the start, since a cost counts whatever the tank level.
    const auto wybrany = [&](std::int32_t sn, TDateTime czas) {
        return czas > od && czas < do_
               && std::find(ZbiorSN.begin(), ZbiorSN.end(), sn) != ZbiorSN.end();
    };
    const auto nowy = [&](std::int32_t sn, TDateTime czas, int usluga) {
        auto w = std::make_unique<TRekWierszKP>();
        w->Usluga = usluga;
        w->Czas = czas;
        w->NazwaPojazdu = NazwaPojazduZSN ? NazwaPojazduZSN(sn) : QString();
        w->IdPojazdu = IdPojazduZSN ? IdPojazduZSN(sn) : 0;
        return w;
    };
    // Invoices go in first, then the other entries, so m_kp is ordered by source and not by time.
    // Within a source the table's order stays, and PodsumowaniaKosztow takes first and last
    // counters from it.
    for (int i = 0; i < m_faktury.LiczbaRekordow(); ++i) {
        const TRekBXML_FakTank *f = m_faktury.Rekord(i);
        if (!wybrany(f->SN, f->DATA))
            continue;
        auto w = nowy(f->SN, f->DATA, 1);
        w->Faktura = f;
        w->Koszt = f->I_KST;
        w->Waluta = f->S_WAL;
        m_kp.push_back(std::move(w));
    }
    for (int i = 0; i < m_grafik.LiczbaRekordow(); ++i) {
        const TRekBXML_GrafikPoj *g = m_grafik.Rekord(i);
        if (g->I_SW != 1 || !wybrany(g->SN, g->DATA))
            continue;
        auto w = nowy(g->SN, g->DATA, 2);
        w->Wpis = g;
        // The cost is converted from the record's own form to hundredths, the unit of invoice
        // costs, so both can be summed together.
        w->Koszt = TOBXML_GrafikPoj::KosztWSetnych(g->S_KU);
        w->Waluta = g->S_KT;
        m_kp.push_back(std::move(w));
    }
}

void TRaportPaliwowyLogika::LicznikiKosztow()
{
    for (auto &w : m_kp)
        w->Licznik = m_cache.ZnajdzLubDodaj(w->IdPojazdu, w->Czas)->Licznik;
}

// Groups m_kp into rows of kind 2 (vehicle, currency, service), then builds kinds 3 (vehicle,
// currency), 4 (currency, service) and 5 (currency) from them. All are built whatever the options
// say, as the higher kinds need kind 2 even when it is not shown.
void TRaportPaliwowyLogika::PodsumowaniaKosztow()
{
    m_pods.clear();
    std::vector<std::unique_ptr<TRekPodsumKP>> r2, r3, r4, r5;
    // The pointers found or added here stay valid while a list grows, because the list moves only
    // the owning pointers, not the records.
    const auto znajdz = [](std::vector<std::unique_ptr<TRekPodsumKP>> &lista, auto &&pasuje) {
        for (auto &r : lista)
            if (pasuje(*r))
                return r.get();
        return static_cast<TRekPodsumKP *>(nullptr);
    };
    const auto dodaj = [](std::vector<std::unique_ptr<TRekPodsumKP>> &lista, int rodzaj) {
        lista.push_back(std::make_unique<TRekPodsumKP>());
        lista.back()->Rodzaj = rodzaj;
        return lista.back().get();
    };

    for (const auto &w : m_kp) {
        TRekPodsumKP *r = znajdz(r2, [&](const TRekPodsumKP &p) {
            return p.IdPojazdu == w->IdPojazdu && p.Waluta == w->Waluta && p.Usluga == w->Usluga;
        });
        if (!r) {
            r = dodaj(r2, 2);
            r->Usluga = w->Usluga;
            r->IdPojazdu = w->IdPojazdu;
            r->Waluta = w->Waluta;
            r->NazwaPojazdu = NazwaPojazdu ? NazwaPojazdu(w->IdPojazdu) : QString();
        }
        // A counter of 0 means no reading, so the first known one is kept: 0, 120000, 180000 gives
        // a start of 120000 and a distance of 60000 m.
        if (r->PierwszyLicznik == 0)
            r->PierwszyLicznik = w->Licznik;
        r->OstatniLicznik = w->Licznik;
        r->Koszt += w->Koszt;
        if (w->Usluga == 1 && w->Faktura)
            r->Litry += LitryFaktury(*w->Faktura);
    }
    // the refuellings' distances first: the other services of the vehicle and currency take them
    for (auto &r : r2)
        if (r->Usluga == 1)
            r->Dystans = r->OstatniLicznik - r->PierwszyLicznik;
    // Other costs have no distance of their own; the one driven between refuellings lets them get
    // a cost per km. Without refuellings in that currency the distance is 0 and no average is
    // made.
    for (auto &r : r2) {
        if (r->Usluga == 1)
            continue;
        const TRekPodsumKP *t = znajdz(r2, [&](const TRekPodsumKP &p) {
            return p.Usluga == 1 && p.IdPojazdu == r->IdPojazdu && p.Waluta == r->Waluta;
        });
        if (t) {
            r->PierwszyLicznik = t->PierwszyLicznik;
            r->OstatniLicznik = t->OstatniLicznik;
            r->Dystans = t->Dystans;
        } else {
            r->Dystans = 0;
        }
    }

    std::vector<std::int32_t> policzone; // the vehicles whose distance a kind-5 row holds
    for (const auto &r : r2) {
        const bool liczniki = r->PierwszyLicznik > 0 && r->OstatniLicznik > 0;
        TRekPodsumKP *p3 = znajdz(r3, [&](const TRekPodsumKP &p) {
            return p.IdPojazdu == r->IdPojazdu && p.Waluta == r->Waluta;
        });
        if (!p3) {
            p3 = dodaj(r3, 3);
            p3->IdPojazdu = r->IdPojazdu;
            p3->Waluta = r->Waluta;
            p3->NazwaPojazdu = r->NazwaPojazdu;
        }
        // Assigned, not added: the vehicle's refuellings and other services hold the same
        // distance, and a sum would double it.
        if (r->Dystans > 0)
            p3->Dystans = r->Dystans;
        p3->Koszt += r->Koszt;

        TRekPodsumKP *p4 = znajdz(r4, [&](const TRekPodsumKP &p) {
            return p.Waluta == r->Waluta && p.Usluga == r->Usluga;
        });
        if (!p4) {
            p4 = dodaj(r4, 4);
            p4->Usluga = r->Usluga;
            p4->Waluta = r->Waluta;
        }
        if (liczniki)
            p4->Dystans += r->Dystans;
        p4->Koszt += r->Koszt;
        if (r->Usluga == 1)
            p4->Litry += r->Litry;

        TRekPodsumKP *p5 = znajdz(r5, [&](const TRekPodsumKP &p) { return p.Waluta == r->Waluta; });
        if (!p5) {
            p5 = dodaj(r5, 5);
            p5->Waluta = r->Waluta;
        }
        // Two vehicles with 300 and 200 km, each with refuellings and other costs, make four
        // kind-2 rows but add up to 500 km here, not 1000.
        if (liczniki
            && std::find(policzone.begin(), policzone.end(), r->IdPojazdu) == policzone.end()) {
            p5->Dystans += r->Dystans;
            policzone.push_back(r->IdPojazdu);
        }
        p5->Koszt += r->Koszt;
    }

    const auto srednie = [](TRekPodsumKP &r) {
        std::int64_t dystans = r.Dystans;
        // A kind-2 row is measured from its two readings and counts as 0 when either is unknown;
        // the other kinds use the distance summed above.
        if (r.Rodzaj == 2)
            dystans = r.PierwszyLicznik > 0 && r.OstatniLicznik > 0
                              ? std::int64_t(r.OstatniLicznik) - r.PierwszyLicznik
                              : 0;
        r.SredniKoszt = r.SrednieZuzycie = 0;
        // Leaves at least 1 as the divisor below. Example: cost 90000 over 500000 m is 9000000 /
        // 50000 = 180 hundredths per km, and 150 L over the same distance is 30 L/100 km.
        if (dystans <= 10)
            return;
        r.SredniKoszt = double(std::int64_t(r.Koszt) * 100 / (dystans / 10));
        if (r.Usluga == 1)
            r.SrednieZuzycie = r.Litry * 100000 / double(dystans);
    };
    const auto przenies = [&](std::vector<std::unique_ptr<TRekPodsumKP>> &lista, bool wlaczone) {
        if (!wlaczone)
            return;
        for (auto &r : lista) {
            srednie(*r);
            // Moves the records out and leaves empty pointers behind, so the lists must not be
            // read after this.
            m_pods.push_back(std::move(r));
        }
    };
    przenies(r2, Opcje.PodsPojKosztUsl);
    przenies(r3, Opcje.PodsPojKoszt);
    przenies(r4, Opcje.PodsAllKosztUsl);
    przenies(r5, Opcje.PodsAllKoszt);
}

// Fetches notes by kind, vehicle and exact time of the row. Without a notes cache the rows stay
// without notes, and the total row is skipped because it stands for no single moment.
void TRaportPaliwowyLogika::uwagi()
{
    if (!m_uwagi)
        return;
    for (auto &w : m_zp) {
        if (w->Rodzaj != 1 && w->Rodzaj != 2)
            continue;
        const TOCacheUwag::Wynik u = m_uwagi->PobierzUwage(kRppNotatkaZP, IdPojazdu, w->Czas, 0);
        w->Uwaga = u.tekst;
        w->KolorUwagi = u.kolorNapisu;
        w->TloUwagi = u.kolorTla;
    }
    for (auto &w : m_kp) {
        const TOCacheUwag::Wynik u = m_uwagi->PobierzUwage(kRppNotatkaKP, w->IdPojazdu, w->Czas, 0);
        w->Uwaga = u.tekst;
        w->KolorUwagi = u.kolorNapisu;
        w->TloUwagi = u.kolorTla;
    }
}

// --- sorting and opening the summary rows --------------------------------------------------------

namespace {

QString rppKluczPojazdu(const TRekPodsumKP &r)
{
    // Ż is the last letter of the Polish alphabet, so rows for all vehicles land after the vehicle
    // names in ascending order.
    if (r.Rodzaj == 4 || r.Rodzaj == 5)
        return QStringLiteral("żżżżżżwszystkie");
    return r.NazwaPojazdu;
}

QString rppTekstSortowania(const TRekPodsumKP &r)
{
    // The prefix puts totals behind the refuellings and other costs in ascending order.
    if (r.Rodzaj == 3 || r.Rodzaj == 5)
        return QStringLiteral("ZZZSumarycznie");
    // Zeros on the left make text order follow the amount: 950 L becomes 00950 and comes before
    // 12000, which plain text would put first.
    if (r.Usluga == 1)
        return QStringLiteral("Tankowania ")
               + rppA(Robocze::DopelnijLewo(QByteArray::number(r.Litry, 'g', 15), 5, '0'));
    if (r.Usluga == 2)
        return QStringLiteral("Utrzymanie");
    return {};
}

template<typename T>
int rppPorownaj(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int rppPorownajTekst(const QString &a, const QString &b)
{
    return velmo::comparePolish(a, b);
}

} // namespace

void TRaportPaliwowyLogika::SortujPodsumowanie()
{
    // Detail rows belong right under their parent and would be scattered by the sort, so every
    // sort closes the opened rows.
    std::erase_if(m_pods, [](const auto &r) { return r->Rodzaj == 6; });
    const int kol = KolumnaSortowania;
    const bool malejaco = Malejaco;
    // the first key follows the direction, the last one is always ascending
    const auto mniejszy = [kol, malejaco](const std::unique_ptr<TRekPodsumKP> &pa,
                                          const std::unique_ptr<TRekPodsumKP> &pb) {
        const TRekPodsumKP &a = *pa, &b = *pb;
        int pierwszy = 0, drugi = 0;
        switch (kol) {
        case 1:
            pierwszy = rppPorownajTekst(rppTekstSortowania(a), rppTekstSortowania(b));
            drugi = rppPorownajTekst(rppKluczPojazdu(a), rppKluczPojazdu(b));
            break;
        case 2:
            pierwszy = rppPorownaj(a.Koszt, b.Koszt);
            drugi = rppPorownajTekst(rppKluczPojazdu(a), rppKluczPojazdu(b));
            break;
        case 3:
            pierwszy = rppPorownajTekst(a.Waluta, b.Waluta);
            drugi = rppPorownaj(a.Koszt, b.Koszt);
            break;
        case 5:
            pierwszy = rppPorownaj(a.SredniKoszt, b.SredniKoszt);
            drugi = rppPorownajTekst(rppKluczPojazdu(a), rppKluczPojazdu(b));
            break;
        case 6:
            pierwszy = rppPorownaj(a.SrednieZuzycie, b.SrednieZuzycie);
            drugi = rppPorownajTekst(rppKluczPojazdu(a), rppKluczPojazdu(b));
            break;
        // Columns without a case of their own, the distance column 4 among them, sort by vehicle
        // and then by service.
        default:
            pierwszy = rppPorownajTekst(rppKluczPojazdu(a), rppKluczPojazdu(b));
            drugi = rppPorownajTekst(rppTekstSortowania(a), rppTekstSortowania(b));
            break;
        }
        if (malejaco)
            pierwszy = -pierwszy;
        return pierwszy != 0 ? pierwszy < 0 : drugi < 0;
    };
    // Stable, so rows equal in both keys keep their previous order.
    std::stable_sort(m_pods.begin(), m_pods.end(), mniejszy);
}

// A second click on the same heading reverses the order; another heading starts ascending. Opened
// rows are closed by the sort that follows.
void TRaportPaliwowyLogika::KliknijNaglowek(int kolumna)
{
    if (kolumna == KolumnaSortowania) {
        Malejaco = !Malejaco;
    } else {
        KolumnaSortowania = kolumna;
        Malejaco = false;
    }
    SortujPodsumowanie();
}

// Opens or closes the details of a kind-2 row and returns whether the list has changed. The
// position is an index in m_pods, without the heading row that the cell functions count as row 0.
bool TRaportPaliwowyLogika::OtworzWiersz(int pozycja)
{
    if (pozycja < 0 || pozycja >= int(m_pods.size()))
        return false;
    const TRekPodsumKP &r = *m_pods[std::size_t(pozycja)];
    if (r.Rodzaj != 2 || (r.Usluga != 1 && r.Usluga != 2))
        return false;
    const auto za = m_pods.begin() + pozycja + 1;
    // A detail row right behind the clicked one means it is open; the whole run of kind-6 rows up
    // to the next summary row is then removed.
    if (za != m_pods.end() && (*za)->Rodzaj == 6) {
        auto koniec = za;
        while (koniec != m_pods.end() && (*koniec)->Rodzaj == 6)
            ++koniec;
        m_pods.erase(za, koniec);
        return true;
    }
    std::vector<std::unique_ptr<TRekPodsumKP>> nowe;
    for (int i = 0; i < int(m_kp.size()); ++i) {
        const TRekWierszKP &d = *m_kp[std::size_t(i)];
        if (d.IdPojazdu != r.IdPojazdu || d.Usluga != r.Usluga)
            continue;
        auto k = std::make_unique<TRekPodsumKP>();
        k->Rodzaj = 6;
        k->Usluga = d.Usluga;
        k->IdPojazdu = d.IdPojazdu;
        k->Koszt = d.Koszt;
        k->Waluta = d.Waluta;
        // An index into m_kp, which the cell texts are read through; it holds only until m_kp is
        // rebuilt.
        k->Szczegol = i;
        nowe.push_back(std::move(k));
    }
    m_pods.insert(m_pods.begin() + pozycja + 1, std::make_move_iterator(nowe.begin()),
                  std::make_move_iterator(nowe.end()));
    return true;
}

// --- cell texts and colours ----------------------------------------------------------------------

void TRaportPaliwowyLogika::naglowek(TKomorkaDruku &k, const char *tekst)
{
    k.Tekst = QString::fromUtf8(tekst);
    k.Tlo = kTloNaglowka;
    k.Kolor = velmo::kKolorBialy;
    k.Rozmiar = 10;
}

bool TRaportPaliwowyLogika::czyWyrozniony(TDateTime czas) const
{
    const int dzien = Robocze::DzienTygodnia(czas);
    // Days run from 1 to 7 while WyrDni starts at 0; a day number outside that range highlights
    // nothing instead of reading past the options.
    return dzien >= 1 && dzien <= 7 && Opcje.WyrDni[std::size_t(dzien - 1)];
}

// Shared by the cost list and by the opened detail rows of the summary, so both word an entry
// alike. An entry without its record gives an empty text.
QString TRaportPaliwowyLogika::TekstUslugi(const TRekWierszKP &w)
{
    if (w.Usluga == 1 && w.Faktura) {
        QString t = QStringLiteral("Tankowanie: ")
                    + rppA(Robocze::LiczbaTekst1(LitryFaktury(*w.Faktura))) + QStringLiteral("L ")
                    + w.Faktura->S_PAL;
        if (w.Faktura->I_TKP == 0)
            t += QStringLiteral(" (niepełne)");
        return t;
    }
    if (w.Usluga == 2 && w.Wpis)
        return w.Wpis->S_AK;
    return {};
}

// Row 0 is the heading and row n shows m_zp[n - 1]. A cell without a value leaves k.Tekst as it
// came, so the caller should pass in an empty one; a column out of range leaves k wholly
// untouched.
void TRaportPaliwowyLogika::TekstKomorkiZP(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    static const char *const naglowki[kKolumnyZP] = {"Data",
                                                     "Tankowanie |wg faktury",
                                                     "Tankowanie |wg systemu",
                                                     "Zużycie |wg faktury",
                                                     "Dystans",
                                                     "Licznik",
                                                     "Śr. zużycie |wg faktury",
                                                     "Koszt |wg faktury",
                                                     "Średni |koszt",
                                                     "Zużycie |wg can",
                                                     "Śr. zużycie |wg can",
                                                     "Wartość |faktury",
                                                     "Uwagi"};
    if (kolumna < 0 || kolumna >= kKolumnyZP)
        return;
    if (wiersz == 0) {
        naglowek(k, naglowki[kolumna]);
        return;
    }
    k.Rozmiar = 10;
    k.Tlo = kTloZP;
    k.Kolor = velmo::kKolorCzarny;
    if (wiersz < 1 || wiersz > int(m_zp.size()))
        return;
    const TRekWierszZP &w = *m_zp[std::size_t(wiersz - 1)];
    if (w.Rodzaj == 3)
        k.Tlo = kTloPodsumowaniaZP;
    const QString &cur = w.Waluta;
    switch (kolumna) {
    case 0:
        if (w.Rodzaj == 3) {
            k.Tekst = QStringLiteral("Podsumowanie");
        } else {
            k.Tekst = rppCzasIDzien(w.Czas);
            if (czyWyrozniony(w.Czas)) {
                k.Tlo = Opcje.KolorWyr & 0xFFFFFF;
                // The text takes the complement of the chosen background: 200, 30, 30 gives 55,
                // 225, 225.
                k.Kolor = velmo::kolorRGB(255 - velmo::kolorR(k.Tlo), 255 - velmo::kolorG(k.Tlo),
                                          255 - velmo::kolorB(k.Tlo));
            }
        }
        break;
    case 1:
        if (w.Rodzaj == 1)
            k.Tekst = rppA(Robocze::LiczbaTekst1(LitryFaktury(*w.Faktura)))
                      + (rppPelny(*w.Faktura) ? QStringLiteral(" L")
                                              : QStringLiteral(" L (niepełne)"));
        else if (w.Rodzaj == 3 && w.LitryFaktur > 0)
            k.Tekst = rppA(Robocze::LiczbaTekst1(w.LitryFaktur)) + QStringLiteral(" L");
        break;
    case 2:
        if (w.Rodzaj == 2) {
            k.Tekst = QString::number(w.LitrySystem) + QStringLiteral(" L");
            // The sign is written by hand, and the negation runs in 64 bits, so even the smallest
            // 32-bit value can be turned round.
            if (w.RoznicaLitrow > 0)
                k.Tekst += QStringLiteral("  (+%1L)").arg(w.RoznicaLitrow);
            else if (w.RoznicaLitrow < 0)
                k.Tekst += QStringLiteral("  (-%1L)").arg(-std::int64_t(w.RoznicaLitrow));
        } else if (w.Rodzaj == 3 && w.LitrySystem > 0) {
            k.Tekst = QString::number(w.LitrySystem) + QStringLiteral(" L");
        }
        break;
    case 3:
        if (w.Litry > 0)
            k.Tekst = rppA(Robocze::LiczbaTekst1(w.Litry)) + QStringLiteral(" L");
        break;
    case 4:
        if (w.Rodzaj != 2 && w.Dystans > 0)
            k.Tekst = QString::number(w.Dystans / 1000) + QStringLiteral(" km");
        break;
    case 5:
        if (w.Licznik > 0)
            k.Tekst = QString::number(w.Licznik / 1000) + QStringLiteral(" km");
        break;
    case 6:
        if (w.Zuzycie > 0)
            k.Tekst = rppA(Robocze::LiczbaTekst1(w.Zuzycie)) + QStringLiteral(" L/100km");
        // Norma is in tenths of a litre per 100 km: with 300, a consumption of 30.5 gives 305 and
        // turns the cell red. A value below 1 switches the check off.
        if (Norma >= 1 && w.Zuzycie * 10 > Norma) {
            k.Tlo = kCzerwony;
            k.Kolor = kZolty;
        }
        break;
    case 7:
        if (w.Koszt > 0)
            k.Tekst = rppA(Robocze::SetneNaTekst(w.Koszt)) + u' ' + cur;
        break;
    case 8:
        if (w.KosztKm > 0)
            k.Tekst = rppSetne(w.KosztKm) + u' ' + cur + QStringLiteral("/km");
        break;
    case 9:
        if (w.ZuzycieCAN > 0)
            k.Tekst = QString::number(w.ZuzycieCAN / 10) + QStringLiteral(" L");
        break;
    case 10:
        // The value is in tenths: 296 becomes 29.6 and is shown as 30 L/100km.
        if (w.ZuzycieCANNa100 > 0)
            k.Tekst = QString::number(velmo::roundHalfEvenToInt(w.ZuzycieCANNa100 / 10))
                      + QStringLiteral(" L/100km");
        break;
    case 11:
        if (w.Rodzaj == 1)
            k.Tekst = rppA(Robocze::SetneNaTekst(w.Faktura->I_KST)) + u' ' + cur;
        else if (w.Rodzaj == 3 && w.WartoscFaktur > 0)
            k.Tekst = rppA(Robocze::SetneNaTekst(w.WartoscFaktur)) + cur;
        break;
    case 12:
        if (w.Rodzaj == 1 || w.Rodzaj == 2) {
            k.Tekst = w.Uwaga;
            // Colour 0 stands for not set, so the defaults chosen above stay.
            if (w.KolorUwagi != 0)
                k.Kolor = w.KolorUwagi;
            if (w.TloUwagi != 0)
                k.Tlo = w.TloUwagi;
        }
        break;
    default:
        break;
    }
    // A pair is coloured where its litres stand: the invoice's litres (1) and the detected
    // litres (2); a divergent pair is white on red there.
    if ((kolumna == 1 && w.Rodzaj == 1) || (kolumna == 2 && w.Rodzaj == 2)) {
        if (w.KolorPary != 0)
            k.Tlo = w.KolorPary;
        // Comes after the pair colour so that the red of a divergence replaces it.
        if (w.Rozbieznosc != 0) {
            k.Kolor = w.Rozbieznosc;
            k.Tlo = kCzerwony;
        }
    }
}

// Follows the same contract as TekstKomorkiZP, with rows taken from m_kp.
void TRaportPaliwowyLogika::TekstKomorkiKP(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    static const char *const naglowki[kKolumnyKP]
            = {"Pojazd", "Data", "Usługa", "Koszt usługi", "Waluta", "Licznik", "Uwagi"};
    if (kolumna < 0 || kolumna >= kKolumnyKP)
        return;
    if (wiersz == 0) {
        naglowek(k, naglowki[kolumna]);
        return;
    }
    k.Rozmiar = 10;
    k.Tlo = kTloKPUsluga;
    k.Kolor = velmo::kKolorCzarny;
    if (wiersz < 1 || wiersz > int(m_kp.size()))
        return;
    const TRekWierszKP &w = *m_kp[std::size_t(wiersz - 1)];
    if (w.Usluga == 1)
        k.Tlo = kTloKPTankowanie;
    switch (kolumna) {
    case 0:
        k.Tekst = w.NazwaPojazdu;
        break;
    case 1:
        k.Tekst = rppCzasIDzien(w.Czas);
        // Highlighted days have fixed colours here; KolorWyr is used only on the invoice page.
        if (czyWyrozniony(w.Czas)) {
            k.Tlo = kCzerwony;
            k.Kolor = kZolty;
        }
        break;
    case 2:
        k.Tekst = TekstUslugi(w);
        break;
    case 3:
        k.Tekst = rppA(Robocze::SetneNaTekst(w.Koszt));
        break;
    case 4:
        k.Tekst = w.Waluta;
        break;
    case 5:
        if (w.Licznik > 0)
            k.Tekst = QString::number(w.Licznik / 1000);
        break;
    case 6:
        k.Tekst = w.Uwaga;
        if (w.KolorUwagi != 0)
            k.Kolor = w.KolorUwagi;
        if (w.TloUwagi != 0)
            k.Tlo = w.TloUwagi;
        break;
    default:
        break;
    }
}

// Draws summary rows from their own sums and opened detail rows from the m_kp entry they refer to;
// d is set for detail rows only, and the cases below tell the two apart by it.
void TRaportPaliwowyLogika::TekstKomorkiKPPods(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    static const char *const naglowki[kKolumnyKPPods]
            = {"Pojazd",  "Usługa",       "Koszt usługi",         "Waluta",
               "Dystans", "Średni koszt", "Śr. zużycie wg faktur"};
    if (kolumna < 0 || kolumna >= kKolumnyKPPods)
        return;
    if (wiersz == 0) {
        naglowek(k, naglowki[kolumna]);
        return;
    }
    // the rows other than kind 6 are drawn with a vertical gradient that ends in this colour
    k.Rozmiar = 10;
    k.Tlo = kTloPods;
    k.Kolor = velmo::kKolorCzarny;
    if (wiersz < 1 || wiersz > int(m_pods.size()))
        return;
    const TRekPodsumKP &r = *m_pods[std::size_t(wiersz - 1)];
    const TRekWierszKP *d = nullptr;
    if (r.Rodzaj == 6) {
        // An index outside m_kp leaves the cell blank with the default background. Beyond this
        // point a kind-6 row surely has its entry.
        if (r.Szczegol < 0 || r.Szczegol >= int(m_kp.size()))
            return;
        d = m_kp[std::size_t(r.Szczegol)].get();
        k.Tlo = d->Usluga == 1 ? kTloKPUsluga : kTloPods6Usluga;
    }
    switch (kolumna) {
    case 0:
        if (r.Rodzaj == 2 || r.Rodzaj == 3)
            k.Tekst = r.NazwaPojazdu;
        else if (r.Rodzaj == 4 || r.Rodzaj == 5)
            k.Tekst = QStringLiteral("(wszystkie)");
        else if (d)
            k.Tekst = QStringLiteral("   ") + rppCzasIDzien(d->Czas);
        break;
    case 1:
        if (d) {
            k.Tekst = TekstUslugi(*d);
        } else if (r.Rodzaj == 3 || r.Rodzaj == 5) {
            k.Tekst = QStringLiteral("Koszty razem");
        } else if (r.Usluga == 1) {
            k.Tekst = QStringLiteral("Tankowania ") + rppA(Robocze::LiczbaTekst1(r.Litry)) + u'L';
        } else if (r.Usluga == 2) {
            k.Tekst = QStringLiteral("Pozostałe koszty");
        }
        break;
    case 2:
        k.Tekst = rppA(Robocze::SetneNaTekst(d ? d->Koszt : r.Koszt));
        break;
    case 3:
        k.Tekst = d ? d->Waluta : r.Waluta;
        break;
    case 4:
        // In a detail row this column shows the counter at the time of the entry, in a summary row
        // the distance driven.
        if (d) {
            if (d->Licznik > 0)
                k.Tekst = QString::number(d->Licznik / 1000);
        } else {
            k.Tekst = QString::number(r.Dystans / 1000) + QStringLiteral("km");
        }
        break;
    case 5:
        if (!d && r.SredniKoszt > 0)
            k.Tekst = rppSetne(r.SredniKoszt) + u' ' + r.Waluta + QStringLiteral("/km");
        break;
    case 6:
        if (!d && r.SrednieZuzycie > 0)
            k.Tekst = rppSetne(r.SrednieZuzycie * 100) + QStringLiteral(" L/100km");
        break;
    default:
        break;
    }
}
