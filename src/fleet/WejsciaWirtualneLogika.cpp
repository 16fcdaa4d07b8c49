/*
 * Edits the virtual inputs of one vehicle and the names of the three input kinds, copies inputs to
 * other vehicles and exchanges them with the server. Tabela owns the records; Lista and Wybrany
 * only point into it, so they must be cleared or rebuilt around any step that removes records.
 * Field values reach the selected record only through ZapiszPola, which therefore runs before the
 * selection moves and before records are added, saved or copied. Kind names are edited in
 * NazwyRodzajow and reach their records in Zastosuj.
 */
#include "fleet/WejsciaWirtualneLogika.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "server/WarstwaBaz.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace {

using TRekWW = TRekBXML_WejscieWirtualne;

std::unique_ptr<TRekWW> kopiaWejscia(const TRekWW &r)
{
    return std::make_unique<TRekWW>(r);
}

} // namespace

// The default functions can be replaced one by one. Three of them capture this, so the object must
// stay at its address while they are in use.
TWejsciaWirtualneLogika::TWejsciaWirtualneLogika(const QString &folder)
    : Tabela(std::make_unique<TOBXML_WejsciaWirtualne>(nullptr, folder))
{
    Komunikat = [](const QString &text, const QString &caption) {
        Robocze::Komunikat(text, caption);
    };
    LiczbaPojazdowBazy = [] { return OWarstwaBaz ? OWarstwaBaz->LiczbaPojazdow() : 0; };
    UsunNaSerwerze = [this](const QString &klucz) { return Tabela->UsunNaSerwerzeWgSN(klucz); };
    WyslijPorcje = [this](const std::vector<TRek *> &porcja) {
        return Tabela->WyslijNaSerwer(&porcja);
    };
    PobierzZSerwera = [this](const QString &filtr) {
        return Tabela->PobierzZmianyZSerwera(filtr, 0, 0);
    };
}

QString TWejsciaWirtualneLogika::NazwaRodzaju(std::int32_t rodzaj)
{
    // Maps the kind's code to 1..3, kRodzaj1 giving 1; other codes, or no global object, give an
    // empty name.
    const std::int32_t n = rodzaj - TOBXML_WejsciaWirtualne::kRodzaj1 + 1;
    if (oglowny && n >= 1 && n <= 3)
        return oglowny->NazwaWejsciaWirtualnego(n);
    return QString();
}

QString TWejsciaWirtualneLogika::ListaSN(const std::vector<std::int32_t> &sns)
{
    // SNs 12 and 15 give "12,15,1"; an empty choice still gives "1".
    QStringList parts;
    for (const std::int32_t sn : sns)
        parts << QString::number(sn);
    parts << QStringLiteral("1"); // the kind records travel with every vehicle's inputs
    return parts.join(QLatin1Char(','));
}

void TWejsciaWirtualneLogika::rodzajeDoStanu()
{
    // A kind without a record leaves the name held so far unchanged.
    for (std::int32_t k = 0; k < 3; ++k)
        if (const TRek *r = Tabela->RekordSpecjalny(TOBXML_WejsciaWirtualne::kRodzaj1 + k))
            NazwyRodzajow[size_t(k)] = r->NAZWA;
}

void TWejsciaWirtualneLogika::Wczytaj(std::int32_t sn)
{
    // SN has to be set before ZbudujListe, which filters by it, and the kind records have to be
    // loaded before their names are read.
    SN = sn;
    Tabela->WczytajZeSpecjalnymi();
    rodzajeDoStanu();
    ZbudujListe();
}

void TWejsciaWirtualneLogika::ZbudujListe()
{
    // Dropped without ZapiszPola on purpose: after a reload or an import the old pointer may lead
    // to a record that no longer exists.
    Wybrany = nullptr;
    Lista.clear();
    for (const auto &r : Tabela->Rekordy)
        if (r->SN == SN && !TOBXML_WejsciaWirtualne::CzyProgramowy(*r))
            Lista.push_back(r.get());
    TOBXML_WejsciaWirtualne::SortujWgNazwy(Lista);
    if (!Lista.empty())
        Wybrany = Lista.front();
}

