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

namespace {

// The server work of the window at one time: a click while a request waits in the HTTP layer's
// event loop is refused.
struct Zajetosc
{
    explicit Zajetosc(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~Zajetosc() { m_flag = false; }
    bool &m_flag;
};

} // namespace

TZlec24SynchroLogika::TZlec24SynchroLogika(TOBXML_Zlec24_Zlec &tabela, TUslugi uslugi)
    : m_tabela(tabela)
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
    return r.XMODDATA > r.XDATA || r.XID < 0;
}

void TZlec24SynchroLogika::zmienione()
{
    if (WierszeZmienione)
        WierszeZmienione();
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
    m_kolumna = m_ostatnia = 0;
    m_malejaco = false;
    m_przeciaganie = false;
    m_wcisniety = -1;
    m_przelaczone.clear();
    Sortuj();
}

TRekBXML_Zlec24_Zlec *TZlec24SynchroLogika::Wiersz(int wiersz) const
{
    if (wiersz < 0 || wiersz >= int(m_lista.size()))
        return nullptr;
    return m_lista[std::size_t(wiersz)];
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
    return kolorRGB(kolorR(c) * kProcentZaznaczenia / 100, kolorG(c) * kProcentZaznaczenia / 100,
                    kolorB(c) * kProcentZaznaczenia / 100);
}

void TZlec24SynchroLogika::KliknijNaglowek(int kolumna)
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        return;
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

void TZlec24SynchroLogika::ZaznaczNiezsynchronizowane()
{
    for (const auto &r : m_tabela.Rekordy)
        r->Zaznaczony = DoEksportu(*r) ? 1 : 0;
    zmienione();
}

void TZlec24SynchroLogika::ZaznaczWszystkie(bool zaznaczony)
{
    for (const auto &r : m_tabela.Rekordy)
        r->Zaznaczony = zaznaczony ? 1 : 0;
    zmienione();
}

void TZlec24SynchroLogika::Przelacz(int wiersz)
{
    if (TRekBXML_Zlec24_Zlec *r = Wiersz(wiersz)) {
        r->Zaznaczony = r->Zaznaczony ? 0 : 1;
        zmienione();
    }
}

int TZlec24SynchroLogika::LiczbaZaznaczonych() const
{
    return int(std::count_if(m_tabela.Rekordy.begin(), m_tabela.Rekordy.end(),
                             [](const auto &r) { return r->Zaznaczony != 0; }));
}

void TZlec24SynchroLogika::MyszWcisnieta(bool prawy, int wiersz)
{
    if (!Wiersz(wiersz))
        return;
    if (prawy && wybierz)
        wybierz(wiersz);
    m_przeciaganie = true;
    m_wcisniety = wiersz;
    m_przelaczone.clear();
}

void TZlec24SynchroLogika::WyborWiersza(int wiersz)
{
    if (!m_przeciaganie || wiersz == m_wcisniety || !Wiersz(wiersz))
        return;
    if (m_przelaczone.insert(wiersz).second)
        Przelacz(wiersz);
}

void TZlec24SynchroLogika::MyszZwolniona()
{
    m_przeciaganie = false;
    m_wcisniety = -1;
    m_przelaczone.clear();
}

std::vector<TRekBXML_Zlec24_Zlec *> TZlec24SynchroLogika::zaznaczone() const
{
    std::vector<TRekBXML_Zlec24_Zlec *> out;
    for (const auto &r : m_tabela.Rekordy)
        if (r->Zaznaczony)
            out.push_back(r.get());
    return out;
}

int TZlec24SynchroLogika::Eksportuj()
{
    if (m_zajety)
        return -1;
    Zajetosc zajety(m_zajety);
    // the marked orders in table order, fixed before the first batch: an export sorts the table
    const std::vector<TRekBXML_Zlec24_Zlec *> lista = zaznaczone();
    const std::size_t n = lista.size();
    int wyeksportowane = 0;
    ui().progressShow(QStringLiteral("Trwa synchronizacja..."), int(n / 100));
    {
        struct Ukryj
        {
            ~Ukryj() { ui().progressHide(); }
        } ukryj;
        QCoreApplication::processEvents();
        std::size_t od = 0;
        do {
            const std::size_t doPozycji = std::min(n, od + kPaczka);
            const std::vector<TRekBXML_Zlec24_Zlec *> paczka(
                    lista.begin() + std::ptrdiff_t(od), lista.begin() + std::ptrdiff_t(doPozycji));
            if (m_uslugi.eksportuj(paczka) == 200)
                wyeksportowane += int(paczka.size());
            ui().progressStep(1);
            QCoreApplication::processEvents();
            od = doPozycji;
        } while (od < n);
    }
    zmienione();
    if (wyeksportowane < int(n))
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie wyeksportowano wszystkich zleceń: %1/%2")
                                       .arg(wyeksportowane)
                                       .arg(n),
                               QStringLiteral("Uwaga"));
    ZaznaczWszystkie(false);
    return wyeksportowane;
}

bool TZlec24SynchroLogika::Usun()
{
    if (m_zajety)
        return false;
    if (!Robocze::Potwierdz(QStringLiteral("Proszę potwierdzić")))
        return false;
    {
        Zajetosc zajety(m_zajety);
        std::vector<TRekBXML_Zlec24_Zlec *> serwerowe;
        for (TRekBXML_Zlec24_Zlec *r : zaznaczone())
            if (r->XID > 0)
                serwerowe.push_back(r);
        if (!serwerowe.empty()) {
            const int usuniete = m_uslugi.usun(serwerowe);
            if (usuniete < int(serwerowe.size()))
                Robocze::KomunikatOkna(0, 0,
                                       QStringLiteral("Nie usunięto wszystkich zleceń: %1/%2")
                                               .arg(usuniete)
                                               .arg(serwerowe.size()),
                                       QStringLiteral("Uwaga"));
        }
        // every marked order leaves the table, whatever the server answered: one the server kept
        // comes back with the next import
        m_tabela.UsunJesli([](const TRekBXML_Zlec24_Zlec &r) { return r.Zaznaczony != 0; });
        m_tabela.Sortuj();
        if (!m_tabela.Zapisz())
            Robocze::Komunikat(QStringLiteral("Nie można zapisać pliku zleceń dobowych"),
                               QStringLiteral("Uwaga"));
    }
    Pokaz();
    return true;
}

int TZlec24SynchroLogika::Importuj()
{
    if (m_zajety)
        return -1;
    int status = 0;
    {
        Zajetosc zajety(m_zajety);
        status = m_uslugi.importuj();
    }
    Pokaz();
    return status;
}
