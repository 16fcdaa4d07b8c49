/*
 * Finds road cards in a vehicle's event stream and builds the rows, totals and labels of the list
 * from them. PrzeliczPojazd reads one vehicle's events and cuts them into cards; it runs in
 * workers and writes just its own result. DodajKartyPojazdu then takes the results in vehicle
 * order into the shared TStan, adding places, drivers, continuity marks, totals and entry rows.
 * When all are in, WyznaczKarty numbers the cards and picks the visible rows. TStan.Wszystkie owns
 * the rows, and the other lists point into it.
 */
#include "reporting/roadcards/EV_KartyDrogowe_Obliczenia.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeTeksty.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/IndeksCacheE.h"
#include "events/UruchamiaczFloty.h"
#include "maps/CacheGeo.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "reporting/operation/EV_ROgol_Silnik.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace EV_KartyDrogowe {

namespace {

// The text compared by the matching of pairs: Polish letters to their base letters, upper case.
QString kdPorownywany(const QString &s)
{
    return velmo::fromCp1250(Robocze::BezPolskichLiter(velmo::toCp1250(s))).toUpper();
}

// The day of a time: the whole part of the date-time.
std::int64_t kdDzien(TDateTime t)
{
    // 45000.25 and 45000.75 both give day 45000.
    return std::int64_t(std::trunc(t));
}

bool kdWOkresie(TDateTime t, const TUstawienia &u)
{
    // Do is the last day itself, so 1 is added to take in all of it: with Do = 45000, times up to
    // and including 45001.0 are accepted.
    return t >= u.Od && t <= u.Do + 1;
}

QString kdNazwaKodu(const TUstawienia &u, std::int32_t kod)
{
    return u.NazwaKodu ? u.NazwaKodu(kod) : QStringLiteral("???");
}

bool kdKomunikat(const TRekZdarzenie &z)
{
    return z.Flaga1(TRekZdarzenie::F1_Kodowane);
}

bool kdPozycja(const TRekZdarzenie &z)
{
    // A zero in either coordinate counts as having no position.
    return z.Dlugosc() != 0 && z.Szerokosc() != 0;
}

// Byte-wise order of the texts as the files hold them (code page 1250).
bool kdMniejszyBajtowo(const QByteArray &a, const QByteArray &b)
{
    // The cast to unsigned matters: Polish letters lie above 127 in this code page, and with a
    // signed char they would sort before the plain letters.
    return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](char x, char y) { return std::uint8_t(x) < std::uint8_t(y); });
}

// The pairs of one group with their compared texts prepared once per search.
struct TKdPary
{
    std::vector<std::pair<QString, QString>> pary;
    // A pair lacking its name or its content is dropped. Kept, a pair with empty content would
    // match events that carry no text.
    explicit TKdPary(const std::vector<velmo::TParaInformacji> &zrodlo)
    {
        for (const velmo::TParaInformacji &p : zrodlo)
            if (!p.Nazwa.isEmpty() && !p.Tresc.isEmpty())
                pary.emplace_back(kdPorownywany(p.Nazwa), kdPorownywany(p.Tresc));
    }
    // Expects both texts already passed through kdPorownywany, because it compares for plain
    // equality.
    bool pasuje(const QString &nazwa, const QString &tresc) const
    {
        for (const auto &p : pary)
            if (p.first == nazwa && p.second == tresc)
                return true;
        return false;
    }
    // Tells whether a usable pair is left after the incomplete ones were dropped, not whether the
    // settings listed any.
    bool puste() const { return pary.empty(); }
};

// An event's compared name and content, the name looked up once per code.
class TKdTeksty
{
public:
    // Keeps a reference to the settings, which must live as long as this object.
    explicit TKdTeksty(const TUstawienia &u) : m_u(u) {}
    // The returned reference stays valid while further codes are added, since an unordered_map
    // does not move its elements when it grows.
    const QString &nazwa(std::int32_t kod)
    {
        auto it = m_nazwy.find(kod);
        if (it == m_nazwy.end())
            it = m_nazwy.emplace(kod, kdPorownywany(kdNazwaKodu(m_u, kod))).first;
        return it->second;
    }
    static QString tresc(const TRekZdarzenie &z)
    {
        return kdPorownywany(velmo::fromCp1250(z.TekstZdarzenia()));
    }

private:
    const TUstawienia &m_u;
    std::unordered_map<std::int32_t, QString> m_nazwy;
};

