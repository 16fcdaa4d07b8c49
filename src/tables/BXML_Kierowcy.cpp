/*
 * Holds the driver table: repairs it after loading, exchanges it with the server and merges in
 * tachograph-card drivers. Rekordy may contain placeholders beside real drivers, so the saves made
 * here go through ZapiszBezZastepczych, which keeps placeholders in memory but out of the file.
 * Lookup by identifier depends on an index that is valid only after Sortuj, hence the sort after
 * records are added or removed. Records without a server identifier get negative XIDs counted
 * downwards. The source of card drivers is shared by all instances and guarded by a mutex.
 */
#include "tables/BXML_Kierowcy.h"

#include "core/Cp1250.h"
#include "platform/SecretStore.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

using namespace velmo;

namespace {

// Guards g_tachoSource, which may be replaced while another thread starts a merge.
std::mutex g_sourceMutex;
std::function<std::vector<TKierowcaTacho>()> g_tachoSource;

// Three tests use this text with different strictness: NazwaZastepcza wants nothing but digits
// after it, the card merge wants it at the start, and UsunPowtorzoneId accepts it anywhere in the
// name.
const QString &placeholderPrefix()
{
    static const QString p = QStringLiteral("Kierowca:");
    return p;
}

} // namespace

TOBXML_Kierowcy::TOBXML_Kierowcy(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_Kierowcy", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOBXML_Kierowcy::Porownaj(const TRekKierowcy &a, const TRekKierowcy &b)
{
    return a.I_ID < b.I_ID;
}

void TOBXML_Kierowcy::InicjujRekord(TRekKierowcy &r) const
{
    r = TRekKierowcy{};
    r.SN = 10001;
    r.DATA = velmo::now();
    // Copied rather than read from the clock again, so both times of a new record are equal.
    r.XMODDATA = r.DATA;
}

std::unique_ptr<TRekKierowcy> TOBXML_Kierowcy::NowyRekord() const
{
    auto r = std::make_unique<TRekKierowcy>();
    InicjujRekord(*r);
    return r;
}

void TOBXML_Kierowcy::zapiszRekord(const TRekKierowcy &r, TekstRekordu &out, CelTekstu cel) const
{
    out.otwarcie(Znacznik);
    // The record is const, so the name is replaced in a copy of its header part.
    TRekNaglowekXML h = r;
    h.NAZWA = r.S_NZ; // the header's name is the first name
    zapiszNaglowek(out, h);
    out.liczba("I_ID", r.I_ID);
    out.tekst("S_NZ", r.S_NZ, kNazwa);
    out.tekst("S_T1", r.S_T1, kTelefon);
    // All five lines are needed for reading back: czytajRekord rejects a record that lacks one of
    // them.
    for (int i = 0; i < 5; ++i)
        out.tekst(QByteArray("S_OP" + QByteArray::number(i + 1)), r.S_OP[size_t(i)], kOpis);
    out.tekst("S_NW", r.S_NW, kNazwa);
    out.data("D_AO", r.D_AO);
    out.data("D_AD", r.D_AD);
    out.liczba("I_TI", r.I_TI);
    out.liczba("I_TK", r.I_TK);
    out.tekst("S_LG", r.S_LG, kLogin);
    // Brought to the form the field can hold before the comparison below, because hsJawne was also
    // taken from a password limited to kHaslo.
    const QString password = fromCp1250(bajtyPola(r.S_HS, kHaslo));
    if (cel == CelTekstu::Serwer || password.isEmpty()) {
        // the protocol carries the password as it is
        out.tekst("S_HS", password, kHaslo);
    } else if (!r.hsChronione.isEmpty() && r.hsJawne == password) {
        out.surowa("S_HS", toCp1250(r.hsChronione));
    } else {
        const std::optional<QString> stored = secretStore().protect(password);
        // When protection fails, the error is reported through out and the field stays empty; the
        // clear password does not reach the file.
        if (!stored) {
            out.niepowodzenie(QStringLiteral("hasło kierowcy %1 nie może zostać zabezpieczone")
                                      .arg(r.I_ID));
            out.surowa("S_HS", {});
        } else {
            // Remembered together with its clear text, so the next save of an unchanged password
            // reuses it. Both members are mutable because writing takes a const record.
            r.hsChronione = *stored;
            r.hsJawne = password;
            out.surowa("S_HS", toCp1250(*stored));
        }
    }
    out.liczba("I_KK1", r.I_KK1);
    out.liczba("I_KK2", r.I_KK2);
    out.liczba("I_KK3", r.I_KK3);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekKierowcy> TOBXML_Kierowcy::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    // the identifier, the first name, the five description lines (the old tags are the same fields)
    PolaWymagane pola(7);
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "NAZWA")
            continue; // a copy of the first name, made by the writer
        if (czytajPoleNaglowka(*r, tag, value))
            continue;
        if (tag == "I_ID" || tag == "ID") {
            // Zero or a negative number does not fill slot 0, so such a record is rejected at the
            // end.
            r->I_ID = liczbaPola(value);
            pola.pole(0, r->I_ID > 0);
        } else if (tag == "S_NZ" || tag == "NZ") {
            r->S_NZ = tekstPola(value, kNazwa);
            if (tag == "NZ")
                r->NAZWA = r->S_NZ;
            pola.pole(1);
        } else if (tag == "S_T1" || tag == "T1") {
            r->S_T1 = tekstPola(value, kTelefon);
        } else if ((tag.size() == 5 && tag.startsWith("S_OP")) || (tag.size() == 3 && tag.startsWith("OP"))) {
            // The last character selects the line in both spellings: S_OP3 and OP3 give index 2
            // and required slot 4. Digits outside 1 to 5 are ignored.
            const char digit = tag.back();
            if (digit >= '1' && digit <= '5') {
                r->S_OP[size_t(digit - '1')] = tekstPola(value, kOpis);
                pola.pole(2 + (digit - '1'));
            }
        } else if (tag == "S_NW") {
            r->S_NW = tekstPola(value, kNazwa);
        } else if (tag == "D_AO") {
            r->D_AO = dataPola(value);
        } else if (tag == "D_AD") {
            r->D_AD = dataPola(value);
        } else if (tag == "I_TI") {
            r->I_TI = liczbaPola(value);
        } else if (tag == "I_TK") {
            r->I_TK = liczbaPola(value);
        } else if (tag == "S_LG") {
            r->S_LG = tekstPola(value, kLogin);
        } else if (tag == "S_HS") {
            // unprotected first, then cut: the protected form is longer than the field
            const QString stored = fromCp1250(value.toByteArray());
            const QString clear = secretStore().unprotect(stored, QStringLiteral("S_HS"));
            r->S_HS = tekstPola(toCp1250(clear), kHaslo);
            // Only a protected text that could be opened is remembered. hsJawne takes the cut
            // password, since zapiszRekord compares with the cut one and a longer text would not
            // match.
            if (SecretStore::isProtected(stored) && !clear.isEmpty()) {
                r->hsChronione = stored;
                r->hsJawne = r->S_HS;
            }
        } else if (tag == "I_KK1") {
            r->I_KK1 = liczbaPola(value);
        } else if (tag == "I_KK2") {
            r->I_KK2 = liczbaPola(value);
        } else if (tag == "I_KK3") {
            r->I_KK3 = liczbaPola(value);
        }
    }
    // a positive identifier, the first name and all five description lines, each once
    if (!pola.komplet())
        return nullptr;
    return r;
}

