/*
 * Drives a month calendar that assigns route plans to one vehicle's days. UlozMiesiac lays out an
 * empty grid of weeks, then WczytajMiesiac fills it from the calendar table, adds plan names and
 * colours and works out how far plans reach into later days. Edits touch the grid and flag its
 * days; ZapiszZmiany turns flagged days into table entries. Whatever reloads the tables or changes
 * the month drops flagged days, so those operations call ZapiszJesliTrzeba first and stop when it
 * fails. Server exchange works on the tables, after which the grid is rebuilt.
 */
#include "planning/PlanyTras_KalendarzLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// whole days since the zero date, the calendar entries' day key
std::int64_t kalDzienDaty(TDateTime t)
{
    // Drops the time of day so that moments of one day compare equal: 45000.25 and 45000.75 both
    // give 45000.
    return std::int64_t(std::floor(t));
}

QDate kalDataZCzasu(TDateTime t)
{
    return velmo::toQDateTime(std::floor(t)).date();
}

// keeps the cursor busy for a scope
struct KalKursorCzekaj
{
    // Pairing the calls through a scope restores the cursor on early returns and exceptions too.
    KalKursorCzekaj() { Robocze::KursorCzekaj(); }
    ~KalKursorCzekaj() { Robocze::KursorDomyslny(); }
};

} // namespace

// Loads both tables and picks the current month, but leaves the grid unlaid: Pokaz or
// OdswiezMiesiac must run before cells are looked up by day.
TPlanyTras_KalendarzLogika::TPlanyTras_KalendarzLogika(const QString &folder, THaki haki)
    : Haki(std::move(haki))
    , Kalendarz(nullptr, folder)
    , Plany(nullptr, folder)
{
    Kalendarz.Wczytaj();
    Plany.Wczytaj();
    const QDate today = velmo::toQDateTime(Teraz()).date();
    Miesiac = today.month();
    Rok = today.year();
    WyczyscZaznaczenia();
}

TDateTime TPlanyTras_KalendarzLogika::Teraz() const
{
    // The hook, when set, replaces the system clock for the initial month, the copies' dates and
    // the synchronisation window.
    return Haki.teraz ? Haki.teraz() : velmo::fromQDateTime(QDateTime::currentDateTime());
}

TTydzienKal *TPlanyTras_KalendarzLogika::Dzien(int klucz)
{
    return const_cast<TTydzienKal *>(std::as_const(*this).Dzien(klucz));
}

// Finds a day by its key: 1 and up are days of the shown month, 0 is the last day of the previous
// month, -1 the day before it, down to -kDniWstecz. Other keys give null. Month days depend on
// TydzienPierwszego, so UlozMiesiac must have run for the present Rok and Miesiac.
const TTydzienKal *TPlanyTras_KalendarzLogika::Dzien(int klucz) const
{
    if (klucz >= -kDniWstecz && klucz <= 0)
        return &DniPoprzedniegoMiesiaca[size_t(klucz + kDniWstecz)];
    if (klucz < 1 || klucz > Robocze::DniMiesiaca(Rok, Miesiac))
        return nullptr;
    int dzienTyg = 0, tydzien = 0;
    Robocze::DzienITydzienRoku(Rok, Miesiac, klucz, dzienTyg, tydzien);
    // Turns the week of the year into a grid row counted from 1: with the month starting in week
    // 18, a day in week 20 lands in row 3.
    return Komorka(tydzien - TydzienPierwszego + 1, dzienTyg);
}

TTydzienKal *TPlanyTras_KalendarzLogika::Komorka(int tydzien, int dzien)
{
    return const_cast<TTydzienKal *>(std::as_const(*this).Komorka(tydzien, dzien));
}

// Both indexes count from 1. Null for anything outside the grid is what lets callers pass an unset
// selection, such as a WybranyDzien of -1.
const TTydzienKal *TPlanyTras_KalendarzLogika::Komorka(int tydzien, int dzien) const
{
    if (tydzien < 1 || tydzien > kTygodnie || dzien < 1 || dzien > kDniTygodnia)
        return nullptr;
    return &Tygodnie[size_t(tydzien - 1)][size_t(dzien - 1)];
}

bool TPlanyTras_KalendarzLogika::BiezacaKomorkaPoprawna() const
{
    return Komorka(WybranyTydzien, WybranyDzien) != nullptr;
}

TTydzienKal *TPlanyTras_KalendarzLogika::BiezacaKomorka()
{
    return Komorka(WybranyTydzien, WybranyDzien);
}

TDateTime TPlanyTras_KalendarzLogika::dataDnia(int dzien) const
{
    return velmo::fromQDate(QDate(Rok, Miesiac, dzien));
}

// Returns to the current month with an empty layout; entries appear when OdswiezMiesiac runs, for
// example after a vehicle is chosen.
void TPlanyTras_KalendarzLogika::Pokaz()
{
    const QDate today = velmo::toQDateTime(Teraz()).date();
    UstawMiesiac(today.year(), today.month());
    UlozMiesiac();
    m_przeciaganie = false;
}

void TPlanyTras_KalendarzLogika::UstawMiesiac(int rok, int miesiac)
{
    Rok = rok;
    Miesiac = miesiac;
}

