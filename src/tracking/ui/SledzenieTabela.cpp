#include "tracking/ui/SledzenieTabela.h"

#include "core/DateTime.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "events/PomoceEVDane.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/ZrodloPojazdow.h"
#include "shell/Ikony.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/ZarzadzanieIkonami.h"
#include "tracking/SledzenieTabela_Opcje.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/NW_StanFloty.h"
#include "tracking/ui/SledzenieTabela_Opcje.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using velmo::sledzenie::TModelTabeliStanu;
using velmo::sledzenie::TRekWierszTabeli;
using velmo::sledzenie::TSledzenieTabelaLogika;
using velmo::sledzenie::TSledzenieTabelaSiatka;
using velmo::sledzenie::TWierszePojazdowStanu;

TOSledzenieTabela *OSledzenieTabela = nullptr;

TOSledzenieTabela::TOSledzenieTabela(QWidget *parent,
                                     std::unique_ptr<TWierszePojazdowStanu> wiersze)
    : QWidget(parent, Qt::Window)
    , m_wiersze(std::move(wiersze))
{
    setObjectName(QStringLiteral("OSledzenieTabela"));
    setWindowTitle(QStringLiteral("Stan floty"));
    if (!m_wiersze) {
        m_wiersze = std::make_unique<TWierszePojazdowStanu>(TWierszePojazdowStanu::Okno::Tabela);
        const auto zrodlo = velmo::zrodloPojazdow();
        m_wiersze->UtworzWiersze(zrodlo ? zrodlo->Pojazdy() : std::vector<velmo::TDanePojazdu>{});
    }
    m_logika = std::make_unique<TSledzenieTabelaLogika>(*m_wiersze);
    m_logika->WczytajKolejnosc();
    TSledzenieTabelaOpcje opcje;
    opcje.Wczytaj();
    m_logika->Siatka.UstawGrupeKategorii(opcje.GrupaKategorii());
    m_logika->WczytajWybor();
    m_logika->Siatka.PrzebudujWiersze();
    ogonyWczytane = [] {
        return OTransmisjaDev && OTransmisjaDev->OgonyWczytane;
    };
    odswiezOgony = [] {
        if (OTransmisjaDev)
            OTransmisjaDev->OdswiezOgony();
    };

    if (!OSledzenieTabela)
        OSledzenieTabela = this;
    if (OZarzadzanieSledzeniem && OSledzenieTabela == this)
        // the row takes the state at once, the grid shows it with the tail tick 2 s later: a
        // refresh of every line per state made an answer for 10,000 vehicles 10,000 refreshes
        OZarzadzanieSledzeniem->TabelaFloty = [](std::int32_t id, const TStanPojazdu &stan) {
            if (OSledzenieTabela && OSledzenieTabela->m_wiersze->NowyStanPojazdu(id, stan) >= 0)
                OSledzenieTabela->m_logika->NowyStan();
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
    connect(przycisk("BitBtn1", QStringLiteral("Wybierz wyświetlane kolumny")),
            &QPushButton::clicked, this, &TOSledzenieTabela::BitBtn1Click);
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
    // the options dialog: its period and category group are read whenever they are needed, so
    // only the grouping is rebuilt after it
    auto *opcjeB = przycisk("BitBtn2", QStringLiteral("Opcje"));
    opcjeB->setToolTip(QStringLiteral("Opcje"));
    connect(opcjeB, &QPushButton::clicked, this, [this] {
        TOSledzenieTabela_Opcje d(this);
        d.exec();
        TSledzenieTabelaOpcje o;
        o.Wczytaj();
        m_logika->Siatka.UstawGrupeKategorii(o.GrupaKategorii());
        przebuduj();
    });
    lay->addLayout(pasek);

    m_strony = new QTabWidget(this);
    m_model = new TModelTabeliStanu(m_logika->Siatka, this);
    m_siatka = new velmo::ReportGridView(m_strony);
    m_siatka->setObjectName(QStringLiteral("Ekran"));
    m_siatka->setModel(m_model);
    m_siatka->setFooterEnabled(false);
    QTableView *t = m_siatka->table();
    // the view's header is the grid's fixed first heading line: it stays in view, its columns
    // are dragged and a double click on it sorts; the model's own first line is not shown twice
    t->setSortingEnabled(false);
    m_siatka->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
    QHeaderView *h = t->horizontalHeader();
    h->setSortIndicatorShown(false);
    h->setSectionsMovable(true);
    connect(m_siatka->proxy(), &QAbstractItemModel::modelReset, this,
            [t] { t->setRowHidden(0, true); });
    t->setRowHidden(0, true);
    t->verticalHeader()->setDefaultSectionSize(22);
    // the cells' size 8, in the font the width fitting measures with
    t->setFont(PomoceEV::CzcionkaRozmiaru(t->font(), 8, false));
    h->setFont(t->font());
    for (int id = 0; id < TSledzenieTabelaSiatka::kKolumn; ++id)
        m_siatka->setCellPainter(id, [this](QPainter *g, const QStyleOptionViewItem &o,
                                            const QModelIndex &i) { rysujKomorke(g, o, i); });
    connect(h, &QHeaderView::sectionMoved, this, [this](int, int z, int na) {
        if (m_stosowanie)
            return;
        m_logika->Siatka.PrzesunKolumne(z, na);
        m_logika->ZapiszKolejnosc();
        // the model's columns follow the new order after the header has finished its move
        QTimer::singleShot(0, this, [this] { stosujKolumny(); });
    });
    connect(h, &QHeaderView::sectionResized, this, [this](int logiczna, int, int nowa) {
        if (m_stosowanie)
            return;
        const auto &w = m_logika->Siatka.Widoczne();
        if (logiczna >= 0 && logiczna < int(w.size()))
            m_logika->Siatka.UstawSzerokosc(w[std::size_t(logiczna)], nowa);
    });
    connect(h, &QHeaderView::sectionDoubleClicked, this, [this](int logiczna) {
        if (m_logika->Siatka.PodwojneKlikniecie(logiczna, 0))
            przebuduj();
    });
    szerokosci();
    m_strony->addTab(m_siatka, QStringLiteral("Pojazdy"));
    // the drivers' grid: its heading row is the view's header, painted from the heading colour
    // down to the same colour lightened by 60
    velmo::sledzenie::TSledzenieTabelaKierowcy::TUslugi uk;
    uk.idPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : -1;
    };
    uk.nazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    uk.kierowcaPojazdu = [](std::int32_t id) -> std::optional<std::int64_t> {
        const TStanPojazdu *st = OTransmisjaDev ? OTransmisjaDev->StanPojazdu(id) : nullptr;
        if (!st)
            return std::nullopt;
        return PomoceEV::WartoscKanalu(st->Stan, 1);
    };
    m_kierowcy = std::make_unique<velmo::sledzenie::TSledzenieTabelaKierowcy>(uk);
    m_kierowcy->WczytajKolejnosc();
    m_modelKierowcow = new velmo::sledzenie::TModelKierowcowTabeli(*m_kierowcy, this);
    m_siatkaKierowcow = new velmo::ReportGridView(m_strony);
    m_siatkaKierowcow->setObjectName(QStringLiteral("EkranKierowcy"));
    m_siatkaKierowcow->setModel(m_modelKierowcow);
    m_siatkaKierowcow->setFooterEnabled(false);
    {
        QTableView *tk = m_siatkaKierowcow->table();
        tk->setSortingEnabled(false);
        const velmo::TColor naglowek = velmo::kolorRGB(242, 0, 71);
        m_siatkaKierowcow->setHeaderGradient(naglowek, Robocze::RozjasnijKolor(naglowek, 60));
        QHeaderView *hk = tk->horizontalHeader();
        // the indicator only marks the sort column's heading bold; a click does not move it
        hk->setSortIndicatorShown(true);
        connect(hk, &QHeaderView::sortIndicatorChanged, this, [this] { oznaczSortKierowcow(); });
        hk->setFixedHeight(22);
        QFont f = tk->font();
        f.setPointSize(10);
        tk->setFont(f);
        connect(hk, &QHeaderView::sectionMoved, this, [this](int, int z, int na) {
            if (m_stosowanie)
                return;
            m_kierowcy->PrzesunKolumne(z, na);
            m_kierowcy->ZapiszKolejnosc();
            QTimer::singleShot(0, this, [this] {
                m_stosowanie = true;
                m_modelKierowcow->Przebuduj();
                QHeaderView *h2 = m_siatkaKierowcow->table()->horizontalHeader();
                for (int c = 0; c < h2->count(); ++c)
                    if (h2->visualIndex(c) != c)
                        h2->moveSection(h2->visualIndex(c), c);
                m_stosowanie = false;
                szerokosciKierowcow();
            });
        });
        connect(hk, &QHeaderView::sectionResized, this, [this](int logiczna, int, int nowa) {
            const auto &k = m_kierowcy->Kolejnosc();
            if (!m_stosowanie && logiczna >= 0 && logiczna < int(k.size()))
                m_kierowcy->UstawSzerokosc(k[std::size_t(logiczna)], nowa);
        });
        connect(hk, &QHeaderView::sectionDoubleClicked, this, [this](int logiczna) {
            if (m_kierowcy->PodwojneKlikniecie(logiczna, 0)) {
                m_modelKierowcow->Przebuduj();
                szerokosciKierowcow();
            }
        });
        tk->setContextMenuPolicy(Qt::CustomContextMenu);
        disconnect(tk, &QWidget::customContextMenuRequested, m_siatkaKierowcow, nullptr);
        connect(tk, &QWidget::customContextMenuRequested, this, [this, tk](QPoint p) {
            const QModelIndex z = m_siatkaKierowcow->proxy()->mapToSource(tk->indexAt(p));
            if (z.isValid())
                tk->setCurrentIndex(tk->indexAt(p));
            MenuKierowcy(z.isValid() ? z.row() + 1 : 0)->popup(tk->viewport()->mapToGlobal(p));
        });
    }
    szerokosciKierowcow();
    m_strony->addTab(m_siatkaKierowcow, QStringLiteral("Kierowcy"));
    lay->addWidget(m_strony, 1);

    connect(m_siatka->table(), &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        const QModelIndex z = m_siatka->proxy()->mapToSource(i);
        if (z.isValid() && m_logika->Siatka.PodwojneKlikniecie(z.column(), z.row()))
            stosujKolumny();
    });

    // the vehicle menu: a right press makes the cell under the mouse current first
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    // the grid layer's own menu (copy, export) would open over this one
    disconnect(t, &QWidget::customContextMenuRequested, m_siatka, nullptr);
    connect(t, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
        QTableView *tab = m_siatka->table();
        const QModelIndex z = m_siatka->proxy()->mapToSource(tab->indexAt(p));
        const TRekPojazdStanu *w = m_logika->Siatka.PojazdWiersza(z.row());
        if (!w)
            return;
        tab->setCurrentIndex(tab->indexAt(p));
        MenuPojazdu(w->IdPojazdu)->popup(tab->viewport()->mapToGlobal(p));
    });

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TOSledzenieTabela::TiRefreshTimer);
    resize(1100, 480);
}

