/*
 * Translates between tag-text lines and records: both ways for a sub-account, reading only for a
 * daily order. Texts pass through code page 1250, and integers that do not parse become 0. The
 * caller may reuse a record, so the decoders clear fields before they walk the lines. In an order,
 * the OL line hands control to `czytajPunkty`, which consumes the point blocks and returns where
 * the walk resumes. `oznaczBiezacyPunkt` runs after the walk, since it needs both OL and the
 * filled slots.
 */
#include "server/Sublicencje.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "server/RozkazXML.h"
#include "tables/OgolnaBazaXML.h"

#include <algorithm>

namespace {

// CR LF, the indent of blanks and the line: how the decoders write the lines of their blocks.
void dopiszWciecie(QByteArray &text, int count, QByteArrayView line)
{
    // The break goes in front of the line, not behind it, so the text is left without a line end
    // and the caller has to close it.
    text += "\r\n";
    text += QByteArray(count, ' ');
    text += line;
}

QString cutText(const QByteArray &value, int capacity)
{
    // The cut is made on the bytes before decoding; code page 1250 has one byte per character, so
    // `capacity` also counts characters and no character is split.
    return velmo::fromCp1250(value.left(capacity));
}

std::int32_t number(const QByteArray &value)
{
    return velmo::strToIntDef(QByteArrayView(value), 0);
}

// The names a text value must not contain as tags. The list is wider than the fields written
// below: IDSESJI and ROZKAZ are in it too.
const QList<QByteArray> &tagiSublicencji()
{
    static const QList<QByteArray> tags{"SUBLICENCJA", "ID",   "NAZWA", "TOD",     "TDO",
                                        "BFU1",        "BFU2", "BFU3",  "BFU4",    "OP",
                                        "MDW",         "IDP",  "K3",    "IDSESJI", "ROZKAZ"};
    return tags;
}

void czytajPunkt(const QList<QByteArray> &block, TPunktZlecenia24 &p)
{
    QByteArray tag, value;
    for (const QByteArray &line : block) {
        if (!ObslXML::RozbierzLinie(line, tag, value))
            continue;
        if (tag == "OB")
            p.OB = cutText(value, 40);
        else if (tag == "TI")
            p.TI = Robocze::TekstXMLNaDataCzas(value);
        else if (tag == "TO")
            p.TO = Robocze::TekstXMLNaDataCzas(value);
        else if (tag == "PB")
            p.PB = Robocze::TekstXMLNaDataCzas(value);
        else if (tag == "DP")
            p.DP = number(value);
        else if (tag == "DS")
            p.DS = number(value);
        else if (tag == "TS")
            p.TS = number(value);
        else if (tag == "P1")
            p.P1 = number(value);
        else if (tag == "OM")
            p.OM = Robocze::Tekst01NaFlage(value);
    }
}

// The PKT blocks from line `start` on fill the point slots in order, at most 100 of them; a slot
// is filled afresh, so nothing of an order decoded earlier into the record (a stale current-point
// bit above all) survives in it. Returns the index of the last line read (`start` when there was
// no block).
int czytajPunkty(const QList<QByteArray> &lines, int start, TRekXMLZlec24StanAkt &stan)
{
    // Starting one before `start` makes the first search begin at `start` itself, while later
    // searches begin behind the previous block's closing line.
    int last = start - 1;
    int slot = 0;
    QList<QByteArray> block;
    int closing = 0;
    while (slot < TRekXMLZlec24StanAkt::kMaksPunktow
           && ObslXML::NastepnyBlok(lines, "PKT", block, last + 1, closing)) {
        TPunktZlecenia24 &p = stan.Punkty[static_cast<std::size_t>(slot++)];
        p = TPunktZlecenia24{};
        czytajPunkt(block, p);
        last = closing;
    }
    // With no block found `last` is still `start` - 1; returning that would make the caller's loop
    // read the OL line again without end.
    return std::max(last, start);
}

void oznaczBiezacyPunkt(TRekXMLZlec24StanAkt &stan)
{
    // The count stops at the first slot without a name, so a point block lacking OB also hides the
    // points behind it from the marking.
    const int used = stan.LiczbaPunktow();
    if (!stan.OL.isEmpty()) {
        int match = -1;
        for (int i = 0; i < used; ++i)
            if (stan.Punkty[static_cast<std::size_t>(i)].OB == stan.OL)
                match = i;
        if (match >= 0) {
            // The bit is cleared everywhere before it is set once, which leaves a single current
            // point; the other flags stay, so a P1 of 5 becomes 4.
            for (int i = 0; i < used; ++i)
                stan.Punkty[static_cast<std::size_t>(i)].P1 &= ~1;
            stan.Punkty[static_cast<std::size_t>(match)].P1 |= 1;
        }
    }
    // Reached with the bits as received when OL is empty or matches no point. One marked point is
    // enough to leave them alone.
    for (int i = 0; i < used; ++i)
        if (stan.Punkty[static_cast<std::size_t>(i)].P1 & 1)
            return;
    // With nothing marked, the last used point becomes the current one. An order without points
    // marks slot 0, so the index never goes below the array.
    stan.Punkty[static_cast<std::size_t>(used > 0 ? used - 1 : 0)].P1 |= 1;
}

} // namespace

