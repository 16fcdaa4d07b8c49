#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_DniSpecjalne.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// What "Import z pliku CSV" of the special days keeps: the controls' texts, one line each of
// "DniSpecImpCSV.cfg" in this order.
struct TUstawieniaImportuDni
{
    QString WierszPoczatkowy = QStringLiteral("1");
    QString Separator = QStringLiteral(";");
    QString Znacznik = QStringLiteral("\"");
    QString KolPojazd = QStringLiteral("1");
    QString KolData = QStringLiteral("2");
    QString KolDni = QStringLiteral("3");
    QString KolRodzaj = QStringLiteral("4");
    QString Typ;
    velmo::TColor Napis = velmo::kKolorCzarny;
    velmo::TColor Tlo = velmo::kKolorBialy;
    bool UsunPokrywajace = false;
    bool Rejestracja = false;

    static constexpr int kLiczbaLinii = 12;
    static QString Plik(); // "DniSpecImpCSV.cfg" in the program folder
    // The file's lines over the defaults (nothing for a missing file): an unreadable text colour
    // gives 0, an unreadable background white, the flags only for the exact text "1".
    static TUstawieniaImportuDni Wczytaj(const QString &plik);
    QStringList Linie() const;
    bool Zapisz(const QString &plik) const; // crash-safe; false when not written
};

// The import of special days from a semicolon-separated text file, apart from the dialog's
// widgets: the field extraction, the sample line, the test buttons' texts and the import itself.
class TDniSpecImportCSVLogika
{
public:
    static constexpr int kDlugoscPola = 40;

    // The first character of the text; ";" when empty. A text mark of ";" means none.
    static QChar Znak(const QString &tekst);
    // Field n (from 1) of a line: between the (n-1)-th and the n-th separator; text marks do not
    // protect separators, and unless the mark is ";" every mark is removed; cut to 40. A column
    // of 0 or less, or beyond the last field, gives an empty text.
    static QString Pole(const QString &linia, int kolumna, QChar separator, QChar znacznik);
    static QString Pole(const QString &linia, const QString &kolumna,
                        const TUstawieniaImportuDni &u);
    static int NumerKolumny(const QString &tekst); // 0 when not a whole number

    // The sample line: the file read from its start, as many lines as the start row says (at
    // least one); the last line read. Empty when the file cannot be read.
    static QString LiniaPrzykladowa(const QString &plik, const QString &wierszPoczatkowy);
    // The test buttons on the sample line.
    static QString TestPojazd(const QString &linia, const TUstawieniaImportuDni &u);
    static QString TestData(const QString &linia, const TUstawieniaImportuDni &u);
    static QString TestDni(const QString &linia, const TUstawieniaImportuDni &u);
    static QString TestRodzaj(const QString &linia, const TUstawieniaImportuDni &u);

    // The vehicles the lines are matched against (the vehicle base by default).
    std::function<std::vector<velmo::TDanePojazdu>()> Pojazdy;
    // The serial number of a line's vehicle text: with "Rejestracja" the first vehicle whose
    // registration in capitals contains the text in capitals, otherwise the first whose name in
    // capitals equals it; 0 for none (an empty text matches none).
    std::int32_t ZnajdzPojazd(const QString &tekst, bool rejestracja) const;

    enum class TWynik { BrakPliku, BladOdczytu, BladZapisu, Zakonczono };
    // "Importuj": the settings written to `plikUstawien` (empty: none written), then the file's
    // lines from the start row into the table, the overlapping days removed when asked, the
    // table sorted and saved. The messages through the program's message service.
    TWynik Importuj(const QString &plik, const TUstawieniaImportuDni &u, TOBXML_DzienSpec &tabela,
                    const QString &plikUstawien);
    int LiczbaZaimportowanych() const { return m_zaimportowane; }
    int LiczbaUsunietych() const { return m_usuniete; }

private:
    mutable std::vector<velmo::TDanePojazdu> m_pojazdy;
    mutable bool m_maPojazdy = false;
    int m_zaimportowane = 0;
    int m_usuniete = 0;
};
