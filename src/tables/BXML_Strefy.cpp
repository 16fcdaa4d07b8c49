#include "tables/BXML_Strefy.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "tables/KluczeImportu.h"
#include "tables/ZnanePojazdy.h"

#include <QSet>
#include <cmath>

#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

using namespace velmo;

namespace {

// The tags of the numbered fields, made once: a table of thousands of zones writes each of them
// thousands of times.
struct Tags
{
    std::array<QByteArray, 10> io;                       // I_O1..I_O10
    std::array<QByteArray, 3> kok, wok, sa;              // S_KOK1.., S_WOK1.., S_SA1..
    std::array<std::array<QByteArray, 2>, 6> temp;       // [thermometer][max]
    std::array<std::array<QByteArray, 4>, 5> okno;       // [window] D_DOD, D_TOD, D_DDO, D_TDO
    std::array<QByteArray, 4> op;                        // S_OP0..S_OP3
    std::array<std::array<QByteArray, 4>, 3> st, ea, et; // [text][piece]

    Tags()
    {
        const auto num = [](const char *stem, int n) -> QByteArray {
            return QByteArray(stem) + QByteArray::number(n);
        };
        for (int n = 1; n <= 10; ++n)
            io[size_t(n - 1)] = num("I_O", n);
        for (int n = 1; n <= 3; ++n) {
            kok[size_t(n - 1)] = num("S_KOK", n);
            wok[size_t(n - 1)] = num("S_WOK", n);
            sa[size_t(n - 1)] = num("S_SA", n);
            for (int m = 0; m < 4; ++m) {
                st[size_t(n - 1)][size_t(m)] = num("S_ST", n) + QByteArray::number(m);
                ea[size_t(n - 1)][size_t(m)] = num("S_EA", n) + QByteArray::number(m);
                et[size_t(n - 1)][size_t(m)] = num("S_ET", n) + QByteArray::number(m);
            }
        }
        // thermometers 1 and 2 have their own tags, 3 to 6 the I_TI/I_TA ones
        for (int n = 1; n <= 6; ++n) {
            temp[size_t(n - 1)][0] = num(n <= 2 ? "I_MI" : "I_TI", n);
            temp[size_t(n - 1)][1] = num(n <= 2 ? "I_MA" : "I_TA", n);
        }
        for (int n = 1; n <= 5; ++n) {
            const char *stems[] = {"D_DOD", "D_TOD", "D_DDO", "D_TDO"};
            for (int k = 0; k < 4; ++k)
                okno[size_t(n - 1)][size_t(k)] = num(stems[k], n);
        }
        for (int m = 0; m < 4; ++m)
            op[size_t(m)] = num("S_OP", m);
    }
};

const Tags &tags()
{
    static const Tags t;
    return t;
}

// The text cut into pieces of 64 bytes, at most `pieces` of them (as many as `tags` has), one
// line each under the tag of its number; no line for an empty text. Line breaks are dropped
// (this table does not encode them).
void writePieces(TekstRekordu &out, std::span<const QByteArray> tags, const QString &text,
                 int capacity)
{
    if (text.isEmpty())
        return;
    QByteArray bytes = bajtyPola(text, capacity);
    if (bytes.contains('\r') || bytes.contains('\n'))
        bytes.replace('\r', QByteArray()).replace('\n', QByteArray());
    const qsizetype piece = TOBXML_StrefyPobytu::kCzesc;
    for (qsizetype pos = 0, m = 0; pos < bytes.size() && m < qsizetype(tags.size());
         pos += piece, ++m)
        out.surowa(tags[size_t(m)],
                   QByteArrayView(bytes).sliced(pos, std::min(piece, bytes.size() - pos)));
}

} // namespace

