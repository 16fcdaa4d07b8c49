/*
 * Shows a driver's activities as a column of day charts that share one time range, with a bar,
 * zoom and height buttons and colour samples. RysujWykresy keeps the activities, so a new colour
 * or height can save the settings and build the charts again from the same input. The charts' axes
 * count in days and the bar in minutes, and the conversion is made on the way in and out. The
 * first visible chart supplies the range for zooming and for the bar, and the result is applied to
 * all charts.
 */
#include "tacho/ui/EV_WykresyCzasuPracy.h"

#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "shell/ui/ChartPanel.h"

#include <QAreaSeries>
#include <QColorDialog>
#include <QCoreApplication>
#include <QImage>
#include <QLineSeries>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace W = EV_WykresyCzasuPracy;

namespace {

// The left axis: the activities' height (150) a little under the plot's top; its labels, line
// and grid hidden (the heights only tell activity from gap).
constexpr double kWysokoscOsiEV = 165;

// Text on a sample: white on a dark colour, black on a light one.
QColor kolorNapisuProbki(velmo::TColor kolor)
{
    // The weights add up to 1000, so the brightness stays within 0 to 255. Pure red gives 299 *
    // 255 / 1000 = 76 and white text; yellow gives 886 * 255 / 1000 = 225 and black text.
    const int jasnosc
            = (299 * velmo::kolorR(kolor) + 587 * velmo::kolorG(kolor) + 114 * velmo::kolorB(kolor))
              / 1000;
    return jasnosc < 140 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

TProbkaKoloruEV::TProbkaKoloruEV(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Kliknij dwukrotnie, aby zmienić kolor"));
}

void TProbkaKoloruEV::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only the left button counts; a double click with another one goes on to QLabel.
    if (event->button() == Qt::LeftButton) {
        Q_EMIT PodwojneKlikniecie();
        event->accept();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

TEV_WykresyCzasuPracy::TEV_WykresyCzasuPracy(QWidget *parent)
    : QWidget(parent)
    , m_wyborKoloru([](const QColor &biezacy, QWidget *rodzic) {
        return QColorDialog::getColor(biezacy, rodzic);
    })
{
    sb1 = new QScrollArea(this);
    sb1->setObjectName(QStringLiteral("sb1"));
    // The box does not size its content, so UlozElementy has to do it whenever the width, the
    // chart height or the number of charts changes.
    sb1->setWidgetResizable(false);
    sb1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sb1->setFrameShape(QFrame::StyledPanel);
    m_tresc = new QWidget();
    m_tresc->setObjectName(QStringLiteral("sb1Tresc"));
    sb1->setWidget(m_tresc);

    scrl = new QScrollBar(Qt::Horizontal, this);
    scrl->setObjectName(QStringLiteral("scrl"));
    // This signal comes before the bar's value is updated, so the handler reads sliderPosition(),
    // which already holds the new place; value() would still give the old one.
    connect(scrl, &QScrollBar::actionTriggered, this, [this](int akcja) {
        // every move the user makes; the bar's own settings (SynchronizujSuwak) move nothing
        if (akcja != QAbstractSlider::SliderNoAction && !m_suwakUstawiany)
            scrlScroll(scrl->sliderPosition());
    });

    const auto probka = [this](const char *nazwa, const QString &tekst, QLabel *&etykieta) {
        auto *p = new TProbkaKoloruEV(this);
        p->setObjectName(QLatin1String(nazwa));
        etykieta = new QLabel(tekst, this);
        // Skips the two letters "im" of the name, so "imJazda" gives the label "lJazda". The names
        // passed in must start with a two-letter prefix.
        etykieta->setObjectName(QStringLiteral("l") + QLatin1String(nazwa + 2));
        // The label lies over its sample, so it lets the mouse through; otherwise a double click
        // on the text would not reach the sample.
        etykieta->setAttribute(Qt::WA_TransparentForMouseEvents);
        etykieta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return p;
    };
    imJazda = probka("imJazda", QStringLiteral("Jazda"), lJazda);
    imPraca = probka("imPraca", QStringLiteral("Praca"), lPraca);
    imDostepnosc = probka("imDostepnosc", QStringLiteral("Dyspozycyjność"), lDostepnosc);
    imOdpoczynek = probka("imOdpoczynek", QStringLiteral("Odpoczynek"), lOdpoczynek);
    connect(imJazda, &TProbkaKoloruEV::PodwojneKlikniecie, this,
            &TEV_WykresyCzasuPracy::imJazdaDblClick);
    connect(imPraca, &TProbkaKoloruEV::PodwojneKlikniecie, this,
            &TEV_WykresyCzasuPracy::imPracaDblClick);
    connect(imDostepnosc, &TProbkaKoloruEV::PodwojneKlikniecie, this,
            &TEV_WykresyCzasuPracy::imDostepnoscDblClick);
    connect(imOdpoczynek, &TProbkaKoloruEV::PodwojneKlikniecie, this,
            &TEV_WykresyCzasuPracy::imOdpoczynekDblClick);

    const auto przycisk = [this](const char *nazwa, const QString &podpowiedz, const QIcon &ikona) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nazwa));
        b->setToolTip(podpowiedz);
        b->setIcon(ikona);
        b->setIconSize(QSize(16, 16));
        return b;
    };
    sbL = przycisk("sbL", QStringLiteral("Pomniejsz"),
                   TOChartPanel::IkonaPrzycisku(QStringLiteral("gfx/przyciski/pomniejsz.bmp")));
    sbR = przycisk("sbR", QStringLiteral("Powiększ"),
                   TOChartPanel::IkonaPrzycisku(QStringLiteral("gfx/przyciski/powieksz.bmp")));
    sbG = przycisk("sbG", QStringLiteral("Wyższe wykresy"),
                   style()->standardIcon(QStyle::SP_ArrowUp));
    sbD = przycisk("sbD", QStringLiteral("Niższe wykresy"),
                   style()->standardIcon(QStyle::SP_ArrowDown));
    connect(sbL, &QToolButton::clicked, this, &TEV_WykresyCzasuPracy::sbLClick);
    connect(sbR, &QToolButton::clicked, this, &TEV_WykresyCzasuPracy::sbRClick);
    connect(sbG, &QToolButton::clicked, this, &TEV_WykresyCzasuPracy::sbGClick);
    connect(sbD, &QToolButton::clicked, this, &TEV_WykresyCzasuPracy::sbDClick);

