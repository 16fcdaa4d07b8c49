/*
 * Runs the fuel price editor's work on its own table and keeps a separate list of row copies for
 * display. Edits go to the table first and are then copied to the matching rows, or the rows are
 * refilled as a whole. Records are looked up again by name or id for each operation, because
 * sorting and deleting move positions. Exchanges with the server turn an exception into status 0,
 * so that one path picks the message for success and failure.
 */
#include "agriculture/CenyPaliwaRolniczeLogika.h"

#include "agriculture/ExcLog.h"
#include "core/DateTime.h"
#include "core/RoboczeKomunikaty.h"
#include "tables/ExpImpXML.h"

#include <QLocale>

#include <cmath>
#include <exception>

namespace {

const QString kCenyPaliwaPlikLogu = QStringLiteral("Excn.log");

} // namespace

TRoln_BazaCenPaliwaLogika::TRoln_BazaCenPaliwaLogika(const QString &folderTabel,
                                                     const QString &folderLogu)
    : m_tabela(std::make_unique<TOQarn_BXML_CenaPaliwaRolnicze>(nullptr, folderTabel))
    , m_folderLogu(folderLogu)
{}

TRoln_BazaCenPaliwaLogika::~TRoln_BazaCenPaliwaLogika() = default;

double TRoln_BazaCenPaliwaLogika::CenaZTekstu(const QString &tekst)
{
    bool ok = false;
    // Text such as "inf" can parse as a number, hence the extra finiteness test: "5.49" gives
    // 5.49, "abc" and "inf" give 0.
    const double v = QLocale::c().toDouble(tekst.trimmed(), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString TRoln_BazaCenPaliwaLogika::TekstCeny(double cena)
{
    // The shortest form that reads back as the same double, so 0.1 shows as "0.1" and not with a
    // tail of digits.
    return QString::number(cena, 'g', QLocale::FloatingPointShortest);
}

void TRoln_BazaCenPaliwaLogika::Wczytaj()
{
    m_tabela->Wczytaj();
    OdswiezWiersze();
}

void TRoln_BazaCenPaliwaLogika::OdswiezWiersze()
{
    // Cleared before the try block: after a failure the list holds only the rows copied so far,
    // never old rows mixed with new ones.
    m_lista.clear();
    try {
        m_lista.reserve(m_tabela->Rekordy.size());
        for (const auto &r : m_tabela->Rekordy)
            m_lista.push_back({r->XID, r->NAZWA, r->dataZakupu, r->cena});
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(m_folderLogu, kCenyPaliwaPlikLogu, e);
    }
}

bool TRoln_BazaCenPaliwaLogika::ZapiszWpis(const QString &nazwa, TDateTime dataZakupu,
                                           const QString &cena)
{
    const int i = m_tabela->IndeksNazwy(nazwa);
    if (i < 0) {
        Robocze::Komunikat(QStringLiteral("Dane nie zostały zapisane"), QStringLiteral("Błąd"));
        return false;
    }
    TRekCenaPaliwaRolnicze *r = m_tabela->Rekord(i);
    r->dataZakupu = dataZakupu;
    r->cena = CenaZTekstu(cena);
    // The stamp marks the time of this edit and is set before the save, so it reaches the file
    // together with the new values.
    r->XMODDATA = velmo::now();
    m_tabela->Sortuj();
    // The rows are matched by id, since the sort may have changed the table's order. They keep
    // their own order until the next refill.
    for (TRekCenyPaliwa &w : m_lista)
        if (w.XID == r->XID) {
            w.DataZakupu = r->dataZakupu;
            w.Cena = r->cena;
        }
    // an entry that never reached the file is not reported as saved
    if (!m_tabela->Zapisz()) {
        Robocze::Komunikat(QStringLiteral("Dane nie zostały zapisane"), QStringLiteral("Błąd"));
        return false;
    }
    return true;
}

std::int32_t TRoln_BazaCenPaliwaLogika::Dodaj(TDateTime dataZakupu, const QString &cena)
{
    auto r = m_tabela->NowyRekord();
    r->SN = 1;
    r->DATA = velmo::now();
    r->XID = m_tabela->NowyIdLokalny();
    r->NAZWA = QString::fromLatin1(velmo::tekstDaty(r->DATA)).left(velmo::kNazwaNaglowka);
    // the name is the entry's key: two entries added within one second would share it and the
    // second's edits would land in the first, so the stamp moves on to a free second
    while (m_tabela->IndeksNazwy(r->NAZWA) >= 0) {
        // Date and name move together, so the name stays the text of DATA. With 10:00:05 and
        // 10:00:06 taken, the entry gets 10:00:07.
        r->DATA += velmo::kSekunda;
        r->NAZWA = QString::fromLatin1(velmo::tekstDaty(r->DATA)).left(velmo::kNazwaNaglowka);
    }
    r->dataZakupu = dataZakupu;
    r->cena = CenaZTekstu(cena);
    // The row is copied before the record is handed over: after the move below, r is empty.
    m_lista.push_back({r->XID, r->NAZWA, r->dataZakupu, r->cena});
    return m_tabela->Dodaj(std::move(r))->XID;
}

bool TRoln_BazaCenPaliwaLogika::Usun(const std::vector<std::int32_t> &ids)
{
    bool usuniete = false;
    try {
        // Both flags live outside the loop, so the question comes at most once per call and its
        // answer holds for the remaining ids.
        bool zapytano = false, naSerwerze = false;
        for (std::int32_t id : ids) {
            // Looked up anew for each id, because the removal and sort of the previous round shift
            // positions. An id no longer in the table is skipped.
            const int i = m_tabela->IndeksXID(id);
            if (i < 0)
                continue;
            TRekCenaPaliwaRolnicze *r = m_tabela->Rekord(i);
            // Local ids are negative, so entries that exist only here are deleted without a
            // question. Declining the question still deletes the entry locally.
            if (r->XID > 0) {
                if (!zapytano) {
                    naSerwerze = Robocze::Potwierdz(QStringLiteral("Czy usunąć również z serwera?"));
                    zapytano = true;
                }
                if (naSerwerze) {
                    const int status = m_tabela->UsunNaSerwerze({r});
                    if (status != 200) {
                        Robocze::Komunikat(QStringLiteral("Błąd: ") + QString::number(status),
                                           QStringLiteral("Error"));
                        // Leaves this entry and the ids after it in the table.
                        break;
                    }
                }
            }
            m_tabela->Usun(i);
            m_tabela->Sortuj();
            usuniete = true;
        }
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(m_folderLogu, kCenyPaliwaPlikLogu, e);
    }
    // also after a failed server deletion: the entries removed before it leave the file and the
    // rows at once
    if (usuniete)
        m_tabela->Zapisz();
    OdswiezWiersze();
    return usuniete;
}

int TRoln_BazaCenPaliwaLogika::Eksportuj()
{
    if (m_tabela->LiczbaRekordow() == 0) {
        Robocze::Komunikat(QStringLiteral("Lista jest pusta"), QStringLiteral("Błąd"));
        return -1;
    }
    if (!Robocze::Potwierdz())
        return -1;
    int status = 0;
    try {
        // Borrowed pointers for the duration of the call; the table still owns the records.
        std::vector<TRekCenaPaliwaRolnicze *> wszystkie;
        for (const auto &r : m_tabela->Rekordy)
            wszystkie.push_back(r.get());
        status = m_tabela->WyslijNaSerwer(&wszystkie);
    } catch (...) {
        status = 0;
    }
    if (const auto k = ExpImpXML::KomunikatEksportu(status))
        Robocze::Komunikat(k->tekst, k->tytul);
    OdswiezWiersze(); // ids taken from the server
    return status;
}

int TRoln_BazaCenPaliwaLogika::Importuj()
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
        // The table is read from its file again before the callback runs, so the callback already
        // sees the new rows.
        Wczytaj();
        if (PoOdswiezeniuListy)
            PoOdswiezeniuListy();
    }
    const ExpImpXML::TKomunikat k = ExpImpXML::KomunikatImportu(status);
    Robocze::Komunikat(k.tekst, k.tytul);
    return status;
}
