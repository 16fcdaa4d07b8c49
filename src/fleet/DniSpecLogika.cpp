/*
 * Provides the text and date rules for special days, the step that writes one edited day into a
 * table, and the sorted list behind the calendar grid. TDniSpecKalLogika owns its table, while
 * m_lista holds plain pointers to that table's records: Odswiez picks them by the filter, Sortuj
 * orders them, and the grid reads them through Wiersz and Komorka. Those pointers hold only as
 * long as the records stay in the table, so after a removal the list has to be rebuilt or emptied
 * before it is read again.
 */
#include "fleet/DniSpecLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "server/ZrodloPojazdow.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace velmo;
using namespace dnispec;

namespace {

// Collects the different non-empty values of one text field; the member pointer lets Typy and
// Rodzaje share the loop. Case counts, and the order is that of the cp1250 bytes, not the
// alphabet: "Urlop", "praca", "święto".
QStringList dniSpecRozne(const TOBXML_DzienSpec &tabela, QString TRekBXML_DzienSpec::*pole)
{
    QSet<QString> widziane;
    std::vector<QByteArray> bajty;
    for (const auto &r : tabela.Rekordy) {
        const QString &t = (*r).*pole;
        if (t.isEmpty() || widziane.contains(t))
            continue;
        widziane.insert(t);
        bajty.push_back(toCp1250(t));
    }
    std::sort(bajty.begin(), bajty.end());
    QStringList out;
    for (const QByteArray &b : bajty)
        out.append(fromCp1250(b));
    return out;
}

} // namespace

namespace dnispec {

QString TekstDaty(TDateTime data)
{
    return data > 0 ? fromCp1250(Robocze::DataTekst(data)) : QString();
}

TDateTime CzytajDate(const QString &tekst)
{
    const QString t = tekst.trimmed();
    // The length is tested first, so the fixed positions read here and below exist. "2024-03-05"
    // passes; "2024-3-5" has 8 characters and gives 0.
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-')
        return 0;
    // isDigit() also accepts digits of other scripts; the limit of 127 leaves only 0 to 9, which
    // toLatin1() keeps unchanged.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!t[i].isDigit() || t[i].unicode() > 127)
            return 0;
    // Well-placed digits may still not form a date. Each failure ends as 0, so callers need only
    // test for a value above 0; floor drops any time of day.
    const auto d = Robocze::TekstNaData(t.toLatin1());
    return d && *d > 0 ? std::floor(*d) : 0;
}

QString NazwaDnia(std::int32_t sn, TDateTime data)
{
    // The name is built from the serial number and the day, so it has to be made again whenever
    // DATA changes, as Zatwierdz does.
    return QString(QString::number(sn) + u'/' + TekstDaty(data)).left(kNazwaNaglowka);
}

std::int32_t IloscDni(const QString &tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    // Only whole numbers are read: "2.5" or an empty text gives 1, while "0" and "-3" are returned
    // as they are.
    return ok ? n : 1;
}

QString NazwaPojazdu(std::int32_t sn, const std::function<QString(std::int32_t)> &nazwaZSN)
{
    // Tested before any lookup, so the global calendar's number is not searched for as a vehicle.
    if (sn == kKalendarzGlobalny)
        return QStringLiteral("Kalendarz globalny");
    return nazwaZSN ? nazwaZSN(sn) : NazwaPojazduZSN(sn);
}

QString NazwaPojazduZSN(std::int32_t sn)
{
    // the names cache answers from the vehicle base the same way
    const auto v = zrodloPojazdow()->PojazdWgSN(sn);
    return v ? v->Nazwa : QStringLiteral("Brak:") + QString::number(sn);
}

QStringList Typy(const TOBXML_DzienSpec &tabela)
{
    return dniSpecRozne(tabela, &TRekBXML_DzienSpec::S_TYP);
}

QStringList Rodzaje(const TOBXML_DzienSpec &tabela)
{
    return dniSpecRozne(tabela, &TRekBXML_DzienSpec::S_RDJ);
}

} // namespace dnispec

// ---- "Dzień specjalny" -------------------------------------------------------------------------

