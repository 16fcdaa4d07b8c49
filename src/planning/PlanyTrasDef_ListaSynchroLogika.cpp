/*
 * Shows each plan of a route plan table with its synchronisation state and runs the export or
 * import that the state calls for. Pokaz fills the rows with borrowed pointers to the table's
 * records, and sorting, cell texts and colours work on those rows. A state leads to an action
 * text, and the same text comes back from the menu to choose the server call. The export notes the
 * ids before the request, compares them afterwards and carries changed ids into the calendar
 * stored beside the table. One busy flag covers both server actions.
 */
#include "planning/PlanyTrasDef_ListaSynchroLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_PlanyTras.h"
#include "tables/ExpImpXML.h"
#include "tables/OgolnaBazaXML.h"

#include <QFileInfo>

#include <algorithm>

using namespace velmo;

namespace {

// The list's server work at one time: the window stays usable while a request waits.
struct ZajetoscListySynchro
{
    explicit ZajetoscListySynchro(bool &flag)
        : m_flag(flag)
    {
        // Held for the guard's lifetime: the destructor clears it on every return of an action, so
        // an early exit cannot leave the list locked.
        m_flag = true;
    }
    ~ZajetoscListySynchro() { m_flag = false; }
    bool &m_flag;
};

} // namespace

TPlanyTrasDef_ListaSynchroLogika::TPlanyTrasDef_ListaSynchroLogika(TOBXML_PlanyTras &tabela,
                                                                   TUslugi uslugi)
    : m_tabela(tabela)
    , m_uslugi(std::move(uslugi))
{
    // A service the caller left empty falls back to the table's own call. The fallbacks capture
    // this, so a copy of the object would still call through the one it was copied from.
    if (!m_uslugi.eksportuj)
        m_uslugi.eksportuj = [this](const std::vector<TRekBXML_PlanTras *> &lista) {
            return m_tabela.WyslijNaSerwer(&lista);
        };
    if (!m_uslugi.odswiez)
        m_uslugi.odswiez = [this](TRekBXML_PlanTras &p) {
            return m_tabela.OdswiezRekordZSerwera(p);
        };
}

TPlanyTrasDef_ListaSynchroLogika::Stan
TPlanyTrasDef_ListaSynchroLogika::StanPlanu(const TRekBXML_PlanTras &p)
{
    // Codes 0, 2 and 3 have their own states; any other code counts as synchronised and so offers
    // no export or import.
    switch (TOOgolnaBazaXML::StanSynchronizacji(p)) {
    case 0:
        return Lokalny;
    case 2:
        return LokalnieUaktualniony;
    case 3:
        return Nieaktualny;
    default:
        return Zsynchronizowany;
    }
}

QString TPlanyTrasDef_ListaSynchroLogika::OpisStanu(const TRekBXML_PlanTras &p)
{
    switch (StanPlanu(p)) {
    case Lokalny:
        return QStringLiteral("Lokalny");
    case Nieaktualny:
        return QStringLiteral("Nieaktualny");
    case LokalnieUaktualniony:
        return QStringLiteral("Lokalnie uaktualniony");
    case Zsynchronizowany:
        break;
    }
    return QStringLiteral("Zsynchronizowany");
}

TColor TPlanyTrasDef_ListaSynchroLogika::KolorStanu(const TRekBXML_PlanTras &p)
{
    // The plan editor's PokazStanSynchronizacji uses the same four colours, so a change here needs
    // the same change there to keep both windows alike.
    switch (StanPlanu(p)) {
    case Lokalny:
        return kolorRGB(224, 252, 252);
    case Nieaktualny:
        return kolorRGB(255, 189, 73);
    case LokalnieUaktualniony:
        return kolorRGB(187, 255, 192);
    case Zsynchronizowany:
        break;
    }
    return kolorRGB(255, 251, 240);
}

QString TPlanyTrasDef_ListaSynchroLogika::AkcjaStanu(const TRekBXML_PlanTras &p)
{
    // These texts also serve as commands: WykonajAkcje compares the menu caption with the same
    // constants, so a text written out here by hand would be shown but start nothing.
    switch (StanPlanu(p)) {
    case Lokalny:
        return kEksportujLokalny;
    case Nieaktualny:
        return kImportuj;
    case LokalnieUaktualniony:
        return kEksportujZmieniony;
    case Zsynchronizowany:
        break;
    }
    return kZsynchronizowany;
}

