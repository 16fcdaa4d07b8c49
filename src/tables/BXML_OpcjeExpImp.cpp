/*
 * Keeps sets of report options, each found by its name and owner, and handles their record text
 * and their export to the server. The text is sparse: zero integers and empty option texts are
 * left out, and on reading they stay at the defaults that InicjujRekord sets. A set made by
 * ZnajdzLubDodaj is sorted in and saved at once, whereas OznaczZmienioneWlasciciela changes times
 * in memory only.
 */
#include "tables/BXML_OpcjeExpImp.h"

#include "core/Numbers.h"

using namespace velmo;

TOBXML_OpcjeExpImp::TOBXML_OpcjeExpImp(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_OpcjeExpImp", folder);
    FunkcjaPorownania = &Porownaj;
}

// Names are compared as bytes, not by the rules of a language, so "Z" comes before "a"; the owner
// decides between equal names: ("A", 5), ("A", 9), ("B", 1).
bool TOBXML_OpcjeExpImp::Porownaj(const TRekBXML_OpcjeExpImp &a, const TRekBXML_OpcjeExpImp &b)
{
    const QByteArray na = bajtyPola(a.NAZWA, kNazwaNaglowka),
                     nb = bajtyPola(b.NAZWA, kNazwaNaglowka);
    if (na != nb)
        return na < nb;
    return a.SN < b.SN;
}

void TOBXML_OpcjeExpImp::InicjujRekord(TRekBXML_OpcjeExpImp &r) const
{
    r = TRekBXML_OpcjeExpImp{};
    r.XMODDATA = velmo::now();
}

void TOBXML_OpcjeExpImp::zapiszRekord(const TRekBXML_OpcjeExpImp &r, TekstRekordu &out,
                                      CelTekstu) const
{
    out.otwarcie(Znacznik);
    // this table writes XDATA before DATA
    out.liczba("SN", r.SN);
    out.data("XDATA", r.XDATA);
    out.data("DATA", r.DATA);
    out.liczba("XID", r.XID);
    out.data("XMODDATA", r.XMODDATA);
    out.tekst("NAZWA", r.NAZWA, kNazwaNaglowka);
    if (!r.S_PS.isEmpty())
        out.tekst("S_PS", r.S_PS, kPS);
    // Only positions in use are written: I[7] = 3 gives an I_007 line, and a zero gives none.
    for (int i = 0; i < kLiczbaOpcji; ++i)
        if (r.I[size_t(i)] != 0)
            out.liczba(QByteArray("I_" + intText(i, 3)), r.I[size_t(i)]);
    for (int i = 0; i < kLiczbaOpcji; ++i)
        if (!r.S[size_t(i)].isEmpty())
            out.tekst(QByteArray("S_" + intText(i, 3)), r.S[size_t(i)], kTekst);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_OpcjeExpImp> TOBXML_OpcjeExpImp::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekBXML_OpcjeExpImp>();
    InicjujRekord(*r);
    // SN, NAZWA
    PolaWymagane c(2);
    QByteArrayView tag, value;
    // the position of an option tag: the three characters after "I_" or "S_", 0 to 100
    auto position = [](QByteArrayView t) -> std::optional<size_t> {
        const auto n = parseInt32(t.sliced(2).first(std::min<qsizetype>(3, t.size() - 2)));
        if (!n || *n < 0 || *n >= kLiczbaOpcji)
            return std::nullopt;
        return size_t(*n);
    };
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "SN") {
            r->SN = liczbaPola(value);
            c.pole(0, r->SN > 0);
        } else if (tag == "NAZWA") {
            r->NAZWA = tekstPola(value, kNazwaNaglowka);
            c.pole(1, !r->NAZWA.isEmpty());
        } else if (czytajPoleNaglowka(*r, tag, value)) {
        } else if (tag == "S_PS") {
            // Tested ahead of the general "S_" branch, which would match this tag too and lose the
            // value, since "PS" is not a number.
            r->S_PS = tekstPola(value, kPS);
        } else if (tag.size() > 2 && tag.startsWith("S_")) {
            if (const auto p = position(tag))
                r->S[*p] = tekstPola(value, kTekst);
        } else if (tag.size() > 2 && tag.startsWith("I_")) {
            if (const auto p = position(tag))
                r->I[*p] = liczbaPola(value);
        }
    }
    // one positive SN line and one non-empty NAZWA line
    if (!c.komplet())
        return nullptr;
    return r;
}

TRekBXML_OpcjeExpImp *TOBXML_OpcjeExpImp::ZnajdzOpcje(const QString &name, std::int32_t owner) const
{
    for (const auto &r : Rekordy)
        if (r->NAZWA == name && r->SN == owner)
            return r.get();
    return nullptr;
}

TRekBXML_OpcjeExpImp *TOBXML_OpcjeExpImp::ZnajdzLubDodaj(const QString &name, std::int32_t owner)
{
    if (TRekBXML_OpcjeExpImp *r = ZnajdzOpcje(name, owner))
        return r;
    auto r = std::make_unique<TRekBXML_OpcjeExpImp>();
    InicjujRekord(*r);
    // Passing the name through the field's bytes and back gives it the form it would have after
    // being written and read.
    r->NAZWA = tekstPola(bajtyPola(name, kNazwaNaglowka), kNazwaNaglowka);
    r->DATA = velmo::now();
    r->SN = owner;
    r->XID = NowyIdLokalny();
    r->XMODDATA = CzasZmiany();
    // The pointer is kept because r is empty after the move; the table owns the record from here
    // on.
    TRekBXML_OpcjeExpImp *added = Dodaj(std::move(r));
    Sortuj();
    Zapisz();
    return added;
}

// Replaces the one-character number after the 14-character prefix: "RaportyOkr_Par1_X" with n = 3
// gives "RaportyOkr_Par3_X". A name of 15 characters or fewer leaves just the prefix and the
// number.
QString TOBXML_OpcjeExpImp::NazwaParametrowRaportuOkr(const QString &name, std::int32_t n)
{
    return QStringLiteral("RaportyOkr_Par") + QString::number(n) + name.mid(15);
}

// Nothing is saved here, so the new times reach the file only with a later save of the table.
void TOBXML_OpcjeExpImp::OznaczZmienioneWlasciciela(std::int32_t owner)
{
    for (auto &r : Rekordy)
        if (r->SN == owner)
            r->XMODDATA = CzasZmianyRekordu(*r);
}

int TOBXML_OpcjeExpImp::UsunNaSerwerzeWgId(const std::vector<TRekBXML_OpcjeExpImp *> &lista)
{
    return usunNaSerwerze(lista);
}

int TOBXML_OpcjeExpImp::WyslijNaSerwer(const std::vector<TRekBXML_OpcjeExpImp *> *lista)
{
    // Only tylkoZmienione is set, and the other export options keep their defaults.
    Eksport o;
    o.tylkoZmienione = true;
    return eksportuj(lista, o);
}
