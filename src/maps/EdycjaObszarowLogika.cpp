/*
 * Keeps a sorted list of areas and the details of the selected one in step with the model's table.
 * Rows are copies of the table's records; selecting a row notes its ID, and the details are loaded
 * only when a page other than the list is entered. Loading fills both a working copy and the text
 * fields, and the differences between them, together with the change flags, decide whether the
 * record is written back and the table saved. Pending edits therefore have to be applied before
 * the selection moves. The view is told of changes through optional callbacks.
 */
#include "maps/EdycjaObszarowLogika.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/Progress2.h"
#include "maps/EdycjaObszarow.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using namespace velmo;

namespace {

// KolorStanu picks one of the first three as a row's background; the last is the text colour of
// the selected row.
constexpr TColor kKolorLokalny = kolorRGB(224, 252, 252);
constexpr TColor kKolorSerwerowy = kolorRGB(255, 251, 240);
constexpr TColor kKolorZmieniony = kolorRGB(187, 255, 192);
constexpr TColor kKolorWybranego = kolorRGB(0, 128, 0);

QString utnij(const QString &t, int n)
{
    return t.left(n);
}

// Same eight significant digits as the location fields use when they are recalculated, so a corner
// reads alike after loading and after editing.
QString rogNaTekst(double v)
{
    return QString::number(v, 'g', 8);
}

// Validity dates compared as the date entry shows them: by their day, 0 and below as empty.
bool tenSamDzien(TDateTime a, TDateTime b)
{
    const double da = a > 0 ? std::floor(a) : 0, db = b > 0 ? std::floor(b) : 0;
    return da == db;
}

std::int32_t minuty(const QString &t)
{
    // The parser works on cp1250 bytes, hence the conversion. Both stay limits pass through here,
    // for comparing as well as for storing.
    return Robocze::TekstNaMinuty(toCp1250(t));
}

} // namespace

TEdycjaObszarowLogika::TEdycjaObszarowLogika(TOEdycjaObszarow &model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    m_timerSzukania.setInterval(kOkresSzukaniaMs);
    connect(&m_timerSzukania, &QTimer::timeout, this, &TEdycjaObszarowLogika::TykSzukania);
    // One check per showing: Pokaz starts this timer and it fires once. The search timer repeats
    // until Zamknij stops it.
    m_timerSprawdzenia.setSingleShot(true);
    m_timerSprawdzenia.setInterval(kZwlokaSprawdzeniaMs);
    connect(&m_timerSprawdzenia, &QTimer::timeout, this, [this] {
        // The window may be hidden by the time the delay has passed; the check is then skipped.
        if (Pokazany())
            m_model.SprawdzStareObszary();
    });
}

TEdycjaObszarowLogika::~TEdycjaObszarowLogika() = default;

// Each pair gives an area's name and the country text put into its address. The table is built on
// the first call and shared afterwards, so the returned reference stays valid.
const std::vector<TEdycjaObszarowLogika::TPanstwo> &TEdycjaObszarowLogika::PanstwaEuropy()
{
    // the country texts are the address store's spellings, partly without Polish letters
    static const std::vector<TPanstwo> t = {
            {"Niemcy", "Niemcy"},
            {"Holandia", "Holandia"},
            {"Francja", "Francja"},
            {"Luksemburg", "luksemburg"},
            {"Czechy", "Czechy"},
            {"Słowacja", "Słowacja"},
            {"Belgia", "Belgia"},
            {"Austria", "Austria"},
            {"Litwa", "Litwa"},
            {"Łotwa", "Lotwa"},
            {"Lichtensztajn", "Liechtenstein"},
            {"Szwajcaria", "Szwajcaria"},
            {"Dania", "Dania"},
            {"Szwecja", "Szwecja"},
            {"Węgry", "Wegry"},
            {"Hiszpania", "Hiszpania"},
            {"Portugalia", "Portugalia"},
            {"Słowenia", "Slowenia"},
            {"Włochy", "Wlochy"},
            {"Wielka Brytania", "Wielka Brytania"},
    };
    return t;
}

// ---------------------------------------------------------------------------------------------
// showing and closing

void TEdycjaObszarowLogika::Pokaz()
{
    // The marker lives from here until Zamknij; a marker left from an earlier showing is dropped
    // before a new one is made.
    m_znacznik.reset();
    m_znacznik.emplace(otwarteEdytory().OtwartaEdycjaObszarow);
    m_odliczanie = 0;
    m_timerSzukania.start();
    m_tabelaZmieniona = false;
    // No ID and list mode together keep ZaznaczenieWiersza below from applying details left over
    // from an earlier showing.
    m_biezacyId = -1;
    m_trybListy = true;

    const bool okno = OProgress2 != nullptr;
    if (okno)
        OProgress2->Show();
    // The table comes first: both the categories and the rows are read from its records.
    m_model.UtworzTabeleObszarow(true);
    WypelnijKategorie();
    if (okno)
        OProgress2->Close();

    ZbudujWiersze();
    // Row 1 is chosen even when the list is empty; Wiersz then returns null and ZaznaczenieWiersza
    // clears the selection.
    m_wybrany = 1;
    // The request is used up once it is read, so the next showing starts at row 1 again. An ID
    // that is not in the list also falls back to row 1.
    if (!m_wiersze.empty() && m_model.ObszarDoPokazania != 0) {
        const int nr = numerWiersza(m_model.ObszarDoPokazania);
        m_wybrany = nr > 0 ? nr : 1;
        m_model.ObszarDoPokazania = 0;
    }
    wierszeZmienione();
    ZaznaczenieWiersza();
    // ZaznaczenieWiersza has gone back to list mode, so a detail page that is still open needs its
    // fields loaded again.
    if (m_strona != StronaLista)
        WczytajBiezacy();
    m_timerSprawdzenia.start();
}

