/*
 * Keeps a sortable list of zone records and runs their exchange with a server. The rows are
 * pointers to the table's own records, so they are good only as long as those records exist; Pokaz
 * takes them afresh. Sorting works on a second list of integer keys, which is built when first
 * needed and stays ascending even when the rows are shown descending. The bulk operations turn row
 * numbers into records, pass them on in batches and fold the statuses into one, with 200 as
 * success.
 */
#include "maps/StrefyListaSynchro.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "tables/ExpImpXML.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>
#include <unordered_set>
#include <utility>

using namespace velmo;

namespace {

int stanRekordu(const TRekBXML_StrefaPobytu &r)
{
    return TOOgolnaBazaXML::StanSynchronizacji(r);
}

// An export status may have no message, and then nothing is shown; an import status yields one
// each time.
void pokazWysylke(int status)
{
    if (const auto k = ExpImpXML::KomunikatEksportu(status))
        Robocze::KomunikatOkna(0, 0, k->tekst, k->tytul);
}

void pokazPobranie(int status)
{
    const ExpImpXML::TKomunikat k = ExpImpXML::KomunikatImportu(status);
    Robocze::KomunikatOkna(0, 0, k.tekst, k.tytul);
}

} // namespace

TStrefyListaSynchroLogika::TStrefyListaSynchroLogika(TOBXML_StrefyPobytu &tabela)
    : m_tabela(tabela)
{
    // The cache pointer is looked at on every call, not when the routine is set, so the cache may
    // come or go after this object is built. Without it serial 17 reads "Brak:17".
    NazwaPojazdu = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn)
                             : QStringLiteral("Brak:") + QString::number(sn);
    };
}

QString TStrefyListaSynchroLogika::Naglowek(int kolumna)
{
    switch (kolumna) {
    case KolPojazd:
        return QStringLiteral("Pojazd");
    case KolStrefa:
        return QStringLiteral("Strefa");
    case KolOpis:
        return QStringLiteral("Opis");
    case KolStan:
        return QStringLiteral("Stan");
    default:
        return {};
    }
}

void TStrefyListaSynchroLogika::wypelnij()
{
    // The keys must go together with the rows: sortujWgKolumny rebuilds them only when the two
    // counts differ, so a refill with the same number of zones would otherwise sort by the old
    // records.
    m_klucze.clear();
    m_wiersze.clear();
    m_wiersze.reserve(size_t(m_tabela.LiczbaRekordow()));
    for (int i = 0; i < m_tabela.LiczbaRekordow(); ++i)
        m_wiersze.push_back(m_tabela.Rekord(i));
}

void TStrefyListaSynchroLogika::odswiez()
{
    if (Odswiez)
        Odswiez();
}

void TStrefyListaSynchroLogika::Pokaz()
{
    wypelnij();
    // With KolPojazd still set from before, Sortuj would take the call below for a second click on
    // that header and turn the order to descending.
    m_kolumna = -1;
    m_malejaco = false;
    Sortuj(KolPojazd);
}

void TStrefyListaSynchroLogika::Sortuj(int kolumna)
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        return;
    // The direction outlives a change of column: two clicks on Strefa give descending, and a click
    // on Opis after that sorts descending too.
    if (kolumna == m_kolumna)
        m_malejaco = !m_malejaco;
    m_kolumna = kolumna;
    sortujWgKolumny();
    odswiez();
}

namespace {

// The place of each text in the order of all of them by their cp1250 codes, equal texts sharing
// one.
std::vector<std::uint32_t> miejscaTekstow(const std::vector<const QString *> &texts)
{
    const size_t n = texts.size();
    // The views in `order` point into these arrays, so `bytes` gets its full size at once and must
    // not be resized or changed while `order` is in use.
    std::vector<QByteArray> bytes(n);
    std::vector<std::pair<std::string_view, std::uint32_t>> order(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = toCp1250(*texts[i]);
        order[i] = {std::string_view(bytes[i].constData(), size_t(bytes[i].size())),
                    std::uint32_t(i)};
    }
    // Pairs compare by text first and by index second. string_view compares its characters as
    // unsigned codes, so letters above 127 come after the ASCII ones.
    std::sort(order.begin(), order.end());
    std::vector<std::uint32_t> place(n);
    std::uint32_t p = 0;
    for (size_t i = 0; i < n; ++i) {
        // The place moves on only when the text differs from the one before. For "b", "a", "b" the
        // sorted indexes are 1, 0, 2 and the result is {1, 0, 1}.
        if (i > 0 && order[i - 1].first != order[i].first)
            ++p;
        place[order[i].second] = p;
    }
    return place;
}

} // namespace

