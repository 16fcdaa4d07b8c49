#include "tables/BXML_SMSy.h"

using namespace velmo;

TOBXML_SMS::TOBXML_SMS(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_SMS", folder);
    FunkcjaPorownania = &Porownaj;
}

void TOBXML_SMS::UstawPlik(const QString &nazwa)
{
    ustawNazwePliku(nazwa);
}

std::pair<TDateTime, QByteArray> TOBXML_SMS::klucz(const TRekBXML_SMS &r)
{
    return {r.DT, bajtyPola(r.NR, kNumer)};
}

bool TOBXML_SMS::Porownaj(const TRekBXML_SMS &a, const TRekBXML_SMS &b)
{
    return klucz(a) < klucz(b);
}

void TOBXML_SMS::Sortuj()
{
    UporzadkujWgKlucza(&klucz);
}

void TOBXML_SMS::zapiszRekord(const TRekBXML_SMS &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    out.data("DT", r.DT);
    out.tekst("NR", r.NR, kNumer);
    out.tekstKodowany("TR", r.TR, kBezLimitu);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_SMS> TOBXML_SMS::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekBXML_SMS>();
    enum { kDT, kNR, kTR, kPola };
    PolaWymagane pola(kPola);
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "DT") {
            r->DT = dataPola(value);
            pola.pole(kDT, r->DT > 0);
        } else if (tag == "NR") {
            r->NR = tekstPola(value, kNumer);
            pola.pole(kNR);
        } else if (tag == "TR") {
            r->TR = tekstKodowanyPola(value, kBezLimitu);
            pola.pole(kTR);
        }
    }
    // a time above 0 and each of the three lines exactly once
    if (!pola.komplet())
        return nullptr;
    return r;
}
