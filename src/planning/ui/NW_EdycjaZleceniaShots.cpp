/*
 * Registers named pictures of the order editor; each registration holds a function that builds and
 * fills a window when the picture is taken. One builder writes a demo order straight into the
 * editor's logic, the other hands over a planned route through the interface the tracking window
 * uses. Both replace server answers and the current time with fixed functions and keep sent files
 * in memory, so the order shown does not depend on an account or the day. The variants with maps
 * also wait for the web pages before returning the window.
 */
#include "planning/ui/NW_EdycjaZleceniaShots.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "maps/ui/KafleZdjec.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "planning/ui/LM_TimeAxis.h"
#include "planning/ui/NW_EdycjaZlecenia.h"
#include "planning/ui/NW_EdycjaZleceniaAlarmyOkno.h"
#include "platform/ui/Shots.h"

#include <QApplication>
#include <QHash>
#include <QTabWidget>
#include <QTableView>

#include <map>

namespace velmo {

namespace {

// Times here are counted in days, so hours are added as fractions: at(2026, 3, 10) + 7.0 / 24 is
// 07:00 on that day.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    TDateTime t = 0;
    tryEncodeDateTime({y, mo, d, h, mi, 0, 0}, t);
    return t;
}

// The remote store of the picture: the demo account's stage-type set, and orders numbered from 41.
class TMagazynZdjecia : public TMagazynZlecen
{
public:
    // Stores a file in memory and returns the name it got. Each '*' in the name becomes the next
    // number: with the counter at 40, "a*.xml" is saved as "a41.xml". A name without '*' uses up
    // no number and replaces an earlier file of the same name.
    int Wyslij(const QByteArray &folder, const QByteArray &nazwa, const QByteArray &dane,
               QByteArray &zapisana) override
    {
        zapisana = nazwa;
        if (nazwa.contains('*'))
            zapisana.replace('*', QByteArray::number(++m_numer));
        // The key is the folder, a backslash and the final name; Pobierz must build it in the same
        // way to find the file.
        m_pliki[folder + '\\' + zapisana] = dane;
        return 0;
    }
    // Returns 0 with the data, or 1 for an unknown file, leaving dane untouched. The stage-type
    // folder is answered first with a fixed set, whatever name is asked for.
    int Pobierz(const QByteArray &folder, const QByteArray &nazwa, QByteArray &dane) override
    {
        if (folder == "ZleceniaZestawy") {
            dane = QByteArrayLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZLECENIE_ZESTAW>"
                    "<ZALADUNEK _TAG=\"Załadunek\"/><ROZLADUNEK _TAG=\"Rozładunek\"/>"
                    "<POSTOJ _TAG=\"Postój\"/><TANKOWANIE _TAG=\"Tankowanie\"/></ZLECENIE_ZESTAW>");
            return 0;
        }
        const auto it = m_pliki.find(folder + '\\' + nazwa);
        if (it == m_pliki.end())
            return 1;
        dane = it->second;
        return 0;
    }

private:
    std::map<QByteArray, QByteArray> m_pliki;
    int m_numer = 40;
};

