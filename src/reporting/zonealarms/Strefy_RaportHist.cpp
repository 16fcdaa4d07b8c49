/*
 * A report of past zone alarms is built here from single start and end events. Wyznacz checks the
 * range, fetches the events, pairs them into rows, adds names and notes, and sorts. The rows point
 * into m_zdarzenia, so the events must stay unchanged for as long as the rows exist. Grid order
 * lives in m_indeks, while the map uses the unsorted row numbers. Komorka supplies the cells for
 * the PDF, the CSV and the printout alike, so a change there shows in all of them.
 */
#include "reporting/zonealarms/Strefy_RaportHist.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "platform/UiServices.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "tables/AlarmyStref.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace Strefy_RaportHist {

namespace {

QString tekst(const QByteArray &b)
{
    return velmo::fromCp1250(b);
}

// An alarm without an end counts as 0 and therefore sorts ahead of those with a positive duration.
TDateTime trwanie(const TRekAlarmStrefy &w)
{
    return w.Koniec ? w.Koniec->Czas - w.Poczatek->Czas : 0;
}

} // namespace

const std::vector<QString> &NaglowkiKolumn()
{
    static const std::vector<QString> n
            = {QStringLiteral("Początek"), QStringLiteral("Czas"),  QStringLiteral("Pojazd"),
               QStringLiteral("Opis"),     QStringLiteral("Alarm"), QStringLiteral("Uwagi")};
    return n;
}

bool ZakresDozwolony(TDateTime od, TDateTime doDnia)
{
    // Times of day are cut off first, so only whole days count. From the 1st to the 31st the
    // difference is 30, although 31 calendar days are covered.
    return std::floor(doDnia) - std::floor(od) <= kMaksDni;
}

// One pass in the order given, so events must arrive with each start before its end. For one key,
// start, start, end gives two rows, and the end goes to the second. The rows keep addresses of the
// caller's elements, which must outlive them and not move.
std::vector<TRekAlarmStrefy> ParujZdarzenia(const std::vector<TRekAlarmuStrefy> &zdarzenia)
{
    std::vector<TRekAlarmStrefy> wiersze;
    // the row still waiting for the next event of its vehicle, zone key and object
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::size_t> otwarte;
    for (const TRekAlarmuStrefy &z : zdarzenia) {
        const auto klucz = std::make_tuple(z.IdPojazdu, z.IS, z.IO);
        const auto it = otwarte.find(klucz);
        if (!AlarmyStref::CzyPoczatek(z.B1)) {
            // An end with no open row, such as that of an alarm begun before the period, is
            // ignored.
            if (it != otwarte.end()) {
                wiersze[it->second].Koniec = &z;
                otwarte.erase(it);
            }
            continue;
        }
        // a second start before an end leaves the earlier row without one
        TRekAlarmStrefy w;
        w.Poczatek = &z;
        // The size before the push is the index the new row will get. Indexes are stored rather
        // than pointers because push_back may move the rows.
        if (it != otwarte.end())
            it->second = wiersze.size();
        else
            otwarte.emplace(klucz, wiersze.size());
        wiersze.push_back(std::move(w));
    }
    return wiersze;
}

// Cuts the text at the last space before the first colon, dropping the word that holds the colon.
// In "Wjazd do bazy 12:30" the colon is at 16 and the space at 13, which leaves "Wjazd do bazy".
// Without a colon or such a space the text stays whole.
QString SkroconyOpis(const QString &opis)
{
    const qsizetype dwukropek = opis.indexOf(u':');
    if (dwukropek < 0)
        return opis;
    const qsizetype spacja = opis.lastIndexOf(u' ', dwukropek);
    if (spacja < 0)
        return opis;
    return opis.left(spacja);
}

QString TekstPojazdow(std::size_t wybranych)
{
    if (wybranych == 0)
        return QStringLiteral("Wszystkie pojazdy");
    return QStringLiteral("Ilość wybranych: ") + QString::number(wybranych);
}

TStrefyRaportHist::TStrefyRaportHist(TUslugi uslugi)
    : Uslugi(std::move(uslugi))
{}

// The cache given with the services goes before the global one. The result can be null, which both
// users check.
TOCacheUwag *TStrefyRaportHist::uwagi() const
{
    return Uslugi.Uwagi ? Uslugi.Uwagi : OCacheUwag;
}

