/*
 * Draws the report's grids and keeps their columns in step with the report's own column lists. The
 * delegate takes a cell's text and colours from the model, asks a callback for the extra drawing
 * and passes both to RysujKomorke. The grid widget holds a view and a cell-function model over
 * columns owned elsewhere; a choice or a move by the user first changes those columns, and Pokaz
 * then refills the model, sets the widths and repaints.
 */
#include "tacho/ui/EV_SiatkiCzasuPracy.h"

#include "core/OglownyPomoce.h"
#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace czas_pracy_ui {

namespace {

// The program's cell alignment as the text helpers take it: 1 left, 2 centred, 3 right.
int wyrownanie()
{
    // Centring is tested first and right second; whatever remains, justified text included, counts
    // as left.
    const Qt::Alignment a = velmo::grid::TModelFunkcjiKomorek::WyrownanieSiatki();
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignRight)
        return 3;
    return 1;
}

void tekstOd(QPainter &p, const QRect &komorka, int x, const QString &tekst)
{
    // The width is cut off at 0, so an offset beyond the cell gives an empty rectangle and not a
    // negative one: in a cell 100 wide, x = 30 leaves 70 and x = 120 leaves 0. The height loses
    // the same 2 pixels that the top gains, so the bottom edge stays in the cell.
    const QRect r(komorka.left() + x, komorka.top() + 2, std::max(komorka.width() - x, 0),
                  komorka.height() - 2);
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, tekst);
}

} // namespace

void RysujKomorke(QPainter &p, const QRect &komorka, const TKomorkaDruku &k,
                  const czas_pracy::TRysowanieKomorki &rysowanie, bool zaznaczona)
{
    // Applies to the background and to both ends of the gradient; the text keeps its colour in a
    // selected cell.
    const auto kolor = [zaznaczona](velmo::TColor c) {
        return zaznaczona ? Robocze::SkalujKolor(c, 85) : c;
    };
    p.save();
    // Keeps text longer than the cell out of its neighbours; the restore at the end lifts the clip
    // again.
    p.setClipRect(komorka);
    if (rysowanie.Gradient)
        PomoceVL::RysujGradient(p, komorka, kolor(rysowanie.Od), kolor(rysowanie.Do),
                                PomoceVL::GradientOdGory);
    else
        p.fillRect(komorka, velmo::toQColor(kolor(k.Tlo)));
    p.setPen(velmo::toQColor(k.Kolor));
    if (rysowanie.Gradient) {
        const qsizetype sep = k.Tekst.indexOf(QLatin1String(czas_pracy::kSeparatorDnia));
        if (rysowanie.XDrugiej >= 0 && sep >= 0) {
            tekstOd(p, komorka, rysowanie.XPierwszej, k.Tekst.left(sep));
            tekstOd(p, komorka, rysowanie.XDrugiej,
                    k.Tekst.mid(sep + qsizetype(qstrlen(czas_pracy::kSeparatorDnia))));
        } else {
            tekstOd(p, komorka, rysowanie.XPierwszej, k.Tekst);
        }
    } else {
        PomoceEV::RysujTekstKomorki(p, komorka, k.Tekst, wyrownanie());
    }
    p.restore();
}

TDelegatSiatkiCzP::TDelegatSiatkiCzP(TRysowanie rysowanie, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_rysowanie(std::move(rysowanie))
{}

void TDelegatSiatkiCzP::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    TKomorkaDruku k;
    k.Tekst = index.data(Qt::DisplayRole).toString();
    // A role that is missing or holds no colour leaves the default colour of TKomorkaDruku in
    // place.
    if (const QVariant v = index.data(Qt::BackgroundRole); v.canConvert<QColor>())
        k.Tlo = velmo::fromQColor(v.value<QColor>());
    if (const QVariant v = index.data(Qt::ForegroundRole); v.canConvert<QColor>())
        k.Kolor = velmo::fromQColor(v.value<QColor>());
    // the function's row of the cell: the model's row under the grid's sorting proxy, plus the
    // heading row
    QModelIndex zrodlo = index;
    // Works for no proxy, one or several on top of each other. If the view's row 0 is the model's
    // row 4, the callback is asked for row 5, since row 0 of the function is the heading.
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(zrodlo.model()))
        zrodlo = proxy->mapToSource(zrodlo);
    // Calling an empty std::function would throw, so a grid without a callback gets the default
    // drawing.
    const czas_pracy::TRysowanieKomorki r = m_rysowanie
                                                    ? m_rysowanie(zrodlo.column(), zrodlo.row() + 1)
                                                    : czas_pracy::TRysowanieKomorki{};
    painter->save();
    // RysujKomorke sets no font itself, so the option's font has to be on the painter before the
    // call.
    painter->setFont(opt.font);
    RysujKomorke(*painter, opt.rect, k, r, opt.state & QStyle::State_Selected);
    painter->restore();
}

void UstawWygladSiatki(velmo::ReportGridView &siatka, TRysowanie rysowanie)
{
    // the header draws the headings bold when glowny::PogrubCzcionkeSiatki asks
    siatka.setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
    siatka.setFooterEnabled(false);
    // The view does not take ownership of a delegate, so the table is made its parent and deletes
    // it.
    siatka.table()->setItemDelegate(new TDelegatSiatkiCzP(std::move(rysowanie), siatka.table()));
    siatka.table()->verticalHeader()->setDefaultSectionSize(20);
}

} // namespace czas_pracy_ui

