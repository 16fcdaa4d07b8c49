#pragma once
// Multiplying daily orders in the week view: a cycle repeats one order every n days or weeks, or
// every month, for the rest of the shown year, the copies tied to it by the cycle group; the
// clipboard holds deep copies of single orders or of a whole day and pastes them onto another
// day as new orders. Both make ordinary orders of the table with fresh numbers and local ids.

#include "core/DateTime.h"
#include "orders/Zlec24_KalTydz.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QString>

#include <memory>
#include <vector>

namespace Zlec24_DefCykl {

enum Jednostka : int { kDni = 1, kTygodnie = 2, kMiesiace = 3 };

inline const QString kOdmowaKopii = QStringLiteral(
        "To zlecenie należy do zleceń cyklicznych. Nie można na jego podstawie utworzyć innego "
        "cyklu");
inline const QString kPytanieOKopie
        = QStringLiteral("To zlecenie posiada już cykliczne kopie. Czy usunąć teraz te kopie?");

// One copy of a cycle: its number within the cycle (1, 2, ...) and its day.
struct TKopiaCyklu
{
    int Numer = 0;
    TDateTime Data = 0;
};

// The copies of a cycle from the order's date, by the shown year's day numbers of `kal`: days and
// weeks step n or 7n days while the day number stays below 366; months take the same day of each
// later month of the year (its last day when the month is shorter), the count unused. A count
// below 1 gives nothing for days and weeks.
std::vector<TKopiaCyklu> DatyKopii(const TZlec24KalTydz &kal, TDateTime data, int n, int jednostka);

// The count typed in the dialog: 0 when the text is no integer.
int LiczbaZTekstu(const QString &tekst);

// A cycle may be made from an order that is no copy of another cycle.
inline bool MoznaUtworzycCykl(const TRekBXML_Zlec24_Zlec &z)
{
    return z.I_GNC < 1;
}

// A copy of `z` on `data` numbered k in its cycle, appended to the table: a new record with its
// number in the date's year; the vehicle, route name, driver, description, colour, cycle group,
// load lines and points of `z`. Phone, trailer and sub-licences are not copied.
TRekBXML_Zlec24_Zlec *UtworzKopieCykliczna(TOBXML_Zlec24_Zlec &tabela, TDateTime data, int k,
                                           const TRekBXML_Zlec24_Zlec &z);

// Makes the cycle of `z` (a record of `tabela`): when z already has copies, asks whether to delete
// them (Yes deletes them here and on the server; No leaves them in their old group); z gets a new
// cycle group and number 0; the copies are appended. The number of copies made. The caller sorts
// and saves.
int UtworzCykl(TOBXML_Zlec24_Zlec &tabela, const TZlec24KalTydz &kal, TRekBXML_Zlec24_Zlec &z,
               int n, int jednostka);

// The week view's copied orders: deep copies with empty sub-licence lists, owned here.
class TSchowek
{
public:
    void Wyczysc() { m_kopie.clear(); }
    void Dodaj(const TRekBXML_Zlec24_Zlec &z);
    bool Pusty() const { return m_kopie.empty(); }
    const std::vector<std::unique_ptr<TRekBXML_Zlec24_Zlec>> &Kopie() const { return m_kopie; }
    // A new order on `data` from every copy, numbered in the date's year, in no cycle and
    // without phone, trailer or sub-licences; the orders appended. The caller sorts and saves.
    std::vector<TRekBXML_Zlec24_Zlec *> Wstaw(TOBXML_Zlec24_Zlec &tabela, TDateTime data) const;

private:
    std::vector<std::unique_ptr<TRekBXML_Zlec24_Zlec>> m_kopie;
};

} // namespace Zlec24_DefCykl
