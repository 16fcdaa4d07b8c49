/*
 * Edits one route plan at a time on a working copy of its checkpoints and saves it back into the
 * plan table. WczytajPlan fills the working fields from the record named by IdPlanu; edits mark
 * them as pending through ZastosujWlaczony, and ZapiszPlan writes them back. Actions that switch
 * plans or talk to the server therefore apply pending edits first. Checkpoint times count minutes
 * from the start of the plan's first day, so 1440 and above lie on later days, while the
 * checkpoint dialog works within one day. When a plan's id changes, the calendar entries and
 * IdPlanu must follow it.
 */
#include "planning/PlanyTras_DefLogika.h"

#include "core/Numbers.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "planning/ObszaryPomoce.h"
#include "platform/UiServices.h"
#include "tables/BXML_KalendTras.h"
#include "tables/ExpImpXML.h"

#include <QFileInfo>

#include <set>

using velmo::TColor;

namespace {

constexpr int kDzien = 1440;

QString czas(std::int32_t minuty)
{
    // Drops the day: minute 1500 is shown as the time of minute 60.
    return QString::fromLatin1(Robocze::MinutyNaGGMM(minuty % kDzien));
}

} // namespace

TPlanyTras_DefLogika::TPlanyTras_DefLogika(const QString &folder, THaki haki)
    : Haki(std::move(haki))
    , Tabela(nullptr, folder)
{
    // The table must be loaded before the histories are collected from its checkpoints.
    Tabela.Wczytaj();
    ZbierzHistorieOpisow();
}

TPlanyTras_DefLogika::~TPlanyTras_DefLogika() = default;

QString TPlanyTras_DefLogika::folder() const
{
    return QFileInfo(Tabela.PlikXML).path() + QLatin1Char('/');
}

QString TPlanyTras_DefLogika::nazwaObszaru(std::int32_t id) const
{
    // Names are cut to kNazwa characters whichever source gives them.
    if (Haki.nazwaObszaru)
        return Haki.nazwaObszaru(id).left(kNazwa);
    return OCacheDanychB ? OCacheDanychB->NazwaObszaruWgIdSrv(id).left(kNazwa) : QString();
}

void TPlanyTras_DefLogika::ZbierzHistorieOpisow()
{
    for (QStringList &h : HistoriaOpisow)
        h.clear();
    std::array<std::set<QString>, 3> seen;
    for (const auto &p : Tabela.Rekordy) {
        if (!p->Checkpointy)
            continue;
        for (const TRekBXML_Checkpoint &c : *p->Checkpointy) {
            const QString *texts[3] = {&c.S_A, &c.S_B, &c.S_C};
            // Each of the three description columns has its own set. The upper-cased text decides
            // whether it is new, and the first spelling met is the one kept.
            for (int k = 0; k < 3; ++k)
                if (seen[size_t(k)].insert(texts[k]->toUpper()).second)
                    HistoriaOpisow[size_t(k)].append(*texts[k]);
        }
    }
}

void TPlanyTras_DefLogika::Pokaz()
{
    WczytajPlan();
}

void TPlanyTras_DefLogika::DanePlanu(std::int32_t xid, QString &nazwa, TColor &napis,
                                     TColor &tlo) const
{
    // An unknown id gives an empty name, text colour 0 and the table's no-background colour, so
    // the fields show nothing of the plan before.
    const TRekBXML_PlanTras *p = Tabela.PlanWgXID(xid);
    nazwa = p ? p->NAZWA : QString();
    napis = p ? p->I_KN : 0;
    tlo = p ? p->I_KT : TOBXML_PlanyTras::kKolorBezTla;
}

std::int32_t TPlanyTras_DefLogika::PierwszyPlan() const
{
    // 0 stands for no plan, as it does in the result of NowyPlan.
    return Tabela.Rekordy.empty() ? 0 : Tabela.Rekordy.front()->XID;
}

void TPlanyTras_DefLogika::ustawSzerokosci()
{
    // Both layouts add up to 320, so switching the kind moves the border between the columns
    // without changing their total width.
    SzerokoscKol1 = BezCzasow ? 60 : 160;
    SzerokoscKol2 = BezCzasow ? 260 : 160;
}