TSiatkaCzasuPracy::TSiatkaCzasuPracy(czas_pracy::TKolumnyCzasuPracy &kolumny, Siatka siatka,
                                     QWidget *parent)
    : QWidget(parent)
    , m_kolumny(kolumny)
    , m_siatka(siatka)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_widok = new velmo::ReportGridView(this);
    m_widok->setObjectName(siatka == Siatka::Szczegoly ? QStringLiteral("Ekran")
                                                       : QStringLiteral("EkranP"));
    lay->addWidget(m_widok);
    m_model = new velmo::grid::TModelFunkcjiKomorek(m_widok);
    m_widok->setModel(m_model);
    // The callback reads the columns through this widget at paint time, so a change in them shows
    // at the next repaint without a new delegate.
    czas_pracy_ui::UstawWygladSiatki(*m_widok, [this](int kolumna, int wiersz) {
        return m_kolumny.Rysowanie(m_siatka, kolumna, wiersz);
    });
    // the rows keep the order of the lists: a press on a heading sorts nothing
    m_widok->table()->setSortingEnabled(false);
    QHeaderView *h = m_widok->table()->horizontalHeader();
    h->setSectionsMovable(true);
    connect(h, &QHeaderView::sectionMoved, this, [this, h](int, int z, int na) {
        // the order list is the report's: the view's move is taken back and the kinds shown anew
        {
            // Moving the section back would emit sectionMoved again and re-enter this handler. A
            // drag from 1 to 3 is undone by moveSection(3, 1) in silence; the block ends before
            // KolumnaPrzesunieta, so the header signals normally while the columns are rebuilt.
            const QSignalBlocker b(h);
            h->moveSection(na, z);
        }
        KolumnaPrzesunieta(z, na);
    });
    // the grid's own "Dopasuj szerokości kolumn" fits as the report does (the fixed widths too)
    for (QAction *a : m_widok->contextMenu()->actions()) {
        if (a->text() == QStringLiteral("Dopasuj szerokości kolumn")) {
            // Every receiver of the action's signal is dropped first, or the grid's own fitting
            // would run as well. The action is found by its exact text, which must match the
            // menu's.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { DopasujSzerokosciKolumn(); });
        }
    }
    PokazWybor = [this](velmo::ColumnChoice &wybor) {
        TOWyborWyswKolumn okno(this, &wybor);
        okno.exec();
        return okno.Wynik == 1;
    };
}

void TSiatkaCzasuPracy::Pokaz()
{
    // The model comes first: the widths are set on the header's sections, which exist only once
    // the model has its columns.
    m_kolumny.UstawModel(m_siatka, *m_model);
    UstawSzerokosciKolumn();
    m_widok->table()->viewport()->update();
}

void TSiatkaCzasuPracy::UstawSzerokosciKolumn()
{
    const std::vector<int> w = m_kolumny.Kolumny(m_siatka).SzerokosciKolumn();
    QHeaderView *h = m_widok->table()->horizontalHeader();
    // Stops at the shorter of the two, so a width without a section, or a section without a width,
    // is left alone.
    for (int c = 0; c < static_cast<int>(w.size()) && c < h->count(); ++c)
        h->resizeSection(c, w[static_cast<size_t>(c)]);
}

void TSiatkaCzasuPracy::DopasujSzerokosciKolumn()
{
    QFont tytuly = m_widok->table()->font();
    // The headings may be drawn bold and then need more room, so the fitting is told whether they
    // are. The extra row in the count is the heading row.
    glowny::PogrubCzcionkeSiatki(tytuly);
    const std::vector<int> w = m_kolumny.Kolumny(m_siatka).DopasujSzerokosci(
            m_kolumny.FunkcjaKomorki(m_siatka), m_kolumny.LiczbaWierszy(m_siatka) + 1,
            m_widok->table()->font(), tytuly.bold());
    QHeaderView *h = m_widok->table()->horizontalHeader();
    for (int c = 0; c < static_cast<int>(w.size()) && c < h->count(); ++c)
        h->resizeSection(c, w[static_cast<size_t>(c)]);
}

bool TSiatkaCzasuPracy::WybierzKolumny()
{
    czas_pracy::TKolumnySiatkiCzP &k = m_kolumny.Kolumny(m_siatka);
    // Without a chooser, or when it is not confirmed, the method returns before PoWyborze and the
    // grid is not rebuilt.
    if (!PokazWybor || !PokazWybor(k.Wybor()))
        return false;
    // Has to run before Pokaz, which reads the columns that this step brings in line with the new
    // choice.
    k.PoWyborze();
    Pokaz();
    return true;
}

void TSiatkaCzasuPracy::KolumnaPrzesunieta(int z, int na)
{
    // a failed write is in the error log already (ColumnOrder); the grid shows the move anyway
    m_kolumny.Kolumny(m_siatka).PrzesunKolumne(z, na);
    Pokaz();
}
