/*
 * Keeps two kinds of record in one table: templates, which hold a block of scoring parameters, and
 * assignments, whose slots tie a vehicle to a city template, a road template and a speed limit.
 * Slots refer to templates by record id, so whatever changes an id also has to move those
 * references, either through zmienId or in the step that follows an export. Edits of a slot stamp
 * the record as modified, and that stamp against the one of the last exchange tells what is still
 * unsent. An import works on the live table and puts copies back when it does not end with status
 * 200.
 */
#include "tables/BXML_SzablonySJ.h"

#include "core/Numbers.h"

#include <unordered_map>
#include <unordered_set>

using namespace velmo;

namespace {

// The id is the only sort key, and SzablonWgXID hands this same function to the index search. A
// changed id therefore makes the present order invalid.
bool szbsjPorownaj(const TRekSzablonSJ &a, const TRekSzablonSJ &b)
{
    return a.XID < b.XID;
}

// The integer field of tag "I_nn" (1..31) of the parameter block; nullptr for any other number.
std::int32_t *szbsjPoleLiczbowe(TParametrySJ &p, int n)
{
    // The numbers do not follow the order of the structure. An event's points are at 6, 7, 8 and
    // 10, with the speed points between them at 9, while its kind is at 20 to 23: the fourth event
    // uses 10 and 23.
    switch (n) {
    case 1:
        return &p.PunktyAlarm;
    case 2:
        return &p.PunktyWysokie;
    case 3:
        return &p.PunktyNiskie;
    case 4:
        return &p.PunktyJalowe;
    case 5:
        return &p.Interwal;
    case 6:
        return &p.Zdarzenia[0].Punkty;
    case 7:
        return &p.Zdarzenia[1].Punkty;
    case 8:
        return &p.Zdarzenia[2].Punkty;
    case 9:
        return &p.PunktyPredkosc;
    case 10:
        return &p.Zdarzenia[3].Punkty;
    case 19:
        return &p.PunktyOptymalne;
    default:
        break;
    }
    // For the four classes the thresholds come first and then the colours, so 13 is the threshold
    // of style class 3 and 17 its colour.
    if (n >= 11 && n <= 14)
        return &p.Style[std::size_t(n - 11)].Prog;
    if (n >= 15 && n <= 18)
        return &p.Style[std::size_t(n - 15)].Kolor;
    if (n >= 20 && n <= 23)
        return &p.Zdarzenia[std::size_t(n - 20)].Rodzaj;
    if (n >= 24 && n <= 27)
        return &p.Ekonomia[std::size_t(n - 24)].Prog;
    if (n >= 28 && n <= 31)
        return &p.Ekonomia[std::size_t(n - 28)].Kolor;
    return nullptr;
}

// The name of class "S_nn" (1..8): style classes 1..4, then economy classes 1..4.
QString *szbsjPoleNazwy(TParametrySJ &p, int n)
{
    if (n >= 1 && n <= 4)
        return &p.Style[std::size_t(n - 1)].Nazwa;
    if (n >= 5 && n <= 8)
        return &p.Ekonomia[std::size_t(n - 5)].Nazwa;
    return nullptr;
}

// "I_" or "S_" followed by two digits: the number, or 0.
int szbsjNumerPola(QByteArrayView tag, char prefix)
{
    // Zero means "not a numbered field" and lets the reader try the next form. "I_07" gives 7,
    // while "I_P7" gives 0 because its third character is no digit.
    if (tag.size() != 4 || tag[0] != prefix || tag[1] != '_')
        return 0;
    if (tag[2] < '0' || tag[2] > '9' || tag[3] < '0' || tag[3] > '9')
        return 0;
    return (tag[2] - '0') * 10 + (tag[3] - '0');
}

// Pads to two digits, since szbsjNumerPola accepts no other length: 7 becomes "I_07" and 12
// becomes "I_12".
QByteArray szbsjTagPola(const char *prefix, int n)
{
    QByteArray t(prefix);
    if (n < 10)
        t.append('0');
    t.append(QByteArray::number(n));
    return t;
}

// The name of an assignment record is built from its id, so it has to be renewed wherever that id
// changes.
QString szbsjNazwaPrzypisan(std::int32_t id)
{
    return QStringLiteral("pow") + QString::number(id);
}

} // namespace

