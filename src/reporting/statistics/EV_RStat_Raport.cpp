/*
 * Keeps the report's vehicle rows and turns them into the cells of its three sheets. UstawPojazdy
 * fills Wiersze, Ustawienia and Zadania prepare a run, and Oblicz computes it and rebuilds the
 * sheets through Zakoncz. Indeks holds the sorted positions in Wiersze, and Siatka lists the grid
 * rows built from it, so after a change of Wiersze both must be rebuilt before a cell is read.
 * Kolejnosc says where a column stands, Wybor whether it is shown.
 */
#include "reporting/statistics/EV_RStat_Raport.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeGeometria.h"
#include "events/CacheDanychB.h"
#include "maps/ObslugaMapyWekt.h"
#include "reporting/common/CacheUwag.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/SpecialDayRows.h"

#include <QFile>

#include <algorithm>

namespace EV_RStat_Raport {

namespace {

// Pixel-like width per column id; the tests run in order and the rest gets 70, so id 54 gives 90
// and id 9 gives 70.
int szerokoscDomyslna(int id)
{
    if (id == 0)
        return 200;
    if (id == 1 || id == 2)
        return 110;
    if ((id >= 3 && id <= 6) || id == 54 || id == 13 || id == 60 || id == 15
        || (id >= 46 && id <= 51))
        return 90;
    if (id == 7 || id == 8)
        return 80;
    if (id == 55 || (id >= 32 && id <= 43))
        return 130;
    if (id == 44 || id == 52 || id == 53)
        return 250;
    if (id == 45)
        return 400;
    return 70;
}

TDanePojazdu danePojazdu(std::int32_t id)
{
    TDanePojazdu d = DanePojazduZCache(nullptr, id);
    // Only the name is taken from the vehicle source; the rates, limits and descriptions stay as
    // the cache lookup gave them.
    if (d.Nazwa.isEmpty())
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
            d.Nazwa = velmo::cutToCp1250Bytes(p->Nazwa, 40);
    return d;
}

// Serial number from the cache, then from the vehicle source. 0 means unknown and is also the
// result when neither has it.
std::int32_t snPojazdu(std::int32_t id)
{
    std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    if (sn == 0)
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
            sn = p->SN;
    return sn;
}

} // namespace

velmo::ColumnOrderSpec KolejnoscKolumn()
{
    velmo::ColumnOrderSpec s;
    s.file = QString::fromLatin1(kPlikKolejnosci);
    s.idCount = kLiczbaKolumn;
    s.places = kLiczbaKolumn + 1;
    s.defaultOrder = DomyslnaKolejnosc();
    s.acceptedFirst = 0;
    s.acceptedLast = kLiczbaKolumn - 1;
    s.lastFilePlace = kLiczbaKolumn - 1;
    s.linesWritten = kLiczbaKolumn;
    // Pushed in id order, so the position in widths is the column id.
    for (int id = 0; id < kLiczbaKolumn; ++id)
        s.widths.push_back(szerokoscDomyslna(id));
    return s;
}

void PrzygotujWyborKolumn(velmo::ColumnChoice &wybor)
{
    wybor.NazwaPliku = QString::fromLatin1(kPlikWyboruKolumn);
    wybor.Wyczysc();
    // Id 0 is left out because it is always shown. Column id therefore stands at position id - 1
    // in the chooser, which KolumnaPokazana relies on.
    for (int id = 1; id < kLiczbaKolumn; ++id)
        wybor.DodajKolumne(QString::fromUtf8(Kolumna(id)->Nazwa)
                                   .replace(QStringLiteral(" |"), QStringLiteral(" ")));
    wybor.Wczytaj();
}

TRaport::TRaport()
    : Kolejnosc(KolejnoscKolumn())
{
    DanePojazdu = danePojazdu;
    SNPojazdu = snPojazdu;
    Teraz = [] {
        return velmo::now();
    };
    EV_ROgol_Opcje::OpcjeDomyslne(OpcjeROgol);
    PrzygotujWyborKolumn(Wybor);
    // the reading completes the order with the missing ids: only where the file exists, so that
    // without it 46..51 stay out until the chooser or a template is used
    Kolejnosc.UstawDomyslnaKolejnosc();
    if (QFile::exists(Kolejnosc.filePath()))
        Kolejnosc.CzytajKolejnosc();
    // Needs the choice loaded by PrzygotujWyborKolumn above, since the filter asks Wybor about
    // each column.
    FiltrujKolejnosc();
}

void TRaport::WczytajOpcje()
{
    Opcje.Wczytaj();
    velmo::OperationReportOptions o;
    o.Wczytaj();
    OpcjeROgol = o.Rekord;
}

// Marks every row, lets DodajPojazd unmark or append the wanted ones, then erases what is still
// marked. With rows 5 and 7 and ids 7 and 9, row 5 goes, row 7 keeps its computed results and row
// 9 is new and empty.
void TRaport::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    for (auto &w : Wiersze)
        w->DoUsuniecia = 1;
    for (std::int32_t id : ids)
        DodajPojazd(Wiersze, id, DanePojazdu);
    std::erase_if(Wiersze, [](const auto &w) { return w->DoUsuniecia != 0; });
    for (auto &w : Wiersze) {
        if (!OCacheUwag)
            break;
        const TOCacheUwag::Wynik u = OCacheUwag->PobierzUwage(kRodzajUwag, w->IdPojazdu, 0, 0);
        w->Uwaga = u.tekst.left(kDlugoscUwagi);
        w->KolorCzcionkiUwagi = u.kolorNapisu;
        w->KolorTlaUwagi = u.kolorTla;
    }
    // Erasing shifts positions, so the old index cannot be kept. The rows come out by name, while
    // KolumnaSortowania stays and applies again at the next SortujPojazdy.
    sortujIndeks(0, false);
    BudujWiersze();
    // the sheet points at rows, some of which may be gone
    BudujStatystyke2();
}

