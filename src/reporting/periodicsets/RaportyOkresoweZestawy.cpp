/*
 * Turns the option records of periodic report sets into an editable form and back, and manages the
 * sets of one account. A record has only numbered integers and length-limited texts, so flags are
 * packed into bits, while vehicle numbers, addresses and the footer are spread over several texts.
 * The free functions convert between the two forms without loading or saving anything. TZestawy
 * owns the table of records and keeps raw pointers into it, so the sets have to be loaded before a
 * new one can be numbered or an old one removed by its index. Removal and sending deal with the
 * server before the table is saved.
 */
#include "reporting/periodicsets/RaportyOkresoweZestawy.h"

#include "core/Cp1250.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeTeksty.h"

#include <algorithm>

namespace velmo::raportyokresowe {

namespace {

const QString kRoPrefiksZestawu = QString::fromUtf16(kPrefiks);

// The prefix may stand anywhere in the name, and the account is not looked at; WczytajZestawy adds
// that condition itself.
bool roJestZestawem(const TRekBXML_OpcjeExpImp &r)
{
    return r.NAZWA.contains(kRoPrefiksZestawu);
}

QString &roTekst(TRekBXML_OpcjeExpImp &z, int i)
{
    return z.S[size_t(i)];
}

const QString &roTekst(const TRekBXML_OpcjeExpImp &z, int i)
{
    return z.S[size_t(i)];
}

std::int32_t &roLiczba(TRekBXML_OpcjeExpImp &z, int i)
{
    return z.I[size_t(i)];
}

// The encoded units of a text: one character, or the two of an encoded line break.
QStringList roJednostkiStopki(const QString &tresc)
{
    QStringList out;
    out.reserve(tresc.size());
    // The whole text is encoded before it is split, so the units are counted in the form that is
    // stored. "a", a line break and "b" give three units, the middle one two characters long.
    const QString zakodowana = fromCp1250(Robocze::KodujKonceLinii(toCp1250(tresc)));
    for (qsizetype i = 0; i < zakodowana.size(); ++i) {
        // only a line break makes "&!" or "&@" here: the encoding leaves a typed pair as it is,
        // and such a pair decodes as a line break anyway
        if (zakodowana[i] == u'&' && i + 1 < zakodowana.size()
            && (zakodowana[i + 1] == u'!' || zakodowana[i + 1] == u'@')) {
            out.push_back(zakodowana.mid(i, 2));
            // Together with the loop's own step this passes over both characters of the pair.
            ++i;
        } else {
            out.push_back(QString(zakodowana[i]));
        }
    }
    return out;
}

} // namespace

// Built on the first call and kept, so the reference stays valid. Its size is the same
// kLiczbaRaportow that limits the report bits kept by ZapiszZestaw.
const std::array<QString, kLiczbaRaportow> &NazwyRaportow()
{
    static const std::array<QString, kLiczbaRaportow> n = {
            QStringLiteral("Statystyka"),
            QStringLiteral("Statystyka - podsumowanie"),
            QStringLiteral("Odwiedziny obszarów"),
            QStringLiteral("Eksploatacja - podsumowanie"),
            QStringLiteral("Eksploatacja - podsumowania dzienne"),
            QStringLiteral("Eksploatacja - podsumowania obszarów"),
            QStringLiteral("Eksploatacja - podsumowanie Komunikatora"),
            QStringLiteral("Statystyka - okresy w wierszach"),
            QStringLiteral("Indywidualny raport dla kierowców"),
            QStringLiteral("Plany tras"),
            QStringLiteral("Przejazdy"),
            QStringLiteral("Czas pracy kierowcy (tylko kierowcy z tacho)"),
    };
    return n;
}

// Bit 0 is the monthly flag, bits 1 to 7 are dni[0] to dni[6], bit 8 is the last-week flag, and
// bits 9 and 10 choose the frequency. For example 1282 = 1024 + 256 + 2 gives dni[0],
// ostatniTydzien and RazNaTydzien. Higher bits are ignored.
TOkres OkresZLiczby(std::int32_t v)
{
    TOkres o;
    o.miesieczny = v & 1;
    for (int d = 0; d < 7; ++d)
        o.dni[size_t(d)] = v & (1 << (d + 1));
    o.ostatniTydzien = v & (1 << 8);
    const bool b9 = v & (1 << 9), b10 = v & (1 << 10);
    // both bits set is read as once a month
    o.czestotliwosc = b9 && !b10   ? Czestotliwosc::RazNaDwaTygodnie
                      : b10 && !b9 ? Czestotliwosc::RazNaTydzien
                                   : Czestotliwosc::RazNaMiesiac;
    return o;
}

// The inverse of OkresZLiczby; the bit positions must be changed in both together. Once a month
// sets neither frequency bit, so 1536, which has both set, is read as once a month and written
// back as 0.
std::int32_t LiczbaZOkresu(const TOkres &o)
{
    std::int32_t v = o.miesieczny ? 1 : 0;
    for (int d = 0; d < 7; ++d)
        if (o.dni[size_t(d)])
            v |= 1 << (d + 1);
    if (o.ostatniTydzien)
        v |= 1 << 8;
    if (o.czestotliwosc == Czestotliwosc::RazNaDwaTygodnie)
        v |= 1 << 9;
    else if (o.czestotliwosc == Czestotliwosc::RazNaTydzien)
        v |= 1 << 10;
    return v;
}

TEdycjaZestawu EdycjaDomyslna()
{
    TEdycjaZestawu e;
    e.okres.dni[0] = true;
    e.okres.ostatniTydzien = true;
    e.opoznienie = QStringLiteral("0");
    e.pdf = true;
    return e;
}

// The formats are two bits: 1 for PDF, 2 for CSV, 3 for both. The delay becomes text because the
// form edits it as text; ZapiszZestaw parses it back.
TEdycjaZestawu PokazZestaw(const TRekBXML_OpcjeExpImp &z)
{
    TEdycjaZestawu e;
    e.nazwa = z.S_PS;
    e.pojazdySN = NumeryPojazdow(z);
    e.raporty = std::uint32_t(z.I[kRaporty]);
    e.okres = OkresZLiczby(z.I[kOkres]);
    e.pdf = z.I[kFormaty] & 1;
    e.csv = z.I[kFormaty] & 2;
    e.opoznienie = QString::number(z.I[kOpoznienie]);
    e.adresy = RozbierzAdresy(z);
    e.nazwaWiadomosci = roTekst(z, kNazwaWiadomosci);
    return e;
}

// Writes the form into the record in memory only. The vehicle numbers in e.pojazdySN are not
// written here; ZapiszPojazdy does that. The result tells whether the name differed and which
// addresses did not fit.
TWynikZapisu ZapiszZestaw(const TEdycjaZestawu &e, TRekBXML_OpcjeExpImp &z)
{
    TWynikZapisu w;
    if (e.nazwa != z.S_PS) {
        z.S_PS = e.nazwa.left(TOBXML_OpcjeExpImp::kPS);
        w.zmienionaNazwa = true;
    }
    w.pominieteAdresy = ZapiszAdresy(e.adresy, z);
    roTekst(z, kNazwaWiadomosci) = e.nazwaWiadomosci.left(TOBXML_OpcjeExpImp::kTekst);
    std::uint32_t raporty = 0;
    // Copies just the bits of known reports, so stray higher bits in the form's mask do not reach
    // the record.
    for (int i = 0; i < kLiczbaRaportow; ++i)
        raporty |= e.raporty & (1u << i);
    roLiczba(z, kRaporty) = std::int32_t(raporty);
    roLiczba(z, kOkres) = LiczbaZOkresu(e.okres);
    roLiczba(z, kFormaty) = (e.pdf ? 1 : 0) | (e.csv ? 2 : 0);
    bool ok = false;
    const int opoznienie = e.opoznienie.trimmed().toInt(&ok);
    // Text that is empty, not a number or too big for an int is stored as a delay of 0.
    roLiczba(z, kOpoznienie) = ok ? opoznienie : 0;
    return w;
}

// Cuts the first number off the text and leaves the rest after the comma: "12,7" returns 12 and
// leaves "7", the next call returns 7 and leaves an empty text. An empty or unreadable piece gives
// 0, which NumeryPojazdow takes as the end.
std::int32_t PobierzLiczbe(QString &text)
{
    const qsizetype przecinek = text.indexOf(u',');
    const QString s = przecinek < 0 ? text : text.left(przecinek);
    text = przecinek < 0 ? QString() : text.mid(przecinek + 1);
    bool ok = false;
    const std::int32_t n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Each text is parsed on its own, so a number must not run over from one text to the next. A zero,
// negative or unreadable piece ends that text only: "5,x,9" yields 5, and reading goes on with the
// next text.
std::vector<std::int32_t> NumeryPojazdow(const TRekBXML_OpcjeExpImp &z)
{
    std::vector<std::int32_t> out;
    for (int i = kPierwszyTekstPojazdow; i <= kOstatniTekstPojazdow; ++i) {
        QString t = roTekst(z, i);
        for (;;) {
            const std::int32_t n = PobierzLiczbe(t);
            if (n <= 0)
                break;
            out.push_back(n);
        }
    }
    return out;
}

// Clears the old numbers first, then fills the texts in order, keeping each number whole within
// one text as NumeryPojazdow requires. Numbers of zero or less are skipped, since they would end
// the reading. On false the last text was full, and the numbers placed so far stay in the record.
bool ZapiszPojazdy(const std::vector<std::int32_t> &numery, TRekBXML_OpcjeExpImp &z)
{
    for (int i = kPierwszyTekstPojazdow; i <= kOstatniTekstPojazdow; ++i)
        roTekst(z, i).clear();
    int biezacy = kPierwszyTekstPojazdow;
    for (const std::int32_t sn : numery) {
        if (sn <= 0)
            continue;
        const QString numer = QString::number(sn);
        QString *t = &roTekst(z, biezacy);
        // The + 1 is the comma that would go before the number.
        const bool pelny = t->size() > kPelnyTekstPojazdow
                           || t->size() + 1 + numer.size() > TOBXML_OpcjeExpImp::kTekst;
        if (!t->isEmpty() && pelny) {
            if (biezacy == kOstatniTekstPojazdow)
                return false;
            t = &roTekst(z, ++biezacy);
        }
        if (!t->isEmpty())
            t->append(u',');
        t->append(numer);
    }
    return true;
}

// The texts are joined before splitting because ZapiszAdresy cuts the joined list at fixed
// lengths, possibly in the middle of an address.
QStringList RozbierzAdresy(const TRekBXML_OpcjeExpImp &z)
{
    QString razem;
    for (int i = 0; i < kLiczbaTekstowAdresow; ++i)
        razem += roTekst(z, kPierwszyAdres + i);
    return razem.split(u';', Qt::SkipEmptyParts);
}

QStringList ZapiszAdresy(const QStringList &adresy, TRekBXML_OpcjeExpImp &z)
{
    QString razem;
    QStringList pominiete;
    for (const QString &a : adresy) {
        const qsizetype dlugosc = razem.size() + (razem.isEmpty() ? 0 : 1) + a.size();
        // An address that does not fit is left out whole and reported, and the loop goes on, as a
        // shorter one later may still fit. The length includes the separating semicolon.
        if (dlugosc > kMaksAdresow) {
            pominiete.push_back(a);
            continue;
        }
        if (!razem.isEmpty())
            razem += u';';
        razem += a;
    }
    for (int i = 0; i < kLiczbaTekstowAdresow; ++i)
        roTekst(z, kPierwszyAdres + i)
                = razem.mid(i * TOBXML_OpcjeExpImp::kTekst, TOBXML_OpcjeExpImp::kTekst);
    return pominiete;
}

// Reads the three characters from position 16, where the number from NazwaZestawu is expected.
// Names without a number there count as 0, so an empty list gives 0 and the first set gets number
// 1.
int NajwiekszyNumer(const QStringList &nazwy)
{
    int m = 0;
    for (const QString &n : nazwy)
        m = std::max(m, n.mid(16, 3).toInt());
    return m;
}

QString NazwaZestawu(int numer)
{
    return kRoPrefiksZestawu
           + QString::fromLatin1(Robocze::DopelnijLewo(QByteArray::number(numer), 3, '0'));
}

// Decodes only after joining, since a two-character line break may be split between two texts.
QString TrescStopki(const TRekBXML_OpcjeExpImp &parametry)
{
    QString razem;
    for (int i = 0; i < kTekstyStopki; ++i)
        razem += roTekst(parametry, i);
    return fromCp1250(Robocze::DekodujKonceLinii(toCp1250(razem)));
}

// Unlike the addresses, the footer stops at the first unit that does not fit, so what is stored is
// an unbroken beginning of the text. With one character of room left, an encoded line break is
// dropped whole instead of leaving a lone "&". Returns false when something was cut.
bool ZapiszTrescStopki(const QString &tresc, TRekBXML_OpcjeExpImp &parametry)
{
    for (int i = 0; i < kTekstyStopki; ++i)
        roTekst(parametry, i).clear();
    QString razem;
    bool calosc = true;
    for (const QString &j : roJednostkiStopki(tresc)) {
        if (razem.size() + j.size() > kMaksStopki) {
            calosc = false;
            break;
        }
        razem += j;
    }
    for (int i = 0; i < kTekstyStopki; ++i)
        roTekst(parametry, i)
                = razem.mid(i * TOBXML_OpcjeExpImp::kTekst, TOBXML_OpcjeExpImp::kTekst);
    return calosc;
}

// A record without a positive XID gets its colour before the dates are compared, so they do not
// matter for it. UsunZestaw uses the same test to decide what has to be deleted on the server.
TColor KolorSynchronizacji(const TRekBXML_OpcjeExpImp &z)
{
    if (z.XID <= 0)
        return kolorRGB(224, 252, 252);
    if (z.XMODDATA < z.XDATA)
        return kolorRGB(255, 189, 73);
    if (z.XMODDATA > z.XDATA)
        return kolorRGB(187, 255, 192);
    return kolorRGB(255, 251, 240);
}

// Gathers from the sets of all accounts in the table, and an address used by several sets appears
// several times.
QStringList ZbierzAdresyZestawow(const TOBXML_OpcjeExpImp &tabela)
{
    QStringList out;
    for (const auto &r : tabela.Rekordy)
        if (roJestZestawem(*r))
            out += RozbierzAdresy(*r);
    return out;
}

// The order must match the exports passed to WyslijUstawienia, which picks the message by the
// index of the one that failed.
const std::array<QString, kLiczbaEksportow> &KomunikatyEksportow()
{
    static const std::array<QString, kLiczbaEksportow> m = {
            QStringLiteral("Nie można wyeksportować opcji zaawansowanych"),
            QStringLiteral("Nie można wyeksportować opcji raportu eksploatacji"),
            QStringLiteral("Nie można wyeksportować opcji raportu statystyki"),
            QStringLiteral("Nie można wyeksportować opcji raportu odwiedzin obszarów"),
            QStringLiteral("Nie można wyeksportować opcji raportu planów tras"),
            QStringLiteral("Nie można wyeksportować opcji raportu przejazdów"),
            QStringLiteral("Nie można wyeksportować opcji raportu czasu pracy"),
    };
    return m;
}

TZestawy::TZestawy(std::int32_t konto, const QString &folder)
    : m_konto(konto)
    , m_tabela(std::make_unique<TOBXML_OpcjeExpImp>(nullptr, folder))
{}

TZestawy::~TZestawy() = default;

void TZestawy::WczytajZestawy()
{
    // The selection and the list point at records of the table, so both are emptied before it is
    // read again.
    Wybrany = nullptr;
    m_lista.clear();
    m_tabela->Wczytaj();
    for (const auto &r : m_tabela->Rekordy)
        if (r->SN == m_konto && roJestZestawem(*r))
            m_lista.push_back(r.get());
}

// The number is one above the highest among the listed sets, so WczytajZestawy has to run first.
// The new record is not saved here, and the result may be null.
TRekBXML_OpcjeExpImp *TZestawy::NowyZestaw()
{
    QStringList nazwy;
    for (const TRekBXML_OpcjeExpImp *z : m_lista)
        nazwy.push_back(z->NAZWA);
    TRekBXML_OpcjeExpImp *z
            = m_tabela->ZnajdzLubDodaj(NazwaZestawu(NajwiekszyNumer(nazwy) + 1), m_konto);
    // The table may return a record that already existed, which must not be listed twice.
    if (z && std::find(m_lista.begin(), m_lista.end(), z) == m_lista.end())
        m_lista.push_back(z);
    return z;
}

// The parameters are a separate record of the same account, found by a name derived from the
// set's. Without dodaj the result may be null, as UsunZestaw allows for.
TRekBXML_OpcjeExpImp *TZestawy::Parametry(const TRekBXML_OpcjeExpImp &zestaw, bool dodaj)
{
    const QString nazwa = TOBXML_OpcjeExpImp::NazwaParametrowRaportuOkr(zestaw.NAZWA, 1);
    return dodaj ? m_tabela->ZnajdzLubDodaj(nazwa, m_konto) : m_tabela->ZnajdzOpcje(nazwa, m_konto);
}

// Removes the set together with its parameters. A bad index or a server status other than 200
// returns false with the list and the table unchanged.
bool TZestawy::UsunZestaw(int indeks)
{
    if (indeks < 0 || indeks >= int(m_lista.size()))
        return false;
    TRekBXML_OpcjeExpImp *zestaw = m_lista[size_t(indeks)];
    TRekBXML_OpcjeExpImp *parametry = Parametry(*zestaw, false);
    std::vector<TRekBXML_OpcjeExpImp *> naSerwerze;
    // Records without a positive XID are left out; if neither has one, the server is not called at
    // all.
    for (TRekBXML_OpcjeExpImp *r : {zestaw, parametry})
        if (r && r->XID > 0)
            naSerwerze.push_back(r);
    if (!naSerwerze.empty()) {
        // the server would go on making the reports of a set that stays there
        const int status = m_tabela->UsunNaSerwerzeWgId(naSerwerze);
        if (status != 200) {
            Robocze::KomunikatOkna(
                    0, 0, QStringLiteral("Wystąpił błąd usuwania: ") + QString::number(status),
                    QStringLiteral("Uwaga"));
            return false;
        }
    }
    // The list entry and the selection go before the table drops the record they point to.
    m_lista.erase(m_lista.begin() + indeks);
    if (Wybrany == zestaw)
        Wybrany = nullptr;
    m_tabela->UsunJesli(
            [&](const TRekBXML_OpcjeExpImp &r) { return &r == zestaw || &r == parametry; });
    m_tabela->Zapisz();
    return true;
}

// Runs every export in order, then replaces the account's records on the server by deleting and
// sending. True means that the sending returned 200.
bool TZestawy::WyslijUstawienia(const std::vector<EksportOpcji> &eksporty)
{
    for (int i = 0; i < kLiczbaEksportow; ++i) {
        // A missing or empty export counts as failed. The first failure ends the method before any
        // server call and without saving the table, though earlier exports have already run on it.
        const bool ok
                = i < int(eksporty.size()) && eksporty[size_t(i)] && eksporty[size_t(i)](*m_tabela);
        if (!ok) {
            Robocze::Komunikat(
                    KomunikatyEksportow()[size_t(i)]
                            + QStringLiteral("\r\nSpróbuj ponownie, lub zrestartuj program!"),
                    QStringLiteral("Uwaga"));
            return false;
        }
    }
    m_tabela->OznaczZmienioneWlasciciela(m_konto);
    bool wyslano = false;
    const int usuniecie = m_tabela->UsunNaSerwerzeWgSN(QString::number(m_konto));
    if (usuniecie != 200) {
        Robocze::KomunikatOkna(
                0, 0, QStringLiteral("Wystąpił błąd usuwania: ") + QString::number(usuniecie),
                QStringLiteral("Uwaga"));
    } else {
        const int status = m_tabela->WyslijNaSerwer(nullptr);
        wyslano = status == 200;
        if (wyslano)
            Robocze::KomunikatOkna(0, 0, QStringLiteral("Eksport parametrów wykonany pomyślnie"),
                                   QStringLiteral("Wykonano"));
        else
            Robocze::KomunikatOkna(0, 0,
                                   QStringLiteral("Wystąpił błąd: ") + QString::number(status),
                                   QStringLiteral("Uwaga"));
    }
    // Reached whether or not the deletion and the sending succeeded, so the exported options are
    // kept locally either way.
    m_tabela->Zapisz();
    return wyslano;
}

} // namespace velmo::raportyokresowe
