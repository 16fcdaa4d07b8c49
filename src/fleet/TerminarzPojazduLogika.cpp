/*
 * Keeps one vehicle's schedule: picks its entries from the schedule table for a period, turns them
 * into column texts and form data, and writes changes back. The free functions hold the rules
 * without window state, while TTerminarzPojazduLogika applies them to the table it owns and to
 * m_lista, the shown rows. Those rows are bare pointers to records of the table, so the list has
 * to be rebuilt whenever the table object is replaced. Dodaj, Zmien and Usun change the records in
 * memory first, then save the file and call the change handler. SN, Od and Do decide what
 * WypelnijListe selects.
 */
#include "fleet/TerminarzPojazduLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TextLines.h"
#include "tables/OgolnaBazaXML.h"

#include <QDate>
#include <QFile>

#include <cmath>

namespace velmo::terminarz {

namespace {

TDateTime tpPierwszyDzienMiesiaca(TDateTime dzien)
{
    const DateTimeParts p = decodeDateTime(dzien);
    TDateTime wynik = 0;
    tryEncodeDate(p.year, p.month, 1, wynik);
    return wynik;
}

TDateTime tpPolnoc(TDateTime t)
{
    // The whole part of a TDateTime is the day and the fraction is the time, so 45000.75 becomes
    // 45000.
    return std::floor(t);
}

QString tpLiczba(std::int32_t n)
{
    return QString::number(n);
}

} // namespace

// Keeps the list sorted and free of duplicates, ignoring case. The search stops at the first
// greater item, so it relies on the list being sorted already. With {"Olej", "Opony"}, "OLEJ" is
// refused as a duplicate and "Filtr" goes in at index 0. False means that nothing was added, for
// an empty text as well as for a duplicate.
bool DodajDoListyHistorii(QStringList &lista, const QString &tekst)
{
    if (tekst.isEmpty())
        return false;
    const QString duze = tekst.toUpper();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const int c = QString::compare(lista[i].toUpper(), duze, Qt::CaseSensitive);
        if (c == 0)
            return false;
        if (c > 0) {
            lista.insert(i, tekst);
            return true;
        }
    }
    lista.append(tekst);
    return true;
}

bool WczytajListeHistorii(const QString &plik, QStringList &lista)
{
    // A file that does not exist counts as an empty history, not as a failure; false is left for a
    // file that exists but can't be read.
    if (!QFile::exists(plik))
        return true;
    QStringList linie;
    if (!czytajLinieCp1250(plik, linie))
        return false;
    // Adding line by line sorts the history whatever the file's order, and drops blank lines and
    // repeats.
    for (const QString &l : linie)
        DodajDoListyHistorii(lista, l);
    return true;
}

// Both ends fall on the first day of a month. For 15 June 2024, 180 days back is 18 December 2023,
// giving 1 December 2023; 180 days ahead is 12 December 2024, giving 1 December 2024.
void DomyslnyOkres(TDateTime dzis, TDateTime &od, TDateTime &do_)
{
    od = tpPierwszyDzienMiesiaca(tpPolnoc(dzis) - 180);
    do_ = tpPierwszyDzienMiesiaca(tpPolnoc(dzis) + 180);
}

void WstawWgTerminu(std::vector<TRekBXML_GrafikPoj *> &lista, TRekBXML_GrafikPoj *r)
{
    auto it = lista.begin();
    // With <= a new entry goes after those of the same date and time, so equal entries keep the
    // order in which they were added.
    while (it != lista.end() && (*it)->DATA <= r->DATA)
        ++it;
    lista.insert(it, r);
}

// The result borrows the records: tabela still owns them, and the pointers are good only while
// those records exist. Serial 0 stands for no vehicle and gives an empty list.
std::vector<TRekBXML_GrafikPoj *> WybierzWpisy(const TOBXML_GrafikPoj &tabela, std::int32_t sn,
                                               TDateTime od, TDateTime do_)
{
    std::vector<TRekBXML_GrafikPoj *> lista;
    if (sn == 0)
        return lista;
    const TDateTime a = tpPolnoc(od), b = tpPolnoc(do_);
    for (const auto &r : tabela.Rekordy)
        if (r->SN == sn && r->DATA >= a && r->DATA <= b)
            WstawWgTerminu(lista, r.get());
    return lista;
}

