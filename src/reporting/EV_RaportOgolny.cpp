#include "reporting/EV_RaportOgolny.h"

#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/ObliczPodsumowanie.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Korytarze.h"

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
    : Korytarze(std::make_unique<TOBXML_Korytarze>())
{
    EV_ROgol_OpcjeKol::KoloryDomyslne(Kolory);
}

TRaport::~TRaport() = default;

void TRaport::PrzygotujRun(std::int32_t idPojazdu, std::int32_t sn)
{
    IdPojazdu = idPojazdu;
    Ustawienia = UstawieniaPojazdu(idPojazdu);
    WczytajKorytarze();
    // no vehicle: the run stops at its checks, so nothing is asked of the server for SN 0
    Limity = idPojazdu >= 0 ? WczytajLimityPojazdu(sn) : TLimitySerwera{};
}

void TRaport::WczytajFakturyPaliwa(std::int32_t sn, TDateTime od, TDateTime doKonca)
{
    ZwolnijFakturyPaliwa();
    TOBXML_FakTank tabela;
    tabela.Wczytaj();
    std::vector<TRekBXML_FakTank *> lista;
    tabela.FakturyPojazduWOkresie(sn, lista, od, doKonca);
    Faktury.reserve(lista.size());
    for (const TRekBXML_FakTank *f : lista)
        Faktury.push_back({f->DATA, f->I_L, f->I_LS});
}

void TRaport::WczytajKorytarze()
{
    Korytarze->WczytajZProstokatami();
}

QString TRaport::NazwaKorytarzaLubDrogi(std::int32_t id) const
{
    return EV_RaportOgolny::NazwaKorytarzaLubDrogi(Korytarze.get(), id);
}

std::pair<velmo::TColor, velmo::TColor> TRaport::KolorKorytarza(std::int32_t id) const
{
    return EV_RaportOgolny::KolorKorytarza(Korytarze.get(), id);
}

bool TRaport::UzupelnijDanymiZZagranicy(TParametryRun &p)
{
    const TPoczatekLuki luka = PoczatekLuki(Wiersze.Widoczne, p.Do);
    if (!luka.Dalej)
        return false;
    const std::int32_t tryb = OCacheDanychB ? OCacheDanychB->PojazdKST6Tryb(p.IdPojazdu) : 0;
    if (tryb < 1 || tryb > 3)
        return false;
    TRekZdarzenieStare wczesniejsze, pozniejsze;
    if (!PobierzDwaZdarzenia(p.IdPojazdu, wczesniejsze, pozniejsze, p.Od, p.Do))
        return false;
    const velmo::DevicePosition pozycja{pozniejsze.DlugoscDDMM(), pozniejsze.DlugoscUlamek(),
                                        pozniejsze.SzerokoscDDMM(), pozniejsze.SzerokoscUlamek()};
    if (Robocze::CzyPunktWObrysie1(pozycja))
        return false;
    UzupelnijPodsumowanie(Podsumowanie, luka.Poczatek, wczesniejsze, pozniejsze);
    Zagranica = true;
    if (!(oglowny && oglowny->TrybAutoRaporty)) {
        p.Do = pozniejsze.Czas();
        p.KoniecZmieniony = true;
        Robocze::KomunikatOkna(0, 0, KomunikatZagranica(pozniejsze.Czas()),
                               QStringLiteral("Uwaga"));
    }
    return true;
}

bool TRaport::SprawdzDopasowanieOkresu(TDateTime od, TDateTime doKonca)
{
    if (!CzyNiedopasowanyOkres(od, doKonca, Podsumowanie.Poczatek(), Podsumowanie.Koniec(),
                               Opcje.Rekord.liczba(TRekOpcjeROgol::NiedopOkrMinOkr),
                               Opcje.Rekord.liczba(TRekOpcjeROgol::NiedopOkrMaxRozb)))
        return false;
    if (!Opcje.Rekord.przelacznik(TRekOpcjeROgol::NiedopOkrAutoWykryw))
        return false;
    return Robocze::Potwierdz(kPytanieDopasowania);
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
    Zagranica = false;
    CalyOkres = false;
    LokalizacjeWyznaczone = false;
    TrybWidokuPodsumowania = 0;
}

bool TRaport::Oblicz(TParametryRun &p)
{
    const auto etap = [&p](int e) {
        if (p.Postep)
            p.Postep(e);
    };
    Wyczysc();
    p.KoniecZmieniony = false;
    p.WymusDopasowanie = false;
    try {
        WczytajFakturyPaliwa(p.SN, p.Od, p.Do);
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

        TPolaWyboru pola = p.Pola ? *p.Pola : TPolaWyboru{};
        pola.Przelicz = p.Przelicz;
        pola.Automatycznie = p.Automatycznie;
        const TDecyzjaRunu decyzja
                = PoOdczycie(pola, p.NiePrzeliczajOstatniejDoby, p.BezCacheMetadanych);
        if (p.Pola)
            *p.Pola = pola;
        EVObliczenia::OznaczPierwszeZdarzenie(Odczyt.Zdarzenia);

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
        CalyOkres = true;
        if (!Odczyt.Zdarzenia.empty()) {
            EVObliczenia::TObliczeniaZdarzen obliczenia(
                    Odczyt.Zdarzenia, EVObliczenia::TUstawieniaPojazdu::Odczytaj(OCacheDanychB, sn));
            EVObliczenia::TOpcjeObliczen opcje;
            opcje.Zrodlo = zrodlo;
            obliczenia.PodsumowanieOkresu(p.Od, p.Do, opcje, Podsumowanie);
        }
        CalyOkres = false;
        if (decyzja.SprawdzZagranice)
            UzupelnijDanymiZZagranicy(p);
        if (!decyzja.BylPrzelicz)
            p.WymusDopasowanie = SprawdzDopasowanieOkresu(p.Od, p.Do);
        etap(EtapKoniec);
        return true;
    } catch (const std::exception &e) {
        CalyOkres = false;
        ::TraceAutoRP(QStringLiteral("EVRaportOgol excpt: ") + QString::fromUtf8(e.what()));
    }
    etap(EtapKoniec);
    return false;
}

} // namespace EV_RaportOgolny
