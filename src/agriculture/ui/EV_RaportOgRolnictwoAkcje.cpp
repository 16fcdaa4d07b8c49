/*
 * Builds the toolbar and popup menus of the farm vehicle report window and carries out what the
 * user picks there: exports, option and colour dialogs, templates, saved routes, period copying,
 * maps and address texts. It holds no results of its own; it works on the window's run data, and
 * several actions end in the window's bWyznaczClick to start a new run. Dialogs, map targets,
 * program conditions and address sources are reached through function members filled in the
 * constructor. Address lookup runs on a worker with a copy of the rows, and its texts come back
 * tagged with the run number. Column visibility is decided by a plain function, PasmoWidoczne, fed
 * with conditions gathered here.
 */
#include "agriculture/ui/EV_RaportOgRolnictwoAkcje.h"

#include "agriculture/ExcLog.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "events/EV_Odczyt.h"
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoWydruk.h"
#include "agriculture/ui/EV_RaportOgRolnictwoPodsumowanie.h"
#include "agriculture/ui/EV_RaportOgRolnictwoSzczegoly.h"
#include "agriculture/ui/EV_RaportOgRolnictwoWyglad.h"
#include "agriculture/ui/Qarn_WyborWyswKolumn.h"
#include "events/CacheDanychB.h"
#include "reporting/ui/operation/EV_ROgol_OpcjeKol.h"
#include "shell/SzablonyOpcji.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/SzablonyOpcji.h"
#include "core/RoboczeKomunikaty.h"
#include "agriculture/ui/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/ui/Qarn_RaportOgParametry.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/WyborZBazyPojedynczy.h"
#include "maps/CacheGeo.h"
#include "maps/MapaWektorowa.h"
#include "reporting/intervals/EV_RPrzedz_Lokalizacje.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QAction>
#include <QCursor>
#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

#include <cmath>
#include <memory>

namespace Qarn_ROgRol_Akcje {

// Gives the map period for one detail. A detail of kind 27 has its own length: at 10:00 with 30
// minutes it gives 10:00 to 10:30. For other kinds the whole day of the detail is taken, widened
// when the detail lies close to midnight.
std::pair<TDateTime, TDateTime> OkresMapySzczegolu(TDateTime czas, int klasa, int minuty)
{
    // TDateTime counts days, so minutes are divided by the 1440 minutes of a day.
    if (klasa == 27)
        return {czas, czas + double(minuty) / 1440.0};
    // Dropping the fraction leaves midnight; the period then runs from 00:00:01 to 23:59:59, one
    // second inside the day at both ends.
    const TDateTime dzien = std::floor(czas);
    TDateTime od = dzien + 1.0 / 86400.0;
    TDateTime doKonca = dzien + 86399.0 / 86400.0;
    const double trzyGodziny = 3.0 / 24.0;
    // Near the start of the day the map would show almost nothing before the detail. For one at
    // 00:10 the start moves back three hours, to 21:00:01 of the previous day.
    if (Robocze::RoznicaMinut(czas - od) < 15)
        od -= trzyGodziny;
    // The same at the other end: a detail at 23:50 moves the end to 02:59:59 of the next day. Both
    // tests measure from the day's own limits, and each one changes just its own end.
    if (Robocze::RoznicaMinut(doKonca - czas) < 15)
        doKonca += trzyGodziny;
    return {od, doKonca};
}

// Decides whether one column of a result page is shown. The band number is the column's index in
// the page's grid, so the tables and limits here must follow the column order of that page; a
// column inserted in a grid shifts all the bands after it.
bool PasmoWidoczne(StronaPasm strona, int pasmo, const TWarunkiPasm &w)
{
    // Band 0 is the leading column and does not depend on any choice.
    if (pasmo <= 0)
        return true;
    // Asks for the user's choice by parameter name. Without a Klucz function the answer is false,
    // so bands that depend on a name are hidden. The names hold Polish letters and must match the
    // column chooser's names exactly.
    auto k = [&w](const char *klucz) { return w.Klucz && w.Klucz(QString::fromUtf8(klucz)); };
    // Fifteen names shared by two pages that place them at different offsets: bands 5 to 19 on
    // Sumy, bands 2 to 16 on Komunikator. Reordering this table changes both pages.
    static const char *const kGrupy[] = {
            "Czas", "Czas jazdy", "Dystans", "Zatankowano", "Ubyło", "Tankowania", "Ubytki",
            "Prędkość maksymalna", "Prędkość średnia", "Ilość przekroczenia prędkości",
            "Obroty maksymalne", "Ilość przekroczenia obrotów", "Ilość zaników zasilania",
            "Zużycie (can)", "Średnie zużycie (can)"};
    switch (strona) {
    case StronaPasm::Sumy:
        if (pasmo == 1)
            return w.Identyfikatory;
        if (pasmo == 2)
            return w.Okresy;
        if (pasmo == 3)
            return w.KrajZagranica;
        if (pasmo == 4)
            return true;
        // The limit is tested before the table is read, so band 20 is hidden without an index past
        // the end. Band 7 reads entry 2, "Dystans".
        return pasmo <= 19 && k(kGrupy[pasmo - 5]);
    case StronaPasm::Komunikator:
        if (pasmo == 1)
            return true;
        // Here the names start at band 2, so "Dystans", entry 2, is band 4.
        return pasmo <= 16 && k(kGrupy[pasmo - 2]);
    case StronaPasm::Okresowe: {
        // One name for each of the bands 1 to 22, in column order: band 5 reads entry 4,
        // "Dystans".
        static const char *const kOkresowe[] = {
                "Czas", "Czas w kraju", "Czas za granicą", "Czas jazdy", "Dystans",
                "Paliwo początkowe", "Paliwo końcowe", "Zużycie", "Średnie zużycie",
                "Zatankowano", "Ubyło", "Tankowania", "Ubytki", "Prędkość maksymalna",
                "Prędkość średnia", "Ilość przekroczenia prędkości", "Obroty maksymalne",
                "Ilość przekroczenia obrotów", "Jakość GPS", "Ilość zaników zasilania",
                "Zużycie (can)", "Średnie zużycie (can)"};
        return pasmo <= 22 && k(kOkresowe[pasmo - 1]);
    }
    // The daily page is a ladder of rising limits: each test relies on the lower bands having
    // returned already, so the order of the steps matters. Neighbouring bands often share one name
    // and appear or vanish together, such as 1 and 2 under "Czas jazdy".
    case StronaPasm::Dzienne: {
        if (pasmo <= 2)
            return k("Czas jazdy");
        if (pasmo <= 4)
            return k("Praca: Start");
        // Names for bands 5 to 9, one each; band 7 reads entry 2, "Dystans".
        static const char *const k5[] = {"Praca: Stop", "Jazda dobowa", "Dystans",
                                         "Jazda / postój", "Motogodziny"};
        if (pasmo <= 9)
            return k(k5[pasmo - 5]);
        if (pasmo <= 11)
            return k("Początkowy i końcowy licznik kilometrów");
        if (pasmo == 12)
            return k("Paliwo początkowe");
        if (pasmo == 13)
            return k("Paliwo końcowe");
        // Bands 14 and 16 follow one name although band 15 between them has its own, so they are
        // tested together before 15.
        if (pasmo == 14 || pasmo == 16)
            return k("Zużycie");
        if (pasmo == 15)
            return k("Średnie zużycie");
        if (pasmo == 17)
            return k("Zużycie (can)");
        if (pasmo <= 19)
            return k("Średnie zużycie (can)");
        // Twelve names for bands 20 to 31; band 25 reads entry 5, "Prędkość średnia".
        static const char *const k20[] = {
                "Zatankowano", "Ubyło", "Tankowania", "Ubytki", "Prędkość maksymalna",
                "Prędkość średnia", "Ilość przekroczenia prędkości", "Obroty maksymalne",
                "Ilość przekroczenia obrotów", "Jakość GPS", "Ilość zaników zasilania",
                "Ilość danych"};
        if (pasmo <= 31)
            return k(k20[pasmo - 20]);
        // Idle-running bands need both the data in the run's events and the option switched on;
        // the user's column choice alone does not bring them up.
        const bool jalowe = w.DaneJalowe && w.ObrotyJalowe;
        if (pasmo <= 33)
            return jalowe && k("Czasy obrotów jałowych / roboczych");
        // Bands 34 to 37 ask for the CAN figures on top of that, while 38 to 41 share the same
        // name without that demand. With idle data but no CAN data just the second group is shown.
        if (pasmo <= 37)
            return jalowe && w.JaloweCan && k("Obroty jałowe");
        if (pasmo <= 41)
            return jalowe && k("Obroty jałowe");
        // Bands 42 and 43 share one name but differ in the source of fuel data: the first needs
        // the fuel level, the second the CAN fuel. Both also need the vehicle's KSY2 bit 8.
        if (pasmo == 42)
            return w.PoziomPaliwa && w.KSY2Bit8 && k("Zużycie na postoju");
        if (pasmo == 43)
            return w.PaliwoCan && w.KSY2Bit8 && k("Zużycie na postoju");
        return false;
    }
    }
    // Reached only by a page value without a case above; its columns stay shown.
    return true;
}

} // namespace Qarn_ROgRol_Akcje

