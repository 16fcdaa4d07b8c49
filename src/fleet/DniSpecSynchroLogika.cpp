#include "fleet/DniSpecSynchroLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "fleet/DniSpecLogika.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

#include <algorithm>

using namespace velmo;
using namespace dnispec;

namespace {

// The server work of the window at one time: a click while a request waits in the HTTP layer's
// event loop is refused. (The core guard's name is taken by a file-local one of another window in
// the same unity group.)
struct DniSpecZajetosc
{
    explicit DniSpecZajetosc(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~DniSpecZajetosc() { m_flag = false; }
    bool &m_flag;
};

} // namespace

TDniSpecSynchroLogika::TDniSpecSynchroLogika(TOBXML_DzienSpec &tabela, TUslugi uslugi)
    : m_tabela(tabela)
    , m_uslugi(std::move(uslugi))
{
    if (!m_uslugi.eksportuj)
        m_uslugi.eksportuj = [this](const std::vector<TRekBXML_DzienSpec *> &p) {
            return m_tabela.WyslijNaSerwer(&p);
        };
    if (!m_uslugi.usun)
        m_uslugi.usun = [this](const std::vector<TRekBXML_DzienSpec *> &l) {
            return m_tabela.UsunNaSerwerzePaczkami(l);
        };
    if (!m_uslugi.importuj)
        m_uslugi.importuj = [this] {
            return m_tabela.PobierzZmianyZSerwera(QString(), 0, 0);
        };
    if (!m_uslugi.nazwaPojazdu)
        m_uslugi.nazwaPojazdu = &dnispec::NazwaPojazduZSN;
}

QString TDniSpecSynchroLogika::Naglowek(int kolumna)
{
    switch (kolumna) {
    case KolPojazd:
        return QStringLiteral("Pojazd");
    case KolDzien:
        return QStringLiteral("Dzień");
    case KolDni:
        return QStringLiteral("Ilość dni");
    case KolTyp:
        return QStringLiteral("Typ");
    case KolRodzaj:
        return QStringLiteral("Rodzaj");
    default:
        return QString();
    }
}

bool TDniSpecSynchroLogika::Niezsynchronizowany(const TRekBXML_DzienSpec &r)
{
    return r.XMODDATA > r.XDATA || r.XID < 0;
}

void TDniSpecSynchroLogika::zmienione()
{
    if (WierszeZmienione)
        WierszeZmienione();
}

void TDniSpecSynchroLogika::Pokaz()
{
    m_lista.clear();
    m_lista.reserve(std::size_t(m_tabela.LiczbaRekordow()));
    for (const auto &r : m_tabela.Rekordy) {
        r->NazwaWyswietlana
                = dnispec::NazwaPojazdu(r->SN, m_uslugi.nazwaPojazdu).left(kNazwaNaglowka);
        r->Zaznaczony = 0;
        m_lista.push_back(r.get());
    }
    m_kolumna = 0;
    m_malejaco = false;
    m_przeciaganie = false;
    m_wcisniety = -1;
    m_przelaczone.clear();
    Sortuj();
}

TRekBXML_DzienSpec *TDniSpecSynchroLogika::Wiersz(int wiersz) const
{
    if (wiersz < 0 || wiersz >= int(m_lista.size()))
        return nullptr;
    return m_lista[std::size_t(wiersz)];
}

QString TDniSpecSynchroLogika::Tekst(int kolumna, int wiersz) const
{
    const TRekBXML_DzienSpec *r = Wiersz(wiersz);
    if (!r)
        return QString();
    switch (kolumna) {
    case KolPojazd:
        return r->NazwaWyswietlana;
    case KolDzien:
        return dnispec::TekstDaty(r->DATA);
    case KolDni:
        return QString::number(r->I_ILD);
    case KolTyp:
        return r->S_TYP;
    case KolRodzaj:
        return r->S_RDJ;
    default:
        return QString();
    }
}

velmo::TColor TDniSpecSynchroLogika::Tlo(int wiersz) const
{
    const TRekBXML_DzienSpec *r = Wiersz(wiersz);
    if (!r)
        return kKolorBialy;
    const TColor c = Niezsynchronizowany(*r) ? kTloNiezsynchronizowany : kTloZsynchronizowany;
    return r->Zaznaczony ? Robocze::SkalujKolor(c, kProcentZaznaczenia) : c;
}

void TDniSpecSynchroLogika::KliknijNaglowek(int kolumna)
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        return;
    if (kolumna == m_kolumna)
        m_malejaco = !m_malejaco;
    else
        m_malejaco = false;
    m_kolumna = kolumna;
    Sortuj();
}

