/*
 * Builds the trips report for one vehicle or several from events already read into the day cache.
 * Oblicz drives a run: for each vehicle obliczPojazd reads and splits the events, turns them into
 * rows, then stamps SNs, input icons, input names and business or private marks on them. The
 * finished rows land in Wiersze, the state that notes, addresses, colours and the summary page
 * later work on. Notes are looked up by SN, start and kind, so they are loaded after the rows are
 * stamped. The options and colour table have to be loaded before a run, because the computation
 * reads them directly.
 */
#include "reporting/trips/EV_Przejazdy.h"

#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "maps/CacheGeoThrd.h"
#include "tables/BXML_FakturyTank.h"

#include <cmath>
#include <unordered_map>

namespace EV_Przejazdy {

// Non-positive SNs are dropped, so {12, 0, 15} gives "12,15" and a list without valid SNs gives an
// empty text. The start day is moved back by kDodatkoweDni while PoczatekOkresu keeps the exact
// start: a period from day 100 to day 103 requests days 98 to 103.
TZadanie ZbudujZadanie(const std::vector<std::int32_t> &sns, bool wiele, TDateTime od,
                       TDateTime doKonca, bool przelicz, bool nieprzeliczajOstatniejDoby)
{
    TZadanie z;
    QByteArrayList lista;
    for (std::int32_t sn : sns)
        if (sn > 0)
            lista << QByteArray::number(sn);
    z.Pojazdy = lista.join(',');
    z.DzienOd = static_cast<std::int32_t>(velmo::dayNumber(od) - kDodatkoweDni);
    z.DzienDo = static_cast<std::int32_t>(velmo::dayNumber(doKonca));
    z.PoczatekOkresu = od;
    z.KoniecOkresu = doKonca;
    z.Tryb = nieprzeliczajOstatniejDoby ? 1 : 3;
    z.Przelicz = przelicz;
    z.Opis = QStringLiteral("Przejazdy");
    z.Kolejka = wiele ? kKolejkaWielu : kKolejkaPojedyncza;
    return z;
}

// The first failing check decides the text. Dates are compared as whole days, so an end earlier
// than the start within the same day passes.
QString SprawdzWybor(bool wiele, std::int32_t idPojazdu, std::size_t liczbaPojazdow, TDateTime od,
                     TDateTime doKonca)
{
    if (!wiele && idPojazdu < 0)
        return QStringLiteral("Proszę wybrać pojazd");
    if (wiele && liczbaPojazdow == 0)
        return QStringLiteral("Proszę wybrać pojazdy");
    if (velmo::dayNumber(doKonca) < velmo::dayNumber(od))
        return QStringLiteral("Niepoprawny zakres dat");
    return {};
}

QString TekstPojazdow(const std::vector<std::int32_t> &ids,
                      const std::function<QString(std::int32_t)> &nazwa)
{
    if (ids.size() == 1)
        return nazwa ? nazwa(ids.front()) : QString();
    return QStringLiteral("Ilość wybranych: ") + QString::number(ids.size());
}

// Example: with inputs 1 and 3 set (stan = 5), A = 12 for input 1, C = 2 and B = 7 for input 2,
// and A = 0 for input 3, the slots become 12, 7, -1 and the rest stay 0 if no later input shows an
// icon. An unset input without an icon to show takes no slot, so a slot number is not an input
// number.
void IkonyWejsc(TRekEkran &w, const TOCacheDanychB::OpisyWejsc &opisy)
{
    w.IkonyWejsc = {};
    std::size_t n = 0;
    const std::uint32_t stan = w.Start.Wejscia();
    for (int i = 1; i <= 32 && n < w.IkonyWejsc.size(); ++i) {
        const auto &o = opisy[std::size_t(i - 1)];
        // a set input takes its slot even without an icon: the drawing stops there
        if ((stan >> (i - 1)) & 1u)
            w.IkonyWejsc[n++] = o.A > 0 ? o.A : kBrakIkony;
        else if (((o.C >> 1) & 1) && o.B > 0)
            w.IkonyWejsc[n++] = o.B;
    }
}

TRaport::TRaport()
{
    EV_Przej_OpcjeKol::Domyslne(Kolory);
}

void TRaport::WczytajOpcje()
{
    Opcje.Wczytaj();
    EV_Przej_OpcjeKol::Wczytaj(Kolory);
}

// The hook wins over the cache. With neither present the result is 0, the same value that
// obliczPojazd treats as "no SN" in a row's start copy.
std::int32_t TRaport::sn(std::int32_t id) const
{
    if (SNPojazdu)
        return SNPojazdu(id);
    return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
}

void TRaport::WczytajZdarzenia(std::int32_t snPojazdu, TDateTime od, TDateTime doKonca)
{
    const TRekOpcjePrzej &r = Opcje.Rekord;
    EV_PrzejazdyZdarzenia::TOpcjePrzygotowania o;
    o.SN = snPojazdu;
    o.WejsciaWirtualne = WejsciaWirtualne;
    o.JazdaMinV = r.liczba(TRekOpcjePrzej::JazdaMinV);
    o.PostojMinV = r.liczba(TRekOpcjePrzej::PostojMinV);
    o.MinCzasOpuszczenia = r.liczba(TRekOpcjePrzej::MinCzasOpuszczenia);
    o.MinTObs = r.przelacznik(TRekOpcjePrzej::MinTObs1);
    if (o.MinTObs) {
        // The map is shared with the lambda below, which outlives this block inside the options
        // and may be copied along with them.
        auto minuty = std::make_shared<std::unordered_map<std::int32_t, int>>();
        // try_emplace keeps the first entry when an area is listed twice.
        for (const auto &m : Opcje.MinCzasy.lista())
            minuty->try_emplace(m->IdObszaru, m->Minuty);
        o.MinCzasObszaru = [minuty](std::int32_t a) {
            const auto it = minuty->find(a);
            // An area without an entry of its own gets a minimum of 0 minutes.
            return it == minuty->end() ? 0 : it->second;
        };
    }
    // The reader fills Odczyt.Zdarzenia, and the split then works on that same list, so the order
    // is fixed. obliczPojazd takes its events from there, and the next vehicle's read goes into
    // the same reader.
    EV_PrzejazdyZdarzenia::WczytajZdarzenia(Odczyt, kMargines, od, doKonca, o);
    EV_PrzejazdyZdarzenia::PodzielOPolnocy(Odczyt.Zdarzenia);
}

EV_PrzejazdyWiersze::TWynik TRaport::obliczPojazd(std::int32_t id, TDateTime od,
                                                  TDateTime doKonca)
{
    WczytajZdarzenia(sn(id), od, doKonca);
    EV_PrzejazdyWiersze::TParametry p;
    p.Opcje = Opcje.Rekord;
    p.Kolory = Kolory;
    p.Start = od;
    p.Koniec = doKonca;
    // Invoices and the KSY11 word are fetched only with this switch on; otherwise the parameters
    // keep their defaults.
    if (p.Opcje.przelacznik(TRekOpcjePrzej::FakTank)) {
        if (FakturyPojazdu) {
            p.Faktury = FakturyPojazdu(sn(id), od, doKonca);
        } else {
            TOBXML_FakTank tabela;
            tabela.Wczytaj();
            std::vector<TRekBXML_FakTank *> lista;
            tabela.FakturyPojazduWOkresie(sn(id), lista, od, doKonca);
            // The list holds plain pointers, so the needed values are copied out while the table
            // still exists.
            for (const TRekBXML_FakTank *f : lista)
                p.Faktury.push_back({f->DATA, LitryFaktury(*f), f->S_ADR});
        }
        p.KSY11 = KSY11Pojazdu ? KSY11Pojazdu(id) : (OCacheDanychB ? OCacheDanychB->PojazdKSY11(id) : 0);
    }
    EV_PrzejazdyWiersze::TWynik w = EV_PrzejazdyWiersze::WyznaczWiersze(Odczyt.Zdarzenia, p, Uslugi);
    const TOCacheDanychB::OpisyWejsc opisy
            = OpisyWejsc ? OpisyWejsc(id)
                         : (OCacheDanychB ? OCacheDanychB->OpisyWejscPojazdu(id)
                                          : TOCacheDanychB::DomyslneOpisyWejsc());
    // The SN is stamped on the rows here because WczytajUwagi later uses it as part of the key of
    // each note.
    const std::int32_t snPojazdu = sn(id);
    for (auto &r : w.Wiersze) {
        r->SNPojazdu = snPojazdu;
        // the rows no event made (day rows, invoices) carry the vehicle in their start copy too
        if (r->Start.SN() == 0)
            r->Start.UstawSN(snPojazdu);
        // those rows have no inputs to show
        if (r->Rodzaj != EV_PrzejazdyWiersze::NowyDzien && r->Rodzaj != EV_PrzejazdyWiersze::SumaDnia
            && r->Rodzaj != EV_PrzejazdyWiersze::FakturaTankowania)
            IkonyWejsc(*r, opisy);
        // The range check protects the index below: input numbers count from 1 to 32, the
        // descriptions from 0 to 31.
        if ((r->Rodzaj != EV_PrzejazdyWiersze::WejscieWl
             && r->Rodzaj != EV_PrzejazdyWiersze::WejscieWyl)
            || r->NumerWejscia < 1 || r->NumerWejscia > 32)
            continue;
        const auto &o = opisy[std::size_t(r->NumerWejscia - 1)];
        r->Nazwa = (r->Rodzaj == EV_PrzejazdyWiersze::WejscieWl ? o.Nazwa : o.Nazwa2).left(40);
    }
    // business and private drives, the last step of the vehicle's rows
    EV_PrzejazdySluzbowe::TParametry s;
    s.AktKier = Opcje.Rekord.przelacznik(TRekOpcjePrzej::AktKier);
    s.Komunikator = Opcje.Rekord.przelacznik(TRekOpcjePrzej::Rq1Sluzb);
    s.SluzbPryw = Opcje.SluzbPryw;
    s.OkresySP = Opcje.OkresySP;
    s.TekstSluzb = Opcje.OkresySPSluzb;
    s.TekstPryw = Opcje.OkresySPPryw;
    s.JazdaSluzbNext = Opcje.JazdaSluzbNext;
    // The fraction of a day is cut off, so an end of 103.75 becomes day 103.
    s.OdDnia = std::floor(od);
    s.DoDnia = std::floor(doKonca);
    s.Kolory = Kolory;
    EV_PrzejazdySluzbowe::Oznacz(w.Wiersze, Odczyt.Zdarzenia, w.CzasySluzbowe, s, UslugiSluzbowe);
    // Driver activity rows are stamped after Oznacz, since the loop above ran before it. Here the
    // start copy's SN is set unconditionally, not just when it is 0.
    for (auto &r : w.Wiersze)
        if (r->Rodzaj == EV_PrzejazdyWiersze::AktywnoscKierowcy) {
            r->SNPojazdu = snPojazdu;
            r->Start.UstawSN(snPojazdu);
        }
    return w;
}

void TRaport::PrzekolorujWiersze()
{
    for (auto &r : Wiersze) {
        // A negative number means that the row's kind has no colour pair, and the row keeps the
        // colours it has.
        const int para = EV_PrzejazdyWiersze::ParaKolorow(r->Rodzaj);
        // a message of a virtual input keeps the colours it was given when it was built
        if (para < 0
            || (r->Rodzaj == EV_PrzejazdyWiersze::Komunikat
                && PomoceEV::CzyKodWejsciaWirtualnego(r->Start.KodZdarzenia())))
            continue;
        r->Tlo = Kolory.pary[std::size_t(para)].tlo;
        r->KolorTekstu = Kolory.pary[std::size_t(para)].napis;
    }
}

// A single run also computes the summary and the stop places, both of which read the finished
// Wiersze. A run over several vehicles puts a heading row before each vehicle's rows and loads the
// notes once at the end.
void TRaport::Oblicz(const TParametryRun &p)
{
    Wiersze.clear();
    CaleKm = true;
    if (!p.Wiele) {
        Odczyt.OdpowiedzCache = 0;
        EV_PrzejazdyWiersze::TWynik w = obliczPojazd(p.IdPojazdu, p.Od, p.Do);
        Wiersze = std::move(w.Wiersze);
        CaleKm = w.CaleKm;
        WczytajUwagi();
        LiczPodsumowanie();
        LiczMiejscaPostojow();
        return;
    }
    Odczyt.OdpowiedzCache = 0;
    // The switch is off while the vehicles are computed; afterwards it gets back the value it had,
    // not "on" whatever the user chose.
    const bool bylo = CzytajBezCache ? CzytajBezCache()
                                     : (oglowny && oglowny->OpcjeZaaw.BrakCacheEV());
    auto ustaw = [this](bool v) {
        if (UstawBezCache)
            UstawBezCache(v);
        else if (oglowny)
            oglowny->OpcjeZaaw.setBrakCacheEV(v);
    };
    ustaw(false);
    int zrobione = 0;
    for (std::int32_t id : p.Pojazdy) {
        EV_PrzejazdyWiersze::TWynik w = obliczPojazd(id, p.Od, p.Do);
        auto naglowek = std::make_unique<TRekEkran>();
        naglowek->Rodzaj = EV_PrzejazdyWiersze::NaglowekPojazdu;
        const TParaKolorow &k = Kolory.pary[TRekKoloryPrzej::Pojazd];
        naglowek->Tlo = k.tlo;
        naglowek->KolorTekstu = k.napis;
        // The heading carries the vehicle's name in the note field, which is why MozeMiecUwage
        // keeps headings out of every note operation.
        naglowek->Uwaga = NazwaPojazdu ? NazwaPojazdu(id)
                                       : (OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id)
                                                        : QString());
        Wiersze.push_back(std::move(naglowek));
        for (auto &r : w.Wiersze)
            Wiersze.push_back(std::move(r));
        // One vehicle with CaleKm false makes the whole report false.
        CaleKm = CaleKm && w.CaleKm;
        ++zrobione;
        // The callback runs between vehicles, when the rows of those done so far are already in
        // Wiersze.
        if (p.Postep)
            p.Postep(zrobione, int(p.Pojazdy.size()));
    }
    ustaw(bylo);
    WczytajUwagi();
}