QString NaglowekKolumny(int kolumna)
{
    // The order must match the cases of TekstKolumny, which uses the same column numbers.
    static const char *const naglowki[kKolumny]
            = {"Termin", "Licznik", "Akcja", "Koszt usługi", "Powiadomienie", "Stan", "Informacja"};
    return kolumna >= 0 && kolumna < kKolumny ? QString::fromUtf8(naglowki[kolumna]) : QString();
}

QString TekstPowiadomienia(const TRekBXML_GrafikPoj &r)
{
    // Values of 0 or less are left out; I_PT = 24 with I_PL = 500 gives "24h / 500km".
    QString t;
    if (r.I_PT > 0)
        t += tpLiczba(r.I_PT) + QLatin1Char('h');
    if (r.I_PL > 0)
        t += QStringLiteral(" / ") + tpLiczba(r.I_PL) + QStringLiteral("km");
    return t;
}

QString TekstKolumny(const TRekBXML_GrafikPoj &r, int kolumna)
{
    switch (kolumna) {
    case 0:
        return QString::fromLatin1(Robocze::DataCzasTekstKrotki(r.DATA));
    case 1:
        return r.I_LK > 0 ? tpLiczba(r.I_LK) : QString();
    case 2:
        return r.S_AK;
    case 3:
        return r.S_KU + QLatin1Char(' ') + r.S_KT;
    case 4: {
        QString t = TekstPowiadomienia(r) + QStringLiteral("   ");
        // States 1 and 2 both mean that the notification is switched on, so the letter shows in
        // both; KolorLiteryPowiadomienia tells them apart by colour.
        if (r.I_DS == 1 || r.I_DS == 2)
            t += QLatin1Char('S');
        if (r.I_DM == 1 || r.I_DM == 2)
            t += QLatin1Char('P');
        return t;
    }
    case 5:
        return r.I_SW == 0   ? QStringLiteral("Nie wykonano")
               : r.I_SW == 1 ? QStringLiteral("Wykonano")
                             : QString();
    case 6:
        return r.S_IF;
    default:
        return {};
    }
}

// Red marks a notification that is on but not yet sent (1), blue one already sent (2); other
// states have no colour of their own.
std::optional<TColor> KolorLiteryPowiadomienia(std::int32_t stan)
{
    if (stan == 1)
        return kolorRGB(255, 0, 0);
    if (stan == 2)
        return kolorRGB(0, 0, 255);
    return std::nullopt;
}

TColor KolorWiersza(const TRekBXML_GrafikPoj &r)
{
    return TOOgolnaBazaXML::KolorStanu(r);
}

const QStringList &Waluty()
{
    static const QStringList w = {"PLN", "EUR", "RUB", "GBP", "HUF", "CHF", "CZK", "USD"};
    return w;
}

