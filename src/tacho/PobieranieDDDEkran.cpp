/*
 * Turns a job record, a driver record and the options into the strings and colours of the two
 * grids. TekstKomorki and TekstKierowcy pick the rule by column, while both row colour functions
 * first decide whether a row qualifies and then share podswietlenie. No state is kept between
 * calls: the record, the options and the current moment come in as arguments. The column widths
 * and the name for the save dialog are separate helpers at the end, and only the widths touch a
 * file.
 */
#include "tacho/PobieranieDDDEkran.h"

#include "core/Numbers.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "tacho/PobieranieDDDOpcje.h"
#include "tacho/RamkiDDD.h"
#include "tacho/ZadaniaDDD.h"

#include <algorithm>
#include <cstdlib>

namespace PobieranieDDDEkran {

namespace {

using Z = TRekZadanieDDD;

// In the order of Kolumna, because Naglowek uses the column number as the index; a column moved
// there has to move here too.
const char16_t *const kNaglowki[LiczbaKolumn]
        = {u"Pojazd", u"Kontakt",           u"Slot1", u"Slot2", u"Zlecenie", u"Próba", u"Stan",
           u"Status", u"Ostatnie pobranie", u"Plik"};

// Entry b names mask bit b, with its own trailing space as the separator: bits 0 and 5 together
// (0x21) give "D K1 ".
const char *const kLitery[7] = {"D ", "O ", "Z ", "V ", "T ", "K1 ", "K2 "};

QString liczba(std::int64_t v)
{
    return QString::number(v);
}

// The days between the calendar days of two moments.
std::int64_t dniMiedzy(TDateTime a, TDateTime b)
{
    // Calendar days, not spans of 24 hours: from 23:50 to 00:10 the next day counts as 1. The
    // absolute value makes a moment ahead of the clock count like one equally far behind it.
    return std::llabs(velmo::dayNumber(a) - velmo::dayNumber(b));
}

// The three highlights in their order: the statutory period exceeded, the own period exceeded,
// the statutory period near.
velmo::TColor podswietlenie(std::int64_t e, std::int32_t ustawowy, std::int32_t wlasny,
                            const TRekOpcjeDDD &o)
{
    // The comparison is strict: with a period of 30 days, day 30 is still within it and day 31 is
    // over. A highlight that is switched off is passed over, so an overdue row can still take one
    // of the later colours.
    if (o.WyrKolPoUst && ustawowy < e)
        return o.KolPoUst;
    if (o.WyrKolPoOkr && wlasny < e)
        return o.KolPoOkr;
    // With a period of 30 and a warning of 5 days this starts at day 26, as 30 < 26 + 5. It has no
    // upper end, so rows past the period reach it too when the earlier highlights did not take
    // them.
    if (o.WyrKolPrzedUst && ustawowy < e + o.DniPrzedUst)
        return o.KolPrzedUst;
    return -1;
}

} // namespace

QString Naglowek(int kolumna)
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        return {};
    return QString::fromUtf16(kNaglowki[kolumna]);
}

QString NaglowekKierowcy(int kolumna)
{
    switch (kolumna) {
    case KolKierowca:
        return QStringLiteral("Kierowca");
    case KolKierowcaPobranie:
        return QStringLiteral("Ostatnie pobranie");
    default:
        return {};
    }
}

QString DataCzas(TDateTime t)
{
    if (!(t > 0))
        return {};
    return QString::fromLatin1(Robocze::DataCzasTekst(t));
}

QString TekstKontaktu(const Z &z, TDateTime teraz)
{
    QString s = z.Stacyjka ? QStringLiteral("ACC ON  ") : QStringLiteral("ACC OFF ");
    const TDateTime wiek = teraz - z.CzasStanu;
    // The age is in days. A state time ahead of the clock, or an unset one that would give an age
    // of many years, leaves just the ignition text.
    if (wiek >= 0 && wiek <= 365)
        s += QString::fromLatin1(Robocze::CzasTrwaniaKrotki(wiek));
    return s;
}

QString TekstZlecenia(const Z &z)
{
    // Built from left to right as data letters, kind and conditions. Bits 0 and 1, a periodic job
    // of 7 days and TylkoStacyjkaWl give "D O Co 7d.  !ACC_ON"; mask bits above 6 are not shown.
    QString s;
    for (int b = 0; b < 7; ++b)
        if (z.Maska & (1 << b))
            s += QLatin1String(kLitery[b]);
    switch (z.Rodzaj) {
    case Z::RodzajTest:
        s += QStringLiteral("Test ");
        break;
    case Z::RodzajJednokrotnie:
        s += QStringLiteral("Jednokrotnie ");
        break;
    case Z::RodzajOkresowo:
        s += QStringLiteral("Co ") + liczba(z.Dni) + QStringLiteral("d. ");
        break;
    default: // kinds 4 and 5 name no kind
        break;
    }
    if (z.TylkoStacyjkaWl)
        s += QStringLiteral(" !ACC_ON");
    if (z.TylkoStacyjkaWyl)
        s += QStringLiteral(" !ACC_OFF");
    if (z.TylkoZKierowca)
        s += QStringLiteral(" !Kier");
    return s;
}

