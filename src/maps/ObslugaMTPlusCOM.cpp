/*
 * Turns stored vehicle positions into a list of map objects and shows them, with icons and labels,
 * in an external map program; the same program also supplies addresses for positions. A preparing
 * method fills the shared object list first, and a display or address method then reads it, so
 * what is shown depends on the preparation that ran last. Display and address lookup use two
 * separate instances of the program, each created on demand and tracked by its own flag. Layer
 * numbers are remembered for the display instance and forgotten when it is released. Most failures
 * of the program arrive as BladProgramuMapy and are absorbed here; drawing a route and docking in
 * a report let them through to the caller.
 */
#include "maps/ObslugaMTPlusCOM.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "events/CacheBDZ.h"
#include "maps/CacheGeo.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using velmo::BladProgramuMapy;
using velmo::InstancjaMapy;
using velmo::programMapyZewnetrznej;

namespace {

// These five variables belong to the whole process, not to one module: a detector, clock or switch
// set once applies to every module object.
velmo::WyznaczaniePostojowMapy g_postoje;
velmo::WykrywanieTankowanMapy g_tankowania;
std::function<TDateTime()> g_zegar;
// Turned off when a module fails to create or hide the address instance, and then off for every
// module until UstawDekodowanieWSledzeniu sets it again.
bool g_dekodowanieWSledzeniu = true;
bool g_powiedziano = false; // the user has been told that the outside program is missing

// An installed clock replaces the system time, which makes the data ages in the labels
// reproducible.
TDateTime teraz() { return g_zegar ? g_zegar() : velmo::now(); }

QString dwie(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The entries of a position's input/output block (16 entries of 36 bytes).
std::vector<TWpisWeWyMapy> wpisyBloku(const TRekZdarzenieStare &z)
{
    std::vector<TWpisWeWyMapy> w;
    if (!z.BlokStanow)
        return w;
    // All 16 entries are copied, unused ones included, so the index in the result equals the index
    // in the block. tekstyWeWy relies on the entry of kind 0 to find the end.
    for (int i = 0; i < 16; ++i) {
        const TWpisStanuBDZ s = PomoceEV::CzytajWpisStanu(*z.BlokStanow, i);
        TWpisWeWyMapy e;
        e.Rodzaj = s.Rodzaj;
        e.Podrodzaj = s.Numer;
        e.Tekst = velmo::fromCp1250(s.Nazwa);
        w.push_back(e);
    }
    return w;
}

void krokPaska()
{
    // Pending events are handled at every step, so other slots of the program can run in the
    // middle of a loop that calls this.
    velmo::ui().progressStep(1);
    QCoreApplication::processEvents();
}

// Shows the step window and hides it on every way out.
struct Pasek
{
    Pasek(const QString &tekst, int n) { velmo::ui().progressShow(tekst, n); }
    ~Pasek() { velmo::ui().progressHide(); }
};

QString ciecie(const QString &t, int n) { return t.left(n); }

} // namespace

namespace velmo {
void ustawWyznaczaniePostojowMapy(WyznaczaniePostojowMapy f) { g_postoje = std::move(f); }
std::vector<bool> wyznaczPostojeMapy(const std::vector<TRekZdarzenieStare> &pozycje)
{
    if (g_postoje)
        return g_postoje(pozycje);
    // Without a detector no position is a stop. The answer still has one entry per position, so
    // callers can index it like the list they passed.
    return std::vector<bool>(pozycje.size(), false);
}
void ustawWykrywanieTankowanMapy(WykrywanieTankowanMapy f) { g_tankowania = std::move(f); }
} // namespace velmo

// --- the object record ---

double TRekObiektMapyZew::Szerokosc() const { return Robocze::DDMMNaStopnie(SzerokoscDDMM, SzerokoscUlamek); }
double TRekObiektMapyZew::Dlugosc() const { return Robocze::DDMMNaStopnie(DlugoscDDMM, DlugoscUlamek); }

// Stricter than the route test below: both latitude parts must be non-zero, and the longitude pair
// 0 and 2 also counts as not set. A latitude of 5213 with fraction 0 is therefore refused here but
// accepted for a route.
bool TRekObiektMapyZew::UstawionaPojazdu() const
{
    return SzerokoscDDMM != 0 && SzerokoscUlamek != 0 && !(DlugoscDDMM == 0 && DlugoscUlamek == 2);
}

// One non-zero part out of four is enough; only a position of four zeros is left out of routes and
// address batches.
bool TRekObiektMapyZew::UstawionaTrasy() const
{
    return SzerokoscDDMM != 0 || SzerokoscUlamek != 0 || DlugoscDDMM != 0 || DlugoscUlamek != 0;
}

// --- the module ---

TOObslugaMTPlusCOM::TOObslugaMTPlusCOM(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OObslugaMTPlusCOM"));
    DataModuleCreate();
}

TOObslugaMTPlusCOM::~TOObslugaMTPlusCOM() = default;

void TOObslugaMTPlusCOM::ustawZegar(std::function<TDateTime()> zegar) { g_zegar = std::move(zegar); }
bool TOObslugaMTPlusCOM::DekodowanieWSledzeniu() { return g_dekodowanieWSledzeniu; }
void TOObslugaMTPlusCOM::UstawDekodowanieWSledzeniu(bool on) { g_dekodowanieWSledzeniu = on; }

void TOObslugaMTPlusCOM::DataModuleCreate()
{
    m_polaczony = false;
    m_warstwaJazda = m_warstwaPojazdy = 0;
    m_zajety = false;
    m_bledy = 0;
    m_raport = nullptr;
    m_raportGora = m_raportWysokosc = 0;
    m_obiekty.clear();
    // Without the global state there are no options to read, so the module stays in its cleared
    // state and no address instance is created.
    if (!oglowny)
        return;
    const bool transportPlus = oglowny->ConfigCfg.ZewMapa1_Rodzaj == QStringLiteral("Transport+");
    const bool adresyZProgramu = !oglowny->OpcjeZaaw.AdrMC();
    // The address instance is made in advance only when Transport+ is the chosen map, decoding is
    // not switched off, bit 6 of ZEZW is set, addresses are to come from the program and this
    // module has no instance yet.
    if (transportPlus && !oglowny->OpcjeZaaw.NieDekodujAdresow()
        && ((oglowny->ZEZW.load() >> 6) & 1) != 0 && adresyZProgramu && !m_geokodowanie) {
        if (utworzGeokodowanie()) {
            try {
                programMapyZewnetrznej().UstawWidoczny(InstancjaMapy::Geokodowanie, false);
            } catch (const BladProgramuMapy &) {
                // An instance that cannot be hidden is given up at once, so that no second map
                // window stays on the screen.
                zwolnijGeokodowanie();
                g_dekodowanieWSledzeniu = false;
            }
        } else {
            g_dekodowanieWSledzeniu = false;
        }
    }
    // Whoever chose the outside program or its addresses learns once per run that this system
    // has no such program, instead of finding empty maps and addresses.
    if ((transportPlus || (adresyZProgramu && oglowny->OpcjeZaaw.TPlusON())) && !g_powiedziano
        && !programMapyZewnetrznej().Istnieje(InstancjaMapy::Geokodowanie)) {
        // A running display instance already proves that the program exists, so nothing has to be
        // started to find out.
        bool mozna = programMapyZewnetrznej().Istnieje(InstancjaMapy::Wyswietlanie);
        if (!mozna && !transportPlus) {
            // Creating an instance and releasing it straight away is the probe. It does not touch
            // m_geokodowanie, because the module keeps nothing from it.
            mozna = programMapyZewnetrznej().Utworz(InstancjaMapy::Geokodowanie);
            if (mozna)
                programMapyZewnetrznej().Zwolnij(InstancjaMapy::Geokodowanie);
        }
        if (!mozna) {
            // Set before the message is shown, so a module created while the message is open does
            // not show it a second time.
            g_powiedziano = true;
            velmo::ui().showMessage(
                    QStringLiteral("Program mapy zewnętrznej nie jest dostępny w tym systemie. Pojazdy i "
                                   "trasy nie zostaną na niej pokazane, a adresy z tego programu nie będą "
                                   "wyznaczane. Wybierz mapę wektorową w opcjach zaawansowanych."),
                    QStringLiteral("Mapa zewnętrzna"), velmo::MessageKind::Information);
        }
    }
}

// Maps a course in degrees to one of the eight arrow icons that Polacz loads under 1 to 8,
// clockwise from north. A course of 90 gives 3 (s90.bmp) and 200 gives 5 (s180.bmp). North has no
// range of its own: 0 to 21, 338 and above, and any value out of range fall through to 1.
int TOObslugaMTPlusCOM::IkonaKierunku(int kurs)
{
    if (kurs >= 22 && kurs <= 66)
        return 2;
    if (kurs >= 67 && kurs <= 111)
        return 3;
    if (kurs >= 112 && kurs <= 156)
        return 4;
    if (kurs >= 157 && kurs <= 201)
        return 5;
    if (kurs >= 202 && kurs <= 246)
        return 6;
    if (kurs >= 247 && kurs <= 291)
        return 7;
    if (kurs >= 292 && kurs <= 337)
        return 8;
    return 1;
}

// Formats how old the data is in one of three forms, by size: 125 seconds give "2:05", a day and a
// half gives "1d. 12h", 31 days give "31dni".
QString TOObslugaMTPlusCOM::WiekDanych(TDateTime ostatnie, TDateTime teraz)
{
    const double roznica = teraz - ostatnie;
    const long long sekundy = std::llround(roznica * velmo::kSecondsPerDay);
    // The minute form reaches 5998 seconds, which is "99:58"; 5999 seconds already become "0d.
    // 1h". The absolute value keeps a second minus sign out of the text when the data is newer
    // than the clock: -65 seconds give "-1:05".
    if (sekundy <= 5998)
        return QString::number(sekundy / 60) + QLatin1Char(':') + dwie(int(std::llabs(sekundy % 60)));
    const long long dni = static_cast<long long>(std::floor(roznica));
    QString t = QString::number(dni) + QLatin1Char('d');
    // From 31 whole days on the hours are dropped.
    if (dni > 30)
        return t + QStringLiteral("ni");
    const double reszta = roznica - double(dni);
    // The tiny addition keeps a whole number of hours from being floored to one less when the day
    // fraction is stored slightly too small.
    return t + QStringLiteral(". ") + QString::number(static_cast<long long>(std::floor(reszta * 24 + 1e-9)))
           + QLatin1Char('h');
}

// Gives year, month, day, hour and minute with two digits each, such as "24-03-07 09:05"; seconds
// are cut off, not rounded.
QString TOObslugaMTPlusCOM::TekstCzasu(TDateTime t)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(t);
    return dwie(p.year % 100) + '-' + dwie(p.month) + '-' + dwie(p.day) + ' ' + dwie(p.hour) + ':'
           + dwie(p.minute);
}