namespace {

// These names tie an action to its menu: dodaj files the action under one, and UstawMenuKategorii
// builds the menu from the same one.
const QString kKatPodsumowanie = QStringLiteral("Podsumowanie");
const QString kKatObszary = QStringLiteral("Obszary");
const QString kKatDaty = QStringLiteral("Daty");
const QString kKatSzczegoly = QStringLiteral("SzczegolyPodgladu");

// Takes the captions of the first ile columns. A null model or a column past the model's end gives
// an empty caption, so the result has ile entries whenever ile is not negative and keeps step with
// the column count.
QStringList rolnAkcjePasma(const QAbstractItemModel *m, int ile)
{
    QStringList out;
    for (int c = 0; c < ile; ++c)
        out << (m && c < m->columnCount() ? m->headerData(c, Qt::Horizontal).toString()
                                          : QString());
    return out;
}

// A list read from the texts of a window model's rows.
Qarn_ROgRol_Eksport::TListaCsv rolnAkcjeListaModelu(const TModelListy *m, int ile)
{
    Qarn_ROgRol_Eksport::TListaCsv l;
    l.Pasma = rolnAkcjePasma(m, ile);
    l.Kolumny = ile;
    // The reader keeps the bare model pointer and fetches a row only when asked, so the list must
    // not outlive the model. False means that there is no row with this index.
    l.Wiersz = [m](int i, QStringList &t) {
        if (!m || i < 0 || i >= m->rowCount())
            return false;
        t = m->row(i).Teksty;
        return true;
    };
    return l;
}

} // namespace