QString TekstProby(const Z &z)
{
    if (z.Rodzaj == Z::RodzajTest)
        return {};
    // A pause takes the place of the counters while it lasts. Otherwise protocol 1, order 2 and
    // attempt 3 of 5 read "[T1] (2) 3/5".
    if (z.Przerwa > 0)
        return QStringLiteral("Przerwa: ") + liczba(z.Przerwa);
    return QStringLiteral("[T") + liczba(z.Protokol) + QStringLiteral("] (") + liczba(z.Kolejnosc)
           + QStringLiteral(") ") + liczba(z.Proby) + QLatin1Char('/') + liczba(z.LimitProb);
}

QString Kilobajty(std::int32_t bajty)
{
    // the thousands, then the remainder's first digit: cut, never rounded up
    const std::int64_t b = bajty < 0 ? 0 : bajty;
    // A kilobyte is 1000 bytes here, and a negative count has already become 0, so it reads "0.0".
    return liczba(b / 1000) + QLatin1Char('.') + liczba((b % 1000) / 100);
}

QString TekstStanu(const Z &z)
{
    // While a job runs its phase decides the text, and Wynik is not looked at. Licznik changes its
    // meaning with the phase: a plain number during authentication, a byte count during
    // transmission.
    if (z.Aktywne) {
        if (z.Rodzaj == Z::RodzajTest)
            return QStringLiteral("Trwa test...");
        if (z.Faza == Z::FazaUwierzytelnianie)
            return QStringLiteral("Uwierzytelnianie ") + liczba(z.Licznik);
        if (z.Faza == Z::FazaTransmisja)
            return QStringLiteral("Transmisja ") + Kilobajty(z.Licznik) + QStringLiteral("kB");
        return {};
    }
    // A stopped download says only this; how it ended is left to TekstStatusu and TekstPliku.
    if (z.Rodzaj != Z::RodzajTest)
        return QStringLiteral("STOP");
    switch (z.Wynik) {
    case Z::WynikBrak:
        return QStringLiteral("Oczekiwanie na test");
    case Z::WynikKoniec:
        // The two test codes are compared here because TekstKodu is called below without its test
        // flag and would look them up as download errors.
        if (z.Kod == RamkiDDD::KodTestOK)
            return QStringLiteral("TEST OK");
        if (z.Kod == RamkiDDD::KodTachoBAD)
            return QStringLiteral("Tacho BAD");
        return QStringLiteral("Error: ") + RamkiDDD::TekstKodu(z.Kod);
    case Z::WynikTimeout:
        return QStringLiteral("Czytnik BAD");
    case Z::WynikProtokol:
        return QStringLiteral("Błąd przełączenia protokołu na karcie");
    default:
        // Other positive results count as a failed test; a negative one without a case of its own
        // leaves the cell empty.
        return z.Wynik > 0 ? QStringLiteral("TEST BAD") : QString();
    }
}

QString TekstStatusu(const Z &z)
{
    // A running job has no outcome to show yet, and a test reports its outcome through TekstStanu.
    if (z.Aktywne || z.Rodzaj == Z::RodzajTest)
        return {};
    switch (z.Wynik) {
    case Z::WynikKoniec:
        return QStringLiteral("OK");
    case Z::WynikTimeout:
        return QStringLiteral("Timeout");
    case Z::WynikKarta:
        return QStringLiteral("Błąd karty przedsiębiorstwa");
    case Z::WynikProtokol:
        return QStringLiteral("Błąd przełączenia protokołu na karcie");
    default:
        return {};
    }
}

QString TekstPliku(const Z &z)
{
    if (z.Wynik != Z::WynikKoniec)
        return {};
    // A finished transfer may still carry an error code, which then stands in place of the file
    // name. The second argument gives the codes of a test their own wording.
    if (z.Kod != 0)
        return RamkiDDD::TekstKodu(z.Kod, z.Rodzaj == Z::RodzajTest);
    return z.PlikSerwera.isEmpty() ? QStringLiteral("???") : z.PlikSerwera;
}