    // Comes after the samples are created, because it paints them, and before the layout, which
    // uses the chart height from the settings.
    WczytajKolory();
    pokazSuwak(W::SuwakPoRysowaniu(nullptr));
    resize(900, 600);
    // A hidden widget gets its resize event only when it is shown, so the layout is called
    // directly to be right before that.
    UlozElementy();
}

TEV_WykresyCzasuPracy::~TEV_WykresyCzasuPracy() = default;

void TEV_WykresyCzasuPracy::WczytajKolory()
{
    // Reads the settings and repaints the samples only; charts already built keep their colours
    // until the next rebuild.
    W::WczytajKolory(m_ustawienia);
    malujProbki();
}

bool TEV_WykresyCzasuPracy::ZapiszKolory()
{
    return W::ZapiszKolory(m_ustawienia);
}

void TEV_WykresyCzasuPracy::UstawWyborKoloru(TWyborKoloru wybor)
{
    // An empty function is ignored, so the stored picker can be called without a check.
    if (wybor)
        m_wyborKoloru = std::move(wybor);
}

void TEV_WykresyCzasuPracy::malujProbki()
{
    struct
    {
        TProbkaKoloruEV *probka;
        QLabel *etykieta;
        velmo::TColor kolor;
        const char *obraz;
    } const probki[] = {
            {imJazda, lJazda, m_ustawienia.clJazda, "tachojazda.png"},
            {imPraca, lPraca, m_ustawienia.clPraca, "tachopraca.png"},
            {imDostepnosc, lDostepnosc, m_ustawienia.clDostepnosc, "tachodyspoz.png"},
            {imOdpoczynek, lOdpoczynek, m_ustawienia.clOdpoczynek, "tachoodpoczynek.png"},
    };
    for (const auto &p : probki) {
        QImage obraz(W::kRozmiarProbki, QImage::Format_RGB32);
        // The colour goes on first and the picture over it; the other order would cover the
        // picture.
        Robocze::ProbkaKoloru(obraz, p.kolor);
        Robocze::RysujObrazGfx(obraz, QLatin1String(p.obraz), 0, 0);
        p.probka->setPixmap(QPixmap::fromImage(obraz));
        QPalette pal = p.etykieta->palette();
        // The text colour follows the sample's colour, so it has to be set again after each colour
        // change.
        pal.setColor(QPalette::WindowText, kolorNapisuProbki(p.kolor));
        p.etykieta->setPalette(pal);
    }
}