std::int32_t kdNasyc(std::int64_t v)
{
    // Limits a 64-bit sum to the 32-bit range instead of letting it wrap: 3000000000 becomes
    // 2147483647.
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// --- the costs
// --------------------------------------------------------------------------------------

bool DodajKoszt(TKoszty &koszty, std::int32_t kwota, const QString &waluta)
{
    // a slot keeps its currency cut to 6 characters, so a longer currency is looked up cut too
    // (compared whole it would take a new slot at every entry)
    const QString klucz = waluta.left(6);
    // First an occupied slot of the same currency is sought: 12050 PLN followed by 3000 PLN gives
    // one slot with 15050. A Kwota of -1 marks a free slot.
    for (TKoszt &k : koszty)
        if (k.Kwota != -1 && k.Waluta == klucz) {
            k.Kwota = kdNasyc(std::int64_t(k.Kwota) + kwota);
            return true;
        }
    // Free slots are tried after the whole table has been searched, so that a currency does not
    // end up in two slots.
    for (TKoszt &k : koszty)
        if (k.Kwota == -1) {
            k.Kwota = kwota;
            k.Waluta = klucz;
            return true;
        }
    // All slots hold other currencies; the amount has not been added.
    return false;
}

std::int32_t KwotaKosztu(const QString &tekst)
{
    // Only digits and the separators '.' and ',' count. With one separator, or with one kind of
    // separator met once, it is the decimal point. With both kinds the last separator is the
    // decimal point and the others group thousands ("1.234,56", "1,234.56"); one kind met
    // several times groups thousands only ("1.234.567"). Blanks and other characters are dropped,
    // so "1 234,56" reads 1234.56 too.
    QByteArray cyfry;
    std::vector<qsizetype> separatory; // positions in `cyfry`
    bool kropka = false, przecinek = false;
    for (const QChar c : tekst) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') {
            cyfry += char(u);
        } else if (u == '.' || u == ',') {
            (u == '.' ? kropka : przecinek) = true;
            // The position is taken before the character is appended, so it is the index of the
            // separator itself.
            separatory.push_back(cyfry.size());
            cyfry += char(u);
        }
    }
    // -1 means no decimal point, and the loop below then drops every separator.
    qsizetype dziesietny = -1;
    if (kropka && przecinek)
        dziesietny = separatory.back();
    else if (separatory.size() == 1)
        dziesietny = separatory.front();
    // For "1.234,56" the separators stand at 1 and 5. Both kinds occur, so position 5 is the
    // decimal one and the text becomes "1234,56".
    QByteArray liczba;
    for (qsizetype i = 0; i < cyfry.size(); ++i) {
        const char c = cyfry[i];
        if (c >= '0' && c <= '9')
            liczba += c;
        else if (i == dziesietny)
            liczba += c;
    }
    // The result is in hundredths, so 1234.56 gives 123456. Text that is not a number counts as 0.
    return velmo::roundHalfEvenToInt(Robocze::TekstNaLiczbeDef(liczba, 0) * 100);
}

// --- the rows
// ----------------------------------------------------------------------------------------

void TStan::Wyczysc()
{
    // These three lists hold plain pointers to rows owned by Wszystkie, so they must be emptied
    // along with it.
    KartyLista.clear();
    Widoczne.clear();
    Migawka.clear();
    Wszystkie.clear();
    Sumy = TSumy{};
}

void TUstawienia::UstawOpcje(const velmo::RoadCardOptions &opcje)
{
    using G = TRekOpcjeKartDrogowych::Grupa;
    // Only the settings that come from the options are replaced; the period, invoices and schedule
    // stay as they are.
    ParyStart = opcje.Pary(G::Start);
    ParyKoniec = opcje.Pary(G::Koniec);
    ParyZaladowany = opcje.Pary(G::Zaladowany);
    ParyRozladowany = opcje.Pary(G::Rozladowany);
    KoniecDoby = opcje.KoniecDoby();
    ProgKm = opcje.ProgKm();
    WyroznioneNazwy = opcje.WyroznioneNazwy();
    WpisyRQ = opcje.WpisyRQ;
    ZaznaczoneRQ = opcje.ZaznaczoneRQ;
    SortujWgCzynnosci = opcje.SortujWgCzynnosci();
    DomyslnieRozwin = opcje.DomyslnieRozwin();
}

// --- the sources
// -------------------------------------------------------------------------------------

std::function<QString(std::int32_t kod)> NazwyKodowZCache(TOCacheDanychB *names)
{
    if (!names)
        names = OCacheDanychB;
    // The map is shared because a std::function can be copied, and all copies then use the same
    // names. It is filled here once, so later changes to the definitions do not show in it.
    auto mapa = std::make_shared<std::unordered_map<std::int32_t, QString>>();
    if (const auto zrodlo = velmo::zrodloPojazdow())
        for (const velmo::TDefinicjaZdarzenia &d : zrodlo->DefinicjeZdarzen())
            mapa->emplace(d.Kod, d.Nazwa); // the first definition of a code names it
    // the codes the names cache names itself: the bar code and the three virtual inputs
    for (const std::int32_t kod : {65121, 65131, 65132, 65133}) {
        QString n;
        // The names cache comes first. Without it the bar code has a fixed name, and the virtual
        // inputs take index kod - 65131, so 65132 reads index 1. The result replaces a name the
        // definitions gave the code.
        if (names)
            n = names->NazwaZdarzenia(kod);
        else if (kod == 65121)
            n = QStringLiteral("Kod kreskowy");
        else if (oglowny)
            n = oglowny->NazwyWejscWirtualnych[std::size_t(kod - 65131)];
        (*mapa)[kod] = n;
    }
    return [mapa](std::int32_t kod) {
        const auto it = mapa->find(kod);
        return it == mapa->end() ? QStringLiteral("???") : it->second;
    };
}

