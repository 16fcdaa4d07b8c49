// The operation report computed over a fixture cache: two working days of a delivery van, written
// into the day cache the way the download leaves them, then the run the queue would call.
#include "reporting/ui/operation/RaportOgolnyShots.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "maps/DekoderyTras.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/operation/EV_ROgol_StronaDlaKierowcy.h"
#include "reporting/ui/operation/EV_ROgol_StronaObszarow.h"
#include "reporting/ui/operation/EV_ROgol_StronaPodsumowania.h"
#include "reporting/ui/operation/EV_ROgol_StronaSum.h"
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/PasekPrzeliczenia.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Korytarze.h"
#include "tables/TabeleWspolne.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPixmap>
#include <QTemporaryDir>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <memory>

namespace velmo {

namespace {

constexpr std::int32_t kSN = 204711;
constexpr std::int32_t kId = 71;

using R = TRekZdarzenie;

// One van's days: a depot, customers at the given minutes, drives of about 25 km/h average
// sampled each minute with counters in metres, areas for the depot and two customers.
// With `tankowania` the van also refuels at its lunch stop and carries a cooled body (sensor 1
// about 4 degrees, sensor 2 below freezing, one alarm a day).
std::vector<R> fixtureDays(int firstDay, int days, bool tankowania = false)
{
    struct Leg
    {
        int startMin, driveMin, stopArea;
        double lon, lat;
    };
    const Leg legs[] = {{7 * 60 + 12, 34, 12, 21.0631, 52.2297},
                        {8 * 60 + 40, 22, 0, 21.1340, 52.1950},
                        {9 * 60 + 55, 41, 13, 20.9702, 52.1606},
                        {12 * 60 + 5, 18, 0, 20.9215, 52.2010},
                        {13 * 60 + 20, 47, 11, 21.0122, 52.2319}};
    std::vector<R> out;
    std::int32_t odo = 48'211'000;
    int area = 11; // the depot
    auto add = [&](double t, double lon, double lat, int v) {
        R r;
        r.UstawSN(kSN);
        r.UstawCzas(t);
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawDlugosc(lon);
        r.UstawSzerokosc(lat);
        r.UstawGPS(95);
        r.UstawPredkosc(v);
        r.UstawVMax(v);
        // a tank of about 11 L/100 km, and the morning and afternoon routes as advanced periods
        r.UstawPaliwo(160.0 - (odo - 48'211'000) * 0.00011);
        r.UstawFlage1(R::F1_Kraj, true);
        const bool afternoon = t - std::floor(t) >= 11.5 / 24;
        r.UstawNazwaOkresu(afternoon ? QByteArray("Trasa: Mokot\xf3w")
                                     : QByteArray("Trasa: Centrum"));
        r.UstawKolorOkresu(afternoon ? 0xD8F0E0 : 0xF5E6D0);
        if (tankowania) {
            const int minuta = int(std::lround((t - std::floor(t)) * 1440));
            r.UstawTemperatura1(3 + (minuta / 7) % 4);
            r.UstawTemperatura2(-18 - (minuta / 11) % 3);
        }
        if (area > 0)
            r.UstawObszar(1, area);
        out.push_back(r);
        return out.size() - 1;
    };
    for (int d = 0; d < days; ++d) {
        const double day = firstDay + d;
        double lon = 21.0122, lat = 52.2319;
        std::size_t i = add(day + 6.0 / 24, lon, lat, 0);
        out[i].UstawFlage1(R::F1_StanJazdy, true);
        out[i].UstawFlage1(R::F1_ZmianaObszaru, true);
        for (const Leg &leg : legs) {
            const int start = leg.startMin + d * 7;
            const int minutes = leg.driveMin + (d ? 5 : 0);
            for (int m = 0; m <= minutes; ++m) {
                const double f = double(m) / minutes;
                const int v = m == 0 || m == minutes ? 0 : 32 + (m * 7) % 29;
                if (m == 1 && area > 0) {
                    // leaving the stop's area on the way: the ignition stays on
                    area = 0;
                    const std::size_t k = add(day + (start + m) / 1440.0, lon, lat, v);
                    out[k].UstawFlage1(R::F1_ZmianaObszaru, true);
                    out[k].UstawWejscia(1);
                }
                odo += m == 0 ? 0 : 420 + (m * 13) % 170;
                const std::size_t k = add(day + (start + m) / 1440.0 + 7.0 / 86400,
                                          lon + (leg.lon - lon) * f, lat + (leg.lat - lat) * f, v);
                // the ignition (input 1) on for the drive, its switching marked where it
                // changes (line 1 of the change word)
                out[k].UstawWejscia(m < minutes ? 1 : 0);
                if (m == 0 || m == minutes)
                    out[k].UstawFlagi2(1);
                if (m == 0) {
                    out[k].UstawFlage1(R::F1_StanJazdy, true);
                    out[k].UstawFlage1(R::F1_Jazda, true);
                } else if (m == minutes) {
                    out[k].UstawFlage1(R::F1_StanJazdy, true);
                    if (leg.stopArea > 0) {
                        area = leg.stopArea;
                        out[k].UstawObszar(1, area);
                        out[k].UstawFlage1(R::F1_ZmianaObszaru, true);
                    }
                }
            }
            lon = leg.lon;
            lat = leg.lat;
        }
        if (tankowania) {
            // the refuelling during the lunch stop, and a cold-room alarm while unloading
            const std::size_t k = add(day + (12 * 60 + 40 + d * 7) / 1440.0, 20.9215, 52.2010, 0);
            out[k].UstawFlage1(R::F1_Tankowanie, true);
            out[k].UstawZmianaPaliwa(d % 2 ? 48.6 : 62.4);
            const std::size_t a = add(day + (10 * 60 + 50 + d * 7) / 1440.0, 20.9702, 52.1606, 0);
            out[a].UstawFlage1(R::F1_Temp1Max, true);
            out[a].UstawTemperatura1(9);
        }
        add(day + 17.0 / 24, lon, lat, 0);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const R &a, const R &b) { return a.Czas() < b.Czas(); });
    return out;
}

// The van's fuel invoices: 20 minutes after the first day's refuelling with 75 L (marked: 13 L
// more than the probe saw), and the second day's matching its refuelling.
void fixtureInvoices(int firstDay)
{
    TOBXML_FakTank tabela;
    tabela.Wczytaj();
    const std::tuple<double, double, const char *, std::int32_t> faktury[]
            = {{firstDay + (13 * 60) / 1440.0, 75.0, "Orlen, Al. Krakowska 12", 48375},
               {firstDay + 1 + (12 * 60 + 50) / 1440.0, 49.2, "BP, ul. Puławska 410", 31439}};
    for (const auto &[kiedy, litry, miejsce, koszt] : faktury) {
        auto rec = tabela.NowyRekord();
        rec->SN = kSN;
        rec->DATA = kiedy;
        rec->D_ZD = kiedy;
        rec->NAZWA = TOBXML_FakTank::NazwaFaktury(kSN, kiedy);
        rec->S_ADR = QString::fromUtf8(miejsce);
        rec->I_KST = koszt;
        TOBXML_FakTank::UstawLitry(*rec, litry);
        rec->XID = tabela.NowyIdLokalny();
        tabela.Dodaj(std::move(rec));
    }
    tabela.Zapisz();
}

// What the corridors, communicator and components pages show of the van's days: two corridors
// on the late-morning drive (one straight into the other) and the first again in the
// afternoon, the driver's status on the in-cab terminal at each drive and stop and a shift
// status, and two trailers (the second coupled at noon, both uncoupled in the evening but for
// the last day, when the first stays coupled).
constexpr std::int32_t kKorytarzS79 = 501, kKorytarzWislostrada = 502;
constexpr std::int32_t kStatusPraca = 610, kStatusZmiana = 611;
constexpr std::int32_t kNaczepaA = (1 << 24) | 4521, kNaczepaB = (1 << 24) | 7803;

void fixturePages(std::vector<R> &out)
{
    const auto minuta = [](const R &r) {
        return int(std::lround((r.Czas() - std::floor(r.Czas())) * 1440));
    };
    const auto status = [](R &r, std::int32_t kod, const char *tekst) {
        r.UstawFlage1(R::F1_Kodowane, true);
        r.UstawKodZdarzenia(kod);
        r.UstawTekstZdarzenia(toCp1250(QString::fromUtf8(tekst)));
    };
    const auto komponenty = [](R &r, std::vector<std::int32_t> sloty) {
        r.UstawFlagi3(r.Flagi3() | (1u << R::F3_Komponenty));
        for (std::size_t i = 0; i < sloty.size(); ++i)
            r.UstawKomponent(int(i) + 1, sloty[i]);
    };
    std::int32_t poprzedni = 0;
    double dzienB = -1;
    const double ostatniDzien = out.empty() ? 0 : std::floor(out.back().Czas());
    for (R &r : out) {
        const int m = minuta(r);
        // the engine-hours counter in seconds, about 25 km/h over the van's distance
        r.UstawMotogodziny((r.Licznik2() - 48'211'000) / 7);
        std::int32_t k = 0;
        if (m >= 10 * 60 && m < 10 * 60 + 16)
            k = kKorytarzS79;
        else if (m >= 10 * 60 + 16 && m < 10 * 60 + 30)
            k = kKorytarzWislostrada;
        else if (m >= 13 * 60 + 30 && m < 13 * 60 + 52)
            k = kKorytarzS79;
        r.UstawIdKorytarza(k);
        if (k != poprzedni)
            r.UstawFlage1(R::F1_Korytarz, true);
        poprzedni = k;
        if (m == 6 * 60) {
            status(r, kStatusZmiana, "Zmiana dzienna");
            komponenty(r, {kNaczepaA});
        } else if (m == 17 * 60) {
            status(r, kStatusPraca, "Koniec pracy");
        } else if (r.Flaga1(R::F1_StanJazdy)) {
            status(r, kStatusPraca, r.Flaga1(R::F1_Jazda) ? "Jazda" : m > 12 * 60 && m < 13 * 60 ? "Przerwa" : "Rozładunek");
        }
        if (m >= 12 * 60 + 5 && std::floor(r.Czas()) != dzienB) {
            dzienB = std::floor(r.Czas());
            komponenty(r, {kNaczepaB, kNaczepaA});
        }
        if (m == 17 * 60 && std::floor(r.Czas()) != ostatniDzien)
            komponenty(r, {});
    }
}

// The corridors of the fixture, as the corridor table names them.
void fixtureCorridors()
{
    TOBXML_Korytarze c;
    c.Wczytaj();
    for (const auto &[xid, nazwa] : {std::pair<std::int32_t, const char *>{kKorytarzS79, "Trasa S79"},
                                     {kKorytarzWislostrada, "Wisłostrada"}}) {
        auto rec = c.NowyRekord();
        rec->XID = xid;
        rec->NAZWA = QString::fromUtf8(nazwa);
        rec->Trasa = {{21000000, 52200000}, {21010000, 52210000}};
        c.Dodaj(std::move(rec));
    }
    c.Zapisz();
}

// The names of the fixture's areas, as the shared area table gives them to the rows.
void fixtureAreas()
{
    if (!OCacheDanychB)
        new TOCacheDanychB(QCoreApplication::instance());
    auto table = std::make_shared<TOBXML_Obszary>();
    const std::pair<int, const char *> areas[]
            = {{11, "Baza Wola"}, {12, "Hurtownia Ursus"}, {13, "Magazyn Okęcie"}};
    for (const auto &[id, name] : areas) {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = QString::fromUtf8(name);
        table->Dodaj(std::move(r));
    }
    table->Sortuj();
    glowny::TabelaObszarow = table;
}

TOEV_RaportOgolny *computedReport(int page, int days = 2, bool tankowania = false,
                                  bool strony = false)
{
    fixtureAreas();
    TDanePojazdu v;
    v.Id = kId;
    v.SN = kSN;
    v.Nazwa = QStringLiteral("Dostawczy 03");
    v.Rejestracja = QStringLiteral("WX 4711A");
    auto zrodlo = std::make_shared<ListaPojazdowZrodlo>(std::vector<TDanePojazdu>{v});
    zrodlo->m_definicje = {{kStatusPraca, QStringLiteral("Praca")},
                           {kStatusZmiana, QStringLiteral("Zmiana")}};
    ustawZrodloPojazdow(zrodlo);
    const int last = int(dayNumber(today())) - 5;
    const int first = last - days + 1;
    {
        std::vector<R> dni = fixtureDays(first - 2, days + 2, tankowania);
        if (strony) {
            fixturePages(dni);
            fixtureCorridors();
        }
        TOEV_Odczyt cache;
        cache.ZapiszDoCache(kSN, dni, first - 2, last);
    }
    if (tankowania)
        fixtureInvoices(first);
    auto *w = new TOEV_RaportOgolny();
    if (strony) {
        // the address store is off here: the places of the fixture by their nearest stop
        w->raport().Adres = [](double dlugosc, double) {
            return dlugosc < 20.95   ? QStringLiteral("Polska, Warszawa, Al. Krakowska")
                   : dlugosc < 21.0  ? QStringLiteral("Polska, Warszawa, ul. Gen. Sowińskiego")
                   : dlugosc < 21.05 ? QStringLiteral("Polska, Warszawa, ul. Kasprzaka")
                                     : QStringLiteral("Polska, Warszawa, ul. Grochowska");
        };
    }
    w->UstawPojazd(kId);
    w->UstawOkres(first, last + 86399.0 / 86400);
    w->PoPobraniuZdarzen();
    if (strony && !OCacheUwag)
        new TOCacheUwag(QCoreApplication::instance());
    if (strony) {
        // a note on the first passage, in its own colours
        w->raport().ZapiszUwageKorytarza(2, QStringLiteral("Objazd - remont wiaduktu"),
                                         kolorRGB(128, 0, 0), kolorRGB(255, 236, 200));
        w->StronaKorytarze()->Pokaz();
    }
    w->hide();
    w->resize(1400, 660);
    w->PageControl1()->setCurrentIndex(page);
    // the details with a search under way: its marks on the matching event cells
    if (page == 0)
        w->cbWysz()->setEditText(QStringLiteral("Linia OFF"));
    return w;
}

// The fixture's areas with what the areas page reads of them: addresses, the wholesaler's
// minimum stay of an hour, the depot and the wholesaler as this van's operating areas.
void fixtureAreaDetails()
{
    auto table = std::make_shared<TOBXML_Obszary>();
    struct Opis
    {
        int id;
        const char *name, *address;
        int tMin;
        bool operating;
    };
    const Opis areas[] = {{11, "Baza Wola", "ul. Kasprzaka 31", 0, true},
                          {12, "Hurtownia Ursus", "ul. Posag 7 Panien 8", 60, true},
                          {13, "Magazyn Okęcie", "ul. Łopuszańska 22", 0, false}};
    for (const Opis &a : areas) {
        auto r = std::make_unique<TRekObszary>();
        r->ID = a.id;
        r->NZ = QString::fromUtf8(a.name);
        r->OP = QString::fromUtf8(a.address);
        r->T1 = a.tMin;
        if (a.operating) {
            r->K1 = QStringLiteral("Obszar działania");
            r->K3 = QStringLiteral("Dostawczy 03");
        }
        table->Dodaj(std::move(r));
    }
    table->Sortuj();
    glowny::TabelaObszarow = table;
}

// The first day's first drive with its street passes every few minutes, along the streets the
// van takes out of the depot.
TOEV_RaportOgolny *zPrzejazdami()
{
    TOEV_RaportOgolny *w = computedReport(0);
    const auto &rows = w->raport().Wiersze.Widoczne;
    const TRekWierszSzczegolow *jazda = nullptr;
    for (const TRekWierszSzczegolow *r : rows)
        if (r->Rodzaj == RodzajWiersza::Jazda && r->CzasKonca > r->Czas) {
            jazda = r;
            break;
        }
    if (!jazda)
        return w;
    const TDateTime start = jazda->Czas, koniec = jazda->CzasKonca;
    const char *ulice[] = {"Warszawa, Kasprzaka", "Warszawa, Prosta", "Warszawa, al. Jana Pawła II",
                           "Warszawa, Świętokrzyska", "Warszawa, Most Świętokrzyski", "Warszawa, Wybrzeże Szczecińskie",
                           "Warszawa, Grochowska"};
    std::vector<TPrzejazdUlica> passes;
    const int n = int(std::size(ulice));
    for (int i = 0; i < n; ++i)
        passes.push_back({start + (koniec - start) * (i + 0.5) / n, QStringLiteral("Polska"),
                          QStringLiteral("mazowieckie"), QString::fromUtf8(ulice[i])});
    w->WstawPrzejazdyUlic(passes, start, koniec);
    int biezacy = 0;
    for (int i = 0; i < int(w->raport().Wiersze.Widoczne.size()); ++i)
        if (w->raport().Wiersze.Widoczne[std::size_t(i)]->Rodzaj == RodzajWiersza::PrzejazdUlica) {
            biezacy = i + 2;
            break;
        }
    w->cbWysz()->setEditText(QString());
    QTableView *t = w->Ekran()->table();
    t->setCurrentIndex(w->Ekran()->proxy()->mapFromSource(w->Ekran()->model()->index(biezacy, 1)));
    // the position column holds the passes' streets: shown beside the time columns
    w->raport().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::Pozycja, true);
    w->UkladKolumnSzczegolow();
    QHeaderView *h = t->horizontalHeader();
    const int kolumna = w->Ekran()->proxy()->mapFromSource(w->Ekran()->model()->index(0, EV_ROgol_Szczegoly::Pozycja)).column();
    if (kolumna >= 0 && !t->isColumnHidden(kolumna)) {
        h->moveSection(h->visualIndex(kolumna), 2);
        t->setColumnWidth(kolumna, 330);
    }
    return w;
}

} // namespace

