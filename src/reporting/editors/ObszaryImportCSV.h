#pragma once

#include "tables/BXML_Obszary.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct TRekAdresPozycji;
namespace velmo {
class OptionTemplates;
}

// Cutting the fields of a delimited line, as the area import from a CSV file does it.
namespace ObszaryImportCSV {
// The first character of a setting; ";" for an empty one.
QChar ZnakUstawienia(const QString &tekst);
// The text without any occurrence of the character.
QString BezZnaku(const QString &tekst, QChar znak);
// Field n (from 1; 0 gives an empty text) of the line split at every separator, also one that
// stands between quote characters; unless the quote character is ";" every quote character is
// removed wherever it stands; the field is then cut to the limit.
QString PoleCSV(QStringView linia, int n, QChar dzielnik, int limit, QChar cudzyslow);
// A column setting: its number, 0 (no column) when empty or not a number.
int NumerKolumny(const QString &tekst);
} // namespace ObszaryImportCSV

// The settings of "Import obszarów z pliku CSV", with the window's defaults.
struct TUstawieniaImportuCSV
{
    QString Plik;                             // Edit1
    QString WierszPocz = QStringLiteral("1"); // eWierszPocz
    bool Adres = true, GPS = false;           // RadioButton2, RadioButton1
    QString Dzielnik = QStringLiteral(";");   // eDzielnik
    QString Tekst = QStringLiteral("\"");     // eTekst
    QString Nazwa = QStringLiteral("1"), Kod = QStringLiteral("2"), Miasto = QStringLiteral("3"),
            Ulica = QStringLiteral("4"), NrDomu = QStringLiteral("5");
    QString Opis1, Opis2;
    QString Kat[3];           // epKAt1, epKat2, epKat3
    bool KatStala[3] = {};    // cbKat1Stala .. cbKat3Stala
    QString KatTekst[3];      // eKat1 .. eKat3: the previews and the fixed texts
    QString Lon, Lat;         // epLon, epLat
    QString Dx = QStringLiteral("200"), Dy = QStringLiteral("200"); // edx, edy, metres
    std::int32_t Symbol = -1; // ImSymbol; -1 until one is chosen
};

// The logic of TOObszaryImportCSV: the lines of a delimited text file in the program's 8-bit
// code page become new local areas of a working copy of the area table, each a rectangle around
// a point read from two columns or geocoded from the address columns; a line that cannot be
// placed becomes an area named "!!..." with a zero rectangle. The working copy is loaded at
// creation and saved at the end of every import, then the program-wide table is reloaded.
// Messages go through the user-interface service; the wait bar handles events at every line.
class TObszaryImportCSVLogika
{
public:
    // The geocoding of one address: 0 and the point when found (the map engine's codes
    // otherwise). None set: a map-server client created for the import, one request at a time.
    using Geokoder = std::function<int(const TRekAdresPozycji &adres, double &szer, double &dl)>;

    static constexpr int kLimitProby = 40;

    // folder: the table folder; empty means the global state's.
    explicit TObszaryImportCSVLogika(const QString &folder = QString());
    ~TObszaryImportCSVLogika();

    TUstawieniaImportuCSV U;
    std::unique_ptr<TOBXML_Obszary> TabelaObszarow; // the working copy
    QString Przyklad;                               // eprzyk
    Geokoder Geokoduj;

    // The results of the last import.
    int Pozycjonowane = 0, Wczytane = 0;

    // The sample: line `WierszPocz` of the file (1 below 1), empty when the file is shorter or
    // cannot be read.
    void PokazPrzyklad();
    // The lines of the file; -1 when it cannot be read.
    int PoliczWiersze() const;
    // A trial decoding: the column of a setting cut out of the sample line.
    QString Proba(const QString &kolumna) const;
    // The rectangle of edx by edy metres each way around the point.
    void ProstokatWokolPunktu(TRekObszary &r, double szer, double dl) const;

    // "Zaimportuj": by address when "Adres" is chosen, else by coordinates. True when the import
    // ran to its end and the working copy was saved.
    bool Zaimportuj();
    bool ImportujAdresy() { return importuj(true); }
    bool ImportujWspolrzedne() { return importuj(false); }
    bool Zajety() const { return m_zajety; }
    // The two halves of an import, for callers that time them: the lines of the file made into
    // new areas (the bar shown, the counts set), false when the file could not be read to its
    // end; then the areas added to the working copy, which is sorted and saved, and the
    // program-wide table reloaded, false when the save failed.
    bool WczytajObszary(bool adresy, std::vector<std::unique_ptr<TRekObszary>> &nowe);
    bool DodajIZapisz(std::vector<std::unique_ptr<TRekObszary>> &nowe);

    // "Usuń wszystkie obszary z bazy": after the confirmation the working copy is emptied; the
    // file follows with the next import. False when not confirmed.
    bool UsunWszystkie();

    // Option templates (set 3).
    void ZapiszDoSzablonu(velmo::OptionTemplates &s) const;
    void CzytajZSzablonu(const velmo::OptionTemplates &s);

private:
    bool importuj(bool adresy);

    QString m_folder;
    bool m_zajety = false;
};
