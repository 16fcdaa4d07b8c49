/*
 * Builds the interval report's windows filled with sample data and registers a factory for each
 * under a shot name. The small helpers make conditions and name lists, edytorPrzedzialow prepares
 * a table on disk for the editor, and TPokazSiatki and oknoZWynikami fill result rows by hand in
 * place of a computation. Result rows hold plain pointers to definitions and events, so these are
 * kept in fixed arrays that live with the widget. Each factory returns a new widget without a
 * parent.
 */
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "core/TColor.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"
#include "reporting/ui/intervals/EV_RpPrzedDefMoment.h"
#include "reporting/ui/intervals/EV_RpPrzedDefPrzedz.h"
#include "reporting/ui/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/ui/intervals/SiatkaPrzedzialow.h"
#include "reporting/ui/intervals/WyborCBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTableView>
#include <QTimer>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The lists of a small fleet, so that the dialog shows what a user would pick from.
TOEV_RpPrzedDefMoment::TUslugi uslugiPokazowe()
{
    // The area picker, the corridor picker and the description refresh are not set and stay empty
    // functions, so a shot must not trigger them.
    TOEV_RpPrzedDefMoment::TUslugi s;
    s.nazwyWejsc = [] {
        return QStringList{u("Drzwi kabiny"), u("Chłodnia - agregat"), u("Webasto"),
                           u("Wywrot skrzyni"), u("Przycisk napadowy")};
    };
    s.nazwyOkresow = [] {
        return QStringList{u("Praca weekendowa"), u("Serwis")};
    };
    s.nazwyZdarzen = [] {
        return QStringList{u("Rozładunek"), u("Załadunek"), u("Awaria")};
    };
    s.kategorieObszarow = [](int) {
        return QStringList{u("Klienci"), u("Magazyny"), u("Stacje")};
    };
    s.kierowcy = [] {
        return QStringList{u("Nowak Jan"), u("Wiśniewska Anna")};
    };
    // Just id 7 has a name, the one used by the TOEV_RpPrzedDefMoment_Obszar shot; another id
    // gives an empty text.
    s.nazwaObszaru = [](std::int32_t id) {
        return id == 7 ? u("Magazyn centralny Stryków") : QString();
    };
    s.nazwaKorytarza = [](std::int32_t) {
        return QString();
    };
    return s;
}

// The condition has to be in place before FormShow, which prepares the dialog for showing it.
QWidget *moment(TRekWarunekMomentu w)
{
    auto *d = new TOEV_RpPrzedDefMoment(nullptr, uslugiPokazowe());
    d->Warunek = w;
    d->FormShow();
    return d;
}

// Members not named here keep their defaults; a caller that needs more sets them on the result, as
// edytorPrzedzialow does with IL.
TRekWarunekMomentu warunek(std::int32_t tp, std::int32_t id, const char *ss, const char *sb = "")
{
    TRekWarunekMomentu w;
    w.TP = tp;
    w.ID = id;
    w.SS = u(ss);
    w.SB = u(sb);
    return w;
}

