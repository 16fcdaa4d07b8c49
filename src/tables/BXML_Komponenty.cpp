/*
 * Keeps the table of attachable components and finds the one a device reports by its identifier
 * and kind. Records live in the base table; m_indeksId holds bare pointers to them, ordered by
 * lessById, so it must be rebuilt after records are added or change their identifier or kind.
 * WczytajZIndeksem and ZapiszZIndeksem do that, and export and import save through the latter. A
 * lookup runs from a vehicle's data items in PodlaczoneKomponenty, through a packed code, to the
 * search in KomponentWgKodu.
 */
#include "tables/BXML_Komponenty.h"

#include <tuple>

using namespace velmo;

namespace {

// the identifier index: I_ID, then the low 8 bits of the kind (unsigned)
bool lessById(const TRekKomponenty &a, const TRekKomponenty &b)
{
    // The cast makes kinds compare by their low 8 bits, as they stand in the packed code: -1 sorts
    // as 255. The equality test in KomponentWgKodu uses the same cast and has to stay in step.
    return std::make_tuple(a.I_ID, std::uint8_t(a.I_RD)) < std::make_tuple(b.I_ID, std::uint8_t(b.I_RD));
}

} // namespace

namespace BXML_Komponenty {
// The values are those of I_TP. In I_RD the same 0 and 1 mean something else, as the prefixes in
// KodKomponentu show.
QString NazwaRodzaju(std::int32_t rodzaj)
{
    switch (rodzaj) {
    case 0:
        return QStringLiteral("Naczepa");
    case 1:
        return QStringLiteral("Komponent rolniczy");
    default:
        return QString();
    }
}
} // namespace BXML_Komponenty

TOBXML_Komponenty::TOBXML_Komponenty(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_Komponenty", folder);
    FunkcjaPorownania = &Porownaj;
    Robocze::IndeksInit(m_indeksId);
}

void TOBXML_Komponenty::InicjujRekord(TRekKomponenty &r) const
{
    r = TRekKomponenty{};
    r.SN = 10001;
    r.DATA = velmo::now();
    r.XMODDATA = r.DATA;
    // The group is read at the moment of the call. czytajRekord starts from such a record too, so
    // a block without I_GR takes the group current at loading.
    r.I_GR = glowny::GrupaKomponentow;
}

std::unique_ptr<TRekKomponenty> TOBXML_Komponenty::NowyRekord() const
{
    auto r = std::make_unique<TRekKomponenty>();
    InicjujRekord(*r);
    return r;
}

void TOBXML_Komponenty::zapiszRekord(const TRekKomponenty &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.liczba("I_RD", r.I_RD);
    out.liczba("I_ID", r.I_ID);
    out.liczba("I_GR", r.I_GR);
    out.liczba("I_TP", r.I_TP);
    // The tags count from 1 and the array from 0: "S_K3" holds S_K[2], and the reader subtracts
    // '1' to get back.
    static const char *const kTags[4] = {"S_K1", "S_K2", "S_K3", "S_K4"};
    for (int i = 0; i < 4; ++i)
        out.tekst(kTags[i], r.S_K[size_t(i)], kKategoria);
    out.tekst("S_WN1", r.S_WN1, kWN1);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekKomponenty> TOBXML_Komponenty::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value) || czytajPoleNaglowka(*r, tag, value))
            continue;
        if (tag == "I_RD")
            r->I_RD = liczbaPola(value);
        else if (tag == "I_ID")
            r->I_ID = liczbaPola(value);
        else if (tag == "I_GR")
            r->I_GR = liczbaPola(value);
        else if (tag == "I_TP")
            r->I_TP = liczbaPola(value);
        else if (tag.size() == 4 && tag.startsWith("S_K") && tag[3] >= '1' && tag[3] <= '4')
            r->S_K[size_t(tag[3] - '1')] = tekstPola(value, kKategoria);
        else if (tag == "S_WN1")
            r->S_WN1 = tekstPola(value, kWN1);
    }
    return r;
}

void TOBXML_Komponenty::przedUsunieciem(const TRekKomponenty *r)
{
    // the identifier index holds pointers only: a freed record must leave it
    usunZIndeksu(m_indeksId, r);
}

void TOBXML_Komponenty::poOproznieniu()
{
    // The index would otherwise keep pointers to records that are gone.
    Robocze::IndeksResetuj(m_indeksId);
    m_indeksId.posortowany = false;
}

void TOBXML_Komponenty::ZbudujIndeks()
{
    // Filling comes first and sorting second; the search relies on exactly this order.
    zbudujIndeks(m_indeksId);
    Robocze::IndeksSortujFunkcja(m_indeksId, &lessById);
}

