/*
 * Registers three sample windows filled with made-up data: the period editor, the list of periods
 * assigned to vehicles, and the routes window. The two helpers supply a period definition and five
 * vehicles, the latter shared by the first two shots. Where a window has to be shown before it is
 * operated, the clicks are queued with a zero timer and run once the event loop turns.
 */
#include "fleet/ui/OkresyTrasyShots.h"

#include "core/TColor.h"
#include "fleet/ui/DefOkresZaawDB.h"
#include "fleet/ui/TrasyEdycja.h"
#include "platform/ui/Shots.h"
#include "reporting/common/BazaTras.h"
#include "reporting/output/FunkcjaKomorki.h"

#include <QTimer>

using velmo::kolorRGB;

namespace {

// A definition of the demonstration period, as the table holds it: working days 07..15 h, the
// nights Monday to Friday and the weekend's day hours.
std::unique_ptr<TRekOkresyZ> okresyShot_definicja()
{
    auto d = std::make_unique<TRekOkresyZ>();
    d->ID = 1;
    d->NZ = QStringLiteral("Zmiany magazynu");
    // zakresy holds pairs of first and last hour, counted from Monday 00:00 as day * 24 + hour.
    // The weekend pairs are therefore 128..139 and 152..163.
    struct Pozycja
    {
        const char *nazwa;
        velmo::TColor tlo, tekst;
        std::vector<std::pair<int, int>> zakresy;
    };
    std::vector<Pozycja> pozycje = {{"Praca", kolorRGB(120, 190, 120), velmo::kKolorBialy, {}},
                                    {"NOC", kolorRGB(70, 90, 170), velmo::kKolorBialy, {}},
                                    {"Weekend",
                                     kolorRGB(240, 180, 60),
                                     0,
                                     {{5 * 24 + 8, 5 * 24 + 19}, {6 * 24 + 8, 6 * 24 + 19}}}};
    // Monday gives 7..15 for work and 22..23 for the night, Tuesday 31..39 and 46..47, and so on
    // to Friday.
    for (int dzien = 0; dzien < 5; ++dzien) {
        pozycje[0].zakresy.emplace_back(dzien * 24 + 7, dzien * 24 + 15);
        pozycje[1].zakresy.emplace_back(dzien * 24 + 22, dzien * 24 + 23);
    }
    for (const Pozycja &p : pozycje) {
        TPozycjaOkresuDB e;
        for (const auto &[od, do_] : p.zakresy) {
            // Each range becomes two bytes, the first hour and then the last. The highest hour of
            // a week is 167, so the cast to a byte loses nothing.
            TDefOkresZaawDBLogika::DopiszBajt(e.Zakresy, std::uint8_t(od));
            TDefOkresZaawDBLogika::DopiszBajt(e.Zakresy, std::uint8_t(do_));
        }
        // The record takes the text colour before the background, the reverse of the order in
        // Pozycja.
        d->Pozycje.push_back({QString::fromUtf8(p.nazwa), p.tekst, p.tlo,
                              TDefOkresZaawDBLogika::POGZZakresow(e.Zakresy)});
    }
    // 1001 is the SN of the first vehicle in okresyShot_pojazdy, so the definition refers to a
    // vehicle the window knows.
    d->Pojazdy.utworz(TRekPojazdOkresu{1001, 'X'});
    d->Pojazdy.buduj();
    return d;
}

std::vector<TPojazdOkresuDB> okresyShot_pojazdy()
{
    return {{1, 1001, QStringLiteral("DW 4471K Volvo FH")},
            {2, 1002, QStringLiteral("DW 2290M Scania R450")},
            {3, 1003, QStringLiteral("DWR 118C MAN TGX")},
            {4, 1004, QStringLiteral("DW 7730P Sprinter")},
            {5, 1005, QStringLiteral("DTR 5521 Iveco Daily")}};
}

} // namespace

