// A tractor's week in its cache: on working days it leaves the farm yard, works a field for a few
// hours at low speed with the terminal's status set, and comes back; the weekend stays in the yard.
// The two farm pages ("Podsumowanie", "Obszary") and their print come from one run of the report
// over the fleet emulator's farm machine when the shot program gives it: its fields, implements
// with widths and the server's coverage answers.
#include "agriculture/ui/EksploatacjaMaszynShots.h"

#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoObszary.h"
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoSzczegoly.h"
#include "core/DateTime.h"
#include "events/CacheDanychB.h"
#include "agriculture/ui/EV_RaportOgRolnictwoAkcje.h"
#include "agriculture/ui/EV_RaportOgRolnictwoWydruk.h"
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "events/EV_Odczyt.h"
#include "events/ui/PasekPostepuNowyOkno.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_ObszaryPola.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace machine_operation_shots {

constexpr std::int32_t kSN = 62101;
constexpr std::int32_t kId = 81;
constexpr std::int32_t kPole[] = {501, 502, 503};

using R = TRekZdarzenie;

std::vector<R> tydzien(int firstDay, int days)
{
    std::vector<R> out;
    std::int32_t odo = 3'412'000;
    auto add = [&](double t, int area, int v, double lon, double lat) -> R & {
        R r;
        r.UstawSN(kSN);
        r.UstawCzas(t);
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawDlugosc(lon);
        r.UstawSzerokosc(lat);
        r.UstawGPS(96);
        r.UstawPredkosc(v);
        r.UstawVMax(v);
        r.UstawPaliwo(210.0 - (odo - 3'412'000) * 0.0009);
        r.UstawFlage1(R::F1_Kraj, true);
        if (area > 0)
            r.UstawObszar(1, area);
        out.push_back(r);
        return out.back();
    };
    for (int d = 0; d < days; ++d) {
        const double day = firstDay + d;
        const int dow = dayOfWeek(day); // 1 Sunday .. 7 Saturday
        add(day + 5.0 / 24, 0, 0, 19.210, 50.120);
        if (dow == 1 || dow == 7)
            continue;
        const int pole = kPole[d % 3];
        const int start = 6 * 60 + 30 + (d * 11) % 40;
        const int dojazd = 14 + d % 5, praca = 150 + (d * 37) % 90;
        int m = start;
        // the drive out
        R &s = add(day + m / 1440.0, 0, 0, 19.210, 50.120);
        s.UstawWejscia(1);
        s.UstawFlagi2(1);
        s.UstawFlage1(R::F1_StanJazdy, true);
        s.UstawFlage1(R::F1_Jazda, true);
        s.UstawFlage1(R::F1_Kodowane, true);
        s.UstawKodZdarzenia(900);
        s.UstawTekstZdarzenia(QByteArray("Dojazd"));
        for (int k = 1; k <= dojazd; ++k) {
            odo += 380 + (k * 17) % 90;
            add(day + (m + k) / 1440.0, 0, 24 + k % 9, 19.210 + k * 0.002, 50.120).UstawWejscia(1);
        }
        m += dojazd;
        // on the field
        R &w = add(day + m / 1440.0 + 3.0 / 86400, pole, 9, 19.240, 50.121);
        w.UstawWejscia(1);
        w.UstawFlage1(R::F1_ZmianaObszaru, true);
        w.UstawFlage1(R::F1_Kodowane, true);
        w.UstawKodZdarzenia(900);
        w.UstawTekstZdarzenia(QByteArray("Praca"));
        for (int k = 1; k <= praca; k += 3) {
            odo += 240 + (k * 7) % 60;
            add(day + (m + k) / 1440.0, pole, 7 + k % 5, 19.240 + (k % 20) * 0.0003,
                50.121 + (k / 20) * 0.0004)
                    .UstawWejscia(1);
        }
        m += praca;
        R &e = add(day + m / 1440.0 + 5.0 / 86400, 0, 18, 19.240, 50.121);
        e.UstawWejscia(1);
        e.UstawFlage1(R::F1_ZmianaObszaru, true);
        e.UstawFlage1(R::F1_Kodowane, true);
        e.UstawKodZdarzenia(900);
        e.UstawTekstZdarzenia(QByteArray("Powr\xf3t"));
        for (int k = 1; k <= dojazd; ++k) {
            odo += 380 + (k * 17) % 90;
            add(day + (m + k) / 1440.0, 0, 24 + k % 9, 19.240 - k * 0.002, 50.120).UstawWejscia(1);
        }
        m += dojazd + 1;
        R &k = add(day + m / 1440.0, 0, 0, 19.210, 50.120);
        k.UstawFlagi2(1);
        k.UstawFlage1(R::F1_StanJazdy, true);
        add(day + 20.0 / 24, 0, 0, 19.210, 50.120);
    }
    return out;
}

