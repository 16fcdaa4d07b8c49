/*
 * Keeps the drivers' table behind its editing window: it loads and sorts the records, takes over
 * edited fields, adds, deletes and merges drivers, and exchanges them with the server. Work
 * outside the table goes through function members such as Serwer, Losuj and PrzeladujWspolna,
 * which the constructor fills with defaults. Edits stay in this object's own table until a saving
 * method runs; Zastosuj saves first and then has the program's shared table reloaded. The CSV
 * import of descriptions finds its drivers through an index of name pieces built for that one run.
 */
#include "fleet/EdycjaKierowcowLogika.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeTeksty.h"
#include "events/CacheDanychB.h"
#include "server/DostepXML.h"
#include "server/GlobalStateRequests.h"
#include "server/NWPomocniczeSrv.h"
#include "tables/TabeleWspolne.h"
#include "tables/TekstRekordu.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

const QString &kierowcyUwaga()
{
    static const QString c = QStringLiteral("Uwaga");
    return c;
}

// The questions of the repeated confirmation before a server delete.
const std::array<QString, 5> &kierowcyPytaniaUsuniecia()
{
    static const std::array<QString, 5> q = {
            QStringLiteral("Uważaj! Usuwając z serwera, usuwasz bezpowrotnie kierowcę!. Na pewno?"),
            QStringLiteral("Usuwając kierowcę z serwera, usuwasz także jego login do aplikacji "
                           "mobilnej. Na pewno?"),
            QStringLiteral("Czy jesteś absolutnie przekonany że chcesz to zrobić?"),
            QStringLiteral("Zastanów się! Skasowanie kierowcy z serwera uniemożliwi działanie "
                           "aplikacji KRO!"),
            QStringLiteral("Pomyśl dwa razy zanim wykonasz ten krok"),
    };
    return q;
}

// The text passes through CP1250 before it is fitted to the width. PrzejmijPola compares fields
// only after this same step, so what it compares is what would be stored.
QString kierowcyPole(const QString &text, int width)
{
    return velmo::tekstPola(velmo::toCp1250(text), width);
}

// A date of the record as the date controls show it: none for 0 or less.
TDateTime kierowcyData(TDateTime d)
{
    return d > 0 ? d : -1;
}

// What the statuses of the table's exchange say when they are not 200.
void kierowcyBladWymiany(int status, const QString &przedrostek)
{
    // Callers deal with 200 before coming here, and Eksport also keeps status 1 silent.
    if (status == 220)
        Robocze::Komunikat(QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                           QStringLiteral("Usługa niedozwolona"));
    else
        Robocze::Komunikat(przedrostek + QString::number(status), kierowcyUwaga());
}

// One normalised name field of the drivers for the CSV match: each distinct value once with the
// table positions holding it, and the three-byte pieces of every value packed with the value's
// number and sorted. A word can only be contained in a value holding every piece of the word, so
// a word of three bytes or more is compared with the values of its rarest piece alone.
class KierowcyIndeksPolaCSV
{
public:
    explicit KierowcyIndeksPolaCSV(const std::vector<QByteArray> &wgPozycji)
    {
        // Needed only while building: it maps a text to its value number, which is the index in
        // m_wartosci and m_pozycje.
        QHash<QByteArray, int> numery;
        numery.reserve(qsizetype(wgPozycji.size()));
        m_numerPozycji.reserve(wgPozycji.size());
        for (size_t p = 0; p < wgPozycji.size(); ++p) {
            auto it = numery.constFind(wgPozycji[p]);
            if (it == numery.constEnd()) {
                it = numery.insert(wgPozycji[p], int(m_wartosci.size()));
                m_wartosci.push_back(wgPozycji[p]);
                m_pozycje.emplace_back();
            }
            m_numerPozycji.push_back(*it);
            m_pozycje[size_t(*it)].push_back(int(p));
        }
        for (size_t n = 0; n < m_wartosci.size(); ++n) {
            const QByteArray &v = m_wartosci[n];
            // The piece goes into the high 32 bits and the value number into the low 32, so
            // sorting puts all values of one piece side by side. "ABC" in value 5 gives 0x414243
            // above and 5 below. A value shorter than three bytes adds nothing.
            for (qsizetype k = 0; k + 3 <= v.size(); ++k)
                m_trojki.push_back((std::uint64_t(trojka(v, k)) << 32) | std::uint32_t(n));
        }
        std::sort(m_trojki.begin(), m_trojki.end());
        // "AAAA" yields the piece "AAA" twice for the same value. With the repeats gone, the
        // length of a piece's range is the number of values holding it.
        m_trojki.erase(std::unique(m_trojki.begin(), m_trojki.end()), m_trojki.end());
        m_trafiona.assign(m_wartosci.size(), 0);
    }

