/*
 * Runs the operation report window: a vehicle and a period are chosen, events are fetched, the
 * report is computed and its results fill the tabs. wyznacz queues the download, and its callback
 * PoPobraniuZdarzen computes into m_raport, which the pages read through callbacks. The enabled
 * state of m_wyznacz doubles as the busy flag that the commands touching the report test, while
 * m_trwa keeps a second completion out of a running one. The details model holds bare pointers to
 * the report's rows, so it must be emptied before those rows are replaced. Exports take their
 * cells from the page models or from the report itself.
 */
#include "reporting/ui/operation/EV_RaportOgolny.h"

#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeKomunikaty.h"
#include "core/WyborZBazyPojedynczy.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/PomoceEV.h"
#include "maps/CacheGeoThrd.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/operation/EV_ROgol_Lokalizacje.h"
#include "reporting/operation/EV_ROgol_Przejazdy.h"
#include "reporting/operation/EV_ROgol_Ramka.h"
#include "reporting/operation/EV_ROgol_Szablony.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/DrukPDF_NW.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/common/PolaPrzeliczenia.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/ui/operation/EV_ROgol_SiatkaSzczegolow.h"
#include "reporting/ui/operation/EV_ROgol_StronaDlaKierowcy.h"
#include "reporting/ui/operation/EV_ROgol_StronaObszarow.h"
#include "reporting/ui/operation/EV_ROgol_StronaPodsumowania.h"
#include "reporting/ui/operation/EV_ROgol_StronaSum.h"
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/PasekOkien.h"
#include "shell/SzablonyOpcji.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/SzablonyOpcji.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using velmo::grid::Aggregate;
using velmo::grid::ColumnSpec;
using velmo::grid::RowColours;
using velmo::grid::RowTableModel;
using velmo::grid::ValueKind;

namespace {

// The window-bar kind of the operation report (its progress gauge too).
constexpr int kRodzajOkna = 14;

using WierszPtr = const TRekWierszSzczegolow *;


// The search box stands 30 pixels into the event column's header, its buttons 106 and 128 pixels
// right of the box: the column is kept wide enough for all three.
constexpr int kSzerokoscPodSzukanie = 30 + 128 + 20 + 8;

} // namespace