TOQarn_EV_RaportOgRolnictwo *raport(const QString &strona)
{
    TDanePojazdu v;
    v.Id = kId;
    v.SN = kSN;
    v.Nazwa = QStringLiteral("Ciągnik Zetor Proxima 100");
    const bool podsumowanie = strona == QStringLiteral("Podsumowanie");
    if (podsumowanie) {
        // a farm machine with named inputs: the ignition (input 16 read as input 1), a plough
        // with its raised state, a seeder whose off state is the device's plain name
        v.TP1 = 14;
        auto sygnaly = std::make_shared<TOBXML_SygnalyPoj>();
        const auto wejscie = [&](int idn, const char *wl, const char *wyl) {
            auto r = std::make_unique<TRekSygnalyPoj>();
            r->SN = kSN;
            r->RJ = 1;
            r->IDN = idn;
            r->O0 = r->O1 = -1;
            r->N0 = QString::fromUtf8(wl);
            r->N1 = QString::fromUtf8(wyl);
            sygnaly->Dodaj(std::move(r));
        };
        wejscie(2, "Pług", "Pług podniesiony");
        wejscie(3, "Siewnik", "Wejście 3");
        wejscie(16, "Zapłon", "Postój");
        ::glowny::TabelaSygnalowPoj = sygnaly;
    }
    auto zrodlo = std::make_shared<ListaPojazdowZrodlo>(std::vector<TDanePojazdu>{v});
    zrodlo->m_definicje = {{900, QStringLiteral("Status")}};
    ustawZrodloPojazdow(zrodlo);
    // the last whole week before today, Monday to Sunday
    const int dzis = int(dayNumber(today()));
    const int last = dzis - (dayOfWeek(dzis) + 5) % 7 - 1; // the Sunday before this week
    const int first = last - 6;
    {
        TOEV_Odczyt cache;
        cache.ZapiszDoCache(kSN, tydzien(first - 2, 11), first - 2, last + 2);
    }
    auto *w = new TOQarn_EV_RaportOgRolnictwo();
    w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
        po();
    };
    if (podsumowanie) {
        // the vehicle's type and input names come through the names cache
        if (!OCacheDanychB)
            new TOCacheDanychB(w);
        // the device's inputs 1 to 3 as the input lines
        TRekOpcjeRolnictwo o;
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
        o.ustawLiczbe(TRekOpcjeRolnictwo::RodzajWejsc, 2);
        for (int n = 4; n <= 12; ++n)
            o.ustawPrzelacznik(TRekOpcjeRolnictwo::LiniaIn1 + n - 1, false);
        QFile plik(w->FolderRaportu() + QStringLiteral("/cfg/RapRolnictwo_Opcje.cfg"));
        if (plik.open(QIODevice::WriteOnly))
            plik.write(o.bajty());
    }
    w->UstawPojazd(kId);
    w->UstawOkres(first, last + 86399.0 / 86400);
    w->bWyznaczClick();
    w->resize(1280, podsumowanie ? 860 : 620);
    for (int i = 0; i < w->PageControl1()->count(); ++i)
        if (w->PageControl1()->tabText(i) == strona)
            w->PageControl1()->setCurrentIndex(i);
    return w;
}

// The farm machine's days the shot program set, built once.
std::function<TDaneEksploatacjiZdjec()> &zrodloGospodarstwa()
{
    static std::function<TDaneEksploatacjiZdjec()> z;
    return z;
}

const TDaneEksploatacjiZdjec *gospodarstwo()
{
    static std::optional<TDaneEksploatacjiZdjec> d;
    if (!d && zrodloGospodarstwa())
        d = zrodloGospodarstwa()();
    return d && !d->Zdarzenia.empty() ? &*d : nullptr;
}