// `teraz` reaches only the contact column, so that is the one cell whose text can change while the
// record stays the same.
QString TekstKomorki(const Z &z, int kolumna, TDateTime teraz)
{
    switch (kolumna) {
    case KolPojazd:
        return z.NazwaPojazdu;
    case KolKontakt:
        return TekstKontaktu(z, teraz);
    case KolSlot1:
        return z.Kier1;
    case KolSlot2:
        return z.Kier2;
    case KolZlecenie:
        return TekstZlecenia(z);
    case KolProba:
        return TekstProby(z);
    case KolStan:
        return TekstStanu(z);
    case KolStatus:
        return TekstStatusu(z);
    case KolOstatniePobranie:
        return DataCzas(z.OstatniePobranie);
    case KolPlik:
        return TekstPliku(z);
    default:
        return {};
    }
}

QString TekstKierowcy(const TRekKierowcaDDD &k, int kolumna)
{
    switch (kolumna) {
    case KolKierowca:
        return k.Nazwa;
    case KolKierowcaPobranie:
        return DataCzas(k.OstatniePobranie);
    default:
        return {};
    }
}

velmo::TColor KolorZadania(const Z &z, const TRekOpcjeDDD &o, TDateTime teraz)
{
    // A download time of 0 means there was none; without this test the days would be counted from
    // day 0 and the row would look long overdue.
    if (z.Rodzaj != Z::RodzajOkresowo || z.OstatniePobranie == 0
        || TKonsolaDDD::RodzinaMaski(z.Maska) != 1)
        return -1;
    return podswietlenie(dniMiedzy(teraz, z.OstatniePobranie), o.OkresUstawPojazd, z.Dni, o);
}

velmo::TColor KolorKierowcy(const TRekKierowcaDDD &k, const TRekOpcjeDDD &o, TDateTime teraz)
{
    // The same guard as for jobs: a driver without a download gets no highlight instead of the
    // overdue one.
    if (k.OstatniePobranie == 0)
        return -1;
    return podswietlenie(dniMiedzy(teraz, k.OstatniePobranie), o.OkresUstawKierowca, k.Dni, o);
}

velmo::TColor KolorTekstuPodswietlenia(velmo::TColor tlo)
{
    // A TColor holds red in its lowest byte, then green, then blue.
    const int r = tlo & 0xFF, g = (tlo >> 8) & 0xFF, b = (tlo >> 16) & 0xFF;
    // The weights add up to 1000, so the limit is a brightness of 186 out of 255. Yellow (255,
    // 255, 15) gives 227640 and takes black text; (255, 60, 15) gives 113175 and takes white.
    return 299 * r + 587 * g + 114 * b > 186000 ? velmo::kolorRGB(0, 0, 0)
                                                : velmo::kolorRGB(255, 255, 255);
}

QString NazwaDoZapisu(const QString &plikSerwera)
{
    QString n = plikSerwera;
    // Both separators count, whichever system the name came from: "a/b\c.ddd" becomes "c.ddd". A
    // separator that is absent gives -1, so the larger index is the last one present.
    const qsizetype i = std::max(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
    if (i >= 0)
        n = n.mid(i + 1);
    // a drive prefix ("C:name") would point the dialog elsewhere too
    if (const qsizetype d = n.lastIndexOf(QLatin1Char(':')); d >= 0)
        n = n.mid(d + 1);
    // These two name a folder, not a file, so they count as nothing left.
    if (n == QLatin1String(".") || n == QLatin1String(".."))
        return {};
    return n;
}

QString PlikSzerokosci()
{
    return velmo::programPath(QStringLiteral("dddszerkol.txt"));
}

bool CzytajSzerokosci(const QString &plik, std::vector<int> &szerokosci)
{
    QStringList linie;
    if (!velmo::czytajLinieCp1250(plik, linie))
        return false;
    // Stops at the shorter of the two, so columns without a line keep the width passed in: lines
    // "80" and "abc" over 50, 50, 50 give 80, 100, 50.
    for (qsizetype i = 0; i < linie.size() && std::size_t(i) < szerokosci.size(); ++i) {
        bool ok = false;
        const int w = linie[i].trimmed().toInt(&ok);
        szerokosci[std::size_t(i)] = ok ? w : 100;
    }
    return true;
}

bool ZapiszSzerokosci(const QString &plik, const std::vector<int> &szerokosci)
{
    QStringList linie;
    // The line's position is the only link to its column, so the widths must come in the order in
    // which CzytajSzerokosci will fill them.
    for (int w : szerokosci)
        linie.append(QString::number(w));
    return velmo::zapiszLinieCp1250(plik, linie);
}

} // namespace PobieranieDDDEkran