TOBXML_SzablonySJ::TOBXML_SzablonySJ(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_SzablonySJ", folder);
    FunkcjaPorownania = &szbsjPorownaj;
}

// An unknown kind gives an empty text, as it does in NaglowekZdarzenia; a new kind has to be added
// to both.
QString TOBXML_SzablonySJ::OpisZdarzenia(std::int32_t rodzaj)
{
    switch (rodzaj) {
    case 1:
        return QStringLiteral("Użycia hamulca");
    case 2:
        return QStringLiteral("Hamowań normalnych");
    case 3:
        return QStringLiteral("Hamowań agresywnych");
    case 4:
        return QStringLiteral("Przyspieszeń normalnych");
    case 5:
        return QStringLiteral("Przyspieszeń agresywnych");
    case 6:
        return QStringLiteral("Aktywacji ABS");
    default:
        return QString();
    }
}

QString TOBXML_SzablonySJ::NaglowekZdarzenia(std::int32_t rodzaj)
{
    switch (rodzaj) {
    case 1:
        return QStringLiteral("Hamulec");
    case 2:
        return QStringLiteral("Hamowanie|Normalne");
    case 3:
        return QStringLiteral("Hamowanie|Agresywne");
    case 4:
        return QStringLiteral("Przyspieszenie|Normalne");
    case 5:
        return QStringLiteral("Przyspieszenie|Agresywne");
    case 6:
        return QStringLiteral("ABS");
    default:
        return QString();
    }
}

// Gives a record that counts as unsent: the modification stamp is now and the exchange stamp is 0.
// The kind is a template until the caller changes it, and reading a record starts from these
// values too.
void TOBXML_SzablonySJ::NowyRekord(TRekSzablonSJ &r) const
{
    r = TRekSzablonSJ{};
    r.SN = 1;
    r.DATA = velmo::now();
    r.XMODDATA = r.DATA;
    r.XDATA = 0;
    r.XID = NowyIdLokalny();
    r.I_TP = kSzablon;
}

// The record's kind is not checked, so the id of an assignment record finds that record. Id 0
// stands for "no template" in the slots and finds nothing. The table keeps ownership of the
// result.
TRekSzablonSJ *TOBXML_SzablonySJ::SzablonWgXID(std::int32_t id) const
{
    if (id == 0)
        return nullptr;
    // After zmienId the list is no longer marked as sorted, and an index search could miss
    // records; the plain walk works in any order.
    if (!Indeks.posortowany) {
        for (const auto &r : Rekordy)
            if (r->XID == id)
                return r.get();
        return nullptr;
    }
    TRekSzablonSJ key;
    key.XID = id;
    return Robocze::IndeksSzukajFunkcja(
            Indeks, key, &szbsjPorownaj,
            [](const TRekSzablonSJ &r, const TRekSzablonSJ &k) { return r.XID == k.XID; });
}

// Finds the first slot of a vehicle and, when asked, the record holding it, which the caller needs
// for stamping the change. Vehicle 0 is refused because it marks a free slot, and the search would
// otherwise return one of those.
TSlotSJ *TOBXML_SzablonySJ::slotPojazdu(std::int32_t pojazd, TRekSzablonSJ **rekord) const
{
    if (pojazd == 0)
        return nullptr;
    for (const auto &r : Rekordy) {
        if (r->I_TP != kPrzypisania)
            continue;
        for (TSlotSJ &s : r->Sloty) {
            if (s.Pojazd == pojazd) {
                if (rekord)
                    *rekord = r.get();
                return &s;
            }
        }
    }
    return nullptr;
}

