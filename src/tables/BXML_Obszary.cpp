/*
 * Holds areas with their vertices, bounding rectangles and names, turns them to and from tagged
 * text, and finds them by id, server id or name. One index serves two orders: SortujIndeksWgNazwy
 * puts it in name order and Sortuj ends that, and a flag tells the index searches which of them
 * may answer. After loading, repeated names are numbered and rectangles computed from the
 * vertices. Ids assigned by the server replace local ones, and a local area in the way moves to a
 * new id.
 */
#include "tables/BXML_Obszary.h"

#include <atomic>
#include <map>

using namespace velmo;

TOBXML_Obszary::TOBXML_Obszary(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_Obszary", folder);
    FunkcjaPorownania = &Porownaj;
}

// The target parameter is unnamed and unused, so the same lines come out for every target.
void TOBXML_Obszary::zapiszRekord(const TRekObszary &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    out.liczba("ID", r.ID);
    out.liczba("IDSRV", r.IDSRV);
    out.tekst("NZ", r.NZ, kNazwa);
    out.liczba("IK", r.IK);
    out.rzeczywista("X1", r.X1);
    out.rzeczywista("Y1", r.Y1);
    out.rzeczywista("X2", r.X2);
    out.rzeczywista("Y2", r.Y2);
    out.liczba("T1", r.T1);
    out.liczba("T2", r.T2);
    out.liczba("KL", r.KL);
    out.tekst("K1", r.K1, kNazwa);
    out.tekst("K2", r.K2, kNazwa);
    out.tekst("K3", r.K3, kNazwa);
    out.tekst("R1", r.R1, kR1);
    out.tekst("R2", r.R2, kR2);
    out.tekst("KN", r.KN, kNazwa);
    out.tekst("AD", r.AD, kNazwa);
    out.tekst("II", r.II, kNazwa);
    out.tekstKodowany("OP", r.OP, kOpis);
    out.liczba("B1", r.B1);
    out.liczba("L1", r.L1);
    out.data("DW", r.DW);
    // One line per vertex, in list order; reading appends them in line order, so the outline keeps
    // its shape.
    for (const MicroPoint &p : r.WW)
        out.para("WW", p.x, ',', p.y);
    for (const Robocze::FiveTextRecord &a : r.WA) {
        QByteArray v = Robocze::RekordPiecPolNaTekst(a);
        // A record is read line by line, so a line break inside the value would cut it and leave
        // the rest as a separate line.
        v.replace('\r', QByteArray()).replace('\n', QByteArray());
        out.surowa("WA", v);
    }
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekObszary> TOBXML_Obszary::czytajRekord(LinieBloku block) const
{
    // No field is required: a block without any known tag still gives a record with default
    // values, never null.
    auto r = std::make_unique<TRekObszary>();
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // the vertices are most of an area's lines
        if (tag == "WW") {
            // both coordinates present and non-zero, or the vertex is dropped
            const qsizetype comma = value.indexOf(',');
            if (comma < 0)
                continue;
            // For "21000000,52000000" the comma is at position 8, so x is 21000000 and y is
            // 52000000.
            const std::int32_t x = liczbaPola(value.first(comma));
            const std::int32_t y = liczbaPola(value.sliced(comma + 1));
            if (x != 0 && y != 0)
                r->WW.push_back({x, y});
        } else if (tag == "ID")
            r->ID = liczbaPola(value);
        else if (tag == "IDSRV")
            r->IDSRV = liczbaPola(value);
        else if (tag == "NZ")
            r->NZ = tekstPola(value, kNazwa);
        else if (tag == "IK")
            r->IK = liczbaPola(value);
        else if (tag == "X1")
            r->X1 = rzeczywistaPola(value);
        else if (tag == "Y1")
            r->Y1 = rzeczywistaPola(value);
        else if (tag == "X2")
            r->X2 = rzeczywistaPola(value);
        else if (tag == "Y2")
            r->Y2 = rzeczywistaPola(value);
        else if (tag == "T1")
            r->T1 = liczbaPola(value);
        else if (tag == "T2")
            r->T2 = liczbaPola(value);
        else if (tag == "KL")
            r->KL = liczbaPola(value);
        else if (tag == "K1")
            r->K1 = tekstPola(value, kNazwa);
        else if (tag == "K2")
            r->K2 = tekstPola(value, kNazwa);
        else if (tag == "K3")
            r->K3 = tekstPola(value, kNazwa);
        else if (tag == "R1")
            r->R1 = tekstPola(value, kR1);
        else if (tag == "R2")
            r->R2 = tekstPola(value, kR2);
        else if (tag == "KN")
            r->KN = tekstPola(value, kNazwa);
        else if (tag == "AD")
            r->AD = tekstPola(value, kNazwa);
        else if (tag == "II")
            r->II = tekstPola(value, kNazwa);
        else if (tag == "OP")
            r->OP = tekstKodowanyPola(value, kOpis);
        else if (tag == "B1")
            r->B1 = liczbaPola(value);
        else if (tag == "L1")
            r->L1 = liczbaPola(value);
        else if (tag == "DW")
            r->DW = dataPola(value);
        else if (tag == "WA") {
            Robocze::FiveTextRecord a;
            Robocze::TekstNaRekordPiecPol(a, value);
            r->WA.push_back(std::move(a));
        }
    }
    return r;
}