void TPlanyTras_DefLogika::WczytajPlan()
{
    // Replaces the working copy without asking, so edits still pending are lost here; callers that
    // switch plans run ZastosujOczekujace beforehand.
    Checkpointy.clear();
    DanePlanu(IdPlanu, Nazwa, KolorNapisu, KolorTla);
    const TRekBXML_PlanTras *p = Plan();
    if (!p) {
        PrzyciskiPlanuWlaczone = false;
        ZastosujWlaczony = false;
        StanSynchronizacji.clear();
        KolorStanuSynchronizacji = kKolorStanu;
        return;
    }
    // the working list is empty: the kind box asks nothing
    BezCzasow = p->I_KO;
    ustawSzerokosci();
    // The day count belongs to plans without times; for a timed plan the field stays blank.
    IloscDni = p->I_KO ? QString::number(p->I_LD) : QString();
    if (p->Checkpointy)
        for (const TRekBXML_Checkpoint &c : *p->Checkpointy)
            wstawWgPrzyjazdu(nowyElement(c));
    OznaczKolizje();
    // Filling the fields is not an edit, so nothing is pending after a load.
    ZastosujWlaczony = false;
    PokazStanSynchronizacji();
    PrzyciskiPlanuWlaczone = true;
}

TRekCheckpointEdycji TPlanyTras_DefLogika::nowyElement(const TRekBXML_Checkpoint &c) const
{
    TRekCheckpointEdycji e;
    e.Checkpoint = c;
    e.NazwaObszaru = nazwaObszaru(c.I_O);
    return e;
}

void TPlanyTras_DefLogika::wstawWgPrzyjazdu(TRekCheckpointEdycji item)
{
    // Goes before the first later arrival, hence after equal ones: with arrivals 480 and 600, a
    // new 600 becomes the third. Loading a plan thus keeps the stored order of equal arrivals, and
    // a start point with -1 comes before all timed arrivals.
    auto at = std::find_if(Checkpointy.begin(), Checkpointy.end(),
                           [&](const auto &e) { return e.Checkpoint.I_P > item.Checkpoint.I_P; });
    Checkpointy.insert(at, std::move(item));
}

void TPlanyTras_DefLogika::OznaczKolizje()
{
    if (Checkpointy.empty() || BezCzasow)
        return;
    // Old marks are cleared first, since a removed or moved neighbour may have resolved a
    // collision.
    for (auto &e : Checkpointy)
        e.PrzyjazdKoliduje = e.WyjazdKoliduje = false;
    // Compares neighbours: a departure at 620 before an arrival at 600 marks both cells, while 600
    // and 600 do not collide. An end point's departure of -1 cannot exceed an arrival.
    for (std::size_t i = 0; i + 1 < Checkpointy.size(); ++i)
        if (Checkpointy[i].Checkpoint.I_K > Checkpointy[i + 1].Checkpoint.I_P) {
            Checkpointy[i].WyjazdKoliduje = true;
            Checkpointy[i + 1].PrzyjazdKoliduje = true;
        }
}

void TPlanyTras_DefLogika::PokazStanSynchronizacji()
{
    const TRekBXML_PlanTras *p = Plan();
    if (!p)
        return;
    // An id of 0 or below was given locally, so the dates are not compared for it. Otherwise an
    // XDATA later than XMODDATA means a newer server record, and an earlier one means local
    // changes.
    if (p->XID <= 0) {
        StanSynchronizacji = QStringLiteral("Lokalny");
        KolorStanuSynchronizacji = velmo::kolorRGB(224, 252, 252);
    } else if (p->XMODDATA < p->XDATA) {
        StanSynchronizacji = QStringLiteral("Zmodyfikowany zdalnie");
        KolorStanuSynchronizacji = velmo::kolorRGB(255, 189, 73);
    } else if (p->XMODDATA > p->XDATA) {
        StanSynchronizacji = QStringLiteral("Zmodyfikowany lokalnie");
        KolorStanuSynchronizacji = velmo::kolorRGB(187, 255, 192);
    } else {
        StanSynchronizacji = QStringLiteral("Zsynchronizowany");
        KolorStanuSynchronizacji = velmo::kolorRGB(255, 251, 240);
    }
}

void TPlanyTras_DefLogika::ZmienionoNazwe(const QString &text)
{
    Nazwa = text;
    ZastosujWlaczony = true;
}

void TPlanyTras_DefLogika::ZmienionoIloscDni(const QString &text)
{
    IloscDni = text;
    ZastosujWlaczony = true;
}

