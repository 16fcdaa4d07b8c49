#pragma once

#include "reporting/output/GridModel.h"
#include "tracking/ListaSMW.h"
#include "tracking/NW_OknoSledzenia.h"

#include <functional>

namespace velmo::sledzenie {

// The vehicle grid of the web-map tracking window over its data source: the 24 columns with
// their fixed ids, and each cell's value by id. Row i is active record i. Live updates are
// ranged dataChanged over the rows that changed, never a reset.
class TNWModelPojazdow : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Kolumna {
        KOL_STAN = 1, KOL_POJAZD = 2, KOL_DANE = 3, KOL_NOTATKI = 4, KOL_KIEROWCA = 5,
        KOL_KIEROWCA2 = 6, KOL_KOMUNIKACJA = 7, KOL_PALIWO = 8, KOL_OBROTY = 9,
        KOL_TEMPERATURA = 10, KOL_GPS = 11, KOL_NAPIECIE = 12, KOL_OBSZARY = 13,
        KOL_KORYTARZE = 14, KOL_REJESTRACJA = 15, KOL_CZAS_JAZDY = 16, KOL_CZAS_POSTOJU = 17,
        KOL_NACISK_NA_OSIE = 18, KOL_DUSTANSE_MIESIECZNE = 19, KOL_PARAMETRY = 20,
        KOL_NACZEPA = 21, KOL_KOMPONENT = 22, KOL_ADBLUE = 23, KOL_TEMP_SILNIKA = 24,
    };

    struct TUslugi
    {
        std::function<TDateTime()> teraz;
        // The fuel estimate now (negative: none) and the tank size of a vehicle.
        std::function<double(const TRekPodgladuPojazdu &)> paliwo;
        std::function<double(std::int32_t id)> zbiornik;
        std::function<bool()> licznik; // cbLKM: the kilometre counter in "Parametry"
        // The name of a driver of a vehicle from the name cache ("Kierowca", "Kierowca 2").
        std::function<QString(std::int32_t pojazd, std::int32_t kierowca)> nazwaKierowcy;
        // The relay's driving and stop times of a vehicle (none without its data): over the last
        // hours when the flag is set, else from midnight.
        std::function<std::optional<TCzasyRuchu>(std::int32_t id, bool ostatnie24h)> czasyRuchu;
        std::function<bool()> ostatnie24h; // rbTPrac_24
        // The newest valid fix of the recent positions (0 none); none while the relay does not
        // poll them or has no entry for the vehicle. Asked only while czasPoprPoz says so.
        std::function<std::optional<TDateTime>(std::int32_t id)> poprawnaPozycja;
        std::function<bool()> czasPoprPoz; // cbCzasPoprPoz
        // The names of the components of a kind (1 trailers, 2 the others) attached by the data
        // items of the current state; the components table by default.
        std::function<QStringList(const std::function<std::int64_t(int)> &dana, std::int32_t rodzaj)>
                komponenty;
        // The vehicle's note (read again after a minute) and its three distance bases (at most
        // once in 65 minutes, when they can be read now): the vehicle notes table and the name
        // cache by default.
        std::function<QString(std::int32_t sn)> notatka;
        std::function<bool()> dystanseGotowe;
        TTrzyWartosci trzyWartosci;
    };

    TNWModelPojazdow(const TVehicleDataSource &zrodlo, TUslugi uslugi, QObject *parent = nullptr);

    // The columns in the window's order, with captions, widths, default visibility and whether
    // the filter row filters them.
    static std::vector<velmo::grid::ColumnSpec> Kolumny();
    static bool Filtrowana(int id);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    int linesPerRow() const override { return 2; }

    // The set changed its rows (a choice): the model is reset once.
    void ZmienionyZbior();
    // Rows first..last changed their values.
    void ZmienioneWiersze(int pierwszy, int ostatni) { notifyRowsChanged(pierwszy, ostatni); }

    // The "Stan" letter and its background: A green (kinds 1 and 4), C blue (2), S red (3).
    static QString LiteraStanu(std::uint8_t rodzaj);
    static TColor KolorStanu(std::uint8_t rodzaj); // -1 for other kinds
    static QString OpisStanu(std::uint8_t rodzaj);

private:
    const TVehicleDataSource &m_zrodlo;
    TUslugi m_uslugi;
};

} // namespace velmo::sledzenie