// The order on the page `page`; with `mapy` in the browsers of the web map pages of the kind
// `rodzaj`, shown once both pages are ready; stage `etap` focused.
QWidget *editor(int page, bool mapy = false, int rodzaj = 0, int etap = 0)
{
    // Static because the returned window goes on using the store after this function ends. Windows
    // built by later calls share it, so their order numbers continue instead of starting again.
    static TMagazynZdjecia magazyn;
    TNW_EdycjaZleceniaLogika::Uslugi u;
    u.listaPlikow = [](const QByteArray &, const QByteArray &, QList<QByteArray> &l) {
        // The one listed file has its folder before the semicolon. That folder is the one for
        // which the store returns its fixed stage types.
        l = {"ZleceniaZestawy;12-zestaw-podstawowy.xml"};
        return 0;
    };
    u.funkcjaAktywna = [](int) {
        return true;
    };
    u.nazwaPojazdu = [](std::int32_t) {
        return QStringLiteral("PO 4R218 - Volvo FH 460");
    };
    u.nazwaKierowcy = [](std::int32_t) {
        return QStringLiteral("Jan Nowakowski");
    };
    u.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) {
        return QStringLiteral("Jan Nowakowski");
    };
    u.informacjeOPojezdzie = [](std::int32_t) {
        TVehicleInfo v;
        v.DriverId = 7;
        v.Trailer = QStringLiteral("PO 22KM1 (chłodnia)");
        return v;
    };
    const TDateTime d = at(2026, 3, 10);
    // A fixed clock of 07:00 keeps the picture the same on every run.
    u.teraz = [d] {
        return d + 7.0 / 24;
    };
    auto *w = mapy ? TONW_EdycjaZlecenia::ZMapami(nullptr, u, &magazyn)
                   : new TONW_EdycjaZlecenia(nullptr, {}, {}, u, &magazyn);
    TNW_EdycjaZleceniaLogika &l = w->Logika();
    // the refrigerated truck: two thermometers and the door input
    TNW_EdycjaZleceniaAlarmy::Uslugi ua;
    ua.snPojazdu = [](std::int32_t) {
        return 31003;
    };
    ua.termometry = [](std::int32_t, QList<QByteArray> &linie) {
        // The answer is a list of bytes in code page 1250, so the text with its Polish letter is
        // converted first.
        linie = {velmo::toCp1250(QStringLiteral("<T1>Chłodnia;2;8</T1><T2>Kabina;-5;30</T2>"))};
        return 0;
    };
    ua.numerWejscia = [](std::int32_t, const QString &nazwa) {
        // Only the door's name has an input; 255 tells the alarm part that a name marks none.
        return nazwa == QStringLiteral("Drzwi otwarte") ? 2 : 255;
    };
    // The services are replaced before any order or vehicle is set, so that nothing below asks the
    // program's default ones.
    w->Alarmy().UstawUslugi(ua);
    // the customers' areas of the client box
    TNW_EdycjaZleceniaEtapy::Uslugi ue;
    ue.wczytajKlientow = [] {
        return std::vector<velmo::zlecenia::TKlientZlecenia>{
                {2101, QStringLiteral("Magazyn centralny Poznań"), 16.89, 52.38, 16.91, 52.40},
                {2102, QStringLiteral("Hurtownia Koło Łódź"), 19.44, 51.77, 19.47, 51.78},
                {2103, QStringLiteral("Centrum dystrybucji Warszawa"), 20.94, 52.20, 20.97, 52.23}};
    };
    w->Etapy().UstawUslugi(ue);
    // two earlier orders left unsent
    for (int i = 0; i < 2; ++i) {
        l.NoweZlecenie(true);
        l.ZapiszNiewyslane();
    }
    l.NoweZlecenie(true);
    l.UstawPojazd(3);
    l.WybranoKierowce(7, QStringLiteral("Jan Nowakowski"));
    l.Zlecenie.Name = QStringLiteral("Dostawa palet Poznań - Łódź - Warszawa");
    struct Etap
    {
        const char *typ, *wew, *tytul, *adres;
        double godz;
        int tolerancja;
        float lat, lon;
    };
    // The hours count from midnight of the order's day and may pass 24: 24 + 9 is 09:00 on the
    // next day. The tolerance is in minutes.
    const Etap etapy[] = {
            {"Załadunek", "ZALADUNEK", "Odbiór 18 palet", "Poznań, ul. Głogowska 218", 7.5, 60,
             52.389f, 16.897f},
            {"Rozładunek", "ROZLADUNEK", "Dostawa 10 palet", "Łódź, ul. Piotrkowska 12", 14, 0,
             51.776f, 19.455f},
            {"Rozładunek", "ROZLADUNEK", "Dostawa 8 palet", "Warszawa, al. Jerozolimskie 179",
             24 + 9, 45, 52.215f, 20.958f},
    };
    for (const Etap &e : etapy) {
        TNW_CommisionStage *s = l.Zlecenie.AddStage(QString::fromUtf8(e.typ));
        s->IntName = QString::fromLatin1(e.wew);
        s->Title = QString::fromUtf8(e.tytul);
        s->Address = QString::fromUtf8(e.adres);
        // Both values are turned into days: 7.5 hours become 0.3125, and a tolerance of 60 minutes
        // becomes 60 / 1440, one twenty-fourth of a day.
        s->Arrival = d + e.godz / 24;
        s->Tolerance = e.tolerancja / 1440.0;
        s->Lat = e.lat;
        s->Lon = e.lon;
    }
    // the notifications and pictures of the unloading in Łódź
    TNW_CommisionStage *lodz = l.Zlecenie.Stage(1);
    lodz->SetMessageText(QStringLiteral("Rozładunek od strony ul. Tymienieckiego, rampa 4.\r\n"
                                        "Przed wjazdem zadzwonić do magazyniera."));
    lodz->NotifyEmail = {QStringLiteral("magazyn.lodz@hurtownia-kolo.pl"),
                         QStringLiteral("dyspozytor@transpol.com.pl")};
    lodz->NotifySMS = {QStringLiteral("48601234567"), QStringLiteral("48422567890")};
    lodz->Files = {QStringLiteral("/home/dyspozytor/zlecenia/CMR_1.jpg"),
                   QStringLiteral("/home/dyspozytor/zlecenia/plan_rampy.jpg")};
    // The stages get clients 2101, 2102 and 2103 in order, the same numbers as the three areas
    // given to the client box above. A fourth stage would need a fourth area.
    for (int i = 0; i < l.Zlecenie.StageCount(); ++i)
        l.Zlecenie.Stage(i)->ClientId = 2101 + i;
    lodz->AddLineInAlarm(0, 4, false, QStringLiteral("Nieautoryzowane otwarcie drzwi"));
    lodz->AddTempAlarm(1, 2, false, true, QStringLiteral("Chłodnia;2;8"), 6);
    lodz->AddTempAlarm(2, -5, false, false, QStringLiteral("Kabina;-5;30"), 30);
    // The order was filled directly in the data, which the controls do not notice, so it is shown
    // only once everything is in place.
    l.PokazZlecenie();
    w->resize(1360, 860);
    if (mapy) {
        // the order map's readiness shows this order again, not the first draft
        l.Mapy().UstawRodzajMapy(rodzaj);
        l.PokazPoZmianieMapy = true;
        l.SzablonPojazdu = QStringLiteral("Ciężarowy 40 t");
        zapiszKafleZdjec(52.0, 18.9, 7, 3);
        zapiszKafleZdjec(52.0, 18.9, 8, 3);
    }
    w->show();
    if (mapy) {
        // The route is asked for only after this wait, because it is drawn by the map page, which
        // must be ready to take it. The wait without a condition that follows gives the page time
        // to draw.
        waitForShot(20000, [&l] { return l.MapaGotowa && l.MapaEtapowGotowa; });
        // the route the sending asks the order map for: through every stage in order
        std::vector<std::pair<double, double>> punkty;
        for (const auto &s : l.Zlecenie.Stages)
            punkty.emplace_back(s->Lat, s->Lon);
        l.Mapy().WyznaczTraseWysylki(punkty);
        waitForShot(3000);
    }
    // The time axis has a clock of its own, set here to 10:00, apart from the 07:00 used by the
    // logic.
    w->OsCzasu->SetClock([d] { return d + 10.0 / 24; });
    w->CommisionPageControl->setCurrentIndex(page);
    // Stage 0 means no selection is made here, so the focus stays where showing the order left it.
    if (etap > 0)
        w->ActivityGrid->selectRow(etap);
    // Handling one event can post others, such as layout and repaint requests, so several rounds
    // are run before the picture.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    if (mapy)
        waitForShot(3000);
    return w;
}