void TWejsciaWirtualneLogika::ZapiszPola()
{
    // Without a selected record or a source of field values nothing is stored, so callers need no
    // check of their own.
    if (!Wybrany || !Pola)
        return;
    const auto [wejscia, maska] = Pola();
    Wybrany->I_LI = wejscia;
    Wybrany->I_MA = maska;
}

void TWejsciaWirtualneLogika::Wybierz(int wiersz)
{
    // Must come before the selection changes, otherwise the old record's field values would be
    // written into the new one.
    ZapiszPola();
    Wybrany = (wiersz >= 0 && wiersz < int(Lista.size())) ? Lista[size_t(wiersz)] : nullptr;
}

int TWejsciaWirtualneLogika::WierszWybranego() const
{
    // With nothing selected the search is for a null pointer, which Lista does not hold, so the
    // result is -1.
    const auto it = std::find(Lista.begin(), Lista.end(), Wybrany);
    return it == Lista.end() ? -1 : int(it - Lista.begin());
}

TWejsciaWirtualneLogika::TRek *TWejsciaWirtualneLogika::Dodaj(const QString &nazwa,
                                                             std::int32_t rodzaj)
{
    // Saves the fields of the record selected so far, as the new one takes over the selection
    // below.
    ZapiszPola();
    auto r = Tabela->NowyRekord();
    r->DATA = velmo::now();
    r->XID = Tabela->NowyIdLokalny();
    r->NAZWA = nazwa.left(TOBXML_WejsciaWirtualne::kNazwa);
    r->I_RD = rodzaj;
    r->SN = SN;
    r->I_LI = 1;
    // The move leaves r empty, so only the returned pointer may be used from here. The record goes
    // to the end of Lista and takes its place by name at the next ZbudujListe.
    TRek *dodany = Tabela->Dodaj(std::move(r));
    Lista.push_back(dodany);
    Wybrany = dodany;
    return dodany;
}

void TWejsciaWirtualneLogika::Usun()
{
    if (!Wybrany)
        return;
    TRek *usuwany = Wybrany;
    // the removed record stops being the selected one: nothing is stored into it
    Wybrany = nullptr;
    // Lista lets go of the record before the table removes it, so no pointer to it is left behind.
    // The table removes by position, hence the lookup.
    Lista.erase(std::remove(Lista.begin(), Lista.end(), usuwany), Lista.end());
    const int pos = Tabela->PozycjaRekordu(usuwany);
    if (pos >= 0)
        Tabela->Usun(pos);
    if (!Lista.empty())
        Wybrany = Lista.front();
}

bool TWejsciaWirtualneLogika::Zastosuj()
{
    ZapiszPola();
    for (std::int32_t k = 0; k < 3; ++k)
        if (TRek *r = Tabela->RekordSpecjalny(TOBXML_WejsciaWirtualne::kRodzaj1 + k))
            r->NAZWA = NazwyRodzajow[size_t(k)].left(TOBXML_WejsciaWirtualne::kNazwa);
    // the names into the global state; the table sorted when a kind record was made
    Tabela->UstawNazwySpecjalne();
    const bool ok = Tabela->Zapisz();
    // The counter rises even when the file was not written, because the records and names in
    // memory have changed by then.
    if (oglowny)
        ++oglowny->ZnacznikWejscWirtualnych;
    return ok;
}

// Replaces the inputs of each given vehicle with copies of Lista, in memory only; Zastosuj writes
// them. A repeated SN is replaced again and counted again, so 12, 12 returns 2.
int TWejsciaWirtualneLogika::PrzypiszInnym(const std::vector<std::int32_t> &sns)
{
    ZapiszPola();
    int zapisane = 0;
    for (const std::int32_t sn : sns) {
        // The own SN must be skipped: UsunPojazdu would remove the very records Lista points to. A
        // negative SN must not get through either, since Importuj passes -1 to clear the whole
        // table.
        if (sn <= 0 || sn == SN)
            continue;
        Tabela->UsunPojazdu(sn);
        for (const TRek *zrodlo : Lista) {
            auto kopia = kopiaWejscia(*zrodlo);
            kopia->SN = sn;
            kopia->DATA = velmo::now();
            // The copy gets its own local id, so it does not share the source record's.
            kopia->XID = Tabela->NowyIdLokalny();
            kopia->XDATA = 0;
            kopia->XMODDATA = velmo::now();
            Tabela->Dodaj(std::move(kopia));
        }
        ++zapisane;
    }
    return zapisane;
}