TOBXML_StrefyPobytu::TOBXML_StrefyPobytu(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_StrefyPobytu", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOBXML_StrefyPobytu::Porownaj(const TRekBXML_StrefaPobytu &a, const TRekBXML_StrefaPobytu &b)
{
    if (a.SN != b.SN)
        return a.SN < b.SN;
    return bajtyPola(a.NAZWA, kNazwaNaglowka) < bajtyPola(b.NAZWA, kNazwaNaglowka);
}

RodzajStrefy TOBXML_StrefyPobytu::Rodzaj(const TRekBXML_StrefaPobytu &r)
{
    if (r.I_B1 & kObowiazkowa)
        return RodzajStrefy::Obowiazkowa;
    return (r.I_B1 & kDowolna) ? RodzajStrefy::Dowolna : RodzajStrefy::Zakazana;
}

void TOBXML_StrefyPobytu::UstawRodzaj(TRekBXML_StrefaPobytu &r, RodzajStrefy rodzaj)
{
    r.I_B1 &= ~(kObowiazkowa | kDowolna);
    if (rodzaj == RodzajStrefy::Obowiazkowa)
        r.I_B1 |= kObowiazkowa;
    else if (rodzaj == RodzajStrefy::Dowolna)
        r.I_B1 |= kDowolna;
}

bool TOBXML_StrefyPobytu::CzyWyborSpecjalny(std::int32_t ido)
{
    return ido >= kWybraneKategorie && ido <= kCalyTeren;
}

QString TOBXML_StrefyPobytu::NazwaWyboruSpecjalnego(std::int32_t ido)
{
    switch (ido) {
    case kCalyTeren:
        return QStringLiteral("Cały teren");
    case kDowolnyObszar:
        return QStringLiteral("Dowolny zdefiniowany");
    case kPozaObszarem:
        return QStringLiteral("Poza jakimkolwiek obszarem");
    case kWybraneKategorie:
        return QStringLiteral("Wg kategorii");
    default:
        return {};
    }
}

const std::array<TStrefaSpecjalna, 4> &TOBXML_StrefyPobytu::StrefySpecjalne()
{
    static const std::array<TStrefaSpecjalna, 4> table{{
            {kAlarmUbytku, "Alarm ubytku", "; Alarm ubytku", 20},
            {kZanikGPRS, "Zanik GPRS", "; Zanik GPRS", 60},
            {kZanikGPS, "Zanik GPS", "; Zanik GPS", 15},
            {kAlarmTankowania, "Alarm tank.", "; Alarm tankowania", 20},
    }};
    return table;
}

const TStrefaSpecjalna *TOBXML_StrefyPobytu::StrefaSpecjalna(std::int32_t ido)
{
    for (const TStrefaSpecjalna &s : StrefySpecjalne())
        if (s.id == ido)
            return &s;
    return nullptr;
}

QString TOBXML_StrefyPobytu::NazwaStrefy(std::int32_t sn, const QString &tekst)
{
    return QString::number(sn) + u';' + tekst;
}

QString TOBXML_StrefyPobytu::NazwaStrefySpecjalnej(std::int32_t sn, const TStrefaSpecjalna &s)
{
    return QString::number(sn) + QString::fromUtf8(s.przyrostek);
}

QString TOBXML_StrefyPobytu::TekstStanu(int stan)
{
    switch (stan) {
    case 0:
        return QStringLiteral("Lokalny");
    case 1:
        return QStringLiteral("Zsynchronizowany");
    case 2:
        return QStringLiteral("Lokalnie uaktualniony");
    case 3:
        return QStringLiteral("Nieaktualny");
    default:
        return {};
    }
}

TRekBXML_StrefaPobytu &TOBXML_StrefyPobytu::NowaStrefa(std::int32_t sn, const QString &nazwa,
                                                      std::int32_t ido, std::int32_t tpp,
                                                      bool unikalna)
{
    auto r = NowyRekord();
    r->SN = sn;
    r->DATA = velmo::now();
    r->NAZWA = unikalna ? UnikalnaNazwa(nazwa)
                        : tekstPola(bajtyPola(nazwa, kNazwaNaglowka), kNazwaNaglowka);
    r->I_IDO = ido;
    r->I_TPP = tpp;
    r->I_B1 = kObowiazkowa;
    r->I_DTG = 127;
    const TStrefaSpecjalna *special = StrefaSpecjalna(ido);
    r->I_TP = special ? special->domyslnie : 0;
    r->I_TV = 0;
    r->I_AE = 0;
    return *Dodaj(std::move(r));
}

void TOBXML_StrefyPobytu::KopiujRegule(TRekBXML_StrefaPobytu &cel,
                                       const TRekBXML_StrefaPobytu &zrodlo)
{
    static_cast<TRekRegulaStrefy &>(cel) = zrodlo;
}

void TOBXML_StrefyPobytu::InicjujRekord(TRekBXML_StrefaPobytu &r) const
{
    r = TRekBXML_StrefaPobytu{};
    r.XMODDATA = velmo::now();
}

std::unique_ptr<TRekBXML_StrefaPobytu> TOBXML_StrefyPobytu::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_StrefaPobytu>();
    InicjujRekord(*r);
    return r;
}

