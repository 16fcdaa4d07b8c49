/*
 * Builds two map preview windows from fixed sample data and registers each as a named shot. Each
 * builder makes its records, hands the window callbacks that read them by number, sets zoom and
 * centre, and then draws through narysuj. The records sit behind shared pointers captured by those
 * callbacks, so they outlive the builder that made them. Zoom and centre must be set before
 * narysuj runs, because it writes tiles for the view the map has at that moment.
 */
#include "app/PodgladPrzejazdowShot.h"

#include "app/MapaObszarowShot.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/trips/EV_PrzejazdyKomorki.h"
#include "reporting/trips/EV_PrzejazdyPodsumowanie.h"
#include "reporting/ui/trips/EV_Przej_PokazNaMapie.h"

#include <QApplication>

#include <memory>

namespace velmo {

namespace {

// The map drawn with the stand-in's tiles of its view: drawn once to know the tiles, the tiles
// written, drawn again.
void narysuj(TOknoPodgladu &okno)
{
    // Showing the window and processing its events lets the layout settle first, so the tiles are
    // worked out for the map's real size.
    okno.show();
    QApplication::processEvents();
    TMapaWektorowa_MapaLogika &m = okno.Mapa->Logika();
    const QString folder = programFolder() + QStringLiteral("cacheT/");
    m.Mapa().UstawFolderKafli(folder);
    m.Rysuj(true);
    zapiszKafleWidoku(m.Mapa(), folder);
    m.Rysuj(true);
    okno.Im1->update();
}

// Stop places of a van's day in Warsaw.
QWidget *miejscaPostojow()
{
    namespace P = EV_PrzejazdyPodsumowanie;
    auto miejsca = std::make_shared<P::TMiejscaPostojow>();
    struct M
    {
        double szer, dl;
        const char *adres;
        int postoje, zatrzymania, minuty;
    };
    const M m[] = {{52.2297, 21.0122, "Warszawa, Marszałkowska 104", 3, 1, 95},
                   {52.2401, 21.0511, "Warszawa, Targowa 72", 2, 0, 48},
                   {52.2050, 21.0340, "Warszawa, Puławska 145", 1, 2, 22},
                   {52.2180, 20.9850, "Warszawa, Grójecka 208", 1, 0, 35}};
    for (const M &x : m) {
        P::TRekPostojMiejsce p;
        p.Szerokosc = x.szer;
        p.Dlugosc = x.dl;
        p.Adres = QString::fromUtf8(x.adres);
        p.Postoje = x.postoje;
        p.Zatrzymania = x.zatrzymania;
        // Durations are stored as fractions of a day: 95 minutes become 95 / 1440, about 0.066. A
        // halt has no length of its own in the table and counts as 4 minutes, so two halts give 8
        // / 1440.
        p.CzasPostojow = x.minuty / 1440.0;
        p.CzasZatrzyman = x.zatrzymania * 4 / 1440.0;
        miejsca->Miejsca.push_back(p);
    }
    auto *okno = new TOPokazNaMapie;
    okno->resize(1100, 620);
    // Each callback holds its own copy of the shared pointer, which keeps the list alive after
    // this function returns. The position callback gives longitude first, then latitude, the
    // reverse of the table above.
    okno->UstawRekordy(
            int(miejsca->Miejsca.size()),
            [miejsca](int i, double &dl, double &szer) {
                dl = miejsca->Miejsca[std::size_t(i)].Dlugosc;
                szer = miejsca->Miejsca[std::size_t(i)].Szerokosc;
            },
            [miejsca](int i) {
                return PodgladNaMapie::TEtykieta{miejsca->Etykieta(i), kolorRGB(255, 251, 240),
                                                 kKolorCzarny};
            },
            [miejsca](int k, int w, TKomorkaDruku &c) { c = miejsca->Tekst(k, w); }, 5);
    okno->Mapa->Logika().Poziom = 11;
    okno->Mapa->Logika().SrodekSzer = 52.222;
    okno->Mapa->Logika().SrodekDl = 21.02;
    narysuj(*okno);
    return okno;
}

// Rows of the trips report: drives, stops and a refuelling across Warsaw.
QWidget *wierszeRaportu()
{
    namespace W = EV_PrzejazdyWiersze;
    namespace K = EV_PrzejazdyKomorki;
    auto rows = std::make_shared<ListaWierszy>();
    // Whole-day part of each time below. A start at 7:05 is minute 425, stored as dzien + 425 /
    // 1440, about dzien + 0.295.
    const double dzien = 46092;
    struct R
    {
        std::int32_t rodzaj;
        int od, doM;
        double szer, dl;
    };
    const R r[] = {{W::Jazda, 7 * 60 + 5, 7 * 60 + 31, 52.2297, 21.0122},
                   {W::Postoj, 7 * 60 + 31, 8 * 60 + 20, 52.2401, 21.0511},
                   {W::Jazda, 8 * 60 + 20, 8 * 60 + 44, 52.2401, 21.0511},
                   {W::Tankowanie, 8 * 60 + 44, 0, 52.2050, 21.0340},
                   {W::Postoj, 8 * 60 + 44, 9 * 60 + 30, 52.2050, 21.0340},
                   {W::Jazda, 9 * 60 + 30, 9 * 60 + 52, 52.2050, 21.0340},
                   {W::Postoj, 9 * 60 + 52, 11 * 60 + 5, 52.2180, 20.9850}};
    TRekKoloryPrzej kolory;
    EV_Przej_OpcjeKol::Domyslne(kolory);
    std::vector<const TRekEkran *> rekordy;
    for (const R &x : r) {
        auto w = std::make_unique<TRekEkran>();
        w->Rodzaj = x.rodzaj;
        w->Start.UstawCzas(dzien + x.od / 1440.0);
        // An end minute of 0 means that the row has no end: the refuelling keeps Koniec as
        // constructed.
        if (x.doM)
            w->Koniec.UstawCzas(dzien + x.doM / 1440.0);
        w->Start.UstawSzerokosc(x.szer);
        w->Start.UstawDlugosc(x.dl);
        if (x.rodzaj == W::Tankowanie)
            w->Start.UstawZmianaPaliwa(48.5);
        const int para = W::ParaKolorow(x.rodzaj);
        w->Tlo = kolory.pary[std::size_t(para)].tlo;
        w->KolorTekstu = kolory.pary[std::size_t(para)].napis;
        // The raw pointer is taken before the move. Moving the unique_ptr hands over ownership but
        // leaves the object where it is, so the pointer stays valid as long as rows does.
        rekordy.push_back(w.get());
        rows->push_back(std::move(w));
    }
    auto *okno = new TOEV_Przej_PokazNaMapie;
    okno->resize(1100, 620);
    // the rows live as long as the window's cell function holds them
    okno->UstawWiersze(
            rekordy,
            [rows](int klucz, int wiersz, TKomorkaDruku &k) {
                // Row numbers start at 1, so row 1 reads element 0 and row 7 the last one. Row 0
                // leaves w null and still goes to TekstKomorki, while a number past the end
                // returns early and leaves the cell untouched.
                const TRekEkran *w = wiersz >= 1 && std::size_t(wiersz) <= rows->size()
                                             ? (*rows)[std::size_t(wiersz - 1)].get()
                                             : nullptr;
                if (wiersz >= 1 && !w)
                    return;
                const K::TKomorka c = K::TekstKomorki(klucz, w, K::TKontekst{});
                k.Tekst = c.Tekst;
                k.Tlo = c.Tlo;
                k.Kolor = c.KolorTekstu;
            },
            {K::Opis, K::Poczatek, K::Czas}, 0);
    okno->Mapa->Logika().Poziom = 11;
    okno->Mapa->Logika().SrodekSzer = 52.222;
    okno->Mapa->Logika().SrodekDl = 21.02;
    narysuj(*okno);
    return okno;
}

} // namespace

void registerTripsPreviewShots()
{
    registerShot(QStringLiteral("TOPokazNaMapie_MiejscaPostojow"), [] { return miejscaPostojow(); });
    registerShot(QStringLiteral("TOEV_Przej_PokazNaMapie"), [] { return wierszeRaportu(); });
}

} // namespace velmo