// Builds the whole window once and computes nothing. m_raport is made in the initialiser list
// because the pages receive references to it or to its members. Many lambdas capture this and read
// members only when called, so they may name widgets that are created further down.
TOEV_RaportOgolny::TOEV_RaportOgolny(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_raport(std::make_unique<EV_RaportOgolny::TRaport>())
{
    setObjectName(QStringLiteral("OEV_RaportOgolny"));
    setWindowTitle(QStringLiteral("Eksploatacja"));
    resize(1040, 640);
    // The options must be there before the grids: the column visibility rule and
    // pokazPrzyciskLokalizacji both read them while the window is being built.
    m_raport->WczytajOpcje();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);

    // the top bar: vehicle, period, the commands, "Wyznacz" at the right edge; under it the
    // state of the run at the left and the run's check boxes from the right
    auto *wybor = new QWidget(this);
    wybor->setObjectName(QStringLiteral("PanelGorny"));
    m_wybor = wybor;
    auto *pasek = new QVBoxLayout(wybor);
    pasek->setContentsMargins(0, 0, 0, 0);
    pasek->setSpacing(4);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(3);
    pasek->addLayout(gora);
    m_pojazd = new QLineEdit(QStringLiteral("Wybierz pojazd"), wybor);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setReadOnly(true);
    m_pojazd->setCursor(Qt::PointingHandCursor);
    m_pojazd->setToolTip(QStringLiteral("Wybierz pojazd"));
    {
        QFont f = m_pojazd->font();
        f.setBold(true);
        m_pojazd->setFont(f);
    }
    m_pojazd->setMinimumWidth(200);
    // A read-only line edit has no click signal of its own, so eventFilter turns a left click,
    // Space or Enter on it into ePojazdClick.
    m_pojazd->installEventFilter(this);
    gora->addWidget(m_pojazd);
    gora->addSpacing(6);
    zbudujDatyOkresu(wybor, gora);
    m_kopiujWstaw = new QPushButton(QStringLiteral("…"), wybor);
    m_kopiujWstaw->setObjectName(QStringLiteral("bbKopiujWstawDaty"));
    m_kopiujWstaw->setToolTip(QStringLiteral("Kopiuj / wstaw przedział dat"));
    m_kopiujWstaw->setFixedSize(16, 25);
    {
        auto *menu = new QMenu(m_kopiujWstaw);
        menu->setObjectName(QStringLiteral("ppKopiujWstawDaty"));
        menu->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                        &TOEV_RaportOgolny::Kopiujprzedziadat1Click);
        menu->addAction(QStringLiteral("Wstaw przedział dat"), this,
                        &TOEV_RaportOgolny::Wstawprzedziadat1Click);
        // The menu opens only while no run is on its way, because pasting would change the vehicle
        // and the period under a request already sent.
        connect(m_kopiujWstaw, &QPushButton::clicked, this, [this, menu] {
            if (m_wyznacz->isEnabled())
                menu->popup(QCursor::pos());
        });
    }
    gora->addWidget(m_kopiujWstaw);
    gora->addSpacing(8);
    const auto odstep = [gora] {
        gora->addSpacing(6);
    };
    QToolButton *laduj = przyciskIkony(QStringLiteral("BitBtn5"), QStringLiteral("trasa_laduj"),
                                       QStringLiteral("Ładuj trasę"));
    connect(laduj, &QToolButton::clicked, this, &TOEV_RaportOgolny::BitBtn5Click);
    gora->addWidget(laduj);
    QToolButton *zapisz = przyciskIkony(QStringLiteral("BitBtn6"), QStringLiteral("trasa_zapisz"),
                                        QStringLiteral("Zapisz trasę"));
    connect(zapisz, &QToolButton::clicked, this, &TOEV_RaportOgolny::Zapiszraportjakotras1Click);
    gora->addWidget(zapisz);
    odstep();
    auto *opcje = new QPushButton(QStringLiteral("Opcje"), wybor);
    opcje->setObjectName(QStringLiteral("Button1"));
    connect(opcje, &QPushButton::clicked, this, &TOEV_RaportOgolny::Button1Click);
    gora->addWidget(opcje);
    auto *kolory = new QPushButton(QStringLiteral("Opcje kolorów"), wybor);
    kolory->setObjectName(QStringLiteral("Button2"));
    connect(kolory, &QPushButton::clicked, this, &TOEV_RaportOgolny::Button2Click);
    gora->addWidget(kolory);
    for (QPushButton *b : {opcje, kolory})
        b->setFixedHeight(25);
    QToolButton *kolumny = przyciskIkony(QStringLiteral("BitBtn1"), QStringLiteral("kolumny"),
                                         QStringLiteral("Wybierz wyświetlane kolumny"));
    connect(kolumny, &QToolButton::clicked, this, &TOEV_RaportOgolny::BitBtn1Click);
    gora->addWidget(kolumny);
    QToolButton *szablonZapisz
            = przyciskIkony(QStringLiteral("BitBtn8"), QStringLiteral("szablon_zapisz"),
                            QStringLiteral("Zapisz opcje jako szablon"));
    connect(szablonZapisz, &QToolButton::clicked, this, &TOEV_RaportOgolny::BitBtn8Click);
    gora->addWidget(szablonZapisz);
    QToolButton *szablonOdczyt
            = przyciskIkony(QStringLiteral("BitBtn9"), QStringLiteral("szablon_odczyt"),
                            QStringLiteral("Odczytaj szablon opcji"));
    connect(szablonOdczyt, &QToolButton::clicked, this, &TOEV_RaportOgolny::BitBtn9Click);
    gora->addWidget(szablonOdczyt);
    odstep();
    m_button3 = przyciskIkony(QStringLiteral("Button3"), QStringLiteral("lokalizacja"),
                              QStringLiteral("Wyznacz lokalizację pozycji"));
    gora->addWidget(m_button3);
    odstep();
    QToolButton *pomoc = przyciskIkony(QStringLiteral("BitBtn7"), QStringLiteral("pomoc"),
                                       QStringLiteral("Pomoc"));
    connect(pomoc, &QToolButton::clicked, this, &TOEV_RaportOgolny::BitBtn7Click);
    gora->addWidget(pomoc);
    QToolButton *archiwizuj
            = przyciskIkony(QStringLiteral("BitBtn10"), QStringLiteral("archiwum_zapisz"),
                            QStringLiteral("Archiwizuj dane"));
    connect(archiwizuj, &QToolButton::clicked, this, &TOEV_RaportOgolny::BitBtn10Click);
    gora->addWidget(archiwizuj);
    QToolButton *zArchiwum
            = przyciskIkony(QStringLiteral("BitBtn11"), QStringLiteral("archiwum_odczyt"),
                            QStringLiteral("Odczytaj dane z archiwum"));
    connect(zArchiwum, &QToolButton::clicked, this, &TOEV_RaportOgolny::BitBtn11Click);
    gora->addWidget(zArchiwum);
    odstep();
    QToolButton *eksportPdf = przyciskIkony(QStringLiteral("BitBtn2"), QStringLiteral("eksport_pdf"),
                                            QStringLiteral("Eksport do PDF"));
    connect(eksportPdf, &QToolButton::clicked, this, &TOEV_RaportOgolny::BitBtn2Click);
    gora->addWidget(eksportPdf);
    QToolButton *eksportCsv = przyciskIkony(QStringLiteral("BitBtn3"), QStringLiteral("eksport_csv"),
                                            QStringLiteral("Eksport do Excel (CSV)"));
    connect(eksportCsv, &QToolButton::clicked, this, &TOEV_RaportOgolny::BitBtn3Click);
    gora->addWidget(eksportCsv);
    QToolButton *wydruk = przyciskIkony(QStringLiteral("BitBtn4"), QStringLiteral("wydruk"),
                                        QStringLiteral("Wydruk bezpośredni"));
    connect(wydruk, &QToolButton::clicked, this, &TOEV_RaportOgolny::BitBtn4Click);
    gora->addWidget(wydruk);
    gora->addStretch(1);
    m_postep = new QProgressBar(wybor);
    // The range ends at the number of stages, so pokazPostep can hand a stage number straight to
    // the bar without scaling it.
    m_postep->setRange(0, EV_RaportOgolny::LiczbaEtapow);
    m_postep->setFixedWidth(120);
    m_postep->setTextVisible(false);
    m_postep->hide();
    gora->addWidget(m_postep);
    m_wyznacz = new QPushButton(QStringLiteral("Wyznacz"), wybor);
    m_wyznacz->setObjectName(QStringLiteral("bWyznacz"));
    m_wyznacz->setDefault(true);
    m_wyznacz->setFixedHeight(25);
    m_wyznacz->setMinimumWidth(90);
    {
        QFont f = m_wyznacz->font();
        f.setBold(true);
        m_wyznacz->setFont(f);
    }
    gora->addWidget(m_wyznacz);

    auto *dol = new QHBoxLayout;
    dol->setSpacing(5);
    pasek->addLayout(dol);
    m_stan = new QLabel(wybor);
    dol->addWidget(m_stan);
    dol->addStretch(1);
    m_polaPrzeliczenia = new TPolaPrzeliczenia(wybor, bezCacheMetadanych());
    // These four pointers name the boxes held by m_polaPrzeliczenia. Reading a box here and
    // reading it through polaWyboru therefore give the same state, and ustawPolaWyboru changes
    // what these pointers show.
    m_ignorujBraki = m_polaPrzeliczenia->IgnorujBraki;
    m_przelicz = m_polaPrzeliczenia->Przelicz;
    m_autoPrzelicz = m_polaPrzeliczenia->Automatycznie;
    m_pominCache = m_polaPrzeliczenia->ZSerwera;
    // laid out from the right, "Z serwera" last, ending under the left edge of "Wyznacz"; a box
    // that is hidden takes no room
    for (QCheckBox *b : {m_ignorujBraki, m_przelicz, m_autoPrzelicz, m_pominCache})
        dol->addWidget(b);
    dol->addSpacing(94);
    root->addWidget(wybor);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(m_strony, 1);

    // details page: the grid and the search box under it
    auto *szczeg = new QWidget(m_strony);
    auto *szczegLay = new QVBoxLayout(szczeg);
    szczegLay->setContentsMargins(4, 4, 4, 4);
    m_ekran = new velmo::ReportGridView(szczeg);
    m_ekran->setObjectName(QStringLiteral("Ekran"));
    m_modelSzczegolow = new EV_ROgol_Szczegoly::TModelSzczegolow(this);
    // The window owns the order and the grid gets a bare pointer to it. That is why the destructor
    // takes the pointer back from the grid before the members are destroyed.
    m_kolejnoscSzczegolow
            = std::make_unique<velmo::ColumnOrder>(velmo::OperationReportColumnOrders::Szczegoly());
    m_kolejnoscSzczegolow->PrzygotujKolejnosc();
    m_ekran->setColumnOrder(m_kolejnoscSzczegolow.get());
    // The rule looks at the current options each time it is asked, so after a change of options it
    // is enough to call UkladKolumnSzczegolow; the rule need not be set again.
    m_ekran->setVisibilityRule([this](int id) {
        return EV_ROgol_Szczegoly::KolumnaWlaczona(id, m_raport->Opcje.Rekord);
    });
    m_ekran->setFooterEnabled(false);
    m_ekran->setModel(m_modelSzczegolow);
    {
        // The delegate is given functions instead of values. It asks for the selection, the
        // current cell and the search text when it needs them, so a change to one of these calls
        // for a repaint of the viewport and nothing else.
        TRysowanieSzczegolow::TZrodla z;
        z.NaZrodlo = [this](const QModelIndex &i) {
            return m_ekran->proxy()->mapToSource(i);
        };
        z.Model = [this] {
            return m_modelSzczegolow;
        };
        z.Zaznaczenie = [this] {
            return m_raport->Zaznaczenie;
        };
        z.Biezacy = [this] {
            return m_ekran->table()->currentIndex();
        };
        z.Szukany = [this] {
            // The search box is created after the delegate; until it exists the delegate works
            // with an empty search text.
            return m_szukaj ? m_szukaj->currentText() : QString();
        };
        m_ekran->table()->setItemDelegate(new TRysowanieSzczegolow(std::move(z), m_ekran));
    }
    // the details are a time line: rows keep their order, the search walks them as shown
    m_ekran->table()->setSortingEnabled(false);
    m_ekran->table()->horizontalHeader()->setSortIndicatorShown(false);
    m_ekran->table()->horizontalHeader()->setMinimumHeight(23);
    szczegLay->addWidget(m_ekran, 1);
    // the search box and its buttons stand over the header of the "Zdarzenie" column and move
    // with it (UlozPoleWyszukiwania)
    QHeaderView *naglowek = m_ekran->table()->horizontalHeader();
    m_szukaj = new QComboBox(naglowek);
    m_szukaj->setObjectName(QStringLiteral("cbWysz"));
    m_szukaj->setEditable(true);
    m_szukaj->setToolTip(QStringLiteral("Szukaj zdarzenia"));
    m_szukaj->setFixedSize(100, 19);
    m_wGore = new QPushButton(QStringLiteral("▲"), naglowek);
    m_wGore->setObjectName(QStringLiteral("bWyszG"));
    m_wGore->setToolTip(QStringLiteral("Szukaj w górę"));
    m_wDol = new QPushButton(QStringLiteral("▼"), naglowek);
    m_wDol->setObjectName(QStringLiteral("bWyszD"));
    m_wDol->setToolTip(QStringLiteral("Szukaj w dół"));
    for (QPushButton *b : {m_wGore, m_wDol})
        b->setFixedSize(20, 19);
    naglowek->setMinimumHeight(25);
    // The box and its buttons are children of the header placed by hand, so no layout moves them.
    // Each event that can shift the column they stand over has to call UlozPoleWyszukiwania: a
    // moved or resized section, a new header geometry, and the horizontal scroll below.
    connect(naglowek, &QHeaderView::sectionMoved, this, [this] { UlozPoleWyszukiwania(); });
    connect(naglowek, &QHeaderView::sectionResized, this, [this] { UlozPoleWyszukiwania(); });
    connect(naglowek, &QHeaderView::geometriesChanged, this, [this] { UlozPoleWyszukiwania(); });
    connect(m_ekran->table()->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { UlozPoleWyszukiwania(); });
    connect(m_button3, &QToolButton::clicked, this, &TOEV_RaportOgolny::Button3Click);
    // One worker serves all lookups of this window. Whoever replaces or drops the rows stops it
    // first, as PoPobraniuZdarzen, WyczyscStrony and the destructor do.
    m_watekAdresow = new TOCacheGeoThrd(this);
    m_przejazdy = m_ekran->contextMenu()->addAction(
            QStringLiteral("Wyznacz przejazdy ulicami w tym okresie"));
    m_przejazdy->setObjectName(QStringLiteral("Wyznaczprzejazdyulicamiwtymokresie1"));
    // no dead click: without a street decoder, or on a row without a stretch, it stays disabled
    auto ustawPrzejazdy = [this] {
        const TRekWierszSzczegolow *w = BiezacyWiersz();
        m_przejazdy->setEnabled(EV_ROgol_Przejazdy::DekoderDostepny() && m_wyznacz->isEnabled()
                                && w && w->CzasKonca > 0);
    };
    // Called once now besides every opening of the menu, so the entry has a proper state from the
    // start. With no rows yet there is no current row, and it begins disabled.
    ustawPrzejazdy();
    connect(m_ekran->contextMenu(), &QMenu::aboutToShow, this, ustawPrzejazdy);
    connect(m_przejazdy, &QAction::triggered, this,
            &TOEV_RaportOgolny::Wyznaczprzejazdyulicamiwtymokresie1Click);
    m_podsumujZaznaczenie
            = m_ekran->contextMenu()->addAction(QStringLiteral("Podsumuj zaznaczenie"), this,
                                                &TOEV_RaportOgolny::Podsumowaniezaznaczenia1Click);
    m_podsumujZaznaczenie->setObjectName(QStringLiteral("Podsumowaniezaznaczenia1"));
    m_zapiszZaznaczenie = m_ekran->contextMenu()->addAction(
            QStringLiteral("Zapisz zaznaczenie jako nową trasę"), this,
            &TOEV_RaportOgolny::Zapiszzaznaczeniejakonowtras1Click);
    m_zapiszZaznaczenie->setObjectName(QStringLiteral("Zapiszzaznaczeniejakonowtras1"));
    // Saving a route needs just a valid selection, as it takes the times of two rows. Summing the
    // selection computes the report's summaries again, so it also needs the window to be idle.
    connect(m_ekran->contextMenu(), &QMenu::aboutToShow, this, [this] {
        const bool poprawne = EV_ROgol_Ramka::ZaznaczeniePoprawne(
                {m_raport->Zaznaczenie.first, m_raport->Zaznaczenie.second},
                m_raport->Wiersze.Widoczne.size());
        m_zapiszZaznaczenie->setEnabled(poprawne);
        m_podsumujZaznaczenie->setEnabled(poprawne && m_wyznacz->isEnabled());
    });
    m_strony->addTab(szczeg, QStringLiteral("Szczegóły"));

    // summary page: the summary and input grids and the period list, drawn from the report
    m_stronaPods = new TStronaPodsumowania(*m_raport, m_strony);
    // the page rebuilds and shows its rows itself after the column chooser, keeping its period
    m_stronaPods->CzyMoznaZmieniac = [this] { return m_wyznacz->isEnabled(); };
    m_stronaPods->OkresRaportu = [this] { return std::pair<TDateTime, TDateTime>{Od(), Do()}; };
    m_stronaPods->AdresyWToku = [this] { return m_watekAdresow && m_watekAdresow->Zajety(); };
    m_stronaPods->PokazNaMapie = [this](const EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania &p) {
        // the program has no outside map yet: every item goes to the route map
        if (!velmo::CzyFunkcjaAktywna(12))
            return;
        const auto [od, doKonca] = EV_ROgol_ListaPodsumowania::OkresNaMapie(p);
        // The second call moves the map to the item's moment, and is made only when the map report
        // opened and its window exists.
        if (EV_RaportOgolny::PokazRaportMapy(m_idPojazdu, od, doKonca) && ORaportMapy)
            ORaportMapy->PokazChwile(p.Czas);
    };
    m_podsOg = m_stronaPods->ePodsOg();
    m_strony->addTab(m_stronaPods, QStringLiteral("Podsumowanie"));

    // "Dzienne" and "Okresowe": column kinds in their pages' orders, cells from the report
    m_stronaDzienne = new TStronaWynikowROgol(
            QStringLiteral("ePodsD"), m_raport->KolejnoscDzienne,
            [this](int rodzaj, int wiersz, TKomorkaDruku &k) {
                EV_ROgol_Dzienne::KomorkaDzienne(rodzaj, wiersz, m_raport->KontekstDzienne(), k);
            },
            [this] { return m_raport->UlozKolumnyDzienne(); },
            [this] { return std::max<int>(1, int(m_raport->PodsumowaniaDzienne.size())); },
            m_strony);
    // the period column on the day's gradient, the day name and the date apart
    m_stronaDzienne->UstawRysowanie(0, [this](QPainter *g, const QRect &r, int wiersz,
                                              const TKomorkaDruku &k) {
        const auto [odcienGora, odcienDol]
                = EV_ROgol_Dzienne::GradientOkresu(wiersz, m_raport->KontekstDzienne());
        QLinearGradient gr(r.topLeft(), r.bottomLeft());
        gr.setColorAt(0, velmo::toQColor(odcienGora));
        gr.setColorAt(1, velmo::toQColor(odcienDol));
        g->fillRect(r, gr);
        g->setPen(velmo::toQColor(k.Kolor));
        const QRect tekst = r.adjusted(1, 4, 0, 0);
        // The text comes apart into a day name and a date. The name starts 1 pixel from the left
        // edge and the date 44 pixels further, at 45, so the dates line up under each other. When
        // there is no day part the text is drawn whole.
        const auto [dzien, data] = EV_ROgol_Ramka::RozdzielTekst(k.Tekst);
        if (!dzien.isEmpty()) {
            g->drawText(tekst, Qt::AlignLeft | Qt::AlignTop, dzien);
            g->drawText(tekst.adjusted(44, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, data);
        } else {
            g->drawText(tekst, Qt::AlignLeft | Qt::AlignTop, k.Tekst);
        }
    });
    m_stronaDzienne->PodwojneKlikniecie = [this](int wiersz) { ePodsDDblClick(wiersz); };
    m_strony->addTab(m_stronaDzienne, QStringLiteral("Dzienne"));
    m_stronaOkresowe = new TStronaWynikowROgol(
            QStringLiteral("ePodsOkr"), m_raport->KolejnoscOkresowe,
            [this](int rodzaj, int wiersz, TKomorkaDruku &k) {
                EV_ROgol_Dzienne::KomorkaOkresowe(rodzaj, wiersz, m_raport->KontekstDzienne(), k);
            },
            [this] { return m_raport->UlozKolumnyOkresowe(); },
            [this] { return int(m_raport->PodsumowaniaOkresow.size()) + 1; }, m_strony);
    m_strony->addTab(m_stronaOkresowe, QStringLiteral("Okresowe"));

    // the pages stand in their fixed order, by which the outputs address them, whichever of
    // them is made first
    const auto wstawStrone = [this](QWidget *w, int indeks, const QString &tytul) {
        w->setProperty("IndeksStrony", indeks);
        int poz = m_strony->count();
        while (poz > 0) {
            const QVariant i = m_strony->widget(poz - 1)->property("IndeksStrony");
            if (!i.isValid() || i.toInt() < indeks)
                break;
            --poz;
        }
        m_strony->insertTab(poz, w, tytul);
    };
    m_stronaKomunikator = new TStronaWynikowROgol(
            QStringLiteral("ePodsRQ1"), m_raport->KolejnoscKomunikator,
            [this](int rodzaj, int wiersz, TKomorkaDruku &k) {
                // EksportCSV is read at each call, so the cells change their form as soon as
                // BitBtn3Click switches the flag, without a new Pokaz.
                EV_ROgol_Komunikaty::KomorkaKomunikator(rodzaj, wiersz,
                                                        m_raport->WierszeKomunikatora,
                                                        m_raport->EksportCSV, k);
            },
            [this] { return m_raport->UlozKolumnyKomunikator(); },
            [this] { return std::max<int>(1, int(m_raport->WierszeKomunikatora.size())); },
            m_strony);
    // the status column on its teal gradient, the text 1 pixel from the left, 4 from the top
    m_stronaKomunikator->UstawRysowanie(0, [](QPainter *g, const QRect &r, int,
                                              const TKomorkaDruku &k) {
        QLinearGradient gr(r.topLeft(), r.bottomLeft());
        gr.setColorAt(0, velmo::toQColor(EV_ROgol_Komunikaty::kGradientGora));
        gr.setColorAt(1, velmo::toQColor(EV_ROgol_Komunikaty::kGradientDol));
        g->fillRect(r, gr);
        g->setPen(Qt::white);
        g->drawText(r.adjusted(1, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, k.Tekst);
    });
    wstawStrone(m_stronaKomunikator, 6, QStringLiteral("Komunikator"));
    m_stronaKierowca = new TStronaDlaKierowcy(m_raport->LinieDlaKierowcy, m_strony);
    wstawStrone(m_stronaKierowca, 7, QStringLiteral("Dla kierowcy"));
    m_stronaKorytarze = new TStronaWynikowROgol(
            QStringLiteral("eKorytarze"), m_raport->KolejnoscKorytarze,
            [this](int rodzaj, int wiersz, TKomorkaDruku &k) {
                EV_ROgol_Korytarze::KomorkaKorytarze(rodzaj, wiersz, m_raport->PrzejazdyKorytarzami, k);
            },
            [this] { return m_raport->UlozKolumnyKorytarze(); },
            [this] { return std::max<int>(1, int(m_raport->PrzejazdyKorytarzami.size())); },
            m_strony);
    m_stronaKorytarze->Rozciagany = EV_ROgol_Korytarze::kKolumnaUwag;
    m_stronaKorytarze->PodwojneKlikniecie = [this](int wiersz) {
        // The callback brings only the row, so the column is taken from the grid's current cell.
        // Rodzaj then turns the position into a kind, because the user may have dragged the
        // columns and a position alone says nothing about the content.
        const int kolumna = m_stronaKorytarze->Siatka()->table()->currentIndex().column();
        eKorytarzeDblClick(wiersz, m_stronaKorytarze->Rodzaj(kolumna));
    };
    wstawStrone(m_stronaKorytarze, 8, QStringLiteral("Korytarze"));
    m_stronaKomponenty = new TStronaWynikowROgol(
            QStringLiteral("eKomponenty"), m_raport->KolejnoscKomponenty,
            [this](int rodzaj, int wiersz, TKomorkaDruku &k) {
                EV_ROgol_Komponenty::KomorkaKomponenty(rodzaj, wiersz, m_raport->PracaKomponentow, k);
            },
            [this] { return m_raport->UlozKolumnyKomponenty(); },
            [this] { return std::max<int>(1, int(m_raport->PracaKomponentow.size())); },
            m_strony);
    m_stronaKomponenty->Rozciagany = TStronaWynikowROgol::kRozciagnijPierwsza;
    wstawStrone(m_stronaKomponenty, 10, QStringLiteral("Komponenty"));
    // The note editor is a function member, which eKorytarzeDblClick calls for a double click on
    // the notes column. An answer without a value means the note stays as it is.
    EdytujUwageKorytarza = [this](const TUwagaKorytarza &u) {
        return EdytujUwageWiersza(this, EV_ROgol_Korytarze::kRodzajUwag, u);
    };
    // "Sumy" and "Obszary"
    m_stronaSumy = new TStronaSumROgol(*m_raport, m_strony);
    m_stronaSumy->PoZmianieGrupowania = [this] { cbPSObszaryClick(); };
    wstawStrone(m_stronaSumy, 4, QStringLiteral("Sumy"));
    m_stronaObszary = new TStronaObszarowROgol(*m_raport, m_strony);
    // The lambda looks PokazDialog up at the time of the call. That matters here, since
    // PokazDialog receives its own function only further down.
    m_stronaObszary->PokazDialog = [this](QDialog &d) { return PokazDialog(d); };
    wstawStrone(m_stronaObszary, 5, QStringLiteral("Obszary"));
    m_raport->NazwaKraju = [this](int kod) { return m_cacheGeo.NazwaKraju(kod); };
    // the chooser's entries show and hide the sums' columns too
    connect(m_stronaPods, &TStronaPodsumowania::wierszePodsumowaniaZmienione, m_stronaSumy,
            &TStronaSumROgol::Pokaz);

    connect(m_wyznacz, &QPushButton::clicked, this, &TOEV_RaportOgolny::bWyznaczClick);
    // a new search text starts from the top and goes to its first hit; every matching event
    // cell shows its mark as the text is typed
    connect(m_szukaj, &QComboBox::editTextChanged, this, [this] {
        m_pozycjaSzukania = 0;
        SzukajWSzczegolach(false);
        m_ekran->table()->viewport()->update();
    });
    connect(m_wGore, &QPushButton::clicked, this, [this] { SzukajWSzczegolach(true); });
    connect(m_wDol, &QPushButton::clicked, this, [this] { SzukajWSzczegolach(false); });

    // The view's index is mapped to the model first, as EkranDblClick uses its row to address
    // Wiersze.Widoczne and its column as a column kind.
    connect(m_ekran->table(), &QTableView::doubleClicked, this,
            [this](const QModelIndex &idx) { EkranDblClick(m_ekran->proxy()->mapToSource(idx)); });

    // the menu of the page control and of the summary grid: "Zapisz raport jako trasę", and
    // "Dodaj do autoraportów", which is reached on the areas page only (hidden at every showing)
    m_popup2 = new QMenu(this);
    m_popup2->setObjectName(QStringLiteral("PopupMenu2"));
    m_popup2->addAction(QStringLiteral("Zapisz raport jako trasę"), this,
                        &TOEV_RaportOgolny::Zapiszraportjakotras1Click)
            ->setObjectName(QStringLiteral("Zapiszraportjakotras1"));
    m_dodajDoAutoraportow = m_popup2->addAction(QStringLiteral("Dodaj do autoraportów"), this,
                                                &TOEV_RaportOgolny::Dodajdoautoraportw1Click);
    m_dodajDoAutoraportow->setObjectName(QStringLiteral("Dodajdoautoraportw1"));
    dodajPoleceniaTras();
    m_strony->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_strony->tabBar(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup2->popup(m_strony->tabBar()->mapToGlobal(at)); });
    m_podsOg->contextMenu()->addSeparator();
    // The menus share the same action objects, so when showEvent hides m_dodajDoAutoraportow it
    // disappears from each of them. The list is taken as it is now: an action added to m_popup2
    // later would not appear in the grids' menus.
    m_podsOg->contextMenu()->addActions(m_popup2->actions());
    m_stronaSumy->ePodsSzczeg()->Siatka()->contextMenu()->addSeparator();
    m_stronaSumy->ePodsSzczeg()->Siatka()->contextMenu()->addActions(m_popup2->actions());
    // the areas grid's own "Dodaj do autoraportów"
    m_stronaObszary->ePobytyObs()->Siatka()->contextMenu()->addAction(
            QStringLiteral("Dodaj do autoraportów"), this,
            &TOEV_RaportOgolny::Dodajdoautoraportw1Click);

    // the vehicle picker in the one-vehicle mode, none left out of its list
    WybierzPojazd = []() -> std::int32_t {
        if (!OWyborPojazdow2)
            return -1;
        return velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    };
    PokazDialog = [](QDialog &d) {
        return d.exec();
    };

    // the input names of the rows are read again when another window asked for it
    m_tiAsyn = new QTimer(this);
    m_tiAsyn->setObjectName(QStringLiteral("TiAsyn"));
    m_tiAsyn->setInterval(1000);
    connect(m_tiAsyn, &QTimer::timeout, this, &TOEV_RaportOgolny::TiAsynTimer);
    m_tiAsyn->start();

    // the period: Monday of this week from midnight to the end of today
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()), velmo::today() + TPolaOkresu::kKoniecDnia);
    pokazPrzyciskLokalizacji();
    // the pages open on "Podsumowanie"
    m_strony->setCurrentWidget(m_stronaPods);
}