void TOBXML_StrefyPobytu::zapiszRekord(const TRekBXML_StrefaPobytu &r, TekstRekordu &out,
                                       CelTekstu) const
{
    const Tags &t = tags();
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    for (size_t n = 0; n < 10; ++n)
        if (r.I_O[n] > 0)
            out.liczba(t.io[n], r.I_O[n]);
    for (size_t n = 0; n < 3; ++n)
        out.tekst(t.kok[n], r.S_KOK[n], kKategoria);
    for (size_t n = 0; n < 3; ++n)
        out.tekst(t.wok[n], r.S_WOK[n], kKategoria);
    out.liczba("I_IDO", r.I_IDO);
    out.liczba("I_TPP", r.I_TPP);
    out.liczba("I_B1", r.I_B1);
    out.liczba("I_TP", r.I_TP);
    out.liczba("I_TV", r.I_TV);
    out.liczba("I_AE", r.I_AE);
    // thresholds that are not set are not written
    const int order[][2] = {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {0, 3}, {0, 4},
                            {0, 5}, {0, 6}, {1, 3}, {1, 4}, {1, 5}, {1, 6}};
    for (const auto &[max, n] : order) {
        const std::int32_t v = (max ? r.TempMax : r.TempMin)[size_t(n - 1)];
        if (v != 255)
            out.liczba(t.temp[size_t(n - 1)][size_t(max)], v);
    }
    out.liczba("I_TTI", r.I_TTI);
    out.liczba("I_TTR", r.I_TTR);
    out.liczba("I_MI3", r.I_MI3);
    out.liczba("I_MA3", r.I_MA3);
    out.liczba("I_MR", r.I_MR);
    out.liczba("I_MRT", r.I_MRT);
    out.liczba("I_MX", r.I_MX);
    out.liczba("I_MXT", r.I_MXT);
    out.liczba("I_AIT", r.I_AIT);
    out.liczba("I_WIT", r.I_WIT);
    out.liczba("I_MV", r.I_MV);
    out.liczba("I_MVT", r.I_MVT);
    out.liczba("I_DMP", r.I_DMP);
    out.liczba("I_ZGM", r.I_ZGM);
    for (size_t n = 0; n < 5; ++n) {
        const TOknoStrefy &w = r.Okna[n];
        out.data(t.okno[n][0], w.D_DOD);
        out.data(t.okno[n][1], w.D_TOD);
        out.data(t.okno[n][2], w.D_DDO);
        out.data(t.okno[n][3], w.D_TDO);
    }
    out.liczba("I_DTG", r.I_DTG);
    out.liczba("I_K1", r.I_K1);
    out.liczba("I_K2", r.I_K2);
    writePieces(out, t.op, r.S_OP, kOpis);
    for (size_t n = 0; n < 3; ++n)
        out.tekst(t.sa[n], r.S_SA[n], kNumerSMS);
    for (size_t n = 0; n < 3; ++n)
        writePieces(out, std::span(t.st[n]).first(3), r.S_ST[n], kTekstSMS);
    for (size_t n = 0; n < 3; ++n)
        writePieces(out, std::span(t.ea[n]).first(2), r.S_EA[n], kAdres);
    for (size_t n = 0; n < 3; ++n)
        writePieces(out, t.et[n], r.S_ET[n], kTekstEmail);
    out.zamkniecie(Znacznik);
}

