/*
 * Edits the component table row by row and, separately, matches component states with their
 * records for a preview. In the editor Pola holds the texts of the current record, and Zatwierdz
 * writes them back; selecting, sorting, adding, deleting, saving and exporting call it first so
 * that typed text is not lost. Lista holds plain pointers to records owned by Tabela and is
 * rebuilt whenever these come or go. The preview keeps its own entries in Wpisy with one index by
 * key and one by name: OdswiezZBazy adds entries, and Tick refreshes their states at intervals.
 */
#include "fleet/KomponentyLogika.h"

#include "core/PoleLE.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "maps/CacheGeo.h"
#include "server/GlobalStateRequests.h"
#include "tables/TabeleWspolne.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace Komponenty {

// Six padded upper-case digits make string order equal to number order, for codes up to FFFFFF: 9
// and 10 give "000009" and "00000A".
QString KluczKodu(const TRekKomponenty &r)
{
    return QString::number(std::uint32_t(r.I_ID), 16).toUpper().rightJustified(6, u'0');
}

// Text that cannot be read gives 0, which a caller cannot tell from a typed zero. In hex mode
// "00001F" gives 31 and "1F" gives 0.
std::int32_t CzytajKod(const QString &text, bool hex)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (hex) {
        // three bytes, the first pair the highest: exactly six hex digits
        if (t.size() != 6)
            return 0;
        const std::uint32_t v = t.toUInt(&ok, 16);
        return ok ? std::int32_t(v) : 0;
    }
    const std::int32_t v = t.toInt(&ok, 10);
    return ok ? v : 0;
}

QString TekstKodu(std::int32_t kod, bool hex)
{
    // The mask and the padding keep the text at the six digits CzytajKod demands: 31 gives
    // "00001F".
    if (hex)
        return QStringLiteral("%1")
                .arg(std::uint32_t(kod) & 0xFFFFFFu, 6, 16, QChar(u'0'))
                .toUpper();
    return QString::number(kod);
}

QString TekstSynchronizacji(const TRekKomponenty &r)
{
    return r.XID < 0 ? QStringLiteral("Lokalny") : QStringLiteral("Serwerowy");
}

} // namespace Komponenty

// --- the editor ---

TEdycjaKomponentowLogika::TEdycjaKomponentowLogika(const QString &folder)
    : Folder(folder)
    , Tabela(std::make_unique<TOBXML_Komponenty>(nullptr, folder))
{
    NazwaPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString();
    };
    Komunikat = [](const QString &text, const QString &caption) {
        Robocze::KomunikatOkna(0, 0, text, caption);
    };
    // Tabela is looked up through this at each call, so the function works on the right table
    // after Importuj has replaced it.
    WyslijPorcje = [this](const std::vector<TRek *> &porcja) {
        return Tabela->WyslijZmiany(&porcja, false);
    };
    PobierzZSerwera = [](TOBXML_Komponenty &t) {
        return t.PobierzZmianyZSerwera(QString(), 0, 0);
    };
    UsunNaSerwerze = [this](const std::vector<TRek *> &lista) {
        return Tabela->UsunNaSerwerze(lista);
    };
    PoZastosowaniu = [] {
        if (glowny::TabelaKomponentow)
            glowny::TabelaKomponentow->WczytajZIndeksem();
    };
}

// Fills only the table; ZbudujListe has to follow before rows can be used.
bool TEdycjaKomponentowLogika::Wczytaj()
{
    return Tabela->WczytajZIndeksem();
}

void TEdycjaKomponentowLogika::ZbudujListe()
{
    // Everything tied to the old rows is reset, so a caller that wants a current record must set
    // Biezacy afterwards. Dodaj and Usun save before they come here, which is why ZastosujAktywne
    // can be dropped.
    KolumnaSortowania = 0;
    Malejaco = false;
    ZastosujAktywne = false;
    Biezacy = nullptr;
    Lista.clear();
    Lista.reserve(size_t(Tabela->LiczbaRekordow()));
    for (const auto &r : Tabela->Rekordy)
        Lista.push_back(r.get());
    Sortuj();
}

