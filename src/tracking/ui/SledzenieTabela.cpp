#include "tracking/ui/SledzenieTabela.h"

#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "reporting/DrukPDF.h"
#include "reporting/EV_RaportOgolnyUslugi.h"
#include "reporting/DrukowanieTekstowe.h"
#include "reporting/ui/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "tracking/ui/NW_StanFloty.h"
#include "tracking/SledzenieTabela_Opcje.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using velmo::sledzenie::TModelTabeliStanu;
using velmo::sledzenie::TSledzenieTabelaLogika;
using velmo::sledzenie::TWierszePojazdowStanu;

TOSledzenieTabela *OSledzenieTabela = nullptr;

TOSledzenieTabela::TOSledzenieTabela(QWidget *parent,
                                     std::unique_ptr<TWierszePojazdowStanu> wiersze)
    : QWidget(parent, Qt::Window), m_wiersze(std::move(wiersze))
{
    setObjectName(QStringLiteral("OSledzenieTabela"));
    setWindowTitle(QStringLiteral("Stan floty"));
    if (!m_wiersze) {
        m_wiersze = std::make_unique<TWierszePojazdowStanu>(TWierszePojazdowStanu::Okno::Tabela);
        const auto zrodlo = velmo::zrodloPojazdow();
        m_wiersze->UtworzWiersze(zrodlo ? zrodlo->Pojazdy()
                                        : std::vector<velmo::TDanePojazdu>{});
    }
    m_logika = std::make_unique<TSledzenieTabelaLogika>(*m_wiersze);
    m_logika->WczytajKolejnosc();
    TSledzenieTabelaOpcje opcje;
    opcje.Wczytaj();
    m_logika->Siatka.UstawGrupeKategorii(opcje.GrupaKategorii());
    std::array<bool, velmo::sledzenie::TSledzenieTabelaSiatka::kKolumn> wszystkie{};
    wszystkie.fill(true);
    m_logika->Siatka.UstawWidoczne(wszystkie);
    m_logika->Siatka.PrzebudujWiersze();

    if (!OSledzenieTabela)
        OSledzenieTabela = this;
    if (OZarzadzanieSledzeniem && OSledzenieTabela == this)
        OZarzadzanieSledzeniem->TabelaFloty = [](std::int32_t id, const TStanPojazdu &stan) {
            if (OSledzenieTabela && OSledzenieTabela->m_wiersze->NowyStanPojazdu(id, stan) >= 0)
                OSledzenieTabela->m_model->Odswiez();
        };

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    auto *pasek = new QHBoxLayout;
    const auto przycisk = [this, pasek](const char *nazwa, const QString &tekst) {
        auto *b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(nazwa));
        pasek->addWidget(b);
        return b;
    };
    connect(przycisk("BitBtn3", QStringLiteral("Eksport do Excel (CSV)")), &QPushButton::clicked,
            this, &TOSledzenieTabela::BitBtn3Click);
    connect(przycisk("BitBtn4", QStringLiteral("Eksport do PDF")), &QPushButton::clicked, this,
            &TOSledzenieTabela::BitBtn4Click);
    connect(przycisk("BitBtn5", QStringLiteral("Wydruk bezpośredni")), &QPushButton::clicked, this,
            &TOSledzenieTabela::BitBtn5Click);
    m_cbAutoSlady = new QCheckBox(QStringLiteral("Automatycznie pobierz ślady"), this);
    m_cbAutoSlady->setObjectName(QStringLiteral("cbAutoSlady"));
    m_cbAutoSlady->setChecked(TSledzenieTabelaLogika::CzytajAutoSlady());
    pasek->addWidget(m_cbAutoSlady);
    pasek->addStretch(1);
    lay->addLayout(pasek);

    m_strony = new QTabWidget(this);
    m_model = new TModelTabeliStanu(m_logika->Siatka, this);
    m_siatka = new velmo::ReportGridView(m_strony);
    m_siatka->setObjectName(QStringLiteral("Ekran"));
    m_siatka->setModel(m_model);
    m_siatka->applyLayout();
    // the column heading lines are lines of the grid itself (one on top and one under every
    // category), so the view's own header would only repeat the first one
    m_siatka->table()->horizontalHeader()->hide();
    m_strony->addTab(m_siatka, QStringLiteral("Pojazdy"));
    // the driver list is not part of this edition: the tab is shown and stays empty
    m_strony->addTab(new QWidget(m_strony), QStringLiteral("Kierowcy"));
    lay->addWidget(m_strony, 1);

    connect(m_siatka->table(), &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        const QModelIndex z = m_siatka->proxy()->mapToSource(i);
        if (z.isValid() && m_logika->Siatka.PodwojneKlikniecie(z.column(), z.row()))
            m_model->Przebuduj();
    });

    // the vehicle menu: a right press makes the cell under the mouse current first
    m_siatka->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_siatka->table(), &QWidget::customContextMenuRequested, this, [this](QPoint p) {
        QTableView *t = m_siatka->table();
        const QModelIndex z = m_siatka->proxy()->mapToSource(t->indexAt(p));
        const TRekPojazdStanu *w = m_logika->Siatka.PojazdWiersza(z.row());
        if (!w)
            return;
        t->setCurrentIndex(t->indexAt(p));
        MenuPojazdu(w->IdPojazdu)->popup(t->viewport()->mapToGlobal(p));
    });

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TOSledzenieTabela::TiRefreshTimer);
    resize(1100, 480);
}

