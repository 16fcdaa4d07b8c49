/*
 * Keeps a grid of current orders up to date from a one-second timer. Each tick asks m_logika
 * whether a refresh is due and puts the text it returns on the button; a due tick or a press leads
 * to Odswiez, which fetches and then rebuilds the grid and the error line. The timer is started on
 * showing and stopped on hiding. A double click opens the order's point list on a copy of its
 * state, and the next refresh closes that list.
 */
#include "planning/ui/Zlec24_RaportAkt.h"

#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/ui/RoboczeKontrolki.h"
#include "planning/ui/Zlec24_ListaPkt.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TOZlec24_RaportAkt *OZlec24_RaportAkt = nullptr;

TOZlec24_RaportAkt::TOZlec24_RaportAkt(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OZlec24_RaportAkt"));
    setWindowTitle(QStringLiteral("Podgląd zleceń dobowych"));
    resize(1100, 420);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
    Ekran->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->table()->verticalHeader()->setDefaultSectionSize(21);
    // the column order comes from its file; the grid does not let the user move columns
    Ekran->table()->horizontalHeader()->setSectionsMovable(false);
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    root->addWidget(Ekran, 1);

    lBlad = new QLabel(this);
    lBlad->setObjectName(QStringLiteral("lBlad"));
    lBlad->setStyleSheet(QStringLiteral("color: rgb(200,0,0); font-weight: bold;"));
    lBlad->setWordWrap(true);
    lBlad->setVisible(false);
    root->addWidget(lBlad);

    auto *dol = new QHBoxLayout;
    bOdsw = new QPushButton(QStringLiteral("Odśwież"), this);
    bOdsw->setObjectName(QStringLiteral("bOdsw"));
    bOdsw->setMinimumWidth(150);
    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    dol->addWidget(bOdsw);
    dol->addStretch(1);
    dol->addWidget(Button1);
    root->addLayout(dol);
    connect(bOdsw, &QPushButton::clicked, this, &TOZlec24_RaportAkt::bOdswClick);

    connect(Ekran->table(), &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(i.row() + 1, QCursor::pos()); });
    // One tick a second drives the text on the button. Only the interval is set here; showEvent
    // starts the timer.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TOZlec24_RaportAkt::Timer1Timer);
    PokazListePunktow = [this](const TRekXMLZlec24StanAkt &stan, const QPoint &mysz) {
        TOZlec24_ListaPkt lista(this);
        lista.UstawStan(stan);
        // The widths are fitted before the move because the position depends on them: with the
        // mouse at x 800 and a list 600 wide, its left edge goes to 500.
        lista.Dopasuj();
        lista.move(mysz.x() - lista.width() / 2, mysz.y());
        // The list lives on this call's stack. The pointer is set just for the time of exec, so
        // that Odswiez can close the list.
        m_listaPkt = &lista;
        lista.exec();
        m_listaPkt = nullptr;
    };
    Robocze::UstawGradientyFormy(this);
    OdswiezSiatke();
}

TOZlec24_RaportAkt::~TOZlec24_RaportAkt()
{
    // The grid's cell function reads m_logika, which goes before the child widgets, so the model
    // is taken off first. Clearing the global lets the factory make a new window instead of
    // returning a deleted one.
    Timer1.stop();
    Ekran->setModel(nullptr);
    if (OZlec24_RaportAkt == this)
        OZlec24_RaportAkt = nullptr;
}

void TOZlec24_RaportAkt::OdswiezSiatke()
{
    const int kolumn = m_logika.Kolumny.LiczbaKolumn();
    // With no orders the grid still gets one row, which the cell function leaves blank.
    const int wierszy = std::max<int>(1, int(m_logika.Wiersze().size()));
    ModelEkranu->Ustaw(kolumn, wierszy, [this](int k, int w, TKomorkaDruku &c) {
        c.Rozmiar = 10;
        const int id = m_logika.Kolumny.KolumnaNaPozycji(k);
        if (w == 0) {
            c.Tekst = Zlec24_RaportAkt::Naglowki()[std::size_t(id)];
            return;
        }
        c.Tlo = velmo::kolorRGB(255, 251, 240);
        c.Kolor = velmo::kKolorCzarny;
        const auto &wiersze = m_logika.Wiersze();
        // The rows are read afresh on each call, so this check covers both the blank row and rows
        // that became fewer before the grid was set up again.
        if (w > int(wiersze.size()))
            return;
        const Zlec24_RaportAkt::TWiersz &r = wiersze[std::size_t(w - 1)];
        c.Tekst = Zlec24_RaportAkt::TekstKomorki(r, id);
        c.Tlo = Zlec24_RaportAkt::KolorWiersza(r);
    });
    // The stored widths go in first, and with no rows they stay, since there are no texts to fit
    // to. With rows the fitted widths replace them.
    QTableView *t = Ekran->table();
    for (int k = 0; k < kolumn; ++k)
        t->setColumnWidth(k, m_logika.Kolumny.Szerokosc(m_logika.Kolumny.KolumnaNaPozycji(k)));
    if (!m_logika.Wiersze().empty()) {
        // fitted to the texts and kept as the columns' widths
        Ekran->fitColumns(-1);
        for (int k = 0; k < kolumn; ++k)
            m_logika.Kolumny.UstawSzerokosc(m_logika.Kolumny.KolumnaNaPozycji(k),
                                            t->columnWidth(k));
    }
    pokazBlad();
}