void TRaport::DodajJedenPojazd(std::int32_t id)
{
    DodajPojazd(Wiersze, id, DanePojazdu);
    sortujIndeks(0, false);
    BudujWiersze();
    BudujStatystyke2();
}

void TRaport::OpisyPrzedzialowV()
{
    std::vector<std::array<std::int32_t, 3>> v;
    for (const auto &w : Wiersze) {
        const TDanePojazdu d = DanePojazdu(w->IdPojazdu);
        v.push_back({d.V1, d.V2, d.V3});
    }
    // The namespace is spelled out because this method hides the free function of the same name.
    EV_RStat_Obliczenia::OpisyPrzedzialowV(Przedzialy, v);
}

std::vector<std::int32_t> TRaport::IdPojazdow() const
{
    std::vector<std::int32_t> ids;
    for (const auto &w : Wiersze)
        ids.push_back(w->IdPojazdu);
    return ids;
}

// Sorts positions and leaves Wiersze itself in place, because jobs are matched to rows by
// position.
void TRaport::sortujIndeks(int kolumna, bool malejaco)
{
    Indeks.resize(Wiersze.size());
    // Starting from row order each time makes ties follow Wiersze and not the previous sort.
    for (std::size_t i = 0; i < Indeks.size(); ++i)
        Indeks[i] = int(i);
    std::stable_sort(Indeks.begin(), Indeks.end(), [&](int a, int b) {
        return Mniejszy(*Wiersze[std::size_t(a)], *Wiersze[std::size_t(b)], kolumna, malejaco);
    });
}

void TRaport::SortujPojazdy()
{
    sortujIndeks(KolumnaSortowania, Malejaco);
    BudujWiersze();
}

// A click on the current sort column reverses the direction; another column starts ascending.
void TRaport::KliknietoNaglowek(int id)
{
    if (id == KolumnaSortowania) {
        Malejaco = !Malejaco;
    } else {
        KolumnaSortowania = id;
        Malejaco = false;
    }
    SortujPojazdy();
}

bool TRaport::PodsumowaniaOkresowe() const
{
    return Opcje.Rekord.przelacznik(TRekOpcjeRStat::WyswPodsOkr);
}

void TRaport::BudujWiersze()
{
    // Only a changed row count is noticed here. When one vehicle replaces another, sortujIndeks
    // must run first, as in UstawPojazdy.
    if (Indeks.size() != Wiersze.size())
        sortujIndeks(KolumnaSortowania, Malejaco);
    Siatka.clear();
    const bool grupy = PodsumowaniaOkresowe();
    for (int p : Indeks) {
        // Group -1 marks the vehicle's own row. With period summaries on, a vehicle at position 4
        // with two groups gives {4, -1}, {4, 0}, {4, 1}.
        Siatka.push_back({p, -1});
        if (grupy)
            for (int g = 0; g < int(Wiersze[std::size_t(p)]->Grupy.size()); ++g)
                Siatka.push_back({p, g});
    }
}

bool TRaport::KolumnaPokazana(int id) const
{
    return id == 0 || (id >= 1 && id < kLiczbaKolumn && Wybor.CzyWidoczna(id - 1));
}

int TRaport::FiltrujKolejnosc()
{
    return Kolejnosc.OdfiltrujKolumny([this](int id) { return KolumnaPokazana(id); });
}

int TRaport::UlozKolumny()
{
    // Completing first brings back columns that an earlier filter removed and that are chosen now;
    // the filter then drops those not chosen.
    Kolejnosc.UzupelnijKolejnosc();
    return FiltrujKolejnosc();
}

