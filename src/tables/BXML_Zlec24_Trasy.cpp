#include "tables/BXML_Zlec24_Trasy.h"

#include "core/Numbers.h"

using namespace velmo;

namespace {

// The position of a point or sub-account tag: the two characters after the four-character prefix.
std::optional<std::size_t> positionOf(QByteArrayView tag)
{
    const auto n = parseInt32(tag.sliced(4).first(std::min<qsizetype>(2, tag.size() - 4)));
    if (!n || *n < 0)
        return std::nullopt;
    return std::size_t(*n);
}

} // namespace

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
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->NAZWA.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TOBXML_Zlec24_Trasy::KopiujListy(TRekBXML_Zlec24_Trasa &target,
                                      const TRekBXML_Zlec24_Trasa &source)
{
    target.Punkty = source.Punkty;
    target.Sublicencje = source.Sublicencje;
}

std::optional<QString> TOBXML_Zlec24_Trasy::BladDlugosci(const TRekBXML_Zlec24_Trasa &r)
{
    if (r.Punkty.size() > kMaksPozycji)
        return QStringLiteral("Trasa \"%1\" ma %2 punktów, a zapisać można najwyżej %3")
                .arg(r.NAZWA)
                .arg(qulonglong(r.Punkty.size()))
                .arg(qulonglong(kMaksPozycji));
    if (r.Sublicencje.size() > kMaksPozycji)
        return QStringLiteral("Trasa \"%1\" ma %2 sublicencji, a zapisać można najwyżej %3")
                .arg(r.NAZWA)
                .arg(qulonglong(r.Sublicencje.size()))
                .arg(qulonglong(kMaksPozycji));
    return std::nullopt;
}

void TOBXML_Zlec24_Trasy::zapiszRekord(const TRekBXML_Zlec24_Trasa &r, TekstRekordu &out,
                                       CelTekstu) const
{
    // a third digit would read back as another position: such a route is not written at all
    if (const auto error = BladDlugosci(r)) {
        out.niepowodzenie(*error);
        return;
    }
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.liczba("I_IDK", r.I_IDK);
    for (std::size_t p = 0; p < r.Punkty.size(); ++p) {
        const TRekPunktTrasyZlec24 &pt = r.Punkty[p];
        const QByteArray pos = intText(std::int64_t(p), 2);
        out.tekst(QByteArray("S_PA" + pos), pt.S_PA, kTekst);
        out.data(QByteArray("D_PB" + pos), pt.D_PB);
        out.data(QByteArray("D_PC" + pos), pt.D_PC);
        out.surowa(QByteArray("I_PD" + pos), pt.I_PD ? "1" : "0");
        out.liczba(QByteArray("I_PE" + pos), pt.I_PE);
        out.tekst(QByteArray("S_PF" + pos), pt.S_PF, kTekst);
    }
    for (std::size_t p = 0; p < r.Sublicencje.size(); ++p) {
        const QByteArray pos = intText(std::int64_t(p), 2);
        out.liczba(QByteArray("I_SA" + pos), r.Sublicencje[p].I_SA);
        out.tekst(QByteArray("S_SB" + pos), r.Sublicencje[p].S_SB, kNazwaSublicencji);
    }
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_Zlec24_Trasa> TOBXML_Zlec24_Trasy::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekBXML_Zlec24_Trasa>();
    r->DATA = velmo::now();
    r->XMODDATA = r->DATA;
    bool haveXid = false;
    // points are appended in the order in which their positions first appear; a change of
    // position starts the next point
    std::optional<TRekPunktTrasyZlec24> current;
    std::optional<std::size_t> currentPos;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "XID") {
            r->XID = liczbaPola(value);
            haveXid = true;
        } else if (tag == "I_IDK") {
            r->I_IDK = liczbaPola(value, -1);
        } else if (czytajPoleNaglowka(*r, tag, value)) {
        } else if (tag.size() > 4
                   && (tag.startsWith("S_PA") || tag.startsWith("D_PB") || tag.startsWith("D_PC")
                       || tag.startsWith("I_PD") || tag.startsWith("I_PE")
                       || tag.startsWith("S_PF"))) {
            const auto pos = positionOf(tag);
            if (!pos)
                continue;
            if (currentPos != pos) {
                if (current)
                    r->Punkty.push_back(std::move(*current));
                current.emplace();
                currentPos = pos;
            }
            TRekPunktTrasyZlec24 &p = *current;
            const QByteArrayView prefix = tag.first(4);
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
        } else if (tag.size() > 4 && (tag.startsWith("I_SA") || tag.startsWith("S_SB"))) {
            const auto pos = positionOf(tag);
            if (!pos)
                continue;
            if (r->Sublicencje.size() < *pos + 1)
                r->Sublicencje.resize(*pos + 1);
            if (tag.startsWith("I_SA"))
                r->Sublicencje[*pos].I_SA = liczbaPola(value);
            else
                r->Sublicencje[*pos].S_SB = tekstPola(value, kNazwaSublicencji);
        }
    }
    if (current)
        r->Punkty.push_back(std::move(*current));
    if (!haveXid)
        r->XID = NowyIdLokalny();
    return r;
}