// Joins the texts of the active entries for a label. An empty result means there is nothing to
// report, and PokazTrase uses exactly that to decide whether an object gets the alarm icon.
QString TOObslugaMTPlusCOM::tekstyWeWy(const std::vector<TWpisWeWyMapy> &w)
{
    QStringList t;
    for (std::size_t i = 0; i < w.size() && i < 16; ++i) {
        // The first entry of kind 0 ends the list; entries of other kinds are passed over without
        // ending it.
        if (w[i].Rodzaj == 0)
            break;
        if (w[i].Rodzaj == 1 && (w[i].Podrodzaj == 1 || w[i].Podrodzaj == 16))
            continue;
        if (w[i].Rodzaj == 1)
            t.push_back(w[i].Tekst);
    }
    return t.join(QStringLiteral("; "));
}

// --- preparations ---

void TOObslugaMTPlusCOM::PrzygotujPozycje(std::int32_t idPojazdu, const std::vector<TRekZdarzenieStare> &pozycje,
                                          int ostatni, int pierwszy,
                                          const std::vector<TRekZdarzenieStare> &analiza)
{
    ZwolnijObiekty();
    const int n = int(pozycje.size());
    // Zero stands for "up to the last position", so a range that ends at position 0 can't be asked
    // for in a longer list. With an empty list the end becomes -1 and the loop below does not run.
    if (ostatni == 0)
        ostatni = n - 1;
    if (pierwszy < 0)
        pierwszy = 0;
    ostatni = std::min(ostatni, n - 1);
    // Stops and refuellings are found in the analysis list but looked up by the index in the
    // position list, so both lists must number their positions alike. Positions beyond the end of
    // the analysis list are not stops.
    const std::vector<bool> postoje = velmo::wyznaczPostojeMapy(analiza);
    m_obiekty.reserve(std::size_t(std::max(0, ostatni - pierwszy + 1)));
    std::vector<TEpizodTankowaniaMapy> tankowania;
    if (g_tankowania)
        tankowania = g_tankowania(idPojazdu, analiza);
    // The single pass below only moves forward, so it would miss episodes that came out of index
    // order.
    std::sort(tankowania.begin(), tankowania.end(),
              [](const TEpizodTankowaniaMapy &a, const TEpizodTankowaniaMapy &b) { return a.Indeks < b.Indeks; });
    std::size_t nastepne = 0;
    for (int i = pierwszy; i <= ostatni; ++i) {
        const TRekZdarzenieStare &z = pozycje[std::size_t(i)];
        TRekObiektMapyZew &o = m_obiekty.emplace_back();
        o.Rodzaj = 1;
        o.Postoj = i < int(postoje.size()) && postoje[std::size_t(i)];
        // the episodes come in index order: one pass over them along the positions
        while (nastepne < tankowania.size() && tankowania[nastepne].Indeks < i)
            ++nastepne;
        // The pass stays on the matching episode and moves on at the next position. Of several
        // episodes with the same index one is used and the rest are skipped.
        if (nastepne < tankowania.size() && tankowania[nastepne].Indeks == i) {
            o.RodzajTankowania = tankowania[nastepne].Rodzaj;
            o.Odczyty = tankowania[nastepne].Odczyty;
        }
        o.Wejscia = z.Wejscia();
        o.Alarmy = z.u8(TRekZdarzenieStare::kOffsetStan2);
        o.WeWy = wpisyBloku(z);
        o.Czas = z.Czas();
        o.SzerokoscDDMM = z.SzerokoscDDMM();
        o.SzerokoscUlamek = z.SzerokoscUlamek();
        o.DlugoscDDMM = z.DlugoscDDMM();
        o.DlugoscUlamek = z.DlugoscUlamek();
        o.Kurs = z.Kurs();
        // A stop is given speed 0 whatever was recorded, and so never qualifies for a direction
        // icon.
        o.Predkosc = o.Postoj ? 0 : z.Predkosc();
        // The index in the caller's list. It still leads back to the source position after merging
        // has shifted the objects; a merged stop keeps the index of its first position.
        o.Zrodlo = i;
    }
    ScalPostoje(true);
}