std::vector<std::int32_t> TWejsciaWirtualneLogika::PojazdyZRekordami() const
{
    std::set<std::int32_t> sns;
    // SN 1 is left out because it holds the kind records, which are not a vehicle. The set makes
    // the result ascending and free of repeats.
    for (const auto &r : Tabela->Rekordy)
        if (r->SN > 1)
            sns.insert(r->SN);
    return {sns.begin(), sns.end()};
}

bool TWejsciaWirtualneLogika::Eksportuj()
{
    // Puts the typed fields and kind names into the records first, so that the export carries
    // them. This happens even if the choice of vehicles is then cancelled.
    Zastosuj();
    if (!WybierzPojazdy)
        return false;
    const auto wybor = WybierzPojazdy(PojazdyZRekordami());
    if (!wybor || wybor->empty())
        return false;
    std::set<std::int32_t> indeks(wybor->begin(), wybor->end());
    // ListaSN adds the same 1 to the deletion, so the records deleted on the server and those sent
    // cover the same SNs.
    indeks.insert(1);

    // Deletion comes first and a failure stops here, before anything is sent.
    const int status = UsunNaSerwerze(ListaSN(*wybor));
    if (status != 200) {
        Komunikat(QStringLiteral("Wystąpił błąd usuwania: ") + QString::number(status),
                  QStringLiteral("Uwaga"));
        return false;
    }

    std::vector<TRek *> doWyslania;
    for (const auto &r : Tabela->Rekordy)
        if (indeks.count(r->SN))
            doWyslania.push_back(r.get());
    // Rounds up: with portions of 100, 250 records make (250 + 99) / 100 = 3 portions.
    const int porcje = int((doWyslania.size() + kPorcja - 1) / kPorcja);
    if (Postep)
        Postep(0, porcje);
    std::size_t wyslane = 0;
    for (std::size_t i = 0; i < doWyslania.size(); i += kPorcja) {
        const std::size_t koniec = std::min(doWyslania.size(), i + kPorcja);
        const std::vector<TRek *> porcja(doWyslania.begin() + std::ptrdiff_t(i),
                                         doWyslania.begin() + std::ptrdiff_t(koniec));
        // A failed portion does not stop the rest; it only leaves wyslane short, which the
        // comparison after the loop detects. A repeated export starts again from the deletion and
        // sends every record.
        if (WyslijPorcje(porcja) == 200)
            wyslane += porcja.size();
        if (Postep)
            Postep(int(i / kPorcja) + 1, porcje);
    }
    if (wyslane < doWyslania.size()) {
        Komunikat(QStringLiteral("Wystąpił błąd"), QStringLiteral("Uwaga"));
        return false;
    }
    Komunikat(QStringLiteral("Eksport wykonany pomyślnie"), QStringLiteral("Wykonano"));
    return true;
}

