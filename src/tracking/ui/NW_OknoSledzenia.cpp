/*
 * Joins a vehicle grid and a web-page map in one window and leaves the decisions to a logic
 * object. The constructor fills a table of callbacks through which the logic reaches the widgets,
 * caches, transmission and other windows; it then creates the logic, and after it the options
 * form, the menu entries and the grid model, which all read from it. The first showing opens the
 * page. From then on a half-second timer follows the page's readiness, enables the buttons and
 * starts the one-second refresh. Closing stops both timers, and the destructor saves the options
 * and the grid layout.
 */
#include "tracking/SledzenieMapaWewPolecenia.h"
#include "tracking/ui/NW_OknoSledzenia.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheDanychB.h"
#include "maps/CacheGeo.h"
#include "maps/EdycjaObszarow.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ui/NW_MapaGoogleWeb.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/XMLDataBin.h"
#include "shell/GeneratorDzwiekow.h"
#include "shell/Ikony.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/ShowDaneTacho3.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/ZarzadzanieIkonami.h"
#include "tables/BXML_Korytarze.h"
#include "tables/TabeleWspolne.h"
#include "tracking/CzasyRuchu.h"
#include "tracking/LPal_StanPal.h"
#include "tracking/NW_Obrazki.h"
#include "tracking/NW_SiatkaPojazdow.h"
#include "tracking/SledzenieMapaWew.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/MapaWQOpcje.h"
#include "tracking/ui/PokazNajblizszePojazdy.h"
#include "tracking/ui/SMW_Opcje.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QItemSelectionModel>
#include <algorithm>
#include <optional>
#include <cmath>
#include <QCheckBox>
#include <QFontMetrics>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

using velmo::sledzenie::TNW_OknoSledzeniaLogika;
using PolecenieSiatki = TNW_OknoSledzeniaLogika::PolecenieSiatki;
using PolecenieStrony = TNW_OknoSledzeniaLogika::PolecenieStrony;

namespace {

// The picture of an input icon: kind 10 from the input-icon list, else the icon manager's base.
QImage obrazekWejscia(int zrodlo, std::int32_t numer)
{
    // Source 10 does not fall through to the icon manager: without the input-icon list it gives a
    // null image. Zero and negative sources give a null image as well, so callers must be ready
    // for one.
    if (zrodlo == 10)
        return ListaIkonWejsc ? ListaIkonWejsc->Ikona(int(numer)) : QImage();
    if (zrodlo > 0 && OZarzadzanieIkonami)
        return OZarzadzanieIkonami->Baza.Ikona(numer);
    return QImage();
}

} // namespace

std::function<void(std::int32_t sn)> &TONW_OknoSledzenia::PanelSMS()
{
    // One handler is shared by all windows of this class. The constructor tests it once, so a
    // handler set later does not reach a window that already exists. Replacing a handler that was
    // set does take effect, because the stored lambda looks it up again at each call; emptying it
    // would make that call throw std::bad_function_call.
    static std::function<void(std::int32_t)> f;
    return f;
}

