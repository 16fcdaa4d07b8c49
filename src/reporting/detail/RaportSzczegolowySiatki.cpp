/*
 * Turns positions and events into grid cells, fills the value panel and keeps the selections of
 * the two grids in step. Grid rows count from 1 and the lists from 0, so the lookups subtract one
 * and check the range before they index. A click on the positions grid moves the events grid to
 * the position's last event. An armed click on the events grid moves the positions grid back, with
 * Blokada held so that the move does not bounce.
 */
#include "reporting/detail/RaportSzczegolowySiatki.h"

#include "core/DateTime.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"

#include <cmath>
#include <cstdlib>

namespace RaportSzczegolowySiatki {

QString DataCzas(double czas)
{
    // the program's "yyyy-mm-dd hh:nn:ss" without the century and the seconds
    char buf[19];
    if (Robocze::DataCzasZnaki(czas, buf) < 16)
        return {};
    // "2024-03-05 14:07:30" becomes "24-03-05 14:07"; the slice ends at character 16, hence the
    // minimum length tested above.
    return QString::fromLatin1(buf + 2, 14);
}

TKomorkaSzczeg Naglowek(const QString &tytul)
{
    return {kTloNaglowka, velmo::kKolorBialy, 7, tytul};
}

TKomorkaSzczeg KomorkaPozycji(const TRekPozycjaSzcz &p, int kolumna, bool zaznaczony,
                              bool wOkresie, const TTekstySiatek &t)
{
    TKomorkaSzczeg k;
    // Standby returns early, so these rows never get the period darkening below.
    if (p.Rodzaj == 2) {
        if (!zaznaczony)
            k.Tlo = kTloCzuwania;
        k.Czcionka = kZolty;
        k.Tekst = kolumna == 0 ? t.Czuwanie : QStringLiteral(" ");
        return k;
    }
    if (p.Rodzaj == 3) {
        // A gap row gets no text in any column; unselected it is a plain yellow bar, which the
        // period darkening still applies to.
        if (!zaznaczony)
            k.Tlo = kZolty;
        k.Czcionka = kZolty;
    } else {
        if (zaznaczony)
            k.Tlo = p.Znacznik == 1   ? velmo::kolorRGB(100, 100, 255)
                    : p.Znacznik == 2 ? velmo::kolorRGB(252, 83, 8)
                                      : velmo::kolorRGB(240, 240, 255);
        // Column 1 stays empty. Fuel has four significant digits, so 123.46 shows as 123.5.
        if (kolumna == 0)
            k.Tekst = DataCzas(p.Czas);
        else if (kolumna == 2)
            k.Tekst = QString::number(p.Paliwo, 'g', 4);
        else if (kolumna == 3)
            k.Tekst = QString::number(p.Predkosc);
    }
    if (!zaznaczony && wOkresie)
        k.Tlo = Robocze::SkalujKolor(k.Tlo, 95);
    return k;
}

QString PrefiksRodzaju(int rodzaj, const TTekstySiatek &t)
{
    // The events grid passes the record's Stan2() here, not a position's Rodzaj, so 3 does not
    // mean a gap. An unknown kind gives no prefix and the date starts the cell.
    switch (rodzaj) {
    case 1:
        return t.SkrAkt + QLatin1Char(' ');
    case 2:
        return t.SkrCzuw + QLatin1Char(' ');
    case 3:
        return t.SkrSMS + QLatin1Char(' ');
    case 4:
        return QStringLiteral("F ");
    default:
        return {};
    }
}

TKomorkaSzczeg KomorkaZdarzenia(const TRekZdarzenieStare &r, bool czuwanie, bool przerwa,
                                int znacznik, int kolumna, bool zaznaczony, bool wOkresie,
                                const TTekstySiatek &t, const QString &wartosc1,
                                const QString &wartosc2)
{
    TKomorkaSzczeg k;
    // Standby is tested before the gap, so a record flagged as both shows as standby.
    if (czuwanie) {
        if (!zaznaczony)
            k.Tlo = kTloCzuwania;
        k.Czcionka = kZolty;
        k.Tekst = kolumna == 0 ? t.Czuwanie : QStringLiteral(" ");
        return k;
    }
    if (przerwa) {
        if (kolumna >= 1 && !zaznaczony)
            k.Tlo = velmo::kolorRGB(250, 250, 255);
        return k;
    }
    // A mark's colour wins over both the invalid-position tint and the period darkening; a
    // selected row keeps the default white.
    if (!zaznaczony) {
        if (znacznik == 1)
            k.Tlo = velmo::kolorRGB(100, 100, 255);
        else if (znacznik == 2)
            k.Tlo = velmo::kolorRGB(252, 83, 8);
        else {
            k.Tlo = r.PozycjaPoprawna() ? velmo::kKolorBialy : velmo::kolorRGB(254, 255, 153);
            if (wOkresie)
                k.Tlo = Robocze::SkalujKolor(k.Tlo, 95);
        }
    }
    if (kolumna == 0)
        k.Tekst = PrefiksRodzaju(r.Stan2(), t) + DataCzas(r.Czas()) + QStringLiteral(" G:")
                  + QString::number(r.u8(TRekZdarzenieStare::kOffsetLST));
    else if (kolumna == 2)
        k.Tekst = wartosc1;
    else if (kolumna == 3)
        k.Tekst = wartosc2;
    return k;
}

std::optional<TPanelWartosci> PokazInfo(const TORaportSzczegolowyDane &d, int wiersz)
{
    const int i = wiersz - 1;
    if (i < 0 || std::size_t(i) >= d.Pozycje.size())
        return std::nullopt;
    const TRekPozycjaSzcz &p = d.Pozycje[std::size_t(i)];
    TPanelWartosci w;
    w.Data = QString::fromLatin1(Robocze::DataCzasTekst(p.Czas).mid(2));
    // volts as whole volts "." tenths, the sign kept in front
    const long dziesiate = std::lround(p.Napiecie * 10);
    // The sign is written apart because integer division loses it: -0.34 V gives -3 tenths, and -3
    // / 10 is 0, yet the text must be "-0.3".
    const QString napiecie = (dziesiate < 0 ? QStringLiteral("-") : QString())
                             + QString::number(std::labs(dziesiate) / 10) + QLatin1Char('.')
                             + QString::number(std::labs(dziesiate) % 10);
    w.Wartosci = {QString::number(p.Obroty),      QString::number(p.Predkosc),
                  QString::number(std::lround(p.Paliwo)), QString::number(p.Temperatura),
                  QString::number(p.SygnalKol),   napiecie,
                  QString::number(p.Satelity),    QString::number(p.TemperaturaModulu)};
    return w;
}

int WierszZdarzeniaPozycji(const TORaportSzczegolowyDane &d, int wiersz)
{
    const int p = wiersz - 1;
    if (p < 0 || std::size_t(p) >= d.Pozycje.size())
        return -1;
    // the position's events run from its first one to the one before the next position's first;
    // the row of that last entry is its index + 1
    const int nastepna = std::size_t(p + 1) < d.Pozycje.size()
                                 ? d.Pozycje[std::size_t(p + 1)].IdZdarzenia
                                 : int(d.Wpisy.size());
    // If the next position starts at entry 7, this one ends at entry 6, which sits on row 7, so
    // the index serves as the row unchanged.
    return nastepna;
}

int WierszPozycjiZdarzenia(const TORaportSzczegolowyDane &d, int wiersz)
{
    const int e = wiersz - 1;
    if (e < 0 || std::size_t(e) >= d.Wpisy.size() || d.Wpisy[std::size_t(e)].Pozycja < 0)
        return -1;
    return d.Wpisy[std::size_t(e)].Pozycja + 1;
}

} // namespace RaportSzczegolowySiatki