TOEV_RaportOgolny::~TOEV_RaportOgolny()
{
    // the resolver's worker ends before the rows go; the grid stops reading the order list first
    m_watekAdresow->ZatrzymajICzekaj();
    // the grid's header and scroll bar outlive this part of the window while it goes
    m_ekran->table()->horizontalHeader()->disconnect(this);
    m_ekran->table()->horizontalScrollBar()->disconnect(this);
    // The order list and the options behind the visibility rule are members too and go before the
    // grid does, so the grid must let go of both now.
    m_ekran->setColumnOrder(nullptr);
    m_ekran->setVisibilityRule({});
    // The global pointer is cleared only if it names this window. registerOperationReportWindow
    // then creates a new one at the next request instead of returning a dangling pointer.
    if (ORaportOgolny == this)
        ORaportOgolny = nullptr;
}

// Sets the vehicle and the text that names it, without starting a run or clearing the pages. Any
// negative id becomes -1, meaning no vehicle. The name comes from the vehicle source, failing that
// from the event cache, and if both give nothing the id itself is shown. A name "Bus" with
// registration "XY 12" reads "Bus (XY 12)"; if the two are equal the name stands alone.
void TOEV_RaportOgolny::UstawPojazd(std::int32_t id)
{
    m_idPojazdu = id >= 0 ? id : -1;
    QString tekst;
    if (m_idPojazdu >= 0) {
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(m_idPojazdu)) {
            tekst = p->Nazwa;
            if (!p->Rejestracja.isEmpty() && p->Rejestracja != p->Nazwa)
                tekst += QStringLiteral(" (") + p->Rejestracja + QLatin1Char(')');
        } else if (OCacheDanychB) {
            tekst = OCacheDanychB->NazwaPojazdu(m_idPojazdu);
        }
        if (tekst.isEmpty())
            tekst = QString::number(m_idPojazdu);
    }
    m_pojazd->setText(tekst.isEmpty() ? QStringLiteral("Wybierz pojazd") : tekst);
    // Puts the start of a long name in view, where the field would otherwise show its end.
    m_pojazd->setCursorPosition(0);
}

// The date and time fields belong to m_okres, and the four pointers are shortcuts to them. The
// fields go into the given layout at once, so the place of this call in the constructor decides
// where they stand on the bar.
void TOEV_RaportOgolny::zbudujDatyOkresu(QWidget *parent, QHBoxLayout *lay)
{
    m_okres = new TPolaOkresu(parent, lay);
    m_odD = m_okres->OdD;
    m_odT = m_okres->OdT;
    m_doD = m_okres->DoD;
    m_doT = m_okres->DoT;
}

void TOEV_RaportOgolny::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_okres->UstawOkres(od, doKonca);
}

TDateTime TOEV_RaportOgolny::Od() const
{
    return m_okres->Od();
}

