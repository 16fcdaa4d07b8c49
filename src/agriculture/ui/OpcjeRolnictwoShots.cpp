// The machine-operation report's small windows as a farm office that has used the report for a
// while would see them: the minimum stays and driving thresholds switched on, a fuel price of its
// own, the four rows a first start hides still hidden.
#include "agriculture/ui/OpcjeRolnictwoShots.h"

#include "agriculture/ui/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/ui/Qarn_RaportOgParametry.h"
#include "agriculture/ui/Qarn_WyborWyswKolumn.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"

#include <QTabWidget>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace opcje_rolnictwo_shots {

// The trailing slash matters: callers append the file name directly to the result.
QString folderCfg()
{
    return programPath(QStringLiteral("raporty/Ekspl_Rolnictwo/cfg/"));
}

// Builds the options window with the page at index strona in front; the shots below pass 0, 1 and
// 2. The window has no parent, so it belongs to whoever receives the pointer.
QWidget *opcje(int strona)
{
    auto *d = new TOQarn_EV_ROgol_Opcje;
    // The file paths have to be set before Wczytaj is called.
    d->UstawPliki(folderCfg() + QString::fromLatin1(Qarn_EV_ROgol_Opcje::kPlik),
                  folderCfg() + QString::fromLatin1(Qarn_EV_ROgol_Opcje::kPlikObszarow));
    d->Wczytaj();
    // The form is taken after loading, changed and put back whole. Options not named below
    // therefore keep the value they had after loading, while insert replaces the value of a key
    // that is already there.
    OptionForm f = d->Formularz();
    f.przelaczniki.insert(QStringLiteral("cbMinTObs1"), true);
    f.przelaczniki.insert(QStringLiteral("cbProgiJazd"), true);
    f.przelaczniki.insert(QStringLiteral("cbKrajZagr"), true);
    f.przelaczniki.insert(QStringLiteral("cbLiniaIn9"), false);
    f.przelaczniki.insert(QStringLiteral("cbLiniaIn10"), false);
    f.przelaczniki.insert(QStringLiteral("cbLiniaIn11"), false);
    f.przelaczniki.insert(QStringLiteral("cbLiniaIn12"), false);
    // Numeric options travel through the form as text, the price with a decimal point.
    f.teksty.insert(QStringLiteral("eKosztPaliwa"), QStringLiteral("6.12"));
    f.teksty.insert(QStringLiteral("eMinCzasOpuszczenia"), QStringLiteral("3"));
    d->UstawFormularz(f);
    // The page is chosen last, once the form is filled in.
    d->Strony()->setCurrentIndex(strona);
    return d;
}

// Builds the column chooser from a fixed list of names instead of from a report. Columns are added
// first, their names are then remembered, and a few are finally switched off by name.
QWidget *wyborKolumn()
{
    auto *d = new TOQarn_WyborWyswKolumn;
    d->UstawPlik(folderCfg(), QStringLiteral("WyswKol_PodsOg_RapRolnictwo.cfg"));
    static const char *const nazwy[] = {"Czas",
                                        "Czas jazdy",
                                        "Czas w kraju",
                                        "Czas za granicą",
                                        "Dystans",
                                        "Paliwo początkowe",
                                        "Paliwo końcowe",
                                        "Zużycie",
                                        "Średnie zużycie",
                                        "Zatankowano",
                                        "Ubyło",
                                        "Tankowania",
                                        "Ubytki",
                                        "Prędkość maksymalna",
                                        "Prędkość średnia",
                                        "Ilość przekroczenia prędkości",
                                        "Obroty maksymalne",
                                        "Ilość przekroczenia obrotów",
                                        "Ilość zaników zasilania",
                                        "Jakość GPS",
                                        "Zużycie (can)",
                                        "Średnie zużycie (can)",
                                        "Jazda dobowa",
                                        "Jazda / postój",
                                        "Skoki licznika km",
                                        "Skoki licznika paliwa",
                                        "Ilość danych",
                                        "Alarmy temperatury",
                                        "Praca: Start",
                                        "Praca: Stop",
                                        "Czas pracy na postoju",
                                        "Łączny koszt paliwa",
                                        "Średni koszt",
                                        "Zużycie na postoju",
                                        "Zużycie całościowe",
                                        "Norma zużycia",
                                        "Oszczędność",
                                        "Emisja CO2",
                                        "Progi jazdy",
                                        "Początkowy i końcowy licznik kilometrów",
                                        "Czasy obrotów jałowych / roboczych",
                                        "Zużycie na obrotach jałowych / roboczych",
                                        "Motogodziny",
                                        "Obroty jałowe"};
    // Empties the list first, so that the positions start at zero and follow the order of the
    // names above.
    d->Wyczysc();
    int n = 0;
    // The counter is compared before it grows, so only positions 0 and 1, "Czas" and "Czas jazdy",
    // are added with true; from "Czas w kraju" at position 2 onwards the flag is false.
    for (const char *nazwa : nazwy)
        d->DodajKolumne(QString::fromUtf8(nazwa), n++ < 2); // time and driving time stay
    // Called after the last column has been added, so the whole list of names is there to
    // remember.
    d->ZapamietajNazwy();
    // as a first start leaves it, without writing the chooser's file from a shot
    for (const char *ukryta : {"Czas w kraju", "Czas za granicą", "Skoki licznika paliwa",
                               "Ilość przekroczenia prędkości", "Emisja CO2"}) {
        const auto &p = d->Dane().Pozycje();
        // Ustaw takes a position, not a name, so the position is searched for: "Czas za granicą"
        // is found at 3 and "Ilość przekroczenia prędkości" at 15. Inserting a column into the
        // list therefore needs no change here.
        for (int i = 0; i < int(p.size()); ++i)
            if (p[size_t(i)].name == QString::fromUtf8(ukryta))
                d->Dane().Ustaw(i, false);
    }
    return d;
}

} // namespace opcje_rolnictwo_shots

// The same options window is registered three times, once for each page index, under different
// shot names. Each call of a lambda builds a new window, so changes made in one shot's window are
// not carried over in memory to the next.
void registerFarmReportOptionsShots()
{
    registerShot(QStringLiteral("TOQarn_EV_ROgol_Opcje"),
                 [] { return opcje_rolnictwo_shots::opcje(0); });
    registerShot(QStringLiteral("TOQarn_EV_ROgol_Opcje_Obliczenia"),
                 [] { return opcje_rolnictwo_shots::opcje(1); });
    registerShot(QStringLiteral("TOQarn_EV_ROgol_Opcje_Obszary"),
                 [] { return opcje_rolnictwo_shots::opcje(2); });
    registerShot(QStringLiteral("TOQarn_WyborWyswKolumn"),
                 [] { return opcje_rolnictwo_shots::wyborKolumn(); });
    // This one is shown just as its constructor leaves it, with no file or values set here.
    registerShot(QStringLiteral("TOQarn_RaportOgParametry"),
                 [] { return new TOQarn_RaportOgParametry; });
}

} // namespace velmo
