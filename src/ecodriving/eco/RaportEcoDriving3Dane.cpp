#include "ecodriving/eco/RaportEcoDriving3Dane.h"

#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "ecodriving/eco/PamiecOcenEco.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/ObslEcoDriving3.h"
#include "events/PasekPostepuNowy.h"
#include "tables/BXML_FakturyTank.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString bezSrednikow(QString s)
{
    s.remove(QLatin1Char(';'));
    return s;
}

void przepiszParametry(std::array<TParametrEco, TRekWybPojazd::kParametry> &cel,
                       const TRekPojazdEco3 &r)
{
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
        TParametrEco &p = cel[std::size_t(k - 1)];
        const TWskaznikEco &w = r.Wskaznik(k);
        p.Wartosc = w.Ocena;
        p.Licznik = w.Wartosc;
        p.Mianownik = w.Odniesienie;
    }
}

std::int32_t zaokraglijKlase(double x)
{
    return velmo::roundHalfEvenToInt(x);
}

} // namespace

void TKlasyTrasEco::Wyczysc()
{
    for (int i = 0; i < 5; ++i) {
        Udzial[std::size_t(i)].clear();
        Dlugosc[std::size_t(i)].clear();
        Predkosc[std::size_t(i)].clear();
    }
}

TRaportEcoDriving3Dane::~TRaportEcoDriving3Dane() = default;

TOCacheDanychB *TRaportEcoDriving3Dane::cache() const
{
    return CacheDanych ? CacheDanych : OCacheDanychB;
}

int TRaportEcoDriving3Dane::NumerWejscia(const QString &nazwa, std::int32_t idPojazdu)
{
    TOCacheDanychB *c = cache();
    const TOCacheDanychB::OpisyWejsc opisy = c ? c->OpisyWejscPojazdu(idPojazdu)
                                               : TOCacheDanychB::DomyslneOpisyWejsc();
    const std::uint8_t n = TOCacheDanychB::NumerWejscia(opisy, nazwa);
    if (n < 32)
        return n + 1;
    return TOCacheDanychB::WejsciaDomyslne(opisy) ? -1 : 0;
}

std::unique_ptr<TRekWybPojazd> TRaportEcoDriving3Dane::UtworzWierszPojazdu(std::int32_t id)
{
    auto r = std::make_unique<TRekWybPojazd>();
    r->IdPojazdu = id;
    if (TOCacheDanychB *c = cache()) {
        r->SN = c->SNPojazdu(id);
        r->Nazwa = bezSrednikow(c->NazwaPojazdu(id));
        const std::array<QString, 3> mts = c->ModelTypSilnikPojazdu(id);
        r->Model = mts[0];
        r->TypSilnik = mts[1] + QLatin1Char(' ') + mts[2];
        r->TP1 = c->PojazdTP1(id);
        r->Marka = c->MarkaPojazdu(id);
    }
    // loads the vehicle's input names into the names cache for the pages
    NumerWejscia(QStringLiteral("Hamulec nożny"), id);
    return r;
}

void TRaportEcoDriving3Dane::WyczyscWyniki(bool zachowajWiersze)
{
    LinieListy.clear();
    for (const auto &w : Wiersze) {
        w->ProcentDanych = 0;
        for (TParametrEco &p : w->Parametry)
            p.Wyczysc();
    }
    if (!zachowajWiersze)
        Wiersze.clear();
    ListaRankingu.clear();
    // the summary's charts are emptied; its pictures stay until the next scoring redraws them
    chPods.Wyczysc();
    chIlPkt.Wyczysc();
    WierszeRankingu.clear();
    Klasy.Wyczysc();
}

void TRaportEcoDriving3Dane::OdbudujWiersze()
{
    WyczyscWyniki(false);
    for (const std::int32_t id : WyborPojazdow)
        Wiersze.push_back(UtworzWierszPojazdu(id));
}

QByteArray TRaportEcoDriving3Dane::ListaSN() const
{
    QByteArray s;
    for (const auto &w : Wiersze) {
        if (!s.isEmpty())
            s += ',';
        s += QByteArray::number(w->SN);
    }
    return s;
}

TZadanieSumEco TRaportEcoDriving3Dane::ZadanieSum(TDateTime od, TDateTime do_, bool kierowcy,
                                                  bool przelicz)
{
    Od = od;
    Do = do_;
    TrybKierowcow = kierowcy;
    TZadanieSumEco z;
    z.Pojazdy = ListaSN();
    z.DzienOd = std::int32_t(velmo::dayNumber(od) - 2);
    z.DzienDo = std::int32_t(velmo::dayNumber(do_));
    z.Calkowite = true;
    z.Grupowe = kierowcy;
    z.Przelicz = przelicz;
    return z;
}

