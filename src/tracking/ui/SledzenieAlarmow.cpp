/*
 * Shows the alarm lines kept by m_logika in a three-column grid and drives them from a half-second
 * timer. Vehicle states come in through the ListaAlarmow hook and go straight to the logic; the
 * window learns the outcome from Tik in Timer1Timer, which refreshes the grid, brings the window
 * up and plays the sound. A click acknowledges a line and a double click hands its vehicle to
 * pokazPojazd. Only the instance that claims OSledzenieAlarmow installs the hook and the
 * after-login step, and its destructor takes both away again.
 */
#include "tracking/ui/SledzenieAlarmow.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/PomoceVL.h"
#include "core/RoboczeDaty.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "server/WarstwaBaz.h"
#include "shell/GeneratorDzwiekow.h"
#include "shell/MainWindowHooks.h"
#include "shell/ui/OGlowneVL.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/NW_OknoSledzenia.h"
#include "tracking/ui/PokazaniePojazdu.h"
#include "tracking/ui/SledzenieMapaWew.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

TOSledzenieAlarmow *OSledzenieAlarmow = nullptr;

namespace velmo::sledzenie {

// The alarm lines as rows: new ones red with white text in the blink phase, others white.
class TModelAlarmow : public QAbstractTableModel
{
public:
    explicit TModelAlarmow(TSledzenieAlarmowLogika &l, QObject *parent)
        : QAbstractTableModel(parent)
        , m_l(l)
    {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        // Never below one row: with no alarms the grid keeps a single blank line, and data() has
        // to answer for it.
        return p.isValid() ? 0 : std::max<int>(1, int(m_l.Alarmy().size()));
    }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // Covers that blank line: with no alarms row 0 is not below size 0, so the vector is never
        // indexed while empty.
        if (i.row() >= int(m_l.Alarmy().size()))
            return {};
        const TRekAlarmPojazdu &a = m_l.Alarmy()[std::size_t(i.row())];
        const bool miga = !a.Potwierdzony && m_l.FazaMigania();
        switch (role) {
        case Qt::DisplayRole:
            switch (i.column()) {
            case 0: return QString::fromLatin1(Robocze::DataCzasTekst(a.Czas));
            case 1: return a.Nazwa;
            default: return a.Tekst;
            }
        case Qt::BackgroundRole:
            return miga ? QColor(Qt::red) : QColor(Qt::white);
        case Qt::ForegroundRole:
            return miga ? QColor(Qt::white) : QColor(Qt::black);
        default:
            return {};
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char *const kNaglowki[] = {"Data", "Pojazd", "Alarm"};
        return s >= 0 && s < 3 ? QString::fromLatin1(kNaglowki[s]) : QString();
    }
    void odswiez()
    {
        // The model keeps no copy of the rows, so an empty reset is enough to make the view ask
        // for the row count and the data again. It is needed when lines were added; the selection
        // is lost with it.
        beginResetModel();
        endResetModel();
    }
    void przerysuj()
    {
        // Repaints existing rows only and keeps the selection. A change in the number of rows
        // needs odswiez() instead.
        if (!m_l.Alarmy().empty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 2));
    }

private:
    TSledzenieAlarmowLogika &m_l;
};

namespace {

class TNaglowekAlarmow : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // The header uses one painter for all its sections, so the white pen must not leak into
        // the next one.
        painter->save();
        PomoceVL::RysujGradient(*painter, rect, kolorRGB(199, 0, 66), kolorRGB(242, 0, 71),
                                PomoceVL::GradientOdGory);
        painter->setPen(Qt::white);
        painter->drawText(rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop,
                          model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString());
        painter->restore();
    }
};

} // namespace

} // namespace velmo::sledzenie

using namespace velmo::sledzenie;