bool TPlanyTras_DefLogika::ZmienRodzaj(bool zaznaczony)
{
    if (TylkoPodglad)
        return false; // the kind box is locked when only viewing
    BezCzasow = zaznaczony;
    // Checkpoints of one kind do not fit the other, so a change of kind empties the list after
    // confirmation; an empty list needs no question.
    if (!BlokadaZmianyRodzaju && !Checkpointy.empty()) {
        if (Robocze::Potwierdz(kPytanieRodzaj)) {
            Checkpointy.clear();
        } else {
            BlokadaZmianyRodzaju = true;
            // Calls itself to restore the former kind and column widths. The lock keeps this inner
            // call from asking the same question again and from clearing the checkpoints.
            ZmienRodzaj(!zaznaczony);
            BlokadaZmianyRodzaju = false;
            return false;
        }
    }
    // Comes after the question, so that refusing the change from an untimed to a timed plan leaves
    // the day count in place.
    if (!BezCzasow)
        IloscDni.clear();
    ustawSzerokosci();
    return true;
}

void TPlanyTras_DefLogika::WybierzKolorTla()
{
    if (TylkoPodglad || !Haki.wybierzKolor)
        return;
    // An empty result means that no colour was chosen; the old colour stays and nothing becomes
    // pending.
    if (const auto c = Haki.wybierzKolor(KolorTla)) {
        KolorTla = *c;
        ZastosujWlaczony = true;
    }
}

void TPlanyTras_DefLogika::WybierzKolorNapisu()
{
    if (TylkoPodglad || !Haki.wybierzKolor)
        return;
    if (const auto c = Haki.wybierzKolor(KolorNapisu)) {
        KolorNapisu = *c;
        ZastosujWlaczony = true;
    }
}

void TPlanyTras_DefLogika::ZapiszPlan()
{
    if (TylkoPodglad)
        return;
    TRekBXML_PlanTras *p = Plan();
    if (!p)
        return;
    p->NAZWA = Nazwa.left(kNazwa);
    p->I_KT = KolorTla;
    p->I_KN = KolorNapisu;
    p->I_KO = BezCzasow;
    // Text that is blank, unreadable, zero or negative is stored as 1 day. Timed plans have a
    // blank field and so store 1 too.
    p->I_LD = velmo::parseInt32(QStringView(IloscDni).trimmed()).value_or(0);
    if (p->I_LD <= 0)
        p->I_LD = 1;
    // This stamp is what PokazStanSynchronizacji compares with XDATA to tell a local change.
    p->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*p);
    if (!p->Checkpointy)
        p->Checkpointy.emplace();
    // The stored list is replaced as a whole, in the order of the working list. The name and area
    // centre that the editor keeps with each item are not written.
    p->Checkpointy->clear();
    for (const auto &e : Checkpointy)
        p->Checkpointy->push_back(e.Checkpoint);
    Tabela.Sortuj();
    if (!Tabela.Zapisz())
        return; // the table base told of the failed save; the changes stay pending
    PokazStanSynchronizacji();
    ZastosujWlaczony = false;
}

void TPlanyTras_DefLogika::ZastosujOczekujace()
{
    if (ZastosujWlaczony)
        ZapiszPlan();
}

void TPlanyTras_DefLogika::Zamknij()
{
    // Closing saves pending edits without asking; a window opened for viewing has nothing to
    // apply.
    if (!TylkoPodglad)
        ZastosujOczekujace();
}

std::int32_t TPlanyTras_DefLogika::NowyPlan()
{
    if (!Haki.zapytajTekst)
        return 0;
    const auto name = Haki.zapytajTekst(QStringLiteral("Podaj nazwę planu"), kNazwa);
    if (!name)
        return 0;
    // Names must be unique, so a taken one is refused before any record is made.
    if (Tabela.IndeksWgNazwy(*name) >= 0) {
        velmo::ui().showMessage(QStringLiteral("Plan o takiej nazwie już istnieje"),
                                QStringLiteral("Nie można dodać"));
        return 0;
    }
    auto r = Tabela.NowyRekord();
    r->DATA = TOOgolnaBazaXML::CzasZmiany();
    r->NAZWA = name->left(kNazwa);
    r->XID = Tabela.NoweLokalneXID();
    // Copied now because r is empty once it has been moved into the table.
    const std::int32_t xid = r->XID;
    Tabela.Dodaj(std::move(r));
    Tabela.Sortuj();
    if (!Tabela.Zapisz()) {
        // Takes the unsaved plan out of memory again, so the table matches its file. It is looked
        // up by id because sorting may have changed its position.
        Tabela.UsunJesli([xid](const TRekBXML_PlanTras &p) { return p.XID == xid; });
        return 0;
    }
    return xid;
}

void TPlanyTras_DefLogika::PrzyciskNowyPlan()
{
    if (TylkoPodglad)
        return;
    // Pending edits belong to the plan still named by IdPlanu, so they must be saved before the id
    // changes. They stay saved even if the user then gives no name.
    ZastosujOczekujace();
    const std::int32_t xid = NowyPlan();
    if (xid == 0)
        return;
    IdPlanu = xid;
    WczytajPlan();
}

