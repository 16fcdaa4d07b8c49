/*
 * Builds the report of visits to areas and serves its rows to the grid, the CSV and PDF exports
 * and the printout. bWyznaczClick() checks the period and the vehicles, loads each vehicle's
 * events, turns them into visit rows, adds the remarks and groups the result. Wiersze holds the
 * rows on show and UkryteWiersze the collapsed visits; the toggling methods move rows between the
 * two. Grid, PDF and printout all take their cells from TekstKomorki(), whereas the CSV text is
 * composed from Wiersze directly. Optional callbacks stand in for the global caches and the clock
 * wherever they are set.
 */
#include "reporting/areavisits/EV_RpOdwiedzinObs.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace EV_RpOdwiedzinObs {

namespace {

constexpr int kBitObszaru = 14, kBitJazdy = 0;

bool maObszar(const TRekZdarzenie &e, std::int32_t a)
{
    for (int k = 1; k <= 4; ++k)
        if (e.Obszar(k) == a)
            return true;
    return false;
}

void usunObszar(TRekZdarzenie &r, std::int32_t a)
{
    // The ids that stay move to the front and the freed places become 0: removing 5 from 5, 7, 5,
    // 0 leaves 7, 0, 0, 0.
    std::int32_t kept[4] = {0, 0, 0, 0};
    int n = 0;
    for (int k = 1; k <= 4; ++k)
        if (r.Obszar(k) != a)
            kept[n++] = r.Obszar(k);
    for (int k = 1; k <= 4; ++k)
        r.UstawObszar(k, kept[k - 1]);
}

// A CSV field as given, quoted only where its bytes would break the line into other fields.
QByteArray poleCSV(const QString &text)
{
    const QByteArray b = velmo::toCp1250(text);
    if (!b.contains(';') && !b.contains('"') && !b.contains('\n') && !b.contains('\r'))
        return b;
    QByteArray out = "\"";
    for (char c : b) {
        // A quote inside a quoted field is doubled, so a"b;c is written as "a""b;c".
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
    return out;
}

QString czasTrwania(TDateTime span)
{
    return velmo::fromCp1250(Robocze::CzasTrwaniaTekst(span));
}

QString sciezka(const char *plik)
{
    return velmo::programPath(QLatin1String(plik));
}

} // namespace

const std::vector<QString> &NaglowkiKolumn()
{
    // The index is the column id that TekstKomorki() gets from the column order, so the headings
    // must stay in the order of those ids.
    static const std::vector<QString> n = {
            QStringLiteral("Wjazd"),   QStringLiteral("Pojazd"), QStringLiteral("Ilość"),
            QStringLiteral("Wyjazd"),  QStringLiteral("Czas"),   QStringLiteral("Licznik"),
            QStringLiteral("Kierowca"), QStringLiteral("Uwagi")};
    return n;
}

velmo::ColumnOrderSpec SpecyfikacjaKolejnosci()
{
    velmo::ColumnOrderSpec s;
    s.file = QString::fromLatin1(kPlikKolejnosci);
    s.idCount = kLiczbaKolumn;
    s.places = kMiejscaKolumn;
    s.defaultOrder = {0, 1, 2, 3, 4, 5, 6, 7};
    s.linesWritten = kLiczbaKolumn;
    s.widths = {180, 120, 120, 120, 120, 120, 120, 120};
    return s;
}

// Takes an area's id out of the events of a stay during which the vehicle drove all the time, so
// that merely passing through leaves no trace. A stay opens at a flagged event that names the area
// and ends before the next flagged event that does not. For example, area 7 named from event 3 and
// absent at flagged event 6 loses its id in events 3 .. 5 if all three have the driving bit; one
// event without that bit keeps the id in all of them.
void RozciagnijIdentyfikatory14(std::vector<TRekZdarzenie> &list)
{
    struct Pobyt
    {
        std::size_t poczatek;
        bool wJezdzie;
    };
    // The open stays by area id; Pobyt keeps the index of the first event and whether every event
    // so far was driving.
    std::map<std::int32_t, Pobyt> otwarte;
    auto zamknij = [&list](std::int32_t a, const Pobyt &p, std::size_t koniec) {
        if (!p.wJezdzie)
            return;
        for (std::size_t k = p.poczatek; k < koniec; ++k)
            usunObszar(list[k], a);
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TRekZdarzenie &e = list[i];
        // Only flagged events open or close a stay; the events between them merely count towards
        // the driving test below.
        if (e.Flaga1(kBitObszaru)) {
            for (auto it = otwarte.begin(); it != otwarte.end();) {
                if (!maObszar(e, it->first)) {
                    // The stay ends before event i, so the event being examined through e keeps
                    // its ids while the earlier ones are changed.
                    zamknij(it->first, it->second, i);
                    it = otwarte.erase(it);
                } else {
                    ++it;
                }
            }
            for (int k = 1; k <= 4; ++k) {
                const std::int32_t a = e.Obszar(k);
                // Zero marks an empty place, and an area already open keeps its first event, so a
                // repeated id does not restart the stay.
                if (a > 0 && !otwarte.count(a))
                    otwarte[a] = {i, true};
            }
        }
        const bool jazda = e.Flaga1(kBitJazdy);
        // This runs after the opening and closing, so the opening event counts towards its stay
        // and the closing event does not.
        for (auto &[a, p] : otwarte)
            p.wJezdzie = p.wJezdzie && jazda;
    }
    // Stays still open when the events run out are judged by the events there are, up to the end
    // of the list.
    for (const auto &[a, p] : otwarte)
        zamknij(a, p, list.size());
    // The stored indices are no longer needed from here on, so these calls may change the length
    // of the list.
    EVObliczenia::UsunPowtorzoneZnaczniki14(list);
    EVObliczenia::ScalZdarzeniaBezZnacznikow(list);
}

// Describes the calculation of the chosen vehicles for the same period. The numbers are joined
// with commas, so 12 and 15 become "12,15".
EV_RaportOgolny::TZadanie ZbudujZadanie(const std::vector<std::int32_t> &sns, TDateTime od,
                                        TDateTime doKonca, bool przelicz)
{
    EV_RaportOgolny::TZadanie z;
    QByteArrayList lista;
    for (std::int32_t s : sns)
        lista << QByteArray::number(s);
    z.Pojazdy = lista.join(',');
    // The day range starts kDodatkoweDni days early, while PoczatekOkresu keeps the requested
    // start.
    z.DzienOd = static_cast<std::int32_t>(velmo::dayNumber(od) - kDodatkoweDni);
    z.DzienDo = static_cast<std::int32_t>(velmo::dayNumber(doKonca));
    z.PoczatekOkresu = od;
    z.KoniecOkresu = doKonca;
    z.Przelicz = przelicz;
    z.Opis = QStringLiteral("Wizyty");
    z.Kolejka = kKolejka;
    return z;
}

TRaportWizyt::TRaportWizyt()
    : Kolumny(SpecyfikacjaKolejnosci())
{
    Kolumny.UstawDomyslnaKolejnosc();
    Kolumny.UstawDomyslneSzerokosci();
}

TDateTime TRaportWizyt::teraz() const
{
    return Teraz ? Teraz() : velmo::now();
}

std::int32_t TRaportWizyt::sn(std::int32_t id) const
{
    if (SNPojazdu)
        return SNPojazdu(id);
    // With neither a callback nor the cache the number is 0.
    return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
}

QString TRaportWizyt::nazwaPojazdu(std::int32_t id) const
{
    if (NazwaPojazdu)
        return NazwaPojazdu(id);
    return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
}

TOCacheUwag *TRaportWizyt::uwagi() const
{
    return Uwagi ? Uwagi : OCacheUwag;
}

// Runs the whole report. It returns false, with a message shown and the previous rows untouched,
// when the dates or the vehicle choice do not allow a run.
bool TRaportWizyt::bWyznaczClick()
{
    const int zrodlo = ZrodloLicznika ? ZrodloLicznika()
                                      : velmo::OperationReportOptions().ZrodloLicznika();
    const TDateTime t = teraz();
    // The end is cut to the present before the range is checked, so a period lying wholly on
    // future days is refused. The cut value stays in Do and thus also appears in the titles of the
    // outputs.
    if (Do > t)
        Do = t;
    // Whole days are compared, so a start later in the same day than the end is accepted.
    if (velmo::dayNumber(Do) < velmo::dayNumber(Od)) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Niepoprawny zakres dat"),
                               QStringLiteral("Uwaga"));
        return false;
    }
    if (WybranePojazdy.empty()) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Proszę wybrać pojazdy"),
                               QStringLiteral("Uwaga"));
        return false;
    }
    Opcje.Wczytaj();
    velmo::ui().setBusyCursor(true);
    // whatever ends the loop, the wait window goes and the cursor comes back
    struct Sprzatanie
    {
        TCzekanie &c;
        bool zrobione = false;
        void zakoncz()
        {
            // The cleanup is called once by hand after the loop and again by the destructor; the
            // flag makes the second call do nothing.
            if (zrobione)
                return;
            zrobione = true;
            if (c.Ukryj)
                c.Ukryj();
            velmo::ui().setBusyCursor(false);
        }
        ~Sprzatanie() { zakoncz(); }
    } sprzatanie{Czekanie};
    WyczyscWyniki();
    if (Czekanie.Pokaz)
        Czekanie.Pokaz(QStringLiteral("Przetwarzanie pojazdu"), int(WybranePojazdy.size()));
    // A break request left from an earlier run would otherwise stop this one after its first
    // vehicle.
    if (Czekanie.WyczyscPrzerwanie)
        Czekanie.WyczyscPrzerwanie();
    else if (oglowny)
        oglowny->Przerwij = false;
    for (std::int32_t id : WybranePojazdy) {
        if (Czekanie.Tekst2)
            Czekanie.Tekst2(nazwaPojazdu(id));
        PrzetworzPojazd(id, zrodlo);
        if (Czekanie.Krok)
            Czekanie.Krok();
        const bool przerwano = Czekanie.Przerwano ? Czekanie.Przerwano()
                                                  : (oglowny && oglowny->Przerwij.load());
        // The request is looked at only between vehicles, so rows of a vehicle are never cut short
        // by it; the rows gathered so far are still grouped and shown.
        if (przerwano)
            break;
    }
    sprzatanie.zakoncz();
    // The remarks are filled in before the grouping because WczytajUwagi() walks Wiersze only,
    // while Grupuj() is also given the list of hidden rows.
    WczytajUwagi();
    Grupuj();
    Wyznaczono = true;
    return true;
}

