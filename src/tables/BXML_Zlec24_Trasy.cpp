/*
 * Stores routes with their points and sub-accounts, flattening both lists into lines whose tags
 * end in a position. The list functions work on plain vectors, apart from the route record itself.
 * Reading keeps one point open between lines, so Zakoncz has to follow the last Czytaj. Writing
 * relies on BladDlugosci being asked first, because the reader looks at no more than two
 * characters of a position.
 */
#include "tables/BXML_Zlec24_Trasy.h"

#include "core/Numbers.h"

using namespace velmo;

namespace {

// The position of a point or sub-account tag: the two characters after the four-character prefix.
std::optional<std::size_t> positionOf(QByteArrayView tag)
{
    // The tag must have at least four characters, which Czytaj ensures. S_PA07 gives 7, while
    // S_PA100 would give 10; text that is no number, or a negative one, gives no position.
    const auto n = parseInt32(tag.sliced(4).first(std::min<qsizetype>(2, tag.size() - 4)));
    if (!n || *n < 0)
        return std::nullopt;
    return std::size_t(*n);
}

bool isPointTag(QByteArrayView prefix)
{
    return prefix == "S_PA" || prefix == "D_PB" || prefix == "D_PC" || prefix == "I_PD"
           || prefix == "I_PE" || prefix == "S_PF";
}

} // namespace

namespace Zlec24Listy {

std::optional<QString> BladDlugosci(const QString &rekord, const QString &punktow,
                                    std::size_t punkty, std::size_t sublicencje)
{
    // An empty result means both lists fit. Points are tested first, so when both are too long the
    // message speaks of the points.
    constexpr std::size_t kMaks = TOBXML_Zlec24_Trasy::kMaksPozycji;
    if (punkty > kMaks)
        return QStringLiteral("%1 ma %2 %3, a zapisać można najwyżej %4")
                .arg(rekord, QString::number(punkty), punktow, QString::number(kMaks));
    if (sublicencje > kMaks)
        return QStringLiteral("%1 ma %2 sublicencji, a zapisać można najwyżej %3")
                .arg(rekord, QString::number(sublicencje), QString::number(kMaks));
    return std::nullopt;
}

void Zapisz(const std::vector<TRekPunktTrasyZlec24> &punkty,
            const std::vector<TRekSublicencjaTrasy> &sublicencje, TekstRekordu &out)
{
    for (std::size_t p = 0; p < punkty.size(); ++p) {
        const TRekPunktTrasyZlec24 &pt = punkty[p];
        const QByteArray pos = intText(std::int64_t(p), 2);
        out.tekst(QByteArray("S_PA" + pos), pt.S_PA, kTekst);
        out.data(QByteArray("D_PB" + pos), pt.D_PB);
        out.data(QByteArray("D_PC" + pos), pt.D_PC);
        out.surowa(QByteArray("I_PD" + pos), pt.I_PD ? "1" : "0");
        out.liczba(QByteArray("I_PE" + pos), pt.I_PE);
        out.tekst(QByteArray("S_PF" + pos), pt.S_PF, kTekst);
    }
    for (std::size_t p = 0; p < sublicencje.size(); ++p) {
        const QByteArray pos = intText(std::int64_t(p), 2);
        out.liczba(QByteArray("I_SA" + pos), sublicencje[p].I_SA);
        out.tekst(QByteArray("S_SB" + pos), sublicencje[p].S_SB, kNazwaSublicencji);
    }
}

// True means the tag belongs to one of the lists, even if its position was unreadable and the line
// was dropped; false leaves the tag to the caller.
bool TCzytnik::Czytaj(QByteArrayView tag, QByteArrayView value,
                      std::vector<TRekPunktTrasyZlec24> &punkty,
                      std::vector<TRekSublicencjaTrasy> &sublicencje)
{
    if (tag.size() <= 4)
        return false;
    const QByteArrayView prefix = tag.first(4);
    if (isPointTag(prefix)) {
        const auto pos = positionOf(tag);
        if (!pos)
            return true;
        // A change of position starts a new point; the number is not used as an index. Positions
        // 00, 00, 02 give two points with no gap, but 00, 01, 00 give three, so a point's lines
        // must stand together. Before the first line m_pozycja is empty and differs from any
        // position.
        if (m_pozycja != pos) {
            if (m_punkt)
                punkty.push_back(std::move(*m_punkt));
            m_punkt.emplace();
            m_pozycja = pos;
        }
        TRekPunktTrasyZlec24 &p = *m_punkt;
        if (prefix == "S_PA")
            p.S_PA = tekstPola(value, kTekst);
        else if (prefix == "S_PF")
            p.S_PF = tekstPola(value, kTekst);
        else if (prefix == "D_PB")
            p.D_PB = dataPola(value);
        else if (prefix == "D_PC")
            p.D_PC = dataPola(value);
        else if (prefix == "I_PD")
            p.I_PD = value == "1";
        else
            p.I_PE = liczbaPola(value);
        return true;
    }
    if (prefix == "I_SA" || prefix == "S_SB") {
        const auto pos = positionOf(tag);
        if (!pos)
            return true;
        // Here the position is the index, so lines may come in any order and a repeated one
        // overwrites. Position 3 in an empty list makes four entries, the first three with
        // defaults. Two digits keep the list at 100 entries at most.
        if (sublicencje.size() < *pos + 1)
            sublicencje.resize(*pos + 1);
        if (prefix == "I_SA")
            sublicencje[*pos].I_SA = liczbaPola(value);
        else
            sublicencje[*pos].S_SB = tekstPola(value, kNazwaSublicencji);
        return true;
    }
    return false;
}

void TCzytnik::Zakoncz(std::vector<TRekPunktTrasyZlec24> &punkty)
{
    // The last point has no following line to push it out, so it is added here. The resets keep a
    // second call from adding it again and let the reader start afresh.
    if (m_punkt)
        punkty.push_back(std::move(*m_punkt));
    m_punkt.reset();
    m_pozycja.reset();
}

} // namespace Zlec24Listy

