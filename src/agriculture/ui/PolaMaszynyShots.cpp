// The fields-and-machines summary after a run over three farm machines and a truck: the pivot by
// vehicle, implement and field with its totals, the field chooser beside it, "Opcje", the alert
// of the vehicle that never entered a field and the print preview.
#include "agriculture/ui/PolaMaszynyShots.h"

#include "agriculture/ui/EV_RolnZestawienie.h"
#include "agriculture/ui/Qarn_EV_RolnZestawienie_Opcje.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"

#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QRadioButton>

#include <cmath>
#include <memory>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace fields_machines_shots {

// Holds the style module for the report windows. It is created only when no global one exists, and
// okno() keeps the holder static so that the module outlives each window.
struct Tydzien
{
    std::unique_ptr<TOQarn_cxDM> style;
    Tydzien()
    {
        if (!OQarn_cxDM)
            style = std::make_unique<TOQarn_cxDM>();
    }
};

// One stay of a vehicle on a field with one implement. dzien counts days from the start of the
// period and may have a fraction, godziny is in hours, szerokosc in centimetres (1800 for the 18 m
// sprayer) and litry is the fuel used during the stay.
struct Praca
{
    std::int32_t pojazd;
    const char *przyrzad, *pole, *kierowca;
    double dzien, godziny, km;
    int szerokosc;
    double litry;
};

// Vehicle 4 has no entry here, so its list of stays comes back empty and it serves as the one that
// never entered a field. The field names have to match kPolaShot exactly, or the stay gets no
// area.
const Praca kPraca[] = {
        {1, "Pług 5-skibowy", "Pole za stodołą", "Jan Kowalski", 0, 5.5, 19.8, 180, 62.4},
        {1, "Pług 5-skibowy", "Pole za stodołą", "Jan Kowalski", 1, 3.2, 11.6, 180, 37.1},
        {1, "Agregat uprawowy", "Łąka przy rzece", "Jan Kowalski", 2, 4.1, 22.5, 400, 41.9},
        {2, "Siewnik 4 m", "Pole za stodołą", "Piotr Nowak", 3, 6.0, 28.4, 400, 48.3},
        {2, "Siewnik 4 m", "Działka wschodnia", "Piotr Nowak", 4, 2.7, 13.1, 400, 21.6},
        {3, "Opryskiwacz 18 m", "Działka wschodnia", "Brak kierowcy", 5, 1.9, 9.4, 1800, 12.8},
        {3, "Opryskiwacz 18 m", "Łąka przy rzece", "Brak kierowcy", 5.5, 1.2, 6.1, 1800, 8.2},
};

struct PoleShot
{
    const char *nazwa;
    double m2;
};
const PoleShot kPolaShot[] = {{"Pole za stodołą", 184300},
                              {"Łąka przy rzece", 126700},
                              {"Działka wschodnia", 95200}};