void TEdycjaObszarowLogika::Zamknij(bool zPrzycisku)
{
    // Applying comes before the test because it can set m_tabelaZmieniona itself. Closed any other
    // way, the edits still pending are not written.
    if (zPrzycisku) {
        Zastosuj();
        if (m_tabelaZmieniona)
            m_model.PrzeladujWspolna();
    }
    m_timerSzukania.stop();
    m_timerSprawdzenia.stop();
    m_znacznik.reset();
}

// ---------------------------------------------------------------------------------------------
// categories

void TEdycjaObszarowLogika::WypelnijKategorie(QStringList &lista,
                                              const std::vector<QString> &teksty)
{
    lista.clear();
    // Both lists grow at the same index, so a position found by binary search in the upper-case
    // texts is also right for the original spellings. Dom, dom, Auto ends as Auto, Dom: the first
    // spelling met is kept.
    QStringList wielkie; // the listed texts in upper case, in the same order
    for (const QString &t : teksty) {
        if (t.isEmpty())
            continue;
        const QString u = t.toUpper();
        auto it = std::lower_bound(
                wielkie.begin(), wielkie.end(), u,
                [](const QString &a, const QString &b) { return toCp1250(a) < toCp1250(b); });
        // Duplicates are told apart by their upper-case text, so a different letter case makes no
        // new entry.
        if (it != wielkie.end() && *it == u)
            continue;
        const auto i = it - wielkie.begin();
        wielkie.insert(i, u);
        lista.insert(i, t);
    }
}

void TEdycjaObszarowLogika::WypelnijKategorie()
{
    std::vector<QString> k1, k2, k3;
    k1.reserve(m_model.TabelaObszarow->Rekordy.size());
    k2.reserve(k1.capacity());
    k3.reserve(k1.capacity());
    for (const auto &r : m_model.TabelaObszarow->Rekordy) {
        k1.push_back(r->K1);
        k2.push_back(r->K2);
        k3.push_back(r->K3);
    }
    WypelnijKategorie(ListaK1, k1);
    WypelnijKategorie(ListaK2, k2);
    // A non-empty list in oglowny replaces the values gathered from the records, and CzyZmieniony
    // then adds nothing to it.
    K3Stala = oglowny && !oglowny->ListaK3.isEmpty();
    if (K3Stala)
        ListaK3 = oglowny->ListaK3;
    else
        WypelnijKategorie(ListaK3, k3);
    ++WersjaKategorii;
    // Pending events run here, so this stays last: their handlers find all three lists filled and
    // the version raised. During Pokaz the rows are built only after this.
    QCoreApplication::processEvents();
}

void TEdycjaObszarowLogika::zapewnijKategorie(QStringList &lista, const QString &tekst)
{
    // The comparison is case-sensitive, and the new text goes to the end; the sorted order returns
    // with the next WypelnijKategorie.
    if (!tekst.isEmpty() && !lista.contains(tekst)) {
        lista.append(tekst);
        ++WersjaKategorii;
    }
}

// ---------------------------------------------------------------------------------------------
// rows

void TEdycjaObszarowLogika::wierszZRekordu(TRekWierszObszaru &w, const TRekObszary &r) const
{
    // A row holds copies, not a link to the record. Whoever changes one of these values in the
    // table has to refresh the row too.
    w.ID = r.ID;
    w.IDSRV = r.IDSRV;
    w.NZ = r.NZ;
    w.B1 = r.B1;
    w.K1 = r.K1;
    w.K2 = r.K2;
    w.K3 = r.K3;
    w.IK = r.IK;
    w.L1 = r.L1;
    w.DW = r.DW;
}

void TEdycjaObszarowLogika::ZbudujWiersze()
{
    // Row numbers from before the rebuild may mean other areas afterwards, so callers set the
    // selection again.
    m_wiersze.clear();
    m_wiersze.reserve(m_model.TabelaObszarow->Rekordy.size());
    for (const auto &r : m_model.TabelaObszarow->Rekordy) {
        TRekWierszObszaru w;
        wierszZRekordu(w, *r);
        m_wiersze.push_back(std::move(w));
    }
    SortujWiersze();
}