// Fills the replaceable functions first, then the bar, the menu commands and the connections. The
// window's grids and details panel must exist before this runs: the event filters and
// podlaczSzczegoly at the end look them up once and pass over what is null.
TOQarn_EV_RaportOgRolnictwoAkcje::TOQarn_EV_RaportOgRolnictwoAkcje(
        TOQarn_EV_RaportOgRolnictwo *okno, QBoxLayout *uklad, int pozycja)
    : QObject(okno)
    , m_okno(okno)
{
    setObjectName(QStringLiteral("Akcje"));
    // Handlers open their dialogs through this function, so replacing it changes how they are run
    // and answered. By default the dialog is modal, and anything but acceptance counts as false.
    PokazDialog = [](QDialog &d) { return d.exec() == QDialog::Accepted; };
    Cele = EV_ROgol_Polecenia::CeleProgramu();
    // the farm report always hands the route computed with its analysis
    if (auto mapa = Cele.Mapa)
        Cele.Mapa = [mapa](std::int32_t id, TDateTime od, TDateTime doKonca, bool) {
            // The call goes to the captured copy of the former target; going through Cele.Mapa
            // here would make the wrapper call itself. The caller's fourth argument is dropped.
            mapa(id, od, doKonca, true);
        };
    Warunki = [] { return EV_ROgol_Polecenia::WarunkiProgramu(); };
    FormularzSzablonow = [okno]() -> std::unique_ptr<velmo::OptionTemplates> {
        return std::make_unique<TOSzablonyOpcji>(okno);
    };
    m_lokalizacje = new Qarn_ROgRol_Lokalizacje::TUzupelnianieLokalizacji(this);
    // Makes the address source for one completion. It is called from the worker's task, so the
    // kind of source is looked up when that task runs, not when the window is built.
    ZrodlaAdresow = [] {
        Qarn_ROgRol_Lokalizacje::TZrodla z;
        switch (EV_RPrzedz::ZrodloAdresowLokalizacji()) {
        case EV_RPrzedz::ZrodloAdresow::MagazynLokalny: {
            // a store of the run's own on the worker
            std::shared_ptr<TOCacheGeo> magazyn(new TOCacheGeo());
            // The lookup function holds a bare pointer, so the store lives only as long as
            // Wlasciciel keeps it. Whoever copies or takes apart the source must keep the two
            // together.
            TOCacheGeo *m = magazyn.get();
            z.Lokalny = [m](double dl, double sz) { return m->AdresZWspolrzednych(dl, sz); };
            z.Wlasciciel = magazyn;
            break;
        }
        case EV_RPrzedz::ZrodloAdresow::SerwerMapy: {
            // a map-server client for the run, made on the worker that uses it
            z.TrybAdresow = Qarn_ROgRol_Lokalizacje::TZrodla::SerwerMap;
            std::shared_ptr<TOMapaWektorowa> mapa(new TOMapaWektorowa());
            TOMapaWektorowa *k = mapa.get();
            z.Dekoduj = [k](std::vector<TRekZapytanieAdresu> &l) {
                // With a tile server the queries are decoded in batches, otherwise in one call. As
                // above, Wlasciciel keeps the client alive for this bare pointer.
                return k->CzySerwerKafelkowy() ? k->DekodujAdresyPaczkami(l) : k->DekodujAdresy(l);
            };
            z.Wlasciciel = mapa;
            break;
        }
        default:
            z.TrybAdresow = Qarn_ROgRol_Lokalizacje::TZrodla::MapaZewnetrzna;
            break;
        }
        return z;
    };
    // Moves the map to a moment only when the map report exists and the main window has a map
    // session; otherwise the call does nothing.
    PokazChwile = [](TDateTime t) {
        if (ORaportMapy && oglowny && !oglowny->SesjaMapy().isEmpty())
            ORaportMapy->PokazChwile(t);
    };

    // a bar of its own: buttons that do not fit a narrow window go to its extension menu
    auto *pasek = new QToolBar(okno);
    pasek->setObjectName(QStringLiteral("PanelAkcji"));
    pasek->setMovable(false);
    pasek->setFloatable(false);
    pasek->layout()->setSpacing(4);
    QWidget *rzad = pasek;
    // Makes one button and appends it to the bar, so the order of these calls is the order on
    // screen. The object name is separate from the caption and from the member that keeps the
    // button.
    auto przycisk = [&](const char *nazwa, const QString &podpis) {
        auto *b = new QPushButton(podpis, rzad);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setToolTip(podpis);
        pasek->addWidget(b);
        return b;
    };
    OpcjeBtn = przycisk("OpcjeBtn", QStringLiteral("Opcje"));
    LinieInBtn = przycisk("cxButton1", QStringLiteral("LinieIn"));
    OpcjeKolorowBtn = przycisk("OpcjeKolorowBtn", QStringLiteral("Opcje kolorów"));
    WybierzWyswKolumnyBtn = przycisk("WybierzWyswKolumnyBtn",
                                     QStringLiteral("Wybierz wyświetlane kolumny"));
    OdczytajOpcSzablonBtn = przycisk("OdczytajOpcSzablonBtn", QStringLiteral("Odczytaj szablon opcji"));
    ZapiszOpcSzablonBtn = przycisk("ZapiszOpcSzablonBtn", QStringLiteral("Zapisz opcje jako szablon"));
    LadujTraseBtn = przycisk("LadujTraseBtn", QStringLiteral("Ładuj trasę"));
    ZapiszTraseBtn = przycisk("ZapiszTraseBtn", QStringLiteral("Zapisz trasę"));
    KopiujWstawDatyBtn = przycisk("cxbbKopiujWstawDaty", QStringLiteral("Kopiuj / wstaw przedział dat"));
    ArchDaneBtn = przycisk("ArchDaneBtn", QStringLiteral("Archiwizuj dane"));
    CzytajDaneZArchBtn = przycisk("CzytajDaneZArchBtn", QStringLiteral("Odczytaj dane z archiwum"));
    WyznaczLokPozycjiBtn = przycisk("WyznaczLokPozycjiBtn", QStringLiteral("Wyznacz lokalizację pozycji"));
    WyznaczLokPozycjiBtn->hide(); // shown with the option "Pozycję"
    {
        auto *odstep = new QWidget(pasek);
        // The empty widget takes up the spare width and pushes the buttons added after it, the
        // exports, the printout and the help, to the right end.
        odstep->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        pasek->addWidget(odstep);
    }
    EksportExcelBtn = przycisk("EksportExcelBtn", QStringLiteral("Eksport do Excel (CSV)"));
    ExportPDFBtn = przycisk("ExportPDFBtn", QStringLiteral("Eksport do PDF"));
    WydrukBezpBtn = przycisk("WydrukBezpBtn", QStringLiteral("Wydruk bezpośredni"));
    PomocBtn = przycisk("PomocBtn", QStringLiteral("Pomoc"));
    // Without a layout the bar is still a child of the window, but nothing here places it.
    if (uklad)
        uklad->insertWidget(pozycja, rzad);

    m_menu = new QMenu(okno);
    m_menu->setObjectName(QStringLiteral("PopupMenu"));
    // The captions given to dodaj also serve as keys: odswiezDostepnosc finds the actions by their
    // exact text and uses what it finds at once. A caption changed here, including its spelling,
    // must be changed there too.
    connect(dodaj(kKatPodsumowanie, QStringLiteral("Raport trasy")), &QAction::triggered, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::dxBB_RaportTrasyClick);
    connect(dodaj(kKatPodsumowanie,
                  QStringLiteral("Pokaż raport trasy (z analizą paliwa, obrotów, itp)")),
            &QAction::triggered, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::dxBB_RaportTrasyZanalizaPaliwaClick);
    connect(dodaj(kKatPodsumowanie, QStringLiteral("Pokaż raport szczegółowy zdarzeń")),
            &QAction::triggered, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::dxBB_RaportSzegolowyZdarzenClick);
    connect(dodaj(kKatPodsumowanie, QStringLiteral("Zapisz raport jako trasę")),
            &QAction::triggered, this, &TOQarn_EV_RaportOgRolnictwoAkcje::ZapiszTraseBtnClick);
    {
        auto *sep = new QAction(this);
        sep->setSeparator(true);
        // Index 0 is "Podsumowanie" because its commands were the first ones added. Adding another
        // category above this line would put the separator into the wrong menu.
        m_kategorie[0].second << sep;
    }
    auto drzewoObszarow = [this]() -> QTreeView * {
        // The tree is looked up at each use instead of being kept, so the commands work whenever
        // it exists and do nothing while it does not.
        return m_okno->findChild<QTreeView *>(QStringLiteral("cxObszaryLista"));
    };
    connect(dodaj(kKatObszary, QStringLiteral("Zwiń wszystko")), &QAction::triggered, this,
            [drzewoObszarow] {
                if (QTreeView *t = drzewoObszarow())
                    t->collapseAll();
            });
    connect(dodaj(kKatObszary, QStringLiteral("Rozwniń wszystko")), &QAction::triggered, this,
            [drzewoObszarow] {
                if (QTreeView *t = drzewoObszarow())
                    t->expandAll();
            });
    connect(dodaj(kKatDaty, QStringLiteral("Kopiuj przedział dat")), &QAction::triggered, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::dxKopiujPrzedzialDatClick);
    connect(dodaj(kKatDaty, QStringLiteral("Wstaw przedział dat")), &QAction::triggered, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::dxWstawPrzedzialDatClick);
    connect(dodaj(kKatSzczegoly, QStringLiteral("Pokaż na mapie")), &QAction::triggered, this,
            [this] {
                TDateTime czas = 0;
                int klasa = 0, minuty = 0;
                // The function fills the three values only when it returns true; without a detail
                // under the mouse, from the menu or in focus the command ends here.
                if (SzczegolPodMysza && SzczegolPodMysza(czas, klasa, minuty))
                    PokazSzczegolNaMapie(czas, klasa, minuty);
            });

    connect(EksportExcelBtn, &QPushButton::clicked, this, [this] { EksportExcelBtnClick(); });
    // The PDF export and the direct printout are one action; the flag alone tells them apart.
    connect(ExportPDFBtn, &QPushButton::clicked, this, [this] { ExportPDFBtnClick(true); });
    connect(WydrukBezpBtn, &QPushButton::clicked, this, [this] { ExportPDFBtnClick(false); });
    connect(LinieInBtn, &QPushButton::clicked, this, &TOQarn_EV_RaportOgRolnictwoAkcje::cxButton1Click);
    connect(OpcjeBtn, &QPushButton::clicked, this, &TOQarn_EV_RaportOgRolnictwoAkcje::OpcjeBtnClick);
    connect(OpcjeKolorowBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::OpcjeKolorowBtnClick);
    connect(WybierzWyswKolumnyBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::WybierzWyswKolumnyBtnClick);
    connect(OdczytajOpcSzablonBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::OdczytajOpcSzablonBtnClick);
    connect(ZapiszOpcSzablonBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::ZapiszOpcSzablonBtnClick);
    connect(PomocBtn, &QPushButton::clicked, this, &TOQarn_EV_RaportOgRolnictwoAkcje::PomocBtnClick);
    connect(WyznaczLokPozycjiBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::WyznaczLokPozycjiBtnClick);
    connect(ArchDaneBtn, &QPushButton::clicked, this, [this] { ArchDaneBtnClick(); });
    connect(CzytajDaneZArchBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::CzytajDaneZArchBtnClick);
    connect(LadujTraseBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::LadujTraseBtnClick);
    connect(ZapiszTraseBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RaportOgRolnictwoAkcje::ZapiszTraseBtnClick);
    connect(KopiujWstawDatyBtn, &QPushButton::clicked, this, [this] {
        // The one popup menu is shared by all the categories, so it has to be filled with the date
        // commands before it is shown.
        UstawMenuKategorii(kKatDaty);
        m_menu->popup(QCursor::pos());
    });

    using L = TOQarn_EV_RaportOgRolnictwo;
    // The filter sits on the viewports because a Qt item view receives its mouse events there and
    // not on the table widget itself.
    for (L::Lista l : {L::PodsOg, L::PodsOgWe, L::SzczegPods, L::ObszaryLista})
        if (velmo::ReportGridView *g = okno->Siatka(l))
            g->table()->viewport()->installEventFilter(this);
    podlaczSzczegoly();
}

