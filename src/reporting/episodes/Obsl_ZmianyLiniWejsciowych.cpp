/*
 * Walks the caller's event list once and compares each event with its predecessor, turning the
 * differing bits of the input and output words into change records. Bit 0 of the inputs is moved
 * into the two ignition flags, so a switch between the ends of the list is seen when MaskaWejsc
 * has bit 0 set. The records point at the list's elements, which must therefore stay in place
 * while Zmiany is used.
 */
#include "reporting/episodes/Obsl_ZmianyLiniWejsciowych.h"

TOObsl_ZmianyLiniWejsciowych::TOObsl_ZmianyLiniWejsciowych(QObject *parent)
    : QObject(parent)
{}

void TOObsl_ZmianyLiniWejsciowych::Wyznacz()
{
    Wyczysc();
    if (!Zdarzenia || Zdarzenia->size() < 2)
        return;
    const std::vector<TRekZdarzenieStare> &z = *Zdarzenia;
    const std::size_t ostatni = z.size() - 1;
    const auto zaplon = [](const TRekZdarzenieStare &r) {
        return (r.Wejscia() & 1) != 0;
    };
    for (std::size_t i = 1; i <= ostatni; ++i) {
        const TRekZdarzenieStare &p = z[i - 1];
        const TRekZdarzenieStare &c = z[i];
        const std::uint32_t wp = std::uint32_t(p.Wejscia()), wc = std::uint32_t(c.Wejscia());
        // XOR leaves the bits that differ, and ANDing with either word gives the direction. With
        // inputs 5 before, 6 now and mask 7, b is 3: WejsciaWl gets 2 and WejsciaWyl gets 1, which
        // then becomes ZaplonWyl.
        const std::uint32_t b = (wp ^ wc) & MaskaWejsc;
        const std::uint32_t o
                = (std::uint32_t(p.Wyjscia()) ^ std::uint32_t(c.Wyjscia())) & MaskaWyjsc & 0xFFu;
        bool dodany = false;
        if (b != 0 || o != 0) {
            TRekZmianaLinii r;
            r.Zdarzenie = &c;
            r.Indeks = std::int32_t(i);
            r.WejsciaWl = b & wc;
            r.WejsciaWyl = b & wp;
            r.WyjsciaWl = o & c.Wyjscia();
            r.WyjsciaWyl = o & p.Wyjscia();
            r.ZaplonWl = std::uint8_t(r.WejsciaWl & 1u);
            r.WejsciaWl &= ~1u;
            r.ZaplonWyl = std::uint8_t(r.WejsciaWyl & 1u);
            r.WejsciaWyl &= ~1u;
            Zmiany.push_back(r);
            dodany = true;
        }
        // the forced ignition states at both ends; index 1 takes only the first rule, so two
        // events give one record
        const bool pierwszy = i == 1;
        const bool koniec = i == ostatni && !pierwszy;
        if ((pierwszy || koniec) && zaplon(p) == zaplon(c)) {
            if (!dodany) {
                TRekZmianaLinii r;
                r.Zdarzenie = &c;
                r.Indeks = std::int32_t(i);
                Zmiany.push_back(r);
            }
            // The last record is this event's own, pushed just above or with its line changes.
            TRekZmianaLinii &r = Zmiany.back();
            const bool wl = zaplon(c);
            // at the start the state itself is reported, at the end its ending
            r.ZaplonWl = std::uint8_t(pierwszy ? wl : !wl);
            r.ZaplonWyl = std::uint8_t(pierwszy ? !wl : wl);
        }
    }
}