const std::vector<TRekObiektMapyZew> &
TOObslugaMTPlusCOM::PrzygotujPozycjeTrasy(std::int32_t, const std::vector<TRekZdarzenieStare> &pozycje,
                                         int ostatni, int pierwszy)
{
    // The lighter preparation for whole routes: it fills in no alarms, input/output entries or
    // refuellings. The returned reference is to the module's own list, which the next preparation
    // rewrites.
    const int n = int(pozycje.size());
    if (ostatni == 0)
        ostatni = n - 1;
    if (pierwszy < 0)
        pierwszy = 0;
    ostatni = std::min(ostatni, n - 1);
    const std::vector<bool> postoje = velmo::wyznaczPostojeMapy(pozycje);
    const std::size_t ile = std::size_t(std::max(0, ostatni - pierwszy + 1));
    // The objects of the previous preparation are rewritten in place: a month's route is some
    // 16 MB of objects, and releasing them all before building as many again is a second pass
    // over that memory.
    if (m_obiekty.size() > ile)
        m_obiekty.resize(ile);
    m_obiekty.reserve(ile);
    std::size_t k = 0, pierwszyPostoj = ile;
    for (int i = pierwszy; i <= ostatni; ++i, ++k) {
        const TRekZdarzenieStare &z = pozycje[std::size_t(i)];
        // Assigning a fresh record clears what the reused object still held, above all the stop
        // details; without that an old stop's times would survive, as merging creates details only
        // when there are none.
        TRekObiektMapyZew &o = k < m_obiekty.size() ? (m_obiekty[k] = TRekObiektMapyZew{}) : m_obiekty.emplace_back();
        o.Rodzaj = 6;
        o.Postoj = i < int(postoje.size()) && postoje[std::size_t(i)];
        // Remembers where the first stop lies, so that merging can begin there. The value ile
        // means that there was none, and merging then has nothing to do.
        if (o.Postoj && pierwszyPostoj == ile)
            pierwszyPostoj = k;
        o.Wejscia = z.Wejscia();
        o.Czas = z.Czas();
        o.SzerokoscDDMM = z.SzerokoscDDMM();
        o.SzerokoscUlamek = z.SzerokoscUlamek();
        o.DlugoscDDMM = z.DlugoscDDMM();
        o.DlugoscUlamek = z.DlugoscUlamek();
        o.Kurs = z.Kurs();
        o.Predkosc = o.Postoj ? 0 : z.Predkosc();
        o.Zrodlo = i;
    }
    ScalPostoje(false, pierwszyPostoj);
    return m_obiekty;
}

void TOObslugaMTPlusCOM::PrzygotujJednaPozycje(std::int32_t, const std::vector<TRekZdarzenieStare> &pozycje,
                                               int indeks, const std::vector<TRekZdarzenieStare> &)
{
    ZwolnijObiekty();
    // An index out of range leaves the object list empty, and PokazPojazdy then clears its layer
    // and draws nothing.
    if (indeks < 0 || indeks >= int(pozycje.size()))
        return;
    const TRekZdarzenieStare &z = pozycje[std::size_t(indeks)];
    TRekObiektMapyZew o;
    o.Rodzaj = 5;
    o.Czas = z.Czas();
    o.SzerokoscDDMM = z.SzerokoscDDMM();
    o.SzerokoscUlamek = z.SzerokoscUlamek();
    o.DlugoscDDMM = z.DlugoscDDMM();
    o.DlugoscUlamek = z.DlugoscUlamek();
    o.Kurs = z.Kurs();
    o.Predkosc = z.Predkosc();
    o.Wejscia = z.Wejscia();
    o.Alarmy = z.u8(TRekZdarzenieStare::kOffsetStan2);
    o.WeWy = wpisyBloku(z); // its own copy; an empty block when the position has none
    // The remaining vehicle data, such as name, status and driver, keeps its default values, as a
    // stored position does not supply it here.
    o.Pojazd = std::make_shared<TDanePojazduMapy>();
    o.Pojazd->Stan = &z; // borrowed, as the position list is, for the label's position validity
    o.Pojazd->Obroty = z.OBR();
    o.Pojazd->Paliwo = z.Paliwo1();
    o.Zrodlo = indeks;
    m_obiekty.push_back(std::move(o));
}

