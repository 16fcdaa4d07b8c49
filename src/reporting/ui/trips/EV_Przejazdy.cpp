/*
 * Runs the trips report window: bWyznaczClick() requests the events of the chosen vehicles and
 * period, and PoPobraniu() computes m_raport when they have arrived. m_raport owns the rows while
 * the grid model holds bare pointers to them, so removing rows must go together with
 * wyczyscWiersze() or pokazWiersze(). A disabled m_wyznacz button is the busy flag that many
 * commands test first. Addresses arrive later through m_watekAdresow and are merged by
 * PoWyznaczeniuAdresow(). Exports, map previews and follow-up reports start from the same rows,
 * selection and column layout.
 */
#include "reporting/ui/trips/EV_Przejazdy.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "core/WyborZBazyPojedynczy.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/EventyToLocalCache.h"
#include "events/PomoceEV.h"
#include "maps/CacheGeoThrd.h"
#include "maps/EdycjaObszarow.h"
#include "platform/UiServices.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/operation/EV_ROgol_Przejazdy.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/trips/EV_PrzejazdyGPX.h"
#include "reporting/trips/EV_PrzejazdyKomorki.h"
#include "reporting/trips/EV_PrzejazdySzablony.h"
#include "reporting/trips/EV_PrzejazdyUlice.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/common/PokazNaMapie.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/common/PolaPrzeliczenia.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/EV_Przej_Opcje.h"
#include "reporting/ui/trips/EV_Przej_OpcjeKol.h"
#include "reporting/ui/trips/EV_Przej_PokazNaMapie.h"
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

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <cmath>

// Filled on first use by the factory in registerTripsReportWindow() and reset by the destructor,
// so a window that was deleted is built anew and not reached through a dangling pointer.
TOEV_Przejazdy *OEV_Przejazdy = nullptr;

namespace {

namespace W = EV_PrzejazdyWiersze;
using Wiersz = const TRekEkran *;
using velmo::grid::ColumnSpec;
using velmo::grid::RowColours;
using velmo::grid::RowTableModel;


} // namespace

