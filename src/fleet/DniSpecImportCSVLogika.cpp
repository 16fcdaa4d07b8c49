/*
 * Turns the lines of a delimited text file into special-day records. The settings stay texts, as
 * the controls hold them; Importuj parses them once, cuts each line with Pole, finds the vehicle
 * with ZnajdzPojazd and hands each finished record to the caller's table, which it sorts and saves
 * at the end. The test functions put one sample line through the same cutting and parsing, but
 * with their own fallback values. The vehicle list is read on first need and kept until the next
 * import starts, and the two counters describe the latest import.
 */
#include "fleet/DniSpecImportCSVLogika.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/TextLines.h"
#include "fleet/DniSpecLogika.h"
#include "platform/ProgramFolder.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <unordered_set>

using namespace velmo;
using namespace dnispec;

// ---- the settings file --------------------------------------------------------------------------

QString TUstawieniaImportuDni::Plik()
{
    return programPath(QStringLiteral("DniSpecImpCSV.cfg"));
}

TUstawieniaImportuDni TUstawieniaImportuDni::Wczytaj(const QString &plik)
{
    TUstawieniaImportuDni u;
    QStringList l;
    if (!QFile::exists(plik) || !czytajLinieCp1250(plik, l))
        return u;
    // Once the file has been read, a missing line gives an empty text, not the default. With only
    // three lines KolPojazd becomes empty, NumerKolumny reads it as 0, and an import then goes to
    // the global calendar.
    const auto linia = [&l](int i) {
        return i < l.size() ? l[i] : QString();
    };
    u.WierszPoczatkowy = linia(0);
    u.Separator = linia(1);
    u.Znacznik = linia(2);
    u.KolPojazd = linia(3);
    u.KolData = linia(4);
    u.KolDni = linia(5);
    u.KolRodzaj = linia(6);
    u.Typ = linia(7);
    u.Napis = strToIntDef(QStringView(linia(8)).trimmed(), 0);
    u.Tlo = strToIntDef(QStringView(linia(9)).trimmed(), kKolorBialy);
    u.UsunPokrywajace = linia(10) == QLatin1String("1");
    u.Rejestracja = linia(11) == QLatin1String("1");
    return u;
}

QStringList TUstawieniaImportuDni::Linie() const
{
    // The position in this list is the file format: Wczytaj reads the same values by index, so the
    // two must change together.
    return {WierszPoczatkowy,
            Separator,
            Znacznik,
            KolPojazd,
            KolData,
            KolDni,
            KolRodzaj,
            Typ,
            QString::number(Napis),
            QString::number(Tlo),
            UsunPokrywajace ? QStringLiteral("1") : QStringLiteral("0"),
            Rejestracja ? QStringLiteral("1") : QStringLiteral("0")};
}

bool TUstawieniaImportuDni::Zapisz(const QString &plik) const
{
    return zapiszLinieCp1250(plik, Linie());
}

// ---- fields -------------------------------------------------------------------------------------

QChar TDniSpecImportCSVLogika::Znak(const QString &tekst)
{
    return tekst.isEmpty() ? QChar(u';') : tekst.front();
}

int TDniSpecImportCSVLogika::NumerKolumny(const QString &tekst)
{
    return strToIntDef(QStringView(tekst).trimmed(), 0);
}

QString TDniSpecImportCSVLogika::Pole(const QString &linia, int kolumna, QChar separator,
                                      QChar znacznik)
{
    if (kolumna <= 0)
        return QString();
    // `od` is the start of the wanted field. For column 2 of "a;b;c" the loop runs once, finds the
    // separator at 1 and sets `od` to 2; the next separator is at 3, so one character, "b", is
    // taken. Column 4 runs out of separators and gives an empty text.
    qsizetype od = 0;
    for (int n = 1; n < kolumna; ++n) {
        const qsizetype s = linia.indexOf(separator, od);
        if (s < 0)
            return QString();
        od = s + 1;
    }
    // The last field has no separator after it; a length of -1 makes mid() take the rest of the
    // line.
    const qsizetype koniec = linia.indexOf(separator, od);
    QString pole = linia.mid(od, koniec < 0 ? -1 : koniec - od);
    // Marks go before the cut, so they do not use up any of the 40 characters.
    if (znacznik != u';')
        pole.remove(znacznik);
    return pole.left(kDlugoscPola);
}