void TPlanyTras_KalendarzLogika::WyczyscZaznaczenia()
{
    for (TSchowekKal &s : Schowek)
        s.Zaznaczony = false;
}

void TPlanyTras_KalendarzLogika::UlozMiesiac()
{
    // Sets the first week's number, which the row calculation below and later lookups in Dzien
    // subtract.
    Robocze::DzienITydzienRoku(Rok, Miesiac, 1, DzienTygodniaPierwszego, TydzienPierwszego);
    WyczyscZaznaczenia();
    for (auto &row : Tygodnie)
        for (TTydzienKal &c : row) {
            // Cells that the loop below doesn't reach keep Dzien at -1, the mark by which drawing,
            // assigning and saving recognise a place outside the month.
            c.Miesiac = -1;
            c.Dzien = -1;
            for (TPlanDniaKal &p : c.Plany)
                p = TPlanDniaKal{};
            // an extent left from another month would make a stranger cover days
            c.ZasiegMinut = 0;
        }
    const int days = Robocze::DniMiesiaca(Rok, Miesiac);
    for (int i = 1; i <= days; ++i) {
        int dzienTyg = 0, tydzien = 0;
        Robocze::DzienITydzienRoku(Rok, Miesiac, i, dzienTyg, tydzien);
        if (TTydzienKal *c = Komorka(tydzien - TydzienPierwszego + 1, dzienTyg)) {
            c->Miesiac = Miesiac;
            c->Dzien = i;
        }
    }
}

QString TPlanyTras_KalendarzLogika::WeekLabel(int wiersz) const
{
    return QStringLiteral("Tydzień %1").arg(TydzienPierwszego + wiersz - 1);
}

QString TPlanyTras_KalendarzLogika::TytulMiesiaca() const
{
    return velmo::fromCp1250(Robocze::NazwaMiesiaca(Miesiac)) + QLatin1Char(' ')
           + QString::number(Rok);
}

QString TPlanyTras_KalendarzLogika::KodStanu(const TRekBXML_KalendTras *wpis)
{
    // A missing record counts as state 0, the state shown for a day assigned in the grid but not
    // yet saved. The clamp keeps other state numbers inside the table.
    static const char *const kKody[] = {"Lk", "Sv", "Ml", "Mz"};
    const int stan = wpis ? TOOgolnaBazaXML::StanSynchronizacji(*wpis) : 0;
    return Robocze::TekstUI(QString::fromLatin1(kKody[std::clamp(stan, 0, 3)]));
}

velmo::TColor TPlanyTras_KalendarzLogika::KolorStanu(const TRekBXML_KalendTras *wpis)
{
    return TOOgolnaBazaXML::KolorStanuNumer(wpis ? TOOgolnaBazaXML::StanSynchronizacji(*wpis) : 0);
}

// Fills the grid from the calendar entries of the chosen vehicle. It clears the earlier days
// itself but not the month's cells, so UlozMiesiac has to come first, as in OdswiezMiesiac;
// otherwise days without an entry would keep old plans.
void TPlanyTras_KalendarzLogika::WczytajMiesiac()
{
    KalKursorCzekaj busy;
    const std::int64_t first = kalDzienDaty(dataDnia(1));
    const std::int64_t from = first - kDniWstecz;
    const std::int64_t next = first + Robocze::DniMiesiaca(Rok, Miesiac);
    const TRekBXML_KalendTras *latest = nullptr;
    for (const auto &r : Kalendarz.Rekordy) {
        // Without a chosen vehicle nothing is loaded, even if some entry carries the number 0.
        if (SNPojazdu == 0 || r->SN != SNPojazdu)
            continue;
        const std::int64_t day = kalDzienDaty(r->DATA);
        if (day < from || day >= next)
            continue;
        if (day >= first) {
            if (TTydzienKal *c = Dzien(int(day - first) + 1)) {
                c->Plany[0].IdPlanu = r->I_P1;
                c->Plany[0].KodStanu = KodStanu(r.get());
                c->Plany[0].KolorStanu = KolorStanu(r.get());
            }
        } else if (!latest || r->DATA > latest->DATA) {
            // Of the days before the month just the newest entry is kept, because PokrycieDnia
            // stops at the nearest earlier day with a plan and would not look past it.
            latest = r.get();
        }
    }
    for (TTydzienKal &d : DniPoprzedniegoMiesiaca) {
        for (TPlanDniaKal &p : d.Plany)
            p = TPlanDniaKal{};
        d.ZasiegMinut = 0;
        d.Zmieniony = false;
    }
    if (latest && latest->I_P1 > 0) {
        const QDate date = kalDataZCzasu(latest->DATA);
        // Converts the date to a key of 0 or less: the 28th of a 31-day month gives -3, the 31st
        // gives 0.
        const int key = date.day() - Robocze::DniMiesiaca(date.year(), date.month());
        if (key >= -kDniWstecz) {
            TTydzienKal &d = DniPoprzedniegoMiesiaca[size_t(key + kDniWstecz)];
            d.Miesiac = date.month();
            d.Dzien = date.day();
            d.Plany[0].IdPlanu = latest->I_P1;
            d.Plany[0].KodStanu = KodStanu(latest);
            d.Plany[0].KolorStanu = KolorStanu(latest);
        }
    }
    // Names come before reaches, but both need the plan ids placed above. The reaches must be
    // computed last, since the cells hold 0 minutes until then.
    UzupelnijNazwyPlanow();
    PrzeliczZasiegi();
}

