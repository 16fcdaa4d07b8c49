/*
 * Backs a window that lists areas, sorts and selects them, exports the selected ones to the server
 * and deletes them there. The table owns the records; this class keeps a sorted list of pointers
 * into it, which has to be rebuilt whenever records are removed. Selection is a flag on the record
 * itself, so it survives sorting. An export goes out in batches, and each answer writes server ids
 * and synchronisation bits back into the records before the table is saved.
 */
#include "maps/ObszarySynchronizacja.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/UiServices.h"
#include "server/PolecenieTabel.h"
#include "server/XMLDataBin.h"
#include "tables/BXML_Obszary.h"

#include <algorithm>
#include <set>

TObszarySynchronizacjaLogika::TObszarySynchronizacjaLogika(TOBXML_Obszary &tabela, TUslugi uslugi)
    : m_tabela(tabela)
    , m_uslugi(std::move(uslugi))
{
    // Every service the caller leaves empty gets its working default here, so the later calls need
    // no check for an empty function.
    if (!m_uslugi.wyslij)
        m_uslugi.wyslij = [](QByteArrayView paczka, QByteArray &odpowiedz) {
            TOXMLDataBin bin;
            return bin.SynchronizujObszary(paczka, odpowiedz);
        };
    if (!m_uslugi.usun)
        m_uslugi.usun = [](const QList<std::int32_t> &ids) { return PolecenieTabel::UsunObszaryZSerwera(ids); };
    if (!m_uslugi.zapisz)
        m_uslugi.zapisz = [](TOBXML_Obszary &t) { return t.ZapiszZUnikalnymiNazwami(); };
    if (!m_uslugi.pominImport)
        m_uslugi.pominImport = [] {
            // a mark without a stamp covers the one change this export makes on the server
            if (oglowny)
                oglowny->ZnacznikiImportu[3] = 1.0;
        };
}

// Bit 1 says the area is known to the server, bit 2 that it has unsent changes. Without bit 1 the
// second bit is ignored: 0 and 2 are local, 1 is a server area, 3 is not synchronised.
int TObszarySynchronizacjaLogika::RodzajObszaru(std::int32_t l1)
{
    if (!(l1 & 1))
        return Lokalny;
    return (l1 & 2) ? Niezsynchronizowany : Serwerowy;
}

QString TObszarySynchronizacjaLogika::TekstRodzaju(int rodzaj)
{
    switch (rodzaj) {
    case Niezsynchronizowany: return QStringLiteral("Niezsynchronizowany");
    case Lokalny: return QStringLiteral("Lokalny");
    default: return QStringLiteral("Serwerowy");
    }
}

velmo::TColor TObszarySynchronizacjaLogika::KolorRodzaju(int rodzaj)
{
    switch (rodzaj) {
    case Niezsynchronizowany: return velmo::kolorRGB(187, 255, 192);
    case Lokalny: return velmo::kolorRGB(224, 252, 252);
    default: return velmo::kolorRGB(255, 251, 240);
    }
}

void TObszarySynchronizacjaLogika::Pokaz()
{
    // Both column numbers are reset together, so a first click on column 0 already counts as a
    // repeated click and reverses the order.
    m_kolumna = m_poprzednia = 0;
    m_malejaco = false;
    m_wleczenie.Zwolniona();
    Sortuj();
    ZaznaczWszystkie(false);
}