void TOObslugaMTPlusCOM::PrzygotujPojazdySledzenia(const std::vector<TWierszSledzeniaMapy> &wiersze)
{
    ZwolnijObiekty();
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        const TWierszSledzeniaMapy &w = wiersze[i];
        TRekObiektMapyZew o;
        o.Rodzaj = 3;
        o.Czas = w.Stan.Czas();
        o.SzerokoscDDMM = w.Stan.SzerokoscDDMM();
        o.SzerokoscUlamek = w.Stan.SzerokoscUlamek();
        o.DlugoscDDMM = w.Stan.DlugoscDDMM();
        o.DlugoscUlamek = w.Stan.DlugoscUlamek();
        o.Kurs = w.Stan.Kurs();
        o.Predkosc = w.Stan.Predkosc();
        o.Wejscia = w.Stan.Wejscia();
        o.Pojazd = std::make_shared<TDanePojazduMapy>();
        // Points into the caller's row and copies nothing: the rows must stay alive and in place
        // until the vehicles have been shown, because the label asks this record whether its
        // position is valid.
        o.Pojazd->Stan = &w.Stan;
        o.Pojazd->OstatnieDane = w.OstatnieDane;
        o.Pojazd->Nazwa = w.Nazwa.left(40);
        o.Pojazd->Status = w.Status;
        o.Pojazd->Satelity = w.Satelity;
        o.Pojazd->Napiecie = w.Napiecie;
        o.Pojazd->Kierowca = w.Kierowca;
        o.WeWy = w.WeWy;
        o.Zrodlo = int(i);
        m_obiekty.push_back(std::move(o));
    }
}

void TOObslugaMTPlusCOM::ScalPostoje(bool zAlarmami, std::size_t pierwszyPostoj)
{
    // folded in place: each kept object moves down to the next free place; the objects before the
    // first stop stay where they are
    std::size_t zapis = std::min(pierwszyPostoj, m_obiekty.size());
    // Each round handles one kept object together with the stops that directly follow it. With
    // stops at 2, 3 and 4 out of six objects, 0 and 1 stay, 2 absorbs 3 and 4, and 5 moves to
    // place 3, leaving four.
    for (std::size_t i = zapis; i < m_obiekty.size();) {
        TRekObiektMapyZew &o = m_obiekty[i];
        std::size_t j = i + 1;
        if (o.Postoj) {
            for (; j < m_obiekty.size() && m_obiekty[j].Postoj; ++j) {
                const TRekObiektMapyZew &f = m_obiekty[j];
                // Details are created only when a second stop follows, so a stop made of a single
                // position has none and its label shows no times.
                if (!o.SzczegolyPostoju) {
                    o.SzczegolyPostoju = std::make_shared<TSzczegolyPostojuMapy>();
                    o.SzczegolyPostoju->Poczatek = o.Czas;
                }
                // Overwritten by every further stop of the run, so it ends up as the time of the
                // last one.
                o.SzczegolyPostoju->Koniec = f.Czas;
                // The last refuelling within the run wins and replaces one found earlier, the
                // first object's own included.
                if (f.RodzajTankowania != 0) {
                    o.RodzajTankowania = f.RodzajTankowania;
                    o.Odczyty = f.Odczyty;
                }
                // Bit 0 is masked out and does not count as an alarm, here as in PokazTrase.
                if (zAlarmami && (f.Alarmy & ~1) != 0)
                    for (int bit = 1; bit <= 7; ++bit) {
                        if (((f.Alarmy >> bit) & 1) == 0)
                            continue;
                        // Each alarm bit of each absorbed position takes the next free slot, so an
                        // alarm that lasts over several positions takes several. When all slots
                        // are used, further alarms are dropped.
                        for (auto &slot : o.SzczegolyPostoju->Alarmy)
                            if (!slot.Uzyty) {
                                slot.Uzyty = true;
                                slot.Czas = f.Czas;
                                // The alarm's name comes from the entry of kind 1 whose sub-kind
                                // is the bit number plus one: bit 3 looks for sub-kind 4. Without
                                // such an entry the slot is used but gets no name.
                                for (const TWpisWeWyMapy &e : f.WeWy)
                                    if (e.Rodzaj == 1 && e.Podrodzaj == bit + 1) {
                                        slot.Nazwa = e.Tekst.left(40);
                                        break;
                                    }
                                break;
                            }
                    }
            }
        }
        // Skipped while nothing has been folded yet, since moving an object onto itself could
        // empty it.
        if (zapis != i)
            m_obiekty[zapis] = std::move(o);
        ++zapis;
        i = j;
    }
    // Cuts off the tail, which now holds only absorbed objects and those already moved down.
    m_obiekty.resize(zapis);
}

// --- connection and docking ---

bool TOObslugaMTPlusCOM::SprobujPolaczyc()
{
    // Reports a failed connection as false for callers that only want to know; Polacz itself
    // throws.
    try {
        if (!m_polaczony)
            Polacz();
        return true;
    } catch (const BladProgramuMapy &) {
        return false;
    }
}

void TOObslugaMTPlusCOM::Polacz()
{
    auto &p = programMapyZewnetrznej();
    if (!p.Utworz(InstancjaMapy::Wyswietlanie))
        throw BladProgramuMapy("Program mapy zewnętrznej nie jest dostępny.");
    // Set before docking and loading the icons: if one of those throws, the instance already
    // exists, and Rozlacz releases it only when this flag is set.
    m_polaczony = true;
    DokujPodOknemGlownym();
    p.UstawPrzelaczniki(InstancjaMapy::Wyswietlanie, 0, 0);
    p.WyczyscIkony();
    // The numbers are the ones the display methods use: 1 to 8 match IkonaKierunku, 110 marks a
    // stop, 111 a refuelling, 112 an alarm on a route and 115 a single vehicle.
    static const std::pair<int, const char *> ikony[] = {
            {1, "s0.bmp"},         {2, "s45.bmp"},         {3, "s90.bmp"},         {4, "s135.bmp"},
            {5, "s180.bmp"},       {6, "s225.bmp"},        {7, "s270.bmp"},        {8, "s315.bmp"},
            {100, "wykrzyknik.bmp"}, {110, "Postoj.bmp"},  {111, "Tankowanie.bmp"}, {112, "wykrzyknik2.bmp"},
            {115, "pojazd.bmp"}};
    for (const auto &[nr, plik] : ikony)
        p.DodajIkone(nr, velmo::programPath(QString::fromLatin1(plik)));
}

