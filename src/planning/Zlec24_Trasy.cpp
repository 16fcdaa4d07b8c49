/*
 * Carries out the route commands of the daily orders. A command builds its own route table beside
 * the orders file, lets the user pick, name or edit a route through the supplied windows, and
 * returns true only when ZapiszTrasy has stored the result. Editing a stored route goes one step
 * further: after the save its points can be copied into recent orders of the shared orders table.
 * That copy must also respect an order which is open in the editor with unconfirmed changes.
 */
#include "planning/Zlec24_Trasy.h"

#include "core/RoboczeKomunikaty.h"
#include "platform/UiServices.h"

#include <QFileInfo>

#include <cmath>
#include <utility>

// The orders table and the sub-licences are kept as references, so both must outlive this object.
TZlec24Trasy::TZlec24Trasy(TOBXML_Zlec24_Zlec &zlecenia,
                           const std::vector<TRekSublicencja> &sublicencje, TZlec24OknaTras okna)
    : m_zlecenia(zlecenia)
    , m_sublicencje(sublicencje)
    , m_okna(std::move(okna))
{}

QString TZlec24Trasy::KatalogTras() const
{
    // For orders in /d/z.xml this gives /d/, and for a bare file name it gives ./ instead.
    return QFileInfo(m_zlecenia.PlikXML).path() + QLatin1Char('/');
}

bool TZlec24Trasy::wczytaj(TOBXML_Zlec24_Trasy &tabela) const
{
    // a table whose files cannot be read refuses its save, so a command on it changes nothing
    return tabela.Wczytaj();
}

TDateTime TZlec24Trasy::dzis() const
{
    return Dzis ? Dzis() : velmo::now();
}

bool TZlec24Trasy::ZapiszTrasy(TOBXML_Zlec24_Trasy &tabela)
{
    if (tabela.Zapisz())
        return true;
    // The general reason stands unless a record breaks a length limit; the first such record
    // supplies the message.
    QString powod = QStringLiteral("Nie można zapisać pliku tras");
    for (const auto &r : tabela.Rekordy)
        if (const auto blad = TOBXML_Zlec24_Trasy::BladDlugosci(*r)) {
            powod = *blad;
            break;
        }
    Robocze::Komunikat(powod, QStringLiteral("Nie zapisano tras"));
    return false;
}

bool TZlec24Trasy::NowaTrasa()
{
    TOBXML_Zlec24_Trasy tabela(nullptr, KatalogTras());
    wczytaj(tabela);
    if (!m_okna.PodajTekst)
        return false;
    const std::optional<QString> nazwa = m_okna.PodajTekst(kPodajNazwe, QString(), kWpisywanaNazwa);
    if (!nazwa)
        return false;
    TRekBXML_Zlec24_Trasa *trasa = nullptr;
    const int i = tabela.IndeksNazwy(*nazwa);
    if (i < 0) {
        auto r = tabela.NowyRekord();
        r->NAZWA = nazwa->left(kNazwaTrasy);
        trasa = tabela.Dodaj(std::move(r));
    } else {
        // For a name already taken the command can turn into an edit of that route, but this path
        // does not offer its points to the orders as EdytujTrase does.
        if (!Robocze::Potwierdz(
                    QStringLiteral("Taka trasa już istnieje. Czy chcesz edytować istniejącą?")))
            return false;
        trasa = tabela.Rekord(i);
    }
    // a new route whose editor was cancelled goes with the table, unsaved
    if (!m_okna.EdytujTrase || !m_okna.EdytujTrase(*trasa, m_sublicencje, 'E'))
        return false;
    tabela.Sortuj();
    return ZapiszTrasy(tabela);
}

int TZlec24Trasy::wybierzTrase(TOBXML_Zlec24_Trasy &tabela) const
{
    if (!m_okna.WybierzTrase)
        return -1;
    const std::optional<QString> nazwa = m_okna.WybierzTrase();
    if (!nazwa)
        return -1;
    // Loaded only after a choice, so the index belongs to the table as just read. Callers must use
    // it before they sort or delete, because either can shift it.
    wczytaj(tabela);
    return tabela.IndeksNazwy(*nazwa);
}

