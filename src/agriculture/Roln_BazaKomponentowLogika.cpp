/*
 * Keeps the implements table of the agricultural components editor in step with its sources and
 * lists the implements of one vehicle. Choosing a vehicle sets m_sn, reloads and rebuilds the
 * table, then refills m_lista with the rows of that serial number. The list points into the table,
 * so each reload has to be followed by a refill before the list is used. Width edits go straight
 * to the table row and its file, while export and import pass through a confirmation and end in a
 * message chosen by status.
 */
#include "agriculture/Roln_BazaKomponentowLogika.h"

#include "agriculture/ExcLog.h"
#include "agriculture/Funkcje.h"
#include "core/DateTime.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/ExpImpXML.h"
#include "tables/TabeleWspolne.h"

#include <exception>

namespace {

const QString kRolnBazaPlikLogu = QStringLiteral("Excn.log");

void rolnBazaKomunikat(const ExpImpXML::TKomunikat &k)
{
    Robocze::Komunikat(k.tekst, k.tytul);
}

} // namespace

TRoln_BazaKomponentowLogika::TRoln_BazaKomponentowLogika(const QString &folderTabel,
                                                         const QString &folderLogu)
    : m_tabela(std::make_unique<TOQarn_BXML_KompRolnicze>(nullptr, folderTabel))
    , m_folderLogu(folderLogu)
{
    // The default sources read the global pointers at each call, not here, so a table or base put
    // in place after construction is still found.
    Komponenty = [] {
        return std::shared_ptr<const TOBXML_Komponenty>(glowny::TabelaKomponentow);
    };
    Baza = [] {
        return static_cast<const TOWarstwaBaz *>(OWarstwaBaz);
    };
    // The name cache is asked first, then the vehicle base; with neither the serial number is 0.
    SNPojazdu = [](std::int32_t id) -> std::int32_t {
        if (OCacheDanychB)
            return OCacheDanychB->SNPojazdu(id);
        return OWarstwaBaz ? OWarstwaBaz->SNPojazdu(id) : 0;
    };
    NazwaPojazdu = [](std::int32_t id) -> QString {
        if (OCacheDanychB)
            return OCacheDanychB->NazwaPojazdu(id);
        const TRekWBPojazd *p = OWarstwaBaz ? OWarstwaBaz->PojazdWgId(id) : nullptr;
        return p ? p->Nazwa : QString();
    };
}

// Defined here because the header only forward-declares the type held by m_pusteWejscia, and
// destroying a unique_ptr needs the complete type.
TRoln_BazaKomponentowLogika::~TRoln_BazaKomponentowLogika() = default;

void TRoln_BazaKomponentowLogika::rebuild()
{
    const TOBXML_WejsciaWirtualne *wejscia = m_wejscia;
    if (!wejscia) {
        // no virtual inputs given: the components alone make the implements
        if (!m_pusteWejscia)
            m_pusteWejscia = std::make_unique<TOBXML_WejsciaWirtualne>();
        wejscia = m_pusteWejscia.get();
    }
    // the shared table is held for the rebuild: a background reload may put another in its place
    const std::shared_ptr<const TOBXML_Komponenty> komponenty = Komponenty ? Komponenty() : nullptr;
    Qarn_Funkcje::OdbudujKomponentyRolnicze(*wejscia, *m_tabela, komponenty.get(), m_folderLogu,
                                            Baza ? Baza() : nullptr);
}

// Does not touch m_lista, so the caller has to run PokazPrzyrzady afterwards, as Pokaz,
// WybierzPojazd and Importuj do.
void TRoln_BazaKomponentowLogika::WczytajIOdbuduj()
{
    // a missing or unreadable file leaves an empty table, which the rebuild fills anew
    m_tabela->Wczytaj();
    rebuild();
}

void TRoln_BazaKomponentowLogika::Pokaz()
{
    m_idPojazdu = 0;
    m_sn = -1;
    m_nazwaPojazdu.clear();
    WczytajIOdbuduj();
    PokazPrzyrzady(m_sn);
}

