#include "reporting/EV_RaportOgolny.h"

#include "core/Logi.h"
#include "events/CacheDanychB.h"
#include "events/ObliczPodsumowanie.h"

#include <cmath>
#include <exception>

namespace EV_RaportOgolny {

TZadanie ZbudujZadanie(std::int32_t sn, TDateTime od, TDateTime doKonca, bool przelicz,
                       bool nieprzeliczajOstatniejDoby)
{
    TZadanie z;
    z.Pojazdy = QByteArray::number(sn);
    z.DzienOd = static_cast<std::int32_t>(velmo::dayNumber(od) - kDodatkoweDni);
    z.DzienDo = static_cast<std::int32_t>(velmo::dayNumber(doKonca));
    z.PoczatekOkresu = od;
    z.KoniecOkresu = doKonca;
    z.Tryb = nieprzeliczajOstatniejDoby ? 1 : 3;
    z.Przelicz = przelicz;
    z.Opis = QStringLiteral("Eksploatacja");
    z.Kolejka = kKolejka;
    return z;
}

QString SprawdzWybor(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca)
{
    if (idPojazdu < 0)
        return QStringLiteral("Proszę wybrać pojazd");
    if (velmo::dayNumber(doKonca) < velmo::dayNumber(od))
        return QStringLiteral("Niepoprawny zakres dat");
    return {};
}

TDateTime KoniecNieWPrzyszlosci(TDateTime doKonca, TDateTime teraz)
{
    return teraz < doKonca ? teraz : doKonca;
}

TRaport::TRaport()
{
    EV_ROgol_OpcjeKol::KoloryDomyslne(Kolory);
}

void TRaport::WczytajOpcje()
{
    Opcje.Wczytaj();
    EV_ROgol_OpcjeKol::Wczytaj(Kolory);
}

void TRaport::Wyczysc()
{
    Wiersze.WyczyscWiersze();
    Podsumowanie = TRekEV_PodsumowanieOgolne();
    LicznikNiepelny = false;
}

bool TRaport::Oblicz(TParametryRun &p)
{
    const auto etap = [&p](int e) {
        if (p.Postep)
            p.Postep(e);
    };
    Wyczysc();
    try {
        etap(EtapOdczyt);
        EV_ROgol_Odczyt::TParametryOdczytu odczyt;
        odczyt.IdPojazdu = p.IdPojazdu;
        odczyt.DodatkoweDni = kDodatkoweDni;
        odczyt.Od = p.Od;
        odczyt.Do = p.Do;
        odczyt.Przelicz = p.Przelicz;
        odczyt.Automatycznie = p.Automatycznie;
        odczyt.BezCacheMetadanych = p.BezCacheMetadanych;
        const std::int32_t sn = p.SN;
        odczyt.SNPojazdu = [sn](std::int32_t) { return sn; };
        EV_ROgol_Odczyt::WczytajIFiltrujZdarzenia(Odczyt, StanyOdczytu, Opcje, odczyt);
        p.Automatycznie = odczyt.Automatycznie;

        const int zrodlo = Opcje.ZrodloLicznika();
        for (const TRekZdarzenie &r : Odczyt.Zdarzenia) {
            if (EV_ROgol_Wiersze::LicznikZdarzenia(r, zrodlo) % 1000 != 0) {
                LicznikNiepelny = true;
                break;
            }
        }

        etap(EtapWiersze);
        TKontekstWierszy kontekst;
        kontekst.Opcje = &Opcje.Rekord;
        kontekst.Kolory = &Kolory;
        kontekst.IdPojazdu = p.IdPojazdu;
        kontekst.SN = p.SN;
        kontekst.Nazwy = p.Nazwy;
        Wiersze.BudujWierszeSzczegolow(Odczyt.Zdarzenia, kontekst);

        etap(EtapWidoczne);
        Wiersze.WybierzWidoczneWiersze(std::floor(p.Od), std::floor(p.Do));

        etap(EtapPodsumowanie);
        if (!Odczyt.Zdarzenia.empty()) {
            EVObliczenia::TObliczeniaZdarzen obliczenia(
                    Odczyt.Zdarzenia, EVObliczenia::TUstawieniaPojazdu::Odczytaj(OCacheDanychB, sn));
            EVObliczenia::TOpcjeObliczen opcje;
            opcje.Zrodlo = zrodlo;
            obliczenia.PodsumowanieOkresu(p.Od, p.Do, opcje, Podsumowanie);
        }
        etap(EtapKoniec);
        return true;
    } catch (const std::exception &e) {
        ::TraceAutoRP(QStringLiteral("EVRaportOgol excpt: ") + QString::fromUtf8(e.what()));
    }
    etap(EtapKoniec);
    return false;
}

} // namespace EV_RaportOgolny