void TEV_WykresyCzasuPracy::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UlozElementy();
}

void TEV_WykresyCzasuPracy::UlozElementy()
{
    // Everything is placed from the current size and settings, so the method may be called at any
    // time, also before there are charts.
    const W::TUkladStrony u = W::UkladStrony(size() + kStronaWKliencie);
    sb1->setGeometry(u.Przewijanie);
    scrl->setGeometry(u.Suwak);
    TProbkaKoloruEV *probki[] = {imJazda, imPraca, imDostepnosc, imOdpoczynek};
    QLabel *etykiety[] = {lJazda, lPraca, lDostepnosc, lOdpoczynek};
    QToolButton *przyciski[] = {sbL, sbR, sbG, sbD};
    // The arrays and the layout's rectangles share one order, so index i must mean the same item
    // in each. The label is raised to stay above the sample it names.
    for (int i = 0; i < 4; ++i) {
        probki[i]->setGeometry(u.Probki[i]);
        etykiety[i]->setGeometry(u.Etykiety[i]);
        etykiety[i]->raise();
        przyciski[i]->setGeometry(u.Przyciski[i]);
    }
    for (int i = 0; i < LiczbaWykresow(); ++i)
        m_wykresy[std::size_t(i)]->setGeometry(
                W::ProstokatWykresu(i, m_ustawienia.HChartKT, sb1->width()));
    // The content is as high as all charts together, which gives the vertical bar its range: 14
    // charts of 200 pixels make 2800. At least 1 pixel remains when there are none.
    m_tresc->resize(std::max(sb1->viewport()->width(), 1),
                    std::max(1, m_ustawienia.HChartKT * LiczbaWykresow()));
}

TVelmoChart *TEV_WykresyCzasuPracy::Wykres(int indeks) const
{
    // Any index outside the list gives null, including the negative one that PierwszyWidoczny
    // returns when nothing is found.
    return indeks >= 0 && indeks < LiczbaWykresow() ? m_wykresy[std::size_t(indeks)] : nullptr;
}

W::TZakres TEV_WykresyCzasuPracy::Zakres(int indeks) const
{
    const TVelmoChart *w = Wykres(indeks);
    if (!w)
        return {};
    // Turns the axis's fractions of a day into minutes: 0.25 to 0.5 becomes 360 to 720. Without a
    // chart the range is the default one.
    return {w->ZakresOsiOd() * W::kMinutDoby, w->ZakresOsiDo() * W::kMinutDoby};
}

void TEV_WykresyCzasuPracy::RysujWykresy(const TListaOdcinkow &odcinki)
{
    // A copy is kept because a change of colour or height draws the charts again without the
    // caller's list.
    m_odcinki = odcinki;
    budujWykresy();
}