// An editor the tracking window made for a route planned on its map: the vehicle in Poznań, the
// stages in Konin and Warszawa with a waypoint before each, handed over in the tracking window's
// order of calls and built when the order map is ready.
QWidget *editorZTrasy()
{
    static TMagazynZdjecia magazyn;
    TNW_EdycjaZleceniaLogika::Uslugi u;
    u.listaPlikow = [](const QByteArray &, const QByteArray &, QList<QByteArray> &l) {
        l = {"ZleceniaZestawy;12-zestaw-podstawowy.xml"};
        return 0;
    };
    u.funkcjaAktywna = [](int) {
        return true;
    };
    u.nazwaPojazdu = [](std::int32_t) {
        return QStringLiteral("PO 4R218 - Volvo FH 460");
    };
    u.nazwaKierowcy = [](std::int32_t) {
        return QStringLiteral("Jan Nowakowski");
    };
    u.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) {
        return QStringLiteral("Jan Nowakowski");
    };
    u.informacjeOPojezdzie = [](std::int32_t) {
        TVehicleInfo v;
        v.DriverId = 7;
        return v;
    };
    const TDateTime d = at(2026, 3, 10);
    u.teraz = [d] {
        return d + 7.0 / 24;
    };
    TONW_EdycjaZlecenia *w = TONW_EdycjaZlecenia::ZMapami(nullptr, u, &magazyn);
    w->resize(1360, 860);
    zapiszKafleZdjec(52.0, 18.9, 7, 3);
    zapiszKafleZdjec(52.0, 18.9, 8, 3);
    // The calls go through the interface, as from the tracking window, so this picture also
    // exercises the real handover.
    sledzenie::IEdytorZlecenia &e = *w;
    e.ZacznijOdNowego();
    e.UstawRodzajMapy(velmo::zlecenia::kMapaPTV);
    e.UstawSzablonPTV(QStringLiteral("Ciężarowy 40 t"));
    e.UstawOptymalizacjePTV(50);
    // The points are separated by semicolons and "2;4" counts them from 0: point 0 is the vehicle
    // in Poznań, 2 is Konin and 4 is Warszawa, while 1 and 3 are the waypoints.
    e.TrasaZlecenia("52.406000,16.925000,0;52.325000,17.566000,45;52.223000,18.251000,90;"
                    "52.107000,19.945000,205;52.230000,21.011000,265",
                    "2;4", QStringLiteral("Ciężarowy 40 t"), 7, 3, 265, 290);
    e.Pokaz();
    TNW_EdycjaZleceniaLogika &l = w->Logika();
    waitForShot(20000, [&l] {
        // Ready pages are not enough: the order is built only after the order map is ready, and
        // the addresses of its stages are filled in later still. The picture needs both stages,
        // each with an address.
        if (!l.MapaGotowa || !l.MapaEtapowGotowa || l.Zlecenie.StageCount() != 2)
            return false;
        for (const auto &s : l.Zlecenie.Stages)
            if (s->Address.isEmpty())
                return false;
        return true;
    });
    // both stages in view for the picture
    l.Mapy().Uruchom(TNW_EdycjaZleceniaMapy::kMapaZlecenia, QStringLiteral("g_markers.fitOnMap()"));
    // The name is changed after the order was shown, so the text box has to be set as well.
    l.Zlecenie.Name = QStringLiteral("Trasa z okna śledzenia");
    w->CommNameTxt->setText(l.Zlecenie.Name);
    w->ActivityGrid->selectRow(0);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    waitForShot(3000);
    return w;
}

} // namespace