void TPlanyTras_DefLogika::WybierzPlan()
{
    if (!Haki.wybierzZListy)
        return;
    // Must come before the names are collected: saving sorts the table, and the chosen index is
    // used as a position in it.
    ZastosujOczekujace();
    QStringList names;
    for (const auto &p : Tabela.Rekordy)
        names << p->NAZWA;
    const int i = Haki.wybierzZListy(names);
    if (i < 0 || i >= Tabela.LiczbaRekordow())
        return;
    IdPlanu = Tabela.Rekord(i)->XID;
    WczytajPlan();
}

void TPlanyTras_DefLogika::UsunPlan()
{
    if (TylkoPodglad)
        return;
    TRekBXML_PlanTras *p = Plan();
    if (!p || !Robocze::Potwierdz())
        return;
    TOBXML_KalendTras calendar(nullptr, folder());
    if (!calendar.Wczytaj())
        return; // a calendar that cannot be read cannot tell which days use the plan
    QString uses;
    for (const auto &e : calendar.Rekordy) {
        // every plan of the day counts: a day must never keep the id of a plan that is gone
        if (e->I_P1 != p->XID && e->I_P2 != p->XID && e->I_P3 != p->XID && e->I_P4 != p->XID)
            continue;
        const QString vehicle = Haki.nazwaPojazdu
                                        ? Haki.nazwaPojazdu(e->SN)
                                        : (OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(e->SN)
                                                         : QString::number(e->SN));
        uses += QStringLiteral("\n\r") + vehicle + QLatin1Char(' ')
                + QString::fromLatin1(Robocze::DataTekst2(e->DATA));
    }
    if (!uses.isEmpty()) {
        velmo::ui().showMessage(
                QStringLiteral("Nie można usunąć planu, gdyż wykorzystywany jest w kalendarzu")
                        + uses,
                QStringLiteral("Uwaga"));
        return;
    }
    // Counts as success when the server is not asked, so a local plan, or one the user wants
    // removed here alone, goes on to the local deletion.
    int status = 200;
    if (p->XID > 0 && Robocze::Potwierdz(QStringLiteral("Czy usunąć również z serwera?")))
        status = Tabela.UsunNaSerwerze({p});
    if (status != 200)
        return; // the plan stays, without a message
    // Matched by address, so exactly the record checked above is removed. From here on p must not
    // be used.
    Tabela.UsunJesli([p](const TRekBXML_PlanTras &r) { return &r == p; });
    Tabela.Sortuj();
    Tabela.Zapisz();
    // The deleted id no longer names a record, so the first plan opens next, or none when the
    // table is empty. Edits pending on the deleted plan are dropped by the load.
    IdPlanu = PierwszyPlan();
    WczytajPlan();
}

void TPlanyTras_DefLogika::EksportNaSerwer()
{
    if (TylkoPodglad)
        return;
    // Saved before the question, so the export sends what is on the screen; answering no still
    // leaves the edits saved.
    ZastosujOczekujace();
    if (!Robocze::Potwierdz())
        return;
    std::vector<TRekBXML_PlanTras *> list;
    TRekBXML_PlanTras *p = Plan();
    if (p)
        list.push_back(p);
    // The export may write the server's id into the record, so the old one is needed to recognise
    // the change and to find the calendar days.
    const std::int32_t old = p ? p->XID : 0;
    const int status = Tabela.WyslijNaSerwer(&list);
    if (status == 200 && p && p->XID != old) {
        TOBXML_KalendTras calendar(nullptr, folder());
        if (calendar.Wczytaj()) {
            // If the plan went from -2 to 41, days holding -2 now hold 41.
            calendar.ZamienIdPlanu(old, p->XID);
            calendar.Sortuj();
            calendar.Zapisz();
        }
        // Done even if the calendar could not be read; the editor would otherwise look for an id
        // that no plan has any more.
        IdPlanu = p->XID;
    }
    if (const auto m = ExpImpXML::KomunikatEksportu(status))
        velmo::ui().showMessage(m->tekst, m->tytul);
    PokazStanSynchronizacji();
}