// Builds the toolbar, the two pages and the grid, then installs the default period and the picker
// hooks. The options are loaded before the controls that read them, and handlers that touch the
// model are connected so that they cannot run before the model exists.
TOEV_Przejazdy::TOEV_Przejazdy(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_raport(std::make_unique<EV_Przejazdy::TRaport>())
{
    setObjectName(QStringLiteral("OEV_Przejazdy"));
    setWindowTitle(QStringLiteral("Przejazdy"));
    resize(1040, 640);
    // Loaded first, because the initial state of the box for several vehicles is read from these
    // options further down.
    m_raport->WczytajOpcje();
    // Both callbacks capture this window. That holds because the window owns m_raport, so the
    // report does not outlive it.
    m_raport->SNPojazdu = [this](std::int32_t id) { return snPojazdu(id); };
    m_raport->NazwaPojazdu = [this](std::int32_t id) { return nazwaPojazdu(id); };

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);
    // the outputs and commands in a second row, so the window keeps its width
    auto *polecenia = new QHBoxLayout;
    polecenia->setSpacing(4);
    root->addLayout(polecenia);
    m_pojazd = new QLineEdit(QStringLiteral("Wybierz pojazd"), this);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setReadOnly(true);
    m_pojazd->setCursor(Qt::PointingHandCursor);
    {
        QFont f = m_pojazd->font();
        f.setBold(true);
        m_pojazd->setFont(f);
    }
    m_pojazd->setMinimumWidth(200);
    // A line edit has no clicked signal, so eventFilter() watches the field and turns a mouse
    // release into ePojazdClick().
    m_pojazd->installEventFilter(this);
    gora->addWidget(m_pojazd);
    gora->addSpacing(6);
    // TPolaOkresu places its date and time fields in the row given to it. The four members set
    // next are shortcuts to those fields; the period itself is read and set through m_okres.
    m_okres = new TPolaOkresu(this, gora);
    m_odD = m_okres->OdD;
    m_odT = m_okres->OdT;
    m_doD = m_okres->DoD;
    m_doT = m_okres->DoT;
    gora->addSpacing(8);
    auto *opcje = new QPushButton(QStringLiteral("Opcje"), this);
    opcje->setObjectName(QStringLiteral("bOpcje"));
    connect(opcje, &QPushButton::clicked, this, &TOEV_Przejazdy::bOpcjeClick);
    gora->addWidget(opcje);
    auto *kolory = new QPushButton(QStringLiteral("Opcje kolorów"), this);
    kolory->setObjectName(QStringLiteral("bKolory"));
    connect(kolory, &QPushButton::clicked, this, &TOEV_Przejazdy::bKoloryClick);
    gora->addWidget(kolory);
    // The unary plus turns each lambda into a plain function pointer. Without it the three tuples
    // would have different types and could not stand in one braced list.
    for (auto [nazwa, tekst, akcja] :
         {std::tuple{"BitBtn2", "Eksport do PDF", +[](TOEV_Przejazdy *o) { o->BitBtn2Click(); }},
          std::tuple{"BitBtn3", "Eksport do Excel (CSV)", +[](TOEV_Przejazdy *o) { o->BitBtn3Click(); }},
          std::tuple{"BitBtn4", "Wydruk bezpośredni", +[](TOEV_Przejazdy *o) { o->BitBtn4Click(); }}}) {
        auto *b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromLatin1(nazwa));
        // The init capture copies the function pointer out of the structured binding, so the
        // connection does not depend on the loop variable. The result of the export is dropped
        // here; it is of use to callers that call the methods directly.
        connect(b, &QPushButton::clicked, this, [this, akcja = akcja] { akcja(this); });
        polecenia->addWidget(b);
    }
    m_watekAdresow = new TOCacheGeoThrd(this);
    auto *adresy = new QPushButton(QStringLiteral("Lokalizacje"), this);
    adresy->setObjectName(QStringLiteral("Button3"));
    adresy->setToolTip(QStringLiteral("Wyznacz lokalizację pozycji"));
    connect(adresy, &QPushButton::clicked, this, &TOEV_Przejazdy::Button3Click);
    polecenia->addWidget(adresy);
    auto *ladujTrase = new QPushButton(QStringLiteral("Ładuj trasę"), this);
    ladujTrase->setObjectName(QStringLiteral("BitBtn5"));
    connect(ladujTrase, &QPushButton::clicked, this, &TOEV_Przejazdy::BitBtn5Click);
    polecenia->addWidget(ladujTrase);
    auto *zapiszTrase = new QPushButton(QStringLiteral("Zapisz trasę"), this);
    zapiszTrase->setObjectName(QStringLiteral("BitBtn6"));
    connect(zapiszTrase, &QPushButton::clicked, this, &TOEV_Przejazdy::BitBtn6Click);
    polecenia->addWidget(zapiszTrase);
    auto *zapiszSzablon = new QPushButton(QStringLiteral("Zapisz szablon"), this);
    zapiszSzablon->setObjectName(QStringLiteral("BitBtn8"));
    zapiszSzablon->setToolTip(QStringLiteral("Zapisz opcje jako szablon"));
    connect(zapiszSzablon, &QPushButton::clicked, this, &TOEV_Przejazdy::BitBtn8Click);
    polecenia->addWidget(zapiszSzablon);
    auto *czytajSzablon = new QPushButton(QStringLiteral("Odczytaj szablon"), this);
    czytajSzablon->setObjectName(QStringLiteral("BitBtn9"));
    czytajSzablon->setToolTip(QStringLiteral("Odczytaj szablon opcji"));
    connect(czytajSzablon, &QPushButton::clicked, this, &TOEV_Przejazdy::BitBtn9Click);
    polecenia->addWidget(czytajSzablon);
    auto *gpx = new QPushButton(QStringLiteral("Eksport do GPX"), this);
    gpx->setObjectName(QStringLiteral("XPSpeedButton15"));
    connect(gpx, &QPushButton::clicked, this, &TOEV_Przejazdy::XPSpeedButton15Click);
    polecenia->addWidget(gpx);
    auto *schowek = new QPushButton(QStringLiteral("Daty"), this);
    schowek->setObjectName(QStringLiteral("bbKopiujWstawDaty"));
    schowek->setToolTip(QStringLiteral("Kopiuj / wstaw przedział dat"));
    {
        auto *menu = new QMenu(schowek);
        menu->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                        &TOEV_Przejazdy::Kopiujprzedziadat1Click)
                ->setObjectName(QStringLiteral("Kopiujprzedziadat1"));
        menu->addAction(QStringLiteral("Wstaw przedział dat"), this,
                        &TOEV_Przejazdy::Wstawprzedziadat1Click)
                ->setObjectName(QStringLiteral("Wstawprzedziadat1"));
        schowek->setMenu(menu);
    }
    polecenia->addWidget(schowek);
    auto *pomoc = new QPushButton(QStringLiteral("Pomoc"), this);
    pomoc->setObjectName(QStringLiteral("BitBtn10"));
    connect(pomoc, &QPushButton::clicked, this, &TOEV_Przejazdy::BitBtn10Click);
    polecenia->addWidget(pomoc);
    auto *naMapie = new QPushButton(QStringLiteral("Pokaż na mapie"), this);
    naMapie->setObjectName(QStringLiteral("BitBtn7"));
    // the toolbar's commands wait for "Wyznacz"; the grid's popup offers the same at any time
    connect(naMapie, &QPushButton::clicked, this, [this] {
        if (m_wyznacz->isEnabled())
            BitBtn7Click();
    });
    polecenia->addWidget(naMapie);
    polecenia->addStretch(1);
    gora->addStretch(1);
    m_wiele = new QCheckBox(QStringLiteral("Wiele pojazdów jednocześnie"), this);
    m_wiele->setObjectName(QStringLiteral("cbWielePojazdow"));
    // Set before the signal is connected. The handler calls wyczyscWiersze(), which uses m_model,
    // and the model is created only further down, so an early toggle would go through a null
    // pointer.
    m_wiele->setChecked(m_raport->Opcje.Rekord.przelacznik(TRekOpcjePrzej::WielePojazdow));
    // Rows computed in the other mode are dropped on a switch, but both selections are kept:
    // m_pojazdy for several vehicles and m_idPojazdu for one. Only the text of the field changes
    // to the selection now in force.
    connect(m_wiele, &QCheckBox::toggled, this, [this](bool) {
        wyczyscWiersze();
        if (WielePojazdow())
            m_pojazd->setText(m_pojazdy.empty()
                                      ? QStringLiteral("Wybierz pojazdy")
                                      : EV_Przejazdy::TekstPojazdow(m_pojazdy, [this](std::int32_t id) {
                                            return nazwaPojazdu(id);
                                        }));
        else
            UstawPojazd(m_idPojazdu);
    });
    m_polaPrzeliczenia = new TPolaPrzeliczenia(this, oglowny && oglowny->OpcjeZaaw.BrakCacheEV());
    m_ignorujBraki = m_polaPrzeliczenia->IgnorujBraki;
    m_przelicz = m_polaPrzeliczenia->Przelicz;
    m_autoPrzelicz = m_polaPrzeliczenia->Automatycznie;
    m_pominCache = m_polaPrzeliczenia->ZSerwera;
    for (QCheckBox *b : {m_wiele, m_ignorujBraki, m_przelicz, m_autoPrzelicz, m_pominCache})
        polecenia->addWidget(b);
    gora->addSpacing(6);
    m_wyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    m_wyznacz->setObjectName(QStringLiteral("bWyznacz"));
    m_wyznacz->setDefault(true);
    connect(m_wyznacz, &QPushButton::clicked, this, &TOEV_Przejazdy::bWyznaczClick);
    gora->addWidget(m_wyznacz);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(m_strony, 1);
    m_ekran = new velmo::ReportGridView(m_strony);
    m_ekran->setObjectName(QStringLiteral("Ekran"));
    m_strony->addTab(m_ekran, QStringLiteral("Raport"));
    m_strony->addTab(utworzPodsumowanie(), QStringLiteral("Podsumowanie"));
    m_stan = new QLabel(this);
    m_stan->setObjectName(QStringLiteral("lStan"));
    root->addWidget(m_stan);

    using Col = RowTableModel<Wiersz>::Column;
    namespace K = EV_PrzejazdyKomorki;
    std::vector<Col> kolumny;
    // the columns in id order; the order list puts them where the user left them
    for (int id = 0; id < K::kLiczbaKolumn; ++id) {
        const K::TOpisKolumny &o = K::Kolumny()[std::size_t(id)];
        ColumnSpec spec;
        spec.id = id;
        spec.caption = QString::fromUtf8(o.tytul);
        spec.widthHint = o.szerokosc;
        // A negative pozycjaWyboru means that the column has no place in the column choice, so it
        // is marked as fixed.
        spec.fixed = o.pozycjaWyboru < 0;
        // Seven columns with texts, times or icons keep the default alignment; the others are
        // aligned to the right.
        if (id != K::Opis && id != K::Poczatek && id != K::Koniec && id != K::Wejscia
            && id != K::Uwagi && id != K::Pozycja && id != K::Kierowca)
            spec.alignment = Qt::AlignRight | Qt::AlignVCenter;
        spec.italic = id == K::Uwagi;
        // The text is worked out at each request with a fresh kontekstKomorek(), so a change of
        // the options or of the service interval shows after a repaint, without rebuilding the
        // columns. The id is captured by value because the loop variable is gone by then.
        auto tekst = [this, id](const Wiersz &w) {
            return K::TekstKomorki(id, w, kontekstKomorek()).Tekst;
        };
        kolumny.push_back(Col{spec, [tekst](const Wiersz &w) { return QVariant(tekst(w)); },
                              tekst});
    }
    m_model = std::make_unique<RowTableModel<Wiersz>>(std::move(kolumny));
    m_model->setRowColours([](const Wiersz &w) { return RowColours{w->Tlo, w->KolorTekstu}; });
    // "Czas" (a stay outside its area's limits) and "Uwagi" (the note's colours) colour their
    // own cells; the cell function decides, as for the outputs
    m_model->setCellColours([this](const Wiersz &w, int id) {
        // The other columns return here with the row's colours, which spares them a full
        // TekstKomorki() call just to learn their colours.
        if (id != K::Czas && id != K::Uwagi)
            return RowColours{w->Tlo, w->KolorTekstu};
        const K::TKomorka c = K::TekstKomorki(id, w, kontekstKomorek());
        return RowColours{c.Tlo, c.KolorTekstu};
    });
    m_kolejnosc = std::make_unique<velmo::ColumnOrder>(K::KolejnoscKolumn());
    m_kolejnosc->PrzygotujKolejnosc();
    // The widths are kept twice: m_szerokosci is the last saved state and m_kolejnosc holds the
    // current one. Both start from the same values, so PilnujSzerokosci() has nothing to write
    // until a width changes.
    m_szerokosci = K::CzytajSzerokosci();
    for (int id = 0; id < K::kLiczbaKolumn; ++id)
        m_kolejnosc->UstawSzerokosc(id, m_szerokosci[std::size_t(id)]);
    // The grid receives plain pointers to the order, the column choice and the model, all of them
    // members of this window. The destructor detaches them again before they are destroyed.
    m_ekran->setColumnOrder(m_kolejnosc.get());
    K::PrzygotujWyborKolumn(m_wyborKolumn);
    m_ekran->setColumnChoice(&m_wyborKolumn, [](int id) {
        return K::Kolumny()[std::size_t(id)].pozycjaWyboru;
    });
    m_ekran->setModel(m_model.get());
    // "Wejścia" shows the icons of the row's inputs, 20 pixels apart, up to the first missing one
    m_ekran->setCellPainter(K::Wejscia, [this](QPainter *g, const QStyleOptionViewItem &o,
                                               const QModelIndex &index) {
        const QVariant tlo = index.data(Qt::BackgroundRole);
        g->fillRect(o.rect, tlo.canConvert<QColor>() ? tlo.value<QColor>() : QColor(Qt::white));
        // The view works with indices of its proxy, while m_model->row() takes source rows, so the
        // index has to be mapped first. The range check covers an index that no longer matches a
        // row.
        const QModelIndex zrodlo = m_ekran->proxy()->mapToSource(index);
        if (!zrodlo.isValid() || zrodlo.row() >= int(m_model->rows().size()))
            return;
        const Wiersz w = m_model->row(zrodlo.row());
        int x = o.rect.left() + 1;
        for (std::int32_t id : w->IkonyWejsc) {
            if (id == 0 || id == EV_Przejazdy::kBrakIkony || !OZarzadzanieIkonami)
                break;
            const QImage ikona = OZarzadzanieIkonami->Ikona(id);
            if (ikona.isNull())
                break;
            g->drawImage(QPoint(x, o.rect.top() + 2), ikona);
            x += 20;
        }
    });
    {
        QTableView *t = m_ekran->table();
        // Single cells can be selected, so one row may appear several times in a selection.
        // WybraneWiersze() reduces the cells to distinct rows.
        t->setSelectionBehavior(QAbstractItemView::SelectItems);
        t->setSelectionMode(QAbstractItemView::ExtendedSelection);
        QMenu *menu = m_ekran->contextMenu();
        menu->addSeparator();
        menu->addAction(QStringLiteral("Dodaj uwagę do wybranych wierszy"), this,
                        &TOEV_Przejazdy::DodajUwageClick)
                ->setObjectName(QStringLiteral("Dodajuwagdowybranychwierszy1"));
        menu->addAction(QStringLiteral("Usuń uwagi z wybranych wierszy"), this,
                        &TOEV_Przejazdy::UsunUwagiClick)
                ->setObjectName(QStringLiteral("Usuuwagizwybranychwierszy1"));
        menu->addAction(QStringLiteral("Zaznacz wszystko"), this,
                        &TOEV_Przejazdy::ZaznaczWszystkoClick)
                ->setObjectName(QStringLiteral("Zaznaczwszystko1"));
        menu->addSeparator();
        QAction *ulice = menu->addAction(
                QStringLiteral("Wyznacz przejazdy ulicami w zaznaczonym okresie"), this,
                &TOEV_Przejazdy::WyznaczUliceClick);
        ulice->setObjectName(QStringLiteral("Wyznaczprzejazdyulicami1"));
        // Checked each time the menu opens, so the action follows the current availability of the
        // decoder. The action itself is the context object, which ends the connection when the
        // action is deleted.
        connect(menu, &QMenu::aboutToShow, ulice,
                [ulice] { ulice->setEnabled(EV_ROgol_Przejazdy::DekoderDostepny()); });
        menu->addAction(QStringLiteral("Wyznacz przejazdy w obszarach lokalnych w zaznaczonym okresie"),
                        this, &TOEV_Przejazdy::WyznaczObszaryLokalneClick)
                ->setObjectName(QStringLiteral("Wyznaczprzejazdywobszarachlokalnych1"));
        menu->addAction(QStringLiteral("Szybko pokaż raport trasy"), this,
                        &TOEV_Przejazdy::SzybkoRaportTrasyClick)
                ->setObjectName(QStringLiteral("Szybkopokarapottrasy1"));
        menu->addAction(QStringLiteral("Pokaż raport trasy (z analizą paliwa, obrotów, itp)"), this,
                        &TOEV_Przejazdy::RaportTrasyClick)
                ->setObjectName(QStringLiteral("Pokarapottrasy1"));
        QAction *szczegolowy = menu->addAction(QStringLiteral("Pokaż raport szczegółowy"), this,
                                               &TOEV_Przejazdy::RaportSzczegolowyClick);
        szczegolowy->setObjectName(QStringLiteral("Pokarapotszczegowy1"));
        connect(menu, &QMenu::aboutToShow, szczegolowy, [szczegolowy] {
            szczegolowy->setEnabled(EV_RaportOgolny::RaportSzczegolowyDostepny());
        });
        menu->addAction(QStringLiteral("Pokaż raport eksploatacji"), this,
                        &TOEV_Przejazdy::RaportEksploatacjiClick)
                ->setObjectName(QStringLiteral("Pokarapoteksploatacji1"));
        menu->addSeparator();
        // Both map entries call the same method; BitBtn7Click() decides from the selection whether
        // to show the whole report or a range of rows.
        menu->addAction(QStringLiteral("Pokaż na mapie"), this, &TOEV_Przejazdy::BitBtn7Click)
                ->setObjectName(QStringLiteral("Pokanamapie1"));
        menu->addAction(QStringLiteral("Pokaż na mapie zaznaczone wiersze"), this,
                        &TOEV_Przejazdy::BitBtn7Click)
                ->setObjectName(QStringLiteral("Pokanamapiezaznaczonewiersze1"));
        connect(t, &QTableView::doubleClicked, this, [this](const QModelIndex &idx) {
            // The column is recognised by its id and not by its position, because the user can
            // move the columns.
            if (idx.data(velmo::grid::ColumnIdRole).toInt() == K::Uwagi)
                DodajUwageClick();
        });
    }
    // the width watch: a width the user changed is written within a second
    m_strazSzerokosci = new QTimer(this);
    m_strazSzerokosci->setObjectName(QStringLiteral("TiSzerokosci"));
    m_strazSzerokosci->setInterval(1000);
    connect(m_strazSzerokosci, &QTimer::timeout, this, &TOEV_Przejazdy::PilnujSzerokosci);
    m_strazSzerokosci->start();

    // period defaults: from Monday of this week 00:00:00 to today 23:59:59
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()), velmo::today() + TPolaOkresu::kKoniecDnia);

    // The choice of vehicles and the running of dialogs go through function members, so other code
    // can put its own functions in their place. A result of -1 or an empty list stands for no
    // choice, and ePojazdClick() then leaves the window as it is.
    WybierzPojazd = []() -> std::int32_t {
        if (!OWyborPojazdow2)
            return -1;
        return velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    };
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    PokazDialog = [](QDialog &d) { return d.exec(); };
}

