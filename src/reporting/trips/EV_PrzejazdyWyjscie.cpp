/*
 * Turns the active page of the trips report into a table of cells and hands that table to a PDF
 * export, a CSV export or a text printout. Tabela builds the column and row counts together with a
 * cell function that reads the report on demand, so the exporters pull the texts instead of
 * receiving a filled grid. The automatic variants run the same exports while the program-wide
 * output path is temporarily replaced. The remaining functions copy the option files and write the
 * options into an export table.
 */
#include "reporting/trips/EV_PrzejazdyWyjscie.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"
#include "reporting/trips/EV_Przej_Opcje.h"

#include <QFile>

namespace EV_PrzejazdyWyjscie {

namespace {

QString dataCzas(TDateTime t)
{
    return velmo::fromCp1250(Robocze::DataCzasTekst(t));
}

// The automatic-report output path for the length of one output.
struct SciezkaAuto
{
    // The path in force is saved first, so nested or later exports get it back. Without the global
    // object nothing is saved or changed.
    explicit SciezkaAuto(const QString &s)
    {
        if (oglowny) {
            m_poprzednia = oglowny->PlikEksportuAuto;
            oglowny->PlikEksportuAuto = s;
        }
    }
    ~SciezkaAuto()
    {
        if (oglowny)
            oglowny->PlikEksportuAuto = m_poprzednia;
    }
    QString m_poprzednia;
};

// OstatniWiersz is an index, not a count: a table of 4 rows, title included, gives 3.
void ustaw(const TTabela &t, TDrukPDFRdzen &pdf)
{
    pdf.LiczbaKolumn = t.Kolumny;
    pdf.OstatniWiersz = t.Wiersze - 1;
    pdf.Komorka = t.Komorka;
}

} // namespace

// The returned cell function points into r, so the report must outlive the table and its rows must
// not change while an output is running.
TTabela Tabela(const EV_Przejazdy::TRaport &r, Strona s, const std::vector<int> &kolumny,
               const EV_PrzejazdyKomorki::TKontekst &k)
{
    TTabela t;
    if (s == Podsumowanie) {
        const EV_PrzejazdyPodsumowanie::TMiejscaPostojow *m = &r.MiejscaPostojow;
        t.Kolumny = 5;
        // One row is added for the titles: 3 stop places give 4 rows, and an empty list still
        // gives 1.
        t.Wiersze = int(m->Miejsca.size()) + 1;
        t.Komorka = [m](int kolumna, int wiersz, TKomorkaDruku &c) { c = m->Tekst(kolumna, wiersz); };
        return t;
    }
    t.Kolumny = int(kolumny.size());
    t.Wiersze = int(r.Wiersze.size()) + 1;
    const ListaWierszy *rows = &r.Wiersze;
    // The column list and the context are captured by value, so the caller may drop its own; only
    // the rows are reached through a pointer.
    t.Komorka = [rows, kolumny, k](int kolumna, int wiersz, TKomorkaDruku &c) {
        // A column or row past the table leaves the cell as the caller passed it.
        if (kolumna < 0 || std::size_t(kolumna) >= kolumny.size())
            return;
        // Row 0 keeps the null pointer, which asks TekstKomorki for the column title; grid row 1
        // is the report row at index 0.
        const TRekEkran *w = nullptr;
        if (wiersz >= 1) {
            if (std::size_t(wiersz) > rows->size())
                return;
            w = (*rows)[std::size_t(wiersz - 1)].get();
        }
        const EV_PrzejazdyKomorki::TKomorka x
                = EV_PrzejazdyKomorki::TekstKomorki(kolumny[std::size_t(kolumna)], w, k);
        c.Tekst = x.Tekst;
        c.Tlo = x.Tlo;
        c.Kolor = x.KolorTekstu;
    };
    return t;
}

QStringList TytulyPDF(const TOpis &o)
{
    return {o.Aktywna == Raport ? QStringLiteral("Raport przejazdów")
                               : QStringLiteral("Podsumowanie postojów"),
            QStringLiteral("Pojazd: ") + o.Pojazd,
            QStringLiteral("Okres: ") + dataCzas(o.Od) + QStringLiteral("  -   ") + dataCzas(o.Do)};
}

QString TytulCSV(const TOpis &o)
{
    return o.Pojazd
           + (o.Aktywna == Raport ? QStringLiteral(" Raport przejazdów ")
                                 : QStringLiteral(" Podsumowanie postojów "))
           + dataCzas(o.Od) + QStringLiteral("  -   ") + dataCzas(o.Do);
}

WynikEksportu EksportPDF(const TTabela &t, const TOpis &o, TDrukPDFRdzen &pdf)
{
    ustaw(t, pdf);
    return pdf.Eksportuj(TytulyPDF(o), false);
}

WynikEksportu EksportCSV(const TTabela &t, const TOpis &o, TDrukPDFRdzen &pdf)
{
    ustaw(t, pdf);
    // The title must be set before the export call, which takes no title argument.
    pdf.TytulCSV = TytulCSV(o);
    return pdf.EksportujCSVDoPliku();
}

bool Wydruk(const TTabela &t, const TOpis &o, TODrukowanieTekstowe &druk)
{
    // The cells are loaded before the setup, so a cancelled setup leaves druk filled but with its
    // title and period untouched.
    druk.WypelnijZKomorek(t.Wiersze, t.Kolumny, t.Komorka);
    if (!druk.Rozpocznij(false))
        return false;
    druk.Tytul = o.Pojazd
                 + (o.Aktywna == Raport ? QStringLiteral(": Raport przejazdów")
                                       : QStringLiteral(": Podsumowanie postojów"));
    druk.OkresOd = dataCzas(o.Od).left(20);
    druk.OkresDo = dataCzas(o.Do).left(20);
    druk.Drukuj();
    return true;
}

WynikEksportu AutoPDF(const QString &plik, const TTabela &t, const TOpis &o, TDrukPDFRdzen &pdf)
{
    // The guard lives until the export has returned, and then the previous path comes back on
    // every way out.
    SciezkaAuto s(plik);
    return EksportPDF(t, o, pdf);
}

WynikEksportu AutoCSV(const QString &plik, const TTabela &t, const TOpis &o, TDrukPDFRdzen &pdf)
{
    SciezkaAuto s(plik);
    return EksportCSV(t, o, pdf);
}

const QStringList &PlikiOpcji()
{
    static const QStringList p = {QString::fromLatin1(EV_Przej_Opcje::kPlik),
                                  QString::fromLatin1(EV_ROgol_Opcje::kPlikMinCzasow),
                                  QString::fromLatin1(EV_ROgol_Opcje::kPlik),
                                  QString::fromLatin1(EV_PrzejazdyKomorki::kPlikKolejnosci),
                                  QString::fromLatin1(EV_PrzejazdyKomorki::kPlikSzerokosci),
                                  QString::fromLatin1(EV_PrzejazdyKomorki::kPlikWyboruKolumn)};
    return p;
}

bool KopiujPlikiOpcji(const QString &prefiks)
{
    bool ok = true;
    for (const QString &plik : PlikiOpcji()) {
        const QString z = velmo::programPath(plik);
        // A failed copy does not stop the loop, so the remaining files are still tried. The prefix
        // is joined without a separator, so a folder must end with its own slash.
        if (QFile::exists(z) && !Robocze::KopiujPlik(z, prefiks + plik))
            ok = false;
    }
    return ok;
}

void ZapiszOpcjeDoTabeli(const TRekOpcjePrzej &rekord, const velmo::ColumnChoice &wybor,
                         const velmo::ColumnOrder &kolejnosc, TOBXML_OpcjeExpImp &tabela)
{
    OpcjeExpImp_Konwersja::ZapiszOpcjePrzej(rekord, tabela);
    OpcjeExpImp_Konwersja::ZapiszKolumnyWyboru(wybor, tabela, QStringLiteral("OpcjeEVPrzej_Kolumny"));
    const std::vector<int> &lista = kolejnosc.Lista();
    const std::vector<std::int32_t> wartosci(lista.begin(), lista.end());
    OpcjeExpImp_Konwersja::ZapiszTabliceLiczb(wartosci, int(wartosci.size()),
                                              QStringLiteral("OpcjeEVPrzej_KolejKolXX"), tabela);
}

} // namespace EV_PrzejazdyWyjscie