TOSledzenieTabela::~TOSledzenieTabela()
{
    // an error only beeps in the window this replaces; here it is simply not kept
    TSledzenieTabelaLogika::ZapiszAutoSlady(m_cbAutoSlady->isChecked());
    if (OSledzenieTabela == this) {
        OSledzenieTabela = nullptr;
        if (OZarzadzanieSledzeniem)
            OZarzadzanieSledzeniem->TabelaFloty = nullptr;
    }
}

void TOSledzenieTabela::przebuduj()
{
    m_logika->Siatka.PrzebudujWiersze();
    m_model->Przebuduj();
}

void TOSledzenieTabela::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_timer.isActive())
        return;
    m_logika->Pokazanie();
    if (!m_pokazano) {
        m_pokazano = true;
        m_wiersze->WypelnijZeStanow();
    }
    przebuduj();
    velmo::registerOnWindowBar(this, QStringLiteral("Stany"), false, 25);
    m_timer.start();
}

void TOSledzenieTabela::closeEvent(QCloseEvent *e)
{
    m_timer.stop();
    velmo::unregisterFromWindowBar(this);
    QWidget::closeEvent(e);
}

void TOSledzenieTabela::TiRefreshTimer()
{
    const auto &w = m_logika->Siatka.Widoczne();
    const auto pokazana = [&w](int id) { return std::find(w.begin(), w.end(), id) != w.end(); };
    const bool ogony = pokazana(4) || pokazana(5) || pokazana(6) || pokazana(7);
    const auto k = m_logika->Tick(pokazana(10), ogony, m_cbAutoSlady->isChecked(), true);
    if (k.lokalizacje) {
        m_wiersze->Lokalizacje();
        przebuduj();
    }
    if (k.policzOgony) {
        TSledzenieTabelaOpcje opcje;
        opcje.Wczytaj();
        m_wiersze->WartosciOgonow(opcje.Ostatnie24h);
    }
    m_model->Odswiez();
}

void TOSledzenieTabela::BitBtn3Click()
{
    std::unique_ptr<TODrukPDF> wlasny;
    TODrukPDF *pdf = ODrukPDF;
    if (!pdf) {
        wlasny = std::make_unique<TODrukPDF>();
        pdf = wlasny.get();
    }
    pdf->LiczbaKolumn = m_logika->Siatka.LiczbaKolumn();
    pdf->OstatniWiersz = m_logika->Siatka.LiczbaWierszy() - 1;
    pdf->Komorka = m_logika->Siatka.FunkcjaKomorki();
    pdf->TytulCSV = QStringLiteral("Podgląd stanu pojazdów");
    setCursor(Qt::WaitCursor);
    pdf->EksportujCSVDoPliku();
    unsetCursor();
}