bool TOBXML_Komponenty::WczytajZIndeksem()
{
    const bool ok = Wczytaj();
    // Rebuilt even when loading fails, so the index matches whatever records the table then holds;
    // the result speaks of the load alone.
    ZbudujIndeks();
    return ok;
}

bool TOBXML_Komponenty::ZapiszZIndeksem()
{
    const bool ok = Zapisz();
    // An identifier or kind edited in place leaves the index in its old order until this rebuild.
    ZbudujIndeks();
    return ok;
}

int TOBXML_Komponenty::WyslijZmiany(const std::vector<TRekKomponenty *> *lista, bool wszystkie)
{
    Eksport o;
    o.tylkoZmienione = !wszystkie;
    o.znacznikEksportu = true;
    o.zapisz = [this] { return ZapiszZIndeksem(); };
    return eksportuj(lista, o);
}

int TOBXML_Komponenty::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    Import o;
    o.regula = RegulaImportu::SerwerWygrywa;
    // The separators keep fields apart: kind 1 with identifier 23 and group 4 gives "1;23;4",
    // which cannot be mistaken for "12;3;4".
    o.drugiKlucz = [](const TRekKomponenty &r) -> std::optional<QByteArray> {
        return QByteArray::number(r.I_RD) + ';' + QByteArray::number(r.I_ID) + ';'
               + QByteArray::number(r.I_GR);
    };
    o.zapisz = [this] { return ZapiszZIndeksem(); };
    return importuj(sn, od, do_, o);
}

int TOBXML_Komponenty::UsunNaSerwerze(const std::vector<TRekKomponenty *> &lista)
{
    return usunNaSerwerze(lista);
}

TRekKomponenty *TOBXML_Komponenty::KomponentWgKodu(std::int32_t kod) const
{
    // Code 0x02001234 splits into kind 2 and identifier 0x1234 (4660). The group is not in the
    // code, so components that differ just by group cannot be told apart here. Null when nothing
    // matches.
    TRekKomponenty key;
    key.I_RD = std::int32_t((std::uint32_t(kod) >> 24) & 0xFFu);
    key.I_ID = kod & 0xFFFFFF;
    return Robocze::IndeksSzukajFunkcja(
            m_indeksId, key, [](const TRekKomponenty &k, const TRekKomponenty &r) { return lessById(k, r); },
            [](const TRekKomponenty &r, const TRekKomponenty &k) {
                return r.I_ID == k.I_ID && std::uint8_t(r.I_RD) == std::uint8_t(k.I_RD);
            });
}

QString TOBXML_Komponenty::KodKomponentu(const TRekKomponenty &r, bool hex)
{
    QString code;
    switch (r.I_RD) {
    case 0:
        code = QStringLiteral("DL");
        break;
    case 1:
        code = QStringLiteral("IN");
        break;
    case 2:
        code = QStringLiteral("RF");
        break;
    default:
        break;
    }
    // Kind 0, identifier 4660, group 3 gives "DL001234G3" in hex and "DL4660G3" in decimal. A kind
    // other than 0 to 2 gets no prefix.
    if (hex)
        code += QStringLiteral("%1").arg(std::uint32_t(r.I_ID) & 0xFFFFFFu, 6, 16, QChar(u'0')).toUpper();
    else
        code += QString::number(r.I_ID);
    return code + u'G' + QString::number(r.I_GR);
}

void TOBXML_Komponenty::PodlaczoneKomponenty(const std::function<std::int64_t(int)> &item,
                                             std::int32_t rodzaj,
                                             std::vector<TRekKomponenty *> &list) const
{
    // Matches are appended in the order of the items; the list is neither cleared first nor freed
    // of repeats.
    for (int n : {59, 60, 61, 62}) {
        if (n == 59 && rodzaj != 1)
            continue;
        const std::int64_t v = item(n);
        if (v <= 0 || v > 0xFFFFFF)
            continue; // no identifier is wider than the 24 bits of the code
        if (TRekKomponenty *c = KomponentWgKodu(std::int32_t((std::uint32_t(rodzaj) << 24)
                                                             | (std::uint32_t(v) & 0xFFFFFFu))))
            list.push_back(c);
    }
}

QString TOBXML_Komponenty::NazwyPodlaczonych(const std::function<std::int64_t(int)> &item,
                                             std::int32_t rodzaj) const
{
    std::vector<TRekKomponenty *> list;
    PodlaczoneKomponenty(item, rodzaj, list);
    QStringList names;
    for (const TRekKomponenty *c : list)
        names.append(c->NAZWA);
    return names.join(QStringLiteral(", "));
}