// Reads the events of one vehicle with `margines` extra days on both sides of the period and
// prepares them for the visit search. The events stay in Odczyt, replaced with each vehicle, so
// PrzetworzPojazd() must use them before the next load.
void TRaportWizyt::WczytajZdarzenia(int margines, std::int32_t idPojazdu)
{
    const std::int32_t s = sn(idPojazdu);
    const std::int64_t ostatni = velmo::dayNumber(Do) + margines;
    Odczyt.WczytajZCache(s, velmo::dayNumber(Od) - margines, ostatni);
    // The midnight after the last day read: with Do on day 100 and a margin of 2, day 102 is the
    // last one and the end is 103.
    m_koniecWczytanych = TDateTime(ostatni + 1);
    auto &list = Odczyt.Zdarzenia;
    // Ids of areas only driven through must go before the changes of ids are marked, so that the
    // marking works on the ids that remain.
    if (Opcje.Rekord.przelacznik(TRekOpcjeOdwObs::PominObsZACC))
        RozciagnijIdentyfikatory14(list);
    EVObliczenia::OznaczZmianyIdentyfikatorow(list);
    if (WejsciaWirtualne)
        EVObliczenia::PrzetworzWejsciaWirtualne(s, list);
    EVObliczenia::OznaczPierwszeZdarzenie(list);
}

