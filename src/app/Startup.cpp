#include "app/Startup.h"
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RolnZestawienie.h"
#include "agriculture/ui/Qarn_RolnEdycjaObszarow.h"
#include "agriculture/ui/Qarn_WyborPojazdow2.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "agriculture/ui/Roln_BazaKomponentow.h"
#include "orders/GeometriaTrasy.h"
#include "reporting/ui/editors/PojazdyStrefyEDx.h"

#include "core/Logi.h"
#include "core/ObslXML.h"
#include "core/ObslugaWyjatkow.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/PomoceVL.h"
#include "core/Robocze.h"
#include "core/RoboczeBitmapy.h"
#include "core/StartupSequence.h"
#include "core/Trace.h"
#include "core/WyborZBazyPojedynczy.h"
#include "core/ui/KomunikatCzasowy.h"
#include "core/ui/PasekPostepu.h"
#include "core/ui/QtUiServices.h"
#include "core/ui/Trace.h"
#include "costs/CacheLicznikiPoj.h"
#include "costs/ui/FakturyTankowan.h"
#include "costs/ui/RaportDiet.h"
#include "costs/ui/RaportPaliwa.h"
#include "costs/ui/RaportPaliwowy.h"
#include "costs/ui/RaportCzasuPracyId.h"
#include "costs/ui/Wykresy.h"
#include "costs/ui/RaportDystrybutorow.h"
#include "costs/ui/RodzinaDystrybutora.h"
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEVDane.h"
#include "events/Progress2.h"
#include "events/UsuwanieDniCache.h"
#include "fleet/ui/DefOkresZaawDB.h"
#include "fleet/ui/EdycjaKierowcow.h"
#include "fleet/ui/AppMobilLista.h"
#include "fleet/ui/EdycjaKomponentow.h"
#include "fleet/ui/Komponenty_Podglad.h"
#include "fleet/ui/LMEdycjaKlientow.h"
#include "fleet/ui/PowiadomienieTerminarza.h"
#include "fleet/ui/TerminarzPojazdu.h"
#include "fleet/ui/TerminarzEdytorZdarzenia.h"
#include "fleet/ui/TerminarzPojazdow.h"
#include "fleet/ui/NotkaPojED.h"
#include "fleet/ui/SublicencjeEdycja.h"
#include "fleet/ui/TrasyEdycja.h"
#include "events/ui/PasekPostepuNowyOkno.h"
#include "events/ui/Progress2Okno.h"
#include "events/ui/ZapytNieaktCache.h"
#include "maps/CacheGeokodowania.h"
#include "maps/EdycjaObszarow.h"
#include "maps/KafleStron.h"
#include "maps/MC2_GetTiled.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ObslugaMTPlusCOM.h"
#include "maps/ObslugaMapyWekt.h"
#include "maps/ui/MapaGG.h"
#include "maps/ui/Mapa_SzukajAdresu.h"
#include "maps/ui/ObszaryStaleOpcje.h"
#include "maps/ui/WyborWyswKatObs.h"
#include "messaging/ui/EV_RaportKomunikacji.h"
#include "messaging/ui/KomRQ2_Panel.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "planning/ui/Zlec24_KalTydz.h"
#include "planning/ui/NW_EdycjaZlecenia.h"
#include "planning/ui/PlanyTras_Kalendarz.h"
#include "planning/ui/PlanyTras_Raport.h"
#include "planning/ui/Zlec24_RaportAkt.h"
#include "planning/ui/NW_RaportZlecen.h"
#include "planning/ui/NW_ZleceniaPodglad.h"
#include "planning/ui/Zlec24_RaportHist.h"
#include "planning/ui/Ovrum_Zlec1.h"
#include "messaging/ui/RQ1EdMenu.h"
#include "messaging/ui/RQ1Symulator.h"
#include "messaging/ui/RaportWyslanychSMS.h"
#include "platform/Exceptions.h"
#include "platform/SecretStore.h"
#include "platform/UiServices.h"
#include "reporting/animation/NW_AnimacjaTrasy.h"
#include "reporting/autoreports/ObslAutoRaporty.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "reporting/common/BazaTras.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/episodes/ObslJazdaPostoj.h"
#include "reporting/episodes/Obsl_DetekcjaTankowan.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/Drukara.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/ui/animation/NW_AnimacjaTrasy.h"
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs.h"
#include "reporting/ui/autoreports/RodzinyOkienRaportow.h"
#include "reporting/ui/detail/RPSzczegMapkaMC.h"
#include "reporting/ui/detail/RaportSzczegolowy.h"
#include "reporting/ui/detail/RaportTelemetrMapa.h"
#include "reporting/ui/editors/EdycjaObszarowOkno.h"
#include "reporting/ui/editors/KorytarzTworzenieObszAdr.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "reporting/ui/editors/NW_EdycjaKorytarzy.h"
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "reporting/ui/mainmap/MXMapa_KrotkiePodsumowanie.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"
#include "reporting/ui/periodicsets/RaportyOkresoweKonf.h"
#include "reporting/ui/routeplans/PlanyTrasRP_Opcje.h"
#include "planning/PlanyTras_Realizacja.h"
#include "reporting/ui/pivot/EV_RaportStatystycznyNowy.h"
#include "reporting/ui/monthlytrips/EV_RaportMiesieczny.h"
#include "reporting/ui/roadcards/EV_KartyDrogowe.h"
#include "reporting/ui/statistics/EV_RaportStatystyczny.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "ecodriving/ui/ecoold/EV_RaportEcoDriving.h"
#include "ecodriving/ui/style/RaportStyliJazdy.h"
#include "ecodriving/ui/rpmstyle/RaportyStatystyczne.h"
#include "fleet/ui/OdczytKartUniqueUSB.h"
#include "fleet/ui/DniSpec_Kal.h"
#include "fleet/ui/EdycjaPojazdu.h"
#include "fleet/ui/EwidencjaKodow.h"
#include "fleet/ui/RaportKodowKres.h"
#include "fleet/ui/PrzeliczanieDanych.h"
#include "fleet/ui/TestMemo2.h"
#include "fleet/ui/ZaufaneOkresy.h"
#include "fleet/ui/DaniaSetSN.h"
#include "fleet/ui/PrzekroczeniaGranic.h"
#include "fleet/ui/RaportPrzekazania.h"
#include "fleet/ui/SENT_PanelDef.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "reporting/ui/trips/RPPrzejazdowDefKolors.h"
#include "reporting/ui/trips/RaportPrzejazdow.h"
#include "reporting/ui/vehicleoperation/DefOkresZaaw.h"
#include "reporting/ui/vehicleoperation/RaportEksploatacji.h"
#include "reporting/ui/vehicleoperation/RaportEksploatacjiOpcje.h"
#include "reporting/ui/zonealarms/Strefy_RaportAkt.h"
#include "reporting/ui/zonealarms/Strefy_RaportHist.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "server/Logowanie.h"
#include "server/ObslAutoImport.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/PolecenieTabel.h"
#include "server/TableSources.h"
#include "server/TransmisjaDanychXML.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/XMLDataBin.h"
#include "server/ui/OknaSerwera.h"
#include "server/ui/TestMemo.h"
#include "server/ui/TransmisjaDanychXMLOkno.h"
#include "shell/CzyscCache.h"
#include "shell/GeneratorDzwiekow.h"
#include "shell/Ikony.h"
#include "shell/LogowanieWarstwyBaz.h"
#include "shell/MainWindowHooks.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/WizualizacjaStanowWeWy.h"
#include "shell/ui/InfoPrzeglad2.h"
#include "shell/ui/MalaOkna.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/OglownyShell.h"
#include "shell/ui/OpcjeZaawansowane.h"
#include "shell/ui/ParametryFunkcjonalnosci.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"
#include "shell/ui/ZarzadzanieIkonami.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/ExpImpXML.h"
#include "tables/OgolnaBazaXML.h"
#include "tables/TabeleWspolne.h"
#include "tables/WyborZBazyXML.h"
#include "tables/ui/WyborXWieleKolumn.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"
#include "tacho/PobieranieDDD.h"
#include "tacho/ui/EV_RaportCzasuPracy.h"
#include "tacho/ui/EV_RaportCzasuPracyNowy.h"
#include "tacho/ui/PobieranieDDD.h"
#include "tacho/ui/RaportCzasuPracy_ddd.h"
#include "tracking/LPal_StanPal.h"
#include "tracking/TerminalPomoce.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/MapaWQOpcje.h"
#include "tracking/ui/NW_OknoSledzenia.h"
#include "tracking/ui/NW_StanFloty.h"
#include "tracking/ui/OpcjeOgonow.h"
#include "tracking/ui/OpcjeWyroznianiaPostoju.h"
#include "tracking/ui/ParametryAnimacji.h"
#include "tracking/ui/PojazdVL.h"
#include "tracking/ui/PokazaniePojazdu.h"
#include "tracking/ui/SledzenieAlarmow.h"
#include "tracking/ui/SledzenieMapaWew.h"
#include "tracking/ui/SledzenieMapaZewnetrzna.h"
#include "tracking/ui/SledzenieTabela.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace velmo {

