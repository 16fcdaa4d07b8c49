/*
 * Builds the report of daily orders for a chosen period and serves it to the grid, the exports and
 * the printout. Wyznacz fetches and decodes the rows, UstawWiersze stores them and collects the
 * filter values, and Filtruj writes the passing rows, in sorted order, as indices into m_indeks.
 * The rows themselves are never reordered. Grid, PDF, CSV and printout all read through Komorka,
 * which maps a screen position to a logical column and a row, so they agree on filters, sorting
 * and column order.
 */
#include "planning/Zlec24_RaportHist.h"

#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "platform/UiServices.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "server/DostepXML.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace Zlec24_RaportHist {

namespace {

QString dataCzasHist(TDateTime t)
{
    return QString::fromLatin1(Robocze::DataCzasTekstKrotki(t));
}

QString dzienHist(TDateTime t)
{
    return QString::fromLatin1(Robocze::DataTekst(t));
}

// The clamp keeps the index inside the slot table whatever Cel holds. The result refers into the
// row and is valid only as long as the row is.
const TPunktZlecenia24 &celWiersza(const TWiersz &w)
{
    return w.Stan.Punkty[std::size_t(std::clamp(w.Cel, 0, TRekXMLZlec24StanAkt::kSloty - 1))];
}

} // namespace

velmo::ColumnOrderSpec SpecKolumn()
{
    velmo::ColumnOrderSpec s;
    s.file = QStringLiteral("zlec24stanhistkolejkol.cfg");
    s.idCount = kKolumn;
    s.places = kKolumn + 1;
    for (int i = 0; i < kKolumn; ++i)
        s.defaultOrder.push_back(i);
    // "Uwagi" takes the rest of the grid's width when the window is laid out
    s.widths = {100, 80, 130, 130, 200, 100, 90, 130, 80, 100};
    return s;
}

const std::vector<QString> &Naglowki()
{
    static const std::vector<QString> n{
            QStringLiteral("Zlecenie"),   QStringLiteral("Data"),
            QStringLiteral("Pojazd"),     QStringLiteral("Kierowca"),
            QStringLiteral("Ładunek"),    QStringLiteral("Planowany czas"),
            QStringLiteral("Wykonano"),   QStringLiteral("Punkt docelowy"),
            QStringLiteral("Opóźnienie"), QStringLiteral("Uwagi")};
    return n;
}

int PunktDocelowy(const TRekXMLZlec24StanAkt &stan)
{
    const int n = stan.LiczbaPunktow();
    for (int i = 0; i < n; ++i)
        if (stan.Punkty[std::size_t(i)].P1 & 1)
            return i;
    // Slot 0 exists even for an order without points, so the result can be used as an index
    // without a check.
    return 0;
}

QString TekstKomorki(const TWiersz &w, int kolumna)
{
    const TRekXMLZlec24StanAkt &s = w.Stan;
    const TPunktZlecenia24 &cel = celWiersza(w);
    switch (kolumna) {
    case 0:
        return s.NZ;
    case 1:
        return s.DT > 0 ? dzienHist(s.DT) : QString();
    case 2:
        return s.POJ;
    case 3:
        return s.KIER;
    case 4:
        return s.LAD;
    case 5:
        return dataCzasHist(cel.TI);
    case 6:
        return cel.PB > 0 ? dataCzasHist(cel.PB) : QString();
    case 7:
        return cel.OB;
    case 8:
        // A delay is shown only when both times are known and PB is the later one; an arrival on
        // time or early leaves the cell empty.
        if (cel.TI > 0 && cel.PB > 0 && cel.PB > cel.TI)
            return QString::fromLatin1(
                    Robocze::MinutyNaGGMM(Robocze::RoznicaMinut(cel.PB - cel.TI)));
        return {};
    // "Uwagi" ends here too: its cell is empty in the grid and in every output.
    default:
        return {};
    }
}

QString TekstFiltru(const TWiersz &w, int filtr)
{
    switch (filtr) {
    case kFiltrPojazd:
        return w.Stan.POJ;
    case kFiltrKierowca:
        return w.Stan.KIER;
    case kFiltrLadunek:
        return w.Stan.LAD;
    default:
        return {};
    }
}

velmo::TColor KolorWiersza(const TWiersz &w)
{
    return w.Analiza.Zrealizowane ? velmo::kolorRGB(174, 239, 151) : velmo::kolorRGB(255, 251, 240);
}

// Time of day is dropped first, so the comparisons work on whole days. With day numbers, 10 to 5
// becomes 5 to 5, and 0 to 120 becomes 30 to 120; a difference of exactly 90 stays.
void PoprawOkres(TDateTime &od, TDateTime &doDnia)
{
    od = std::floor(od);
    doDnia = std::floor(doDnia);
    if (doDnia < od)
        od = doDnia;
    if (doDnia - od > kMaksDni)
        od = doDnia - kMaksDni;
}

