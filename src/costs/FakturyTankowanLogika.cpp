/*
 * Keeps the table of refuelling invoices and a shown list of raw pointers into it, which Filtruj
 * rebuilds from the vehicle and date filter. Marks are kept by the running number Filtruj writes
 * into a record, so they live until the next rebuild. Adding, editing and deleting change the
 * table, sort it, save it and then rebuild the list, because the old pointers and numbers may no
 * longer fit. The server pull and the CSV import take a snapshot with StanFaktur beforehand and
 * compare it afterwards, to learn whose fuel estimate has to be forgotten. Server calls answer
 * with a status: 200 counts as success and 220 is reported as a service not allowed.
 */
#include "costs/FakturyTankowanLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "tables/TekstRekordu.h"
#include "tracking/LPal_StanPal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

const QString &fakTankUwaga()
{
    static const QString s = QStringLiteral("Uwaga");
    return s;
}
const QString &fakTankWykonano()
{
    static const QString s = QStringLiteral("Wykonano");
    return s;
}
const QString &fakTankUslugaNiedozwolona()
{
    static const QString s
            = QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi");
    return s;
}

void fakTankKomunikat(const QString &tekst, const QString &podpis)
{
    Robocze::Komunikat(Robocze::TekstUI(tekst), Robocze::TekstUI(podpis));
}

// The captions of the first popup entry, by the invoice's synchronisation state.
const QString kFakTankLokalny = QStringLiteral("Rekord lokalny. Wyeksportuj na serwer");
const QString kFakTankSerwerNowszy
        = QStringLiteral("Rekord został zaktualizowany na serwerze. Zaimportuj");
const QString kFakTankLokalnieNowszy
        = QStringLiteral("Rekord został zaktualizowany lokalnie. Wyeksportuj");
const QString kFakTankZsynchronizowany = QStringLiteral("Rekord zsynchronizowany");

// Tenths of a litre written as "litres.tenth" and read back (times 10, rounded).
QString fakTankDziesiate(std::int32_t dziesiate)
{
    return QString::fromLatin1(Robocze::DziesiateNaTekst(dziesiate));
}
std::int64_t fakTankRazy10(const QString &tekst)
{
    return velmo::roundHalfEvenToInt64(Robocze::TekstNaLiczbeDef(velmo::toCp1250(tekst), 0) * 10);
}

// The first day of the month three months before the moment.
TDateTime fakTankTrzyMiesiaceWczesniej(TDateTime koniec)
{
    // QDate clamps the day when the target month is shorter: from 31 May it goes to the last day
    // of February, and the next line turns that into 1 February. The result is therefore a month's
    // first day whatever day the period ends on.
    const QDate d = velmo::toQDateTime(koniec).date().addMonths(-3);
    return Robocze::PoczatekMiesiaca(velmo::fromQDate(d));
}

} // namespace

TFakturyTankowanLogika::TFakturyTankowanLogika(const QString &folderTabel)
    : m_tabela(std::make_unique<TOBXML_FakTank>(nullptr, folderTabel))
{
    // The defaults look the global objects up at the call and not here, so this object may be
    // built before them. Until the cache exists a vehicle is named by its number and its id is 0.
    NazwaPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString::number(sn);
    };
    IdPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
    };
    PojazdTP1 = [](std::int32_t id) { return OCacheDanychB ? OCacheDanychB->PojazdTP1(id) : 0; };
    ZerujPaliwo = [](std::int32_t sn) {
        if (OLPal_StanPal)
            OLPal_StanPal->ZerujPojazd(sn);
    };
    Teraz = [] { return velmo::now(); };
}

TFakturyTankowanLogika::~TFakturyTankowanLogika() = default;

QString TFakturyTankowanLogika::nazwa(std::int32_t sn) const
{
    // The replaceable calls may be left empty, so they are tested before use; without a name
    // source the number itself serves as the name for the grid, the filter and the sorting.
    return NazwaPojazduZSN ? NazwaPojazduZSN(sn) : QString::number(sn);
}

bool TFakturyTankowanLogika::Wczytaj()
{
    // The list is rebuilt after a failed load too, so that it holds pointers to what the table
    // contains now and not to records from before the call.
    const bool ok = m_tabela->Wczytaj();
    Filtruj();
    return ok;
}