void TRaportEcoDriving3Dane::KrokPostepu()
{
    ++LicznikPostepu;
    if (LicznikPostepu % 10 != 0)
        return;
    if (Krok) {
        Krok();
        return;
    }
    if (Postep)
        Postep->KrokZOpisem(TOObslEcoDriving3::kTekstPostepu);
    QCoreApplication::processEvents();
}

std::vector<TRekSumaDzienna2> TRaportEcoDriving3Dane::WczytajSumy(bool kierowcy) const
{
    std::vector<TRekSumaDzienna2> sumy;
    // the bounds from-date and to-date + 1: the joining divides the data share by the days
    // between them
    TOEventyToLocalCache::WczytajSumyDzienne(ListaSN(), sumy, velmo::dayNumber(Od),
                                             velmo::dayNumber(Do) + 1, true, kierowcy, true);
    if (kierowcy)
        TOEventyToLocalCache::ZostawSumyKierowcow(sumy);
    else
        TOEventyToLocalCache::ZostawSumyCalkowite(sumy);
    return sumy;
}

void TRaportEcoDriving3Dane::PaliwoZFaktur(std::vector<TRekSumaDzienna2> &sumy) const
{
    TOBXML_FakTank tabela;
    tabela.Wczytaj();
    const TDateTime doKonca = velmo::dayNumber(Do) + 1 - 1.0 / 86400;
    for (TRekSumaDzienna2 &r : sumy) {
        TRekEV_PodsumowanieOgolne &s = r.Podsumowanie;
        s.TankowaniaDni.clear();
        std::vector<TRekBXML_FakTank *> faktury;
        tabela.FakturyPojazduWOkresie(r.SN(), faktury, double(velmo::dayNumber(Od)), doKonca);
        double litry = 0;
        for (const TRekBXML_FakTank *f : faktury) {
            const double l = LitryFaktury(*f);
            litry += l;
            TWpisTankowania t;
            t.Czas = f->DATA;
            t.Licznik2 = f->I_LKM * 1000;
            t.Litry10 = std::int16_t(velmo::roundHalfEvenToInt(l * 10));
            s.TankowaniaDni.push_back(t);
        }
        const double roznica = s.PaliwoPoczatek() - s.PaliwoKoniec();
        s.UstawZuzycieLicznik(litry + roznica);
        double zuzycie = litry + roznica;
        if (s.Dystans() > 0)
            zuzycie = zuzycie * 100 / (double(s.Dystans()) / 1000);
        s.UstawSrednieZuzycieLicznik(zuzycie);
    }
}

TRekWybPojazd &TRaportEcoDriving3Dane::WierszKierowcy(std::int32_t klucz, std::int32_t idPojazdu)
{
    for (const auto &w : Wiersze)
        if (w->Kierowca && w->KluczKierowcy == klucz)
            return *w;
    auto r = std::make_unique<TRekWybPojazd>();
    r->Kierowca = true;
    r->KluczKierowcy = klucz;
    r->IdPojazdu = -1;
    r->SN = -1;
    r->TP1 = 12;
    if (TOCacheDanychB *c = cache()) {
        // ";" separates the columns of the row lists: a driver's name loses it as a vehicle's does
        r->Nazwa = bezSrednikow(c->NazwaKierowcyPojazdu(idPojazdu, klucz));
        r->Marka = c->OpisKierowcy(r->Nazwa, 1);
        r->Model = c->OpisKierowcy(r->Nazwa, 2);
        r->TypSilnik = c->OpisKierowcy(r->Nazwa, 3);
    }
    Wiersze.push_back(std::move(r));
    return *Wiersze.back();
}

void TRaportEcoDriving3Dane::PrzejmijWynikiPrzebiegu(const TOObslEcoDriving3 &przebieg,
                                                     bool kierowcy)
{
    TOCacheDanychB *c = cache();
    for (const auto &wynik : przebieg.Wyniki) {
        const TRekPojazdEco3 &r = *wynik;
        if (r.Grupa != 0) {
            TRekWybPojazd &w = WierszKierowcy(r.Grupa, r.IdPojazdu);
            w.ProcentDanych = r.ProcentDanychPojazdu;
            przepiszParametry(w.Parametry, r);
            w.Podsumowanie = r.Podsumowanie;
            for (const auto &v : r.PojazdyGrupy) {
                auto p = std::make_unique<TRekWybPojazd>();
                p->IdPojazdu = v->IdPojazdu;
                p->SN = v->SN;
                if (c) {
                    p->Nazwa = c->NazwaPojazdu(v->IdPojazdu);
                    const std::array<QString, 3> mts = c->ModelTypSilnikPojazdu(v->IdPojazdu);
                    p->Model = mts[0];
                    p->TypSilnik = mts[1] + QLatin1Char(' ') + mts[2];
                    p->TP1 = c->PojazdTP1(v->IdPojazdu);
                }
                p->ProcentDanych = v->ProcentDanychPojazdu;
                przepiszParametry(p->Parametry, *v);
                p->Podsumowanie = v->Podsumowanie;
                w.PojazdyKierowcy.push_back(std::move(p));
            }
            w.UdzialDrogowy = UdzialDrogowy(w, kierowcy);
        } else {
            for (const auto &w : Wiersze) {
                if (w->SN != r.SN)
                    continue;
                w->ProcentDanych = r.ProcentDanychPojazdu;
                przepiszParametry(w->Parametry, r);
                w->Podsumowanie = r.Podsumowanie;
                w->UdzialDrogowy = UdzialDrogowy(*w, kierowcy);
                break;
            }
        }
    }
}

