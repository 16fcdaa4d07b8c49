/*
 * Shows the report's summary figures, the input states, the list of events behind the figure
 * clicked last and, when there are periods, a list for choosing one. Pokaz fills the page for a
 * report, and pokazOkres refills the two result grids for the period in m_okres. Clicks pass
 * one-based rows to the report's ListaPodsumowania, which builds the event list; PokazListe then
 * brings it to the screen. In windows narrower than 1200 pixels, mouse presses also shift room
 * between the input grid and the event list.
 */
#include "reporting/ui/operation/EV_ROgol_StronaPodsumowania.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/operation/EV_PokazNaMapieSzczegPods.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"

#include <QBrush>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

using velmo::kolorRGB;
using velmo::toQColor;
using velmo::grid::ColumnSpec;
using velmo::grid::ReportTableModel;
namespace K = EV_ROgol_KomorkiPodsumowania;

namespace {

constexpr velmo::TColor kTloNazwy = kolorRGB(240, 245, 252);
constexpr velmo::TColor kTloNazwyDol = kolorRGB(197, 213, 235);
// This is the lower end of its gradient, with kTloKoduGora at the top, whereas kTloNazwy above is
// the upper end of its own.
constexpr velmo::TColor kTloKodu = kolorRGB(136, 207, 211);
constexpr velmo::TColor kTloKoduGora = kolorRGB(239, 247, 248);
constexpr velmo::TColor kTloWartosci = kolorRGB(255, 251, 240);
constexpr velmo::TColor kTloZagranica = kolorRGB(245, 241, 230);
constexpr velmo::TColor kNapisZagranica = kolorRGB(128, 0, 0);

// A cell background running from one colour at the top to another at the bottom of the cell.
QBrush gradientKomorki(velmo::TColor gora, velmo::TColor dol)
{
    QLinearGradient g(0, 0, 0, 1);
    // Makes the coordinates relative to the painted cell, 0 at its top and 1 at its bottom, so one
    // brush fits any row height.
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, toQColor(gora));
    g.setColorAt(1, toQColor(dol));
    return QBrush(g);
}

// The result grids' header: a red gradient with white bold captions.
void ustawNaglowek(velmo::ReportGridView *grid)
{
    QHeaderView *h = grid->table()->horizontalHeader();
    h->setStyleSheet(QStringLiteral(
            "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
            " stop:0 #F20047, stop:1 #C70042); color: white; font-weight: bold;"
            " border: none; border-right: 1px solid #B3003B; padding: 4px 6px; }"));
    grid->table()->setSortingEnabled(false);
    grid->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->table()->verticalHeader()->setDefaultSectionSize(23);
    grid->table()->setShowGrid(true);
    grid->setFooterEnabled(false);
}

} // namespace

// --- models --------------------------------------------------------------------------------------

// The summary grid over the report's summary rows: column 0 the caption, column 1 the value of
// the summary chosen in the period list.
class TModelPodsumowania : public ReportTableModel
{
public:
    explicit TModelPodsumowania(QObject *parent)
        : ReportTableModel({ColumnSpec{0, QStringLiteral("Parametr"),
                                       Qt::AlignLeft | Qt::AlignVCenter, 180, true},
                            ColumnSpec{1, QStringLiteral("Wartość"),
                                       Qt::AlignLeft | Qt::AlignVCenter, 101, true}},
                           parent)
    {}