QString TPlanyTrasDef_ListaSynchroLogika::BezAmpersandow(const QString &tekst)
{
    QString t = tekst;
    t.remove(QLatin1Char('&'));
    return t;
}

QString TPlanyTrasDef_ListaSynchroLogika::Naglowek(int kolumna)
{
    switch (kolumna) {
    case 0:
        return QStringLiteral("Plan");
    case 1:
        return QStringLiteral("Stan");
    default:
        return QString();
    }
}

void TPlanyTrasDef_ListaSynchroLogika::odrysuj()
{
    if (Odrysuj)
        Odrysuj();
}

void TPlanyTrasDef_ListaSynchroLogika::Pokaz()
{
    m_wiersze.clear();
    m_wiersze.reserve(m_tabela.Rekordy.size());
    for (const auto &r : m_tabela.Rekordy) {
        // only this window's exports set the previous ids, so that the editor afterwards follows
        // no renumbering made elsewhere
        r->PoprzedniXID = r->XID;
        // The table keeps ownership; once records are added or removed the rows must be filled
        // again, or they may point at records that are gone.
        m_wiersze.push_back(r.get());
    }
    // With no current column, the call below does not take column 0 for a repeated click and turn
    // the order to descending.
    m_kolumna = -1;
    s_malejaco = false;
    SortujWgKolumny(0);
}

TRekBXML_PlanTras *TPlanyTrasDef_ListaSynchroLogika::Wiersz(int wiersz) const
{
    // An empty table still shows one blank row on the grid, so a row number without a plan is
    // normal input and callers test for null.
    if (wiersz < 0 || wiersz >= int(m_wiersze.size()))
        return nullptr;
    return m_wiersze[std::size_t(wiersz)];
}

QString TPlanyTrasDef_ListaSynchroLogika::Tekst(int kolumna, int wiersz) const
{
    const TRekBXML_PlanTras *p = Wiersz(wiersz);
    if (!p)
        return QString();
    if (kolumna == 0)
        return p->NAZWA;
    if (kolumna == 1)
        return OpisStanu(*p);
    return QString();
}

TColor TPlanyTrasDef_ListaSynchroLogika::Tlo(int wiersz, bool zaznaczony) const
{
    const TRekBXML_PlanTras *p = Wiersz(wiersz);
    if (!p)
        return kKolorBialy;
    const TColor c = KolorStanu(*p);
    return zaznaczony ? Robocze::SkalujKolor(c, kProcentZaznaczenia) : c;
}

void TPlanyTrasDef_ListaSynchroLogika::SortujWgKolumny(int kolumna)
{
    // Changing the column keeps the direction: after names in descending order, the first click on
    // the state column sorts descending too.
    if (kolumna == m_kolumna)
        s_malejaco = !s_malejaco;
    m_kolumna = kolumna;
    // Another column becomes the current one but leaves the rows in their present order.
    if (kolumna != 0 && kolumna != 1) {
        odrysuj();
        return;
    }
    // names compare as the bytes the table stores; state texts are plain ASCII
    const auto nazwa = [](const TRekBXML_PlanTras &p) {
        return toCp1250(p.NAZWA);
    };
    Robocze::IndeksPrzydziel(m_indeks, std::int32_t(m_wiersze.size()));
    for (TRekBXML_PlanTras *p : m_wiersze)
        Robocze::IndeksDodaj(m_indeks, p);
    if (kolumna == 0) {
        Robocze::IndeksSortujFunkcja(m_indeks,
                                     [&](const TRekBXML_PlanTras &a, const TRekBXML_PlanTras &b) {
                                         const QByteArray na = nazwa(a), nb = nazwa(b);
                                         if (na != nb)
                                             return na < nb;
                                         // Plans with equal names are ordered by state text, as
                                         // equal states are ordered by name in the other branch.
                                         return OpisStanu(a) < OpisStanu(b);
                                     });
    } else {
        Robocze::IndeksSortujFunkcja(m_indeks,
                                     [&](const TRekBXML_PlanTras &a, const TRekBXML_PlanTras &b) {
                                         const QString sa = OpisStanu(a), sb = OpisStanu(b);
                                         if (sa != sb)
                                             return sa < sb;
                                         return nazwa(a) < nazwa(b);
                                     });
    }
    const std::size_t n = m_wiersze.size();
    // The index holds its elements from 1 and in ascending order; descending reads it from the
    // end. With three rows, row 0 takes element 3, row 1 element 2 and row 2 element 1, so ties
    // are reversed as well.
    for (std::size_t i = 0; i < n; ++i)
        m_wiersze[s_malejaco ? n - 1 - i : i] = m_indeks.elementy[i + 1];
    Robocze::IndeksResetuj(m_indeks);
    odrysuj();
}