void TEdycjaObszarowLogika::SortujWiersze()
{
    // texts compare by their cp1250 codes, case-sensitive: the keys are made once per sort
    struct Klucz
    {
        QByteArray nazwa, pole;
        bool puste = false;
        char stan = 'L';
    };
    // Sorting does not touch m_wybrany or m_wierszBiezacego: they are plain row numbers and do not
    // follow an area to its new place.
    const int kol = m_kolumnaSortowania;
    std::vector<Klucz> klucze(m_wiersze.size());
    for (size_t i = 0; i < m_wiersze.size(); ++i) {
        const TRekWierszObszaru &w = m_wiersze[i];
        Klucz &k = klucze[i];
        k.nazwa = toCp1250(w.NZ);
        const QString *pole = kol == KolK1   ? &w.K1
                              : kol == KolK2 ? &w.K2
                              : kol == KolK3 ? &w.K3
                                             : nullptr;
        if (pole) {
            k.pole = toCp1250(*pole);
            k.puste = pole->isEmpty();
        }
        // L sorts before S, which puts local areas above server ones in the state column.
        k.stan = (w.L1 & 1) ? 'S' : 'L';
    }
    // Only indexes are sorted, since the keys sit in a parallel vector and have to keep matching
    // the rows while the comparison runs.
    std::vector<size_t> kolejnosc(m_wiersze.size());
    for (size_t i = 0; i < kolejnosc.size(); ++i)
        kolejnosc[i] = i;
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(), [&](size_t a, size_t b) {
        const Klucz &x = klucze[a], &y = klucze[b];
        if (kol == KolK1 || kol == KolK2 || kol == KolK3) {
            // Rows without a category go last: between an empty text and Dom, Dom comes first,
            // although plain byte order would say the opposite.
            if (x.puste != y.puste)
                return !x.puste;
            if (x.pole != y.pole)
                return x.pole < y.pole;
        } else if (kol == KolRodzaj) {
            if (x.stan != y.stan)
                return x.stan < y.stan;
        }
        // Equal categories or states fall back to the name, and the remaining columns sort by name
        // alone. Rows with equal names keep their previous order.
        return x.nazwa < y.nazwa;
    });
    std::vector<TRekWierszObszaru> nowe;
    nowe.reserve(m_wiersze.size());
    // Each index occurs once, so no row is read again after it has been moved out.
    for (size_t i : kolejnosc)
        nowe.push_back(std::move(m_wiersze[i]));
    m_wiersze = std::move(nowe);
}

void TEdycjaObszarowLogika::KliknietoNaglowek(int kolumna)
{
    // A click on the column already in use changes nothing; there is no descending order.
    if (kolumna < 0 || kolumna >= LiczbaKolumn || kolumna == m_kolumnaSortowania)
        return;
    m_kolumnaSortowania = kolumna;
    SortujWiersze();
    wierszeZmienione();
}

const TRekWierszObszaru *TEdycjaObszarowLogika::Wiersz(int nr) const
{
    // Row numbers start at 1 because 0 is the header. The pointer returned is good only until
    // m_wiersze is sorted, extended or rebuilt.
    if (nr < 1 || nr > int(m_wiersze.size()))
        return nullptr;
    return &m_wiersze[size_t(nr - 1)];
}

// Returns 0 for an ID that is not listed, which callers use as false, since real rows start at 1.
int TEdycjaObszarowLogika::numerWiersza(std::int32_t id) const
{
    for (size_t i = 0; i < m_wiersze.size(); ++i)
        if (m_wiersze[i].ID == id)
            return int(i) + 1;
    return 0;
}

QString TEdycjaObszarowLogika::TekstKomorki(int kolumna, int wiersz) const
{
    if (wiersz == 0) {
        static const char *const naglowki[LiczbaKolumn]
                = {"Ikn", "Nazwa", "Kategoria1", "Kategoria2", "Kategoria3", "Rodzaj"};
        if (kolumna < 0 || kolumna >= LiczbaKolumn)
            return {};
        return Robocze::TekstUI(QString::fromUtf8(naglowki[kolumna]));
    }
    const TRekWierszObszaru *w = Wiersz(wiersz);
    if (!w)
        return {};
    switch (kolumna) {
    case KolNazwa:
        return w->NZ;
    case KolK1:
        return w->K1;
    case KolK2:
        return w->K2;
    case KolK3:
        return w->K3;
    case KolRodzaj:
        return Robocze::TekstUI((w->L1 & 1) ? QStringLiteral("Serwerowy")
                                            : QStringLiteral("Lokalny"));
    // The icon column has a heading but no text in its cells.
    default:
        return {};
    }
}

// With L1 = 0 an area is local, with 1 it comes from the server, with 3 it comes from the server
// and was changed here. Bit 2 has no effect without bit 1.
TColor TEdycjaObszarowLogika::KolorStanu(std::int32_t l1)
{
    if (!(l1 & 1))
        return kKolorLokalny;
    return (l1 & 2) ? kKolorZmieniony : kKolorSerwerowy;
}

TColor TEdycjaObszarowLogika::TloWiersza(int wiersz) const
{
    const TRekWierszObszaru *w = Wiersz(wiersz);
    // A number without a row gets the local colour.
    const TColor k = KolorStanu(w ? w->L1 : 0);
    return wiersz == m_wybrany ? Robocze::SkalujKolor(k, 90) : k;
}