// A vehicle without a slot gives 0 for all three values, the same as a slot where nothing is set.
std::int32_t TOBXML_SzablonySJ::SzablonyPojazdu(std::int32_t pojazd, std::int32_t &drogowy,
                                                std::int32_t &predkosc) const
{
    const TSlotSJ *s = slotPojazdu(pojazd);
    drogowy = s ? s->Drogowy : 0;
    predkosc = s ? s->Predkosc : 0;
    return s ? s->Miejski : 0;
}

// Takes the vehicle's own slot if it has one, else the first free slot of an assignment record,
// else slot 1 of a new record. Only the city or the road template is set; in a slot the vehicle
// already had, the other one and the speed stay.
void TOBXML_SzablonySJ::PrzypiszSzablon(std::int32_t pojazd, std::int32_t idSzablonu, bool miejski)
{
    TRekSzablonSJ *rek = nullptr;
    TSlotSJ *s = slotPojazdu(pojazd, &rek);
    if (!s) {
        for (const auto &r : Rekordy) {
            if (r->I_TP != kPrzypisania)
                continue;
            for (TSlotSJ &wolny : r->Sloty) {
                if (wolny.Pojazd == 0) {
                    s = &wolny;
                    rek = r.get();
                    break;
                }
            }
            // The break above leaves only the slot loop. Without this one the search would go on
            // and take a free slot in a later record.
            if (s)
                break;
        }
        // The whole slot is reset, because UsunPrzypisanie frees a slot without clearing its
        // speed, and the new vehicle would inherit it.
        if (s) {
            *s = TSlotSJ{pojazd, 0, 0, 0};
        } else {
            auto nowy = std::make_unique<TRekSzablonSJ>();
            NowyRekord(*nowy);
            nowy->I_TP = kPrzypisania;
            nowy->NAZWA = szbsjNazwaPrzypisan(nowy->XID);
            nowy->Slot(1).Pojazd = pojazd;
            s = &nowy->Slot(1);
            (miejski ? s->Miejski : s->Drogowy) = idSzablonu;
            // The slot is filled before the record is handed over. No stamp is needed on this
            // path, since NowyRekord has already set it.
            Dodaj(std::move(nowy));
            Sortuj();
            return;
        }
    }
    (miejski ? s->Miejski : s->Drogowy) = idSzablonu;
    // By now rek is the record holding the slot, whether slotPojazdu or the search for a free slot
    // found it.
    rek->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*rek);
}

// Goes through all slots instead of stopping at the first match, so a vehicle that appears twice
// is cleared in both places.
void TOBXML_SzablonySJ::UsunPrzypisanie(std::int32_t pojazd, bool miejski)
{
    if (pojazd == 0)
        return;
    for (const auto &r : Rekordy) {
        if (r->I_TP != kPrzypisania)
            continue;
        bool changed = false;
        for (TSlotSJ &s : r->Sloty) {
            if (s.Pojazd != pojazd)
                continue;
            (miejski ? s.Miejski : s.Drogowy) = 0;
            // The slot becomes free only when neither template is left. With city 5 and road 8,
            // removing the city one keeps the slot for 8, and removing the road one then frees it.
            if (s.Miejski == 0 && s.Drogowy == 0)
                s.Pojazd = 0;
            changed = true;
        }
        if (changed)
            r->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*r);
    }
}

// A vehicle without a slot is passed over: a speed limit alone creates no assignment.
void TOBXML_SzablonySJ::UstawPredkoscGraniczna(std::int32_t pojazd, std::int32_t predkosc)
{
    TRekSzablonSJ *rek = nullptr;
    if (TSlotSJ *s = slotPojazdu(pojazd, &rek)) {
        s->Predkosc = predkosc;
        rek->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*rek);
    }
}

// Meant for real ids: 0 would match the empty template fields of the slots and so count as used.
bool TOBXML_SzablonySJ::SzablonNieuzywany(std::int32_t idSzablonu) const
{
    for (const auto &r : Rekordy) {
        if (r->I_TP != kPrzypisania)
            continue;
        for (const TSlotSJ &s : r->Sloty)
            if (s.Miejski == idSzablonu || s.Drogowy == idSzablonu)
                return false;
    }
    return true;
}