TONW_OknoSledzenia::TONW_OknoSledzenia(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("NW_OknoSledzenia"));
    setWindowTitle(QStringLiteral("Śledzenie"));
    setAttribute(Qt::WA_DeleteOnClose, false); // the registry frees it after it unregistered

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("cxSplitter"));
    VehiclesPanel = new QWidget(m_splitter);
    VehiclesPanel->setObjectName(QStringLiteral("VehiclesPanel"));
    auto *lewy = new QVBoxLayout(VehiclesPanel);
    lewy->setContentsMargins(0, 0, 0, 0);
    lewy->setSpacing(2);
    VehiclesGrid = new velmo::ReportGridView(VehiclesPanel);
    VehiclesGrid->setObjectName(QStringLiteral("VehiclesGrid"));
    lewy->addWidget(VehiclesGrid, 1);
    auto *ButtonPanel = new QWidget(VehiclesPanel);
    ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    auto *przyciski = new QHBoxLayout(ButtonPanel);
    przyciski->setContentsMargins(4, 2, 4, 4);
    SelectVehiclesBtn = new QPushButton(QStringLiteral("Wybierz"), ButtonPanel);
    SelectVehiclesBtn->setObjectName(QStringLiteral("SelectVehiclesBtn"));
    SelectAllvehicles = new QPushButton(QStringLiteral("Wybierz wszystkie"), ButtonPanel);
    SelectAllvehicles->setObjectName(QStringLiteral("SelectAllvehicles"));
    MapBtn = new QPushButton(QStringLiteral("Mapa"), ButtonPanel);
    MapBtn->setObjectName(QStringLiteral("MapBtn"));
    cxButton1 = new QPushButton(ButtonPanel);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setToolTip(QStringLiteral("Opcje"));
    cxButton1->setVisible(false);
    cxButton1->setEnabled(false);
    // All four start disabled. TiZD1Timer enables the first three when the page is ready;
    // cxButton1 is not in its list, so it stays hidden and disabled.
    for (QPushButton *b : {SelectVehiclesBtn, SelectAllvehicles, MapBtn, cxButton1}) {
        b->setEnabled(false);
        przyciski->addWidget(b);
    }
    przyciski->addStretch(1);
    lewy->addWidget(ButtonPanel);

    auto *MapPanel = new QWidget(m_splitter);
    MapPanel->setObjectName(QStringLiteral("MapPanel"));
    auto *prawy = new QVBoxLayout(MapPanel);
    prawy->setContentsMargins(0, 0, 0, 0);
    m_web = new QWebEngineView(MapPanel);
    m_web->setObjectName(QStringLiteral("WebBrowser"));
    prawy->addWidget(m_web);
    // Only the map pane has a stretch factor, so widening the window gives the extra space to the
    // map and the vehicle panel keeps its width.
    m_splitter->setStretchFactor(1, 1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_splitter);

    // The menus exist before the callback that opens them, but they stay empty until zbudujMenu
    // runs, because their entries and one of the captions need the logic.
    MapPopupMenu = new QMenu(this);
    VehiclePopupMenu = new QMenu(this);
    AreaPopupMenu = new QMenu(this);
    MarkerPopupMenu = new QMenu(this);
    MapPopupMenu->setObjectName(QStringLiteral("MapPopupMenu"));
    VehiclePopupMenu->setObjectName(QStringLiteral("VehiclePopupMenu"));
    AreaPopupMenu->setObjectName(QStringLiteral("AreaPopupMenu"));
    MarkerPopupMenu->setObjectName(QStringLiteral("MarkerPopupMenu"));

    m_kontener = std::make_unique<TExternalContainerWeb>(*m_web);
    // The callbacks below are stored before m_logika and m_model exist. They capture this and not
    // the members' values, so they see whatever the members hold at the time of the call. The
    // globals are mostly tested inside the lambdas for the same reason: such an object may appear
    // or go away while the window lives.
    TNW_OknoSledzeniaLogika::TUslugi u;
    u.funkcja = [](int n) { return velmo::CzyFunkcjaAktywna(n); };
    u.otworzStrone = [this](const QString &adres) { m_web->load(QUrl(adres)); };
    u.otworzMenu = [this](int t, int x, int y) { otworzMenu(t, x, y); };
    u.najblizszePojazdy = [this](float lat, float lng) { pokazNajblizsze(lat, lng); };
    u.komunikat = [](const QString &t, const QString &c) { velmo::ui().showMessage(t, c); };
    if (PanelSMS())
        u.panelSMS = [](std::int32_t sn) {
            PanelSMS()(sn);
        };
    // "Kopiuj współrzędne": the point kept as the last copied one and its text on the clipboard
    u.kopiujWspolrzedne = [](float lat, float lng) {
        if (oglowny)
            oglowny->KopiujWspolrzedne(double(lat), double(lng));
        velmo::ui().showMessage(QStringLiteral("Współrzędne skopiowane"), QStringLiteral("Wykonano"));
    };
    // the areas and the corridor of a position, as the vector-map window finds them; the
    // corridor table is loaded at creation
    m_obszary = std::make_unique<TOObsl_Obszary>();
    m_obszary->WczytajObszary(false);
    m_korytarze = std::make_unique<TOBXML_Korytarze>();
    m_korytarze->WczytajZProstokatami();
    u.obszary = [this](const TRekPodgladuPojazdu &p) -> std::pair<QString, QString> {
        // PozycjaSurowa holds the longitude in elements 0 and 1 and the latitude in 2 and 3, each
        // as a degrees-and-minutes number and its fraction. Both are turned into degrees before
        // the lookups, which take the longitude first.
        const double sz = Robocze::DDMMNaStopnie(p.PozycjaSurowa[2], p.PozycjaSurowa[3]);
        const double dl = Robocze::DDMMNaStopnie(p.PozycjaSurowa[0], p.PozycjaSurowa[1]);
        const TRekBXML_Korytarz *k = m_korytarze->KorytarzDlaPunktu(dl, sz);
        return {m_obszary->NazwyObszarowPunktu(dl, sz), k ? k->NAZWA : QString()};
    };
    // the address of a visible row from the local geocoding store
    u.adres = [](const TRekPodgladuPojazdu &p) {
        const double sz = Robocze::DDMMNaStopnie(p.PozycjaSurowa[2], p.PozycjaSurowa[3]);
        const double dl = Robocze::DDMMNaStopnie(p.PozycjaSurowa[0], p.PozycjaSurowa[1]);
        return cacheGeoGlowny().AdresZWspolrzednych(dl, sz).PelnyAdres;
    };
    u.wierszWidoczny = [this](int wiersz) {
        // The row number counts in the model, while the table shows the sorted and filtered proxy.
        // A row that the filter hides maps to an invalid index and counts as not visible.
        const QModelIndex i = VehiclesGrid->proxy()->mapFromSource(m_model->index(wiersz, 0));
        if (!i.isValid())
            return false;
        // The rectangle is in viewport coordinates, so a row scrolled off the top has a negative
        // bottom and one below starts at or past the viewport height. A partly shown row counts as
        // visible: in a viewport 300 pixels high, a row from 290 to 320 passes.
        const QRect r = VehiclesGrid->table()->visualRect(i);
        return r.isValid() && r.bottom() >= 0
               && r.top() < VehiclesGrid->table()->viewport()->height();
    };
    u.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
        return OTransmisjaDev ? OTransmisjaDev->StanPojazdu(id) : nullptr;
    };
    // a chosen vehicle's record from the vehicle base and the name caches, as the vector-map
    // window makes it (without it every vehicle got the name of one outside the base)
    u.nowyRekord = [](std::int32_t id) {
        return velmo::sledzenie::TSledzenieMapaWewLogika::NowyRekord(id, OWarstwaBaz, OCacheDanychB,
                                                                     velmo::now());
    };
    u.wlaczOdpytywanie = [](std::int32_t) {
        if (OTransmisjaDev)
            OTransmisjaDev->WlaczOdpytywanie();
    };
    u.wybierz = [this](bool wszystkie) -> std::optional<std::vector<std::int32_t>> {
        if (!OWyborPojazdow2)
            return std::nullopt;
        velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
        // The picker is shared by the program, so a choice left by another user of it is cleared
        // first and the vehicles already in this window are ticked instead. The dialog then opens
        // on the present set, and accepting it unchanged gives the same vehicles back.
        d.WyczyscWybor();
        for (int i = 0; i < m_logika->FVehicles.Liczba(); ++i)
            d.Wybrane.push_back({m_logika->FVehicles.Rekord(i).Id, 0});
        // With wszystkie set the dialog is not shown and cannot be cancelled. Otherwise both an
        // accepted dialog and a Wynik of 1 are needed. The nullopt means that no choice was made,
        // which differs from an empty list, where the user chose no vehicles.
        if (wszystkie)
            d.WybierzWszystkie();
        else if (OWyborPojazdow2->exec() != QDialog::Accepted || d.Wynik != 1)
            return std::nullopt;
        std::vector<std::int32_t> ids;
        for (const auto &w : d.Wybrane)
            ids.push_back(w.IdPojazdu);
        return ids;
    };
    u.pierwszeWypelnienie = [this] {
        // The box is read at the moment of the first fill and not when the window is made, so a
        // change made in between still counts. Without the options dialog the flag is false.
        m_logika->NieWybierajWszystkich
            = OMapaWQOpcje && OMapaWQOpcje->cbNieWybierajWszystkichPojazdow->isChecked();
        m_logika->PierwszeWypelnienie();
    };
    u.dodajPojazd = [this](std::int32_t id) { m_logika->DodajPojazd(id); };
    u.czasyRuchu = [](std::int32_t id, bool ostatnie24h) {
        return velmo::sledzenie::CzasyRuchuZPrzekaznika(id, ostatnie24h);
    };
    u.minutyPostoju = [this](std::int32_t id) -> std::int32_t {
        // Uses the same 24-hour setting as the grid's motion times, so the two agree on the
        // period. Missing data gives 0, the same as a vehicle with no current stop.
        const auto r = velmo::sledzenie::CzasyRuchuZPrzekaznika(
                id, m_logika->Wyswietlanie.Ustawienia.CzasPracy24h);
        return r ? std::int32_t(r->BiezacyPostoj) : 0;
    };
    u.wyslijWszystkie = [this] { m_logika->WyslijWszystkiePojazdy(); };
    u.czyscSlady = [this] { m_logika->CzyscSlady(); };
    // the options form's OK: the window settings of SMW.bic
    u.zapiszOpcjeFormy = [this] {
        // The record is saved first and then copied back to the form. opcjeDoFormy copies both
        // option records, so the map boxes are refilled from Wyswietlanie.Mapa too.
        m_logika->Wyswietlanie.Ustawienia.Zapisz();
        opcjeDoFormy();
    };
    u.dzwiek = [](const QString &plik) {
        if (OGeneratorDzwiekow)
            OGeneratorDzwiekow->OdtworzDzwiek(plik);
    };
    u.wierszeZmienione = [this](int a, int b) {
        // The logic is created and its FormCreate run before there is a model, so a change
        // reported that early is dropped here. Nothing is lost by it, since the model is built on
        // FVehicles afterwards.
        if (m_model)
            m_model->ZmienioneWiersze(a, b);
    };
    u.siatkaZmieniona = [this] {
        if (m_model)
            m_model->ZmienionyZbior();
    };
    u.pobierzTermometry = [this] {
        TOXMLDataBin bin;
        QList<QByteArray> linie;
        // Zero is the success code. On any other result the thermometer names are left as they
        // were and the failure goes to the trace.
        if (bin.PobierzTermometryPojazdow(linie) == 0)
            m_logika->UstawTermometry(velmo::sledzenie::nw::NazwyTermometrow(linie));
        else
            TraceBledySledzenia(QStringLiteral("a78: TermometryPojazdy"));
    };
    // the vehicle symbol in its colours, registered with the page scheme under the icon text's path
    u.ikona = [](const TRekPodgladuPojazdu &p) {
        // Both halves at zero mean that the record carries no symbol of its own, so the name cache
        // is asked for the vehicle's. If there is no cache the zeros are decoded as they are.
        std::int32_t hi = p.IKHI, lo = p.IKLO;
        if (hi == 0 && lo == 0 && OCacheDanychB)
            OCacheDanychB->PojazdIKHIIKLO(p.Id, hi, lo);
        std::uint32_t odcien = 0, kolor = 0;
        std::int32_t numer = -1;
        // Only the number is needed from this decoding, to find the symbol's name. The two colours
        // are left unused because IkonaPojazdu gets the same two halves and the name.
        Robocze::IkonaPojazduDekoduj(hi, lo, odcien, kolor, numer);
        const QString nazwa = ListaIkonPojazdow ? ListaIkonPojazdow->NazwaIkony(numer)
                                                : QStringLiteral("0001truck");
        return velmo::sledzenie::nw::IkonaPojazdu(hi, lo, nazwa);
    };
    u.popup = [](const TRekPodgladuPojazdu &p, velmo::sledzenie::nw::TDanePopupu &d) {
        for (const auto &ik : velmo::sledzenie::nw::IkonyPopupu(p.Wejscia, obrazekWejscia))
            d.Wejscia.push_back({ik.Zrodlo, ik.Opis});
    };
    // the drivers' states of the live polling, as the vector-map window reads them
    u.stempelKierowcow = [] { return OKontaktXML ? OKontaktXML->CzasStanowKierowcow : 0u; };
    u.kierowcyWPojezdzie = [](std::int32_t sn) {
        std::vector<std::int32_t> k;
        // Both pointers start as null and are tested one by one, since a vehicle may have a driver
        // in either place alone. The list therefore holds from zero to two identifiers, with the
        // first place leading.
        const TRekSumaTacho *a = nullptr, *b = nullptr;
        if (OKontaktXML && OKontaktXML->KierowcyWPojezdzie(sn, a, b)) {
            if (a)
                k.push_back(a->Identyfikator());
            if (b)
                k.push_back(b->Identyfikator());
        }
        return k;
    };
    u.kierowca = [](std::int32_t pojazd, std::int32_t kierowca)
        -> std::optional<velmo::sledzenie::nw::TDanePopupu::Kierowca> {
        // Without live polling, or without a state for this driver, there is no entry at all; a
        // missing name cache leaves just the name empty.
        const TRekSumaTacho *s = OKontaktXML ? OKontaktXML->StanKierowcy(kierowca) : nullptr;
        if (!s)
            return std::nullopt;
        velmo::sledzenie::nw::TDanePopupu::Kierowca k;
        k.Nazwa = OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(pojazd, kierowca) : QString();
        // driving, work, rest, availability
        const int okresy[4] = {3, 2, 4, 0};
        // Okres gives a length in days and 1440 turns it into minutes. The small addend stops a
        // value that floating point left a hair under a whole minute from being cut down:
        // 29.99999999 becomes 30, while 29.9 still gives 29.
        for (std::size_t i = 0; i < 4; ++i)
            k.Czasy[i] = QString::fromLatin1(Robocze::MinutyNaDHM(
                std::int64_t(std::floor(s->Okres(okresy[i]) * 1440.0 + 1e-7))));
        k.Start = velmo::fromCp1250(Robocze::DataCzasTekst(s->CzasStanu()));
        return k;
    };
    u.dopasujKolumne = [this](int id) { dopasujKolumne(id); };
    // the grid's commands
    u.wyslijSMSZgloszenia = [](std::int32_t id) {
        if (OTransmisjaDev)
            OTransmisjaDev->WyslijSMSZgloszenia(id, true);
    };
    u.wierszeZaznaczone = [this] {
        std::vector<int> w;
        // The selection lists rows as the proxy numbers them, in no promised order. They are
        // mapped back to model rows and sorted ascending, so the logic can use them as indexes
        // into FVehicles.
        for (const QModelIndex &i : VehiclesGrid->table()->selectionModel()->selectedRows())
            w.push_back(VehiclesGrid->proxy()->mapToSource(i).row());
        std::sort(w.begin(), w.end());
        return w;
    };
    u.wierszePrzefiltrowane = [this] {
        // Walks the proxy from top to bottom, so the result has only the rows that pass the
        // filter. Unlike the selected rows it is not sorted: the model row numbers come in the
        // order in which the user sees them.
        std::vector<int> w;
        const QAbstractItemModel *p = VehiclesGrid->proxy();
        for (int r = 0; r < p->rowCount(); ++r)
            w.push_back(VehiclesGrid->proxy()->mapToSource(p->index(r, 0)).row());
        return w;
    };
    // FVehicleWindow is a guarded pointer that becomes null when its window is destroyed
    // elsewhere, so a closed and freed window reads as not open. A hidden one counts as not open
    // too.
    u.oknoPojazduOtwarte = [this] { return !FVehicleWindow.isNull() && FVehicleWindow->isVisible(); };
    u.zamknijOknoPojazdu = [this] {
        if (FVehicleWindow)
            FVehicleWindow->close();
    };
    u.otworzOknoPojazdu = [this](std::int32_t id) {
        // Fails with false when there is no manager, when it gives no window, or when the object
        // behind the window is not a widget. Nothing is remembered in FVehicleWindow in those
        // cases.
        velmo::sledzenie::OknoSledzenia *o
            = OZarzadzanieSledzeniem ? OZarzadzanieSledzeniem->NowyPodgladPojazdu() : nullptr;
        auto *w = o ? qobject_cast<QWidget *>(o->Obiekt()) : nullptr;
        if (!w)
            return false;
        FVehicleWindow = w;
        // over the map, staying on top of this window
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // The place, the flag and the vehicle are all set before Pokaz. Qt hides a widget whose
        // window flags change, so setting the flag after showing would make the window vanish
        // again.
        w->move(m_web->parentWidget()->mapToGlobal(QPoint(0, 0)));
        o->UstawPojazd(id);
        o->Pokaz();
        return true;
    };
    // new areas drawn on the page through the area editor's dialog; the window's areas read again
    u.nowyObszar = [](const std::vector<velmo::MicroPoint> *w, double s1, double d1, double s2, double d2) {
        if (OEdycjaObszarow)
            OEdycjaObszarow->NowyObszar(w, s1, d1, s2, d2);
    };
    u.obszaryMapy = [this] { return &m_obszary->Obszary(); };
    u.korytarze = [this]() -> const TOBXML_Korytarze * { return m_korytarze.get(); };
    u.drogiPlatne = []() -> const TOBXML_Korytarze * { return glowny::TabelaDrogPlatnych.get(); };
    TNW_OknoSledzeniaLogika::TUslugi::MagazynSerwera(u);
    TNW_OknoSledzeniaLogika::TUslugi::CzytnikKursow(u);
    u.obszaryZmienione = [this] {
        // Times count in days, so 1/86400 is one second. The stamp lies a second ahead of the
        // present and so is later than one taken by the same clock up to this moment.
        if (OEdycjaObszarow)
            OEdycjaObszarow->CzasZmianyObszarow = velmo::now() + 1.0 / 86400.0;
        m_obszary->WczytajObszary(false);
    };
    u.czasyTacho = [this](std::int32_t id, std::int32_t kierowca, std::int32_t bity) {
        TOShowDaneTacho3::Pokaz(this, id, kierowca, bity);
    };
    // the windows of other parts of the program, as far as the program has them
    u.okna = velmo::sledzenie::hakiOkienNW();
    // the vehicle editor and the note, where the program has them
    if (!u.edycjaPojazdu)
        u.edycjaPojazdu = u.okna.edycjaPojazdu;
    // These fallbacks fill a slot only while it is empty, so whatever was set earlier wins. The
    // order matters for the last two: the route animation copies mapaGlowna, which must be settled
    // first. ORaportMapy is tested once, here; without it and without a hook both slots stay
    // empty.
    if (!u.notatkaPojazdu)
        u.notatkaPojazdu = u.okna.notatkaPojazdu;
    // the main map window takes its vehicle and period through the show-on-map request
    if (!u.okna.mapaGlowna && ORaportMapy)
        u.okna.mapaGlowna = velmo::sledzenie::PokazRaportMapyPojazdu;
    // the route animation: the same request, which opens the animation window when the newer
    // windows are permitted and "Nowe okno trasy" is on
    if (!u.okna.animacjaTrasy && u.okna.mapaGlowna)
        u.okna.animacjaTrasy = u.okna.mapaGlowna;
    // as the main window's route command decides
    u.noweOkna = [] { return glowny::ZezwolenieOknaNW(); };
    u.trasaNW = [] { return oglowny && oglowny->Config2Cfg.cbTrasaNW; };
    u.zapytaj = [](const QString &q) { return Robocze::Potwierdz(q); };
    u.adresPunktu = [](double szer, double dl) {
        return cacheGeoGlowny().AdresZWspolrzednych(dl, szer).PelnyAdres;
    };
    // the vector map's corridor editor stores a corridor drawn on the page and is shown with it
    u.korytarzED = [this](const velmo::sledzenie::TNowyKorytarz &k) {
        TOKorytarzeED ed(this);
        // The two point types order their coordinates differently, so Y goes first: a point with X
        // 21 and Y 52 becomes {52, 21}.
        const auto geo = [](const GeometriaTrasy::TPunktXY &p) { return velmo::GeoPoint{p.Y, p.X}; };
        std::vector<velmo::GeoPoint> posrednie, trasa;
        for (const auto &p : k.Posrednie)
            posrednie.push_back(geo(p));
        for (const auto &p : k.Trasa)
            trasa.push_back(geo(p));
        std::int32_t noweId = 0;
        // A corridor that could not be stored returns false before the editor is opened. Storing
        // fills noweId, which tells the editor which corridor to open on. From there the result is
        // true however the dialog is closed, because the corridor already exists.
        if (!ed.Logika.ZapiszNowyKorytarz(geo(k.Start), geo(k.Koniec), posrednie, trasa,
                                          &k.PoczatkiOdcinkow, noweId, k.Tytul))
            return false;
        ed.Logika.IdDoOtwarcia = noweId;
        ed.exec();
        return true;
    };
    u.korytarzeZmienione = [this] { m_korytarze->WczytajZProstokatami(); };
    velmo::sledzenie::nw::ZarejestrujObrazkiTacho();
    // The callback table is moved into the logic here, so it must be complete by this line;
    // anything put into u later would not reach the logic. The container is passed by reference
    // and so has to exist already.
    m_logika = std::make_unique<TNW_OknoSledzeniaLogika>(*m_kontener, std::move(u));
    // The mode comes from the main configuration and counts as on when there is no main object.
    // FormCreate gets it together with the state of function 90, and the widgets below are set
    // from the logic after that.
    const bool wq = oglowny ? oglowny->Config2Cfg.cbGoogleWQ : true;
    m_logika->FormCreate(wq, velmo::CzyFunkcjaAktywna(90));
    VehiclesPanel->resize(m_logika->Opcje.FPanelWidth, VehiclesPanel->height());
    m_splitter->setSizes({m_logika->Opcje.FPanelWidth, 900});
    MapBtn->setVisible(m_logika->Funkcja90);
    FOptions = new TOSMW_Opcje(this);
    FOptions->setObjectName(QStringLiteral("FOptions"));
    opcjeDoFormy();
    zbudujMenu();

    velmo::sledzenie::TNWModelPojazdow::TUslugi mu;
    mu.paliwo = [](const TRekPodgladuPojazdu &p) {
        return OLPal_StanPal ? OLPal_StanPal->StanPaliwa(p.SN, p.Stan.LL(), velmo::now()) : -1.0;
    };
    // These options are read through the logic whenever the model asks and are not copied at
    // creation, so a changed setting holds from the next question on without a new model.
    mu.licznik = [this] { return m_logika->Wyswietlanie.Ustawienia.LicznikKm; };
    mu.czasyRuchu = [](std::int32_t id, bool ostatnie24h) {
        return velmo::sledzenie::CzasyRuchuZPrzekaznika(id, ostatnie24h);
    };
    mu.ostatnie24h = [this] { return m_logika->Wyswietlanie.Ustawienia.CzasPracy24h; };
    mu.czasPoprPoz = [this] { return m_logika->Wyswietlanie.CzasPoprPoz; };
    mu.poprawnaPozycja = [](std::int32_t id) -> std::optional<TDateTime> {
        // the bracket only while the relay polls the recent positions
        if (!OTransmisjaDev || !OTransmisjaDev->OgonyWczytane)
            return std::nullopt;
        return velmo::sledzenie::CzasPoprawnejPozycjiZPrzekaznika(id);
    };
    mu.nazwaKierowcy = [](std::int32_t pojazd, std::int32_t kierowca) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(pojazd, kierowca) : QString();
    };
    m_model = new velmo::sledzenie::TNWModelPojazdow(m_logika->FVehicles, mu, this);
    VehiclesGrid->setModel(m_model);
    VehiclesGrid->setFooterEnabled(false);
    // The filter asks by column position, while Filtrowana knows the columns by their own ids, so
    // the position is translated first.
    VehiclesGrid->proxy()->setFilterableColumns([this](int col) {
        return velmo::sledzenie::TNWModelPojazdow::Filtrowana(m_model->columnId(col));
    });
    VehiclesGrid->applyLayout();
    VehiclesGrid->setHeaderColumnMenu(true);
    VehiclesGrid->setFilterRowVisible(true);
    // The stored layout is put back before sectionMoved is connected. The other way round, each
    // column moved during the restoring would write the file again with a half-restored order.
    VehiclesGrid->restoreLayoutIni(velmo::programPath(QStringLiteral("sledzenie_kol.ini")),
                                   QStringLiteral("VehiclesGridTableView"));
    connect(VehiclesGrid->table()->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        VehiclesGrid->saveLayoutIni(velmo::programPath(QStringLiteral("sledzenie_kol.ini")),
                                    QStringLiteral("VehiclesGridTableView"));
    });
    connect(VehiclesGrid, &velmo::ReportGridView::filterChanged, this,
            &TONW_OknoSledzenia::VehiclesGridTableViewDataControllerFilterChanged);
    VehiclesGrid->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VehiclesGrid->table(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { VehiclesGridContextPopup(p); });
    // the vehicle panel stays: the splitter never closes it
    m_splitter->setChildrenCollapsible(false);
    VehiclesGrid->setCellPainter(
        velmo::sledzenie::TNWModelPojazdow::KOL_STAN,
        [this](QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) {
            // The index belongs to the proxy and has to be mapped back before it can address
            // FVehicles. The range is checked because a repaint may come while the table still
            // shows rows that the vehicle list no longer has.
            const int w = VehiclesGrid->proxy()->mapToSource(i).row();
            if (w < 0 || w >= m_logika->FVehicles.Liczba())
                return;
            const velmo::TColor k = velmo::sledzenie::TNWModelPojazdow::KolorStanu(
                m_logika->FVehicles.Rekord(w).Stan.Stan2());
            // A negative colour means that the state has none, and the cell then gets the table's
            // ordinary background.
            g->fillRect(o.rect, k < 0 ? o.palette.base() : QBrush(velmo::toQColor(k)));
        });
    connect(VehiclesGrid->table(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) {
                // The clicked index is mapped to the model row too, or a sorted or filtered grid
                // would act on another vehicle.
                m_logika->SiatkaDblClick(VehiclesGrid->proxy()->mapToSource(i).row());
            });
    connect(m_web->page(), &QWebEnginePage::loadFinished, this,
            &TONW_OknoSledzenia::WebBrowserDocumentComplete);
    connect(m_splitter, &QSplitter::splitterMoved, this, &TONW_OknoSledzenia::cxSplitterMoved);
    TiZD1 = new QTimer(this);
    connect(TiZD1, &QTimer::timeout, this, &TONW_OknoSledzenia::TiZD1Timer);
    RefreshTimer = new QTimer(this);
    // Gets its interval here but is not started; TiZD1Timer starts it when the page is ready.
    RefreshTimer->setInterval(1000);
    connect(RefreshTimer, &QTimer::timeout, this, [this] { m_logika->RefreshTimerTimer(); });
    connect(SelectVehiclesBtn, &QPushButton::clicked, this, [this] { m_logika->WybierzPojazdy(); });
    connect(SelectAllvehicles, &QPushButton::clicked, this, [this] {
        // The flag is raised for this one call. "Wybierz" runs the same method and has to find it
        // lowered, or its click would also count as a choice of all vehicles.
        m_logika->FSelectAllSilently = true;
        m_logika->WybierzPojazdy();
        m_logika->FSelectAllSilently = false;
    });
    resize(1200, 720);
}