    // Replaces the set of rows, so the model is reset and the view loses its selection and current
    // row. For new values in the same rows use odswiez.
    void ustaw(std::vector<std::int32_t> rodzaje, K::TKontekstKomorek ctx, bool zagranica)
    {
        beginResetModel();
        m_rodzaje = std::move(rodzaje);
        m_ctx = std::move(ctx);
        m_zagranica = zagranica;
        endResetModel();
    }
    void odswiez(K::TKontekstKomorek ctx, bool zagranica)
    {
        m_ctx = std::move(ctx);
        m_zagranica = zagranica;
        // An empty list would otherwise announce the rows 0 to -1.
        if (!m_rodzaje.empty())
            notifyRowsChanged(0, static_cast<int>(m_rodzaje.size()) - 1);
    }
    // Takes a model row counted from 0 and does not check it; callers with one-based grid rows
    // test the range and subtract 1 first.
    std::int32_t rodzaj(int row) const { return m_rodzaje[static_cast<size_t>(row)]; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rodzaje.size());
    }
    QVariant rawValue(int row, int columnId) const override { return displayText(row, columnId); }
    QString displayText(int row, int columnId) const override
    {
        const std::int32_t k = rodzaj(row);
        // Kind 0 marks an empty row: it keeps its place in the grid but has neither caption nor
        // value.
        if (k == 0)
            return {};
        return columnId == 0 ? K::NazwaRodzaju(k, m_ctx) : K::WartoscRodzaju(k, m_ctx);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const bool nazwa = index.column() == 0;
        const std::int32_t k = rodzaj(index.row());
        // grid rows 3, 5, 15 and 16 (the header is row 0) by position, whatever stands there
        const int gridRow = index.row() + 1;
        // Only the value column is recoloured, and only while the foreign data is switched on.
        // Model row 2 is grid row 3 and is recoloured; model row 3 is grid row 4 and is not.
        const bool zagr = m_zagranica && !nazwa
                          && (gridRow == 3 || gridRow == 5 || gridRow == 15 || gridRow == 16);
        if (role == Qt::BackgroundRole) {
            // Kinds 92 to 123, both included, get the second caption gradient; the value column
            // does not depend on the kind.
            if (nazwa)
                return k >= 92 && k <= 123 ? gradientKomorki(kTloKoduGora, kTloKodu)
                                           : gradientKomorki(kTloNazwy, kTloNazwyDol);
            return QBrush(toQColor(zagr ? kTloZagranica : kTloWartosci));
        }
        if (role == Qt::ForegroundRole)
            return toQColor(zagr ? kNapisZagranica : velmo::kKolorCzarny);
        return ReportTableModel::data(index, role);
    }

private:
    std::vector<std::int32_t> m_rodzaje;
    K::TKontekstKomorek m_ctx;
    bool m_zagranica = false;
};

// The input grid: one row per input state of the report's input rows.
class TModelWejsc : public ReportTableModel
{
public:
    explicit TModelWejsc(QObject *parent)
        : ReportTableModel(
                {ColumnSpec{0, QStringLiteral("Wejście"), Qt::AlignLeft | Qt::AlignVCenter, 114,
                            true},
                 ColumnSpec{1, QStringLiteral("Czas"), Qt::AlignLeft | Qt::AlignVCenter, 79, true},
                 ColumnSpec{2, QStringLiteral("Ilość"), Qt::AlignLeft | Qt::AlignVCenter, 74, true},
                 ColumnSpec{3, QStringLiteral("Dystans"), Qt::AlignLeft | Qt::AlignVCenter, 58,
                            true}},
                parent)
    {}

    void ustaw(std::vector<std::int32_t> rodzaje, K::TKontekstKomorek ctx)
    {
        beginResetModel();
        m_rodzaje = std::move(rodzaje);
        m_ctx = std::move(ctx);
        endResetModel();
        // The captions depend on the context too, as headerData passes m_ctx on, so the header is
        // told to read them again.
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, 3);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rodzaje.size());
    }
    QVariant rawValue(int row, int columnId) const override { return displayText(row, columnId); }
    QString displayText(int row, int columnId) const override
    {
        return K::KomorkaWejsc(columnId, m_rodzaje[static_cast<size_t>(row)], m_ctx);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Only the caption text of the four columns comes from the context; alignment and other
        // roles stay with the base model.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return K::NaglowekWejsc(section, m_ctx);
        return ReportTableModel::headerData(section, o, role);
    }
    velmo::grid::RowColours rowColours(int) const override
    {
        return {kTloWartosci, velmo::kKolorCzarny};
    }

private:
    std::vector<std::int32_t> m_rodzaje;
    K::TKontekstKomorek m_ctx;
};

// The period list: "Całość" and one entry per advanced period, each in its period's colours, its
// name split at the first ":" into two lines.
class TModelOkresow : public ReportTableModel
{
public:
    explicit TModelOkresow(QObject *parent)
        : ReportTableModel({ColumnSpec{0, QStringLiteral("Okres"), Qt::AlignLeft | Qt::AlignVCenter,
                                       103, true}},
                           parent)
    {}

