// The main map window's replay buttons and timer, the grid's mouse and the charts' click, double
// click, row cursor and navigation buttons, and the button that hides the chart pages.
#include "reporting/mainmap/MXGlowneMapaOdtwarzanie.h"
#include "events/CacheDanychB.h"
#include "maps/MapaWektorowa.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/ChartPanel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace {

// The pictures of the replay buttons: drawn shapes in the program's dark grey.
QIcon ikonaOdtwarzania(int i)
{
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 70));
    // Each case only adds outlines to the path; closing and filling follow the switch. The case
    // numbers are the button positions of zbudujOdtwarzanie, so the two orders must change
    // together.
    QPainterPath s;
    switch (i) {
    case 0: // backwards
        s.moveTo(12, 3);
        s.lineTo(4, 8);
        s.lineTo(12, 13);
        break;
    case 1: // pause
        s.addRect(4, 3, 3, 10);
        s.addRect(9, 3, 3, 10);
        break;
    case 2: // forwards
        s.moveTo(4, 3);
        s.lineTo(12, 8);
        s.lineTo(4, 13);
        break;
    case 3: // stop
        s.addRect(4, 4, 8, 8);
        break;
    case 4: // slower
        s.moveTo(8, 3);
        s.lineTo(2, 8);
        s.lineTo(8, 13);
        s.moveTo(14, 3);
        s.lineTo(8, 8);
        s.lineTo(14, 13);
        break;
    default: // faster
        s.moveTo(2, 3);
        s.lineTo(8, 8);
        s.lineTo(2, 13);
        s.moveTo(8, 3);
        s.lineTo(14, 8);
        s.lineTo(8, 13);
        break;
    }
    // Closes the last outline only. In the double arrows the first triangle stays open, which does
    // not show: there is no pen, and filling treats an open outline as closed.
    s.closeSubpath();
    p.drawPath(s);
    return QIcon(px);
}

// Hands the grid's, the charts' and the slot labels' mouse to the window.
class TFiltrOdtwarzania : public QObject
{
public:
    explicit TFiltrOdtwarzania(std::function<bool(QObject *, QEvent *)> f, QObject *parent)
        : QObject(parent), m_f(std::move(f))
    {
    }

protected:
    // The function's answer is Qt's: true keeps the event from the watched widget, false lets it
    // go on as usual.
    bool eventFilter(QObject *o, QEvent *e) override { return m_f(o, e); }

private:
    std::function<bool(QObject *, QEvent *)> m_f;
};

} // namespace

// Makes the player, its buttons and its timer but connects nothing. podlaczOdtwarzanie uses all of
// them, so it must run after this. The returned layout has no parent yet; the caller has to place
// it.
QLayout *TOMXGlowneMapa::zbudujOdtwarzanie(QWidget *rodzic)
{
    m_odtwarzanie = std::make_unique<TOMXGlowneMapaOdtwarzanie>(m_dane, m_rys);
    auto *w = new QHBoxLayout;
    w->setSpacing(2);
    const char *const nazwy[6] = {"SpeedButton10", "SpeedButton12", "SpeedButton8",
                                  "SpeedButton14", "XPSpeedButton4", "XPSpeedButton10"};
    const char *const podpowiedzi[6] = {"Odtwarzaj wstecz", "Pauza", "Odtwarzaj", "Zatrzymaj",
                                        "Wolniej", "Szybciej"};
    for (int i = 0; i < 6; ++i) {
        auto *b = new QToolButton(rodzic);
        b->setObjectName(QString::fromLatin1(nazwy[i]));
        b->setIcon(ikonaOdtwarzania(i));
        b->setToolTip(QString::fromUtf8(podpowiedzi[i]));
        b->setMinimumSize(28, 24);
        // The place in the array is the button's meaning from here on: podlaczOdtwarzanie binds
        // the clicks by the same index.
        m_przyciskiOdtw[std::size_t(i)] = b;
        w->addWidget(b);
        // A gap after the fourth button sets the two speed buttons apart from the play controls.
        if (i == 3)
            w->addSpacing(6);
    }
    w->addSpacing(8);
    cbAnimOpisy = new QCheckBox(QStringLiteral("Opisy"), rodzic);
    cbAnimOpisy->setObjectName(QStringLiteral("cbAnimOpisy"));
    // Set before the toggled signal is connected, so building the window does not write the option
    // back.
    cbAnimOpisy->setChecked(m_dane.Opcje.AnimOpisy);
    w->addWidget(cbAnimOpisy);
    w->addStretch(1);
    // Created without an interval and left standing; the player starts and stops it through
    // okno.zegar.
    TiAnim = new QTimer(this);
    TiAnim->setObjectName(QStringLiteral("TiAnim"));
    return w;
}

