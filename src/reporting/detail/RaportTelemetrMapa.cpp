/*
 * Turns a choice of report rows into a time period and sends that period to an outside map
 * program. The selection, set by dragging, by menu or from the period fields, goes through
 * OkresZaznaczenia to NaMape. From there it either becomes a track file that a timer-driven
 * sequence imports by keystrokes, or a route shown through the map adapter, after which a vehicle
 * symbol can be stepped along the events. PoPokazaniu prepares the state, the two timer methods
 * carry the work on, and Zamkniecie stops it. The import step, the ranges and the Anim indexes are
 * shared by these commands, so the order in which they are set matters. The functions at the end
 * work out how a grid cell looks from the same ranges.
 */
#include "reporting/detail/RaportTelemetrMapa.h"

#include "core/RoboczeGeometria.h"
#include "maps/ObslugaMTPlusCOM.h"
#include "maps/PlikPCX5.h"
#include "platform/DesktopControl.h"
#include "reporting/detail/RaportSzczegolowy.h"

#include <QFile>

#include <algorithm>

namespace {

// One second as a fraction of a day, the unit in which times are added here: a filter of 5 minutes
// becomes 5 * 60 / 86400, about 0.00347 of a day.
constexpr double kSekunda = 1.0 / 86400;

double szerokosc(const TRekZdarzenieStare &r)
{
    return Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek());
}

double dlugosc(const TRekZdarzenieStare &r)
{
    return Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek());
}

// A loose test: one non-zero word of the four is enough. It decides what goes into the track file
// and where an area can be made; the animation uses the stricter PozycjaUzyteczna.
bool maPozycje(const TRekZdarzenieStare &r)
{
    return r.SzerokoscDDMM() != 0 || r.SzerokoscUlamek() != 0 || r.DlugoscDDMM() != 0
           || r.DlugoscUlamek() != 0;
}

// The module pointer is tested in each method because it can be null; the commands then do
// nothing. The event list is tested as well before it is dereferenced.
class TMapaTransportPlus : public TMapaAnimacjiTelemetrii
{
public:
    bool Dostepna() override { return OObslugaMTPlusCOM && OObslugaMTPlusCOM->SprobujPolaczyc(); }
    void PokazTrase(const TORaportSzczegolowyLogika &raport, int pierwszy, int ostatni,
                    const TRekOpcjeRTM &o, const QRect &okno) override
    {
        const auto *z = raport.Dane().Zdarzenia;
        if (!OObslugaMTPlusCOM || !z)
            return;
        OObslugaMTPlusCOM->PrzygotujPozycjeTrasy(raport.IdPojazdu, *z, ostatni, pierwszy);
        OObslugaMTPlusCOM->PokazTrase(okno, true, o.przelacznik(TRekOpcjeRTM::WszystkieEtykiety),
                                      o.przelacznik(TRekOpcjeRTM::EtykietyAlarmow),
                                      o.przelacznik(TRekOpcjeRTM::StrzalkiKierunku),
                                      o.przelacznik(TRekOpcjeRTM::Ikony), 15);
    }
    void PokazPojazd(const TORaportSzczegolowyLogika &raport, int indeks,
                     const QRect &okno) override
    {
        const auto *z = raport.Dane().Zdarzenia;
        if (!OObslugaMTPlusCOM || !z)
            return;
        OObslugaMTPlusCOM->PrzygotujJednaPozycje(raport.IdPojazdu, *z, indeks, *z);
        OObslugaMTPlusCOM->PokazPojazdy(okno, true);
    }
    void Centruj(double szer, double dl, int zoom) override
    {
        // The module takes the zoom first and the longitude before the latitude, the reverse of
        // this method's own order.
        if (OObslugaMTPlusCOM)
            OObslugaMTPlusCOM->UstawWidok(zoom, dl, szer);
    }
    void Zwolnij() override
    {
        if (OObslugaMTPlusCOM)
            OObslugaMTPlusCOM->Rozlacz();
    }
};

} // namespace

std::unique_ptr<TMapaAnimacjiTelemetrii> MapaAnimacjiTransportPlus()
{
    return std::make_unique<TMapaTransportPlus>();
}

