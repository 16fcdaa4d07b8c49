/*
 * Keeps a list of named message templates as tagged text blocks and finds them by name. Sorting
 * and comparing both rest on one byte key made from the name, while the lookup scans the list and
 * compares whole strings, so it works in any order.
 */
#include "tables/BXML_SzablonySMS.h"

using namespace velmo;

TOBXML_SzabSMS::TOBXML_SzabSMS(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_SzabSMS", folder);
    FunkcjaPorownania = &Porownaj;
}

void TOBXML_SzabSMS::InicjujRekord(TRekBXML_SzabSMS &r) const
{
    r = TRekBXML_SzabSMS{};
}

int TOBXML_SzabSMS::ZnajdzSzablon(const QString &nazwa) const
{
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->NZ == nazwa)
            return int(i);
    return -1;
}

QByteArray TOBXML_SzabSMS::klucz(const TRekBXML_SzabSMS &r)
{
    // Uses the same length limit as the NZ line in zapiszRekord, so order and stored name rest on
    // the same bytes.
    return bajtyPola(r.NZ, kNazwa);
}

bool TOBXML_SzabSMS::Porownaj(const TRekBXML_SzabSMS &a, const TRekBXML_SzabSMS &b)
{
    return klucz(a) < klucz(b);
}

void TOBXML_SzabSMS::Sortuj()
{
    UporzadkujWgKlucza(&klucz);
}

void TOBXML_SzabSMS::zapiszRekord(const TRekBXML_SzabSMS &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    out.tekst("NZ", r.NZ, kNazwa);
    out.tekst("NR", r.NR, kNumer);
    // The text may hold line breaks and the reader works line by line, so it needs the encoded
    // form.
    out.tekstKodowany("TR", r.TR, kBezLimitu);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_SzabSMS> TOBXML_SzabSMS::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekBXML_SzabSMS>();
    // kPola counts the required fields; a new one goes before it and needs its own pole() call, or
    // komplet() fails.
    enum { kNZ, kNR, kTR, kPola };
    PolaWymagane pola(kPola);
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "NZ") {
            r->NZ = tekstPola(value, kNazwa);
            pola.pole(kNZ);
        } else if (tag == "NR") {
            r->NR = tekstPola(value, kNumer);
            pola.pole(kNR);
        } else if (tag == "TR") {
            r->TR = tekstKodowanyPola(value, kBezLimitu);
            pola.pole(kTR);
        }
    }
    // each of the three lines exactly once, empty or not
    if (!pola.komplet())
        return nullptr;
    return r;
}