int TRekSublicencja::LiczbaPojazdow() const
{
    int n = 0;
    while (n < kMaksPojazdow && IdPojazdow[static_cast<std::size_t>(n)] != 0)
        ++n;
    return n;
}

int TRekXMLZlec24StanAkt::LiczbaPunktow() const
{
    // Decoding fills at most 100 of the 101 slots, so the last one stays nameless there; the bound
    // still covers a record filled in another way.
    int n = 0;
    while (n < kSloty && !Punkty[static_cast<std::size_t>(n)].OB.isEmpty())
        ++n;
    return n;
}

namespace KodDekodXML {

bool KodujSublicencje(const TRekSublicencja &r, QByteArray &tekst)
{
    // Positions 0 and 1 are NAZWA and OP, and the K3 values follow from 2 on; the writing below
    // relies on this order. Cutting comes first, so the check sees exactly the bytes that are
    // sent.
    QList<QByteArray> texts{velmo::toCp1250(r.NAZWA).left(40), velmo::toCp1250(r.OP).left(40)};
    for (const QString &k : r.K3)
        texts.append(velmo::toCp1250(k));
    // Every text is checked before anything is built, so a refusal leaves `tekst` as the caller
    // passed it.
    for (const QByteArray &t : texts)
        if (!velmo::protocolValueIsSafe(t, tagiSublicencji()))
            return false;

    QByteArray t = "<SUBLICENCJA>";
    auto field = [&t](QByteArrayView name, QByteArrayView value) {
        dopiszWciecie(t, 1, ObslXML::LiniaZnacznika(0, name, value));
    };
    field("ID", velmo::intText(r.ID));
    field("NAZWA", texts[0]);
    if (r.TOD != 0)
        field("TOD", Robocze::DataCzasTekstXML(r.TOD));
    if (r.TDO != 0)
        field("TDO", Robocze::DataCzasTekstXML(r.TDO));
    field("BFU1", velmo::intText(r.BFU1));
    field("BFU2", velmo::intText(r.BFU2));
    field("BFU3", velmo::intText(r.BFU3));
    field("BFU4", velmo::intText(r.BFU4));
    field("OP", texts[1]);
    field("MDW", velmo::intText(r.MDW));
    // Ids behind the first 0 are not sent: 7, 9, 0, 4 gives IDP lines for 7 and 9 only.
    for (int i = 0; i < r.LiczbaPojazdow(); ++i)
        field("IDP", velmo::intText(r.IdPojazdow[static_cast<std::size_t>(i)]));
    for (qsizetype i = 2; i < texts.size(); ++i)
        field("K3", texts[i]);
    t += "\r\n</SUBLICENCJA>\r\n";
    tekst = std::move(t);
    return true;
}

void DekodujSublicencje(const QList<QByteArray> &linie, TRekSublicencja &r)
{
    // The array is zeroed first because its first 0 ends the list; otherwise a shorter new list
    // would run on into old ids.
    r.IdPojazdow.fill(0);
    r.TOD = 0;
    r.TDO = 0;
    r.MDW = 0;
    r.NAZWA.clear();
    r.ID = 0;
    r.OP.clear();
    r.K3.clear();
    int vehicles = 0;
    QByteArray tag, value;
    for (const QByteArray &line : linie) {
        if (!ObslXML::RozbierzLinie(line, tag, value))
            continue;
        if (tag == "ID")
            r.ID = number(value);
        else if (tag == "MDW")
            r.MDW = number(value);
        else if (tag == "BFU1")
            r.BFU1 = number(value);
        else if (tag == "BFU2")
            r.BFU2 = number(value);
        else if (tag == "BFU3")
            r.BFU3 = number(value);
        else if (tag == "BFU4")
            r.BFU4 = number(value);
        else if (tag == "NAZWA")
            r.NAZWA = cutText(value, 40);
        else if (tag == "OP")
            r.OP = cutText(value, 40);
        else if (tag == "TOD")
            r.TOD = Robocze::TekstXMLNaDataCzas(value);
        else if (tag == "TDO")
            r.TDO = Robocze::TekstXMLNaDataCzas(value);
        else if (tag == "IDP") {
            const std::int32_t id = number(value);
            // Ids of 0 or below are dropped without using up a slot, so no gap can end the list
            // early: 5, 0, 8 is stored as 5, 8. Ids beyond the 1000th are ignored.
            if (id > 0 && vehicles < TRekSublicencja::kMaksPojazdow)
                r.IdPojazdow[static_cast<std::size_t>(vehicles++)] = id;
        } else if (tag == "K3") {
            r.K3.append(velmo::fromCp1250(value));
        }
    }
}

bool DekodujStanZlecenia24(const QList<QByteArray> &linie, TRekXMLZlec24StanAkt &s)
{
    // Emptying the names is enough to take all slots out of use; the rest of a slot is reset when
    // a new point is put into it.
    for (TPunktZlecenia24 &p : s.Punkty)
        p.OB.clear();
    s.TabelaDodatkowa.fill(0);
    s.DT = 0;
    s.NZ.clear();
    s.SN = 0;
    s.POJ.clear();
    s.KIER.clear();
    s.TEL.clear();
    s.LAD.clear();
    s.OPS.clear();
    s.ZAK = false;
    s.MOD = 0;
    s.OL.clear();
    s.TR.clear();

    // XID and SN: each exactly once and above 0
    velmo::PolaWymagane keys(2);
    QByteArray tag, value;
    for (int i = 0; i < linie.size(); ++i) {
        if (!ObslXML::RozbierzLinie(linie[i], tag, value))
            continue;
        if (tag == "XID") {
            s.XID = number(value);
            keys.pole(0, s.XID > 0);
        } else if (tag == "SN") {
            s.SN = number(value);
            keys.pole(1, s.SN > 0);
        } else if (tag == "DT") {
            s.DT = Robocze::TekstXMLNaDataCzas(value);
        } else if (tag == "MOD") {
            s.MOD = Robocze::TekstXMLNaDataCzas(value);
        } else if (tag == "NZ") {
            s.NZ = cutText(value, 40);
        } else if (tag == "POJ") {
            s.POJ = cutText(value, 40);
        } else if (tag == "KIER") {
            s.KIER = cutText(value, 40);
        } else if (tag == "TR") {
            s.TR = cutText(value, 40);
        } else if (tag == "TEL") {
            s.TEL = cutText(value, 20);
        } else if (tag == "LAD") {
            s.LAD = cutText(value, 200);
        } else if (tag == "OPS") {
            s.OPS = cutText(value, 200);
        } else if (tag == "ZAK") {
            s.ZAK = Robocze::Tekst01NaFlage(value);
        } else if (tag == "OL") {
            s.OL = velmo::fromCp1250(value);
            // the point blocks follow; their lines are not fields of the order
            i = czytajPunkty(linie, i, s);
        }
    }
    // Runs even when the keys turn out incomplete; the result tells only about XID and SN, and the
    // record is filled either way.
    oznaczBiezacyPunkt(s);
    return keys.komplet();
}

} // namespace KodDekodXML