    // The values containing any of the words marked; the number of table positions they hold.
    size_t Oznacz(const std::vector<QByteArray> &slowa)
    {
        // Counts table positions, not values: one marked first name shared by 40 drivers adds 40.
        // Marks left from an earlier call would be missing from the count, so Wyczysc must run
        // between two calls.
        size_t pozycji = 0;
        auto sprawdz = [&](int n, const QByteArray &slowo) {
            // A value already marked by another word is passed over, so its positions are counted
            // once.
            if (m_trafiona[size_t(n)] || !m_wartosci[size_t(n)].contains(slowo))
                return;
            m_trafiona[size_t(n)] = 1;
            m_oznaczone.push_back(n);
            pozycji += m_pozycje[size_t(n)].size();
        };
        for (const QByteArray &slowo : slowa) {
            // A word of one or two bytes has no piece to look up, so every distinct value is
            // tried.
            if (slowo.size() < 3) {
                for (int n = 0; n < int(m_wartosci.size()); ++n)
                    sprawdz(n, slowo);
                continue;
            }
            // For "KOWAL" the ranges of "KOW", "OWA" and "WAL" are compared and the shortest is
            // kept. If one of them is empty, no value can contain the word and the loop below does
            // nothing.
            auto najrzadsza = zakres(trojka(slowo, 0));
            for (qsizetype k = 1; k + 3 <= slowo.size(); ++k) {
                const auto z = zakres(trojka(slowo, k));
                if (z.second - z.first < najrzadsza.second - najrzadsza.first)
                    najrzadsza = z;
            }
            // The low 32 bits give back the value number. The full contains test is still needed,
            // because holding the rarest piece does not mean holding the whole word.
            for (auto it = najrzadsza.first; it != najrzadsza.second; ++it)
                sprawdz(int(*it & 0xFFFFFFFFu), slowo);
        }
        return pozycji;
    }
    bool Trafiona(int pozycja) const { return m_trafiona[size_t(m_numerPozycji[size_t(pozycja)])]; }
    // The lowest position of a marked value for which `takze` holds, or -1.
    template<class Warunek>
    int Pierwsza(Warunek takze) const
    {
        // m_oznaczone is in the order of marking, not of the table, so the smallest position has
        // to be searched for. The cheap comparison stands before takze, which is then asked only
        // about positions that could win.
        int najmniejsza = -1;
        for (int n : m_oznaczone)
            for (int p : m_pozycje[size_t(n)])
                if ((najmniejsza < 0 || p < najmniejsza) && takze(p))
                    najmniejsza = p;
        return najmniejsza;
    }
    void Wyczysc()
    {
        // Only the flags that were set are put back, so clearing costs as much as the hits and not
        // as much as the whole table.
        for (int n : m_oznaczone)
            m_trafiona[size_t(n)] = 0;
        m_oznaczone.clear();
    }

private:
    // Needs k + 2 to be inside v. The bytes are made unsigned first, because a CP1250 letter above
    // 127 could otherwise be sign-extended and spoil the bits above it.
    static std::uint32_t trojka(const QByteArray &v, qsizetype k)
    {
        return (std::uint32_t(std::uint8_t(v[k])) << 16)
               | (std::uint32_t(std::uint8_t(v[k + 1])) << 8)
               | std::uint32_t(std::uint8_t(v[k + 2]));
    }
    std::pair<std::vector<std::uint64_t>::const_iterator,
              std::vector<std::uint64_t>::const_iterator>
    zakres(std::uint32_t t) const
    {
        // The bounds run from value number 0 to 0xFFFFFFFF under the same piece, so they enclose
        // every entry of that piece and none of the next.
        const std::uint64_t od = std::uint64_t(t) << 32;
        return {std::lower_bound(m_trojki.begin(), m_trojki.end(), od),
                std::upper_bound(m_trojki.begin(), m_trojki.end(), od | 0xFFFFFFFFu)};
    }

    // The distinct values; a value's number is its index here and in m_pozycje and m_trafiona.
    std::vector<QByteArray> m_wartosci;
    // For each value its table positions, ascending because the constructor walks the table in
    // order.
    std::vector<std::vector<int>> m_pozycje;
    // The other way round: the value number for each table position, which lets Trafiona answer
    // without a search.
    std::vector<int> m_numerPozycji;
    std::vector<std::uint64_t> m_trojki;
    std::vector<char> m_trafiona;
    // The numbers of the values whose flag in m_trafiona is 1; the two must change together, or
    // Wyczysc leaves marks behind.
    std::vector<int> m_oznaczone;
};

} // namespace