TZrodla ZrodlaZCache(TOCacheDanychB *names, const TOWarstwaBaz *bazy, const TOCacheGeo *geo)
{
    if (!names)
        names = OCacheDanychB;
    if (!bazy)
        bazy = OWarstwaBaz;
    if (!geo)
        geo = &cacheGeoGlowny();
    // A function left empty means that its source is unavailable, so callers test each one before
    // use. The functions hold plain pointers, so the sources must outlive the returned object.
    TZrodla z;
    if (names) {
        z.IdPojazduZSN = [names](std::int32_t sn) { return names->IdPojazduZSN(sn); };
        z.NazwaPojazdu = [names](std::int32_t id) { return names->NazwaPojazdu(id); };
        z.PojazdTP1 = [names](std::int32_t id) { return names->PojazdTP1(id); };
        z.NazwaKierowcy = [names](std::int32_t pojazd, std::int32_t kierowca) {
            return names->NazwaKierowcyPojazdu(pojazd, kierowca);
        };
        z.SNPojazdu = [names](std::int32_t id) { return names->SNPojazdu(id); };
    }
    z.UstawieniaPojazdu = [names](std::int32_t sn) {
        return EVObliczenia::TUstawieniaPojazdu::Odczytaj(names, sn);
    };
    // Without the database layer the content is just decoded, with no labels added.
    z.RozwinTresc = [bazy](std::int32_t kod, const QByteArray &tresc) {
        return velmo::fromCp1250(bazy ? bazy->RozwinWartosciZEtykietami(kod, tresc) : tresc);
    };
    // places only from the local address database: without it they stay empty
    if (geo->Zaladowany())
        z.Adres = [geo](double dlugosc, double szerokosc) {
            return geo->AdresZWspolrzednych(dlugosc, szerokosc).PelnyAdres;
        };
    return z;
}

// --- one vehicle
// ------------------------------------------------------------------------------------

bool PasujeDoPar(const QString &nazwa, const QString &tresc,
                 const std::vector<velmo::TParaInformacji> &pary)
{
    // The pairs are prepared anew at each call; the searches over whole event lists build a
    // TKdPary once instead.
    const TKdPary p(pary);
    return !p.puste() && p.pasuje(kdPorownywany(nazwa), kdPorownywany(tresc));
}

std::int32_t Licznik(const TRekZdarzenie &z, const TRekOpcjeROgol &opcje)
{
    return EVObliczenia::LicznikWgZrodla(z, opcje.zrodloLicznika());
}

std::vector<TZmianaStatusu> ListaStatusow(const ListaZdarzen &lista, const TUstawienia &u)
{
    std::vector<TZmianaStatusu> out;
    const TKdPary zal(u.ParyZaladowany), roz(u.ParyRozladowany);
    // With no usable pair in either group there are no changes, and ZaladowanyW then treats the
    // vehicle as loaded throughout.
    if (zal.puste() && roz.puste())
        return out;
    TKdTeksty teksty(u);
    for (const TRekZdarzenie &z : lista) {
        if (!kdKomunikat(z))
            continue;
        const QString &nazwa = teksty.nazwa(z.KodZdarzenia());
        const QString tresc = TKdTeksty::tresc(z);
        // An event that matches both groups adds two changes, loaded and then unloaded. The
        // backward search in ZaladowanyW meets the unloaded one first, so that one holds.
        if (zal.pasuje(nazwa, tresc))
            out.push_back({z.Czas(), true});
        if (roz.pasuje(nazwa, tresc))
            out.push_back({z.Czas(), false});
    }
    return out;
}

// Searches backwards for the last change strictly before t, and needs the changes in time order.
// With loaded at 10.0 and unloaded at 12.0, t = 11.0 gives true and a next change at 12.0; t =
// 12.0 still gives true; t = 13.0 gives false and 0, for no further change.
bool ZaladowanyW(const std::vector<TZmianaStatusu> &statusy, TDateTime t, TDateTime &nastepnaZmiana)
{
    nastepnaZmiana = 0;
    for (auto it = statusy.rbegin(); it != statusy.rend(); ++it) {
        if (it->Czas >= t) {
            nastepnaZmiana = it->Czas;
            continue;
        }
        return it->Zaladowany;
    }
    // Before the first change the vehicle counts as loaded.
    return true;
}