// The grid is a child widget and is deleted by the QWidget destructor, after the members of this
// class are gone. It must therefore let go of the model, the column order and the column choice
// here. The first call saves a width changed since the last timer tick.
TOEV_Przejazdy::~TOEV_Przejazdy()
{
    PilnujSzerokosci();
    m_ekran->setModel(nullptr);
    m_ekran->setColumnOrder(nullptr);
    m_ekran->setColumnChoice(nullptr, {});
    if (OEV_Przejazdy == this)
        OEV_Przejazdy = nullptr;
}

// Compares the current widths with the last saved ones and writes only on a difference.
// m_szerokosci is updated only after a successful write, so a failure leaves the difference in
// place.
void TOEV_Przejazdy::PilnujSzerokosci()
{
    std::vector<int> w;
    for (int id = 0; id < EV_PrzejazdyKomorki::kLiczbaKolumn; ++id)
        w.push_back(m_kolejnosc->Szerokosc(id));
    if (w == m_szerokosci)
        return;
    // a failed write is tried again at the next tick
    if (EV_PrzejazdyKomorki::ZapiszSzerokosci(w))
        m_szerokosci = std::move(w);
}

velmo::grid::ReportTableModel *TOEV_Przejazdy::Model() const
{
    return m_model.get();
}

// The vehicle source is asked first, then the cache. Without a cache an unknown vehicle is shown
// by its number, so id 17 becomes "17".
QString TOEV_Przejazdy::nazwaPojazdu(std::int32_t id) const
{
    if (auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
        return p->Nazwa;
    return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
}

// Here the cache comes first and the vehicle source is the fallback, the reverse of
// nazwaPojazdu(). A result of 0 counts as not found and leads to the second lookup, which is
// skipped for a negative id; if that fails too, 0 is returned.
std::int32_t TOEV_Przejazdy::snPojazdu(std::int32_t id) const
{
    std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    if (sn == 0 && id >= 0)
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
            sn = p->SN;
    return sn;
}

// Any negative id is stored as -1, the value for no vehicle, and the prompt text is shown. The
// cursor goes to the start so that a long name shows its beginning.
void TOEV_Przejazdy::UstawPojazd(std::int32_t id)
{
    m_idPojazdu = id >= 0 ? id : -1;
    m_pojazd->setText(m_idPojazdu >= 0 ? nazwaPojazdu(m_idPojazdu)
                                       : QStringLiteral("Wybierz pojazd"));
    m_pojazd->setCursorPosition(0);
}

// An empty list changes nothing. With several vehicles allowed the whole list is kept and
// m_idPojazdu stays as it was; otherwise only the first id counts, so {4, 9} selects vehicle 4.
void TOEV_Przejazdy::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    if (ids.empty())
        return;
    if (WielePojazdow()) {
        m_pojazdy = ids;
        m_pojazd->setText(EV_Przejazdy::TekstPojazdow(
                ids, [this](std::int32_t id) { return nazwaPojazdu(id); }));
        return;
    }
    UstawPojazd(ids.front());
    m_rodzajPojazdu = OCacheDanychB ? OCacheDanychB->PojazdTP1(ids.front()) : 0;
}

// Goes through the check box, so a real change also runs its toggled handler, which clears the
// rows and rewrites the vehicle field. Setting the state it already has does nothing.
void TOEV_Przejazdy::UstawWielePojazdow(bool on)
{
    m_wiele->setChecked(on);
}

bool TOEV_Przejazdy::WielePojazdow() const
{
    return m_wiele->isChecked();
}

void TOEV_Przejazdy::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_okres->UstawOkres(od, doKonca);
}

TDateTime TOEV_Przejazdy::Od() const
{
    return m_okres->Od();
}

TDateTime TOEV_Przejazdy::Do() const
{
    return m_okres->Do();
}