TKierowcySerwer TKierowcySerwer::zSerwera()
{
    TKierowcySerwer s;
    s.UsunLogin = [](std::int32_t xid) {
        return NWPomocniczeSrv::UsunLoginKierowcy(xid);
    };
    s.UsunZKierTacho = [](std::int32_t id) {
        return NWPomocniczeSrv::UsunKierowceZKierTacho(id);
    };
    s.OdczytajLogin = [](std::int32_t xid, TLoginKierowcy &out) {
        return NWPomocniczeSrv::OdczytajLoginKierowcy(xid, out.Id, out.Login, out.Imie,
                                                      out.Nazwisko, out.Haslo);
    };
    s.ZapiszLogin = [](std::int32_t id, std::int32_t xid, const QString &login,
                       const QString &haslo, const QString &imie, const QString &nazwisko) {
        return NWPomocniczeSrv::ZapiszLoginKierowcy(id, xid, login, haslo, imie, nazwisko);
    };
    return s;
}

TEdycjaKierowcowLogika::TEdycjaKierowcowLogika(const QString &folderTabel)
    : Serwer(TKierowcySerwer::zSerwera())
    , PlikListyPojazdow(TODostepXML::SciezkaZapisanejListy())
    , m_tabela(std::make_unique<TOBXML_Kierowcy>(nullptr, folderTabel))
    , m_generator(std::random_device{}())
{
    // The bound is exclusive: Losuj(5) gives 0 to 4. A bound of 0 or less gives 0, as the
    // distribution needs an upper end not below its lower one. The lambda uses this object's
    // generator through this.
    Losuj = [this](int bound) {
        return std::uniform_int_distribution<int>(0, std::max(0, bound - 1))(m_generator);
    };
    OdswiezKierTacho = [] {
        glowny::OdswiezKierTacho();
    };
    PozycjeKTCH = [](std::int32_t id) {
        std::vector<std::pair<std::int32_t, QString>> out;
        if (!OCacheDanychB)
            return out;
        std::vector<TOCacheDanychB::TPozycjaKTCH> lista;
        OCacheDanychB->PozycjeKTCH(id, lista);
        for (const auto &p : lista)
            out.emplace_back(p.IdPojazdu, p.Data);
        return out;
    };
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
    };
    // Without the main object this is false, and Eksport then refuses to run.
    AutoAktualizacja = [] {
        return oglowny && oglowny->Config2Cfg.cbAutoImp_Kierowcy;
    };
    PrzeladujWspolna = [] {
        if (!glowny::TabelaKierowcow)
            return;
        // a fresh object in place, as the background import does: a window holding the old one
        // keeps it whole
        auto fresh = std::make_shared<TOBXML_Kierowcy>();
        fresh->WczytajINapraw();
        glowny::TabelaKierowcow = std::move(fresh);
    };

    m_tabela->WczytajINapraw();
    m_tabela->NadajIdLokalne();
    // the copy of the first name the table takes when it writes a record: as it was written
    for (auto &r : m_tabela->Rekordy)
        if (r->NAZWA.isEmpty())
            r->NAZWA = r->S_NZ;
}

// The table keeps ownership; the pointer is good only until the record is removed or the table is
// replaced by an import.
TRekKierowcy *TEdycjaKierowcowLogika::Kierowca(int i) const
{
    if (i < 0 || i >= m_tabela->LiczbaRekordow())
        return nullptr;
    return m_tabela->Rekord(i);
}

int TEdycjaKierowcowLogika::Pozycja(const TRekKierowcy *r) const
{
    return r ? m_tabela->PozycjaRekordu(r) : -1;
}

// I_ID is the number the user gives a driver, unlike XID, which the server calls use. Dodaj relies
// on this search to refuse a second driver with the same number.
TRekKierowcy *TEdycjaKierowcowLogika::wgId(std::int32_t id) const
{
    for (const auto &r : m_tabela->Rekordy)
        if (r->I_ID == id)
            return r.get();
    return nullptr;
}

void TEdycjaKierowcowLogika::Pokaz()
{
    m_tabela->ScalZKierowcamiSerwera();
    Sortuj();
}

void TEdycjaKierowcowLogika::Sortuj()
{
    switch (KolumnaSortowania) {
    case 0:
        m_tabela->SortujWgId();
        break;
    case 2:
        m_tabela->SortujWgNazwiska();
        break;
    // Covers column 1, the only other value UstawKolumneSortowania lets through.
    default:
        m_tabela->SortujWgNazwy();
        break;
    }
}