// An id with no plan in the table still gets a placeholder name and plain colours, so the day
// shows as occupied rather than empty.
void TPlanyTras_KalendarzLogika::wypelnijNazwe(TPlanDniaKal &slot) const
{
    if (const TRekBXML_PlanTras *p = Plany.PlanWgXID(slot.IdPlanu)) {
        slot.NazwaPlanu = p->NAZWA;
        slot.KolorNapisu = p->I_KN;
        slot.KolorTla = p->I_KT;
    } else {
        slot.NazwaPlanu = kBrakPlanu;
        slot.KolorNapisu = velmo::kKolorCzarny;
        slot.KolorTla = kBialy;
    }
}

void TPlanyTras_KalendarzLogika::UzupelnijNazwyPlanow()
{
    for (auto &row : Tygodnie)
        for (TTydzienKal &c : row) {
            // Clearing the flag here makes freshly loaded days count as unchanged; calling this on
            // an edited grid would make SaZmiany miss the edits.
            c.Zmieniony = false;
            if (c.Plany[0].IdPlanu != 0)
                wypelnijNazwe(c.Plany[0]);
        }
    for (TTydzienKal &d : DniPoprzedniegoMiesiaca)
        if (d.Plany[0].IdPlanu != 0 && Plany.PlanWgXID(d.Plany[0].IdPlanu))
            wypelnijNazwe(d.Plany[0]);
}

// Gives the minutes a plan lasts, counted from the start of its first day. With I_KO set it is
// whole days less one minute, so 2 days give 2879; otherwise it is the largest I_P of the
// checkpoints, or 0 when there are none.
std::int32_t TPlanyTras_KalendarzLogika::ZasiegPlanu(const TRekBXML_PlanTras &plan) const
{
    if (plan.I_KO)
        return plan.I_LD * 1440 - 1;
    std::int32_t last = 0;
    if (plan.Checkpointy)
        for (const TRekBXML_Checkpoint &c : *plan.Checkpointy)
            last = std::max(last, c.I_P);
    return last;
}

// Writes the reach into the cells that start this plan, including the earlier days. When the plan
// is not found, the cells keep the value they had.
void TPlanyTras_KalendarzLogika::PrzeliczZasieg(std::int32_t idPlanu)
{
    const TRekBXML_PlanTras *p = Plany.PlanWgXID(idPlanu);
    if (!p || idPlanu == 0)
        return;
    const std::int32_t extent = ZasiegPlanu(*p);
    for (auto &row : Tygodnie)
        for (TTydzienKal &c : row)
            if (c.Plany[0].IdPlanu == idPlanu)
                c.ZasiegMinut = extent;
    for (TTydzienKal &d : DniPoprzedniegoMiesiaca)
        if (d.Plany[0].IdPlanu == idPlanu)
            d.ZasiegMinut = extent;
}

void TPlanyTras_KalendarzLogika::PrzeliczZasiegi()
{
    // A set, so that a plan used on many days has its reach worked out once.
    std::unordered_set<std::int32_t> ids;
    for (const auto &row : Tygodnie)
        for (const TTydzienKal &c : row)
            if (c.Plany[0].IdPlanu != 0)
                ids.insert(c.Plany[0].IdPlanu);
    for (const TTydzienKal &d : DniPoprzedniegoMiesiaca)
        if (d.Plany[0].IdPlanu != 0)
            ids.insert(d.Plany[0].IdPlanu);
    for (std::int32_t id : ids)
        PrzeliczZasieg(id);
}

void TPlanyTras_KalendarzLogika::OdswiezMiesiac()
{
    UlozMiesiac();
    WczytajMiesiac();
}

// Tells whether a plan begun earlier still runs on this day. The search goes back to the nearest
// day with a plan and judges by that one alone, even if an older plan would last longer.
TPlanyTras_KalendarzLogika::TPokrycie TPlanyTras_KalendarzLogika::PokrycieDnia(int klucz) const
{
    TPokrycie p;
    for (int j = klucz - 1; j >= -kDniWstecz; --j) {
        const TTydzienKal *d = Dzien(j);
        if (!d || d->Plany[0].IdPlanu == 0)
            continue;
        p.kluczPokrywajacy = j;
        // Minutes the plan still has at the start of this day. A 3-day plan of 4319 minutes begun
        // on day 5 leaves 2879 on day 6 (wholly covered), 1439 on day 7 (partly covered) and -1 on
        // day 8 (free).
        p.reszta = d->ZasiegMinut - (klucz - j) * 1440;
        p.pokryty = p.reszta >= 0;
        p.calkowicie = p.reszta >= 1440;
        return p;
    }
    return p;
}