TOQarn_EV_RaportOgRolnictwoAkcje::~TOQarn_EV_RaportOgRolnictwoAkcje() = default;

// Makes a command owned by this object and files it under its category, opening the category when
// it is new. Commands keep the order in which they were added.
QAction *TOQarn_EV_RaportOgRolnictwoAkcje::dodaj(const QString &kategoria, const QString &podpis)
{
    auto *a = new QAction(podpis, this);
    a->setToolTip(podpis);
    a->setStatusTip(podpis);
    auto it = std::find_if(m_kategorie.begin(), m_kategorie.end(),
                           [&](const auto &k) { return k.first == kategoria; });
    if (it == m_kategorie.end()) {
        m_kategorie.push_back({kategoria, {}});
        // push_back may move the vector's storage and make the old iterator invalid, so it is
        // taken again from the end.
        it = m_kategorie.end() - 1;
    }
    it->second << a;
    return a;
}

// Searches all the categories for an exact caption and returns the first match, or null. Captions
// must therefore be unique across the menus, not just within one of them.
QAction *TOQarn_EV_RaportOgRolnictwoAkcje::Polecenie(const QString &podpis) const
{
    for (const auto &k : m_kategorie)
        for (QAction *a : k.second)
            if (a->text() == podpis)
                return a;
    return nullptr;
}

// Sets the commands' state from the vehicle and the program's conditions as they are now. With a
// vehicle chosen, Funkcja12 on and an external map, "Raport trasy" and "Pokaż na mapie" are
// disabled while the route report with analysis stays enabled. Without a vehicle, where the id is
// not above 0, all four report and map commands are off.
void TOQarn_EV_RaportOgRolnictwoAkcje::odswiezDostepnosc()
{
    const EV_ROgol_Polecenia::TWarunki w = Warunki ? Warunki() : EV_ROgol_Polecenia::TWarunki{};
    const bool pojazd = m_okno->IdPojazdu() > 0;
    // a command the program does not allow is disabled, never a dead click
    Polecenie(QStringLiteral("Raport trasy"))->setEnabled(pojazd && w.Funkcja12 && !w.MapaZewnetrzna);
    Polecenie(QStringLiteral("Pokaż raport trasy (z analizą paliwa, obrotów, itp)"))
            ->setEnabled(pojazd && w.Funkcja12);
    Polecenie(QStringLiteral("Pokaż raport szczegółowy zdarzeń"))->setEnabled(pojazd && w.Funkcja11);
    Polecenie(QStringLiteral("Pokaż na mapie"))
            ->setEnabled(pojazd && w.Funkcja12 && !w.MapaZewnetrzna && SzczegolPodMysza != nullptr);
    // Folding commands depend on the tree widget alone and need no vehicle.
    const bool drzewo = m_okno->findChild<QTreeView *>(QStringLiteral("cxObszaryLista")) != nullptr;
    Polecenie(QStringLiteral("Zwiń wszystko"))->setEnabled(drzewo);
    Polecenie(QStringLiteral("Rozwniń wszystko"))->setEnabled(drzewo);
}

// Refreshes the states before filling the shared menu, so each opening through this method shows
// the current conditions.
void TOQarn_EV_RaportOgRolnictwoAkcje::UstawMenuKategorii(const QString &nazwa)
{
    odswiezDostepnosc();
    Qarn_Funkcje::MenuZKategorii(m_menu, m_kategorie, nazwa);
}