TColor TEdycjaObszarowLogika::KolorTekstuWiersza(int wiersz) const
{
    return wiersz == m_wybrany ? kKolorWybranego : kKolorCzarny;
}

// ---------------------------------------------------------------------------------------------
// selection and applying

void TEdycjaObszarowLogika::WybierzWiersz(int nr)
{
    // The number is not checked here: one outside the list leads ZaznaczenieWiersza to an empty
    // selection.
    m_wybrany = nr;
    wierszeZmienione();
    ZaznaczenieWiersza();
}

void TEdycjaObszarowLogika::ZaznaczenieWiersza()
{
    // Applying and the callbacks below can lead to another selection; the flag turns such a nested
    // call into a no-op.
    if (m_wZaznaczeniu)
        return;
    m_wZaznaczeniu = true;
    // This has to run while m_biezacyId still names the previous area, because ZapiszBiezacy finds
    // its record by that ID. In list mode no details are loaded, so there are none to write.
    if (!m_trybListy && CzyZmieniony())
        ZapiszBiezacy();
    const TRekWierszObszaru *w = Wiersz(m_wybrany);
    if (!w) {
        Pola.Nazwa.clear();
        m_biezacyId = -1;
        m_wierszBiezacego = 0;
    } else {
        Pola.Nazwa = w->NZ;
        m_biezacyId = w->ID;
        m_wierszBiezacego = m_wybrany;
    }
    // Only the name is shown now; WczytajBiezacy reads the rest when a detail page needs it.
    m_trybListy = true;
    polaZmienione();
    m_wZaznaczeniu = false;
}

void TEdycjaObszarowLogika::ZmianaStrony(int strona)
{
    m_strona = strona;
    // Moving between detail pages does not load again, which would overwrite what has been typed
    // but not yet applied.
    if (strona != StronaLista && m_trybListy)
        WczytajBiezacy();
}

void TEdycjaObszarowLogika::WczytajBiezacy()
{
    if (!m_trybListy)
        return;
    // From here on the fields count as loaded, even when no record is found, so further page
    // changes skip the lookup.
    m_trybListy = false;
    const TRekObszary *r
            = m_biezacyId > 0 ? m_model.TabelaObszarow->ObszarWgId(m_biezacyId) : nullptr;
    if (!r) {
        Pola.Nazwa.clear();
        Pola.Kontakt.clear();
        Pola.Adres.clear();
        Pola.Informacja.clear();
        Pola.Opis.clear();
        Pola.MinPobyt.clear();
        Pola.MaxPobyt.clear();
        Pola.X1.clear();
        Pola.Y1.clear();
        Pola.X2.clear();
        Pola.Y2.clear();
        Pola.SrodekX.clear();
        Pola.SrodekY.clear();
        Pola.WielkoscX.clear();
        Pola.WielkoscY.clear();
        Pola.Strefa = false;
        polaZmienione();
        return;
    }
    // The working copy is the state CzyZmieniony compares the fields with; the record itself stays
    // untouched until ZapiszBiezacy.
    TKopiaRoboczaObszaru &k = Robocza;
    k.NZ = r->NZ;
    k.KN = r->KN;
    k.AD = r->AD;
    k.II = r->II;
    k.OP = r->OP;
    k.K1 = r->K1;
    k.K2 = r->K2;
    k.K3 = r->K3;
    k.T1 = r->T1;
    k.T2 = r->T2;
    k.DW = r->DW;
    k.B1 = r->B1;
    k.IK = r->IK;
    k.KL = r->KL;
    k.X1 = r->X1;
    k.Y1 = r->Y1;
    k.X2 = r->X2;
    k.Y2 = r->Y2;
    // The working copy is reused and still holds the previous area's vertices, hence the clearing
    // before the copy. The same goes for the addresses below.
    k.WW.clear();
    TOBXML_Obszary::KopiujWierzcholki(&r->WW, k.WW);
    k.WA.clear();
    TOBXML_Obszary::KopiujListeWA(&r->WA, k.WA);

    Pola.Nazwa = k.NZ;
    Pola.Kontakt = k.KN;
    Pola.Adres = k.AD;
    Pola.Strefa = (k.B1 & 1) != 0;
    Pola.Informacja = k.II;
    Pola.Opis = k.OP;
    Pola.MinPobyt = fromCp1250(Robocze::MinutyNaGGMM(k.T1));
    Pola.MaxPobyt = fromCp1250(Robocze::MinutyNaGGMM(k.T2));
    Pola.K1 = k.K1;
    Pola.K2 = k.K2;
    // the fixed list shows only one of its own values
    Pola.K3 = k.K3;
    Pola.DataWaznosci = k.DW > 0 ? k.DW : 0;
    Pola.X1 = rogNaTekst(k.X1);
    Pola.Y1 = rogNaTekst(k.Y1);
    Pola.X2 = rogNaTekst(k.X2);
    Pola.Y2 = rogNaTekst(k.Y2);
    // Reads the corner texts, so it can run only after the four assignments above.
    SrodekZProstokata();
    // The flags may still be set from the previous area; left so, they would mark this one as
    // changed.
    ZmianaKoloru = ZmianaSymbolu = ZmianaProstokata = ZmianaWierzcholkow = ZmianaAdresow = false;
    polaZmienione();
}