void TObszarySynchronizacjaLogika::Sortuj()
{
    // texts by their bytes; equal keys fall back on the name, equal names are not less. The keys
    // are made once per sort, not per comparison.
    struct Klucz
    {
        TRekObszary *r;
        QByteArray kategoria, nazwa;
        int rodzaj;
    };
    const int kol = m_kolumna;
    std::vector<Klucz> klucze;
    klucze.reserve(m_tabela.Rekordy.size());
    // The raw pointers belong to the table's records; they stay usable only while those records
    // remain in the table.
    for (const auto &r : m_tabela.Rekordy) {
        const QString *k = kol == KolK1 ? &r->K1 : kol == KolK2 ? &r->K2 : kol == KolK3 ? &r->K3 : nullptr;
        klucze.push_back({r.get(), k ? velmo::toCp1250(*k) : QByteArray(), velmo::toCp1250(r->NZ),
                          RodzajObszaru(r->L1)});
    }
    const bool mal = m_malejaco;
    // Descending order swaps the operands instead of negating the result. A negated comparison
    // would call equal keys less than each other, which std::stable_sort does not allow.
    const auto mniejszy = [mal](const auto &a, const auto &b) { return mal ? b < a : a < b; };
    std::stable_sort(klucze.begin(), klucze.end(), [&](const Klucz &a, const Klucz &b) {
        if (kol >= KolK1 && kol <= KolK3) {
            if (a.kategoria != b.kategoria)
                return mniejszy(a.kategoria, b.kategoria);
        } else if (kol == KolRodzaj) {
            if (a.rodzaj != b.rodzaj)
                return mniejszy(a.rodzaj, b.rodzaj);
        }
        // The name follows the same direction, so a descending category also lists its names in
        // descending order.
        return mniejszy(a.nazwa, b.nazwa);
    });
    m_lista.clear();
    m_lista.reserve(klucze.size());
    for (const Klucz &k : klucze)
        m_lista.push_back(k.r);
}

// Clicking the same column again reverses the order; a different column keeps the direction in
// force.
void TObszarySynchronizacjaLogika::KliknietoNaglowek(int kolumna)
{
    m_kolumna = kolumna;
    if (m_kolumna == m_poprzednia)
        m_malejaco = !m_malejaco;
    m_poprzednia = kolumna;
    Sortuj();
    zmienione();
}

// Row 0 is the heading and data rows start at 1, so row 1 is m_lista[0]. Anything outside the list
// gives nullptr, which the callers rely on as their range check.
TRekObszary *TObszarySynchronizacjaLogika::Wiersz(int wiersz) const
{
    return wiersz >= 1 && wiersz <= int(m_lista.size()) ? m_lista[std::size_t(wiersz - 1)] : nullptr;
}

QString TObszarySynchronizacjaLogika::TekstKomorki(int kolumna, int wiersz) const
{
    if (wiersz == 0) {
        static const char *const tytuly[] = {"Nazwa", "Kategoria1", "Kategoria2", "Kategoria3",
                                             "Rodzaj"};
        return kolumna >= 0 && kolumna < LiczbaKolumn ? QString::fromLatin1(tytuly[kolumna]) : QString();
    }
    const TRekObszary *r = Wiersz(wiersz);
    if (!r)
        return {};
    switch (kolumna) {
    case KolNazwa: return r->NZ;
    case KolK1: return r->K1;
    case KolK2: return r->K2;
    case KolK3: return r->K3;
    case KolRodzaj: return TekstRodzaju(RodzajObszaru(r->L1));
    default: return {};
    }
}

velmo::TColor TObszarySynchronizacjaLogika::TloWiersza(int wiersz) const
{
    const TRekObszary *r = Wiersz(wiersz);
    if (!r)
        return velmo::kKolorBialy;
    const velmo::TColor k = KolorRodzaju(RodzajObszaru(r->L1));
    return r->Wybrany ? Robocze::SkalujKolor(k, 85) : k;
}

void TObszarySynchronizacjaLogika::zmienione()
{
    if (WierszeZmienione)
        WierszeZmienione();
}

void TObszarySynchronizacjaLogika::ZaznaczWszystkie(bool wybrany)
{
    for (const auto &r : m_tabela.Rekordy)
        r->Wybrany = wybrany ? 1 : 0;
    zmienione();
}

void TObszarySynchronizacjaLogika::ZaznaczNiezsynchronizowane()
{
    // Bits 1 and 2 must both be set, the same condition under which RodzajObszaru() reports an
    // unsynchronised area. All other records are deselected.
    for (const auto &r : m_tabela.Rekordy)
        r->Wybrany = (r->L1 & 3) == 3 ? 1 : 0;
    zmienione();
}