// The files of a table as they were before the shot wrote its own, put back when it is done:
// the later shots read the program folder's tables as they found them.
class TKopiaPlikow
{
public:
    explicit TKopiaPlikow(const QStringList &pliki)
    {
        for (const QString &p : pliki) {
            QFile f(p);
            m_pliki.push_back({p, f.open(QIODevice::ReadOnly) ? std::optional(f.readAll())
                                                               : std::nullopt});
        }
    }
    ~TKopiaPlikow()
    {
        for (const auto &[p, tresc] : m_pliki) {
            QFile::remove(p);
            QFile f(p);
            if (tresc && f.open(QIODevice::WriteOnly))
                f.write(*tresc);
        }
    }
    TKopiaPlikow(const TKopiaPlikow &) = delete;
    TKopiaPlikow &operator=(const TKopiaPlikow &) = delete;

private:
    std::vector<std::pair<QString, std::optional<QByteArray>>> m_pliki;
};

// The farm's fields with their cut-outs as the areas table holds them.
std::shared_ptr<TOBXML_Obszary> polaGospodarstwa(const TDaneEksploatacjiZdjec &g)
{
    auto t = std::make_shared<TOBXML_Obszary>();
    for (const TDaneEksploatacjiZdjec::Pole &p : g.Pola) {
        auto r = std::make_unique<TRekObszary>();
        r->ID = r->IDSRV = p.Id;
        r->NZ = p.Nazwa;
        r->R1 = PolaObszarow::R1Pola(p.Klucz, int(p.Wycinki.size()));
        r->WW = p.Obrys;
        r->KL = std::int32_t(0x8000A040u);
        r->L1 = 1;
        t->Dodaj(std::move(r));
        for (std::size_t i = 0; i < p.Wycinki.size() && i < p.IdWycinkow.size(); ++i) {
            auto c = std::make_unique<TRekObszary>();
            c->ID = c->IDSRV = p.IdWycinkow[i];
            c->NZ = PolaObszarow::NazwaWycinka(p.Klucz, int(i) + 1);
            c->R1 = QString::fromLatin1(PolaObszarow::kZnacznikWycinka);
            c->WW = p.Wycinki[i];
            c->L1 = 1;
            t->Dodaj(std::move(c));
        }
    }
    return t;
}