void TEdycjaKierowcowLogika::UstawKolumneSortowania(int kolumna)
{
    KolumnaSortowania = std::clamp(kolumna, 0, 2);
    Sortuj();
}

QString TEdycjaKierowcowLogika::OpisStanu(const TRekKierowcy &r)
{
    switch (TOOgolnaBazaXML::StanSynchronizacji(r)) {
    case 0:
        return QStringLiteral("Lokalny");
    case 1:
        return QStringLiteral("Zsynchronizowany");
    case 2:
        return QStringLiteral("Lokalnie zmodyfikoany");
    case 3:
        return QStringLiteral("Zdalnie uaktualniony");
    default:
        return {};
    }
}

velmo::TColor TEdycjaKierowcowLogika::KolorWiersza(const TRekKierowcy &r)
{
    return TOOgolnaBazaXML::KolorStanu(r);
}

// Costs are kept as whole hundredths, so PrzejmijPola can compare them exactly.
std::int32_t TEdycjaKierowcowLogika::KosztNaSetne(const QString &tekst)
{
    return Robocze::TekstNaSetne(velmo::toCp1250(tekst.trimmed()));
}

QString TEdycjaKierowcowLogika::SetneNaKoszt(std::int32_t setne)
{
    return QString::fromLatin1(Robocze::SetneNaTekst(setne));
}

TPolaKierowcy TEdycjaKierowcowLogika::PolaZRekordu(const TRekKierowcy *r)
{
    TPolaKierowcy p;
    if (!r)
        return p;
    p.Nazwa = r->S_NZ;
    p.Nazwisko = r->S_NW;
    p.Telefon = r->S_T1;
    p.Opisy = r->S_OP;
    p.TypId = r->I_TI == 1 ? 1 : 0;
    // A stored value outside 0 to 3 is shown as the nearest end. PrzejmijPola then sees a
    // difference and writes the shown value back: 7 becomes 3.
    p.TypKierowcy = std::clamp(r->I_TK, 0, 3);
    p.AktOd = kierowcyData(r->D_AO);
    p.AktDo = kierowcyData(r->D_AD);
    p.Koszty = {SetneNaKoszt(r->I_KK1), SetneNaKoszt(r->I_KK2), SetneNaKoszt(r->I_KK3)};
    return p;
}

bool TEdycjaKierowcowLogika::PrzejmijPola(TRekKierowcy &r, const TPolaKierowcy &pola)
{
    using K = TOBXML_Kierowcy;
    // The fields are cut before the comparison. Otherwise a text longer than its field would
    // differ from the stored one each time, and the record would be stamped as changed without an
    // edit.
    TPolaKierowcy cut = pola;
    cut.Nazwa = kierowcyPole(pola.Nazwa, K::kNazwa);
    cut.Nazwisko = kierowcyPole(pola.Nazwisko, K::kNazwa);
    cut.Telefon = kierowcyPole(pola.Telefon, K::kTelefon);
    for (size_t i = 0; i < cut.Opisy.size(); ++i)
        cut.Opisy[i] = kierowcyPole(pola.Opisy[i], K::kOpis);
    const std::int32_t k1 = KosztNaSetne(pola.Koszty[0]), k2 = KosztNaSetne(pola.Koszty[1]),
                       k3 = KosztNaSetne(pola.Koszty[2]);
    // a date the record has not (0 as well as -1) is what an empty date control gives back
    const bool changed = cut.Nazwa != r.S_NZ || cut.Nazwisko != r.S_NW || cut.Telefon != r.S_T1
                         || cut.Opisy != r.S_OP || cut.TypId != r.I_TI || cut.TypKierowcy != r.I_TK
                         || kierowcyData(cut.AktOd) != kierowcyData(r.D_AO)
                         || kierowcyData(cut.AktDo) != kierowcyData(r.D_AD) || k1 != r.I_KK1
                         || k2 != r.I_KK2 || k3 != r.I_KK3;
    if (!changed)
        return false;
    r.S_NZ = cut.Nazwa;
    r.S_NW = cut.Nazwisko;
    r.S_T1 = cut.Telefon;
    r.S_OP = cut.Opisy;
    r.I_TI = cut.TypId;
    r.I_TK = cut.TypKierowcy;
    // A record holding 0 for "no date" and a control giving -1 both come out of kierowcyData as
    // -1, so the stored 0 is left as it is.
    if (kierowcyData(cut.AktOd) != kierowcyData(r.D_AO))
        r.D_AO = cut.AktOd;
    if (kierowcyData(cut.AktDo) != kierowcyData(r.D_AD))
        r.D_AD = cut.AktDo;
    r.I_KK1 = k1;
    r.I_KK2 = k2;
    r.I_KK3 = k3;
    // Stamped only after a real difference was found, so confirming untouched fields does not make
    // the record look modified.
    r.XMODDATA = velmo::now();
    return true;
}