// A page of the report's PDF output of `strona`, written as the unattended entries write it and
// rendered on a grey desk the way a viewer shows it.
QWidget *stronaWydruku(int strona, int numerStrony, const QString &tytul)
{
    // the writers' logos from the program's own folder
    const QString logo = programPath(QStringLiteral("gfx/logo/"));
    QDir().mkpath(logo);
    for (const char *n : {"Marven.jpg", "Velmo7.jpg"}) {
        const QString nazwa = QString::fromLatin1(n);
        if (!QFile::exists(logo + nazwa))
            QFile::copy(executableFolder() + QStringLiteral("gfx/logo/") + nazwa, logo + nazwa);
    }
    static QTemporaryDir dir;
    const QString plik = dir.path() + QStringLiteral("/strona%1.pdf").arg(strona);
    TOEV_RaportOgolny *w = computedReport(strona, 3, true, true);
    // the unattended path needs the global state; the shots run without the program's start
    std::unique_ptr<Toglowny> stan;
    if (!oglowny) {
        stan = std::make_unique<Toglowny>();
        stan->UstawOpcjeZaawDomyslne();
    }
    oglowny->PlikEksportuAuto = plik;
    w->BitBtn2Click();
    oglowny->PlikEksportuAuto.clear();
    stan.reset();
    auto *l = new QLabel();
    l->setWindowTitle(tytul);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #6d737b; padding: 14px;"));
    QPdfDocument doc;
    if (doc.load(plik) != QPdfDocument::Error::None || numerStrony >= doc.pageCount()) {
        l->setText(QStringLiteral("Brak strony %1 w %2").arg(numerStrony + 1).arg(plik));
        return l;
    }
    const QSizeF pt = doc.pagePointSize(numerStrony);
    const double skala = 1300.0 / std::max(pt.width(), pt.height());
    const QSize rozmiar = (pt * skala).toSize();
    QImage obraz(rozmiar, QImage::Format_ARGB32_Premultiplied);
    obraz.fill(Qt::white);
    {
        QPainter p(&obraz);
        p.drawImage(0, 0, doc.render(numerStrony, rozmiar));
    }
    l->setPixmap(QPixmap::fromImage(obraz));
    l->resize(rozmiar + QSize(28, 28));
    delete w;
    return l;
}