void TStrefyListaSynchroLogika::zbudujKlucze()
{
    // Texts compare by their cp1250 codes, as stored. They are ordered once per filling of the
    // list, and each row keeps the place of its text, so that a click on a header sorts by
    // integers and gives the order the texts themselves would give. The descriptions are
    // ordered only when their column is first sorted.
    std::vector<const QString *> nazwy;
    nazwy.reserve(m_wiersze.size());
    for (const TRekBXML_StrefaPobytu *r : m_wiersze)
        nazwy.push_back(&r->NAZWA);
    const std::vector<std::uint32_t> nazwa = miejscaTekstow(nazwy);
    m_klucze.clear();
    m_klucze.reserve(m_wiersze.size());
    // The two zeros are filled in later: the state on every sort, the description by
    // zbudujKluczeOpisow when its column is asked for.
    for (size_t i = 0; i < m_wiersze.size(); ++i)
        m_klucze.push_back({m_wiersze[i]->SN, 0, nazwa[i], 0, m_wiersze[i]});
    // The new keys hold 0 for each description, so a flag left standing would make a sort by Opis
    // compare nothing but zeros.
    m_opisyGotowe = false;
}

void TStrefyListaSynchroLogika::zbudujKluczeOpisow()
{
    // The texts are taken through the keys and not through m_wiersze, because after a descending
    // sort the two lists run in opposite directions and index i would mean different records.
    std::vector<const QString *> opisy;
    opisy.reserve(m_klucze.size());
    for (const Klucz &k : m_klucze)
        opisy.push_back(&k.r->S_OP);
    const std::vector<std::uint32_t> opis = miejscaTekstow(opisy);
    for (size_t i = 0; i < m_klucze.size(); ++i)
        m_klucze[i].opis = opis[i];
    m_opisyGotowe = true;
}

void TStrefyListaSynchroLogika::sortujWgKolumny()
{
    // The count is the only sign of stale keys that is checked here. A record whose text changed
    // in place goes unnoticed, so whoever changes one has to call zbudujKlucze.
    if (m_klucze.size() != m_wiersze.size())
        zbudujKlucze();
    if (m_kolumna == KolOpis && !m_opisyGotowe)
        zbudujKluczeOpisow();
    // the states change with every exchange: their place among the four texts is taken anew
    static const std::array<int, 4> rank = [] {
        // `order` lists the states by their texts and `out` turns that round into a place for each
        // state: an order of {2, 0, 3, 1} gives {1, 3, 0, 2}. This is worked out once, at the
        // first sort.
        std::array<int, 4> order{0, 1, 2, 3}, out{};
        std::sort(order.begin(), order.end(), [](int a, int b) {
            return toCp1250(TOBXML_StrefyPobytu::TekstStanu(a))
                   < toCp1250(TOBXML_StrefyPobytu::TekstStanu(b));
        });
        for (int i = 0; i < 4; ++i)
            out[size_t(order[size_t(i)])] = i;
        return out;
    }();
    for (Klucz &k : m_klucze) {
        const int st = TOOgolnaBazaXML::StanSynchronizacji(*k.r);
        // A state outside 0 to 3 gets place 4 and so comes after the known ones.
        k.stan = st >= 0 && st < 4 ? rank[size_t(st)] : 4;
    }
    // Vehicles are ordered by serial number, although their column shows names, so the names on
    // the screen need not be in alphabetical order.
    auto snNazwa = [](const Klucz &a, const Klucz &b) {
        if (a.sn != b.sn)
            return a.sn < b.sn;
        return a.nazwa < b.nazwa;
    };
    switch (m_kolumna) {
    case KolPojazd:
        // The keys still lie in the order of the last sort, and a stable sort lets rows that are
        // equal here keep it.
        std::stable_sort(m_klucze.begin(), m_klucze.end(), snNazwa);
        break;
    case KolStrefa:
        std::stable_sort(m_klucze.begin(), m_klucze.end(), [](const Klucz &a, const Klucz &b) {
            if (a.nazwa != b.nazwa)
                return a.nazwa < b.nazwa;
            return a.stan < b.stan;
        });
        break;
    case KolOpis:
        std::stable_sort(m_klucze.begin(), m_klucze.end(), [&](const Klucz &a, const Klucz &b) {
            if (a.opis != b.opis)
                return a.opis < b.opis;
            return snNazwa(a, b);
        });
        break;
    case KolStan:
        std::stable_sort(m_klucze.begin(), m_klucze.end(), [&](const Klucz &a, const Klucz &b) {
            if (a.stan != b.stan)
                return a.stan < b.stan;
            return snNazwa(a, b);
        });
        break;
    }
    // Only the rows are reversed, the keys stay ascending. Reversing the whole list turns ties
    // round as well, so descending is the exact mirror of ascending.
    m_wiersze.clear();
    for (const Klucz &k : m_klucze)
        m_wiersze.push_back(k.r);
    if (m_malejaco)
        std::reverse(m_wiersze.begin(), m_wiersze.end());
}

