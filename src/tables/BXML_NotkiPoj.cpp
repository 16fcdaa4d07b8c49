/*
 * Reads, writes, finds and exchanges the vehicle notes. New records and search keys get the same
 * fixed date, so a sorted search by SN and DATA needs just the vehicle number. The text is written
 * as encoded numbered pieces and decoded after they are joined again.
 */
#include "tables/BXML_NotkiPoj.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "tables/KluczeImportu.h"
#include "tables/ZnanePojazdy.h"

#include <tuple>
#include <unordered_set>

using namespace velmo;

TOBXML_NotkiPoj::TOBXML_NotkiPoj(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_NotkiPoj", folder);
    // The table must be sorted by the same function that NotkaPojazduZIndeksu searches with.
    FunkcjaPorownania = &Porownaj;
}

TDateTime TOBXML_NotkiPoj::DataNotki()
{
    // The date is computed on the first call and shared by all later ones.
    static const TDateTime d = [] {
        TDateTime v = 0;
        tryEncodeDate(2001, 1, 1, v);
        return v;
    }();
    return d;
}

bool TOBXML_NotkiPoj::Porownaj(const TRekBXML_NotkaPoj &a, const TRekBXML_NotkaPoj &b)
{
    return std::tie(a.SN, a.DATA) < std::tie(b.SN, b.DATA);
}

void TOBXML_NotkiPoj::InicjujRekord(TRekBXML_NotkaPoj &r) const
{
    // Assigning a fresh record first clears whatever the caller's record held, the note included.
    r = TRekBXML_NotkaPoj{};
    r.DATA = DataNotki();
    r.XMODDATA = velmo::now();
}

std::unique_ptr<TRekBXML_NotkaPoj> TOBXML_NotkiPoj::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_NotkaPoj>();
    InicjujRekord(*r);
    return r;
}

void TOBXML_NotkiPoj::zapiszRekord(const TRekBXML_NotkaPoj &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    // line breaks encoded, then at most 1024 encoded bytes in pieces of 64 (S_TR0..S_TR15)
    QByteArray encoded = ObslXML::KodujKonceLinii(toCp1250(r.S_TR));
    QList<QByteArray> pieces;
    ObslXML::PodzielNaCzesci(encoded, kCzesc, kNotkaKodowana / kCzesc, pieces);
    for (int i = 0; i < pieces.size(); ++i)
        out.surowa(QByteArray("S_TR" + QByteArray::number(i)), pieces[i]);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_NotkaPoj> TOBXML_NotkiPoj::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    PolaWymagane c(kPolaSnData);
    QByteArray note;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // The empty branch is intended: a header field is already stored in the record by the call
        // and ticked off in c.
        if (czytajPoleNaglowkaSnData(*r, tag, value, c)) {
        } else if (tag.startsWith("S_TR")) {
            // pieces joined in the order of their lines
            note.append(value);
        }
    }
    // A block that lacks one of the required header fields gives no record.
    if (!c.komplet())
        return nullptr;
    // Decoding waits until all pieces are joined, since a code cut at the border of two pieces is
    // whole only then.
    r->S_TR = tekstKodowanyPola(note, kNotka);
    return r;
}

TRekBXML_NotkaPoj *TOBXML_NotkiPoj::NotkaPojazdu(std::int32_t sn) const
{
    for (const auto &r : Rekordy)
        if (r->SN == sn)
            return r.get();
    return nullptr;
}

TRekBXML_NotkaPoj *TOBXML_NotkiPoj::NotkaPojazduZIndeksu(std::int32_t sn) const
{
    TRekBXML_NotkaPoj key;
    key.SN = sn;
    // A note with any other date is not found here, while NotkaPojazdu compares only SN and finds
    // it.
    key.DATA = DataNotki();
    return Robocze::IndeksSzukajFunkcja(Indeks, key, &Porownaj,
                                        [](const TRekBXML_NotkaPoj &r, const TRekBXML_NotkaPoj &k) {
                                            return r.SN == k.SN && r.DATA == k.DATA;
                                        });
}

void TOBXML_NotkiPoj::UsunDuplikatyPojazdow()
{
    std::unordered_set<std::int32_t> seen;
    // insert reports false for an SN already in the set, so the first note visited for a vehicle
    // stays and later ones go.
    UsunJesli([&seen](const TRekBXML_NotkaPoj &r) { return !seen.insert(r.SN).second; });
}

int TOBXML_NotkiPoj::WyslijNaSerwer(const std::vector<TRekBXML_NotkaPoj *> *lista)
{
    Eksport o;
    o.tylkoZmienione = true;
    return eksportuj(lista, o);
}

int TOBXML_NotkiPoj::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    Import o;
    o.regula = RegulaImportu::SerwerWygrywa;
    // Both predicates are templates and are instantiated for this table's record type.
    o.przyjmij = &znanyPojazd<TRekBXML_NotkaPoj>;
    o.drugiKlucz = &niepustaNazwa<TRekBXML_NotkaPoj>;
    return importuj(sn, od, do_, o);
}