// One run of the report over the farm machine's week: the machine in the vehicle base and the
// day cache, its virtual inputs and implements (with their widths) in the program folder's
// tables for the run, the RFID implements in the components table, the fields, and the coverage
// answered by the fleet server's rule; both farm pages show this run.
TOQarn_EV_RaportOgRolnictwo *raportGospodarstwa(const TDaneEksploatacjiZdjec &g,
                                               const QString &strona)
{
    TDanePojazdu v;
    v.Id = g.Id;
    v.SN = g.SN;
    v.Nazwa = g.Nazwa;
    v.TP1 = 14;
    ustawZrodloPojazdow(std::make_shared<ListaPojazdowZrodlo>(std::vector<TDanePojazdu>{v}));
    {
        TOEV_Odczyt cache;
        cache.ZapiszDoCache(g.SN, g.Zdarzenia, g.PierwszyDzien, g.OstatniDzien);
    }
    // the vehicle base the implements table is rebuilt over, for the run only
    TOWarstwaBaz *poprzedniaBaza = OWarstwaBaz;
    auto baza = std::make_unique<TOWarstwaBaz>();
    {
        TRekPojazdSerwera p;
        p.ID = g.Id;
        p.SN = g.SN;
        p.Nazwa = toCp1250(g.Nazwa);
        p.TP1 = 14;
        baza->ZbudujBaze({p}, {}, false);
    }
    const std::shared_ptr<TOBXML_Komponenty> poprzednieKomponenty = glowny::TabelaKomponentow;
    auto komponenty = std::make_shared<TOBXML_Komponenty>();
    TOBXML_WejsciaWirtualne wejscia;
    TOQarn_BXML_KompRolnicze przyrzady;
    const TKopiaPlikow kopia(
            {wejscia.PlikXML, wejscia.PlikBin(), przyrzady.PlikXML, przyrzady.PlikBin()});
    std::int32_t xid = 0;
    for (const TDaneEksploatacjiZdjec::Przyrzad &p : g.Przyrzady) {
        auto r = przyrzady.NowyRekord();
        r->SN = g.SN;
        r->NAZWA = p.Nazwa;
        r->XID = --xid;
        r->szerokosc = p.Szerokosc;
        if (p.IdKomponentu != 0) {
            r->idKomponentu = p.IdKomponentu;
            r->zKomponentu = 1;
            auto k = komponenty->NowyRekord();
            k->I_ID = p.IdKomponentu;
            k->I_RD = p.RodzajKomponentu;
            k->I_TP = 1;
            k->NAZWA = p.Nazwa;
            komponenty->Dodaj(std::move(k));
        } else {
            r->linie = p.Wejscia;
            r->maska = p.Maska;
            auto w = wejscia.NowyRekord();
            w->SN = g.SN;
            w->NAZWA = p.Nazwa;
            w->I_LI = p.Wejscia;
            w->I_MA = p.Maska;
            wejscia.Dodaj(std::move(w));
        }
        przyrzady.Dodaj(std::move(r));
    }
    komponenty->ZbudujIndeks();
    wejscia.Zapisz();
    przyrzady.Zapisz();
    glowny::TabelaKomponentow = komponenty;

    auto *w = new TOQarn_EV_RaportOgRolnictwo();
    w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
        po();
    };
    const std::shared_ptr<TOBXML_Obszary> pola = polaGospodarstwa(g);
    w->TabelaObszarow = [pola]() -> const TOBXML_Obszary * { return pola.get(); };
    const auto pokrycie = g.Pokrycie;
    w->KanalPokrycia = [pokrycie] {
        Qarn_LiczPokrycie::TKanalPokrycia k;
        k.IdSesji = [] { return QByteArray("ZDJECIE"); };
        k.Wyslij = [pokrycie](const QByteArray &tekst) {
            return Qarn_LiczPokrycie::TOdpowiedzPOST{true, Qarn_LiczPokrycie::kStatusOK,
                                                     pokrycie ? pokrycie(tekst) : QByteArray()};
        };
        k.Krok = [] { return false; };
        return k;
    };
    if (!OCacheDanychB)
        new TOCacheDanychB(w);
    // the names cache of an earlier shot knows other vehicles
    OCacheDanychB->OdswiezPojazdy();
    // the lists as on a first start: the layouts an earlier shot's window saved on closing go
    {
        QDir cfg(w->FolderRaportu() + QStringLiteral("/cfg"));
        for (const QString &f : cfg.entryList({QStringLiteral("Pos_*.ini")}, QDir::Files))
            cfg.remove(f);
    }
    // the fields and the drive detected from the first event on, the farm counter
    TRekOpcjeRolnictwo o;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(o);
    using O = TRekOpcjeRolnictwo;
    for (int on : {O::Jazda, O::Obszar})
        o.ustawPrzelacznik(on, true);
    for (int off : {O::PominObsZACC, O::MinTObs1})
        o.ustawPrzelacznik(off, false);
    o.ustawLiczbe(O::JazdaMinV, 0);
    o.ustawLiczbe(O::MinCzasOpuszczenia, 0);
    o.ustawLiczbe(O::ZrodloLKM, 2);
    {
        QFile plik(w->FolderRaportu() + QStringLiteral("/cfg/RapRolnictwo_Opcje.cfg"));
        if (plik.open(QIODevice::WriteOnly))
            plik.write(o.bajty());
    }
    w->UstawPojazd(g.Id);
    w->UstawOkres(g.Od, g.Do);
    w->bWyznaczClick();
    glowny::TabelaKomponentow = poprzednieKomponenty;
    baza.reset();
    OWarstwaBaz = poprzedniaBaza;
    w->resize(1280, 860);
    for (int i = 0; i < w->PageControl1()->count(); ++i)
        if (w->PageControl1()->tabText(i) == strona)
            w->PageControl1()->setCurrentIndex(i);
    return w;
}

// The details of "Ilość tankowań": the week's refuels at the yard with the fleet's invoices, one
// billing more than the tank took, one dated before its refuel, one for a canister.
struct TSzczegolyTankowan
{
    TListaWierszySzczegolow wiersze;
    std::vector<TRekWierszSzczegolow *> widoczne;
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> faktury;
};