namespace {

// Test-only: with VELMO_TEST_EXCEPTIONS=N the program throws N exceptions from event handlers
// right after its message loop has started, all queued at once, so that the exception handler can
// be watched from outside (log files, the stamp, the exit code).
class TestExceptionSource : public QObject
{
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 104);

    bool event(QEvent *e) override
    {
        if (e->type() != kType)
            return QObject::event(e);
        ++m_count;
        throw std::runtime_error("Wyjątek testowy nr " + std::to_string(m_count));
    }

private:
    int m_count = 0;
};

void scheduleTestExceptions(QObject *source)
{
    const int n = qEnvironmentVariableIntValue("VELMO_TEST_EXCEPTIONS");
    if (n <= 0)
        return;
    // posted before the main window is shown, so that they come before its first showing's login
    for (int i = 0; i < n; ++i)
        QCoreApplication::postEvent(source, new QEvent(TestExceptionSource::kType));
}

// The program's login over the vehicle base; it goes with the base.
std::unique_ptr<TLogowanieWarstwyBaz> g_logowanie;

// The live polling of the server access, made once the access exists and started when the loop
// runs; it stops before the loop returns, while the modules it hands its answers to still exist.
void utworzKontaktXML()
{
    if (!ODostepXML || OKontaktXML)
        return;
    auto *k = new TOKontaktXML(*ODostepXML, ODostepXML);
    QTimer::singleShot(0, k, [k] { k->UruchomWatek(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, k, [k] { k->ZatrzymajWatek(); });
}

// Set when the event loop returns: nested loops of the ending start no new import run.
bool g_koniecPetli = false;

// What the main window starts of the modules built outside the shell.
// The live window registry with what it needs of the windows: the main window's rectangle, the
// reminder window, and the main window's hooks that open and refresh the live windows.
std::unique_ptr<TOZarzadzanieSledzeniem> utworzZarzadzanieSledzeniem()
{
    TOZarzadzanieSledzeniem::TUslugi u;
    u.prostokatOknaGlownego = []() -> QRect {
        return OOGlowneVL ? OOGlowneVL->frameGeometry() : QRect();
    };
    u.utworzPrzypomnienie = [](std::int32_t id, std::int32_t pozostalo, bool mth) -> QObject * {
        auto *w = new TOInfoPrzeglad2();
        w->Logika = TInfoPrzeglad2Logika{id, pozostalo, mth, {}};
        return w;
    };
    auto o = std::make_unique<TOZarzadzanieSledzeniem>(std::move(u), nullptr);
    OZarzadzanieSledzeniem = o.get();
    velmo::sledzenie::ZainstalujHakiOknaGlownego();
    TOZarzadzanieSledzeniem::UstawFabryke(velmo::sledzenie::kOknoSledzenia,
                                          [] { return new TONW_OknoSledzenia(); });
    TOZarzadzanieSledzeniem::UstawFabryke(velmo::sledzenie::kPodgladPojazdu,
                                          [] { return new TOPojazdVL(); });
    return o;
}

void zainstalujHakiOknaGlownego()
{
    // The background import's thread reads the global state, which goes after the main window
    // that owns the import: the import is stopped and freed when the loop returns, while that
    // state still exists.
    g_koniecPetli = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
        g_koniecPetli = true;
        delete OObslAutoImport;
    });
    MainWindowHooks &h = mainWindowHooks();
    h.startBackgroundImport = [] {
        if (g_koniecPetli)
            return;
        if (!OObslAutoImport) {
            auto *imp = new TOObslAutoImport(OOGlowneVL);
            if (OOGlowneVL)
                QObject::connect(imp, &TOObslAutoImport::tekstImportuZmieniony, OOGlowneVL,
                                 [](const QString &t) {
                                     if (OOGlowneVL)
                                         OOGlowneVL->UstawTekstStatusu(t);
                                 });
            // imported corridors reach the corridor editor's own table
            QObject::connect(imp, &TOObslAutoImport::korytarzeZmienione, imp,
                             [] { przeladujEdytorKorytarzy(); });
        }
        OObslAutoImport->UruchomImport();
    };
    // the unattended report run, owned by the main window and stepped by its timer
    h.createAutoReportRunner = [] {
        static QPointer<TOObslAutoRaporty> runner;
        if (!runner)
            runner = new TOObslAutoRaporty(OOGlowneVL);
        // Test-only: with VELMO_TEST_KROK_AUTORP_MS=N a timer of the runner's own steps it every
        // N ms instead of the main window's every 50th tick, so that a test's whole run takes
        // seconds; the steps, their waits and their order stay the same.
        if (const int ms = qEnvironmentVariableIntValue("VELMO_TEST_KROK_AUTORP_MS"); ms > 0) {
            mainWindowHooks().autoReportStep = nullptr;
            auto *timer = new QTimer(runner);
            QObject::connect(timer, &QTimer::timeout, runner, [] {
                if (runner)
                    runner->Krok();
            });
            timer->start(ms);
            return;
        }
        mainWindowHooks().autoReportStep = [] {
            if (runner)
                runner->Krok();
        };
    };
    // the main window's timer sets the permission itself; polling is on from the first one
    h.setPollingPermitted = [](bool permitted) {
        if (permitted && OKontaktXML)
            OKontaktXML->WlaczOdpytywanie();
    };
}

} // namespace

