/*
 * Runs a picker of areas: it loads the records, narrows and sorts them into a list of shown rows,
 * keeps marks, and turns the user's choice into result fields. WczytajObszary fills m_pozycje,
 * Filtruj builds m_widoczne as pointers into it, and Sortuj orders those pointers, so a reload
 * must be followed by Filtruj before rows are used. Marks are kept by area id, not by row, and so
 * survive filtering and sorting. Akceptuj and WyborWyjatkowy write the results first and then
 * close the window through its hook.
 */
#include "maps/WyborObszarowLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "maps/EdycjaObszarowLogika.h"
#include "platform/UiServices.h"
#include "tables/BXML_Obszary.h"

#include <algorithm>

using namespace velmo;

TWyborObszarowLogika::TWyborObszarowLogika(QObject *parent)
    : QObject(parent)
{}

TWyborObszarowLogika::~TWyborObszarowLogika() = default;

void TWyborObszarowLogika::Pokaz()
{
    // Only Wynik is cleared here, so a cancelled showing ends with 0; the other result fields keep
    // the values of an earlier pick and mean something only after Wynik has been tested.
    Wynik = 0;
    m_shift = false;
    m_wleczenie.Zwolniona();
    // A countdown left from the last showing is dropped, because Filtruj below applies the kept
    // name filter at once.
    m_odliczanie = 0;
    WczytajObszary();
    Filtruj();
    // the marks show exactly the caller's choice; marks of areas not listed now stay as they are
    std::unordered_map<std::int32_t, bool> wybrane;
    for (std::int32_t id : Wybrane)
        wybrane.emplace(id, true);
    for (const TRekPozycjaWyboruObszaru &p : m_pozycje)
        m_zaznaczenia[p.Id] = wybrane.count(p.Id) != 0;
    m_biezacy = 1;
    wierszeZmienione();
}

void TWyborObszarowLogika::WczytajObszary()
{
    // The shown rows point into m_pozycje, so they are emptied before the records they point to
    // are destroyed.
    m_widoczne.clear();
    m_pozycje.clear();
    // a table of its own, read with fresh rectangles: the shared one is never touched
    TOBXML_Obszary tabela(nullptr, Folder);
    tabela.WczytajZProstokatami();
    std::vector<QString> k1, k2, k3;
    m_pozycje.reserve(tabela.Rekordy.size());
    for (const auto &r : tabela.Rekordy) {
        // With server areas only, a record needs bit 0 of L1; a skipped one adds nothing to the
        // category lists either.
        if (RodzajObszarow == 1 && !(r->L1 & 1))
            continue;
        TRekPozycjaWyboruObszaru p;
        p.Id = r->ID;
        p.IdSerwera = r->IDSRV;
        p.Kategoria1 = r->K1;
        p.Kategoria2 = r->K2;
        p.Kategoria3 = r->K3;
        p.Flagi = r->B1;
        p.Nazwa = r->NZ;
        p.Ikona = r->IK;
        p.X1 = r->X1;
        p.Y1 = r->Y1;
        p.X2 = r->X2;
        p.Y2 = r->Y2;
        k1.push_back(r->K1);
        k2.push_back(r->K2);
        k3.push_back(r->K3);
        m_pozycje.push_back(std::move(p));
    }
    TEdycjaObszarowLogika::WypelnijKategorie(ListaK1, k1);
    TEdycjaObszarowLogika::WypelnijKategorie(ListaK2, k2);
    TEdycjaObszarowLogika::WypelnijKategorie(ListaK3, k3);
    // the category boxes are empty at every showing; the name filter keeps its text
    Kat1.clear();
    Kat2.clear();
    Kat3.clear();
    if (KategorieZmienione)
        KategorieZmienione();
}

