/*
 * Builds a report of orders for a chosen period and lets the user filter, sort, export and print
 * it. Button1Click hands the period to m_logika, runs the request and fills the three filter lists
 * from the result; a filter or heading then works on that result without a new request. These
 * paths end in OdswiezSiatke, which takes the cells, widths and error text from m_logika. While a
 * request waits, the disabled Button1 makes the other handlers turn back, and m_budowanie holds
 * off the filters.
 */
#include "planning/ui/Zlec24_RaportHist.h"

#include "core/ui/RoboczeKontrolki.h"
#include "events/PomoceEV.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

TOZlec24_RaportHist *OZlec24_RaportHist = nullptr;

TOZlec24_RaportHist::TOZlec24_RaportHist(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OZlec24_RaportHist"));
    setWindowTitle(QStringLiteral("Zlecenia dobowe"));
    resize(1300, 560);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(5, 5, 5, 5);
    root->setSpacing(5);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);

    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    // The minimum width is measured on a sample date in the control's own font, with 34 pixels
    // added to it.
    for (QWidget *d : {static_cast<QWidget *>(eOdD), static_cast<QWidget *>(eDoD)})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    gora->addWidget(eOdD);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    gora->addWidget(eDoD);
    gora->addSpacing(12);

    auto lista = [this, gora](const char *nazwa, const QString &etykieta) {
        gora->addWidget(new QLabel(etykieta, this));
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nazwa));
        c->setMinimumWidth(150);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The first item changes the current index from -1 to 0, so it is added before the signal
        // is connected. Otherwise FiltrZmieniony would run during construction and read lists that
        // do not exist yet.
        c->addItem(QString());
        connect(c, &QComboBox::currentIndexChanged, this, &TOZlec24_RaportHist::FiltrZmieniony);
        gora->addWidget(c);
        return c;
    };
    ePojazd = lista("ePojazd", QStringLiteral("Pojazd:"));
    eKierowca = lista("eKierowca", QStringLiteral("Kierowca:"));
    eLadunek = lista("eLadunek", QStringLiteral("Ładunek:"));
    gora->addSpacing(12);

    auto przycisk = [this, gora](const char *nazwa, const QString &tekst, auto slot) {
        auto *b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setToolTip(tekst);
        connect(b, &QPushButton::clicked, this, slot);
        gora->addWidget(b);
        return b;
    };
    BitBtn2 = przycisk("BitBtn2", QStringLiteral("Eksport do PDF"),
                       &TOZlec24_RaportHist::BitBtn2Click);
    BitBtn3 = przycisk("BitBtn3", QStringLiteral("Eksport do Excel (CSV)"),
                       &TOZlec24_RaportHist::BitBtn3Click);
    BitBtn4 = przycisk("BitBtn4", QStringLiteral("Wydruk bezpośredni"),
                       &TOZlec24_RaportHist::BitBtn4Click);
    gora->addStretch(1);
    Button1 = przycisk("Button1", QStringLiteral("Wyznacz"), &TOZlec24_RaportHist::Button1Click);
    Button1->setDefault(true);
    Button1->setMinimumWidth(90);

    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
    Ekran->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->table()->verticalHeader()->setDefaultSectionSize(21);
    // the column order comes from its file; the grid does not let the user move columns
    Ekran->table()->horizontalHeader()->setSectionsMovable(false);
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    connect(Ekran->table()->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int kolumna) {
                const QModelIndex i = Ekran->table()->model()->index(0, kolumna);
                // The grid may show its model through a proxy, so the clicked column is mapped
                // back to the model's own. In a grid without rows the index is invalid and the
                // clicked number is used as it is.
                const QModelIndex s = Ekran->proxy() ? Ekran->proxy()->mapToSource(i) : i;
                EkranNaglowekDblClick(s.isValid() ? s.column() : kolumna);
            });
    root->addWidget(Ekran, 1);

    lBlad = new QLabel(this);
    lBlad->setObjectName(QStringLiteral("lBlad"));
    lBlad->setStyleSheet(QStringLiteral("color: rgb(200,0,0); font-weight: bold;"));
    lBlad->setWordWrap(true);
    lBlad->setVisible(false);
    root->addWidget(lBlad);

    // Monday of the current week and today
    const TDateTime dzis = PomoceEV::Teraz();
    // Rounding down drops the time of day: a moment of 46091.56 gives the day 46091.
    m_logika.Od = std::floor(PomoceEV::PoczatekTygodnia(dzis));
    m_logika.Do = std::floor(dzis);
    eOdD->UstawDate(m_logika.Od);
    eDoD->UstawDate(m_logika.Do);
    Robocze::UstawGradientyFormy(this);
    // This draws the grid without asking the server; the request is made only by Button1Click.
    OdswiezSiatke();
}