TDaneDniaSpec TDaneDniaSpec::ZRekordu(const TRekBXML_DzienSpec &r)
{
    TDaneDniaSpec d;
    d.Data = r.DATA;
    d.IloscDni = QString::number(r.I_ILD);
    d.Typ = r.S_TYP;
    d.Rodzaj = r.S_RDJ;
    d.Napis = r.I_KLN;
    d.Tlo = r.I_KLT;
    return d;
}

// Null means the input was refused and the table left untouched. A returned record is already in
// the table even when the save failed, so only `zapisano` tells whether it reached the file.
TRekBXML_DzienSpec *TDniSpecDodajLogika::Zatwierdz(TOBXML_DzienSpec &tabela, std::int32_t sn,
                                                   TRekBXML_DzienSpec *edytowany,
                                                   const TDaneDniaSpec &d, bool *zapisano)
{
    if (zapisano)
        *zapisano = false;
    if (d.Typ.isEmpty() || d.Rodzaj.isEmpty() || !(d.Data > 0))
        return nullptr;
    TRekBXML_DzienSpec *r = edytowany;
    // `nowy` owns a new record until Dodaj takes it over; `r` stays valid because the move passes
    // on ownership and leaves the record where it is. An edited record keeps its own SN, and `sn`
    // is used only for a new one.
    std::unique_ptr<TRekBXML_DzienSpec> nowy;
    if (!r) {
        nowy = tabela.NowyRekord(); // the defaults with the next local id
        nowy->SN = sn;
        r = nowy.get();
    }
    r->DATA = d.Data;
    r->NAZWA = dnispec::NazwaDnia(r->SN, d.Data);
    // an edited record already on the server shows as changed here, whatever the clock says
    r->XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(*r);
    r->S_TYP = d.Typ.left(TOBXML_DzienSpec::kTekst);
    r->S_RDJ = d.Rodzaj.left(TOBXML_DzienSpec::kTekst);
    r->I_ILD = dnispec::IloscDni(d.IloscDni);
    r->I_KLN = d.Napis;
    r->I_KLT = d.Tlo;
    if (nowy)
        tabela.Dodaj(std::move(nowy));
    tabela.Sortuj();
    const bool ok = tabela.Zapisz();
    if (zapisano)
        *zapisano = ok;
    return r;
}

// ---- "Dni wolne - kalendarz" --------------------------------------------------------------------

TDniSpecKalLogika::TDniSpecKalLogika(const QString &folderTabel)
    : m_tabela(std::make_unique<TOBXML_DzienSpec>(nullptr, folderTabel))
{
    m_tabela->Wczytaj();
}

TDniSpecKalLogika::~TDniSpecKalLogika() = default;

QString TDniSpecKalLogika::Naglowek(int kolumna)
{
    switch (kolumna) {
    case KolPojazd:
        return QStringLiteral("Pojazd");
    case KolDzien:
        return QStringLiteral("Dzień");
    case KolDlugosc:
        return QStringLiteral("Długość");
    case KolTyp:
        return QStringLiteral("Typ");
    case KolRodzaj:
        return QStringLiteral("Rodzaj");
    default:
        return QString();
    }
}

QString TDniSpecKalLogika::nazwa(std::int32_t sn) const
{
    return dnispec::NazwaPojazdu(sn, NazwaPojazduZSN);
}

void TDniSpecKalLogika::Odswiez()
{
    m_lista.clear();
    for (const auto &r : m_tabela->Rekordy)
        if (PokazWszystkie || r->SN == SNKalendarza)
            m_lista.push_back(r.get());
    Sortuj();
}

void TDniSpecKalLogika::Odlacz()
{
    // The table keeps its records. Until the next Odswiez, Wiersz gives null and
    // LiczbaWierszySiatki gives 2.
    m_lista.clear();
}

