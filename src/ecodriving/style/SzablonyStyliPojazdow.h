#pragma once

#include "tables/BXML_SzablonySJ.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One row of "Style jazdy pojazdów": a vehicle of the base with its assignment and the names of
// its templates (an id not in the table shows no name).
struct TWierszStyluPojazdu
{
    std::int32_t IdPojazdu = 0;
    std::int32_t Miejski = 0, Drogowy = 0, Predkosc = 0;
    QString Nazwa;                          // up to 60 characters
    QString NazwaMiejskiego, NazwaDrogowego; // up to 20 characters each
};

// What the window "Style jazdy pojazdów" does to the driving-style templates table, without
// widgets: the rows, the sort, and every button's action. Questions to the user go through the
// hooks below (the window fills them with its dialogs, tests with answers); confirmations and
// messages go through the user-interface service.
class TOStyleJazdySzablonyPojazdyLogika
{
public:
    enum Kolumna { KolPojazd, KolMiejski, KolDrogowy, KolPredkosc, kLiczbaKolumn };
    static constexpr int kDlugoscNazwySzablonu = 20;
    static constexpr int kDlugoscNazwyPojazdu = 60;

    // The table given (not owned), or, without one, the logic's own loaded from the folder (the
    // table folder when empty) by Pokaz.
    explicit TOStyleJazdySzablonyPojazdyLogika(TOBXML_SzablonySJ *tabela = nullptr,
                                               const QString &folder = QString());
    ~TOStyleJazdySzablonyPojazdyLogika();

    // --- hooks
    // The text entry: caption, text, maximum length; the text when confirmed.
    std::function<std::optional<QString>(const QString &caption, const QString &text, int maxLen)>
            wprowadzTekst;
    // The vehicle picker in its several-vehicles mode, the given vehicle left out, none
    // preselected: the chosen ids (in the picker's order) when confirmed.
    std::function<std::optional<std::vector<std::int32_t>>(std::int32_t pominiety)> wybierzPojazdy;
    // The vehicle base: (id, name) of every vehicle in the base's order; without it the installed
    // vehicle source (velmo::zrodloPojazdow).
    std::function<std::vector<std::pair<std::int32_t, QString>>()> pojazdy;
    // The parameters dialog over a copy of a block: true after "OK" (the block then holds the
    // edited values).
    std::function<bool(TParametrySJ &parametry)> edytujParametry;

    TOBXML_SzablonySJ &Tabela() { return *m_tabela; }
    const TOBXML_SzablonySJ &Tabela() const { return *m_tabela; }

    // The showing: the table loaded when the logic owns it and has not loaded it yet, the rows
    // built from the vehicle base with their template fields, sorted.
    void Pokaz();
    // The rows of the given vehicles (the window's vehicle base), template fields refreshed, sorted.
    void BudujWiersze(const std::vector<std::pair<std::int32_t, QString>> &pojazdy);
    void OdswiezWiersze(); // the template fields of every row from the table
    const std::vector<TWierszStyluPojazdu> &Wiersze() const { return m_wiersze; }
    int WierszPojazdu(std::int32_t idPojazdu) const; // -1 when the vehicle has no row

    // Sorting (column 0 ascending for a new window): a double-click on the header of a column
    // flips the direction when it is the sort column, then sorts by it. Each column sorts by its
    // own value: the vehicle name, the city or road template's name, the speed.
    void KliknijNaglowek(int kolumna);
    void Sortuj();
    int KolumnaSortowania() const { return m_kolumna; }
    bool Rosnaco() const { return m_rosnaco; }

    // The economy thresholds as the dialog shows and reads them: hundredths of a litre as litres
    // (500 -> "5", 250 -> "2.5"), and litres typed with "," or "." as hundredths, rounded.
    static QString ProgEkonomiiNaTekst(std::int32_t setne);
    static std::int32_t TekstNaProgEkonomii(const QString &litry);

    // The texts of a row's cells.
    QString Tekst(int wiersz, int kolumna) const;

    // --- the buttons; each does nothing for a row that holds no vehicle. True when the table
    // changed.
    bool NowySzablon(int wiersz, bool miejski);
    bool UsunSzablon(int wiersz, bool miejski);
    bool EdytujSzablon(int wiersz, bool miejski);
    bool EdytujPredkosc(int wiersz);
    bool PrzypiszInnym(int wiersz);
    // The status of the failed step (with its message shown) or 200.
    int Eksportuj(bool calosc);
    int Importuj();
    void UstawJakoLokalne();
    bool Zapisz(); // "Zastosuj" and "Zamknij"
    // A double-click on a vehicle row: the action of the column.
    bool DwuklikWiersza(int wiersz, int kolumna);

    // The export button is drawn bold while this holds.
    bool Niewyslane() const { return m_tabela->SaNiewyslane(); }
    // True when the templates file was written after a change since the logic was made.
    bool ZapisanoZmiany() const { return m_zapisanoZmiany; }

private:
    TWierszStyluPojazdu *wiersz(int w);
    void odswiezWiersz(TWierszStyluPojazdu &w) const;
    QString nazwaSzablonu(std::int32_t id) const;
    void zapisano(bool ok);

    std::unique_ptr<TOBXML_SzablonySJ> m_wlasna;
    TOBXML_SzablonySJ *m_tabela = nullptr;
    QString m_folder;
    bool m_wczytana = false;
    bool m_zmieniona = false;      // changed since the last save
    bool m_zapisanoZmiany = false; // a save after a change happened
    std::vector<TWierszStyluPojazdu> m_wiersze;
    int m_kolumna = KolPojazd;
    bool m_rosnaco = true;
};
