/*
 * Drives the list in which daily orders are marked and exchanged with the server. Pokaz takes the
 * records from the shared table, fills in vehicle names and calls Sortuj, which fixes the row
 * order that Tekst and Tlo then read by row number. Server calls go through replaceable functions
 * in m_uslugi. Deletion and import change the table itself, so both end in Pokaz, because the list
 * holds plain pointers to the table's records.
 */
#include "planning/Zlec24_Synchro.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QCoreApplication>

#include <algorithm>

using namespace velmo;

// A service left empty gets a default. The defaults for server work capture this, so they serve
// only this object and only while it lives.
TZlec24SynchroLogika::TZlec24SynchroLogika(TOBXML_Zlec24_Zlec &tabela, TUslugi uslugi)
    : TListaSynchroZaznaczen(tabela, &DoEksportu)
    , m_uslugi(std::move(uslugi))
{
    if (!m_uslugi.eksportuj)
        m_uslugi.eksportuj = [this](const std::vector<TRekBXML_Zlec24_Zlec *> &p) {
            return m_tabela.WyslijNaSerwer(&p);
        };
    if (!m_uslugi.usun)
        m_uslugi.usun = [this](const std::vector<TRekBXML_Zlec24_Zlec *> &l) {
            return m_tabela.UsunNaSerwerzePaczkami(l);
        };
    if (!m_uslugi.importuj)
        m_uslugi.importuj = [this] {
            return m_tabela.PobierzZmianyZSerwera(QString(), 0, 0);
        };
    if (!m_uslugi.nazwaPojazdu)
        m_uslugi.nazwaPojazdu = [](std::int32_t sn) {
            // The pointer is tested at each call; without a cache the name is empty.
            return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString();
        };
}

QString TZlec24SynchroLogika::Naglowek(int kolumna)
{
    switch (kolumna) {
    case KolZlecenie:
        return QStringLiteral("Zlecenie");
    case KolDzien:
        return QStringLiteral("Dzień");
    case KolPojazd:
        return QStringLiteral("Pojazd");
    case KolKierowca:
        return QStringLiteral("Kierowca");
    case KolTrasa:
        return QStringLiteral("Trasa");
    case KolOpis:
        return QStringLiteral("Opis");
    default:
        return QString();
    }
}

bool TZlec24SynchroLogika::DoEksportu(const TRekBXML_Zlec24_Zlec &r)
{
    // With XID 7, XMODDATA 45000.5 against XDATA 45000.4 gives true and equal stamps give false;
    // XID -3 gives true whatever the stamps.
    return r.XMODDATA > r.XDATA || r.XID < 0;
}

void TZlec24SynchroLogika::Pokaz()
{
    m_lista.clear();
    m_lista.reserve(std::size_t(m_tabela.LiczbaRekordow()));
    for (const auto &r : m_tabela.Rekordy) {
        r->NazwaPojazdu = m_uslugi.nazwaPojazdu(r->SN);
        r->Zaznaczony = 0;
        m_lista.push_back(r.get());
    }
    // Set directly, since KliknijNaglowek would reverse the direction if the number column was
    // sorted last.
    m_kolumna = m_ostatnia = 0;
    m_malejaco = false;
    koniecPrzeciagania();
    Sortuj();
}

QString TZlec24SynchroLogika::Tekst(int kolumna, int wiersz) const
{
    const TRekBXML_Zlec24_Zlec *r = Wiersz(wiersz);
    if (!r)
        return QString();
    switch (kolumna) {
    case KolZlecenie:
        return r->NAZWA;
    case KolDzien:
        return QString::fromLatin1(Robocze::DataTekst2(r->DATA));
    case KolPojazd:
        return r->NazwaPojazdu;
    case KolKierowca:
        return r->S_NKR;
    case KolTrasa:
        return r->S_NTR;
    case KolOpis:
        return r->S_OPS;
    default:
        return QString();
    }
}

