/*
 * Keeps two lists of named entries through one template, instantiated at the end for both record
 * types. The constructors of the two concrete tables call inicjuj, which sets up the table and its
 * order by XID. Blocks of text become records in czytajRekord and go out again through
 * zapiszRekord, and both hold the name to kNazwa characters. The server operations only fill an
 * options structure and leave the exchange to the synchronised base table.
 */
#include "tables/BXML_AppMobil.h"

#include "core/DateTime.h"
#include "tables/TekstRekordu.h"

using namespace velmo;

template<class T>
void TOQarn_BXML_AppMobil<T>::inicjuj(std::string_view klasa, const QString &folder)
{
    this->DataModuleCreate();
    this->ustawZKatalogu(klasa, folder);
    this->FunkcjaPorownania = &TOQarn_BXML_AppMobil<T>::Porownaj;
}

template<class T>
void TOQarn_BXML_AppMobil<T>::UstawDomyslne(T &r) const
{
    r = T{};
    r.SN = kSN;
    r.DATA = velmo::now();
    // Copied from DATA, not read from the clock again, so a fresh record starts with two equal
    // stamps.
    r.XMODDATA = r.DATA;
}

template<class T>
std::unique_ptr<T> TOQarn_BXML_AppMobil<T>::NowyRekord() const
{
    auto r = std::make_unique<T>();
    UstawDomyslne(*r);
    return r;
}

template<class T>
T *TOQarn_BXML_AppMobil<T>::ZnajdzPoXID(std::int32_t xid) const
{
    const int i = IndeksPoXID(xid);
    return i < 0 ? nullptr : this->Rekord(i);
}

template<class T>
int TOQarn_BXML_AppMobil<T>::IndeksPoXID(std::int32_t xid) const
{
    // A plain walk that does not rely on the list being sorted; with duplicate ids the first
    // position wins.
    for (size_t i = 0; i < this->Rekordy.size(); ++i)
        if (this->Rekordy[i]->XID == xid)
            return int(i);
    return -1;
}

template<class T>
bool TOQarn_BXML_AppMobil<T>::TaSamaNazwa(const QString &a, const QString &b)
{
    // Equal lengths are required first, so the loop below may index b with the positions of a.
    if (a.size() != b.size())
        return false;
    const auto fold = [](QChar c) {
        const char16_t u = c.unicode();
        // Only A to Z are shifted: 'Q' is 81 and becomes 81 - 65 + 97 = 113, 'q'. 'Ł' and 'ł' stay
        // different.
        return u >= u'A' && u <= u'Z' ? char16_t(u - u'A' + u'a') : u;
    };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

template<class T>
T *TOQarn_BXML_AppMobil<T>::ZnajdzPoNazwie(const QString &nazwa) const
{
    for (const auto &r : this->Rekordy)
        if (TaSamaNazwa(r->S_NZ, nazwa))
            return r.get();
    return nullptr;
}

template<class T>
void TOQarn_BXML_AppMobil<T>::przedZapisem(T &r)
{
    // The cut comes before the copy, so a name of 45 characters leaves the same first 40 in both
    // fields.
    r.S_NZ = r.S_NZ.left(kNazwa);
    r.NAZWA = r.S_NZ;
}

template<class T>
void TOQarn_BXML_AppMobil<T>::zapiszRekord(const T &r, TekstRekordu &out, CelTekstu) const
{
    // the name as the file and the server keep it, and NAZWA its copy
    TRekNaglowekXML h = r;
    const QString nazwa = r.S_NZ.left(kNazwa);
    h.NAZWA = nazwa;
    out.otwarcie(this->Znacznik);
    zapiszNaglowek(out, h);
    out.tekst("S_NZ", nazwa, kNazwa);
    out.zamkniecie(this->Znacznik);
}

template<class T>
std::unique_ptr<T> TOQarn_BXML_AppMobil<T>::czytajRekord(LinieBloku block) const
{
    // Starting from the defaults means that a line absent from the block leaves SN 10001 and the
    // present time in place.
    auto r = NowyRekord();
    bool nazwa = false;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "S_NZ") {
            r->S_NZ = tekstPola(value, kNazwa);
            nazwa = true;
        } else {
            czytajPoleNaglowka(*r, tag, value);
        }
    }
    // Only the presence of the S_NZ line counts: an empty name is accepted, a block without the
    // line gives no record.
    if (!nazwa)
        return nullptr;
    return r;
}

template<class T>
int TOQarn_BXML_AppMobil<T>::WyslijRekordy(const std::vector<T *> *lista, bool wszystkie)
{
    typename SyncedTable<T>::Eksport o;
    o.tylkoZmienione = !wszystkie;
    return this->eksportuj(lista, o);
}

template<class T>
int TOQarn_BXML_AppMobil<T>::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    typename SyncedTable<T>::Import o;
    o.regula = RegulaImportu::WgOpcji;
    o.spakowane = true;
    // a record without a server counterpart by id is matched by its whole name, case kept
    o.drugiKlucz = [](const T &r) -> std::optional<QByteArray> {
        // No key for an empty name, otherwise unnamed records would be matched with each other.
        if (r.NAZWA.isEmpty())
            return std::nullopt;
        return bajtyPola(r.NAZWA, kNazwaNaglowka);
    };
    return this->importuj(sn, od, do_, o);
}

template<class T>
int TOQarn_BXML_AppMobil<T>::UsunNaSerwerze(const std::vector<T *> &lista)
{
    return this->usunNaSerwerze(lista);
}

// The template's bodies are in this source file and the header declares these instances extern, so
// a further record type needs a line in both places.
template class TOQarn_BXML_AppMobil<TRekBXML_Aktywnosc>;
template class TOQarn_BXML_AppMobil<TRekBXML_Dzialania>;

TOQarn_BXML_Aktywnosc::TOQarn_BXML_Aktywnosc(QObject *parent, const QString &folder)
    : TOQarn_BXML_AppMobil(parent)
{
    inicjuj("TOQarn_BXML_Aktywnosc", folder);
}

TOQarn_BXML_Dzialania::TOQarn_BXML_Dzialania(QObject *parent, const QString &folder)
    : TOQarn_BXML_AppMobil(parent)
{
    inicjuj("TOQarn_BXML_Dzialania", folder);
}