void TOObslugaMTPlusCOM::DokujPodOknemGlownym()
{
    auto &p = programMapyZewnetrznej();
    p.UstawGora(Geometria.DolOknaGlownego);
    // Read back after being set, so the height is worked out from the top edge the program
    // reports. With a top of 120 and a task bar starting at 1040 the height is 920.
    const int gora = p.Gora();
    p.UstawWysokosc(Geometria.GoraPaskaZadan - gora);
}

void TOObslugaMTPlusCOM::DokujObok(const QRect &okno, bool wRaporcie)
{
    // In a report the place given in the last DokujWRaporcie call is used again, and the window
    // rectangle is ignored.
    if (wRaporcie) {
        DokujWRaporcie(m_raport, m_raportGora, m_raportWysokosc);
        return;
    }
    auto &p = programMapyZewnetrznej();
    // The map takes the room to the right of the window: for a window at 0 that is 300 wide on a
    // screen of 1920 it is 1620 wide, if the program reports the left edge it was given.
    p.UstawLewa(okno.x() + okno.width());
    const int lewa = p.Lewa();
    p.UstawSzerokosc(Geometria.Szerokosc - lewa);
    DokujPodOknemGlownym();
}

void TOObslugaMTPlusCOM::DokujWRaporcie(QObject *raport, int gora, int wysokosc)
{
    // Remembered first, because DokujObok repeats this docking later from these three values.
    m_raport = raport;
    m_raportGora = gora;
    m_raportWysokosc = wysokosc;
    // Connecting docks the map under the main window, so the report's own place has to be set
    // after it.
    if (!m_polaczony)
        Polacz();
    auto &p = programMapyZewnetrznej();
    p.UstawLewa(0);
    p.UstawSzerokosc(Geometria.Szerokosc);
    p.UstawGora(gora);
    p.UstawWysokosc(wysokosc);
}

void TOObslugaMTPlusCOM::Rozlacz()
{
    if (!m_polaczony)
        return;
    programMapyZewnetrznej().Zwolnij(InstancjaMapy::Wyswietlanie);
    m_polaczony = false;
    // The layer numbers belong to the released instance. If they were kept, the layer methods
    // would hand them out for the next instance, which has no such layers yet.
    m_warstwaJazda = m_warstwaPojazdy = 0;
}

void TOObslugaMTPlusCOM::Zeruj()
{
    auto &p = programMapyZewnetrznej();
    p.Zwolnij(InstancjaMapy::Wyswietlanie);
    p.Zwolnij(InstancjaMapy::Geokodowanie);
    m_polaczony = false;
    m_geokodowanie = false;
    m_warstwaJazda = m_warstwaPojazdy = 0;
}

void TOObslugaMTPlusCOM::bladWyswietlania()
{
    // Counts failures of the two vehicle displays; a display that gets through to its refresh sets
    // the count back to 0. The third failure in a row releases both instances, and so does each
    // further one until a display succeeds.
    ++m_bledy;
    if (m_bledy >= 3)
        Zeruj();
}

int TOObslugaMTPlusCOM::warstwaPojazdy()
{
    // The layer is created at first use and then reused.
    if (m_warstwaPojazdy)
        return m_warstwaPojazdy;
    auto &p = programMapyZewnetrznej();
    const int w = p.DodajWarstwe(InstancjaMapy::Wyswietlanie);
    p.UstawRodzajWarstwy(w, 2);
    p.UstawNazweWarstwy(w, QStringLiteral("Pojazdy"));
    for (const auto &[poz, v] : {std::pair{16, 1LL}, {20, 255LL}, {22, 2LL}, {24, 5LL}, {26, 1LL}, {12, 0LL}})
        p.UstawWlasciwoscWarstwy(w, poz, v);
    // Stored only after all properties are set. If one of the calls throws, the number stays 0 and
    // the next display builds the layer again instead of using a half-configured one.
    m_warstwaPojazdy = w;
    return w;
}

int TOObslugaMTPlusCOM::warstwaJazda()
{
    if (m_warstwaJazda)
        return m_warstwaJazda;
    auto &p = programMapyZewnetrznej();
    const int w = p.DodajWarstwe(InstancjaMapy::Wyswietlanie);
    p.UstawRodzajWarstwy(w, 1);
    p.UstawNazweWarstwy(w, QStringLiteral("Jazda"));
    for (const auto &[poz, v] : {std::pair{14, 0LL}, {16, 0LL}, {18, 16777215LL}, {20, 16711680LL}, {22, 2LL},
                                 {24, 5LL}, {26, 1LL}, {12, 0LL}})
        p.UstawWlasciwoscWarstwy(w, poz, v);
    // As with the vehicle layer, the number is kept only once the layer is complete.
    m_warstwaJazda = w;
    return w;
}

// --- display ---