velmo::TColor TZlec24SynchroLogika::Tlo(int wiersz) const
{
    const TRekBXML_Zlec24_Zlec *r = Wiersz(wiersz);
    if (!r)
        return kKolorBialy;
    const TColor c = DoEksportu(*r) ? kTloDoEksportu : kTloZwykle;
    if (!r->Zaznaczony)
        return c;
    // A marked row darkens its own background, so the two kinds of order stay distinguishable:
    // 224, 252, 252 becomes 190, 214, 214, the integer division dropping the fraction.
    return kolorRGB(kolorR(c) * kProcentZaznaczenia / 100, kolorG(c) * kProcentZaznaczenia / 100,
                    kolorB(c) * kProcentZaznaczenia / 100);
}

void TZlec24SynchroLogika::KliknijNaglowek(int kolumna)
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        return;
    // Sortuj records m_ostatnia. After Pokaz, a click on column 2 sorts it ascending, a second
    // click descending, and a click on column 4 then sorts descending too.
    if (kolumna == m_ostatnia)
        m_malejaco = !m_malejaco;
    m_kolumna = kolumna;
    Sortuj();
}

void TZlec24SynchroLogika::Sortuj()
{
    // texts compare as the bytes the table stores; every column but the number breaks its ties
    // by the number
    struct Klucz
    {
        QByteArray tekst;
        double liczba = 0;
        QByteArray numer;
        TRekBXML_Zlec24_Zlec *r = nullptr;
    };
    std::vector<Klucz> klucze;
    klucze.reserve(m_lista.size());
    for (TRekBXML_Zlec24_Zlec *r : m_lista) {
        Klucz k;
        k.r = r;
        k.numer = toCp1250(r->NAZWA);
        switch (m_kolumna) {
        case KolDzien:
            k.liczba = r->DATA;
            break;
        case KolPojazd:
            k.tekst = toCp1250(r->NazwaPojazdu);
            break;
        case KolKierowca:
            k.tekst = toCp1250(r->S_NKR);
            break;
        case KolTrasa:
            k.tekst = toCp1250(r->S_NTR);
            break;
        case KolOpis:
            k.tekst = toCp1250(r->S_OPS);
            break;
        // The number column lands here: liczba and tekst stay equal in all rows, so numer alone
        // decides.
        default:
            break;
        }
        klucze.push_back(std::move(k));
    }
    const auto rosnaco = [](const Klucz &a, const Klucz &b) {
        if (a.liczba != b.liczba)
            return a.liczba < b.liczba;
        if (a.tekst != b.tekst)
            return a.tekst < b.tekst;
        return a.numer < b.numer;
    };
    // Descending swaps the arguments, so the tie-break by number runs backwards too, while rows
    // with fully equal keys keep their present order.
    if (m_malejaco)
        std::stable_sort(klucze.begin(), klucze.end(),
                         [&](const Klucz &a, const Klucz &b) { return rosnaco(b, a); });
    else
        std::stable_sort(klucze.begin(), klucze.end(), rosnaco);
    for (std::size_t i = 0; i < klucze.size(); ++i)
        m_lista[i] = klucze[i].r;
    m_ostatnia = m_kolumna;
    zmienione();
}

int TZlec24SynchroLogika::Eksportuj()
{
    return eksportujPaczkami(m_uslugi.eksportuj, kPaczka,
                             QStringLiteral("Nie wyeksportowano wszystkich zleceń: %1/%2"));
}

bool TZlec24SynchroLogika::Usun()
{
    // Tested before the question, so nobody confirms a deletion that cannot start.
    if (m_zajety)
        return false;
    if (!Robocze::Potwierdz(QStringLiteral("Proszę potwierdzić")))
        return false;
    {
        TStrazSerwera zajety(m_zajety);
        usunZaznaczone(m_uslugi.usun, QStringLiteral("Nie usunięto wszystkich zleceń: %1/%2"));
        if (!m_tabela.Zapisz())
            Robocze::Komunikat(QStringLiteral("Nie można zapisać pliku zleceń dobowych"),
                               QStringLiteral("Uwaga"));
    }
    Pokaz();
    // True means the deletion ran; a failed save has been reported above and does not change the
    // answer.
    return true;
}

int TZlec24SynchroLogika::Importuj()
{
    if (m_zajety)
        return -1;
    int status = 0;
    {
        TStrazSerwera zajety(m_zajety);
        status = m_uslugi.importuj();
    }
    // The list is rebuilt whatever the status, since its pointers must match the table after the
    // import. Marks and the chosen sorting are reset with it.
    Pokaz();
    return status;
}