void registerOrderEditorShots()
{
    registerShot(QStringLiteral("TONW_EdycjaZlecenia"), [] { return editor(0); });
    registerShot(QStringLiteral("TONW_EdycjaZlecenia_Etapy"), [] { return editor(1); });
    // the stage panel of a stage with its notifications and pictures
    registerShot(QStringLiteral("TONW_EdycjaZlecenia_Etap"), [] { return editor(0, false, 0, 1); });
}

// The pages' root address is asked for when a picture is made, not at registration, so it need not
// be known yet when this function is called.
void registerOrderEditorMapShots(std::function<QString()> korzenStron)
{
    const std::pair<const char *, int> rodzaje[] = {{"PTV", 0}, {"Google", 1}};
    for (const auto &[nazwa, rodzaj] : rodzaje)
        for (int strona : {0, 1}) {
            // For example, page 1 with the second map kind gives
            // "TONW_EdycjaZlecenia_Etapy_Google".
            const QString n = (strona == 0 ? QStringLiteral("TONW_EdycjaZlecenia_")
                                           : QStringLiteral("TONW_EdycjaZlecenia_Etapy_"))
                              + QLatin1String(nazwa);
            // The map kind is copied under a new name because a structured binding cannot be
            // captured directly before C++20.
            registerShot(n, [korzenStron, strona, r = rodzaj] {
                // The new object is not assigned here: the lines below rely on its constructor
                // setting the global pointer. An existing one is reused.
                if (!oglowny)
                    new Toglowny();
                // The address must be in the configuration before the editor is built, as its maps
                // load their pages from there.
                oglowny->ConfigCfg.AdresStronMap = korzenStron();
                return editor(strona, true, r);
            });
        }
    registerShot(QStringLiteral("TONW_EdycjaZlecenia_ZOknaSledzenia"), [korzenStron] {
        if (!oglowny)
            new Toglowny();
        oglowny->ConfigCfg.AdresStronMap = korzenStron();
        return editorZTrasy();
    });
}

} // namespace velmo
