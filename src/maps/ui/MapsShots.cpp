/*
 * Registers demonstration scenes under window class names; each scene builds a window, gives it
 * invented data and returns it. Data gets in by three ways: files written to the program folder
 * before the window is made, logic fields filled after show() and pushed out by zLogiki, or
 * symbols added to a web map. The map scene alone has to wait, since its page loads while events
 * are being processed.
 */
#include "maps/ui/MapsShots.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ui/MapaIkonki.h"
#include "maps/ui/Mapa_SzukajAdresu.h"
#include "maps/ui/ObszaryStaleOpcje.h"
#include "maps/ui/SilnikStron.h"
#include "maps/ui/WyborWyswKatObs.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QThread>
#include <QUrl>
#include <QWebEngineView>

namespace velmo {

namespace {
// A fixed-places file of the demonstration in the program folder, and the choice of two of them.
void stalePokazowe()
{
    // Opening with WriteOnly empties an existing file, so both files in the program folder are
    // replaced on each run.
    const QString folder = programFolder() + QStringLiteral("ObszaryStale/");
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("ObszaryStale.txt"));
    const char *miejsca[]
            = {"Stacja paliw Orlen", "Parking TIR Stryków",         "Myjnia ciężarowa",
               "Serwis ogumienia",   "Przejście graniczne Świecko", "Terminal kontenerowy"};
    QByteArray linie;
    double dl = 19.1;
    for (const char *m : miejsca) {
        // A line holds name, longitude, latitude and an empty last field, with decimal commas. The
        // second place gives "Parking TIR Stryków";"19,1500E";"52,1200N";""; and the longitude
        // grows by 0.05 a place, so the six run from 19,1000E to 19,3500E.
        linie += "\"" + toCp1250(QString::fromUtf8(m)) + "\";\""
                 + QByteArray::number(dl, 'f', 4).replace('.', ',') + "E\";\"52,1200N\";\"\";\r\n";
        dl += 0.05;
    }
    if (f.open(QIODevice::WriteOnly))
        f.write(linie);
    // Names three of the six places, spelled and encoded exactly as in the first file.
    QFile cfg(programFolder() + QStringLiteral("ObszaryStaleWysw.cfg"));
    if (cfg.open(QIODevice::WriteOnly))
        cfg.write(toCp1250(u"Stacja paliw Orlen\r\nParking TIR Stryków\r\nSerwis ogumienia\r\n"));
}

// The areas the category choice is shown over.
std::vector<std::unique_ptr<TRekObszar>> &obszaryPokazowe()
{
    // Static, because the window is given this vector and lives on after the scene's function
    // returns. It is filled on the first call only; later calls return the same areas with any
    // changes made to them.
    static std::vector<std::unique_ptr<TRekObszar>> obszary;
    if (!obszary.empty())
        return obszary;
    // Eight areas with five different first and five different second categories. Values repeat
    // across rows, and one third category is empty, so that case is covered as well.
    const char *kat[][3] = {{"Bazy", "Mazowieckie", "Własne"},   {"Klienci", "Łódzkie", "Stali"},
                            {"Klienci", "Mazowieckie", "Nowi"},  {"Dostawcy", "Wielkopolskie", ""},
                            {"Parkingi", "Łódzkie", "Płatne"},   {"Klienci", "Śląskie", "Stali"},
                            {"Serwisy", "Mazowieckie", "Umowa"}, {"Bazy", "Pomorskie", "Własne"}};
    int id = 1;
    for (const auto &k : kat) {
        auto o = std::make_unique<TRekObszar>();
        o->Id = id++;
        o->Kategoria1 = QString::fromUtf8(k[0]);
        o->Kategoria2 = QString::fromUtf8(k[1]);
        o->Kategoria3 = QString::fromUtf8(k[2]);
        obszary.push_back(std::move(o));
    }
    return obszary;
}
} // namespace

