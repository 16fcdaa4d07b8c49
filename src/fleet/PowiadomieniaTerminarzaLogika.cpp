/*
 * Works out which undone entries of the schedule table are due for a reminder and keeps the list
 * of postponed ones. PrzeladujGdyTrzeba has to run first, because SprawdzTerminy and
 * OznaczWykonane give nothing until it has made m_tabela. A pass of SprawdzTerminy copies the
 * vehicle states into m_stany, indexes them by SN, tests the rows whose I_SW is 0 and drops those
 * held back by Wstrzymania. That list is filled from its file at construction and written out
 * again by Odloz.
 */
#include "fleet/PowiadomieniaTerminarzaLogika.h"

#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "server/TransmisjaDev.h"
#include "tables/OgolnaBazaXML.h"

#include <QFile>

namespace velmo::terminarz {

std::int32_t GodzinyOdlozenia(const QString &tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    // The whole text has to be a number: " 6 " gives 6, while "6h" gives 0.
    return ok ? n : 0;
}

void TIndeksStanowSN::Zbuduj(const std::vector<TRekZdarzenieStare> &stany)
{
    // At least two slots per state, so that probing meets an empty one and stops: 8 states keep 16
    // slots, 9 need 18 and get 32. A power of two lets m_maska stand in for a modulo.
    std::size_t rozmiar = 16;
    while (rozmiar < stany.size() * 2)
        rozmiar *= 2;
    m_maska = rozmiar - 1;
    m_miejsca.assign(rozmiar, -1);
    m_klucze.assign(rozmiar, 0);
    for (std::size_t i = 0; i < stany.size(); ++i) {
        const std::int32_t sn = stany[i].SN();
        std::size_t m = miejsce(sn);
        while (m_miejsca[m] >= 0 && m_klucze[m] != sn)
            m = (m + 1) & m_maska;
        if (m_miejsca[m] < 0) { // the first state of the SN stays
            m_miejsca[m] = std::int32_t(i);
            m_klucze[m] = sn;
        }
    }
}

// `stany` must be the same unchanged list that Zbuduj was given, since the index stores only
// positions; the returned pointer lives no longer than that list's contents.
const TRekZdarzenieStare *TIndeksStanowSN::Znajdz(const std::vector<TRekZdarzenieStare> &stany,
                                                  std::int32_t sn) const
{
    if (m_miejsca.empty())
        return nullptr;
    for (std::size_t m = miejsce(sn); m_miejsca[m] >= 0; m = (m + 1) & m_maska)
        if (m_klucze[m] == sn)
            return &stany[std::size_t(m_miejsca[m])];
    return nullptr;
}

std::size_t TIndeksStanowSN::miejsce(std::int32_t sn) const
{
    // The unsigned type makes the product wrap in a defined way, also for a negative SN.
    return std::size_t(std::uint32_t(sn) * 2654435761u) & m_maska;
}

TPowiadomieniaTerminarzaLogika::TPowiadomieniaTerminarzaLogika(TUslugi uslugi)
    : m_uslugi(std::move(uslugi))
{
    // Needs m_uslugi already in place, because the load compares each line with Teraz().
    WczytajWstrzymania();
}

TDateTime TPowiadomieniaTerminarzaLogika::Teraz() const
{
    return m_uslugi.teraz ? m_uslugi.teraz() : velmo::now();
}

void TPowiadomieniaTerminarzaLogika::wczytajTabele()
{
    if (!m_tabela)
        m_tabela = std::make_unique<TOBXML_GrafikPoj>(nullptr, m_uslugi.folder);
    m_tabela->UsunWszystkie();
    m_tabela->Wczytaj();
}

void TPowiadomieniaTerminarzaLogika::PrzeladujGdyTrzeba()
{
    if (!DoPrzeladowania)
        return;
    DoPrzeladowania = false;
    wczytajTabele();
}

void TPowiadomieniaTerminarzaLogika::WczytajWstrzymania()
{
    Wstrzymania.clear();
    const QString plik = programPath(QString::fromLatin1(kPlikWstrzyman));
    QStringList linie;
    if (!QFile::exists(plik) || !czytajLinieCp1250(plik, linie))
        return;
    const TDateTime teraz = Teraz();
    for (const QString &l : linie) {
        const qsizetype p1 = l.indexOf(QLatin1Char(';'));
        if (p1 < 0)
            continue;
        bool ok = false;
        const std::int32_t xid = l.left(p1).toInt(&ok);
        const qsizetype p2 = l.indexOf(QLatin1Char(';'), p1 + 1);
        if (!ok || xid == 0 || p2 < 0)
            continue;
        // For "17;", 19 characters of date and time, and ";", p1 is 2 and p2 is 22, so mid(3, 19)
        // is read.
        const TDateTime czas = Robocze::TekstNaDataCzas(l.mid(p1 + 1, p2 - p1 - 1).toLatin1());
        // Expired lines are left out here, so the next ZapiszWstrzymania also drops them from the
        // file.
        if (czas == 0 || czas <= teraz)
            continue;
        Wstrzymania.push_back({xid, czas});
    }
}

bool TPowiadomieniaTerminarzaLogika::ZapiszWstrzymania() const
{
    // The closing ";" of each line matters: WczytajWstrzymania skips a line without a second one.
    QStringList linie;
    for (const TRekWstrzymaniePowiad &w : Wstrzymania)
        linie << QString::number(w.XID) + QLatin1Char(';')
                         + QString::fromLatin1(Robocze::DataCzasTekst(w.Do)) + QLatin1Char(';');
    const QString plik = programPath(QString::fromLatin1(kPlikWstrzyman));
    if (zapiszLinieCp1250(plik, linie))
        return true;
    TraceBledow(QStringLiteral("Błąd zapisu pliku ") + plik);
    return false;
}

bool TPowiadomieniaTerminarzaLogika::Odloz(std::int32_t xid, std::int32_t godziny)
{
    // TDateTime counts days, so 6 hours add 0.25; dividing by an integer 24 would add 0. Older
    // postponements of the same XID stay in the list, and the latest moment decides.
    Wstrzymania.push_back({xid, Teraz() + godziny / 24.0});
    return ZapiszWstrzymania();
}

bool TPowiadomieniaTerminarzaLogika::CzyWstrzymane(std::int32_t xid, TDateTime teraz) const
{
    for (const TRekWstrzymaniePowiad &w : Wstrzymania)
        if (w.XID == xid && w.Do > teraz)
            return true;
    return false;
}

std::vector<TPowodPowiadomienia> TPowiadomieniaTerminarzaLogika::SprawdzTerminy(TDateTime teraz)
{
    std::vector<TPowodPowiadomienia> wynik;
    if (!m_tabela)
        return wynik;
    m_stany.clear();
    if (m_uslugi.stany)
        m_uslugi.stany(m_stany);
    else if (OTransmisjaDev)
        OTransmisjaDev->KopiaStanowPojazdow(m_stany);
    // the first state of each SN, as a walk of the copy would find it
    m_indeks.Zbuduj(m_stany);
    for (const auto &r : m_tabela->Rekordy) {
        if (r->I_SW != 0)
            continue;
        QString powod;
        // An I_PT of 48 reminds from two days before DATA. When this rule is not met, the odometer
        // rule still gets its turn.
        if (r->I_PT > 0 && r->DATA - r->I_PT / 24.0 <= teraz) {
            powod = QStringLiteral("Dnia: ") + QString::fromLatin1(Robocze::DataTekst(r->DATA));
        } else if (r->I_PL > 0) {
            const TRekZdarzenieStare *s = m_indeks.Znajdz(m_stany, r->SN);
            // With I_LK 100000 and I_PL 500 the reminder starts at 99500.
            if (s && s->Czas() != 0 && s->LL() >= r->I_LK - r->I_PL)
                powod = QStringLiteral("Przebieg: ") + QString::number(s->LL())
                        + QStringLiteral("km");
        }
        if (powod.isEmpty() || CzyWstrzymane(r->XID, teraz))
            continue;
        wynik.push_back({r->XID, r->SN, r->S_AK, powod});
    }
    // m_indeks now points into an emptied list; the next pass rebuilds it before any lookup.
    m_stany.clear();
    return wynik;
}

bool TPowiadomieniaTerminarzaLogika::OznaczWykonane(std::int32_t xid)
{
    if (!m_tabela)
        return false;
    // the schedule window may have saved a change within the minute: its file is the newer copy
    wczytajTabele();
    for (const auto &r : m_tabela->Rekordy) {
        if (r->XID != xid)
            continue;
        r->I_SW = 1;
        r->XMODDATA = TOOgolnaBazaXML::CzasZmiany();
        return m_tabela->Zapisz();
    }
    return false;
}

} // namespace velmo::terminarz