TDateTime TOEV_RaportOgolny::Do() const
{
    return m_okres->Do();
}

void TOEV_RaportOgolny::UstawPrzelicz(bool on)
{
    m_przelicz->setChecked(on);
}

EV_RaportOgolny::TPolaWyboru TOEV_RaportOgolny::polaWyboru() const
{
    return m_polaPrzeliczenia->Pola();
}

void TOEV_RaportOgolny::ustawPolaWyboru(const EV_RaportOgolny::TPolaWyboru &p)
{
    m_polaPrzeliczenia->UstawPola(p);
}

bool TOEV_RaportOgolny::bezCacheMetadanych()
{
    return oglowny && oglowny->OpcjeZaaw.BrakCacheEV();
}

// Asks the event cache first and the vehicle source second, with 0 standing for "not known". The
// result can still be 0, for instance when no vehicle is chosen.
std::int32_t TOEV_RaportOgolny::snPojazdu() const
{
    std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(m_idPojazdu) : 0;
    if (sn == 0 && m_idPojazdu >= 0) {
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(m_idPojazdu))
            sn = p->SN;
    }
    return sn;
}

// Switches the window between busy and idle. The disabled "Wyznacz" button is more than a look:
// commands, the export entries and the timer test m_wyznacz->isEnabled() before they touch the
// report. Code that blocks must therefore unblock on each way out, or the window stays shut to its
// commands.
void TOEV_RaportOgolny::BlokujPrzyciski(bool blokuj)
{
    m_wyznacz->setEnabled(!blokuj);
    m_przelicz->setEnabled(!blokuj);
}

// A run started this way is not a run of a saved route, so the route's name is dropped from the
// title. WczytajTrase calls wyznacz(true) to keep it.
void TOEV_RaportOgolny::bWyznaczClick()
{
    wyznacz(false);
}

// First half of a run: marks the window busy, builds the request from the controls and hands it to
// the download queue. The method returns without results; the second half is PoPobraniuZdarzen,
// called when the download is over. A call while a run is on its way does nothing.
void TOEV_RaportOgolny::wyznacz(bool zTrasy)
{
    if (!m_wyznacz->isEnabled())
        return; // a request is on its way
    if (!zTrasy)
        m_tytulTrasy.clear();
    m_sn = snPojazdu();
    BlokujPrzyciski(true);
    const bool nieprzeliczaj = oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby();
    // The validations come in the run; a request for no vehicle asks the queue for nothing.
    // A run from the archive reads no cache, so nothing is downloaded for it either.
    const bool bezPobrania
            = m_zArchiwum || !EV_RaportOgolny::SprawdzWybor(m_idPojazdu, Od(), Do()).isEmpty();
    const EV_RaportOgolny::TZadanie z = EV_RaportOgolny::ZbudujZadanie(
            m_sn, Od(), EV_RaportOgolny::KoniecNieWPrzyszlosci(Do(), velmo::now()),
            m_przelicz->isChecked(), nieprzeliczaj);
    // The tick has already gone into the request above. It is taken off after that, so that it
    // counts for this request and not for the next one too.
    m_przelicz->setChecked(false);
    m_stan->setText(QStringLiteral("Pobieranie zdarzeń..."));
    // The window can be deleted while the download is going. The guarded pointer turns null then,
    // and the late callback does nothing.
    QPointer<TOEV_RaportOgolny> self(this);
    auto poPobraniu = [self] {
        if (self)
            self->PoPobraniuZdarzen();
    };
    EV_RaportOgolny::ZlecPobranie(z, this, poPobraniu, bezPobrania);
}

// Called by the computation at each stage; shows it on the window's bar and on the window bar's
// gauge. User input is left out of the event processing, so no click can start a command in the
// middle of a run. Timers and queued calls are still delivered, which is why TiAsynTimer and
// PoPobraniuZdarzen check for a run themselves.
void TOEV_RaportOgolny::pokazPostep(int etap)
{
    m_postep->setValue(etap);
    if (OOGlowneVL)
        OOGlowneVL->UstawPostepOkna(kRodzajOkna, EV_RaportOgolny::LiczbaEtapow, etap);
    // keep the window painting between the stages of a long month
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Second half of a run. It stops the old address lookup, loads the settings, fits the boxes and
// the period to the rules, checks the choice, computes, and then fills the details grid before the
// other pages. The window is released twice: before the check, so that a refused choice leaves it
// usable, and at the end, before a forced second run.
void TOEV_RaportOgolny::PoPobraniuZdarzen()
{
    // Another completion can arrive while this method waits for the limits or processes events
    // between stages. It is dropped, since letting it in would replace the rows under the
    // computation.
    if (m_trwa)
        return;
    m_pustyRaport = false;
    BlokujPrzyciski(false);
    m_stan->clear();
    m_stronaPods->UstawListaAktywna(0);
    // the addresses of a lookup still going belong to rows this run replaces; the worker ends
    // with the request it is on, so that the run's own lookup can start
    m_watekAdresow->ZatrzymajICzekaj();

    // the vehicle's settings, the corridors and the limits (the limits' request waits in a local
    // event loop: nothing may start another request or run meanwhile, and the vehicle and the
    // period stay those whose limits are asked for)
    m_sn = snPojazdu();
    m_trwa = true;
    BlokujPrzyciski(true);
    // The vehicle and the period fields stand on this panel. Disabling the whole of it keeps them
    // unchanged during the wait, which the two buttons blocked above would not do.
    m_wybor->setEnabled(false);
    m_raport->PrzygotujRun(m_idPojazdu, m_sn);
    m_wybor->setEnabled(true);
    // Released before the choice is checked, because the return after an error message has no
    // release of its own.
    BlokujPrzyciski(false);
    m_trwa = false;
    // The boxes are read into a plain record, adjusted by the run's rule and written back, so that
    // the window shows the settings the run really uses. The same round is made again further down
    // with the final period.
    EV_RaportOgolny::TPolaWyboru pola = polaWyboru();
    EV_RaportOgolny::NaPoczatkuRunu(pola);
    ustawPolaWyboru(pola);

    const TDateTime teraz = velmo::now();
    // An end in the future is moved to the present: a period up to midnight tonight, run at 14:10,
    // ends at 14:10. A period that is already over stays as it is.
    if (teraz < Do())
        UstawOkres(Od(), teraz);

    // a run from the archive needs no vehicle and no period of the controls
    const QString blad
            = m_zArchiwum ? QString() : EV_RaportOgolny::SprawdzWybor(m_idPojazdu, Od(), Do());
    if (!blad.isEmpty()) {
        Robocze::KomunikatOkna(0, 0, blad, QStringLiteral("Uwaga"));
        return;
    }
    pola = polaWyboru();
    EV_RaportOgolny::StartDzisiaj(pola, Od(), teraz);
    ustawPolaWyboru(pola);

    m_sn = snPojazdu();
    m_trwa = true;
    BlokujPrzyciski(true);
    setWindowTitle(QStringLiteral("Szybki raport eksploatacji") + m_tytulTrasy);
    // The model keeps bare pointers to the rows that Oblicz is about to replace. It must be empty
    // before the first stage, because pokazPostep lets the grid paint in between.
    m_modelSzczegolow->clear();
    m_stronaPods->Pokaz(true);
    m_pozycjaSzukania = 0;
    Robocze::KursorCzekaj();
    m_postep->setValue(0);
    m_postep->show();

    EV_RaportOgolny::TParametryRun p;
    p.IdPojazdu = m_idPojazdu;
    p.SN = m_sn;
    p.Od = Od();
    p.Do = Do();
    p.Przelicz = m_przelicz->isChecked();
    p.Automatycznie = m_autoPrzelicz->isChecked();
    p.BezCacheMetadanych = bezCacheMetadanych();
    p.ZArchiwum = m_zArchiwum;
    p.NiePrzeliczajOstatniejDoby = oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby();
    pola = polaWyboru();
    // The record gets a pointer to a local variable. This holds because Oblicz finishes before the
    // method goes on, and the record is not kept afterwards.
    p.Pola = &pola;
    p.Postep = [this](int etap) { pokazPostep(etap); };
    p.Ikona = [](std::int32_t id) {
        // Without the icon manager an empty image is given, so the rows can be built all the same.
        return OZarzadzanieIkonami ? OZarzadzanieIkonami->Ikona(id) : QImage();
    };
    m_raport->Oblicz(p);
    // the next "Wyznacz" reads the event cache again
    m_zArchiwum = false;
    // a failed run clears the recompute boxes too
    pola.Przelicz = pola.Automatycznie = pola.ZSerwera = false;
    ustawPolaWyboru(pola);
    // The computation may have moved the end of the period. The controls must follow before
    // KontekstKomorek is called, since it reads the end of the period from them.
    if (p.KoniecZmieniony)
        UstawOkres(Od(), p.Do);

    // No addresses have been asked for with the new rows yet. The street passages check this flag
    // and start a lookup first when it is down.
    m_lokalizacjeWyznaczone = false;
    std::vector<WierszPtr> widoczne(m_raport->Wiersze.Widoczne.begin(),
                                    m_raport->Wiersze.Widoczne.end());
    m_modelSzczegolow->setRows(std::move(widoczne), KontekstKomorek());
    // the addresses are as ready as they will be unless a lookup starts now (it clears the flag
    // and its end sets it again): a run without one must not leave the flag of an earlier state
    m_lokalizacjeGotowe = true;
    // The lookup starts by itself if either the global setting or the report's own option asks for
    // it. Otherwise it waits for the location button.
    if ((oglowny && oglowny->OpcjeZaaw.FastAdr())
        || m_raport->Opcje.Rekord.przelacznik(TRekOpcjeROgol::AutoAdres))
        WyznaczLokalizacje();
    // the driver statement is made once per run; a summary of a selection leaves it
    m_raport->WypelnijDlaKierowcy(m_pojazd->text(), Od(), Do());
    wypelnijPodsumowanie();
    OdswiezWidoki();
    // the default widths are for the grid's small font: the texts of the run decide, but the
    // event column keeps room for the search box over its header
    m_ekran->fitColumns(-1);
    {
        QHeaderView *h = m_ekran->table()->horizontalHeader();
        const int zdarzenie = EV_ROgol_Szczegoly::Zdarzenie;
        // The constant comes to 186 pixels. A fitted width of 120 is raised to 186 and a width of
        // 240 stays, so the search box and both buttons fit over the column.
        if (zdarzenie < h->count() && !h->isSectionHidden(zdarzenie))
            h->resizeSection(zdarzenie, std::max(h->sectionSize(zdarzenie), kSzerokoscPodSzukanie));
    }
    UlozPoleWyszukiwania();

    Robocze::KursorDomyslny();
    m_postep->hide();
    if (OOGlowneVL)
        OOGlowneVL->UstawPostepOkna(kRodzajOkna, 0, 0);
    WypelnijListeSzukania();
    m_trwa = false;
    // Must come before the forced run below: wyznacz returns at once while the button is disabled.
    BlokujPrzyciski(false);
    m_zakonczono = true;
    m_stan->setText(QStringLiteral("Wierszy: %1").arg(m_raport->Wiersze.Widoczne.size()));
    show();
    activateWindow();
    if (!p.ArchiwumOdczytane)
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można odczytać pliku z danymi trasy"),
                               QStringLiteral("Błąd"));
    // The computation can ask for a second run with recomputing. It is started as the user would
    // start it, with the box ticked, and only after this run has shown its results and released
    // the window.
    if (p.WymusDopasowanie) {
        m_przelicz->setChecked(true);
        bWyznaczClick();
    }
}