QString TDniSpecImportCSVLogika::Pole(const QString &linia, const QString &kolumna,
                                      const TUstawieniaImportuDni &u)
{
    return Pole(linia, NumerKolumny(kolumna), Znak(u.Separator), Znak(u.Znacznik));
}

QString TDniSpecImportCSVLogika::LiniaPrzykladowa(const QString &plik,
                                                  const QString &wierszPoczatkowy)
{
    QStringList l;
    if (!czytajLinieCsv(plik, l) || l.isEmpty())
        return QString();
    const int n = std::clamp(NumerKolumny(wierszPoczatkowy), 1, int(l.size()));
    return l[n - 1];
}

QString TDniSpecImportCSVLogika::TestPojazd(const QString &linia, const TUstawieniaImportuDni &u)
{
    return Pole(linia, u.KolPojazd, u);
}

QString TDniSpecImportCSVLogika::TestData(const QString &linia, const TUstawieniaImportuDni &u)
{
    const TDateTime d = dnispec::CzytajDate(Pole(linia, u.KolData, u));
    // the date 0 written as a short date
    return d > 0 ? dnispec::TekstDaty(d) : QStringLiteral("1899-12-30");
}

QString TDniSpecImportCSVLogika::TestDni(const QString &linia, const TUstawieniaImportuDni &u)
{
    // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. The fallback is 0 here but
    // 1 in Importuj.
    const double v = Robocze::TekstNaLiczbeDef(toCp1250(Pole(linia, u.KolDni, u)), 0);
    return QString::number(roundHalfEvenToInt(v));
}

QString TDniSpecImportCSVLogika::TestRodzaj(const QString &linia, const TUstawieniaImportuDni &u)
{
    return Pole(linia, u.KolRodzaj, u);
}

// ---- vehicles -----------------------------------------------------------------------------------

std::int32_t TDniSpecImportCSVLogika::ZnajdzPojazd(const QString &tekst, bool rejestracja) const
{
    // The flag, not the list's size, says whether the list was read, so an empty base is not asked
    // for again on each line.
    if (!m_maPojazdy) {
        m_pojazdy = Pojazdy ? Pojazdy() : zrodloPojazdow()->Pojazdy();
        m_maPojazdy = true;
    }
    const QString szukany = tekst.toUpper();
    // Every text contains the empty text, so without this check an empty field would match the
    // first registration.
    if (szukany.isEmpty())
        return 0;
    for (const TDanePojazdu &v : m_pojazdy) {
        // The first match in list order wins: "123" takes "AB 1234" even when a later registration
        // is exactly "123".
        const bool pasuje = rejestracja ? v.Rejestracja.toUpper().contains(szukany)
                                        : v.Nazwa.toUpper() == szukany;
        if (pasuje)
            return v.SN;
    }
    return 0;
}

// ---- the import ---------------------------------------------------------------------------------