void installServices()
{
    GlobalStateServices g;
    g.fillDataItemCatalogue = [] {
        PomoceEV::InicjujKatalogDanych();
    };
    g.saveDefaultServerTemplates = [] {
        AdresySerwerow::ZapiszPlikiDomyslne();
    };
    g.createIconLists = [](QObject *owner) {
        createIconLists(owner);
    };
    g.loadSharedTables = [] {
        TabeleWspolne::Wczytaj();
    };
    g.releaseSharedTables = [] {
        TabeleWspolne::Zwolnij();
    };
    g.loadTollRoads = [] {
        TabeleWspolne::WczytajDrogiPlatne();
    };
    // the remote download's card answers and switch acknowledgements go through the console
    g.sendDddControlRecord = PobieranieDDD::WyslijPrzezKonsole;
    // the tray's "Pokaż okno pobierania" brings the download console back
    g.showDownloadWindow = [] {
        TOPobieranieDDD::PokazOkno();
    };
    setGlobalStateServices(std::move(g));

    // the vehicle symbols of every map and list: the icon list's picture of a number (the heavy
    // vehicle until the lists are loaded) over the shadow in the vehicle's shade
    Robocze::UstawObrazyIkonPojazdow(
            [](int numer) {
                return ListaIkonPojazdow ? ListaIkonPojazdow->Ikona(numer) : heavyVehiclePicture();
            },
            vehicleShadowPicture());

    // the live window registry's kind 3: the vector-map tracking window
    sledzenie::ZarejestrujOknoSledzeniaMapyWew();
    // kind 2: the parameter group view
    sledzenie::ZarejestrujPodgladParametrow();

    // the address search windows of the map engines and the saved-address pick list
    zainstalujWyborXWieleKolumn();
    zainstalujOknaSzukaniaAdresu(
            [](const QString &klasa) -> QWidget * {
                if (!OOGlowneVL)
                    return nullptr;
                return klasa == QLatin1String("TOMapa_SzukajAdresu")
                               ? OOGlowneVL->PokazSzukajAdresu()
                               : OOGlowneVL->PokazSzukajAdresu2();
            },
            [](const QString &podpis, int maxDlugosc) {
                return TOWprowadzTekst::Zapytaj(QApplication::activeWindow(), podpis, QString(),
                                                maxDlugosc);
            });

    // the areas on maps: pictures from the area icon list and the icon manager, the category
    // dialog over a module's areas
    mapy::UslugiObszarow obszary;
    obszary.ikonaObszaru = [](std::int32_t ikona) {
        return ListaIkonObszarow ? ListaIkonObszarow->Ikona(ikona) : QImage();
    };
    obszary.obrazStandardowy = [] {
        return standardIconPicture();
    };
    obszary.wybierzWyswietlane = [](TOObsl_Obszary &modul) {
        TOWyborWyswKatObs d(modul.ObszaryDoZmiany());
        d.exec();
    };
    mapy::ustawUslugiObszarow(std::move(obszary));

    // the stops that the map layer's route work finds: the report layer's stop detector with
    // speed threshold 3, at least 5 minutes, ignition-only off
    velmo::ustawWyznaczaniePostojowMapy([](const std::vector<TRekZdarzenieStare> &pozycje) {
        TOObslJazdaPostoj d;
        d.Pozycje = &pozycje;
        d.WyznaczPostoje(3, 5, false);
        // the episodes are in order: marking their ranges is one pass
        std::vector<bool> w(pozycje.size());
        for (const TRekOdcinek &e : d.Epizody)
            for (int i = std::max(0, e.PierwszyIndeks); i <= e.OstatniIndeks && i < int(w.size());
                 ++i)
                w[std::size_t(i)] = true;
        return w;
    });
    // the refuels the outside map marks: the report layer's detector over the analysis list
    velmo::ustawWykrywanieTankowanMapy([](std::int32_t id,
                                          const std::vector<TRekZdarzenieStare> &pozycje) {
        TOObsl_DetekcjaTankowan d;
        d.IdPojazdu = id;
        d.Pozycje = &pozycje;
        d.Przygotuj();
        d.ZbierzEpizody();
        std::vector<TEpizodTankowaniaMapy> w;
        for (const TRekEpizodTankowania &e : d.Epizody)
            w.push_back(
                    {e.Indeks, e.Rodzaj, {e.PoziomPrzed, e.PoziomPrzed, e.PoziomPo, e.PoziomPo}});
        return w;
    });
    // the street passes of the operation report's details
    velmo::zainstalujDekoderyTras();

    Logowanie::ustawUsuwanieDniCache(&usunDniZCacheE);
    ustawWymianeSerwera(&PolecenieTabel::wymianaSerwera());
    TOBXML_Kierowcy::ustawZrodloKierowcowTacho(&kierowcyTachoListyPojazdow);
    // deleting CacheZ/ must not leave the block cache answering from the reading it kept
    CzyscCache::UstawZapominanieCacheBDZ([] {
        if (OCacheBDZ)
            OCacheBDZ->Zapomnij();
    });

    // the names cache's two server sources: the toll-road names (once per run, from the server
    // access) and the signal definitions of a vehicle the table lacks (a job of the polling
    // thread, which stores them in the signal table)
    TOCacheDanychB::ustawDomyslneZrodla(
            []() -> std::optional<QByteArray> {
                if (!ODostepXML)
                    return std::nullopt;
                QByteArray text;
                if (ODostepXML->PobierzNazwyDrogPlatnych(text) != 200)
                    return std::nullopt;
                return text;
            },
            [](std::int32_t sn) {
                if (OKontaktXML)
                    OKontaktXML->ZlecWatkowiKontaktu(TRekZadanieKontaktu::kDefinicje, sn);
            });

    glowny::TUslugiZegarow zegary;
    // the fuel estimate of the vehicles with a fuel-use counter
    zegary.stanPaliwa = [](std::int32_t sn, double licznik, TDateTime czas) {
        return OLPal_StanPal ? OLPal_StanPal->StanPaliwa(sn, licznik, czas) : -1.0;
    };
    // KSY2 bit 13 of the vehicle's descriptor in the server's vehicle list
    zegary.ksy2Bit13 = [](std::int32_t sn) {
        if (!ODostepXML)
            return false;
        for (const TRekPojazdSerwera &p : ODostepXML->OpisyPojazdow)
            if (p.SN == sn)
                return ((p.KSY2 >> 13) & 1) != 0;
        return false;
    };
    // the device data items of a state's data block
    zegary.wartoscZeZnakiem = PomoceEV::WartoscZeZnakiem;
    zegary.danaZBloku = [](const TBlokDanych &blok, int dana) {
        return PomoceEV::DanaZBloku(PomoceEV::ObszarDanych(blok), dana);
    };
    zegary.napiecieZDanej56 = [](const TBlokDanych &blok) {
        return PomoceEV::NapiecieZDanej56(PomoceEV::ObszarDanych(blok));
    };
    glowny::UstawUslugiZegarow(std::move(zegary));

    // the saved routes: the one-record picker lists them, the single-item picker reads them
    velmo::ustawListeTrasZapisanych([] {
        std::vector<velmo::TrasaDoWyboru> lista;
        if (OBazaTras)
            for (const TRekZapisanaTrasa *t : OBazaTras->Trasy())
                lista.push_back({t->Id, t->Nazwa});
        return lista;
    });
    WyborZBazyPojedynczyUslugi trasy;
    trasy.wybierzTrase = []() -> std::pair<std::int32_t, QString> {
        if (!OWyborZBazyXMLPojedynczy)
            return {-1, QString()};
        OWyborZBazyXMLPojedynczy->WypelnijTrasamiZapisanymi();
        OWyborZBazyXMLPojedynczy->ShowModal();
        const std::int32_t id = OWyborZBazyXMLPojedynczy->WybraneId();
        if (id <= 0) // routes count from 1; 0 is a cancelled list
            return {-1, QString()};
        return {id, OWyborZBazyXMLPojedynczy->WybranaNazwa()};
    };
    trasy.czytajTrase = [](std::int32_t id) -> std::optional<TrasaZapisana> {
        const TRekZapisanaTrasa *t = OBazaTras ? OBazaTras->Trasa(id) : nullptr;
        if (!t)
            return std::nullopt;
        return TrasaZapisana{t->Nazwa, t->IdPojazdu, t->Od, t->Do};
    };
    trasy.zapiszTrase = [](std::int32_t id, std::int32_t idPojazdu, TDateTime od, TDateTime do_) {
        TRekZapisanaTrasa *t = OBazaTras ? OBazaTras->Trasa(id) : nullptr;
        if (!t)
            return;
        t->IdPojazdu = idPojazdu;
        t->Od = od;
        t->Do = do_;
        OBazaTras->Zapisz();
    };
    trasy.usunTrase = [](std::int32_t id) {
        if (OBazaTras)
            OBazaTras->Usun(id);
    };
    TOWyborZBazyPojedynczy::UstawUslugi(std::move(trasy));

    // the corridor table's pick list and its navigation route request (whole, without thinning,
    // without a vehicle profile)
    TOBXML_Korytarze::ustawWyborZListy([](const QStringList &nazwy) -> std::optional<QString> {
        TOWyborZListy d(QApplication::activeWindow());
        d.ListBox1->addItems(nazwy);
        d.exec();
        if (d.Wynik != 1 || !d.ListBox1->currentItem())
            return std::nullopt;
        return d.ListBox1->currentItem()->text();
    });
    TOBXML_Korytarze::ustawZapisZadaniaTrasy([](const QString &plik, const QString &nazwa,
                                                const std::vector<TPunktTrasyPTV> &punkty,
                                                const std::vector<GeoPoint> &stacje) {
        std::vector<GeometriaTrasy::TPunktTrasy> p;
        p.reserve(punkty.size());
        for (const TPunktTrasyPTV &q : punkty)
            p.push_back({q.punkt.lon, q.punkt.lat, q.odcinek});
        std::vector<GeometriaTrasy::TPunktXY> s;
        for (const GeoPoint &stacja : stacje)
            s.push_back({stacja.lon, stacja.lat});
        return GeometriaTrasy::ZapiszZadanieTrasy(plik, nazwa, p, s, false, std::nullopt);
    });

    // the show-on-map request reaches the one route animation window that the main window keeps
    TORaportMapy::ustawTworzenieAnimacji(
            {[] { return commandWindowRegistered(QStringLiteral("TONW_AnimacjaTrasy")); },
             [] {
                 if (OOGlowneVL)
                     OOGlowneVL->OknoStale(QStringLiteral("TONW_AnimacjaTrasy"));
             }});

    // the windows that hand a vehicle and a period to the detailed report reach its one window
    EV_RaportOgolny::UstawRaportyPowiazane({[](std::int32_t id, TDateTime od, TDateTime doKonca) {
                                                if (ORaportSzczegolowy)
                                                    ORaportSzczegolowy->OtworzDla(id, od, doKonca);
                                            },
                                            {}});
    // the current zone alarm view shows a vehicle in a new tracking window
    TOStrefy_RaportAkt::UstawPokazywaniePojazdu(&sledzenie::PokazPojazdWOknieSledzenia);
    // the farm implements editor chooses its vehicle through the farm picker: one vehicle, none
    // left out; the picker's id, or 0 when nothing was confirmed
    TOQarn_Roln_BazaKomponentow::wybierzPojazd = [](int) {
        if (!OQarn_WyborPojazdow2)
            return 0;
        OQarn_WyborPojazdow2->Dane.TrybWyboru = 'P';
        OQarn_WyborPojazdow2->Dane.PomijanyPojazd = 0;
        OQarn_WyborPojazdow2->exec();
        return int(OQarn_WyborPojazdow2->Dane.Wynik);
    };
    // the corridor names of the names cache: the local corridors table
    TOCacheDanychB::ustawDomyslneZrodloKorytarzy([] {
        std::vector<std::pair<std::int32_t, QString>> nazwy;
        TOBXML_Korytarze tabela;
        if (tabela.Wczytaj())
            for (int i = 0; i < tabela.LiczbaRekordow(); ++i)
                nazwy.emplace_back(tabela.Rekord(i)->XID, tabela.Rekord(i)->NAZWA);
        return nazwy;
    });
}