void TRaportWizyt::PrzetworzPojazd(std::int32_t idPojazdu, int zrodloLicznika)
{
    WczytajZdarzenia(kMargines, idPojazdu);
    WizytyObszarow::TParametry p;
    p.IdPojazdu = idPojazdu;
    p.NazwaPojazdu = nazwaPojazdu(idPojazdu);
    // The period is widened to whole days: days 100 to 102 give the limits 100 and 103, both at
    // midnight.
    p.S = TDateTime(velmo::dayNumber(Od));
    p.E = TDateTime(velmo::dayNumber(Do) + 1);
    p.Teraz = teraz();
    p.KoniecWczytanych = m_koniecWczytanych;
    p.ZrodloLicznika = zrodloLicznika;
    p.MinimalnyPobytMinut = Opcje.Rekord.liczba(TRekOpcjeOdwObs::MinObsT);
    p.WybraneObszary = WybraneObszary;
    p.Korytarze = Korytarze;
    p.DrogiPlatne = DrogiPlatne;
    // Wraps a name lookup of the cache. The cache pointer is tested at each lookup rather than
    // here, and without a cache the name is empty.
    auto cache = [](auto f) {
        return [f](std::int32_t id) { return OCacheDanychB ? (OCacheDanychB->*f)(id) : QString(); };
    };
    p.NazwaObszaru = NazwaObszaru ? NazwaObszaru : cache(&TOCacheDanychB::NazwaObszaru);
    p.NazwaKorytarza = NazwaKorytarza ? NazwaKorytarza : cache(&TOCacheDanychB::NazwaKorytarza);
    p.NazwaDrogiPlatnej = NazwaDrogiPlatnej ? NazwaDrogiPlatnej
                                            : cache(&TOCacheDanychB::NazwaDrogiPlatnej);
    // The callback is copied and the vehicle id bound by value, so the function handed over does
    // not depend on this object.
    const auto kierowca = NazwaKierowcy;
    p.NazwaKierowcy = [kierowca, idPojazdu](std::int32_t k) {
        if (kierowca)
            return kierowca(idPojazdu, k);
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(idPojazdu, k) : QString();
    };
    WizytyObszarow::PrzetworzPojazd(Odczyt.Zdarzenia, p, Wiersze);
}