// Decides how a cell looks, in order of precedence: outside the month, wholly covered by an
// earlier plan, then the day's own plan, with a hatched top when an earlier plan ends there.
TPlanyTras_KalendarzLogika::TOpisKomorki TPlanyTras_KalendarzLogika::OpisKomorki(int tydzien,
                                                                                 int dzien) const
{
    TOpisKomorki o;
    const TTydzienKal *c = Komorka(tydzien, dzien);
    if (!c || c->Dzien == -1) {
        o.tlo = kTloPozaMiesiacem;
        return o;
    }
    // The marks are kept per weekday, not per cell, so they apply to the selected week alone.
    const bool marked = tydzien == WybranyTydzien && Schowek[size_t(dzien - 1)].Zaznaczony;
    const auto fill = [marked](velmo::TColor k) {
        return marked ? Robocze::SkalujKolor(k, 90) : k;
    };
    const TPokrycie cover = PokrycieDnia(c->Dzien);
    const TTydzienKal *by = cover.pokryty ? Dzien(cover.kluczPokrywajacy) : nullptr;
    // Returning here hides the day's own plan, if it has one, behind the covering plan.
    // PrzydzielPlan refuses such days by the same test.
    if (by && cover.calkowicie) {
        o.tlo = fill(by->Plany[0].KolorTla);
        o.tloKreskowania = o.tlo;
        o.kreskowanie = Kreskowanie::Calosc;
        return o;
    }
    if (by) {
        o.kreskowanie = Kreskowanie::Gora;
        o.tloKreskowania = fill(by->Plany[0].KolorTla);
    }
    const TPlanDniaKal &own = c->Plany[0];
    if (own.IdPlanu == 0) {
        o.tlo = fill(kBialy);
        return o;
    }
    o.tlo = fill(own.KolorTla);
    o.napis = true;
    o.nazwa = own.NazwaPlanu;
    o.kolorNapisu = own.KolorNapisu;
    // The name moves down when the hatching takes the top of the cell.
    o.napisY = by ? 13 : 7;
    o.ramkaStanu = true;
    o.kodStanu = own.KodStanu;
    o.kolorStanu = own.KolorStanu;
    return o;
}

// Selects the pressed cell and prepares a possible drag. Marks survive a press in the same week,
// so they can still be copied or cut, and are dropped in another week, where they would point at
// different days. The result tells whether the week changed.
bool TPlanyTras_KalendarzLogika::MyszWcisnieta(int tydzien, int wiersz, QPoint punkt)
{
    m_przeciaganie = true;
    m_pierwszyRuch = true;
    m_punktNacisniecia = punkt;
    m_ostatniPrzelaczony = -1;
    const bool otherWeek = tydzien != WybranyTydzien;
    if (otherWeek)
        WyczyscZaznaczenia();
    WybranyTydzien = tydzien;
    // Rows count from 0 and days from 1; a press outside the seven rows stores -1, which makes
    // BiezacaKomorka null.
    WybranyDzien = wiersz >= 0 && wiersz < kDniTygodnia ? wiersz + 1 : -1;
    return otherWeek;
}

bool TPlanyTras_KalendarzLogika::MyszRuch(QPoint punkt, int wiersz)
{
    if (!m_przeciaganie)
        return false;
    bool repaint = false;
    if (m_pierwszyRuch) {
        // Movement of up to 3 pixels on both axes still counts as a click and leaves the marks
        // alone; the fourth pixel on either axis starts the drag.
        if (std::abs(punkt.x() - m_punktNacisniecia.x()) <= 3
            && std::abs(punkt.y() - m_punktNacisniecia.y()) <= 3)
            return false;
        m_pierwszyRuch = false;
        WyczyscZaznaczenia();
        repaint = true;
    }
    const int day = wiersz + 1;
    // A day flips once when the pointer enters it, not on each move within it. Dragging from day 2
    // to 3 and back to 2 marks 2, marks 3, then unmarks 2.
    if (day >= 1 && day <= kDniTygodnia && day != m_ostatniPrzelaczony) {
        Schowek[size_t(day - 1)].Zaznaczony = !Schowek[size_t(day - 1)].Zaznaczony;
        m_ostatniPrzelaczony = day;
        repaint = true;
    }
    return repaint;
}

// Returns the id of the chosen plan, or 0 when the hook is absent, nothing was chosen or the index
// is out of range. The names follow the table's order, so the index leads straight back to the
// record.
std::int32_t TPlanyTras_KalendarzLogika::WybierzPlan()
{
    QStringList names;
    for (const auto &p : Plany.Rekordy)
        names << p->NAZWA;
    const int chosen = Haki.wybierzZListy ? Haki.wybierzZListy(names) : -1;
    if (chosen < 0 || chosen >= int(Plany.Rekordy.size()))
        return 0;
    return Plany.Rekordy[size_t(chosen)]->XID;
}