void registerStartupObjects(StartupSequence &sequence)
{
    sequence.setFactory("TOObslXML", [] { return std::make_unique<TOObslXML>(); });
    sequence.setFactory("TOPomoceVL", [] { return std::make_unique<TOPomoceVL>(); });
    // scripted runs (VELMO_NONINTERACTIVE=1) get no modal window nobody would close
    const bool interactive = qEnvironmentVariableIntValue("VELMO_NONINTERACTIVE") == 0;
    sequence.setFactory("TODostepXML", [interactive] {
        auto o = std::make_unique<TODostepXML>();
        if (interactive)
            installServerWindows(*o);
        return o;
    });
    sequence.setFactory("TOWarstwaBaz", [] {
        auto o = std::make_unique<TOWarstwaBaz>();
        g_logowanie = std::make_unique<TLogowanieWarstwyBaz>(*o);
        setLogowanieProgramu(g_logowanie.get());
        QObject::connect(o.get(), &QObject::destroyed, [] {
            setLogowanieProgramu(nullptr);
            g_logowanie.reset();
            // the polling is stopped and freed while the server access it uses still exists
            // (it is the access's child, and a child goes only after its parent's own parts)
            delete OKontaktXML;
        });
        utworzKontaktXML();
        return o;
    });
    sequence.setFactory("TOTransmisjaDev", [] {
        auto o = std::make_unique<TOTransmisjaDev>();
        // every changed vehicle the store announces goes through the live window registry
        o->ZarzadzanieSledzeniem = [](std::int32_t id, const TStanPojazdu &stan) {
            if (OZarzadzanieSledzeniem)
                OZarzadzanieSledzeniem->NowyStanPojazdu(id, stan);
        };
        return o;
    });
    zainstalujHakiOknaGlownego();
    sequence.setFactory("TOOGlowneVL", [] { return std::make_unique<TOOGlowneVL>(); });
    sequence.setFactory("TOQarn_cxDM", [] { return std::make_unique<TOQarn_cxDM>(); });
    sequence.setFactory("TOAdresySerwerow", [interactive] {
        auto o = std::make_unique<TOAdresySerwerow>();
        if (interactive)
            installServerWindows(*o);
        return o;
    });
    sequence.setFactory("TOObszaryStaleOpcje",
                        [] { return std::make_unique<TOObszaryStaleOpcje>(); });
    sequence.setFactory("TORobocze", [] { return std::make_unique<TORobocze>(); });
    sequence.setFactory("TOZarzadzanieSledzeniem", [] { return utworzZarzadzanieSledzeniem(); });
    sequence.setFactory("TOKomunikatCzasowy",
                        [] { return std::make_unique<TOKomunikatCzasowy>(); });
    sequence.setFactory("TOTrace", [] { return std::make_unique<TOTrace>(); });
    sequence.setFactory("TOTraceServer", [] { return std::make_unique<TOTraceServer>(); });
    sequence.setFactory("Toglowny", [] { return std::make_unique<Toglowny>(); });
    sequence.setFactory("TOPasekPostepu", [] { return std::make_unique<TOPasekPostepu>(); });
    sequence.setFactory("TOObslugaMTPlusCOM", [] {
        auto o = std::make_unique<TOObslugaMTPlusCOM>();
        OObslugaMTPlusCOM = o.get();
        QObject::connect(o.get(), &QObject::destroyed, [] { OObslugaMTPlusCOM = nullptr; });
        return o;
    });
    sequence.setFactory("TOOstatnieZgloszenia", [] {
        auto o = std::make_unique<TOOstatnieZgloszenia>();
        o->MapaZewnetrzna = OObslugaMTPlusCOM;
        OOstatnieZgloszenia = o.get();
        QObject::connect(o.get(), &QObject::destroyed, [] { OOstatnieZgloszenia = nullptr; });
        return o;
    });
    sequence.setFactory("TOWyborZBazyPojedynczy",
                        [] { return std::make_unique<TOWyborZBazyPojedynczy>(); });
    sequence.setFactory("TOWyborZBazyXMLPojedynczy",
                        [] { return std::make_unique<TOWyborZBazyXMLPojedynczy>(); });
    sequence.setFactory("TOZarzadzanieIkonami",
                        [] { return std::make_unique<TOZarzadzanieIkonami>(); });
    sequence.setFactory("TOWprowadzTekst", [] { return std::make_unique<TOWprowadzTekst>(); });
    sequence.setFactory("TOParametryFunkcjonalnosci",
                        [] { return std::make_unique<TOParametryFunkcjonalnosci>(); });
    sequence.setFactory("TOQarn_WprowadzTekst",
                        [] { return std::make_unique<TOQarn_WprowadzTekst>(); });
    // the USB card reader's dialog, shown by the identifier fields' owners
    sequence.setFactory("TOOdczytKartUniqueUSB",
                        [] { return std::make_unique<TOOdczytKartUniqueUSB>(); });
    // the list window of the server tools' checks
    sequence.setFactory("TOTestMemo2", [] { return std::make_unique<TOTestMemo2>(); });
    sequence.setFactory("TOGrafikPojPowiad", [] { return std::make_unique<TOGrafikPojPowiad>(); });
    // the farm windows' vehicle picker, kept for the run
    sequence.setFactory("TOQarn_WyborPojazdow2",
                        [] { return std::make_unique<TOQarn_WyborPojazdow2>(); });
    sequence.setFactory("TOProgress2", [interactive] {
        auto o = std::make_unique<TOProgress2>();
        if (interactive)
            zainstalujOknoProgress2(*o);
        return o;
    });
    sequence.setFactory("TOProgressBar", [interactive] {
        auto o = std::make_unique<TOProgressBar>();
        if (interactive)
            zainstalujOknoPaskaPostepu(*o);
        return o;
    });
    sequence.setFactory("TOWyborPojazdow2", [] {
        auto o = std::make_unique<TOWyborPojazdow2>();
        // the main window's vehicle choice: many vehicles, none left out, the choice emptied
        mainWindowHooks().chooseVehicles = []() -> std::optional<QList<int>> {
            if (!OWyborPojazdow2 || !OWyborPojazdow2->WybierzWiele())
                return std::nullopt;
            QList<int> ids;
            for (const TRekWybranyPojazd &v : OWyborPojazdow2->Dane.Wybrane)
                ids.append(v.IdPojazdu);
            return ids;
        };
        return o;
    });
    sequence.setFactory("TOCacheDanychB", [] { return std::make_unique<TOCacheDanychB>(); });
    // the older event access over the event-block cache, and the input-state texts
    sequence.setFactory("TODostepBDZ", [] { return std::make_unique<TODostepBDZ>(); });
    sequence.setFactory("TOWizualizacjaStanowWeWy",
                        [] { return std::make_unique<TOWizualizacjaStanowWeWy>(); });
    sequence.setFactory("TOCacheBDZ", [] { return std::make_unique<TOCacheBDZ>(); });
    // the map server's answers for positions, read from cachegeo1.txt at creation
    // the saved routes, read again after every rebuild of the vehicle base
    sequence.setFactory("TOBazaTras", [] { return std::make_unique<TOBazaTras>(); });
    // the show-on-map request and the main map window it fills
    sequence.setFactory("TORaportMapy", [] { return std::make_unique<TORaportMapy>(); });
    sequence.setFactory("TOMXGlowneMapa", [] { return std::make_unique<TOMXGlowneMapa>(); });
    // the area editor's model: other windows create areas through it without showing it
    sequence.setFactory("TOEdycjaObszarow", [interactive] {
        auto o = std::make_unique<TOEdycjaObszarow>();
        if (interactive)
            zainstalujOknaEdycjiObszarow(*o);
        // every login may bring another account's areas: the editor's table is read again
        setAfterLoginStep(QStringLiteral("obszary"), [] {
            if (OEdycjaObszarow)
                OEdycjaObszarow->UtworzTabeleObszarow(true);
        });
        return o;
    });
    sequence.setFactory("TOCacheGeokodowania",
                        [] { return std::make_unique<TOCacheGeokodowania>(); });
    sequence.setFactory("TOLPal_StanPal", [] { return std::make_unique<TOLPal_StanPal>(); });
    // the notes on report rows: loaded at creation, a removal written at the end of the run
    sequence.setFactory("TOCacheUwag", [] { return std::make_unique<TOCacheUwag>(); });
    // the odometer and refuelling cache: loaded at creation; the cost report fills and writes
    // its own instance
    sequence.setFactory("TOCacheLicznikiPoj", [] {
        auto o = std::make_unique<TOCacheLicznikiPoj>();
        OCacheLicznikiPoj = o.get();
        return o;
    });
    sequence.setFactory("TOWyborPojazdow", [] { return std::make_unique<TOWyborPojazdow>(); });
    sequence.setFactory("TOWyborZBazyWielu_X",
                        [] { return std::make_unique<TOWyborZBazyWielu_X>(); });
    sequence.setFactory("TOGeneratorDzwiekow",
                        [] { return std::make_unique<TOGeneratorDzwiekow>(); });
    // created hidden: a developer opens it, other routines show it with their dumps
    sequence.setFactory("TOTestMemo", [] { return std::make_unique<TOTestMemo>(); });
    sequence.setFactory("TOTransmisjaDanychXML2", [interactive] {
        // the older transfer's window comes with its family's data module
        if (interactive)
            zainstalujOknoTransmisjiDanych();
        return std::make_unique<TOTransmisjaDanychXML2>();
    });
    // the tile loaders: the map windows' one, and the web pages' own (its own worker, session and
    // inbox) with the pages' waiting tiles, which the URL scheme hands its misses to; the pages'
    // go with the slot's object, as its children, once the map windows' worker has stopped
    sequence.setFactory("TOMC2_GetTiled", [] {
        auto o = std::make_unique<TOMC2_GetTiled>();
        OMC2_GetTiled = o.get();
        auto *strony = new TOMC2_GetTiled(QString(), o.get());
        UstawKafleStron(new TKafleStron(*strony, strony));
        return o;
    });
    sequence.setFactory("TOEV_Odczyt", [interactive] {
        if (interactive)
            zainstalujOknaOdczytuZdarzen();
        return std::make_unique<TOEV_Odczyt>();
    });
    // report output: direct printing and the PDF writer (reports create their own writers per
    // export; this one is the data module of the start-up list)
    sequence.setFactory("TODrukara", [] {
        auto o = std::make_unique<TODrukara>();
        ODrukara = o.get();
        return o;
    });
    sequence.setFactory("TODrukowanieTekstowe", [] {
        auto o = std::make_unique<TODrukowanieTekstowe>();
        ODrukowanieTekstowe = o.get();
        return o;
    });
    sequence.setFactory("TODrukPDF", [] {
        auto o = std::make_unique<TODrukPDF>();
        ODrukPDF = o.get();
        return o;
    });
    sequence.setFactory("TOOknoCzasowe", [] { return std::make_unique<TOOknoCzasowe>(); });
    sequence.setFactory("TOTerminalPomoce", [] { return std::make_unique<TOTerminalPomoce>(); });
    // the trail options: made once, kept for the run, opened modally by the tracking options
    sequence.setFactory("TOOpcjeOgonow", [] { return std::make_unique<TOOpcjeOgonow>(); });
    sequence.setFactory("TOOpcjeWyroznianiaPostoju",
                        [] { return std::make_unique<TOOpcjeWyroznianiaPostoju>(); });
    // the web-map window's extra options: made once, so the boxes hold MapaWQ.cfg all the run
    sequence.setFactory("TOMapaWQOpcje", [] { return std::make_unique<TOMapaWQOpcje>(); });
    sequence.setFactory("TOParametryAnimacji",
                        [] { return std::make_unique<TOParametryAnimacji>(); });
    sequence.setFactory("TORPPrzejazdowDefKolors",
                        [] { return std::make_unique<TORPPrzejazdowDefKolors>(); });
    sequence.setFactory("TORPSzczegMapkaMC", [] { return std::make_unique<TORPSzczegMapkaMC>(); });
    sequence.setFactory("TOSledzenieAlarmow",
                        [] { return std::make_unique<TOSledzenieAlarmow>(); });
    sequence.setFactory("TORaportPrzejazdow",
                        [] { return std::make_unique<TORaportPrzejazdow>(); });
    sequence.setFactory("TOOProg", [] { return std::make_unique<TOOProg>(); });
    sequence.setFactory("TORodoWizzard", [] { return std::make_unique<TORodoWizzard>(); });
    sequence.setFactory("TOMapaGG", [] { return std::make_unique<TOMapaGG>(); });
    // every map engine's browser mode draws through the browser map made at start
    velmo::mapy::ustawObrazMapyPrzegladarki([](QImage &obraz, int zoom, double szer, double dl,
                                               double &lat1, double &lon1, double &lat2,
                                               double &lon2) {
        return OMapaGG ? OMapaGG->PobierzObrazMapy(obraz, zoom, szer, dl, lat1, lon1, lat2, lon2)
                       : int(TMapaGGProcedura::BrakPliku);
    });

    // the windows the main window's commands open, by class name
    registerCommandWindow(QStringLiteral("TOWyborSkorki"),
                          [](QWidget *owner) { return new TOWyborSkorki(owner); });
    registerCommandWindow(QStringLiteral("TOMapa_SzukajAdresu"),
                          [](QWidget *owner) { return new TOMapa_SzukajAdresu(owner); });
    registerCommandWindow(QStringLiteral("TOMapa_SzukajAdresu2"),
                          [](QWidget *owner) { return new TOMapa_SzukajAdresu2(owner); });
    registerOperationReportWindow();
    // "Rolnictwo - edycja obszarów" (its command is hidden in this edition)
    registerRolnEdycjaObszarow();
    // "Eksploatacja maszyn - raport" (its command is hidden in this edition)
    velmo::registerMachineOperationReportWindow();
    velmo::registerFieldsAndMachinesSummaryWindow();
    velmo::registerIntervalReportWindow();
    registerAdvancedOptionsWindow();
    registerTripsReportWindow();
    registerStatisticsReportWindow();
    // "Karty drogowe" (Raporty.KartyDrogowe, feature 26): made once, kept
    velmo::registerRoadCardsWindow();
    // "Jazdy prywatne" (Raporty.JazdyPrywatne, feature 33, not allowed in this build): made once
    velmo::registerMonthlyTripsWindow();
    velmo::registerEcoDrivingReportWindow();
    velmo::registerDrivingStyleReportWindow();
    velmo::registerEngineSpeedStyleReportWindow();
    velmo::registerPivotTablesWindow();
    registerAreaVisitsReportWindow();
    // "Konfiguracja raportów okresowych" (Raporty.RaportyOkresowe, Zaaw.RaportyOkresowe, feature
    // 86): modal; its "Wyślij ustawienia na serwer" stores, in this order, the advanced options and
    // the options of six report windows, each window made on first use with the sets window as
    // its owner
    velmo::registerPeriodicSetsWindow();
    {
        auto &eksporty = velmo::eksportyOpcjiOkresowych();
        eksporty.clear();
        const auto okno = []<class T>(const char *klasa, QWidget *owner) {
            return qobject_cast<T *>(velmo::createCommandWindow(QString::fromLatin1(klasa), owner));
        };
        // a report that cannot store its options tells it by its result
        const auto bezpiecznie = [](auto eksport) -> velmo::EksportOpcjiOkresowych {
            return [eksport](TOBXML_OpcjeExpImp &t, QWidget *owner) {
                try {
                    return eksport(t, owner);
                } catch (...) {
                    return false;
                }
            };
        };
        eksporty.push_back(bezpiecznie([](TOBXML_OpcjeExpImp &t, QWidget *) {
            if (!oglowny)
                return false;
            OpcjeExpImp_Konwersja::ZapiszOpcjePDF(oglowny->OpcjeZaaw, t);
            return true;
        }));
        eksporty.push_back(bezpiecznie([okno](TOBXML_OpcjeExpImp &t, QWidget *owner) {
            auto *w = okno.template operator()<TOEV_RaportOgolny>("TOEV_RaportOgolny", owner);
            if (w)
                w->EksportujOpcje(t);
            return w != nullptr;
        }));
        eksporty.push_back(bezpiecznie([okno](TOBXML_OpcjeExpImp &t, QWidget *owner) {
            auto *w = okno.template operator()<TOEV_RaportStatystyczny>("TOEV_RaportStatystyczny",
                                                                        owner);
            if (w)
                w->EksportujOpcje(t);
            return w != nullptr;
        }));
        eksporty.push_back(bezpiecznie([okno](TOBXML_OpcjeExpImp &t, QWidget *owner) {
            auto *w = okno.template operator()<TOEV_RpOdwiedzinObs>("TOEV_RpOdwiedzinObs", owner);
            if (w)
                w->EksportujOpcje(t);
            return w != nullptr;
        }));
        eksporty.push_back(bezpiecznie([okno](TOBXML_OpcjeExpImp &t, QWidget *owner) {
            auto *w = okno.template operator()<TOPlanyTras_Raport>("TOPlanyTras_Raport", owner);
            if (!w || !w->Opcje)
                return false;
            PlanyTras_Realizacja::ZapiszOpcjeDoEksportu(w->Opcje->Formularz(), t);
            return true;
        }));
        eksporty.push_back(bezpiecznie([okno](TOBXML_OpcjeExpImp &t, QWidget *owner) {
            auto *w = okno.template operator()<TOEV_Przejazdy>("TOEV_Przejazdy", owner);
            if (w)
                w->ZapiszOpcjeDoTabeli(t);
            return w != nullptr;
        }));
        eksporty.push_back(bezpiecznie([okno](TOBXML_OpcjeExpImp &t, QWidget *owner) {
            auto *w = okno.template operator()<TOEV_RaportCzasuPracy>("TOEV_RaportCzasuPracy",
                                                                      owner);
            if (w)
                w->EksportujOpcje(t);
            return w != nullptr;
        }));
    }
    // the report windows the unattended run drives, by their type texts
    velmo::registerReportWindowFamilies();
    // "Dystrybutor": the dispenser report as a family of the unattended run
    velmo::registerFuelDispenserReportFamily();
    // "Kalendarz planów tras" (Edycja.PlanyTras, feature 60): created, shown modally, freed
    velmo::registerRoutePlanCalendarWindow();
    // "Plany tras" (Raporty.PlanyTras, feature 19): made once, kept
    velmo::registerRoutePlanReportWindow();
    // "Ovrum - zlecenia" (Raporty.ZleceniaOvrum, no menu entry): made once, kept
    velmo::registerPartnerPlansWindow();
    // "SMS kontakt" (Podglad.SMSKontakt, Zaaw.SMSKontakt, UtworzPanelSMS): made once, kept; the
    // tracking windows open it for a vehicle: its telephone TK1 from Pojazdy.xml into the number
    // field, the lookup four ticks later
    registerCommandWindow(QStringLiteral("TOKomSMS_Panel"),
                          [](QWidget *owner) { return new TOKomSMS_Panel(owner); });
    // "Raport wysłanych SMS" (Raporty.WyslaneSMS, feature 22): modal, the relay's log
    registerCommandWindow(QStringLiteral("TORaportWyslanychSMS"),
                          [](QWidget *owner) { return new TORaportWyslanychSMS(owner); });
    // the control-unit search asks every customer database through the server's SQMultiBase
    TOXMLDataBin::UstawWysylaczMultiBase();
    const auto panelSMSDlaSN = [](std::int32_t sn) {
        if (!OOGlowneVL || !velmo::CzyFunkcjaAktywna(84))
            return;
        TOBXML_Pojazdy pojazdy;
        pojazdy.Wczytaj();
        const TRekPojazdy *p = pojazdy.PojazdWgSN(sn);
        if (auto *panel = qobject_cast<TOKomSMS_Panel *>(
                    OOGlowneVL->PokazOknoStale(QStringLiteral("TOKomSMS_Panel"))))
            panel->OtworzDlaNumeru(p ? p->TK1 : QString());
    };
    TONW_OknoSledzenia::PanelSMS() = panelSMSDlaSN;
    // "Panel komunikacji" (Podglad.Komunikacja, Zaaw.KomunikacjaZKierowca, UtworzPanelRQ2,
    // feature 85): made once, kept
    registerCommandWindow(QStringLiteral("TOKomRQ2_Panel"),
                          [](QWidget *owner) { return new TOKomRQ2_Panel(owner); });
    // "Raport komunikacji" (Raporty.Komunikacja, hidden in this edition's command table): made
    // once and kept; the terminal panel's "Raport" opens it
    registerCommunicationReportWindow();
    // "Komunikator: Edycja menu" (Edycja.KomunikatorMenu, feature 62): modal, made each time
    registerRQ1MenuEditorWindow();
    // its "Symulator" runs the menu on the simulated central unit and terminal
    TORQ1EDMenu::OtworzSymulator() = OtworzSymulatorRQ1;
    // every other window reaches it through one hook (made on first use; the callers show it
    // and check feature 85); the hook is filled before any tracking window copies it
    velmo::sledzenie::hakiOkienNW().panelKomunikacjiRQ
            = []() -> velmo::sledzenie::IPanelKomunikacjiRQ * {
        if (!OOGlowneVL)
            return nullptr;
        return qobject_cast<TOKomRQ2_Panel *>(
                OOGlowneVL->OknoStale(QStringLiteral("TOKomRQ2_Panel")));
    };
    TONW_StanFloty::Polecenia().komunikacjaRQ = [](std::int32_t id) {
        KomunikacjaRQPojazdu(id);
    };
    // "Edycja pojazdu" for a vehicle's SN, made for one showing over the main window
    velmo::sledzenie::hakiOkienNW().edycjaPojazdu = [](std::int32_t sn) {
        TOEdycjaPojazdu::Otworz(OOGlowneVL, sn);
    };
    // "Terminarz pojazdu" with the vehicle preset
    velmo::sledzenie::hakiOkienNW().terminarzPojazdu = [](std::int32_t id) {
        velmo::otworzTerminarzPojazdu(id);
    };
    // "Notatka pojazdu" for a vehicle's SN, made for one showing over the main window
    velmo::sledzenie::hakiOkienNW().notatkaPojazdu = [](std::int32_t sn) {
        TONotkaPojED d(OOGlowneVL);
        d.UstawSN(sn);
        d.exec();
    };
    velmo::animacja::TNW_AnimacjaTrasyLogika::TrasaDoTerminalaProgramu()
            = [](std::int32_t sn, const GeometriaTrasy::TPunktXY &start,
                 const GeometriaTrasy::TPunktXY &koniec,
                 const std::vector<GeometriaTrasy::TPunktXY> &trasa,
                 const std::vector<GeometriaTrasy::TPunktXY> &posrednie, const QString &tytul) {
                  const auto &hak = velmo::sledzenie::hakiOkienNW().panelKomunikacjiRQ;
                  velmo::sledzenie::IPanelKomunikacjiRQ *panel = hak ? hak() : nullptr;
                  if (!panel)
                      return;
                  panel->Pokaz();
                  panel->WybierzPojazd(sn);
                  panel->WstawTrase(start, koniec, trasa, posrednie);
                  panel->UstawTytul(tytul);
              };
    TONW_StanFloty::Polecenia().sms = [panelSMSDlaSN](std::int32_t id) {
        TRekWBPojazd p;
        if (OWarstwaBaz && OWarstwaBaz->KopiujPojazd(id, p))
            panelSMSDlaSN(p.SN);
    };
    // "Odczyt DDD" (Zaaw.OdczytDDD, feature 89) and the "DDD" start: the download console, made
    // once and kept; once it exists the tracking manager hands it every delivered state
    registerCommandWindow(QStringLiteral("TOPobieranieDDD"), [](QWidget *owner) -> QWidget * {
        auto *w = new TOPobieranieDDD(owner);
        if (OZarzadzanieSledzeniem) {
            OZarzadzanieSledzeniem->PobieranieTacho =
                    [p = QPointer<TOPobieranieDDD>(w)](std::int32_t id, const TStanPojazdu &stan) {
                        if (p)
                            p->Konsola().AktualizujStanPojazdu(id, stan);
                    };
            QObject::connect(w, &QObject::destroyed, [] {
                if (OZarzadzanieSledzeniem)
                    OZarzadzanieSledzeniem->PobieranieTacho = {};
            });
        }
        return w;
    });
    // "Intepretacja pliku DDD" (Raporty.PlikDDD): the working-time report from card files, made
    // once and kept
    registerCommandWindow(QStringLiteral("TORaportCzasuPracy_ddd"),
                          [](QWidget *owner) { return new TORaportCzasuPracy_ddd(owner); });
    // "Czas pracy kierowców" (Raporty.CzasPracy): the working-time report from device events,
    // which the older fleet table's "Raport kierowcy" opens for its driver
    velmo::registerWorkingTimeReportWindow();
    TONW_StanFloty::Polecenia().raportKierowcy = [](std::int32_t idKierowcy) {
        TOEV_RaportCzasuPracy *w = velmo::workingTimeReportWindow(OOGlowneVL);
        w->UstawKierowce(idKierowcy,
                         OCacheDanychB ? OCacheDanychB->NazwaKierowcy(idKierowcy) : QString());
        w->show();
        w->raise();
        w->activateWindow();
    };
    // the newer working-time report, on the generator: opened by the fleet-state window for a
    // driver and made by the periodic-report configuration to copy its settings
    registerCommandWindow(
            QStringLiteral("TOEV_RaportCzasuPracyNowy"),
            [](QWidget *owner) -> QWidget * { return velmo::oknoRaportuCzasuPracyNowego(owner); });
    // its copy of settings for a periodic-report definition (the window lies above reporting)
    RodzinyAutoRaportow::ZarejestrujKopieOpcji(QStringLiteral("Raport czasu pracy"),
                                               [](const QString &folder) {
                                                   return velmo::oknoRaportuCzasuPracyNowego(nullptr)
                                                           ->ExportSettings(folder);
                                               });
    // the older eco-driving report: no command opens it; the periodic-report configuration makes
    // it, hidden, to copy its settings (the window lies above reporting)
    RodzinyAutoRaportow::ZarejestrujKopieOpcji(QStringLiteral("EcoDriving"),
                                               [](const QString &folder) {
                                                   return oknoRaportuEcoDriving(nullptr)
                                                           ->ExportSettings(folder);
                                               });
    TONW_StanFloty::Polecenia().raportCzasuPracy = [](std::int32_t idKierowcy) {
        velmo::raportCzasuPracyKierowcy(idKierowcy, OOGlowneVL);
    };
    registerCommandWindow(QStringLiteral("TOPojazdyStrefyEDx"),
                          [](QWidget *owner) { return new TOPojazdyStrefyEDx(owner); });
    registerCorridorEditorWindow();
    registerWebCorridorEditorWindow();
    registerCorridorFromAreasWindow();
    registerRouteAnimationWindow();
    zarejestrujOknoStanuFloty();
    zarejestrujTabeleStanuFloty();
    registerCurrentZoneAlarmsWindow();
    registerZoneAlarmHistoryWindow();
    // "Diety" (kept) and "Faktury tankowań" (modal)
    velmo::registerPerDiemReportWindow();
    velmo::registerFuelInvoicesWindow();
    velmo::registerFuelReportWindow();
    // "Wykresy" (kept)
    velmo::registerChartsWindow();
    velmo::registerCostReportWindow();
    // "Raport dystrybutorów" (kept)
    velmo::registerFuelDispenserReportWindow();
    // "Raport czasu pracy (identyfikacja)" (kept)
    velmo::registerWorkTimeIdReportWindow();
    // the fleet's editors: drivers, advanced periods, saved routes
    registerDriversEditorWindow();
    // "Edycja komponentów" and "Podgląd komponentów" (their commands are hidden in this edition)
    registerComponentsEditorWindow();
    registerComponentsPreviewWindow();
    registerClientsWindow();
    // "Mobile - Lista aktywności " and "Handlowcy - lista aktywności"
    registerAppMobilListaAktywnosciWindow();
    velmo::registerAdvancedPeriodsDBWindow();
    velmo::registerSavedRoutesEditorWindow();
    velmo::registerSubAccountsWindow();
    velmo::registerSpecialDaysWindow();
    // "Terminarz pojazdu" (feature 61)
    velmo::registerServiceScheduleWindow();
    // "Terminarz pojazdów" (kind 46) and its event editor class
    velmo::registerVehicleSchedulerWindow();
    velmo::installSchedulerEventEditor();
    // "Baza kodów RFID" and "Raport kodów RFID" (not shown in this edition)
    velmo::registerCodeRegisterWindow();
    velmo::registerRfidReportWindow();
    // "Protokoły zdawczo - odbiorcze" (its command is hidden in this edition)
    velmo::registerHandoverProtocolsWindow();
    // "Przeliczanie danych" and "Zaufane okresy zdarzeń"
    velmo::registerRecalculationToolWindow();
    velmo::registerTrustedPeriodsWindow();
    velmo::registerBorderCrossingWindow();
    velmo::registerDanishVehiclesWindow();
    velmo::registerSentPanelWindow();
    registerDailyOrdersWeekWindow();
    registerOrderEditorWindow();
    // the tracking window hands its planned routes to that one editor (freed and made anew when
    // it has the other map kind)
    installOrderEditorHooks();
    registerDailyOrderStateWindow();
    registerOrdersPreviewWindow();
    registerOrdersReportWindow();
    registerDailyOrdersReportWindow();
    sequence.setFactory("TOEventyToLocalCache", [interactive] {
        auto o = std::make_unique<TOEventyToLocalCache>();
        if (interactive)
            for (int queue : {1, 2})
                zainstalujOknoPaskaPostepu(o->Okno(queue));
        return o;
    });
    // the main map window's short summary: pre-created, refilled for each selection
    sequence.setFactory("TOMXMapa_KrotkiePodsumowanie", [] {
        auto o = std::make_unique<TOMXMapa_KrotkiePodsumowanie>();
        OMXMapa_KrotkiePodsumowanie = o.get();
        return o;
    });
    // the weekly advanced periods: made once (a missing zokresy.cfg beeps here), shown modally by
    // the reports, which ask it the periods of their events
    sequence.setFactory("TODefOkresZaaw", [] { return std::make_unique<TODefOkresZaaw>(); });
    // the detailed telemetry report: pre-created, shown again for each vehicle and period
    sequence.setFactory("TORaportSzczegolowy",
                        [] { return std::make_unique<TORaportSzczegolowy>(); });
    // the telemetry-on-map window: pre-created, opened modally by the detailed report's map
    // button (the report is made before it)
    sequence.setFactory("TORaportTelemetrMapa", [] {
        auto o = std::make_unique<TORaportTelemetrMapa>();
        if (ORaportSzczegolowy)
            ORaportSzczegolowy->OknoTelemetrii = [](TORaportSzczegolowy &raport) {
                if (ORaportTelemetrMapa)
                    ORaportTelemetrMapa->Otworz(raport);
            };
        return o;
    });
    // the one-vehicle operation report: pre-created, shown by "Raport eksploatacji (stary)"
    sequence.setFactory("TORaportEksploatacji", [] {
        auto o = std::make_unique<TORaportEksploatacji>();
        // "Parametry": a new analysis dialog for each use, captioned from the report's vehicle
        TORaportEksploatacji *w = o.get();
        w->EdytujParametry = [w](QWidget *owner, TRekParametryAnalizy &p) {
            return TORaportEksploatacjiOpcje::Edytuj(owner, p, w->Raport());
        };
        return o;
    });
}