namespace velmo {

void registerPeriodsAndRoutesShots()
{
    registerShot(QStringLiteral("TODefOkresZaawDB"), [] {
        auto *d = new TODefOkresZaawDB();
        // Emptied first, so that the shot holds just the two definitions added here, whatever the
        // table contained after construction.
        d->Logika.Tabela.UsunWszystkie();
        d->Logika.Tabela.Dodaj(okresyShot_definicja());
        auto drugi = std::make_unique<TRekOkresyZ>();
        drugi->ID = 2;
        drugi->NZ = QStringLiteral("Biuro");
        d->Logika.Tabela.Dodaj(std::move(drugi));
        d->Logika.Tabela.Sortuj();
        d->Logika.PojazdyBazy = okresyShot_pojazdy;
        // the period chosen once the window is shown, as a user would pick it
        d->WybierzOkres = [](const auto &) {
            // A fixed answer to the choice of a period, so the click below needs no user. It has
            // to be set before the timer fires.
            return 1;
        };
        // With d as the context object the queued call is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, d, [d] {
            d->SpeedButton1Click();
            d->eOkresy->setCurrentRow(1);
        });
        return d;
    });
    registerShot(QStringLiteral("TODefOkresZaawListaPrzypisan"), [] {
        TListaPrzypisanOkresow l;
        const auto pojazdy = okresyShot_pojazdy();
        for (const TPojazdOkresuDB &p : pojazdy)
            l.Wiersze.push_back({p.Id, p.SN, p.Nazwa, 0, QString(), false});
        // Rows follow the order of the vehicles: the first and third get period 1, the fourth
        // period 2, while the second and fifth keep id 0 and an empty name. Ids and names must
        // agree with l.Okresy below.
        l.Wiersze[0].IdOkresu = 1;
        l.Wiersze[0].NazwaOkresu = QStringLiteral("Zmiany magazynu");
        l.Wiersze[2].IdOkresu = 1;
        l.Wiersze[2].NazwaOkresu = QStringLiteral("Zmiany magazynu");
        l.Wiersze[3].IdOkresu = 2;
        l.Wiersze[3].NazwaOkresu = QStringLiteral("Biuro");
        l.Okresy = {{2, QStringLiteral("Biuro")}, {1, QStringLiteral("Zmiany magazynu")}};
        return new TODefOkresZaawListaPrzypisan(std::move(l));
    });
    registerShot(QStringLiteral("TOTrasyEdycja"), [] {
        auto *w = new TOTrasyEdycja();
        // the routes of a store of the shot's own, never the program's file
        w->Logika.Baza = new TOBazaTras(w);
        w->Logika.NazwaPojazdu = [](std::int32_t id) {
            return id == 1 ? QStringLiteral("DW 4471K Volvo FH")
                           : QStringLiteral("DW 2290M Scania R450");
        };
        QTimer::singleShot(0, w, [w] {
            // shown from entries, since the store drops routes of vehicles outside the base
            TTrasyEdycjaLogika &l = w->Logika;
            // Times are day numbers whose fraction is the time of day: 46100.25 to 46100.5625 runs
            // from 06:00 to 13:30 on one day, while the Berlin route ends on the following day.
            const struct
            {
                const char *nazwa;
                std::int32_t pojazd;
                TDateTime od, do_;
                const char *opis;
            } trasy[] = {{"Wrocław - Poznań, dostawa", 1, 46100.25, 46100.5625,
                          "Dostawa palet do centrum dystrybucyjnego."},
                         {"Objazd A4 (remont)", 1, 46103.3125, 46103.7083, ""},
                         {"Kurs do Berlina", 2, 46105.1667, 46106.4583,
                          "Nocleg na parkingu przy granicy."},
                         {"Serwis w Oleśnicy", 2, 46108.375, 46108.4583, ""}};
            l.Wpisy.clear();
            int id = 1;
            for (const auto &t : trasy)
                l.Wpisy.push_back({id++, t.pojazd, l.NazwaPojazdu(t.pojazd), t.od, t.do_,
                                   QString::fromUtf8(t.nazwa), QString::fromUtf8(t.opis), false});
            // Sorted before the row count is passed to the model; the model must know its rows
            // before row 0 can be chosen and clicked.
            l.Sortuj();
            w->ModelEkranu->UstawLiczbeWierszy(l.LiczbaWierszy());
            w->WybierzWiersz(0);
            w->EkranClick();
        });
        return w;
    });
}

} // namespace velmo