TVelmoChart *TEV_WykresyCzasuPracy::utworzWykres(const W::TRekWykresDnia &dzien, int indeks)
{
    auto *w = new TVelmoChart(m_tresc);
    w->setObjectName(QStringLiteral("wykres%1").arg(indeks));
    w->setGeometry(W::ProstokatWykresu(indeks, m_ustawienia.HChartKT, sb1->width()));
    QChart *c = w->chart();
    QLinearGradient tlo(0, 0, 0, 1);
    tlo.setCoordinateMode(QGradient::ObjectBoundingMode);
    tlo.setColorAt(0, QColor(250, 230, 220));
    tlo.setColorAt(1, QColor(255, 250, 245));
    c->setBackgroundBrush(tlo);
    c->setPlotAreaBackgroundVisible(false);
    c->legend()->hide();
    // room for the half labels of 00:00 and 24:00 at the axis's ends
    c->setMargins(QMargins(16, 0, 18, 0));
    QFont ft = c->titleFont();
    ft.setPixelSize(11);
    ft.setBold(true);
    c->setTitleFont(ft);
    c->setTitleBrush(QColor(60, 30, 20));
    c->setTitle(W::TytulDnia(dzien.Dzien));

    w->OsLewa()->setRange(0, kWysokoscOsiEV);
    w->OsLewa()->setVisible(false);
    TOsCzasu *os = w->OsDolna();
    QFont fo = os->labelsFont();
    fo.setPixelSize(9);
    os->setLabelsFont(fo);
    // ticks from one minute up, as many as the labels leave room for (a zoomed chart shows
    // quarter hours or minutes)
    os->UstawPrzyrost(1.0 / W::kMinutDoby);
    // Rounded and not cut off, since a tick is a fraction of a day: 510 minutes may come back from
    // the axis as 509.9999 and would otherwise be labelled a minute early.
    os->UstawEtykiety([](double wartosc, double) {
        return QString::fromLatin1(
                Robocze::MinutyNaGGMM(std::lround(wartosc * EV_WykresyCzasuPracy::kMinutDoby)));
    });
    // A new chart starts with the whole day, so a rebuild also undoes the zoom.
    w->UstawZakres(0, 1);

    // one area per run of one kind; a gap (height 0) leaves the background
    for (const W::TPrzebieg &b : W::Przebiegi(dzien)) {
        if (b.Wysokosc <= 0)
            continue;
        // The run's last minute belongs to it, hence the + 1: minutes 480 to 539 are drawn from
        // 480 to 540, a full hour. Without it a run of one minute would have no width and
        // neighbouring runs would be separated by a gap.
        auto *gora = new QLineSeries();
        gora->append(double(b.Od) / W::kMinutDoby, b.Wysokosc);
        gora->append(double(b.Do + 1) / W::kMinutDoby, b.Wysokosc);
        auto *obszar = new QAreaSeries(gora);
        // The area does not own its upper line, so the line is made its child and goes when the
        // area is deleted.
        gora->setParent(obszar);
        obszar->setBrush(velmo::toQColor(b.Kolor));
        obszar->setPen(Qt::NoPen);
        w->DodajSerieObszaru(obszar);
    }
    // A graphics view gets its wheel events on the viewport, so the filter has to sit there and
    // not on the chart widget.
    w->viewport()->installEventFilter(this);
    // A child added to a parent that is already visible stays hidden until it is shown.
    w->show();
    return w;
}

void TEV_WykresyCzasuPracy::budujWykresy()
{
    // The old charts are deleted and the list emptied before new ones are made, so no index leads
    // to a deleted chart.
    for (TVelmoChart *w : m_wykresy)
        delete w;
    m_wykresy.clear();
    m_dni = W::RysujWykresy(m_odcinki, m_ustawienia);
    for (int i = 0; i < int(m_dni.size()); ++i)
        m_wykresy.push_back(utworzWykres(m_dni[std::size_t(i)], i));
    // Must precede the search for the first visible chart, which goes by the charts' positions.
    UlozElementy();
    const int p = PierwszyWidoczny();
    const W::TZakres z = Zakres(p);
    // Without charts the index is negative and a null range is passed, as in the constructor.
    pokazSuwak(W::SuwakPoRysowaniu(p >= 0 ? &z : nullptr));
}

int TEV_WykresyCzasuPracy::PierwszyWidoczny() const
{
    std::vector<int> gory;
    gory.reserve(m_wykresy.size());
    // The content's y turns negative as the box scrolls, so the sum is the chart's top as seen in
    // the box: with the content at -400, a chart at 400 has its top at 0.
    for (const TVelmoChart *w : m_wykresy)
        gory.push_back(m_tresc->y() + w->y());
    return W::PierwszyWidoczny(gory);
}

void TEV_WykresyCzasuPracy::pokazSuwak(const W::TSuwak &s)
{
    // Remembered because SynchronizujSuwak works out the next state from the last one.
    m_suwak = s;
    // Setting the bar's range or value must not count as a move by the user; the flag makes the
    // handler ignore whatever the bar reports until it is cleared below.
    m_suwakUstawiany = true;
    // the bar's value runs to the last position whose page still lies inside its range
    scrl->setRange(s.Min, std::max(s.Min, s.Max - s.Strona));
    // Both steps stay at 1 or more: a page of 360 gives a single step of 36, while a page of 5
    // would give 0 and arrows that move nothing.
    scrl->setPageStep(std::max(1, s.Strona));
    scrl->setSingleStep(std::max(1, s.Strona / 10));
    scrl->setValue(s.Pozycja);
    m_suwakUstawiany = false;
}