TOZlec24_RaportHist::~TOZlec24_RaportHist()
{
    // The cell function comes from m_logika, which is gone before the child grid is, so the model
    // is taken off first.
    Ekran->setModel(nullptr);
    if (OZlec24_RaportHist == this)
        OZlec24_RaportHist = nullptr;
}

// The number also indexes m_logika.Filtry and WartosciFiltru, so all three have to keep the same
// meaning for it. Any number other than the first two constants gives the load list.
QComboBox *TOZlec24_RaportHist::filtr(int ktory) const
{
    switch (ktory) {
    case Zlec24_RaportHist::kFiltrPojazd:
        return ePojazd;
    case Zlec24_RaportHist::kFiltrKierowca:
        return eKierowca;
    default:
        return eLadunek;
    }
}

void TOZlec24_RaportHist::Button1Click()
{
    // the request waits in a local event loop; the disabled button is the window's busy rule
    if (!Button1->isEnabled())
        return;
    Button1->setEnabled(false);
    const TDateTime od = eOdD->PobierzDate(), doDnia = eDoD->PobierzDate();
    // A negative date is not taken over, and that end of the period stays as it was.
    if (od >= 0)
        m_logika.Od = od;
    if (doDnia >= 0)
        m_logika.Do = doDnia;
    // The user can still reach the filter lists while the request waits in its event loop. The
    // flag makes FiltrZmieniony ignore them until the result and the lists agree again.
    m_budowanie = true;
    for (int f = 0; f < Zlec24_RaportHist::kFiltrow; ++f)
        m_logika.Filtry[f].clear();
    m_logika.Wyznacz();
    // the corrected period stands in the controls
    eOdD->UstawDate(m_logika.Od);
    eDoD->UstawDate(m_logika.Do);
    wypelnijFiltry();
    m_budowanie = false;
    // The button is enabled only after the lists are filled, since the other handlers take it as
    // the sign that m_logika may be used.
    Button1->setEnabled(true);
    OdswiezSiatke();
}

// Puts the new report's values into the lists and selects the first of each without a signal. As
// the filters were cleared before, the first entry has to stand for no filter.
void TOZlec24_RaportHist::wypelnijFiltry()
{
    for (int f = 0; f < Zlec24_RaportHist::kFiltrow; ++f) {
        QComboBox *c = filtr(f);
        // Clearing and filling a list changes its current index, and each change would otherwise
        // be reported as the user's choice.
        const QSignalBlocker cicho(c);
        c->clear();
        c->addItems(m_logika.WartosciFiltru(f));
        c->setCurrentIndex(0);
    }
}

void TOZlec24_RaportHist::FiltrZmieniony()
{
    if (m_budowanie)
        return;
    // All the filters are read again whichever list changed, so the choices work together. An
    // empty text is the same as a cleared filter.
    for (int f = 0; f < Zlec24_RaportHist::kFiltrow; ++f)
        m_logika.Filtry[f] = filtr(f)->currentText();
    m_logika.Filtruj();
    OdswiezSiatke();
}

void TOZlec24_RaportHist::EkranNaglowekDblClick(int pozycja)
{
    // During a request the rows are being replaced, so sorting waits. A position outside the
    // columns has no id to look up.
    if (!Button1->isEnabled() || pozycja < 0 || pozycja >= m_logika.Kolumny.LiczbaKolumn())
        return;
    // The grid gives a display position, while the sorting goes by column id, which stays the same
    // when the column order differs.
    m_logika.Naglowek(m_logika.Kolumny.KolumnaNaPozycji(pozycja));
    OdswiezSiatke();
}