void TEdycjaObszarowLogika::wierszZPol(TRekWierszObszaru &w) const
{
    // Shows edited values in the list before the record is written. ID, symbol and state are left
    // as they are in the row.
    w.NZ = utnij(Pola.Nazwa, kDlugoscNazwy);
    w.K1 = utnij(Pola.K1, kDlugoscNazwy);
    w.K2 = utnij(Pola.K2, kDlugoscNazwy);
    w.K3 = utnij(Pola.K3, kDlugoscNazwy);
    w.DW = Pola.DataWaznosci > 0 ? Pola.DataWaznosci : 0;
}

bool TEdycjaObszarowLogika::CzyZmieniony()
{
    if (m_trybListy) {
        // a name typed over the list is stored at once, without a detail page
        TRekWierszObszaru *w = m_wierszBiezacego > 0 && m_wierszBiezacego <= int(m_wiersze.size())
                                       ? &m_wiersze[size_t(m_wierszBiezacego - 1)]
                                       : nullptr;
        // The row number can point to another area after a sort, so the ID has to match before the
        // name is stored.
        if (w && m_biezacyId > 0 && w->ID == m_biezacyId && Pola.Nazwa != w->NZ) {
            const QString nazwa = utnij(Pola.Nazwa, kDlugoscNazwy);
            w->NZ = nazwa;
            if (TRekObszary *r = m_model.TabelaObszarow->ObszarWgId(m_biezacyId)) {
                r->NZ = nazwa;
                // a renamed server area differs from the server's copy like any other edit
                if (r->L1 & 1)
                    r->L1 |= 2;
                w->L1 = r->L1;
            }
            m_tabelaZmieniona = true;
            zapiszTabele();
            m_model.CzasZmianyObszarow = now();
            wierszeZmienione();
        }
        // The new name is already saved at this point, so the caller has nothing left for
        // ZapiszBiezacy.
        return false;
    }
    if (m_biezacyId <= 0)
        return false;
    const TKopiaRoboczaObszaru &k = Robocza;
    bool zmiana = false;
    bool zmianaWiersza = false;
    // Category and date differences are tested first because the list row carries these values and
    // is refreshed right away below.
    if (Pola.K1 != k.K1) {
        zapewnijKategorie(ListaK1, Pola.K1);
        zmiana = zmianaWiersza = true;
    }
    if (!zmiana && Pola.K2 != k.K2) {
        zapewnijKategorie(ListaK2, Pola.K2);
        zmiana = zmianaWiersza = true;
    }
    if (!zmiana && !tenSamDzien(Pola.DataWaznosci, k.DW))
        zmiana = zmianaWiersza = true;
    if (!zmiana && Pola.K3 != k.K3) {
        if (!K3Stala)
            zapewnijKategorie(ListaK3, Pola.K3);
        zmiana = zmianaWiersza = true;
    }
    // Colour, symbol and location are edited in the working copy itself, so comparing fields with
    // it would show no difference; their flags stand in for the comparison.
    if (!zmiana)
        zmiana = Pola.Nazwa != k.NZ || Pola.Kontakt != k.KN || minuty(Pola.MinPobyt) != k.T1
                 || minuty(Pola.MaxPobyt) != k.T2 || ZmianaKoloru || Pola.Adres != k.AD
                 || int(Pola.Strefa) != (k.B1 & 1) || Pola.Informacja != k.II || Pola.Opis != k.OP
                 || ZmianaSymbolu || ZmianaProstokata || ZmianaWierzcholkow || ZmianaAdresow;
    if (zmianaWiersza) {
        if (m_wierszBiezacego > 0 && m_wierszBiezacego <= int(m_wiersze.size())
            && m_wiersze[size_t(m_wierszBiezacego - 1)].ID == m_biezacyId) {
            wierszZPol(m_wiersze[size_t(m_wierszBiezacego - 1)]);
            wierszeZmienione();
        }
    }
    return zmiana;
}