namespace {

// What a field line of a zone block does to the record.
struct Akcja
{
    enum Rodzaj : std::uint8_t {
        Brak,
        Sn,
        Nazwa,
        Ido,
        Naglowek,
        Liczba,
        Liczba255,
        TempMin,
        TempMax,
        Kok,
        Wok,
        Io,
        Okno,
        Op,
        Sa,
        St,
        Ea,
        Et
    };
    Rodzaj rodzaj = Brak;
    std::uint8_t i = 0, k = 0; // the index of the field (and of the window's date)
    std::int32_t TRekBXML_StrefaPobytu::*pole = nullptr;
};

// The field of a tag, by the reader's rules: the exact tags first, then the numbered ones by
// their stems, which read a number wherever the writer puts one.
Akcja rozpoznaj(QByteArrayView tag)
{
    using A = Akcja;
    if (tag == "SN")
        return {A::Sn};
    if (tag == "NAZWA")
        return {A::Nazwa};
    if (tag == "I_IDO")
        return {A::Ido};
    if (tag == "DATA" || tag == "XDATA" || tag == "XMODDATA")
        return {A::Naglowek};
    // the plain integer fields, 0 when a value does not read
    static const std::pair<QByteArrayView, std::int32_t TRekBXML_StrefaPobytu::*> ints[] = {
            {"XID", &TRekBXML_StrefaPobytu::XID},     {"GRP", &TRekBXML_StrefaPobytu::GRP},
            {"I_TPP", &TRekBXML_StrefaPobytu::I_TPP}, {"I_B1", &TRekBXML_StrefaPobytu::I_B1},
            {"I_TP", &TRekBXML_StrefaPobytu::I_TP},   {"I_TV", &TRekBXML_StrefaPobytu::I_TV},
            {"I_AE", &TRekBXML_StrefaPobytu::I_AE},   {"I_TTI", &TRekBXML_StrefaPobytu::I_TTI},
            {"I_TTR", &TRekBXML_StrefaPobytu::I_TTR}, {"I_MR", &TRekBXML_StrefaPobytu::I_MR},
            {"I_MRT", &TRekBXML_StrefaPobytu::I_MRT}, {"I_AIT", &TRekBXML_StrefaPobytu::I_AIT},
            {"I_WIT", &TRekBXML_StrefaPobytu::I_WIT}, {"I_MX", &TRekBXML_StrefaPobytu::I_MX},
            {"I_MXT", &TRekBXML_StrefaPobytu::I_MXT}, {"I_MV", &TRekBXML_StrefaPobytu::I_MV},
            {"I_MVT", &TRekBXML_StrefaPobytu::I_MVT}, {"I_DMP", &TRekBXML_StrefaPobytu::I_DMP},
            {"I_ZGM", &TRekBXML_StrefaPobytu::I_ZGM}, {"I_DTG", &TRekBXML_StrefaPobytu::I_DTG},
            {"I_K1", &TRekBXML_StrefaPobytu::I_K1},   {"I_K2", &TRekBXML_StrefaPobytu::I_K2},
    };
    for (const auto &[name, field] : ints)
        if (tag == name)
            return {A::Liczba, 0, 0, field};
    if (tag == "I_MI1" || tag == "I_MI2")
        return {A::TempMin, std::uint8_t(tag[4] - '1')};
    if (tag == "I_MA1" || tag == "I_MA2")
        return {A::TempMax, std::uint8_t(tag[4] - '1')};
    if (tag == "I_MI3")
        return {A::Liczba255, 0, 0, &TRekBXML_StrefaPobytu::I_MI3};
    if (tag == "I_MA3")
        return {A::Liczba255, 0, 0, &TRekBXML_StrefaPobytu::I_MA3};
    if (tag.startsWith("I_TI") || tag.startsWith("I_TA")) {
        const auto n = parseInt32(tag.sliced(4));
        if (n && *n >= 3 && *n <= 6)
            return {tag[3] == 'A' ? A::TempMax : A::TempMin, std::uint8_t(*n - 1)};
        return {};
    }
    if (tag.size() == 6 && (tag.startsWith("S_KOK") || tag.startsWith("S_WOK")) && tag[5] >= '1'
        && tag[5] <= '3')
        return {tag[2] == 'K' ? A::Kok : A::Wok, std::uint8_t(tag[5] - '1')};
    if (tag.startsWith("I_O")) {
        const auto n = parseInt32(tag.sliced(3));
        if (n && *n >= 1 && *n <= 10)
            return {A::Io, std::uint8_t(*n - 1)};
        return {};
    }
    if (tag.size() >= 6
        && (tag.startsWith("D_DOD") || tag.startsWith("D_TOD") || tag.startsWith("D_DDO")
            || tag.startsWith("D_TDO"))) {
        const int n = tag[5] - '0';
        if (n < 1 || n > 5)
            return {};
        const std::uint8_t k = tag.startsWith("D_DOD")   ? 0
                               : tag.startsWith("D_TOD") ? 1
                               : tag.startsWith("D_DDO") ? 2
                                                         : 3;
        return {A::Okno, std::uint8_t(n - 1), k};
    }
    // pieces are joined in the order of their lines, whatever their numbers
    if (tag.startsWith("S_OP"))
        return {A::Op};
    if (tag.size() >= 5
        && (tag.startsWith("S_SA") || tag.startsWith("S_ST") || tag.startsWith("S_EA")
            || tag.startsWith("S_ET"))) {
        const int n = tag[4] - '0';
        if (n < 1 || n > 3)
            return {};
        const std::uint8_t i = std::uint8_t(n - 1);
        if (tag.startsWith("S_SA"))
            return {A::Sa, i};
        if (tag.startsWith("S_ST"))
            return {A::St, i};
        if (tag.startsWith("S_EA"))
            return {A::Ea, i};
        return {A::Et, i};
    }
    return {};
}

// The same through a map of the tags the writer writes, made once from the rules above: a
// table's load reads tens of fields per zone.
Akcja akcjaPola(QByteArrayView tag)
{
    static const std::unordered_map<std::string_view, Akcja> known = [] {
        std::unordered_map<std::string_view, Akcja> m;
        static const Tags &t = tags();
        static const QByteArray plain[]
                = {"SN",    "NAZWA", "I_IDO", "DATA", "XDATA", "XMODDATA", "XID",   "GRP",
                   "I_TPP", "I_B1",  "I_TP",  "I_TV", "I_AE",  "I_TTI",    "I_TTR", "I_MR",
                   "I_MRT", "I_AIT", "I_WIT", "I_MX", "I_MXT", "I_MV",     "I_MVT", "I_DMP",
                   "I_ZGM", "I_DTG", "I_K1",  "I_K2", "I_MI3", "I_MA3"};
        const auto add = [&](const QByteArray &name) {
            m.emplace(std::string_view(name.constData(), size_t(name.size())), rozpoznaj(name));
        };
        for (const QByteArray &name : plain)
            add(name);
        for (const auto &list :
             {std::span<const QByteArray>(t.io), std::span<const QByteArray>(t.kok),
              std::span<const QByteArray>(t.wok), std::span<const QByteArray>(t.sa),
              std::span<const QByteArray>(t.op)})
            for (const QByteArray &name : list)
                add(name);
        for (const auto &pair : t.temp)
            for (const QByteArray &name : pair)
                add(name);
        for (const auto &w : t.okno)
            for (const QByteArray &name : w)
                add(name);
        for (const auto *pieces : {&t.st, &t.ea, &t.et})
            for (const auto &p : *pieces)
                for (const QByteArray &name : p)
                    add(name);
        return m;
    }();
    const auto it = known.find(std::string_view(tag.data(), size_t(tag.size())));
    return it != known.end() ? it->second : rozpoznaj(tag);
}

// A text of pieces gathered as bytes and made a text once, cut to its capacity.
void dopisz(QByteArray &bytes, QByteArrayView piece, int capacity)
{
    if (bytes.size() < capacity)
        bytes.append(piece.first(std::min(piece.size(), capacity - bytes.size())));
}

} // namespace