TRekBXML_StrefaPobytu *TStrefyListaSynchroLogika::Wiersz(int i) const
{
    // Null for a row number out of range is what Tekst, Tlo, PozycjaStanu and the selection
    // methods rely on instead of checking the range themselves.
    return i >= 0 && i < LiczbaWierszy() ? m_wiersze[size_t(i)] : nullptr;
}

QString TStrefyListaSynchroLogika::Tekst(int kolumna, int wiersz) const
{
    const TRekBXML_StrefaPobytu *r = Wiersz(wiersz);
    if (!r)
        return {};
    switch (kolumna) {
    case KolPojazd:
        return NazwaPojazdu ? NazwaPojazdu(r->SN) : QString::number(r->SN);
    case KolStrefa:
        return r->NAZWA;
    case KolOpis:
        return r->S_OP;
    case KolStan:
        return TOBXML_StrefyPobytu::TekstStanu(stanRekordu(*r));
    default:
        return {};
    }
}

TColor TStrefyListaSynchroLogika::Tlo(int wiersz) const
{
    const TRekBXML_StrefaPobytu *r = Wiersz(wiersz);
    return r ? TOOgolnaBazaXML::KolorStanu(*r) : kolorRGB(255, 255, 255);
}

// WybranoStan recognises the chosen action by comparing these captions, so they must stay
// different from one another and contain no '&', which it strips before comparing.
QString TStrefyListaSynchroLogika::PodpisStanu(int stan)
{
    switch (stan) {
    case 0:
        return QStringLiteral("Rekord lokalny. Wyeksportuj na serwer");
    case 1:
        return QStringLiteral("Rekord zsynchronizowany");
    case 2:
        return QStringLiteral("Rekord został zaktualizowany lokalnie. Wyeksportuj");
    case 3:
        return QStringLiteral("Rekord został zaktualizowany na serwerze. Zaimportuj");
    default:
        return {};
    }
}

QString TStrefyListaSynchroLogika::PozycjaStanu(const std::vector<int> &wybrane) const
{
    if (wybrane.size() != 1 || !Wiersz(wybrane.front()))
        return {};
    return PodpisStanu(stanRekordu(*Wiersz(wybrane.front())));
}

void TStrefyListaSynchroLogika::WybranoStan(const std::vector<int> &wybrane, const QString &podpis)
{
    if (wybrane.size() != 1)
        return;
    TRekBXML_StrefaPobytu *r = Wiersz(wybrane.front());
    if (!r)
        return;
    // The caption decides what is done, not the record's present state. The caption of state 1
    // matches neither branch, so choosing it does nothing.
    const QString p = QString(podpis).remove(u'&');
    if (p == PodpisStanu(3)) {
        const int s = m_tabela.OdswiezRekordZSerwera(*r);
        // The row count has not changed, so the keys are rebuilt by hand. The rows stay where they
        // are; a new name finds its place at the next sort.
        if (s == 200) {
            zbudujKlucze(); // the refreshed record may have another name or description
            odswiez();
        }
        pokazPobranie(s);
    } else if (p == PodpisStanu(2) || p == PodpisStanu(0)) {
        const std::vector<TRekBXML_StrefaPobytu *> one{r};
        const int s = m_tabela.WyslijNaSerwer(&one);
        if (s == 200)
            odswiez();
        pokazWysylke(s);
    }
}

std::vector<TRekBXML_StrefaPobytu *>
TStrefyListaSynchroLogika::wybraneRekordy(const std::vector<int> &wybrane) const
{
    // Duplicates would send a record twice. A selection of {5, 2, 5} gives the records of rows 2
    // and 5, in list order, and numbers without a row are dropped, so the result may be empty.
    std::vector<int> rows = wybrane;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<TRekBXML_StrefaPobytu *> out;
    for (int i : rows)
        if (TRekBXML_StrefaPobytu *r = Wiersz(i))
            out.push_back(r);
    return out;
}