// Ties the player to the window: the callbacks it draws and selects through, the buttons and timer
// that drive it, and the mouse of the grid and charts. The grid, charts, slot labels and
// m_interakcja must exist by now, because they are dereferenced here.
void TOMXGlowneMapa::podlaczOdtwarzanie()
{
    TOMXGlowneMapaOdtwarzanie &o = *m_odtwarzanie;
    // The address of the window's own bitmap, not a copy, so the player works on the picture the
    // window holds at that moment.
    o.Bitmapa = &m_bitmapa;
    o.Interakcja = m_interakcja;
    o.AnimOpisy = m_dane.Opcje.AnimOpisy;
    o.okno.rysujMape = [this](bool nowa) { RysujMape(nowa); };
    // A positive interval starts the timer, or restarts a running one with the new interval; zero
    // or less stops it.
    o.okno.zegar = [this](int interwal) {
        if (interwal > 0)
            TiAnim->start(interwal);
        else
            TiAnim->stop();
    };
    o.okno.wybranyWiersz = [this] { return WybranyWiersz(); };
    o.okno.pokazWiersz = [this](int wiersz) { WybierzWiersz(wiersz); };
    o.okno.odswiezPole = [this] { m_pole->update(); };
    o.okno.zaznaczPokazPoz = [this] { cbPokazPoz->setChecked(true); };
    o.okno.ikonaPojazdu = [](std::int32_t id, std::int32_t &hi, std::int32_t &lo) {
        // Both halves are cleared first, so without the cache the caller gets 0 and 0 instead of
        // whatever its variables held.
        hi = lo = 0;
        if (OCacheDanychB)
            OCacheDanychB->PojazdIKHIIKLO(id, hi, lo);
    };
    connect(TiAnim, &QTimer::timeout, this, [this] { m_odtwarzanie->TiAnimTimer(); });
    // The method pointer is copied into the connection, while the player is looked up at the
    // moment of the click.
    const auto przycisk = [this](int i, void (TOMXGlowneMapaOdtwarzanie::*f)()) {
        connect(m_przyciskiOdtw[std::size_t(i)], &QToolButton::clicked, this,
                [this, f] { (m_odtwarzanie.get()->*f)(); });
    };
    przycisk(0, &TOMXGlowneMapaOdtwarzanie::SpeedButton10Click);
    przycisk(1, &TOMXGlowneMapaOdtwarzanie::SpeedButton12Click);
    przycisk(2, &TOMXGlowneMapaOdtwarzanie::SpeedButton8Click);
    przycisk(3, &TOMXGlowneMapaOdtwarzanie::SpeedButton14Click);
    przycisk(4, &TOMXGlowneMapaOdtwarzanie::XPSpeedButton4Click);
    przycisk(5, &TOMXGlowneMapaOdtwarzanie::XPSpeedButton10Click);
    // The option and the player's own flag are separate values, so both are set; otherwise the
    // running player would keep the old one.
    connect(cbAnimOpisy, &QCheckBox::toggled, this, [this](bool on) {
        m_dane.Opcje.AnimOpisy = on;
        m_odtwarzanie->AnimOpisy = on;
    });

    // the grid: a click or a release takes the replay time from the row, a press holds the
    // replay off the selection, a double click centres the map on the row
    connect(m_siatka->table(), &QTableView::clicked, this,
            [this] { m_odtwarzanie->CzasZWiersza(WybranyWiersz()); });
    m_interakcja->okno.dwuklikSiatki = [this] { EkranDblClick(); };
    // the row cursor of the charts follows the row; during a replay at most every 100 ticks
    connect(m_siatka->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                // The counter has to pass 100 before the overlays are redrawn: at 100 the change
                // is skipped, at 101 it is drawn and counting starts again from 0. Outside a
                // replay each row change redraws at once.
                if (m_odtwarzanie->AnimacjaTrwa()) {
                    if (m_odtwarzanie->LicznikWykresuAnimacji <= 100)
                        return;
                    m_odtwarzanie->LicznikWykresuAnimacji = 0;
                }
                for (QWidget *n : m_nakladki)
                    if (n)
                        n->update();
            });
    // the watched widgets are kept as they are now: the filter also sees the events of their
    // destruction, when the grid and the charts are no longer what they were
    QPointer<QWidget> siatka = m_siatka->table()->viewport();
    // A QPointer turns null when its widget is destroyed, so the filter can compare against these
    // without touching m_wykresy for a chart that is gone.
    std::array<QPointer<QWidget>, 3> wykresy;
    for (int i = 0; i < 3; ++i)
        wykresy[std::size_t(i)] = m_wykresy[std::size_t(i)]->Wykres->viewport();
    // The window is the filter's parent and frees it; the watched pointers are captured by value,
    // since the locals end with this method.
    auto *filtr = new TFiltrOdtwarzania(
        [this, siatka, wykresy](QObject *obj, QEvent *e) {
            const QEvent::Type t = e->type();
            // Everything but these three mouse events passes straight through. The check also
            // makes the cast to QMouseEvent further down valid.
            if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease
                && t != QEvent::MouseButtonDblClick)
                return false;
            if (obj == siatka.data()) {
                // The press is handled before the table sees it, so the player knows of it before
                // the selection moves. The release and the double click are put off with a zero
                // timer until the table has dealt with them. The table emits clicked while
                // handling the release, so CzasZWiersza runs before EkranMouseUp.
                if (t == QEvent::MouseButtonPress)
                    m_odtwarzanie->EkranMouseDown();
                else if (t == QEvent::MouseButtonRelease)
                    QTimer::singleShot(0, this, [this] { m_odtwarzanie->EkranMouseUp(); });
                else if (t == QEvent::MouseButtonDblClick)
                    QTimer::singleShot(0, this, [this] { EkranDblClick(); });
                return false;
            }
            for (int i = 0; i < 3; ++i) {
                // A destroyed chart is skipped before m_wykresy is read for it.
                if (!wykresy[std::size_t(i)] || obj != wykresy[std::size_t(i)].data())
                    continue;
                TVelmoChart *w = m_wykresy[std::size_t(i)]->Wykres;
                if (t == QEvent::MouseButtonPress) {
                    // The event's position is relative to the viewport, while KlikniecieWykresuX
                    // expects it relative to the whole chart widget, hence the mapping.
                    const QPoint p = w->viewport()->mapTo(
                        w, static_cast<QMouseEvent *>(e)->position().toPoint());
                    KlikniecieWykresuX(i, p.x());
                } else if (t == QEvent::MouseButtonDblClick) {
                    // Timer1 runs the grid's double click (the press already chose the row)
                    m_interakcja->OdliczanieDwukliku = 2;
                }
                // The chart still gets the event for its own handling.
                return false;
            }
            // Slots are numbered from 1 and labels stored from 0, so slot 8 is m_etykiety[7]. The
            // double click is used up here and does not reach the label.
            if (t == QEvent::MouseButtonDblClick)
                for (int s = 1; s <= 8; ++s)
                    if (obj == m_etykiety[std::size_t(s - 1)]) {
                        KolorSlotuClick(s);
                        return true;
                    }
            return false;
        },
        this);
    // Tables and charts are scroll areas, whose mouse events arrive at the viewport; a filter on
    // the widget itself would miss them. The labels have no viewport and are watched directly.
    m_siatka->table()->viewport()->installEventFilter(filtr);
    for (TOChartPanel *panel : m_wykresy)
        panel->Wykres->viewport()->installEventFilter(filtr);
    for (QLabel *l : m_etykiety)
        l->installEventFilter(filtr);

    // the chart navigation buttons of each page, under its slots
    for (int strona = 0; strona < 3; ++strona) {
        // The page's panel is found as the parent of one of its slot fields, so the fields must
        // already stand in it.
        QWidget *panel = m_pola[std::size_t(slotyNaStronie(strona))]->parentWidget();
        auto *l = qobject_cast<QVBoxLayout *>(panel->layout());
        if (!l)
            continue;
        auto *r = new QHBoxLayout;
        r->setSpacing(2);
        // The page number is added to the name, giving sbD1 to sbD3, which keeps these apart from
        // the plain sbD made below.
        const auto g = [&](const QString &nazwa, const QString &tekst, const QString &podp) {
            auto *b = new QToolButton(panel);
            b->setObjectName(nazwa + QString::number(strona + 1));
            b->setText(tekst);
            b->setToolTip(podp);
            b->setMinimumSize(24, 22);
            r->addWidget(b);
            return b;
        };
        QToolButton *sbL = g(QStringLiteral("sbL"), QStringLiteral("↔"), QStringLiteral("Szerzej"));
        QToolButton *sbR = g(QStringLiteral("sbR"), QStringLiteral("→←"), QStringLiteral("Węziej"));
        QToolButton *sbU = g(QStringLiteral("sbU"), QStringLiteral("↑"), QStringLiteral("W górę"));
        QToolButton *sbDn = g(QStringLiteral("sbD"), QStringLiteral("↓"), QStringLiteral("W dół"));
        QToolButton *zw = g(QStringLiteral("ZoomWiecej"), QStringLiteral("+"),
                            QStringLiteral("Większy zakres wartości"));
        QToolButton *zm = g(QStringLiteral("ZoomMniej"), QStringLiteral("−"),
                            QStringLiteral("Mniejszy zakres wartości"));
        r->addStretch(1);
        // Goes in before the layout's last item, which stays at the bottom.
        l->insertLayout(l->count() - 1, r);
        // Widening and narrowing take no page, because the horizontal range is shared by the
        // charts. The vertical buttons carry their page number by value, as the loop variable is
        // gone when they are clicked.
        connect(sbL, &QToolButton::clicked, this, [this] { ZoomPoziomyClick(1); });
        connect(sbR, &QToolButton::clicked, this, [this] { ZoomPoziomyClick(-1); });
        connect(sbU, &QToolButton::clicked, this, [this, strona] { sbUClick(strona, 1); });
        connect(sbDn, &QToolButton::clicked, this, [this, strona] { sbUClick(strona, -1); });
        connect(zw, &QToolButton::clicked, this, [this, strona] { ZoomPionowyClick(strona, 1); });
        connect(zm, &QToolButton::clicked, this, [this, strona] { ZoomPionowyClick(strona, -1); });
    }

    // sbD under the map's buttons: the chart pages hidden or shown
    sbD = new QToolButton(this);
    sbD->setObjectName(QStringLiteral("sbD"));
    sbD->setArrowType(Qt::DownArrow);
    sbD->setToolTip(QStringLiteral("Pokaż / ukryj wykresy"));
    if (QWidget *pg = findChild<QWidget *>(QStringLiteral("pGuzikiMapy")))
        if (auto *bl = qobject_cast<QBoxLayout *>(pg->layout()))
            bl->addWidget(sbD);
    connect(sbD, &QToolButton::clicked, this, [this] { sbDClick(); });
}