bool TPlanyTras_KalendarzLogika::PrzydzielPlan()
{
    // Ends the drag, so that mouse moves arriving after the list closes don't flip marks.
    m_przeciaganie = false;
    TTydzienKal *c = BiezacaKomorka();
    // A day that an earlier plan covers in part may still get its own plan; one covered for the
    // whole day may not.
    if (!c || c->Dzien == -1 || PokrycieDnia(c->Dzien).calkowicie)
        return false;
    const std::int32_t id = WybierzPlan();
    if (id == 0)
        return false;
    TPlanDniaKal &slot = c->Plany[0];
    slot.IdPlanu = id;
    slot.KodStanu = KodStanu(nullptr);
    slot.KolorStanu = KolorStanu(nullptr);
    if (const TRekBXML_PlanTras *p = Plany.PlanWgXID(id)) {
        slot.NazwaPlanu = p->NAZWA;
        slot.KolorNapisu = p->I_KN;
        slot.KolorTla = p->I_KT;
    } else {
        slot.NazwaPlanu = QStringLiteral("???");
    }
    c->Zmieniony = true;
    // The cell's reach belongs to the plan it held before, and the cover of the following days is
    // computed from it, so it must be updated with the id.
    PrzeliczZasieg(id);
    return true;
}

// Takes the marked days of the selected week into the clipboard, one slot per weekday. Unmarked
// slots lose their earlier copy, so copying with nothing marked empties the clipboard.
void TPlanyTras_KalendarzLogika::Kopiuj()
{
    if (WybranyTydzien < 1 || WybranyTydzien > kTygodnie)
        return;
    for (int d = 1; d <= kDniTygodnia; ++d) {
        TSchowekKal &s = Schowek[size_t(d - 1)];
        s.Kopia.Plany[0].IdPlanu = 0;
        s.JestKopia = false;
        if (s.Zaznaczony) {
            s.Kopia = *Komorka(WybranyTydzien, d);
            s.JestKopia = true;
        }
    }
}

void TPlanyTras_KalendarzLogika::Wytnij()
{
    if (WybranyTydzien < 1 || WybranyTydzien > kTygodnie)
        return;
    for (TSchowekKal &s : Schowek)
        for (TPlanDniaKal &p : s.Kopia.Plany)
            p.IdPlanu = 0;
    Kopiuj();
    for (int d = 1; d <= kDniTygodnia; ++d) {
        if (!Schowek[size_t(d - 1)].Zaznaczony)
            continue;
        TTydzienKal *c = Komorka(WybranyTydzien, d);
        // Clearing the id is enough: drawing and the cover search ignore the rest of a cell whose
        // plan id is 0. The flag set below makes saving delete the day's entry.
        for (TPlanDniaKal &p : c->Plany)
            p.IdPlanu = 0;
        c->Zmieniony = true;
    }
}

// Pastes from the selected day on, starting with the first copied weekday and ending at the first
// gap or the end of the week. With copies from days 2, 3 and 5 and day 4 selected, 2 goes to 4 and
// 3 to 5; the gap at 4 ends it.
void TPlanyTras_KalendarzLogika::Wklej()
{
    if (!BiezacaKomorkaPoprawna())
        return;
    int first = -1;
    for (int i = 0; i < kDniTygodnia; ++i)
        if (Schowek[size_t(i)].JestKopia) {
            first = i;
            break;
        }
    if (first < 0)
        return;
    for (int d = WybranyDzien, e = first; d <= kDniTygodnia && e < kDniTygodnia; ++d, ++e) {
        const TSchowekKal &s = Schowek[size_t(e)];
        if (!s.JestKopia)
            break;
        TTydzienKal *c = Komorka(WybranyTydzien, d);
        TPlanDniaKal &slot = c->Plany[0];
        const TPlanDniaKal &from = s.Kopia.Plany[0];
        // A marked day without a plan was copied too, and pasting it empties the target day.
        slot.IdPlanu = from.IdPlanu;
        slot.NazwaPlanu = from.NazwaPlanu;
        slot.KolorNapisu = from.KolorNapisu;
        slot.KolorTla = from.KolorTla;
        slot.KodStanu = KodStanu(nullptr);
        slot.KolorStanu = KolorStanu(nullptr);
        c->ZasiegMinut = s.Kopia.ZasiegMinut;
        c->Zmieniony = true;
    }
}

bool TPlanyTras_KalendarzLogika::SaZmiany() const
{
    for (const auto &row : Tygodnie)
        for (const TTydzienKal &c : row)
            if (c.Zmieniony)
                return true;
    return false;
}