QStringList TFakturyTankowanLogika::NazwyPojazdow() const
{
    QStringList nazwy;
    // Duplicates go in two passes: the set of numbers spares a name lookup for each further
    // invoice of a vehicle, and the unique after the sort merges different vehicles that carry the
    // same name.
    std::set<std::int32_t> sn;
    for (const auto &r : m_tabela->Rekordy)
        if (sn.insert(r->SN).second)
            nazwy.append(nazwa(r->SN));
    std::sort(nazwy.begin(), nazwy.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    nazwy.erase(std::unique(nazwy.begin(), nazwy.end()), nazwy.end());
    return nazwy;
}

std::int32_t TFakturyTankowanLogika::WybranyPojazd() const
{
    if (FiltrPojazdu.isEmpty())
        return 0;
    // one name per vehicle asked, however many invoices it has
    QHash<std::int32_t, bool> sprawdzone;
    // The answer per vehicle is remembered, and the first match ends the search. If two vehicles
    // share the name, the one whose invoice comes first in the table is taken and the other's
    // invoices stay hidden by the filter.
    for (const auto &r : m_tabela->Rekordy) {
        auto it = sprawdzone.find(r->SN);
        if (it == sprawdzone.end())
            it = sprawdzone.insert(r->SN,
                                   nazwa(r->SN).compare(FiltrPojazdu, Qt::CaseInsensitive) == 0);
        if (*it)
            return r->SN;
    }
    return 0;
}

void TFakturyTankowanLogika::Filtruj()
{
    // The running numbers are handed out anew below, so a mark kept from before would land on a
    // different invoice.
    m_zaznaczone.clear();
    const std::int32_t sn = WybranyPojazd();
    const bool odUst = Od > 0, doUst = Do > 0;
    const TDateTime od = Od;
    // The end date is stretched to 23:59:59 of its day, so invoices of the last day pass. With Do
    // = 45000 the limit is about 45000.99999 and an invoice at 45000.75 (18:00) is kept. The floor
    // also handles a Do that carries a time, as the pull sets it from the current moment.
    const TDateTime do_ = std::floor(Do) + 86399.0 / 86400.0;
    m_lista.clear();
    int nr = 0;
    for (const auto &r : m_tabela->Rekordy) {
        // A record left out by the filter keeps 0, while shown ones count from 1, so a number from
        // an earlier filter never lingers.
        r->NrWiersza = 0;
        // A vehicle number of 0 means no filter text or a text that matches no vehicle; in both
        // cases invoices of every vehicle pass.
        if (sn != 0 && r->SN != sn)
            continue;
        if (odUst && r->DATA < od)
            continue;
        if (doUst && r->DATA > do_)
            continue;
        // Numbers are given in table order, before the sort, so they need not rise down the grid.
        // That is why marks are keyed on NrWiersza and not on the row: calling SortujListe alone
        // leaves them on their invoices.
        r->NrWiersza = ++nr;
        m_lista.push_back(r.get());
    }
    SortujListe();
}

void TFakturyTankowanLogika::SortujListe()
{
    // names compared by their code-page bytes, as the files and the other lists order them
    QHash<std::int32_t, QByteArray> nazwy;
    // The names are converted once per vehicle, not at each comparison. Filling in every shown
    // vehicle beforehand also matters for the comparator: its two references into the hash stay
    // valid because operator[] finds both keys and never inserts.
    for (const TRekBXML_FakTank *r : m_lista)
        if (!nazwy.contains(r->SN))
            nazwy.insert(r->SN, velmo::toCp1250(nazwa(r->SN)));
    std::stable_sort(m_lista.begin(), m_lista.end(),
                     [&](const TRekBXML_FakTank *a, const TRekBXML_FakTank *b) {
                         const QByteArray &na = nazwy[a->SN], &nb = nazwy[b->SN];
                         if (na != nb)
                             return na < nb;
                         return a->DATA < b->DATA;
                     });
}

int TFakturyTankowanLogika::LiczbaWierszySiatki() const
{
    // With no invoices the grid still has the title row and one blank row: max(2, 0 + 1) = 2.
    // Three invoices give 4.
    return std::max(2, int(m_lista.size()) + 1);
}

TRekBXML_FakTank *TFakturyTankowanLogika::Faktura(int wiersz) const
{
    if (wiersz < 0 || wiersz >= int(m_lista.size()))
        return nullptr;
    return m_lista[std::size_t(wiersz)];
}

// ---- marks ---------------------------------------------------------------------------------------

void TFakturyTankowanLogika::UstawZaznaczenie(int nrBiezacy, bool zaznaczony)
{
    if (zaznaczony)
        m_zaznaczone.insert(nrBiezacy);
    else
        m_zaznaczone.erase(nrBiezacy);
}

bool TFakturyTankowanLogika::CzyZaznaczony(int nrBiezacy) const
{
    return m_zaznaczone.count(nrBiezacy) > 0;
}

void TFakturyTankowanLogika::PrzelaczZaznaczenie(int wiersz)
{
    if (const TRekBXML_FakTank *r = Faktura(wiersz))
        UstawZaznaczenie(r->NrWiersza, !CzyZaznaczony(r->NrWiersza));
}

void TFakturyTankowanLogika::ZaznaczWszystko(bool zaznaczony)
{
    for (const TRekBXML_FakTank *r : m_lista)
        UstawZaznaczenie(r->NrWiersza, zaznaczony);
}

std::vector<TRekBXML_FakTank *> TFakturyTankowanLogika::Zaznaczone() const
{
    std::vector<TRekBXML_FakTank *> v;
    for (TRekBXML_FakTank *r : m_lista)
        if (CzyZaznaczony(r->NrWiersza))
            v.push_back(r);
    return v;
}

void TFakturyTankowanLogika::NacisniecieMyszy(int wiersz)
{
    // A press toggles nothing by itself. It makes the pressed row the last one visited, so the
    // first move inside it does not count as entering a row.
    m_mysz = true;
    m_wierszNacisniecia = wiersz;
    m_ostatniWiersz = wiersz;
    m_ruchyWNacisnietym = 0;
    m_nacisnietyPrzelaczony = false;
}

bool TFakturyTankowanLogika::RuchMyszy(int wiersz)
{
    // A position outside the list returns before m_ostatniWiersz is touched. Dragging off the rows
    // and back onto the last one is therefore not a new entry and does not toggle it again.
    if (!m_mysz || !Faktura(wiersz))
        return false;
    // Each change of row toggles the row entered. Press on 4, drag to 5 and on to 6: 5 toggles,
    // then 6; going back to 5 toggles it once more and so restores it.
    if (wiersz != m_ostatniWiersz) {
        m_ostatniWiersz = wiersz;
        PrzelaczZaznaczenie(wiersz);
        return true;
    }
    // The pressed row toggles on the second move inside it, and the flag stops the third and later
    // moves from toggling it again. The counter rises last in the condition, so moves in other
    // rows or after the toggle do not count.
    if (wiersz == m_wierszNacisniecia && !m_nacisnietyPrzelaczony
        && ++m_ruchyWNacisnietym >= 2) {
        m_nacisnietyPrzelaczony = true;
        PrzelaczZaznaczenie(wiersz);
        return true;
    }
    return false;
}

void TFakturyTankowanLogika::ZwolnienieMyszy()
{
    m_mysz = false;
}

// ---- the grid ------------------------------------------------------------------------------------

QStringList TFakturyTankowanLogika::Tytuly()
{
    // The order must match the Kolumna values: the grid takes a title by column number, and the
    // CSV writes the titles in this order above cells fetched by those numbers.
    return {QStringLiteral("Pojazd"),  QStringLiteral("Data"),   QStringLiteral("Litry"),
            QStringLiteral("Pal"),     QStringLiteral("Koszt"),  QStringLiteral("Wal"),
            QStringLiteral("Pełny"),   QStringLiteral("Przebieg"), QStringLiteral("Miejsce"),
            QStringLiteral("Informacja")};
}

velmo::TColor TFakturyTankowanLogika::KolorWiersza(const TRekBXML_FakTank &r, bool zaznaczony)
{
    const velmo::TColor c = TOOgolnaBazaXML::KolorStanu(r);
    return zaznaczony ? Robocze::SkalujKolor(c, kProcentZaznaczenia) : c;
}

QString TFakturyTankowanLogika::TekstKomorki(const TRekBXML_FakTank &r, int kolumna) const
{
    switch (kolumna) {
    case kPojazd:
        return nazwa(r.SN);
    case kData:
        return velmo::fromCp1250(Robocze::DataCzasTekstKrotki(r.DATA));
    case kLitry:
        return TekstLitrow(TOBXML_FakTank::Litry(r));
    case kPal:
        return r.S_PAL;
    case kKoszt:
        return TekstKosztu(r.I_KST);
    case kWal:
        return r.S_WAL;
    case kPelny:
        return r.I_TKP == 1 ? QStringLiteral("tak")
                            : (r.I_TKP == 2 ? QStringLiteral("od zera") : QStringLiteral("nie"));
    case kPrzebieg:
        return QString::number(r.I_LKM);
    case kMiejsce:
        return r.S_ADR;
    case kInformacja:
        return r.S_INF;
    default:
        return {};
    }
}

void TFakturyTankowanLogika::Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    k.Rozmiar = 10;
    if (wiersz == 0) {
        const QStringList t = Tytuly();
        if (kolumna >= 0 && kolumna < t.size())
            k.Tekst = Robocze::TekstUI(t[kolumna]);
        return;
    }
    // The background is set before the invoice is looked up, so the blank row of an empty list
    // gets this colour and no text.
    k.Tlo = velmo::kolorRGB(255, 251, 240);
    const TRekBXML_FakTank *r = Faktura(wiersz - 1);
    if (!r)
        return;
    k.Tlo = KolorWiersza(*r, CzyZaznaczony(r->NrWiersza));
    k.Tekst = TekstKomorki(*r, kolumna);
}