// Handles mouse events of the four watched lists. A press records which list the CSV export should
// take and is passed on, so selection still works; a right-button release over a row opens the
// menu and is consumed. Everything else goes to the base class.
bool TOQarn_EV_RaportOgRolnictwoAkcje::eventFilter(QObject *watched, QEvent *event)
{
    using L = TOQarn_EV_RaportOgRolnictwo;
    const auto tType = event->type();
    if (tType != QEvent::MouseButtonPress && tType != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    // LiczbaList stands for "not one of the watched lists" until a viewport matches.
    L::Lista lista = L::LiczbaList;
    for (L::Lista l : {L::PodsOg, L::PodsOgWe, L::SzczegPods, L::ObszaryLista})
        if (velmo::ReportGridView *g = m_okno->Siatka(l))
            if (g->table()->viewport() == watched)
                lista = l;
    if (lista == L::LiczbaList)
        return QObject::eventFilter(watched, event);
    auto *me = static_cast<QMouseEvent *>(event);
    if (tType == QEvent::MouseButtonPress) {
        // Parameters and details are told apart here for ZrodloCsv. A press on the areas list
        // leaves the earlier choice as it was.
        if (lista == L::PodsOg)
            m_listaAktywna = Qarn_ROgRol_Eksport::ListaParametrow;
        else if (lista == L::PodsOgWe || lista == L::SzczegPods)
            m_listaAktywna = Qarn_ROgRol_Eksport::ListaSzczegolow;
        return QObject::eventFilter(watched, event);
    }
    // a right-button release over a row shows the list's menu
    if (me->button() != Qt::RightButton)
        return QObject::eventFilter(watched, event);
    QTableView *t = m_okno->Siatka(lista)->table();
    // The filter is on the viewport, so the event's position is already in the coordinates indexAt
    // expects. Below the last row there is no index and no menu.
    if (!t->indexAt(me->position().toPoint()).isValid())
        return QObject::eventFilter(watched, event);
    if (lista == L::SzczegPods) {
        // "Pokaż na mapie" of this menu takes the detail the menu was opened over
        const int r = m_okno->Siatka(lista)->modelRowAt(t->indexAt(me->position().toPoint()).row());
        const TOQarn_SzczegolyPods *p = m_okno->SzczegolyPods();
        // Details are numbered from 1, with 0 for none: model row 2 is kept as 3. The number has
        // to be stored because popup returns at once and the command comes later, when the mouse
        // is over the menu and no longer over the row.
        m_szczegolMenu = p && r >= 0 && r < p->Lista.Liczba() ? r + 1 : 0;
    }
    UstawMenuKategorii(lista == L::ObszaryLista ? kKatObszary
                       : lista == L::SzczegPods ? kKatSzczegoly
                                                : kKatPodsumowanie);
    m_menu->popup(me->globalPosition().toPoint());
    return true;
}

// Describes every exportable page as a caption list and a row reader; no row is made until the
// export asks for it. The readers point into the window's run lists, so the source should be used
// at once and not kept across a new run.
Qarn_ROgRol_Eksport::TZrodloCsv TOQarn_EV_RaportOgRolnictwoAkcje::ZrodloCsv()
{
    using L = TOQarn_EV_RaportOgRolnictwo;
    namespace T = Qarn_ROgRol_Teksty;
    TOQarn_EV_RaportOgRolnictwo *o = m_okno;
    Qarn_ROgRol_Eksport::TZrodloCsv z;
    z.Pojazd = o->ePojazd()->text();
    z.Aktywna = m_listaAktywna;
    // These two lists are read as the texts already in their models, with 2 and 3 columns; the
    // other pages make their rows anew, because their texts depend on the unit switch.
    z.Parametry = rolnAkcjeListaModelu(o->Model(L::PodsOg), 2);
    z.Szczegoly = rolnAkcjeListaModelu(o->Model(L::SzczegPods), 3);
    z.RodzajSzczegolow = RodzajSzczegolow;
    z.NazwaKodu = NazwaKoduSzczegolow;
    // the row makers of the pages, read with the window's unit switch
    auto k = std::make_shared<T::TKontekst>();
    // The context is shared by pointer with every reader below, so one change to it reaches all
    // the pages.
    k->T14 = o->m_tp1 == 14;
    k->Cena = o->m_opcje->Opcje.Rekord.liczba(TRekOpcjeRolnictwo::KosztPaliwa);
    auto strona = [o, k](L::Lista l,
                         std::function<bool(int, const T::TKontekst &, T::TWiersz &)> wiersz) {
        Qarn_ROgRol_Eksport::TListaCsv s;
        const TModelListy *m = o->Model(l);
        s.Kolumny = m ? m->columnCount() : 0;
        s.Pasma = rolnAkcjePasma(m, s.Kolumny);
        // A fresh row is made at each call and only its texts are handed on. When the row maker
        // refuses the index, t keeps its old content and false is returned.
        s.Wiersz = [k, wiersz](int i, QStringList &t) {
            T::TWiersz w;
            if (!wiersz(i, *k, w))
                return false;
            t = w.Teksty;
            return true;
        };
        return s;
    };
    z.Dzienne = strona(L::DzienneLista, [o](int i, const T::TKontekst &kk, T::TWiersz &w) {
        return T::WierszDzienny(o->m_dni, i, kk, w);
    });
    z.Okresowe = strona(L::Okresowe, [o](int i, const T::TKontekst &kk, T::TWiersz &w) {
        return T::WierszOkresowy(o->m_okresy, o->m_podsumowanie, i, kk, w);
    });
    z.Sumy = strona(L::Sumy, [o](int i, const T::TKontekst &kk, T::TWiersz &w) {
        return T::WierszSumy(o->m_sumy, i, kk, w);
    });
    z.Komunikator = strona(L::Komunikator, [o](int i, const T::TKontekst &kk, T::TWiersz &w) {
        return T::WierszKomunikatora(o->m_komunikaty, i, kk, w);
    });
    z.DlaKierowcy = strona(L::DlaKierowcy, [o](int i, const T::TKontekst &, T::TWiersz &w) {
        // The row maker also returns a style, which the CSV has no use for.
        QString styl;
        return T::WierszDlaKierowcy(o->m_linieKierowcy, i, w, styl);
    });
    // Changes the unit setting in the window's action state and in the shared context together, so
    // rows read after the call follow the new value.
    z.PrzelacznikJednostek = [this, k](bool bez) {
        m_bezJednostek = bez;
        k->BezJednostek = bez;
    };
    return z;
}

Qarn_ROgRol_Eksport::WynikCsv TOQarn_EV_RaportOgRolnictwoAkcje::EksportExcelBtnClick()
{
    QTabWidget *strony = m_okno->PageControl1();
    // The page is recognised by the caption of the current tab, so renaming a tab affects the
    // export as well.
    const auto s = Qarn_ROgRol_Eksport::StronaWgNazwy(strony->tabText(strony->currentIndex()));
    return Qarn_ROgRol_Eksport::EksportujCsv(s, ZrodloCsv(),
                                              m_okno->FolderRaportu() + QStringLiteral("/log/"));
}

bool TOQarn_EV_RaportOgRolnictwoAkcje::ExportPDFBtnClick(bool pdf)
{
    return Qarn_ROgRol_Wydruk::ExportPDFBtnClick(*m_okno, pdf);
}

// Applies PasmoWidoczne to the columns of four pages. The loop starts at 1, leaving the leading
// column alone, and passes the column index as the band number. Hiding goes by column id, and a
// page without its grid or model is skipped.
void TOQarn_EV_RaportOgRolnictwoAkcje::WidocznoscKolumn(const Qarn_ROgRol_Akcje::TWarunkiPasm &w)
{
    using L = TOQarn_EV_RaportOgRolnictwo;
    using Qarn_ROgRol_Akcje::StronaPasm;
    const std::pair<L::Lista, StronaPasm> strony[] = {{L::DzienneLista, StronaPasm::Dzienne},
                                                      {L::Okresowe, StronaPasm::Okresowe},
                                                      {L::Sumy, StronaPasm::Sumy},
                                                      {L::Komunikator, StronaPasm::Komunikator}};
    for (const auto &[lista, strona] : strony) {
        velmo::ReportGridView *g = m_okno->Siatka(lista);
        const TModelListy *m = m_okno->Model(lista);
        if (!g || !m)
            continue;
        for (int c = 1; c < m->columnCount(); ++c)
            g->setColumnHidden(m->columns()[size_t(c)].id,
                               !Qarn_ROgRol_Akcje::PasmoWidoczne(strona, c, w));
        if (lista == L::Sumy)
            g->fitColumns(-1);
    }
}

// Shows the options and, when accepted, starts a new run with them. A busy window or a cancelled
// dialog changes nothing. The record is read again first, because the button state, PoZmianieOpcji
// and the run all depend on it.
void TOQarn_EV_RaportOgRolnictwoAkcje::OpcjeBtnClick()
{
    if (m_okno->Zajety() || !PokazDialog || !PokazDialog(*m_okno->m_opcje))
        return;
    m_okno->m_opcje->Opcje.Wczytaj();
    const bool pozycja = m_okno->m_opcje->Opcje.Rekord.przelacznik(TRekOpcjeRolnictwo::Pozycja);
    WyznaczLokPozycjiBtn->setEnabled(pozycja);
    WyznaczLokPozycjiBtn->setVisible(pozycja);
    if (PoZmianieOpcji)
        PoZmianieOpcji();
    m_okno->bWyznaczClick();
}

void TOQarn_EV_RaportOgRolnictwoAkcje::cxButton1Click()
{
    TOQarn_RaportOgParametry d(m_okno);
    if (PokazDialog)
        PokazDialog(d);
}

// Saves the metadata of the last reading. A failure is written to Excn.log and returned as false;
// the button's connection ignores the result, so no message is shown from here.
bool TOQarn_EV_RaportOgRolnictwoAkcje::ArchDaneBtnClick()
{
    if (m_okno->m_odczyt->ZapiszMetadane(QString()))
        return true;
    Qarn_ExcLog::ZapiszWyjatek(m_okno->FolderRaportu() + QStringLiteral("/log/"),
                               QStringLiteral("Excn.log"),
                               QStringLiteral("Nie można zapisać pliku z danymi trasy"));
    return false;
}

void TOQarn_EV_RaportOgRolnictwoAkcje::CzytajDaneZArchBtnClick()
{
    if (m_okno->Zajety())
        return;
    // The flag must be set before the run is requested, since it tells that run to read a route
    // metadata file. It is set after the busy test, so a click during a run does not leave it
    // behind for a later one.
    m_okno->m_zArchiwum = true;
    m_okno->bWyznaczClick();
}

bool TOQarn_EV_RaportOgRolnictwoAkcje::LokalizacjePracuja() const
{
    return m_lokalizacje->Pracuje();
}

// Stops the worker and forgets that a completion was started, so the state matches the rows about
// to be replaced.
void TOQarn_EV_RaportOgRolnictwoAkcje::ZatrzymajLokalizacje()
{
    m_lokalizacje->Zatrzymaj();
    m_lokalizacjeGotowe = false;
}

// Called after a run: brings the locations button in line with the stored option, then may start
// the completion by itself. With the local store it starts without asking for AutoAdres; with
// other sources that option decides.
void TOQarn_EV_RaportOgRolnictwoAkcje::PoRunie()
{
    const TRekOpcjeRolnictwo &o = m_okno->m_opcje->Opcje.Rekord;
    // the locations button goes with the stored option "Pozycję"
    const bool pozycja = o.przelacznik(TRekOpcjeRolnictwo::Pozycja);
    WyznaczLokPozycjiBtn->setEnabled(pozycja);
    WyznaczLokPozycjiBtn->setVisible(pozycja);
    const bool magazyn = EV_RPrzedz::ZrodloAdresowLokalizacji()
                         == EV_RPrzedz::ZrodloAdresow::MagazynLokalny;
    if (magazyn || o.przelacznik(TRekOpcjeRolnictwo::AutoAdres))
        WyznaczLokPozycjiBtnClick();
}

// Starts filling in the rows' location texts. The positions are copied on the calling side, the
// worker makes one text entry for each, and the callback writes them back by index. The run's
// number travels along to tie the texts to the rows they were made for.
void TOQarn_EV_RaportOgRolnictwoAkcje::WyznaczLokPozycjiBtnClick()
{
    const bool pozycja = m_okno->m_opcje->Opcje.Rekord.przelacznik(TRekOpcjeRolnictwo::Pozycja);
    // a copy of what the completion reads: the worker never touches the rows themselves
    std::vector<Qarn_ROgRol_Lokalizacje::TPozycja> kopia;
    kopia.reserve(m_okno->m_wiersze.Wiersze.size());
    for (const auto &w : m_okno->m_wiersze.Wiersze)
        kopia.push_back({w->Czas, w->Szerokosc, w->Dlugosc, w->Rodzaj});
    const std::int64_t run = m_okno->LiczbaObliczen();
    // Both the function and the option are copied into the task, which therefore does not read
    // this object's members or the option record while it works.
    auto zrodla = ZrodlaAdresow;
    m_lokalizacje->Uruchom(
            run,
            [kopia = std::move(kopia), zrodla, pozycja](const std::atomic<bool> &stop) {
                // With the option off the result still has one entry for each row, all without
                // text. It passes the size check below, changes no row, and PoLokalizacjach is
                // still called.
                if (!pozycja || !zrodla)
                    return Qarn_ROgRol_Lokalizacje::TUzupelnianieLokalizacji::TTeksty(kopia.size());
                const Qarn_ROgRol_Lokalizacje::TZrodla z = zrodla();
                return Qarn_ROgRol_Lokalizacje::UzupelnijLokalizacje(kopia, z, pozycja, stop);
            },
            [this](std::int64_t numer,
                   const Qarn_ROgRol_Lokalizacje::TUzupelnianieLokalizacji::TTeksty &t) {
                // texts of an earlier run are never applied to the rows of a new one
                auto &wiersze = m_okno->m_wiersze.Wiersze;
                // Texts started in run 4 are dropped once the count reaches 5. The size test
                // guards the indexing below in case the rows changed without a new run number.
                if (numer != m_okno->LiczbaObliczen() || t.size() != wiersze.size())
                    return;
                // An entry without text leaves the row's location as it is.
                for (size_t i = 0; i < t.size(); ++i)
                    if (t[i])
                        wiersze[i]->Lokalizacja = *t[i];
                if (PoLokalizacjach)
                    PoLokalizacjach();
            });
    // Set as soon as the work is handed over, not when the texts arrive; ZatrzymajLokalizacje
    // clears it.
    m_lokalizacjeGotowe = true;
}

void TOQarn_EV_RaportOgRolnictwoAkcje::dxKopiujPrzedzialDatClick()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka s;
    s.Od = m_okno->Od();
    s.Do = m_okno->Do();
    s.IdPojazdu = m_okno->IdPojazdu();
    s.NazwaPojazdu = m_okno->ePojazd()->text();
    oglowny->KopiujOkres(s);
}