// Returns an index counted from 0 for m_pola, not a slot number: pages 0, 1 and 2 give 2, 0 and 1.
// The page must be 0 to 2; it is not checked.
int TOMXGlowneMapa::slotyNaStronie(int strona)
{
    // the first slot standing beside each chart: fuel, engine speed, speed
    static const int pierwszy[3] = {3, 1, 2};
    return pierwszy[strona] - 1;
}

bool TOMXGlowneMapa::StronyWykresow() const
{
    // isHidden tells whether the pages were hidden on purpose. isVisible would also be false while
    // the window itself is not on screen, and sbDClick would then toggle the wrong way.
    return !PageControl1->parentWidget()->isHidden();
}

void TOMXGlowneMapa::sbDClick()
{
    // The new state is worked out once, before anything changes, and then applied alike to the
    // pages, the scroll bar and the arrow.
    const bool widoczne = !StronyWykresow();
    // the pages and the scroll bar share the lower part of the splitter
    PageControl1->parentWidget()->setVisible(widoczne);
    sb1->setVisible(widoczne);
    sbD->setArrowType(widoczne ? Qt::DownArrow : Qt::UpArrow);
    if (m_interakcja)
        m_interakcja->OdliczanieMapy = 3; // the map bitmap takes the new size
}

void TOMXGlowneMapa::EkranDblClick()
{
    // The player decides whether and for which row the callback runs; the callback moves the map.
    m_odtwarzanie->EkranDblClick([this](int wiersz) {
        const int pozycja = m_dane.ListaWierszy[std::size_t(wiersz)].PierwszeZdarzenie;
        // A row without a usable position leaves the map as it is.
        if (pozycja < 0 || pozycja >= int(m_dane.ListaPozycji.size()))
            return;
        const TRekPozycjaMapy &p = m_dane.ListaPozycji[std::size_t(pozycja)];
        // During a replay the current point is left alone and only the centre moves. A negative
        // PunktTrasy means the position has no route point to make current.
        if (!m_odtwarzanie->AnimacjaTrwa() && p.PunktTrasy >= 0)
            m_dane.BiezacyPunkt = p.PunktTrasy;
        m_rys.SrodekSzer = m_dane.Szerokosc(p.Zdarzenie);
        m_rys.SrodekDl = m_dane.Dlugosc(p.Zdarzenie);
        RysujMape(true);
    });
}