TDniSpecImportCSVLogika::TWynik TDniSpecImportCSVLogika::Importuj(const QString &plik,
                                                                  const TUstawieniaImportuDni &u,
                                                                  TOBXML_DzienSpec &tabela,
                                                                  const QString &plikUstawien)
{
    // Reset before the early returns, so a failed import does not show the counts of the one
    // before.
    m_zaimportowane = 0;
    m_usuniete = 0;
    m_maPojazdy = false; // the vehicle base as it is now
    // The settings are written before the file is checked, so they are kept even when no file was
    // given. A failed write is only traced and the import goes on.
    if (!plikUstawien.isEmpty() && !u.Zapisz(plikUstawien))
        TraceBledow(QStringLiteral("Nie zapisano pliku ") + plikUstawien);
    if (plik.size() <= 2) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Proszę podać plik"), QStringLiteral("Uwaga"));
        return TWynik::BrakPliku;
    }
    QStringList linie;
    QString blad;
    if (!czytajLinieCsv(plik, linie, &blad)) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można odczytać pliku: ") + blad,
                               QStringLiteral("Uwaga"));
        return TWynik::BladOdczytu;
    }
    // Column 0 makes Pole return an empty text for every line. For the date column this means that
    // no line has a date and all are skipped.
    const QChar sep = Znak(u.Separator);
    const QChar zn = Znak(u.Znacznik);
    const int kolPojazd = NumerKolumny(u.KolPojazd);
    const int kolData = NumerKolumny(u.KolData);
    const int kolDni = NumerKolumny(u.KolDni);
    const int kolRodzaj = NumerKolumny(u.KolRodzaj);
    int start = 1;
    {
        bool ok = false;
        const int s = u.WierszPoczatkowy.trimmed().toInt(&ok);
        start = ok ? s : 1;
    }
    // Row 3 starts at index 2; 0 and negative rows start at the first line. A row beyond the end
    // imports nothing, yet the table is still sorted and saved.
    const qsizetype pierwsza = std::max(0, start - 1);
    const QString typ = u.Typ.left(TOBXML_DzienSpec::kTekst);

    // Records to remove are gathered by address and removed after the loop. Each record is held by
    // its own pointer, so adding more does not move it, and none is removed while the loop still
    // compares against it.
    std::unordered_set<const TRekBXML_DzienSpec *> doUsuniecia;
    for (qsizetype i = pierwsza; i < linie.size(); ++i) {
        const QString &linia = linie[i];
        const QString pojazd = kolPojazd > 0 ? Pole(linia, kolPojazd, sep, zn) : QString();
        const TDateTime data = dnispec::CzytajDate(Pole(linia, kolData, sep, zn));
        const std::int32_t dni = roundHalfEvenToInt(
                Robocze::TekstNaLiczbeDef(toCp1250(Pole(linia, kolDni, sep, zn)), 1));
        const QString rodzaj = Pole(linia, kolRodzaj, sep, zn);
        // An unreadable date comes back as 0, so a line of column titles is passed over here too.
        if (!(data > 0))
            continue;
        // Without a vehicle column each day goes to the global calendar. With one, a line whose
        // vehicle is not found is skipped and does not fall back to that calendar.
        std::int32_t sn = dnispec::kKalendarzGlobalny;
        if (kolPojazd >= 1) {
            sn = ZnajdzPojazd(pojazd, u.Rejestracja);
            if (sn == 0)
                continue;
        }
        auto r = tabela.NowyRekord(); // each record is in the table before the next is made
        r->SN = sn;
        r->DATA = data;
        r->NAZWA = dnispec::NazwaDnia(sn, data);
        r->XMODDATA = TOOgolnaBazaXML::CzasZmiany();
        r->S_TYP = typ;
        r->S_RDJ = rodzaj.left(TOBXML_DzienSpec::kTekst);
        r->I_ILD = dni;
        r->I_KLN = u.Napis;
        r->I_KLT = u.Tlo;
        if (u.UsunPokrywajace) {
            // Both ranges include their last day. A new day 100 lasting 3 covers 100 to 102: a
            // record of the same SN covering 102 to 103 overlaps and is marked, one starting on
            // 103 is not. The new record is not in the table yet, so it cannot mark itself, but
            // records from earlier lines are, so a later line replaces an earlier one it overlaps.
            const std::int64_t od = std::int64_t(std::floor(data));
            const std::int64_t doDnia = od + dni - 1;
            for (const auto &inny : tabela.Rekordy) {
                if (inny->SN != sn)
                    continue;
                const std::int64_t iod = std::int64_t(std::floor(inny->DATA));
                const std::int64_t ido = iod + inny->I_ILD - 1;
                if (iod <= doDnia && od <= ido)
                    doUsuniecia.insert(inny.get());
            }
        }
        tabela.Dodaj(std::move(r));
        ++m_zaimportowane;
    }
    if (!doUsuniecia.empty())
        m_usuniete = tabela.UsunJesli(
                [&doUsuniecia](const TRekBXML_DzienSpec &r) { return doUsuniecia.count(&r) > 0; });
    tabela.Sortuj();
    // A failed save is reported, but nothing here takes the imported records back out of the table
    // in memory.
    if (!tabela.Zapisz()) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można zapisać pliku dni specjalnych"),
                               QStringLiteral("Uwaga"));
        return TWynik::BladZapisu;
    }
    Robocze::Komunikat(QStringLiteral("Zakończono"), QStringLiteral("Operacja zakończona"));
    return TWynik::Zakonczono;
}
