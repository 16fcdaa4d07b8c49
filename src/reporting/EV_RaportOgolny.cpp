#include "reporting/EV_RaportOgolny.h"

#include "core/Logi.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "events/ObliczPodsumowanie.h"
#include "reporting/EV_ROgol_Silnik.h"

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
    PrzygotujWyborKolumn();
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
    wyczyscPodsumowania();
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
        przygotujWejscia(p);

        etap(EtapWidoczne);
        Wiersze.WybierzWidoczneWiersze(std::floor(p.Od), std::floor(p.Do));

        etap(EtapPodsumowanie);
        podsumujOkres(p);
        okreslDostepneDane(p);
        BudujWierszePodsumowania();
        etap(EtapKoniec);
        return true;
    } catch (const std::exception &e) {
        ::TraceAutoRP(QStringLiteral("EVRaportOgol excpt: ") + QString::fromUtf8(e.what()));
    }
    etap(EtapKoniec);
    return false;
}

// --- the summary page -------------------------------------------------------------------------

const QStringList &KatalogKolumnPodsumowania()
{
    static const QStringList kKatalog = {
            QStringLiteral("Czas"),
            QStringLiteral("Czas jazdy"),
            QStringLiteral("Czas w kraju"),
            QStringLiteral("Czas za granicą"),
            QStringLiteral("Dystans"),
            QStringLiteral("Paliwo początkowe"),
            QStringLiteral("Paliwo końcowe"),
            QStringLiteral("Zużycie"),
            QStringLiteral("Średnie zużycie"),
            QStringLiteral("Zatankowano"),
            QStringLiteral("Ubyło"),
            QStringLiteral("Tankowania"),
            QStringLiteral("Ubytki"),
            QStringLiteral("Prędkość maksymalna"),
            QStringLiteral("Prędkość średnia"),
            QStringLiteral("Ilość przekroczenia prędkości"),
            QStringLiteral("Obroty maksymalne"),
            QStringLiteral("Ilość przekroczenia obrotów"),
            QStringLiteral("Ilość zaników zasilania"),
            QStringLiteral("Jakość GPS"),
            QStringLiteral("Zużycie (can)"),
            QStringLiteral("Średnie zużycie (can)"),
            QStringLiteral("Jazda dobowa"),
            QStringLiteral("Jazda / postoj"),
            QStringLiteral("Skoki licznika km"),
            QStringLiteral("Skoki licznika paliwa"),
            QStringLiteral("Ilość danych"),
            QStringLiteral("Alarmy temperatury"),
            QStringLiteral("Praca: Start"),
            QStringLiteral("Praca: Stop"),
            QStringLiteral("Czas pracy na postoju"),
            QStringLiteral("Łączny koszt paliwa"),
            QStringLiteral("Średni koszt"),
            QStringLiteral("Zużycie na postoju"),
            QStringLiteral("Zużycie całościowe"),
            QStringLiteral("Norma zużycia"),
            QStringLiteral("Oszczędność"),
            QStringLiteral("Emisja CO2"),
            QStringLiteral("Progi jazdy"),
            QStringLiteral("Początkowy i końcowy licznik kilometrów"),
            QStringLiteral("Czasy obrotów jałowych / roboczych"),
            QStringLiteral("Zużycie na obrotach jałowych / roboczych"),
            QStringLiteral("Motogodziny"),
    };
    return kKatalog;
}

void TRaport::PrzygotujWyborKolumn()
{
    WyborKolumn.NazwaPliku = QString::fromLatin1(kPlikWyboruKolumn);
    WyborKolumn.Wyczysc();
    for (const QString &nazwa : KatalogKolumnPodsumowania())
        WyborKolumn.DodajKolumne(Robocze::TekstUI(nazwa));
    WyborKolumn.Wczytaj();
}

void TRaport::wyczyscPodsumowania()
{
    EVObliczenia::ZerujPodsumowanie(Podsumowanie);
    EVObliczenia::ZwolnijPodsumowania(PodsumowaniaOkresow);
    Zaznaczenie = {-1, -1};
    PoczatekPodsumowania = KoniecPodsumowania = 0;
    DostepneDane = {};
    WierszePodsumowania = {};
    WierszeWejsc = {};
}

void TRaport::przygotujWejscia(const TParametryRun &p)
{
    UstawieniaPojazdu = EV_ROgol_KomorkiPodsumowania::TUstawieniaPojazduRaportu::Odczytaj(
            OCacheDanychB, p.IdPojazdu);
    NazwyWejsc = OCacheDanychB && p.IdPojazdu >= 0 ? OCacheDanychB->OpisyWejscPojazdu(p.IdPojazdu)
                                                   : TOCacheDanychB::DomyslneOpisyWejsc();
    NumerWebasto = EV_ROgol_Podsumowanie::NumerWejsciaWebasto(NazwyWejsc);
    NumerAgregat = EV_ROgol_Podsumowanie::NumerWejsciaAgregat(NazwyWejsc);
    EV_ROgol_Podsumowanie::PrzygotujWejscia(Wiersze, NazwyWejsc, p.Ikona);
    BudujWierszeWejsc();
}

