/*
 * Turns a table of the working-time report, given as counts and a cell function, into a PDF, a CSV
 * or a text print, and stores the report's options for export. The page number is first mapped to
 * a table, and that table then decides the title and whether the direct print goes to a file. The
 * PDF and CSV paths share one setup step on the caller's PDF object, while the printing path fills
 * its own object from the same cell function.
 */
#include "tacho/EV_CzasPracyWyjscie.h"

#include "core/Cp1250.h"
#include "core/TColor.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "tacho/ddd_types.h"

#include <memory>

namespace EV_CzasPracyWyjscie {

namespace {

QString dataCzas(TDateTime t)
{
    return ddd::DateTimeText(t);
}

// OstatniWiersz is an index, not a count: a table of 2 rows, header included, gives 1. The CSV
// title is cleared so that one left from an earlier use of the same object does not reach this
// output.
void ustaw(const TTabela &t, TDrukPDFRdzen &pdf)
{
    pdf.LiczbaKolumn = t.Kolumny;
    pdf.OstatniWiersz = t.Wiersze - 1;
    pdf.Komorka = t.Komorka;
    pdf.TytulCSV.clear();
}

} // namespace

Tabela TabelaStrony(int strona, int stronaLimitow)
{
    switch (strona) {
    case StronaSzczegoly:
        return Szczegoly;
    case StronaLimity:
        // Any inner page other than 1 counts as the violations table.
        return stronaLimitow == 1 ? PodsumowanieLimitow : Wykroczenia;
    default:
        return Podsumowanie;
    }
}

bool WydrukDoPliku(Tabela t)
{
    return t == Wykroczenia || t == PodsumowanieLimitow;
}

QString PlikWydruku()
{
    return velmo::programPath(QStringLiteral("wydruk.pdf"));
}

QString Tytul(Tabela t)
{
    switch (t) {
    case Szczegoly:
        return QStringLiteral("Raport czasu pracy dla kierowcy: ");
    case Podsumowanie:
        return QStringLiteral("Podsumowanie czasu pracy dla kierowcy: ");
    case Wykroczenia:
        return QStringLiteral("Raport wykroczeń limitów dla kierowcy: ");
    case PodsumowanieLimitow:
        return QStringLiteral("Raport podsumowań limitów dla kierowcy: ");
    }
    // Reached only with a value outside the enumeration; the title is then empty.
    return {};
}

QString LiniaOkresu(TDateTime od, TDateTime doKonca)
{
    return QStringLiteral("Okres: ") + dataCzas(od) + QStringLiteral(" - ") + dataCzas(doKonca);
}

QStringList TytulyPDF(Tabela t, const QString &kierowca, TDateTime od, TDateTime doKonca)
{
    return {Tytul(t) + kierowca, LiniaOkresu(od, doKonca)};
}

WynikEksportu EksportPDF(const TTabela &tabela, const QStringList &tytuly, TDrukPDFRdzen &pdf,
                         const QString &plik)
{
    ustaw(tabela, pdf);
    return pdf.Eksportuj(tytuly, false, plik);
}

WynikEksportu EksportCSV(const TTabela &tabela, TDrukPDFRdzen &pdf)
{
    ustaw(tabela, pdf);
    return pdf.EksportujCSVDoPliku();
}

bool Wydruk(const TTabela &tabela, Tabela t, const QString &kierowca, TDateTime od,
            TDateTime doKonca, TODrukowanieTekstowe &druk)
{
    // The cells are copied in before the printer setup, and the title and period are set only once
    // the setup is accepted.
    druk.WypelnijZKomorek(tabela.Wiersze, tabela.Kolumny, tabela.Komorka);
    if (!druk.Rozpocznij(false))
        return false;
    druk.Tytul = Tytul(t) + kierowca;
    // Each date-time text is cut to at most 20 characters.
    druk.OkresOd = dataCzas(od).left(20);
    druk.OkresDo = dataCzas(doKonca).left(20);
    druk.Drukuj();
    return true;
}

void EksportujOpcje(const TRekOpcjeRTar &rekord, const velmo::ColumnChoice &kolumnySzczegolow,
                    std::span<const std::int32_t> kolejnoscPodsumowania, TOBXML_OpcjeExpImp &tabela)
{
    OpcjeExpImp_Konwersja::ZapiszOpcjeCzasPracy(rekord, tabela);
    OpcjeExpImp_Konwersja::ZapiszKolumnyWyboru(kolumnySzczegolow, tabela,
                                               QStringLiteral("OpcjeEVCzasPracy_Kolumny"));
    OpcjeExpImp_Konwersja::ZapiszTabliceLiczb(kolejnoscPodsumowania, 42,
                                              QStringLiteral("OpcjeEVCzasPracy_KolejKolP"), tabela);
}

} // namespace EV_CzasPracyWyjscie
