/*
 * Keeps a table of vehicle descriptions as tagged text blocks and exchanges it with the server
 * through the shared export and import of SyncedTable. Several descriptions may share one SN;
 * pruning keeps those with the latest DATA, and it runs after WczytajNajnowsze and before the
 * saves handed to the export and the import. The import works on marks: each description with a
 * server id starts as unseen, a match sets its mark, and one still unseen after the pass gets a
 * fresh local id.
 */
#include "tables/BXML_OpisyPoj.h"

#include <unordered_map>

using namespace velmo;

TOBXML_OpisyPoj::TOBXML_OpisyPoj(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_OpisyPoj", folder);
    FunkcjaPorownania = &Porownaj;
}

void TOBXML_OpisyPoj::InicjujRekord(TRekOpisyPoj &r) const
{
    // The whole record is reset first, so a reused one carries nothing over. Both times then come
    // from one clock reading and are equal.
    r = TRekOpisyPoj{};
    r.DATA = velmo::now();
    r.XMODDATA = r.DATA;
}

std::unique_ptr<TRekOpisyPoj> TOBXML_OpisyPoj::NowyRekord() const
{
    auto r = std::make_unique<TRekOpisyPoj>();
    InicjujRekord(*r);
    return r;
}

void TOBXML_OpisyPoj::zapiszRekord(const TRekOpisyPoj &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.tekst("S_NZ", r.S_NZ, kTekst);
    out.tekst("S_RJ", r.S_RJ, kTekst);
    static const char *const kTags[4] = {"S_K1", "S_K2", "S_K3", "S_K4"};
    for (int i = 0; i < 4; ++i)
        out.tekst(kTags[i], r.S_K[size_t(i)], kTekst);
    out.tekst("S_MR", r.S_MR, kTekst);
    out.tekst("S_KL", r.S_KL, kTekst);
    out.liczba("I_IT", r.I_IT);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekOpisyPoj> TOBXML_OpisyPoj::czytajRekord(LinieBloku block) const
{
    // Starting from a new record means a field missing from the block keeps its default; for DATA
    // that is the current time, not zero.
    auto r = NowyRekord();
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        // The header reader gets each field first, so the tests below see just the tags it did not
        // take. The last digit of an S_K tag selects the slot: "S_K3" fills index 2.
        if (!poleLinii(line, tag, value) || czytajPoleNaglowka(*r, tag, value))
            continue;
        if (tag == "GRP")
            r->GRP = liczbaPola(value);
        else if (tag == "S_NZ")
            r->S_NZ = tekstPola(value, kTekst);
        else if (tag == "S_RJ")
            r->S_RJ = tekstPola(value, kTekst);
        else if (tag.size() == 4 && tag.startsWith("S_K") && tag[3] >= '1' && tag[3] <= '4')
            r->S_K[size_t(tag[3] - '1')] = tekstPola(value, kTekst);
        else if (tag == "S_MR")
            r->S_MR = tekstPola(value, kTekst);
        else if (tag == "S_KL")
            r->S_KL = tekstPola(value, kTekst);
        else if (tag == "I_IT")
            r->I_IT = liczbaPola(value);
    }
    return r;
}

bool TOBXML_OpisyPoj::WczytajNajnowsze()
{
    const bool ok = Wczytaj();
    // Pruning also runs when the load failed; the result speaks of the load alone. The file keeps
    // the older descriptions until the next save.
    UsunStarsze();
    return ok;
}

bool TOBXML_OpisyPoj::UsunStarszeIZapisz()
{
    UsunStarsze();
    return Zapisz();
}

void TOBXML_OpisyPoj::UsunStarsze()
{
    // The first pass finds the latest DATA of each SN, the second removes what is older. With DATA
    // 10, 12 and 12 under one SN, the 10 goes and both 12s stay, since equal times are not older.
    std::unordered_map<std::int32_t, TDateTime> latest;
    for (const auto &r : Rekordy) {
        auto [it, fresh] = latest.try_emplace(r->SN, r->DATA);
        if (!fresh && r->DATA > it->second)
            it->second = r->DATA;
    }
    UsunJesli([&latest](const TRekOpisyPoj &r) { return r.DATA < latest[r.SN]; });
}

// Returns the first match in table order. The record stays owned by the table, so the pointer
// dangles once pruning frees it.
TRekOpisyPoj *TOBXML_OpisyPoj::OpisPojazdu(std::int32_t sn) const
{
    for (const auto &r : Rekordy)
        if (r->SN == sn)
            return r.get();
    return nullptr;
}

int TOBXML_OpisyPoj::WyslijNaSerwer(const std::vector<TRekOpisyPoj *> *lista)
{
    Eksport o;
    o.znacznikEksportu = true;
    // This save prunes before writing, so it may free records that the caller still points to.
    o.zapisz = [this] { return UsunStarszeIZapisz(); };
    return eksportuj(lista, o);
}

int TOBXML_OpisyPoj::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    // descriptions the server no longer has become local ones, to be exported as new
    std::vector<TRekOpisyPoj *> unseen;
    // A description with no server id counts as seen from the start, because its absence from the
    // answer means nothing.
    for (auto &r : Rekordy) {
        r->Widziany = r->XID <= 0;
        if (!r->Widziany)
            unseen.push_back(r.get());
    }
    Import o;
    o.regula = RegulaImportu::ZachowajLokalne;
    o.modDataTeraz = true;
    o.jedenPrzebieg = true;
    // The SN as decimal text is the second key, so a description can be matched by its vehicle
    // when the ids differ.
    o.drugiKlucz = [](const TRekOpisyPoj &r) -> std::optional<QByteArray> {
        return QByteArray::number(r.SN);
    };
    o.dopasowany = [](TRekOpisyPoj &r) { r.Widziany = true; };
    // The raw pointers in unseen must still be valid here. The pruning that could free them
    // belongs to the save callback, not to this one.
    o.poPrzejsciu = [this, &unseen] {
        bool any = false;
        for (TRekOpisyPoj *r : unseen) {
            if (r->Widziany)
                continue;
            r->XID = NowyIdLokalny();
            any = true;
        }
        return any;
    };
    o.zapisz = [this] { return UsunStarszeIZapisz(); };
    return importuj(sn, od, do_, o);
}