TRekKierowcy *TEdycjaKierowcowLogika::Dodaj(const QString &identyfikator)
{
    bool ok = false;
    const std::int32_t id = identyfikator.trimmed().toInt(&ok);
    // toInt also fails on empty text and on a number too large for an int, so these end in the
    // same message as letters, 0 or a negative number.
    if (!ok || id <= 0) {
        Robocze::Komunikat(QStringLiteral("Identyfikator musi być dodatnią liczbą"),
                           kierowcyUwaga());
        return nullptr;
    }
    if (wgId(id)) {
        Robocze::Komunikat(QStringLiteral("Istnieje już kierowca o takim identyfikatorze"),
                           kierowcyUwaga());
        return nullptr;
    }
    auto r = m_tabela->NowyRekord();
    r->I_ID = id;
    r->S_NZ = kierowcyPole(QStringLiteral("Kierowca:") + QString::number(id),
                           TOBXML_Kierowcy::kNazwa);
    // The driver starts with a local id. Usun, Przypisz and LoginIHaslo treat only an XID above 0
    // as known to the server.
    r->XID = m_tabela->NowyIdLokalny();
    // The table holds its records through owning pointers, so the sort that follows moves the
    // pointers and the returned address stays good.
    TRekKierowcy *added = m_tabela->Dodaj(std::move(r));
    m_tabela->Sortuj();
    return added;
}

// Asks between one and five questions, drawn at random and possibly repeated; a single refusal
// ends it with false. After each yes a draw of 7, 8 or 9 out of 0 to 9 accepts early, about three
// times in ten, and the fifth yes accepts without a draw.
bool TEdycjaKierowcowLogika::PotwierdzUsuniecieZSerwera()
{
    const auto &pytania = kierowcyPytaniaUsuniecia();
    for (int i = 0; i < 5; ++i) {
        // The clamp keeps the index within the questions whatever Losuj returns.
        const int n = std::clamp(Losuj(int(pytania.size())), 0, int(pytania.size()) - 1);
        if (!Robocze::Potwierdz(pytania[size_t(n)]))
            return false;
        if (i == 4 || Losuj(10) > 6)
            return true;
    }
    return true;
}

void TEdycjaKierowcowLogika::usunLokalnie(TRekKierowcy *r)
{
    // The position is looked up at the moment of removal, since sorting may have moved the record.
    // Callers must not use r afterwards.
    const int i = m_tabela->PozycjaRekordu(r);
    if (i >= 0)
        m_tabela->Usun(i);
}

bool TEdycjaKierowcowLogika::Usun(TRekKierowcy *r)
{
    if (!r || !Robocze::Potwierdz())
        return false;
    // Refusing either the server question or the repeated confirmation skips only the server part;
    // the driver is still removed here.
    if (r->XID > 0 && Robocze::Potwierdz(QStringLiteral("Czy usunąć również z serwera?"))
        && PotwierdzUsuniecieZSerwera()) {
        Serwer.UsunLogin(r->XID);
        m_tabela->UsunNaSerwerze({r});
    }
    // With I_TI other than 1 the removal goes ahead without asking; only I_TI of 1 brings up the
    // question.
    if (r->I_TI != 1
        || Robocze::Potwierdz(
                QStringLiteral("Czy na pewno usunąć kierowcę również z wyboru w raportach?"))) {
        Serwer.UsunZKierTacho(r->I_ID);
        if (!PlikListyPojazdow.isEmpty())
            QFile::remove(PlikListyPojazdow);
    }
    // Comes after all the server steps, because they still read XID and I_ID from the record.
    usunLokalnie(r);
    m_tabela->Sortuj();
    m_tabela->ZapiszBezZastepczych();
    return true;
}

bool TEdycjaKierowcowLogika::Zastosuj()
{
    // The reload builds a new table by reading it again, so it has to follow a successful save;
    // after a failed one the shared table is left alone.
    if (!m_tabela->ZapiszBezZastepczych())
        return false;
    if (PrzeladujWspolna)
        PrzeladujWspolna();
    return true;
}