TOSledzenieAlarmow::TOSledzenieAlarmow(QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_logika([] {
        // Inputs are numbered from 1 and the descriptions from 0: input 3 reads element 2. n must
        // therefore be at least 1.
        TSledzenieAlarmowLogika::TUslugi u;
        u.nazwaWejscia = [](std::int32_t id, int n) {
            if (!OCacheDanychB)
                return QString();
            return OCacheDanychB->OpisyWejscPojazdu(id)[std::size_t(n - 1)].Nazwa;
        };
        return u;
    }())
{
    setObjectName(QStringLiteral("OSledzenieAlarmow"));
    setWindowTitle(QStringLiteral("Alarmy pojazdów"));
    resize(520, 300);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    m_model = new TModelAlarmow(m_logika, this);
    // The own header goes in before the model, the heights and the stretch are set, because those
    // calls act on whichever header is installed at that moment.
    Ekran->setHorizontalHeader(new TNaglowekAlarmow(Qt::Horizontal, Ekran));
    Ekran->setModel(m_model);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(18);
    Ekran->horizontalHeader()->setFixedHeight(18);
    // the date and time whole in this program's font
    Ekran->setColumnWidth(0, std::max(114, Ekran->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-28 23:59:59")) + 12));
    Ekran->setColumnWidth(1, 182);
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(Ekran);
    connect(Ekran, &QTableView::clicked, this, [this](const QModelIndex &i) { EkranClick(i.row()); });
    connect(Ekran, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(i.row()); });

    dzwiek = [] {
        if (OGeneratorDzwiekow)
            OGeneratorDzwiekow->OdtworzDzwiek(QStringLiteral("alarm.wav"));
    };
    pokazPojazd = &velmo::sledzenie::PokazPojazdWOknieSledzenia;
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &TOSledzenieAlarmow::Timer1Timer);
    Timer1.start();
    Robocze::UstawGradientyFormy(this);
    // The first window made becomes the global one. Its callbacks go through the global pointer
    // and not through this, so after the destructor has cleared it they find null and do nothing.
    if (!OSledzenieAlarmow) {
        OSledzenieAlarmow = this;
        if (OZarzadzanieSledzeniem)
            OZarzadzanieSledzeniem->ListaAlarmow = [](std::int32_t id, const TStanPojazdu &s) {
                if (OSledzenieAlarmow)
                    OSledzenieAlarmow->Logika().NowyStanPojazdu(id, s.Stan.Wejscia());
            };
        velmo::setAfterLoginStep(QStringLiteral("alarmy"), [] {
            if (OSledzenieAlarmow)
                OSledzenieAlarmow->WczytajPojazdy();
        });
    }
}

TOSledzenieAlarmow::~TOSledzenieAlarmow()
{
    if (OSledzenieAlarmow == this) {
        OSledzenieAlarmow = nullptr;
        if (OZarzadzanieSledzeniem)
            OZarzadzanieSledzeniem->ListaAlarmow = nullptr;
        velmo::setAfterLoginStep(QStringLiteral("alarmy"), {});
    }
}

void TOSledzenieAlarmow::WczytajPojazdy()
{
    std::vector<TSledzenieAlarmowLogika::TPojazd> pojazdy;
    if (OWarstwaBaz)
        for (const auto &v : OWarstwaBaz->Pojazdy())
            pojazdy.push_back({v->Id, v->NazwaTekst(), v->BityAlarmowWejsc});
    m_logika.WczytajPojazdy(pojazdy);
}

void TOSledzenieAlarmow::pokaz()
{
    // Centred only when it was hidden, so a window the user has moved stays where it is. On a 1920
    // x 1040 work area the centre is (959, 519), and a 520 x 300 window goes to (699, 369).
    if (!isVisible()) {
        // a tool window in the middle of the screen
        if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        show();
    }
    raise();
}

void TOSledzenieAlarmow::Timer1Timer()
{
    // A reset for added lines comes before the repaint, so przerysuj() works on the row count the
    // view already knows.
    const TSledzenieAlarmowLogika::TTik t = m_logika.Tik();
    if (t.dodane > 0) {
        m_model->odswiez();
        pokaz();
        // the taskbar button flashes twice
        if (oglowny)
            oglowny->LicznikMigania = 2;
    }
    if (t.przerysuj)
        m_model->przerysuj();
    // A tick that asks for the sound also shows the window, so one closed by the user comes back
    // with it.
    if (t.dzwiek) {
        pokaz();
        if (dzwiek)
            dzwiek();
    }
}

void TOSledzenieAlarmow::Odswiez()
{
    m_model->odswiez();
}

void TOSledzenieAlarmow::EkranClick(int wiersz)
{
    // The blank line can be clicked too, so wiersz may be 0 while there are no alarms; a false
    // answer means nothing to repaint.
    if (m_logika.Potwierdz(wiersz))
        m_model->przerysuj();
}

void TOSledzenieAlarmow::EkranDblClick(int wiersz)
{
    // This method indexes the vector itself, hence its own range check, which also drops the blank
    // line.
    if (wiersz < 0 || wiersz >= int(m_logika.Alarmy().size()) || !pokazPojazd)
        return;
    pokazPojazd(m_logika.Alarmy()[std::size_t(wiersz)].IdPojazdu);
}

void TOSledzenieAlarmow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    velmo::registerOnWindowBar(this, QStringLiteral("Alarmy"), false, kRodzajOkna);
}

void TOSledzenieAlarmow::closeEvent(QCloseEvent *e)
{
    // Closing only takes the window off the bar: Timer1 keeps running, and pokaz() can show the
    // same window again.
    velmo::unregisterFromWindowBar(this);
    e->accept();
}