// Refills the pages beside the details grid from what m_raport holds now. It is shared by a
// finished run, by the clearing of the pages and by the summary of a selection. The foreign data
// flag is set before the summary page is shown, and an empty report never sets it.
void TOEV_RaportOgolny::wypelnijPodsumowanie()
{
    m_stronaPods->UstawDaneZZagranicy(!m_pustyRaport && m_raport->Zagranica);
    m_stronaPods->Pokaz(m_pustyRaport);
    m_stronaDzienne->Pokaz();
    m_stronaOkresowe->Pokaz();
    m_stronaKomunikator->Pokaz();
    m_stronaKorytarze->Pokaz();
    m_stronaKomponenty->Pokaz();
    m_stronaKierowca->Pokaz();
    m_stronaSumy->Pokaz();
    m_stronaObszary->Pokaz();
}

void TOEV_RaportOgolny::eKorytarzeDblClick(int wiersz, int rodzaj)
{
    EV_ROgol_Korytarze::TRekPrzejazdKorytarza *p
            = EV_ROgol_Korytarze::PrzejazdWiersza(m_raport->PrzejazdyKorytarzami, wiersz);
    // The grid shows one row even when there are no passages, so a double click can hit a row with
    // nothing behind it.
    if (!p)
        return;
    if (rodzaj == EV_ROgol_Korytarze::kKolumnaUwag) {
        if (!EdytujUwageKorytarza)
            return;
        // The editor starts from the note's present text and colours. If it is closed without a
        // result, neither the file nor the page is touched.
        const std::optional<TUwagaKorytarza> u
                = EdytujUwageKorytarza({p->Uwaga, p->KolorUwagi, p->TloUwagi});
        if (!u)
            return;
        if (!m_raport->ZapiszUwageKorytarza(wiersz, u->Tekst, u->Napis, u->Tlo))
            Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można zapisać uwagi"),
                                   QStringLiteral("Błąd"));
        // Shown again also after a failed save, so that the page displays what the report holds
        // and not what was typed.
        m_stronaKorytarze->Pokaz();
        return;
    }
    // Function 12 decides whether the map may be opened, here as well as on the daily page and in
    // the summary's list.
    if (velmo::CzyFunkcjaAktywna(12))
        PokazRaportMapy(p->Czas, p->Wyjazd);
}

void TOEV_RaportOgolny::cbPSObszaryClick()
{
    // the groups follow the boxes only through a new computation, as "Wyznacz" does it
    if (m_idPojazdu >= 0)
        bWyznaczClick();
}

void TOEV_RaportOgolny::ePodsDDblClick(int wiersz)
{
    if (!velmo::CzyFunkcjaAktywna(12))
        return;
    TDateTime od = 0, doKonca = 0;
    // Fills the two times and returns false for a row without a period, in which case no map is
    // opened.
    if (!EV_ROgol_Dzienne::OkresWiersza(m_raport->PodsumowaniaDzienne, wiersz, Od(), Do(), od,
                                        doKonca))
        return;
    PokazRaportMapy(od, doKonca);
}

std::vector<TWierszPodsumowania> TOEV_RaportOgolny::WierszePodsumowania() const
{
    std::vector<TWierszPodsumowania> rows;
    for (auto &[nazwa, wartosc] : m_stronaPods->WierszeWidoczne())
        rows.push_back({std::move(nazwa), std::move(wartosc)});
    return rows;
}

// Only repaints. The cells are fetched through callbacks and the grids are not told when the data
// behind them changes, so a change of values needs this call. A change in the number of rows or
// columns needs Pokaz or setRows instead.
void TOEV_RaportOgolny::OdswiezWidoki()
{
    m_ekran->table()->viewport()->update();
    m_podsOg->table()->viewport()->update();
    m_stronaDzienne->Siatka()->table()->viewport()->update();
    m_stronaOkresowe->Siatka()->table()->viewport()->update();
    m_stronaSumy->ePodsSzczeg()->Siatka()->table()->viewport()->update();
    m_stronaObszary->ePobytyObs()->Siatka()->table()->viewport()->update();
}

void TOEV_RaportOgolny::WypelnijListeSzukania()
{
    m_szukaj->clear();
    m_szukaj->clearEditText();
    // the texts of the event column; nothing while that column is not shown
    if (!m_ekran->isColumnShown(EV_ROgol_Szczegoly::Zdarzenie))
        return;
    const EV_ROgol_Szczegoly::TKontekstKomorek k = KontekstKomorek();
    QStringList teksty;
    for (const TRekWierszSzczegolow *w : m_raport->Wiersze.Widoczne) {
        const QString t = EV_ROgol_Szczegoly::TekstZdarzenia(*w, k);
        if (!t.isEmpty())
            teksty << t;
    }
    // Sorting puts the texts in alphabetical order for the list, and each repeated text is then
    // kept once: Stop, Start, Stop gives Start, Stop.
    teksty.sort();
    teksty.removeDuplicates();
    m_szukaj->addItems(teksty);
    // Filling an empty combo box selects its first entry, which would put that text into the
    // search field. Taking the selection away leaves the field blank.
    m_szukaj->setCurrentIndex(-1);
}

// Moves to the next matching row above or below the last hit. KrokSzukania walks the row numbers
// and calls the test for each; the result is compared with the old position, so that a search
// without a new hit leaves the current cell alone. The texts come from the same function as the
// entries of the search list.
void TOEV_RaportOgolny::SzukajWSzczegolach(bool wGore)
{
    // Rows count from 1 as the grid's rows under its header do. The search works on the event
    // column; nothing while it is not shown.
    if (!m_ekran->isColumnShown(EV_ROgol_Szczegoly::Zdarzenie))
        return;
    const QString szukany = m_szukaj->currentText();
    const auto &rows = m_modelSzczegolow->rows();
    const EV_ROgol_Szczegoly::TKontekstKomorek k = m_modelSzczegolow->kontekst();
    const int n = static_cast<int>(rows.size());
    const int znaleziony = EV_ROgol_Ramka::KrokSzukania(m_pozycjaSzukania, wGore, n, [&](int r) {
        return EV_ROgol_Ramka::PasujeDoWyszukiwania(
                EV_ROgol_Szczegoly::TekstZdarzenia(*rows[static_cast<size_t>(r - 1)], k), szukany);
    });
    if (znaleziony == m_pozycjaSzukania || znaleziony < 1)
        return;
    m_pozycjaSzukania = znaleziony;
    // Search rows count from 1 and model rows from 0, so hit 5 is model row 4. The index then goes
    // through the proxy, because the table understands only the proxy's indexes.
    const QModelIndex src = m_modelSzczegolow->index(znaleziony - 1, 0);
    const QModelIndex idx = m_ekran->proxy()->mapFromSource(src);
    m_ekran->table()->setCurrentIndex(idx);
    m_ekran->table()->scrollTo(idx);
}

// Collects what the detail cells need besides their row. Most of it is a copy made now, so after a
// change of period, vehicle or options the model needs a new context through setRows. The country
// name function captures this, so the context must not outlive the window.
EV_ROgol_Szczegoly::TKontekstKomorek TOEV_RaportOgolny::KontekstKomorek() const
{
    EV_ROgol_Szczegoly::TKontekstKomorek k;
    k.ZrodloLicznika = m_raport->Opcje.ZrodloLicznika();
    k.LicznikNiepelny = m_raport->LicznikNiepelny;
    k.KoniecOkresu = Do();
    k.IdPojazdu = m_idPojazdu;
    k.NazwaKraju = [this](int kod) {
        return m_cacheGeo.NazwaKraju(kod);
    };
    return k;
}

void TOEV_RaportOgolny::EksportujOpcje(TOBXML_OpcjeExpImp &tabela) const
{
    OpcjeExpImp_Konwersja::KolejnosciROgol kolejnosci;
    kolejnosci.szczegoly = m_kolejnoscSzczegolow.get();
    // the orders the window holds now (a template read may have changed them since their files)
    kolejnosci.okresowe = &m_raport->KolejnoscOkresowe;
    kolejnosci.dzienne = &m_raport->KolejnoscDzienne;
    OpcjeExpImp_Konwersja::EksportujRaportOgolny(m_raport->Opcje.Rekord, m_raport->WyborKolumn,
                                                 kolejnosci, tabela);
}

int TOEV_RaportOgolny::ZapiszUstawieniaDoFolderu(const QString &folder) const
{
    return EV_ROgol_Szablony::ZapiszUstawieniaDoFolderu(folder);
}

void TOEV_RaportOgolny::BitBtn8Click()
{
    if (m_wyznacz->isEnabled())
        velmo::zapiszSzablonOpcji(this, IdOpcji::RaportEksploatacji,
                                  [this](velmo::OptionTemplates &s) { return ZapiszJakoSzablon(s); });
}

void TOEV_RaportOgolny::BitBtn9Click()
{
    if (m_wyznacz->isEnabled())
        velmo::odczytajSzablonOpcji(this, IdOpcji::RaportEksploatacji,
                                    [this](velmo::OptionTemplates &s) { ZastosujSzablon(s); });
}

bool TOEV_RaportOgolny::ZapiszJakoSzablon(velmo::OptionTemplates &szablony)
{
    EV_ROgol_Szablony::ZapiszDoSzablonu(szablony, *m_raport, *m_kolejnoscSzczegolow);
    return szablony.ZapiszSzablon();
}

// Takes the settings of a template into use. The columns are laid out from them first, then a run
// is started, since the settings can change the results and not just the look. The error message
// does not end the method: the window goes on with the settings m_raport holds at that point.
void TOEV_RaportOgolny::ZastosujSzablon(velmo::OptionTemplates &szablony)
{
    if (!EV_ROgol_Szablony::WczytajZSzablonu(szablony, *m_raport, *m_kolejnoscSzczegolow))
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać ustawień szablonu."),
                           QStringLiteral("Błąd"));
    UkladKolumnSzczegolow();
    OdswiezWidoki();
    UlozPoleWyszukiwania();
    pokazPrzyciskLokalizacji();
    bWyznaczClick();
    // at once, without waiting for the run: the pages' layouts and the summary's rows
    m_stronaDzienne->Pokaz();
    m_stronaOkresowe->Pokaz();
    // Rows are built only for a report with data; after WyczyscStrony the page is simply shown as
    // empty.
    if (!m_pustyRaport)
        m_raport->BudujWierszePodsumowania();
    m_stronaPods->Pokaz(m_pustyRaport);
    OdswiezWidoki();
}

void TOEV_RaportOgolny::UkladKolumnSzczegolow()
{
    m_ekran->applyLayout();
}

// Starts the address lookup by hand. Addresses that are known already appear with the redraw here;
// those the worker finds later are brought in by PoWyznaczeniuLokalizacji.
void TOEV_RaportOgolny::Button3Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    WyznaczLokalizacje();
    OdswiezWidoki();
    // the summary's event list of its current kind takes the places it has now
    m_stronaPods->PrzebudujListe();
}

// Gives the details row under the grid's current cell, or null when there is none. The view's row
// is mapped to the model before it is used as an index, and its range is checked. The pointer
// belongs to the present set of rows and must not be kept past the next change of that set.
const TRekWierszSzczegolow *TOEV_RaportOgolny::BiezacyWiersz() const
{
    const QModelIndex idx = m_ekran->table()->currentIndex();
    if (!idx.isValid())
        return nullptr;
    const int row = m_ekran->proxy()->mapToSource(idx).row();
    const auto &rows = m_modelSzczegolow->rows();
    return row >= 0 && row < int(rows.size()) ? rows[std::size_t(row)] : nullptr;
}