// Replaces the calendar entries of the changed days: the old ones are deleted on the server, then
// in the table, and a new one is added for a day that has a plan. A day emptied in the grid
// therefore just loses its entry.
bool TPlanyTras_KalendarzLogika::ZapiszZmiany()
{
    KalKursorCzekaj busy;
    std::vector<TTydzienKal *> changed;
    std::unordered_set<std::int64_t> days;
    for (auto &row : Tygodnie)
        for (TTydzienKal &c : row)
            if (c.Zmieniony && c.Dzien != -1) {
                changed.push_back(&c);
                days.insert(kalDzienDaty(dataDnia(c.Dzien)));
            }
    std::unordered_set<const TRekBXML_KalendTras *> gathered;
    std::vector<TRekBXML_KalendTras *> onServer;
    for (const auto &r : Kalendarz.Rekordy)
        if (r->SN == SNPojazdu && days.contains(kalDzienDaty(r->DATA))) {
            gathered.insert(r.get());
            if (r->XID > 0)
                onServer.push_back(r.get());
        }
    // The server goes first. If it refuses, the table is still untouched and the days stay
    // flagged, so the save can be repeated.
    if (!onServer.empty() && Kalendarz.UsunNaSerwerze(onServer) != 200) {
        Robocze::KomunikatOkna(0, 0, kBladZapisu, QStringLiteral("Uwaga"));
        return false;
    }
    // The pointers serve as identities, so exactly the entries gathered above go; onServer must
    // not be used after this.
    Kalendarz.UsunJesli([&](const TRekBXML_KalendTras &r) { return gathered.contains(&r); });
    const QString sn = QString::number(SNPojazdu);
    for (TTydzienKal *c : changed) {
        if (c->Plany[0].IdPlanu == 0)
            continue;
        auto r = Kalendarz.NowyRekord();
        r->SN = SNPojazdu;
        r->DATA = dataDnia(c->Dzien);
        r->I_P1 = c->Plany[0].IdPlanu;
        r->NAZWA = QString(sn + QLatin1Char(';') + velmo::fromCp1250(Robocze::DataTekst2(r->DATA)))
                           .left(kNazwa);
        r->XMODDATA = TOOgolnaBazaXML::CzasZmiany();
        // A new entry gets a local id, which is negative until the server assigns one; the export
        // picks entries by that sign.
        r->XID = Kalendarz.NoweLokalneXID();
        Kalendarz.Dodaj(std::move(r));
    }
    Kalendarz.Sortuj();
    // the table in memory holds the new entries either way; a file that could not be written
    // keeps the days changed, so the next save writes them again
    if (!Kalendarz.Zapisz())
        return false;
    for (TTydzienKal *c : changed)
        c->Zmieniony = false;
    for (auto &row : Tygodnie)
        for (TTydzienKal &c : row)
            c.Zmieniony = false;
    return true;
}

// True means the caller may go on: either nothing was changed or the changes were saved.
bool TPlanyTras_KalendarzLogika::ZapiszJesliTrzeba()
{
    return !SaZmiany() || ZapiszZmiany();
}

void TPlanyTras_KalendarzLogika::przeladujTabele()
{
    Kalendarz.Wczytaj();
    Plany.Wczytaj();
}

// Rebuilds the grid from the files, which discards unsaved days; the callers therefore save before
// they open the editor.
void TPlanyTras_KalendarzLogika::poEdytorze()
{
    przeladujTabele();
    OdswiezMiesiac();
}

void TPlanyTras_KalendarzLogika::UtworzNowyPlan()
{
    if (!ZapiszJesliTrzeba())
        return;
    if (Haki.edytor)
        Haki.edytor(TrybEdytora::NowyPlan, 0);
    poEdytorze();
}

void TPlanyTras_KalendarzLogika::EdycjaPlanow()
{
    if (!ZapiszJesliTrzeba())
        return;
    if (Haki.edytor)
        Haki.edytor(TrybEdytora::PierwszyPlan, 0);
    poEdytorze();
}

// Opens the plan in preview mode without saving or reloading, so unsaved days stay in the grid.
void TPlanyTras_KalendarzLogika::PokazPlan()
{
    const TTydzienKal *c = BiezacaKomorka();
    if (!c || c->Dzien == -1 || c->Plany[0].IdPlanu == 0)
        return;
    if (Haki.edytor)
        Haki.edytor(TrybEdytora::Podglad, c->Plany[0].IdPlanu);
}

// True when an entry of another vehicle, or of another day of this vehicle, uses the plan. It
// reads the table, not the grid, so pending edits must be saved beforehand.
bool TPlanyTras_KalendarzLogika::PlanUzywanyGdzieIndziej(std::int32_t idPlanu, int klucz) const
{
    const std::int64_t day = kalDzienDaty(dataDnia(klucz));
    for (const auto &r : Kalendarz.Rekordy)
        if (r->I_P1 == idPlanu && (r->SN != SNPojazdu || kalDzienDaty(r->DATA) != day))
            return true;
    return false;
}

// Edits the selected day's plan. When the plan is used elsewhere too, the user is asked and the
// day gets its own copy, so that the edit leaves the other days alone.
void TPlanyTras_KalendarzLogika::ModyfikujPlan()
{
    if (!ZapiszJesliTrzeba())
        return;
    TTydzienKal *c = BiezacaKomorka();
    if (!c || c->Dzien == -1 || c->Plany[0].IdPlanu == 0)
        return;
    if (PlanUzywanyGdzieIndziej(c->Plany[0].IdPlanu, c->Dzien)) {
        if (!Robocze::Potwierdz(kPytanieKopii))
            return;
        const std::int32_t copy = KopiujPlan(c->Plany[0].IdPlanu);
        if (copy == 0)
            return;
        c->Plany[0].IdPlanu = copy;
        c->Zmieniony = true;
        // The day is saved with the copy's id before the editor opens, because the reload
        // afterwards would otherwise bring the old id back.
        if (!ZapiszZmiany())
            return;
    }
    if (Haki.edytor)
        Haki.edytor(TrybEdytora::Edycja, c->Plany[0].IdPlanu);
    poEdytorze();
}