namespace {

bool kdZnajdzKarte(const ListaZdarzen &lista, int od, const TUstawienia &u, const TKdPary &start,
                   const TKdPary &koniec, TKdTeksty &teksty, int &pierwszy, int &ostatni)
{
    const int n = int(lista.size());
    int s = -1;
    // An event closes its day when the next event in the list falls on another day. The last event
    // of the list has no successor and so does not close one.
    const auto koniecDoby = [&](int k) {
        return u.KoniecDoby && k + 1 < n
               && kdDzien(lista[std::size_t(k)].Czas()) != kdDzien(lista[std::size_t(k + 1)].Czas());
    };
    for (int k = std::max(od, 0); k < n; ++k) {
        const TRekZdarzenie &z = lista[std::size_t(k)];
        // Events outside the period are skipped both as starts and as ends, although the list
        // reaches beyond it.
        if (!kdWOkresie(z.Czas(), u))
            continue;
        // An event without a code cannot match a pair, but it can still be the last of its day and
        // close a card.
        if (z.KodZdarzenia() != 0) {
            const QString &nazwa = teksty.nazwa(z.KodZdarzenia());
            const QString tresc = TKdTeksty::tresc(z);
            if (start.pasuje(nazwa, tresc))
                s = k; // a later start replaces an earlier one
            // The start is tested before the end, so an event matching both gives a card of that
            // single event.
            if (s >= 0 && (koniecDoby(k) || koniec.pasuje(nazwa, tresc))) {
                pierwszy = s;
                ostatni = k;
                return true;
            }
        } else if (s >= 0 && koniecDoby(k)) {
            pierwszy = s;
            ostatni = k;
            return true;
        }
    }
    // A start with no end after it yields no card, and the two output positions are left
    // untouched.
    return false;
}

} // namespace

bool ZnajdzKarte(const ListaZdarzen &lista, int od, const TUstawienia &u, int &pierwszy,
                 int &ostatni)
{
    // Prepares pairs and names for a single search; ZnajdzKartyPojazdu prepares them once for all
    // cards of a vehicle.
    const TKdPary start(u.ParyStart), koniec(u.ParyKoniec);
    TKdTeksty teksty(u);
    return kdZnajdzKarte(lista, od, u, start, koniec, teksty, pierwszy, ostatni);
}

void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &indeks, std::int32_t sn,
                      const TUstawienia &u, ListaZdarzen &lista)
{
    lista.clear();
    // A vehicle without an SN gets an empty list, in which no cards are found.
    if (sn == 0)
        return;
    // Two days more on each side bring in the neighbouring events that the period boundaries are
    // copied from.
    const std::int64_t first = velmo::dayNumber(u.Od) - 2, last = velmo::dayNumber(u.Do) + 2;
    EV_Odczyt::CzytajDniKoncowe(indeks, sn, first, last, lista);
    EVObliczenia::OznaczZmianyIdentyfikatorow(lista);
    glowny::OznaczDni(u.DniSpecjalne, sn, lista);
    // A handler in the settings replaces the default processing of virtual inputs; the two do not
    // both run.
    if (u.WejsciaWirtualne)
        u.WejsciaWirtualne(sn, lista);
    else
        EVObliczenia::PrzetworzWejsciaWirtualne(sn, lista);
    // the boundaries at F 00:00 and at L 23:59:59: copies of the neighbouring events that keep
    // their name code and content, so that a start before F can start a card at F
    EVObliczenia::WstawGraniceOkresu(lista, u.Od, u.Do + 86399.0 / 86400.0);
}

void ZnajdzKartyPojazdu(ListaZdarzen &lista, const TUstawienia &u, TWynikPojazdu &wynik)
{
    // Without a known vehicle the cards get the default id, name, TP1 and settings.
    ZnajdzKartyPojazdu(lista, TPojazd{}, u, wynik);
}