QString TEdycjaKomponentowLogika::TekstKomorki(const TRek &r, int kolumna) const
{
    switch (kolumna) {
    case Nazwa:
        return r.NAZWA;
    case Kod:
        return TOBXML_Komponenty::KodKomponentu(r, Hex);
    case Typ:
        return BXML_Komponenty::NazwaRodzaju(r.I_TP);
    case Kategoria1:
    case Kategoria2:
    case Kategoria3:
    case Kategoria4:
        // Needs the four category columns to be consecutive in the enumeration: Kategoria3 gives
        // index 2.
        return r.S_K[size_t(kolumna - Kategoria1)];
    case Centralka:
        // 10001 is what UstawCentralke stores when the unit is taken away, so it shows as an empty
        // text without a look-up.
        return r.SN == 10001 || !NazwaPojazduZSN ? QString() : NazwaPojazduZSN(r.SN);
    case Synchronizacja:
        return Komponenty::TekstSynchronizacji(r);
    default:
        return QString();
    }
}

QString TEdycjaKomponentowLogika::KluczSortowania(const TRek &r, int kolumna) const
{
    // The code is sorted by its padded key and not by the shown text, since in decimal "10" would
    // come before "9".
    return kolumna == Kod ? Komponenty::KluczKodu(r) : TekstKomorki(r, kolumna);
}