void TOObslugaMTPlusCOM::PokazPojazdySledzenia(const QRect &okno)
{
    auto &p = programMapyZewnetrznej();
    try {
        if (!m_polaczony)
            Polacz();
        DokujObok(okno, false);
        const int w = warstwaPojazdy();
        p.UstawPrzelacznikWarstwy(w, false);
        p.WyczyscObiekty(w);
        // A route left from an earlier display is cleared, but its layer is not created just to be
        // emptied.
        if (m_warstwaJazda)
            p.WyczyscObiekty(m_warstwaJazda);
        // Taken once, so that all labels of one display measure the age against the same moment.
        const TDateTime t = teraz();
        // A failure while objects are being added ends only the adding: the map is still refreshed
        // and the count of failures reset. The outer handler counts failures in connecting,
        // docking, preparing the layer and refreshing.
        try {
            for (const TRekObiektMapyZew &o : m_obiekty) {
                if (o.Rodzaj != 3 || !o.UstawionaPojazdu() || !o.Pojazd)
                    continue;
                const TDanePojazduMapy &d = *o.Pojazd;
                const int ob = p.DodajObiekt(w, o.Dlugosc(), o.Szerokosc(), o.Czas);
                if (o.Predkosc > 5)
                    p.UstawIkone(ob, IkonaKierunku(o.Kurs), true);
                QString e = ((o.Wejscia >> 15) & 1) ? QStringLiteral("|S:1|") : QStringLiteral("|S:0|");
                QString slowo;
                switch (d.Status) {
                case 1:
                case 4: slowo = SkrAkt; break;
                case 2: slowo = SkrCzuw; break;
                case 3: slowo = QStringLiteral("SMS"); break;
                default: break;
                }
                // For status 1 or 2 the word becomes "SMS" when the data is older than
                // PrzerwaJakoSMS minutes (1440 minutes make a day): with a limit of 10, data 11
                // minutes old changes it. A limit below 1 turns this off, and status 4 keeps its
                // word.
                if ((d.Status == 1 || d.Status == 2) && PrzerwaJakoSMS >= 1
                    && (t - d.OstatnieDane) * 1440.0 > PrzerwaJakoSMS)
                    slowo = QStringLiteral("SMS");
                e += slowo + QStringLiteral("| ");
                QString nazwa = d.Nazwa;
                while (nazwa.endsWith(QLatin1Char(' ')))
                    nazwa.chop(1);
                e += nazwa + QLatin1Char(' ') + QString::number(o.Predkosc) + QStringLiteral("km/h");
                // Status 2 shows no satellites and skips the check for a valid position, whatever
                // the row holds.
                e += QStringLiteral(" G:") + QString::number(d.Status == 2 ? 0 : d.Satelity);
                if (d.Status != 2 && d.Stan && !d.Stan->PozycjaPoprawna())
                    e += QStringLiteral("!B");
                e += QLatin1Char(' ') + WiekDanych(d.OstatnieDane, t);
                // The carriage return starts a new line in the label. Three significant digits
                // turn 12.345 into "12.3".
                e += QLatin1Char('\r') + QString::number(d.Napiecie, 'g', 3) + QLatin1Char('V');
                e += QStringLiteral(" Kier: ") + d.Kierowca;
                const QString we = tekstyWeWy(o.WeWy);
                if (!o.WeWy.empty() && !we.isEmpty())
                    e += QLatin1Char('\r') + we;
                p.UstawEtykiete(ob, e, true);
            }
        } catch (const BladProgramuMapy &) {
            // the objects added so far stay
        }
        p.Odswiez(InstancjaMapy::Wyswietlanie, false);
        m_bledy = 0;
    } catch (const BladProgramuMapy &) {
        bladWyswietlania();
    }
}

void TOObslugaMTPlusCOM::PokazPojazdy(const QRect &okno, bool wRaporcie)
{
    auto &p = programMapyZewnetrznej();
    try {
        if (!m_polaczony)
            Polacz();
        DokujObok(okno, wRaporcie);
        const int w = warstwaPojazdy();
        p.UstawPrzelacznikWarstwy(w, false);
        p.WyczyscObiekty(w);
        try {
            // Only the first object is shown, which suits the list that PrzygotujJednaPozycje
            // leaves. Unlike the tracking display it does not test whether the position is set,
            // and it leaves the route layer alone.
            if (!m_obiekty.empty()) {
                const TRekObiektMapyZew &o = m_obiekty.front();
                // An object without vehicle data is shown with default values, so the label code
                // below needs no further tests for it.
                const TDanePojazduMapy d = o.Pojazd ? *o.Pojazd : TDanePojazduMapy{};
                const int ob = p.DodajObiekt(w, o.Dlugosc(), o.Szerokosc(), o.Czas);
                p.UstawIkone(ob, 115, true);
                QString e = ((o.Wejscia >> 15) & 1) ? QStringLiteral("|S:1|") : QStringLiteral("|S:0|");
                switch (d.Status) {
                case 1:
                case 4: e += SkrAkt; break;
                case 2: e += SkrCzuw; break;
                case 3: e += QStringLiteral("SMS"); break;
                default: break;
                }
                e += QStringLiteral("| ") + QLatin1Char(' ') + QString::number(o.Predkosc) + QStringLiteral("km/h");
                e += QStringLiteral(" G:") + QString::number(d.Status == 2 ? 0 : d.Satelity);
                if (d.Status != 2 && d.Stan && !d.Stan->PozycjaPoprawna())
                    e += QStringLiteral("!B");
                // Shows the recorded time of the position, where the tracking label shows the age
                // of the data.
                e += QLatin1Char(' ') + TekstCzasu(o.Czas);
                e += QLatin1Char('\r') + QString::number(d.Napiecie, 'g', 3) + QLatin1Char('V');
                e += QStringLiteral(" Kier: ") + d.Kierowca;
                e += QStringLiteral(" RPM: ") + QString::number(d.Obroty);
                e += QStringLiteral(" PAL: ") + QString::number(std::lround(d.Paliwo)) + QLatin1Char('L');
                const QString we = tekstyWeWy(o.WeWy);
                if (!we.isEmpty())
                    e += QLatin1Char('\r') + we;
                p.UstawEtykiete(ob, e, true);
            }
        } catch (const BladProgramuMapy &) {
        }
        p.Odswiez(InstancjaMapy::Wyswietlanie, false);
        m_bledy = 0;
    } catch (const BladProgramuMapy &) {
        bladWyswietlania();
    }
}