// The numbering of names and the rectangles are done even when loading reports failure; the result
// speaks only of the loading.
bool TOBXML_Obszary::WczytajZProstokatami()
{
    const bool ok = Wczytaj();
    NazwyUnikalne();
    ProstokatyOtaczajace();
    return ok;
}

void TOBXML_Obszary::ProstokatyOtaczajace()
{
    for (auto &r : Rekordy) {
        if (r->WW.size() < 2)
            continue; // the rectangle of the block stays
        MicroPoint min, max;
        Robocze::ProstokatOtaczajacy(r->WW, min, max);
        const GeoPoint a = Robocze::PunktZMikrostopni(min);
        const GeoPoint b = Robocze::PunktZMikrostopni(max);
        // X1 and Y1 take the smallest longitude and latitude, X2 and Y2 the largest. Vertices
        // (21000000, 52000000) and (21500000, 52300000) give 21.0, 52.0, 21.5 and 52.3.
        r->X1 = a.lon;
        r->Y1 = a.lat;
        r->X2 = b.lon;
        r->Y2 = b.lat;
    }
}

bool TOBXML_Obszary::ZapiszZUnikalnymiNazwami()
{
    // Names are numbered before saving, so the file gets the same names as the records in memory.
    NazwyUnikalne();
    const bool ok = Zapisz();
    zmianaRekordow();
    return ok;
}

void TOBXML_Obszary::poWczytaniu()
{
    RecordTable::poWczytaniu();
    zmianaRekordow();
}

void TOBXML_Obszary::zmianaRekordow()
{
    // The counter is shared by all tables of this class, so two tables never get the same number
    // from it, and each call gives a higher one. It starts at 0, so the first number given is 1.
    // Being atomic, it can be raised from several threads.
    static std::atomic<std::uint64_t> stany{0};
    m_stanRekordow = ++stany;
}

void TOBXML_Obszary::NazwyUnikalne()
{
    // The name bytes are kept as copies, so renaming a record in the loop below does not change
    // what the runs are compared by.
    std::vector<std::pair<QByteArray, TRekObszary *>> byName;
    byName.reserve(Rekordy.size());
    for (auto &r : Rekordy)
        byName.emplace_back(bajtyPola(r->NZ, kNazwa), r.get());
    // The sort is stable: among equal names the table order remains, so the earliest record is the
    // one that keeps its name.
    std::stable_sort(byName.begin(), byName.end(), [](const auto &a, const auto &b) {
        return Robocze::NazwaRekorduMniejsza(a.first, b.first);
    });
    // Each pass handles one run of equal names, from i up to but not including j. Three areas
    // named "Pole" become "Pole", "1Pole" and "2Pole"; a run of one is left alone.
    for (size_t i = 0; i < byName.size();) {
        size_t j = i + 1;
        while (j < byName.size() && byName[j].first == byName[i].first)
            ++j;
        // the first of a run keeps the name, the others get 1, 2, ... in front
        for (size_t k = i + 1; k < j; ++k)
            byName[k].second->NZ = tekstPola(
                    QByteArray(QByteArray::number(qulonglong(k - i)) + byName[k].first), kNazwa);
        i = j;
    }
    // a renamed cut-out may belong to another field now
    zmianaRekordow();
}