bool TRaport::KolumnaWKolejnosci(int id) const
{
    return Kolejnosc.PozycjaKolumny(id) >= 0;
}

bool TRaport::KolumnyKontaktu() const
{
    return KolumnaWKolejnosci(44) || KolumnaWKolejnosci(45) || KolumnaWKolejnosci(52);
}

// A refused move writes nothing; false can also mean that the move was made but the order file was
// not written.
bool TRaport::PrzesunKolumne(int z, int na)
{
    if (!Kolejnosc.PrzesunKolumne(z, na))
        return false;
    return Kolejnosc.ZapiszKolejnosc();
}

TUstawieniaObliczen TRaport::Ustawienia(TDateTime od, TDateTime doKonca) const
{
    TUstawieniaObliczen u;
    u.Od = od;
    u.Do = doKonca;
    u.OpcjeROgol = OpcjeROgol;
    u.DniSpecjalne = glowny::WczytajDniSpecjalne();
    return u;
}

// One job per row, in the order of Wiersze. ObliczFlote pairs them by position, so the rows must
// not change between this call and Oblicz.
std::vector<TZadaniePojazdu> TRaport::Zadania(const TUstawieniaObliczen &u,
                                              const TOBXML_FakTank *faktury) const
{
    std::vector<TZadaniePojazdu> zadania;
    zadania.reserve(Wiersze.size());
    for (const auto &w : Wiersze) {
        std::vector<TFaktura> f;
        // Looked up before the job is made because the invoices are searched by this number.
        // Without an invoice table the list stays empty.
        const std::int32_t sn = SNPojazdu(w->IdPojazdu);
        if (faktury) {
            std::vector<TRekBXML_FakTank *> lista;
            faktury->FakturyPojazduWOkresie(sn, lista, u.Od, u.Do);
            for (const TRekBXML_FakTank *r : lista)
                f.push_back({r->DATA, LitryFaktury(*r)});
        }
        TZadaniePojazdu z = PrzygotujZadanie(*w, u, nullptr, f);
        // PrzygotujZadanie works from the global name cache here; a serial number or CO2 factor
        // left at 0 is filled from the report's own sources.
        if (z.SN == 0)
            z.SN = sn;
        if (z.WspolczynnikCO2 == 0)
            z.WspolczynnikCO2 = DanePojazdu(w->IdPojazdu).WspolczynnikCO2;
        zadania.push_back(std::move(z));
    }
    return zadania;
}

int TRaport::Oblicz(const TUstawieniaObliczen &u, const std::vector<TZadaniePojazdu> &zadania,
                    const EV_Odczyt::TIndeksCacheE &indeks, const TParametryFloty &p)
{
    OkresOd = u.Od;
    OkresDo = u.Do;
    const int n = ObliczFlote(Wiersze, zadania, indeks, u, p);
    // Runs after a cancelled run too, so the sheets then show the vehicles not computed with reset
    // results.
    Zakoncz();
    return n;
}

void TRaport::Zakoncz()
{
    // the groups take their name order first: the grid rows show them so
    BudujStatystyke2();
    SortujPojazdy();
    ObliczPodsumowanie();
}

void TRaport::BudujStatystyke2()
{
    EV_RStat_Statystyka2::Buduj(Arkusz2, Wiersze, [this](int id) { return KolumnaPokazana(id); });
}

void TRaport::ObliczPodsumowanie()
{
    // Sumy keeps the threshold and price of this call, while Kontekst reads the options anew for
    // each cell. After an option change the totals need this call again.
    Sumy = EV_RStat_Obliczenia::ObliczPodsumowanie(Wiersze,
                                                   Opcje.Rekord.liczba(TRekOpcjeRStat::PRC),
                                                   OpcjeROgol.liczba(TRekOpcjeROgol::KosztPaliwa));
}

// Every vehicle is registered before the positions are refreshed. Addresses and areas are looked
// up only while their columns, 45 and 52, are in the order.
void TRaport::OdswiezOstatnieZgloszenia(TOOstatnieZgloszenia &z)
{
    if (Wiersze.empty())
        return;
    for (const auto &w : Wiersze)
        z.DodajPojazd(w->IdPojazdu);
    z.OdswiezPozycje();
    if (KolumnaWKolejnosci(45))
        z.UzupelnijAdresy();
    if (KolumnaWKolejnosci(52))
        z.UzupelnijObszary();
    PrzyjmijZgloszenia(z);
}

