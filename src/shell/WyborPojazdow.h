#pragma once

#include "server/ZrodloPojazdow.h"
#include "shell/WyborPojazdow2.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

// The older vehicle picker ("Wybór pojazdów"), its column options and the multi-select pick list,
// apart from their windows. Texts are the cp1250 bytes of their short strings, compared byte by
// byte as the detailed picker compares them.
namespace velmo {

// The kinds of the four configurable columns: 1..4 the name of category 1..4, 5 the serial
// number, 6 the phone (always empty), 7 the registration. "konfwyb.bic": 16 bytes, four
// little-endian 32-bit integers; missing or short: 1, 2, 3, 5.
struct TKonfiguracjaWyboru
{
    std::array<std::int32_t, 4> kolumny{1, 2, 3, 5};
    static TKonfiguracjaWyboru Wczytaj();
    bool Zapisz() const;
};

struct TRekWierszWyboruStary
{
    std::int32_t IdPojazdu = 0;
    QByteArray Nazwa; // 40
    std::int32_t SN = 0;
    std::array<QByteArray, 4> Kolumny; // 40 each
    std::array<std::int32_t, 4> Kategorie{};
};

class OlderVehiclePicker
{
public:
    // --- set by the caller before showing ---
    char TrybWyboru = 'W'; // 'W' many vehicles, 'P' one vehicle
    std::int32_t PomijanyPojazd = 0;
    std::vector<TRekWybranyPojazd> Wybrane;
    // the four category filter lists: category ids
    std::array<std::set<std::int32_t>, 4> ListyKategorii;
    // --- results ---
    std::int32_t Wynik = 0; // 0 cancelled, 1 confirmed ('W'), the vehicle id ('P')
    QString WybranaNazwa;
    std::int32_t WybranySN = 0;

    std::function<std::vector<TDanePojazdu>()> pojazdy;
    std::function<QString(std::int32_t)> nazwaKategorii;

    TKonfiguracjaWyboru Konfiguracja;

    // The showing: the column kinds from the file, sort column and result 0, the rows built at
    // the first showing, the marks from Wybrane, Wybrane emptied.
    void Pokaz();
    void BudujWiersze();
    // A header click: that column becomes the sort column.
    void Sortuj(int kolumna);
    int KolumnaSortowania() const { return m_kolumna; }

    int LiczbaWierszy() const { return static_cast<int>(m_wiersze.size()); }
    const TRekWierszWyboruStary &Wiersz(int i) const { return m_wiersze[static_cast<size_t>(i)]; }
    QString Tekst(int wiersz, int kolumna) const; // 0 the name, 1..4 the configured columns

    bool Znacznik(int wiersz) const;
    void OdwrocZnacznik(int wiersz);
    void ZaznaczWszystkie(bool on);
    // While the mouse button is held in the many-vehicles mode: each change of the current row
    // to r reverses r's mark, except the first time r is the row of the press.
    void Nacisniecie(int wiersz);
    void ZmianaBiezacego(int wiersz);
    // The popup's "Wybierz" / "Usuń" over the table: keep / remove the marked rows.
    void ZostawZaznaczone(bool zostaw);

    // The search: the row the typed text leads to (never the first row); -1 when none.
    int Szukaj(const QString &tekst) const;
    // "O&K" with the current row; false when there are no rows (nothing is returned).
    bool Potwierdz(int biezacy);

    static QByteArray KluczNazwy(const QByteArray &nazwa); // upper-cased a..z

private:
    QByteArray wartosc(const TRekWierszWyboruStary &r) const;
    std::vector<TRekWierszWyboruStary> m_wiersze;
    std::unordered_map<std::int32_t, bool> m_znaczniki;
    int m_kolumna = 0;
    bool m_zbudowane = false;
    int m_nacisniety = -1;
    bool m_pierwszyPowrot = true;
};

// "Parametry wyboru pojazdów": seven boxes (categories 1..4, serial number, phone,
// registration), at most four checked; a fifth unchecks the one checked longest ago.
class TWyborPojazdowOpcjeLogika
{
public:
    void Ustaw(const std::array<std::int32_t, 4> &kolumny);
    void Zaznacz(int pole, bool on); // pole 0..6 = kind 1..7
    bool Zaznaczone(int pole) const { return m_zaznaczone[static_cast<size_t>(pole)]; }
    // the checked kinds in box order, the rest filled with the lowest kinds not yet used
    std::array<std::int32_t, 4> Kolumny() const;

private:
    std::array<bool, 7> m_zaznaczone{};
    std::vector<int> m_kolejnosc; // checked boxes, oldest first
};

// The pick list "TOWyborZBazyWielu_X": one line per row, the name without trailing blanks in 40
// characters and then the id.
struct TWierszListyWielu
{
    std::int32_t Id = 0;
    QString Nazwa;
};
QString LiniaListyWielu(const TWierszListyWielu &w);

} // namespace velmo