// Builds the report window with its data sources replaced by the tables above, then runs it. The
// callbacks, vehicles, options and period all have to be set before bWyznaczClick, which starts
// the run.
TOQarn_EV_RolnZestawienie *okno()
{
    static Tydzien t;
    auto *w = new TOQarn_EV_RolnZestawienie(nullptr);
    // Nothing is downloaded: the continuation is called at once, before this callback returns.
    w->ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
        po();
    };
    w->WczytajPola = [] {
        std::map<std::int32_t, TPoleZestawienia> m;
        int id = 10;
        // Fields get the identifiers 10, 11 and 12. The net area is 94 percent of the gross:
        // 184300 m2 gives 173242 m2.
        for (const PoleShot &p : kPolaShot)
            m[id++] = {QString::fromUtf8(p.nazwa), p.m2, p.m2 * 0.94};
        return m;
    };
    w->PobytyPojazdu = [](TPojazdRekZestawienia &p, TDateTime od, TDateTime) {
        std::vector<std::unique_ptr<TRekRolObszary>> v;
        double calkowite = 0;
        // The vehicle's total has to be known before the rows are made, since each row carries it.
        // Vehicle 1 uses 62.4 + 37.1 + 41.9 = 141.4 litres on fields, and times 1.18 that makes a
        // total of about 166.85.
        for (const Praca &x : kPraca)
            if (x.pojazd == p.Id)
                calkowite += x.litry * 1.18;
        for (const Praca &x : kPraca) {
            if (x.pojazd != p.Id)
                continue;
            auto s = std::make_unique<TRekRolObszary>();
            s->Przyrzad = QString::fromUtf8(x.przyrzad);
            s->Obszar = QString::fromUtf8(x.pole);
            s->Kierowca = QString::fromUtf8(x.kierowca);
            // Times are in days. The floor drops the time of day from the period start, and 7.0 /
            // 24 sets the stay at seven in the morning: day 5.5 on a period from 46174 gives about
            // 46179.79, or 19:00.
            s->Start = std::floor(od) + x.dzien + 7.0 / 24;
            s->Czas = x.godziny / 24;
            for (const PoleShot &f : kPolaShot)
                if (s->Obszar == QString::fromUtf8(f.nazwa)) {
                    s->PowBrutto = f.m2;
                    s->PowNetto = f.m2 * 0.94;
                }
            s->Szerokosc = x.szerokosc;
            s->Zuzycie = x.litry;
            s->ZuzycieCAN = x.litry * 1.03;
            // Engine time is in whole minutes: 5.5 hours become 330.
            s->Motogodziny = int(x.godziny * 60);
            // The counter grows with the day, so a later stay has a higher reading: day 0 gives
            // 48210000, day 1 gives 48245000.
            s->LicznikWjazdu = 48210000 + int(x.dzien * 35000);
            s->Calkowite = calkowite;
            s->CalkowiteCAN = calkowite * 1.03;
            s->Poza = calkowite - x.litry;
            s->PozaCAN = s->CalkowiteCAN - s->ZuzycieCAN;
            s->IdObszaru = 10;
            v.push_back(std::move(s));
        }
        return v;
    };
    // Stands in for the coverage calculation and writes one WYNIK block per row. NR counts from 1
    // in the order of rows, which links a result to its row.
    w->LiczPokrycie = [](const std::vector<TRekRolObszary *> &rows, TDateTime, TDateTime, bool,
                         QByteArray &answer) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const Praca *x = nullptr;
            for (const Praca &p : kPraca)
                if (QString::fromUtf8(p.przyrzad) == rows[i]->Przyrzad
                    && QString::fromUtf8(p.pole) == rows[i]->Obszar)
                    x = &p;
            // A row that matches no entry in the table counts as one kilometre, so it still gets a
            // result.
            const double km = x ? x->km : 1;
            // Centimetres times kilometres times 10 gives square metres. The 400 cm seeder over
            // 28.4 km covers 113600 m2, and the factor 1.07 raises that to 121552.0.
            answer += "<WYNIK>\r\n<NR>" + QByteArray::number(int(i) + 1) + "</NR>\r\n<GrObsPokr>"
                      + QByteArray::number(rows[i]->Szerokosc * km * 10 * 1.07, 'f', 1)
                      + "</GrObsPokr>\r\n<Dyst>" + QByteArray::number(km, 'f', 2)
                      + "</Dyst>\r\n</WYNIK>\r\n";
        }
        return 200;
    };
    // An empty handler, so the run shows no alert; the alert has a shot of its own below.
    w->PokazAlert = [](const QString &, const QString &) {};
    w->UstawPojazdy({1, 2, 3, 4});
    const char *nazwy[] = {"Ursus C-360", "John Deere 6155R", "New Holland T5", "MAN TGS 18.440"};
    // Names are assigned by position, so their order has to follow the identifiers passed to
    // UstawPojazdy, and the list must not grow beyond the four names.
    for (size_t i = 0; i < w->Pojazdy().size(); ++i)
        w->Pojazdy()[i]->Nazwa = QString::fromUtf8(nazwy[i]);
    w->ePojazd->setText(QStringLiteral("Ilość wybranych: 4"));
    TOQarn_EV_RolnZestawienie_Opcje *o = w->Opcje();
    o->Radia.value(QStringLiteral("rbSredniaCenaPaliwa"))->setChecked(true);
    o->Pola.value(QStringLiteral("eSredniaCenaPaliwa"))->setText(QStringLiteral("6.29"));
    // Saved only after the widgets are set, then read back, so the run starts with this fuel price
    // in the options.
    o->Zapisz();
    o->Wczytaj();
    // Seven days: the end lies about a minute and a half before midnight of the last one, so the
    // next day is not touched.
    w->UstawOkres(46174, 46180.999); // a June week
    w->resize(1240, 600);
    w->show();
    w->bWyznaczClick();
    return w;
}

} // namespace fields_machines_shots

void registerFieldsAndMachinesShots()
{
    using namespace fields_machines_shots;
    registerShot(QStringLiteral("TOQarn_EV_RolnZestawienie"), [] { return okno(); });
    registerShot(QStringLiteral("TOQarn_EV_RolnZestawienie_Kolumny"), [] {
        TOQarn_EV_RolnZestawienie *w = okno();
        w->WybierzWyswKolumnyBtnClick();
        // The shot is of the field chooser, not the report; the report window behind it still has
        // to be built and run first.
        return static_cast<QWidget *>(w->WyborPol());
    });
    registerShot(QStringLiteral("TOQarn_EV_RolnZestawienie_Opcje"), [] {
        auto *d = new TOQarn_EV_RolnZestawienie_Opcje(nullptr);
        d->Przelaczniki.value(QStringLiteral("cbMinTObs1"))->setChecked(true);
        d->Pola.value(QStringLiteral("eMinCzasOpuszczenia"))->setText(QStringLiteral("3"));
        d->Radia.value(QStringLiteral("rbDokladnaCenaPaliwa"))->setChecked(true);
        d->show();
        return static_cast<QWidget *>(d);
    });
    registerShot(QStringLiteral("TAlertPominietych"), [] {
        // The text is fixed here and does not come from a run, so the alert can list two vehicles
        // although the report has only one without stays.
        auto *a = new TAlertPominietych(
                QStringLiteral("Lista pominiętych pojazdów, które nie pracowały w obszarach:"),
                QStringLiteral("  MAN TGS 18.440\r\n  Renault Master"));
        a->show();
        return static_cast<QWidget *>(a);
    });
    registerShot(QStringLiteral("TOQarn_EV_RolnZestawienie_Wydruk"), [] {
        TOQarn_EV_RolnZestawienie *w = okno();
        QPrintPreviewDialog *d = w->UtworzPodglad(nullptr);
        // Without a preview the shot falls back to the report window. Both returns are cast
        // because a lambda without a declared return type needs the same type from each of them.
        if (!d)
            return static_cast<QWidget *>(w);
        d->resize(1000, 720);
        d->show();
        return static_cast<QWidget *>(d);
    });
}

} // namespace velmo