// A null map is replaced by the default adapter, so m_mapa can be used without a test. Three
// services get defaults here for the same reason; the others may stay empty and are tested where
// they are called.
TORaportTelemetrMapaLogika::TORaportTelemetrMapaLogika(
        TUslugi uslugi, std::unique_ptr<TMapaAnimacjiTelemetrii> mapa)
    : m_uslugi(std::move(uslugi))
    , m_mapa(mapa ? std::move(mapa) : MapaAnimacjiTransportPlus())
{
    if (!m_uslugi.konfiguracja)
        m_uslugi.konfiguracja = [] {
            return TKonfiguracjaMapyZew::ZKonfiguracji();
        };
    if (!m_uslugi.czekaj)
        m_uslugi.czekaj = [](int) {
        };
    if (!m_uslugi.teraz)
        m_uslugi.teraz = [] {
            return velmo::now();
        };
    // Must follow the default for `teraz`, since calling an empty std::function throws.
    Okres = TOkresSzczeg::Domyslny(m_uslugi.teraz());
    Opcje.Wczytaj();
}

TORaportTelemetrMapaLogika::~TORaportTelemetrMapaLogika() = default;

// --- the report's lists
// ---------------------------------------------------------------------------

TORaportSzczegolowyDane *TORaportTelemetrMapaLogika::dane() const
{
    return Raport ? &Raport->Dane() : nullptr;
}

int TORaportTelemetrMapaLogika::LiczbaPozycji() const
{
    const auto *d = dane();
    return d ? int(d->Pozycje.size()) : 0;
}

// Rows come from Wpisy and records from Zdarzenia, so the shorter list sets the limit. Without an
// event list there are no rows, whatever Wpisy holds.
int TORaportTelemetrMapaLogika::LiczbaZdarzen() const
{
    const auto *d = dane();
    return d && d->Zdarzenia ? int(std::min(d->Wpisy.size(), d->Zdarzenia->size())) : 0;
}

std::optional<TDateTime> TORaportTelemetrMapaLogika::CzasPozycji(int wiersz) const
{
    if (wiersz < 1 || wiersz > LiczbaPozycji())
        return std::nullopt;
    return dane()->Pozycje[std::size_t(wiersz - 1)].Czas;
}

std::optional<TDateTime> TORaportTelemetrMapaLogika::CzasZdarzenia(int wiersz) const
{
    if (wiersz < 1 || wiersz > LiczbaZdarzen())
        return std::nullopt;
    const TORaportSzczegolowyDane &d = *dane();
    // A grid row is not an event index: the entry at the row names the event. The cast turns a
    // negative index into a huge one, so the single comparison below rejects both ends.
    const std::size_t z = std::size_t(d.Wpisy[std::size_t(wiersz - 1)].Zdarzenie);
    if (z >= d.Zdarzenia->size())
        return std::nullopt;
    return (*d.Zdarzenia)[z].Czas();
}

// The pointer goes straight into the report's list, so it must not be kept past a new reading of
// that list.
const TRekZdarzenieStare *TORaportTelemetrMapaLogika::Zdarzenie(int indeks) const
{
    const auto *d = dane();
    if (!d || !d->Zdarzenia || indeks < 0 || std::size_t(indeks) >= d->Zdarzenia->size())
        return nullptr;
    return &(*d->Zdarzenia)[std::size_t(indeks)];
}

// --- ranges
// ---------------------------------------------------------------------------------------

std::array<int, 2> TORaportTelemetrMapaLogika::Zakres(int liczba,
                                                      const std::function<TDateTime(int)> &czas,
                                                      TDateTime od, TDateTime do_)
{
    // Each count stops at the first later row, so the times must be ascending. With rows at 10:00,
    // 10:05 and 10:10 and a period of 10:02 to 10:07, one row precedes the start and two the end,
    // which gives {2, 3}. An empty list gives {0, 0}, which the readers of a range take as no
    // choice.
    int przed = 0;
    while (przed < liczba && czas(przed + 1) <= od)
        ++przed;
    int doKonca = 0;
    while (doKonca < liczba && czas(doKonca + 1) <= do_)
        ++doKonca;
    return {std::min(przed + 1, liczba), std::min(doKonca + 1, liczba)};
}

void TORaportTelemetrMapaLogika::ZakresyZOkresu()
{
    // A period field that gives no time counts as 0. Zakres asks for rows 1 to the count and no
    // others, so the dereference of CzasPozycji below has a value; an event row can still lack one
    // and then counts as 0 too.
    const TDateTime od = Okres.Od().value_or(0), do_ = Okres.Do().value_or(0);
    ZakresPozycji = Zakres(
            LiczbaPozycji(), [this](int w) { return *CzasPozycji(w); }, od, do_);
    ZakresZdarzen = Zakres(
            LiczbaZdarzen(), [this](int w) { return CzasZdarzenia(w).value_or(0); }, od, do_);
}