QWidget *szczegolyTankowan()
{
    TOQarn_EV_RaportOgRolnictwo *w = raport(QStringLiteral("Podsumowanie"));
    auto dane = std::make_shared<TSzczegolyTankowan>();
    const TDateTime od = w->Od();
    const struct
    {
        int dzien, minuta;
        double litry;
    } tankowania[] = {{0, 6 * 60 + 12, 182.4}, {2, 6 * 60 + 5, 164.9}, {4, 16 * 60 + 48, 171.2}};
    for (const auto &t : tankowania) {
        auto r = std::make_unique<TRekWierszSzczegolow>();
        r->Rodzaj = RodzajWiersza::Tankowanie;
        r->Czas = od + t.dzien + t.minuta / 1440.0;
        r->ZmianaPaliwa = t.litry;
        r->Lokalizacja = QStringLiteral("Gospodarstwo Rolne Nowak, Jankowice 14, Pszczyna");
        r->Dlugosc = 19.210;
        r->Szerokosc = 50.120;
        dane->widoczne.push_back(r.get());
        dane->wiersze.push_back(std::move(r));
    }
    const auto faktura = [&](int dzien, int minuta, int litry, int setne) {
        EV_ROgol_Przedzial::TFakturaPaliwa f;
        f.Data = od + dzien + minuta / 1440.0;
        f.I_L = litry;
        f.I_LS = setne;
        f.Miejsce = QStringLiteral("Stacja paliw Agro-Pol, ul. Katowicka 3, Pszczyna");
        dane->faktury.push_back(f);
    };
    faktura(0, 6 * 60 + 20, 182, 40);
    faktura(2, 5 * 60 + 25, 179, 0);
    faktura(3, 6 * 60 + 15, 20, 0);
    faktura(4, 16 * 60 + 55, 171, 20);
    TOQarn_SzczegolyPods *p = w->SzczegolyPods();
    p->Kontekst = [dane, od] {
        Qarn_ROgRol_Szczegoly::TKontekstSzczegolow k;
        k.Wiersze = &dane->widoczne;
        k.WszystkieWiersze = &dane->wiersze;
        k.Od = od;
        k.Do = od + 7;
        k.Faktury = &dane->faktury;
        return k;
    };
    p->WejStandardowe = [] { return true; };
    // the parameters of the fuel, as the summary lists them, with the refuel count focused
    std::vector<TRekWierszaListy> parametry{
            {6, {QStringLiteral("Paliwo początkowe"), QStringLiteral("96.3 L")}},
            {7, {QStringLiteral("Paliwo końcowe"), QStringLiteral("104.8 L")}},
            {8, {QStringLiteral("Zużycie paliwa"), QStringLiteral("510.0 L")}},
            {10, {QStringLiteral("Zatankowano"), QStringLiteral("518.5 L")}},
            {38, {QStringLiteral("Zatankowano (f.vat)"), QStringLiteral("552.6 L")}},
            {12, {QStringLiteral("Ilość tankowań"), QStringLiteral("3")}},
            {37, {QStringLiteral("Ilość tankowań (f.vat)"), QStringLiteral("4")}}};
    w->Model(TOQarn_EV_RaportOgRolnictwo::PodsOg)->setRows(std::move(parametry));
    w->Model(TOQarn_EV_RaportOgRolnictwo::OkrZ)->setRows({{1, {QStringLiteral("Całość")}}});
    w->Siatka(TOQarn_EV_RaportOgRolnictwo::PodsOg)->fitColumns(-1);
    QTableView *t = w->Siatka(TOQarn_EV_RaportOgRolnictwo::PodsOg)->table();
    t->setCurrentIndex(t->model()->index(5, 0));
    p->UstawFokus(12, -1, 0);
    p->cxPodsOgClick();
    w->resize(1280, 860);
    return w;
}

