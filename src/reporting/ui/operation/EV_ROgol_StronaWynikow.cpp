/*
 * Shows a grid whose columns are kinds, placed by an order object the caller owns. Pokaz asks the
 * callbacks for the column and row counts, gives the model a cell function, then sets the painters
 * and widths. That function turns a visible position into a kind through Rodzaj at each call, so a
 * changed order needs no change in the cell routine. Dragging a header changes the order and then
 * runs Pokaz again.
 */
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"

#include "core/RoboczeBitmapy.h"
#include "core/TColor.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

TStronaWynikowROgol::TStronaWynikowROgol(const QString &nazwa, velmo::ColumnOrder &kolejnosc,
                                         TKomorka komorka, std::function<int()> uloz,
                                         std::function<int()> wiersze, QWidget *parent)
    : QWidget(parent)
    , m_kolejnosc(kolejnosc)
    , m_komorka(std::move(komorka))
    , m_uloz(std::move(uloz))
    , m_wiersze(std::move(wiersze))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    m_siatka = new velmo::ReportGridView(this);
    m_siatka->setObjectName(nazwa);
    m_siatka->setHeaderGradient(velmo::kolorRGB(242, 0, 71), velmo::kolorRGB(199, 0, 66));
    lay->addWidget(m_siatka);
    m_model = new velmo::grid::TModelFunkcjiKomorek(m_siatka);
    m_siatka->setModel(m_model);
    m_siatka->table()->verticalHeader()->setDefaultSectionSize(22);
    QHeaderView *h = m_siatka->table()->horizontalHeader();
    h->setSectionsMovable(true);
    connect(h, &QHeaderView::sectionMoved, this, [this, h](int, int z, int na) {
        // the order is the page's: the view's move is taken back and the kinds shown anew
        const QSignalBlocker b(h);
        // The blocker stops this moveSection from emitting sectionMoved and entering the handler
        // again.
        h->moveSection(na, z);
        if (m_kolejnosc.PrzesunKolumne(z, na)) {
            m_kolejnosc.ZapiszKolejnosc();
            Pokaz();
        }
    });
    connect(m_siatka->table(), &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // The clicked index belongs to the proxy. After mapping, 1 is added because the cell
        // routine numbers data rows from 1.
        const QModelIndex s = m_siatka->proxy() ? m_siatka->proxy()->mapToSource(i) : i;
        if (PodwojneKlikniecie && s.isValid())
            PodwojneKlikniecie(s.row() + 1);
    });
}

int TStronaWynikowROgol::Rodzaj(int pozycja) const
{
    return m_kolejnosc.KolumnaNaPozycji(pozycja);
}

void TStronaWynikowROgol::UstawRysowanie(int rodzaj, TRysowanie rysowanie)
{
    m_rodzajRysowany = rodzaj;
    m_rysowanie = std::move(rysowanie);
}

void TStronaWynikowROgol::Pokaz()
{
    // The layout callback runs first, since Rodzaj reads the order that it leaves behind.
    const int kolumny = m_uloz ? m_uloz() : m_kolejnosc.LiczbaKolumn();
    const int wiersze = m_wiersze ? m_wiersze() : 0;
    m_model->Ustaw(kolumny, wiersze, [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        m_komorka(Rodzaj(kolumna), wiersz, k);
    });
    for (int c = 0; c < kolumny; ++c) {
        if (!m_rysowanie || Rodzaj(c) != m_rodzajRysowany) {
            // An empty painter also clears one set by an earlier build, when the painted kind
            // stood in this column.
            m_siatka->setCellPainter(c, {});
            continue;
        }
        m_siatka->setCellPainter(c, [this](QPainter *g, const QStyleOptionViewItem &o,
                                           const QModelIndex &i) {
            TKomorkaDruku k;
            m_komorka(m_rodzajRysowany, i.row() + 1, k);
            if (o.state & QStyle::State_Selected)
                k.Tlo = Robocze::SkalujKolor(k.Tlo, 85);
            g->save();
            g->setFont(o.font);
            m_rysowanie(g, o.rect, i.row() + 1, k);
            g->restore();
        });
    }
    int rozciagana = -1;
    // With Rozciagany at -1 the loop never starts, so no column is stretched and the first one is
    // widened below.
    for (int c = 0; c < kolumny && Rozciagany != -1; ++c)
        if (Rozciagany == kRozciagnijPierwsza || Rodzaj(c) == Rozciagany) {
            rozciagana = c;
            break;
        }
    m_siatka->fitColumns(rozciagana);
    if (kolumny > 0 && rozciagana < 0) {
        QHeaderView *h = m_siatka->table()->horizontalHeader();
        h->resizeSection(0, h->sectionSize(0) + 20);
    }
}
