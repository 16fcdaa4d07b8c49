/*
 * Reads a CSV file of driver charges into memory, previews single fields of a sample line and
 * turns the lines into charge records, matching each to a driver by name. The lines and the start
 * row are set first; the import then works on what is held and does not open the file. Parsed
 * records wait in a list of their own and reach the charges table only after the last line has
 * parsed, so one bad line leaves that table untouched. Names are matched through an index built
 * from the drivers table, which must be rebuilt when that table changes.
 */
#include "costs/ImportObciazenKierowcowLogika.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Numbers.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace {

QString obciazeniaBezPolskich(const QString &tekst)
{
    return velmo::fromCp1250(Robocze::BezPolskichLiter(velmo::toCp1250(tekst)));
}

// A text cut to a field's capacity; a short one as it is (code page 1250 keeps a character in a
// byte, so only a longer one can exceed it).
QString obciazeniaPrzytnij(const QString &tekst, qsizetype pojemnosc)
{
    return tekst.size() <= pojemnosc ? tekst : velmo::cutToCp1250Bytes(tekst, pojemnosc);
}

// Field `kolumna` (from 1) of the row; nothing when the row has no such field.
std::optional<QString> obciazeniaPole(const QStringList &pola, int kolumna)
{
    // Columns count from 1, so the 0 that NumerKolumny gives for unreadable text ends here as a
    // missing field, like a column past the end of a short row.
    if (kolumna < 1 || kolumna > pola.size())
        return std::nullopt;
    return pola[kolumna - 1];
}

} // namespace

TImportObciazenKierowcow::TImportObciazenKierowcow(const QString &folderTabel)
    : m_kierowcy(std::make_unique<TOBXML_Kierowcy>(nullptr, folderTabel))
{
    m_kierowcy->WczytajINapraw();
    m_kierowcy->ScalZKierowcamiSerwera();
}

TImportObciazenKierowcow::~TImportObciazenKierowcow() = default;

bool TImportObciazenKierowcow::WczytajPlik(const QString &plik, QString &blad)
{
    QStringList linie;
    // The file is read into a local list, so a failed read leaves the lines held before in place.
    if (!velmo::czytajLinieCsv(plik, linie, &blad))
        return false;
    m_linie = std::move(linie);
    return true;
}

bool TImportObciazenKierowcow::Aktualizuj(int wierszPoczatkowy)
{
    // The start row is kept even when it lies outside the file; only the sample line is left as it
    // was. Importuj relies on this: a start beyond the last line imports no rows.
    m_start = wierszPoczatkowy;
    if (wierszPoczatkowy < 1 || wierszPoczatkowy > m_linie.size())
        return false;
    m_wzor = m_linie[wierszPoczatkowy - 1];
    return true;
}

QChar TImportObciazenKierowcow::Separator(const QString &tekst)
{
    return tekst.isEmpty() ? QChar(u';') : tekst[0];
}

QChar TImportObciazenKierowcow::Znacznik(const QString &tekst)
{
    return tekst.isEmpty() ? QChar(u'"') : tekst[0];
}

int TImportObciazenKierowcow::NumerKolumny(const QString &tekst)
{
    // " 3 " gives 3, while "abc" or an empty text gives 0.
    return velmo::parseInt32(tekst.trimmed()).value_or(0);
}

QStringList TImportObciazenKierowcow::Podziel(const QString &linia, const TUstawienia &u)
{
    return velmo::podzielLinieCsv(linia, Separator(u.Separator), Znacznik(u.Znacznik));
}

QString TImportObciazenKierowcow::TestPola(int kolumna, const TUstawienia &u) const
{
    return obciazeniaPole(Podziel(m_wzor, u), kolumna).value_or(QStringLiteral("Błąd dekodowania"));
}

QString TImportObciazenKierowcow::Normalizuj(const QString &nazwa)
{
    return nazwa.toLower().trimmed();
}

