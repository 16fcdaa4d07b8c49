#pragma once
// The current state of the daily orders as the dispatcher watches it: one row per order the
// server follows, with the order's analysis, the cell texts, the column order and the refresh
// countdown. The window (planning/ui/Zlec24_RaportAkt.h) holds the controls and calls in here.

#include "core/DateTime.h"
#include "orders/AnalizaZlecenia24.h"
#include "reporting/output/ColumnOrder.h"
#include "server/Sublicencje.h"

#include "core/TColor.h"
#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace Zlec24_RaportAkt {

inline constexpr int kKolumn = 11;
inline constexpr int kPoPokazaniu = 5;   // seconds from showing to the first refresh
inline constexpr int kOdswiezanie = 300; // seconds between two refreshes

// One order of the grid: its state and the analysis of it.
struct TWiersz
{
    TRekXMLZlec24StanAkt Stan;
    TRekAnalizaZlecenia24 Analiza;
};

// The column order of the grid, kept in zlec24stanaktkolejkol.cfg (read, never written).
velmo::ColumnOrderSpec SpecKolumn();
const std::vector<QString> &Naglowki();
// The text of a logical column's cell.
QString TekstKomorki(const TWiersz &wiersz, int kolumna);
// The sort key: "1" for a carried-out order, else "0", then the predicted arrival at the target
// in a fixed form that sorts by time.
QString KluczSortowania(const TWiersz &wiersz);
// The row's background: green for a carried-out order.
velmo::TColor KolorWiersza(const TWiersz &wiersz);
// "Odśwież " + h:mm:ss
QString TekstPrzycisku(int sekundy);

// The rows out of a Zlec24StanAkt answer, analysed at `teraz` and sorted; blocks whose id or SN
// is not above 0 are skipped.
std::vector<TWiersz> CzytajWiersze(const QByteArray &odpowiedz, TDateTime teraz);

class TZlec24RaportAkt
{
public:
    // Zlec24StanAkt from..to: the status, the answer in `tekst`; the program's own by default.
    using TZapytanie = std::function<int(TDateTime od, TDateTime do_, QByteArray &tekst)>;
    TZapytanie Zapytanie;
    std::function<TDateTime()> Teraz;

    TZlec24RaportAkt();

    // Asks for now - 6 days .. now + 1 day. Only a 200 answer replaces the rows; any other
    // status keeps them and is remembered for the window to show. The status.
    int Odswiez();
    // The status of the last refresh that failed since the last good one; 0 when none.
    int StatusBledu() const { return m_statusBledu; }
    TDateTime CzasOstatniegoOdswiezenia() const { return m_czasOdswiezenia; }
    const std::vector<TWiersz> &Wiersze() const { return m_wiersze; }
    std::vector<TWiersz> &Wiersze() { return m_wiersze; }

    // The countdown: showing sets it to 5 s; a tick gives the button's text and true when the
    // refresh is due (the countdown then starts again at 300 s); "Odśwież" restarts it at 300.
    void Pokazanie() { m_odliczanie = kPoPokazaniu; }
    bool Tyk(QString &tekstPrzycisku);
    void OdswiezTeraz() { m_odliczanie = kOdswiezanie; }
    int Odliczanie() const { return m_odliczanie; }

    velmo::ColumnOrder Kolumny;

private:
    std::vector<TWiersz> m_wiersze;
    int m_statusBledu = 0;
    TDateTime m_czasOdswiezenia = 0;
    int m_odliczanie = kPoPokazaniu;
};

} // namespace Zlec24_RaportAkt