// Four definitions in their colours, the second one current with conditions in both groups.
QWidget *edytorPrzedzialow()
{
    const QString folder = Robocze::KatalogProgramu() + QStringLiteral("BazyXML/przedzialy/");
    QDir().mkpath(folder);
    {
        // The inner block ends this table's life before the editor opens a table of its own on the
        // same folder.
        TOBXML_EVPrzedz tabela(nullptr, folder);
        // The folder may still hold the table of an earlier run; without clearing it the
        // definitions would pile up.
        tabela.UsunWszystkie();
        const struct
        {
            const char *nazwa;
            velmo::TColor kt, kn;
        } defs[] = {
                {"Jazda powyżej 2 godzin", velmo::kolorRGB(255, 223, 97), velmo::kolorRGB(0, 0, 0)},
                {"Od wyjazdu z bazy do rozładunku", velmo::kolorRGB(160, 210, 255),
                 velmo::kolorRGB(0, 0, 128)},
                {"Postój u klienta", velmo::kolorRGB(190, 240, 190), velmo::kolorRGB(0, 90, 0)},
                {"Tankowanie powyżej 50 L", velmo::kolorRGB(250, 190, 190),
                 velmo::kolorRGB(128, 0, 0)}};
        for (const auto &d : defs) {
            auto r = tabela.NowyRekord();
            r->NZ = u(d.nazwa);
            r->KT = d.kt;
            r->KN = d.kn;
            // Matched by the start of the name, so just the second definition gets conditions and
            // limits; the others show their name and colours.
            if (QString(u(d.nazwa)).startsWith(u("Od wyjazdu"))) {
                // kinds whose descriptions need no name lookups
                r->Poczatek(1) = warunek(8, 0, "");
                r->Poczatek(2) = warunek(17, 5, "");
                r->Poczatek(3) = warunek(1, 0, "Webasto");
                r->Poczatek(3).IL = 1;
                r->Koniec(1) = warunek(5, 0, "~pusty", "Rozładunek");
                r->Koniec(2) = warunek(18, 20, "");
                r->MT = 30;
                r->XK = 600;
                r->MO = 15;
                r->SPJ = true;
            }
            // The table takes the record over, so r is empty after this line.
            tabela.Dodaj(std::move(r));
        }
        tabela.Zapisz();
    }
    // The editor loads its table when it is made, so the definitions must have been written by
    // now.
    auto *e = new TOEV_RpPrzedDefPrzedz(nullptr, folder);
    // the showing selects the first row: the second one is chosen once the window is up
    QTimer::singleShot(0, e, [e] { e->UstawWiersz(1); });
    return e;
}