void TEV_WykresyCzasuPracy::SynchronizujSuwak()
{
    const int p = PierwszyWidoczny();
    // With no chart to take a range from, the bar keeps its last state.
    if (p < 0)
        return;
    pokazSuwak(W::SynchronizujSuwak(m_suwak, Zakres(p)));
}

void TEV_WykresyCzasuPracy::ustawZakres(const W::TZakres &z)
{
    // The same range goes to every chart, so the days stay aligned under each other; 360 to 720
    // minutes become 0.25 to 0.5 on the axis.
    for (TVelmoChart *w : m_wykresy)
        w->OsDolna()->setRange(z.Min / W::kMinutDoby, z.Max / W::kMinutDoby);
}

void TEV_WykresyCzasuPracy::zoom(bool powieksz)
{
    const int p = PierwszyWidoczny();
    if (p < 0)
        return;
    // The range and the plot area both come from the first visible chart. The bar is synchronised
    // afterwards, because it reads the new range back from that chart.
    ustawZakres(W::ZakresPoZoomie(Zakres(p), Wykres(p)->chart()->plotArea(), powieksz));
    SynchronizujSuwak();
}

void TEV_WykresyCzasuPracy::sbRClick()
{
    zoom(true);
}

void TEV_WykresyCzasuPracy::sbLClick()
{
    zoom(false);
}

void TEV_WykresyCzasuPracy::scrlScroll(int pozycja)
{
    const int p = PierwszyWidoczny();
    if (p < 0)
        return;
    // Only the position is noted, and the bar is not set again: it is the source of this move. The
    // stored state has to follow it, or the next synchronisation would start from the old place.
    m_suwak.Pozycja = pozycja;
    ustawZakres(W::ZakresPrzewiniecia(pozycja, Zakres(p)));
}

void TEV_WykresyCzasuPracy::zmienWysokosc(std::int32_t wysokosc)
{
    // Covers the case where the next height equals the current one: nothing is written and the
    // zoom is not lost to a needless rebuild.
    if (wysokosc == m_ustawienia.HChartKT)
        return;
    m_ustawienia.HChartKT = wysokosc;
    ZapiszKolory();
    // A full rebuild and not just a new layout, so the charts return to the whole day and the bar
    // with them.
    budujWykresy();
}

void TEV_WykresyCzasuPracy::sbGClick()
{
    zmienWysokosc(W::WysokoscWyzej(m_ustawienia.HChartKT));
}

void TEV_WykresyCzasuPracy::sbDClick()
{
    zmienWysokosc(W::WysokoscNizej(m_ustawienia.HChartKT));
}

void TEV_WykresyCzasuPracy::zmienKolor(velmo::TColor &kolor)
{
    const QColor c = m_wyborKoloru(velmo::toQColor(kolor), this);
    // A cancelled dialog returns an invalid colour; the settings, the samples and the charts then
    // stay as they were.
    if (!c.isValid())
        return;
    // The parameter refers to a field of the settings, so this assignment has to come first: the
    // samples, the saved settings and the rebuilt charts all read it from there.
    kolor = velmo::fromQColor(c);
    malujProbki();
    ZapiszKolory();
    budujWykresy();
}

void TEV_WykresyCzasuPracy::imJazdaDblClick()
{
    // Passes the field itself and not a copy; the other three handlers do the same with their own
    // colour.
    zmienKolor(m_ustawienia.clJazda);
}

void TEV_WykresyCzasuPracy::imPracaDblClick()
{
    zmienKolor(m_ustawienia.clPraca);
}

void TEV_WykresyCzasuPracy::imDostepnoscDblClick()
{
    zmienKolor(m_ustawienia.clDostepnosc);
}

void TEV_WykresyCzasuPracy::imOdpoczynekDblClick()
{
    zmienKolor(m_ustawienia.clOdpoczynek);
}

bool TEV_WykresyCzasuPracy::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // the wheel over a chart scrolls the box of charts, as it does between them
    if (zdarzenie->type() == QEvent::Wheel) {
        // The event is passed on to the box's vertical bar, and true keeps it from the chart,
        // which would otherwise handle the same turn of the wheel too.
        QCoreApplication::sendEvent(sb1->verticalScrollBar(), zdarzenie);
        return true;
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}