void ZnajdzKartyPojazdu(ListaZdarzen &lista, const TPojazd &p, const TUstawienia &u,
                        TWynikPojazdu &wynik)
{
    wynik.Karty.clear();
    if (lista.empty())
        return;
    const TKdPary start(u.ParyStart), koniec(u.ParyKoniec);
    // No card can begin without a start pair. Missing end pairs are no reason to stop, since the
    // end of a day may close a card.
    if (start.puste())
        return;
    TKdTeksty teksty(u);
    // Built from the whole list rather than per card, so that a status set before a card begins
    // still applies at its start.
    const std::vector<TZmianaStatusu> statusy = ListaStatusow(lista, u);
    const EVObliczenia::TOpcjeObliczen opcje = TSilnikPodsumowanRaportu::OpcjeObliczen(
            EV_ROgol_Przedzial::OpcjeSilnika(u.OpcjeROgol, p.TP1));
    // the vehicle's invoices, taken at its first card (by the SN of that card)
    std::vector<const TFaktura *> faktury;
    // Narrowing the invoices to the vehicle and period once spares each further card a pass over
    // all of them.
    bool fakturyWziete = false;

    int od = 0, s = 0, e = 0;
    while (kdZnajdzKarte(lista, od, u, start, koniec, teksty, s, e)) {
        // The next search starts after the last event of this card, so cards share no events and
        // the loop advances each time.
        od = e + 1;
        auto karta = std::make_unique<TRekEkran>();
        TRekEkran &k = *karta;
        k.Rodzaj = Karta;
        k.Zwiniecie = u.DomyslnieRozwin ? '-' : '+';
        // The card receives its own copy of events s to e inclusive, since PrzeliczPojazd clears
        // the list afterwards.
        k.Zdarzenia.assign(lista.begin() + s, lista.begin() + e + 1);
        k.SN = k.Zdarzenia.back().SN();
        k.IdPojazdu = p.Id;
        k.NazwaPojazdu = p.Nazwa;
        k.TP1 = p.TP1;

        {
            const EVObliczenia::TObliczeniaZdarzen silnik(k.Zdarzenia, p.Ustawienia);
            silnik.PodsumowanieOkresu(u.Od, u.Do + 1, opcje, k.Podsumowanie);
        }
        TRekEV_PodsumowanieOgolne &sum = k.Podsumowanie;
        // the summary's times are the card's first and last events in the period: with the
        // events all in it, they are the card's own
        const TDateTime poczatek = k.Zdarzenia.front().Czas(), koniecKarty = k.Zdarzenia.back().Czas();

        if (!fakturyWziete) {
            fakturyWziete = true;
            for (const TFaktura &f : u.Faktury)
                if (f.SN == k.SN && f.Data >= u.Od && f.Data <= u.Do + 1)
                    faktury.push_back(&f);
        }
        // Invoices dated exactly at the card's first or last event are included. Their litres go
        // into the summary field that the list and the totals read as invoiced fuel.
        std::int32_t ile = 0;
        double litry = 0;
        for (const TFaktura *f : faktury)
            if (f->Data >= poczatek && f->Data <= koniecKarty) {
                ++ile;
                litry += f->Litry;
            }
        sum.UstawSerwer148(ile);
        sum.UstawSerwer96(litry);

        for (const TWpisGrafiku &g : u.Grafik)
            if (g.SN == k.SN && g.Data >= poczatek && g.Data <= koniecKarty)
                DodajKoszt(k.InneKoszty, KwotaKosztu(g.Koszt), g.Waluta);

        // distance driven unloaded
        std::int64_t pusty = 0;
        // Walks the events in pairs and adds the counter difference of each step that ends
        // unloaded. With counters 1000, 1500 and 2100 and a change to unloaded at the time of the
        // second event, the first step adds nothing and the second adds 600.
        const TRekZdarzenie *prev = &k.Zdarzenia.front();
        TDateTime nastepna = 0;
        bool zaladowany = ZaladowanyW(statusy, prev->Czas(), nastepna);
        for (std::size_t i = 1; i < k.Zdarzenia.size(); ++i) {
            const TRekZdarzenie &cur = k.Zdarzenia[i];
            // The status is looked up again just when an event passes the next change, which saves
            // a search per event. The strict comparison fits ZaladowanyW, where a change takes
            // effect after its own time.
            if (nastepna != 0 && cur.Czas() > nastepna)
                zaladowany = ZaladowanyW(statusy, cur.Czas(), nastepna);
            if (!zaladowany)
                pusty += std::int64_t(Licznik(cur, u.OpcjeROgol)) - Licznik(*prev, u.OpcjeROgol);
            prev = &cur;
        }
        // Summed in 64 bits and limited once at the end.
        k.Pustobiegi = kdNasyc(pusty);
        wynik.Karty.push_back(std::move(karta));
    }
}

namespace {

// The read list of a thread, kept between its vehicles: a vehicle-month is megabytes of records,
// and a fresh list for each vehicle would grow and fault its pages in again every time. The
// runner's workers end with the run; the calling thread frees its list after the run.
ListaZdarzen &kdBufor()
{
    // One list per thread, so vehicles computed in parallel do not share it.
    thread_local ListaZdarzen lista;
    return lista;
}

} // namespace

void PrzeliczPojazd(const EV_Odczyt::TIndeksCacheE &indeks, const TPojazd &p, const TUstawienia &u,
                    TWynikPojazdu &wynik)
{
    ListaZdarzen &lista = kdBufor();
    WczytajZdarzenia(indeks, p.SN, u, lista);
    ZnajdzKartyPojazdu(lista, p, u, wynik);
    // Emptying keeps the allocated memory for the thread's next vehicle; the cards hold their own
    // copies of the events.
    lista.clear();
}