void TRaport::PrzyjmijZgloszenia(const TOOstatnieZgloszenia &z)
{
    for (auto &w : Wiersze) {
        const TOOstatnieZgloszenia::Wpis *e = z.Pozycja(w->IdPojazdu);
        if (!e) {
            w->OstatniKontakt = 0;
            w->KanalGPRS = 0;
            w->PozycjaAktualna = 0;
            continue;
        }
        const TRekZdarzenieStare &s = e->Stan;
        w->OstatniKontakt = s.Czas();
        // X is the longitude and Y the latitude, both converted from degrees and minutes to
        // decimal degrees.
        w->OstatniaX = Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek());
        w->OstatniaY = Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek());
        // the state carries a position of its own when it has coordinates
        w->PozycjaAktualna = (w->OstatniaX != 0 || w->OstatniaY != 0) ? 1 : 0;
        w->OstatniAdres = e->Adres;
        w->OstatniObszar = e->Obszary;
        w->KanalGPRS = s.Stan2() == 3 ? 0 : 1;
    }
}

TKontekstKomorek TRaport::Kontekst() const
{
    TKontekstKomorek k;
    k.Teraz = Teraz ? Teraz() : velmo::now();
    k.BezJednostek = BezJednostek;
    k.CenaPaliwa = OpcjeROgol.liczba(TRekOpcjeROgol::KosztPaliwa);
    k.Tolerancja = Opcje.Rekord.liczba(TRekOpcjeRStat::PrcErrorSpal);
    // The context only points at the report's names, so it must not outlive the report.
    k.Przedzialy = &Przedzialy;
    return k;
}

// Grid row 0 is the header, so valid rows are 1 to Siatka.size(); others give null. A group row
// returns its vehicle's row. The pointer holds until UstawPojazdy erases that vehicle.
TRekEkran *TRaport::WierszSiatki(int wiersz)
{
    if (wiersz < 1 || std::size_t(wiersz) > Siatka.size())
        return nullptr;
    return Wiersze[std::size_t(Siatka[std::size_t(wiersz - 1)].Pojazd)].get();
}

void TRaport::Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    // The caller gives a place on the sheet, while texts and special cases go by column id.
    const int id = Kolejnosc.KolumnaNaPozycji(kolumna);
    if (wiersz == 0) {
        k.Tekst = NaglowekKolumny(id, &Przedzialy);
        k.Rozmiar = 8;
        return;
    }
    // Past the last grid row the cell is left as the caller passed it.
    if (wiersz < 1 || std::size_t(wiersz) > Siatka.size())
        return;
    const TRekWierszStat &r = Siatka[std::size_t(wiersz - 1)];
    TKomorka c = TekstKomorki(id, *Wiersze[std::size_t(r.Pojazd)], r.Grupa, Kontekst());
    // the note is the vehicle's: its group rows do not repeat it
    if (id == 53 && r.Grupa >= 0) {
        c.Tekst.clear();
        c.Tlo = Robocze::SkalujKolor(velmo::kKolorBialy, 95);
        c.Czcionka = 0;
    }
    k.Tekst = c.Tekst;
    k.Rozmiar = c.Rozmiar;
    k.Tlo = c.Tlo;
    k.Kolor = c.Czcionka;
}

void TRaport::KomorkaPodsumowania(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    const TKomorka c = TekstKomorkiPodsumowania(kolumna, wiersz, Sumy, BezJednostek);
    k.Tekst = c.Tekst;
    k.Rozmiar = c.Rozmiar;
    k.Tlo = c.Tlo;
    k.Kolor = c.Czcionka;
}

void TRaport::KomorkaStat2(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    EV_RStat_Statystyka2::TKontekst x;
    x.BezJednostek = BezJednostek;
    // The sheet's vehicle cells use the same context as the main grid, so units, price and
    // tolerance agree.
    x.Komorki = Kontekst();
    EV_RStat_Statystyka2::Komorka(Arkusz2, kolumna, wiersz, x, k);
}

// Text colour 0 and a white background mean "keep the row's colour": a call with 0 and white
// changes just the text.
bool TRaport::ZapiszUwage(TRekEkran &w, const QString &tekst, velmo::TColor napis,
                          velmo::TColor tlo)
{
    w.Uwaga = tekst.left(kDlugoscUwagi);
    if (napis != 0)
        w.KolorCzcionkiUwagi = napis;
    if (tlo != velmo::kKolorBialy)
        w.KolorTlaUwagi = tlo;
    // Without the note cache the row already shows the new note, but false tells that it was not
    // stored.
    if (!OCacheUwag)
        return false;
    return OCacheUwag->ZapiszUwage(kRodzajUwag, w.IdPojazdu, 0, 0, w.Uwaga, w.KolorCzcionkiUwagi,
                                   w.KolorTlaUwagi);
}

} // namespace EV_RStat_Raport