// Gathers what the cell texts need besides the row itself. It is built anew at each call, so
// screen, exports and map previews show the same texts for the same state. The name callback tests
// the cache when it is called and gives an empty text without one.
EV_PrzejazdyKomorki::TKontekst TOEV_Przejazdy::kontekstKomorek() const
{
    EV_PrzejazdyKomorki::TKontekst k;
    k.CaleKm = m_raport->CaleKm;
    k.ZrodloLicznika = m_raport->Opcje.Rekord.zrodloLicznika();
    k.RowniezLinieOff = m_raport->Opcje.Rekord.przelacznik(TRekOpcjePrzej::RowniezLinieOff);
    k.InterwalPrzegladu = m_interwalPrzegladu;
    k.KorektaPrzegladu = m_korektaPrzegladu;
    k.NazwaZdarzenia = [](std::int32_t kod) {
        return OCacheDanychB ? OCacheDanychB->NazwaZdarzenia(kod) : QString();
    };
    return k;
}

EV_RaportOgolny::TPolaWyboru TOEV_Przejazdy::PolaWyboru() const
{
    return m_polaPrzeliczenia->Pola();
}

void TOEV_Przejazdy::UstawPolaWyboru(const EV_RaportOgolny::TPolaWyboru &p)
{
    m_polaPrzeliczenia->UstawPola(p);
}

// The model is emptied before the rows are freed, because it holds plain pointers into
// m_raport->Wiersze. In the opposite order a repaint in between could read deleted rows.
void TOEV_Przejazdy::wyczyscWiersze()
{
    // the answers of a running look-up would belong to rows no longer there
    if (m_watekAdresow && m_watekAdresow->Zajety())
        m_watekAdresow->Zatrzymaj();
    m_model->setRows({});
    m_raport->Wiersze.clear();
}

// Hands the model a fresh list of pointers to the rows. It has to be called whenever rows were
// added, removed or replaced; for changes inside existing rows odswiezWiersze() is enough.
void TOEV_Przejazdy::pokazWiersze()
{
    std::vector<Wiersz> w;
    w.reserve(m_raport->Wiersze.size());
    for (const auto &r : m_raport->Wiersze)
        w.push_back(r.get());
    m_model->setRows(std::move(w));
    m_ekran->fitColumns(EV_PrzejazdyKomorki::Uwagi);
    m_stan->setText(QStringLiteral("Wierszy: %1").arg(m_raport->Wiersze.size()));
}

// Builds the summary page from two grids, the totals on the left and the stop places on the right.
// Both read their cells through cell functions that PokazPodsumowanie() installs, so they stay
// empty until it is called.
QWidget *TOEV_Przejazdy::utworzPodsumowanie()
{
    auto *strona = new QWidget(m_strony);
    strona->setObjectName(QStringLiteral("Podsumowanie"));
    auto *uklad = new QHBoxLayout(strona);
    uklad->setContentsMargins(2, 2, 2, 2);
    auto siatka = [strona](const char *nazwa) {
        auto *v = new velmo::ReportGridView(strona);
        v->setObjectName(QString::fromLatin1(nazwa));
        v->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
        v->table()->verticalHeader()->setDefaultSectionSize(21);
        return v;
    };
    m_podsOG = siatka("ePodsOG");
    // The model is a child of its grid and is deleted with it, so the destructor does not have to
    // detach it as it does the main model.
    m_modelPodsOG = new velmo::grid::TModelFunkcjiKomorek(m_podsOG);
    m_podsOG->setModel(m_modelPodsOG);
    // the names on a vertical gradient, the values filled
    m_podsOG->setCellPainter(0, [this](QPainter *g, const QStyleOptionViewItem &o,
                                       const QModelIndex &i) {
        QLinearGradient gr(o.rect.topLeft(), o.rect.bottomLeft());
        gr.setColorAt(0, QColor(197, 213, 235));
        gr.setColorAt(1, QColor(240, 245, 252));
        g->save();
        g->fillRect(o.rect, gr);
        g->setFont(o.font);
        g->setPen(Qt::black);
        // The cell function counts data rows from 1, so grid row 0 asks for row 1.
        TKomorkaDruku k = m_modelPodsOG->Komorka(0, i.row() + 1);
        g->drawText(o.rect.adjusted(1, 0, -1, 0), int(Qt::AlignLeft | Qt::AlignVCenter), k.Tekst);
        g->restore();
    });
    uklad->addWidget(m_podsOG, 2);

    m_podsMiejsca = siatka("ePodsPostojMiejsce");
    m_modelMiejsc = new velmo::grid::TModelFunkcjiKomorek(m_podsMiejsca);
    m_podsMiejsca->setModel(m_modelMiejsc);
    m_podsMiejsca->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_podsMiejsca->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    // a press on a title sorts the places by that column (the same one again turns the order)
    m_modelMiejsc->UstawSortowanie([this](int kolumna, Qt::SortOrder) {
        m_raport->MiejscaPostojow.KliknijTytul(kolumna);
        PokazPodsumowanie();
    });
    m_podsMiejsca->contextMenu()->addSeparator();
    m_podsMiejsca->contextMenu()
            ->addAction(QStringLiteral("Twórz obszar"), this, &TOEV_Przejazdy::TworzObszarClick)
            ->setObjectName(QStringLiteral("Twrzobszar1"));
    uklad->addWidget(m_podsMiejsca, 3);
    return strona;
}

// Refills both summary grids from the report. Sort keys 1 to 3 mark columns 0 to 2, so key 2 marks
// column 1, and any other key marks column 2. It must run again after the stop places were
// recalculated or sorted, since the row counts are fixed at this moment.
void TOEV_Przejazdy::PokazPodsumowanie()
{
    const EV_Przejazdy::TRaport &r = *m_raport;
    m_modelPodsOG->Ustaw(2, int(r.LiniePodsumowania.size()), r.FunkcjaPodsumowania());
    m_podsOG->fitColumns(1);
    const EV_PrzejazdyPodsumowanie::TMiejscaPostojow &m = r.MiejscaPostojow;
    m_modelMiejsc->UstawKolumneSortowania(m.Klucz >= 1 && m.Klucz <= 3 ? m.Klucz - 1 : 2);
    m_modelMiejsc->Ustaw(5, m.LiczbaWierszy() - 1, r.FunkcjaMiejscPostojow());
    m_podsMiejsca->fitColumns(0);
}

// Gives the index into MiejscaPostojow.Miejsca of the current row, or -1 when there is none. The
// last check also turns away a grid row that lies beyond the list of places, so callers may use
// the result as an index once it is not negative.
int TOEV_Przejazdy::WybraneMiejscePostoju() const
{
    const QModelIndex i = m_podsMiejsca->table()->currentIndex();
    if (!i.isValid())
        return -1;
    const QModelIndex s = m_podsMiejsca->proxy() ? m_podsMiejsca->proxy()->mapToSource(i) : i;
    const int n = s.row();
    return n >= 0 && std::size_t(n) < m_raport->MiejscaPostojow.Miejsca.size() ? n : -1;
}

// Offers the area editor a new rectangle with the selected stop at its centre, its sides shifted
// by -0.2 and 0.2 in both directions. EdytorObszarow takes precedence when it is set, otherwise
// the shared editor is used; with neither, nothing happens.
void TOEV_Przejazdy::TworzObszarClick()
{
    const int i = WybraneMiejscePostoju();
    if (i < 0)
        return;
    const EV_PrzejazdyPodsumowanie::TRekPostojMiejsce &m
            = m_raport->MiejscaPostojow.Miejsca[std::size_t(i)];
    const velmo::GeoPoint p{m.Szerokosc, m.Dlugosc};
    const double dl1 = Robocze::PrzesunDlugosc(p, -0.2), dl2 = Robocze::PrzesunDlugosc(p, 0.2);
    const double szer1 = Robocze::PrzesunSzerokosc(p, -0.2), szer2 = Robocze::PrzesunSzerokosc(p, 0.2);
    if (TOEdycjaObszarow *e = EdytorObszarow ? EdytorObszarow : OEdycjaObszarow)
        e->NowyObszar(nullptr, szer1, dl1, szer2, dl2);
}