TRekEV_PodsumowanieOgolne TRaportEcoDriving3Dane::PodsumowanieWiersza(const TRekWybPojazd &r,
                                                                      bool kierowcy)
{
    if (!kierowcy)
        return r.Podsumowanie;
    TRekEV_PodsumowanieOgolne s;
    std::array<TKlasaJazd, 5> klasy{};
    std::int32_t dlugieLiczba = 0, dlugieCzas = 0, najDystans = 0, najCzas = 0, dystans = 0;
    double jazda = 0;
    for (const auto &v : r.PojazdyKierowcy) {
        const TRekEV_PodsumowanieOgolne &p = v->Podsumowanie;
        for (int i = 1; i <= 5; ++i) {
            const TKlasaJazd k = p.KlasaJazd(i);
            klasy[std::size_t(i - 1)].Liczba = std::int16_t(klasy[std::size_t(i - 1)].Liczba + k.Liczba);
            klasy[std::size_t(i - 1)].Dystans += k.Dystans;
            klasy[std::size_t(i - 1)].Czas += k.Czas;
        }
        dlugieLiczba += p.DlugieJazdyLiczba();
        dlugieCzas += p.DlugieJazdyCzas();
        najDystans = std::max(najDystans, p.NajdluzszaJazdaDystans());
        najCzas = std::max(najCzas, p.NajdluzszaJazdaCzas());
        jazda += p.CzasJazdy();
        dystans += p.Dystans();
    }
    for (int i = 1; i <= 5; ++i)
        s.UstawKlasaJazd(i, klasy[std::size_t(i - 1)]);
    s.UstawDlugieJazdyLiczba(std::int16_t(dlugieLiczba));
    s.UstawDlugieJazdyCzas(dlugieCzas);
    s.UstawNajdluzszaJazdaDystans(najDystans);
    s.UstawNajdluzszaJazdaCzas(najCzas);
    s.UstawCzasJazdy(jazda);
    s.UstawDystans(dystans);
    const std::int64_t m = jazda > 0 ? Robocze::RoznicaMinut(jazda) : 0;
    s.UstawSredniaPredkosc(m > 0 ? std::int32_t(std::int64_t(dystans) * 6 / (m * 100)) : 0);
    return s;
}

std::int32_t TRaportEcoDriving3Dane::UdzialDrogowy(const TRekWybPojazd &r, bool kierowcy)
{
    const TRekEV_PodsumowanieOgolne s = PodsumowanieWiersza(r, kierowcy);
    const std::int32_t v = s.SredniaPredkosc();
    if (v > 50)
        return 100;
    if (v < 25)
        return 0;
    const std::int32_t a = s.KlasaJazd(1).Liczba + s.KlasaJazd(2).Liczba;
    const std::int32_t b = s.KlasaJazd(4).Liczba + s.KlasaJazd(5).Liczba;
    return a + b > 0 ? b * 100 / (a + b) : 50;
}

void TRaportEcoDriving3Dane::StatystykiKlas(bool kierowcy)
{
    Klasy.Wyczysc();
    for (const auto &w : Wiersze) {
        const TRekEV_PodsumowanieOgolne s = PodsumowanieWiersza(*w, kierowcy);
        std::int32_t suma = 0;
        for (int i = 1; i <= 5; ++i)
            suma += s.KlasaJazd(i).Liczba;
        for (int i = 1; i <= 5; ++i) {
            const TKlasaJazd k = s.KlasaJazd(i);
            const std::size_t j = std::size_t(i - 1);
            Klasy.Udzial[j].push_back(suma > 0 ? k.Liczba * 100 / suma : 0);
            Klasy.Dlugosc[j].push_back(k.Liczba != 0 ? zaokraglijKlase(double(k.Dystans) / k.Liczba)
                                                     : 0);
            Klasy.Predkosc[j].push_back(
                    k.Czas > 0 ? zaokraglijKlase(double(k.Dystans) / k.Czas * 3.6) : 0);
        }
    }
    for (int i = 0; i < 5; ++i) {
        std::sort(Klasy.Udzial[std::size_t(i)].begin(), Klasy.Udzial[std::size_t(i)].end());
        std::sort(Klasy.Dlugosc[std::size_t(i)].begin(), Klasy.Dlugosc[std::size_t(i)].end());
        std::sort(Klasy.Predkosc[std::size_t(i)].begin(), Klasy.Predkosc[std::size_t(i)].end());
    }
}