void TEdycjaObszarowLogika::ZapiszBiezacy()
{
    TRekObszary *r = m_biezacyId > 0 ? m_model.TabelaObszarow->ObszarWgId(m_biezacyId) : nullptr;
    if (!r)
        return;
    TKopiaRoboczaObszaru &k = Robocza;
    // Texts are cut to the limit here, not while typing; the working copy takes the cut versions
    // back further down.
    r->NZ = utnij(Pola.Nazwa, kDlugoscNazwy);
    r->KN = utnij(Pola.Kontakt, kDlugoscNazwy);
    r->AD = utnij(Pola.Adres, kDlugoscNazwy);
    r->K1 = utnij(Pola.K1, kDlugoscNazwy);
    r->K2 = utnij(Pola.K2, kDlugoscNazwy);
    r->K3 = utnij(Pola.K3, kDlugoscNazwy);
    r->II = utnij(Pola.Informacja, kDlugoscNazwy);
    r->OP = utnij(Pola.Opis, TOBXML_Obszary::kOpis);
    // the date entry holds days: a stored time of day stays while the day does
    if (!tenSamDzien(Pola.DataWaznosci, k.DW))
        r->DW = Pola.DataWaznosci > 0 ? Pola.DataWaznosci : 0;
    r->B1 = Pola.Strefa ? 1 : 0;
    // Zero and all negative symbol numbers are stored as -10, the same value PrzydzielInnym
    // writes.
    r->IK = k.IK <= 0 ? -10 : k.IK;
    // The corners come from the working copy, not from the fields: the texts hold eight
    // significant digits and would round a rectangle nobody has edited.
    r->X1 = k.X1;
    r->Y1 = k.Y1;
    r->X2 = k.X2;
    r->Y2 = k.Y2;
    r->T1 = minuty(Pola.MinPobyt);
    r->T2 = minuty(Pola.MaxPobyt);
    r->KL = k.KL;
    // With no addresses in the working copy the record loses its own, and then the vertices
    // decide: an empty list clears them, a replaced one is copied. With addresses present the
    // record's vertices are left alone.
    if (k.WA.empty()) {
        r->WA.clear();
        if (k.WW.empty()) {
            r->WW.clear();
        } else if (ZmianaWierzcholkow) {
            r->WW.clear();
            TOBXML_Obszary::KopiujWierzcholki(&k.WW, r->WW);
        }
    } else if (ZmianaAdresow) {
        r->WA.clear();
        TOBXML_Obszary::KopiujListeWA(&k.WA, r->WA);
    }
    // What was stored becomes the new basis for CzyZmieniony, including the symbol turned into
    // -10.
    k.NZ = r->NZ;
    k.KN = r->KN;
    k.AD = r->AD;
    k.K1 = r->K1;
    k.K2 = r->K2;
    k.K3 = r->K3;
    k.II = r->II;
    k.OP = r->OP;
    k.DW = r->DW;
    k.B1 = r->B1;
    k.IK = r->IK;
    k.T1 = r->T1;
    k.T2 = r->T2;
    ZmianaKoloru = ZmianaSymbolu = ZmianaProstokata = ZmianaWierzcholkow = ZmianaAdresow = false;
    m_tabelaZmieniona = true;
    if (r->L1 & 1)
        r->L1 |= 2;
    // Row and ID are taken from the record before the save, while r may still be used.
    TRekWierszObszaru w;
    wierszZRekordu(w, *r);
    const std::int32_t id = r->ID;
    zapiszTabele(); // sorts: r is not used after it
    if (m_wierszBiezacego > 0 && m_wierszBiezacego <= int(m_wiersze.size())
        && m_wiersze[size_t(m_wierszBiezacego - 1)].ID == id)
        m_wiersze[size_t(m_wierszBiezacego - 1)] = w;
    m_model.CzasZmianyObszarow = now();
    wierszeZmienione();
}

void TEdycjaObszarowLogika::Zastosuj()
{
    // CzyZmieniony does more than test: in list mode it saves a retyped name itself and returns
    // false, so ZapiszBiezacy follows only for loaded details.
    if (CzyZmieniony())
        ZapiszBiezacy();
}

void TEdycjaObszarowLogika::GoraDol(int pozycja)
{
    // Applied before the number moves. -1 goes one row down and 1 one row up; at either end the
    // number stays, but the area is still read again.
    Zastosuj();
    if (pozycja == -1 && m_wybrany < int(m_wiersze.size()))
        ++m_wybrany;
    else if (pozycja == 1 && m_wybrany > 1)
        --m_wybrany;
    wierszeZmienione();
    ZaznaczenieWiersza();
    if (m_strona != StronaLista)
        WczytajBiezacy();
}

QString TEdycjaObszarowLogika::NormalizujPobyt(const QString &tekst)
{
    // Text to minutes and back gives every accepted way of typing a time the one form that
    // WczytajBiezacy shows.
    return fromCp1250(Robocze::MinutyNaGGMM(minuty(tekst)));
}

void TEdycjaObszarowLogika::OpuszczonoPobyt(bool maksymalny)
{
    QString &t = maksymalny ? Pola.MaxPobyt : Pola.MinPobyt;
    t = NormalizujPobyt(t);
    polaZmienione();
}

// ---------------------------------------------------------------------------------------------
// commands

bool TEdycjaObszarowLogika::zapiszTabele()
{
    // Shared exit for saving the table. The result is passed on, though the callers here go on
    // without looking at it.
    return m_model.Zapisz();
}