QString TWyborObszarowLogika::WielkieAZ(const QString &s)
{
    QString out = s;
    // Only the 26 plain letters change: "Łódź" becomes "ŁóDź". A filter "łó" therefore does not
    // find "Łódź", while "D" and "d" both do.
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

bool TWyborObszarowLogika::PasujeDoFiltru(const TRekPozycjaWyboruObszaru &p) const
{
    const auto zawiera = [](const QString &tekst, const QString &czesc) {
        return czesc.isEmpty() || WielkieAZ(tekst).contains(WielkieAZ(czesc));
    };
    if (!zawiera(p.Kategoria1, Kat1) || !zawiera(p.Kategoria2, Kat2)
        || !zawiera(p.Kategoria3, Kat3))
        return false;
    // Each record belongs to exactly one kind box, so with both boxes off nothing is shown.
    if (!((p.Flagi & 1) ? Strefa : Obszar))
        return false;
    return zawiera(p.Nazwa, Filtr);
}

void TWyborObszarowLogika::Filtruj()
{
    m_widoczne.clear();
    for (const TRekPozycjaWyboruObszaru &p : m_pozycje)
        if (PasujeDoFiltru(p))
            m_widoczne.push_back(&p);
    Sortuj();
    // The row number is kept, not the area under it: from row 9, four remaining areas give row 4,
    // and none gives row 1, the grid's empty row.
    if (m_biezacy > LiczbaWierszySiatki())
        m_biezacy = LiczbaWierszySiatki();
    wierszeZmienione();
}

void TWyborObszarowLogika::Sortuj()
{
    // texts compare by their cp1250 codes, case-sensitive: the keys are made once per sort
    struct Klucz
    {
        QByteArray nazwa, kategoria;
        bool pusta = false, strefa = false;
    };
    const int kol = m_kolumnaSortowania;
    // Keyed by record address, which stays valid because sorting moves only the pointers. Every
    // shown record gets its key before the sort starts, so the lookups in the comparison never
    // insert.
    std::unordered_map<const TRekPozycjaWyboruObszaru *, Klucz> klucze;
    klucze.reserve(m_widoczne.size());
    for (const TRekPozycjaWyboruObszaru *p : m_widoczne) {
        Klucz &k = klucze[p];
        k.nazwa = toCp1250(p->Nazwa);
        const QString *kat = kol == KolK1   ? &p->Kategoria1
                             : kol == KolK2 ? &p->Kategoria2
                             : kol == KolK3 ? &p->Kategoria3
                                            : nullptr;
        if (kat) {
            k.kategoria = toCp1250(*kat);
            k.pusta = kat->isEmpty();
        }
        k.strefa = p->Flagi & 1;
    }
    // The sort is stable, so rows with equal keys keep their previous order. Codes decide, not the
    // alphabet: "Zamek" comes before "las", and "Łan" after both.
    std::stable_sort(m_widoczne.begin(), m_widoczne.end(),
                     [&](const TRekPozycjaWyboruObszaru *a, const TRekPozycjaWyboruObszaru *b) {
                         const Klucz &x = klucze[a], &y = klucze[b];
                         // Zones come first, and the name decides within each kind.
                         if (kol == KolRodzaj && x.strefa != y.strefa)
                             return x.strefa;
                         if (kol >= KolK1) {
                             // Areas without a category go to the end, ahead of which the rest
                             // follow by category and then by name.
                             if (x.pusta != y.pusta)
                                 return !x.pusta;
                             if (x.kategoria != y.kategoria)
                                 return x.kategoria < y.kategoria;
                         }
                         return x.nazwa < y.nazwa;
                     });
}

void TWyborObszarowLogika::KliknietoNaglowek(int kolumna)
{
    // no descending order: the current column's heading does nothing
    if (kolumna < 0 || kolumna >= LiczbaKolumn || kolumna == m_kolumnaSortowania)
        return;
    m_kolumnaSortowania = kolumna;
    Sortuj();
    wierszeZmienione();
}

void TWyborObszarowLogika::ZmianaFiltru(const QString &tekst)
{
    Filtr = tekst;
    // Each change restarts the count at 2, so a burst of typing filters once: the first tick after
    // the last change leaves 1, the second reaches 0 and calls Filtruj.
    m_odliczanie = kOdliczanieFiltru;
}

void TWyborObszarowLogika::TykFiltru()
{
    if (m_odliczanie > 0 && --m_odliczanie == 0)
        Filtruj();
}

const TRekPozycjaWyboruObszaru *TWyborObszarowLogika::Widoczny(int wiersz) const
{
    // Row 0 is the header, and the grid has a row 1 even when nothing is shown; both give nullptr
    // here, which the callers rely on.
    if (wiersz < 1 || wiersz > LiczbaWidocznych())
        return nullptr;
    return m_widoczne[size_t(wiersz - 1)];
}

void TWyborObszarowLogika::UstawZaznaczenie(std::int32_t id, bool wybrany)
{
    m_zaznaczenia[id] = wybrany;
}

bool TWyborObszarowLogika::CzyZaznaczony(std::int32_t id) const
{
    // A lookup with find keeps this const and adds no entry; an id never marked counts as
    // unmarked.
    const auto it = m_zaznaczenia.find(id);
    return it != m_zaznaczenia.end() && it->second;
}

void TWyborObszarowLogika::Przelacz(int wiersz)
{
    if (const TRekPozycjaWyboruObszaru *p = Widoczny(wiersz)) {
        UstawZaznaczenie(p->Id, !CzyZaznaczony(p->Id));
        wierszeZmienione();
    }
}

void TWyborObszarowLogika::ZaznaczWszystko(bool wybrany)
{
    for (const TRekPozycjaWyboruObszaru *p : m_widoczne)
        UstawZaznaczenie(p->Id, wybrany);
    wierszeZmienione();
}

void TWyborObszarowLogika::ZbierzWybrane()
{
    // every listed area, filtered out or not; ids not listed this time are dropped
    Wybrane.clear();
    // The ids come out in the order of the loaded records, whatever the sorting or the order of
    // marking.
    for (const TRekPozycjaWyboruObszaru &p : m_pozycje)
        if (CzyZaznaczony(p.Id))
            Wybrane.push_back(p.Id);
}

void TWyborObszarowLogika::UstawBiezacyWiersz(int wiersz)
{
    // The row is stored in both modes, since a single pick reads it in Akceptuj; only a multiple
    // choice goes on to drag toggling.
    m_biezacy = wiersz;
    if (Tryb != 'W' || !Widoczny(wiersz))
        return;
    if (m_wleczenie.Wejscie(wiersz))
        Przelacz(wiersz);
}

void TWyborObszarowLogika::MyszWcisnieta(int wiersz)
{
    if (Tryb != 'W')
        return;
    m_wleczenie.Wcisnieta(wiersz);
}

void TWyborObszarowLogika::MyszZwolniona()
{
    m_wleczenie.Zwolniona();
}

void TWyborObszarowLogika::PodwojneKlikniecie()
{
    if (Tryb == 'P')
        Akceptuj();
    else
        Przelacz(m_biezacy);
}

bool TWyborObszarowLogika::Klawisz(int klawisz, bool shift)
{
    if (klawisz == Qt::Key_Shift) {
        m_shift = true;
        return false;
    }
    // Shift is latched: a key event can set it but not clear it, which is left to ZwolnionoShift
    // and Pokaz.
    m_shift = m_shift || shift;
    switch (klawisz) {
    case Qt::Key_Space:
        Przelacz(m_biezacy);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Akceptuj();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // with Shift held the row is toggled before the grid moves
        if (m_shift)
            Przelacz(m_biezacy);
        return false;
    default:
        return false;
    }
}

void TWyborObszarowLogika::Akceptuj()
{
    // "OK" over an empty view is a cancel
    if (m_widoczne.empty()) {
        zamknij();
        return;
    }
    if (Tryb == 'W') {
        // In a multiple choice 1 only means accepted, and Wybrane may still be empty.
        Wynik = 1;
        ZbierzWybrane();
    } else if (const TRekPozycjaWyboruObszaru *p = Widoczny(m_biezacy)) {
        Wynik = RodzajObszarow == 1 ? p->IdSerwera : p->Id;
        WynikIdSerwera = p->IdSerwera;
        WynikNazwa = p->Nazwa;
        WynikX1 = p->X1;
        WynikY1 = p->Y1;
        WynikX2 = p->X2;
        WynikY2 = p->Y2;
    }
    zamknij();
}

QString TWyborObszarowLogika::NazwaWyboru(std::int32_t wynik)
{
    return TOCacheDanychB::NazwaObszaruSpecjalnego(wynik);
}

bool TWyborObszarowLogika::WyborWyjatkowy(std::int32_t wynik)
{
    // The codes are negative, so the range runs from kWgKategorii, -100103, up to kCalyTeren,
    // -100100, both included.
    if (wynik < kWgKategorii || wynik > kCalyTeren)
        return false;
    // A choice by categories needs at least one category text; without it the user is told and the
    // picker stays open with Wynik unchanged.
    if (wynik == kWgKategorii && Kat1.isEmpty() && Kat2.isEmpty() && Kat3.isEmpty()) {
        Robocze::Komunikat(QStringLiteral("Proszę wybrać kategorie"), QStringLiteral("Uwaga"));
        return false;
    }
    Wynik = wynik;
    WynikNazwa = NazwaWyboru(wynik);
    zamknij();
    return true;
}

QString TWyborObszarowLogika::TekstKomorki(int kolumna, int wiersz) const
{
    if (wiersz == 0) {
        static const char *const naglowki[LiczbaKolumn] = {"Ikn",        "Nazwa",      "Rodzaj",
                                                           "Kategoria1", "Kategoria2", "Kategoria3"};
        return kolumna >= 0 && kolumna < LiczbaKolumn ? QString::fromLatin1(naglowki[kolumna])
                                                      : QString();
    }
    const TRekPozycjaWyboruObszaru *p = Widoczny(wiersz);
    if (!p)
        return QString();
    switch (kolumna) {
    case KolNazwa:
        return p->Nazwa;
    case KolRodzaj:
        return (p->Flagi & 1) ? QStringLiteral("Strefa") : QStringLiteral("Obszar");
    case KolK1:
        return p->Kategoria1;
    case KolK2:
        return p->Kategoria2;
    case KolK3:
        return p->Kategoria3;
    default:
        return QString();
    }
}

TColor TWyborObszarowLogika::TloKomorki(int kolumna, int wiersz) const
{
    const TRekPozycjaWyboruObszaru *p = Widoczny(wiersz);
    if (kolumna == KolIkona || !p)
        return kKolorBialy;
    // Marks show only in a multiple choice, though m_zaznaczenia may hold some in a single pick
    // too.
    if (Tryb == 'W' && CzyZaznaczony(p->Id))
        return kolorRGB(150, 150, 200);
    return kolorRGB(255, 251, 240);
}

TColor TWyborObszarowLogika::KolorTekstu(int wiersz) const
{
    const TRekPozycjaWyboruObszaru *p = Widoczny(wiersz);
    if (p && Tryb == 'W' && CzyZaznaczony(p->Id))
        return kKolorBialy;
    return kKolorCzarny;
}

void TWyborObszarowLogika::wierszeZmienione()
{
    if (WierszeZmienione)
        WierszeZmienione();
}

void TWyborObszarowLogika::zamknij()
{
    // Any drag ends before the hook runs, so a button still held does not go on toggling rows
    // afterwards.
    m_wleczenie.Zwolniona();
    if (ZamknijOkno)
        ZamknijOkno();
}
