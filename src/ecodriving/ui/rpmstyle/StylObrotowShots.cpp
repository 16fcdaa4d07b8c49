/*
 * Fills the engine-speed style windows with made-up rides and registers them for screenshots.
 * SosOdczyt stands in for the event access and generates the same samples on each run, so the
 * pictures are repeatable. The report window is driven through its public handlers in the order a
 * user would follow: vehicles, period, compute, select. The segments window skips the report and
 * gets a ride straight from AnalizujPojazd.
 */
#include "ecodriving/ui/rpmstyle/StylObrotowShots.h"

#include "core/PomoceVL.h"
#include "ecodriving/ui/rpmstyle/KonfiguracjaAnalizyObr.h"
#include "ecodriving/ui/rpmstyle/RaportyStatystyczne.h"
#include "platform/ui/Shots.h"

#include <QTableView>

#include <cmath>
#include <map>

namespace {

// Moments are counted in days, so a sample step of 30 * kSosSekunda is half a minute.
constexpr double kSosSekunda = 1.0 / 86400.0;

// A week of rides for the demonstration vehicles: each vehicle its own habit of engine speeds.
class SosOdczyt : public RaportStyluObr::TOdczytStyluObr
{
public:
    // The end of the period is ignored: the rides cover five days from the day of od, three a day,
    // and are appended to l in time order.
    int Pobierz(std::int32_t id, TDateTime od, TDateTime, AnalizaStyluObr::ListaZdarzen &l) override
    {
        const double dzien = std::floor(od);
        for (int d = 0; d < 5; ++d)
            for (int j = 0; j < 3; ++j) {
                // Rides start 3.5 hours apart, shifted by the vehicle. For id 11 the remainder is
                // 2, which gives 7.8 h, 11.3 h and 14.8 h, or 07:48, 11:18 and 14:48.
                const double start = dzien + d + (7.0 + 3.5 * j + 0.4 * (id % 3)) / 24.0;
                // Between 30 and 81 samples, so the longest ride lasts about 40 minutes and ends
                // well before the next start.
                const int n = 30 + 17 * ((id + j + d) % 4);
                // The four extra samples have inputs and engine speed at 0, which puts a
                // standstill after the ride.
                for (int k = 0; k < n + 4; ++k) {
                    TRekZdarzenieStare z;
                    z.UstawCzas(start + 30 * k * kSosSekunda);
                    const bool jazda = k < n;
                    z.UstawWejscia(jazda ? 1 : 0);
                    // A slow wave between 0 and 1 that moves the speed through the vehicle's own
                    // range, for id 11 from 2600 to 4500.
                    const double fala = 0.5 + 0.5 * std::sin(k / (3.0 + id));
                    const int obr = id == 11 ? 2600 + int(1900 * fala)
                                  : id == 12 ? 1300 + int(900 * fala)
                                  : id == 13 ? 1900 + int(2200 * fala)
                                             : 1500 + int(1600 * fala);
                    z.UstawOBR(jazda ? (k % 9 == 0 ? 800 : obr) : 0);
                    l.push_back(z);
                }
            }
        return 0;
    }
    AnalizaStyluObr::TProgiObrotow Progi(std::int32_t) override { return {}; }
    QString Nazwa(std::int32_t id) override { return sosNazwa(id); }
    void PokazStatus(const QString &, const QString &) override {}
    void UkryjStatus() override {}
    bool Przerwano() override { return false; }
    void Ostrzezenie(const QString &, const QString &) override {}

    // Static, so that it serves both the Nazwa override and the window's Nazwa hook, which needs
    // no object.
    static QString sosNazwa(std::int32_t id)
    {
        static const std::map<std::int32_t, QString> nazwy = {
                {11, QStringLiteral("WA 4521K Scania")},
                {12, QStringLiteral("KR 77310 Sprinter")},
                {13, QString::fromUtf8("PO 1187C Octavia")},
                {14, QString::fromUtf8("GD 9034M Daily")}};
        const auto i = nazwy.find(id);
        return i == nazwy.end() ? QString::number(id) : i->second;
    }
};

// The window does not own the reading, so the caller receives both and must keep odczyt alive as
// long as the window.
TORaportyStatystyczne *sosRaport(SosOdczyt *&odczyt)
{
    auto *w = new TORaportyStatystyczne;
    odczyt = new SosOdczyt;
    w->UstawOdczyt(odczyt);
    w->Nazwa = &SosOdczyt::sosNazwa;
    w->resize(1040, 560);
    w->UstawOkres(46083.0, 46089.0 + 86340.0 / 86400.0);
    w->UstawPojazdy({11, 12, 13, 14});
    w->bWyznaczClick();
    // Setting the current index is not a click, so the handler is called by hand to bring up the
    // rides of that row.
    w->EkrStat->setCurrentIndex(w->EkrStat->model()->index(3, 0));
    w->EkrStatClick();
    w->EkranStylJazdy->setCurrentIndex(w->EkranStylJazdy->model()->index(2, 0));
    return w;
}

} // namespace

namespace velmo {

void registerEngineSpeedStyleShots()
{
    // the dialog as the report's options button opens it: the report's texts, the stored classes
    registerShot(QStringLiteral("TOKonfiguracjaAnalizyObr"), [] {
        auto *d = new TOKonfiguracjaAnalizyObr;
        PomoceVL::Slownik s;
        PomoceVL::SlownikWczytaj(s, QStringLiteral("RaportStyli.txt"));
        d->UstawNazwyDomyslne(s);
        d->UstawTeksty(s);
        d->Konfiguracja.Wczytaj();
        d->Pokaz();
        return static_cast<QWidget *>(d);
    });
    // "Styl jazdy" with four vehicles computed over a week, the first one's rides shown
    registerShot(QStringLiteral("TORaportyStatystyczne"), [] {
        SosOdczyt *odczyt = nullptr;
        TORaportyStatystyczne *w = sosRaport(odczyt);
        // destroyed is emitted from the QObject destructor, after the window's own destructor has
        // run, so the reading outlasts its user.
        QObject::connect(w, &QObject::destroyed, [odczyt] { delete odczyt; });
        return static_cast<QWidget *>(w);
    });
    // the segments of one ride, fully faded in
    registerShot(QStringLiteral("TORaportSJSzczegoly"), [] {
        // The reading and the results can be locals because the segments window keeps its own copy
        // of what it shows.
        SosOdczyt odczyt;
        RaportStyluObr::ListaWynikow wyniki;
        KonfiguracjaStyluObr konf;
        konf.UstawDomyslne();
        RaportStyluObr::AnalizujPojazd(odczyt, 13, 46083.0, 46090.0, konf, {}, wyniki);
        auto *s = new TORaportSJSzczegoly;
        if (!wyniki.empty() && !wyniki.front()->Jazdy.empty())
            s->PokazJazde(wyniki.front()->Jazdy.front());
        s->setWindowOpacity(1.0);
        return static_cast<QWidget *>(s);
    });
}

} // namespace velmo