bool TZlec24Trasy::EdycjaTras()
{
    TOBXML_Zlec24_Trasy tabela(nullptr, KatalogTras());
    const int i = wybierzTrase(tabela);
    if (i < 0)
        return false;
    return EdytujTrase(*tabela.Rekord(i), tabela);
}

bool TZlec24Trasy::EdytujTrase(TRekBXML_Zlec24_Trasa &trasa, TOBXML_Zlec24_Trasy &tabela)
{
    if (!m_okna.EdytujTrase || !m_okna.EdytujTrase(trasa, m_sublicencje, 'E'))
        return false;
    // The route is read again after this sort, so trasa must be a record of tabela, and sorting
    // must leave records at their addresses.
    tabela.Sortuj();
    // orders are offered only a route that is stored
    if (!ZapiszTrasy(tabela))
        return false;
    AktualizujTraseWZleceniach(trasa);
    // The answer reports the route's own save; a refused or failed update of the orders does not
    // alter it.
    return true;
}

std::vector<TRekBXML_Zlec24_Zlec *> TZlec24Trasy::ZleceniaTrasy(const QString &nazwa) const
{
    // Whole days are compared. At 45000.6 the limit is 44999, so an order dated 44999.3 is
    // included and one dated 44998.9 is not.
    const double wczoraj = std::floor(dzis()) - 1;
    std::vector<TRekBXML_Zlec24_Zlec *> wynik;
    for (const auto &z : m_zlecenia.Rekordy)
        if (std::floor(z->DATA) >= wczoraj && z->S_NTR == nazwa)
            wynik.push_back(z.get());
    return wynik;
}

int TZlec24Trasy::AktualizujTraseWZleceniach(const TRekBXML_Zlec24_Trasa &trasa)
{
    const std::vector<TRekBXML_Zlec24_Zlec *> zlecenia = ZleceniaTrasy(trasa.NAZWA);
    // Zero is returned for three outcomes: no matching order, a refused question and a failed
    // save.
    if (zlecenia.empty())
        return 0;
    if (!Robocze::Potwierdz(
                QStringLiteral("Istnieje: ") + QString::number(zlecenia.size())
                + QStringLiteral(" zleceń zawierających tę trasę. Czy uaktualnić teraz trasę "
                                 "w tych zleceniach?")))
        return 0;
    // One stamp serves the whole update. XMODDATA is the value DoEksportu compares with XDATA to
    // decide that an order must be sent.
    const TDateTime teraz = TOOgolnaBazaXML::CzasZmiany();
    for (TRekBXML_Zlec24_Zlec *z : zlecenia) {
        z->Punkty = trasa.Punkty;
        z->XMODDATA = teraz;
        // Both forms of the open order get the points, so they remain whether the editor's changes
        // are kept or thrown away.
        if (z == Edytowane && EdytowaneZapisane) {
            EdytowaneZapisane->Punkty = trasa.Punkty;
            EdytowaneZapisane->XMODDATA = teraz;
        }
    }
    m_zlecenia.Sortuj();
    // the order open in the editor is written as stored, its picks stay in memory only
    const bool zamiana = Edytowane && EdytowaneZapisane && m_zlecenia.IndeksRekordu(Edytowane) >= 0;
    // The contents are swapped, not the pointers, so the table's own record holds the stored form
    // during the save. The index test above leaves out an order that is no longer in the table.
    if (zamiana)
        std::swap(*Edytowane, *EdytowaneZapisane);
    const bool zapisano = m_zlecenia.Zapisz();
    // Swapped back before the result is examined, so a failed save also leaves the editor with its
    // picks.
    if (zamiana)
        std::swap(*Edytowane, *EdytowaneZapisane);
    if (!zapisano) {
        QString powod = QStringLiteral("Nie można zapisać pliku zleceń");
        for (TRekBXML_Zlec24_Zlec *z : zlecenia)
            if (const auto blad = TOBXML_Zlec24_Zlec::BladDlugosci(*z)) {
                powod = *blad;
                break;
            }
        Robocze::Komunikat(powod, QStringLiteral("Nie zapisano zleceń"));
        return 0;
    }
    Robocze::KomunikatOkna(0, 0,
                           QStringLiteral("Aktualizacja tras wykonana pomyślnie. Należy przesłać "
                                          "zaktualizowane zlecenia na serwer"),
                           QStringLiteral("Uwaga"));
    return int(zlecenia.size());
}