TOSledzenieTabela::~TOSledzenieTabela()
{
    // a failure beeps and is logged
    TSledzenieTabelaLogika::ZapiszAutoSlady(m_cbAutoSlady->isChecked());
    if (OSledzenieTabela == this) {
        OSledzenieTabela = nullptr;
        if (OZarzadzanieSledzeniem)
            OZarzadzanieSledzeniem->TabelaFloty = nullptr;
    }
    // the grids read their rows from the logic while they are hidden and taken down, which the
    // members outlive only if the child widgets go first
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

void TOSledzenieTabela::przebuduj()
{
    m_logika->Siatka.PrzebudujWiersze();
    stosujKolumny();
}

void TOSledzenieTabela::stosujKolumny()
{
    m_stosowanie = true;
    QHeaderView *h = m_siatka->table()->horizontalHeader();
    m_model->Przebuduj();
    // a reset keeps the header's earlier moves: the sections go back to the model's order
    for (int c = 0; c < h->count(); ++c)
        if (h->visualIndex(c) != c)
            h->moveSection(h->visualIndex(c), c);
    m_stosowanie = false;
    szerokosci();
}

void TOSledzenieTabela::szerokosci()
{
    m_stosowanie = true;
    QHeaderView *h = m_siatka->table()->horizontalHeader();
    const auto &w = m_logika->Siatka.Widoczne();
    for (int c = 0; c < int(w.size()) && c < h->count(); ++c)
        h->resizeSection(c, m_logika->Siatka.Szerokosc(w[std::size_t(c)]));
    m_stosowanie = false;
}

void TOSledzenieTabela::oznaczSortKierowcow()
{
    QHeaderView *h = m_siatkaKierowcow->table()->horizontalHeader();
    const auto &k = m_kierowcy->Kolejnosc();
    const int kolumna
            = int(std::find(k.begin(), k.end(), m_kierowcy->KolumnaSortowania()) - k.begin());
    const QSignalBlocker b(h);
    h->setSortIndicator(kolumna < int(k.size()) ? kolumna : -1,
                        m_kierowcy->Malejaco() ? Qt::DescendingOrder : Qt::AscendingOrder);
    h->viewport()->update();
}

void TOSledzenieTabela::szerokosciKierowcow()
{
    oznaczSortKierowcow();
    m_stosowanie = true;
    QHeaderView *h = m_siatkaKierowcow->table()->horizontalHeader();
    const auto &k = m_kierowcy->Kolejnosc();
    for (int c = 0; c < int(k.size()) && c < h->count(); ++c)
        h->resizeSection(c, m_kierowcy->Szerokosc(k[std::size_t(c)]));
    m_stosowanie = false;
}

void TOSledzenieTabela::OdswiezKierowcow()
{
    if (!m_kierowcy->Wlaczona)
        return;
    static const std::vector<TRekSumaTacho> brak;
    m_kierowcy->OdswiezKierowcow(OKontaktXML ? OKontaktXML->StanyKierowcow : brak);
    m_modelKierowcow->Przebuduj();
    // the widths fitted to the contents and kept by id
    m_siatkaKierowcow->fitColumns();
    QHeaderView *h = m_siatkaKierowcow->table()->horizontalHeader();
    const auto &k = m_kierowcy->Kolejnosc();
    for (int c = 0; c < int(k.size()) && c < h->count(); ++c)
        m_kierowcy->UstawSzerokosc(k[std::size_t(c)], h->sectionSize(c));
}

void TOSledzenieTabela::DopasujKolumny()
{
    QFont pogrubiona = m_siatka->table()->font();
    glowny::PogrubCzcionkeSiatki(pogrubiona);
    m_logika->Siatka.DopasujKolumny(m_siatka->table()->font(), pogrubiona.bold(),
                                    m_siatka->table()->viewport()->width());
    szerokosci();
}

void TOSledzenieTabela::rysujKomorke(QPainter *g, const QStyleOptionViewItem &o,
                                     const QModelIndex &i) const
{
    const QModelIndex z = m_siatka->proxy()->mapToSource(i);
    const TSledzenieTabelaSiatka &s = m_logika->Siatka;
    if (!z.isValid() || z.row() >= s.LiczbaWierszy())
        return;
    const TRekWierszTabeli &r = s.Wiersze()[std::size_t(z.row())];
    const velmo::sledzenie::TKomorkaTabeli k = s.WartoscKomorki(z.column(), z.row());
    const QRect c = o.rect;
    g->save();
    if (r.Rodzaj != TRekWierszTabeli::Pojazd) {
        // both heading kinds on the red gradient, a category heading one pixel lower
        const QRect pas = r.Rodzaj == TRekWierszTabeli::Kategoria ? c.adjusted(0, 1, 0, 0) : c;
        QLinearGradient gr(pas.topLeft(), pas.bottomLeft());
        gr.setColorAt(0, velmo::toQColor(velmo::kolorRGB(199, 0, 66)));
        gr.setColorAt(1, velmo::toQColor(velmo::kolorRGB(242, 0, 71)));
        g->fillRect(pas, gr);
        QFont f = o.font;
        glowny::PogrubCzcionkeSiatki(f);
        g->setFont(f);
        g->setPen(Qt::white);
        g->setBrush(Qt::NoBrush);
        PomoceEV::RysujTekstKomorki2(*g, c, k.Tekst, -1, std::nullopt);
        g->restore();
        return;
    }
    g->fillRect(c, velmo::toQColor(k.Tlo));
    g->setFont(o.font);
    const int id = s.Widoczne()[std::size_t(z.column())];
    const TRekPojazdStanu &w = *r.Wiersz;
    if (id == 1) {
        if (w.Zgloszony()) {
            const auto ikony = TWierszePojazdowStanu::Ikony(w);
            const auto miejsca = TSledzenieTabelaSiatka::ProstokatyIkon(c, int(ikony.size()));
            for (std::size_t n = 0; n < miejsca.size(); ++n) {
                QImage obraz;
                if (ikony[n].Rodzaj == 10 && ListaIkonWejsc)
                    obraz = ListaIkonWejsc->Ikona(ikony[n].Numer);
                else if (OZarzadzanieIkonami)
                    obraz = OZarzadzanieIkonami->Ikona(ikony[n].Numer);
                if (!obraz.isNull())
                    g->drawImage(miejsca[n], obraz);
            }
        }
    } else if (id == 15) {
        // each item in its own colours, one after the other
        int x = c.left() + 1;
        const QFontMetrics fm(o.font);
        g->setClipRect(c);
        for (const auto &seg : TSledzenieTabelaSiatka::SegmentyKomunikatora(w)) {
            const int szer = fm.horizontalAdvance(seg.Tekst);
            const QRect pole(x, c.top(), szer, c.height());
            g->fillRect(pole, velmo::toQColor(seg.Tlo));
            g->setPen(velmo::toQColor(seg.Kolor));
            g->drawText(pole.adjusted(0, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, seg.Tekst);
            x += szer;
        }
    } else {
        g->setPen(velmo::toQColor(k.Kolor));
        g->drawText(c.adjusted(1, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, k.Tekst);
    }
    if (o.state & QStyle::State_Selected)
        g->fillRect(c, QColor(0, 90, 200, 50));
    g->restore();
}

void TOSledzenieTabela::BitBtn1Click()
{
    TOWyborWyswKolumn d(this, &m_logika->Wybor);
    d.exec();
    m_logika->PoWyborzeKolumn();
    stosujKolumny();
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
    // right below the main window, with its left edge and width
    velmo::placeUnderMainWindow(this);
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
    const auto pokazana = [&w](int id) {
        return std::find(w.begin(), w.end(), id) != w.end();
    };
    const bool ogony = pokazana(4) || pokazana(5) || pokazana(6) || pokazana(7);
    const auto k = m_logika->Tick(pokazana(10), ogony, m_cbAutoSlady->isChecked(),
                                  !ogonyWczytane || ogonyWczytane());
    if (k.lokalizacje) {
        m_wiersze->Lokalizacje();
        przebuduj();
    }
    if (k.dopasujKolumny)
        DopasujKolumny();
    if (k.kierowcy)
        OdswiezKierowcow();
    if (k.pobierzOgony) {
        m_model->Odswiez();
        if (odswiezOgony)
            odswiezOgony();
    }
    if (k.policzOgony) {
        TSledzenieTabelaOpcje opcje;
        opcje.Wczytaj();
        m_wiersze->WartosciOgonow(opcje.Ostatnie24h);
    }
    if (k.odswiez)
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
    pdf->Eksportuj(
            {QStringLiteral("Podgląd stanu pojazdów"),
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

void TOSledzenieTabela::trasa(std::int32_t id)
{
    if (!velmo::CzyFunkcjaAktywna(12))
        return;
    TSledzenieTabelaOpcje opcje;
    opcje.Wczytaj();
    const auto okres = TSledzenieTabelaLogika::OkresTrasy(opcje.Ostatnie24h, velmo::now());
    EV_RaportOgolny::PokazRaportMapy(id, okres.first, okres.second);
}

TOEV_RaportOgolny *TOSledzenieTabela::OknoRaportuOgolnego() const
{
    return m_raportOgolny.data();
}

TOEV_Przejazdy *TOSledzenieTabela::OknoPrzejazdow() const
{
    return m_przejazdy.data();
}

void TOSledzenieTabela::RaportEksploatacji(std::int32_t id)
{
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    if (!m_raportOgolny) {
        // the period is given once, when the window is made; later runs keep the user's
        m_raportOgolny = new TOEV_RaportOgolny(this);
        m_raportOgolny->UstawOkres(PomoceEV::PoczatekTygodnia(velmo::now()), velmo::now());
    }
    m_raportOgolny->UstawPojazd(id);
    m_raportOgolny->show();
    m_raportOgolny->raise();
    m_raportOgolny->bWyznaczClick();
    m_raportOgolny->OdswiezWidoki();
}

void TOSledzenieTabela::RaportPrzejazdow(std::int32_t id)
{
    if (!velmo::CzyFunkcjaAktywna(14))
        return;
    if (!m_przejazdy) {
        m_przejazdy = new TOEV_Przejazdy(this);
    }
    m_przejazdy->UstawWielePojazdow(false);
    m_przejazdy->UstawPojazd(id);
    m_przejazdy->UstawRodzajPojazdu(OCacheDanychB ? OCacheDanychB->PojazdTP1(id) : 0);
    m_przejazdy->UstawOkres(PomoceEV::PoczatekTygodnia(velmo::now()), velmo::now());
    m_przejazdy->show();
    m_przejazdy->raise();
    m_przejazdy->bWyznaczClick();
}

QMenu *TOSledzenieTabela::MenuKierowcy(int wiersz)
{
    if (!m_menuKierowcy)
        m_menuKierowcy = new QMenu(this);
    m_menuKierowcy->clear();
    const velmo::sledzenie::TRekKierowcaTabeli *k = m_kierowcy->Kierowca(wiersz);
    const std::int32_t pojazd = k ? k->IdPojazdu : -1;
    const TONW_StanFloty::TPolecenia &p = TONW_StanFloty::Polecenia();
    const auto pozycja = [this](const QString &tekst, bool czynna, auto &&dzialanie) {
        QAction *a = m_menuKierowcy->addAction(tekst);
        a->setEnabled(czynna);
        connect(a, &QAction::triggered, this, std::forward<decltype(dzialanie)>(dzialanie));
    };
    pozycja(QStringLiteral("Odśwież"), true, [this] { OdswiezKierowcow(); });
    // the working-time report from device events for the row's driver
    const std::int32_t idKierowcy = k ? k->IdKierowcy : 0;
    pozycja(QStringLiteral("Raport kierowcy"), idKierowcy > 0 && bool(p.raportKierowcy),
            [&p, idKierowcy] { p.raportKierowcy(idKierowcy); });
    const bool maPojazd = pojazd > 0;
    pozycja(QStringLiteral("Raport eksploatacji dla pojazdu"), maPojazd,
            [this, pojazd] { RaportEksploatacji(pojazd); });
    pozycja(QStringLiteral("Szybki raport trasy"), maPojazd, [this, pojazd] { trasa(pojazd); });
    pozycja(QStringLiteral("Szczegółowy raprot trasy"), maPojazd,
            [this, pojazd] { trasa(pojazd); });
    pozycja(QStringLiteral("Pokaż pojazd na mapie"), maPojazd && bool(p.pokazNaMapie),
            [&p, pojazd] { p.pokazNaMapie(pojazd); });
    return m_menuKierowcy;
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
    pozycja(QStringLiteral("Raport eksploatacji"), true, [this, id] { RaportEksploatacji(id); });
    pozycja(QStringLiteral("Raport przejazdów"), true, [this, id] { RaportPrzejazdow(id); });
    const auto trasa = [this, id] {
        this->trasa(id);
    };
    pozycja(QStringLiteral("Szybki raport trasy"), true, trasa);
    pozycja(QStringLiteral("Szczegółowy raport trasy"), true, trasa);
    pozycja(QStringLiteral("Wyslij SMS"), bool(p.sms), [&p, id] { p.sms(id); });
    const bool rq = p.komunikacjaRQ && (!p.funkcjaAktywna || p.funkcjaAktywna(85));
    pozycja(QStringLiteral("Komunikacja RQ1"), rq, [&p, id] {
        if (p.komunikacjaRQ && (!p.funkcjaAktywna || p.funkcjaAktywna(85)))
            p.komunikacjaRQ(id);
    });
    pozycja(QStringLiteral("Szczegóły pojazdu"), bool(p.szczegoly),
            [this, &p, id] { p.szczegoly(id, frameGeometry().topLeft()); });
    return m_menu;
}

void zarejestrujTabeleStanuFloty()
{
    velmo::registerCommandWindow(QStringLiteral("TOSledzenieTabela"),
                                 [](QWidget *owner) { return new TOSledzenieTabela(owner); });
}