void TOEV_RaportOgolny::Wyznaczprzejazdyulicamiwtymokresie1Click()
{
    const TRekWierszSzczegolow *w = BiezacyWiersz();
    // The conditions of the menu entry are tested again, because its state was set when the menu
    // opened and can be out of date by now.
    if (!w || w->CzasKonca <= 0 || !m_wyznacz->isEnabled()
        || !EV_ROgol_Przejazdy::DekoderDostepny())
        return;
    // Both times are copied out while the row is certain to be there. The steps below replace the
    // rows, and w must not be used after that.
    const TDateTime koniec = w->CzasKonca, start = w->Czas;
    if (!m_lokalizacjeWyznaczone)
        Button3Click();
    // the rows change: the grid lets go of them first
    m_modelSzczegolow->clear();
    EV_ROgol_Przejazdy::WyznaczPrzejazdyUlicami(m_raport->Wiersze, m_idPojazdu, koniec, start);
    // The visible rows are chosen by whole days: a period from 45000.25 to 45002.9 is passed on as
    // 45000 to 45002. They have to be chosen again because the rows have changed.
    m_raport->Wiersze.WybierzWidoczneWiersze(std::floor(Od()), std::floor(Do()));
    std::vector<WierszPtr> widoczne(m_raport->Wiersze.Widoczne.begin(),
                                    m_raport->Wiersze.Widoczne.end());
    m_modelSzczegolow->setRows(std::move(widoczne), KontekstKomorek());
    OdswiezWidoki();
}

// Starts the lookup of addresses for the report's rows and returns while the worker may still be
// going. Two flags describe it: m_lokalizacjeWyznaczone says that a lookup was asked for with
// these rows, m_lokalizacjeGotowe that none is outstanding. The callback holds a guarded pointer,
// as the window may be gone when the worker ends.
void TOEV_RaportOgolny::WyznaczLokalizacje()
{
    QPointer<TOEV_RaportOgolny> self(this);
    EV_ROgol_Lokalizacje::WyznaczLokalizacje(
            m_raport->Wiersze, *m_watekAdresow, m_raport->Opcje.Rekord, m_cacheGeo,
            [self] {
                if (self)
                    self->PoWyznaczeniuLokalizacji();
            },
            m_lokalizacjeGotowe);
    // the refuelling rows may have their addresses already
    m_modelSzczegolow->odswiez();
    m_lokalizacjeWyznaczone = true;
}

// Runs when the worker is done and puts its addresses into the rows. The grids and the event list
// are refreshed only if something was taken over, while the ready flag is raised in either case,
// because the lookup has ended.
void TOEV_RaportOgolny::PoWyznaczeniuLokalizacji()
{
    if (EV_ROgol_Lokalizacje::PrzyjmijAdresy(m_raport->Wiersze, *m_watekAdresow)) {
        m_modelSzczegolow->odswiez();
        OdswiezWidoki();
        // the list copied the places when it was built: built again, it shows the addresses
        m_stronaPods->PrzebudujListe();
    }
    m_lokalizacjeGotowe = true;
}

// --- the outputs -------------------------------------------------------------------------------

int TOEV_RaportOgolny::AktywnaStrona() const
{
    // The Eco page has no tab here. The flag stands for it during an unattended export and goes
    // before whatever tab is showing.
    if (m_stronaEco)
        return EV_ROgol_Eksport::StronaEco;
    QWidget *w = m_strony->currentWidget();
    if (!w)
        return EV_ROgol_Eksport::StronaSzczegoly;
    // Position and page number differ: "Komponenty" is the tenth tab, at position 9, but its page
    // number is 10. The number stored by wstawStrone is therefore preferred to the position.
    const QVariant i = w->property("IndeksStrony");
    // the first four pages stand at their own index
    return i.isValid() ? i.toInt() : m_strony->currentIndex();
}

// The reverse of AktywnaStrona: finds the tab by its page number and shows it. Choosing Eco only
// sets the flag and leaves the tabs alone. A number that matches no tab changes nothing, so the
// tab shown before stays current.
void TOEV_RaportOgolny::UstawAktywnaStrone(int strona)
{
    m_stronaEco = strona == EV_ROgol_Eksport::StronaEco;
    if (m_stronaEco)
        return;
    for (int i = 0; i < m_strony->count(); ++i) {
        const QVariant v = m_strony->widget(i)->property("IndeksStrony");
        if ((v.isValid() ? v.toInt() : i) == strona) {
            m_strony->setCurrentIndex(i);
            return;
        }
    }
}

namespace {

// Makes an export table from a page's model, using the same cell function as the screen. Column
// order and hidden kinds are thus the same in the file. A null model gives an empty table, which
// also covers the failed cast of the list's model.
EV_ROgol_Eksport::TTabela tabelaModelu(const velmo::grid::TModelFunkcjiKomorek *m)
{
    EV_ROgol_Eksport::TTabela t;
    if (!m)
        return t;
    t.Kolumny = m->LiczbaKolumn();
    t.N = m->LiczbaWierszy();
    t.Komorka = m->Funkcja();
    return t;
}

} // namespace

// Gives the writers one form of table for all pages: a column count, a count of data rows and a
// function for a cell. Row 0 is the header and data rows run from 1 to N. Pages built on a cell
// function pass on their model; the details and two of the summary's tables are put together here.
EV_ROgol_Eksport::TTabela TOEV_RaportOgolny::tabelaEksportu(int strona,
                                                            EV_ROgol_Eksport::Rodzaj rodzaj)
{
    namespace X = EV_ROgol_Eksport;
    namespace K = EV_ROgol_KomorkiPodsumowania;
    X::TTabela t;
    switch (strona) {
    case X::StronaSzczegoly: {
        std::vector<int> kolumny;
        std::vector<int> szerokosci;
        // Goes through the columns as the user sees them and leaves out those the model does not
        // have. The two lists grow together, so an entry and its width share an index. With
        // kolumny {4, 0}, export column 0 prints model column 4 and column 1 prints model column
        // 0.
        for (int id : m_ekran->visibleColumnIds()) {
            const int c = m_modelSzczegolow->columnOf(id);
            if (c < 0)
                continue;
            kolumny.push_back(c);
            szerokosci.push_back(m_ekran->table()->columnWidth(c));
        }
        // Copies the list of row pointers for the lambdas, but not the rows. The table can be used
        // until the rows are replaced, which the idle check in the export commands makes sure of.
        const auto wiersze = m_modelSzczegolow->rows();
        const EV_ROgol_Szczegoly::TKontekstKomorek k = m_modelSzczegolow->kontekst();
        t.Kolumny = int(kolumny.size());
        t.N = int(wiersze.size());
        const auto wiersz = [wiersze](int r) -> const TRekWierszSzczegolow * {
            // Row 1 is the first element. The header row and anything past the end give null, and
            // the header is told apart by the separate r == 0 argument.
            return r >= 1 && r <= int(wiersze.size()) ? wiersze[size_t(r - 1)] : nullptr;
        };
        t.Komorka = [kolumny, wiersz, k](int c, int r, TKomorkaDruku &out) {
            if (c >= 0 && c < int(kolumny.size()))
                out = EV_ROgol_Szczegoly::TekstSzczegolow(kolumny[size_t(c)], wiersz(r), r == 0, k);
        };
        t.KomorkaZaawansowana = [kolumny, szerokosci, wiersz, k](int c, int r,
                                                                 TRekDrukZaawWysw &out) {
            if (c >= 0 && c < int(kolumny.size()))
                EV_ROgol_Szczegoly::KomorkaSzczegolow(kolumny[size_t(c)], wiersz(r), r == 0, k,
                                                      szerokosci[size_t(c)], out);
        };
        return t;
    }
    case X::StronaPodsumowanie: {
        // The summary page holds three tables. The list has a model of its own to pass on, while
        // the inputs and the summary are built from the report's lists of row kinds.
        if (rodzaj == X::Rodzaj::Lista)
            return tabelaModelu(qobject_cast<velmo::grid::TModelFunkcjiKomorek *>(
                    m_stronaPods->eSzczegPods()->model()));
        const K::TKontekstKomorek ctx = m_raport->KontekstKomorek(m_stronaPods->WybranyOkres());
        const bool pusty = m_pustyRaport;
        if (rodzaj == X::Rodzaj::Wejscia) {
            // The list of kinds is copied into the lambda. Row 0 passes kind 0 for the header and
            // row r takes element r - 1. There is no range check, so callers have to stay within 0
            // to N.
            const std::vector<std::int32_t> rodzaje = m_raport->WierszeWejsc.lista();
            t.Kolumny = 4;
            t.N = int(rodzaje.size());
            t.Komorka = [rodzaje, ctx, pusty](int c, int r, TKomorkaDruku &k) {
                K::KomorkaDrukuWejsc(c, r, r == 0 ? 0 : rodzaje[size_t(r - 1)], ctx, pusty, k);
            };
            return t;
        }
        const std::vector<std::int32_t> rodzaje = m_raport->WierszePodsumowania.lista();
        t.Kolumny = 2;
        t.N = int(rodzaje.size());
        const bool zagranica = m_raport->Zagranica;
        // The period's context and both flags are captured by value, so the table shows the state
        // in which it was asked for.
        t.Komorka = [rodzaje, ctx, pusty, zagranica](int c, int r, TKomorkaDruku &k) {
            K::KomorkaDrukuPodsumowania(c, r, r == 0 ? 0 : rodzaje[size_t(r - 1)], ctx, pusty,
                                        zagranica, k);
        };
        return t;
    }
    case X::StronaDzienne: return tabelaModelu(m_stronaDzienne->Model());
    case X::StronaOkresowe: return tabelaModelu(m_stronaOkresowe->Model());
    case X::StronaSumy: return tabelaModelu(m_stronaSumy->ePodsSzczeg()->Model());
    case X::StronaObszary: return tabelaModelu(m_stronaObszary->ePobytyObs()->Model());
    case X::StronaKomunikator: return tabelaModelu(m_stronaKomunikator->Model());
    case X::StronaDlaKierowcy: return tabelaModelu(m_stronaKierowca->Model());
    case X::StronaKorytarze: return tabelaModelu(m_stronaKorytarze->Model());
    case X::StronaKomponenty: return tabelaModelu(m_stronaKomponenty->Model());
    default: return t;
    }
}

// Gathers what a writer needs for its headings and gives it access to the tables. Tables are not
// built here: the writer asks for each one through the function, which calls back into this
// window. The source must therefore be used while the window lives and, for CSV, while EksportCSV
// is set.
EV_ROgol_Eksport::TZrodlo TOEV_RaportOgolny::ZrodloEksportu()
{
    EV_ROgol_Eksport::TZrodlo z;
    z.Pojazd = m_pojazd->text();
    z.Od = Od();
    z.Do = Do();
    // Period 1 is the whole and stored periods begin at 2, so period 2 is element 0. With 3 stored
    // periods the numbers 2 to 4 have names, and any other number leaves the name empty.
    const int okres = m_stronaPods->WybranyOkres();
    if (okres == 1)
        z.NazwaOkresu = QStringLiteral("Całość");
    else if (okres >= 2 && size_t(okres - 2) < m_raport->PodsumowaniaOkresow.size())
        z.NazwaOkresu = m_raport->NazwaOkresu(okres);
    const auto &lista = m_raport->ListaPodsumowania;
    z.RodzajListy = lista.RodzajListy;
    // Only for this kind of list is the code turned into an event name; without the event cache
    // the name stays empty.
    if (lista.RodzajListy == 25)
        z.NazwaKoduListy = OCacheDanychB ? OCacheDanychB->NazwaZdarzenia(lista.KodListy) : QString();
    z.ListaPusta = lista.Pozycje().empty();
    z.Tabela = [this](int strona, EV_ROgol_Eksport::Rodzaj rodzaj, bool) {
        return tabelaEksportu(strona, rodzaj);
    };
    return z;
}

WynikEksportu TOEV_RaportOgolny::BitBtn2Click()
{
    // the outputs read the pages that a run on its way is rebuilding
    if (!m_wyznacz->isEnabled())
        return WynikEksportu::Anulowany;
    return EV_ROgol_Eksport::Pdf(AktywnaStrona(), m_stronaPods->ListaAktywna(), ZrodloEksportu());
}