void TDniSpecSynchroLogika::Sortuj()
{
    struct Klucz
    {
        QByteArray tekst; // the column's text, compared by character codes
        double dzien = 0;
        QByteArray nazwa; // the vehicle name breaks the ties
        TRekBXML_DzienSpec *r = nullptr;
    };
    std::vector<Klucz> klucze;
    klucze.reserve(m_lista.size());
    for (TRekBXML_DzienSpec *r : m_lista) {
        Klucz k;
        k.r = r;
        k.nazwa = toCp1250(r->NazwaWyswietlana);
        switch (m_kolumna) {
        case KolDzien:
        case KolDni:
            k.dzien = r->DATA;
            break;
        case KolTyp:
            k.tekst = toCp1250(r->S_TYP);
            break;
        case KolRodzaj:
            k.tekst = toCp1250(r->S_RDJ);
            break;
        default:
            break;
        }
        klucze.push_back(std::move(k));
    }
    const auto rosnaco = [](const Klucz &a, const Klucz &b) {
        if (a.tekst != b.tekst)
            return a.tekst < b.tekst;
        if (a.dzien != b.dzien)
            return a.dzien < b.dzien;
        return a.nazwa < b.nazwa;
    };
    if (m_malejaco)
        std::stable_sort(klucze.begin(), klucze.end(),
                         [&](const Klucz &a, const Klucz &b) { return rosnaco(b, a); });
    else
        std::stable_sort(klucze.begin(), klucze.end(), rosnaco);
    for (std::size_t i = 0; i < klucze.size(); ++i)
        m_lista[i] = klucze[i].r;
    zmienione();
}

void TDniSpecSynchroLogika::ZaznaczNiezsynchronizowane()
{
    for (const auto &r : m_tabela.Rekordy)
        r->Zaznaczony = Niezsynchronizowany(*r) ? 1 : 0;
    zmienione();
}

void TDniSpecSynchroLogika::ZaznaczWszystkie(bool zaznaczony)
{
    for (const auto &r : m_tabela.Rekordy)
        r->Zaznaczony = zaznaczony ? 1 : 0;
    zmienione();
}

void TDniSpecSynchroLogika::Przelacz(int wiersz)
{
    if (TRekBXML_DzienSpec *r = Wiersz(wiersz)) {
        r->Zaznaczony = r->Zaznaczony ? 0 : 1;
        zmienione();
    }
}

int TDniSpecSynchroLogika::LiczbaZaznaczonych() const
{
    return int(std::count_if(m_tabela.Rekordy.begin(), m_tabela.Rekordy.end(),
                             [](const auto &r) { return r->Zaznaczony != 0; }));
}

void TDniSpecSynchroLogika::MyszWcisnieta(bool prawy, int wiersz)
{
    if (!Wiersz(wiersz))
        return;
    if (prawy && wybierz)
        wybierz(wiersz);
    m_przeciaganie = true;
    m_wcisniety = wiersz;
    m_przelaczone.clear();
}

void TDniSpecSynchroLogika::WyborWiersza(int wiersz)
{
    if (!m_przeciaganie || wiersz == m_wcisniety || !Wiersz(wiersz))
        return;
    if (m_przelaczone.insert(wiersz).second)
        Przelacz(wiersz);
}

void TDniSpecSynchroLogika::MyszZwolniona()
{
    m_przeciaganie = false;
    m_wcisniety = -1;
    m_przelaczone.clear();
}

std::vector<TRekBXML_DzienSpec *> TDniSpecSynchroLogika::zaznaczone() const
{
    std::vector<TRekBXML_DzienSpec *> out;
    for (const auto &r : m_tabela.Rekordy)
        if (r->Zaznaczony)
            out.push_back(r.get());
    return out;
}

int TDniSpecSynchroLogika::Eksportuj()
{
    if (m_zajety)
        return -1;
    DniSpecZajetosc zajety(m_zajety);
    // the marked days in table order, fixed before the first batch: an export sorts the table
    const std::vector<TRekBXML_DzienSpec *> lista = zaznaczone();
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
            const std::vector<TRekBXML_DzienSpec *> paczka(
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
                               QStringLiteral("Nie wyeksportowano wszystkich dni: %1/%2")
                                       .arg(wyeksportowane)
                                       .arg(n),
                               QStringLiteral("Uwaga"));
    ZaznaczWszystkie(false);
    return wyeksportowane;
}

bool TDniSpecSynchroLogika::Usun()
{
    if (m_zajety)
        return false;
    if (!Robocze::Potwierdz(QStringLiteral("Proszę potwierdzić")))
        return false;
    {
        DniSpecZajetosc zajety(m_zajety);
        std::vector<TRekBXML_DzienSpec *> serwerowe;
        for (TRekBXML_DzienSpec *r : zaznaczone())
            if (r->XID > 0)
                serwerowe.push_back(r);
        if (!serwerowe.empty()) {
            const int usuniete = m_uslugi.usun(serwerowe);
            if (usuniete < int(serwerowe.size()))
                Robocze::KomunikatOkna(0, 0,
                                       QStringLiteral("Nie usunięto wszystkich dni: %1/%2")
                                               .arg(usuniete)
                                               .arg(serwerowe.size()),
                                       QStringLiteral("Uwaga"));
        }
        // every marked day leaves the table whatever the server answered (the count above tells
        // the user); one the server kept comes back with the next import
        m_tabela.UsunJesli([](const TRekBXML_DzienSpec &r) { return r.Zaznaczony != 0; });
        m_tabela.Sortuj();
        m_zapisano = m_tabela.Zapisz();
    }
    // the list first: the message of a failed save lets the window repaint
    Pokaz();
    if (!m_zapisano)
        Robocze::Komunikat(QStringLiteral("Nie można zapisać pliku dni specjalnych"),
                           QStringLiteral("Uwaga"));
    return true;
}

int TDniSpecSynchroLogika::Importuj()
{
    if (m_zajety)
        return -1;
    int status = 0;
    {
        DniSpecZajetosc zajety(m_zajety);
        status = m_uslugi.importuj();
    }
    Pokaz();
    return status;
}