// Shows the positions of the active page on a map. On the summary page these are the stop places;
// on the report page they are the rows, limited to a range when more than one row is selected. In
// the second case the street rows are removed from the report for good, not just left out of the
// preview.
void TOEV_Przejazdy::BitBtn7Click()
{
    if (m_strony->currentIndex() == 1) {
        // the stop places of the summary page
        const EV_PrzejazdyPodsumowanie::TMiejscaPostojow &m = m_raport->MiejscaPostojow;
        // The callbacks refer to the report's list of places directly. This works because the
        // dialog is local and is gone before the method returns.
        TOPokazNaMapie okno(this);
        okno.UstawRekordy(
                int(m.Miejsca.size()),
                [&m](int i, double &dl, double &szer) {
                    const bool jest = i >= 0 && std::size_t(i) < m.Miejsca.size();
                    dl = jest ? m.Miejsca[std::size_t(i)].Dlugosc : 0;
                    szer = jest ? m.Miejsca[std::size_t(i)].Szerokosc : 0;
                },
                [&m](int i) {
                    return PodgladNaMapie::TEtykieta{m.Etykieta(i), velmo::kolorRGB(255, 251, 240),
                                                     velmo::kKolorCzarny};
                },
                m_raport->FunkcjaMiejscPostojow(), 5);
        PokazDialog(okno);
        return;
    }
    // one selected row: every row; a selection: its rows from the first to the last (taken
    // before the street rows go, which resets the grid)
    auto &w = m_raport->Wiersze;
    // With rows 3 and 6 selected, the rows 3, 4, 5 and 6 are taken, apart from street rows. The
    // addresses collected here stay valid through the removal below: the vector moves its owning
    // pointers, but the remaining row objects stay where they are.
    const std::vector<int> wybrane = WybraneWiersze();
    std::vector<const TRekEkran *> zaznaczone;
    if (wybrane.size() > 1)
        for (int i = wybrane.front(); i <= wybrane.back(); ++i)
            if (w[std::size_t(i)]->Rodzaj != EV_PrzejazdyWiersze::PrzejazdUlica)
                zaznaczone.push_back(w[std::size_t(i)].get());
    // the street rows go first: the preview shows the rows the report keeps
    w.erase(std::remove_if(w.begin(), w.end(),
                           [](const auto &r) { return r->Rodzaj == EV_PrzejazdyWiersze::PrzejazdUlica; }),
            w.end());
    pokazWiersze();
    int od = 0, doW = int(w.size()) - 1;
    // The selected rows are found again by address because the removal has shifted the indices. If
    // rows 2 to 5 were selected and row 3 was a street row, the remaining three are now rows 2 to
    // 4, so od = 2 and doW = 4.
    if (!zaznaczone.empty()) {
        od = int(w.size());
        doW = -1;
        for (int i = 0; i < int(w.size()); ++i)
            if (std::find(zaznaczone.begin(), zaznaczone.end(), w[std::size_t(i)].get())
                != zaznaczone.end()) {
                od = std::min(od, i);
                doW = i;
            }
        if (doW < 0)
            od = 0;
    }
    std::vector<const TRekEkran *> rekordy;
    for (int i = od; i <= doW && i < int(w.size()); ++i)
        rekordy.push_back(w[std::size_t(i)].get());
    namespace K = EV_PrzejazdyKomorki;
    TOEV_Przej_PokazNaMapie okno(this);
    okno.UstawWiersze(
            std::move(rekordy),
            [this](int klucz, int wiersz, TKomorkaDruku &k) {
                // The preview asks with report row numbers from 1 upwards, so row 5 is rows[4].
                // Row 0 is passed on with a null record for the title, and a number past the end
                // leaves the cell untouched.
                const auto &rows = m_raport->Wiersze;
                const TRekEkran *r = wiersz >= 1 && std::size_t(wiersz) <= rows.size()
                                             ? rows[std::size_t(wiersz - 1)].get()
                                             : nullptr;
                if (wiersz >= 1 && !r)
                    return;
                const K::TKomorka c = K::TekstKomorki(klucz, r, kontekstKomorek());
                k.Tekst = c.Tekst;
                k.Tlo = c.Tlo;
                k.Kolor = c.KolorTekstu;
            },
            {K::Opis, K::Poczatek, K::Czas}, od);
    PokazDialog(okno);
}

// Walks the header in visual order and returns column ids, so the outputs list the columns as the
// user arranged them and leave out the hidden ones. The section number cannot serve as the id, so
// the id is read from the header data.
std::vector<int> TOEV_Przejazdy::KolumnyWidoczne() const
{
    std::vector<int> r;
    const QHeaderView *h = m_ekran->table()->horizontalHeader();
    const QAbstractItemModel *m = m_ekran->table()->model();
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (l < 0 || h->isSectionHidden(l))
            continue;
        r.push_back(m->headerData(l, Qt::Horizontal, velmo::grid::ColumnIdRole).toInt());
    }
    return r;
}

// Records the active page, the vehicle text and the period for the heading of an output. The page
// is read from the tab widget, so the automatic outputs have to switch the page before they call
// this.
EV_PrzejazdyWyjscie::TOpis TOEV_Przejazdy::opisWyjscia() const
{
    EV_PrzejazdyWyjscie::TOpis o;
    o.Aktywna = m_strony->currentIndex() == 1 ? EV_PrzejazdyWyjscie::Podsumowanie
                                              : EV_PrzejazdyWyjscie::Raport;
    o.Pojazd = m_pojazd->text();
    o.Od = Od();
    o.Do = Do();
    return o;
}

// Exports whichever page is open, because Tabela() is built from the page noted in the
// description.
WynikEksportu TOEV_Przejazdy::BitBtn2Click()
{
    const EV_PrzejazdyWyjscie::TOpis o = opisWyjscia();
    TODrukPDF pdf;
    return EV_PrzejazdyWyjscie::EksportPDF(
            EV_PrzejazdyWyjscie::Tabela(*m_raport, o.Aktywna, KolumnyWidoczne(), kontekstKomorek()),
            o, pdf);
}

WynikEksportu TOEV_Przejazdy::BitBtn3Click()
{
    const EV_PrzejazdyWyjscie::TOpis o = opisWyjscia();
    TODrukPDF pdf;
    return EV_PrzejazdyWyjscie::EksportCSV(
            EV_PrzejazdyWyjscie::Tabela(*m_raport, o.Aktywna, KolumnyWidoczne(), kontekstKomorek()),
            o, pdf);
}

// Prints through Drukarka when one has been set and otherwise through a printer object that lives
// only for this call.
bool TOEV_Przejazdy::BitBtn4Click()
{
    const EV_PrzejazdyWyjscie::TOpis o = opisWyjscia();
    TODrukowanieTekstowe wlasna;
    return EV_PrzejazdyWyjscie::Wydruk(
            EV_PrzejazdyWyjscie::Tabela(*m_raport, o.Aktywna, KolumnyWidoczne(), kontekstKomorek()),
            o, Drukarka ? *Drukarka : wlasna);
}

// The page is switched first, since opisWyjscia() takes the page to export from the tabs. The
// window stays on that page afterwards.
WynikEksportu TOEV_Przejazdy::AutoPDFRaport(const QString &plik)
{
    m_strony->setCurrentIndex(0);
    const EV_PrzejazdyWyjscie::TOpis o = opisWyjscia();
    TODrukPDF pdf;
    return EV_PrzejazdyWyjscie::AutoPDF(
            plik, EV_PrzejazdyWyjscie::Tabela(*m_raport, o.Aktywna, KolumnyWidoczne(), kontekstKomorek()),
            o, pdf);
}

// The summary page is exported with an empty column list, because the visible columns belong to
// the grid of the report page.
WynikEksportu TOEV_Przejazdy::AutoPDFPostoje(const QString &plik)
{
    m_strony->setCurrentIndex(1);
    const EV_PrzejazdyWyjscie::TOpis o = opisWyjscia();
    TODrukPDF pdf;
    return EV_PrzejazdyWyjscie::AutoPDF(
            plik, EV_PrzejazdyWyjscie::Tabela(*m_raport, o.Aktywna, {}, kontekstKomorek()), o, pdf);
}

// Like AutoPDFRaport(), it switches to the report page before describing the output, here for a
// CSV file with the visible columns.
WynikEksportu TOEV_Przejazdy::AutoCSVRaport(const QString &plik)
{
    m_strony->setCurrentIndex(0);
    const EV_PrzejazdyWyjscie::TOpis o = opisWyjscia();
    TODrukPDF pdf;
    return EV_PrzejazdyWyjscie::AutoCSV(
            plik, EV_PrzejazdyWyjscie::Tabela(*m_raport, o.Aktywna, KolumnyWidoczne(), kontekstKomorek()),
            o, pdf);
}

// The CSV counterpart of AutoPDFPostoje(): page 1 is selected first and no column list is passed.
WynikEksportu TOEV_Przejazdy::AutoCSVPostoje(const QString &plik)
{
    m_strony->setCurrentIndex(1);
    const EV_PrzejazdyWyjscie::TOpis o = opisWyjscia();
    TODrukPDF pdf;
    return EV_PrzejazdyWyjscie::AutoCSV(
            plik, EV_PrzejazdyWyjscie::Tabela(*m_raport, o.Aktywna, {}, kontekstKomorek()), o, pdf);
}

