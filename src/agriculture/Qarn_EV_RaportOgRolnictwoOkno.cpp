/*
 * Supplies the report window with data that needs no widget: fixed name and layout lists, a
 * vehicle's fuel invoices, the kinds of data available, the summary tick boxes and the positions
 * of check boxes. The functions do not call one another and can be used in any order. Those that
 * work with files write failures to a log and return a plain result, and the two for the tick
 * boxes meet in one section of an ini file, where their key names must agree.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoOkno.h"

#include "agriculture/ExcLog.h"
#include "core/PlikIni.h"
#include "tables/BXML_FakturyTank.h"

#include <QFileInfo>

#include <exception>

namespace Qarn_ROgRol_Okno {

namespace {

const QString kOknoPlikLogu = QStringLiteral("Excn.log");
// Reading and saving share this section name; changing it would leave settings already saved
// unread, and the boxes would come back ticked.
const QString kOknoSekcjaSum = QStringLiteral("OknoSumy");

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const QStringList &NazwyParametrow()
{
    static const QStringList kNazwy = {
            QStringLiteral("Czas"),
            QStringLiteral("Czas jazdy"),
            QStringLiteral("Czas w kraju"),
            QStringLiteral("Czas za granicą"),
            QStringLiteral("Dystans"),
            QStringLiteral("Paliwo początkowe"),
            QStringLiteral("Paliwo końcowe"),
            QStringLiteral("Zużycie"),
            QStringLiteral("Średnie zużycie"),
            QStringLiteral("Zatankowano"),
            QStringLiteral("Ubyło"),
            QStringLiteral("Tankowania"),
            QStringLiteral("Ubytki"),
            QStringLiteral("Prędkość maksymalna"),
            QStringLiteral("Prędkość średnia"),
            QStringLiteral("Ilość przekroczenia prędkości"),
            QStringLiteral("Obroty maksymalne"),
            QStringLiteral("Ilość przekroczenia obrotów"),
            QStringLiteral("Ilość zaników zasilania"),
            QStringLiteral("Jakość GPS"),
            QStringLiteral("Zużycie (can)"),
            QStringLiteral("Średnie zużycie (can)"),
            QStringLiteral("Jazda dobowa"),
            QStringLiteral("Jazda / postój"),
            QStringLiteral("Skoki licznika km"),
            QStringLiteral("Skoki licznika paliwa"),
            QStringLiteral("Ilość danych"),
            QStringLiteral("Alarmy temperatury"),
            QStringLiteral("Praca: Start"),
            QStringLiteral("Praca: Stop"),
            QStringLiteral("Czas pracy na postoju"),
            QStringLiteral("Łączny koszt paliwa"),
            QStringLiteral("Średni koszt"),
            QStringLiteral("Zużycie na postoju"),
            QStringLiteral("Zużycie całościowe"),
            QStringLiteral("Norma zużycia"),
            QStringLiteral("Oszczędność"),
            QStringLiteral("Emisja CO2"),
            QStringLiteral("Progi jazdy"),
            QStringLiteral("Początkowy i końcowy licznik kilometrów"),
            QStringLiteral("Czasy obrotów jałowych / roboczych"),
            QStringLiteral("Zużycie na obrotach jałowych / roboczych"),
            QStringLiteral("Motogodziny"),
            QStringLiteral("Obroty jałowe"),
    };
    return kNazwy;
}

// Each entry must be spelled exactly as in NazwyParametrow to name the same parameter; a caption
// changed there has to be changed here too.
const QStringList &DomyslnieUkryteParametry()
{
    static const QStringList kUkryte
            = {QStringLiteral("Czas w kraju"), QStringLiteral("Czas za granicą"),
               QStringLiteral("Skoki licznika paliwa"),
               QStringLiteral("Ilość przekroczenia prędkości")};
    return kUkryte;
}

// An empty list with true means that the vehicle has no invoices in the period; an empty list with
// false means that reading failed and the reason was logged.
bool WczytajFaktury(std::int32_t sn, TDateTime od, TDateTime doKonca, const QString &folderLogu,
                    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> &lista,
                    const QString &folderTabel)
{
    lista.clear();
    try {
        TOBXML_FakTank tabela(nullptr, folderTabel);
        // a table never written yet is no failure: the vehicle simply has no invoices
        const bool jest = QFileInfo::exists(tabela.PlikBin()) || QFileInfo::exists(tabela.PlikXML);
        // A failed read counts as an error only if at least one of the two table files exists.
        // Otherwise the code goes on with an empty table and returns true.
        if (!tabela.Wczytaj() && jest) {
            Qarn_ExcLog::ZapiszWyjatek(folderLogu, kOknoPlikLogu,
                                       QStringLiteral("Faktury paliwa: nie udało się odczytać ")
                                               + tabela.PlikXML);
            return false;
        }
        // These pointers refer to records of the local table, so the values are copied into the
        // result before the table goes out of scope.
        std::vector<TRekBXML_FakTank *> wybrane;
        tabela.FakturyPojazduWOkresie(sn, wybrane, od, doKonca);
        lista.reserve(wybrane.size());
        // The fields are filled by position, so this order must follow the declaration of
        // TFakturaPaliwa.
        for (const TRekBXML_FakTank *f : wybrane)
            lista.push_back(
                    {f->DATA, f->I_L, f->I_LS, f->S_ADR, f->S_PAL, f->I_KST, f->S_WAL, f->S_INF});
        return true;
    } catch (const std::exception &e) {
        // The exception may have come halfway through the copying; clearing keeps a partial list
        // from passing for a complete one.
        lista.clear();
        Qarn_ExcLog::ZapiszWyjatek(folderLogu, kOknoPlikLogu, e);
    } catch (...) {
        // Exceptions not derived from std::exception end in the same way, with an empty list and
        // false.
        lista.clear();
        Qarn_ExcLog::ZapiszWyjatek(folderLogu, kOknoPlikLogu,
                                   QStringLiteral("Faktury paliwa: nieznany wyjątek"));
    }
    return false;
}

// The events give the first answer, then the caller's invoice flag and the vehicle's settings
// override parts of it.
EV_ROgol_Podsumowanie::TDostepneDane DostepnoscDanych(const std::vector<TRekZdarzenie> &zdarzenia,
                                                      bool saFaktury,
                                                      const TUstawieniaDanych &pojazd)
{
    EV_ROgol_Podsumowanie::TDostepneDane d = EV_ROgol_Podsumowanie::OkreslDostepneDane(zdarzenia);
    d.Faktury = saFaktury;
    if (pojazd.PojazdWybrany) {
        // Bit 10 of KSY2 can only take fuel away: with 1024 it is off, with 1023 the answer from
        // the events stands.
        if ((pojazd.KSY2 >> 10) & 1)
            d.Paliwo = false;
        // Unlike the fuel flag, this one is replaced in both directions, whatever the events
        // showed. Without a selected vehicle neither setting is applied.
        d.PaliwoCAN = pojazd.KSY21;
    }
    return d;
}

// A missing file gives the default flags silently; a file that exists but cannot be read gives the
// same defaults and a log entry.
TFiszkiSum WczytajFiszkiSum(const QString &plik, const QString &folderLogu)
{
    TFiszkiSum f;
    if (!QFileInfo::exists(plik))
        return f;
    velmo::TPlikIni ini;
    if (!ini.Czytaj(plik)) {
        Qarn_ExcLog::ZapiszWyjatek(folderLogu, kOknoPlikLogu,
                                   QStringLiteral("Nie udało się odczytać pliku ") + plik);
        return f;
    }
    // A missing key reads as "1", so a box never saved counts as ticked once the file exists. Any
    // text other than exactly "1", such as "true", counts as not ticked.
    const auto klucz = [&ini](const char *nazwa) {
        return ini.CzytajTekst(kOknoSekcjaSum, QString::fromLatin1(nazwa), QStringLiteral("1"))
               == QStringLiteral("1");
    };
    f.Obszary = klucz("Obszary");
    f.Identy = klucz("Identy");
    f.Okresy = klucz("Okresy");
    f.KrajZagr = klucz("KrajZagr");
    return f;
}

bool ZapiszFiszkiSum(const QString &plik, const TFiszkiSum &f, const QString &folderLogu)
{
    velmo::TPlikIni ini;
    // Reading first brings the existing contents into memory, because the save below writes them
    // out together with the new values. On a first save there is no file to read, so the result is
    // not a condition for going on.
    ini.Czytaj(plik); // other sections stay
    // Writes just the two texts that WczytajFiszkiSum tells apart.
    const auto pisz = [&ini](const char *nazwa, bool v) {
        ini.PiszTekst(kOknoSekcjaSum, QString::fromLatin1(nazwa),
                      v ? QStringLiteral("1") : QStringLiteral("0"));
    };
    pisz("Obszary", f.Obszary);
    pisz("Identy", f.Identy);
    pisz("Okresy", f.Okresy);
    pisz("KrajZagr", f.KrajZagr);
    if (ini.Zapisz(plik))
        return true;
    Qarn_ExcLog::ZapiszWyjatek(folderLogu, kOknoPlikLogu,
                               QStringLiteral("Nie udało się zapisać pliku ") + plik);
    return false;
}

// The leading numbers are neither sorted nor complete (1 and 3 do not occur), so an entry has to
// be found by its number, not by its position in the list.
const std::vector<TPlikUkladu> &PlikiUkladu()
{
    static const std::vector<TPlikUkladu> kPliki = {
            {6, "Pos_Okresowe.ini", "cxOkresowe"},
            {4, "Pos_Obszary.ini", "cxObszaryLista"},
            {5, "Pos_Dzienne.ini", "cxDzienneLista"},
            {0, "Pos_PodsOg_PodsOg.ini", "cxPodsOg"},
            {7, "Pos_Sumy.ini", "cxSumy"},
            {8, "Pos_DlaKierowcy.ini", "cxDlaKierowcy"},
            {9, "Pos_Komunikator.ini", "cxKomunikator"},
            {2, "Pos_PodsOg_SzczegPods.ini", "cxSzczegPods"},
    };
    return kPliki;
}

// Boxes are laid out from right to left: the first visible one starts at x, and each further one
// moves left by its own width plus a gap of 5. With x = 500, widths 80, 100 and 60 and the second
// box hidden, the result is 500, -1, 435.
std::vector<int> UlozPolaWyboru(int x, const std::vector<TPoleWyboru> &pola)
{
    // The result has one entry per box in the input order, and -1 stays for the hidden ones, which
    // take up no space.
    std::vector<int> lewe(pola.size(), -1);
    bool pierwsze = true;
    for (std::size_t i = 0; i < pola.size(); ++i) {
        if (!pola[i].Widoczne)
            continue;
        // The first visible box keeps x itself, so its own width plays no part in the layout.
        if (!pierwsze)
            x = x - pola[i].Szerokosc - 5;
        pierwsze = false;
        lewe[i] = x;
    }
    return lewe;
}

} // namespace Qarn_ROgRol_Okno