TONW_OknoSledzenia::~TONW_OknoSledzenia()
{
    // The override cursor belongs to the whole program, so a window destroyed while it waits must
    // give it back.
    UstawKlepsydre(false);
    if (m_logika) {
        // FOptions can still be read here, because child widgets are deleted by the QWidget
        // destructor after this body ends. Its boxes go into the record before ZapiszOpcje, or the
        // save would miss their last state.
        m_logika->FormDestroy();
        // the display options as the form's boxes hold them
        m_logika->Wyswietlanie.Mapa = FOptions->MapaDoRekordu();
        m_logika->ZapiszOpcje();
    }
    VehiclesGrid->saveLayoutIni(velmo::programPath(QStringLiteral("sledzenie_kol.ini")),
                                QStringLiteral("VehiclesGridTableView"));
    // the page goes before the container that its channel talks to
    delete m_web;
    m_web = nullptr;
}

void TONW_OknoSledzenia::NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan)
{
    m_logika->NowyStanPojazdu(idPojazdu, stan);
}

void TONW_OknoSledzenia::Pokaz()
{
    show();
    raise();
}

void TONW_OknoSledzenia::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time a hidden window is shown again. Without the flag every such
    // showing would load the page anew and register the window on the bar once more.
    if (!m_pokazane) {
        m_pokazane = true;
        FormShow();
    }
}