void TImportObciazenKierowcow::PrzebudujIndeks()
{
    // The first names and ids are stored by place in the table, and the surname map holds those
    // same places. All three must be rebuilt together, or a place found by surname would point at
    // another driver's id.
    m_wgNazwiska.clear();
    m_imiona.clear();
    m_id.clear();
    const auto &rekordy = m_kierowcy->Rekordy;
    m_imiona.reserve(rekordy.size());
    m_id.reserve(rekordy.size());
    m_wgNazwiska.reserve(qsizetype(rekordy.size()));
    for (std::size_t i = 0; i < rekordy.size(); ++i) {
        m_imiona.push_back(Normalizuj(rekordy[i]->S_NZ));
        m_id.push_back(rekordy[i]->I_ID);
        m_wgNazwiska[Normalizuj(rekordy[i]->S_NW)].push_back(int(i));
    }
    m_indeks = true;
}

std::int32_t TImportObciazenKierowcow::szukaj(const QString &imie, const QString &nazwisko) const
{
    const auto it = m_wgNazwiska.constFind(nazwisko);
    if (it == m_wgNazwiska.constEnd())
        return -1;
    // Both arguments must already be normalised. The first name needs only to be contained: "jan"
    // finds a driver stored as "jan piotr". An empty first name is contained in every text, so it
    // takes the first driver with the surname.
    for (int i : *it)
        if (m_imiona[std::size_t(i)].contains(imie))
            return m_id[std::size_t(i)];
    return -1;
}

std::int32_t TImportObciazenKierowcow::ZnajdzKierowce(const QString &imie, const QString &nazwisko)
{
    // The index is built on first use and then kept, so a change made through Kierowcy() is not
    // seen here until PrzebudujIndeks runs.
    if (!m_indeks)
        PrzebudujIndeks();
    const QString i = Normalizuj(imie), n = Normalizuj(nazwisko);
    const std::int32_t id = szukaj(i, n);
    if (id != -1)
        return id;
    // only the file's names lose their Polish letters: the drivers' stay as they are
    return szukaj(obciazeniaBezPolskich(i), obciazeniaBezPolskich(n));
}

std::unique_ptr<TRekKierowcyKoszty>
TImportObciazenKierowcow::ParsujWiersz(const QStringList &pola, const TUstawienia &u,
                                       const TOBXML_KierowcyKoszty &tabela)
{
    // Each call makes its own template record; Importuj makes one for the whole file and calls
    // parsuj directly.
    return parsuj(pola, u, *nowyWzor(u, tabela));
}

std::unique_ptr<TRekKierowcyKoszty>
TImportObciazenKierowcow::nowyWzor(const TUstawienia &u, const TOBXML_KierowcyKoszty &tabela)
{
    auto r = tabela.NowyRekord();
    r->XID = tabela.NowyIdLokalny();
    r->I_RK = u.Rok;
    r->I_MI = u.Miesiac;
    return r;
}