int TEdycjaKierowcowLogika::Eksport()
{
    // An unset AutoAktualizacja counts as permission. Both a refusal here and a "no" below return
    // 0, which is not a status of the exchange.
    if (AutoAktualizacja && !AutoAktualizacja()) {
        Robocze::Komunikat(
                QStringLiteral("Nie można eksportować kierowców, ponieważ funkcja "
                               "automatycznej aktualizacji bazy kierowców jest wyłączona."),
                kierowcyUwaga());
        return 0;
    }
    if (!Robocze::Potwierdz())
        return 0;
    const int status = m_tabela->WyslijZmiany(nullptr, true);
    if (status == 200)
        Robocze::Komunikat(QStringLiteral("Eksport wykonany pomyślnie"),
                           QStringLiteral("Wykonano"));
    else if (status != 1)
        kierowcyBladWymiany(status, QStringLiteral("Błąd eksportu: "));
    return status;
}

int TEdycjaKierowcowLogika::Import(bool usunNieobecne)
{
    if (!Robocze::Potwierdz())
        return 0;
    std::vector<std::unique_ptr<TRekKierowcy>> odlozone;
    if (usunNieobecne) {
        // Taken from the end so that the remaining indexes stay valid: A, B, C come out as C, B,
        // A, and the reversal restores A, B, C. The import then starts from an empty table, so
        // drivers the server does not send are gone afterwards.
        for (int i = m_tabela->LiczbaRekordow() - 1; i >= 0; --i)
            odlozone.push_back(m_tabela->Wyjmij(i));
        std::reverse(odlozone.begin(), odlozone.end());
    }
    const int status = m_tabela->PobierzZmianyZSerwera(QString(), 0, 0);
    if (status == 200) {
        // Only now are the records set aside given up; until status 200 they are the way back.
        odlozone.clear();
        for (auto &r : m_tabela->Rekordy)
            if (r->NAZWA.isEmpty())
                r->NAZWA = r->S_NZ;
        if (PrzeladujWspolna)
            PrzeladujWspolna();
        Robocze::Komunikat(QStringLiteral("Import zakończony"), QStringLiteral("Wykonano"));
        return status;
    }
    if (usunNieobecne) {
        // whatever a failed import left goes; the records set aside come back as they were, in
        // the order the grid showed them
        m_tabela->UsunWszystkie();
        // Keyed by the record's address, which does not change when its owning pointer is moved.
        // It must be filled before the loop that moves the records, as odlozone holds only nulls
        // after it.
        std::unordered_map<const TRekKierowcy *, size_t> kolejnosc;
        for (size_t i = 0; i < odlozone.size(); ++i)
            kolejnosc.emplace(odlozone[i].get(), i);
        for (auto &r : odlozone)
            m_tabela->Dodaj(std::move(r));
        m_tabela->Sortuj(); // the index, in the table's own order
        // at() throws for a record it does not know; none can occur, because the table was emptied
        // and then filled from odlozone alone.
        std::stable_sort(m_tabela->Rekordy.begin(), m_tabela->Rekordy.end(),
                         [&kolejnosc](const auto &a, const auto &b) {
                             return kolejnosc.at(a.get()) < kolejnosc.at(b.get());
                         });
    }
    kierowcyBladWymiany(status, QStringLiteral("Błąd importu: "));
    return status;
}

// Splits at the first two blanks: "Kowalski Jan T1" gives A "Kowalski", B "Jan" and Reszta "T1". A
// text without a blank, or starting with one, goes whole into A. Two blanks in a row end the
// splitting: the rest goes into B with its leading blank.
TEdycjaKierowcowLogika::TPodzialNazwy TEdycjaKierowcowLogika::PodzielNazwe(const QString &nazwa)
{
    TPodzialNazwy p;
    const qsizetype blank = nazwa.indexOf(u' ');
    if (blank < 0 || blank == 0) {
        p.A = nazwa;
        return p;
    }
    p.A = nazwa.left(blank);
    const QString rest = nazwa.mid(blank + 1);
    const qsizetype second = rest.indexOf(u' ');
    if (second <= 0) {
        p.B = rest;
        return p;
    }
    p.B = rest.left(second);
    p.Reszta = rest.mid(second + 1);
    return p;
}

void TEdycjaKierowcowLogika::Konwertuj(TOBXML_Kierowcy &tabela, bool nazwiskoImie)
{
    for (auto &r : tabela.Rekordy) {
        // A record that already has a surname is left untouched, so names entered in two fields
        // are not split again.
        if (!r->S_NW.isEmpty())
            continue;
        const TPodzialNazwy p = PodzielNazwe(r->S_NZ);
        // For "Kowalski Jan T1" with nazwiskoImie the first name becomes "Jan" and the surname
        // "Kowalski"; without it they are the other way round. A single word with nazwiskoImie
        // moves to the surname and leaves the first name empty.
        r->S_NZ = kierowcyPole(nazwiskoImie ? p.B : p.A, TOBXML_Kierowcy::kNazwa);
        r->S_NW = kierowcyPole(nazwiskoImie ? p.A : p.B, TOBXML_Kierowcy::kNazwa);
        r->I_TI = p.Reszta.startsWith(u'T') ? 1 : 0;
    }
}