void registerMapsShots()
{
    // the address search dialogs as a dispatcher leaves them after a search: a street of Warsaw
    registerShot(QStringLiteral("TOMapa_SzukajAdresu2"), [] {
        auto *w = new TOMapa_SzukajAdresu2();
        // Shown before it is filled: showEvent runs FormShow after copying the still empty boxes
        // into the logic, which would wipe texts set earlier.
        w->show();
        TMapa_SzukajAdresu2Logika &l = w->Logika;
        l.ListaKrajow = {QStringLiteral("Białoruś"), QStringLiteral("Czechy"), QStringLiteral("Litwa"),
                         QStringLiteral("Niemcy"), QStringLiteral("Polska"), QStringLiteral("Słowacja"),
                         QStringLiteral("Ukraina")};
        l.ListaKodow = {QStringLiteral("00 950"), QStringLiteral("02 495"), QStringLiteral("03 301")};
        l.ListaMiast = {QStringLiteral("Warszawa"), QStringLiteral("Wołomin"), QStringLiteral("Wyszków")};
        l.ListaUlic = {QStringLiteral("Grójecka"), QStringLiteral("Lipowa"), QStringLiteral("Marszałkowska")};
        l.Kraj = QStringLiteral("Polska");
        l.Miasto = QStringLiteral("Warszawa");
        l.Ulica = QStringLiteral("Marszałkowska");
        l.Nr = QStringLiteral("104");
        // zLogiki alone and not a full round trip, as doLogiki would overwrite the fields just set
        // with the old texts of the boxes.
        w->zLogiki();
        return w;
    });
    registerShot(QStringLiteral("TOMapa_SzukajAdresu"), [] {
        auto *w = new TOMapa_SzukajAdresu();
        w->show();
        TMapa_SzukajAdresuLogika &l = w->Logika;
        l.ListaKrajow = {QStringLiteral("Niemcy"), QStringLiteral("Polska")};
        l.Kraj = QStringLiteral("Polska");
        l.ListaMiast = {QStringLiteral("Kraków (małopolskie; Kraków)"),
                        QStringLiteral("Krasnystaw (lubelskie; Lublin)"),
                        QStringLiteral("Kraśnik (lubelskie; Lublin)")};
        // Row 0 and the text of the first entry go together, so the highlighted row and the town
        // box show the same place.
        l.WybranaLinia = 0;
        l.Miasto = l.ListaMiast.first();
        l.ListaUlic = {QStringLiteral("Kalwaryjska"), QStringLiteral("Karmelicka"),
                       QStringLiteral("Krakowska"), QStringLiteral("Królewska")};
        l.Ulica = QStringLiteral("Karmelicka");
        l.Nr = QStringLiteral("12");
        w->zLogiki();
        return w;
    });
    registerShot(QStringLiteral("TOObszaryStaleOpcje"), [] {
        // Written first, so the files are in place whenever the window comes to read them.
        stalePokazowe();
        return new TOObszaryStaleOpcje();
    });
    registerShot(QStringLiteral("TOWyborWyswKatObs"), [] {
        {
            // The inner block closes the file before the window is made; while it was open, the
            // text could still sit in QFile's buffer. Both names occur among the first categories
            // of the demonstration areas.
            QFile f(programFolder() + QStringLiteral("WyswObsKat1.txt"));
            if (f.open(QIODevice::WriteOnly))
                f.write("Klienci\r\nBazy\r\n");
        }
        return new TOWyborWyswKatObs(obszaryPokazowe());
    });
    // the developers' test of the symbol window: three points near 21° E, 52° N, on the pages the
    // build puts beside the executable (where the emulator serves them from)
    registerShot(QStringLiteral("TOMapaIkonki"), [] {
        auto *w = new TOMapaIkonki();
        // If oglowny is already set, its page address is left as it is.
        if (!oglowny) {
            auto *g = new Toglowny(w);
            g->ConfigCfg.AdresStronMap
                    = QUrl::fromLocalFile(executableFolder() + QStringLiteral("web")).toString();
        }
        w->setWindowTitle(QStringLiteral("Test mapy ikonki"));
        w->UsunSymbole();
        w->DodajSymbol(1, QStringLiteral("jeden"), 52.000, 21.000);
        w->DodajSymbol(2, QStringLiteral("dwa"), 52.031, 21.062);
        w->DodajSymbol(3, QStringLiteral("trzy"), 51.978, 21.114);
        w->show();
        // the page, Leaflet and the three labels before the picture is taken
        waitForShot(10000, [w] {
            // The script is asked only once the list reports the page loaded. The 3 is the number
            // of DodajSymbol calls above: with another point added it must change too, or the
            // condition would not hold.
            return w->Lista().Zaladowana()
                   && web::WartoscSkryptu(
                              w->WebBrowser->page(),
                              QStringLiteral("document.querySelectorAll('.etykieta').length"))
                                      .toInt()
                              == 3;
        });
        // the view fits the symbols once they are all there
        for (int i = 0; i < 30; ++i) {
            // Thirty rounds with a 10 ms sleep take at least 0.3 s, and up to about 0.9 s if
            // events fill the 20 ms given to each. One long sleep would not do, as the page's work
            // needs the event loop running.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return w;
    });
}

} // namespace velmo