// The kind is tested as well as the id, so an assignment record is never removed here. Slots that
// name the template keep its id; SzablonNieuzywany tells beforehand whether there are any.
void TOBXML_SzablonySJ::UsunSzablon(std::int32_t idSzablonu)
{
    for (size_t i = 0; i < Rekordy.size(); ++i) {
        if (Rekordy[i]->I_TP == kSzablon && Rekordy[i]->XID == idSzablonu) {
            Usun(int(i));
            return;
        }
    }
}

void TOBXML_SzablonySJ::UsunNieuzywaneSzablony()
{
    // decided before any record is taken out (the removal moves the list's records)
    std::unordered_set<const TRekSzablonSJ *> nieuzywane;
    for (const auto &r : Rekordy)
        if (r->I_TP == kSzablon && SzablonNieuzywany(r->XID))
            nieuzywane.insert(r.get());
    if (!nieuzywane.empty())
        UsunJesli([&nieuzywane](const TRekSzablonSJ &r) { return nieuzywane.contains(&r); });
}

// Both fields are tested separately, since a slot may use one template for city and road. Only
// records with a changed slot get a new stamp.
void TOBXML_SzablonySJ::ZamienIdSzablonu(std::int32_t stary, std::int32_t nowy)
{
    for (const auto &r : Rekordy) {
        if (r->I_TP != kPrzypisania)
            continue;
        bool changed = false;
        for (TSlotSJ &s : r->Sloty) {
            if (s.Miejski == stary) {
                s.Miejski = nowy;
                changed = true;
            }
            if (s.Drogowy == stary) {
                s.Drogowy = nowy;
                changed = true;
            }
        }
        if (changed)
            r->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*r);
    }
}

// A negative id marks a record the server has not numbered yet. Otherwise the modification stamp
// has to be later than the exchange stamp; equal stamps count as sent.
bool TOBXML_SzablonySJ::SaNiewyslane() const
{
    for (const auto &r : Rekordy)
        if (r->XID < 0 || r->XMODDATA > r->XDATA)
            return true;
    return false;
}

// Changes the id together with what depends on it: an assignment's name, or the slots that refer
// to a template. An old id of 0 is not passed on, as that would fill the empty fields of the
// slots. The order is left invalid, so a caller has to sort when it is done.
void TOBXML_SzablonySJ::zmienId(TRekSzablonSJ &r, std::int32_t nowy)
{
    const std::int32_t stary = r.XID;
    r.XID = nowy;
    if (r.I_TP == kPrzypisania)
        r.NAZWA = szbsjNazwaPrzypisan(nowy);
    else if (stary != 0)
        ZamienIdSzablonu(stary, nowy);
    Indeks.posortowany = false;
}

// Ids of 0 or below stay as they are. Sorting waits until the loop is over, because it would
// rearrange the list being walked.
void TOBXML_SzablonySJ::UstawJakoLokalne()
{
    for (const auto &r : Rekordy)
        if (r->XID > 0)
            zmienId(*r, NowyIdLokalny());
    Sortuj();
}