// The whole trimmed text must be a number that fits an int: " 150 " gives 150, while "12 km", an
// empty text or an overflow gives 0.
std::int32_t LiczbaPola(const QString &tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// An empty result means the data is valid. Only the first problem is reported, the description
// before the date.
QString BladTerminu(const TDaneTerminu &d)
{
    if (d.Opis.isEmpty())
        return QStringLiteral("Proszę wprowadzić opis akcji");
    if (d.Data <= 0)
        return QStringLiteral("Proszę wprowadzić datę akcji");
    return {};
}

QString NazwaWpisu(TDateTime data, const QString &opis)
{
    // The final cut to 40 takes from the end, so the description gives way to the date: after a
    // date text of 19 characters and the semicolon, 20 characters of it remain.
    const QString t
            = QString::fromLatin1(Robocze::DataCzasTekst(data)) + QLatin1Char(';') + opis.left(30);
    return t.left(40);
}

// Fills only the fields that the form edits; SN, XID and XMODDATA are left to Dodaj and Zmien.
void ZapiszDoRekordu(const TDaneTerminu &d, TRekBXML_GrafikPoj &r)
{
    using T = TOBXML_GrafikPoj;
    // The day comes from Data and the time from Czas alone: 45000.7 with a Czas of 0.5 gives
    // 45000.5, and without Czas the entry falls at midnight.
    r.DATA = tpPolnoc(d.Data) + (d.Czas ? *d.Czas - std::floor(*d.Czas) : 0.0);
    r.S_AK = d.Opis.left(T::kOpis);
    r.I_LK = LiczbaPola(d.Licznik);
    r.I_PT = LiczbaPola(d.CzasPowiad);
    r.I_PL = LiczbaPola(d.LicznikPowiad);
    // One number holds two form flags: 0 is off, 1 on, 2 on and already sent. Switching the
    // notification off therefore also drops the sent mark. I_DM works the same way for mail.
    r.I_DS = !d.PowiadSMS ? 0 : d.PowiadomionoSMS ? 2 : 1;
    r.S_ST = cutToCp1250Bytes(d.Telefon, T::kTelefon);
    r.I_DM = !d.PowiadMail ? 0 : d.PowiadomionoMail ? 2 : 1;
    r.S_ML = cutToCp1250Bytes(d.Email, T::kEmail);
    r.S_IF = cutToCp1250Bytes(d.Informacja, T::kInformacja);
    r.S_KU = cutToCp1250Bytes(d.Koszt, T::kKoszt);
    r.S_KT = cutToCp1250Bytes(d.Waluta, T::kWaluta);
    r.I_SW = d.Wykonano ? 1 : 0;
    // Has to come last, since the name is built from the DATA and S_AK just stored, the latter
    // already shortened.
    r.NAZWA = NazwaWpisu(r.DATA, r.S_AK);
}

TDaneTerminu DaneZRekordu(const TRekBXML_GrafikPoj &r)
{
    TDaneTerminu d;
    // Zero stands for "not given" and is shown as an empty field, which LiczbaPola turns back into
    // 0 on saving.
    const auto liczba = [](std::int32_t n) {
        return n > 0 ? tpLiczba(n) : QString();
    };
    d.Opis = r.S_AK;
    d.Data = tpPolnoc(r.DATA);
    d.Czas = r.DATA - std::floor(r.DATA);
    d.Licznik = liczba(r.I_LK);
    d.CzasPowiad = liczba(r.I_PT);
    d.LicznikPowiad = liczba(r.I_PL);
    d.PowiadSMS = r.I_DS == 1 || r.I_DS == 2;
    d.PowiadomionoSMS = r.I_DS == 2;
    d.Telefon = r.S_ST;
    d.PowiadMail = r.I_DM == 1 || r.I_DM == 2;
    d.PowiadomionoMail = r.I_DM == 2;
    d.Email = r.S_ML;
    d.Informacja = r.S_IF;
    d.Koszt = r.S_KU;
    d.Waluta = r.S_KT;
    d.Wykonano = r.I_SW == 1;
    return d;
}

// --- the window's operations ---------------------------------------------------------------------

TTerminarzPojazduLogika::TTerminarzPojazduLogika(const QString &folder)
    : m_folder(folder)
    , m_tabela(std::make_unique<TOBXML_GrafikPoj>(nullptr, folder))
{
    // Loads the table and sets the default period but selects no rows; that takes WypelnijListe or
    // Przeladuj once SN is set.
    m_tabela->Wczytaj();
    DomyslnyOkres(today(), Od, Do);
}

void TTerminarzPojazduLogika::Przeladuj()
{
    // The list must be emptied before the table is replaced, because its pointers lead to records
    // that are destroyed with the old table.
    m_lista.clear();
    m_tabela = std::make_unique<TOBXML_GrafikPoj>(nullptr, m_folder);
    m_tabela->Wczytaj();
    WypelnijListe();
}

void TTerminarzPojazduLogika::WypelnijListe()
{
    m_lista = WybierzWpisy(*m_tabela, SN, Od, Do);
}

void TTerminarzPojazduLogika::zmiana()
{
    if (Uslugi.poZmianie)
        Uslugi.poZmianie();
}

// Reports a failed write to the user itself, so its callers go on without testing the result. The
// change stays in the table in memory either way.
bool TTerminarzPojazduLogika::zapisz()
{
    if (m_tabela->Zapisz())
        return true;
    Robocze::KomunikatOkna(
            0, 0, QStringLiteral("Nie udało się zapisać terminarza: ") + m_tabela->PlikBin(),
            QStringLiteral("Uwaga"));
    return false;
}

bool TTerminarzPojazduLogika::Dodaj(const TDaneTerminu &d)
{
    if (SN == 0) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Proszę wybrać pojazd"),
                               QStringLiteral("Uwaga"));
        return false;
    }
    auto r = m_tabela->NowyRekord();
    r->SN = SN;
    ZapiszDoRekordu(d, *r);
    r->XID = m_tabela->NowyIdLokalny();
    // The table takes ownership here; the returned pointer is kept, not a position, because the
    // sorting that follows may move the record.
    TRekBXML_GrafikPoj *wsk = m_tabela->Dodaj(std::move(r));
    m_tabela->Sortuj();
    zapisz();
    zmiana();
    WstawWgTerminu(m_lista, wsk);
    return true;
}