void TDniSpecKalLogika::Sortuj()
{
    // texts compare as their cp1250 bytes; the first day as its short date text
    struct Klucz
    {
        QByteArray tekst;
        std::int32_t liczba = 0;
        QByteArray dzien;
        TRekBXML_DzienSpec *r = nullptr;
    };
    // The keys are made once per record, so a vehicle name is looked up once per row and not at
    // every comparison.
    std::vector<Klucz> klucze;
    klucze.reserve(m_lista.size());
    for (TRekBXML_DzienSpec *r : m_lista) {
        Klucz k;
        k.r = r;
        k.dzien = Robocze::DataTekst(r->DATA);
        switch (KolumnaSortowania) {
        case KolPojazd:
            k.tekst = toCp1250(nazwa(r->SN));
            break;
        case KolDlugosc:
            k.liczba = r->I_ILD;
            break;
        case KolTyp:
            k.tekst = toCp1250(r->S_TYP);
            break;
        case KolRodzaj:
            k.tekst = toCp1250(r->S_RDJ);
            break;
        // For the day column both keys stay equal, which leaves the day text below to decide.
        default:
            break;
        }
        klucze.push_back(std::move(k));
    }
    // A column fills at most one of the two keys, so the other never decides, and the day breaks
    // ties. Being stable, the sort keeps the earlier order of full ties: after sorting by vehicle
    // and then by type, rows of the same type and day stay in vehicle order.
    std::stable_sort(klucze.begin(), klucze.end(), [](const Klucz &a, const Klucz &b) {
        if (a.tekst != b.tekst)
            return a.tekst < b.tekst;
        if (a.liczba != b.liczba)
            return a.liczba < b.liczba;
        return a.dzien < b.dzien;
    });
    for (std::size_t i = 0; i < klucze.size(); ++i)
        m_lista[i] = klucze[i].r;
}

void TDniSpecKalLogika::KliknijNaglowek(int kolumna)
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        return;
    // The order is always ascending; a second click on the same column does not reverse it.
    KolumnaSortowania = kolumna;
    Sortuj();
}

TRekBXML_DzienSpec *TDniSpecKalLogika::Wiersz(int wiersz) const
{
    // Rows count from 0 without the header, so grid row 1 is row 0 here.
    if (wiersz < 0 || wiersz >= int(m_lista.size()))
        return nullptr;
    return m_lista[std::size_t(wiersz)];
}

int TDniSpecKalLogika::LiczbaWierszySiatki() const
{
    // One header row and at least one row below it: 0 or 1 records give 2 rows, 5 give 6.
    return std::max(2, int(m_lista.size()) + 1);
}

QString TDniSpecKalLogika::Tekst(const TRekBXML_DzienSpec &r, int kolumna) const
{
    switch (kolumna) {
    case KolPojazd:
        return nazwa(r.SN);
    case KolDzien:
        return dnispec::TekstDaty(r.DATA);
    case KolDlugosc:
        return QString::number(r.I_ILD);
    case KolTyp:
        return r.S_TYP;
    case KolRodzaj:
        return r.S_RDJ;
    default:
        return QString();
    }
}

void TDniSpecKalLogika::Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    k.Rozmiar = 10;
    if (wiersz == 0) {
        k.Tekst = Naglowek(kolumna);
        return;
    }
    // The colours are set before the record is looked up, so the blank row of an empty list is
    // painted like the others. Type and kind then take the record's own colours.
    k.Tlo = kTloWiersza;
    k.Kolor = kKolorCzarny;
    const TRekBXML_DzienSpec *r = Wiersz(wiersz - 1);
    if (!r)
        return;
    k.Tekst = Tekst(*r, kolumna);
    if (kolumna == KolTyp || kolumna == KolRodzaj) {
        k.Tlo = r->I_KLT;
        k.Kolor = r->I_KLN;
    }
}

bool TDniSpecKalLogika::Zapisz()
{
    m_zapisano = m_tabela->Zapisz();
    if (!m_zapisano)
        Robocze::Komunikat(QStringLiteral("Nie można zapisać pliku dni specjalnych"),
                           QStringLiteral("Uwaga"));
    return m_zapisano;
}

bool TDniSpecKalLogika::Usun(int wiersz)
{
    TRekBXML_DzienSpec *r = Wiersz(wiersz);
    // The row is checked first, so no question is asked about a row that does not exist.
    if (!r || !Robocze::Potwierdz())
        return false;
    // The list is filtered and sorted, so its row number is not the record's position in the table
    // and has to be looked up.
    const int pos = m_tabela->PozycjaRekordu(r);
    if (pos < 0)
        return false;
    m_tabela->Usun(pos);
    // the list first: the message of a failed save lets the window repaint
    Odswiez();
    // The result is not passed on: true from Usun means the record left the table, while
    // m_zapisano tells whether the file was written.
    Zapisz();
    return true;
}