std::unique_ptr<TRekKierowcyKoszty> TImportObciazenKierowcow::parsuj(const QStringList &pola,
                                                                     const TUstawienia &u,
                                                                     const TRekKierowcyKoszty &wzor)
{
    m_blad.clear();
    try {
        // The row starts as a copy of the template, which brings the local id, year and month; the
        // template itself stays unchanged for the next row.
        auto r = std::make_unique<TRekKierowcyKoszty>(wzor);
        const TKolumny &k = u.Kolumny;
        const std::optional<QString> imie = obciazeniaPole(pola, k.Imie);
        // The first name, surname and amount columns must exist, though a name may be empty.
        // Subject, charging party and remarks may be missing and then become empty texts.
        if (!imie) {
            m_blad = QStringLiteral("Kolumna %1 nie zawiera imienia kierowcy").arg(k.Imie);
            return nullptr;
        }
        const std::optional<QString> nazwisko = obciazeniaPole(pola, k.Nazwisko);
        if (!nazwisko) {
            m_blad = QStringLiteral("Kolumna %1 nie zawiera nazwiska kierowcy").arg(k.Nazwisko);
            return nullptr;
        }
        r->S_TM = obciazeniaPrzytnij(obciazeniaPole(pola, k.Temat).value_or(QString()),
                                     TOBXML_KierowcyKoszty::kTemat);
        const std::optional<QString> kwota = obciazeniaPole(pola, k.Kwota);
        if (!kwota) {
            m_blad = QStringLiteral("Kolumna %1 nie zawiera kwoty").arg(k.Kwota);
            return nullptr;
        }
        QByteArray liczba = velmo::toCp1250(*kwota);
        // Both decimal signs are accepted: "12,50" becomes "12.50", and the amount is stored in
        // hundredths as 1250.
        liczba.replace(',', '.');
        const std::optional<double> v = velmo::parseDouble(liczba, '.');
        if (!v) {
            m_blad = *kwota + QStringLiteral(" nie jest liczbą.");
            return nullptr;
        }
        r->I_KW = velmo::roundHalfEvenToInt(*v * 100);
        r->S_OB = obciazeniaPrzytnij(obciazeniaPole(pola, k.Obciazajacy).value_or(QString()),
                                     TOBXML_KierowcyKoszty::kObciazajacy);
        r->S_UW = obciazeniaPrzytnij(obciazeniaPole(pola, k.Uwagi).value_or(QString()),
                                     TOBXML_KierowcyKoszty::kUwagi);
        // a charge of a driver the table does not know is still taken, under driver -1
        r->I_KID = ZnajdzKierowce(*imie, *nazwisko);
        return r;
    } catch (const std::exception &) {
        // An exception from any step of the row becomes an ordinary row error, so Importuj reports
        // it with the line number and stops as for a bad amount.
        m_blad = QStringLiteral("Nieznany błąd");
        return nullptr;
    }
}

TImportObciazenKierowcow::TWynik TImportObciazenKierowcow::Importuj(const QString &nazwaPliku,
                                                                    const TUstawienia &u,
                                                                    TOBXML_KierowcyKoszty &tabela)
{
    // Reset before the checks, so that every early return leaves a count of 0 and not that of the
    // previous import.
    m_zaimportowane = 0;
    if (nazwaPliku.isEmpty()) {
        velmo::ui().showMessage(QStringLiteral("Nie wybrano pliku z danymi"), QString());
        return TWynik::BrakPliku;
    }
    if (u.Miesiac < 1 || u.Miesiac > 12) {
        velmo::ui().showMessage(QStringLiteral("Nie wybrano misiąca"), QString());
        return TWynik::BrakMiesiaca;
    }
    // Rebuilt for each import, even if an index exists, because the drivers table may have been
    // changed through Kierowcy() since the last one.
    PrzebudujIndeks();
    m_przeczytane.clear();
    const QChar sep = Separator(u.Separator), znak = Znacznik(u.Znacznik);
    // the table does not change while the rows are read: every row starts from one new record
    // with the table's next local id, made once
    const std::unique_ptr<TRekKierowcyKoszty> wzor = nowyWzor(u, tabela);
    // A start row below 1 is taken as 1. Row 2 starts at index 1, which skips a single heading
    // line.
    for (qsizetype i = std::max(m_start, 1) - 1; i < m_linie.size(); ++i) {
        const QString &linia = m_linie[i];
        if (linia.isEmpty())
            continue;
        std::unique_ptr<TRekKierowcyKoszty> r
                = parsuj(velmo::podzielLinieCsv(linia, sep, znak), u, *wzor);
        if (!r) {
            m_przeczytane.clear();
            // Empty lines are skipped but still counted, so the number shown is the line's place
            // in the file, from 1.
            velmo::ui().showMessage(QStringLiteral("Wiersz %1: ").arg(i + 1) + m_blad,
                                    QStringLiteral("Błąd importu obciążeń"));
            return TWynik::BladWiersza;
        }
        m_przeczytane.push_back(std::move(r));
    }
    // The count is taken before the list is moved into the table, since its size afterwards cannot
    // be relied on.
    m_zaimportowane = int(m_przeczytane.size());
    // the records of one import would all share the table's next local id: each takes its own,
    // or the export's answer could not tell them apart
    tabela.DopiszImportowane(std::move(m_przeczytane));
    m_przeczytane.clear();
    return TWynik::Zaimportowano;
}