// Starts the address look-up for the rows, but only while the window is idle and the Pozycja
// column is visible. The answers come later through PoWyznaczeniuAdresow(). If the look-up does
// not start, the stop places and the summary are left as they are.
void TOEV_Przejazdy::Button3Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    const std::vector<int> k = KolumnyWidoczne();
    if (std::find(k.begin(), k.end(), int(EV_PrzejazdyKomorki::Pozycja)) == k.end())
        return;
    if (!m_raport->WyznaczAdresy(*m_watekAdresow, [this] { PoWyznaczeniuAdresow(); }))
        return;
    m_raport->LiczMiejscaPostojow();
    PokazPodsumowanie();
}

// Waits until the look-up has really ended, while wyczyscWiersze() only asks it to stop. Commands
// that go on working with the rows call this first.
void TOEV_Przejazdy::zatrzymajAdresy()
{
    if (m_watekAdresow && m_watekAdresow->Zajety())
        m_watekAdresow->ZatrzymajICzekaj();
}

// Adds rows for the streets driven in the selected period. The look-up is stopped before the rows
// change, and when the rows have been shown again Button3Click() starts it anew, so that it covers
// the new rows. If WyznaczUlice() returns false, the grid is left alone.
void TOEV_Przejazdy::WyznaczUliceClick()
{
    zatrzymajAdresy();
    const auto [od, doKonca] = ZaznaczonyOkres();
    if (!EV_PrzejazdyUlice::WyznaczUlice(m_raport->Wiersze, m_idPojazdu, snPojazdu(m_idPojazdu),
                                         od, doKonca, m_raport->Kolory))
        return;
    // the grid holds the rows by address: shown again before anything repaints
    pokazWiersze();
    Button3Click();
}

void TOEV_Przejazdy::WyznaczObszaryLokalneClick()
{
    // The period comes from the selected rows, so it has to be read before the rows change and
    // pokazWiersze() resets the grid along with its selection.
    const auto [od, doKonca] = ZaznaczonyOkres();
    zatrzymajAdresy();
    EV_PrzejazdyUlice::WyznaczObszaryLokalne(
            m_raport->Wiersze, m_idPojazdu, snPojazdu(m_idPojazdu), od, doKonca,
            m_raport->Opcje.Rekord.przelacznik(TRekOpcjePrzej::MinTObs1), m_raport->Kolory);
    pokazWiersze();
}

// Shows the route of the selected period on the vector map, either the route alone or with the
// full analysis. Without a map session it gives up, and the message is left out in automatic
// report mode, where a dialog would hold up the run.
void TOEV_Przejazdy::raportTrasy(bool tylkoTrasa)
{
    if (!oglowny || oglowny->SesjaMapy().isEmpty()) {
        if (!(oglowny && oglowny->TrybAutoRaporty))
            Robocze::KomunikatOkna(0, 0, EV_RaportOgolny::kBrakMapyWektorowej,
                                   QStringLiteral("Warning"));
        return;
    }
    const auto [od, doKonca] = ZaznaczonyOkres();
    TORaportMapy m;
    m.PominBledne = false;
    m.IdTrasy = -1;
    m.IdPojazdu = m_idPojazdu;
    m.UstawOkres(od, doKonca);
    m.PrzekazDoMapy();
    if (tylkoTrasa)
        m.WyznaczTraseNaMapie(this);
    else
        m.WyznaczNaMapie(this);
    m.PokazMape();
}

// Does nothing when function 12 is inactive or when GuzikiMapyZew() is set. RaportTrasyClick()
// differs in the second case and opens the detailed report instead.
void TOEV_Przejazdy::SzybkoRaportTrasyClick()
{
    if (!velmo::CzyFunkcjaAktywna(12) || (oglowny && oglowny->OpcjeZaaw.GuzikiMapyZew()))
        return;
    raportTrasy(true);
}

// With GuzikiMapyZew() set, the request goes to the detailed report for the same vehicle and
// period, so no map session is needed.
void TOEV_Przejazdy::RaportTrasyClick()
{
    if (!velmo::CzyFunkcjaAktywna(12))
        return;
    if (oglowny && oglowny->OpcjeZaaw.GuzikiMapyZew()) {
        const auto [od, doKonca] = ZaznaczonyOkres();
        EV_RaportOgolny::PokazRaportSzczegolowy(m_idPojazdu, od, doKonca);
        return;
    }
    raportTrasy(false);
}

void TOEV_Przejazdy::RaportSzczegolowyClick()
{
    if (!velmo::CzyFunkcjaAktywna(11))
        return;
    const auto [od, doKonca] = ZaznaczonyOkres();
    EV_RaportOgolny::PokazRaportSzczegolowy(m_idPojazdu, od, doKonca);
}

// Opens the operation report for the selected period and computes it at once. The window is
// created on first use without a parent and is shared through ORaportOgolny afterwards. The
// vehicle field's text is copied after UstawPojazd(), so both windows show the same wording.
void TOEV_Przejazdy::RaportEksploatacjiClick()
{
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    const auto [od, doKonca] = ZaznaczonyOkres();
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny();
    ORaportOgolny->UstawPojazd(m_idPojazdu);
    ORaportOgolny->UstawOkres(od, doKonca);
    ORaportOgolny->ePojazd()->setText(m_pojazd->text());
    ORaportOgolny->ePojazd()->setCursorPosition(0);
    ORaportOgolny->show();
    ORaportOgolny->bWyznaczClick();
    ORaportOgolny->OdswiezWidoki();
}

void TOEV_Przejazdy::BitBtn5Click()
{
    if (!m_wyznacz->isEnabled() || !OWyborZBazyPojedynczy)
        return;
    OWyborZBazyPojedynczy->KolumnaNazwy = QStringLiteral("TS_Nazwa");
    OWyborZBazyPojedynczy->Zapytanie = {QStringLiteral("SELECT TS_ID, TS_Nazwa FROM Trasy")};
    // Reset before the choice, so that a dialog closed without a selection leaves 0 and the method
    // ends at the check below.
    OWyborZBazyPojedynczy->WybraneId = 0;
    OWyborZBazyPojedynczy->Wybierz();
    const std::int32_t id = OWyborZBazyPojedynczy->WybraneId;
    if (id <= 0)
        return;
    m_idTrasy = id;
    QString nazwa;
    std::int32_t idPojazdu = 0;
    TDateTime od = 0, doKonca = 0;
    if (!OWyborZBazyPojedynczy->CzytajTrase(id, nazwa, idPojazdu, od, doKonca))
        return;
    // Several vehicles are switched off first, because the toggle handler clears the rows and
    // rewrites the vehicle field from the old m_idPojazdu. The route's own vehicle is set after
    // that and stays.
    UstawWielePojazdow(false);
    UstawPojazd(idPojazdu);
    m_rodzajPojazdu = OCacheDanychB ? OCacheDanychB->PojazdTP1(idPojazdu) : 0;
    m_pojazdy = {idPojazdu};
    UstawOkres(od, doKonca);
    bWyznaczClick();
}

// Opens the dialog for saving the selected period as a route of the current vehicle. It goes by
// m_idPojazdu even when several vehicles are switched on.
void TOEV_Przejazdy::BitBtn6Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    // a route of no vehicle would be dropped unseen by the next save of the routes' file
    if (m_idPojazdu < 1) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Proszę wybrać pojazd"), QStringLiteral("Uwaga"));
        return;
    }
    const auto [od, doKonca] = ZaznaczonyOkres();
    TODodanieTrasy dialog(this);
    dialog.UstawTrase(m_idPojazdu, od, doKonca);
    PokazDialog(dialog);
}

void TOEV_Przejazdy::BitBtn8Click()
{
    if (m_wyznacz->isEnabled())
        velmo::zapiszSzablonOpcji(this, IdOpcji::RaportPrzejazdow,
                                  [this](velmo::OptionTemplates &s) { return ZapiszJakoSzablon(s); });
}

void TOEV_Przejazdy::BitBtn9Click()
{
    if (m_wyznacz->isEnabled())
        velmo::odczytajSzablonOpcji(this, IdOpcji::RaportPrzejazdow,
                                    [this](velmo::OptionTemplates &s) { ZastosujSzablon(s); });
}

// Collects the options, the column choice and the column order in the template, then stores it.
// The result tells whether the template was written.
bool TOEV_Przejazdy::ZapiszJakoSzablon(velmo::OptionTemplates &szablony)
{
    EV_PrzejazdySzablony::ZapiszDoSzablonu(szablony, m_raport->Opcje, m_wyborKolumn, *m_kolejnosc);
    return szablony.ZapiszSzablon();
}