void TONW_OknoSledzenia::FormShow()
{
    // Replaces the visibility set in the constructor, which looked at Funkcja90 alone. TiZD1Timer
    // later enables MapBtn by the page's readiness and does not look at WQ, so with WQ on it is
    // the hiding that keeps the button from being used.
    MapBtn->setVisible(!m_logika->WQ && m_logika->Funkcja90);
    MapBtn->setEnabled(!m_logika->WQ);
    TiZD1->setInterval(500);
    TiZD1->start();
    velmo::placeUnderMainWindow(this);
    // on the bar as a tracking window, with the vector-map windows' picture
    velmo::registerOnWindowBar(this, QStringLiteral("Śledzenie "), true,
                               velmo::sledzenie::kPodgladPozycji);
    m_logika->OtworzStrone();
}

void TONW_OknoSledzenia::TiZD1Timer()
{
    // Runs every 500 ms for as long as the window is open, and in both directions: if the page
    // stops being ready, the buttons are disabled and the wait cursor returns. The refresh timer
    // is only started here; it goes on through such a gap until the window closes.
    const bool gotowa = m_logika->PrzyciskiAktywne();
    for (QPushButton *b : {SelectVehiclesBtn, SelectAllvehicles, MapBtn})
        if (b->isEnabled() != gotowa)
            b->setEnabled(gotowa);
    UstawKlepsydre(!gotowa);
    if (gotowa && !RefreshTimer->isActive())
        RefreshTimer->start();
}

