#pragma once

#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_KierowcyKoszty.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What the dialog "Import obciążeń z pliku CSV" reads, splits, parses and matches, apart from its
// controls: the lines of the chosen file, the start row and the sample line of the preview, a
// drivers table of its own, and the import of the rows into a charges table, which takes all of
// them or none.
class TImportObciazenKierowcow
{
public:
    // The column of each field, counted from 1; a number below 1 means the field is missing.
    struct TKolumny
    {
        int Imie = 1;
        int Nazwisko = 2;
        int Temat = 3;
        int Kwota = 4;
        int Obciazajacy = 5;
        int Uwagi = 6;
    };
    // What the dialog's controls say when "Importuj" or a test button is pressed.
    struct TUstawienia
    {
        QString Separator; // its first character; ";" when empty
        QString Znacznik;  // its first character; the double quote when empty
        TKolumny Kolumny;
        int Miesiac = 0; // 1 for "Styczeń"; 0 none chosen
        int Rok = 0;
    };
    enum class TWynik {
        BrakPliku,    // "Nie wybrano pliku z danymi": the dialog stays open
        BrakMiesiaca, // "Nie wybrano misiąca": the dialog stays open
        BladWiersza,  // a row failed and was shown: nothing imported
        Zaimportowano,
    };

    // `folderTabel`: the folder of the drivers table (empty: the global state's), loaded here,
    // repaired and completed with the server's card drivers.
    explicit TImportObciazenKierowcow(const QString &folderTabel = QString());
    ~TImportObciazenKierowcow();

    TOBXML_Kierowcy &Kierowcy() { return *m_kierowcy; }

    // The file's lines (code page 1250, or UTF-8 behind its byte-order mark) replace the ones
    // held; false with the reason when it cannot be read, the lines held then stay.
    bool WczytajPlik(const QString &plik, QString &blad);
    void UstawLinie(QStringList linie) { m_linie = std::move(linie); }
    const QStringList &Linie() const { return m_linie; }

    // The start row taken (it bounds the next import wherever it lies); when it is a line of the
    // file, that line becomes the sample line of the preview. True when it did.
    bool Aktualizuj(int wierszPoczatkowy);
    int WierszPoczatkowy() const { return m_start; }
    const QString &LiniaWzorcowa() const { return m_wzor; }

    static QChar Separator(const QString &tekst);
    static QChar Znacznik(const QString &tekst);
    // A column number as typed: a whole number, else 0 (so the field counts as missing).
    static int NumerKolumny(const QString &tekst);
    static QStringList Podziel(const QString &linia, const TUstawienia &u);

    // A test button: field number `kolumna` of the sample line, "Błąd dekodowania" when the
    // line has no such field.
    QString TestPola(int kolumna, const TUstawienia &u) const;

    // One row's fields parsed into a new charge (its id the table's next local one, the month and
    // year of the settings); nothing, with the row's error in BladWiersza, when it does not read.
    std::unique_ptr<TRekKierowcyKoszty> ParsujWiersz(const QStringList &pola, const TUstawienia &u,
                                                     const TOBXML_KierowcyKoszty &tabela);
    const QString &BladWiersza() const { return m_blad; }

    // The driver of the names: first the table's drivers whose surname, lower-cased and trimmed,
    // equals the CSV surname lower-cased and trimmed and whose first name so treated contains the
    // CSV one; then, when none, the same with the CSV names stripped of their Polish letters.
    // The first in table order wins; -1 when none matches.
    std::int32_t ZnajdzKierowce(const QString &imie, const QString &nazwisko);
    // The drivers' look-up built again from the table (after it changed).
    void PrzebudujIndeks();

    // "Importuj": the checks with their messages, then every row from the start row parsed; the
    // first that fails is shown and ends the import with nothing added; otherwise every record
    // is appended to the table in file order, each under its own local id.
    TWynik Importuj(const QString &nazwaPliku, const TUstawienia &u, TOBXML_KierowcyKoszty &tabela);
    int LiczbaZaimportowanych() const { return m_zaimportowane; }

    // The names as the matching compares them.
    static QString Normalizuj(const QString &nazwa);

private:
    static std::unique_ptr<TRekKierowcyKoszty> nowyWzor(const TUstawienia &u,
                                                        const TOBXML_KierowcyKoszty &tabela);
    std::unique_ptr<TRekKierowcyKoszty> parsuj(const QStringList &pola, const TUstawienia &u,
                                               const TRekKierowcyKoszty &wzor);
    std::int32_t szukaj(const QString &imie, const QString &nazwisko) const;

    std::unique_ptr<TOBXML_Kierowcy> m_kierowcy;
    QStringList m_linie;
    int m_start = 1;
    QString m_wzor;
    QString m_blad;
    int m_zaimportowane = 0;
    std::vector<std::unique_ptr<TRekKierowcyKoszty>> m_przeczytane; // parsed, not yet accepted

    // the normalised surname of every driver to the drivers' places in table order, and their
    // normalised first names by place
    bool m_indeks = false;
    QHash<QString, std::vector<int>> m_wgNazwiska;
    std::vector<QString> m_imiona;
    std::vector<std::int32_t> m_id;
};