void TOBXML_Kierowcy::przejmij(TRekKierowcy &local, TRekKierowcy &&server)
{
    // the last activity is not a field of the server's record
    const TDateTime activity = local.OstatniaAktywnosc;
    // The move overwrites every member, the password cache included, so the activity has to be
    // read before it.
    local = std::move(server);
    local.OstatniaAktywnosc = activity;
}

// The flag finds placeholders named after a card; the name test finds those that came from a file,
// where the flag is not stored.
bool TOBXML_Kierowcy::CzyZastepczy(const TRekKierowcy &r)
{
    return r.Zastepczy || NazwaZastepcza(r.S_NZ);
}

// "Kierowca:12" and the bare "Kierowca:" both pass, "Kierowca:12a" does not.
bool TOBXML_Kierowcy::NazwaZastepcza(const QString &nazwa)
{
    if (!nazwa.startsWith(placeholderPrefix()))
        return false;
    for (qsizetype i = placeholderPrefix().size(); i < nazwa.size(); ++i)
        if (nazwa[i] < u'0' || nazwa[i] > u'9')
            return false;
    return true;
}

void TOBXML_Kierowcy::UsunZastepczych()
{
    UsunJesli([](const TRekKierowcy &r) { return CzyZastepczy(r); });
}

// The flag is read by pominWPliku and is set only during this save; a direct Zapisz would not
// leave placeholders out.
bool TOBXML_Kierowcy::ZapiszBezZastepczych()
{
    m_bezZastepczych = true;
    const bool ok = Zapisz();
    m_bezZastepczych = false;
    return ok;
}

