/*
 * Stores marked days of vehicles as XML records and exchanges them with the server. A download
 * first marks in BrakNaSerwerze the local records that the request could return, the import clears
 * the mark on those it matches, and the ones still marked are then renumbered. New records, and
 * blocks read without an XID, take the next local identifier. Sending and deleting go straight to
 * the base table.
 */
#include "tables/BXML_DniSpecjalne.h"

#include "core/Numbers.h"
#include "platform/ProgramFolder.h"
#include "tables/NieobecneNaSerwerze.h"
#include "tables/UsuwaniePaczkami.h"

#include <QSet>

using namespace velmo;

TOBXML_DzienSpec::TOBXML_DzienSpec(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_DzienSpec", folder);
    FunkcjaPorownania = &Porownaj;
}

std::unique_ptr<TOBXML_DzienSpec> TOBXML_DzienSpec::TabelaSzablonow(QObject *parent)
{
    auto t = std::make_unique<TOBXML_DzienSpec>(parent);
    // Only the path is replaced after normal construction, so the templates share the tag, the
    // order and the record format of the ordinary table.
    t->PlikXML = programPath(QStringLiteral("DniSpec_Szablony.xml"));
    return t;
}

QByteArray TOBXML_DzienSpec::KluczSortowania(const TRekBXML_DzienSpec &r)
{
    // The order is that of text, not of numbers: "10;5" comes before "2;5", and also before "1;5"
    // because '0' is a smaller byte than ';'. Halves of XDATA round to the even day, so 45000.5
    // gives 45000 and 45001.5 gives 45002.
    QByteArray key = intText(r.SN);
    key.append(';');
    appendInt(key, roundHalfEvenToInt64(r.XDATA));
    return key;
}

void TOBXML_DzienSpec::InicjujRekord(TRekBXML_DzienSpec &r) const
{
    r = TRekBXML_DzienSpec{};
    r.DATA = velmo::now();
    // The number depends on the records now in the table, so two records initialised before either
    // is added get the same one.
    r.XID = NowyIdLokalny();
    r.XMODDATA = r.DATA;
}

std::unique_ptr<TRekBXML_DzienSpec> TOBXML_DzienSpec::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_DzienSpec>();
    InicjujRekord(*r);
    return r;
}

void TOBXML_DzienSpec::zapiszRekord(const TRekBXML_DzienSpec &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.tekst("S_TYP", r.S_TYP, kTekst);
    out.tekst("S_RDJ", r.S_RDJ, kTekst);
    out.liczba("I_ILD", r.I_ILD);
    out.liczba("I_KLN", r.I_KLN);
    out.liczba("I_KLT", r.I_KLT);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_DzienSpec> TOBXML_DzienSpec::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekBXML_DzienSpec>();
    r->DATA = velmo::now();
    r->XMODDATA = r->DATA;
    bool haveXid = false;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // XID is tested ahead of the shared header reader so that haveXid can note it. A stored 0
        // counts as given and is kept.
        if (tag == "XID") {
            r->XID = liczbaPola(value);
            haveXid = true;
        } else if (czytajPoleNaglowka(*r, tag, value)) {
        } else if (tag == "S_TYP") {
            r->S_TYP = tekstPola(value, kTekst);
        } else if (tag == "S_RDJ") {
            r->S_RDJ = tekstPola(value, kTekst);
        } else if (tag == "I_ILD") {
            r->I_ILD = liczbaPola(value);
        } else if (tag == "I_KLN") {
            r->I_KLN = liczbaPola(value);
        } else if (tag == "I_KLT") {
            r->I_KLT = liczbaPola(value);
        }
    }
    // a block without an identifier keeps the new local one the defaults number it with (found
    // only when needed: the table's minimum is a walk over every record)
    if (!haveXid)
        r->XID = NowyIdLokalny();
    return r;
}

int TOBXML_DzienSpec::WyslijNaSerwer(const std::vector<TRekBXML_DzienSpec *> *lista)
{
    Eksport o;
    return eksportuj(lista, o);
}

int TOBXML_DzienSpec::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    // records the request can bring back and that had a server identifier: the ones the server
    // no longer sends become local
    QSet<std::int32_t> vehicles;
    // A blank text means every vehicle. In a list, parts that are not numbers are passed over:
    // "12, 15,x" gives 12 and 15.
    const bool byVehicle = !sn.trimmed().isEmpty();
    if (byVehicle) {
        for (const QString &part : sn.split(u','))
            if (const auto n = parseInt32(QStringView(part).trimmed()))
                vehicles.insert(*n);
    }
    for (auto &r : Rekordy) {
        // Both date limits are inclusive and a limit of 0 or less is open. The mark is assigned
        // for every record, which also wipes what an earlier download left.
        const bool inside = r->XID > 0 && (!byVehicle || vehicles.contains(r->SN))
                            && (od <= 0 || r->DATA >= od) && (do_ <= 0 || r->DATA <= do_);
        r->BrakNaSerwerze = inside ? 1 : 0;
    }
    Import o;
    o.regula = RegulaImportu::ZachowajLokalne;
    o.spakowane = true;
    o.modDataTeraz = true;
    o.dopasowany = [](TRekBXML_DzienSpec &r) {
        r.BrakNaSerwerze = 0;
    };
    // Renumbering has to wait for the end of the pass: before that, records the server does send
    // may still carry the mark.
    o.poPrzejsciu = [this] {
        return przenumerujNieobecne(*this);
    };
    return importuj(sn, od, do_, o);
}

int TOBXML_DzienSpec::UsunNaSerwerze(const std::vector<TRekBXML_DzienSpec *> &lista)
{
    return usunNaSerwerze(lista);
}

int TOBXML_DzienSpec::UsunNaSerwerzePaczkami(const std::vector<TRekBXML_DzienSpec *> &lista)
{
    // Each batch goes through UsunNaSerwerze, so a batch is deleted in the same way as a list
    // given to it directly.
    return usunPaczkami(lista, 101, 100, [this](const std::vector<TRekBXML_DzienSpec *> &b) {
        return UsunNaSerwerze(b);
    });
}
