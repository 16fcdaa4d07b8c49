/*
 * Turns the active page of the report into CSV lines and, when there are any, asks for a file name
 * and writes them. EksportujCsv calls LinieCsv, which picks the page's list and title;
 * rolnCsvLista then pulls the rows one by one through the list's Wiersz callback. The field
 * helpers close each cell with ";", so a line of three columns carries three separators, the last
 * one trailing. The unit switch is held only while the lines are built, so it is cleared before
 * the save dialog opens.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoEksport.h"

#include "agriculture/ExcLog.h"
#include "core/Cp1250.h"
#include "platform/UiServices.h"
#include "reporting/operation/EV_ROgol_Eksport.h"
#include "reporting/output/GridExport.h"

namespace Qarn_ROgRol_Eksport {

namespace {

// The unit switch for the time of a writer, cleared whatever happens.
struct RolnCsvBezJednostek
{
    // A reference, not a copy: the function given to the constructor must outlive the guard, as
    // the field of `z` does in LinieCsv.
    const std::function<void(bool)> &p;
    explicit RolnCsvBezJednostek(const std::function<void(bool)> &f)
        : p(f)
    {
        if (p)
            p(true);
    }
    ~RolnCsvBezJednostek()
    {
        if (p)
            p(false);
    }
    // A copy would clear the switch when it goes, while the first guard's rows are still being
    // read.
    RolnCsvBezJednostek(const RolnCsvBezJednostek &) = delete;
    RolnCsvBezJednostek &operator=(const RolnCsvBezJednostek &) = delete;
};

// The separator is added after the quoting, so it stays outside the quotes and closes the field
// even when the text is empty.
QByteArray rolnCsvPole(const QString &t)
{
    return velmo::grid::csvField(t, ';') + ';';
}

// The title as the first field, then one empty field for each further column.
QByteArray rolnCsvTytul(const QString &tytul, int kolumny)
{
    QByteArray b = rolnCsvPole(tytul);
    // Starts at 1 because the title field has already brought its own ";": three columns give
    // "title;;;", and 0 or 1 column gives "title;".
    for (int k = 1; k < kolumny; ++k)
        b += ';';
    return b;
}

QByteArray rolnCsvLinia(const QStringList &teksty, int ile)
{
    QByteArray b;
    b.reserve(ile * 12);
    // Short rows are padded and long ones cut to `ile`: the texts "a", "b" give "a;b;;" for 3 and
    // "a;" for 1.
    for (int k = 0; k < ile; ++k) {
        if (k < teksty.size() && !teksty[k].isEmpty())
            b += velmo::grid::csvField(teksty[k], ';');
        b += ';';
    }
    return b;
}

// A list with a title line, optionally its band captions, and `ile` texts per row (all the
// row's texts when `ile` is below 0). Nothing without rows.
QList<QByteArray> rolnCsvLista(const QString &tytul, int kolumnyTytulu, const TListaCsv &l,
                               bool pasma, int ile)
{
    QList<QByteArray> out;
    // A list whose source was never set counts as empty; calling an empty std::function would
    // throw.
    if (!l.Wiersz)
        return out;
    QStringList t;
    for (int i = 0; l.Wiersz(i, t); ++i) {
        // The title and captions wait for the first row that really arrives, so a list without
        // rows gives no lines at all, which EksportujCsv relies on to report Nic.
        if (out.isEmpty()) {
            out << rolnCsvTytul(tytul, kolumnyTytulu);
            if (pasma)
                out << rolnCsvLinia(l.Pasma, ile >= 0 ? ile : int(l.Pasma.size()));
        }
        out << rolnCsvLinia(t, ile >= 0 ? ile : int(t.size()));
        // The same list is handed to the next call; a callback that appends would otherwise carry
        // this row's cells along.
        t.clear();
    }
    return out;
}

QString rolnCsvTytulStrony(const TZrodloCsv &z, const char *reszta)
{
    return z.Pojazd + QStringLiteral(" ") + kTytulRaportu + QString::fromUtf8(reszta);
}

} // namespace

// The caption must match exactly, letter case included. Any other text gives Inna, for which
// LinieCsv writes nothing.
Strona StronaWgNazwy(const QString &tytul)
{
    static const std::pair<const char *, Strona> kStrony[] = {
            {"Podsumowanie", Strona::Podsumowanie}, {"Obszary", Strona::Obszary},
            {"Dzienne", Strona::Dzienne},           {"Okresowe", Strona::Okresowe},
            {"Sumy", Strona::Sumy},                 {"Dla kierowcy", Strona::DlaKierowcy},
            {"Komunikator", Strona::Komunikator},   {"Szczegóły", Strona::Szczegoly},
            {"Korytarze", Strona::Korytarze},
    };
    for (const auto &[nazwa, s] : kStrony)
        if (tytul == QString::fromUtf8(nazwa))
            return s;
    return Strona::Inna;
}

QString TytulSzczegolow(int rodzaj, const QString &nazwaKodu)
{
    // the operation report names kinds 1..27 alike; its further kinds have no farm list
    if (rodzaj < 1 || rodzaj > 27)
        return {};
    return EV_ROgol_Eksport::TytulListy(rodzaj, nazwaKodu);
}

QList<QByteArray> LinieCsv(Strona strona, const TZrodloCsv &z)
{
    // Stands outside the try, so the switch stays set for all the row reading and is cleared on a
    // normal return as well as after a caught exception.
    RolnCsvBezJednostek bez(z.PrzelacznikJednostek);
    try {
        switch (strona) {
        case Strona::Podsumowanie:
            // Any value of Aktywna other than ListaParametrow takes the details list.
            if (z.Aktywna == ListaParametrow)
                return rolnCsvLista(rolnCsvTytulStrony(z, " - tabela"), 2, z.Parametry, true, 2);
            return rolnCsvLista(z.Pojazd + QStringLiteral(" ")
                                        + TytulSzczegolow(z.RodzajSzczegolow, z.NazwaKodu),
                                3, z.Szczegoly, true, 3);
        case Strona::DlaKierowcy:
            // The title line is as wide as the list's own columns, while the rows are held to 7
            // cells and no captions are written.
            return rolnCsvLista(rolnCsvTytulStrony(z, " - przebiegi dzienne"),
                                z.DlaKierowcy.Kolumny, z.DlaKierowcy, false, 7);
        case Strona::Komunikator:
            return rolnCsvLista(rolnCsvTytulStrony(z, " - komunikaty kierowcy"),
                                z.Komunikator.Kolumny, z.Komunikator, true, -1);
        case Strona::Dzienne:
            return rolnCsvLista(rolnCsvTytulStrony(z, " - podsumowanie dzienne"),
                                z.Dzienne.Kolumny, z.Dzienne, true, -1);
        case Strona::Okresowe:
            return rolnCsvLista(rolnCsvTytulStrony(z, " - podsumowanie okresowe"),
                                z.Okresowe.Kolumny, z.Okresowe, true, -1);
        case Strona::Sumy:
            return rolnCsvLista(rolnCsvTytulStrony(z, " - podsumowanie szczegółowe"),
                                z.Sumy.Kolumny, z.Sumy, true, -1);
        default:
            return {}; // "Obszary" and the other pages write nothing
        }
    } catch (...) {
        // a writer that fails gives nothing
        return {};
    }
}

QByteArray TekstPliku(const QList<QByteArray> &linie)
{
    QByteArray b;
    qsizetype n = 0;
    // The 2 is for the CR LF of each line, so one allocation holds the whole text: lines of 3 and
    // 5 bytes reserve 12.
    for (const QByteArray &l : linie)
        n += l.size() + 2;
    b.reserve(n);
    for (const QByteArray &l : linie) {
        b += l;
        b += "\r\n";
    }
    return b;
}

WynikCsv EksportujCsv(Strona strona, const TZrodloCsv &z, const QString &folderLogu)
{
    const QList<QByteArray> linie = LinieCsv(strona, z);
    if (linie.isEmpty())
        return WynikCsv::Nic;
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Podaj nazwę pliku"),
                                                    QStringLiteral("Plik CSV (*.csv)"),
                                                    QStringLiteral("csv"));
    // An empty path means the dialog was left without a choice; it is no error and nothing is
    // logged.
    if (plik.isEmpty())
        return WynikCsv::Anulowany;
    QString blad;
    if (!velmo::grid::writeExportFile(plik, TekstPliku(linie), &blad)) {
        QString folder = folderLogu;
        // An empty folder stays empty: adding the slash to it would point at the root directory.
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        Qarn_ExcLog::ZapiszWyjatek(folder, QStringLiteral("Excn.log"),
                                   QStringLiteral("Zapis pliku ") + plik + QStringLiteral(": ")
                                           + blad);
        return WynikCsv::Blad;
    }
    return WynikCsv::Zapisany;
}

} // namespace Qarn_ROgRol_Eksport