namespace {

// Finds the address of the first event with a position among the six nearest to one end of the
// card. With 10 events, the search from the end tries indexes 9 down to 4. If none has a position
// the place stays empty. The caller must have checked that z.Adres is set.
QString kdMiejsce(const TRekEkran &k, const TZrodla &z, bool odKonca)
{
    const int n = int(k.Zdarzenia.size());
    const int ile = std::min(n, 6);
    for (int j = 0; j < ile; ++j) {
        const TRekZdarzenie &e = k.Zdarzenia[std::size_t(odKonca ? n - 1 - j : j)];
        if (kdPozycja(e))
            return z.Adres(e.Dlugosc(), e.Szerokosc());
    }
    return {};
}

} // namespace

void DodajKartyPojazdu(TWynikPojazdu &&wynik, TStan &stan, const TUstawienia &u,
                       const TZrodla &z)
{
    bool pierwsza = true;
    for (auto &wsk : wynik.Karty) {
        TRekEkran &k = *wsk;
        // The ordinal is taken before the card is appended, so the first card gets 1.
        k.Lp = std::int32_t(stan.KartyLista.size()) + 1;
        // The id found by the SN of the card's events replaces the one from the worker. It must
        // come first, because the name and TP1 are looked up by it.
        if (z.IdPojazduZSN)
            k.IdPojazdu = z.IdPojazduZSN(k.SN);
        if (z.NazwaPojazdu)
            k.NazwaPojazdu = z.NazwaPojazdu(k.IdPojazdu);
        if (z.PojazdTP1)
            k.TP1 = z.PojazdTP1(k.IdPojazdu);

        if (z.Adres && !k.Zdarzenia.empty()) {
            k.MiejsceStart = kdMiejsce(k, z, false);
            k.MiejsceKoniec = kdMiejsce(k, z, true);
        }

        // continuity with the card before, when that one is of the same vehicle
        if (u.ProgKm > 0 && !stan.KartyLista.empty() && !k.Zdarzenia.empty()) {
            // The comparison looks at the last card already taken in, which is why vehicles have
            // to arrive in order and each one's cards in sequence.
            TRekEkran &poprz = *stan.KartyLista.back();
            if (poprz.SN == k.SN && !poprz.Zdarzenia.empty()) {
                const TRekZdarzenie &q = poprz.Zdarzenia.back(), &r = k.Zdarzenia.front();
                // The jump of the counter between the two cards, in metres and without sign.
                const std::int64_t d1 = std::llabs(std::int64_t(Licznik(q, u.OpcjeROgol))
                                                   - Licznik(r, u.OpcjeROgol));
                // The distance between the two positions, turned from kilometres into metres to
                // match the counter.
                const std::int64_t d2 = velmo::roundHalfEvenToInt64(
                        Robocze::OdlegloscKm({r.Szerokosc(), r.Dlugosc()},
                                             {q.Szerokosc(), q.Dlugosc()})
                        * 1000);
                const std::int64_t prog = std::int64_t(u.ProgKm) * 1000;
                // With a threshold of 5 km, a counter jump of exactly 5000 m still passes, while a
                // distance of exactly 5000 m already counts as a break. A break marks both cards:
                // the end of the earlier one and the start of this one.
                if (d1 > prog || d2 >= prog) {
                    poprz.KoniecZgodny = false;
                    k.StartZgodny = false;
                }
            }
        }

        TSumy &s = stan.Sumy;
        // A vehicle is counted at its first card, so vehicles without cards do not enter the
        // total.
        if (pierwsza)
            ++s.Pojazdy;
        ++s.Karty;
        s.Pustobiegi = kdNasyc(std::int64_t(s.Pustobiegi) + k.Pustobiegi);
        s.Dystans = kdNasyc(std::int64_t(s.Dystans) + k.Podsumowanie.Dystans());
        s.DystansWKraju = kdNasyc(std::int64_t(s.DystansWKraju) + k.Podsumowanie.DystansWKraju());
        s.Zatankowano += k.Podsumowanie.Tankowania();
        s.Faktury += k.Podsumowanie.Serwer96();
        // Free slots are skipped, since their -1 would otherwise be added as an amount.
        for (const TKoszt &c : k.InneKoszty)
            if (c.Kwota != -1)
                DodajKoszt(s.InneKoszty, c.Kwota, c.Waluta);

        // the drivers, sorted byte-wise, each once
        // (each driver id looked up once: a card's events repeat the same few)
        std::vector<QByteArray> kierowcy;
        if (z.NazwaKierowcy) {
            std::vector<std::int32_t> idy;
            for (const TRekZdarzenie &e : k.Zdarzenia)
                for (int i = 1; i <= 4; ++i)
                    if (e.Id(i) > 0 && (idy.empty() || idy.back() != e.Id(i)))
                        idy.push_back(e.Id(i));
            // The loop above drops repeats that follow directly on each other; sorting brings the
            // remaining equal ids together for unique.
            std::sort(idy.begin(), idy.end());
            idy.erase(std::unique(idy.begin(), idy.end()), idy.end());
            for (const std::int32_t id : idy) {
                const QString n = z.NazwaKierowcy(k.IdPojazdu, id);
                if (!n.isEmpty())
                    kierowcy.push_back(velmo::toCp1250(n));
            }
        }
        // Different ids can carry the same name, so duplicates are removed once more by name.
        std::sort(kierowcy.begin(), kierowcy.end(), kdMniejszyBajtowo);
        kierowcy.erase(std::unique(kierowcy.begin(), kierowcy.end()), kierowcy.end());
        QStringList nazwy;
        for (const QByteArray &b : kierowcy)
            nazwy << velmo::fromCp1250(b);
        k.Kierowcy = nazwy.join(QStringLiteral("; "));

        // the communicator rows under the card
        struct TKdWpis
        {
            std::unique_ptr<TRekEkran> w;
            QByteArray klucz;
        };
        std::vector<TKdWpis> wpisy;
        for (const TRekZdarzenie &e : k.Zdarzenia) {
            if (!kdKomunikat(e))
                continue;
            auto w = std::make_unique<TRekEkran>();
            w->Rodzaj = WpisRQ;
            w->Czas = e.Czas();
            // Entry rows reuse the fields of a card row: Etykieta holds the event's name, by which
            // the rows are later filtered, and MiejsceKoniec its content.
            w->Etykieta = kdNazwaKodu(u, e.KodZdarzenia());
            w->MiejsceKoniec = z.RozwinTresc ? z.RozwinTresc(e.KodZdarzenia(), e.TekstZdarzenia())
                                             : velmo::fromCp1250(e.TekstZdarzenia());
            if (z.Adres && kdPozycja(e))
                w->MiejsceStart = z.Adres(e.Dlugosc(), e.Szerokosc());
            w->Licznik = Licznik(e, u.OpcjeROgol);
            w->Podsumowanie.UstawLicznikPoczatek(w->Licznik);
            // The link stays valid when the card is moved into Wszystkie, because moving a
            // unique_ptr does not move the object it owns.
            w->KartaNad = &k;
            // Built before w is moved away on the next line. When sorting by activity is off all
            // keys are empty and time alone decides the order.
            QByteArray klucz = u.SortujWgCzynnosci ? velmo::toCp1250(w->Etykieta) : QByteArray();
            wpisy.push_back({std::move(w), std::move(klucz)});
        }
        // The sort is stable, so entries with the same key and time keep the order of the events.
        std::stable_sort(wpisy.begin(), wpisy.end(), [](const TKdWpis &a, const TKdWpis &b) {
            if (a.klucz != b.klucz)
                return kdMniejszyBajtowo(a.klucz, b.klucz);
            return a.w->Czas < b.w->Czas;
        });

        // The card is stored first, then one heading, then its entries. kdUstalWidoczne relies on
        // this sequence to know which card a row belongs to.
        stan.KartyLista.push_back(&k);
        stan.Wszystkie.push_back(std::move(wsk));
        // A card without messages gets no heading row either.
        if (!wpisy.empty()) {
            auto naglowek = std::make_unique<TRekEkran>();
            naglowek->Rodzaj = NaglowekRQ;
            naglowek->KartaNad = &k;
            stan.Wszystkie.push_back(std::move(naglowek));
            for (TKdWpis &w : wpisy)
                stan.Wszystkie.push_back(std::move(w.w));
        }
        pierwsza = false;
    }
    wynik.Karty.clear();
}