bool TRoln_BazaKomponentowLogika::WybierzPojazd(std::int32_t id)
{
    if (id <= 0)
        return false;
    m_idPojazdu = id;
    m_nazwaPojazdu = NazwaPojazdu ? NazwaPojazdu(id) : QString();
    // Without a lookup function the serial number becomes 0, which still counts as a chosen
    // vehicle, since PojazdWybrany tests only for -1.
    m_sn = SNPojazdu ? SNPojazdu(id) : 0;
    WczytajIOdbuduj();
    PokazPrzyrzady(m_sn);
    return true;
}

void TRoln_BazaKomponentowLogika::PokazPrzyrzady(std::int32_t sn)
{
    // Cleared outside the try block: if the walk throws, the exception is logged and the list
    // holds just the entries gathered until then, none from the previous vehicle.
    m_lista.clear();
    try {
        for (const auto &r : m_tabela->Rekordy)
            if (r->SN == sn)
                m_lista.push_back({r->XID, QString::number(r->szerokosc), r->NAZWA, r.get()});
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(m_folderLogu, kRolnBazaPlikLogu, e);
    }
}

std::optional<QString> TRoln_BazaKomponentowLogika::SzerokoscPrzyrzadu(const QString &nazwa) const
{
    const int i = m_tabela->IndeksPrzyrzadu(m_sn, nazwa);
    // An unknown implement is told apart from one whose width is 0, which returns the text "0".
    if (i < 0)
        return std::nullopt;
    return QString::number(m_tabela->Rekord(i)->szerokosc);
}

bool TRoln_BazaKomponentowLogika::ZapiszSzerokosc(const QString &nazwa, const QString &tekst,
                                                  QString &nowyTekst)
{
    const int i = m_tabela->IndeksPrzyrzadu(m_sn, nazwa);
    if (i < 0) {
        Robocze::Komunikat(QStringLiteral("Dane nie zostały zapisane"), QStringLiteral("Błąd"));
        return false;
    }
    TRekKompRolniczy *r = m_tabela->Rekord(i);
    bool ok = false;
    // Blanks around the number are ignored and only whole numbers read: " 320 " stores 320, while
    // "3,5", "12a" and an empty text store 0.
    const int szerokosc = tekst.trimmed().toInt(&ok);
    r->szerokosc = ok ? szerokosc : 0;
    r->XMODDATA = velmo::now();
    // Sorting can move the row to another index, so from here on the code uses the pointer r and
    // no longer i.
    m_tabela->Sortuj();
    // a width that never reached the file is not reported as saved
    if (!m_tabela->Zapisz()) {
        Robocze::Komunikat(QStringLiteral("Dane nie zostały zapisane"), QStringLiteral("Błąd"));
        return false;
    }
    nowyTekst = QString::number(r->szerokosc);
    // The entry is matched by its table row, not by name, so the grid shows the stored number
    // rather than the typed text: "abc" turns into "0".
    for (TRekKomponenty &e : m_lista)
        if (e.Wiersz == r)
            e.Szerokosc = nowyTekst;
    return true;
}

int TRoln_BazaKomponentowLogika::Eksportuj()
{
    if (m_tabela->LiczbaRekordow() == 0) {
        Robocze::Komunikat(QStringLiteral("Lista jest pusta"), QStringLiteral("Błąd"));
        return -1;
    }
    if (!Robocze::Potwierdz())
        return -1;
    int status = 0;
    try {
        // Any exception becomes status 0, so a failed transfer takes the same path to the message
        // as a returned status.
        status = m_tabela->WyslijNaSerwer(nullptr);
    } catch (...) {
        status = 0;
    }
    if (const auto k = ExpImpXML::KomunikatEksportu(status))
        rolnBazaKomunikat(*k);
    return status;
}

int TRoln_BazaKomponentowLogika::Importuj()
{
    if (!Robocze::Potwierdz())
        return -1;
    int status = 0;
    try {
        status = m_tabela->PobierzZmianyZSerwera(QString(), 0, 0);
    } catch (...) {
        status = 0;
    }
    if (status == 200) {
        WczytajIOdbuduj();
        // m_sn survives the reload, so the same vehicle is listed again, now with pointers to the
        // new rows, before the callback reads the list.
        PokazPrzyrzady(m_sn);
        if (PoOdswiezeniuListy)
            PoOdswiezeniuListy();
    }
    rolnBazaKomunikat(ExpImpXML::KomunikatImportu(status));
    return status;
}