// Offers the current choice to the program's period clipboard and takes over what it reports as
// pasted: the period first, then the vehicle if it was included. Without a pasted period nothing
// changes, and no run is started.
void TOQarn_EV_RaportOgRolnictwoAkcje::dxWstawPrzedzialDatClick()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka s;
    s.Od = m_okno->Od();
    s.Do = m_okno->Do();
    s.IdPojazdu = m_okno->IdPojazdu();
    s.NazwaPojazdu = m_okno->ePojazd()->text();
    const Toglowny::TWstawienie w = oglowny->WstawOkres(s);
    if (!w.okres)
        return;
    m_okno->UstawOkres(s.Od, s.Do);
    if (w.pojazd) {
        // the vehicle with its settings re-read, shown by the clipboard's text
        m_okno->UstawPojazd(s.IdPojazdu);
        // The text is set after UstawPojazd so that the clipboard's name is the one left in the
        // box. The cursor goes to the start so that a long name shows its beginning.
        m_okno->ePojazd()->setText(s.NazwaPojazdu);
        m_okno->ePojazd()->setCursorPosition(0);
    }
}

// Lets the user pick a stored route, takes over its vehicle and period and starts a run. The
// picker is shared by the program, so its query and previous answer are replaced before it opens.
void TOQarn_EV_RaportOgRolnictwoAkcje::LadujTraseBtnClick()
{
    if (!OWyborZBazyPojedynczy || m_okno->Zajety())
        return;
    OWyborZBazyPojedynczy->KolumnaNazwy = QStringLiteral("TS_Nazwa");
    OWyborZBazyPojedynczy->Zapytanie = {QStringLiteral("SELECT TS_ID, TS_Nazwa FROM Trasy")};
    // Clearing the earlier answer lets a cancelled picker be told from a choice: the id stays 0,
    // m_idTrasy becomes -1 and no route is read.
    OWyborZBazyPojedynczy->WybraneId = 0;
    OWyborZBazyPojedynczy->WybranaNazwa.clear();
    OWyborZBazyPojedynczy->Wybierz();
    m_idTrasy = OWyborZBazyPojedynczy->WybraneId > 0 ? OWyborZBazyPojedynczy->WybraneId : -1;
    const QString wybrana = OWyborZBazyPojedynczy->WybranaNazwa;
    if (m_idTrasy != -1) {
        QString nazwa;
        std::int32_t idPojazdu = 0;
        TDateTime od = 0, doKonca = 0;
        // Vehicle and period are set only when the route could be read, and both before the run,
        // which takes them from the window.
        if (OWyborZBazyPojedynczy->CzytajTrase(m_idTrasy, nazwa, idPojazdu, od, doKonca)) {
            m_okno->UstawPojazd(idPojazdu);
            m_okno->UstawOkres(od, doKonca);
            m_okno->bWyznaczClick();
        }
    }
    // The title uses the name given by the picker; an empty name keeps the title as it was.
    if (!wybrana.isEmpty())
        m_okno->setWindowTitle(QStringLiteral("Szybki raport eksploatacji   trasa: ") + wybrana);
}