void TOBXML_Obszary::SortujWgK3()
{
    UporzadkujWgKlucza([](const TRekObszary &r) { return bajtyPola(r.K3, kNazwa); });
}

void TOBXML_Obszary::UsunBezOznaczen()
{
    // An area goes only when both fields are empty; one filled field is enough to keep it.
    UsunJesli([](const TRekObszary &r) { return r.R1.isEmpty() && r.R2.isEmpty(); });
    Sortuj();
}

void TOBXML_Obszary::Sortuj()
{
    RecordTable::Sortuj();
    // The flag is cleared only after the base class has sorted, which lets ObszarWgId answer
    // again.
    m_indeksWgNazwy = false;
}

TRekObszary *TOBXML_Obszary::ObszarWgId(std::int32_t id) const
{
    // an index sorted by name would answer with a wrong area
    return m_indeksWgNazwy ? nullptr : Robocze::IndeksSzukaj(Indeks, id);
}

// Scans the records themselves, so it works whatever the order of the index; of several matches
// the first is returned.
TRekObszary *TOBXML_Obszary::ObszarWgIdSerwera(std::int32_t idSerwera) const
{
    for (const auto &r : Rekordy)
        if (r->IDSRV == idSerwera)
            return r.get();
    return nullptr;
}

TRekObszary *TOBXML_Obszary::ObszarWgNazwy(const QString &name) const
{
    // Compares the full text, while the index search compares field bytes limited by kNazwa, so
    // the two can differ for an overlong name.
    for (const auto &r : Rekordy)
        if (r->NZ == name)
            return r.get();
    return nullptr;
}

void TOBXML_Obszary::SortujIndeksWgNazwy()
{
    Robocze::IndeksSortujFunkcja(Indeks, [](const TRekObszary &a, const TRekObszary &b) {
        return Robocze::NazwaRekorduMniejsza(bajtyPola(a.NZ, kNazwa), bajtyPola(b.NZ, kNazwa));
    });
    // From here on ObszarWgId returns null, until Sortuj is called.
    m_indeksWgNazwy = true;
}

TRekObszary *TOBXML_Obszary::ObszarWgNazwyIndeks(const QString &name) const
{
    // The search relies on name order, so without it the answer is null, which then does not mean
    // that the name is absent.
    if (!m_indeksWgNazwy)
        return nullptr;
    const QByteArray key = bajtyPola(name, kNazwa);
    // The first function must follow the order used in SortujIndeksWgNazwy; the second decides
    // whether the record found really has the name.
    return Robocze::IndeksSzukajFunkcja(
            Indeks, key,
            [](const QByteArray &k, const TRekObszary &r) {
                return Robocze::NazwaRekorduMniejsza(k, bajtyPola(r.NZ, kNazwa));
            },
            [](const TRekObszary &r, const QByteArray &k) { return bajtyPola(r.NZ, kNazwa) == k; });
}

std::int32_t TOBXML_Obszary::NajwiekszeId() const
{
    return najwiekszy([](const auto &r) { return r.ID; });
}

QByteArray TOBXML_Obszary::RekordNaTekst(const TRekObszary &r) const
{
    TekstRekordu out;
    zapiszRekord(r, out, CelTekstu::Serwer);
    return out.tekst();
}

QByteArray TOBXML_Obszary::RekordyNaTekst(const std::vector<TRekObszary *> &obszary) const
{
    // the text of a batch grows once: about 600 bytes of fields and 30 a vertex
    qsizetype bajty = 0;
    // An area with 10 vertices counts as 600 + 300 = 900 bytes. This is only an estimate for the
    // reservation and does not limit the text. The pointers in the list must not be null, as both
    // loops dereference them.
    for (const TRekObszary *r : obszary)
        bajty += 600 + 30 * qsizetype(r->WW.size());
    TekstRekordu out;
    out.zarezerwuj(bajty);
    for (const TRekObszary *r : obszary)
        zapiszRekord(*r, out, CelTekstu::Serwer);
    return out.tekst();
}