// The interval grid over a week of one truck: two definitions, every line kind, a note.
class TPokazSiatki : public TSiatkaPrzedzialow
{
public:
    // Fills the definitions and events first, then the rows that point to them, then the lines
    // built from the rows; each step needs the one before it.
    TPokazSiatki()
    {
        const struct
        {
            const char *nazwa;
            velmo::TColor kt, kn;
        } defs[] = {{"Od wyjazdu z bazy do rozładunku", velmo::kolorRGB(207, 0, 67),
                     velmo::kolorRGB(255, 255, 255)},
                    {"Postój u klienta", velmo::kolorRGB(120, 190, 120), velmo::kolorRGB(0, 0, 0)}};
        for (std::size_t i = 0; i < 2; ++i) {
            m_def[i].NZ = u(defs[i].nazwa);
            m_def[i].KT = defs[i].kt;
            m_def[i].KN = defs[i].kn;
            // Gives the two definitions different ids, -1 and -2.
            m_def[i].XID = -1 - int(i);
        }
        const char *czasy[] = {"2025-03-03 06:12:00", "2025-03-03 14:47:00", "2025-03-03 14:52:00",
                               "2025-03-03 16:05:00", "2025-03-04 05:58:00", "2025-03-04 13:20:00"};
        for (int i = 0; i < 6; ++i) {
            m_zdarzenia[std::size_t(i)].UstawCzas(Robocze::TekstNaDataCzas(czasy[i]));
            // The last event alone lacks the F1_Kraj bit; it ends the third row, whose end
            // position is in Germany.
            m_zdarzenia[std::size_t(i)].UstawFlagi1(i == 5 ? 0u : 1u << TRekZdarzenie::F1_Kraj);
        }
        // The figures are meant to agree with each other, so change them together. Times are
        // fractions of a day: 06:12 to 14:47 is 8.58 / 24. Fuel at the end is the start plus
        // refuelling minus use: 412.0 - 98.4 = 313.6 in the first row and 198.0 + 250.0 - 104.7 =
        // 343.3 in the third.
        const struct
        {
            int def, e1, e2;
            const char *obszar1, *obszar2, *poz1, *poz2, *uwaga;
            double dni, jazda;
            int km, vsr, vmax;
            double zuz, zuzCAN, sr, srCAN, tank, ubytki, pal1, pal2;
        } wiersze[] = {
                {0,
                 0,
                 1,
                 "Baza Stryków",
                 "Klient Poznań",
                 "Stryków, Tymiankowa 2 (łódzkie)",
                 "Poznań, Głogowska 218 (wielkopolskie)",
                 "",
                 8.58 / 24,
                 6.1 / 24,
                 312,
                 68,
                 89,
                 98.4,
                 96.0,
                 31.5,
                 30.8,
                 0,
                 0,
                 412.0,
                 313.6},
                {1,
                 1,
                 2,
                 "Klient Poznań",
                 "Klient Poznań",
                 "Poznań, Głogowska 218 (wielkopolskie)",
                 "Poznań, Głogowska 218 (wielkopolskie)",
                 "",
                 5.0 / 1440,
                 0,
                 0,
                 0,
                 0,
                 0.4,
                 0.3,
                 0,
                 0,
                 0,
                 0,
                 313.6,
                 313.2},
                {0,
                 4,
                 5,
                 "Baza Stryków",
                 "",
                 "Stryków, Tymiankowa 2 (łódzkie)",
                 "Niemcy: Frankfurt (Oder), Spitzkrug 1",
                 "FV 41/03",
                 7.37 / 24,
                 5.9 / 24,
                 354,
                 71,
                 90,
                 104.7,
                 101.9,
                 29.6,
                 28.8,
                 250.0,
                 0,
                 198.0,
                 343.3},
        };
        int numer[2] = {0, 0};
        for (const auto &w : wiersze) {
            auto r = std::make_unique<EV_RPrzedz::TRekPrzedzial>();
            r->Definicja = &m_def[std::size_t(w.def)];
            // Numbers run separately for each definition: the three rows get 1, 1 and 2.
            r->Numer = ++numer[w.def];
            r->ZdarzeniePoczatku = &m_zdarzenia[std::size_t(w.e1)];
            r->ZdarzenieKonca = &m_zdarzenia[std::size_t(w.e2)];
            r->ObszaryPoczatku = u(w.obszar1);
            r->ObszaryKonca = u(w.obszar2);
            r->PolozeniePoczatku = u(w.poz1);
            r->PolozenieKonca = u(w.poz2);
            r->Uwaga = u(w.uwaga);
            r->Kierowcy = u("Nowak Jan");
            r->NazwaPojazdu = u("WE 1234A");
            TRekEV_PodsumowanieOgolne &p = r->Podsumowanie;
            p.UstawCzasOkresu(w.dni);
            p.UstawCzasJazdy(w.jazda);
            // The sample kilometres become metres here, and the counter readings below use the
            // same unit: 312 km moves the end reading from 412305000 to 412617000.
            p.UstawDystans(w.km * 1000);
            p.UstawSredniaPredkosc(w.vsr);
            p.UstawMaxPredkosc(w.vmax);
            p.UstawZuzyciePoziom(w.zuz);
            p.UstawZuzycieLicznik(w.zuzCAN);
            p.UstawSrednieZuzyciePoziom(w.sr);
            p.UstawSrednieZuzycieLicznik(w.srCAN);
            p.UstawTankowania(w.tank);
            p.UstawUbytki(w.ubytki);
            p.UstawPaliwoPoczatek(w.pal1);
            p.UstawPaliwoKoniec(w.pal2);
            p.UstawSredniGPS(98);
            p.UstawProcentDanych(100);
            p.UstawLicznikPoczatek(412305000);
            p.UstawLicznikKoniec(412305000 + w.km * 1000);
            m_wiersze.push_back(std::move(r));
        }
        TRekOpcjePrzedz o;
        // The length is given explicitly because the data contains zero bytes; without it
        // QByteArray would stop at the first one.
        o.ustawBajty(QByteArray("\1\1\1\1\0\0", 6));
        // Turns the rows into the lines the grid shows. The callback answers the same for each
        // interval, so the fuel lines do not depend on a vehicle's data.
        EV_RPrzedz::BudujLinie(
                m_wiersze, o,
                [](const EV_RPrzedz::TRekPrzedzial &) {
                    return EV_RPrzedz::TDanePaliwa{true, true};
                },
                m_linie);
        // Notes belong to lines, so they can be set once the lines exist. Indeks counts intervals
        // from 0, which makes 1 the stay at the customer.
        for (EV_RPrzedz::TLiniaPrzedzialu &l : m_linie)
            if (l.Rodzaj == EV_RPrzedz::kPaliwo && l.Indeks == 1)
                l.Uwaga = u("Rozładunek opóźniony - brak rampy");
        // The grid gets the address of the member, so the list must stay alive and in place while
        // the grid uses it.
        UstawLinie(&m_linie, true);
        resize(1300, 360);
    }

private:
    // The rows point into these two arrays; their fixed size keeps the addresses valid while rows
    // are added.
    std::array<TRekDefPrzedzialu, 2> m_def;
    std::array<TRekZdarzenie, 6> m_zdarzenia;
    EV_RPrzedz::ListaPrzedzialow m_wiersze;
    EV_RPrzedz::ListaLinii m_linie;
};