void TOBXML_SzablonySJ::zapiszRekord(const TRekSzablonSJ &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.liczba("I_TP", r.I_TP);
    if (r.I_TP == kSzablon) {
        TParametrySJ p = r.Parametry; // the field table hands out pointers into a block
        // The pointers are used without a test, so the field table must have an entry for each
        // number from 1 to 31, and the name table for 1 to 8.
        for (int n = 1; n <= 31; ++n)
            out.liczba(szbsjTagPola("I_", n), *szbsjPoleLiczbowe(p, n));
        for (int n = 1; n <= 8; ++n)
            out.tekst(szbsjTagPola("S_", n), *szbsjPoleNazwy(p, n), kDlugoscNazwyKlasy);
    } else if (r.I_TP == kPrzypisania) {
        for (int n = 1; n <= TRekSzablonSJ::kSloty; ++n) {
            const TSlotSJ &s = r.Slot(n);
            // A slot without a template is left out even when it has a speed, so that speed is not
            // kept in the text.
            if (s.Pojazd == 0 || (s.Miejski == 0 && s.Drogowy == 0))
                continue;
            // The slot number goes into the tags without padding, and skipped slots leave gaps.
            // Slot 3 with vehicle 120, city 7, road 0 and speed 90 becomes I_P3 120, I_S3 7, I_D3
            // 0 and I_V3 90.
            const QByteArray nr = QByteArray::number(n);
            out.liczba(QByteArray("I_P" + nr), s.Pojazd);
            out.liczba(QByteArray("I_S" + nr), s.Miejski);
            out.liczba(QByteArray("I_D" + nr), s.Drogowy);
            out.liczba(QByteArray("I_V" + nr), s.Predkosc);
        }
    }
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekSzablonSJ> TOBXML_SzablonySJ::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekSzablonSJ>();
    NowyRekord(*r);
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "I_TP") {
            r->I_TP = liczbaPola(value, kSzablon);
        } else if (czytajPoleNaglowka(*r, tag, value)) {
        } else if (const int n = szbsjNumerPola(tag, 'I')) {
            // A two-digit number without a field, such as 45, ends here and is ignored; it does
            // not go on to the slot fields.
            if (std::int32_t *f = szbsjPoleLiczbowe(r->Parametry, n))
                *f = liczbaPola(value, 0);
        } else if (const int k = szbsjNumerPola(tag, 'S')) {
            if (QString *f = szbsjPoleNazwy(r->Parametry, k))
                *f = tekstPola(value, kDlugoscNazwyKlasy);
        } else if (tag.size() > 3 && tag.startsWith("I_")) {
            // slot fields: "I_P", "I_S", "I_D" or "I_V" directly followed by the slot 1..32
            std::int32_t TSlotSJ::*pole = nullptr;
            switch (tag[2]) {
            case 'P':
                pole = &TSlotSJ::Pojazd;
                break;
            case 'S':
                pole = &TSlotSJ::Miejski;
                break;
            case 'D':
                pole = &TSlotSJ::Drogowy;
                break;
            case 'V':
                pole = &TSlotSJ::Predkosc;
                break;
            default:
                break;
            }
            // The condition on the tag's length guarantees at least one character here. "I_P12"
            // gives "12", while "I_P1x" is dropped by the digit test below.
            const QByteArrayView digits = tag.sliced(3);
            bool onlyDigits = !digits.isEmpty();
            for (char c : digits)
                onlyDigits = onlyDigits && c >= '0' && c <= '9';
            const auto slot = onlyDigits ? parseInt32(digits) : std::nullopt;
            // The range has to be checked before Slot is called, as the number comes from the text
            // being read.
            if (pole && slot && *slot >= 1 && *slot <= TRekSzablonSJ::kSloty)
                r->Slot(*slot).*pole = liczbaPola(value, 0);
        }
    }
    // no block is refused: what is missing keeps its default
    return r;
}