// False means only that the range was refused, in which case the previous rows stay. A failed
// fetch returns true with no rows and the status kept in m_blad.
bool TStrefyRaportHist::Wyznacz()
{
    if (!ZakresDozwolony(Od, Do)) {
        velmo::ui().showMessage(QString::fromUtf8(kZaDuzyZakres), QStringLiteral("Uwaga"));
        return false;
    }
    velmo::ui().setBusyCursor(true);
    // Rows and index go before the events they refer to.
    m_wiersze.clear();
    m_indeks.clear();
    m_zdarzenia.clear();
    m_blad.reset();
    const TDateTime od = std::floor(Od);
    // The end is the last second of the final day: the next midnight less 1/86400 of a day, that
    // is 23:59:59.
    const TDateTime doCzasu = std::floor(Do) + 1.0 - 1.0 / 86400;
    QStringList ids;
    for (std::int32_t id : WybranePojazdy)
        ids.append(QString::number(id));
    int status = 0;
    // Events are collected in a local list, so whatever a failed fetch left in it never reaches
    // the report.
    std::vector<TRekAlarmuStrefy> zdarzenia;
    const bool ok
            = Uslugi.Pobierz && Uslugi.Pobierz(ids.join(u','), od, doCzasu, zdarzenia, status);
    if (ok) {
        // The events move into the member before pairing, so the rows point at elements that last
        // as long as the report's data.
        m_zdarzenia = std::move(zdarzenia);
        m_wiersze = ParujZdarzenia(m_zdarzenia);
        for (TRekAlarmStrefy &w : m_wiersze) {
            const TRekAlarmuStrefy &p = *w.Poczatek;
            w.NazwaPojazdu = (Uslugi.NazwaPojazdu ? Uslugi.NazwaPojazdu(p.IdPojazdu)
                                                  : QString::number(p.IdPojazdu))
                                     .left(TRekAlarmStrefy::kDlugoscNazwy);
            w.NazwaObiektu = (Uslugi.NazwaObiektu ? Uslugi.NazwaObiektu(p.B1, p.IO) : QString())
                                     .left(TRekAlarmStrefy::kDlugoscNazwy);
        }
        // Notes are loaded before the sort because the notes column orders by them, just as other
        // columns need the names set above.
        WczytajUwagi();
        Sortuj();
    }
    // The busy cursor is lifted before the error message, which waits for the user.
    velmo::ui().setBusyCursor(false);
    if (!ok) {
        // an empty grid must not read as "no alarms"
        m_blad = status;
        velmo::ui().showMessage(
                status > 0 ? QStringLiteral("Błąd: %1 - nie udało się pobrać alarmów stref")
                                     .arg(status)
                           : QStringLiteral("Błąd: nie udało się pobrać alarmów stref (żaden z "
                                            "wybranych pojazdów nie jest znany)"),
                QStringLiteral("Uwaga"), velmo::MessageKind::Error);
    }
    return true;
}

void TStrefyRaportHist::WczytajUwagi()
{
    TOCacheUwag *c = uwagi();
    for (TRekAlarmStrefy &w : m_wiersze) {
        // A note is found by its kind, the vehicle and the alarm's start time. Without a cache an
        // empty result takes its place and clears the row's note.
        const TOCacheUwag::Wynik u
                = c ? c->PobierzUwage(kRodzajUwag, w.Poczatek->IdPojazdu, w.Poczatek->Czas, 0)
                    : TOCacheUwag::Wynik{};
        w.Uwaga = u.tekst.left(TRekAlarmStrefy::kDlugoscUwagi);
        w.KolorNapisuUwagi = std::int32_t(u.kolorNapisu);
        w.KolorTlaUwagi = std::int32_t(u.kolorTla);
    }
}