std::unique_ptr<TRekBXML_StrefaPobytu> TOBXML_StrefyPobytu::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    // SN, NAZWA, I_IDO
    PolaWymagane c(3);
    QByteArrayView tag, value;
    QByteArray op;
    std::array<QByteArray, 3> st, ea, et;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        const Akcja a = akcjaPola(tag);
        switch (a.rodzaj) {
        case Akcja::Brak:
            break;
        case Akcja::Sn:
            r->SN = liczbaPola(value);
            c.pole(0, r->SN > 0);
            break;
        case Akcja::Nazwa:
            r->NAZWA = tekstPola(value, kNazwaNaglowka);
            c.pole(1);
            break;
        case Akcja::Ido:
            r->I_IDO = liczbaPola(value);
            c.pole(2);
            break;
        case Akcja::Naglowek:
            czytajPoleNaglowka(*r, tag, value);
            break;
        case Akcja::Liczba:
            (*r).*a.pole = liczbaPola(value);
            break;
        case Akcja::Liczba255:
            (*r).*a.pole = liczbaPola(value, 255);
            break;
        case Akcja::TempMin:
            r->TempMin[a.i] = liczbaPola(value, 255);
            break;
        case Akcja::TempMax:
            r->TempMax[a.i] = liczbaPola(value, 255);
            break;
        case Akcja::Kok:
            r->S_KOK[a.i] = tekstPola(value, kKategoria);
            break;
        case Akcja::Wok:
            r->S_WOK[a.i] = tekstPola(value, kKategoria);
            break;
        case Akcja::Io:
            r->I_O[a.i] = liczbaPola(value);
            break;
        case Akcja::Okno: {
            TOknoStrefy &w = r->Okna[a.i];
            const TDateTime d = dataPola(value);
            (a.k == 0 ? w.D_DOD : a.k == 1 ? w.D_TOD : a.k == 2 ? w.D_DDO : w.D_TDO) = d;
            break;
        }
        case Akcja::Op:
            dopisz(op, value, kOpis);
            break;
        case Akcja::Sa:
            r->S_SA[a.i] = tekstPola(value, kNumerSMS);
            break;
        case Akcja::St:
            dopisz(st[a.i], value, kTekstSMS);
            break;
        case Akcja::Ea:
            dopisz(ea[a.i], value, kAdres);
            break;
        case Akcja::Et:
            dopisz(et[a.i], value, kTekstEmail);
            break;
        }
    }
    // one positive SN, one NAZWA and one I_IDO line, no more
    if (!c.komplet())
        return nullptr;
    r->S_OP = tekstPola(op, kOpis);
    for (size_t i = 0; i < 3; ++i) {
        r->S_ST[i] = tekstPola(st[i], kTekstSMS);
        r->S_EA[i] = tekstPola(ea[i], kAdres);
        r->S_ET[i] = tekstPola(et[i], kTekstEmail);
    }
    return r;
}