void TRaport::podsumujOkres(const TParametryRun &p)
{
    // The whole period of the controls for the summary; the per-period summaries and the
    // invoices over the rows that bound it.
    Zaznaczenie = EV_ROgol_Przedzial::ZakresZaznaczenia(Wiersze.Widoczne, p.Do, p.Od);
    if (!EV_ROgol_Przedzial::ZakresPoprawny(Zaznaczenie, Wiersze.Widoczne.size()))
        return;
    TSilnikPodsumowanRaportu silnik(Odczyt, OCacheDanychB);
    EV_ROgol_Przedzial::TParametryPrzedzialu pp;
    pp.CalyOkres = true;
    pp.OkresOd = p.Od;
    pp.OkresDo = p.Do;
    pp.Opcje = &Opcje.Rekord;
    pp.TP1 = UstawieniaPojazdu.TP1;
    pp.Faktury = &Faktury;
    const auto &w = Wiersze.Widoczne;
    const EV_ROgol_Przedzial::TWynikPrzedzialu wynik = EV_ROgol_Przedzial::PodsumujPrzedzial(
            silnik, Odczyt, Podsumowanie, PodsumowaniaOkresow,
            w[static_cast<size_t>(Zaznaczenie.second)]->Czas,
            w[static_cast<size_t>(Zaznaczenie.first)]->Czas, pp);
    PoczatekPodsumowania = wynik.Poczatek;
    KoniecPodsumowania = wynik.Koniec;
}

void TRaport::okreslDostepneDane(const TParametryRun &p)
{
    DostepneDane = EV_ROgol_Podsumowanie::OkreslDostepneDane(Odczyt.Zdarzenia);
    DostepneDane.Faktury = !Faktury.empty();
    DostepneDane.Agregat = EV_ROgol_Podsumowanie::DaneAgregatu(NazwyWejsc, Odczyt.Zdarzenia);
    if (p.IdPojazdu >= 0 && OCacheDanychB) {
        if ((UstawieniaPojazdu.KSY2 >> 10) & 1)
            DostepneDane.Paliwo = false;
        bool enabled = false, second = false;
        std::int32_t small1 = 0, small2 = 0;
        double factor = 0;
        DostepneDane.PaliwoCAN
                = OCacheDanychB->PojazdKSY21(p.IdPojazdu, enabled, second, small1, small2, factor);
    }
}

void TRaport::BudujWierszePodsumowania()
{
    EV_ROgol_Podsumowanie::TKontekstPodsumowania ctx;
    ctx.Dane = &DostepneDane;
    ctx.Opcje = &Opcje.Rekord;
    ctx.KSY12 = UstawieniaPojazdu.KSY12();
    ctx.KSY2 = UstawieniaPojazdu.KSY2;
    ctx.PracaNaPostoju = (UstawieniaPojazdu.KSY2 >> 8) & 1;
    ctx.NumerWebasto = NumerWebasto;
    ctx.NumerAgregat = NumerAgregat;
    ctx.Widoczny = [this](int key) { return WyborKolumn.CzyWidoczna(key); };
    std::vector<EV_ROgol_Podsumowanie::TKodZdarzenia> kody
            = EV_ROgol_Przedzial::KodyZdarzen(Podsumowanie);
    ctx.Kody = &kody;
    WierszePodsumowania.BudujWierszePodsumowania(ctx);
    EV_ROgol_Przedzial::ZapiszNazwyKodow(Podsumowanie, kody);
}

void TRaport::BudujWierszeWejsc()
{
    WierszeWejsc.BudujWierszeWejsc(NazwyWejsc,
                                   [this](int j) { return Opcje.Rekord.liniaWejscia(j); });
}

const TRekEV_PodsumowanieOgolne *TRaport::PodsumowanieOkresu(int wiersz) const
{
    if (wiersz == 1)
        return &Podsumowanie;
    if (wiersz >= 2 && static_cast<size_t>(wiersz - 2) < PodsumowaniaOkresow.size())
        return PodsumowaniaOkresow[static_cast<size_t>(wiersz - 2)].get();
    return nullptr;
}

EV_ROgol_KomorkiPodsumowania::TKontekstKomorek TRaport::KontekstKomorek(int wiersz) const
{
    EV_ROgol_KomorkiPodsumowania::TKontekstKomorek c;
    c.Podsumowanie = PodsumowanieOkresu(wiersz);
    c.PodsumowanieCalosci = &Podsumowanie;
    c.Pojazd = UstawieniaPojazdu;
    c.Dane = DostepneDane;
    c.Opisy = &NazwyWejsc;
    c.CenaPaliwa = Opcje.Rekord.liczba(TRekOpcjeROgol::KosztPaliwa);
    c.NumerWebasto = NumerWebasto;
    c.NumerAgregat = NumerAgregat;
    EV_ROgol_KomorkiPodsumowania::UstawLinieAgregatu(c, NazwyWejsc);
    return c;
}

} // namespace EV_RaportOgolny