// The press moves the current row but leaves the range alone, so a plain click does not lose an
// earlier choice. The range changes once MyszNadWierszem sees another row.
void TORaportTelemetrMapaLogika::MyszDol(bool zdarzenia, int wiersz)
{
    TMysz &m = zdarzenia ? MyszZdarzen : MyszPozycji;
    m.Stan = 'D';
    m.Wiersz = wiersz;
    (zdarzenia ? WierszZdarzenia : WierszPozycji) = wiersz;
}

// The current row follows even when no button is held. The range keeps the pressed row first, so
// dragging upwards from row 5 to 3 gives {5, 3}; readers of a range must order the two ends
// themselves.
bool TORaportTelemetrMapaLogika::MyszNadWierszem(bool zdarzenia, int wiersz)
{
    TMysz &m = zdarzenia ? MyszZdarzen : MyszPozycji;
    std::array<int, 2> &z = zdarzenia ? ZakresZdarzen : ZakresPozycji;
    (zdarzenia ? WierszZdarzenia : WierszPozycji) = wiersz;
    switch (m.Stan) {
    case 'D':
        // the first row reached after the press already makes the range with the pressed one, so
        // that a drag over two rows chooses them both
        if (wiersz == m.Wiersz)
            return false;
        m.Stan = 'X';
        z = {m.Wiersz, wiersz};
        return true;
    case 'X':
        // Returning to the pressed row while dragging is a real change and leaves a range of one
        // row, such as {5, 5}. The same row reported again changes nothing and saves a repaint.
        if (z[1] == wiersz)
            return false;
        z[1] = wiersz;
        return true;
    default:
        return false;
    }
}

void TORaportTelemetrMapaLogika::MyszGora(bool zdarzenia)
{
    (zdarzenia ? MyszZdarzen : MyszPozycji).Stan = 'U';
}

// Changes one end of the range. If the other end is still -1, the range counts as no choice until
// Koniec sets it.
bool TORaportTelemetrMapaLogika::Poczatek()
{
    const int w = ZdarzeniaWidoczne ? WierszZdarzenia : WierszPozycji;
    const auto t = ZdarzeniaWidoczne ? CzasZdarzenia(w) : CzasPozycji(w);
    if (!t)
        return false;
    (ZdarzeniaWidoczne ? ZakresZdarzen : ZakresPozycji)[0] = w;
    // The cuts rely on the layout of DataCzas: the date in characters 0 to 7, one separator, then
    // the time in characters 9 to 13. A change of that format must be followed here and in Koniec.
    const QString tekst = RaportSzczegolowySiatki::DataCzas(*t);
    Okres.DataOd = tekst.left(8);
    Okres.CzasOd = tekst.mid(9, 5);
    return true;
}

bool TORaportTelemetrMapaLogika::Koniec()
{
    const int w = ZdarzeniaWidoczne ? WierszZdarzenia : WierszPozycji;
    const auto t = ZdarzeniaWidoczne ? CzasZdarzenia(w) : CzasPozycji(w);
    if (!t)
        return false;
    (ZdarzeniaWidoczne ? ZakresZdarzen : ZakresPozycji)[1] = w;
    const QString tekst = RaportSzczegolowySiatki::DataCzas(*t);
    Okres.DataDo = tekst.left(8);
    Okres.CzasDo = tekst.mid(9, 5);
    return true;
}

void TORaportTelemetrMapaLogika::ZaznaczWszystko()
{
    ZakresPozycji[0] = 1;
    ZakresZdarzen[0] = 1;
    if (ZdarzeniaWidoczne)
        ZakresZdarzen[1] = LiczbaZdarzen();
    else
        ZakresPozycji[1] = LiczbaPozycji();
}

// Gives the first and last time of the choice, whichever way it was dragged. When an end is below
// 1 the current row stands in for the range, which the double clicks use by setting both ends to
// -1. An empty positions grid still gives a period, the present moment twice, while an empty
// events grid gives none.
std::optional<std::pair<TDateTime, TDateTime>> TORaportTelemetrMapaLogika::OkresZaznaczenia() const
{
    if (!ZdarzeniaWidoczne) {
        const int n = LiczbaPozycji();
        if (n == 0) {
            const TDateTime t = m_uslugi.teraz();
            return std::make_pair(t, t);
        }
        // A position row stands for a stretch of time as long as the filter, so the period runs on
        // past the last row's time. With a 5 minute filter, rows at 10:05 and 10:10 give 10:05 to
        // 10:15. Event rows are single moments and get no such addition.
        const double filtr = (Raport ? Raport->MinutyFiltra() : 0) * 60 * kSekunda;
        const auto [a, b] = ZakresPozycji;
        if (a < 1 || b < 1) {
            const auto t = CzasPozycji(WierszPozycji);
            if (!t)
                return std::nullopt;
            return std::make_pair(*t, *t + filtr);
        }
        // The upper end is cut to the list, which may have become shorter since the choice. If the
        // lower end also lies past the list, CzasPozycji gives nothing and so does this method.
        const int lo = std::max(1, std::min(a, b)), hi = std::min(std::max(a, b), n);
        const auto od = CzasPozycji(lo), do_ = CzasPozycji(hi);
        if (!od || !do_)
            return std::nullopt;
        return std::make_pair(*od, *do_ + filtr);
    }
    const int n = LiczbaZdarzen();
    if (n == 0)
        return std::nullopt;
    const auto [a, b] = ZakresZdarzen;
    if (a < 1 || b < 1) {
        const auto t = CzasZdarzenia(WierszZdarzenia);
        if (!t)
            return std::nullopt;
        return std::make_pair(*t, *t);
    }
    const int lo = std::max(1, std::min(a, b)), hi = std::min(std::max(a, b), n);
    const auto od = CzasZdarzenia(lo), do_ = CzasZdarzenia(hi);
    if (!od || !do_)
        return std::nullopt;
    return std::make_pair(*od, *do_);
}