void TPlanyTras_DefLogika::ImportZSerwera()
{
    if (TylkoPodglad)
        return;
    ZastosujOczekujace();
    if (!Robocze::Potwierdz())
        return;
    // Clears the mark on every plan with a server id. Those still without it after a successful
    // fetch are taken as deleted on the server, while local plans are left out of the test.
    for (auto &r : Tabela.Rekordy)
        if (r->XID > 0)
            r->NaSerwerze = false;
    const int status = Tabela.PobierzZmianyZSerwera(QStringLiteral("1"), 0, 0);
    if (status == 200) {
        std::unique_ptr<TOBXML_KalendTras> calendar;
        for (auto &r : Tabela.Rekordy) {
            if (r->XID <= 0 || r->NaSerwerze)
                continue;
            // deleted on the server: a local plan again, and its days follow the new id
            const std::int32_t old = r->XID;
            // Together with the new local id this makes the plan exportable again as a local one.
            r->XDATA = 0;
            r->XID = Tabela.NoweLokalneXID();
            // Loaded for the first such plan and shared by the others. If none was deleted, it
            // stays null and the block after the loop writes nothing.
            if (!calendar) {
                calendar = std::make_unique<TOBXML_KalendTras>(nullptr, folder());
                calendar->Wczytaj();
            }
            calendar->ZamienIdPlanu(old, r->XID);
            // Keeps the open plan open under its new id for the reload below.
            if (IdPlanu == old)
                IdPlanu = r->XID;
        }
        if (calendar) {
            // Both tables are written after the loop, so several deleted plans cost one save each
            // of plans and calendar.
            Tabela.Sortuj();
            Tabela.Zapisz();
            calendar->Sortuj();
            calendar->Zapisz();
        }
        // The fetch may have changed the open plan, so the working copy is built anew; local edits
        // were already saved above.
        WczytajPlan();
    }
    const ExpImpXML::TKomunikat m = ExpImpXML::KomunikatImportu(status);
    velmo::ui().showMessage(m.tekst, m.tytul,
                            status == 200 ? velmo::MessageKind::Information
                                          : velmo::MessageKind::Warning);
}

void TPlanyTras_DefLogika::PoLiscieSynchronizacji()
{
    // An export from the list may have renumbered the open plan. The list set PoprzedniXID to the
    // old id, so if -3 became 57, the plan with previous id -3 is found and IdPlanu becomes 57.
    if (!Plan())
        for (const auto &r : Tabela.Rekordy)
            if (r->PoprzedniXID == IdPlanu && r->XID != IdPlanu) {
                IdPlanu = r->XID;
                break;
            }
    PokazStanSynchronizacji();
}

std::unique_ptr<TPlanyTras_DefCheckpointLogika> TPlanyTras_DefLogika::dialog() const
{
    auto d = std::make_unique<TPlanyTras_DefCheckpointLogika>(BezCzasow);
    // Set before any area is put into the dialog, because the dialog looks the name up at that
    // moment. The function captures this, so the dialog must not outlive the editor.
    d->nazwaObszaru = [this](std::int32_t id) {
        return nazwaObszaru(id);
    };
    d->UstawListyOpisow(HistoriaOpisow[0], HistoriaOpisow[1], HistoriaOpisow[2]);
    return d;
}

bool TPlanyTras_DefLogika::pokaz(TPlanyTras_DefCheckpointLogika &d)
{
    if (!Haki.dialogCheckpointu)
        return false;
    // Clears an approval left from before. Both the hook's answer and Zatwierdzono must then
    // agree, so a window closed in another way does not count as accepted.
    d.Pokazano();
    if (!Haki.dialogCheckpointu(d) || !d.Zatwierdzono)
        return false;
    // Descriptions enter the histories after acceptance, so those of a cancelled dialog are not
    // offered later.
    d.DopiszDoHistorii(HistoriaOpisow[0], HistoriaOpisow[1], HistoriaOpisow[2]);
    return true;
}

void TPlanyTras_DefLogika::listaZmieniona()
{
    // Adding, inserting, editing and deleting all end here, as each can change which neighbours
    // collide.
    OznaczKolizje();
    ZastosujWlaczony = true;
}