// Turns r into a record that has not been exchanged yet. least is the lowest identifier given so
// far and moves along: from -3 the record gets -4 and the next one -5.
void TOBXML_Kierowcy::nowyLokalny(TRekKierowcy &r, std::int32_t &least)
{
    r.DATA = velmo::now();
    r.XMODDATA = r.DATA;
    r.XDATA = 0;
    r.XID = 0;
    r.XID = least - 1;
    least = r.XID;
}

// The repairs run whatever Wczytaj returned, and the result reports the loading alone. Their order
// matters: exact copies go first, or they would be renumbered below as separate local records.
bool TOBXML_Kierowcy::WczytajINapraw()
{
    const bool loaded = Wczytaj();
    UsunZastepczych();

    // exact duplicates: the later of two records with the same XID and I_ID goes
    QSet<std::pair<std::int32_t, std::int32_t>> seen;
    const int duplicates = UsunJesli([&seen](const TRekKierowcy &r) {
        const auto key = std::make_pair(r.XID, r.I_ID);
        if (seen.contains(key))
            return true;
        seen.insert(key);
        return false;
    });
    if (duplicates)
        ZapiszBezZastepczych();

    // one server identifier on several records: all of them become local records
    std::int32_t least = std::min(0, NowyIdLokalny() + 1);
    std::unordered_map<std::int32_t, std::vector<TRekKierowcy *>> byXid;
    for (auto &r : Rekordy)
        byXid[r->XID].push_back(r.get());
    bool renumbered = false;
    // Collected in table order before any XID changes, which keeps the numbering independent of
    // the hash map's order.
    std::vector<TRekKierowcy *> firstOfGroup;
    for (auto &r : Rekordy) {
        auto f = byXid.find(r->XID);
        if (f != byXid.end() && f->second.size() > 1 && f->second.front() == r.get())
            firstOfGroup.push_back(r.get());
    }
    for (TRekKierowcy *first : firstOfGroup) {
        // The first record is renumbered last because its old XID is the key of the group. Three
        // records with XID 40 and least 0 become -3, -1 and -2 in table order. Several records
        // with XID 0 form a group too.
        std::vector<TRekKierowcy *> group = byXid[first->XID];
        for (size_t i = 1; i < group.size(); ++i)
            nowyLokalny(*group[i], least);
        nowyLokalny(*first, least);
        renumbered = true;
    }
    if (renumbered)
        ZapiszBezZastepczych();

    const bool removed = UsunPowtorzoneId();
    // Checked before NadajIdLokalne, which leaves no zero behind to show that a save is needed.
    bool numbered = false;
    for (auto &r : Rekordy)
        numbered = numbered || r->XID == 0;
    NadajIdLokalne();
    if (removed || numbered)
        ZapiszBezZastepczych();
    // the removals above took records out of the index: lookups by identifier work again
    Sortuj();
    return loaded;
}

void TOBXML_Kierowcy::NadajIdLokalne()
{
    // NowyIdLokalny gives the next free identifier, so one above it is the starting point: -5
    // gives -4, and the first record then receives -5. The minimum with 0 keeps new identifiers
    // negative.
    std::int32_t least = std::min(0, NowyIdLokalny() + 1);
    for (auto &r : Rekordy) {
        if (r->XID == 0) {
            r->XID = least - 1;
            least = r->XID;
        }
    }
}