// Builds the name of a copy from the part before the suffix and the highest number in use plus
// one. With "Trasa" and "Trasa (mod:002)" in the table, a copy of either becomes "Trasa
// (mod:003)"; the first copy gets 001.
QString TPlanyTras_KalendarzLogika::NazwaKopii(const QString &nazwa) const
{
    static const QString kMod = QStringLiteral(" (mod:");
    const auto baseOf = [](const QString &n) {
        const qsizetype at = n.indexOf(kMod);
        return at < 0 ? n : n.left(at);
    };
    const QString base = baseOf(nazwa);
    int n = 0;
    for (const auto &p : Plany.Rekordy) {
        const qsizetype at = p->NAZWA.indexOf(kMod);
        if (at < 0 || p->NAZWA.left(at) != base)
            continue;
        bool ok = false;
        const int v = p->NAZWA.mid(at + kMod.size(), 3).toInt(&ok);
        if (ok)
            n = std::max(n, v);
    }
    const QString cut = base.size() >= 30 ? base.left(29) : base;
    return cut + kMod + QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0')) + QLatin1Char(')');
}

std::int32_t TPlanyTras_KalendarzLogika::KopiujPlan(std::int32_t idPlanu)
{
    const TRekBXML_PlanTras *src = Plany.PlanWgXID(idPlanu);
    if (!src)
        return 0;
    auto p = Plany.NowyRekord();
    p->DATA = Teraz();
    p->XID = Plany.NoweLokalneXID();
    p->SN = src->SN;
    p->I_KT = src->I_KT;
    p->I_KN = src->I_KN;
    p->I_KO = src->I_KO;
    p->I_LD = src->I_LD;
    p->Checkpointy = src->Checkpointy;
    p->NAZWA = NazwaKopii(src->NAZWA);
    // Read before the record is moved into the table, after which p is empty.
    const std::int32_t id = p->XID;
    Plany.Dodaj(std::move(p));
    Plany.Sortuj();
    if (!Plany.Zapisz())
        return 0;
    return id;
}

// The window runs from one month back to IloscMiesiecy months ahead, or 3 when that text is not a
// number. On 15 May the default gives 15 April to 15 August.
void TPlanyTras_KalendarzLogika::OknoSynchronizacji(TDateTime &od, TDateTime &do_) const
{
    bool ok = false;
    int months = IloscMiesiecy.trimmed().toInt(&ok);
    if (!ok)
        months = 3;
    const QDateTime now = velmo::toQDateTime(Teraz());
    od = velmo::fromQDateTime(now.addMonths(-1));
    do_ = velmo::fromQDateTime(now.addMonths(months));
}

// Collects what the export sends: the entries in the window and the plans they use. A full
// synchronisation takes them regardless of id, otherwise just those with negative, local ids. The
// lists point into the tables, so these must not be reloaded while the lists are in use.
void TPlanyTras_KalendarzLogika::ZbierzDoEksportu(TDateTime od, TDateTime do_,
                                                  std::vector<TRekBXML_KalendTras *> &wpisy,
                                                  std::vector<TRekBXML_PlanTras *> &plany)
{
    wpisy.clear();
    plany.clear();
    std::unordered_set<const TRekBXML_PlanTras *> taken;
    for (const auto &r : Kalendarz.Rekordy) {
        if (r->DATA < od || r->DATA > do_ || !(SynchroWszystkich || r->XID < 0))
            continue;
        wpisy.push_back(r.get());
        for (std::int32_t id : {r->I_P1, r->I_P2, r->I_P3, r->I_P4}) {
            // Id 0 means no plan; in the partial mode a positive id is skipped too, as that plan
            // already has a server id.
            if (SynchroWszystkich ? id == 0 : id >= 0)
                continue;
            TRekBXML_PlanTras *p = Plany.PlanWgXID(id);
            if (!p || taken.contains(p))
                continue;
            taken.insert(p);
            // Remembers the id from before sending, so that EksportNaSerwer can see which plans
            // received a new one.
            p->PoprzedniXID = p->XID;
            plany.push_back(p);
        }
    }
}

namespace {
void kalKomunikatStatusu(int status, const QString &prefix)
{
    if (status == 220)
        Robocze::KomunikatOkna(
                0, 0, QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                QStringLiteral("Usługa niedozwolona"));
    else
        Robocze::KomunikatOkna(0, 0, prefix + QString::number(status), QStringLiteral("Uwaga"));
}
} // namespace