std::vector<TWiersz> CzytajWiersze(const QByteArray &odpowiedz, TDateTime teraz)
{
    QList<QByteArray> lines;
    for (const QByteArray &l : odpowiedz.split('\n'))
        lines << l.trimmed();
    std::vector<TWiersz> wiersze;
    QList<QByteArray> blok;
    int zamkniecie = -1;
    while (ObslXML::NastepnyBlok(lines, "Z24", blok, zamkniecie + 1, zamkniecie)) {
        TWiersz w;
        if (!KodDekodXML::DekodujStanZlecenia24(blok, w.Stan) || w.Stan.XID <= 0 || w.Stan.SN <= 0)
            continue;
        PomoceEV::AnalizujStanZlecenia24(w.Stan, w.Analiza, teraz);
        // Found once here and kept in the row, since several cells of the row read the target
        // point.
        w.Cel = PunktDocelowy(w.Stan);
        wiersze.push_back(std::move(w));
    }
    return wiersze;
}

TZlec24RaportHist::TZlec24RaportHist()
    : Kolumny(SpecKolumn())
{
    // without the server access the request fails as a lost connection does (212)
    Zapytanie = [](TDateTime od, TDateTime do_, QByteArray &tekst) {
        return ODostepXML ? ODostepXML->PobierzStanZlecen24(od, do_, tekst) : 212;
    };
    Teraz = [] {
        return velmo::now();
    };
    Kolumny.PrzygotujKolejnosc();
    // Each filter list starts with its empty item, so WartosciFiltru has the "no filter" choice
    // even before the first Wyznacz.
    for (QStringList &w : m_wartosci)
        w = QStringList{QString()};
}

int TZlec24RaportHist::Wyznacz()
{
    PoprawOkres(Od, Do);
    velmo::ui().setBusyCursor(true);
    // The old rows go before the request, so a failed one leaves the report empty. Filtry and the
    // sorting are not touched and apply to the next rows as well.
    UstawWiersze({});
    QByteArray tekst;
    const int status = Zapytanie(Od, Do, tekst);
    if (status == 200) {
        m_statusBledu = 0;
        UstawWiersze(CzytajWiersze(tekst, Teraz()));
    } else {
        // no rows: the window shows why, so that a failure never reads as a period without orders
        m_statusBledu = status;
    }
    velmo::ui().setBusyCursor(false);
    return status;
}

// m_indeks still points into the old rows once m_wiersze is replaced, so Filtruj has to run before
// anything reads the grid.
void TZlec24RaportHist::UstawWiersze(std::vector<TWiersz> wiersze)
{
    m_wiersze = std::move(wiersze);
    for (int f = 0; f < kFiltrow; ++f) {
        QSet<QString> widziane;
        QStringList w;
        for (const TWiersz &r : m_wiersze) {
            const QString t = TekstFiltru(r, f);
            if (!t.isEmpty() && !widziane.contains(t)) {
                widziane.insert(t);
                w.append(t);
            }
        }
        std::sort(w.begin(), w.end());
        // Put in after the sort, so the "no filter" item is first by construction.
        w.prepend(QString());
        m_wartosci[std::size_t(f)] = std::move(w);
    }
    Filtruj();
}

void TZlec24RaportHist::Filtruj()
{
    m_indeks.clear();
    for (std::size_t i = 0; i < m_wiersze.size(); ++i) {
        bool przechodzi = true;
        // The filters combine with "and", each by exact equality; the loop stops at the first one
        // that fails.
        for (int f = 0; f < kFiltrow && przechodzi; ++f)
            przechodzi = Filtry[f].isEmpty() || TekstFiltru(m_wiersze[i], f) == Filtry[f];
        if (przechodzi)
            m_indeks.push_back(int(i));
    }
    // the sort texts once per row, not once per comparison
    std::vector<QString> klucze(m_wiersze.size());
    for (int i : m_indeks)
        klucze[std::size_t(i)] = TekstKomorki(m_wiersze[std::size_t(i)], m_kolumna);
    const bool malejaco = m_malejaco;
    std::sort(m_indeks.begin(), m_indeks.end(), [&](int a, int b) {
        const int c = QString::compare(klucze[std::size_t(a)], klucze[std::size_t(b)]);
        if (c != 0)
            return malejaco ? c > 0 : c < 0;
        // std::sort does not keep equal elements in order, so ties are settled by NZ and then by
        // the row's index. No two rows compare equal, and the same data gives the same order each
        // time.
        const int n = QString::compare(m_wiersze[std::size_t(a)].Stan.NZ,
                                       m_wiersze[std::size_t(b)].Stan.NZ);
        return n != 0 ? n < 0 : a < b;
    });
}

