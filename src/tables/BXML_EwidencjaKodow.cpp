/*
 * Keeps the code register in a list ordered by a byte key, writes each record as tagged lines and
 * reads it back. Sorting goes through that key, while the searches compare the whole text of a
 * code exactly, so they do not depend on the list being sorted. The index at the end holds plain
 * pointers to records the table owns, so it must be built again after the list changes. The dialog
 * check trims a typed code before searching, so the trimmed text is what it has approved.
 */
#include "tables/BXML_EwidencjaKodow.h"

using namespace velmo;

TOBXML_EwidencjaKodow::TOBXML_EwidencjaKodow(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_EwidencjaKodow", folder);
    // The same key stands behind this comparer and Sortuj, so both give one order.
    FunkcjaPorownania = &Porownaj;
}

void TOBXML_EwidencjaKodow::InicjujRekord(TRekBXML_EwidencjaKodow &r) const
{
    r = TRekBXML_EwidencjaKodow{};
    r.XMODDATA = CzasZmiany();
    r.XID = NowyIdLokalny();
}

std::unique_ptr<TRekBXML_EwidencjaKodow> TOBXML_EwidencjaKodow::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_EwidencjaKodow>();
    InicjujRekord(*r);
    return r;
}

int TOBXML_EwidencjaKodow::ZnajdzKod(const QString &kod, int pomin) const
{
    // Goes from the front and stops at the first match, so of several equal codes the lowest
    // position is returned.
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (int(i) != pomin && Rekordy[i]->NAZWA == kod)
            return int(i);
    return -1;
}

void TOBXML_EwidencjaKodow::PrzytnijTeksty(TRekBXML_EwidencjaKodow &r)
{
    const auto cut = [](QString &s, int capacity) {
        s = s.left(capacity);
    };
    cut(r.NAZWA, kKod);
    cut(r.S_MI, kMiasto);
    cut(r.S_UL, kUlica);
    cut(r.S_ND, kNr);
    cut(r.S_KL, kKlient);
    for (QString *k : {&r.S_KT1, &r.S_KT2, &r.S_KT3, &r.S_KT4})
        cut(*k, kKategoria);
    cut(r.S_UW, kUwagi);
}

// The one definition of the sort order: Porownaj and Sortuj both use it, so a change here changes
// both together.
QByteArray TOBXML_EwidencjaKodow::klucz(const TRekBXML_EwidencjaKodow &r)
{
    return bajtyPola(r.NAZWA, kKod);
}

bool TOBXML_EwidencjaKodow::Porownaj(const TRekBXML_EwidencjaKodow &a,
                                     const TRekBXML_EwidencjaKodow &b)
{
    return klucz(a) < klucz(b);
}

void TOBXML_EwidencjaKodow::Sortuj()
{
    UporzadkujWgKlucza(&klucz);
}

void TOBXML_EwidencjaKodow::zapiszRekord(const TRekBXML_EwidencjaKodow &r, TekstRekordu &out,
                                         CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.tekst("S_MI", r.S_MI, kMiasto);
    out.tekst("S_ND", r.S_ND, kNr);
    out.tekst("S_KL", r.S_KL, kKlient);
    out.tekst("S_UW", r.S_UW, kUwagi);
    out.tekst("S_KT1", r.S_KT1, kKategoria);
    out.tekst("S_KT2", r.S_KT2, kKategoria);
    out.tekst("S_KT3", r.S_KT3, kKategoria);
    out.tekst("S_KT4", r.S_KT4, kKategoria);
    // a field of the file holds at most 64 characters: the street goes in two pieces, both
    // always written
    const QString ulica = r.S_UL.left(kUlica);
    // A street of 100 characters gives 64 in S_UL1 and 36 in S_UL2; one of 50 leaves S_UL2 empty.
    out.tekst("S_UL1", ulica.left(kUlica1), kUlica1);
    out.tekst("S_UL2", ulica.mid(kUlica1), kUlica - kUlica1);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_EwidencjaKodow> TOBXML_EwidencjaKodow::czytajRekord(LinieBloku block) const
{
    // Starting from an initialised record means that a field with no line in the block keeps its
    // initial value.
    auto r = NowyRekord();
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (czytajPoleNaglowka(*r, tag, value))
            continue;
        // The city is matched by the beginning of the tag, the other fields by the whole tag. The
        // two street lines may come in either order: S_UL1 is put before what is already there and
        // S_UL2 after it.
        if (tag.startsWith("S_MI"))
            r->S_MI = tekstPola(value, kMiasto);
        else if (tag == "S_ND")
            r->S_ND = tekstPola(value, kNr);
        else if (tag == "S_KL")
            r->S_KL = tekstPola(value, kKlient);
        else if (tag == "S_UW")
            r->S_UW = tekstPola(value, kUwagi);
        else if (tag == "S_KT1")
            r->S_KT1 = tekstPola(value, kKategoria);
        else if (tag == "S_KT2")
            r->S_KT2 = tekstPola(value, kKategoria);
        else if (tag == "S_KT3")
            r->S_KT3 = tekstPola(value, kKategoria);
        else if (tag == "S_KT4")
            r->S_KT4 = tekstPola(value, kKategoria);
        else if (tag == "S_UL1")
            r->S_UL = QString(tekstPola(value, kUlica) + r->S_UL).left(kUlica);
        else if (tag == "S_UL2")
            r->S_UL = QString(r->S_UL + tekstPola(value, kUlica)).left(kUlica);
    }
    // every block gives a record: the register refuses nothing it once stored
    return r;
}

void velmo::TIndeksKodow::zbuduj(const TOBXML_EwidencjaKodow &tabela)
{
    m_kody.clear();
    m_kody.reserve(qsizetype(tabela.Rekordy.size()));
    // QHash::insert replaces the value of a key already present, so without the test the last
    // duplicate would win and the index would disagree with ZnajdzKod.
    for (const auto &r : tabela.Rekordy)
        if (!m_kody.contains(r->NAZWA)) // the first in table order stays
            m_kody.insert(r->NAZWA, r.get());
}

QString velmo::BezKoncowychSpacji(const QString &tekst)
{
    // Anything up to the space counts as blank, so tabs and line ends go too; blanks in front or
    // inside stay. A text of blanks only becomes empty.
    qsizetype n = tekst.size();
    while (n > 0 && tekst.at(n - 1).unicode() <= u' ')
        --n;
    return tekst.left(n);
}

QString velmo::BladKodu(const TOBXML_EwidencjaKodow &tabela, const QString &kod, int pomin)
{
    // The emptiness test comes after the trimming, so a code of spaces alone is refused as
    // missing. The search then respects letter case: "ab1" is accepted beside "AB1".
    const QString k = BezKoncowychSpacji(kod);
    if (k.isEmpty())
        return QStringLiteral("Należy podać kod");
    if (tabela.ZnajdzKod(k, pomin) >= 0)
        return QStringLiteral("Taki kod już istnieje.");
    return {};
}