// --- to the map
// -----------------------------------------------------------------------------------

bool TORaportTelemetrMapaLogika::transportPlus() const
{
    // A missing service means the keystroke mode.
    return m_uslugi.transportPlus && m_uslugi.transportPlus();
}

bool TORaportTelemetrMapaLogika::ZapiszTrase(const QString &plik, TDateTime od, TDateTime do_) const
{
    PCX5::TPlik p;
    p.PomijajPowtorzenia = true;
    QByteArray ostatniCzas;
    const auto *d = dane();
    if (d && d->Zdarzenia)
        for (const TRekZdarzenieStare &r : *d->Zdarzenia) {
            const TDateTime t = r.Czas();
            if (t < od || t > do_ || !maPozycje(r))
                continue;
            // Kept for the end marker. It advances with each event handed to the track, even one
            // left out as a repeat, so the marker gets the time of the last event in the period;
            // it stays empty when there was none.
            ostatniCzas = PCX5::TekstCzasu(t);
            p.Dodaj({r.SzerokoscDDMM(), r.SzerokoscUlamek(), r.DlugoscDDMM(), r.DlugoscUlamek()},
                    ostatniCzas);
        }
    if (Opcje.przelacznik(TRekOpcjeRTM::ZnacznikKonca))
        PCX5::DodajZnacznikKonca(p, ostatniCzas);
    if (p.Zapisz(plik))
        return true;
    // no half-written track is left for the outside program to import
    QFile::remove(plik);
    return false;
}

// Finds the first and last event, by list index, whose time lies in the period, both ends
// included. A period without events gives {0, 0}, the same as one holding just event 0, so a
// caller that must tell these apart needs its own scan, as TworzObszar has.
std::pair<int, int> TORaportTelemetrMapaLogika::zdarzeniaOkresu(TDateTime od, TDateTime do_) const
{
    int pierwszy = -1, ostatni = -1;
    const auto *d = dane();
    if (d && d->Zdarzenia)
        for (std::size_t i = 0; i < d->Zdarzenia->size(); ++i) {
            const TDateTime t = (*d->Zdarzenia)[i].Czas();
            if (t < od || t > do_)
                continue;
            if (pierwszy < 0)
                pierwszy = int(i);
            ostatni = int(i);
        }
    return {std::max(pierwszy, 0), std::max(ostatni, 0)};
}