// --- after all vehicles
// ------------------------------------------------------------------------------

void NadajNumeryKart(TStan &stan)
{
    // Compares each card with the one before it, so KartyLista must be complete and in its final
    // order.
    const TRekEkran *poprz = nullptr;
    int n = 0;
    for (TRekEkran *k : stan.KartyLista) {
        // the count restarts with each day and with each vehicle
        if (!poprz || kdDzien(k->Start()) != kdDzien(poprz->Start()) || k->SN != poprz->SN
            || k->IdPojazdu != poprz->IdPojazdu)
            n = 1;
        else
            ++n;
        // The number is padded to two digits: 3 becomes "03", and 12 stays as it is.
        k->Etykieta = k->NazwaPojazdu + QStringLiteral("_20")
                      + QString::fromLatin1(Robocze::DataTekstRRMMDD(k->Start())) + u'_'
                      + QString::number(n).rightJustified(2, u'0');
        poprz = k;
    }
}

namespace {

void kdUstalWidoczne(TStan &stan, bool tylkoAnomalie,
                     const std::function<bool(const QString &)> &wyrozniona)
{
    stan.Widoczne.clear();
    // Carries the decision made at a card over to the rows that follow it, until the next card.
    bool pod = false;
    for (const auto &w : stan.Wszystkie) {
        switch (w->Rodzaj) {
        case Karta: {
            const bool pokaz = !tylkoAnomalie || w->Anomalia();
            if (pokaz)
                stan.Widoczne.push_back(w.get());
            // A card hidden by the anomaly filter hides its rows too, even when it is unfolded.
            pod = pokaz && w->Zwiniecie == '-';
            break;
        }
        case NaglowekRQ:
            // The heading depends on the card alone, so it appears even when no entry under it
            // passes the name test.
            if (pod)
                stan.Widoczne.push_back(w.get());
            break;
        default:
            if (pod && wyrozniona(w->Etykieta))
                stan.Widoczne.push_back(w.get());
            break;
        }
    }
}

} // namespace