void TRaport::LiczPodsumowanie()
{
    Sumy = EV_PrzejazdyPodsumowanie::LiczSumy(Wiersze, Opcje.SluzbPryw, Opcje.ZrodloLicznika());
    // The choice of lines depends on the sums, so Sumy has to be computed first.
    LiniePodsumowania = EV_PrzejazdyPodsumowanie::WierszePodsumowania(
            Sumy, Opcje.Rekord.przelacznik(TRekOpcjePrzej::Tankowanie),
            Opcje.Rekord.przelacznik(TRekOpcjePrzej::Ubytki), Opcje.SluzbPryw);
}

void TRaport::LiczMiejscaPostojow()
{
    const EV_PrzejazdyPodsumowanie::TUslugiMiejsc u
            = UslugiMiejsc ? UslugiMiejsc() : EV_PrzejazdyPodsumowanie::TUslugiMiejsc::Programu();
    const std::int32_t r = Opcje.Rekord.liczba(TRekOpcjePrzej::ProgPromienia);
    // A radius of 0 or less in the options falls back to the default one.
    MiejscaPostojow.Licz(Wiersze, r > 0 ? r : EV_PrzejazdyPodsumowanie::kPromienDomyslny, u);
}

bool TRaport::WyznaczAdresy(TOCacheGeoThrd &watek, std::function<void()> poZakonczeniu)
{
    // The check comes before the list is cleared, so a running job keeps its requests.
    if (watek.Zajety())
        return false;
    watek.WyczyscListe();
    for (const auto &r : Wiersze) {
        TRekZapytanieAdresu z;
        // A street row still adds an entry, left at its defaults, so that entry i belongs to row i
        // when PrzyjmijAdresy matches them by index.
        if (r->Rodzaj != EV_PrzejazdyWiersze::PrzejazdUlica) {
            z.Stan = 1;
            z.Szerokosc = r->Start.Szerokosc();
            z.Dlugosc = r->Start.Dlugosc();
        }
        watek.Dodaj(z);
    }
    watek.Uruchom(std::move(poZakonczeniu));
    return true;
}