// Like the current view, this orders positions and leaves m_wiersze alone, so row pointers and map
// numbers survive a change of column.
void TStrefyRaportHist::Sortuj()
{
    m_indeks.resize(m_wiersze.size());
    for (std::size_t i = 0; i < m_indeks.size(); ++i)
        m_indeks[i] = int(i);
    const auto &w = m_wiersze;
    const auto poPojezdzie = [&](int x, int y) {
        const int c = QString::compare(w[x].NazwaPojazdu, w[y].NazwaPojazdu);
        return c != 0 ? c < 0 : w[x].Poczatek->Czas < w[y].Poczatek->Czas;
    };
    std::function<bool(int, int)> mniejszy;
    switch (m_kolumna) {
    case kCzas:
        mniejszy = [&](int x, int y) {
            return trwanie(w[x]) < trwanie(w[y]);
        };
        break;
    case kPojazd:
        mniejszy = poPojezdzie;
        break;
    case kOpis:
        mniejszy = [&](int x, int y) {
            const int c = QString::compare(tekst(w[x].Poczatek->OP1), tekst(w[y].Poczatek->OP1));
            return c != 0 ? c < 0 : poPojezdzie(x, y);
        };
        break;
    case kAlarm:
        mniejszy = [&](int x, int y) {
            const std::int32_t bx = w[x].Poczatek->B1, by = w[y].Poczatek->B1;
            // Rows with bit 1 set come first, and within each group those with bit 2. The low two
            // bits thus run 3, 1, 2, 0, and equal ones go by vehicle and time.
            if ((bx & 1) != (by & 1))
                return (bx & 1) != 0;
            if ((bx & 2) != (by & 2))
                return (bx & 2) != 0;
            return poPojezdzie(x, y);
        };
        break;
    case kUwagi:
        mniejszy = [&](int x, int y) {
            const int c = QString::compare(w[x].Uwaga, w[y].Uwaga);
            return c != 0 ? c < 0 : poPojezdzie(x, y);
        };
        break;
    default:
        mniejszy = [&](int x, int y) {
            return w[x].Poczatek->Czas < w[y].Poczatek->Czas;
        };
        break;
    }
    std::stable_sort(m_indeks.begin(), m_indeks.end(), mniejszy);
}

bool TStrefyRaportHist::Naglowek(int kolumna)
{
    if (kolumna < 0 || kolumna >= kLiczbaKolumn || kolumna == m_kolumna)
        return false;
    m_kolumna = kolumna;
    Sortuj();
    return true;
}

const TRekAlarmStrefy *TStrefyRaportHist::WierszSiatki(int wiersz) const
{
    if (wiersz < 1 || wiersz > int(m_indeks.size()))
        return nullptr;
    // Grid row 1 is the first sorted position. The pointer holds until the next Wyznacz rebuilds
    // the rows.
    return &m_wiersze[std::size_t(m_indeks[std::size_t(wiersz - 1)])];
}

int TStrefyRaportHist::LiczbaWierszySiatki() const
{
    return std::max(2, int(m_wiersze.size()) + 1);
}

// Size, text and both colours are set on every path, so a caller may reuse one cell object without
// remains of the previous cell.
void TStrefyRaportHist::Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    k.Rozmiar = 10;
    k.Tekst.clear();
    if (wiersz == 0) {
        k.Tlo = velmo::kolorRGB(242, 0, 71);
        k.Kolor = velmo::kKolorBialy;
        if (kolumna >= 0 && kolumna < kLiczbaKolumn)
            k.Tekst = NaglowkiKolumn()[std::size_t(kolumna)];
        return;
    }
    k.Tlo = velmo::kolorRGB(255, 251, 240);
    k.Kolor = velmo::kKolorCzarny;
    const TRekAlarmStrefy *w = WierszSiatki(wiersz);
    // A row past the data, such as the blank one of an empty report, keeps the plain colours and
    // no text.
    if (!w)
        return;
    const TRekAlarmuStrefy &p = *w->Poczatek;
    switch (kolumna) {
    case kPoczatek:
        k.Tekst = tekst(Robocze::DataCzasTekst(p.Czas));
        break;
    case kCzas:
        // An alarm still without an end shows an empty duration, not a zero.
        if (w->Koniec)
            k.Tekst = tekst(Robocze::CzasTrwaniaTekst(trwanie(*w)));
        break;
    case kPojazd:
        k.Tekst = w->NazwaPojazdu;
        break;
    case kOpis:
        k.Tekst = AlarmyStref::KomorkaOpisu(p.B1, p.IO, w->NazwaObiektu, tekst(p.OP1));
        k.Tlo = velmo::TColor(p.K1);
        k.Kolor = velmo::TColor(p.K2);
        break;
    case kAlarm:
        k.Tekst = AlarmyStref::TekstAlarmu(p.B1);
        break;
    case kUwagi:
        k.Tekst = w->Uwaga;
        // A zero colour means none was chosen, so the standard colour set above stays.
        if (w->KolorNapisuUwagi != 0)
            k.Kolor = velmo::TColor(w->KolorNapisuUwagi);
        if (w->KolorTlaUwagi != 0)
            k.Tlo = velmo::TColor(w->KolorTlaUwagi);
        break;
    default:
        break;
    }
}

TFunkcjaKomorki TStrefyRaportHist::FunkcjaKomorki() const
{
    // The function holds a pointer to this report and must not be called after the report is gone.
    return [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        Komorka(kolumna, wiersz, k);
    };
}