// Hands the current vehicle and period to the route dialog. The dialog's answer is not used here,
// and the report itself stays unchanged.
void TOQarn_EV_RaportOgRolnictwoAkcje::ZapiszTraseBtnClick()
{
    TODodanieTrasy d(m_okno);
    d.UstawTrase(m_okno->IdPojazdu(), m_okno->Od(), m_okno->Do());
    if (PokazDialog)
        PokazDialog(d);
}

EV_ROgol_Polecenia::TOkres TOQarn_EV_RaportOgRolnictwoAkcje::okresRaportu() const
{
    return {m_okno->Od(), m_okno->Do()};
}

void TOQarn_EV_RaportOgRolnictwoAkcje::dxBB_RaportTrasyClick()
{
    // The conditions are read again at the click, not kept from the moment the menu was opened.
    // The two commands below do the same.
    EV_ROgol_Polecenia::SzybkiRaportTrasy(Cele, Warunki(), m_okno->IdPojazdu(), okresRaportu());
}

void TOQarn_EV_RaportOgRolnictwoAkcje::dxBB_RaportTrasyZanalizaPaliwaClick()
{
    // The last argument asks for the route with its analysis, which is what sets this command
    // apart from the one above.
    EV_ROgol_Polecenia::TrasaOkresu(Cele, Warunki(), m_okno->IdPojazdu(), okresRaportu(), true);
}

void TOQarn_EV_RaportOgRolnictwoAkcje::dxBB_RaportSzegolowyZdarzenClick()
{
    EV_ROgol_Polecenia::RaportSzczegolowy(Cele, Warunki(), m_okno->IdPojazdu(), okresRaportu());
}

// Opens the map for the period around a detail and then moves it to the detail's moment. The
// conditions are tested here as well, because the double click and the menu both end in this
// method.
void TOQarn_EV_RaportOgRolnictwoAkcje::PokazSzczegolNaMapie(TDateTime czas, int klasa, int minuty)
{
    const EV_ROgol_Polecenia::TWarunki w = Warunki();
    if (!w.Funkcja12 || w.MapaZewnetrzna || !Cele.Mapa)
        return;
    const auto [od, doKonca] = Qarn_ROgRol_Akcje::OkresMapySzczegolu(czas, klasa, minuty);
    // The map comes first: the default PokazChwile does nothing without a map session, so the
    // opposite order could lose the moment.
    Cele.Mapa(m_okno->IdPojazdu(), od, doKonca, true);
    if (PokazChwile)
        PokazChwile(czas);
}

// --- colours, columns, templates, help --------------------------------------------------------

Qarn_ROgRol_Akcje::TWarunkiPasm TOQarn_EV_RaportOgRolnictwoAkcje::WarunkiPasm() const
{
    Qarn_ROgRol_Akcje::TWarunkiPasm w;
    const TOQarn_WyborWyswKolumn *wybor = m_okno->WyborKolumn();
    // Without a column chooser every name counts as not chosen, which hides the bands that depend
    // on names.
    w.Klucz = [wybor](const QString &k) { return wybor && wybor->CzyWidocznaNazwa(k); };
    // Until the window's checkboxes exist, these three conditions keep the defaults of
    // TWarunkiPasm.
    if (const TWygladRaportuRolnictwa *g = m_okno->Wyglad(); g && g->cbPSIdenty()) {
        w.Identyfikatory = g->cbPSIdenty()->isChecked();
        w.Okresy = g->cbPSOkresy()->isChecked();
        w.KrajZagranica = g->cbPSKrajZagr()->isChecked();
    }
    const EV_ROgol_Podsumowanie::TDostepneDane &d = m_okno->DostepneDane();
    w.DaneJalowe = d.BiegJalowy;
    // the events hold no CAN idle figures of their own: the idle time comes with the CAN data
    w.JaloweCan = d.BiegJalowy && d.PaliwoCAN;
    w.ObrotyJalowe = m_okno->m_opcje->Opcje.Rekord.przelacznik(TRekOpcjeRolnictwo::ObrotyJalowe);
    w.PoziomPaliwa = d.Paliwo;
    w.PaliwoCan = d.PaliwoCAN;
    const std::int32_t id = m_okno->IdPojazdu();
    // Takes bit 8 of the vehicle's KSY2 value: 256 shifted right by 8 gives 1, so the bit is set,
    // while 255 gives 0. Without the cache or a chosen vehicle it counts as not set.
    w.KSY2Bit8 = OCacheDanychB && id > 0 && ((OCacheDanychB->PojazdKSY2(id) >> 8) & 1) != 0;
    return w;
}

void TOQarn_EV_RaportOgRolnictwoAkcje::WidocznoscKolumn()
{
    WidocznoscKolumn(WarunkiPasm());
}

void TOQarn_EV_RaportOgRolnictwoAkcje::OpcjeKolorowBtnClick()
{
    TOEV_ROgol_OpcjeKol dialog(m_okno);
    // The dialog gets a pointer to the window's own colour table, so no copying back is needed
    // after it is accepted.
    dialog.Tabela = &m_okno->Kolory();
    dialog.Wczytaj();
    if (!PokazDialog || !PokazDialog(dialog))
        return;
    // the lists paint with the table again, the input lines are made anew with it
    if (TWygladRaportuRolnictwa *g = m_okno->Wyglad())
        g->OdswiezListy();
    // The input lines are made from a run's results, so before the first finished run there is
    // nothing to rebuild.
    if (TStronaPodsumowaniaRolnictwa *s = m_okno->StronaPodsumowania(); s && m_okno->LiczbaObliczen() > 0)
        s->WypelnijWejscia();
}