bool TOBXML_Kierowcy::UsunPowtorzoneId()
{
    // Brings records with equal I_ID next to each other; the loop compares only with the last one
    // kept.
    SortujWgId();
    std::vector<TRekKierowcy *> kept;
    QSet<const TRekKierowcy *> drop;
    for (auto &p : Rekordy) {
        TRekKierowcy *second = p.get();
        if (kept.empty() || kept.back()->I_ID != second->I_ID) {
            kept.push_back(second);
            continue;
        }
        TRekKierowcy *first = kept.back();
        // a real driver wins over a placeholder-like name; of two real ones the larger XID stays
        const bool dropFirst
                = first->S_NZ.contains(placeholderPrefix())
                  || (!second->S_NZ.contains(placeholderPrefix()) && first->XID < second->XID);
        // Two real drivers with XID 5 and 9 leave the one with 9. If both names look like
        // placeholders, the first goes. The winner becomes the one compared with a third record.
        if (dropFirst) {
            drop.insert(first);
            kept.back() = second;
        } else {
            drop.insert(second);
        }
    }
    if (drop.isEmpty())
        return false;
    // Matching by address works because Rekordy owns the records through pointers, so reordering
    // does not move them.
    UsunJesli([&drop](const TRekKierowcy &r) { return drop.contains(&r); });
    Sortuj(); // the index held the removed records: rebuilt in the table's order
    return true;
}

int TOBXML_Kierowcy::WyslijZmiany(const std::vector<TRekKierowcy *> *lista, bool wszystkie)
{
    Eksport o;
    o.tylkoZmienione = !wszystkie;
    o.znacznikEksportu = true;
    o.zapisz = [this] { return ZapiszBezZastepczych(); };
    return eksportuj(lista, o);
}

int TOBXML_Kierowcy::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    Import o;
    o.regula = RegulaImportu::ZachowajLokalne;
    // Placeholder names sent by the server are refused, as they carry no real driver data.
    o.przyjmij = [](const TRekKierowcy &r) { return !CzyZastepczy(r); };
    o.drugiKlucz = [](const TRekKierowcy &r) -> std::optional<QByteArray> {
        if (r.NAZWA.isEmpty())
            return std::nullopt;
        return bajtyPola(r.NAZWA, kNazwaNaglowka);
    };
    o.zapisz = [this] { return ZapiszBezZastepczych(); };
    const int status = importuj(sn, od, do_, o);
    if (status == 200) {
        // An imported driver can share his I_ID with a local record under another XID, so
        // duplicates are cleared after a successful import. If the save then fails, 0 replaces the
        // 200.
        UsunPowtorzoneId();
        if (!ZapiszBezZastepczych())
            return 0;
    }
    return status;
}

int TOBXML_Kierowcy::OdswiezRekordZSerwera(TRekKierowcy &r)
{
    return odswiez(r, [this] { return ZapiszBezZastepczych(); });
}

int TOBXML_Kierowcy::UsunNaSerwerze(const std::vector<TRekKierowcy *> &lista)
{
    return usunNaSerwerze(lista);
}

// Needs a sorted index: after records are added, Sortuj must run before they can be found here.
TRekKierowcy *TOBXML_Kierowcy::KierowcaWgId(std::int32_t id) const
{
    return Robocze::IndeksSzukaj(Indeks, id);
}

// Compares the first name only, exactly, and returns the first match in the current order, or
// null.
TRekKierowcy *TOBXML_Kierowcy::KierowcaWgNazwy(const QString &name) const
{
    for (const auto &r : Rekordy)
        if (r->S_NZ == name)
            return r.get();
    return nullptr;
}

// Keeps two words and drops the rest, which removes the appended T: "Jan Kowalski T" gives "Jan"
// and "Kowalski". Without a blank, or with one at the start, the whole text is the first part.
std::pair<QString, QString> TOBXML_Kierowcy::PodzielNazwe(const QString &full)
{
    const qsizetype blank = full.indexOf(u' ');
    if (blank < 1)
        return {full, QString()};
    const qsizetype next = full.indexOf(u' ', blank + 1);
    return {full.left(blank), next < 0 ? full.mid(blank + 1) : full.mid(blank + 1, next - blank - 1)};
}