// False means that no period could be obtained and nothing else: a missing file name, a failed
// write or an unreachable program still gives true.
bool TORaportTelemetrMapaLogika::NaMape()
{
    const auto okres = OkresZaznaczenia();
    if (!okres)
        return false;
    const auto [od, do_] = *okres;
    if (!transportPlus()) {
        const TKonfiguracjaMapyZew k = m_uslugi.konfiguracja();
        // without a file there is nothing to type into the program
        if (k.PlikEksportu.isEmpty())
            return true;
        if (ZapiszTrase(k.PlikEksportu, od, do_))
            ++Eksporty;
        else if (m_uslugi.komunikat)
            m_uslugi.komunikat(QStringLiteral("Error1"), QStringLiteral("Warning"));
        // without a way to drive the program the file waits for an import by hand
        if (!velmo::desktopControl().available())
            return true;
        if (ImportMapyZew::UruchomGdyBrak(k, m_uslugi.czekaj)) {
            // Starts the import sequence at the wait for the program's window and replaces the
            // docking step if that was running. From here KrokImportuTimer does the work, one step
            // at a time, every 500 ms.
            KrokImportu = 1;
            TikImportu = 0;
            if (m_uslugi.zegarImportu)
                m_uslugi.zegarImportu(500);
        }
        return true;
    }
    if (!m_mapa->Dostepna()) {
        // the user hears of it once; the commands stay without effect
        if (!m_niedostepnaZgloszona && m_uslugi.komunikat)
            m_uslugi.komunikat(QStringLiteral("Program mapy zewnętrznej nie jest dostępny."),
                               QStringLiteral("Transport+"));
        m_niedostepnaZgloszona = true;
        AnimacjaDostepna = false;
        return true;
    }
    const auto [pierwszy, ostatni] = zdarzeniaOkresu(od, do_);
    // The symbol's limits are the route's own ends, and it starts at the first event.
    // AnimacjaDostepna has to be set before UstawAnimacje below, which refuses to switch on
    // without it.
    AnimPierwszy = pierwszy;
    AnimOstatni = ostatni;
    AnimBiezacy = pierwszy;
    AnimacjaDostepna = true;
    if (Raport)
        m_mapa->PokazTrase(*Raport, pierwszy, ostatni, Opcje,
                           m_uslugi.okno ? m_uslugi.okno() : QRect());
    // A double click must not switch the animation on: the next double click would then move the
    // symbol instead of sending the new row's period.
    if (!DwuklikTrwa && Opcje.przelacznik(TRekOpcjeRTM::DwuklikIkona))
        UstawAnimacje(true);
    return true;
}

void TORaportTelemetrMapaLogika::ZatrzymajImport()
{
    KrokImportu = 0;
    TikImportu = 0;
    if (m_uslugi.zegarImportu)
        m_uslugi.zegarImportu(0);
}

// A small state machine: 1 waits for the program's window, 2 types the import, 3 closes the import
// window, 4 brings this window back to the front, and kDokowanie keeps the outside window docked.
// Step 0 is idle, so a late tick after ZatrzymajImport does nothing.
void TORaportTelemetrMapaLogika::KrokImportuTimer()
{
    if (KrokImportu == 0)
        return;
    const TKonfiguracjaMapyZew k = m_uslugi.konfiguracja();
    velmo::DesktopControl &d = velmo::desktopControl();
    const QRect miejsce = m_uslugi.miejsceMapy ? m_uslugi.miejsceMapy() : QRect();
    ++TikImportu;
    switch (KrokImportu) {
    case 1:
        if (const velmo::DesktopControl::Window w = d.findWindow(k.Okno)) {
            d.raiseWindow(w);
            ImportMapyZew::Zadokuj(k.Okno, miejsce, false);
            KrokImportu = 2;
            // The step is moved on before this wait, because events, timer ticks included, are
            // handled while it lasts.
            m_uslugi.czekaj(500);
        } else if (TikImportu > kLimitTikowOkna) {
            ZatrzymajImport();
        }
        break;
    case 2: {
        // The next state is set before the typing, which waits with events handled: a tick
        // arriving meanwhile would otherwise find step 2 again and type the import a second time.
        // Without a name for the import window there is nothing to close, so the sequence ends
        // here.
        const bool zOknem = !k.OknoImportu.isEmpty();
        if (zOknem) {
            KrokImportu = 3;
            TikImportu = 0;
        } else {
            ZatrzymajImport();
        }
        ImportMapyZew::WpiszImport(k, m_uslugi.czekaj);
        // Starts the count halfway, so the first look for the import window comes two ticks later,
        // about a second, instead of four.
        if (zOknem)
            TikImportu = 2;
        break;
    }
    case 3:
        // Looks once in four ticks, about two seconds, and asks the window to close until it is no
        // longer found. Only then does step 4 begin, with the count at 0.
        if (TikImportu >= 4) {
            TikImportu = 0;
            if (const velmo::DesktopControl::Window w = d.findWindow(k.OknoImportu)) {
                d.closeWindow(w);
            } else {
                KrokImportu = 4;
                if (m_uslugi.naWierzch)
                    m_uslugi.naWierzch();
            }
        }
        break;
    case 4:
        if (m_uslugi.naWierzch)
            m_uslugi.naWierzch();
        // This window is raised again on each tick until the sixth, about three seconds in all,
        // and then the timer stops.
        if (TikImportu > 5)
            ZatrzymajImport();
        break;
    case kDokowanie:
        // This step has no tick limit: it repeats until ZatrzymajImport ends it or NaMape starts
        // an import.
        ImportMapyZew::Zadokuj(k.Okno, miejsce, true);
        break;
    default:
        ZatrzymajImport();
        break;
    }
}