void TRaportWizyt::WczytajUwagi()
{
    TOCacheUwag *c = uwagi();
    // Many rows share a vehicle, so its number is looked up once and kept for the rest of the
    // loop.
    std::unordered_map<std::int32_t, std::int32_t> sns;
    for (auto &w : Wiersze) {
        auto it = sns.find(w->IdPojazdu);
        if (it == sns.end())
            it = sns.emplace(w->IdPojazdu, sn(w->IdPojazdu)).first;
        // A remark is found by its kind, the vehicle's number, the entry time and the area;
        // ZapiszUwage() has to store it under the same four values.
        const TOCacheUwag::Wynik u = c ? c->PobierzUwage(kRodzajUwag, it->second, w->Wjazd,
                                                         w->IdObszaru)
                                       : TOCacheUwag::Wynik{};
        w->Uwaga = u.tekst.left(WizytyObszarow::kKierowcy);
        w->KolorTekstuUwagi = std::int32_t(u.kolorNapisu);
        w->KolorTlaUwagi = std::int32_t(u.kolorTla);
    }
}

void TRaportWizyt::Grupuj()
{
    WizytyObszarow::Grupuj(Wiersze, UkryteWiersze, Szczegoly);
}

void TRaportWizyt::WyczyscWyniki()
{
    // Both lists go together: hidden visits left from an earlier run would otherwise come back
    // under a new total with the same area and vehicle.
    Wiersze.clear();
    UkryteWiersze.clear();
}

int TRaportWizyt::LiczbaWierszySiatki() const
{
    // The heading takes row 0, and one blank row remains when there are no results: 0 rows give 2,
    // 5 rows give 6.
    return std::max(2, int(Wiersze.size()) + 1);
}

const TRekWizyta *TRaportWizyt::wiersz(int w) const
{
    // Grid row 1 is element 0 of Wiersze. The heading row and the blank row of an empty report
    // give nullptr, which the callers test.
    if (w < 1 || w > int(Wiersze.size()))
        return nullptr;
    return Wiersze[std::size_t(w - 1)].get();
}