void TOObslugaMTPlusCOM::PokazTrase(const QRect &okno, bool wRaporcie, bool etykiety, bool etykietyAlarmow,
                                    bool ikonyKierunku, bool ikonyPostojow, int minZmianaKursu)
{
    // Nothing is caught here: a failure of the program reaches the caller and does not count
    // towards bladWyswietlania. The step window is hidden in that case too.
    auto &p = programMapyZewnetrznej();
    if (!m_polaczony)
        Polacz();
    DokujObok(okno, wRaporcie);
    const int w = warstwaJazda();
    p.UstawPrzelacznikWarstwy(w, true);
    p.WyczyscObiekty(w);
    if (m_warstwaPojazdy)
        p.WyczyscObiekty(m_warstwaPojazdy);
    {
        Pasek pasek(QStringLiteral("Processing..."), int(m_obiekty.size()));
        const int n = int(m_obiekty.size());
        // The number of placed objects that must pass between direction icons grows with the
        // route: 5 for short ones, 20 for 1001 objects.
        const int odstepIkon = std::max(5, (n - 1) / 50);
        int licznik = 0;
        bool pierwszy = true;
        int ostatniKurs = 0;
        for (int i = 0; i < n; ++i) {
            const TRekObiektMapyZew &o = m_obiekty[std::size_t(i)];
            if (!o.UstawionaTrasy())
                continue;
            // Routes of up to 500 objects are drawn completely. Longer ones keep the first and
            // last object, stops, refuellings, alarms and the points where the course has changed
            // enough. An object without a position has been skipped before this test, even when it
            // is the last.
            const bool stawiaj = pierwszy || std::abs(o.Kurs - ostatniKurs) >= minZmianaKursu || i == n - 1
                                 || n <= 500 || o.Postoj || (o.Alarmy & ~1) != 0 || o.RodzajTankowania != 0;
            if (stawiaj) {
                ++licznik;
                const int ob = p.DodajObiekt(w, o.Dlugosc(), o.Szerokosc(), o.Czas);
                if (etykiety && pierwszy)
                    p.UstawEtykiete(ob, QStringLiteral("Początek\r") + TekstCzasu(o.Czas), true);
                else if (etykiety && i == n - 1)
                    p.UstawEtykiete(ob, QStringLiteral("Koniec\r") + TekstCzasu(o.Czas), true);
                // Cleared only after the start label above has been decided, because that label
                // depends on it.
                pierwszy = false;
                // The course of the last placed object, not of the previous one, so a slow bend
                // adds up: with a limit of 10, courses 0, 4, 8 and 12 place a point at 12.
                ostatniKurs = o.Kurs;
                const QString alarmy = tekstyWeWy(o.WeWy);
                // One special icon per object, in the order refuelling, stop, alarm. With labels
                // off a refuelling is not marked as such and is treated as a stop or an alarm if
                // it is one.
                if (o.RodzajTankowania == 1 && etykiety) {
                    p.UstawIkone(ob, 111, true);
                    licznik = 0;
                    // The amount is the third reading minus the first, rounded to whole litres: 40
                    // and 120.6 give 81.
                    p.UstawEtykiete(ob,
                                    QStringLiteral("Tankowanie ") + QString::number(std::lround(o.Odczyty[2] - o.Odczyty[0]))
                                            + QStringLiteral("L ") + TekstCzasu(o.Czas),
                                    true);
                } else if (o.Postoj) {
                    p.UstawIkone(ob, 110, ikonyPostojow);
                    licznik = 0;
                    if (etykiety) {
                        QString e = QStringLiteral("Postój");
                        if (o.SzczegolyPostoju) {
                            e += QLatin1Char(' ') + TekstCzasu(o.SzczegolyPostoju->Poczatek) + QStringLiteral("  ")
                                 + TekstCzasu(o.SzczegolyPostoju->Koniec);
                            QStringList nazwy;
                            for (const auto &a : o.SzczegolyPostoju->Alarmy)
                                if (a.Uzyty)
                                    nazwy.push_back(a.Nazwa);
                            if (!nazwy.isEmpty())
                                e += QLatin1Char('\r') + nazwy.join(QStringLiteral("; "));
                        }
                        p.UstawEtykiete(ob, e, true);
                    }
                } else if (!alarmy.isEmpty()) {
                    // Reached only when the objects carry input/output entries; those from
                    // PrzygotujPozycjeTrasy have none and never get here.
                    p.UstawIkone(ob, 112, true);
                    licznik = 0;
                    if (etykiety)
                        p.UstawEtykiete(ob, QStringLiteral("ALARM ") + TekstCzasu(o.Czas) + QLatin1Char('\r') + alarmy,
                                        etykietyAlarmow);
                }
                // The counter holds the placed objects since the last icon. The branches above set
                // it to 0, which also keeps a direction icon from replacing the special icon just
                // given to this object.
                if (ikonyKierunku && licznik > odstepIkon && o.Predkosc > 5) {
                    p.UstawIkone(ob, IkonaKierunku(o.Kurs), true);
                    licznik = 0;
                }
            }
            krokPaska();
        }
    }
    p.Odswiez(InstancjaMapy::Wyswietlanie, true);
}

void TOObslugaMTPlusCOM::UstawWidok(int zoom, double dlugosc, double szerokosc)
{
    try {
        if (!m_polaczony)
            Polacz();
        // The zoom comes last here, after longitude and latitude, although it is the first
        // parameter of this method.
        programMapyZewnetrznej().Centruj(dlugosc, szerokosc, zoom);
    } catch (const BladProgramuMapy &) {
        velmo::ui().beep();
    }
}

// --- geocoding ---

bool TOObslugaMTPlusCOM::utworzGeokodowanie()
{
    // The flag alone is not enough: the program is asked whether the instance still exists, and a
    // lost one is created again.
    if (m_geokodowanie && programMapyZewnetrznej().Istnieje(InstancjaMapy::Geokodowanie))
        return true;
    m_geokodowanie = programMapyZewnetrznej().Utworz(InstancjaMapy::Geokodowanie);
    return m_geokodowanie;
}

void TOObslugaMTPlusCOM::zwolnijGeokodowanie()
{
    programMapyZewnetrznej().Zwolnij(InstancjaMapy::Geokodowanie);
    m_geokodowanie = false;
}

int TOObslugaMTPlusCOM::warstwaGeokodowania(const QString &nazwa, int rodzaj)
{
    auto &p = programMapyZewnetrznej();
    if (!utworzGeokodowanie())
        throw BladProgramuMapy("Program mapy zewnętrznej nie jest dostępny.");
    p.UstawWidoczny(InstancjaMapy::Geokodowanie, false);
    // Every lookup starts from a reset instance with a new layer, so objects of an earlier lookup
    // can't mix into the results and no layer number needs to be remembered.
    p.Resetuj(InstancjaMapy::Geokodowanie);
    const int w = p.DodajWarstwe(InstancjaMapy::Geokodowanie);
    p.UstawRodzajWarstwy(w, rodzaj);
    p.UstawNazweWarstwy(w, nazwa);
    p.WyczyscObiekty(w);
    return w;
}