void registerOperationReportShots()
{
    registerShot(QStringLiteral("TOEV_RaportOgolny_PdfSzczegolow"), [] {
        // page 2: the first page of the table after the title page
        return stronaWydruku(0, 1, QStringLiteral("Raport eksploatacji – PDF szczegółów"));
    });
    registerShot(QStringLiteral("TOEV_RaportOgolny_PdfDzienne"), [] {
        return stronaWydruku(2, 1, QStringLiteral("Raport eksploatacji – PDF podsumowania dziennego"));
    });
    registerShot(QStringLiteral("TOEV_RaportOgolny"), [] { return computedReport(0); });
    // the event list of "Ilość tankowań": the refuellings with their invoices, one marked
    registerShot(QStringLiteral("TOEV_RaportOgolny_Podsumowanie"), [] {
        TOEV_RaportOgolny *w = computedReport(1, 2, true);
        TStronaPodsumowania *p = w->StronaPodsumowania();
        const auto &rodzaje = w->raport().WierszePodsumowania;
        for (int i = 0; i < rodzaje.Liczba; ++i) {
            if (rodzaje.Rodzaje[size_t(i)] == 12) {
                p->ePodsOgClick(i + 1);
                break;
            }
        }
        return w;
    });
    // a narrow window: the temperature preview with its alarms, the list widened by a press
    registerShot(QStringLiteral("TOEV_RaportOgolny_PodsumowanieWaskie"), [] {
        TOEV_RaportOgolny *w = computedReport(1, 2, true);
        w->resize(1100, 660);
        TStronaPodsumowania *p = w->StronaPodsumowania();
        p->cbAlarmyTemp()->setChecked(true);
        p->Button7Click();
        p->RozszerzListe();
        return w;
    });
    // ten days over two ISO weeks, a row per day, the weeks and the whole
    registerShot(QStringLiteral("TOEV_RaportOgolny_Dzienne"),
                 [] { return computedReport(2, 10); });
    registerShot(QStringLiteral("TOEV_RaportOgolny_Okresowe"),
                 [] { return computedReport(3, 10); });
    // three days with corridors, communicator statuses, trailers and two invoices
    const auto strona = [](auto wybierz) {
        return [wybierz] {
            TOEV_RaportOgolny *w = computedReport(0, 3, true, true);
            w->PageControl1()->setCurrentWidget(wybierz(w));
            return w;
        };
    };
    registerShot(QStringLiteral("TOEV_RaportOgolny_Komunikator"),
                 strona([](TOEV_RaportOgolny *w) -> QWidget * { return w->StronaKomunikator(); }));
    registerShot(QStringLiteral("TOEV_RaportOgolny_DlaKierowcy"),
                 strona([](TOEV_RaportOgolny *w) -> QWidget * { return w->StronaDlaKierowcy(); }));
    registerShot(QStringLiteral("TOEV_RaportOgolny_Korytarze"),
                 strona([](TOEV_RaportOgolny *w) -> QWidget * { return w->StronaKorytarze(); }));
    registerShot(QStringLiteral("TOEV_RaportOgolny_Komponenty"),
                 strona([](TOEV_RaportOgolny *w) -> QWidget * { return w->StronaKomponenty(); }));
    // "Sumy" by area and by period over five days: the key cells on their gradients
    registerShot(QStringLiteral("TOEV_RaportOgolny_Sumy"), [] {
        TOEV_RaportOgolny *w = computedReport(4, 5);
        TStronaSumROgol *s = w->StronaSumy();
        s->cbPSObszary()->setChecked(true);
        s->cbPSOkresy()->setChecked(true);
        w->raport().Sumy.Grupowanie.Obszary = true;
        w->raport().Sumy.Grupowanie.Okresy = true;
        w->PoPobraniuZdarzen();
        w->hide();
        w->PageControl1()->setCurrentIndex(4);
        return w;
    });
    // "Obszary" over two days: a stay too short for its area, the operating-area total, the
    // country stay and a note on the first stay at the depot
    registerShot(QStringLiteral("TOEV_RaportOgolny_Obszary"), [] {
        TOEV_RaportOgolny *w = computedReport(5, 2);
        fixtureAreaDetails();
        if (!OCacheUwag)
            new TOCacheUwag(QCoreApplication::instance());
        w->PoPobraniuZdarzen();
        w->hide();
        for (const auto &r : w->raport().Obszary.Wiersze)
            if (r->Rodzaj == EV_ROgol_Obszary::Pobyt && r->Id == 11) {
                EV_ROgol_Obszary::ZapiszUwage(*r, QStringLiteral("Załadunek: 14 palet"),
                                              kolorRGB(120, 0, 0), kolorRGB(255, 236, 200),
                                              kSN);
                break;
            }
        w->StronaObszary()->Pokaz();
        w->PageControl1()->setCurrentIndex(5);
        return w;
    });
    // the server's recalculation under way over the report: two of five vehicles done
    registerShot(QStringLiteral("TOPasekPrzeliczenia"), [] {
        TOEV_RaportOgolny *w = computedReport(0);
        auto *panel = new TOPasekPrzeliczenia(w);
        panel->ustawPasek(0, 5, 2);
        panel->pokazNaSrodku();
        return w;
    });
    // the details with the street passes of the first drive, one of them current
    registerShot(QStringLiteral("TOEV_RaportOgolny_Przejazdy"), [] { return zPrzejazdami(); });
    // the same with the details menu open at the current row
    registerShot(QStringLiteral("TOEV_RaportOgolny_MenuSzczegolow"), [] {
        TOEV_RaportOgolny *w = zPrzejazdami();
        w->raport().Zaznaczenie = {2, 9};
        QMenu *m = w->PopupMenu1();
        Q_EMIT m->aboutToShow();
        m->adjustSize();
        w->show();
        QCoreApplication::processEvents();
        QPixmap px = w->grab();
        {
            QTableView *t = w->Ekran()->table();
            const QRect r = t->visualRect(t->currentIndex());
            const QPoint at = t->viewport()->mapTo(w, r.center() + QPoint(60, 0));
            QPainter p(&px);
            const QPixmap menu = m->grab();
            p.drawPixmap(at, menu);
            p.setPen(QColor(120, 120, 120));
            p.drawRect(QRect(at, menu.size()).adjusted(0, 0, -1, -1));
        }
        auto *l = new QLabel;
        l->setWindowTitle(w->windowTitle());
        l->setPixmap(px);
        l->resize(px.size());
        w->hide();
        return l;
    });
}

} // namespace velmo