int TWejsciaWirtualneLogika::Importuj()
{
    // -1 means that nothing was chosen and nothing changed; other results are the server's status.
    if (!WybierzPojazdy)
        return -1;
    const auto wybor = WybierzPojazdy({});
    if (!wybor || wybor->empty())
        return -1;
    // nothing is stored into a record the import removes
    Lista.clear();
    Wybrany = nullptr;
    // Local records are removed before the server answers, so the whole table is copied first, to
    // be put back if the download fails.
    std::vector<std::unique_ptr<TRek>> kopie;
    kopie.reserve(Tabela->Rekordy.size());
    for (const auto &r : Tabela->Rekordy)
        kopie.push_back(kopiaWejscia(*r));

    QString filtr;
    // When the choice covers all vehicles of the base, the table is emptied and the filter stays
    // empty. Otherwise only the chosen SNs and the kind records under SN 1 go, matching what
    // ListaSN requests.
    if (LiczbaPojazdowBazy && int(wybor->size()) >= LiczbaPojazdowBazy()) {
        Tabela->UsunPojazdu(-1);
    } else {
        for (const std::int32_t sn : *wybor)
            Tabela->UsunPojazdu(sn);
        Tabela->UsunPojazdu(1);
        filtr = ListaSN(*wybor);
    }
    const int status = PobierzZSerwera(filtr);
    if (status == 200) {
        if (oglowny)
            ++oglowny->ZnacznikWejscWirtualnych;
    } else {
        // Clears whatever a broken download left before the copies return, or records would appear
        // twice.
        Tabela->UsunPojazdu(-1);
        for (auto &k : kopie)
            Tabela->Dodaj(std::move(k));
        Tabela->Sortuj();
        Komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(status),
                  QStringLiteral("Uwaga"));
    }
    // Needed after success and failure alike: even restored records are new objects, so earlier
    // pointers are of no use.
    ZbudujListe();
    // the kind records exist again, their names in the global state and the boxes
    Tabela->UstawNazwySpecjalne();
    rodzajeDoStanu();
    return status;
}

int TWejsciaWirtualneLogika::LiczbaSlotow(const TRek &r)
{
    // A slot counts as used when its day number I_A is not 0.
    return int(std::count_if(r.Sloty.begin(), r.Sloty.end(),
                             [](const TSlotNazwyWejscia &s) { return s.I_A != 0; }));
}

bool TWejsciaWirtualneLogika::DodajDoArchiwum(TRek &r, const std::function<bool()> &potwierdzPelne,
                                             const std::function<TDateTime(TDateTime)> &data,
                                             TDateTime dzis)
{
    // The name already in the first slot is not archived twice in a row; this is checked before
    // any question is asked. The same name in a later slot does not prevent it.
    if (r.Sloty[0].I_A != 0 && r.Sloty[0].S_A == r.NAZWA)
        return false;
    // With all four slots used one entry will be lost, so consent is asked before anything moves.
    // Without a callback the entry is added unasked.
    if (LiczbaSlotow(r) >= 4 && potwierdzPelne && !potwierdzPelne())
        return false;
    // slots 1..3 move down one place; what slot 4 held is lost
    for (int n = 3; n >= 1; --n)
        r.Sloty[size_t(n)] = r.Sloty[size_t(n - 1)];
    const TDateTime wybrana = data ? data(dzis) : dzis;
    TSlotNazwyWejscia &s = r.Sloty[0];
    s.I_A = std::int32_t(velmo::dayNumber(wybrana));
    s.S_A = r.NAZWA;
    s.I_B = r.I_KN;
    s.I_C = r.I_KT;
    s.I_D = r.I_IK;
    // The chosen date may be earlier than those of the shifted slots, so the new entry need not
    // stay first.
    TOBXML_WejsciaWirtualne::SortujSloty(r);
    return true;
}

void TWejsciaWirtualneLogika::UsunSlot(TRek &r, int slot)
{
    if (slot < 0 || slot >= 4)
        return;
    r.Sloty[size_t(slot)] = TSlotNazwyWejscia{};
    // Clearing a middle slot leaves a gap between used ones, so the slots are put in order again.
    TOBXML_WejsciaWirtualne::SortujSloty(r);
}

bool TWejsciaWirtualneLogika::ZmienDateSlotu(TRek &r, int slot, TDateTime data)
{
    if (slot < 0 || slot >= 4)
        return false;
    // Only the day counts: another time on the same day is no change and returns false.
    const std::int32_t dzien = std::int32_t(velmo::dayNumber(data));
    // an empty slot has no name to date
    if (r.Sloty[size_t(slot)].I_A == 0 || dzien == r.Sloty[size_t(slot)].I_A)
        return false;
    r.Sloty[size_t(slot)].I_A = dzien;
    // The new date can move the entry to another place, so the caller's slot number may afterwards
    // mean a different entry.
    TOBXML_WejsciaWirtualne::SortujSloty(r);
    return true;
}
