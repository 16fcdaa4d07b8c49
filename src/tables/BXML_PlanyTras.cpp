/*
 * Stores route plans with their checkpoints as tagged text blocks and synchronises them with the
 * server. A checkpoint has no block of its own: each of its fields is a line whose tag joins a
 * three-character prefix and a three-digit position, and the writer and the reader share one
 * prefix table for this. An import can turn a plan's local id into a server id, and the route
 * calendar refers to plans by id. The import therefore remembers the old ids, and after a status
 * of 200 it rewrites them in the calendar file of the same folder.
 */
#include "tables/BXML_PlanyTras.h"

#include "core/Numbers.h"
#include "tables/BXML_KalendTras.h"
#include "tables/KluczeImportu.h"

#include <QFileInfo>

#include <array>
#include <cstring>
#include <unordered_set>

using namespace velmo;

namespace velmo {

// A strict ordering by SN, then by name. Plain ASCII names are settled character by character
// without building byte arrays, which matters because a sort calls this many times.
bool mniejszySnNazwa(const TRekNaglowekXML &a, const TRekNaglowekXML &b)
{
    if (a.SN != b.SN)
        return a.SN < b.SN;
    // ASCII letters order alike as UTF-16 and as cp1250 bytes: the conversion only for the rest
    const qsizetype n = std::min(a.NAZWA.size(), b.NAZWA.size());
    const QChar *pa = a.NAZWA.constData(), *pb = b.NAZWA.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = pa[i].unicode(), cb = pb[i].unicode();
        // The first character outside ASCII hands the decision to the encoded bytes of both whole
        // names. Everything before it was equal, so the result does not depend on where the switch
        // happens.
        if (ca >= 0x80 || cb >= 0x80)
            return bajtyPola(a.NAZWA, kNazwaNaglowka) < bajtyPola(b.NAZWA, kNazwaNaglowka);
        if (ca != cb)
            return ca < cb;
    }
    if (n >= kNazwaNaglowka)
        return false; // equal in what the file keeps
    // One name is a prefix of the other, and the shorter sorts first: "Trasa" comes before "Trasa
    // 2".
    return a.NAZWA.size() < b.NAZWA.size();
}

} // namespace velmo

namespace {

// The checkpoint fields by the first three characters of their tags, in the order they are
// written.
enum PoleCheckpointu { kIO, kIP, kIK, kIS, kIZ, kID, kSA, kSB, kSC };
// Indexed by PoleCheckpointu when writing and searched for that value when reading, so both orders
// must stay the same. Each entry must have exactly three characters, as the writer copies three
// bytes of it.
constexpr std::array<const char *, 9> kPrefiksy{"I_O", "I_P", "I_K", "I_S", "I_Z",
                                                "I_D", "S_A", "S_B", "S_C"};

// Pads to three digits, so 7 becomes "007". A position of 1000 would come out with four digits,
// and the tag has room for three; the size check in zapiszRekord keeps such positions away.
QByteArray pozycja(std::size_t i)
{
    QByteArray p = QByteArray::number(qulonglong(i));
    while (p.size() < 3)
        p.prepend('0');
    return p;
}

} // namespace

TOBXML_PlanyTras::TOBXML_PlanyTras(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_PlanyTras", folder);
    FunkcjaPorownania = &Porownaj;
}

void TOBXML_PlanyTras::InicjujRekord(TRekBXML_PlanTras &r) const
{
    r = TRekBXML_PlanTras{};
    // New plans all start with the same SN, so among them the order is decided by NAZWA.
    r.SN = 1;
    r.XMODDATA = CzasZmiany();
    r.I_KT = kKolorNowego;
    r.I_KN = kKolorCzarny;
}

std::unique_ptr<TRekBXML_PlanTras> TOBXML_PlanyTras::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_PlanTras>();
    InicjujRekord(*r);
    return r;
}

int TOBXML_PlanyTras::IndeksWgNazwy(const QString &nazwa) const
{
    // Both sides are converted to upper case, so letter case does not matter. The scan goes in
    // table order, and the first of several equal names wins.
    const QString key = nazwa.toUpper();
    for (std::size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->NAZWA.toUpper() == key)
            return int(i);
    return -1;
}

int TOBXML_PlanyTras::IndeksWgXID(std::int32_t xid) const
{
    for (std::size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->XID == xid)
            return int(i);
    return -1;
}

// Sorting moves the owning pointers and not the records, so this pointer outlives a sort, while an
// index from IndeksWgXID does not. It ends with the removal of the record.
TRekBXML_PlanTras *TOBXML_PlanyTras::PlanWgXID(std::int32_t xid) const
{
    const int i = IndeksWgXID(xid);
    return i < 0 ? nullptr : Rekord(i);
}