void TOQarn_EV_RaportOgRolnictwoAkcje::WybierzWyswKolumnyBtnClick()
{
    if (!PokazDialog || !m_okno->WyborKolumn())
        return;
    // The answer is not tested: the lists and columns are brought up to date after a cancel as
    // well.
    PokazDialog(*m_okno->WyborKolumn());
    if (TStronaPodsumowaniaRolnictwa *s = m_okno->StronaPodsumowania(); s && m_okno->LiczbaObliczen() > 0)
        s->WypelnijListy();
    WidocznoscKolumn();
}

// Loads options and column choices from a template and starts a run. The template id is the one
// ZapiszOpcSzablonBtnClick saves under, so both see the same set of templates. Nothing is touched
// while a run is going on or when no template is chosen.
void TOQarn_EV_RaportOgRolnictwoAkcje::OdczytajOpcSzablonBtnClick()
{
    if (m_okno->Zajety())
        return;
    // the template form is freed in every case
    std::unique_ptr<velmo::OptionTemplates> s = FormularzSzablonow ? FormularzSzablonow() : nullptr;
    if (!s || !s->WybierzSzablonDoOdczytu(kIdSzablonuOpcji))
        return;
    m_okno->m_opcje->WczytajZSzablonu(*s);
    // Reads the record again after the template has been applied, as the options dialog does; the
    // button state below and the run depend on it.
    m_okno->m_opcje->Opcje.Wczytaj();
    if (TOQarn_WyborWyswKolumn *k = m_okno->WyborKolumn())
        k->WczytajZSzablonu(*s);
    const bool pozycja = m_okno->m_opcje->Opcje.Rekord.przelacznik(TRekOpcjeRolnictwo::Pozycja);
    WyznaczLokPozycjiBtn->setEnabled(pozycja);
    WyznaczLokPozycjiBtn->setVisible(pozycja);
    m_okno->bWyznaczClick();
    // The run follows only when the download queue calls back, so the new column choice is applied
    // here to what the window already holds.
    if (TStronaPodsumowaniaRolnictwa *p = m_okno->StronaPodsumowania();
        p && m_okno->LiczbaObliczen() > 0)
        p->WypelnijListy();
    WidocznoscKolumn();
}

// Saves options and column choices as one template. The target is chosen first; then the old
// values are cleared so that none of them remain beside the new ones, both parts are written and
// the whole is stored. It changes nothing in the report, so it needs no busy test.
void TOQarn_EV_RaportOgRolnictwoAkcje::ZapiszOpcSzablonBtnClick()
{
    std::unique_ptr<velmo::OptionTemplates> s = FormularzSzablonow ? FormularzSzablonow() : nullptr;
    if (!s || !s->WybierzSzablonDoZapisu(kIdSzablonuOpcji))
        return;
    s->WyczyscWartosci();
    m_okno->m_opcje->ZapiszDoSzablonu(*s);
    if (const TOQarn_WyborWyswKolumn *k = m_okno->WyborKolumn())
        k->ZapiszDoSzablonu(*s);
    if (!s->ZapiszSzablon())
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać szablonów opcji."),
                           QStringLiteral("Błąd"));
}

void TOQarn_EV_RaportOgRolnictwoAkcje::PomocBtnClick()
{
    if (OOGlowneVL)
        OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial09.pdf"));
}

// Connects the details panel to the map and to the CSV title. SzczegolPodMysza is set here, and as
// long as it is empty odswiezDostepnosc keeps "Pokaż na mapie" disabled.
void TOQarn_EV_RaportOgRolnictwoAkcje::podlaczSzczegoly()
{
    TOQarn_SzczegolyPods *p = m_okno->SzczegolyPods();
    if (!p)
        return;
    // the detail under the mouse, else the focused one (the list is flat: no child nodes)
    SzczegolPodMysza = [this, p](TDateTime &czas, int &klasa, int &minuty) {
        // Takes the detail noted by a menu or a double click and clears it in the same step, so it
        // counts for one call and cannot be mistaken for a later choice.
        int a = std::exchange(m_szczegolMenu, 0);
        if (a <= 0) {
            QTableView *t = p->Siatka()->table();
            const QPoint m = t->viewport()->mapFromGlobal(QCursor::pos());
            // Outside the visible part of the table there is no row under the mouse, even if the
            // position would fall on one by its coordinates.
            const QModelIndex pod = t->viewport()->rect().contains(m) ? t->indexAt(m) : QModelIndex();
            const int r = pod.isValid() ? p->Siatka()->modelRowAt(pod.row()) : -1;
            // Model row 0 is detail 1, matching Pozycja, which is called only for numbers above 0.
            // When the mouse is on no valid detail, the focused one is taken.
            a = r >= 0 && r < p->Lista.Liczba() ? r + 1 : p->FokusSzczegolu();
        }
        const Qarn_ROgRol_Szczegoly::TRekSzczegolPods *d = a > 0 ? p->Lista.Pozycja(a) : nullptr;
        // On false the caller's three values are left untouched.
        if (!d)
            return false;
        czas = d->Czas;
        klasa = d->Rodzaj;
        minuty = d->Ilosc;
        return true;
    };
    // the CSV title of the details follows the kind the panel shows
    p->PoWypelnieniu = [this, p] {
        // Both values are kept here for ZrodloCsv, so they describe the details last shown. Only
        // kind 25 takes the name of an event code, and only when the cache exists; otherwise the
        // name is cleared so that an earlier one does not stay.
        RodzajSzczegolow = p->Lista.Rodzaj;
        NazwaKoduSzczegolow = p->Lista.Rodzaj == 25 && OCacheDanychB
                                      ? OCacheDanychB->NazwaZdarzenia(p->Lista.Kod)
                                      : QString();
    };
    // a double click on a detail shows it on the map
    connect(p->Siatka()->table(), &QTableView::doubleClicked, this, [this, p](const QModelIndex &i) {
        const int r = p->Siatka()->modelRowAt(i.row());
        if (r < 0 || r >= p->Lista.Liczba())
            return;
        // A double click does not pass through the menu, whose disabled state would have stopped
        // it, so the same conditions are tested here.
        const EV_ROgol_Polecenia::TWarunki w = Warunki ? Warunki() : EV_ROgol_Polecenia::TWarunki{};
        if (m_okno->IdPojazdu() <= 0 || !w.Funkcja12 || w.MapaZewnetrzna)
            return;
        // Noting the clicked row first makes SzczegolPodMysza return exactly this detail, wherever
        // the mouse has moved since.
        m_szczegolMenu = r + 1;
        TDateTime czas = 0;
        int klasa = 0, minuty = 0;
        if (SzczegolPodMysza(czas, klasa, minuty))
            PokazSzczegolNaMapie(czas, klasa, minuty);
    });
}
