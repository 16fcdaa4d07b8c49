/*
 * Builds the fleet state window with five made-up vehicles and four drivers, and registers shots
 * of its two tabs and of the options dialog. stanFloty() gives the logic a set of stub services,
 * then writes the vehicles' states, tails and locations and the drivers' figures straight into it.
 * The window takes over the finished logic; after that the show step, the tail values and the
 * driver model are brought up to date by hand. The vehicle states stay in a static vector for the
 * lookup lambda.
 */
#include "tracking/ui/StanFlotyShots.h"

#include "platform/ui/Shots.h"
#include "tracking/ui/NW_StanFloty.h"
#include "tracking/ui/SledzenieTabela_Opcje.h"

#include <QTabWidget>

#include <QComboBox>
#include <QRadioButton>

namespace velmo {

namespace {

using namespace velmo::sledzenie;

// A fleet of five with their states, tail values and locations, and four drivers on the road with
// their day and weekly figures.
QWidget *stanFloty(int strona)
{
    static std::vector<std::unique_ptr<TStanPojazdu>> stany;
    stany.clear();
    const TDateTime teraz = velmo::now();
    TStanFlotyLogika::TUslugi u;
    // Empty, because the drivers are put into the logic's list directly further down.
    u.stanyKierowcow = [] { return std::vector<TRekSumaTacho>(); };
    u.kierowcyWPojezdzie = [](std::int32_t) { return std::pair<std::int32_t, std::int32_t>{}; };
    u.ostatniePomiary = [] { return std::vector<TBlokDanych>(); };
    u.ogonyWczytane = [] { return true; };
    u.odswiezOgony = [] {};
    TWierszePojazdowStanu::TUslugi w;
    w.nazwaKategorii = [](std::int32_t id) {
        static const char *const k[] = {"Ciężarowe", "Dostawcze", "Poznań", "Warszawa"};
        return QString::fromUtf8(k[std::clamp(id, 0, 3)]);
    };
    w.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t k) {
        static const char *const n[] = {"", "Kowalski Jan T", "NowakPiotr", "Wiśniewska Anna",
                                        "Zieliński Marek T"};
        return QString::fromUtf8(n[std::clamp(k, 0, 4)]);
    };
    w.wlaczOdpytywanie = [] {};
    w.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
        for (const auto &s : stany)
            if (s->IdPojazdu == id)
                return s.get();
        return nullptr;
    };
    w.nazwyObszarow = [](double, double) { return QString(); };
    w.adres = [](double, double) { return QString(); };
    w.stanPaliwa = [](std::int32_t, double, TDateTime) { return -1.0; };
    w.alarmyWejscWirtualnych = [](std::int32_t, std::uint32_t,
                                  std::vector<TRekKomunikatDoWyswietlenia> &) {};
    w.baza = [] { return nullptr; };
    w.ogonyWczytane = [] { return true; };
    w.dlugoscOgona = [] { return 24; };
    auto l = std::make_unique<TStanFlotyLogika>(u, w);
    static const char *const nazwy[] = {"WZ 4711A", "PO 2210K", "DW 8831C", "KR 1205P",
                                        "GD 7702M"};
    static const char *const miejsca[] = {"Baza Poznań; Parking", "Warszawa, Aleje Jerozolimskie 12",
                                          "Wrocław, Legnicka 40", "", "Gdańsk, Port"};
    std::vector<TDanePojazdu> pojazdy;
    for (int i = 0; i < 5; ++i) {
        TDanePojazdu p;
        p.Id = i + 1;
        p.SN = 1000 + i;
        p.Nazwa = QString::fromLatin1(nazwy[i]);
        // Indexes into the category names above: vehicle 1 gets Ciężarowe twice, Poznań and
        // Warszawa, vehicle 2 gets Dostawcze twice and Warszawa twice.
        p.Kategorie = {i % 2, i % 2, 2 + i % 2, 3};
        p.KSY27 = i == 2 ? 25 : 1500;
        p.K3EX = i == 2 ? 1 << 13 : 0;
        pojazdy.push_back(p);
    }
    l->FormCreate(pojazdy);
    for (int i = 0; i < 5; ++i) {
        auto e = std::make_unique<TStanPojazdu>();
        e->IdPojazdu = i + 1;
        e->SN = 1000 + i;
        TRekZdarzenieStare &s = e->Stan;
        s.UstawIdZdarzenia(i + 1);
        s.UstawCzasOdbioru(teraz - (i + 1) / 1440.0);
        s.UstawStan2(std::uint8_t(i == 3 ? 2 : (i == 4 ? 3 : 1)));
        s.UstawPredkosc(std::uint8_t(i == 1 ? 0 : 60 + 7 * i));
        s.UstawOBR(i == 1 ? 0 : 1400 + 50 * i);
        s.UstawLL(120000 + 3571 * i);
        s.UstawPaliwoBDZ(150 + 40 * i);
        s.zapisz<std::int32_t>(148, i == 0 ? 4 : 255);
        s.zapisz<std::int32_t>(172, i == 0 ? 21 : 255);
        s.zapisz<std::int32_t>(166, 30000 + 90 * i);
        s.zapisz<std::int16_t>(144, std::int16_t(i < 4 ? i + 1 : 0));
        s.UstawIDD(i < 4 ? i + 1 : 0);
        s.UstawWejscia(1);
        for (int k = 0; k < 12; ++k) {
            TRekZdarzenieLite p;
            // Twelve points 20 minutes apart, oldest first: k = 0 lies 240 minutes back and k = 11
            // lies 20 minutes back.
            p.UstawCzas(teraz - (12 - k) * 20 / 1440.0);
            p.UstawWejscia(1);
            // The speed drops to 0 at the end of the tail: the first vehicle has nine points at 55
            // and three at 0, the third eleven and one.
            p.UstawPredkosc(std::uint8_t(k < 9 + i % 3 ? 55 : 0));
            p.UstawFlagi(1);
            p.UstawLL(120000 + 3571 * i - 12 + k * (2 + i));
            e->OgonPozycji.push_back(p);
        }
        l->NowyStanPojazdu(i + 1, *e);
        l->Pojazdy.Wiersz(i).Lokalizacja = QString::fromUtf8(miejsca[i]);
        l->Pojazdy.Wiersz(i).LokalizacjaUstalona = true;
        stany.push_back(std::move(e));
    }
    // Waits for the end of the loop, when the lookup can find all five states with their full
    // tails.
    l->Pojazdy.WartosciOgonow(true);
    struct K
    {
        const char *imie, *nazwisko;
        int czynnosc, akt, dwa, poprzedni, ciagla, rest, ext;
    } const kierowcy[] = {
            {"Kowalski", "Jan", 3, 95, 4410, 2710, 95, 2820, 1},
            {"Nowak", "Piotr", 2, 25, 3120, 3400, 180, 2700, 0},
            {"Wiśniewska", "Anna", 0, 40, 5100, 2800, 290, 3000, 2},
            {"Zieliński", "Marek", 1, 0, 1900, 1600, 0, 2580, 0},
    };
    for (int i = 0; i < 4; ++i) {
        auto d = std::make_unique<TDriverInfo>();
        const K &k = kierowcy[i];
        d->IdKierowcy = i + 1;
        d->Imie = QString::fromUtf8(k.imie);
        d->Nazwisko = QString::fromUtf8(k.nazwisko);
        d->IdPojazdu = i + 1;
        d->NazwaPojazdu = QString::fromLatin1(nazwy[i]);
        d->Zalogowany = i < 3;
        d->Czynnosc = k.czynnosc;
        d->DlugoscCzynnosci = k.akt;
        d->JazdaDwochTygodni = k.dwa;
        d->JazdaCiagla = k.ciagla;
        // Counts down from 270 and may go below zero: 95 leaves 175, while the third driver's 290
        // gives -20.
        d->JazdaCiaglaPozostalo = 270 - k.ciagla;
        d->CiaglaZPomiaru = i < 3; // the fourth drives a van without a driver logger
        // floor() cuts the time to midnight; the drivers start at 6:00, 6:30, 7:00 and 7:30.
        d->StartDnia = std::floor(teraz) + (6 + i * 0.5) / 24;
        // Minutes turned into fractions of a day: 200 minutes for the first driver, 305 for the
        // fourth.
        d->Jazda = (200 + 35 * i) / 1440.0;
        d->Praca = (45 + 10 * i) / 1440.0;
        d->Odpoczynek = (50 + 5 * i) / 1440.0;
        d->Dyspozycyjnosc = (i * 12) / 1440.0;
        d->OstatniKontakt = teraz - (i + 1) / 1440.0;
        d->Lokalizacja = QString::fromUtf8(miejsca[i]);
        // The name before :: is looked up among namespaces and types, so the local array kierowcy
        // does not hide the namespace. The rest figure is widened to 64 bits before it is
        // multiplied by 60, 2710 giving 162600.
        kierowcy::ZapiszAnalize(*d, {i + 1, std::floor(teraz) - 4 - i * 0.25,
                                     std::int64_t(k.rest) * 60, k.ext, k.poprzedni});
        l->Kierowcy.push_back(std::move(d));
    }
    auto *okno = new TONW_StanFloty(nullptr, std::move(l));
    okno->Logika().FormShow();
    okno->Logika().Pojazdy.WartosciOgonow(true);
    // The drivers went into the logic's list directly, not through the model, so it is refreshed
    // before the picture.
    okno->ModelKierowcow().odswiez();
    okno->Strony()->setCurrentIndex(strona);
    okno->resize(1280, 330);
    return okno;
}

} // namespace

void registerFleetStateShots()
{
    registerShot(QStringLiteral("TONW_StanFloty_Pojazdy"), [] { return stanFloty(0); });
    registerShot(QStringLiteral("TONW_StanFloty_Kierowcy"), [] { return stanFloty(1); });
    registerShot(QStringLiteral("TOSledzenieTabela_Opcje"), [] {
        auto *w = new TOSledzenieTabela_Opcje();
        // The constructor has loaded the options file; setting both controls here makes the
        // picture independent of what it holds.
        w->rb24h->setChecked(true);
        w->eKatPodzialu->setCurrentIndex(1);
        return w;
    });
}

} // namespace velmo