void UstalWidoczneWiersze(TStan &stan, const QStringList &wyroznione, bool tylkoAnomalie)
{
    kdUstalWidoczne(stan, tylkoAnomalie, [&wyroznione](const QString &nazwa) {
        return wyroznione.contains(nazwa, Qt::CaseInsensitive);
    });
}

void UstalWidoczneWiersze(TStan &stan, const QStringList &wpisy, const std::vector<bool> &zaznaczone,
                          bool tylkoAnomalie)
{
    // An entry without a matching element in zaznaczone counts as unchecked, and a name that no
    // entry equals is hidden.
    kdUstalWidoczne(stan, tylkoAnomalie, [&](const QString &nazwa) {
        for (qsizetype i = 0; i < wpisy.size(); ++i)
            if (wpisy[i].compare(nazwa, Qt::CaseInsensitive) == 0)
                return std::size_t(i) < zaznaczone.size() && zaznaczone[std::size_t(i)];
        return false;
    });
}

void UstawZwiniecie(TStan &stan, bool rozwin)
{
    // Changes just the marks; the visible rows follow when they are determined again.
    for (TRekEkran *k : stan.KartyLista)
        k->Zwiniecie = rozwin ? '-' : '+';
}

// --- the whole computation
// ---------------------------------------------------------------------------

int WyznaczKarty(TStan &stan, const std::vector<TPojazd> &pojazdy,
                 const EV_Odczyt::TIndeksCacheE &indeks, const TUstawienia &u, const TZrodla &z,
                 const TParametry &p)
{
    stan.Wyczysc();
    // what the workers read of each vehicle, looked up here
    std::vector<TPojazd> zadania = pojazdy;
    // The sources are asked here, on the calling thread, so the workers need no access to them.
    // The SN has to be settled first, because the vehicle's settings are looked up by it.
    for (TPojazd &v : zadania) {
        if (v.SN == 0 && z.SNPojazdu)
            v.SN = z.SNPojazdu(v.Id);
        if (z.PojazdTP1)
            v.TP1 = z.PojazdTP1(v.Id);
        if (z.UstawieniaPojazdu)
            v.Ustawienia = z.UstawieniaPojazdu(v.SN);
    }
    const int n = int(zadania.size());
    // Sized in advance, so that each worker writes to its own element and the vector does not grow
    // during the run.
    std::vector<TWynikPojazdu> wyniki(static_cast<std::size_t>(n));
    // the runner hands finished vehicles over in batches; a vehicle is taken in only after every
    // vehicle before it, since ordinals, continuity and totals depend on the cards before
    std::vector<char> gotowe(static_cast<std::size_t>(n), 0);
    // The first vehicle not yet taken in, which is also the number of those already in the state.
    int nastepny = 0;
    UruchamiaczFloty::TParametry r;
    r.Liczba = n;
    r.Watki = p.Watki;
    r.Przerwij = p.Przerwij;
    r.Postep = p.Postep;
    r.Praca = [&](int i) {
        PrzeliczPojazd(indeks, zadania[std::size_t(i)], u, wyniki[std::size_t(i)]);
    };
    // If vehicles finish in the order 2, 0, 1, the first call takes in nothing, the second takes
    // vehicle 0 and the third takes 1 and then 2.
    r.Wstaw = [&](int i) {
        gotowe[std::size_t(i)] = 1;
        while (nastepny < n && gotowe[std::size_t(nastepny)]) {
            DodajKartyPojazdu(std::move(wyniki[std::size_t(nastepny)]), stan, u, z);
            ++nastepny;
        }
    };
    UruchamiaczFloty::Uruchom(r);
    // Swapping with an empty list releases the calling thread's memory, which clear() would keep.
    ListaZdarzen().swap(kdBufor());
    // Numbering waits until all cards are in, since each number depends on the card before.
    NadajNumeryKart(stan);
    // The same choice between entries and names as in TListaKart::Przebuduj, here without the
    // anomaly filter.
    if (u.WpisyRQ.isEmpty())
        UstalWidoczneWiersze(stan, u.WyroznioneNazwy);
    else
        UstalWidoczneWiersze(stan, u.WpisyRQ, u.ZaznaczoneRQ);
    stan.Migawka = stan.Widoczne;
    // Fewer than the vehicles passed in when some were not handed over; the state then covers the
    // unbroken beginning of the list.
    return nastepny;
}

} // namespace EV_KartyDrogowe
