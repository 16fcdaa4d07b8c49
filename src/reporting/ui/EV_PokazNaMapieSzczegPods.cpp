#include "reporting/ui/EV_PokazNaMapieSzczegPods.h"

#include "core/PomoceVL.h"
#include "core/TColor.h"
#include "core/ui/RoboczeKontrolki.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "reporting/FunkcjaKomorki.h"
#include "reporting/ui/ReportGridView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>

using velmo::kolorRGB;
using velmo::toQColor;

TOEV_PokazNaMapieSzczegPods::TOEV_PokazNaMapieSzczegPods(QWidget *parent)
    : QDialog(parent)
    , m_kula(MXGlowneMapaDialogi::ObrazKuli())
{
    setObjectName(QStringLiteral("OEV_PokazNaMapieSzczegPods"));
    setWindowTitle(QStringLiteral("Podgląd"));
    resize(1100, 650);
    eSzczegPods = new velmo::ReportGridView(this);
    eSzczegPods->setObjectName(QStringLiteral("eSzczegPods"));
    ModelSzczeg = new velmo::grid::TModelFunkcjiKomorek(eSzczegPods);
    eSzczegPods->setModel(ModelSzczeg);
    eSzczegPods->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    eSzczegPods->setFooterEnabled(false);
    eSzczegPods->table()->horizontalHeader()->setFixedHeight(23);
    eSzczegPods->table()->verticalHeader()->setDefaultSectionSize(18);
    eSzczegPods->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    eSzczegPods->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    eSzczegPods->table()->horizontalHeader()->setStretchLastSection(true);
    // column 0 on its blue gradient whatever the item's own colours
    eSzczegPods->setCellPainter(
            0, [this](QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) {
                TKomorkaDruku k;
                if (m_komorka)
                    m_komorka(0, i.row() + 1, k);
                g->save();
                PomoceVL::RysujGradient(*g, o.rect, kolorRGB(240, 245, 252),
                                        kolorRGB(197, 213, 235), PomoceVL::GradientOdGory);
                if (o.state & QStyle::State_Selected)
                    g->fillRect(o.rect, QColor(0, 0, 128, 50));
                g->setFont(o.font);
                g->setPen(toQColor(k.Kolor));
                g->drawText(o.rect.adjusted(1, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, k.Tekst);
                g->restore();
            });
    connect(eSzczegPods->table(), &QTableView::clicked, this, [this](const QModelIndex &i) {
        const QModelIndex s = eSzczegPods->proxy()->mapToSource(i);
        if (s.isValid())
            eSzczegPodsClick(s.row() + 1);
    });

    Im1 = new QWidget(this);
    Im1->setObjectName(QStringLiteral("Im1"));
    Im1->setAttribute(Qt::WA_OpaquePaintEvent);
    Mapa = new TOMapaWektorowa_Mapa(this);
    Mapa->Forma = this;
    Mapa->Pole = Im1;
    Mapa->Logika().PoRysowaniu = [this] {
        RysujNakladke();
    };
    Mapa->Logika().Granice = [this](double &dl1, double &szer1, double &dl2, double &szer2) {
        const auto z = MXGlowneMapaDialogi::ZasiegPozycji(m_pozycje);
        if (!z)
            return 0;
        dl1 = z->dl1;
        szer1 = z->szer1;
        dl2 = z->dl2;
        szer2 = z->szer2;
        return int(m_pozycje.size());
    };
    FormResize();
    Mapa->Osadz();
    Robocze::UstawGradientyFormy(this);
}

TOEV_PokazNaMapieSzczegPods::~TOEV_PokazNaMapieSzczegPods()
{
    eSzczegPods->setModel(nullptr);
}

void TOEV_PokazNaMapieSzczegPods::UstawPozycje(
        std::vector<EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania> pozycje,
        TFunkcjaKomorki komorka, int kolumny)
{
    m_pozycje.clear();
    m_pozycje.reserve(pozycje.size());
    for (const auto &p : pozycje)
        m_pozycje.push_back({p.Czas, p.Opis(), p.Dlugosc, p.Szerokosc});
    m_komorka = std::move(komorka);
    m_wiersz = 0;
    ModelSzczeg->Ustaw(kolumny, int(m_pozycje.size()), m_komorka);
    eSzczegPods->table()->setColumnWidth(0, 120);
}

void TOEV_PokazNaMapieSzczegPods::FormShow()
{
    if (!m_pozycje.empty()) {
        eSzczegPods->table()->selectRow(0);
        eSzczegPodsClick(1);
    }
    Mapa->Logika().OdliczanieRozmiaru = 2;
}

void TOEV_PokazNaMapieSzczegPods::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TOEV_PokazNaMapieSzczegPods::FormResize()
{
    const int h = std::max(50, height() - 7);
    eSzczegPods->setGeometry(3, 3, 284, h);
    Im1->setGeometry(290, 3, std::max(50, width() - 292), h);
    Mapa->UlozPrzyciski();
    Mapa->Logika().OdliczanieRozmiaru = 2;
}

void TOEV_PokazNaMapieSzczegPods::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    FormResize();
}

void TOEV_PokazNaMapieSzczegPods::eSzczegPodsClick(int wiersz)
{
    if (wiersz < 1 || std::size_t(wiersz) > m_pozycje.size())
        return;
    m_wiersz = wiersz;
    const MXGlowneMapaDialogi::TPozycjaPodgladu &p = m_pozycje[std::size_t(wiersz - 1)];
    TMapaWektorowa_MapaLogika &m = Mapa->Logika();
    const QPoint pt = m.Mapa().PunktNaPiksel(p.Dlugosc, p.Szerokosc);
    if (MXGlowneMapaDialogi::WMarginesachPodgladu(pt, m.Bitmapa.size())) {
        // well inside the map: the marks again over the present picture
        m.Rysuj(false);
        Im1->update();
        Mapa->OdswiezPrzyciski();
        return;
    }
    m.SrodekSzer = p.Szerokosc;
    m.SrodekDl = p.Dlugosc;
    m.OdliczaniePaska = 2;
}

void TOEV_PokazNaMapieSzczegPods::RysujNakladke()
{
    TMapaWektorowa_MapaLogika &m = Mapa->Logika();
    if (m.Bitmapa.isNull())
        return;
    QPainter p(&m.Bitmapa);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPointSize(8);
    p.setFont(f);
    MXGlowneMapaDialogi::RysujZnaczniki(
            p, m.Bitmapa.size(), m_pozycje, m_wiersz - 1,
            [&m](double dl, double szer) { return m.Mapa().PunktNaPiksel(dl, szer); }, m_kula);
}
