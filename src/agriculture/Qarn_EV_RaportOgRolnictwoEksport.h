#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// "Eksport do Excel (CSV)" of the machine-operation report: the writer of the active page (on
// "Podsumowanie" the list pressed last), its title line, its band captions and its rows, each
// field followed by ";", in code page 1250 with CR LF, the file replaced as a whole. The writer
// reads the rows while the window's unit switch is set, so the cells hold bare numbers. A field
// holding ";", a quote, a line end or blanks at either end is quoted (quotes doubled), so that a
// vehicle or field name with ";" cannot move the later fields.
namespace Qarn_ROgRol_Eksport {

inline const QString kTytulRaportu = QStringLiteral("Szybki raport eksploatacji");

// The pages of the window by their tab captions.
enum class Strona {
    Podsumowanie,
    Obszary,
    Dzienne,
    Okresowe,
    Sumy,
    DlaKierowcy,
    Komunikator,
    Szczegoly,
    Korytarze,
    Inna
};
Strona StronaWgNazwy(const QString &tytul);

// One list as the writers read it.
struct TListaCsv
{
    QStringList Pasma; // the band captions, one per column
    int Kolumny = 0;   // the columns of the list
    // The texts of row i in column order; false past the last row.
    std::function<bool(int i, QStringList &teksty)> Wiersz;
};

// Which summary list was pressed last.
enum ListaAktywna : int { ListaParametrow = 0, ListaSzczegolow = 1 };

struct TZrodloCsv
{
    QString Pojazd; // the text of the vehicle field
    int Aktywna = ListaParametrow;
    TListaCsv Parametry;  // caption and value
    TListaCsv Szczegoly;  // the details list's three texts
    int RodzajSzczegolow = 0;
    QString NazwaKodu;    // the terminal code's name of a details list of kind 25
    TListaCsv DlaKierowcy, Komunikator, Dzienne, Okresowe, Sumy;
    // The window's unit switch: set before the rows are read, cleared after.
    std::function<void(bool bezJednostek)> PrzelacznikJednostek;
};

// The details list's title by its kind; empty for kinds without one.
QString TytulSzczegolow(int rodzaj, const QString &nazwaKodu);

// The lines of the page's writer (without line ends); empty when the page writes nothing or its
// source is empty. A writer that fails gives nothing.
QList<QByteArray> LinieCsv(Strona strona, const TZrodloCsv &z);
// The lines as the file holds them: each ended by CR LF.
QByteArray TekstPliku(const QList<QByteArray> &linie);

enum class WynikCsv { Nic, Anulowany, Zapisany, Blad };
// The whole command: the lines, the save dialog ("Podaj nazwę pliku", "Plik CSV", "csv") only
// when there are lines, the file written through a temporary name. A failed save is appended
// to "Excn.log" of `folderLogu` and nothing is shown.
WynikCsv EksportujCsv(Strona strona, const TZrodloCsv &z, const QString &folderLogu);

} // namespace Qarn_ROgRol_Eksport
