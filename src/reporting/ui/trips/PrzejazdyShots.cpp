// The trips report computed over a fixture cache: a day of three delivery vans written into the
// day cache the way the download leaves it, then the callback the queue would make, for one van
// and for all three at once.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "events/EV_Odczyt.h"
#include "platform/ui/Shots.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/ReportingShots.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QPainter>
#include <QTabWidget>

#include <cmath>
#include <tuple>

namespace velmo {

namespace {

using R = TRekZdarzenie;
constexpr double kMin = 1.0 / 1440;

// A van's day: legs of driving sampled each 5 minutes with counters in metres, stops between
// them, a depot area, a refuelling and a speeding mark.
std::vector<R> dzienFurgonetki(std::int32_t sn, double dzien, int przesuniecie)
{
    struct Odcinek
    {
        int start, jazda;
        double lat, lon;
    };
    const Odcinek odcinki[] = {{6 * 60 + 45, 38, 52.2297, 21.0122},
                               {8 * 60 + 10, 24, 52.1950, 21.1340},
                               {10 * 60 + 5, 51, 52.1606, 20.9702},
                               {13 * 60 + 20, 17, 52.2401, 21.0511},
                               {15 * 60 + 40, 44, 52.2297, 21.0122}};
    std::vector<R> l;
    std::int32_t licznik = 120000000 + sn;
    auto ev = [&](double t, double lat, double lon) {
        R r;
        r.UstawSN(sn);
        r.UstawCzas(t);
        r.UstawSzerokosc(lat);
        r.UstawDlugosc(lon);
        r.UstawLicznik1(licznik);
        r.UstawLicznik2(licznik);
        r.UstawWejscia(1);
        r.UstawPaliwo(180.0 - double(l.size()));
        r.UstawId(1, 11 + sn % 3);
        // about 11 L per 100 km on the CAN counter (tenths of a litre), the engine's minutes
        r.UstawLicznikPaliwa((licznik - 120000000) / 900);
        r.UstawMotogodziny(42000 + int(std::lround((t - dzien) * 1440)) / 3);
        r.UstawTemperatura1(4);
        r.UstawNapiecieVM(27.6);
        return r;
    };
    R start = ev(dzien + 5.5 / 24, 52.2297, 21.0122);
    start.UstawFlage1(R::F1_StanJazdy, true);
    start.UstawFlage1(R::F1_ZmianaObszaru, true);
    start.UstawObszar(1, 5);
    start.UstawWejscia(0);
    l.push_back(start);
    for (const Odcinek &o : odcinki) {
        const double t0 = dzien + (o.start + przesuniecie) * kMin;
        for (int m = 0; m <= o.jazda; m += 5) {
            R r = ev(t0 + m * kMin, o.lat + m * 0.0011, o.lon + m * 0.0017);
            if (m == 0) {
                r.UstawFlage1(R::F1_StanJazdy, true);
                r.UstawFlage1(R::F1_Jazda, true);
                if (&o == &odcinki[0]) {
                    r.UstawFlage1(R::F1_ZmianaObszaru, true); // out of the depot
                }
            } else {
                r.UstawFlage1(R::F1_Jazda, true);
            }
            if (m == 15 && &o == &odcinki[2]) {
                r.UstawFlage1(R::F1_PrzekroczeniePredkosci, true);
                r.UstawPredkosc(97);
            }
            l.push_back(r);
            licznik += 5 * 650;
        }
        R postoj = ev(t0 + (o.jazda + 1) * kMin, o.lat + o.jazda * 0.0011,
                      o.lon + o.jazda * 0.0017);
        postoj.UstawFlage1(R::F1_StanJazdy, true);
        postoj.UstawWejscia(0);
        if (&o == &odcinki[3]) {
            postoj.UstawFlage1(R::F1_Tankowanie, true);
            postoj.UstawZmianaPaliwa(62.4);
        }
        if (&o == &odcinki[4]) {
            postoj.UstawFlage1(R::F1_ZmianaObszaru, true); // back in the depot
            postoj.UstawObszar(1, 5);
        }
        l.push_back(postoj);
    }
    return l;
}

// An input icon: a small rounded plate in its colour with a letter.
QImage ikonaWejscia(QColor kolor, QChar litera)
{
    QImage im(16, 16, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kolor.darker(150));
    p.setBrush(kolor);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f;
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(litera));
    return im;
}

// The inputs the vans report: the ignition (input 1) and the cargo door (input 2, its closed
// state shown too), with their icons in the icon manager.
TOCacheDanychB::OpisyWejsc opisyWejsc()
{
    static TOZarzadzanieIkonami *ikony = nullptr;
    if (!OZarzadzanieIkonami && !ikony)
        ikony = new TOZarzadzanieIkonami();
    if (OZarzadzanieIkonami) {
        for (int id = 901; id <= 903; ++id)
            OZarzadzanieIkonami->Ikona(id);
        OZarzadzanieIkonami->PodmienIkone(901, ikonaWejscia(QColor(30, 150, 60), u'S'));
        OZarzadzanieIkonami->PodmienIkone(902, ikonaWejscia(QColor(220, 120, 0), u'D'));
        OZarzadzanieIkonami->PodmienIkone(903, ikonaWejscia(QColor(120, 120, 120), u'D'));
    }
    TOCacheDanychB::OpisyWejsc o = TOCacheDanychB::DomyslneOpisyWejsc();
    o[0].A = 901;
    o[0].Nazwa = QStringLiteral("Stacyjka wł.");
    o[0].Nazwa2 = QStringLiteral("Stacyjka wył.");
    o[1].A = 902;
    o[1].B = 903;
    o[1].C = 2;
    o[1].Nazwa = QStringLiteral("Drzwi otwarte");
    o[1].Nazwa2 = QStringLiteral("Drzwi zamknięte");
    return o;
}

// The drivers' activities of the summary's shot: business drives to customers and to the
// service, a private errand, as the terminals report them at the drive starts.
void aktywnosciKierowcow(TOEV_Przejazdy &w, double dzien)
{
    w.Raport().Opcje.Rekord.ustawPrzelacznik(TRekOpcjePrzej::AktKier, true);
    w.Raport().Opcje.Rekord.ustawPrzelacznik(TRekOpcjePrzej::Tankowanie, true);
    EV_PrzejazdySluzbowe::TUslugi &u = w.Raport().UslugiSluzbowe;
    u.PobierzAktywnosci = [dzien](const QByteArray &, TDateTime, TDateTime, QList<QByteArray> &l) {
        const std::pair<int, const char *> akt[] = {{6 * 60 + 50, "Wyjazd do klienta"},
                                                    {8 * 60 + 15, "Wyjazd do klienta"},
                                                    {10 * 60 + 10, "Serwis pojazdu"},
                                                    {13 * 60 + 25, "Zakupy prywatne"}};
        for (const auto &[minuta, tekst] : akt) {
            l << "<AKTK>" << "<XID>11</XID>"
              << "<DATA>" + Robocze::DataCzasTekstXML(dzien + minuta / 1440.0) + "</DATA>"
              << "<AKTYW>" + toCp1250(QString::fromUtf8(tekst)) + "</AKTYW>" << "</AKTK>";
        }
        return 0;
    };
    u.XIDKierowcyWgNazwy = [](const QString &) -> std::optional<std::int32_t> { return 11; };
    u.NazwaKierowcyWgXID = [](std::int32_t) { return QStringLiteral("Nowak Piotr"); };
    u.CzynnoscWyrJazd = [](const QString &t) { return !t.contains(QStringLiteral("prywatne")); };
    u.CzynnoscJazdaPrywatna = [](const QString &) { return false; };
    u.NazwaObszaruWgIdSrv = [](std::int32_t) { return QString(); };
    w.Raport().UslugiMiejsc = [] {
        EV_PrzejazdyPodsumowanie::TUslugiMiejsc m;
        m.Adres = [](double szer, double) {
            const int nr = int(std::lround(szer * 1000)) % 200;
            return szer < 52.2 ? QStringLiteral("Polska, Warszawa, Puławska %1").arg(nr)
                   : szer < 52.25 ? QStringLiteral("Polska, Warszawa, Marszałkowska %1").arg(nr)
                                  : QStringLiteral("Polska, Warszawa, Grochowska %1").arg(nr);
        };
        m.Obszary = [](double szer, double) {
            return szer > 52.25 ? QStringLiteral("Baza Okęcie") : QString();
        };
        return m;
    };
}

TOEV_Przejazdy *policzonyRaport(bool wiele, bool podsumowanie = false)
{
    std::vector<TDanePojazdu> v(3);
    for (int i = 0; i < 3; ++i) {
        v[std::size_t(i)].Id = 81 + i;
        v[std::size_t(i)].SN = 305001 + i;
        v[std::size_t(i)].Nazwa = QStringLiteral("Dostawczy 0%1").arg(i + 1);
    }
    ustawZrodloPojazdow(std::make_shared<ListaPojazdowZrodlo>(v));
    const double dzien = std::floor(today()) - 3;
    for (int i = 0; i < 3; ++i) {
        TOEV_Odczyt cache;
        cache.ZapiszDoCache(305001 + i, dzienFurgonetki(305001 + i, dzien, 7 * i),
                            std::int64_t(dzien), std::int64_t(dzien));
        // the evening before: parked in the depot, so the day starts with a stop
        std::vector<R> wieczor = dzienFurgonetki(305001 + i, dzien - 1, 7 * i);
        cache.ZapiszDoCache(305001 + i, wieczor, std::int64_t(dzien) - 1, std::int64_t(dzien) - 1);
    }
    auto *w = new TOEV_Przejazdy();
    w->Raport().WejsciaWirtualne = false;
    w->Raport().OpisyWejsc = [](std::int32_t) { return opisyWejsc(); };
    // the columns a dispatcher of vans keeps: no unused thermometers, no second fuel counter
    {
        namespace K = EV_PrzejazdyKomorki;
        for (int id : {K::Temp2, K::Temp3, K::Temp4, K::Temp5, K::Temp6, K::PaliwoCan, K::DoPrzegladu})
            w->WyborKolumn().Ustaw(K::Kolumny()[std::size_t(id)].pozycjaWyboru, false);
        w->Ekran()->applyLayout();
    }
    // the heading rows' text as a user sets it: the defaults leave that colour as it was
    w->Raport().Kolory.pary[TRekKoloryPrzej::Pojazd].napis = kKolorBialy;
    w->Raport().Uslugi.NazwaObszaru = [](std::int32_t) { return QStringLiteral("Baza Okęcie"); };
    w->Raport().Uslugi.NazwaKierowcy = [](std::int32_t id) {
        return id == 11 ? QStringLiteral("Nowak Piotr")
                        : id == 12 ? QStringLiteral("Wiśniewska Anna") : QStringLiteral("Zając Marek");
    };
    if (podsumowanie)
        aktywnosciKierowcow(*w, dzien);
    w->UstawOkres(dzien, dzien + 86399.0 / 86400);
    if (wiele) {
        w->UstawWielePojazdow(true);
        w->UstawPojazdy({81, 82, 83});
    } else {
        w->UstawPojazd(81);
    }
    w->PoPobraniu();
    if (!wiele) {
        // two rows with the dispatcher's notes, one of them coloured, then the report again, as
        // the notes are read after every computation
        if (!OCacheUwag)
            new TOCacheUwag(w);
        std::vector<int> postoje;
        for (std::size_t i = 0; i < w->Raport().Wiersze.size(); ++i)
            if (w->Raport().Wiersze[i]->Rodzaj == EV_PrzejazdyWiersze::Postoj)
                postoje.push_back(int(i));
        if (postoje.size() > 3) {
            w->Raport().DodajUwage({postoje[1]}, QStringLiteral("Rozładunek, paleta zwrotna"), 0,
                                   kKolorBialy);
            w->Raport().DodajUwage({postoje[3]}, QStringLiteral("Czekał na dokumenty"),
                                   kolorRGB(160, 0, 0), kolorRGB(255, 240, 190));
            w->PoPobraniu();
        }
    }
    if (podsumowanie) {
        // three impacts of the day as the grid's rows would hold them
        for (auto [klasy, a, b] : {std::tuple{1, 180, 0}, std::tuple{2 | (1 << 2), -260, 90},
                                   std::tuple{1 << 2, 0, -140}}) {
            auto r = std::make_unique<TRekEkran>();
            r->Rodzaj = EV_PrzejazdyWiersze::Uderzenie;
            r->Start.UstawCzas(dzien + 0.4);
            r->Start.UstawKlasyPrzeciazen(klasy);
            r->Start.UstawPrzeciazenieA(std::int16_t(a));
            r->Start.UstawPrzeciazenieB(std::int16_t(b));
            w->Raport().Wiersze.push_back(std::move(r));
        }
        w->Raport().LiczPodsumowanie();
        w->PokazWiersze();
        w->PokazPodsumowanie();
        w->Strony()->setCurrentIndex(1);
    }
    w->hide();
    w->resize(1300, podsumowanie ? 760 : 640);
    return w;
}

} // namespace

void registerTripsReportShots()
{
    registerShot(QStringLiteral("TOEV_Przejazdy"), [] { return policzonyRaport(false); });
    registerShot(QStringLiteral("TOEV_Przejazdy_WielePojazdow"),
                 [] { return policzonyRaport(true); });
    registerShot(QStringLiteral("TOEV_Przejazdy_Podsumowanie"),
                 [] { return policzonyRaport(false, true); });
}

} // namespace velmo