void TOBXML_Obszary::PrzyjmijIdSerwera(TRekObszary &r)
{
    if (r.IDSRV == r.ID)
        return;
    r.ID = r.IDSRV;
    // The largest id is taken after r has its new one, so next also lies above the server's id.
    // With ids 5, 9 and 12 and a server id of 9 for the first, that one becomes 9 and the former 9
    // becomes 13.
    const std::int32_t next = NajwiekszeId() + 1;
    for (auto &other : Rekordy)
        if (other.get() != &r && other->ID == r.ID)
            other->ID = next;
    // Ids have changed, so the index order can no longer be relied on.
    Indeks.posortowany = false;
}

// Does for a list what PrzyjmijIdSerwera does for one area, taking the areas in list order. They
// should be records of this table, since the map is filled from Rekordy.
void TOBXML_Obszary::PrzyjmijIdySerwera(const std::vector<TRekObszary *> &obszary)
{
    // the areas by id, in order: the holder of an id and the largest id without a scan each time
    std::multimap<std::int32_t, TRekObszary *> wgId;
    for (auto &r : Rekordy)
        wgId.emplace(r->ID, r.get());
    // Ids may repeat, so the entry is picked by its pointer among those with the same id. Erasing
    // invalidates the iterator, hence the immediate return.
    const auto wyjmij = [&wgId](TRekObszary *r) {
        auto [od, doo] = wgId.equal_range(r->ID);
        for (auto it = od; it != doo; ++it)
            if (it->second == r) {
                wgId.erase(it);
                return;
            }
    };
    bool zmiana = false;
    for (TRekObszary *r : obszary) {
        if (r->IDSRV == r->ID)
            continue;
        // The entry must leave the map before the id changes, because it is looked up under the
        // current r->ID.
        wyjmij(r);
        r->ID = r->IDSRV;
        wgId.emplace(r->ID, r);
        zmiana = true;
        // The last key of the ordered map is the largest id; the map cannot be empty, as r has
        // just been added. With ids 3 and 8, when the first takes 8, next is 9 and the other area
        // moves there.
        const std::int32_t next = wgId.rbegin()->first + 1;
        // The other holders are collected first, because moving them erases entries from the very
        // range being walked.
        std::vector<TRekObszary *> inne;
        auto [od, doo] = wgId.equal_range(r->ID);
        for (auto it = od; it != doo; ++it)
            if (it->second != r)
                inne.push_back(it->second);
        for (TRekObszary *o : inne) {
            wyjmij(o);
            o->ID = next;
            wgId.emplace(next, o);
        }
    }
    if (zmiana)
        Indeks.posortowany = false;
}

void TOBXML_Obszary::WyczyscWierzcholki(std::vector<MicroPoint> *list)
{
    if (list)
        list->clear();
}

void TOBXML_Obszary::WyczyscListeWA(std::vector<Robocze::FiveTextRecord> *list)
{
    if (list)
        list->clear();
}

// Appends to target without clearing it, and a null source adds nothing. The two must be different
// vectors, as insert does not allow a range from the vector itself.
void TOBXML_Obszary::KopiujWierzcholki(const std::vector<MicroPoint> *source,
                                       std::vector<MicroPoint> &target)
{
    if (source)
        target.insert(target.end(), source->begin(), source->end());
}

void TOBXML_Obszary::KopiujListeWA(const std::vector<Robocze::FiveTextRecord> *source,
                                   std::vector<Robocze::FiveTextRecord> &target)
{
    if (source)
        target.insert(target.end(), source->begin(), source->end());
}

TColor TOBXML_Obszary::KolorObszaru(const TRekObszary &r)
{
    // The lowest bit of L1 decides first, and the second bit counts only when it is set: 0 and 2
    // give the first colour, 3 gives (187, 255, 192) and 1 gives (255, 251, 240).
    if (!(r.L1 & 1))
        return kolorRGB(224, 252, 252);
    return (r.L1 & 2) ? kolorRGB(187, 255, 192) : kolorRGB(255, 251, 240);
}
