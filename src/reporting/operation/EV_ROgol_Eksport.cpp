/*
 * Turns one page of the operation report into a PDF or CSV file and tells the caller whether it
 * was saved, cancelled or failed. Pdf and Csv pick the tables and title lines by page number and
 * by whether the list is the active part, then hand them to a writing function that gets a file
 * name, loads a table into a fresh writer object and outputs it. An empty file name ends the call
 * as cancelled before anything is opened, and write failures go through one common handler. An
 * empty title doubles as the sign that a page has no such export. The global oglowny supplies the
 * layout options and marks an unattended run; without it, built-in defaults apply.
 */
#include "reporting/operation/EV_ROgol_Eksport.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "platform/UiServices.h"
#include "reporting/output/DrukPDF_NW.h"

#include <QFont>
#include <QPainter>

namespace EV_ROgol_Eksport {

namespace {

const QString kBladZapisu = QStringLiteral(
        "Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest używany przez inną "
        "aplikację");
const QString kTytulBleduZapisu = QStringLiteral("Błąd zapisu pliku");

// An automatic export path is what marks a run as unattended. With no oglowny the run counts as
// attended, so errors are shown in a message box.
bool nienadzorowany()
{
    return oglowny && !oglowny->PlikEksportuAuto.isEmpty();
}

// A file that could not be written: the user hears of it, the unattended run finds it in its
// trace (nobody is there to close a message box).
WynikEksportu blad(const QString &plik, const QString &powod)
{
    if (nienadzorowany())
        TraceAutoRP(QStringLiteral("EVRaportOgol: nie zapisano pliku ") + plik
                    + QStringLiteral(": ") + powod);
    else
        velmo::ui().showMessage(kBladZapisu, kTytulBleduZapisu);
    // Returned from here so that a failing writer can report and leave in one statement, `return
    // blad(...)`.
    return WynikEksportu::Blad;
}

QString dataCzas(TDateTime t)
{
    return velmo::fromCp1250(Robocze::DataCzasTekst(t));
}

QString data(TDateTime t)
{
    return velmo::fromCp1250(Robocze::DataTekst(t));
}

// Layout of one PDF. The initial values are those of the plain tables; ustawienia() adjusts
// orientation and scale for the details page.
struct TUstawieniaPdf
{
    bool Poziomo = false;
    int Skala = 100;
    bool Tytulowa = true;
    bool Monochromatycznie = false;
};

// Reads one of two stored option sets: the EkspPDF2 options when `zaawansowany` is true (the
// details page), the EkspPDF1 options otherwise. Defaults are set first, so the result is complete
// even when oglowny is null: landscape at 150 for the details, portrait at 100 for the tables.
TUstawieniaPdf ustawienia(bool zaawansowany)
{
    TUstawieniaPdf u;
    u.Poziomo = zaawansowany;
    u.Skala = zaawansowany ? 150 : 100;
    if (oglowny) {
        const TRekOpcjeZaaw &o = oglowny->OpcjeZaaw;
        u.Poziomo = zaawansowany ? o.EkspPDF2Poz() : o.EkspPDF1Poz();
        u.Skala = zaawansowany ? o.EkspPDF2IloscInfo() : o.EkspPDF1IloscInfo();
        u.Tytulowa = zaawansowany ? o.EkspPDF2DrukTyt() : o.EkspPDF1DrukTyt();
        // Only the first option set is asked for monochrome, so the details layout keeps false.
        u.Monochromatycznie = !zaawansowany && o.EkspPDF1Monochrom();
    }
    // A stored scale of zero or less falls back to the default, so page setup gets a positive
    // number. A stored 0 becomes 150 for the details and 100 for the tables.
    if (u.Skala <= 0)
        u.Skala = zaawansowany ? 150 : 100;
    return u;
}

// The writer holds one table at a time. This must run before each drawing or CSV call, because the
// next call replaces the size and both cell callbacks of the table before it.
void ustawTabele(TDrukPDFRdzen &w, const TTabela &t)
{
    w.LiczbaKolumn = t.Kolumny;
    w.OstatniWiersz = t.N;
    w.Komorka = t.Komorka;
    w.KomorkaZaawansowana = t.KomorkaZaawansowana;
}

// The busy cursor for the time of the writing, reset whatever comes.
struct Klepsydra
{
    Klepsydra() { velmo::ui().setBusyCursor(true); }
    ~Klepsydra() { velmo::ui().setBusyCursor(false); }
};

// The file of a PDF: the fixed one of direct printing, else the unattended path or the dialog.
QString plikPdf(const TDrukPDFRdzen &w, const QString &plikStaly)
{
    // A fixed name skips NazwaPlikuPDF entirely. An empty result means no file was chosen, and
    // callers treat it as a cancellation.
    return plikStaly.isEmpty() ? w.NazwaPlikuPDF() : plikStaly;
}

// The tables one after another under the page's title lines; the second and later tables go
// 40 units below the one before, a table marked `nowaStrona` on a page of its own.
struct TKolejna
{
    TTabela Tabela;
    bool NowaStrona = false;
};

// `tabele` must hold at least one element, since the first is taken with front() without a check.
// `linie` goes either to a title page or to the top of the first page, depending on the stored
// option.
WynikEksportu pdfTabel(const QString &plikStaly, const QStringList &linie,
                       const std::vector<TKolejna> &tabele)
{
    TODrukPDF_NW w;
    const QString plik = plikPdf(w, plikStaly);
    if (plik.isEmpty())
        return WynikEksportu::Anulowany;
    ustawTabele(w, tabele.front().Tabela);
    if (!w.OtworzPlik(plik))
        return blad(plik, w.OstatniBlad());
    {
        // The inner block ends the busy cursor before the finished file is opened for the user.
        Klepsydra k;
        const TUstawieniaPdf u = ustawienia(false);
        w.Monochromatycznie = u.Monochromatycznie;
        if (u.Poziomo)
            w.UstawStronePozioma(u.Skala);
        else
            w.UstawStronePionowa(u.Skala);
        // -1 is passed where neither title lines nor an earlier table give a position on the page;
        // otherwise y carries the place where the next table may begin.
        int y = -1;
        if (u.Tytulowa) {
            w.StronaTytulowa(linie);
            w.DrukujTabele(y, false);
        } else {
            y = w.NaglowekStrony(linie);
            w.DrukujTabele(y, true);
        }
        // Starts at 1 because the first table is already drawn. Each pass reloads the writer, then
        // either starts a new page and resets y, or keeps y and adds the gap to it.
        for (size_t i = 1; i < tabele.size(); ++i) {
            ustawTabele(w, tabele[i].Tabela);
            if (tabele[i].NowaStrona) {
                w.NowaStrona();
                y = -1;
            } else {
                TODrukPDF_NW::DodajOdstep(y, 40);
            }
            w.DrukujTabele(y, false);
        }
        if (!w.ZapiszIZamknij())
            return blad(plik, w.OstatniBlad());
    }
    // Reached only after the file was written and closed without error, so a failed export opens
    // nothing.
    w.OtworzWynik(plik);
    return WynikEksportu::Zapisany;
}

// Differs from pdfTabel in drawing a single table through the advanced routine and in using the
// second option set. With the title page switched off, the vehicle and the date range are not
// printed by this function at all.
WynikEksportu pdfSzczegolow(const QString &plikStaly, const TZrodlo &z)
{
    TODrukPDF_NW w;
    const QString plik = plikPdf(w, plikStaly);
    if (plik.isEmpty())
        return WynikEksportu::Anulowany;
    ustawTabele(w, z.Tabela(StronaSzczegoly, Rodzaj::Strony, false));
    if (!w.OtworzPlik(plik))
        return blad(plik, w.OstatniBlad());
    {
        Klepsydra k;
        const TUstawieniaPdf u = ustawienia(true);
        if (u.Poziomo)
            w.UstawStronePozioma(u.Skala);
        else
            w.UstawStronePionowa(u.Skala);
        if (u.Tytulowa)
            w.StronaTytulowa({QStringLiteral("Raport eksploatacji dla pojazdu: ") + z.Pojazd,
                              QStringLiteral("W dniach: ") + data(z.Od) + QStringLiteral(" - ")
                                      + data(z.Do)});
        int y = -1;
        w.DrukujTabeleZaawansowana(y);
        if (!w.ZapiszIZamknij())
            return blad(plik, w.OstatniBlad());
    }
    w.OtworzWynik(plik);
    return WynikEksportu::Zapisany;
}

// The eco page is never filled: its PDF is the header picture above the page's empty pictures
// and charts, which draw nothing.
WynikEksportu pdfEco(const TZrodlo &z)
{
    TODrukPDF w;
    const QString plik = w.NazwaPlikuPDF();
    if (plik.isEmpty())
        return WynikEksportu::Anulowany;
    if (!w.OtworzPlik(plik))
        return blad(plik, w.OstatniBlad());
    // Both option sets are needed here: orientation comes from the tables' set, the scale from the
    // details' set.
    const TUstawieniaPdf tab = ustawienia(false);
    const TUstawieniaPdf zaaw = ustawienia(true);
    if (tab.Poziomo)
        w.UstawStronePozioma(zaaw.Skala);
    else
        w.UstawStronePionowa(zaaw.Skala);
    w.UstawStronePionowaSzer(950);
    w.RysujObraz(w.LogoLewe(), 5, 0.5, 10);
    w.RysujObraz(NaglowekRaportuKierowcy(z.Pojazd, z.Od, z.Do, velmo::today()), 150, 1, 2);
    if (!w.ZapiszIZamknij())
        return blad(plik, w.OstatniBlad());
    w.OtworzWynik(plik);
    return WynikEksportu::Zapisany;
}

// `tytul` is handed to the writer as the CSV title. Unlike the PDF functions, this one takes no
// fixed path and does not open the result afterwards.
WynikEksportu csvTabeli(const TTabela &t, const QString &tytul)
{
    TODrukPDF_NW w;
    const QString plik = w.NazwaPlikuCSV();
    if (plik.isEmpty())
        return WynikEksportu::Anulowany;
    ustawTabele(w, t);
    w.TytulCSV = tytul;
    // Declared outside the block so that the busy cursor is already reset when blad() may show its
    // message box.
    bool ok = false;
    {
        Klepsydra k;
        ok = w.ZapiszCSV(plik);
    }
    if (!ok)
        return blad(plik, w.OstatniBlad());
    return WynikEksportu::Zapisany;
}

} // namespace

// Empty for a page without a title here, which includes the details and eco pages. Pdf() refuses
// such pages in its default branch, so a new page of plain tables needs an entry here before it
// can be printed.
QString TytulPdf(int strona)
{
    switch (strona) {
    case StronaPodsumowanie:
        return QStringLiteral("Raport eksploatacji - podsumowanie ogólne - tabela");
    case StronaDzienne:
        return QStringLiteral("Raport eksploatacji - podsumowanie dzienne");
    case StronaOkresowe:
        return QStringLiteral("Raport eksploatacji - podsumowanie ogólne - arkusz");
    case StronaSumy:
        return QStringLiteral("Raport eksploatacji - podsumowanie szczegółowe");
    case StronaObszary:
        return QStringLiteral("Podsumowanie pobytu w obszarach");
    case StronaKomunikator:
        return QStringLiteral("Raport eksploatacji - Komunikaty kierowcy");
    case StronaDlaKierowcy:
        return QStringLiteral("Raport eksploatacji - przebiegi dzienne");
    case StronaKorytarze:
        return QStringLiteral("Raport eksploatacji - przejazdy korytarzami");
    case StronaKomponenty:
        return QStringLiteral("Raport eksploatacji - praca komponentów");
    default:
        return {};
    }
}

// Non-empty titles begin with a space because Csv() appends them directly to the vehicle name.
// Pages not listed reuse the PDF title, so the daily page gives " Raport eksploatacji -
// podsumowanie dzienne". An empty result means the page has no CSV, as for the eco page.
QString TytulCsv(int strona)
{
    switch (strona) {
    case StronaSzczegoly:
        return QStringLiteral(" Raport eksploatacji");
    case StronaPodsumowanie:
        return QStringLiteral(" Raport eksploatacji - tabela");
    case StronaObszary:
        return QStringLiteral(" Raport eksploatacji - obszary / kraje");
    case StronaEco:
        return {};
    default: {
        const QString t = TytulPdf(strona);
        return t.isEmpty() ? QString() : QStringLiteral(" ") + t;
    }
    }
}

// Maps a list kind to its heading; `nazwaKodu` is used by kind 25 only. Kinds without a heading,
// such as 0 and 22, give an empty string, which Csv() checks for.
QString TytulListy(int rodzaj, const QString &nazwaKodu)
{
    if (rodzaj == 1 || rodzaj == 2)
        return QStringLiteral("Lista włączeń stacyjki");
    // Input number is the kind less 1: kind 3 is input 2, kind 13 is input 12.
    if (rodzaj >= 3 && rodzaj <= 13)
        return QStringLiteral("Lista aktywacji wejścia %1").arg(rodzaj - 1);
    // The second run of inputs has its own offset of 15: kind 29 is input 14, kind 47 is input 32.
    if (rodzaj >= 29 && rodzaj <= 47)
        return QStringLiteral("Lista aktywacji wejścia %1").arg(rodzaj - 15);
    switch (rodzaj) {
    case 14:
        return QStringLiteral("Lista tankowań");
    case 15:
        return QStringLiteral("Lista ubytków");
    case 16:
        return QStringLiteral("Lista wyjazdów za granicę");
    case 17:
        return QStringLiteral("Lista przekroczeń prędkości");
    case 18:
        return QStringLiteral("Lista przekroczeń obrotów");
    case 19:
        return QStringLiteral("Lista zaników zasilania");
    case 20:
        return QStringLiteral("Lista skoków licznika km");
    case 21:
        return QStringLiteral("Lista skoków licznika paliwa");
    case 23:
        return QStringLiteral("Lista alarmów temperatury");
    case 24:
        return QStringLiteral("Lista pomiarów temperatury");
    case 25:
        return QStringLiteral("RQ1: ") + nazwaKodu;
    case 26:
        return QStringLiteral("Tachograf: Kierowcy");
    case 27:
        return QStringLiteral("Lista zaników działania licznika kilometrów");
    case 28:
        return QStringLiteral("Lista tankowań AdBlue");
    default:
        return {};
    }
}

// `plikStaly` is the fixed file of direct printing; left empty, the writer supplies the name.
// `listaAktywna` matters on the summary page only, where 1 prints the list alone.
WynikEksportu Pdf(int strona, int listaAktywna, const TZrodlo &z, const QString &plikStaly)
{
    const QString okres
            = QStringLiteral("Okres: ") + dataCzas(z.Od) + QStringLiteral("  -  ") + dataCzas(z.Do);
    const QString pojazd = QStringLiteral("Pojazd: ") + z.Pojazd;
    switch (strona) {
    case StronaSzczegoly:
        return pdfSzczegolow(plikStaly, z);
    case StronaPodsumowanie:
        if (listaAktywna == 1) {
            // Kind 0 means there is no list to print, so the call ends before a file name is
            // requested.
            if (z.RodzajListy == 0)
                return WynikEksportu::Anulowany;
            return pdfTabel(plikStaly,
                            {TytulListy(z.RodzajListy, z.NazwaKoduListy), pojazd,
                             QStringLiteral("Okres: ") + z.NazwaOkresu},
                            {{z.Tabela(strona, Rodzaj::Lista, false)}});
        } else {
            // The summary page prints its main table and the inputs table below it. The list
            // follows on a page of its own, and only when it has content, which avoids a page with
            // an empty table.
            std::vector<TKolejna> t{{z.Tabela(strona, Rodzaj::Strony, false)},
                                    {z.Tabela(strona, Rodzaj::Wejscia, false)}};
            if (!z.ListaPusta)
                t.push_back({z.Tabela(strona, Rodzaj::Lista, false), true});
            return pdfTabel(plikStaly,
                            {TytulPdf(strona), pojazd,
                             okres + QStringLiteral(" (") + z.NazwaOkresu + QStringLiteral(")")},
                            t);
        }
    case StronaEco:
        // the eco page has no printout
        return plikStaly.isEmpty() ? pdfEco(z) : WynikEksportu::Anulowany;
    default:
        if (TytulPdf(strona).isEmpty())
            return WynikEksportu::Anulowany;
        return pdfTabel(plikStaly, {TytulPdf(strona), pojazd, okres},
                        {{z.Tabela(strona, Rodzaj::Strony, false)}});
    }
}

// The last argument of Tabela is true here and false in Pdf(), which tells the source that cells
// are meant for CSV. A CSV holds one table: the summary page gives either its list or its main
// table, without the inputs table that the PDF adds.
WynikEksportu Csv(int strona, int listaAktywna, const TZrodlo &z)
{
    if (strona == StronaPodsumowanie && listaAktywna == 1) {
        const QString t = TytulListy(z.RodzajListy, z.NazwaKoduListy);
        // A list without a heading leaves the vehicle name alone, with no trailing space.
        return csvTabeli(z.Tabela(strona, Rodzaj::Lista, true),
                         t.isEmpty() ? z.Pojazd : z.Pojazd + QStringLiteral(" ") + t);
    }
    if (TytulCsv(strona).isEmpty())
        return WynikEksportu::Anulowany;
    return csvTabeli(z.Tabela(strona, Rodzaj::Strony, true), z.Pojazd + TytulCsv(strona));
}

// Draws the header into a picture of 1200 by 100 pixels. The current date comes in as `dzis`, so
// the content depends on the arguments alone.
QImage NaglowekRaportuKierowcy(const QString &pojazd, TDateTime od, TDateTime doKonca,
                               TDateTime dzis)
{
    QImage obraz(1200, 100, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter p(&obraz);
    QFont f(QStringLiteral("Calibri"));
    // Sizes are set in pixels so that the fixed coordinates below fit whatever the screen
    // resolution: 24 * 96 / 72 = 32.
    f.setPixelSize(32); // 24 points at 96 per inch
    f.setBold(true);
    p.setFont(f);
    const QFontMetrics m(f);
    p.setPen(QColor(49, 117, 201));
    // drawText takes the baseline, so adding the ascent makes the given number the top edge of the
    // text; the same holds for the lines at 40 and 60.
    p.drawText(1, 1 + m.ascent(), QStringLiteral("Raport kierowcy"));
    p.setPen(QColor(255, 102, 0));
    // Right-aligned to x = 1100: a name 300 pixels wide starts at 800. There is no clipping or
    // wrapping, so a very long name runs left into the heading.
    p.drawText(1100 - m.horizontalAdvance(pojazd), 1 + m.ascent(), pojazd);
    QFont mala(QStringLiteral("Calibri"));
    mala.setPixelSize(13); // 10 points
    mala.setBold(true);
    p.setFont(mala);
    const QFontMetrics mm(mala);
    p.setPen(Qt::black);
    p.drawText(1, 40 + mm.ascent(), QStringLiteral("utworzony: ") + data(dzis));
    p.drawText(1, 60 + mm.ascent(),
               QStringLiteral("Okres: ") + data(od) + QStringLiteral("  -  ") + data(doKonca));
    return obraz;
}

} // namespace EV_ROgol_Eksport