// Applies a template to the options, the column choice and the column order. A failed save is
// reported, but the rest still runs, so the window follows the values now held in memory.
// Afterwards the report is computed again if a vehicle is selected for the current mode.
void TOEV_Przejazdy::ZastosujSzablon(velmo::OptionTemplates &szablony)
{
    if (!EV_PrzejazdySzablony::WczytajZSzablonu(szablony, m_raport->Opcje, m_wyborKolumn,
                                                *m_kolejnosc))
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać ustawień szablonu."),
                           QStringLiteral("Błąd"));
    m_wiele->setChecked(m_raport->Opcje.Rekord.przelacznik(TRekOpcjePrzej::WielePojazdow));
    // The order and the column choice were changed behind the grid's back, so it has to apply them
    // again.
    m_ekran->applyLayout();
    if (WielePojazdow() ? !m_pojazdy.empty() : m_idPojazdu >= 0)
        bWyznaczClick();
}

// Takes over the finished addresses and redraws only if PrzyjmijAdresy() reports true. The row
// objects remain the same, so the model needs no new list.
void TOEV_Przejazdy::PoWyznaczeniuAdresow()
{
    if (m_raport->PrzyjmijAdresy(*m_watekAdresow))
        odswiezWiersze();
}

// Gives the period that the follow-up commands work on. With rows 3 to 5 selected it runs from the
// start of row 3 to the end of row 5, or to the start of row 5 if that row has no end. Without a
// selection, or with just the first row selected, it is the period of the window.
std::pair<TDateTime, TDateTime> TOEV_Przejazdy::ZaznaczonyOkres() const
{
    const std::vector<int> w = WybraneWiersze();
    const auto &rows = m_raport->Wiersze;
    if (w.empty() || (w.size() == 1 && w.front() == 0) || std::size_t(w.back()) >= rows.size())
        return {Od(), Do()};
    const TRekEkran &gora = *rows[std::size_t(w.front())];
    const TRekEkran &dol = *rows[std::size_t(w.back())];
    return {gora.CzasStartu(), dol.MaKoniec() ? dol.Koniec.Czas() : dol.CzasStartu()};
}

void TOEV_Przejazdy::Kopiujprzedziadat1Click()
{
    if (!oglowny || !m_wyznacz->isEnabled())
        return;
    Toglowny::TOkresSchowka okres;
    okres.Od = Od();
    okres.Do = Do();
    okres.IdPojazdu = m_idPojazdu;
    okres.NazwaPojazdu = m_pojazd->text();
    oglowny->KopiujOkres(okres);
}

void TOEV_Przejazdy::Wstawprzedziadat1Click()
{
    if (!oglowny || !m_wyznacz->isEnabled())
        return;
    Toglowny::TOkresSchowka okres{Od(), Do(), m_idPojazdu, m_pojazd->text()};
    const Toglowny::TWstawienie w = oglowny->WstawOkres(okres);
    if (!w.okres)
        return;
    UstawOkres(okres.Od, okres.Do);
    if (w.pojazd) {
        m_idPojazdu = okres.IdPojazdu;
        m_pojazd->setText(okres.NazwaPojazdu);
        m_pojazd->setCursorPosition(0);
        m_rodzajPojazdu = OCacheDanychB ? OCacheDanychB->PojazdTP1(m_idPojazdu) : 0;
    }
}

void TOEV_Przejazdy::BitBtn10Click()
{
    // the window bar's help topic of this window's kind
    if (OOGlowneVL)
        OOGlowneVL->PokazTematPomocy(TPasekOkien::TematPomocy(kRodzajOkna));
}

// An empty file name means that the user cancelled. The writer returns an error text, and an empty
// one stands for success.
void TOEV_Przejazdy::XPSpeedButton15Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    const QString plik = velmo::ui().chooseSaveFile(
            QStringLiteral("Eksport do GPX"), QStringLiteral("Plik GPX (*.gpx)"), QStringLiteral("gpx"));
    if (plik.isEmpty())
        return;
    const QString blad
            = EV_PrzejazdyGPX::Zapisz(plik, EV_PrzejazdyGPX::Gpx(m_raport->Wiersze, kontekstKomorek()));
    if (!blad.isEmpty())
        Robocze::Komunikat(blad, QStringLiteral("Eksport do GPX"));
}

bool TOEV_Przejazdy::KopiujPlikiOpcji(const QString &prefiks) const
{
    return EV_PrzejazdyWyjscie::KopiujPlikiOpcji(prefiks);
}

void TOEV_Przejazdy::ZapiszOpcjeDoTabeli(TOBXML_OpcjeExpImp &tabela) const
{
    EV_PrzejazdyWyjscie::ZapiszOpcjeDoTabeli(m_raport->Opcje.Rekord, m_wyborKolumn, *m_kolejnosc,
                                             tabela);
}

// Redraws the rows in place, which keeps the selection; for that the set of rows must be
// unchanged. An empty model is skipped because the last index would be -1.
void TOEV_Przejazdy::odswiezWiersze()
{
    if (!m_model->rows().empty())
        m_model->notifyRowsChanged(0, int(m_model->rows().size()) - 1);
    m_ekran->fitColumns(EV_PrzejazdyKomorki::Uwagi);
}

// Turns the selected cells into sorted row numbers without duplicates. Three cells in row 4 and
// one in row 2 give {2, 4}. The numbers are source rows within Wiersze, so callers may use them as
// indices directly and take front() and back() as the range.
std::vector<int> TOEV_Przejazdy::WybraneWiersze() const
{
    std::vector<int> w;
    const QItemSelectionModel *zaznaczenie = m_ekran->table()->selectionModel();
    if (!zaznaczenie)
        return w;
    for (const QModelIndex &i : zaznaczenie->selectedIndexes()) {
        const QModelIndex z = m_ekran->proxy()->mapToSource(i);
        if (z.isValid() && std::size_t(z.row()) < m_raport->Wiersze.size())
            w.push_back(z.row());
    }
    std::sort(w.begin(), w.end());
    w.erase(std::unique(w.begin(), w.end()), w.end());
    return w;
}

// Opens the note dialog for the selected rows and writes one note to them. Without a selection
// nothing opens, and a result other than 1 leaves the rows unchanged.
void TOEV_Przejazdy::DodajUwageClick()
{
    const std::vector<int> wybrane = WybraneWiersze();
    if (wybrane.empty())
        return;
    TOWprowadzUwage dialog(this);
    dialog.RodzajRaportu = EV_Przejazdy::kRodzajUwag;
    // one row opens with its note; several rows with an empty one
    if (wybrane.size() == 1) {
        const TRekEkran &w = *m_raport->Wiersze[std::size_t(wybrane.front())];
        if (EV_Przejazdy::TRaport::MozeMiecUwage(w)) {
            dialog.UstawTekst(w.Uwaga);
            // A colour of 0 counts as not set, so the dialog keeps its own default for it.
            if (w.KolorUwagi != 0)
                dialog.KolorNapisu = w.KolorUwagi;
            if (w.TloUwagi != 0)
                dialog.KolorTla = w.TloUwagi;
        }
    }
    PokazDialog(dialog);
    if (dialog.Wynik != 1)
        return;
    const bool zapisane
            = m_raport->DodajUwage(wybrane, dialog.Tekst(), dialog.KolorNapisu, dialog.KolorTla);
    // Redrawn even if the file could not be written, and before the message appears.
    odswiezWiersze();
    if (!zapisane)
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie udało się zapisać pliku uwag: ")
                                             + TOCacheUwag::SciezkaPliku(),
                               QStringLiteral("Uwaga"));
}

void TOEV_Przejazdy::UsunUwagiClick()
{
    const std::vector<int> wybrane = WybraneWiersze();
    if (wybrane.empty())
        return;
    m_raport->UsunUwagi(wybrane);
    odswiezWiersze();
}

void TOEV_Przejazdy::ZaznaczWszystkoClick()
{
    m_ekran->table()->selectAll();
}