TSynchronizacjaSiatek::TSynchronizacjaSiatek(TORaportSzczegolowyDane &dane)
    : m_dane(dane)
{
    // Both handlers capture this, so the object must stay at its address while either grid can
    // call them.
    Pozycje.Klik = [this] { klikPozycji(); };
    Zdarzenia.Klik = [this] { klikZdarzenia(); };
}

void TSynchronizacjaSiatek::klikPozycji()
{
    const int w = Pozycje.Wiersz();
    if (!Blokada) {
        const int z = RaportSzczegolowySiatki::WierszZdarzeniaPozycji(m_dane, w);
        if (z > 0)
            Zdarzenia.Ustaw(z);
    }
    // Runs under Blokada too, so that whatever follows the selected position also follows a move
    // that came from the events grid.
    if (PoKliknieciuPozycji)
        PoKliknieciuPozycji(w);
}

void TSynchronizacjaSiatek::klikZdarzenia()
{
    // Moves made by klikPozycji normally stop here, because only a key or mouse press arms the
    // grid.
    if (!Uzbrojona)
        return;
    // Disarmed before the lookup, so one press allows one move even when the event has no
    // position.
    Uzbrojona = false;
    const int p = RaportSzczegolowySiatki::WierszPozycjiZdarzenia(m_dane, Zdarzenia.Wiersz());
    if (p <= 0)
        return;
    // Without the block, klikPozycji would send the events grid to the position's last event: with
    // entries 3 to 6 in one position, a click on row 5 would jump to row 7.
    Blokada = true;
    Pozycje.Ustaw(p);
    Blokada = false;
}