bool TOBXML_StrefyPobytu::CzyWygasla(const TRekBXML_StrefaPobytu &r, TDateTime dzisiaj)
{
    bool anyDate = false;
    for (const TOknoStrefy &w : r.Okna) {
        if (w.D_DOD != -1 || w.D_DDO != -1)
            anyDate = true;
        if (w.D_DDO == -1 && w.D_DOD > 0)
            return false; // open-ended
    }
    if (!anyDate)
        return false;
    const double today = std::floor(dzisiaj);
    for (const TOknoStrefy &w : r.Okna)
        if (w.D_DDO != -1 && !(std::floor(w.D_DDO) < today))
            return false;
    return true;
}

bool TOBXML_StrefyPobytu::WczytajAktualne()
{
    const bool ok = Wczytaj();
    if (!ok)
        return false;
    const TDateTime today = velmo::today();
    if (UsunJesli([today](const TRekBXML_StrefaPobytu &r) { return CzyWygasla(r, today); }) > 0) {
        Sortuj();
        return Zapisz();
    }
    return true;
}

int TOBXML_StrefyPobytu::IndeksSNNazwy(std::int32_t sn, const QString &name) const
{
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->SN == sn && Rekordy[i]->NAZWA == name)
            return int(i);
    return -1;
}

QString TOBXML_StrefyPobytu::UnikalnaNazwa(const QString &candidate) const
{
    const QString name = tekstPola(bajtyPola(candidate, kNazwaNaglowka), kNazwaNaglowka);
    QSet<QString> used;
    for (const auto &r : Rekordy)
        used.insert(r->NAZWA);
    if (!used.contains(name))
        return name;
    const QString stem = name.left(38);
    for (int n = 1; n <= 98; ++n) {
        const QString numbered = stem + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!used.contains(numbered))
            return numbered;
    }
    return name;
}

void TOBXML_StrefyPobytu::UzupelnijDatyIPowtorzoneId()
{
    TDateTime next = velmo::now();
    std::unordered_set<std::int32_t> seen;
    for (auto &r : Rekordy) {
        if (r->DATA <= 0) {
            r->DATA = next;
            next += kSekunda;
        }
        if (r->XID == 0)
            continue;
        if (!seen.insert(r->XID).second) {
            // a second rule of one server identifier becomes a new local rule to be sent
            r->XID = 0;
            r->XMODDATA = r->XDATA + 30 * kSekunda;
        }
    }
}