WynikEksportu TOEV_RaportOgolny::BitBtn3Click()
{
    if (!m_wyznacz->isEnabled())
        return WynikEksportu::Anulowany;
    const int strona = AktywnaStrona();
    // the cells leave their units out for the time of the writing; the driver's statement is
    // made of texts, so it is built once more without them and again with them afterwards
    struct Tryb
    {
        TOEV_RaportOgolny &o;
        bool kierowca;
        Tryb(TOEV_RaportOgolny &okno, bool k)
            : o(okno)
            , kierowca(k)
        {
            // The flag is set before the driver's texts are built, and the table cells read it as
            // they are written.
            o.m_raport->EksportCSV = true;
            if (kierowca)
                o.m_raport->WypelnijDlaKierowcy(o.m_pojazd->text(), o.Od(), o.Do(), true);
        }
        ~Tryb()
        {
            o.m_raport->EksportCSV = false;
            if (kierowca)
                o.m_raport->WypelnijDlaKierowcy(o.m_pojazd->text(), o.Od(), o.Do(), false);
        }
    } tryb(*this, strona == EV_ROgol_Eksport::StronaDlaKierowcy && !m_pustyRaport);
    // The result is worked out before tryb is destroyed, so the whole file is written in CSV mode.
    // The destructor then restores the normal mode, also when the writer throws.
    return EV_ROgol_Eksport::Csv(strona, m_stronaPods->ListaAktywna(), ZrodloEksportu());
}

void TOEV_RaportOgolny::BitBtn4Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    // Uses the same PDF writer as BitBtn2Click but gives it the file name for printing.
    EV_ROgol_Eksport::Pdf(AktywnaStrona(), m_stronaPods->ListaAktywna(), ZrodloEksportu(),
                          TODrukPDF_NW::PlikWydruku());
}

// Common path of the exports made without a user. It chooses the list state and the page, puts the
// target path into the global object and then runs the same command as the export button. On
// return the path is cleared again and the Eco flag dropped. The tab and the list state remain as
// they were set here.
WynikEksportu TOEV_RaportOgolny::eksportNienadzorowany(int strona, bool pdf, bool temperatury,
                                                       const QString &plik)
{
    // a file missing because the run has not finished is a failure, not a report without data
    if (!m_wyznacz->isEnabled()) {
        TraceAutoRP(QStringLiteral("EVRaportOgol: raport w trakcie obliczania, nie zapisano ") + plik);
        return WynikEksportu::Blad;
    }
    if (temperatury) {
        // The temperature report comes from the summary page: the alarm box is ticked and its
        // command run first, and the list is then marked active so that the export takes the list.
        m_stronaPods->cbAlarmyTemp()->setChecked(true);
        m_stronaPods->Button7Click();
    }
    m_stronaPods->UstawListaAktywna(temperatury ? 1 : 0);
    UstawAktywnaStrone(strona);
    // the path is the unattended mode's sign for the writers: it must not outlive the entry, or
    // a later interactive export would write over that file without asking
    struct Sciezka
    {
        TOEV_RaportOgolny &o;
        Sciezka(TOEV_RaportOgolny &okno, const QString &p)
            : o(okno)
        {
            if (oglowny)
                oglowny->PlikEksportuAuto = p;
        }
        ~Sciezka()
        {
            if (oglowny)
                oglowny->PlikEksportuAuto.clear();
            // Eco is a state and not a tab. If it were left set, AktywnaStrona would answer Eco to
            // every later export by hand.
            o.m_stronaEco = false;
        }
    } sciezka(*this, plik);
    if (!oglowny)
        return WynikEksportu::Blad; // without the global state there is no unattended mode
    // Both commands run while sciezka is alive. Its destructor clears the path once their result
    // is known.
    return pdf ? BitBtn2Click() : BitBtn3Click();
}

// This and the entries that follow differ only in the page, the PDF or CSV form and the
// temperature flag. Each works on the report as last computed and starts no run itself.
WynikEksportu TOEV_RaportOgolny::PdfPodsumowanie(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaPodsumowanie, true, false, plik);
}
WynikEksportu TOEV_RaportOgolny::PdfSumyDzienne(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaDzienne, true, false, plik);
}
WynikEksportu TOEV_RaportOgolny::PdfObszary(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaObszary, true, false, plik);
}
WynikEksportu TOEV_RaportOgolny::PdfKomunikator(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaKomunikator, true, false, plik);
}
WynikEksportu TOEV_RaportOgolny::PdfKorytarze(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaKorytarze, true, false, plik);
}
// There is no page for temperatures; the third argument makes the export prepare the summary
// page's list for them.
WynikEksportu TOEV_RaportOgolny::PdfTemperatury(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaPodsumowanie, true, true, plik);
}
WynikEksportu TOEV_RaportOgolny::PdfEco(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaEco, true, false, plik);
}
WynikEksportu TOEV_RaportOgolny::PdfDlaKierowcy(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaDlaKierowcy, true, false, plik);
}
WynikEksportu TOEV_RaportOgolny::CsvPodsumowanie(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaPodsumowanie, false, false, plik);
}
WynikEksportu TOEV_RaportOgolny::CsvSumyDzienne(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaDzienne, false, false, plik);
}
WynikEksportu TOEV_RaportOgolny::CsvObszary(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaObszary, false, false, plik);
}
WynikEksportu TOEV_RaportOgolny::CsvKomunikator(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaKomunikator, false, false, plik);
}
WynikEksportu TOEV_RaportOgolny::CsvKorytarze(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaKorytarze, false, false, plik);
}
WynikEksportu TOEV_RaportOgolny::CsvDlaKierowcy(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaDlaKierowcy, false, false, plik);
}
WynikEksportu TOEV_RaportOgolny::CsvTemperatury(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaPodsumowanie, false, true, plik);
}
WynikEksportu TOEV_RaportOgolny::CsvEco(const QString &plik)
{
    return eksportNienadzorowany(EV_ROgol_Eksport::StronaEco, false, false, plik);
}


namespace velmo {

// Registers a factory that keeps one window at a time. Later requests get the existing window
// back, and the owner they pass is not used. After the window is destroyed its destructor has
// cleared the pointer, so the next request creates another.
void registerOperationReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportOgolny"), [](QWidget *owner) -> QWidget * {
        if (!ORaportOgolny)
            ORaportOgolny = new TOEV_RaportOgolny(owner);
        return ORaportOgolny;
    });
}

} // namespace velmo

// Selects a stretch of rows by a double click: on the time column the whole day, on the driving
// mode column the whole drive. Other columns do nothing. The selection lives in the report and not
// in Qt's selection model, so the repaint makes it visible through the delegate and the context
// menu checks it there.
void TOEV_RaportOgolny::EkranDblClick(const QModelIndex &zrodlo)
{
    if (!zrodlo.isValid())
        return;
    const std::vector<TRekWierszSzczegolow *> &w = m_raport->Wiersze.Widoczne;
    EV_ROgol_Ramka::TZaznaczenie z;
    switch (zrodlo.column()) {
    case EV_ROgol_Szczegoly::Czas:
        z = EV_ROgol_Ramka::ZaznaczenieDnia(w, zrodlo.row());
        break;
    case EV_ROgol_Szczegoly::TrybJazdy:
        z = EV_ROgol_Ramka::ZaznaczenieJazdy(w, zrodlo.row());
        break;
    default:
        return;
    }
    // A negative start means that no stretch was found around the row; the earlier selection is
    // then kept.
    if (z.Od < 0)
        return;
    m_raport->Zaznaczenie = {z.Od, z.Do};
    m_ekran->table()->viewport()->update();
}

void TOEV_RaportOgolny::Kopiujprzedziadat1Click()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka okres;
    okres.Od = Od();
    okres.Do = Do();
    okres.IdPojazdu = m_idPojazdu;
    okres.NazwaPojazdu = m_pojazd->text();
    oglowny->KopiujOkres(okres);
}

void TOEV_RaportOgolny::Wstawprzedziadat1Click()
{
    if (!oglowny)
        return;
    // The record goes in with the window's present values and comes back with the pasted ones. The
    // answer tells which parts to take: without a period nothing changes, and the vehicle is taken
    // only if that is flagged separately. No run is started by pasting.
    Toglowny::TOkresSchowka okres{Od(), Do(), m_idPojazdu, m_pojazd->text()};
    const Toglowny::TWstawienie w = oglowny->WstawOkres(okres);
    if (!w.okres)
        return;
    UstawOkres(okres.Od, okres.Do);
    if (w.pojazd) {
        m_idPojazdu = okres.IdPojazdu;
        m_pojazd->setText(okres.NazwaPojazdu);
        m_pojazd->setCursorPosition(0);
    }
}

void TOEV_RaportOgolny::BitBtn7Click()
{
    // the window bar's help topic of this window's kind
    if (OOGlowneVL)
        OOGlowneVL->PokazTematPomocy(TPasekOkien::TematPomocy(kRodzajOkna));
}

// --- the bar's commands -------------------------------------------------------------------------

QToolButton *TOEV_RaportOgolny::przyciskIkony(const QString &nazwa, const QString &ikona,
                                              const QString &podpowiedz)
{
    // The buttons are created on the panel, so m_wybor has to be set before the first call. The
    // icon name is put into a resource path: "pomoc" becomes ":/icons/rp/pomoc.svg".
    auto *b = new QToolButton(m_wybor);
    b->setObjectName(nazwa);
    b->setText(podpowiedz);
    b->setToolTip(podpowiedz);
    b->setIcon(QIcon(QStringLiteral(":/icons/rp/%1.svg").arg(ikona)));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setFixedSize(25, 25);
    return b;
}

// Makes the read-only vehicle field behave like a button. The mouse counts on release and only
// inside the field, so a press dragged out of it has no effect. Returning true ends the event
// here; anything else goes to the normal handling.
bool TOEV_RaportOgolny::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pojazd && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && m_pojazd->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        // the picker is modal: it opens once the click has finished
        QTimer::singleShot(0, this, &TOEV_RaportOgolny::ePojazdClick);
        return true;
    }
    if (watched == m_pojazd && event->type() == QEvent::KeyPress) {
        // the keyboard opens the picker as the mouse does
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            ePojazdClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TOEV_RaportOgolny::ePojazdClick()
{
    if (!m_wyznacz->isEnabled() || !WybierzPojazd)
        return;
    const std::int32_t id = WybierzPojazd();
    if (id < 1)
        return;
    // The pages are emptied before the new vehicle is named, so that the old results never stand
    // under the new name. This happens only after a valid choice: closing the picker without one
    // keeps the report.
    WyczyscStrony();
    UstawPojazd(id);
}

// Brings the window to the state without a report. The order matters: first the worker stops, then
// the model drops its pointers, and only then does the report delete its rows. m_pustyRaport is
// set before the pages are filled, so that they show themselves as empty.
void TOEV_RaportOgolny::WyczyscStrony()
{
    // the grid lets go of the rows before they go
    m_watekAdresow->ZatrzymajICzekaj();
    m_modelSzczegolow->clear();
    m_raport->Wyczysc();
    m_pustyRaport = true;
    m_pozycjaSzukania = 0;
    m_lokalizacjeWyznaczone = false;
    wypelnijPodsumowanie();
    WypelnijListeSzukania();
    OdswiezWidoki();
    m_stan->clear();
}

// Parameters for rebuilding rows from events that were read before. They carry the vehicle, the
// period and the icons but none of the run's recompute settings. The serial number is the one
// stored by the last run and is not looked up again.
EV_RaportOgolny::TParametryRun TOEV_RaportOgolny::parametryWierszy() const
{
    EV_RaportOgolny::TParametryRun p;
    p.IdPojazdu = m_idPojazdu;
    p.SN = m_sn;
    p.Od = Od();
    p.Do = Do();
    p.Ikona = [](std::int32_t id) {
        return OZarzadzanieIkonami ? OZarzadzanieIkonami->Ikona(id) : QImage();
    };
    return p;
}

void TOEV_RaportOgolny::pokazWiersze()
{
    std::vector<WierszPtr> widoczne(m_raport->Wiersze.Widoczne.begin(),
                                    m_raport->Wiersze.Widoczne.end());
    m_modelSzczegolow->setRows(std::move(widoczne), KontekstKomorek());
    UkladKolumnSzczegolow();
    OdswiezWidoki();
    UlozPoleWyszukiwania();
}

// The location button makes sense only with the position column, so it is shown and enabled
// together with it. Each place where the options can change calls this again.
void TOEV_RaportOgolny::pokazPrzyciskLokalizacji()
{
    const bool pozycja = EV_ROgol_Szczegoly::KolumnaWlaczona(EV_ROgol_Szczegoly::Pozycja,
                                                             m_raport->Opcje.Rekord);
    m_button3->setEnabled(pozycja);
    m_button3->setVisible(pozycja);
}

void TOEV_RaportOgolny::Button1Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    TOEV_ROgol_Opcje dialog(this);
    dialog.Wczytaj();
    PokazDialog(dialog);
    if (dialog.Zaakceptowano() != 1)
        return;
    // OK has written the options' files: the report takes them as the dialog left them
    m_raport->Opcje.Wczytaj();
    UkladKolumnSzczegolow();
    OdswiezWidoki();
    UlozPoleWyszukiwania();
    pokazPrzyciskLokalizacji();
    bWyznaczClick();
}