void TZlec24RaportHist::Naglowek(int kolumna)
{
    // Takes the logical column, not the screen position; a number outside the columns changes
    // nothing.
    if (kolumna < 0 || kolumna >= kKolumn)
        return;
    if (kolumna == m_kolumna) {
        m_malejaco = !m_malejaco;
    } else {
        m_kolumna = kolumna;
        m_malejaco = false;
    }
    Filtruj();
}

int TZlec24RaportHist::LiczbaWierszySiatki() const
{
    // Without rows this still gives 2, the header and one blank line; with 5 rows it gives 6.
    // WierszSiatki answers nullptr for that blank line, so Komorka leaves it without text.
    return std::max(2, int(m_indeks.size()) + 1);
}

const TWiersz *TZlec24RaportHist::WierszSiatki(int wiersz) const
{
    if (wiersz < 1 || wiersz > int(m_indeks.size()))
        return nullptr;
    // The pointer leads into m_wiersze: a new sort or filter leaves it valid, UstawWiersze does
    // not.
    return &m_wiersze[std::size_t(m_indeks[std::size_t(wiersz - 1)])];
}

void TZlec24RaportHist::Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    k.Rozmiar = 10;
    // Cleared first, because the caller may reuse one cell record and a blank line would otherwise
    // repeat the previous text.
    k.Tekst.clear();
    const int id = Kolumny.KolumnaNaPozycji(kolumna);
    if (wiersz == 0) {
        k.Tlo = velmo::kolorRGB(242, 0, 71);
        k.Kolor = velmo::kKolorBialy;
        k.Tekst = Naglowki()[std::size_t(id)];
        return;
    }
    k.Tlo = velmo::kolorRGB(255, 251, 240);
    k.Kolor = velmo::kKolorCzarny;
    if (const TWiersz *w = WierszSiatki(wiersz)) {
        k.Tekst = TekstKomorki(*w, id);
        k.Tlo = KolorWiersza(*w);
    }
}

TFunkcjaKomorki TZlec24RaportHist::FunkcjaKomorki() const
{
    // The function holds a pointer to this object and reads its state when called, so it must not
    // be used after the report is gone.
    return [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        Komorka(kolumna, wiersz, k);
    };
}

int TZlec24RaportHist::SzerokoscUwag(int szerokoscSiatki) const
{
    int inne = 0;
    for (int p = 0; p < Kolumny.LiczbaKolumn(); ++p) {
        const int id = Kolumny.KolumnaNaPozycji(p);
        if (id != kUwagi)
            inne += Kolumny.Szerokosc(id);
    }
    // With all columns shown at the widths from SpecKolumn the others take 1040, so a grid of 1300
    // leaves 225. The result is not limited: it falls below 0 in a narrow grid, and the caller has
    // to allow for that.
    return szerokoscSiatki - inne - 35;
}

QStringList TZlec24RaportHist::TytulyPDF() const
{
    return {QString::fromUtf8(kTytul),
            QStringLiteral("Okres: ") + dzienHist(Od) + QStringLiteral("  -   ") + dzienHist(Do)};
}

void TZlec24RaportHist::przygotujTabele(TDrukPDFRdzen &pdf) const
{
    pdf.LiczbaKolumn = Kolumny.LiczbaKolumn();
    // The index of the last row, not the count: 5 rows and the header give 5. The cell function
    // stays in pdf after the export and still refers to this report.
    pdf.OstatniWiersz = LiczbaWierszySiatki() - 1;
    pdf.Komorka = FunkcjaKomorki();
}

WynikEksportu TZlec24RaportHist::EksportPDF(TDrukPDFRdzen &pdf) const
{
    przygotujTabele(pdf);
    return pdf.Eksportuj(TytulyPDF(), false);
}

WynikEksportu TZlec24RaportHist::EksportCSV(TDrukPDFRdzen &pdf) const
{
    przygotujTabele(pdf);
    return pdf.EksportujCSVDoPliku();
}

bool TZlec24RaportHist::Wydruk(TODrukowanieTekstowe &druk) const
{
    // The cells are handed over before the setup is shown; title and period follow only once it is
    // accepted, and must be in place before Drukuj.
    druk.WypelnijZKomorek(LiczbaWierszySiatki(), Kolumny.LiczbaKolumn(), FunkcjaKomorki());
    if (!druk.Rozpocznij(false))
        return false;
    druk.Tytul = QString::fromUtf8(kTytul);
    druk.OkresOd = dzienHist(Od).left(20);
    druk.OkresDo = dzienHist(Do).left(20);
    druk.Drukuj();
    return true;
}

} // namespace Zlec24_RaportHist