void TPlanyTras_DefLogika::DodajCheckpoint(std::int32_t obszar)
{
    if (TylkoPodglad || !Plan())
        return;
    auto d = dialog();
    if (obszar > 0)
        d->WybranoObszar(obszar);
    if (BezCzasow) {
        if (!pokaz(*d))
            return;
        // Without times there is no order to keep, so the new point goes to the end.
        Checkpointy.push_back(nowyElement(d->PobierzCheckpoint()));
        listaZmieniona();
        return;
    }
    std::int32_t day = 0, last = 0;
    if (!Checkpointy.empty()) {
        const TRekBXML_Checkpoint &c = Checkpointy.back().Checkpoint;
        // The latest known time of the plan: the last point's departure, or its arrival when it is
        // an end point.
        last = c.I_K >= 0 ? c.I_K : c.I_P;
        day = last / kDzien;
    }
    d->UstawRodzajPunktu(Checkpointy.empty() ? TPlanyTras_DefCheckpointLogika::Startowy
                                             : TPlanyTras_DefCheckpointLogika::Przelotowy);
    if (!pokaz(*d))
        return;
    TRekBXML_Checkpoint c = d->PobierzCheckpoint();
    // The dialog gives times of one day, so they are moved to the day of the last point; -1 marks
    // a missing time and must stay unchanged.
    if (c.I_P != -1)
        c.I_P += day * kDzien;
    if (c.I_K != -1)
        c.I_K += day * kDzien;
    // A time before the last point means the next day. If the last departure is 1500, which is
    // 01:00 on the second day, a typed 02:00 gives 120 + 1440 = 1560, while 00:30 gives 1470 and
    // then 2910.
    if (c.I_P != -1 && c.I_P < last) {
        c.I_P += kDzien;
        if (c.I_K != -1)
            c.I_K += kDzien;
    }
    Checkpointy.push_back(nowyElement(c));
    listaZmieniona();
}

void TPlanyTras_DefLogika::WstawCheckpoint(std::int32_t p, std::int32_t c, std::int32_t obszar)
{
    if (TylkoPodglad || !Plan())
        return;
    auto d = dialog();
    d->UstawRodzajPunktu(Checkpointy.empty() ? TPlanyTras_DefCheckpointLogika::Startowy
                                             : TPlanyTras_DefCheckpointLogika::Przelotowy);
    // Proposes the gap between the neighbours: arrival at the previous departure p and departure
    // at the next arrival c, each reduced to a time of day.
    if (p != -1)
        d->Przyjazd = p % kDzien;
    if (c != -1)
        d->Wyjazd = c % kDzien;
    if (obszar > 0)
        d->WybranoObszar(obszar);
    if (!pokaz(*d))
        return;
    TRekBXML_Checkpoint k = d->PobierzCheckpoint();
    // The start of the day of p. With p at -1 the integer division gives 0, so the point falls on
    // the first day.
    const std::int32_t e = (p / kDzien) * kDzien;
    if (k.I_P != -1)
        k.I_P += e;
    if (k.I_K != -1)
        k.I_K += e;
    // With p at 1430, a typed arrival of 00:20 is 20, earlier than p, and so becomes 1460; the
    // departure moves along with it.
    if (k.I_P != -1 && p > k.I_P) {
        k.I_P += kDzien;
        if (k.I_K != -1)
            k.I_K += kDzien;
    }
    // The arrival decides the place, not the row the user was on.
    wstawWgPrzyjazdu(nowyElement(k));
    listaZmieniona();
}

void TPlanyTras_DefLogika::WstawCheckpointWTK(int pozycja, std::int32_t obszar)
{
    if (TylkoPodglad || !Plan())
        return;
    auto d = dialog();
    if (obszar > 0)
        d->WybranoObszar(obszar);
    if (!pokaz(*d))
        return;
    // A position below 0 inserts at the front and one past the end appends, so any row number is
    // accepted.
    const std::size_t at
            = pozycja < 0 ? 0 : std::min<std::size_t>(std::size_t(pozycja), Checkpointy.size());
    Checkpointy.insert(Checkpointy.begin() + std::ptrdiff_t(at),
                       nowyElement(d->PobierzCheckpoint()));
    listaZmieniona();
}

void TPlanyTras_DefLogika::EdytujCheckpoint(int pozycja)
{
    if (TylkoPodglad || pozycja < 0 || pozycja >= int(Checkpointy.size()))
        return;
    auto d = dialog();
    // A reference into the list, valid until the list is next changed.
    TRekCheckpointEdycji &item = Checkpointy[std::size_t(pozycja)];
    if (BezCzasow) {
        d->WczytajCheckpoint(item.Checkpoint);
        if (!pokaz(*d))
            return;
        // Without times the point keeps its place, so it can be changed where it stands.
        item.Checkpoint = d->PobierzCheckpoint();
        item.NazwaObszaru = nazwaObszaru(item.Checkpoint.I_O);
        listaZmieniona();
        return;
    }
    // the dialog shows times of one day; the item itself is changed only after "OK", so that a
    // cancelled dialog leaves a departure of the next day as it was
    const TRekBXML_Checkpoint &c = item.Checkpoint;
    // Taken from the arrival, or from the departure for a start point. An arrival at 1430 with a
    // departure at 1450 belongs to day 0 and is shown as 1430 and 10; the dialog turns the 10 back
    // into 1450 by itself, so both times get the same day added below.
    const std::int32_t day = (c.I_P >= 0 ? c.I_P : c.I_K) / kDzien;
    TRekBXML_Checkpoint shown = c;
    if (shown.I_P >= 0)
        shown.I_P %= kDzien;
    if (shown.I_K >= 0)
        shown.I_K %= kDzien;
    d->WczytajCheckpoint(shown);
    if (!pokaz(*d))
        return;
    // A copy, because the erase below ends the life of the element that item refers to.
    TRekCheckpointEdycji edited = item;
    edited.Checkpoint = d->PobierzCheckpoint();
    if (edited.Checkpoint.I_P >= 0)
        edited.Checkpoint.I_P += day * kDzien;
    if (edited.Checkpoint.I_K >= 0)
        edited.Checkpoint.I_K += day * kDzien;
    edited.NazwaObszaru = nazwaObszaru(edited.Checkpoint.I_O);
    // Taken out and inserted again, since a changed arrival may belong elsewhere in the order.
    Checkpointy.erase(Checkpointy.begin() + pozycja);
    wstawWgPrzyjazdu(std::move(edited));
    listaZmieniona();
}

