/*
 * Fetches partners' visit plans from the server and parses them from tagged blocks into plans with
 * a list of visit items. An import first marks the local plans that the request covers; a match
 * clears the mark, and a plan still marked after the pass loses its server id but stays in the
 * table. The marks live in the records themselves, so a status other than 200 has to clear them
 * again.
 */
#include "tables/BXML_Ovrum_Zlec.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cstring>

using namespace velmo;

TOBXML_Ovrum_Zlec::TOBXML_Ovrum_Zlec(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_Ovrum_Zlec", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOBXML_Ovrum_Zlec::Porownaj(const TRekOvrumPlan &a, const TRekOvrumPlan &b)
{
    // Names are ordered by their encoded field bytes within the kNazwa limit, not by their UTF-16
    // text.
    return bajtyPola(a.NAZWA, kNazwa) < bajtyPola(b.NAZWA, kNazwa);
}

void TOBXML_Ovrum_Zlec::InicjujRekord(TRekOvrumPlan &r) const
{
    r = TRekOvrumPlan{};
    r.DATA = CzasZmiany();
    r.XMODDATA = r.DATA;
}

std::unique_ptr<TRekOvrumPlan> TOBXML_Ovrum_Zlec::NowyRekord() const
{
    auto r = std::make_unique<TRekOvrumPlan>();
    InicjujRekord(*r);
    return r;
}

void TOBXML_Ovrum_Zlec::KopiujRekord(TRekOvrumPlan &lokalny, const TRekOvrumPlan &odebrany)
{
    // the vector is the local record's own list object: assigning keeps it and copies the items
    static_cast<TRekNaglowekXML &>(lokalny) = odebrany;
    lokalny.Punkty = odebrany.Punkty;
    lokalny.PierwszyCzas = odebrany.PierwszyCzas;
    lokalny.OstatniCzas = odebrany.OstatniCzas;
    lokalny.DoUsuniecia = odebrany.DoUsuniecia;
}

namespace {

enum PolePunktuOvrum { kOvrSPA, kOvrIPB, kOvrDPC, kOvrDPD };

// Returns the index of the matching prefix, which the caller uses as a PolePunktuOvrum value, so
// the array and the enum must keep the same order. "I_PB03" gives 1, which is kOvrIPB; -1 means
// the tag is no item field.
int polePunktuOvrum(QByteArrayView tag)
{
    static constexpr std::array<const char *, 4> prefixes{"S_PA", "I_PB", "D_PC", "D_PD"};
    for (std::size_t k = 0; k < prefixes.size(); ++k)
        if (tag.startsWith(QByteArrayView(prefixes[k], 4)))
            return int(k);
    return -1;
}

} // namespace

std::unique_ptr<TRekOvrumPlan> TOBXML_Ovrum_Zlec::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "SN") {
            r->SN = liczbaPola(value);
        } else if (tag == "XID") {
            r->XID = liczbaPola(value);
        } else if (tag == "DATA" || tag == "XDATA" || tag == "XMODDATA" || tag == "NAZWA") {
            czytajPoleNaglowka(*r, tag, value);
        } else if (const int field = polePunktuOvrum(tag); field >= 0) {
            // characters 5 and 6 of the tag are the item's position
            if (tag.size() < 6)
                continue;
            // "D_PC03" addresses position 3. Two characters cannot exceed 99, which bounds the
            // list at 100 items whatever the block contains.
            const auto pos = parseInt32(tag.sliced(4, 2));
            if (!pos || *pos < 0)
                continue;
            // Lines may arrive in any order, so the list grows to the highest position met.
            // Positions that no line fills remain default items with I_PB 0.
            if (r->Punkty.size() <= std::size_t(*pos))
                r->Punkty.resize(std::size_t(*pos) + 1);
            TRekOvrumPunkt &p = r->Punkty[std::size_t(*pos)];
            switch (field) {
            case kOvrSPA:
                p.S_PA = tekstPola(value, kNazwa);
                break;
            case kOvrIPB:
                p.I_PB = liczbaPola(value);
                break;
            case kOvrDPC:
                p.D_PC = dataPola(value);
                break;
            case kOvrDPD:
                p.D_PD = dataPola(value);
                break;
            }
        }
    }
    // Sorting has to wait until the whole block is read, because during the loop the index of an
    // item is its position from the tag. Items with equal I_PB end up in no guaranteed order.
    std::sort(r->Punkty.begin(), r->Punkty.end(),
              [](const TRekOvrumPunkt &a, const TRekOvrumPunkt &b) { return a.I_PB < b.I_PB; });
    return r;
}

void TOBXML_Ovrum_Zlec::przejmij(TRekOvrumPlan &local, TRekOvrumPlan &&server)
{
    KopiujRekord(local, server);
    // The copy above also brought over the received record's mark. Clearing it keeps a plan just
    // refreshed from being treated as gone after the pass.
    local.DoUsuniecia = false;
}

int TOBXML_Ovrum_Zlec::PobierzZmianyZSerwera(const QString &klucz, TDateTime od, TDateTime do_)
{
    try {
        const QByteArray filter = klucz.toLatin1();
        // Only plans the request covers are marked: they need a server id, and a DATA inside the
        // bounds that are set. The answer says nothing about the others, so their absence must not
        // cost them their id.
        for (auto &r : Rekordy)
            r->DoUsuniecia = r->XID > 0
                             && (filter.isEmpty() || filter.contains(QByteArray::number(r->SN)))
                             && (od <= 0 || r->DATA >= od) && (do_ <= 0 || r->DATA <= do_);
        Import o;
        o.regula = RegulaImportu::ZachowajLokalne;
        o.modDataTeraz = true;
        // A match alone proves that the server still holds the plan, whether or not its contents
        // are replaced.
        o.dopasowany = [](TRekOvrumPlan &r) {
            r.DoUsuniecia = false;
        };
        o.poPrzejsciu = [this] {
            bool any = false;
            // a plan the server no longer returns stays shown, as one it no longer holds
            for (auto &r : Rekordy)
                if (r->DoUsuniecia) {
                    r->XID = -1;
                    any = true;
                }
            return any;
        };
        // Negative bounds are passed on as 0, in line with the marking above, where a bound of 0
        // or less is open.
        const int status = importuj(klucz, od > 0 ? od : 0, do_ > 0 ? do_ : 0, o);
        // After an import that did not succeed, a leftover mark would say nothing about the
        // server, so all are dropped.
        if (status != 200)
            for (auto &r : Rekordy)
                r->DoUsuniecia = false;
        return status;
    } catch (...) {
        return 0;
    }
}