// A week of a truck in the report window as a computation leaves it: two definitions, every
// line kind, the addresses, one note; the rows point into the holder, a child of the window.
class TDaneOkna : public QObject
{
public:
    std::array<TRekDefPrzedzialu, 2> Def;
    std::array<TRekZdarzenie, 20> Zdarzenia;
};

// Makes five working days with a drive and a stay each, ten rows in all, and shows them in the
// report window. The flag chooses whether the second tab is opened.
QWidget *oknoZWynikami(bool podsumowanie)
{
    auto *w = new TOEV_RaportPrzedzialow();
    auto *d = new TDaneOkna;
    // As a child, the holder is deleted with the window, after the window's own members, so the
    // definitions and events outlast the rows that point to them.
    d->setParent(w);
    d->Def[0].NZ = u("Od wyjazdu z bazy do rozładunku");
    d->Def[0].KT = velmo::kolorRGB(207, 0, 67);
    d->Def[0].KN = velmo::kolorRGB(255, 255, 255);
    d->Def[0].XID = -1;
    d->Def[1].NZ = u("Postój u klienta");
    d->Def[1].KT = velmo::kolorRGB(120, 190, 120);
    d->Def[1].KN = velmo::kolorRGB(0, 0, 0);
    d->Def[1].XID = -2;
    const TDateTime poniedzialek = Robocze::TekstNaDataCzas("2025-03-03 00:00:00");
    const struct
    {
        const char *klient, *adres;
        double wyjazd, przyjazd, odjazd; // hours
        int km;
        double paliwo, tank;
    } dni[] = {
            {"Klient Poznań", "Poznań, Głogowska 218 (wielkopolskie)", 6.2, 10.4, 11.1, 212, 412,
             0},
            {"Klient Łódź", "Łódź, Piotrkowska 120 (łódzkie)", 6.5, 7.6, 8.3, 48, 318, 0},
            {"Klient Wrocław", "Wrocław, Legnicka 58 (dolnośląskie)", 5.9, 10.9, 11.8, 268, 402,
             250},
            {"Klient Gdańsk", "Gdańsk, Grunwaldzka 82 (pomorskie)", 4.8, 10.5, 11.2, 341, 377, 0},
            {"", "Niemcy: Frankfurt (Oder), Spitzkrug 1", 5.1, 9.9, 10.6, 318, 355, 0},
    };
    const QString baza = u("Stryków, Tymiankowa 2 (łódzkie)");
    int numer[2] = {0, 0};
    std::int32_t licznik = 412305000;
    for (int i = 0; i < 5; ++i) {
        const auto &x = dni[i];
        const TDateTime dzien = poniedzialek + i;
        // Each day takes three neighbouring events, departure, arrival and leaving the customer,
        // so five days use indices 0 to 14 of the 20.
        TRekZdarzenie *e = &d->Zdarzenia[std::size_t(3 * i)];
        const double godziny[3] = {x.wyjazd, x.przyjazd, x.odjazd};
        for (int k = 0; k < 3; ++k) {
            // Hours become a fraction of a day: 6.2 / 24 added to the date is 06:12.
            e[k].UstawCzas(dzien + godziny[k] / 24);
            // On the fifth day the arrival and the leaving lack the F1_Kraj bit because they are
            // in Germany; the departure from the depot keeps it.
            e[k].UstawFlagi1(i == 4 && k > 0 ? 0u : 1u << TRekZdarzenie::F1_Kraj);
        }
        // Makes a row with the parts both kinds share. The counter is kept for each definition, so
        // drives and stays are both numbered 1 to 5.
        const auto wiersz = [&](int def, const TRekZdarzenie *a, const TRekZdarzenie *b) {
            auto r = std::make_unique<EV_RPrzedz::TRekPrzedzial>();
            r->Definicja = &d->Def[std::size_t(def)];
            r->Numer = ++numer[def];
            r->ZdarzeniePoczatku = a;
            r->ZdarzenieKonca = b;
            r->Kierowcy = i == 2 ? u("Kowalski Piotr, Nowak Jan") : u("Nowak Jan");
            r->NazwaPojazdu = u("WE 1234A");
            return r;
        };
        // from the depot to the customer
        auto jazda = wiersz(0, &e[0], &e[1]);
        jazda->ObszaryPoczatku = u("Baza Stryków");
        jazda->ObszaryKonca = u(x.klient);
        jazda->PolozeniePoczatku = baza;
        jazda->PolozenieKonca = u(x.adres);
        // The text is fixed and fits the one day with refuelling: the third day is 2025-03-05, and
        // 07:41 lies between its departure at 5.9 h and arrival at 10.9 h. Refuelling on another
        // day would need a text of its own.
        jazda->Uwaga = x.tank > 0 ? u("2025-03-05 07:41 250,0 L") : QString();
        TRekEV_PodsumowanieOgolne &p = jazda->Podsumowanie;
        const double czas = (x.przyjazd - x.wyjazd) / 24;
        p.UstawCzasOkresu(czas);
        p.UstawCzasJazdy(czas * 0.86);
        p.UstawDystans(x.km * 1000);
        // Driving is taken as 86 % of the trip. For the first day 212 / (4.2 * 0.86) is about
        // 58.7, and the conversion to int cuts it to 58.
        p.UstawSredniaPredkosc(int(x.km / ((x.przyjazd - x.wyjazd) * 0.86)));
        p.UstawMaxPredkosc(88 + i);
        // 0.301 L per km matches the average of 30.1 set below. On the first day this is 212 *
        // 0.301 = 63.8 L, which leaves 412 - 63.8 = 348.2 L at the end.
        const double litry = x.km * 0.301;
        p.UstawZuzyciePoziom(litry);
        p.UstawZuzycieLicznik(litry * 0.97);
        p.UstawSrednieZuzyciePoziom(30.1);
        p.UstawSrednieZuzycieLicznik(29.2);
        p.UstawTankowania(x.tank);
        p.UstawUbytki(i == 3 ? 12.5 : 0);
        p.UstawPaliwoPoczatek(x.paliwo);
        p.UstawPaliwoKoniec(x.paliwo + x.tank - litry);
        p.UstawSredniGPS(97 + i % 3);
        p.UstawProcentDanych(100);
        p.UstawLicznikPoczatek(licznik);
        // Moved between the two readings, so that the drive ends at the new value and both the
        // stay and the next day's drive start from it: 412305000 becomes 412517000 after the first
        // 212 km.
        licznik += x.km * 1000;
        p.UstawLicznikKoniec(licznik);
        w->Obliczenia.Przedzialy.push_back(std::move(jazda));
        // the stay at the customer
        auto postoj = wiersz(1, &e[1], &e[2]);
        postoj->ObszaryPoczatku = u(x.klient);
        postoj->ObszaryKonca = u(x.klient);
        postoj->PolozeniePoczatku = u(x.adres);
        postoj->PolozenieKonca = u(x.adres);
        TRekEV_PodsumowanieOgolne &q = postoj->Podsumowanie;
        q.UstawCzasOkresu((x.odjazd - x.przyjazd) / 24);
        q.UstawZuzyciePoziom(0.4);
        q.UstawZuzycieLicznik(0.3);
        // The same sum as the end of the drive, so the stay starts with the fuel the drive left
        // and uses 0.4 L of it.
        const double koniec = x.paliwo + x.tank - x.km * 0.301;
        q.UstawPaliwoPoczatek(koniec);
        q.UstawPaliwoKoniec(koniec - 0.4);
        q.UstawSredniGPS(99);
        q.UstawProcentDanych(100);
        q.UstawLicznikPoczatek(licznik);
        q.UstawLicznikKoniec(licznik);
        // Drive and stay are added in turn, so day i has rows 2 * i and 2 * i + 1; the note below
        // relies on this when it looks for index 3.
        w->Obliczenia.Przedzialy.push_back(std::move(postoj));
    }
    auto pojazd = std::make_unique<EV_RPrzedz::TWynikPojazdu>();
    pojazd->Flagi[6] = pojazd->Flagi[7] = true; // fuel level and CAN fuel data
    w->Obliczenia.Pojazdy.push_back(std::move(pojazd));
    w->ePojazd->setText(u("WE 1234A - Scania R450"));
    // Puts the cursor at the start, so that a text longer than the field shows its beginning.
    w->ePojazd->setCursorPosition(0);
    // The period runs from Monday, 3 March, to Sunday, 9 March.
    w->UstawOkres(poniedzialek, poniedzialek + 6);
    // Needs the rows, the vehicle and the period set above. It also has to come before the note,
    // because the note is put on an entry of Linie.
    w->PokazWyniki();
    // a note on the fuel line of the second stay
    for (EV_RPrzedz::TLiniaPrzedzialu &l : w->Linie)
        if (l.Rodzaj == EV_RPrzedz::kPaliwo && l.Indeks == 3)
            l.Uwaga = u("Rozładunek opóźniony - brak rampy");
    w->resize(1360, 720);
    // Both result shots use the same data and differ just in the open tab.
    if (podsumowanie)
        w->pp1->setCurrentIndex(1);
    return w;
}

} // namespace