void TObszarySynchronizacjaLogika::Przelacz(int wiersz)
{
    if (TRekObszary *r = Wiersz(wiersz)) {
        r->Wybrany = r->Wybrany ? 0 : 1;
        zmienione();
    }
}

void TObszarySynchronizacjaLogika::WejscieWWiersz(int wiersz)
{
    // The row is checked first, so the heading and the space below the list never reach the drag
    // state.
    if (Wiersz(wiersz) && m_wleczenie.Wejscie(wiersz))
        Przelacz(wiersz);
}

int TObszarySynchronizacjaLogika::LiczbaWybranych() const
{
    return int(std::count_if(m_tabela.Rekordy.begin(), m_tabela.Rekordy.end(),
                             [](const auto &r) { return r->Wybrany != 0; }));
}

int TObszarySynchronizacjaLogika::Eksportuj()
{
    // Collected from the table before anything is sent, since the table may be sorted again while
    // answers are taken in. The pointers stay with their records.
    std::vector<TRekObszary *> wybrane;
    for (const auto &r : m_tabela.Rekordy)
        if (r->Wybrany)
            wybrane.push_back(r.get());
    const std::size_t n = wybrane.size();
    velmo::ui().progressShow(QStringLiteral("Trwa synchronizacja..."), int(n / kWielkoscPaczki));
    int razem = 0;
    std::size_t start = 0;
    // at least one request, also an empty one; a batch runs from its start to start + 100
    do {
        // The end is exclusive, so a full batch holds 101 areas: 250 selected ones go out as 0 to
        // 100, 101 to 201 and 202 to 249.
        const std::size_t koniec = std::min(n, start + kWielkoscPaczki + 1);
        const std::vector<TRekObszary *> paczka(wybrane.begin() + std::ptrdiff_t(start),
                                                wybrane.begin() + std::ptrdiff_t(koniec));
        int przyjete = 0;
        // A failed batch adds nothing to the total and the loop goes on with the next one; the
        // shortfall is reported at the end.
        if (WyslijPaczke(paczka, przyjete))
            razem += przyjete;
        velmo::ui().progressStep(1);
        start = koniec;
    } while (start < n);
    m_uslugi.pominImport();
    velmo::ui().progressHide();
    // The table's own order is restored first, then the displayed list is rebuilt from it.
    m_tabela.Sortuj();
    Sortuj();
    zmienione();
    if (std::size_t(razem) < n)
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie uaktualniono wszystkich obszarów: %1/%2")
                                       .arg(razem)
                                       .arg(n),
                               QStringLiteral("Uwaga"));
    return razem;
}

bool TObszarySynchronizacjaLogika::WyslijPaczke(const std::vector<TRekObszary *> &paczka, int &przyjete)
{
    przyjete = 0;
    const QByteArray strumien = m_tabela.RekordyNaTekst(paczka);
    QByteArray odpowiedz;
    // Any status but 0 ends the batch before a record is touched, so its areas keep their bits and
    // can be sent again.
    if (m_uslugi.wyslij(Robocze::KompresujStrumien(strumien), odpowiedz) != 0)
        return false;
    przyjete = PrzyjmijOdpowiedz(odpowiedz, paczka);
    // The answer gives only a count, so the change bit is cleared for the whole batch only when
    // every area was accepted. With 100 of 101 accepted it cannot be told which one failed, and
    // only areas named in an "IDS" line lose the bit.
    if (przyjete == int(paczka.size()))
        for (TRekObszary *r : paczka)
            r->L1 &= ~2;
    // Saved after every batch, so ids already assigned are kept if a later batch fails. A failed
    // save only beeps; the batch still counts as sent.
    if (!m_uslugi.zapisz(m_tabela))
        velmo::ui().beep();
    return true;
}

