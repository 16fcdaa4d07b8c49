/*
 * Fills the older trips report with one synthetic working day and registers the window as a shot.
 * The day is a chain of stoj and jedz calls, which share the current position and distance
 * counter, so their order is the timeline itself. The events and their period go straight into the
 * report's event access, and only then does Oblicz compute and Odswiez refresh the window.
 */
#include "app/RaportPrzejazdowShot.h"

#include "core/RoboczeGeometria.h"
#include "events/DostepBDZ.h"
#include "maps/Obsl_Obszary.h"
#include "platform/ui/Shots.h"
#include "reporting/episodes/Obsl_ZmianyObszarow.h"
#include "reporting/ui/trips/RaportPrzejazdow.h"
#include "tables/BXML_Obszary.h"

#include <QLineEdit>

#include <memory>

namespace velmo {

namespace {

constexpr double kDzien = 46090;
constexpr double kMinuta = 1.0 / 1440;

// Makes one event at the given minute of the day. The same distance goes into all three counters,
// and the fuel level is a constant 40 that the caller may overwrite.
TRekZdarzenieStare poz(double minuta, int predkosc, bool zaplon, double szer, double dl,
                       std::int32_t metry)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kDzien + minuta * kMinuta);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(szer, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(dl, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawWejscia(zaplon ? 1 : 0);
    r.UstawDS1(metry);
    r.UstawDS2(metry);
    r.UstawDS3(metry);
    r.UstawPaliwoBDZ(40);
    return r;
}

QWidget *raport()
{
    auto *okno = new TORaportPrzejazdow();
    TRaportPrzejazdow &r = okno->Raport();
    auto tabela = std::make_shared<TOBXML_Obszary>();
    // An area is a box around its centre, 0.004 degrees each way in longitude and 0.003 in
    // latitude: the base at 51.76 spans 51.757 to 51.763.
    const auto obszar = [&](int id, const char *nazwa, double szer, double dl, int maks) {
        auto o = std::make_unique<TRekObszary>();
        o->ID = id;
        o->NZ = QString::fromUtf8(nazwa);
        o->X1 = dl - 0.004;
        o->X2 = dl + 0.004;
        o->Y1 = szer - 0.003;
        o->Y2 = szer + 0.003;
        o->T2 = maks;
        o->AD = QStringLiteral("Łódź");
        tabela->Dodaj(std::move(o));
    };
    obszar(1, "Baza Łódź", 51.76, 19.45, 0);
    obszar(2, "Klient Stryków", 51.90, 19.60, 30);
    r.DetektorObszarow().Obszary().UstawTabele(tabela);
    velmo::mapy::obszaryZmienione();
    r.Opcje.InformacjaOPozycji = false;
    r.Opcje.Ulice = false;
    r.Dekoder = [](ZrodloAdresowTrasy) { return std::shared_ptr<DekoderTrasy>(); };
    r.NazwaPojazdu = QStringLiteral("EL 4512K");
    r.IdPojazdu = 1;
    std::vector<TRekZdarzenieStare> p;
    std::int32_t m = 120000;
    double szer = 51.76, dl = 19.45;
    // One event every 2 minutes. The end minute is left out, so the next leg can start on it
    // without a duplicate time.
    const auto stoj = [&](double od, double do_, bool zaplon) {
        for (double t = od; t < do_; t += 2)
            p.push_back(poz(t, 0, zaplon, szer, dl, m));
    };
    // One event a minute on a straight line. A 20-minute leg stops at f = 0.95, so the target is
    // assigned after the loop to make the next stop exact. Adding 1100 m a minute matches the 66
    // km/h reported.
    const auto jedz = [&](double od, double do_, double s2, double d2) {
        const double s1 = szer, d1 = dl;
        for (double t = od; t < do_; t += 1) {
            const double f = (t - od) / (do_ - od);
            szer = s1 + (s2 - s1) * f;
            dl = d1 + (d2 - d1) * f;
            m += 1100;
            p.push_back(poz(t, 66, true, szer, dl, m));
        }
        szer = s2;
        dl = d2;
    };
    stoj(6 * 60, 7 * 60, false);
    jedz(7 * 60, 7 * 60 + 20, 51.83, 19.52);
    stoj(7 * 60 + 20, 7 * 60 + 32, true); // a halt in traffic
    jedz(7 * 60 + 32, 7 * 60 + 45, 51.90, 19.60);
    stoj(7 * 60 + 45, 8 * 60 + 30, false); // the customer
    // The customer stop has 23 events, from 7:45 to 8:29, so the tenth from the end is at 8:11,
    // where the fuel rises from 40 to 95. Indexing from the end works only before the next leg
    // adds events.
    p[p.size() - 10].UstawSP1(1);
    for (std::size_t i = p.size() - 10; i < p.size(); ++i)
        p[i].UstawPaliwoBDZ(95);
    jedz(8 * 60 + 30, 9 * 60 + 15, 51.76, 19.45);
    stoj(9 * 60 + 15, 12 * 60, false);
    jedz(12 * 60, 12 * 60 + 40, 51.90, 19.60);
    stoj(12 * 60 + 40, 13 * 60, false);
    jedz(13 * 60, 13 * 60 + 45, 51.76, 19.45);
    stoj(13 * 60 + 45, 16 * 60, false);
    okno->ePojazd->setText(r.NazwaPojazdu);
    okno->UstawOkres(kDzien, kDzien + 86399.0 / 86400);
    r.Dostep().Zdarzenia = std::move(p);
    r.Dostep().Od = kDzien;
    r.Dostep().Do = kDzien + 1;
    r.Oblicz();
    okno->Odswiez();
    okno->resize(1060, 640);
    return okno;
}

} // namespace

void registerOlderTripsReportShot()
{
    registerShot(QStringLiteral("TORaportPrzejazdow"), [] { return raport(); });
}

} // namespace velmo