void TOSledzenieTabela::BitBtn4Click()
{
    std::unique_ptr<TODrukPDF> wlasny;
    TODrukPDF *pdf = ODrukPDF;
    if (!pdf) {
        wlasny = std::make_unique<TODrukPDF>();
        pdf = wlasny.get();
    }
    pdf->LiczbaKolumn = m_logika->Siatka.LiczbaKolumn();
    pdf->OstatniWiersz = m_logika->Siatka.LiczbaWierszy() - 1;
    pdf->Komorka = m_logika->Siatka.FunkcjaKomorki();
    pdf->Eksportuj({QStringLiteral("Podgląd stanu pojazdów"),
                    QStringLiteral("Dnia: ") + QString::fromLatin1(Robocze::DataCzasTekst(velmo::now()))},
                   false);
}

void TOSledzenieTabela::BitBtn5Click()
{
    TODrukowanieTekstowe *druk = ODrukowanieTekstowe;
    std::unique_ptr<TODrukowanieTekstowe> wlasny;
    if (!druk) {
        wlasny = std::make_unique<TODrukowanieTekstowe>();
        druk = wlasny.get();
    }
    m_logika->Siatka.DoWydruku(*druk);
    if (!druk->Rozpocznij(false))
        return;
    druk->Tytul = QStringLiteral("Podgląd stanu pojazdów");
    druk->Drukuj();
}

QMenu *TOSledzenieTabela::MenuPojazdu(std::int32_t id)
{
    if (!m_menu)
        m_menu = new QMenu(this);
    m_menu->clear();
    const TONW_StanFloty::TPolecenia &p = TONW_StanFloty::Polecenia();
    const auto pozycja = [this](const QString &tekst, bool czynna, auto &&dzialanie) {
        QAction *a = m_menu->addAction(tekst);
        a->setEnabled(czynna);
        connect(a, &QAction::triggered, this, std::forward<decltype(dzialanie)>(dzialanie));
    };
    pozycja(QStringLiteral("Pokaż pojazd na mapie"), bool(p.pokazNaMapie),
            [&p, id] { p.pokazNaMapie(id); });
    // the operation and trips reports, the SMS and terminal panels are windows of their own
    // subsystems, not reachable from here yet
    pozycja(QStringLiteral("Raport eksploatacji"), false, [] {});
    pozycja(QStringLiteral("Raport przejazdów"), false, [] {});
    const auto trasa = [this, id] {
        if (!velmo::CzyFunkcjaAktywna(12))
            return;
        TSledzenieTabelaOpcje opcje;
        opcje.Wczytaj();
        const auto okres = TSledzenieTabelaLogika::OkresTrasy(opcje.Ostatnie24h, velmo::now());
        EV_RaportOgolny::PokazRaportMapy(id, okres.first, okres.second);
    };
    pozycja(QStringLiteral("Szybki raport trasy"), true, trasa);
    pozycja(QStringLiteral("Szczegółowy raport trasy"), true, trasa);
    pozycja(QStringLiteral("Wyslij SMS"), false, [] {});
    pozycja(QStringLiteral("Komunikacja RQ1"), false, [] {});
    pozycja(QStringLiteral("Szczegóły pojazdu"), bool(p.szczegoly),
            [this, &p, id] { p.szczegoly(id, frameGeometry().topLeft()); });
    return m_menu;
}

void zarejestrujTabeleStanuFloty()
{
    velmo::registerCommandWindow(QStringLiteral("TOSledzenieTabela"),
                                 [](QWidget *owner) { return new TOSledzenieTabela(owner); });
}