TRekBXML_StrefaPobytu &
TOBXML_StrefyPobytu::nowaStrefaZlecenia(std::int32_t sn, const std::vector<std::int32_t> &obszary,
                                        const QString &nazwa, std::int32_t rodzaj, TDateTime od,
                                        TDateTime do_, const QString &opis)
{
    auto r = NowyRekord();
    r->DATA = velmo::now();
    r->SN = sn;
    const QString base = tekstPola(bajtyPola(QString::number(sn) + u';' + nazwa, kNazwaNaglowka),
                                   kNazwaNaglowka);
    r->NAZWA = tekstPola(bajtyPola(UnikalnaNazwa(base), kNazwaNaglowka), kNazwaNaglowka);
    r->S_OP = tekstPola(bajtyPola(opis, kOpis), kOpis);
    std::size_t slot = 0;
    bool first = true;
    for (std::int32_t id : obszary) {
        if (id <= 0)
            continue;
        if (first) {
            r->I_IDO = id;
            first = false;
        } else if (slot < r->I_O.size()) {
            r->I_O[slot++] = id;
        }
    }
    r->I_B1 = rodzaj == 0 ? 0 : rodzaj == 1 ? 1 : 2;
    r->I_TP = 0;
    r->I_TV = 0;
    r->I_DTG = 127;
    r->Okna[0] = TOknoStrefy{od, od, do_, do_};
    return *Dodaj(std::move(r));
}

int TOBXML_StrefyPobytu::zapiszIWyslij(TRekBXML_StrefaPobytu &r)
{
    Sortuj();
    Zapisz();
    const std::vector<TRekBXML_StrefaPobytu *> one{&r};
    return WyslijNaSerwer(&one);
}

int TOBXML_StrefyPobytu::DodajStrefeWejsc(std::int32_t sn, const std::vector<std::int32_t> &obszary,
                                          const QString &nazwa, std::int32_t rodzaj, TDateTime od,
                                          TDateTime do_, bool aktywne, std::int32_t maska,
                                          const QString &opis)
{
    TRekBXML_StrefaPobytu &r = nowaStrefaZlecenia(sn, obszary, nazwa, rodzaj, od, do_, opis);
    const std::int32_t low = maska & 0xFFF;
    r.I_AE = (aktywne ? low : low << 12) | (1 << 30);
    return zapiszIWyslij(r);
}

int TOBXML_StrefyPobytu::DodajStrefeTemperatur(
        std::int32_t sn, const std::vector<std::int32_t> &obszary, const QString &nazwa,
        std::int32_t rodzaj, TDateTime od, TDateTime do_, const std::vector<std::int32_t> &min,
        const std::vector<std::int32_t> &max, std::int32_t minuty, const QString &opis)
{
    TRekBXML_StrefaPobytu &r = nowaStrefaZlecenia(sn, obszary, nazwa, rodzaj, od, do_, opis);
    r.I_AE = 0;
    r.I_TTI = 0;
    r.I_TTR = 0;
    for (std::size_t n = 0; n < 6; ++n) {
        if (n < min.size())
            r.TempMin[n] = min[n];
        if (n < max.size())
            r.TempMax[n] = max[n];
    }
    r.I_AIT = minuty;
    return zapiszIWyslij(r);
}

int TOBXML_StrefyPobytu::WyslijNaSerwer(const std::vector<TRekBXML_StrefaPobytu *> *lista)
{
    Eksport o;
    o.tylkoZmienione = true;
    o.znacznikEksportu = true;
    o.idBezZnaku = true;
    return eksportuj(lista, o);
}

int TOBXML_StrefyPobytu::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    Import o;
    o.regula = RegulaImportu::SerwerWygrywa;
    o.przyjmij = &znanyPojazd<TRekBXML_StrefaPobytu>;
    o.drugiKlucz = &niepustaNazwa<TRekBXML_StrefaPobytu>;
    return importuj(sn, od, do_, o);
}

int TOBXML_StrefyPobytu::OdswiezRekordZSerwera(TRekBXML_StrefaPobytu &r)
{
    return odswiez(r, {});
}

int TOBXML_StrefyPobytu::UsunNaSerwerze(const std::vector<TRekBXML_StrefaPobytu *> &lista)
{
    return usunNaSerwerze(lista);
}

int TOBXML_StrefyPobytu::UsunNaSerwerzeSN(const QString &klucz)
{
    return usunNaSerwerzeSN(klucz);
}