// Leaves the first docking and sending to Timer1Timer through PierwszePokazanie. The ranges are
// worked out from Okres, so the period and the report must be set before this call.
void TORaportTelemetrMapaLogika::PoPokazaniu()
{
    PierwszePokazanie = true;
    MyszPozycji = {};
    MyszZdarzen = {};
    ZakresyZOkresu();
    Animacja = false;
    AnimacjaDostepna = false;
    if (!transportPlus()) {
        KrokImportu = kDokowanie;
        TikImportu = 0;
        if (m_uslugi.zegarImportu)
            m_uslugi.zegarImportu(2000);
    }
}

void TORaportTelemetrMapaLogika::Timer1Timer()
{
    if (PierwszePokazanie) {
        // Cleared before the calls below, so that a tick arriving while they run does not repeat
        // them.
        PierwszePokazanie = false;
        const TKonfiguracjaMapyZew k = m_uslugi.konfiguracja();
        ImportMapyZew::Zadokuj(k.Okno, m_uslugi.miejsceMapy ? m_uslugi.miejsceMapy() : QRect(),
                               false);
        if (transportPlus())
            NaMape();
    }
    // Centruj sets the count to 2; the next tick brings it to 1 and centres the map, and the one
    // after brings it to 0. While the animation is off the count stands still and the request
    // waits.
    if (Animacja && OdliczanieCentrum > 0) {
        --OdliczanieCentrum;
        if (OdliczanieCentrum == 1)
            if (const TRekZdarzenieStare *r = Zdarzenie(AnimBiezacy))
                m_mapa->Centruj(szerokosc(*r), dlugosc(*r), kZoomCentrowania);
    }
}

// The timer is stopped first, so no import step follows the closing. The adapter is released in
// the automation mode alone, the one in which it is used.
void TORaportTelemetrMapaLogika::Zamkniecie()
{
    ZatrzymajImport();
    if (transportPlus())
        m_mapa->Zwolnij();
}

// --- the animation
// --------------------------------------------------------------------------------

bool TORaportTelemetrMapaLogika::PozycjaUzyteczna(const TRekZdarzenieStare &r)
{
    // Stricter than maPozycje: a latitude with a zero fraction word is refused here even if its
    // other word is set, though such an event still goes into the track file.
    return r.SzerokoscDDMM() != 0 && r.SzerokoscUlamek() != 0
           && !(r.DlugoscDDMM() == 0 && r.DlugoscUlamek() == 2);
}

// Tries events AnimKrok apart and stops at the first usable one. From event 10 with step 4 and
// last event 20 it tries 14 and 18, and never 20. When the current event has Stan2 equal to 2,
// others with that state are passed over, so a long run of them takes one command. If nothing
// fits, the index stays and the symbol is drawn again. AnimKrok must be at least 1 or the loop
// would not advance.
void TORaportTelemetrMapaLogika::Nastepny()
{
    const TRekZdarzenieStare *biezacy = Zdarzenie(AnimBiezacy);
    const bool zCzuwania = biezacy && biezacy->Stan2() == 2;
    for (int i = AnimBiezacy + AnimKrok; i <= AnimOstatni; i += AnimKrok) {
        const TRekZdarzenieStare *r = Zdarzenie(i);
        if (!r)
            break;
        if (PozycjaUzyteczna(*r) && !(zCzuwania && r->Stan2() == 2)) {
            AnimBiezacy = i;
            break;
        }
    }
    PokazBiezacy();
}

// The mirror of Nastepny, bounded by AnimPierwszy: from event 10 with step 4 and first event 3 it
// tries 6 alone, as 2 lies before the route.
void TORaportTelemetrMapaLogika::Poprzedni()
{
    const TRekZdarzenieStare *biezacy = Zdarzenie(AnimBiezacy);
    const bool zCzuwania = biezacy && biezacy->Stan2() == 2;
    for (int i = AnimBiezacy - AnimKrok; i >= AnimPierwszy; i -= AnimKrok) {
        const TRekZdarzenieStare *r = Zdarzenie(i);
        if (!r)
            break;
        if (PozycjaUzyteczna(*r) && !(zCzuwania && r->Stan2() == 2)) {
            AnimBiezacy = i;
            break;
        }
    }
    PokazBiezacy();
}

void TORaportTelemetrMapaLogika::DoPoczatku()
{
    AnimBiezacy = AnimPierwszy;
    PokazBiezacy();
}

void TORaportTelemetrMapaLogika::UstawBiezacy(int indeks)
{
    // std::clamp needs its lower bound not above the upper one, hence the std::max: with limits 5
    // and 3 the index becomes 5 instead of the call being undefined.
    AnimBiezacy = std::clamp(indeks, AnimPierwszy, std::max(AnimPierwszy, AnimOstatni));
    PokazBiezacy();
}