bool TStrefyRaportHist::ZapiszUwage(int wiersz, const QString &tekst_, velmo::TColor napis,
                                    velmo::TColor tlo)
{
    const TRekAlarmStrefy *c = WierszSiatki(wiersz);
    if (!c)
        return false;
    // WierszSiatki has checked the range but gives a read-only row, so the same lookup is repeated
    // for one that can be changed.
    TRekAlarmStrefy &w = m_wiersze[std::size_t(m_indeks[std::size_t(wiersz - 1)])];
    w.Uwaga = tekst_.left(TRekAlarmStrefy::kDlugoscUwagi);
    // Black text (0) and a white background count as no choice and leave the row's earlier colours
    // as they were.
    if (napis != 0)
        w.KolorNapisuUwagi = std::int32_t(napis);
    if (tlo != velmo::kKolorBialy)
        w.KolorTlaUwagi = std::int32_t(tlo);
    TOCacheUwag *u = uwagi();
    // The note is saved with the row's resulting colours, kept ones included. The row on screen is
    // already changed when this returns false for a missing cache or a failed save.
    return u
           && u->ZapiszUwage(kRodzajUwag, w.Poczatek->IdPojazdu, w.Poczatek->Czas, 0, w.Uwaga,
                             velmo::TColor(w.KolorNapisuUwagi), velmo::TColor(w.KolorTlaUwagi));
}

// The argument is a position in m_wiersze, from 0 and regardless of the sort, not a grid row.
// Names and descriptions are escaped so that characters such as "<" show as text instead of acting
// as markup.
QString TStrefyRaportHist::TekstNaMape(int i) const
{
    if (i < 0 || i >= int(m_wiersze.size()))
        return {};
    const TRekAlarmStrefy &w = m_wiersze[std::size_t(i)];
    return QStringLiteral("<div>") + tekst(Robocze::DataCzasTekst(w.Poczatek->Czas))
           + QStringLiteral("<li>") + w.NazwaPojazdu.toHtmlEscaped() + QStringLiteral("<li><b>")
           + SkroconyOpis(tekst(w.Poczatek->OP1)).toHtmlEscaped() + QStringLiteral("</b></div>");
}

std::vector<TSymbol> TStrefyRaportHist::SymboleMapy() const
{
    std::vector<TSymbol> s;
    s.reserve(m_wiersze.size());
    for (std::size_t i = 0; i < m_wiersze.size(); ++i)
        s.push_back({std::int32_t(i), TekstNaMape(int(i)), m_wiersze[i].Poczatek->LON,
                     m_wiersze[i].Poczatek->LAT});
    return s;
}

QStringList TStrefyRaportHist::TytulyPDF() const
{
    return {QString::fromUtf8(kTytul), QStringLiteral("Okres: ") + tekst(Robocze::DataTekst(Od))
                                               + QStringLiteral("  -   ")
                                               + tekst(Robocze::DataTekst(Do))};
}

void TStrefyRaportHist::przygotujTabele(TDrukPDFRdzen &pdf) const
{
    pdf.LiczbaKolumn = kLiczbaKolumn;
    // Rows count from 0 with the header as row 0, so the last is one less than their number: 5
    // alarms make 6 rows and a last row of 5.
    pdf.OstatniWiersz = LiczbaWierszySiatki() - 1;
    pdf.Komorka = FunkcjaKomorki();
}

WynikEksportu TStrefyRaportHist::EksportPDF(TDrukPDFRdzen &pdf) const
{
    przygotujTabele(pdf);
    return pdf.Eksportuj(TytulyPDF(), false);
}

WynikEksportu TStrefyRaportHist::EksportCSV(TDrukPDFRdzen &pdf) const
{
    przygotujTabele(pdf);
    return pdf.EksportujCSVDoPliku();
}

bool TStrefyRaportHist::Wydruk(TODrukowanieTekstowe &druk) const
{
    // All cells are copied before the print is started; if Rozpocznij refuses, nothing is printed
    // and the title and period stay unset.
    druk.WypelnijZKomorek(LiczbaWierszySiatki(), kLiczbaKolumn,
                          [this](int k, int w, TKomorkaDruku &c) { Komorka(k, w, c); });
    if (!druk.Rozpocznij(false))
        return false;
    druk.Tytul = QString::fromUtf8(kTytul);
    druk.OkresOd = tekst(Robocze::DataTekst(Od)).left(20);
    druk.OkresDo = tekst(Robocze::DataTekst(Do)).left(20);
    druk.Drukuj();
    return true;
}

} // namespace Strefy_RaportHist