// ---- the entry dialog ----------------------------------------------------------------------------

std::int64_t TFakturyTankowanLogika::KosztWGroszach(const QString &tekst)
{
    // Rounding is needed because the product may fall just under the whole number: 19.99 * 100
    // gives 1998.9999999999998 in a double, which truncation would make 1998 instead of 1999. Text
    // that is not a number counts as 0.
    return velmo::roundHalfEvenToInt64(Robocze::TekstNaLiczbeDef(velmo::toCp1250(tekst.trimmed()), 0)
                                       * 100);
}

QString TFakturyTankowanLogika::TekstKosztu(std::int64_t grosze)
{
    // The sign is taken off first, since dividing would lose it for amounts under one unit: -5 /
    // 100 is 0, yet the text has to be "-0.05". The padding keeps 1205 as "12.05" and not "12.5".
    const std::int64_t a = grosze < 0 ? -grosze : grosze;
    return (grosze < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u'.'
           + QString::number(a % 100).rightJustified(2, u'0');
}

QString TFakturyTankowanLogika::TekstLitrow(double litry)
{
    return QString::number(litry, 'g', QLocale::FloatingPointShortest);
}

TBledyTankowania TFakturyTankowanLogika::SprawdzDane(const TDaneTankowania &d)
{
    TBledyTankowania b;
    b.Pojazd = d.SN <= 0;
    // Blank or unreadable text falls back to 0, so this one test catches a missing amount, a
    // mistyped one and a typed zero.
    b.Litry = Robocze::TekstNaLiczbeDef(velmo::toCp1250(d.Litry.trimmed()), 0) == 0;
    b.Data = !(d.Data > 0);
    return b;
}

TDaneTankowania TFakturyTankowanLogika::DaneFaktury(const TRekBXML_FakTank &r) const
{
    TDaneTankowania d;
    d.SN = r.SN;
    d.IdPojazdu = IdPojazduZSN ? IdPojazduZSN(r.SN) : 0;
    d.NazwaPojazdu = nazwa(r.SN);
    // The whole part of the moment is the day and the fraction is the time: 45000.5 becomes 45000
    // and 0.5 (12:00). Moment() adds them together again when the dialog is confirmed.
    d.Data = std::floor(r.DATA);
    d.Czas = r.DATA - d.Data;
    d.Litry = TekstLitrow(TOBXML_FakTank::Litry(r));
    d.Licznik = fakTankDziesiate(r.I_LPL);
    d.Poziom = fakTankDziesiate(r.I_PPL);
    d.Przebieg = QString::number(r.I_LKM);
    d.Miejsce = r.S_ADR;
    d.Info = r.S_INF;
    d.Koszt = TekstKosztu(r.I_KST);
    d.Paliwo = r.S_PAL;
    d.Waluta = r.S_WAL;
    d.DoPelna = r.I_TKP == 1;
    d.OdZera = r.I_TKP == 2;
    return d;
}

namespace {

// The dialog's fields written into an invoice, as a new one and a changed one take them.
void fakTankWypelnij(TRekBXML_FakTank &r, const TDaneTankowania &d)
{
    // The vehicle and the moment have to be set before the key, which is built from them. The
    // counter, the level, the identifier and the modification time are left alone here;
    // DodajFakture and ZapiszZmiany each set what they need of those.
    r.SN = d.SN;
    r.DATA = d.Moment();
    // Passing through the code page before the cut leaves in the key just what that page can hold,
    // and makes the 40 count its bytes.
    r.NAZWA = velmo::fromCp1250(velmo::toCp1250(TOBXML_FakTank::NazwaFaktury(d.SN, r.DATA)).left(40));
    TOBXML_FakTank::UstawLitry(r, Robocze::TekstNaLiczbeDef(velmo::toCp1250(d.Litry.trimmed()), 0));
    r.I_LKM = std::int32_t(Robocze::TekstNaLiczbeDef(velmo::toCp1250(d.Przebieg.trimmed()), 0));
    r.S_ADR = d.Miejsce.left(TOBXML_FakTank::kTekst);
    r.S_INF = d.Info.left(TOBXML_FakTank::kTekst);
    r.S_PAL = d.Paliwo.left(TOBXML_FakTank::kKod);
    // The cost is computed in 64 bits and held within the 32-bit field's range; a plain cast of
    // 3000000000 would wrap to a negative amount, while the clamp stores 2147483647.
    r.I_KST = std::int32_t(std::clamp<std::int64_t>(TFakturyTankowanLogika::KosztWGroszach(d.Koszt),
                                                    INT32_MIN, INT32_MAX));
    r.S_WAL = d.Waluta.left(TOBXML_FakTank::kKod);
    r.I_TKP = std::uint8_t(d.RodzajTankowania());
}

} // namespace

bool TFakturyTankowanLogika::kluczInnejFaktury(const QString &klucz,
                                               const TRekBXML_FakTank *pomin) const
{
    // The exclusion goes by address, so pomin has to be the table's own record and not a copy; a
    // copy would find its own original and report the key as taken.
    for (const auto &r : m_tabela->Rekordy)
        if (r.get() != pomin && r->NAZWA.compare(klucz, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TFakturyTankowanLogika::DodajFakture(const TDaneTankowania &d)
{
    // The vehicle, moment and key are filled first because the key decides whether the record is
    // kept. If it is taken, the record is dropped when the method ends and the table stays as it
    // was.
    auto r = m_tabela->NowyRekord();
    r->SN = d.SN;
    r->DATA = d.Moment();
    r->NAZWA = TOBXML_FakTank::NazwaFaktury(d.SN, r->DATA);
    bool dodano = false;
    if (m_tabela->IndeksNazwy(r->NAZWA) >= 0) {
        fakTankKomunikat(QStringLiteral("Istnieje już rekord dotyczący tego pojazdu i czasu"),
                         QStringLiteral("Nie można dodać"));
    } else {
        fakTankWypelnij(*r, d);
        // a new invoice has neither counter nor level: the server fills them
        r->I_LPL = 0;
        r->I_PPL = 0;
        // a local identifier below every other, so that the export's answer finds its record
        r->XID = m_tabela->NowyIdLokalny();
        r->XMODDATA = TOOgolnaBazaXML::CzasZmiany();
        m_tabela->Dodaj(std::move(r));
        m_tabela->Sortuj();
        // The result is not carried on: true from this method means the invoice is in the table,
        // while a failed write is told to the user by zapisz itself.
        zapisz();
        dodano = true;
    }
    if (ZerujPaliwo)
        ZerujPaliwo(d.SN);
    ZapamietanyPojazd = d.IdPojazdu;
    Filtruj();
    return dodano;
}

bool TFakturyTankowanLogika::CzyZmieniono(const TRekBXML_FakTank &r, const TDaneTankowania &d)
{
    // The moments are compared as short texts and not as doubles, because splitting a moment into
    // date and time and adding them up again may change its last digits without any edit.
    if (Robocze::DataCzasTekstKrotki(r.DATA) != Robocze::DataCzasTekstKrotki(d.Moment()))
        return true;
    TRekBXML_FakTank litry;
    // The typed litres go through the same conversion into a scratch record, so both stored litre
    // fields can be compared exactly instead of comparing fractions.
    TOBXML_FakTank::UstawLitry(litry, Robocze::TekstNaLiczbeDef(velmo::toCp1250(d.Litry.trimmed()), 0));
    if (litry.I_L != r.I_L || litry.I_LS != r.I_LS)
        return true;
    if (d.SN != r.SN)
        return true;
    if (fakTankRazy10(d.Licznik) != r.I_LPL || fakTankRazy10(d.Poziom) != r.I_PPL)
        return true;
    if (std::int32_t(Robocze::TekstNaLiczbeDef(velmo::toCp1250(d.Przebieg.trimmed()), 0)) != r.I_LKM)
        return true;
    // The texts are cut to the stored length before comparing, just as fakTankWypelnij cuts them;
    // otherwise characters that would never be stored would count as a change.
    if (d.Miejsce.left(TOBXML_FakTank::kTekst) != r.S_ADR
        || d.Info.left(TOBXML_FakTank::kTekst) != r.S_INF
        || d.Paliwo.left(TOBXML_FakTank::kKod) != r.S_PAL
        || d.Waluta.left(TOBXML_FakTank::kKod) != r.S_WAL)
        return true;
    if (KosztWGroszach(d.Koszt) != r.I_KST)
        return true;
    return d.RodzajTankowania() != r.I_TKP;
}

void TFakturyTankowanLogika::ZapiszZmiany(TRekBXML_FakTank &r, const TDaneTankowania &d)
{
    // The modification time comes last, after the fields are in place. This step neither sorts nor
    // saves; EdytujFakture does both after it.
    fakTankWypelnij(r, d);
    r.I_LPL = std::int32_t(fakTankRazy10(d.Licznik));
    r.I_PPL = std::int32_t(fakTankRazy10(d.Poziom));
    r.XMODDATA = TOOgolnaBazaXML::CzasZmianyRekordu(r);
}

TFakturyTankowanLogika::TWynikEdycji TFakturyTankowanLogika::EdytujFakture(
        TRekBXML_FakTank &r, const TDaneTankowania &d)
{
    if (!CzyZmieniono(r, d))
        return TWynikEdycji::BezZmian;
    // two invoices with one key would be one to the server's merge: refused as "Dodaj" does
    const QString klucz = TOBXML_FakTank::NazwaFaktury(d.SN, d.Moment());
    // The check runs before anything is written, so a refused edit leaves the invoice untouched.
    // Passing the invoice itself lets an edit that keeps the vehicle and the time through.
    if (kluczInnejFaktury(klucz, &r)) {
        fakTankKomunikat(QStringLiteral("Istnieje już rekord dotyczący tego pojazdu i czasu"),
                         QStringLiteral("Nie można dodać"));
        return TWynikEdycji::KluczZajety;
    }
    // The old vehicle number has to be read before ZapiszZmiany overwrites it. The reference is
    // used again after the sort, which relies on the table moving its pointers and not the
    // records.
    const std::int32_t poprzedni = r.SN;
    ZapiszZmiany(r, d);
    m_tabela->Sortuj();
    zapisz();
    if (ZerujPaliwo) {
        ZerujPaliwo(r.SN);
        // an invoice moved to another vehicle changes the first one's estimate too
        if (poprzedni != r.SN)
            ZerujPaliwo(poprzedni);
    }
    Filtruj();
    return TWynikEdycji::Zapisano;
}

// ---- deleting and the server ---------------------------------------------------------------------

bool TFakturyTankowanLogika::zapisz()
{
    if (m_tabela->Zapisz())
        return true;
    fakTankKomunikat(QStringLiteral("Nie udało się zapisać faktur tankowań"), fakTankUwaga());
    return false;
}

void TFakturyTankowanLogika::zerujPojazdy(const std::set<std::int32_t> &sn)
{
    if (!ZerujPaliwo)
        return;
    for (std::int32_t s : sn)
        ZerujPaliwo(s);
}

void TFakturyTankowanLogika::usunZTabeli(const std::vector<TRekBXML_FakTank *> &faktury)
{
    // Records are picked by address, and the set is only compared against, never followed, so it
    // does no harm that its pointers outlive the removed records.
    const std::unordered_set<const TRekBXML_FakTank *> usun(faktury.begin(), faktury.end());
    m_lista.clear(); // it points at records about to go
    m_tabela->UsunJesli([&](const TRekBXML_FakTank &r) { return usun.count(&r) > 0; });
    m_tabela->Sortuj();
    zapisz();
    Filtruj();
}

void TFakturyTankowanLogika::UsunFakture(int wiersz)
{
    TRekBXML_FakTank *r = Faktura(wiersz);
    if (!r || !Robocze::Potwierdz())
        return;
    // The status starts as success, so an invoice without a server identifier, or a "no" to the
    // second question, goes straight to the local removal. If the server refuses, the local
    // invoice stays.
    int status = 200;
    if (r->XID > 0 && Robocze::Potwierdz(QStringLiteral("Czy usunąć również z serwera?")))
        status = m_tabela->UsunNaSerwerze({r});
    if (status != 200) {
        fakTankKomunikat(QStringLiteral("Błąd usunięcia z serwera ") + QString::number(status),
                         fakTankUwaga());
        return;
    }
    usunZTabeli({r});
}

void TFakturyTankowanLogika::UsunZaznaczone()
{
    if (!Robocze::Potwierdz())
        return;
    const std::vector<TRekBXML_FakTank *> zaznaczone = Zaznaczone();
    std::vector<TRekBXML_FakTank *> serwerowe;
    for (TRekBXML_FakTank *r : zaznaczone)
        if (r->XID > 0)
            serwerowe.push_back(r);
    int wynik = 200;
    if (!serwerowe.empty() && Robocze::Potwierdz(QStringLiteral("Czy usunąć również z serwera?"))) {
        const int usuniete = m_tabela->UsunNaSerwerzePaczkami(serwerowe);
        // the count is told apart from the success status it might equal
        wynik = usuniete == int(serwerowe.size()) ? 200 : (usuniete == 200 ? 201 : usuniete);
    }
    if (wynik != 200) {
        // every shortfall is told, also one of a single invoice: those deleted on the server
        // stay here until the next pull
        fakTankKomunikat(QStringLiteral("Błąd usunięcia z serwera ") + QString::number(wynik),
                         fakTankUwaga());
        return;
    }
    usunZTabeli(zaznaczone);
}

void TFakturyTankowanLogika::EksportujZaznaczone()
{
    if (!Robocze::Potwierdz())
        return;
    const std::vector<TRekBXML_FakTank *> zaznaczone = Zaznaczone();
    const int n = int(zaznaczone.size());
    velmo::ui().progressShow(QStringLiteral("Trwa synchronizacja..."),
                             (n + kPaczka - 1) / kPaczka);
    struct Ukryj
    {
        // The destructor hides the progress on each way out, also after the break, and it runs
        // after the closing message because the guard lives to the end of the method.
        ~Ukryj() { velmo::ui().progressHide(); }
    } ukryj;
    int wyeksportowane = 0;
    bool dystrybutor = false;
    for (int od = 0; od < n; od += kPaczka) {
        std::vector<TRekBXML_FakTank *> paczka;
        for (int i = od; i < std::min(n, od + kPaczka); ++i) {
            TRekBXML_FakTank *r = zaznaczone[std::size_t(i)];
            paczka.push_back(r);
            if (PojazdTP1 && IdPojazduZSN && PojazdTP1(IdPojazduZSN(r->SN)) == kTP1Dystrybutora)
                dystrybutor = true;
        }
        const int status = m_tabela->WyslijNaSerwer(&paczka);
        velmo::ui().progressStep(1);
        if (status == 200) {
            // A batch counts whole or not at all. After a status other than 200 or 220 the loop
            // goes on with the next batch, and the shortfall shows in the total below; 220 ends
            // the sending.
            wyeksportowane += int(paczka.size());
        } else if (status == 220) {
            fakTankKomunikat(fakTankUslugaNiedozwolona(), QStringLiteral("Usługa niedozwolona"));
            break;
        }
    }
    // The shortfall comes first, so the note about the distributor's report appears only when the
    // whole selection went through.
    if (wyeksportowane < n) {
        fakTankKomunikat(QStringLiteral("Nie wyeksportowano wszystkich faktur: %1/%2")
                                 .arg(wyeksportowane)
                                 .arg(n),
                         fakTankUwaga());
    } else if (dystrybutor) {
        fakTankKomunikat(QStringLiteral("Eksport wykonany pomyślnie.\rW celu uwzględnienia nowych "
                                        "faktur w raporcie dystrybutora,\rnależy odczekać "
                                        "kilkanaście minut na wymaganą aktualizację serwera."),
                         fakTankWykonano());
    } else {
        fakTankKomunikat(QStringLiteral("Eksport wykonany pomyślnie."), fakTankWykonano());
    }
}

bool TFakturyTankowanLogika::ImportujZSerwera()
{
    if (!Robocze::Potwierdz())
        return false;
    const bool odUst = Od > 0, doUst = Do > 0;
    // An inverted range is refused outright, while one that is too long or incomplete is replaced
    // and the pull goes on.
    if (odUst && doUst && Do < Od) {
        fakTankKomunikat(QStringLiteral("Niepoprawny zakres dat"), fakTankUwaga());
        return false;
    }
    if (odUst && doUst) {
        // The end stays and the start moves: for 1 January to 30 September the pull begins on 1
        // June. The public dates themselves are changed, so the list is filtered by the new period
        // too.
        if (Do - Od > kNajdluzszyZakres) {
            fakTankKomunikat(QStringLiteral("Zbyt duży zakres dat. Przyjęto okres trzymiesięczny"),
                             fakTankUwaga());
            Od = fakTankTrzyMiesiaceWczesniej(Do);
        }
    } else {
        fakTankKomunikat(QStringLiteral("Nie wprowadzono zakresu. Przyjęto okres trzymiesięczny"),
                         fakTankUwaga());
        // If either date is missing, both are replaced, even the one that was set.
        Do = Teraz ? Teraz() : velmo::now();
        Od = fakTankTrzyMiesiaceWczesniej(Do);
    }
    const std::int32_t sn = WybranyPojazd();
    const QString snTekst = sn != 0 ? QString::number(sn) : QString();
    const TStanFaktur przed = StanFaktur();
    // One day is added because Do normally stands at midnight, where its last day is just
    // beginning. The snapshot above has to precede this call, which may change the table.
    const int status = m_tabela->PobierzZmianyZSerwera(snTekst, Od, Do + 1);
    // whatever the status, the invoices the pull brought count for the estimate
    zerujPojazdy(ZmienionePojazdy(przed));
    if (status == 200) {
        Filtruj();
        fakTankKomunikat(QStringLiteral("Import zakończony"), fakTankWykonano());
        return true;
    }
    if (status == 220)
        fakTankKomunikat(fakTankUslugaNiedozwolona(), QStringLiteral("Usługa niedozwolona"));
    else
        fakTankKomunikat(QStringLiteral("Błąd importu: ") + QString::number(status), fakTankUwaga());
    Filtruj();
    return false;
}

QString TFakturyTankowanLogika::TekstStanu(const TRekBXML_FakTank &r)
{
    // The caption returned here also acts as the command: SynchronizujFakture decides between
    // import and export by comparing the clicked text with the same constants.
    switch (TOOgolnaBazaXML::StanSynchronizacji(r)) {
    case 0:
        return kFakTankLokalny;
    case 2:
        return kFakTankLokalnieNowszy;
    case 3:
        return kFakTankSerwerNowszy;
    default:
        return kFakTankZsynchronizowany;
    }
}

void TFakturyTankowanLogika::SynchronizujFakture(int wiersz, const QString &podpis)
{
    TRekBXML_FakTank *r = Faktura(wiersz);
    if (!r)
        return;
    QString tekst = podpis;
    // A menu may put '&' into a caption as a shortcut mark, and with it none of the comparisons
    // below would match. The captions themselves contain no '&', so nothing of theirs is lost.
    tekst.remove(u'&');
    if (tekst == kFakTankSerwerNowszy) {
        const TStanFaktur przed = StanFaktur();
        const int status = m_tabela->OdswiezRekordZSerwera(*r);
        zerujPojazdy(ZmienionePojazdy(przed));
        if (status == 200) {
            Filtruj();
            fakTankKomunikat(QStringLiteral("Import zakończony"), fakTankWykonano());
        } else if (status == 220) {
            fakTankKomunikat(fakTankUslugaNiedozwolona(), QStringLiteral("Usługa niedozwolona"));
        } else {
            fakTankKomunikat(QStringLiteral("Błąd importu: ") + QString::number(status),
                             fakTankUwaga());
        }
    } else if (tekst == kFakTankLokalny || tekst == kFakTankLokalnieNowszy) {
        std::vector<TRekBXML_FakTank *> jedna{r};
        const int status = m_tabela->WyslijNaSerwer(&jedna);
        if (status == 200)
            fakTankKomunikat(QStringLiteral("Eksport wykonany pomyślnie"), fakTankWykonano());
        else if (status == 220)
            fakTankKomunikat(fakTankUslugaNiedozwolona(), QStringLiteral("Usługa niedozwolona"));
        else if (status != 1)
            fakTankKomunikat(QStringLiteral("Błąd eksportu: ") + QString::number(status),
                             fakTankUwaga());
    }
}

// ---- the CSV file and the import -----------------------------------------------------------------

QStringList TFakturyTankowanLogika::LinieCSV() const
{
    QStringList linie;
    QString tytuly;
    for (const QString &t : Tytuly())
        tytuly += Robocze::TekstUI(t) + u';';
    linie.append(tytuly);
    for (const TRekBXML_FakTank *r : m_lista) {
        QString linia;
        for (int k = 0; k < kLiczbaKolumn; ++k) {
            QString v = TekstKomorki(*r, k);
            // A semicolon separates the cells, so one inside a place or a note would shift the
            // columns after it: "A; B" is written as "A, B".
            v.replace(u';', u',');
            linia += v + u';';
        }
        linie.append(linia);
    }
    return linie;
}

bool TFakturyTankowanLogika::ZapiszCSV(const QString &plik)
{
    if (!velmo::zapiszLinieCp1250(plik, LinieCSV())) {
        fakTankKomunikat(QStringLiteral("Błąd zapisu pliku ") + plik, fakTankUwaga());
        return false;
    }
    fakTankKomunikat(QStringLiteral("Wykonano"), QStringLiteral("Operacja zakończona"));
    return true;
}

TFakturyTankowanLogika::TStanFaktur TFakturyTankowanLogika::StanFaktur() const
{
    TStanFaktur s;
    for (const auto &r : m_tabela->Rekordy) {
        // Just these fields make a difference visible: a new cost, place or note leaves the text
        // the same and the vehicle's estimate in force. Seventeen digits give a double back
        // exactly, so even the smallest shift of the moment shows.
        const QString opis = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                                     .arg(r->NAZWA)
                                     .arg(r->DATA, 0, 'g', 17)
                                     .arg(r->I_L)
                                     .arg(r->I_LS)
                                     .arg(r->I_LPL)
                                     .arg(r->I_PPL)
                                     .arg(r->I_TKP)
                                     .arg(r->I_LKM)
                                     .arg(r->XID);
        s.insert({r->SN, opis});
    }
    return s;
}

std::set<std::int32_t> TFakturyTankowanLogika::ZmienionePojazdy(const TStanFaktur &przed) const
{
    const TStanFaktur po = StanFaktur();
    std::vector<std::pair<std::int32_t, QString>> rozne;
    // The algorithm needs both ranges sorted alike, which the sets guarantee. An invoice moved
    // from vehicle 3 to 7 leaves (3, old text) and (7, new text), so both are reported; one edited
    // in place leaves two entries that merge into one number.
    std::set_symmetric_difference(przed.begin(), przed.end(), po.begin(), po.end(),
                                  std::back_inserter(rozne));
    std::set<std::int32_t> sn;
    for (const auto &p : rozne)
        sn.insert(p.first);
    return sn;
}

void TFakturyTankowanLogika::PoImporcieCSV(const TStanFaktur &przed)
{
    zapisz();
    // The snapshot must have been taken with StanFaktur before the import added anything; one
    // taken later would equal the present state and no estimate would be forgotten.
    zerujPojazdy(ZmienionePojazdy(przed));
    Filtruj();
}