void TOBXML_Kierowcy::ustawZrodloKierowcowTacho(std::function<std::vector<TKierowcaTacho>()> source)
{
    std::lock_guard lock(g_sourceMutex);
    g_tachoSource = std::move(source);
}

void TOBXML_Kierowcy::ScalZKierowcamiSerwera()
{
    std::function<std::vector<TKierowcaTacho>()> source;
    {
        std::lock_guard lock(g_sourceMutex);
        // Copied so that the source runs without the lock; a source that called the setter would
        // otherwise block on the same mutex.
        source = g_tachoSource;
    }
    ScalZKierowcamiSerwera(source ? source() : std::vector<TKierowcaTacho>());
}

void TOBXML_Kierowcy::ScalZKierowcamiSerwera(const std::vector<TKierowcaTacho> &drivers)
{
    Sortuj();
    // drivers added by this merge, found again without a sort after each of them; they join the
    // table after the loop, since adding a record marks the index unsorted and every later lookup
    // of a known driver would then miss
    std::unordered_map<std::int32_t, TRekKierowcy *> added;
    std::vector<std::unique_ptr<TRekKierowcy>> nowi;
    std::int32_t least = std::min(0, NowyIdLokalny() + 1);
    // Splits the name, marks the driver as "Tacho" and gives him a fresh local XID, for new
    // drivers and converted placeholders alike.
    auto asCardDriver = [&](TRekKierowcy &r, const TKierowcaTacho &d) {
        const auto [first, second] = PodzielNazwe(d.Nazwa);
        r.S_NZ = tekstPola(toCp1250(first), kNazwa);
        r.S_NW = tekstPola(toCp1250(second), kNazwa);
        r.I_TI = 1;
        r.XID = least - 1;
        least = r.XID;
        r.OstatniaAktywnosc = d.Data;
    };
    for (const TKierowcaTacho &d : drivers) {
        TRekKierowcy *r = KierowcaWgId(d.Id);
        if (!r) {
            // Finds a driver listed twice in one merge, so the second entry only updates the
            // first.
            auto f = added.find(d.Id);
            r = f == added.end() ? nullptr : f->second;
        }
        if (r && r->Zastepczy) {
            // a placeholder of the name cache becomes the card's driver, kept like a new one
            r->Zastepczy = false;
            asCardDriver(*r, d);
            continue;
        }
        // A known driver keeps his data: only a placeholder-like name is replaced, here by the
        // unsplit card name, and the activity only moves forward.
        if (r) {
            if (r->S_NZ.startsWith(placeholderPrefix()))
                r->S_NZ = tekstPola(toCp1250(d.Nazwa), kNazwa);
            if (r->OstatniaAktywnosc < d.Data)
                r->OstatniaAktywnosc = d.Data;
            continue;
        }
        auto n = NowyRekord();
        n->I_ID = d.Id;
        asCardDriver(*n, d);
        // The pointer stays valid when the owner moves into nowi, since the record itself stays
        // where it is.
        added.emplace(d.Id, n.get());
        nowi.push_back(std::move(n));
    }
    for (auto &n : nowi)
        Dodaj(std::move(n));
    if (!added.empty())
        Sortuj();
}

void TOBXML_Kierowcy::SortujWgNazwy()
{
    // Sorts by code page 1250 bytes, not by Polish alphabet: "Ł" (0xA3) comes after "Z" (0x5A).
    // The surname decides between equal first names.
    UporzadkujWgKlucza([](const TRekKierowcy &r) {
        return std::make_pair(bajtyPola(r.S_NZ, kNazwa), bajtyPola(r.S_NW, kNazwa));
    });
}

void TOBXML_Kierowcy::SortujWgNazwiska()
{
    UporzadkujWgKlucza([](const TRekKierowcy &r) { return bajtyPola(r.S_NW, kNazwa); });
}

void TOBXML_Kierowcy::SortujWgId()
{
    UporzadkujWgKlucza([](const TRekKierowcy &r) { return r.I_ID; });
}