TOBXML_Zlec24_Trasy::TOBXML_Zlec24_Trasy(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_Zlec24_Trasy", folder);
    FunkcjaPorownania = &Porownaj;
}

void TOBXML_Zlec24_Trasy::InicjujRekord(TRekBXML_Zlec24_Trasa &r) const
{
    r = TRekBXML_Zlec24_Trasa{};
    r.DATA = velmo::now();
    r.XID = NowyIdLokalny();
    // Copied from DATA instead of asking the clock again, so both stamps of a new route are equal.
    r.XMODDATA = r.DATA;
}

std::unique_ptr<TRekBXML_Zlec24_Trasa> TOBXML_Zlec24_Trasy::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_Zlec24_Trasa>();
    InicjujRekord(*r);
    return r;
}

int TOBXML_Zlec24_Trasy::IndeksNazwy(const QString &name) const
{
    // Ignores letter case and takes the first match in list order, so the list need not be sorted.
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->NAZWA.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TOBXML_Zlec24_Trasy::KopiujListy(TRekBXML_Zlec24_Trasa &target,
                                      const TRekBXML_Zlec24_Trasa &source)
{
    // Replaces both lists whole; the target keeps its own name, ids and dates.
    target.Punkty = source.Punkty;
    target.Sublicencje = source.Sublicencje;
}

std::optional<QString> TOBXML_Zlec24_Trasy::BladDlugosci(const TRekBXML_Zlec24_Trasa &r)
{
    return Zlec24Listy::BladDlugosci(QStringLiteral("Trasa \"%1\"").arg(r.NAZWA),
                                     QStringLiteral("punktów"), r.Punkty.size(),
                                     r.Sublicencje.size());
}

void TOBXML_Zlec24_Trasy::zapiszRekord(const TRekBXML_Zlec24_Trasa &r, TekstRekordu &out,
                                       CelTekstu) const
{
    // a third digit would read back as another position: such a route is not written at all
    if (const auto error = BladDlugosci(r)) {
        // Reported before the opening tag is written, so no half-finished block is left in the
        // output.
        out.niepowodzenie(*error);
        return;
    }
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.liczba("I_IDK", r.I_IDK);
    Zlec24Listy::Zapisz(r.Punkty, r.Sublicencje, out);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_Zlec24_Trasa> TOBXML_Zlec24_Trasy::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekBXML_Zlec24_Trasa>();
    r->DATA = velmo::now();
    r->XMODDATA = r->DATA;
    bool haveXid = false;
    Zlec24Listy::TCzytnik listy;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // Handled ahead of the shared header reader so that haveXid records the line's presence.
        if (tag == "XID") {
            r->XID = liczbaPola(value);
            haveXid = true;
        } else if (tag == "I_IDK") {
            r->I_IDK = liczbaPola(value, -1);
        } else if (czytajPoleNaglowka(*r, tag, value)) {
        } else {
            // The result is ignored: a tag that the lists do not know either is simply skipped.
            listy.Czytaj(tag, value, r->Punkty, r->Sublicencje);
        }
    }
    listy.Zakoncz(r->Punkty);
    // A new local id is taken just when the block had no XID line. No line is required here, so
    // even an empty block yields a route.
    if (!haveXid)
        r->XID = NowyIdLokalny();
    return r;
}
