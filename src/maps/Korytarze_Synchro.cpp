/*
 * Runs a window that lists corridors, lets the user mark rows with the mouse, and exports, imports
 * or deletes them through the table's server calls. The marks live in the table's records, while
 * the sorted list holds plain pointers to those records and turns row numbers into them. Pokaz
 * builds that list, so it has to run before rows are used and again after records are added or
 * removed; import and deletion both end with it. Changes to marks are announced through the
 * WierszeZmienione callback.
 */
#include "maps/Korytarze_Synchro.h"

#include "core/RoboczeKomunikaty.h"
#include "platform/UiServices.h"
#include "tables/BXML_Korytarze.h"
#include "tables/ExpImpXML.h"

#include <QCoreApplication>

#include <algorithm>

TKorytarzeSynchroLogika::TKorytarzeSynchroLogika(TOBXML_Korytarze &tabela, TUslugi uslugi)
    : m_tabela(tabela)
    , m_uslugi(std::move(uslugi))
{
    // A handler passed in by the caller is kept; an empty one falls back to the table. The
    // fallbacks capture this, so a copied or moved object would still call through the old one.
    if (!m_uslugi.eksportuj)
        m_uslugi.eksportuj = [this](const std::vector<TRekBXML_Korytarz *> &g) {
            return m_tabela.WyslijNaSerwer(&g);
        };
    if (!m_uslugi.importuj)
        m_uslugi.importuj = [this] { return m_tabela.PobierzZmianyZSerwera(QString(), 0, 0); };
    if (!m_uslugi.usun)
        m_uslugi.usun = [this](const std::vector<TRekBXML_Korytarz *> &l) {
            return m_tabela.UsunNaSerwerzePaczkami(l);
        };
}

bool TKorytarzeSynchroLogika::Niezsynchronizowany(const TRekBXML_Korytarz &r)
{
    // Equal dates count as synchronised: XMODDATA 5 with XDATA 5 and XID 7 gives false, while XID
    // -3 gives true whatever the dates are.
    return r.XMODDATA > r.XDATA || r.XID < 0;
}

void TKorytarzeSynchroLogika::zmienione()
{
    if (WierszeZmienione)
        WierszeZmienione();
}

// Rebuilds the list from the table, clears the marks and resets the mouse state, so a selection is
// ignored until the next press.
void TKorytarzeSynchroLogika::Pokaz()
{
    m_lista.clear();
    m_lista.reserve(std::size_t(m_tabela.LiczbaRekordow()));
    for (const auto &r : m_tabela.Rekordy) {
        r->Zaznaczony = 0;
        m_lista.push_back(r.get());
    }
    // the names' bytes, case-sensitive, as the table stores them
    std::vector<std::pair<QByteArray, TRekBXML_Korytarz *>> klucze;
    // The UTF-8 keys are made once per record rather than in each comparison. The stable sort
    // keeps corridors with equal names in table order.
    klucze.reserve(m_lista.size());
    for (TRekBXML_Korytarz *r : m_lista)
        klucze.emplace_back(r->NAZWA.toUtf8(), r);
    std::stable_sort(klucze.begin(), klucze.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 0; i < klucze.size(); ++i)
        m_lista[i] = klucze[i].second;
    m_znaczenie = false;
    m_wcisniety = m_ostatni = -1;
    m_ostatniPrzelaczony = false;
    zmienione();
}

TRekBXML_Korytarz *TKorytarzeSynchroLogika::Wiersz(int wiersz) const
{
    // Row 0 is the heading, so row 1 maps to index 0; a row outside the list gives null, which
    // callers must check.
    if (wiersz < 1 || wiersz > int(m_lista.size()))
        return nullptr;
    return m_lista[std::size_t(wiersz - 1)];
}

QString TKorytarzeSynchroLogika::TekstKomorki(int wiersz) const
{
    if (wiersz == 0)
        return QStringLiteral("Nazwa");
    const TRekBXML_Korytarz *r = Wiersz(wiersz);
    return r ? r->NAZWA : QString();
}

velmo::TColor TKorytarzeSynchroLogika::TloWiersza(int wiersz) const
{
    const TRekBXML_Korytarz *r = Wiersz(wiersz);
    if (!r)
        return velmo::kolorRGB(255, 255, 255);
    const velmo::TColor c = Niezsynchronizowany(*r) ? velmo::kolorRGB(224, 252, 252)
                                                     : velmo::kolorRGB(255, 251, 240);
    if (!r->Zaznaczony)
        return c;
    // Multiplying before the integer division keeps the value from dropping to 0. A marked
    // unsynchronised row goes from (224, 252, 252) to (190, 214, 214).
    return velmo::kolorRGB(velmo::kolorR(c) * 85 / 100, velmo::kolorG(c) * 85 / 100,
                           velmo::kolorB(c) * 85 / 100);
}

void TKorytarzeSynchroLogika::ZaznaczNiezsynchronizowane()
{
    // Sets the mark both ways, so synchronised corridors marked earlier lose theirs.
    for (const auto &r : m_tabela.Rekordy)
        r->Zaznaczony = Niezsynchronizowany(*r) ? 1 : 0;
    zmienione();
}

void TKorytarzeSynchroLogika::ZaznaczWszystkie(bool zaznaczony)
{
    for (const auto &r : m_tabela.Rekordy)
        r->Zaznaczony = zaznaczony ? 1 : 0;
    zmienione();
}