void TOObslugaMTPlusCOM::DekodujAdresyObiektow(std::vector<TRekAdresObiektu> &wyniki, bool usunPowtorzenia,
                                               int minZmianaKursu)
{
    wyniki.clear();
    auto &p = programMapyZewnetrznej();
    try {
        const int w = warstwaGeokodowania(QStringLiteral("Adresy2"), 2);
        {
            Pasek pasek(QStringLiteral("Processing adr..."), int(m_obiekty.size()));
            const int n = int(m_obiekty.size());
            // The longest allowed run of skipped objects. With 3000 objects it is 3, so at least
            // every fourth is sent; below 1000 it is 0 and every object is sent.
            const int k = n / 1000;
            int pominiete = 0;
            bool pierwszy = true;
            int ostatniKurs = 0;
            for (int i = 0; i < n; ++i) {
                const TRekObiektMapyZew &o = m_obiekty[std::size_t(i)];
                if (!o.UstawionaTrasy())
                    continue;
                if (pierwszy || std::abs(o.Kurs - ostatniKurs) >= minZmianaKursu || i == n - 1 || n <= 500
                    || pominiete >= k || o.Postoj) {
                    p.DodajObiekt(w, o.Dlugosc(), o.Szerokosc(), o.Czas);
                    pierwszy = false;
                    ostatniKurs = o.Kurs;
                    pominiete = 0;
                } else {
                    ++pominiete;
                }
                krokPaska();
            }
        }
        p.Odswiez(InstancjaMapy::Geokodowanie, false);
        // Reached after the step window has been hidden. Results are appended one by one in the
        // order the program returns them, with the texts cut to 250 and 64 characters.
        for (const velmo::TWynikAdresuMapy &r : p.Geokoduj(InstancjaMapy::Geokodowanie, 0, 2, 1)) {
            TRekAdresObiektu a;
            a.Klucz = r.Klucz;
            a.PelnyAdres = ciecie(r.PelnyAdres, 250);
            a.Czesc1 = ciecie(r.Czesc1, 64);
            a.Czesc2 = ciecie(r.Czesc2, 64);
            a.Czesc3 = ciecie(r.Czesc3, 64);
            wyniki.push_back(a);
        }
        // Drops only repetitions that follow each other, so an address visited again later appears
        // again. The first of a run stays, with its key.
        if (usunPowtorzenia && !wyniki.empty()) {
            std::vector<TRekAdresObiektu> bez;
            bez.push_back(wyniki.front());
            for (std::size_t i = 1; i < wyniki.size(); ++i) {
                const TRekAdresObiektu &b = bez.back();
                // The third part is not compared: entries that differ in it alone count as the
                // same address.
                if (wyniki[i].PelnyAdres == b.PelnyAdres && wyniki[i].Czesc1 == b.Czesc1 && wyniki[i].Czesc2 == b.Czesc2)
                    continue;
                bez.push_back(wyniki[i]);
            }
            wyniki = std::move(bez);
        }
        p.WyczyscObiekty(w);
    } catch (const BladProgramuMapy &) {
    }
    // a batch never keeps the hidden instance
    zwolnijGeokodowanie();
}

void TOObslugaMTPlusCOM::AdresPozycji(std::int16_t szerDDMM, std::int16_t szerUlamek, std::int16_t dlDDMM,
                                      std::int16_t dlUlamek, TRekAdresPozycji &wynik)
{
    wynik = TRekAdresPozycji{};
    // A call that arrives while another lookup is running gets the empty result set above and does
    // not wait.
    if (m_zajety)
        return;
    m_zajety = true;
    auto &p = programMapyZewnetrznej();
    try {
        const int w = warstwaGeokodowania(QStringLiteral("Adresy1"), 1);
        // Longitude goes first, the reverse of this method's parameters. The time is 0, as a
        // single result needs no key to be matched.
        p.DodajObiekt(w, Robocze::DDMMNaStopnie(dlDDMM, dlUlamek), Robocze::DDMMNaStopnie(szerDDMM, szerUlamek), 0);
        p.Odswiez(InstancjaMapy::Geokodowanie, false);
        const std::vector<velmo::TWynikAdresuMapy> r = p.Geokoduj(InstancjaMapy::Geokodowanie, 1, 1, 1);
        if (!r.empty()) {
            wynik.PelnyAdres = ciecie(r.front().PelnyAdres, 250);
            wynik.Kraj = ciecie(r.front().Czesc1, 64);
            wynik.Wojewodztwo = ciecie(r.front().Czesc2, 64);
            wynik.Powiat = ciecie(r.front().Czesc3, 64);
        }
        p.WyczyscObiekty(w);
    } catch (const BladProgramuMapy &) {
        // After a failure the instance is dropped and the next call starts a new one; after a
        // success it stays for the next call.
        zwolnijGeokodowanie();
    }
    // Reached after a success and after a caught failure alike; if it stayed set, every later
    // lookup would return empty.
    m_zajety = false;
}

void TOObslugaMTPlusCOM::UzupelnijAdresy(std::vector<TRekZadanieAdresu> &zadania)
{
    auto &p = programMapyZewnetrznej();
    try {
        const int w = warstwaGeokodowania(QStringLiteral("Adresy2"), 2);
        {
            Pasek pasek(QStringLiteral("Processing adr..."), int(zadania.size()));
            for (const TRekZadanieAdresu &z : zadania) {
                // The key is passed where the other methods pass the time, and the results are
                // matched with the requests by it.
                p.DodajObiekt(w, z.Dlugosc, z.Szerokosc, z.Klucz);
                krokPaska();
            }
        }
        p.Odswiez(InstancjaMapy::Geokodowanie, false);
        std::size_t od = 0;
        for (const velmo::TWynikAdresuMapy &r : p.Geokoduj(InstancjaMapy::Geokodowanie, 0, 2, 1)) {
            // A merge of two ascending lists: both the requests and the results must be sorted by
            // key, or matches are missed. With requests 1, 3, 5 and results 3, 5 the first result
            // stops at the second request and the next continues from there. A result without a
            // request moves nothing, and a request without a result keeps its texts.
            for (std::size_t i = od; i < zadania.size() && zadania[i].Klucz <= r.Klucz; ++i)
                if (zadania[i].Klucz == r.Klucz) {
                    zadania[i].PelnyAdres = ciecie(r.PelnyAdres, 250);
                    zadania[i].Czesc1 = ciecie(r.Czesc1, 64);
                    zadania[i].Czesc2 = ciecie(r.Czesc2, 64);
                    zadania[i].Czesc3 = ciecie(r.Czesc3, 64);
                    // Stays on the matched request and does not step past it. Of several requests
                    // with the same key only the first is filled.
                    od = i;
                    break;
                }
        }
        p.WyczyscObiekty(w);
    } catch (const BladProgramuMapy &) {
        zwolnijGeokodowanie();
    }
}
