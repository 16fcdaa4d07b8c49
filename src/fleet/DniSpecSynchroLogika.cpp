/*
 * Drives the exchange of special days with the server: it lists the table's records, sorts and
 * colours them, and sends, fetches or deletes them through the functions in m_uslugi. m_lista
 * holds plain pointers to records the table owns, so Usun and Importuj end in Pokaz, which
 * rebuilds it. Pokaz also puts the vehicle's name into each record, where Tekst and Sortuj read
 * it. Usun and Importuj refuse to start while m_zajety is set.
 */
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

TDniSpecSynchroLogika::TDniSpecSynchroLogika(TOBXML_DzienSpec &tabela, TUslugi uslugi)
    : TListaSynchroZaznaczen(tabela, &Niezsynchronizowany)
    , m_uslugi(std::move(uslugi))
{
    // A function the caller left empty gets a default. The lambdas below reach m_tabela through
    // this, so they must not be called after the object is gone.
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

// An XID of 0 does not count as never sent: such a record is judged by its two stamps alone, and
// equal stamps mean synchronised.
bool TDniSpecSynchroLogika::Niezsynchronizowany(const TRekBXML_DzienSpec &r)
{
    return r.XMODDATA > r.XDATA || r.XID < 0;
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
    koniecPrzeciagania();
    // Comes last, since it orders the filled list by the column and direction just reset.
    Sortuj();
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
    // A marked row keeps the colour of its state, only scaled, so the state can still be told.
    return r->Zaznaczony ? Robocze::SkalujKolor(c, kProcentZaznaczenia) : c;
}

void TDniSpecSynchroLogika::KliknijNaglowek(int kolumna)
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        return;
    // Right after Pokaz a click on column 0 gives descending at once, because 0 is already the
    // sort column; a click on column 3 then starts ascending.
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
    // The keys are built once per record, so the texts are not converted to CP1250 again in each
    // comparison.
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
            // For column 0 the text and the day stay equal in all keys, so the name alone decides.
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
    // Descending swaps the arguments instead of reversing the result, so records with equal keys
    // keep their previous order in both directions.
    if (m_malejaco)
        std::stable_sort(klucze.begin(), klucze.end(),
                         [&](const Klucz &a, const Klucz &b) { return rosnaco(b, a); });
    else
        std::stable_sort(klucze.begin(), klucze.end(), rosnaco);
    for (std::size_t i = 0; i < klucze.size(); ++i)
        m_lista[i] = klucze[i].r;
    zmienione();
}

int TDniSpecSynchroLogika::Eksportuj()
{
    return eksportujPaczkami(m_uslugi.eksportuj, kPaczka,
                             QStringLiteral("Nie wyeksportowano wszystkich dni: %1/%2"));
}

// True means the deletion was run, even when the save after it failed; Zapisano tells the two
// apart.
bool TDniSpecSynchroLogika::Usun()
{
    if (m_zajety)
        return false;
    if (!Robocze::Potwierdz(QStringLiteral("Proszę potwierdzić")))
        return false;
    {
        TStrazSerwera zajety(m_zajety);
        usunZaznaczone(m_uslugi.usun, QStringLiteral("Nie usunięto wszystkich dni: %1/%2"));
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
        TStrazSerwera zajety(m_zajety);
        status = m_uslugi.importuj();
    }
    // Done whatever the status, so that no pointer from before the import stays in the list.
    Pokaz();
    return status;
}