void TONW_OknoSledzenia::UstawKlepsydre(bool wlaczona)
{
    // the program's cursor waits while the page is not ready; one override of this window's at
    // most, taken back when the page is ready or the window closes
    if (wlaczona == m_klepsydra)
        return;
    // Qt keeps the override cursors on a stack, so each set needs exactly one restore. The flag
    // pairs them, and callers may repeat the same value freely.
    m_klepsydra = wlaczona;
    if (wlaczona)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TONW_OknoSledzenia::WebBrowserDocumentComplete(bool ok)
{
    if (ok)
        m_logika->DocumentComplete();
}

void TONW_OknoSledzenia::cxSplitterMoved()
{
    // The signal comes repeatedly during a drag, so the width is stored at each step and the last
    // one leaves the final value.
    m_logika->Opcje.FPanelWidth = VehiclesPanel->width();
    m_logika->Opcje.Zapisz();
}

void TONW_OknoSledzenia::otworzMenu(int target, int x, int y)
{
    // Targets 1, 2 and 3 pick the map, vehicle and area menus, and any other number the marker
    // menu. The coordinates are relative to the web view and are turned into screen ones before
    // the menu opens.
    QMenu *m = target == 1 ? MapPopupMenu
               : target == 2 ? VehiclePopupMenu
               : target == 3 ? AreaPopupMenu
                             : MarkerPopupMenu;
    // the items of the menus come with the window's commands; an empty menu is not opened
    if (m->actions().isEmpty())
        return;
    m->popup(m_web->mapToGlobal(QPoint(x, y)));
}

void TONW_OknoSledzenia::dopasujKolumne(int id)
{
    if (!m_model)
        return;
    const int kolumna = m_model->columnOf(id);
    if (kolumna < 0)
        return;
    // Every row of the model is measured, also those the filter hides, so the width does not jump
    // when the filter changes. A text of several lines counts by its longest line: lines of 40 and
    // 62 pixels give 62, and with the margin of 5 a width of 67. The header's caption is not
    // measured.
    const QFontMetrics fm(VehiclesGrid->table()->font());
    int najszersza = 0;
    for (int w = 0; w < m_model->rowCount(); ++w)
        for (const QString &linia : m_model->displayText(w, id).split(u'\n'))
            najszersza = std::max(najszersza, fm.horizontalAdvance(linia));
    const int szerokosc = najszersza + 5;
    // An equal width is left alone, which spares the table a needless layout when the same texts
    // are measured again.
    if (VehiclesGrid->table()->columnWidth(kolumna) != szerokosc)
        VehiclesGrid->table()->setColumnWidth(kolumna, szerokosc);
}

int TONW_OknoSledzenia::SzerokoscKolumny(int id) const
{
    // Gives -1 both for an id that the model does not have and for a call before the model exists.
    const int kolumna = m_model ? m_model->columnOf(id) : -1;
    return kolumna < 0 ? -1 : VehiclesGrid->table()->columnWidth(kolumna);
}

void TONW_OknoSledzenia::pokazNajblizsze(float lat, float lng)
{
    // Made at the first request and used again afterwards, which is why the earlier list is
    // cleared before the new point and vehicles go in.
    if (!m_najblizsze)
        m_najblizsze = new TOPokazNajblizszePojazdy(this);
    m_najblizsze->Wyczysc();
    m_najblizsze->Lista.PunktSzerokosc = lat;
    m_najblizsze->Lista.PunktDlugosc = lng;
    // every tracked vehicle at its current state, with the address the window holds for it
    for (int i = 0; i < m_logika->FVehicles.Liczba(); ++i) {
        const TRekPodgladuPojazdu &p = m_logika->FVehicles.Rekord(i);
        velmo::sledzenie::TRekNajblizszyPojazd e;
        e.Id = p.Id;
        e.Nazwa = p.Nazwa.left(40);
        e.Szerokosc = Robocze::DDMMNaStopnie(p.Stan.SzerokoscDDMM(), p.Stan.SzerokoscUlamek());
        e.Dlugosc = Robocze::DDMMNaStopnie(p.Stan.DlugoscDDMM(), p.Stan.DlugoscUlamek());
        e.Czas = p.Stan.Czas();
        // The address is converted before it is cut, so the limit of 200 counts single-byte
        // characters of the target encoding and cannot split a letter.
        e.Adres = velmo::toCp1250(p.Adres).left(200);
        m_najblizsze->Lista.Pozycje.push_back(e);
    }
    m_najblizsze->PokazPojazd = [this](std::int32_t id) {
        // The selection is stored in the logic before the page is told, so both name the same
        // vehicle when the script's effects come back.
        m_logika->FSelectedVehicle = id;
        m_logika->ExecScriptFmt(u"vehicleComp.onSelect(%d)", {id});
    };
    // Has to follow the filling of the point and the list, since it works on both. The window is
    // then shown without blocking this one.
    m_najblizsze->Przelicz(velmo::now());
    m_najblizsze->show();
}

void TONW_OknoSledzenia::closeEvent(QCloseEvent *e)
{
    // The timers go first: another tick of TiZD1 could set the wait cursor again and restart the
    // refresh on a closed window.
    TiZD1->stop();
    RefreshTimer->stop();
    UstawKlepsydre(false);
    velmo::unregisterFromWindowBar(this);
    // The manager is told while this object is still in use. It must stay alive beyond the call,
    // because the base class handles the event on it next.
    if (OZarzadzanieSledzeniem)
        OZarzadzanieSledzeniem->ZamknietoOknoSledzenia(this);
    QWidget::closeEvent(e);
}

void TONW_OknoSledzenia::opcjeDoFormy()
{
    // The logic's callbacks can lead here, and they are in place before the form is made; with no
    // form there is nothing to fill.
    if (!FOptions)
        return;
    FOptions->MapaZRekordu(m_logika->Wyswietlanie.Mapa);
    FOptions->Rekord = m_logika->Wyswietlanie.Ustawienia;
}

void TONW_OknoSledzenia::zbudujMenu()
{
    // The type of polecenie is left open because the grid, page and vehicle menus use different
    // command types; the overload of WykonajPolecenie follows from it. The action is returned so
    // that callers can attach data to it or hide it.
    const auto pozycja = [this](QMenu *m, const QString &napis, auto polecenie) {
        QAction *a = m->addAction(napis);
        connect(a, &QAction::triggered, this, [this, polecenie] { m_logika->WykonajPolecenie(polecenie); });
        return a;
    };
    GridPopupMenu = new QMenu(this);
    GridPopupMenu->setObjectName(QStringLiteral("GridPopupMenu"));
    using S = PolecenieSiatki;
    // a section caption stands where the command is empty
    const std::pair<const char *, std::optional<S>> siatka[] = {
        {"Informacje", std::nullopt},
        {"Edycja", S::Edycja},
        {"Szczegóły", S::Szczegoly},
        {"Wyslij pojazd do", S::WyslijPojazdDo},
        {"Raporty", std::nullopt},
        {"Pokaż raport dla tego pojazdu", S::Raport},
        {"Raport za ostatnie 24h", S::Raport24h},
        {"Raport za dziś", S::RaportDzis},
        {"Komunikacja", std::nullopt},
        {"Wyślij wiadomość SMS", S::SMS},
        {"Komunikacja RQ", S::KomunikacjaRQ},
        {"Żądanie pozycji wybranych w trybie SMS", S::PozycjeWybranych},
        {"Żądanie pozycji wszystkich w trybie SMS", S::PozycjeWszystkich},
        {"Inne", std::nullopt},
        {"Notatka pojazdu", S::Notatka},
        {"Kopiuj do schowka pozycję pojazdu", S::KopiujPozycje},
        {"Usuń", S::Usun},
        {"Zaawansowane czasy kierowcy z tacho", S::CzasyTacho},
    };
    // The command is stored in the action as a number as well, since the aboutToShow handler has
    // nothing else to tell the entries apart by. Section captions carry no such number.
    for (const auto &[napis, p] : siatka) {
        if (!p)
            GridPopupMenu->addSection(QString::fromUtf8(napis));
        else
            pozycja(GridPopupMenu, QString::fromUtf8(napis), *p)->setData(int(*p));
    }
    // a command whose window is missing is disabled
    connect(GridPopupMenu, &QMenu::aboutToShow, this, [this] {
        // Availability is worked out anew at each opening, as it can change between two of them.
        // Section captions are separators and must be skipped: their empty data would read as 0
        // and be taken for a command.
        for (QAction *a : GridPopupMenu->actions()) {
            if (a->isSeparator())
                continue;
            const auto p = S(a->data().toInt());
            bool ok = m_logika->PolecenieDostepne(p);
            if (p == S::Szczegoly)
                ok = ok && TOZarzadzanieSledzeniem::MaFabryke(velmo::sledzenie::kPodgladPojazdu);
            a->setEnabled(ok);
        }
    });

    using P = PolecenieStrony;
    MapPopupMenu->addSection(QStringLiteral("Menu mapy"));
    QMenu *obszar = MapPopupMenu->addMenu(QStringLiteral("Twórz obszar"));
    obszar->setObjectName(QStringLiteral("MapCreateAreaMenu"));
    pozycja(obszar, QStringLiteral("Prostokąt"), P::Prostokat);
    pozycja(obszar, QStringLiteral("Wielokąt"), P::Wielokat);
    pozycja(obszar, QStringLiteral("Okrąg"), P::Okrag)->setVisible(false);
    pozycja(MapPopupMenu, QStringLiteral("Ustaw ten widok jako domyślny "), P::DomyslnyWidok);
    pozycja(MapPopupMenu, QStringLiteral("Pokaż najbliższe pojazdy"), P::NajblizszePojazdy);
    pozycja(MapPopupMenu, QStringLiteral("Dodaj punkt do trasy"), P::DodajPunktTrasy);
    pozycja(MapPopupMenu, QStringLiteral("Kopiuj współrzędne"), P::KopiujWspolrzedne);
    pozycja(MapPopupMenu, QStringLiteral("Wyślij punkt do RQ"), P::WyslijPunktDoRQ);
    MapDistMeasureBtn = pozycja(MapPopupMenu, m_logika->NapisPomiaru(), P::PomiarOdleglosci);
    // This second connection to the same signal relies on Qt calling slots in the order of
    // connection. The command made by pozycja runs first, so the caption read here already
    // describes the new state of the measuring.
    connect(MapDistMeasureBtn, &QAction::triggered, this,
            [this] { MapDistMeasureBtn->setText(m_logika->NapisPomiaru()); });

    // the vehicle menu of the page acts on the vehicle the page named
    using V = TNW_OknoSledzeniaLogika::PoleceniePojazdu;
    const std::pair<const char *, V> pojazd[] = {
        {"Pokaż raport dla tego pojazdu", V::Raport}, {"Raport za ostatnie 24h", V::Raport24h},
        {"Raport za dziś", V::RaportDzis},           {"Notatka pojazdu", V::Notatka},
        {"Komunikacja RQ", V::KomunikacjaRQ},         {"Wyślij wiadomość SMS", V::SMS},
    };
    for (const auto &[napis, p] : pojazd)
        pozycja(VehiclePopupMenu, QString::fromUtf8(napis), p)->setData(int(p));
    // No separators are skipped here, unlike in the grid's menu: this one has no section captions,
    // and each of its actions carries a command number.
    connect(VehiclePopupMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction *a : VehiclePopupMenu->actions())
            a->setEnabled(m_logika->PolecenieDostepne(V(a->data().toInt())));
    });

    AreaPopupMenu->addSection(QStringLiteral("Menu obszaru"));
    pozycja(AreaPopupMenu, QStringLiteral("Zapisz"), P::ZapiszObszar);
    pozycja(AreaPopupMenu, QStringLiteral("Anuluj"), P::AnulujObszar);
    pozycja(MarkerPopupMenu, QStringLiteral("Wyślij do RQ"), P::ZnacznikDoRQ);

    // the map kind behind the "Mapa" button
    ChooseMapMenu = new QMenu(this);
    ChooseMapMenu->setObjectName(QStringLiteral("ChooseMapMenu"));
    // An action group is exclusive by default, so ticking one map kind clears the other.
    auto *grupa = new QActionGroup(ChooseMapMenu);
    ptvMapMit = ChooseMapMenu->addAction(QStringLiteral("PTV"));
    GoogleMapMit = ChooseMapMenu->addAction(QStringLiteral("Google"));
    for (QAction *a : {ptvMapMit, GoogleMapMit}) {
        a->setCheckable(true);
        grupa->addAction(a);
    }
    (m_logika->FMapKind == 0 ? ptvMapMit : GoogleMapMit)->setChecked(true);
    // The triggered signal does not come from setChecked, so ticking the current kind above does
    // not ask the logic for a change of map.
    connect(ptvMapMit, &QAction::triggered, this, [this] { m_logika->ZmienRodzajMapy(0); });
    connect(GoogleMapMit, &QAction::triggered, this, [this] { m_logika->ZmienRodzajMapy(1); });
    MapBtn->setMenu(ChooseMapMenu);
}

QAction *TONW_OknoSledzenia::PozycjaMenuSiatki(const QString &napis) const
{
    // A section caption also has a text, so the separator test keeps it from being returned as a
    // command. Without a match the result is null.
    for (QAction *a : GridPopupMenu->actions())
        if (a->text() == napis && !a->isSeparator())
            return a;
    return nullptr;
}

bool TONW_OknoSledzenia::VehiclesGridContextPopup(const QPoint &pozycja)
{
    // A click below the last row gives an invalid index and is passed on as -1. The logic decides
    // by its answer whether the menu opens at all.
    const QModelIndex i = VehiclesGrid->table()->indexAt(pozycja);
    const int wiersz = i.isValid() ? VehiclesGrid->proxy()->mapToSource(i).row() : -1;
    if (!m_logika->MenuSiatki(wiersz))
        return false;
    // For a scrolling view Qt gives the click in viewport coordinates. Mapping it from the table
    // itself would shift the menu by the size of the headers.
    GridPopupMenu->popup(VehiclesGrid->table()->viewport()->mapToGlobal(pozycja));
    return true;
}

void TONW_OknoSledzenia::VehiclesGridTableViewDataControllerFilterChanged()
{
    m_logika->FiltrZmieniony();
}