int TStrefyListaSynchroLogika::wPaczkach(
        const std::vector<TRekBXML_StrefaPobytu *> &rekordy,
        const std::function<int(const std::vector<TRekBXML_StrefaPobytu *> &)> &wyslij)
{
    m_statusy.clear();
    const bool bar = !(oglowny && oglowny->TrybAutoRaporty);
    // For 250 records the range is 2 and the steps are 0, 1 and 2, for the batches 0-99, 100-199
    // and 200-249.
    if (bar)
        ui().progressShow(QString(), int(rekordy.size()) / kPaczka);
    // An empty list sends no request and counts as success. Otherwise the last failure wins:
    // statuses 500, 200, 404 give 404, while m_statusy keeps all three.
    int wynik = 200;
    for (size_t start = 0, batch = 0; start < rekordy.size(); start += kPaczka, ++batch) {
        if (bar)
            ui().progressStep(int(batch));
        const size_t end = std::min(rekordy.size(), start + size_t(kPaczka));
        const std::vector<TRekBXML_StrefaPobytu *> paczka(rekordy.begin() + qsizetype(start),
                                                          rekordy.begin() + qsizetype(end));
        const int s = wyslij(paczka);
        m_statusy.push_back(s);
        if (s != 200)
            wynik = s; // a failure does not stop the batches after it
    }
    if (bar)
        ui().progressHide();
    return wynik;
}

int TStrefyListaSynchroLogika::EksportujWybrane(const std::vector<int> &wybrane)
{
    if (!Robocze::Potwierdz())
        return -1;
    const std::vector<TRekBXML_StrefaPobytu *> rekordy = wybraneRekordy(wybrane);
    const int wynik
            = wPaczkach(rekordy, [this](const auto &p) { return m_tabela.WyslijNaSerwer(&p); });
    if (wynik == 200)
        odswiez();
    pokazWysylke(wynik);
    return wynik;
}

int TStrefyListaSynchroLogika::EksportujWszystko()
{
    // synchronised zones count as changed here so that they go up again; kept and saved even
    // when the question that follows is answered No
    for (int i = 0; i < m_tabela.LiczbaRekordow(); ++i) {
        // Only zones with equal dates are moved; one that already differs keeps its own change
        // date.
        TRekBXML_StrefaPobytu *r = m_tabela.Rekord(i);
        if (r->XMODDATA == r->XDATA)
            r->XMODDATA = r->XDATA + 30 * kSekunda;
    }
    m_tabela.Zapisz();
    odswiez();
    // The loop above goes through the table, this selection through the rows, so the list must
    // have been filled by Pokaz for every zone to be sent.
    std::vector<int> all(static_cast<std::size_t>(LiczbaWierszy()));
    std::iota(all.begin(), all.end(), 0);
    return EksportujWybrane(all);
}

int TStrefyListaSynchroLogika::PobierzWszystko()
{
    if (!Robocze::Potwierdz(
                QStringLiteral("Import usunie wszystkie rekordy lokalne. Kontynuować?")))
        return -1;
    // The server's zones are fetched into a table of their own: the local zones are replaced
    // only when the fetch succeeded, so a failed one loses nothing.
    const QString folder = m_tabela.PlikXML.left(m_tabela.PlikXML.lastIndexOf(u'/') + 1);
    // The folder keeps its closing slash: "a/b/x.xml" gives "a/b/". Without any slash lastIndexOf
    // returns -1 and the folder is empty.
    TOBXML_StrefyPobytu pobrane(nullptr, folder);
    ui().progressShow(QStringLiteral("Trwa pobieranie danych"), 0);
    int wynik = pobrane.PobierzZmianyZSerwera(QString(), 0, 0);
    if (wynik == 200) {
        m_tabela.UsunWszystkie();
        // The loop ends only because Wyjmij takes the record out of the fetched table; taking
        // index 0 each time keeps the order of the records.
        while (pobrane.LiczbaRekordow() > 0)
            m_tabela.Dodaj(pobrane.Wyjmij(0));
        m_tabela.Sortuj();
        if (!m_tabela.Zapisz())
            wynik = 0;
    }
    ui().progressHide();
    if (wynik == 200)
        Pokaz();
    pokazPobranie(wynik);
    return wynik;
}

int TStrefyListaSynchroLogika::KasujWybrane(const std::vector<int> &wybrane)
{
    if (!Robocze::Potwierdz())
        return -1;
    const std::vector<TRekBXML_StrefaPobytu *> rekordy = wybraneRekordy(wybrane);
    const int wynik
            = wPaczkach(rekordy, [this](const auto &p) { return m_tabela.UsunNaSerwerze(p); });
    // One failed batch leaves all the local records in place, including those the server has
    // already accepted for deletion.
    if (wynik == 200) {
        // Records are matched by address, not by content, so a zone with the same data as a marked
        // one stays.
        const std::unordered_set<const TRekBXML_StrefaPobytu *> marked(rekordy.begin(),
                                                                       rekordy.end());
        m_tabela.UsunJesli([&](const TRekBXML_StrefaPobytu &r) { return marked.contains(&r); });
        m_tabela.Zapisz();
        // The rows still point at the removed records, so they have to be refilled before the
        // window reads them; odswiez alone would not do that. This also returns the sorting to
        // vehicle ascending.
        Pokaz();
        return wynik;
    }
    pokazWysylke(wynik);
    return wynik;
}