void TRaportEcoDriving3Dane::PoPobraniuSum(const TUstawieniaPrzebieguEco &u,
                                           const OcenaEco::TUstawieniaOceny &ocena)
{
    // the mode the sums were requested for: a switch flipped during the download changes nothing
    if (TrybKierowcow)
        ObliczKierowcow(u, ocena);
    else
        ObliczPojazdy(u, ocena);
}

void TRaportEcoDriving3Dane::ObliczPojazdy(const TUstawieniaPrzebieguEco &u,
                                           const OcenaEco::TUstawieniaOceny &ocena)
{
    oblicz(false, u, ocena);
}

void TRaportEcoDriving3Dane::ObliczKierowcow(const TUstawieniaPrzebieguEco &u,
                                             const OcenaEco::TUstawieniaOceny &ocena)
{
    oblicz(true, u, ocena);
}

void TRaportEcoDriving3Dane::oblicz(bool kierowcy, const TUstawieniaPrzebieguEco &u,
                                    const OcenaEco::TUstawieniaOceny &ocenaWejscie)
{
    LicznikPostepu = 0;
    NazwaGrupy = kierowcy ? QStringLiteral("kierowców") : QStringLiteral("pojazdów");
    std::vector<TRekSumaDzienna2> sumy = WczytajSumy(kierowcy);
    if (!kierowcy && u.PaliwoZFaktur)
        PaliwoZFaktur(sumy);
    if (kierowcy) {
        WyczyscWyniki(false);
    } else {
        for (const auto &w : Wiersze) {
            w->ProcentDanych = 0;
            for (TParametrEco &p : w->Parametry)
                p.Wyczysc();
        }
    }
    {
        TOObslEcoDriving3 przebieg;
        przebieg.WagaOsob1 = u.WagaOsob1;
        przebieg.WagaOsob2 = u.WagaOsob2;
        przebieg.WagaCiez1 = u.WagaCiez1;
        przebieg.WagaCiez2 = u.WagaCiez2;
        przebieg.LiczBrakWykorzystania = !u.BrakWykorzystaniaJakoBrakDanych;
        przebieg.CacheDanych = cache();
        przebieg.SumyWejsciowe = &sumy;
        if (kierowcy)
            przebieg.ObliczDlaGrup(Postep);
        else
            przebieg.ObliczDlaPojazdow(Postep);
        PrzejmijWynikiPrzebiegu(przebieg, kierowcy);
    }
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
        if (WybraneParametry[std::size_t(k - 1)] && WypelnijSekcje)
            WypelnijSekcje(k);
    OcenaEco::TUstawieniaOceny ocena = ocenaWejscie;
    ocena.WybraneParametry = WybraneParametry;
    ocena.Kierowcy = kierowcy;
    if (!ocena.Krok)
        ocena.Krok = [this] { KrokPostepu(); };
    ListaRankingu = OcenaEco::OcenWiersze(Wiersze, ocena);
    if (RysujPodsumowanie)
        RysujPodsumowanie(ListaRankingu);
    StatystykiKlas(kierowcy);
    WierszeRankingu = OcenaEco::WypelnijRanking(Wiersze, kierowcy);
    LinieListy = OcenaEco::LinieWierszy(Wiersze, [this] { KrokPostepu(); });
    if (Postep)
        Postep->Ukryj();
}

void TRaportEcoDriving3Dane::UstawPamiecOcen(OcenaEco::TUstawieniaOceny &u) const
{
    const QDate od = velmo::toQDateTime(Od).date();
    const QDate do_ = velmo::toQDateTime(Do).date();
    const bool kierowcy = TrybKierowcow;
    u.ZapiszPamiecOceny = [od, do_, kierowcy](TRekWybPojazd &r) {
        velmo::eco::TOcenaPamieci p;
        p.Ocena = r.Ocena;
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
            p.Punkty[std::size_t(k - 1)] = r.Parametr(k).Punkty;
        velmo::eco::ZapiszPamiecOceny(od, do_, kierowcy, r.Nazwa, p);
    };
    u.WczytajPoprzedniaOcene = [od, kierowcy](TRekWybPojazd &r) {
        const velmo::eco::TOcenaPamieci p = velmo::eco::WczytajPoprzedniaOcene(od, kierowcy, r.Nazwa);
        r.PoprzedniaOcena = p.Ocena;
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
            r.PoprzedniePunkty[std::size_t(k - 1)] = p.Punkty[std::size_t(k - 1)];
    };
}