// The one place that draws the symbol, so the methods that move AnimBiezacy need no tests of their
// own. It does nothing without a report, with an index outside the event list or before a route
// has been sent.
void TORaportTelemetrMapaLogika::PokazBiezacy()
{
    if (!Raport || !Zdarzenie(AnimBiezacy) || !AnimacjaDostepna)
        return;
    m_mapa->PokazPojazd(*Raport, AnimBiezacy, m_uslugi.okno ? m_uslugi.okno() : QRect());
}

int TORaportTelemetrMapaLogika::pierwszeZdarzenieOd(TDateTime t) const
{
    const auto *d = dane();
    if (!d || !d->Zdarzenia)
        return -1;
    for (std::size_t i = 0; i < d->Zdarzenia->size(); ++i)
        if ((*d->Zdarzenia)[i].Czas() >= t)
            return int(i);
    return -1;
}

// With the animation on, the symbol jumps to the first event not earlier than the row, and this
// index is not limited to the route sent. With it off, the cleared range makes OkresZaznaczenia
// use this row: at 10:05 with a 5 minute filter, 10:05 to 10:10 goes to the map. DwuklikTrwa must
// cover the whole NaMape call.
void TORaportTelemetrMapaLogika::DwuklikPozycji(int wiersz)
{
    DwuklikTrwa = true;
    WierszPozycji = wiersz;
    if (Animacja) {
        if (const auto t = CzasPozycji(wiersz)) {
            const int i = pierwszeZdarzenieOd(*t);
            if (i >= 0) {
                AnimBiezacy = i;
                PokazBiezacy();
            }
        }
    } else {
        ZakresPozycji = {-1, -1};
        NaMape();
    }
    DwuklikTrwa = false;
}

void TORaportTelemetrMapaLogika::DwuklikZdarzenia(int wiersz)
{
    DwuklikTrwa = true;
    WierszZdarzenia = wiersz;
    if (Animacja) {
        const auto *d = dane();
        if (d && wiersz >= 1 && wiersz <= LiczbaZdarzen()) {
            // Taken through the entry because rows and event indexes differ. The index is checked
            // later, by PokazBiezacy.
            AnimBiezacy = d->Wpisy[std::size_t(wiersz - 1)].Zdarzenie;
            PokazBiezacy();
        }
    } else {
        // The cleared range reduces the period to this event's own time, so events recorded at the
        // same moment are sent with it.
        ZakresZdarzen = {-1, -1};
        NaMape();
    }
    DwuklikTrwa = false;
}

void TORaportTelemetrMapaLogika::UstawAnimacje(bool wlaczona)
{
    // the box can be checked only while a route was sent to a reachable program
    Animacja = wlaczona && AnimacjaDostepna;
}

// --- areas
// ----------------------------------------------------------------------------------------

bool TORaportTelemetrMapaLogika::obszarWokol(int indeks, const QString &pytanie)
{
    // The position and both services are tested before the question, so the user is not asked for
    // a name that would go unused. The name is passed on as typed; trimming serves the emptiness
    // test alone.
    const TRekZdarzenieStare *r = Zdarzenie(indeks);
    if (!r || !maPozycje(*r) || !m_uslugi.zapytajNazwe || !m_uslugi.nowyObszar)
        return false;
    const std::optional<QString> nazwa = m_uslugi.zapytajNazwe(pytanie);
    // a cancelled or empty answer makes no nameless area
    if (!nazwa || nazwa->trimmed().isEmpty())
        return false;
    m_uslugi.nowyObszar(*nazwa, szerokosc(*r), dlugosc(*r));
    return true;
}

bool TORaportTelemetrMapaLogika::ObszarBiezacy()
{
    return obszarWokol(AnimBiezacy, QStringLiteral("Podaj nazwę"));
}

bool TORaportTelemetrMapaLogika::TworzObszarDozwolony() const
{
    // Without a report the filter counts as 1, so the command is not blocked at this point.
    const int filtr = Raport ? Raport->Opcje.Filtr : 1;
    return filtr == 0 || filtr == 1 || ZdarzeniaWidoczne;
}

bool TORaportTelemetrMapaLogika::TworzObszar()
{
    if (!TworzObszarDozwolony())
        return false;
    const auto okres = OkresZaznaczenia();
    if (!okres)
        return false;
    // Here -1 has to survive the scan, since a period without events must make no area at event 0.
    int pierwszy = -1, ostatni = -1;
    const auto *d = dane();
    if (d && d->Zdarzenia)
        for (std::size_t i = 0; i < d->Zdarzenia->size(); ++i) {
            const TDateTime t = (*d->Zdarzenia)[i].Czas();
            if (t < okres->first || t > okres->second)
                continue;
            if (pierwszy < 0)
                pierwszy = int(i);
            ostatni = int(i);
        }
    if (pierwszy < 0)
        return false;
    // The middle is taken by index, not by time or distance: events 10 to 15 give 5 / 2 + 10 = 12.
    // If that event has no position the command fails and no neighbour is tried.
    return obszarWokol((ostatni - pierwszy) / 2 + pierwszy, QStringLiteral("Podaj nazwę"));
}

