/*
 * Turns a page of the statistics report into a table of counts and a cell function, and hands that
 * table to the PDF, CSV or text printing object. Tabela builds the table, and the output functions
 * take their rows and cells from it without touching the report themselves. The cell functions
 * point into the report, so it must outlive the table. Copying and exporting the report's options
 * stand apart from this path.
 */
#include "reporting/statistics/EV_RStat_Wyjscie.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"

#include <QFile>

#include <memory>

namespace EV_RStat_Wyjscie {

namespace {

// The date text comes in code page 1250 and is converted here, so the titles and periods below are
// ordinary Unicode strings.
QString data(TDateTime t)
{
    return velmo::fromCp1250(Robocze::DataTekst(t));
}

// The PDF object wants the index of its last row, not a count: 71 rows give 70. Both the PDF and
// the CSV export go through here, as they share that object.
void ustaw(const TTabela &t, TDrukPDFRdzen &pdf)
{
    pdf.LiczbaKolumn = t.Kolumny;
    pdf.OstatniWiersz = t.Wiersze - 1;
    pdf.Komorka = t.Komorka;
}

} // namespace

// The report is captured by pointer, not copied: the cells are read when the output asks for them,
// so the report must stay alive and unchanged in size until then.
TTabela Tabela(const TRaport &r, Strona s, int kolumnyStatystyki, bool bezSum)
{
    TTabela t;
    const TRaport *raport = &r;
    switch (s) {
    case EV_RStat_Raport::Statystyka:
        t.Kolumny = kolumnyStatystyki;
        // One more than the grid's data rows, for the heading row 0.
        t.Wiersze = r.LiczbaWierszySiatki() + 1;
        t.Komorka = [raport](int k, int w, TKomorkaDruku &c) {
            raport->Komorka(k, w, c);
        };
        break;
    case EV_RStat_Raport::Podsumowanie:
        t.Kolumny = 2;
        t.Wiersze = EV_RStat_Obliczenia::kWierszePodsumowania;
        t.Komorka = [raport](int k, int w, TKomorkaDruku &c) {
            raport->KomorkaPodsumowania(k, w, c);
        };
        break;
    case EV_RStat_Raport::Statystyka2: {
        t.Kolumny = r.LiczbaKolumnStat2();
        // the sheet's rows, without the subtotals when asked
        std::vector<int> wiersze;
        // Maps table rows to sheet rows. With four sheet rows and a subtotal at index 2, leaving
        // subtotals out gives 0, 1, 3, so table row 2 shows sheet row 3. The list is copied into
        // the cell function and does not follow later changes of the sheet.
        for (std::size_t i = 0; i < r.Arkusz2.size(); ++i)
            if (!bezSum || r.Arkusz2[i]->R != EV_RStat_Statystyka2::Suma)
                wiersze.push_back(int(i));
        // At least two rows even for an empty sheet; the cell function leaves a cell untouched
        // when its row is past the list.
        t.Wiersze = std::max<int>(2, int(wiersze.size()));
        t.Komorka = [raport, wiersze](int k, int w, TKomorkaDruku &c) {
            if (w >= 0 && std::size_t(w) < wiersze.size())
                raport->KomorkaStat2(k, wiersze[std::size_t(w)], c);
        };
        break;
    }
    }
    return t;
}

Strona StronaWyjscia(int wymuszona, int aktywna)
{
    // Forced numbers start at 1 and the active page at 0, so a forced 2 becomes 1, the summary,
    // and a forced 0 falls back to the active page.
    const int s = wymuszona != 0 ? wymuszona - 1 : aktywna;
    if (s == 0)
        return EV_RStat_Raport::Statystyka;
    if (s == 1)
        return EV_RStat_Raport::Podsumowanie;
    return EV_RStat_Raport::Statystyka2;
}

QString Tytul(Strona s)
{
    return s == EV_RStat_Raport::Podsumowanie ? QStringLiteral("Podsumowanie statystyki")
                                              : QStringLiteral("Raport statystyczny");
}

QStringList TytulyPDF(Strona s, TDateTime od, TDateTime doKonca)
{
    return {Tytul(s), QStringLiteral("Okres: ") + data(od) + QStringLiteral(" - ") + data(doKonca)};
}

WynikEksportu EksportPDF(const TTabela &t, const QStringList &tytuly, TDrukPDFRdzen &pdf)
{
    ustaw(t, pdf);
    return pdf.Eksportuj(tytuly, false);
}

WynikEksportu EksportPDF(const TTabela &t, Strona s, TDateTime od, TDateTime doKonca,
                         TDrukPDFRdzen &pdf)
{
    return EksportPDF(t, TytulyPDF(s, od, doKonca), pdf);
}

WynikEksportu EksportCSV(const TTabela &t, TDrukPDFRdzen &pdf)
{
    ustaw(t, pdf);
    // The object belongs to the caller and may still hold a title from an earlier use.
    pdf.TytulCSV.clear();
    return pdf.EksportujCSVDoPliku();
}

bool Wydruk(const TTabela &t, int wiersze, const QString &tytul, TDateTime od, TDateTime doKonca,
            TODrukowanieTekstowe &druk)
{
    // The cells are filled in before the setup is asked for, so after a cancel the object holds
    // the table but not this title and period. Those must be set before Drukuj.
    druk.WypelnijZKomorek(wiersze, t.Kolumny, t.Komorka);
    if (!druk.Rozpocznij(false))
        return false;
    druk.Tytul = tytul;
    druk.OkresOd = data(od).left(20);
    druk.OkresDo = data(doKonca).left(20);
    druk.Drukuj();
    return true;
}

bool Wydruk(const TTabela &t, Strona s, TDateTime od, TDateTime doKonca, TODrukowanieTekstowe &druk)
{
    return Wydruk(t, t.Wiersze, Tytul(s), od, doKonca, druk);
}

const QStringList &PlikiOpcji()
{
    static const QStringList p = {QString::fromLatin1(EV_RStat_Raport::kPlikKolejnosci),
                                  QString::fromLatin1(EV_RStat_Raport::kPlikWyboruKolumn),
                                  QString::fromLatin1(EV_RStat_Opcje::kPlik),
                                  QString::fromLatin1(EV_ROgol_Opcje::kPlikMinCzasow),
                                  QString::fromLatin1(EV_ROgol_Opcje::kPlik)};
    return p;
}

bool KopiujPlikiOpcji(const QString &prefiks)
{
    bool ok = true;
    // The prefix is joined to the name as it is: a folder has to end with its separator, or its
    // last part runs into the file name.
    for (const QString &plik : PlikiOpcji())
        if (!Robocze::KopiujPlik(velmo::programPath(plik), prefiks + plik))
            ok = false;
    return ok;
}

void EksportujOpcje(const TRaport &r, TOBXML_OpcjeExpImp &tabela)
{
    OpcjeExpImp_Konwersja::ZapiszOpcjeStat(r.Opcje, tabela);
    OpcjeExpImp_Konwersja::ZapiszKolumnyWyboru(r.Wybor, tabela,
                                               QStringLiteral("OpcjeEVStat_Kolumny"));
    std::vector<std::int32_t> wartosci;
    const std::vector<int> &lista = r.Kolejnosc.Lista();
    // The list is brought to a fixed length: missing places become -1 and entries beyond the
    // column count are dropped. A list two short ends with two -1 values.
    for (int i = 0; i < EV_RStat_Obliczenia::kLiczbaKolumn; ++i)
        wartosci.push_back(std::size_t(i) < lista.size() ? lista[std::size_t(i)] : -1);
    OpcjeExpImp_Konwersja::ZapiszTabliceLiczb(wartosci, int(wartosci.size()),
                                              QStringLiteral("OpcjeEVStat_KolejKol"), tabela);
}

} // namespace EV_RStat_Wyjscie