// First half of a computation: it disables the button, builds the request and sends it. The second
// half is PoPobraniu(), which runs when the events are there and enables the button again. A click
// in between returns at the first check.
void TOEV_Przejazdy::bWyznaczClick()
{
    if (!m_wyznacz->isEnabled())
        return; // the callback of the last request has not come yet
    m_wyznacz->setEnabled(false);
    m_przelicz->setEnabled(false);
    // A list with exactly one vehicle is treated as a single one: {7} gives wiele = false and the
    // id 7. An empty list gives true and an empty request, so front() below is not reached without
    // an element.
    const bool wiele = WielePojazdow() && m_pojazdy.size() != 1;
    std::vector<std::int32_t> sns;
    if (wiele) {
        for (std::int32_t id : m_pojazdy)
            sns.push_back(snPojazdu(id));
    } else {
        const std::int32_t id = WielePojazdow() ? m_pojazdy.front() : m_idPojazdu;
        sns.push_back(snPojazdu(id));
    }
    const bool nieprzeliczaj = oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby();
    const EV_Przejazdy::TZadanie z = EV_Przejazdy::ZbudujZadanie(
            sns, wiele, Od(), Do(), m_przelicz->isChecked(), nieprzeliczaj);
    // Its state is already in the request, so the box is cleared and the next click does not
    // recalculate again unless it is checked anew.
    m_przelicz->setChecked(false);
    m_stan->setText(QStringLiteral("Pobieranie zdarzeń..."));
    // The window may be closed and deleted before the events arrive. The QPointer is then null and
    // the callback does nothing.
    QPointer<TOEV_Przejazdy> self(this);
    auto poPobraniu = [self] {
        if (self)
            self->PoPobraniu();
    };
    // nothing to fetch without a vehicle: the callback's checks tell the user
    if (EV_RaportOgolny::ZlecPobranie(z, this, poPobraniu))
        ++m_liczbaZadan;
}

// Second half of a computation, run when the requested events have arrived. It checks the
// selection, clears the old rows, lets the report compute and shows the result, then starts the
// address look-up. A wrong selection ends with a message and leaves the old rows in place.
void TOEV_Przejazdy::PoPobraniu()
{
    m_wyznacz->setEnabled(true);
    m_przelicz->setEnabled(true);
    m_stan->clear();
    // The progress callback below runs the event loop, so a callback of another request can arrive
    // during a computation. Starting a second one would clear the rows while the first is still
    // producing them.
    if (m_trwa)
        return;
    EV_RaportOgolny::TPolaWyboru pola = PolaWyboru();
    EV_RaportOgolny::NaPoczatkuRunu(pola);
    const TDateTime teraz = velmo::now();
    // An end in the future is moved to the present moment: at 14:30 a period up to today 23:59:59
    // becomes one up to 14:30. The fields show the new end, and the check below works with it.
    if (teraz < Do())
        UstawOkres(Od(), teraz);
    const bool wiele = WielePojazdow();
    // This check has to come before the computation, because front() further down needs a list
    // that is not empty.
    const QString blad = EV_Przejazdy::SprawdzWybor(wiele, m_idPojazdu, m_pojazdy.size(), Od(),
                                                    Do());
    if (!blad.isEmpty()) {
        Robocze::KomunikatOkna(0, 0, blad, QStringLiteral("Uwaga"));
        return;
    }
    m_trwa = true;
    m_wyznacz->setEnabled(false);
    Robocze::KursorCzekaj();
    // Reset for each computation, so that values of the previous vehicle do not remain when
    // several vehicles are computed.
    m_interwalPrzegladu = m_korektaPrzegladu = 0;
    if (OCacheDanychB && !wiele) {
        std::int32_t korekta = 0;
        m_interwalPrzegladu = OCacheDanychB->PojazdKSY27(m_idPojazdu, korekta);
        m_korektaPrzegladu = korekta;
    }
    // The old rows must be out of the model before Oblicz() replaces them, since the progress
    // callback lets the window repaint in the meantime.
    wyczyscWiersze();
    EV_Przejazdy::TParametryRun p;
    p.Wiele = wiele && m_pojazdy.size() != 1;
    p.IdPojazdu = wiele ? m_pojazdy.front() : m_idPojazdu;
    p.Pojazdy = m_pojazdy;
    p.Od = Od();
    p.Do = Do();
    p.Postep = [](int zrobione, int wszystkie) {
        if (OOGlowneVL)
            OOGlowneVL->UstawPostepOkna(kRodzajOkna, wszystkie, zrobione);
        // Lets the window repaint and show the progress while the computation runs. Mouse and
        // keyboard input is held back, so the user cannot start another command in the middle of
        // it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_raport->Oblicz(p);
    // every computation clears the three recompute boxes and takes "Ignoruj braki" again
    pola.Przelicz = pola.Automatycznie = pola.ZSerwera = false;
    pola.IgnorujBraki = EV_RaportOgolny::CzytajIgnorujBraki();
    UstawPolaWyboru(pola);
    pokazWiersze();
    // The summary page is refreshed only for a single vehicle.
    if (!p.Wiele)
        PokazPodsumowanie();
    if (OOGlowneVL)
        OOGlowneVL->UstawPostepOkna(kRodzajOkna, 0, 0);
    Robocze::KursorDomyslny();
    m_trwa = false;
    // Enabled before the address look-up is started, because Button3Click() returns at once while
    // the button is disabled.
    m_wyznacz->setEnabled(true);
    // the rows' addresses follow every computation (with the "Pozycja" column shown)
    Button3Click();
    m_zakonczono = true;
}

// Edits the options in a dialog that has its own copy. After OK the report reads the saved files
// again, so the files carry the values from the dialog to the report. If the dialog is not
// accepted, the report's options and rows stay as they are.
void TOEV_Przejazdy::bOpcjeClick()
{
    if (!m_wyznacz->isEnabled())
        return;
    zatrzymajAdresy();
    TOEV_Przej_Opcje dialog(this);
    dialog.Wczytaj();
    PokazDialog(dialog);
    if (dialog.Zaakceptowano() != 1)
        return;
    m_raport->Opcje.Wczytaj();
    m_wiele->setChecked(m_raport->Opcje.Rekord.przelacznik(TRekOpcjePrzej::WielePojazdow));
    // the report follows its new options at once, when there is something to compute
    if (WielePojazdow() ? !m_pojazdy.empty() : m_idPojazdu >= 0)
        bWyznaczClick();
}

// Lets the dialog edit the report's colour table itself, through a pointer, so there is nothing to
// copy back after OK. The address look-up is stopped before the rows are recoloured and shown
// again.
void TOEV_Przejazdy::bKoloryClick()
{
    if (!m_wyznacz->isEnabled())
        return;
    TOEV_Przej_OpcjeKol dialog(this);
    dialog.Tabela = &m_raport->Kolory;
    PokazDialog(dialog);
    if (dialog.Zaakceptowano != 1)
        return;
    // the rows take the new colours; nothing is computed again
    zatrzymajAdresy();
    m_raport->PrzekolorujWiersze();
    pokazWiersze();
    // the addresses again for the rows shown, whatever the columns (the stop places stay)
    m_raport->WyznaczAdresy(*m_watekAdresow, [this] { PoWyznaczeniuAdresow(); });
}

// Opens the picker that fits the current mode. An empty list or an id below 1 counts as cancelled
// and keeps the vehicle and the rows. After a real choice the rows are cleared first, because they
// belong to the previous vehicle.
void TOEV_Przejazdy::ePojazdClick()
{
    if (!m_wyznacz->isEnabled())
        return;
    if (WielePojazdow()) {
        if (!WybierzPojazdy)
            return;
        const std::vector<std::int32_t> ids = WybierzPojazdy(m_pojazdy);
        if (ids.empty())
            return;
        wyczyscWiersze();
        UstawPojazdy(ids);
        return;
    }
    if (!WybierzPojazd)
        return;
    const std::int32_t id = WybierzPojazd();
    if (id < 1)
        return;
    wyczyscWiersze();
    UstawPojazdy({id});
}

// Reacts to the release of any mouse button on the vehicle field and consumes the event; the rest
// goes to the base class.
bool TOEV_Przejazdy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TOEV_Przejazdy::ulozOkno()
{
    velmo::placeUnderMainWindow(this);
}

// A spontaneous event comes from the window system, for example when a minimised window is
// restored. It must not move the window or register it on the window bar a second time, so it ends
// after the base class call.
void TOEV_Przejazdy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    ulozOkno();
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    m_ekran->fitColumns(EV_PrzejazdyKomorki::Uwagi);
}

// Mirrors showEvent(): the entry on the window bar is removed when the program hides the window,
// but stays when the window system does, so that a minimised window can still be reached there.
void TOEV_Przejazdy::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

namespace velmo {

// Registers a factory that creates the window on the first request and returns the same one
// afterwards. The owner matters only at creation; later requests ignore it.
void registerTripsReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_Przejazdy"), [](QWidget *owner) -> QWidget * {
        if (!OEV_Przejazdy)
            OEV_Przejazdy = new TOEV_Przejazdy(owner);
        return OEV_Przejazdy;
    });
}

} // namespace velmo