void TEdycjaObszarowLogika::Dodaj()
{
    Zastosuj();
    pokazStrone(StronaLista);
    // A missing callback counts as a cancelled question: nothing is added.
    const std::optional<QString> nazwa
            = ZapytajNazwe ? ZapytajNazwe(QStringLiteral("Podaj nazwę obszaru"), kDlugoscNazwy)
                           : std::nullopt;
    if (!nazwa)
        return;
    auto r = std::make_unique<TRekObszary>();
    m_model.TabelaObszarow->InicjujRekord(*r);
    // The ID is read from the table before the record joins it; one above the largest cannot
    // collide with an existing area.
    r->ID = m_model.TabelaObszarow->NajwiekszeId() + 1;
    r->NZ = utnij(*nazwa, kDlugoscNazwy);
    r->B1 = m_model.TrybStref ? 1 : 0;
    r->L1 = 0;
    TRekWierszObszaru w;
    // The row has to be filled before the record is moved into the table, after which r is null.
    wierszZRekordu(w, *r);
    w.K1.clear();
    w.K2.clear();
    w.K3.clear();
    m_model.TabelaObszarow->Dodaj(std::move(r));
    m_tabelaZmieniona = true;
    zapiszTabele();
    const std::int32_t id = w.ID;
    m_wiersze.push_back(std::move(w));
    SortujWiersze();
    // The new row lands wherever the sort puts it, so its number is looked up by the ID saved
    // before the move.
    m_wybrany = numerWiersza(id);
    wierszeZmienione();
    ZaznaczenieWiersza();
    m_model.CzasZmianyObszarow = now();
}

void TEdycjaObszarowLogika::Usun()
{
    const TRekWierszObszaru *w = Wiersz(m_wybrany);
    // After a sort the selected number may show another area than the one selected by ID; nothing
    // is deleted then.
    if (m_biezacyId <= 0 || !w || w->ID != m_biezacyId)
        return;
    pokazStrone(StronaLista);
    if (!Robocze::Potwierdz())
        return;
    TRekObszary *r = m_model.TabelaObszarow->ObszarWgId(m_biezacyId);
    if (!r)
        return;
    // Answering no removes the area from the local table alone. Answering yes makes the server go
    // first, and if that fails, the local area stays as well.
    if ((w->L1 & 1)
        && ui().askYesNo(QStringLiteral("Usunąć również z serwera?"), QStringLiteral("Pytanie"))
        && !m_model.UsunNaSerwerze(*r))
        return;
    const std::int32_t id = m_biezacyId;
    m_model.TabelaObszarow->UsunJesli([id](const TRekObszary &a) { return a.ID == id; });
    m_tabelaZmieniona = true;
    zapiszTabele();
    const int nr = m_wybrany;
    m_wiersze.erase(m_wiersze.begin() + (nr - 1));
    SortujWiersze();
    // Deleting row 5 of 5 selects row 4, while deleting row 3 of 5 keeps number 3, now the next
    // area. An emptied list leaves 1, which has no row, so the selection is cleared.
    if (nr > int(m_wiersze.size()) && nr > 1)
        m_wybrany = nr - 1;
    // the details shown belonged to the deleted area: nothing of them is applied
    m_trybListy = true;
    wierszeZmienione();
    ZaznaczenieWiersza();
    m_model.CzasZmianyObszarow = now();
}

void TEdycjaObszarowLogika::UsunWszystkie()
{
    if (!Robocze::Potwierdz())
        return;
    m_model.TabelaObszarow->UsunBezOznaczen();
    zapiszTabele();
    m_model.PrzeladujWspolna();
    m_model.CzasZmianyObszarow = now();
    m_tabelaZmieniona = false; // reloaded already
    m_trybListy = true;        // nothing of the shown area is applied any more
    m_biezacyId = -1;
    // Closing from this callback may end in Zastosuj; with list mode and ID -1, CzyZmieniony finds
    // nothing to store.
    if (ZamknijOkno)
        ZamknijOkno();
}

// Neither saves the table nor sorts the rows; the caller does both once after the last country. A
// name already present, compared exactly, is skipped, so running the command again adds no
// duplicates.
bool TEdycjaObszarowLogika::DodajObszarPanstwa(const QString &nazwa, const QString &kraj)
{
    for (const auto &a : m_model.TabelaObszarow->Rekordy)
        if (a->NZ == nazwa)
            return false;
    auto r = std::make_unique<TRekObszary>();
    m_model.TabelaObszarow->InicjujRekord(*r);
    r->ID = m_model.TabelaObszarow->NajwiekszeId() + 1;
    r->NZ = utnij(nazwa, kDlugoscNazwy);
    r->K1 = QStringLiteral("Kraj");
    Robocze::FiveTextRecord adres;
    // Cut after the conversion, because the capacity is applied to cp1250 bytes. The other four
    // texts of the address stay as constructed.
    adres.texts[0] = toCp1250(kraj).left(Robocze::FiveTextRecord::kCapacity[0]);
    // One address is enough to make TrybLokalizacji report the address mode for this area.
    r->WA.push_back(adres);
    r->B1 = m_model.TrybStref ? 1 : 0;
    r->L1 = 0;
    TRekWierszObszaru w;
    wierszZRekordu(w, *r);
    m_model.TabelaObszarow->Dodaj(std::move(r));
    m_model.TabelaObszarow->Sortuj();
    m_wiersze.push_back(std::move(w));
    return true;
}

