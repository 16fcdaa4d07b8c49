/*
 * Repeats daily orders as cycles and pastes copied ones. UtworzCykl takes the days from DatyKopii
 * and hands each to UtworzKopieCykliczna; that function and TSchowek::Wstaw both build their
 * records in dodajKopieCykl, so a field added there reaches cycles and pasted orders alike. Only
 * the cycle path sets the group and the number within it.
 */
#include "planning/Zlec24_DefCykl.h"

#include "core/RoboczeKomunikaty.h"

#include <cmath>

namespace Zlec24_DefCykl {

std::vector<TKopiaCyklu> DatyKopii(const TZlec24KalTydz &kal, TDateTime data, int n, int jednostka)
{
    std::vector<TKopiaCyklu> kopie;
    if (jednostka == kMiesiace) {
        const velmo::DateTimeParts p = velmo::decodeDateTime(data);
        // Both k and m advance together, so k is the distance in months: an order in October gives
        // 1 for November and 2 for December. The day is always taken from the original date, so 31
        // January gives the last of February and then 31 March again.
        for (int k = 1, m = p.month; k <= 12; ++k) {
            if (++m > 12)
                break;
            TDateTime dzien = 0;
            if (!velmo::tryEncodeDate(p.year, m, std::min(p.day, velmo::daysInMonth(p.year, m)),
                                      dzien))
                continue;
            const int d = kal.IndeksDnia(dzien);
            if (d >= 1 && d <= TZlec24KalTydz::kDni)
                kopie.push_back({k, dzien});
        }
        return kopie;
    }
    // A step of 0 or less would never reach the end of the loop below.
    if (n < 1)
        return kopie;
    const int krok = jednostka == kTygodnie ? 7 * n : n;
    int d = kal.IndeksDnia(data);
    for (int k = 1;; ++k) {
        // Every 2 weeks from day 340 the step is 14: copy 1 falls on day 354, and 368 ends the
        // loop.
        d += krok;
        if (d >= TZlec24KalTydz::kDni)
            break;
        kopie.push_back({k, kal.DataDnia(d)});
    }
    return kopie;
}

int LiczbaZTekstu(const QString &tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    return ok ? n : 0;
}

namespace {

// A new order on `data` in the table with the fields every copy takes from its source.
TRekBXML_Zlec24_Zlec *dodajKopieCykl(TOBXML_Zlec24_Zlec &tabela, TDateTime data,
                                     const TRekBXML_Zlec24_Zlec &z)
{
    auto r = tabela.NowyRekord();
    r->DATA = data;
    // The date has to be set first, as the number is given within the date's year.
    tabela.NadajNumer(*r);
    r->SN = z.SN;
    r->S_NTR = z.S_NTR;
    r->S_NKR = z.S_NKR;
    r->S_OPS = z.S_OPS;
    r->I_CLR = z.I_CLR;
    r->Ladunek = z.Ladunek;
    r->Punkty = z.Punkty;
    return tabela.Dodaj(std::move(r));
}

} // namespace

TRekBXML_Zlec24_Zlec *UtworzKopieCykliczna(TOBXML_Zlec24_Zlec &tabela, TDateTime data, int k,
                                           const TRekBXML_Zlec24_Zlec &z)
{
    TRekBXML_Zlec24_Zlec *r = dodajKopieCykl(tabela, data, z);
    r->I_GCK = z.I_GCK;
    r->I_GNC = k;
    return r;
}

int UtworzCykl(TOBXML_Zlec24_Zlec &tabela, const TZlec24KalTydz &kal, TRekBXML_Zlec24_Zlec &z,
               int n, int jednostka)
{
    // This must come before the new group is assigned, since the old copies are found by the old
    // I_GCK. The user is asked only when such copies exist.
    if (z.I_GNC == 0 && tabela.CzySaKopieCykliczne(z.I_GCK, 0)
        && Robocze::Potwierdz(kPytanieOKopie))
        tabela.UsunKopieCykliczne(z.I_GCK, 0);
    // Set on the source before the loop, because each copy takes its group from z.
    z.I_GCK = tabela.NowyNumerCyklu();
    z.I_GNC = 0;
    const std::vector<TKopiaCyklu> daty = DatyKopii(kal, z.DATA, n, jednostka);
    for (const TKopiaCyklu &d : daty)
        UtworzKopieCykliczna(tabela, d.Data, d.Numer, z);
    return int(daty.size());
}

void TSchowek::Dodaj(const TRekBXML_Zlec24_Zlec &z)
{
    auto kopia = std::make_unique<TRekBXML_Zlec24_Zlec>();
    TOBXML_Zlec24_Zlec::KopiujRekord(*kopia, z);
    kopia->Sublicencje.clear();
    m_kopie.push_back(std::move(kopia));
}

std::vector<TRekBXML_Zlec24_Zlec *> TSchowek::Wstaw(TOBXML_Zlec24_Zlec &tabela,
                                                    TDateTime data) const
{
    std::vector<TRekBXML_Zlec24_Zlec *> nowe;
    // The clipboard is left as it was, so it can be pasted again; floor drops any time of day from
    // the target date.
    for (const auto &k : m_kopie)
        nowe.push_back(dodajKopieCykl(tabela, std::floor(data), *k));
    return nowe;
}

} // namespace Zlec24_DefCykl
