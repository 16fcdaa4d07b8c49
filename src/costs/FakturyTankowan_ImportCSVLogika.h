#pragma once

#include "core/DateTime.h"
#include "tables/BXML_FakturyTank.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace velmo {
class OptionTemplates;
}

// The column mapping of "Import tankowań z pliku CSV" as its controls hold it, under the
// controls' names (the option template keys are the same names).
struct TMapowanieFakturCSV
{
    bool cbData = false, cbCzas = false, cbNazwa = false, cbLitry = false, cbRejestracja = false,
         cbPrzebieg = false, cbAdres = false, cbInfo = false, cbDoPelna = false, cbKoszt = false,
         cbWaluta = false;
    QString eKData, eKCzas, eKNazwa, eKLitry, eKPrzebieg, eKAdres, eKInfo, eKKoszt, eKWaluta,
            eKDoPelna;
    QString eFData = QStringLiteral("rrrrmmdd");
    QString eFCzas = QStringLiteral("hh:mm");
    QString eFWaluta = QStringLiteral("PLN");
    QString eFDoPelna = QStringLiteral("tak");
    QString eMinL = QStringLiteral("0");
    QString eSeparator = QStringLiteral(";");
    QString eWierszPocz = QStringLiteral("1");

    // The three fields marked with "!".
    bool Wymagane() const { return cbData && cbNazwa && cbLitry; }
};

// What the dialog reads, decodes and imports apart from its controls: the rows of the file, the
// vehicle list it was given (which a hand-named vehicle changes), the decoding of every mapped
// cell, the two counts and the import into the invoice table. Nothing here writes a file.
class TFakturyTankowan_ImportCSVLogika
{
public:
    struct TPojazd
    {
        std::int32_t SN = 0;
        QString Nazwa; // at most 40 characters
    };
    // The fields of the mapping, in the order the import decodes them.
    enum class TPole { Data, Czas, Pojazd, Litry, DoPelna, Przebieg, Adres, Info, Koszt, Waluta };

    static constexpr int kDlugoscNazwy = 40;

    TFakturyTankowan_ImportCSVLogika();

    // Every vehicle of the vehicle source, in its order, with its name cut to 40 characters.
    static std::vector<TPojazd> PojazdyZBazy();
    void UstawPojazdy(std::vector<TPojazd> pojazdy);
    const std::vector<TPojazd> &Pojazdy() const { return m_pojazdy; }

    // The registration look-ups (the vehicle-name cache's by default): the SN and the name of
    // the first vehicle whose registration contains the text.
    std::function<std::int32_t(const QString &)> SNWgRejestracji;
    std::function<QString(const QString &)> NazwaWgRejestracji;

    // The file cut into rows; false with the reason when it cannot be read, the rows then empty.
    bool WczytajPlik(const QString &plik, const QString &separator, QString &blad);
    void UstawWiersze(std::vector<QStringList> wiersze) { m_wiersze = std::move(wiersze); }
    const std::vector<QStringList> &Wiersze() const { return m_wiersze; }
    int LiczbaWierszy() const { return int(m_wiersze.size()); }
    // The most fields of a row.
    int LiczbaKolumn() const;
    void UsunWiersz(int i);

    // One line cut at the separator text: the field runs to the separator's first occurrence and
    // the rest continues after its first character; double quotes are removed from each field.
    static QStringList Podziel(const QString &linia, const QString &separator);

    // The decoders; 0 (or an empty result) when the cell does not decode.
    static TDateTime CzytajDate(const QString &v, const QString &wzor);
    static TDateTime CzytajCzas(const QString &v, const QString &wzor);
    std::int32_t ZnajdzPojazd(const QString &v) const;
    static double CzytajLiczbe(const QString &v);
    static std::int64_t CzytajKoszt(const QString &v);
    static int CzyDoPelna(const QString &v, const QString &znacznik);
    static QString CzytajWalute(const QString &v, const QString &domyslna);
    // A column edit's text as a field position from 0; -1 or less when it names no column.
    static int Kolumna(const QString &tekst);
    static int LiczbaCalkowita(const QString &tekst, int domyslna);

    // The first row that decodes, from 0 ("Wiersz początkowy:" counts from 1, unreadable 1).
    static int PierwszyWiersz(const TMapowanieFakturCSV &m);

    // "Zdekodowane:" and "Niezdekodowane:".
    std::pair<int, int> PoliczZdekodowane(const TMapowanieFakturCSV &m) const;

    // A preview cell (row and field position from 0): its text and whether it shows a decoded
    // value (the yellow cells).
    struct TKomorkaPodgladu
    {
        QString Tekst;
        bool Zdekodowana = false;
    };
    TKomorkaPodgladu KomorkaPodgladu(int wiersz, int kolumna, const TMapowanieFakturCSV &m) const;

    // The rows from the first row decoded into new invoices and those whose key the table lacks
    // appended to it, the table then sorted. The number appended.
    int Importuj(const TMapowanieFakturCSV &m, TOBXML_FakTank &tabela) const;

    // A vehicle named by hand: the entry of that SN takes the text as its name.
    bool NazwijPojazd(std::int32_t sn, const QString &tekst);

    static void ZapiszSzablon(velmo::OptionTemplates &s, const TMapowanieFakturCSV &m);
    static TMapowanieFakturCSV CzytajSzablon(const velmo::OptionTemplates &s);

private:
    // The row decoded into `r`; `liczenie` takes the counting's rules (litres rounded, the
    // currency not looked at).
    bool dekoduj(const QStringList &pola, const TMapowanieFakturCSV &m, bool liczenie,
                 TRekBXML_FakTank &r) const;
    std::int32_t snWgRejestracji(const QString &v) const;
    // the entry ZnajdzPojazd takes, -1 for none
    int znajdzIndeks(const QString &v) const;
    void indeksuj();

    std::vector<QStringList> m_wiersze;
    std::vector<TPojazd> m_pojazdy;
    // upper-cased trimmed name and SN to the first entry of the list with it
    QHash<QString, int> m_wgNazwy;
    QHash<std::int32_t, int> m_wgSN;
    // the registration look-ups answer one text the same each time: kept for the file's rows
    mutable QHash<QString, std::int32_t> m_rejestracje;
};