// Copies phone, descriptions, costs, dates, login and password from the chosen driver into the
// current one, whose numbers and names stay. wybrany is an I_ID.
bool TEdycjaKierowcowLogika::Przypisz(TRekKierowcy &biezacy, std::int32_t wybrany)
{
    if (wybrany < 1)
        return false;
    TRekKierowcy *z = wgId(wybrany);
    // The same driver on both sides is refused, because the steps below would delete the record
    // just filled or empty its login.
    if (!z || z == &biezacy)
        return false;
    biezacy.S_T1 = z->S_T1;
    biezacy.S_OP = z->S_OP;
    biezacy.I_KK1 = z->I_KK1;
    biezacy.I_KK2 = z->I_KK2;
    biezacy.I_KK3 = z->I_KK3;
    biezacy.D_AO = z->D_AO;
    biezacy.D_AD = z->D_AD;
    biezacy.S_LG = z->S_LG;
    biezacy.S_HS = z->S_HS;
    biezacy.XMODDATA = velmo::now();

    if (Robocze::Potwierdz(QStringLiteral("Czy usunąć przypisywanego kierowcę?"))) {
        if (z->XID > 0) {
            const auto &q = kierowcyPytaniaUsuniecia();
            if (Robocze::PotwierdzWielokrotnie(q[0], q[1], q[2])) {
                // The server call needs z, so the local removal comes second.
                m_tabela->UsunNaSerwerze({z});
                usunLokalnie(z);
            }
        } else {
            usunLokalnie(z);
        }
    } else {
        // When the chosen driver stays, the login and password are taken from him, so that they
        // belong to the current driver alone.
        z->S_LG.clear();
        z->S_HS.clear();
        z->XMODDATA = velmo::now();
    }
    m_tabela->Sortuj();
    m_tabela->ZapiszBezZastepczych();
    return true;
}

// QByteArray::toUpper changes only ASCII letters, so the Polish letters are replaced first.
// Drivers' names and the words of the file must both pass through here, or the byte comparison
// would miss matches.
QByteArray TEdycjaKierowcowLogika::NormalizujNazwe(const QString &nazwa)
{
    return Robocze::BezPolskichLiter(velmo::toCp1250(nazwa)).toUpper();
}

QStringList TEdycjaKierowcowLogika::TWynikCSV::Podsumowanie() const
{
    QStringList l;
    l << QStringLiteral("Ilość wszystkich kierowców: ") + QString::number(Wszystkich)
      << QStringLiteral("Ilość zaimportowanych: ") + QString::number(Zaimportowanych)
      << QStringLiteral("Niezaimportowano:");
    l << Niezaimportowane;
    return l;
}