// Sends the plans first and the calendar second, because the entries must refer to plans by the
// ids the server gave them.
void TPlanyTras_KalendarzLogika::EksportNaSerwer()
{
    if (!Robocze::Potwierdz())
        return;
    if (!ZapiszJesliTrzeba())
        return;
    {
        KalKursorCzekaj busy;
        TDateTime od = 0, do_ = 0;
        OknoSynchronizacji(od, do_);
        std::vector<TRekBXML_KalendTras *> entries;
        std::vector<TRekBXML_PlanTras *> plans;
        int planStatus = 0;
        int calStatus = -1;
        try {
            ZbierzDoEksportu(od, do_, entries, plans);
            planStatus = plans.empty() ? 200 : Plany.WyslijNaSerwer(&plans);
            if (planStatus == 200 || planStatus == 1) {
                for (const TRekBXML_PlanTras *p : plans)
                    if (p->PoprzedniXID != p->XID)
                        Kalendarz.ZamienIdPlanu(p->PoprzedniXID, p->XID);
                Kalendarz.Sortuj();
                // The entries are not sent when the file with the new ids could not be written;
                // status 0 reports that as an export error.
                if (!Kalendarz.Zapisz())
                    calStatus = 0;
                else
                    calStatus = Kalendarz.WyslijNaSerwer(&entries);
            }
        } catch (...) {
            // An accepted plan status means the exception came from the calendar stage, so the
            // failure is charged to that stage and not to the plans.
            if (planStatus == 200 || planStatus == 1)
                calStatus = 0;
            else
                planStatus = 0;
        }
        // The busy scope is still open while the messages below wait for the user, so the cursor
        // is restored by hand.
        Robocze::KursorDomyslny();
        if (planStatus == 200 || planStatus == 1) {
            if (calStatus == 200)
                Robocze::KomunikatOkna(0, 0, QStringLiteral("Eksport wykonany pomyślnie"),
                                       QStringLiteral("Wykonano"));
            else if (calStatus != 1)
                kalKomunikatStatusu(calStatus, QStringLiteral("Błąd eksportu: "));
        } else {
            kalKomunikatStatusu(planStatus, QStringLiteral("Błąd eksportu: "));
        }
    }
    OdswiezMiesiac();
}

// Finds plans with a server id that the server no longer reports and turns them back into local
// ones. The marks are cleared first, so a plan left unmarked after the download is one that was
// not there.
bool TPlanyTras_KalendarzLogika::SprawdzPlanyNaSerwerze()
{
    for (const auto &p : Plany.Rekordy)
        if (p->XID > 0)
            p->NaSerwerze = false;
    int status = 0;
    try {
        status = Plany.PobierzZmianyZSerwera(QStringLiteral("1"), 0, 0);
    } catch (...) {
        status = 0;
    }
    if (status != 200) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Błąd importu planów"),
                               QStringLiteral("Uwaga"));
        return false;
    }
    // the plans' import gives the calendar file the server's ids of matched local plans: work on
    // that file, not on the copy read before it
    Kalendarz.Wczytaj();
    bool any = false;
    for (const auto &p : Plany.Rekordy) {
        if (p->XID <= 0 || p->NaSerwerze)
            continue;
        const std::int32_t local = Plany.NoweLokalneXID();
        // The entries are switched while p still holds the old id; overwriting it first would
        // leave them pointing at an id no plan has.
        Kalendarz.ZamienIdPlanu(p->XID, local);
        p->XDATA = 0;
        p->XID = local;
        any = true;
    }
    if (any) {
        Kalendarz.Sortuj();
        Plany.Sortuj();
        Kalendarz.Zapisz();
        Plany.Zapisz();
    }
    return true;
}

// Unsaved days are written before the download, since the tables and the grid are read again at
// the end, whether the import succeeded or not.
void TPlanyTras_KalendarzLogika::ImportZSerwera()
{
    if (!ZapiszJesliTrzeba())
        return;
    if (!Robocze::Potwierdz())
        return;
    {
        KalKursorCzekaj busy;
        TDateTime od = 0, do_ = 0;
        OknoSynchronizacji(od, do_);
        int status = 0;
        try {
            status = Kalendarz.PobierzZmianyZSerwera(QString(), od, do_);
        } catch (...) {
            status = 0;
        }
        if (status == 200) {
            // The plans are checked in a full synchronisation only. If that check fails, it has
            // already shown its own message, so the success message is left out.
            if (!SynchroWszystkich || SprawdzPlanyNaSerwerze())
                Robocze::KomunikatOkna(0, 0, QStringLiteral("Import zakończony"),
                                       QStringLiteral("Wykonano"));
        } else {
            kalKomunikatStatusu(status, QStringLiteral("Błąd importu: "));
        }
    }
    przeladujTabele();
    OdswiezMiesiac();
}

void TPlanyTras_KalendarzLogika::PoprzedniMiesiac()
{
    // A failed save keeps the month as it is, with the changed days still in the grid.
    if (!ZapiszJesliTrzeba())
        return;
    if (--Miesiac < 1) {
        Miesiac = 12;
        --Rok;
    }
    OdswiezMiesiac();
}

void TPlanyTras_KalendarzLogika::NastepnyMiesiac()
{
    if (!ZapiszJesliTrzeba())
        return;
    if (++Miesiac > 12) {
        Miesiac = 1;
        ++Rok;
    }
    OdswiezMiesiac();
}

void TPlanyTras_KalendarzLogika::WybranoPojazd(std::int32_t id, std::int32_t sn,
                                               const QString &nazwa)
{
    if (id <= 0)
        return;
    // The vehicle's number has to be set before the refresh, because WczytajMiesiac selects
    // entries by SNPojazdu.
    IdPojazdu = id;
    SNPojazdu = sn;
    NazwaPojazdu = nazwa;
    OdswiezMiesiac();
}

// False when pending changes could not be saved; they are then still in the grid.
bool TPlanyTras_KalendarzLogika::Zamknij()
{
    return ZapiszJesliTrzeba();
}