bool TRaport::PrzyjmijAdresy(const TOCacheGeoThrd &watek)
{
    const auto &lista = watek.Lista();
    if (lista.size() != Wiersze.size())
        return false;
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].Stan == 1 && !lista[i].Adres.PelnyAdres.isEmpty())
            Wiersze[i]->Lokalizacja = lista[i].Adres.PelnyAdres.left(180);
    return true;
}

TFunkcjaKomorki TRaport::FunkcjaPodsumowania() const
{
    // The function captures this and reads the sums when a cell is asked for. It shows the latest
    // computation and must not outlive the report.
    return [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        k = EV_PrzejazdyPodsumowanie::TekstPodsumowania(Sumy, LiniePodsumowania, kolumna, wiersz);
    };
}

TFunkcjaKomorki TRaport::FunkcjaMiejscPostojow() const
{
    return [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        k = MiejscaPostojow.Tekst(kolumna, wiersz);
    };
}

bool TRaport::MozeMiecUwage(const TRekEkran &w)
{
    return w.Rodzaj != EV_PrzejazdyWiersze::NaglowekPojazdu;
}

// Gives null for an index out of range and for a vehicle heading, so callers just skip such rows.
TRekEkran *TRaport::wiersz(int i) const
{
    if (i < 0 || std::size_t(i) >= Wiersze.size() || !MozeMiecUwage(*Wiersze[std::size_t(i)]))
        return nullptr;
    return Wiersze[std::size_t(i)].get();
}

