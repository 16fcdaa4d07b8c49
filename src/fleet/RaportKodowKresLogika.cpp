/*
 * Turns the code readings among vehicles' events into report rows, each joined with its register
 * entry when the code is known. A run calls Pobierz for all vehicles, PrzetworzPojazd for each one
 * and then Sortuj. Wiersze keeps the order of arrival, while Kolejnosc holds row indices in
 * display order, so it has to be rebuilt after rows are added. Zarejestruj stores a new code and
 * completes the rows already listed with it.
 */
#include "fleet/RaportKodowKresLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/PasekPostepuNowy.h"
#include "tables/SpecialDayRows.h"

#include <algorithm>
#include <cmath>

namespace RaportKodowKres {

namespace {

// The position in this table is the column number that TekstKomorki and the sorting take, so the
// order must agree with the column constants.
const char *const kNaglowkiRfid[kLiczbaKolumn] = {
        "Czas",       "Kod",        "Miasto",     "Ulica", "Klient", "Kategoria1",
        "Kategoria2", "Kategoria3", "Kategoria4", "Uwagi", "Pojazd",
};

// 23:59:59 as a part of a day; added to a midnight it gives the last second of that day.
constexpr TDateTime kKoniecDniaRfid = 86399.0 / 86400.0;

} // namespace

QString Naglowek(int rodzaj)
{
    return rodzaj >= 0 && rodzaj < kLiczbaKolumn ? QString::fromUtf8(kNaglowkiRfid[rodzaj])
                                                 : QString();
}

QStringList Naglowki()
{
    QStringList l;
    for (int i = 0; i < kLiczbaKolumn; ++i)
        l << Naglowek(i);
    return l;
}

velmo::ColumnOrderSpec SpecyfikacjaKolejnosci()
{
    velmo::ColumnOrderSpec s;
    s.file = QString::fromLatin1(kPlikKolejnosci);
    s.idCount = kLiczbaKolumn;
    s.places = kLiczbaKolumn;
    for (int i = 0; i < kLiczbaKolumn; ++i)
        s.defaultOrder.push_back(i);
    s.linesWritten = kLiczbaKolumn;
    s.widths.assign(std::size_t(kLiczbaKolumn), 100);
    return s;
}

bool CzyOdczytKodu(const TRekZdarzenie &z)
{
    // Both conditions are needed: the same event code without the flag is not a reading.
    return z.Flaga1(TRekZdarzenie::F1_Kodowane) && z.KodZdarzenia() == kKodKreskowy;
}

QString KodOdczytu(const TRekZdarzenie &z)
{
    return velmo::fromCp1250(z.TekstZdarzenia());
}

TPrzebiegi TPrzebiegi::Programu()
{
    TPrzebiegi p;
    p.DniSpecjalne = [](std::int32_t sn, std::vector<TRekZdarzenie> &l) {
        glowny::OznaczDniSpecjalne(sn, l);
    };
    p.WejsciaWirtualne = [](std::int32_t sn, std::vector<TRekZdarzenie> &l) {
        EVObliczenia::PrzetworzWejsciaWirtualne(sn, l);
    };
    return p;
}

// Works on the list in place. The period bounds go in last, after the marking passes, and an `od`
// of 0 leaves them out; a pass that is not set is skipped.
void PrzygotujZdarzenia(std::int32_t sn, std::vector<TRekZdarzenie> &lista, TDateTime od,
                        TDateTime doKonca, const TPrzebiegi &przebiegi)
{
    EVObliczenia::OznaczZmianyIdentyfikatorow(lista);
    if (przebiegi.DniSpecjalne)
        przebiegi.DniSpecjalne(sn, lista);
    if (przebiegi.WejsciaWirtualne)
        przebiegi.WejsciaWirtualne(sn, lista);
    if (od > 0)
        EVObliczenia::WstawGraniceOkresu(lista, od, doKonca);
}

void DodajWiersze(const std::vector<TRekZdarzenie> &lista, const TPojazdRFID &pojazd,
                  const velmo::TIndeksKodow &indeks, std::vector<TRekWierszRFID> &wiersze)
{
    for (const TRekZdarzenie &z : lista) {
        if (!CzyOdczytKodu(z))
            continue;
        TRekWierszRFID w;
        w.IdPojazdu = pojazd.Id;
        w.Czas = z.Czas();
        w.NazwaPojazdu = pojazd.Nazwa;
        const QString kod = KodOdczytu(z);
        // The entry is copied, so the row does not depend on the register being reloaded later. An
        // unknown code is looked up in full but kept shortened to kDlugoscKodu, the text
        // PolaczWiersze compares.
        if (const TRekBXML_EwidencjaKodow *wpis = indeks.znajdz(kod))
            w.Wpis = *wpis;
        else
            w.Kod = kod.left(kDlugoscKodu);
        wiersze.push_back(std::move(w));
    }
}

// Supplies the sort keys as well as the cell texts, so a change of format here also changes the
// order. Time, vehicle and code exist for every row; the other columns are empty without a
// register entry.
QString TekstKomorki(const TRekWierszRFID &w, int rodzaj)
{
    if (rodzaj == Czas)
        return QString::fromLatin1(Robocze::DataCzasTekst(w.Czas));
    if (rodzaj == Pojazd)
        return w.NazwaPojazdu;
    if (rodzaj == Kod)
        return w.Wpis ? w.Wpis->NAZWA : w.Kod;
    if (!w.Wpis)
        return {};
    const TRekBXML_EwidencjaKodow &e = *w.Wpis;
    switch (rodzaj) {
    case Miasto:
        return e.S_MI;
    case Ulica:
        // The blank is added even when both parts are empty.
        return e.S_UL + QLatin1Char(' ') + e.S_ND;
    case Klient:
        return e.S_KL;
    case Kategoria1:
        return e.S_KT1;
    case Kategoria1 + 1:
        return e.S_KT2;
    case Kategoria1 + 2:
        return e.S_KT3;
    case Kategoria1 + 3:
        return e.S_KT4;
    case Uwagi:
        return e.S_UW;
    default:
        return {};
    }
}

// Returns row indices and leaves the rows where they are. Rows B at 3:00, A at 1:00 and B at 2:00
// give 1, 2, 0 ascending and 2, 0, 1 descending.
std::vector<int> Posortuj(const std::vector<TRekWierszRFID> &wiersze, int rodzaj, bool malejaco)
{
    // Keys are built once per row, since a sort compares each row many times.
    std::vector<QString> klucze;
    klucze.reserve(wiersze.size());
    for (const TRekWierszRFID &w : wiersze)
        klucze.push_back(TekstKomorki(w, rodzaj));
    std::vector<int> k(wiersze.size());
    for (std::size_t i = 0; i < k.size(); ++i)
        k[i] = int(i);
    // Stable, so rows equal in both text and time keep their order of arrival.
    std::stable_sort(k.begin(), k.end(), [&](int a, int b) {
        const int c = QString::compare(klucze[std::size_t(a)], klucze[std::size_t(b)],
                                       Qt::CaseSensitive);
        if (c != 0)
            return malejaco ? c > 0 : c < 0;
        // equal texts: earlier first in both directions
        return wiersze[std::size_t(a)].Czas < wiersze[std::size_t(b)].Czas;
    });
    return k;
}

int PolaczWiersze(std::vector<TRekWierszRFID> &wiersze, const TRekBXML_EwidencjaKodow &wpis)
{
    int n = 0;
    // Only rows still without an entry are matched, by exact text. Kod is cleared because the name
    // now comes from the entry; the sort order is not renewed here.
    for (TRekWierszRFID &w : wiersze)
        if (!w.Wpis && w.Kod == wpis.NAZWA) {
            w.Wpis = wpis;
            w.Kod.clear();
            ++n;
        }
    return n;
}

bool KolejkaPobieraniaBezczynna()
{
    if (!OEventyToLocalCache)
        return true;
    // Idle means that neither queue has anything running or waiting; without the cache object
    // there is nothing to wait for.
    for (int k = 1; k <= 2; ++k)
        if (OEventyToLocalCache->Pracuje(k) != 0 || OEventyToLocalCache->Oczekujace(k) != 0)
            return false;
    return true;
}

// --- TRaportKodowKres ----------------------------------------------------------------------------

TRaportKodowKres::TRaportKodowKres(const QString &folderTabel)
    : m_rejestr(std::make_unique<TOBXML_EwidencjaKodow>(nullptr, folderTabel))
    , m_folderTabel(folderTabel)
{
    m_rejestr->Wczytaj();
    m_indeks.zbuduj(*m_rejestr);
}

bool TRaportKodowKres::PoprawOkres(TDateTime dzis)
{
    // With today at 15.5, a Do of 20 becomes 15. The result is false when Od lies after the
    // corrected Do, which stays changed.
    if (Do > dzis)
        Do = std::floor(dzis);
    return !(Do < Od);
}

void TRaportKodowKres::WczytajRejestr()
{
    // The new register is loaded and indexed before the old one is released, so an exception
    // during loading leaves the current pair in use.
    auto nowy = std::make_unique<TOBXML_EwidencjaKodow>(nullptr, m_folderTabel);
    nowy->Wczytaj();
    m_indeks = velmo::TIndeksKodow(*nowy);
    m_rejestr = std::move(nowy);
}

void TRaportKodowKres::WyczyscWiersze()
{
    // Cleared together, because Kolejnosc holds indices into Wiersze.
    Wiersze.clear();
    Kolejnosc.clear();
}

bool TRaportKodowKres::Pobierz(TOEV_Odczyt &czytnik)
{
    std::vector<std::int32_t> sns;
    for (const TPojazdRFID &p : Pojazdy)
        sns.push_back(p.SN);
    // Fetches a margin round the period: Od on day 10 and Do on day 12 give 8 and 15.
    // PrzetworzPojazd later reads only the period itself.
    const std::int64_t d0 = velmo::dayNumber(Od) - 2, d1 = velmo::dayNumber(Do) + 3;
    return czytnik.PobierzPorcjami(sns, false, d0, d1, nullptr, OProgressBar);
}

void TRaportKodowKres::PrzetworzPojazd(TOEV_Odczyt &czytnik, const TPojazdRFID &pojazd)
{
    // Whole days are covered whatever the time parts of Od and Do. Rows are appended, so a fresh
    // report needs WyczyscWiersze first.
    const TDateTime od = std::floor(Od), doKonca = std::floor(Do) + kKoniecDniaRfid;
    czytnik.WczytajZCacheIScal(pojazd.SN, velmo::dayNumber(od), velmo::dayNumber(doKonca), false,
                               false, false, false, od, doKonca);
    PrzygotujZdarzenia(pojazd.SN, czytnik.Zdarzenia, od, doKonca, Przebiegi);
    DodajWiersze(czytnik.Zdarzenia, pojazd, m_indeks, Wiersze);
}

void TRaportKodowKres::SortujWg(int rodzaj)
{
    // Choosing the current column again reverses the direction; another column starts ascending.
    if (rodzaj == RodzajSortowania) {
        Malejaco = !Malejaco;
    } else {
        RodzajSortowania = rodzaj;
        Malejaco = false;
    }
    Sortuj();
}

void TRaportKodowKres::Sortuj()
{
    Kolejnosc = Posortuj(Wiersze, RodzajSortowania, Malejaco);
}

const TRekWierszRFID *TRaportKodowKres::Wiersz(int pozycja) const
{
    if (pozycja < 0 || pozycja >= int(Kolejnosc.size()))
        return nullptr;
    // The pointer leads into Wiersze and is valid only until rows are added or cleared.
    return &Wiersze[std::size_t(Kolejnosc[std::size_t(pozycja)])];
}

QString TRaportKodowKres::Zarejestruj(TRekBXML_EwidencjaKodow wpis, int *polaczone)
{
    if (polaczone)
        *polaczone = 0;
    // Reloaded first, so the check of the new code and the later save start from what is on disk
    // now.
    WczytajRejestr();
    if (QString blad = velmo::BladKodu(*m_rejestr, wpis.NAZWA); !blad.isEmpty())
        return blad;
    auto r = m_rejestr->NowyRekord();
    // The assignment below overwrites the whole record, so the id and stamp given by NowyRekord
    // are set aside and put back.
    const std::int32_t xid = r->XID;
    const TDateTime stempel = r->XMODDATA;
    *r = std::move(wpis);
    r->SN = 0;
    r->XDATA = 0;
    r->XID = xid;
    r->XMODDATA = stempel;
    r->DATA = TOOgolnaBazaXML::CzasZmiany();
    TOBXML_EwidencjaKodow::PrzytnijTeksty(*r);
    // Taken after the trimming and before Dodaj takes the record over, so the rows receive the
    // texts as stored.
    const TRekBXML_EwidencjaKodow kopia = *r;
    m_rejestr->Dodaj(std::move(r));
    m_rejestr->Sortuj();
    const bool zapisano = m_rejestr->Zapisz();
    // Done even after a failed save, as the register in memory already holds the new entry; the
    // rows are joined only once it is saved.
    m_indeks.zbuduj(*m_rejestr);
    if (!zapisano)
        return QStringLiteral("Nie udało się zapisać ewidencji kodów: ") + m_rejestr->PlikBin();
    const int n = PolaczWiersze(Wiersze, kopia);
    if (polaczone)
        *polaczone = n;
    return {};
}

} // namespace RaportKodowKres