// Returns the number from the "CNT" line, not the number of ids assigned; without such a line the
// result is 0.
int TObszarySynchronizacjaLogika::PrzyjmijOdpowiedz(const QByteArray &odpowiedz,
                                                    const std::vector<TRekObszary *> &paczka)
{
    // Every "IDS" line names its area by the local id as it was sent. Taking a server id
    // renumbers the area that held that id, so the lines are resolved to their areas first and
    // applied afterwards: a later line never finds an area an earlier one has renumbered.
    std::vector<std::pair<TRekObszary *, std::int32_t>> przydzialy;
    int licznik = 0;
    // the index finds an area of another batch by its local id; it is sorted again only after
    // ids changed
    if (!m_tabela.Indeks.posortowany)
        m_tabela.Sortuj();
    // Trimming also removes the carriage return of lines ending in CR LF.
    for (const QByteArray &linia : odpowiedz.split('\n')) {
        QByteArray tag, wartosc;
        if (!ObslXML::RozbierzLinie(linia.trimmed(), tag, wartosc))
            continue;
        if (tag == "IDS") {
            const qsizetype s = wartosc.indexOf(';');
            if (s < 0)
                continue;
            bool ok1 = false, ok2 = false;
            // A value of "12;340" means that local area 12 received server id 340. Values without
            // a semicolon, with text that is not a number, or with an id of 0 or less are skipped.
            const std::int32_t lokalny = wartosc.left(s).trimmed().toInt(&ok1);
            const std::int32_t serwera = wartosc.mid(s + 1).trimmed().toInt(&ok2);
            if (!ok1 || !ok2 || lokalny <= 0 || serwera <= 0)
                continue;
            // The batch is searched first, because its records are the ones the answer refers to;
            // the table index is only the fallback.
            TRekObszary *r = nullptr;
            for (TRekObszary *p : paczka)
                if (p->ID == lokalny)
                    r = p;
            if (!r)
                r = m_tabela.ObszarWgId(lokalny);
            if (r)
                przydzialy.emplace_back(r, serwera);
        } else if (tag == "CNT") {
            licznik = wartosc.trimmed().toInt();
        }
    }
    if (!przydzialy.empty())
        velmo::ui().setBusyCursor(true);
    std::vector<TRekObszary *> kolejno;
    for (const auto &[r, serwera] : przydzialy) {
        r->IDSRV = serwera;
        // Marks the area as known to the server and without pending changes: 0, 2 and 3 all become
        // 1 in the two low bits.
        r->L1 = (r->L1 | 1) & ~2;
        kolejno.push_back(r);
    }
    // Called once with the complete list, after every record has its server id, so the table can
    // renumber them together.
    m_tabela.PrzyjmijIdySerwera(kolejno);
    if (!przydzialy.empty())
        velmo::ui().setBusyCursor(false);
    return licznik;
}

void TObszarySynchronizacjaLogika::Usun()
{
    if (!Robocze::Potwierdz(QStringLiteral("Czy jesteś w pełni świadom konsekwencji swojej decyzji?")))
        return;
    QList<std::int32_t> ids;
    // Selected areas without a server id are left out of the request and also stay in the table.
    for (const auto &r : m_tabela.Rekordy)
        if (r->Wybrany && r->IDSRV > 0)
            ids.append(r->IDSRV);
    const int status = m_uslugi.usun(ids);
    // The server goes first: on any status but 200 the local table is left untouched, so the two
    // sides do not drift apart.
    if (status != 200) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Błąd: %1").arg(status), QStringLiteral("Error"));
        return;
    }
    const std::set<std::int32_t> usuwane(ids.begin(), ids.end());
    // Matches by server id rather than by selection, so every record with a deleted id goes. Until
    // Sortuj() below rebuilds it, m_lista may still point at removed records and must not be read.
    m_tabela.UsunJesli([&usuwane](const TRekObszary &r) { return r.IDSRV > 0 && usuwane.count(r.IDSRV); });
    if (!m_tabela.ZapiszZUnikalnymiNazwami())
        velmo::ui().beep();
    m_tabela.Sortuj();
    Sortuj();
    zmienione();
}