void TOBXML_PlanyTras::zapiszRekord(const TRekBXML_PlanTras &r, TekstRekordu &out, CelTekstu) const
{
    if (r.Checkpointy && r.Checkpointy->size() > kMaksCheckpointow) {
        // a fourth digit would read back as another position: such a plan is not written
        out.niepowodzenie(QStringLiteral("Plan \"%1\" ma więcej niż %2 punktów bazowych")
                                  .arg(r.NAZWA)
                                  .arg(kMaksCheckpointow));
        // Leaving before the opening tag is written keeps a half-finished block out of the output.
        // Exactly 1000 checkpoints still pass, with positions 0 to 999.
        return;
    }
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.liczba("I_KT", r.I_KT);
    out.liczba("I_KN", r.I_KN);
    out.liczba("I_KO", r.I_KO ? 1 : 0);
    out.liczba("I_LD", r.I_LD);
    out.tekst("S_K1", r.S_K1, kTekst);
    // An absent list and an empty one both write no checkpoint lines, so either reads back as
    // absent.
    if (r.Checkpointy) {
        // One six-byte buffer serves all tags of the plan. The helper overwrites it in place and
        // returns a reference to it, so a tag is good only until the next call. Field kIS at
        // position 12 gives "I_S012".
        QByteArray tag(6, '\0');
        auto at = [&tag](int field, const QByteArray &pos) -> const QByteArray & {
            std::memcpy(tag.data(), kPrefiksy[size_t(field)], 3);
            std::memcpy(tag.data() + 3, pos.constData(), 3);
            return tag;
        };
        for (std::size_t i = 0; i < r.Checkpointy->size(); ++i) {
            const TRekBXML_Checkpoint &c = (*r.Checkpointy)[i];
            const QByteArray p = pozycja(i);
            out.liczba(at(kIO, p), c.I_O);
            out.liczba(at(kIP, p), c.I_P);
            out.liczba(at(kIK, p), c.I_K);
            out.liczba(at(kIS, p), c.I_S);
            out.liczba(at(kIZ, p), c.I_Z);
            out.liczba(at(kID, p), c.I_D);
            out.tekst(at(kSA, p), c.S_A, kTekst);
            out.tekst(at(kSB, p), c.S_B, kTekst);
            out.tekst(at(kSC, p), c.S_C, kTekst);
        }
    }
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_PlanTras> TOBXML_PlanyTras::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    // a block without I_KT reads white; only a record made new gets the pale yellow
    r->I_KT = kKolorBezTla;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // The exact tags must be tested before the prefixes. "I_KT", "I_KN" and "I_KO" also begin
        // with the checkpoint prefix "I_K", and the general branch would take them for departures
        // with an unusable position.
        if (tag == "SN") {
            r->SN = liczbaPola(value);
        } else if (tag == "XID") {
            r->XID = liczbaPola(value);
        } else if (tag == "I_KN") {
            r->I_KN = liczbaPola(value);
        } else if (tag == "I_LD") {
            r->I_LD = liczbaPola(value);
        } else if (tag == "I_KT") {
            r->I_KT = liczbaPola(value, kKolorBezTla);
        } else if (tag == "I_KO") {
            // Only the exact text "1" sets the flag; another value reads as false.
            r->I_KO = value == "1";
        } else if (tag == "DATA" || tag == "XDATA" || tag == "XMODDATA" || tag == "NAZWA") {
            czytajPoleNaglowka(*r, tag, value);
        } else if (tag == "S_K1") {
            r->S_K1 = tekstPola(value, kTekst);
        } else if (tag.size() >= 3) {
            int field = -1;
            for (std::size_t k = 0; k < kPrefiksy.size(); ++k)
                if (tag.first(3) == QByteArrayView(kPrefiksy[k], 3)) {
                    field = int(k);
                    break;
                }
            if (field < 0)
                continue;
            // characters 4 to 6 of the tag; a negative position addresses no checkpoint
            const auto pos
                    = parseInt32(tag.sliced(3).first(std::min<qsizetype>(3, tag.size() - 3)));
            if (!pos || *pos < 0)
                continue;
            // The list comes into being with the first valid checkpoint line, so a plan without
            // such lines keeps it absent.
            if (!r->Checkpointy)
                r->Checkpointy.emplace();
            auto &list = *r->Checkpointy;
            // "I_P005" needs six entries, and those not yet read stay default checkpoints until
            // their own lines come. Three characters reach 999 at most, so the list cannot grow
            // beyond kMaksCheckpointow.
            if (list.size() <= std::size_t(*pos))
                list.resize(std::size_t(*pos) + 1);
            TRekBXML_Checkpoint &c = list[std::size_t(*pos)];
            switch (field) {
            case kIO:
                c.I_O = liczbaPola(value);
                break;
            case kIP:
                c.I_P = liczbaPola(value);
                break;
            case kIK:
                c.I_K = liczbaPola(value);
                break;
            case kIS:
                c.I_S = liczbaPola(value);
                break;
            case kIZ:
                c.I_Z = liczbaPola(value);
                break;
            case kID:
                c.I_D = liczbaPola(value);
                break;
            case kSA:
                c.S_A = tekstPola(value, kTekst);
                break;
            case kSB:
                c.S_B = tekstPola(value, kTekst);
                break;
            case kSC:
                c.S_C = tekstPola(value, kTekst);
                break;
            }
        }
    }
    return r;
}