void TRaportWizyt::TekstKomorki(int kolumna, int wiersz_, TKomorkaDruku &k) const
{
    // Every field of the cell is set first, so nothing remains from a cell drawn before with the
    // same object.
    k.Rozmiar = 10;
    k.Tlo = velmo::kolorRGB(255, 251, 240);
    k.Kolor = velmo::kKolorCzarny;
    k.Tekst.clear();
    // The argument is the place on the screen; everything below works with the column id found at
    // that place.
    const int log = Kolumny.KolumnaNaPozycji(kolumna);
    if (wiersz_ == 0) {
        k.Tekst = NaglowkiKolumn()[std::size_t(std::clamp(log, 0, kLiczbaKolumn - 1))];
        k.Tlo = velmo::kolorRGB(199, 0, 66);
        k.Kolor = velmo::kKolorBialy;
        return;
    }
    const TRekWizyta *w = wiersz(wiersz_);
    if (!w)
        return;
    // A total fills only three columns. Area and vehicle names share one column, and the four
    // spaces set a vehicle under its area.
    if (w->Rodzaj != TRekWizyta::Wizyta) {
        const bool obszar = w->Rodzaj == TRekWizyta::SumaObszaru;
        k.Tlo = obszar ? velmo::kolorRGB(252, 251, 176) : velmo::kolorRGB(246, 242, 231);
        if (log == kPojazd)
            k.Tekst = obszar ? w->NazwaObszaru : QStringLiteral("    ") + w->NazwaPojazdu;
        else if (log == kIlosc)
            k.Tekst = QString::number(w->Liczba);
        else if (log == kCzas)
            k.Tekst = czasTrwania(w->CzasPobytu);
        return;
    }
    switch (log) {
    case kWjazd:
        k.Tekst = velmo::fromCp1250(Robocze::DataCzasTekst(w->Wjazd));
        break;
    case kWyjazd:
        // A visit without a known exit keeps an empty cell; otherwise the exit is the entry plus
        // the length of the stay.
        if (!w->BezWyjazdu)
            k.Tekst = velmo::fromCp1250(Robocze::DataCzasTekst(w->Wjazd + w->CzasPobytu));
        break;
    case kCzas:
        k.Tekst = czasTrwania(w->CzasPobytu);
        break;
    case kLicznik:
        // Integer division drops the part below a kilometre: 123999 is shown as 123km.
        k.Tekst = QString::number(w->Licznik / 1000) + QStringLiteral("km");
        break;
    case kKierowca:
        k.Tekst = w->Kierowcy;
        break;
    case kUwagi:
        k.Tekst = w->Uwaga;
        // A colour of 0 means none was chosen, so the defaults set at the top remain.
        if (w->KolorTekstuUwagi != 0)
            k.Kolor = velmo::TColor(w->KolorTekstuUwagi);
        if (w->KolorTlaUwagi != 0)
            k.Tlo = velmo::TColor(w->KolorTlaUwagi);
        break;
    default:
        break;
    }
}

TFunkcjaKomorki TRaportWizyt::FunkcjaKomorki() const
{
    // The function holds a pointer to this report and must not be called after the report is gone.
    return [this](int kolumna, int w, TKomorkaDruku &k) { TekstKomorki(kolumna, w, k); };
}

// Shows or hides the visits under one vehicle total. Hidden visits of that area and vehicle come
// back if there are any; otherwise the visible ones are hidden. Returns false for a row that is no
// vehicle total.
bool TRaportWizyt::PrzelaczPojazd(int w)
{
    const TRekWizyta *suma = wiersz(w);
    if (!suma || suma->Rodzaj != TRekWizyta::SumaPojazdu)
        return false;
    const std::int32_t obszar = suma->IdObszaru, pojazd = suma->IdPojazdu;
    auto jego = [&](const std::unique_ptr<TRekWizyta> &r) {
        // The test for null is needed because elements already moved out stay in the list as null
        // pointers until they are erased.
        return r && r->Rodzaj == TRekWizyta::Wizyta && r->IdObszaru == obszar
               && r->IdPojazdu == pojazd;
    };
    WierszeWizyt wracaja;
    for (auto &r : UkryteWiersze)
        if (jego(r))
            wracaja.push_back(std::move(r));
    if (!wracaja.empty()) {
        std::erase(UkryteWiersze, nullptr);
        // The total is element w - 1, so begin() + w is the place directly below it: the total in
        // row 3 is element 2 and its visits start at element 3.
        Wiersze.insert(Wiersze.begin() + w, std::make_move_iterator(wracaja.begin()),
                       std::make_move_iterator(wracaja.end()));
        return true;
    }
    // Visits are moved in their present order and come back in that order. The emptied places are
    // erased only after the loop, which keeps the indices valid.
    for (std::size_t i = std::size_t(w - 1); i < Wiersze.size(); ++i)
        if (jego(Wiersze[i]))
            UkryteWiersze.push_back(std::move(Wiersze[i]));
    std::erase(Wiersze, nullptr);
    return true;
}