// The summary's parameter list for the pictures of the outputs: the whole period's figures of
// "Okresowe", one line per column.
void parametry(TOQarn_EV_RaportOgRolnictwo *w)
{
    using L = TOQarn_EV_RaportOgRolnictwo;
    const TModelListy *okresy = w->Model(L::Okresowe);
    if (okresy->rowCount() == 0)
        return;
    const TRekWierszaListy &calosc = okresy->row(okresy->rowCount() - 1);
    std::vector<TRekWierszaListy> wiersze;
    for (int c = 1; c < okresy->columnCount() && c < calosc.Teksty.size(); ++c) {
        TRekWierszaListy r;
        r.Teksty << okresy->headerData(c, Qt::Horizontal).toString() << calosc.Teksty[c];
        wiersze.push_back(r);
    }
    w->Model(L::PodsOg)->setRows(std::move(wiersze));
    w->Siatka(L::PodsOg)->fitColumns(-1);
}

// The field visits of the week as the fields page lists them (the shot's cache has no areas
// table to find them in): each field's header with its visits under it.
void pobyty(TOQarn_EV_RaportOgRolnictwo *w)
{
    using L = TOQarn_EV_RaportOgRolnictwo;
    const int first = int(std::floor(w->Od()));
    const int last = int(std::floor(w->Do()));
    static const char *const kNazwy[] = {"Pole 501 - Za stodołą", "Pole 502 - Łąka przy lesie",
                                         "Pole 503 - Nad rzeką"};
    std::vector<TRekWierszaListy> wiersze;
    for (int p = 0; p < 3; ++p) {
        std::vector<std::pair<double, double>> wizyty;
        for (int d = 0; d < 11; ++d) {
            const int day = first - 2 + d;
            const int dow = dayOfWeek(day);
            if (day < first || day > last || dow == 1 || dow == 7 || d % 3 != p)
                continue;
            const int start = 6 * 60 + 30 + (d * 11) % 40;
            const int dojazd = 14 + d % 5, praca = 150 + (d * 37) % 90;
            wizyty.push_back({day + (start + dojazd) / 1440.0, praca / 1440.0});
        }
        if (wizyty.empty())
            continue;
        double suma = 0;
        for (const auto &v : wizyty)
            suma += v.second;
        TRekWierszaListy n;
        // the header: the field, then "Pobyty: " n " [" their duration "]" under "Wjazd"
        n.Teksty << QString::fromUtf8(kNazwy[p]) << QString() << QString()
                 << QStringLiteral("Pobyty: ") + QString::number(wizyty.size())
                            + QStringLiteral(" [") + fromCp1250(Robocze::CzasTrwaniaTekst(suma))
                            + QLatin1Char(']')
                 << QString() << QString() << QString() << QString();
        wiersze.push_back(n);
        int nr = 0;
        for (const auto &v : wizyty) {
            TRekWierszaListy r;
            r.Teksty << QString() << QString::number(++nr) << QString::fromUtf8("Pług")
                     << fromCp1250(Robocze::DataCzasTekst(v.first))
                     << fromCp1250(Robocze::DataCzasTekst(v.first + v.second))
                     << fromCp1250(Robocze::CzasTrwaniaTekst(v.second)) << QString() << QString();
            wiersze.push_back(r);
        }
    }
    w->Model(L::ObszaryLista)->setRows(std::move(wiersze));
    w->Siatka(L::ObszaryLista)->fitColumns(-1);
}

// The print of a page: its preview, or (pdf) its first page drawn as the PDF draws it.
QWidget *wydruk(const QString &strona, bool pdf)
{
    TOQarn_EV_RaportOgRolnictwo *w = nullptr;
    if (const TDaneEksploatacjiZdjec *g = gospodarstwo()) {
        w = raportGospodarstwa(*g, strona);
    } else {
        w = raport(strona);
        parametry(w);
        if (w->Model(TOQarn_EV_RaportOgRolnictwo::ObszaryLista)->rowCount() == 0)
            pobyty(w);
    }
    w->show();
    auto d = Qarn_ROgRol_Wydruk::Przygotuj(Qarn_ROgRol_Wydruk::ZrodloOkna(*w));
    if (!d)
        return w;
    w->hide();
    if (pdf) {
        const double dpi = 110;
        const QSize a4(int(210 / 25.4 * dpi), int(297 / 25.4 * dpi));
        QImage obraz(a4, QImage::Format_RGB32);
        obraz.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        obraz.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        obraz.fill(Qt::white);
        {
            QPainter p(&obraz);
            bool dalej = true;
            d->W.Rysuj(p, [&dalej] { const bool b = dalej; dalej = false; return !b; }, false,
                       a4, dpi);
        }
        auto *l = new QLabel;
        l->setPixmap(QPixmap::fromImage(obraz));
        l->resize(a4);
        delete w;
        return l;
    }
    QPrintPreviewDialog *dlg = Qarn_ROgRol_Wydruk::UtworzPodglad(*d, true);
    if (!dlg)
        return w;
    dlg->resize(1100, 800);
    // the report and its prepared print live as long as the preview
    QObject::connect(dlg, &QObject::destroyed, [w, raw = d.release()] {
        delete raw;
        delete w;
    });
    return dlg;
}

