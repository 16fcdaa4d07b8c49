/*
 * Keeps named option sets of ten W, P, K triples each and exchanges them with the server.
 * InicjujRekord gives the starting values, and czytajRekord overwrites them field by field, so an
 * incomplete block still makes a full record. The triples are stored under tags built by
 * ecoTagTrojki and taken apart again in czytajRekord, so both must keep the same tag layout.
 * Sending and fetching only choose options for the base table.
 */
#include "tables/BXML_EcodrivOpcje.h"

#include "core/Numbers.h"

using namespace velmo;

namespace {

// The base points of a new record, "% [0]" / "% [10]" of parameters 1..10.
constexpr std::array<std::array<double, 2>, 10> kEcoPunktyPoczatkowe = {{
    {150, 50},
    {100, 33},
    {80, 100},
    {10, 0},
    {33, 0},
    {150, 90},
    {25, 90},
    {25, 0},
    {25, 0},
    {0, 100},
}};

// The tag of a triple's field: "F_W01".."F_K10".
QByteArray ecoTagTrojki(char pole, int n)
{
    // 'W' with 3 gives "F_W03" and with 10 gives "F_W10". The padding keeps the number at two
    // characters, which the reader cuts out by position.
    QByteArray t("F_");
    t.append(pole);
    if (n < 10)
        t.append('0');
    t.append(QByteArray::number(n));
    return t;
}

} // namespace

TOBXML_EcodrivOpcje::TOBXML_EcodrivOpcje(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_EcodrivOpcje", folder);
    // no comparer: the list keeps the order of the file and of the dialog
}

const std::array<TTrojkaEco, 10> &TOBXML_EcodrivOpcje::TrojkiDomyslne()
{
    // Built once, at the first call, so the returned reference stays valid after the call.
    // InicjujRekord does not use these triples; it starts from kEcoPunktyPoczatkowe.
    static const std::array<TTrojkaEco, 10> d = {{
        {1.0, 115, 85},
        {1.0, 45, 22},
        {0.86, 80, 95},
        {0.8, 12, 0},
        {1.0, 3, 0},
        {0.93, 110, 90},
        {0.93, 40, 80},
        {0.66, 6, 0},
        {0.66, 33, 1},
        {0.66, 3, 10},
    }};
    return d;
}

void TOBXML_EcodrivOpcje::InicjujRekord(TRekEcodrivOpcje &r) const
{
    r = TRekEcodrivOpcje{};
    r.SN = kSN;
    r.DATA = velmo::now();
    r.NAZWA = QStringLiteral("Opcje");
    r.XDATA = 0;
    r.XID = 0;
    r.XMODDATA = velmo::now();
    r.I_TP = kSzablon;
    r.I_MK = 4;
    // The first value of each triple starts at 1 and the table row supplies the other two: i = 2
    // gives {1, 80, 100}.
    for (size_t i = 0; i < r.Parametry.size(); ++i)
        r.Parametry[i] = {1, kEcoPunktyPoczatkowe[i][0], kEcoPunktyPoczatkowe[i][1]};
}

int TOBXML_EcodrivOpcje::IndeksNazwy(const QString &nazwa) const
{
    // The comparison is exact, letter case included, and the first of several equal names wins.
    // The position holds only while the list is unchanged.
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->NAZWA == nazwa)
            return int(i);
    return -1;
}

void TOBXML_EcodrivOpcje::zapiszRekord(const TRekEcodrivOpcje &r, TekstRekordu &out,
                                       CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.liczba("I_TP", r.I_TP);
    out.liczba("I_MK", r.I_MK);
    for (int n = 1; n <= kLiczbaParametrow; ++n) {
        const TTrojkaEco &t = r.Parametr(n);
        out.rzeczywista(ecoTagTrojki('W', n), t.W);
        out.rzeczywista(ecoTagTrojki('P', n), t.P);
        out.rzeczywista(ecoTagTrojki('K', n), t.K);
    }
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekEcodrivOpcje> TOBXML_EcodrivOpcje::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekEcodrivOpcje>();
    InicjujRekord(*r);
    r->XID = 0;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "I_TP") {
            r->I_TP = liczbaPola(value, kSzablon);
        } else if (tag == "I_MK") {
            r->I_MK = liczbaPola(value, 4);
        } else if (czytajPoleNaglowka(*r, tag, value)) {
        } else {
            // The letter picks a member of the triple, so the number is parsed and the value
            // stored in one place for all three: "F_K07" sets K of parameter 7.
            double TTrojkaEco::*pole = nullptr;
            if (tag.contains("F_W"))
                pole = &TTrojkaEco::W;
            else if (tag.contains("F_P"))
                pole = &TTrojkaEco::P;
            else if (tag.contains("F_K"))
                pole = &TTrojkaEco::K;
            // Five characters are needed because sliced(3, 2) requires positions 3 and 4 to exist.
            if (!pole || tag.size() < 5)
                continue;
            // the parameter's number is the tag's 4th and 5th characters
            const auto n = parseInt32(tag.sliced(3, 2));
            // A number outside the range, as in "F_W00", is skipped before it can be used to pick
            // a triple.
            if (!n || *n < 1 || *n > kLiczbaParametrow)
                continue;
            r->Parametr(*n).*pole = rzeczywistaPola(value);
        }
    }
    // a block is never refused: what is missing keeps its initial value
    return r;
}

int TOBXML_EcodrivOpcje::Eksportuj(const std::vector<TRekEcodrivOpcje *> *lista, bool wszystkie)
{
    Eksport o;
    // The flag is turned round: asking for everything switches off the filter for changed records.
    o.tylkoZmienione = !wszystkie;
    return eksportuj(lista, o);
}

int TOBXML_EcodrivOpcje::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    // the server's version is taken whenever the stamps differ, earlier or later
    Import o;
    o.regula = RegulaImportu::SerwerWygrywa;
    return importuj(sn, od, do_, o);
}