// Does the same for all vehicles of an area. One hidden visit is enough to make the call expand,
// so a partly collapsed area is first opened fully and hidden by the next call. Vehicle totals
// stay visible either way.
bool TRaportWizyt::PrzelaczObszar(int w)
{
    const TRekWizyta *suma = wiersz(w);
    if (!suma || suma->Rodzaj != TRekWizyta::SumaObszaru)
        return false;
    const std::int32_t obszar = suma->IdObszaru;
    const bool ukryte = std::any_of(UkryteWiersze.begin(), UkryteWiersze.end(),
                                    [obszar](const std::unique_ptr<TRekWizyta> &r) {
                                        // No null test is needed here, because each method that
                                        // moves rows out erases the empty places before it
                                        // returns.
                                        return r->IdObszaru == obszar;
                                    });
    if (ukryte) {
        // each vehicle total below, up to the next area total, takes its visits back
        for (int i = w + 1; i <= int(Wiersze.size()); ++i) {
            const TRekWizyta *r = wiersz(i);
            if (r->Rodzaj == TRekWizyta::SumaObszaru)
                break;
            if (r->Rodzaj == TRekWizyta::SumaPojazdu) {
                const auto przed = Wiersze.size();
                WierszeWizyt wracaja;
                for (auto &u : UkryteWiersze)
                    if (u && u->IdObszaru == r->IdObszaru && u->IdPojazdu == r->IdPojazdu)
                        wracaja.push_back(std::move(u));
                std::erase(UkryteWiersze, nullptr);
                Wiersze.insert(Wiersze.begin() + i, std::make_move_iterator(wracaja.begin()),
                               std::make_move_iterator(wracaja.end()));
                // Steps over the visits just inserted: with the total in row 4 and 3 visits
                // returned to rows 5 .. 7, i becomes 7 and the loop goes on with row 8.
                i += int(Wiersze.size() - przed);
            }
        }
        return true;
    }
    for (std::size_t i = std::size_t(w - 1); i < Wiersze.size(); ++i)
        if (Wiersze[i]->Rodzaj == TRekWizyta::Wizyta && Wiersze[i]->IdObszaru == obszar)
            UkryteWiersze.push_back(std::move(Wiersze[i]));
    std::erase(Wiersze, nullptr);
    return true;
}

// Changes the remark in the row and then stores it. Only visit rows take remarks. The row keeps
// the new text even when storing fails or there is no cache, and both of those return false.
bool TRaportWizyt::ZapiszUwage(int w, const QString &tekst, velmo::TColor napis,
                               velmo::TColor tlo)
{
    const TRekWizyta *c = wiersz(w);
    if (!c || c->Rodzaj != TRekWizyta::Wizyta)
        return false;
    TRekWizyta &r = *Wiersze[std::size_t(w - 1)];
    r.Uwaga = tekst.left(WizytyObszarow::kKierowcy);
    // Text colour 0 and a white background mean no choice, so the colours the row already has are
    // kept and stored again.
    if (napis != 0)
        r.KolorTekstuUwagi = std::int32_t(napis);
    if (tlo != velmo::kKolorBialy)
        r.KolorTlaUwagi = std::int32_t(tlo);
    TOCacheUwag *u = uwagi();
    return u
           && u->ZapiszUwage(kRodzajUwag, sn(r.IdPojazdu), r.Wjazd, r.IdObszaru, r.Uwaga,
                             velmo::TColor(r.KolorTekstuUwagi), velmo::TColor(r.KolorTlaUwagi));
}

void TRaportWizyt::CzytajUstawienia()
{
    QFile f(sciezka(kPlikUstawien));
    // Without the file the present settings stay as they are; the same holds for a setting that no
    // line names.
    if (!f.open(QIODevice::ReadOnly))
        return;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        Robocze::ParametrTakNieCzytaj(line, "cbSzczeg", Szczegoly);
        Robocze::ParametrTakNieCzytaj(line, "cbKor", Korytarze);
        Robocze::ParametrTakNieCzytaj(line, "cbDPlatne", DrogiPlatne);
    }
}

bool TRaportWizyt::ZapiszUstawienia() const
{
    // The names must match those in CzytajUstawienia(), which finds the settings by name.
    const QByteArray b = Robocze::ParametrTakNieTekst("cbSzczeg", Szczegoly) + "\r\n"
                         + Robocze::ParametrTakNieTekst("cbKor", Korytarze) + "\r\n"
                         + Robocze::ParametrTakNieTekst("cbDPlatne", DrogiPlatne) + "\r\n";
    return Robocze::ZapiszPlikCaly(sciezka(kPlikUstawien), b);
}