// A context menu as it opens over a row of the list.
QWidget *menu(const QString &strona, const QString &kategoria)
{
    TOQarn_EV_RaportOgRolnictwo *w = raport(strona);
    w->Akcje()->UstawMenuKategorii(kategoria);
    auto *m = new QMenu;
    for (QAction *a : w->Akcje()->Menu()->actions())
        m->addAction(a);
    QObject::connect(m, &QObject::destroyed, [w] { delete w; });
    m->adjustSize();
    return m;
}

} // namespace machine_operation_shots

void ustawDaneEksploatacjiZdjec(std::function<TDaneEksploatacjiZdjec()> dane)
{
    machine_operation_shots::zrodloGospodarstwa() = std::move(dane);
}

void registerMachineOperationReportShots()
{
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_SzczegolyPods"),
                 [] { return machine_operation_shots::szczegolyTankowan(); });
    for (const char *strona : {"Dzienne", "Okresowe", "Sumy", "Dla kierowcy", "Komunikator"}) {
        const QString s = QString::fromUtf8(strona);
        QString nazwa = s;
        nazwa.remove(u' ');
        registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_") + nazwa,
                     [s] { return machine_operation_shots::raport(s); });
    }
    // the two farm pages after one run over the fleet emulator's farm machine (its fields,
    // implements and coverage); without it the hand-made week, its visits laid out by the shot
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_Podsumowanie"), [] {
        if (const TDaneEksploatacjiZdjec *g = machine_operation_shots::gospodarstwo())
            return machine_operation_shots::raportGospodarstwa(*g, QStringLiteral("Podsumowanie"));
        return machine_operation_shots::raport(QStringLiteral("Podsumowanie"));
    });
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_Obszary"), [] {
        if (const TDaneEksploatacjiZdjec *g = machine_operation_shots::gospodarstwo())
            return machine_operation_shots::raportGospodarstwa(*g, QStringLiteral("Obszary"));
        TOQarn_EV_RaportOgRolnictwo *w = machine_operation_shots::raport(QStringLiteral("Obszary"));
        if (w->Model(TOQarn_EV_RaportOgRolnictwo::ObszaryLista)->rowCount() == 0)
            machine_operation_shots::pobyty(w);
        return w;
    });
    // the outputs and the context menus
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_PodgladPodsumowanie"),
                 [] { return machine_operation_shots::wydruk(QStringLiteral("Podsumowanie"), false); });
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_PodgladObszary"),
                 [] { return machine_operation_shots::wydruk(QStringLiteral("Obszary"), false); });
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_PdfStrona1"),
                 [] { return machine_operation_shots::wydruk(QStringLiteral("Podsumowanie"), true); });
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_MenuPodsumowanie"), [] {
        return machine_operation_shots::menu(QStringLiteral("Podsumowanie"),
                                             QStringLiteral("Podsumowanie"));
    });
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_MenuDaty"), [] {
        return machine_operation_shots::menu(QStringLiteral("Podsumowanie"), QStringLiteral("Daty"));
    });
    // the run's own progress: one stage of 12 steps, five of them done
    registerShot(QStringLiteral("TOQarn_EV_RaportOgRolnictwo_Postep"), [] {
        auto *w = new TOProgressBarOkno(nullptr);
        w->ustawPasek(int(std::lround(5 * 100.0 / 11)));
        w->ustawOpis(QStringLiteral("Przeliczanie..."));
        w->ustawAnuluj(true);
        return w;
    });
}

} // namespace velmo