int runProgram()
{
    // Tests and scripted runs (VELMO_NONINTERACTIVE=1) get messages on stderr instead of modal
    // boxes that nobody would close.
    const bool interactive = qEnvironmentVariableIntValue("VELMO_NONINTERACTIVE") == 0;
    std::unique_ptr<QtUiServices> qtUi;
    if (interactive) {
        qtUi = std::make_unique<QtUiServices>();
        setUi(qtUi.get());
    }
    QtGlobalStateShell shell;
    setGlobalStateShell(&shell);
    // every exception that escapes an event handler, a creation handler from the global state on
    // or a worker thread ends in the program's handler (on the GUI thread)
    setUnhandledExceptionHandler(&handleUnhandledException);
    // a protected setting that does not decrypt is recorded by its name only
    setSecretStoreLog([](const QString &line) { TraceBledow(line); });
    // a table that could not be saved beeps (the line in errors.txt is written by the table); a
    // save may fail on a worker thread, the beep is the GUI thread's
    TOOgolnaBazaXML::ustawPowiadomienieOBledzieZapisu([](const QString &) {
        QMetaObject::invokeMethod(
                qApp, [] { ui().beep(); }, Qt::QueuedConnection);
    });
    installServices();
    TestExceptionSource testExceptions;

    int code = 0;
    {
        StartupSequence sequence;
        registerStartupObjects(sequence);
        sequence.setCreationErrorHandler(
                [](int position, const char *className, std::exception_ptr e) {
                    const QString where = QStringLiteral("creation of %1 (%2)")
                                                  .arg(QString::fromLatin1(className))
                                                  .arg(position);
                    if (position < StartupSequence::kGlobalState) {
                        // the platform's plain report: nothing of the program's own handling exists
                        // yet
                        uiDirect().showMessage(where + QStringLiteral(": ") + describeException(e),
                                               QStringLiteral("Błąd"), MessageKind::Error);
                    } else {
                        reportUnhandledException(where, e);
                    }
                });
        sequence.createAll();
        if (sequence.terminateRequested()) {
            code = sequence.exitCode();
        } else {
            // the application shows its main form when the loop starts; its first showing logs
            // in (the "DDD" mode hides it again at the end of its deferred start)
            scheduleTestExceptions(&testExceptions);
            if (OOGlowneVL)
                OOGlowneVL->show();
            code = QApplication::exec();
            if (sequence.terminateRequested())
                code = sequence.exitCode();
        }
        sequence.destroyAll();
    }
    setSecretStoreLog(nullptr);
    setUnhandledExceptionHandler(nullptr);
    setGlobalStateShell(nullptr);
    setUi(nullptr);
    return code;
}

} // namespace velmo