void TOEV_RaportOgolny::Button2Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    TOEV_ROgol_OpcjeKol dialog(this);
    // The dialog works on the report's own colour table through this pointer, so accepted colours
    // need no copying back.
    dialog.Tabela = &m_raport->Kolory;
    PokazDialog(dialog);
    if (dialog.Zaakceptowano != 1)
        return;
    // the rows take the new colours from the events already read; nothing is computed again
    m_modelSzczegolow->clear();
    m_raport->PrzebudujWiersze(parametryWierszy());
    // the summary page keeps the period the user chose; only its input names are new
    m_stronaPods->WybierzOkres(m_stronaPods->WybranyOkres());
    pokazWiersze();
}

void TOEV_RaportOgolny::BitBtn1Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    m_stronaPods->WyborKolumnClick();
    // whatever the answer, the grids whose columns the chooser decides are laid out again
    m_stronaDzienne->Pokaz();
    m_stronaOkresowe->Pokaz();
    m_stronaKomunikator->Pokaz();
}

// Lets the user pick a saved route and returns its id and name, or -1 and an empty name if there
// is none. The picker is a shared window with state from its last use, so it is closed, given its
// name column and cleared before it opens. The cleared id is what makes a cancelled choice
// recognisable.
std::pair<std::int32_t, QString> TOEV_RaportOgolny::WybierzTrase()
{
    if (!OWyborZBazyPojedynczy)
        return {-1, QString()};
    TOWyborZBazyPojedynczy &w = *OWyborZBazyPojedynczy;
    w.Zamknij();
    w.KolumnaNazwy = QStringLiteral("TS_Nazwa");
    w.WybraneId = -1;
    w.WybranaNazwa.clear();
    w.Otworz();
    w.Wybierz();
    // The answer is copied before the picker is closed, so it does not depend on what closing does
    // to its fields.
    const std::pair<std::int32_t, QString> wynik{w.WybraneId, w.WybranaNazwa};
    w.Zamknij();
    return wynik.first < 0 ? std::pair<std::int32_t, QString>{-1, QString()} : wynik;
}

// Puts the saved vehicle and period of route m_idTrasy into the controls and starts a run for
// them. If the route cannot be read, the controls stay as they were and nothing is run.
void TOEV_RaportOgolny::WczytajTrase()
{
    if (!OWyborZBazyPojedynczy)
        return;
    QString nazwa;
    std::int32_t idPojazdu = 0;
    TDateTime od = 0, doKonca = 0;
    if (!OWyborZBazyPojedynczy->CzytajTrase(m_idTrasy, nazwa, idPojazdu, od, doKonca))
        return;
    UstawPojazd(idPojazdu);
    UstawOkres(od, doKonca);
    wyznacz(true);
}

void TOEV_RaportOgolny::BitBtn5Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    const auto [id, nazwa] = WybierzTrase();
    m_idTrasy = id;
    // The title part is set before the route is loaded, because the run puts m_tytulTrasy into the
    // window's title. A cancelled choice has an empty name and leaves the earlier title in place.
    if (!nazwa.isEmpty())
        m_tytulTrasy = QStringLiteral("   trasa: ") + nazwa;
    if (m_idTrasy != -1)
        WczytajTrase();
    if (!nazwa.isEmpty())
        setWindowTitle(QStringLiteral("Szybki raport eksploatacji") + m_tytulTrasy);
}

void TOEV_RaportOgolny::noweTrasa(TDateTime od, TDateTime doKonca)
{
    // the saved routes name their vehicle: a route of no vehicle would be dropped unseen by the
    // next save of the routes' file
    if (m_idPojazdu < 1) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Proszę wybrać pojazd"), QStringLiteral("Uwaga"));
        return;
    }
    TODodanieTrasy dialog(this);
    dialog.UstawTrase(m_idPojazdu, od, doKonca);
    PokazDialog(dialog);
}

void TOEV_RaportOgolny::Zapiszraportjakotras1Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    noweTrasa(Od(), Do());
}

void TOEV_RaportOgolny::Zapiszzaznaczeniejakonowtras1Click()
{
    const auto &w = m_raport->Wiersze.Widoczne;
    const EV_ROgol_Ramka::TZaznaczenie z{m_raport->Zaznaczenie.first, m_raport->Zaznaczenie.second};
    if (!EV_ROgol_Ramka::ZaznaczeniePoprawne(z, w.size()))
        return;
    // The route runs from the time of the first selected row to the time of the last one. The
    // selection was checked against the number of rows just above, so both indices can be used
    // here.
    noweTrasa(w[std::size_t(z.Od)]->Czas, w[std::size_t(z.Do)]->Czas);
}

void TOEV_RaportOgolny::BitBtn10Click()
{
    if (!m_raport->Odczyt.ZapiszMetadane(QString()))
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie można zapisać pliku z danymi trasy"),
                               QStringLiteral("Błąd"));
}

void TOEV_RaportOgolny::BitBtn11Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    // The flag holds for one run: wyznacz skips the download because of it, the check of vehicle
    // and period is passed over, and it is taken down once Oblicz has returned.
    m_zArchiwum = true;
    bWyznaczClick();
}

void TOEV_RaportOgolny::Dodajdoautoraportw1Click()
{
    QList<std::int32_t> pojazdy;
    // The new entry gets the vehicle's serial number and not its id. With no vehicle chosen the
    // list goes on empty.
    if (m_idPojazdu >= 0)
        pojazdy.append(snPojazdu());
    glowny::NowyAutoraportZRaportu(QStringLiteral("Eksploatacja Obszary"), pojazdy);
}

void TOEV_RaportOgolny::PokazRaportSzczegolowy(TDateTime od, TDateTime doKonca)
{
    EV_RaportOgolny::PokazRaportSzczegolowy(m_idPojazdu, od, doKonca);
}

void TOEV_RaportOgolny::PokazRaportMapy(TDateTime od, TDateTime doKonca)
{
    EV_RaportOgolny::PokazRaportMapy(m_idPojazdu, od, doKonca);
}

// The summary rows are rebuilt after the evaluation, so that they are made from its result and not
// from the earlier state.
void TOEV_RaportOgolny::OcenDostepneDane()
{
    EV_RaportOgolny::TParametryRun p = parametryWierszy();
    m_raport->OcenDostepneDane(p);
    m_raport->BudujWierszePodsumowania();
}

// Refreshes the input names when they have been marked as out of date. The timer ticks once a
// second but acts only on ticks 5, 15, 25 and so on, so a request waits up to about ten seconds.
// During a run the mark stays set and is looked at again ten ticks later.
void TOEV_RaportOgolny::TiAsynTimer()
{
    ++m_licznikTiAsyn;
    // while a run is on its way its rows are being replaced: the refresh waits for the next turn
    if (m_licznikTiAsyn % 10 != 5 || !OdswiezWejscia || !m_wyznacz->isEnabled())
        return;
    // The mark is cleared before the window is checked, so a hidden window or one without rows
    // drops the request instead of saving it for later.
    OdswiezWejscia = false;
    if (!isVisible() || m_raport->Wiersze.Widoczne.empty())
        return;
    // An exception must not leave a slot and pass through Qt's event loop, so a failed refresh
    // ends with a beep and the timer goes on.
    try {
        m_raport->OdswiezNazwyWejsc(parametryWierszy());
        m_stronaPods->WybierzOkres(m_stronaPods->WybranyOkres());
        m_modelSzczegolow->odswiez();
        OdswiezWidoki();
    } catch (...) {
        QApplication::beep();
    }
}

// Places the search box and its buttons over the event column. The visible columns are collected
// in the order on the screen, and LewaPolaWyszukiwania finds the left edge from their kinds and
// widths. A negative answer means there is no place for the box, and all three widgets are hidden.
void TOEV_RaportOgolny::UlozPoleWyszukiwania()
{
    QHeaderView *h = m_ekran->table()->horizontalHeader();
    std::vector<int> rodzaje, szerokosci;
    for (int v = 0; v < h->count(); ++v) {
        // The loop counts positions on the screen; logicalIndex gives the model column there,
        // which is also what the hiding and size queries expect.
        const int logiczna = h->logicalIndex(v);
        if (h->isSectionHidden(logiczna))
            continue;
        // the sorting proxy keeps the model's columns, which are the column kinds
        rodzaje.push_back(logiczna);
        szerokosci.push_back(h->sectionSize(logiczna));
    }
    const int lewa = EV_ROgol_Ramka::LewaPolaWyszukiwania(rodzaje, szerokosci);
    const bool widoczne = lewa >= 0;
    for (QWidget *w : {static_cast<QWidget *>(m_szukaj), static_cast<QWidget *>(m_wGore),
                       static_cast<QWidget *>(m_wDol)})
        w->setVisible(widoczne);
    if (!widoczne)
        return;
    // the header scrolls with the grid: the box stays over its column
    const int x = lewa - h->offset();
    const int y = std::max(0, (h->height() - m_szukaj->height()) / 2);
    m_szukaj->move(x, y);
    m_wGore->move(x + 106, y);
    m_wDol->move(x + 128, y);
}

void TOEV_RaportOgolny::ulozOkno()
{
    velmo::placeUnderMainWindow(this);
}

// Prepares the window each time the program shows it. Spontaneous events come from the window
// system, for example when a minimised window is restored, and are passed over, so the window is
// not placed and registered again.
void TOEV_RaportOgolny::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_dodajDoAutoraportow->setEnabled(false);
    m_dodajDoAutoraportow->setVisible(false);
    ulozOkno();
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    pokazPrzyciskLokalizacji();
    if (!m_pustyRaport)
        m_raport->BudujWierszePodsumowania();
    // the event list of the last showing is not carried over: a new showing starts without one
    m_raport->ListaPodsumowania.Wyczysc();
    // Shown after the rows are built and the list is cleared, as the page draws both.
    m_stronaPods->Pokaz(m_pustyRaport);
    UlozPoleWyszukiwania();
}

void TOEV_RaportOgolny::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The counterpart of the registration in showEvent, with the same exception: a minimised
    // window keeps its place on the window bar.
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

void TOEV_RaportOgolny::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UlozPoleWyszukiwania();
}

// Computes the summaries for the selected rows alone and shows them on the same pages as those of
// the full period. If the computation refuses the selection, the pages keep their content. The
// details rows are not touched, and the full summaries come back with the next run.
void TOEV_RaportOgolny::Podsumowaniezaznaczenia1Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    if (!m_raport->PrzeliczZaznaczenie(Od(), Do()))
        return;
    wypelnijPodsumowanie();
    OdswiezWidoki();
    m_strony->setCurrentWidget(m_stronaPods);
}