namespace RaportTelemetrMapaSiatki {

TColor TloRodzaju(int znacznik)
{
    return znacznik == 1   ? velmo::kolorRGB(100, 100, 255)
           : znacznik == 2 ? velmo::kolorRGB(252, 83, 8)
                           : velmo::kolorRGB(240, 240, 255);
}

// Accepts the ends in either order, as dragging upwards leaves them: row 4 is inside {5, 3}. An
// end below 1 means no range.
bool WZakresie(const std::array<int, 2> &z, int wiersz)
{
    if (z[0] < 1 || z[1] < 1)
        return false;
    return wiersz >= std::min(z[0], z[1]) && wiersz <= std::max(z[0], z[1]);
}

TKomorka KomorkaPozycji(const TRekPozycjaSzcz &p, int kolumna, bool zaznaczony, bool wZakresie,
                        const QString &tytul)
{
    TKomorka k;
    // Title rows (Rodzaj 2) and gap rows (Rodzaj 3) return early, so their colours ignore the
    // range and the refuel or loss mark. The selection affects title rows alone here.
    if (p.Rodzaj == 2) {
        k.Tlo = kTloZakresu;
        k.TloZaznaczenia = zaznaczony;
        k.Czcionka = RaportSzczegolowySiatki::kZolty;
        if (kolumna == 0)
            k.Tekst = tytul;
        return k;
    }
    if (p.Rodzaj == 3) {
        k.Tlo = kTloPrzerwy;
        return k;
    }
    k.Tlo = wZakresie ? kTloZakresu : TloRodzaju(p.Znacznik);
    if (kolumna == 0)
        k.Tekst = RaportSzczegolowySiatki::DataCzas(p.Czas);
    else if (kolumna == 2)
        k.Tekst = QString::number(p.Paliwo, 'g', 4);
    else if (kolumna == 3)
        k.Tekst = QString::number(p.Predkosc);
    return k;
}

// The checks run by precedence: a title row, then a gap row, then the selection, and last the
// range, which takes the background back from the selection. A row both selected and in the range
// therefore has the range colour with yellow text.
TKomorka KomorkaZdarzenia(const TRekZdarzenieStare &r, bool tytulowy, bool przerwa, int znacznik,
                          int kolumna, bool zaznaczony, bool wZakresie, const TTekstySiatek &t)
{
    TKomorka k;
    if (tytulowy) {
        k.Tlo = kTloZakresu;
        k.Czcionka = RaportSzczegolowySiatki::kZolty;
        if (kolumna == 0)
            k.Tekst = t.Czuwanie;
        return k;
    }
    if (przerwa) {
        k.Tlo = kolumna >= 1 ? kTloPrzerwy : velmo::kKolorBialy;
        return k;
    }
    if (zaznaczony) {
        k.TloZaznaczenia = true;
        k.Czcionka = RaportSzczegolowySiatki::kZolty;
    } else {
        k.Tlo = TloRodzaju(znacznik);
    }
    if (wZakresie) {
        k.Tlo = kTloZakresu;
        k.TloZaznaczenia = false;
    }
    switch (kolumna) {
    case 0: {
        // a record without a valid fix shows no satellites, in red
        const bool gps = r.PozycjaPoprawna();
        k.Tekst = RaportSzczegolowySiatki::PrefiksRodzaju(r.Stan2(), t)
                  + RaportSzczegolowySiatki::DataCzas(r.Czas()) + QStringLiteral(" G:")
                  + QString::number(gps ? r.u8(TRekZdarzenieStare::kOffsetLST) : 0);
        // Comes after the selection's colour and replaces it, so a missing fix stays visible in a
        // selected row. Other columns keep their own text colour.
        if (!gps)
            k.Czcionka = velmo::kolorRGB(255, 0, 0);
        break;
    }
    case 2:
        // Four significant digits, not four decimals: 12.346 is shown as 12.35.
        k.Tekst = QString::number(r.PaliwoBDZ(), 'g', 4);
        break;
    case 3:
        k.Tekst = QString::number(r.Predkosc());
        break;
    default:
        break;
    }
    return k;
}

} // namespace RaportTelemetrMapaSiatki