namespace velmo {

// Stores factories and builds no widget itself; a widget is made when its factory is called. A
// suffix after the class name marks a variant of the same window.
void registerIntervalReportShots()
{
    registerShot(QStringLiteral("TOEV_RpPrzedDefMoment"),
                 [] { return moment(warunek(1, 0, "Webasto")); });
    // Id 7 is the one area that uslugiPokazowe can name.
    registerShot(QStringLiteral("TOEV_RpPrzedDefMoment_Obszar"),
                 [] { return moment(warunek(21, 7, "")); });
    registerShot(QStringLiteral("TOEV_RpPrzedDefMoment_Tacho"), [] {
        // driver 1 with a card in the slot and driving over 4.5 h
        return moment(warunek(9, (1 << 0) | (1 << 5) | (1 << 8), "11"));
    });
    registerShot(QStringLiteral("TOEV_RpPrzedDefMoment_Jazda"),
                 [] { return moment(warunek(17, 120, "600")); });
    registerShot(QStringLiteral("TOEV_RpPrzedDefPrzedz"), [] { return edytorPrzedzialow(); });
    registerShot(QStringLiteral("TSiatkaPrzedzialow"), [] { return new TPokazSiatki(); });
    // Made without results, unlike the two shots after it, which go through oknoZWynikami.
    registerShot(QStringLiteral("TOEV_RaportPrzedzialow"), [] {
        // as first opened: the sample heading line
        return new TOEV_RaportPrzedzialow();
    });
    registerShot(QStringLiteral("TOEV_RaportPrzedzialow_Szczegoly"),
                 [] { return oknoZWynikami(false); });
    registerShot(QStringLiteral("TOEV_RaportPrzedzialow_Podsumowanie"),
                 [] { return oknoZWynikami(true); });
    registerShot(QStringLiteral("TOEV_RpPrzedzOpcje"), [] { return new TOEV_RpPrzedzOpcje(); });
    registerShot(QStringLiteral("TOWyborCBox"), [] {
        auto *w = new TOWyborCBox();
        w->setWindowTitle(QStringLiteral("Wybór"));
        const std::pair<const char *, bool> items[]
                = {{"Jazda powyżej 2 godzin", true}, {"Od wyjazdu z bazy do rozładunku", true},
                   {"Postój u klienta", false},      {"Tankowanie powyżej 50 L", true},
                   {"Wyjazd za granicę", true},      {"Jazda na karcie kierowcy 2", false},
                   {"Okres: praca weekendowa", true}};
        for (const auto &[text, checked] : items)
            w->Dodaj(QString::fromUtf8(text), checked);
        // Rows count from 0, so the second item is the current one; being current is separate from
        // being checked.
        w->cb->setCurrentRow(1);
        return w;
    });
}

} // namespace velmo