    struct Wiersz
    {
        QString tekst;
        velmo::grid::RowColours kolory;
    };
    void ustaw(std::vector<Wiersz> wiersze)
    {
        beginResetModel();
        m_wiersze = std::move(wiersze);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_wiersze.size());
    }
    QVariant rawValue(int row, int) const override
    {
        return m_wiersze[static_cast<size_t>(row)].tekst;
    }
    velmo::grid::RowColours rowColours(int row) const override
    {
        return m_wiersze[static_cast<size_t>(row)].kolory;
    }
    // The names joined with "|" in Pokaz need room for two lines; the page sets the row height to
    // 32 to match.
    int linesPerRow() const override { return 2; }

private:
    std::vector<Wiersz> m_wiersze;
};

// --- the page ------------------------------------------------------------------------------------

TStronaPodsumowania::TStronaPodsumowania(EV_RaportOgolny::TRaport &raport, QWidget *parent)
    : QWidget(parent)
    , m_raport(raport)
{
    setObjectName(QStringLiteral("StronaPodsumowania"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(6);

    auto *siatki = new QHBoxLayout;
    siatki->setSpacing(6);
    m_podsOg = new velmo::ReportGridView(this);
    m_podsOg->setObjectName(QStringLiteral("ePodsOg"));
    m_modelPods = new TModelPodsumowania(this);
    m_podsOg->setModel(m_modelPods);
    m_podsOg->applyLayout();
    ustawNaglowek(m_podsOg);
    m_podsOg->setMinimumWidth(300);
    siatki->addWidget(m_podsOg, 3);

    m_srodek = new QWidget(this);
    auto *srodek = new QVBoxLayout(m_srodek);
    srodek->setContentsMargins(0, 0, 0, 0);
    m_podsOgWe = new velmo::ReportGridView(m_srodek);
    m_podsOgWe->setObjectName(QStringLiteral("ePodsOgWe"));
    m_modelWejsc = new TModelWejsc(this);
    m_podsOgWe->setModel(m_modelWejsc);
    m_podsOgWe->applyLayout();
    ustawNaglowek(m_podsOgWe);
    m_podsOgWe->table()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    srodek->addWidget(m_podsOgWe, 1);
    m_okresOpis = new QLabel(m_srodek);
    m_okresOpis->setObjectName(QStringLiteral("lOkres"));
    m_okresOpis->setWordWrap(true);
    srodek->addWidget(m_okresOpis);

    // the temperature preview: readings at most every n minutes, optionally with the alarms
    m_grupaTemp = new QGroupBox(Robocze::TekstUI(QStringLiteral("Raportowanie temperatury: ")),
                                m_srodek);
    m_grupaTemp->setObjectName(QStringLiteral("GroupBoxTemp"));
    auto *gt = new QGridLayout(m_grupaTemp);
    gt->setContentsMargins(6, 4, 6, 4);
    m_button7 = new QPushButton(Robocze::TekstUI(QStringLiteral("Podgląd temperatury")),
                                m_grupaTemp);
    m_button7->setObjectName(QStringLiteral("Button7"));
    gt->addWidget(m_button7, 0, 0, 1, 4);
    gt->addWidget(new QLabel(Robocze::TekstUI(QStringLiteral("Nie częściej niż: ")), m_grupaTemp),
                  1, 0);
    m_podgladTempMin = new QLineEdit(QStringLiteral("3"), m_grupaTemp);
    m_podgladTempMin->setObjectName(QStringLiteral("ePodgladTempMin"));
    m_podgladTempMin->setMaximumWidth(40);
    gt->addWidget(m_podgladTempMin, 1, 1);
    gt->addWidget(new QLabel(QStringLiteral("min"), m_grupaTemp), 1, 2);
    m_alarmyTemp = new QCheckBox(Robocze::TekstUI(QStringLiteral("Również alarmy")), m_grupaTemp);
    m_alarmyTemp->setObjectName(QStringLiteral("cbAlarmyTemp"));
    gt->addWidget(m_alarmyTemp, 2, 0, 1, 2);
    m_inv = new QCheckBox(QStringLiteral("INV"), m_grupaTemp);
    m_inv->setObjectName(QStringLiteral("cbINV"));
    gt->addWidget(m_inv, 2, 2, 1, 2);
    gt->setColumnStretch(3, 1);
    srodek->addWidget(m_grupaTemp);
    // The group stays hidden and disabled until Pokaz finds that the report holds temperatures.
    UstawGrupeTemperatur(false);
    connect(m_button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    siatki->addWidget(m_srodek, 3);

    // the events behind the figure clicked last
    m_szczegPods = new velmo::ReportGridView(this);
    m_szczegPods->setObjectName(QStringLiteral("eSzczegPods"));
    m_modelSzczeg = new velmo::grid::TModelFunkcjiKomorek(m_szczegPods);
    m_szczegPods->setModel(m_modelSzczeg);
    ustawNaglowek(m_szczegPods);
    m_szczegPods->table()->verticalHeader()->setDefaultSectionSize(18);
    m_szczegPods->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    m_szczegPods->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_szczegPods->setFooterEnabled(false);
    // column 0 keeps its blue gradient whatever the item's shading: the shading shows in the
    // description and the place
    m_szczegPods->setCellPainter(0, [this](QPainter *g, const QStyleOptionViewItem &o,
                                           const QModelIndex &i) {
        TKomorkaDruku k;
        // Komorka counts the rows below the heading from 1, while the view counts from 0.
        m_raport.ListaPodsumowania.Komorka(0, i.row() + 1, m_raport.BrakWynikow, k);
        QLinearGradient gr(o.rect.topLeft(), o.rect.bottomLeft());
        // This painter draws the whole cell, so it has to show the selection itself: both ends of
        // the gradient are scaled with 85 for a selected row.
        const bool zazn = (o.state & QStyle::State_Selected) != 0;
        gr.setColorAt(0, toQColor(zazn ? Robocze::SkalujKolor(EV_ROgol_ListaPodsumowania::kGradientGora, 85)
                                        : EV_ROgol_ListaPodsumowania::kGradientGora));
        gr.setColorAt(1, toQColor(zazn ? Robocze::SkalujKolor(EV_ROgol_ListaPodsumowania::kGradientDol, 85)
                                        : EV_ROgol_ListaPodsumowania::kGradientDol));
        g->save();
        g->fillRect(o.rect, gr);
        g->setFont(o.font);
        g->setPen(toQColor(k.Kolor));
        g->drawText(o.rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, k.Tekst);
        g->restore();
    });
    m_szczegPods->setMinimumWidth(150);
    auto *lista = new QWidget(this);
    auto *ll = new QVBoxLayout(lista);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(2);
    m_button5 = new QPushButton(Robocze::TekstUI(QStringLiteral("Lokalizacja - Zobacz")), lista);
    m_button5->setObjectName(QStringLiteral("Button5"));
    connect(m_button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    ll->addWidget(m_button5, 0, Qt::AlignRight);
    ll->addWidget(m_szczegPods, 1);
    siatki->addWidget(lista, 4);
    PokazPodglad = [](TOEV_PokazNaMapieSzczegPods &d) { d.exec(); };
    // Called after the list's model, its painter and the button exist, because it uses them. This
    // first call gives the model its three columns.
    PokazListe();

    // Mouse events of a table arrive at its viewport, so a filter on the table itself would not
    // see the presses.
    for (QWidget *w : {m_podsOg->table()->viewport(), m_podsOgWe->table()->viewport(),
                       m_szczegPods->table()->viewport()})
        w->installEventFilter(this);
    connect(m_podsOg->table(), &QTableView::clicked, this, [this](const QModelIndex &i) {
        // The clicked index belongs to the view's proxy; only the source row matches the report's
        // rows. The handlers count from 1, as the report does.
        const QModelIndex src = m_podsOg->proxy()->mapToSource(i);
        if (src.isValid())
            ePodsOgClick(src.row() + 1);
    });
    connect(m_podsOgWe->table(), &QTableView::clicked, this, [this](const QModelIndex &i) {
        const QModelIndex src = m_podsOgWe->proxy()->mapToSource(i);
        if (src.isValid())
            ePodsOgWeClick(src.row() + 1);
    });
    connect(m_szczegPods->table(), &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        const QModelIndex src = m_szczegPods->proxy() ? m_szczegPods->proxy()->mapToSource(i) : i;
        if (src.isValid())
            eSzczegPodsDblClick(src.row() + 1);
    });

    m_okrZ = new velmo::ReportGridView(this);
    m_okrZ->setObjectName(QStringLiteral("eOkrZ"));
    m_modelOkresow = new TModelOkresow(this);
    m_okrZ->setModel(m_modelOkresow);
    m_okrZ->applyLayout();
    ustawNaglowek(m_okrZ);
    m_okrZ->table()->verticalHeader()->setDefaultSectionSize(32);
    m_okrZ->setFixedWidth(150);
    // Stays hidden until Pokaz finds at least one period besides the whole report.
    m_okrZ->hide();
    siatki->addWidget(m_okrZ, 0);
    lay->addLayout(siatki, 1);

    m_okrZ->table()->viewport()->installEventFilter(this);
    connect(m_okrZ->table(), &QTableView::clicked, this, [this](const QModelIndex &i) {
        const QModelIndex src = m_okrZ->proxy()->mapToSource(i);
        if (src.isValid())
            eOkrZClick(src.row() + 1);
    });
}

// Switches the page to another period while keeping the row chosen in the input grid, and then
// rebuilds the event list for that row.
void TStronaPodsumowania::eOkrZClick(int wiersz)
{
    // the input grid is filled anew for the period: its current row is taken first
    const QModelIndex we = m_podsOgWe->table()->currentIndex();
    const QModelIndex weSrc = we.isValid() ? m_podsOgWe->proxy()->mapToSource(we) : we;
    const int wierszWejscia = weSrc.isValid() ? weSrc.row() + 1 : 0;
    // Resets the input grid's model, which drops its current row; the row saved above is set again
    // right after.
    WybierzOkres(wiersz);
    if (wierszWejscia > 0)
        m_podsOgWe->table()->setCurrentIndex(
                m_podsOgWe->proxy()->mapFromSource(m_modelWejsc->index(wierszWejscia - 1, 0)));
    // the list follows the chosen period: the input grid's current row's list anew
    m_raport.ListaPodsumowania.RodzajListy = 0;
    // Without a current row 0 is passed, which the range check there rejects unless an earlier
    // click is still remembered.
    ePodsOgWeClick(wierszWejscia);
}

TStronaPodsumowania::~TStronaPodsumowania() = default;

// Starts the page over for a new or empty report: the period list first, then the grids for the
// first period, then the event list. With pusty set, all rows are left out and the report's
// summary is not used.
void TStronaPodsumowania::Pokaz(bool pusty)
{
    m_pusty = pusty;
    // Periods count from 1 and the first is "Całość"; entry 2 is the first element of
    // PodsumowaniaOkresow.
    m_okres = 1;
    std::vector<TModelOkresow::Wiersz> okresy;
    if (!pusty) {
        okresy.push_back(
                {Robocze::TekstUI(QStringLiteral("Całość")), {kTloWartosci, velmo::kKolorCzarny}});
        for (const auto &s : m_raport.PodsumowaniaOkresow) {
            // the name split at the first colon: the part before it, then the rest
            const QString name = velmo::fromCp1250(s->NazwaGrupy());
            // Only the first colon splits, so "Zmiana 1: 06:00" becomes "Zmiana 1|06:00". A name
            // without a colon stays whole on one line.
            const int c = name.indexOf(QLatin1Char(':'));
            const QString tekst
                    = c < 0 ? name : name.left(c) + QLatin1Char('|') + name.mid(c + 1).trimmed();
            okresy.push_back({tekst, {s->KolorGrupy(), s->KolorNapisuGrupy()}});
        }
    }
    m_modelOkresow->ustaw(std::move(okresy));
    m_okrZ->setVisible(!pusty && !m_raport.PodsumowaniaOkresow.empty());
    // Selecting a row from code emits no clicked signal, so eOkrZClick does not run; pokazOkres
    // below fills the grids instead.
    if (m_modelOkresow->rowCount() > 0)
        m_okrZ->table()->selectRow(0);
    UstawGrupeTemperatur(!pusty && m_raport.DostepneDane.jakasTemperatura());
    // A click remembered for the previous report must not be replayed on the new rows.
    m_zapamietanyWiersz = -1;
    pokazOkres();
    PokazListe();
}

void TStronaPodsumowania::WybierzOkres(int wiersz)
{
    // Also turns down each choice on an empty report, where the row count is 0; the old period
    // then stays.
    if (wiersz < 1 || wiersz > m_modelOkresow->rowCount())
        return;
    m_okres = wiersz;
    pokazOkres();
}

void TStronaPodsumowania::pokazOkres()
{
    // Fills both result grids from the context of the chosen period. The context carries the
    // values, while the lists of row kinds are the same for all periods.
    K::TKontekstKomorek ctx = m_raport.KontekstKomorek(m_okres);
    // Takes the summary out of the context, so the cells of an empty page do not use figures of
    // the report.
    if (m_pusty)
        ctx.Podsumowanie = nullptr;
    m_modelPods->ustaw(m_pusty ? std::vector<std::int32_t>{} : m_raport.WierszePodsumowania.lista(),
                       ctx, m_zagranica);
    m_modelWejsc->ustaw(m_pusty ? std::vector<std::int32_t>{} : m_raport.WierszeWejsc.lista(), ctx);
    dopasujKolumny();
    // The line below the input grid names a single period only; for the whole report it is
    // cleared, or the name of the last chosen period would remain.
    if (m_pusty || m_okres == 1 || !ctx.Podsumowanie) {
        m_okresOpis->clear();
    } else {
        m_okresOpis->setText(Robocze::TekstUI(QStringLiteral("Okres: "))
                             + velmo::fromCp1250(ctx.Podsumowanie->NazwaGrupy()));
    }
}

void TStronaPodsumowania::dopasujKolumny()
{
    m_podsOg->fitColumns(1);
    m_podsOgWe->fitColumns(0);
    // The period list is skipped while hidden; showEvent fits the columns again when the page
    // appears.
    if (m_okrZ->isVisible())
        m_okrZ->fitColumns(0);
}

void TStronaPodsumowania::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Widths fitted before the page was shown rest on sizes the layout had not settled yet, so
    // they are worked out again here.
    dopasujKolumny();
    kolumnyListy();
}

void TStronaPodsumowania::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // at 1200 pixels or more the list stays where the layout puts it
    if (window()->width() >= 1200)
        ZwezListe();
    if (isVisible()) {
        dopasujKolumny();
        kolumnyListy();
    }
}

// Renews values and colours without changing the rows, so selections survive. When the set of rows
// changes, pokazOkres is needed instead.
void TStronaPodsumowania::Odswiez()
{
    K::TKontekstKomorek ctx = m_raport.KontekstKomorek(m_okres);
    if (m_pusty)
        ctx.Podsumowanie = nullptr;
    m_modelPods->odswiez(ctx, m_zagranica);
    m_podsOgWe->table()->viewport()->update();
    m_okrZ->table()->viewport()->update();
}

void TStronaPodsumowania::UstawDaneZZagranicy(bool on)
{
    m_zagranica = on;
    Odswiez();
}

std::vector<std::pair<QString, QString>> TStronaPodsumowania::WierszeWidoczne() const
{
    std::vector<std::pair<QString, QString>> out;
    for (int r = 0; r < m_modelPods->rowCount(); ++r) {
        // Empty rows are left out, so a position in the result need not match the row of the grid.
        if (m_modelPods->rodzaj(r) == 0)
            continue;
        out.emplace_back(m_modelPods->displayText(r, 0), m_modelPods->displayText(r, 1));
    }
    return out;
}

bool TStronaPodsumowania::WyborKolumnClick()
{
    // An unset callback counts as permission; a set one can forbid the change before the window
    // opens.
    if (CzyMoznaZmieniac && !CzyMoznaZmieniac())
        return false;
    TOWyborWyswKolumn okno(this, &m_raport.WyborKolumn);
    okno.exec();
    if (okno.Wynik != 1)
        return false;
    // Has to come before pokazOkres, which reads the row list that is rebuilt here.
    m_raport.BudujWierszePodsumowania();
    const int okres = m_okres;
    pokazOkres();
    WybierzOkres(okres);
    // Sent once the grid already shows the new rows, so listeners that call WierszeWidoczne get
    // the new state.
    Q_EMIT wierszePodsumowaniaZmienione();
    return true;
}

// --- the event list ------------------------------------------------------------------------------

EV_ROgol_ListaPodsumowania::TKontekstListy TStronaPodsumowania::kontekstListy() const
{
    // Without a callback for the report's time range the limits are so wide that they practically
    // cut off nothing.
    const auto [od, doKonca] = OkresRaportu ? OkresRaportu() : std::pair<TDateTime, TDateTime>{
                                                                       -1e9, 1e9};
    return m_raport.KontekstListy(od, doKonca, m_okres);
}

void TStronaPodsumowania::ePodsOgClick(int wiersz)
{
    if (m_pusty || wiersz < 1 || wiersz > m_modelPods->rowCount() || wiersz > 125)
        return;
    const std::int32_t k = m_modelPods->rodzaj(wiersz - 1);
    // The event codes are looked up in the summary of the whole report, whatever period is chosen;
    // the period itself goes in through kontekstListy.
    const TRekEV_PodsumowanieOgolne &s = m_raport.Podsumowanie;
    if (m_raport.ListaPodsumowania.KlikParametru(k, kontekstListy(),
                                                 [&s](int n) { return s.KodZdarzenia(n); }))
        PokazListe();
}

// Builds the event list for a row of the input grid. While addresses are still being fetched the
// list is built as well, but the row is remembered; the first call after that uses the remembered
// row instead of its argument and forces a rebuild. For example, row 3 clicked during the fetch is
// stored, and the next call selects row 3 and lists it again, now with the addresses.
void TStronaPodsumowania::ePodsOgWeClick(int wiersz)
{
    bool wymus = false;
    if (AdresyWToku && AdresyWToku()) {
        m_zapamietanyWiersz = wiersz;
    } else if (m_zapamietanyWiersz >= 0) {
        // the click made while the addresses were on their way, now with them
        wiersz = m_zapamietanyWiersz;
        // Back to -1, meaning nothing remembered, so the replay happens once. 0 is not used for
        // this because it can be remembered itself, as the call without a row.
        m_zapamietanyWiersz = -1;
        // selectRow expects a row of the view, so the model row goes back through the proxy.
        if (wiersz >= 1 && wiersz <= m_modelWejsc->rowCount())
            m_podsOgWe->table()->selectRow(m_podsOgWe->proxy()->mapFromSource(
                                                   m_modelWejsc->index(wiersz - 1, 0))
                                                   .row());
        wymus = true;
    }
    // Checked after the replay, because the remembered row may no longer exist in the present
    // input rows. Rodzaje is read at wiersz - 1 only once this has passed.
    if (m_pusty || wiersz < 1 || wiersz > 24 || wiersz > m_raport.WierszeWejsc.Liczba)
        return;
    if (m_raport.ListaPodsumowania.KlikWejscia(m_raport.WierszeWejsc.Rodzaje[size_t(wiersz - 1)],
                                               wymus, kontekstListy()))
        PokazListe();
}

void TStronaPodsumowania::Button7Click()
{
    // The minutes are handed over as typed; this method does not check or convert the text.
    m_raport.ListaPodsumowania.PodgladTemperatury(m_podgladTempMin->text(),
                                                  m_alarmyTemp->isChecked(), m_inv->isChecked(),
                                                  kontekstListy());
    PokazListe();
}

void TStronaPodsumowania::PrzebudujListe()
{
    m_raport.ListaPodsumowania.Przebuduj(m_podgladTempMin->text(), m_alarmyTemp->isChecked(),
                                         m_inv->isChecked(), kontekstListy());
    PokazListe();
}

void TStronaPodsumowania::eSzczegPodsDblClick(int wiersz)
{
    const EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania *p
            = m_raport.ListaPodsumowania.Pozycja(wiersz);
    // Nothing happens when the row has no item or when no handler for the map has been set.
    if (p && PokazNaMapie)
        PokazNaMapie(*p);
}

// Opens the map preview over the listed items and restores the list afterwards, so the preview
// leaves no trace in its content.
void TStronaPodsumowania::Button5Click()
{
    EV_ROgol_ListaPodsumowania::TListaPodsumowania &l = m_raport.ListaPodsumowania;
    // the invoices have no place: they leave the list while the preview is open and come
    // back in their order afterwards
    std::vector<EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania> wszystkie = l.Pozycje();
    l.UsunFaktury();
    {
        // The inner block ends the dialog's life before the full list is put back, so its cell
        // callback cannot read the list while it is being replaced.
        TOEV_PokazNaMapieSzczegPods d(window());
        d.UstawPozycje(l.Pozycje(), [this](int c, int r, TKomorkaDruku &k) {
            m_raport.ListaPodsumowania.Komorka(c, r, m_raport.BrakWynikow, k);
        });
        if (PokazPodglad)
            PokazPodglad(d);
    }
    l.UstawPozycje(std::move(wszystkie));
    PokazListe();
}

// Brings the button caption, the row count and the cells in line with the report's list; it is
// called after each change to that list.
void TStronaPodsumowania::PokazListe()
{
    const EV_ROgol_ListaPodsumowania::TListaPodsumowania &l = m_raport.ListaPodsumowania;
    if (m_button5)
        m_button5->setText(l.OpisPrzyciskuLokalizacji());
    // The list's count includes the heading row, which the model does not count: 8 grid rows are 7
    // model rows.
    const int wiersze = l.LiczbaWierszySiatki() - 1;
    // The cell function is set once, when the model does not have its three columns yet. It reads
    // the report's list at each call, so later calls need only a new row count.
    if (m_modelSzczeg->LiczbaKolumn() != 3) {
        m_modelSzczeg->Ustaw(3, wiersze, [this](int c, int r, TKomorkaDruku &k) {
            m_raport.ListaPodsumowania.Komorka(c, r, m_raport.BrakWynikow, k);
        });
        kolumnyListy();
    } else {
        m_modelSzczeg->UstawLiczbeWierszy(wiersze);
        // The number of rows can stay the same while the content changes, so the cells are
        // refreshed in each case.
        m_modelSzczeg->Odswiez();
        kolumnyListy();
    }
}

void TStronaPodsumowania::kolumnyListy()
{
    // the time and the description fitted to their texts (at least the design widths), the
    // place taking the rest
    m_szczegPods->fitColumns(2);
    QHeaderView *h = m_szczegPods->table()->horizontalHeader();
    // Before the model has its three columns there are no sections to resize.
    if (h->count() < 3)
        return;
    h->resizeSection(0, std::max(h->sectionSize(0), m_rozszerzona ? 100 : 125));
    h->resizeSection(1, std::max(h->sectionSize(1), m_rozszerzona ? 130 : 135));
    // A 500 pixel viewport with columns of 125 and 135 leaves 238 for the place. At 250 pixels the
    // result is -12, and the minimum of 64 applies, so the grid has to scroll sideways.
    const int reszta = m_szczegPods->table()->viewport()->width() - h->sectionSize(0)
                       - h->sectionSize(1) - 2;
    h->resizeSection(2, std::max(64, reszta));
}

void TStronaPodsumowania::UstawGrupeTemperatur(bool on)
{
    // Hidden while the list is widened, even when temperatures are available.
    m_grupaTemp->setVisible(on && !m_rozszerzona);
    // The enabled state also records whether the report has temperatures; ZwezListe reads it to
    // decide if the group may appear again.
    m_grupaTemp->setEnabled(on);
}

void TStronaPodsumowania::RozszerzListe()
{
    // Repeated presses in the list end here, so the layout is changed only on the first one.
    if (m_rozszerzona)
        return;
    m_rozszerzona = true;
    // the input grid keeps a strip of 100 pixels; the list takes the rest of its room and
    // covers the temperature group
    m_srodek->setFixedWidth(100);
    m_grupaTemp->setVisible(false);
    kolumnyListy();
}

void TStronaPodsumowania::ZwezListe()
{
    if (!m_rozszerzona)
        return;
    m_rozszerzona = false;
    // setFixedWidth set both the minimum and the maximum, so both have to be released before the
    // layout can widen the middle part again.
    m_srodek->setMinimumWidth(0);
    m_srodek->setMaximumWidth(QWIDGETSIZE_MAX);
    m_grupaTemp->setVisible(m_grupaTemp->isEnabled());
    kolumnyListy();
}

// Watches presses in the four grids to record which one is in use and to share out the room in a
// narrow window. It consumes nothing: the event goes on, so the grids still select rows and emit
// their clicks.
bool TStronaPodsumowania::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // From 1200 pixels on, presses change no widths, and resizeEvent undoes an earlier
        // widening.
        const bool waskie = window()->width() < 1200;
        if (watched == m_szczegPods->table()->viewport()) {
            m_listaAktywna = 1;
            // In a 1000 pixel window a list 280 pixels wide is widened, while one of 300 or more
            // already has enough room.
            if (waskie && m_szczegPods->width() < 300)
                RozszerzListe();
        } else if (watched == m_podsOgWe->table()->viewport()) {
            m_listaAktywna = 0;
            if (waskie)
                ZwezListe();
        } else if (watched == m_okrZ->table()->viewport()) {
            // Choosing a period gives the input grid its room back but leaves m_listaAktywna as it
            // was, unlike a press in the two result grids.
            if (waskie)
                ZwezListe();
        } else if (watched == m_podsOg->table()->viewport()) {
            m_listaAktywna = 0;
        }
    }
    return QWidget::eventFilter(watched, event);
}