void TRaportWizyt::CzytajWybraneObszary()
{
    QFile f(sciezka(kPlikObszarow));
    if (!f.open(QIODevice::ReadOnly))
        return;
    // The list is emptied only once the file is open, so a missing file keeps the present choice.
    WybraneObszary.clear();
    while (!f.atEnd()) {
        bool ok = false;
        const std::int32_t v = f.readLine().trimmed().toInt(&ok);
        if (ok && v != 0)
            WybraneObszary.push_back(v);
        else
            WybraneObszary.clear(); // a 0 (or what is no number) empties the list so far
    }
}

bool TRaportWizyt::ZapiszWybraneObszary() const
{
    QByteArray b;
    for (std::int32_t a : WybraneObszary)
        b += QByteArray::number(a) + "\r\n";
    return Robocze::ZapiszPlikCaly(sciezka(kPlikObszarow), b);
}

void TRaportWizyt::CzytajKolejnoscKolumn()
{
    Kolumny.PrzygotujKolejnosc();
    // Ids outside the range have no heading and no cell text, so they are dropped from the order
    // that was read.
    Kolumny.OdfiltrujKolumny([](int id) { return id >= 0 && id < kLiczbaKolumn; });
}

bool TRaportWizyt::PrzesunKolumne(int z, int na)
{
    if (!Kolumny.PrzesunKolumne(z, na))
        return false;
    // The widths go back to their defaults after a move. The result is that of saving, so false
    // can also mean that the column moved but the file was not written.
    Kolumny.UstawDomyslneSzerokosci();
    return Kolumny.ZapiszKolejnosc();
}

// Composes the CSV text from the rows on show, so collapsed visits are left out. Every line has
// the eleven fields of the heading line: an area total puts its time in the eighth, a visit in the
// ninth.
QByteArray TRaportWizyt::TekstCSV() const
{
    QByteArray out;
    out += ";" + velmo::toCp1250(QString::fromUtf8(kTytul)) + ";Od " + Robocze::DataTekst(Od)
           + ";Do " + Robocze::DataTekst(Do) + ";;;;;;;\r\n";
    out += velmo::toCp1250(QStringLiteral(
                   "lp;Miejsce;Ilość wszystkich odwiedzin;Odwiedziny pojazdu;Pojazd;Data wjazdu;"
                   "Czas wjazdu;Czas pobytu;Czas wizyty;Stan licznika;Uwagi"))
           + "\r\n";
    // Names from the totals are carried down to the visit lines that follow, so this relies on the
    // order in which Grupuj() leaves the rows.
    QByteArray obszar, pojazd;
    std::int32_t oczekujaca = 0, numer = 0;
    for (const auto &w : Wiersze) {
        switch (w->Rodzaj) {
        case TRekWizyta::SumaObszaru:
            obszar = poleCSV(w->NazwaObszaru);
            out += ";" + obszar + ";" + QByteArray::number(w->Liczba) + ";;;;;"
                   + Robocze::CzasTrwaniaTekst(w->CzasPobytu) + ";;;\r\n";
            break;
        case TRekWizyta::SumaPojazdu:
            // A vehicle total writes no line of its own. Its count waits for the next visit line
            // and then is cleared: a total of 3 gives 3 in the first visit's fourth field and
            // nothing in the second's.
            pojazd = poleCSV(w->NazwaPojazdu);
            oczekujaca = w->Liczba;
            numer = 0;
            break;
        default: {
            ++numer;
            out += QByteArray::number(numer) + ";" + obszar + ";;";
            if (oczekujaca >= 1)
                out += QByteArray::number(oczekujaca);
            oczekujaca = 0;
            out += ";" + pojazd + ";" + Robocze::DataTekst(w->Wjazd) + ";"
                   + Robocze::CzasTekst(w->Wjazd) + ";;" + Robocze::CzasTrwaniaTekst(w->CzasPobytu)
                   + ";" + QByteArray::number(w->Licznik / 1000) + ";" + poleCSV(w->Uwaga)
                   + "\r\n";
            break;
        }
        }
    }
    return out;
}

bool TRaportWizyt::ZapiszPlikCSV(const QString &plik, QString *blad) const
{
    return Robocze::ZapiszPlikCaly(plik, TekstCSV(), blad);
}