void TKorytarzeSynchroLogika::Przelacz(int wiersz)
{
    if (TRekBXML_Korytarz *r = Wiersz(wiersz)) {
        r->Zaznaczony = r->Zaznaczony ? 0 : 1;
        zmienione();
    }
}

int TKorytarzeSynchroLogika::LiczbaZaznaczonych() const
{
    return int(std::count_if(m_tabela.Rekordy.begin(), m_tabela.Rekordy.end(),
                             [](const auto &r) { return r->Zaznaczony != 0; }));
}

void TKorytarzeSynchroLogika::MyszWcisnieta(bool prawy, int wiersz)
{
    // the right button selects the row first, judged with the state of the previous press
    if (prawy) {
        if (wybierz)
            wybierz(wiersz);
        else
            WyborWiersza(wiersz);
    }
    // Forgetting the last row makes the next selection count as a fresh one, even on the same row
    // as before.
    m_ostatni = -1;
    m_ostatniPrzelaczony = false;
    m_znaczenie = true;
    m_wcisniety = wiersz;
}

// Toggles marks as the selection moves after a press. Press on row 5: the first selection of 5
// just uses up m_wcisniety, a second one toggles it and a third does nothing. Moving on to 6
// toggles 6 at once, and returning to 5 toggles 5, because m_ostatni has changed.
void TKorytarzeSynchroLogika::WyborWiersza(int wiersz)
{
    if (!m_znaczenie || wiersz < 1)
        return;
    if (wiersz == m_ostatni) {
        if (!m_ostatniPrzelaczony) {
            m_ostatniPrzelaczony = true;
            Przelacz(wiersz);
        }
        return;
    }
    m_ostatni = wiersz;
    m_ostatniPrzelaczony = false;
    if (wiersz == m_wcisniety) {
        m_wcisniety = -1;
        return;
    }
    m_ostatniPrzelaczony = true;
    Przelacz(wiersz);
}

int TKorytarzeSynchroLogika::Eksportuj()
{
    std::vector<TRekBXML_Korytarz *> zaznaczone;
    for (const auto &r : m_tabela.Rekordy)
        if (r->Zaznaczony)
            zaznaczone.push_back(r.get());
    const int n = int(zaznaczone.size());
    velmo::ui().progressShow(QStringLiteral("Trwa synchronizacja..."), n / 33);
    QCoreApplication::processEvents();
    int wyeksportowane = 0;
    if (n > 0) {
        // the export may reorder the table: the groups are fixed before the first is sent
        for (int i = 0; i < n; i += kGrupaEksportu) {
            const std::vector<TRekBXML_Korytarz *> grupa(zaznaczone.begin() + i,
                                                         zaznaczone.begin() + std::min(n, i + kGrupaEksportu));
            // A group counts as a whole or not at all, and a failed one does not stop those after
            // it.
            if (m_uslugi.eksportuj(grupa) == 200)
                wyeksportowane += int(grupa.size());
            velmo::ui().progressStep(1);
            QCoreApplication::processEvents();
        }
    }
    velmo::ui().progressHide();
    if (zamknijDrugiPasek)
        zamknijDrugiPasek();
    if (wyeksportowane < n)
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie wyeksportowano wszystkich korytarzy: %1/%2")
                                       .arg(wyeksportowane)
                                       .arg(n),
                               QStringLiteral("Uwaga"));
    // Marks are cleared after failures too, so a retry needs the corridors marked again.
    ZaznaczWszystkie(false);
    return wyeksportowane;
}

void TKorytarzeSynchroLogika::Importuj()
{
    velmo::ui().progressShow(QStringLiteral("Trwa import"), 0);
    int status = 0;
    {
        // The destructor hides the progress bar at the end of this block, before a message can
        // appear, and also if the import throws.
        struct Ukryj
        {
            ~Ukryj() { velmo::ui().progressHide(); }
        } ukryj;
        status = m_uslugi.importuj();
    }
    if (status != 200) {
        const ExpImpXML::TKomunikat k = ExpImpXML::KomunikatImportu(status);
        Robocze::Komunikat(k.tekst, k.tytul);
    }
    // Runs after a failed import as well, so the rows match whatever the table now holds.
    Pokaz();
}

void TKorytarzeSynchroLogika::Usun()
{
    if (!Robocze::Potwierdz(QStringLiteral("Proszę potwierdzić")))
        return;
    std::vector<TRekBXML_Korytarz *> serwerowe;
    // Marked corridors without a positive XID skip the server call and are removed from the table
    // alone.
    for (const auto &r : m_tabela.Rekordy)
        if (r->Zaznaczony && r->XID > 0)
            serwerowe.push_back(r.get());
    if (!serwerowe.empty()) {
        const int usuniete = m_uslugi.usun(serwerowe);
        if (usuniete < int(serwerowe.size()))
            Robocze::KomunikatOkna(0, 0,
                                   QStringLiteral("Nie usunięto wszystkich korytarzy: %1/%2")
                                           .arg(usuniete)
                                           .arg(serwerowe.size()),
                                   QStringLiteral("Uwaga"));
    }
    // every marked corridor goes here, whatever the server answered
    m_tabela.UsunJesli([](const TRekBXML_Korytarz &r) { return r.Zaznaczony != 0; });
    m_tabela.Sortuj();
    if (!m_tabela.UsunPowtorzonePunktyIZapisz())
        Robocze::Komunikat(QStringLiteral("Nie można zapisać pliku korytarzy"), QStringLiteral("Uwaga"));
    // The list still has pointers from before the removal, so it must be rebuilt before any row is
    // read, even when saving failed.
    Pokaz();
}