bool TTerminarzPojazduLogika::Zmien(int i, const TDaneTerminu &d)
{
    if (i < 0 || i >= int(m_lista.size()))
        return false;
    TRekBXML_GrafikPoj &r = *m_lista[std::size_t(i)];
    ZapiszDoRekordu(d, r);
    r.XMODDATA = TOOgolnaBazaXML::CzasZmiany();
    m_tabela->Sortuj();
    zapisz();
    zmiana();
    return true;
}

bool TTerminarzPojazduLogika::Usun(int i)
{
    if (i < 0 || i >= int(m_lista.size()))
        return false;
    TRekBXML_GrafikPoj *r = m_lista[std::size_t(i)];
    // Starts as success so that an entry with no positive XID, or one the user wants to remove
    // only locally, goes straight to the local removal.
    int status = 200;
    if (r->XID > 0 && Robocze::Potwierdz(QStringLiteral("Czy usunąć również z serwera?"))) {
        // Uslugi.usun, when set, takes the place of the table's own server call and must likewise
        // return 200 for success.
        status = Uslugi.usun ? Uslugi.usun(*m_tabela, {r}) : m_tabela->UsunNaSerwerze({r});
        // the record stays and would come back silently: the user is told why
        if (status != 200)
            Robocze::KomunikatOkna(
                    0, 0, QStringLiteral("Błąd usunięcia z serwera ") + QString::number(status),
                    QStringLiteral("Uwaga"));
    }
    m_lista.erase(m_lista.begin() + i);
    if (status == 200) {
        // The row number i counts only the shown entries, so the record's position in the whole
        // table has to be looked up.
        const int pozycja = m_tabela->PozycjaRekordu(r);
        if (pozycja >= 0)
            m_tabela->Usun(pozycja);
    }
    zapisz();
    zmiana();
    return true;
}

int TTerminarzPojazduLogika::Eksport()
{
    if (!Robocze::Potwierdz())
        return 0;
    // The shown list is what goes to the export, so the vehicle and period selected last decide
    // its contents. Status 1 is returned without a message, and 0 means that the user declined.
    const int status = m_tabela->WyslijNaSerwer(&m_lista);
    if (status == 200)
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Eksport wykonany pomyślnie"),
                               QStringLiteral("Wykonano"));
    else if (status == 220)
        Robocze::KomunikatOkna(
                0, 0, QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                QStringLiteral("Usługa niedozwolona"));
    else if (status != 1)
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Błąd eksportu: ") + QString::number(status),
                               QStringLiteral("Uwaga"));
    // the export moves records within the table: the shown list keeps pointing at them
    return status;
}

int TTerminarzPojazduLogika::Import()
{
    if (SN == 0 || !Robocze::Potwierdz())
        return 0;
    // the range goes as from..to: swapped, the server's period would be empty
    const int status = m_tabela->PobierzZmianyZSerwera(QString::number(SN), Od, Do);
    if (status == 200) {
        // The list is rebuilt before the change handler runs, so the handler already finds the
        // imported entries in it.
        WypelnijListe();
        zmiana();
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Import zakończony"),
                               QStringLiteral("Wykonano"));
    } else if (status == 220) {
        Robocze::KomunikatOkna(
                0, 0, QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                QStringLiteral("Usługa niedozwolona"));
    } else {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Błąd importu: ") + QString::number(status),
                               QStringLiteral("Uwaga"));
    }
    return status;
}

} // namespace velmo::terminarz