// Without a list the ids of the whole table are noted. The map is keyed by the record's address,
// which stays the same while its id changes.
int TOBXML_SzablonySJ::WyslijNaSerwer(const std::vector<TRekSzablonSJ *> *lista)
{
    // the ids as sent, to move the slots' references once the server has given its own
    std::unordered_map<const TRekSzablonSJ *, std::int32_t> sentIds;
    if (lista) {
        for (const TRekSzablonSJ *r : *lista)
            sentIds.emplace(r, r->XID);
    } else {
        for (const auto &r : Rekordy)
            sentIds.emplace(r.get(), r->XID);
    }
    Eksport o;
    o.zapisz = [this, &sentIds] {
        // The references are moved after the stamps have been set: an assignment record whose
        // slots change here counts as changed locally, since the server holds its old ids.
        std::unordered_map<std::int32_t, std::int32_t> moved;
        for (const auto &r : Rekordy) {
            // Records that were not sent, or whose id is unchanged, need no move.
            const auto f = sentIds.find(r.get());
            if (f == sentIds.end() || f->second == r->XID)
                continue;
            if (r->I_TP == kPrzypisania)
                r->NAZWA = szbsjNazwaPrzypisan(r->XID);
            else if (f->second != 0)
                moved.emplace(f->second, r->XID);
        }
        // one pass, so that one move never feeds another
        for (const auto &r : Rekordy) {
            if (r->I_TP != kPrzypisania || moved.empty())
                continue;
            bool changed = false;
            for (TSlotSJ &s : r->Sloty) {
                // Each field is looked up once in the finished map. With the moves -1 to 5 and 5
                // to 9, a slot holding -1 ends at 5; replacing one id after the other could carry
                // it on to 9.
                for (std::int32_t *pole : {&s.Miejski, &s.Drogowy}) {
                    if (const auto m = moved.find(*pole); m != moved.end()) {
                        *pole = m->second;
                        changed = true;
                    }
                }
            }
            if (changed)
                r->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*r);
        }
        // Saved after the references have moved, so the file does not get new template ids with
        // slots still naming the old ones.
        return Zapisz();
    };
    return eksportuj(lista, o);
}

int TOBXML_SzablonySJ::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    // copies of the records: whatever fails on the way, the table is put back as it was
    std::vector<std::unique_ptr<TRekSzablonSJ>> kopie;
    kopie.reserve(Rekordy.size());
    for (const auto &r : Rekordy)
        kopie.push_back(std::make_unique<TRekSzablonSJ>(*r));
    const bool bylPosortowany = Indeks.posortowany;

    // Marks the records with a server id; those the import meets lose the mark again. The copies
    // were made before this, so a restored table does not carry the marks.
    for (const auto &r : Rekordy)
        r->NieSpotkany = r->XID > 0;
    Import o;
    o.regula = RegulaImportu::ZachowajLokalne;
    o.modDataTeraz = true; // a record overwritten from the server counts as changed here
    o.dopasowany = [](TRekSzablonSJ &local) {
        local.NieSpotkany = false;
    };
    o.poPrzejsciu = [this] {
        // records deleted on the server become local again, to be offered at the next export
        bool any = false;
        // What is still marked was not met in the import. Giving it a local id through zmienId
        // also updates the slots that refer to it.
        for (const auto &r : Rekordy) {
            if (!r->NieSpotkany)
                continue;
            r->NieSpotkany = false;
            zmienId(*r, NowyIdLokalny());
            any = true;
        }
        return any;
    };
    int status = 0;
    try {
        status = importuj(sn, od, do_, o);
    } catch (...) {
        // An exception is turned into status 0, so that it takes the same way back to the copies
        // as any other failure.
        status = 0;
    }
    if (status != 200) {
        // The copies are new objects, so pointers to records taken before the call are invalid
        // even though the content is the same as before.
        UsunWszystkie();
        Rekordy = std::move(kopie);
        // The copies lie in the earlier order, but the index has to be set up for them again; a
        // list that was unsorted stays so.
        if (bylPosortowany)
            Sortuj();
        return status;
    }
    for (const auto &r : Rekordy)
        r->NieSpotkany = false;
    return status;
}

// A null list and an empty one differ greatly: null asks for the deletion of every record of this
// kind on the server, which is what the empty id text below does.
int TOBXML_SzablonySJ::UsunNaSerwerze(const std::vector<TRekSzablonSJ *> *lista)
{
    // A list whose records the server does not hold sends nothing: an empty id text would
    // delete every record of the kind.
    if (lista)
        return usunNaSerwerze(*lista);
    // Without a table type there is nothing to address, and 0 is returned before any request.
    if (TypTabeli == 0)
        return 0;
    try {
        return ExpImpXML::UsunRekordZSerwera(TypTabeli, QByteArray());
    } catch (...) {
        // A failed request ends as status 0 instead of an exception reaching the caller.
        return 0;
    }
}
