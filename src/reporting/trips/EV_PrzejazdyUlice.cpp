#include "reporting/trips/EV_PrzejazdyUlice.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "events/DostepBDZ.h"
#include "maps/Obsl_Obszary.h"
#include "reporting/episodes/Obsl_ZmianyObszarow.h"
#include "reporting/operation/EV_ROgol_Przejazdy.h"

#include <memory>

namespace EV_PrzejazdyUlice {

namespace W = EV_PrzejazdyWiersze;

namespace {

inline constexpr int kDlugoscLokalizacji = 180;
inline constexpr int kDlugoscNazwy = 40;

std::unique_ptr<TRekEkran> nowyWiersz(std::int32_t rodzaj, TDateTime start,
                                      const TRekKoloryPrzej &kolory, std::int32_t sn)
{
    auto w = std::make_unique<TRekEkran>();
    w->Rodzaj = rodzaj;
    w->Start.UstawCzas(start);
    w->Start.UstawSN(sn);
    w->SNPojazdu = sn;
    const int para = W::ParaKolorow(rodzaj);
    if (para >= 0) {
        const TParaKolorow &k = kolory.pary[std::size_t(para)];
        w->Tlo = k.tlo;
        w->KolorTekstu = k.napis;
    }
    return w;
}

} // namespace

void UsunWiersze(ListaWierszy &rows, std::int32_t rodzaj, TDateTime start, TDateTime koniec)
{
    std::size_t zapis = 0, i = 0;
    for (; i < rows.size(); ++i) {
        const double t = rows[i]->CzasStartu();
        if (t > koniec)
            break;
        if (rows[i]->Rodzaj == rodzaj && t >= start)
            continue;
        if (zapis != i)
            rows[zapis] = std::move(rows[i]);
        ++zapis;
    }
    // one pass, the rows after the stretch moved up together
    if (zapis != i) {
        for (; i < rows.size(); ++i)
            rows[zapis++] = std::move(rows[i]);
        rows.resize(zapis);
    }
}

void WstawPrzejazdy(ListaWierszy &rows, const std::vector<velmo::TPrzejazdUlica> &przejazdy,
                    TDateTime start, TDateTime koniec, const TRekKoloryPrzej &kolory,
                    std::int32_t snPojazdu)
{
    UsunWiersze(rows, W::PrzejazdUlica, start, koniec);
    for (std::size_t i = 0; i < przejazdy.size(); ++i) {
        auto w = nowyWiersz(W::PrzejazdUlica, przejazdy[i].Czas, kolory, snPojazdu);
        w->Lokalizacja = EV_ROgol_Przejazdy::TekstLokalizacji(przejazdy[i])
                                 .left(kDlugoscLokalizacji);
        if (i + 1 < przejazdy.size())
            w->Koniec.UstawCzas(przejazdy[i + 1].Czas);
        W::WstawWiersz(rows, std::move(w));
    }
}

void WstawObszaryLokalne(ListaWierszy &rows, const std::vector<TZmiana> &zmiany, TDateTime start,
                         TDateTime koniec, bool minPobyty, const TRekKoloryPrzej &kolory,
                         std::int32_t snPojazdu)
{
    UsunWiersze(rows, W::ObszarLokalny, start, koniec);
    for (std::size_t i = 0; i < zmiany.size(); ++i) {
        const TZmiana &z = zmiany[i];
        if (z.IdObszaru <= 0)
            continue;
        const bool maKoniec = i + 1 < zmiany.size();
        if (minPobyty && maKoniec && z.MinPobyt > 0
            && z.MinPobyt >= std::int32_t(Robocze::RoznicaMinut(zmiany[i + 1].Czas - z.Czas)))
            continue;
        auto w = nowyWiersz(W::ObszarLokalny, z.Czas, kolory, snPojazdu);
        w->Nazwa = z.Nazwa.left(kDlugoscNazwy);
        w->Lokalizacja = QString(z.Tekst1 + u' ' + z.Tekst2).left(kDlugoscLokalizacji);
        w->Start.UstawSzerokosc(z.Szerokosc);
        w->Start.UstawDlugosc(z.Dlugosc);
        if (maKoniec)
            w->Koniec.UstawCzas(zmiany[i + 1].Czas);
        W::WstawWiersz(rows, std::move(w));
    }
}

namespace {

std::vector<TRekZdarzenieStare> pozycje(std::int32_t idPojazdu, TDateTime start, TDateTime koniec)
{
    TODostepBDZ dostep;
    dostep.IdPojazdu = idPojazdu;
    dostep.Od = start;
    dostep.Do = koniec;
    dostep.PobierzZdarzenia(1, true);
    return std::move(dostep.Zdarzenia);
}

} // namespace

bool WyznaczUlice(ListaWierszy &rows, std::int32_t idPojazdu, std::int32_t snPojazdu,
                  TDateTime start, TDateTime koniec, const TRekKoloryPrzej &kolory)
{
    const auto dekoder = velmo::dekoderTrasy(EV_ROgol_Przejazdy::ZrodloAdresow());
    if (!dekoder)
        return false;
    const std::vector<TRekZdarzenieStare> p = pozycje(idPojazdu, start, koniec);
    WstawPrzejazdy(rows, dekoder->DekodujTrase(idPojazdu, p), start, koniec, kolory, snPojazdu);
    return true;
}

void WyznaczObszaryLokalne(ListaWierszy &rows, std::int32_t idPojazdu, std::int32_t snPojazdu,
                           TDateTime start, TDateTime koniec, bool minPobyty,
                           const TRekKoloryPrzej &kolory)
{
    const std::vector<TRekZdarzenieStare> p = pozycje(idPojazdu, start, koniec);
    TOObsl_ZmianyObszarow detektor;
    detektor.Obszary().WczytajObszary(true);
    detektor.Pozycje = &p;
    detektor.WyczyscZmiany();
    detektor.WyznaczZmiany();
    std::vector<TZmiana> zmiany;
    zmiany.reserve(detektor.Zmiany.size());
    for (const TRekDetekcjaObszarow &d : detektor.Zmiany) {
        TZmiana z;
        if (d.Pozycja) {
            z.Czas = d.Pozycja->Czas();
            z.Szerokosc = Robocze::DDMMNaStopnie(d.Pozycja->SzerokoscDDMM(),
                                                 d.Pozycja->SzerokoscUlamek());
            z.Dlugosc = Robocze::DDMMNaStopnie(d.Pozycja->DlugoscDDMM(),
                                               d.Pozycja->DlugoscUlamek());
        }
        z.IdObszaru = d.IdObszaru;
        z.Nazwa = d.Nazwa;
        z.Tekst1 = d.Tekst1;
        z.Tekst2 = d.Tekst2;
        z.MinPobyt = d.MinPobyt;
        zmiany.push_back(std::move(z));
    }
    WstawObszaryLokalne(rows, zmiany, start, koniec, minPobyty, kolory, snPojazdu);
}

} // namespace EV_PrzejazdyUlice