void TRaport::WczytajUwagi()
{
    TOCacheUwag *u = uwagi();
    if (!u)
        return;
    for (auto &r : Wiersze) {
        if (!MozeMiecUwage(*r))
            continue;
        // These four values identify a note. DodajUwage and UsunUwagi must pass the same ones, or
        // a saved note would not be found again.
        const TOCacheUwag::Wynik n
                = u->PobierzUwage(kRodzajUwag, r->SNPojazdu, r->CzasStartu(), r->Rodzaj);
        r->Uwaga = n.tekst.left(kDlugoscUwagi);
        r->KolorUwagi = n.kolorNapisu;
        r->TloUwagi = n.kolorTla;
    }
}

bool TRaport::DodajUwage(const std::vector<int> &wiersze, const QString &tekst,
                         velmo::TColor napis, velmo::TColor tlo)
{
    TOCacheUwag *u = uwagi();
    bool zapisane = true;
    for (int i : wiersze) {
        TRekEkran *r = wiersz(i);
        if (!r)
            continue;
        // as the notes file keeps it
        r->Uwaga = QString(tekst).replace(u';', u' ').left(kDlugoscUwagi);
        // A text colour of 0 and a white background mean "leave as it is", so the row's previous
        // colour is kept and saved again with the new text.
        if (napis != 0)
            r->KolorUwagi = napis;
        if (tlo != velmo::kKolorBialy)
            r->TloUwagi = tlo;
        // A failed write does not stop the loop: the remaining rows still get their note, and the
        // result reports that at least one write failed.
        if (u
            && !u->ZapiszUwage(kRodzajUwag, r->SNPojazdu, r->CzasStartu(), r->Rodzaj, r->Uwaga,
                               r->KolorUwagi, r->TloUwagi))
            zapisane = false;
    }
    return zapisane;
}

void TRaport::UsunUwagi(const std::vector<int> &wiersze)
{
    TOCacheUwag *u = uwagi();
    for (int i : wiersze) {
        TRekEkran *r = wiersz(i);
        if (!r)
            continue;
        if (u)
            u->UsunUwage(kRodzajUwag, r->SNPojazdu, r->CzasStartu(), r->Rodzaj);
        // The row is cleared even when there is no notes store.
        r->Uwaga.clear();
        r->KolorUwagi = r->TloUwagi = 0;
    }
}

} // namespace EV_Przejazdy