bool TZlec24Trasy::UsunTrase()
{
    TOBXML_Zlec24_Trasy tabela(nullptr, KatalogTras());
    const int i = wybierzTrase(tabela);
    if (i < 0)
        return false;
    // Deleted before sorting, while the index still points at the picked route.
    tabela.Usun(i);
    tabela.Sortuj();
    return ZapiszTrasy(tabela);
}

std::optional<QString> TZlec24Trasy::PodajNazweNowejTrasy(const QString &proponowana,
                                                          const TOBXML_Zlec24_Trasy &tabela)
{
    if (!m_okna.PodajTekst)
        return std::nullopt;
    // Each round offers the original proposal again, not the rejected text. NowaTrasaNaPodstawie
    // proposes the source route's name, which is taken, so accepting it unchanged leads to another
    // round.
    for (;;) {
        const std::optional<QString> nazwa
                = m_okna.PodajTekst(kPodajNazwe, proponowana, kWpisywanaNazwa);
        if (!nazwa)
            return std::nullopt;
        if (tabela.IndeksNazwy(*nazwa) < 0)
            return nazwa;
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Taka trasa już istnieje. Podaj inną nazwę"),
                               QStringLiteral("Uwaga"));
    }
}

bool TZlec24Trasy::NowaTrasaNaPodstawie()
{
    TOBXML_Zlec24_Trasy tabela(nullptr, KatalogTras());
    const int i = wybierzTrase(tabela);
    if (i < 0)
        return false;
    const std::optional<QString> nazwa = PodajNazweNowejTrasy(tabela.Rekord(i)->NAZWA, tabela);
    if (!nazwa)
        return false;
    auto r = tabela.NowyRekord();
    r->NAZWA = nazwa->left(kNazwaTrasy);
    // The lists are copied before Dodaj, while index i still surely means the source route.
    TOBXML_Zlec24_Trasy::KopiujListy(*r, *tabela.Rekord(i));
    TRekBXML_Zlec24_Trasa *trasa = tabela.Dodaj(std::move(r));
    if (m_okna.EdytujTrase)
        m_okna.EdytujTrase(*trasa, m_sublicencje, 'E');
    // the copy is kept whatever the editor answered
    tabela.Sortuj();
    return ZapiszTrasy(tabela);
}

bool TZlec24Trasy::DodajTraseZeZlecenia(TOBXML_Zlec24_Trasy &tabela, const TRekBXML_Zlec24_Zlec &z)
{
    // Routes added earlier in the same import are found here too. Orders naming A, B, A add two
    // routes, and A keeps the points of its first order.
    if (tabela.IndeksNazwy(z.S_NTR) >= 0)
        return false;
    auto r = tabela.NowyRekord();
    r->NAZWA = z.S_NTR.left(kNazwaTrasy);
    r->Punkty = z.Punkty;
    tabela.Dodaj(std::move(r));
    tabela.Sortuj();
    return true;
}

bool TZlec24Trasy::ImportTras()
{
    TOBXML_Zlec24_Trasy tabela(nullptr, KatalogTras());
    wczytaj(tabela);
    velmo::ui().progressShow(QStringLiteral("Trwa import tras ze zleceń..."),
                             m_zlecenia.LiczbaRekordow());
    {
        // the bar goes away however the loop ends
        struct Ukryj
        {
            // The inner block ends before ZapiszTrasy, so the bar is gone when a failed save shows
            // its message.
            ~Ukryj() { velmo::ui().progressHide(); }
        } ukryj;
        for (const auto &z : m_zlecenia.Rekordy) {
            DodajTraseZeZlecenia(tabela, *z);
            // Stepped for each order, whether it added a route or not, to match the total given to
            // progressShow.
            velmo::ui().progressStep(1);
        }
    }
    return ZapiszTrasy(tabela);
}