// Turns a click at x, in the chart widget's coordinates, into a row using the plot's edges and the
// bottom axis range, then hands that row to the player.
void TOMXGlowneMapa::KlikniecieWykresuX(int strona, int x)
{
    // the axes hold their ranges as soon as they are set, so the click needs no pending repaint
    // done first (events processed inside a press would reach the chart before the press ends)
    SynchronizujPasek();
    TVelmoChart *w = m_wykresy[std::size_t(strona)]->Wykres;
    const QRect plot = obszarWykresu(strona);
    const int wiersz = MXGlowneMapa::WierszDlaX(x, plot.left(), plot.right(), w->OsDolna()->min(),
                                                w->OsDolna()->max(),
                                                int(m_dane.ListaWierszy.size()));
    // A negative row means the click met no row, and both selection and focus stay as they were.
    if (wiersz < 0)
        return;
    m_odtwarzanie->KlikniecieWykresu(wiersz);
    // With the focus on the grid, the keyboard goes on from the row just chosen.
    m_siatka->table()->setFocus();
}

void TOMXGlowneMapa::RysujKursorWiersza(int strona, QPainter &p, const QRect &plot)
{
    const int wiersz = WybranyWiersz();
    if (wiersz < 0 || wiersz >= int(m_dane.ListaWierszy.size()) || plot.width() <= 0
        || plot.height() <= 0)
        return;
    TVelmoChart *w = m_wykresy[std::size_t(strona)]->Wykres;
    const double min = w->OsDolna()->min(), max = w->OsDolna()->max();
    // Written as a negation so that a NaN limit is turned away too, along with an empty or
    // reversed range.
    if (!(max > min))
        return;
    const int x = MXGlowneMapa::XDlaWiersza(wiersz, plot.left(), plot.right(), min, max);
    // The box is wider than the row's line, so a row just outside the plot is still drawn. With
    // the plot's left edge at 50, x = 44 is drawn and x = 43 is not.
    if (x < plot.left() - 6 || x > plot.right() + 6)
        return;
    // The painter belongs to the caller, so its pen and brush are put back at the end.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(171, 171, 255), 2));
    p.drawRect(QRect(QPoint(x - 4, plot.top()), QPoint(x + 6, plot.bottom())));
    p.setPen(QPen(Qt::red, 1, Qt::DotLine));
    p.drawLine(x, plot.top(), x, plot.bottom());
    p.restore();
}