void TOZlec24_RaportHist::OdswiezSiatke()
{
    // The logic counts the heading as a row and the model takes data rows only, so 21 rows of the
    // grid are passed as 20.
    ModelEkranu->Ustaw(m_logika.Kolumny.LiczbaKolumn(), m_logika.LiczbaWierszySiatki() - 1,
                       m_logika.FunkcjaKomorki());
    // the sorted column's heading is bold
    ModelEkranu->UstawKolumneSortowania(
            m_logika.Kolumny.PozycjaKolumny(m_logika.KolumnaSortowania()));
    // The widths come after the model is set, because they are measured from its cells.
    ustawSzerokosci();
    pokazBlad();
}

void TOZlec24_RaportHist::ustawSzerokosci()
{
    QTableView *t = Ekran->table();
    const auto &k = m_logika.Kolumny;
    // every column at least as wide as its texts, so that no date or name is cut; "Uwagi" the
    // rest of the grid
    for (int p = 0; p < k.LiczbaKolumn(); ++p) {
        const int id = k.KolumnaNaPozycji(p);
        if (id != Zlec24_RaportHist::kUwagi)
            m_logika.Kolumny.UstawSzerokosc(
                    id, std::max(Zlec24_RaportHist::SpecKolumn().widths[std::size_t(id)],
                                 static_cast<QAbstractItemView *>(t)->sizeHintForColumn(p) + 6));
    }
    // A second pass, because the space left for "Uwagi" is known only when the other columns have
    // their widths. It gets at least 60 pixels even in a narrow window.
    for (int p = 0; p < k.LiczbaKolumn(); ++p) {
        const int id = k.KolumnaNaPozycji(p);
        t->setColumnWidth(p, id == Zlec24_RaportHist::kUwagi
                                     ? std::max(60, m_logika.SzerokoscUwag(Ekran->width()))
                                     : k.Szerokosc(id));
    }
}

void TOZlec24_RaportHist::pokazBlad()
{
    const int status = m_logika.StatusBledu();
    lBlad->setVisible(status != 0);
    if (status != 0)
        lBlad->setText(QStringLiteral("Nie udało się pobrać stanu zleceń z serwera (status %1). "
                                      "Raport nie zawiera żadnych zleceń.")
                               .arg(status));
}

void TOZlec24_RaportHist::BitBtn2Click()
{
    // An export during a request would read rows that are just being replaced, so it is refused
    // until the button is enabled again.
    if (!Button1->isEnabled())
        return;
    TODrukPDF pdf;
    m_logika.EksportPDF(pdf);
}

void TOZlec24_RaportHist::BitBtn3Click()
{
    if (!Button1->isEnabled())
        return;
    TODrukPDF pdf;
    m_logika.EksportCSV(pdf);
}

void TOZlec24_RaportHist::BitBtn4Click()
{
    // Printing goes through one shared object; when it does not exist, the press does nothing.
    if (Button1->isEnabled() && ODrukowanieTekstowe)
        m_logika.Wydruk(*ODrukowanieTekstowe);
}

void TOZlec24_RaportHist::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The space left for "Uwagi" depends on the grid's width, so the columns are set again on each
    // resize.
    ustawSzerokosci();
}

void TOZlec24_RaportHist::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window comes from the window system and must not move the window or
    // register it a second time.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QStringLiteral("Zlecenia"), false, kRodzajOkna);
    // The grid is set up after the window has been placed, so the widths are worked out for the
    // place it now has.
    OdswiezSiatke();
}

void TOZlec24_RaportHist::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window keeps its entry on the window bar; only a hide by the program removes it.
    if (event->spontaneous())
        return;
    velmo::unregisterFromWindowBar(this);
}

namespace velmo {

void registerDailyOrdersReportWindow()
{
    registerCommandWindow(QStringLiteral("TOZlec24_RaportHist"), [](QWidget *owner) -> QWidget * {
        // Repeated commands bring back the same window with its period and rows. After its
        // destruction the pointer is null and the next command makes a new one.
        if (!OZlec24_RaportHist)
            OZlec24_RaportHist = new TOZlec24_RaportHist(owner);
        return OZlec24_RaportHist;
    });
}

} // namespace velmo