void TPlanyTras_DefLogika::UsunCheckpoint(int pozycja)
{
    if (TylkoPodglad || pozycja < 0 || pozycja >= int(Checkpointy.size()))
        return;
    Checkpointy.erase(Checkpointy.begin() + pozycja);
    listaZmieniona();
}

void TPlanyTras_DefLogika::SasiedniCzasy(int wiersz, std::int32_t &poprzedniWyjazd,
                                         std::int32_t &biezacyPrzyjazd) const
{
    // Grid row 0 is the header, so row 3 shows item 2 and its predecessor is item 1. A neighbour
    // that does not exist gives -1, the same value as a missing time.
    const int current = wiersz - 1, previous = wiersz - 2;
    biezacyPrzyjazd = current >= 0 && current < int(Checkpointy.size())
                              ? Checkpointy[std::size_t(current)].Checkpoint.I_P
                              : -1;
    poprzedniWyjazd = previous >= 0 && previous < int(Checkpointy.size())
                              ? Checkpointy[std::size_t(previous)].Checkpoint.I_K
                              : -1;
}

void TPlanyTras_DefLogika::PrzyciskWstawCheckpoint(int wiersz)
{
    // Untimed plans insert at the row's own position; timed ones take the neighbours' times as a
    // proposal and are placed by arrival.
    if (BezCzasow) {
        WstawCheckpointWTK(wiersz - 1, -1);
        return;
    }
    std::int32_t p = -1, c = -1;
    SasiedniCzasy(wiersz, p, c);
    WstawCheckpoint(p, c, -1);
}

void TPlanyTras_DefLogika::PrzyciskUsunCheckpoint(int wiersz)
{
    // Checked before the question, so the header or a blank row asks nothing.
    if (TylkoPodglad || wiersz < 1 || wiersz > int(Checkpointy.size()))
        return;
    if (Robocze::Potwierdz())
        UsunCheckpoint(wiersz - 1);
}

void TPlanyTras_DefLogika::DodajCheckpointy()
{
    if (TylkoPodglad || !BezCzasow || !Plan() || !Haki.wybierzObszary)
        return;
    std::vector<std::int32_t> chosen;
    // The picker starts from the areas already in the plan and changes this list in place.
    for (const auto &e : Checkpointy)
        chosen.push_back(e.Checkpoint.I_O);
    if (!Haki.wybierzObszary(chosen))
        return;
    const std::set<std::int32_t> picked(chosen.begin(), chosen.end());
    // Points whose area was unticked go, while the others keep their distance and descriptions.
    // With areas 5 and 7 in the plan and 7 and 9 picked, 5 is removed, 7 stays untouched and 9 is
    // appended.
    std::erase_if(Checkpointy, [&](const auto &e) { return !picked.contains(e.Checkpoint.I_O); });
    std::set<std::int32_t> present;
    for (const auto &e : Checkpointy)
        present.insert(e.Checkpoint.I_O);
    for (std::int32_t id : chosen) {
        // Skips areas already in the plan as well as an id that occurs twice in the choice.
        if (!present.insert(id).second)
            continue;
        TRekBXML_Checkpoint c;
        c.I_O = id;
        Checkpointy.push_back(nowyElement(c));
    }
    listaZmieniona();
}