void TOBXML_PlanyTras::przejmij(TRekBXML_PlanTras &local, TRekBXML_PlanTras &&server)
{
    // The move below replaces the whole record, including this field that is never written to a
    // block, so it has to be saved first and put back.
    const std::int32_t previous = local.PoprzedniXID;
    local = std::move(server);
    local.PoprzedniXID = previous;
    local.NaSerwerze = true; // a plan replaced from the server stays marked
}

int TOBXML_PlanyTras::WyslijNaSerwer(const std::vector<TRekBXML_PlanTras *> *lista)
{
    // The false flag sends every plan given, not just those changed since the last exchange. The
    // lambdas let the shared template reach this table's own writer, save and error report. If the
    // writer refuses one plan, the template reports it and returns 0 before anything is sent.
    return eksportujPlanyLubKalendarz<TRekBXML_PlanTras>(
            *this, lista, false,
            [this](TekstRekordu &out, const TRekBXML_PlanTras &r) {
                zapiszRekord(r, out, CelTekstu::Serwer);
            },
            [this] { return Zapisz(); }, [this](const QString &e) { zglosBlad(e); });
}

int TOBXML_PlanyTras::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    try {
        // A snapshot of the record addresses before the import. A record found later that is not
        // in it was added by the import and so came from the server.
        std::unordered_set<const TRekBXML_PlanTras *> before;
        for (const auto &r : Rekordy)
            before.insert(r.get());
        // the local plans an import matched by name, with the ids they had
        std::vector<std::pair<TRekBXML_PlanTras *, std::int32_t>> local;
        Import o;
        o.regula = RegulaImportu::WgOpcji;
        o.drugiKlucz = &niepustaNazwa<TRekBXML_PlanTras>;
        // A match is reported while the plan still has its old id, which is the only chance to
        // note it. The pointer is kept as well, to read the new id once the import is over.
        o.dopasowany = [&local](TRekBXML_PlanTras &r) {
            r.NaSerwerze = true;
            if (r.XID <= 0)
                local.emplace_back(&r, r.XID);
        };
        o.poPrzejsciu = [&] {
            for (const auto &r : Rekordy)
                if (!before.contains(r.get()))
                    r->NaSerwerze = true;
            // NaSerwerze is not written to the file, so setting it gives no reason to save.
            return false;
        };
        const int status = importuj(sn, od, do_, o);
        if (status != 200)
            return status;
        std::vector<std::pair<std::int32_t, std::int32_t>> renumbered;
        // A plan matched with id -5 that now has 812 yields the pair (-5, 812). One that still has
        // no server id is left out, so the calendar keeps its local id.
        for (const auto &[plan, old] : local)
            if (plan->XID > 0 && plan->XID != old)
                renumbered.emplace_back(old, plan->XID);
        if (renumbered.empty())
            return status;
        // The calendar is opened from the folder of this table's own file, so both tables belong
        // to the same data set.
        TOBXML_KalendTras calendar(nullptr, QFileInfo(PlikXML).path() + QLatin1Char('/'));
        // The plans are already imported here; 0 then tells the caller that the calendar could not
        // follow.
        if (!calendar.Wczytaj())
            return 0;
        bool any = false;
        // The call stands before "|| any" on purpose: the other way round, the first success would
        // short-circuit the rest and leave the later ids unreplaced.
        for (const auto &[old, now] : renumbered)
            any = calendar.ZamienIdPlanu(old, now) || any;
        // The calendar file is rewritten only if some entry really used one of the old ids.
        if (any) {
            calendar.Sortuj();
            if (!calendar.Zapisz())
                return 0;
        }
        return status;
    } catch (...) {
        return 0;
    }
}

int TOBXML_PlanyTras::OdswiezRekordZSerwera(TRekBXML_PlanTras &r)
{
    return odswiez(r, {});
}

int TOBXML_PlanyTras::UsunNaSerwerze(const std::vector<TRekBXML_PlanTras *> &lista)
{
    return usunNaSerwerze(lista);
}