QString TPlanyTrasDef_ListaSynchroLogika::AkcjaZaznaczenia(const std::vector<int> &zaznaczone) const
{
    if (zaznaczone.size() != 1)
        return QString();
    const TRekBXML_PlanTras *p = Wiersz(zaznaczone.front());
    return p ? AkcjaStanu(*p) : QString();
}

int TPlanyTrasDef_ListaSynchroLogika::eksportuj(const std::vector<TRekBXML_PlanTras *> &plany)
{
    // The export may change XID in the record itself, so the old id must be noted before the
    // request. The plan editor later uses the same field to find its open plan again.
    for (TRekBXML_PlanTras *p : plany)
        p->PoprzedniXID = p->XID;
    const int status = m_uslugi.eksportuj(plany);
    if (status == 200) {
        std::vector<const TRekBXML_PlanTras *> przenumerowane;
        // A plan that went out as -3 and came back as 57 is picked here; one that already had its
        // server id keeps it and needs no calendar change.
        for (const TRekBXML_PlanTras *p : plany)
            if (p->XID != p->PoprzedniXID)
                przenumerowane.push_back(p);
        if (!przenumerowane.empty()) {
            // the days of a plan that got its server id keep it: every calendar entry holding the
            // old id takes the new one
            TOBXML_KalendTras kalendarz(nullptr,
                                        QFileInfo(m_tabela.PlikXML).path() + QLatin1Char('/'));
            bool zapisany = kalendarz.Wczytaj();
            if (zapisany) {
                bool zmieniony = false;
                // The replacement stands on the left of the || so that it runs for every plan; the
                // other way round, the first success would skip the rest.
                for (const TRekBXML_PlanTras *p : przenumerowane)
                    zmieniony = kalendarz.ZamienIdPlanu(p->PoprzedniXID, p->XID) || zmieniony;
                if (zmieniony) {
                    kalendarz.Sortuj();
                    zapisany = kalendarz.Zapisz();
                }
            }
            // Reached by a calendar that could not be read as well as by one that could not be
            // written. The returned status still tells of the export alone.
            if (!zapisany)
                Robocze::Komunikat(
                        QStringLiteral("Nie można zapisać nowych numerów planów w kalendarzu"),
                        QStringLiteral("Uwaga"));
        }
        odrysuj();
    }
    ExpImpXML::PokazWynikEksportu(status);
    return status;
}

int TPlanyTrasDef_ListaSynchroLogika::WykonajAkcje(const QString &podpis,
                                                   const std::vector<int> &zaznaczone)
{
    // The busy test comes first because the window still takes clicks while a request waits.
    if (m_zajety || zaznaczone.size() != 1)
        return -1;
    TRekBXML_PlanTras *p = Wiersz(zaznaczone.front());
    if (!p)
        return -1;
    ZajetoscListySynchro zajety(m_zajety);
    const QString akcja = BezAmpersandow(podpis);
    // The caption decides what is done, compared without ampersands because a menu may add them as
    // shortcut marks.
    if (akcja == kImportuj) {
        const int status = m_uslugi.odswiez(*p);
        if (status == 200)
            odrysuj();
        ExpImpXML::PokazWynikImportu(status);
        return status;
    }
    if (akcja == kEksportujZmieniony || akcja == kEksportujLokalny)
        return eksportuj({p});
    // The caption of a synchronised plan ends here, as does any unknown text.
    return -1;
}

int TPlanyTrasDef_ListaSynchroLogika::EksportujWybrane(const std::vector<int> &zaznaczone)
{
    // Busy is tested before the question, so the user is not asked to confirm an export that would
    // be refused.
    if (m_zajety || !Robocze::Potwierdz())
        return -1;
    ZajetoscListySynchro zajety(m_zajety);
    std::vector<int> wiersze = zaznaczone;
    // Puts the plans in row order and sends each one once: a selection of 4, 1, 4 becomes 1, 4.
    // Rows without a plan drop out in the loop below.
    std::sort(wiersze.begin(), wiersze.end());
    wiersze.erase(std::unique(wiersze.begin(), wiersze.end()), wiersze.end());
    std::vector<TRekBXML_PlanTras *> plany;
    for (int w : wiersze)
        if (TRekBXML_PlanTras *p = Wiersz(w))
            plany.push_back(p);
    return eksportuj(plany);
}