void TEdycjaObszarowLogika::DodajPanstwaEuropy()
{
    Zastosuj();
    pokazStrone(StronaLista);
    bool dodano = false;
    // The |= evaluates the call for each country; a short-circuiting || would stop adding after
    // the first success.
    for (const TPanstwo &p : PanstwaEuropy())
        dodano |= DodajObszarPanstwa(QString::fromUtf8(p.nazwa), QString::fromUtf8(p.kraj));
    // one save for the whole table instead of one per country: the same file
    if (dodano) {
        m_tabelaZmieniona = true;
        zapiszTabele();
    }
    SortujWiersze();
    // New rows shift the old ones, so the selection follows the current area by its ID. With no
    // current area the number stays.
    if (m_biezacyId > 0)
        if (const int nr = numerWiersza(m_biezacyId))
            m_wybrany = nr;
    wierszeZmienione();
    ZaznaczenieWiersza();
    m_model.CzasZmianyObszarow = now();
    ui().showMessage(QStringLiteral("Dodano obszary"), QStringLiteral("Komunikat"),
                     MessageKind::Information);
}

void TEdycjaObszarowLogika::PobierzZSerwera()
{
    // Edits still in the fields are written to the table before the model's command runs.
    Zastosuj();
    m_model.Button8Click();
}

void TEdycjaObszarowLogika::EksportujNaSerwer()
{
    Zastosuj();
    if (!PokazSynchronizacje || !m_model.TabelaObszarow)
        return;
    PokazSynchronizacje(*m_model.TabelaObszarow);
    // Synchronising may have altered the table, so it is reloaded and the rows are built anew
    // instead of being patched.
    m_model.PrzeladujWspolna();
    ZbudujWiersze();
    // The list may have become shorter. std::clamp needs an upper bound of at least 1 here.
    m_wybrany = std::clamp(m_wybrany, 1, LiczbaWierszySiatki());
    wierszeZmienione();
    ZaznaczenieWiersza();
    if (m_strona != StronaLista)
        WczytajBiezacy();
}

// ---------------------------------------------------------------------------------------------
// search

void TEdycjaObszarowLogika::ZmianaTekstuSzukania(const QString &tekst)
{
    // Every change restarts the countdown, so the search waits for a pause in typing, and position
    // 0 makes it begin at row 1.
    m_tekstSzukania = tekst;
    m_pozycjaSzukania = 0;
    m_odliczanie = kOdliczanieSzukania;
}

void TEdycjaObszarowLogika::TykSzukania()
{
    // A countdown of 3 would search on the third tick; after that the ticks pass without effect
    // until the text changes again.
    if (m_odliczanie <= 0)
        return;
    if (--m_odliczanie == 0)
        SzukajWLiscie(true);
}

bool TEdycjaObszarowLogika::SzukajWLiscie(bool doPrzodu)
{
    if (m_tekstSzukania.isEmpty())
        return false;
    const QString szukany = m_tekstSzukania.toUpper();
    // sorted by a category the user reads that column: it is searched beside the name
    const auto pasuje = [&](const TRekWierszObszaru &w) {
        if (w.NZ.toUpper().contains(szukany))
            return true;
        const QString *k = m_kolumnaSortowania == KolK1   ? &w.K1
                           : m_kolumnaSortowania == KolK2 ? &w.K2
                           : m_kolumnaSortowania == KolK3 ? &w.K3
                                                          : nullptr;
        return k && k->toUpper().contains(szukany);
    };
    // The search starts beside the last hit and does not wrap round: from position 4 of 10,
    // forward tries 5 to 10 and backward 3 to 1.
    const int n = int(m_wiersze.size());
    int znaleziony = 0;
    if (doPrzodu) {
        for (int nr = m_pozycjaSzukania + 1; nr <= n; ++nr)
            if (pasuje(m_wiersze[size_t(nr - 1)])) {
                znaleziony = nr;
                break;
            }
    } else {
        // Rows may have been removed since the last hit, so the start is limited to the present
        // number of rows.
        for (int nr = std::min(m_pozycjaSzukania - 1, n); nr >= 1; --nr)
            if (pasuje(m_wiersze[size_t(nr - 1)])) {
                znaleziony = nr;
                break;
            }
    }
    // Without a hit, both the position and the selection stay where they were.
    if (!znaleziony)
        return false;
    m_pozycjaSzukania = znaleziony;
    WybierzWiersz(znaleziony);
    return true;
}

// ---------------------------------------------------------------------------------------------

void TEdycjaObszarowLogika::pokazStrone(int strona)
{
    // Stored before the callback, so a view that asks for the page while switching gets the new
    // one. No details are loaded here; that is left to ZmianaStrony.
    m_strona = strona;
    if (PokazStrone)
        PokazStrone(strona);
}

void TEdycjaObszarowLogika::polaZmienione()
{
    // The callback is optional: without a view attached the logic runs on and the fields are
    // simply not redrawn.
    if (PolaZmienione)
        PolaZmienione();
}

void TEdycjaObszarowLogika::wierszeZmienione()
{
    if (WierszeZmienione)
        WierszeZmienione();
}