TEdycjaKierowcowLogika::TWynikCSV TEdycjaKierowcowLogika::ImportujOpisy(const QStringList &linie)
{
    // every name normalised once, in table order, not again for each line of the file; a line
    // goes to the first driver in table order whose first name contains one of its words and
    // whose surname contains one of them
    std::vector<TRekKierowcy *> rekordy;
    std::vector<QByteArray> imiona, nazwiska;
    rekordy.reserve(size_t(m_tabela->LiczbaRekordow()));
    imiona.reserve(rekordy.capacity());
    nazwiska.reserve(rekordy.capacity());
    // names repeat (first names most): each distinct text is normalised once
    QHash<QString, QByteArray> znormalizowane;
    auto normalizuj = [&znormalizowane](const QString &nazwa) {
        auto it = znormalizowane.constFind(nazwa);
        if (it == znormalizowane.constEnd())
            it = znormalizowane.insert(nazwa, NormalizujNazwe(nazwa));
        return *it;
    };
    for (auto &r : m_tabela->Rekordy) {
        rekordy.push_back(r.get());
        imiona.push_back(normalizuj(r->S_NZ));
        nazwiska.push_back(normalizuj(r->S_NW));
    }
    // Both indexes number positions as rekordy does. That holds through the loop below, which
    // changes descriptions but neither adds, removes nor sorts records.
    KierowcyIndeksPolaCSV wgImienia(imiona), wgNazwiska(nazwiska);

    TWynikCSV w;
    w.Wszystkich = m_tabela->LiczbaRekordow();
    for (const QString &linia : linie) {
        // Only the first semicolon separates, so "Jan;a;b" has the value "a;b". A line without
        // one, or with an empty key or value, is passed over and not listed in Niezaimportowane.
        const qsizetype sep = linia.indexOf(u';');
        if (sep < 0)
            continue;
        QString klucz = linia.left(sep);
        klucz.remove(u'"');
        QString wartosc = linia.mid(sep + 1);
        wartosc.remove(u'"');
        const QStringList slowa = klucz.split(u' ', Qt::SkipEmptyParts);
        if (slowa.isEmpty() || wartosc.isEmpty())
            continue;
        std::vector<QByteArray> norm;
        norm.reserve(size_t(slowa.size()));
        for (const QString &s : slowa)
            norm.push_back(NormalizujNazwe(s));
        // the positions of the field with fewer hits are checked against the other's hits
        const size_t zImienia = wgImienia.Oznacz(norm);
        const size_t zNazwiska = zImienia ? wgNazwiska.Oznacz(norm) : 0;
        int pozycja = -1;
        if (zImienia && zNazwiska) {
            // Both branches give the lowest position marked in both fields; they differ only in
            // which hits are walked through.
            pozycja = zImienia <= zNazwiska
                              ? wgImienia.Pierwsza([&](int p) { return wgNazwiska.Trafiona(p); })
                              : wgNazwiska.Pierwsza([&](int p) { return wgImienia.Trafiona(p); });
        }
        // Both are cleared before the test for a miss, as the continue would otherwise carry these
        // marks into the next line.
        wgImienia.Wyczysc();
        wgNazwiska.Wyczysc();
        if (pozycja < 0) {
            w.Niezaimportowane << linia;
            continue;
        }
        TRekKierowcy *const f = rekordy[size_t(pozycja)];
        // A later line for the same driver overwrites this text, and both lines count as imported.
        f->S_OP[2] = kierowcyPole(wartosc, TOBXML_Kierowcy::kOpis);
        ++w.Zaimportowanych;
    }
    w.Zapisano = m_tabela->ZapiszBezZastepczych();
    return w;
}

QStringList TEdycjaKierowcowLogika::ListaPojazdow(const TRekKierowcy &r)
{
    // The refresh goes first, so that the positions read below come from the renewed data.
    if (OdswiezKierTacho)
        OdswiezKierTacho();
    QStringList l;
    if (!PozycjeKTCH)
        return l;
    for (const auto &[pojazd, data] : PozycjeKTCH(r.I_ID))
        l << data + u' ' + (NazwaPojazdu ? NazwaPojazdu(pojazd) : QString::number(pojazd));
    // Sorted as text, so the date at the front of each entry decides before the vehicle's name.
    l.sort();
    return l;
}

bool TEdycjaKierowcowLogika::LoginIHaslo(TRekKierowcy &r)
{
    if (r.XID <= 0) {
        Robocze::Komunikat(QStringLiteral("Proszę najpierw wyeksportować kierowcę"),
                           kierowcyUwaga());
        return false;
    }
    TLoginKierowcy odczyt;
    // The server's login replaces the stored one before the user is asked, and stays in the record
    // even if the user then cancels. When the reading fails, the stored values are offered
    // instead.
    if (Serwer.OdczytajLogin && Serwer.OdczytajLogin(r.XID, odczyt) == 200) {
        r.S_LG = kierowcyPole(odczyt.Login, TOBXML_Kierowcy::kLogin);
        r.S_HS = kierowcyPole(odczyt.Haslo, TOBXML_Kierowcy::kHaslo);
    }
    if (!PodajLogin)
        return false;
    const auto dane = PodajLogin(r.S_LG, r.S_HS);
    if (!dane)
        return false;
    const int status
            = Serwer.ZapiszLogin(r.I_ID, r.XID, dane->first, dane->second, r.NAZWA, r.S_NW);
    // The typed login enters the record only once the server has accepted it; after any other
    // status the record keeps what it held before the question.
    if (status == 200) {
        r.S_LG = kierowcyPole(dane->first, TOBXML_Kierowcy::kLogin);
        r.S_HS = kierowcyPole(dane->second, TOBXML_Kierowcy::kHaslo);
        r.XMODDATA = velmo::now();
        return true;
    }
    if (status == 205)
        Robocze::Komunikat(QStringLiteral("Taki login już istnieje. Proszę stworzyć inny."),
                           kierowcyUwaga());
    else
        Robocze::Komunikat(QStringLiteral("Kod błędu: ") + QString::number(status),
                           kierowcyUwaga());
    return false;
}