// Moves the value axis of one page's chart: kierunek is 1 for up and -1 for down. The other pages
// keep their ranges.
void TOMXGlowneMapa::sbUClick(int strona, int kierunek)
{
    QValueAxis *os = m_wykresy[std::size_t(strona)]->Wykres->OsLewa();
    const auto [od, do_] = MXGlowneMapa::PrzesunOsPionowa(os->min(), os->max(), kierunek);
    os->setRange(od, do_);
}

void TOMXGlowneMapa::ZoomPionowyClick(int strona, int kierunek)
{
    QValueAxis *os = m_wykresy[std::size_t(strona)]->Wykres->OsLewa();
    const auto [od, do_] = MXGlowneMapa::ZoomPionowy(os->min(), os->max(), kierunek);
    // The zoomed limits pass through ZakresOsi before they reach the axis, as in ZoomPoziomyClick.
    const auto z = MXGlowneMapa::ZakresOsi(od, do_);
    os->setRange(z.first, z.second);
}

void TOMXGlowneMapa::ZoomPoziomyClick(int kierunek)
{
    // An index outside 0 to 2, such as -1 for no current page, is brought to the nearest chart.
    const int strona = std::clamp(PageControl1->currentIndex(), 0, 2);
    TVelmoChart *w = m_wykresy[std::size_t(strona)]->Wykres;
    // The new range is worked out from the current page's axis and the selected row, passed
    // counted from 1: row index 4 goes in as 5. With nothing selected, -1 becomes 0.
    const auto [od, do_] = MXGlowneMapa::ZoomPoziomy(w->OsDolna()->min(), w->OsDolna()->max(),
                                                      WybranyWiersz() + 1, kierunek);
    const auto z = MXGlowneMapa::ZakresOsi(od, do_);
    // The flag stays up until all the charts have the same range. The fuel points and the scroll
    // bar are brought up to date after it is lowered.
    m_pasekUstawiany = true;
    for (TOChartPanel *panel : m_wykresy)
        panel->Wykres->OsDolna()->setRange(z.first, z.second);
    m_pasekUstawiany = false;
    PokazPunktyPaliwa();
    SynchronizujPasek();
}

void TOMXGlowneMapa::KolorSlotuClick(int slot)
{
    // A reference into the stored colours, with slot counted from 1 to 8. It is written only after
    // the choice is accepted, so a cancelled dialog changes nothing.
    TColor &k = m_dane.KoloryTelemetrii.Kolory[std::size_t(slot - 1)];
    QColor c = velmo::toQColor(k);
    // A WybierzKolor function, when set, takes the place of the dialog. The dialog returns an
    // invalid colour on cancel, and then c keeps the old one.
    const bool ok = WybierzKolor ? WybierzKolor(c) : [&] {
        const QColor w = QColorDialog::getColor(c, this, QStringLiteral("Kolor"));
        if (w.isValid())
            c = w;
        return w.isValid();
    }();
    if (!ok)
        return;
    // The colour is stored first because the refilled series and the saved settings both follow
    // from it.
    k = velmo::kolorRGB(c.red(), c.green(), c.blue());
    WypelnijSerie(slot); // the label takes the colour with the series
    m_dane.ZapiszKoloryTelemetrii();
}