void TPlanyTras_DefLogika::WyznaczSrodkiObszarow(std::int32_t obszar)
{
    std::unique_ptr<TOObszaryPomoce> areas
            = Haki.obszaryPomoce ? Haki.obszaryPomoce() : std::make_unique<TOObszaryPomoce>();
    areas->WczytajObszary();
    for (auto &e : Checkpointy) {
        // -1 computes every point; any other value limits both passes to the points of that area.
        if (obszar != -1 && e.Checkpoint.I_O != obszar)
            continue;
        double x1, y1, x2, y2;
        if (areas->ProstokatObszaru(e.Checkpoint.I_O, x1, y1, x2, y2)) {
            e.SrodekDl = x1 + (x2 - x1) / 2;
            e.SrodekSz = y1 + (y2 - y1) / 2;
        } else {
            // A centre of 0, 0 stands for not found and sends the point to the second pass.
            e.SrodekDl = e.SrodekSz = 0;
        }
    }
    areas->WczytajObszary();
    for (auto &e : Checkpointy) {
        if (obszar != -1 && e.Checkpoint.I_O != obszar)
            continue;
        // Points that got a centre from their rectangle keep it; the range of the vertices is the
        // fallback.
        if (e.SrodekDl != 0 || e.SrodekSz != 0)
            continue;
        velmo::MicroPoint lo, hi;
        // A range whose x values are both 0 counts as having no vertices, and the centre stays 0,
        // 0.
        if (!areas->ZakresWierzcholkow(e.Checkpoint.I_O, lo, hi) || (lo.x == 0 && hi.x == 0))
            continue;
        const velmo::GeoPoint a = Robocze::PunktZMikrostopni(lo),
                              b = Robocze::PunktZMikrostopni(hi);
        // The middle of the range after conversion from microdegrees, so both passes leave their
        // result in the same two fields.
        e.SrodekDl = a.lon + (b.lon - a.lon) / 2;
        e.SrodekSz = a.lat + (b.lat - a.lat) / 2;
    }
}

QString TPlanyTras_DefLogika::Naglowek(int kolumna) const
{
    static const QString timed[3]
            = {QStringLiteral("Obszar"), QStringLiteral("Przyjazd"), QStringLiteral("Wyjazd")};
    static const QString untimed[3]
            = {QStringLiteral("Obszar"), QStringLiteral("Info"), QStringLiteral("Opis")};
    // Checked before the arrays are indexed; other columns have an empty heading.
    if (kolumna < 0 || kolumna > 2)
        return {};
    return BezCzasow ? untimed[kolumna] : timed[kolumna];
}

TPlanyTras_DefLogika::TKomorka TPlanyTras_DefLogika::Komorka(int kolumna, int wiersz) const
{
    TKomorka k;
    // The header row and rows past the last point give the default cell.
    if (wiersz < 1 || wiersz > int(Checkpointy.size()))
        return k;
    const TRekCheckpointEdycji &e = Checkpointy[std::size_t(wiersz - 1)];
    const TRekBXML_Checkpoint &c = e.Checkpoint;
    // Alternates the background by day of arrival: 600 is day 0, 1500 is day 1. A start point's -1
    // divides to 0 and so takes the colour of an even day.
    k.tlo = (c.I_P / kDzien) % 2 != 0 ? kTloDniaNieparzystego : kTloDniaParzystego;
    auto km = [&c] {
        return QStringLiteral("Max:%1km").arg(c.I_D);
    };
    switch (kolumna) {
    case 0:
        k.linie << e.NazwaObszaru;
        break;
    case 1:
        if (BezCzasow) {
            if (c.I_D > 0)
                k.linie << km();
        } else if (c.I_P == -1) {
            k.linie << QStringLiteral("START");
        } else {
            QString first = QStringLiteral("Czas: ") + czas(c.I_P);
            // A distance of 0 is left out instead of being shown as a limit.
            if (c.I_D > 0)
                first += QStringLiteral("    ") + km();
            k.linie << first << QStringLiteral("Dopuszczalne spóźnienie: %1").arg(c.I_S);
            k.czerwona = e.PrzyjazdKoliduje;
        }
        break;
    case 2:
        if (BezCzasow) {
            k.linie << c.S_A << c.S_B;
        } else if (c.I_K == -1) {
            k.linie << QStringLiteral("STOP");
        } else {
            k.czerwona = e.WyjazdKoliduje;
            // Equal times are what the dialog stores for a blank departure of a transit point, so
            // the cell tells of no limit instead of repeating the arrival.
            if (c.I_K == c.I_P)
                k.linie << QStringLiteral("Brak ograniczenia");
            else
                k.linie << QStringLiteral("Czas: ") + czas(c.I_K)
                        << QStringLiteral("Dopuszczalne opóźnienie: %1").arg(c.I_Z);
        }
        break;
    default:
        break;
    }
    return k;
}