QStringList TRaportWizyt::TytulyPDF() const
{
    return {QString::fromUtf8(kTytul),
            QStringLiteral("Okres: ") + velmo::fromCp1250(Robocze::DataTekst(Od))
                    + QStringLiteral(" - ") + velmo::fromCp1250(Robocze::DataTekst(Do))};
}

WynikEksportu TRaportWizyt::EksportPDF(TDrukPDFRdzen &pdf) const
{
    pdf.LiczbaKolumn = LiczbaKolumnSiatki();
    // The last row is an index, one less than the number of rows with the heading included.
    pdf.OstatniWiersz = LiczbaWierszySiatki() - 1;
    pdf.Komorka = FunkcjaKomorki();
    return pdf.Eksportuj(TytulyPDF(), false);
}

WynikEksportu TRaportWizyt::EksportCSV(const TDrukPDFRdzen &pdf) const
{
    const QString plik = pdf.NazwaPlikuCSV();
    // An empty file name counts as cancelled, and nothing is written or reported.
    if (plik.isEmpty())
        return WynikEksportu::Anulowany;
    QString blad;
    velmo::ui().setBusyCursor(true);
    const bool ok = ZapiszPlikCSV(plik, &blad);
    // The normal cursor returns before the error message is shown.
    velmo::ui().setBusyCursor(false);
    if (!ok) {
        velmo::ui().showMessage(QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik, blad),
                                QStringLiteral("Błąd zapisu pliku"), velmo::MessageKind::Error);
        return WynikEksportu::Blad;
    }
    return WynikEksportu::Zapisany;
}

bool TRaportWizyt::Wydruk(TODrukowanieTekstowe &druk) const
{
    // The cells are copied into the printout before it starts; if the start is refused, the result
    // is false and nothing is printed.
    druk.WypelnijZKomorek(LiczbaWierszySiatki(), LiczbaKolumnSiatki(),
                          [this](int k, int w, TKomorkaDruku &c) { TekstKomorki(k, w, c); });
    if (!druk.Rozpocznij(false))
        return false;
    druk.Tytul = QString::fromUtf8(kTytul);
    druk.OkresOd = velmo::fromCp1250(Robocze::DataTekst(Od)).left(20);
    druk.OkresDo = velmo::fromCp1250(Robocze::DataTekst(Do)).left(20);
    druk.Drukuj();
    return true;
}

namespace {

// The automatic-report output path for the length of one output.
struct SciezkaAuto
{
    explicit SciezkaAuto(const QString &s)
    {
        // The earlier path is kept and put back by the destructor, so it returns on every way out
        // of the export.
        if (oglowny) {
            m_poprzednia = oglowny->PlikEksportuAuto;
            oglowny->PlikEksportuAuto = s;
        }
    }
    ~SciezkaAuto()
    {
        if (oglowny)
            oglowny->PlikEksportuAuto = m_poprzednia;
    }
    QString m_poprzednia;
};

} // namespace

WynikEksportu TRaportWizyt::ZapiszPDF(const QString &sciezka_, TDrukPDFRdzen &pdf) const
{
    // The object needs a name: an unnamed one would be destroyed at the end of this statement,
    // restoring the path before the export runs.
    SciezkaAuto s(sciezka_);
    return EksportPDF(pdf);
}

WynikEksportu TRaportWizyt::ZapiszCSV(const QString &sciezka_, const TDrukPDFRdzen &pdf) const
{
    SciezkaAuto s(sciezka_);
    return EksportCSV(pdf);
}

void TRaportWizyt::EksportujOpcje(TOBXML_OpcjeExpImp &tabela) const
{
    velmo::AreaVisitReportOptions o;
    // The options are read afresh into a local object, so the table gets the stored ones and Opcje
    // is left alone.
    o.Wczytaj();
    OpcjeExpImp_Konwersja::ZapiszOpcjeOdwObs(o, tabela);
}

void TRaportWizyt::KopiujUstawienia(const QString &prefiks) const
{
    for (const char *plik : {kPlikUstawien, kPlikKolejnosci, kPlikObszarow,
                             EV_RpOdwiedzinObs_Opcje::kPlik}) {
        const QString z = sciezka(plik);
        // A settings file that does not exist is skipped, and the others are still copied.
        if (QFile::exists(z))
            Robocze::KopiujPlik(z, prefiks + QLatin1String(plik));
    }
}

} // namespace EV_RpOdwiedzinObs