void TOZlec24_RaportAkt::pokazBlad()
{
    const int status = m_logika.StatusBledu();
    if (status == 0) {
        lBlad->setVisible(false);
        return;
    }
    QString t = QStringLiteral("Ostatnie odświeżenie nie powiodło się (status %1).").arg(status);
    // A time above 0 means that an earlier refresh succeeded, so the message can say how old the
    // rows are. Otherwise it says that nothing has been fetched yet.
    if (m_logika.CzasOstatniegoOdswiezenia() > 0)
        t += QStringLiteral(" Widoczny stan z ")
             + QString::fromLatin1(
                     Robocze::DataCzasTekstKrotki(m_logika.CzasOstatniegoOdswiezenia()))
             + QLatin1Char('.');
    else
        t += QStringLiteral(" Stan zleceń nie został jeszcze pobrany.");
    lBlad->setText(t);
    lBlad->setVisible(true);
}

void TOZlec24_RaportAkt::Odswiez()
{
    // the request waits in a local event loop: a tick or a press meanwhile must not start another
    if (m_odswiezanie)
        return;
    m_odswiezanie = true;
    // the list shows a state the refresh replaces
    if (m_listaPkt)
        m_listaPkt->close();
    m_logika.Odswiez();
    m_odswiezanie = false;
    OdswiezSiatke();
}

void TOZlec24_RaportAkt::Timer1Timer()
{
    QString tekst;
    const bool odswiez = m_logika.Tyk(tekst);
    // The text is set before the refresh, so the button already shows it while the request waits.
    bOdsw->setText(tekst);
    if (odswiez)
        Odswiez();
}

void TOZlec24_RaportAkt::bOdswClick()
{
    // During a running refresh a press still reaches m_logika, but Odswiez returns at once.
    m_logika.OdswiezTeraz();
    Odswiez();
}

void TOZlec24_RaportAkt::EkranDblClick(int wiersz, const QPoint &mysz)
{
    const auto &wiersze = m_logika.Wiersze();
    // The range check also covers the blank row of an empty grid: row 1 is then greater than 0
    // rows.
    if (wiersz < 1 || wiersz > int(wiersze.size()) || !PokazListePunktow)
        return;
    // a copy: a refresh during the modal list must not pull the state from under it
    const TRekXMLZlec24StanAkt stan = wiersze[std::size_t(wiersz - 1)].Stan;
    PokazListePunktow(stan, mysz);
}

// Puts the window right under the main window, with the same left edge and width. Without a
// visible main window or a screen it stays where it is.
void TOZlec24_RaportAkt::uloz()
{
    if (!OOGlowneVL || !OOGlowneVL->isVisible())
        return;
    QScreen *s = screen();
    if (!s)
        return;
    const QRect obszar = s->availableGeometry();
    const QRect g = OOGlowneVL->frameGeometry();
    const QMargins ramka = velmo::frameMarginsOf(this);
    // QRect::bottom() is the last row inside the rectangle, so a main window ending at 599 puts
    // this one at 600.
    QRect r(g.left(), g.bottom() + 1, g.width(), frameGeometry().height());
    // Unless the user's setting keeps window heights, the window reaches down to the end of the
    // usable screen.
    if (!(oglowny && oglowny->ZachowajWysokoscOkien))
        r.setBottom(obszar.bottom());
    // The rectangle was worked out with the frame, while setGeometry takes the inside only, so the
    // margins come off.
    setGeometry(r.marginsRemoved(ramka));
}

void TOZlec24_RaportAkt::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window system sends such an event when a minimised window is restored. Going on would
    // call Pokazanie and register the window again, though the program never hid it.
    if (event->spontaneous())
        return;
    m_logika.Pokazanie();
    Timer1.start();
    uloz();
    velmo::registerOnWindowBar(this, QStringLiteral("Zlecenia"), false, kRodzajOkna);
}

void TOZlec24_RaportAkt::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising also arrives as a spontaneous hide, so the timer runs on and the orders keep
    // refreshing in a minimised window.
    if (event->spontaneous())
        return;
    Timer1.stop();
    velmo::unregisterFromWindowBar(this);
}

namespace velmo {

void registerDailyOrderStateWindow()
{
    registerCommandWindow(QStringLiteral("TOZlec24_RaportAkt"), [](QWidget *owner) -> QWidget * {
        // The same window is returned on each call, and a new one is made only when the destructor
        // has cleared the pointer.
        if (!OZlec24_RaportAkt)
            OZlec24_RaportAkt = new TOZlec24_RaportAkt(owner);
        return OZlec24_RaportAkt;
    });
}

} // namespace velmo