void TEdycjaKomponentowLogika::Sortuj()
{
    const int col = KolumnaSortowania;
    const bool desc = Malejaco;
    // Keys are worked out once per record, because TekstKomorki may look up a vehicle name and the
    // sort compares each record many times.
    std::vector<std::pair<QString, TRek *>> keyed;
    keyed.reserve(Lista.size());
    for (TRek *r : Lista)
        keyed.emplace_back(KluczSortowania(*r, col), r);
    // plain string comparison; equal keys by name ascending in both directions
    std::stable_sort(keyed.begin(), keyed.end(), [desc](const auto &a, const auto &b) {
        const int c = QString::compare(a.first, b.first);
        if (c != 0)
            return desc ? c > 0 : c < 0;
        return QString::compare(a.second->NAZWA, b.second->NAZWA) < 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        Lista[i] = keyed[i].second;
}

int TEdycjaKomponentowLogika::SortujWgKolumny(int kolumna)
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        return WierszRekordu(Biezacy);
    // Typed text goes into the record before sorting, since it may belong to the very column that
    // is sorted.
    Zatwierdz();
    if (kolumna == KolumnaSortowania)
        Malejaco = !Malejaco;
    else {
        KolumnaSortowania = kolumna;
        Malejaco = false;
    }
    Sortuj();
    const int row = WierszRekordu(Biezacy);
    // With no current record the answer is row 1, also for an empty list, where RekordWiersza(1)
    // gives null.
    return row > 0 ? row : 1;
}

QStringList TEdycjaKomponentowLogika::ElementyKategorii(int k) const
{
    // The set drops duplicates and sorts the values. They come from the records, so typed text
    // appears only after Zatwierdz; k must be 0 to 3.
    std::set<QString> values;
    for (const auto &r : Tabela->Rekordy)
        if (!r->S_K[size_t(k)].isEmpty())
            values.insert(r->S_K[size_t(k)]);
    return QStringList(values.begin(), values.end());
}

// Rows count from 1 and 0 means none; RekordWiersza is the inverse and gives null for 0.
int TEdycjaKomponentowLogika::WierszRekordu(const TRek *r) const
{
    if (!r)
        return 0;
    const auto it = std::find(Lista.begin(), Lista.end(), r);
    return it == Lista.end() ? 0 : int(it - Lista.begin()) + 1;
}

TEdycjaKomponentowLogika::TRek *TEdycjaKomponentowLogika::RekordWiersza(int wiersz) const
{
    if (wiersz < 1 || wiersz > int(Lista.size()))
        return nullptr;
    return Lista[size_t(wiersz - 1)];
}

// Brings the texts of Pola into the record's form, compares them and writes only when something
// differs. True means that the record was changed.
bool TEdycjaKomponentowLogika::Zatwierdz()
{
    if (!Biezacy)
        return false;
    TRek &r = *Biezacy;
    const std::int32_t kod = Komponenty::CzytajKod(Pola.Kod, Hex);
    std::array<QString, 4> kat;
    for (size_t i = 0; i < 4; ++i)
        kat[i] = Pola.Kategorie[i].left(TOBXML_Komponenty::kKategoria);
    const QString wejscie = Pola.Wejscie.left(TOBXML_Komponenty::kWN1);
    // The comparison uses the values already cut to field length; with the uncut ones an overlong
    // text would count as a change at each call. Leaving here keeps XMODDATA as it was, so merely
    // moving through rows does not mark records as modified.
    if (r.I_RD == Pola.Rodzaj && r.I_ID == kod && r.I_TP == Pola.Typ && r.S_K == kat
        && r.S_WN1 == wejscie)
        return false;
    r.I_RD = Pola.Rodzaj;
    r.I_ID = kod;
    r.I_TP = Pola.Typ;
    r.S_K = kat;
    r.S_WN1 = wejscie;
    r.XMODDATA = velmo::now();
    ZastosujAktywne = true;
    return true;
}

void TEdycjaKomponentowLogika::WypelnijPola()
{
    if (!Biezacy) {
        Pola = TPola{};
        return;
    }
    const TRek &r = *Biezacy;
    Pola.Rodzaj = r.I_RD;
    Pola.Typ = r.I_TP;
    Pola.Kod = Komponenty::TekstKodu(r.I_ID, Hex);
    Pola.Centralka = TekstKomorki(r, Centralka);
    Pola.Kategorie = r.S_K;
    Pola.Wejscie = r.S_WN1;
}

void TEdycjaKomponentowLogika::UstawHex(bool hex)
{
    // Pola has to be refilled together with the switch, because the code text is readable only in
    // the notation it was written in: 16 shown as "000010" would be read back as 10 in decimal.
    // Texts not yet taken over by Zatwierdz are replaced.
    Hex = hex;
    WypelnijPola();
}

bool TEdycjaKomponentowLogika::WybierzWiersz(int wiersz)
{
    TRek *r = RekordWiersza(wiersz);
    if (!r)
        return false;
    // Must run while Biezacy is still the old record, or its texts would be written into the new
    // one. A row out of range has returned before this and leaves the selection and the typed
    // texts alone.
    Zatwierdz();
    Biezacy = r;
    WypelnijPola();
    return true;
}

void TEdycjaKomponentowLogika::UstawCentralke(std::optional<std::int32_t> sn, bool usunPoprzednia)
{
    if (!Biezacy)
        return;
    // A given number wins over usunPoprzednia; with neither, nothing is changed or stamped.
    if (sn)
        Biezacy->SN = *sn;
    else if (usunPoprzednia)
        Biezacy->SN = 10001;
    else
        return;
    Biezacy->XMODDATA = velmo::now();
    ZastosujAktywne = true;
    Pola.Centralka = TekstKomorki(*Biezacy, Centralka);
    // Takes over the other typed fields too; the unit itself is not among those Zatwierdz
    // compares.
    Zatwierdz();
}

TEdycjaKomponentowLogika::TRek *TEdycjaKomponentowLogika::Dodaj(const QString &nazwa)
{
    // This trimmed copy only checks that something besides white space is left; the record gets
    // the first 40 characters as typed.
    QString name = nazwa.left(40);
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    if (name.isEmpty()) {
        if (Komunikat)
            Komunikat(QStringLiteral("Niepoprawna nazwa."), QStringLiteral("Uwaga"));
        return nullptr;
    }
    // The edit of the previous record has to be in the table before it is saved below.
    Zatwierdz();
    auto rec = Tabela->NowyRekord();
    rec->XID = Tabela->NowyIdLokalny();
    rec->NAZWA = nazwa.left(40);
    TRek *added = Tabela->Dodaj(std::move(rec));
    Tabela->ZapiszZIndeksem();
    ZbudujListe();
    // Set only now, because ZbudujListe clears the current record; the pointer held in added is
    // still good, as the table owns the record.
    Biezacy = added;
    WypelnijPola();
    return added;
}

bool TEdycjaKomponentowLogika::Usun(int wiersz, bool zSerwera)
{
    Zatwierdz();
    // Dropped before the deletion so that it cannot point to a freed record. The selection is also
    // lost when the row turns out to be invalid.
    Biezacy = nullptr;
    TRek *r = RekordWiersza(wiersz);
    if (!r)
        return false;
    if (r->XID > 0 && zSerwera && UsunNaSerwerze)
        UsunNaSerwerze({r}); // the server's answer is not shown: the local record goes anyway
    // Lista is sorted and the table is not, so the row number is no position in the table; the
    // record is searched for by its pointer.
    const int pos = Tabela->PozycjaRekordu(r);
    if (pos >= 0)
        Tabela->Usun(pos);
    Tabela->ZapiszZIndeksem();
    // Needed at once, since Lista still holds the pointer of the deleted record.
    ZbudujListe();
    return true;
}

bool TEdycjaKomponentowLogika::Zastosuj()
{
    Zatwierdz();
    const bool ok = Tabela->ZapiszZIndeksem();
    ZastosujAktywne = false;
    if (PoZastosowaniu)
        PoZastosowaniu();
    return ok;
}

int TEdycjaKomponentowLogika::Eksportuj()
{
    Zatwierdz();
    const int n = int(Lista.size());
    if (PokazPostep)
        PokazPostep(n / 50);
    int exported = 0;
    bool refused = false;
    for (int i = 0; i < n && !refused; i += kPorcja) {
        // Batches follow the order of Lista, and the last one takes what is left: with a kPorcja
        // of 50, 120 records would go as 50, 50 and 20.
        const std::vector<TRek *> porcja(Lista.begin() + i,
                                         Lista.begin() + std::min(n, i + kPorcja));
        const int status = WyslijPorcje(porcja);
        // Only whole batches answered with 200 are counted. Status 220 ends the export, while
        // after another status the next batch is still tried.
        if (status == 200)
            exported += int(porcja.size());
        else if (status == 220) {
            if (Komunikat)
                Komunikat(QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                          QStringLiteral("Usługa niedozwolona"));
            refused = true;
        }
        if (KrokPostepu)
            KrokPostepu();
    }
    if (UkryjPostep)
        UkryjPostep();
    if (Komunikat) {
        if (exported < n)
            Komunikat(QStringLiteral("Nie wyeksportowano wszystkich rekordów: %1/%2")
                              .arg(exported)
                              .arg(n),
                      QStringLiteral("Uwaga"));
        else
            Komunikat(QStringLiteral("Eksport wykonany pomyślnie"), QStringLiteral("Wykonano"));
    }
    return exported;
}

int TEdycjaKomponentowLogika::Importuj()
{
    // No Zatwierdz here: texts typed for the current record are given up, even if the import then
    // fails.
    Biezacy = nullptr;
    // The server's table goes into a fresh instance first: a failed import must not leave an
    // emptied table in memory for the next save to write over the file.
    auto fresh = std::make_unique<TOBXML_Komponenty>(nullptr, Folder);
    const int status = PobierzZSerwera(*fresh);
    if (status == 200) {
        // Emptied first, since its pointers belong to the table that the next assignment frees.
        Lista.clear();
        Tabela = std::move(fresh);
        Tabela->ZbudujIndeks();
        ZbudujListe();
        if (!Lista.empty()) {
            Biezacy = Lista.front();
            WypelnijPola();
        }
        Tabela->ZapiszZIndeksem();
        if (Komunikat)
            Komunikat(QStringLiteral("Import zakończony"), QStringLiteral("Wykonano"));
    } else if (status == 220) {
        if (Komunikat)
            Komunikat(QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                      QStringLiteral("Usługa niedozwolona"));
    } else if (Komunikat) {
        Komunikat(QStringLiteral("Błąd importu: %1").arg(status), QStringLiteral("Uwaga"));
    }
    return status;
}

// --- the state record ---

namespace StanKomponentu {
// The 48-byte state has the kind in byte 0, the code at 4, the group at 8, the vehicle at 16, and
// then three eight-byte numbers at 24, 32 and 40: time, longitude and latitude, the last ending
// exactly at 48. These readers and Zbuduj must use the same offsets.
std::int32_t Kod(const std::array<std::uint8_t, 48> &s)
{
    return velmo::le::czytaj<std::int32_t>(s.data() + 4);
}
std::int32_t Grupa(const std::array<std::uint8_t, 48> &s)
{
    return velmo::le::czytaj<std::int32_t>(s.data() + 8);
}
std::int32_t Pojazd(const std::array<std::uint8_t, 48> &s)
{
    return velmo::le::czytaj<std::int32_t>(s.data() + 16);
}
TDateTime Czas(const std::array<std::uint8_t, 48> &s)
{
    return velmo::le::czytaj<double>(s.data() + 24);
}
double Dlugosc(const std::array<std::uint8_t, 48> &s)
{
    return velmo::le::czytaj<double>(s.data() + 32);
}
double Szerokosc(const std::array<std::uint8_t, 48> &s)
{
    return velmo::le::czytaj<double>(s.data() + 40);
}
std::array<std::uint8_t, 48> Zbuduj(int rodzaj, std::int32_t kod, std::int32_t grupa,
                                    std::int32_t pojazd, TDateTime czas, double dlugosc,
                                    double szerokosc)
{
    // Zeroed first, so the bytes no field covers (1 to 3, 12 to 15 and 20 to 23) have a fixed
    // value. The kind gets a single byte and must lie between 0 and 255.
    std::array<std::uint8_t, 48> s{};
    s[0] = std::uint8_t(rodzaj);
    velmo::le::zapisz(s.data() + 4, kod);
    velmo::le::zapisz(s.data() + 8, grupa);
    velmo::le::zapisz(s.data() + 16, pojazd);
    velmo::le::zapisz(s.data() + 24, czas);
    velmo::le::zapisz(s.data() + 32, dlugosc);
    velmo::le::zapisz(s.data() + 40, szerokosc);
    return s;
}
} // namespace StanKomponentu

std::int32_t TRekPodgladKomponentu::StanKod() const
{
    return StanKomponentu::Kod(Stan);
}
std::int32_t TRekPodgladKomponentu::StanGrupa() const
{
    return StanKomponentu::Grupa(Stan);
}
std::int32_t TRekPodgladKomponentu::Pojazd() const
{
    return StanKomponentu::Pojazd(Stan);
}
TDateTime TRekPodgladKomponentu::Czas() const
{
    return StanKomponentu::Czas(Stan);
}

// --- the preview ---

namespace {
// Both the sorting of WgKlucza and the binary search in Szukaj use this key; a different order of
// its parts in one of them would make look-ups miss.
auto kpTriple(const TRekKomponenty &r)
{
    return std::make_tuple(r.I_RD, r.I_ID, r.I_GR);
}
} // namespace

TKomponentyPodgladLogika::TKomponentyPodgladLogika(const QString &folder)
    : Folder(folder)
{
    Stany = [](std::vector<std::array<std::uint8_t, 48>> &lista) {
        glowny::StanyKomponentow(lista);
    };
    // the address store is opened on the first place asked for
    Miejsce = [geo = std::shared_ptr<TOCacheGeo>()](double dlugosc, double szerokosc) mutable {
        // The lambda is mutable so that the store opened here is kept for later calls, and it
        // holds a shared pointer because std::function needs something that can be copied.
        if (!geo)
            geo = std::make_shared<TOCacheGeo>();
        return geo->AdresZWspolrzednych(dlugosc, szerokosc).PelnyAdres;
    };
}

TRekPodgladKomponentu *TKomponentyPodgladLogika::Szukaj(int rodzaj, std::int32_t kod,
                                                        std::int32_t grupa) const
{
    const auto key = std::make_tuple(rodzaj, kod, grupa);
    const auto it = std::lower_bound(WgKlucza.begin(), WgKlucza.end(), key,
                                     [](const TRekPodgladKomponentu *e, const auto &k) {
                                         return kpTriple(e->Komponent) < k;
                                     });
    // The search stops at the first entry not below the key, which may be a different one, so
    // equality is tested separately.
    if (it == WgKlucza.end() || kpTriple((*it)->Komponent) != key)
        return nullptr;
    return *it;
}

// Both indexes hold plain pointers to the entries of Wpisy. Rebuilding shifts positions in
// WgNazwy, so row numbers obtained earlier no longer hold.
void TKomponentyPodgladLogika::zbudujIndeksy()
{
    WgKlucza.clear();
    WgNazwy.clear();
    for (const auto &e : Wpisy) {
        WgKlucza.push_back(e.get());
        WgNazwy.push_back(e.get());
    }
    std::stable_sort(WgKlucza.begin(), WgKlucza.end(), [](const auto *a, const auto *b) {
        return kpTriple(a->Komponent) < kpTriple(b->Komponent);
    });
    std::stable_sort(WgNazwy.begin(), WgNazwy.end(), [](const auto *a, const auto *b) {
        return QString::compare(a->Komponent.NAZWA, b->Komponent.NAZWA) < 0;
    });
}

bool TKomponentyPodgladLogika::OdswiezZBazy()
{
    // A separate copy of the table, freed on return; the entries therefore take copies of its
    // records and keep no pointers to them.
    TOBXML_Komponenty table(nullptr, Folder);
    table.Wczytaj();
    bool appended = false;
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, TRekPodgladKomponentu *> added;
    for (const auto &r : table.Rekordy) {
        if (r->XID <= 0)
            continue;
        // entries appended in this pass are found too: the index is rebuilt only at the end
        TRekPodgladKomponentu *e = Szukaj(r->I_RD, r->I_ID, r->I_GR);
        if (!e) {
            // Two records with the same key in one pass end up in one entry, and the later record
            // wins.
            const auto it = added.find(kpTriple(*r));
            if (it != added.end())
                e = it->second;
        }
        if (e) {
            // The order of WgKlucza is kept, since the entry was found by this same key. Its state
            // and place stay as they were.
            e->Komponent = *r;
            continue;
        }
        auto entry = std::make_unique<TRekPodgladKomponentu>();
        entry->Komponent = *r;
        added.emplace(kpTriple(*r), entry.get());
        Wpisy.push_back(std::move(entry));
        appended = true;
    }
    if (appended)
        zbudujIndeksy();
    return appended;
}

bool TKomponentyPodgladLogika::Tick()
{
    ++Licznik;
    // Counting from 0, a threshold of 5 would let every sixth call through. True means that the
    // states were read, even if no row changed.
    if (Licznik <= kProgLicznika)
        return false;
    Licznik = 0;
    ZmienioneWiersze = OdswiezStany();
    return true;
}

std::vector<int> TKomponentyPodgladLogika::OdswiezStany()
{
    std::vector<std::array<std::uint8_t, 48>> states;
    if (Stany)
        Stany(states);
    std::vector<TRekPodgladKomponentu *> changed;
    for (const auto &s : states) {
        TRekPodgladKomponentu *e = Szukaj(s[0], StanKomponentu::Kod(s), StanKomponentu::Grupa(s));
        if (!e)
            continue;
        // Same vehicle and same time count as no news, which spares the address look-up;
        // coordinates alone do not make a change.
        if (StanKomponentu::Pojazd(s) == e->Pojazd() && StanKomponentu::Czas(s) == e->Czas())
            continue;
        e->Stan = s;
        e->Miejsce = Miejsce ? Miejsce(StanKomponentu::Dlugosc(s), StanKomponentu::Szerokosc(s))
                                       .left(TRekPodgladKomponentu::kMiejsce)
                             : QString();
        // An entry can get in twice if the list has two states for its key; the rows below still
        // name it once, because they are collected from WgNazwy.
        changed.push_back(e);
    }
    std::vector<int> rows;
    if (changed.empty())
        return rows;
    // Sorted by address only for the binary search that follows. The rows come out ascending and
    // count from 1: changed entries at positions 0 and 3 of WgNazwy give 1 and 4.
    std::sort(changed.begin(), changed.end());
    for (size_t i = 0; i < WgNazwy.size(); ++i)
        if (std::binary_search(changed.begin(), changed.end(), WgNazwy[i]))
            rows.push_back(int(i) + 1);
    return rows;
}

// Takes the row numbers that OdswiezStany reports, valid until the next zbudujIndeksy; the entry
// still belongs to Wpisy.
TRekPodgladKomponentu *TKomponentyPodgladLogika::WpisWiersza(int wiersz) const
{
    if (wiersz < 1 || wiersz > int(WgNazwy.size()))
        return nullptr;
    return WgNazwy[size_t(wiersz - 1)];
}
